// The generated styles of the other looks of the family: the Office 2010 style selection and
// reload, and the Office 2010, Carbon and Scenic documents read by the Office 2007 readers, each
// with its own images (told apart by their code colours, which number on across the looks);
// switching between all the looks many times.
#include "styles_fixture.h"

#include "QVTPVisualManagerCarbon.h"
#include "QVTPVisualManagerScenic.h"

#include <psapi.h>

namespace {

// The section driver over a document given as text.
BOOL LoadText(CQVTPVisualManager2007* p, LPCTSTR lpszStyle)
{
    CQVTPTagManager tm(lpszStyle);
    return p->LoadStyleSections(tm);
}

// The GDI objects the process holds: the system's count, or where it keeps none (Wine answers
// 0) the live entries of its handle table, where a handle's low word alone names an entry.
DWORD GdiObjects()
{
    DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (n != 0)
        return n;
    for (UINT_PTR i = 1; i < 0x10000; i++)
        if (::GetObjectType((HGDIOBJ)i) != 0)
            n++;
    return n;
}

// The colour a solid brush paints.
COLORREF BrushColor(CBrush& brush)
{
    LOGBRUSH lb = {};
    brush.GetLogBrush(&lb);
    return lb.lbColor;
}

} // namespace

TEST_F(StylesTest, Office2010StyleNumbersNameTheirDocuments)
{
    EXPECT_EQ(CQVTPVisualManager2010::GetStyle(), 1); // after CleanStyle, as in a fresh process
    const struct
    {
        int style;
        LPCTSTR name;
    } rows[] = {{0, _T("BLUE_IDX_QVT_OFFICE2010_STYLE")},
                {1, _T("SILVER_IDX_QVT_OFFICE2010_STYLE")},
                {2, _T("BLACK_IDX_QVT_OFFICE2010_STYLE")},
                {3, _T("IDX_QVT_OFFICE2010_STYLE")},
                {-1, _T("IDX_QVT_OFFICE2010_STYLE")}};
    for (const auto& r : rows)
        EXPECT_EQ(CQVTPVisualManager2010::GetStyleResourceName(r.style), CString(r.name)) << r.style;
}

// Each Office 2010 style loads its own document and images, not the Office 2007 namesake's.
TEST_F(StylesTest, EachOffice2010StyleLoadsItsOwnStyle)
{
    const struct
    {
        int style;
        LPCTSTR prefix;
        COLORREF text, light; // the generated palette's text and light colours
    } rows[] = {{0, _T("BLUE2010_"), RGB(30, 57, 91), RGB(233, 240, 248)},
                {1, _T("SILVER2010_"), RGB(59, 59, 59), RGB(245, 246, 247)},
                {2, _T("BLACK2010_"), RGB(240, 240, 240), RGB(108, 108, 108)}};
    for (const auto& r : rows)
    {
        CQVTPVisualManager2010* p = Install2010(r.style);
        ASSERT_TRUE(p->StyleLoaded) << r.style;
        EXPECT_EQ(CQVTPVisualManager2010::GetStyle(), r.style);
        EXPECT_EQ(CQVTPVisualManager2007::GetStyleModule(), AfxGetResourceHandle());
        EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(r.prefix));
        EXPECT_EQ(p->StyleType, 30); // TYPE 3
        EXPECT_EQ(p->ColorToolBarText, r.text) << r.style;
        // The light bar brush follows the toolbar gradient (BARS/TOOLBAR/GradientLight).
        EXPECT_EQ(p->ColorToolBarGradientLight, r.light) << r.style;
        EXPECT_EQ(BrushColor(p->BrushBarLight), r.light) << r.style;
        ExpectEveryStyleItemFilled(p, CStringA(r.prefix).GetString());

        // The toolbar button's and the check box's pictures are this look's.
        for (int state = 0; state < 6; state++)
        {
            Surface s(40, 40);
            p->CtrlToolBarBtn.Draw(s.DC(), CRect(0, 0, 40, 40), state);
            EXPECT_EQ(CodeIn(s.At(20, 20)), CodeOf(kStyleCodes_office2010, L"TB_BTN")) << r.style;
            EXPECT_EQ(StateIn(s.At(20, 20)), state) << r.style;
        }
        // The themed check box, checked: image 4 of this look's check-box picture.
        Surface m(31, 31);
        EXPECT_TRUE(p->DrawThemeCheckBox(m.DC(), CRect(8, 8, 23, 23), FALSE, 1, TRUE, FALSE));
        EXPECT_EQ(CodeIn(m.At(15, 15)), CodeOf(kStyleCodes_office2010, L"RB_BTN_CHECK")) << r.style;
        EXPECT_EQ(StateIn(m.At(15, 15)), 4) << r.style;
        // The look's own items carry their own pictures: the last state of the backstage push
        // button and the yellow context tab's glow.
        Surface b(40, 40);
        p->CtrlBackstageBtnPush.Draw(b.DC(), CRect(0, 0, 40, 40), 6);
        EXPECT_EQ(CodeIn(b.At(20, 20)), CodeOf(kStyleCodes_office2010, L"RB_BS_BTN_PUSH")) << r.style;
        EXPECT_EQ(StateIn(b.At(20, 20)), 6) << r.style;
        Surface g(40, 12);
        p->RibbonContextSet2010[2].CtrlCategoryTabGlow.Draw(g.DC(), CRect(0, 0, 40, 12), 0);
        EXPECT_EQ(CodeIn(g.At(20, 6)), CodeOf(kStyleCodes_office2010, L"RB_CTX_Y_CAT_TAB_GLOW")) << r.style;
        CQVTPVisualManager::SetDefaultManager(NULL);
    }
    // The codes differ from the Office 2007 look's, so the readings above tell the looks apart.
    EXPECT_NE(CodeOf(kStyleCodes_office2010, L"TB_BTN"), CodeOf(L"TB_BTN"));
}

TEST_F(StylesTest, Office2010SelectionAndItsInstance)
{
    // With an Office 2007 instance running, the Office 2010 style is only stored.
    CQVTPVisualManager2007* p2007 = Install(0);
    ASSERT_TRUE(p2007->StyleLoaded);
    EXPECT_TRUE(CQVTPVisualManager2010::SetStyle(2));
    EXPECT_EQ(CQVTPVisualManager2010::GetStyle(), 2);
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("BLUE_")));

    // Installing the Office 2010 look loads the stored style.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2010));
    CQVTPVisualManager2010* p = (CQVTPVisualManager2010*)CQVTPVisualManager::GetInstance();
    EXPECT_TRUE(p->StyleLoaded);
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("BLACK2010_")));

    // The same style with the module set does not reload; another one does; a style without a
    // document changes nothing.
    p->StyleType = 99;
    EXPECT_TRUE(CQVTPVisualManager2010::SetStyle(2));
    EXPECT_EQ(p->StyleType, 99);
    EXPECT_TRUE(CQVTPVisualManager2010::SetStyle(0));
    EXPECT_EQ(p->StyleType, 30);
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("BLUE2010_")));
    EXPECT_FALSE(CQVTPVisualManager2010::SetStyle(3));
    EXPECT_EQ(CQVTPVisualManager2010::GetStyle(), 0);
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("BLUE2010_")));
    EXPECT_TRUE(p->StyleLoaded);

    // A module without documents: the reload finds nothing; the test module again: it loads.
    CQVTPVisualManager2010::SetResourceHandle(::GetModuleHandle(_T("kernel32.dll")));
    EXPECT_FALSE(p->StyleLoaded);
    CQVTPVisualManager2010::SetResourceHandle(AfxGetResourceHandle());
    EXPECT_TRUE(p->StyleLoaded);

    // An Office 2007 style chosen while the Office 2010 look runs sets the family's module; the
    // instance reloads its own document.
    EXPECT_TRUE(CQVTPVisualManager2007::SetStyle(3));
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("BLUE2010_")));

    // The instance's end keeps both style numbers and forgets module and prefix.
    CQVTPVisualManager::SetDefaultManager(NULL);
    EXPECT_EQ(CQVTPVisualManager2010::GetStyle(), 0);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), 3);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyleModule(), (HINSTANCE)NULL);
    EXPECT_TRUE(CQVTPVisualManager2007::GetIdPrefix().IsEmpty());

    // CleanStyle puts the Office 2010 style back to silver and the Office 2007 one to blue.
    CQVTPVisualManager2010::CleanStyle();
    EXPECT_EQ(CQVTPVisualManager2010::GetStyle(), 1);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), 0);
}

TEST_F(StylesTest, PowerResumeReloadsTheOffice2010Style)
{
    CQVTPVisualManager2010* p = Install2010(2);
    p->StyleType = 99;
    qvtpGlobalData.RebindAfterResume();
    EXPECT_EQ(CQVTPVisualManager2010::GetStyle(), 2);
    EXPECT_EQ(p->StyleType, 30); // reloaded
    EXPECT_TRUE(p->StyleLoaded);
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("BLACK2010_")));
}

TEST_F(StylesTest, Office2010ReadsOnlyItsOwnVersion)
{
    CQVTPVisualManager2010* p = Install2010(0);
    const COLORREF clrMark = RGB(1, 2, 3);
    const struct
    {
        const char* name;
        LPCTSTR text;
        BOOL result;
        int type;
        BOOL read;
    } rows[] = {
        {"2007 in a 2010 style", _T("<VERSION><NUMBER>2007</NUMBER></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"),
         FALSE, 77, FALSE},
        {"no NUMBER", _T("<VERSION><TYPE>2</TYPE></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"), FALSE, 77,
         FALSE},
        {"TYPE 2", _T("<VERSION><NUMBER>2010</NUMBER><TYPE>2</TYPE></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"),
         TRUE, 20, TRUE},
        {"no VERSION", _T("<GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"), TRUE, 77, TRUE},
    };
    for (const auto& r : rows)
    {
        p->StyleType = 77;
        qvtpGlobalData.ColorBarText = clrMark;
        EXPECT_EQ(LoadText(p, r.text), r.result) << r.name;
        EXPECT_EQ(p->StyleType, r.type) << r.name;
        EXPECT_EQ(qvtpGlobalData.ColorBarText, r.read ? RGB(9, 9, 9) : clrMark) << r.name;
    }
}

// The Carbon and Scenic documents carry every key of the Office 2007 readers, with images of
// their own: read by the section driver, they fill every style item.
TEST_F(StylesTest, CarbonAndScenicStylesLoadThroughTheReaders)
{
    const struct
    {
        LPCTSTR document, prefix;
        const QVTPStyleImageCode* codes;
        size_t count;
        COLORREF text, menuSeparator;
    } rows[] = {
        {_T("CARBON_IDX_QVT_STYLE"), _T("CARBON_"), kStyleCodes_carbon,
         sizeof(kStyleCodes_carbon) / sizeof(kStyleCodes_carbon[0]), RGB(228, 230, 234), RGB(38, 40, 43)},
        {_T("SCENIC_IDX_QVT_STYLE"), _T("SC_"), kStyleCodes_scenic,
         sizeof(kStyleCodes_scenic) / sizeof(kStyleCodes_scenic[0]), RGB(21, 39, 64), RGB(182, 202, 228)},
    };
    for (const auto& r : rows)
    {
        CQVTPVisualManager2007* p = Install(0);
        ASSERT_TRUE(p->StyleLoaded);
        p->ReleaseStyleResources(); // nothing of the blue style stays to be mistaken for the look's

        CQVTPTagManager tm;
        ASSERT_TRUE(tm.LoadFromResource(r.document, _T("STYLE_XML"))) << CStringA(r.document).GetString();
        CString strStyle;
        ASSERT_TRUE(tm.TakeElement(_T("STYLE"), strStyle));
        tm.SetText(strStyle);
        EXPECT_TRUE(p->LoadStyleSections(tm));
        EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(r.prefix));
        EXPECT_EQ(p->ColorToolBarText, r.text);
        EXPECT_EQ(p->ColorMenuSeparator1, r.menuSeparator);
        ExpectEveryStyleItemFilled(p, CStringA(r.prefix).GetString());

        auto codeOf = [&r](const wchar_t* name) {
            for (size_t i = 0; i < r.count; i++)
                if (wcscmp(r.codes[i].name, name) == 0)
                    return r.codes[i].code;
            return 0;
        };
        for (int state = 0; state < 4; state++)
        {
            Surface s(46, 80);
            p->CtrlRibbonBtnDefault.Draw(s.DC(), CRect(0, 0, 46, 80), state);
            EXPECT_EQ(CodeIn(s.At(23, 40)), codeOf(L"RB_BTN_DEF")) << CStringA(r.prefix).GetString();
            EXPECT_EQ(StateIn(s.At(23, 40)), state);
        }
        EXPECT_NE(codeOf(L"RB_BTN_DEF"), CodeOf(L"RB_BTN_DEF"));
        CQVTPVisualManager::SetDefaultManager(NULL);
    }
}

// The object's own starting values: backstage colours at -1 (the caller's default) until a style
// sets them, a collapsed panel caption that keeps its colours, and the small caption buttons of
// the 2010 menus.
TEST_F(StylesTest, Office2010StartingValues)
{
    CQVTPVisualManager2010 fresh; // not installed: nothing loads it
    for (COLORREF clr : {fresh.ColorBackstageText, fresh.ColorBackstageTextHighlighted, fresh.ColorBackstageTextActive,
                         fresh.ColorBackstageTextDisabled})
        EXPECT_EQ(clr, (COLORREF)-1);
    EXPECT_FALSE(fresh.RibbonCollapsedPanelText);
    EXPECT_TRUE(fresh.IsStyle2010Look());
    EXPECT_FALSE(fresh.StyleLoaded);

    // Releasing the style leaves the backstage colours for the next load to set.
    fresh.ColorBackstageText = RGB(10, 20, 30);
    fresh.ColorBackstageTextDisabled = RGB(40, 50, 60);
    fresh.ReleaseStyleResources();
    EXPECT_EQ(fresh.ColorBackstageText, RGB(10, 20, 30));
    EXPECT_EQ(fresh.ColorBackstageTextDisabled, RGB(40, 50, 60));
    EXPECT_EQ(fresh.ColorBackstageTextActive, (COLORREF)-1);

    // The application-button colour is stored as by every look.
    fresh.SetRibbonMainButtonMode(RGB(200, 100, 0));
    EXPECT_EQ(fresh.RibbonMainButtonColor, RGB(200, 100, 0));
}

// The RIBBON keys the Office 2010 look reads otherwise than the Office 2007 look, read through
// the section driver with the toolbar colours set by the same document.
TEST_F(StylesTest, Office2010RibbonDifferences)
{
    CQVTPVisualManager2010* p = Install2010(0);
    const CString strHead = _T("<VERSION><NUMBER>2010</NUMBER><ID_PREFIX>BLUE_</ID_PREFIX></VERSION>")
                            _T("<BARS><TOOLBAR><TextNormal>1, 2, 3</TextNormal><TextHighlighted>4, 5, 6</TextHighlighted>")
                            _T("<TextDisabled>7, 8, 9</TextDisabled></TOOLBAR></BARS>");

    // TOP and BOTTOM without FULL: no panel background at all; the button text colours are not
    // this look's keys, the toolbar's stay.
    p->ReleaseStyleResources();
    ASSERT_TRUE(LoadText(p, strHead + _T("<RIBBON><PANEL><BACK><TOP><RECT>0, 0, 30, 30</RECT></TOP>")
                                      _T("<BOTTOM><RECT>0, 0, 30, 16</RECT></BOTTOM></BACK>")
                                      _T("<BUTTONS><TextNormal>200, 0, 0</TextNormal><TextDisabled>0, 200, 0</TextDisabled>")
                                      _T("</BUTTONS></PANEL></RIBBON>")));
    EXPECT_TRUE(p->CtrlRibbonPanelBack.GetParams().m_rectImage.IsRectEmpty());
    EXPECT_TRUE(p->CtrlRibbonPanelBackTop.GetParams().m_rectImage.IsRectEmpty());
    EXPECT_TRUE(p->CtrlRibbonPanelBackBottom.GetParams().m_rectImage.IsRectEmpty());
    EXPECT_EQ(p->ColorRibbonBtnText, RGB(1, 2, 3));
    EXPECT_EQ(p->ColorRibbonBtnTextDisabled, RGB(7, 8, 9));

    // FULL, the category's tab frame and the glow behind each context tab, named after the
    // colour's stem.
    p->ReleaseStyleResources();
    ASSERT_TRUE(LoadText(p, strHead + _T("<RIBBON><CATEGORY><TAB_FRAME><RECT>0, 0, 30, 22</RECT></TAB_FRAME></CATEGORY>")
                                      _T("<PANEL><BACK><FULL><RECT>0, 0, 30, 40</RECT></FULL></BACK></PANEL>")
                                      _T("<CONTEXT><CATEGORY><TAB><GLOW><RECT>0, 0, 12, 10</RECT></GLOW></TAB>")
                                      _T("<PANEL><RECT>0, 0, 30, 40</RECT></PANEL></CATEGORY></CONTEXT></RIBBON>")));
    EXPECT_EQ(p->CtrlRibbonPanelBack.GetParams().m_rectImage, CRect(0, 0, 30, 40));
    EXPECT_EQ(CString(p->CtrlRibbonPanelBack.GetParams().GetResourceName()), CString(_T("BLUE_RB_PNL_BACK")));
    EXPECT_EQ(CString(p->CtrlRibbonCategoryTabFrame.GetParams().GetResourceName()), CString(_T("BLUE_RB_CAT_TAB_FRAME")));
    EXPECT_EQ(CString(p->RibbonContextSet2010[6].CtrlCategoryTabGlow.GetParams().GetResourceName()),
              CString(_T("BLUE_RB_CTX_V_CAT_TAB_GLOW")));
    EXPECT_EQ(CString(p->RibbonContextSet2010[0].CtrlCategoryPanel.GetParams().GetResourceName()),
              CString(_T("BLUE_RB_CTX_R_CAT_PANEL")));
    EXPECT_EQ(p->RibbonContextSet2010[3].CtrlCategoryTabGlow.GetParams().m_rectImage, CRect(0, 0, 12, 10));
    // No SEPARATOR set: that renderer stays empty for every colour.
    EXPECT_TRUE(p->RibbonContextSet2010[3].CtrlCategorySeparator.GetParams().m_rectImage.IsRectEmpty());

    // The backstage text colours: the toolbar's unless BACKSTAGE names them; TextNormal alone
    // sets the highlighted text too.
    const struct
    {
        const char* name;
        LPCTSTR ribbon;
        COLORREF text, highlighted, active, disabled;
    } rows[] = {
        {"no BACKSTAGE", _T("<RIBBON><MAIN></MAIN></RIBBON>"), RGB(1, 2, 3), RGB(4, 5, 6), RGB(4, 5, 6), RGB(7, 8, 9)},
        {"TextNormal only", _T("<RIBBON><BACKSTAGE><TextNormal>50, 60, 70</TextNormal></BACKSTAGE></RIBBON>"),
         RGB(50, 60, 70), RGB(50, 60, 70), RGB(4, 5, 6), RGB(7, 8, 9)},
        {"all four",
         _T("<RIBBON><BACKSTAGE><TextNormal>50, 60, 70</TextNormal><TextHighlighted>11, 12, 13</TextHighlighted>")
         _T("<TextActive>21, 22, 23</TextActive><TextDisabled>31, 32, 33</TextDisabled></BACKSTAGE></RIBBON>"),
         RGB(50, 60, 70), RGB(11, 12, 13), RGB(21, 22, 23), RGB(31, 32, 33)},
    };
    for (const auto& r : rows)
    {
        p->ReleaseStyleResources();
        p->ColorBackstageText = p->ColorBackstageTextHighlighted = p->ColorBackstageTextActive =
            p->ColorBackstageTextDisabled = RGB(99, 99, 99);
        ASSERT_TRUE(LoadText(p, strHead + r.ribbon)) << r.name;
        EXPECT_EQ(p->ColorBackstageText, r.text) << r.name;
        EXPECT_EQ(p->ColorBackstageTextHighlighted, r.highlighted) << r.name;
        EXPECT_EQ(p->ColorBackstageTextActive, r.active) << r.name;
        EXPECT_EQ(p->ColorBackstageTextDisabled, r.disabled) << r.name;
    }
}

// Switching between the looks again and again holds no more GDI objects or memory once each
// look has been installed: every style's pictures, kept pictures and glyph strips of the look
// that goes are given back or reused by the next.
TEST_F(StylesTest, LookSwitchesLeaveGdiObjectsAndMemoryFlat)
{
    auto round = [] {
        for (int nStyle : {0, 1, 2, 3})
            ASSERT_TRUE(Install(nStyle)->StyleLoaded) << nStyle;
        for (int nStyle : {0, 2})
            ASSERT_TRUE(Install2010(nStyle)->StyleLoaded) << nStyle;
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerScenic));
        CQVTPVisualManager::GetInstance();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
        CQVTPVisualManager::GetInstance();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2003));
        CQVTPVisualManager::GetInstance();
    };
    auto privateBytes = [] {
        PROCESS_MEMORY_COUNTERS_EX pmc = {};
        pmc.cb = sizeof(pmc);
        ::GetProcessMemoryInfo(::GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&pmc, sizeof(pmc));
        return (LONGLONG)pmc.PrivateUsage;
    };
    for (int i = 0; i < 2; i++)
        round();
    const DWORD nGdi = GdiObjects();
    ASSERT_GT(nGdi, 100u) << "the GDI objects are counted";
    const LONGLONG cbPrivate = privateBytes();
    // Objects made and freed as the looks paint and measure come and go by a few.
    for (int i = 0; i < 8; i++)
    {
        round();
        EXPECT_LE(GdiObjects(), nGdi + 24) << "after round " << i + 3;
    }
    EXPECT_LT(privateBytes() - cbPrivate, 2LL << 20) << "bytes held beyond the second round";
}
