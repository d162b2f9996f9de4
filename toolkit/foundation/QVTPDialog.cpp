// The themed dialog: forwards to its implementation and paints its background.
#include "QVTPDialog.h"

#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMemDC.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShadowManager.h"
#include "QVTPToolBarImages.h"
#include "QVTPVisualManager.h"

// Connects a dialog's MFC messages to m_Impl, which does the themed work, and paints the dialog's
// background itself. Most handlers ask m_Impl first and fall back to Default or CDialog when it
// declines. Theme, glass and backstage settings may be made before the window exists; OnInitDialog
// applies them again once the child controls are there. When the dialog is the application's main
// window, it also keeps the shared qvtpGlobalData up to date.
IMPLEMENT_DYNAMIC(CQVTPDialog, CDialog)

CQVTPDialog::CQVTPDialog() : m_Impl(*this)
{
    CommonConstruct();
}

CQVTPDialog::CQVTPDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_Impl(*this)
{
    CommonConstruct();
}

CQVTPDialog::CQVTPDialog(LPCTSTR lpszTemplateName, CWnd* pParent) : CDialog(lpszTemplateName, pParent), m_Impl(*this)
{
    CommonConstruct();
}

void CQVTPDialog::CommonConstruct()
{
    m_hBkgrBitmap = NULL;
    m_sizeBkgrBitmap = CSize(0, 0);
    // A location of -1 falls to the default case of OnEraseBkgnd, which draws the bitmap once at
    // the top left.
    m_nBkgrLocation = -1;
    m_bAutoDestroyBmp = FALSE;
    m_bWasMaximized = FALSE;
    m_bUseToolkitResources = FALSE;
    m_pLocalResource = NULL;
    m_rectBackstageImage.SetRectEmpty();
    m_pBackstageImages = NULL;
}

CQVTPDialog::~CQVTPDialog()
{
    // Normally NULL by now, because PreInitDialog has dropped it; this covers a dialog whose
    // creation did not get that far.
    delete m_pLocalResource;
}

void CQVTPDialog::EnableThemePainting(BOOL bEnable, BOOL bNonClientArea, const CList<UINT, UINT>* pExcludedIds)
{
    m_Impl.EnableThemePainting(bEnable, bEnable && bNonClientArea, pExcludedIds);
    // Without a window, m_Impl.EnableThemePainting returns before it reapplies the theme, so this
    // call still does it.
    if (bEnable && bNonClientArea)
        m_Impl.ReapplyTheme();
}

void CQVTPDialog::UseControlsLayout(BOOL bEnable, CRuntimeClass* pLayoutClass, BOOL bSizeGrip)
{
    m_Impl.UseControlsLayout(bEnable, pLayoutClass, bSizeGrip);
}

// The colour -1 means no colour of its own: the old brush goes, no new one is made, and
// OnEraseBkgnd falls back to the theme or the standard background.
void CQVTPDialog::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    // A CBrush must give up its handle before CreateSolidBrush can attach another.
    m_brBkgr.DeleteObject();
    if (color != (COLORREF)-1)
        m_brBkgr.CreateSolidBrush(color);
    if (bRepaint && GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// With bAutoDestroy set the dialog owns the bitmap and deletes it when another replaces it or when
// the window is destroyed. Otherwise the caller must keep it alive as long as the dialog paints
// with it.
void CQVTPDialog::SetBackgroundImage(HBITMAP hBitmap, int nLocation, BOOL bAutoDestroy, BOOL bRepaint)
{
    // Passing the bitmap already in use must not delete it, as it is about to be stored again.
    if (m_bAutoDestroyBmp && m_hBkgrBitmap != NULL && m_hBkgrBitmap != hBitmap)
        ::DeleteObject(m_hBkgrBitmap);
    m_hBkgrBitmap = hBitmap;
    m_nBkgrLocation = nLocation;
    m_bAutoDestroyBmp = bAutoDestroy;
    // Reset first, so a handle that GetObject cannot read leaves 0 x 0 and not the size of the
    // previous bitmap.
    m_sizeBkgrBitmap = CSize(0, 0);
    BITMAP bm = {};
    if (hBitmap != NULL && ::GetObject(hBitmap, sizeof(bm), &bm))
        m_sizeBkgrBitmap = CSize(bm.bmWidth, bm.bmHeight);
    if (bRepaint && GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

BOOL CQVTPDialog::IsMainWindow() const
{
    CWinApp* pApp = AfxGetApp();
    // The last test keeps two missing windows, NULL on both sides, from counting as a match.
    return pApp != NULL && pApp->m_pMainWnd != NULL && pApp->m_pMainWnd->GetSafeHwnd() == m_hWnd && m_hWnd != NULL;
}

// ---- creation -------------------------------------------------------------------------------

BOOL CQVTPDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // Held while the base class loads the template and creates the window, then dropped in
    // PreInitDialog. The NULL test keeps an object left by an earlier failed attempt from being
    // leaked.
    if (m_bUseToolkitResources && m_pLocalResource == NULL)
        m_pLocalResource = new CQVTPLocalResource;
    return CDialog::Create(nIDTemplate, pParentWnd);
}

BOOL CQVTPDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (m_bUseToolkitResources && m_pLocalResource == NULL)
        m_pLocalResource = new CQVTPLocalResource;
    return CDialog::Create(lpszTemplateName, pParentWnd);
}

INT_PTR CQVTPDialog::DoModal()
{
    if (m_bUseToolkitResources && m_pLocalResource == NULL)
        m_pLocalResource = new CQVTPLocalResource;
    return CDialog::DoModal();
}

// MFC calls this while handling WM_INITDIALOG, before OnInitDialog, when the template has been
// loaded. The pointer is cleared because the destructor deletes it and the next Create or DoModal
// tests it.
void CQVTPDialog::PreInitDialog()
{
    delete m_pLocalResource;
    m_pLocalResource = NULL;
}

BOOL CQVTPDialog::OnInitDialog()
{
    // The reading direction is shared by the whole program, so only the main window sets it, and
    // it does so before the base class initialises the controls.
    if (IsMainWindow())
    {
        qvtpGlobalData.IsRightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CQVTPToolBarImages::SetRightToLeft(qvtpGlobalData.IsRightToLeft);
    }
    CDialog::OnInitDialog();

    const DWORD dwStyle = GetStyle();
    m_Impl.m_bHasBorder = (dwStyle & WS_BORDER) != 0;
    m_Impl.m_bHasCaption = (dwStyle & WS_CAPTION) != 0;
    // A call made from a constructor found no children to take over; now they exist. Passing NULL
    // is enough, since m_Impl has kept the list of excluded ids.
    if (m_Impl.m_bVisualManagerStyle)
        m_Impl.EnableThemePainting(TRUE, m_Impl.m_bVisualManagerNCArea, NULL);
    if (m_Impl.HasGlassMargins())
        m_Impl.ExtendGlass(m_Impl.m_GlassMargins);
    if (m_Impl.m_bBackstageMode)
        m_Impl.SetBackstageMode();
    return TRUE;
}

void CQVTPDialog::OnOK()
{
    // In backstage mode the dialog is embedded in a parent, so the Enter key must not end it.
    if (m_Impl.m_bBackstageMode)
        return;
    CDialog::OnOK();
}

void CQVTPDialog::OnCancel()
{
    // Cancelling an embedded backstage dialog asks its parent to close, instead of ending the
    // dialog alone.
    if (m_Impl.m_bBackstageMode)
    {
        CWnd* pParent = GetParent();
        if (pParent != NULL)
            pParent->SendMessage(WM_CLOSE);
        return;
    }
    EndDialog(IDCANCEL);
}

BOOL CQVTPDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_Impl.OnCommand(wParam, lParam))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CQVTPDialog::PreTranslateMessage(MSG* pMsg)
{
    // Goes before CDialog, whose handling of dialog keys could otherwise use up the message first.
    if (m_Impl.ProcessMessage(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// Runs at the end of each OnSize. UpdateSizeGrip also applies the controls layout, so an override
// that leaves out this call stops the controls from following the dialog.
void CQVTPDialog::OnLayoutChanged()
{
    m_Impl.UpdateSizeGrip();
}

BOOL CQVTPDialog::ApplyPlacement(const WINDOWPLACEMENT* pPlacement)
{
    return pPlacement != NULL && m_Impl.PlaceWindow(*pPlacement);
}

// Called for the backstage image rectangle when m_pBackstageImages is NULL; here it draws nothing.
void CQVTPDialog::OnDrawExtra(CDC* /*pDC*/, CRect /*rect*/)
{
}

BOOL CQVTPDialog::SetActivePopupMenu(CQVTPPopupMenu* pMenu)
{
    m_Impl.SetActivePopupMenu(pMenu);
    return TRUE;
}

// ---- messages ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPDialog, CDialog)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETMINMAXINFO()
    ON_WM_CREATE()
    ON_WM_SHOWWINDOW()
    ON_WM_DWMCOMPOSITIONCHANGED()
    ON_REGISTERED_MESSAGE(QVTM_CHANGEVISUALMANAGER, &CQVTPDialog::OnChangeVisualManager)
    ON_WM_SETTEXT()
    ON_WM_POWERBROADCAST()
END_MESSAGE_MAP()

void CQVTPDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    m_Impl.OnActivate(nState, pWndOther);
}

BOOL CQVTPDialog::OnNcActivate(BOOL bActive)
{
    // The raw message is passed on because its lParam is not among the handler's arguments.
    const MSG* pMsg = GetCurrentMessage();
    const LRESULT lResult = DefWindowProc(WM_NCACTIVATE, pMsg->wParam, pMsg->lParam);
    // A zero result refuses the change of the title bar, so m_Impl is told only when the change
    // goes ahead.
    if (lResult != 0)
        m_Impl.OnNcActivate(bActive);
    return (BOOL)lResult;
}

void CQVTPDialog::OnEnable(BOOL bEnable)
{
    CDialog::OnEnable(bEnable);
    m_Impl.OnNcActivate(bEnable);
}

// The background bitmap repeated from the client's top-left corner. One pattern-brush
// fill instead of a draw per tile: a small tile on a large dialog was thousands of calls
// for every erase. A brush's origin is in device units: a child that has the dialog paint
// its background into the child's own DC moves the DC's origin, and the tiles must stay
// where the dialog has them.
static void FillWithTiles(CDC* pDC, const CRect& client, HBITMAP hTile, CSize tileSize)
{
    // Zero happens when the bitmap's size could not be read; there is nothing to tile then.
    if (tileSize.cx <= 0 || tileSize.cy <= 0)
        return;
    CBrush tiles;
    if (!tiles.CreatePatternBrush(CBitmap::FromHandle(hTile)))
        return;
    // If a child at 30, 20 has moved its DC's origin, the dialog's corner 0, 0 becomes -30, -20 in
    // device units, and the tiles run on without a seam.
    CPoint origin = client.TopLeft();
    pDC->LPtoDP(&origin);
    const CPoint oldOrigin = pDC->SetBrushOrg(origin.x, origin.y);
    pDC->FillRect(client, &tiles);
    pDC->SetBrushOrg(oldOrigin);
}

// Paints in layers: first a colour, the theme or the standard background, then the bitmap, then
// the size grip and the glass strips. With no colour, bitmap or theme set, the base class erases
// alone.
BOOL CQVTPDialog::OnEraseBkgnd(CDC* pDC)
{
    BOOL bResult = TRUE;
    if (m_brBkgr.GetSafeHandle() == NULL && m_hBkgrBitmap == NULL && !m_Impl.m_bVisualManagerStyle)
        bResult = CDialog::OnEraseBkgnd(pDC);
    else
    {
        CRect client;
        GetClientRect(client);
        // Tiles at location 0 cover the whole client area, so a background below them would be
        // wasted work. At other locations the bitmap covers only a part and the rest needs filling
        // first.
        if (m_hBkgrBitmap == NULL || m_nBkgrLocation != 0)
        {
            if (m_brBkgr.GetSafeHandle() != NULL)
                pDC->FillRect(client, &m_brBkgr);
            else if (!m_Impl.m_bVisualManagerStyle)
                bResult = CDialog::OnEraseBkgnd(pDC);
            else if (m_Impl.m_bBackstageMode)
            {
                CQVTPMemDC memDC(*pDC, client);
                CDC* pMem = &memDC.GetDC();
                CQVTPVisualManager::GetInstance()->OnFillDlgBackstageBackground(pMem, this, client);
                if (!m_rectBackstageImage.IsRectEmpty() && !qvtpGlobalData.InHighContrast())
                {
                    if (m_pBackstageImages != NULL)
                        m_pBackstageImages->DrawInRect(pMem, m_rectBackstageImage, 0);
                    else
                        OnDrawExtra(pMem, m_rectBackstageImage);
                }
            }
            else
            {
                CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
                // White gives way to the theme in high contrast and dark themes, where light text
                // on it could not be read. If the theme does not fill the dialog, the base class
                // does.
                if (m_Impl.m_bIsWhiteBackground && !qvtpGlobalData.InHighContrast() && !pTheme->IsDarkTheme())
                    pDC->FillSolidRect(client, RGB(255, 255, 255));
                else if (!pTheme->OnFillDialog(pDC, this, client))
                    bResult = CDialog::OnEraseBkgnd(pDC);
            }
        }
        if (m_hBkgrBitmap != NULL)
        {
            const CSize& s = m_sizeBkgrBitmap;
            // Locations 2, 3 and 4 are top right, bottom left and bottom right. A 100 x 50 bitmap
            // at location 4 in a 400 x 300 client is drawn at 300, 250.
            switch (m_nBkgrLocation)
            {
            case 0:
                FillWithTiles(pDC, client, m_hBkgrBitmap, s);
                break;
            case 2: pDC->DrawState(CPoint(client.right - s.cx, client.top), s, m_hBkgrBitmap, DSS_NORMAL); break;
            case 3: pDC->DrawState(CPoint(client.left, client.bottom - s.cy), s, m_hBkgrBitmap, DSS_NORMAL); break;
            case 4:
                pDC->DrawState(CPoint(client.right - s.cx, client.bottom - s.cy), s, m_hBkgrBitmap, DSS_NORMAL);
                break;
            default: pDC->DrawState(client.TopLeft(), s, m_hBkgrBitmap, DSS_NORMAL); break;
            }
        }
    }
    // The grip and the glass come last, because the background fill would cover them.
    m_Impl.DrawSizeGrip(pDC);
    m_Impl.FillGlassMargins(pDC);
    return bResult;
}

void CQVTPDialog::OnDestroy()
{
    if (m_bAutoDestroyBmp && m_hBkgrBitmap != NULL)
    {
        ::DeleteObject(m_hBkgrBitmap);
        // Cleared so that a later SetBackgroundImage does not delete the same handle again.
        m_hBkgrBitmap = NULL;
    }
    // Has to run while the window still exists, since m_Impl reads the placement to save from it.
    m_Impl.OnDestroy();
    CDialog::OnDestroy();
}

HBRUSH CQVTPDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (m_brBkgr.GetSafeHandle() != NULL || m_hBkgrBitmap != NULL || m_Impl.m_bVisualManagerStyle)
    {
        HBRUSH hbr = m_Impl.OnCtlColor(pDC, pWnd, nCtlColor);
        // NULL from m_Impl means it has no brush for this control, and the standard colours apply.
        if (hbr != NULL)
            return hbr;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CQVTPDialog::OnSysColorChange()
{
    CDialog::OnSysColorChange();
    // The data is shared, so only the main window reloads it and other open dialogs do not repeat
    // the work.
    if (IsMainWindow())
        qvtpGlobalData.ReloadSysColors();
}

void CQVTPDialog::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CDialog::OnSettingChange(uFlags, lpszSection);
    if (IsMainWindow())
        qvtpGlobalData.RefreshMetrics();
}

void CQVTPDialog::OnSize(UINT nType, int /*cx*/, int /*cy*/)
{
    m_Impl.OnSizeFrame();
    // Default runs for minimising, maximising and the first size after a maximised state. On
    // restoring, m_bWasMaximized is still TRUE, Default runs once more and the flag is cleared;
    // plain resizing skips it.
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        Default();
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
    }
    OnLayoutChanged();
}

void CQVTPDialog::OnNcPaint()
{
    if (!m_Impl.OnNcPaint())
        Default();
}

LRESULT CQVTPDialog::OnNcHitTest(CPoint point)
{
    const LRESULT nHit = m_Impl.OnNcHitTest(point);
    // Zero means m_Impl claims no part of the frame at this point.
    return nHit != 0 ? nHit : CDialog::OnNcHitTest(point);
}

void CQVTPDialog::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!m_Impl.OnNcCalcSize(bCalcValidRects, lpncsp))
        Default();
}

void CQVTPDialog::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_Impl.OnNcMouseMove(nHitTest, point);
    Default();
}

void CQVTPDialog::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    m_Impl.OnLButtonUp(point);
    Default();
}

void CQVTPDialog::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    m_Impl.OnLButtonDown(point);
    Default();
}

void CQVTPDialog::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    m_Impl.OnMouseMove(point);
    Default();
}

void CQVTPDialog::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (lpwndpos->flags & SWP_FRAMECHANGED)
        m_Impl.OnWindowPosChanged(lpwndpos);
    Default();
    // The shadow follows once Default has processed the new position.
    if (m_Impl.m_pShadow != NULL)
        m_Impl.m_pShadow->Reposition();
}

void CQVTPDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    m_Impl.OnGetMinMaxInfo(lpMMI);
    Default();
}

int CQVTPDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A result of -1 stops the creation of the window; m_Impl returns it when the layout does not
    // accept the dialog as its host.
    return m_Impl.OnCreate();
}

void CQVTPDialog::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // WM_SHOWWINDOW arrives before the window appears, so the saved placement takes effect without
    // a visible jump. After one success m_Impl ignores later calls, and the user's own moves are
    // kept.
    m_Impl.ReadPlacement(NULL);
    CDialog::OnShowWindow(bShow, nStatus);
}

void CQVTPDialog::OnCompositionChanged()
{
    m_Impl.OnDWMCompositionChanged();
}

LRESULT CQVTPDialog::OnChangeVisualManager(WPARAM, LPARAM)
{
    m_Impl.ReapplyTheme();
    return 0;
}

int CQVTPDialog::OnSetText(LPCTSTR /*lpszText*/)
{
    const int nResult = (int)Default();
    // A caption drawn by the theme does not change with the text by itself, so the frame is
    // redrawn.
    if (nResult != 0 && m_Impl.m_bVisualManagerStyle && m_Impl.m_bVisualManagerNCArea)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    return nResult;
}

UINT CQVTPDialog::OnPowerBroadcast(UINT nPowerEvent, LPARAM /*lEventData*/)
{
    const UINT nResult = (UINT)Default();
    if (nPowerEvent == 7 && IsMainWindow())
        qvtpGlobalData.RebindAfterResume();
    return nResult;
}
