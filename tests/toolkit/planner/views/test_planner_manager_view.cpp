// The planner's document view in a frame: the control it makes and sizes, the notifications
// as operations, the edit commands, printing end to end on a stand-in printer (and nothing
// without one), and the drop source's cursors.
#include "print_fixture.h"

#include "QVTPPlannerDragDrop.h"

#include <afxdoc.h>
#include <afxext.h>
#include <afxres.h>

#include <vector>

using namespace planner_views;

namespace
{
// Each test gets a new one as a fixture member; MakeFrame points its m_pMainWnd at the frame and
// TearDown clears that again.
class ViewApp : public CWinApp
{
public:
    ViewApp() : CWinApp(_T("VornaPlannerViewTest")) {}
};

// Records every operation with its arguments and answers the questions as told.
class CRecordingView : public CQVTPPlannerManagerView
{
    // The frame makes the view from its runtime class, which needs dynamic creation and a
    // constructor without arguments.
    DECLARE_DYNCREATE(CRecordingView)
public:
    // The log, the answer and the control class are static because a test gets its view pointer
    // only once the frame has made it. They outlive a test, so SetUp clears the log and resets the
    // answer, and TearDown resets the class.
    static std::vector<CString> s_calls;
    static BOOL s_bAnswer;
    static CRuntimeClass* s_pControlClass;

    // The class is read once, at construction, so s_pControlClass must be set before MakeFrame
    // runs.
    CRecordingView() { SetControlClass(s_pControlClass); }
    static void Note(LPCTSTR lpszFormat, ...)
    {
        CString text;
        va_list args;
        va_start(args, lpszFormat);
        text.FormatV(lpszFormat, args);
        va_end(args);
        s_calls.push_back(text);
    }
    LRESULT OnAppointmentAdded(CQVTPAppointment* pApp) override
    {
        // Logs whether a pointer came, not its value, so the text is the same on every run. This
        // override alone goes on to the base class, so the 0 expected in the notification table is
        // the base's own result.
        Note(_T("add %d"), pApp != NULL);
        return CQVTPPlannerManagerView::OnAppointmentAdded(pApp);
    }
    // The 5 here and the 6 of OnRemoveAppointment show that the operation's result comes back as
    // the message's result and is not replaced by a fixed one.
    LRESULT OnBeforeUpdateAppointment(CQVTPAppointment*) override { Note(_T("before update")); return 5; }
    void OnUpdateAppointment(CQVTPAppointment*) override { Note(_T("update")); }
    void OnUpdatedAllAppointments() override { Note(_T("updated all")); }
    LRESULT OnRemoveAppointment(CQVTPAppointment*) override { Note(_T("remove")); return 6; }
    void OnAllAppointmentsRemoved() override { Note(_T("removed all")); }
    BOOL OnBeforeSelectAppointment(CQVTPAppointment*, BOOL bSelect) override
    {
        Note(_T("before select %d"), bSelect);
        // One flag answers each of the yes or no questions. What the sender of the message gets
        // depends on the question: here TRUE becomes 0 and FALSE becomes -1, while for the icon
        // and caption clicks the BOOL itself is returned.
        return s_bAnswer;
    }
    void OnSelectAppointment(CQVTPAppointment*, BOOL bSelect) override { Note(_T("select %d"), bSelect); }
    void OnDropAppointments() override { Note(_T("drop")); }
    void OnDragAppointments(DROPEFFECT effect) override { Note(_T("drag %u"), effect); }
    BOOL OnBeginChangeOperation(int n) override
    {
        Note(_T("begin change %d"), n);
        return s_bAnswer;
    }
    void OnEndChangeOperation(int n, BOOL b) override { Note(_T("end change %d %d"), n, b); }
    void OnDblClkCtrl(UINT nFlags, int x, int y) override { Note(_T("dblclk %u %d %d"), nFlags, x, y); }
    void OnKeyDownCtrl(UINT nChar, UINT nRep, UINT nFlags) override { Note(_T("key %u %u %u"), nChar, nRep, nFlags); }
    BOOL OnUpDownIconClick(BOOL bUp) override
    {
        Note(_T("icon %d"), bUp);
        return s_bAnswer;
    }
    BOOL OnDayCaptionClick() override
    {
        Note(_T("day caption"));
        return s_bAnswer;
    }
    BOOL OnWeekCaptionClick() override
    {
        Note(_T("week caption"));
        return s_bAnswer;
    }
    void OnTypeChanged(int nOld, int nNew) override { Note(_T("type %d %d"), nOld, nNew); }
    void OnDateChanged() override { Note(_T("date")); }
    void OnResourceIdChanged() override { Note(_T("resource")); }
};
std::vector<CString> CRecordingView::s_calls;
BOOL CRecordingView::s_bAnswer = TRUE;
CRuntimeClass* CRecordingView::s_pControlClass = NULL;
IMPLEMENT_DYNCREATE(CRecordingView, CQVTPPlannerManagerView)

class CCustomPlanner : public CQVTPPlannerManagerCtrl
{
    // Adds nothing but a runtime class of its own, by which a test can tell that this class was
    // made and not the default one.
    DECLARE_DYNCREATE(CCustomPlanner)
};
IMPLEMENT_DYNCREATE(CCustomPlanner, CQVTPPlannerManagerCtrl)

// The enabled state an update handler gives.
class CStateUI : public CCmdUI
{
public:
    // -1 means that no handler called Enable, which is different from 0, a handler that switched
    // the command off.
    int nEnabled = -1;
    // Does not call the base, so no menu item or button is needed behind the object.
    void Enable(BOOL bOn) override { nEnabled = bOn ? 1 : 0; }
};

// Pages of the stand-in printer: 32-bit DIB memory DCs the size of the screen, kept.
struct StandInPages
{
    // Owns the bitmaps of finished pages: EndPage adds them and TearDown deletes them.
    static std::vector<HBITMAP> s_pages;
    // Gives a memory DC with a white page selected into it. The DC belongs to the caller until
    // EndPage takes it apart.
    static HDC AFXAPI Create(void*)
    {
        HDC hDC = ::CreateCompatibleDC(NULL);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = ::GetDeviceCaps(hDC, HORZRES);
        // A negative height makes the DIB top-down. With 1080 screen rows biHeight is -1080, which
        // is why the white fill below negates it again to get 1080 rows.
        bmi.bmiHeader.biHeight = -::GetDeviceCaps(hDC, VERTRES);
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = NULL;
        // With no file section given, the system allocates the pixels and frees them along with
        // the bitmap, so pBits needs no release.
        HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        ::SelectObject(hDC, hBitmap);
        ::PatBlt(hDC, 0, 0, bmi.bmiHeader.biWidth, -bmi.bmiHeader.biHeight, WHITENESS);
        return hDC;
    }
    // Takes the page's bitmap out of its DC and keeps it, then destroys the DC.
    static void AFXAPI EndPage(void*, HDC hPage, UINT)
    {
        // A bitmap can be selected into only one DC at a time, and the tests select the page into
        // another one later. A 1 × 1 bitmap takes its place here; it can be deleted only after the
        // DC that holds it is gone, hence the order at the end.
        HBITMAP hStock = ::CreateBitmap(1, 1, 1, 1, NULL);
        HBITMAP hPageBitmap = (HBITMAP)::SelectObject(hPage, hStock);
        s_pages.push_back(hPageBitmap);
        ::DeleteDC(hPage);
        ::DeleteObject(hStock);
    }
};
std::vector<HBITMAP> StandInPages::s_pages;
// Lives at namespace scope, so the pointer given to AfxSetPrinterStandIn stays valid for as long
// as it is set.
const AFX_PRINTER_STANDIN kStandIn = {_T("Stand-in Printer"), _T("standin"), _T("NUL:"), &StandInPages::Create, NULL,
                                      &StandInPages::EndPage};

std::vector<CString> g_prompts;
// Keeps the text and answers OK at once, so a test can count the prompts and no one has to close a
// box.
int AFXAPI RecordPrompt(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_prompts.push_back(lpszText);
    return IDOK;
}
INT_PTR AFXAPI AnswerPrintDialog(CCommonDialog* pDialog)
{
    CPrintDialog* pPrint = DYNAMIC_DOWNCAST(CPrintDialog, pDialog);
    // A common dialog of another kind is cancelled. A print dialog gets a fresh page DC as its
    // result and is accepted.
    if (pPrint == NULL)
        return IDCANCEL;
    pPrint->SetResultDC(StandInPages::Create(NULL));
    return IDOK;
}

class PlannerManagerView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPPlannerManagerCtrl::SetClock(&Now);
        // Both sizes are 96 × 96, so their ratio is 1 whatever display the test runs on.
        CQVTPPlannerPrint::SetDensityReader([](CDC*, CSize& p, CSize& s) { p = s = CSize(96, 96); });
        CRecordingView::s_calls.clear();
        CRecordingView::s_bAnswer = TRUE;
        g_prompts.clear();
        // Setting a hook returns the one before it, which TearDown puts back so that other tests
        // do not run with these.
        m_oldBox = AfxSetMessageBoxHook(&RecordPrompt);
        m_oldDialog = AfxSetCommonDialogHook(&AnswerPrintDialog);
    }
    void TearDown() override
    {
        // CFrameWnd deletes itself when its window is destroyed. A test that destroys the frame
        // must therefore set m_pFrame to NULL, or this check would read freed memory.
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        // The application object outlives the frame, so it must not keep the frame's address.
        m_app.m_pMainWnd = NULL;
        AfxSetPrinterStandIn(NULL);
        AfxSetMessageBoxHook(m_oldBox);
        AfxSetCommonDialogHook(m_oldDialog);
        for (HBITMAP h : StandInPages::s_pages)
            ::DeleteObject(h);
        // The vector is static: without this the next test would find deleted handles in it and
        // count them as its own pages.
        StandInPages::s_pages.clear();
        CRecordingView::s_pControlClass = NULL;
        CQVTPPlannerPrint::SetDensityReader(nullptr);
        CQVTPPlannerManagerCtrl::SetClock(nullptr);
    }
    // An SDI frame of 640 × 480 (client) with the view as its pane.
    CRecordingView* MakeFrame()
    {
        CCreateContext context;
        // The frame's default client creation makes a view of this class, with no document behind
        // it.
        context.m_pNewViewClass = RUNTIME_CLASS(CRecordingView);
        m_pFrame = new CFrameWnd;
        EXPECT_TRUE(m_pFrame->Create(NULL, _T("Planner view"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 660, 520), NULL, NULL,
                                     0, &context));
        m_app.m_pMainWnd = m_pFrame;
        // Makes the new view the active one, which GetActiveView below relies on. FALSE leaves the
        // frame hidden.
        m_pFrame->InitialUpdateFrame(NULL, FALSE);
        m_pFrame->RecalcLayout();
        return DYNAMIC_DOWNCAST(CRecordingView, m_pFrame->GetActiveView());
    }
    static CQVTPAppointment* AddTo(CQVTPPlannerManagerCtrl& ctrl, const COleDateTime& start,
                                   const COleDateTime& finish)
    {
        CQVTPAppointment* pApp = NewAppointment(start, finish, _T("Review"));
        EXPECT_TRUE(ctrl.AddAppointment(pApp, TRUE, TRUE));
        return pApp;
    }

    // Declared first, so it is constructed before the other members and destroyed after them, once
    // TearDown has removed the frame.
    ViewApp m_app;
    CFrameWnd* m_pFrame = NULL;
    AFX_MESSAGEBOX_HOOK m_oldBox = NULL;
    AFX_COMMONDIALOG_HOOK m_oldDialog = NULL;
};
} // namespace

TEST_F(PlannerManagerView, MakesAndSizesItsControl)
{
    struct
    {
        CRuntimeClass* pClass;
        CRuntimeClass* pExpected;
    } cases[] = {
        {NULL, RUNTIME_CLASS(CQVTPPlannerManagerCtrl)},
        {RUNTIME_CLASS(CCustomPlanner), RUNTIME_CLASS(CCustomPlanner)},
        {RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CQVTPPlannerManagerCtrl)},  // not a control: ignored
    };
    // Each case needs a frame of its own, since a view takes its control class only when it is
    // constructed.
    for (const auto& c : cases)
    {
        CRecordingView::s_pControlClass = c.pClass;
        CRecordingView* pView = MakeFrame();
        ASSERT_NE(pView, (CRecordingView*)NULL);
        CQVTPPlannerManagerCtrl& ctrl = pView->GetPlanner();
        EXPECT_EQ(ctrl.GetRuntimeClass(), c.pExpected);
        ASSERT_TRUE(pView->HasPlannerWindow());
        EXPECT_EQ(ctrl.GetParent(), pView);
        EXPECT_EQ(ctrl.GetDlgCtrlID(), 0);
        EXPECT_EQ(ctrl.GetStyle() & (WS_CHILD | WS_VISIBLE), (DWORD)(WS_CHILD | WS_VISIBLE));
        CRect rectView, rectCtrl;
        pView->GetClientRect(rectView);
        ctrl.GetWindowRect(rectCtrl);
        // GetWindowRect gives screen coordinates; they must be turned into the view's before the
        // two rectangles can be compared.
        pView->ScreenToClient(rectCtrl);
        EXPECT_EQ(rectCtrl, rectView);
        pView->SetWindowPos(NULL, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
        pView->GetClientRect(rectView);
        ctrl.GetWindowRect(rectCtrl);
        // Shows that the resize took effect: the client area is at most the 300 pixels set for the
        // window, less if the view has a border.
        EXPECT_LT(rectView.Width(), 301);
        // Only sizes are compared, as rectCtrl is still in screen coordinates here.
        EXPECT_EQ(rectCtrl.Size(), rectView.Size());
        // Focus goes on to the control.
        pView->SetFocus();
        EXPECT_EQ(CWnd::GetFocus(), &ctrl);
        m_pFrame->DestroyWindow();
        // The frame has just deleted itself; TearDown must not touch it.
        m_pFrame = NULL;
    }
}

TEST_F(PlannerManagerView, NotificationsBecomeOperations)
{
    CRecordingView* pView = MakeFrame();
    ASSERT_NE(pView, (CRecordingView*)NULL);
    // Never added to a control: it only lends its address to the messages.
    CQVTPAppointment app;
    const LPARAM lApp = (LPARAM)&app;
    // Each row sends one message and names the operation and result expected. Arguments are
    // unpacked on the way: for the key message MAKELPARAM(2, 0x150) splits into repeat count 2 and
    // flags 336, and VK_DOWN is 40, so the call reads "key 40 2 336". For the icon click wParam 9
    // arrives as up and 8 as down.
    struct
    {
        UINT nMessage;
        WPARAM wParam;
        LPARAM lParam;
        BOOL bAnswer;
        const wchar_t* call;
        LRESULT lResult;
    } cases[] = {
        {QVTP_PLANNER_ADD_APPOINTMENT, 0, lApp, TRUE, L"add 1", 0},
        {QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, lApp, TRUE, L"before update", 5},
        {QVTP_PLANNER_UPDATE_APPOINTMENT, 0, lApp, TRUE, L"update", 0},
        {QVTP_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE, L"updated all", 0},
        {QVTP_PLANNER_REMOVE_APPOINTMENT, 0, lApp, TRUE, L"remove", 6},
        {QVTP_PLANNER_REMOVE_ALL_APPOINTMENTS, 0, 0, TRUE, L"removed all", 0},
        {QVTP_PLANNER_BEFORE_SELECT_APPOINTMENT, 1, lApp, TRUE, L"before select 1", 0},
        {QVTP_PLANNER_BEFORE_SELECT_APPOINTMENT, 1, lApp, FALSE, L"before select 1", -1},
        {QVTP_PLANNER_SELECT_APPOINTMENT, 0, lApp, TRUE, L"select 0", 0},
        {QVTP_PLANNER_DROP_APPOINTMENTS, 0, 0, TRUE, L"drop", 0},
        {QVTP_PLANNER_DRAG_APPOINTMENTS, DROPEFFECT_MOVE, 0, TRUE, L"drag 2", 0},
        {QVTP_PLANNER_BEGIN_CHANGE_OPERATION, 3, 0, TRUE, L"begin change 3", 0},
        {QVTP_PLANNER_BEGIN_CHANGE_OPERATION, 3, 0, FALSE, L"begin change 3", -1},
        {QVTP_PLANNER_END_CHANGE_OPERATION, 3, 1, TRUE, L"end change 3 1", 0},
        {QVTP_PLANNER_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(120, 45), TRUE, L"dblclk 1 120 45", 0},
        {QVTP_PLANNER_KEYDOWN, VK_DOWN, MAKELPARAM(2, 0x150), TRUE, L"key 40 2 336", 0},
        {QVTP_PLANNER_ICONUPDOWN_CLICK, 9, 0, TRUE, L"icon 1", 1},
        {QVTP_PLANNER_ICONUPDOWN_CLICK, 8, 0, TRUE, L"icon 0", 1},
        {QVTP_PLANNER_ICONUPDOWN_CLICK, 9, 0, FALSE, L"icon 1", 0},
        {QVTP_PLANNER_DAYCAPTION_CLICK, 0, 0, TRUE, L"day caption", 1},
        {QVTP_PLANNER_DAYCAPTION_CLICK, 0, 0, FALSE, L"day caption", 0},
        {QVTP_PLANNER_WEEKCAPTION_CLICK, 0, 0, TRUE, L"week caption", 1},
        {QVTP_PLANNER_TYPE_CHANGED, 0, 3, TRUE, L"type 0 3", 0},
        {QVTP_PLANNER_DATE_CHANGED, 0, 0, TRUE, L"date", 0},
        {QVTP_PLANNER_RESOURCEID_CHANGED, 0, 0, TRUE, L"resource", 0},
    };
    for (const auto& c : cases)
    {
        // Drops what the frame's creation or the row before has logged, so the count below belongs
        // to this message alone.
        CRecordingView::s_calls.clear();
        CRecordingView::s_bAnswer = c.bAnswer;
        const LRESULT lResult = pView->SendMessage(c.nMessage, c.wParam, c.lParam);
        // Catches a message that reaches no operation as well as one that reaches two, and stops
        // before the index below could run past an empty log.
        ASSERT_EQ(CRecordingView::s_calls.size(), 1u) << (LPCSTR)CStringA(c.call);
        EXPECT_EQ(CRecordingView::s_calls[0], CString(c.call));
        EXPECT_EQ(lResult, c.lResult) << (LPCSTR)CStringA(c.call);
    }
}

TEST_F(PlannerManagerView, RefusedSelectionStaysUnselected)
{
    CRecordingView* pView = MakeFrame();
    ASSERT_NE(pView, (CRecordingView*)NULL);
    CQVTPPlannerManagerCtrl& ctrl = pView->GetPlanner();
    ctrl.SetDateInterval(At(2026, 3, 11), At(2026, 3, 11));
    CQVTPAppointment* pApp = AddTo(ctrl, At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    CRecordingView::s_bAnswer = FALSE;
    // The control asks its parent first. The FALSE set above comes back to it as -1, and it leaves
    // the appointment unselected.
    ctrl.SelectAppointment(pApp, TRUE, TRUE);
    EXPECT_FALSE(pApp->IsSelected());
    CRecordingView::s_bAnswer = TRUE;
    // The same call with the answer turned round proves that the refusal caused the result above,
    // and that it is not remembered.
    ctrl.SelectAppointment(pApp, TRUE, TRUE);
    EXPECT_TRUE(pApp->IsSelected());
}

TEST_F(PlannerManagerView, EditCommandsReachTheControl)
{
    CRecordingView* pView = MakeFrame();
    ASSERT_NE(pView, (CRecordingView*)NULL);
    CQVTPPlannerManagerCtrl& ctrl = pView->GetPlanner();
    ctrl.SetDateInterval(At(2026, 3, 11), At(2026, 3, 11));
    auto state = [&](UINT nID) {
        CStateUI ui;
        ui.m_nID = nID;
        // FALSE means that a command without a handler is not disabled automatically, so nEnabled
        // changes only when the view's own handler runs.
        ui.DoUpdate(pView, FALSE);
        return ui.nEnabled;
    };
    // Nothing selected: copy and cut are off.
    EXPECT_EQ(state(ID_EDIT_COPY), 0);
    EXPECT_EQ(state(ID_EDIT_CUT), 0);
    CQVTPAppointment* pApp = AddTo(ctrl, At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    ctrl.SelectAppointment(pApp, TRUE, TRUE);
    EXPECT_EQ(state(ID_EDIT_COPY), 1);
    EXPECT_EQ(state(ID_EDIT_CUT), 1);
    // The cut has to come before the paste checks: it empties the control and supplies what is
    // pasted.
    pView->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    EXPECT_EQ(ctrl.GetQueryAppointmentsCount(), 0);
    EXPECT_EQ(state(ID_EDIT_PASTE), 1);
    pView->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    ASSERT_EQ(ctrl.GetQueryAppointmentsCount(), 1);
    EXPECT_EQ(Text(ctrl.GetQueryedAppointments()[0]->GetStart()), CString(L"2026-03-11 09:00:00"));

    // The hit test is the control's.
    CRect rect = ctrl.GetQueryedAppointments()[0]->GetDrawRect(At(2026, 3, 11));
    // The control fills the view, so one point means the same place to both.
    EXPECT_EQ(pView->HitTest(rect.CenterPoint()), ctrl.HitTest(rect.CenterPoint()));
    // Rules out that the two agree merely because both answered 0.
    EXPECT_NE(pView->HitTest(rect.CenterPoint()), 0);

    // Without the control's window the commands do nothing and are off.
    ctrl.DestroyWindow();
    // Paste was enabled a moment ago, so the change comes from the missing window and not from
    // having nothing to paste.
    EXPECT_EQ(state(ID_EDIT_PASTE), 0);
    // Nothing is checked after these two messages; it is enough that they return without touching
    // the missing window.
    pView->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    pView->SendMessage(WM_TIMECHANGE);
    CPrintInfo info;
    // FALSE from OnPreparePrinting stops a print job before it starts.
    EXPECT_FALSE(pView->OnPreparePrinting(&info));
}

TEST_F(PlannerManagerView, PrintsEndToEndOnAStandInPrinter)
{
    CRecordingView* pView = MakeFrame();
    ASSERT_NE(pView, (CRecordingView*)NULL);
    CQVTPPlannerManagerCtrl& ctrl = pView->GetPlanner();
    ctrl.SetDateInterval(At(2026, 3, 11), At(2026, 3, 11));
    AddTo(ctrl, At(2026, 3, 11, 9), At(2026, 3, 11, 11));

    // No printer: said once, nothing printed, no printout left behind.
    pView->OnFilePrint();
    EXPECT_EQ(g_prompts.size(), 1u);
    EXPECT_TRUE(StandInPages::s_pages.empty());

    // Set only now, because the first half needs the state without a printer.
    AfxSetPrinterStandIn(&kStandIn);
    g_prompts.clear();
    pView->OnFilePrint();
    EXPECT_TRUE(g_prompts.empty());
    ASSERT_EQ(StandInPages::s_pages.size(), 1u);  // one page
    EXPECT_EQ(ctrl.GetPrintout(), (CQVTPPlannerPrint*)NULL);
    // The page has the grey header at its top left and the appointment's frame.
    HDC hDC = ::CreateCompatibleDC(NULL);
    // Possible only because EndPage has already taken the bitmap out of the page DC.
    HGDIOBJ hOld = ::SelectObject(hDC, StandInPages::s_pages[0]);
    BITMAP bm = {};
    ::GetObject(StandInPages::s_pages[0], sizeof(bm), &bm);
    // Right of the date, inside the header frame.
    EXPECT_EQ(::GetPixel(hDC, bm.bmWidth - 10, 10), RGB(228, 228, 228));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    CQVTPPngImage png;
    // A copy is attached, so the original stays with s_pages and is deleted in TearDown.
    png.Attach((HBITMAP)::CopyImage(StandInPages::s_pages[0], IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    wchar_t szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(NULL, szPath, MAX_PATH);
    CString strDir(szPath);
    // Cuts the program's path after its last backslash: C:\bin\test.exe gives
    // C:\bin\planner_pages. If the folder exists already, creating it fails without harm and the
    // result is not looked at.
    strDir = strDir.Left(strDir.ReverseFind(L'\\') + 1) + L"planner_pages";
    ::CreateDirectoryW(strDir, NULL);
    EXPECT_TRUE(png.SaveToFile(strDir + L"\\view_printed.png"));
}

// The library's print preview of the view on the stand-in printer: it opens in place of the
// view, shows one page with the printout's grey page header on white, and closing it gives
// the frame its view back with the printout gone.
TEST_F(PlannerManagerView, PreviewShowsThePageAndClosesCleanly)
{
    CRecordingView* pView = MakeFrame();
    ASSERT_NE(pView, (CRecordingView*)NULL);
    CQVTPPlannerManagerCtrl& ctrl = pView->GetPlanner();
    ctrl.SetDateInterval(At(2026, 3, 11), At(2026, 3, 11));
    AddTo(ctrl, At(2026, 3, 11, 9), At(2026, 3, 11, 11));
    // Looks the pane up anew each time, as opening and closing the preview changes which window
    // has this ID. The cast gives NULL while the ordinary view is there.
    auto preview = [&]() { return DYNAMIC_DOWNCAST(CPreviewView, m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)); };

    // No printer: said once, and the frame keeps its view.
    pView->OnFilePrintPreview();
    EXPECT_EQ(g_prompts.size(), 1u);
    EXPECT_EQ(preview(), (CPreviewView*)NULL);
    EXPECT_EQ(m_pFrame->GetActiveView(), pView);

    AfxSetPrinterStandIn(&kStandIn);
    g_prompts.clear();
    pView->OnFilePrintPreview();
    EXPECT_TRUE(g_prompts.empty());
    CPreviewView* pPreview = preview();
    ASSERT_NE(pPreview, (CPreviewView*)NULL);
    EXPECT_EQ(pPreview->GetPrintView(), pView);
    EXPECT_EQ(m_pFrame->GetActiveView(), pPreview);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    EXPECT_NE(ctrl.GetPrintout(), (CQVTPPlannerPrint*)NULL) << "printing has begun";

    // The stand-in's page is the screen's size; the preview shows it scaled by cx / cy.
    HDC hScreenDC = ::CreateCompatibleDC(NULL);
    // Read from the same kind of DC as in StandInPages::Create, so the numbers match the real
    // page.
    const int cxPage = ::GetDeviceCaps(hScreenDC, HORZRES), cyPage = ::GetDeviceCaps(hScreenDC, VERTRES);
    ::DeleteDC(hScreenDC);
    const CRect page = pPreview->GetPageRect(0);
    ASSERT_FALSE(page.IsRectEmpty());
    const CSize scale = pPreview->GetPageScale(0);
    // cy is the divisor in onScreen and must not be zero.
    ASSERT_GT(scale.cy, 0);
    // Maps a printer pixel to the preview's client area. With page.left 50 and a scale of 1 / 2,
    // printer column 100 lands at 50 + 100 * 1 / 2 = 100.
    auto onScreen = [&](int x, int y) {
        return CPoint(page.left + ::MulDiv(x, scale.cx, scale.cy), page.top + ::MulDiv(y, scale.cx, scale.cy));
    };
    CRect client;
    pPreview->GetClientRect(client);
    CWindowDC screen(NULL);
    CDC canvas;
    CBitmap bitmap;
    canvas.CreateCompatibleDC(&screen);
    // Made compatible with the screen, not with canvas: a new memory DC holds a monochrome bitmap,
    // and a bitmap compatible with it would lose the greys.
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* pOld = canvas.SelectObject(&bitmap);
    // Drawing goes straight to a bitmap, in the order a paint would use, preparing the DC before
    // drawing. The result does not depend on the window being visible or uncovered.
    pPreview->OnPrepareDC(&canvas);
    pPreview->OnDraw(&canvas);
    // GetPixel takes logical coordinates. Whatever mapping the preview left has to be undone so
    // that they equal the bitmap's pixels.
    canvas.SetMapMode(MM_TEXT);
    canvas.SetViewportOrg(0, 0);
    canvas.SetWindowOrg(0, 0);
    auto pixel = [&](CPoint point) { return canvas.GetPixel(point.x, point.y) & 0xFFFFFF; };
    // The header's right end (no text there), 30 printer pixels down: the caption grey. In
    // the footer's left quarter, away from the page number and the print time: white paper.
    EXPECT_EQ(pixel(onScreen(cxPage - 40, 30)), RGB(228, 228, 228));
    EXPECT_EQ(pixel(onScreen(cxPage / 4, cyPage - 4)), RGB(255, 255, 255));
    // The bitmap is destroyed before canvas, being declared after it, and must not be selected at
    // that moment.
    canvas.SelectObject(pOld);

    // Closing: the view is back, printing has ended, nothing was said.
    m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(preview(), (CPreviewView*)NULL);
    // The view has its pane ID back, without which the frame would not lay it out as its main
    // pane.
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), pView);
    EXPECT_EQ(m_pFrame->GetActiveView(), pView);
    EXPECT_EQ(ctrl.GetPrintout(), (CQVTPPlannerPrint*)NULL);
    EXPECT_TRUE(pView->HasPlannerWindow());
    EXPECT_TRUE(g_prompts.empty());
}

TEST(PlannerDropSource, CursorsAndFeedback)
{
    // Before the drag has started no cursor is set and the answer is S_OK. After that a cursor of
    // one's own is shown only if the one for this very effect exists: with a copy cursor alone, a
    // move falls back to the default cursors, as does DROPEFFECT_NONE with both present.
    struct
    {
        BOOL bStarted, bCopy, bMove;
        DROPEFFECT effect;
        SCODE expected;
        int nCursor;  // 0 none, 1 copy, 2 move
    } cases[] = {
        {FALSE, FALSE, FALSE, DROPEFFECT_MOVE, S_OK, 0},
        {TRUE, FALSE, FALSE, DROPEFFECT_MOVE, DRAGDROP_S_USEDEFAULTCURSORS, 0},
        {TRUE, FALSE, FALSE, DROPEFFECT_COPY, DRAGDROP_S_USEDEFAULTCURSORS, 0},
        {TRUE, TRUE, TRUE, DROPEFFECT_COPY, S_OK, 1},
        {TRUE, TRUE, TRUE, DROPEFFECT_MOVE, S_OK, 2},
        {TRUE, TRUE, FALSE, DROPEFFECT_MOVE, DRAGDROP_S_USEDEFAULTCURSORS, 0},
        {TRUE, TRUE, TRUE, DROPEFFECT_NONE, DRAGDROP_S_USEDEFAULTCURSORS, 0},
    };
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, (SCODE)0x40102);
    for (const auto& c : cases)
    {
        CQVTPPlannerDropSource source;
        source.m_bDragStarted = c.bStarted;
        // A copy has a handle of its own, so the comparison with GetCursor below cannot be met by
        // the shared system cursor.
        HCURSOR hCopy = c.bCopy ? (HCURSOR)::CopyImage(::LoadCursor(NULL, IDC_ARROW), IMAGE_CURSOR, 0, 0, 0) : NULL;
        HCURSOR hMove = c.bMove ? (HCURSOR)::CopyImage(::LoadCursor(NULL, IDC_CROSS), IMAGE_CURSOR, 0, 0, 0) : NULL;
        source.m_hCursorCopy = hCopy;
        source.m_hCursorMove = hMove;
        ::SetCursor(NULL);
        EXPECT_EQ(source.GiveFeedback(c.effect), c.expected) << c.effect << " " << c.bStarted;
        // The cursor was cleared just before the call, so NULL here means that GiveFeedback set
        // none.
        const HCURSOR hShown = ::GetCursor();
        EXPECT_EQ(hShown, c.nCursor == 1 ? hCopy : c.nCursor == 2 ? hMove : (HCURSOR)NULL) << c.effect;
        // Reset forgets the drag and the cursors.
        source.Reset();
        EXPECT_FALSE(source.m_bDragStarted);
        EXPECT_EQ(source.m_hCursorCopy, (HCURSOR)NULL);
        EXPECT_EQ(source.m_hCursorMove, (HCURSOR)NULL);
    }
    // The escape flag of the last question is kept.
    CQVTPPlannerDropSource source;
    source.QueryContinueDrag(TRUE, MK_LBUTTON);
    EXPECT_TRUE(source.m_bEscapePressed);
    // The flag follows the latest question and does not stick: a call without escape clears it
    // again.
    source.QueryContinueDrag(FALSE, MK_LBUTTON);
    EXPECT_FALSE(source.m_bEscapePressed);
}
