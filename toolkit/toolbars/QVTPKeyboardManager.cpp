// The keyboard manager: accelerator tables stored as raw records, put in place of the
// templates' and frames' tables, and the edit that captures a shortcut.
#include "QVTPKeyboardManager.h"

#include "QVTPFrameWnd.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPRegistry.h"
#include "QVTPToolBar.h"

#include <afxdoc.h>
#include <afxframe.h>

#include <set>
#include <vector>

CQVTPKeyboardManager* g_pQVTPKeyboardManager = NULL;

namespace
{
const TCHAR kKeyboardSection[] = _T("QVTPKeyboardManager");
const TCHAR kAcceleratorsValue[] = _T("Accelerators");
const UINT kRecordBytes = 6; // fVirt, pad, key, cmd

// Tables made with CreateAcceleratorTable by the manager. Only these may be destroyed:
// the platform forbids destroying tables loaded from resources.
std::set<HACCEL>& CreatedTables()
{
    static std::set<HACCEL> s_tables;
    return s_tables;
}

BOOL IsLiveTable(HACCEL hAccel)
{
    return ::CopyAcceleratorTable(hAccel, NULL, 0) > 0;
}

// A template destroys a run-time table it holds itself when it goes; such a handle is
// forgotten here, so it is neither destroyed again nor taken for a later table.
void ForgetDeadTables()
{
    BOOL bForgot = FALSE;
    for (auto it = CreatedTables().begin(); it != CreatedTables().end();)
        if (IsLiveTable(*it))
            ++it;
        else
        {
            it = CreatedTables().erase(it);
            bForgot = TRUE;
        }
    if (bForgot)
        CQVTPKeyboardManager::FreeCaches();
}

HACCEL CreateTable(LPACCEL lpAccel, int nSize)
{
    ForgetDeadTables();
    const HACCEL hAccel = ::CreateAcceleratorTable(lpAccel, nSize);
    if (hAccel != NULL)
        CreatedTables().insert(hAccel);
    return hAccel;
}

void DestroyIfCreated(HACCEL hAccel)
{
    if (CreatedTables().erase(hAccel) == 0)
        return;
    if (IsLiveTable(hAccel))
        ::DestroyAcceleratorTable(hAccel);
    // A later table may get the same handle value: the caches must not answer for it.
    CQVTPKeyboardManager::FreeCaches();
}

CString TableKey(LPCTSTR lpszRegPath, int iIndex)
{
    CString strKey;
    strKey.Format(_T("%sQVTKeyboard-%d"), lpszRegPath, iIndex);
    return strKey;
}

CFrameWnd* DefaultFrame(CFrameWnd* pGiven)
{
    if (pGiven != NULL)
        return pGiven;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL ? DYNAMIC_DOWNCAST(CFrameWnd, pApp->m_pMainWnd) : NULL;
}

// Runs fn on every multi-document template that has a shared accelerator table.
template <class Fn> void ForEachMultiDocTemplate(Fn fn, bool bWithTableOnly)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
    {
        CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
        if (pTemplate != NULL && (!bWithTableOnly || pTemplate->m_hAccelTable != NULL))
            fn(pTemplate);
    }
}

template <class Fn> void ForEachTemplateWithTable(Fn fn)
{
    ForEachMultiDocTemplate(fn, true);
}

// The frames that show views of the template's documents and use the old table get the new.
void ReplaceInChildFrames(CMultiDocTemplate* pTemplate, HACCEL hOld, HACCEL hNew)
{
    for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != NULL;)
    {
        CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
        for (POSITION posView = pDoc->GetFirstViewPosition(); posView != NULL;)
        {
            CView* pView = pDoc->GetNextView(posView);
            CFrameWnd* pFrame = pView != NULL ? pView->GetParentFrame() : NULL;
            if (pFrame == NULL)
                continue;
            if (CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pFrame))
            {
                if (pChild->m_hAccelShared == hOld)
                    pChild->m_hAccelShared = hNew;
            }
            else if (pFrame->m_hAccelTable == hOld)
                pFrame->m_hAccelTable = hNew;
        }
    }
}

// Installs the table; bInstalled tells whether anything took it. Answers whether a table
// was replaced.
BOOL Install(CMultiDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pDefaultFrame, BOOL& bInstalled)
{
    bInstalled = FALSE;
    HACCEL hOld = NULL;
    if (pTemplate != NULL)
    {
        hOld = pTemplate->m_hAccelTable;
        pTemplate->m_hAccelTable = hAccelNew;
        ReplaceInChildFrames(pTemplate, hOld, hAccelNew);
    }
    else
    {
        CFrameWnd* pFrame = DefaultFrame(pDefaultFrame);
        if (pFrame == NULL)
            return FALSE;
        hOld = pFrame->m_hAccelTable;
        pFrame->m_hAccelTable = hAccelNew;
    }
    bInstalled = TRUE;
    if (hOld == NULL)
        return FALSE;
    if (hOld != hAccelNew)
        DestroyIfCreated(hOld);
    return TRUE;
}

BOOL HasResourceTable(HINSTANCE hInst, UINT uiResId)
{
    return uiResId != 0 && hInst != NULL && ::FindResource(hInst, MAKEINTRESOURCE(uiResId), RT_ACCELERATOR) != NULL;
}

BOOL HasStoredTable(LPCTSTR lpszRegPath, int iIndex)
{
    CQVTPRegistry reg(FALSE, TRUE);
    return reg.Open(TableKey(lpszRegPath, iIndex)) && reg.ValueExists(kAcceleratorsValue);
}

// A target that holds no table had its last key removed when a table stands behind it, in
// the resources or stored at an earlier end: the next start would put those keys back.
BOOL LostItsLastKey(HINSTANCE hInst, UINT uiResId, LPCTSTR lpszRegPath, int iIndex)
{
    return HasResourceTable(hInst, uiResId) || HasStoredTable(lpszRegPath, iIndex);
}

// The resource id the main frame was loaded with, 0 when it is not a toolkit frame.
UINT MainFrameResourceId(CFrameWnd* pFrame)
{
    if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pFrame))
        return pMDI->m_Impl.m_nIDDefaultResource;
    if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pFrame))
        return pSDI->m_Impl.m_nIDDefaultResource;
    // An in-place frame keeps the resource it was loaded from too.
    if (CQVTPOleIPFrameWnd* pInPlace = DYNAMIC_DOWNCAST(CQVTPOleIPFrameWnd, pFrame))
        return pInPlace->m_Impl.m_nIDDefaultResource;
    return 0;
}
} // namespace

CQVTPKeyboardManager::CQVTPKeyboardManager()
{
    g_pQVTPKeyboardManager = this;
}

CQVTPKeyboardManager::~CQVTPKeyboardManager()
{
    if (g_pQVTPKeyboardManager == this)
        g_pQVTPKeyboardManager = NULL;
}

BOOL CQVTPKeyboardManager::IsCreatedTable(HACCEL hAccel)
{
    ForgetDeadTables();
    return hAccel != NULL && CreatedTables().count(hAccel) != 0;
}

void CQVTPKeyboardManager::DestroyCreatedTable(HACCEL hAccel)
{
    DestroyIfCreated(hAccel);
}

// ---- state ------------------------------------------------------------------------------------

BOOL CQVTPKeyboardManager::LoadState(LPCTSTR lpszProfileName, CFrameWnd* pDefaultFrame)
{
    const CString strPath = QVTPBuildRegistryPath(kKeyboardSection, lpszProfileName);
    ForEachTemplateWithTable([&](CMultiDocTemplate* pTemplate) {
        HACCEL hAccel = NULL;
        if (ReadAcceleratorTable(strPath, (int)pTemplate->m_nIDResource, hAccel))
            InstallAcceleratorTable(pTemplate, hAccel, NULL);
    });
    CFrameWnd* pFrame = DefaultFrame(pDefaultFrame);
    if (pFrame != NULL && pFrame->m_hAccelTable != NULL)
    {
        HACCEL hAccel = NULL;
        if (ReadAcceleratorTable(strPath, 0, hAccel))
            InstallAcceleratorTable(NULL, hAccel, pFrame);
    }
    return TRUE;
}

BOOL CQVTPKeyboardManager::SaveState(LPCTSTR lpszProfileName, CFrameWnd* pDefaultFrame)
{
    const CString strPath = QVTPBuildRegistryPath(kKeyboardSection, lpszProfileName);
    // A target that lost its last key is stored as an empty table, or the stored keys (or
    // the resource's) came back at the next start.
    const HINSTANCE hInst = AfxGetResourceHandle();
    ForEachMultiDocTemplate(
        [&](CMultiDocTemplate* pTemplate) {
            if (pTemplate->m_hAccelTable != NULL)
                WriteAcceleratorTable(strPath, (int)pTemplate->m_nIDResource, pTemplate->m_hAccelTable);
            else if (LostItsLastKey(hInst, pTemplate->m_nIDResource, strPath, (int)pTemplate->m_nIDResource))
                WriteRemovedTable(strPath, (int)pTemplate->m_nIDResource);
        },
        false);
    CFrameWnd* pFrame = DefaultFrame(pDefaultFrame);
    if (pFrame != NULL)
    {
        if (pFrame->m_hAccelTable != NULL)
            WriteAcceleratorTable(strPath, 0, pFrame->m_hAccelTable);
        else if (LostItsLastKey(hInst, MainFrameResourceId(pFrame), strPath, 0))
            WriteRemovedTable(strPath, 0);
    }
    return TRUE;
}

BOOL CQVTPKeyboardManager::ReadAcceleratorTable(LPCTSTR lpszRegPath, int iIndex, HACCEL& hAccelTable)
{
    hAccelTable = NULL;
    CQVTPRegistry reg(FALSE, FALSE);
    if (!reg.Open(TableKey(lpszRegPath, iIndex)))
        return FALSE;
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    if (!reg.ReadBinary(kAcceleratorsValue, &pData, &nBytes))
    {
        delete[] pData;
        return FALSE;
    }
    // The stored bytes are records of the platform's layout; a remainder is dropped.
    std::vector<ACCEL> records(nBytes / kRecordBytes);
    for (size_t i = 0; i < records.size(); i++)
    {
        const BYTE* p = pData + i * kRecordBytes;
        records[i].fVirt = p[0];
        records[i].key = (WORD)(p[2] | (p[3] << 8));
        records[i].cmd = (WORD)(p[4] | (p[5] << 8));
        if (!CQVTPToolBar::IsCommandPermitted(records[i].cmd))
            records[i].cmd = 0;
    }
    delete[] pData;
    // An empty value is a table whose every key the user removed: the target keeps none.
    if (nBytes == 0)
        return TRUE;
    if (!records.empty())
        hAccelTable = CreateTable(records.data(), (int)records.size());
    return hAccelTable != NULL;
}

BOOL CQVTPKeyboardManager::WriteRemovedTable(LPCTSTR lpszRegPath, int iIndex)
{
    CQVTPRegistry reg(FALSE, FALSE);
    if (!reg.CreateKey(TableKey(lpszRegPath, iIndex)))
        return FALSE;
    return reg.WriteBinary(kAcceleratorsValue, NULL, 0);
}

BOOL CQVTPKeyboardManager::WriteAcceleratorTable(LPCTSTR lpszRegPath, int iIndex, HACCEL hAccelTable)
{
    const int nCount = hAccelTable != NULL ? ::CopyAcceleratorTable(hAccelTable, NULL, 0) : 0;
    if (nCount <= 0)
        return FALSE;
    std::vector<ACCEL> records((size_t)nCount);
    const int nCopied = ::CopyAcceleratorTable(hAccelTable, records.data(), nCount);
    if (nCopied <= 0)
        return FALSE;
    std::vector<BYTE> bytes((size_t)nCopied * kRecordBytes, 0);
    for (int i = 0; i < nCopied; i++)
    {
        BYTE* p = bytes.data() + i * kRecordBytes;
        p[0] = records[i].fVirt;
        p[2] = LOBYTE(records[i].key);
        p[3] = HIBYTE(records[i].key);
        p[4] = LOBYTE(records[i].cmd);
        p[5] = HIBYTE(records[i].cmd);
    }
    CQVTPRegistry reg(FALSE, FALSE);
    if (!reg.CreateKey(TableKey(lpszRegPath, iIndex)))
        return FALSE;
    return reg.WriteBinary(kAcceleratorsValue, bytes.data(), (UINT)bytes.size());
}

BOOL CQVTPKeyboardManager::InstallAcceleratorTable(CMultiDocTemplate* pTemplate, HACCEL hAccelNew,
                                                   CFrameWnd* pDefaultFrame)
{
    BOOL bInstalled = FALSE;
    const BOOL bReplaced = Install(pTemplate, hAccelNew, pDefaultFrame, bInstalled);
    if (bInstalled)
        NoteInstalled(pTemplate, pDefaultFrame, hAccelNew == NULL);
    return bReplaced;
}

BOOL CQVTPKeyboardManager::InstallAcceleratorTable(CMultiDocTemplate* pTemplate, LPACCEL lpAccel, int nSize,
                                                   CFrameWnd* pDefaultFrame)
{
    const HACCEL hAccelNew = CreateTable(lpAccel, nSize);
    if (hAccelNew == NULL)
        return FALSE;
    BOOL bInstalled = FALSE;
    const BOOL bReplaced = Install(pTemplate, hAccelNew, pDefaultFrame, bInstalled);
    if (bInstalled)
        NoteInstalled(pTemplate, pDefaultFrame, FALSE);
    else
        DestroyIfCreated(hAccelNew);
    return bReplaced;
}

void CQVTPKeyboardManager::NoteInstalled(CMultiDocTemplate* pTemplate, CFrameWnd* pDefaultFrame, BOOL bEmpty)
{
    if (pTemplate != NULL)
    {
        if (bEmpty)
            m_setEmptiedTemplates.insert(pTemplate->m_nIDResource);
        else
            m_setEmptiedTemplates.erase(pTemplate->m_nIDResource);
        return;
    }
    const CFrameWnd* pFrame = DefaultFrame(pDefaultFrame);
    if (bEmpty)
        m_setEmptiedFrames.insert(pFrame);
    else
        m_setEmptiedFrames.erase(pFrame);
}

BOOL CQVTPKeyboardManager::LostEveryKey(CMultiDocTemplate* pTemplate, CFrameWnd* pDefaultFrame) const
{
    if (pTemplate != NULL)
        return pTemplate->m_hAccelTable == NULL && m_setEmptiedTemplates.count(pTemplate->m_nIDResource) != 0;
    const CFrameWnd* pFrame = DefaultFrame(pDefaultFrame);
    return pFrame != NULL && pFrame->m_hAccelTable == NULL && m_setEmptiedFrames.count(pFrame) != 0;
}

void CQVTPKeyboardManager::ResetAllTables()
{
    // Every target goes back to its resource table, also one whose last key the user removed
    // (it has no table left at all).
    const HINSTANCE hInst = AfxGetResourceHandle();
    ForEachMultiDocTemplate(
        [&](CMultiDocTemplate* pTemplate) {
            const HACCEL hAccel = ::LoadAccelerators(hInst, MAKEINTRESOURCE(pTemplate->m_nIDResource));
            if (hAccel != NULL)
                InstallAcceleratorTable(pTemplate, hAccel, NULL);
        },
        false);
    CWinApp* pApp = AfxGetApp();
    CFrameWnd* pMain = pApp != NULL ? DYNAMIC_DOWNCAST(CFrameWnd, pApp->m_pMainWnd) : NULL;
    if (pMain == NULL)
        return;
    const UINT uiResId = MainFrameResourceId(pMain);
    if (uiResId == 0)
        return;
    const HACCEL hAccel = ::LoadAccelerators(hInst, MAKEINTRESOURCE(uiResId));
    if (hAccel != NULL)
        InstallAcceleratorTable(NULL, hAccel, pMain);
}

// ---- the capture edit --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKeyAssign, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CKeyAssign::CKeyAssign() : m_bKeyDefined(FALSE), m_Accel(), m_Helper(&m_Accel), m_bIsFocused(FALSE)
{
}

void CKeyAssign::ClearKey()
{
    m_Accel = ACCEL();
    m_bKeyDefined = FALSE;
    if (GetSafeHwnd() != NULL)
        SetWindowText(_T(""));
}

void CKeyAssign::SetModifier(BYTE fVirtBit, BOOL bOn)
{
    if (bOn)
        m_Accel.fVirt |= fVirtBit;
    else
        m_Accel.fVirt &= (BYTE)~fVirtBit;
}

BOOL CKeyAssign::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (OnKey(*pMsg))
            return TRUE;
        return CEdit::PreTranslateMessage(pMsg);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        m_bIsFocused = TRUE;
        SetFocus();
        return TRUE;
    default:
        return CEdit::PreTranslateMessage(pMsg);
    }
}

BOOL CKeyAssign::OnKey(const MSG& msg)
{
    const BOOL bDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const BOOL bRepeat = (msg.lParam & 0x40000000) != 0;
    if (bDown && !bRepeat && m_bKeyDefined)
        ClearKey();

    if (!m_bKeyDefined)
    {
        switch (msg.wParam)
        {
        case VK_SHIFT:
            SetModifier(FSHIFT, bDown);
            break;
        case VK_CONTROL:
            SetModifier(FCONTROL, bDown);
            break;
        case VK_MENU:
            SetModifier(FALT, bDown);
            break;
        default:
            // The key that moved the focus here is not a shortcut.
            if (!m_bIsFocused)
            {
                m_bIsFocused = TRUE;
                return TRUE;
            }
            m_Accel.key = (WORD)msg.wParam;
            if (bDown)
            {
                m_bKeyDefined = TRUE;
                SetModifier(FVIRTKEY, TRUE);
            }
            break;
        }
    }

    const BOOL bNoModifiers = (m_Accel.fVirt & (FCONTROL | FSHIFT | FALT)) == 0;
    if (m_bKeyDefined && bNoModifiers && m_Accel.key == VK_TAB)
    {
        ClearKey();
        return FALSE; // the dialog moves the focus
    }
    if (m_bKeyDefined && bNoModifiers && m_Accel.key == VK_ESCAPE)
    {
        ClearKey();
        return TRUE;
    }
    CString strText;
    m_Helper.Format(strText);
    SetWindowText(strText);
    return TRUE;
}

void CKeyAssign::OnKillFocus(CWnd* pNewWnd)
{
    m_bIsFocused = FALSE;
    CEdit::OnKillFocus(pNewWnd);
}
