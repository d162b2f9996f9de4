// Drop shadow of top-level windows made of four layered side windows.
#include "QVTPShadowManager.h"

#include "QVTPFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPGlobalUtils.h"
#include "QVTPVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQVTPShadowSideWnd, CWnd)

// ---- manager --------------------------------------------------------------------------------

CQVTPShadowManager::CQVTPShadowManager(CWnd* pOwner, BOOL bResizable)
    : m_pOwner(pOwner), m_nAlpha(255), m_bResizable(bResizable), m_bShown(FALSE), m_size(0, 0), m_nDepth(0),
      m_nTransparency(100), m_dblFactor1(2.0), m_dblFactor2(0.25), m_pSides{NULL, NULL, NULL, NULL}
{
}

// A side window may already have been destroyed along with its owner, so the handle is checked
// first; the C++ object is deleted here in either case.
CQVTPShadowManager::~CQVTPShadowManager()
{
    for (CQVTPShadowSideWnd*& pSide : m_pSides)
    {
        if (pSide != NULL)
        {
            if (pSide->GetSafeHwnd() != NULL)
                pSide->DestroyWindow();
            delete pSide;
            pSide = NULL;
        }
    }
}

// Sets the look of the shadow and makes the four side windows, or only those still missing when
// called again. The windows start empty and hidden: it is the next Reposition that sizes and shows
// them. Show(TRUE) right after this does nothing, because m_bShown is already set.
BOOL CQVTPShadowManager::Create(const CSize& size, int nDepth, UINT nTransparency, double dblFactor1,
                                double dblFactor2)
{
    // An empty size leaves m_size as it was; while that is 0 x 0, GetShadowSize works out the
    // thickness from the owner's border.
    if (size.cx > 0 && size.cy > 0)
        m_size = size;
    // Depth is kept within 0 to 100 and transparency at 100 or less: a depth of 130 becomes 100,
    // one of -5 becomes 0.
    m_nDepth = std::min(100, std::max(0, nDepth));
    m_nTransparency = nTransparency > 100 ? 100 : (int)nTransparency;
    m_dblFactor1 = dblFactor1 != 0.0 ? dblFactor1 : 2.0;
    m_dblFactor2 = dblFactor2 != 0.0 ? dblFactor2 : 0.65;
    // The renderer must have its shadow before any side window is sized, as sizing makes a side
    // draw itself from it.
    UpdateShadows((COLORREF)-1);
    for (int i = 0; i < 4; i++)
    {
        if (m_pSides[i] == NULL)
            m_pSides[i] = new CQVTPShadowSideWnd(*this, i);
        // On failure the sides made so far stay in m_pSides for the destructor or a later call,
        // and m_bShown is not set here.
        if (m_pSides[i]->GetSafeHwnd() == NULL && !m_pSides[i]->Create())
            return FALSE;
    }
    m_bShown = TRUE;
    m_nAlpha = 255;
    return TRUE;
}

namespace
{
// The two frame classes share no base that carries m_Impl, so each is tried in turn; another kind
// of window gives NULL.
const CQVTPFrameImpl* FrameImplOf(CWnd* pWnd)
{
    if (CQVTPFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pWnd))
        return &pFrame->m_Impl;
    if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pWnd))
        return &pMDI->m_Impl;
    return NULL;
}

BOOL CaptionDrawnByToolkit(CWnd* pOwner)
{
    const CQVTPFrameImpl* pImpl = FrameImplOf(pOwner);
    if (pImpl == NULL)
        return FALSE;
    CQVTPRibbonBar* pRibbon = pImpl->m_pRibbonBar;
    if (pRibbon != NULL && pRibbon->GetSafeHwnd() != NULL && pRibbon->IsWindowVisible())
        return TRUE;
    return pImpl->IsOwnerDrawCaption();
}
} // namespace

// A fixed size set by Create wins over the owner's border. An owner without a window gives 0 x 0.
CSize CQVTPShadowManager::GetShadowSize() const
{
    if (m_size.cx > 0 && m_size.cy > 0)
        return m_size;
    const HWND hOwner = AfxHwndOf(m_pOwner);
    if (hOwner == NULL || !::IsWindow(hOwner))
        return CSize(0, 0);
    DWORD dwStyle = (DWORD)::GetWindowLong(hOwner, GWL_STYLE);
    // A toolkit frame whose caption is drawn by its look or its ribbon has lost the caption
    // style, yet it looks like a captioned window: its shadow is as thick as that border.
    if (CaptionDrawnByToolkit(m_pOwner))
        dwStyle |= WS_CAPTION;
    CSize size;
    qvtpGlobalUtils.GetFrameBorderSize(size, dwStyle);
    return size;
}

// Renders the shadow anew and has each existing side redraw its slice. Passing -1 takes the colour
// from the visual manager.
void CQVTPShadowManager::UpdateShadows(COLORREF clr)
{
    if (clr == (COLORREF)-1)
        clr = CQVTPVisualManager::GetInstance()->GetShadowColor(TRUE);
    const CSize size = GetShadowSize();
    // The renderer gets twice the larger thickness: a size of 8 x 6 gives 16.
    m_Renderer.CreateShadow(2 * std::max(size.cx, size.cy), clr, m_nDepth, m_nTransparency, FALSE, m_dblFactor1,
                            m_dblFactor2);
    for (CQVTPShadowSideWnd* pSide : m_pSides)
    {
        if (pSide == NULL || pSide->GetSafeHwnd() == NULL)
            continue;
        pSide->RebuildBitmap();
        // A hidden side only gets its new bitmap; it is put on screen when the window is shown,
        // through OnWindowPosChanged.
        if (pSide->IsWindowVisible())
            pSide->UpdateLayered();
    }
}

// Lays the sides around the owner's present rectangle, so it has to be called after each move,
// resize or change of state of the owner.
void CQVTPShadowManager::Reposition()
{
    const HWND hOwner = AfxHwndOf(m_pOwner);
    if (hOwner == NULL || !::IsWindow(hOwner) || !m_bShown)
        return;
    // A maximized, minimized or hidden owner has no shadow. m_bShown stays set, so the next call
    // after the owner is restored brings the sides back.
    if (::IsZoomed(hOwner) || ::IsIconic(hOwner) || !::IsWindowVisible(hOwner))
    {
        for (CQVTPShadowSideWnd* pSide : m_pSides)
            if (pSide != NULL && pSide->GetSafeHwnd() != NULL && pSide->IsWindowVisible())
                pSide->ShowWindow(SW_HIDE);
        return;
    }
    CRect rectOwner;
    ::GetWindowRect(hOwner, &rectOwner);
    const CSize size = GetShadowSize();
    // The sides are moved in one batch so that they follow the owner together. If the batch cannot
    // be had, each remaining side is moved by itself.
    HDWP hdwp = ::BeginDeferWindowPos(4);
    for (CQVTPShadowSideWnd* pSide : m_pSides)
    {
        if (pSide == NULL || pSide->GetSafeHwnd() == NULL)
            continue;
        const CRect r = CQVTPShadowSideWnd::SideRect(pSide->GetSide(), rectOwner, size);
        UINT nFlags = SWP_NOACTIVATE | SWP_NOOWNERZORDER;
        // Asked for only when needed; showing a side goes through the same position change that
        // paints it.
        if (!pSide->IsWindowVisible())
            nFlags |= SWP_SHOWWINDOW;
        // Right behind the owner in Z order.
        if (hdwp != NULL)
            hdwp = ::DeferWindowPos(hdwp, pSide->GetSafeHwnd(), hOwner, r.left, r.top, r.Width(), r.Height(), nFlags);
        else
            ::SetWindowPos(pSide->GetSafeHwnd(), hOwner, r.left, r.top, r.Width(), r.Height(), nFlags);
    }
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
}

// Showing goes through Reposition, since the owner may have moved meanwhile; hiding leaves windows
// and bitmaps in place for the next time.
void CQVTPShadowManager::Show(BOOL bShow)
{
    if (m_bShown == bShow)
        return;
    m_bShown = bShow;
    if (bShow)
        Reposition();
    else
        for (CQVTPShadowSideWnd* pSide : m_pSides)
            if (pSide != NULL && pSide->GetSafeHwnd() != NULL && pSide->IsWindowVisible())
                pSide->ShowWindow(SW_HIDE);
}

// ---- side window -------------------------------------------------------------------------------

CQVTPShadowSideWnd::CQVTPShadowSideWnd(CQVTPShadowManager& manager, int nSide)
    : m_Manager(manager), m_nSide(nSide), m_size(0, 0), m_sizeBitmap(0, 0)
{
}

CQVTPShadowSideWnd::~CQVTPShadowSideWnd()
{
}

BOOL CQVTPShadowSideWnd::Create()
{
    // The sides need layered windows and more than 256 colours. Refusing here makes the manager's
    // Create return FALSE.
    if (qvtpGlobalData.pfnUpdateLayeredWindow == NULL || qvtpGlobalData.BitsPerPixel <= 8)
        return FALSE;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(INT_PTR)16);
    return CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, lpszClass, _T(""), WS_POPUP, CRect(0, 0, 0, 0),
                    m_Manager.GetOwner(), 0);
}

// The top and bottom strips take the corners, the left and right ones only the owner's height. For
// an owner at (100,100)-(500,400) and a size of 8 x 8, left is (92,100)-(100,400), top
// (92,92)-(508,100), right (500,100)-(508,400) and bottom (92,400)-(508,408).
CRect CQVTPShadowSideWnd::SideRect(int nSide, const CRect& r, CSize s)
{
    switch (nSide)
    {
    case 0: return CRect(r.left - s.cx, r.top, r.left, r.bottom);
    case 1: return CRect(r.left - s.cx, r.top - s.cy, r.right + s.cx, r.top);
    case 2: return CRect(r.right, r.top, r.right + s.cx, r.bottom);
    default: return CRect(r.left - s.cx, r.bottom, r.right + s.cx, r.bottom + s.cy);
    }
}

// Translates a screen point into the border code the owner would give for it; 0 means the point is
// not on this side or the side is hidden. OnSetCursor and WindowProc both rely on it.
UINT CQVTPShadowSideWnd::HitTest(CPoint pt) const
{
    if (m_hWnd == NULL || !::IsWindowVisible(m_hWnd))
        return 0;
    CRect rect;
    ::GetWindowRect(m_hWnd, &rect);
    if (!rect.PtInRect(pt))
        return 0;
    // A fixed-size owner gets a plain border code, which gives neither a sizing cursor nor a
    // sizing drag.
    if (!m_Manager.m_bResizable)
        return HTBORDER;
    const CSize s = m_Manager.GetShadowSize();
    switch (m_nSide)
    {
    case 1:
    case 3:
    {
        const BOOL bTop = m_nSide == 1;
        // Five widths here match the four heights on the vertical sides, because this strip starts
        // one width outside the owner. With a size of 8 x 8 and the owner's left at 100, the strip
        // starts at 92 and the corner ends at 92 + 40 = 132, which is 32 pixels along the owner's
        // edge, as on the left side.
        if (pt.x < rect.left + 5 * s.cx)
            return bTop ? HTTOPLEFT : HTBOTTOMLEFT;
        if (pt.x >= rect.right - 5 * s.cx)
            return bTop ? HTTOPRIGHT : HTBOTTOMRIGHT;
        return bTop ? HTTOP : HTBOTTOM;
    }
    default:
    {
        const BOOL bLeft = m_nSide == 0;
        if (pt.y < rect.top + 4 * s.cy)
            return bLeft ? HTTOPLEFT : HTTOPRIGHT;
        if (pt.y >= rect.bottom - 4 * s.cy)
            return bLeft ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return bLeft ? HTLEFT : HTRIGHT;
    }
    }
}

// Draws this side's slice into its own bitmap without putting it on screen; UpdateLayered does
// that.
void CQVTPShadowSideWnd::RebuildBitmap()
{
    if (m_hWnd == NULL)
        return;
    CRect client;
    GetClientRect(client);
    if (client.IsRectEmpty())
        return;
    // A bitmap that still covers the client area is used again, so shrinking the window allocates
    // nothing.
    if (m_bmp.GetSafeHandle() == NULL || m_sizeBitmap.cx < client.Width() || m_sizeBitmap.cy < client.Height())
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = client.Width();
        bmi.bmiHeader.biHeight = -client.Height(); // top-down
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* pBits = NULL;
        HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        // The old bitmap is deleted only once the new one exists, so a failure leaves the former
        // picture usable.
        if (hbm == NULL)
            return;
        m_bmp.DeleteObject();
        m_bmp.Attach(hbm);
        m_sizeBitmap = client.Size();
    }
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, m_bmp.GetSafeHandle());
    ::PatBlt(hdc, 0, 0, m_sizeBitmap.cx, m_sizeBitmap.cy, BLACKNESS);
    // The whole shadow frame is drawn so that only this side's slice falls in the bitmap.
    const CSize s = m_Manager.GetShadowSize();
    CRect rect = client;
    switch (m_nSide)
    {
    case 0:
        // Puts the frame's far edge outside the bitmap: with a size of 8 x 8 the slice is 8 wide
        // and the frame 25. Stretching it by 8 above and below keeps the corners out too, as they
        // belong to the top and bottom strips.
        rect.right += 2 * s.cx + 1;
        rect.top -= s.cy;
        rect.bottom += s.cy;
        break;
    case 1: rect.bottom += 2 * s.cy + 1; break;
    case 2:
        rect.left -= 2 * s.cx + 1;
        rect.top -= s.cy;
        rect.bottom += s.cy;
        break;
    // The bottom strip shows the lower end of the frame, so the frame's top is pushed up out of
    // the bitmap.
    default: rect.top -= 2 * s.cy + 1; break;
    }
    m_Manager.GetRenderer().DrawFrame(CDC::FromHandle(hdc), rect, 0, 255);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
}

// Hands the bitmap to the system, which then composes the window itself; no WM_PAINT handling is
// involved.
void CQVTPShadowSideWnd::UpdateLayered()
{
    if (m_hWnd == NULL || m_bmp.GetSafeHandle() == NULL)
        return;
    CRect rect;
    GetWindowRect(rect);
    if (rect.IsRectEmpty())
        return;
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, m_bmp.GetSafeHandle());
    POINT ptDst = rect.TopLeft();
    // The bitmap may be larger than the window, and the slice is drawn from its top left corner;
    // size limits what is taken.
    POINT ptSrc = {0, 0};
    SIZE size = rect.Size();
    // The pixels' own alpha shapes the shadow, and m_nAlpha fades the whole of it on top of that.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_Manager.m_nAlpha, AC_SRC_ALPHA};
    qvtpGlobalData.UpdateLayeredWindow(m_hWnd, NULL, &ptDst, &size, hdc, &ptSrc, 0, &blend, ULW_ALPHA);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
}

BEGIN_MESSAGE_MAP(CQVTPShadowSideWnd, CWnd)
    ON_WM_NCACTIVATE()
    ON_WM_SETCURSOR()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

BOOL CQVTPShadowSideWnd::OnNcActivate(BOOL /*bActive*/)
{
    // The default handling is told FALSE whatever the new state is, so a side does not look
    // active. The lParam is read from the current message because the handler is not given it.
    const MSG* pMsg = GetCurrentMessage();
    return (BOOL)DefWindowProc(WM_NCACTIVATE, FALSE, pMsg->lParam);
}

BOOL CQVTPShadowSideWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    LPCTSTR lpszCursor = NULL;
    // The cursor follows the border code for the pointer's position, so the shadow looks like the
    // owner's sizing border. A plain border or a miss goes to the default handling.
    switch (HitTest(pt))
    {
    case HTLEFT:
    case HTRIGHT: lpszCursor = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: lpszCursor = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: lpszCursor = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: lpszCursor = IDC_SIZENESW; break;
    default: return CWnd::OnSetCursor(pWnd, nHitTest, message);
    }
    ::SetCursor(::LoadCursor(NULL, lpszCursor));
    return TRUE;
}

void CQVTPShadowSideWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanged(lpwndpos);
    CRect rect;
    GetWindowRect(rect);
    // A mere move keeps the bitmap; only a new size needs a new slice. An empty rectangle is not
    // recorded, so a side that gets its size back is compared with its last real one.
    if (rect.Size() != m_size && !rect.IsRectEmpty())
    {
        m_size = rect.Size();
        RebuildBitmap();
    }
    // Runs for moves and for showing as well, after any rebuild, so the current picture goes to
    // the current place.
    UpdateLayered();
}

LRESULT CQVTPShadowSideWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
    {
        // A press on the shadow grabs the owner's border there.
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // HitTest works in screen coordinates, and WM_NCLBUTTONDOWN carries them too.
        ClientToScreen(&pt);
        const UINT nHit = HitTest(pt);
        const HWND hOwner = AfxHwndOf(m_Manager.GetOwner());
        // Posted, so the owner starts its sizing loop from its own message and not inside this
        // window's handler.
        if (nHit != 0 && hOwner != NULL)
            ::PostMessage(hOwner, WM_NCLBUTTONDOWN, nHit, MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
