// The Scenic look's painters for check marks, menus and light areas, read back through the
// code colours of the generated style: which image and state each one chose, and the native
// fall-back when the style is not in force.
#include "scenic_fixture.h"

#include "QVTPMenuBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"

namespace {

class ScenicPaintTest : public ScenicTest
{
protected:
    // The image code and state at a point of a surface.
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        return {CodeIn(clr), StateIn(clr)};
    }
};

} // namespace

// Check boxes and radio buttons: four images per value (normal, hot, pressed, disabled);
// pressed without hot counts as normal.
TEST_F(ScenicPaintTest, CheckBoxAndRadioImages)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    const struct
    {
        int value;
        BOOL highlighted, pressed, enabled;
        int image;
    } rows[] = {
        {1, FALSE, TRUE, TRUE, 4}, {0, TRUE, FALSE, TRUE, 1}, {1, TRUE, TRUE, TRUE, 6},
        {2, FALSE, FALSE, FALSE, 11}, {2, TRUE, TRUE, FALSE, 11}, {0, FALSE, FALSE, TRUE, 0},
    };
    for (const auto& r : rows)
    {
        Surface s(31, 31);
        p->OnDrawCheckBoxEx(s.DC(), CRect(0, 0, 31, 31), r.value, r.highlighted, r.pressed, r.enabled);
        EXPECT_EQ(CodeAt(s, 15, 15), std::make_pair(ScenicCodeOf(L"RB_BTN_CHECK"), r.image))
            << "check " << r.value << r.highlighted << r.pressed << r.enabled;
        if (r.value == 2)
            continue;
        Surface radio(31, 31);
        p->OnDrawRadioButton(radio.DC(), CRect(0, 0, 31, 31), r.value, r.highlighted, r.pressed, r.enabled);
        EXPECT_EQ(CodeAt(radio, 15, 15), std::make_pair(ScenicCodeOf(L"RB_BTN_RADIO"), r.image))
            << "radio " << r.value << r.highlighted << r.pressed << r.enabled;
    }
}

// Without the style: with the visual style's BUTTON class open the check box is the visual
// style's; without it the root's own check box (no style image either way).
TEST_F(ScenicPaintTest, CheckBoxFallsBack)
{
    fakeux::Install();
    CQVTPVisualManagerScenic::StyleMode = 2;
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_FALSE(p->StyleLoaded);
    ASSERT_TRUE(p->m_hThemeButton != NULL);
    fakeux::S().draws.clear();
    Surface s(31, 31);
    p->OnDrawCheckBoxEx(s.DC(), CRect(0, 0, 31, 31), 1, FALSE, FALSE, TRUE);
    ASSERT_EQ(fakeux::S().draws.size(), 1u);
    EXPECT_EQ(fakeux::S().draws[0].cls, L"BUTTON");
    EXPECT_EQ(fakeux::S().draws[0].part, 3); // BP_CHECKBOX
    CQVTPVisualManager::SetDefaultManager(NULL);

    fakeux::InstallClassic();
    p = Install();
    ASSERT_TRUE(p->m_hThemeButton == NULL);
    Surface classic(31, 31, RGB(1, 2, 3));
    p->OnDrawCheckBoxEx(classic.DC(), CRect(0, 0, 31, 31), 1, FALSE, FALSE, TRUE);
    EXPECT_NE(classic.Bytes(), Surface(31, 31, RGB(1, 2, 3)).Bytes()); // the root drew its own
    EXPECT_NE(CodeIn(classic.At(15, 15)), ScenicCodeOf(L"RB_BTN_CHECK"));
}

// At 8 bits per pixel the style is not in force: the painters fall back, while the caption
// text colours and the light face areas stay as they are with the style.
TEST_F(ScenicPaintTest, LowColourFallsBackExceptTheStyleFreeOperations)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    qvtpGlobalData.ColorCaptionText = RGB(1, 1, 1);
    qvtpGlobalData.ColorInactiveCaptionText = RGB(2, 2, 2);

    for (const int bpp : {32, 8})
    {
        qvtpGlobalData.BitsPerPixel = bpp;
        Surface s(40, 20);
        p->OnDrawMenuResizeBar(s.DC(), CRect(0, 0, 40, 20), 2);
        EXPECT_EQ(CodeIn(s.At(3, 10)) == ScenicCodeOf(L"POPMENU_RSB"), bpp == 32) << bpp;
        Surface c(31, 31);
        p->OnDrawCheckBoxEx(c.DC(), CRect(0, 0, 31, 31), 1, FALSE, FALSE, TRUE);
        EXPECT_EQ(CodeIn(c.At(15, 15)) == ScenicCodeOf(L"RB_BTN_CHECK"), bpp == 32) << bpp;
        Surface image(30, 30);
        p->OnFillMenuImageRect(image.DC(), NULL, CRect(0, 0, 30, 30), 0);
        EXPECT_EQ(CodeIn(image.At(15, 15)) == ScenicCodeOf(L"MENU_BTN"), bpp == 32) << bpp;

        EXPECT_EQ(p->GetNcCaptionTextColor(TRUE), RGB(1, 1, 1)) << bpp;
        EXPECT_EQ(p->GetNcCaptionTextColor(FALSE), RGB(2, 2, 2)) << bpp;
        Surface face(10, 10);
        p->OnFillLightFaceArea(face.DC(), NULL, CRect(0, 0, 10, 10));
        EXPECT_EQ(face.At(5, 5), qvtpGlobalData.ColorBtnFace) << bpp;
    }
}

// The resize bar: the grip strip by kind, and the native bar when the strip is empty even
// though the bar's own image is loaded.
TEST_F(ScenicPaintTest, MenuResizeBar)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    const struct
    {
        int kind;
        const wchar_t* grip;
        int x, y; // the grip's centre in a 60 x 20 bar (8 x 8 grip)
    } rows[] = {{1, L"POPMENU_RSB_ICON_HV", 55, 15}, {3, L"POPMENU_RSB_ICON_HVT", 55, 3},
                {2, L"POPMENU_RSB_ICON_V", 29, 9}};
    for (const auto& r : rows)
    {
        Surface s(60, 20);
        p->OnDrawMenuResizeBar(s.DC(), CRect(0, 0, 60, 20), r.kind);
        EXPECT_EQ(CodeIn(s.At(r.x, r.y)), ScenicCodeOf(r.grip)) << r.kind;
        EXPECT_EQ(CodeIn(s.At(10, 10)), ScenicCodeOf(L"POPMENU_RSB")) << r.kind;
    }
    p->ImagesPopupResizeBarIcon[0].ResetStrip();
    Surface s(60, 20);
    p->OnDrawMenuResizeBar(s.DC(), CRect(0, 0, 60, 20), 1);
    EXPECT_NE(CodeIn(s.At(10, 10)), ScenicCodeOf(L"POPMENU_RSB"));
}

// A menu label: the bar background, and the two separator lines as its last two rows.
TEST_F(ScenicPaintTest, MenuLabel)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    Surface s(30, 12);
    EXPECT_EQ(p->OnDrawMenuLabel(s.DC(), CRect(0, 0, 30, 12)), qvtpGlobalData.ColorBarText);
    EXPECT_EQ(s.At(15, 3), RGB(220, 231, 245));   // BARS/DEFAULT/Bkgnd
    EXPECT_EQ(s.At(15, 10), RGB(182, 202, 228));  // MENU/Separator1
    EXPECT_EQ(s.At(15, 11), RGB(255, 255, 255));  // MENU/Separator2
}

// The panel caption's text colour: -1 (the caller's own) before any style, the style's after.
TEST_F(ScenicPaintTest, PanelCaptionTextColour)
{
    CQVTPVisualManagerScenic::StyleMode = 2;
    CQVTPVisualManagerScenic* p = Install();
    Surface s(10, 10);
    EXPECT_EQ(p->OnFillRibbonPanelCaption(s.DC(), NULL, CRect(0, 0, 10, 10)), (COLORREF)-1);
    CQVTPVisualManager::SetDefaultManager(NULL);
    CQVTPVisualManagerScenic::StyleMode = 1;
    p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    EXPECT_EQ(p->OnFillRibbonPanelCaption(s.DC(), NULL, CRect(0, 0, 10, 10)), RGB(21, 39, 64));
}

// Plain mode before Windows 8 fills dialog parents light grey; Windows 8 or styled mode paint
// the native way.
TEST_F(ScenicPaintTest, ParentBackgroundInPlainMode)
{
    CQVTPVisualManagerScenic::StyleMode = 2;
    CQVTPVisualManagerScenic* p = Install();
    Surface s(10, 10);
    EXPECT_TRUE(p->FillThemeParentBackground(s.DC(), NULL, CRect(0, 0, 10, 10)));
    EXPECT_EQ(s.At(5, 5), RGB(246, 246, 246));
    qvtpGlobalData.IsWin8Plus = TRUE;
    Surface s8(10, 10);
    p->FillThemeParentBackground(s8.DC(), NULL, CRect(0, 0, 10, 10));
    EXPECT_EQ(s8.At(5, 5), qvtpGlobalData.ColorBarFace); // the native fill, without a window
}

// A separator on a horizontal toolbar 20 high: a vertical pair of lines from 4 below the top
// to 4 above the bottom (a fifth of the height off each end).
TEST_F(ScenicPaintTest, ToolbarSeparatorIsInsetByAFifth)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPToolBar toolBar;
    Surface s(8, 20, RGB(1, 2, 3));
    p->OnDrawSeparator(s.DC(), &toolBar, CRect(0, 0, 8, 20), TRUE);
    // x = 8 / 2 - 1 = 3 carries MENU/Separator1, x = 4 MENU/Separator2, rows 4 to 15.
    const COLORREF sep1 = RGB(182, 202, 228), sep2 = RGB(255, 255, 255), fill = RGB(1, 2, 3);
    const struct
    {
        int x, y;
        COLORREF clr;
    } points[] = {{3, 3, fill}, {3, 4, sep1}, {3, 15, sep1}, {3, 16, fill}, {4, 10, sep2}, {2, 10, fill}};
    for (const auto& pt : points)
        EXPECT_EQ(s.At(pt.x, pt.y), pt.clr) << pt.x << ", " << pt.y;
}

// A context menu gets the "POPMENU_BRD" frame; a menu dropped from a menu bar keeps the native
// frame.
TEST_F(ScenicPaintTest, MenuBorders)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    const CRect rect(0, 0, 40, 40);
    CQVTPPopupMenu context;
    Surface drawn(40, 40), frame(40, 40);
    p->OnDrawMenuBorder(drawn.DC(), &context, rect);
    p->CtrlPopupBorder.DrawFrame(frame.DC(), rect, 0);
    EXPECT_EQ(drawn.Bytes(), frame.Bytes());

    CQVTPMenuBar menuBar;
    CQVTPToolbarMenuButton button(200, NULL, -1, _T("File"));
    button.m_pWndParent = &menuBar;
    CQVTPPopupMenu fromBar;
    fromBar.SetParentButton(&button);
    Surface native(40, 40);
    p->OnDrawMenuBorder(native.DC(), &fromBar, rect);
    EXPECT_NE(native.Bytes(), frame.Bytes());
    EXPECT_NE(native.Bytes(), Surface(40, 40).Bytes()); // something native was drawn
}

// A checked item of a context menu shows the item back; while toolbars are customised (not by
// Alt-drag) only a locked button does.
TEST_F(ScenicPaintTest, MenuItemBackWhileCustomising)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPPopupMenuBar menuBar;
    CQVTPToolbarMenuButton button(200, NULL, -1, _T("Hold"));
    button.m_pWndParent = &menuBar;
    button.m_nStyle |= CQVTPToolbarButton::StyleChecked;
    CQVTPToolBarStatics& statics = CQVTPToolBar::Statics();
    const BOOL bWasCustomizing = statics.CustomizeMode, bWasAlt = statics.AltCustomizing;
    const struct
    {
        BOOL customizing, alt, locked;
        bool drawn;
    } rows[] = {{FALSE, FALSE, FALSE, true}, {TRUE, FALSE, FALSE, false}, {TRUE, TRUE, FALSE, true},
                {TRUE, FALSE, TRUE, true}};
    for (const auto& r : rows)
    {
        statics.CustomizeMode = r.customizing;
        statics.AltCustomizing = r.alt;
        button.m_bLocked = r.locked;
        Surface s(40, 22);
        p->OnFillButtonInterior(s.DC(), &button, CRect(0, 0, 40, 22), 0);
        EXPECT_EQ(CodeIn(s.At(20, 11)) == ScenicCodeOf(L"MENU_ITEM_BACK"), r.drawn)
            << r.customizing << r.alt << r.locked;
    }
    statics.CustomizeMode = bWasCustomizing;
    statics.AltCustomizing = bWasAlt;
}
