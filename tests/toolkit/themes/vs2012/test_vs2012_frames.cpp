// The VS2012 look of frame captions and borders, docking-pane captions, mini frames,
// auto-hide buttons and splitters, in 32-bit memory bitmaps and on one shown dialog.
#include "vs2012_dark_fixture.h"

#include "QVTPAutoHideButton.h"
#include "QVTPCaptionButton.h"
#include "QVTPDialog.h"
#include "QVTPDlgImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPRibbonBar.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPropertySheet.h"
#include "QVTPSlider.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"

#include <vector>

namespace
{
using namespace vs2012_dark;
const COLORREF kDkShadow = 0xBEBEBE;
const COLORREF kGlyphGrey = 0x717171;

BOOL Near(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) <= 3 && abs(GetGValue(a) - GetGValue(b)) <= 3 &&
           abs(GetBValue(a) - GetBValue(b)) <= 3;
}

using VS2012Frames = DarkThemeTest;
} // namespace

TEST_F(VS2012Frames, Answers)
{
    EXPECT_TRUE(m_theme->IsOwnerDrawNonClientArea());
    EXPECT_TRUE(m_theme->IsOwnerDrawCaption());
    EXPECT_TRUE(m_theme->IsFrameCaptionFlat());
    EXPECT_FALSE(m_theme->IsDwmCaptionEnabled());
    EXPECT_FALSE(m_theme->IsMiniFrameCaption3D(NULL));
    EXPECT_TRUE(m_theme->IsTabbedBarActiveHighlighted());
    EXPECT_EQ(m_theme->GetAutoHideButtonExtraSpace(), 8);
    EXPECT_EQ(&m_theme->GetNcCaptionFont(), &qvtpGlobalData.FontRegular);
    CSize size;
    m_theme->GetNcBtnSize(size, FALSE);
    EXPECT_EQ(size, CSize(::GetSystemMetrics(SM_CXMENUSIZE) + 8, ::GetSystemMetrics(SM_CYMENUSIZE)));

    // Layered windows (Wine has them): marker theme 4, or 3 in the blue style.
    ASSERT_NE(qvtpGlobalData.pfnSetLayeredWindowAttributes, nullptr);
    EXPECT_EQ(m_theme->GetSmartDockingTheme(), 4);
    VS2012::Style = 2;
    EXPECT_EQ(m_theme->GetSmartDockingTheme(), 3);
    VS2012::Style = 1;

    // 256 colours: the system paints the frame.
    qvtpGlobalData.BitsPerPixel = 8;
    EXPECT_FALSE(m_theme->IsOwnerDrawNonClientArea());
    EXPECT_EQ(m_theme->GetNcCaptionTextColor(TRUE), qvtpGlobalData.ColorWindowText);
}

TEST_F(VS2012Frames, CaptionTextColours)
{
    const COLORREF kSet = RGB(1, 2, 3), kInactiveSet = RGB(4, 5, 6);
    struct
    {
        const char* name;
        COLORREF frameText, inactiveText;
        COLORREF active, inactive;
    } cases[] = {
        // Nothing set: the bar text and the dark shadow.
        {"none set", (COLORREF)-1, (COLORREF)-1, kText, kDkShadow},
        {"frame text only", kSet, (COLORREF)-1, kSet, kSet},
        {"both", kSet, kInactiveSet, kSet, kInactiveSet},
        // The inactive colour alone is not read.
        {"inactive only", (COLORREF)-1, kInactiveSet, kText, kDkShadow},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        VS2012::FrameTextColor = t.frameText;
        VS2012::InactiveFrameTextColor = t.inactiveText;
        EXPECT_EQ(m_theme->GetNcCaptionTextColor(TRUE), t.active);
        EXPECT_EQ(m_theme->GetNcCaptionTextColor(FALSE), t.inactive);
    }
}

TEST_F(VS2012Frames, FrameColour)
{
    EXPECT_EQ(m_theme->GetFrameColor(TRUE), kStrong);
    // Inactive without a frame accent: the menu border value (LightenColor(face, 0.2) in dark).
    EXPECT_EQ(m_theme->GetFrameColor(FALSE), m_theme->InactiveBorderColor);
    EXPECT_EQ(m_theme->InactiveBorderColor, m_theme->ColorMenuBorder);
    VS2012::FrameAccentColor = RGB(10, 20, 30);
    EXPECT_EQ(m_theme->GetFrameColor(FALSE), RGB(10, 20, 30));
    EXPECT_EQ(m_theme->GetFrameColor(TRUE), kStrong);
}

TEST_F(VS2012Frames, NcCaptionButtons)
{
    // A 20 x 16 button drawn into a 20 x 16 canvas; close glyph in the middle.
    const CRect rect(0, 0, 20, 16);
    struct
    {
        const char* name;
        int style, state;
        BOOL enabled, active;
        COLORREF fill, glyph; // -2: the hot fill of the theme; -3: the caption hot colour
    } cases[] = {
        {"dark normal active", 1, 0, TRUE, TRUE, kBlankColor, kWhite},
        {"dark pressed", 1, 1, TRUE, TRUE, kAccent, kWhite},
        {"dark hot", 1, 2, TRUE, TRUE, (COLORREF)-3, kWhite},
        {"light normal active", 0, 0, TRUE, TRUE, kBlankColor, kGlyphGrey},
        {"light hot", 0, 2, TRUE, TRUE, (COLORREF)-3, kAccent},
        {"light pressed", 0, 1, TRUE, TRUE, kAccent, kWhite},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Restyle(t.style);
        Canvas c(20, 16, kBlank);
        m_theme->DrawNcBtn(c.pdc(), rect, SC_CLOSE, t.state, FALSE, t.enabled, FALSE, t.active);
        const COLORREF fill = t.fill == (COLORREF)-3 ? m_theme->CaptionButtonHotColor : t.fill;
        EXPECT_EQ(c.Color(0, 0), fill);
        EXPECT_EQ(c.Color(19, 15), fill);
        EXPECT_GT(Count(c, t.glyph, CRect(5, 3, 15, 13)), 4);
    }
}

TEST_F(VS2012Frames, HelpButtonIsAQuestionMark)
{
    // Light style, hot: a "?" in the accent colour on the caption hot fill.
    Restyle(0);
    Canvas c(24, 20, kBlank);
    m_theme->DrawNcBtn(c.pdc(), CRect(0, 0, 24, 20), SC_CONTEXTHELP, 2, FALSE, TRUE, FALSE, TRUE);
    EXPECT_EQ(c.Color(0, 0), m_theme->CaptionButtonHotColor);
    EXPECT_GT(Count(c, kAccent), 3);
    // Disabled and normal: light grey.
    Canvas d(24, 20, kBlank);
    m_theme->DrawNcBtn(d.pdc(), CRect(0, 0, 24, 20), SC_CONTEXTHELP, 0, FALSE, FALSE, FALSE, TRUE);
    EXPECT_GT(Count(d, RGB(192, 192, 192)), 3);
    EXPECT_EQ(Count(d, kAccent), 0);
}

TEST_F(VS2012Frames, CaptionTextStopsBeforeTheButtons)
{
    // A long title in a 60-pixel room: cut with an ellipsis inside the room, in the text colour.
    Canvas c(120, 20, kBlank);
    CFont* pOld = c.pdc()->SelectObject(&qvtpGlobalData.FontRegular);
    m_theme->DrawNcText(c.pdc(), CRect(0, 0, 60, 20), _T("A caption much longer than its room"), TRUE, FALSE);
    c.pdc()->SelectObject(pOld);
    EXPECT_GT(Count(c, kText, CRect(4, 0, 60, 20)), 10);
    EXPECT_EQ(Count(c, kText, CRect(60, 0, 120, 20)), 0);
    EXPECT_EQ(Count(c, kText, CRect(0, 0, 4, 20)), 0);

    // Empty text or an empty room draw nothing.
    Canvas e(40, 20, kBlank);
    m_theme->DrawNcText(e.pdc(), CRect(0, 0, 40, 20), _T(""), TRUE, FALSE);
    m_theme->DrawNcText(e.pdc(), CRect(10, 0, 10, 20), _T("x"), TRUE, FALSE);
    EXPECT_EQ(Count(e, kBlankColor), 40 * 20);
}

TEST_F(VS2012Frames, WholeCaption)
{
    // Caption 200 x 24 at (10, 5) of a 220 x 40 canvas, one close button at its right end.
    Canvas c(220, 40, kBlank);
    const CRect rectCaption(10, 5, 210, 29);
    CObList buttons;
    CQVTPFrameCaptionButton close(QVTP_HTCLOSE);
    close.SetRect(CRect(180, 7, 206, 27)); // window coordinates
    close.m_bFocused = TRUE;               // hot
    buttons.AddTail(&close);
    m_theme->DrawNcCaption(c.pdc(), rectCaption, WS_CAPTION | WS_SYSMENU, 0, _T("Title"), NULL, TRUE, buttons,
                           CSize(3, 3));
    // Outside untouched; the frame in the strong accent, the face inside.
    EXPECT_EQ(c.Color(9, 10), kBlankColor);
    EXPECT_EQ(c.Color(10, 5), kStrong);
    EXPECT_EQ(c.Color(100, 28), kStrong);
    EXPECT_EQ(c.Color(50, 6), kFace);
    // The hot button's fill at its corner.
    EXPECT_EQ(c.Color(181, 8), m_theme->CaptionButtonHotColor);
    // Title text in the bar text colour left of the button.
    EXPECT_GT(Count(c, kText, CRect(14, 6, 180, 28)), 5);
    buttons.RemoveAll();

    // Inactive: the inactive border colour.
    Canvas d(220, 40, kBlank);
    CObList none;
    m_theme->DrawNcCaption(d.pdc(), rectCaption, WS_CAPTION, 0, _T(""), NULL, FALSE, none, CSize(3, 3));
    EXPECT_EQ(d.Color(10, 5), m_theme->InactiveBorderColor);
    EXPECT_EQ(d.Color(50, 10), kFace);
}

TEST_F(VS2012Frames, DockingCaptions)
{
    struct
    {
        const char* name;
        BOOL active;
        COLORREF fill, text;
    } cases[] = {
        {"active", TRUE, kAccent, kWhite},
        {"inactive", FALSE, kFace, kText},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Canvas c(40, 12, kBlank);
        const COLORREF text = m_theme->OnFillDockingCaption(c.pdc(), NULL, t.active, CRect(0, 0, 40, 10), CRect());
        EXPECT_EQ(text, t.text);
        EXPECT_EQ(c.Color(0, 0), t.fill);
        EXPECT_EQ(c.Color(39, 10), t.fill); // grown by one pixel at the bottom
        EXPECT_EQ(c.Color(39, 11), kBlankColor);
    }
}

TEST_F(VS2012Frames, DockingCaptionGripper)
{
    // Short title in a 200-pixel caption: dots after the text, strong accent on the accent
    // (dark style, active pane).
    Canvas c(200, 20, kBlank);
    c.pdc()->FillSolidRect(0, 0, 200, 20, kAccent);
    CRect rect(0, 0, 200, 20);
    c.pdc()->SetTextColor(kWhite);
    m_theme->OnDrawDockingCaptionText(c.pdc(), NULL, TRUE, _T("Pane"), rect);
    EXPECT_GT(Count(c, kStrong, CRect(100, 0, 200, 20)), 20);
    // The dot colours are the theme's again afterwards.
    EXPECT_EQ(m_theme->GripperBackColor, kFace);
    EXPECT_EQ(m_theme->ColorGripperDot, (COLORREF)0x5D5B5A);

    // Less than 11 pixels after the text: no gripper.
    Canvas n(200, 20, kBlank);
    CFont* pOld = n.pdc()->SelectObject(&qvtpGlobalData.FontRegular);
    const int cx = n.pdc()->GetTextExtent(_T("Pane")).cx, cy = n.pdc()->GetTextExtent(_T("Pane")).cy;
    CRect narrow(0, 0, cx + cy / 2 + 10, 20);
    m_theme->OnDrawDockingCaptionText(n.pdc(), NULL, TRUE, _T("Pane"), narrow);
    n.pdc()->SelectObject(pOld);
    EXPECT_EQ(Count(n, kStrong), 0);
    EXPECT_EQ(Count(n, kAccent), 0);

    // Blue style: no gripper at all.
    Restyle(2);
    Canvas b(200, 20, kBlank);
    CRect wide(0, 0, 200, 20);
    m_theme->OnDrawDockingCaptionText(b.pdc(), NULL, FALSE, _T("Pane"), wide);
    EXPECT_EQ(Count(b, m_theme->ColorGripperDot, CRect(100, 0, 200, 20)), 0);
}

TEST_F(VS2012Frames, DockingCaptionButtons)
{
    struct
    {
        const char* name;
        BOOL pushed, focused, activePane, disabled;
        COLORREF fill; // -2: the theme's hot fill
    } cases[] = {
        {"active pane, pushed and hot", TRUE, TRUE, TRUE, FALSE, kSoft},
        {"active pane, hot", FALSE, TRUE, TRUE, FALSE, kStrong},
        {"active pane, pushed only", TRUE, FALSE, TRUE, FALSE, kStrong},
        {"inactive pane, pushed and hot", TRUE, TRUE, FALSE, FALSE, kAccent},
        {"inactive pane, hot", FALSE, TRUE, FALSE, FALSE, (COLORREF)-2},
        {"neither", FALSE, FALSE, TRUE, FALSE, kBlankColor},
        // A disabled focused button is not hot: pushed only.
        {"disabled, pushed and focused", TRUE, TRUE, TRUE, TRUE, kStrong},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        CQVTPCaptionButton button(QVTP_HTCLOSE);
        button.SetRect(CRect(2, 2, 18, 16));
        button.m_bPushed = t.pushed;
        button.m_bFocused = t.focused;
        Canvas c(20, 18, kBlank);
        m_theme->OnDrawCaptionButton(c.pdc(), &button, t.activePane, TRUE, FALSE, t.disabled);
        const COLORREF fill = t.fill == (COLORREF)-2 ? m_theme->ColorHighlight : t.fill;
        EXPECT_EQ(c.Color(2, 2), fill);
        EXPECT_EQ(c.Color(1, 1), kBlankColor);
    }
    // Glyph colour: white on an active pane, grey (state 1) when disabled.
    CQVTPCaptionButton button(QVTP_HTCLOSE);
    button.SetRect(CRect(0, 0, 16, 14));
    Canvas a(16, 14, kBlank);
    m_theme->OnDrawCaptionButton(a.pdc(), &button, TRUE, TRUE, FALSE, FALSE);
    EXPECT_GT(Count(a, kWhite), 4);
    Canvas d(16, 14, kBlank);
    m_theme->OnDrawCaptionButton(d.pdc(), &button, TRUE, TRUE, FALSE, TRUE);
    EXPECT_GT(Count(d, RGB(153, 153, 153)), 4); // state 1 in the dark style
    EXPECT_EQ(Count(d, kWhite), 0);
}

TEST_F(VS2012Frames, MiniFrames)
{
    CQVTPMiniFrameWnd frame;
    Canvas c(30, 10, kBlank);
    EXPECT_EQ(m_theme->OnFillMiniFrameCaption(c.pdc(), CRect(0, 0, 30, 10), &frame, TRUE), kWhite);
    EXPECT_EQ(c.Color(5, 5), kAccent);
    EXPECT_EQ(m_theme->OnFillMiniFrameCaption(c.pdc(), CRect(0, 0, 30, 10), &frame, FALSE), kText);
    EXPECT_EQ(c.Color(5, 5), kFace);

    // Border of 3 pixels around a 30 x 20 frame: the interior stays.
    struct
    {
        const char* name;
        BOOL active;
        COLORREF edge, ring;
    } cases[] = {
        {"active", TRUE, kAccent, kAccent},
        {"inactive", FALSE, kDkShadow, kFace},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        frame.m_bActive = t.active;
        Canvas b(30, 20, kBlank);
        m_theme->OnDrawMiniFrameBorder(b.pdc(), &frame, CRect(0, 0, 30, 20), CRect(3, 3, 3, 3));
        EXPECT_EQ(b.Color(0, 10), t.edge);
        EXPECT_EQ(b.Color(1, 10), t.ring);
        EXPECT_EQ(b.Color(15, 2), t.ring);
        EXPECT_EQ(b.Color(15, 10), kBlankColor);
        EXPECT_EQ(b.Color(3, 3), kBlankColor);
    }
}

TEST_F(VS2012Frames, AutoHideButtons)
{
    // A 40 x 20 button: a 6-pixel strip along the docked side, 3 pixels short at each end.
    struct
    {
        const char* name;
        DWORD align;
        CRect strip;
    } cases[] = {
        {"bottom", 0x8000, CRect(3, 14, 37, 20)},
        {"top", 0x2000, CRect(3, 0, 37, 6)},
        {"left", 0x1000, CRect(0, 3, 6, 17)},
        {"right", 0x4000, CRect(34, 3, 40, 17)},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        CQVTPAutoHideButton button;
        button.m_dwAlignment = t.align;
        Canvas c(40, 20, kBlank);
        m_theme->OnDrawAutoHideButtonBorder(c.pdc(), 0, 0, 40, 20, 1, 0, 1, 1, &button);
        EXPECT_EQ(Count(c, kLight), t.strip.Width() * t.strip.Height()); // the dark style: light
        EXPECT_EQ(c.Color(t.strip.left, t.strip.top), kLight);
        EXPECT_EQ(c.Color(t.strip.right - 1, t.strip.bottom - 1), kLight);
    }
    // The active button's face and text: the strong accent.
    CQVTPAutoHideButton active;
    active.m_dwAlignment = 0x8000;
    active.m_bActive = TRUE;
    Canvas c(40, 20, kBlank);
    m_theme->OnDrawAutoHideButtonBorder(c.pdc(), 0, 0, 40, 20, 1, 0, 1, 1, &active);
    EXPECT_EQ(c.Color(20, 17), kStrong);
    EXPECT_EQ(m_theme->GetAutoHideButtonTextColor(&active), kStrong);
    CQVTPAutoHideButton inactive;
    EXPECT_EQ(m_theme->GetAutoHideButtonTextColor(&inactive), kText);
}

TEST_F(VS2012Frames, TabShapeIsAPlainRectangle)
{
    struct
    {
        const char* name;
        UINT align;
        std::vector<CPoint> points;
    } cases[] = {
        {"bottom", 0x8000, {{0, 0}, {0, 10}, {19, 10}, {19, 0}}},
        {"top (one pixel less at the bottom)", 0x2000, {{0, 0}, {0, 9}, {19, 9}, {19, 0}}},
        {"left (one pixel less at the right)", 0x1000, {{0, 0}, {18, 0}, {18, 10}, {0, 10}}},
        {"right", 0x4000, {{0, 0}, {19, 0}, {19, 10}, {0, 10}}},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        POINT* pts = NULL;
        ASSERT_EQ(m_theme->BuildTabShapePoints(CRect(0, 0, 20, 10), t.align, &pts), 4);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(CPoint(pts[i]), t.points[i]) << i;
        delete[] pts;
    }
}

TEST_F(VS2012Frames, SplittersAndAreas)
{
    // A horizontal slider wide enough: plain shadow.
    CQVTPSlider slider;
    Canvas c(40, 6, kBlank);
    m_theme->OnDrawSplitterBorder(c.pdc(), &slider, CRect(0, 0, 40, 6));
    EXPECT_EQ(Count(c, kShadow), 40 * 6);

    // A vertical slider: face, and a narrow column of one gradient laid over the frame's
    // height (virtual screen + 10): face at its ends, shadow at its middle.
    slider.SetAlignment(0x1000); // docked left
    const int h = qvtpGlobalData.VirtualScreenRect.Height() + 10;
    Canvas v(8, h, kBlank);
    m_theme->OnDrawSplitterBorder(v.pdc(), &slider, CRect(0, 0, 8, h));
    // Column: left (0 + 8) / 2 - 1 = 3, right (3 + 8) / 2 + 1 = 6.
    for (int x : {0, 2, 6, 7})
        EXPECT_EQ(v.Color(x, h / 2), kFace) << x;
    // Gradient bands: within 3 per channel of the ends.
    EXPECT_TRUE(Near(v.Color(3, h / 2), kShadow));
    EXPECT_TRUE(Near(v.Color(5, h / 2), kShadow));
    EXPECT_TRUE(Near(v.Color(4, 0), kFace));
    EXPECT_TRUE(Near(v.Color(4, h - 1), kFace));
    EXPECT_FALSE(Near(v.Color(4, h / 4), kShadow));
    EXPECT_FALSE(Near(v.Color(4, h / 4), kFace));

    // Frame area: face with a shadow line on the right and at the bottom.
    Canvas f(10, 10, kBlank);
    CRect rect(0, 0, 10, 10);
    m_theme->OnFillFrameArea(NULL, f.pdc(), rect, 0);
    EXPECT_EQ(f.Color(0, 0), kFace);
    EXPECT_EQ(f.Color(9, 0), kShadow);
    EXPECT_EQ(f.Color(0, 9), kShadow);
    EXPECT_EQ(f.Color(8, 8), kFace);

    // The main-window background: the auto-hide colour (light in the dark style) or the
    // blue style's dark blue.
    Canvas m(4, 4, kBlank);
    m_theme->OnFillMainWindowBackground(m.pdc(), CRect(0, 0, 4, 4), NULL);
    EXPECT_EQ(m.Color(1, 1), kLight);
    Restyle(2);
    m_theme->OnFillMainWindowBackground(m.pdc(), CRect(0, 0, 4, 4), NULL);
    EXPECT_EQ(m.Color(1, 1), RGB(41, 58, 86));
}

// ---- one shown dialog whose frame the theme paints -----------------------------------------------

namespace
{
// A dialog template in memory: popup, caption, system menu, minimise box, 160 x 80 units.
struct DialogTemplate
{
    DLGTEMPLATE dlg;
    WORD menu, cls;
    WCHAR title[7];
};

class CFrameTestDlg : public CQVTPDialog
{
public:
    CFrameTestDlg() {}
};
} // namespace

TEST_F(VS2012Frames, ShownDialogFrameAndActivation)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    ASSERT_TRUE(pTheme->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerVS2012)));
    VS2012* theme = static_cast<VS2012*>(pTheme);

    static DialogTemplate tmpl = {};
    tmpl.dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME;
    tmpl.dlg.cx = 160;
    tmpl.dlg.cy = 80;
    wcscpy(tmpl.title, L"VS2012");

    CFrameTestDlg dlg;
    dlg.EnableThemePainting(TRUE, TRUE);
    ASSERT_TRUE(dlg.CreateIndirect(&tmpl.dlg, NULL));
    dlg.SetWindowPos(&CWnd::wndTopMost, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ASSERT_TRUE(dlg.GetImpl().IsOwnerDrawCaptionActive());

    CRect window;
    dlg.GetWindowRect(window);
    // Read from the window's own surface: the drop-shadow windows may cover its edge.
    auto screen = [&](int x, int y) {
        HDC hdc = ::GetWindowDC(dlg.m_hWnd);
        const COLORREF clr = ::GetPixel(hdc, x, y);
        ::ReleaseDC(dlg.m_hWnd, hdc);
        return clr;
    };

    CObList buttons;
    ASSERT_TRUE(theme->OnNcActivate(&dlg, TRUE));

    EXPECT_TRUE(theme->IsWindowActive(&dlg));
    ASSERT_TRUE(theme->OnNcPaint(&dlg, buttons, CRect()));
    // Outer edge in the strong accent, the caption face inside it.
    EXPECT_EQ(screen(0, 10), kStrong);
    EXPECT_EQ(screen(window.Width() / 2, 0), kStrong);
    EXPECT_EQ(screen(window.Width() - 1, window.Height() - 1), kStrong);
    EXPECT_EQ(screen(window.Width() / 2, 2), kFace);

    // Inactive: the inactive border colour.
    theme->OnNcActivate(&dlg, FALSE);
    EXPECT_FALSE(theme->IsWindowActive(&dlg));
    theme->OnNcPaint(&dlg, buttons, CRect());
    EXPECT_EQ(screen(0, 10), theme->InactiveBorderColor);

    // A status bar at the foot of the client area: the bottom border under it takes its accent.
    CQVTPStatusBar status;
    CRect client;
    dlg.GetClientRect(client);
    ASSERT_TRUE(status.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE,
                                CRect(10, client.bottom - 20, client.right - 10, client.bottom), &dlg, 0xE801));
    theme->OnNcActivate(&dlg, TRUE);
    theme->OnNcPaint(&dlg, buttons, CRect());
    CRect rectStatus;
    status.GetWindowRect(rectStatus);
    rectStatus.OffsetRect(-window.TopLeft());
    EXPECT_EQ(screen(rectStatus.left + 5, window.Height() - 2), kAccent);
    EXPECT_EQ(screen(rectStatus.right - 1, window.Height() - 2), kAccent);
    EXPECT_NE(screen(rectStatus.left - 2, window.Height() - 2), kAccent);
    EXPECT_EQ(screen(rectStatus.left + 5, window.Height() - 1), kStrong); // the outer edge stays
    status.DestroyWindow();

    // A ribbon status bar continues the same way; with its extended flag it takes the whole
    // border height, the outer edge too.
    for (BOOL bExtended : {FALSE, TRUE})
    {
        SCOPED_TRACE(bExtended);
        CQVTPRibbonStatusBar ribbonStatus;
        ribbonStatus.m_bExtendedStatusBar = bExtended;
        ASSERT_TRUE(ribbonStatus.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE,
                                          CRect(10, client.bottom - 20, client.right - 10, client.bottom), &dlg,
                                          0xE801));
        theme->OnNcPaint(&dlg, buttons, CRect());
        EXPECT_EQ(screen(rectStatus.left + 5, window.Height() - 2), kAccent);
        EXPECT_EQ(screen(rectStatus.left + 5, window.Height() - 1), bExtended ? kAccent : kStrong);
        EXPECT_EQ(screen(rectStatus.left - 2, window.Height() - 1), kStrong);
        ribbonStatus.DestroyWindow();
    }

    // A disabled window is recorded inactive whatever it is told.
    dlg.EnableWindow(FALSE);
    theme->OnNcActivate(&dlg, TRUE);
    EXPECT_FALSE(theme->IsWindowActive(&dlg));
    dlg.EnableWindow(TRUE);

    // The region: the plain rectangle one pixel larger than the window.
    EXPECT_TRUE(theme->OnSetWindowRegion(&dlg, window.Width(), window.Height()));
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(dlg.m_hWnd, rgn), ERROR);
    CRect box;
    rgn.GetRgnBox(box);
    EXPECT_EQ(box, CRect(0, 0, window.Width() + 1, window.Height() + 1));
    EXPECT_FALSE(theme->OnSetWindowRegion(NULL, 10, 10));
    // Maximised (the style bit is what the system reads): no region at all.
    ::SetWindowLong(dlg.m_hWnd, GWL_STYLE, dlg.GetStyle() | WS_MAXIMIZE);
    EXPECT_TRUE(theme->OnSetWindowRegion(&dlg, window.Width(), window.Height()));
    EXPECT_EQ(::GetWindowRgn(dlg.m_hWnd, rgn), ERROR);
    ::SetWindowLong(dlg.m_hWnd, GWL_STYLE, dlg.GetStyle() & ~WS_MAXIMIZE);

    dlg.DestroyWindow();
}

TEST_F(VS2012Frames, RibbonCaptionOfAMaximisedFramePaintsNothing)
{
    // A shown frame whose visible ribbon replaces the caption. It gets the theme's window
    // region, as toolkit frames do (under Wine the non-client pixels read back only then).
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Ribbon"), WS_OVERLAPPEDWINDOW, CRect(30, 30, 330, 230)));
    ASSERT_TRUE(m_theme->OnSetWindowRegion(pFrame, 300, 200));
    CQVTPRibbonBar ribbon;
    ASSERT_TRUE(ribbon.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 40), pFrame,
                                1));
    ribbon.m_bReplaceFrameCaption = TRUE;
    ribbon.m_nCaptionHeight = 20;
    pFrame->m_Impl.m_pRibbonBar = &ribbon;
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    pFrame->UpdateWindow();
    ASSERT_EQ(m_theme->GetFrameRibbonBar(pFrame), &ribbon);

    auto paintAndRead = [&](BOOL bMaximised, BOOL& bPainted) {
        const DWORD dwStyle = pFrame->GetStyle();
        ::SetWindowLong(pFrame->m_hWnd, GWL_STYLE, bMaximised ? dwStyle | WS_MAXIMIZE : dwStyle & ~WS_MAXIMIZE);
        HDC hdc = ::GetWindowDC(pFrame->m_hWnd);
        CRect window;
        pFrame->GetWindowRect(window);
        CBrush magenta(kBlankColor);
        ::FillRect(hdc, CRect(0, 0, window.Width(), 8), (HBRUSH)magenta.GetSafeHandle());
        CObList none;
        bPainted = m_theme->OnNcPaint(pFrame, none, CRect());
        const COLORREF clr = ::GetPixel(hdc, window.Width() / 2, 0);
        ::ReleaseDC(pFrame->m_hWnd, hdc);
        ::SetWindowLong(pFrame->m_hWnd, GWL_STYLE, dwStyle);
        return clr;
    };
    BOOL bPainted = FALSE;
    EXPECT_EQ(paintAndRead(TRUE, bPainted), kBlankColor);
    EXPECT_TRUE(bPainted);
    // Restored: the caption frame is drawn (the frame counts as active until told otherwise).
    EXPECT_EQ(paintAndRead(FALSE, bPainted), kStrong);
    EXPECT_TRUE(bPainted);

    pFrame->m_Impl.m_pRibbonBar = NULL;
    ribbon.DestroyWindow();
    pFrame->DestroyWindow(); // deletes the frame
}

namespace
{
// Records the header bands the non-client painter hands on.
class HeaderBandRecorder : public VS2012
{
public:
    void OnFillPropSheetHeaderArea(CDC* /*pDC*/, CQVTPPropertySheet* /*pSheet*/, CRect rect, BOOL /*bFlag*/) override
    {
        m_nCalls++;
        m_rect = rect;
    }
    int m_nCalls = 0;
    CRect m_rect;
};
} // namespace

// A wizard sheet with a header band: the band's rows of the frame (one pixel inside the outer
// edges, from the client top down the band's height) go to the header painter; none without.
TEST_F(VS2012Frames, PropertySheetHeaderBandRunsThroughTheBorder)
{
    HeaderBandRecorder theme;
    // A sheet whose wizard header band is 30 pixels high (the sheet sets it from its look).
    struct BandedSheet : CQVTPPropertySheet
    {
        void SetBand(int height) { m_nCaptionAreaHeight = height; }
    } sheet;
    ASSERT_TRUE(sheet.CWnd::CreateEx(0, AfxRegisterWndClass(0), _T("Sheet"), WS_POPUP | WS_CAPTION | WS_THICKFRAME,
                                     CRect(0, 0, 200, 150), NULL, 0));
    CRect window, client;
    sheet.GetWindowRect(window);
    sheet.GetClientRect(client);
    sheet.ClientToScreen(client);
    const int yClientTop = client.top - window.top;
    ASSERT_GT(yClientTop, 0);
    CObList buttons;

    ASSERT_TRUE(theme.OnNcPaint(&sheet, buttons, CRect()));
    EXPECT_EQ(theme.m_nCalls, 0);

    sheet.SetBand(30);
    ASSERT_TRUE(theme.OnNcPaint(&sheet, buttons, CRect()));
    EXPECT_EQ(theme.m_nCalls, 1);
    EXPECT_EQ(theme.m_rect, CRect(1, yClientTop, window.Width() - 1, yClientTop + 30));
    sheet.DestroyWindow();
}
