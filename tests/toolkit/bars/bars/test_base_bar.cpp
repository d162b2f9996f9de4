// Bar creation, painting through the theme, messages passed to the owner, the bars-menu
// request, client margins, and a control bar floating out of its dock bar and back.
#include <gtest/gtest.h>

#include <afxdlg.h>

#include <memory>

#include "QVTPBaseToolBar.h"
#include "QVTPContextMenuManager.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPVisualManagerVS2012.h"
#include "qvtp_test_frame.h"

using qvtp_test::PlainWindowClass;
using qvtp_test::TestBar;
using qvtp_test::TestFrame;

namespace
{
// A bar of the plain class that keeps the base painting.
class PlainBar : public CQVTPControlBar
{
public:
    // The window is destroyed while the object is still a PlainBar. Left to a base destructor, the
    // last window messages would no longer reach the overrides of this class.
    ~PlainBar() override { DestroyWindow(); }
    // Commands with this id are the bar's own.
    UINT m_nOwnCommand = 0;
    int m_nOwnHandled = 0;

protected:
    // Only the low word, the command id, is compared, so the notification code in the high word
    // does not matter. A match is counted and answered with TRUE, which ends the routing here.
    // Other commands go to the base class, which may pass them on to the owner. While
    // m_nOwnCommand is still 0, a command with id 0 counts as the bar's own.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == m_nOwnCommand)
        {
            ++m_nOwnHandled;
            return TRUE;
        }
        return CQVTPControlBar::OnCommand(wParam, lParam);
    }
};

// A window that records what reaches it and answers with a set value.
class Recorder : public CWnd
{
public:
    ~Recorder() override { DestroyWindow(); }
    // With a parent the window is a child of it, without one an ownerless popup. WS_VISIBLE is
    // left out in both cases, so nothing appears on the screen.
    BOOL CreateHidden(CWnd* pParent = NULL)
    {
        return CreateEx(0, PlainWindowClass(), _T(""), pParent != NULL ? WS_CHILD : WS_POPUP, 0, 0, 50, 50,
                        pParent != NULL ? pParent->m_hWnd : NULL, NULL);
    }
    // The one message to catch. Tests set it after the window exists, so the messages sent during
    // creation are not mistaken for the one they wait for.
    UINT m_nWatch = 0;
    // Counts up until the test sets it back to 0, whereas m_wParam and m_lParam keep just the
    // latest message.
    int m_nSeen = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
    LRESULT m_lAnswer = 0;

protected:
    // The check comes before the message map, so a watched message is swallowed: CWnd never
    // handles it and the sender gets m_lAnswer as the result. That lets a test prove both that a
    // message arrived and that its result travelled back.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == m_nWatch)
        {
            ++m_nSeen;
            m_wParam = wParam;
            m_lParam = lParam;
            return m_lAnswer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The frame has to come from the heap, because a CFrameWnd deletes itself when its window is
// destroyed. The caller ends it with DestroyWindow and must neither delete it nor use the pointer
// afterwards.
CFrameWnd* NewHiddenFrame()
{
    CFrameWnd* pFrame = new CFrameWnd;
    if (!pFrame->Create(NULL, _T("Bars test frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)))
        return NULL; // a failed creation deletes the frame
    return pFrame;
}
} // namespace

// The dock site is worked out from the parent passed to CreateBar: the parent itself if it is a
// frame, otherwise the frame above it, otherwise none. The second half checks the behaviour flags
// one bit at a time and then a creation that fails.
TEST(BaseBar, CreateBarTakesStyleFlagsAndTheFrameAsDockSite)
{
    CFrameWnd* pFrame = NewHiddenFrame();
    ASSERT_NE(pFrame, nullptr);
    Recorder child;
    ASSERT_TRUE(child.CreateHidden(pFrame));
    Recorder loose;
    ASSERT_TRUE(loose.CreateHidden());

    struct Case
    {
        CWnd* parent;
        CFrameWnd* site;
    } cases[] = {
        {pFrame, pFrame}, // the frame itself
        {&child, pFrame}, // the frame that owns the parent
        {&loose, NULL},   // no frame around
    };
    for (const Case& c : cases)
    {
        PlainBar bar;
        // Set before creation so that the check below can show both parts surviving: the alignment
        // already in the bar style and the WS_CHILD passed to CreateBar are merged into one value.
        bar.m_dwBarStyle = CBRS_ALIGN_TOP;
        ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), _T("bar"), WS_CHILD, CRect(0, 0, 40, 20), c.parent, 7,
                                  CQVTPBaseControlBar::BarCanFloat));
        EXPECT_EQ(bar.GetDockSite(), c.site);
        EXPECT_EQ(bar.GetBarStyle(), static_cast<DWORD>(CBRS_ALIGN_TOP | WS_CHILD));
        EXPECT_EQ(bar.GetDlgCtrlID(), 7);
    }

    // Each behaviour flag answers for one permission.
    struct Flags
    {
        DWORD flags;
        BOOL bFloat, bAutoHide, bResize, bClose;
    } flags[] = {
        {0, FALSE, FALSE, FALSE, FALSE}, {1, TRUE, FALSE, FALSE, FALSE},   {2, FALSE, TRUE, FALSE, FALSE},
        {4, FALSE, FALSE, TRUE, FALSE},  {8, FALSE, FALSE, FALSE, TRUE},   {0xF, TRUE, TRUE, TRUE, TRUE},
    };
    for (const Flags& f : flags)
    {
        PlainBar bar;
        ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD, CRect(0, 0, 10, 10), pFrame, 8, f.flags));
        EXPECT_EQ(bar.GetControlBarStyle(), f.flags);
        EXPECT_EQ(bar.CanFloat(), f.bFloat) << f.flags;
        EXPECT_EQ(bar.CanAutoHide(), f.bAutoHide) << f.flags;
        EXPECT_EQ(bar.CanBeResized(), f.bResize) << f.flags;
        EXPECT_EQ(bar.CanBeClosed(), f.bClose) << f.flags;
    }
    // A parent that cannot take children: no window, FALSE.
    PlainBar orphan;
    // The class name is not registered, so Windows refuses to make the window although the parent
    // is a live frame. The bar must then report FALSE and hold no handle.
    EXPECT_FALSE(orphan.CreateBar(0, _T("NoSuchClassForBars"), NULL, WS_CHILD, CRect(0, 0, 10, 10), pFrame, 9, 0));
    EXPECT_EQ(orphan.GetSafeHwnd(), static_cast<HWND>(NULL));
    // This also destroys the child windows still inside the frame. The Recorder named child
    // outlives its window, and its destructor then finds no handle, for which CWnd::DestroyWindow
    // does nothing.
    pFrame->DestroyWindow();
}

TEST(BaseBar, PaintsTheBarFaceThroughTheTheme)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    PlainBar bar;
    ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &frame, 3,
                              0));
    // A memory bitmap filled with a colour no theme uses; the bar paints over all of it.
    HDC hdcScreen = ::GetDC(NULL);
    // The bitmap below is made compatible with the screen DC and not with this one. A new memory
    // DC holds a monochrome bitmap, so a bitmap compatible with it would have no colours to
    // compare.
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 40, 20);
    ::ReleaseDC(NULL, hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    RECT rc = {0, 0, 40, 20};
    HBRUSH hbr = ::CreateSolidBrush(RGB(1, 2, 3));
    ::FillRect(hdc, &rc, hbr);
    ::DeleteObject(hbr);
    // WM_PRINTCLIENT carries a device context in wParam, so the bar paints into the bitmap instead
    // of its window. The result can be read back without depending on what is visible on the
    // screen.
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
    // The base theme's bar face is the system button face.
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    // Two opposite corners and the middle are probed. In a 40 x 20 bitmap the last pixel is (39,
    // 19), so a fill that stops one pixel short on the right or at the bottom leaves the test
    // colour there.
    EXPECT_EQ(::GetPixel(hdc, 0, 0), clrFace);
    EXPECT_EQ(::GetPixel(hdc, 39, 19), clrFace);
    EXPECT_EQ(::GetPixel(hdc, 20, 10), clrFace);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
}

TEST(BaseBar, ChildMessagesTheBarLeavesGoToItsOwner)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    Recorder owner;
    ASSERT_TRUE(owner.CreateHidden());
    PlainBar bar;
    ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD, CRect(0, 0, 40, 20), &frame, 3, 0));
    // The owner is deliberately a different window from the parent frame. A message that was
    // simply sent to the parent would not be counted by the recorder.
    bar.SetOwner(&owner);
    bar.m_nOwnCommand = 200;

    owner.m_nWatch = WM_COMMAND;
    owner.m_lAnswer = 77;
    // 77 is the recorder's answer, so the bar must hand back the owner's result and not merely
    // forward the command. Id 100 differs from m_nOwnCommand, which is 200, and therefore takes
    // the path through the base class.
    EXPECT_EQ(bar.SendMessage(WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), 0), 77);
    EXPECT_EQ(owner.m_nSeen, 1);
    EXPECT_EQ(LOWORD(owner.m_wParam), 100u);
    // A command the bar handles itself stays with it.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(200, BN_CLICKED), 0);
    EXPECT_EQ(owner.m_nSeen, 1);
    EXPECT_EQ(bar.m_nOwnHandled, 1);

    owner.m_nWatch = WM_NOTIFY;
    owner.m_nSeen = 0;
    owner.m_lAnswer = 5;
    // The header's address is compared at the end as well as the answer. A notification has to
    // arrive with the very same structure, because a receiver may read more behind the header or
    // write its reply into it.
    NMHDR hdr = {owner.m_hWnd, 5, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(bar.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&hdr)), 5);
    EXPECT_EQ(owner.m_nSeen, 1);
    EXPECT_EQ(owner.m_lParam, reinterpret_cast<LPARAM>(&hdr));
}

TEST(BaseBar, ContextMenuRequestPacksTheScreenPoint)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    PlainBar bar;
    ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD, CRect(0, 0, 40, 20), &frame, 3, 0));
    Recorder target;
    ASSERT_TRUE(target.CreateHidden());
    target.m_nWatch = QVTTOOLBAR_POPUPMENU;
    struct Case
    {
        CPoint pt;
        // The point is packed as x in the low word and y in the high word. 300 is 0x012C and 200
        // is 0x00C8, which gives 0x00C8012C. For (-5, 10), -5 becomes the word 0xFFFB and 10
        // becomes 0x000A, which gives 0x000AFFFB.
        LPARAM lParam;
    } cases[] = {
        {CPoint(300, 200), 0x00C8012C}, // y in the high word
        {CPoint(-5, 10), 0x000AFFFB},   // negative coordinates as 16-bit words
    };
    for (const Case& c : cases)
    {
        target.m_nSeen = 0;
        bar.OnShowContextMenu(&target, c.pt);
        EXPECT_EQ(target.m_nSeen, 1);
        EXPECT_EQ(target.m_wParam, reinterpret_cast<WPARAM>(bar.m_hWnd));
        // Both sides are cut to 32 bits, since LPARAM is wider in a 64-bit build and its upper
        // half says nothing about the packed point.
        EXPECT_EQ(static_cast<DWORD>(target.m_lParam), static_cast<DWORD>(c.lParam));
    }
}

TEST(BaseBar, DefaultFontDependsOnADialogParent)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    CDialog dlg;
    // The second element is only zeroed room behind the header. A dialog template continues with
    // its menu, class and title, and zero words there mean no menu, the standard dialog class and
    // an empty title. The zero item count means no controls follow.
    DLGTEMPLATE tmpl[2] = {};
    tmpl[0].style = WS_POPUP;
    tmpl[0].cx = 50;
    tmpl[0].cy = 20;
    ASSERT_TRUE(dlg.CreateIndirect(&tmpl[0], &frame));
    struct Case
    {
        CWnd* parent;
        HGDIOBJ font;
    } cases[] = {
        {&dlg, ::GetStockObject(DEFAULT_GUI_FONT)},
        {&frame, qvtpGlobalData.FontRegular.GetSafeHandle()},
    };
    for (const Case& c : cases)
    {
        PlainBar bar;
        ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD, CRect(0, 0, 40, 20), c.parent, 3, 0));
        CClientDC dc(&bar);
        // Taken before the call, because the font that SelectDefaultFont returns has to be the one
        // it replaced. The caller needs that font to put the device context back.
        HGDIOBJ hBefore = ::GetCurrentObject(dc.m_hDC, OBJ_FONT);
        CFont* pOld = bar.SelectDefaultFont(&dc);
        EXPECT_EQ(::GetCurrentObject(dc.m_hDC, OBJ_FONT), c.font);
        ASSERT_NE(pOld, nullptr);
        EXPECT_EQ(pOld->GetSafeHandle(), hBefore);
        // Restores the font the DC came with before CClientDC releases it at the end of the loop
        // body.
        dc.SelectObject(pOld);
    }
    dlg.DestroyWindow();
}

// ShrinkToClientArea changes the rectangle it is given. The cases vary the bar style and the
// direction against the default margins, then the margins are replaced to show which number
// belongs to which side.
TEST(ControlBar, ClientAreaLosesBordersMarginsAndGripper)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    PlainBar bar;
    ASSERT_TRUE(bar.CreateEx(0, NULL, WS_CHILD, CRect(0, 0, 100, 30), &frame.m_dockTop, 4, 0));
    const DWORD dwDocked = CBRS_ALIGN_TOP | 0x0F00 | 0x400000;
    struct Case
    {
        DWORD style;
        BOOL horz;
        // The sums keep the parts apart. The first row takes 1 + 6 + 7 = 14 from the left, 3 from
        // the top, 7 from the right and 3 from the bottom, so 0..100 shrinks to (14, 3, 93, 97).
        // In the second row the 7 moves from the left to the top and the result is (3, 14, 97,
        // 93).
        CRect taken; // pixels taken off each side: left, top, right, bottom
    } cases[] = {
        {dwDocked, TRUE, CRect(1 + 6 + 7, 1 + 2, 1 + 6, 1 + 2)},
        {dwDocked, FALSE, CRect(1 + 2, 1 + 6 + 7, 1 + 2, 1 + 6)}, // margins across a vertical bar
        {CBRS_ALIGN_TOP | 0x0F00 | 0x400000 | 0x1, TRUE, CRect(6, 2, 6, 2)}, // floating: margins only
        {CBRS_ALIGN_TOP, TRUE, CRect(6, 2, 6, 2)},
    };
    for (const Case& c : cases)
    {
        // The style is written straight into the member, so one window serves every case and
        // nothing but the calculation is exercised.
        bar.m_dwBarStyle = c.style;
        CRect rect(0, 0, 100, 100);
        bar.ShrinkToClientArea(rect, c.horz);
        EXPECT_EQ(rect, CRect(c.taken.left, c.taken.top, 100 - c.taken.right, 100 - c.taken.bottom))
            << std::hex << c.style << " " << c.horz;
    }
    // The first four numbers are left, top, right and bottom: 100 - 3 = 97 and 100 - 4 = 96. The
    // fifth has no part in this result.
    bar.SetBorders(1, 2, 3, 4, 5);
    bar.m_dwBarStyle = CBRS_ALIGN_TOP;
    CRect rect(0, 0, 100, 100);
    bar.ShrinkToClientArea(rect, TRUE);
    EXPECT_EQ(rect, CRect(1, 2, 97, 96));
}

TEST(ControlBar, CreationRectangleBecomesTheStoredAndRecentPlaces)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    // Moves the frame away from the screen origin, so client and screen coordinates differ. The
    // bar's rectangle (10, 5, 110, 31) plus (20, 30) must come out as (30, 35, 130, 61). At the
    // origin a missing conversion would go unnoticed.
    frame.SetWindowPos(NULL, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlainBar bar;
    ASSERT_TRUE(bar.CreateEx(0, NULL, WS_CHILD, CRect(10, 5, 110, 31), &frame, 21, 0));
    EXPECT_EQ(bar.m_nSavedID, 21);
    EXPECT_EQ(bar.m_rectRecentFloat, CRect(30, 35, 130, 61)); // screen
    EXPECT_EQ(bar.m_rectRecentDocked, CRect(30, 35, 130, 61));
    EXPECT_EQ(bar.GetOwner(), &frame);
    // Only WS_CHILD was asked for, so both clipping styles checked here have to be added by the
    // bar's creation.
    EXPECT_TRUE(bar.GetStyle() & WS_CLIPSIBLINGS);
    EXPECT_TRUE(bar.GetStyle() & WS_CLIPCHILDREN);
    TCHAR szClass[64] = {0};
    ::GetClassName(bar.m_hWnd, szClass, 64);
    // Only the 15 characters of the prefix are compared. No class name was passed to CreateEx, so
    // the bar chose one itself, and the test does not depend on how the name continues.
    EXPECT_EQ(CString(szClass).Left(15), CString(_T("QVTPControlBar:")));

    // An empty rectangle leaves the recent floating place empty.
    PlainBar empty;
    ASSERT_TRUE(empty.CreateEx(0, NULL, WS_CHILD, CRect(0, 0, 0, 0), &frame, 22, 0));
    EXPECT_TRUE(empty.m_rectRecentFloat.IsRectEmpty());
}

namespace
{
// Two frames share the work: frame supplies the dock bar that holds the bar, and pSite is the dock
// site whose manager keeps the list of floating frames. SetUp leaves the bar docked at the top at
// (0, 0, 100, 26), ready to be floated.
struct Floating : testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateHidden(400, 200, 400));
        // The frame whose dock manager the bar reports to.
        pSite = new CQVTPFrameWnd;
        ASSERT_TRUE(pSite->Create(NULL, _T("Dock site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
        bar.SetDockSite(pSite);
        // Both settings are preconditions of the tests. Without the float flag FloatControlBar
        // leaves the bar where it is and still reports success, and without a matching alignment
        // Dock refuses the dock bar.
        bar.SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat);
        bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        ASSERT_TRUE(bar.CreateIn(&frame.m_dockTop, 31));
        ASSERT_TRUE(bar.Dock(&frame.m_dockTop, NULL, 0));
    }
    // GoogleTest runs this even when an assertion in SetUp failed, hence the check of pSite. The
    // floating frames go first, while the dock manager that lists them still exists.
    void TearDown() override
    {
        // Left-behind mini frames free themselves with their windows.
        for (CQVTPMiniFrameWnd* p : frames)
            p->DestroyWindow();
        if (pSite != nullptr)
            pSite->DestroyWindow(); // deletes the frame
    }
    CQVTPFrameWnd* pSite = nullptr;
    // Returns its argument so that it can wrap the call that yields the frame, and skips null. A
    // frame that a test destroys itself must not be registered here, since TearDown would then use
    // a pointer to a deleted object.
    CQVTPMiniFrameWnd* Track(CQVTPMiniFrameWnd* p)
    {
        if (p != nullptr)
            frames.push_back(p);
        return p;
    }
    TestFrame frame;
    TestBar bar{CSize(100, 26)};
    std::vector<CQVTPMiniFrameWnd*> frames;
};

class NoFrameBar : public TestBar
{
public:
    // Stands for a floating frame that could not be made, so that FloatControlBar can be seen
    // failing without disturbing the dock bar.
    CQVTPMiniFrameWnd* CreateFloatingFrame(const CRect&) override { return NULL; }
};
} // namespace

TEST_F(Floating, FloatsIntoAMiniFrameAndDocksBackToItsRow)
{
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 1);
    // These bits are checked again after the bar has docked back, which shows that a trip through
    // a floating frame does not lose them.
    EXPECT_EQ(bar.GetBarStyle() & 0x0F00u, 0x0F00u);

    EXPECT_TRUE(bar.FloatControlBar(CRect(100, 100, 200, 126), 0, FALSE));
    CQVTPMiniFrameWnd* pMini = Track(bar.GetParentMiniFrame());
    ASSERT_NE(pMini, nullptr);
    EXPECT_EQ(pMini->m_hEmbeddedBar, bar.m_hWnd);
    EXPECT_TRUE(bar.IsFloating());
    // The lowest style bit follows the floating state: set here and cleared again after docking.
    // The alignment next to it stays at the top although no dock bar holds the bar any more.
    EXPECT_EQ(bar.GetBarStyle() & 1u, 1u);
    EXPECT_EQ(bar.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_TOP));
    EXPECT_EQ(bar.GetParentDockBar(), nullptr);
    EXPECT_EQ(bar.GetDockBarRow(), nullptr);
    EXPECT_FALSE(frame.m_dockTop.HasBar(&bar));
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 0); // its row went with it
    CRect rectMini;
    pMini->GetWindowRect(&rectMini);
    EXPECT_EQ(rectMini.TopLeft(), CPoint(100, 100));
    // The way back: the top dock bar, row 0, its docked place.
    EXPECT_EQ(bar.GetRecentDockBar(), &frame.m_dockTop);
    EXPECT_EQ(bar.m_dwRecentAlignment, static_cast<DWORD>(CBRS_ALIGN_TOP));
    // Row 0 no longer exists at this point, as the row count above fell to 0. The index is a
    // remembered position, not a reference to a live row, and docking back has to make the row
    // anew.
    EXPECT_EQ(bar.m_nRecentRowIndex, 0);
    EXPECT_EQ(bar.m_rectRecentDocked, CRect(0, 0, 100, 26));

    // Floating a floating bar changes nothing.
    EXPECT_TRUE(bar.FloatControlBar(CRect(300, 300, 400, 326), 0, FALSE));
    EXPECT_EQ(bar.GetParentMiniFrame(), pMini);

    // No dock bar is named, so the bar has to find its way from the recent dock bar, row index and
    // rectangle recorded when it was floated.
    ASSERT_TRUE(bar.Dock(NULL, NULL, 2));
    EXPECT_EQ(bar.GetParentDockBar(), &frame.m_dockTop);
    EXPECT_TRUE(frame.m_dockTop.HasBar(&bar));
    EXPECT_EQ(bar.GetParent(), &frame.m_dockTop);
    // Docking empties the mini frame but does not destroy its window. That is why the frame was
    // tracked and is destroyed in TearDown.
    EXPECT_EQ(pMini->m_hEmbeddedBar, static_cast<HWND>(NULL));
    EXPECT_EQ(bar.GetBarStyle() & 1u, 0u);
    EXPECT_EQ(bar.GetBarStyle() & 0x0F00u, 0x0F00u);
    EXPECT_EQ(bar.Place(), CRect(0, 0, 100, 26));
}

TEST_F(Floating, TearingOffByMouseKeepsNoRecentPlace)
{
    // The second argument is what differs from the test above: with 0 the bar remembers the dock
    // bar it came from, with 1 that reference is null after floating.
    EXPECT_TRUE(bar.FloatControlBar(CRect(100, 100, 200, 126), 1, FALSE));
    Track(bar.GetParentMiniFrame());
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.GetRecentDockBar(), nullptr);
}

TEST_F(Floating, BarsThatMayNotFloatOrGetNoFrameStay)
{
    // Takes back the permission given in SetUp. A bar that may not float answers TRUE and stays,
    // while a permitted bar that gets no frame answers FALSE and stays, so the return value tells
    // the two apart.
    bar.SetControlBarStyle(0);
    EXPECT_TRUE(bar.FloatControlBar(CRect(100, 100, 200, 126), 0, FALSE)); // nothing to do is success
    EXPECT_TRUE(frame.m_dockTop.HasBar(&bar));

    NoFrameBar stuck;
    stuck.SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat);
    stuck.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    ASSERT_TRUE(stuck.CreateIn(&frame.m_dockTop, 32));
    ASSERT_TRUE(stuck.Dock(&frame.m_dockTop, NULL, 0));
    EXPECT_FALSE(stuck.FloatControlBar(CRect(100, 100, 200, 126), 0, FALSE));
    EXPECT_TRUE(frame.m_dockTop.HasBar(&stuck));
    EXPECT_FALSE(stuck.IsFloating());

    // A dock bar of an edge the bar may not take refuses it.
    PlainBar leftOnly;
    // Docking compares the edge of the dock bar with the edges the bar allows. Only the left is
    // allowed here and the target is the top one, so Dock fails and the dock bar does not list the
    // bar.
    leftOnly.m_dwEnabledAlignment = CBRS_ALIGN_LEFT;
    ASSERT_TRUE(leftOnly.CreateEx(0, NULL, WS_CHILD, CRect(0, 0, 50, 20), &frame, 33, 0));
    EXPECT_FALSE(leftOnly.Dock(&frame.m_dockTop, NULL, 0));
    EXPECT_FALSE(frame.m_dockTop.HasBar(&leftOnly));
}

namespace
{
// A 16 x 16 icon of one colour.
HICON SolidIcon(COLORREF color)
{
    HDC hdcScreen = ::GetDC(NULL);
    // Compatible with the screen, as one compatible with the new memory DC would be monochrome and
    // lose the colour.
    HBITMAP hbmColor = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmColor);
    RECT rc = {0, 0, 16, 16};
    HBRUSH hbr = ::CreateSolidBrush(color);
    ::FillRect(hdc, &rc, hbr);
    ::DeleteObject(hbr);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    HBITMAP hbmMask = ::CreateBitmap(16, 16, 1, 1, NULL);
    ICONINFO ii = {TRUE, 0, 0, hbmMask, hbmColor};
    // The system copies both bitmaps into the icon, so they can be deleted right after. The icon
    // itself belongs to the caller, who frees it with DestroyIcon.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hbmMask);
    ::DeleteObject(hbmColor);
    return hIcon;
}

// Draws the icon over white and returns the pixel at (8, 8). For an icon of one colour that single
// pixel stands for the whole picture.
COLORREF CentreOf(HICON hIcon)
{
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    ::ReleaseDC(NULL, hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    RECT rc = {0, 0, 16, 16};
    ::FillRect(hdc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawIconEx(hdc, 0, 0, hIcon, 16, 16, 0, NULL, DI_NORMAL);
    const COLORREF clr = ::GetPixel(hdc, 8, 8);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    return clr;
}
} // namespace

TEST(BaseBar, GreyIconsWhenTheThemeAsksForThem)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    PlainBar bar;
    ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD, CRect(0, 0, 40, 20), &frame, 3, 0));
    HICON hRed = SolidIcon(RGB(200, 0, 0));
    bar.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hRed));
    // The base theme keeps colours: the window's own icon.
    EXPECT_EQ(bar.GetBarIcon(FALSE), hRed);

    // The theme is shared by the whole process, so the base manager is put back at the end of the
    // test. Otherwise later tests would paint with this one.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    ASSERT_TRUE(CQVTPVisualManager::GetInstance()->IsAutoGrayscaleImages());
    HICON hGray = bar.GetBarIcon(FALSE);
    ASSERT_NE(hGray, nullptr);
    EXPECT_NE(hGray, hRed);
    // The same handle must come back on the second call, so the grey copy is kept by the bar and
    // not made again on each request.
    EXPECT_EQ(bar.GetBarIcon(FALSE), hGray); // made once
    const COLORREF clr = CentreOf(hGray);
    // Equal red, green and blue is what makes a colour grey, so the test does not depend on the
    // exact brightness.
    EXPECT_EQ(GetRValue(clr), GetGValue(clr));
    EXPECT_EQ(GetGValue(clr), GetBValue(clr));
    // A new icon drops the cached copy.
    HICON hBlue = SolidIcon(RGB(0, 0, 200));
    bar.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hBlue));
    HICON hGrayBlue = bar.GetBarIcon(FALSE);
    // An average or a maximum of the channels would turn RGB(200, 0, 0) and RGB(0, 0, 200) into
    // the same grey. The two results can only differ if the channels carry different weights and
    // the old copy was dropped.
    EXPECT_NE(CentreOf(hGrayBlue), clr); // grey of another brightness
    EXPECT_EQ(GetRValue(CentreOf(hGrayBlue)), GetBValue(CentreOf(hGrayBlue)));
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    // The window goes before the icons, because it still refers to the blue one until then.
    bar.DestroyWindow();
    ::DestroyIcon(hRed);
    ::DestroyIcon(hBlue);
}

TEST(BaseBar, VisibilityWhileALayoutIsAppliedAndHelpHitTest)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    PlainBar bar;
    ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD, CRect(0, 0, 40, 20), &frame, 7, 0));
    bar.m_bRecentVisibleState = TRUE;
    EXPECT_FALSE(bar.IsBarVisible()); // hidden window
    // While this flag is on, IsBarVisible answers from m_bRecentVisibleState and not from the
    // window. The test sets the two against each other both ways: hidden but remembered as shown
    // gives TRUE, shown but remembered as hidden gives FALSE. The flag is shared by all bars and
    // must be switched off again.
    CQVTPDockManager::RestoringLayout = TRUE;
    EXPECT_TRUE(bar.IsBarVisible()); // the layout remembers it shown
    bar.m_bRecentVisibleState = FALSE;
    bar.ShowWindow(SW_SHOWNA);
    EXPECT_FALSE(bar.IsBarVisible());
    CQVTPDockManager::RestoringLayout = FALSE;
    EXPECT_TRUE(bar.IsBarVisible());
    bar.ShowWindow(SW_HIDE);

    // The help id is 0x50000 plus the control id, here 7. A bar with id 0 has no help context and
    // answers plain 0.
    EXPECT_EQ(bar.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(2, 2)), 0x50007);
    PlainBar noID;
    ASSERT_TRUE(noID.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD, CRect(0, 0, 40, 20), &frame, 0, 0));
    EXPECT_EQ(noID.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(2, 2)), 0);
}

namespace
{
// A bar made from dialog template 700; its edit (701) shows a member.
class TemplateBar : public CQVTPControlBar
{
public:
    // The template is chosen before any window exists. CreateBar is then called without a window
    // class and builds the bar from the template.
    TemplateBar() { SetDialogTemplate(MAKEINTRESOURCE(700)); }
    ~TemplateBar() override { DestroyWindow(); }
    CString m_strText = _T("hello");

protected:
    // One line serves both directions: DDX_Text fills the edit from the member, or the member from
    // the edit, depending on the mode held in pDX.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 701, m_strText); }
};
} // namespace

TEST(BaseBar, MadeFromADialogTemplateAsAChild)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 200, 300));
    TemplateBar bar;
    // The 10 x 10 rectangle does not set the size. The window takes its size from the template,
    // which the width check of more than 100 pixels shows.
    ASSERT_TRUE(bar.CreateBar(0, NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 55,
                              CQVTPBaseControlBar::BarCanFloat));
    EXPECT_EQ(bar.GetParent(), &frame);
    EXPECT_EQ(bar.GetDlgCtrlID(), 55);
    EXPECT_TRUE(bar.GetStyle() & WS_CHILD);
    EXPECT_FALSE(bar.GetStyle() & WS_CAPTION);
    EXPECT_FALSE(bar.GetStyle() & WS_POPUP);
    CRect rect;
    bar.GetWindowRect(&rect);
    EXPECT_EQ(bar.GetTemplateSize(), rect.Size());
    EXPECT_GT(rect.Width(), 100); // 120 dialog units
    EXPECT_EQ(reinterpret_cast<HBRUSH>(::GetClassLongPtr(bar.m_hWnd, GCLP_HBRBACKGROUND)),
              ::GetSysColorBrush(COLOR_BTNFACE));
    // The member reached the control when the dialog was initialised.
    CString strEdit;
    // Nothing in this test calls UpdateData, so the text can only have come from the data exchange
    // run while the window was being made.
    bar.GetDlgItemText(701, strEdit);
    EXPECT_STREQ(strEdit, _T("hello"));
    EXPECT_EQ(bar.GetDockSite(), nullptr); // a plain parent window

    // A template that does not exist makes no window.
    PlainBar missing;
    missing.SetDialogTemplate(MAKEINTRESOURCE(799));
    EXPECT_FALSE(missing.CreateBar(0, NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 56, 0));
    EXPECT_EQ(missing.GetSafeHwnd(), static_cast<HWND>(NULL));
}

// A docking pane made from the same template remembers a restored place as wide as the
// template and as high as the template plus its caption, at the creation rectangle's corner.
TEST(DockingPane, MadeFromATemplateRestoresToTheTemplateSizeWithItsCaption)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 200, 300));
    // Measures the template in pixels. Templates are laid out in dialog units that depend on the
    // font, so a fixed number would not hold on every system.
    TemplateBar plain;
    ASSERT_TRUE(plain.CreateBar(0, NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 58, 0));
    const CSize sizeTemplate = plain.GetTemplateSize();
    ASSERT_GT(sizeTemplate.cy, 0);

    CQVTPDockingControlBar pane;
    pane.SetDialogTemplate(MAKEINTRESOURCE(700));
    ASSERT_TRUE(pane.CreateWithRect(_T("Pane"), &frame, CRect(10, 20, 60, 50), TRUE, 59,
                                    WS_CHILD | CBRS_ALIGN_LEFT));
    const int nCaption = pane.GetCaptionHeight();
    ASSERT_GT(nCaption, 0);
    // Only the corner (10, 20) of the creation rectangle survives, its 50 x 30 size does not. With
    // a template of 200 x 90 and a caption of 20, for example, the expected rectangle would be
    // (10, 20, 210, 130).
    EXPECT_EQ(pane.GetRestoredRect(), CRect(10, 20, 10 + sizeTemplate.cx, 20 + sizeTemplate.cy + nCaption));
    pane.DestroyWindow();
}

TEST(BaseBar, RequestsReachTheDockSitesManagerOnly)
{
    CQVTPFrameWnd* pSite = new CQVTPFrameWnd;
    ASSERT_TRUE(pSite->Create(NULL, _T("Dock site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    // The manager belongs to the frame, so this reference may be used only until the frame is
    // destroyed at the end of the test.
    CQVTPDockManager& dm = *pSite->GetDockManager();
    PlainBar first, second;
    ASSERT_TRUE(first.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD, CRect(0, 0, 40, 20), pSite, 1, 0));
    ASSERT_TRUE(second.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD, CRect(0, 0, 40, 20), pSite, 2, 0));
    ASSERT_EQ(first.GetDockSite(), pSite);
    first.RegisterWithDockManager(&first);
    // The last argument chooses the side: FALSE puts the new bar before the reference bar, so
    // second becomes the head of the list. A bar that is already listed is refused and the count
    // stays at 2.
    EXPECT_TRUE(first.InsertControlBar(&second, &first, FALSE)); // before it
    EXPECT_FALSE(first.InsertControlBar(&second, &first, TRUE)); // listed already
    ASSERT_EQ(dm.GetBars().GetCount(), 2);
    EXPECT_EQ(dm.GetBars().GetHead(), &second);
    first.RemoveFromDockManager(&second, FALSE, FALSE, FALSE, NULL);
    EXPECT_EQ(dm.GetBars().GetCount(), 1);

    // Without a frame to ask: the neutral answers.
    TestFrame plain;
    ASSERT_TRUE(plain.CreateHidden(100, 100, 100));
    PlainBar loose;
    ASSERT_TRUE(loose.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD, CRect(0, 0, 40, 20), &plain, 3, 0));
    // TRUE only means there was nothing to object to. No manager was reached, which the unchanged
    // count of 1 further down confirms.
    EXPECT_TRUE(loose.InsertControlBar(&second, &first, TRUE));
    // Starts with a value that is no real answer, so the 0 found afterwards must have been written
    // by the call.
    DWORD dwAlignment = 0xFFFF;
    BOOL bOuter = TRUE;
    EXPECT_FALSE(loose.IsPointNearDockEdge(CPoint(0, 0), dwAlignment, bOuter));
    EXPECT_EQ(dwAlignment, 0u);
    EXPECT_EQ(dm.GetBars().GetCount(), 1);
    // first is still listed and is a local object, so it is taken off the list while the manager
    // exists.
    dm.RemoveControlBar(&first);
    pSite->DestroyWindow();
}

namespace
{
// Records, while it paints, whether another thread could take the image-strip lock.
class LockProbeBar : public CQVTPControlBar
{
public:
    ~LockProbeBar() override { DestroyWindow(); }
    int m_nPaints = 0;
    BOOL m_bOtherThreadGotLock = FALSE;
    // The probe needs a second thread because a critical section lets its own thread enter again.
    // Asked from the painting thread, the lock would always look free. The override waits for the
    // thread to end, so the result is stored before the paint returns.
    void DoPaint(CDC* /*pDC*/) override
    {
        ++m_nPaints;
        HANDLE hThread = ::CreateThread(NULL, 0, &TryLock, this, 0, NULL);
        ::WaitForSingleObject(hThread, 5000);
        ::CloseHandle(hThread);
    }

private:
    static DWORD WINAPI TryLock(LPVOID pv)
    {
        LockProbeBar* pBar = static_cast<LockProbeBar*>(pv);
        // The try version returns at once instead of waiting. A blocking enter would hang here,
        // since the painting thread holds the lock while it waits for this thread.
        pBar->m_bOtherThreadGotLock = ::TryEnterCriticalSection(&qvtpImagesDrawLock.m_sect);
        // Only the thread that entered may leave, so a successful try is undone here before the
        // thread ends.
        if (pBar->m_bOtherThreadGotLock)
            ::LeaveCriticalSection(&qvtpImagesDrawLock.m_sect);
        return 0;
    }
};
} // namespace

TEST(BaseBar, PaintsInsideTheImageStripLockOnlyWhenItIsOn)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    LockProbeBar bar;
    ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &frame, 3,
                              0));
    struct Case
    {
        BOOL bLockOn;
        BOOL bOtherGetsLock;
    } cases[] = {{FALSE, TRUE}, {TRUE, FALSE}};
    for (const Case& c : cases)
    {
        // The switch is read at paint time, so the same window can be painted with the lock off
        // and then on. It is global and is turned off again after the loop.
        qvtpImagesDrawLockEnabled = c.bLockOn;
        bar.m_nPaints = 0;
        // Sent directly and not posted, so the paint is finished when the call returns and the
        // counters can be checked at once.
        bar.SendMessage(WM_PAINT);
        EXPECT_EQ(bar.m_nPaints, 1) << c.bLockOn;
        EXPECT_EQ(bar.m_bOtherThreadGotLock, c.bOtherGetsLock) << c.bLockOn;
    }
    qvtpImagesDrawLockEnabled = FALSE;
    // Released after the paint: another thread takes it again.
    EXPECT_TRUE(::TryEnterCriticalSection(&qvtpImagesDrawLock.m_sect));
    ::LeaveCriticalSection(&qvtpImagesDrawLock.m_sect);
}

TEST(BaseBar, KeysForItsControlsAreHandledLikeADialogs)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    PlainBar bar;
    ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &frame, 3,
                              0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 20), &bar, 10));
    CEdit outside;
    ASSERT_TRUE(outside.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 50), &frame, 11));

    // A character for the bar's edit is delivered through the dialog translation.
    MSG msg = {edit.m_hWnd, WM_CHAR, 'q', 1};
    EXPECT_TRUE(bar.PreTranslateMessage(&msg));
    CString str;
    edit.GetWindowText(str);
    EXPECT_EQ(str, CString(_T("q")));

    // Not the bar's window, or not input: left alone.
    MSG other = {outside.m_hWnd, WM_CHAR, 'z', 1};
    EXPECT_FALSE(bar.PreTranslateMessage(&other));
    outside.GetWindowText(str);
    EXPECT_EQ(str, CString());
    // The target is the bar's own edit, so only the kind of message can be the reason for the
    // refusal. The text stays "q", which shows the message was not delivered on the side.
    MSG notInput = {edit.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(_T("w"))};
    EXPECT_FALSE(bar.PreTranslateMessage(&notInput));
    edit.GetWindowText(str);
    EXPECT_EQ(str, CString(_T("q")));
    edit.DestroyWindow();
    outside.DestroyWindow();
}

namespace
{
// A floating frame that records its close requests and may refuse them.
class ClosingFrame : public CQVTPMiniFrameWnd
{
public:
    ~ClosingFrame() override { DestroyWindow(); }
    BOOL m_bAllow = TRUE;
    int m_nAsked = 0;
    // Counting the question apart from the answer lets the test tell a frame that refused from one
    // that was never asked.
    BOOL CanClose() override
    {
        ++m_nAsked;
        return m_bAllow;
    }
};

// Records the stretches that changed its window.
class StretchRecorder : public TestBar
{
public:
    std::vector<int> m_deltas;
    // Keeps the length change that was really applied, in the order of the calls, and does no
    // redrawing.
    void OnSizeChangedRedraw(int nDelta) override { m_deltas.push_back(nDelta); }
};
} // namespace

TEST(ControlBar, CloseButtonHidesTheFloatingFrameWithItsBarWhenItMayClose)
{
    TestFrame site;
    ASSERT_TRUE(site.CreateHidden(300, 100, 300));
    for (BOOL bAllow : {TRUE, FALSE})
    {
        ClosingFrame mini;
        mini.m_bAllow = bAllow;
        ASSERT_TRUE(mini.Create(NULL, WS_POPUP, CRect(0, 0, 120, 40), &site));
        PlainBar bar;
        ASSERT_TRUE(bar.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 26), &mini,
                                  41, 0));
        mini.AddControlBar(&bar);
        bar.OnPressCloseButton();
        EXPECT_EQ(mini.m_nAsked, 1) << bAllow;
        // The frame is asked once in both rounds, and its answer alone decides: with TRUE the bar
        // loses WS_VISIBLE, with FALSE it keeps it.
        EXPECT_EQ((bar.GetStyle() & WS_VISIBLE) != 0, !bAllow) << bAllow;
    }
    // A bar in no floating frame has nothing to close.
    PlainBar docked;
    ASSERT_TRUE(docked.CreateBar(0, PlainWindowClass(), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 26),
                                 &site.m_dockTop, 42, 0));
    docked.OnPressCloseButton();
    EXPECT_TRUE(docked.GetStyle() & WS_VISIBLE);
}

TEST_F(Floating, RightToLeftLayoutSetsTheGlobalFlagAndRestoresTheStoredPlace)
{
    ASSERT_EQ(bar.GetStoredRect(), CRect(0, 0, 100, 26));
    // Brings the bar to (30, 0, 90, 26), away from its stored rectangle (0, 0, 100, 26). Without
    // this step a restore would leave no trace to check.
    bar.SetWindowPos(NULL, 30, 0, 60, 26, SWP_NOZORDER | SWP_NOACTIVATE); // squeezed and moved
    bar.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    EXPECT_TRUE(qvtpGlobalData.IsRightToLeft);
    EXPECT_EQ(bar.Place(), CRect(0, 0, 100, 26));

    bar.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    EXPECT_FALSE(qvtpGlobalData.IsRightToLeft);

    // A bar in no dock bar only sets the flag.
    PlainBar loose;
    ASSERT_TRUE(loose.CreateEx(0, NULL, WS_CHILD, CRect(5, 5, 55, 25), &frame, 43, 0));
    // Chosen to differ from the window's real place, so a restore would show. The bar lies in no
    // dock bar and must stay at (5, 5, 55, 25).
    loose.SetStoredRect(CRect(0, 0, 10, 10));
    loose.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    EXPECT_TRUE(qvtpGlobalData.IsRightToLeft);
    EXPECT_EQ(loose.GetClientPlace(), CRect(5, 5, 55, 25));
    // The style is still on the loose bar, so the process-wide flag is reset by hand for the tests
    // that follow.
    qvtpGlobalData.IsRightToLeft = FALSE;
}

TEST_F(Floating, FloatingDropsTheWindowRegionInRegionMode)
{
    struct Case
    {
        BOOL bRegionMode;
        // GetWindowRgn answers SIMPLEREGION for a window with a rectangular region and ERROR for
        // one with no region. ERROR is therefore the expected result here once the region has been
        // dropped.
        int nRegionAfter; // GetWindowRgn's answer
    } cases[] = {{FALSE, SIMPLEREGION}, {TRUE, ERROR}};
    for (const Case& c : cases)
    {
        CQVTPTabbedControlBar::DockingWindowRegionMode = c.bRegionMode;
        // The system owns the region after this call, so it is not deleted here. The region made
        // below is only a buffer for the copy and is deleted by the test.
        bar.SetWindowRgn(::CreateRectRgn(0, 0, 10, 10), FALSE);
        bar.OnAfterFloat();
        HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(::GetWindowRgn(bar.m_hWnd, hrgn), c.nRegionAfter) << c.bRegionMode;
        ::DeleteObject(hrgn);
    }
    CQVTPTabbedControlBar::DockingWindowRegionMode = FALSE;
}

TEST_F(Floating, StretchesThatChangeTheWindowReachTheRedrawHook)
{
    StretchRecorder rec;
    rec.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    ASSERT_TRUE(rec.CreateIn(&frame.m_dockTop, 44));
    ASSERT_TRUE(rec.Dock(&frame.m_dockTop, NULL, 0));
    EXPECT_EQ(rec.StretchBar(5), 0); // already at its full length
    EXPECT_EQ(rec.StretchBar(-20), -20);
    // The steps add up to the bar's length: 100 - 20 = 80, and from 80 only 40 can go before the
    // minimum of 40 is reached. The return value is the part really applied, not the part asked
    // for.
    EXPECT_EQ(rec.StretchBar(-100), -40); // down to the 40-pixel minimum
    // The first call changed nothing and left no entry. The last entry is -40, not -100, so the
    // hook receives the applied change.
    EXPECT_EQ(rec.m_deltas, (std::vector<int>{-20, -40}));
    // rec is a local object and dies before the fixture's frame, so the dock bar has to let go of
    // it first.
    frame.m_dockTop.RemoveControlBar(&rec);
}

TEST(BaseToolBar, MovesWithTheMouseKeepsItsRowAndHasItsOwnMinimum)
{
    CQVTPBaseToolBar bar;
    for (int nGlobal : {2, 129})
    {
        // Sets the mode for all bars. The toolbar must answer 1 for either global value, and also
        // after it has been given a mode of its own.
        CQVTPDockManager::SetDockingMode(nGlobal);
        EXPECT_EQ(bar.GetDockingMode(), 1) << nGlobal;
    }
    CQVTPDockManager::SetDockingMode(2);
    bar.SetDockingMode(2); // its own mode too
    EXPECT_EQ(bar.GetDockingMode(), 1);

    struct Case
    {
        DWORD dwAlignment;
        // The minimum is 40 pixels along the edge and 16 across it, so width and height change
        // places between horizontal and vertical edges.
        CSize sizeMin;
    } cases[] = {{CBRS_ALIGN_TOP, CSize(40, 16)},
                 {CBRS_ALIGN_BOTTOM, CSize(40, 16)},
                 {CBRS_ALIGN_LEFT, CSize(16, 40)},
                 {CBRS_ALIGN_RIGHT, CSize(16, 40)}};
    for (const Case& c : cases)
    {
        bar.SetAlignment(c.dwAlignment);
        CSize size;
        bar.GetMinSize(size);
        EXPECT_EQ(size, c.sizeMin) << c.dwAlignment;
    }
    EXPECT_FALSE(bar.ShowPaneMenu(CPoint(10, 10)));

    // A new parent leaves the dock bar and row references alone.
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 100, 300));
    CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 26);
    bar.SetParentDockBar(&frame.m_dockTop);
    bar.SetDockBarRow(pRow);
    bar.OnAfterChangeParent(&frame);
    EXPECT_EQ(bar.GetParentDockBar(), &frame.m_dockTop);
    EXPECT_EQ(bar.GetDockBarRow(), pRow);
    // The bar was declared before the frame and therefore outlives it. Both references are cleared
    // so that its destructor does not find a dock bar and a row that are already gone.
    bar.SetParentDockBar(NULL);
    bar.SetDockBarRow(NULL);
}

TEST(BaseBar, DockByFrameGoesThroughTheFramesDockManager)
{
    CQVTPFrameWnd* pSite = new CQVTPFrameWnd;
    ASSERT_TRUE(pSite->Create(NULL, _T("Dock site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
    CQVTPDockManager& dm = *pSite->GetDockManager();
    CQVTPDockBar top;
    ASSERT_TRUE(top.Create(CBRS_ALIGN_TOP, CRect(0, 0, 400, 0), pSite, 0xE81B));
    // DockByFrame gives no dock bar, so the manager has to pick one from its list. Without this
    // entry it would have no top dock bar to find.
    dm.AddControlBar(&top);
    // Holds back the layout for the whole test. The switch is shared by all managers and is put
    // back before the dock bar and the frame are taken down.
    CQVTPDockManager::LayoutSuspended = TRUE;
    for (BOOL bUseDockSite : {TRUE, FALSE})
    {
        TestBar bar(CSize(80, 26));
        bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        ASSERT_TRUE(bar.CreateIn(pSite, 51));
        // The two rounds reach the same manager by different routes: with TRUE through the dock
        // site, with FALSE through the owner, while the dock site is empty.
        bar.SetDockSite(bUseDockSite ? pSite : NULL); // else found as the owner frame
        bar.SetOwner(pSite);
        bar.DockByFrame(bUseDockSite);
        EXPECT_EQ(bar.GetParentDockBar(), &top) << bUseDockSite;
        EXPECT_TRUE(top.HasBar(&bar)) << bUseDockSite;
        // The bar lives for one round only, so the dock bar must drop it before the next round
        // begins.
        top.RemoveControlBar(&bar);
    }
    // No frame to ask: nothing happens.
    TestFrame plain;
    ASSERT_TRUE(plain.CreateHidden(100, 100, 100));
    TestBar loose(CSize(80, 26));
    ASSERT_TRUE(loose.CreateIn(&plain, 52));
    loose.DockByFrame(TRUE);
    EXPECT_EQ(loose.GetParentDockBar(), nullptr);
    CQVTPDockManager::LayoutSuspended = FALSE;
    // Taken down from the inside out: the dock bar leaves the manager's list, then its window
    // goes, and only then the frame that owns the manager and deletes itself.
    dm.RemoveControlBar(&top);
    top.DestroyWindow();
    pSite->DestroyWindow();
}

namespace
{
class AutoHideBar : public CQVTPControlBar
{
public:
    BOOL IsAutoHideMode() const override { return TRUE; }
};

class NoTabbedDocumentsFrame : public CQVTPMDIFrameWnd
{
public:
    BOOL QueryDockSiteMDIFrame() override { return FALSE; }
};
} // namespace

// Only a bar hosted by an MDI frame that agrees may become a tabbed document, and never one
// in auto-hide mode.
TEST(ControlBar, TabbedDocumentsOnlyInAnMDIFrameThatAgrees)
{
    // None of these frames gets a window. The answer depends only on the type of the dock site,
    // its own reply and the state of the bar, so objects on the stack are enough.
    CQVTPMDIFrameWnd mdiFrame;
    NoTabbedDocumentsFrame refusingFrame;
    CFrameWnd plainFrame;
    CQVTPControlBar bar;
    AutoHideBar autoHideBar;
    CQVTPBaseControlBar baseBar;

    bar.SetDockSite(&mdiFrame);
    EXPECT_TRUE(bar.QueryDockSiteMDIFrame());
    bar.SetDockSite(&refusingFrame);
    EXPECT_FALSE(bar.QueryDockSiteMDIFrame());
    bar.SetDockSite(&plainFrame);
    EXPECT_FALSE(bar.QueryDockSiteMDIFrame());
    bar.SetDockSite(NULL);
    EXPECT_FALSE(bar.QueryDockSiteMDIFrame());
    autoHideBar.SetDockSite(&mdiFrame);
    EXPECT_FALSE(autoHideBar.QueryDockSiteMDIFrame());
    // The base class says no even for the frame that CQVTPControlBar accepts above, so the
    // permission starts with the derived class.
    baseBar.SetDockSite(&mdiFrame);
    EXPECT_FALSE(baseBar.QueryDockSiteMDIFrame());
}

namespace
{
// A floating frame class that counts its live objects.
class CountedMiniFrame : public CQVTPMiniFrameWnd
{
    // The bar is given only a runtime class and creates the frame from it, which needs a class
    // that supports dynamic creation.
    DECLARE_DYNCREATE(CountedMiniFrame)
public:
    CountedMiniFrame() { ++s_nLive; }
    ~CountedMiniFrame() override { --s_nLive; }
    static int s_nLive;
};
IMPLEMENT_DYNCREATE(CountedMiniFrame, CQVTPMiniFrameWnd)
int CountedMiniFrame::s_nLive = 0;
} // namespace

// The frame a bar floats into frees itself when its window goes, once (it used to stay
// behind as a lost object).
TEST_F(Floating, TheFloatingFrameGoesWithItsWindow)
{
    bar.m_pMiniFrameClass = RUNTIME_CLASS(CountedMiniFrame);
    ASSERT_TRUE(bar.FloatControlBar(CRect(100, 100, 200, 126), 0, FALSE));
    // Deliberately not passed to Track: this test destroys the frame itself, and TearDown would
    // otherwise use the pointer again.
    CQVTPMiniFrameWnd* pMini = bar.GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);
    EXPECT_TRUE(pMini->IsKindOf(RUNTIME_CLASS(CountedMiniFrame)));
    EXPECT_EQ(CountedMiniFrame::s_nLive, 1);
    // The dock site's dock manager lists it while it lives.
    EXPECT_TRUE(pSite->GetDockManager()->GetMiniFrames().Find(pMini) != NULL);
    // The bar leaves the frame first. Destroying a window destroys its children, so the bar's
    // window would otherwise go with the mini frame.
    ASSERT_TRUE(bar.Dock(NULL, NULL, 2));
    pMini->DestroyWindow();
    // No delete is written anywhere in the test, so the count can only fall to 0 because the
    // object freed itself with its window.
    EXPECT_EQ(CountedMiniFrame::s_nLive, 0);
    EXPECT_TRUE(pSite->GetDockManager()->GetMiniFrames().IsEmpty());
}

namespace
{
// Records the window-position menu instead of showing it.
class MenuRecordingBar : public TestBar
{
public:
    BOOL OnBeforeShowPaneMenu(CMenu& menu) override
    {
        // GetMenuState answers -1, with all bits set, for an item that is not in the menu. A
        // missing item is therefore recorded as grey too.
        m_bTabbedDocumentGrey = (menu.GetMenuState(static_cast<UINT>(PaneMenuTabbedDocument), MF_BYCOMMAND) &
                                 MF_GRAYED) != 0;
        menu.GetMenuString(0, m_strFirst, MF_BYPOSITION);
        // FALSE keeps the menu from being shown. A displayed menu would wait for input and stop
        // the test.
        return FALSE;
    }
    // With m_bOwnTexts on, each text carries its own id, so a menu line reveals which string was
    // asked for. Otherwise the toolkit's loader answers.
    BOOL LoadPaneMenuString(UINT nID, CString& strText) override
    {
        if (m_bOwnTexts)
        {
            strText.Format(_T("item %u"), nID);
            return TRUE;
        }
        return TestBar::LoadPaneMenuString(nID, strText);
    }
    BOOL m_bTabbedDocumentGrey = FALSE;
    BOOL m_bOwnTexts = FALSE;
    CString m_strFirst;
};
} // namespace

// "Tabbed Document" is offered only where the dock site is a toolkit MDI frame that takes
// tabbed documents; a class-library MDI frame does not count.
TEST(PaneMenu, TabbedDocumentFollowsTheDockSitesAnswer)
{
    CQVTPContextMenuManager menus;
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(400, 300, 400));
    CQVTPMDIFrameWnd toolkitMDI;
    NoTabbedDocumentsFrame refusingMDI;
    CMDIFrameWnd libraryMDI;
    CFrameWnd plainFrame;
    struct
    {
        const char* name;
        CFrameWnd* site;
        BOOL grey;
    } cases[] = {
        {"toolkit MDI frame", &toolkitMDI, FALSE},
        {"toolkit MDI frame refusing tabbed documents", &refusingMDI, TRUE},
        {"class-library MDI frame", &libraryMDI, TRUE},
        {"plain frame", &plainFrame, TRUE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MenuRecordingBar bar;
        bar.SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat | CQVTPBaseControlBar::BarCanClose);
        bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        ASSERT_TRUE(bar.CreateIn(&frame, 40));
        // Set after creation so that the case's frame takes the place of any site found while the
        // window was made. The real parent stays the same in each case, and only the site varies.
        bar.SetDockSite(c.site);
        // The call reports TRUE although the hook stopped the display: the request counts as
        // handled.
        EXPECT_TRUE(bar.ShowPaneMenu(CPoint(10, 10)));
        EXPECT_EQ(bar.m_bTabbedDocumentGrey, c.grey);
    }
}

// The menu's texts come through the bar's string loader: the toolkit's strings, or a kind
// of bar's own.
TEST(PaneMenu, TextsComeThroughTheBarsStringLoader)
{
    CQVTPContextMenuManager menus;
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(400, 300, 400));
    MenuRecordingBar bar;
    bar.SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat);
    bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    ASSERT_TRUE(bar.CreateIn(&frame, 40));

    CString str;
    const struct
    {
        UINT id;
        const TCHAR* text;
    } strings[] = {{17039, _T("&Floating")}, {17040, _T("&Docking")}, {17088, _T("&Tabbed Document")},
                   {17041, _T("&Auto Hide")}, {17042, _T("&Hide")}};
    for (const auto& s : strings)
    {
        EXPECT_TRUE(bar.LoadPaneMenuString(s.id, str)) << s.id;
        EXPECT_EQ(str, CString(s.text)) << s.id;
    }
    EXPECT_FALSE(bar.LoadPaneMenuString(65000, str)); // no such string

    EXPECT_TRUE(bar.ShowPaneMenu(CPoint(10, 10)));
    EXPECT_EQ(bar.m_strFirst, CString(_T("&Floating")));
    // The same bar is asked again. The new text appears only if the menu is built and its strings
    // are loaded for each request, and 17039 is the id behind its first line.
    bar.m_bOwnTexts = TRUE;
    EXPECT_TRUE(bar.ShowPaneMenu(CPoint(10, 10)));
    EXPECT_EQ(bar.m_strFirst, CString(_T("item 17039")));
}
