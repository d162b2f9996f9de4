// The ribbon button: sizes in the three layout modes, the two-line label, split parts,
// mouse, sub-items and copies.
#include "ribbon_fixture.h"
#include "QVTPRibbonPanel.h"
#include "QVTPRibbonPanelMenu.h"

namespace
{
// Checks the ribbon button through its public fields: measured sizes, label wrapping, split parts,
// mouse handling, sub-items, copies, accessibility data and image drawing. The size tests give the
// button a ready text extent, so their expected numbers depend on image, margins and arrow glyph,
// while the two-line tests measure real labels through the device context. A test that sets a
// rectangle by hand must then call OnAfterChangeRect or CalcPartRects before it reads the layout
// flag or the parts. The split tests share a menu and a hidden window that records the commands it
// receives.
enum Mode { Large, Intermediate, Compact };
using ButtonTest = RibbonTest;

// A button with the 32/16 icon pair and a one-line label of a given extent.
struct IconButton : CQVTPRibbonButton
{
    IconButton(HICON hIcon, CSize text)
    {
        // The mouse and saved-state tests expect this id back, as the command that was run and as
        // the id of the menu bar copy.
        m_nID = 0x7000;
        m_hIcon = hIcon;
        m_strText = _T("x");
        // The extent is set by hand and has nothing to do with the label "x", so a size test can
        // pick any text width without measuring a font.
        m_sizeTextRight = text;
    }
};

TEST_F(ButtonTest, CompactSizes)
{
    const int G = Glyph();
    HMENU hMenu = ::CreatePopupMenu();
    struct Case
    {
        const char* what;
        // The split flag counts only together with menu, because SetMenu is called only then;
        // noImage swaps the icon for NULL.
        BOOL menu, split, gutter, copy, noImage;
        CSize expected;
    };
    // Image 16 x 16, margins 3: 16 + 2 x 3 = 22 each way before the extras.
    const Case cases[] = {
        {"plain", FALSE, TRUE, FALSE, FALSE, FALSE, CSize(22, 22)},
        {"split menu: glyph + 3 / 2 + 1", TRUE, TRUE, FALSE, FALSE, FALSE, CSize(22 + G + 1 + 1, 22)},
        {"whole-button menu: glyph - 3 / 2 - 1", TRUE, FALSE, FALSE, FALSE, FALSE, CSize(22 + G - 1 - 1, 22)},
        {"menu gutter", FALSE, TRUE, TRUE, FALSE, FALSE, CSize(28, 22)},
        {"menu copy without image keeps a 16 x 16 column", FALSE, TRUE, FALSE, TRUE, TRUE, CSize(22, 22)},
    };
    // 3 / 2 is an integer division giving 1, so a split menu adds G + 2 and a whole-button menu G
    // - 2. The gutter adds 6 to the width and nothing to the height.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        IconButton b(c.noImage ? NULL : m_hIcon, CSize(40, 13));
        if (c.menu)
            b.SetMenu(hMenu, c.split);
        b.m_bMenuGutter = c.gutter;
        b.m_bIsMenuCopy = c.copy;
        // The flag makes GetCurrentModeSize answer the compact size. The text extent of 40 does
        // not show up in any expected width, as the compact size leaves the label out.
        b.m_bCompactMode = TRUE;
        EXPECT_EQ(b.GetCurrentModeSize(&m_dc), c.expected);
    }
    IconButton padded(m_hIcon, CSize(40, 13));
    padded.SetSizePadding(CSize(4, 6));
    // The padding is added once for each direction, not once for each side: 22 + 4 = 26 wide and
    // 22 + 6 = 28 high.
    EXPECT_EQ(padded.GetCompactSize(&m_dc), CSize(26, 28));
    ::DestroyMenu(hMenu);
}

TEST_F(ButtonTest, IntermediateSizes)
{
    const int G = Glyph();
    HMENU hMenu = ::CreatePopupMenu();
    // pad 0 + arrow + 1 + margin part 3 + group 0 + 2 x 3 + text 40 + image 16.
    IconButton plain(m_hIcon, CSize(40, 13));
    // With no menu the arrow term is 0, so the width is 1 + 3 + 6 + 40 + 16 = 66. The height is
    // the taller of image and text plus both margins: 16 + 6 = 22.
    EXPECT_EQ(plain.GetIntermediateSize(&m_dc), CSize(66, 22));

    IconButton withMenu(m_hIcon, CSize(40, 13));
    withMenu.SetMenu(hMenu, TRUE);
    // Here the menu adds just the glyph, without the two extra pixels of the compact size.
    EXPECT_EQ(withMenu.GetIntermediateSize(&m_dc), CSize(66 + G, 22));

    // Without an image the row still gets 16 pixels of height; a tall text wins.
    IconButton tallText(NULL, CSize(40, 30));
    // The width loses the 16 of the image, 66 - 16 = 50, and the height follows the text: 30 + 6 =
    // 36.
    EXPECT_EQ(tallText.GetIntermediateSize(&m_dc), CSize(50, 36));

    IconButton gutter(m_hIcon, CSize(40, 13));
    gutter.m_bMenuGutter = TRUE;
    EXPECT_EQ(gutter.GetIntermediateSize(&m_dc), CSize(72, 22));
    ::DestroyMenu(hMenu);
}

TEST_F(ButtonTest, LargeSizesWithTheImageOverTheLabel)
{
    // The heights of 70 below include a gap of 5 between image and label, which holds only for a
    // font at least 15 pixels high. With a lower font the numbers would mean nothing, so the test
    // stops here.
    ASSERT_GE(TextHeight(), 15);
    IconButton b(m_hIcon, CSize(40, 13));
    // Two-line label 50 x 26: width max(50 + 5, 32 + 2 x 5) = 55, height max(26, 33) + 5 + 32.
    b.m_sizeTextBottom = CSize(50, 26);
    EXPECT_EQ(b.GetLargeModeSize(&m_dc), CSize(55, 70));
    // A narrow label leaves the image box wider: 42.
    b.m_sizeTextBottom = CSize(30, 26);
    // 32 + 2 x 5 = 42 beats 30 + 5 = 35. The height stays at 33 + 5 + 32 = 70, since 26 is still
    // below 33.
    EXPECT_EQ(b.GetLargeModeSize(&m_dc), CSize(42, 70));

    // A font lower than 15 pixels sits 1 pixel under the image.
    m_dc.SelectObject(&m_smallFont);
    ASSERT_LT(TextHeight(), 15);
    // Only the gap changes, from 5 to 1: 33 + 1 + 32 = 66.
    EXPECT_EQ(b.GetLargeModeSize(&m_dc), CSize(42, 66));
    // The normal font has to come back before the next check, whose height of 70 again counts on
    // the gap of 5.
    m_dc.SelectObject(&m_font);

    // Collapsed-panel button: image box 32 + 12, plus 2.
    b.m_bIsCollapsedPanelButton = TRUE;
    // With the side margins of 5 used above, the width adds up to 44 + 2 x 5 + 2 = 56.
    EXPECT_EQ(b.GetLargeModeSize(&m_dc), CSize(56, 70));
}

TEST_F(ButtonTest, LargeSizesBesideAndWithoutLargeImage)
{
    const int G = Glyph();
    // Beside: box 34 x 34, vertical margin 5: 34 + 6 + (3 + 40) + 3 = 86; max(13, 34) + 10.
    IconButton beside(m_hIcon, CSize(40, 13));
    beside.SetTextBesideImage(TRUE);
    EXPECT_EQ(beside.GetLargeModeSize(&m_dc), CSize(86, 44));

    // With a split menu the arrow and the split gap are added.
    HMENU hMenu = ::CreatePopupMenu();
    beside.SetMenu(hMenu, TRUE);
    EXPECT_EQ(beside.GetLargeModeSize(&m_dc), CSize(86 + G + 2, 44));
    ::DestroyMenu(hMenu);

    // Only a small image: measured as in the intermediate mode.
    CQVTPRibbonButton smallOnly(0x7001, _T("Small"), m_hIcon);
    smallOnly.m_sizeTextRight = CSize(40, 13);
    EXPECT_EQ(smallOnly.GetImageSize(FALSE), CSize(0, 0));
    EXPECT_EQ(smallOnly.GetLargeModeSize(&m_dc), smallOnly.GetIntermediateSize(&m_dc));
    // The literal size is checked as well, because comparing the two methods alone would still
    // pass if both went wrong in the same way.
    EXPECT_EQ(smallOnly.GetLargeModeSize(&m_dc), CSize(66, 22));
}

TEST_F(ButtonTest, ImageScalingGrowsIconsAndNarrowsMenuMargins)
{
    qvtpGlobalData.IsImageScalingOn = TRUE;
    qvtpGlobalData.ImageScale = 1.5;
    IconButton b(m_hIcon, CSize(40, 13));
    // TRUE asks for the small image and FALSE for the large one: 16 x 1.5 = 24 and 32 x 1.5 = 48.
    EXPECT_EQ(b.GetImageSize(TRUE), CSize(24, 24));
    EXPECT_EQ(b.GetImageSize(FALSE), CSize(48, 48));
    b.m_bIsMenuCopy = TRUE;
    // Menus: margins 3 x 2 around the 24-pixel image.
    EXPECT_EQ(b.GetCompactSize(&m_dc), CSize(30, 28));
}

TEST_F(ButtonTest, GroupTermByPositionAndCount)
{
    const struct
    {
        // The term is the extra width a button gets from its place in a group. It depends on both
        // numbers: position 1 gives 0 among two members but 2 among three.
        int members, position, term;
    } cases[] = {
        {1, 0, 2}, {2, 1, 0}, {2, 2, 1}, {2, 3, 0}, {3, 1, 2}, {3, 2, 1}, {3, 3, 1}, {4, 4, 2},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButtonsGroup group;
        // The array must hold at least as many buttons as the largest member count in the table,
        // which is 4.
        CQVTPRibbonButton members[4];
        for (int i = 0; i < c.members; i++)
            group.m_arButtons.Add(&members[i]);
        // This button is not in the group's list. The count comes from the members added above and
        // the place from m_nGroupPos, so the two can be combined freely.
        IconButton b(m_hIcon, CSize(40, 13));
        b.m_pParentGroup = &group;
        b.m_nGroupPos = c.position;
        EXPECT_EQ(b.GetGroupTerm(), c.term) << c.members << " members, position " << c.position;
        // Without a parent group the size has no group term, which gives the width to compare
        // with; the group is put back before the second measurement.
        b.m_pParentGroup = NULL;
        const CSize alone = b.GetCompactSize(&m_dc);
        b.m_pParentGroup = &group;
        EXPECT_EQ(b.GetCompactSize(&m_dc).cx, alone.cx + c.term);
        group.m_arButtons.RemoveAll(); // the group owns its members; these live on the stack
    }
}

// Gives the two-line tests a category with 32 x 32 large images. DrawButtonText answers an empty
// size for a button without a category, so each button that is to be measured must point to this
// one.
class TwoLineTest : public ButtonTest
{
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        m_category.m_LargeImages.SetImageSize(CSize(32, 32));
    }
    // The width of the two lines as the DC measures them, made even.
    int Even(int cx) { return cx - cx % 2; }
    CQVTPRibbonCategory m_category;
};

TEST_F(TwoLineTest, BreaksAtTheSpaceGivingTheNarrowestBlock)
{
    // The height of a text extent comes from the font and not from the letters, so one short word
    // serves for all labels.
    const int h = Extent(_T("Go")).cy;
    const struct
    {
        LPCTSTR label, line1, line2;
        // The wrap index counts the spaces from 0. In "Go Format Painter" a break at space 0 would
        // leave "Format Painter" as the wider line, while a break at space 1 leaves only "Go
        // Format", so the index is 1.
        int wrap;
    } cases[] = {
        {_T("Go Format Painter"), _T("Go Format"), _T("Painter"), 1},
        {_T("Format Painter Go"), _T("Format"), _T("Painter Go"), 0},
        {_T("Insert Table"), _T("Insert"), _T("Table"), 0},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton b(0x7100, c.label);
        b.m_pParentCategory = &m_category;
        EXPECT_EQ(b.DrawButtonText(&m_dc, TRUE),
                  CSize(Even(std::max<int>(Extent(c.line1).cx, Extent(c.line2).cx)), 2 * h))
            << c.label;
        // DrawButtonText stores the chosen break while it measures, so this check has to follow
        // the call above.
        EXPECT_EQ(b.m_nWrapIndex, c.wrap) << c.label;
    }
}

TEST_F(TwoLineTest, ArrowCountsOnTheSecondLineAndOneWordStaysWhole)
{
    const int h = Extent(_T("Go")).cy;
    HMENU hMenu = ::CreatePopupMenu();
    CQVTPRibbonButton withArrow(0x7101, _T("Ab Cd"));
    withArrow.m_pParentCategory = &m_category;
    withArrow.SetMenu(hMenu, TRUE);
    // The glyph is added to "Cd" and not to "Ab": the block is as wide as the wider of the first
    // line and the second line with its arrow.
    EXPECT_EQ(withArrow.DrawButtonText(&m_dc, TRUE).cx,
              Even(std::max<int>(Extent(_T("Ab")).cx, Glyph() + Extent(_T("Cd")).cx)));
    ::DestroyMenu(hMenu);

    CQVTPRibbonButton oneWord(0x7102, _T("Paste"));
    oneWord.m_pParentCategory = &m_category;
    // A label of one word still gets the height of two lines, although the second one stays empty.
    EXPECT_EQ(oneWord.DrawButtonText(&m_dc, TRUE), CSize(Even(Extent(_T("Paste")).cx), 2 * h));
    // An index of -1 says that the label has no break; 0 would mean a break at the first space.
    EXPECT_EQ(oneWord.m_nWrapIndex, -1);

    // Without a category there is no image height to put the lines under.
    CQVTPRibbonButton noCategory(0x7103, _T("Paste Special"));
    EXPECT_EQ(noCategory.DrawButtonText(&m_dc, TRUE), CSize(0, 0));
}

TEST_F(TwoLineTest, TextLayoutFillsBothSizes)
{
    CQVTPRibbonButton b(0x7104, _T("Go Format Painter"), m_hIcon);
    // The constructor with one icon gives a small image only, so the mode is switched off and the
    // icon set by hand to provide a large one.
    b.m_bSmallIconMode = FALSE;
    b.m_hIcon = m_hIcon;
    b.m_pParentCategory = &m_category;
    b.CalcTextLayout(&m_dc);
    // The one-line extent is kept exactly as measured; only the width of the two-line block is
    // made even.
    EXPECT_EQ(b.m_sizeTextRight, Extent(_T("Go Format Painter")));
    EXPECT_EQ(b.m_sizeTextBottom.cx, Even(std::max<int>(Extent(_T("Go Format")).cx, Extent(_T("Painter")).cx)));
    // The same button is laid out again, so sizes left over from the first label would be noticed
    // here.
    b.SetLabel(_T(""));
    b.CalcTextLayout(&m_dc);
    EXPECT_EQ(b.m_sizeTextRight, CSize(0, 0));
    EXPECT_EQ(b.m_sizeTextBottom, CSize(0, 0));
}

class SplitTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        // If this fails, SetUp returns before the menu is created and the test body is skipped.
        ASSERT_TRUE(m_target.CreateHidden());
        m_hMenu = ::CreatePopupMenu();
    }
    void TearDown() override
    {
        ::DestroyMenu(m_hMenu);
        m_target.DestroyWindow();
        RibbonTest::TearDown();
    }
    CommandRecorder m_target;
    // Starts as NULL because TearDown also runs after a failed SetUp, when no menu has been
    // created yet.
    HMENU m_hMenu = NULL;
};

TEST_F(SplitTest, PartsBesideAndUnderTheImage)
{
    const int G = Glyph();
    // One-line layout, no label: the arrow strip is split gap + glyph + 2 wide.
    IconButton small(m_hIcon, CSize(0, 0));
    small.SetMenu(m_hMenu, TRUE);
    small.m_bCompactMode = TRUE;
    small.m_rect = CRect(10, 5, 70, 27);
    // The rectangle was written straight into the field, so the button has to be told of it before
    // its parts are worked out.
    small.OnAfterChangeRect(&m_dc);
    const CRect arrow = small.CalcPartRects();
    // The strip ends 2 pixels above the bottom of the button, at 27 - 2 = 25.
    EXPECT_EQ(arrow, CRect(70 - (2 + G + 2), 5, 70, 25));
    // The menu part begins 1 pixel left of the strip and takes the full height. The command part
    // ends at that same x, so the two cover the whole button without a gap or an overlap.
    EXPECT_EQ(small.GetMenuRect(), CRect(arrow.left - 1, 5, 70, 27));
    EXPECT_EQ(small.GetCommandRect(), CRect(10, 5, arrow.left - 1, 27));
    EXPECT_FALSE(small.IsMenuOnBottom());

    // Large layout: the menu part starts 3 pixels under the 32-pixel image (margin 1, + 1).
    IconButton large(m_hIcon, CSize(40, 13));
    large.SetMenu(m_hMenu, TRUE);
    large.m_rect = CRect(0, 0, 50, 70);
    large.OnAfterChangeRect(&m_dc);
    // The split into an upper and a lower part holds only in the large layout, which the call
    // above has to choose first.
    ASSERT_TRUE(large.IsLargeLayout());
    large.CalcPartRects();
    // The border lies at 1 + 1 + 32 + 3 = 37, where the menu part below begins.
    EXPECT_EQ(large.GetCommandRect(), CRect(0, 0, 50, 37));
    EXPECT_EQ(large.GetMenuRect(), CRect(0, 37, 50, 70));
    EXPECT_TRUE(large.IsMenuOnBottom());

    // Not split: no parts, the whole button opens the menu.
    IconButton whole(m_hIcon, CSize(40, 13));
    whole.SetMenu(m_hMenu, FALSE);
    whole.m_rect = CRect(0, 0, 80, 22);
    whole.CalcPartRects();
    EXPECT_TRUE(whole.GetMenuRect().IsRectEmpty());
    EXPECT_TRUE(whole.GetCommandRect().IsRectEmpty());
}

TEST_F(SplitTest, MouseOverAndReleaseInTheTwoParts)
{
    IconButton b(m_hIcon, CSize(0, 0));
    b.m_pCommandTarget = &m_target;
    b.SetMenu(m_hMenu, TRUE);
    b.m_bCompactMode = TRUE;
    b.m_rect = CRect(0, 0, 60, 22);
    b.CalcPartRects();
    // By the sums of the previous test the menu part starts at 60 - (2 + G + 2) - 1 = 55 - G. So x
    // = 58 is inside it whatever the glyph width, and x = 5 lies in the command part.
    const CPoint inMenu(58, 10), inCommand(5, 10);

    b.m_bIsHighlighted = TRUE;
    b.OnMouseMove(inMenu);
    EXPECT_TRUE(b.IsMenuPartHighlighted());
    EXPECT_FALSE(b.IsCommandPartHighlighted());
    // Moving across must also clear the other part, as only one of the two may be highlighted at a
    // time.
    b.OnMouseMove(inCommand);
    EXPECT_TRUE(b.IsCommandPartHighlighted());
    EXPECT_FALSE(b.IsMenuPartHighlighted());

    // A release over the menu part runs nothing; over the command part it runs the command.
    b.m_bIsPressed = TRUE;
    // Despite its name, OnMouseDown acts as the release here: it runs the command only if
    // m_bIsPressed was set beforehand.
    b.OnMouseDown(inMenu);
    EXPECT_TRUE(m_target.commands.empty());
    // The pressed flag is not set again, so this also relies on the call over the menu part having
    // left it alone.
    b.OnMouseDown(inCommand);
    ASSERT_EQ(m_target.commands.size(), 1u);
    EXPECT_EQ(m_target.commands[0], 0x7000u);

    // Released without having been pressed, or disabled: nothing.
    b.m_bIsHighlighted = TRUE;
    b.m_bIsPressed = FALSE;
    b.OnMouseDown(inCommand);
    b.m_bIsPressed = TRUE;
    b.m_bIsDisabled = TRUE;
    b.OnMouseDown(inCommand);
    // Still the one command from before: neither of the last two calls added another.
    EXPECT_EQ(m_target.commands.size(), 1u);
}

TEST_F(ButtonTest, SubItemsAreCopiedDeepAndFoundById)
{
    CQVTPRibbonCategory category;
    CQVTPRibbonButton b(0x7200, _T("Paste"));
    b.m_pParentCategory = &category;
    // The padding has to be set before the sub-items are added, since they are expected to take it
    // over.
    b.SetSizePadding(CSize(2, 1));
    b.AddSubItem(new CQVTPRibbonButton(0x7201, _T("Paste Special")));
    // Position 0 puts this item in front, so 0x7202 becomes item 0 and 0x7201 moves to 1.
    b.AddSubItem(new CQVTPRibbonButton(0x7202, _T("Paste Link")), 0);
    ASSERT_EQ(b.GetSubItemCount(), 2);
    EXPECT_EQ(b.GetSubItem(0)->GetID(), 0x7202u);
    EXPECT_EQ(b.GetSubItem(1)->m_pParentCategory, &category);
    EXPECT_EQ(b.GetSubItem(1)->m_sizePadding, CSize(2, 1));
    EXPECT_TRUE(b.GetSubItem(1)->m_bMenuGutter) << "no large image: a menu row with a gutter";
    EXPECT_TRUE(b.HasMenu());
    EXPECT_EQ(b.FindByCommandId(0x7201), b.GetSubItem(1));

    // The caller owns the object CreateCopy returns, hence the smart pointer.
    std::unique_ptr<CQVTPBaseRibbonElement> copy(b.CreateCopy());
    CQVTPRibbonButton* pCopy = DYNAMIC_DOWNCAST(CQVTPRibbonButton, copy.get());
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetSubItemCount(), 2);
    // The copy has sub-items of its own, in the same order, and does not share the pointers of the
    // source.
    EXPECT_NE(pCopy->GetSubItem(0), b.GetSubItem(0));
    EXPECT_EQ(pCopy->GetSubItem(0)->GetID(), 0x7202u);
    EXPECT_EQ(pCopy->GetSubItem(1)->GetText(), CString(_T("Paste Special")));
    // The copy's sub-items run their originals' commands.
    EXPECT_EQ(pCopy->GetSubItem(1)->GetOriginal(), b.GetSubItem(1));

    CQVTPRibbonButton* pReplacement = new CQVTPRibbonButton;
    // The replacement is created without a label. With TRUE it takes over the text of the item it
    // stands in for, as the last check shows.
    EXPECT_TRUE(b.ReplaceSubItemByCommandId(0x7201, pReplacement, TRUE));
    EXPECT_EQ(b.GetSubItem(1), pReplacement);
    EXPECT_EQ(pReplacement->GetText(), CString(_T("Paste Special")));
}

TEST_F(ButtonTest, CopiesOfCheckStylesBecomeCheckBoxesAndRadioButtons)
{
    const struct
    {
        int style;
        CRuntimeClass* expected;
    } cases[] = {
        {0, RUNTIME_CLASS(CQVTPRibbonButton)},
        {1, RUNTIME_CLASS(CQVTPRibbonCheckBox)},
        {2, RUNTIME_CLASS(CQVTPRibbonRadioButton)},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton b(0x7300, _T("Option"));
        b.m_nCheckStyle = c.style;
        std::unique_ptr<CQVTPBaseRibbonElement> copy(b.CreateCopy());
        // The runtime class is compared exactly, so a class merely derived from the expected one
        // would not pass.
        EXPECT_EQ(copy->GetRuntimeClass(), c.expected) << c.style;
        EXPECT_EQ(copy->GetOriginal(), &b);
        EXPECT_TRUE(copy->IsMenuCopy());
        EXPECT_EQ(copy->GetText(), CString(_T("Option")));
    }
}

TEST_F(ButtonTest, CopyDoesNotOwnTheSourceHandles)
{
    HMENU hMenu = ::CreatePopupMenu();
    {
        CQVTPRibbonButton src(0x7400, _T("Owner"));
        src.SetMenu(hMenu, TRUE);
        // With this flag set the button destroys the menu in its own destructor. The nested scopes
        // end the copy first and the source second, so the effect of each destructor can be seen
        // by itself.
        src.m_bAutodestroyMenu = TRUE;
        {
            CQVTPRibbonButton copy;
            copy.CopyFrom(src);
            EXPECT_EQ(copy.m_hMenu, hMenu);
            // The copy shares the handle but not the duty to destroy it; otherwise the menu would
            // be gone as soon as the copy went.
            EXPECT_FALSE(copy.m_bAutodestroyMenu);
        }
        EXPECT_TRUE(::IsMenu(hMenu)) << "the copy left the menu alone";
    }
    EXPECT_FALSE(::IsMenu(hMenu)) << "the owner destroyed it";
}

TEST_F(ButtonTest, LargeLayoutFlagAfterLayout)
{
    struct Case
    {
        const char* what;
        Mode mode;
        BOOL smallOnly, copy;
        CRect rect;
        BOOL large;
    };
    const Case cases[] = {
        {"large mode, room for the icon", Large, FALSE, FALSE, CRect(0, 0, 50, 70), TRUE},
        {"large mode, too small for 32", Large, FALSE, FALSE, CRect(0, 0, 30, 70), FALSE},
        {"intermediate with both images", Intermediate, FALSE, FALSE, CRect(0, 0, 60, 22), FALSE},
        {"menu copy", Large, FALSE, TRUE, CRect(0, 0, 50, 70), FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        IconButton b(m_hIcon, CSize(20, 13));
        b.m_bIntermediateMode = c.mode == Intermediate;
        b.m_bIsMenuCopy = c.copy;
        b.m_rect = c.rect;
        // This call settles both the layout flag and the margins from the mode and rectangle set
        // above. A width of 30 cannot hold the 32-pixel icon, so that row falls back to the small
        // layout even in large mode.
        b.OnAfterChangeRect(&m_dc);
        EXPECT_EQ(b.IsLargeLayout(), c.large);
        // The margins follow the layout: 5 at the sides and 1 above and below for the large one, 3
        // all round otherwise.
        EXPECT_EQ(b.m_szMargin, c.large ? CSize(5, 1) : CSize(3, 3));
    }
}

TEST_F(ButtonTest, AccessibilityOfAMenuButton)
{
    HMENU hMenu = ::CreatePopupMenu();
    CQVTPRibbonButton b(0x7500, _T("Paste"));
    b.SetMenu(hMenu, TRUE);
    CQVTPAccessibilityData data;
    ASSERT_TRUE(b.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_nRole, ROLE_SYSTEM_BUTTONDROPDOWN);
    EXPECT_TRUE(data.m_nState & STATE_SYSTEM_HASPOPUP);
    EXPECT_EQ(data.m_strDefaultAction, CString(_T("Open")));
    b.m_bIsDroppedDown = TRUE;
    ASSERT_TRUE(b.FillAccData(NULL, &data));
    EXPECT_TRUE(data.m_nState & STATE_SYSTEM_PRESSED);
    EXPECT_EQ(data.m_strDefaultAction, CString(_T("Close")));
    // Over the command part the button is a plain push button.
    b.m_bIsDroppedDown = FALSE;
    b.m_bIsHighlighted = b.m_bIsCommandHighlighted = TRUE;
    ASSERT_TRUE(b.FillAccData(NULL, &data));
    // The data object is the one filled before, when the popup bit was set, so the state must be
    // built afresh on each call and not added to.
    EXPECT_FALSE(data.m_nState & STATE_SYSTEM_HASPOPUP);
    EXPECT_EQ(data.m_strDefaultAction, CString(_T("Press")));
    ::DestroyMenu(hMenu);
}
} // namespace

// ---- list images, icon copies, saved state ----------------------------------------------

namespace
{
// A 16 x 16 icon of one opaque colour.
HICON SolidIcon(COLORREF clr)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap color, mask;
    CClientDC screen(NULL);
    // The bitmap is made compatible with the screen because a new memory DC holds a monochrome
    // bitmap, and one made compatible with that would have no colours.
    color.CreateCompatibleBitmap(&screen, 16, 16);
    mask.CreateBitmap(16, 16, 1, 1, NULL);
    CBitmap* pOld = dc.SelectObject(&color);
    dc.FillSolidRect(0, 0, 16, 16, clr);
    dc.SelectObject(&mask);
    dc.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 0)); // black mask: every pixel opaque
    // A bitmap should not be selected into a DC while an icon is made from it, and neither can be
    // deleted while selected, so the old one is put back first.
    dc.SelectObject(pOld);
    ICONINFO ii = {TRUE, 0, 0, (HBITMAP)mask.GetSafeHandle(), (HBITMAP)color.GetSafeHandle()};
    // The system copies both bitmaps into the icon, so the local ones may go when the function
    // returns. The caller has to destroy the icon.
    return ::CreateIconIndirect(&ii);
}

// A white 32 x 32 canvas.
struct Canvas
{
    Canvas()
    {
        CClientDC screen(NULL);
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, 32, 32);
        pOld = dc.SelectObject(&bitmap);
        Clear();
    }
    // Members are destroyed in reverse order, the bitmap before the DC, so it must be deselected
    // here or it could not be deleted.
    ~Canvas() { dc.SelectObject(pOld); }
    void Clear() { dc.FillSolidRect(0, 0, 32, 32, RGB(255, 255, 255)); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = NULL;
};
} // namespace

TEST_F(ButtonTest, ListImageEnabledImageAndIconCopies)
{
    const COLORREF red = RGB(255, 0, 0);
    HICON hRed = SolidIcon(red);
    ASSERT_NE(hRed, (HICON)NULL);
    Canvas canvas;
    IconButton button(NULL, CSize(40, 13));
    button.m_hSmallIcon = hRed;

    // The list image is the small image.
    EXPECT_TRUE(button.DrawImageInList(&canvas.dc, CRect(0, 0, 16, 16)));
    EXPECT_EQ(canvas.At(8, 8), red);

    // Disabled, the image is greyed; drawn enabled it keeps its colour and the button stays disabled.
    button.m_bIsDisabled = TRUE;
    // Each drawing starts on a white canvas, so red left from the previous one cannot decide the
    // check.
    canvas.Clear();
    button.DrawImage(&canvas.dc, TRUE, CRect(0, 0, 16, 16));
    EXPECT_NE(canvas.At(8, 8), red);
    canvas.Clear();
    button.DrawImageEnabled(&canvas.dc, TRUE, CRect(0, 0, 16, 16));
    EXPECT_EQ(canvas.At(8, 8), red);
    // DrawImageEnabled may treat the button as enabled only while it draws; the disabled state
    // must be there again afterwards.
    EXPECT_TRUE(button.IsDisabled());

    // A check box has no list image.
    CQVTPRibbonCheckBox check(0x7001, _T("Hold"));
    canvas.Clear();
    EXPECT_FALSE(check.DrawImageInList(&canvas.dc, CRect(0, 0, 16, 16)));
    EXPECT_EQ(canvas.At(8, 8), RGB(255, 255, 255));

    // An icon copy is a new icon of the same picture; a copy asks its original; no image, none.
    HICON hCopy = button.CreateIconCopy(TRUE);
    ASSERT_NE(hCopy, (HICON)NULL);
    // The handle must differ because the caller destroys the copy while the button goes on using
    // its own icon.
    EXPECT_NE(hCopy, hRed);
    canvas.Clear();
    ::DrawIconEx(canvas.dc.GetSafeHdc(), 0, 0, hCopy, 16, 16, 0, NULL, DI_NORMAL);
    EXPECT_EQ(canvas.At(8, 8), red);
    ::DestroyIcon(hCopy);
    IconButton copy(NULL, CSize(40, 13));
    copy.SetOriginal(&button);
    hCopy = copy.CreateIconCopy(TRUE);
    // This check does not stop the test, so the cleanup at the end still runs; that is why the
    // handle is tested again before it is destroyed.
    EXPECT_NE(hCopy, (HICON)NULL);
    if (hCopy != NULL)
        ::DestroyIcon(hCopy);
    IconButton bare(NULL, CSize(40, 13));
    EXPECT_EQ(bare.CreateIconCopy(TRUE), (HICON)NULL);
    copy.SetOriginal(NULL);
    // The button outlives the icon destroyed on the next line, so it has to let go of the handle
    // first.
    button.m_hSmallIcon = NULL;
    ::DestroyIcon(hRed);
}

TEST_F(ButtonTest, SavedStateCustomizeIdAndMenuBarCopy)
{
    IconButton button(NULL, CSize(40, 13));
    CQVTPRibbonSavedState state;
    // The saved label holds the text and the key tip separated by a line break: "Zero" becomes the
    // label and "Z" the keys.
    state.m_strLabel = _T("Zero\nZ");
    state.m_nFlags = 5;
    button.ApplySavedState(state);
    EXPECT_EQ(button.GetText(), CString(_T("Zero")));
    EXPECT_EQ(button.GetKeys(), CString(_T("Z")));
    EXPECT_EQ(button.m_nSavedStateFlags, 5);
    EXPECT_EQ(button.GetCustomizeCommandId(), 0x7000u);

    // A copy joins a panel menu bar, linked to the element.
    CQVTPRibbonElementArray none;
    CQVTPRibbonPanelMenuBar bar(NULL, none);
    EXPECT_TRUE(button.AddToMenuBar(&bar));
    ASSERT_EQ(bar.GetPanel()->GetElementCount(), 1);
    EXPECT_EQ(bar.GetPanel()->GetElement(0)->GetOriginal(), &button);
    EXPECT_EQ(bar.GetPanel()->GetElement(0)->GetID(), 0x7000u);
    // Without a bar nothing can be added, and the method reports that with FALSE.
    EXPECT_FALSE(button.AddToMenuBar(NULL));
}
