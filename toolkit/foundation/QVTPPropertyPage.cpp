// The themed property page and its cooperation with the toolkit's property sheet.
#include "QVTPPropertyPage.h"

#include "QVTPControlsLayout.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPPropertySheet.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBarImages.h"
#include "QVTPVisualManager.h"

// Runs a dialog page that paints in the toolkit's theme and cooperates with a toolkit sheet when
// it sits in one. Theme, layout and backstage state live in m_Impl, which is asked before
// CPropertyPage in many handlers. OnCreate chooses the layout, OnInitDialog reads the sheet's
// settings and moves the controls down, OnSize works out m_rectHeader, and OnEraseBkgnd draws the
// header there. Steps that need the sheet ask GetToolkitSheet and do without it on NULL.
IMPLEMENT_DYNCREATE(CQVTPPropertyPage, CPropertyPage)

namespace
{
// Posted to a page whose header strip changed: repaint it.
const UINT kRedrawHeaderMessage = 2027;
} // namespace

CQVTPPropertyPage::CQVTPPropertyPage() : m_Impl(*this)
{
    CommonConstruct();
}

CQVTPPropertyPage::CQVTPPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), m_Impl(*this)
{
    CommonConstruct();
}

CQVTPPropertyPage::CQVTPPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
    : CPropertyPage(lpszTemplateName, nIDCaption), m_Impl(*this)
{
    CommonConstruct();
}

// Shared by the three constructors. The empty m_rectHeader keeps OnEraseBkgnd from drawing a
// header before OnSize has worked one out, and makes the first real header count as a change
// there.
void CQVTPPropertyPage::CommonConstruct()
{
    m_pCategory = NULL;
    m_nImage = -1;
    m_nSelImage = -1;
    m_hTreeNode = NULL;
    m_bHasHeader = FALSE;
    m_rectHeader.SetRectEmpty();
    m_rectBackstageImage.SetRectEmpty();
    m_pBackstageImages = NULL;
}

CQVTPPropertyPage::~CQVTPPropertyPage()
{
}

// Looks the parent up afresh on each call. The handle is tested first because GetParent needs a
// live window; the result is NULL before creation and in a sheet of another class.
CQVTPPropertySheet* CQVTPPropertyPage::GetToolkitSheet() const
{
    CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPPropertySheet))
               ? static_cast<CQVTPPropertySheet*>(pParent)
               : NULL;
}

void CQVTPPropertyPage::EnableThemePainting(BOOL bEnable, const CList<UINT, UINT>* pExcludedIds)
{
    m_Impl.EnableThemePainting(bEnable, FALSE, pExcludedIds);
}

void CQVTPPropertyPage::SetActivePopupMenu(CQVTPPopupMenu* pMenu)
{
    m_Impl.SetActivePopupMenu(pMenu);
}

void CQVTPPropertyPage::OnLayoutChanged()
{
    m_Impl.UpdateSizeGrip();
}

BOOL CQVTPPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_Impl.OnCommand(wParam, lParam))
        return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CQVTPPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    if (m_Impl.ProcessMessage(pMsg))
        return TRUE;
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CQVTPPropertyPage::OnInitDialog()
{
    const BOOL bResult = CPropertyPage::OnInitDialog();
    // Flags set on m_Impl before this point are applied now that the page has its window and
    // controls.
    if (m_Impl.m_bVisualManagerStyle)
        m_Impl.EnableThemePainting(TRUE, FALSE, NULL);
    if (m_Impl.m_bBackstageMode)
        m_Impl.SetBackstageMode();

    CQVTPPropertySheet* pSheet = GetToolkitSheet();
    if (pSheet == NULL)
        return bResult;
    m_bHasHeader = pSheet->m_nPageHeaderSetting > 0;
    const BOOL bHighContrast = qvtpGlobalData.InHighContrast();
    if (m_bHasHeader && bHighContrast)
        m_Impl.EnableThemePainting(TRUE, FALSE, NULL); // keeps the controls readable
    // OnEraseBkgnd fills an unthemed page with white under the same condition, so the two must
    // change together.
    m_Impl.m_bIsWhiteBackground = m_bHasHeader && !bHighContrast;

    // No shift when the sheet itself draws the header of a page that has one, since the strip then
    // takes no room on the page.
    const int dy = m_bHasHeader && pSheet->m_bDrawPageHeaders ? 0 : pSheet->m_nHeaderHeight;
    if (m_Impl.m_pLayout != NULL)
    {
        CRect client;
        GetClientRect(client);
        CSize size = client.Size();
        if (pSheet->m_nLook != 0)
            size.cy -= dy;
        m_Impl.m_pLayout->SetMinimumHostSize(size);
    }
    // A control at top 10 goes to 50 when dy is 40. SWP_NOZORDER matters to the loop too:
    // GW_HWNDNEXT follows the z-order, which must not change while it is walked.
    if (dy > 1)
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            CRect r;
            ::GetWindowRect(hChild, &r);
            ScreenToClient(r);
            ::SetWindowPos(hChild, NULL, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    return bResult;
}

BOOL CQVTPPropertyPage::OnApply()
{
    const BOOL bResult = CPropertyPage::OnApply();
    CQVTPPropertySheet* pSheet = GetToolkitSheet();
    if (pSheet != NULL)
        pSheet->OnPageApplied(this);
    return bResult;
}

BOOL CQVTPPropertyPage::OnSetActive()
{
    CQVTPPropertySheet* pSheet = GetToolkitSheet();
    if (pSheet != NULL)
        pSheet->OnActivatePage(this);
    OnLayoutChanged();
    return CPropertyPage::OnSetActive();
}

// Returns an empty rectangle when the page has no strip to draw: no toolkit sheet, no header
// height, or a sheet that draws the headers itself.
CRect CQVTPPropertyPage::ComputeHeaderRect() const
{
    CQVTPPropertySheet* pSheet = GetToolkitSheet();
    if (pSheet == NULL || pSheet->m_nHeaderHeight <= 0 || pSheet->m_bDrawPageHeaders)
        return CRect();
    CRect rect;
    GetClientRect(rect);
    rect.bottom = rect.top + pSheet->m_nHeaderHeight;
    // These looks run the strip to the sheet's frame instead of the page's edge. With the sheet's
    // right edge at 410 in page coordinates and a frame 4 wide, it ends at 406.
    if (pSheet->m_nLook == 1 || pSheet->m_nLook == 2 || pSheet->m_nLook == 4)
    {
        CRect rectSheet;
        pSheet->GetWindowRect(rectSheet);
        ScreenToClient(rectSheet);
        rect.right = rectSheet.right -
                     ::GetSystemMetrics(pSheet->m_pLayout != NULL ? SM_CXFRAME : SM_CXDLGFRAME);
    }
    return rect;
}

// The literal 2027 must equal kRedrawHeaderMessage, or the message OnSize posts finds no handler.
BEGIN_MESSAGE_MAP(CQVTPPropertyPage, CPropertyPage)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_WM_NCPAINT()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(2027, &CQVTPPropertyPage::OnRedrawHeader)
    ON_REGISTERED_MESSAGE(QVTM_CHANGEVISUALMANAGER, &CQVTPPropertyPage::OnChangeVisualManager)
END_MESSAGE_MAP()

void CQVTPPropertyPage::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    m_Impl.OnActivate(nState, pWndOther);
    CPropertyPage::OnActivate(nState, pWndOther, bMinimized);
}

BOOL CQVTPPropertyPage::OnNcActivate(BOOL bActive)
{
    m_Impl.OnNcActivate(bActive);
    // The handler's arguments lack the lParam, so it is taken from the current message;
    // DefWindowProc skips repainting the frame when it is -1.
    const MSG* pMsg = GetCurrentMessage();
    return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, pMsg->lParam);
}

BOOL CQVTPPropertyPage::OnEraseBkgnd(CDC* pDC)
{
    BOOL bResult = TRUE;
    CRect client;
    GetClientRect(client);
    const BOOL bHighContrast = qvtpGlobalData.InHighContrast();
    if (m_Impl.m_bVisualManagerStyle)
    {
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        if (m_Impl.m_bBackstageMode)
        {
            CQVTPMemDC memDC(*pDC, client);
            CDC* pMem = &memDC.GetDC();
            pTheme->OnFillDlgBackstageBackground(pMem, this, client);
            if (!m_rectBackstageImage.IsRectEmpty() && m_pBackstageImages != NULL && !bHighContrast)
                m_pBackstageImages->DrawInRect(pMem, m_rectBackstageImage, 0);
        }
        else if (!pTheme->OnFillDialog(pDC, this, client))
            bResult = CPropertyPage::OnEraseBkgnd(pDC);
    }
    else if (m_bHasHeader && !bHighContrast)
        pDC->FillSolidRect(client, RGB(255, 255, 255));
    else
        bResult = CPropertyPage::OnEraseBkgnd(pDC);

    // The header comes last because the fills above cover the whole client area.
    CQVTPPropertySheet* pSheet = GetToolkitSheet();
    if (m_rectHeader.Height() >= 2 && pSheet != NULL)
        pSheet->OnDrawPageHeader(pDC, pSheet->GetPageIndex(this), m_rectHeader);
    return bResult;
}

HBRUSH CQVTPPropertyPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (m_Impl.m_bVisualManagerStyle || m_bHasHeader)
    {
        HBRUSH hbr = m_Impl.OnCtlColor(pDC, pWnd, nCtlColor);
        if (hbr != NULL)
            return hbr;
    }
    return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CQVTPPropertyPage::OnDestroy()
{
    m_Impl.OnDestroy();
    CPropertyPage::OnDestroy();
}

void CQVTPPropertyPage::OnNcPaint()
{
    if (!m_Impl.m_bVisualManagerStyle)
        Default();
}

void CQVTPPropertyPage::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    Default();
    CQVTPPropertySheet* pSheet = GetToolkitSheet();
    if (pSheet == NULL || pSheet->m_bPagesLayOutThemselves)
        OnLayoutChanged();
    const CRect rectOld = m_rectHeader;
    m_rectHeader = ComputeHeaderRect();
    // Growing from 400 to 500 wide changes the strip and asks for a repaint; an unchanged or empty
    // strip does not. Posting puts the repaint off until this handler has returned.
    if (!m_rectHeader.IsRectEmpty() && m_rectHeader != rectOld)
        PostMessage(kRedrawHeaderMessage);
}

int CQVTPPropertyPage::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPropertyPage::OnCreate(lpCreateStruct) == -1)
        return -1;
    CQVTPPropertySheet* pSheet = GetToolkitSheet();
    if (pSheet == NULL)
        return 0;
    // The page gets a layout of the same class as the sheet's. This has to happen before
    // OnInitDialog, which sets the minimum size on it.
    if (pSheet->m_pLayout != NULL)
        m_Impl.UseControlsLayout(TRUE, pSheet->m_pLayout->GetRuntimeClass(), FALSE);
    return m_Impl.OnCreate();
}

void CQVTPPropertyPage::OnLButtonDown(UINT nFlags, CPoint point)
{
    CQVTPPropertySheet* pSheet = GetToolkitSheet();
    if (pSheet != NULL && pSheet->m_bDragByPage)
    {
        // Presents the click to the sheet as one on its caption, which starts a window move.
        // WM_NCLBUTTONDOWN expects screen coordinates.
        CPoint pt = point;
        ClientToScreen(&pt);
        pSheet->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
        return;
    }
    CPropertyPage::OnLButtonDown(nFlags, point);
}

LRESULT CQVTPPropertyPage::OnRedrawHeader(WPARAM, LPARAM)
{
    // Erasing is requested because the header is drawn in OnEraseBkgnd, not in a paint handler.
    InvalidateRect(m_rectHeader, TRUE);
    UpdateWindow();
    return 0;
}

LRESULT CQVTPPropertyPage::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (m_Impl.m_bVisualManagerStyle)
        m_Impl.ReapplyTheme();
    return 0;
}
