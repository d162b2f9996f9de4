// The themed dialog frame: caption buttons from the system menu, hit codes, clicks,
// the window region, the shadow and the maximised size.
#include "test_support.h"

#include "QVTPCaptionButton.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShadowManager.h"

#include <gtest/gtest.h>

namespace
{
std::vector<UINT> Hits(CQVTPDlgImpl& impl)
{
    std::vector<UINT> hits;
    for (POSITION pos = impl.m_lstCaptionSysButtons.GetHeadPosition(); pos != NULL;)
        hits.push_back(((CQVTPCaptionButton*)impl.m_lstCaptionSysButtons.GetNext(pos))->GetHit());
    return hits;
}

// Window coordinates -> screen.
CPoint ToScreen(CWnd& wnd, CPoint pt)
{
    CRect r;
    wnd.GetWindowRect(r);
    return pt + r.TopLeft();
}

BOOL TakeSysCommand(HWND hWnd, UINT* pnCommand)
{
    MSG msg;
    if (!::PeekMessage(&msg, hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
        return FALSE;
    *pnCommand = (UINT)msg.wParam;
    return TRUE;
}

class ThemedFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dlg.EnableThemePainting(TRUE, TRUE);
        ASSERT_TRUE(CreateShown(dlg, IDD_THEMED, 200, 150));
    }
    void TearDown() override
    {
        if (dlg.m_hWnd != NULL)
            dlg.DestroyWindow();
    }
    ThemeScope theme{TRUE};
    CThemedTestDlg dlg;
};
} // namespace

TEST_F(ThemedFrameTest, CaptionButtonsComeFromTheSystemMenuAndSitRightAligned)
{
    CQVTPDlgImpl& impl = dlg.GetImpl();
    ASSERT_TRUE(impl.IsOwnerDrawCaptionActive());
    // The system border went; the theme's region and shadow came.
    EXPECT_FALSE(dlg.GetStyle() & WS_BORDER);
    EXPECT_TRUE(impl.m_bHasWindowRegion);
    ASSERT_NE(impl.m_pShadow, (CQVTPShadowManager*)NULL);

    // Close and minimise (the template has a minimise box and no maximise box).
    EXPECT_EQ(Hits(impl), std::vector<UINT>({19, 27}));

    // Hand layout: caption = window less the border at left, right and top, one caption
    // high; buttons 20 x min(14, caption - 2), from the right edge, vertically centred.
    CSize border;
    qvtpGlobalUtils.GetWindowBorderSize(border, dlg.m_hWnd);
    CRect window;
    dlg.GetWindowRect(window);
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    const CRect caption(border.cx, border.cy, window.Width() - border.cx, border.cy + cyCaption);
    EXPECT_EQ(impl.GetCaptionRect(), caption);
    const int cyButton = std::min(14, cyCaption - 2);
    const int yButton = caption.top + (cyCaption - cyButton) / 2;
    const CRect rectClose(caption.right - 20, yButton, caption.right, yButton + cyButton);
    const CRect rectMin(caption.right - 40, yButton, caption.right - 20, yButton + cyButton);
    EXPECT_EQ(impl.FindCaptionButton(19)->GetRect(), rectClose);
    EXPECT_EQ(impl.FindCaptionButton(27)->GetRect(), rectMin);

    // The client area starts below the caption strip.
    CRect client;
    dlg.GetClientRect(client);
    dlg.ClientToScreen(client);
    EXPECT_EQ(client.top - window.top, border.cy + cyCaption);

    // Hit codes at screen points.
    auto hit = [&](CPoint ptWindow) {
        const CPoint pt = ToScreen(dlg, ptWindow);
        return (UINT)dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    };
    EXPECT_EQ(hit(rectClose.CenterPoint()), 19u);
    EXPECT_EQ(hit(rectMin.CenterPoint()), 27u);
    EXPECT_EQ(hit(CPoint(caption.left + 2, caption.top + 2)), (UINT)HTSYSMENU);
    EXPECT_EQ(hit(CPoint(caption.left + ::GetSystemMetrics(SM_CXSMICON) + 3, caption.top + 2)), (UINT)HTCAPTION);
    EXPECT_EQ(hit(CPoint(caption.CenterPoint().x, caption.bottom + 10)), (UINT)HTCLIENT);

    // The theme's region follows the window size.
    dlg.SetWindowPos(NULL, 0, 0, window.Width() + 30, window.Height() + 20, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    EXPECT_EQ(theme->LastRegionSize, CSize(window.Width() + 30, window.Height() + 20));
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(dlg.m_hWnd, hRgn), ERROR);
    CRect box;
    ::GetRgnBox(hRgn, &box);
    ::DeleteObject(hRgn);
    EXPECT_EQ(box, CRect(0, 0, window.Width() + 30, window.Height() + 20));
    // The buttons moved with the right edge.
    EXPECT_EQ(impl.FindCaptionButton(19)->GetRect().right, window.Width() + 30 - border.cx);
}

TEST_F(ThemedFrameTest, ClicksOnCaptionButtonsPostTheSystemCommand)
{
    CQVTPDlgImpl& impl = dlg.GetImpl();
    const CPoint ptClose = ToScreen(dlg, impl.FindCaptionButton(19)->GetRect().CenterPoint());
    const CPoint ptMin = ToScreen(dlg, impl.FindCaptionButton(27)->GetRect().CenterPoint());
    auto clientPoint = [&](CPoint ptScreen) {
        dlg.ScreenToClient(&ptScreen);
        return MAKELPARAM(ptScreen.x, ptScreen.y);
    };

    // Hover: the button becomes hot and the mouse is captured.
    dlg.SendMessage(WM_NCMOUSEMOVE, 19, MAKELPARAM(ptClose.x, ptClose.y));
    EXPECT_TRUE(impl.FindCaptionButton(19)->m_bFocused);
    EXPECT_EQ(::GetCapture(), dlg.m_hWnd);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(ptClose));
    EXPECT_TRUE(impl.FindCaptionButton(19)->m_bPushed);
    dlg.SendMessage(WM_LBUTTONUP, 0, clientPoint(ptClose));
    UINT nCommand = 0;
    ASSERT_TRUE(TakeSysCommand(dlg.m_hWnd, &nCommand));
    EXPECT_EQ(nCommand, (UINT)SC_CLOSE);
    EXPECT_FALSE(impl.FindCaptionButton(19)->m_bPushed);
    EXPECT_NE(::GetCapture(), dlg.m_hWnd);

    // Pressed on close, released elsewhere: nothing is posted.
    dlg.SendMessage(WM_NCMOUSEMOVE, 19, MAKELPARAM(ptClose.x, ptClose.y));
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(ptClose));
    const CPoint ptAway = ToScreen(dlg, CPoint(60, 60));
    dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, clientPoint(ptAway));
    EXPECT_EQ(::GetCapture(), dlg.m_hWnd); // still pressed
    dlg.SendMessage(WM_LBUTTONUP, 0, clientPoint(ptAway));
    EXPECT_FALSE(TakeSysCommand(dlg.m_hWnd, &nCommand));

    // The minimise button.
    dlg.SendMessage(WM_NCMOUSEMOVE, 27, MAKELPARAM(ptMin.x, ptMin.y));
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(ptMin));
    dlg.SendMessage(WM_LBUTTONUP, 0, clientPoint(ptMin));
    ASSERT_TRUE(TakeSysCommand(dlg.m_hWnd, &nCommand));
    EXPECT_EQ(nCommand, (UINT)SC_MINIMIZE);

    // A greyed SC_CLOSE disables the close button: no highlight, no command.
    ::EnableMenuItem(::GetSystemMenu(dlg.m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    impl.UpdateCaptionButtonStates();
    EXPECT_FALSE(impl.FindCaptionButton(19)->m_bEnabled);
    dlg.SendMessage(WM_NCMOUSEMOVE, 19, MAKELPARAM(ptClose.x, ptClose.y));
    EXPECT_FALSE(impl.FindCaptionButton(19)->m_bFocused);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(ptClose));
    dlg.SendMessage(WM_LBUTTONUP, 0, clientPoint(ptClose));
    EXPECT_FALSE(TakeSysCommand(dlg.m_hWnd, &nCommand));
}

TEST_F(ThemedFrameTest, SwitchingToAPlainThemeRestoresTheSystemFrame)
{
    CQVTPDlgImpl& impl = dlg.GetImpl();
    ASSERT_TRUE(impl.m_bHasWindowRegion);
    theme->OwnerDrawNonClient = FALSE;
    dlg.SendMessage(QVTM_CHANGEVISUALMANAGER);
    EXPECT_TRUE(dlg.GetStyle() & WS_BORDER);
    EXPECT_FALSE(impl.m_bHasWindowRegion);
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(dlg.m_hWnd, hRgn), ERROR); // no region any more
    ::DeleteObject(hRgn);
    EXPECT_EQ(impl.m_pShadow, (CQVTPShadowManager*)NULL);
    // Without the themed caption hit testing is the system's.
    const CPoint pt = ToScreen(dlg, CPoint(40, 10));
    EXPECT_EQ(impl.OnNcHitTest(pt), 0);
}

TEST_F(ThemedFrameTest, MaximisedSizeKeepsAStripForAnAutoHiddenTaskbar)
{
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const BOOL bKnown = qvtpGlobalData.AutoHideEdgesKnown;
    const int nEdges = qvtpGlobalData.AutoHideEdges;
    qvtpGlobalData.AutoHideEdgesKnown = TRUE;
    qvtpGlobalData.AutoHideEdges = 8; // bottom
    MINMAXINFO mmi = {};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    EXPECT_EQ(mmi.ptMaxPosition.x, 0);
    EXPECT_EQ(mmi.ptMaxPosition.y, 0);
    EXPECT_EQ(mmi.ptMaxSize.x, work.Width());
    EXPECT_EQ(mmi.ptMaxSize.y, work.Height() - 2);
    qvtpGlobalData.AutoHideEdges = 1 | 4; // left and top
    dlg.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    EXPECT_EQ(mmi.ptMaxPosition.x, 2);
    EXPECT_EQ(mmi.ptMaxPosition.y, 2);
    EXPECT_EQ(mmi.ptMaxSize.x, work.Width() - 2);
    EXPECT_EQ(mmi.ptMaxSize.y, work.Height() - 2);
    qvtpGlobalData.AutoHideEdgesKnown = bKnown;
    qvtpGlobalData.AutoHideEdges = nEdges;
}

TEST(ThemedFrame, DialogWithoutSystemMenuHasNoButtonsAndStationDialogsKeepTheSystemFrame)
{
    ThemeScope theme(TRUE);
    CThemedTestDlg bare(IDD_NOSYSMENU);
    bare.m_bBind = FALSE;
    bare.EnableThemePainting(TRUE, TRUE);
    ASSERT_TRUE(CreateShown(bare, IDD_NOSYSMENU));
    EXPECT_TRUE(bare.GetImpl().IsOwnerDrawCaptionActive());
    EXPECT_TRUE(Hits(bare.GetImpl()).empty());
    bare.DestroyWindow();

    // The station's way: themed controls, no themed non-client area.
    CThemedTestDlg station;
    station.EnableThemePainting(TRUE, FALSE);
    ASSERT_TRUE(CreateShown(station, IDD_THEMED));
    EXPECT_FALSE(station.GetImpl().IsOwnerDrawCaptionActive());
    EXPECT_TRUE(station.GetStyle() & WS_BORDER);
    EXPECT_TRUE(Hits(station.GetImpl()).empty());
    EXPECT_EQ(station.GetImpl().m_pShadow, (CQVTPShadowManager*)NULL);
    station.DestroyWindow();
}

// A dialog moved by its own surface: a point on the dialog's background answers as the
// caption, so a press there drags the window; a point on a control stays the control's, and
// a maximised dialog or one without the switch keeps its client area. The plain frame and the
// theme's own caption answer the same.
TEST(ThemedFrame, DragByClientAreaTakesTheBackgroundOnly)
{
    for (BOOL bThemedCaption : {FALSE, TRUE})
    {
        SCOPED_TRACE(bThemedCaption ? "theme's caption" : "system caption");
        ThemeScope theme(bThemedCaption);
        CThemedTestDlg dlg;
        dlg.EnableThemePainting(TRUE, bThemedCaption);
        dlg.GetImpl().m_bDragClientArea = TRUE;
        ASSERT_TRUE(CreateShown(dlg, IDD_THEMED));
        // Below the trackbar, left of the push button: no control there.
        CRect background(7, 140, 8, 141);
        dlg.MapDialogRect(background);
        CRect edit;
        dlg.GetDlgItem(IDC_EDIT)->GetWindowRect(edit);
        auto hit = [&](CPoint ptScreen) { return dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)); };
        auto onScreen = [&](CPoint ptClient) {
            dlg.ClientToScreen(&ptClient);
            return ptClient;
        };
        ASSERT_EQ(::ChildWindowFromPointEx(dlg.m_hWnd, background.TopLeft(), CWP_SKIPINVISIBLE), dlg.m_hWnd)
            << "the case needs a point without a control";
        EXPECT_EQ(hit(onScreen(background.TopLeft())), (LRESULT)HTCAPTION);
        EXPECT_EQ(hit(edit.CenterPoint()), (LRESULT)HTCLIENT);

        dlg.ShowWindow(SW_MAXIMIZE);
        PumpMessages();
        ASSERT_TRUE(dlg.IsZoomed());
        EXPECT_EQ(hit(onScreen(background.TopLeft())), (LRESULT)HTCLIENT) << "a maximised dialog does not move";
        dlg.ShowWindow(SW_RESTORE);
        PumpMessages();
        dlg.GetImpl().m_bDragClientArea = FALSE;
        EXPECT_EQ(hit(onScreen(background.TopLeft())), (LRESULT)HTCLIENT);
        dlg.DestroyWindow();
    }
}

TEST(ThemedDialogScreenshot, HoldsTheThemedDialogOnScreenWhenAsked)
{
    // Set VORNA_DIALOG_SHOT=seconds to keep a themed dialog up for a screenshot.
    const char* pszHold = getenv("VORNA_DIALOG_SHOT");
    if (pszHold == NULL)
        GTEST_SKIP();
    ThemeScope theme(TRUE);
    CThemedTestDlg dlg;
    dlg.EnableThemePainting(TRUE, TRUE);
    ASSERT_TRUE(CreateShown(dlg, IDD_THEMED, 120, 100));
    dlg.SetDlgItemText(IDC_EDIT, _T("2.350"));
    const DWORD end = ::GetTickCount() + 1000 * (DWORD)atoi(pszHold);
    while (::GetTickCount() < end)
    {
        PumpMessages();
        ::Sleep(20);
    }
    dlg.DestroyWindow();
}
