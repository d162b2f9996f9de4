// In-place editing of an appointment's description.
#include "QVTPAppointment.h"

#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"

namespace
{
// Child id of the editor in its parent.
const UINT kEditorId = 2;
} // namespace

BEGIN_MESSAGE_MAP(CQVTPAppointmentEdit, CEdit)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CQVTPAppointmentEdit::OnKillFocus)
END_MESSAGE_MAP()

BOOL CQVTPAppointmentEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_pAppointment != NULL)
    {
        // EndEdit deletes this editor: nothing of it may be touched afterwards.
        if (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN)
        {
            m_pAppointment->EndEdit(FALSE);
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE)
        {
            m_pAppointment->EndEdit(TRUE);
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CQVTPAppointmentEdit::OnKillFocus()
{
    // While the editor is being destroyed the appointment no longer holds it.
    if (m_pAppointment != NULL && m_pAppointment->GetEditor() == this)
        m_pAppointment->EndEdit(FALSE);
}

// ---- the appointment's side -----------------------------------------------------------------------
CQVTPAppointmentEdit* CQVTPAppointment::CreateEditor(CWnd* pParent)
{
    if (m_pEditor != NULL || pParent == NULL || pParent->GetSafeHwnd() == NULL)
        return NULL;
    // Over a planner control, an editor higher than a row wraps its text.
    DWORD dwStyle = ES_AUTOHSCROLL;
    auto* pPlanner = DYNAMIC_DOWNCAST(CQVTPPlannerManagerCtrl, pParent);
    if (pPlanner != NULL && pPlanner->GetCurrentView() != NULL &&
        pPlanner->GetCurrentView()->GetRowHeight() < m_rectEdit.Height())
        dwStyle = ES_MULTILINE | ES_AUTOVSCROLL;
    auto* pEditor = new CQVTPAppointmentEdit(this);
    if (!pEditor->Create(dwStyle | WS_CHILD | WS_VISIBLE, m_rectEdit, pParent, kEditorId))
    {
        delete pEditor;
        return NULL;
    }
    pEditor->SendMessage(WM_SETFONT, pParent->SendMessage(WM_GETFONT), TRUE);
    m_pEditor = pEditor;
    pEditor->SetFocus();
    return pEditor;
}

BOOL CQVTPAppointment::BeginEdit(CWnd* pParent)
{
    if (pParent == NULL || !m_bSelected || m_pEditor != NULL)
        return FALSE;
    CQVTPAppointmentEdit* pEditor = CreateEditor(pParent);
    if (pEditor == NULL)
        return FALSE;
    pEditor->SetWindowText(m_strDescription);
    return TRUE;
}

BOOL CQVTPAppointment::EndEdit(BOOL bCancel)
{
    if (m_pEditor == NULL)
        return FALSE;
    CString strText;
    m_pEditor->GetWindowText(strText);
    const HWND hParent = ::GetParent(m_pEditor->GetSafeHwnd());
    if (!bCancel && strText.Compare(m_strDescription) != 0)
    {
        const CString strOld = m_strDescription;
        const BOOL bOldException = m_bException;
        m_strDescription = strText;
        NoteOrderChange();
        if (m_bOccurrence)
            m_bException = TRUE;
        // A planner control stores the change, or refuses it.
        auto* pPlanner = DYNAMIC_DOWNCAST(CQVTPPlannerManagerCtrl, CWnd::FromHandlePermanent(hParent));
        if (pPlanner != NULL && !pPlanner->UpdateAppointment(this, m_dtStart, FALSE, FALSE))
        {
            m_strDescription = strOld;
            NoteOrderChange();
            m_bException = bOldException;
        }
    }
    DestroyEditor();
    if (hParent != NULL && ::IsWindow(hParent))
    {
        ::RedrawWindow(hParent, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        ::SetFocus(hParent);
    }
    return TRUE;
}

void CQVTPAppointment::DestroyEditor()
{
    CQVTPAppointmentEdit* pEditor = m_pEditor;
    if (pEditor == NULL)
        return;
    // Cleared first: destroying the focused editor reports its focus loss back here.
    m_pEditor = NULL;
    pEditor->DestroyWindow();
    delete pEditor;
}
