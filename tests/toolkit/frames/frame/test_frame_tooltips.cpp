// The frames' tooltip hooks: toolbars, buttons and popup menu rows ask the frame that hosts
// them before they make a text of their own; document tabs with custom tooltips show the text
// the frame gives.
#include "frames_fixture.h"
#include "mdi_documents.h"

#include "QVTPFrameImpl.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRegisteredMessages.h"
#include "scene_input.h"

#include <map>
#include <vector>

using namespace qvtp_frames_test;

namespace
{
const UINT kHooked = 31001; // the frame answers for it
const UINT kOwn = 31002;    // the frame leaves it to the bar
const TCHAR kFrameTip[] = _T("Tip from the frame");

template <class TFrame> class TipFrame : public TFrame
{
public:
    BOOL GetToolbarButtonToolTipText(CQVTPToolbarButton* pButton, CString& strText) override
    {
        ++m_nAsked;
        if (pButton == NULL || pButton->m_nID != kHooked)
            return FALSE;
        strText = kFrameTip;
        return TRUE;
    }
    int m_nAsked = 0;
};

class FrameTooltips : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CQVTPToolBar::Statics().Reset();
        CQVTPPopupMenu::ResetStatics();
        CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
        m_pTipFrame = new TipFrame<CQVTPFrameWnd>;
        ASSERT_TRUE(m_pTipFrame->Create(NULL, _T("Tips"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 520, 320)));
    }
    void TearDown() override
    {
        if (::IsWindow(m_pTipFrame->GetSafeHwnd()))
            m_pTipFrame->DestroyWindow();
        CQVTPPopupMenu::ResetStatics();
        CQVTPToolBar::Statics().Reset();
        FrameTest::TearDown();
    }
    TipFrame<CQVTPFrameWnd>* m_pTipFrame = NULL; // deletes itself with its window
};
} // namespace

// The hook is asked of the frame window, the MDI frame and the OLE in-place frame; the
// document in-place frame and foreign frames have none.
TEST_F(FrameTooltips, TheHookIsAskedByFrameKind)
{
    CQVTPToolbarButton hooked(kHooked, -1, _T("Hooked"));
    struct Case
    {
        const char* name;
        CFrameWnd* pFrame;
        BOOL answers;
    } cases[] = {
        {"frame window", new TipFrame<CQVTPFrameWnd>, TRUE},
        {"MDI frame", new TipFrame<CQVTPMDIFrameWnd>, TRUE},
        {"OLE in-place frame", new TipFrame<CQVTPOleIPFrameWnd>, TRUE},
        {"OLE document in-place frame", new CQVTPOleDocIPFrameWnd, FALSE},
        {"foreign frame", new CFrameWnd, FALSE},
    };
    for (const Case& c : cases)
    {
        CString strText;
        EXPECT_EQ(c.answers, CQVTPFrameImpl::FrameButtonTooltipText(c.pFrame, &hooked, strText)) << c.name;
        EXPECT_EQ(CString(c.answers ? kFrameTip : _T("")), strText) << c.name;
        delete c.pFrame;
    }
    CString strText;
    EXPECT_FALSE(CQVTPFrameImpl::FrameButtonTooltipText(NULL, &hooked, strText));
}

// A toolbar's tooltip is the frame's text when the hook answers (the shortcut still
// follows), else the bar's own.
TEST_F(FrameTooltips, ToolbarTooltipsTakeTheFramesTextFirst)
{
    CQVTPToolBar* pBar = NewToolBar(m_pTipFrame, 0xE901, {kHooked, kOwn}, _T("Tips"));
    ASSERT_NE(pBar, nullptr);
    pBar->GetButton(1)->m_bUserButton = TRUE; // its own text is its tooltip
    pBar->GetButton(1)->m_strText = _T("&Own text");
    CString strText;
    ASSERT_TRUE(pBar->GetTooltipText(0, strText));
    EXPECT_EQ(CString(kFrameTip), strText);
    ASSERT_TRUE(pBar->GetTooltipText(1, strText));
    EXPECT_EQ(CString(_T("Own text")), strText);
    EXPECT_EQ(m_pTipFrame->m_nAsked, 2);

    // A button asked directly hands the frame's text to the tool record, or nothing.
    TOOLINFO ti = {};
    ti.cbSize = sizeof(TOOLINFO);
    ASSERT_TRUE(pBar->GetButton(0)->FillToolTipInfo(pBar, &ti));
    ASSERT_TRUE(ti.lpszText != NULL);
    EXPECT_EQ(CString(kFrameTip), CString(ti.lpszText));
    free(ti.lpszText);
    TOOLINFO tiOwn = {};
    tiOwn.cbSize = sizeof(TOOLINFO);
    EXPECT_FALSE(pBar->GetButton(1)->FillToolTipInfo(pBar, &tiOwn));
    EXPECT_TRUE(tiOwn.lpszText == NULL);
    pBar->DestroyWindow();
    delete pBar;
}

// A popup menu row shows the frame's text as its tooltip; a row the frame leaves has none.
TEST_F(FrameTooltips, PopupRowsShowTheFramesText)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, kHooked, _T("&Hooked"));
    ::AppendMenu(hMenu, MF_STRING, kOwn, _T("&Own"));
    CQVTPPopupMenu* pPopup = new CQVTPPopupMenu;
    pPopup->SetTrackMode(TRUE);
    ASSERT_TRUE(pPopup->CreateMenuWindow(m_pTipFrame, 100, 100, hMenu, FALSE, TRUE));
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ(pBar->GetCount(), 2);

    TOOLINFO ti = {};
    ti.cbSize = sizeof(TOOLINFO);
    const CRect rectHooked = pBar->GetButton(0)->Rect();
    EXPECT_EQ((INT_PTR)kHooked, pBar->OnToolHitTest(rectHooked.CenterPoint(), &ti));
    ASSERT_TRUE(ti.lpszText != NULL);
    EXPECT_EQ(CString(kFrameTip), CString(ti.lpszText));
    EXPECT_EQ(rectHooked, CRect(ti.rect));
    free(ti.lpszText);

    TOOLINFO tiOwn = {};
    tiOwn.cbSize = sizeof(TOOLINFO);
    EXPECT_EQ(-1, pBar->OnToolHitTest(pBar->GetButton(1)->Rect().CenterPoint(), &tiOwn));
    pPopup->DestroyWindow();
}

namespace
{
// An MDI frame that gives the tooltips of its document tabs: its own text for the documents
// it knows, nothing for the others. Every request is noted with the label of its tab.
class TabTipFrame : public CQVTPMDIFrameWnd
{
public:
    std::map<CString, CString> m_tips;
    std::vector<CString> m_asked;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == QVTM_ON_GET_TAB_TOOLTIP && lParam != 0)
        {
            CQVTPTabToolTipInfo* pInfo = reinterpret_cast<CQVTPTabToolTipInfo*>(lParam);
            CString strLabel;
            if (pInfo->m_pTabWnd != NULL)
                pInfo->m_pTabWnd->GetTabLabel(pInfo->m_nTabIndex, strLabel);
            m_asked.push_back(strLabel);
            const auto it = m_tips.find(strLabel);
            if (it != m_tips.end())
                pInfo->m_strText = it->second;
            return 0;
        }
        return CQVTPMDIFrameWnd::WindowProc(msg, wParam, lParam);
    }
};
} // namespace

// With custom tooltips the mouse resting on a document tab shows the text the frame gave for
// it (read from the tooltip window the user sees); a tab the frame gives nothing for shows no
// tip at all, not its label.
TEST_F(FrameTest, DocumentTabsShowTheTooltipTheFrameGives)
{
    TabTipFrame* pFrame = new TabTipFrame; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(NULL, _T("Tab tips"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(40, 40, 640, 440)));
    pFrame->EnableMDITabs(TRUE, FALSE, 1, FALSE, 3, TRUE);
    pFrame->m_tips[_T("Coil 4711")] = _T("Coil 4711: 2.45 mm, rolling");
    for (LPCTSTR lpszTitle : {_T("Coil 4711"), _T("Coil 4712")})
    {
        qvtp_test::DocChild* pChild = new qvtp_test::DocChild;
        ASSERT_TRUE(pChild->Create(NULL, lpszTitle, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), pFrame));
    }
    pFrame->m_wndClientArea.UpdateTabs(); // as the documents' first titles do
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->RecalcLayout();
    scene::Activate(pFrame);

    CQVTPTabWnd& strip = pFrame->m_wndClientArea.m_wndTab;
    ASSERT_EQ(strip.GetTabsNum(), 2);
    ASSERT_TRUE(strip.m_pToolTip != NULL && strip.m_pToolTip->GetSafeHwnd() != NULL);
    const HWND hTip = strip.m_pToolTip->GetSafeHwnd();
    auto tabCentre = [&](LPCTSTR lpszLabel) {
        for (int i = 0; i < strip.GetTabsNum(); i++)
        {
            CString strLabel;
            strip.GetTabLabel(i, strLabel);
            CRect rect;
            if (strLabel == lpszLabel && strip.GetTabRect(i, rect))
            {
                strip.ClientToScreen(rect);
                return rect.CenterPoint();
            }
        }
        return CPoint(-1, -1);
    };
    auto shownTip = [&] {
        CString strText;
        if (::IsWindowVisible(hTip))
            strip.m_pToolTip->GetWindowText(strText);
        return strText;
    };

    scene::Input::Park();
    scene::Input::MoveTo(tabCentre(_T("Coil 4711")));
    EXPECT_TRUE(scene::Input::WaitFor([&] { return !shownTip().IsEmpty(); })) << "no tip on the first tab";
    EXPECT_STREQ(shownTip().GetString(), _T("Coil 4711: 2.45 mm, rolling"));
    ASSERT_FALSE(pFrame->m_asked.empty());
    EXPECT_STREQ(pFrame->m_asked.back().GetString(), _T("Coil 4711"));

    scene::Input::Park();
    ASSERT_TRUE(scene::Input::WaitFor([&] { return !::IsWindowVisible(hTip); }));
    pFrame->m_asked.clear();
    scene::Input::MoveTo(tabCentre(_T("Coil 4712")));
    ASSERT_TRUE(scene::Input::WaitFor([&] { return !pFrame->m_asked.empty(); })) << "the frame was not asked";
    EXPECT_STREQ(pFrame->m_asked.back().GetString(), _T("Coil 4712"));
    scene::Input::WaitIdle();
    EXPECT_FALSE(::IsWindowVisible(hTip)) << CStringA(shownTip()).GetString();
    scene::Input::Park();
    pFrame->DestroyWindow();
}
