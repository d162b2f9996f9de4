// Value tiles: a name and a value (and for the large kind a unit) drawn into the
// tile's image. Clicks go to the tile's observer.
#ifndef VORNA_STATION_CORE_WIDGETS_SINDEX_H
#define VORNA_STATION_CORE_WIDGETS_SINDEX_H

#include "widgets/SWnd.h"

class SIndexObserver
{
public:
    virtual void OnIndexClick(UINT tileId) = 0;
    virtual void OnIndexDblClick(UINT tileId) = 0;
};

class SIndex : public SWnd
{
    DECLARE_DYNAMIC(SIndex)
public:
    SIndex();

    // Each stores its text and renews the image; the screen follows on the next
    // paint or Redraw. Safe from any thread.
    void SetName(LPCTSTR text);
    void SetValue(LPCTSTR text);
    void SetUnit(LPCTSTR text);
    // Replaces the texts that are not null and renews the image once.
    void SetTexts(LPCTSTR name, LPCTSTR unit, LPCTSTR value);
    CString GetValue();
    CString GetName();
    CString GetUnit();

    CString m_strName;
    CString m_strValue;
    CString m_strUnit;
    COLORREF m_crName;
    COLORREF m_crValue;
    COLORREF m_crUnit;
    SIndexObserver* m_pObserver;

protected:
    // Draws one line of text in a colour and font, transparent.
    void DrawLine(const CString& text, const RECT& rect, COLORREF colour, HFONT font, UINT format);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// Name on the left half, value on the right half.
class SIndexNameValue : public SIndex
{
    DECLARE_DYNAMIC(SIndexNameValue)
public:
    void DrawContent() override;
};

// A large value over the whole tile, a small name and unit above it.
class SIndexNameValueUnit : public SIndex
{
    DECLARE_DYNAMIC(SIndexNameValueUnit)
public:
    void DrawContent() override;
};

#endif  // VORNA_STATION_CORE_WIDGETS_SINDEX_H
