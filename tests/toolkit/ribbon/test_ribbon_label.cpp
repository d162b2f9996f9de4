// The label (one line, wrapped, heading) and the check box and radio button.
#include "ribbon_fixture.h"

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
} // namespace
