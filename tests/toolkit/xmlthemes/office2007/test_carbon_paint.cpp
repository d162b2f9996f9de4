// The Carbon look's painting over the generated Carbon style: caption buttons, the caption and
// its button layout, bar, menu and tab rules, item-list and grid colours and the ribbon panels.
// Which image and state a painter chose is read from the style images' code colours.
#include "styles_fixture.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPCaptionButton.h"
#include "QVTPFrameImpl.h"
#include "QVTPColorBar.h"
#include "QVTPGlobalUtils.h"
#include "QVTPGridColors.h"
#include "QVTPGridCtrl.h"
#include "QVTPItemList.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonPanel.h"
#include "QVTPVisualManagerCarbon.h"

#include <cstdlib>

namespace {

// CodeAt reads this colour as "nothing painted", and several tests compare pixels with it
// directly. It has to stay equal to what a fresh Surface holds, or untouched pixels would be
// decoded as image codes.
const COLORREF kBack = RGB(1, 2, 3);
// All 32 bits set is the "no colour" answer here. It differs from 0xFF000000, the value the link
// colour test expects before a document has set anything, so the two can't be swapped.
const COLORREF kNone = (COLORREF)-1;

// A plain top-level window for the operations that ask a window for its style and borders.
class PlainWindow
{
public:
    // STATIC is a window class the system registers itself, so nothing has to be registered first.
    // The default style lacks WS_VISIBLE, so no window appears on screen while the tests run.
    explicit PlainWindow(DWORD dwStyle = WS_OVERLAPPEDWINDOW)
    {
        m_wnd.Attach(::CreateWindowEx(0, _T("STATIC"), _T("w"), dwStyle, 0, 0, 300, 200, NULL, NULL, NULL, NULL));
    }
    // Detach runs first and hands its handle to DestroyWindow. The CWnd member is then empty when
    // its own destructor runs, so the window is destroyed once.
    ~PlainWindow() { ::DestroyWindow(m_wnd.Detach()); }
    CWnd* Get() { return &m_wnd; }

private:
    CWnd m_wnd;
};

// A 32-bit bitmap of a given size, for renderers whose image size a test sets.
class SizedBitmap
{
public:
    SizedBitmap(int cx, int cy)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes a top-down bitmap, with row 0 at the top of the picture.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        // The pixel memory belongs to the section and goes with DeleteObject, so bits is not freed
        // separately. Nothing is written into it, because the tests need the bitmap for its size
        // and not for its picture.
        m_hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
    }
    ~SizedBitmap() { ::DeleteObject(m_hbm); }
    // Ownership stays with this object: a caller must not delete the handle, nor use it after the
    // SizedBitmap is gone.
    HBITMAP Get() const { return m_hbm; }

private:
    HBITMAP m_hbm;
};

// Overriding this one query is enough to steer OnDrawRibbonPanel to its backstage case without
// building a ribbon. MainPanel does the same for the main panel.
class BackstagePanel : public CQVTPRibbonPanel
{
public:
    BOOL IsBackstagePanel() const override { return TRUE; }
};

class MainPanel : public CQVTPRibbonPanel
{
public:
    BOOL IsMainPanel() const override { return TRUE; }
};

} // namespace

class CarbonPaintTest : public StylesTest
{
protected:
    void SetUp() override
    {
        StylesTest::SetUp();
        // The depth is saved after the base SetUp, so TearDown returns to the value the fixture
        // itself established.
        m_bpp = qvtpGlobalData.BitsPerPixel;
    }
    void TearDown() override
    {
        // The steps undo SetUp in reverse: the manager goes first, then the depth returns, then
        // the base fixture cleans up. A test that called DropStyle therefore needs no restoring of
        // its own.
        CQVTPVisualManager::SetDefaultManager(NULL);
        qvtpGlobalData.BitsPerPixel = m_bpp;
        StylesTest::TearDown();
    }
    static CQVTPVisualManagerCarbon* InstallCarbon()
    {
        // Setting the default class comes first, as GetInstance then returns an object of that
        // class. The cast is unchecked and relies on this order. The object isn't the caller's to
        // delete; TearDown lets go of it with SetDefaultManager(NULL).
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
        return (CQVTPVisualManagerCarbon*)CQVTPVisualManager::GetInstance();
    }
    static int CarbonCodeOf(const wchar_t* name) { return CodeOf(kStyleCodes_carbon, name); }
    // Splits a pixel into the image code and the state index that the style images carry in their
    // colours. Unpainted pixels give {-1, -1}, so a table can expect -1 for "nothing drawn".
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        if (clr == kBack)
            return {-1, -1};
        return {CodeIn(clr), StateIn(clr)};
    }
    // Drops the style as a 256-colour screen does.
    void DropStyle(CQVTPVisualManagerCarbon* p)
    {
        // The depth must change before OnUpdateSystemColors, which decides from it whether the
        // style stays loaded. TearDown restores the old depth.
        qvtpGlobalData.BitsPerPixel = 8;
        p->OnUpdateSystemColors();
    }
    int m_bpp = 32;
};

// ---- window frames and captions -------------------------------------------------------------

TEST_F(CarbonPaintTest, CaptionButtonBacksAndDimmedGlyphs)
{
    // A 30 x 24 button: the 10 x 10 glyph stands centred at (10, 7), its code on one of its pixels;
    // the back's interior code at (5, 20).
    const struct
    {
        const char* name;
        UINT command;
        // In these rows 0 is normal, 1 pressed and 2 hot.
        int state;
        BOOL active, enabled;
        // The hot close button has a back image of its own, while a pressed minimize button takes
        // the second state of the shared hot image. That is why both the code and the state are
        // listed.
        const wchar_t* back;
        int backState;
        const wchar_t* glyph;
        // Dimming needs an inactive or disabled button in state 0. The last two rows show that a
        // hot or pressed button keeps its full glyph even in an inactive window.
        BOOL dimmed;
    } rows[] = {
        {"normal close", SC_CLOSE, 0, TRUE, TRUE, L"SYS_BTN_BACK_C", 0, L"SYS_BTN_CLOSE", FALSE},
        {"hot close", SC_CLOSE, 2, TRUE, TRUE, L"SYS_BTN_BACK_C_H", 0, L"SYS_BTN_CLOSE", FALSE},
        {"pressed minimize", SC_MINIMIZE, 1, TRUE, TRUE, L"SYS_BTN_BACK_H", 1, L"SYS_BTN_MINIMIZE", FALSE},
        {"normal maximize", SC_MAXIMIZE, 0, TRUE, TRUE, L"SYS_BTN_BACK", 0, L"SYS_BTN_MAXIMIZE", FALSE},
        {"inactive restore", SC_RESTORE, 0, FALSE, TRUE, L"SYS_BTN_BACK", 0, L"SYS_BTN_RESTORE", TRUE},
        {"disabled help", SC_CONTEXTHELP, 0, TRUE, FALSE, L"SYS_BTN_BACK", 0, L"SYS_BTN_HELP", TRUE},
        {"inactive but hot close", SC_CLOSE, 2, FALSE, TRUE, L"SYS_BTN_BACK_C_H", 0, L"SYS_BTN_CLOSE", FALSE},
        {"inactive but pressed minimize", SC_MINIMIZE, 1, FALSE, TRUE, L"SYS_BTN_BACK_H", 1, L"SYS_BTN_MINIMIZE", FALSE},
    };
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    ASSERT_TRUE(p->StyleLoaded);
    for (const auto& r : rows)
    {
        Surface s(40, 30);
        p->DrawNcBtn(s.DC(), CRect(0, 0, 30, 24), r.command, r.state, FALSE, r.active, FALSE, r.enabled);
        // The point (5, 20) is left of and below the glyph square (10, 7)-(20, 17), so it shows
        // the back alone.
        const auto back = CodeAt(s, 5, 20);
        EXPECT_EQ(back.first, CarbonCodeOf(r.back)) << r.name;
        EXPECT_EQ(back.second, r.backState) << r.name;
        // The same button, active and enabled, shows the glyph's own colour.
        Surface full(40, 30);
        p->DrawNcBtn(full.DC(), CRect(0, 0, 30, 24), r.command, r.state, FALSE, TRUE, FALSE, TRUE);
        // The glyph's code pixel is searched for in the undimmed drawing, because blending would
        // change its colour and make the code unreadable in the first one. FindCode reports x = -1
        // when the code is absent.
        const CPoint pt = FindCode(full, CRect(10, 7, 20, 17), CarbonCodeOf(r.glyph));
        ASSERT_NE(pt.x, -1) << r.name;
        const COLORREF glyph = full.At(pt.x, pt.y);
        ASSERT_EQ(CodeIn(glyph), CarbonCodeOf(r.glyph)) << r.name;
        EXPECT_EQ(StateIn(glyph), 0) << r.name << ": the strip's first image";
        // The back's colour at this clear spot stands for the colour beneath the glyph pixel,
        // which is covered and can't be read.
        const COLORREF under = s.At(5, 20);
        const COLORREF seen = s.At(pt.x, pt.y);
        const int alpha = r.dimmed ? 189 : 255;
        for (int shift : {0, 8, 16})
        {
            const int g = (glyph >> shift) & 0xFF, b = (under >> shift) & 0xFF, v = (seen >> shift) & 0xFF;
            // Ordinary source-over blending, checked per channel. With a glyph channel of 200, a
            // back of 100 and alpha 189 it gives (200 * 189 + 100 * 66) / 255 = 174; with alpha
            // 255 it gives 200. The tolerance of 1 allows for different rounding.
            const int expected = (g * alpha + b * (255 - alpha)) / 255;
            EXPECT_LE(std::abs(v - expected), 1) << r.name << " channel " << shift;
        }
    }
}

TEST_F(CarbonPaintTest, MinimizedCaptionTakesItsShortPictureWithoutButtons)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    // The row for the minimized window expects state 1, which needs a second picture in the image.
    ASSERT_EQ(p->CtrlMainBorderCaption.GetStateCount(), 2);
    CSize border(0, 0);
    // Border and caption sizes come from the system, so the heights below are computed. With a
    // border of 8 and a caption of 23, for example, the minimized row is 18 high, under the 31 of
    // both together, and the full one is 33.
    qvtpGlobalUtils.GetFrameBorderSize(border, WS_OVERLAPPEDWINDOW);
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    const struct
    {
        const char* name;
        DWORD style;
        int height;
        int captionState, captionRow;
        BOOL buttons, edge;
    } rows[] = {
        // Lower than border plus caption, minimized: the second picture, nothing else.
        {"minimized", WS_MINIMIZE, border.cy + 10, 1, 8 + (border.cy - 2) / 2, FALSE, FALSE},
        {"full caption", 0, border.cy + cyCaption + 2, 0, 10, TRUE, TRUE},
    };
    for (const auto& r : rows)
    {
        CQVTPFrameCaptionButton close(CQVTPFrameImpl::HitClose);
        close.SetRect(CRect(250, 2, 280, r.height - 2));
        // This flag makes the test look for the hot close back, SYS_BTN_BACK_C_H, a code that
        // nothing else in the caption is expected to show.
        close.m_bFocused = TRUE;
        CObList buttons;
        // CObList stores the pointer and does not delete its elements, so a button on the stack
        // can be listed.
        buttons.AddTail(&close);
        // The surface is wider than the 300-pixel caption, which leaves column 305 free to reveal
        // drawing past its end.
        Surface s(320, 60);
        p->DrawNcCaption(s.DC(), CRect(0, 0, 300, r.height), WS_OVERLAPPEDWINDOW | r.style, 0, _T(""), _T(""), NULL,
                         FALSE, TRUE, FALSE, buttons);
        const auto caption = CodeAt(s, 150, r.captionRow);
        EXPECT_EQ(caption.first, CarbonCodeOf(L"MAINBRD_CAPTION")) << r.name;
        EXPECT_EQ(caption.second, r.captionState) << r.name;
        // Comparing the two truth values checks both directions: the hot back must be there when
        // buttons are expected and absent when they are not. Column 255 lies five pixels inside
        // the button.
        EXPECT_EQ(CodeAt(s, 255, r.height / 2).first == CarbonCodeOf(L"SYS_BTN_BACK_C_H"), r.buttons != FALSE)
            << r.name;
        // The top/bottom edge: its interior code six rows above the bottom.
        EXPECT_EQ(CodeAt(s, 150, r.height - 6).first == CarbonCodeOf(L"MAINBRD_TB"), r.edge != FALSE) << r.name;
        EXPECT_EQ(s.At(305, 5), kBack) << r.name << ": nothing beyond the caption";
    }
}

TEST_F(CarbonPaintTest, CaptionButtonsLaidOutFromTheirBackSizes)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    // Backs of 27 x 20 and a 43 x 20 close back.
    SizedBitmap normal(27, 20), close(43, 20);
    // Both renderers already hold images from the loaded style, so they are emptied before being
    // created again with known sizes.
    p->CtrlSysBtnBack[0].CleanUp();
    p->CtrlSysBtnBackCloseLive[0].CleanUp();
    // The image rectangle covers the whole bitmap, so the back's natural size is 27 x 20. That is
    // the size the layout is expected to use.
    ASSERT_TRUE(p->CtrlSysBtnBack[0].Create(
        CQVTPControlRendererParams(normal.Get(), kNone, CRect(0, 0, 27, 20), CRect(2, 2, 2, 2))));
    ASSERT_TRUE(p->CtrlSysBtnBackCloseLive[0].Create(
        CQVTPControlRendererParams(close.Get(), kNone, CRect(0, 0, 43, 20), CRect(2, 2, 2, 2))));

    PlainWindow wnd;
    CSize border(0, 0);
    qvtpGlobalUtils.GetWindowBorderSize(border, wnd.Get()->GetSafeHwnd());
    const CRect rectCaption(10, 30, 300, 60);
    const struct
    {
        const char* name;
        DWORD style;
        // The top edge depends on the window state: raised by the border height normally, so 22
        // for a border of 8, then 2 pixels above the caption rectangle when maximized, and 0 when
        // minimized.
        int top;
    } rows[] = {
        {"normal", 0, 30 - border.cy},
        {"maximized", WS_MAXIMIZE, 28},
        {"minimized", WS_MINIMIZE, 0},
    };
    for (const auto& r : rows)
    {
        // Both state bits are cleared before the row's own is set, so no row inherits the state of
        // the one before it.
        wnd.Get()->ModifyStyle(WS_MAXIMIZE | WS_MINIMIZE, r.style);
        CQVTPFrameCaptionButton bClose(CQVTPFrameImpl::HitClose), bMax(CQVTPFrameImpl::HitMaximize),
            bMin(CQVTPFrameImpl::HitMinimize);
        CObList buttons;
        // The list order is the layout order from the right: close, then maximize, then minimize.
        buttons.AddTail(&bClose);
        buttons.AddTail(&bMax);
        buttons.AddTail(&bMin);
        EXPECT_TRUE(p->OnUpdateNcButtons(wnd.Get(), buttons, rectCaption)) << r.name;
        // 43 + 27 + 27 = 97 pixels, ending 2 pixels right of the caption.
        EXPECT_EQ(bClose.GetRect(), CRect(259, r.top, 302, r.top + 20)) << r.name;
        // From the right end at 302 each width is taken off in turn: 302 - 43 = 259, 259 - 27 =
        // 232 and 232 - 27 = 205.
        EXPECT_EQ(bMax.GetRect(), CRect(232, r.top, 259, r.top + 20)) << r.name;
        EXPECT_EQ(bMin.GetRect(), CRect(205, r.top, 232, r.top + 20)) << r.name;
    }
    CObList none;
    // Without a window and buttons there is nothing to lay out, and the answer is FALSE.
    EXPECT_FALSE(p->OnUpdateNcButtons(NULL, none, rectCaption));
}

TEST_F(CarbonPaintTest, RoundedRegionsAndTheFallBackWithoutTheStyle)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    if (qvtpGlobalData.IsGlassOn())
        GTEST_SKIP() << "desktop composition reported on";
    // A popup window gets the frame's corners of 9 (the Office 2007 look gives menus 3): the
    // pixel (2, 0) lies outside a 9-pixel corner, inside a 3-pixel one.
    PlainWindow popup(WS_POPUP);
    ASSERT_TRUE(p->OnSetWindowRegion(popup.Get(), 300, 200));
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first. A
    // result of ERROR means the window has no region.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(popup.Get()->GetSafeHwnd(), hRgn), ERROR);
    EXPECT_FALSE(::PtInRegion(hRgn, 2, 0));
    EXPECT_TRUE(::PtInRegion(hRgn, 150, 0));
    ::DeleteObject(hRgn);

    PlainWindow frame;
    CObList buttons;
    EXPECT_TRUE(p->OnNcPaint(frame.Get(), buttons, CRect()));
    EXPECT_FALSE(p->OnNcPaint(NULL, buttons, CRect()));
    // Without the style both calls answer FALSE, for the same window that was accepted above.
    DropStyle(p);
    EXPECT_FALSE(p->OnNcPaint(frame.Get(), buttons, CRect())) << "the system paints";
    EXPECT_FALSE(p->OnUpdateNcButtons(frame.Get(), buttons, CRect(0, 0, 100, 20)));
}

// ---- bars, menus and tabs -----------------------------------------------------------------------

TEST_F(CarbonPaintTest, ColorGridButtonFaces)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    CQVTPColorBar bar;
    // These bits go into the button's m_nStyle, singly and combined. In the rows, D without C
    // suppresses the face even when P is set, and D with C gives face 0 whatever else is given.
    const UINT C = 0x10000, P = 0x20000, D = 0x40000;
    const struct
    {
        UINT style;
        int state;
        // The state index within TB_BTN. Without C, P gives 2 and state 2 gives 1, while state 1
        // draws nothing. With C, P still gives 2, but states 2 and 1 give 4 and 3.
        int face; // -1: nothing drawn
    } rows[] = {
        {P, 0, 2}, {0, 2, 1}, {0, 1, -1}, {0, 0, -1}, {D, 2, -1}, {D | P, 1, -1},
        {C | P, 0, 2}, {C, 2, 4}, {C, 1, 3}, {C, 0, -1}, {C | D, 0, 0}, {C | D | P, 2, 0},
    };
    for (const auto& r : rows)
    {
        CQVTPToolbarButton button;
        // The button knows its bar through this pointer, so the bar is declared outside the loop
        // and outlives the buttons.
        button.m_pWndParent = &bar;
        button.m_nStyle = r.style;
        Surface s(30, 30);
        p->OnFillButtonInterior(s.DC(), &button, CRect(0, 0, 30, 30), r.state);
        const auto face = CodeAt(s, 15, 15);
        if (r.face < 0)
            EXPECT_EQ(face.first, -1) << std::hex << r.style << " state " << r.state;
        else
        {
            EXPECT_EQ(face.first, CarbonCodeOf(L"TB_BTN")) << std::hex << r.style << " state " << r.state;
            EXPECT_EQ(face.second, r.face) << std::hex << r.style << " state " << r.state;
        }
    }
}

TEST_F(CarbonPaintTest, TabTextColoursAndMargins)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    // Three different reds let the returned value tell which member was chosen.
    p->ColorTabTextActive = RGB(10, 0, 0);
    p->ColorTabTextInactive = RGB(20, 0, 0);
    p->ColorSeparator = RGB(30, 0, 0);
    const COLORREF A = RGB(10, 0, 0), I = RGB(20, 0, 0), S = RGB(30, 0, 0);
    // The rows fix the precedence. A tab's own text colour wins. For code 4 a back colour then
    // cancels the style's text colour, but for code 8 it doesn't.
    const struct
    {
        const char* name;
        int styleCode;
        int tab; // the active tab is 0
        // Passed to GetTabTextColor separately from the index, so the two may disagree. The last
        // row asks for the active index as inactive and still gets the colour of the active tab.
        BOOL active;
        COLORREF own, back;
        COLORREF expected;
    } rows[] = {
        {"classic strip, active tab: the strip's own colour", 0, 0, TRUE, kNone, kNone, kNone},
        {"classic strip, other tab", 0, 1, FALSE, kNone, kNone, kNone},
        {"tab with a text colour of its own", 4, 1, FALSE, RGB(1, 1, 1), kNone, RGB(1, 1, 1)},
        {"code 4, active tab", 4, 0, TRUE, kNone, kNone, A},
        {"code 4, active tab with a back colour", 4, 0, TRUE, kNone, RGB(2, 2, 2), kNone},
        {"code 5, inactive", 5, 1, FALSE, kNone, kNone, I},
        {"code 6, inactive", 6, 1, FALSE, kNone, kNone, I},
        {"code 5, active", 5, 0, TRUE, kNone, kNone, kNone},
        {"code 8, inactive", 8, 1, FALSE, kNone, kNone, S},
        {"code 8, active", 8, 0, TRUE, kNone, kNone, I},
        {"code 8, inactive with a back colour", 8, 1, FALSE, kNone, RGB(2, 2, 2), S},
        {"code 8, the active index asked as inactive, with a back colour", 8, 0, FALSE, kNone, RGB(2, 2, 2), I},
    };
    for (const auto& r : rows)
    {
        CQVTPBaseTabWnd tabs;
        tabs.m_nStyleCode = r.styleCode;
        tabs.AddTab(NULL, _T("a"));
        tabs.AddTab(NULL, _T("b"));
        tabs.m_nActiveTab = 0;
        tabs.SetTabTextColor(r.tab, r.own);
        tabs.SetTabBkColor(r.tab, r.back);
        EXPECT_EQ(p->GetTabTextColor(&tabs, r.tab, r.active), r.expected) << r.name;
    }
    CQVTPBaseTabWnd tabs;
    // The margin of 3 applies for FALSE with the style loaded. TRUE, or a dropped style, gives -1.
    EXPECT_EQ(p->GetTabsMargin(&tabs, FALSE), 3);
    EXPECT_EQ(p->GetTabsMargin(&tabs, TRUE), -1);
    DropStyle(p);
    EXPECT_EQ(p->GetTabsMargin(&tabs, FALSE), -1);
    // Code 4 with the active tab returned ColorTabTextActive in the table above, so the change in
    // the answer comes from the missing style.
    tabs.m_nStyleCode = 4;
    EXPECT_EQ(p->GetTabTextColor(&tabs, 0, TRUE), kNone) << "no style: the strip's own colour";
}

TEST_F(CarbonPaintTest, MenuLabelAndGutterlessMenu)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    // With no group text colour the label falls back to the bar text colour.
    p->ColorMenuGroupText = kNone;
    Surface s(20, 20);
    EXPECT_EQ(p->OnDrawMenuLabel(s.DC(), CRect(0, 0, 10, 10)), qvtpGlobalData.ColorBarText);
    p->ColorMenuGroupText = RGB(5, 6, 7);
    EXPECT_EQ(p->OnDrawMenuLabel(s.DC(), CRect(0, 0, 10, 10)), RGB(5, 6, 7));

    // Without a gutter only the clip rectangle gets the menu's light brush.
    p->BrushMenuLight.DeleteObject();
    // An MFC GDI wrapper must be empty before a new brush is created in it, which is why the old
    // one is deleted first.
    p->BrushMenuLight.CreateSolidBrush(RGB(40, 41, 42));
    CQVTPPopupMenuBar bar;
    bar.m_bNoImageGutter = TRUE;
    Surface m(60, 40);
    // The bar is 60 wide and the clip rectangle 30, so columns 2 and 20 are filled and column 45
    // keeps the background.
    p->OnFillBarBackground(m.DC(), &bar, CRect(0, 0, 60, 40), CRect(0, 0, 30, 40));
    EXPECT_EQ(m.At(2, 20), RGB(40, 41, 42));
    EXPECT_EQ(m.At(20, 20), RGB(40, 41, 42));
    EXPECT_EQ(m.At(45, 20), kBack);
    // A bar on glass is black, even without the style.
    DropStyle(p);
    bar.m_bOnGlass = TRUE;
    Surface g(20, 20);
    p->OnFillBarBackground(g.DC(), &bar, CRect(0, 0, 10, 10), CRect(0, 0, 10, 10));
    EXPECT_EQ(g.At(5, 5), RGB(0, 0, 0));
}

// ---- item lists, grid and ribbon ------------------------------------------------------------------

TEST_F(CarbonPaintTest, ItemListColours)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    CQVTPGlobalData& G = qvtpGlobalData;
    p->ColorToolBarSeparatorLight = RGB(70, 71, 72);
    p->ColorMenuTextDisabled = RGB(80, 81, 82);
    CQVTPItemList plain, themed;
    themed.m_bThemedInDialog = TRUE;
    // A list in neither themed mode keeps the base colours.
    EXPECT_EQ(p->GetItemListGroupColor(&plain), G.ColorBtnFace);
    EXPECT_EQ(p->GetItemListTextColor(&plain), kNone);
    EXPECT_EQ(p->GetItemListDisabledTextColor(&plain), G.ColorGrayText);
    EXPECT_EQ(p->GetItemListGroupColor(&themed), RGB(70, 71, 72));
    EXPECT_EQ(p->GetItemListGroupTextColor(&themed), G.ColorBarText);
    EXPECT_EQ(p->GetItemListTextColor(&themed), G.ColorBarText);
    EXPECT_EQ(p->GetItemListDisabledTextColor(&themed), RGB(80, 81, 82));
    EXPECT_EQ(p->GetItemListCommandTextColor(&themed), RGB(96, 160, 224)) << "ActionText of the document";
    p->ColorActionText = 0xFF000000;
    EXPECT_EQ(p->GetItemListCommandTextColor(&themed), G.ColorHotLight) << "no action colour";

    p->BrushDlgBack.DeleteObject();
    p->BrushDlgBack.CreateSolidBrush(RGB(50, 51, 52));
    p->ColorDlgBack = RGB(50, 51, 52);
    Surface s(20, 20);
    CRect rect(0, 0, 10, 10);
    // Starts at zero so that the later check shows the call wrote the back colour through it.
    COLORREF clrBack = 0;
    EXPECT_EQ(p->OnFillItemListBackground(s.DC(), &themed, rect, clrBack), G.ColorBarText);
    EXPECT_EQ(clrBack, RGB(50, 51, 52));
    EXPECT_EQ(s.At(5, 5), RGB(50, 51, 52));
    EXPECT_EQ(p->OnFillItemListGroupBackground(s.DC(), &themed, rect), RGB(70, 71, 72));
}

TEST_F(CarbonPaintTest, GridColoursAndRows)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    CQVTPGlobalData& G = qvtpGlobalData;
    CQVTPGridColors colors;
    // No grid is needed for the colours: the NULL pointer is accepted and the structure is filled
    // from the manager and the global data.
    EXPECT_TRUE(p->GetGridColors(NULL, colors));
    EXPECT_EQ(colors.m_clrBackground, RGB(58, 60, 64)) << "BarFace of the document";
    EXPECT_EQ(colors.m_clrText, G.ColorBarText);
    EXPECT_EQ(colors.m_clrHorzLine, G.ColorBarShadow);
    EXPECT_EQ(colors.m_EvenColors.m_clrBackground, p->ColorToolBarGradientDark);
    EXPECT_EQ(colors.m_EvenColors.m_clrGradient, kNone);
    EXPECT_EQ(colors.m_EvenColors.m_clrText, RGB(228, 230, 234)) << "toolbar text of the document";
    EXPECT_EQ(colors.m_SelColors.m_clrBackground, p->ColorHighlightGradientLight) << "combo button finish";
    EXPECT_EQ(colors.m_SelColors.m_clrGradient, p->ColorHighlightGradientDark) << "combo button start";
    EXPECT_EQ(colors.m_SelColors.m_clrBorder, p->ColorHighlightDnGradientDark) << "combo button start pressed";
    EXPECT_EQ(colors.m_HeaderSelColors.m_clrBorder, p->ColorComboBtnBorder);
    EXPECT_EQ(colors.m_LeftOffsetColors.m_clrBorder, G.ColorBarShadow);

    // Report rows: a marked, unselected row fills nothing and still takes the marked text.
    p->ReportRowHighlightColor = RGB(9, 8, 7);
    Surface s(20, 20);
    // The last two arguments are selected and marked. One surface serves all three calls, so the
    // selected row, the only one to paint, comes last.
    EXPECT_EQ(p->OnFillReportRow(NULL, s.DC(), CRect(0, 0, 10, 10), FALSE, TRUE), RGB(9, 8, 7));
    EXPECT_EQ(s.At(5, 5), kBack);
    EXPECT_EQ(p->OnFillReportRow(NULL, s.DC(), CRect(0, 0, 10, 10), FALSE, FALSE), kNone);
    EXPECT_EQ(p->OnFillReportRow(NULL, s.DC(), CRect(0, 0, 10, 10), TRUE, FALSE), G.ColorTextHilite);
    EXPECT_EQ(s.At(5, 5), G.ColorHilite);

    Surface b(20, 20);
    p->OnDrawGridSelectionBorder(NULL, b.DC(), CRect(0, 0, 10, 10));
    EXPECT_EQ(b.At(0, 5), RGB(44, 116, 69)) << "the frame";
    COLORREF bar = 0, low = 0, high = 0;
    p->GetGridConditionalColors(NULL, bar, low, high);
    EXPECT_EQ(bar, RGB(50, 0, 0));
    EXPECT_EQ(low, RGB(174, 112, 0));
    EXPECT_EQ(high, RGB(0, 100, 0));
}

TEST_F(CarbonPaintTest, RibbonPanels)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    BackstagePanel backstage;
    Surface s(40, 40);
    EXPECT_EQ(p->OnDrawRibbonPanel(s.DC(), &backstage, CRect(0, 0, 40, 40), CRect(0, 30, 40, 40)), kNone);
    // Comparing with the bytes of a second blank surface catches a change at any pixel, not just
    // at sampled points.
    const std::vector<BYTE> untouched = Surface(40, 40).Bytes();
    EXPECT_TRUE(s.Bytes() == untouched) << "the backstage panel is not painted";
    MainPanel main;
    Surface m(40, 40);
    EXPECT_EQ(p->OnDrawRibbonPanel(m.DC(), &main, CRect(0, 0, 40, 40), CRect(0, 30, 40, 40)), RGB(228, 230, 234));
}

TEST_F(CarbonPaintTest, LinkColoursBeforeAndAfterTheDocument)
{
    // No style in the resource module: on a full-colour screen the link colours are still
    // answered, as "no colour" until a document sets them; only -1 becomes the hot-light colour.
    const HINSTANCE hOld = AfxGetResourceHandle();
    // kernel32.dll is loaded in every Win32 process, so the handle is valid, yet it has no Carbon
    // style. The swap spans just the installation, and the handle is back before the first
    // assertion, so a failure can't leave it changed.
    AfxSetResourceHandle(::GetModuleHandle(_T("kernel32.dll")));
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    AfxSetResourceHandle(hOld);
    ASSERT_FALSE(p->StyleLoaded);
    EXPECT_EQ(p->GetElementHotTextColor(NULL, TRUE), (COLORREF)0xFF000000);
    p->ColorLinkHotText = kNone;
    EXPECT_EQ(p->GetElementHotTextColor(NULL, TRUE), qvtpGlobalData.ColorHotLight2);

    // The resource handle is the original one again, so this update finds the style and loads it.
    p->OnUpdateSystemColors();
    ASSERT_TRUE(p->StyleLoaded);
    EXPECT_EQ(p->GetElementHotTextColor(NULL, FALSE), RGB(96, 160, 224)) << "LinkText of the document";
    EXPECT_EQ(p->GetHotLightColor(TRUE), qvtpGlobalData.ColorBarText);
}

// A renderer drawn again at a size it was drawn at before shows its images as they are now: a
// retint changes the linked images in place, and the drawing follows them.
TEST_F(CarbonPaintTest, RedrawAfterARetintShowsTheRetintedImages)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    // A reference to the manager's own renderer, not a copy, so the later retint is seen through
    // it.
    CQVTPControlRenderer& ctrl = p->CtrlMainBorderCaption;
    // At its natural size the first state's picture is drawn pixel for pixel.
    const CSize size = ctrl.GetParams().m_rectImage.Size();
    ASSERT_GT(size.cx, 0);
    auto imagePixels = [&] {
        // The bitmap is read anew on each call. A stored copy would hide whether the retint
        // changed the pixels in place.
        BITMAP bm = {};
        ::GetObject(ctrl.GetImages().GetImageWell(), sizeof(bm), &bm);
        std::vector<DWORD> bits((size_t)bm.bmWidth * bm.bmHeight);
        BITMAPINFO bmi = {};
        // Top-down rows at 32 bits need no padding, so pixel (x, y) is at y * bmWidth + x in the
        // buffer.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), bm.bmWidth, -bm.bmHeight, 1, 32, BI_RGB};
        HDC hdc = ::GetDC(NULL);
        ::GetDIBits(hdc, ctrl.GetImages().GetImageWell(), 0, bm.bmHeight, bits.data(), &bmi, DIB_RGB_COLORS);
        ::ReleaseDC(NULL, hdc);
        // Keeps the top-left size.cx by size.cy block, which is the first state's picture when the
        // bitmap holds several.
        std::vector<DWORD> first;
        for (int y = 0; y < size.cy; y++)
            for (int x = 0; x < size.cx; x++)
                first.push_back(bits[(size_t)y * bm.bmWidth + x]);
        return first;
    };
    auto expectDrawnAsImage = [&](const char* when) {
        const std::vector<DWORD> image = imagePixels();
        Surface s(size.cx, size.cy);
        ctrl.Draw(s.DC(), CRect(CPoint(0, 0), size), 0);
        int nOpaque = 0, nOther = 0;
        for (int y = 0; y < size.cy; y++)
            for (int x = 0; x < size.cx; x++)
            {
                const DWORD v = image[(size_t)y * size.cx + x];
                // Partly transparent pixels mix with the surface beneath, so exact equality holds
                // just for those with alpha 255.
                if ((v >> 24) != 0xFF)
                    continue;
                nOpaque++;
                // The DIB keeps red in the third byte and COLORREF keeps it in the lowest, so the
                // channels are reordered: 0xFF102030 becomes RGB(0x10, 0x20, 0x30), stored as
                // 0x00302010.
                if (s.At(x, y) != RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF))
                    nOther++;
            }
        // More than half the pixels must be opaque. Otherwise the comparison could pass having
        // looked at almost nothing.
        EXPECT_GT(nOpaque, size.cx * size.cy / 2) << when;
        EXPECT_EQ(nOther, 0) << when << ": pixels drawn other than the image's";
        return image;
    };
    const std::vector<DWORD> before = expectDrawnAsImage("as loaded");
    // Both drawings use the same size, which is the case where a picture kept from the first would
    // show the old colours.
    p->OnStyleColorsChanged(180, 0);
    const std::vector<DWORD> after = expectDrawnAsImage("retinted");
    EXPECT_NE(before, after) << "the retint changed nothing";
    p->OnStyleColorsChanged(0, 0);
    expectDrawnAsImage("back to the document's colours");
}
