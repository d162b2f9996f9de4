// Command targets: message-map look-up, command dispatch and command-UI updates.
#include "winstate.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The root of every map chain.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &_messageEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID)
{
    for (; lpEntry->pfn != nullptr; ++lpEntry)
    {
        if (lpEntry->nMessage != nMsg || lpEntry->nCode != nCode)
            continue;
        // Ids in entries are 16 bits; a notification's id can be larger (a tooltip's
        // tool given by its window handle), so the full range stands for any id.
        bool bAnyId = lpEntry->nID == 0 && lpEntry->nLastID == 0xFFFF;
        if (bAnyId || (nID >= lpEntry->nID && nID <= lpEntry->nLastID))
            return lpEntry;
    }
    return NULL;
}

BOOL AFXAPI AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, void* pExtra,
                              AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Which entries: WM_COMMAND for commands and control notifications, WM_NOTIFY (or a
    // reflected message) in the high word for the others.
    UINT nMsg = 0;
    UINT nEntryCode = (UINT)nCode;
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI)
    {
        nMsg = HIWORD(nCode);
        nEntryCode = LOWORD(nCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    for (const AFX_MSGMAP* pMessageMap = pTarget->GetMessageMap(); pMessageMap != NULL;
         pMessageMap = pMessageMap->pfnGetBaseMap ? pMessageMap->pfnGetBaseMap() : NULL)
    {
        const AFX_MSGMAP_ENTRY* lpEntry = AfxFindMessageEntry(pMessageMap->lpEntries, nMsg, nEntryCode, nID);
        if (lpEntry == NULL)
            continue;
        if (pHandlerInfo != NULL)
        {
            pHandlerInfo->pTarget = pTarget;
            pHandlerInfo->pEntry = lpEntry;
            return TRUE;
        }
        AFX_MSGCALL call{};
        call.message = nMsg;
        call.nID = nID;
        call.nCode = nEntryCode;
        call.pExtra = pExtra;
        if (lpEntry->nSig == AfxSig_cmdUI)
        {
            CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->m_bContinueRouting = FALSE;
            lpEntry->pfn(pTarget, call);
            return !pCmdUI->m_bContinueRouting;
        }
        return lpEntry->pfn(pTarget, call);
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return AfxDispatchCmdMsg(this, nID, nCode, pExtra, pHandlerInfo);
}

// ---- Wait cursor --------------------------------------------------------------------------
// Counted per thread (the cursor belongs to the thread's input); while the count is
// positive AfxCallWndProc answers WM_SETCURSOR with it.
void AFXAPI AfxBeginWaitCursor()
{
    AFX_THREAD_WND_STATE& state = AfxThreadWndState();
    HCURSOR hcurPrev = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    if (state.nWaitCursorCount++ == 0)
        state.hcurWaitRestore = hcurPrev;
}

void AFXAPI AfxEndWaitCursor()
{
    AFX_THREAD_WND_STATE& state = AfxThreadWndState();
    if (state.nWaitCursorCount == 0)
        return; // more ends than begins
    if (--state.nWaitCursorCount == 0)
    {
        ::SetCursor(state.hcurWaitRestore != NULL ? state.hcurWaitRestore : ::LoadCursor(NULL, IDC_ARROW));
        state.hcurWaitRestore = NULL;
    }
}

// After something else (a message box) has set its own cursor.
void AFXAPI AfxRestoreWaitCursor()
{
    if (AfxThreadWndState().nWaitCursorCount > 0)
        ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
}

void CCmdTarget::BeginWaitCursor() { AfxBeginWaitCursor(); }
void CCmdTarget::EndWaitCursor() { AfxEndWaitCursor(); }
void CCmdTarget::RestoreWaitCursor() { AfxRestoreWaitCursor(); }

CWaitCursor::CWaitCursor() { AfxBeginWaitCursor(); }
CWaitCursor::~CWaitCursor() { AfxEndWaitCursor(); }
void CWaitCursor::Restore() { AfxRestoreWaitCursor(); }

// ---- CCmdUI -----------------------------------------------------------------------------
void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return; // popups are not disabled
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    else if (m_pOther != NULL)
    {
        // Move the focus on before disabling the window that has it.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
        {
            CWnd* pParent = m_pOther->GetParent();
            if (pParent != NULL)
                ::SendMessage(pParent->m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    else if (m_pOther != NULL)
    {
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;
        // A radio bullet instead of a check mark.
        if (bOn)
            m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
        else
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
    }
    else
    {
        SetCheck(bOn ? 1 : 0);
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (lpszText == NULL)
        lpszText = _T("");
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;
        UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    }
    else if (m_pOther != NULL)
    {
        CString strOld;
        m_pOther->GetWindowText(strOld);
        if (strOld != lpszText)
            m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE; // separators and controls without ids
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, NULL);
    if (bDisableIfNoHndler && !m_bEnableChanged)
    {
        // No update handler spoke: the item is available exactly when some target in the
        // route handles the command (an item greyed for another view comes back).
        AFX_CMDHANDLERINFO info{};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bResult;
}

BOOL AFXAPI AfxDispatchWndMsg(CCmdTarget* pTarget, UINT nSig, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT* pResult)
{
    for (const AFX_MSGMAP* pMessageMap = pTarget->GetMessageMap(); pMessageMap != NULL;
         pMessageMap = pMessageMap->pfnGetBaseMap ? pMessageMap->pfnGetBaseMap() : NULL)
    {
        const AFX_MSGMAP_ENTRY* lpEntry = NULL;
        for (const AFX_MSGMAP_ENTRY* p = pMessageMap->lpEntries; p->pfn != nullptr; ++p)
        {
            if (message >= 0xC000 && message <= 0xFFFF)
            {
                // Registered messages: the entry points at the variable with the number.
                if (p->nMessage == 0xC000 && *reinterpret_cast<const UINT*>(p->nSig) == message)
                {
                    lpEntry = p;
                    break;
                }
            }
            else if (p->nMessage == message && p->nCode == 0 && p->nSig == nSig)
            {
                lpEntry = p;
                break;
            }
        }
        if (lpEntry == NULL)
            continue;
        AFX_MSGCALL call{};
        call.message = message;
        call.wParam = wParam;
        call.lParam = lParam;
        if (!lpEntry->pfn(pTarget, call))
            return FALSE; // the handler declined: the default handling applies
        if (pResult != NULL)
            *pResult = call.lResult;
        return TRUE;
    }
    return FALSE;
}
