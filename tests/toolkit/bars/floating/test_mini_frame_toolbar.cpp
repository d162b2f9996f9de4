// Floating frames by the bar they host: caption buttons of toolbars, sizing that snaps to a
// toolbar's wrapped layouts, the drop shadow's size, and one tooltip per caption button.
#include <gtest/gtest.h>

#include <algorithm>

#include <afxcmn.h>

#include "QVTPCaptionButton.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShadowManager.h"
#include "QVTPToolBar.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager2013.h"
#include "QVTPVisualManagerVS2012.h"
#include "qvtp_test_frame.h"

namespace {

using qvtp_test::TestBar;

// Five 30 x 20 buttons: rows of as many as fit a width, or columns for a height.
class SnappingToolBar : public CQVTPToolBar
{
public:
    SnappingToolBar() { m_dwControlBarStyle = BarCanFloat | BarCanClose; }
    // While it is still a toolbar: the window leaves the list of all toolbars.
    ~SnappingToolBar() override { DestroyWindow(); }
    CSize CalcLayoutSize(int nLength, DWORD dwMode) override
    {
        if (nLength < 0)
            return CSize(150, 20);
        int nColumns = std::max(1, std::min(5, nLength / 30));
        if (dwMode & LayoutLengthIsHeight)
        {
            const int nRows = std::max(1, nLength / 20);
            nColumns = (5 + nRows - 1) / nRows;
        }
        return CSize(nColumns * 30, (5 + nColumns - 1) / nColumns * 20);
    }
};

class FrameTest : public ::testing::Test
{
protected:
    // A hidden frame at (100, 100) whose client area is the bar's 150 x 20.
    void Host(CQVTPControlBar& bar)
    {
        CRect rect(100, 100, 100 + 150 + 6, 100 + 20 + 6 + mini.GetCaptionHeight());
        ASSERT_TRUE(mini.Create(_T(""), WS_POPUP, rect, NULL));
        ASSERT_TRUE(bar.CreateEx(0, qvtp_test::PlainWindowClass(), _T("Tools"), WS_CHILD | WS_VISIBLE, 0, 0, 150, 20,
                                 mini.m_hWnd, reinterpret_cast<HMENU>(61)));
        mini.AddControlBar(&bar);
        mini.SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        mini.RecalcLayout();
    }
    void TearDown() override
    {
        mini.m_hEmbeddedBar = NULL;
        if (mini.m_hWnd != NULL)
            mini.DestroyWindow();
    }
    CRect WindowRect()
    {
        CRect rect;
        mini.GetWindowRect(rect);
        return rect;
    }
    CQVTPMiniFrameWnd mini;
};

TEST_F(FrameTest, ToolbarWithQuickCustomizeGetsTheMenuButton)
{
    SnappingToolBar toolbar;
    toolbar.m_bHasCustomizeButton = TRUE;
    toolbar.m_bQuickCustomize = TRUE;
    Host(toolbar);
    EXPECT_EQ(mini.GetCaptionButtonFlags(), 0x12u);
    EXPECT_NE(mini.FindCaptionButton(25), nullptr);
    EXPECT_NE(mini.FindCaptionButton(20), nullptr);

    // Without the quick-customize menu only the close button.
    mini.m_hEmbeddedBar = NULL;
    toolbar.m_bQuickCustomize = FALSE;
    mini.AddControlBar(&toolbar);
    EXPECT_EQ(mini.GetCaptionButtonFlags(), 0x2u);
    EXPECT_EQ(mini.FindCaptionButton(25), nullptr);
}

TEST_F(FrameTest, MenuBarWithCustomizeButtonShowsOnlyTheMenuButton)
{
    CQVTPMenuBar menuBar;
    menuBar.m_bHasCustomizeButton = TRUE;
    Host(menuBar);
    EXPECT_EQ(mini.GetCaptionButtonFlags(), 0x10u);
    EXPECT_NE(mini.FindCaptionButton(25), nullptr);
    EXPECT_EQ(mini.FindCaptionButton(20), nullptr) << "a menu bar cannot be closed";

    // Without its customize button the flags stay as they were.
    mini.m_hEmbeddedBar = NULL;
    mini.SetCaptionButtonFlags(0);
    menuBar.m_bHasCustomizeButton = FALSE;
    mini.AddControlBar(&menuBar);
    EXPECT_EQ(mini.GetCaptionButtonFlags(), 0x0u);
    menuBar.DestroyWindow();
}

TEST_F(FrameTest, SizingAToolbarSnapsToItsWrappedLayouts)
{
    SnappingToolBar toolbar;
    Host(toolbar);
    const CRect rectWnd = WindowRect();
    // The window rectangle with its edges moved.
    auto Edges = [&rectWnd](int dl, int dt, int dr, int db) {
        return CRect(rectWnd.left + dl, rectWnd.top + dt, rectWnd.right + dr, rectWnd.bottom + db);
    };
    struct
    {
        const char* name;
        UINT edge;
        CRect proposed;
        CRect expected;
    } cases[] = {
        // 160 inside: still five in a row, the window keeps its place.
        {"wider, same layout", WMSZ_RIGHT, Edges(0, 0, 10, 0), rectWnd},
        // 130 inside: four in a row, 30 narrower.
        {"right edge in", WMSZ_RIGHT, Edges(0, 0, -20, 0), Edges(0, 0, -30, 0)},
        {"left edge in", WMSZ_LEFT, Edges(20, 0, 0, 0), Edges(30, 0, 0, 0)},
        // 45 high inside: two rows of three, 20 taller.
        {"bottom edge down", WMSZ_BOTTOM, Edges(0, 0, 0, 25), Edges(0, 0, 0, 20)},
        {"top edge up", WMSZ_TOP, Edges(0, -25, 0, 0), Edges(0, -20, 0, 0)},
        // 25 high inside: still one row, the bottom stays.
        {"bottom edge a little", WMSZ_BOTTOM, Edges(0, 0, 0, 5), rectWnd},
        {"unchanged", WMSZ_BOTTOM, rectWnd, rectWnd},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mini.MoveWindow(rectWnd);
        RECT rect = c.proposed;
        mini.SendMessage(WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(CRect(rect), c.expected);
    }
}

TEST_F(FrameTest, SizingAnyOtherBarIsLeftAlone)
{
    TestBar bar;
    Host(bar);
    const CRect rectWnd = WindowRect();
    const CRect rectProposed(rectWnd.left, rectWnd.top, rectWnd.right - 23, rectWnd.bottom);
    RECT rect = rectProposed;
    mini.SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(CRect(rect), rectProposed);
}

TEST_F(FrameTest, OneTooltipPerCaptionButtonWhateverTheChanges)
{
    TestBar bar;
    Host(bar);
    CToolTipCtrl* pTip = mini.GetToolTip();
    ASSERT_NE(pTip, nullptr);
    for (DWORD dwFlags : {0x2u, 0x1Fu, 0x12u, 0x0u, 0x17u})
        mini.SetCaptionButtonFlags(dwFlags);
    // Close, pin, auto hide and menu (maximizing is not offered).
    ASSERT_EQ(mini.m_lstCaptionButtons.GetCount(), 4);
    EXPECT_EQ(pTip->GetToolCount(), 4);
    for (UINT nID = 1; nID <= 4; nID++)
    {
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = mini.m_hWnd;
        ti.uId = nID;
        EXPECT_TRUE(pTip->SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti))) << nID;
    }
    // The first tool is the newest button, the menu button: "Toolbar Options".
    NMTTDISPINFO info = {};
    info.hdr.hwndFrom = pTip->m_hWnd;
    info.hdr.idFrom = 1;
    info.hdr.code = TTN_NEEDTEXT;
    mini.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, _T("Toolbar Options"));
}

// The application picks the toolkit's tooltips for floating frames while a frame is open: the
// frame's caption buttons show them at once, one tool per button as before.
TEST_F(FrameTest, TooltipsChosenLaterReachAnOpenFrame)
{
    CQVTPTooltipManager manager;
    TestBar bar;
    Host(bar);
    mini.SetCaptionButtonFlags(0x17);
    ASSERT_NE(mini.GetToolTip(), nullptr);
    EXPECT_FALSE(mini.GetToolTip()->IsKindOf(RUNTIME_CLASS(CQVTPToolTipCtrl)));

    CQVTPTooltipSettings params;
    params.m_nMaxDescrWidth = 321;
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_MINIFRAME, RUNTIME_CLASS(CQVTPToolTipCtrl), &params);

    CToolTipCtrl* pTip = mini.GetToolTip();
    ASSERT_NE(pTip, nullptr);
    ASSERT_TRUE(pTip->IsKindOf(RUNTIME_CLASS(CQVTPToolTipCtrl))) << "the frame kept its old tooltips";
    EXPECT_EQ(static_cast<CQVTPToolTipCtrl*>(pTip)->GetParams().m_nMaxDescrWidth, 321);
    ASSERT_EQ(mini.m_lstCaptionButtons.GetCount(), 4);
    EXPECT_EQ(pTip->GetToolCount(), 4);
    // Tool 1 is the newest button, the menu button, at its place on the caption.
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = mini.m_hWnd;
    ti.uId = 1;
    ASSERT_TRUE(pTip->SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_FALSE(CRect(ti.rect).IsRectEmpty());
    // A change of another kind of tooltip leaves the frame's control alone.
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_TOOLBAR, RUNTIME_CLASS(CQVTPToolTipCtrl), &params);
    EXPECT_EQ(mini.GetToolTip(), pTip);
}

TEST(FrameTheme, NewThemeCaptionMetricsAndShadowFourByFourAroundAToolbarSixBySixElse)
{
    CQVTPMiniFrameWnd before;
    ASSERT_TRUE(before.Create(_T(""), WS_POPUP, CRect(100, 100, 300, 200), NULL));
    EXPECT_EQ(before.GetCaptionHeight(), ::GetSystemMetrics(SM_CYSMCAPTION));
    // A frame told of a new theme with flat caption metrics takes them: with a 13-pixel
    // regular and an 18-pixel large font, 18 + 2 and the theme's extra border.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2013));
    CQVTPVisualManager::GetInstance();
    ASSERT_TRUE(CQVTPVisualManager::GetInstance()->UseFlatCaptionMetrics());
    const int nOldText = qvtpGlobalData.TextHeight, nOldLarge = qvtpGlobalData.LargeTextHeight;
    qvtpGlobalData.TextHeight = 13;
    qvtpGlobalData.LargeTextHeight = 18;
    CSize sizeExtra(0, 0);
    CQVTPVisualManager::GetInstance()->GetCaptionButtonExtraBorder(sizeExtra);
    before.SendMessage(QVTM_CHANGEVISUALMANAGER);
    EXPECT_EQ(before.GetCaptionHeight(), 20 + sizeExtra.cy);
    qvtpGlobalData.TextHeight = nOldText;
    qvtpGlobalData.LargeTextHeight = nOldLarge;
    before.DestroyWindow();

    // Only a theme that draws captions gives floating frames a shadow.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CQVTPVisualManager::GetInstance();
    {
        CQVTPMiniFrameWnd plain;
        ASSERT_TRUE(plain.Create(_T(""), WS_POPUP, CRect(100, 100, 300, 200), NULL));
        TestBar bar;
        ASSERT_TRUE(bar.CreateEx(0, qvtp_test::PlainWindowClass(), _T("Pane"), WS_CHILD, 0, 0, 50, 20, plain.m_hWnd,
                                 reinterpret_cast<HMENU>(62)));
        plain.AddControlBar(&bar);
        EXPECT_TRUE(plain.CreateShadow(FALSE));
        ASSERT_NE(plain.GetShadow(), nullptr);
        EXPECT_EQ(plain.GetShadow()->GetShadowSize(), CSize(6, 6));
        EXPECT_FALSE(plain.CreateShadow(FALSE)) << "one shadow only";

        CQVTPMiniFrameWnd tools;
        ASSERT_TRUE(tools.Create(_T(""), WS_POPUP, CRect(100, 300, 300, 360), NULL));
        SnappingToolBar toolbar;
        ASSERT_TRUE(toolbar.CreateEx(0, qvtp_test::PlainWindowClass(), _T("Tools"), WS_CHILD, 0, 0, 150, 20,
                                     tools.m_hWnd, reinterpret_cast<HMENU>(63)));
        tools.AddControlBar(&toolbar);
        EXPECT_TRUE(tools.CreateShadow(FALSE));
        ASSERT_NE(tools.GetShadow(), nullptr);
        EXPECT_EQ(tools.GetShadow()->GetShadowSize(), CSize(4, 4));
        EXPECT_EQ(tools.GetShadow()->m_nTransparency, 75);

        plain.m_hEmbeddedBar = tools.m_hEmbeddedBar = NULL;
        plain.DestroyWindow();
        tools.DestroyWindow();
    }
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    CQVTPVisualManager::GetInstance();
    // The plain theme draws no captions: no shadow.
    CQVTPMiniFrameWnd frame;
    ASSERT_TRUE(frame.Create(_T(""), WS_POPUP, CRect(100, 100, 300, 200), NULL));
    EXPECT_FALSE(frame.CreateShadow(FALSE));
    frame.DestroyWindow();
}

} // namespace
