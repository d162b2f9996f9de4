// Property sheets and pages on the system's property sheet control. The sheet window
// is attached by the creation hook; each page attaches itself in its dialog procedure.
#include "winstate.h"

#include <afxdlgs.h>

#include <algorithm>
#include <exception>

// Wraps the system's property sheet control in a sheet object and page objects. Pages are
// collected in a list, BuildHeader turns them into the control's structures, and Create or DoModal
// opens the sheet. Both open it modeless; DoModal then runs its own message loop and lets
// ContinueModal detect the end. Objects meet their windows through a per-thread creation hook,
// which is armed just before a window is made and has to be disarmed after the control returns.
// From then on the control's notifications reach a page in OnNotify, which translates them into
// virtual calls.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// ---- CPropertyPage -----------------------------------------------------------------------------
namespace
{
// The sheet control calls this just before it creates a page's window: the creation hook
// then attaches the page, so that the page's map sees WM_CREATE and WM_SETFONT as well.
UINT CALLBACK AfxPropPageCallback(HWND, UINT message, LPPROPSHEETPAGE ppsp)
{
    // Other callback messages need no work here. lParam is the page object that CommonConstruct
    // stored, and a page that already has a window is not hooked a second time.
    if (message == PSPCB_CREATE && ppsp != NULL)
    {
        CPropertyPage* pPage = reinterpret_cast<CPropertyPage*>(ppsp->lParam);
        if (pPage != NULL && pPage->m_hWnd == NULL)
            CWnd::HookWindowCreate(pPage);
    }
    return 1; // go on creating the page
}

// Disarms the creation hook after the sheet control was called; TRUE when it was still
// waiting for pWnd, which therefore never got its window.
BOOL DisarmCreationHook(CWnd* pWnd)
{
    // The state belongs to the thread, so arming and disarming must happen on the thread that
    // creates the window.
    AFX_THREAD_WND_STATE& state = AfxThreadWndState();
    BOOL bWaiting = state.pWndInit == pWnd;
    state.pWndInit = NULL; // a page whose window was never made must not take the next one
    return bWaiting;
}
}

// Handles only WM_INITDIALOG; FALSE leaves other messages to the dialog manager. Normally the hook
// has attached the page already and only OnInitDialog remains to be called.
INT_PTR CALLBACK AfxPropPageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // Called by the system's dialog code: a boundary.
    try
    {
        CPropertyPage* pPage = DYNAMIC_DOWNCAST(CPropertyPage, CWnd::FromHandlePermanent(hWnd));
        if (pPage == NULL)
        {
            // The creation hook missed the page: attach it now and put our procedure in front.
            const PROPSHEETPAGE* ppsp = reinterpret_cast<const PROPSHEETPAGE*>(lParam);
            pPage = reinterpret_cast<CPropertyPage*>(ppsp->lParam);
            // Disarmed before subclassing, otherwise the page would still be waiting and could be
            // attached to the next window made on this thread.
            DisarmCreationHook(pPage);
            if (pPage == NULL || !pPage->SubclassWindow(hWnd))
                return TRUE;
            pPage->PreInitDialog();
        }
        // The result tells the dialog manager whether to set the default focus: FALSE means the
        // page has set it itself.
        return pPage->OnInitDialog();
    }
    catch (CException* e)
    {
        // The handler gets a message made up from what is known here; the parameters are passed as
        // 0.
        MSG msg = {hWnd, message, 0, 0, 0, {0, 0}};
        AfxHandleBoundaryException(e, &msg);
        e->Delete();
    }
    catch (const std::exception& e)
    {
        AfxReportUnknownException("property page initialisation", e.what());
    }
    catch (...)
    {
        AfxReportUnknownException("property page initialisation", "unknown exception");
    }
    // After a reported exception the page stays open with the default focus.
    return TRUE;
}

CPropertyPage::CPropertyPage() { CommonConstruct(NULL, 0); }

// The unnamed last argument is accepted but ignored.
CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD)
{
    CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption) { CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption); }
void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption) { CommonConstruct(lpszTemplateName, nIDCaption); }

// Resets m_psp completely, so changes to its fields must come after construction or a call to
// Construct.
void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    m_lpszTemplateName = lpszTemplateName;
    // A numeric template also serves as help ID: template 130 gives m_nIDHelp 130. A template
    // given by name leaves m_nIDHelp as it was.
    if (lpszTemplateName != NULL && IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD((DWORD_PTR)lpszTemplateName);
    m_psp = PROPSHEETPAGE{};
    m_psp.dwSize = sizeof(PROPSHEETPAGE);
    m_psp.dwFlags = PSP_USECALLBACK;
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.pfnDlgProc = AfxPropPageDlgProc;
    m_psp.pfnCallback = AfxPropPageCallback;
    // AfxPropPageCallback and AfxPropPageDlgProc find the object through this pointer, so a page
    // must stay at the same address while its sheet uses it.
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    // With caption 0 the flag stays off and the tab shows the title from the dialog template.
    if (nIDCaption != 0)
    {
        m_strCaption.LoadString(nIDCaption);
        // Points into m_strCaption rather than copying it. Whoever changes the string later must
        // set pszTitle again.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    m_bFirstSetActive = TRUE;
}

// NULL when the page has no window or its parent is not attached to a CPropertySheet.
CPropertySheet* CPropertyPage::GetParentSheet() const
{
    return DYNAMIC_DOWNCAST(CPropertySheet, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

// Tells the sheet that this page has unsaved changes or none, which governs the Apply button.
// Without a window there is no parent and nothing happens.
void CPropertyPage::SetModified(BOOL bChanged)
{
    HWND hWndSheet = ::GetParent(m_hWnd);
    if (hWndSheet != NULL)
        ::SendMessage(hWndSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

// The sheet passes the message on to its pages in turn until one of them returns a nonzero value,
// which becomes the result.
LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam);
}

BOOL CPropertyPage::OnInitDialog() { return CDialog::OnInitDialog(); }

// Refreshes the controls from the page's variables on later visits. BuildHeader sets the flag
// again for each showing, as the page's window is then new.
BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE; // OnInitDialog has filled the controls
    else
        UpdateData(FALSE);
    return TRUE;
}

// Moves the controls' contents into the variables. When validation fails the result is FALSE, and
// OnNotify keeps the user on the page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// Does not call UpdateData itself: the sheet sends PSN_KILLACTIVE to the active page before
// PSN_APPLY, so the data has been collected by then.
BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
// For Back and Next, 0 allows the move and -1 stays on the page; OnNotify passes the value through
// unchanged.
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The sheet does the keyboard navigation for its pages.
    (void)pMsg;
    return FALSE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Notifications from the page's own controls take the ordinary dialog route; only those sent
    // by the sheet are translated below.
    if (pNMHDR->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);
    switch (pNMHDR->code)
    {
    // The virtuals return TRUE for consent, but the control's codes differ by notification. For
    // PSN_KILLACTIVE, PSN_QUERYCANCEL and PSN_WIZFINISH a TRUE result means refusal, hence the
    // reversed values; here refusal is -1.
    case PSN_SETACTIVE: *pResult = OnSetActive() ? 0 : -1; return TRUE;
    case PSN_KILLACTIVE: *pResult = OnKillActive() ? FALSE : TRUE; return TRUE;
    case PSN_APPLY: *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; return TRUE;
    case PSN_RESET: OnReset(); *pResult = 0; return TRUE;
    case PSN_QUERYCANCEL: *pResult = OnQueryCancel() ? FALSE : TRUE; return TRUE;
    case PSN_WIZNEXT: *pResult = OnWizardNext(); return TRUE;
    case PSN_WIZBACK: *pResult = OnWizardBack(); return TRUE;
    case PSN_WIZFINISH: *pResult = OnWizardFinish() ? FALSE : TRUE; return TRUE;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

// ---- CPropertySheet -----------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { CommonConstruct(NULL, 0); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

// Destroys a window that is still open. The pages are left alone, as the sheet only stores
// pointers to them.
CPropertySheet::~CPropertySheet()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption.LoadString(nIDCaption);
    CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption;
    CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    m_psh = PROPSHEETHEADER{};
    m_psh.dwSize = sizeof(PROPSHEETHEADER);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    // Not checked here, since pages are added later; BuildHeader corrects a number that is out of
    // range.
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

// The sheet does not take ownership, so the page must outlive its use in the sheet. Before the
// window exists the page is only listed; on an open sheet it is added to the control at once.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.push_back(pPage);
    if (m_hWnd != NULL)
    {
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPage(&pPage->m_psp);
        if (hPage == NULL || !::SendMessage(m_hWnd, PSM_ADDPAGE, 0, (LPARAM)hPage))
        {
            // A page handle belongs to the control only after PSM_ADDPAGE succeeded, so a refused
            // one is destroyed here. The list entry goes too, keeping the list and the control in
            // step.
            if (hPage != NULL)
                ::DestroyPropertySheetPage(hPage);
            m_pages.pop_back();
            AfxThrowMemoryException();
        }
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

// An index outside the list is ignored. Pages behind the removed one move down by one, in the list
// as in the control.
void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    if (m_hWnd != NULL)
        ::SendMessage(m_hWnd, PSM_REMOVEPAGE, nPage, 0);
    m_pages.erase(m_pages.begin() + nPage);
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : (int)(it - m_pages.begin());
}

// Before the window exists this is the start page, which need not be a valid index; GetActivePage
// checks the range for that reason.
int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == NULL)
        return (int)m_psh.nStartPage;
    HWND hWndTab = (HWND)::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    return (int)::SendMessage(hWndTab, TCM_GETCURSEL, 0, 0);
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (m_hWnd != NULL)
    {
        // An open sheet is asked for the page's window, and the object comes from the permanent
        // handle map.
        HWND hWndPage = (HWND)::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
        return DYNAMIC_DOWNCAST(CPropertyPage, CWnd::FromHandlePermanent(hWndPage));
    }
    int nIndex = GetActiveIndex();
    return nIndex >= 0 && nIndex < GetPageCount() ? m_pages[(size_t)nIndex] : NULL;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == NULL)
    {
        // GetPageIndex gives -1 for a page that is not listed. Stored unsigned, that is larger
        // than any page count, so BuildHeader falls back to page 0.
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    // Selecting a page for the first time can create its window, which arms the hook through
    // AfxPropPageCallback.
    BOOL bResult = (BOOL)::SendMessage(m_hWnd, PSM_SETCURSEL, nPage, 0);
    DisarmCreationHook(NULL); // a page window that failed to appear
    return bResult;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    if (m_hWnd != NULL)
    {
        ::SendMessage(m_hWnd, PSM_SETTITLE, nStyle, (LPARAM)lpszText);
        return;
    }
    // Without a window the title is kept for BuildHeader, which hands it to the control when the
    // sheet opens.
    m_strCaption = lpszText;
    if (nStyle & PSH_PROPTITLE)
        m_psh.dwFlags |= PSH_PROPTITLE;
    else
        m_psh.dwFlags &= ~PSH_PROPTITLE;
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    HWND hWnd = (HWND)::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    return hWnd == NULL ? NULL : static_cast<CTabCtrl*>(CWnd::FromHandle(hWnd));
}

// Prepares m_psh for PropertySheet, afresh for each showing. It fails for a sheet without pages.
BOOL CPropertySheet::BuildHeader(HWND hWndParent, BOOL bModeless)
{
    if (m_pages.empty())
        return FALSE;
    m_psps.clear();
    for (CPropertyPage* pPage : m_pages)
    {
        pPage->m_bFirstSetActive = TRUE;
        // The instance is filled in on a copy, so the page's own m_psp keeps its NULL and picks up
        // the current resource handle next time.
        PROPSHEETPAGE psp = pPage->m_psp;
        if (psp.hInstance == NULL)
            psp.hInstance = AfxGetResourceHandle();
        m_psps.push_back(psp);
    }
    // PSH_MODELESS is set for modal sheets too. PropertySheet then returns the window at once, and
    // m_bModeless records which kind the caller wanted.
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS;
    m_psh.hwndParent = hWndParent;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = (UINT)m_psps.size();
    // Points into m_psps, which must not change until PropertySheet has read it. It is taken after
    // the loop because push_back may move the elements.
    m_psh.ppsp = m_psps.data();
    if (m_psh.nStartPage >= m_psh.nPages)
        m_psh.nStartPage = 0;
    m_bModeless = bModeless;
    return TRUE;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd == NULL)
        pParentWnd = m_pParentWnd;
    if (!BuildHeader(AfxHwndOf(pParentWnd), TRUE))
        return FALSE;
    HookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheet(&m_psh);
    // PostNcDestroy may delete the object, so the failure test that follows uses only the local
    // hWnd.
    if (DisarmCreationHook(this))
        PostNcDestroy(); // never attached: let self-deleting objects go
    if (hWnd == NULL || hWnd == (HWND)-1)
        return FALSE;
    // -1 stands for no extra style; other values are added to the style the control chose.
    if (dwStyle != (DWORD)-1)
        ModifyStyle(0, dwStyle);
    if (dwExStyle != 0)
        ModifyStyleEx(0, dwExStyle);
    return TRUE;
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndTop = NULL;
    HWND hWndParent = AfxHwndOf(CWnd::GetSafeOwner(m_pParentWnd, &hWndTop));
    if (!BuildHeader(hWndParent, FALSE))
        return -1;
    BOOL bEnableParent = FALSE;
    // Only a parent that was enabled is disabled and later enabled again; one that was already
    // disabled keeps its state.
    if (hWndParent != NULL && ::IsWindowEnabled(hWndParent))
    {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }

    // Preset in case the loop ends without setting a result.
    m_nModalResult = IDCANCEL;
    HookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheet(&m_psh);
    if (DisarmCreationHook(this))
        PostNcDestroy();
    INT_PTR nResult = -1;
    if (hWnd != NULL && hWnd != (HWND)-1)
    {
        // The flag keeps the modal loop going until EndModalLoop clears it, so it must be set
        // before RunModalLoop.
        m_nFlags |= WF_CONTINUEMODAL;
        try
        {
            nResult = RunModalLoop(0);
        }
        catch (...)
        {
            // The parent has to be usable again before the exception travels on, or the program
            // would be left with a disabled window.
            if (bEnableParent)
                ::EnableWindow(hWndParent, TRUE);
            if (m_hWnd != NULL)
                DestroyWindow();
            throw;
        }
    }
    // Enabled before the sheet is destroyed: with a disabled owner, Windows would activate some
    // other window, perhaps another program's.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != NULL && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    if (m_hWnd != NULL)
        DestroyWindow();
    // The window may have been destroyed while the loop ran, hence the check.
    if (hWndTop != NULL && ::IsWindow(hWndTop))
        ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

BOOL CPropertySheet::ContinueModal()
{
    // After EndDialog the base class already says stop, and the result given to EndModalLoop is
    // kept.
    if (!CWnd::ContinueModal())
        return FALSE;
    // A modeless sheet has no current page once OK or Cancel closed it.
    if ((HWND)::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == NULL)
    {
        LRESULT lResult = ::SendMessage(m_hWnd, PSM_GETRESULT, 0, 0);
        // Any positive result counts as OK, zero or less as Cancel.
        m_nModalResult = lResult > 0 ? IDOK : IDCANCEL;
        return FALSE;
    }
    return TRUE;
}

// A modeless sheet is destroyed directly. A modal one gets a posted Cancel press, which is handled
// after the current message; DoModal destroys the window once its loop has ended.
void CPropertySheet::EndDialog(int nEndID)
{
    EndModalLoop(nEndID);
    if (m_bModeless)
        DestroyWindow();
    else
        ::PostMessage(m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CPropertySheet::OnInitDialog()
{
    // The control's own initialisation runs first, so that the buttons and the tab control exist
    // and are in place before HideStandardButtons looks for them.
    BOOL bResult = (BOOL)Default();
    if (m_bModeless && !IsWizard())
        HideStandardButtons();
    return bResult;
}

// A modeless sheet has no OK, Cancel, Apply or Help: they are hidden and disabled (so
// neither keys nor clicks reach them) and the window loses their row, keeping below the
// tab control the margin it has at its left.
void CPropertySheet::HideStandardButtons()
{
    static const int s_buttons[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
    for (int nID : s_buttons)
    {
        HWND hWndButton = ::GetDlgItem(m_hWnd, nID);
        if (hWndButton != NULL)
        {
            ::ShowWindow(hWndButton, SW_HIDE);
            ::EnableWindow(hWndButton, FALSE);
        }
    }
    HWND hWndTab = (HWND)::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    if (hWndTab == NULL)
        return;
    CRect rectTab, rectClient;
    ::GetWindowRect(hWndTab, &rectTab);
    // The tab's rectangle is in screen coordinates and must be made relative to the sheet before
    // it is compared with the client area.
    ScreenToClient(&rectTab);
    GetClientRect(&rectClient);
    // With a client bottom of 300 and a tab control with left 6 and bottom 260, the row is 300 -
    // (260 + 6) = 34 pixels, which the window then loses in height.
    int nRow = rectClient.bottom - (rectTab.bottom + std::max(0, (int)rectTab.left));
    if (nRow <= 0)
        return;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    SetWindowPos(NULL, 0, 0, rectWindow.Width(), rectWindow.Height() - nRow,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages for the sheet or its children go to the control, which handles Tab,
    // mnemonics and page switching. A nonzero answer means the message has been used up.
    if (m_hWnd != NULL && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) &&
        pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return (BOOL)::SendMessage(m_hWnd, PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
    return FALSE;
}

BOOL CPropertySheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active page gets the first chance at commands.
    CPropertyPage* pPage = m_hWnd != NULL ? GetActivePage() : NULL;
    if (pPage != NULL && pPage->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
