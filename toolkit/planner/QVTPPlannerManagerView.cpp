// The planner's document view: hosts the control, forwards commands and printing, and hands
// the control's notifications to overridable operations.
#include "QVTPPlannerManagerCtrl.h"

#include "QVTPAppointment.h"
#include "QVTPRegisteredMessages.h"

#include <afxprint.h>
#include <afxres.h>

// Makes a CView a thin shell around one child control that fills its client area. OnCreate settles
// which control object is used and gives it a window, and afterwards commands, sizing, focus and
// print calls travel down to it through GetPlanner(), mostly behind a HasPlannerWindow() test. In
// the other direction, registered messages arrive at the OnNotify handlers, which unpack WPARAM
// and LPARAM, call a typed operation and turn its outcome into the message result. That result is
// how the sender gets an answer, and its convention differs between handlers.
IMPLEMENT_DYNCREATE(CQVTPPlannerManagerView, CView)

BEGIN_MESSAGE_MAP(CQVTPPlannerManagerView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_TIMECHANGE()
    ON_COMMAND(ID_EDIT_COPY, &CQVTPPlannerManagerView::OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CQVTPPlannerManagerView::OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CQVTPPlannerManagerView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CQVTPPlannerManagerView::OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CQVTPPlannerManagerView::OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CQVTPPlannerManagerView::OnUpdateEditPaste)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_ADD_APPOINTMENT, &CQVTPPlannerManagerView::OnNotifyAdd)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT, &CQVTPPlannerManagerView::OnNotifyBeforeUpdate)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_UPDATE_APPOINTMENT, &CQVTPPlannerManagerView::OnNotifyUpdate)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_UPDATED_ALL_APPOINTMENTS, &CQVTPPlannerManagerView::OnNotifyUpdatedAll)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_REMOVE_APPOINTMENT, &CQVTPPlannerManagerView::OnNotifyRemove)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_REMOVE_ALL_APPOINTMENTS, &CQVTPPlannerManagerView::OnNotifyRemoveAll)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_BEFORE_SELECT_APPOINTMENT, &CQVTPPlannerManagerView::OnNotifyBeforeSelect)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_SELECT_APPOINTMENT, &CQVTPPlannerManagerView::OnNotifySelect)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_DROP_APPOINTMENTS, &CQVTPPlannerManagerView::OnNotifyDrop)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_DRAG_APPOINTMENTS, &CQVTPPlannerManagerView::OnNotifyDrag)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_BEGIN_CHANGE_OPERATION, &CQVTPPlannerManagerView::OnNotifyBeginChange)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_END_CHANGE_OPERATION, &CQVTPPlannerManagerView::OnNotifyEndChange)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_LBUTTONDBLCLK, &CQVTPPlannerManagerView::OnNotifyDblClk)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_KEYDOWN, &CQVTPPlannerManagerView::OnNotifyKeyDown)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_ICONUPDOWN_CLICK, &CQVTPPlannerManagerView::OnNotifyIconUpDown)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_DAYCAPTION_CLICK, &CQVTPPlannerManagerView::OnNotifyDayCaption)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_WEEKCAPTION_CLICK, &CQVTPPlannerManagerView::OnNotifyWeekCaption)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_TYPE_CHANGED, &CQVTPPlannerManagerView::OnNotifyTypeChanged)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_DATE_CHANGED, &CQVTPPlannerManagerView::OnNotifyDateChanged)
    ON_REGISTERED_MESSAGE(QVTP_PLANNER_RESOURCEID_CHANGED, &CQVTPPlannerManagerView::OnNotifyResourceChanged)
END_MESSAGE_MAP()

CQVTPPlannerManagerView::CQVTPPlannerManagerView() : m_pCustomPlanner(NULL), m_pControlClass(NULL) {}

// The view owns m_pCustomPlanner. The window is destroyed before the delete, while the object is
// still complete, because virtual calls made from the CWnd destructor no longer reach a derived
// class.
CQVTPPlannerManagerView::~CQVTPPlannerManagerView()
{
    if (m_pCustomPlanner != NULL)
    {
        if (m_pCustomPlanner->GetSafeHwnd() != NULL)
            m_pCustomPlanner->DestroyWindow();
        delete m_pCustomPlanner;
        m_pCustomPlanner = NULL;
    }
}

// m_pControlClass must be set before the view's window is created, as it is read only here.
// Returning -1 makes window creation fail.
int CQVTPPlannerManagerView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // IsDerivedFrom also accepts the class itself and is what makes the static_cast valid.
    // CreateObject returns NULL for a class without dynamic creation support, which leaves
    // m_pCustomPlanner NULL.
    if (m_pControlClass != NULL && m_pControlClass->IsDerivedFrom(RUNTIME_CLASS(CQVTPPlannerManagerCtrl)))
        m_pCustomPlanner = static_cast<CQVTPPlannerManagerCtrl*>(m_pControlClass->CreateObject());
    // The control starts with an empty rectangle and gets its real size from OnSize.
    if (!GetPlanner().Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0))
        return -1;
    return 0;
}

// SWP_NOZORDER makes the NULL insert-after argument ignored, and SWP_NOACTIVATE keeps a resize
// from activating the control.
void CQVTPPlannerManagerView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (HasPlannerWindow())
        GetPlanner().SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Focus given to the view moves on to the control, so that keystrokes reach the control's window.
void CQVTPPlannerManagerView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    if (HasPlannerWindow())
        GetPlanner().SetFocus();
}

// Windows sends WM_TIMECHANGE to top-level windows, so a child window learns of a clock change
// only if a parent passes it on.
void CQVTPPlannerManagerView::OnTimeChange()
{
    if (HasPlannerWindow())
        GetPlanner().SendMessage(WM_TIMECHANGE);
}

// The point goes through unconverted; OnSize places the control's top-left corner at the view's
// client origin.
int CQVTPPlannerManagerView::HitTest(const CPoint& point)
{
    return GetPlanner().HitTest(point);
}

// ---- edit commands --------------------------------------------------------------------------

void CQVTPPlannerManagerView::OnEditCopy()
{
    // Repeats the condition used by OnUpdateEditCopy, so a direct call does nothing while copying
    // is impossible.
    if (HasPlannerWindow() && GetPlanner().CanCopy())
        GetPlanner().Copy();
}

void CQVTPPlannerManagerView::OnEditCut()
{
    if (HasPlannerWindow() && GetPlanner().CanCut())
        GetPlanner().Cut();
}

void CQVTPPlannerManagerView::OnEditPaste()
{
    if (HasPlannerWindow() && GetPlanner().CanPaste())
        GetPlanner().Paste();
}

void CQVTPPlannerManagerView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    // The window test comes first, so short-circuiting keeps CanCopy() from being called without a
    // window and the command is simply disabled.
    pCmdUI->Enable(HasPlannerWindow() && GetPlanner().CanCopy());
}

void CQVTPPlannerManagerView::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasPlannerWindow() && GetPlanner().CanCut());
}

void CQVTPPlannerManagerView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasPlannerWindow() && GetPlanner().CanPaste());
}

// ---- printing through the control -----------------------------------------------------------

BOOL CQVTPPlannerManagerView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // FALSE cancels the print job before OnBeginPrinting is reached.
    if (!HasPlannerWindow())
        return FALSE;
    // The control sees pInfo first, so whatever it sets there is in place when DoPreparePrinting
    // shows the print dialog and creates the printer DC.
    GetPlanner().OnPreparePrinting(pInfo);
    return DoPreparePrinting(pInfo);
}

void CQVTPPlannerManagerView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (HasPlannerWindow())
        GetPlanner().OnBeginPrinting(pDC, pInfo);
}

// Runs once per page. CView::OnPrint, which would call OnDraw, is not called, so the page content
// comes from the control alone.
void CQVTPPlannerManagerView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (HasPlannerWindow())
        GetPlanner().OnPrint(pDC, pInfo);
}

void CQVTPPlannerManagerView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (HasPlannerWindow())
        GetPlanner().OnEndPrinting(pDC, pInfo);
}

// ---- notifications --------------------------------------------------------------------------

LRESULT CQVTPPlannerManagerView::OnAppointmentAdded(CQVTPAppointment* pApp)
{
    OnAddAppointment(pApp);
    return 0;
}

// lParam carries a plain pointer, so these messages work only within one process and while the
// sender keeps the appointment alive.
LRESULT CQVTPPlannerManagerView::OnNotifyAdd(WPARAM, LPARAM lParam)
{
    return OnAppointmentAdded(reinterpret_cast<CQVTPAppointment*>(lParam));
}

// The operation's return value becomes the message result unchanged, as in OnNotifyRemove, so an
// override chooses the exact reply.
LRESULT CQVTPPlannerManagerView::OnNotifyBeforeUpdate(WPARAM, LPARAM lParam)
{
    return OnBeforeUpdateAppointment(reinterpret_cast<CQVTPAppointment*>(lParam));
}

LRESULT CQVTPPlannerManagerView::OnNotifyUpdate(WPARAM, LPARAM lParam)
{
    OnUpdateAppointment(reinterpret_cast<CQVTPAppointment*>(lParam));
    return 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyUpdatedAll(WPARAM, LPARAM)
{
    OnUpdatedAllAppointments();
    return 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyRemove(WPARAM, LPARAM lParam)
{
    return OnRemoveAppointment(reinterpret_cast<CQVTPAppointment*>(lParam));
}

LRESULT CQVTPPlannerManagerView::OnNotifyRemoveAll(WPARAM, LPARAM)
{
    OnAllAppointmentsRemoved();
    return 0;
}

// TRUE from the operation becomes 0 and FALSE becomes -1, so zero means go ahead.
// OnNotifyBeginChange replies the same way.
LRESULT CQVTPPlannerManagerView::OnNotifyBeforeSelect(WPARAM wParam, LPARAM lParam)
{
    return OnBeforeSelectAppointment(reinterpret_cast<CQVTPAppointment*>(lParam), (BOOL)wParam) ? 0 : -1;
}

LRESULT CQVTPPlannerManagerView::OnNotifySelect(WPARAM wParam, LPARAM lParam)
{
    OnSelectAppointment(reinterpret_cast<CQVTPAppointment*>(lParam), (BOOL)wParam);
    return 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyDrop(WPARAM, LPARAM)
{
    OnDropAppointments();
    return 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyDrag(WPARAM wParam, LPARAM)
{
    OnDragAppointments((DROPEFFECT)wParam);
    return 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyBeginChange(WPARAM wParam, LPARAM)
{
    return OnBeginChangeOperation((int)wParam) ? 0 : -1;
}

LRESULT CQVTPPlannerManagerView::OnNotifyEndChange(WPARAM wParam, LPARAM lParam)
{
    OnEndChangeOperation((int)wParam, (BOOL)lParam);
    return 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyDblClk(WPARAM wParam, LPARAM lParam)
{
    // The casts through short restore the sign of each coordinate: a low word of 0xFFFB becomes -5
    // rather than 65531.
    OnDblClkCtrl((UINT)wParam, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam));
    return 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyKeyDown(WPARAM wParam, LPARAM lParam)
{
    // Both words stay unsigned here: an lParam of 0x001E0001 arrives as 1 and 30.
    OnKeyDownCtrl((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    return 0;
}

// Only a wParam of 9 reaches the operation as TRUE. The reply is 1 for TRUE and 0 for FALSE, as in
// the two caption handlers, unlike the 0 and -1 of OnNotifyBeforeSelect.
LRESULT CQVTPPlannerManagerView::OnNotifyIconUpDown(WPARAM wParam, LPARAM)
{
    return OnUpDownIconClick(wParam == 9) ? 1 : 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyDayCaption(WPARAM, LPARAM)
{
    return OnDayCaptionClick() ? 1 : 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyWeekCaption(WPARAM, LPARAM)
{
    return OnWeekCaptionClick() ? 1 : 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyTypeChanged(WPARAM wParam, LPARAM lParam)
{
    // In 64-bit builds the int casts keep the low 32 bits, so a -1 sent by the control is still -1
    // here.
    OnTypeChanged((int)wParam, (int)lParam);
    return 0;
}

// The message parameters are dropped, so an override that needs the new date has to ask the
// control for it.
LRESULT CQVTPPlannerManagerView::OnNotifyDateChanged(WPARAM, LPARAM)
{
    OnDateChanged();
    return 0;
}

LRESULT CQVTPPlannerManagerView::OnNotifyResourceChanged(WPARAM, LPARAM)
{
    OnResourceIdChanged();
    return 0;
}
