// Caption buttons: size and place by the glyph and margins, the glyph for each hit code and
// theme flags, drawing skipped when hidden, and the menu button's chosen command.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QVTPCaptionButton.h"
#include "QVTPContextMenuManager.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPVisualManager.h"

namespace {

// The menu glyphs are 9 x 9 in the toolkit's strip.
TEST(CaptionButton, SizeIsGlyphPlusMarginsAndHiddenTakesNoRoom)
{
    ASSERT_EQ(CQVTPMenuGlyphs::Size(), CSize(9, 9));
    CQVTPCaptionButton button(19);
    button.Move(CPoint(40, 3));
    EXPECT_EQ(button.GetSize(), CSize(15, 17));
    EXPECT_EQ(button.GetRect(), CRect(40, 3, 55, 20));

    button.m_bHidden = TRUE;
    EXPECT_EQ(button.GetSize(), CSize(0, 0));
    EXPECT_EQ(button.GetRect(), CRect(40, 3, 40, 3));

    // A frame's button is where its frame put it.
    CQVTPFrameCaptionButton frameButton(19);
    frameButton.SetRect(CRect(100, 2, 126, 22));
    EXPECT_EQ(frameButton.GetRect(), CRect(100, 2, 126, 22));
}

TEST(CaptionButton, GlyphByHitCodeAndFlags)
{
    struct
    {
        UINT hit;
        BOOL horz, maximized;
        int glyph;
    } cases[] = {
        {8, TRUE, TRUE, 9},   {8, TRUE, FALSE, 1}, {8, FALSE, TRUE, 13}, {8, FALSE, FALSE, 7},
        {9, FALSE, TRUE, 15}, {9, TRUE, FALSE, 16}, {19, FALSE, FALSE, 5}, {20, TRUE, TRUE, 5},
        {23, FALSE, FALSE, 27}, {24, FALSE, FALSE, 28}, {25, FALSE, FALSE, 13}, {26, FALSE, FALSE, 6},
        {27, FALSE, FALSE, 4}, {29, FALSE, FALSE, 24}, {30, FALSE, FALSE, 13}, {31, FALSE, FALSE, 17},
        {32, FALSE, FALSE, 14}, {0, FALSE, FALSE, -1}, {21, TRUE, TRUE, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hit " << c.hit << " flags " << c.horz << c.maximized);
        EXPECT_EQ(CQVTPCaptionButton(c.hit).GetIconID(c.horz, c.maximized), c.glyph);
    }
    // The scroll button knows its own four codes only.
    EXPECT_EQ(CQVTPDockingBarScrollButton(31).GetIconID(FALSE, FALSE), 17);
    EXPECT_EQ(CQVTPDockingBarScrollButton(19).GetIconID(FALSE, FALSE), -1);
    EXPECT_FALSE(CQVTPCaptionMenuButton(8).IsMenuButtonHook());
}

// Draws on a white 40 x 30 bitmap (the state flag as the caption passes it) and answers the
// pixels.
std::vector<DWORD> DrawnBitmap(CQVTPCaptionButton& button, BOOL bState = FALSE)
{
    CQVTPMenuGlyphs::Initialize();
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 40;
    bmi.bmiHeader.biHeight = -30;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hbmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hbmp);
    dc.FillSolidRect(0, 0, 40, 30, RGB(255, 255, 255));
    button.OnDraw(&dc, FALSE, FALSE, bState, FALSE);
    ::GdiFlush();
    std::vector<DWORD> pixels(static_cast<DWORD*>(pBits), static_cast<DWORD*>(pBits) + 40 * 30);
    for (DWORD& pixel : pixels)
        pixel &= 0xFFFFFF;
    ::SelectObject(dc.m_hDC, hOld);
    ::DeleteObject(hbmp);
    return pixels;
}

// The pixels that changed.
int DrawnPixels(CQVTPCaptionButton& button)
{
    const std::vector<DWORD> pixels = DrawnBitmap(button);
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](DWORD p) { return p != 0xFFFFFF; }));
}

// The pin shows whether its pane is pinned in place or auto-hidden: two different glyphs
// (the pinned one drawn before, the same for both states).
TEST(CaptionButton, ThePinGlyphFollowsTheAutoHideState)
{
    CQVTPCaptionButton pin(9);
    pin.Move(CPoint(5, 5));
    const std::vector<DWORD> docked = DrawnBitmap(pin, FALSE);
    const std::vector<DWORD> autoHidden = DrawnBitmap(pin, TRUE);
    EXPECT_GT(std::count_if(docked.begin(), docked.end(), [](DWORD p) { return p != 0xFFFFFF; }), 0);
    EXPECT_NE(docked, autoHidden);
}

TEST(CaptionButton, HiddenButtonAndEmptyScrollButtonDrawNothing)
{
    CQVTPCaptionButton close(19);
    close.Move(CPoint(5, 5));
    EXPECT_GT(DrawnPixels(close), 0);
    close.m_bHidden = TRUE;
    EXPECT_EQ(DrawnPixels(close), 0);

    CQVTPDockingBarScrollButton scroll(29);
    EXPECT_EQ(DrawnPixels(scroll), 0);
}

// Stands in for the context menu manager: dismisses every menu, remembering where it was
// asked to show it.
class DismissingMenus : public CQVTPContextMenuManager
{
public:
    UINT TrackPopupMenu(HMENU, int x, int y, CWnd*, BOOL bRightAlign) override
    {
        m_pt = CPoint(x, y);
        m_bRightAlign = bRightAlign;
        return 0;
    }
    CPoint m_pt;
    BOOL m_bRightAlign = FALSE;
};

TEST(CaptionMenuButton, DismissedMenuLeavesCommandZeroAndButtonUp)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T("owner"), WS_POPUP, 100, 200, 150, 60, NULL, NULL));
    DismissingMenus menus;
    CQVTPCaptionMenuButton button(8);
    button.Move(CPoint(30, 2));
    button.m_nMenuResult = 1234; // from an earlier choice
    button.m_bOSMenu = FALSE;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 1, _T("Float"));
    button.ShowMenu(hMenu, &owner);
    EXPECT_EQ(button.m_nMenuResult, 0u);
    EXPECT_FALSE(button.m_bPushed);
    EXPECT_FALSE(button.m_bDroppedDown);
    // Anchored at the bottom-right: 100 + 30 + 9 + 6, 200 + 2 + 9 + 8; right-aligned.
    EXPECT_EQ(menus.m_pt, CPoint(145, 219));
    EXPECT_TRUE(menus.m_bRightAlign);
    ::DestroyMenu(hMenu);
    owner.DestroyWindow();
}

} // namespace
