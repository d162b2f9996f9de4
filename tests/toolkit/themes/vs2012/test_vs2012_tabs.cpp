// The VS2012 look of tab windows in 32-bit memory bitmaps: fills, separators, bands, text
// colours and tab glyph buttons of plain and document tab windows.
#include "vs2012_dark_fixture.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"

namespace
{
using namespace vs2012_dark;

// A tab window without a window: three tabs, tab 0 active, classic look, tabs at the top.
struct Tabs : CQVTPTabWnd
{
    Tabs()
    {
        m_tabs.resize(3);
        m_nActiveTab = 0;
        m_location = LOCATION_TOP;
    }
    void Document(BOOL bActiveGroup)
    {
        m_bMDITabsMode = TRUE;
        m_bIsActiveInMDITabGroup = m_bMDIFocused = bActiveGroup;
    }
};

using VS2012Tabs = DarkThemeTest;

// Tab rectangle (10, 2, 50, 22) in a 60 x 26 canvas.
const CRect kTab(10, 2, 50, 22);
} // namespace

TEST_F(VS2012Tabs, FillsOfPlainAndDocumentTabs)
{
    struct
    {
        const char* name;
        BOOL document, activeGroup;
        int tab, hot;
        COLORREF fill; // -2: the theme's hot fill
    } cases[] = {
        {"active", FALSE, FALSE, 0, -1, (COLORREF)-2},
        {"hot", FALSE, FALSE, 1, 1, kLight},
        {"plain inactive", FALSE, FALSE, 2, -1, kBlankColor},
        {"document, active in the focused group", TRUE, TRUE, 0, -1, kAccent},
        {"document, active elsewhere (dark: light)", TRUE, FALSE, 0, -1, kLight},
        {"document, hot", TRUE, FALSE, 1, 1, kSoft},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Tabs tabs;
        if (t.document)
            tabs.Document(t.activeGroup);
        tabs.m_iHighlighted = t.hot;
        Canvas c(60, 26, kBlank);
        m_theme->OnDrawTab(c.pdc(), kTab, t.tab, t.tab == 0, &tabs);
        const COLORREF fill = t.fill == (COLORREF)-2 ? m_theme->ColorHighlight : t.fill;
        EXPECT_EQ(c.Color(30, 5), fill);
        EXPECT_EQ(c.Color(49, 21), fill);
        // Grown by one pixel towards the pages (below, as the tabs sit on top).
        EXPECT_EQ(c.Color(30, 22), t.fill == kBlankColor ? kBlankColor : fill);
        EXPECT_EQ(c.Color(30, 1), kBlankColor);
    }
    // Tabs at the bottom grow upwards.
    Tabs bottom;
    bottom.m_location = CQVTPBaseTabWnd::LOCATION_BOTTOM;
    Canvas c(60, 26, kBlank);
    m_theme->OnDrawTab(c.pdc(), kTab, 0, TRUE, &bottom);
    EXPECT_EQ(c.Color(30, 1), m_theme->ColorHighlight);
    EXPECT_EQ(c.Color(30, 22), kBlankColor);
}

TEST_F(VS2012Tabs, SeparatorsBetweenInactiveTabs)
{
    Tabs tabs;
    // Tab 2 (its left neighbour 1 is inactive): a line in the dark style's second line pen (the
    // bar highlight), from one pixel below the top to one above the bottom.
    Canvas c(60, 26, kBlank);
    m_theme->OnDrawTab(c.pdc(), kTab, 2, FALSE, &tabs);
    EXPECT_EQ(c.Color(10, 3), kHilite);
    EXPECT_EQ(c.Color(10, 20), kHilite);
    EXPECT_EQ(c.Color(10, 2), kBlankColor);
    EXPECT_EQ(c.Color(10, 21), kBlankColor);

    // Right after the active tab: none.
    Canvas n(60, 26, kBlank);
    m_theme->OnDrawTab(n.pdc(), kTab, 1, FALSE, &tabs);
    EXPECT_EQ(Count(n, kHilite, CRect(0, 0, 60, 26)), 0);

    // Light style: the line pen (shadow).
    Restyle(0);
    Canvas l(60, 26, kBlank);
    m_theme->OnDrawTab(l.pdc(), kTab, 2, FALSE, &tabs);
    EXPECT_EQ(l.Color(10, 10), (COLORREF)0xDBCECC);

    // Document tabs have none.
    Restyle(1);
    tabs.Document(FALSE);
    Canvas d(60, 26, kBlank);
    m_theme->OnDrawTab(d.pdc(), kTab, 2, FALSE, &tabs);
    EXPECT_EQ(Count(d, kHilite, CRect(0, 0, 60, 26)), 0);
}

TEST_F(VS2012Tabs, OwnColourOnAClassicWindowIsABand)
{
    // A 20-pixel tab: band max(20 / 6, 3) = 3 rows at the top edge, one pixel in at each side.
    Tabs tabs;
    tabs.m_tabs[2].clrBack = RGB(200, 30, 40);
    Canvas c(60, 26, kBlank);
    m_theme->OnDrawTab(c.pdc(), kTab, 2, FALSE, &tabs);
    EXPECT_EQ(Count(c, RGB(200, 30, 40), CRect(0, 0, 60, 26)), 3 * 38);
    EXPECT_EQ(c.Color(11, 2), RGB(200, 30, 40));
    EXPECT_EQ(c.Color(48, 4), RGB(200, 30, 40));
    EXPECT_EQ(c.Color(10, 2), kBlankColor);
    EXPECT_EQ(c.Color(30, 5), kBlankColor);
    EXPECT_TRUE(m_theme->IsTabColored(&tabs, 2));
    EXPECT_FALSE(m_theme->IsTabColored(&tabs, 1));
    tabs.m_bFlat = TRUE;
    EXPECT_FALSE(m_theme->IsTabColored(&tabs, 2));
}

TEST_F(VS2012Tabs, TextColours)
{
    struct
    {
        const char* name;
        BOOL document, activeGroup;
        int tab, hot;
        COLORREF text;
    } cases[] = {
        {"active", FALSE, FALSE, 0, -1, kStrong},
        {"hot", FALSE, FALSE, 1, 1, kStrong},
        {"inactive", FALSE, FALSE, 2, -1, kText},
        {"document active in the focused group", TRUE, TRUE, 0, -1, kWhite},
        {"document active elsewhere", TRUE, FALSE, 0, -1, kText},
        {"document hot", TRUE, FALSE, 1, 1, kWhite},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Tabs tabs;
        for (int i = 0; i < 3; i++)
            tabs.m_tabs[i].label = _T("WWW");
        if (t.document)
            tabs.Document(t.activeGroup);
        tabs.m_iHighlighted = t.hot;
        Canvas c(60, 26, kBlank);
        CFont* pOld = c.pdc()->SelectObject(&qvtpGlobalData.FontRegular);
        m_theme->OnDrawTab(c.pdc(), kTab, t.tab, t.tab == 0, &tabs);
        c.pdc()->SelectObject(pOld);
        EXPECT_GT(Count(c, t.text, kTab), 5);
    }
}

TEST_F(VS2012Tabs, BlueStyleKeepsTheVS2010Look)
{
    // The VS2010 look fills an active plain tab white (no gradients under this theme).
    Restyle(2);
    Tabs tabs;
    Canvas c(60, 26, kBlank);
    m_theme->OnDrawTab(c.pdc(), kTab, 0, TRUE, &tabs);
    EXPECT_EQ(c.Color(30, 10), kWhite);
    Restyle(1);
    Canvas d(60, 26, kBlank);
    m_theme->OnDrawTab(d.pdc(), kTab, 0, TRUE, &tabs);
    EXPECT_NE(d.Color(30, 10), kWhite);
}

TEST_F(VS2012Tabs, DocumentBandUnderTheStrip)
{
    // Border size 2: bands 2 pixels high inside (3 .. 57), one pixel from the top and bottom.
    Tabs tabs;
    tabs.m_nTabsHeight = 20;
    tabs.Document(TRUE);
    Canvas c(60, 30, kBlank);
    m_theme->OnDrawTabsFrameBorder(c.pdc(), &tabs, CRect(0, 0, 60, 30), 0, NULL);
    EXPECT_EQ(c.Color(3, 1), kAccent);
    EXPECT_EQ(c.Color(56, 2), kAccent);
    EXPECT_EQ(c.Color(2, 1), kBlankColor);
    EXPECT_EQ(c.Color(30, 0), kBlankColor);
    EXPECT_EQ(c.Color(30, 3), kBlankColor);
    EXPECT_EQ(c.Color(30, 27), kFace);
    EXPECT_EQ(c.Color(30, 28), kFace);
    EXPECT_EQ(c.Color(30, 29), kBlankColor);

    // Not the focused group: shadow.
    tabs.Document(FALSE);
    m_theme->OnDrawTabsFrameBorder(c.pdc(), &tabs, CRect(0, 0, 60, 30), 0, NULL);
    EXPECT_EQ(c.Color(30, 1), kShadow);
}

TEST_F(VS2012Tabs, GlyphButtons)
{
    struct
    {
        const char* name;
        BOOL document, activeGroup;
        int state; // 1 pressed, 2 hot
        COLORREF fill, frame;
    } cases[] = {
        {"document, hot, focused group", TRUE, TRUE, 2, kSoft, kSoft},
        {"document, hot, other group", TRUE, FALSE, 2, (COLORREF)0xAD6700, (COLORREF)0xAD6700},
        {"document, pressed, focused group", TRUE, TRUE, 1, kStrong, kStrong},
        {"document, pressed, other group", TRUE, FALSE, 1, kAccent, kAccent},
        {"plain, pressed", FALSE, FALSE, 1, kAccent, (COLORREF)-2},
        {"plain, hot", FALSE, FALSE, 2, kBlankColor, kBlankColor},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Tabs tabs;
        if (t.document)
            tabs.Document(t.activeGroup);
        m_theme->DrawingTabIndex = 0; // the active tab's button
        Canvas c(20, 20, kBlank);
        m_theme->OnDrawTabGlyphButton(c.pdc(), &tabs, CRect(2, 2, 18, 18), 5, t.state);
        m_theme->DrawingTabIndex = -1;
        // One pixel in: the outer ring stays.
        EXPECT_EQ(c.Color(2, 2), kBlankColor);
        const COLORREF frame = t.frame == (COLORREF)-2 ? m_theme->ColorMenuItemBorder : t.frame;
        EXPECT_EQ(c.Color(3, 3), frame);
        EXPECT_EQ(c.Color(5, 4), t.fill);
        // A white glyph (dark style) in the middle.
        EXPECT_GT(Count(c, kWhite, CRect(5, 5, 15, 15)), 4);
    }
}

TEST_F(VS2012Tabs, Answers)
{
    Tabs tabs;
    EXPECT_EQ(m_theme->GetTabsMargin(&tabs, FALSE), 3);
    Restyle(0);
    EXPECT_EQ(m_theme->GetTabsMargin(&tabs, FALSE), 0);
    Restyle(2);
    tabs.m_bFlat = TRUE;
    EXPECT_EQ(m_theme->GetTabsMargin(&tabs, FALSE), 0);
    Restyle(1);
    tabs.m_bFlat = FALSE;

    // Frame colours: the base set with the face taken from the black colour and the main
    // background brush.
    COLORREF dark, black, hilite, face, dkshadow, light;
    CBrush *pbrFace = NULL, *pbrBlack = NULL;
    m_theme->GetTabFrameColors(&tabs, dark, black, hilite, face, dkshadow, light, pbrFace, pbrBlack);
    EXPECT_EQ(face, black);
    EXPECT_EQ(pbrFace, &m_theme->BrushMainBackground);
    tabs.m_bSeparateLook = TRUE;
    m_theme->GetTabFrameColors(&tabs, dark, black, hilite, face, dkshadow, light, pbrFace, pbrBlack);
    EXPECT_NE(pbrFace, &m_theme->BrushMainBackground);

    EXPECT_EQ(m_theme->GetTabTextColorEx(&tabs), kText);
    qvtpGlobalData.BitsPerPixel = 8;
    EXPECT_EQ(m_theme->GetTabTextColorEx(&tabs), qvtpGlobalData.ColorWindowText);
    qvtpGlobalData.BitsPerPixel = 32;

    // The strip frame and the active tab's colour area: the bar face.
    Canvas c(10, 10, kBlank);
    tabs.m_bSeparateLook = FALSE;
    EXPECT_TRUE(m_theme->OnFillActiveTabColorArea(c.pdc(), CRect(0, 0, 10, 10), &tabs));
    EXPECT_EQ(c.Color(5, 5), kFace);
    c.Fill(kBlank);
    m_theme->OnEraseTabsFrame(c.pdc(), &tabs, FALSE, CRect(0, 0, 10, 10), NULL, NULL);
    EXPECT_EQ(c.Color(5, 5), kFace);
}
