// The frames and the ribbon bar: the frame takes the bar as its own, hides it when it gets
// too small, routes F10 to it, switches it into print-preview mode, and lends it its
// accelerators for the tooltips.
#include "frames_fixture.h"

#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonCategory.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonPanel.h"
#include "QVTPToolTipCtrl.h"

namespace
{
using qvtp_frames_test::FrameTest;

// The bar with its tooltip control in reach.
class TipRibbon : public CQVTPRibbonBar
{
public:
    CQVTPToolTipCtrl* Tip() const { return DYNAMIC_DOWNCAST(CQVTPToolTipCtrl, m_pToolTip); }
};

class RibbonFrameTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pRibbon = new TipRibbon;
        ASSERT_TRUE(m_pRibbon->Create(m_pFrame));
        m_pFrame->AddControlBar(m_pRibbon);
    }
    void TearDown() override
    {
        // The bar's window goes with the frame's; the object is the test's.
        FrameTest::TearDown();
        delete m_pRibbon;
    }
    CQVTPRibbonBar* m_pRibbon = NULL;
};

TEST_F(RibbonFrameTest, FrameSizeHidesAndShowsTheRibbon)
{
    EXPECT_EQ(m_pFrame->m_Impl.m_pRibbonBar, m_pRibbon);
    const struct
    {
        int cx, cy;
        BOOL hidden;
    } sizes[] = {{600, 400, FALSE}, {290, 400, TRUE}, {600, 240, TRUE}, {600, 250, FALSE}};
    for (const auto& s : sizes)
    {
        m_pFrame->SetWindowPos(NULL, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ((m_pRibbon->GetHideFlags() & CQVTPRibbonBar::HideBySize) != 0, s.hidden) << s.cx << "x" << s.cy;
    }
}

TEST_F(RibbonFrameTest, F10GoesToTheRibbonAndBack)
{
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->SetWindowPos(NULL, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
    m_pRibbon->ShowWindow(SW_SHOW);
    m_pFrame->SetFocus();
    MSG msg = {m_pFrame->GetSafeHwnd(), WM_SYSKEYDOWN, VK_F10, 0, 0, {0, 0}};
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(CWnd::GetFocus(), m_pRibbon);
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(CWnd::GetFocus(), m_pFrame);
    // A click outside the ribbon ends keyboard navigation.
    m_pRibbon->ShowKeyTips(NULL, TRUE);
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), 0);
    CRect rectFrame;
    m_pFrame->GetClientRect(rectFrame);
    MSG click = {m_pFrame->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rectFrame.right - 5, rectFrame.bottom - 5), 0, {0, 0}};
    m_pFrame->PreTranslateMessage(&click);
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), -1);
}
// The ribbon's system menu (the caption's icon area when the ribbon draws the caption): Close
// is the default row; a normal frame can move, size and maximise but not restore, a maximised
// one only restore; a frame without a maximise or minimise box loses those rows.
TEST_F(RibbonFrameTest, SystemMenuRowsFollowTheFramesStateAndStyle)
{
    ASSERT_TRUE(m_app->InitContextMenuManager());
    m_pFrame->ShowWindow(SW_SHOW);
    const struct
    {
        const char* name;
        BOOL maximised;
        DWORD removed;
        UINT enabled[3], grayed[3], gone[3]; // 0 ends a list
    } cases[] = {
        {"normal", FALSE, 0, {SC_MOVE, SC_SIZE, SC_MAXIMIZE}, {SC_RESTORE}, {}},
        {"maximised", TRUE, 0, {SC_RESTORE, SC_MINIMIZE}, {SC_MOVE, SC_SIZE, SC_MAXIMIZE}, {}},
        {"no boxes", FALSE, WS_MAXIMIZEBOX | WS_MINIMIZEBOX, {SC_MOVE, SC_SIZE}, {}, {SC_MAXIMIZE, SC_RESTORE, SC_MINIMIZE}},
    };
    for (const auto& c : cases)
    {
        m_pFrame->ShowWindow(c.maximised ? SW_MAXIMIZE : SW_RESTORE);
        ASSERT_EQ(m_pFrame->IsZoomed() != FALSE, c.maximised != FALSE) << c.name;
        m_pFrame->ModifyStyle(c.removed, 0);
        m_pFrame->GetSystemMenu(TRUE); // the system's own menu again
        m_pRibbon->ShowSysMenu(CPoint(100, 100));
        CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
        ASSERT_NE(pMenu, nullptr) << c.name << ": the menu is up";
        CMenu* pSys = m_pFrame->GetSystemMenu(FALSE);
        EXPECT_EQ(::GetMenuDefaultItem(pSys->GetSafeHmenu(), FALSE, 0), (UINT)SC_CLOSE) << c.name;
        for (UINT id : c.enabled)
            if (id != 0)
            {
                EXPECT_EQ(pSys->GetMenuState(id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u) << c.name << " " << id;
            }
        for (UINT id : c.grayed)
            if (id != 0)
            {
                EXPECT_NE(pSys->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED, 0u) << c.name << " " << id;
            }
        for (UINT id : c.gone)
            if (id != 0)
            {
                EXPECT_EQ(pSys->GetMenuState(id, MF_BYCOMMAND), (UINT)-1) << c.name << " " << id;
            }
        pMenu->SendMessage(WM_CLOSE);
        m_pFrame->ModifyStyle(0, c.removed);
    }
    m_pFrame->ShowWindow(SW_RESTORE);
}
} // namespace

// The tooltip of an element names it (its tooltip text, else its label), adds the frame's key
// for its command in brackets, and shows its description under the name.
TEST_F(RibbonFrameTest, TooltipShowsTheKeyAndTheDescription)
{
    enum { CmdHoldTrend = 0x8101, CmdZero = 0x8102, CmdMeasure = 0x8103 };
    ACCEL accel[] = {{FVIRTKEY, VK_F6, CmdHoldTrend}, {FVIRTKEY, VK_F5, CmdMeasure}};
    HACCEL hAccel = ::CreateAcceleratorTable(accel, 2);
    ASSERT_NE(hAccel, (HACCEL)NULL);
    m_pFrame->m_hAccelTable = hAccel;

    CQVTPRibbonCategory* pCategory = m_pRibbon->AddCategory(new CQVTPRibbonCategory(m_pRibbon, _T("Measure"), 0, 0));
    CQVTPRibbonPanel* pPanel = pCategory->AddPanel(new CQVTPRibbonPanel(_T("Adjust")));
    CQVTPRibbonButton* pHold = new CQVTPRibbonButton(CmdHoldTrend, _T("Hold Trend"));
    pHold->SetDescription(_T("Freeze the trend display"));
    CQVTPRibbonButton* pZero = new CQVTPRibbonButton(CmdZero, _T("Zero"));
    CQVTPRibbonButton* pMeasure = new CQVTPRibbonButton(CmdMeasure, _T("Measure"));
    pMeasure->SetToolTipText(_T("Measure the coil"));
    pPanel->AddElement(pHold);
    pPanel->AddElement(pZero);
    pPanel->AddElement(pMeasure);
    m_pFrame->SetWindowPos(NULL, 0, 0, 700, 400, SWP_NOMOVE | SWP_NOZORDER);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pRibbon->ShowWindow(SW_SHOW);
    m_pRibbon->SetActiveCategory(pCategory);
    m_pRibbon->RecalcLayout();
    m_pFrame->RecalcLayout();
    m_pFrame->UpdateWindow();

    CQVTPToolTipCtrl* pTip = static_cast<TipRibbon*>(m_pRibbon)->Tip();
    ASSERT_NE(pTip, nullptr);
    const struct
    {
        CQVTPRibbonButton* pButton;
        CString text;
        CString description;
    } cases[] = {
        {pHold, _T("Hold Trend (F6)"), _T("Freeze the trend display")},
        {pZero, _T("Zero"), _T("")},
        {pMeasure, _T("Measure the coil (F5)"), _T("")},
    };
    for (const auto& c : cases)
    {
        const CRect rect = c.pButton->GetRect();
        ASSERT_FALSE(rect.IsRectEmpty()) << (LPCTSTR)c.text;
        const CPoint pt = rect.CenterPoint();
        m_pRibbon->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        CString strText;
        pTip->GetText(strText, m_pRibbon, 1);
        EXPECT_STREQ((LPCTSTR)strText, (LPCTSTR)c.text);
        EXPECT_STREQ((LPCTSTR)pTip->GetDescription(), (LPCTSTR)c.description) << (LPCTSTR)strText;
    }

    // Without the description switch the description stays off the tip; the key stays.
    m_pRibbon->m_bToolTipDescrAllowed = FALSE;
    const CPoint pt = pHold->GetRect().CenterPoint();
    m_pRibbon->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y - 1));
    CString strText;
    pTip->GetText(strText, m_pRibbon, 1);
    EXPECT_STREQ((LPCTSTR)strText, _T("Hold Trend (F6)"));
    EXPECT_TRUE(pTip->GetDescription().IsEmpty());

    m_pFrame->m_hAccelTable = NULL;
    ::DestroyAcceleratorTable(hAccel);
}
