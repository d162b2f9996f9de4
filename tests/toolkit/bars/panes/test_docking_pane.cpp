// Docking pane: creation styles, caption height, caption buttons by the pane's abilities,
// hit test, press and release of a button, tooltip texts, docking status, the pane's archive.
#include <gtest/gtest.h>

#include <afxframe.h>

#include "QVTPCaptionButton.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPTabbedControlBar.h"
#include "docking_pane_fixture.h"
#include "taller_menu_font.h"

namespace {

using qvtp_panes_test::PaneTest;

TEST_F(PaneTest, CaptionStyleBecomesTheToolkitCaption)
{
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(pane.CreateWithRect(_T("Output"), &frame, CRect(10, 40, 210, 340), FALSE, 101,
                                    WS_CHILD | WS_VISIBLE | WS_CAPTION | CBRS_ALIGN_LEFT));
    EXPECT_EQ(0u, pane.GetStyle() & WS_CAPTION);
    EXPECT_TRUE(pane.HasCaption());
    EXPECT_GT(pane.GetCaptionHeight(), 0);
    CString strText;
    pane.GetWindowText(strText);
    EXPECT_EQ(CString(_T("Output")), strText);
    EXPECT_EQ(CRect(10, 40, 210, 340), pane.GetRestoredRect());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pane.GetCurrentAlignment());

    // Neither the style nor the argument: no caption.
    CQVTPDockingControlBar plain;
    ASSERT_TRUE(plain.CreateWithSize(_T("Plain"), &frame, 100, 100, FALSE, 102, WS_CHILD | CBRS_ALIGN_LEFT));
    EXPECT_FALSE(plain.HasCaption());
    EXPECT_EQ(0, plain.GetCaptionHeight());
}

TEST_F(PaneTest, StyleBitsPickTheFloatingFrameAndTabbedPaneClasses)
{
    struct
    {
        DWORD dwStyle, dwTabStyle;
        CRuntimeClass* pMiniFrame;
    } cases[] = {
        {WS_CHILD, 0, RUNTIME_CLASS(CQVTPMiniFrameWnd)},
        {WS_CHILD | 0x40, 0x20, RUNTIME_CLASS(CQVTPMultiMiniFrameWnd)},
    };
    for (const auto& c : cases)
    {
        CQVTPDockingControlBar pane;
        ASSERT_TRUE(pane.CreateWithSize(_T("P"), &frame, 100, 100, TRUE, 103, c.dwStyle, c.dwTabStyle));
        EXPECT_EQ(c.pMiniFrame, pane.GetMiniFrameClass());
        EXPECT_EQ(RUNTIME_CLASS(CQVTPTabbedControlBar), pane.GetTabbedPaneClass());
    }
}

TEST_F(PaneTest, CaptionHeightIsFontHeightPlusMarginsAndTheme)
{
    // A 12-pixel caption font: 12 + 2 x 2 + 3.
    const int nTextHeight = qvtpGlobalData.TextHeight, nMargin = qvtpGlobalData.TextMargin;
    qvtpGlobalData.TextMargin = 2;
    qvtpGlobalData.TextHeight = 12 + 2;
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(CreatePane(pane, CRect(10, 40, 210, 340)));
    EXPECT_EQ(19, pane.m_nCaptionHeight);
    EXPECT_EQ(19, pane.GetCaptionHeight()); // the base theme adds nothing
    pane.UpdateCaption(FALSE);
    EXPECT_EQ(0, pane.GetCaptionHeight());
    qvtpGlobalData.TextHeight = nTextHeight;
    qvtpGlobalData.TextMargin = nMargin;
}

// The user picks a larger menu font in a frame that holds panes and no toolbar: the system
// tells the frame, the frame tells the pane, and the pane's caption takes the height of the
// toolkit's font made again from the new menu font (its text height + 2 x 2 + 3).
TEST_F(PaneTest, ANewMenuFontReachesTheCaptionOfAPaneWithNoToolbarInTheFrame)
{
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(CreatePane(pane, CRect(10, 40, 210, 340)));
    const int nBefore = pane.GetCaptionHeight();
    ASSERT_GT(nBefore, 0);
    LOGFONT lfBefore = {};
    qvtpGlobalData.FontRegular.GetLogFont(&lfBefore);

    qvtp_test::TallerMenuFont taller(6);
    ASSERT_TRUE(taller.IsSet());
    frame.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, reinterpret_cast<LPARAM>(_T("WindowMetrics")));

    LOGFONT lfAfter = {};
    qvtpGlobalData.FontRegular.GetLogFont(&lfAfter);
    EXPECT_GT(abs(lfAfter.lfHeight), abs(lfBefore.lfHeight)) << "the toolkit's fonts are made again";
    CWindowDC dc(NULL);
    CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    EXPECT_EQ(pane.GetCaptionHeight(), tm.tmHeight + 2 * 2 + 3);
    EXPECT_GT(pane.GetCaptionHeight(), nBefore);
}

// The visible caption buttons from the right, with their left edges (window coordinates).
std::vector<std::pair<UINT, int>> VisibleButtons(const CQVTPDockingControlBar& pane)
{
    std::vector<std::pair<UINT, int>> list;
    for (CQVTPCaptionButton* pButton : pane.GetCaptionButtons())
        if (!pButton->m_bHidden)
            list.emplace_back(pButton->GetHit(), pButton->GetRect().left);
    return list;
}

TEST_F(PaneTest, CaptionButtonsFollowTheAbilitiesOfThePane)
{
    // Buttons are 15 wide, 2 apart, the first 2 from the right edge of a 200-wide pane.
    const int x1 = 200 - 2 - 15, x2 = x1 - 17, x3 = x2 - 17;
    struct Case
    {
        DWORD dwFlags;
        BOOL bHideUnusable, bShowMenu;
        std::vector<std::pair<UINT, int>> want;
    } cases[] = {
        // Not docked in a slider: the pane cannot auto-hide, the pin goes.
        {0xF, TRUE, FALSE, {{19, x1}}},
        {0xF, TRUE, TRUE, {{19, x1}, {8, x2}}},
        {0xF, FALSE, FALSE, {{19, x1}, {9, x2}}},
        {0xF, FALSE, TRUE, {{19, x1}, {9, x2}, {8, x3}}},
        // A pane that cannot close loses its close button.
        {0x7, TRUE, TRUE, {{8, x1}}},
        {0x7, TRUE, FALSE, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dwFlags << c.bHideUnusable << c.bShowMenu);
        CQVTPDockingControlBar::HideUnusableButtons = c.bHideUnusable;
        CQVTPDockingControlBar::VS2005Look = c.bShowMenu;
        CQVTPDockingControlBar pane;
        ASSERT_TRUE(CreatePane(pane, CRect(10, 40, 210, 340), c.dwFlags));
        EXPECT_EQ(c.want, VisibleButtons(pane));
        // Centred in the caption.
        if (!c.want.empty())
        {
            EXPECT_EQ((pane.GetCaptionHeight() - 17) / 2, pane.FindButtonByHit(c.want[0].first)->GetRect().top);
        }
    }
    CQVTPDockingControlBar::HideUnusableButtons = TRUE;
    CQVTPDockingControlBar::VS2005Look = FALSE;
}

TEST_F(PaneTest, FloatingPaneHasNoCaption)
{
    CQVTPMiniFrameWnd mini;
    ASSERT_TRUE(mini.Create(_T(""), WS_POPUP, CRect(100, 100, 300, 300), &frame));
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(pane.CreateWithRect(_T("Float"), &mini, CRect(0, 0, 150, 150), TRUE, 104, WS_CHILD | WS_VISIBLE));
    mini.AddControlBar(&pane);
    pane.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(0, pane.GetCaptionHeight());
    EXPECT_TRUE(VisibleButtons(pane).empty());
    pane.DestroyWindow();
    mini.DestroyWindow();
}

TEST_F(PaneTest, HitTestOfButtonsCaptionAndClient)
{
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(CreatePane(pane, CRect(10, 40, 210, 340)));
    const CRect rw = WindowRect(pane);
    const int h = pane.GetCaptionHeight();
    const CRect rectClose = pane.FindButtonByHit(19)->GetRect() + rw.TopLeft();
    struct
    {
        CPoint pt;
        BOOL bDetect;
        int want;
    } cases[] = {
        {rectClose.CenterPoint(), FALSE, 19},
        {CPoint(rw.left + 20, rw.top + h / 2), TRUE, HTCAPTION},
        {CPoint(rw.left + 20, rw.top + h / 2), FALSE, HTCLIENT},
        {CPoint(rw.left + 20, rw.top + h + 20), TRUE, HTCLIENT},
        {CPoint(rw.right + 5, rw.top + 5), TRUE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.want, pane.HitTest(c.pt, c.bDetect)) << c.pt.x << "," << c.pt.y;
}

TEST_F(PaneTest, ButtonActsOnlyWhenReleasedOverIt)
{
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(CreatePane(pane, CRect(10, 40, 210, 340)));
    const CRect rw = WindowRect(pane);
    const CPoint ptClose = (pane.FindButtonByHit(19)->GetRect() + rw.TopLeft()).CenterPoint();

    // Press on close, leave it, release: nothing happens.
    pane.HighlightCaptionButton(ptClose);
    EXPECT_EQ(19, pane.m_nHoveredHit);
    EXPECT_TRUE(pane.m_bTrackingCapture);
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(19, pane.m_nPressedHit);
    EXPECT_TRUE(pane.FindButtonByHit(19)->m_bPushed);
    pane.HighlightCaptionButton(CPoint(rw.left + 5, rw.bottom - 5));
    EXPECT_EQ(0, pane.m_nHoveredHit);
    pane.SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(0, pane.m_nPressedHit);
    EXPECT_FALSE(pane.FindButtonByHit(19)->m_bPushed);
    EXPECT_TRUE((pane.GetStyle() & WS_VISIBLE) != 0);

    // Released over it: the pane hides.
    pane.HighlightCaptionButton(ptClose);
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    pane.SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE((pane.GetStyle() & WS_VISIBLE) != 0);
    EXPECT_FALSE(pane.m_bTrackingCapture);
}

TEST_F(PaneTest, CloseMessageDestroysThePane)
{
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(CreatePane(pane, CRect(10, 40, 210, 340)));
    pane.SendMessage(WM_CLOSE);
    EXPECT_EQ(NULL, pane.GetSafeHwnd());
}

TEST_F(PaneTest, ToolTipTexts)
{
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(CreatePane(pane, CRect(10, 40, 210, 340)));
    qvtp_test::ScriptedInput input;
    struct
    {
        int nID;
        int nKey;
        BOOL bAllAllowed;
        LPCTSTR want; // null: no text
    } cases[] = {
        {1, 0, TRUE, _T("Close")},
        {2, 0, TRUE, _T("Auto Hide")},
        {2, VK_CONTROL, TRUE, _T("Auto Hide All")},
        {2, VK_CONTROL, FALSE, _T("Auto Hide")},
        {3, 0, TRUE, _T("Window Position")},
        {4, 0, TRUE, NULL},
    };
    for (const auto& c : cases)
    {
        input.m_nDownKey = c.nKey;
        pane.m_bAutoHideAllAllowed = c.bAllAllowed;
        CString str;
        EXPECT_EQ(c.want != NULL, pane.GetToolText(c.nID, str)) << c.nID;
        if (c.want != NULL)
        {
            EXPECT_EQ(CString(c.want), str) << c.nID;
        }
    }
}

TEST_F(PaneTest, DockingStatusByPlaceInThePane)
{
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(CreatePane(pane, CRect(10, 40, 210, 340)));
    const CRect rw = WindowRect(pane);
    const int h = pane.GetCaptionHeight();
    struct
    {
        CPoint pt;
        int nSensitivity;
        int want;
    } cases[] = {
        {CPoint(rw.left + 50, rw.top + h / 2), 15, 3},   // on the caption: a tab
        {CPoint(rw.left + 5, rw.top + h + 100), 15, 2},  // near the left border: beside
        {CPoint(rw.right - 14, rw.top + h + 100), 15, 2}, // near the right border
        {CPoint(rw.right - 16, rw.top + h + 100), 15, 0}, // just beyond the sensitivity
        {CPoint(rw.left + 100, rw.top + h + 100), 15, 0}, // the middle
        {CPoint(rw.left + 100, rw.top + h + 100), -1, 2}, // anywhere inside with -1
        {CPoint(rw.right + 5, rw.top + h + 100), 15, 0},  // outside
        {CPoint(rw.right + 5, rw.top + h + 100), -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.want, pane.GetDockingStatus(c.pt, c.nSensitivity)) << c.pt.x << "," << c.pt.y;
}

// Reads a pane's archive made of the given values.
template <size_t N>
void ReadPaneArchive(CQVTPDockingControlBar& pane, const int (&values)[N])
{
    CMemFile file;
    file.Write(values, sizeof(values));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    pane.Serialize(ar);
}

TEST_F(PaneTest, ArchiveHoldsTheRecentRectanglesAndFloatingState)
{
    // Alignment word, visibility, floating rectangle, docked rectangle, floating state.
    const int values[] = {CBRS_ALIGN_RIGHT, 1, 100, 120, 400, 520, 5, 6, 205, 306, 1};
    {
        CQVTPDockingControlBar pane;
        ReadPaneArchive(pane, values);
        EXPECT_EQ(CRect(100, 120, 400, 520), pane.m_rectRecentFloat);
        EXPECT_EQ(CRect(5, 6, 205, 306), pane.m_rectRecentDocked);
        EXPECT_EQ(CRect(5, 6, 205, 306), pane.m_rectRecentContainerDocked);
        EXPECT_TRUE(pane.m_bRecentFloating);
        EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), pane.GetCurrentAlignment());
    }

    // A docked pane stores its window place in the frame's client area.
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(CreatePane(pane, CRect(10, 40, 210, 340)));
    pane.m_rectRecentFloat = CRect(1, 2, 3, 4);
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        pane.Serialize(ar);
    }
    const int want[] = {CBRS_ALIGN_LEFT, 1, 1, 2, 3, 4, 10, 40, 210, 340, 0};
    ASSERT_EQ(sizeof(want), static_cast<size_t>(out.GetLength()));
    out.SeekToBegin();
    int got[11] = {};
    out.Read(got, sizeof(got));
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(want[i], got[i]) << i;
}

TEST_F(PaneTest, RecentPlacesBeyondAnyWindowInTheArchiveAreNoPlace)
{
    // The largest window a user can size bounds a place; beyond it, or inverted, a stored
    // place is none (the last case is the size of a damaged workspace's pane that took
    // seconds to paint).
    const int cxMax = ::GetSystemMetrics(SM_CXMAXTRACK), cyMax = ::GetSystemMetrics(SM_CYMAXTRACK);
    const CRect cases[][2] = {
        {CRect(100, 120, 400, 520), CRect(100, 120, 400, 520)},
        {CRect(-5, -5, cxMax - 5, cyMax - 5), CRect(-5, -5, cxMax - 5, cyMax - 5)},
        {CRect(0, 0, cxMax + 1, 30), CRect()},
        {CRect(0, 0, 30, cyMax + 1), CRect()},
        {CRect(INT_MIN, 0, INT_MAX, 30), CRect()},
        {CRect(10, 10, 5, 40), CRect()},
        {CRect(0, 40, 50, 40), CRect()},
        {CRect(327, 23, 520094052, 7967), CRect()},
        // A tabbed pane's record in a damaged workspace: applying the layout sized the pane to
        // it and painting its caption hung the loader.
        {CRect(332, 0, 0x7F7F01CE, 0x7F7F7F7F), CRect()},
    };
    for (const auto& c : cases)
    {
        const CRect& r = c[0];
        // The same rectangle as the floating and the docked place.
        const int values[] = {CBRS_ALIGN_LEFT, 1, r.left, r.top, r.right, r.bottom,
                              r.left, r.top, r.right, r.bottom, 1};
        CQVTPDockingControlBar pane;
        ReadPaneArchive(pane, values);
        EXPECT_EQ(c[1], pane.m_rectRecentFloat) << r.right;
        EXPECT_EQ(c[1], pane.m_rectRecentDocked) << r.right;
        EXPECT_EQ(c[1], pane.m_rectRecentContainerDocked) << r.right;
    }
}

TEST_F(PaneTest, APaneWhoseArchivedFloatingPlaceIsDamagedFloatsWhereItIs)
{
    // Floated from its menu after a damaged layout was read, the pane once got a frame 520
    // million pixels wide; with no floating place it floats at its own place and size.
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(CreatePane(pane, CRect(10, 40, 210, 340)));
    const CRect rectDocked = WindowRect(pane);
    const int values[] = {CBRS_ALIGN_LEFT, 1, 327, 23, 520094052, 7967, 10, 40, 210, 340, 0};
    ReadPaneArchive(pane, values);
    ASSERT_TRUE(pane.FloatControlBar(pane.m_rectRecentFloat, 0, TRUE));
    CQVTPMiniFrameWnd* pFrame = pane.GetParentMiniFrame();
    ASSERT_NE(nullptr, pFrame);
    EXPECT_EQ(rectDocked, WindowRect(*pFrame));
}

TEST_F(PaneTest, ShortRectangleInTheArchiveRaisesEndOfFile)
{
    const int values[] = {CBRS_ALIGN_LEFT, 1, 100, 120}; // the floating rectangle is cut short
    CMemFile file;
    file.Write(values, sizeof(values));
    file.SeekToBegin();
    CQVTPDockingControlBar pane;
    CArchive ar(&file, CArchive::load);
    int nCause = -1;
    try
    {
        pane.Serialize(ar);
    }
    catch (CArchiveException* e)
    {
        nCause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, nCause);
}

} // namespace

namespace {

TEST_F(PaneTest, FocusedPaneIsRememberedByItsMultiPaneFrame)
{
    CQVTPMultiMiniFrameWnd* pMulti = new CQVTPMultiMiniFrameWnd;
    ASSERT_TRUE(pMulti->CreateEx(0, _T(""), WS_POPUP, CRect(100, 100, 300, 400), &frame));
    const HWND hMulti = pMulti->GetSafeHwnd();
    CQVTPDockingControlBar first, second;
    ASSERT_TRUE(first.CreateWithRect(_T("Trend"), pMulti, CRect(0, 0, 180, 140), TRUE, 301, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(second.CreateWithRect(_T("Alarms"), pMulti, CRect(0, 144, 180, 280), TRUE, 302,
                                      WS_CHILD | WS_VISIBLE));
    pMulti->AddControlBar(&first);
    EXPECT_TRUE(first.IsInMultiMiniFrame());
    second.SendMessage(WM_SETFOCUS);
    EXPECT_EQ(second.GetSafeHwnd(), pMulti->m_hLastFocusedPane);
    first.SendMessage(WM_SETFOCUS);
    EXPECT_EQ(first.GetSafeHwnd(), pMulti->m_hLastFocusedPane);
    first.DestroyWindow();
    second.DestroyWindow();
    if (::IsWindow(hMulti))
        pMulti->DestroyWindow();
}

} // namespace

namespace {

// A pane that counts the repaints of its frame (caption).
class CaptionPaintCountingPane : public CQVTPDockingControlBar
{
public:
    int m_nNcPaints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCPAINT)
            m_nNcPaints++;
        return CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
    }
};

TEST_F(PaneTest, FocusInAChildMakesThePaneActiveAndAnotherPaneTakesItOver)
{
    CaptionPaintCountingPane trend, alarms;
    ASSERT_TRUE(CreatePane(trend, CRect(0, 0, 180, 180), 0xF, 311));
    ASSERT_TRUE(CreatePane(alarms, CRect(0, 190, 180, 380), 0xF, 312));
    CEdit editTrend, editAlarms;
    ASSERT_TRUE(editTrend.Create(WS_CHILD | WS_VISIBLE, CRect(5, 30, 150, 50), &trend, 1));
    ASSERT_TRUE(editAlarms.Create(WS_CHILD | WS_VISIBLE, CRect(5, 30, 150, 50), &alarms, 1));
    frame.ShowWindow(SW_SHOW);
    frame.SetForegroundWindow();
    // The frame's idle pass: every bar updates itself from the focus, as the message loop does.
    auto Idle = [&] { frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE); };

    struct Step
    {
        const char* what;
        CWnd* pFocus;
        BOOL bTrendActive, bAlarmsActive;
        int nTrendPaints, nAlarmsPaints; // caption repaints since the step before
    } steps[] = {
        {"focus in the trend pane's edit", &editTrend, TRUE, FALSE, 1, 0},
        {"a second idle pass, nothing changed", &editTrend, TRUE, FALSE, 0, 0},
        {"focus in the alarm pane's edit", &editAlarms, FALSE, TRUE, 1, 1},
        {"focus on the frame", &frame, FALSE, FALSE, 0, 1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.pFocus->SetFocus();
        ASSERT_EQ(::GetFocus(), step.pFocus->GetSafeHwnd());
        trend.m_nNcPaints = alarms.m_nNcPaints = 0;
        Idle();
        EXPECT_EQ(trend.IsActive(), step.bTrendActive);
        EXPECT_EQ(alarms.IsActive(), step.bAlarmsActive);
        EXPECT_EQ(trend.m_nNcPaints, step.nTrendPaints);
        EXPECT_EQ(alarms.m_nNcPaints, step.nAlarmsPaints);
    }
    trend.DestroyWindow();
    alarms.DestroyWindow();
}

} // namespace
