// The Scenic look of a frame whose ribbon bar paints the caption (the activation state it keeps
// and the visual style's window parts it draws) and of bar backgrounds, read back through the
// stand-in visual-style binding and the style's colours.
#include "scenic_fixture.h"

#include "QVTPCaptionBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonBar.h"
#include "QVTPToolBar.h"

namespace {

// A shown frame 300 x 200 with a caption (dialog-frame border) and a visible ribbon bar that
// paints the caption, 20 pixels of caption height.
class ScenicFrameTest : public ScenicTest
{
protected:
    void CreateFrame(BOOL bReplaceCaption = TRUE)
    {
        m_frame = new CQVTPFrameWnd;
        ASSERT_TRUE(m_frame->CreateEx(0, AfxRegisterWndClass(0), _T("Scenic"), WS_POPUP | WS_CAPTION,
                                      CRect(30, 30, 330, 230), NULL, 0));
        ASSERT_TRUE(m_ribbon.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE,
                                      CRect(0, 0, 300, 40), m_frame, 1));
        m_ribbon.m_bReplaceFrameCaption = bReplaceCaption;
        m_ribbon.m_nCaptionHeight = 20;
        m_frame->m_Impl.m_pRibbonBar = &m_ribbon;
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        if (m_frame != NULL)
        {
            m_frame->m_Impl.m_pRibbonBar = NULL;
            m_ribbon.DestroyWindow();
            m_frame->DestroyWindow(); // deletes itself
            m_frame = NULL;
        }
        ScenicTest::TearDown();
    }
    BOOL StoredState(CQVTPVisualManagerScenic* p)
    {
        BOOL b = -1;
        return p->ActiveStates.Lookup(m_frame->GetSafeHwnd(), b) ? b : -1;
    }

    CQVTPFrameWnd* m_frame = NULL;
    CQVTPRibbonBar m_ribbon;
};

} // namespace

// The stored state: a disabled frame is inactive whatever it is told; an enabled one flagged
// to stay active is active even when told otherwise.
TEST_F(ScenicFrameTest, NcActivateKeepsAStayActiveFrameActive)
{
    CQVTPVisualManagerScenic* p = Install();
    CreateFrame();
    const struct
    {
        BOOL stayActive, enabled, argument;
        BOOL stored;
    } rows[] = {{FALSE, TRUE, FALSE, FALSE}, {FALSE, TRUE, TRUE, TRUE}, {TRUE, TRUE, FALSE, TRUE},
                {TRUE, FALSE, TRUE, FALSE}, {FALSE, FALSE, TRUE, FALSE}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.stayActive << r.enabled << r.argument);
        if (r.stayActive)
            m_frame->m_nFlags |= WF_STAYACTIVE;
        else
            m_frame->m_nFlags &= ~WF_STAYACTIVE;
        m_frame->EnableWindow(r.enabled);
        p->ActiveStates.SetAt(m_frame->GetSafeHwnd(), !r.stored);
        EXPECT_TRUE(p->OnNcActivate(m_frame, r.argument));
        EXPECT_EQ(StoredState(p), r.stored);
    }
    m_frame->EnableWindow(TRUE);
}

// Application activation follows the argument for an enabled frame, and is off for a disabled
// one; a ribbon that leaves the caption alone makes both operations leave the map untouched.
TEST_F(ScenicFrameTest, ActivateAppAndFramesWithoutCaptionRibbon)
{
    CQVTPVisualManagerScenic* p = Install();
    CreateFrame();
    p->OnActivateApp(m_frame, FALSE);
    EXPECT_EQ(StoredState(p), FALSE);
    p->OnActivateApp(m_frame, TRUE);
    EXPECT_EQ(StoredState(p), TRUE);
    m_frame->EnableWindow(FALSE);
    p->OnActivateApp(m_frame, TRUE);
    EXPECT_EQ(StoredState(p), FALSE);
    m_frame->EnableWindow(TRUE);

    m_ribbon.m_bReplaceFrameCaption = FALSE;
    p->OnActivateApp(m_frame, TRUE);
    EXPECT_EQ(StoredState(p), FALSE); // untouched
    m_frame->m_nFlags |= WF_STAYACTIVE;
    EXPECT_FALSE(p->OnNcActivate(m_frame, TRUE));
    EXPECT_EQ(StoredState(p), FALSE);
    EXPECT_FALSE(p->OnNcActivate(NULL, TRUE));
}

// The four window parts with the window's own border sizes: the caption strip down to the
// ribbon's caption height, the bottom strip, and the sides between them; state 1 active, 2 not.
// A maximised frame paints nothing but is handled; without the WINDOW class nothing is handled.
TEST_F(ScenicFrameTest, NcPaintDrawsTheWindowParts)
{
    fakeux::Install();
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->m_hThemeWindow != NULL);
    CreateFrame();
    const int cx = ::GetSystemMetrics(SM_CXDLGFRAME), cy = ::GetSystemMetrics(SM_CYDLGFRAME);
    CObList buttons;
    for (const BOOL bActive : {TRUE, FALSE})
    {
        SCOPED_TRACE(bActive);
        p->ActiveStates.SetAt(m_frame->GetSafeHwnd(), bActive);
        fakeux::S().draws.clear();
        EXPECT_TRUE(p->OnNcPaint(m_frame, buttons, CRect()));
        std::vector<fakeux::DrawCall> window;
        for (const auto& d : fakeux::S().draws)
            if (d.cls == L"WINDOW")
                window.push_back(d);
        ASSERT_EQ(window.size(), 4u);
        const int nState = bActive ? 1 : 2;
        const int captionBottom = cy + 20;
        const struct
        {
            int part;
            CRect rect;
        } parts[] = {{1, CRect(0, 0, 300, captionBottom)},
                     {9, CRect(0, 200 - cy, 300, 200)},
                     {7, CRect(0, captionBottom, cx, 200 - cy)},
                     {8, CRect(300 - cx, captionBottom, 300, 200 - cy)}};
        for (size_t i = 0; i < 4; i++)
        {
            EXPECT_EQ(window[i].part, parts[i].part) << i;
            EXPECT_EQ(window[i].state, nState) << i;
            EXPECT_EQ(CRect(window[i].rect), parts[i].rect) << i;
        }
    }

    m_frame->ModifyStyle(0, WS_MAXIMIZE);
    fakeux::S().draws.clear();
    EXPECT_TRUE(p->OnNcPaint(m_frame, buttons, CRect()));
    EXPECT_TRUE(fakeux::S().draws.empty());
    m_frame->ModifyStyle(WS_MAXIMIZE, 0);

    m_ribbon.m_bReplaceFrameCaption = FALSE;
    EXPECT_FALSE(p->OnNcPaint(m_frame, buttons, CRect()));
    m_ribbon.m_bReplaceFrameCaption = TRUE;

    CQVTPVisualManager::SetDefaultManager(NULL);
    fakeux::InstallClassic();
    p = Install();
    EXPECT_FALSE(p->OnNcPaint(m_frame, buttons, CRect()));
}

// Bar backgrounds with the style: a bar on glass black; a message bar with its own colour a
// gradient framed one pixel in 80 % of it; a popup menu bar the menu's light fill with the gutter
// in the bar background and the separator pair at its edge. At 8 bits per pixel the native fill.
TEST_F(ScenicFrameTest, BarBackgrounds)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);

    CQVTPToolBar glassBar;
    glassBar.m_bOnGlass = TRUE;
    Surface glass(20, 20, RGB(1, 2, 3));
    p->OnFillBarBackground(glass.DC(), &glassBar, CRect(0, 0, 20, 20), CRect(0, 0, 20, 20));
    EXPECT_EQ(glass.At(10, 10), RGB(0, 0, 0));

    CQVTPCaptionBar message;
    message.m_clrBarBackground = RGB(100, 150, 200);
    Surface bar(40, 20, RGB(1, 2, 3));
    p->OnFillBarBackground(bar.DC(), &message, CRect(0, 0, 40, 20), CRect(0, 0, 40, 20));
    EXPECT_EQ(bar.At(0, 10), RGB(80, 120, 160));  // (100, 150, 200) x 0.8
    EXPECT_EQ(bar.At(20, 19), RGB(80, 120, 160));
    EXPECT_NE(bar.At(20, 10), RGB(1, 2, 3));

    CQVTPPopupMenuBar menuBar;
    const int gutterRight = 2 + menuBar.GetGutterWidth();
    Surface menu(100, 30, RGB(1, 2, 3));
    p->OnFillBarBackground(menu.DC(), &menuBar, CRect(0, 0, 100, 30), CRect(0, 0, 100, 30));
    EXPECT_EQ(menu.At(gutterRight / 2, 15), RGB(220, 231, 245)); // BARS/DEFAULT/Bkgnd
    EXPECT_NE(menu.At(gutterRight / 2, 0), RGB(220, 231, 245));  // shortened by one at the top
    EXPECT_EQ(menu.At(gutterRight + 1, 15), RGB(255, 255, 255)); // the pair's second line
    EXPECT_EQ(menu.At(80, 15), p->ColorMenuLight);

    qvtpGlobalData.BitsPerPixel = 8;
    Surface native(40, 20, RGB(1, 2, 3));
    p->OnFillBarBackground(native.DC(), &message, CRect(0, 0, 40, 20), CRect(0, 0, 40, 20));
    EXPECT_NE(native.At(0, 10), RGB(80, 120, 160)); // no frame of the message bar's colour
}
