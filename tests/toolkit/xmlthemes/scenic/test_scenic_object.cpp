// The Scenic look's object: the style mode, adopting and handing over the style module, the
// reported names, caption buttons and titles, and the menu glyphs put back at destruction.
#include "scenic_fixture.h"

namespace {

HINSTANCE ModuleWithoutStyle() { return ::GetModuleHandle(_T("kernel32.dll")); }

} // namespace

TEST_F(ScenicTest, EffectiveStyleMode)
{
    const struct
    {
        int mode;
        BOOL win8;
        int effective;
    } rows[] = {{0, FALSE, 1}, {0, TRUE, 2}, {1, TRUE, 1}, {2, FALSE, 2}};
    for (const auto& r : rows)
    {
        CQVTPVisualManagerScenic::StyleMode = r.mode;
        qvtpGlobalData.IsWin8Plus = r.win8;
        EXPECT_EQ(CQVTPVisualManagerScenic::GetStyle(), r.effective) << r.mode << (r.win8 ? " on Windows 8" : "");
    }
}

// Made with the test program as the resource module, the look adopts it (it holds the
// generated style) and loads the style as it is made.
TEST_F(ScenicTest, AdoptsTheApplicationModuleThatHoldsTheStyle)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerScenic)));
    EXPECT_TRUE(p->StyleModule == AfxGetResourceHandle());
    EXPECT_TRUE(p->StyleLoaded);
    EXPECT_EQ(p->IdPrefix, CString(_T("SC_")));
    EXPECT_EQ(CodeIn(CentreOf(p->CtrlRibbonBtnMain, 0)), ScenicCodeOf(L"RB_BTN_MAIN"));
}

TEST_F(ScenicTest, StyledModeAdoptsOnlyAModuleWithTheDocument)
{
    CQVTPVisualManagerScenic::StyleMode = 2; // made without a style
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_FALSE(p->StyleLoaded);
    ASSERT_TRUE(p->StyleModule == NULL);

    AfxSetResourceHandle(ModuleWithoutStyle());
    EXPECT_FALSE(p->SetStyleMode(1));
    EXPECT_TRUE(p->StyleModule == NULL);
    EXPECT_FALSE(p->StyleLoaded);

    AfxSetResourceHandle(m_hinstRes);
    EXPECT_TRUE(p->SetStyleMode(1));
    EXPECT_TRUE(p->StyleModule == m_hinstRes);
    EXPECT_TRUE(p->StyleLoaded); // the adoption refreshed the installed look
    EXPECT_TRUE(AfxGetResourceHandle() == m_hinstRes); // the load put the current module back
}

// Automatic mode on Windows 8 is plain: the module is let go, the style dropped and the
// native colours applied.
TEST_F(ScenicTest, AutomaticModeOnWindows8DropsTheStyle)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    ASSERT_EQ(p->ColorSeparator, RGB(182, 202, 228)); // MENU/Separator1 of the generated style

    // The native look for comparison, made first: making a look reads the system colours again.
    CQVTPWinXPVisualManager native;
    qvtpGlobalData.IsWin8Plus = TRUE;
    EXPECT_TRUE(p->SetStyleMode(0, 0));
    EXPECT_TRUE(p->StyleModule == NULL);
    EXPECT_TRUE(p->IdPrefix.IsEmpty());
    EXPECT_FALSE(p->StyleLoaded);
    EXPECT_TRUE(p->CtrlRibbonBtnMain.GetImages().GetImageWell() == NULL);
    native.OnUpdateSystemColors(); // from the same global colours
    EXPECT_EQ(p->ColorSeparator, native.ColorSeparator);
    EXPECT_EQ(p->ColorMenuItemBorder, native.ColorMenuItemBorder);

    // A refresh in that mode finds no module and loads nothing.
    p->OnUpdateSystemColors();
    EXPECT_FALSE(p->StyleLoaded);
}

TEST_F(ScenicTest, HandingOverTheSameModuleDoesNotRefresh)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    p->StyleLoaded = FALSE; // a refresh would set it again
    p->SetResourceHandle(m_hinstRes);
    EXPECT_FALSE(p->StyleLoaded);

    // Another module refreshes; one without the document leaves no style.
    p->SetResourceHandle(ModuleWithoutStyle());
    EXPECT_TRUE(p->StyleModule == ModuleWithoutStyle());
    EXPECT_FALSE(p->StyleLoaded);
    p->SetResourceHandle(m_hinstRes);
    EXPECT_TRUE(p->StyleLoaded);
}

// An instance that is not the installed look stores the handle; only the installed Scenic
// look refreshes.
TEST_F(ScenicTest, HandingOverToAnotherInstanceRefreshesTheInstalledOne)
{
    CQVTPVisualManagerScenic::StyleMode = 2;
    CQVTPVisualManagerScenic* pInstalled = Install();
    ASSERT_FALSE(pInstalled->StyleLoaded);
    CQVTPVisualManagerScenic::StyleMode = 1;
    pInstalled->StyleModule = m_hinstRes; // as though handed over without a refresh

    CQVTPVisualManagerScenic other;
    other.SetResourceHandle(m_hinstRes);
    EXPECT_TRUE(other.StyleModule == m_hinstRes);
    EXPECT_FALSE(other.StyleLoaded);
    EXPECT_TRUE(pInstalled->StyleLoaded);
}

TEST_F(ScenicTest, AHandleOf32OrLessCountsAsNone)
{
    CQVTPVisualManagerScenic::StyleMode = 2;
    CQVTPVisualManagerScenic* p = Install();
    CQVTPVisualManagerScenic::StyleMode = 1;
    p->StyleModule = (HINSTANCE)(ULONG_PTR)32;
    AfxSetResourceHandle(ModuleWithoutStyle());
    EXPECT_FALSE(p->LoadStyleLibrary());
    EXPECT_TRUE(p->StyleModule == (HINSTANCE)(ULONG_PTR)32);
    AfxSetResourceHandle(m_hinstRes);
    EXPECT_TRUE(p->LoadStyleLibrary());
    EXPECT_TRUE(p->StyleModule == m_hinstRes);
    EXPECT_TRUE(p->StyleLoaded);
}

TEST_F(ScenicTest, NamesAndResourceIds)
{
    CQVTPVisualManagerScenic::StyleMode = 2;
    CQVTPVisualManagerScenic* p = Install();
    EXPECT_EQ(p->GetStyleResourceName(), CString(_T("SCENIC_IDX_QVT_STYLE")));
    EXPECT_EQ(p->GetStyleDllName(), CString(_T("QVTPStyleScenic2210.dll")));
    p->IdPrefix = _T("SC_");
    EXPECT_EQ(p->MakeResourceID(_T("RB_BTN_MAIN")), CString(_T("SC_RB_BTN_MAIN")));
    p->IdPrefix.Empty();
    EXPECT_EQ(p->MakeResourceID(_T("RB_BTN_MAIN")), CString(_T("RB_BTN_MAIN")));
    p->FreeStyleLibrary();
    EXPECT_TRUE(p->IdPrefix.IsEmpty());
}

// Caption buttons through the WINDOW theme: the MDI column before the small one, and the
// state from pressed, hot, enabled and active.
TEST_F(ScenicTest, CaptionButtonsWithVisualStyles)
{
    fakeux::Install();
    CQVTPVisualManagerScenic::StyleMode = 2;
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->m_hThemeWindow != NULL);
    const struct
    {
        UINT command;
        int state;
        BOOL small, active, mdi, enabled;
        int part, themeState; // part 0: nothing drawn
    } rows[] = {
        {SC_MAXIMIZE, 0, FALSE, TRUE, FALSE, TRUE, 17, 1},
        {SC_MAXIMIZE, 0, FALSE, TRUE, TRUE, TRUE, 0, 0},
        {SC_MAXIMIZE, 0, TRUE, TRUE, FALSE, TRUE, 0, 0},
        {SC_CLOSE, 0, TRUE, TRUE, TRUE, TRUE, 20, 1},
        {SC_CLOSE, 0, TRUE, TRUE, FALSE, TRUE, 19, 1},
        {SC_CLOSE, 0, FALSE, FALSE, FALSE, TRUE, 18, 5},
        {SC_CLOSE, 0, FALSE, TRUE, FALSE, FALSE, 18, 4},
        {SC_CLOSE, 1, FALSE, FALSE, FALSE, FALSE, 18, 3},
        {SC_CLOSE, 2, FALSE, TRUE, FALSE, TRUE, 18, 2},
        {SC_MINIMIZE, 0, TRUE, TRUE, FALSE, TRUE, 0, 0},
        {SC_MINIMIZE, 0, FALSE, TRUE, TRUE, TRUE, 16, 1},
        {SC_RESTORE, 0, TRUE, TRUE, FALSE, TRUE, 21, 1},
        {SC_RESTORE, 0, FALSE, TRUE, TRUE, TRUE, 22, 1},
        {SC_CONTEXTHELP, 0, FALSE, FALSE, FALSE, TRUE, 23, 4},
        {SC_CONTEXTHELP, 0, FALSE, TRUE, FALSE, FALSE, 23, 1},
        {SC_CONTEXTHELP, 0, FALSE, TRUE, TRUE, TRUE, 24, 1},
        {SC_MOVE, 0, FALSE, TRUE, FALSE, TRUE, 0, 0},
    };
    for (const auto& r : rows)
    {
        fakeux::S().draws.clear();
        Surface s(30, 30);
        p->DrawNcBtn(s.DC(), CRect(2, 3, 24, 21), r.command, r.state, r.small, r.active, r.mdi, r.enabled);
        const std::string name = std::to_string(r.command) + " state " + std::to_string(r.state) +
                                 (r.small ? " small" : "") + (r.mdi ? " mdi" : "") + (r.active ? " active" : "") +
                                 (r.enabled ? " enabled" : "");
        if (r.part == 0)
        {
            EXPECT_TRUE(fakeux::S().draws.empty()) << name;
            continue;
        }
        ASSERT_EQ(fakeux::S().draws.size(), 1u) << name;
        const fakeux::DrawCall& d = fakeux::S().draws[0];
        EXPECT_EQ(d.cls, L"WINDOW") << name;
        EXPECT_EQ(d.part, r.part) << name;
        EXPECT_EQ(d.state, r.themeState) << name;
        EXPECT_EQ(CRect(d.rect), CRect(2, 3, 24, 21)) << name;
    }
}

// Without visual styles every caption button is the system's frame control, also where the
// theme has no part (a maximize button of an MDI child).
TEST_F(ScenicTest, CaptionButtonsWithoutVisualStyles)
{
    CQVTPVisualManagerScenic::StyleMode = 2;
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->m_hThemeWindow == NULL);
    for (const BOOL bMDI : {FALSE, TRUE})
    {
        Surface drawn(30, 30), expected(30, 30);
        p->DrawNcBtn(drawn.DC(), CRect(2, 3, 24, 21), SC_MAXIMIZE, 0, FALSE, TRUE, bMDI, TRUE);
        CRect rect(2, 3, 24, 21);
        ::DrawFrameControl(expected.DC()->GetSafeHdc(), &rect, DFC_CAPTION, DFCS_CAPTIONMAX);
        EXPECT_EQ(drawn.Bytes(), expected.Bytes()) << (bMDI ? "MDI child" : "frame");
    }
    Surface drawn(30, 30), expected(30, 30);
    p->DrawNcBtn(drawn.DC(), CRect(2, 3, 24, 21), SC_CLOSE, 2, FALSE, FALSE, FALSE, TRUE);
    CRect rect(2, 3, 24, 21);
    ::DrawFrameControl(expected.DC()->GetSafeHdc(), &rect, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_INACTIVE | DFCS_HOT);
    EXPECT_EQ(drawn.Bytes(), expected.Bytes()) << "inactive hot close";
}

TEST_F(ScenicTest, CaptionTitles)
{
    CQVTPVisualManagerScenic::StyleMode = 2;
    CQVTPVisualManagerScenic* p = Install();
    Surface s(300, 20, RGB(255, 255, 255));
    CFont* pOldFont = s.DC()->SelectObject(&qvtpGlobalData.FontRegular);
    const CString strShort(_T("Mill"));
    SIZE size = {0, 0};
    ::GetTextExtentPoint32(s.DC()->GetSafeHdc(), strShort, strShort.GetLength(), &size);
    ASSERT_GT(size.cx, 0);

    // Centred: the rectangle starts half the spare width in and ends at the text's end.
    CRect rect(10, 0, 210, 20);
    p->DrawNcText(s.DC(), rect, strShort, TRUE, FALSE, TRUE);
    EXPECT_EQ(rect, CRect(10 + (200 - size.cx) / 2, 0, 10 + (200 - size.cx) / 2 + size.cx, 20));
    // Not centred: it keeps its left edge.
    rect = CRect(10, 0, 210, 20);
    p->DrawNcText(s.DC(), rect, strShort, TRUE, FALSE, FALSE);
    EXPECT_EQ(rect, CRect(10, 0, 10 + size.cx, 20));

    // Wider than the rectangle: the rectangle stays and the text ends in an ellipsis, as the
    // system draws it.
    const CString strLong(_T("Rolling mill stand four, measuring head north"));
    Surface drawn(60, 20, RGB(255, 255, 255)), expected(60, 20, RGB(255, 255, 255));
    drawn.DC()->SelectObject(&qvtpGlobalData.FontRegular);
    expected.DC()->SelectObject(&qvtpGlobalData.FontRegular);
    rect = CRect(0, 0, 60, 20);
    p->DrawNcText(drawn.DC(), rect, strLong, TRUE, FALSE, TRUE);
    EXPECT_EQ(rect, CRect(0, 0, 60, 20));
    expected.DC()->SetBkMode(TRANSPARENT);
    expected.DC()->SetTextColor(p->GetNcCaptionTextColor(TRUE));
    CRect rectExpected(0, 0, 60, 20);
    expected.DC()->DrawText(strLong, rectExpected, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    EXPECT_EQ(drawn.Bytes(), expected.Bytes());

    // Nothing for an empty text or a rectangle without width.
    rect = CRect(5, 0, 5, 20);
    p->DrawNcText(s.DC(), rect, strShort, TRUE, FALSE, TRUE);
    EXPECT_EQ(rect, CRect(5, 0, 5, 20));
    rect = CRect(0, 0, 100, 20);
    p->DrawNcText(s.DC(), rect, CString(), TRUE, FALSE, TRUE);
    EXPECT_EQ(rect, CRect(0, 0, 100, 20));
    s.DC()->SelectObject(pOldFont);
}

// The loader recolours the black menu glyphs (to MENU/TextNormal here); the look's end puts
// them back as they were.
TEST_F(ScenicTest, MenuGlyphsComeBackAtDestruction)
{
    const COLORREF clrMenuText = RGB(21, 39, 64); // MENU/TextNormal of the generated style
    ASSERT_FALSE(GlyphShows(CQVTPMenuGlyphs::ImageBlack, clrMenuText));
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    EXPECT_TRUE(GlyphShows(CQVTPMenuGlyphs::ImageBlack, clrMenuText));
    CQVTPVisualManager::SetDefaultManager(NULL);
    EXPECT_FALSE(GlyphShows(CQVTPMenuGlyphs::ImageBlack, clrMenuText));
}

// Framed separator lines with the look's own pens: the separator pen, then the second one.
TEST_F(ScenicTest, DefaultFramedLines)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    Surface s(20, 10, RGB(1, 2, 3));
    p->DrawFramedRectDefault(s.DC(), CRect(0, 0, 20, 10), TRUE);
    // Horizontal: two rows across the middle, MENU/Separator1 above MENU/Separator2.
    EXPECT_EQ(s.At(10, 4), RGB(182, 202, 228));
    EXPECT_EQ(s.At(10, 5), RGB(255, 255, 255));
    EXPECT_EQ(s.At(10, 2), RGB(1, 2, 3));
}
