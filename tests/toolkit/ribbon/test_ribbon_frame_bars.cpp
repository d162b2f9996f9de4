// Frames whose bars are a ribbon and a ribbon status bar, driven with real input: a maximised
// document's caption buttons on the ribbon, no Windows menu bar under an MDI frame's ribbon,
// and the ribbon status bar reaching over the frame's bottom border.
#include "frames_fixture.h"
#include "scene_input.h"

#include "caption_glyph_shape.h"
#include "contrast.h"

#include "QVTPRibbonBar.h"
#include "QVTPRibbonCategory.h"
#include "QVTPRibbonEdit.h"
#include "QVTPRibbonEditCtrl.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonPanel.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPPopupMenu.h"
#include "QVTPVisualManager2010.h"
#include "QVTPVisualManagerVS2012.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <thread>

using namespace scene;

namespace
{
using qvtp_frames_test::TestApp;

// The screen's pixels in the rectangle, row after row, read at once.
std::vector<COLORREF> ScreenShot(const CRect& rect)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = rect.Width();
    bmi.bmiHeader.biHeight = -rect.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateDIBSection(hdcScreen, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    std::vector<COLORREF> pixels((size_t)rect.Width() * rect.Height());
    if (hbm != NULL)
    {
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
        ::BitBlt(hdcMem, 0, 0, rect.Width(), rect.Height(), hdcScreen, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
        const DWORD* pRow = static_cast<const DWORD*>(pBits);
        for (size_t i = 0; i < pixels.size(); i++)
            pixels[i] = RGB((pRow[i] >> 16) & 0xFF, (pRow[i] >> 8) & 0xFF, pRow[i] & 0xFF);
        ::SelectObject(hdcMem, hOld);
        ::DeleteObject(hbm);
    }
    ::DeleteDC(hdcMem);
    ::ReleaseDC(NULL, hdcScreen);
    return pixels;
}

// ---- an MDI frame with a ribbon ------------------------------------------------------------------

class RibbonMDITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.reset(new TestApp);
        Input::Park();
        m_pFrame = new CQVTPMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Mill"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(40, 40, 840, 600)));
        qvtp_test::AddDockBars(m_pFrame, m_dockBars);
        ASSERT_TRUE(m_ribbon.Create(m_pFrame));
        m_ribbon.SetReplaceFrameCaption(TRUE);
        m_pFrame->AddControlBar(&m_ribbon);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        Activate(m_pFrame);
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_dockBars.clear();
        Input::Park();
        m_app.reset();
    }
    CQVTPMDIChildWnd* NewChild(LPCTSTR lpszTitle)
    {
        CQVTPMDIChildWnd* pChild = new CQVTPMDIChildWnd;
        if (!pChild->Create(NULL, lpszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 310, 210), m_pFrame))
            return NULL;
        return pChild;
    }
    // The ribbon's caption button of the system command, shown (with room on the bar), or null.
    CQVTPRibbonCaptionButton* CaptionButton(UINT nCommand)
    {
        CQVTPRibbonButtonsGroup& group = m_ribbon.GetCaptionGroup();
        for (int i = 0; i < group.GetCount(); i++)
        {
            CQVTPRibbonCaptionButton* pButton = DYNAMIC_DOWNCAST(CQVTPRibbonCaptionButton, group.GetButton(i));
            if (pButton != NULL && pButton->m_nID == nCommand && !pButton->GetRect().IsRectEmpty())
                return pButton;
        }
        return NULL;
    }
    CPoint OnScreen(CQVTPBaseRibbonElement* pElement)
    {
        CRect rect = pElement->GetRect();
        m_ribbon.ClientToScreen(rect);
        return rect.CenterPoint();
    }
    // Height of the frame's non-client area above and below the client area.
    int NonClientHeight()
    {
        CRect rectWindow, rectClient;
        m_pFrame->GetWindowRect(rectWindow);
        m_pFrame->GetClientRect(rectClient);
        return rectWindow.Height() - rectClient.Height();
    }

    std::unique_ptr<TestApp> m_app;
    CQVTPMDIFrameWnd* m_pFrame = NULL; // deletes itself with its window
    std::vector<std::unique_ptr<CQVTPDockBar>> m_dockBars;
    CQVTPRibbonBar m_ribbon;
};

// A maximised document's minimise, restore and close buttons move onto the ribbon and act on
// the document: a click on the close button closes it, the frame stays, and with the last
// document gone the buttons leave the ribbon.
TEST_F(RibbonMDITest, MaximisedChildsCaptionButtonsAreOnTheRibbon)
{
    CQVTPMDIChildWnd* pFirst = NewChild(_T("Coil 1"));
    CQVTPMDIChildWnd* pSecond = NewChild(_T("Coil 2"));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    const HWND hFirst = pFirst->GetSafeHwnd(), hSecond = pSecond->GetSafeHwnd();
    EXPECT_EQ(CaptionButton(SC_CLOSE), nullptr);

    // The document maximised as the window commands do it.
    m_pFrame->MDIMaximize(pSecond);
    ASSERT_TRUE(Input::WaitFor([&] { return CaptionButton(SC_CLOSE) != NULL; }));
    for (UINT nCommand : {SC_MINIMIZE, SC_RESTORE, SC_CLOSE})
    {
        CQVTPRibbonCaptionButton* pButton = CaptionButton(nCommand);
        ASSERT_NE(pButton, nullptr) << nCommand;
        EXPECT_EQ(pButton->GetTarget(), pSecond) << nCommand;
    }

    // A click on the ribbon's close button closes the maximised document; the other one comes
    // up maximised and the buttons now act on it.
    Input::Click(OnScreen(CaptionButton(SC_CLOSE)));
    ASSERT_TRUE(Input::WaitFor([&] { return !::IsWindow(hSecond); }));
    EXPECT_TRUE(::IsWindow(m_pFrame->GetSafeHwnd()));
    ASSERT_TRUE(Input::WaitFor([&] {
        CQVTPRibbonCaptionButton* pClose = CaptionButton(SC_CLOSE);
        return pClose != NULL && pClose->GetTarget() == CWnd::FromHandlePermanent(hFirst);
    }));

    Input::Click(OnScreen(CaptionButton(SC_CLOSE)));
    ASSERT_TRUE(Input::WaitFor([&] { return !::IsWindow(hFirst); }));
    EXPECT_TRUE(::IsWindow(m_pFrame->GetSafeHwnd()));
    EXPECT_TRUE(Input::WaitFor([&] { return CaptionButton(SC_CLOSE) == NULL; }));
}

// A maximised document's minimise, restore and close buttons on the ribbon of every Office look
// show their glyphs, readable (3:1 at the least) on what is painted under them: at rest, under
// the pointer and held down (real input; released away from the button).
TEST_F(RibbonMDITest, MaximisedChildsCaptionButtonsReadInEveryOfficeLook)
{
    const struct
    {
        const char* name;
        std::function<void()> install;
    } looks[] = {
        {"2007 Blue", [] { CQVTPVisualManager2007::SetStyle(0); }},
        {"2007 Black", [] { CQVTPVisualManager2007::SetStyle(1); }},
        {"2007 Aqua", [] { CQVTPVisualManager2007::SetStyle(2); }},
        {"2007 Silver", [] { CQVTPVisualManager2007::SetStyle(3); }},
        {"2010 Blue", [] { CQVTPVisualManager2010::SetStyle(0); }},
        {"2010 Silver", [] { CQVTPVisualManager2010::SetStyle(1); }},
        {"2010 Black", [] { CQVTPVisualManager2010::SetStyle(2); }},
    };
    const struct
    {
        UINT command;
        const char* glyph;
    } buttons[] = {{SC_MINIMIZE, "minimize"}, {SC_RESTORE, "restore"}, {SC_CLOSE, "close"}};

    CQVTPMDIChildWnd* pChild = NewChild(_T("Coil 1"));
    ASSERT_NE(pChild, nullptr);
    m_pFrame->MDIMaximize(pChild);
    ASSERT_TRUE(Input::WaitFor([&] { return CaptionButton(SC_CLOSE) != NULL; }));

    // The button as it shows on the screen: its glyph's shape inside the back's three-pixel edges,
    // and how far its most standing-out pixel there stands from the back beside the glyph.
    auto readOf = [this](UINT nCommand, double& ratio) {
        CRect rect = CaptionButton(nCommand)->GetRect();
        m_ribbon.ClientToScreen(rect);
        rect.DeflateRect(3, 3);
        const std::vector<COLORREF> shot = ScreenShot(rect);
        auto at = [&](int x, int y) { return shot[(size_t)y * rect.Width() + x]; };
        ratio = 0.0;
        for (int y = 0; y < rect.Height(); y++)
            for (int x = 0; x < rect.Width(); x++)
                ratio = std::max(ratio, contrast::Ratio(at(x, y), at(0, y)));
        const glyphshape::Ink ink(rect.Width(), rect.Height(), at);
        return glyphshape::Classify(ink, (rect.Height() - 1) / 2);
    };

    for (const auto& look : looks)
    {
        SCOPED_TRACE(look.name);
        look.install();
        CQVTPVisualManager::SetDefaultManager(look.name[3] == '7' ? RUNTIME_CLASS(CQVTPVisualManager2007)
                                                                  : RUNTIME_CLASS(CQVTPVisualManager2010));
        ASSERT_TRUE(((CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance())->StyleLoaded);
        m_pFrame->RecalcLayout();
        m_pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Activate(m_pFrame);
        Input::Park();
        for (const auto& b : buttons)
        {
            ASSERT_NE(CaptionButton(b.command), nullptr) << b.command;
            const CPoint pt = OnScreen(CaptionButton(b.command));
            const struct
            {
                const char* state;
                std::function<void()> reach;
                std::function<BOOL()> reached;
            } states[] = {
                {"at rest", [] { Input::Park(); }, [&] { return !CaptionButton(b.command)->IsHighlighted(); }},
                {"hot", [&] { Input::MoveTo(pt); }, [&] { return CaptionButton(b.command)->IsHighlighted(); }},
                {"pressed", [&] { Input::Press(pt, {pt}); }, [&] { return CaptionButton(b.command)->IsPressed(); }},
            };
            for (const auto& st : states)
            {
                st.reach();
                ASSERT_TRUE(Input::WaitFor(st.reached)) << b.glyph << " " << st.state;
                double ratio = 0.0;
                EXPECT_TRUE(Input::WaitFor([&] { return readOf(b.command, ratio) == b.glyph && ratio >= 3.0; }))
                    << b.glyph << " " << st.state << ": " << readOf(b.command, ratio) << ", " << ratio << ":1";
            }
            // Let go away from the button: nothing is done.
            Input::MoveTo(CPoint(pt.x, pt.y + 200));
            Input::Release();
            Input::Park();
        }
        EXPECT_TRUE(::IsWindow(pChild->GetSafeHwnd()));
        EXPECT_TRUE(pChild->IsZoomed());
    }
    CQVTPVisualManager::SetDefaultManager(NULL);
    CQVTPVisualManager2010::CleanStyle();
}

// The application sets its menu on the MDI frame: the ribbon stands for it, so no Windows
// menu bar (with the system's child buttons when maximised) opens between caption and ribbon.
TEST_F(RibbonMDITest, SetMenuLeavesNoWindowsMenuBarUnderTheRibbon)
{
    CMenu menu, popup;
    ASSERT_TRUE(menu.CreateMenu());
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 0xE130, _T("&New Window"));
    menu.AppendMenu(MF_POPUP, (UINT_PTR)popup.Detach(), _T("&Window"));
    const int nNonClient = NonClientHeight();

    CQVTPMDIChildWnd* pChild = NewChild(_T("Coil 1"));
    ASSERT_NE(pChild, nullptr);
    m_pFrame->MDIMaximize(pChild);
    for (int i = 0; i < 2; i++) // with a maximised child, then once more as a child's activation does
    {
        m_pFrame->MDISetMenu(&menu, NULL);
        Input::WaitIdle();
        EXPECT_EQ(::GetMenu(m_pFrame->GetSafeHwnd()), (HMENU)NULL) << i;
        EXPECT_EQ(NonClientHeight(), nNonClient) << i;
    }
    // The caption buttons act on the active child.
    ASSERT_NE(CaptionButton(SC_CLOSE), nullptr);
    EXPECT_EQ(CaptionButton(SC_CLOSE)->GetTarget(), pChild);
    pChild->DestroyWindow();
    menu.DestroyMenu();
}

// The ribbon draws the frame's caption: a new title of the frame shows there at once, as a
// full repaint of the ribbon shows it.
TEST_F(RibbonMDITest, ANewTitleShowsInTheRibbonsCaption)
{
    CRect rectCaption = m_ribbon.GetCaptionRect();
    ASSERT_FALSE(rectCaption.IsRectEmpty());
    m_ribbon.ClientToScreen(rectCaption);
    Input::WaitIdle();
    const std::vector<COLORREF> before = ScreenShot(rectCaption);

    m_pFrame->SetWindowText(_T("Mill WWW - stand 4 roll gap"));
    Input::WaitIdle();
    const std::vector<COLORREF> shown = ScreenShot(rectCaption);

    m_ribbon.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Input::WaitIdle();
    const std::vector<COLORREF> repainted = ScreenShot(rectCaption);
    auto different = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
        return std::inner_product(a.begin(), a.end(), b.begin(), 0, std::plus<int>(), std::not_equal_to<COLORREF>());
    };
    ASSERT_EQ(shown.size(), repainted.size());
    EXPECT_GT(different(repainted, before), 0) << "the ribbon's caption shows the title";
    EXPECT_EQ(different(shown, repainted), 0) << "the ribbon's caption still shows the old title";
}

// Another program coming to the front takes the mouse's light off the ribbon: the button
// under the pointer does not stay lit while the user works elsewhere.
TEST_F(RibbonMDITest, AnotherProgramInFrontTakesTheLightOffTheRibbon)
{
    CQVTPRibbonQuickAccessToolbar& quick = m_ribbon.GetQuickAccessToolbar();
    m_ribbon.AddToQuickAccess(new CQVTPRibbonButton(0x8300, _T("Coil")));
    m_ribbon.RecalcLayout();
    m_pFrame->RecalcLayout();
    CQVTPRibbonQuickAccessCustomizeButton* pCustomize = quick.GetCustomizeButton();
    ASSERT_NE(pCustomize, nullptr);
    ASSERT_TRUE(Input::WaitFor([&] { return !pCustomize->GetRect().IsRectEmpty(); }));
    Input::MoveTo(OnScreen(pCustomize));
    ASSERT_TRUE(Input::WaitFor([&] { return m_ribbon.GetHighlighted() != NULL; })) << "nothing lit under the pointer";

    // The other program: a window of another thread, away from the pointer, made the foreground.
    std::atomic<HWND> hOther(NULL);
    std::atomic<bool> bEnd(false);
    std::thread other([&] {
        HWND hWnd = ::CreateWindowEx(0, _T("STATIC"), _T("Other program"), WS_POPUP | WS_VISIBLE | WS_BORDER,
                                     900, 650, 120, 60, NULL, NULL, NULL, NULL);
        ::SetForegroundWindow(hWnd);
        hOther = hWnd;
        while (!bEnd)
        {
            MSG msg;
            while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
                ::DispatchMessage(&msg);
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        }
        ::DestroyWindow(hWnd);
    });
    const BOOL bInFront = Input::WaitFor([&] { return hOther != NULL && ::GetForegroundWindow() == hOther; });
    const BOOL bDark = Input::WaitFor([&] { return m_ribbon.GetHighlighted() == NULL; });
    bEnd = true;
    other.join();
    ASSERT_TRUE(bInFront) << "the other program did not come to the front";
    EXPECT_TRUE(bDark) << "the ribbon's button stays lit behind another program";
}

// A right click in a ribbon edit's box opens the ribbon's menu of that edit, whose first row
// puts the edit on the quick access toolbar, as for any other element of the ribbon.
TEST_F(RibbonMDITest, RightClickInAnEditBoxOpensTheRibbonsMenuOfTheEdit)
{
    enum { CmdThickness = 0x8201 };
    CQVTPRibbonCategory* pCategory = m_ribbon.AddCategory(new CQVTPRibbonCategory(&m_ribbon, _T("Coil"), 0, 0));
    CQVTPRibbonPanel* pPanel = pCategory->AddPanel(new CQVTPRibbonPanel(_T("Gauge")));
    CQVTPRibbonEdit* pEdit = new CQVTPRibbonEdit(CmdThickness, 80, _T("Thickness"));
    pPanel->AddElement(pEdit);
    m_ribbon.SetActiveCategory(pCategory);
    m_ribbon.RecalcLayout();
    m_pFrame->RecalcLayout();
    ASSERT_TRUE(Input::WaitFor([&] { return pEdit->GetEditCtrl()->GetSafeHwnd() != NULL &&
                                            pEdit->GetEditCtrl()->IsWindowVisible(); }));
    CQVTPRibbonQuickAccessToolbar& quick = m_ribbon.GetQuickAccessToolbar();
    const int nQuick = quick.GetCount();
    auto menuShown = [] { return CQVTPPopupMenu::GetActiveMenu() != NULL || ::FindWindow(_T("#32768"), NULL) != NULL; };

    CRect rectBox;
    pEdit->GetEditCtrl()->GetWindowRect(rectBox);
    Input::RightClickMenu(rectBox.CenterPoint(), menuShown, {{VK_DOWN}, {VK_RETURN}});
    ASSERT_TRUE(Input::WaitFor([&] { return quick.GetCount() == nQuick + 1; })) << "no menu, or no row added";
    EXPECT_TRUE(Input::WaitFor([&] { return !menuShown(); }));
    EXPECT_NE(quick.FindByCommandId(CmdThickness), nullptr);
}

// The customise button at the end of the quick access toolbar, clicked: with room for every
// command it opens the toolbar's customise menu, standing down while the menu is open and
// coming up when it closes; with commands that did not fit it opens them (copies of them,
// and its own entry last) in a popup of the toolbar's look under the button.
TEST_F(RibbonMDITest, TheQuickAccessCustomiseButtonOpensItsMenuOrTheCommandsThatDidNotFit)
{
    CQVTPRibbonQuickAccessToolbar& quick = m_ribbon.GetQuickAccessToolbar();
    auto addCommands = [&](UINT nFrom, UINT nTo) {
        for (UINT i = nFrom; i < nTo; i++)
        {
            CString strLabel;
            strLabel.Format(_T("Coil %u"), i);
            m_ribbon.AddToQuickAccess(new CQVTPRibbonButton(0x8300 + i, strLabel));
        }
        m_ribbon.RecalcLayout();
        m_pFrame->RecalcLayout();
    };
    CQVTPRibbonQuickAccessCustomizeButton* pCustomize = quick.GetCustomizeButton();
    ASSERT_NE(pCustomize, nullptr);

    addCommands(0, 2);
    ASSERT_TRUE(Input::WaitFor([&] { return !pCustomize->GetRect().IsRectEmpty(); }));
    ASSERT_FALSE(pCustomize->HasHiddenItems());
    std::atomic<bool> bOpen(false), bDownWhileOpen(false);
    auto menuShown = [&] {
        const BOOL bShown = CQVTPPopupMenu::GetActiveMenu() != NULL || ::FindWindow(_T("#32768"), NULL) != NULL;
        if (bShown && !bOpen)
        {
            bOpen = true;
            bDownWhileOpen = pCustomize->IsDroppedDown() != FALSE;
        }
        return bShown;
    };
    Input::ClickMenu(OnScreen(pCustomize), menuShown, {{VK_ESCAPE}});
    EXPECT_TRUE(bOpen) << "no customise menu";
    EXPECT_TRUE(bDownWhileOpen);
    EXPECT_TRUE(Input::WaitFor([&] { return !menuShown() && !pCustomize->IsDroppedDown(); }));

    addCommands(2, 40);
    ASSERT_TRUE(Input::WaitFor([&] { return pCustomize->HasHiddenItems() && !pCustomize->GetRect().IsRectEmpty(); }));
    // The commands that fit stand inside the bar, and so does the customise button.
    CRect rectBar;
    m_ribbon.GetClientRect(rectBar);
    for (int i = 0; i < quick.GetCount(); i++)
        EXPECT_LE(quick.GetButton(i)->GetRect().right, rectBar.right) << i;
    EXPECT_TRUE(rectBar.PtInRect(pCustomize->GetRect().CenterPoint()));

    CQVTPRibbonPanelMenu* pPopup = NULL;
    Input::Click(OnScreen(pCustomize));
    ASSERT_TRUE(Input::WaitFor([&] {
        pPopup = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenu, CQVTPPopupMenu::GetActiveMenu());
        return pPopup != NULL && pPopup->IsWindowVisible();
    })) << "no popup of the hidden commands";
    EXPECT_TRUE(pPopup->GetRibbonMenuBar()->IsQATPopup());
    const int nHidden = pCustomize->GetHiddenItemCount();
    EXPECT_EQ(pCustomize->GetHiddenItem(nHidden - 1), pCustomize);
    CQVTPRibbonPanel* pShown = pPopup->GetPanel();
    ASSERT_NE(pShown, nullptr);
    ASSERT_EQ(pShown->GetElementCount(), nHidden);
    for (int i = 0; i + 1 < nHidden; i++)
        EXPECT_EQ(pShown->GetElement(i)->GetID(), pCustomize->GetHiddenItem(i)->GetID()) << i;
    EXPECT_TRUE(pShown->GetElement(nHidden - 1)->IsKindOf(RUNTIME_CLASS(CQVTPRibbonQuickAccessCustomizeButton)));
    CRect rectPopup, rectButton = pCustomize->GetRect();
    pPopup->GetWindowRect(rectPopup);
    m_ribbon.ClientToScreen(rectButton);
    EXPECT_NEAR(rectPopup.top, rectButton.bottom, 2) << "under the button";
    Input::Tap(VK_ESCAPE);
    EXPECT_TRUE(Input::WaitFor([&] { return CQVTPPopupMenu::GetActiveMenu() == NULL; }));
}
} // namespace

// ---- a frame with a ribbon status bar --------------------------------------------------------------

namespace
{
// An application's frame: dock bars and a ribbon status bar made while the window is created.
class StatusBarFrame : public CQVTPFrameWnd
{
public:
    class StatusBar : public CQVTPRibbonStatusBar
    {
    public:
        CSize CalcBarSize(CSize sizeLimit, BOOL, BOOL) override { return CSize(std::max<LONG>(sizeLimit.cx, 100), 22); }
    };
    StatusBar m_status;
    std::vector<std::unique_ptr<CQVTPDockBar>> m_dockBars;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CQVTPFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        qvtp_test::AddDockBars(this, m_dockBars);
        m_status.m_dwBarStyle = CBRS_ALIGN_BOTTOM;
        if (!m_status.CreateEx(0, AfxRegisterWndClass(0), _T("Status"), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                               CRect(0, 0, 100, 22), this, AFX_IDW_STATUS_BAR, 0))
            return -1;
        AddControlBar(&m_status);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StatusBarFrame, CQVTPFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

struct VS2012Scope
{
    explicit VS2012Scope(int nStyle)
    {
        CQVTPVisualManagerVS2012::SetStyle(nStyle);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    }
    ~VS2012Scope() { CQVTPVisualManager::SetDefaultManager(m_pBefore); }
    CRuntimeClass* m_pBefore = CQVTPVisualManager::GetDefaultClass();
};

using RibbonStatusFrameTest = qvtp_frames_test::FrameTest;

BOOL SameColour(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}
} // namespace

// Under the VS2012 look (its frame is theme-drawn and flat) the frame takes the ribbon status
// bar as its own; once loaded the bar reaches over the bottom border, so its face runs down to
// the frame's outer edge, and it is painted again when the frame's activation changes.
TEST_F(RibbonStatusFrameTest, RibbonStatusBarReachesOverTheFramesBottomBorder)
{
    for (int nStyle : {0, 1})
    {
        SCOPED_TRACE(nStyle == 0 ? "VS2012 light" : "VS2012 dark");
        VS2012Scope look(nStyle);
        Input::Park();
        StatusBarFrame* pFrame = new StatusBarFrame;
        ASSERT_TRUE(pFrame->LoadFrame(31000, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN));
        EXPECT_EQ(pFrame->m_Impl.m_pRibbonStatusBar, &pFrame->m_status);
        // The frame's input mode reaches the status bar as it reaches the ribbon.
        pFrame->m_Impl.SetInputMode(1);
        EXPECT_EQ(pFrame->m_status.GetInputMode(), 1);
        pFrame->m_Impl.SetInputMode(0);
        EXPECT_EQ(pFrame->m_status.GetInputMode(), 0);
        // Loaded, not yet moved or sized: the frame's client area already reaches the bottom edge.
        EXPECT_TRUE(pFrame->m_status.IsExtendedStatusBar());
        CRect rectWindow, rectClient;
        pFrame->GetWindowRect(rectWindow);
        pFrame->GetClientRect(rectClient);
        pFrame->ClientToScreen(rectClient);
        EXPECT_EQ(rectClient.bottom, rectWindow.bottom);

        pFrame->SetWindowPos(NULL, 60, 60, 640, 420, SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->RecalcLayout();
        Activate(pFrame);
        CRect rectStatus;
        pFrame->m_status.GetWindowRect(rectStatus);
        pFrame->GetWindowRect(rectWindow);
        EXPECT_EQ(rectStatus.bottom, rectWindow.bottom);
        EXPECT_EQ(rectStatus.Height(), 22);
        // The bar's face colour, read well inside it, is the colour of the frame's last row.
        const CPoint ptFace(rectStatus.CenterPoint().x, rectStatus.top + 8);
        const COLORREF clrFace = ScreenPixel(ptFace);
        const CPoint ptEdge(ptFace.x, rectWindow.bottom - 1);
        EXPECT_TRUE(SameColour(ScreenPixel(ptEdge), clrFace))
            << std::hex << ScreenPixel(ptEdge) << " " << clrFace;
        // Maximised, the frame has no border to reach into.
        pFrame->ShowWindow(SW_MAXIMIZE);
        EXPECT_FALSE(pFrame->m_status.IsExtendedStatusBar());
        pFrame->ShowWindow(SW_RESTORE);
        EXPECT_TRUE(pFrame->m_status.IsExtendedStatusBar());
        Activate(pFrame);

        // Stale pixels on the bar (as another window left them) go when the frame is
        // deactivated and activated again.
        {
            CClientDC dc(&pFrame->m_status);
            CRect rect;
            pFrame->m_status.GetClientRect(rect);
            dc.FillSolidRect(rect, RGB(255, 0, 255));
        }
        ASSERT_TRUE(Input::WaitFor([&] { return ScreenPixel(ptFace) == RGB(255, 0, 255); }));
        CFrameWnd* pOther = new CFrameWnd;
        ASSERT_TRUE(pOther->Create(NULL, _T("Other"), WS_OVERLAPPEDWINDOW, CRect(700, 60, 900, 200)));
        pOther->ShowWindow(SW_SHOW);
        Activate(pOther);
        Activate(pFrame);
        EXPECT_TRUE(Input::WaitFor([&] { return SameColour(ScreenPixel(ptFace), clrFace); }))
            << std::hex << ScreenPixel(ptFace);
        pOther->DestroyWindow();
        pFrame->DestroyWindow();
    }
}
