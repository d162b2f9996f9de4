// The themed property sheet: tree and list navigators, navigator layout, animated page
// changes, themed background, and the plain and Aero wizard looks (button placement,
// caption area with its back button, footer line, page placement).
#include "QVTPPropertySheet.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPControlsLayout.h"
#include "QVTPGlobalData.h"
#include "QVTPListBox.h"
#include "QVTPMemDC.h"
#include "QVTPPropertyPage.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShadowManager.h"
#include "QVTPTreeCtrl.h"
#include "QVTPVisualManager.h"

#include <algorithm>

namespace
{
// PlaceWizardPage hides the child with this ID each time it runs; sheets with a header or caption
// area get their line from DrawWizardFooterLine.
const UINT kWizardSeparatorId = 0x3026;
const UINT kStrBack = 17020;
// Space in pixels that RepositionButtons leaves below the button row and to the right of its last
// button.
const int kButtonMargin = 5;
}

// The Aero wizard's back button: one image of a four-state strip (disabled, normal, hot
// or focused, pressed), over the sheet's background.
class CQVTPPropSheetBtn : public CQVTPButton
{
public:
    // The image lists belong to the sheet and are held by reference. The sheet deletes this button
    // in its destructor body, before its own members go, so the references outlast the button.
    explicit CQVTPPropSheetBtn(CQVTPPropertySheet& sheet, CQVTPToolBarImages& images, CQVTPToolBarImages& imagesAlt)
        : m_Sheet(sheet), m_Images(images), m_ImagesAlt(imagesAlt)
    {
    }

protected:
    // The order of the tests matters: disabled wins over everything, and the pressed image needs
    // the pointer on the button. A focused button held down with the pointer moved away therefore
    // shows image 2, not 3.
    afx_msg void OnPaint()
    {
        CPaintDC dcPaint(this);
        CQVTPMemDC memDC(dcPaint, this);
        CDC* pDC = &memDC.GetDC();
        CRect rectClient;
        GetClientRect(rectClient);
        qvtpGlobalData.PaintParentBackground(this, pDC);
        int nImage = 1;
        if (!IsWindowEnabled())
            nImage = 0;
        else if (IsPressed() && IsHighlighted())
            nImage = 3;
        else if (IsHighlighted() || ::GetFocus() == m_hWnd)
            nImage = 2;
        // The alternative strip is used at 8 bits per pixel or less and in high contrast, but only
        // if it was loaded; otherwise the normal strip serves there too.
        const BOOL bLowColour = qvtpGlobalData.BitsPerPixel <= 8 || qvtpGlobalData.InHighContrast();
        CQVTPToolBarImages& images = bLowColour && m_ImagesAlt.GetCount() > 0 ? m_ImagesAlt : m_Images;
        if (images.GetCount() > 0)
        {
            CQVTPImagesDrawState ds;
            images.BeginDrawSequence(ds);
            const CSize size = images.GetImageSize();
            images.Draw(pDC, rectClient.left + (rectClient.Width() - size.cx) / 2,
                        rectClient.top + (rectClient.Height() - size.cy) / 2, nImage);
            images.EndDrawSequence(ds);
        }
    }
    // Focus selects another image of the strip, so gaining it needs a repaint at once.
    afx_msg void OnSetFocus(CWnd* pOldWnd)
    {
        CQVTPButton::OnSetFocus(pOldWnd);
        RedrawWindow();
    }
    DECLARE_MESSAGE_MAP()

private:
    CQVTPPropertySheet& m_Sheet;
    CQVTPToolBarImages& m_Images;
    CQVTPToolBarImages& m_ImagesAlt;
};

BEGIN_MESSAGE_MAP(CQVTPPropSheetBtn, CQVTPButton)
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

// The tab window of the tab looks: choosing a tab activates its page.
class CQVTPPropSheetTab : public CQVTPTabWnd
{
public:
    explicit CQVTPPropSheetTab(CQVTPPropertySheet& sheet) : m_Sheet(sheet) {}

    // The page is activated before the tab is selected, so a page that refuses to be left keeps
    // its tab. Activation comes back through OnActivatePage, which calls SelectTab and not this
    // method; calling this one there would start a second activation.
    BOOL SetActiveTab(int iTab) override
    {
        if (iTab != m_Sheet.GetActiveIndex())
        {
            // The wait cursor is made on the heap because it is wanted only for a direct page
            // change, and must end right after it. An animated change only starts here, so it
            // shows none.
            CWaitCursor* pWait = m_Sheet.IsPageTransitionAvailable() ? NULL : new CWaitCursor;
            const BOOL bActivated = m_Sheet.IsPageTransitionAvailable() ? m_Sheet.SetActivePageAnimated(iTab)
                                                                         : m_Sheet.SetActivePage(iTab);
            delete pWait;
            if (!bActivated)
                return FALSE;
        }
        return SelectTab(iTab);
    }
    // The tab window's own selection, and the page put into its page area.
    BOOL SelectTab(int iTab)
    {
        if (!CQVTPTabWnd::SetActiveTab(iTab))
            return FALSE;
        // A page has no window until the common sheet first shows it; until then there is nothing
        // to place.
        CWnd* pPage = GetTabWnd(iTab);
        if (pPage != NULL && pPage->GetSafeHwnd() != NULL)
            m_Sheet.PlacePageInTabWindow(pPage);
        return TRUE;
    }
    // Selecting the same tab again is what puts the active page into the page area after the tab
    // window changed size.
    void ReactivateActiveTab() { SelectTab(GetActiveTab()); }

private:
    CQVTPPropertySheet& m_Sheet;
};

// Pane buttons carry IdFirstPaneButton plus the page index, so the button with IdFirstPaneButton +
// 2 activates page 2. No button, or an ID outside the current page range, gives FALSE and leaves
// the click unhandled.
BOOL CQVTPPropSheetPane::OnButtonClicked(CQVTPToolbarButton* pButton)
{
    const int nPage = pButton != NULL ? (int)pButton->m_nID - CQVTPPropertySheet::IdFirstPaneButton : -1;
    if (nPage < 0 || nPage >= m_Sheet.GetPageCount())
        return FALSE;
    if (nPage != m_Sheet.GetActiveIndex())
    {
        if (m_Sheet.IsPageTransitionAvailable())
        {
            m_Sheet.SetActivePageAnimated(nPage);
            // The click is still in progress when the animation starts; this asks the pane to drop
            // its mouse capture and pressed state.
            SendMessage(WM_CANCELMODE);
        }
        else
        {
            CWaitCursor wait;
            m_Sheet.SetActivePage(nPage);
        }
    }
    return TRUE;
}

// Checks the button of one page and unchecks the others, repainting only those whose style
// changes. The index is kept in m_nActivePaneButton so that OnSyncNavigator can apply the same
// check again later.
void CQVTPPropertySheet::HighlightPaneButton(int nPage)
{
    if (m_pWndPane == NULL || m_pWndPane->GetSafeHwnd() == NULL)
        return;
    for (int i = 0; i < m_pWndPane->GetCount(); i++)
    {
        CQVTPToolbarButton* pButton = m_pWndPane->GetButton(i);
        if (pButton == NULL)
            continue;
        const BOOL bActive = (int)pButton->m_nID == IdFirstPaneButton + nPage;
        const UINT nStyle = bActive ? (pButton->m_nStyle | CQVTPToolbarButton::StyleChecked)
                                    : (pButton->m_nStyle & ~CQVTPToolbarButton::StyleChecked);
        if (nStyle != pButton->m_nStyle)
        {
            pButton->m_nStyle = nStyle;
            m_pWndPane->InvalidateButton(i);
        }
    }
    m_nActivePaneButton = nPage;
}

// ---- categories ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQVTPPropertySheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CQVTPPropSheetCategory, CObject)

CQVTPPropSheetCategory::CQVTPPropSheetCategory(LPCTSTR lpszName, int nIcon, int nSelectedIcon,
                                               CQVTPPropSheetCategory* pParent)
    : m_strName(lpszName), m_nIcon(nIcon), m_nSelectedIcon(nSelectedIcon), m_pParentCategory(pParent),
      m_hTreeItem(NULL), m_hLastSelectedItem(NULL)
{
    // The parent's list is only a link. Categories made by AddTreeCategory are owned by the
    // sheet's flat m_lstCategories, so a parent must not delete its children.
    if (pParent != NULL)
        pParent->m_lstSubCategories.AddTail(this);
}

CQVTPPropSheetCategory::~CQVTPPropSheetCategory() {}

// ---- sheet ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPPropertySheet, CPropertySheet)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(CQVTPPropertySheet::WmSyncNavigator, &CQVTPPropertySheet::OnSyncNavigator)
    ON_MESSAGE(CQVTPPropertySheet::WmRestyleButtons, &CQVTPPropertySheet::OnRestyleButtons)
    ON_MESSAGE(CQVTPPropertySheet::WmFitWizardPage, &CQVTPPropertySheet::OnFitWizardPage)
    ON_REGISTERED_MESSAGE(QVTM_CHANGEVISUALMANAGER, &CQVTPPropertySheet::OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROBACKSTAGEMMODE, &CQVTPPropertySheet::OnSetBackstageMode)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ENABLE()
    ON_WM_DESTROY()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETMINMAXINFO()
    ON_WM_DWMCOMPOSITIONCHANGED()
    ON_WM_SETTEXT()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CQVTPPropertySheet::CQVTPPropertySheet() : m_Impl(*this)
{
    CommonInit();
}

CQVTPPropertySheet::CQVTPPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_Impl(*this)
{
    CommonInit();
}

// Shared by both constructors. Some start values are markers: m_nPendingPage -1 means no page
// waits for an animation, m_dwCreateStyle -1 means Create was not called, and an empty
// m_rectWizardPage means no wizard page has been measured yet.
void CQVTPPropertySheet::CommonInit()
{
    // A negative width set later through SetLook makes InitNavigatorLayout measure the captions
    // instead.
    m_nNavigationWidth = 100;
    m_nHeaderHeight = 0;
    m_nPageHeaderSetting = 0;
    m_bDrawPageHeaders = FALSE;
    m_nLook = PropSheetLook_Tabs;
    m_pLayout = NULL;
    m_bPagesLayOutThemselves = TRUE;
    m_bDragByPage = FALSE;
    m_bIsThemed = FALSE;
    m_pWndTree = NULL;
    m_pWndList = NULL;
    m_pWndTab = NULL;
    m_nCaptionAreaHeight = 0;
    m_bIsMaximized = FALSE;
    m_bDrawPageFrame = FALSE;
    m_pBtnBack = NULL;
    m_sizeBackImage = CSize(0, 0);
    m_bIsGlass = FALSE;
    m_bGlassAllowed = TRUE;
    m_bInitialized = FALSE;
    m_sizeLastClient = m_sizeInitialClient = CSize(0, 0);
    m_bInAdjustLayout = FALSE;
    m_nPendingPage = -1;
    m_bInTreeSelection = FALSE;
    m_rectWizardPage.SetRectEmpty();
    m_dwCreateStyle = (DWORD)-1;
}

BOOL CQVTPPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    // Recorded before the window exists, because IsChildSheet can be asked while there is no
    // window style to look at.
    m_dwCreateStyle = dwStyle;
    return CPropertySheet::Create(pParentWnd, dwStyle, dwExStyle);
}

// The real window style decides when it has WS_CHILD; otherwise the style given to Create does. A
// sheet that was not opened through Create keeps the -1 marker, which must be excluded first,
// since all its bits are set and WS_CHILD would seem present.
BOOL CQVTPPropertySheet::IsChildSheet() const
{
    if (m_hWnd != NULL && (GetStyle() & WS_CHILD))
        return TRUE;
    return m_dwCreateStyle != (DWORD)-1 && (m_dwCreateStyle & WS_CHILD) != 0;
}

CQVTPPropertySheet::~CQVTPPropertySheet()
{
    // The flat list holds top-level and nested categories alike, so each is deleted once without
    // walking the tree. The pages are not deleted here.
    while (!m_lstCategories.IsEmpty())
        delete m_lstCategories.RemoveHead();
    delete m_pWndTree;
    delete m_pWndList;
    delete m_pWndTab;
    delete m_pWndPane;
    delete m_pWndOutlook;
    delete m_pBtnBack;
}

// ---- set-up --------------------------------------------------------------------------------

void CQVTPPropertySheet::SetLook(int nLook, int nNavigatorWidth, BOOL bGlassAllowed)
{
    // Call this before the sheet is created: PSH_WIZARD is read from m_psh at creation, and
    // OnInitDialog picks the navigator from m_nLook.
    m_nLook = nLook;
    m_nNavigationWidth = nNavigatorWidth;
    m_bGlassAllowed = bGlassAllowed;
    if (nLook == PropSheetLook_Wizard || nLook == PropSheetLook_AeroWizard)
        m_psh.dwFlags |= PSH_WIZARD;
    if (nLook == PropSheetLook_AeroWizard)
        PrepareBackButton();
}

void CQVTPPropertySheet::PrepareBackButton()
{
    // Keeps the dialog implementation from subclassing the Back button, because RepositionButtons
    // attaches the sheet's own CQVTPPropSheetBtn to that window and a window can be attached to
    // only one CWnd.
    m_Impl.m_lstNonSubclassedItems.AddTail(ID_WIZBACK);
    const BOOL bLarge = qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.GetImageScaleFactor() >= 1.2 &&
                        qvtpGlobalData.BitsPerPixel > 8 && !qvtpGlobalData.InHighContrast();
    const int nSize = bLarge ? 32 : 25;
    m_sizeBackImage = CSize(nSize, nSize);
    m_BackImagesAlt.SetImageSize(m_sizeBackImage);
    m_BackImagesAlt.SetTransparentColor(RGB(255, 0, 255));
    m_BackImagesAlt.Load(17112);
    m_BackImages.SetImageSize(m_sizeBackImage);
    m_BackImages.SetTransparentColor(RGB(255, 0, 255));
    m_BackImages.Load(CQVTPVisualManager::GetInstance()->GetPropertySheetListIcon(bLarge));
    const CSize sizeLoaded = m_BackImages.GetCount() > 0 ? m_BackImages.GetImageSize() : m_sizeBackImage;
    // One and a half image heights: 25 gives 37 and 32 gives 48. A height above zero also switches
    // on the caption area elsewhere, such as its painting, dragging by it and the separate placing
    // of the Back button.
    m_nCaptionAreaHeight = sizeLoaded.cy * 3 / 2;
}

void CQVTPPropertySheet::AddPage(CPropertyPage* pPage)
{
    CPropertySheet::AddPage(pPage);
    CQVTPPropertyPage* pQvtpPage = DYNAMIC_DOWNCAST(CQVTPPropertyPage, pPage);
    if (pQvtpPage != NULL)
        pQvtpPage->EnableThemePainting(m_Impl.m_bVisualManagerStyle);
    // Before the sheet has a window nothing is added here, as CreateNavigator later goes through
    // all the pages. Afterwards the new page is the last one, hence the count minus one.
    if (m_hWnd != NULL && m_nLook != PropSheetLook_Tabs)
        AddPageToNavigator(GetPageCount() - 1);
}

void CQVTPPropertySheet::EnableVisualManagerStyle(BOOL bEnable, BOOL bActivate)
{
    m_bIsThemed = bEnable;
    // bActivate counts only together with bEnable, so turning the style off also turns off the
    // themed frame.
    m_Impl.EnableThemePainting(bEnable, bEnable && bActivate, NULL);
    for (int i = 0; i < GetPageCount(); i++)
    {
        CQVTPPropertyPage* pPage = DYNAMIC_DOWNCAST(CQVTPPropertyPage, GetPage(i));
        if (pPage != NULL)
            pPage->EnableThemePainting(bEnable);
    }
}

// The sheet owns the returned category, so the caller may keep the pointer but must not delete it.
// The const_cast is needed because the new category adds itself to its parent's list. With a live
// tree the node is inserted at once; otherwise CreateNavigator does it.
CQVTPPropSheetCategory* CQVTPPropertySheet::AddTreeCategory(LPCTSTR lpszLabel, int nIconNum, int nSelectedIconNum,
                                                            const CQVTPPropSheetCategory* pParentCategory)
{
    CQVTPPropSheetCategory* pCategory = new CQVTPPropSheetCategory(
        lpszLabel, nIconNum, nSelectedIconNum, const_cast<CQVTPPropSheetCategory*>(pParentCategory));
    m_lstCategories.AddTail(pCategory);
    if (m_pWndTree != NULL && m_pWndTree->GetSafeHwnd() != NULL)
        AddCategoryToTree(pCategory);
    return pCategory;
}

// The category and the images are set before AddPage, because with a live tree AddPage inserts the
// node straight away and AddPageToNavigator reads the category to find its parent node.
void CQVTPPropertySheet::AddPageToTree(CQVTPPropSheetCategory* pCategory, CQVTPPropertyPage* pPage, int nIconNum,
                                       int nSelIconNum)
{
    pPage->m_pCategory = pCategory;
    pPage->m_nImage = nIconNum;
    pPage->m_nSelImage = nSelIconNum;
    if (pCategory != NULL)
        pCategory->m_lstPages.AddTail(pPage);
    AddPage(pPage);
}

// Removes the tree node and the entry in the category's list. The page is not removed from the
// sheet itself, so the page count and the indices of other pages stay as they are.
void CQVTPPropertySheet::RemovePageFromTree(CQVTPPropertyPage* pPage)
{
    if (pPage == NULL)
        return;
    if (m_pWndTree != NULL && m_pWndTree->GetSafeHwnd() != NULL && pPage->m_hTreeNode != NULL)
        m_pWndTree->DeleteItem(pPage->m_hTreeNode);
    pPage->m_hTreeNode = NULL;
    CQVTPPropSheetCategory* pCategory = static_cast<CQVTPPropSheetCategory*>(pPage->m_pCategory);
    if (pCategory != NULL)
    {
        POSITION pos = pCategory->m_lstPages.Find(pPage);
        if (pos != NULL)
            pCategory->m_lstPages.RemoveAt(pos);
    }
}

// ---- navigators ----------------------------------------------------------------------------

CQVTPTabWnd* CQVTPPropertySheet::GetTabWindow() const
{
    return m_pWndTab;
}

// The page is a child of the sheet, not of the tab window, so the area is mapped to sheet
// coordinates first. Placing the page at the top matters because the tab window lies beneath it
// and would otherwise cover it. An empty area means there is no room to give, and the page stays
// where it is.
void CQVTPPropertySheet::PlacePageInTabWindow(CWnd* pPage)
{
    if (m_pWndTab == NULL || m_pWndTab->GetSafeHwnd() == NULL || pPage == NULL)
        return;
    CRect rectArea = m_pWndTab->m_rectWndArea;
    if (rectArea.IsRectEmpty())
        return;
    m_pWndTab->MapWindowPoints(this, rectArea);
    pPage->SetWindowPos(&wndTop, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(), SWP_NOACTIVATE);
}

// Reports only the navigators that stand at the left. The tab window is left out on purpose:
// callers take NULL to mean that no width is used up at the left of the page.
CWnd* CQVTPPropertySheet::GetNavigatorWnd() const
{
    if (m_pWndOutlook != NULL && m_pWndOutlook->GetSafeHwnd() != NULL)
        return m_pWndOutlook;
    if (m_pWndTree != NULL && m_pWndTree->GetSafeHwnd() != NULL)
        return m_pWndTree;
    if (m_pWndList != NULL && m_pWndList->GetSafeHwnd() != NULL)
        return m_pWndList;
    return NULL;
}

// Called by OnInitDialog once the common sheet is built. NULL means a wizard, the common tab row
// or a failed creation. The member pointers are set before their windows are created, so after a
// failure a pointer can be non-null without a window; that is why the code elsewhere tests
// GetSafeHwnd as well as the pointer.
CWnd* CQVTPPropertySheet::CreateNavigator()
{
    if (IsWizardSheet())
        return NULL;
    const BOOL bChild = IsChildSheet();
    if (m_nLook == PropSheetLook_OutlookBar)
    {
        m_pWndOutlook = new CQVTPOutlookBar;
        if (!m_pWndOutlook->Create(_T(""), this, CRect(0, 0, 100, 100), IdOutlookBar, WS_CHILD | WS_VISIBLE | 0x1000,
                                   0))
            return NULL;
        if (CQVTPOutlookWnd* pOutlookWnd = m_pWndOutlook->GetOutlookWnd())
            pOutlookWnd->HideSingleTab(TRUE);
        m_pWndPane = new CQVTPPropSheetPane(*this);
        if (!m_pWndPane->Create(m_pWndOutlook, 0x50402808, IdOutlookPane))
            return NULL;
        m_pWndPane->SetOwner(this);
        m_pWndOutlook->AddTab(m_pWndPane, TRUE, TRUE, TRUE);
        for (int i = 0; i < GetPageCount(); i++)
            AddPageToNavigator(i);
        // Done after the loop, since the button must exist before it can be checked.
        HighlightPaneButton(GetActiveIndex());
        return m_pWndOutlook;
    }
    if (m_nLook == PropSheetLook_Tree)
    {
        m_pWndTree = new CQVTPTreeCtrl;
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                              TVS_SHOWSELALWAYS | TVS_TRACKSELECT;
        if (!m_pWndTree->Create(dwStyle, CRect(0, 0, 0, 0), this, IdTree))
            return NULL;
        // A themed tree gets no client edge, because OnEraseBkgnd draws a one-pixel frame around
        // it.
        if (m_Impl.m_bVisualManagerStyle)
            m_pWndTree->SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
        else
            m_pWndTree->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        if (m_Icons.GetSafeHandle() != NULL)
        {
            m_pWndTree->SetImageList(&m_Icons, TVSIL_NORMAL);
            m_pWndTree->SetImageList(&m_Icons, TVSIL_STATE);
        }
        for (POSITION pos = m_lstCategories.GetHeadPosition(); pos != NULL;)
        {
            CQVTPPropSheetCategory* pCategory = m_lstCategories.GetNext(pos);
            // AddCategoryToTree inserts sub-categories itself, so starting from nested ones too
            // would insert them twice. The categories also have to come before the pages below,
            // which look up their category's node as parent.
            if (pCategory->m_pParentCategory == NULL)
                AddCategoryToTree(pCategory);
        }
        for (int i = 0; i < GetPageCount(); i++)
            AddPageToNavigator(i);
        return m_pWndTree;
    }
    if (m_nLook == PropSheetLook_List)
    {
        m_pWndList = new CQVTPListBox;
        m_pWndList->SetPropertySheetNavigator(TRUE);
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                              LBS_OWNERDRAWFIXED | LBS_NOTIFY;
        // A child sheet leaves out the sunken edge, so the list lies flush in the window that
        // hosts it.
        if (!m_pWndList->CreateEx(bChild ? 0 : WS_EX_CLIENTEDGE, _T("LISTBOX"), NULL, dwStyle, CRect(0, 0, 0, 0), this,
                                  IdList))
            return NULL;
        m_pWndList->SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
        if (m_Impl.m_bBackstageMode)
            m_pWndList->SendMessage(QVTM_ONSETCONTROBACKSTAGEMMODE, TRUE);
        if (m_Icons.GetSafeHandle() != NULL)
            m_pWndList->SetImageList(m_Icons.GetSafeHandle());
        for (int i = 0; i < GetPageCount(); i++)
            AddPageToNavigator(i);
        return m_pWndList;
    }
    // The plain tab look also gets the toolkit's tab window when it is themed; unthemed, it falls
    // through to the common tab row at the end.
    if (m_nLook == PropSheetLook_OneNoteTabs || m_nLook == PropSheetLook_TabWnd ||
        (m_nLook == PropSheetLook_Tabs && m_Impl.m_bVisualManagerStyle))
    {
        const int nStyleCode = m_nLook == PropSheetLook_TabWnd ? 8 : m_nLook == PropSheetLook_OneNoteTabs ? 4 : 0;
        m_pWndTab = new CQVTPPropSheetTab(*this);
        if (!m_pWndTab->Create(nStyleCode, CRect(0, 0, 0, 0), this, IdTabWnd, CQVTPBaseTabWnd::LOCATION_TOP))
            return NULL;
        // The tab window must neither swap, destroy nor size the pages: their order and lifetime
        // belong to the sheet, and PlacePageInTabWindow gives them their size.
        m_pWndTab->m_bEnableTabSwap = FALSE;
        m_pWndTab->m_bAutoDestroyWindow = FALSE;
        m_pWndTab->m_bAutoSizeWindow = FALSE;
        // Below the pages, which it frames.
        m_pWndTab->SetWindowPos(&wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (m_Icons.GetSafeHandle() != NULL)
            m_pWndTab->SetImageList(m_Icons.GetSafeHandle());
        for (int i = 0; i < GetPageCount(); i++)
            AddPageToNavigator(i);
        // SelectTab is enough here, because the sheet already has this page active.
        m_pWndTab->SelectTab(GetActiveIndex());
        return m_pWndTab;
    }
    // Look 0 keeps the common tab row; it shows the page icons.
    if (m_nLook == PropSheetLook_Tabs && m_Icons.GetSafeHandle() != NULL)
    {
        CTabCtrl* pTab = GetTabControl();
        if (pTab != NULL)
        {
            pTab->SetImageList(&m_Icons);
            for (int i = 0; i < pTab->GetItemCount(); i++)
            {
                TCITEM item = {};
                item.mask = TCIF_IMAGE;
                item.iImage = i;
                pTab->SetItem(i, &item);
            }
        }
    }
    return NULL;
}

// Captions are read from the common tab control, which holds one item per page even when it is
// hidden. The buffer keeps one character beyond the 255 asked for, so the text stays terminated.
// Tree, list and tab window take only pages of type CQVTPPropertyPage, while the pane adds a
// button for the others too.
void CQVTPPropertySheet::AddPageToNavigator(int nTab)
{
    CTabCtrl* pTab = GetTabControl();
    if (pTab == NULL || nTab < 0 || nTab >= GetPageCount())
        return;
    TCHAR szCaption[256] = {0};
    TCITEM item = {};
    item.mask = TCIF_TEXT;
    item.pszText = szCaption;
    item.cchTextMax = 255;
    pTab->GetItem(nTab, &item);
    CQVTPPropertyPage* pPage = DYNAMIC_DOWNCAST(CQVTPPropertyPage, GetPage(nTab));

    if (m_pWndTree != NULL && m_pWndTree->GetSafeHwnd() != NULL && pPage != NULL)
    {
        CQVTPPropSheetCategory* pCategory = static_cast<CQVTPPropSheetCategory*>(pPage->m_pCategory);
        TVINSERTSTRUCT tvis = {};
        // A page without a category, or whose category has no node, goes to the root.
        tvis.hParent = pCategory != NULL && pCategory->m_hTreeItem != NULL ? pCategory->m_hTreeItem : TVI_ROOT;
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        tvis.item.pszText = szCaption;
        tvis.item.iImage = I_IMAGECALLBACK;
        tvis.item.iSelectedImage = I_IMAGECALLBACK;
        // The pointer is cast to CObject* before it is stored, because OnNotify and
        // OnTreeSelChanged read it back as CObject* and ask for its runtime class to tell pages
        // from categories.
        tvis.item.lParam = (LPARAM)(CObject*)pPage;
        pPage->m_hTreeNode = m_pWndTree->InsertItem(&tvis);
    }
    if (m_pWndTab != NULL && m_pWndTab->GetSafeHwnd() != NULL && pPage != NULL)
        m_pWndTab->AddTab(pPage, szCaption, m_Icons.GetSafeHandle() != NULL ? nTab : -1, FALSE);
    if (m_pWndPane != NULL && m_pWndPane->GetSafeHwnd() != NULL)
    {
        // The page's icon when the sheet has icons; the pane's button keeps its own copy.
        HICON hIcon = m_Icons.GetSafeHandle() != NULL && nTab < m_Icons.GetImageCount() ? m_Icons.ExtractIcon(nTab) : NULL;
        if (hIcon != NULL)
        {
            m_pWndPane->AddButton(hIcon, szCaption, IdFirstPaneButton + nTab, -1, FALSE);
            ::DestroyIcon(hIcon);
        }
        else
            m_pWndPane->AddButtonWithImage(-1, szCaption, IdFirstPaneButton + nTab, -1);
    }
    if (m_pWndList != NULL && m_pWndList->GetSafeHwnd() != NULL && pPage != NULL)
    {
        // A group caption goes in just before the page whose index matches its position. With
        // positions 0 and 3, adding page 3 first adds the second caption and then the page's own
        // row.
        for (int i = 0; i < m_arGroupPositions.GetSize() && i < m_arGroupCaptions.GetSize(); i++)
            if (m_arGroupPositions[i] == nTab)
                m_pWndList->AddCaption(m_arGroupCaptions[i]);
        const int nRow = m_pWndList->AddString(szCaption);
        m_pWndList->SetItemData(nRow, (DWORD_PTR)pPage);
        // Caption rows have no image, so they are taken off the row number. With captions in rows
        // 0 and 4, row 5 holds page 3: two captions come before it, and 5 - 2 gives image 3.
        int nCaptionsBefore = 0;
        for (int i = 0; i < nRow; i++)
            if (m_pWndList->IsCaptionItem(i))
                nCaptionsBefore++;
        m_pWndList->SetItemImage(nRow, nRow - nCaptionsBefore);
    }
}

void CQVTPPropertySheet::AddCategoryToTree(CQVTPPropSheetCategory* pCategory)
{
    if (m_pWndTree == NULL || m_pWndTree->GetSafeHwnd() == NULL || pCategory == NULL)
        return;
    TVINSERTSTRUCT tvis = {};
    // A parent without a node of its own sends this category to the root. For nested categories
    // the parent's node is ready, as the recursion below runs only after the insertion has stored
    // m_hTreeItem.
    tvis.hParent = pCategory->m_pParentCategory != NULL && pCategory->m_pParentCategory->m_hTreeItem != NULL
                       ? pCategory->m_pParentCategory->m_hTreeItem
                       : TVI_ROOT;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // The cast only satisfies the structure's non-const member; inserting an item reads the text
    // and does not write to it.
    tvis.item.pszText = const_cast<LPTSTR>((LPCTSTR)pCategory->m_strName);
    tvis.item.iImage = I_IMAGECALLBACK;
    tvis.item.iSelectedImage = I_IMAGECALLBACK;
    tvis.item.lParam = (LPARAM)(CObject*)pCategory;
    pCategory->m_hTreeItem = m_pWndTree->InsertItem(&tvis);
    for (POSITION pos = pCategory->m_lstSubCategories.GetHeadPosition(); pos != NULL;)
        AddCategoryToTree(pCategory->m_lstSubCategories.GetNext(pos));
}

// Rows are matched by the page pointer in their item data, so group captions in between do not
// matter. The result -1 can go straight to SetCurSel, where it clears the selection.
int CQVTPPropertySheet::FindPageInList(CPropertyPage* pPage) const
{
    if (m_pWndList == NULL || m_pWndList->GetSafeHwnd() == NULL)
        return -1;
    for (int i = 0; i < m_pWndList->GetCount(); i++)
        if (m_pWndList->GetItemData(i) == (DWORD_PTR)pPage)
            return i;
    return -1;
}

// Takes the widest page caption plus the icon width, then allows for group captions in the large
// font and adds a margin. With a widest caption of 120, a 16-pixel icon and a group caption of
// 130, the width is 136, and without a list or backstage mode the margin makes it 146.
int CQVTPPropertySheet::CalcNavigatorWidth()
{
    CClientDC dc(this);
    int nWidth = 0;
    CTabCtrl* pTab = GetTabControl();
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    if (pTab != NULL)
    {
        for (int i = 0; i < pTab->GetItemCount(); i++)
        {
            TCHAR szCaption[256] = {0};
            TCITEM item = {};
            item.mask = TCIF_TEXT;
            item.pszText = szCaption;
            item.cchTextMax = 255;
            pTab->GetItem(i, &item);
            nWidth = std::max(nWidth, (int)dc.GetTextExtent(szCaption).cx);
        }
    }
    int nIcon = 0;
    if (m_Icons.GetSafeHandle() != NULL && m_Icons.GetImageCount() > 0)
    {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(m_Icons.GetSafeHandle(), &cx, &cy);
        nIcon = cx;
        nWidth += cx;
    }
    dc.SelectObject(&qvtpGlobalData.FontLarge);
    // Compared after the icon width has been added, so a group caption is measured as a row
    // without an icon.
    for (int i = 0; i < m_arGroupCaptions.GetSize(); i++)
        nWidth = std::max(nWidth, (int)dc.GetTextExtent(m_arGroupCaptions[i]).cx);
    dc.SelectObject(pOldFont);
    int nExtra = m_Impl.m_bBackstageMode ? 82 : 10;
    if (m_pWndList != NULL && m_pWndList->GetSafeHwnd() != NULL)
    {
        // The list draws its rows and their text inside margins and its frame: these come on
        // top of the text, or its widest caption ends in "...".
        // (the frame from the styles: the list may not have its size yet)
        CRect rectFrame(0, 0, 100, 100);
        ::AdjustWindowRectEx(rectFrame, m_pWndList->GetStyle() & ~WS_VSCROLL, FALSE, m_pWndList->GetExStyle());
        // The width beyond 100 is the frame on both sides: two-pixel edges give 104 - 100 + 2 = 6.
        const int nFrame = rectFrame.Width() - 100 + 2;
        // (the list's margins count its image, already in the width)
        nExtra = std::max(nExtra, nFrame + m_pWndList->GetItemTextMargins() - nIcon +
                                      (m_Impl.m_bBackstageMode ? 10 : 0));
    }
    return nWidth + nExtra;
}

// ---- initialisation and layout ---------------------------------------------------------------

int CQVTPPropertySheet::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPropertySheet::OnCreate(lpCreateStruct) == -1)
        return -1;
    return m_Impl.OnCreate();
}

// The order counts. The base class builds the common tab control, whose captions the navigator
// reads; the layout then works on the finished navigator. The sizes are recorded last, as the
// starting point for later resizing. AdjustLayout does nothing until m_bInitialized is set, so the
// layout steps are not taken for a resize by the user; for child sheets OnActivatePage may set it
// sooner.
BOOL CQVTPPropertySheet::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    if (IsWizardSheet() && m_Impl.m_bVisualManagerStyle && (m_psh.dwFlags & PSH_WIZARD97))
        m_Impl.m_lstNonSubclassedClasses.AddTail(_T("Static"));
    CWnd* pNavigator = CreateNavigator();
    if (m_Impl.m_bVisualManagerStyle)
        m_Impl.EnableThemePainting(TRUE, m_Impl.m_bVisualManagerNCArea, NULL);
    if (pNavigator != NULL && pNavigator == m_pWndTab)
        InitTabWindowLayout();
    else if (pNavigator != NULL)
        InitNavigatorLayout(pNavigator);
    else if (IsWizardSheet())
        InitWizardLayout();

    CRect rectClient;
    GetClientRect(rectClient);
    // The two sizes part ways later: m_sizeInitialClient stays as it is, while AdjustLayout moves
    // m_sizeLastClient on after each resize.
    m_sizeInitialClient = m_sizeLastClient = rectClient.Size();
    if (m_Impl.m_pLayout != NULL)
    {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // A sheet with a layout can be resized, but not below the size it opened with.
        m_Impl.m_sizeMinTrack = rectWindow.Size();
    }
    m_bInitialized = TRUE;
    return bResult;
}

// Lays the toolkit's tab window over the place of the common tab control and then hides the
// latter. If extra height is needed, the sheet and the tab window both grow by it: a header of 4
// and a theme extra of 6 make each 10 taller. A child sheet keeps its outer size, which its host
// decides.
void CQVTPPropertySheet::InitTabWindowLayout()
{
    CTabCtrl* pTab = GetTabControl();
    if (pTab == NULL)
        return;
    // Only the style-8 strip asks the theme for room beyond its tabs.
    int nExtra = m_nHeaderHeight;
    if (m_pWndTab->IsStyleCode8())
        nExtra += CQVTPVisualManager::GetInstance()->GetTabExtraHeight(m_pWndTab);
    if (nExtra > 0 && !IsChildSheet())
    {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        SetWindowPos(NULL, 0, 0, rectWindow.Width(), rectWindow.Height() + nExtra,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect rectTab;
    pTab->GetWindowRect(rectTab);
    ScreenToClient(rectTab);
    rectTab.InflateRect(2, 0);
    rectTab.bottom += nExtra;
    m_pWndTab->SetWindowPos(NULL, rectTab.left, rectTab.top, rectTab.Width(), rectTab.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    // A hidden control must not stay a tab stop. It is hidden rather than destroyed because page
    // captions are still read from it.
    pTab->ModifyStyle(WS_TABSTOP, 0);
    pTab->ShowWindow(SW_HIDE);
    m_pWndTab->SelectTab(GetActiveIndex());
}

// Makes room for the navigator by widening the sheet and pushes the common tab row above the
// client area, so that only its page area remains in view. With a padding of 5, a tab item 20 high
// and no header, the row counts as 25: the tab control moves to y = -25 and the window height
// changes by 4 * 5 - 25 = -5.
void CQVTPPropertySheet::InitNavigatorLayout(CWnd* pNavigator)
{
    CTabCtrl* pTab = GetTabControl();
    if (pTab == NULL)
        return;
    const BOOL bChild = IsChildSheet();
    pTab->ModifyStyle(WS_TABSTOP, 0);
    // A child sheet fills the space its host gave it, so it has no padding.
    const int nPad = bChild ? 0 : 5;
    CRect rectTabItem(0, 0, 0, 0);
    pTab->GetItemRect(0, rectTabItem);
    const int nTabHeight = rectTabItem.Height() + nPad;
    // Measured only now, because CalcNavigatorWidth takes the list's frame and margins from the
    // existing list window.
    if (m_nNavigationWidth < 0)
        m_nNavigationWidth = CalcNavigatorWidth();
    const int nNavWidth = m_nNavigationWidth;

    // The client as the common sheet laid it out; the navigator is added at its left.
    CRect rectClient;
    GetClientRect(rectClient);
    if (!bChild)
    {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        SetWindowPos(NULL, 0, 0, rectWindow.Width() + nNavWidth,
                     rectWindow.Height() + 4 * nPad + m_nHeaderHeight - nTabHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The tab row lies above the client area: only its page area is used.
    pTab->SetWindowPos(NULL, nNavWidth, -nTabHeight, rectClient.right, rectClient.bottom - 2 * nPad,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_Impl.m_bVisualManagerStyle)
    {
        pTab->ShowWindow(SW_HIDE);
        // Asks OnEraseBkgnd for the line under the page, which backstage mode does without.
        if (!m_Impl.m_bBackstageMode)
            m_bDrawPageFrame = TRUE;
    }

    CRect rectTab;
    pTab->GetWindowRect(rectTab);
    ScreenToClient(rectTab);
    CRect rectNew;
    GetClientRect(rectNew);
    // In a top-level sheet the navigator ends level with the page area, above the buttons; in a
    // child sheet it uses the full height.
    CRect rectNav(rectNew.left, rectNew.top, rectNew.left + nNavWidth, bChild ? rectNew.bottom : rectTab.bottom);
    rectNav.DeflateRect(1, 1);
    if (m_nLook == PropSheetLook_List && !bChild && m_Impl.m_bVisualManagerStyle)
        rectNav.bottom--;
    if (m_nLook == PropSheetLook_Tree)
    {
        if (m_Impl.m_bVisualManagerStyle)
        {
            rectNav.bottom--;
            // Leaves a pixel around the tree for the frame that OnEraseBkgnd draws just outside
            // it.
            rectNav.DeflateRect(1, 1);
        }
        else
        {
            rectNav.bottom++;
        }
    }
    if (m_nLook == PropSheetLook_OutlookBar && m_Impl.m_bVisualManagerStyle)
        rectNav.bottom -= 2;
    if (m_Impl.m_bBackstageMode)
        rectNav.left += 10;
    pNavigator->SetWindowPos(NULL, rectNav.left, rectNav.top, rectNav.Width(), rectNav.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // The same page is activated again now that the tab control, which provides the page area, has
    // moved.
    SetActivePage(GetActiveIndex());
    RepositionButtons(FALSE);
}

// Adds the header and, for the Aero look, the caption area to the height of the sheet. For
// example, an Aero sheet with a caption area of 37 and a header of 1 grows by 38 - 10 = 28 pixels.
// Without any extra height an ordinary wizard is left as the common sheet laid it out.
void CQVTPPropertySheet::InitWizardLayout()
{
    // One pixel is enough to make the tests for a header succeed, so that themed wizards of the
    // plain kind also get their page placed and their footer line drawn.
    if (m_Impl.m_bVisualManagerStyle && (m_psh.dwFlags & PSH_WIZARD97) == 0 && m_nHeaderHeight == 0)
        m_nHeaderHeight = 1;
    int nExtra = m_nHeaderHeight;
    const BOOL bAero = m_nLook == PropSheetLook_AeroWizard;
    if (bAero)
        nExtra += m_nCaptionAreaHeight;
    if (nExtra <= 0 && !bAero)
        return;
    if (bAero && CQVTPVisualManager::GetInstance()->IsDwmCaptionEnabled() && m_bGlassAllowed &&
        qvtpGlobalData.IsGlassOn())
    {
        // The third member is the top margin, so the glass reaches down over the caption area
        // only. The result is kept because painting and the Back button depend on whether glass
        // was really obtained.
        MARGINS margins = {0, 0, m_nCaptionAreaHeight, 0};
        m_bIsGlass = m_Impl.ExtendGlass(margins);
    }
    if (!IsChildSheet())
    {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        SetWindowPos(NULL, 0, 0, rectWindow.Width(), rectWindow.Height() + nExtra - (bAero ? 10 : 0),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CTabCtrl* pTab = GetTabControl();
    if (pTab != NULL)
    {
        if (bAero)
        {
            pTab->ShowWindow(SW_HIDE);
        }
        else
        {
            CRect rectTab;
            pTab->GetWindowRect(rectTab);
            pTab->SetWindowPos(NULL, 0, 0, rectTab.Width(), rectTab.Height() + m_nHeaderHeight,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    SetActivePage(GetActiveIndex());
    RepositionButtons(FALSE);
}

// Works in two passes because the shift is known only after all buttons have been seen. The first
// pass lines up their lower edges and finds the rightmost edge; the second moves them all by the
// same distance. With a client 400 wide and a rightmost edge at 380, each moves 400 - 380 - 5 = 15
// to the right and the gaps between them stay. Returns the height of the tallest button.
int CQVTPPropertySheet::RepositionButtons(BOOL bRedraw)
{
    static const UINT s_ids[] = {IDOK, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL, ID_APPLY_NOW, IDHELP};
    CRect rectClient;
    GetClientRect(rectClient);
    int nMaxRight = 0;
    int nMaxHeight = 0;
    for (int nPass = 0; nPass < 2; nPass++)
    {
        for (UINT nId : s_ids)
        {
            CWnd* pButton = GetDlgItem(nId);
            if (pButton == NULL || pButton->GetSafeHwnd() == NULL)
                continue;
            // The Help and Apply buttons are passed over when the sheet's flags rule them out, so
            // that they cannot count as the rightmost button.
            if (nId == IDHELP && (m_psh.dwFlags & PSH_HASHELP) == 0)
                continue;
            if (nId == ID_APPLY_NOW && (m_psh.dwFlags & PSH_NOAPPLYNOW) != 0)
                continue;
            // With a caption area the Back button leaves the row: it sits at the left of that
            // area, and the continue keeps it out of the measuring. A 25-pixel image in an area 37
            // high goes to x = 25 / 4 = 6 and y = (37 - 25) / 2 = 6.
            if (nId == ID_WIZBACK && m_nCaptionAreaHeight > 0)
            {
                // The window is subclassed on the first call only; later calls just place it
                // again. Its caption moves into the tooltip, as the button shows nothing but an
                // image.
                if (m_pBtnBack == NULL)
                {
                    m_pBtnBack = new CQVTPPropSheetBtn(*this, m_BackImages, m_BackImagesAlt);
                    m_pBtnBack->SubclassWindow(pButton->GetSafeHwnd());
                    CString strBack;
                    strBack.LoadString(kStrBack);
                    m_pBtnBack->SetTooltip(strBack);
                    m_pBtnBack->SetWindowText(_T(""));
                }
                m_pBtnBack->m_bOnGlass = m_bIsGlass;
                m_pBtnBack->SetWindowPos(NULL, m_sizeBackImage.cx / 4,
                                         (m_nCaptionAreaHeight - m_sizeBackImage.cy) / 2, m_sizeBackImage.cx,
                                         m_sizeBackImage.cy, SWP_NOZORDER | SWP_NOACTIVATE);
                m_pBtnBack->ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
                if (bRedraw)
                    m_pBtnBack->RedrawWindow();
                continue;
            }
            CRect rect;
            pButton->GetWindowRect(rect);
            ScreenToClient(rect);
            if (nPass == 0)
            {
                rect.OffsetRect(0, rectClient.bottom - kButtonMargin - rect.bottom);
                nMaxRight = std::max(nMaxRight, (int)rect.right);
                nMaxHeight = std::max(nMaxHeight, rect.Height());
            }
            else
            {
                rect.OffsetRect(rectClient.right - nMaxRight - kButtonMargin, 0);
            }
            pButton->SetWindowPos(NULL, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (bRedraw)
                pButton->RedrawWindow();
        }
    }
    return nMaxHeight;
}

// Spreads a change of the client size over the controls. From 500 x 400 to 520 x 430 the navigator
// grows by 30 in height only, and the tab control by 20 and 30. It works for sheets with a layout
// only, and not before initialisation has finished.
void CQVTPPropertySheet::AdjustLayout()
{
    if (m_Impl.m_pLayout == NULL || !m_bInitialized)
        return;
    m_Impl.UpdateSizeGrip();
    // While this is set, OnActivatePage leaves the navigators alone: the page activated below is
    // the same one and only needs placing.
    m_bInAdjustLayout = TRUE;
    RepositionButtons(TRUE);
    CRect rectClient;
    GetClientRect(rectClient);
    const int dx = rectClient.Width() - m_sizeLastClient.cx;
    const int dy = rectClient.Height() - m_sizeLastClient.cy;
    CWnd* pNavigator = GetNavigatorWnd();
    if (pNavigator != NULL)
    {
        CRect rectNav;
        pNavigator->GetWindowRect(rectNav);
        pNavigator->SetWindowPos(NULL, 0, 0, rectNav.Width(), rectNav.Height() + dy,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (IsWizardSheet())
    {
        OnFitWizardPage(0, 0);
    }
    else
    {
        // When the toolkit's tab window is in use, the common tab control is hidden and no longer
        // decides where the page goes, so the visible one is resized.
        const BOOL bTabWindow = m_pWndTab != NULL && m_pWndTab->GetSafeHwnd() != NULL && m_pWndTab->IsWindowVisible();
        CWnd* pTab = bTabWindow ? static_cast<CWnd*>(m_pWndTab) : GetTabControl();
        if (pTab != NULL)
        {
            CRect rectTab;
            pTab->GetWindowRect(rectTab);
            pTab->SetWindowPos(NULL, 0, 0, rectTab.Width() + dx, rectTab.Height() + dy,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        SetActivePage(GetActiveIndex());
        if (bTabWindow)
            m_pWndTab->ReactivateActiveTab();
    }
    // Moved on after every resize; otherwise the next call would add the same difference again.
    m_sizeLastClient = rectClient.Size();
    m_bInAdjustLayout = FALSE;
}

void CQVTPPropertySheet::OnSize(UINT nType, int cx, int cy)
{
    // A running animation was prepared for the old size, so it is ended first. OnTransitionDone
    // then activates the page that was waiting, and the layout below deals with the right page.
    if (IsTransitionRunning())
    {
        EndTransition();
        OnTransitionDone();
    }
    if (m_Impl.m_bVisualManagerStyle && m_Impl.m_bVisualManagerNCArea &&
        CQVTPVisualManager::GetInstance()->IsOwnerDrawNonClientArea())
        m_Impl.OnSizeFrame();
    CPropertySheet::OnSize(nType, cx, cy);
    m_bIsMaximized = nType == SIZE_MAXIMIZED;
    AdjustLayout();
}

// ---- page activation -----------------------------------------------------------------------

void CQVTPPropertySheet::OnActivatePage(CPropertyPage* pPage)
{
    if (pPage == NULL)
        return;
    CQVTPPropertyPage* pQvtpPage = DYNAMIC_DOWNCAST(CQVTPPropertyPage, pPage);
    // Brings the navigator in line with a page that was activated by whatever route, whether code,
    // the keyboard or the navigator itself.
    if (!m_bInAdjustLayout)
    {
        if (m_pWndTree != NULL && m_pWndTree->GetSafeHwnd() != NULL && pQvtpPage != NULL &&
            pQvtpPage->m_hTreeNode != NULL)
        {
            // When the change began in the tree, its selection is already where the user put it,
            // possibly on a category, and must not be moved to the page.
            if (!m_bInTreeSelection)
                m_pWndTree->SelectItem(pQvtpPage->m_hTreeNode);
            m_pWndTree->EnsureVisible(pQvtpPage->m_hTreeNode);
            m_pWndTree->RedrawWindow();
        }
        if (m_pWndList != NULL && m_pWndList->GetSafeHwnd() != NULL)
        {
            // The redraw is posted, so it happens after the message now being handled.
            m_pWndList->SetCurSel(FindPageInList(pPage));
            PostMessage(WmSyncNavigator);
        }
        if (m_pWndTab != NULL && m_pWndTab->GetSafeHwnd() != NULL)
        {
            const int nIndex = GetPageIndex(pPage);
            // SelectTab only moves the selection; SetActiveTab could activate the page a second
            // time.
            m_pWndTab->SelectTab(nIndex);
            m_pWndTab->EnsureTabVisible(nIndex);
        }
        if (m_pWndPane != NULL && m_pWndPane->GetSafeHwnd() != NULL)
        {
            HighlightPaneButton(GetPageIndex(pPage));
            // A click on the button is still being handled: the pane writes that button's
            // style back when it ends, so the check is given again once it has.
            PostMessage(WmSyncNavigator);
        }
    }
    const BOOL bWizard = IsWizardSheet();
    // Pages of a child sheet are placed by hand. With a navigator 150 wide and a client of 600 x
    // 400, the page goes to x = 150 and is 450 x 400. Without a navigator the tab window's page
    // area is used, and failing that the display area of the common tab control.
    if (IsChildSheet() && !bWizard && pPage->GetSafeHwnd() != NULL)
    {
        // Only a navigator that exists takes room at the left; the tab looks keep their
        // pages in the tab row's display area.
        if (GetNavigatorWnd() != NULL)
        {
            CRect rectClient;
            GetClientRect(rectClient);
            pPage->SetWindowPos(NULL, rectClient.left + m_nNavigationWidth, rectClient.top,
                                rectClient.right - (rectClient.left + m_nNavigationWidth), rectClient.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else if (m_pWndTab != NULL && m_pWndTab->GetSafeHwnd() != NULL)
        {
            PlacePageInTabWindow(pPage);
        }
        else if (CTabCtrl* pTab = GetTabControl())
        {
            CRect rectArea;
            pTab->GetWindowRect(rectArea);
            ScreenToClient(rectArea);
            // With FALSE the call turns the control's outer rectangle into the area left for the
            // page below the tab row.
            pTab->AdjustRect(FALSE, rectArea);
            pPage->SetWindowPos(NULL, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_bInitialized = TRUE;
    }
    if (bWizard && pPage->GetSafeHwnd() != NULL)
    {
        // The page is placed at once, but the buttons are restyled through a posted message, so
        // that this happens after the activation now in progress.
        PlaceWizardPage(pPage);
        if (m_Impl.m_bVisualManagerStyle)
            PostMessage(WmRestyleButtons);
    }
}

void CQVTPPropertySheet::PlaceWizardPage(CWnd* pPage)
{
    if (m_nHeaderHeight > 0 || m_nCaptionAreaHeight > 0)
    {
        // Placed from where the common sheet puts every wizard page, not moved from where
        // the page is: a page activated again would otherwise drift down each time.
        if (m_rectWizardPage.IsRectEmpty())
        {
            pPage->GetWindowRect(m_rectWizardPage);
            ScreenToClient(m_rectWizardPage);
        }
        // A remembered page from y = 10 to 210, with a caption area of 37 and a header of 1, is
        // placed from 47 to 248. Working on a copy keeps the remembered rectangle unchanged for
        // the next page.
        CRect rect = m_rectWizardPage;
        if (m_nCaptionAreaHeight > 0)
            rect.OffsetRect(0, m_nCaptionAreaHeight);
        rect.bottom += m_nHeaderHeight;
        pPage->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CWnd* pSeparator = GetDlgItem(kWizardSeparatorId);
    if (pSeparator != NULL)
        pSeparator->ShowWindow(SW_HIDE);
}

// Moves one page on or back from the given page, and gives FALSE when that page is not in the
// sheet. The ends are not tested here: SetActivePageAnimated checks the range before it animates.
BOOL CQVTPPropertySheet::ActivateAdjacentPage(CPropertyPage* pPage, BOOL bNext)
{
    const int nIndex = GetPageIndex(pPage);
    if (nIndex < 0)
        return FALSE;
    return SetActivePageAnimated(bNext ? nIndex + 1 : nIndex - 1);
}

// Lists the page windows in the order in which the animation passes them. Going from page 3 to
// page 1, effects 1 and 5 take 3, 2, 1, while the others take just 3 and 1. The loop ends only on
// reaching nTo, so both indices must be valid; SetActivePageAnimated checks the new one first.
void CQVTPPropertySheet::CollectTransitionPages(int nFrom, int nTo, CArray<CWnd*>& pages)
{
    pages.RemoveAll();
    const int nEffect = GetPageTransitionEffect();
    const BOOL bAll = nEffect == 1 || nEffect == 5;
    const int nStep = nTo >= nFrom ? 1 : -1;
    for (int i = nFrom;; i += nStep)
    {
        if (bAll || i == nFrom || i == nTo)
        {
            CPropertyPage* pPage = GetPage(i);
            if (pPage->GetSafeHwnd() == NULL)
            {
                // The common sheet creates a page when it first shows it.
                SetActivePage(i);
                SetActivePage(nFrom);
            }
            if (pPage->GetSafeHwnd() != NULL)
                pages.Add(pPage);
        }
        if (i == nTo)
            break;
    }
}

// Starts an animated change and returns TRUE while the old page is still the active one; the new
// page waits in m_nPendingPage until OnTransitionDone activates it. Code that runs straight after
// this call must not expect GetActiveIndex to have changed. Without an effect, a theme or an
// existing page window, the page is activated directly.
BOOL CQVTPPropertySheet::SetActivePageAnimated(int nPage)
{
    CPropertyPage* pActive = GetActivePage();
    if (m_hWnd == NULL || pActive == NULL || pActive->GetSafeHwnd() == NULL || GetPageTransitionEffect() == 0 ||
        !m_Impl.m_bVisualManagerStyle)
        return SetActivePage(nPage);
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    const int nOld = GetActiveIndex();
    CWnd* pNavigator = GetNavigatorWnd();
    int nNavWidth = 0;
    if (pNavigator != NULL)
    {
        CRect rectNav;
        pNavigator->GetWindowRect(rectNav);
        nNavWidth = rectNav.Width();
    }
    // Collecting the pages may briefly activate some of them to create their windows, which must
    // not be seen.
    SendMessage(WM_SETREDRAW, FALSE);
    CArray<CWnd*> pages;
    CollectTransitionPages(nOld, nPage, pages);
    pActive->ShowWindow(SW_HIDE);
    // The offset keeps the animation clear of the navigator at the left; effect 3 starts at the
    // edge instead. The third argument tells whether the change goes backwards, to a lower index.
    const BOOL bStarted = StartTransitionWithPages(
        m_hWnd, pages, nPage < nOld, CSize(GetPageTransitionEffect() == 3 ? 0 : nNavWidth, 0));
    // Drawing resumes either way: the animation paints through WM_PAINT.
    SendMessage(WM_SETREDRAW, TRUE);
    if (bStarted)
    {
        m_nPendingPage = nPage;
        return TRUE;
    }
    // The animation did not start, so the page hidden above is shown again before the ordinary
    // change, which it may still refuse.
    pActive->ShowWindow(SW_SHOWNA);
    return SetActivePage(nPage);
}

void CQVTPPropertySheet::OnTransitionDone()
{
    if (m_nPendingPage >= 0)
    {
        // The pending index is cleared before the page is activated, so a nested call cannot
        // activate it a second time.
        const int nPage = m_nPendingPage;
        m_nPendingPage = -1;
        SetActivePage(nPage);
    }
    // SetActivePageAnimated hid the old page. If the new one could not be activated, the old page
    // is still the active one and has to become visible again.
    CPropertyPage* pActive = GetActivePage();
    if (pActive != NULL && pActive->GetSafeHwnd() != NULL && !pActive->IsWindowVisible())
        pActive->ShowWindow(SW_SHOWNA);
    CWnd* pNavigator = GetNavigatorWnd();
    if (pNavigator != NULL)
        pNavigator->RedrawWindow();
    if (IsWizardSheet() && m_Impl.m_pLayout != NULL)
        PostMessage(WmFitWizardPage);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// ---- navigator notifications -------------------------------------------------------------

BOOL CQVTPPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR != NULL && m_pWndTree != NULL && pNMHDR->hwndFrom == m_pWndTree->GetSafeHwnd())
    {
        // Tree items are inserted with I_IMAGECALLBACK, so the tree asks for their image each time
        // it needs one. The icons can therefore follow the state of the sheet without updating the
        // items.
        if (pNMHDR->code == TVN_GETDISPINFO)
        {
            NMTVDISPINFO* pInfo = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
            CObject* pObject = reinterpret_cast<CObject*>(pInfo->item.lParam);
            int nImage = -1;
            if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CQVTPPropSheetCategory)))
            {
                CQVTPPropSheetCategory* pCategory = static_cast<CQVTPPropSheetCategory*>(pObject);
                // For a category the selected icon stands for the expanded state, not for the
                // selection.
                const BOOL bExpanded = (m_pWndTree->GetItemState(pInfo->item.hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
                nImage = bExpanded ? pCategory->m_nSelectedIcon : pCategory->m_nIcon;
            }
            else if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CQVTPPropertyPage)))
            {
                CQVTPPropertyPage* pPage = static_cast<CQVTPPropertyPage*>(pObject);
                // The icon follows the active page and not the tree's selection, which may rest on
                // a category.
                nImage = pPage == GetActivePage() ? pPage->m_nSelImage : pPage->m_nImage;
            }
            // Only the members asked for are filled in, both with the same image, so selecting an
            // item does not by itself change its icon.
            if (pInfo->item.mask & TVIF_IMAGE)
                pInfo->item.iImage = nImage;
            if (pInfo->item.mask & TVIF_SELECTEDIMAGE)
                pInfo->item.iSelectedImage = nImage;
            *pResult = 0;
            return TRUE;
        }
        if (pNMHDR->code == TVN_SELCHANGED)
        {
            OnTreeSelChanged(reinterpret_cast<NMTREEVIEW*>(pNMHDR));
            *pResult = 0;
            return TRUE;
        }
    }
    return CPropertySheet::OnNotify(wParam, lParam, pResult);
}

void CQVTPPropertySheet::OnTreeSelChanged(NMTREEVIEW* pNMTV)
{
    // Selecting an item from within this handler, as happens after a refusal, sends the same
    // notification again; the flag ends that nested call.
    if (m_bInTreeSelection)
        return;
    HTREEITEM hItem = pNMTV->itemNew.hItem;
    if (hItem == NULL)
        return;
    m_bInTreeSelection = TRUE;
    CObject* pObject = reinterpret_cast<CObject*>(m_pWndTree->GetItemData(hItem));
    CQVTPPropertyPage* pActive = DYNAMIC_DOWNCAST(CQVTPPropertyPage, GetActivePage());
    // Read before any activation, because the active page may be another one when the categories
    // are compared at the end.
    CQVTPPropSheetCategory* pOldCategory =
        pActive != NULL ? static_cast<CQVTPPropSheetCategory*>(pActive->m_pCategory) : NULL;

    auto activate = [this](CQVTPPropertyPage* pPage) {
        const int nIndex = GetPageIndex(pPage);
        return IsPageTransitionAvailable() ? SetActivePageAnimated(nIndex) : SetActivePage(nIndex);
    };
    auto repaintItem = [this](HTREEITEM h) {
        CRect rect;
        if (h != NULL && m_pWndTree->GetItemRect(h, rect, FALSE))
            m_pWndTree->InvalidateRect(rect);
    };

    CQVTPPropertyPage* pNewPage = NULL;
    if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CQVTPPropertyPage)))
    {
        CQVTPPropertyPage* pPage = static_cast<CQVTPPropertyPage*>(pObject);
        if (pPage != pActive)
        {
            if (!activate(pPage))
            {
                // The page refused: the tree stays on the active page.
                if (pActive != NULL && pActive->m_hTreeNode != NULL)
                    m_pWndTree->SelectItem(pActive->m_hTreeNode);
                m_bInTreeSelection = FALSE;
                return;
            }
            // Stores the way to this page in its categories. For a page in category B inside
            // category A, B remembers the page's item and A remembers B's item, so a later click
            // on A can lead back to the same page.
            HTREEITEM hRemembered = hItem;
            for (CQVTPPropSheetCategory* pCategory = static_cast<CQVTPPropSheetCategory*>(pPage->m_pCategory);
                 pCategory != NULL; pCategory = pCategory->m_pParentCategory)
            {
                pCategory->m_hLastSelectedItem = hRemembered;
                hRemembered = pCategory->m_hTreeItem;
            }
            if (pActive != NULL)
                repaintItem(pActive->m_hTreeNode);
            pNewPage = pPage;
        }
    }
    else if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CQVTPPropSheetCategory)))
    {
        // A click on a category activates a page inside it. The loop follows the remembered items:
        // a remembered category becomes the next one to look at, and a remembered page ends the
        // search. If the category reached has nothing remembered and no pages, the active page
        // stays.
        CQVTPPropSheetCategory* pCategory = static_cast<CQVTPPropSheetCategory*>(pObject);
        while (pCategory != NULL)
        {
            HTREEITEM hLast = pCategory->m_hLastSelectedItem;
            if (hLast != NULL)
            {
                CObject* pLast = reinterpret_cast<CObject*>(m_pWndTree->GetItemData(hLast));
                if (pLast != NULL && pLast->IsKindOf(RUNTIME_CLASS(CQVTPPropSheetCategory)))
                {
                    pCategory = static_cast<CQVTPPropSheetCategory*>(pLast);
                    continue;
                }
                if (pLast != NULL && pLast->IsKindOf(RUNTIME_CLASS(CQVTPPropertyPage)))
                {
                    pNewPage = static_cast<CQVTPPropertyPage*>(pLast);
                    if (pNewPage != pActive && activate(pNewPage))
                        repaintItem(hLast);
                }
                break;
            }
            // Nothing remembered: the first page of the first sub-categories.
            while (!pCategory->m_lstSubCategories.IsEmpty())
                pCategory = pCategory->m_lstSubCategories.GetHead();
            if (!pCategory->m_lstPages.IsEmpty())
            {
                pNewPage = pCategory->m_lstPages.GetHead();
                if (pNewPage != pActive)
                    activate(pNewPage);
            }
            break;
        }
    }
    if (pNewPage != NULL)
    {
        // Opens the new page's category and those above it when the page belongs to another
        // category than the old one. Within the same category the tree is left as the user
        // arranged it.
        CQVTPPropSheetCategory* pNewCategory = static_cast<CQVTPPropSheetCategory*>(pNewPage->m_pCategory);
        if (pNewCategory != pOldCategory)
            for (CQVTPPropSheetCategory* p = pNewCategory; p != NULL; p = p->m_pParentCategory)
                if (p->m_hTreeItem != NULL)
                    m_pWndTree->Expand(p->m_hTreeItem, TVE_EXPAND);
    }
    // The flag has to be cleared on every way out once it is set; if it stayed set, later
    // selections in the tree would be ignored.
    m_bInTreeSelection = FALSE;
}

// Rows without a page in their item data, or no selection at all, change nothing. If the change is
// refused, the selection goes back to the row of the active page.
void CQVTPPropertySheet::OnListSelChange()
{
    const int nRow = m_pWndList->GetCurSel();
    CPropertyPage* pPage = nRow >= 0 ? reinterpret_cast<CPropertyPage*>(m_pWndList->GetItemData(nRow)) : NULL;
    CPropertyPage* pActive = GetActivePage();
    if (pPage != NULL && pPage != pActive)
    {
        const int nIndex = GetPageIndex(pPage);
        const BOOL bOk = IsPageTransitionAvailable() ? SetActivePageAnimated(nIndex) : SetActivePage(nIndex);
        if (!bOk)
            m_pWndList->SetCurSel(FindPageInList(pActive));
    }
    m_pWndList->RedrawWindow();
}

BOOL CQVTPPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu or accelerator command has an lParam of 0, and a list without a window has a null
    // handle. Testing lParam first keeps the two from being taken for a match.
    if (m_pWndList != NULL && lParam != 0 && (HWND)lParam == m_pWndList->GetSafeHwnd())
    {
        if (HIWORD(wParam) == LBN_SELCHANGE)
            OnListSelChange();
        return TRUE;
    }
    const UINT nId = LOWORD(wParam);
    // With a transition effect set, Next and Back do not reach the common sheet, which would
    // change the page at once. The page's own handler is asked here instead, and only a result of
    // 0 moves on; with any other result the page stays.
    if ((nId == ID_WIZNEXT || nId == ID_WIZBACK) && HIWORD(wParam) == BN_CLICKED && GetPageTransitionEffect() != 0)
    {
        CPropertyPage* pActive = GetActivePage();
        if (pActive != NULL)
        {
            const BOOL bNext = nId == ID_WIZNEXT;
            const LRESULT lr = bNext ? pActive->OnWizardNext() : pActive->OnWizardBack();
            if (lr == 0)
                ActivateAdjacentPage(pActive, bNext);
        }
        return TRUE;
    }
    const BOOL bResult = CPropertySheet::OnCommand(wParam, lParam);
    if ((nId == ID_WIZNEXT || nId == ID_WIZBACK) && IsWizardSheet() && m_Impl.m_pLayout != NULL)
        PostMessage(WmFitWizardPage);
    return bResult;
}

// The dialog implementation sees each message first. After it come the Back button's repaint,
// dragging by empty navigator space and the restyling of wizard buttons, and what is left goes to
// the base class.
BOOL CQVTPPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (m_Impl.ProcessMessage(pMsg))
        return TRUE;
    // A key pressed with Alt can make the system repaint the button. The message is posted so that
    // the image is drawn after the key was handled; its parameter 1 limits the work to the Back
    // button.
    if (pMsg->message == WM_SYSKEYDOWN && m_pBtnBack != NULL)
        PostMessage(WmRestyleButtons, 1);
    if (pMsg->message == WM_LBUTTONDOWN && m_Impl.m_bDragClientArea)
    {
        BOOL bEmpty = FALSE;
        // The casts to short keep coordinates negative where they are, for instance while the
        // mouse is captured.
        const CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        if (m_pWndTree != NULL && pMsg->hwnd == m_pWndTree->GetSafeHwnd())
        {
            UINT nFlags = 0;
            bEmpty = m_pWndTree->HitTest(pt, &nFlags) == NULL;
        }
        else if (m_pWndList != NULL && pMsg->hwnd == m_pWndList->GetSafeHwnd())
        {
            BOOL bOutside = TRUE;
            m_pWndList->ItemFromPoint(pt, bOutside);
            bEmpty = bOutside;
        }
        else if (m_pWndTab != NULL && pMsg->hwnd == m_pWndTab->GetSafeHwnd())
            bEmpty = m_pWndTab->GetTabFromPoint(pt) < 0;
        else if (m_pWndPane != NULL && pMsg->hwnd == m_pWndPane->GetSafeHwnd())
            bEmpty = m_pWndPane->HitTest(pt) < 0;
        if (bEmpty)
        {
            // A press on an empty part of the navigator is passed on as a press on the caption, so
            // the sheet can be dragged by it. Non-client messages carry screen coordinates, hence
            // the conversion.
            CPoint ptScreen = pt;
            ::ClientToScreen(pMsg->hwnd, &ptScreen);
            SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
            return TRUE;
        }
    }
    // The button state is about to change, so the restyling is posted and runs after this message.
    // Only posted messages come through here; one sent directly to the sheet does not pass this
    // point.
    if (pMsg->hwnd == m_hWnd && (pMsg->message == PSM_SETWIZBUTTONS || pMsg->message == PSM_SETFINISHTEXTW))
        PostRestyleButtons();
    return CPropertySheet::PreTranslateMessage(pMsg);
}

void CQVTPPropertySheet::PostRestyleButtons()
{
    if (m_Impl.m_bVisualManagerStyle && m_hWnd != NULL)
        PostMessage(WmRestyleButtons, 0);
}

void CQVTPPropertySheet::OnPageApplied(CPropertyPage* /*pPage*/)
{
    PostRestyleButtons();
}

void CQVTPPropertySheet::OnDrawPageHeader(CDC* /*pDC*/, int /*nPage*/, CRect /*rectHeader*/) {}

BOOL CQVTPPropertySheet::ApplyPlacement(const WINDOWPLACEMENT* pPlacement)
{
    return m_hWnd != NULL && pPlacement != NULL && m_Impl.PlaceWindow(*pPlacement);
}

// ---- private messages ------------------------------------------------------------------------

LRESULT CQVTPPropertySheet::OnSyncNavigator(WPARAM, LPARAM)
{
    // Applies the remembered check again after a pane button has finished its click. A negative
    // index means there is no page to mark yet.
    if (m_pWndPane != NULL && m_pWndPane->GetSafeHwnd() != NULL && m_nActivePaneButton >= 0)
        HighlightPaneButton(m_nActivePaneButton);
    if (m_pWndList != NULL && m_pWndList->GetSafeHwnd() != NULL)
        m_pWndList->RedrawWindow();
    return 0;
}

// A parameter other than 0 repaints just the Back button; 0 restyles and repaints the whole button
// row and then the sheet.
LRESULT CQVTPPropertySheet::OnRestyleButtons(WPARAM wp, LPARAM)
{
    if (wp != 0)
    {
        if (m_pBtnBack != NULL && m_pBtnBack->GetSafeHwnd() != NULL)
            m_pBtnBack->RedrawWindow();
        return 0;
    }
    static const UINT s_ids[] = {ID_APPLY_NOW, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, IDCANCEL, IDHELP};
    for (UINT nId : s_ids)
    {
        // Only permanent CWnd objects are looked up, so buttons that the toolkit has not
        // subclassed are skipped, as are buttons this sheet does not have.
        HWND hButton = ::GetDlgItem(m_hWnd, nId);
        CQVTPButton* pButton = DYNAMIC_DOWNCAST(CQVTPButton, CWnd::FromHandlePermanent(hButton));
        if (pButton == NULL)
            continue;
        // Making a button the default one changes its style, and the system would then draw it
        // itself. Owner-draw is set again to keep the painting with the toolkit.
        pButton->ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
        pButton->RedrawWindow();
    }
    // The sheet has no clipped children: they are repainted after its background.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
    return 0;
}

LRESULT CQVTPPropertySheet::OnFitWizardPage(WPARAM, LPARAM)
{
    // This also runs from a posted message, by which time another page may be active or its window
    // gone, so both are checked afresh.
    CPropertyPage* pActive = GetActivePage();
    if (!IsWizardSheet() || pActive == NULL || pActive->GetSafeHwnd() == NULL)
        return 0;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectPage;
    pActive->GetWindowRect(rectPage);
    pActive->SetWindowPos(NULL, 0, 0, rectPage.Width() + rectClient.Width() - m_sizeInitialClient.cx,
                          rectPage.Height() + rectClient.Height() - m_sizeInitialClient.cy,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return 0;
}

LRESULT CQVTPPropertySheet::OnChangeVisualManager(WPARAM, LPARAM)
{
    m_Impl.ReapplyTheme();
    return 0;
}

// Draws the active page's image into another window at the place it has on the page. Mapping the
// rectangle from the page to the target makes the parts drawn in different windows join up;
// OnEraseBkgnd passes the sheet itself as the target.
void CQVTPPropertySheet::DrawPageBackgroundImage(CDC* pDC, CWnd* pListBox)
{
    CQVTPPropertyPage* pPage = DYNAMIC_DOWNCAST(CQVTPPropertyPage, GetActivePage());
    if (pDC == NULL || pListBox == NULL || pPage == NULL || pPage->GetSafeHwnd() == NULL)
        return;
    CRect rect = pPage->GetBackstageImageRect();
    CQVTPToolBarImages* pImages = pPage->GetBackstageImages();
    if (rect.IsRectEmpty() || pImages == NULL)
        return;
    pPage->MapWindowPoints(pListBox, rect);
    pImages->DrawInRect(pDC, rect, 0);
}

void CQVTPPropertySheet::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // Read before the base class handles the message, so the tests below use the value from before
    // the sheet was shown.
    const BOOL bRestored = m_Impl.m_bPlacementRestored;
    CPropertySheet::OnShowWindow(bShow, nStatus);
    if (!bShow || !m_bInitialized)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    if (bRestored && m_pWndTab != NULL && m_pWndTab->GetSafeHwnd() != NULL)
    {
        // A restored placement changed the client size: the tab window follows it.
        const int dx = rectClient.Width() - m_sizeLastClient.cx;
        const int dy = rectClient.Height() - m_sizeLastClient.cy;
        CRect rectTab;
        m_pWndTab->GetWindowRect(rectTab);
        m_pWndTab->SetWindowPos(NULL, 0, 0, rectTab.Width() + dx, rectTab.Height() + dy,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pWndTab->ReactivateActiveTab();
    }
    else if (bRestored && m_Impl.m_pLayout != NULL && GetNavigatorWnd() != NULL)
    {
        SetActivePage(GetActiveIndex());
    }
}

// Switches the mode on whatever the parameters say; there is no way back through this message. The
// list and the toolkit's pages are told as well, because each keeps the mode for its own painting.
LRESULT CQVTPPropertySheet::OnSetBackstageMode(WPARAM, LPARAM)
{
    m_Impl.SetBackstageMode();
    m_bDrawPageFrame = FALSE;
    if (m_pWndList != NULL && m_pWndList->GetSafeHwnd() != NULL)
        m_pWndList->SendMessage(QVTM_ONSETCONTROBACKSTAGEMMODE, TRUE);
    for (int i = 0; i < GetPageCount(); i++)
    {
        CQVTPPropertyPage* pPage = DYNAMIC_DOWNCAST(CQVTPPropertyPage, GetPage(i));
        if (pPage != NULL)
            pPage->GetImpl().SetBackstageMode();
    }
    return 0;
}

// ---- frame: the dialog implementation's themed caption and border ------------------------------

void CQVTPPropertySheet::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CPropertySheet::OnActivate(nState, pWndOther, bMinimized);
    m_Impl.OnActivate(nState, pWndOther);
}

// The parameters are taken from the current message, because the handler's signature leaves out
// lParam. A result of 0 means the change was refused, and then the themed caption must keep its
// present look.
BOOL CQVTPPropertySheet::OnNcActivate(BOOL bActive)
{
    const MSG* pMsg = GetCurrentMessage();
    const LRESULT lResult = DefWindowProc(WM_NCACTIVATE, pMsg->wParam, pMsg->lParam);
    if (lResult != 0)
        m_Impl.OnNcActivate(bActive);
    return (BOOL)lResult;
}

void CQVTPPropertySheet::OnEnable(BOOL bEnable)
{
    CPropertySheet::OnEnable(bEnable);
    // The themed caption of a disabled sheet is drawn as inactive.
    m_Impl.OnNcActivate(bEnable);
}

void CQVTPPropertySheet::OnDestroy()
{
    // The implementation is told first, while the base class has not yet handled the destruction.
    m_Impl.OnDestroy();
    CPropertySheet::OnDestroy();
}

void CQVTPPropertySheet::OnNcPaint()
{
    // A themed child sheet has no caption for the implementation to draw, only a border, so the
    // theme paints that directly.
    if (IsChildSheet() && (GetStyle() & WS_BORDER) && m_Impl.m_bVisualManagerStyle)
    {
        CQVTPVisualManager::GetInstance()->OnDrawControlNCBorder(this);
        return;
    }
    if (!m_Impl.OnNcPaint())
        Default();
}

LRESULT CQVTPPropertySheet::OnNcHitTest(CPoint point)
{
    // The value 0 is HTNOWHERE and serves as "not decided here", in which case the base class is
    // asked.
    const LRESULT nHit = m_Impl.OnNcHitTest(point);
    return nHit != 0 ? nHit : CPropertySheet::OnNcHitTest(point);
}

void CQVTPPropertySheet::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!m_Impl.OnNcCalcSize(bCalcValidRects, lpncsp))
        Default();
}

void CQVTPPropertySheet::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_Impl.OnNcMouseMove(nHitTest, point);
    Default();
}

void CQVTPPropertySheet::OnLButtonUp(UINT, CPoint point)
{
    m_Impl.OnLButtonUp(point);
    Default();
}

void CQVTPPropertySheet::OnMouseMove(UINT, CPoint point)
{
    m_Impl.OnMouseMove(point);
    Default();
}

void CQVTPPropertySheet::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (lpwndpos->flags & SWP_FRAMECHANGED)
        m_Impl.OnWindowPosChanged(lpwndpos);
    // The default handling sends WM_SIZE and WM_MOVE, so the shadow is looked up and moved only
    // after their handlers have run.
    Default();
    if (m_Impl.m_pShadow != NULL)
        m_Impl.m_pShadow->Reposition();
}

void CQVTPPropertySheet::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    m_Impl.OnGetMinMaxInfo(lpMMI);
    Default();
}

void CQVTPPropertySheet::OnCompositionChanged()
{
    m_Impl.OnDWMCompositionChanged();
}

int CQVTPPropertySheet::OnSetText(LPCTSTR)
{
    const int nResult = (int)Default();
    // With a themed frame the caption text is painted by the toolkit, so new text shows only after
    // the frame is redrawn.
    if (nResult != 0 && m_Impl.m_bVisualManagerStyle && m_Impl.m_bVisualManagerNCArea)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    return nResult;
}

// ---- painting --------------------------------------------------------------------------------

HBRUSH CQVTPPropertySheet::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (m_Impl.m_bVisualManagerStyle)
    {
        HBRUSH hbr = m_Impl.OnCtlColor(pDC, pWnd, nCtlColor);
        if (hbr != NULL)
            return hbr;
    }
    return CPropertySheet::OnCtlColor(pDC, pWnd, nCtlColor);
}

// Paints from back to front: the fill, the page's image in backstage mode, the frame lines, then
// the caption area and the footer line. If the theme does not fill the background, the base class
// does and the frame lines are left out. TRUE is returned either way, as the background is then
// complete.
BOOL CQVTPPropertySheet::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    BOOL bThemedFill = FALSE;
    if (m_Impl.m_bBackstageMode)
    {
        bThemedFill = pTheme->OnFillDlgBackstageBackground(pDC, this, rectClient);
        DrawPageBackgroundImage(pDC, this);
    }
    else if (m_Impl.m_bVisualManagerStyle)
        bThemedFill = pTheme->OnFillDialog(pDC, this, rectClient);
    if (!bThemedFill)
    {
        CPropertySheet::OnEraseBkgnd(pDC);
    }
    else
    {
        CPropertyPage* pActive = GetActivePage();
        if (m_bDrawPageFrame && pActive != NULL && pActive->GetSafeHwnd() != NULL)
        {
            CRect rectPage;
            pActive->GetWindowRect(rectPage);
            ScreenToClient(rectPage);
            pDC->FillSolidRect(rectClient.left, rectPage.bottom + 1, rectClient.Width(), 1,
                               qvtpGlobalData.ColorBarShadow);
        }
        if (m_nLook == PropSheetLook_Tree && m_pWndTree != NULL && m_pWndTree->GetSafeHwnd() != NULL)
        {
            CRect rectTree;
            m_pWndTree->GetWindowRect(rectTree);
            ScreenToClient(rectTree);
            // Inflated by one pixel so that the frame falls just outside the tree, where
            // InitNavigatorLayout left room for it.
            rectTree.InflateRect(1, 1);
            pDC->Draw3dRect(rectTree, qvtpGlobalData.ColorBarShadow, qvtpGlobalData.ColorBarShadow);
        }
    }
    DrawCaptionArea(pDC);
    DrawWizardFooterLine(pDC);
    return TRUE;
}

void CQVTPPropertySheet::DrawCaptionArea(CDC* pDC)
{
    if (m_nCaptionAreaHeight <= 0)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectStrip(rectClient.left, rectClient.top, rectClient.right, rectClient.top + m_nCaptionAreaHeight);
    if (m_bIsGlass)
    {
        // On extended glass the desktop composition shows black as transparent, so the glass
        // appears through this strip.
        pDC->FillSolidRect(rectStrip, RGB(0, 0, 0));
        return;
    }
    // The theme can clear this flag when its own fill needs no line below the caption area.
    BOOL bDrawLine = TRUE;
    if (m_Impl.m_bVisualManagerStyle)
        CQVTPVisualManager::GetInstance()->OnFillPropSheetHeaderArea(pDC, this, rectStrip, bDrawLine);
    else
        pDC->FillRect(rectStrip, &qvtpGlobalData.BrushBtnFace);
    if (!bDrawLine)
        return;
    const BOOL bVM = m_Impl.m_bVisualManagerStyle;
    // The two lines lie just below the strip: for an area 37 high, the shadow is at y = 37 and the
    // highlight at 38.
    pDC->FillSolidRect(rectStrip.left, rectStrip.bottom, rectStrip.Width(), 1,
                       bVM ? qvtpGlobalData.ColorBarShadow : qvtpGlobalData.ColorBtnShadow);
    pDC->FillSolidRect(rectStrip.left, rectStrip.bottom + 1, rectStrip.Width(), 1,
                       bVM ? qvtpGlobalData.ColorBarHilite : qvtpGlobalData.ColorBtnHilite);
}

void CQVTPPropertySheet::DrawWizardFooterLine(CDC* pDC)
{
    CPropertyPage* pActive = GetActivePage();
    if (!IsWizardSheet() || m_nHeaderHeight + m_nCaptionAreaHeight <= 0 || pActive == NULL ||
        pActive->GetSafeHwnd() == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectPage;
    pActive->GetWindowRect(rectPage);
    ScreenToClient(rectPage);
    // Leaves the same gap below the page as there is between the caption area and the page. With a
    // page from 47 to 248 and a caption area of 37, the gap is 10 and the line is at 47 + 248 - 37
    // = 258.
    const int y = rectPage.top + rectPage.bottom - m_nCaptionAreaHeight;
    const BOOL bVM = m_Impl.m_bVisualManagerStyle;
    int x1 = rectPage.left, x2 = rectPage.right;
    if (!bVM && m_nCaptionAreaHeight > 0 && !qvtpGlobalData.InHighContrast())
    {
        pDC->FillSolidRect(rectClient.left, rectClient.top, rectClient.Width(), y - rectClient.top,
                           RGB(255, 255, 255));
        x1 = rectClient.left;
        x2 = rectClient.right;
    }
    pDC->FillSolidRect(x1, y, x2 - x1, 1, bVM ? qvtpGlobalData.ColorBarShadow : qvtpGlobalData.ColorBtnShadow);
    pDC->FillSolidRect(x1, y + 1, x2 - x1, 1, bVM ? qvtpGlobalData.ColorBarHilite : qvtpGlobalData.ColorBtnHilite);
}

void CQVTPPropertySheet::OnPaint()
{
    // Outside an animation the sheet has nothing of its own to paint here, since its background is
    // drawn in OnEraseBkgnd.
    const CRect rectTransition = GetPageRect();
    if (!IsTransitionRunning() || rectTransition.IsRectEmpty())
    {
        Default();
        return;
    }
    CPaintDC dcPaint(this);
    if (m_nLook == PropSheetLook_Wizard)
    {
        // The common tab control would paint over the animation, so it is hidden as soon as the
        // first step is drawn.
        CTabCtrl* pTab = GetTabControl();
        if (pTab != NULL && pTab->IsWindowVisible())
            pTab->ShowWindow(SW_HIDE);
    }
    CQVTPMemDC memDC(dcPaint, rectTransition);
    CDC* pDC = &memDC.GetDC();
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // The fills are tried in turn: backstage, then the themed dialog, and the plain brush only if
    // neither has painted. The area must be filled completely, as the memory DC is copied over
    // what was there.
    if (!(m_Impl.m_bBackstageMode && pTheme->OnFillDlgBackstageBackground(pDC, this, rectTransition)) &&
        !(m_Impl.m_bVisualManagerStyle && pTheme->OnFillDialog(pDC, this, rectTransition)))
        pDC->FillRect(rectTransition, &qvtpGlobalData.BrushBarFace);
    DrawTransition(pDC, FALSE);
}

void CQVTPPropertySheet::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // The caption area is part of the client, so a press there is turned into a press on the real
    // caption, which lets the sheet be moved by it.
    if (m_nCaptionAreaHeight > 0 && point.y >= rectClient.top && point.y < rectClient.top + m_nCaptionAreaHeight)
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    m_Impl.OnLButtonDown(point);
    CPropertySheet::OnLButtonDown(nFlags, point);
}

// ---- the sheet as a control ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQVTPPropertySheetCtrl, CQVTPPropertySheet)

BEGIN_MESSAGE_MAP(CQVTPPropertySheetCtrl, CQVTPPropertySheet)
    ON_WM_SIZE()
    ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

CQVTPPropertySheetCtrl::CQVTPPropertySheetCtrl() : m_bAutoDelete(TRUE), m_hAccel(NULL) {}

CQVTPPropertySheetCtrl::~CQVTPPropertySheetCtrl() {}

BOOL CQVTPPropertySheetCtrl::OnInitDialog()
{
    const BOOL bResult = CQVTPPropertySheet::OnInitDialog();
    // Lets the host dialog's keyboard navigation go into the controls of the sheet.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // InitNavigatorLayout may have asked for the line under the page, which the sheet does not
    // draw when it is used as a control.
    m_bDrawPageFrame = FALSE;
    ResizeControl();
    return bResult;
}

// Stretches the tab control over the client and sizes each page that already has a window. The top
// of the page, measured in the tab control, is the height taken by the tabs. With a client of 300
// x 200, a page top of 24 and edges of 2 pixels, the page becomes 300 - 6 = 294 wide and 200 - 24
// - 2 = 174 high.
void CQVTPPropertySheetCtrl::ResizeControl()
{
    if (m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    CWnd* pTab = NULL;
    if (m_pWndTab != NULL && m_pWndTab->GetSafeHwnd() != NULL)
    {
        // The tab window recalculates its layout before it and the pages are measured.
        m_pWndTab->RecalcLayout();
        pTab = m_pWndTab;
    }
    else
    {
        pTab = GetTabControl();
    }
    if (pTab == NULL)
        return;
    pTab->SetWindowPos(NULL, 0, 0, rectClient.Width(), rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < GetPageCount(); i++)
    {
        CPropertyPage* pPage = GetPage(i);
        if (pPage->GetSafeHwnd() == NULL)
            continue;
        CRect rectPage;
        pPage->GetWindowRect(rectPage);
        pTab->ScreenToClient(rectPage);
        pPage->SetWindowPos(NULL, 0, 0, rectClient.Width() - 3 * ::GetSystemMetrics(SM_CXEDGE),
                            rectClient.Height() - rectPage.top - ::GetSystemMetrics(SM_CYEDGE),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RedrawWindow();
}

void CQVTPPropertySheetCtrl::OnSize(UINT nType, int cx, int cy)
{
    // The base class and ResizeControl move the same windows one after the other; with drawing
    // off, only the final state is seen. Everything is repainted below, because nothing was drawn
    // in between.
    SendMessage(WM_SETREDRAW, FALSE);
    CQVTPPropertySheet::OnSize(nType, cx, cy);
    ResizeControl();
    if (m_pWndTab != NULL && m_pWndTab->GetSafeHwnd() != NULL)
        SetActivePage(GetActiveIndex());
    SendMessage(WM_SETREDRAW, TRUE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

BOOL CQVTPPropertySheetCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // The pages are sized before the base class handles the tab change.
    if (pNMHDR != NULL && pNMHDR->code == TCN_SELCHANGE)
        ResizeControl();
    return CQVTPPropertySheet::OnNotify(wParam, lParam, pResult);
}

// A caption press sent by the dragging code arrives here, but a sheet inside another window should
// not move by itself. It goes on to the parent with its screen coordinates unchanged, so the host
// is dragged instead.
void CQVTPPropertySheetCtrl::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CWnd* pParent = GetParent();
    if (nHitTest == HTCAPTION && m_Impl.m_bDragClientArea && pParent != NULL)
    {
        pParent->SendMessage(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(point.x, point.y));
        return;
    }
    CQVTPPropertySheet::OnNcLButtonDown(nHitTest, point);
}

BOOL CQVTPPropertySheetCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The control's own accelerators come before dialog keys and the navigator handling of the
    // base class.
    if (m_hAccel != NULL && ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    return CQVTPPropertySheet::PreTranslateMessage(pMsg);
}

// The last call for the window, so the object may delete itself here, after the base class has
// finished. This applies to modeless sheets with m_bAutoDelete, which starts as TRUE: such an
// object must come from new, and one held as a member or on the stack needs the flag cleared.
void CQVTPPropertySheetCtrl::PostNcDestroy()
{
    CQVTPPropertySheet::PostNcDestroy();
    if (m_bModeless && m_bAutoDelete)
        delete this;
}
