// The Office 2007 look's bars, toolbar buttons, status bar and popup menus: which style image and
// state each painter chooses (read from the images' code colours), the geometry of grippers and
// separators, the colours returned, and the Office 2003 drawing whenever the style is not in force.
#include "styles_fixture.h"

#include "QVTPBitmapCache.h"
#include "QVTPCaptionBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPDrawManager.h"
#include "QVTPDrawOnGlass.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPRibbonPanel.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPStatusBar.h"
#include "QVTPTasksPane.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarButton.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerCarbon.h"
#include "contrast.h"

#include <algorithm>
#include <functional>

namespace {

const COLORREF kBack = RGB(1, 2, 3);

// A bar object given a real window (a hidden static control) for the painters that ask it for
// its client rectangle, parent or activation; the window goes before the object.
template <class TBar>
class WindowedBar
{
public:
    WindowedBar(CWnd* pParent, const CRect& rect)
    {
        HWND hwnd = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_CHILD, rect.left, rect.top, rect.Width(),
                                     rect.Height(), pParent->GetSafeHwnd(), NULL, NULL, NULL);
        bar.Attach(hwnd);
    }
    ~WindowedBar()
    {
        HWND hwnd = bar.Detach();
        ::DestroyWindow(hwnd);
    }
    TBar bar;
};

// A hidden top-level window to hold the bars.
class HostWindow
{
public:
    HostWindow()
    {
        HWND hwnd = ::CreateWindowEx(0, _T("STATIC"), _T("host"), WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, NULL, NULL,
                                     NULL, NULL);
        wnd.Attach(hwnd);
    }
    ~HostWindow()
    {
        HWND hwnd = wnd.Detach();
        ::DestroyWindow(hwnd);
    }
    CWnd wnd;
};

} // namespace

class BarsPaintTest : public StylesTest
{
protected:
    // The code and state at a point, or -1, -1 when the surface kept its fill there.
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        if (clr == kBack)
            return {-1, -1};
        return {CodeIn(clr), StateIn(clr)};
    }
};

// ---- toolbar buttons ------------------------------------------------------------------------

TEST_F(BarsPaintTest, ToolbarButtonFaceFollowsCheckPressAndState)
{
    typedef CQVTPToolbarButton B;
    const struct
    {
        const char* name;
        UINT style;
        int state;
        int image; // -1: no face
    } rows[] = {
        {"plain, regular", 0, 0, -1},
        {"plain, hot", 0, 2, 1},
        {"plain, pushed by the mouse", 0, 1, -1},
        {"pressed bit", B::StylePressed, 0, 2},
        {"checked, neither hot nor pressed", B::StyleChecked, 0, -1},
        {"checked, pressed", B::StyleChecked, 1, 3},
        {"checked, hot", B::StyleChecked, 2, 4},
        {"disabled, hot", B::StyleDisabled, 2, -1},
        {"disabled checked", B::StyleDisabled | B::StyleChecked, 0, 0},
        {"disabled checked, hot", B::StyleDisabled | B::StyleChecked, 2, 0},
    };
    for (int style = 0; style < 4; style++)
    {
        CQVTPVisualManager2007* p = Install(style);
        ASSERT_TRUE(p->StyleLoaded);
        for (const auto& r : rows)
        {
            B button(100, -1, _T("B"));
            button.m_nStyle = r.style;
            Surface s(40, 40);
            p->OnFillButtonInterior(s.DC(), &button, CRect(5, 5, 35, 35), r.state);
            const auto got = CodeAt(s, 20, 20);
            if (r.image < 0)
                EXPECT_EQ(got.first, -1) << r.name << " in style " << style;
            else
            {
                EXPECT_EQ(got.first, CodeOf(L"TB_BTN")) << r.name << " in style " << style;
                EXPECT_EQ(got.second, r.image) << r.name << " in style " << style;
            }
            EXPECT_EQ(s.At(2, 2), kBack) << "nothing outside the button: " << r.name;
        }
    }
}

TEST_F(BarsPaintTest, MenuBarButtonsDrawOnlyWhenHotOrPressed)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPMenuBar menuBar;
    for (int state = 0; state < 3; state++)
    {
        CQVTPToolbarMenuButton button(200, NULL, -1, _T("File"));
        button.m_pWndParent = &menuBar;
        Surface s(40, 30);
        p->OnFillButtonInterior(s.DC(), &button, CRect(0, 0, 40, 30), state);
        const auto got = CodeAt(s, 20, 15);
        if (state == 0)
            EXPECT_EQ(got.first, -1);
        else
        {
            EXPECT_EQ(got.first, CodeOf(L"MB_BTN")) << state;
            EXPECT_EQ(got.second, 0) << "closed menu: the first image";
        }
    }
}

TEST_F(BarsPaintTest, ToolbarTextColours)
{
    // Blue style: toolbar and menu bar text (21, 66, 139), on a hot button (14, 48, 104),
    // disabled (105, 105, 105).
    CQVTPVisualManager2007* p = Install(0);
    CQVTPMenuBar menuBar;
    const COLORREF text = RGB(21, 66, 139), hot = RGB(14, 48, 104), grey = RGB(105, 105, 105);
    for (int onMenuBar = 0; onMenuBar < 2; onMenuBar++)
    {
        CQVTPToolbarButton button(100, -1, _T("B"));
        button.m_pWndParent = onMenuBar ? &menuBar : NULL;
        EXPECT_EQ(p->GetToolbarButtonTextColor(&button, 0), text) << onMenuBar;
        EXPECT_EQ(p->GetToolbarButtonTextColor(&button, 2), hot) << onMenuBar;
        button.m_nStyle = CQVTPToolbarButton::StyleDisabled;
        EXPECT_EQ(p->GetToolbarButtonTextColor(&button, 2), grey) << onMenuBar;
    }
    EXPECT_EQ(p->GetDisabledTextColor(), grey);
}

// ---- grippers and separators ----------------------------------------------------------------

TEST_F(BarsPaintTest, GripperCellsFitTheRect)
{
    // The gripper image is 4 x 4 with its code at (1, 1). A horizontal gripper keeps the rightmost
    // 4 pixels and lays (height - 4) / 4 cells downward, centred on the spare pixels.
    const struct
    {
        int height;
        int cells;
        int offset;
    } rows[] = {{7, 0, 0}, {8, 1, 2}, {10, 1, 3}, {16, 3, 2}};
    CQVTPVisualManager2007* p = Install(0);
    const int gripper = CodeOf(L"GRIPPER");
    for (const auto& r : rows)
    {
        Surface s(20, 30);
        p->OnDrawBarGripper(s.DC(), CRect(2, 0, 12, r.height), TRUE, NULL);
        int found = 0;
        for (int y = 0; y < 30; y++)
        {
            for (int x = 0; x < 20; x++)
            {
                if (CodeAt(s, x, y).first != gripper)
                    continue;
                EXPECT_EQ(x, 9) << "rightmost cell column, height " << r.height;
                EXPECT_EQ((y - 1 - r.offset) % 4, 0) << "height " << r.height << " y " << y;
                found++;
            }
        }
        EXPECT_EQ(found, r.cells) << "height " << r.height;
    }
}

TEST_F(BarsPaintTest, MenuSeparatorReachesANearEdge)
{
    CQVTPVisualManager2007* p = Install(0);
    HostWindow host;
    WindowedBar<CQVTPPopupMenuBar> menu(&host.wnd, CRect(0, 0, 200, 40));
    // Blue style: separator pens "dark" (141, 178, 227) and "white".
    const COLORREF dark = RGB(141, 178, 227);
    const int left = 10 + 1 + CQVTPToolBar::GetMenuImageSize().cx + p->GetMenuImageMargin();
    const struct
    {
        int right;
        int reaches; // the first untouched column
    } rows[] = {{160, 200}, {151, 200}, {149, 149}, {100, 100}};
    for (const auto& r : rows)
    {
        Surface s(210, 10);
        p->OnDrawSeparator(s.DC(), &menu.bar, CRect(10, 0, r.right, 4), FALSE);
        EXPECT_EQ(s.At(left - 1, 1), kBack) << r.right;
        EXPECT_EQ(s.At(left, 1), dark) << r.right;
        EXPECT_EQ(s.At(r.reaches - 1, 1), dark) << r.right;
        EXPECT_EQ(s.At(r.reaches, 1), kBack) << r.right;
        EXPECT_EQ(s.At(left, 2), RGB(255, 255, 255)) << "second line";
    }
}

TEST_F(BarsPaintTest, ToolbarSeparatorIsShortenedByAFifth)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPToolBar bar;
    Surface s(20, 40);
    // A separator on a horizontal bar: a vertical pair at columns 2 and 3, its 30 pixels less a
    // fifth at each end (rows 11 to 28).
    p->OnDrawSeparator(s.DC(), &bar, CRect(0, 5, 6, 35), TRUE);
    EXPECT_EQ(s.At(2, 10), kBack);
    EXPECT_NE(s.At(2, 11), kBack);
    EXPECT_NE(s.At(2, 28), kBack);
    EXPECT_EQ(s.At(2, 29), kBack);
    EXPECT_EQ(s.At(3, 20), RGB(255, 255, 255)) << "the white second line";
}

// ---- status bar -------------------------------------------------------------------------------

TEST_F(BarsPaintTest, StatusBarOfAnInactiveFrameUsesTheSecondImage)
{
    CQVTPVisualManager2007* p = Install(0);
    HostWindow host;
    WindowedBar<CQVTPStatusBar> status(&host.wnd, CRect(0, 170, 300, 192));
    for (int active = 0; active < 2; active++)
    {
        p->ActiveStates.SetAt(host.wnd.GetSafeHwnd(), active);
        Surface s(300, 40);
        p->OnFillBarBackground(s.DC(), &status.bar, CRect(0, 0, 300, 22), CRect(0, 0, 300, 22));
        const auto got = CodeAt(s, 150, 12);
        EXPECT_EQ(got.first, CodeOf(L"SB_BACK"));
        EXPECT_EQ(got.second, active ? 0 : 1);
    }
    p->ActiveStates.RemoveAll();
}

TEST_F(BarsPaintTest, StatusBarExtendedAreaHasItsOwnBand)
{
    CQVTPVisualManager2007* p = Install(0);
    HostWindow host;
    CSize border(0, 0);
    qvtpGlobalUtils.GetWindowBorderSize(border, host.wnd.GetSafeHwnd());
    ASSERT_GT(border.cy, 0);
    p->ActiveStates.SetAt(host.wnd.GetSafeHwnd(), TRUE);
    const int back = CodeOf(L"SB_BACK"), ext = CodeOf(L"SB_BACK_EXT");
    {
        // A toolkit status bar 300 x 22 whose area starts at 200: the back up to there, the
        // extended band from there on.
        WindowedBar<CQVTPStatusBar> status(&host.wnd, CRect(0, 170, 300, 192));
        CRect rectArea;
        EXPECT_FALSE(status.bar.GetExtendedArea(rectArea));
        EXPECT_TRUE(rectArea.IsRectEmpty());
        status.bar.m_rectExtendedArea = CRect(200, 0, 300, 22);
        Surface s(320, 40);
        p->OnFillBarBackground(s.DC(), &status.bar, CRect(0, 0, 300, 22), CRect(0, 0, 300, 22));
        EXPECT_EQ(CodeAt(s, 100, 12), std::make_pair(back, 0));
        EXPECT_EQ(CodeAt(s, 180, 12), std::make_pair(back, 0));
        EXPECT_EQ(CodeAt(s, 250, 12), std::make_pair(ext, 0));
        // Both reach down over the frame's bottom border.
        EXPECT_EQ(CodeAt(s, 100, 22 + border.cy / 2).first, back);
        EXPECT_EQ(CodeAt(s, 250, 22 + border.cy / 2).first, ext);
        status.bar.m_rectExtendedArea.SetRectEmpty();
        Surface plain(320, 40);
        p->OnFillBarBackground(plain.DC(), &status.bar, CRect(0, 0, 300, 22), CRect(0, 0, 300, 22));
        EXPECT_EQ(CodeAt(plain, 250, 12).first, back) << "no area: one band";
    }
    {
        // A ribbon status bar's area starts at its leftmost extended element (150).
        WindowedBar<CQVTPRibbonStatusBar> status(&host.wnd, CRect(0, 170, 300, 192));
        CQVTPRibbonSlider zoom, pane;
        zoom.m_rect = CRect(220, 2, 290, 20);
        pane.m_rect = CRect(150, 2, 210, 20);
        CRect rectArea;
        EXPECT_FALSE(status.bar.GetExtendedArea(rectArea)) << "no extended elements";
        status.bar.m_arExElements.Add(&zoom);
        status.bar.m_arExElements.Add(&pane);
        EXPECT_TRUE(status.bar.GetExtendedArea(rectArea));
        EXPECT_EQ(rectArea, CRect(150, 0, 300, 22));
        EXPECT_TRUE(status.bar.HasElementInList(&pane));
        CQVTPRibbonSlider other;
        EXPECT_FALSE(status.bar.HasElementInList(&other));
        for (BOOL bIntoBorder : {FALSE, TRUE})
        {
            status.bar.m_bExtendedStatusBar = bIntoBorder;
            Surface s(320, 40);
            p->OnFillBarBackground(s.DC(), &status.bar, CRect(0, 0, 300, 22), CRect(0, 0, 300, 22));
            EXPECT_EQ(CodeAt(s, 120, 12).first, back) << bIntoBorder;
            EXPECT_EQ(CodeAt(s, 175, 12).first, ext) << bIntoBorder;
            // A bar that reaches over the frame's bottom border itself gets no band below it.
            const std::pair<int, int> none(-1, -1);
            EXPECT_EQ(CodeAt(s, 120, 22 + border.cy / 2) == none, bIntoBorder) << bIntoBorder;
            EXPECT_EQ(CodeAt(s, 175, 22 + border.cy / 2) == none, bIntoBorder) << bIntoBorder;
        }
        // An area that would start past the client's right edge is none.
        zoom.m_rect = pane.m_rect = CRect(310, 2, 330, 20);
        EXPECT_FALSE(status.bar.GetExtendedArea(rectArea));
        EXPECT_TRUE(rectArea.IsRectEmpty());
        status.bar.m_arExElements.RemoveAll();
    }
    {
        // Without a window the ribbon status bar has no area.
        CQVTPRibbonStatusBar bar;
        CQVTPRibbonSlider pane;
        bar.m_arExElements.Add(&pane);
        CRect rectArea(1, 1, 2, 2);
        EXPECT_FALSE(bar.GetExtendedArea(rectArea));
        EXPECT_TRUE(rectArea.IsRectEmpty());
    }
    p->ActiveStates.RemoveAll();
}

TEST_F(BarsPaintTest, StatusBarPaneTextColour)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorStatusBarTextDisabled = RGB(9, 8, 7);
    CQVTPStatusBar bar;
    bar.m_panes.resize(3);
    bar.m_panes[1].clrText = RGB(200, 0, 0);
    bar.m_panes[2].nStyle = 0x04000000;
    bar.m_panes[2].clrText = RGB(200, 0, 0);
    EXPECT_EQ(p->GetStatusBarPaneTextColor(&bar, 0), RGB(21, 66, 139)) << "the style's text";
    EXPECT_EQ(p->GetStatusBarPaneTextColor(&bar, 1), RGB(200, 0, 0)) << "the pane's own";
    EXPECT_EQ(p->GetStatusBarPaneTextColor(&bar, 2), RGB(9, 8, 7)) << "disabled wins";
}

TEST_F(BarsPaintTest, StatusBarPaneBorderAndSizeBox)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPStatusBar bar;
    {
        // The 2 x 20 divider, stretched to the pane height, against the pane's right edge moved
        // right by 1: columns 39 and 40; its code pixel lies in column 39.
        Surface s(60, 30);
        p->OnDrawStatusBarPaneBorder(s.DC(), &bar, CRect(10, 0, 40, 30), 1, 0);
        EXPECT_EQ(s.At(38, 15), kBack);
        EXPECT_NE(s.At(39, 0), kBack);
        EXPECT_NE(s.At(40, 29), kBack);
        EXPECT_EQ(s.At(41, 15), kBack);
        int found = 0;
        for (int y = 0; y < 30; y++)
            found += CodeAt(s, 39, y).first == CodeOf(L"SB_PANEBRD");
        EXPECT_GT(found, 0);
    }
    {
        // The stretching pane of a bar that asks for it has no divider.
        bar.m_bStretchPaneWithoutBorder = TRUE;
        Surface s(60, 30);
        p->OnDrawStatusBarPaneBorder(s.DC(), &bar, CRect(10, 0, 40, 30), 1, 0x08000000);
        EXPECT_EQ(s.At(40, 15), kBack);
    }
    {
        // The 12 x 12 grip at the bottom right corner: its code at (5, 5) of the image.
        Surface s(40, 40);
        p->OnDrawStatusBarSizeBox(s.DC(), &bar, CRect(0, 0, 30, 30));
        EXPECT_EQ(CodeAt(s, 18 + 5, 18 + 5).first, CodeOf(L"SB_SIZEBOX"));
        EXPECT_EQ(s.At(10, 10), kBack);
    }
}

// ---- backgrounds ----------------------------------------------------------------------------

TEST_F(BarsPaintTest, MenuBarGradientIsDarkAtTheEndsOfATopRow)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPMenuBar bar;
    bar.m_dwBarStyle = (bar.m_dwBarStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    Surface s(256, 20);
    p->OnFillBarBackground(s.DC(), &bar, CRect(0, 0, 256, 20), CRect(0, 0, 256, 20));
    // Blue: menu bar dark = toolbar "face" (191, 219, 255), light = "light" (227, 239, 255).
    auto similar = [](COLORREF a, COLORREF b) {
        return abs(GetRValue(a) - GetRValue(b)) <= 3 && abs(GetGValue(a) - GetGValue(b)) <= 3 &&
               abs(GetBValue(a) - GetBValue(b)) <= 3;
    };
    EXPECT_TRUE(similar(s.At(0, 10), RGB(191, 219, 255)));
    EXPECT_TRUE(similar(s.At(255, 10), RGB(191, 219, 255)));
    EXPECT_TRUE(similar(s.At(127, 10), RGB(227, 239, 255)));
    EXPECT_EQ(s.At(0, 0), s.At(0, 19)) << "runs across, not down";
}

TEST_F(BarsPaintTest, BarOnGlassIsBlackWithOrWithoutStyle)
{
    for (int bpp : {32, 8})
    {
        CQVTPVisualManager2007* p = Install(0);
        qvtpGlobalData.BitsPerPixel = bpp;
        p->OnUpdateSystemColors();
        EXPECT_EQ(p->StyleLoaded, bpp > 8);
        CQVTPToolBar bar;
        bar.m_bOnGlass = TRUE;
        Surface s(20, 20);
        p->OnFillBarBackground(s.DC(), &bar, CRect(0, 0, 10, 10), CRect(0, 0, 10, 10));
        EXPECT_EQ(s.At(5, 5), RGB(0, 0, 0)) << bpp;
        EXPECT_EQ(s.At(15, 15), kBack) << bpp;
        CQVTPVisualManager::SetDefaultManager(NULL);
    }
}

// ---- popup menus ------------------------------------------------------------------------------

TEST_F(BarsPaintTest, ShowAllRowIsSixPixelsTallerThanItsImage)
{
    CQVTPVisualManager2007* p = Install(0);
    EXPECT_EQ(p->GetShowAllMenuItemsButtonHeight(), 12 + 6);
    for (int state : {0, 2})
    {
        Surface s(60, 30);
        p->OnDrawShowAllMenuItems(s.DC(), CRect(0, 0, 60, 30), state);
        const auto got = CodeAt(s, 30, 15);
        EXPECT_EQ(got.first, CodeOf(L"MENU_ITEM_SHOWALL"));
        EXPECT_EQ(got.second, state == 2 ? 1 : 0);
    }
}

TEST_F(BarsPaintTest, MenuScrollButtonsAndResizeBar)
{
    CQVTPVisualManager2007* p = Install(0);
    const struct
    {
        BOOL down, hot;
        const wchar_t* image;
        int state;
    } rows[] = {{TRUE, FALSE, L"MENU_BTN_SCROLL_B", 0},
                {TRUE, TRUE, L"MENU_BTN_SCROLL_B", 1},
                {FALSE, TRUE, L"MENU_BTN_SCROLL_T", 1}};
    for (const auto& r : rows)
    {
        Surface s(60, 20);
        p->OnDrawMenuScrollButton(s.DC(), CRect(0, 1, 60, 19), r.down, r.hot, FALSE, FALSE);
        const auto got = CodeAt(s, 5, 10);
        EXPECT_EQ(got.first, CodeOf(r.image));
        EXPECT_EQ(got.second, r.state);
    }
    Surface s(60, 12);
    p->OnDrawMenuResizeBar(s.DC(), CRect(0, 0, 60, 12), 1);
    EXPECT_EQ(CodeAt(s, 10, 6).first, CodeOf(L"POPMENU_RSB"));
    // The 8 x 8 grip at the bottom right: its code at (3, 3).
    EXPECT_EQ(CodeAt(s, 52 + 3, 4 + 3).first, CodeOf(L"POPMENU_RSB_ICON_HV"));
}

// ---- the sliced cached image --------------------------------------------------------------------

TEST_F(BarsPaintTest, SlicedCacheItemKeepsItsEnds)
{
    // A 10 x 10 picture: three red columns, four green, three blue.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 10;
    bmi.bmiHeader.biHeight = 10;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    DWORD* bits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&bits, NULL, 0);
    ASSERT_TRUE(hbm != NULL);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++)
            bits[y * 10 + x] = x < 3 ? 0xFFFF0000 : x < 7 ? 0xFF00FF00 : 0xFF0000FF;
    CQVTPControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(CQVTPControlRendererParams(hbm, (COLORREF)-1, CRect(0, 0, 10, 10), CRect())));
    CQVTPBitmapCache cache;
    ASSERT_EQ(cache.Cache(CSize(10, 10), renderer), 0);
    CQVTPBitmapCache::CBitmapCacheItem* pItem = cache.GetItem(0);
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    const struct
    {
        BOOL mirrored;
        COLORREF leftEnd, rightEnd;
    } rows[] = {{FALSE, red, blue}, {TRUE, blue, red}};
    for (const auto& r : rows)
    {
        pItem->Mirrored = r.mirrored;
        Surface s(40, 12);
        pItem->DrawSliced(s.DC(), CRect(2, 1, 32, 11), 3, 3, 0);
        EXPECT_EQ(s.At(1, 5), kBack);
        EXPECT_EQ(s.At(2, 5), r.leftEnd) << r.mirrored;
        EXPECT_EQ(s.At(4, 5), r.leftEnd) << r.mirrored;
        EXPECT_EQ(s.At(5, 5), green) << r.mirrored;
        EXPECT_EQ(s.At(28, 5), green) << r.mirrored;
        EXPECT_EQ(s.At(29, 5), r.rightEnd) << r.mirrored;
        EXPECT_EQ(s.At(31, 5), r.rightEnd) << r.mirrored;
        EXPECT_EQ(s.At(32, 5), kBack);
    }
    ::DeleteObject(hbm);
}

// ---- without a style in force -------------------------------------------------------------------

namespace {

typedef std::function<void(CQVTPVisualManager*, CDC*)> PaintRow;

struct FallbackRow
{
    const char* name;
    PaintRow paint;
};

} // namespace

// With 256 colours, a high-contrast scheme or no style document, every painter of the bars and
// menus draws exactly what the Office 2003 look draws.
TEST_F(BarsPaintTest, WithoutStyleEveryRowIsTheOffice2003Drawing)
{
    typedef CQVTPToolbarButton B;
    CQVTPToolBar toolBar;
    CQVTPMenuBar menuBar;
    CQVTPPopupMenuBar popupBar;
    CQVTPStatusBar statusBar;
    statusBar.m_panes.resize(1);
    B button(100, -1, _T("B"));
    button.m_nStyle = B::StyleChecked;
    B disabled(101, -1, _T("D"));
    disabled.m_nStyle = B::StyleDisabled;
    CQVTPToolbarMenuButton menuButton(200, NULL, -1, _T("File"));
    menuButton.m_pWndParent = &menuBar;
    CQVTPToolbarComboBoxButton combo(300, -1);
    const CRect r(2, 2, 38, 26);
    const FallbackRow rows[] = {
        {"tool bar background", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillBarBackground(dc, &toolBar, r, r); }},
        {"menu bar background", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillBarBackground(dc, &menuBar, r, r); }},
        {"popup background", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillBarBackground(dc, &popupBar, r, r); }},
        {"status background", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillBarBackground(dc, &statusBar, r, r); }},
        {"gripper", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawBarGripper(dc, r, TRUE, &toolBar); }},
        {"separator", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawSeparator(dc, &toolBar, r, TRUE); }},
        {"menu separator", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawSeparator(dc, &popupBar, r, FALSE); }},
        {"pane border", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawStatusBarPaneBorder(dc, &statusBar, r, 1, 0); }},
        {"size box", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawStatusBarSizeBox(dc, &statusBar, r); }},
        {"combo drop button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawComboDropButton(dc, r, FALSE, FALSE, TRUE, &combo); }},
        {"combo border", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawComboBorder(dc, r, FALSE, TRUE, FALSE, &combo); }},
        {"edit border", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawEditBorder(dc, r, FALSE, TRUE, NULL); }},
        {"checked button face", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillButtonInterior(dc, &button, r, 2); }},
        {"disabled button face", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillButtonInterior(dc, &disabled, r, 1); }},
        {"menu bar button face", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillButtonInterior(dc, &menuButton, r, 2); }},
        {"button border", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawButtonBorder(dc, &button, r, 2); }},
        {"floating border", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawFloatingToolbarBorder(dc, &toolBar, r, CRect(3, 3, 3, 3)); }},
        {"blended area", [&](CQVTPVisualManager* v, CDC* dc) {
             CQVTPVisualManagerXP* xp = static_cast<CQVTPVisualManagerXP*>(v);
             xp->FillBlendedArea(dc, r, &xp->BrushHighlight, &button);
         }},
        {"menu label", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawMenuLabel(dc, r); }},
        {"tear-off caption", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawTearOffCaption(dc, r, TRUE); }},
        {"resize bar", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawMenuResizeBar(dc, r, 1); }},
        {"scroll button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawMenuScrollButton(dc, r, TRUE, TRUE, FALSE, FALSE); }},
        {"menu button border", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawMenuButtonBorder(dc, &menuButton, r, 1); }},
        {"menu image rect", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillMenuImageRect(dc, &button, r, 2); }},
        {"menu check", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawMenuCheck(dc, &menuButton, r, FALSE, FALSE); }},
        {"menu item separator", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawMenuItemSeparatorLine(dc, &menuButton, r, TRUE); }},
        {"show all", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawShowAllMenuItems(dc, r, 2); }},
        {"system button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawMenuSystemButton(dc, r, SC_CLOSE, 0, TRUE); }},
    };
    const struct
    {
        const char* name;
        int bpp;
        BOOL contrast;
        BOOL document;
    } conditions[] = {{"256 colours", 8, FALSE, TRUE}, {"high contrast", 32, TRUE, TRUE}, {"no document", 32, FALSE, FALSE}};
    for (const auto& c : conditions)
    {
        CQVTPVisualManager2007* p = Install(0);
        ASSERT_TRUE(p->StyleLoaded);
        qvtpGlobalData.BitsPerPixel = c.bpp;
        qvtpGlobalData.IsBlackHighContrast = c.contrast;
        if (c.document)
            p->OnUpdateSystemColors();
        else
            CQVTPVisualManager2007::SetResourceHandle(::GetModuleHandle(_T("kernel32.dll")));
        ASSERT_FALSE(p->StyleLoaded) << c.name;
        // Refreshed from the same system colours as the Office 2007 object.
        CQVTPVisualManager2003 office2003(TRUE);
        office2003.OnUpdateSystemColors();
        for (const FallbackRow& row : rows)
        {
            Surface a(40, 28), b(40, 28);
            row.paint(p, a.DC());
            row.paint(&office2003, b.DC());
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << row.name << " with " << c.name;
        }
        EXPECT_EQ(p->GetShowAllMenuItemsButtonHeight(), office2003.GetShowAllMenuItemsButtonHeight()) << c.name;
        EXPECT_EQ(p->GetToolbarButtonTextColor(&button, 2), office2003.GetToolbarButtonTextColor(&button, 2))
            << c.name;
        EXPECT_EQ(p->GetStatusBarPaneTextColor(&statusBar, 0), office2003.GetStatusBarPaneTextColor(&statusBar, 0))
            << c.name;
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2007::CleanStyle();
        qvtpGlobalData.BitsPerPixel = 32;
        qvtpGlobalData.IsBlackHighContrast = FALSE;
    }
}

// A caption bar without a colour of its own, in its plain and message modes, reads in every style
// that paints its background: the text colour the look gives it against every pixel of the fill
// inside the frame, 4.5:1 at the least (the dark styles' light text included).
TEST_F(BarsPaintTest, CaptionBarTextReadsOnItsBackgroundInEveryStyle)
{
    const struct
    {
        const char* name;
        std::function<CQVTPVisualManager2007*()> install;
    } looks[] = {
        {"2007 Blue", [] { return Install(0); }},
        {"2007 Black", [] { return Install(1); }},
        {"2007 Aqua", [] { return Install(2); }},
        {"2007 Silver", [] { return Install(3); }},
        {"Carbon",
         [] {
             CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
             return (CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance();
         }},
    };
    for (const auto& look : looks)
    {
        CQVTPVisualManager2007* p = look.install();
        ASSERT_TRUE(p->StyleLoaded) << look.name;
        for (BOOL bMessage : {FALSE, TRUE})
        {
            CQVTPCaptionBar bar;
            bar.m_bIsMessageBarMode = bMessage;
            Surface s(200, 30);
            p->OnFillCaptionBarBackground(s.DC(), &bar, CRect(0, 0, 200, 30));
            const COLORREF clrText = p->GetCaptionBarTextColor(&bar);
            double worst = 21.0;
            for (int y = 2; y < 28; y++)
                for (int x = 2; x < 198; x++)
                    worst = std::min(worst, contrast::Ratio(clrText, s.At(x, y)));
            EXPECT_GE(worst, 4.5) << look.name << (bMessage ? ", message mode" : "");
        }
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
    }
}

// ---- combo drop buttons, floating borders, blended fills ---------------------------------------

namespace {

// A toolbar combo's drop button as its owner marks it: flat, or placed on a ribbon (in the
// ribbon's default look or not).
CQVTPToolbarComboBoxButton* MarkCombo(CQVTPToolbarComboBoxButton& combo, BOOL bFlat, BOOL bRibbon, BOOL bDefault)
{
    combo.m_bFlat = bFlat;
    combo.m_bRibbonLook = bRibbon;
    combo.m_bDefaultLook = bDefault;
    return &combo;
}

// Whether two colours differ by at most a gradient band's step in each channel.
BOOL Near(COLORREF a, COLORREF b, int tolerance = 8)
{
    return abs(GetRValue(a) - GetRValue(b)) <= tolerance && abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

COLORREF BrushColour(CBrush& brush)
{
    LOGBRUSH lb = {};
    brush.GetLogBrush(&lb);
    return lb.lbColor;
}

} // namespace

// The drop button's state image: the combo image (or the ribbon's on a ribbon) drawn one pixel
// over the top, right and bottom of the button; a flat button takes the ribbon's push button.
TEST_F(BarsPaintTest, ComboDropButtonImageByState)
{
    const struct
    {
        const char* name;
        BOOL flat, ribbon, byDefault;
        BOOL disabled, dropped, hot;
        const wchar_t* image;
        int state;
    } rows[] = {
        {"regular", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, L"COMBOBOX_BTN", 0},
        {"hot", FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, L"COMBOBOX_BTN", 1},
        {"dropped and hot", FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, L"COMBOBOX_BTN", 2},
        {"disabled and hot", FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, L"COMBOBOX_BTN", 3},
        {"default look off the ribbon", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, L"COMBOBOX_BTN", 0},
        {"ribbon, regular", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, L"COMBOBOX_BTN", 0},
        {"flat", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_PUSH", 0},
        {"flat, hot", TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, L"RB_BTN_PUSH", 1},
        {"flat, dropped", TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, L"RB_BTN_PUSH", 2},
        {"flat, disabled", TRUE, FALSE, FALSE, TRUE, TRUE, TRUE, L"RB_BTN_PUSH", 6},
    };
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    const CRect rect(10, 4, 26, 24);
    for (const auto& r : rows)
    {
        // Both renderers read the same image: the one the button must not use is emptied, so
        // that taking it would leave the colours' drawing instead.
        p->OnUpdateSystemColors();
        (r.ribbon ? p->CtrlComboBoxBtn : p->CtrlRibbonComboBoxBtn).CleanUp();
        CQVTPToolbarComboBoxButton combo;
        Surface s(40, 30);
        p->OnDrawComboDropButton(s.DC(), rect, r.disabled, r.dropped, r.hot,
                                 MarkCombo(combo, r.flat, r.ribbon, r.byDefault));
        const auto inside = CodeAt(s, rect.left + 4, rect.top + 4); // inside the corners
        EXPECT_EQ(inside.first, CodeOf(r.image)) << r.name;
        EXPECT_EQ(inside.second, r.state) << r.name;
        // The image reaches one pixel past the top, right and bottom edges; the flat face stays inside.
        const int xMid = rect.CenterPoint().x, yMid = rect.CenterPoint().y;
        EXPECT_EQ(s.At(rect.right, yMid) != kBack, !r.flat) << r.name;
        EXPECT_EQ(s.At(xMid, rect.top - 1) != kBack, !r.flat) << r.name;
        EXPECT_EQ(s.At(xMid, rect.bottom) != kBack, !r.flat) << r.name;
        EXPECT_EQ(s.At(rect.right + 1, yMid), kBack) << r.name;
        EXPECT_EQ(s.At(xMid, rect.top - 2), kBack) << r.name;
        EXPECT_EQ(s.At(rect.left - 1, yMid), kBack) << r.name;
        // The arrow: a glyph pixel that is no image colour inside the button.
        int arrowPixels = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                if (CodeAt(s, x, y).first != CodeOf(r.image))
                    arrowPixels++;
        EXPECT_GT(arrowPixels, 4) << r.name;
    }

    // A ribbon's button in the ribbon's default look shows state 5 while it is neither hot,
    // dropped nor disabled: a six-state image, each state a colour of its own.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 14;
    bmi.bmiHeader.biHeight = 120; // bottom-up: the last state's rows come first
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    DWORD* bits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&bits, NULL, 0);
    ASSERT_TRUE(hbm != NULL);
    const COLORREF stateColours[6] = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0),
                                      RGB(40, 0, 0), RGB(50, 0, 0), RGB(60, 0, 0)};
    for (int i = 0; i < 14 * 120; i++)
        bits[i] = 0xFF000000 | (GetRValue(stateColours[5 - i / (14 * 20)]) << 16);
    p->OnUpdateSystemColors();
    ASSERT_TRUE(p->CtrlRibbonComboBoxBtn.Create(
        CQVTPControlRendererParams(hbm, (COLORREF)-1, CRect(0, 0, 14, 20), CRect())));
    const struct
    {
        BOOL byDefault, hot;
        int state;
    } looks[] = {{TRUE, FALSE, 5}, {TRUE, TRUE, 1}, {FALSE, FALSE, 0}};
    for (const auto& l : looks)
    {
        CQVTPToolbarComboBoxButton combo;
        Surface s(40, 30);
        p->OnDrawComboDropButton(s.DC(), rect, FALSE, FALSE, l.hot, MarkCombo(combo, FALSE, TRUE, l.byDefault));
        EXPECT_EQ(s.At(rect.left + 2, rect.top + 2), stateColours[l.state]) << l.byDefault << l.hot;
    }
}

// Without the combo image: a frame of the state's border colour around the state's gradient; the
// regular button leaves its left side to the gradient (it joins the edit), a disabled button
// whose border colour is -1 gets no frame at all.
TEST_F(BarsPaintTest, ComboDropButtonColoursWithoutTheImage)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    p->CtrlComboBoxBtn.CleanUp();
    const COLORREF fillRegular = RGB(10, 20, 30), borderRegular = RGB(200, 10, 10);
    const COLORREF fillHot = RGB(40, 50, 60), borderHot = RGB(10, 200, 10);
    const COLORREF fillDropped = RGB(70, 80, 90), borderDropped = RGB(10, 10, 200);
    const COLORREF fillDisabled = RGB(100, 110, 120), borderDisabled = RGB(150, 150, 10);
    p->ColorComboBtnStart = p->ColorComboBtnFinish = fillRegular;
    p->ColorComboBtnBorder = borderRegular;
    p->ColorComboBtnStartHighlighted = p->ColorComboBtnFinishHighlighted = fillHot;
    p->ColorComboBtnBorderHighlighted = borderHot;
    p->ColorComboBtnStartPressed = p->ColorComboBtnFinishPressed = fillDropped;
    p->ColorComboBtnBorderPressed = borderDropped;
    p->ColorComboBtnStartDisabled = p->ColorComboBtnFinishDisabled = fillDisabled;

    const CRect rect(10, 4, 26, 24);
    const COLORREF back = RGB(1, 2, 3);
    const struct
    {
        const char* name;
        BOOL disabled, dropped, hot;
        COLORREF disabledBorder;
        // expected: above the top edge, at the top edge, the left column, the right column, inside
        COLORREF above, top, left, right, inside;
    } rows[] = {
        {"regular", FALSE, FALSE, FALSE, 0, borderRegular, fillRegular, fillRegular, borderRegular, fillRegular},
        {"hot", FALSE, FALSE, TRUE, 0, borderHot, fillHot, borderHot, borderHot, fillHot},
        {"dropped", FALSE, TRUE, FALSE, 0, borderDropped, fillDropped, borderDropped, borderDropped, fillDropped},
        {"disabled with a border", TRUE, FALSE, FALSE, borderDisabled, back, borderDisabled, fillDisabled,
         borderDisabled, fillDisabled},
        {"disabled without border", TRUE, FALSE, FALSE, (COLORREF)-1, back, back, fillDisabled, back, fillDisabled},
    };
    for (const auto& r : rows)
    {
        p->ColorComboBtnBorderDisabled = r.disabledBorder;
        CQVTPToolbarComboBoxButton combo;
        Surface s(40, 30, back);
        p->OnDrawComboDropButton(s.DC(), rect, r.disabled, r.dropped, r.hot, MarkCombo(combo, FALSE, FALSE, FALSE));
        const int x = rect.left + 2; // left of the arrow
        EXPECT_EQ(s.At(x, rect.top - 1), r.above) << r.name;
        EXPECT_EQ(s.At(x, rect.top), r.top) << r.name;
        EXPECT_EQ(s.At(rect.left, rect.top + 8), r.left) << r.name;
        EXPECT_EQ(s.At(r.disabled ? rect.right - 1 : rect.right, rect.top + 8), r.right) << r.name;
        EXPECT_EQ(s.At(x, rect.top + 8), r.inside) << r.name;
    }
}

// A floating toolbar's border: the border brush in the bands of the border sizes, then the bar
// face two pixels in, its top corners left in the border colour (the points looked at lie in the
// border, where the frame's painting is clipped).
TEST_F(BarsPaintTest, FloatingToolbarBorderHasTwoRings)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    const COLORREF border = BrushColour(p->BrushFloatingBorder);
    const COLORREF face = qvtpGlobalData.ColorBarFace;
    ASSERT_NE(border, face);
    CQVTPToolBar toolBar;
    Surface s(30, 30);
    p->OnDrawFloatingToolbarBorder(s.DC(), &toolBar, CRect(0, 0, 30, 30), CRect(3, 3, 3, 3));
    const struct
    {
        int x, y;
        COLORREF clr;
    } points[] = {
        {0, 15, border},  {1, 15, border}, {15, 0, border}, {29, 15, border}, {15, 29, border}, // outer ring
        {2, 15, face},    {15, 2, face},   {27, 15, face},  {15, 27, face},                    // inner ring
        {2, 2, border},   {27, 2, border},                                                     // its top corners
        {2, 3, face},     {3, 2, face},    {2, 27, face},   {27, 27, face},                    // trimmed by one
        {15, 15, kBack},                                                                       // the bar's inside
    };
    for (const auto& pt : points)
        EXPECT_EQ(s.At(pt.x, pt.y), pt.clr) << pt.x << ", " << pt.y;
}

// A blended highlight: the brush given picks the gradient pair, dark at the bottom and light at
// the top; a pair that is not set, or a brush of no highlight, leaves it to the Office 2003 look.
TEST_F(BarsPaintTest, BlendedAreaGradientByBrush)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    p->ColorHighlightGradientDark = RGB(0, 0, 255);
    p->ColorHighlightGradientLight = RGB(255, 255, 0);
    p->ColorHighlightDnGradientDark = RGB(0, 128, 0);
    p->ColorHighlightDnGradientLight = RGB(255, 128, 255);
    p->ColorHighlightCheckedGradientDark = RGB(128, 0, 0);
    p->ColorHighlightCheckedGradientLight = RGB(128, 255, 255);
    CBrush other(RGB(9, 9, 9));
    const struct
    {
        const char* name;
        CBrush* brush;
        COLORREF dark, light; // -1: the Office 2003 look
    } rows[] = {
        {"plain", &p->BrushHighlight, RGB(0, 0, 255), RGB(255, 255, 0)},
        {"pressed", &p->BrushHighlightPressed, RGB(0, 128, 0), RGB(255, 128, 255)},
        {"checked", &p->BrushHighlightChecked, RGB(128, 0, 0), RGB(128, 255, 255)},
        {"other brush", &other, (COLORREF)-1, (COLORREF)-1},
    };
    for (const auto& r : rows)
    {
        Surface s(20, 64), older(20, 64);
        p->FillBlendedArea(s.DC(), CRect(0, 0, 20, 64), r.brush, NULL);
        p->CQVTPVisualManager2003::FillBlendedArea(older.DC(), CRect(0, 0, 20, 64), r.brush, NULL);
        if (r.dark == (COLORREF)-1)
        {
            EXPECT_TRUE(s.Bytes() == older.Bytes()) << r.name;
            continue;
        }
        EXPECT_TRUE(Near(s.At(10, 63), r.dark)) << r.name;
        EXPECT_TRUE(Near(s.At(10, 0), r.light)) << r.name;
    }
    // The pressed pair unset: the older look.
    p->ColorHighlightDnGradientLight = (COLORREF)-1;
    Surface s(20, 64), older(20, 64);
    p->FillBlendedArea(s.DC(), CRect(0, 0, 20, 64), &p->BrushHighlightPressed, NULL);
    p->CQVTPVisualManager2003::FillBlendedArea(older.DC(), CRect(0, 0, 20, 64), &p->BrushHighlightPressed, NULL);
    EXPECT_TRUE(s.Bytes() == older.Bytes());
}

// ---- popup menu frames and the rarely-used column ------------------------------------------------

// Which frame a popup menu gets: the application menu, the quick access menu, the mini toolbar and
// the panel popups their ribbon frames (a minimised ribbon's category and the panels of a classic
// style the category back, newer styles none for the category); a context menu and its sub-menus
// the style's popup frame; a menu dropped from a menu bar or a toolbar the Office 2003 frame
// that joins its button.
TEST_F(BarsPaintTest, MenuFrameFollowsWhatOpenedTheMenu)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPRibbonBar ribbon;
    CQVTPRibbonCategory category;
    category.m_pParentRibbonBar = &ribbon;
    CQVTPRibbonMainPanel mainPanel;
    mainPanel.m_pParent = &category;
    CQVTPRibbonPanel panel;
    CQVTPMenuBar menuBar;
    CQVTPToolBar toolBar;
    CQVTPPopupMenuBar contextBar;

    enum Kind { MainPanel, QuickAccess, MiniToolbar, MinimisedCategory, Panel, PlainPanelMenu, Context, SubOfContext,
                FromMenuBar, FromToolBar };
    CQVTPControlRenderer* const kOffice2003 = reinterpret_cast<CQVTPControlRenderer*>(1);
    const struct
    {
        const char* name;
        Kind kind;
        int type;
        CQVTPControlRenderer* frame; // NULL: nothing drawn
    } rows[] = {
        {"application menu", MainPanel, 20, &p->CtrlRibbonMainBack},
        {"quick access menu", QuickAccess, 20, &p->CtrlRibbonBorderQAT},
        {"mini toolbar", MiniToolbar, 20, &p->CtrlRibbonBorderFloaty},
        {"minimised ribbon's category", MinimisedCategory, 20, NULL},
        {"minimised ribbon's category, classic style", MinimisedCategory, 10, &p->CtrlRibbonCategoryBack},
        {"panel popup", Panel, 20, &p->CtrlRibbonBorderPanel},
        {"panel popup, classic style", Panel, 10, &p->CtrlRibbonCategoryBack},
        {"panel shown as a plain menu", PlainPanelMenu, 20, &p->CtrlPopupBorder},
        {"context menu", Context, 20, &p->CtrlPopupBorder},
        {"sub-menu of a context menu", SubOfContext, 20, &p->CtrlPopupBorder},
        {"dropped from the menu bar", FromMenuBar, 20, kOffice2003},
        {"dropped from a toolbar", FromToolBar, 20, kOffice2003},
    };
    const CRect rect(0, 0, 40, 40);
    for (const auto& r : rows)
    {
        p->StyleType = r.type;
        CQVTPRibbonPanelMenu ribbonMenu;
        CQVTPRibbonPanelMenuBar& bar = ribbonMenu.m_wndRibbonBar;
        bar.m_bQATPopup = r.kind == QuickAccess;
        bar.m_bIsFloaty = r.kind == MiniToolbar;
        bar.m_bMenuMode = r.kind == PlainPanelMenu;
        bar.m_pPanel = r.kind == MainPanel ? &mainPanel : (r.kind == Panel || r.kind == PlainPanelMenu) ? &panel : NULL;
        bar.m_pCategory = r.kind == MinimisedCategory ? &category : NULL;

        CQVTPPopupMenu plainMenu;
        CQVTPToolbarMenuButton button(200, NULL, -1, _T("Item"));
        if (r.kind == SubOfContext || r.kind == FromMenuBar || r.kind == FromToolBar)
        {
            button.m_pWndParent = r.kind == SubOfContext ? (CWnd*)&contextBar
                                  : r.kind == FromMenuBar ? (CWnd*)&menuBar
                                                          : (CWnd*)&toolBar;
            plainMenu.SetParentButton(&button);
        }
        const BOOL bRibbon = r.kind <= PlainPanelMenu;
        CQVTPPopupMenu* pMenu = bRibbon ? (CQVTPPopupMenu*)&ribbonMenu : &plainMenu;

        Surface drawn(40, 40), expected(40, 40);
        p->OnDrawMenuBorder(drawn.DC(), pMenu, rect);
        if (r.frame == kOffice2003)
            p->CQVTPVisualManager2003::OnDrawMenuBorder(expected.DC(), pMenu, rect);
        else if (r.frame != NULL)
            r.frame->DrawFrame(expected.DC(), rect, 0);
        EXPECT_TRUE(drawn.Bytes() == expected.Bytes()) << r.name;
        if (r.frame != NULL && r.frame != kOffice2003)
            EXPECT_NE(CodeAt(drawn, 0, 20).first, -1) << r.name << ": the frame is drawn";

        bar.m_pPanel = NULL;
        bar.m_pCategory = NULL;
    }
    // Without their own images the application menu takes the popup frame, the quick access
    // menu and the mini toolbar go on to the later kinds (here: no panel, the popup frame).
    p->StyleType = 20;
    p->CtrlRibbonMainBack.CleanUp();
    p->CtrlRibbonBorderQAT.CleanUp();
    p->CtrlRibbonBorderFloaty.CleanUp();
    for (Kind kind : {MainPanel, QuickAccess, MiniToolbar})
    {
        CQVTPRibbonPanelMenu ribbonMenu;
        CQVTPRibbonPanelMenuBar& bar = ribbonMenu.m_wndRibbonBar;
        bar.m_bQATPopup = kind == QuickAccess;
        bar.m_bIsFloaty = kind == MiniToolbar;
        bar.m_pPanel = kind == MainPanel ? &mainPanel : NULL;
        Surface drawn(40, 40), expected(40, 40);
        p->OnDrawMenuBorder(drawn.DC(), &ribbonMenu, rect);
        p->CtrlPopupBorder.DrawFrame(expected.DC(), rect, 0);
        EXPECT_TRUE(drawn.Bytes() == expected.Bytes()) << kind;
        bar.m_pPanel = NULL;
    }
}

// The rarely-used items' image column: one pixel left of the rect, two pixels, the menu image and
// its margins wide, in the rarely-used brush; with the style not in force the Office 2003 drawing
// comes first and the brush over the column after it.
TEST_F(BarsPaintTest, RarelyUsedColumnSpansTheMenuImage)
{
    const int width = 2 + CQVTPToolBar::GetMenuImageSize().cx;
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    p->ColorBarBackgroundDark = RGB(200, 100, 50);
    p->BrushBarBackgroundDark.DeleteObject();
    p->BrushBarBackgroundDark.CreateSolidBrush(p->ColorBarBackgroundDark);
    const int column = width + 2 * p->GetMenuImageMargin();
    Surface s(80, 20);
    p->OnDrawMenuImageRectBorder(s.DC(), CRect(10, 0, 70, 20));
    EXPECT_EQ(s.At(8, 10), kBack);
    EXPECT_EQ(s.At(9, 10), RGB(200, 100, 50));
    EXPECT_EQ(s.At(9 + column - 1, 10), RGB(200, 100, 50));
    EXPECT_EQ(s.At(9 + column, 10), kBack);

    ForEachNoStyleCondition([&](CQVTPVisualManager2007* q, CQVTPVisualManager2003& office2003, const char* name) {
        ASSERT_TRUE(q->BrushBarBackgroundDark.GetSafeHandle() != NULL) << name;
        const COLORREF rarely = BrushColour(q->BrushBarBackgroundDark);
        const int columnOlder = width + 2 * q->GetMenuImageMargin();
        Surface a(80, 20), b(80, 20);
        q->OnDrawMenuImageRectBorder(a.DC(), CRect(10, 0, 70, 20));
        office2003.OnDrawMenuImageRectBorder(b.DC(), CRect(10, 0, 70, 20));
        for (int x = 0; x < 80; x++)
        {
            const BOOL inColumn = x >= 9 && x < 9 + columnOlder;
            EXPECT_EQ(a.At(x, 10), inColumn ? rarely : b.At(x, 10)) << name << " at " << x;
        }
    });
}

// Menu item texts take the style's menu colours.
TEST_F(BarsPaintTest, MenuItemTextColours)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorMenuText = RGB(1, 0, 0);
    p->ColorMenuTextHighlighted = RGB(2, 0, 0);
    p->ColorMenuTextDisabled = RGB(3, 0, 0);
    CQVTPToolbarMenuButton button(200, NULL, -1, _T("Item"));
    EXPECT_EQ(p->GetMenuItemTextColor(&button, FALSE, FALSE), RGB(1, 0, 0));
    EXPECT_EQ(p->GetMenuItemTextColor(&button, TRUE, FALSE), RGB(1, 0, 0));
    EXPECT_EQ(p->GetMenuItemTextColor(&button, TRUE, TRUE), RGB(3, 0, 0));
    EXPECT_EQ(p->GetHighlightedMenuItemTextColor(&button), RGB(2, 0, 0));
}

// ---- mini frames ------------------------------------------------------------------------------

// A floating toolbar's caption is the flat inactive caption whether its frame is active or not;
// another bar's caption is the caption gradient (the caption colour at the bottom, 95 % of it at
// the top when active; 115 % of the inactive colour at the bottom when inactive).
TEST_F(BarsPaintTest, MiniFrameCaptionFlatOnlyForAToolbar)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    const CQVTPGlobalData& G = qvtpGlobalData;
    HostWindow host;
    WindowedBar<CQVTPToolBar> toolBar(&host.wnd, CRect(0, 0, 100, 30));
    WindowedBar<CQVTPDockingControlBar> pane(&host.wnd, CRect(0, 40, 100, 140));
    for (BOOL active : {FALSE, TRUE})
    {
        CQVTPMiniFrameWnd frame;
        frame.m_hEmbeddedBar = toolBar.bar.GetSafeHwnd();
        Surface s(60, 64);
        EXPECT_EQ(p->OnFillMiniFrameCaption(s.DC(), CRect(0, 0, 60, 64), &frame, active), G.ColorInactiveCaptionText);
        EXPECT_EQ(s.At(30, 0), G.ColorInactiveCaption) << active;
        EXPECT_EQ(s.At(30, 63), G.ColorInactiveCaption) << active;

        frame.m_hEmbeddedBar = pane.bar.GetSafeHwnd();
        Surface g(60, 64);
        EXPECT_EQ(p->OnFillMiniFrameCaption(g.DC(), CRect(0, 0, 60, 64), &frame, active),
                  active ? G.ColorCaptionText : G.ColorInactiveCaptionText);
        const COLORREF base = active ? G.ColorActiveCaption : G.ColorInactiveCaption;
        const COLORREF other = CQVTPDrawManager::ScaleColor(base, active ? 95 : 115);
        EXPECT_TRUE(Near(g.At(30, 63), active ? base : other)) << active;
        EXPECT_TRUE(Near(g.At(30, 0), active ? other : base)) << active;
        frame.m_hEmbeddedBar = NULL;
    }
}

// A floating tasks pane's frame gets the floating toolbar's two rings; any other mini frame the
// Office XP border.
TEST_F(BarsPaintTest, TasksPaneMiniFrameBorderHasTwoRings)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPToolBar toolBar;
    CQVTPTaskPaneMiniFrameWnd tasksFrame;
    CQVTPMiniFrameWnd plainFrame;
    const CRect rect(0, 0, 30, 30), sizes(3, 3, 3, 3);
    Surface tasks(30, 30), rings(30, 30), plain(30, 30), older(30, 30);
    p->OnDrawMiniFrameBorder(tasks.DC(), &tasksFrame, rect, sizes);
    p->OnDrawFloatingToolbarBorder(rings.DC(), &toolBar, rect, sizes);
    EXPECT_TRUE(tasks.Bytes() == rings.Bytes());
    p->OnDrawMiniFrameBorder(plain.DC(), &plainFrame, rect, sizes);
    p->CQVTPVisualManagerXP::OnDrawMiniFrameBorder(older.DC(), &plainFrame, rect, sizes);
    EXPECT_TRUE(plain.Bytes() == older.Bytes());
    EXPECT_FALSE(plain.Bytes() == tasks.Bytes());
}

// ---- outlook bar ----------------------------------------------------------------------------------

// The outlook bar's splitter: its style image, or without it the caption-bar gradient between a
// line of the toolbar's bottom-line colour along the top and one along the bottom; the caption's
// text takes the style's outlook caption colour over the Office 2003 fill.
TEST_F(BarsPaintTest, OutlookSplitterAndCaption)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    Surface s(60, 12);
    p->OnDrawOutlookBarSplitter(s.DC(), CRect(0, 2, 60, 10));
    EXPECT_EQ(CodeAt(s, 10, 6).first, CodeOf(L"OUTLOOK_SPLITTER"));
    EXPECT_EQ(CodeAt(s, 10, 1).first, -1);

    p->CtrlOutlookSplitter.CleanUp();
    LOGPEN lp = {};
    p->PenToolBarBottomLine.GetLogPen(&lp);
    Surface g(60, 12);
    p->OnDrawOutlookBarSplitter(g.DC(), CRect(0, 2, 60, 10));
    EXPECT_EQ(g.At(5, 2), lp.lopnColor);
    EXPECT_EQ(g.At(5, 9), lp.lopnColor);
    EXPECT_NE(g.At(5, 5), kBack);
    EXPECT_EQ(g.At(5, 10), kBack);

    p->ColorOutlookCaptionText = RGB(9, 8, 7);
    COLORREF text = 0, older = 0;
    Surface a(60, 20), b(60, 20);
    p->OnFillOutlookBarCaption(a.DC(), CRect(0, 0, 60, 20), text);
    p->CQVTPVisualManager2003::OnFillOutlookBarCaption(b.DC(), CRect(0, 0, 60, 20), older);
    EXPECT_EQ(text, RGB(9, 8, 7));
    EXPECT_TRUE(a.Bytes() == b.Bytes());
}
