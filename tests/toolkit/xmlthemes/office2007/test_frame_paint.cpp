// The Office 2007 look's caption buttons and caption, scroll bars, group boxes and push buttons:
// which style image and state each painter chooses, read from the images' code colours.
#include "styles_fixture.h"

#include "caption_glyph_shape.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPCaptionButton.h"
#include "QVTPFrameImpl.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPVisualManagerCarbon.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const COLORREF kBack = RGB(1, 2, 3);

} // namespace

class FramePaintTest : public StylesTest
{
protected:
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        if (clr == kBack)
            return {-1, -1};
        return {CodeIn(clr), StateIn(clr)};
    }
};

TEST_F(FramePaintTest, CaptionButtonBackAndGlyphRow)
{
    // A 30 x 24 button: the 10 x 10 glyphs fit inside the back's 3-pixel corners, so the normal
    // set is used; the glyph stands centred at (10, 7), its code on one of its pixels.
    const struct
    {
        const char* name;
        UINT command;
        int state;
        BOOL active, mdi, enabled;
        int styleType;
        const wchar_t* back; // nullptr: no back
        int backImage;
        const wchar_t* glyph;
        int row;
    } rows[] = {
        {"hot close", SC_CLOSE, 2, TRUE, FALSE, TRUE, 20, L"SYS_BTN_CLOSE_BACK", 0, L"SYS_BTN_CLOSE", 1},
        {"pressed minimize", SC_MINIMIZE, 1, TRUE, FALSE, TRUE, 20, L"SYS_BTN_BACK", 1, L"SYS_BTN_MINIMIZE", 2},
        {"normal maximize", SC_MAXIMIZE, 0, TRUE, FALSE, TRUE, 20, nullptr, 0, L"SYS_BTN_MAXIMIZE", 0},
        {"inactive restore", SC_RESTORE, 0, FALSE, FALSE, TRUE, 20, nullptr, 0, L"SYS_BTN_RESTORE", 3},
        {"disabled help", SC_CONTEXTHELP, 0, TRUE, FALSE, FALSE, 20, nullptr, 0, L"SYS_BTN_HELP", 3},
        {"hot MDI button, ribbon look", SC_CLOSE, 2, TRUE, TRUE, TRUE, 20, L"RB_BTN_NORMAL_S", 0, L"SYS_BTN_CLOSE", 1},
        {"hot MDI button, older look", SC_MINIMIZE, 2, TRUE, TRUE, TRUE, 10, L"SYS_BTN_BACK", 0, L"SYS_BTN_MINIMIZE", 1},
    };
    CQVTPVisualManager2007* p = Install(0);
    for (const auto& r : rows)
    {
        p->StyleType = r.styleType;
        Surface s(40, 30);
        p->DrawNcBtn(s.DC(), CRect(0, 0, 30, 24), r.command, r.state, FALSE, r.active, r.mdi, r.enabled);
        const CPoint pt = FindCode(s, CRect(10, 7, 20, 17), CodeOf(r.glyph));
        const auto glyph = pt.x < 0 ? std::make_pair(-1, -1) : CodeAt(s, pt.x, pt.y);
        EXPECT_EQ(glyph.first, CodeOf(r.glyph)) << r.name;
        EXPECT_EQ(glyph.second, r.row) << r.name;
        const auto back = CodeAt(s, 5, 20);
        if (r.back == nullptr)
            EXPECT_EQ(back.first, -1) << r.name;
        else
        {
            EXPECT_EQ(back.first, CodeOf(r.back)) << r.name;
            EXPECT_EQ(back.second, r.backImage) << r.name;
        }
    }
}

// Each command's glyph has its own shape in every style, at rest on the caption, hot, pressed and
// on an inactive frame, in both sizes: what a user reads off the button (the restore glyph too,
// which a maximized frame's button shows).
TEST_F(FramePaintTest, EveryCommandShowsItsOwnGlyphInEveryStyle)
{
    const struct
    {
        const char* name;
        std::function<CQVTPVisualManager2007*()> install;
        BOOL small; // Carbon draws its one glyph size in buttons sized by its backs
    } looks[] = {
        {"2007 Blue", [] { return Install(0); }, TRUE},
        {"2007 Black", [] { return Install(1); }, TRUE},
        {"2007 Aqua", [] { return Install(2); }, TRUE},
        {"2007 Silver", [] { return Install(3); }, TRUE},
        {"2010 Blue", [] { return Install2010(0); }, TRUE},
        {"2010 Silver", [] { return Install2010(1); }, TRUE},
        {"2010 Black", [] { return Install2010(2); }, TRUE},
        {"Carbon",
         [] {
             CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
             return (CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance();
         },
         FALSE},
    };
    const struct
    {
        UINT command;
        const char* shape;
    } commands[] = {{SC_CLOSE, "close"}, {SC_MAXIMIZE, "maximize"}, {SC_RESTORE, "restore"}, {SC_MINIMIZE, "minimize"}};
    const struct
    {
        const char* name;
        int state;
        BOOL active;
        CSize size; // 30 x 24 takes the normal glyphs, 14 x 12 the small ones
    } states[] = {
        {"at rest", 0, TRUE, CSize(30, 24)}, {"hot", 2, TRUE, CSize(30, 24)},     {"pressed", 1, TRUE, CSize(30, 24)},
        {"inactive", 0, FALSE, CSize(30, 24)}, {"small", 0, TRUE, CSize(14, 12)}, {"small and hot", 2, TRUE, CSize(14, 12)},
    };
    for (const auto& look : looks)
    {
        CQVTPVisualManager2007* p = look.install();
        ASSERT_TRUE(p->StyleLoaded) << look.name;
        for (const auto& st : states)
            for (const auto& c : commands)
            {
                if (st.size.cy <= 12 && !look.small)
                    continue;
                // The caption under the button, as the frame paints it first.
                Surface s(st.size.cx, st.size.cy, st.active ? p->ColorCaptionActiveStart : p->ColorCaptionInactiveStart);
                p->DrawNcBtn(s.DC(), CRect(CPoint(0, 0), st.size), c.command, st.state, FALSE, st.active, FALSE, TRUE);
                // Inside the back's edges, the back of each row read beside the glyph.
                const int inset = st.size.cy > 12 ? 3 : 2;
                const glyphshape::Ink ink(st.size.cx - 2 * inset, st.size.cy - 2 * inset,
                                          [&](int x, int y) { return s.At(x + inset, y + inset); });
                EXPECT_EQ(glyphshape::Classify(ink, (st.size.cy - 2 * inset - 1) / 2), c.shape)
                    << look.name << ", " << st.name;
            }
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
    }
}

TEST_F(FramePaintTest, SmallCaptionButtonTakesTheSmallGlyphs)
{
    CQVTPVisualManager2007* p = Install(0);
    // 14 x 12 leaves 8 x 6 inside the corners: the 8 x 8 set, centred at (3, 2), its code on one
    // of its pixels.
    Surface s(20, 20);
    p->DrawNcBtn(s.DC(), CRect(0, 0, 14, 12), SC_CLOSE, 0, FALSE, TRUE, FALSE, TRUE);
    EXPECT_NE(FindCode(s, CRect(3, 2, 11, 10), CodeOf(L"SYS_BTN_CLOSE_S")).x, -1);
    // An unknown command draws no glyph.
    Surface t(20, 20);
    p->DrawNcBtn(t.DC(), CRect(0, 0, 14, 12), 0xF200, 0, FALSE, TRUE, FALSE, TRUE);
    EXPECT_EQ(t.At(6, 5), kBack);
}

// A maximised frame's painter passes a caption rectangle that reaches past the window by the
// border on the top and the sides; the buttons still stand at their own rectangles (window
// coordinates, where the frame hits them), maximised or not.
TEST_F(FramePaintTest, MaximizedCaptionPaintsItsButtonsWhereTheyAreHit)
{
    CQVTPVisualManager2007* p = Install(0);
    CSize border(0, 0);
    qvtpGlobalUtils.GetFrameBorderSize(border, WS_OVERLAPPEDWINDOW);
    ASSERT_GT(border.cx, 0);
    for (int maximized = 0; maximized < 2; maximized++)
    {
        CQVTPFrameCaptionButton close(CQVTPFrameImpl::HitClose);
        close.SetRect(CRect(250, 12, 280, 36));
        close.m_bFocused = TRUE;
        CObList buttons;
        buttons.AddTail(&close);
        const DWORD dwStyle = WS_OVERLAPPEDWINDOW | (maximized ? WS_MAXIMIZE : 0);
        CRect rectCaption(0, 0, 300, 40 + border.cy);
        if (maximized)
            rectCaption.InflateRect(border.cx, border.cy, border.cx, 0);
        Surface s(320, 60);
        p->DrawNcCaption(s.DC(), rectCaption, dwStyle, 0, _T("App"), _T(""), NULL, FALSE, TRUE, FALSE, buttons);
        // The hot close button's back, code at its lower left interior.
        const auto back = CodeAt(s, 250 + 4, 36 - 4);
        EXPECT_EQ(back.first, CodeOf(L"SYS_BTN_CLOSE_BACK")) << maximized;
        EXPECT_NE(CodeAt(s, 250 + 4, 12 + 4).first, -1) << maximized;
        const auto left = CodeAt(s, 250 - 2, 24);
        EXPECT_NE(left.first, CodeOf(L"SYS_BTN_CLOSE_BACK")) << maximized;
    }
}

TEST_F(FramePaintTest, LowCaptionGetsOnlyItsBackground)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPFrameCaptionButton close(CQVTPFrameImpl::HitClose);
    close.SetRect(CRect(250, 2, 280, 12));
    close.m_bFocused = TRUE;
    CObList buttons;
    buttons.AddTail(&close);
    Surface s(320, 30);
    // Ten pixels: lower than the caption metric plus the border.
    p->DrawNcCaption(s.DC(), CRect(0, 0, 300, 10), WS_OVERLAPPEDWINDOW, 0, _T("App"), _T(""), NULL, FALSE, TRUE, FALSE,
                     buttons);
    EXPECT_NE(s.At(5, 5), kBack) << "the background";
    EXPECT_NE(CodeAt(s, 265, 7).first, CodeOf(L"SYS_BTN_CLOSE_BACK")) << "no buttons";
    EXPECT_EQ(s.At(305, 5), kBack) << "nothing beyond the caption";
}

TEST_F(FramePaintTest, ScrollBarThumbAndItsGrip)
{
    CQVTPVisualManager2007* p = Install(0);
    const struct
    {
        const char* name;
        CRect rect;
        BOOL pressed, highlighted;
        const wchar_t* centre;
        int image;
    } rows[] = {
        // A vertical bar without a scroll bar object takes the second image pair ("_2").
        {"pressed, grip fits", CRect(0, 0, 30, 60), TRUE, FALSE, L"SB_V_THUMB_ICON_2", 2},
        {"hot, grip fits", CRect(0, 0, 30, 60), FALSE, TRUE, L"SB_V_THUMB_ICON_2", 1},
        {"pressed, too narrow for the grip", CRect(0, 0, 18, 60), TRUE, FALSE, L"SB_V_THUMB_BACK_2", 2},
    };
    for (const auto& r : rows)
    {
        Surface s(40, 70);
        p->OnScrollBarDrawThumb(s.DC(), NULL, r.rect, FALSE, r.highlighted, r.pressed, FALSE);
        const auto got = CodeAt(s, r.rect.CenterPoint().x, r.rect.CenterPoint().y);
        EXPECT_EQ(got.first, CodeOf(r.centre)) << r.name;
        EXPECT_EQ(got.second, r.image) << r.name;
    }
    // Disabled: only the channel.
    Surface s(40, 70);
    p->OnScrollBarDrawThumb(s.DC(), NULL, CRect(0, 0, 30, 60), FALSE, FALSE, FALSE, TRUE);
    EXPECT_EQ(CodeAt(s, 15, 30).first, CodeOf(L"SB_V_BACK_2"));
}

TEST_F(FramePaintTest, GroupBoxWithAnEmptyCaptionIsLoweredByHalfALine)
{
    CQVTPVisualManager2007* p = Install(0);
    for (const CString& caption : {CString(), CString(_T("Group"))})
    {
        Surface s(120, 80);
        const int half = (caption.IsEmpty() ? s.DC()->GetTextExtent(_T("A")) : s.DC()->GetTextExtent(caption)).cy / 2;
        ASSERT_GT(half, 0);
        p->OnDrawGroup(s.DC(), NULL, CRect(0, 0, 100, 60), caption);
        // The frame's top edge at the right end, away from any caption text.
        EXPECT_EQ(s.At(95, half - 1), kBack) << CStringA(caption).GetString();
        EXPECT_NE(s.At(95, half), kBack) << CStringA(caption).GetString();
        EXPECT_NE(s.At(0, 30), kBack) << "the left edge";
    }
}

TEST_F(FramePaintTest, OutlookPageButtonImageAndText)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorOutlookPageText = RGB(10, 0, 0);
    p->ColorOutlookPageTextHighlighted = RGB(20, 0, 0);
    p->ColorOutlookPageTextPressed = RGB(30, 0, 0);
    const struct
    {
        BOOL highlighted, pressed;
        int image;
        COLORREF text;
    } rows[] = {{FALSE, FALSE, 0, RGB(10, 0, 0)},
                {TRUE, FALSE, 1, RGB(20, 0, 0)},
                {FALSE, TRUE, 2, RGB(30, 0, 0)},
                {TRUE, TRUE, 3, RGB(30, 0, 0)}};
    for (const auto& r : rows)
    {
        Surface s(60, 30);
        CRect rect(0, 0, 60, 30);
        COLORREF clrText = 0;
        EXPECT_EQ(p->OnFillOutlookPageButton(s.DC(), rect, r.highlighted, r.pressed, clrText), r.text);
        EXPECT_EQ(clrText, r.text);
        const auto got = CodeAt(s, 30, 15);
        EXPECT_EQ(got.first, CodeOf(L"OUTLOOK_BTN_PAGE"));
        EXPECT_EQ(got.second, r.image);
    }
}

TEST_F(FramePaintTest, DockingCaptionRunsTwoPixelsBelowItsRect)
{
    CQVTPVisualManager2007* p = Install(0);
    CWnd bar;
    Surface s(60, 40);
    p->OnFillDockingCaption(s.DC(), &bar, TRUE, CRect(0, 0, 50, 20), CRect());
    EXPECT_NE(s.At(10, 21), kBack);
    EXPECT_EQ(s.At(10, 22), kBack);
    EXPECT_EQ(s.At(0, 22), qvtpGlobalData.ColorBarFace) << "the frame's left side";
    EXPECT_EQ(s.At(52, 10), kBack);
}

// The contrast ratio of two colours by their relative luminance (sRGB), 1 to 21.
static double ContrastRatio(COLORREF a, COLORREF b)
{
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto luminance = [&](COLORREF c) {
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(FramePaintTest, DockingCaptionTextReadableOnItsFillInBlack)
{
    // The caption text against both ends of the caption's gradient, active and inactive: at
    // least 3 to 1, the least contrast bold caption text is read with. The black style's
    // inactive caption once had grey text (160) on a grey of nearly its brightness (130 to 149).
    CQVTPVisualManager2007* p = Install(1);
    ASSERT_TRUE(p->StyleLoaded);
    CWnd bar;
    for (BOOL bActive : {TRUE, FALSE})
    {
        Surface s(60, 40);
        const COLORREF clrText = p->OnFillDockingCaption(s.DC(), &bar, bActive, CRect(0, 0, 50, 20), CRect());
        for (int x : {2, 47})
            EXPECT_GE(ContrastRatio(clrText, s.At(x, 10)), 3.0) << (bActive ? "active" : "inactive") << " at x " << x;
    }
}

TEST_F(FramePaintTest, ThreeDTabFillByStyleType)
{
    // Type 10 (classic) leaves a plain tab unfilled and shows 0 hot, 2 active, 3 active and hot;
    // type 20 shows 0 and 1 for inactive tabs, 3 and 4 for the active one.
    const struct
    {
        int styleType;
        BOOL active, hot;
        int image; // -1: unfilled
    } rows[] = {{10, FALSE, FALSE, -1}, {10, FALSE, TRUE, 0}, {10, TRUE, FALSE, 2}, {10, TRUE, TRUE, 3},
                {20, FALSE, FALSE, 0},  {20, FALSE, TRUE, 1}, {20, TRUE, FALSE, 3}, {20, TRUE, TRUE, 4}};
    CQVTPVisualManager2007* p = Install(0);
    CQVTPTabWnd tabs;
    for (const auto& r : rows)
    {
        p->StyleType = r.styleType;
        tabs.m_iHighlighted = r.hot ? 2 : -1;
        Surface s(60, 30);
        p->OnFillTab(s.DC(), CRect(0, 0, 60, 24), NULL, 2, r.active, &tabs);
        const auto got = CodeAt(s, 30, 12);
        if (r.image < 0)
            EXPECT_EQ(got.first, -1) << r.styleType << " " << r.active << r.hot;
        else
        {
            EXPECT_EQ(got.first, CodeOf(L"TAB_3D")) << r.styleType << " " << r.active << r.hot;
            EXPECT_EQ(got.second, r.image) << r.styleType << " " << r.active << r.hot;
        }
    }
}

TEST_F(FramePaintTest, SelectedListItemFaceByHeight)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorRibbonEditBtnStartHighlighted = RGB(1, 100, 1);
    p->ColorComboBtnBorderPressed = RGB(2, 50, 2);
    p->ColorRibbonEditBtnFinishHighlighted = RGB(3, 150, 3);
    {
        // 18 high less a pixel at top and bottom: lower than the 22-pixel button image.
        Surface s(60, 30);
        p->OnFillSelectedListBoxItem(s.DC(), NULL, 0, CRect(0, 0, 60, 18), FALSE, TRUE);
        EXPECT_EQ(s.At(0, 0), kBack);
        EXPECT_EQ(s.At(0, 1), RGB(2, 50, 2)) << "the frame";
        EXPECT_EQ(s.At(30, 9), RGB(1, 100, 1)) << "the selected fill";
        p->OnFillSelectedListBoxItem(s.DC(), NULL, 0, CRect(0, 0, 60, 18), TRUE, FALSE);
        EXPECT_EQ(s.At(0, 1), RGB(1, 100, 1)) << "hot only: the frame in the selected fill colour";
        EXPECT_EQ(s.At(30, 9), RGB(3, 150, 3));
    }
    const struct
    {
        BOOL hot, selected;
        int image;
    } rows[] = {{TRUE, TRUE, 1}, {FALSE, TRUE, 2}, {TRUE, FALSE, 0}};
    for (const auto& r : rows)
    {
        Surface s(60, 40);
        p->OnFillSelectedListBoxItem(s.DC(), NULL, 0, CRect(0, 0, 60, 30), r.hot, r.selected);
        const auto got = CodeAt(s, 30, 15);
        EXPECT_EQ(got.first, CodeOf(L"RB_BTN_NORMAL_S"));
        EXPECT_EQ(got.second, r.image);
    }
}

TEST_F(FramePaintTest, CalculatorKeyAndCalendarColours)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorCalculatorTextUser = RGB(1, 0, 0);
    p->ColorCalculatorTextExtended = RGB(2, 0, 0);
    p->ColorCalculatorTextNumber = RGB(3, 0, 0);
    EXPECT_EQ(p->GetCalculatorButtonTextColor(TRUE, 120), RGB(1, 0, 0));
    EXPECT_EQ(p->GetCalculatorButtonTextColor(FALSE, 55), RGB(2, 0, 0));
    EXPECT_EQ(p->GetCalculatorButtonTextColor(FALSE, 16), RGB(2, 0, 0));
    EXPECT_EQ(p->GetCalculatorButtonTextColor(FALSE, 17), RGB(3, 0, 0));
    EXPECT_EQ(p->GetCalculatorButtonTextColor(FALSE, 60), RGB(3, 0, 0));

    // A disabled calendar window greys its caption and selection texts.
    HWND hwnd = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_POPUP | WS_DISABLED, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    CWnd calendar;
    calendar.Attach(hwnd);
    COLORREF colors[16];
    std::fill(std::begin(colors), std::end(colors), RGB(9, 9, 9));
    p->GetCalendarColors(&calendar, colors);
    EXPECT_EQ(colors[1], qvtpGlobalData.ColorGrayText);
    EXPECT_EQ(colors[3], qvtpGlobalData.ColorGrayText);
    EXPECT_EQ(colors[6], qvtpGlobalData.ColorGrayText);
    p->ColorOutlookPageTextHighlighted = RGB(4, 0, 0);
    calendar.EnableWindow(TRUE);
    p->GetCalendarColors(&calendar, colors);
    EXPECT_EQ(colors[3], RGB(4, 0, 0)) << "enabled: the style's selection text";
    calendar.Detach();
    ::DestroyWindow(hwnd);
}

TEST_F(FramePaintTest, PinStripIsResampledOnceForAScaledScreen)
{
    CQVTPVisualManager2007* p = Install(0);
    const BOOL bScaling = qvtpGlobalData.IsImageScalingOn;
    qvtpGlobalData.IsImageScalingOn = TRUE;
    qvtpGlobalData.ImageScale = 1.5;
    // The 16 x 16 pins at 1.5: 24 x 24, and still 24 x 24 when asked again.
    CSize size;
    EXPECT_EQ(p->GetPinSize(size, FALSE), CSize(24, 24));
    EXPECT_EQ(p->GetPinSize(size, TRUE), CSize(24, 24));
    qvtpGlobalData.IsImageScalingOn = bScaling;
}

// ---- tab windows ----------------------------------------------------------------------------

namespace {

// A hidden top-level window holding a tab window of three pages.
class TabHost
{
public:
    TabHost(int nStyle, CQVTPBaseTabWnd::Location location)
    {
        HWND hwnd = ::CreateWindowEx(0, _T("STATIC"), _T("host"), WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, NULL, NULL,
                                     NULL, NULL);
        host.Attach(hwnd);
        created = tabs.Create(nStyle, CRect(0, 0, 360, 120), &host, 10, location);
        static const LPCTSTR labels[] = {_T("One"), _T("Two"), _T("Three")};
        for (int i = 0; created && i < 3; i++)
        {
            pages[i].Create(_T(""), WS_CHILD, CRect(0, 0, 10, 10), &tabs, 101 + i);
            tabs.AddTab(&pages[i], labels[i], -1, FALSE);
        }
        if (created)
        {
            tabs.SetActiveTab(1);
            tabs.RecalcLayout();
        }
    }
    ~TabHost()
    {
        if (tabs.GetSafeHwnd() != NULL)
            tabs.DestroyWindow();
        HWND hwnd = host.Detach();
        ::DestroyWindow(hwnd);
    }
    // The tab window as it paints itself.
    void Print(Surface& s) { tabs.SendMessage(WM_PRINTCLIENT, (WPARAM)s.DC()->GetSafeHdc(), PRF_CLIENT); }

    CWnd host;
    CQVTPTabWnd tabs;
    CStatic pages[3];
    BOOL created = FALSE;
};

} // namespace

// A tab window painted by itself in the Office 2007 look: 3-D tabs show image 0 inactive and 3
// active, flat tabs image 1 inactive and 2 active (never 0), both from their own strip, the one
// for tabs below the pages turned upside down; the strip behind flat tabs is image 0 of the flat
// strip, behind 3-D tabs the bar gradient.
TEST_F(FramePaintTest, TabWindowShowsItsTabsInTheStyleImages)
{
    const struct
    {
        const char* name;
        int style;
        CQVTPBaseTabWnd::Location location;
        const wchar_t* image;
        int inactive, active;
    } rows[] = {
        {"3-D above", 0, CQVTPBaseTabWnd::LOCATION_TOP, L"TAB_3D", 0, 3},
        {"3-D below", 0, CQVTPBaseTabWnd::LOCATION_BOTTOM, L"TAB_3D", 0, 3},
        {"flat above", 1, CQVTPBaseTabWnd::LOCATION_TOP, L"TAB_FLAT", 1, 2},
        {"flat below", 1, CQVTPBaseTabWnd::LOCATION_BOTTOM, L"TAB_FLAT", 1, 2},
    };
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    ASSERT_EQ(p->StyleType, 20);
    for (const auto& r : rows)
    {
        TabHost host(r.style, r.location);
        ASSERT_TRUE(host.created) << r.name;
        EXPECT_TRUE(p->IsTabHotTracking()) << r.name;
        Surface s(360, 120);
        host.Print(s);
        for (int i = 0; i < 3; i++)
        {
            CRect rect;
            ASSERT_TRUE(host.tabs.GetTabRect(i, rect)) << r.name;
            // Two pixels in from the tab's left edge, halfway down: no label there.
            const auto got = CodeAt(s, rect.left + 3, rect.CenterPoint().y);
            EXPECT_EQ(got.first, CodeOf(r.image)) << r.name << " tab " << i;
            EXPECT_EQ(got.second, i == 1 ? r.active : r.inactive) << r.name << " tab " << i;
        }
        // The strip beyond the last tab.
        CRect rectLast, rectStrip;
        host.tabs.GetTabRect(2, rectLast);
        host.tabs.GetTabsRect(rectStrip);
        const CPoint ptStrip(rectLast.right + 20, rectLast.CenterPoint().y);
        ASSERT_TRUE(rectStrip.PtInRect(ptStrip)) << r.name;
        const auto strip = CodeAt(s, ptStrip.x, ptStrip.y);
        if (r.style == 1)
        {
            EXPECT_EQ(strip.first, CodeOf(L"TAB_FLAT")) << r.name;
            EXPECT_EQ(strip.second, 0) << r.name;
        }
        else
            EXPECT_NE(strip.first, CodeOf(L"TAB_3D")) << r.name;
    }
}

// The fill under a flat tab window's pages is the window colour, with a line of the style's black
// frame colour one pixel below the strip for tabs above the pages; 3-D tabs fill nothing. A
// property-sheet tab window keeps the Office 2003 frame colours.
TEST_F(FramePaintTest, TabFrameColoursAndActiveArea)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    p->ColorTabFlat[1] = RGB(200, 0, 100); // Black
    for (auto location : {CQVTPBaseTabWnd::LOCATION_TOP, CQVTPBaseTabWnd::LOCATION_BOTTOM})
    {
        TabHost flat(1, location);
        ASSERT_TRUE(flat.created);
        const int y = flat.tabs.GetTabsHeight() + 1;
        Surface s(100, 60);
        EXPECT_TRUE(p->OnFillActiveTabColorArea(s.DC(), CRect(0, 0, 100, 60), &flat.tabs));
        EXPECT_EQ(s.At(50, y), location == CQVTPBaseTabWnd::LOCATION_TOP ? RGB(200, 0, 100)
                                                                         : qvtpGlobalData.ColorWindow)
            << location;
        EXPECT_EQ(s.At(50, y + 3), qvtpGlobalData.ColorWindow) << location;

        TabHost threeD(0, location);
        Surface t(100, 60);
        EXPECT_FALSE(p->OnFillActiveTabColorArea(t.DC(), CRect(0, 0, 100, 60), &threeD.tabs));
        EXPECT_EQ(t.At(50, 30), kBack);
    }

    // The frame colours: the style's where it gives one, the 2003 look's elsewhere.
    p->ColorTab3D[0] = RGB(10, 20, 30);     // Face
    p->ColorTab3D[4] = (COLORREF)0xFF000000; // Light: none
    TabHost threeD(0, CQVTPBaseTabWnd::LOCATION_TOP);
    COLORREF dark, black, hilite, face, darkShadow, light, older[6];
    CBrush* pFaceBrush = NULL;
    CBrush* pBlackBrush = NULL;
    p->GetTabFrameColors(&threeD.tabs, dark, black, hilite, face, darkShadow, light, pFaceBrush, pBlackBrush);
    p->CQVTPVisualManager2003::GetTabFrameColors(&threeD.tabs, older[0], older[1], older[2], older[3], older[4],
                                                 older[5], pFaceBrush, pBlackBrush);
    EXPECT_EQ(face, RGB(10, 20, 30));
    EXPECT_EQ(light, older[5]);
}

// A glyph button on a tab takes light glyphs on light tab text (each channel above 100) and the
// dark ones otherwise; a highlighted button gets the blended highlight and a frame.
TEST_F(FramePaintTest, TabGlyphButtonFollowsTheTabText)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    TabHost flat(1, CQVTPBaseTabWnd::LOCATION_TOP);
    ASSERT_TRUE(flat.created);
    const struct
    {
        const char* name;
        COLORREF text;
        BOOL light;
    } rows[] = {{"light text", RGB(230, 230, 230), TRUE}, {"dark text", RGB(20, 20, 20), FALSE},
                {"one dark channel", RGB(230, 90, 230), FALSE}};
    for (const auto& r : rows)
    {
        p->ColorTabFlatTextInactive = r.text;
        p->DrawingTabIndex = 0; // not the active tab
        Surface s(16, 16);
        p->OnDrawTabGlyphButton(s.DC(), &flat.tabs, CRect(0, 0, 16, 16), CQVTPMenuGlyphs::IdClose, 0, FALSE);
        p->DrawingTabIndex = -1;
        int glyphPixels = 0, darkPixels = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
            {
                const COLORREF c = s.At(x, y);
                if (c == kBack)
                    continue;
                glyphPixels++;
                if (GetRValue(c) < 100 || GetGValue(c) < 100 || GetBValue(c) < 100)
                    darkPixels++;
            }
        EXPECT_GT(glyphPixels, 4) << r.name;
        EXPECT_EQ(darkPixels == 0, r.light) << r.name;
    }
    // Highlighted: the highlight gradient fills the button and the item border frames it.
    p->ColorMenuItemBorder = RGB(250, 0, 0);
    Surface s(16, 16);
    p->OnDrawTabGlyphButton(s.DC(), &flat.tabs, CRect(0, 0, 16, 16), CQVTPMenuGlyphs::IdClose, 2, FALSE);
    EXPECT_EQ(s.At(0, 8), RGB(250, 0, 0));
    EXPECT_EQ(s.At(15, 8), RGB(250, 0, 0));
    EXPECT_NE(s.At(2, 2), kBack);
}

// ---- slider controls ----------------------------------------------------------------------------

// A slider's thumb picks its image by orientation and tick sides and its state by the flags; a
// thumb no larger than the image's side margins is left to the base look. The channel is the
// framed pair of lines along the slider's direction.
TEST_F(FramePaintTest, SliderThumbAndChannel)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    const struct
    {
        BOOL vert, leftTop, rightBottom;
        const wchar_t* image;
    } shapes[] = {{FALSE, FALSE, FALSE, L"SLIDER_THUMB_B"}, {FALSE, FALSE, TRUE, L"SLIDER_THUMB_B"},
                  {FALSE, TRUE, TRUE, L"SLIDER_THUMB_H"},   {FALSE, TRUE, FALSE, L"SLIDER_THUMB_T"},
                  {TRUE, FALSE, TRUE, L"SLIDER_THUMB_R"},   {TRUE, TRUE, TRUE, L"SLIDER_THUMB_V"},
                  {TRUE, TRUE, FALSE, L"SLIDER_THUMB_L"}};
    const struct
    {
        BOOL hot, pressed, disabled;
        int state;
    } states[] = {{FALSE, FALSE, FALSE, 0}, {TRUE, FALSE, FALSE, 1}, {TRUE, TRUE, FALSE, 2}, {TRUE, TRUE, TRUE, 3}};
    for (const auto& sh : shapes)
        for (const auto& st : states)
        {
            Surface s(30, 30);
            p->OnDrawSliderThumbCtrl(s.DC(), NULL, CRect(5, 5, 16, 25), st.hot, st.pressed, st.disabled, sh.vert,
                                     sh.leftTop, sh.rightBottom, FALSE);
            const auto got = CodeAt(s, 10, 15);
            EXPECT_EQ(got.first, CodeOf(sh.image)) << CStringA(sh.image).GetString() << " " << st.state;
            EXPECT_EQ(got.second, st.state) << CStringA(sh.image).GetString();
        }

    // 4 pixels wide: the 2 + 2 side margins do not fit.
    Surface small(30, 30), base(30, 30);
    p->OnDrawSliderThumbCtrl(small.DC(), NULL, CRect(5, 5, 9, 25), FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE);
    p->CQVTPVisualManager::OnDrawSliderThumbCtrl(base.DC(), NULL, CRect(5, 5, 9, 25), FALSE, FALSE, FALSE, FALSE,
                                                  FALSE, FALSE, FALSE);
    EXPECT_TRUE(small.Bytes() == base.Bytes());
    EXPECT_NE(CodeAt(small, 6, 15).first, CodeOf(L"SLIDER_THUMB_B"));

    auto penColour = [](CPen& pen) {
        LOGPEN lp = {};
        pen.GetLogPen(&lp);
        return lp.lopnColor;
    };
    const COLORREF first = penColour(p->PenToolBarBottomLineLight), second = penColour(p->PenMenuSeparator2);
    Surface horz(40, 10), vert(10, 40);
    p->OnDrawSliderChannelCtrl(horz.DC(), NULL, FALSE, CRect(0, 2, 40, 8), FALSE);
    p->OnDrawSliderChannelCtrl(vert.DC(), NULL, TRUE, CRect(2, 0, 8, 40), FALSE);
    EXPECT_EQ(horz.At(20, 4), first);  // 2 + 6 / 2 - 1
    EXPECT_EQ(horz.At(20, 5), second);
    EXPECT_EQ(horz.At(20, 3), kBack);
    EXPECT_EQ(vert.At(4, 20), first);
    EXPECT_EQ(vert.At(5, 20), second);
    EXPECT_EQ(vert.At(6, 20), kBack);
}
