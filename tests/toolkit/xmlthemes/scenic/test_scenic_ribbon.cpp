// The Scenic look of the ribbon: category tabs and their separators, panels in the styled and
// plain modes, launch buttons, group, split, plain and collapsed-panel buttons and the popup
// border sizes, read back through the code colours of the generated style.
#include "scenic_fixture.h"

#include "QVTPRibbonBar.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPRibbonEdit.h"
#include "QVTPRibbonElements.h"

#include <memory>
#include <string>

namespace {

class ScenicRibbonTest : public ScenicTest
{
protected:
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        return {CodeIn(clr), StateIn(clr)};
    }
    static COLORREF PenColour(CPen& pen)
    {
        LOGPEN lp = {};
        pen.GetLogPen(&lp);
        return lp.lopnColor;
    }
};

// A ribbon button with its states, over (0, 0, cx, cy).
struct Button
{
    CQVTPRibbonButton b;
    Button(int cx, int cy, BOOL pressed, BOOL hot, int checked)
    {
        b.m_rect = CRect(0, 0, cx, cy);
        b.m_bIsPressed = pressed;
        b.m_bIsHighlighted = hot;
        b.m_nChecked = checked;
    }
};

} // namespace

// The tab separator's alpha follows the bar's separator percentage (255 from 100 on, 127 for
// 50); a tab that is neither selected, pressed nor hot draws no tab image; an active tab of a
// minimised ribbon whose popup is closed is not selected.
TEST_F(ScenicRibbonTest, CategoryTabAndSeparator)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPRibbonBar bar;
    CQVTPRibbonCategory category;
    category.m_pParentRibbonBar = &bar;
    category.m_Tab.SetParentCategory(&category);
    category.m_Tab.m_rect = CRect(0, 0, 30, 22);
    const COLORREF kBack = RGB(1, 2, 3);
    const int sepCode = ScenicCodeOf(L"RB_CAT_TAB_SEP");

    bar.m_nTabSeparator = 100;
    Surface full(40, 24, kBack);
    p->OnDrawRibbonCategoryTab(full.DC(), &category.m_Tab, FALSE);
    const COLORREF sep = full.At(30, 10);
    ASSERT_EQ(CodeIn(sep), sepCode);
    EXPECT_EQ(full.At(15, 10), kBack) << "an idle tab draws no tab image";

    bar.m_nTabSeparator = 50;
    Surface half(40, 24, kBack);
    p->OnDrawRibbonCategoryTab(half.DC(), &category.m_Tab, FALSE);
    // 127 / 255 of the separator over the background.
    const COLORREF got = half.At(30, 10);
    const int expected[3] = {(GetRValue(sep) * 127 + GetRValue(kBack) * 128) / 255,
                             (GetGValue(sep) * 127 + GetGValue(kBack) * 128) / 255,
                             (GetBValue(sep) * 127 + GetBValue(kBack) * 128) / 255};
    EXPECT_NEAR(GetRValue(got), expected[0], 2);
    EXPECT_NEAR(GetGValue(got), expected[1], 2);
    EXPECT_NEAR(GetBValue(got), expected[2], 2);

    // Selected, hot and pressed tabs: RIBBON/CATEGORY/TAB TextHighlighted (110, 156, 212) when
    // selected, else TextNormal (21, 39, 64).
    bar.m_nTabSeparator = 0;
    const struct
    {
        BOOL active, minimized, hot, pressed;
        int image; // -1: none
        COLORREF text;
    } rows[] = {
        {TRUE, FALSE, FALSE, FALSE, 1, RGB(110, 156, 212)},
        {TRUE, FALSE, TRUE, FALSE, 2, RGB(110, 156, 212)},
        {FALSE, FALSE, TRUE, FALSE, 0, RGB(21, 39, 64)},
        {FALSE, FALSE, TRUE, TRUE, 1, RGB(21, 39, 64)},
        {TRUE, TRUE, FALSE, FALSE, -1, RGB(21, 39, 64)},
    };
    for (const auto& r : rows)
    {
        bar.m_dwHideFlags = r.minimized ? CQVTPRibbonBar::HideMinimized : 0;
        category.m_Tab.m_bIsHighlighted = r.hot;
        category.m_Tab.m_bIsPressed = r.pressed;
        Surface s(40, 24, kBack);
        EXPECT_EQ(p->OnDrawRibbonCategoryTab(s.DC(), &category.m_Tab, r.active), r.text)
            << r.active << r.minimized << r.hot << r.pressed;
        if (r.image < 0)
            EXPECT_EQ(s.At(15, 10), kBack) << r.active << r.minimized << r.hot << r.pressed;
        else
            EXPECT_EQ(CodeAt(s, 15, 10), std::make_pair(ScenicCodeOf(L"RB_CAT_TAB"), r.image))
                << r.active << r.minimized << r.hot << r.pressed;
    }
    bar.m_dwHideFlags = 0;
}

// A panel: the separator image at its right edge and the background (image 1 while hot); in
// plain mode only a separator line one pixel inside the right edge, even with a style loaded.
TEST_F(ScenicRibbonTest, PanelsStyledAndPlain)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPRibbonPanel panel;
    const COLORREF kBack = RGB(1, 2, 3);
    for (const BOOL hot : {FALSE, TRUE})
    {
        panel.m_bIsHighlighted = hot;
        Surface s(60, 80, kBack);
        EXPECT_EQ(p->OnDrawRibbonPanel(s.DC(), &panel, CRect(0, 0, 60, 80), CRect()), RGB(21, 39, 64)) << hot;
        EXPECT_EQ(CodeAt(s, 30, 30), std::make_pair(ScenicCodeOf(L"RB_PNL_BACK"), hot ? 1 : 0)) << hot;
        EXPECT_EQ(CodeIn(s.At(58, 40)), ScenicCodeOf(L"RB_PNL_BACK_SEP")) << hot;
    }

    CQVTPVisualManagerScenic::StyleMode = 2; // plain, the loaded style notwithstanding
    panel.m_bIsHighlighted = FALSE;
    Surface plain(60, 80, kBack);
    EXPECT_EQ(p->OnDrawRibbonPanel(plain.DC(), &panel, CRect(0, 0, 60, 80), CRect()), qvtpGlobalData.ColorBarText);
    const COLORREF line = PenColour(p->PenSeparator);
    const struct
    {
        int x, y;
        COLORREF clr;
    } points[] = {{59, 0, kBack}, {59, 1, line}, {59, 78, line}, {59, 79, kBack}, {58, 40, kBack}, {30, 30, kBack}};
    for (const auto& pt : points)
        EXPECT_EQ(plain.At(pt.x, pt.y), pt.clr) << pt.x << ", " << pt.y;
}

// A panel painted again at a size it was painted at shows what its first painting showed, and
// what the panel painted piece by piece shows (on a printer's surface, where nothing painted is
// kept), over a patterned background that every partly clear pixel lets through: in both states,
// at a few sizes, with the plain and a context colour's images; after a reload too.
TEST_F(ScenicRibbonTest, PanelRepaintedShowsThePanelPaintedPieceByPiece)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPRibbonCategory plain, context;
    context.m_nColorIndex = 2;
    auto patterned = [](int cx, int cy) {
        auto s = std::make_unique<Surface>(cx, cy);
        for (int y = 0; y < cy; y += 3)
            for (int x = 0; x < cx; x += 3)
            {
                CBrush br(RGB(x * 7 % 256, y * 5 % 256, (x ^ y) * 3 % 256));
                s->DC()->FillRect(CRect(x, y, x + 3, y + 3), &br);
            }
        return s;
    };
    const struct
    {
        CQVTPRibbonCategory* category;
        BOOL hot;
        CSize size;
    } cases[] = {{&plain, FALSE, CSize(60, 80)},   {&plain, TRUE, CSize(60, 80)},  {&plain, FALSE, CSize(120, 90)},
                 {&plain, TRUE, CSize(33, 71)},    {&context, FALSE, CSize(60, 80)}, {&context, TRUE, CSize(97, 86)}};
    for (int reload = 0; reload < 2; reload++)
    {
        for (const auto& c : cases)
        {
            CQVTPRibbonPanel panel;
            panel.m_pParent = c.category;
            panel.m_bIsHighlighted = c.hot;
            const CRect rect(CPoint(0, 0), c.size);
            auto background = patterned(c.size.cx, c.size.cy);
            auto first = patterned(c.size.cx, c.size.cy);
            auto again = patterned(c.size.cx, c.size.cy);
            auto pieces = patterned(c.size.cx, c.size.cy);
            p->OnDrawRibbonPanel(first->DC(), &panel, rect, CRect());
            p->OnDrawRibbonPanel(again->DC(), &panel, rect, CRect());
            pieces->DC()->m_bPrinting = TRUE;
            p->OnDrawRibbonPanel(pieces->DC(), &panel, rect, CRect());
            pieces->DC()->m_bPrinting = FALSE;
            const std::string what = (c.category == &context ? "context " : "plain ") + std::to_string(c.hot) + " " +
                                     std::to_string(c.size.cx) + "x" + std::to_string(c.size.cy) +
                                     (reload ? " reloaded" : "");
            ASSERT_NE(pieces->Bytes(), background->Bytes()) << what << ": nothing painted";
            EXPECT_EQ(first->Bytes(), pieces->Bytes()) << what;
            EXPECT_EQ(again->Bytes(), pieces->Bytes()) << what;
        }
        p->OnUpdateSystemColors();
        ASSERT_TRUE(p->StyleLoaded);
    }
}

// The launch button's image by state; with a launch strip of fewer than four icons the disabled
// button uses image 0 and never 3.
TEST_F(ScenicRibbonTest, LaunchButtonImages)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    ASSERT_LT(p->ImagesRibbonBtnLaunch.GetCount(), 4);
    CQVTPRibbonLaunchButton button;
    button.m_rect = CRect(0, 0, 31, 29);
    const struct
    {
        BOOL disabled, pressed, hot;
        int image;
    } rows[] = {{TRUE, FALSE, TRUE, 0}, {FALSE, FALSE, TRUE, 1}, {FALSE, TRUE, TRUE, 2}, {FALSE, TRUE, FALSE, 0},
                {FALSE, FALSE, FALSE, 0}};
    for (const auto& r : rows)
    {
        button.m_bIsDisabled = r.disabled;
        button.m_bIsPressed = r.pressed;
        button.m_bIsHighlighted = r.hot;
        Surface s(31, 29);
        p->OnDrawRibbonLaunchButton(s.DC(), &button, NULL);
        EXPECT_EQ(CodeAt(s, 5, 5), std::make_pair(ScenicCodeOf(L"RB_BTN_LAUNCH"), r.image))
            << r.disabled << r.pressed << r.hot;
    }
}

// Group buttons: the group renderer by position and the image by check, press and hot state
// (checked, pressed and hot is 2, not 5); a dropped-down split button in a group that is not
// itself checked uses command image 6 and menu image 3.
TEST_F(ScenicRibbonTest, GroupButtons)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPRibbonButtonsGroup group;
    const struct
    {
        int pos;
        const wchar_t* renderer;
        int checked;
        BOOL pressed, hot, disabled;
        int image;
    } rows[] = {
        {2, L"RB_BTN_GRP_F", 1, TRUE, TRUE, FALSE, 2},  {3, L"RB_BTN_GRP_L", 1, TRUE, FALSE, FALSE, 3},
        {4, L"RB_BTN_GRP_M", 0, FALSE, TRUE, FALSE, 1},
        {1, L"RB_BTN_GRP_S", 0, FALSE, FALSE, FALSE, 0}, {1, L"RB_BTN_GRP_S", 1, FALSE, TRUE, TRUE, 0},
    };
    for (const auto& r : rows)
    {
        Button button(30, 22, r.pressed, r.hot, r.checked);
        button.b.m_nGroupPos = r.pos;
        button.b.m_pParentGroup = &group;
        button.b.m_bVisibleInGroup = TRUE;
        button.b.m_bIsDisabled = r.disabled;
        Surface s(30, 22);
        p->OnFillRibbonButton(s.DC(), &button.b);
        EXPECT_EQ(CodeAt(s, 15, 11), std::make_pair(ScenicCodeOf(r.renderer), r.image))
            << r.pos << r.checked << r.pressed << r.hot << r.disabled;
    }

    // The generated split images have four states: the check box's twelve stand in for them (a
    // point of its cells away from the mark shows the code).
    for (CQVTPControlRenderer* pSplit : {&p->CtrlRibbonBtnGroupMenuF[0], &p->CtrlRibbonBtnGroupMenuF[1]})
        ASSERT_TRUE(p->CtrlRibbonBtnCheck.CopyTo(*pSplit));
    p->CacheRibbonBtnGroupMenu[0].Clear();
    p->CacheRibbonBtnGroupMenu[1].Clear();
    const int checkCode = ScenicCodeOf(L"RB_BTN_CHECK");
    Button split(40, 22, FALSE, FALSE, 0);
    split.b.m_nGroupPos = 2;
    split.b.m_pParentGroup = &group;
    split.b.m_bVisibleInGroup = TRUE;
    split.b.m_rectCommand = CRect(0, 0, 28, 22);
    split.b.m_rectMenu = CRect(28, 0, 40, 22);
    split.b.m_bIsDroppedDown = TRUE;
    Surface s(40, 22);
    p->OnFillRibbonButton(s.DC(), &split.b);
    EXPECT_EQ(CodeAt(s, 6, 5), std::make_pair(checkCode, 6)) << "the command part";
    EXPECT_EQ(CodeAt(s, 31, 5), std::make_pair(checkCode, 3)) << "the menu part";
}

// The group strip is drawn for a member that its group laid out, and not for a button that only
// carries a group position and a group (no layout set its group look): that one is a plain
// button, which draws nothing while it rests.
TEST_F(ScenicRibbonTest, GroupStripOnlyForMembersTheGroupLaidOut)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    const COLORREF kBack = RGB(1, 2, 3);

    CQVTPRibbonButtonsGroup group;
    group.AddButton(new CQVTPRibbonButton(0, _T("A")));
    CQVTPBaseRibbonElement* pMember = group.GetButton(0);
    {
        Surface measure(10, 10);
        group.m_rect = CRect(0, 0, 200, 22);
        group.OnAfterChangeRect(measure.DC());
    }
    ASSERT_EQ(pMember->m_nGroupPos, 1);
    const CRect rect = pMember->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    Surface laidOut(rect.right + 2, rect.bottom + 2, kBack);
    p->OnFillRibbonButton(laidOut.DC(), DYNAMIC_DOWNCAST(CQVTPRibbonButton, pMember));
    EXPECT_EQ(CodeAt(laidOut, rect.CenterPoint().x, rect.CenterPoint().y),
              std::make_pair(ScenicCodeOf(L"RB_BTN_GRP_S"), 0));

    Button loose(30, 22, FALSE, FALSE, 0);
    loose.b.m_nGroupPos = 1;
    loose.b.m_pParentGroup = &group;
    Surface s(30, 22, kBack);
    p->OnFillRibbonButton(s.DC(), &loose.b);
    EXPECT_EQ(s.At(15, 11), kBack);
}

// A plain hot button uses the big image only when it is taller than 1.5 times the small image
// (22): 40 does, 33 does not.
TEST_F(ScenicRibbonTest, PlainButtonBigImageAbove33)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    for (const int cy : {40, 33})
    {
        Button button(50, cy, FALSE, TRUE, 0);
        Surface s(50, cy);
        p->OnFillRibbonButton(s.DC(), &button.b);
        const wchar_t* renderer = cy == 40 ? L"RB_BTN_NORMAL_B" : L"RB_BTN_NORMAL_S";
        EXPECT_EQ(CodeAt(s, 25, cy / 2), std::make_pair(ScenicCodeOf(renderer), 0)) << cy;
    }
}

// A focused collapsed-panel button that is not dropped down uses image 3 only when its
// renderer has at least four images; with three it shows the hot image.
TEST_F(ScenicRibbonTest, CollapsedPanelFocusImage)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    ASSERT_EQ(p->CtrlRibbonBtnDefault.GetStateCount(), 4);
    CQVTPRibbonDefaultPanelButton button;
    button.m_rect = CRect(0, 0, 40, 80);
    button.m_bIsFocused = TRUE;
    Surface four(40, 80);
    EXPECT_EQ(p->OnFillRibbonButton(four.DC(), &button), qvtpGlobalData.ColorBtnText);
    EXPECT_EQ(CodeAt(four, 20, 40), std::make_pair(ScenicCodeOf(L"RB_BTN_DEF"), 3));

    // A three-image renderer in its place.
    ASSERT_TRUE(p->CtrlRibbonBtnPage[0].CopyTo(p->CtrlRibbonBtnDefault));
    p->CacheRibbonBtnDefault.Clear();
    ASSERT_EQ(p->CtrlRibbonBtnDefault.GetStateCount(), 3);
    Surface three(40, 80);
    p->OnFillRibbonButton(three.DC(), &button);
    EXPECT_EQ(CodeAt(three, 20, 40), std::make_pair(ScenicCodeOf(L"RB_BTN_PAGE_L"), 1));
}

// Popup border sizes: 0 for a minimised ribbon's category, the panel border's side for a panel
// popup, the base size in menu mode and whenever the style is not in force.
TEST_F(ScenicRibbonTest, PopupBorderSizes)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    const int base = p->GetPopupMenuBorderSize();
    ASSERT_NE(base, 0);
    CQVTPRibbonCategory category;
    CQVTPRibbonPanel panel;
    CQVTPRibbonPanelMenu popup;
    CQVTPRibbonPanelMenuBar* pBar = popup.GetRibbonMenuBar();

    pBar->m_pCategory = &category;
    EXPECT_EQ(p->GetRibbonPopupBorderSize(&popup), 0);
    pBar->m_pCategory = NULL;

    pBar->m_pPanel = &panel;
    EXPECT_EQ(p->GetRibbonPopupBorderSize(&popup), 4); // the generated panel border's side
    pBar->m_bMenuMode = TRUE;
    EXPECT_EQ(p->GetRibbonPopupBorderSize(&popup), base);
    pBar->m_bMenuMode = FALSE;

    qvtpGlobalData.BitsPerPixel = 8;
    pBar->m_pCategory = &category;
    EXPECT_EQ(p->GetRibbonPopupBorderSize(&popup), base);
    pBar->m_pCategory = NULL;
    pBar->m_pPanel = NULL;
}

namespace {

// A ribbon bar whose quick access toolbar place and commands a test sets.
class CaptionBar : public CQVTPRibbonBar
{
public:
    using CQVTPRibbonBar::m_QAToolbar;
    using CQVTPRibbonBar::m_rectQAT;
};

// A shown frame 280 x 240 (too small for the ribbon) under a ribbon bar that paints its
// caption; the bar's hidden flag is set by each case.
class ScenicCaptionTest : public ScenicRibbonTest
{
protected:
    void SetUp() override
    {
        ScenicRibbonTest::SetUp();
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), _T("Caption"), WS_POPUP | WS_CAPTION,
                                     CRect(30, 30, 310, 270), NULL, 0));
        ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 60),
                                   &m_frame, 1));
        m_bar.m_bReplaceFrameCaption = TRUE;
        m_bar.m_rectQAT = CRect(20, 3, 60, 23);
        m_frame.ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        ScenicRibbonTest::TearDown();
    }
    void AddCommands(int nCount)
    {
        for (int i = 0; i < nCount; i++)
            m_bar.m_QAToolbar.AddButton(new CQVTPRibbonButton(700 + i, _T("Save")));
    }

    CWnd m_frame;
    CaptionBar m_bar;
};

} // namespace

// The caption's quick access band ("RB_CAPTION_QA" over the toolbar's place, raised to the
// image's height) stands only on a transparent caption of a ribbon with room, for a toolbar of
// more than one item (its customize button is one).
TEST_F(ScenicCaptionTest, QuickAccessBandNeedsRoomAndTwoItems)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    m_bar.m_bIsCaptionOnGlass = TRUE; // a transparent caption paints no background
    ASSERT_EQ(m_bar.m_QAToolbar.GetCount(), 1);
    const struct
    {
        int commandsToAdd;
        BOOL hiddenBySize;
        bool band;
    } rows[] = {{0, FALSE, false}, {1, FALSE, true}, {0, TRUE, false}};
    const COLORREF kBack = RGB(1, 2, 3);
    for (const auto& r : rows)
    {
        AddCommands(r.commandsToAdd);
        m_bar.m_dwHideFlags = r.hiddenBySize ? CQVTPRibbonBar::HideBySize : 0;
        Surface s(280, 30, kBack);
        p->OnDrawRibbonCaption(s.DC(), &m_bar, CRect(0, 0, 280, 26), CRect(100, 0, 280, 26));
        if (r.band)
            EXPECT_EQ(CodeAt(s, 50, 12), std::make_pair(ScenicCodeOf(L"RB_CAPTION_QA"), 0));
        else
            EXPECT_EQ(s.At(50, 12), kBack) << m_bar.m_QAToolbar.GetCount() << r.hiddenBySize;
    }
}

// A ribbon hidden for lack of room (a frame narrower than 300 or lower than 250 pixels, sized as
// the frame sizes it) shows the frame's small icon on the caption, left of the title; with room
// (and without the new look) it does not.
TEST_F(ScenicCaptionTest, IconOnlyWhenHiddenForLackOfRoom)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    m_frame.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)::LoadIcon(NULL, IDI_APPLICATION));
    const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
    const CRect rectIcon(2, (26 - cy) / 2, 2 + cx, (26 - cy) / 2 + cy); // no application button
    m_bar.UpdateHiddenBySize(300, 250);
    ASSERT_EQ(m_bar.GetHideFlags() & CQVTPRibbonBar::HideBySize, 0u);
    Surface plain(280, 30);
    p->OnDrawRibbonCaption(plain.DC(), &m_bar, CRect(0, 0, 280, 26), CRect(100, 0, 280, 26));
    const struct
    {
        int cx, cy;
    } small[] = {{280, 240}, {299, 400}, {400, 249}};
    for (const auto& f : small)
    {
        m_bar.UpdateHiddenBySize(f.cx, f.cy);
        ASSERT_NE(m_bar.GetHideFlags() & CQVTPRibbonBar::HideBySize, 0u) << f.cx << " x " << f.cy;
        Surface shown(280, 30);
        p->OnDrawRibbonCaption(shown.DC(), &m_bar, CRect(0, 0, 280, 26), CRect(100, 0, 280, 26));
        int differing = 0;
        for (int y = rectIcon.top; y < rectIcon.bottom; y++)
            for (int x = rectIcon.left; x < rectIcon.right; x++)
                differing += shown.At(x, y) != plain.At(x, y);
        EXPECT_GT(differing, 0) << f.cx << " x " << f.cy;
        EXPECT_EQ(shown.At(rectIcon.right + 2, 2), plain.At(rectIcon.right + 2, 2)) << "the caption beside the icon";
        m_bar.UpdateHiddenBySize(300, 250);
    }
}

// A gallery's buttons: the bottom image for its menu button, the top one for scrolling up, the
// middle one otherwise; image 3 disabled, 2 pressed and hot, 1 hot, 0 otherwise.
TEST_F(ScenicRibbonTest, GalleryButtons)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    const struct
    {
        int index;
        const wchar_t* renderer;
        BOOL disabled, pressed, hot;
        int image;
    } rows[] = {
        {CQVTPRibbonPaletteIcon::IndexMenu, L"RB_BTN_PALETTE_B", FALSE, FALSE, TRUE, 1},
        {CQVTPRibbonPaletteIcon::IndexScrollUp, L"RB_BTN_PALETTE_T", FALSE, TRUE, TRUE, 2},
        {CQVTPRibbonPaletteIcon::IndexScrollDown, L"RB_BTN_PALETTE_M", TRUE, TRUE, TRUE, 3},
        {CQVTPRibbonPaletteIcon::IndexScrollDown, L"RB_BTN_PALETTE_M", FALSE, TRUE, FALSE, 0},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonPaletteIcon icon(NULL, r.index);
        icon.m_rect = CRect(0, 0, 16, 20);
        icon.m_bIsDisabled = r.disabled;
        icon.m_bIsPressed = r.pressed;
        icon.m_bIsHighlighted = r.hot;
        Surface s(16, 20);
        p->OnDrawRibbonPaletteButton(
            s.DC(), static_cast<CQVTPRibbonPaletteButton*>(static_cast<CQVTPRibbonButton*>(&icon)));
        EXPECT_EQ(CodeAt(s, 8, 10), std::make_pair(ScenicCodeOf(r.renderer), r.image))
            << r.index << r.disabled << r.pressed << r.hot;
    }
}

// A ribbon edit: its field (from the command part to the right edge) filled with the edit
// colour, white in the generated style, framed in BorderNormal (182, 202, 228) and, while hot,
// BorderHighlighted (170, 204, 238); the label part is left to the caller.
TEST_F(ScenicRibbonTest, EditFieldAndBorder)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPRibbonEdit edit;
    edit.m_rect = CRect(0, 0, 80, 22);
    edit.m_rectCommand = CRect(30, 0, 80, 22);
    const COLORREF kBack = RGB(1, 2, 3);
    for (const BOOL hot : {FALSE, TRUE})
    {
        edit.m_bIsHighlighted = hot;
        Surface s(80, 22, kBack);
        EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &edit), (COLORREF)-1);
        p->OnDrawRibbonButtonBorder(s.DC(), &edit);
        EXPECT_EQ(s.At(10, 11), kBack) << hot;
        if (!hot)
        {
            EXPECT_EQ(s.At(55, 11), RGB(255, 255, 255));
        }
        EXPECT_EQ(s.At(30, 11), hot ? RGB(170, 204, 238) : RGB(182, 202, 228)) << hot;
        EXPECT_EQ(s.At(55, 0), hot ? RGB(170, 204, 238) : RGB(182, 202, 228)) << hot;
    }
}

// A key tip on its style background, with the key tip text colours; without the background
// image the key tip is the native one.
TEST_F(ScenicRibbonTest, KeyTips)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    EXPECT_TRUE(p->IsRibbonKeyTipsThemed());
    CQVTPRibbonButton button(1, _T("Zero"));
    Surface s(24, 20);
    p->OnDrawRibbonKeyTip(s.DC(), &button, CRect(0, 0, 24, 20), _T("Z"));
    EXPECT_EQ(CodeIn(s.At(4, 4)), ScenicCodeOf(L"RB_KEYTIP_BACK"));

    p->CtrlRibbonKeyTip.CleanUp();
    Surface native(24, 20);
    p->OnDrawRibbonKeyTip(native.DC(), &button, CRect(0, 0, 24, 20), _T("Z"));
    EXPECT_NE(CodeIn(native.At(4, 4)), ScenicCodeOf(L"RB_KEYTIP_BACK"));

    qvtpGlobalData.BitsPerPixel = 8;
    EXPECT_FALSE(p->IsRibbonKeyTipsThemed());
}

// Status-bar pane buttons show only while hot or checked (image 1 pressed and hot, or checked
// and idle); zoom buttons take their interior by state; category scroll buttons their page
// image by side and state.
TEST_F(ScenicRibbonTest, StatusPanesZoomAndScrollButtons)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    const COLORREF kBack = RGB(1, 2, 3);
    const struct
    {
        BOOL hot, pressed;
        int checked;
        int image; // -1: nothing drawn
    } panes[] = {{FALSE, FALSE, 0, -1}, {TRUE, FALSE, 0, 0}, {FALSE, FALSE, 1, 1}, {TRUE, TRUE, 0, 1},
                 {TRUE, FALSE, 1, 0}};
    for (const auto& r : panes)
    {
        Button pane(30, 22, r.pressed, r.hot, r.checked);
        Surface s(30, 22, kBack);
        EXPECT_EQ(p->OnDrawRibbonStatusBarSlider(s.DC(), &pane.b, NULL), (COLORREF)-1);
        if (r.image < 0)
            EXPECT_EQ(s.At(15, 11), kBack);
        else
            EXPECT_EQ(CodeAt(s, 15, 11), std::make_pair(ScenicCodeOf(L"RB_BTN_STATUS_PANE"), r.image))
                << r.hot << r.pressed << r.checked;
    }

    const struct
    {
        BOOL zoomOut, highlighted, pressed, disabled;
        const wchar_t* renderer;
        int image;
    } zooms[] = {{TRUE, TRUE, TRUE, TRUE, L"RB_SLIDER_BTN_MINUS", 3},
                 {FALSE, TRUE, TRUE, FALSE, L"RB_SLIDER_BTN_PLUS", 2},
                 {FALSE, TRUE, FALSE, FALSE, L"RB_SLIDER_BTN_PLUS", 1},
                 {FALSE, FALSE, TRUE, FALSE, L"RB_SLIDER_BTN_PLUS", 0}};
    for (const auto& r : zooms)
    {
        Surface s(16, 16);
        p->OnDrawRibbonSliderZoomButton(s.DC(), NULL, CRect(0, 0, 16, 16), r.zoomOut, r.highlighted, r.pressed,
                                        r.disabled);
        EXPECT_EQ(CodeAt(s, 8, 8), std::make_pair(ScenicCodeOf(r.renderer), r.image))
            << r.zoomOut << r.highlighted << r.pressed << r.disabled;
    }

    for (const BOOL left : {TRUE, FALSE})
    {
        CQVTPRibbonCategoryScroll scroll;
        scroll.m_bIsLeft = left;
        scroll.m_rect = CRect(0, 0, 12, 22);
        scroll.m_bIsHighlighted = TRUE;
        scroll.m_bIsPressed = TRUE;
        Surface s(12, 22);
        p->OnDrawRibbonCategoryScroll(s.DC(), &scroll);
        EXPECT_EQ(CodeAt(s, 4, 4), std::make_pair(ScenicCodeOf(left ? L"RB_BTN_PAGE_L" : L"RB_BTN_PAGE_R"), 2))
            << left;
    }
}

// The application button in a colour of its own: a recoloured copy of "RB_BTN_MAIN" (only its
// blue hues change), built on the first paint and dropped by the next colour change.
TEST_F(ScenicRibbonTest, ApplicationButtonColour)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    Button button(40, 40, FALSE, FALSE, 0);
    Surface plain(40, 40);
    p->OnDrawRibbonApplicationButton(plain.DC(), &button.b);
    ASSERT_EQ(CodeIn(plain.At(20, 20)), ScenicCodeOf(L"RB_BTN_MAIN"));
    EXPECT_TRUE(p->CtrlRibbonBtnMainColored.GetImages().GetImageWell() == NULL);

    p->SetRibbonMainButtonMode(RGB(200, 30, 30));
    Surface coloured(40, 40);
    p->OnDrawRibbonApplicationButton(coloured.DC(), &button.b);
    EXPECT_TRUE(p->CtrlRibbonBtnMainColored.GetImages().GetImageWell() != NULL);
    EXPECT_EQ(p->CtrlRibbonBtnMainColored.GetStateCount(), p->CtrlRibbonBtnMain.GetStateCount());

    p->SetRibbonMainButtonMode(RGB(30, 200, 30));
    EXPECT_TRUE(p->CtrlRibbonBtnMainColored.GetImages().GetImageWell() == NULL);
    p->SetRibbonMainButtonMode((COLORREF)-1);
}

// The ribbon keeps no category gradient flag, no plain-look frame colour and no alternate-look
// flag, so the look reads them as never set: a category and a panel with a context colour (2,
// orange) take that colour's images; a collapsed panel's button copied for a panel popup is still
// filled as a collapsed-panel button and gets the icon box, and only a menu copy gets the
// quick-access image.
TEST_F(ScenicRibbonTest, FieldsTheRibbonLacksReadAsNeverSet)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPRibbonCategory category;
    category.m_nColorIndex = 2;
    Surface back(60, 80);
    p->OnDrawRibbonCategory(back.DC(), &category, CRect(0, 0, 60, 80));
    EXPECT_EQ(CodeAt(back, 30, 40), std::make_pair(ScenicCodeOf(L"RB_CTX_O_CAT_BACK"), 0));

    CQVTPRibbonPanel panel;
    panel.m_pParent = &category;
    Surface panelBack(60, 80);
    p->OnDrawRibbonPanel(panelBack.DC(), &panel, CRect(0, 0, 60, 80), CRect());
    EXPECT_EQ(CodeAt(panelBack, 30, 30), std::make_pair(ScenicCodeOf(L"RB_CTX_O_CAT_PANEL"), 0));

    const struct
    {
        BOOL menuCopy, popupCopy;
        const wchar_t* fill; // below the icon box
        const wchar_t* top;  // inside the icon box
    } rows[] = {
        {FALSE, FALSE, L"RB_BTN_DEF", L"RB_BTN_DEF_ICON"},
        {FALSE, TRUE, L"RB_BTN_DEF", L"RB_BTN_DEF_ICON"},
        {TRUE, FALSE, L"RB_BTN_DEF_QAT", L"RB_BTN_DEF_QAT"},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonDefaultPanelButton button;
        button.m_rect = CRect(0, 0, 40, 80);
        button.m_bIsHighlighted = TRUE;
        button.m_bIsMenuCopy = r.menuCopy;
        button.m_bIsPanelPopupCopy = r.popupCopy;
        Surface s(40, 80);
        p->OnDrawRibbonDefaultPaneButton(s.DC(), &button);
        EXPECT_EQ(CodeIn(s.At(20, 60)), ScenicCodeOf(r.fill)) << r.menuCopy << r.popupCopy;
        EXPECT_EQ(CodeIn(s.At(20, 6)), ScenicCodeOf(r.top)) << r.menuCopy << r.popupCopy;
    }
}
