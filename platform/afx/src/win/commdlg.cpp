// Common dialogs: the test hook, the open/save dialog and the colour dialog.
#include "winstate.h"

#include <afxdlgs.h>

#include <atomic>
#include <exception>

// Wraps the system's open/save and colour dialogs in objects, and lets a process-wide hook answer
// in place of them. DoModal fills the system structure with the owner, a static HookProc and the
// object's own address, then asks the hook; an answer of 0 opens the real dialog. On
// WM_INITDIALOG, HookProc takes the object back out of lCustData, and AttachAndInit subclasses the
// live window and runs OnInitDialog. The outcome is reduced to IDOK or IDCANCEL, and m_dwError
// tells a failure of the system's dialog from a plain cancel.
IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace
{
// Atomic because one thread may set the hook while another is about to show a dialog. AskHook
// loads it once, so the pointer it tests is the one it calls.
std::atomic<AFX_COMMONDIALOG_HOOK> g_pfnCommonDialogHook{NULL};

void ReportHookException(const char* what) { AfxReportUnknownException("common dialog hook", what); }
}

// Returns the hook that was in place, so a caller can put it back afterwards; NULL brings the
// system's dialogs back.
AFX_COMMONDIALOG_HOOK AFXAPI AfxSetCommonDialogHook(AFX_COMMONDIALOG_HOOK pfnHook)
{
    return g_pfnCommonDialogHook.exchange(pfnHook);
}

// ---- CCommonDialog ------------------------------------------------------------------------------
CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog((UINT)0, pParentWnd)
{
    m_lpszTemplateName = NULL;
    m_nIDHelp = 0;
}

INT_PTR CCommonDialog::AskHook()
{
    AFX_COMMONDIALOG_HOOK pfnHook = g_pfnCommonDialogHook.load();
    return pfnHook != NULL ? pfnHook(this) : 0;
}

// The system's dialog ends itself: its own procedure gets OK and Cancel.
void CCommonDialog::OnOK() { Default(); }
void CCommonDialog::OnCancel() { Default(); }

INT_PTR CCommonDialog::AttachAndInit(CCommonDialog* pDlg, HWND hWndDlg)
{
    // Called from the system's hook procedure: a boundary.
    try
    {
        // An object that still holds a window is refused, so a repeated WM_INITDIALOG cannot run
        // OnInitDialog twice.
        if (pDlg == NULL || pDlg->m_hWnd != NULL || !pDlg->SubclassWindow(hWndDlg))
            return FALSE;
        return pDlg->OnInitDialog();
    }
    catch (CException* e)
    {
        // A made-up message tells the handler which window failed and when. The exception must end
        // here, as it may not unwind through the system's frames.
        MSG msg = {hWndDlg, WM_INITDIALOG, 0, 0, 0, {0, 0}};
        AfxHandleBoundaryException(e, &msg);
        e->Delete();
    }
    catch (const std::exception& e)
    {
        ReportHookException(e.what());
    }
    catch (...)
    {
        ReportHookException("unknown exception");
    }
    return FALSE;
}

// ---- CFileDialog --------------------------------------------------------------------------------
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = _MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = _MAX_PATH;
    m_ofn.lpfnHook = &CFileDialog::HookProc;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    if (lpszDefExt != NULL)
    {
        m_strDefExt = lpszDefExt;
        // Points into m_strDefExt, which has to stay unchanged as long as m_ofn is in use.
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != NULL)
    {
        // A name longer than the buffer is not cut: DoModal refuses it (see below).
        size_t nLen = wcslen(lpszFileName);
        // The terminator needs a place too: with _MAX_PATH at 260, the longest name taken has 259
        // characters.
        if (nLen < _MAX_PATH)
            wmemcpy(m_szFileName, lpszFileName, nLen + 1);
        else
            m_dwError = FNERR_BUFFERTOOSMALL;
    }
    if (lpszFilter != NULL)
    {
        // "name|pattern|...||" becomes the system's "name\0pattern\0...\0\0".
        m_strFilter = lpszFilter;
        // The extra bar secures the closing double zero for a filter that lacks it: "Text|*.txt"
        // grows from 10 to 11 characters and ends in the zero made from the bar plus the string's
        // own terminator.
        m_strFilter += _T('|');
        int nLen = m_strFilter.GetLength();
        LPTSTR psz = m_strFilter.GetBuffer(nLen);
        for (int i = 0; i < nLen; i++)
            if (psz[i] == _T('|'))
                psz[i] = 0;
        // The length is passed because a search for the first zero would cut the string after the
        // first name.
        m_strFilter.ReleaseBuffer(nLen);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    // Explorer style: the hook runs in a child of the real dialog.
    const OPENFILENAME* pOfn = reinterpret_cast<const OPENFILENAME*>(lParam);
    CFileDialog* pDlg = pOfn != NULL ? reinterpret_cast<CFileDialog*>(pOfn->lCustData) : NULL;
    AttachAndInit(pDlg, ::GetParent(hWnd));
    return 0;
}

BOOL CFileDialog::IsResultTerminated() const
{
    // The search stops at nMaxFile, so a missing terminator is noticed without reading past the
    // buffer.
    return m_ofn.lpstrFile != NULL && m_ofn.nMaxFile > 0 && wmemchr(m_ofn.lpstrFile, 0, m_ofn.nMaxFile) != NULL;
}

// Stores a path the way the system's dialog would return it; one that does not fit leaves the
// buffer untouched. "C:\a\b.txt" gives a name offset of 5 and an extension offset of 7.
BOOL CFileDialog::SetResultPath(LPCTSTR lpszPath)
{
    size_t nLen = wcslen(lpszPath);
    // The offsets are WORDs, hence a limit on the length however large the buffer is.
    if (m_ofn.lpstrFile == NULL || nLen >= m_ofn.nMaxFile || nLen > 0xFFFE)
    {
        m_dwError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    wmemcpy(m_ofn.lpstrFile, lpszPath, nLen + 1);
    // Offsets of the name and the extension, as the system's dialog fills them.
    size_t nName = 0;
    for (size_t i = 0; i < nLen; i++)
        if (lpszPath[i] == _T('\\') || lpszPath[i] == _T('/'))
            nName = i + 1;
    size_t nExt = nLen;
    // Stops at nName so that a dot in a folder name is not taken for an extension: "C:\a.b\c" has
    // none.
    for (size_t i = nLen; i > nName; i--)
        if (lpszPath[i - 1] == _T('.'))
        {
            nExt = i;
            break;
        }
    m_ofn.nFileOffset = (WORD)nName;
    // A name without a dot and a name ending in one both leave nExt at nLen and give 0.
    m_ofn.nFileExtension = (WORD)(nExt < nLen ? nExt : 0);
    return TRUE;
}

INT_PTR CFileDialog::DoModal()
{
    if (m_dwError == FNERR_BUFFERTOOSMALL && m_ofn.lpstrFile == m_szFileName)
        return IDCANCEL; // the initial name did not fit
    m_dwError = 0;
    m_ofn.hwndOwner = AfxHwndOf(CWnd::GetSafeOwner(m_pParentWnd, NULL));
    // Set again in case m_ofn was changed after construction: without the hook and lCustData the
    // object would not be attached to the window.
    m_ofn.Flags |= OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.lpfnHook = &CFileDialog::HookProc;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    if (!IsResultTerminated())
    {
        m_dwError = FNERR_BUFFERTOOSMALL;
        return IDCANCEL;
    }

    INT_PTR nResult = AskHook();
    if (nResult == 0)
    {
        BOOL bOK = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
        // AttachAndInit would refuse the next run if the closed dialog's handle stayed in m_hWnd.
        if (m_hWnd != NULL)
            Detach();
        // CommDlgExtendedError gives 0 when the user just cancels.
        m_dwError = bOK ? 0 : ::CommDlgExtendedError();
        nResult = bOK ? IDOK : IDCANCEL;
    }
    // A result that does not fit is a failure, never a cut path.
    if (nResult == IDOK && (m_dwError != 0 || !IsResultTerminated()))
    {
        // Also reached when a hook answers IDOK after SetResultPath has failed, because m_dwError
        // is still set then.
        m_dwError = FNERR_BUFFERTOOSMALL;
        nResult = IDCANCEL;
    }
    // A failure empties the path, while a plain cancel leaves the buffer as it is.
    if (nResult != IDOK && m_ofn.lpstrFile != NULL && m_ofn.nMaxFile > 0 && m_dwError != 0)
        m_ofn.lpstrFile[0] = 0;
    return nResult == IDOK ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    if (!IsResultTerminated())
        return CString();
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    CString strPath = GetPathName();
    // ReverseFind gives -1 when there is no separator, so Mid(0) then returns the whole string.
    int nSlash = std::max(strPath.ReverseFind(_T('\\')), strPath.ReverseFind(_T('/')));
    return strPath.Mid(nSlash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind(_T('.'));
    // The last dot decides: "a.tar.gz" gives "gz" here and "a.tar" in GetFileTitle.
    return nDot < 0 ? CString() : strName.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind(_T('.'));
    return nDot < 0 ? strName : strName.Left(nDot);
}

// ---- CColorDialog -------------------------------------------------------------------------------
COLORREF* CColorDialog::GetSavedCustomColors()
{
    // Shared by the whole process: ChooseColor writes the user's custom colours back into it, so
    // the next dialog shows them.
    static COLORREF s_custom[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    return s_custom;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_cc.lStructSize = sizeof(CHOOSECOLOR);
    m_cc.rgbResult = clrInit;
    m_cc.Flags = dwFlags | CC_RGBINIT | CC_ENABLEHOOK;
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.lpfnHook = &CColorDialog::HookProc;
    m_cc.lCustData = reinterpret_cast<LPARAM>(this);
}

UINT_PTR CALLBACK CColorDialog::HookProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    const CHOOSECOLOR* pcc = reinterpret_cast<const CHOOSECOLOR*>(lParam);
    CColorDialog* pDlg = pcc != NULL ? reinterpret_cast<CColorDialog*>(pcc->lCustData) : NULL;
    // Here hWnd is the dialog itself, not a child of it as in the file dialog, and OnInitDialog's
    // answer goes back to the system.
    return AttachAndInit(pDlg, hWnd);
}

INT_PTR CColorDialog::DoModal()
{
    m_dwError = 0;
    m_cc.hwndOwner = AfxHwndOf(CWnd::GetSafeOwner(m_pParentWnd, NULL));
    m_cc.Flags |= CC_ENABLEHOOK;
    m_cc.lpfnHook = &CColorDialog::HookProc;
    m_cc.lCustData = reinterpret_cast<LPARAM>(this);
    INT_PTR nResult = AskHook();
    if (nResult == 0)
    {
        BOOL bOK = ::ChooseColor(&m_cc);
        if (m_hWnd != NULL)
            Detach();
        m_dwError = bOK ? 0 : ::CommDlgExtendedError();
        nResult = bOK ? IDOK : IDCANCEL;
    }
    return nResult == IDOK ? IDOK : IDCANCEL;
}
