// The taskbar tab of an MDI child: the hidden proxy window the system talks to, the pictures
// it asks for, and the child's registration, order, clip and activation from the taskbar.
#include "QVTPMDITabProxyWnd.h"

#include <afxext.h>

#include <algorithm>

#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

IMPLEMENT_DYNAMIC(CQVTPMDITabProxyWnd, CWnd)

namespace
{
const UINT kDwmSendIconicThumbnail = 0x323;
const UINT kDwmSendIconicLivePreview = 0x326;
const DWORD kHasIconicBitmap = 10;    // DWMWA_HAS_ICONIC_BITMAP
const DWORD kForceIconic = 7;         // DWMWA_FORCE_ICONIC_REPRESENTATION
// The value is 2 | 8: while the tab is active, the system shows the main window's own thumbnail
// and peek, and does not ask the proxy for pictures.
const DWORD kUseAppThumbnailAndPeek = 10; // STPF_USEAPPTHUMBNAILWHENACTIVE | STPF_USEAPPPEEKWHENACTIVE

// The negative height makes the rows run from top to bottom. At 32 bits a row has no padding, so
// the pixels can be walked as one array of cx * cy values. The pointer in ppBits is good as long
// as the bitmap exists.
HBITMAP CreateDIB32(HDC hDC, int cx, int cy, DWORD** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (ppBits != NULL)
        *ppBits = static_cast<DWORD*>(pBits);
    return hBitmap;
}

// Returns NULL when the top-level frame is not a CQVTPMDIFrameWnd, so callers must test the
// result.
CQVTPMDIFrameWnd* TopMDIFrameOf(const CWnd* pWnd)
{
    return DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, const_cast<CWnd*>(pWnd)->GetTopLevelFrame());
}

// A view that is a rich edit control (the class library has no view class of its own for it).
BOOL IsRichEditWindow(CWnd* pWnd)
{
    // The first eight letters are compared without regard to case, so RichEdit20W and RICHEDIT50W
    // both match.
    TCHAR szClass[64] = {};
    ::GetClassName(pWnd->GetSafeHwnd(), szClass, 63);
    return _tcsnicmp(szClass, _T("RichEdit"), 8) == 0;
}

// Draws the view into the DC the way the kind of view asks for.
void DrawView(CWnd* pWnd, CDC& dc, const CRect& rectView)
{
    // PRF_CHECKVISIBLE is left out, so a window that is hidden at the moment is drawn as well.
    const LPARAM kPrintAll = PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN;
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    if (pView == NULL)
    {
        pWnd->SendMessage(WM_PRINT, (WPARAM)dc.GetSafeHdc(), kPrintAll);
        return;
    }
    if (pView->IsKindOf(RUNTIME_CLASS(CScrollView)))
    {
        // CFormView derives from CScrollView, so it has to be tested inside this branch. Its
        // content is dialog controls, which OnDraw would not paint.
        if (pView->IsKindOf(RUNTIME_CLASS(CFormView)))
        {
            pView->SendMessage(WM_PRINT, (WPARAM)dc.GetSafeHdc(), kPrintAll);
            return;
        }
        // OnPrepareDC sets the mapping mode and shifts the origin to the scroll position, so the
        // visible part is drawn. SaveDC and RestoreDC keep this from reaching the later copy out
        // of the DC.
        const int nSaved = dc.SaveDC();
        dc.SetViewportOrg(0, 0);
        dc.SetWindowOrg(0, 0);
        dc.SetMapMode(MM_TEXT);
        pView->OnPrepareDC(&dc, NULL);
        pView->OnDraw(&dc);
        dc.RestoreDC(nSaved);
        return;
    }
    if (IsRichEditWindow(pView))
    {
        CView* pRich = pView;
        CRect rectFormat;
        // EM_GETRECT answers in pixels, but FORMATRANGE wants twips, 1440 to the inch: at 96 dpi,
        // 480 pixels become 7200.
        pRich->SendMessage(EM_GETRECT, 0, (LPARAM)(LPRECT)&rectFormat);
        const int nDpiX = dc.GetDeviceCaps(LOGPIXELSX), nDpiY = dc.GetDeviceCaps(LOGPIXELSY);
        FORMATRANGE fr = {};
        fr.hdc = fr.hdcTarget = dc.GetSafeHdc();
        fr.rc.left = MulDiv(rectFormat.left, 1440, nDpiX);
        fr.rc.right = MulDiv(rectFormat.right, 1440, nDpiX);
        fr.rc.top = MulDiv(rectFormat.top, 1440, nDpiY);
        fr.rc.bottom = MulDiv(rectFormat.bottom, 1440, nDpiY);
        fr.rcPage = fr.rc;
        // Drawing starts with the first character of the topmost visible line, so the picture
        // matches the scroll position. The end of -1 means up to the end of the text, as far as
        // the rectangle has room.
        const int nFirstLine = (int)pRich->SendMessage(EM_GETFIRSTVISIBLELINE);
        fr.chrg.cpMin = (LONG)pRich->SendMessage(EM_LINEINDEX, nFirstLine);
        fr.chrg.cpMax = -1;
        pRich->SendMessage(EM_FORMATRANGE, 1, (LPARAM)&fr);
        // The control keeps formatting data until told to let it go.
        pRich->SendMessage(EM_FORMATRANGE, 0, 0);
        return;
    }
    // A control view paints in its window procedure and child windows paint themselves, so neither
    // would show up through OnDraw.
    if (pView->IsKindOf(RUNTIME_CLASS(CCtrlView)) || pView->GetWindow(GW_CHILD) != NULL)
    {
        pView->SendMessage(WM_PRINT, (WPARAM)dc.GetSafeHdc(), kPrintAll);
        return;
    }
    pView->OnPrepareDC(&dc, NULL);
    pView->OnDraw(&dc);
    (void)rectView;
}
} // namespace

BEGIN_MESSAGE_MAP(CQVTPMDITabProxyWnd, CWnd)
ON_MESSAGE(kDwmSendIconicThumbnail, OnSendIconicThumbnail)
ON_MESSAGE(kDwmSendIconicLivePreview, OnSendIconicLivePreview)
ON_WM_ACTIVATE()
ON_WM_MOUSEACTIVATE()
ON_WM_SYSCOMMAND()
ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CQVTPMDITabProxyWnd::CreateFor(CQVTPMDIChildWnd* pChild)
{
    // The child is linked before the window exists, so handlers that run during creation already
    // find it.
    SetRelatedMDIChild(pChild);
    CString strText;
    pChild->GetWindowText(strText);
    const CString strClass = EnsureWindowClass(_T("QVTP_TASKBAR_TAB"));
    // A window of 10 by 10 pixels, far off the screen and never shown. The tool window style keeps
    // it from getting a taskbar button of its own, and the child's title becomes its text.
    return CreateEx(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, strClass, strText, WS_POPUP | WS_OVERLAPPEDWINDOW,
                    CRect(-32000, -32000, -31990, -31990), NULL, 0);
}

// Scales the view to the requested size and keeps its proportions by taking the smaller ratio: 800
// by 600 into 200 by 120 gives ratios 0.25 and 0.2, so 160 by 120. A small view is enlarged in the
// same way. The lower limit of 5 also rules out a division by zero.
CSize CQVTPMDITabProxyWnd::FitPreviewSize(CSize sizeView, CSize sizeRequested)
{
    sizeView.cx = std::max(5, (int)sizeView.cx);
    sizeView.cy = std::max(5, (int)sizeView.cy);
    sizeRequested.cx = std::max(5, (int)sizeRequested.cx);
    sizeRequested.cy = std::max(5, (int)sizeRequested.cy);
    const double dRatio = std::min((double)sizeRequested.cx / sizeView.cx, (double)sizeRequested.cy / sizeView.cy);
    return CSize((int)(sizeView.cx * dRatio), (int)(sizeView.cy * dRatio));
}

// Draws the window at full size into one bitmap and scales that into a second one, which is
// returned and which the caller must delete. Returns NULL for a missing window or when a bitmap
// can't be made.
HBITMAP CQVTPMDITabProxyWnd::GetPreviewBitmap(CWnd* pPreviewWnd, int cx, int cy, BOOL bThumbnail)
{
    if (pPreviewWnd == NULL || pPreviewWnd->GetSafeHwnd() == NULL)
        return NULL;
    CRect rectView;
    pPreviewWnd->GetWindowRect(rectView);
    // Moved to the origin, the rectangle serves as both the size and the drawing area of the
    // view's bitmap.
    rectView.OffsetRect(-rectView.TopLeft());
    rectView.right = std::max(5, (int)rectView.right);
    rectView.bottom = std::max(5, (int)rectView.bottom);
    const CSize size = FitPreviewSize(rectView.Size(), CSize(cx, cy));

    CDC dcScreen;
    // The screen DC is only borrowed for creating the others. It is detached before ReleaseDC,
    // because the CDC destructor would otherwise delete a DC that has to be released.
    dcScreen.Attach(::GetDC(NULL));
    CDC dcResult, dcView;
    dcResult.CreateCompatibleDC(&dcScreen);
    dcView.CreateCompatibleDC(&dcScreen);
    HBITMAP hResult = CreateDIB32(dcScreen.GetSafeHdc(), size.cx, size.cy, NULL);
    DWORD* pViewBits = NULL;
    HBITMAP hView = CreateDIB32(dcScreen.GetSafeHdc(), rectView.Width(), rectView.Height(), &pViewBits);
    ::ReleaseDC(NULL, dcScreen.Detach());
    if (hResult == NULL || hView == NULL)
    {
        // One of the two may have been made, so each is tested before it is deleted.
        if (hResult != NULL)
            ::DeleteObject(hResult);
        if (hView != NULL)
            ::DeleteObject(hView);
        return NULL;
    }
    // The old bitmaps are put back at the end, since a bitmap cannot be deleted while it is
    // selected into a DC.
    HGDIOBJ hOldResult = ::SelectObject(dcResult.GetSafeHdc(), hResult);
    HGDIOBJ hOldView = ::SelectObject(dcView.GetSafeHdc(), hView);
    ::FillRect(dcView.GetSafeHdc(), rectView, qvtpGlobalData.SysBrushWindow);

    CQVTPTaskbarPreviewInfo info = {};
    info.bThumbnail = bThumbnail;
    info.rectView = rectView;
    info.cx = cx;
    info.cy = cy;
    // The window may draw its own picture and answers with a nonzero value if it did. On 0 the
    // standard drawing takes over.
    if (pPreviewWnd->SendMessage(QVTM_ON_PREPARE_TASKBAR_PREVIEW, (WPARAM)dcView.GetSafeHdc(), (LPARAM)&info) == 0)
        DrawView(pPreviewWnd, dcView, rectView);
    ::GdiFlush();
    // GDI drawing generally leaves the alpha byte at 0, which the desktop window manager would
    // show as transparent, so every pixel is made opaque: 0x00FF8040 becomes 0xFFFF8040. The flush
    // before the loop is needed because GDI may still hold back drawing calls.
    for (int i = 0; i < rectView.Width() * rectView.Height(); i++)
        pViewBits[i] |= 0xFF000000;

    // A window that drew at the final size has its picture in the top left corner, which is copied
    // without scaling.
    if (info.bDrawnAtSize)
        dcResult.BitBlt(0, 0, size.cx, size.cy, &dcView, 0, 0, SRCCOPY);
    else
    {
        // HALFTONE averages the source pixels and keeps small text recognisable; it is used when
        // both sides shrink.
        if (size.cx < rectView.Width() && size.cy < rectView.Height())
            dcResult.SetStretchBltMode(HALFTONE);
        dcResult.StretchBlt(0, 0, size.cx, size.cy, &dcView, 0, 0, rectView.Width(), rectView.Height(), SRCCOPY);
    }
    ::SelectObject(dcResult.GetSafeHdc(), hOldResult);
    ::SelectObject(dcView.GetSafeHdc(), hOldView);
    ::DeleteObject(hView);
    return hResult;
}

LRESULT CQVTPMDITabProxyWnd::OnSendIconicThumbnail(WPARAM wParam, LPARAM lParam)
{
    if (m_pRelatedMDIChild != NULL)
    {
        // The width is in the high word and the height in the low word: 0x00C80078 asks for at
        // most 200 by 120.
        const int cx = HIWORD(lParam), cy = LOWORD(lParam);
        // The child may supply a picture of its own; otherwise its preview window is drawn. In
        // both cases the bitmap belongs to this method.
        HBITMAP hBitmap = m_pRelatedMDIChild->OnGetIconicThumbnail(cx, cy);
        if (hBitmap == NULL)
            hBitmap = GetPreviewBitmap(m_pRelatedMDIChild->GetTaskbarPreviewWnd(), cx, cy, TRUE);
        if (hBitmap != NULL)
        {
            // The system works with a copy, so the bitmap is deleted right after the call.
            qvtpGlobalData.DwmSetIconicThumbnail(m_hWnd, hBitmap, 0);
            ::DeleteObject(hBitmap);
        }
    }
    return DefWindowProc(kDwmSendIconicThumbnail, wParam, lParam);
}

LRESULT CQVTPMDITabProxyWnd::OnSendIconicLivePreview(WPARAM wParam, LPARAM lParam)
{
    if (m_pRelatedMDIChild == NULL)
        return DefWindowProc(kDwmSendIconicLivePreview, wParam, lParam);
    CPoint ptOffset(0, 0);
    // The child may supply both the picture and its offset; the calculation below is for the case
    // that it returns NULL.
    HBITMAP hBitmap = m_pRelatedMDIChild->OnGetIconicLivePreviewBitmap(m_pRelatedMDIChild->IsActiveTaskbarChild(), ptOffset);
    if (hBitmap == NULL)
    {
        CWnd* pPreview = m_pRelatedMDIChild->GetTaskbarPreviewWnd();
        CQVTPMDIFrameWnd* pFrame = TopMDIFrameOf(m_pRelatedMDIChild);
        if (pPreview == NULL || pFrame == NULL)
            return 1;
        // The offset starts as the preview window's place in the frame's client area, and the
        // parts above and beside that area are then added. With the preview at (200, 100), a menu
        // of 20, a border of 3 and a caption of 23, it goes through (200, 120) and (203, 123) to
        // (203, 146).
        CRect rectPreview;
        pPreview->GetWindowRect(rectPreview);
        pFrame->ScreenToClient(rectPreview);
        ptOffset = rectPreview.TopLeft();
        if (pFrame->GetMenu() != NULL)
            ptOffset.y += ::GetSystemMetrics(SM_CYMENU);
        CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
        // Border and caption are added when the visual manager does not use the system-composed
        // caption.
        if (pManager == NULL || !pManager->IsDwmCaptionEnabled())
        {
            // 3 by 3 stays in force when the manager draws the caption itself; otherwise the
            // frame's real border is measured.
            CSize sizeBorder(3, 3);
            if (pManager == NULL || !pManager->IsOwnerDrawCaption())
                qvtpGlobalUtils.GetWindowBorderSize(sizeBorder, pFrame->GetSafeHwnd());
            ptOffset += sizeBorder;
            // With a ribbon bar no separate caption height is added.
            if (pFrame->m_Impl.m_pRibbonBar == NULL)
                ptOffset.y += ::GetSystemMetrics(SM_CYCAPTION);
        }
        // The size asked for is the window's own, so the picture comes out unscaled.
        hBitmap = GetPreviewBitmap(pPreview, rectPreview.Width(), rectPreview.Height(), FALSE);
        if (hBitmap == NULL)
            return 1;
    }
    qvtpGlobalData.DwmSetIconicLivePreviewBitmap(m_hWnd, hBitmap, &ptOffset, 0);
    ::DeleteObject(hBitmap);
    if (CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu())
        pMenu->SendMessage(WM_CLOSE);
    return 0;
}

void CQVTPMDITabProxyWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    if (m_pRelatedMDIChild != NULL)
        m_pRelatedMDIChild->OnTaskbarActivate(nState, pWndOther, bMinimized);
}

// The child decides how the click is treated; without one the answer is 0.
int CQVTPMDITabProxyWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    return m_pRelatedMDIChild != NULL ? m_pRelatedMDIChild->OnTaskbarMouseActivate(pDesktopWnd, nHitTest, message) : 0;
}

// Passes system commands given on the thumbnail to the main frame, because the proxy itself is
// never seen. The child is activated first, so that the command meets the right document, with
// minimising as the exception.
void CQVTPMDITabProxyWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (m_pRelatedMDIChild == NULL)
        return;
    // The system uses the low four bits of the command itself, so they are masked off: 0xF063
    // counts as 0xF060. The default handling of SC_CLOSE sends WM_CLOSE to the proxy, which leads
    // to OnClose.
    if ((nID & 0xFFF0) == SC_CLOSE)
    {
        CWnd::OnSysCommand(nID, lParam);
        return;
    }
    // Minimising from the thumbnail leaves the child as it is.
    if ((nID & 0xFFF0) != SC_MINIMIZE)
        m_pRelatedMDIChild->ActivateFromTaskbar();
    if (CWnd* pTop = m_pRelatedMDIChild->GetTopLevelFrame())
        pTop->SendMessage(WM_SYSCOMMAND, nID, lParam);
}

// The base class is not called, as it would destroy the proxy even if the child then refuses to
// close. UnregisterTaskbarTab destroys it.
void CQVTPMDITabProxyWnd::OnClose()
{
    if (m_pRelatedMDIChild != NULL)
        m_pRelatedMDIChild->CloseFromTaskbar();
}

// ---- the child's side -----------------------------------------------------------------------------

BOOL CQVTPMDIChildWnd::IsTaskbarTabEnabled() const
{
    if (!AllowsTaskbarTab() || !qvtpGlobalData.IsWin7Plus || (GetStyle() & WS_SYSMENU) != 0)
        return FALSE;
    // An application without a workspace object counts as having taskbar tabs switched on.
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    return pWorkspace == NULL || pWorkspace->m_bTaskbarInteraction;
}

// Creates the proxy window, registers it under the top-level frame, gives it a place and then has
// the system ask it for pictures. pInsertBefore is the child to stand in front of; with NULL the
// place is worked out from the tab order. An existing proxy window makes the call do nothing.
void CQVTPMDIChildWnd::RegisterTaskbarTab(CQVTPMDIChildWnd* pInsertBefore)
{
    if (!IsTaskbarTabEnabled() || m_wndTaskbarProxy.GetSafeHwnd() != NULL)
        return;
    if (!m_wndTaskbarProxy.CreateFor(this))
        return;
    CWnd* pTop = GetTopLevelFrame();
    if (pTop == NULL || !qvtpGlobalData.TaskbarRegisterTab(m_wndTaskbarProxy.GetSafeHwnd(), pTop->GetSafeHwnd()))
        return;
    if (pInsertBefore == NULL && m_pMDIFrame != NULL)
    {
        // The child that follows this one in the tab order.
        CQVTPMainClientAreaWnd& area = m_pMDIFrame->m_wndClientArea;
        if (area.IsMDITabbedGroup())
            pInsertBefore = area.NextTaskbarChild(this);
        else if (area.m_wndTab.GetSafeHwnd() != NULL)
        {
            // Without groups there is a single strip. The search stops at the first later tab with
            // a proxy window, and is skipped if this child has no tab.
            const int iTab = area.m_wndTab.GetTabFromHwnd(m_hWnd);
            for (int i = iTab + 1; iTab >= 0 && i < area.m_wndTab.GetTabsNum() && pInsertBefore == NULL; i++)
            {
                CQVTPMDIChildWnd* pNext = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, area.m_wndTab.GetTabWnd(i));
                if (pNext != NULL && pNext->GetTaskbarProxyHwnd() != NULL)
                    pInsertBefore = pNext;
            }
        }
    }
    // NULL puts the tab at the end.
    HWND hBefore = pInsertBefore != NULL ? pInsertBefore->GetTaskbarProxyHwnd() : NULL;
    // Registering alone does not make the thumbnail appear; the system shows it after it has been
    // given a place in the order.
    if (!qvtpGlobalData.TaskbarSetTabOrder(m_wndTaskbarProxy.GetSafeHwnd(), hBefore))
        return;
    const BOOL bTrue = TRUE;
    // The two attributes make the system request pictures through the iconic messages and not
    // capture the tiny off-screen window.
    qvtpGlobalData.DwmSetWindowAttribute(m_wndTaskbarProxy.GetSafeHwnd(), kHasIconicBitmap, &bTrue, sizeof(bTrue));
    qvtpGlobalData.DwmSetWindowAttribute(m_wndTaskbarProxy.GetSafeHwnd(), kForceIconic, &bTrue, sizeof(bTrue));
    // No pictures have been requested yet, so there is nothing to invalidate.
    SetTaskbarTabProperties(kUseAppThumbnailAndPeek, FALSE);
    // Set last, so it is TRUE just for a tab that was both registered and ordered.
    m_bTabRegistered = TRUE;
}

// The taskbar is told while the proxy's handle is still valid, and then the window is destroyed.
// After that RegisterTaskbarTab can start afresh.
void CQVTPMDIChildWnd::UnregisterTaskbarTab(BOOL bResetClip)
{
    if (m_wndTaskbarProxy.GetSafeHwnd() == NULL)
        return;
    qvtpGlobalData.TaskbarUnregisterTab(m_wndTaskbarProxy.GetSafeHwnd());
    m_wndTaskbarProxy.DestroyWindow();
    m_bTabRegistered = FALSE;
    CQVTPMDIFrameWnd* pFrame = TopMDIFrameOf(this);
    // The clip belongs to the main frame and would outlast its children. Once no child is visible
    // it is removed, so the thumbnail shows the whole window again.
    if (bResetClip && pFrame != NULL && pFrame->GetVisibleChildCount() == 0)
        qvtpGlobalData.TaskbarSetThumbnailClip(pFrame->GetSafeHwnd(), NULL);
}

void CQVTPMDIChildWnd::InvalidateIconicBitmaps()
{
    if (!IsTaskbarTabEnabled() || m_wndTaskbarProxy.GetSafeHwnd() == NULL)
        return;
    // If m_bClipToWindow is not set the rectangle stays empty, which SetTaskbarThumbnailClip takes
    // as no clip.
    CRect rect;
    if (m_bClipToWindow)
        GetTaskbarClipRect(rect);
    SetTaskbarThumbnailClip(rect);
    // The system drops the pictures it holds and asks the proxy for new ones when it next needs
    // them.
    qvtpGlobalData.DwmInvalidateIconicBitmaps(m_wndTaskbarProxy.GetSafeHwnd());
}

void CQVTPMDIChildWnd::SetTaskbarTabActive()
{
    CWnd* pTop = GetTopLevelFrame();
    if (IsTaskbarTabEnabled() && pTop != NULL)
        qvtpGlobalData.TaskbarSetTabActive(m_wndTaskbarProxy.GetSafeHwnd(), pTop->GetSafeHwnd());
}

// Without a following child, or with one that has no proxy window, the tab moves to the end.
void CQVTPMDIChildWnd::SetTaskbarTabOrder(CQVTPMDIChildWnd* pInsertBefore)
{
    if (IsTaskbarTabEnabled() && m_wndTaskbarProxy.GetSafeHwnd() != NULL)
        qvtpGlobalData.TaskbarSetTabOrder(m_wndTaskbarProxy.GetSafeHwnd(),
                                          pInsertBefore != NULL ? pInsertBefore->GetTaskbarProxyHwnd() : NULL);
}

void CQVTPMDIChildWnd::SetTaskbarTabProperties(DWORD dwFlags, BOOL bInvalidate)
{
    if (!IsTaskbarTabEnabled() || m_wndTaskbarProxy.GetSafeHwnd() == NULL)
        return;
    qvtpGlobalData.TaskbarSetTabProperties(m_wndTaskbarProxy.GetSafeHwnd(), (STPFLAG)dwFlags);
    if (bInvalidate)
        InvalidateIconicBitmaps();
}

// Limits the frame's thumbnail to rect, given in screen coordinates. The frame has a single clip,
// so a child that is not the active one must not change it.
void CQVTPMDIChildWnd::SetTaskbarThumbnailClip(CRect rect)
{
    CQVTPMDIFrameWnd* pFrame = TopMDIFrameOf(this);
    if (!qvtpGlobalData.IsWin7Plus || pFrame == NULL || pFrame->MDIGetActive() != this)
        return;
    if (!rect.IsRectEmpty())
    {
        // The taskbar expects client coordinates of the frame, and the part outside the client
        // area is cut off: 100 to 900 in a client area 800 wide becomes 100 to 800. If nothing is
        // left, NULL removes the clip.
        pFrame->ScreenToClient(rect);
        CRect rectClient;
        pFrame->GetClientRect(rectClient);
        rect.IntersectRect(rect, rectClient);
    }
    qvtpGlobalData.TaskbarSetThumbnailClip(pFrame->GetSafeHwnd(), rect.IsRectEmpty() ? NULL : &rect);
}

void CQVTPMDIChildWnd::SetTaskbarTabIcon(HICON hIcon)
{
    // WM_SETICON does not take over the icon, so the caller still owns it and must keep it alive
    // while the proxy shows it.
    if (m_wndTaskbarProxy.GetSafeHwnd() != NULL)
        m_wndTaskbarProxy.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
}

// In a minimised frame no child counts as active here, even the one MDIGetActive would return.
BOOL CQVTPMDIChildWnd::IsActiveTaskbarChild() const
{
    CQVTPMDIFrameWnd* pFrame = TopMDIFrameOf(this);
    if (pFrame == NULL || pFrame->IsIconic())
        return FALSE;
    return pFrame->MDIGetActive() == this;
}

// Chooses the window that stands for the child in the pictures: its first pane or, without one,
// its first child window. The result may be NULL, which the preview code handles.
CWnd* CQVTPMDIChildWnd::GetTaskbarPreviewWnd()
{
    CWnd* pPane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
    if (pPane != NULL)
    {
        CWnd* pParent = pPane->GetParent();
        // For a split view the splitter is taken, so that the picture shows all panes and not just
        // the first.
        if (pParent != NULL && pParent != this && pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
            return pParent;
        return pPane;
    }
    return GetWindow(GW_CHILD);
}

void CQVTPMDIChildWnd::ActivateFromTaskbar()
{
    CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, GetTopLevelFrame());
    if (pFrame == NULL)
        return;
    // The child becomes the active one before the frame comes to the front, so the frame appears
    // with the right document.
    ActivateFrame(-1);
    pFrame->SetForegroundWindow();
    // Read before ShowWindow, because restoring the frame clears the state that the message below
    // reports.
    const BOOL bMinimized = pFrame->IsIconic();
    pFrame->ShowWindow(bMinimized ? SW_RESTORE : SW_SHOW);
    // Posted, so the frame deals with it after this activation has run through.
    pFrame->PostMessage(QVTM_ON_AFTER_TASKBAR_ACTIVATE, (WPARAM)bMinimized, 0);
    // Comes last, since bringing the frame forward moves the focus as well.
    SetFocus();
}

void CQVTPMDIChildWnd::OnTaskbarActivate(UINT nState, CWnd*, BOOL)
{
    // Deactivation and activation by a mouse click are ignored here; OnTaskbarMouseActivate looks
    // after the mouse.
    if (nState != WA_ACTIVE)
        return;
    // An open backstage view of the main frame's ribbon is closed first.
    CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, GetTopLevelFrame());
    CQVTPRibbonBackstageView* pView = pFrame != NULL ? pFrame->GetBackstageView() : NULL;
    if (pView != NULL && pView->GetSafeHwnd() != NULL)
        pView->PostMessage(WM_CLOSE);
    ActivateFromTaskbar();
}

int CQVTPMDIChildWnd::OnTaskbarMouseActivate(CWnd*, UINT, UINT message)
{
    // Acts on the release of the left button; other mouse messages are just answered with
    // MA_ACTIVATE.
    if (message == WM_LBUTTONUP)
        ActivateFromTaskbar();
    return MA_ACTIVATE;
}

void CQVTPMDIChildWnd::CloseFromTaskbar()
{
    CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, GetTopLevelFrame());
    // A disabled frame usually means that a modal dialog is open, and the child must not be closed
    // beneath it.
    if (pFrame == NULL || !pFrame->IsWindowEnabled())
        return;
    // The question whether to save is seen with the document in front.
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != NULL && pDoc->IsModified())
        ActivateFromTaskbar();
    // Posted and not sent, because this runs inside the proxy's OnClose, and closing the child
    // takes the proxy, which is its member, down with it.
    PostMessage(WM_CLOSE);
}
