// The Menu page of the customization sheet.
#include "QVTPMenuPage.h"

#include "QVTPContextMenuManager.h"
#include "QVTPCustomizePageSupport.h"
#include "QVTPMenuBar.h"
#include "QVTPMenuHash.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"

// Lets the user pick a frame menu to edit in the live menu bar, or a context menu to edit in an
// open popup. Choosing a frame menu stores the bar's buttons under m_hmenuSelected and then
// rebuilds the bar from the chosen menu. m_hmenuCurr remembers the menu that belongs on the bar,
// and OnDestroy puts it back. Context menus work likewise through m_pContextMenu, whose buttons
// and position are kept before it closes. Both sides hand their buttons over through qvtpMenuHash,
// so storing has to come before any rebuild or close.
IMPLEMENT_DYNCREATE(CQVTPMenuPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVTPMenuPage, CPropertyPage)
ON_CBN_SELCHANGE(16621, OnSelchangeMenuSelector)
ON_CBN_SELCHANGE(16622, OnSelchangeContextMenuSelector)
ON_BN_CLICKED(16623, OnResetMenu)
ON_BN_CLICKED(16624, OnResetFrameMenu)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
const UINT kCantCustomizeId = 16007;
const UINT kDefaultMenuId = 16106;
const UINT kDefaultMenuDescrId = 16107;
const UINT kNoContextMenuId = 16108;
const UINT kResetMenuPromptId = 16113;
// The ids run on without a gap: OnInitDialog adds 17110 to 17114 as entries 0 to 4.
const UINT kFirstAnimationId = 17110; // None, Unfold, Slide, Fade, [Default]
const int kAnimationEntries = 5;

// The last context popup's place, for the next one in this process.
CPoint g_ptContextMenu(100, 100);

// Does nothing for a control that has no window.
void ShowControl(CWnd* pWnd, BOOL bShow)
{
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}
} // namespace

// Animation and shadow settings are copied from the toolkit's current ones here and written back
// in OnDestroy.
CQVTPMenuPage::CQVTPMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD), m_iMenuAnimationType(CQVTPToolBar::Statics().MenuAnimation),
      m_bMenuShadows(CQVTPToolBar::Statics().MenuShadows), m_pMenuBar(NULL), m_hmenuCurr(NULL), m_hmenuSelected(NULL),
      m_pContextMenu(NULL), m_uiContextMenuResId(0), m_bIsDefaultMDIMenu(FALSE), m_bAutoSet(bAutoSet),
      m_pParentFrame(pParentFrame)
{
}

CQVTPMenuPage::~CQVTPMenuPage() {}

// Gives (100, 100) until a popup's position has been kept by KeepContextPopup.
CPoint CQVTPMenuPage::GetContextMenuPosition()
{
    return g_ptContextMenu;
}

void CQVTPMenuPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 16621, m_wndMenuesList);
    DDX_Control(pDX, 16507, m_wndMenuIcon);
    DDX_Control(pDX, 16508, m_wndContextMenuCaption);
    DDX_Control(pDX, 16622, m_wndContextMenus);
    DDX_Control(pDX, 16623, m_wndResetMenuButton);
    DDX_Control(pDX, 16624, m_wndResetFrameMenuButton);
    DDX_Control(pDX, 16519, m_wndContextHint);
    DDX_Control(pDX, 16520, m_wndContextFrame);
    DDX_Control(pDX, 16543, m_wndAnimationsLabel);
    DDX_Control(pDX, 16625, m_wndMenuAnimations);
    DDX_Control(pDX, 16626, m_wndMenuShadows);
    DDX_Text(pDX, 16506, m_strMenuDescr);
    // Both combo boxes are exchanged by text. The handlers therefore read the controls before they
    // write them back; otherwise the old name would undo the user's new choice.
    DDX_CBString(pDX, 16622, m_strContextMenuName);
    DDX_CBString(pDX, 16621, m_strMenuName);
    DDX_CBIndex(pDX, 16625, m_iMenuAnimationType);
    DDX_Check(pDX, 16626, m_bMenuShadows);
}

BOOL CQVTPMenuPage::OnInitDialog()
{
    {
        CQVTPLocalResource scope;
        CPropertyPage::OnInitDialog();
    }
    for (int i = 0; i < kAnimationEntries; i++)
        m_wndMenuAnimations.AddString(QVTPLoadToolkitString(kFirstAnimationId + i));
    // The system default is not a list index, so it is shown as the last entry: with five entries,
    // index 4. OnDestroy maps it back.
    if (m_iMenuAnimationType == CQVTPPopupMenu::SystemDefault)
        m_iMenuAnimationType = m_wndMenuAnimations.GetCount() - 1;
    // The base class already filled the controls, but the animation list was still empty then, so
    // its selection has to be set again.
    UpdateData(FALSE);

    if (m_pMenuBar == NULL)
    {
        const CObList& lstBars = CQVTPToolBar::GetAllToolbars();
        // Takes the first menu bar in the toolbar list whose window still exists.
        for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL && m_pMenuBar == NULL;)
        {
            CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(lstBars.GetNext(pos));
            if (CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != NULL)
                m_pMenuBar = DYNAMIC_DOWNCAST(CQVTPMenuBar, pBar);
        }
    }

    if (m_pMenuBar != NULL)
    {
        // Through this pointer the bar's RestoreOriginalState reaches SelectMenu; OnDestroy clears
        // it.
        m_pMenuBar->m_pMenuPage = this;
        m_hmenuCurr = m_pMenuBar->GetMenu();
        m_pMenuBar->SetHighlightedButton(-1);
        qvtpMenuHash.SaveMenuBar(m_hmenuCurr, m_pMenuBar);

        // The entry's item data holds the template pointer, and 0 marks the frame's own menu.
        // Without a matching template the frame's entry is selected and m_bIsDefaultMDIMenu is
        // set.
        int iCurrent = m_bAutoSet ? QVTPAddDocTemplates(m_wndMenuesList, TRUE, m_hmenuCurr) : -1;
        const int iDefault = m_wndMenuesList.AddString(QVTPLoadToolkitString(kDefaultMenuId));
        m_wndMenuesList.SetItemData(iDefault, 0);
        if (iCurrent < 0)
        {
            iCurrent = iDefault;
            m_bIsDefaultMDIMenu = TRUE;
        }
        m_wndMenuesList.SetCurSel(iCurrent);
        // The handler called next first stores the bar under m_hmenuSelected, so this must name
        // the menu the bar holds now.
        m_hmenuSelected = m_hmenuCurr;
        OnSelchangeMenuSelector();
    }
    else
    {
        m_wndMenuesList.EnableWindow(FALSE);
        m_wndResetFrameMenuButton.EnableWindow(FALSE);
        m_strMenuDescr = QVTPLoadToolkitString(kCantCustomizeId);
        UpdateData(FALSE);
    }

    // Entry 0 stands for no context menu; the selection handler opens nothing for it.
    m_wndContextMenus.AddString(QVTPLoadToolkitString(kNoContextMenuId));
    m_wndContextMenus.SetCurSel(0);
    if (g_pQVTPContextMenuManager != NULL)
    {
        CStringList lstNames;
        g_pQVTPContextMenuManager->ListMenuNames(lstNames);
        for (POSITION pos = lstNames.GetHeadPosition(); pos != NULL;)
            m_wndContextMenus.AddString(lstNames.GetNext(pos));
        // The entry for no menu is always there, so a count of 1 means the manager listed none.
        const BOOL bAny = m_wndContextMenus.GetCount() > 1;
        m_wndContextMenuCaption.EnableWindow(bAny);
        m_wndContextMenus.EnableWindow(bAny);
    }
    else
    {
        ShowControl(&m_wndContextMenuCaption, FALSE);
        ShowControl(&m_wndContextMenus, FALSE);
        ShowControl(&m_wndContextHint, FALSE);
        ShowControl(&m_wndContextFrame, FALSE);
        ShowControl(&m_wndResetMenuButton, FALSE);
    }

    // A page outside a customize sheet has no flags, which hides both the shadow and the animation
    // controls.
    const UINT uiFlags = QVTPSheetOf(this) != NULL ? QVTPSheetOf(this)->GetFlags() : 0;
    if (!(uiFlags & CQVTPToolbarCustomize::FlagMenuShadows))
        ShowControl(&m_wndMenuShadows, FALSE);
    if (!(uiFlags & CQVTPToolbarCustomize::FlagMenuAnimations))
    {
        ShowControl(&m_wndAnimationsLabel, FALSE);
        ShowControl(&m_wndMenuAnimations, FALSE);
    }
    return TRUE;
}

// Stores the bar's buttons under the selected menu. A NULL m_hmenuSelected means the bar's content
// belongs to no entry and must not be stored.
void CQVTPMenuPage::SaveMenu()
{
    if (m_pMenuBar == NULL || m_hmenuSelected == NULL)
        return;
    m_pMenuBar->SetHighlightedButton(-1);
    qvtpMenuHash.SaveMenuBar(m_hmenuSelected, m_pMenuBar);
}

// ---- frame menus -----------------------------------------------------------------------------

void CQVTPMenuPage::OnSelchangeMenuSelector()
{
    UpdateData();
    if (m_pMenuBar == NULL)
        return;
    // The edits to the previous menu live in the bar alone, and BuildFromMenu below replaces them.
    SaveMenu();

    const int iSel = m_wndMenuesList.GetCurSel();
    if (iSel < 0)
    {
        m_strMenuDescr.Empty();
        m_wndMenuIcon.SetIcon(NULL);
        m_hmenuSelected = NULL;
        UpdateData(FALSE);
        return;
    }
    CMultiDocTemplate* pTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(iSel));
    HICON hIcon = NULL;
    HMENU hMenu = NULL;
    if (pTemplate != NULL)
    {
        pTemplate->GetDocString(m_strMenuDescr, CDocTemplate::regFileTypeName);
        if (CWinApp* pApp = AfxGetApp())
            hIcon = pApp->LoadIcon(pTemplate->m_nIDResource);
        if (hIcon == NULL)
            hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
        // This handle is the key under which the menu is stored, so it has to be read anew each
        // time: a reset replaces it.
        hMenu = pTemplate->m_hMenuShared;
    }
    else
    {
        m_strMenuDescr = QVTPLoadToolkitString(kDefaultMenuDescrId);
        CWnd* pMain = AfxGetMainWnd();
        if (pMain == NULL)
            pMain = m_pParentFrame;
        if (pMain != NULL && pMain->GetSafeHwnd() != NULL)
            hIcon = (HICON)::GetClassLongPtr(pMain->GetSafeHwnd(), GCLP_HICON);
        hMenu = m_pMenuBar->GetDefaultMenu();
    }
    // Not forced, so buttons stored for this menu earlier can be used instead of its resource.
    if (hMenu != NULL)
        m_pMenuBar->BuildFromMenu(hMenu, FALSE, FALSE);
    m_wndMenuIcon.SetIcon(hIcon);
    // From here on SaveMenu files the bar under the new menu.
    m_hmenuSelected = hMenu;
    UpdateData(FALSE);
}

// Selects a template's entry as if the user had picked it; NULL finds the frame's entry, whose
// item data is 0. FALSE is returned if the template is not listed.
BOOL CQVTPMenuPage::SelectMenu(CMultiDocTemplate* pTemplate, BOOL bSaveMenu)
{
    for (int i = 0; i < m_wndMenuesList.GetCount(); i++)
        if (reinterpret_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(i)) == pTemplate)
        {
            m_wndMenuesList.SetCurSel(i);
            // With m_hmenuSelected cleared, SaveMenu in the handler below returns early. Callers
            // that have just rebuilt the menus need this, as the old handle may be gone.
            if (!bSaveMenu)
                m_hmenuSelected = NULL;
            if (m_pMenuBar != NULL)
                m_hmenuCurr = m_pMenuBar->GetMenu();
            // Setting the selection from code sends no CBN_SELCHANGE, so the handler is called
            // directly.
            OnSelchangeMenuSelector();
            return TRUE;
        }
    return FALSE;
}

// Replaces the selected menu with a fresh copy of its resource, after asking. The new handle takes
// over in the template or frame, the hash and this page before the old one is destroyed.
void CQVTPMenuPage::OnResetFrameMenu()
{
    UpdateData();
    const int iSel = m_wndMenuesList.GetCurSel();
    if (m_pMenuBar == NULL || iSel < 0)
        return;
    CString strPrompt;
    strPrompt.Format(QVTPLoadToolkitString(kResetMenuPromptId), (LPCTSTR)m_strMenuName);
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    CMultiDocTemplate* pTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(iSel));
    const HINSTANCE hInst = AfxGetResourceHandle();
    HMENU hOld = NULL;
    HMENU hNew = NULL;
    if (pTemplate != NULL)
    {
        // Loaded before anything is changed, so a failure leaves the old menu in use.
        hNew = ::LoadMenu(hInst, MAKEINTRESOURCE(pTemplate->m_nIDResource));
        if (hNew == NULL)
            return;
        hOld = pTemplate->m_hMenuShared;
        pTemplate->m_hMenuShared = hNew;
        m_pMenuBar->BuildFromMenu(hNew, FALSE, FALSE);
        CQVTPMenuBar::UpdateChildFrameHandles(pTemplate);
        // A nonzero answer asks for a new layout. The bar is stored after the message, so the
        // frame's own changes to it are kept.
        if (m_pParentFrame != NULL &&
            m_pParentFrame->SendMessage(QVTTOOLBAR_RESETMENU, pTemplate->m_nIDResource) != 0)
            m_pMenuBar->AdjustLayout();
        qvtpMenuHash.SaveMenuBar(hNew, m_pMenuBar);
        // If the menu to put back on leaving was the one replaced, it must follow to the new
        // handle.
        if (hOld == m_hmenuCurr)
            m_hmenuCurr = hNew;
    }
    else
    {
        const UINT uiResId = m_pMenuBar->GetDefaultMenuResId();
        // A resource id of 0 means there is no frame menu to reload.
        if (uiResId == 0 || (hNew = ::LoadMenu(hInst, MAKEINTRESOURCE(uiResId))) == NULL)
            return;
        // Fetched before the hook and the frame are given the new menu, so that the old one can
        // still be destroyed below.
        hOld = m_pMenuBar->GetDefaultMenu();
        m_pMenuBar->OnFrameMenuHook(hNew);
        m_pMenuBar->BuildFromMenu(hNew, TRUE, FALSE);
        if (m_pParentFrame != NULL)
        {
            if (m_pParentFrame->SendMessage(QVTTOOLBAR_RESETMENU, uiResId) != 0)
                m_pMenuBar->AdjustLayout();
            m_pParentFrame->m_hMenuDefault = hNew;
        }
        qvtpMenuHash.SaveMenuBar(hNew, m_pMenuBar);
        if (m_bIsDefaultMDIMenu || hOld == m_hmenuCurr)
            m_hmenuCurr = hNew;
    }
    // The shown menu is the new one: the old handle is destroyed below.
    m_hmenuSelected = hNew;
    if (m_pParentFrame != NULL)
        m_pParentFrame->OnUpdateFrameMenu(m_hmenuCurr);
    if (hOld != NULL && hOld != hNew)
    {
        // Removed from the hash first, since a later menu could get the same handle value and pick
        // up these buttons.
        qvtpMenuHash.RemoveMenu(hOld);
        ::DestroyMenu(hOld);
    }
    m_pMenuBar->Invalidate();
    m_pMenuBar->UpdateWindow();
}

// ---- context menus ----------------------------------------------------------------------------

void CQVTPMenuPage::KeepContextPopup()
{
    // A popup without a window has no position to keep.
    if (m_pContextMenu == NULL || m_pContextMenu->GetSafeHwnd() == NULL)
        return;
    CRect rect;
    m_pContextMenu->GetWindowRect(&rect);
    g_ptContextMenu = rect.TopLeft();
    // The popup's edits are stored under its own menu handle, while its bar still exists.
    qvtpMenuHash.SaveMenuBar(m_pContextMenu->GetHMenu(), m_pContextMenu->GetMenuBar());
}

void CQVTPMenuPage::OnSelchangeContextMenuSelector()
{
    // Stays off unless a popup is really opened below.
    m_wndResetMenuButton.EnableWindow(FALSE);
    if (g_pQVTPContextMenuManager == NULL)
        return;
    m_uiContextMenuResId = 0;
    if (CQVTPPopupMenu* pOpen = m_pContextMenu)
    {
        KeepContextPopup();
        m_pContextMenu = NULL; // closing it tells this page nothing more
        if (pOpen->GetSafeHwnd() != NULL)
            pOpen->SendMessage(WM_CLOSE);
    }
    // Covers both entry 0 and the -1 of an empty selection.
    if (m_wndContextMenus.GetCurSel() <= 0)
        return;

    UpdateData();
    HMENU hMenu = g_pQVTPContextMenuManager->GetMenuByName(m_strContextMenuName, &m_uiContextMenuResId);
    if (hMenu == NULL)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    CQVTPPopupMenu* pPopup = new CQVTPPopupMenu(this, m_strContextMenuName);
    // The handle belongs to the context menu manager.
    pPopup->SetAutoDestroy(FALSE);
    CWnd* pParent = QVTPSheetOf(this) != NULL ? QVTPSheetOf(this)->GetTopLevelFrame() : NULL;
    if (pParent == NULL)
        pParent = m_pParentFrame;
    m_pContextMenu = pPopup;
    // A context menu resource is a menu bar whose first submenu holds the rows to show.
    if (pPopup->Create(pParent, g_ptContextMenu.x, g_ptContextMenu.y, ::GetSubMenu(hMenu, 0)))
        m_wndResetMenuButton.EnableWindow(TRUE);
    else
    {
        // A popup that fails frees itself.
        m_pContextMenu = NULL;
        AfxMessageBox(_T("Can't create context menu!"));
    }
}

// For a popup that closes by itself. When the page closes it, m_pContextMenu is already NULL and
// this returns at once, so nothing is stored twice.
void CQVTPMenuPage::CloseContextMenu(CQVTPPopupMenu* pMenu)
{
    if (m_pContextMenu == NULL || pMenu != m_pContextMenu)
        return;
    KeepContextPopup();
    m_pContextMenu = NULL;
    // The controls may already be gone when the popup closes late.
    if (m_wndContextMenus.GetSafeHwnd() != NULL)
    {
        m_wndContextMenus.SetCurSel(0);
        m_wndResetMenuButton.EnableWindow(FALSE);
    }
    m_uiContextMenuResId = 0;
}

// Puts the resource's rows into the open popup, then closes and reopens it through the selection
// handler.
void CQVTPMenuPage::OnResetMenu()
{
    if (g_pQVTPContextMenuManager == NULL)
        return;
    UpdateData();
    CString strPrompt;
    strPrompt.Format(QVTPLoadToolkitString(kResetMenuPromptId), (LPCTSTR)m_strContextMenuName);
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    UINT uiResId = 0;
    HMENU hMenu = g_pQVTPContextMenuManager->GetMenuByName(m_strContextMenuName, &uiResId);
    if (hMenu == NULL)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    if (m_pContextMenu != NULL)
    {
        m_pContextMenu->GetMenuBar()->ImportFromMenu(::GetSubMenu(hMenu, 0), FALSE);
        // The frame gets the popup while it is still open, so its changes are stored together with
        // the imported rows.
        if (m_pParentFrame != NULL)
            m_pParentFrame->SendMessage(QVTTOOLBAR_RESETCONTEXTMENU, uiResId, (LPARAM)m_pContextMenu);
    }
    // The combo box still names this menu: the handler keeps the open popup's rows in the hash,
    // closes it and creates a new one. m_pContextMenu is a different object afterwards, or NULL if
    // that failed.
    OnSelchangeContextMenuSelector();
    if (m_pContextMenu != NULL)
    {
        m_pContextMenu->RecalcLayout();
        m_pContextMenu->GetMenuBar()->Invalidate();
        m_pContextMenu->GetMenuBar()->UpdateWindow();
    }
}

// ---- leaving -----------------------------------------------------------------------------------

void CQVTPMenuPage::OnDestroy()
{
    // The controls still exist here, so the last settings can be read.
    UpdateData();
    // Turns the last entry back into the system default: with five entries, 4 becomes
    // SystemDefault and 0 to 3 are passed on as they are.
    CQVTPPopupMenu::SetAnimationType(m_iMenuAnimationType == m_wndMenuAnimations.GetCount() - 1
                                         ? (int)CQVTPPopupMenu::SystemDefault
                                         : m_iMenuAnimationType);
    if (m_pMenuBar != NULL)
    {
        m_pMenuBar->m_pMenuPage = NULL;
        // The bar may hold another menu than the one it showed before. Its edits are stored first,
        // then the menu in m_hmenuCurr is built again.
        SaveMenu();
        if (m_hmenuCurr != NULL)
            m_pMenuBar->BuildFromMenu(m_hmenuCurr, FALSE, FALSE);
    }
    if (CQVTPPopupMenu* pOpen = m_pContextMenu)
    {
        // Ends a drag or mouse capture in the popup's bar before its buttons are stored.
        if (pOpen->GetSafeHwnd() != NULL)
            pOpen->GetMenuBar()->SendMessage(WM_CANCELMODE);
        KeepContextPopup();
        // Cleared before WM_CLOSE, so that CloseContextMenu ignores this popup.
        m_pContextMenu = NULL;
        if (pOpen->GetSafeHwnd() != NULL)
            pOpen->SendMessage(WM_CLOSE);
    }
    CQVTPToolBar::Statics().MenuShadows = m_bMenuShadows;
    CPropertyPage::OnDestroy();
}
