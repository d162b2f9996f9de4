// The gallery: icons per row, small and large icons, the in-ribbon grid and its scrolling,
// scroll tooltips, group captions and the selection shared per command id.
#include "ribbon_fixture.h"

namespace
{
// The tests share this command id, so a selection remembered under it would pass from one test to
// the next unless TearDown clears the map.
const UINT kCmd = 3201;
const UINT kGalleryArt = 17160; // 20 images of 32 x 32

// A gallery of counted items (no strip) with a given icon size, as the derived galleries are.
class CountedGallery : public CQVTPRibbonPaletteButton
{
public:
    // Sets only an icon size and loads no images. The number of items then comes from AddGroup
    // alone, which a gallery with a strip ignores, as the groups test checks at its end.
    CountedGallery(UINT nID, CSize sizeIcon) : CQVTPRibbonPaletteButton(nID, _T("Shapes"))
    {
        m_bIsOwnerDraw = TRUE;
        m_imagesPalette.SetImageSize(sizeIcon);
    }
};
} // namespace

// Lays galleries out without a ribbon bar's own layout: a test sizes the gallery, sets its
// rectangle by hand and lets OnAfterChangeRect place the icons.
class RibbonGalleryTest : public RibbonTest
{
protected:
    void TearDown() override
    {
        // The selection map is static and outlives each gallery. An entry left for kCmd would make
        // the next test's gallery start with a remembered item instead of -1.
        CQVTPRibbonPaletteButton::PaletteSelectionMap.RemoveAll();
        RibbonTest::TearDown();
    }
    // A gallery of the fixture's first nItems images laid out in the rectangle.
    void Layout(CQVTPRibbonPaletteButton& gallery, int nItems, CRect rect)
    {
        CQVTPToolBarImages art;
        art.SetImageSize(CSize(32, 32));
        ASSERT_TRUE(art.Load(kGalleryArt));
        ASSERT_EQ(art.GetCount(), 20);
        gallery.SetPalette(art);
        // Replaces the count that came with the strip, so a test can use 12 of the 20 images and
        // get a known number of rows.
        gallery.m_nItemCount = nItems;
        // The size is worked out before the rectangle is set, and OnAfterChangeRect comes last
        // because it places the icons in m_rect.
        gallery.GetLargeModeSize(&m_dc);
        gallery.m_rect = rect;
        gallery.OnAfterChangeRect(&m_dc);
    }
    // Takes an item's index or one of the special indexes IndexScrollUp, IndexScrollDown and
    // IndexMenu, as the scroll column's icons are found the same way as the items.
    static CQVTPRibbonPaletteIcon* Icon(CQVTPRibbonPaletteButton& g, int nIndex) { return g.FindIcon(nIndex); }
};

TEST_F(RibbonGalleryTest, IconsUpToOneAndAHalfSmallImagesAreSmall)
{
    // Small icons are sized for six columns and three rows without cell padding, large ones for
    // six columns and one row with 8 pixels added to each cell's width. At 24 that gives 144 x 78,
    // at 25 it gives 198 x 43, so one pixel more changes the whole shape.
    struct Case
    {
        CSize sizeIcon;
        BOOL bSmall;
        CSize expected; // before the scroll column (glyph width + 12)
    };
    // No category: small image height 16, so 24 is the largest small icon.
    const Case cases[] = {
        {CSize(24, 24), TRUE, CSize(6 * 24, 24 * 3 + 6)},
        {CSize(25, 25), FALSE, CSize(6 * (25 + 8), 25 + 18)},
        {CSize(16, 16), TRUE, CSize(6 * 16, 16 * 3 + 6)},
    };
    for (const Case& c : cases)
    {
        CountedGallery gallery(kCmd, c.sizeIcon);
        gallery.AddGroup(_T(""), 10);
        const CSize size = gallery.GetLargeModeSize(&m_dc);
        EXPECT_EQ(gallery.HasSmallIcons(), c.bSmall) << c.sizeIcon.cy;
        EXPECT_EQ(size, CSize(c.expected.cx + Glyph() + 12, c.expected.cy)) << c.sizeIcon.cy;
    }
}

// Twelve items at six per row make rows 0 and 1. With one row visible the last possible first row
// is 2 - 1 = 1, so one step down reaches the end.
TEST_F(RibbonGalleryTest, TwelveItemsInSixColumnsAndOneRowScrollByRows)
{
    CQVTPRibbonPaletteButton gallery(kCmd, _T("Art"));
    // Large icons (32 > 24): cells 40 x 40; one row of 40 fits 48 - 8; six columns fit
    // 240 plus the scroll column (glyph + 6).
    const int b = Glyph() + 6;
    Layout(gallery, 12, CRect(0, 0, 240 + b, 48));
    EXPECT_EQ(gallery.GetIconsInRow(), 6);
    EXPECT_EQ(gallery.GetVisibleRows(), 1);
    EXPECT_EQ(gallery.GetLastFirstRow(), 1);
    // The first row is shown, the second is not; cells from x = 2 by 40.
    EXPECT_EQ(Icon(gallery, 0)->GetRect(), CRect(2, 4, 42, 44));
    // Item 5 is the sixth cell: 2 + 5 * 40 = 202. Item 6 belongs to row 1, and an empty rectangle
    // is what marks an icon as scrolled out of view.
    EXPECT_EQ(Icon(gallery, 5)->GetRect(), CRect(202, 4, 242, 44));
    EXPECT_TRUE(Icon(gallery, 6)->GetRect().IsRectEmpty());
    EXPECT_TRUE(Icon(gallery, 0)->m_bIsFirstInRow);
    EXPECT_TRUE(Icon(gallery, 5)->m_bIsLastInRow);

    CQVTPRibbonPaletteIcon* pUp = Icon(gallery, CQVTPRibbonPaletteIcon::IndexScrollUp);
    CQVTPRibbonPaletteIcon* pDown = Icon(gallery, CQVTPRibbonPaletteIcon::IndexScrollDown);
    CQVTPRibbonPaletteIcon* pMenu = Icon(gallery, CQVTPRibbonPaletteIcon::IndexMenu);
    EXPECT_TRUE(pUp->IsDisabled());
    EXPECT_FALSE(pDown->IsDisabled());
    // The tip counts rows from 1 although GetFirstRow counts from 0, and it is built from the
    // current scroll position, so the same icon answers differently after a scroll.
    EXPECT_EQ(pUp->GetToolTipWithShortcut(), CString(_T("Row 1 of 2")));
    EXPECT_EQ(pMenu->GetToolTipWithShortcut(), CString(_T("More")));
    // The scroll column: (1..right-3) x (3..45) less 2, thirds of 42 from the top.
    const int right = 240 + b - 3;
    EXPECT_EQ(pUp->GetRect(), CRect(right - b, 3, right, 17));
    EXPECT_EQ(pDown->GetRect(), CRect(right - b, 17, right, 31));
    EXPECT_EQ(pMenu->GetRect(), CRect(right - b, 31, right, 45));

    // One click moves by one row. As row 1 is the last first row, the down icon becomes disabled
    // and the up icon enabled in the same step.
    pDown->OnClick(CPoint(0, 0));
    EXPECT_EQ(gallery.GetFirstRow(), 1);
    EXPECT_EQ(pDown->GetToolTipWithShortcut(), CString(_T("Row 2 of 2")));
    EXPECT_TRUE(pDown->IsDisabled());
    EXPECT_FALSE(pUp->IsDisabled());
    EXPECT_TRUE(Icon(gallery, 0)->GetRect().IsRectEmpty());
    // Item 6 is column 0 of row 1, so after the scroll it stands exactly where item 0 stood.
    EXPECT_EQ(Icon(gallery, 6)->GetRect(), CRect(2, 4, 42, 44));
    // Down again stays on the last row.
    pDown->OnAutoRepeat();
    EXPECT_EQ(gallery.GetFirstRow(), 1);

    CQVTPAccessibilityData data;
    ASSERT_TRUE(pDown->FillAccData(NULL, &data));
    EXPECT_EQ(data.m_strName, CString(_T("Row Down")));
    ASSERT_TRUE(pMenu->FillAccData(NULL, &data));
    // The menu icon reports the gallery's label as its accessible name, not its tooltip text
    // "More", while the scroll icon has a name of its own.
    EXPECT_EQ(data.m_nRole, 58);
    EXPECT_EQ(data.m_strName, CString(_T("Art")));
}

TEST_F(RibbonGalleryTest, ThreeItemsInASixByThreeGridNeedNoScrolling)
{
    CountedGallery gallery(kCmd, CSize(16, 16));
    gallery.AddGroup(_T(""), 3);
    gallery.GetLargeModeSize(&m_dc);
    const int b = Glyph() + 6;
    gallery.m_rect = CRect(0, 0, 96 + b, 48); // small icons: 6 x 16 wide, 3 x 16 high
    gallery.OnAfterChangeRect(&m_dc);
    EXPECT_EQ(gallery.GetIconsInRow(), 6);
    EXPECT_EQ(gallery.GetVisibleRows(), 3);
    // One row of items less three visible rows gives 1 - 3 = -2. The value is not raised to 0, so
    // code using it must take zero or less as nothing to scroll.
    EXPECT_EQ(gallery.GetLastFirstRow(), -2);
    EXPECT_TRUE(Icon(gallery, CQVTPRibbonPaletteIcon::IndexScrollUp)->IsDisabled());
    EXPECT_TRUE(Icon(gallery, CQVTPRibbonPaletteIcon::IndexScrollDown)->IsDisabled());
    // With several rows visible the tip shows a range. It runs from the first row to the first row
    // plus the visible rows, 1 to 3, and is not cut to the single row that holds items.
    EXPECT_EQ(Icon(gallery, CQVTPRibbonPaletteIcon::IndexScrollUp)->GetToolTipWithShortcut(),
              CString(_T("Row 1-3 of 1")));
}

TEST_F(RibbonGalleryTest, SelectingAnItemOutOfViewScrollsItInAndIsRememberedForTheCommand)
{
    CommandRecorder recorder;
    ASSERT_TRUE(recorder.CreateHidden());
    CQVTPRibbonPaletteButton gallery(kCmd, _T("Art"));
    gallery.m_pCommandTarget = &recorder;
    const int b = Glyph() + 6;
    Layout(gallery, 20, CRect(0, 0, 240 + b, 48)); // 6 per row, rows 0..3, one shown
    // Twenty items at six per row need four rows, the last with two items, so the last first row
    // is 4 - 1 = 3.
    EXPECT_EQ(gallery.GetLastFirstRow(), 3);
    CQVTPRibbonPaletteIcon* pItem = Icon(gallery, 14); // row 2
    ASSERT_TRUE(pItem->GetRect().IsRectEmpty());
    // Item 14 is row 14 / 6 = 2 and column 14 % 6 = 2. Selecting it makes row 2 the first row, and
    // the icon lands at x = 2 + 2 * 40 = 82.
    pItem->OnClick(CPoint(0, 0));
    EXPECT_EQ(gallery.GetFirstRow(), 2);
    EXPECT_EQ(pItem->GetRect(), CRect(82, 4, 122, 44));
    EXPECT_EQ(gallery.GetSelectedItem(), 14);
    EXPECT_TRUE(pItem->IsChecked());
    EXPECT_FALSE(Icon(gallery, 0)->IsChecked());
    EXPECT_EQ(CQVTPRibbonPaletteButton::GetRememberedSelection(kCmd), 14);
    // -1 means that nothing is remembered for a command, which keeps it apart from item 0.
    EXPECT_EQ(CQVTPRibbonPaletteButton::GetRememberedSelection(kCmd + 1), -1);
    // The braces make a list with the single element kCmd, so the click must send the command
    // exactly once, even though it also scrolls.
    EXPECT_EQ(recorder.commands, std::vector<UINT>{kCmd});

    // A copy (a quick-access or menu copy) agrees on the selection.
    CQVTPRibbonPaletteButton* pCopy = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteButton, gallery.CreateCopy());
    // The copy shows as a button although its source is laid out as a grid, and its own icon 14 is
    // checked.
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->IsButtonMode());
    EXPECT_EQ(pCopy->GetItemCount(), 20);
    EXPECT_EQ(pCopy->GetSelectedItem(), 14);
    EXPECT_TRUE(pCopy->FindIcon(14)->IsChecked());
    // A selection made in the copy is written to the shared entry for the command, so it replaces
    // the 14 that came from the gallery.
    pCopy->SelectItem(3);
    EXPECT_EQ(CQVTPRibbonPaletteButton::GetRememberedSelection(kCmd), 3);
    delete pCopy;

    // Clear forgets it.
    gallery.Clear();
    EXPECT_EQ(CQVTPRibbonPaletteButton::GetRememberedSelection(kCmd), -1);
    EXPECT_EQ(gallery.GetItemCount(), 0);
    EXPECT_TRUE(gallery.IsButtonMode());
    EXPECT_FALSE(gallery.HasMenu());
    recorder.DestroyWindow();
}

TEST_F(RibbonGalleryTest, GroupsGetCaptionsAndTheMenuListsThemWithoutTheScrollIcons)
{
    CountedGallery gallery(kCmd, CSize(16, 16));
    gallery.AddGroup(_T("Basic"), 2);
    gallery.AddGroup(_T(""), 1);
    CQVTPRibbonButton* pSub = new CQVTPRibbonButton(77, _T("More shapes"));
    gallery.AddSubItemAt(pSub, 0, TRUE);
    CObArray arElements;
    gallery.GetMenuElements(arElements);
    // The sub-item, two captions and three item icons make six. The scroll and menu icons of the
    // in-ribbon grid are left out of the menu.
    ASSERT_EQ(arElements.GetSize(), 6);
    EXPECT_EQ(arElements[0], pSub);
    EXPECT_TRUE(pSub->m_bIsOnTop);
    struct Row
    {
        LPCTSTR lpszCaption; // null: an item icon
        int nIndex;
    };
    // A caption gets three leading blanks, but an empty one stays empty and still yields a
    // heading. Item indexes run on across groups, so the second group's only item is 2. The index
    // in a caption row is not read.
    const Row rows[] = {{_T("   Basic"), 0}, {NULL, 0}, {NULL, 1}, {_T(""), 0}, {NULL, 2}};
    for (int i = 0; i < 5; i++)
    {
        // Element 0 is the sub-item placed on top, so the table starts one further on.
        CObject* p = arElements[i + 1];
        if (rows[i].lpszCaption != NULL)
        {
            CQVTPRibbonLabel* pLabel = DYNAMIC_DOWNCAST(CQVTPRibbonLabel, p);
            ASSERT_NE(pLabel, nullptr) << i;
            EXPECT_EQ(pLabel->GetText(), CString(rows[i].lpszCaption)) << i;
            EXPECT_TRUE(pLabel->m_bIsHeading) << i;
        }
        else
        {
            CQVTPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, p);
            ASSERT_NE(pIcon, nullptr) << i;
            EXPECT_EQ(pIcon->GetIndex(), rows[i].nIndex) << i;
        }
    }
    // Groups are for counted items only.
    CQVTPRibbonPaletteButton strip(kCmd, _T("Art"));
    strip.AddGroup(_T("Ignored"), 4);
    EXPECT_EQ(strip.GetItemCount(), 0);
}

TEST_F(RibbonGalleryTest, ShrinkingDropsColumnsDownToThreeThenCollapses)
{
    CQVTPRibbonPaletteButton gallery(kCmd, _T("Art"));
    Layout(gallery, 12, CRect(0, 0, 300, 48));
    const int steps[] = {5, 4, 3};
    for (int nColumns : steps)
    {
        ASSERT_TRUE(gallery.CanResizeMenu());
        gallery.ShrinkMenu();
        EXPECT_EQ(gallery.m_nPanelColumns, nColumns);
    }
    // Three columns is the smallest grid; the next step turns the gallery into a button, which
    // then reports that it cannot shrink further.
    gallery.ShrinkMenu();
    EXPECT_TRUE(gallery.IsButtonMode());
    EXPECT_FALSE(gallery.CanResizeMenu());
    gallery.ResetLayoutMode();
    EXPECT_FALSE(gallery.IsButtonMode());
    // Resetting the mode ends button mode at once. The six columns are checked after the size has
    // been worked out again.
    gallery.GetLargeModeSize(&m_dc);
    EXPECT_EQ(gallery.m_nPanelColumns, 6);
}
