// Menu shadows: the layered shadow window under ribbon popups and floaties, and the drawn
// shadow's refresh when the windows under an open menu changed.
#include "QVTPPopupMenu.h"

#include <algorithm>

#include "QVTPControlRenderer.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualManager.h"

// Gives open menus their shadows in two ways. CQVTPShadowWnd is a separate layered window of the
// owner's size, shifted by the depth: Create makes it empty, Reposition places it by the owner,
// and Repaint computes the pixels and hands the picture to UpdateLayeredWindow. The CQVTPPopupMenu
// methods serve the other way, where the shadow is painted on strips inside the menu's own window
// over a copy of the screen. UpdateShadow shrinks the menu for a moment so the windows below can
// repaint, then grows it back to take a new copy.
BEGIN_MESSAGE_MAP(CQVTPShadowWnd, CMiniFrameWnd)
    ON_WM_MOUSEACTIVATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CQVTPShadowWnd::CQVTPShadowWnd(CWnd* pOwner, int nDepth, int nDepth2, int nRadiusX, int nRadiusY)
    : m_pOwner(pOwner), m_nDepth(abs(nDepth)), m_nDepth2(nDepth2 == 0 ? abs(nDepth) : abs(nDepth2)),
      m_nRadiusX(nRadiusX), m_nRadiusY(nRadiusY)
{
}

// Gives up without layered windows, at 8 bits per pixel or less, and without an owner; the caller
// then has to do without this window. The window starts empty, so Repaint returns early until
// Reposition has given it a size.
BOOL CQVTPShadowWnd::Create()
{
    if (qvtpGlobalData.pfnUpdateLayeredWindow == NULL || qvtpGlobalData.BitsPerPixel <= 8 || m_pOwner == NULL)
        return FALSE;
    const CString strClass = ::AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(NULL, IDC_ARROW),
                                                   (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    // Read once here, so the owner needs its window before Create; an owner without one counts as
    // left-to-right.
    m_bRTL = m_pOwner->GetSafeHwnd() != NULL && (m_pOwner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (!CWnd::CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, strClass, _T(""), WS_POPUP, CRect(0, 0, 0, 0),
                        m_pOwner->GetParent(), 0))
        return FALSE;
    m_nAlpha = 255;
    return TRUE;
}

void CQVTPShadowWnd::SetAlpha(BYTE nAlpha)
{
    // An unchanged value returns early, since Repaint rebuilds the whole bitmap.
    if (nAlpha == m_nAlpha)
        return;
    m_nAlpha = nAlpha;
    Repaint();
}

void CQVTPShadowWnd::Repaint()
{
    if (GetSafeHwnd() == NULL)
        return;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    if (rectWindow.IsRectEmpty())
        return;
    const CSize size = rectWindow.Size();
    CClientDC dcClient(this);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcClient))
        return;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    // A negative height makes the bitmap top-down, so row y starts at pPixels[y * size.cx].
    bmi.bmiHeader.biHeight = -size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hbm == NULL)
        return;
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbm);
    // A soft band: darkest next to the owner, fading outwards; nothing under the owner.
    // The look's shadow colour (none set: a light grey) at a quarter of its strength, as the
    // shadow kernel takes it: the band darkens what lies under it even when the colour is light.
    COLORREF clrShadow = CQVTPVisualManager::GetInstance()->GetShadowWindowColor();
    if (clrShadow == (COLORREF)-1)
        clrShadow = RGB(0xC0, 0xC0, 0xC0);
    const int nColourScale = 4;
    DWORD* pPixels = (DWORD*)pBits;
    const int nDepth = std::max(1, m_nDepth);
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
        {
            // Mirrors the column for right-to-left owners, so the arithmetic below can treat the
            // band as lying on the right.
            const int xOwner = m_bRTL ? size.cx - 1 - x : x;
            const BOOL bUnder = xOwner < size.cx - nDepth && y < size.cy - nDepth;
            int nAlpha = 0;
            if (!bUnder)
            {
                // The distance past the owner's edge sets the strength. With depth 4 and width
                // 100, column 96 gives dx 1 and alpha 90 * 4 / 5 = 72, and column 99 gives dx 4
                // and alpha 18. In the corner the larger distance counts.
                const int dx = std::max(0, xOwner - ((int)size.cx - nDepth - 1));
                const int dy = std::max(0, y - ((int)size.cy - nDepth - 1));
                const int d = std::max(dx, dy);
                nAlpha = 90 * (nDepth + 1 - d) / (nDepth + 1);
                if (xOwner < nDepth || y < nDepth)
                    nAlpha /= 2; // the corners that stick out fade faster
            }
            nAlpha = nAlpha * m_nAlpha / 255;
            // The colour is premultiplied by alpha, as AC_SRC_ALPHA demands. A channel of 192 at
            // alpha 72 gives 192 * 72 / 1020 = 13.
            const BYTE r = (BYTE)(GetRValue(clrShadow) * nAlpha / (255 * nColourScale));
            const BYTE g = (BYTE)(GetGValue(clrShadow) * nAlpha / (255 * nColourScale));
            const BYTE b = (BYTE)(GetBValue(clrShadow) * nAlpha / (255 * nColourScale));
            pPixels[y * size.cx + x] = ((DWORD)nAlpha << 24) | ((DWORD)r << 16) | ((DWORD)g << 8) | b;
        }
    POINT ptSrc = {0, 0};
    POINT ptDst = {rectWindow.left, rectWindow.top};
    SIZE sizeWnd = {size.cx, size.cy};
    // The constant alpha stays 255 because m_nAlpha is already worked into the pixels.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    qvtpGlobalData.UpdateLayeredWindow(m_hWnd, dcClient.GetSafeHdc(), &ptDst, &sizeWnd, dcMem.GetSafeHdc(), &ptSrc,
                                       0, &blend, ULW_ALPHA);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    ::DeleteObject(hbm);
}

void CQVTPShadowWnd::Reposition()
{
    if (GetSafeHwnd() == NULL || m_pOwner == NULL || m_pOwner->GetSafeHwnd() == NULL)
        return;
    CRect rect;
    m_pOwner->GetWindowRect(&rect);
    rect.OffsetRect(m_bRTL ? -m_nDepth : m_nDepth, m_nDepth);
    SetRedraw(FALSE);
    if (IsWindowVisible())
        SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    else
    {
        // The shadow goes to the top and the owner is then raised above it; the other order would
        // leave the shadow over the menu.
        SetWindowPos(&wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_pOwner->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    SetRedraw(TRUE);
    Repaint();
}

void CQVTPShadowWnd::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    if (cx > 0 && cy > 0)
        Repaint();
}

// ---- the drawn shadow ---------------------------------------------------------------------------------

void CQVTPPopupMenu::UpdateShadow(LPRECT lprectScreen)
{
    CWnd* pTop = GetTopLevelParent();
    if (m_iShadowSize <= 0 || pTop == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    // Kept because m_iShadowSize is zeroed for the shrink and restored from this afterwards.
    const int nDepth = m_iShadowSize;
    const CRect rectRight = m_bRTL ? CRect(0, 0, nDepth + 1, rectClient.bottom)
                                   : CRect(rectClient.right - nDepth - 1, 0, rectClient.right, rectClient.bottom);
    const CRect rectBottom(0, rectClient.bottom - nDepth - 1, rectClient.right, rectClient.bottom);
    CRect rectRightHit = rectRight, rectBottomHit = rectBottom;
    if (lprectScreen != NULL)
    {
        // With a changed area given, just the parts of the strips it touches are refreshed, and
        // nothing happens if it touches neither. NULL refreshes both strips whole.
        CRect rect = *lprectScreen;
        ScreenToClient(&rect);
        rectRightHit.IntersectRect(rectRight, rect);
        rectBottomHit.IntersectRect(rectBottom, rect);
        if (rectRightHit.IsRectEmpty() && rectBottomHit.IsRectEmpty())
            return;
    }
    m_iShadowSize = 0;
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    // Makes RecalcLayout and OnSize return early, so the two resizes below do not lay the menu out
    // again. It has to be cleared on the way out.
    GetMenuBar()->m_bShadowUpdate = TRUE;

    CRect rectWindow;
    GetWindowRect(&rectWindow);
    const UINT uiFlags = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOSENDCHANGING | (m_bRTL ? 0 : SWP_NOMOVE);
    SetWindowPos(NULL, rectWindow.left + (m_bRTL ? nDepth : 0), rectWindow.top, rectWindow.Width() - nDepth,
                 rectWindow.Height() - nDepth, uiFlags);
    for (const CRect* pStrip : {&rectRightHit, &rectBottomHit})
    {
        if (pStrip->IsRectEmpty())
            continue;
        CRect rect = *pStrip;
        ClientToScreen(&rect);
        pTop->ScreenToClient(&rect);
        // Repaints the uncovered area at once: the pixels must be on the screen before the menu
        // grows back and copies them.
        pTop->RedrawWindow(rect, NULL, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    pTop->UpdateWindow();

    m_iShadowSize = nDepth;
    SetWindowPos(NULL, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(), uiFlags);
    InvalidateRect(rectRightHit);
    InvalidateRect(rectBottomHit);
    m_bShown = FALSE; // the next paint saves the new background
    UpdateWindow();
    GetMenuBar()->m_bShadowUpdate = FALSE;
}

void CQVTPPopupMenu::UpdateAllShadows(LPRECT lprectScreen)
{
    for (CQVTPPopupMenu* pMenu = GetActiveMenu(); pMenu != NULL; pMenu = pMenu->GetParentPopupMenu())
    {
        // Stops at a menu whose handle no longer maps back to it.
        if (CWnd::FromHandlePermanent(pMenu->GetSafeHwnd()) != pMenu)
            break;
        pMenu->UpdateShadow(lprectScreen);
    }
}

void CQVTPPopupMenu::SetTransparency(BYTE nAlpha)
{
    if (m_pWndShadow != NULL && m_pWndShadow->GetAlpha() != nAlpha)
        m_pWndShadow->SetAlpha(nAlpha);
}
