// The popup menu window: placement on a fake work area, keys through a menu chain,
// sub-menu open and close delays, scrolling by wheel, hit codes, tracked menus and the
// show-all row.
#include "QVTPCommandManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerVS2005.h"
#include "QVTPVisualManagerVS2012.h"
#include "QVTPVisualManagerXP.h"
#include "contrast.h"

#include <afxadv.h>
#include <afxcmn.h>
#include <afxframe.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace
{
CRect g_rectWork(0, 0, 800, 600);
CRect FakeWorkArea(CPoint)
{
    return g_rectWork;
}

// Key names come from the keyboard layout (see the key-name tests).
CString LayoutName(UINT vk, bool extended = false)
{
    const UINT scan = ::MapVirtualKey(vk, MAPVK_VK_TO_VSC);
    TCHAR sz[50] = {0};
    ::GetKeyNameText((LONG)((scan << 16) + 1) | (extended ? 0x1000000 : 0), sz, 50);
    CString s(sz);
    s.MakeLower();
    if (!s.IsEmpty() && s[0] >= 'a' && s[0] <= 'z')
        s.SetAt(0, (TCHAR)(s[0] - 'a' + 'A'));
    return s;
}

void SetKeyDown(BYTE vk, bool down)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[vk] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// Apple, Banana (disabled), separator, Cherry, Dates (sub-menu: Dried, Fresh).
HMENU MakeFruitMenu()
{
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenu(hSub, MF_STRING, 201, _T("&Dried"));
    ::AppendMenu(hSub, MF_STRING, 202, _T("&Fresh"));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 101, _T("&Apple"));
    ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, 102, _T("&Banana"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_STRING, 103, _T("&Cherry"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub, _T("Da&tes"));
    return hMenu;
}

HMENU MakeLongMenu(int nItems)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < nItems; i++)
    {
        CString s;
        s.Format(_T("Item %d"), i);
        ::AppendMenu(hMenu, MF_STRING, 1000 + i, s);
    }
    return hMenu;
}

// The menus' commands have handlers here, so the command-UI update enables them; Banana
// (102) stays disabled through its update handler, as a handled command is enabled
// whatever the menu template said.
class MenuFrame : public CFrameWnd
{
protected:
    afx_msg void OnFruit(UINT) {}
    afx_msg void OnUpdateBanana(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateGrapes(CCmdUI* pCmdUI) { pCmdUI->SetCheck(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuFrame, CFrameWnd)
ON_COMMAND_RANGE(100, 2000, OnFruit)
ON_UPDATE_COMMAND_UI(102, OnUpdateBanana)
ON_UPDATE_COMMAND_UI(150, OnUpdateGrapes)
END_MESSAGE_MAP()

class PopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        CQVTPToolBar::Statics().MenuShadows = FALSE;
        CQVTPPopupMenu::ResetStatics();
        CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
        CQVTPPopupMenuBar::SetMenuShowDelay(400);
        g_rectWork = CRect(0, 0, 800, 600);
        CQVTPPopupMenu::WorkAreaProvider = FakeWorkArea;
        frame = new MenuFrame;
        ASSERT_TRUE(frame->Create(NULL, _T("Popup menus"), WS_POPUP, CRect(100, 100, 500, 400)));
    }
    void TearDown() override
    {
        if (CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu())
            pActive->DestroyWindow();
        for (HWND hwnd : popups)
            if (::IsWindow(hwnd))
                ::DestroyWindow(hwnd);
        frame->DestroyWindow();
        SetKeyDown(VK_SHIFT, false);
        SetKeyDown(VK_CONTROL, false);
        CQVTPPopupMenu::ResetStatics();
        CQVTPPopupMenuBar::SetMenuShowDelay(-1);
        CQVTPToolBar::Statics().Reset();
        CCmdUsageCount::SetOptions(0, 5);
    }
    // A context popup of the frame (commands to the frame) at a screen point.
    CQVTPPopupMenu* Open(HMENU hMenu, int x, int y, BOOL bTrack = FALSE)
    {
        CQVTPPopupMenu* pPopup = new CQVTPPopupMenu;
        pPopup->SetTrackMode(bTrack);
        if (!pPopup->CreateMenuWindow(frame, x, y, hMenu, FALSE, TRUE))
        {
            // The popup has freed itself with its window.
            return NULL;
        }
        popups.push_back(pPopup->GetSafeHwnd());
        return pPopup;
    }
    static CRect WindowRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        return rect;
    }
    UINT PostedCommand()
    {
        MSG msg;
        UINT uiCmd = 0;
        while (::PeekMessage(&msg, frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            uiCmd = LOWORD(msg.wParam);
        return uiCmd;
    }
    CFrameWnd* frame = NULL;
    std::vector<HWND> popups;
};
} // namespace

// ---- placement -------------------------------------------------------------------------------------

TEST_F(PopupTest, OpensFiveInsideTheParentAtMinusOne)
{
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), -1, -1);
    ASSERT_TRUE(pPopup != NULL);
    CPoint ptClient(0, 0);
    frame->ClientToScreen(&ptClient);
    EXPECT_EQ(ptClient + CPoint(5, 5), WindowRect(pPopup).TopLeft());
}

TEST_F(PopupTest, PlacementOnTheWorkArea)
{
    struct Case
    {
        const char* name;
        CPoint pt;
        BOOL bLong;
        // Expected from the menu size: -1 "right edge - width - 1", -2 "work top".
        int xKind, yKind;
        BOOL bScrollable;
    } cases[] = {
        {"fits", CPoint(100, 100), FALSE, 0, 0, FALSE},
        {"near the right edge flips left", CPoint(790, 100), FALSE, -1, 0, FALSE},
        {"beyond the right edge is clamped first", CPoint(900, 100), FALSE, -1, 0, FALSE},
        {"near the bottom goes above the point", CPoint(100, 590), FALSE, 0, -3, FALSE},
        {"taller than the work area scrolls", CPoint(100, 0), TRUE, 0, -2, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HMENU hMenu = c.bLong ? MakeLongMenu(80) : MakeFruitMenu();
        CQVTPPopupMenu* pPopup = Open(hMenu, c.pt.x, c.pt.y);
        ASSERT_TRUE(pPopup != NULL);
        const CRect rect = WindowRect(pPopup);
        const CSize size = pPopup->GetMenuSize();
        EXPECT_EQ(size, rect.Size());
        const int xExpected = c.xKind == -1 ? g_rectWork.right - size.cx - 1 : c.pt.x;
        EXPECT_EQ(xExpected, rect.left);
        int yExpected = c.pt.y;
        if (c.yKind == -2)
            yExpected = g_rectWork.top;
        else if (c.yKind == -3)
            yExpected = c.pt.y - size.cy;
        EXPECT_EQ(yExpected, rect.top);
        EXPECT_EQ(c.bScrollable, pPopup->IsScrollable());
        if (c.bScrollable)
        {
            EXPECT_EQ(g_rectWork.Height(), size.cy);
        }
        EXPECT_LE(rect.right, g_rectWork.right);
        pPopup->DestroyWindow();
    }
}

TEST_F(PopupTest, MaximumHeightCutsToWholeRows)
{
    CQVTPPopupMenu* pPopup = new CQVTPPopupMenu;
    pPopup->SetMaxHeight(100);
    ASSERT_TRUE(pPopup->CreateMenuWindow(frame, 100, 100, MakeLongMenu(30), FALSE, TRUE));
    popups.push_back(pPopup->GetSafeHwnd());
    const int nBorder = pPopup->GetBorderSize();
    const int nRow = pPopup->GetMenuBar()->GetRowHeight();
    EXPECT_EQ(((100 - 2 * nBorder) / nRow) * nRow + 2 * nBorder + 2, pPopup->GetMenuSize().cy);
    EXPECT_TRUE(pPopup->IsHeightLimited());
    EXPECT_TRUE(pPopup->IsScrollable());
}

namespace
{
// A horizontal toolbar at the top of the frame with one menu button.
struct MenuButtonBar
{
    CQVTPToolBar bar;
    CQVTPToolbarMenuButton* pButton = NULL;
    BOOL Create(CFrameWnd* pFrame, HMENU hMenu)
    {
        if (!bar.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1))
            return FALSE;
        CQVTPToolbarMenuButton button(0, hMenu, -1, _T("&Fruit"));
        ::DestroyMenu(hMenu);
        button.m_bText = TRUE;
        bar.InsertButtonCopy(button);
        bar.SetWindowPos(NULL, 0, 0, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.ArrangeButtons();
        pButton = static_cast<CQVTPToolbarMenuButton*>(bar.GetButton(0));
        return TRUE;
    }
    CRect ButtonOnScreen()
    {
        CRect rect = pButton->Rect();
        bar.ClientToScreen(&rect);
        return rect;
    }
};
} // namespace

TEST_F(PopupTest, ToolbarMenuOpensBelowItsButtonOrAboveWhenThereIsNoRoom)
{
    MenuButtonBar mb;
    ASSERT_TRUE(mb.Create(frame, MakeFruitMenu()));
    const CRect rectButton = mb.ButtonOnScreen();
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    CQVTPPopupMenu* pPopup = mb.pButton->GetPopupMenu();
    ASSERT_TRUE(pPopup != NULL);
    EXPECT_EQ(CQVTPPopupMenu::DropBelow, pPopup->GetDropDirection());
    EXPECT_EQ(CPoint(rectButton.left, rectButton.bottom - 1), WindowRect(pPopup).TopLeft());
    const CSize size = pPopup->GetMenuSize();
    pPopup->DestroyWindow();
    EXPECT_EQ(NULL, mb.pButton->GetPopupMenu());

    // The work area ends just below the button; above it there is room.
    g_rectWork = CRect(0, rectButton.top - 1000, 800, rectButton.bottom + 10);
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    pPopup = mb.pButton->GetPopupMenu();
    EXPECT_EQ(CQVTPPopupMenu::DropAbove, pPopup->GetDropDirection());
    EXPECT_EQ(CPoint(rectButton.left, rectButton.top - size.cy), WindowRect(pPopup).TopLeft());
    pPopup->DestroyWindow();

    // Room neither above nor below: the larger side below, cut and scrolling.
    g_rectWork = CRect(0, rectButton.top - 5, 800, rectButton.bottom + 40);
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    pPopup = mb.pButton->GetPopupMenu();
    EXPECT_TRUE(pPopup->IsScrollable());
    EXPECT_EQ(rectButton.bottom - 1, WindowRect(pPopup).top);
    EXPECT_EQ(g_rectWork.bottom, WindowRect(pPopup).bottom);
    pPopup->DestroyWindow();
    mb.bar.DestroyWindow();
}

TEST_F(PopupTest, SubMenuThatDoesNotFitRightOpensLeftOfItsParent)
{
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 700, 100);
    ASSERT_TRUE(pPopup != NULL);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CQVTPToolbarMenuButton* pDates = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pBar->GetButton(4));
    ASSERT_TRUE(pDates != NULL);
    ASSERT_TRUE(pDates->OpenPopupMenu(pBar));
    CQVTPPopupMenu* pSub = pDates->GetPopupMenu();
    ASSERT_TRUE(pSub != NULL);
    EXPECT_EQ(pPopup, pSub->GetParentPopupMenu());
    EXPECT_EQ(CQVTPPopupMenu::DropLeft, pSub->GetDropDirection());
    EXPECT_EQ(WindowRect(pPopup).left - pSub->GetMenuSize().cx, WindowRect(pSub).left);
}

// ---- keys -------------------------------------------------------------------------------------------

TEST_F(PopupTest, ArrowsHomeEndAndTabMoveOverSeparatorsAndWrap)
{
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 100, 100);
    ASSERT_TRUE(pPopup != NULL);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    struct Step
    {
        UINT vk;
        bool shift;
        int expected;
    } steps[] = {
        {VK_DOWN, false, 0}, {VK_DOWN, false, 1}, // disabled items are reached
        {VK_DOWN, false, 3},                      // over the separator
        {VK_END, false, 4},  {VK_DOWN, false, 0}, // wraps
        {VK_UP, false, 4},   {VK_HOME, false, 0}, {VK_TAB, false, 1}, {VK_TAB, true, 0},
    };
    for (const Step& s : steps)
    {
        SetKeyDown(VK_SHIFT, s.shift);
        pPopup->SendMessage(WM_KEYDOWN, s.vk);
        EXPECT_EQ(s.expected, pBar->GetHighlightedIndex()) << s.vk;
    }
    EXPECT_EQ(0u, PostedCommand());
}

TEST_F(PopupTest, MnemonicRunsItsCommandAndClosesTheMenu)
{
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 100, 100);
    const HWND hwnd = pPopup->GetSafeHwnd();
    pPopup->SendMessage(WM_KEYDOWN, 'C');
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(103u, PostedCommand());
    EXPECT_EQ(3, CQVTPPopupMenuBar::lastCommandIndex);
}

TEST_F(PopupTest, MnemonicOfADisabledItemClosesWithoutCommandAndEnterOnItDoesNothing)
{
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 100, 100);
    const HWND hwnd = pPopup->GetSafeHwnd();
    pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    ASSERT_EQ(1, pPopup->GetMenuBar()->GetHighlightedIndex());
    pPopup->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_TRUE(::IsWindow(hwnd));
    pPopup->SendMessage(WM_KEYDOWN, 'B');
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(0u, PostedCommand());
}

namespace
{
// How many pixels of the rectangle differ clearly from the colour in a bitmap.
int CountDifferent(HDC hdc, const CRect& rect, COLORREF clr)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
        {
            const COLORREF c = ::GetPixel(hdc, x, y);
            if (abs(GetRValue(c) - GetRValue(clr)) > 40 || abs(GetGValue(c) - GetGValue(clr)) > 40 ||
                abs(GetBValue(c) - GetBValue(clr)) > 40)
                n++;
        }
    return n;
}
} // namespace

// The bar keeps no gripper strip out of the popup: every row fits the client area, and the
// sub-menu row paints its arrow at its right end (a plain row paints nothing there).
TEST_F(PopupTest, RowsFitTheClientAndASubMenuRowPaintsItsArrow)
{
    ::SetCursorPos(0, 0); // away from the menu
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 100, 100);
    ASSERT_TRUE(pPopup != NULL);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    EXPECT_EQ(rectClient.Width(), WindowRect(pBar).Width()) << "the bar keeps a strip out of its client area";
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        const CRect rect = pBar->GetButton(i)->Rect();
        EXPECT_GE(rect.left, rectClient.left) << i;
        EXPECT_LE(rect.right, rectClient.right) << i;
    }

    HDC hdc = ::CreateCompatibleDC(NULL);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = rectClient.Width();
    bmi.bmiHeader.biHeight = -rectClient.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    ASSERT_NE(hbm, nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    pBar->DoPaint(CDC::FromHandle(hdc));
    const struct
    {
        int iRow;
        bool bArrow;
    } rows[] = {{4, true}, {3, false}}; // Dates, Cherry
    for (const auto& row : rows)
    {
        const CRect rect = pBar->GetButton(row.iRow)->Rect();
        const COLORREF clrFace = ::GetPixel(hdc, rect.right - 8, rect.top + 1);
        const int nMarked = CountDifferent(hdc, CRect(rect.right - 16, rect.top + 3, rect.right - 2, rect.bottom - 3), clrFace);
        if (row.bArrow)
            EXPECT_GE(nMarked, 4) << "no arrow at the end of row " << row.iRow;
        else
            EXPECT_EQ(nMarked, 0) << "row " << row.iRow;
    }
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
}

// The mouse rested on Dates until its sub-menu opened: Right enters that sub-menu at its
// first item (it used to find the sub-menu open already and do nothing in a context menu, or
// move to the next menu of a menu bar), Enter runs that item.
TEST_F(PopupTest, RightEntersASubMenuTheDelayOpened)
{
    ::SetCursorPos(0, 0);
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 200, 200);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CQVTPToolbarMenuButton* pDates = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pBar->GetButton(4));
    pBar->HighlightItem(4);
    pBar->SendMessage(WM_TIMER, CQVTPPopupMenuBar::TimerOpenSubMenu);
    CQVTPPopupMenu* pSub = pDates->GetPopupMenu();
    ASSERT_TRUE(pSub != NULL);
    EXPECT_EQ(-1, pSub->GetMenuBar()->GetHighlightedIndex());
    // The key reaches the sub-menu (the active one) or its parent: either way it goes in.
    pSub->SendMessage(WM_KEYDOWN, VK_RIGHT);
    ASSERT_EQ(pSub, pDates->GetPopupMenu());
    EXPECT_EQ(0, pSub->GetMenuBar()->GetHighlightedIndex());
    pSub->SendMessage(WM_KEYDOWN, VK_RIGHT); // on Dried, no sub-menu: nowhere to go in a context menu
    EXPECT_EQ(pSub, pDates->GetPopupMenu());
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT); // from the parent: already in, stays
    EXPECT_EQ(0, pSub->GetMenuBar()->GetHighlightedIndex());
    pSub->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(201u, PostedCommand());
}

TEST_F(PopupTest, RightOpensTheSubMenuAtItsFirstItemLeftAndEscCloseOnlyIt)
{
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 100, 100);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    pPopup->SendMessage(WM_KEYDOWN, VK_END);
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    CQVTPToolbarMenuButton* pDates = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pBar->GetButton(4));
    CQVTPPopupMenu* pSub = pDates->GetPopupMenu();
    ASSERT_TRUE(pSub != NULL);
    EXPECT_EQ(0, pSub->GetMenuBar()->GetHighlightedIndex());
    const HWND hwndSub = pSub->GetSafeHwnd();
    pSub->SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
    EXPECT_EQ(NULL, pDates->GetPopupMenu());

    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    pSub = pDates->GetPopupMenu();
    ASSERT_TRUE(pSub != NULL);
    const HWND hwndSub2 = pSub->GetSafeHwnd();
    pSub->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(hwndSub2));
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));

    // Right on an item without sub-menu in a context menu does nothing.
    pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
    const HWND hwnd = pPopup->GetSafeHwnd();
    pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(PopupTest, TrackedMenuReturnsTheCommandAndPostsNothing)
{
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 100, 100, TRUE);
    ASSERT_TRUE(pPopup != NULL);
    EXPECT_EQ(pPopup, CQVTPPopupMenu::GetActiveMenu());
    pPopup->SendMessage(WM_KEYDOWN, 'A');
    EXPECT_EQ(101u, CQVTPPopupMenuBar::TrackedCommand);
    EXPECT_EQ(0u, PostedCommand());
    EXPECT_EQ(NULL, CQVTPPopupMenu::GetActiveMenu());
}

// ---- sub-menu delays -------------------------------------------------------------------------------------

TEST_F(PopupTest, SubMenuOpensAfterTheDelayAndClosesAfterLeavingIt)
{
    ::SetCursorPos(0, 0); // away from the menus
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 200, 200);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CQVTPToolbarMenuButton* pDates = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pBar->GetButton(4));

    pBar->HighlightItem(4); // the mouse rests on "Dates"
    EXPECT_EQ(pDates, pBar->GetDelayedOpen());
    EXPECT_EQ(NULL, pDates->GetPopupMenu()); // not before timer 1
    pBar->SendMessage(WM_TIMER, CQVTPPopupMenuBar::TimerOpenSubMenu);
    ASSERT_TRUE(pDates->GetPopupMenu() != NULL);

    pBar->HighlightItem(0); // moves to "Apple": the close is scheduled
    EXPECT_EQ(pDates, pBar->GetDelayedClose());
    EXPECT_TRUE(pDates->IsClosePending());
    pBar->HighlightItem(4); // back before the delay: nothing closes
    EXPECT_EQ(NULL, pBar->GetDelayedClose());
    EXPECT_FALSE(pDates->IsClosePending());
    ASSERT_TRUE(pDates->GetPopupMenu() != NULL);

    pBar->HighlightItem(3);
    const HWND hwndSub = pDates->GetPopupMenu()->GetSafeHwnd();
    pBar->SendMessage(WM_TIMER, CQVTPPopupMenuBar::TimerCloseSubMenu);
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_EQ(NULL, pDates->GetPopupMenu());
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
}

TEST(MenuShowDelay, ReadsTheDesktopSettingCappedAt5000)
{
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, NULL, 0,
                                               KEY_READ | KEY_WRITE, NULL, &hKey, NULL));
    WCHAR szOld[32] = L"";
    DWORD cbOld = sizeof(szOld);
    const BOOL bHadValue = ::RegQueryValueExW(hKey, L"MenuShowDelay", NULL, NULL, (LPBYTE)szOld, &cbOld) == ERROR_SUCCESS;
    struct Case
    {
        const WCHAR* value; // null: missing
        int expected;
    } cases[] = {{L"0", 0}, {L"10000", 5000}, {L"250", 250}, {NULL, 500}};
    for (const Case& c : cases)
    {
        if (c.value != NULL)
            ::RegSetValueExW(hKey, L"MenuShowDelay", 0, REG_SZ, (const BYTE*)c.value,
                             (DWORD)((wcslen(c.value) + 1) * sizeof(WCHAR)));
        else
            ::RegDeleteValueW(hKey, L"MenuShowDelay");
        CQVTPPopupMenuBar::SetMenuShowDelay(-1);
        EXPECT_EQ(c.expected, CQVTPPopupMenuBar::GetMenuShowDelay());
    }
    if (bHadValue)
        ::RegSetValueExW(hKey, L"MenuShowDelay", 0, REG_SZ, (const BYTE*)szOld, cbOld);
    ::RegCloseKey(hKey);
    CQVTPPopupMenuBar::SetMenuShowDelay(-1);
}

// ---- scrolling and hit codes --------------------------------------------------------------------------------

TEST_F(PopupTest, WheelScrollsOneRowPer120Units)
{
    g_rectWork = CRect(0, 0, 800, 300);
    CQVTPPopupMenu* pPopup = Open(MakeLongMenu(40), 100, 0);
    ASSERT_TRUE(pPopup->IsScrollable());
    CQVTPPopupMenu::m_pActivePopupMenu = pPopup;
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    EXPECT_TRUE(pPopup->m_rectScrollUp.IsRectEmpty());
    EXPECT_FALSE(pPopup->m_rectScrollDn.IsRectEmpty());
    pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-240), MAKELPARAM(150, 150));
    EXPECT_EQ(2, pBar->GetOffset());
    EXPECT_FALSE(pPopup->m_rectScrollUp.IsRectEmpty()); // now it can scroll up
    pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)60), MAKELPARAM(150, 150));
    EXPECT_EQ(2, pBar->GetOffset());
    pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)120), MAKELPARAM(150, 150));
    EXPECT_EQ(1, pBar->GetOffset());
    // The first row scrolled out lies above the bar's client area.
    EXPECT_EQ(-pBar->GetRowHeight() + 1, pBar->GetButton(0)->Rect().top);

    // Keys scroll the highlighted row into view.
    pPopup->SendMessage(WM_KEYDOWN, VK_END);
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    EXPECT_LE(pBar->GetButton(39)->Rect().bottom, rectClient.bottom);
    EXPECT_TRUE(pPopup->m_rectScrollDn.IsRectEmpty());
}

TEST_F(PopupTest, HitCodesOfShadowStripsInsideAndOutside)
{
    CQVTPToolBar::Statics().MenuShadows = TRUE;
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 100, 100);
    const int nDepth = pPopup->GetShadowDepth();
    ASSERT_GT(nDepth, 0);
    const CRect rect = WindowRect(pPopup);
    EXPECT_EQ(pPopup->GetMenuSize() + CSize(nDepth, nDepth), rect.Size());
    EXPECT_EQ(CQVTPPopupMenu::HitShadowRight, pPopup->HitTestPoint(CPoint(rect.right - 1, rect.top + 10)));
    EXPECT_EQ(CQVTPPopupMenu::HitShadowBottom, pPopup->HitTestPoint(CPoint(rect.left + 10, rect.bottom - 1)));
    EXPECT_EQ(CQVTPPopupMenu::HitInside, pPopup->HitTestPoint(rect.CenterPoint()));
    EXPECT_EQ(CQVTPPopupMenu::HitOutside, pPopup->HitTestPoint(CPoint(rect.right + 5, rect.top)));
}

// ---- show all ------------------------------------------------------------------------------------------------

// Usage data in which only Apple (101) is used often: the fruit menu hides Banana and Cherry.
static void UseOnlyApple()
{
    CCmdUsageCount::SetOptions(10, 20);
    CQVTPToolBar::AddBasicCommand(9999); // hiding needs a list of basic commands
    for (int i = 0; i < 10; i++)
        CQVTPToolBar::AddCommandUsage(101);
}

TEST_F(PopupTest, HiddenCommandsGetTheChevronAndCtrlDownShowsThemAll)
{
    UseOnlyApple();
    MenuButtonBar mb;
    ASSERT_TRUE(mb.Create(frame, MakeFruitMenu()));
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    CQVTPPopupMenu* pPopup = mb.pButton->GetPopupMenu();
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    // Apple, the separator and the sub-menu stay; Banana and Cherry are rarely used; the
    // chevron ends the menu.
    ASSERT_EQ(4, pBar->GetCount());
    EXPECT_EQ(101u, pBar->GetButton(0)->m_nID);
    EXPECT_TRUE(pBar->GetButton(1)->m_nStyle & CQVTPToolbarButton::StyleSeparator);
    EXPECT_EQ((UINT)-1, pBar->GetButton(2)->m_nID);
    EXPECT_TRUE(pBar->GetButton(3)->IsKindOf(RUNTIME_CLASS(CQVTPShowAllButton)));
    SetKeyDown(VK_CONTROL, true);
    pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    SetKeyDown(VK_CONTROL, false);
    EXPECT_TRUE(CQVTPPopupMenu::ShowAllItems);
    ASSERT_EQ(5, pBar->GetCount());
    EXPECT_FALSE(pBar->GetButton(4)->IsKindOf(RUNTIME_CLASS(CQVTPShowAllButton)));
    const HWND hwnd = pPopup->GetSafeHwnd();
    pPopup->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hwnd));
    mb.bar.DestroyWindow();
}

namespace
{
// The pointer moved to a screen point through the display, as the mouse moves it.
void MouseTo(CPoint pt, DWORD dwButtons = 0)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwButtons;
    ::SendInput(1, &in, sizeof(in));
}

// Dispatches this thread's messages until the state holds; FALSE when it still does not
// after a bound that only a broken case reaches.
BOOL PumpUntil(const std::function<BOOL()>& state)
{
    const DWORD dwStart = ::GetTickCount();
    while (!state())
    {
        if (::GetTickCount() - dwStart > 10000)
            return FALSE;
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    return TRUE;
}

// Opens the bar's menu as the user does, by a click on its button; TRUE once the menu shows
// and the button is let go.
BOOL OpenByClick(MenuButtonBar& mb)
{
    mb.bar.RedrawWindow();
    const CPoint ptButton = mb.ButtonOnScreen().CenterPoint();
    MouseTo(ptButton + CPoint(0, -1));
    MouseTo(ptButton, MOUSEEVENTF_LEFTDOWN);
    MouseTo(ptButton, MOUSEEVENTF_LEFTUP);
    return PumpUntil([&] {
        return mb.pButton->GetPopupMenu() != NULL && mb.pButton->GetPopupMenu()->IsShown() &&
               (::GetKeyState(VK_LBUTTON) & 0x8000) == 0;
    });
}

int RowOf(CQVTPPopupMenuBar* pBar, UINT nID)
{
    for (int i = 0; i < pBar->GetCount(); i++)
        if (pBar->GetButton(i)->m_nID == nID)
            return i;
    return -1;
}

// The screen pixels of a rectangle of the screen, row by row.
std::vector<COLORREF> ScreenRectPixels(const CRect& rect)
{
    CClientDC screen(NULL);
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            pixels.push_back(screen.GetPixel(x, y));
    return pixels;
}

// The screen pixels of a row.
std::vector<COLORREF> RowPixels(CQVTPPopupMenuBar* pBar, int iRow)
{
    pBar->UpdateWindow();
    CRect rect = pBar->GetButton(iRow)->Rect();
    pBar->ClientToScreen(&rect);
    return ScreenRectPixels(rect);
}
} // namespace

namespace
{
// A frame that keeps the commands it receives.
class CommandLogFrame : public MenuFrame
{
public:
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return MenuFrame::WindowProc(message, wParam, lParam);
    }
};
} // namespace

// A split button (a command with a menu) on a toolbar, clicked through the display: left of
// its arrow it runs its command and opens nothing; on the arrow it opens its menu. While the
// menu is open the button stands hot as a whole and only its arrow part pressed (base look:
// a hot frame is light at the left, a pressed one dark).
TEST_F(PopupTest, ASplitButtonRunsItsCommandLeftOfTheArrowAndOpensTheMenuOnIt)
{
    CommandLogFrame* pFrame = new CommandLogFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Split button"), WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400)));
    pFrame->SetForegroundWindow();
    CQVTPToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1));
    HMENU hMenu = MakeFruitMenu();
    CQVTPToolbarMenuButton button(101, hMenu, -1, _T("&Fruit"));
    ::DestroyMenu(hMenu);
    button.m_bText = TRUE;
    bar.InsertButtonCopy(button);
    bar.SetWindowPos(NULL, 0, 0, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.ArrangeButtons();
    CQVTPToolbarMenuButton* pButton = static_cast<CQVTPToolbarMenuButton*>(bar.GetButton(0));
    bar.RedrawWindow();
    ASSERT_FALSE(pButton->m_rectArrow.IsRectEmpty()) << "the painted button knows its arrow part";
    const CRect rectButton = pButton->Rect(), rectArrow = pButton->m_rectArrow;
    ASSERT_EQ(rectArrow.right, rectButton.right);
    ASSERT_GT(rectArrow.left, rectButton.left + 4);

    auto ClickAt = [&](CPoint pt) {
        bar.ClientToScreen(&pt);
        MouseTo(pt + CPoint(0, -1));
        MouseTo(pt, MOUSEEVENTF_LEFTDOWN);
        MouseTo(pt, MOUSEEVENTF_LEFTUP);
    };
    const int yMiddle = rectButton.CenterPoint().y;
    ClickAt(CPoint((rectButton.left + rectArrow.left) / 2, yMiddle));
    ASSERT_TRUE(PumpUntil([&] { return !pFrame->commands.empty(); })) << "no command from the command part";
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{101});
    EXPECT_FALSE(pButton->IsDroppedDown());

    ClickAt(CPoint(rectArrow.CenterPoint().x, yMiddle));
    ASSERT_TRUE(PumpUntil([&] { return pButton->IsDroppedDown() && (::GetKeyState(VK_LBUTTON) & 0x8000) == 0; }))
        << "the arrow opened no menu";
    EXPECT_EQ(pFrame->commands, std::vector<UINT>{101}) << "the arrow runs no command";

    bar.RedrawWindow();
    CPoint ptLeft(rectButton.left, yMiddle), ptArrowLeft(rectArrow.left, yMiddle);
    bar.ClientToScreen(&ptLeft);
    bar.ClientToScreen(&ptArrowLeft);
    CClientDC screen(NULL);
    ASSERT_NE(qvtpGlobalData.ColorBarHilite, qvtpGlobalData.ColorBarShadow);
    EXPECT_EQ(screen.GetPixel(ptLeft), qvtpGlobalData.ColorBarHilite) << "the whole button stands hot";
    EXPECT_EQ(screen.GetPixel(ptArrowLeft), qvtpGlobalData.ColorBarShadow) << "its arrow part is pressed";

    pButton->GetPopupMenu()->DestroyWindow();
    bar.DestroyWindow();
    pFrame->DestroyWindow();
}

// In the VS2012 look a split button whose menu is open stands pressed: filled in the pressed
// colour over its full height, one pixel in at the sides, with the split line at its arrow
// part's left running from top to bottom. The bar sits on a plain frame, which records no
// active menu: the button's own menu is what counts. (Filled as a hot button, one pixel in all
// round, the split line's top end stood alone over the unfilled top row.)
TEST_F(PopupTest, AnOpenSplitButtonInTheVS2012LookIsPressedOverItsFullHeight)
{
    CQVTPVisualManagerVS2012::SetStyle(0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CommandLogFrame* pFrame = new CommandLogFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Split button"), WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400)));
    pFrame->SetForegroundWindow();
    CQVTPToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1));
    HMENU hMenu = MakeFruitMenu();
    CQVTPToolbarMenuButton button(101, hMenu, -1, _T("&Fruit"));
    ::DestroyMenu(hMenu);
    button.m_bText = TRUE;
    bar.InsertButtonCopy(button);
    bar.SetWindowPos(NULL, 0, 0, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.ArrangeButtons();
    CQVTPToolbarMenuButton* pButton = static_cast<CQVTPToolbarMenuButton*>(bar.GetButton(0));
    bar.RedrawWindow();
    const CRect rectButton = pButton->Rect(), rectArrow = pButton->m_rectArrow;
    ASSERT_FALSE(rectArrow.IsRectEmpty());

    CPoint ptArrow(rectArrow.CenterPoint());
    bar.ClientToScreen(&ptArrow);
    MouseTo(ptArrow + CPoint(0, -1));
    MouseTo(ptArrow, MOUSEEVENTF_LEFTDOWN);
    MouseTo(ptArrow, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return pButton->IsDroppedDown() && (::GetKeyState(VK_LBUTTON) & 0x8000) == 0; }))
        << "the arrow opened no menu";
    ASSERT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr) << "a plain frame records no active menu";

    bar.RedrawWindow();
    CClientDC screen(NULL);
    auto At = [&](int x, int y) {
        CPoint pt(x, y);
        bar.ClientToScreen(&pt);
        return screen.GetPixel(pt);
    };
    CQVTPVisualManagerVS2012* pTheme = DYNAMIC_DOWNCAST(CQVTPVisualManagerVS2012, CQVTPVisualManager::GetInstance());
    ASSERT_NE(pTheme, nullptr);
    const COLORREF pressed = pTheme->ColorHighlightPressed, line = pTheme->ColorMenuItemBorder;
    ASSERT_NE(pressed, line);
    const int yMiddle = rectButton.CenterPoint().y;
    EXPECT_EQ(At(rectButton.left + 1, rectButton.top), pressed) << "filled up to its top row";
    EXPECT_EQ(At(rectArrow.left - 1, rectButton.top), pressed) << "left of the split line, top row";
    EXPECT_EQ(At(rectArrow.left + 1, rectButton.top), pressed) << "right of the split line, top row";
    EXPECT_NE(At(rectButton.left, yMiddle), pressed) << "one pixel in at the sides";
    EXPECT_EQ(At(rectArrow.left, rectButton.top), line) << "the split line from the top";
    EXPECT_EQ(At(rectArrow.left, yMiddle), line) << "the split line down the middle";

    pButton->GetPopupMenu()->DestroyWindow();
    bar.DestroyWindow();
    pFrame->DestroyWindow();
    CQVTPVisualManager::SetDefaultManager(NULL);
}

// Banana is disabled. While the menu hides its rarely used commands (Cherry), the mouse over
// Banana lights up no row; once the chevron shows all commands, it lights Banana up as it
// does any row. Seen on the screen: a lit row looks other than before, an unlit one not.
TEST_F(PopupTest, ADisabledRowLightsUpUnderTheMouseOnlyOnceAllCommandsShow)
{
    CCmdUsageCount::SetOptions(10, 20);
    CQVTPToolBar::AddBasicCommand(9999); // hiding needs a list of basic commands
    for (int i = 0; i < 10; i++)
    {
        CQVTPToolBar::AddCommandUsage(101);
        CQVTPToolBar::AddCommandUsage(102);
    }
    MenuButtonBar mb;
    ASSERT_TRUE(mb.Create(frame, MakeFruitMenu()));
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    CQVTPPopupMenu* pPopup = mb.pButton->GetPopupMenu();
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ(RowOf(pBar, 103), -1) << "Cherry is not hidden";
    auto RowCentre = [&](int iRow) {
        CPoint pt = pBar->GetButton(iRow)->Rect().CenterPoint();
        pBar->ClientToScreen(&pt);
        return pt;
    };
    // The mouse onto Apple (lit), then onto Banana: the row lit there (-1 for none) and
    // whether Banana looks other than it did before.
    auto HoverBanana = [&] {
        const int iApple = RowOf(pBar, 101);
        // A menu shown afresh takes no notice of its first move, and moves queued together
        // arrive as one: the mouse moves on by a pixel until the row lights up.
        int nStep = 0;
        EXPECT_TRUE(PumpUntil([&] {
            MouseTo(RowCentre(iApple) + CPoint(nStep++ % 2, 0));
            return pBar->GetHighlightedIndex() == iApple;
        })) << "Apple did not light up";
        const int iBanana = RowOf(pBar, 102);
        const std::vector<COLORREF> before = RowPixels(pBar, iBanana);
        MouseTo(RowCentre(iBanana));
        EXPECT_TRUE(PumpUntil([&] { return pBar->GetHighlightedIndex() != iApple; })) << "the mouse stayed on Apple";
        return std::make_pair(pBar->GetHighlightedIndex(), RowPixels(pBar, iBanana) != before);
    };

    EXPECT_EQ(HoverBanana(), std::make_pair(-1, false));

    const int iChevron = pBar->GetCount() - 1;
    ASSERT_TRUE(pBar->GetButton(iChevron)->IsKindOf(RUNTIME_CLASS(CQVTPShowAllButton)));
    const CPoint ptChevron = RowCentre(iChevron);
    MouseTo(ptChevron + CPoint(0, -1));
    MouseTo(ptChevron, MOUSEEVENTF_LEFTDOWN);
    MouseTo(ptChevron, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return CQVTPPopupMenu::ShowAllItems && RowOf(pBar, 103) >= 0; }))
        << "the chevron showed no more commands";

    EXPECT_EQ(HoverBanana(), std::make_pair(RowOf(pBar, 102), true));
    pPopup->DestroyWindow();
    mb.bar.DestroyWindow();
}

// With "ShowAllMenusAfterDelay" on, the mouse resting on the chevron shows every command
// without a click.
TEST_F(PopupTest, RestingOnTheChevronShowsAllCommands)
{
    CQVTPToolBar::Statics().ShowAllMenusAfterDelay = TRUE;
    UseOnlyApple();
    MenuButtonBar mb;
    ASSERT_TRUE(mb.Create(frame, MakeFruitMenu()));
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    CQVTPPopupMenu* pPopup = mb.pButton->GetPopupMenu();
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ(RowOf(pBar, 103), -1) << "Cherry is not hidden";
    const int iChevron = pBar->GetCount() - 1;
    ASSERT_TRUE(pBar->GetButton(iChevron)->IsKindOf(RUNTIME_CLASS(CQVTPShowAllButton)));
    CPoint ptChevron = pBar->GetButton(iChevron)->Rect().CenterPoint();
    pBar->ClientToScreen(&ptChevron);
    // A menu shown afresh takes no notice of its first move: the mouse moves on by a pixel
    // until the chevron lights up, then rests there.
    int nStep = 0;
    ASSERT_TRUE(PumpUntil([&] {
        MouseTo(ptChevron + CPoint(nStep++ % 2, 0));
        return pBar->GetHighlightedIndex() == iChevron;
    })) << "the chevron did not light up";
    EXPECT_TRUE(PumpUntil([&] { return CQVTPPopupMenu::ShowAllItems && RowOf(pBar, 103) >= 0; }))
        << "resting on the chevron showed no more commands";
    pPopup->DestroyWindow();
    mb.bar.DestroyWindow();
}

TEST_F(PopupTest, HiddenCommandMnemonicRunsTheCommand)
{
    UseOnlyApple();
    MenuButtonBar mb;
    ASSERT_TRUE(mb.Create(frame, MakeFruitMenu()));
    mb.pButton->SetMessageWnd(frame);
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    CQVTPPopupMenu* pPopup = mb.pButton->GetPopupMenu();
    const HWND hwnd = pPopup->GetSafeHwnd();
    pPopup->SendMessage(WM_KEYDOWN, 'C');
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(103u, PostedCommand());
    mb.bar.DestroyWindow();
}

// Menu rows show only the tooltips their buttons supply: the chevron's; a command row of a
// frame without a tooltip hook has none (no text from the command's string).
TEST_F(PopupTest, RowsShowOnlyTheTooltipsTheirButtonsSupply)
{
    CCmdUsageCount::SetOptions(10, 20);
    CQVTPToolBar::AddBasicCommand(9999);
    for (int i = 0; i < 10; i++)
        CQVTPToolBar::AddCommandUsage(101);
    MenuButtonBar mb;
    ASSERT_TRUE(mb.Create(frame, MakeFruitMenu()));
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    CQVTPPopupMenuBar* pBar = mb.pButton->GetPopupMenu()->GetMenuBar();
    ASSERT_EQ(4, pBar->GetCount());
    CQVTPToolbarButton* pChevron = pBar->GetButton(3);
    ASSERT_TRUE(pChevron->IsKindOf(RUNTIME_CLASS(CQVTPShowAllButton)));

    TOOLINFO ti = {};
    ti.cbSize = sizeof(TOOLINFO);
    EXPECT_EQ((INT_PTR)pChevron->m_nID, pBar->OnToolHitTest(pChevron->Rect().CenterPoint(), &ti));
    ASSERT_TRUE(ti.lpszText != NULL);
    EXPECT_EQ(CQVTPShowAllButton::GetToolTipText(), CString(ti.lpszText));
    EXPECT_EQ(pBar->GetSafeHwnd(), ti.hwnd);
    EXPECT_EQ(pChevron->Rect(), CRect(ti.rect));
    free(ti.lpszText);

    TOOLINFO tiApple = {};
    tiApple.cbSize = sizeof(TOOLINFO);
    EXPECT_EQ(-1, pBar->OnToolHitTest(pBar->GetButton(0)->Rect().CenterPoint(), &tiApple));
    EXPECT_TRUE(tiApple.lpszText == NULL);
    mb.pButton->GetPopupMenu()->DestroyWindow();
    mb.bar.DestroyWindow();
}

// With screen readers on, the row the mouse rests on is announced when the hover timer
// fires, unless the mouse has left it.
TEST_F(PopupTest, HoverTimerAnnouncesTheRowTheMouseRestsOn)
{
    const BOOL bSaved = qvtpGlobalData.IsAccessibilityOn;
    qvtpGlobalData.IsAccessibilityOn = TRUE;
    ::SetCursorPos(0, 0);
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 200, 200);
    ASSERT_TRUE(pPopup != NULL);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    const HWND hBar = pBar->GetSafeHwnd();
    auto moveTo = [&](int iRow)
    {
        const CPoint pt = pBar->GetButton(iRow)->Rect().CenterPoint();
        CPoint ptScreen = pt;
        pBar->ClientToScreen(&ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    };
    moveTo(0); // the first move after creation is ignored
    moveTo(3);
    EXPECT_EQ(3, pBar->GetHighlightedIndex());
    pBar->m_AccData.Clear();
    pBar->SendMessage(WM_TIMER, CQVTPPopupMenuBar::TimerAccHover);
    EXPECT_NE(-1, pBar->m_AccData.m_strName.Find(_T("Cherry")));
    EXPECT_FALSE(::KillTimer(hBar, CQVTPPopupMenuBar::TimerAccHover)); // it stopped itself

    // Another row starts the timer again; the mouse gone before it fires: no announcement.
    moveTo(0);
    EXPECT_TRUE(::KillTimer(hBar, CQVTPPopupMenuBar::TimerAccHover));
    ::SetCursorPos(0, 0);
    pBar->m_AccData.Clear();
    pBar->SendMessage(WM_TIMER, CQVTPPopupMenuBar::TimerAccHover);
    EXPECT_TRUE(pBar->m_AccData.m_strName.IsEmpty());

    // Without screen readers no timer runs.
    qvtpGlobalData.IsAccessibilityOn = FALSE;
    moveTo(3);
    EXPECT_EQ(3, pBar->GetHighlightedIndex());
    EXPECT_FALSE(::KillTimer(hBar, CQVTPPopupMenuBar::TimerAccHover));
    qvtpGlobalData.IsAccessibilityOn = bSaved;
}

// A menu that tears off has its strip at the top with the tip "Drag to make this menu
// float"; the strip lights up while the tip shows.
TEST_F(PopupTest, TearOffStripLightsUpWhileItsTipShows)
{
    MenuButtonBar mb;
    ASSERT_TRUE(mb.Create(frame, MakeFruitMenu()));
    mb.pButton->SetTearOff(0xE901);
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    CQVTPPopupMenu* pPopup = mb.pButton->GetPopupMenu();
    ASSERT_TRUE(pPopup->m_pToolTip != NULL);
    EXPECT_EQ(CQVTPPopupMenu::TearOffHeight, pPopup->m_rectTearOffCaption.Height());
    CString strTip;
    pPopup->m_pToolTip->GetText(strTip, pPopup, 1);
    EXPECT_EQ(CString(_T("Drag to make this menu float")), strTip);

    NMHDR hdr = {pPopup->m_pToolTip->GetSafeHwnd(), 0, (UINT)TTN_SHOW};
    pPopup->SendMessage(WM_NOTIFY, 0, (LPARAM)&hdr);
    EXPECT_TRUE(pPopup->m_bIsTearOffCaptionActive);
    hdr.code = (UINT)TTN_POP;
    pPopup->SendMessage(WM_NOTIFY, 0, (LPARAM)&hdr);
    EXPECT_FALSE(pPopup->m_bIsTearOffCaptionActive);
    // Notices of other windows leave it alone.
    NMHDR other = {mb.bar.GetSafeHwnd(), 0, (UINT)TTN_SHOW};
    pPopup->SendMessage(WM_NOTIFY, 0, (LPARAM)&other);
    EXPECT_FALSE(pPopup->m_bIsTearOffCaptionActive);
    pPopup->DestroyWindow();
    mb.bar.DestroyWindow();
}

TEST(ShowAllButton, TooltipNamesCtrlDown)
{
    const CString expected =
        _T("Expand (") + LayoutName(VK_CONTROL) + _T("+") + LayoutName(VK_DOWN, true) + _T(")");
    EXPECT_EQ(expected, CQVTPShowAllButton::GetToolTipText());
}

// ---- the layered shadow window ---------------------------------------------------------------------------

TEST_F(PopupTest, ShadowWindowLiesDepthBelowAndRightOfItsOwnerAndFollowsHiding)
{
    if (qvtpGlobalData.pfnUpdateLayeredWindow == NULL || qvtpGlobalData.BitsPerPixel <= 8)
        GTEST_SKIP() << "no layered windows";
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(200, 150, 320, 250), frame, 0));
    CQVTPShadowWnd shadow(&owner, -4);
    ASSERT_TRUE(shadow.Create());
    EXPECT_EQ(4, shadow.GetDepth());
    EXPECT_TRUE(shadow.GetExStyle() & WS_EX_LAYERED);
    shadow.Reposition();
    EXPECT_TRUE(shadow.IsWindowVisible());
    EXPECT_EQ(CRect(204, 154, 324, 254), WindowRect(&shadow));
    owner.SetWindowPos(NULL, 100, 100, 50, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    shadow.Reposition();
    EXPECT_EQ(CRect(104, 104, 154, 164), WindowRect(&shadow));
    shadow.SetAlpha(128);
    EXPECT_EQ(128, shadow.GetAlpha());
    shadow.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(PopupTest, HoveringTheDownScrollButtonScrollsARowPerTick)
{
    g_rectWork = CRect(0, 0, 800, 300);
    CQVTPPopupMenu* pPopup = Open(MakeLongMenu(40), 100, 0);
    ASSERT_TRUE(pPopup->IsScrollable());
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    const CPoint ptDown = pPopup->m_rectScrollDn.CenterPoint();
    CPoint ptScreen = ptDown;
    pPopup->ClientToScreen(&ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    CPoint ptNow;
    ::GetCursorPos(&ptNow);
    if (ptNow != ptScreen)
        GTEST_SKIP() << "the cursor cannot be placed here";
    pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptDown.x, ptDown.y));
    for (int i = 0; i < 3; i++)
        pPopup->SendMessage(WM_TIMER, CQVTPPopupMenu::TimerScroll);
    EXPECT_EQ(3, pBar->GetOffset());
    // Away from the button the scrolling stops.
    ::SetCursorPos(0, 0);
    pPopup->SendMessage(WM_TIMER, CQVTPPopupMenu::TimerScroll);
    pPopup->SendMessage(WM_TIMER, CQVTPPopupMenu::TimerScroll);
    EXPECT_EQ(3, pBar->GetOffset());
}

// The resize bar is dragged with the mouse as a user does: pressed, moved with the button
// held, released; the popup's own loop follows the pointer. The sizes are worked by hand
// from the pointer: height = pointer y - window top (never below the minimum), plus the
// bar (9 high when only the height may change, 12 when both may); width = pointer x -
// window left + both borders (never below the minimum), or the width it had when only the
// height may change.
TEST_F(PopupTest, TheResizeBarFollowsThePointerDownToTheMinimum)
{
    struct Case
    {
        const char* name;
        CSize sizeMin;   // cx 0: only the height may change
        CPoint ptTo;     // where the pointer ends, from the window's top-left
        bool bWidthFollows;
        int cyWanted;    // window height
    };
    const Case cases[] = {
        {"height only, taller", CSize(0, 40), CPoint(200, 150), false, 150 + 9},
        {"height only, below the minimum", CSize(0, 40), CPoint(-30, 10), false, 40 + 9},
        {"both, larger", CSize(120, 40), CPoint(260, 170), true, 170 + 12},
        // The minimum height given to a menu whose width may change counts the bar too.
        {"both, below the minimum", CSize(120, 40), CPoint(20, 10), true, 40 + 12 + 12},
    };
    // The application is the active one, as when a user works in it: the popup's capture
    // then holds the pointer wherever it goes.
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == frame->GetSafeHwnd(); }));
    const CPoint ptOrigin(100, 100);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CQVTPPopupMenu* pPopup = new CQVTPPopupMenu;
        if (c.sizeMin.cx > 0)
            pPopup->EnableResize(c.sizeMin);
        else
            pPopup->EnableVertResize(c.sizeMin.cy);
        ASSERT_TRUE(pPopup->CreateMenuWindow(frame, ptOrigin.x, ptOrigin.y, MakeFruitMenu(), FALSE, TRUE));
        popups.push_back(pPopup->GetSafeHwnd());
        ASSERT_FALSE(pPopup->m_rectResize.IsRectEmpty());
        ASSERT_FALSE(pPopup->m_bResizeBarTop);
        const CRect rectBefore = WindowRect(pPopup);
        ASSERT_EQ(ptOrigin, rectBefore.TopLeft());
        // The middle of the bar, or its outer corner when the width may change too.
        CRect rectBar = pPopup->m_rectResize;
        pPopup->ClientToScreen(&rectBar);
        const CPoint ptPress = c.sizeMin.cx > 0 ? CPoint(rectBar.right - 3, rectBar.CenterPoint().y)
                                                : rectBar.CenterPoint();
        const CPoint ptTo = ptOrigin + c.ptTo;

        MouseTo(ptPress);
        ASSERT_TRUE(PumpUntil([&] {
            CPoint pt;
            ::GetCursorPos(&pt);
            return pt == ptPress;
        }));
        // The press starts the popup's own loop, which returns only at the release: the
        // rest of the gesture comes from another thread once that loop runs.
        const DWORD dwTestThread = ::GetCurrentThreadId();
        std::thread user([&] {
            const DWORD dwStart = ::GetTickCount();
            while (!pPopup->m_bIsResizing && ::GetTickCount() - dwStart < 10000)
                ::Sleep(10);
            for (int i = 1; i <= 8; i++)
                MouseTo(ptPress + CSize((ptTo.x - ptPress.x) * i / 8, (ptTo.y - ptPress.y) * i / 8));
            const DWORD dwMoved = ::GetTickCount();
            while (!pPopup->m_bWasResized && ::GetTickCount() - dwMoved < 10000)
                ::Sleep(10);
            MouseTo(ptTo, MOUSEEVENTF_LEFTUP);
            // A release that never reaches the popup would leave its loop waiting for good:
            // end it the way a closing application does, and let the checks fail.
            const DWORD dwReleased = ::GetTickCount();
            while (pPopup->m_bIsResizing && ::GetTickCount() - dwReleased < 10000)
                ::Sleep(10);
            if (pPopup->m_bIsResizing)
                ::PostThreadMessage(dwTestThread, WM_QUIT, 0, 0);
        });
        MouseTo(ptPress, MOUSEEVENTF_LEFTDOWN);
        const BOOL bEnded = PumpUntil([&] { return pPopup->m_bWasResized && !pPopup->m_bIsResizing; });
        user.join();
        ASSERT_TRUE(bEnded);

        const CRect rectAfter = WindowRect(pPopup);
        const int nBorder = pPopup->GetBorderSize();
        EXPECT_EQ(ptOrigin, rectAfter.TopLeft());
        EXPECT_EQ(c.bWidthFollows ? std::max<int>(c.ptTo.x + 2 * nBorder, c.sizeMin.cx) : rectBefore.Width(),
                  rectAfter.Width());
        EXPECT_EQ(c.cyWanted, rectAfter.Height());
        pPopup->DestroyWindow();
    }
}

namespace
{
// The rows of a popup as "text#id", separators as "-".
std::vector<CString> Rows(CQVTPPopupMenu* pPopup)
{
    std::vector<CString> rows;
    for (int i = 0; i < pPopup->GetMenuItemCount(); i++)
    {
        CQVTPToolbarButton* pButton = pPopup->GetMenuBar()->GetButton(i);
        CString s;
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator)
            s = _T("-");
        else
            s.Format(_T("%s#%u"), (LPCTSTR)pButton->m_strText, pButton->m_nID);
        rows.push_back(s);
    }
    return rows;
}

CString Joined(const std::vector<CString>& rows)
{
    CString s;
    for (const CString& row : rows)
        s += row + _T("|");
    return s;
}

// Rows given as "text#id" and "-" (0 ends the list).
HMENU MakeMenu(std::initializer_list<std::pair<const TCHAR*, UINT>> items)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (const auto& item : items)
    {
        if (item.second == 0)
            ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
        else
            ::AppendMenu(hMenu, MF_STRING, item.second, item.first);
    }
    return hMenu;
}
} // namespace

TEST_F(PopupTest, RecentFilePlaceholderBecomesTheListsEntries)
{
    CWinApp app(_T("VornaPopupRecentTest"));
    TCHAR szDir[MAX_PATH] = {0};
    ::GetCurrentDirectory(MAX_PATH, szDir);
    const CString strHere = CString(szDir) + _T("\\coil7.csv");
    struct
    {
        const TCHAR* entry0;
        const TCHAR* entry1;
        const TCHAR* rows;
    } cases[] = {
        // Below the current directory: the name relative to it; elsewhere the whole path.
        {strHere, _T("C:\\a\\b.txt"), _T("&New#100|-|&1 coil7.csv#57616|&2 C:\\a\\b.txt#57617|-|E&xit#101|")},
        // The running number counts the shown entries, the command the list index.
        {_T(""), _T("C:\\a\\b.txt"), _T("&New#100|-|&1 C:\\a\\b.txt#57617|-|E&xit#101|")},
        // An empty list: the placeholder goes with one of its two separators.
        {_T(""), _T(""), _T("&New#100|-|E&xit#101|")},
    };
    for (const auto& c : cases)
    {
        app.m_pRecentFileList = new CRecentFileList(0xE110, _T("Recent File List"), _T("File%d"), 4);
        app.m_pRecentFileList->m_arrNames[0] = c.entry0;
        app.m_pRecentFileList->m_arrNames[1] = c.entry1;
        HMENU hMenu = MakeMenu({{_T("&New"), 100}, {NULL, 0}, {_T("Recent File"), 0xE110}, {NULL, 0}, {_T("E&xit"), 101}});
        CQVTPPopupMenu* pPopup = Open(hMenu, 100, 100);
        ASSERT_NE(nullptr, pPopup);
        EXPECT_STREQ(c.rows, Joined(Rows(pPopup))) << c.entry0 << c.entry1;
        pPopup->DestroyWindow();
        delete app.m_pRecentFileList;
        app.m_pRecentFileList = NULL;
    }

    // Without a list the placeholder stays as it is.
    HMENU hMenu = MakeMenu({{_T("&New"), 100}, {NULL, 0}, {_T("Recent File"), 0xE110}});
    CQVTPPopupMenu* pPopup = Open(hMenu, 100, 100);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_STREQ(_T("&New#100|-|Recent File#57616|"), Joined(Rows(pPopup)));
}

TEST_F(PopupTest, ToolsPlaceholderBecomesTheUserToolsBetweenSeparators)
{
    struct
    {
        int nTools;
        std::vector<std::pair<const TCHAR*, UINT>> items;
        const TCHAR* rows;
    } cases[] = {
        {3, {{_T("&Options"), 100}, {_T("Tools"), 500}, {_T("&Help"), 102}},
         _T("&Options#100|-|T1#600|T2#601|T3#602|-|&Help#102|")},
        // A separator already before the tools is not doubled; the one after is not either.
        {3, {{_T("&Options"), 100}, {NULL, 0}, {_T("Tools"), 500}, {NULL, 0}, {_T("&Help"), 102}},
         _T("&Options#100|-|T1#600|T2#601|T3#602|-|&Help#102|")},
        // Last in the menu: no separator after the tools.
        {2, {{_T("&Options"), 100}, {_T("Tools"), 500}}, _T("&Options#100|-|T1#600|T2#601|")},
        // No tools: the placeholder goes and the separators around it become one.
        {0, {{_T("&Options"), 100}, {NULL, 0}, {_T("Tools"), 500}, {NULL, 0}, {_T("&Help"), 102}},
         _T("&Options#100|-|&Help#102|")},
    };
    for (const auto& c : cases)
    {
        CQVTPUserToolsManager tools(500, 600, 610);
        for (int i = 0; i < c.nTools; i++)
        {
            CQVTPUserTool* pTool = tools.CreateNewTool();
            ASSERT_NE(nullptr, pTool);
            pTool->m_strLabel.Format(_T("T%d"), i + 1);
        }
        HMENU hMenu = ::CreatePopupMenu();
        for (const auto& item : c.items)
            ::AppendMenu(hMenu, item.second == 0 ? MF_SEPARATOR : MF_STRING, item.second, item.first);
        CQVTPPopupMenu* pPopup = Open(hMenu, 100, 100);
        ASSERT_NE(nullptr, pPopup);
        EXPECT_STREQ(c.rows, Joined(Rows(pPopup))) << c.rows;
        pPopup->DestroyWindow();
    }
}

// ---- customization ----------------------------------------------------------------------------------

TEST_F(PopupTest, RowsEditedWhileCustomizingGoBackIntoTheButtonsUpTheChain)
{
    MenuButtonBar mb;
    ASSERT_TRUE(mb.Create(frame, MakeFruitMenu()));
    CQVTPToolBar::Statics().CustomizeMode = TRUE;
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    CQVTPPopupMenu* pPopup = mb.pButton->GetPopupMenu();
    ASSERT_TRUE(pPopup != NULL);
    CQVTPToolbarMenuButton* pDates = pPopup->GetMenuItem(4);
    ASSERT_TRUE(pDates != NULL);
    ASSERT_TRUE(pDates->OpenPopupMenu(pPopup->GetMenuBar()));
    CQVTPPopupMenu* pSub = pDates->GetPopupMenu();
    ASSERT_TRUE(pSub != NULL);

    // "Fresh" leaves the sub-menu, "Apple" the top menu.
    pSub->RemoveItem(1);
    pPopup->RemoveItem(0);
    pSub->UpdateParentMenu();

    std::vector<CString> texts;
    for (POSITION pos = mb.pButton->GetCommands().GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarMenuButton* pItem =
            static_cast<const CQVTPToolbarMenuButton*>(mb.pButton->GetCommands().GetNext(pos));
        texts.push_back(pItem->m_nID == 0 ? CString(_T("-")) : pItem->m_strText); // separators: id 0
        if (pItem->m_strText == _T("Da&tes"))
        {
            ASSERT_EQ(1, pItem->GetCommands().GetCount());
            EXPECT_STREQ(_T("&Dried"), static_cast<const CQVTPToolbarButton*>(pItem->GetCommands().GetHead())->m_strText);
        }
    }
    EXPECT_STREQ(_T("&Banana|-|&Cherry|Da&tes|"), Joined(texts));

    // Outside customization the rows are the menu's own business.
    CQVTPToolBar::Statics().CustomizeMode = FALSE;
    pPopup->RemoveItem(0);
    pPopup->UpdateParentMenu();
    EXPECT_EQ(4, mb.pButton->GetCommands().GetCount());
    pPopup->DestroyWindow();
    mb.bar.DestroyWindow();
}

namespace
{
// Cancels the modal button appearance dialog once it shows; counts the dialogs cancelled.
int g_appearanceCancelled = 0;
BOOL CALLBACK CancelAppearance(HWND hWnd, LPARAM)
{
    TCHAR szCaption[64] = {0};
    ::GetWindowText(hWnd, szCaption, 64);
    if (::IsWindowVisible(hWnd) && lstrcmp(szCaption, _T("Button Appearance")) == 0)
    {
        ::PostMessage(hWnd, WM_COMMAND, IDCANCEL, 0);
        g_appearanceCancelled++;
    }
    return TRUE;
}
void CALLBACK CancelAppearanceTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), CancelAppearance, 0);
}
} // namespace

TEST_F(PopupTest, TextOnlyAndImageAndTextCommandsOfTheSelectedRow)
{
    CQVTPCommandManager* pCommands = CQVTPCommandManager::GetInstance();
    // Toolbars loaded by other tests leave their commands' images in the shared manager.
    pCommands->ClearAllCmdImages();
    pCommands->SetCmdImage(103, 2, FALSE); // Cherry has a standard image, Apple none
    CQVTPToolBar::Statics().CustomizeMode = TRUE;
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 100, 100);
    ASSERT_TRUE(pPopup != NULL);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();

    // Down, Down, Down: Apple, Banana, Cherry selected by the keys.
    for (int i = 0; i < 3; i++)
        pBar->OnKey(VK_DOWN);
    ASSERT_EQ(103u, pPopup->GetSelItem()->m_nID);
    pBar->SendMessage(WM_COMMAND, CQVTPPopupMenuBar::CmdMenuTextOnly);
    EXPECT_TRUE(pCommands->IsMenuItemWithoutImage(103));
    pBar->SendMessage(WM_COMMAND, CQVTPPopupMenuBar::CmdMenuImageAndText);
    EXPECT_FALSE(pCommands->IsMenuItemWithoutImage(103));

    // A row without any image opens the appearance dialog to choose one; cancelled, the
    // row stays text-only.
    pBar->OnKey(VK_HOME);
    ASSERT_EQ(101u, pPopup->GetSelItem()->m_nID);
    pBar->SendMessage(WM_COMMAND, CQVTPPopupMenuBar::CmdMenuTextOnly);
    g_appearanceCancelled = 0;
    const UINT_PTR uiTimer = ::SetTimer(NULL, 0, 50, CancelAppearanceTimer);
    pBar->SendMessage(WM_COMMAND, CQVTPPopupMenuBar::CmdMenuImageAndText);
    ::KillTimer(NULL, uiTimer);
    EXPECT_EQ(g_appearanceCancelled, 1);
    EXPECT_TRUE(pCommands->IsMenuItemWithoutImage(101));

    pCommands->EnableMenuItemImage(101, TRUE);
    pCommands->ClearAllCmdImages();
}

TEST_F(PopupTest, DropsLandBetweenRowsByTheNearerEdge)
{
    CQVTPToolBar::Statics().CustomizeMode = TRUE;
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 100, 100);
    ASSERT_TRUE(pPopup != NULL);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    const CRect apple = pBar->GetButton(0)->Rect();
    const CRect cherry = pBar->GetButton(3)->Rect();
    ASSERT_GT(apple.Height(), 6);

    struct Case
    {
        int y;
        int index;
        int edge; // the row edge the 6-pixel marker is centred on
    } cases[] = {
        {apple.top + 1, 0, apple.top},            // upper half of Apple: before it
        {apple.bottom - 1, 1, apple.bottom},      // lower half: after it
        {cherry.top + 2, 3, cherry.top},          // before Cherry (after the separator)
        {rectClient.bottom + 40, 5, pBar->GetButton(4)->Rect().bottom}, // below every row: at the end
    };
    for (const Case& c : cases)
    {
        CRect rect;
        EXPECT_EQ(pBar->CalcDropMarkerRect(CPoint(apple.left + 5, c.y), rect), c.index) << c.y;
        EXPECT_EQ(rect, CRect(rectClient.left, c.edge - 3, rectClient.right, c.edge + 3)) << c.y;
    }
}

TEST_F(PopupTest, TheCustomizeMenuOfARowOffersTextOrImageAndText)
{
    CQVTPCommandManager* pCommands = CQVTPCommandManager::GetInstance();
    CQVTPToolBar::Statics().CustomizeMode = TRUE;
    CQVTPPopupMenu* pPopup = Open(MakeFruitMenu(), 100, 100);
    ASSERT_TRUE(pPopup != NULL);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CQVTPToolbarButton* pCherry = pBar->GetButton(3);
    ASSERT_EQ(pCherry->m_nID, 103u);

    for (BOOL bWithoutImage : {FALSE, TRUE})
    {
        // The row shows an image: the toolbar's rule alone would check "Image and Text".
        pCommands->EnableMenuItemImage(103, !bWithoutImage);
        pCherry->m_bText = FALSE;
        pCherry->m_bImage = TRUE;
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        for (UINT id = 16910; id <= 16917; id++)
            menu.AppendMenu(MF_STRING | MF_GRAYED, id, _T("item"));
        EXPECT_TRUE(pBar->PrepareCustomizeMenu(pCherry, &menu));
        EXPECT_TRUE(pCherry->m_bText) << "a menu row always shows its text";
        EXPECT_TRUE(menu.GetMenuState(16914, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(menu.GetMenuState(16915, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(menu.GetMenuState(16916, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_EQ((menu.GetMenuState(16915, MF_BYCOMMAND) & MF_CHECKED) != 0, bWithoutImage != FALSE);
        EXPECT_EQ((menu.GetMenuState(16916, MF_BYCOMMAND) & MF_CHECKED) != 0, bWithoutImage == FALSE);
        // Cherry follows a separator: "Begin a Group" is checked.
        EXPECT_TRUE(menu.GetMenuState(16917, MF_BYCOMMAND) & MF_CHECKED);
    }
    pCommands->EnableMenuItemImage(103, TRUE);
}

// ---- screen readers ---------------------------------------------------------------------------------

namespace
{
CString AccName(CWnd* pWnd, LONG lChild, HRESULT* phr = NULL)
{
    VARIANT var;
    var.vt = VT_I4;
    var.lVal = lChild;
    BSTR bstr = NULL;
    HRESULT hr = S_FALSE;
    if (CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, pWnd))
        hr = pPopup->get_accName(var, &bstr);
    else
        hr = static_cast<CQVTPPopupMenuBar*>(pWnd)->get_accName(var, &bstr);
    if (phr != NULL)
        *phr = hr;
    CString s(bstr != NULL ? bstr : L"");
    ::SysFreeString(bstr);
    return s;
}

LONG AccI4(HRESULT (CWnd::*pfn)(VARIANT, VARIANT*), CWnd* pWnd, LONG lChild)
{
    VARIANT var, out;
    var.vt = VT_I4;
    var.lVal = lChild;
    ::VariantInit(&out);
    if ((pWnd->*pfn)(var, &out) != S_OK || out.vt != VT_I4)
        return -1;
    return out.lVal;
}
} // namespace

TEST_F(PopupTest, ScreenReadersSeeAMenuPopupNamedAfterItsOpenerWithTheBarAsItsChild)
{
    MenuButtonBar mb;
    HMENU hMenu = MakeFruitMenu();
    ASSERT_TRUE(mb.Create(frame, hMenu));
    mb.pButton->m_strText = _T("&Dried Fruit");
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    CQVTPPopupMenu* pPopup = mb.pButton->GetPopupMenu();
    ASSERT_TRUE(pPopup != NULL);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();

    EXPECT_STREQ(_T("Dried Fruit"), AccName(pPopup, CHILDID_SELF));
    EXPECT_EQ(11, AccI4(&CWnd::get_accRole, pPopup, CHILDID_SELF));
    EXPECT_EQ(0x100004, AccI4(&CWnd::get_accState, pPopup, CHILDID_SELF));
    long nChildren = 0;
    EXPECT_EQ(S_OK, pPopup->get_accChildCount(&nChildren));
    EXPECT_EQ(1, nChildren);
    VARIANT varOne;
    varOne.vt = VT_I4;
    varOne.lVal = 1;
    // The child is the bar's own object: it answers as a tool bar.
    ::CoInitialize(NULL);
    const BOOL bAccessibilityOn = qvtpGlobalData.IsAccessibilityOn;
    qvtpGlobalData.IsAccessibilityOn = TRUE;
    IDispatch* pChild = NULL;
    EXPECT_EQ(S_OK, pPopup->get_accChild(varOne, &pChild));
    qvtpGlobalData.IsAccessibilityOn = bAccessibilityOn;
    ASSERT_TRUE(pChild != NULL);
    IAccessible* pChildAcc = NULL;
    ASSERT_EQ(S_OK, pChild->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&pChildAcc)));
    VARIANT varSelf, varRole;
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    ::VariantInit(&varRole);
    EXPECT_EQ(S_OK, pChildAcc->get_accRole(varSelf, &varRole));
    EXPECT_EQ(22, varRole.lVal);
    pChildAcc->Release();
    pChild->Release();
    ::CoUninitialize();

    // The bar: a tool bar with blanks as underscores; its rows are menu items.
    EXPECT_STREQ(_T("Dried_Fruit"), AccName(pBar, CHILDID_SELF));
    EXPECT_EQ(22, AccI4(&CWnd::get_accRole, pBar, CHILDID_SELF));
    EXPECT_EQ(0x100, AccI4(&CWnd::get_accState, pBar, CHILDID_SELF));
    EXPECT_EQ(12, AccI4(&CWnd::get_accRole, pPopup, 1)); // the popup passes rows to the bar
    pPopup->DestroyWindow();

    // An opener without text: no name.
    mb.pButton->m_strText = _T("&");
    ASSERT_TRUE(mb.pButton->OpenPopupMenu());
    HRESULT hr = S_OK;
    EXPECT_STREQ(_T(""), AccName(mb.pButton->GetPopupMenu(), CHILDID_SELF, &hr));
    EXPECT_EQ(S_FALSE, hr);
    mb.pButton->GetPopupMenu()->DestroyWindow();
    mb.bar.DestroyWindow();

    // A context menu has no opener.
    CQVTPPopupMenu* pContext = Open(MakeFruitMenu(), 100, 100);
    ASSERT_TRUE(pContext != NULL);
    EXPECT_STREQ(_T("PopupMenu"), AccName(pContext, CHILDID_SELF));
    EXPECT_STREQ(_T("Popup"), AccName(pContext->GetMenuBar(), CHILDID_SELF));
}

TEST_F(PopupTest, SubMenuOfAQuickCustomizeItemOpensBesideTheItem)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    ASSERT_TRUE(pTheme != NULL);
    const BOOL bShadowOn = pTheme->MenuShadowOn;
    pTheme->MenuShadowOn = TRUE;

    CQVTPPopupMenu* pQuick = new CQVTPPopupMenu;
    pQuick->SetQuickCustomizeMode();
    ASSERT_TRUE(pQuick->CreateMenuWindow(frame, 100, 100, MakeFruitMenu(), FALSE, TRUE));
    popups.push_back(pQuick->GetSafeHwnd());
    CQVTPPopupMenuBar* pBar = pQuick->GetMenuBar();
    CQVTPToolbarMenuButton* pDates = pQuick->GetMenuItem(4);
    ASSERT_TRUE(pDates != NULL);
    pDates->m_bQuickCustomMode = TRUE;
    CRect rectItem = pDates->Rect();
    pBar->ClientToScreen(&rectItem);

    // Top at the item's top (a plain sub-menu starts 2 pixels higher), left at its right.
    ASSERT_TRUE(pDates->OpenPopupMenu(pBar));
    CQVTPPopupMenu* pSub = pDates->GetPopupMenu();
    ASSERT_TRUE(pSub != NULL);
    EXPECT_EQ(rectItem.TopLeft() + CPoint(rectItem.Width(), 0), WindowRect(pSub).TopLeft());
    const int cySub = pSub->GetMenuSize().cy;
    pSub->DestroyWindow();

    // No room below: its bottom one pixel above the item's bottom.
    g_rectWork.bottom = rectItem.top + cySub / 2;
    ASSERT_TRUE(pDates->OpenPopupMenu(pBar));
    pSub = pDates->GetPopupMenu();
    ASSERT_TRUE(pSub != NULL);
    EXPECT_EQ(rectItem.bottom - cySub - 1, WindowRect(pSub).top);
    pSub->DestroyWindow();
    pTheme->MenuShadowOn = bShadowOn;
}

// A checked item of a popup menu carries the marked style bit (0x800000) in the Visual
// Studio 2005 look, which marks checked menu items, and not in the Office 2003 look: checked
// by the menu (Apple) or by its command-UI update (Grapes).
TEST_F(PopupTest, CheckedItemsAreMarkedInTheLooksThatMarkThem)
{
    const struct
    {
        CRuntimeClass* pLook;
        BOOL bMarked;
    } cases[] = {{RUNTIME_CLASS(CQVTPVisualManagerVS2005), TRUE}, {RUNTIME_CLASS(CQVTPVisualManager2003), FALSE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pLook->m_lpszClassName);
        CQVTPVisualManager::SetDefaultManager(c.pLook);
        CQVTPVisualManager::GetInstance();
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenu(hMenu, MF_STRING | MF_CHECKED, 101, _T("&Apple"));
        ::AppendMenu(hMenu, MF_STRING, 103, _T("&Cherry"));
        ::AppendMenu(hMenu, MF_STRING, 150, _T("&Grapes"));
        CQVTPPopupMenu* pPopup = Open(hMenu, 150, 150);
        ASSERT_NE(pPopup, nullptr);
        CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
        const UINT kMarked = 0x800000;
        ASSERT_TRUE(PumpUntil([&] { return (pBar->GetButton(2)->m_nStyle & CQVTPToolbarButton::StyleChecked) != 0; }))
            << "Grapes is checked by its update";
        EXPECT_EQ((pBar->GetButton(0)->m_nStyle & kMarked) != 0, c.bMarked) << "Apple";
        EXPECT_EQ((pBar->GetButton(2)->m_nStyle & kMarked) != 0, c.bMarked) << "Grapes";
        EXPECT_EQ(pBar->GetButton(1)->m_nStyle & kMarked, 0u) << "Cherry is not checked";
        pPopup->SendMessage(WM_CLOSE);
        ::DestroyMenu(hMenu);
    }
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
}

// ---- row height ----------------------------------------------------------------------------------

namespace
{
// The screen pixels of the window, row by row.
std::vector<COLORREF> ScreenPixels(CWnd* pWnd)
{
    pWnd->UpdateWindow();
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return ScreenRectPixels(rect);
}

// The tallest run, down one column of a picture cx wide, from the first to the last pixel
// that differs between the two pictures.
int TallestChange(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after, int cx)
{
    int nTallest = 0;
    const int cy = cx > 0 ? (int)std::min(before.size(), after.size()) / cx : 0;
    for (int x = 0; x < cx; x++)
    {
        int nFirst = -1, nLast = -1;
        for (int y = 0; y < cy; y++)
            if (before[y * cx + x] != after[y * cx + x])
            {
                if (nFirst < 0)
                    nFirst = y;
                nLast = y;
            }
        if (nFirst >= 0)
            nTallest = std::max(nTallest, nLast - nFirst + 1);
    }
    return nTallest;
}
} // namespace

// A menu row is as high as the menu image with one pixel above and below it (the menu text is
// lower here), whatever margins the look keeps beside the image. Seen on the screen in a menu
// opened by a click on its toolbar button: the menu is four such rows, a separator (8), the
// bar's 2 and the border high, and in a look that fills the row the mouse lights, the fill
// changes the menu's pixels over that height (the base look fills the text part, VS2012
// fills the row inset).
TEST_F(PopupTest, AMenuRowIsTheMenuImageAndAPixelAboveAndBelowIt)
{
    struct Case
    {
        const char* name;
        CRuntimeClass* pTheme;
        int nImage;  // menu image width and height
        int nBorder; // the look's popup border
        int nRow;    // by hand: image + 2
        bool bFillsLitRow;
    } cases[] = {
        {"base look (image margin 2)", RUNTIME_CLASS(CQVTPVisualManager), 16, 2, 18, true},
        {"Office XP look (image margin 3)", RUNTIME_CLASS(CQVTPVisualManagerXP), 16, 1, 18, true},
        {"Office XP look, 24-pixel menu images", RUNTIME_CLASS(CQVTPVisualManagerXP), 24, 1, 26, true},
        {"VS2012 look (fills the lit row inset)", RUNTIME_CLASS(CQVTPVisualManagerVS2012), 16, 1, 18, false},
    };
    MenuFrame* pFrame = new MenuFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Menu rows"), WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400)));
    pFrame->SetForegroundWindow();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CQVTPVisualManager::SetDefaultManager(c.pTheme);
        CQVTPToolBar::SetMenuSizes(CSize(c.nImage + 7, c.nImage + 6), CSize(c.nImage, c.nImage));
        ASSERT_LT(qvtpGlobalData.TextHeight, c.nRow) << "the menu text, not the image, sets the row here";
        ::SetCursorPos(0, 0); // away from the menu
        MenuButtonBar mb;
        ASSERT_TRUE(mb.Create(pFrame, MakeFruitMenu()));
        ASSERT_TRUE(OpenByClick(mb)) << "the click opened no menu";
        CQVTPPopupMenu* pPopup = mb.pButton->GetPopupMenu();
        CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
        const CRect rectMenu = WindowRect(pPopup);
        EXPECT_EQ(rectMenu.Height(), 4 * c.nRow + 8 + 2 + 2 * c.nBorder);

        // Apple lights up under the mouse (a menu shown afresh takes no notice of its first
        // move: the mouse moves on by a pixel until it does).
        const int iApple = RowOf(pBar, 101);
        ASSERT_EQ(pBar->GetHighlightedIndex(), -1);
        const std::vector<COLORREF> before = ScreenPixels(pPopup);
        CPoint ptApple = pBar->GetButton(iApple)->Rect().CenterPoint();
        pBar->ClientToScreen(&ptApple);
        int nStep = 0;
        ASSERT_TRUE(PumpUntil([&] {
            MouseTo(ptApple + CPoint(nStep++ % 2, 0));
            return pBar->GetHighlightedIndex() == iApple;
        })) << "Apple did not light up";
        if (c.bFillsLitRow)
            EXPECT_EQ(TallestChange(before, ScreenPixels(pPopup), rectMenu.Width()), c.nRow);

        pPopup->DestroyWindow();
        mb.bar.DestroyWindow();
    }
    pFrame->DestroyWindow();
    CQVTPVisualManager::SetDefaultManager(NULL);
}

// ---- lit rows ------------------------------------------------------------------------------------

namespace
{
// The screen pixels of a rectangle, read once.
class ScreenPicture
{
public:
    explicit ScreenPicture(const CRect& rect) : m_rect(rect), m_pixels(ScreenRectPixels(rect)) {}
    COLORREF Color(int x, int y) const { return m_pixels[(y - m_rect.top) * m_rect.Width() + (x - m_rect.left)]; }
    // The colour most pixels have: the fill behind the text.
    COLORREF Fill() const
    {
        std::map<COLORREF, int> counts;
        for (COLORREF c : m_pixels)
            counts[c]++;
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    }
    // The text's colour: the most frequent one other than the fill.
    COLORREF Ink() const { return contrast::Ink(*this, Fill(), m_rect.left, m_rect.top, m_rect.right, m_rect.bottom); }

private:
    CRect m_rect;
    std::vector<COLORREF> m_pixels;
};

// The system colours a menu reads, set for a while and put back.
class ColourSchemeScope
{
public:
    ColourSchemeScope(std::initializer_list<std::pair<int, COLORREF>> colours)
    {
        for (const auto& c : colours)
        {
            m_elements.push_back(c.first);
            m_kept.push_back(::GetSysColor(c.first));
            m_set.push_back(c.second);
        }
        if (!m_elements.empty())
            ::SetSysColors((int)m_elements.size(), m_elements.data(), m_set.data());
    }
    ~ColourSchemeScope()
    {
        if (!m_elements.empty())
            ::SetSysColors((int)m_elements.size(), m_elements.data(), m_kept.data());
    }

private:
    std::vector<INT> m_elements;
    std::vector<COLORREF> m_kept, m_set;
};
} // namespace

// The row under the mouse is lit: its text stands on a fill of its own and reads on it
// (contrast at least 4.5:1, 3:1 for a disabled row). Seen on the screen in a menu opened by a
// click on its toolbar button, the mouse moved onto Apple, then onto Banana (disabled; all
// commands shown, as after the chevron, so that it lights up), in the base look, which
// lights only the text part of a row, right of the image column. It paints with the
// system's colours: the fill is the selection colour, the text the selection text (button
// face when disabled). A row reads as well as the scheme's pair does, so the contrast is
// checked under the "Windows Standard" scheme; under the session's own scheme the row shows
// exactly the scheme's pair. Office XP lights whole rows in colours of its own, made from the
// scheme's (they read under either scheme), and leaves a disabled row unlit in the scheme's
// grey text.
TEST_F(PopupTest, ALitRowsTextStandsOnAFillItReadsOn)
{
    const std::initializer_list<std::pair<int, COLORREF>> standardScheme = {
        {COLOR_HIGHLIGHT, RGB(10, 36, 106)}, {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNFACE, RGB(212, 208, 200)}, {COLOR_MENU, RGB(212, 208, 200)},
        {COLOR_MENUTEXT, RGB(0, 0, 0)},      {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_WINDOW, RGB(255, 255, 255)},  {COLOR_WINDOWTEXT, RGB(0, 0, 0)}};
    struct Case
    {
        const char* name;
        CRuntimeClass* pTheme;
        bool bStandardScheme; // under the "Windows Standard" colours, else the session's own
        bool bSystemPair;     // the look lights a row with the system's selection colours
        bool bLightsDisabled; // a disabled row under the mouse is lit too
    } cases[] = {
        {"base look, the session's scheme", RUNTIME_CLASS(CQVTPVisualManager), false, true, true},
        {"base look, Windows Standard scheme", RUNTIME_CLASS(CQVTPVisualManager), true, true, true},
        {"Office XP, the session's scheme", RUNTIME_CLASS(CQVTPVisualManagerXP), false, false, false},
        {"Office XP, Windows Standard scheme", RUNTIME_CLASS(CQVTPVisualManagerXP), true, false, false},
    };
    CQVTPPopupMenu::ShowAllItems = TRUE;
    MenuFrame* pFrame = new MenuFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Lit rows"), WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400)));
    pFrame->SetForegroundWindow();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColourSchemeScope scheme(c.bStandardScheme ? standardScheme : std::initializer_list<std::pair<int, COLORREF>>{});
        CQVTPVisualManager::SetDefaultManager(c.pTheme); // reads the system colours afresh
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        ::SetCursorPos(0, 0); // away from the menu
        MenuButtonBar mb;
        ASSERT_TRUE(mb.Create(pFrame, MakeFruitMenu()));
        ASSERT_TRUE(OpenByClick(mb)) << "the click opened no menu";
        CQVTPPopupMenuBar* pBar = mb.pButton->GetPopupMenu()->GetMenuBar();

        const struct
        {
            UINT nID;
            const char* name;
            double dMinContrast;
            int nSystemText; // the scheme's colour of the text on the selection
        } rows[] = {{101, "Apple", 4.5, COLOR_HIGHLIGHTTEXT}, {102, "Banana (disabled)", 3.0, COLOR_BTNFACE}};
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.name);
            const int iRow = RowOf(pBar, row.nID);
            ASSERT_GE(iRow, 0);
            CQVTPToolbarMenuButton* pRow = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pBar->GetButton(iRow));
            ASSERT_NE(pRow, nullptr);
            // The text part: right of the image column, a few pixels inside the row (a look
            // may inset its fill or frame it).
            CRect rectImage;
            pRow->GetImageRect(rectImage);
            CRect rectText = pRow->Rect();
            rectText.left = rectImage.right + pTheme->GetMenuImageMargin() + 2;
            rectText.DeflateRect(0, 3, 3, 3);
            pBar->ClientToScreen(&rectText);
            pBar->UpdateWindow();
            const COLORREF clrFace = ScreenPicture(rectText).Fill();

            // A menu shown afresh takes no notice of its first move, and moves queued
            // together arrive as one: the mouse moves on by a pixel until the row lights up.
            CPoint ptRow = pRow->Rect().CenterPoint();
            pBar->ClientToScreen(&ptRow);
            int nStep = 0;
            ASSERT_TRUE(PumpUntil([&] {
                MouseTo(ptRow + CPoint(nStep++ % 2, 0));
                return pBar->GetHighlightedIndex() == iRow;
            })) << "the row did not light up";
            pBar->UpdateWindow();
            const ScreenPicture lit(rectText);
            const COLORREF clrFill = lit.Fill(), clrInk = lit.Ink();
            const bool bDisabledRow = row.nSystemText == COLOR_BTNFACE;
            if (!bDisabledRow || c.bLightsDisabled)
                EXPECT_NE(clrFill, clrFace) << "the lit text part keeps the menu face";
            ASSERT_NE(clrInk, (COLORREF)-1) << "no text drawn";
            if (c.bSystemPair)
            {
                EXPECT_EQ(clrFill, ::GetSysColor(COLOR_HIGHLIGHT)) << "fill";
                EXPECT_EQ(clrInk, ::GetSysColor(row.nSystemText)) << "text";
            }
            else if (bDisabledRow)
                EXPECT_EQ(clrInk, ::GetSysColor(COLOR_GRAYTEXT)) << "text of a disabled row";
            // The session's selection pair and grey text are the system's to choose; a look's
            // own pair reads.
            if (c.bStandardScheme || (!c.bSystemPair && !bDisabledRow))
            {
                EXPECT_GE(contrast::Ratio(clrInk, clrFill), row.dMinContrast)
                    << std::hex << "text " << clrInk << " on " << clrFill;
            }
        }
        mb.pButton->GetPopupMenu()->DestroyWindow();
        mb.bar.DestroyWindow();
    }
    pFrame->DestroyWindow();
    CQVTPVisualManager::SetDefaultManager(NULL);
}

// ---- sub-menu joint ---------------------------------------------------------------------------------

// In the Office XP look a quick-customize menu opens the sub-menu of its marked row beside the
// row, and the sub-menu's outer border along its first row takes the image column's colour
// (the row and its sub-menu read as one shape); below that row, and for a row without the
// mark, the border stays. The sub-menu is opened by the mouse resting on its row. Rows are the
// toolbars' 15-pixel high menu image and a pixel above and below it: the first row ends
// 1 + 17 pixels into the bar, so the joint runs down the window's outer column from the inner
// border's top, y 1, to y 17.
TEST_F(PopupTest, ASubMenuBesideAQuickCustomizeRowJoinsItInTheOfficeXPLook)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerXP));
    CQVTPVisualManagerXP* pTheme = DYNAMIC_DOWNCAST(CQVTPVisualManagerXP, CQVTPVisualManager::GetInstance());
    ASSERT_NE(pTheme, nullptr);
    ASSERT_NE(pTheme->ColorBarBackground, pTheme->ColorMenuBorder);
    ASSERT_EQ(CQVTPToolBar::GetMenuImageSize().cy, 15);
    ASSERT_LT(qvtpGlobalData.TextHeight, 17) << "the menu image, not the text, sets the row here";
    struct Case
    {
        const char* name;
        int x;         // where the quick-customize menu opens
        BOOL bMarked;  // Dates carries the quick-customize mark
        BOOL bLeft;    // the sub-menu opens left of its parent
    } cases[] = {
        {"marked row, sub-menu to the right", 100, TRUE, FALSE},
        {"marked row, no room right: sub-menu to the left", 700, TRUE, TRUE},
        {"row without the mark", 100, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::SetCursorPos(0, 0); // away from the menus
        CQVTPPopupMenu* pQuick = new CQVTPPopupMenu;
        pQuick->SetQuickCustomizeMode();
        ASSERT_TRUE(pQuick->CreateMenuWindow(frame, c.x, 100, MakeFruitMenu(), FALSE, TRUE));
        popups.push_back(pQuick->GetSafeHwnd());
        CQVTPPopupMenuBar* pBar = pQuick->GetMenuBar();
        CQVTPToolbarMenuButton* pDates = pQuick->GetMenuItem(4);
        ASSERT_TRUE(pDates != NULL);
        pDates->m_bQuickCustomMode = c.bMarked;

        CPoint ptDates = pDates->Rect().CenterPoint();
        pBar->ClientToScreen(&ptDates);
        int nStep = 0;
        ASSERT_TRUE(PumpUntil([&] {
            if (pBar->GetHighlightedIndex() != 4)
                MouseTo(ptDates + CPoint(nStep++ % 2, 0));
            return pDates->GetPopupMenu() != NULL && pDates->GetPopupMenu()->IsShown();
        })) << "resting on Dates opened no sub-menu";
        CQVTPPopupMenu* pSub = pDates->GetPopupMenu();
        const CRect rectSub = WindowRect(pSub), rectQuick = WindowRect(pQuick);
        ASSERT_EQ(rectSub.left < rectQuick.left, c.bLeft);

        pSub->UpdateWindow();
        CClientDC screen(NULL);
        const int x = c.bLeft ? rectSub.right - 1 : rectSub.left;
        for (int y = 0; y <= 20; y++)
        {
            const BOOL bJoint = c.bMarked && y >= 1 && y <= 17;
            EXPECT_EQ(screen.GetPixel(x, rectSub.top + y), bJoint ? pTheme->ColorBarBackground : pTheme->ColorMenuBorder)
                << "y " << y;
        }
        pQuick->DestroyWindow();
    }
    CQVTPVisualManager::SetDefaultManager(NULL);
}
