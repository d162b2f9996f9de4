// The Office 2007 look of the ribbon's buttons and caption: which style image and state each
// button kind takes (group buttons with and without a menu part, split, plain, collapsed-panel
// and gallery buttons, edits, recent-files items), read from the images' code colours; the text
// colours they return; where the caption puts its band, quick access image, icon and title.
#include "styles_fixture.h"

#include "QVTPRibbonBar.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPRibbonEdit.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonGallery.h"

#include <utility>

namespace {

// The colour a fresh Surface is expected to hold before anything is drawn on it. A pixel that
// still has it counts as untouched, so a style colour equal to it could not be told from no
// drawing at all.
const COLORREF kBack = RGB(1, 2, 3);
// Stands for "no image here". Image states start at 0, so a state of -1 cannot be mistaken for a
// drawn one.
const std::pair<int, int> kNothing(-1, -1);

} // namespace

// Base of the button tests. They set a button's flags and rectangles by hand, let the visual
// manager draw it on a Surface, and compare sampled pixels with an expected image name and state.
// No window or mouse input is needed for that, so flag combinations can be tried directly.
class RibbonButtonsTest : public StylesTest
{
protected:
    // Reads one pixel as an image code and a state. Both are packed into the pixel's colour, so
    // one sample inside an image's evenly coloured interior is enough; a sample on a corner or
    // edge may not decode to the image.
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        // Tested before decoding, since CodeIn and StateIn would otherwise turn the untouched
        // background into some meaningless pair.
        if (clr == kBack)
            return kNothing;
        return {CodeIn(clr), StateIn(clr)};
    }
    // The expected counterpart of CodeAt. With a null name the state is ignored, so table rows
    // that expect nothing may carry any state, such as 0 or -1.
    static std::pair<int, int> Image(const wchar_t* name, int state)
    {
        return name == nullptr ? kNothing : std::make_pair(CodeOf(name), state);
    }
    // Text colours no style uses, to tell the results apart.
    static void MarkTextColours(CQVTPVisualManager2007* p)
    {
        // Call this after Install, because it writes into the manager that Install returns. The
        // five colours differ in blue alone, 10 to 50, so a wrong result shows at once which
        // colour was taken instead.
        p->ColorRibbonBtnText = RGB(1, 0, 10);
        p->ColorRibbonBtnTextHighlighted = RGB(1, 0, 20);
        p->ColorRibbonBtnTextDisabled = RGB(1, 0, 30);
        p->ColorStatusBarText = RGB(1, 0, 40);
        p->ColorToolBarTextHighlighted = RGB(1, 0, 50);
    }
};

// ---- group buttons -------------------------------------------------------------------------------

TEST_F(RibbonButtonsTest, GroupButtonImageByPositionAndStateByFlags)
{
    CQVTPVisualManager2007* p = Install(0);
    MarkTextColours(p);
    const COLORREF hiText = RGB(1, 0, 20), disText = RGB(1, 0, 30);
    const struct
    {
        const char* name;
        // 1 is a button alone in its group, 2 the first and 3 the last. The other values tried, 4
        // and 7, both give the middle image, so the position is not limited to a fixed list.
        int pos;
        BOOL highlighted, pressed, checked, disabled, focused;
        const wchar_t* image;
        // 0 at rest, 1 hot, 2 pressed while hot, and a checked button adds 3: checked, pressed and
        // hot gives 3 + 2 = 5. Pressed without hot changes nothing, so it stays at 0 or 3.
        // Disabled without focus gives 0, whether hot or checked.
        int state;
        // A group button has a picture behind it even at rest, so the highlighted text colour is
        // expected in the quiet rows too. The disabled text stays even where focus gives the
        // button its hot picture.
        COLORREF text;
    } rows[] = {
        {"alone", 1, FALSE, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_GRP_S", 0, hiText},
        {"first, hot", 2, TRUE, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_GRP_F", 1, hiText},
        {"last, pressed and hot", 3, TRUE, TRUE, FALSE, FALSE, FALSE, L"RB_BTN_GRP_L", 2, hiText},
        {"middle, pressed, not hot", 4, FALSE, TRUE, FALSE, FALSE, FALSE, L"RB_BTN_GRP_M", 0, hiText},
        {"checked", 7, FALSE, FALSE, TRUE, FALSE, FALSE, L"RB_BTN_GRP_M", 3, hiText},
        {"checked and hot", 2, TRUE, FALSE, TRUE, FALSE, FALSE, L"RB_BTN_GRP_F", 4, hiText},
        {"checked, pressed and hot", 3, TRUE, TRUE, TRUE, FALSE, FALSE, L"RB_BTN_GRP_L", 5, hiText},
        {"checked, pressed, not hot", 3, FALSE, TRUE, TRUE, FALSE, FALSE, L"RB_BTN_GRP_L", 3, hiText},
        {"disabled and hot", 1, TRUE, FALSE, FALSE, TRUE, FALSE, L"RB_BTN_GRP_S", 0, disText},
        {"disabled and checked", 1, FALSE, FALSE, TRUE, TRUE, FALSE, L"RB_BTN_GRP_S", 0, disText},
        // Focus clears the disabled look: drawn as an enabled, hot button.
        {"disabled and focused", 2, FALSE, FALSE, FALSE, TRUE, TRUE, L"RB_BTN_GRP_F", 1, disText},
    };
    CQVTPRibbonButtonsGroup group;
    for (const auto& r : rows)
    {
        // A new button for each row, so no flag set for one row can leak into the next. The group
        // is shared, as the button just points to it.
        CQVTPRibbonButton button;
        button.m_pParentGroup = &group;
        button.m_nGroupPos = r.pos;
        // This mark is what makes the fill treat the button as a group member. With a position and
        // a group but without it, the button would be drawn as an ordinary one, which the next
        // test checks.
        button.m_bVisibleInGroup = TRUE; // as the group's layout leaves it
        button.m_rect = CRect(0, 0, 22, 22);
        button.m_bIsHighlighted = r.highlighted;
        button.m_bIsPressed = r.pressed;
        button.m_nChecked = r.checked;
        button.m_bIsDisabled = r.disabled;
        button.m_bIsFocused = r.focused;
        for (int pass = 0; pass < 2; pass++) // drawn, then drawn again from the cache
        {
            // A new surface for each pass: were it reused, pixels left by the first drawing could
            // hide a second one that draws nothing.
            Surface s(30, 30);
            EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &button), r.text) << r.name;
            EXPECT_EQ(CodeAt(s, 11, 11), Image(r.image, r.state)) << r.name << " pass " << pass;
            // The button covers columns 0 to 21, so column 23 shows whether the image spills over
            // its right side.
            EXPECT_EQ(s.At(23, 11), kBack) << r.name;
        }
    }
}

// The group look belongs to the members a buttons group has laid out: a group of three laid out
// by its layout draws the first, middle and last strip images; a button that only carries a
// position and a group (no layout placed it) is an ordinary button, which draws nothing at rest.
TEST_F(RibbonButtonsTest, GroupLookOnlyForMembersTheGroupLaidOut)
{
    CQVTPVisualManager2007* p = Install(0);
    MarkTextColours(p);
    CQVTPRibbonButtonsGroup group;
    // The members are handed to the group and not deleted in this test. Their ids run from 100 to
    // 102 and play no part in the choice of image.
    for (int i = 0; i < 3; i++)
        group.AddButton(new CQVTPRibbonButton(100 + i, _T("A")));
    {
        Surface measure(10, 10);
        // The rectangle has to be set before OnAfterChangeRect, which places the members from it.
        // The small surface just lends a device context for measuring; nothing drawn on it is
        // looked at.
        group.m_rect = CRect(0, 0, 300, 22);
        group.OnAfterChangeRect(measure.DC());
    }
    CQVTPRibbonButton* pMiddle = DYNAMIC_DOWNCAST(CQVTPRibbonButton, group.GetButton(1));
    ASSERT_TRUE(pMiddle != NULL);
    // Just the middle member is hot. The expected states 0, 1, 0 therefore show that each member's
    // own flags are used and that a neighbour's highlight does not spread.
    pMiddle->m_bIsHighlighted = TRUE;
    const struct
    {
        const wchar_t* image;
        int state;
    } expected[] = {{L"RB_BTN_GRP_F", 0}, {L"RB_BTN_GRP_M", 1}, {L"RB_BTN_GRP_L", 0}};
    for (int i = 0; i < 3; i++)
    {
        CQVTPRibbonButton* pMember = DYNAMIC_DOWNCAST(CQVTPRibbonButton, group.GetButton(i));
        ASSERT_TRUE(pMember != NULL);
        const CRect rect = pMember->GetRect();
        // A member that the layout skipped would have an empty rectangle and no meaningful centre
        // to sample, so the test stops here instead of comparing a stray pixel.
        ASSERT_FALSE(rect.IsRectEmpty()) << i;
        // Members are drawn where the layout put them, not moved to the origin, so the surface has
        // to reach past the right and bottom edges of the member in hand.
        Surface s(rect.right + 2, rect.bottom + 2);
        EXPECT_EQ(p->OnFillRibbonButton(s.DC(), pMember), RGB(1, 0, 20)) << i;
        EXPECT_EQ(CodeAt(s, rect.CenterPoint().x, rect.CenterPoint().y), Image(expected[i].image, expected[i].state))
            << i;
    }

    // As laid-out members these positions would give the alone, first and middle images. Here the
    // same numbers must have no effect.
    for (int pos : {1, 2, 4})
    {
        CQVTPRibbonButton loose;
        loose.m_pParentGroup = &group;
        loose.m_nGroupPos = pos;
        loose.m_rect = CRect(0, 0, 22, 22);
        Surface s(30, 30);
        // The ordinary text colour, not the highlighted one that group members return at rest.
        // With the blank pixel checked next, it shows that the whole group look is off, not just
        // the image.
        EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &loose), RGB(1, 0, 10)) << pos;
        EXPECT_EQ(s.At(11, 11), kBack) << pos;
    }
}

// Crosses four positions with 21 rows of flags, 84 drawings in all. The position alone decides
// which two images are used and the row alone decides their states, so the two tables can be
// extended independently.
TEST_F(RibbonButtonsTest, GroupSplitButtonPartsAndStates)
{
    CQVTPVisualManager2007* p = Install(0);
    // The rows marked 20 are meant to show the installed style as it really is. If its type were
    // different, they would be testing a made-up mix of images and rules, so the test stops at
    // once.
    ASSERT_EQ(p->StyleType, 20);
    enum Hot { None, Command, Menu };
    const struct
    {
        const char* name;
        // Written into StyleType before drawing. 20 is the first type with the newer rules; 10
        // stands for the older ones.
        int type;
        Hot hot;
        BOOL pressed, checked, disabled, focused, dropped;
        // At type 20 the part under the cursor takes state 1 and the other part a state of its
        // own: command hot gives 1 and 5, menu hot gives 6 and 1. A checked command part keeps 3
        // while the menu part is hot. At type 10 the cursor's place does not matter for a hot
        // button, and both parts take 1. An open menu puts the menu part in state 3 under either
        // set of rules.
        int command, menu;
    } rows[] = {
        // From type 20 on.
        {"normal", 20, None, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 0},
        {"command part hot", 20, Command, FALSE, FALSE, FALSE, FALSE, FALSE, 1, 5},
        {"menu part hot", 20, Menu, FALSE, FALSE, FALSE, FALSE, FALSE, 6, 1},
        {"command part pressed", 20, Command, TRUE, FALSE, FALSE, FALSE, FALSE, 2, 5},
        {"checked", 20, None, FALSE, TRUE, FALSE, FALSE, FALSE, 3, 0},
        {"checked, command part hot", 20, Command, FALSE, TRUE, FALSE, FALSE, FALSE, 4, 5},
        {"checked, menu part hot", 20, Menu, FALSE, TRUE, FALSE, FALSE, FALSE, 3, 1},
        {"focused", 20, None, FALSE, FALSE, FALSE, TRUE, FALSE, 6, 5},
        {"disabled", 20, Command, FALSE, FALSE, TRUE, FALSE, FALSE, 0, 0},
        {"disabled and checked", 20, None, FALSE, TRUE, TRUE, FALSE, FALSE, 5, 4},
        {"dropped down", 20, Menu, TRUE, FALSE, FALSE, FALSE, TRUE, 6, 3},
        {"dropped down, checked", 20, None, FALSE, TRUE, FALSE, FALSE, TRUE, 3, 3},
        // Type 19 and below.
        {"old: normal", 10, None, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 0},
        {"old: checked", 10, None, FALSE, TRUE, FALSE, FALSE, FALSE, 3, 0},
        {"old: command part pressed", 10, Command, TRUE, FALSE, FALSE, FALSE, FALSE, 2, 1},
        {"old: menu part pressed", 10, Menu, TRUE, FALSE, FALSE, FALSE, FALSE, 0, 0},
        {"old: hot", 10, Menu, FALSE, FALSE, FALSE, FALSE, FALSE, 1, 1},
        {"old: checked and hot", 10, Command, FALSE, TRUE, FALSE, FALSE, FALSE, 4, 1},
        {"old: disabled and checked", 10, None, FALSE, TRUE, TRUE, FALSE, FALSE, 0, 0},
        {"old: dropped down", 10, None, FALSE, FALSE, FALSE, FALSE, TRUE, 0, 3},
        {"old: dropped down, checked", 10, None, FALSE, TRUE, FALSE, FALSE, TRUE, 3, 3},
    };
    // Alone: the first group's command image with the last group's arrow image.
    const struct
    {
        // 5 stands for a middle button, as 4 and 7 do in the test for buttons without a menu part.
        // Position 1 has no image pair of its own, so it borrows its two halves from two different
        // pairs.
        int pos;
        const wchar_t *command, *menu;
    } positions[] = {{1, L"RB_BTN_GRPMENU_F_C", L"RB_BTN_GRPMENU_L_M"},
                     {2, L"RB_BTN_GRPMENU_F_C", L"RB_BTN_GRPMENU_F_M"},
                     {3, L"RB_BTN_GRPMENU_L_C", L"RB_BTN_GRPMENU_L_M"},
                     {5, L"RB_BTN_GRPMENU_M_C", L"RB_BTN_GRPMENU_M_M"}};
    CQVTPRibbonButtonsGroup group;
    for (const auto& pos : positions)
    {
        for (const auto& r : rows)
        {
            // Has to be set for each row: the last rows leave the type at 10, and the next
            // position starts again with rows that need 20.
            p->StyleType = r.type;
            CQVTPRibbonButton button;
            button.m_pParentGroup = &group;
            button.m_nGroupPos = pos.pos;
            button.m_bVisibleInGroup = TRUE;
            button.m_rect = CRect(0, 0, 40, 22);
            // The two parts meet without a gap: command columns 0 to 25, menu columns 26 to 39. It
            // is these part rectangles that make the button a split one; the group buttons tested
            // earlier have none and get a single image.
            button.m_rectCommand = CRect(0, 0, 26, 22);
            button.m_rectMenu = CRect(26, 0, 40, 22);
            // The whole button counts as hot when either part is, and the next two flags say
            // which. They are set together because the drawing looks at both levels.
            button.m_bIsHighlighted = r.hot != None;
            button.m_bIsCommandHighlighted = r.hot == Command;
            button.m_bIsMenuHighlighted = r.hot == Menu;
            button.m_bIsPressed = r.pressed;
            button.m_nChecked = r.checked;
            button.m_bIsDisabled = r.disabled;
            button.m_bIsFocused = r.focused;
            button.m_bIsDroppedDown = r.dropped;
            Surface s(44, 26);
            // Unlike a group button without a menu part, this one returns -1, which means that the
            // fill chooses no text colour.
            EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &button), (COLORREF)-1) << r.name;
            // Column 13 is the middle of the command part and column 33 the middle of the menu
            // part, both well away from the image edges, where the codes can be read.
            EXPECT_EQ(CodeAt(s, 13, 11), Image(pos.command, r.command)) << r.name << " at " << pos.pos;
            EXPECT_EQ(CodeAt(s, 33, 11), Image(pos.menu, r.menu)) << r.name << " at " << pos.pos;
            EXPECT_EQ(s.At(41, 11), kBack) << r.name;
        }
    }
}

// ---- split and plain buttons ---------------------------------------------------------------------

TEST_F(RibbonButtonsTest, SplitButtonPartsAndStates)
{
    CQVTPVisualManager2007* p = Install(0);
    // Names the part under the cursor. Focus and an open menu are separate columns, since either
    // can occur with the cursor elsewhere.
    enum Hot { None, Command, Menu };
    const int X = -1; // the part is not drawn
    const struct
    {
        const char* name;
        int type;
        Hot hot;
        BOOL pressed, checked, disabled, focused, dropped;
        // Outside a group there is no picture for the quiet state, so the command part's numbers
        // mostly lie one below those of a group: hot is 0 instead of 1, pressed 1 instead of 2,
        // checked 2 instead of 3. The menu part differs more: under a checked, quiet button it
        // takes 2 here, but stays at 0 in a group.
        int command, menu;
    } rows[] = {
        {"quiet: nothing", 20, None, FALSE, FALSE, FALSE, FALSE, FALSE, X, X},
        {"command part hot", 20, Command, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 4},
        {"menu part hot", 20, Menu, FALSE, FALSE, FALSE, FALSE, FALSE, 5, 0},
        {"checked, command part hot", 20, Command, FALSE, TRUE, FALSE, FALSE, FALSE, 3, 4},
        {"checked, menu part hot", 20, Menu, FALSE, TRUE, FALSE, FALSE, FALSE, 3, 0},
        {"command part pressed", 20, Command, TRUE, FALSE, FALSE, FALSE, FALSE, 1, 4},
        {"menu part pressed", 20, Menu, TRUE, FALSE, FALSE, FALSE, FALSE, 5, 4},
        {"checked, quiet", 20, None, FALSE, TRUE, FALSE, FALSE, FALSE, 2, 2},
        {"focused", 20, None, FALSE, FALSE, FALSE, TRUE, FALSE, 5, 4},
        {"dropped down", 20, Menu, TRUE, FALSE, FALSE, FALSE, TRUE, 5, 2},
        // A disabled button is drawn only with the focus, and then only under the cursor.
        {"disabled, hot", 20, Command, FALSE, FALSE, TRUE, FALSE, FALSE, X, X},
        {"disabled, focused", 20, None, FALSE, FALSE, TRUE, TRUE, FALSE, X, X},
        {"disabled, focused, command part hot", 20, Command, FALSE, FALSE, TRUE, TRUE, FALSE, 4, 4},
        {"disabled, focused, menu part hot", 20, Menu, FALSE, FALSE, TRUE, TRUE, FALSE, 4, 0},
        {"old: checked", 10, None, FALSE, TRUE, FALSE, FALSE, FALSE, 2, 2},
        {"old: hot", 10, Menu, FALSE, FALSE, FALSE, FALSE, FALSE, 0, 0},
        {"old: checked and hot", 10, Command, FALSE, TRUE, FALSE, FALSE, FALSE, 3, 3},
        {"old: command part pressed", 10, Command, TRUE, FALSE, FALSE, FALSE, FALSE, 1, 0},
        {"old: menu part pressed", 10, Menu, TRUE, FALSE, FALSE, FALSE, FALSE, 0, 0},
        {"old: dropped down", 10, None, FALSE, FALSE, FALSE, FALSE, TRUE, 4, 2},
        {"old: dropped down, checked", 10, None, FALSE, TRUE, FALSE, FALSE, TRUE, 2, 2},
    };
    // Both arrangements run through the same rows, because the states must not depend on where the
    // menu part stands. Just the image names and the sampled points change.
    for (BOOL bVertical : {FALSE, TRUE})
    {
        // Side by side: command 0-25, menu 26-39. One above the other: command rows 0-29, menu 30-43.
        const CRect rect = bVertical ? CRect(0, 0, 40, 44) : CRect(0, 0, 40, 22);
        const CRect rectCommand = bVertical ? CRect(0, 0, 40, 30) : CRect(0, 0, 26, 22);
        const CRect rectMenu = bVertical ? CRect(0, 30, 40, 44) : CRect(26, 0, 40, 22);
        const wchar_t* command = bVertical ? L"RB_BTN_MENU_V_C" : L"RB_BTN_MENU_H_C";
        const wchar_t* menu = bVertical ? L"RB_BTN_MENU_V_M" : L"RB_BTN_MENU_H_M";
        for (const auto& r : rows)
        {
            p->StyleType = r.type;
            CQVTPRibbonButton button;
            // Set to match the rectangles below. No layout runs in this test, so nothing else
            // would bring the flag and the rectangles into line.
            button.m_bMenuOnBottom = bVertical;
            button.m_rect = rect;
            button.m_rectCommand = rectCommand;
            button.m_rectMenu = rectMenu;
            button.m_bIsHighlighted = r.hot != None;
            button.m_bIsCommandHighlighted = r.hot == Command;
            button.m_bIsMenuHighlighted = r.hot == Menu;
            button.m_bIsPressed = r.pressed;
            button.m_nChecked = r.checked;
            button.m_bIsDisabled = r.disabled;
            button.m_bIsFocused = r.focused;
            button.m_bIsDroppedDown = r.dropped;
            // Large enough for both arrangements: the wide one is 40 by 22 and the tall one 40 by
            // 44.
            Surface s(44, 48);
            p->OnFillRibbonButton(s.DC(), &button);
            // The sample is taken at the part's own centre, so it moves with the arrangement: (13,
            // 11) side by side, (20, 15) one above the other. X becomes a null name here, and the
            // pixel must then be untouched.
            EXPECT_EQ(CodeAt(s, rectCommand.CenterPoint().x, rectCommand.CenterPoint().y),
                      Image(r.command == X ? nullptr : command, r.command))
                << r.name << (bVertical ? " vertical" : "");
            EXPECT_EQ(CodeAt(s, rectMenu.CenterPoint().x, rectMenu.CenterPoint().y),
                      Image(r.menu == X ? nullptr : menu, r.menu))
                << r.name << (bVertical ? " vertical" : "");
        }
    }
}

// Each row checks three things in one drawing: the text colour returned, the image and state in
// the middle, and that nothing is drawn below the button.
TEST_F(RibbonButtonsTest, PlainButtonImageStateAndText)
{
    CQVTPVisualManager2007* p = Install(0);
    MarkTextColours(p);
    const COLORREF text = RGB(1, 0, 10), hiText = RGB(1, 0, 20), disText = RGB(1, 0, 30), barText = RGB(1, 0, 40);
    // Special set-ups that need more than a flag column. A row can have one of them at most.
    enum Extra { Nothing, OnStatusBar, MenuStyleNotCurrent, DefaultItemChecked };
    const struct
    {
        const char* name;
        // Decides between the small and the big image. The small one is 22 pixels high, so the
        // limit is 22 * 1.5 = 33, and a button of exactly 33 still takes the small image.
        int height;
        BOOL highlighted, pressed, checked, disabled, focused, dropped;
        Extra extra;
        const wchar_t* image;
        // 0 hot, 1 pressed while hot, 2 checked, 3 checked and hot. There is no number for a quiet
        // button, since it draws no image. Pressed without hot counts as quiet, or as merely
        // checked.
        int state;
        // Highlighted text goes with a drawn image and ordinary text with a bare button. Disabled
        // overrides both, even when focus brings the image back. The status bar's colour is
        // expected for a quiet button.
        COLORREF text;
    } rows[] = {
        {"quiet: nothing", 22, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, Nothing, nullptr, 0, text},
        {"quiet on a status bar", 22, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, OnStatusBar, nullptr, 0, barText},
        {"hot", 22, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, Nothing, L"RB_BTN_NORMAL_S", 0, hiText},
        {"pressed and hot", 22, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, Nothing, L"RB_BTN_NORMAL_S", 1, hiText},
        {"pressed, not hot", 22, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, Nothing, nullptr, 0, text},
        {"checked", 22, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, Nothing, L"RB_BTN_NORMAL_S", 2, hiText},
        {"checked and hot", 22, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, Nothing, L"RB_BTN_NORMAL_S", 3, hiText},
        {"checked, pressed, not hot", 22, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, Nothing, L"RB_BTN_NORMAL_S", 2,
         hiText},
        {"disabled and hot", 22, TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, Nothing, nullptr, 0, disText},
        {"disabled and focused: drawn as enabled", 22, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, Nothing,
         L"RB_BTN_NORMAL_S", 0, disText},
        // An open menu outside a gallery's menu: checked, neither pressed nor hot.
        {"dropped down", 22, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, Nothing, L"RB_BTN_NORMAL_S", 2, hiText},
        {"checked in a menu, not the current item", 22, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, MenuStyleNotCurrent,
         L"RB_BTN_NORMAL_S", 0, hiText},
        {"default item checked: checked, not hot", 22, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, DefaultItemChecked,
         L"RB_BTN_NORMAL_S", 2, hiText},
        // The big image only for a button taller than 1.5 small images (33 pixels).
        {"33 pixels tall, hot", 33, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, Nothing, L"RB_BTN_NORMAL_S", 0, hiText},
        {"34 pixels tall, hot", 34, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, Nothing, L"RB_BTN_NORMAL_B", 0, hiText},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonButton button;
        CQVTPRibbonButton defaultItem;
        button.m_rect = CRect(0, 0, 40, r.height);
        button.m_bIsHighlighted = r.highlighted;
        button.m_bIsPressed = r.pressed;
        button.m_nChecked = r.checked;
        button.m_bIsDisabled = r.disabled;
        button.m_bIsFocused = r.focused;
        button.m_bIsDroppedDown = r.dropped;
        button.m_bIsOnStatusBar = r.extra == OnStatusBar;
        // In a menu-style panel a checked item that is not the current one is drawn as merely hot,
        // so the row expects 0 where the same flags elsewhere give 3.
        button.m_bIsInMenuStylePanel = r.extra == MenuStyleNotCurrent;
        // The button's own check flag is off in this row; the check comes from the item it stands
        // for. The button is hot as well, yet the result is 2 and not 3, so in this mode the
        // highlight is dropped.
        if (r.extra == DefaultItemChecked)
        {
            defaultItem.m_nChecked = TRUE;
            button.m_bIsDefaultItemMode = TRUE;
            button.m_pDefaultSubItem = &defaultItem;
        }
        Surface s(44, 40);
        EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &button), r.text) << r.name;
        // The middle row follows the height: 11, 16 and 17 for buttons of 22, 33 and 34 pixels.
        EXPECT_EQ(CodeAt(s, 20, r.height / 2), Image(r.image, r.state)) << r.name;
        // Rows are counted from 0, so this is the first row below the button.
        EXPECT_EQ(s.At(20, r.height), kBack) << r.name;
    }
}

TEST_F(RibbonButtonsTest, CollapsedPanelButton)
{
    CQVTPVisualManager2007* p = Install(0);
    MarkTextColours(p);
    // The focused row expects state 3, which exists just when the image holds at least four
    // pictures. With fewer, that row could not be met, so the test says so here.
    ASSERT_GT(p->CtrlRibbonBtnDefault.GetStateCount(), 3);
    // Declared outside the loops so that it outlives the buttons that point to it. Its colour
    // index is what leads to the context image named in the table, in place of the default one.
    CQVTPRibbonCategory context;
    context.m_nColorIndex = 3;
    enum Kind { Panel, Context, MenuCopy, PopupCopy };
    const struct
    {
        const char* name;
        Kind kind;
        BOOL highlighted, pressed, checked, focused, dropped;
        const wchar_t* image;
        // Unlike a plain button, this one is drawn at rest, in state 0. Hot is 1; pressed while
        // hot, checked and dropped down all share 2. Focus takes 3, but an open menu wins over it
        // and brings the state back to 2.
        int state;
    } rows[] = {
        {"quiet", Panel, FALSE, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_DEF", 0},
        {"hot", Panel, TRUE, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_DEF", 1},
        {"pressed and hot", Panel, TRUE, TRUE, FALSE, FALSE, FALSE, L"RB_BTN_DEF", 2},
        {"pressed, not hot", Panel, FALSE, TRUE, FALSE, FALSE, FALSE, L"RB_BTN_DEF", 0},
        {"checked", Panel, FALSE, FALSE, TRUE, FALSE, FALSE, L"RB_BTN_DEF", 2},
        {"focused: the fourth image", Panel, FALSE, FALSE, FALSE, TRUE, FALSE, L"RB_BTN_DEF", 3},
        {"focused and dropped down", Panel, FALSE, FALSE, FALSE, TRUE, TRUE, L"RB_BTN_DEF", 2},
        {"context category, hot", Context, TRUE, FALSE, FALSE, FALSE, FALSE, L"RB_CTX_Y_BTN_DEF", 1},
        // A menu copy is an ordinary button: nothing while quiet. The popup-copy mark is no
        // alternate look: such a copy keeps the collapsed-panel picture.
        {"menu copy", MenuCopy, FALSE, FALSE, FALSE, FALSE, FALSE, nullptr, 0},
        {"panel popup copy", PopupCopy, FALSE, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_DEF", 0},
        {"panel popup copy, hot", PopupCopy, TRUE, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_DEF", 1},
    };
    for (const auto& r : rows)
    {
        for (int height : {70, 60, 70}) // a new height, another, the first again from the cache
        {
            // Also new for each height, so the third drawing cannot lean on anything kept in the
            // button; what is reused from the first one must be held by the manager.
            CQVTPRibbonButton button;
            button.m_bIsCollapsedPanelButton = TRUE;
            button.m_bIsMenuCopy = r.kind == MenuCopy;
            button.m_bIsPanelPopupCopy = r.kind == PopupCopy;
            button.m_pParentCategory = r.kind == Context ? &context : NULL;
            button.m_rect = CRect(0, 0, 56, height);
            button.m_bIsHighlighted = r.highlighted;
            button.m_bIsPressed = r.pressed;
            button.m_nChecked = r.checked;
            button.m_bIsFocused = r.focused;
            button.m_bIsDroppedDown = r.dropped;
            Surface s(60, 74);
            const COLORREF text = p->OnFillRibbonButton(s.DC(), &button);
            // The 40-pixel image's middle stretched over 56 pixels: its interior (4-pixel
            // margins) covers columns 4 to 51.
            EXPECT_EQ(CodeAt(s, 28, height / 2), Image(r.image, r.state)) << r.name << " " << height;
            // The last column of the stretched interior: 56 - 4 - 1 = 51. An image left at its own
            // 40 pixels would not reach it, so this sample shows that the stretching took place.
            EXPECT_EQ(CodeAt(s, 51, height / 2), Image(r.image, r.state)) << r.name << " " << height;
            EXPECT_EQ(s.At(57, height / 2), kBack) << r.name;
            // The text colour is tied to the collapsed-panel picture: it is the toolbar's
            // highlighted colour, not one of the ribbon's. A menu copy goes the way of an ordinary
            // button and returns something else, so it is left out.
            if (r.image != nullptr)
            {
                EXPECT_EQ(text, RGB(1, 0, 50)) << r.name;
            }
        }
    }
}

// ---- edits ----------------------------------------------------------------------------------------

TEST_F(RibbonButtonsTest, EditBoxFillAndFrame)
{
    CQVTPVisualManager2007* p = Install(0);
    // Fills use red alone and frames green alone, so a fill colour used for a frame, or the other
    // way round, cannot pass unnoticed.
    p->ColorRibbonEdit = RGB(10, 0, 0);
    p->ColorRibbonEditHighlighted = RGB(20, 0, 0);
    p->ColorRibbonEditDisabled = RGB(30, 0, 0);
    p->ColorRibbonEditBorder = RGB(0, 10, 0);
    p->ColorRibbonEditBorderHighlighted = RGB(0, 20, 0);
    p->ColorRibbonEditBorderDisabled = RGB(0, 30, 0);
    p->ColorRibbonEditBorderPressed = RGB(0, 40, 0);
    const struct
    {
        const char* name;
        // The disabled row is hot as well, to show that disabled wins over the highlight for both
        // fill and frame.
        BOOL highlighted, disabled, dropped;
        COLORREF fill, frame;
    } rows[] = {
        {"quiet", FALSE, FALSE, FALSE, RGB(10, 0, 0), RGB(0, 10, 0)},
        {"hot", TRUE, FALSE, FALSE, RGB(20, 0, 0), RGB(0, 20, 0)},
        {"disabled", TRUE, TRUE, FALSE, RGB(30, 0, 0), RGB(0, 30, 0)},
        // An open list checks the edit: highlighted fill, pressed frame.
        {"dropped down", FALSE, FALSE, TRUE, RGB(20, 0, 0), RGB(0, 40, 0)},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonEdit edit;
        edit.m_rect = CRect(0, 0, 70, 22);
        // The box covers columns 20 to 65 and rows 2 to 19, since a rectangle's right and bottom
        // lie just outside it. The samples below sit on its first and last pixels and on the
        // columns next to them.
        edit.m_rectEdit = CRect(20, 2, 66, 20);
        edit.m_bIsHighlighted = r.highlighted;
        edit.m_bIsDisabled = r.disabled;
        edit.m_bIsDroppedDown = r.dropped;
        Surface fill(72, 24);
        EXPECT_EQ(p->OnFillRibbonButton(fill.DC(), &edit), (COLORREF)-1) << r.name;
        EXPECT_EQ(fill.At(20, 2), r.fill) << r.name;
        EXPECT_EQ(fill.At(65, 19), r.fill) << r.name;
        EXPECT_EQ(fill.At(19, 10), kBack) << r.name << ": only the edit box";
        EXPECT_EQ(fill.At(66, 10), kBack) << r.name;
        // The border gets its own surface. On the filled one, a border call that also painted the
        // inside could not be told from the fill.
        Surface frame(72, 24);
        p->OnDrawRibbonButtonBorder(frame.DC(), &edit);
        EXPECT_EQ(frame.At(20, 10), r.frame) << r.name;
        EXPECT_EQ(frame.At(65, 10), r.frame) << r.name;
        EXPECT_EQ(frame.At(40, 2), r.frame) << r.name;
        EXPECT_EQ(frame.At(40, 10), kBack) << r.name << ": a frame only";
        EXPECT_EQ(frame.At(10, 10), kBack) << r.name;
    }
    // Other buttons get no border in the style.
    CQVTPRibbonButton button;
    button.m_rect = CRect(0, 0, 40, 22);
    // Hot and checked together would be the likeliest reason to draw a border, so if none appears
    // here, the simpler states are not worth a row.
    button.m_bIsHighlighted = TRUE;
    button.m_nChecked = TRUE;
    Surface s(44, 24);
    p->OnDrawRibbonButtonBorder(s.DC(), &button);
    EXPECT_EQ(s.At(0, 10), kBack);
    EXPECT_EQ(s.At(20, 0), kBack);
}

// ---- galleries and recent files ---------------------------------------------------------------------

TEST_F(RibbonButtonsTest, GalleryButtonStripAndState)
{
    CQVTPVisualManager2007* p = Install(0);
    const struct
    {
        const char* name;
        int index; // a gallery icon's index; 0 for the gallery button itself
        BOOL highlighted, focused, pressed, disabled;
        const wchar_t* image;
        // 0 at rest, 1 hot or focused, 2 pressed while hot, 3 disabled, even when hot. Focus does
        // not stand in for hot once the icon is pressed: pressed and focused falls back to 0.
        int state;
    } rows[] = {
        {"up", CQVTPRibbonPaletteIcon::IndexScrollUp, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_PALETTE_T", 0},
        {"down, hot", CQVTPRibbonPaletteIcon::IndexScrollDown, TRUE, FALSE, FALSE, FALSE, L"RB_BTN_PALETTE_M", 1},
        {"menu, pressed and hot", CQVTPRibbonPaletteIcon::IndexMenu, TRUE, FALSE, TRUE, FALSE, L"RB_BTN_PALETTE_B", 2},
        {"menu, pressed, focused", CQVTPRibbonPaletteIcon::IndexMenu, FALSE, TRUE, TRUE, FALSE, L"RB_BTN_PALETTE_B", 0},
        {"up, focused", CQVTPRibbonPaletteIcon::IndexScrollUp, FALSE, TRUE, FALSE, FALSE, L"RB_BTN_PALETTE_T", 1},
        {"down, disabled and hot", CQVTPRibbonPaletteIcon::IndexScrollDown, TRUE, FALSE, FALSE, TRUE,
         L"RB_BTN_PALETTE_M", 3},
    };
    for (const auto& r : rows)
    {
        // No owning gallery is passed. The index alone picks the top, middle or bottom image, and
        // the flags pick the state.
        CQVTPRibbonPaletteIcon icon(NULL, r.index);
        icon.m_rect = CRect(0, 0, 16, 20);
        icon.m_bIsHighlighted = r.highlighted;
        icon.m_bIsFocused = r.focused;
        icon.m_bIsPressed = r.pressed;
        icon.m_bIsDisabled = r.disabled;
        Surface s(20, 24);
        // The gallery hands its icons in as its buttons.
        p->OnDrawRibbonPaletteButton(s.DC(), static_cast<CQVTPRibbonPaletteButton*>(
                                                 static_cast<CQVTPRibbonButton*>(&icon)));
        EXPECT_EQ(CodeAt(s, 8, 10), Image(r.image, r.state)) << r.name;
        EXPECT_EQ(s.At(17, 10), kBack) << r.name;
    }
    // The gallery button is not one of the scroll or menu icons and has no index to go by, so the
    // middle image is the default it has to fall back to.
    CQVTPRibbonPaletteButton gallery;
    gallery.m_rect = CRect(0, 0, 16, 20);
    Surface s(20, 24);
    p->OnDrawRibbonPaletteButton(s.DC(), &gallery);
    EXPECT_EQ(CodeAt(s, 8, 10), Image(L"RB_BTN_PALETTE_M", 0));
}

// The item has no image of its own: its parts are filled with the plain button's image in state 0.
// The test tells by one sample in each part whether the fill covered the whole item, the pin alone
// or nothing.
TEST_F(RibbonButtonsTest, RecentFilesItemShowsItsHotPart)
{
    CQVTPVisualManager2007* p = Install(0);
    enum Hot { None, Command, Menu, Focus };
    const struct
    {
        const char* name;
        Hot hot;
        bool commandDrawn, menuDrawn;
    } rows[] = {{"quiet", None, false, false},
                {"command part hot: the whole item", Command, true, true},
                {"focused: the whole item", Focus, true, true},
                {"pin hot: the pin only", Menu, false, true}};
    for (const auto& r : rows)
    {
        CQVTPRibbonRecentFilesItem item;
        item.m_rect = CRect(0, 0, 80, 22);
        item.m_rectCommand = CRect(0, 0, 58, 22);
        item.m_rectMenu = CRect(58, 0, 80, 22);
        // Focus is left out on purpose: the focused row has no hot flag at all, so the full fill
        // it expects can come from the focus alone.
        item.m_bIsHighlighted = r.hot == Command || r.hot == Menu;
        item.m_bIsCommandHighlighted = r.hot == Command;
        item.m_bIsMenuHighlighted = r.hot == Menu;
        item.m_bIsFocused = r.hot == Focus;
        Surface s(84, 24);
        // Filled in by the call. It starts as FALSE so that the TRUE expected below, in the quiet
        // row too, must have been written by the manager.
        BOOL bDrawFrame = FALSE;
        EXPECT_EQ(p->OnFillRibbonRecentFilesItem(s.DC(), &item, bDrawFrame), (COLORREF)-1) << r.name;
        EXPECT_TRUE(bDrawFrame) << r.name;
        // Column 30 lies in the command part, 0 to 57, and column 69 in the pin's part, 58 to 79.
        EXPECT_EQ(CodeAt(s, 30, 11), Image(r.commandDrawn ? L"RB_BTN_NORMAL_S" : nullptr, 0)) << r.name;
        EXPECT_EQ(CodeAt(s, 69, 11), Image(r.menuDrawn ? L"RB_BTN_NORMAL_S" : nullptr, 0)) << r.name;
        // The separator is the image's own edge: nothing more is drawn.
        Surface sep(84, 24);
        p->OnDrawRibbonRecentFilesSeparator(sep.DC(), &item);
        // Compares the whole surface with an untouched one, which also catches a stray line away
        // from the place where a separator would be looked for.
        EXPECT_TRUE(sep.Bytes() == Surface(84, 24).Bytes()) << r.name;
    }
}

// ---- links ---------------------------------------------------------------------------------------

// A link's text: the style's hyperlink colours, hot or not; on a status bar's main part the status
// bar's pair when the style gives both; a missing colour, a disabled link or no style: the plain
// look's colours (the hot-light pair, the disabled text).
TEST_F(RibbonButtonsTest, LinkTextColours)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorToolBarTextDisabled = RGB(1, 0, 5); // the disabled text colour of this look
    // Read after Install, so that the expected fallbacks are the colours in force while the links
    // are drawn.
    const COLORREF hotLight = qvtpGlobalData.ColorHotLight, hotLight2 = qvtpGlobalData.ColorHotLight2;
    CQVTPRibbonStatusBar statusBar;
    CQVTPRibbonButton extended;
    // Being in this list is what makes a link part of the status bar's extended area. The other
    // status bar links just point to the bar and so count as its main part.
    statusBar.m_arExElements.Add(&extended);
    enum Place { Panel, StatusMain, StatusExtended };
    // Which colour the row takes away. A style colour of -1 counts as not given.
    enum Missing { None, StatusInactive, StatusActive, Link };
    const struct
    {
        const char* name;
        Place place;
        BOOL hot, disabled;
        Missing missing;
        // The style's colours differ in blue, 1 to 5: 1 and 2 are the general pair, 3 and 4 the
        // status bar's pair, 5 the disabled text.
        COLORREF text;
    } rows[] = {
        {"quiet", Panel, FALSE, FALSE, None, RGB(1, 0, 1)},
        {"hot", Panel, TRUE, FALSE, None, RGB(1, 0, 2)},
        {"disabled", Panel, TRUE, TRUE, None, RGB(1, 0, 5)},
        {"status bar, quiet", StatusMain, FALSE, FALSE, None, RGB(1, 0, 3)},
        {"status bar, hot", StatusMain, TRUE, FALSE, None, RGB(1, 0, 4)},
        {"status bar's extended part", StatusExtended, TRUE, FALSE, None, RGB(1, 0, 2)},
        {"status bar without its inactive colour", StatusMain, TRUE, FALSE, StatusInactive, RGB(1, 0, 2)},
        {"status bar without its active colour", StatusMain, FALSE, FALSE, StatusActive, RGB(1, 0, 1)},
        {"no link colours, quiet", Panel, FALSE, FALSE, Link, hotLight},
        {"no link colours, hot", Panel, TRUE, FALSE, Link, hotLight2},
        {"status bar, disabled", StatusMain, FALSE, TRUE, None, RGB(1, 0, 5)},
    };
    for (const auto& r : rows)
    {
        // All four colours are written for each row, so one taken away in an earlier row is back
        // in the next.
        p->ColorHyperlinkInactive = r.missing == Link ? (COLORREF)-1 : RGB(1, 0, 1);
        p->ColorHyperlinkActive = r.missing == Link ? (COLORREF)-1 : RGB(1, 0, 2);
        // The status bar's pair counts only as a whole. A hot link whose bar lacks the inactive
        // colour gets 2, although the active colour 4 it would need is there.
        p->ColorHyperlinkStatusBarInactive = r.missing == StatusInactive ? (COLORREF)-1 : RGB(1, 0, 3);
        p->ColorHyperlinkStatusBarActive = r.missing == StatusActive ? (COLORREF)-1 : RGB(1, 0, 4);
        CQVTPRibbonButton plain;
        CQVTPRibbonButton* pLink = r.place == StatusExtended ? &extended : &plain;
        // The parent bar decides between the two pairs. Without one, the link takes the general
        // pair.
        pLink->m_pParentBar = r.place == Panel ? NULL : &statusBar;
        pLink->m_bIsHighlighted = r.hot;
        pLink->m_bIsDisabled = r.disabled;
        EXPECT_EQ(p->GetRibbonButtonTextColor(pLink), r.text) << r.name;
    }
}

// ---- the ribbon's caption ------------------------------------------------------------------------------

namespace {

// A ribbon bar whose quick access toolbar place and commands a test sets.
class CaptionBar : public CQVTPRibbonBar
{
public:
    using CQVTPRibbonBar::m_QAToolbar;
    using CQVTPRibbonBar::m_rectQAT;
};

} // namespace

// A shown borderless frame 280 x 240 under a ribbon bar that replaces its caption; the quick
// access toolbar stands at 40-99 on rows 3-22, and the title is handed from 108 on.
class RibbonCaptionTest : public RibbonButtonsTest
{
protected:
    // The base class goes first, so the style environment is in place before any window exists.
    // The bar is made after the frame because it needs the frame as its parent.
    void SetUp() override
    {
        RibbonButtonsTest::SetUp();
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), _T("Caption"), WS_POPUP, CRect(30, 30, 310, 270),
                                     NULL, 0));
        ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 60),
                                   &m_frame, 1));
        m_bar.m_bReplaceFrameCaption = TRUE;
        m_bar.m_rectQAT = CRect(40, 3, 100, 23);
        // Shows the frame without making it the active window. The tests set the activation they
        // want through ActiveStates and do not depend on what has the focus on the machine.
        m_frame.ShowWindow(SW_SHOWNOACTIVATE);
    }
    // Undoes SetUp in reverse: the child window, then its parent, then the base fixture.
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        RibbonButtonsTest::TearDown();
    }
    // Adds to what the toolbar already holds. It starts with its customize button, so
    // AddCommands(1) leaves two items. Ids start at 700 again on each call.
    void AddCommands(int nCount)
    {
        for (int i = 0; i < nCount; i++)
            m_bar.m_QAToolbar.AddButton(new CQVTPRibbonButton(700 + i, _T("Save")));
    }
    // Calls the caption drawing directly, without a paint message, so the result lands on the
    // test's surface. The caption takes 26 rows, and the title's part starts at 108. The manager
    // is passed by its base type so that the Office 2003 one can be drawn the same way for
    // comparison.
    void Paint(CQVTPVisualManager* p, Surface& s)
    {
        p->OnDrawRibbonCaption(s.DC(), &m_bar, CRect(0, 0, 280, 26), CRect(108, 0, 280, 26));
    }

    CWnd m_frame;
    CaptionBar m_bar;
};

TEST_F(RibbonCaptionTest, BackgroundFollowsActivationAndStyleType)
{
    CQVTPVisualManager2007* p = Install(0);
    // An empty title keeps letters off the sampled pixels.
    m_frame.SetWindowText(_T(""));
    const int band = CodeOf(L"MAINBRD_CAPTION");
    {
        // From type 20 on: the caption image, its second picture while inactive.
        Surface active(280, 30);
        // Nothing has been entered for this frame in ActiveStates yet, and it is drawn as active.
        Paint(p, active);
        EXPECT_EQ(CodeAt(active, 20, 13), std::make_pair(band, 0));
        EXPECT_EQ(CodeAt(active, 260, 13), std::make_pair(band, 0));
        // Activation is looked up by the frame's window handle, so writing the entry is enough and
        // the real activation need not change.
        p->ActiveStates[m_frame.GetSafeHwnd()] = FALSE;
        Surface inactive(280, 30);
        Paint(p, inactive);
        EXPECT_EQ(CodeAt(inactive, 20, 13), std::make_pair(band, 1));
        // Put back because the second block starts with an active frame again.
        p->ActiveStates[m_frame.GetSafeHwnd()] = TRUE;
    }
    {
        // Below 20: the caption colours inside the image's sides (8, 8, 8, 4), then its frame.
        p->StyleType = 10;
        // Equal start and finish colours make the gradient flat, so any pixel inside it can be
        // compared exactly.
        p->ColorCaptionActiveStart = p->ColorCaptionActiveFinish = RGB(10, 20, 30);
        p->ColorCaptionInactiveStart = p->ColorCaptionInactiveFinish = RGB(40, 50, 60);
        Surface active(280, 30);
        Paint(p, active);
        EXPECT_EQ(active.At(20, 13), RGB(10, 20, 30));
        EXPECT_EQ(active.At(8, 13), RGB(10, 20, 30));
        // Column 7 is the last one of the 8-pixel left side. It must be neither the fill nor the
        // background, which shows that the frame is drawn there without fixing its colour.
        EXPECT_NE(active.At(7, 13), RGB(10, 20, 30)) << "the frame";
        EXPECT_NE(active.At(7, 13), kBack);
        p->ActiveStates[m_frame.GetSafeHwnd()] = FALSE;
        Surface inactive(280, 30);
        Paint(p, inactive);
        EXPECT_EQ(inactive.At(20, 13), RGB(40, 50, 60));
    }
}

// The band has to cover the sizing border as well. The border's width varies between machines, so
// the limits are worked out from the system metrics. With a border of 8, for example, a caption
// from 20 to 199 would be painted from column 12 to 207.
TEST_F(RibbonCaptionTest, BandReachesOverTheFrameBorder)
{
    CQVTPVisualManager2007* p = Install(0);
    CWnd frame;
    CaptionBar bar;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_CAPTION | WS_THICKFRAME,
                               CRect(30, 30, 310, 270), NULL, 0));
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 60), &frame,
                             1));
    bar.m_bReplaceFrameCaption = TRUE;
    // A sizing frame with a caption: the frame width and the padded border.
    const int cx = ::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXPADDEDBORDER);
    // Windows has a single padded border metric for both directions, which is why the X value is
    // added to the height too.
    const int cy = ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CXPADDEDBORDER);
    ASSERT_GT(cx, 0);
    // The caption is moved away from the surface's corner so that the overhang at the left and
    // top, and the untouched pixel beyond it, still fall on the surface.
    const int left = 20, top = 20, right = 200;
    Surface s(240, 60);
    p->OnDrawRibbonCaption(s.DC(), &bar, CRect(left, top, right, top + 26), CRect(120, top, right, top + 26));
    // The pixels are already on the surface, so both windows can go before the checks.
    bar.DestroyWindow();
    frame.DestroyWindow();
    // In each direction two neighbouring pixels are checked, the last one painted and the first
    // one left alone, which fixes the edge exactly.
    EXPECT_NE(s.At(left - cx, top + 13), kBack);
    EXPECT_EQ(s.At(left - cx - 1, top + 13), kBack);
    EXPECT_NE(s.At(right + cx - 1, top + 13), kBack);
    EXPECT_EQ(s.At(right + cx, top + 13), kBack);
    EXPECT_NE(s.At(100, top - cy), kBack);
    EXPECT_EQ(s.At(100, top - cy - 1), kBack);
    EXPECT_EQ(s.At(100, top + 26), kBack) << "not below the caption";
}

TEST_F(RibbonCaptionTest, QuickAccessImageWhereTheToolbarStands)
{
    CQVTPVisualManager2007* p = Install(0);
    m_frame.SetWindowText(_T(""));
    const int band = CodeOf(L"MAINBRD_CAPTION");
    const std::pair<int, int> qa(CodeOf(L"RB_CAPTION_QA"), 0);
    // The single-item cases below rely on this: the toolbar holds no command yet, just the button
    // it makes itself.
    ASSERT_EQ(m_bar.m_QAToolbar.GetCount(), 1) << "the customize button";
    const int cxHalfFrame = ::GetSystemMetrics(SM_CXFRAME) / 2;
    // The order matters. TwoItems adds a command that is never removed, so the single-item cases
    // have to come before it, and the cases after it all run with two items.
    enum Case { OneItem, OneItemType10, TwoItems, HiddenBySize, NotReplacing, Glass, NewLook };
    for (Case c : {OneItem, OneItemType10, TwoItems, HiddenBySize, NotReplacing, Glass, NewLook})
    {
        // An older type shows the image even for a single item, while type 20 needs at least two.
        p->StyleType = c == OneItemType10 ? 10 : 20;
        if (c == TwoItems)
            AddCommands(1);
        // These four settings are written in each round, so a case differs from the others just in
        // what it names. The number of toolbar items is the one thing that carries over.
        m_bar.m_dwHideFlags = c == HiddenBySize ? CQVTPRibbonBar::HideBySize : 0;
        m_bar.m_bReplaceFrameCaption = c != NotReplacing;
        m_bar.m_bIsCaptionOnGlass = c == Glass;
        m_bar.m_bForceNewLook = c == NewLook;
        Surface s(280, 30);
        Paint(p, s);
        switch (c)
        {
        case OneItem:
        case HiddenBySize:
        case NotReplacing:
            // Three different reasons for no image: too few items, a toolbar hidden for lack of
            // room, and a bar that does not replace the caption. The band itself is drawn in all
            // three.
            EXPECT_EQ(CodeAt(s, 70, 12), std::make_pair(band, 0)) << c;
            break;
        case OneItemType10:
            EXPECT_EQ(CodeAt(s, 70, 12), qa) << c;
            break;
        case TwoItems:
            // The toolbar's rectangle one pixel taller at each end (2-23), 4 pixels wider at the
            // left (2 less the image's 6-pixel corner), 6 at the right (the image's right side),
            // raised to the image's 26 rows: columns 36-105.
            EXPECT_EQ(CodeAt(s, 70, 12), qa) << c;
            EXPECT_EQ(CodeAt(s, 35, 12), std::make_pair(band, 0)) << c;
            // At the image's outer columns the exact code is not required, just that the band is
            // covered, because corner pixels need not hold the code.
            EXPECT_NE(CodeAt(s, 36, 12).first, band) << c;
            EXPECT_NE(CodeAt(s, 105, 12).first, band) << c;
            EXPECT_EQ(CodeAt(s, 106, 12), std::make_pair(band, 0)) << c;
            // Raised to 26 rows ending at 23: its interior (corners 4) ends at row 19.
            EXPECT_EQ(CodeAt(s, 70, 19), qa) << c;
            EXPECT_NE(CodeAt(s, 70, 20), qa) << c;
            break;
        case Glass:
            // No band on glass; the glass image one column in at the left and half a frame
            // width in at the right: columns 37 to 105 - SM_CXFRAME / 2.
            EXPECT_EQ(CodeAt(s, 70, 12), std::make_pair(CodeOf(L"RB_CAPTION_QA_GLASS"), 0)) << c;
            EXPECT_EQ(s.At(20, 12), kBack) << c;
            EXPECT_EQ(s.At(36, 12), kBack) << c;
            EXPECT_NE(s.At(37, 12), kBack) << c;
            EXPECT_NE(s.At(105 - cxHalfFrame, 12), kBack) << c;
            EXPECT_EQ(s.At(106 - cxHalfFrame, 12), kBack) << c;
            break;
        case NewLook:
            // No image: a line pair two pixels left of the toolbar (38, 39) and one 6 to 4
            // pixels left of the title (102, 103).
            EXPECT_EQ(CodeAt(s, 70, 12), std::make_pair(band, 0)) << c;
            for (int x : {38, 39, 102, 103})
                EXPECT_NE(CodeAt(s, x, 12).first, band) << c << " column " << x;
            // The columns on both sides of each pair still show the band, so each pair is exactly
            // two pixels wide.
            for (int x : {37, 40, 101, 104})
                EXPECT_EQ(CodeAt(s, x, 12), std::make_pair(band, 0)) << c << " column " << x;
            break;
        }
    }
}

TEST_F(RibbonCaptionTest, IconOnlyWithoutTheToolbarWhenHiddenOrInTheNewLook)
{
    CQVTPVisualManager2007* p = Install(0);
    m_frame.SetWindowText(_T(""));
    // The window class has no icon, so the frame is given one. LoadIcon returns a shared system
    // icon, which must not be destroyed afterwards.
    m_frame.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)::LoadIcon(NULL, IDI_APPLICATION));
    const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
    // No application button: x = 0 / 2 + 0 + 2, centred in the 26 rows.
    const CRect rectIcon(2, (26 - cy) / 2, 2 + cx, (26 - cy) / 2 + cy);
    // The reference picture: same frame and same icon, but with the toolbar in place, so the
    // caption leaves the icon out. The first row repeats this setting and must give no difference.
    // With a 16-pixel icon the compared area is columns 2 to 17 and rows 5 to 20.
    Surface plain(280, 30);
    Paint(p, plain);
    const struct
    {
        const char* name;
        DWORD hide;
        BOOL newLook;
        int extraCommands;
        bool icon;
    } rows[] = {{"with room", 0, FALSE, 0, false},
                {"hidden for lack of room", CQVTPRibbonBar::HideBySize, FALSE, 0, true},
                {"new look", 0, TRUE, 0, true}};
    for (const auto& r : rows)
    {
        m_bar.m_dwHideFlags = r.hide;
        m_bar.m_bForceNewLook = r.newLook;
        Surface s(280, 30);
        Paint(p, s);
        int differing = 0;
        // The icon's pixels depend on the system, so they are not compared with fixed colours; any
        // difference from the reference counts as the icon. The new look's lines left of the
        // toolbar start at column 38 and do not disturb the count for an icon of ordinary size.
        for (int y = rectIcon.top; y < rectIcon.bottom; y++)
            for (int x = rectIcon.left; x < rectIcon.right; x++)
                differing += s.At(x, y) != plain.At(x, y);
        EXPECT_EQ(differing > 0, r.icon) << r.name;
    }
}

TEST_F(RibbonCaptionTest, TitleInTheCaptionColoursAndFont)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorCaptionActiveTitleText = RGB(200, 0, 0);
    p->ColorCaptionInactiveTitleText = RGB(0, 0, 200);
    // Checked before the font is replaced: the caption font handed out must be the style's own
    // object, or the replacement below would not reach the drawing.
    EXPECT_TRUE(p->GetNcCaptionFont().GetSafeHandle() == p->FontCaption.GetSafeHandle());
    // The system's caption font is whatever the machine has, smoothed or not; a crisp font of
    // the test's own makes every covered pixel exactly the ink.
    p->FontCaption.DeleteObject();
    // A CFont can take a new font only once it is empty, hence the deletion just before.
    ASSERT_TRUE(p->FontCaption.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                                          0, _T("Tahoma")));
    // Broad letters leave plenty of pixels in the pure ink colour, yet the text is narrow enough
    // for the 172 columns from 108 to 279 that left and centred titles start far apart.
    m_frame.SetWindowText(_T("WWWWWW"));
    const struct
    {
        const char* name;
        BOOL active, centre, newLook;
        COLORREF ink;
        bool centred;
    } rows[] = {{"active, left", TRUE, FALSE, FALSE, RGB(200, 0, 0), false},
                {"inactive, left", FALSE, FALSE, FALSE, RGB(0, 0, 200), false},
                {"centred", TRUE, TRUE, FALSE, RGB(200, 0, 0), true},
                {"centring is off in the new look", TRUE, TRUE, TRUE, RGB(200, 0, 0), false}};
    for (const auto& r : rows)
    {
        p->ActiveStates[m_frame.GetSafeHwnd()] = r.active;
        p->CaptionTextCenter = r.centre;
        m_bar.m_bForceNewLook = r.newLook;
        Surface s(280, 30, RGB(255, 255, 255));
        // The text rectangle starts at 108; the new look's icon needs no room (no icon set).
        Paint(p, s);
        // Looks for the leftmost column with ink. The search starts at 100, before the title's
        // part, so a title drawn too far left is found and fails the next check. If there is no
        // ink at all, the value stays at -1 and fails there as well.
        int first = -1;
        for (int x = 100; x < 280 && first < 0; x++)
            for (int y = 0; y < 26; y++)
                if (s.At(x, y) == r.ink)
                {
                    first = x;
                    break;
                }
        ASSERT_GE(first, 108) << r.name;
        // A left title starts within 8 pixels of 108. A centred one has free space on its left, so
        // it has to start well beyond that; the gap between the limits 116 and 130 keeps the
        // result clear of letter widths.
        if (r.centred)
            EXPECT_GT(first, 130) << r.name;
        else
            EXPECT_LT(first, 116) << r.name;
    }
}

// The image list is compared by what it draws, not by its address: its first picture must decode
// to the caption toolbar's image in state 0.
TEST_F(RibbonCaptionTest, ChevronImageIsTheCaptionToolbarImage)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPToolBarImages* pImages = p->GetRibbonQATChevronImage();
    ASSERT_TRUE(pImages != NULL);
    ASSERT_GT(pImages->GetCount(), 0);
    Surface s(40, 30);
    pImages->DrawInRect(s.DC(), CRect(0, 0, 30, 26), 0, 1, 1, CRect(), 255);
    EXPECT_EQ(CodeAt(s, 15, 13), std::make_pair(CodeOf(L"RB_CAPTION_QA"), 0));
    // Its right side margin is the room the caption keeps for the chevron.
    EXPECT_EQ(p->CtrlRibbonCaptionQA.GetParams().m_rectSides.right, 6);
}

// ---- without the style -----------------------------------------------------------------------------

TEST_F(RibbonCaptionTest, WithoutStyleTheCaptionIsTheOffice2003Caption)
{
    m_frame.SetWindowText(_T("Doc - App"));
    AddCommands(1);
    // The helper runs the body once for each condition under which the style is not used, handing
    // in the manager under test, an Office 2003 one to compare with, and the condition's name for
    // the messages.
    ForEachNoStyleCondition([this](CQVTPVisualManager2007* p, CQVTPVisualManager2003& office2003, const char* c) {
        for (DWORD hide : {(DWORD)0, (DWORD)CQVTPRibbonBar::HideBySize})
        {
            m_bar.m_dwHideFlags = hide;
            Surface a(280, 30), b(280, 30);
            Paint(p, a);
            Paint(&office2003, b);
            // All bytes are compared, since without the style the result has to be the same
            // drawing and not just a similar one.
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << c << " " << hide;
        }
        EXPECT_TRUE(p->GetRibbonQATChevronImage() == NULL) << c;
        EXPECT_TRUE(p->GetNcCaptionFont().GetSafeHandle() == office2003.GetNcCaptionFont().GetSafeHandle()) << c;
        // Activation and title or not give four combinations, and each must match.
        for (BOOL bActive : {FALSE, TRUE})
            for (BOOL bTitle : {FALSE, TRUE})
                EXPECT_EQ(p->GetNcCaptionTextColor(bActive, bTitle), office2003.GetNcCaptionTextColor(bActive, bTitle))
                    << c;
    });
}

// The edit's frame is the one thing that does not fall back to the Office 2003 drawing. The test
// draws the border with both managers and compares pixel by pixel, with a different expectation on
// the frame.
TEST_F(RibbonButtonsTest, WithoutStyleAnEditKeepsItsFrameOverTheOffice2003Border)
{
    CQVTPVisualManager2007* p = Install(0);
    // With 8 bits per pixel the manager does without its style. The depth is read when the colours
    // are updated, so OnUpdateSystemColors has to follow the change.
    qvtpGlobalData.BitsPerPixel = 8;
    p->OnUpdateSystemColors();
    CQVTPVisualManager2003 office2003(TRUE);
    office2003.OnUpdateSystemColors();
    // Set after the update, so these are the values in force while drawing. The edit is hot, so
    // the highlighted colour is expected and the plain one would show a wrong choice.
    p->ColorRibbonEditBorder = RGB(0, 10, 0);
    p->ColorRibbonEditBorderHighlighted = RGB(0, 20, 0);
    CQVTPRibbonEdit edit;
    edit.m_rect = CRect(0, 0, 70, 22);
    edit.m_rectEdit = CRect(20, 2, 66, 20);
    edit.m_bIsHighlighted = TRUE;
    Surface a(72, 24), b(72, 24);
    p->OnDrawRibbonButtonBorder(a.DC(), &edit);
    office2003.OnDrawRibbonButtonBorder(b.DC(), &edit);
    // The Office 2003 drawing everywhere but on the edit box's frame.
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 72; x++)
        {
            // Columns 20 and 65 on rows 2 to 19, and rows 2 and 19 on columns 20 to 65: the
            // outermost pixels of the edit box, 2 * 46 + 2 * 18 - 4 = 124 in all.
            const bool onFrame = (x == 20 || x == 65) && y >= 2 && y < 20 ? true : (y == 2 || y == 19) && x >= 20 && x < 66;
            if (onFrame)
                ASSERT_EQ(a.At(x, y), RGB(0, 20, 0)) << x << "," << y;
            else
                ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
        }
    // The colour depth is global and would otherwise stay at 8 for whatever runs next.
    qvtpGlobalData.BitsPerPixel = 32;
}
