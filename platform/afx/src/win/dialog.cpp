// CDialog: modal and modeless dialogs from templates, and dialog init data.
#include "handlemap.h"
#include "winstate.h"

#include <cstring>
#include <exception>

// Runs dialogs built from resource or in-memory templates, either modeless through the Create
// functions or modal through DoModal. Both routes meet in CreateDlgIndirect, which ties the object
// to the window while the system creates it. During creation WM_INITDIALOG reaches
// HandleInitDialog, whose Default call leads to AfxDlgProc and on to OnInitDialog, where list
// contents are loaded and control values set. For a modal run, the constructor or
// InitModalIndirect must have supplied a template first; the mode flags and m_nModalResult then
// carry the outcome from EndDialog back to the caller of DoModal.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, &CDialog::HandleSetFont)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

// Only the pointer is kept, so a string name must stay valid until DoModal looks it up.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    // A name made from a number doubles as the help id: MAKEINTRESOURCE(130) gives m_nIDHelp 130.
    // A real string leaves the member at its default.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD((DWORD_PTR)lpszTemplateName);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}

// The dialog procedure: everything goes through the window procedure first, so only
// the initial focus answer is given here.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // FALSE tells the system that the message was not handled here, so its default dialog
    // processing goes on.
    if (message != WM_INITDIALOG)
        return FALSE;
    // Called by the system's dialog code: a boundary.
    try
    {
        // The lookup works during WM_INITDIALOG only because CreateDlgIndirect has the object
        // attached before the creating call returns. A window without a CDialog falls through to
        // TRUE, the default focus.
        CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
        if (pDlg != NULL)
            return pDlg->OnInitDialog();
    }
    catch (CException* e)
    {
        MSG msg = {hWnd, message, 0, 0, 0, {0, 0}};
        // The exception must end here rather than unwind through system code. After the report the
        // function returns TRUE, so creation carries on with the default focus.
        AfxHandleBoundaryException(e, &msg);
        e->Delete();
    }
    catch (const std::exception& e)
    {
        AfxReportUnknownException("dialog initialisation", e.what());
    }
    catch (...)
    {
        AfxReportUnknownException("dialog initialisation", "unknown exception");
    }
    return TRUE;
}

// Finds a resource in the resource module, then in the program itself.
static HINSTANCE FindResourceModule(LPCTSTR lpszName, LPCTSTR lpszType)
{
    // The resource module is asked first, so its copy wins when both modules hold the same name
    // and type. NULL means that neither has it.
    HINSTANCE hInst = AfxGetResourceHandle();
    if (hInst != NULL && ::FindResource(hInst, lpszName, lpszType) != NULL)
        return hInst;
    hInst = ::GetModuleHandle(NULL);
    if (::FindResource(hInst, lpszName, lpszType) != NULL)
        return hInst;
    return NULL;
}

// Sets *phInst only when a module was found. The returned pointer refers to resource memory of
// that module, so it needs no freeing but is valid only while the module stays loaded.
static LPCDLGTEMPLATE LoadDialogTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst)
{
    HINSTANCE hInst = FindResourceModule(lpszTemplateName, RT_DIALOG);
    if (hInst == NULL)
        return NULL;
    HRSRC hResource = ::FindResource(hInst, lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    *phInst = hInst;
    return hTemplate != NULL ? static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)) : NULL;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A help id that is already set is kept; only a zero one is taken from the template number.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD((DWORD_PTR)lpszTemplateName);
    HINSTANCE hInst = NULL;
    LPCDLGTEMPLATE lpTemplate = LoadDialogTemplate(lpszTemplateName, &hInst);
    if (lpTemplate == NULL)
        return FALSE;
    if (pParentWnd == NULL)
        pParentWnd = AfxGetMainWnd();
    // With no init data in memory, OnInitDialog falls back to the RT_DLGINIT resource stored under
    // the template's name.
    m_lpDialogInit = NULL;
    return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

// The init data must stay valid through this call, because OnInitDialog reads it while the window
// is being created.
BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    m_lpDialogInit = lpDialogInit;
    if (pParentWnd == NULL)
        pParentWnd = AfxGetMainWnd();
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, AfxGetResourceHandle());
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    // The lock is needed only for the creating call, since the system has finished with the
    // template when that returns. The block itself remains the caller's.
    LPCDLGTEMPLATE lpTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(hDialogTemplate));
    BOOL bResult = CreateIndirect(lpTemplate, pParentWnd, NULL);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (hInst == NULL)
        hInst = AfxGetInstanceHandle();
    // The hook must surround the creating call exactly: WM_INITDIALOG is sent before that call
    // returns, and AfxDlgProc can find this object only if it is attached by then.
    HookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(hInst, lpDialogTemplate, AfxHwndOf(pParentWnd), AfxDlgProc, 0);
    if (!UnhookWindowCreate())
        PostNcDestroy();
    if (hWnd == NULL)
    {
        // Creation failed after the object was attached, so the handle is dropped rather than left
        // pointing to a window that does not exist.
        if (m_hWnd != NULL)
            Detach();
        return FALSE;
    }
    return TRUE;
}

// Only records its arguments; nothing is created until DoModal, so the template and init data must
// live until then. The cleared name makes DoModal use the recorded template instead of a resource.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    m_lpDialogInit = lpDialogInit;
    m_lpszTemplateName = NULL;
    return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    // The handle is stored unlocked. DoModal locks it for the length of the run and unlocks it
    // afterwards, but does not free it.
    m_hDialogTemplate = hDialogTemplate;
    m_pParentWnd = pParentWnd;
    m_lpszTemplateName = NULL;
    return TRUE;
}

HWND CDialog::PreModal()
{
    CWnd* pWnd = CWnd::GetSafeOwner(m_pParentWnd, &m_hWndTop);
    return AfxHwndOf(pWnd);
}

void CDialog::PostModal()
{
    // The window may have been destroyed while the dialog ran, hence the check before enabling it.
    if (::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = NULL;
}

// Chooses the template by name first, then by global handle, then by pointer. Returns the value
// given to EndDialog, or -1 when the template is missing or the window cannot be created.
INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = AfxGetResourceHandle();
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    if (m_lpszTemplateName != NULL)
        lpTemplate = LoadDialogTemplate(m_lpszTemplateName, &hInst);
    else if (m_hDialogTemplate != NULL)
        lpTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(m_hDialogTemplate));
    if (lpTemplate == NULL)
        return -1;

    // The owner is disabled while the dialog runs.
    HWND hWndParent = PreModal();
    BOOL bEnableParent = FALSE;
    // An owner that was already disabled is left out, so that the end of this dialog does not
    // enable a window somebody else had disabled.
    if (hWndParent != NULL && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent))
    {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }

    // The order matters: the owner is enabled and activated before the dialog is destroyed,
    // because a disabled window cannot take the activation and the system would pass it to some
    // other window. It runs on both the normal and the exception path.
    auto restore = [&]() {
        if (bEnableParent)
            ::EnableWindow(hWndParent, TRUE);
        if (hWndParent != NULL && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(hWndParent);
        if (m_hWnd != NULL)
            DestroyWindow();
        PostModal();
        if (m_lpszTemplateName == NULL && m_hDialogTemplate != NULL)
            ::GlobalUnlock(m_hDialogTemplate);
    };

    try
    {
        // Set before creation, so a dialog that never gets a window returns -1.
        m_nModalResult = -1;
        m_nFlags |= WF_CONTINUEMODAL;
        if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndParent), hInst))
        {
            // The flag is tested again because OnInitDialog has already run inside the creating
            // call and may have ended the dialog; the loop is then skipped.
            if (m_nFlags & WF_CONTINUEMODAL)
            {
                DWORD dwFlags = MLF_SHOWONIDLE;
                if (GetStyle() & DS_NOIDLEMSG)
                    dwFlags |= MLF_NOIDLEMSG;
                RunModalLoop(dwFlags);
            }
            if (m_hWnd != NULL)
                SetWindowPos(NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
        m_nFlags &= ~WF_CONTINUEMODAL;
    }
    catch (...)
    {
        m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
        restore();
        throw;
    }
    restore();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // Reports the result to the modal loop only while DoModal has one of these flags set. The
    // window is not destroyed here; DoModal does that once the loop has returned.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    PreInitDialog();
    CRect rectBefore;
    GetWindowRect(&rectBefore);
    LRESULT lResult = Default(); // the dialog procedure calls OnInitDialog
    // A popup dialog that neither places itself (DS_CENTER...) nor was moved by
    // OnInitDialog opens centred on its owner, not at the owner's top-left corner.
    if (::IsWindow(m_hWnd) && !(GetStyle() & WS_CHILD) && CheckAutoCenter())
    {
        CRect rectAfter;
        GetWindowRect(&rectAfter);
        // Any change of the rectangle counts, so a dialog that OnInitDialog only resized is not
        // centred either. The IsWindow test above covers a window destroyed during initialisation.
        if (rectAfter == rectBefore)
            CenterWindow();
    }
    return lResult;
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

BOOL CDialog::OnInitDialog()
{
    // Init data in memory takes precedence over the resource. Lists are filled before
    // UpdateData(FALSE), so that a selection it sets finds its items. On failure the dialog ends
    // with -1, which DoModal returns.
    BOOL bDlgInit = m_lpDialogInit != NULL ? ExecuteDlgInit(m_lpDialogInit) : ExecuteDlgInit(m_lpszTemplateName);
    if (!bDlgInit)
    {
        EndDialog(-1);
        return FALSE;
    }
    UpdateData(FALSE);
    return TRUE; // the system puts the focus on the first control
}

BOOL CDialog::CheckAutoCenter() { return (GetStyle() & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) == 0; }

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return; // the prompt was shown and the field has the focus
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard navigation among the dialog's own controls.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd != NULL &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The dialog's own handlers come first. A control id such as 1001 that finds none stops here
    // with FALSE, while 0x8003 goes on to the thread.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Commands the dialog does not handle (ids from 0x8000, the layer's own such as ID_HELP
    // included; system commands from 0xF000 excluded) go to the thread (the application).
    if (((UINT)nCode != CN_COMMAND && (UINT)nCode != CN_UPDATE_COMMAND_UI) || nID < 0x8000 || nID >= 0xF000)
        return FALSE;
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}

// ---- Dialog init data -------------------------------------------------------------------------
BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == NULL)
        return TRUE;
    HINSTANCE hInst = FindResourceModule(lpszResourceName, RT_DLGINIT);
    if (hInst == NULL)
        return TRUE; // no init data: nothing to do
    HRSRC hDlgInit = ::FindResource(hInst, lpszResourceName, RT_DLGINIT);
    HGLOBAL hResource = ::LoadResource(hInst, hDlgInit);
    // Missing init data counts as success, but data that was found and cannot be loaded is a
    // failure and makes OnInitDialog end the dialog.
    if (hResource == NULL)
        return FALSE;
    return ExecuteDlgInit(::LockResource(hResource));
}

// Items are stored as narrow text: UTF-8 (our resource scripts), else the ANSI code page.
static CString ItemText(const char* pData, DWORD dwLen)
{
    int nLen = (int)strnlen(pData, dwLen);
    if (nLen == 0)
        return CString();
    // This call only counts characters, and the flag makes it return 0 for bytes that are not
    // valid UTF-8. The bytes C3 A9 count as one character; a lone E9 gives 0 and is read in the
    // ANSI code page.
    int nChars = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, pData, nLen, NULL, 0);
    UINT nCodePage = CP_UTF8;
    if (nChars == 0)
    {
        nCodePage = CP_ACP;
        nChars = ::MultiByteToWideChar(CP_ACP, 0, pData, nLen, NULL, 0);
    }
    CString str;
    ::MultiByteToWideChar(nCodePage, 0, pData, nLen, str.GetBufferSetLength(nChars), nChars);
    str.ReleaseBuffer(nChars);
    return str;
}

// Walks packed records of a WORD control id, a WORD message, a DWORD length and that many data
// bytes; a zero id ends the list. A failed item does not stop the walk, but the result is FALSE.
BOOL CWnd::ExecuteDlgInit(LPVOID lpResource)
{
    if (lpResource == NULL)
        return TRUE;
    const BYTE* p = static_cast<const BYTE*>(lpResource);
    BOOL bSuccess = TRUE;
    for (;;)
    {
        WORD nIDC;
        // Records follow one another without padding and may start at an odd address, so the
        // fields are copied out instead of read through a cast pointer.
        memcpy(&nIDC, p, sizeof(WORD));
        if (nIDC == 0)
            break;
        WORD nMsg;
        DWORD dwLen;
        memcpy(&nMsg, p + 2, sizeof(WORD));
        memcpy(&dwLen, p + 4, sizeof(DWORD));
        const char* pData = reinterpret_cast<const char*>(p + 8);
        // Moves on before the message is examined, so records with an unknown message are skipped.
        // With 5 data bytes the next record starts 13 bytes further on.
        p += 8 + dwLen;

        // The 16-bit message numbers of the format, and the 32-bit ones.
        if (nMsg == 0x0401)
            nMsg = LB_ADDSTRING;
        else if (nMsg == 0x0403)
            nMsg = CB_ADDSTRING;
        if (nMsg == LB_ADDSTRING || nMsg == CB_ADDSTRING)
        {
            CString strItem = ItemText(pData, dwLen);
            LRESULT lResult = ::SendDlgItemMessage(m_hWnd, nIDC, nMsg, 0, (LPARAM)strItem.GetString());
            // One test serves both controls, since CB_ERR and CB_ERRSPACE have the same values as
            // the list box codes.
            if (lResult == LB_ERR || lResult == LB_ERRSPACE)
                bSuccess = FALSE;
        }
        else if (nMsg == 0x1234)
        {
            // Extended combo boxes: insert at the end.
            CString strItem = ItemText(pData, dwLen);
            COMBOBOXEXITEM item = {};
            item.mask = CBEIF_TEXT;
            item.iItem = -1;
            item.pszText = const_cast<LPTSTR>(strItem.GetString());
            if (::SendDlgItemMessage(m_hWnd, nIDC, CBEM_INSERTITEM, 0, (LPARAM)&item) == -1)
                bSuccess = FALSE;
        }
    }
    return bSuccess;
}
