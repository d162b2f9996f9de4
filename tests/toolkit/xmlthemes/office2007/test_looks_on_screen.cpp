// Every style of the Office 2007, Office 2010 and Carbon looks on the screen: the caption buttons
// a toolkit frame makes for itself, each with the shape of its glyph at rest and under the pointer
// (moved there with SendInput) and its hot back (read from the code colour the style image
// carries); and the thumb of a dialog's scroll bar where its position puts it.
#include "styles_fixture.h"

#include "caption_glyph_shape.h"
#include "contrast.h"
#include "screen_probe.h"

#include "QVTPButton.h"
#include "QVTPCaptionButton.h"
#include "QVTPDialog.h"
#include "QVTPFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPScrollBar.h"
#include "QVTPVisualManagerCarbon.h"
#include "stylesdlg.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using screen_probe::PumpUntil;

void MovePointer(CPoint ptScreen)
{
    screen_probe::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ptScreen);
}

// A left click at a screen point, as a user gives it.
void ClickAt(CPoint ptScreen)
{
    MovePointer(ptScreen);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, in, sizeof(INPUT));
}

// The screen rectangle where the window answers the hit code, looked for in the area given.
CRect HitRectOnScreen(HWND hWnd, UINT nHit, const CRect& rectSearch)
{
    CRect rectHit;
    for (int y = rectSearch.top; y < rectSearch.bottom; y++)
        for (int x = rectSearch.left; x < rectSearch.right; x++)
            if ((UINT)::SendMessage(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == nHit)
                rectHit.UnionRect(rectHit, CRect(x, y, x + 1, y + 1));
    return rectHit;
}

struct CodeTable
{
    const QVTPStyleImageCode* codes;
    size_t nCodes;
};

template <size_t N>
CodeTable TableOf(const QVTPStyleImageCode (&codes)[N])
{
    return CodeTable{codes, N};
}

struct Look
{
    const char* name;
    std::function<void()> install;
    CodeTable own;
    BOOL carbon; // glyphs are the strip's first image; hot shows on the back alone
};

int ImageCode(const CodeTable& table, const wchar_t* name)
{
    for (size_t i = 0; i < table.nCodes; i++)
        if (wcscmp(table.codes[i].name, name) == 0)
            return table.codes[i].code;
    return 0;
}

} // namespace

class LooksOnScreenTest : public StylesTest
{
protected:
    // Every style of the three looks, each installed as an application installs it.
    static std::vector<Look> AllLooks()
    {
        const CodeTable office2007 = TableOf(kStyleCodes_office2007), office2010 = TableOf(kStyleCodes_office2010);
        return {
            {"2007 Blue", [] { Install(0); }, office2007, FALSE},
            {"2007 Black", [] { Install(1); }, office2007, FALSE},
            {"2007 Aqua", [] { Install(2); }, office2007, FALSE},
            {"2007 Silver", [] { Install(3); }, office2007, FALSE},
            {"2010 Blue", [] { Install2010(0); }, office2010, FALSE},
            {"2010 Silver", [] { Install2010(1); }, office2010, FALSE},
            {"2010 Black", [] { Install2010(2); }, office2010, FALSE},
            {"Carbon", [] { CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon)); },
             TableOf(kStyleCodes_carbon), TRUE},
        };
    }
    // The shape the button shows on the screen, read inside its back's three-pixel edges; the
    // back of each row is read in the first column there, beside the glyph.
    static std::string GlyphOf(CWnd* pWnd, CQVTPCaptionButton* pButton)
    {
        CRect rectWindow;
        pWnd->GetWindowRect(rectWindow);
        CRect rect = pButton->GetRect();
        rect.OffsetRect(rectWindow.TopLeft());
        return GlyphOnScreen(rect);
    }
    static std::string GlyphOnScreen(CRect rect)
    {
        rect.DeflateRect(3, 3);
        Surface shot(rect.Width(), rect.Height());
        HDC hdcScreen = ::GetDC(NULL);
        ::BitBlt(shot.DC()->GetSafeHdc(), 0, 0, rect.Width(), rect.Height(), hdcScreen, rect.left, rect.top, SRCCOPY);
        ::ReleaseDC(NULL, hdcScreen);
        const glyphshape::Ink ink(rect.Width(), rect.Height(), [&shot](int x, int y) { return shot.At(x, y); });
        return glyphshape::Classify(ink, (rect.Height() - 1) / 2);
    }
    // Screen points of the rectangle (window coordinates of the window) whose code colour is
    // one of the images' codes with the state given.
    static int CountCoded(CWnd* pWnd, const CRect& rectButton, std::initializer_list<int> codes, int nState)
    {
        CRect rectWindow;
        pWnd->GetWindowRect(rectWindow);
        return CountCodedOnScreen(rectButton + rectWindow.TopLeft(), codes, nState);
    }
    static int CountCodedOnScreen(const CRect& rectButton, std::initializer_list<int> codes, int nState)
    {
        Surface shot(rectButton.Width(), rectButton.Height());
        HDC hdcScreen = ::GetDC(NULL);
        ::BitBlt(shot.DC()->GetSafeHdc(), 0, 0, rectButton.Width(), rectButton.Height(), hdcScreen, rectButton.left,
                 rectButton.top, SRCCOPY);
        ::ReleaseDC(NULL, hdcScreen);
        int nFound = 0;
        for (int y = 0; y < rectButton.Height(); y++)
            for (int x = 0; x < rectButton.Width(); x++)
            {
                const COLORREF clr = shot.At(x, y);
                for (int code : codes)
                    if (code != 0 && CodeIn(clr) == code && StateIn(clr) == nState)
                        nFound++;
            }
        return nFound;
    }
};

// Each button of the frame's own list shows the glyph of its command as a user reads it: an X
// for close, a box with a thicker top for maximize, a bar at the bottom for minimize; at rest and
// under the pointer (moved there with SendInput), where the look's hot back shows too.
TEST_F(LooksOnScreenTest, EveryCaptionButtonShowsItsGlyphAtRestAndHot)
{
    CWinApp app(_T("VornaCaptionLooksTest")); // frames look for the application
    const struct
    {
        UINT hit;
        const char* glyph;            // the shape a user sees
        const wchar_t* hotBack;       // the Office looks' hot back
        const wchar_t* hotBackCarbon; // Carbon's
    } buttons[] = {
        {CQVTPFrameImpl::HitClose, "close", L"SYS_BTN_CLOSE_BACK", L"SYS_BTN_BACK_C_H"},
        {CQVTPFrameImpl::HitMaximize, "maximize", L"SYS_BTN_BACK", L"SYS_BTN_BACK_H"},
        {CQVTPFrameImpl::HitMinimize, "minimize", L"SYS_BTN_BACK", L"SYS_BTN_BACK_H"},
    };
    for (const Look& look : AllLooks())
    {
        SCOPED_TRACE(look.name);
        look.install();
        CQVTPVisualManager2007* pTheme = (CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance();
        ASSERT_TRUE(pTheme->StyleLoaded);

        CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
        ASSERT_TRUE(pFrame->Create(NULL, _T("Caption"), WS_OVERLAPPEDWINDOW, CRect(100, 100, 500, 300)));
        ASSERT_TRUE(pFrame->m_Impl.IsOwnerDrawCaption());
        pFrame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(pFrame->GetSafeHwnd());
        pFrame->SetActiveWindow();
        ASSERT_TRUE(PumpUntil([pFrame] { return ::GetActiveWindow() == pFrame->GetSafeHwnd(); }));
        ASSERT_EQ(pFrame->m_Impl.GetCaptionButtons().GetCount(), 3);

        for (const auto& b : buttons)
        {
            CQVTPCaptionButton* pButton = pFrame->m_Impl.FindCaptionButton(b.hit);
            ASSERT_TRUE(pButton != NULL) << b.hit;
            EXPECT_TRUE(PumpUntil([&] { return GlyphOf(pFrame, pButton) == b.glyph; }))
                << "at rest, hit " << b.hit << ": " << GlyphOf(pFrame, pButton) << " instead of " << b.glyph;

            // Hot: the pointer on the button's lower edge, away from the glyph and from the back's
            // sample point at its lower left.
            const CRect rect = pButton->GetRect();
            CRect rectWindow;
            pFrame->GetWindowRect(rectWindow);
            MovePointer(rectWindow.TopLeft() + CPoint(rect.CenterPoint().x, rect.bottom - 2));
            ASSERT_TRUE(PumpUntil([pButton] { return pButton->m_bFocused != FALSE; })) << b.hit;
            const int back = ImageCode(look.own, look.carbon ? b.hotBackCarbon : b.hotBack);
            ASSERT_NE(back, 0);
            EXPECT_TRUE(PumpUntil([&] {
                return CountCoded(pFrame, CRect(rect.left + 3, rect.bottom - 4, rect.left + 4, rect.bottom - 3), {back},
                                  0) == 1;
            })) << "no hot back, hit " << b.hit;
            EXPECT_EQ(GlyphOf(pFrame, pButton), b.glyph) << "hot, hit " << b.hit;
        }
        MovePointer(CPoint(::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2));
        PumpUntil([pFrame] { return pFrame->m_Impl.m_nHotSysButton == 0; });
        pFrame->DestroyWindow();
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
    }
}

// A maximised frame's caption (whose painter reaches out past the frame by its border): its
// caption buttons are painted where the pointer hits them, wholly on the screen, each with its glyph at rest and under
// the pointer (moved there with SendInput); the frame is maximised and restored with clicks on
// its own button.
TEST_F(LooksOnScreenTest, MaximisedFrameShowsItsCaptionButtonsWhereTheyAreHit)
{
    CWinApp app(_T("VornaMaximisedLooksTest"));
    const struct
    {
        UINT hit;
        const char* glyph;
        const wchar_t* hotBack;       // the Office looks' hot back
        const wchar_t* hotBackCarbon; // Carbon's
    } buttons[] = {
        {CQVTPFrameImpl::HitClose, "close", L"SYS_BTN_CLOSE_BACK", L"SYS_BTN_BACK_C_H"},
        {CQVTPFrameImpl::HitMaximize, "restore", L"SYS_BTN_BACK", L"SYS_BTN_BACK_H"},
        {CQVTPFrameImpl::HitMinimize, "minimize", L"SYS_BTN_BACK", L"SYS_BTN_BACK_H"},
    };
    const CRect rectScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    const CPoint ptAside(rectScreen.right - 2, rectScreen.bottom - 2);
    for (const Look& look : AllLooks())
    {
        SCOPED_TRACE(look.name);
        look.install();
        ASSERT_TRUE(((CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance())->StyleLoaded);

        CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
        ASSERT_TRUE(pFrame->Create(NULL, _T("Caption"), WS_OVERLAPPEDWINDOW, CRect(100, 100, 500, 300)));
        const HWND hFrame = pFrame->GetSafeHwnd();
        pFrame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(hFrame);
        pFrame->SetActiveWindow();
        ASSERT_TRUE(PumpUntil([hFrame] { return ::GetActiveWindow() == hFrame; }));

        CRect rectWindow;
        pFrame->GetWindowRect(rectWindow);
        ClickAt(rectWindow.TopLeft() + pFrame->m_Impl.FindCaptionButton(CQVTPFrameImpl::HitMaximize)->GetRect().CenterPoint());
        ASSERT_TRUE(PumpUntil([hFrame] { return ::IsZoomed(hFrame) != FALSE; }));
        MovePointer(ptAside);
        ASSERT_TRUE(PumpUntil([pFrame] { return pFrame->m_Impl.m_nHotSysButton == 0; }));

        // The caption's top band at the screen's right, where the buttons stand.
        const CRect rectSearch(rectScreen.right - 240, 0, rectScreen.right,
                               ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME) * 2);
        for (const auto& b : buttons)
        {
            const CRect rectHit = HitRectOnScreen(hFrame, b.hit, rectSearch);
            ASSERT_GE(rectHit.Width(), 10) << "hit " << b.hit;
            ASSERT_GE(rectHit.Height(), 10) << "hit " << b.hit;
            CRect rectOn;
            EXPECT_TRUE(rectOn.IntersectRect(rectHit, rectScreen) && rectOn == rectHit) << "hit " << b.hit;
            EXPECT_TRUE(PumpUntil([&] { return GlyphOnScreen(rectHit) == b.glyph; }))
                << "at rest, hit " << b.hit << ": " << GlyphOnScreen(rectHit) << " instead of " << b.glyph;

            CQVTPCaptionButton* pButton = pFrame->m_Impl.FindCaptionButton(b.hit);
            ASSERT_TRUE(pButton != NULL);
            MovePointer(CPoint(rectHit.CenterPoint().x, rectHit.bottom - 2));
            ASSERT_TRUE(PumpUntil([pButton] { return pButton->m_bFocused != FALSE; })) << b.hit;
            const int back = ImageCode(look.own, look.carbon ? b.hotBackCarbon : b.hotBack);
            ASSERT_NE(back, 0);
            EXPECT_TRUE(PumpUntil([&] {
                return CountCodedOnScreen(CRect(rectHit.left + 3, rectHit.bottom - 4, rectHit.left + 4, rectHit.bottom - 3),
                                          {back}, 0) == 1;
            })) << "no hot back at the hit rectangle, hit " << b.hit;
            EXPECT_EQ(GlyphOnScreen(rectHit), b.glyph) << "hot, hit " << b.hit;
        }

        // A click on the restore button gives the frame its place back.
        ClickAt(HitRectOnScreen(hFrame, CQVTPFrameImpl::HitMaximize, rectSearch).CenterPoint());
        EXPECT_TRUE(PumpUntil([hFrame] { return !::IsZoomed(hFrame) && !::IsIconic(hFrame); }));
        MovePointer(ptAside);
        PumpUntil([pFrame] { return pFrame->m_Impl.m_nHotSysButton == 0; });
        pFrame->DestroyWindow();
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
    }
}

// A plain scroll bar of a themed dialog, set to 30 of 0 to 100 with no page (as a dialog sets
// it with SetScrollRange and SetScrollPos), shows its thumb where the system's would stand: an
// arrow long, 30 % along the way between the arrows.
TEST_F(LooksOnScreenTest, DialogScrollBarShowsItsThumbAtItsPosition)
{
    QVTPLinkThemedControls();
    for (const Look& look : AllLooks())
    {
        SCOPED_TRACE(look.name);
        look.install();
        ASSERT_TRUE(((CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance())->StyleLoaded);
        {
            CQVTPDialog dlg(IDD_STYLES_DIALOG);
            dlg.EnableThemePainting(TRUE, TRUE);
            ASSERT_TRUE(dlg.Create(IDD_STYLES_DIALOG, NULL));
            CWnd* pBar = dlg.GetDlgItem(IDC_STYLES_SCROLL);
            ASSERT_TRUE(pBar != NULL);
            ASSERT_TRUE(DYNAMIC_DOWNCAST(CQVTPScrollBar, CWnd::FromHandlePermanent(pBar->GetSafeHwnd())) != NULL);
            ::SetScrollRange(pBar->GetSafeHwnd(), SB_CTL, 0, 100, FALSE);
            ::SetScrollPos(pBar->GetSafeHwnd(), SB_CTL, 30, TRUE);
            dlg.SetWindowPos(&CWnd::wndTop, 40, 40, 0, 0, SWP_NOSIZE);
            dlg.ShowWindow(SW_SHOW);

            CRect rectBar;
            pBar->GetClientRect(rectBar);
            const int arrow = std::min<int>(::GetSystemMetrics(SM_CXHSCROLL), rectBar.Width() / 2);
            const int left = arrow + (rectBar.Width() - 2 * arrow - arrow) * 30 / 100;
            const int y = rectBar.Height() / 2;
            const CodeTable& codes = look.own;
            const int thumb[] = {ImageCode(codes, L"SB_H_THUMB_BACK_1"), ImageCode(codes, L"SB_H_THUMB_BACK_2"),
                                 ImageCode(codes, L"SB_H_THUMB_ICON_1"), ImageCode(codes, L"SB_H_THUMB_ICON_2")};
            const int channel[] = {ImageCode(codes, L"SB_H_BACK_1"), ImageCode(codes, L"SB_H_BACK_2")};
            // The middle row of the channel: thumb pixels from just inside the thumb's ends, none
            // beyond them; the channel on both sides.
            auto thumbAt = [&](int x) {
                return CountCoded(pBar, CRect(x, y, x + 1, y + 1), {thumb[0], thumb[1], thumb[2], thumb[3]}, 0) == 1;
            };
            auto channelAt = [&](int x) {
                return CountCoded(pBar, CRect(x, y, x + 1, y + 1), {channel[0], channel[1]}, 0) == 1;
            };
            EXPECT_TRUE(PumpUntil([&] { return thumbAt(left + arrow / 2); })) << "no thumb at 30 %";
            EXPECT_TRUE(thumbAt(left + 4) && thumbAt(left + arrow - 5)) << "the thumb is not an arrow long";
            EXPECT_TRUE(channelAt(left - 3) && channelAt(left + arrow + 2)) << "no channel beside the thumb";
            dlg.DestroyWindow();
        }
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
    }
}

// The arrows of a dialog's scroll bar read on their buttons at rest in both visual styles of the
// bar: the arrow's ink against the button's face beside it, 3:1 at the least.
TEST_F(LooksOnScreenTest, DialogScrollBarArrowsReadOnTheirButtons)
{
    QVTPLinkThemedControls();
    MovePointer(CPoint(::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2));
    for (const Look& look : AllLooks())
    {
        SCOPED_TRACE(look.name);
        look.install();
        ASSERT_TRUE(((CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance())->StyleLoaded);
        for (int nStyle : {1, 2})
        {
            CQVTPDialog dlg(IDD_STYLES_DIALOG);
            dlg.EnableThemePainting(TRUE, TRUE);
            ASSERT_TRUE(dlg.Create(IDD_STYLES_DIALOG, NULL));
            CQVTPScrollBar* pBar =
                DYNAMIC_DOWNCAST(CQVTPScrollBar, CWnd::FromHandlePermanent(dlg.GetDlgItem(IDC_STYLES_SCROLL)->GetSafeHwnd()));
            ASSERT_TRUE(pBar != NULL);
            pBar->m_nVisualStyle = nStyle;
            ::SetScrollRange(pBar->GetSafeHwnd(), SB_CTL, 0, 100, FALSE);
            ::SetScrollPos(pBar->GetSafeHwnd(), SB_CTL, 50, TRUE);
            dlg.SetWindowPos(&CWnd::wndTop, 40, 40, 0, 0, SWP_NOSIZE);
            dlg.ShowWindow(SW_SHOW);
            pBar->RedrawWindow();

            CRect rectBar;
            pBar->GetClientRect(rectBar);
            const int arrow = std::min<int>(::GetSystemMetrics(SM_CXHSCROLL), rectBar.Width() / 2);
            // Each arrow button: its face three pixels in from its left edge, the arrow's ink the
            // pixel of its middle third that stands out most from that face.
            for (const int left : {0, rectBar.Width() - arrow})
            {
                double best = 0.0;
                auto readable = [&] {
                    CRect rectWindow;
                    pBar->GetWindowRect(rectWindow);
                    Surface shot(arrow, rectBar.Height());
                    HDC hdcScreen = ::GetDC(NULL);
                    ::BitBlt(shot.DC()->GetSafeHdc(), 0, 0, arrow, rectBar.Height(), hdcScreen,
                             rectWindow.left + left, rectWindow.top, SRCCOPY);
                    ::ReleaseDC(NULL, hdcScreen);
                    const COLORREF face = shot.At(3, rectBar.Height() / 2);
                    best = 0.0;
                    for (int y = rectBar.Height() / 3; y < rectBar.Height() * 2 / 3; y++)
                        for (int x = arrow / 3; x < arrow * 2 / 3; x++)
                            best = std::max(best, contrast::Ratio(shot.At(x, y), face));
                    return best >= 3.0;
                };
                EXPECT_TRUE(PumpUntil(readable)) << "visual style " << nStyle << ", arrow at " << left << ": "
                                                 << best << ":1";
            }
            dlg.DestroyWindow();
        }
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
    }
}
