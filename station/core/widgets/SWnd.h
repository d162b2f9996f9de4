// Base of the custom-drawn windows: each draws itself into its own off-screen image
// and copies that image to the screen. The image may be renewed from any thread; all
// drawing into it and the copy to the screen happen under the window's own lock,
// which the holder may take again.
#ifndef VORNA_STATION_CORE_WIDGETS_SWND_H
#define VORNA_STATION_CORE_WIDGETS_SWND_H

#include <afxwin.h>

#include <mutex>

class SMemDC;

// A font whose n characters (plus one) fill the rectangle; the caller deletes it.
CFont* CreateFittingFont(const RECT& rect, int characters, LPCTSTR face);

class SWnd : public CWnd
{
    DECLARE_DYNAMIC(SWnd)
public:
    SWnd();
    ~SWnd() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Draws the widget into its image: the frame, then the background inside it.
    virtual void DrawContent();
    // Copies the image to the window.
    virtual void Redraw();
    // Copies the image into a DC of the window (the paint's, say).
    void CopyImageTo(HDC dc);
    // A new image of the window's client size, filled with the background.
    virtual void CreateMemDC();
    // Discards the image without copying it anywhere.
    virtual void ReleaseMemDC();

    // Colour of one pixel of the image (client coordinates); CLR_INVALID without one.
    COLORREF GetImagePixel(int x, int y);

    SMemDC* m_pMemDC;
    std::recursive_mutex m_mutex;
    CRect m_rcClient;
    COLORREF m_crBackground;
    COLORREF m_crFrame;
    int m_nFrameWidth;

protected:
    void PreSubclassWindow() override;
    // Makes the image over `client` on a DC compatible with `reference`.
    void MakeImage(HDC reference, const RECT& client);
    void FillImage(const RECT& rect, COLORREF colour);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// Selects a GDI object into a DC for a scope, by handle only (no wrapper objects, so
// it is safe on any thread).
class SSelect
{
public:
    SSelect(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(::SelectObject(dc, object)) {}
    ~SSelect() { ::SelectObject(m_dc, m_old); }
    SSelect(const SSelect&) = delete;
    SSelect& operator=(const SSelect&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

#endif  // VORNA_STATION_CORE_WIDGETS_SWND_H
