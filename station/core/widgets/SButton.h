// The main window's command buttons: owner-drawn push buttons that show a PNG image
// from the program's resources over a copy of the parent's background, in a normal,
// a pressed (1 pixel smaller) and a hover (brightened, 2 pixels smaller) look, with
// the caption as tooltip. GDI+ must have been started before an image is loaded.
#ifndef VORNA_STATION_CORE_WIDGETS_SBUTTON_H
#define VORNA_STATION_CORE_WIDGETS_SBUTTON_H

#include <afxcmn.h>
#include <afxwin.h>

namespace Gdiplus
{
class Bitmap;
}

class SGdiPlusBitmap
{
public:
    SGdiPlusBitmap() : m_pBitmap(nullptr) {}
    virtual ~SGdiPlusBitmap() { Empty(); }
    SGdiPlusBitmap(const SGdiPlusBitmap&) = delete;
    SGdiPlusBitmap& operator=(const SGdiPlusBitmap&) = delete;

    void Empty();
    operator Gdiplus::Bitmap*() const { return m_pBitmap; }

    Gdiplus::Bitmap* m_pBitmap;
};

// The image decoded from a "PNG" resource of the program; the file's bytes stay in
// a global block for as long as the bitmap reads from them.
class SGdiPlusBitmapResource : public SGdiPlusBitmap
{
public:
    SGdiPlusBitmapResource() : m_hBuffer(NULL) {}
    ~SGdiPlusBitmapResource() override;

    bool Load(UINT id, HMODULE module = NULL);

    HGLOBAL m_hBuffer;

private:
    void Release();
};

class SButton : public CButton
{
    DECLARE_DYNAMIC(SButton)
public:
    SButton();
    ~SButton() override;

    void SetTooltip(LPCTSTR text, BOOL activate);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bImagesReady;
    BOOL m_bHover;
    BOOL m_bTracking;
    SGdiPlusBitmap* m_pImage;
    CString m_strTooltip;
    CToolTipCtrl* m_pTooltip;
    CDC m_dcBackground;
    CDC m_dcNormal;
    CDC m_dcPressed;
    CDC m_dcHover;
    CDC* m_pCurrent;

protected:
    void PreSubclassWindow() override;
    // Makes the three looks once, on the first colour request.
    void PrepareLooks(CDC* pDC);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bmpBackground, m_bmpNormal, m_bmpPressed, m_bmpHover;
    HGDIOBJ m_oldBitmaps[4];
};

#endif  // VORNA_STATION_CORE_WIDGETS_SBUTTON_H
