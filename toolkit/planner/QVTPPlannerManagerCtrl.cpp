// The planner control: views and storage, appointment operations with their notifications,
// selection, change operations, settings, window life, painting, tooltips, images, printing
// hooks and accessibility.
#include "QVTPPlannerManagerCtrl.h"

#include "QVTPAppointment.h"
#include "QVTPAppointmentStorage.h"
#include "QVTPCalendar.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPPlannerClockIcons.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerPrint.h"
#include "QVTPPlannerSupport.h"
#include "QVTPPlannerView.h"
#include "QVTPRecurrenceRule.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <ctime>
#include <memory>

// Runs the planner window: it owns one view object per planner type, a storage and the results of
// the last query, and hands input, painting and layout to the current view. Appointments flow from
// the storage through QueryAppointments into m_arQueryApps, which the view then places and draws.
// An edit asks the owner window first, then changes the storage, then queries, lays out and
// repaints. The views exist from PreCreateWindow to OnDestroy, so code that can run outside that
// time tests m_pCurrentView. The selection list holds bare pointers to appointments, so it has to
// be emptied before the objects behind it are deleted.
IMPLEMENT_DYNCREATE(CQVTPPlannerManagerCtrl, CQVTPWnd)

UINT CQVTPPlannerManagerCtrl::s_nClipboardFormat = 0;
// Counts from 1 for Sunday, as COleDateTime::GetDayOfWeek does. It is shared by the controls of
// the process, and the constructor sets it again from the user's locale.
int CQVTPPlannerManagerCtrl::s_nFirstDayOfWeek = 1;
// One strip serves all controls of the process, so SetImages on one of them changes what the
// others draw.
CImageList CQVTPPlannerManagerCtrl::s_ilImages;
// Width and height both 0 mean that no strip is loaded; InitImages goes by this.
int CQVTPPlannerManagerCtrl::s_nImageWidth = 0;
int CQVTPPlannerManagerCtrl::s_nImageHeight = 0;
// Holds the text last given to a tooltip, because the tooltip request carries just a pointer and
// the text must outlive the handler.
CString CQVTPPlannerManagerCtrl::s_strToolTip;

namespace
{
// A bit, not a plain number: MakeToolTip passes it as the tooltip's type, and OnUpdateToolTipsMsg
// tests it in the mask that comes with the message.
const UINT kPlannerTooltipType = 0x100;

// The function object lives inside this function so that it is built on first use, whatever the
// order in which static objects of other modules are built. While it is empty, Now reads the
// system clock.
std::function<COleDateTime()>& Clock()
{
    static std::function<COleDateTime()> clock;
    return clock;
}

// The planner type is the index, so the order must follow the QVTP_PLANNER_TYPE values. CreateView
// builds from this table, and PreCreateWindow checks each view against the entry of its own index.
CRuntimeClass* const kViewClasses[QVTP_PLANNER_TYPE_COUNT] = {
    RUNTIME_CLASS(CQVTPPlannerViewDay), RUNTIME_CLASS(CQVTPPlannerViewWorkWeek), RUNTIME_CLASS(CQVTPPlannerViewWeek),
    RUNTIME_CLASS(CQVTPPlannerViewMonth), RUNTIME_CLASS(CQVTPPlannerViewMulti)};

// Times of day in the settings are written as hours, a point and two digits of minutes: 9.30 is
// half past nine, not 9.3 hours.
int HoursOf(double d)
{
    return (int)d;
}

int MinutesOf(double d)
{
    return (int)((d - (int)d) * 100 + 0.05);
}

// The working hours a resource description gives, when both are set and in order.
BOOL ResourceHours(const CQVTPPlannerManagerCtrl* pCtrl, COleDateTime& start, COleDateTime& finish)
{
    // Just a multi-resource storage can describe resources. With another storage, or none, the
    // callers fall back to the control's own working hours.
    auto* pMulti = DYNAMIC_DOWNCAST(CQVTPAppointmentBaseMultiStorage, pCtrl->GetStorage());
    if (pMulti == NULL)
        return FALSE;
    // The info comes back as a plain CObject, so the cast also sorts out objects of another class;
    // NULL passes through it as NULL.
    CObject* pInfo = pMulti->GetResourceInfo(pCtrl->GetCurrentResourceId());
    auto* pResource = dynamic_cast<CQVTPPlannerResourceInfo*>(pInfo);
    if (pResource == NULL)
        return FALSE;
    start = pResource->GetWorkStart();
    finish = pResource->GetWorkEnd();
    // A half-filled or reversed pair is refused as a whole, so the callers never mix a resource's
    // start with the control's end.
    return start.GetStatus() == COleDateTime::valid && finish.GetStatus() == COleDateTime::valid &&
           !CQVTPPlannerView::IsZeroDate(start) && !CQVTPPlannerView::IsZeroDate(finish) && start.m_dt < finish.m_dt;
}

// Gives an accessibility client its string. An empty text becomes a NULL string with S_FALSE;
// otherwise the string is newly allocated and the client has to free it with SysFreeString.
HRESULT ReturnText(const CString& strText, BSTR* pszOut)
{
    if (strText.IsEmpty())
    {
        *pszOut = NULL;
        return S_FALSE;
    }
    *pszOut = strText.AllocSysString();
    return S_OK;
}

// CHILDID_SELF is 0, so the type is tested as well: an empty variant can also read as 0 without
// naming the control.
BOOL IsSelf(const VARIANT& varChild)
{
    return varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF;
}

// Moves a block read from the clipboard format, whose earliest start is FIRST, by the span.
void MoveBlock(CQVTPPlannerManagerCtrl::XAppointmentArray& arApps, const COleDateTime& first,
               const COleDateTimeSpan& span, BOOL bForward)
{
    using namespace QVTPPlannerDates;
    // The all-day appointments move by the days the first start moves: moved by a part of a
    // day, they would fall back to a midnight and leave their place in the block.
    const long long nFrom = DayNumber(first);
    // The day the first start lands on after the move. An invalid span gives kNoDay, so no date is
    // computed with it.
    const long long nTo =
        span.GetStatus() == COleDateTimeSpan::valid ? DayNumber(bForward ? first + span : first - span) : kNoDay;
    if (nFrom == kNoDay || nTo == kNoDay)
    {
        // Without two usable day numbers no day difference exists, so the whole block moves by the
        // span; MoveAppointments itself ignores an invalid one.
        CQVTPPlannerManagerCtrl::MoveAppointments(arApps, span, bForward);
        return;
    }
    // These arrays just sort the pointers into two groups. The appointments still belong to the
    // caller through arApps.
    CQVTPPlannerManagerCtrl::XAppointmentArray arTimed, arAllDay;
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        (arApps[i]->IsAllDay() ? arAllDay : arTimed).Add(arApps[i]);
    CQVTPPlannerManagerCtrl::MoveAppointments(arTimed, span, bForward);
    // Example: a first start on Monday 10:00 moved forward by 20 hours lands on Tuesday 06:00. The
    // timed appointments move by 20 hours and the all-day ones by 1 day, the difference of the day
    // numbers.
    const double dDays = static_cast<double>(nTo >= nFrom ? nTo - nFrom : nFrom - nTo);
    // The direction is taken from the day numbers and not from bForward, because a negative span
    // moves the block against bForward.
    CQVTPPlannerManagerCtrl::MoveAppointments(arAllDay, COleDateTimeSpan(dDays), nTo >= nFrom);
}
} // namespace

BEGIN_MESSAGE_MAP(CQVTPPlannerManagerCtrl, CQVTPWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, &CQVTPPlannerManagerCtrl::OnPrintClient)
    ON_MESSAGE(WM_SETFONT, &CQVTPPlannerManagerCtrl::OnSetFontMsg)
    ON_MESSAGE(WM_GETFONT, &CQVTPPlannerManagerCtrl::OnGetFontMsg)
    ON_WM_TIMECHANGE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_GETDLGCODE()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &CQVTPPlannerManagerCtrl::OnNeedToolTipText)
    ON_REGISTERED_MESSAGE(QVTM_UPDATETOOLTIPS, &CQVTPPlannerManagerCtrl::OnUpdateToolTipsMsg)
END_MESSAGE_MAP()

// ---- the clock -----------------------------------------------------------------------------------

void CQVTPPlannerManagerCtrl::SetClock(std::function<COleDateTime()> clock)
{
    // The clock is shared by the whole process. Passing an empty function brings back the system
    // time.
    Clock() = std::move(clock);
}

// The current local time for the planner code, with seconds as the finest part. A function set by
// SetClock takes precedence.
COleDateTime CQVTPPlannerManagerCtrl::Now()
{
    if (Clock())
        return Clock()();
    const time_t now = time(NULL);
    const struct tm* pLocal = localtime(&now);
    COleDateTime date;
    if (pLocal == NULL)
    {
        // localtime gives NULL for a time it cannot convert; the callers then get a date marked
        // invalid instead of a made-up one.
        date.SetStatus(COleDateTime::invalid);
        return date;
    }
    // The C structure counts years from 1900 and months from 0, hence the two corrections.
    date.SetDateTime(pLocal->tm_year + 1900, pLocal->tm_mon + 1, pLocal->tm_mday, pLocal->tm_hour, pLocal->tm_min,
                     pLocal->tm_sec);
    return date;
}

// ---- construction ----------------------------------------------------------------------------------

CQVTPPlannerManagerCtrl::CQVTPPlannerManagerCtrl(CRuntimeClass* pStorageClass, CRuntimeClass* pClockIconsClass)
    : m_bReadOnly(FALSE), m_bShowScrollBars(TRUE), m_bAllDayScrollBar(TRUE), m_clrBackground(0xFF000000),
      m_dWorkingStart(9.0), m_dWorkingEnd(18.0), m_dFirstViewHour(0.0), m_dLastViewHour(23.0),
      m_dFirstPrintHour(0.0), m_dLastPrintHour(23.0), m_nWorkWeekDays(5), m_nType(QVTP_PLANNER_TYPE_DAY),
      m_nChangeOperation(0), m_lstSelected(10), m_nTimeScaleIndex(0), m_nUpDownWidth(0), m_nUpDownHeight(0),
      m_pCurrentView(NULL), m_bWaitingForDrag(FALSE), m_pPrevCapture(NULL), m_ptPress(0, 0), m_ptCurrent(0, 0),
      m_bDragging(FALSE), m_dwDropEffect(0), m_dtDrop(0.0), m_bSelfDropRefused(FALSE), m_bNotifyParent(TRUE),
      m_pNotifyWnd(NULL), m_dtCalendarFirst(0.0), m_dtCalendarLast(0.0), m_pStorage(NULL), m_bMultiStorage(FALSE),
      m_pClockIcons(NULL), m_pPrint(NULL), m_pCalendar(NULL), m_pToolTip(NULL), m_nToolCount(0), m_bToolTips(TRUE),
      m_bToolTipsForAll(FALSE), m_bThemeDrawFlags(TRUE), m_dwDrawFlags(0), m_bNoWeekSwitch(FALSE),
      m_bMultiByDefault(FALSE), m_clrDefaultAppointment(0xFF000000), m_nBackgroundMode(0)
{
    // The views are made in PreCreateWindow, not here. Until then the NULL entries tell that
    // method which ones to create.
    for (CQVTPPlannerView*& pView : m_pViews)
        pView = NULL;
    // Registered once per process, since the number is static. A failed registration leaves 0, and
    // the next control built tries again.
    if (s_nClipboardFormat == 0)
        s_nClipboardFormat = (UINT)::RegisterClipboardFormatW(QVTP_PLANNER_CLIPBOARD_FORMAT);
    // Deleting the old storage is harmless at this point, because the initialiser list has already
    // set the pointer to NULL.
    SetStorageClass(pStorageClass, TRUE);
    SetClockIconsClass(pClockIconsClass, TRUE);
    CQVTPRecurrenceRuleRegistrator& rules = CQVTPRecurrenceRuleRegistrator::GetInstance();
    // The registrator is a shared instance, so each further control registers these same classes
    // with it again.
    rules.RegisterRule(RUNTIME_CLASS(CQVTPRecurrenceRuleDaily));
    rules.RegisterRule(RUNTIME_CLASS(CQVTPRecurrenceRuleWeekly));
    rules.RegisterRule(RUNTIME_CLASS(CQVTPRecurrenceRuleMonthly));
    rules.RegisterRule(RUNTIME_CLASS(CQVTPRecurrenceRuleYearly));
    // An id of 0 selects the built-in arrow images.
    SetUpDownImages(0, 0xFF00FF);
    // The converted locale value counts from 0 for Sunday, the static from 1. A week starting on
    // Monday gives 1 and is stored as 2.
    s_nFirstDayOfWeek = GetLocaleFirstDayOfWeek(TRUE) + 1;
    m_wndScrollAllDay.m_nVisualStyle = CQVTPScrollBar::QVTP_SBSTYLE_DEFAULT;
    m_wndScrollMain.m_nVisualStyle = CQVTPScrollBar::QVTP_SBSTYLE_DEFAULT;
}

CQVTPPlannerManagerCtrl::~CQVTPPlannerManagerCtrl()
{
    // Must come before the storage is deleted: ClearQuery asks each appointment whether it is an
    // occurrence, and the others in the array belong to the storage.
    ClearQuery();
    delete m_pStorage;
    m_pStorage = NULL;
    delete m_pClockIcons;
    m_pClockIcons = NULL;
    delete m_pPrint;
    m_pPrint = NULL;
    // After a normal window life OnDestroy has already emptied this array. The loop matters for a
    // control whose views were made but whose window was not.
    for (CQVTPPlannerView*& pView : m_pViews)
    {
        delete pView;
        pView = NULL;
    }
}

CString CQVTPPlannerManagerCtrl::GetClipboardFormatName()
{
    return QVTP_PLANNER_CLIPBOARD_FORMAT;
}

// Replaces the storage by a new object of the given class. With bDeleteOld FALSE the old storage
// is merely let go, so someone else must hold it and delete it.
void CQVTPPlannerManagerCtrl::SetStorageClass(CRuntimeClass* pClass, BOOL bDeleteOld)
{
    if (bDeleteOld)
        delete m_pStorage;
    m_pStorage = NULL;
    // NULL or a class outside the storage family falls back to a default: the multi-resource
    // storage when m_bMultiByDefault is set, otherwise the plain one.
    if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CQVTPAppointmentBaseStorage)))
        pClass = m_bMultiByDefault ? RUNTIME_CLASS(CQVTPAppointmentMultiStorage) : RUNTIME_CLASS(CQVTPAppointmentStorage);
    m_pStorage = static_cast<CQVTPAppointmentBaseStorage*>(pClass->CreateObject());
    // This flag is what lets GetCurrentResourceId and FindRecurringAppointment cast the storage
    // without a test, so it has to be set whenever m_pStorage changes.
    m_bMultiStorage = m_pStorage != NULL && m_pStorage->IsKindOf(RUNTIME_CLASS(CQVTPAppointmentBaseMultiStorage));
}

// Works like SetStorageClass: NULL or an unsuitable class gives the standard icons, and bDeleteOld
// FALSE leaves the old object to whoever else holds it.
void CQVTPPlannerManagerCtrl::SetClockIconsClass(CRuntimeClass* pClass, BOOL bDeleteOld)
{
    if (bDeleteOld)
        delete m_pClockIcons;
    m_pClockIcons = NULL;
    if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CQVTPPlannerClockIcons)))
        pClass = RUNTIME_CLASS(CQVTPPlannerClockIcons);
    m_pClockIcons = static_cast<CQVTPPlannerClockIcons*>(pClass->CreateObject());
}

BOOL CQVTPPlannerManagerCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const CString strClass = EnsureWindowClass(_T("QVTPPlannerManagerCtrl"));
    return CWnd::Create(strClass, _T(""), dwStyle, rect, pParentWnd, nID);
}

// Builds a view from the class table and hands it over to the caller, who owns it. An unknown type
// gives NULL.
CQVTPPlannerView* CQVTPPlannerManagerCtrl::CreateView(int nType)
{
    if (nType < 0 || nType >= QVTP_PLANNER_TYPE_COUNT)
        return NULL;
    return static_cast<CQVTPPlannerView*>(kViewClasses[nType]->CreateObject());
}

CQVTPPlannerView* CQVTPPlannerManagerCtrl::GetView(int nType) const
{
    return nType >= 0 && nType < QVTP_PLANNER_TYPE_COUNT ? m_pViews[nType] : NULL;
}

// The slot on the given day in which the visible working time starts. The minute is rounded down
// to the time scale: with steps of 30 minutes, a start at 9:20 gives 20 / 30 * 30 = 0 and so the
// 9:00 slot.
COleDateTime CQVTPPlannerManagerCtrl::FirstWorkingSlot(const COleDateTime& day) const
{
    const int nDelta = CQVTPPlannerView::GetTimeDeltaMinutes(m_nTimeScaleIndex);
    COleDateTime date;
    date.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), GetVisibleWorkingStartHour(),
                     GetVisibleWorkingStartMinute() / nDelta * nDelta, 0);
    return date;
}

// Prepares the views before the window exists, because creating it already sends messages such as
// WM_CREATE and WM_SIZE that go on to the current view.
BOOL CQVTPPlannerManagerCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    for (int i = 0; i < QVTP_PLANNER_TYPE_COUNT; i++)
    {
        // A view already in place is kept, which lets a caller supply one of its own before the
        // window is created.
        if (m_pViews[i] == NULL)
            m_pViews[i] = CreateView(i);
        // A supplied view must be of the class its index stands for. FALSE makes the window
        // creation fail.
        if (m_pViews[i] == NULL || !m_pViews[i]->IsKindOf(kViewClasses[i]))
            return FALSE;
    }
    // m_nType may have been chosen before the window was created, so the first view is not
    // necessarily the day view.
    m_pCurrentView = m_pViews[m_nType];
    m_pCurrentView->OnActivate(this, NULL);

    const COleDateTime today = Now();
    // The date comes first, because the selection that follows is built on the date the view then
    // reports.
    m_pCurrentView->EnsureDateVisible(today);
    const COleDateTime start = FirstWorkingSlot(m_pCurrentView->GetDate());
    // Start and end are the same moment, which selects a single slot.
    m_pCurrentView->SetSelection(start, start, TRUE);
    return CQVTPWnd::PreCreateWindow(cs);
}

int CQVTPPlannerManagerCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Both scroll bars start with an empty rectangle and have no useful size until a layout has
    // run.
    m_wndScrollMain.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, IdMainScrollBar);
    m_wndScrollAllDay.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, IdAllDayScrollBar);
    MakeToolTip();
    // A drop target needs a window handle, so it cannot be registered any earlier than here.
    m_DropTarget.Register(this);
    // Runs last, when the scroll bars and the tooltip exist. No repaint is asked for, as the
    // window has yet to be shown.
    AdjustLayout(FALSE);
    return 0;
}

// Takes down what depends on the window while the handle is still valid. The storage object itself
// stays until the destructor.
void CQVTPPlannerManagerCtrl::OnDestroy()
{
    // The tools are removed from the tooltip window, so this has to come before that window is
    // destroyed.
    ClearToolTips();
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
    // Done while window and view still exist, so that the owner can still be told that the
    // appointments are gone.
    RemoveAllAppointments(FALSE);
    // The view is deactivated while the control is still usable, and only then deleted with the
    // others.
    if (m_pCurrentView != NULL)
        m_pCurrentView->OnDeactivate(this);
    for (CQVTPPlannerView*& pView : m_pViews)
    {
        delete pView;
        pView = NULL;
    }
    // Messages may still arrive before the window is finally gone; with NULL here the handlers
    // pass them to the base class or ignore them.
    m_pCurrentView = NULL;
    CQVTPWnd::OnDestroy();
}

void CQVTPPlannerManagerCtrl::OnSize(UINT nType, int cx, int cy)
{
    CQVTPWnd::OnSize(nType, cx, cy);
    AdjustLayout(TRUE);
}

CScrollBar* CQVTPPlannerManagerCtrl::GetScrollBarCtrl(int nBar) const
{
    // A bar number of 0 is SB_HORZ, and the control has no horizontal bar. This method gives the
    // main bar, GetScrollBar the one of the all-day area.
    if (nBar != 0 && m_wndScrollMain.GetSafeHwnd() != NULL)
        return const_cast<CQVTPScrollBar*>(&m_wndScrollMain);
    return NULL;
}

CScrollBar* CQVTPPlannerManagerCtrl::GetScrollBar(int nBar) const
{
    // Despite the general method name this is the bar of the all-day area; the main one comes from
    // GetScrollBarCtrl.
    if (nBar != 0 && m_wndScrollAllDay.GetSafeHwnd() != NULL)
        return const_cast<CQVTPScrollBar*>(&m_wndScrollAllDay);
    return NULL;
}

int CQVTPPlannerManagerCtrl::ForwardToView(int nResourceId, const COleDateTime& start, const COleDateTime& end,
                                           QVTP_PLANNER_TIMESLOT_COLORS& colors)
{
    // Time slot colours can be supplied just by a hosting planner view. Under another parent the
    // result is 0 and colors stays as the caller filled it.
    auto* pView = DYNAMIC_DOWNCAST(CQVTPPlannerManagerView, GetParent());
    return pView != NULL ? pView->GetTimeSlotColors(nResourceId, start, end, colors) : 0;
}

// Passes a range swept with the mouse to a hosting planner view; under another kind of parent
// nothing happens.
void CQVTPPlannerManagerCtrl::OnSelectTimeInterval(const COleDateTime& start, const COleDateTime& end)
{
    if (auto* pView = DYNAMIC_DOWNCAST(CQVTPPlannerManagerView, GetParent()))
        pView->OnSelectTimeInterval(start, end);
}

// Layout is the view's work. Before the views exist the call does nothing, so the setters that use
// it can be called before the window is created.
void CQVTPPlannerManagerCtrl::AdjustLayout(BOOL bRedraw)
{
    if (m_pCurrentView != NULL)
        m_pCurrentView->AdjustLayout(bRedraw);
}

// ---- appointments ---------------------------------------------------------------------------------------

void CQVTPPlannerManagerCtrl::QueryRange(XAppointmentArray& arResult, const COleDateTime& start,
                                         const COleDateTime& end)
{
    if (m_pStorage != NULL)
        m_pStorage->QueryAppointments(arResult, start, end);
}

// Fills m_arQueryApps with the appointments of the range the current view shows. Pointers to
// occurrences from an earlier query are no longer valid after this call.
void CQVTPPlannerManagerCtrl::QueryAppointments()
{
    // The selection goes first: clearing it writes to the selected appointments, and ClearQuery
    // deletes the occurrence copies among them.
    ClearAppointmentSelection(FALSE);
    ClearQuery();
    if (m_pCurrentView == NULL)
        return;
    QueryRange(m_arQueryApps, m_pCurrentView->GetDateStart(), m_pCurrentView->GetDateEnd());
    // The day-list storage's answer comes in this order already; sorting it again would open
    // every appointment of the range on each scroll step.
    const CQVTPAppointmentStorage* pOrdering = DYNAMIC_DOWNCAST(CQVTPAppointmentStorage, m_pStorage);
    if (auto* pMulti = DYNAMIC_DOWNCAST(CQVTPAppointmentBaseMultiStorage, m_pStorage))
    {
        const UINT nResource = pMulti->GetCurrentResourceId();
        // With one current resource, that resource's own storage decides whether the answer is in
        // order. With resource 0 no single storage stands behind the answer, so it is sorted.
        pOrdering = nResource != 0 ? DYNAMIC_DOWNCAST(CQVTPAppointmentStorage, pMulti->GetResourceStorage(nResource)) : NULL;
    }
    if (pOrdering == NULL || !pOrdering->IsOrderedAnswer(m_arQueryApps))
        CQVTPAppointment::SortAppointments(m_arQueryApps.GetData(), m_arQueryApps.GetSize());
}

// Empties the query result. Occurrences are copies that belong to the array and are deleted here;
// the other appointments belong to the storage. NULL entries are places RemoveSelectedAppointments
// has emptied.
void CQVTPPlannerManagerCtrl::ClearQuery()
{
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
    {
        if (m_arQueryApps[i] != NULL && m_arQueryApps[i]->IsOccurrence())
            delete m_arQueryApps[i];
    }
    m_arQueryApps.RemoveAll();
}

// Tells the callers whether placing the appointments again is enough or the view needs its full
// layout. The full one is for all-day and long appointments in the day-like views; NULL needs
// none.
BOOL CQVTPPlannerManagerCtrl::NeedsFullLayout(const CQVTPAppointment* pApp) const
{
    return IsDayLikeType(m_nType) && pApp != NULL && (pApp->IsAllDay() || pApp->IsLongAppointment());
}

// Adds an appointment after asking the owner. With bQuery FALSE it is stored but not yet in
// m_arQueryApps, which suits adding many in a row and querying once at the end.
BOOL CQVTPPlannerManagerCtrl::AddAppointment(CQVTPAppointment* pApp, BOOL bQuery, BOOL bRedraw)
{
    if (pApp == NULL || m_pStorage == NULL)
        return FALSE;
    // An answer of -1 refuses. It is asked before the resource id is set and before the storage is
    // touched, so a refusal leaves the appointment as it came.
    if (m_bNotifyParent && NotifyOwner(QVTP_PLANNER_ADD_APPOINTMENT, 0, (LPARAM)pApp) == -1)
        return FALSE;
    // Resource 0 means none was given, so the appointment joins the resource being shown. With a
    // single-resource storage the id stays 0.
    if (pApp->GetResourceId() == 0)
        pApp->SetResourceId(GetCurrentResourceId());
    if (!m_pStorage->AddAppointment(pApp))
        return FALSE;
    if (bQuery)
        QueryAppointments();
    if (bRedraw && GetSafeHwnd() != NULL && m_pCurrentView != NULL)
    {
        // The layout must be brought up to date before the repaint below, which draws from the
        // places it computes.
        if (NeedsFullLayout(pApp))
            m_pCurrentView->AdjustLayout(FALSE);
        else
            m_pCurrentView->AdjustAppointments();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (bQuery)
        UpdateCalendarMarks();
    return TRUE;
}

// Stores an appointment the caller has already changed; dtOld is passed on to the storage. On a
// refusal nothing is restored here, so undoing the change to the object is the caller's part.
BOOL CQVTPPlannerManagerCtrl::UpdateAppointment(CQVTPAppointment* pApp, const COleDateTime& dtOld, BOOL bQuery,
                                                BOOL bRedraw)
{
    if (pApp == NULL || m_pStorage == NULL)
        return FALSE;
    // Read before the storage call, so that the notification after it does not depend on what the
    // update does to the object.
    const BOOL bOccurrence = pApp->IsRecurring() && pApp->IsOccurrence();
    if (m_bNotifyParent && NotifyOwner(QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, (LPARAM)pApp) == -1)
        return FALSE;
    if (!m_pStorage->UpdateAppointment(pApp, dtOld, FALSE))
        return FALSE;
    // For an occurrence the pointer is replaced by 0 when a query follows, because that query
    // deletes the occurrence copies and the owner would be left with a dead pointer.
    if (m_bNotifyParent)
        NotifyOwner(QVTP_PLANNER_UPDATE_APPOINTMENT, 0, bOccurrence && bQuery ? 0 : (LPARAM)pApp);
    if (bQuery)
        QueryAppointments();
    else
    {
        // Without a new query the same objects stay in the array, but a changed start can alter
        // their order, so they are sorted and placed again.
        CQVTPAppointment::SortAppointments(m_arQueryApps.GetData(), m_arQueryApps.GetSize());
        if (m_pCurrentView != NULL)
            m_pCurrentView->AdjustAppointments();
    }
    if (bRedraw && GetSafeHwnd() != NULL && m_pCurrentView != NULL)
    {
        m_pCurrentView->AdjustAppointments();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // Posted, not sent, so the owner gets it after the work in progress is over. That is also why
    // it carries no appointment pointer.
    if (m_bNotifyParent)
        NotifyOwner(QVTP_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
    if (bQuery)
        UpdateCalendarMarks();
    return TRUE;
}

// Removes the selected appointments one by one, asking the owner about each. The array entries of
// removed ones become NULL, and the heaviest layout need met on the way decides the final layout.
void CQVTPPlannerManagerCtrl::RemoveSelectedAppointments(BOOL bQuery, BOOL bRedraw)
{
    enum { LayoutNone, LayoutPlace, LayoutFull };
    int nLayout = LayoutNone;
    // The ids of series the owner has agreed to remove as a whole. Further selected occurrences of
    // such a series are not asked about again.
    CList<DWORD_PTR, DWORD_PTR> lstSeries(10);
    // The need can only grow, from none through placing to a full layout: once one appointment
    // calls for the full one, later ones cannot lower it.
    auto applyRule = [&](const CQVTPAppointment* pApp) {
        if (nLayout != LayoutFull)
            nLayout = NeedsFullLayout(pApp) ? LayoutFull : LayoutPlace;
    };

    for (POSITION pos = m_lstSelected.GetHeadPosition(); pos != NULL;)
    {
        // GetNext moves the position on before the appointment is removed, and the list itself
        // stays untouched until the loop is over.
        CQVTPAppointment* pApp = m_lstSelected.GetNext(pos);
        applyRule(pApp);
        const BOOL bAsk = !(pApp->IsOccurrence() && lstSeries.Find(pApp->GetRecurrenceId()) != NULL);
        CQVTPAppointment* pRemove = pApp;
        if (m_bNotifyParent && bAsk)
        {
            // The answer -1 keeps this appointment. An answer of 1 for an occurrence removes its
            // whole series, and any other answer removes just this one.
            const LRESULT lResult = NotifyOwner(QVTP_PLANNER_REMOVE_APPOINTMENT, 0, (LPARAM)pApp);
            if (lResult == -1)
                continue;
            if (lResult == 1 && pApp->IsOccurrence())
            {
                // The series is removed through its recurring appointment, which the storage finds
                // by id. Its own extent may need a bigger layout than the occurrence did, so the
                // rule is applied to it too.
                pRemove = FindRecurringAppointment(pApp->GetRecurrenceId());
                applyRule(pRemove);
                lstSeries.AddTail(pApp->GetRecurrenceId());
            }
        }
        if (pRemove == NULL)
            continue;
        // The storage deletes what it removes, occurrence copies included.
        INT_PTR nIndex = -1;
        for (INT_PTR i = 0; i < m_arQueryApps.GetSize() && nIndex < 0; i++)
            if (m_arQueryApps[i] == pRemove)
                nIndex = i;
        // The entry is emptied because the object is gone: ClearQuery would otherwise delete an
        // occurrence a second time.
        if (m_pStorage->RemoveAppointment(pRemove) && nIndex >= 0)
            m_arQueryApps[nIndex] = NULL;
    }
    // Removing a series takes away its other shown occurrences as well, so they too can call for a
    // full layout, unless that is already decided.
    if (nLayout != LayoutFull)
    {
        for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        {
            const CQVTPAppointment* pApp = m_arQueryApps[i];
            if (pApp != NULL && pApp->IsOccurrence() && lstSeries.Find(pApp->GetRecurrenceId()) != NULL)
                applyRule(pApp);
        }
    }
    // Emptied directly and not through ClearAppointmentSelection, which would write to
    // appointments just deleted. It must also happen before QueryAppointments, which calls that
    // method.
    m_lstSelected.RemoveAll();
    if (bQuery)
        QueryAppointments();
    if (bRedraw && GetSafeHwnd() != NULL && m_pCurrentView != NULL)
    {
        if (nLayout == LayoutFull)
            m_pCurrentView->AdjustLayout(FALSE);
        else
            m_pCurrentView->AdjustAppointments();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (bQuery)
        UpdateCalendarMarks();
}

// Empties the storage and the query result together. The owner hears of it once, with no chance to
// refuse, and just when there was something to remove.
BOOL CQVTPPlannerManagerCtrl::RemoveAllAppointments(BOOL bRedraw)
{
    if (m_pStorage == NULL)
        return FALSE;
    // Read up front, because after the removal the storage is empty in either case.
    const BOOL bWasEmpty = m_pStorage->IsEmpty();
    // Must precede the removal in the storage: it looks into each appointment of the array,
    // including those the storage is about to delete.
    ClearQuery();
    if (!m_pStorage->RemoveAllAppointments())
        return FALSE;
    // The selected objects no longer exist, so the list is dropped without touching them and
    // without notifications for each.
    m_lstSelected.RemoveAll();
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    if (m_bNotifyParent && !bWasEmpty)
        NotifyOwner(QVTP_PLANNER_REMOVE_ALL_APPOINTMENTS, 0, 0);
    UpdateCalendarMarks();
    return TRUE;
}

// Finds the recurring appointment behind an occurrence by its series id; NULL when there is no
// storage or no such series.
CQVTPAppointment* CQVTPPlannerManagerCtrl::FindRecurringAppointment(DWORD_PTR dwRecurrenceId) const
{
    if (m_pStorage == NULL)
        return NULL;
    auto* pMulti = m_bMultiStorage ? static_cast<CQVTPAppointmentBaseMultiStorage*>(m_pStorage) : NULL;
    if (pMulti != NULL && pMulti->GetCurrentResourceId() == 0)
    {
        // With resource 0 the storage has no current resource to search, so the view's resource is
        // set for the length of the lookup and 0 put back. There must be no way out between the
        // two calls.
        pMulti->SetCurrentResourceId(GetCurrentResourceId());
        CQVTPAppointment* pApp = pMulti->FindRecurringById(dwRecurrenceId);
        pMulti->SetCurrentResourceId(0);
        return pApp;
    }
    return m_pStorage->FindRecurringById(dwRecurrenceId);
}

// The view's own resource comes before the storage's current one. A result of 0 means that no
// particular resource applies, as with a single-resource storage.
UINT CQVTPPlannerManagerCtrl::GetCurrentResourceId() const
{
    if (!m_bMultiStorage)
        return 0;
    if (m_pCurrentView != NULL && m_pCurrentView->GetResourceId() != 0)
        return (UINT)m_pCurrentView->GetResourceId();
    return static_cast<CQVTPAppointmentBaseMultiStorage*>(m_pStorage)->GetCurrentResourceId();
}

// ---- selection -------------------------------------------------------------------------------------------

void CQVTPPlannerManagerCtrl::SelectAppointment(CQVTPAppointment* pApp, BOOL bSelect, BOOL bRedraw)
{
    if (pApp == NULL)
        return;
    // Compared again after the notifications, whose handler may have changed the selection; when
    // the count is back where it was, no repaint follows.
    const INT_PTR nCount = m_lstSelected.GetCount();
    POSITION pos = m_lstSelected.Find(pApp);
    // A request that changes nothing ends here, so the owner is not told about it.
    if ((bSelect && pos != NULL) || (!bSelect && pos == NULL))
        return;
    // Any answer other than 0 refuses, unlike adding or updating an appointment, where it takes a
    // -1.
    if (m_bNotifyParent && NotifyOwner(QVTP_PLANNER_BEFORE_SELECT_APPOINTMENT, bSelect, (LPARAM)pApp) != 0)
        return;
    pApp->SetSelected(bSelect);
    if (bSelect)
        m_lstSelected.AddTail(pApp);
    else
        m_lstSelected.RemoveAt(pos);
    if (m_bNotifyParent)
        NotifyOwner(QVTP_PLANNER_SELECT_APPOINTMENT, bSelect, (LPARAM)pApp);
    if (nCount != m_lstSelected.GetCount() && bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Deselects everything from the last to the first. The owner is told but, unlike in
// SelectAppointment, cannot refuse.
void CQVTPPlannerManagerCtrl::ClearAppointmentSelection(BOOL bRedraw)
{
    // The loop asks for the tail anew each time and takes it out before notifying, so a handler
    // that changes the selection does not leave it with a stale position.
    while (!m_lstSelected.IsEmpty())
    {
        CQVTPAppointment* pApp = m_lstSelected.GetTail();
        pApp->SetSelected(FALSE);
        m_lstSelected.RemoveTail();
        if (m_bNotifyParent)
            NotifyOwner(QVTP_PLANNER_SELECT_APPOINTMENT, FALSE, (LPARAM)pApp);
    }
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Selects again those of the given appointments that are in the current query result. They are
// compared by address, so occurrence copies made by a newer query are not found. The list must be
// a separate copy, since the control's own one is emptied first.
void CQVTPPlannerManagerCtrl::RestoreAppointmentSelection(const XAppointmentList& lst, BOOL bRedraw)
{
    ClearAppointmentSelection(FALSE);
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
    {
        if (m_arQueryApps[i] != NULL && lst.Find(m_arQueryApps[i]) != NULL)
            SelectAppointment(m_arQueryApps[i], TRUE, FALSE);
    }
    if (bRedraw && !m_lstSelected.IsEmpty() && GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

CQVTPAppointment* CQVTPPlannerManagerCtrl::GetFirstSelected() const
{
    return m_lstSelected.IsEmpty() ? NULL : m_lstSelected.GetHead();
}

// The pointer is used only after it has been found in the query result, so an appointment outside
// the shown range simply gives FALSE.
BOOL CQVTPPlannerManagerCtrl::EnsureVisible(CQVTPAppointment* pApp, BOOL bPartialOK)
{
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
    {
        if (m_arQueryApps[i] == pApp && pApp != NULL && m_pCurrentView != NULL)
            return m_pCurrentView->EnsureAppointmentVisible(pApp, bPartialOK);
    }
    return FALSE;
}

// Brackets a change such as a drag, with 0 standing for no operation. TRUE comes back just when a
// new operation has started; ending one returns FALSE as well. Going from one running operation
// straight to another is ignored: it has to end with 0 first.
BOOL CQVTPPlannerManagerCtrl::ChangeOperation(int nOperation, BOOL bResult)
{
    if (nOperation == m_nChangeOperation)
        return FALSE;
    if (m_nChangeOperation == 0 && nOperation != 0)
    {
        // Set before the owner is asked, so that a handler looking at the control sees the
        // operation in question.
        m_nChangeOperation = nOperation;
        // With notifications off nobody can agree to the change, so it does not start.
        if (!m_bNotifyParent)
        {
            m_nChangeOperation = 0;
            return FALSE;
        }
        // An answer of 0 allows the operation. NotifyOwner also gives 0 when there is no window to
        // ask, which therefore counts as consent.
        if (NotifyOwner(QVTP_PLANNER_BEGIN_CHANGE_OPERATION, nOperation, 0) == 0)
            return TRUE;
        m_nChangeOperation = 0;
        return FALSE;
    }
    if (m_nChangeOperation != 0 && nOperation == 0)
    {
        // The end is posted and carries the operation that is ending, so it is read before the
        // field goes back to 0.
        if (m_bNotifyParent)
            NotifyOwner(QVTP_PLANNER_END_CHANGE_OPERATION, m_nChangeOperation, bResult, TRUE);
        m_nChangeOperation = 0;
    }
    return FALSE;
}

// Sends to the window set as receiver, or else to the parent. Without a usable window it returns
// 0, which the callers take as no objection. For a posted message the result just says whether it
// was queued, so a question that needs an answer must be sent.
LRESULT CQVTPPlannerManagerCtrl::NotifyOwner(UINT nMessage, WPARAM wParam, LPARAM lParam, BOOL bPost)
{
    CWnd* pTarget = m_pNotifyWnd != NULL ? m_pNotifyWnd : GetParent();
    if (GetSafeHwnd() == NULL || pTarget == NULL || pTarget->GetSafeHwnd() == NULL)
        return 0;
    if (bPost)
        return pTarget->PostMessage(nMessage, wParam, lParam);
    return pTarget->SendMessage(nMessage, wParam, lParam);
}

// ---- settings ---------------------------------------------------------------------------------------------

int CQVTPPlannerManagerCtrl::GetWorkingStartHour(BOOL bIgnoreResource) const
{
    // A resource with usable hours of its own overrides the control's setting, unless the caller
    // asks to ignore it. The three methods after this one follow the same rule, so hour and minute
    // come from one source.
    COleDateTime start, finish;
    if (!bIgnoreResource && ResourceHours(this, start, finish))
        return start.GetHour();
    return HoursOf(m_dWorkingStart);
}

int CQVTPPlannerManagerCtrl::GetWorkingStartMinute(BOOL bIgnoreResource) const
{
    COleDateTime start, finish;
    if (!bIgnoreResource && ResourceHours(this, start, finish))
        return start.GetMinute();
    return MinutesOf(m_dWorkingStart);
}

int CQVTPPlannerManagerCtrl::GetWorkingEndHour(BOOL bIgnoreResource) const
{
    COleDateTime start, finish;
    if (!bIgnoreResource && ResourceHours(this, start, finish))
        return finish.GetHour();
    return HoursOf(m_dWorkingEnd);
}

int CQVTPPlannerManagerCtrl::GetWorkingEndMinute(BOOL bIgnoreResource) const
{
    COleDateTime start, finish;
    if (!bIgnoreResource && ResourceHours(this, start, finish))
        return finish.GetMinute();
    return MinutesOf(m_dWorkingEnd);
}

int CQVTPPlannerManagerCtrl::GetVisibleWorkingStartHour() const
{
    // The later of the two starts: with work from 9 and a view that begins at hour 10, the visible
    // working time starts at 10.
    return (int)m_dFirstViewHour > GetWorkingStartHour(FALSE) ? (int)m_dFirstViewHour : GetWorkingStartHour(FALSE);
}

int CQVTPPlannerManagerCtrl::GetVisibleWorkingStartMinute() const
{
    // The condition has to be the same as in GetVisibleWorkingStartHour, or the minute of one time
    // would be joined to the hour of another.
    return (int)m_dFirstViewHour > GetWorkingStartHour(FALSE) ? MinutesOf(m_dFirstViewHour) : GetWorkingStartMinute(FALSE);
}

int CQVTPPlannerManagerCtrl::GetVisibleWorkingEndHour() const
{
    // The last view hour is shown to its end, hence the 1 added: work until 18 in a view whose
    // last hour is 16 ends, as far as it is visible, at 17.
    return GetWorkingEndHour(FALSE) > (int)m_dLastViewHour ? (int)(m_dLastViewHour + 1) : GetWorkingEndHour(FALSE);
}

int CQVTPPlannerManagerCtrl::GetVisibleWorkingEndMinute() const
{
    // Uses the test of GetVisibleWorkingEndHour so that both parts fit together. When the working
    // end falls within the last view hour, as 16:30 with 16 does, it is kept as it is.
    return GetWorkingEndHour(FALSE) > (int)m_dLastViewHour ? MinutesOf(m_dLastViewHour) : GetWorkingEndMinute(FALSE);
}

void CQVTPPlannerManagerCtrl::SetWorkingHours(double dStart, double dEnd, BOOL bRedraw)
{
    // Both values are in the hours-point-minutes form, so half past five in the afternoon is
    // 17.30. Only a repaint follows, no new layout.
    m_dWorkingStart = dStart;
    m_dWorkingEnd = dEnd;
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CQVTPPlannerManagerCtrl::SetViewHours(double dFirst, double dLast, BOOL bRedraw)
{
    m_dFirstViewHour = dFirst;
    m_dLastViewHour = dLast;
    // The layout is always redone; bRedraw just decides whether the change is painted now.
    AdjustLayout(bRedraw);
}

void CQVTPPlannerManagerCtrl::SetTimeScaleIndex(int nIndex, BOOL bRedraw)
{
    m_nTimeScaleIndex = nIndex;
    AdjustLayout(bRedraw);
}

DWORD CQVTPPlannerManagerCtrl::GetDrawFlags() const
{
    // The flags follow the visual manager until m_bThemeDrawFlags is cleared; from then on the
    // control's own value counts.
    return m_bThemeDrawFlags ? CQVTPVisualManager::GetInstance()->GetPlannerDrawFlags() : m_dwDrawFlags;
}

BOOL CQVTPPlannerManagerCtrl::IsWeekendInOneColumn() const
{
    return m_pCurrentView != NULL && m_pCurrentView->IsWeekendInOneColumn();
}

const COleDateTime& CQVTPPlannerManagerCtrl::GetDate() const
{
    // This and the two methods after it need a current view, so they may be called only between
    // PreCreateWindow and OnDestroy. The reference points into that view and must not be kept
    // beyond its life.
    return m_pCurrentView->GetDate();
}

const COleDateTime& CQVTPPlannerManagerCtrl::GetDateStart() const
{
    return m_pCurrentView->GetDateStart();
}

const COleDateTime& CQVTPPlannerManagerCtrl::GetDateEnd() const
{
    return m_pCurrentView->GetDateEnd();
}

COleDateTime CQVTPPlannerManagerCtrl::GetSelectionStart() const
{
    return m_pCurrentView != NULL ? m_pCurrentView->GetSelectionStart() : COleDateTime();
}

COleDateTime CQVTPPlannerManagerCtrl::GetSelectionEnd() const
{
    return m_pCurrentView != NULL ? m_pCurrentView->GetSelectionEnd() : COleDateTime();
}

int CQVTPPlannerManagerCtrl::GetViewDuration() const
{
    if (m_pCurrentView == NULL)
        return 0;
    // Both end days count, hence the 1 added: from Monday to Friday the difference is 4 days and
    // the duration 5.
    return (int)QVTPPlannerDates::WholeDays(CQVTPPlannerView::DayOf(GetDateStart()),
                                           CQVTPPlannerView::DayOf(GetDateEnd())) + 1;
}

int CQVTPPlannerManagerCtrl::GetLocaleFirstDayOfWeek(BOOL bConvert)
{
    wchar_t buffer[10] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, buffer, 10);
    // Windows gives one digit, 0 for Monday up to 6 for Sunday. Should the query fail, the buffer
    // stays empty and Sunday is assumed.
    const int nValue = buffer[0] >= L'0' && buffer[0] <= L'6' ? buffer[0] - L'0' : 6;
    // Turns the numbering so that Sunday is 0: Monday gives (0 + 8) % 7 = 1 and Sunday (6 + 8) % 7
    // = 0.
    return bConvert ? (nValue + 8) % 7 : nValue;
}

CSize CQVTPPlannerManagerCtrl::GetClockIconSize() const
{
    return m_pClockIcons != NULL ? m_pClockIcons->GetIconSize() : CSize(0, 0);
}

// ---- images -----------------------------------------------------------------------------------------------

BOOL CQVTPPlannerManagerCtrl::LoadStrip(CImageList& list, UINT nBitmapId, int nImageWidth, int nInitial,
                                        COLORREF clrTransparent, int& cx, int& cy)
{
    // The old images and sizes go first, so a load that fails leaves an empty list with size 0 and
    // not a mix of old and new.
    list.DeleteImageList();
    cx = cy = 0;
    if (nBitmapId == 0 || nImageWidth <= 0)
        return FALSE;
    // Loaded as a DIB section to keep the bitmap's own colour depth, which the switch below reads
    // to choose the list's format.
    HBITMAP hBitmap = (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nBitmapId), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION);
    if (hBitmap == NULL)
        return FALSE;
    BITMAP bm = {};
    ::GetObject(hBitmap, sizeof(bm), &bm);
    // A colour of -1 means that the bitmap has no transparent colour and, below 32 bits, needs no
    // mask.
    UINT nFlags = clrTransparent != (COLORREF)-1 ? ILC_MASK : 0;
    switch (bm.bmBitsPixel)
    {
    case 4: nFlags |= ILC_COLOR4; break;
    case 8: nFlags |= ILC_COLOR8; break;
    case 16: nFlags |= ILC_COLOR16; break;
    case 32: nFlags |= ILC_COLOR32 | ILC_MASK; break;
    default: nFlags |= ILC_COLOR24; break;
    }
    // Without a given count the strip is measured: 96 pixels with images 16 wide make 6.
    if (nInitial <= 0)
        nInitial = bm.bmWidth / nImageWidth;
    BOOL bDone = FALSE;
    if (list.Create(nImageWidth, bm.bmHeight, nFlags, nInitial, 0))
    {
        CBitmap bitmap;
        // The CBitmap takes over the handle and deletes it at the end of the block. Setting
        // hBitmap to NULL keeps the cleanup below from deleting it again.
        bitmap.Attach(hBitmap);
        hBitmap = NULL;
        // A 32-bit strip without a transparent colour is added as it stands, with its alpha
        // values. In the other cases the mask is made from the given colour.
        if ((nFlags & ILC_COLOR32) == ILC_COLOR32 && clrTransparent == (COLORREF)-1)
            list.Add(&bitmap, (CBitmap*)NULL);
        else
            list.Add(&bitmap, clrTransparent);
        cx = nImageWidth;
        cy = bm.bmHeight;
        bDone = list.GetImageCount() > 0;
    }
    // Reached with a handle only when the list could not be created.
    if (hBitmap != NULL)
        ::DeleteObject(hBitmap);
    return bDone;
}

BOOL CQVTPPlannerManagerCtrl::SetImages(UINT nBitmapId, int nImageWidth, COLORREF clrTransparent)
{
    // A width of 0 or less would divide by zero when the strip is cut into images.
    if (nImageWidth <= 0)
    {
        // A bad width also drops the images loaded before, and the zero sizes let InitImages load
        // the default strip on the next draw.
        s_ilImages.DeleteImageList();
        s_nImageWidth = s_nImageHeight = 0;
        return FALSE;
    }
    return LoadStrip(s_ilImages, nBitmapId, nImageWidth, 0, clrTransparent, s_nImageWidth, s_nImageHeight);
}

void CQVTPPlannerManagerCtrl::InitImages()
{
    // Loads the default strip when nothing is loaded yet, so a strip set earlier by the
    // application is kept. After a failed load the sizes are still 0 and the next call tries
    // again.
    if (s_nImageWidth == 0 && s_nImageHeight == 0)
    {
        CQVTPLocalResource local;
        SetImages(17062, 16, 0xFF00FF);
    }
}

int CQVTPPlannerManagerCtrl::GetImageCount()
{
    return s_ilImages.GetSafeHandle() != NULL ? s_ilImages.GetImageCount() : 0;
}

void CQVTPPlannerManagerCtrl::DrawImage(CDC* pDC, const CPoint& point, int nIndex)
{
    // Must come before the index test: until a strip is loaded the count is 0 and every index
    // would be refused.
    InitImages();
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || nIndex < 0 || nIndex >= GetImageCount())
        return;
    ::ImageList_Draw(s_ilImages.GetSafeHandle(), nIndex, pDC->GetSafeHdc(), point.x, point.y, ILD_NORMAL);
}

void CQVTPPlannerManagerCtrl::SetUpDownImages(UINT nBitmapId, COLORREF clrTransparent)
{
    // For the built-in images the colour passed in is not used; they have their own.
    if (nBitmapId == 0)
    {
        CQVTPLocalResource local;
        LoadUpDownImages(17059, 0xFF00FF);
    }
    else
        LoadUpDownImages(nBitmapId, clrTransparent);
}

BOOL CQVTPPlannerManagerCtrl::LoadUpDownImages(UINT nBitmapId, COLORREF clrTransparent)
{
    m_ilUpDown.DeleteImageList();
    m_nUpDownWidth = m_nUpDownHeight = 0;
    // This first load serves just to learn the width, as LoadStrip needs to know the size of one
    // image before it cuts the strip.
    HBITMAP hBitmap = nBitmapId != 0 ? (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nBitmapId),
                                                             IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)
                                     : NULL;
    if (hBitmap == NULL)
        return FALSE;
    BITMAP bm = {};
    ::GetObject(hBitmap, sizeof(bm), &bm);
    ::DeleteObject(hBitmap);
    // Two images stand side by side, so a strip less than 2 pixels wide would give them a width of
    // 0.
    if (bm.bmWidth < 2)
        return FALSE;
    // A strip 32 pixels wide is cut into two images of 16.
    return LoadStrip(m_ilUpDown, nBitmapId, bm.bmWidth / 2, 2, clrTransparent, m_nUpDownWidth, m_nUpDownHeight);
}

// Each call makes a new icon that the caller has to destroy with DestroyIcon. NULL when no images
// are loaded.
HICON CQVTPPlannerManagerCtrl::GetUpDownIcon(int nIndex)
{
    if (m_ilUpDown.GetSafeHandle() == NULL)
        return NULL;
    return ::ImageList_GetIcon(m_ilUpDown.GetSafeHandle(), nIndex, ILD_NORMAL);
}

// ---- painting -------------------------------------------------------------------------------------------

void CQVTPPlannerManagerCtrl::OnDraw(CDC* pDC)
{
    if (pDC == NULL || m_pCurrentView == NULL)
        return;
    CRect rect;
    GetClientRect(rect);
    // The area ends at the view's right edge; what lies beyond it in the client area is left
    // alone.
    rect.right = m_pCurrentView->GetRect().right;

    CDC dcMem;
    CBitmap bitmap;
    CDC* pTarget = pDC;
    CBitmap* pOldBitmap = NULL;
    // The picture is composed in memory and copied over in one step, which avoids flicker. If
    // either object cannot be made, the drawing goes straight to the given device context.
    if (dcMem.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height()))
    {
        pOldBitmap = dcMem.SelectObject(&bitmap);
        pTarget = &dcMem;
    }
    else if (dcMem.GetSafeHdc() != NULL)
        dcMem.DeleteDC();

    pTarget->SetBkMode(TRANSPARENT);
    CFont* pOldFont = m_pCurrentView->SelectFont(pTarget);
    DrawClient(pTarget);
    // The font is taken out again before the device context goes back to its owner or is
    // destroyed.
    if (pOldFont != NULL)
        pTarget->SelectObject(pOldFont);
    if (pTarget == &dcMem)
    {
        pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcMem, rect.left, rect.top, SRCCOPY);
        // The bitmap must leave the memory context before it is destroyed, since a bitmap still
        // selected into one cannot be deleted.
        dcMem.SelectObject(pOldBitmap);
    }
}

void CQVTPPlannerManagerCtrl::DrawClient(CDC* pDC)
{
    if (m_pCurrentView == NULL)
        return;
    CRect rect;
    GetClientRect(rect);
    rect.right = m_pCurrentView->GetRect().right;
    m_pCurrentView->OnDrawClient(pDC, rect);
}

void CQVTPPlannerManagerCtrl::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CQVTPPlannerManagerCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Tells Windows that the background is done. OnDraw covers the area in one copy, and erasing
    // first would make it flicker.
    return TRUE;
}

LRESULT CQVTPPlannerManagerCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // The device context arrives in wParam. Just the client area is drawn; the other print flags
    // have no effect here.
    if (lParam & PRF_CLIENT)
        OnDraw(CDC::FromHandle((HDC)wParam));
    return 0;
}

LRESULT CQVTPPlannerManagerCtrl::OnSetFontMsg(WPARAM wParam, LPARAM /*lParam*/)
{
    // The font is kept by the current view and not by the control. The message's redraw flag is
    // not looked at: layout and repaint always follow.
    if (m_pCurrentView != NULL)
        m_pCurrentView->SetFont(CFont::FromHandle((HFONT)wParam));
    AdjustLayout(TRUE);
    return 0;
}

LRESULT CQVTPPlannerManagerCtrl::OnGetFontMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return m_pCurrentView != NULL ? (LRESULT)m_pCurrentView->GetFont()->GetSafeHandle() : 0;
}

void CQVTPPlannerManagerCtrl::OnTimeChange()
{
    // When the system clock is changed, the time line is moved at once by running its timer step
    // early instead of waiting for the next tick.
    if (IsDayLikeType(m_nType) && m_pCurrentView != NULL)
        m_pCurrentView->OnTimer(CQVTPPlannerViewDay::IdTimeLineTimer);
}

void CQVTPPlannerManagerCtrl::OnTimer(UINT_PTR nIDEvent)
{
    // A timer the view does not know as its own goes on to the base class.
    if (m_pCurrentView == NULL || !m_pCurrentView->OnTimer(nIDEvent))
        CQVTPWnd::OnTimer(nIDEvent);
}

CRect CQVTPPlannerManagerCtrl::GetViewRect() const
{
    return m_pCurrentView != NULL ? m_pCurrentView->GetViewRect() : CRect(0, 0, 0, 0);
}

BOOL CQVTPPlannerManagerCtrl::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    return m_pCurrentView != NULL && m_pCurrentView->OnScrollCommand((int)nScrollCode, (int)nPos, bDoScroll);
}

int CQVTPPlannerManagerCtrl::HitTest(const CPoint& point) const
{
    return m_pCurrentView != NULL ? m_pCurrentView->HitTest(point) : 0;
}

int CQVTPPlannerManagerCtrl::HitTestArea(const CPoint& point) const
{
    return m_pCurrentView != NULL ? m_pCurrentView->HitTestArea(point) : 0;
}

int CQVTPPlannerManagerCtrl::HitTestAppointment(const CPoint& point) const
{
    return m_pCurrentView != NULL ? m_pCurrentView->HitTestAppointment(point) : 0;
}

// ---- mouse and keyboard: handed to the current view ------------------------------------------------------

void CQVTPPlannerManagerCtrl::CheckDateChanged(const COleDateTime& dtBefore)
{
    // The input handlers note the view's date, let the view work and then call this, so
    // OnDateChanged runs once per input and only when the date is another one.
    if (m_pCurrentView != NULL && !CQVTPPlannerView::IsSameDate(dtBefore, m_pCurrentView->GetDate()))
        OnDateChanged();
}

void CQVTPPlannerManagerCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    if (m_pCurrentView == NULL)
    {
        CQVTPWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // Captions and the up and down icons are dealt with here. A press elsewhere, or on a caption
    // in the other views, goes on to the view further down.
    const int nHit = m_pCurrentView->HitTest(point);
    if (nHit == HitDayCaption || nHit == HitWeekCaption || nHit == HitUpIcon || nHit == HitDownIcon)
    {
        if (m_bNotifyParent)
        {
            const UINT nMessage = nHit == HitDayCaption    ? QVTP_PLANNER_DAYCAPTION_CLICK
                                  : nHit == HitWeekCaption ? QVTP_PLANNER_WEEKCAPTION_CLICK
                                                           : QVTP_PLANNER_ICONUPDOWN_CLICK;
            // Both icons share one message, so the hit code goes along to tell up from down.
            const WPARAM wParam = nMessage == QVTP_PLANNER_ICONUPDOWN_CLICK ? (WPARAM)nHit : 0;
            // Any answer other than 0 means that the owner has dealt with the click, and nothing
            // more happens.
            if (NotifyOwner(nMessage, wParam, 0) != 0)
                return;
        }
        // In the week and month views a caption or icon click shows that week or day.
        if (m_nType == QVTP_PLANNER_TYPE_WEEK || m_nType == QVTP_PLANNER_TYPE_MONTH)
        {
            // Drawing is held back because type and date change in separate steps; the window is
            // painted once when both are done.
            SendMessage(WM_SETREDRAW, FALSE);
            if (nHit == HitWeekCaption && m_nType == QVTP_PLANNER_TYPE_MONTH)
            {
                const int nWeek = m_pCurrentView->GetWeekFromPoint(point);
                if (nWeek != -1)
                {
                    // The week index counts rows from the first shown date: row 2 starts 14 days
                    // after it. Adding 6 more days below gives the last day of a full week.
                    const COleDateTime start = m_pCurrentView->GetDateStart() + COleDateTimeSpan(7 * nWeek, 0, 0, 0);
                    SetDateInterval(start, start + COleDateTimeSpan(6, 0, 0, 0), TRUE);
                }
            }
            else
            {
                const COleDateTime date = m_pCurrentView->GetDateFromPoint(point);
                // Compared before SetType, which replaces the current view that GetDate asks.
                const BOOL bSame = CQVTPPlannerView::IsSameDate(date, GetDate());
                // When the date still has to change, the redraw is left to SetDate.
                SetType(QVTP_PLANNER_TYPE_DAY, bSame);
                if (!bSame)
                    SetDate(date, TRUE);
            }
            SendMessage(WM_SETREDRAW, TRUE);
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
            UpdateWindow();
            return;
        }
    }
    const COleDateTime dtBefore = m_pCurrentView->GetDate();
    // Waiting for a drag begins only when the view has accepted the press.
    if (m_pCurrentView->OnLButtonDown(nFlags, point))
        BeginWaitForDrag(point);
    else
        CQVTPWnd::OnLButtonDown(nFlags, point);
    CheckDateChanged(dtBefore);
}

// The press point is the one the button-down message carries: on a busy machine the pointer
// may already be far along the drag when the press is handled.
void CQVTPPlannerManagerCtrl::BeginWaitForDrag(const CPoint& ptPress)
{
    if (m_bWaitingForDrag || m_pCurrentView == NULL)
        return;
    // The drag threshold is measured from this point, so it has to stay fixed until the wait ends.
    m_ptPress = m_ptCurrent = ptPress;
    m_pCurrentView->StartTracking(ptPress);
    // The capture keeps mouse moves and the release coming even when the pointer leaves the
    // window. The former holder is remembered and gets it back in EndWaitForDrag.
    m_pPrevCapture = SetCapture();
    m_bWaitingForDrag = TRUE;
}

void CQVTPPlannerManagerCtrl::EndWaitForDrag()
{
    if (!m_bWaitingForDrag)
        return;
    // Cleared first, so that a call that comes back here while the capture is being released ends
    // at once.
    m_bWaitingForDrag = FALSE;
    if (GetCapture() == this)
        ::ReleaseCapture();
    // The former holder may have been destroyed during the wait, so its window is checked before
    // it gets the capture back.
    if (m_pPrevCapture != NULL && m_pPrevCapture->GetSafeHwnd() != NULL && ::IsWindow(m_pPrevCapture->GetSafeHwnd()))
        m_pPrevCapture->SetCapture();
    m_pPrevCapture = NULL;
    if (m_pCurrentView != NULL)
        m_pCurrentView->StopTracking();
    m_ptPress = m_ptCurrent = CPoint(0, 0);
}

BOOL CQVTPPlannerManagerCtrl::IsDragThresholdExceeded() const
{
    // No drag starts while one is running, when the view does not allow it at the press point, or
    // when nothing is selected.
    if (m_bDragging || m_pCurrentView == NULL || !m_pCurrentView->CanStartDrag(m_ptPress) || m_lstSelected.IsEmpty())
        return FALSE;
    const int cx = ::GetSystemMetrics(SM_CXDRAG), cy = ::GetSystemMetrics(SM_CYDRAG);
    // A system-sized rectangle centred on the press. With 4 by 4 pixels and a press at 100, 50 it
    // spans 98 to 102 across; the right edge is outside, so moving to 101 is no drag yet and 102
    // is.
    const CRect rect(CPoint(m_ptPress.x - cx / 2, m_ptPress.y - cy / 2), CSize(cx, cy));
    return !rect.PtInRect(m_ptCurrent);
}

void CQVTPPlannerManagerCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pCurrentView == NULL)
    {
        CQVTPWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // The state of the wait and the swept range are read now, because the two calls below end the
    // drag and the tracking they belong to.
    const BOOL bWasWaiting = m_bWaitingForDrag;
    const COleDateTime dragStart = m_pCurrentView->m_dtDragStart;
    const COleDateTime dragCurrent = m_pCurrentView->m_dtDragCurrent;
    EndDragDrop();
    EndWaitForDrag();
    if (!m_pCurrentView->OnLButtonUp(nFlags, point))
        CQVTPWnd::OnLButtonUp(nFlags, point);
    // A sweep over the time scale: the range the user marked, whole steps in the day-like views.
    if (bWasWaiting && !CQVTPPlannerView::IsSameDate(dragStart, dragCurrent) && m_lstSelected.IsEmpty())
    {
        COleDateTime start = dragStart, end = dragCurrent;
        // The user may have swept backwards; the receiver gets the range in order of time.
        if (end < start)
            std::swap(start, end);
        // The moment under the pointer is the start of the last slot, so one step is added to
        // include it: from 9:00 to 10:00 in steps of 30 minutes reports 9:00 to 10:30.
        if (IsDayLikeType(m_nType))
            end += m_pCurrentView->GetTimeDelta();
        OnSelectTimeInterval(start, end);
    }
}

void CQVTPPlannerManagerCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pCurrentView == NULL || !m_pCurrentView->OnLButtonDblClk(nFlags, point))
        CQVTPWnd::OnLButtonDblClk(nFlags, point);
    // The owner hears of the double click whether or not the view has used it, with the point in
    // client coordinates.
    if (m_bNotifyParent)
        NotifyOwner(QVTP_PLANNER_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
}

void CQVTPPlannerManagerCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    if (m_pCurrentView == NULL || !m_pCurrentView->OnRButtonDown(nFlags, point))
        CQVTPWnd::OnRButtonDown(nFlags, point);
}

void CQVTPPlannerManagerCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bWaitingForDrag)
    {
        m_ptCurrent = point;
        // The left button must still be down: its release may have gone elsewhere.
        if (IsDragThresholdExceeded() && (nFlags & MK_LBUTTON) != 0)
            StartDragDrop();
    }
    if (m_pCurrentView == NULL || !m_pCurrentView->OnMouseMove(nFlags, point))
        CQVTPWnd::OnMouseMove(nFlags, point);
}

BOOL CQVTPPlannerManagerCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (m_pCurrentView == NULL)
        return FALSE;
    // An open editor is closed before the content scrolls away from under it.
    m_pCurrentView->StopEditing();
    const COleDateTime dtBefore = m_pCurrentView->GetDate();
    const BOOL bResult = m_pCurrentView->OnMouseWheel(nFlags, zDelta, pt);
    // Scrolling is checked for a new date just in the week and month views.
    if (bResult && (m_nType == QVTP_PLANNER_TYPE_WEEK || m_nType == QVTP_PLANNER_TYPE_MONTH))
        CheckDateChanged(dtBefore);
    return bResult;
}

void CQVTPPlannerManagerCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (m_pCurrentView == NULL)
        return;
    const COleDateTime dtBefore = m_pCurrentView->GetDate();
    m_pCurrentView->OnVScroll(nSBCode, nPos, pScrollBar);
    if (m_nType == QVTP_PLANNER_TYPE_WEEK || m_nType == QVTP_PLANNER_TYPE_MONTH)
        CheckDateChanged(dtBefore);
}

void CQVTPPlannerManagerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const COleDateTime dtBefore = m_pCurrentView != NULL ? m_pCurrentView->GetDate() : COleDateTime(0.0);
    const BOOL bHandled = m_pCurrentView != NULL && m_pCurrentView->OnKeyDown(nChar, nRepCnt, nFlags);
    if (!bHandled)
    {
        // Tab walks through the appointments when the view has no use for the key.
        // SelectNextAppointment reads the first entry, so the array must not be empty.
        if (nChar == VK_TAB && m_arQueryApps.GetSize() > 0)
            SelectNextAppointment();
        CQVTPWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    CheckDateChanged(dtBefore);
    // The owner gets every key, handled or not, after the view is done with it. The repeat count
    // is in the low word and the flags in the high word.
    if (m_bNotifyParent)
        NotifyOwner(QVTP_PLANNER_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void CQVTPPlannerManagerCtrl::SelectNextAppointment()
{
    CQVTPAppointment* pNext = NULL;
    // Several selected shrink to the one selected last, and a single one gives way to the next in
    // query order. With A, B and C shown, Tab goes from B to C, then to no selection, then to A.
    if (m_lstSelected.GetCount() > 1)
    {
        // Read before the clearing, which empties the list.
        pNext = m_lstSelected.GetTail();
        ClearAppointmentSelection(FALSE);
    }
    else if (m_lstSelected.GetCount() == 1)
    {
        CQVTPAppointment* pCurrent = m_lstSelected.GetHead();
        for (INT_PTR i = 0; i + 1 < m_arQueryApps.GetSize() && pNext == NULL; i++)
            if (m_arQueryApps[i] == pCurrent)
                pNext = m_arQueryApps[i + 1];
        // After the last appointment nothing new gets selected, so this call must do the repaint;
        // otherwise SelectAppointment does it.
        ClearAppointmentSelection(pNext == NULL);
    }
    else
        pNext = m_arQueryApps[0];
    // Covers the end of the list as well as an entry emptied by a removal.
    if (pNext == NULL)
        return;
    SelectAppointment(pNext, !pNext->IsSelected(), TRUE);
    EnsureVisible(pNext, TRUE);
}

void CQVTPPlannerManagerCtrl::OnCancelMode()
{
    // The drag goes first and then the wait that led to it, as in OnLButtonUp.
    EndDragDrop();
    EndWaitForDrag();
    CQVTPWnd::OnCancelMode();
}

LRESULT CQVTPPlannerManagerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bWaitingForDrag)
    {
        // While a press is pending, mouse input other than moving and the left button, such as a
        // right click or the wheel, breaks it off. The message still reaches its normal handler
        // below.
        if (message >= WM_MOUSEFIRST && message <= 0x020E && message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN &&
            message != WM_LBUTTONUP)
            OnCancelMode();
        else if (message == WM_KEYDOWN && (wParam == VK_CANCEL || wParam == VK_ESCAPE))
        {
            // Escape during a resize also takes back the resize. This comes before OnCancelMode,
            // which stops the view's tracking.
            if (!m_bDragging && m_pCurrentView != NULL)
                m_pCurrentView->CancelResize();
            OnCancelMode();
        }
    }
    return CQVTPWnd::WindowProc(message, wParam, lParam);
}

// Only a hosting planner view shows a menu; a key-invoked one opens at the selection.
void CQVTPPlannerManagerCtrl::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CWnd* pParent = GetParent();
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CQVTPPlannerManagerView)))
        return;
    // Windows sends -1, -1 when the menu is called by key, so a place has to be found for it.
    if (point.x == -1 && point.y == -1 && m_pCurrentView != NULL)
    {
        const CRect rectView = m_pCurrentView->GetViewRect();
        CRect rect(0, 0, 0, 0), rectCommon;
        if (CQVTPAppointment* pApp = GetFirstSelected())
        {
            const CRect rectApp = pApp->GetDrawRect(CQVTPPlannerView::ZeroDate());
            // The selected appointment is used only if part of it lies in the view.
            if (rectCommon.IntersectRect(rectApp, rectView))
                rect = rectApp;
        }
        if (rect.IsRectNull())
        {
            COleDateTime start = m_pCurrentView->GetSelectionStart(), end = m_pCurrentView->GetSelectionEnd();
            if (end < start)
                std::swap(start, end);
            const CRect r = m_pCurrentView->GetRectFromDate(start);
            // Otherwise the menu goes to the column of the selection's start, at the top of the
            // view.
            if (rectCommon.IntersectRect(r, rectView))
                rect.SetRect(r.left, rectView.top, r.right, rectView.bottom);
        }
        if (!rect.IsRectNull())
        {
            // WM_CONTEXTMENU carries screen coordinates. If neither place is visible, the point
            // goes on as -1, -1.
            ClientToScreen(&rect);
            point = rect.TopLeft();
        }
    }
    pParent->SendMessage(WM_CONTEXTMENU, (WPARAM)(pWnd != NULL ? pWnd->GetSafeHwnd() : NULL),
                         MAKELPARAM(point.x, point.y));
}

BOOL CQVTPPlannerManagerCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_pCurrentView != NULL && m_pCurrentView->OnSetCursor(pWnd, nHitTest, message))
        return TRUE;
    return CQVTPWnd::OnSetCursor(pWnd, nHitTest, message);
}

UINT CQVTPPlannerManagerCtrl::OnGetDlgCode()
{
    // In a dialog the arrow keys and characters stay with the control, while Tab is not asked for
    // and still moves the focus.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// ---- tooltips -----------------------------------------------------------------------------------------------

void CQVTPPlannerManagerCtrl::AddToolTipRect(const CRect& rect)
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL || rect.IsRectEmpty())
        return;
    // Ids run from 1 without gaps, and ClearToolTips relies on that when it deletes them by
    // counting.
    m_nToolCount++;
    // The text is not stored with the tool but asked for when the tip is about to show, which ends
    // up in OnNeedToolTipText.
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, m_nToolCount);
}

void CQVTPPlannerManagerCtrl::ClearToolTips()
{
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        for (int i = 1; i <= m_nToolCount; i++)
            m_pToolTip->DelTool(this, i);
    // Reset even when the tooltip window is gone, so that numbering starts again at 1.
    m_nToolCount = 0;
}

// Builds the tools anew for what is shown. With tooltips switched off the old ones still go and
// none are added.
void CQVTPPlannerManagerCtrl::UpdateToolTips()
{
    ClearToolTips();
    if (!m_bToolTips || m_pCurrentView == NULL)
        return;
    m_pCurrentView->AddToolTips();
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        if (m_arQueryApps[i] != NULL)
            AddAppointmentToolTips(m_arQueryApps[i]);
}

void CQVTPPlannerManagerCtrl::AddAppointmentToolTips(CQVTPAppointment* pApp)
{
    if (pApp == NULL)
        return;
    const BOOL bDayLike = IsDayLikeType(m_nType);
    const CQVTPAppointmentDSExMap& pieces = pApp->GetDrawPieces();
    // An appointment drawn in several pieces gets a tool for each piece and then none for its
    // single rectangle.
    if (pieces.GetCount() > 0)
    {
        for (INT_PTR i = 0; i < pieces.GetCount(); i++)
        {
            const CQVTPAppointmentDrawStructEx* pDS = pieces.GetEx(i);
            // Normally a tip appears just where the text did not fit; m_bToolTipsForAll extends it
            // to every visible piece.
            if (pDS->m_bVisible && (m_bToolTipsForAll || pDS->m_bTruncated))
            {
                CRect rect = pDS->m_rect;
                pApp->AdjustToolTipRect(rect, bDayLike);
                AddToolTipRect(rect);
            }
        }
        return;
    }
    // The zero date is the key under which an appointment drawn in one piece keeps its rectangle
    // and flags.
    const COleDateTime zero(0.0);
    if (pApp->IsVisible(zero) && (m_bToolTipsForAll || pApp->IsTruncated(zero)))
    {
        CRect rect = pApp->GetDrawRect(zero);
        pApp->AdjustToolTipRect(rect, bDayLike);
        AddToolTipRect(rect);
    }
}

BOOL CQVTPPlannerManagerCtrl::OnNeedToolTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    // Requests from other tooltip windows are turned down, so that the message routing can look
    // for another handler.
    if (!m_bToolTips || m_nToolCount == 0 || m_pToolTip == NULL || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd() ||
        m_pCurrentView == NULL)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    // The tool id is not used: the view finds the text from the place of the pointer in client
    // coordinates.
    ScreenToClient(&point);
    const CString strText = m_pCurrentView->GetToolTipText(point);
    if (strText.IsEmpty())
        return FALSE;
    // The static copy stays valid until the next request, by whichever control that comes.
    s_strToolTip = strText;
    auto* pTTT = reinterpret_cast<NMTTDISPINFO*>(pNMH);
    pTTT->lpszText = const_cast<LPTSTR>((LPCTSTR)s_strToolTip);
    // The tip takes the font of the planner, asked for anew each time since it may have changed.
    m_pToolTip->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
    return TRUE;
}

BOOL CQVTPPlannerManagerCtrl::MakeToolTip()
{
    if (!CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, kPlannerTooltipType) || m_pToolTip == NULL ||
        m_pToolTip->GetSafeHwnd() == NULL)
        return FALSE;
    m_pToolTip->Activate(TRUE);
    // Setting a maximum width also makes the tooltip wrap long texts and honour line breaks.
    m_pToolTip->SetMaxTipWidth(150);
    // Raised above other windows without being moved, resized or activated.
    m_pToolTip->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// The tooltip manager's settings for planner tips changed: the tooltip window is made again
// with them and gets the tools of what is shown now.
LRESULT CQVTPPlannerManagerCtrl::OnUpdateToolTipsMsg(WPARAM wParam, LPARAM /*lParam*/)
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL || (wParam & kPlannerTooltipType) == 0)
        return 0;
    // Done while the old tooltip window still exists, as the tools are deleted from it.
    ClearToolTips();
    if (MakeToolTip())
        UpdateToolTips();
    return 0;
}

BOOL CQVTPPlannerManagerCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees mouse messages just through this relay, so without it no tip would appear.
    // With no tools there is nothing to relay.
    if (m_nToolCount > 0 && m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->RelayEvent(pMsg);
    return CQVTPWnd::PreTranslateMessage(pMsg);
}

// ---- appointments dragged over the control ---------------------------------------------------------------------

DWORD CQVTPPlannerManagerCtrl::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pDataObject, dwKeyState, point);
}

DWORD CQVTPPlannerManagerCtrl::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // A read-only control refuses every drop before the view sees the data.
    if (m_bReadOnly || m_pCurrentView == NULL)
        return DROPEFFECT_NONE;
    const DWORD dwEffect = m_pCurrentView->OnDragOver(pDataObject, dwKeyState, point);
    const int nChanged = m_pCurrentView->m_nDragFeedbackChanged;
    // Over its own drag the control keeps what it shows until the view reports a change.
    if (!m_bDragging || nChanged != 0)
    {
        m_dwDropEffect = dwEffect;
        // A value of 1 asks just for placing the appointments again; any other gets the full
        // layout.
        if (nChanged == 1)
            m_pCurrentView->AdjustAppointments();
        else
            m_pCurrentView->AdjustLayout(FALSE);
        if (GetSafeHwnd() != NULL)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // The remembered effect is returned and not the new one, so over an unchanged own drag the
    // cursor stays as it was.
    return m_dwDropEffect;
}

void CQVTPPlannerManagerCtrl::OnDragLeave()
{
    m_dwDropEffect = DROPEFFECT_NONE;
    // Nothing was shown for the drag, so the repaint can be spared.
    if (m_pCurrentView == NULL || m_pCurrentView->GetDragAppointments().GetSize() == 0)
        return;
    m_pCurrentView->ClearDragAppointments();
    m_pCurrentView->AdjustAppointments();
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

DWORD CQVTPPlannerManagerCtrl::OnDragScroll(DWORD dwKeyState, CPoint point)
{
    return m_pCurrentView != NULL ? m_pCurrentView->OnDragScroll(dwKeyState, point) : DROPEFFECT_NONE;
}

BOOL CQVTPPlannerManagerCtrl::ReadAppointments(CFile* pFile, XAppointmentArray& arApps, int nViewType,
                                               const COleDateTime& target)
{
    // Reads a block from an open file that stays open and belongs to the caller. The archive on it
    // is closed here, and exceptions of the MFC kind end as FALSE.
    if (pFile == NULL)
        return FALSE;
    try
    {
        CArchive ar(pFile, CArchive::load, 4096);
        const BOOL bRead = ReadAppointmentsArchive(ar, arApps, nViewType, target);
        ar.Close();
        return bRead;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}

BOOL CQVTPPlannerManagerCtrl::ReadAppointmentsArchive(CArchive& ar, XAppointmentArray& arApps, int nViewType,
                                                      const COleDateTime& target)
{
    // Used when reading fails midway: the appointments read so far belong to this method until it
    // succeeds.
    auto deleteAll = [&arApps]() {
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
            delete arApps[i];
        arApps.RemoveAll();
    };
    // Pointers already in the array are dropped without being deleted, so the caller should pass
    // it empty. After TRUE the caller owns the new appointments; after FALSE the array is empty.
    arApps.RemoveAll();
    try
    {
        int nCount = 0;
        ar >> nCount;
        if (nCount <= 0)
            return FALSE;
        // The writer puts exactly the count of appointments: a count larger than the data
        // ends at the archive's end with an exception, or meets a null record in the block's
        // unused tail. Either refuses the whole block.
        for (int i = 0; i < nCount; i++)
        {
            CQVTPAppointment* pApp = CQVTPAppointment::ReadAppointment(ar);
            // Thrown into the handler right below, so that a null record and a read error share
            // the same cleanup.
            if (pApp == NULL)
                AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
            arApps.Add(pApp);
        }
    }
    catch (CException* e)
    {
        e->Delete();
        deleteAll();
        return FALSE;
    }
    // A zero target date means that the appointments keep the times they were stored with.
    if (arApps.GetSize() > 0 && !CQVTPPlannerView::IsSameDate(target, CQVTPPlannerView::ZeroDate()))
    {
        // Of appointments starting at the same moment an all-day one leads: so it does again
        // when the block, moved, is read for the same target.
        const CQVTPAppointment* pFirst = arApps[0];
        for (INT_PTR i = 1; i < arApps.GetSize(); i++)
        {
            const COleDateTime& start = arApps[i]->GetStart();
            if (start.m_dt < pFirst->GetStart().m_dt ||
                (arApps[i]->IsAllDay() && !pFirst->IsAllDay() &&
                 QVTPPlannerDates::IsSameMoment(start, pFirst->GetStart())))
                pFirst = arApps[i];
        }
        const COleDateTime first = pFirst->GetStart();
        COleDateTime earliest = first;
        // An all-day appointment keeps to midnights and cannot take the target's hour: when it
        // leads the block, the block lands on the target's day with its times of day kept.
        const COleDateTime to = pFirst->IsAllDay() ? QVTPPlannerDates::MidnightOf(target) : target;
        // The direction is decided before the start is rounded. The span below can then turn out
        // negative, which still moves the block to the right place.
        const BOOL bLater = earliest.m_dt < to.m_dt;
        // In the day-like views the start is rounded to its hour, so the minutes survive the move.
        // A start at 10:40 with a target of 14:00 gives a span of 4 hours and lands on 14:40. With
        // a target of 10:15 the span is -15 minutes backward, which lands on 10:55.
        if (IsDayLikeType(nViewType))
            earliest.SetDateTime(earliest.GetYear(), earliest.GetMonth(), earliest.GetDay(), earliest.GetHour(), 0, 0);
        else if (nViewType == QVTP_PLANNER_TYPE_WEEK || nViewType == QVTP_PLANNER_TYPE_MONTH)
            earliest = CQVTPPlannerView::DayOf(earliest);
        // The unrounded start goes along, because MoveBlock takes the day difference for the
        // all-day appointments from it.
        MoveBlock(arApps, first, bLater ? to - earliest : earliest - to, bLater);
    }
    return arApps.GetSize() > 0;
}

// Moves start and finish by the same span, so lengths and distances between the appointments stay
// as they are. An invalid span moves nothing, and a negative one moves against bForward.
void CQVTPPlannerManagerCtrl::MoveAppointments(XAppointmentArray& arApps, const COleDateTimeSpan& span, BOOL bForward)
{
    if (arApps.GetSize() == 0 || span.GetStatus() != COleDateTimeSpan::valid)
        return;
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
    {
        CQVTPAppointment* pApp = arApps[i];
        if (pApp == NULL)
            continue;
        if (bForward)
            pApp->SetInterval(pApp->GetStart() + span, pApp->GetFinish() + span);
        else
            pApp->SetInterval(pApp->GetStart() - span, pApp->GetFinish() - span);
    }
}

// ---- printing hooks -----------------------------------------------------------------------------------------

void CQVTPPlannerManagerCtrl::OnPreparePrinting(CPrintInfo* pInfo, CRuntimeClass* pPrintClass)
{
    // Without a usable class from the caller, the layout of the printout follows the type of the
    // current view.
    if (pPrintClass == NULL || !pPrintClass->IsDerivedFrom(RUNTIME_CLASS(CQVTPPlannerPrint)))
    {
        switch (m_nType)
        {
        case QVTP_PLANNER_TYPE_DAY:
            // A day view that shows more than one day is printed with the dual layout.
            pPrintClass = GetViewDuration() == 1 ? RUNTIME_CLASS(CQVTPPlannerPrintDay) : RUNTIME_CLASS(CQVTPPlannerPrintDual);
            break;
        case QVTP_PLANNER_TYPE_WORK_WEEK:
        case QVTP_PLANNER_TYPE_WEEK: pPrintClass = RUNTIME_CLASS(CQVTPPlannerPrintWeek); break;
        case QVTP_PLANNER_TYPE_MONTH: pPrintClass = RUNTIME_CLASS(CQVTPPlannerPrintMonth); break;
        // For the remaining types there is no default, so printing them needs a class from the
        // caller.
        default: return;
        }
    }
    // A print object left from an earlier preparation is replaced, so at most one exists.
    delete m_pPrint;
    m_pPrint = static_cast<CQVTPPlannerPrint*>(pPrintClass->CreateObject());
    if (m_pPrint != NULL)
        m_pPrint->OnPreparePrinting(pInfo);
}

void CQVTPPlannerManagerCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRuntimeClass* pPrintClass)
{
    // Covers a caller that begins printing without having prepared it; an object already made is
    // kept, and pPrintClass then has no effect.
    if (m_pPrint == NULL)
        OnPreparePrinting(pInfo, pPrintClass);
    if (m_pPrint != NULL)
        m_pPrint->OnBeginPrinting(pDC, pInfo, this);
}

void CQVTPPlannerManagerCtrl::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_pPrint != NULL)
        m_pPrint->OnPrint(pDC, pInfo);
}

void CQVTPPlannerManagerCtrl::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    // The print object lives from the preparation to this point. Clearing the pointer lets the
    // next OnBeginPrinting make a new one.
    delete m_pPrint;
    m_pPrint = NULL;
    AdjustLayout(TRUE);
}

// ---- accessibility ----------------------------------------------------------------------------------------

HRESULT CQVTPPlannerManagerCtrl::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    // The pointer is tested here, before the base class is asked.
    if (ppdispChild == NULL)
        return E_INVALIDARG;
    return CQVTPWnd::get_accChild(varChild, ppdispChild);
}

// Serves the name, value and description requests, chosen by nWhich as 0, 1 and 2. A child id
// other than the control itself stands for the first selected appointment, whatever its number.
HRESULT CQVTPPlannerManagerCtrl::AccText(VARIANT varChild, BSTR* pszOut, int nWhich)
{
    if (pszOut == NULL)
        return E_INVALIDARG;
    *pszOut = NULL;
    // The result has been set to NULL before this point, so the client finds a defined value on
    // the early returns too.
    if (m_pCurrentView == NULL)
        return S_FALSE;
    CString strText;
    if (IsSelf(varChild))
    {
        if (nWhich == 0)
        {
            strText = _T("Calendar");
            // The view's name is appended only when there is one, so the text does not end in a
            // bare dash.
            const CString strView = m_pCurrentView->GetViewName();
            if (!strView.IsEmpty())
                strText += _T(" - ") + strView;
        }
        else if (nWhich == 1)
            strText = m_pCurrentView->GetSelectionText();
        else
            strText = m_pCurrentView->GetExtraCaption();
    }
    else if (const CQVTPAppointment* pApp = GetFirstSelected())
    {
        if (nWhich == 0)
            strText = pApp->GetAccessibleName();
        else if (nWhich == 1)
        {
            CString strRange;
            CQVTPPlannerView::FormatDateTimeRange(strRange, pApp->GetStart(), pApp->GetFinish());
            strText = strRange;
        }
        else
            strText = pApp->GetAccessibleDescription();
    }
    // With a child id but nothing selected the text is still empty, and the client gets S_FALSE.
    return ReturnText(strText, pszOut);
}

HRESULT CQVTPPlannerManagerCtrl::get_accName(VARIANT varChild, BSTR* pszName)
{
    return AccText(varChild, pszName, 0);
}

HRESULT CQVTPPlannerManagerCtrl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    return AccText(varChild, pszValue, 1);
}

HRESULT CQVTPPlannerManagerCtrl::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    return AccText(varChild, pszDescription, 2);
}

HRESULT CQVTPPlannerManagerCtrl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL || !(varChild.vt == VT_I4 || varChild.lVal == 0))
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    // The control and its children report the same role.
    pvarRole->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

HRESULT CQVTPPlannerManagerCtrl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL || !(varChild.vt == VT_I4 || varChild.lVal == 0))
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    pvarState->lVal = STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSED;
    return S_OK;
}

HRESULT CQVTPPlannerManagerCtrl::get_accHelp(VARIANT /*varChild*/, BSTR* /*pszHelp*/)
{
    return S_FALSE;
}

HRESULT CQVTPPlannerManagerCtrl::get_accKeyboardShortcut(VARIANT /*varChild*/, BSTR* /*pszKeyboardShortcut*/)
{
    return S_FALSE;
}

HRESULT CQVTPPlannerManagerCtrl::get_accDefaultAction(VARIANT /*varChild*/, BSTR* /*pszDefaultAction*/)
{
    // There is no default action, and this result is how a client learns it.
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CQVTPPlannerManagerCtrl::accSelect(long flagsSelect, VARIANT varChild)
{
    return CQVTPWnd::accSelect(flagsSelect, varChild);
}

HRESULT CQVTPPlannerManagerCtrl::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                             VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL)
        return E_INVALIDARG;
    if (m_pCurrentView == NULL)
        return S_FALSE;
    // The control reports its whole window in screen coordinates, as accessibility clients expect.
    if (IsSelf(varChild))
    {
        CRect rect;
        GetWindowRect(rect);
        *pxLeft = rect.left;
        *pyTop = rect.top;
        *pcxWidth = rect.Width();
        *pcyHeight = rect.Height();
        return S_OK;
    }
    // No place is given for a selected appointment. Without a selection the child does not exist,
    // and an empty rectangle is returned.
    if (GetFirstSelected() != NULL)
        return E_NOTIMPL;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    return S_OK;
}

HRESULT CQVTPPlannerManagerCtrl::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    if (m_pCurrentView == NULL)
        return S_FALSE;
    pvarChild->vt = VT_I4;
    // With a selection the point itself is packed into the child id, x in the low word and y in
    // the high one. AccText accepts that, since it takes any id but CHILDID_SELF for the selected
    // appointment.
    pvarChild->lVal = GetFirstSelected() != NULL ? (long)MAKELONG(xLeft, yTop) : CHILDID_SELF;
    return S_OK;
}
