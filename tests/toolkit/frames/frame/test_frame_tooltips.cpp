// The frames' tooltip hook for toolbar buttons: toolbars, buttons and popup menu rows ask
// the frame that hosts them before they make a text of their own.
#include "frames_fixture.h"

#include "QVTPFrameImpl.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"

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
