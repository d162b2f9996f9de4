// The label (one line, wrapped, heading) and the check box and radio button.
#include "ribbon_fixture.h"
#include "ribbon_theme_swap.h"

#include <vector>

namespace
{
using LabelTest = RibbonTest;

TEST_F(LabelTest, OneLineAndHeadingSizes)
{
    const CSize text = Extent(_T("Zoom"));
    CQVTPRibbonLabel plain(_T("Zoom"));
    // Margins 2 x 4 around the text, in every layout mode.
    const CSize expected(text.cx + 4, text.cy + 8);
    EXPECT_EQ(plain.GetIntermediateSize(&m_dc), expected);
    EXPECT_EQ(plain.GetCompactSize(&m_dc), expected);
    EXPECT_EQ(plain.GetLargeModeSize(&m_dc), expected);

    // Only the vertical padding counts.
    CQVTPRibbonLabel padded(_T("Zoom"));
    padded.SetSizePadding(CSize(7, 2));
    EXPECT_EQ(padded.GetIntermediateSize(&m_dc), CSize(text.cx + 4, text.cy + 10));

    // A heading is measured in the bold font with margins 3 x 3; so is any label in a
    // menu-style panel.
    CFont* pOld = m_dc.SelectObject(&qvtpGlobalData.FontBold);
    const CSize bold = Extent(_T("Zoom"));
    m_dc.SelectObject(pOld);
    CQVTPRibbonLabel heading(_T("Zoom"));
    heading.m_bIsHeading = TRUE;
    EXPECT_EQ(heading.GetIntermediateSize(&m_dc), CSize(bold.cx + 6, bold.cy + 6));
    CQVTPRibbonLabel inMenu(_T("Zoom"));
    inMenu.m_bIsInMenuStylePanel = TRUE;
    EXPECT_EQ(inMenu.GetIntermediateSize(&m_dc), CSize(bold.cx + 6, bold.cy + 6));
}

TEST_F(LabelTest, MultiLineWrapsWithinTwoImageHeights)
{
    CQVTPRibbonCategory category;
    category.m_LargeImages.SetImageSize(CSize(32, 32));
    const LPCTSTR six = _T("Measure the strip thickness every second");
    CQVTPRibbonLabel label(six, TRUE);
    label.m_pParentCategory = &category;
    label.CalcTextLayout(&m_dc);
    const CSize size = label.m_sizeTextRight;
    EXPECT_LE(size.cy, 64);
    EXPECT_GE(size.cx, size.cy);
    // The narrowest step: ten pixels less no longer fits two image heights or gets taller
    // than wide.
    const int wrap = (size.cx + 9) / 10 * 10;
    CRect narrower(0, 0, wrap - 10, 10000);
    m_dc.DrawText(six, narrower, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_TRUE(narrower.Height() > 64 || narrower.Width() < narrower.Height()) << wrap;
}

TEST_F(LabelTest, MultiLineWithoutCategoryIsOneLine)
{
    const LPCTSTR text = _T("Measure the strip thickness");
    CQVTPRibbonLabel label(text, TRUE);
    label.CalcTextLayout(&m_dc);
    EXPECT_EQ(label.m_sizeTextRight, Extent(text));
    EXPECT_EQ(label.GetIntermediateSize(&m_dc), CSize(Extent(text).cx + 4, Extent(text).cy + 8));
}

TEST_F(LabelTest, LabelIsPassive)
{
    CommandRecorder target;
    ASSERT_TRUE(target.CreateHidden());
    CQVTPRibbonLabel label(_T("Status"));
    label.m_nID = 0x8001;
    label.m_pCommandTarget = &target;
    label.m_bIsHighlighted = label.m_bIsPressed = TRUE;
    label.OnMouseDown(CPoint(1, 1));
    EXPECT_TRUE(target.commands.empty());
    EXPECT_FALSE(label.IsTabStop());
    EXPECT_FALSE(label.CanAddToQuickAccess());
    CObArray found;
    label.CollectMatchingText(_T("STAT"), found);
    EXPECT_EQ(found.GetSize(), 0);

    CQVTPAccessibilityData data;
    ASSERT_TRUE(label.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_nRole, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(data.m_nState, 0);
    EXPECT_TRUE(data.m_strDefaultAction.IsEmpty());

    CQVTPRibbonLabel heading(_T("Group"));
    heading.m_bIsHeading = TRUE;
    std::unique_ptr<CQVTPBaseRibbonElement> copy(heading.CreateCopy());
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CQVTPRibbonLabel)));
    EXPECT_TRUE(static_cast<CQVTPRibbonLabel*>(copy.get())->IsHeading());
    target.DestroyWindow();
}

TEST_F(LabelTest, CheckBoxSizeIsTheSameInEveryMode)
{
    CSize glyph;
    CQVTPVisualManager::GetInstance()->GetCheckRadioDefaultSize(glyph);
    ASSERT_GT(glyph.cx, 0);
    CQVTPRibbonCheckBox box(0x8100, _T("Auto"));
    box.m_sizeTextRight = CSize(40, 13);
    // Glyph + text + margin 2 + 10; height max(text, glyph) + 2 x 3.
    const CSize expected(glyph.cx + 52, std::max<int>(13, glyph.cy) + 6);
    EXPECT_EQ(box.GetIntermediateSize(&m_dc), expected);
    EXPECT_EQ(box.GetCompactSize(&m_dc), expected);
    EXPECT_EQ(box.GetLargeModeSize(&m_dc), expected);
    box.SetSizePadding(CSize(3, 4));
    EXPECT_EQ(box.GetIntermediateSize(&m_dc), CSize(expected.cx + 3, expected.cy + 4));
    EXPECT_FALSE(box.ClosesMenuOnClick());
    EXPECT_FALSE(box.CanHaveIcon());
}

TEST_F(LabelTest, CheckAndRadioAccessibility)
{
    const struct
    {
        bool radio;
        int checked;
        int role;
        LPCTSTR action;
    } cases[] = {
        {false, 0, ROLE_SYSTEM_CHECKBUTTON, _T("Check")},
        {false, 1, ROLE_SYSTEM_CHECKBUTTON, _T("Uncheck")},
        {false, 2, ROLE_SYSTEM_CHECKBUTTON, _T("Uncheck")},
        {true, 0, ROLE_SYSTEM_RADIOBUTTON, _T("Check")},
        {true, 1, ROLE_SYSTEM_RADIOBUTTON, _T("Uncheck")},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CQVTPRibbonCheckBox> box(c.radio ? new CQVTPRibbonRadioButton(0x8200, _T("Opt"))
                                                         : new CQVTPRibbonCheckBox(0x8200, _T("Opt")));
        box->m_nChecked = c.checked;
        CQVTPAccessibilityData data;
        ASSERT_TRUE(box->FillAccData(NULL, &data));
        EXPECT_EQ(data.m_nRole, c.role) << c.radio << c.checked;
        EXPECT_EQ(data.m_strDefaultAction, CString(c.action)) << c.radio << c.checked;
    }
}
// Records what the label, check box and radio button hand the theme.
class GlyphRecordingTheme : public SwappedTheme
{
public:
    struct Glyph
    {
        bool radio;
        CRect rect;
        int state;
        BOOL hot, pressed, enabled;
    };
    void OnDrawCheckBoxEx(CDC*, CRect rect, int nState, BOOL bHot, BOOL bPressed, BOOL bEnabled) override
    {
        glyphs.push_back({false, rect, nState, bHot, bPressed, bEnabled});
    }
    void OnDrawRadioButton(CDC*, CRect rect, BOOL bOn, BOOL bHot, BOOL bPressed, BOOL bEnabled) override
    {
        glyphs.push_back({true, rect, bOn ? 1 : 0, bHot, bPressed, bEnabled});
    }
    void OnDrawRibbonCheckBoxOnList(CDC*, CQVTPRibbonCheckBox*, CRect rect, BOOL, BOOL) override
    {
        listGlyphs.push_back({false, rect, 0, FALSE, FALSE, TRUE});
    }
    void OnDrawRibbonRadioButtonOnList(CDC*, CQVTPRibbonRadioButton*, CRect rect, BOOL, BOOL) override
    {
        listGlyphs.push_back({true, rect, 0, FALSE, FALSE, TRUE});
    }
    COLORREF OnDrawMenuLabel(CDC*, CRect rect) override
    {
        bands.push_back(rect);
        return RGB(1, 2, 3);
    }
    void OnDrawRibbonLabel(CDC*, CQVTPRibbonLabel*, CRect rect) override { plainLabels.push_back(rect); }
    std::vector<Glyph> glyphs, listGlyphs;
    std::vector<CRect> bands, plainLabels;
};

// The glyph's state follows the checked value, and a disabled box is never hot or pressed:
// state 2 (indeterminate) for checked 2, 1 for checked or pressed while hot, else 0.
TEST_F(LabelTest, CheckAndRadioGlyphStates)
{
    GlyphRecordingTheme theme;
    CSize glyph;
    theme.GetCheckRadioDefaultSize(glyph);
    ASSERT_GT(glyph.cx, 0);
    const struct
    {
        const char* what;
        bool radio;
        int checked;
        BOOL highlighted, focused, pressed, disabled;
        int state;
        BOOL hot, pressedHot, enabled;
    } cases[] = {
        {"unchecked at rest", false, 0, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE, TRUE},
        {"checked", false, 1, FALSE, FALSE, FALSE, FALSE, 1, FALSE, FALSE, TRUE},
        {"indeterminate", false, 2, FALSE, FALSE, FALSE, FALSE, 2, FALSE, FALSE, TRUE},
        {"indeterminate pressed while hot", false, 2, TRUE, FALSE, TRUE, FALSE, 2, TRUE, TRUE, TRUE},
        {"unchecked pressed while hot", false, 0, TRUE, FALSE, TRUE, FALSE, 1, TRUE, TRUE, TRUE},
        {"unchecked pressed, not hot", false, 0, FALSE, FALSE, TRUE, FALSE, 0, FALSE, FALSE, TRUE},
        {"focused is hot", false, 0, FALSE, TRUE, FALSE, FALSE, 0, TRUE, FALSE, TRUE},
        {"disabled, hovered and pressed", false, 0, TRUE, FALSE, TRUE, TRUE, 0, FALSE, FALSE, FALSE},
        {"radio on", true, 1, FALSE, FALSE, FALSE, FALSE, 1, FALSE, FALSE, TRUE},
        {"radio off pressed while hot", true, 0, TRUE, FALSE, TRUE, FALSE, 1, TRUE, TRUE, TRUE},
        {"radio disabled and hovered", true, 1, TRUE, FALSE, FALSE, TRUE, 1, FALSE, FALSE, FALSE},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CQVTPRibbonCheckBox> box(c.radio ? new CQVTPRibbonRadioButton(0x8300, _T("Auto"))
                                                         : new CQVTPRibbonCheckBox(0x8300, _T("Auto")));
        box->GetIntermediateSize(&m_dc); // margins 2 x 3
        box->m_rect = CRect(10, 20, 110, 44);
        box->m_nChecked = c.checked;
        box->m_bIsHighlighted = c.highlighted;
        box->m_bIsFocused = c.focused;
        box->m_bIsPressed = c.pressed;
        box->m_bIsDisabled = c.disabled;
        theme.glyphs.clear();
        box->Draw(&m_dc);
        ASSERT_EQ(theme.glyphs.size(), 1u) << c.what;
        const auto& g = theme.glyphs[0];
        EXPECT_EQ(g.radio, c.radio) << c.what;
        EXPECT_EQ(g.state, c.state) << c.what;
        EXPECT_EQ(g.hot, c.hot) << c.what;
        EXPECT_EQ(g.pressed, c.pressedHot) << c.what;
        EXPECT_EQ(g.enabled, c.enabled) << c.what;
        // Content 12..108 x 23..41: the glyph one pixel in, centred on row 32 by its width.
        EXPECT_EQ(g.rect, CRect(13, 32 - glyph.cx / 2, 13 + glyph.cx, 32 - glyph.cx / 2 + glyph.cy)) << c.what;
    }
}

// In a menu list the glyph takes the image column (never a command image): a square of the
// row height centred in the column when the row is lower than the column, else a square of
// the column's width centred on the row. A disabled element's row is drawn as enabled.
TEST_F(LabelTest, CheckAndRadioRowsShowTheirGlyphInTheImageColumn)
{
    GlyphRecordingTheme theme;
    const struct
    {
        bool radio;
        CRect row;
        int offset;
        CRect square;
    } cases[] = {
        {false, CRect(0, 0, 200, 20), 30, CRect(5, 0, 25, 20)},
        {true, CRect(0, 10, 200, 50), 24, CRect(0, 18, 24, 42)},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CQVTPRibbonCheckBox> box(c.radio ? new CQVTPRibbonRadioButton(0x8300, _T("Auto"))
                                                         : new CQVTPRibbonCheckBox(0x8300, _T("Auto")));
        box->m_bIsDisabled = TRUE;
        theme.listGlyphs.clear();
        box->DrawMenuText(&m_dc, _T("Auto"), c.offset, c.row);
        ASSERT_EQ(theme.listGlyphs.size(), 1u) << c.radio;
        EXPECT_EQ(theme.listGlyphs[0].radio, c.radio);
        EXPECT_EQ(theme.listGlyphs[0].rect, c.square) << c.radio;
        EXPECT_TRUE(theme.glyphs.empty());
        EXPECT_TRUE(box->IsDisabled()) << "the disabled state comes back after the row";
    }
}

// A label in a menu-style panel is a heading whatever its flags: the theme's menu label band
// under the whole element and its text colour; any other label goes to the ribbon label hook.
TEST_F(LabelTest, AHeadingIsDrawnOnTheMenuLabelBand)
{
    GlyphRecordingTheme theme;
    const CRect rect(0, 0, 120, 24);
    CQVTPRibbonLabel inMenu(_T("Rolls"));
    inMenu.m_bIsInMenuStylePanel = TRUE;
    inMenu.m_rect = rect;
    m_dc.SetTextColor(RGB(9, 9, 9));
    inMenu.Draw(&m_dc);
    ASSERT_EQ(theme.bands.size(), 1u);
    EXPECT_EQ(theme.bands[0], rect);
    EXPECT_TRUE(theme.plainLabels.empty());
    EXPECT_EQ(m_dc.GetTextColor(), RGB(9, 9, 9)) << "the caller's text colour comes back";

    CQVTPRibbonLabel plain(_T("Rolls"));
    plain.m_rect = rect;
    plain.Draw(&m_dc);
    EXPECT_EQ(theme.bands.size(), 1u);
    ASSERT_EQ(theme.plainLabels.size(), 1u);
    EXPECT_EQ(theme.plainLabels[0], rect);
}
} // namespace
