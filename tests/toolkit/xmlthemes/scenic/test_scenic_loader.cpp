// The Scenic look's one-pass loader: the version rule, the defaults it gives between sections,
// the GLOBALS rules with visual styles off and on, menu glyph colours, key tips, the ID prefix,
// the colours without a default, and the generated style filling every style item.
#include "scenic_fixture.h"

#include "QVTPDrawManager.h"

#include <vector>

namespace {

// All bits set, which RGB() can't produce because it leaves the top byte zero, so a colour that
// equals this was never given one and can't be mistaken for white.
const COLORREF kUnset = (COLORREF)-1;

// Pinned global colours the defaults come from, each its own value.
void PinDefaults()
{
    // The values differ from one another so that a default taken from the wrong global shows up as
    // a wrong number. With equal values, mixing up ColorBtnFace and ColorBtnShadow, for example,
    // would pass unnoticed.
    CQVTPGlobalData& g = qvtpGlobalData;
    g.ColorBarText = RGB(11, 12, 13);
    g.ColorGrayText = RGB(21, 22, 23);
    g.ColorBarWindow = RGB(200, 100, 50);
    g.ColorBtnFace = RGB(31, 32, 33);
    g.ColorBtnShadow = RGB(41, 42, 43);
    g.ColorHilite = RGB(51, 52, 53);
    g.ColorTextHilite = RGB(61, 62, 63);
    g.ColorActiveCaption = RGB(71, 72, 73);
    g.ColorInactiveCaption = RGB(81, 82, 83);
}

// Pairs a label for failure messages with a pointer into the look. The pointers stay good only
// while p lives, so the list is built again where it is needed and not kept. It serves both
// directions: all filled after the generated style, all empty after a bare document. A renderer
// that is missing from the list is checked by neither.
std::vector<std::pair<const char*, CQVTPControlRenderer*>> RenderersOf(CQVTPVisualManagerScenic* p)
{
    std::vector<std::pair<const char*, CQVTPControlRenderer*>> r = {
        {"CtrlMenuItemBack", &p->CtrlMenuItemBack}, {"CtrlMenuHighlighted0", &p->CtrlMenuHighlighted[0]},
        {"CtrlMenuHighlighted1", &p->CtrlMenuHighlighted[1]}, {"CtrlPopupBorder", &p->CtrlPopupBorder},
        {"CtrlPopupResizeBar", &p->CtrlPopupResizeBar}, {"CtrlRibbonCategoryBack", &p->CtrlRibbonCategoryBack},
        {"CtrlRibbonCategoryTab", &p->CtrlRibbonCategoryTab},
        {"CtrlRibbonCategoryTabSep", &p->CtrlRibbonCategoryTabSep},
        {"CtrlRibbonCategoryTabFrame", &p->CtrlRibbonCategoryTabFrame},
        {"CtrlRibbonBtnPage0", &p->CtrlRibbonBtnPage[0]}, {"CtrlRibbonBtnPage1", &p->CtrlRibbonBtnPage[1]},
        {"CtrlRibbonPanelBack", &p->CtrlRibbonPanelBack}, {"CtrlRibbonPanelBackSep", &p->CtrlRibbonPanelBackSep},
        {"CtrlRibbonBtnLaunch", &p->CtrlRibbonBtnLaunch}, {"CtrlRibbonPanelQAT", &p->CtrlRibbonPanelQAT},
        {"CtrlRibbonBtnGroupF", &p->CtrlRibbonBtnGroupF}, {"CtrlRibbonBtnGroupM", &p->CtrlRibbonBtnGroupM},
        {"CtrlRibbonBtnGroupL", &p->CtrlRibbonBtnGroupL}, {"CtrlRibbonBtnGroupS", &p->CtrlRibbonBtnGroupS},
        {"CtrlRibbonBtnGroupMenuF0", &p->CtrlRibbonBtnGroupMenuF[0]},
        {"CtrlRibbonBtnGroupMenuF1", &p->CtrlRibbonBtnGroupMenuF[1]},
        {"CtrlRibbonBtnGroupMenuM0", &p->CtrlRibbonBtnGroupMenuM[0]},
        {"CtrlRibbonBtnGroupMenuM1", &p->CtrlRibbonBtnGroupMenuM[1]},
        {"CtrlRibbonBtnGroupMenuL0", &p->CtrlRibbonBtnGroupMenuL[0]},
        {"CtrlRibbonBtnGroupMenuL1", &p->CtrlRibbonBtnGroupMenuL[1]},
        {"CtrlRibbonBtnNormal0", &p->CtrlRibbonBtnNormal[0]}, {"CtrlRibbonBtnNormal1", &p->CtrlRibbonBtnNormal[1]},
        {"CtrlRibbonBtnDefault", &p->CtrlRibbonBtnDefault}, {"CtrlRibbonBtnDefaultIcon", &p->CtrlRibbonBtnDefaultIcon},
        {"CtrlRibbonBtnDefaultQAT", &p->CtrlRibbonBtnDefaultQAT}, {"CtrlRibbonBtnMenuH0", &p->CtrlRibbonBtnMenuH[0]},
        {"CtrlRibbonBtnMenuH1", &p->CtrlRibbonBtnMenuH[1]}, {"CtrlRibbonBtnMenuV0", &p->CtrlRibbonBtnMenuV[0]},
        {"CtrlRibbonBtnMenuV1", &p->CtrlRibbonBtnMenuV[1]}, {"CtrlRibbonBtnCheck", &p->CtrlRibbonBtnCheck},
        {"CtrlRibbonBtnRadio", &p->CtrlRibbonBtnRadio}, {"CtrlRibbonBtnPalette0", &p->CtrlRibbonBtnPalette[0]},
        {"CtrlRibbonBtnPalette1", &p->CtrlRibbonBtnPalette[1]}, {"CtrlRibbonBtnPalette2", &p->CtrlRibbonBtnPalette[2]},
        {"CtrlRibbonComboBoxBtn", &p->CtrlRibbonComboBoxBtn},
        {"CtrlRibbonContextSeparator", &p->CtrlRibbonContextSeparator}, {"CtrlRibbonBtnMain", &p->CtrlRibbonBtnMain},
        {"CtrlRibbonMainPanel", &p->CtrlRibbonMainPanel}, {"CtrlRibbonBtnMainPanel", &p->CtrlRibbonBtnMainPanel},
        {"CtrlRibbonCaptionQA", &p->CtrlRibbonCaptionQA}, {"CtrlRibbonBtnStatusPane", &p->CtrlRibbonBtnStatusPane},
        {"CtrlRibbonSliderBtnPlus", &p->CtrlRibbonSliderBtnPlus},
        {"CtrlRibbonSliderBtnMinus", &p->CtrlRibbonSliderBtnMinus}, {"CtrlRibbonBorderQAT", &p->CtrlRibbonBorderQAT},
        {"CtrlRibbonBorderFloaty", &p->CtrlRibbonBorderFloaty}, {"CtrlRibbonBorderPanel", &p->CtrlRibbonBorderPanel},
        {"CtrlRibbonKeyTip", &p->CtrlRibbonKeyTip}};
    // Taken by reference because addresses of the members go into the list. With a copy of the set
    // they would dangle after each pass.
    for (CQVTPVisualManagerScenic::XRibbonContextCategory& set : p->RibbonContextSet)
    {
        // The labels are the same for each context colour, so a failure names the member but not
        // the index of its set.
        r.push_back({"context CtrlBtnDefault", &set.CtrlBtnDefault});
        r.push_back({"context CtrlCaption", &set.CtrlCaption});
        r.push_back({"context CtrlBack", &set.CtrlBack});
        r.push_back({"context CtrlTab", &set.CtrlTab});
        r.push_back({"context CtrlSeparator", &set.CtrlSeparator});
        r.push_back({"context CtrlPanel", &set.CtrlPanel});
    }
    return r;
}

// The counterpart of RenderersOf for members that are image strips. These have no states, so the
// tests look at GetCount alone: above 0 when filled, exactly 0 after a document without images.
std::vector<std::pair<const char*, CQVTPToolBarImages*>> StripsOf(CQVTPVisualManagerScenic* p)
{
    return {{"ImagesMenuItemMarker0", &p->ImagesMenuItemMarker[0]},
            {"ImagesMenuItemMarker1", &p->ImagesMenuItemMarker[1]},
            {"ImagesPopupResizeBarIcon0", &p->ImagesPopupResizeBarIcon[0]},
            {"ImagesPopupResizeBarIcon1", &p->ImagesPopupResizeBarIcon[1]},
            {"ImagesPopupResizeBarIcon2", &p->ImagesPopupResizeBarIcon[2]},
            {"ImagesRibbonBtnLaunch", &p->ImagesRibbonBtnLaunch},
            {"ImagesRibbonPanelSeparator", &p->ImagesRibbonPanelSeparator},
            {"ImagesRibbonBtnDefaultImage", &p->ImagesRibbonBtnDefaultImage}};
}

// Needs both a bitmap and at least one state. When a test expects FALSE, it is enough that one of
// the two is gone.
bool Filled(CQVTPControlRenderer* p) { return p->GetImages().GetImageWell() != NULL && p->GetStateCount() > 0; }

// A Scenic look made without a style, to read documents into.
class ScenicLoaderTest : public ScenicTest
{
protected:
    // The order matters. The mode has to be set before Install, because the look adopts and loads
    // a style while it is being made. The colours are pinned after it, because making a look reads
    // the system colours again and would overwrite them.
    CQVTPVisualManagerScenic* InstallPlain()
    {
        // Mode 2 means no style on any Windows, while 0 would depend on IsWin8Plus.
        CQVTPVisualManagerScenic::StyleMode = 2;
        CQVTPVisualManagerScenic* p = Install();
        PinDefaults();
        return p;
    }
};

} // namespace

// The generated style: every renderer and strip of the reader has its image, the colours are
// the style's, and the context colours each have images of their own.
TEST_F(ScenicLoaderTest, GeneratedStyleFillsEveryItem)
{
    // The mode is left alone here, so the look picks up the generated style from the test program
    // as it is made. The assertion that follows stops the test early if that failed, instead of
    // reporting each renderer in turn.
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    for (const auto& r : RenderersOf(p))
        EXPECT_TRUE(Filled(r.second)) << r.first;
    for (const auto& s : StripsOf(p))
        EXPECT_GT(s.second->GetCount(), 0) << s.first;

    // These numbers belong to the generated style's document and have to change together with it.
    // They are fixed values and don't depend on the machine's system colours.
    EXPECT_EQ(p->ColorMenuText, RGB(21, 39, 64));
    EXPECT_EQ(p->ColorMenuTextDisabled, RGB(104, 110, 120));
    EXPECT_EQ(p->ColorBarGradientLight, RGB(244, 248, 252));
    EXPECT_EQ(p->ColorBarGradientDark, RGB(220, 231, 245));
    EXPECT_EQ(p->ColorRibbonCategoryTextHighlighted, RGB(110, 156, 212));
    EXPECT_EQ(p->ColorRibbonPanelCaptionText, RGB(21, 39, 64));
    EXPECT_EQ(p->ColorRibbonEditBorderHighlighted, RGB(170, 204, 238));
    EXPECT_EQ(p->ColorRibbonKeyTipText, RGB(21, 39, 64));
    // No TextDisabled in the document and no tooltip colour: the 50 % blend with the window.
    const COLORREF w = qvtpGlobalData.ColorBarWindow;
    // The expected value is computed and not written out, because PinDefaults isn't called in this
    // test and the window colour is whatever the system gave.
    EXPECT_EQ(p->ColorRibbonKeyTipTextDisabled, CQVTPDrawManager::BlendColors(RGB(21, 39, 64), w, 50));
    EXPECT_TRUE(p->FontCaption.GetSafeHandle() != NULL);

    // A sample of renderers whose image name depends on an array index or a context letter, where
    // two entries are easily swapped: index 1 of the L group goes with the suffix _M, and context
    // sets 0, 3 and 6 go with R, G and V.
    const struct
    {
        CQVTPControlRenderer* ctrl;
        const wchar_t* image;
        // Zero-based state to draw. The rows use different states so that a renderer that ignored
        // the state and drew its first image would fail.
        int state;
    } images[] = {{&p->CtrlRibbonBtnMain, L"RB_BTN_MAIN", 2},
                  {&p->CtrlRibbonPanelBack, L"RB_PNL_BACK", 1},
                  {&p->CtrlRibbonBtnGroupMenuL[1], L"RB_BTN_GRPMENU_L_M", 3},
                  {&p->RibbonContextSet[0].CtrlTab, L"RB_CTX_R_CAT_TAB", 4},
                  {&p->RibbonContextSet[3].CtrlPanel, L"RB_CTX_G_CAT_PANEL", 0},
                  {&p->RibbonContextSet[6].CtrlSeparator, L"RB_CTX_V_CAT_SEPARATOR", 1}};
    for (const auto& i : images)
    {
        // One colour answers two questions, as both the image's code and the state can be read
        // back from it. A right image cut into states wrongly passes the first check and fails the
        // second.
        const COLORREF clr = CentreOf(*i.ctrl, i.state, 40, 60);
        EXPECT_EQ(CodeIn(clr), ScenicCodeOf(i.image)) << CStringA(i.image).GetString();
        EXPECT_EQ(StateIn(clr), i.state) << CStringA(i.image).GetString();
        // Guards the comparison above: if the name had no code and the drawn colour gave 0 too,
        // the two would agree without proving anything.
        EXPECT_NE(ScenicCodeOf(i.image), 0);
    }
}

// Each document carries the same BarText, which serves as a probe: it reaches the global colour
// only if reading got past the version check. The 2010 row therefore has to leave (1, 2, 3) in
// place, and the 2007 row has to give (9, 9, 9).
TEST_F(ScenicLoaderTest, OnlyVersion2007Loads)
{
    CQVTPVisualManagerScenic* p = InstallPlain();
    const struct
    {
        const char* name;
        LPCTSTR text;
        // Expected both as the result of Read and as StyleLoaded afterwards.
        BOOL loads;
    } rows[] = {
        {"2010", _T("<STYLE><VERSION><NUMBER>2010</NUMBER></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS></STYLE>"),
         FALSE},
        {"no NUMBER", _T("<STYLE><VERSION><TYPE>2</TYPE></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS></STYLE>"),
         FALSE},
        {"no VERSION", _T("<STYLE><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS></STYLE>"), FALSE},
        {"no STYLE", _T("<VERSION><NUMBER>2007</NUMBER></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"),
         FALSE},
        {"2007, TYPE of no effect",
         _T("<STYLE><VERSION><NUMBER>2007</NUMBER><TYPE>3</TYPE></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS></STYLE>"),
         TRUE},
    };
    for (const auto& r : rows)
    {
        // Set again for each row, so that a BarText applied by one document can't pass for the
        // effect of the next.
        qvtpGlobalData.ColorBarText = RGB(1, 2, 3);
        EXPECT_EQ(Read(p, r.text), r.loads) << r.name;
        EXPECT_EQ(p->StyleLoaded, r.loads) << r.name;
        EXPECT_EQ(qvtpGlobalData.ColorBarText, r.loads ? RGB(9, 9, 9) : RGB(1, 2, 3)) << r.name;
    }
}

// A document with VERSION only: the loader's own defaults, and every renderer empty.
TEST_F(ScenicLoaderTest, VersionOnlyGivesTheDefaults)
{
    CQVTPVisualManagerScenic* p = Install(); // the generated style first: everything filled
    ASSERT_TRUE(p->StyleLoaded);
    // Has to stand between Install and Read: making the look reads the system colours again, and
    // the loader takes its defaults from the globals at the moment it reads a document.
    PinDefaults();
    ASSERT_TRUE(Read(p, _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION></STYLE>")));
    const COLORREF barText = RGB(11, 12, 13), grayText = RGB(21, 22, 23), window = RGB(200, 100, 50);
    // The table copies the look's colours when it is built, so it has to come after Read. Built
    // earlier, it would compare the generated style's values.
    const struct
    {
        // The place of the item in a style document, with the section names shortened, to find the
        // default that failed.
        const char* name;
        COLORREF value, expected;
    } colours[] = {
        {"MENU/TextNormal", p->ColorMenuText, barText},
        {"MENU/TextHighlighted", p->ColorMenuTextHighlighted, barText},
        {"MENU/TextDisabled", p->ColorMenuTextDisabled, grayText},
        {"CATEGORY/TAB/TextNormal", p->ColorRibbonCategoryText, barText},
        {"CATEGORY/TAB/TextHighlighted", p->ColorRibbonCategoryTextHighlighted, barText},
        {"CATEGORY/TAB/TextDisabled", p->ColorRibbonCategoryTextDisabled, barText},
        {"EDIT/Normal", p->ColorRibbonEdit, window},
        {"EDIT/Highlighted", p->ColorRibbonEditHighlighted, window},
        {"EDIT/Pressed", p->ColorRibbonEditPressed, window},
        {"EDIT/BorderNormal", p->ColorRibbonEditBorder, window},
        {"EDIT/Disabled", p->ColorRibbonEditDisabled, RGB(31, 32, 33)},
        {"EDIT/BorderDisabled", p->ColorRibbonEditBorderDisabled, RGB(41, 42, 43)},
        {"EDIT/BorderHighlighted", p->ColorRibbonEditBorderHighlighted, p->ColorMenuItemBorder},
        {"EDIT/BorderPressed", p->ColorRibbonEditBorderPressed, p->ColorMenuItemBorder},
        {"EDIT/Selection", p->ColorRibbonEditSelection, RGB(51, 52, 53)},
        {"PANEL/TextNormal", p->ColorRibbonPanelText, barText},
        {"PANEL/TextHighlighted", p->ColorRibbonPanelTextHighlighted, barText},
        {"BUTTONS/TextNormal", p->ColorRibbonButtonText, barText},
        {"BUTTONS/TextHighlighted", p->ColorRibbonButtonTextHighlighted, barText},
        {"BUTTONS/TextDisabled", p->ColorRibbonButtonTextDisabled, grayText},
        {"KEYTIP/TextNormal", p->ColorRibbonKeyTipText, kUnset},
        {"KEYTIP/TextDisabled", p->ColorRibbonKeyTipTextDisabled, kUnset},
    };
    for (const auto& c : colours)
        EXPECT_EQ(c.value, c.expected) << c.name;
    // These renderers held images a moment ago, so finding them empty shows that a load clears
    // what the previous style left and doesn't just skip sections that are absent.
    for (const auto& r : RenderersOf(p))
        EXPECT_FALSE(Filled(r.second)) << r.first;
    for (const auto& s : StripsOf(p))
        EXPECT_EQ(s.second->GetCount(), 0) << s.first;
}

// With visual styles off, the pairs and companions of GLOBALS.
TEST_F(ScenicLoaderTest, GlobalsWithoutVisualStyles)
{
    CQVTPVisualManagerScenic* p = InstallPlain();
    // The rules below hold only without a theme. With one, the same ActiveCaption would be
    // ignored, as GlobalsWithVisualStyles shows.
    ASSERT_TRUE(p->m_hThemeWindow == NULL);
    ASSERT_TRUE(Read(p, _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><GLOBALS>")
                        _T("<ActiveCaption>1, 2, 3</ActiveCaption><Highlight>4, 5, 6</Highlight>")
                        _T("<BarFace>7, 8, 9</BarFace></GLOBALS></STYLE>")));
    // A reference to the global object and not a copy, so the checks after the second Read see the
    // new values through it.
    const CQVTPGlobalData& g = qvtpGlobalData;
    // Highlight without HighlightText changes neither.
    EXPECT_EQ(g.ColorHilite, RGB(51, 52, 53));
    EXPECT_EQ(g.ColorTextHilite, RGB(61, 62, 63));
    // ActiveCaption alone sets both captions.
    EXPECT_EQ(g.ColorActiveCaption, RGB(1, 2, 3));
    // Had the inactive caption not followed, the pinned (81, 82, 83) would still be here.
    EXPECT_EQ(g.ColorInactiveCaption, RGB(1, 2, 3));
    // BarFace: the face, the menu shadow, and the face-derived colours.
    EXPECT_EQ(g.ColorBarFace, RGB(7, 8, 9));
    EXPECT_EQ(p->ColorMenuShadow, RGB(7, 8, 9));

    // Read into the same look. The highlight pair still has its pinned values after the first
    // document, so the change seen now comes from giving both halves together.
    ASSERT_TRUE(Read(p, _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><GLOBALS>")
                        _T("<Highlight>4, 5, 6</Highlight><HighlightText>7, 7, 7</HighlightText>")
                        _T("<BarShadow>100, 100, 100</BarShadow></GLOBALS></STYLE>")));
    EXPECT_EQ(g.ColorHilite, RGB(4, 5, 6));
    EXPECT_EQ(g.ColorTextHilite, RGB(7, 7, 7));
    EXPECT_EQ(p->ColorBarBorder, RGB(110, 110, 110)); // the bar shadow scaled to 110 %
}

// With visual styles on, GLOBALS gives only the bar text and the tooltip.
TEST_F(ScenicLoaderTest, GlobalsWithVisualStyles)
{
    // Comes before InstallPlain because the look has to find the theme while it is being made. The
    // next assertion confirms that it did.
    fakeux::Install();
    CQVTPVisualManagerScenic* p = InstallPlain();
    ASSERT_TRUE(p->m_hThemeWindow != NULL);
    ASSERT_TRUE(Read(p, _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><GLOBALS>")
                        _T("<BarText>9, 9, 9</BarText><TOOLTIP><COLOR_TEXT>16, 32, 64</COLOR_TEXT></TOOLTIP>")
                        _T("<ActiveCaption>1, 2, 3</ActiveCaption></GLOBALS></STYLE>")));
    EXPECT_EQ(qvtpGlobalData.ColorBarText, RGB(9, 9, 9));
    EXPECT_TRUE(p->HasTooltipSettings);
    EXPECT_EQ(p->TooltipSettings.m_clrText, RGB(16, 32, 64));
    // Still the pinned value: the document's (1, 2, 3) was skipped, although BarText from the same
    // section was applied.
    EXPECT_EQ(qvtpGlobalData.ColorActiveCaption, RGB(71, 72, 73));
}

// MENU/COLORS with Black2 only: state 0 takes MENU/TextNormal, state 5 Black2.
TEST_F(ScenicLoaderTest, MenuGlyphColours)
{
    CQVTPVisualManagerScenic* p = InstallPlain();
    ASSERT_TRUE(Read(p, _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><MENU>")
                        _T("<TextNormal>200, 10, 10</TextNormal><COLORS><Black2>10, 200, 10</Black2></COLORS>")
                        _T("</MENU></STYLE>")));
    EXPECT_TRUE(GlyphShows(CQVTPMenuGlyphs::ImageBlack, RGB(200, 10, 10)));
    EXPECT_TRUE(GlyphShows(CQVTPMenuGlyphs::ImageBlack2, RGB(10, 200, 10)));
    // The counter-check: it fails if Black2's colour were spread over both glyph states.
    EXPECT_FALSE(GlyphShows(CQVTPMenuGlyphs::ImageBlack, RGB(10, 200, 10)));
}

// Follows the key tip colours through their fallbacks. Without a KEYTIP section both stay unset.
// With one, the normal text falls back to the tooltip colour and then to the system's info text.
// The disabled text is a half-way blend with the window colour if there is a tooltip colour, and
// otherwise the grey text.
TEST_F(ScenicLoaderTest, KeyTipColours)
{
    CQVTPVisualManagerScenic* p = InstallPlain();
    const COLORREF tooltip = RGB(16, 32, 64);
    const struct
    {
        const char* name;
        LPCTSTR text;
        COLORREF normal, disabled;
    } rows[] = {
        {"no KEYTIP", _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><RIBBON></RIBBON></STYLE>"), kUnset, kUnset},
        // (16 + 200) / 2, (32 + 100) / 2, (64 + 50) / 2 with the window colour (200, 100, 50)
        {"BACK and a tooltip colour",
         _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><GLOBALS><TOOLTIP><COLOR_TEXT>16, 32, 64</COLOR_TEXT>")
         _T("</TOOLTIP></GLOBALS><RIBBON><KEYTIP><BACK></BACK></KEYTIP></RIBBON></STYLE>"),
         tooltip, RGB(108, 66, 57)},
        {"BACK, no tooltip", _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><RIBBON><KEYTIP><BACK></BACK>")
                             _T("</KEYTIP></RIBBON></STYLE>"),
         ::GetSysColor(COLOR_INFOTEXT), RGB(21, 22, 23)},
        {"both given", _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><RIBBON><KEYTIP><TextNormal>1, 1, 1")
                       _T("</TextNormal><TextDisabled>2, 2, 2</TextDisabled></KEYTIP></RIBBON></STYLE>"),
         RGB(1, 1, 1), RGB(2, 2, 2)},
    };
    // The rows share one look, so their order counts: the row without a tooltip follows the one
    // that sets it, and a tooltip colour left over from there would show as (16, 32, 64).
    for (const auto& r : rows)
    {
        ASSERT_TRUE(Read(p, r.text)) << r.name;
        EXPECT_EQ(p->ColorRibbonKeyTipText, r.normal) << r.name;
        EXPECT_EQ(p->ColorRibbonKeyTipTextDisabled, r.disabled) << r.name;
    }
}

// The prefix is put straight in front of image names, so blanks left around it would end up inside
// the resource name. The document has spaces before it and a tab and a space after it, to cover
// both kinds at either end's trimming.
TEST_F(ScenicLoaderTest, IdPrefixIsTrimmed)
{
    CQVTPVisualManagerScenic* p = InstallPlain();
    ASSERT_TRUE(Read(p, _T("<STYLE><VERSION><NUMBER>2007</NUMBER><ID_PREFIX>  SC_\t </ID_PREFIX></VERSION></STYLE>")));
    EXPECT_EQ(p->IdPrefix, CString(_T("SC_")));
    EXPECT_EQ(p->MakeResourceID(_T("RB_BTN_MAIN")), CString(_T("SC_RB_BTN_MAIN")));
}

// A prefix longer than any image name of a style module marks the document damaged: not
// loaded, the prefix as it was.
TEST_F(ScenicLoaderTest, AnOverlongIdPrefixRefusesTheDocument)
{
    // 256 characters is the last length accepted and 257 the first refused, which pins the limit
    // from both sides. The megabyte row, 1,048,576 characters, is far beyond it.
    CQVTPVisualManagerScenic* p = InstallPlain();
    const struct
    {
        const char* name;
        int length;
        bool loads;
    } rows[] = {{"256 characters", 256, true}, {"257 characters", 257, false}, {"a megabyte", 1 << 20, false}};
    for (const auto& r : rows)
    {
        // Starts each row from a loaded document with a known prefix. Without this, a refused row
        // couldn't show that the prefix survived, and StyleLoaded might already be FALSE from the
        // row before.
        ASSERT_TRUE(Read(p, _T("<STYLE><VERSION><NUMBER>2007</NUMBER><ID_PREFIX>SC_</ID_PREFIX></VERSION></STYLE>")));
        // Filled with a letter and no blanks, so trimming can't shorten it and the length tested
        // is the length given.
        const CString strPrefix(_T('W'), r.length);
        EXPECT_EQ(Read(p, _T("<STYLE><VERSION><NUMBER>2007</NUMBER><ID_PREFIX>") + strPrefix +
                              _T("</ID_PREFIX></VERSION></STYLE>")),
                  r.loads ? TRUE : FALSE)
            << r.name;
        EXPECT_EQ(p->StyleLoaded, r.loads ? TRUE : FALSE) << r.name;
        // A refusal is not a full rollback: the earlier prefix stays, yet StyleLoaded has gone
        // from TRUE to FALSE.
        EXPECT_EQ(p->IdPrefix, r.loads ? strPrefix : CString(_T("SC_"))) << r.name;
    }
}

// The panel caption's text colours and the bars' gradient have no default: -1 (the caller's
// own) before any load, and again after a clean slate, never an uninitialised value.
TEST_F(ScenicLoaderTest, ColoursWithoutDefaultStartUnset)
{
    // Constructed directly and not installed, so no style has been read into it and the four
    // colours show what construction alone leaves.
    CQVTPVisualManagerScenic fresh;
    EXPECT_EQ(fresh.ColorRibbonPanelCaptionText, kUnset);
    EXPECT_EQ(fresh.ColorRibbonPanelCaptionTextHighlighted, kUnset);
    EXPECT_EQ(fresh.ColorBarGradientLight, kUnset);
    EXPECT_EQ(fresh.ColorBarGradientDark, kUnset);

    CQVTPVisualManagerScenic* p = Install();
    // Makes sure the gradient really has a value first. Otherwise finding -1 after the next
    // document wouldn't prove that the load reset it.
    ASSERT_EQ(p->ColorBarGradientLight, RGB(244, 248, 252));
    ASSERT_TRUE(Read(p, _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION></STYLE>")));
    EXPECT_EQ(p->ColorRibbonPanelCaptionText, kUnset);
    EXPECT_EQ(p->ColorRibbonPanelCaptionTextHighlighted, kUnset);
    EXPECT_EQ(p->ColorBarGradientLight, kUnset);
    EXPECT_EQ(p->ColorBarGradientDark, kUnset);

    // GradientDark alone starts from GradientLight's value.
    ASSERT_TRUE(Read(p, _T("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><BARS><DEFAULT>")
                        _T("<GradientLight>5, 6, 7</GradientLight></DEFAULT></BARS></STYLE>")));
    // The document has no GradientDark, and the load before this one left it at -1, so (5, 6, 7)
    // can only have come from GradientLight.
    EXPECT_EQ(p->ColorBarGradientDark, RGB(5, 6, 7));
}

// Low colour and high contrast load nothing: the refresh applies the native colours only and
// adopts no module.
TEST_F(ScenicLoaderTest, NoLoadInLowColourOrHighContrast)
{
    // Each row turns on exactly one of the three conditions, so each has to be enough by itself to
    // stop the load.
    const struct
    {
        const char* name;
        int bpp;
        BOOL black, white;
    } rows[] = {{"8 bpp", 8, FALSE, FALSE}, {"black high contrast", 32, TRUE, FALSE},
                {"white high contrast", 32, FALSE, TRUE}};
    CQVTPVisualManagerScenic* p = InstallPlain(); // made without a style (making reads the screen)
    // Styled mode from here on, whatever the Windows version. Had it stayed at 2, the refreshes
    // below would load nothing for that reason alone and the rows would prove nothing.
    CQVTPVisualManagerScenic::StyleMode = 1;
    for (const auto& r : rows)
    {
        qvtpGlobalData.BitsPerPixel = r.bpp;
        qvtpGlobalData.IsBlackHighContrast = r.black;
        qvtpGlobalData.IsWhiteHighContrast = r.white;
        // The refresh is where a missing module would be adopted and its style read, so both the
        // flag and the module handle are checked after it.
        p->OnUpdateSystemColors();
        EXPECT_FALSE(p->StyleLoaded) << r.name;
        EXPECT_TRUE(p->StyleModule == NULL) << r.name;
    }
    // Back to ordinary conditions for the final check, in which the same look with the same mode
    // does load. This shows that the screen settings caused the refusals above, and not a module
    // that couldn't be found.
    qvtpGlobalData.BitsPerPixel = 32;
    qvtpGlobalData.IsBlackHighContrast = qvtpGlobalData.IsWhiteHighContrast = FALSE;
    p->OnUpdateSystemColors();
    EXPECT_TRUE(p->StyleLoaded);
}
