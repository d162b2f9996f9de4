// The in-place OLE frames: which one is the active in-place frame, accelerators that run a
// user tool, the toolbar command hiding the toolkit toolbar, and the container's frame made a
// toolkit frame for the session (no in-place server here: a fake document stands for it).
#include "frames_fixture.h"

#include <afxole.h>

#include "QVTPOleFrameWnd.h"
#include "QVTPUserToolsManager.h"

using namespace qvtp_frames_test;

namespace
{
const UINT kToolCmd = 33000;
const UINT kPlainCmd = 33100;

int g_nToolRuns = 0;
class RecordingTool : public CQVTPUserTool
{
    DECLARE_DYNCREATE(RecordingTool)
public:
    BOOL Invoke() override
    {
        ++g_nToolRuns;
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(RecordingTool, CQVTPUserTool)

// An in-place frame that counts the commands its own routing reaches.
class CountingIPFrame : public CQVTPOleIPFrameWnd
{
public:
    int m_nRouted = 0;

protected:
    afx_msg void OnRoutedCommand(UINT) { ++m_nRouted; }
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CountingIPFrame, CQVTPOleIPFrameWnd)
ON_COMMAND_RANGE(kToolCmd, kPlainCmd, OnRoutedCommand)
END_MESSAGE_MAP()

// In-place frames are children of the container's window: the system itself never
// activates them, the OLE session sends their activation.
BOOL MakeFrame(CFrameWnd& frame, CWnd* pContainer)
{
    return frame.Create(NULL, _T("In place"), WS_CHILD, CRect(0, 0, 300, 200), pContainer);
}
} // namespace

// Each activated in-place frame remembers the one it replaced; the one destroyed last gives
// the place back to that one.
TEST_F(FrameTest, TheActiveInPlaceFrameComesBackWhenTheSecondGoes)
{
    CountingIPFrame first, second;
    ASSERT_TRUE(MakeFrame(first, m_pFrame));
    ASSERT_TRUE(MakeFrame(second, m_pFrame));
    g_pQVTPActiveInPlaceFrame = NULL;
    first.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(g_pQVTPActiveInPlaceFrame, &first);
    second.SendMessage(WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_EQ(g_pQVTPActiveInPlaceFrame, &second);
    EXPECT_EQ(second.m_hwndPrevInPlaceFrame, first.GetSafeHwnd());
    second.DestroyWindow();
    EXPECT_EQ(g_pQVTPActiveInPlaceFrame, &first);
    // Deactivating a frame that is not the active one changes nothing.
    CountingIPFrame third;
    ASSERT_TRUE(MakeFrame(third, m_pFrame));
    third.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(g_pQVTPActiveInPlaceFrame, &first);
    first.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(g_pQVTPActiveInPlaceFrame, nullptr);
    third.DestroyWindow();
    first.DestroyWindow();
}

// An accelerator bound to a user tool runs the tool; the frame's routing never sees it. Other
// commands are routed as usual.
TEST_F(FrameTest, AnAcceleratorForAUserToolRunsTheToolOnly)
{
    CQVTPUserToolsManager tools(0, kToolCmd, kToolCmd + 9, RUNTIME_CLASS(RecordingTool));
    ASSERT_NE(tools.CreateNewTool(), nullptr);
    ASSERT_NE(tools.FindTool(kToolCmd), nullptr);
    CountingIPFrame frame;
    ASSERT_TRUE(MakeFrame(frame, m_pFrame));
    g_nToolRuns = 0;
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(kToolCmd, 1), 0);
    EXPECT_EQ(g_nToolRuns, 1);
    EXPECT_EQ(frame.m_nRouted, 0);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(kPlainCmd, 1), 0);
    EXPECT_EQ(g_nToolRuns, 1);
    EXPECT_EQ(frame.m_nRouted, 1);
    frame.DestroyWindow();
}

// The toolbar command shows and hides the toolkit toolbar of the in-place frame.
TEST_F(FrameTest, TheToolbarCommandHidesTheInPlaceToolbar)
{
    CountingIPFrame frame;
    ASSERT_TRUE(MakeFrame(frame, m_pFrame));
    CQVTPToolBar* pBar = NewToolBar(&frame, 0xE800, {1, 2}, _T("Server"));
    ASSERT_NE(pBar, nullptr);
    frame.AddControlBar(pBar);
    ASSERT_NE(pBar->GetStyle() & WS_VISIBLE, 0u);
    for (BOOL bVisibleAfter : {FALSE, TRUE})
    {
        frame.SendMessage(WM_COMMAND, QVTP_ID_VIEW_TOOLBAR, 0);
        EXPECT_EQ((pBar->GetStyle() & WS_VISIBLE) != 0, bVisibleAfter != FALSE);
    }
    frame.RemoveControlBar(pBar);
    pBar->DestroyWindow();
    delete pBar;
    frame.DestroyWindow();
}

namespace
{
// The library's own object for the container's frame window, as a session hands it over.
int g_nLibraryFramesDeleted = 0;
class LibraryContainerFrame : public COleCntrFrameWnd
{
public:
    explicit LibraryContainerFrame(COleIPFrameWnd* pInPlaceFrame) : COleCntrFrameWnd(pInPlaceFrame) {}
    ~LibraryContainerFrame() override { ++g_nLibraryFramesDeleted; }
};

// The server's document: each request for border room is noted.
struct BorderRequest
{
    LPCRECT lpRect;
    LPOLEINPLACEUIWINDOW lpUIWindow;
    BOOL bFrame;
};
class FakeServerDoc : public COleServerDoc
{
public:
    std::vector<BorderRequest> m_requests;
    void OnResizeBorder(LPCRECT lpRect, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame) override
    {
        m_requests.push_back({lpRect, lpUIWindow, bFrame});
    }
};

// An in-place frame with a document of the test's choice, counting its own layouts.
class SessionIPFrame : public CQVTPOleIPFrameWnd
{
public:
    CDocument* m_pDoc = NULL;
    int m_nLayouts = 0;
    CDocument* GetActiveDocument() override { return m_pDoc; }
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        ++m_nLayouts;
        CQVTPOleIPFrameWnd::RecalcLayout(bNotify);
    }

protected:
    void PostNcDestroy() override {}
};

// A top-level window standing for the container's frame, held by the library's object.
HWND MakeContainer(COleIPFrameWnd& inPlace)
{
    const HWND hWnd = ::CreateWindowEx(0, _T("STATIC"), _T("Container"), WS_OVERLAPPED, 0, 0, 400, 300, NULL, NULL,
                                       NULL, NULL);
    if (hWnd == NULL)
        return NULL;
    LibraryContainerFrame* pLibrary = new LibraryContainerFrame(&inPlace);
    pLibrary->Attach(hWnd);
    inPlace.m_pMainFrame = pLibrary;
    return hWnd;
}
} // namespace

// The container's frame window passes from the library's object to a toolkit container frame
// once; the library's object is deleted, the window stays. When the session ends the server's
// bars in the container go, the container's window does not.
TEST_F(FrameTest, TheContainerFrameIsWrappedOnceAndKeepsItsWindow)
{
    HWND hContainer = NULL;
    HWND hServerBar = NULL;
    CQVTPToolBar* pServerBar = NULL;
    {
        SessionIPFrame inPlace;
        ASSERT_TRUE(MakeFrame(inPlace, m_pFrame));
        hContainer = MakeContainer(inPlace);
        ASSERT_NE(hContainer, nullptr);
        g_nLibraryFramesDeleted = 0;

        EXPECT_TRUE(inPlace.OnCreateControlBars(inPlace.m_pMainFrame, NULL));
        EXPECT_EQ(g_nLibraryFramesDeleted, 1);
        CQVTPOleCntrFrameWnd* pWrapper = DYNAMIC_DOWNCAST(CQVTPOleCntrFrameWnd, inPlace.m_pMainFrame);
        ASSERT_NE(pWrapper, nullptr);
        EXPECT_EQ(pWrapper->GetSafeHwnd(), hContainer);
        EXPECT_EQ(CWnd::FromHandlePermanent(hContainer), pWrapper);
        EXPECT_EQ(pWrapper->m_pInPlaceFrame, &inPlace);
        EXPECT_EQ(pWrapper->m_dockManager.GetFrame(), pWrapper);

        // Asked again (a second activation): the toolkit frame is kept as it is.
        EXPECT_TRUE(inPlace.OnCreateControlBars(pWrapper, NULL));
        EXPECT_EQ(inPlace.m_pMainFrame, pWrapper);
        EXPECT_EQ(g_nLibraryFramesDeleted, 1);

        pServerBar = NewToolBar(pWrapper, 0xE800, {1, 2}, _T("Server"));
        ASSERT_NE(pServerBar, nullptr);
        hServerBar = pServerBar->GetSafeHwnd();
        pWrapper->AddControlBar(pServerBar);
        inPlace.DestroyWindow();
    }
    EXPECT_FALSE(::IsWindow(hServerBar));
    EXPECT_TRUE(::IsWindow(hContainer));
    EXPECT_EQ(CWnd::FromHandlePermanent(hContainer), nullptr);
    EXPECT_TRUE(CQVTPToolBar::GetAllToolbars().Find(pServerBar) == NULL);
    delete pServerBar;
    ::DestroyWindow(hContainer);
}

// Laying out the container frame asks the server's document for border room around the whole
// window through the container's frame interface, then lays out the in-place frame; showing or
// hiding the in-place bars asks again. Without a server document nobody is asked.
TEST_F(FrameTest, TheContainerLayoutAsksTheServerDocumentForBorderRoom)
{
    static char s_frameInterface; // stands for the container's interface; never called
    IOleInPlaceFrame* const lpFrame = reinterpret_cast<IOleInPlaceFrame*>(&s_frameInterface);
    FakeServerDoc serverDoc;
    CDocument plainDoc;
    const struct
    {
        const char* what;
        CDocument* pDoc;
        size_t nRequests;
    } cases[] = {{"server document", &serverDoc, 2}, {"plain document", &plainDoc, 0}, {"no document", NULL, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        serverDoc.m_requests.clear();
        HWND hContainer = NULL;
        {
            SessionIPFrame inPlace;
            ASSERT_TRUE(MakeFrame(inPlace, m_pFrame));
            hContainer = MakeContainer(inPlace);
            ASSERT_NE(hContainer, nullptr);
            ASSERT_TRUE(inPlace.OnCreateControlBars(inPlace.m_pMainFrame, NULL));
            CQVTPOleCntrFrameWnd* pWrapper = DYNAMIC_DOWNCAST(CQVTPOleCntrFrameWnd, inPlace.m_pMainFrame);
            ASSERT_NE(pWrapper, nullptr);
            inPlace.m_pDoc = c.pDoc;
            inPlace.m_lpFrame = lpFrame;
            inPlace.m_nLayouts = 0;

            pWrapper->RecalcLayout(TRUE);
            EXPECT_EQ(inPlace.m_nLayouts, 1);
            pWrapper->OnShowInPlaceBars(FALSE);
            ASSERT_EQ(serverDoc.m_requests.size(), c.nRequests);
            for (const BorderRequest& request : serverDoc.m_requests)
            {
                EXPECT_EQ(request.lpRect, nullptr);
                EXPECT_EQ(request.lpUIWindow, static_cast<LPOLEINPLACEUIWINDOW>(lpFrame));
                EXPECT_TRUE(request.bFrame);
            }
            inPlace.DestroyWindow();
            inPlace.m_lpFrame = NULL;
        } // the wrapper is deleted with the in-place frame, the container's window stays
        ::DestroyWindow(hContainer);
    }
}

// ID_CONTEXT_HELP in either in-place frame starts the frames' context help: the class library's
// mode is being entered (its command comes again through the queue) and the toolbars follow
// the mouse until it ends; the frame's own flag is down again once the command returned.
TEST_F(FrameTest, TheContextHelpCommandEntersHelpModeInPlace)
{
    CQVTPOleIPFrameWnd ipFrame;
    CQVTPOleDocIPFrameWnd docFrame;
    struct Case
    {
        const char* name;
        CFrameWnd* pFrame;
        const BOOL* pContextHelp;
    } cases[] = {{"in-place frame", &ipFrame, &ipFrame.m_bContextHelp},
                 {"document in-place frame", &docFrame, &docFrame.m_bContextHelp}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(MakeFrame(*c.pFrame, m_pFrame)) << c.name;
        c.pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP, 0);
        EXPECT_EQ(c.pFrame->m_bHelpMode, CFrameWnd::HELP_ENTERING) << c.name;
        EXPECT_NE(CQVTPToolBar::Statics().hMouseHook, nullptr) << c.name;
        EXPECT_FALSE(*c.pContextHelp) << c.name;
        c.pFrame->ExitHelpMode();
        CQVTPToolBar::InstallMouseHook(FALSE);
    } // the frames on the stack go with their destructors
}
