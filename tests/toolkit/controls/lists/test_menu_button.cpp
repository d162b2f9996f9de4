// The menu button: the split click, the arrow glyph and the menu's corner, the command
// reported to the parent, and Enter while a toolkit popup menu is open.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPContextMenuManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuButton.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Identifies the button in WM_COMMAND, so CCommandParent can pick out its notifications.
const UINT kButtonId = 601;

// The menu tracking replaced: the point is recorded and a set command chosen.
class CTestMenuButton : public CQVTPMenuButton
{
public:
    std::vector<CPoint> tracked;
    UINT nChoice = 0;

protected:
    // Returns at once instead of running a modal menu loop, which would block the test until
    // someone closed the menu. A result of 0 stands for a menu closed without a choice.
    UINT TrackMenu(HMENU, CPoint ptScreen) override
    {
        tracked.push_back(ptScreen);
        return nChoice;
    }
};

class CCommandParent : public CWnd
{
public:
    std::vector<WPARAM> commands;

protected:
    // Keeps the whole wParam, since its high word holds the notification code. The message is then
    // passed on, so MFC's normal handling still takes place.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kButtonId)
            commands.push_back(wParam);
        return CWnd::OnCommand(wParam, lParam);
    }
};

class MenuButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(100, 100, 400, 300), NULL,
                                      0));
        ASSERT_TRUE(m_button.Create(_T(""), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 20, 130, 44), &m_parent,
                                    kButtonId));
        m_menu.CreatePopupMenu();
        m_menu.AppendMenu(MF_STRING, 42, _T("Item"));
        // The button receives the bare handle. The fixture's CMenu still owns the menu and
        // outlives the button's window.
        m_button.m_hMenu = m_menu.GetSafeHmenu();
    }
    void TearDown() override
    {
        m_button.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // The point is in client coordinates of the button, which is 120 by 24.
    void Click(CPoint pt)
    {
        m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    CCommandParent m_parent;
    CTestMenuButton m_button;
    CMenu m_menu;
};

TEST_F(MenuButtonTest, SplitButtonClicksLeftOfTheArrowAndOpensTheMenuOnIt)
{
    // With this set the button is split: the part left of the arrow reports a click and opens no
    // menu.
    m_button.m_bDefaultClick = TRUE;
    Click(CPoint(10, 12));
    EXPECT_TRUE(m_button.tracked.empty());
    ASSERT_EQ(1u, m_parent.commands.size());
    EXPECT_EQ(MAKEWPARAM(kButtonId, BN_CLICKED), m_parent.commands[0]);

    // The arrow part: the menu opens; closed without a choice nothing is reported.
    const int xArrow = 120 - CQVTPMenuGlyphs::Size().cx - 10 + 2;
    // The arrow part starts at the button's width less the glyph and 10 pixels, and the extra 2
    // puts the click just inside. With a glyph 16 wide, for example, it would start at 94 and the
    // click would land at 96.
    Click(CPoint(xArrow, 12));
    ASSERT_EQ(1u, m_button.tracked.size());
    EXPECT_EQ(0, m_button.m_nMenuResult);
    EXPECT_EQ(1u, m_parent.commands.size());
    EXPECT_FALSE(m_button.IsMenuActive());

    m_button.nChoice = 42;
    Click(CPoint(xArrow, 12));
    // The chosen command is left in m_nMenuResult, while the parent gets an ordinary BN_CLICKED
    // and has to read the choice from the button.
    EXPECT_EQ(42, m_button.m_nMenuResult);
    ASSERT_EQ(2u, m_parent.commands.size());
    EXPECT_EQ(MAKEWPARAM(kButtonId, BN_CLICKED), m_parent.commands[1]);
}

TEST_F(MenuButtonTest, MenuCornerAndArrowGlyphFollowTheSide)
{
    // Screen coordinates, because TrackMenu is given a screen point.
    CRect rectWindow;
    m_button.GetWindowRect(rectWindow);
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    const CRect rect(0, 0, 120, 24);
    const CRect rectArrow(rect.right - 10 - sizeGlyph.cx, 0, rect.right, rect.bottom);
    const int nState = CQVTPMenuGlyphs::GetStateForBackground(qvtpGlobalData.ColorBtnText);

    CWindowDC screen(NULL);
    // One bitmap takes the button's own drawing and the other the glyph drawn directly, for a
    // pixel by pixel comparison.
    CDC dc, dcExpected;
    dc.CreateCompatibleDC(&screen);
    dcExpected.CreateCompatibleDC(&screen);
    CBitmap bmp, bmpExpected;
    bmp.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
    bmpExpected.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    CBitmap* pOldExpected = dcExpected.SelectObject(&bmpExpected);

    // A down arrow puts the menu at the button's lower left corner, a right arrow at its upper
    // right one, and the glyph changes with it.
    struct Case
    {
        BOOL right;
        int glyph;
        CPoint corner;
    } cases[] = {{FALSE, 13, CPoint(rectWindow.left, rectWindow.bottom)},
                 {TRUE, 14, CPoint(rectWindow.right, rectWindow.top)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.glyph);
        m_button.m_bRightArrow = c.right;
        m_button.tracked.clear();
        m_button.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        ASSERT_EQ(1u, m_button.tracked.size());
        EXPECT_EQ(c.corner, m_button.tracked[0]);

        dc.FillSolidRect(rect, RGB(255, 255, 255));
        dcExpected.FillSolidRect(rect, RGB(255, 255, 255));
        m_button.OnDrawText(&dc, rect, 0);
        CQVTPMenuGlyphs::DrawCentered(&dcExpected, c.glyph, rectArrow, nState);
        // nInk counts the expected pixels that are not white. Without it two blank bitmaps would
        // also agree and the test would pass with no arrow drawn.
        int nDiffer = 0, nInk = 0;
        for (int y = rectArrow.top; y < rectArrow.bottom; y++)
            for (int x = rectArrow.left; x < rectArrow.right; x++)
            {
                const COLORREF clr = dcExpected.GetPixel(x, y);
                nDiffer += clr != dc.GetPixel(x, y);
                nInk += clr != RGB(255, 255, 255);
            }
        EXPECT_GT(nInk, 0);
        EXPECT_EQ(0, nDiffer);
    }
    // Space opens it too.
    m_button.tracked.clear();
    m_button.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(1u, m_button.tracked.size());
    // The old bitmaps go back in before bmp and bmpExpected are destroyed, as GDI does not delete
    // a selected bitmap.
    dc.SelectObject(pOld);
    dcExpected.SelectObject(pOldExpected);
}

TEST_F(MenuButtonTest, EnterOpensTheMenuUnlessAToolkitPopupMenuIsOpen)
{
    // No message loop runs here, so the message is built by hand and given straight to
    // PreTranslateMessage; TRUE means the button has used it up.
    MSG msg = {m_button.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(m_button.PreTranslateMessage(&msg));
    EXPECT_EQ(1u, m_button.tracked.size());

    CQVTPPopupMenu popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    // Set by hand to imitate an open popup. While it is set, Enter must be left to others: FALSE
    // is returned and the count stays at 1.
    CQVTPPopupMenu::m_pActivePopupMenu = &popup;
    EXPECT_FALSE(m_button.PreTranslateMessage(&msg));
    EXPECT_EQ(1u, m_button.tracked.size());
    // The pointer is static, so it is cleared before popup goes away; otherwise it would point to
    // a dead object in later tests.
    CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    popup.DestroyWindow();
}
}

namespace
{
// The application's context menu manager: records what it is asked to track and answers a
// set command.
class CRecordingMenuManager : public CQVTPContextMenuManager
{
public:
    // One tracking request; the menu and owner are kept as plain references for comparison and are
    // not owned here.
    struct Call
    {
        HMENU hMenu;
        CPoint pt;
        CWnd* pOwner;
    };
    std::vector<Call> calls;
    UINT nChoice = 0;
    UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL) override
    {
        calls.push_back({hmenuPopup, CPoint(x, y), pWndOwner});
        return nChoice;
    }
};
} // namespace

// "System menu" 0: the menu goes to the application's context menu manager, at the button's
// lower left corner, and its answer is the button's result.
TEST(MenuButtonTracking, WithoutTheSystemMenuTheContextMenuManagerTracks)
{
    CCommandParent parent;
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(100, 100, 400, 300), NULL, 0));
    CQVTPMenuButton button;
    ASSERT_TRUE(button.Create(_T(""), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 20, 130, 44), &parent, kButtonId));
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 42, _T("Item"));
    button.m_hMenu = menu.GetSafeHmenu();
    {
        // The inner block limits the manager's life: the global pointer is set to it on
        // construction and must be null again once the block ends.
        CRecordingMenuManager manager;
        ASSERT_EQ(&manager, g_pQVTPContextMenuManager);
        manager.nChoice = 42;
        button.m_bOSMenu = FALSE;
        // The button is not split here, so a click at the far left opens the menu too.
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        ASSERT_EQ(1u, manager.calls.size());
        EXPECT_EQ(menu.GetSafeHmenu(), manager.calls[0].hMenu);
        // The popup parent has no border, so its origin is 100, 100. The button's left 10 and
        // bottom 44 give 110 and 144.
        EXPECT_EQ(CPoint(110, 144), manager.calls[0].pt) << "the button's lower left corner on screen";
        EXPECT_EQ(&button, manager.calls[0].pOwner);
        EXPECT_EQ(42, button.m_nMenuResult);
        ASSERT_EQ(1u, parent.commands.size());
    }
    EXPECT_EQ(nullptr, g_pQVTPContextMenuManager);
    button.DestroyWindow();
    parent.DestroyWindow();
}
