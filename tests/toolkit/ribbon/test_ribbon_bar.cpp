// The ribbon bar: the hide rule, finding elements, the application, caption and minimise
// buttons, Alt and F10, keyboard navigation, print-preview mode and the mouse.
#include "ribbon_bar_fixture.h"

#include "QVTPBaseControlBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"

namespace
{
// A category whose elements are a plain list (the category's own component lays out panels).
class ListCategory : public CQVTPRibbonCategory
{
public:
    explicit ListCategory(LPCTSTR name) { m_strName = name; }
    // Deletes each pointer in elements, so what a test puts there, through Add or by a direct
    // push_back, must come from new and must not be deleted elsewhere.
    ~ListCategory() override
    {
        for (CQVTPBaseRibbonElement* p : elements)
            delete p;
    }
    CQVTPRibbonButton* Add(UINT id, LPCTSTR label)
    {
        CQVTPRibbonButton* p = new CQVTPRibbonButton(id, label);
        p->SetParentCategory(this);
        elements.push_back(p);
        return p;
    }
    // The first match in insertion order wins. Both flags are ignored here, so any difference that
    // visibleOnly or skipQAT makes in a test is the bar's own doing.
    CQVTPBaseRibbonElement* FindByCommandId(UINT id, BOOL, BOOL) const override
    {
        for (CQVTPBaseRibbonElement* p : elements)
            if (p->GetID() == id)
                return p;
        return NULL;
    }
    std::vector<CQVTPBaseRibbonElement*> elements;
};

// Keys the tests hold down.
class HeldKeys : public CQVTPInputSource
{
public:
    SHORT GetKeyState(int nVirtKey) override
    {
        for (int k : held)
            if (k == nVirtKey)
                return (SHORT)0x8000;
        // A held key answers with the high bit set, which as a SHORT is negative, like Windows'
        // own GetKeyState. The low toggle bit stays 0.
        return 0;
    }
    std::vector<int> held;
};

class BarTest : public RibbonBarTest
{
protected:
    // An input source set by a test is a local of the test body and is gone by now, so it is unset
    // before the base class tears down the bar.
    void TearDown() override
    {
        CQVTPInputSource::Set(NULL);
        RibbonBarTest::TearDown();
    }
    // Takes the posted layout messages off the queue; how many there were.
    int TakePostedLayouts()
    {
        int n = 0;
        MSG msg;
        // The filter lets through this one message for the bar's window only. PM_REMOVE takes each
        // message off without dispatching it, so it is counted once and no layout runs.
        while (::PeekMessage(&msg, m_bar.GetSafeHwnd(), QVTM_POSTRECALCLAYOUT, QVTM_POSTRECALCLAYOUT, PM_REMOVE))
            ++n;
        return n;
    }
    CQVTPRibbonButton* AddQuickAccess(UINT id, LPCTSTR label)
    {
        CQVTPRibbonButton* p = new CQVTPRibbonButton(id, label);
        m_bar.AddToQuickAccess(p);
        return p;
    }
};

TEST_F(BarTest, HideRuleFollowsFrameSizeAndPostsOnlyOnChange)
{
    CQVTPRibbonMainButton main;
    m_bar.SetApplicationButton(&main);
    // The button needs a non-empty place to start with, or the check at the end that hiding
    // emptied it would prove nothing. The last step shows the bar again, but its layout message is
    // removed unhandled, so the place is still empty then.
    main.m_rect = CRect(2, 2, 40, 40);
    // The bar hides when the width is under 300 or the height under 250: 299x600 and 300x249 hide
    // it, 300x250 does not. The steps depend on their order, since posted counts a change from the
    // state the step before left behind: 299x249 after 299x600 stays hidden and posts nothing.
    const struct
    {
        int cx, cy;
        BOOL hidden;
        int posted;
    } steps[] = {
        {800, 600, FALSE, 0}, {299, 600, TRUE, 1}, {299, 249, TRUE, 0}, {300, 249, TRUE, 0},
        {300, 250, FALSE, 1}, {300, 250, FALSE, 0}, {800, 249, TRUE, 1}, {1000, 250, FALSE, 1},
    };
    // Drops the layout messages that the set-up has queued, so that the first step counts only its
    // own.
    TakePostedLayouts();
    for (const auto& s : steps)
    {
        m_bar.UpdateHiddenBySize(s.cx, s.cy);
        // Only the size bit is tested, because the same flags word also carries other reasons for
        // hiding, such as HideMinimized.
        EXPECT_EQ((m_bar.GetHideFlags() & CQVTPRibbonBar::HideBySize) != 0, s.hidden) << s.cx << "x" << s.cy;
        EXPECT_EQ(TakePostedLayouts(), s.posted) << s.cx << "x" << s.cy;
    }
    // Hiding emptied the application button's place.
    EXPECT_TRUE(main.GetRect().IsRectEmpty());
    // The button is a local while the bar is a member of the fixture and outlives it, so the bar
    // has to let go of it first. The other tests with a local button or category do the same.
    m_bar.SetApplicationButton(NULL);
}

TEST_F(BarTest, HiddenBySizeTakesNoHeight)
{
    m_bar.AddCategory(new ListCategory(_T("Home")));
    const int nShown = m_bar.CalcBarSize(CSize(800, 0), TRUE, TRUE).cy;
    EXPECT_GT(nShown, 0);
    // One side below its limit is enough: 200 is under 300 although 600 is tall enough.
    m_bar.UpdateHiddenBySize(200, 600);
    EXPECT_EQ(m_bar.CalcBarSize(CSize(800, 0), TRUE, TRUE).cy, 0);
}

TEST_F(BarTest, FindByCommandIdSearchesInOrder)
{
    // Command 200 is put into the toolbar, the main category and both ordinary categories, so the
    // element returned tells which place was searched first. The cases then take the places away
    // one by one: skipQAT leaves the main category's button, and without a main category the
    // answer comes from Home or View.
    ListCategory* home = new ListCategory(_T("Home"));
    ListCategory* view = new ListCategory(_T("View"));
    m_bar.AddCategory(home);
    m_bar.AddCategory(view);
    ListCategory main(_T("File"));
    m_bar.SetMainCategory(&main);
    CQVTPRibbonButton* homePaste = home->Add(200, _T("Paste"));
    CQVTPRibbonButton* viewPaste = view->Add(200, _T("Paste"));
    CQVTPRibbonButton* viewZoom = view->Add(300, _T("Zoom"));
    CQVTPRibbonButton* mainPrint = main.Add(400, _T("Print"));
    CQVTPRibbonButton* mainPaste = main.Add(200, _T("Paste"));
    AddQuickAccess(200, _T("Paste"));
    // No layout runs in this test, so the tab element keeps an empty place and counts as not
    // visible.
    CQVTPRibbonButton* tabHelp = new CQVTPRibbonButton(500, _T("Help"));
    m_bar.AddToTabs(tabHelp);
    // Puts a button with the id -1 into the caption group, which the case for (UINT)-1 looks for.
    m_bar.EnableMinimizeButton(TRUE, FALSE);

    const struct
    {
        const char* what;
        UINT id;
        BOOL visibleOnly, skipQAT;
        CQVTPBaseRibbonElement* expected;
    } cases[] = {
        {"toolbar first: its copy of the command", 200, TRUE, FALSE, m_bar.GetQuickAccessToolbar().GetButton(0)},
        {"then the main category", 200, TRUE, TRUE, mainPaste},
        {"main category's own", 400, TRUE, TRUE, mainPrint},
        {"a later category", 300, TRUE, TRUE, viewZoom},
        {"tab element without place, visible only", 500, TRUE, TRUE, NULL},
        {"tab element without place, all", 500, FALSE, TRUE, tabHelp},
        {"minimise button in the caption group", (UINT)-1, FALSE, TRUE, m_bar.GetCaptionGroup().GetButton(0)},
        {"unknown", 999, FALSE, FALSE, NULL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_bar.FindByCommandId(c.id, c.visibleOnly, c.skipQAT), c.expected) << c.what;

    // Without the main category, a hidden first category is passed over when asked for
    // visible elements only.
    m_bar.SetMainCategory(NULL);
    home->SetVisible(FALSE);
    EXPECT_EQ(m_bar.FindByCommandId(200, TRUE, TRUE), viewPaste);
    EXPECT_EQ(m_bar.FindByCommandId(200, FALSE, TRUE), homePaste);
}

TEST_F(BarTest, EditCommandsStandForClipboardCommands)
{
    // Four ids are translated and others come back as they are. -10006 lies just past the
    // translated ones, and 57635 is already a result, so mapping it again does not change it.
    const struct
    {
        UINT in, out;
    } cases[] = {{(UINT)-10002, 57635}, {(UINT)-10003, 57634}, {(UINT)-10004, 57637}, {(UINT)-10005, 57642},
                 {(UINT)-10006, (UINT)-10006}, {57635, 57635}};
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPRibbonBar::MapEditCommand(c.in), c.out) << (int)c.in;
}

// A toolbar button's image comes from the ribbon element with its command (edit commands by
// their clipboard ids); the quick access toolbar is not asked.
TEST_F(BarTest, DrawCommandImageFromTheRibbonElement)
{
    ListCategory* home = new ListCategory(_T("Home"));
    m_bar.AddCategory(home);
    // Built by hand instead of through Add, because Add makes buttons without an image. The
    // category still deletes it through elements.
    CQVTPRibbonButton* copy = new CQVTPRibbonButton(57634, _T("Copy"), m_hIcon);
    copy->SetParentCategory(home);
    home->elements.push_back(copy);
    AddQuickAccess(800, _T("Only in the toolbar"));
    // The image fits a place of 16x16 but not one of 15x24, so a single side that is too short is
    // enough to refuse the drawing. The id -10003 reaches the button because MapEditCommand turns
    // it into 57634.
    const struct
    {
        const char* what;
        UINT cmd;
        CRect rect;
        BOOL drawn;
    } cases[] = {
        {"edit command stands for copy", (UINT)-10003, CRect(0, 0, 24, 24), TRUE},
        {"its own id", 57634, CRect(0, 0, 16, 16), TRUE},
        {"image larger than the place", 57634, CRect(0, 0, 15, 24), FALSE},
        {"quick access only", 800, CRect(0, 0, 24, 24), FALSE},
        {"unknown", 999, CRect(0, 0, 24, 24), FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_bar.DrawCommandImage(&m_dc, c.cmd, 0x40000, c.rect), c.drawn) << c.what;
    // The button's style lent its state only for the drawing.
    EXPECT_FALSE(copy->IsDisabled());
}

TEST_F(BarTest, ApplicationButtonImageSizeFollowsTheLook)
{
    CQVTPRibbonMainButton main;
    m_bar.SetApplicationButton(&main);
    // The two images differ in size so that the size returned tells which of them was chosen.
    HBITMAP hbm32 = ::CreateBitmap(32, 32, 1, 32, NULL);
    HBITMAP hbm16 = ::CreateBitmap(16, 16, 1, 32, NULL);
    ASSERT_TRUE(main.SetImage(hbm32));
    ASSERT_TRUE(main.SetImage(hbm16, TRUE));
    ::DeleteObject(hbm32);
    ::DeleteObject(hbm16);

    // The classic look gives the 32x32 image whatever the other two settings are. In the new look
    // a text comes first and gives its own extent, even with the small image switched on; without
    // a text the flag chooses between 16x16 and 32x32.
    const struct
    {
        BOOL newLook, useNewLookImage;
        LPCTSTR text;
        CSize expected;
    } cases[] = {
        {FALSE, FALSE, _T(""), CSize(32, 32)},   {FALSE, TRUE, _T(""), CSize(32, 32)},
        {TRUE, FALSE, _T(""), CSize(32, 32)},    {TRUE, TRUE, _T(""), CSize(16, 16)},
        {TRUE, TRUE, _T("File"), Extent(_T("File"))}, {FALSE, TRUE, _T("File"), CSize(32, 32)},
    };
    for (const auto& c : cases)
    {
        m_bar.SetNewLook(c.newLook, FALSE);
        main.UseNewLookImage(c.useNewLookImage);
        main.SetButtonText(c.text);
        // Must follow SetButtonText, since the row with a text in the new look expects the extent
        // of the text just set.
        main.CalcTextLayout(&m_dc);
        EXPECT_EQ(main.GetImageSize(FALSE), c.expected) << c.newLook << c.useNewLookImage << (LPCTSTR)c.text;
    }
    m_bar.SetApplicationButton(NULL);
}

TEST_F(BarTest, ApplicationButtonAccessibility)
{
    CQVTPRibbonMainButton main;
    m_bar.SetApplicationButton(&main);
    main.m_rect = CRect(2, 2, 40, 40);
    // Without a text the name falls back to a fixed one; with a text, the text is the name.
    // Highlighting adds 4 to the state and leaves the rest alone.
    const struct
    {
        LPCTSTR text;
        BOOL highlighted;
        LPCTSTR name;
        int state;
    } cases[] = {
        {_T(""), FALSE, _T("Application menu"), 0x40100000},
        {_T(""), TRUE, _T("Application menu"), 0x40100004},
        {_T("File"), FALSE, _T("File"), 0x40100000},
    };
    for (const auto& c : cases)
    {
        main.SetButtonText(c.text);
        main.m_bIsHighlighted = c.highlighted;
        CQVTPAccessibilityData data;
        ASSERT_TRUE(main.FillAccData(&m_bar, &data));
        EXPECT_EQ(data.m_strName, CString(c.name));
        EXPECT_EQ(data.m_nRole, 58);
        EXPECT_EQ(data.m_nState, c.state) << (LPCTSTR)c.text << c.highlighted;
    }
    EXPECT_FALSE(main.CanAddToQuickAccess());
    // -1 is also what Windows list boxes return for an error. Passing NULL shows that the button
    // refuses without needing a list box.
    EXPECT_EQ(main.AddToListBox(NULL), -1);
    EXPECT_TRUE(main.IsApplicationButton());
    m_bar.SetApplicationButton(NULL);
}

TEST_F(BarTest, DoubleClickOnClassicApplicationButtonClosesFrame)
{
    // The bar needs a frame for the close command.
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    CQVTPRibbonBar bar;
    ASSERT_TRUE(bar.Create(pFrame));
    CQVTPRibbonMainButton main;
    bar.SetApplicationButton(&main);
    for (BOOL bNewLook : {FALSE, TRUE})
    {
        bar.SetNewLook(bNewLook, FALSE);
        // The release alone, without a press before it, is what makes the classic button post the
        // close command.
        main.OnMouseUp(CPoint(5, 5));
        MSG msg;
        // The message is taken off the queue and never dispatched, so the frame stays open for the
        // second pass and a leftover from the first cannot be mistaken for a new one.
        const BOOL bPosted = ::PeekMessage(&msg, pFrame->GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE);
        EXPECT_EQ(bPosted, !bNewLook) << bNewLook;
        if (bPosted)
        {
            EXPECT_EQ(msg.wParam, (WPARAM)SC_CLOSE);
        }
    }
    bar.SetApplicationButton(NULL);
    bar.DestroyWindow();
    // A CFrameWnd deletes itself when its window is destroyed, so it is made with new and never
    // deleted here. The bar is a local in that frame, which is why its window goes first.
    pFrame->DestroyWindow();
}

TEST_F(BarTest, CaptionButtonsFollowFrameStyleAndSystemMenu)
{
    // Each button needs its style bit: without WS_MINIMIZEBOX and WS_MAXIMIZEBOX only the close
    // button is left. The middle button carries SC_RESTORE here although the frame is not
    // maximised.
    const struct
    {
        DWORD style;
        BOOL closeGrayed;
        std::vector<UINT> ids;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, FALSE, {SC_MINIMIZE, SC_RESTORE, SC_CLOSE}},
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, {SC_CLOSE}},
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, TRUE, {SC_MINIMIZE, SC_CLOSE}},
    };
    for (const auto& c : cases)
    {
        CWnd frame;
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T("f"), c.style, CRect(0, 0, 400, 300), NULL, 0));
        // GetSystemMenu(FALSE) gives the frame its own copy of the system menu, so graying the
        // entry affects this frame alone. It must be done before ShowCaptionButtons, which is when
        // the button's state is checked against it.
        if (c.closeGrayed)
            frame.GetSystemMenu(FALSE)->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        m_bar.ShowCaptionButtons(TRUE, &frame);
        CQVTPRibbonButtonsGroup& group = m_bar.GetCaptionGroup();
        // Stops the test on a wrong count, because the loop below uses the group's index to read
        // ids.
        ASSERT_EQ(group.GetCount(), (int)c.ids.size()) << c.style;
        for (int i = 0; i < group.GetCount(); ++i)
            EXPECT_EQ(group.GetButton(i)->GetID(), c.ids[i]);
        EXPECT_EQ(group.GetButton(group.GetCount() - 1)->IsDisabled(), c.closeGrayed);
        m_bar.ShowCaptionButtons(FALSE, &frame);
        EXPECT_EQ(group.GetCount(), 0);
        frame.DestroyWindow();
    }
}

TEST_F(BarTest, CaptionButtonReleasePostsItsSystemCommand)
{
    CommandRecorder target;
    ASSERT_TRUE(target.CreateHidden());
    // The command goes to the window given here, not to the bar's parent, so the recorder's queue
    // is the one to look in.
    CQVTPRibbonCaptionButton button(SC_MINIMIZE, &target);
    button.SetParentRibbonBar(&m_bar);
    const struct
    {
        BOOL pressed, highlighted, posts;
    } cases[] = {{TRUE, TRUE, TRUE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE}};
    // The command is posted only if the button is both pressed and highlighted when OnMouseDown
    // runs; a row that lacks either flag posts nothing. The flags are written directly, so no
    // mouse move or earlier press is needed.
    for (const auto& c : cases)
    {
        button.m_bIsPressed = c.pressed;
        button.m_bIsHighlighted = c.highlighted;
        button.OnMouseDown(CPoint(0, 0));
        MSG msg;
        const BOOL bPosted = ::PeekMessage(&msg, target.GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE);
        EXPECT_EQ(bPosted, c.posts);
        if (bPosted)
        {
            EXPECT_EQ(msg.wParam, (WPARAM)SC_MINIMIZE);
            // Posting also drops the highlight.
            EXPECT_FALSE(button.IsHighlighted());
        }
    }
    // Its size is the menu-bar button size plus the padding.
    button.SetSizePadding(CSize(4, 2));
    EXPECT_EQ(button.GetCompactSize(&m_dc),
              CSize(::GetSystemMetrics(SM_CXMENUSIZE) + 4, ::GetSystemMetrics(SM_CYMENUSIZE) + 2));
    target.DestroyWindow();
}

TEST_F(BarTest, MinimizeButtonIsFirstOfCaptionGroupAndToggles)
{
    m_bar.AddCategory(new ListCategory(_T("Home")));
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T("f"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), NULL, 0));
    m_bar.ShowCaptionButtons(TRUE, &frame);
    // Switched on after the caption buttons are in place, yet the button is expected at index 0,
    // so it is inserted at the front and not appended. One plus the frame's three makes four.
    m_bar.EnableMinimizeButton(TRUE, FALSE);
    CQVTPRibbonButtonsGroup& group = m_bar.GetCaptionGroup();
    ASSERT_EQ(group.GetCount(), 4);
    CQVTPRibbonMinimizeButton* pMin = DYNAMIC_DOWNCAST(CQVTPRibbonMinimizeButton, group.GetButton(0));
    ASSERT_NE(pMin, nullptr);
    EXPECT_EQ(pMin->GetID(), (UINT)-1);
    EXPECT_EQ(group.GetButton(3)->GetID(), (UINT)SC_CLOSE);
    // Find returning 0 means the tooltip begins with this text. What stands between the bracket
    // and F1 is left open.
    EXPECT_EQ(pMin->GetToolTipWithShortcut().Find(_T("Minimize the Ribbon (")), 0) << (LPCTSTR)pMin->GetToolTipWithShortcut();
    EXPECT_NE(pMin->GetToolTipWithShortcut().Find(_T("F1)")), -1);

    pMin->OnClick(CPoint(0, 0));
    // Compares the whole flags word, so the click must set this flag and no other; the second
    // click must bring it back to 0.
    EXPECT_EQ(m_bar.GetHideFlags(), (DWORD)CQVTPRibbonBar::HideMinimized);
    pMin->OnClick(CPoint(0, 0));
    EXPECT_EQ(m_bar.GetHideFlags(), 0u);

    m_bar.EnableMinimizeButton(FALSE, FALSE);
    // Only the minimise button leaves the group; the frame's three move up by one place.
    ASSERT_EQ(group.GetCount(), 3);
    EXPECT_EQ(group.GetButton(0)->GetID(), (UINT)SC_MINIMIZE);
    m_bar.ShowCaptionButtons(FALSE, &frame);
    frame.DestroyWindow();
}

TEST_F(BarTest, MenuAnimationIsOffInsideTheScope)
{
    // With animation off the result is 0 whatever fade says. With it on, fade chooses between 3
    // and 2.
    const struct
    {
        BOOL animation, fade;
        int expected;
    } cases[] = {{FALSE, TRUE, 0}, {FALSE, FALSE, 0}, {TRUE, TRUE, 3}, {TRUE, FALSE, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPDisableMenuAnimation::ResolveSystemDefault(c.animation, c.fade), c.expected);

    // The type is static and shared by all popup menus, so it is saved here and put back at the
    // end for the tests that follow.
    const int nSaved = CQVTPPopupMenu::GetAnimationType();
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::Slide);
    {
        // Needs a name: an unnamed temporary would be destroyed at the semicolon and restore the
        // type before the check.
        CQVTPDisableMenuAnimation scope;
        EXPECT_EQ(CQVTPPopupMenu::GetAnimationType(), (int)CQVTPPopupMenu::NoAnimation);
    }
    EXPECT_EQ(CQVTPPopupMenu::GetAnimationType(), (int)CQVTPPopupMenu::Slide);
    CQVTPPopupMenu::SetAnimationType(nSaved);
}

// Tab walks the tab stops with a place; the ends wrap unless the caller stops there.
TEST_F(BarTest, TabWrapsUnlessStopped)
{
    // The element named hidden is never given a place, which is what makes Tab pass over it.
    CQVTPRibbonButton a(1, _T("A")), b(2, _T("B")), c(3, _T("C")), hidden(4, _T("H"));
    CQVTPRibbonLabel label(_T("label"));
    a.m_rect = CRect(0, 0, 20, 20);
    b.m_rect = CRect(30, 0, 50, 20);
    label.m_rect = CRect(60, 0, 80, 20);
    c.m_rect = CRect(90, 0, 110, 20);
    CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> ar;
    for (CQVTPBaseRibbonElement* p : {(CQVTPBaseRibbonElement*)&a, (CQVTPBaseRibbonElement*)&b,
                                      (CQVTPBaseRibbonElement*)&hidden, (CQVTPBaseRibbonElement*)&label,
                                      (CQVTPBaseRibbonElement*)&c})
        ar.Add(p);
    const CRect bounds(0, 0, 200, 40);
    // The out value tells the caller why nothing was found. With no stop asked for, the ends wrap
    // and it is 0. Stopping at the end reached gives 1 at the last element and -1 at the first. If
    // only the opposite end was to stop, there is no wrapping either and the value is -2 at the
    // last and 2 at the first.
    const struct
    {
        const char* what;
        CQVTPBaseRibbonElement* from;
        BOOL shift, stopAtStart, stopAtEnd;
        CQVTPBaseRibbonElement* expected;
        int out;
    } cases[] = {
        {"forward skips the label and the element without place", &b, FALSE, FALSE, FALSE, &c, 0},
        {"last wraps to first", &c, FALSE, FALSE, FALSE, &a, 0},
        {"last stops at the end", &c, FALSE, FALSE, TRUE, NULL, 1},
        {"last, stop at start only", &c, FALSE, TRUE, FALSE, NULL, -2},
        {"first backwards wraps to last", &a, TRUE, FALSE, FALSE, &c, 0},
        {"first backwards stops at start", &a, TRUE, TRUE, FALSE, NULL, -1},
        {"first backwards, stop at end only", &a, TRUE, FALSE, TRUE, NULL, 2},
        {"current not a candidate", &hidden, FALSE, FALSE, FALSE, NULL, 0},
    };
    for (const auto& k : cases)
    {
        // 99 is not a valid result, so a 0 afterwards proves that the call wrote it.
        int nOut = 99;
        EXPECT_EQ(CQVTPRibbonBar::NavigateByKeys(VK_TAB, ar, bounds, k.from, k.stopAtStart, k.stopAtEnd, nOut, k.shift),
                  k.expected)
            << k.what;
        EXPECT_EQ(nOut, k.out) << k.what;
    }
}

TEST_F(BarTest, ArrowKeysFindTheNeighbourInThatDirection)
{
    // Two rows: a and b above, c under a's right half, d far right under b.
    CQVTPRibbonButton a(1, _T("A")), b(2, _T("B")), c(3, _T("C")), d(4, _T("D"));
    // The centre of a is at x 20, inside c's 15 to 35, so going straight down meets c. The centre
    // of b is at 120 while d begins at 150, so a straight probe misses it. Going up from c, its
    // centre at 25 falls within a's 0 to 40. To the right of b there is only d, but in the lower
    // row, so the search wraps to a.
    a.m_rect = CRect(0, 0, 40, 20);
    b.m_rect = CRect(100, 0, 140, 20);
    c.m_rect = CRect(15, 30, 35, 50);
    d.m_rect = CRect(150, 30, 190, 50);
    for (CQVTPRibbonButton* p : {&a, &b, &c, &d})
        p->m_bCompactMode = TRUE;
    CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> ar;
    for (CQVTPBaseRibbonElement* p : {(CQVTPBaseRibbonElement*)&a, (CQVTPBaseRibbonElement*)&b,
                                      (CQVTPBaseRibbonElement*)&c, (CQVTPBaseRibbonElement*)&d})
        ar.Add(p);
    const CRect bounds(0, 0, 200, 60);
    const struct
    {
        const char* what;
        UINT key;
        CQVTPBaseRibbonElement* from;
        CQVTPBaseRibbonElement* expected;
    } cases[] = {
        {"down from a: c lies under its centre", VK_DOWN, &a, &c},
        {"down from b: d found by widening the probe", VK_DOWN, &b, &d},
        {"up from c", VK_UP, &c, &a},
        {"right from a", VK_RIGHT, &a, &b},
        {"left from b", VK_LEFT, &b, &a},
        {"right from b wraps to a", VK_RIGHT, &b, &a},
        {"other key", VK_F5, &a, NULL},
    };
    for (const auto& k : cases)
    {
        int nOut = 0;
        EXPECT_EQ(CQVTPRibbonBar::NavigateByKeys(k.key, ar, bounds, k.from, FALSE, FALSE, nOut, FALSE), k.expected)
            << k.what;
    }
}

TEST_F(BarTest, AltAndF10)
{
    HeldKeys keys;
    CQVTPInputSource::Set(&keys);
    m_bar.AddCategory(new ListCategory(_T("Home")));
    // A bar that is not visible refuses these keys, as the last check of this test shows, so the
    // site has to be shown first.
    ShowSite();
    ASSERT_TRUE(m_bar.IsWindowVisible());

    // F10 with Ctrl or Shift is not the ribbon's; alone it moves the focus into the ribbon.
    const struct
    {
        int modifier;
        BOOL handled;
    } f10[] = {{VK_CONTROL, FALSE}, {VK_SHIFT, FALSE}, {0, TRUE}};
    for (const auto& c : f10)
    {
        // The focus goes back to the site on each pass, so finding it on the bar can only come
        // from the key just processed.
        m_site.SetFocus();
        // The last row holds the key code 0, which no check for Ctrl or Shift matches, so F10
        // counts as pressed alone.
        keys.held.assign(1, c.modifier);
        EXPECT_EQ(m_bar.ProcessAltKey(&m_site, VK_F10, 0), c.handled) << c.modifier;
        EXPECT_EQ(CWnd::GetFocus() == &m_bar, c.handled) << c.modifier;
    }
    keys.held.clear();
    // F10 on the focused bar hands the focus back.
    EXPECT_TRUE(m_bar.ProcessAltKey(&m_site, VK_F10, 0));
    EXPECT_EQ(CWnd::GetFocus(), &m_site);

    // Alt starts the key-tip timer; another key kills it.
    EXPECT_TRUE(m_bar.ProcessAltKey(&m_site, VK_MENU, 0));
    // The key ends the wait for key tips but is not consumed: FALSE leaves it to the focused
    // window.
    EXPECT_FALSE(m_bar.ProcessAltKey(&m_site, 'A', 0));
    // KillTimer fails when the timer does not exist, so FALSE here means that it was no longer
    // running.
    EXPECT_FALSE(m_bar.KillTimer(CQVTPRibbonBar::TimerKeyTips));
    EXPECT_TRUE(m_bar.ProcessAltKey(&m_site, VK_MENU, 0));

    // The timer shows the top-level key tips.
    m_bar.SendMessage(WM_TIMER, CQVTPRibbonBar::TimerKeyTips);
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), 0);
    EXPECT_FALSE(m_bar.KillTimer(CQVTPRibbonBar::TimerKeyTips));

    // Holding Alt while key tips are shown does not start the timer again.
    EXPECT_TRUE(m_bar.ProcessAltKey(&m_site, VK_MENU, 1 << 30));
    EXPECT_FALSE(m_bar.KillTimer(CQVTPRibbonBar::TimerKeyTips));

    m_bar.StopKeyboardNavigation(FALSE);
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), -1);
    EXPECT_EQ(m_bar.GetKeyTips().GetSize(), 0);

    // Backstage swallows Alt and F10; without key tips too.
    m_bar.m_bBackstageMode = TRUE;
    EXPECT_TRUE(m_bar.ProcessAltKey(&m_site, VK_F10, 0));
    EXPECT_FALSE(m_bar.ProcessAltKey(&m_site, 'A', 0));
    m_bar.m_bBackstageMode = FALSE;
    m_bar.EnableKeyTips(FALSE);
    // With key tips off, the release of Alt is the event the bar handles; another key's release is
    // passed on.
    EXPECT_TRUE(m_bar.ProcessAltKeyUp(&m_site, VK_MENU, 0));
    EXPECT_FALSE(m_bar.ProcessAltKeyUp(&m_site, 'A', 0));
    // Key tips are back on so that the refusal below is due to the hidden window alone.
    m_bar.EnableKeyTips(TRUE);

    // A hidden bar takes nothing.
    m_bar.ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_bar.ProcessAltKey(&m_site, VK_MENU, 0));
}

TEST_F(BarTest, PrintPreviewModeShowsOnlyItsCategoryAndRestores)
{
    ListCategory* home = new ListCategory(_T("Home"));
    ListCategory* view = new ListCategory(_T("View"));
    ListCategory* extra = new ListCategory(_T("Extra"));
    m_bar.AddCategory(home);
    m_bar.AddCategory(view);
    m_bar.AddCategory(extra);
    // Hidden before the mode starts, to show that leaving it brings back only the categories the
    // mode itself has hidden and not every category.
    extra->SetVisible(FALSE);
    m_bar.SetActiveCategory(view);

    // Without a print-preview category nothing happens.
    m_bar.SetPrintPreviewMode(TRUE);
    EXPECT_FALSE(m_bar.IsPrintPreviewMode());

    ListCategory preview(_T("Print Preview"));
    m_bar.SetPrintPreviewCategory(&preview);
    // Handing the category over hides it at once, so it does not show up among the normal tabs
    // before the mode starts.
    EXPECT_FALSE(preview.IsVisible());
    m_bar.SetPrintPreviewMode(TRUE);
    EXPECT_TRUE(m_bar.IsPrintPreviewMode());
    EXPECT_FALSE(home->IsVisible());
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(preview.IsVisible());
    EXPECT_EQ(m_bar.GetActiveCategory(), &preview);
    EXPECT_FALSE(view->IsActive());

    m_bar.SetPrintPreviewMode(FALSE);
    EXPECT_TRUE(home->IsVisible());
    EXPECT_TRUE(view->IsVisible());
    // A category hidden before stays hidden.
    EXPECT_FALSE(extra->IsVisible());
    EXPECT_FALSE(preview.IsVisible());
    // The active category is restored too. It is View, the second one, so falling back to the
    // first would be noticed.
    EXPECT_EQ(m_bar.GetActiveCategory(), view);
    EXPECT_TRUE(view->IsActive());
    m_bar.SetPrintPreviewCategory(NULL);
}

TEST_F(BarTest, ClickOnQuickAccessCommandRunsIt)
{
    AddQuickAccess(700, _T("Save"));
    AddQuickAccess(701, _T("Undo"));
    m_bar.SetWindowPos(NULL, 0, 0, 800, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    // Sent and not posted, so the layout is finished when the call returns and the buttons have
    // their places.
    m_bar.SendMessage(QVTM_POSTRECALCLAYOUT);
    // The second button is clicked, so running the first one by mistake would show up as command
    // 700.
    CQVTPBaseRibbonElement* pUndo = m_bar.GetQuickAccessToolbar().GetButton(1);
    ASSERT_FALSE(pUndo->GetRect().IsRectEmpty());
    const CPoint pt = pUndo->GetRect().CenterPoint();
    EXPECT_EQ(m_bar.HitTest(pt), pUndo);
    // The move comes before the press, as with a real mouse, and sets the highlight.
    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(pUndo->IsHighlighted());
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(m_bar.GetPressed(), pUndo);
    // The command runs by the time the release has been handled, and the release also clears the
    // pressed element. wParam is 0 because the button is no longer down.
    m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(m_bar.GetPressed(), nullptr);
    EXPECT_FALSE(pUndo->IsPressed());
    ASSERT_EQ(m_site.commands.size(), 1u);
    EXPECT_EQ(m_site.commands[0], 701u);

    // A press outside every element runs nothing.
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(790, 140));
    m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(790, 140));
    EXPECT_EQ(m_site.commands.size(), 1u);
}

TEST_F(BarTest, RecalcMessagesLayTheBarOut)
{
    // No category is activated explicitly; the check of the active one at the end relies on the
    // bar having chosen one by itself.
    m_bar.AddCategory(new ListCategory(_T("Home")));
    m_bar.AddCategory(new ListCategory(_T("View")));
    m_bar.SendMessage(CQVTPRibbonBar::RecalcMessage);
    const CRect home = m_bar.GetCategory(0)->GetTabRect();
    const CRect view = m_bar.GetCategory(1)->GetTabRect();
    ASSERT_FALSE(home.IsRectEmpty());
    // Tabs are as wide as their names plus 12 on each side, side by side.
    CClientDC dc(&m_bar);
    // The text has to be measured in the font the tabs are expected to use, or the widths would
    // not match.
    CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
    EXPECT_EQ(home.Width(), dc.GetTextExtent(CString(_T("Home"))).cx + 24);
    // The tabs touch: there is no gap and no overlap between them.
    EXPECT_EQ(view.left, home.right);
    // The old font goes back before the device context is released at the end of the test.
    dc.SelectObject(pOld);
    // The active category lies under the tabs.
    EXPECT_EQ(m_bar.GetActiveCategory()->GetRect().top, home.bottom);
}
} // namespace
