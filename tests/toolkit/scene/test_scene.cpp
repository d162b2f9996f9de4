// The integration scene: a toolkit frame as a user drives it. Every gesture goes through the
// display (SendInput), the application's idle pass runs between gestures, and the cases check
// what the user sees: the command that ran, the active document, the focused window, the
// states of buttons after the idle pass, where a pane ended up, pixels on the screen.
// Cases that fail today carry KNOWN_FAILURE naming the issue that mends them.
#include <gtest/gtest.h>

#include "known_failure.h"
#include "scene_frames.h"
#include "scene_input.h"

#include <algorithm>

#include "QVTPAutoHideButton.h"
#include "QVTPMenuBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRegistry.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPToolbarCustomizePages.h"
#include "QVTPToolbarDropTarget.h"
#include "QVTPToolbarMenuButton.h"

#include <afxole.h>

using namespace scene;

namespace
{
#define SCENE_TEST_ROOT _T("SOFTWARE\\VORNA-Tests\\VornaScene")
const LPCTSTR kLayoutProfile = SCENE_TEST_ROOT _T("\\Layout\\");

class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeleteTestKey();
        m_app.reset(new App);
        m_app->SetRegistryKey(_T("VORNA-Tests"));
        ApplyLook(Look::Dark);
        Input::Park();
    }
    void TearDown() override
    {
        m_scene.reset();
        Input::Park();
        m_app.reset();
        DeleteTestKey();
    }
    static void DeleteTestKey()
    {
        CQVTPRegistry reg;
        reg.DeleteKey(SCENE_TEST_ROOT);
    }
    // The scene's frame, shown, active and focused.
    void Build(Scene::Kind kind)
    {
        m_scene.reset();
        m_scene.reset(new Scene);
        ASSERT_TRUE(m_scene->Build(kind));
        Activate(m_scene->m_pFrame);
    }
    SceneFrame* Frame() const { return m_scene->m_pFrame; }
    BOOL Ran(UINT nID) const
    {
        const std::vector<UINT>& ran = Frame()->m_ran;
        return std::find(ran.begin(), ran.end(), nID) != ran.end();
    }
    static CPoint CenterOf(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        return rect.CenterPoint();
    }
    // A toolbar item's rectangle on the screen.
    static CRect ItemOnScreen(CQVTPToolBar* pBar, int nIndex)
    {
        CRect rect;
        pBar->GetItemRect(nIndex, rect);
        pBar->ClientToScreen(rect);
        return rect;
    }
    static int IndexOf(CQVTPToolBar* pBar, UINT nID)
    {
        for (int i = 0; i < pBar->GetCount(); i++)
            if (pBar->GetButton(i)->m_nID == nID)
                return i;
        return -1;
    }
    // The menu bar's item whose text starts with the caption ("&File").
    int MenuIndex(LPCTSTR lpszCaption) const
    {
        CQVTPMenuBar* pBar = Frame()->m_Impl.GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); i++)
            if (pBar->GetButton(i)->m_strText == lpszCaption)
                return i;
        return -1;
    }
    CPoint MenuCaption(LPCTSTR lpszCaption) const
    {
        return ItemOnScreen(Frame()->m_Impl.GetMenuBar(), MenuIndex(lpszCaption)).CenterPoint();
    }
    // The open popup's row whose text contains the word, or -1.
    static int RowOf(CQVTPPopupMenu* pMenu, LPCTSTR lpszWord)
    {
        CQVTPPopupMenuBar* pRows = pMenu->GetMenuBar();
        for (int i = 0; i < pRows->GetCount(); i++)
            if (pRows->GetButton(i)->m_strText.Find(lpszWord) >= 0)
                return i;
        return -1;
    }
    // Waits until a menu is open (with a row whose text holds the word, when one is given):
    // on a busy machine it opens a while after the gesture was taken.
    static void WaitForMenu(LPCTSTR lpszRow = NULL)
    {
        Input::WaitFor([lpszRow] {
            CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
            return pMenu != NULL && (lpszRow == NULL || RowOf(pMenu, lpszRow) >= 0);
        }, 5000);
    }
    static void WaitForNoMenu()
    {
        Input::WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() == NULL; }, 5000);
    }
    static BOOL Disabled(const CQVTPToolbarButton* pButton) { return (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) != 0; }

    std::unique_ptr<App> m_app;
    std::unique_ptr<Scene> m_scene;
};

// Copy is handled by a document's trend view only: its toolbar button follows the view the
// user clicks into, through the idle pass, there and back.
TEST_F(SceneTest, CopyFollowsTheFocusedView)
{
    Build(Scene::Kind::Menus);
    DocChild* pDoc = m_scene->m_docs[0];
    const CQVTPToolbarButton* pCopy = m_scene->ToolbarButton(CmdCopy);
    ASSERT_NE(pCopy, nullptr);
    const struct
    {
        SceneView* pView;
        BOOL bCopyEnabled;
    } steps[] = {{pDoc->m_pTrend, TRUE}, {pDoc->m_pTable, FALSE}, {pDoc->m_pTrend, TRUE}};
    for (const auto& step : steps)
    {
        Input::Click(CenterOf(step.pView));
        EXPECT_EQ(CWnd::GetFocus(), step.pView) << CT2A(step.pView->m_strName);
        EXPECT_EQ(pDoc->GetActiveView(), step.pView);
        EXPECT_EQ(!Disabled(pCopy), step.bCopyEnabled) << CT2A(step.pView->m_strName);
    }
    // The button the user sees enabled runs the trend view's Copy.
    CQVTPToolBar* pBar = m_scene->m_pStandard.get();
    Input::Click(ItemOnScreen(pBar, IndexOf(pBar, CmdCopy)).CenterPoint());
    EXPECT_EQ(pDoc->m_pTrend->m_nCopies, 1);
}

// A toolbar click runs the frame's command; the edit box of the second toolbar takes typed text.
TEST_F(SceneTest, ToolbarClickAndTyping)
{
    Build(Scene::Kind::Menus);
    CQVTPToolBar* pBar = m_scene->m_pStandard.get();
    Input::Click(ItemOnScreen(pBar, IndexOf(pBar, CmdMeasure)).CenterPoint());
    EXPECT_TRUE(Ran(CmdMeasure));

    CQVTPToolBar* pStrip = m_scene->m_pStrip.get();
    Input::Click(ItemOnScreen(pStrip, IndexOf(pStrip, CmdStripNumber)).CenterPoint());
    Input::Sequence({{'4'}, {'7'}, {'1'}, {'1'}});
    CWnd* pFocus = CWnd::GetFocus();
    ASSERT_NE(pFocus, nullptr);
    CString strText;
    pFocus->GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("4711")));
    EXPECT_TRUE(::IsChild(pStrip->GetSafeHwnd(), pFocus->GetSafeHwnd()));
}

// Alt+E opens the Edit menu with its first row highlighted; Down twice and Enter run Measure.
// F10 selects the menu bar and Esc gives the focus back.
TEST_F(SceneTest, KeyboardPathThroughTheMenus)
{
    Build(Scene::Kind::Menus);
    Input::Chord({VK_MENU, 'E'});
    WaitForMenu(_T("&Measure"));
    CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
    ASSERT_NE(pMenu, nullptr) << "Alt+E opened no menu";
    EXPECT_GE(RowOf(pMenu, _T("&Measure")), 0);
    Input::Sequence({{VK_DOWN}, {VK_DOWN}, {VK_RETURN}});
    Input::WaitFor([this] { return Ran(CmdMeasure); }, 5000);
    EXPECT_TRUE(Ran(CmdMeasure));
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr);

    Input::Tap(VK_F10);
    Input::WaitFor([this] { return Frame()->m_Impl.GetMenuBar()->GetHighlightedButton() != NULL; }, 5000);
    EXPECT_NE(Frame()->m_Impl.GetMenuBar()->GetHighlightedButton(), nullptr) << "F10 selected no menu";
    Input::Tap(VK_ESCAPE);
    Input::WaitFor([this] { return Frame()->m_Impl.GetMenuBar()->GetHighlightedButton() == NULL; }, 5000);
    EXPECT_EQ(Frame()->m_Impl.GetMenuBar()->GetHighlightedButton(), nullptr);
}

// Alt+E typed ahead while the application is busy opens the Edit menu all the same: the keys
// are read after they are all up again, and count as they were when typed.
TEST_F(SceneTest, AltLetterTypedWhileTheApplicationIsBusyOpensItsMenu)
{
    Build(Scene::Kind::Menus);
    Input::TypeAhead({VK_MENU, 'E'});
    WaitForMenu(_T("&Measure"));
    CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
    ASSERT_NE(pMenu, nullptr) << "Alt+E typed ahead opened no menu";
    EXPECT_GE(RowOf(pMenu, _T("&Measure")), 0) << "the open menu is not Edit";
    Input::Tap(VK_ESCAPE);
    WaitForNoMenu();
}

// The File menu's "Recent Strips" row fits the popup and paints its sub-menu arrow at the
// right end.
TEST_F(SceneTest, SubMenuRowShowsItsArrow)
{
    Build(Scene::Kind::Menus);
    Input::Click(MenuCaption(_T("&File")));
    WaitForMenu(_T("Recent"));
    CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
    ASSERT_NE(pMenu, nullptr);
    CQVTPPopupMenuBar* pRows = pMenu->GetMenuBar();
    const int nRow = RowOf(pMenu, _T("Recent"));
    ASSERT_GE(nRow, 0);
    CRect rectClient, rectRow;
    pRows->GetClientRect(rectClient);
    pRows->GetItemRect(nRow, rectRow);
    EXPECT_LE(rectRow.right, rectClient.right) << "the row is wider than the popup";
    // The arrow: pixels unlike the row's face in the last 14 pixels of the visible row.
    pRows->ClientToScreen(rectClient);
    pRows->ClientToScreen(rectRow);
    const CRect rectArrow(rectClient.right - 14, rectRow.top + 3, rectClient.right - 2, rectRow.bottom - 3);
    const COLORREF clrFace = ScreenPixel(CPoint(rectClient.right - 8, rectRow.top + 1));
    EXPECT_GE(CountDifferentPixels(rectArrow, clrFace), 4) << "no arrow at the row's right end";
    Input::Tap(VK_ESCAPE);
}

// With the File menu open, sliding the pointer over EDIT opens the Edit menu in its place.
TEST_F(SceneTest, OpenMenuFollowsTheMouseAlongTheBar)
{
    Build(Scene::Kind::Menus);
    Input::Click(MenuCaption(_T("&File")));
    WaitForMenu(_T("Recent"));
    ASSERT_NE(CQVTPPopupMenu::GetActiveMenu(), nullptr);
    ASSERT_GE(RowOf(CQVTPPopupMenu::GetActiveMenu(), _T("Recent")), 0) << "the open menu is not File";
    Input::MoveTo(MenuCaption(_T("&Edit")), 12);
    WaitForMenu(_T("&Copy"));
    CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_GE(RowOf(pMenu, _T("&Copy")), 0) << "the open menu is not Edit";
    Input::Tap(VK_ESCAPE);
}

// With the File menu open, sliding the pointer on over VIEW and back to FILE switches the
// open menu at each caption; Esc closes it.
TEST_F(SceneTest, OpenMenuFollowsTheMouseOverEveryCaption)
{
    Build(Scene::Kind::Menus);
    Input::Click(MenuCaption(_T("&File")));
    WaitForMenu(_T("Recent"));
    ASSERT_NE(CQVTPPopupMenu::GetActiveMenu(), nullptr);
    const struct
    {
        LPCTSTR lpszCaption;
        LPCTSTR lpszRow; // a row only that menu has
    } steps[] = {{_T("&Edit"), _T("&Paste")}, {_T("&View"), _T("&Output")}, {_T("&File"), _T("Recent")}};
    for (const auto& step : steps)
    {
        Input::MoveTo(MenuCaption(step.lpszCaption), 12);
        WaitForMenu(step.lpszRow);
        CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
        ASSERT_NE(pMenu, nullptr) << CT2A(step.lpszCaption);
        EXPECT_GE(RowOf(pMenu, step.lpszRow), 0) << "the open menu is not " << CT2A(step.lpszCaption);
    }
    Input::Tap(VK_ESCAPE);
    WaitForNoMenu();
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr);
}

// With the File menu open, one click on EDIT closes File and opens Edit.
TEST_F(SceneTest, OneClickOnAnotherCaptionSwitchesTheMenu)
{
    Build(Scene::Kind::Menus);
    Input::Click(MenuCaption(_T("&File")));
    WaitForMenu(_T("Recent"));
    CQVTPPopupMenu* pFile = CQVTPPopupMenu::GetActiveMenu();
    ASSERT_NE(pFile, nullptr);
    const HWND hwndFile = pFile->GetSafeHwnd();
    Input::PumpFor(::GetDoubleClickTime() + 100); // two clicks, not a double click
    Input::Click(MenuCaption(_T("&Edit")));
    WaitForMenu(_T("&Copy"));
    EXPECT_FALSE(::IsWindow(hwndFile)) << "the File menu stayed open";
    CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
    ASSERT_NE(pMenu, nullptr) << "the click opened no menu";
    EXPECT_GE(RowOf(pMenu, _T("&Copy")), 0) << "the open menu is not Edit";
    // A click on the open menu's own caption closes it.
    Input::PumpFor(::GetDoubleClickTime() + 100);
    Input::Click(MenuCaption(_T("&Edit")));
    WaitForNoMenu();
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr);
}

namespace
{
// The File menu open and the pointer resting on "Recent Strips" until its sub-menu opened by
// itself; null when it did not.
CQVTPPopupMenu* OpenRecentByHover(CQVTPPopupMenu*& pFile, CQVTPToolbarMenuButton*& pRecent)
{
    pFile = CQVTPPopupMenu::GetActiveMenu();
    if (pFile == NULL)
        return NULL;
    CQVTPPopupMenuBar* pRows = pFile->GetMenuBar();
    int nRecent = -1;
    for (int i = 0; i < pRows->GetCount() && nRecent < 0; i++)
        if (pRows->GetButton(i)->m_strText.Find(_T("Recent")) >= 0)
            nRecent = i;
    pRecent = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pRows->GetButton(nRecent));
    if (pRecent == NULL)
        return NULL;
    CRect rectRow;
    pRows->GetItemRect(nRecent, rectRow);
    pRows->ClientToScreen(rectRow);
    Input::MoveTo(rectRow.CenterPoint(), 10);
    Input::PumpFor(CQVTPPopupMenuBar::GetMenuShowDelay() + 400);
    return pRecent->GetPopupMenu();
}
} // namespace

// Right on "Recent Strips" after its sub-menu opened by itself enters the sub-menu at its
// first row (it used to move on to the next menu of the bar, where Enter ran About).
TEST_F(SceneTest, RightEntersASubMenuTheDelayOpened)
{
    Build(Scene::Kind::Menus);
    Input::Click(MenuCaption(_T("&File")));
    WaitForMenu(_T("Recent"));
    CQVTPPopupMenu* pFile = NULL;
    CQVTPToolbarMenuButton* pRecent = NULL;
    CQVTPPopupMenu* pSub = OpenRecentByHover(pFile, pRecent);
    ASSERT_NE(pSub, nullptr) << "the sub-menu did not open after the delay";
    Input::Tap(VK_RIGHT);
    ASSERT_EQ(pRecent->GetPopupMenu(), pSub) << "Right closed the sub-menu";
    EXPECT_EQ(pSub->GetMenuBar()->GetHighlightedIndex(), 0) << "the sub-menu's first row is not chosen";
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), pSub) << "the keys do not go to the sub-menu";
    EXPECT_GE(RowOf(pFile, _T("Recent")), 0) << "Right moved on to another menu";
    Input::Tap(VK_ESCAPE);
    Input::Tap(VK_ESCAPE);
    EXPECT_FALSE(Ran(CmdAbout));
}

// ... and Enter then runs that first row.
TEST_F(SceneTest, EnterRunsTheRowOfASubMenuTheDelayOpened)
{
    Build(Scene::Kind::Menus);
    Input::Click(MenuCaption(_T("&File")));
    WaitForMenu(_T("Recent"));
    CQVTPPopupMenu* pFile = NULL;
    CQVTPToolbarMenuButton* pRecent = NULL;
    CQVTPPopupMenu* pSub = OpenRecentByHover(pFile, pRecent);
    ASSERT_NE(pSub, nullptr);
    Input::Tap(VK_RIGHT);
    Input::Tap(VK_RETURN);
    EXPECT_TRUE(Ran(CmdRecentFirst));
    EXPECT_FALSE(Ran(CmdAbout));
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr);
    if (CQVTPPopupMenu::GetActiveMenu() != nullptr)
    {
        Input::Tap(VK_ESCAPE);
        Input::Tap(VK_ESCAPE);
    }
}

// After the idle pass the sub-menu's rows are enabled as the frame handles them, and a click on
// one runs it (the rows used to answer to the File menu, which has no handlers and closes first).
TEST_F(SceneTest, ClickRunsTheRowOfASubMenu)
{
    Build(Scene::Kind::Menus);
    Input::Click(MenuCaption(_T("&File")));
    WaitForMenu(_T("Recent"));
    CQVTPPopupMenu* pFile = NULL;
    CQVTPToolbarMenuButton* pRecent = NULL;
    CQVTPPopupMenu* pSub = OpenRecentByHover(pFile, pRecent);
    ASSERT_NE(pSub, nullptr);
    Input::WaitIdle();
    CQVTPPopupMenuBar* pRows = pSub->GetMenuBar();
    const int nSecond = RowOf(pSub, _T("4712"));
    ASSERT_GE(nSecond, 0);
    EXPECT_FALSE(Disabled(pRows->GetButton(RowOf(pSub, _T("4711")))));
    EXPECT_FALSE(Disabled(pRows->GetButton(nSecond)));
    CRect rectRow;
    pRows->GetItemRect(nSecond, rectRow);
    pRows->ClientToScreen(rectRow);
    // Along the sub-menu's own rows, so the pointer never crosses another File row.
    Input::MoveTo(CPoint(rectRow.left + 10, rectRow.CenterPoint().y - rectRow.Height()), 4);
    Input::Click(CPoint(rectRow.left + 10, rectRow.CenterPoint().y));
    EXPECT_TRUE(Ran(CmdRecentSecond));
    EXPECT_FALSE(Ran(CmdRecentFirst));
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr);
    if (CQVTPPopupMenu::GetActiveMenu() != nullptr)
    {
        Input::Tap(VK_ESCAPE);
        Input::Tap(VK_ESCAPE);
    }
}

// Keys alone: Alt+F opens File, Right and Left move the open menu along the bar, End and
// Right open the sub-menu at its first row, Esc climbs back one level at a time.
TEST_F(SceneTest, ArrowsAndEscapeAlongTheMenus)
{
    Build(Scene::Kind::Menus);
    Input::Chord({VK_MENU, 'F'});
    WaitForMenu(_T("Recent"));
    ASSERT_NE(CQVTPPopupMenu::GetActiveMenu(), nullptr) << "Alt+F opened no menu";
    EXPECT_GE(RowOf(CQVTPPopupMenu::GetActiveMenu(), _T("Recent")), 0);
    Input::Tap(VK_RIGHT);
    WaitForMenu(_T("&Paste"));
    ASSERT_NE(CQVTPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_GE(RowOf(CQVTPPopupMenu::GetActiveMenu(), _T("&Paste")), 0) << "Right did not move to Edit";
    Input::Tap(VK_LEFT);
    WaitForMenu(_T("Recent"));
    CQVTPPopupMenu* pFile = CQVTPPopupMenu::GetActiveMenu();
    ASSERT_NE(pFile, nullptr);
    EXPECT_GE(RowOf(pFile, _T("Recent")), 0) << "Left did not move back to File";
    // Recent Strips is the last row.
    Input::Tap(VK_END);
    CQVTPToolbarButton* pChosen = pFile->GetMenuBar()->GetHighlightedButton();
    ASSERT_NE(pChosen, nullptr);
    EXPECT_GE(pChosen->m_strText.Find(_T("Recent")), 0);
    Input::Tap(VK_RIGHT);
    Input::WaitFor([pFile] {
        CQVTPPopupMenu* pOpen = CQVTPPopupMenu::GetActiveMenu();
        return pOpen != NULL && pOpen != pFile;
    }, 5000);
    CQVTPPopupMenu* pSub = CQVTPPopupMenu::GetActiveMenu();
    ASSERT_NE(pSub, nullptr);
    ASSERT_NE(pSub, pFile) << "Right opened no sub-menu";
    EXPECT_EQ(pSub->GetMenuBar()->GetHighlightedIndex(), 0);
    const HWND hwndSub = pSub->GetSafeHwnd();
    Input::Tap(VK_ESCAPE);
    Input::WaitFor([hwndSub] { return !::IsWindow(hwndSub); }, 5000);
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), pFile) << "Esc closed more than the sub-menu";
    Input::Tap(VK_ESCAPE);
    WaitForNoMenu();
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_FALSE(Ran(CmdRecentFirst) || Ran(CmdAbout) || Ran(CmdNew));
}

namespace
{
// A drop target of the test's own: it answers every drag over its window with one effect and
// counts the drops.
class OwnDropTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override
    {
        m_nEnters++;
        return m_effect;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return m_effect; }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override
    {
        m_nDrops++;
        return TRUE;
    }
    DROPEFFECT m_effect = DROPEFFECT_NONE;
    int m_nEnters = 0; // drags that reached the window
    int m_nDrops = 0;
};

// A plain top-level window at a screen rectangle (beside the frame, clear of its floating pane).
BOOL MakeLanding(CWnd& wnd, const CRect& rect)
{
    return wnd.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                        _T("Landing"), WS_POPUP | WS_VISIBLE | WS_BORDER, rect, NULL, 0);
}

std::vector<UINT> IdsOf(const CQVTPToolBar* pBar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < pBar->GetCount(); i++)
        ids.push_back(pBar->GetButton(i)->m_nID);
    return ids;
}

// Customization mode for the life of a case.
struct CustomizeModeOn
{
    CustomizeModeOn() { CQVTPToolBar::SetCustomizeMode(TRUE); }
    ~CustomizeModeOn() { CQVTPToolBar::SetCustomizeMode(FALSE); }
};

const CRect kLanding(1020, 600, 1260, 800);
const CPoint kNowhere(1150, 940); // no window of the scene there
} // namespace

// Customization by the system's drag loop (no stand-in for it): a toolbar button dragged by the
// mouse and released without a target, or over a drop target of the test's own, stays on its
// bar or leaves it by the effect the drag ended with.
TEST_F(SceneTest, ToolbarButtonDraggedThroughTheSystemDragLoop)
{
    // OLE after the first window (its own windows must not come first under Wine), before the
    // bars, so they register as drop targets.
    CWnd landing;
    ASSERT_TRUE(MakeLanding(landing, kLanding));
    ASSERT_TRUE(AfxOleInit());
    OwnDropTarget target;
    ASSERT_TRUE(target.Register(&landing));
    Build(Scene::Kind::Menus);
    CQVTPToolBar* pBar = m_scene->m_pStandard.get();
    const std::vector<UINT> all = {CmdNew, CmdOpen, CmdSave, CmdCopy, CmdPaste, CmdMeasure};
    ASSERT_EQ(IdsOf(pBar), all);
    const std::vector<UINT> withoutSave = {CmdNew, CmdOpen, CmdCopy, CmdPaste, CmdMeasure};
    const struct
    {
        LPCTSTR lpszWhat;
        BOOL bOnLanding;
        DROPEFFECT landingEffect;
        std::vector<UINT> after;
        int nDrops;
    } cases[] = {
        {_T("drag to no target"), FALSE, DROPEFFECT_NONE, withoutSave, 0},
        {_T("drag to a target that copies"), TRUE, DROPEFFECT_COPY, all, 1},
        {_T("drag to a target that moves"), TRUE, DROPEFFECT_MOVE, withoutSave, 1},
    };
    for (const auto& c : cases)
    {
        if (IdsOf(pBar) != all)
        {
            pBar->InsertButton(new CQVTPToolbarButton(CmdSave, -1, _T("Save"), FALSE, TRUE), 2);
            pBar->AdjustLayout();
        }
        ASSERT_EQ(IdsOf(pBar), all);
        target.m_effect = c.landingEffect;
        target.m_nDrops = 0;
        CustomizeModeOn customizing;
        Input::WaitIdle();
        const CPoint ptSave = ItemOnScreen(pBar, IndexOf(pBar, CmdSave)).CenterPoint();
        const CPoint ptEnd = c.bOnLanding ? kLanding.CenterPoint() : kNowhere;
        Input::DragHolding(0, ptSave, {ptSave + CSize(0, 120), ptEnd});
        EXPECT_EQ(IdsOf(pBar), c.after) << CT2A(c.lpszWhat);
        EXPECT_EQ(target.m_nDrops, c.nDrops) << CT2A(c.lpszWhat);
    }
}

// A copy drag (Ctrl held from before the press to after the release) that ends without a target
// leaves its source alone.
TEST_F(SceneTest, CopyDragThroughTheSystemDragLoopKeepsItsSource)
{
    CWnd landing;
    ASSERT_TRUE(MakeLanding(landing, kLanding));
    ASSERT_TRUE(AfxOleInit());
    Build(Scene::Kind::Menus);
    CQVTPToolBar* pBar = m_scene->m_pStandard.get();
    const std::vector<UINT> all = {CmdNew, CmdOpen, CmdSave, CmdCopy, CmdPaste, CmdMeasure};
    ASSERT_EQ(IdsOf(pBar), all);
    CustomizeModeOn customizing;
    Input::WaitIdle();
    const CPoint ptSave = ItemOnScreen(pBar, IndexOf(pBar, CmdSave)).CenterPoint();
    Input::DragHolding(VK_CONTROL, ptSave, {ptSave + CSize(0, 120), kNowhere});
    EXPECT_EQ(IdsOf(pBar), all);
}

// A command dragged from the customization sheet's command list lands on a bar as a new button;
// dropped with no effect it removes nothing from any bar.
TEST_F(SceneTest, CommandListDragThroughTheSystemDragLoop)
{
    CWnd landing;
    ASSERT_TRUE(MakeLanding(landing, kLanding));
    ASSERT_TRUE(AfxOleInit());
    OwnDropTarget target; // refuses: no effect
    ASSERT_TRUE(target.Register(&landing));
    Build(Scene::Kind::Menus);
    CQVTPToolBar* pBar = m_scene->m_pStandard.get();
    ASSERT_NE(pBar->GetDropTarget(), nullptr);

    // The command list: one row, the About command.
    CWnd host;
    ASSERT_TRUE(MakeLanding(host, CRect(1020, 820, 1260, 900)));
    CButtonsTextList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 230, 70), &host, 1));
    CQVTPToolbarButton about(CmdAbout, -1, _T("About"), FALSE, TRUE);
    list.SetItemDataPtr(list.AddString(_T("About")), &about);
    CRect rectRow;
    list.GetItemRect(0, rectRow);
    list.ClientToScreen(rectRow);
    const CPoint ptRow = rectRow.CenterPoint();

    const std::vector<UINT> all = {CmdNew, CmdOpen, CmdSave, CmdCopy, CmdPaste, CmdMeasure};
    ASSERT_EQ(IdsOf(pBar), all);
    CustomizeModeOn customizing;
    Input::WaitIdle();
    // Onto the refusing target, then nowhere: no effect, every bar as it was.
    Input::DragHolding(0, ptRow, {kLanding.CenterPoint()});
    EXPECT_EQ(target.m_nEnters, 1) << "the drag did not reach the target";
    EXPECT_EQ(IdsOf(pBar), all);
    EXPECT_EQ(target.m_nDrops, 0);
    Input::DragHolding(0, ptRow, {kNowhere});
    EXPECT_EQ(IdsOf(pBar), all);
    // Onto Measure, near its right edge (after it, the end of the Standard bar): About is added
    // there, nothing leaves.
    const CRect rectMeasure = ItemOnScreen(pBar, IndexOf(pBar, CmdMeasure));
    Input::DragHolding(0, ptRow, {CPoint(rectMeasure.right - 3, rectMeasure.CenterPoint().y)});
    const std::vector<UINT> withAbout = {CmdNew, CmdOpen, CmdSave, CmdCopy, CmdPaste, CmdMeasure, CmdAbout};
    EXPECT_EQ(IdsOf(pBar), withAbout);
    EXPECT_EQ(list.GetCount(), 1);
}

// A click on the second document's MDI tab shows it, activates it and gives it the focus.
// Documents behind the strip all stay visible; the chosen one is the one on top.
TEST_F(SceneTest, ClickingAnMDITabActivatesItsDocument)
{
    Build(Scene::Kind::Menus);
    DocChild* pFirst = m_scene->m_docs[0];
    DocChild* pSecond = m_scene->m_docs[1];
    ASSERT_EQ(Frame()->MDIGetActive(), pFirst);
    CQVTPTabWnd& tabs = Frame()->m_wndClientArea.GetMDITabs();
    const int nTab = tabs.GetTabFromHwnd(pSecond->GetSafeHwnd());
    ASSERT_GE(nTab, 0);
    CRect rectTab;
    ASSERT_TRUE(tabs.GetTabRect(nTab, rectTab));
    tabs.ClientToScreen(rectTab);
    Input::Click(rectTab.CenterPoint());
    EXPECT_EQ(tabs.GetActiveTab(), nTab);
    EXPECT_EQ(Frame()->MDIGetActive(), pSecond);
    EXPECT_TRUE(pSecond->IsWindowVisible());
    CRect rectDocuments;
    Frame()->m_wndClientArea.GetWindowRect(rectDocuments);
    CWnd* pShown = CWnd::WindowFromPoint(rectDocuments.CenterPoint());
    EXPECT_TRUE(pShown == pSecond || (pShown != NULL && pSecond->IsChild(pShown)))
        << "the first document still covers the chosen one";
    CWnd* pFocus = CWnd::GetFocus();
    EXPECT_TRUE(pFocus == pSecond || (pFocus != NULL && pSecond->IsChild(pFocus)))
        << "the focus stayed outside the document the user chose";
}

// The documents list on a frame narrowed until the documents' strip holds no whole tab: the
// user picks the second document from the list; it becomes active and its tab comes to the
// front of the strip (once: the strip does not keep moving it).
TEST_F(SceneTest, ADocumentPickedFromTheListOfANarrowStripComesToTheFront)
{
    Build(Scene::Kind::Menus);
    CQVTPMainClientAreaWnd& area = Frame()->m_wndClientArea;
    CQVTPTabWnd& tabs = area.GetMDITabs();
    tabs.EnableTabDocumentsMenu(TRUE);
    // The document behind the second tab is picked; the first tab's is active.
    const int iPicked = 1;
    CWnd* pPicked = tabs.GetTabWnd(iPicked);
    ASSERT_NE(pPicked, nullptr);
    Frame()->MDIActivate(tabs.GetTabWnd(0));
    Input::WaitIdle();
    ASSERT_EQ(tabs.GetActiveTab(), 0);
    CRect rectTab;
    ASSERT_TRUE(tabs.GetTabRect(iPicked, rectTab));
    const int nStripWanted = rectTab.Width() / 2 + 20; // room for the list button, not for a tab
    for (int i = 0; i < 6; i++)
    {
        CRect rectStrip, rectFrame;
        tabs.GetWindowRect(rectStrip);
        Frame()->GetWindowRect(rectFrame);
        if (std::abs(rectStrip.Width() - nStripWanted) <= 4)
            break;
        Frame()->SetWindowPos(NULL, 0, 0, rectFrame.Width() - (rectStrip.Width() - nStripWanted), rectFrame.Height(),
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Input::WaitIdle();
    }
    CRect rectStrip;
    tabs.GetWindowRect(rectStrip);
    ASSERT_LT(rectStrip.Width(), rectTab.Width()) << "the frame does not get that narrow";
    CRect rectButton;
    tabs.m_btnScrollRight.GetWindowRect(rectButton);
    ASSERT_TRUE(tabs.m_btnScrollRight.IsWindowVisible());
    ASSERT_TRUE(rectStrip.PtInRect(rectButton.CenterPoint()));

    // The list is a menu of the system's (the strip's own menu, not the toolkit's popup).
    const auto systemMenuShown = [] {
        const HWND hMenu = ::FindWindow(_T("#32768"), NULL);
        return hMenu != NULL && ::IsWindowVisible(hMenu);
    };
    std::vector<int> listed;
    tabs.GetTabsListOrder(listed);
    ASSERT_EQ(listed.size(), 2u);
    if (listed[0] == iPicked)
        Input::ClickMenu(rectButton.CenterPoint(), systemMenuShown, {{VK_DOWN}, {VK_RETURN}});
    else
        Input::ClickMenu(rectButton.CenterPoint(), systemMenuShown, {{VK_DOWN}, {VK_DOWN}, {VK_RETURN}});
    EXPECT_EQ(Frame()->MDIGetActive(), pPicked);
    EXPECT_EQ(tabs.GetActiveTab(), iPicked);
    EXPECT_TRUE(tabs.IsFirstInTabOrder(iPicked));
}

// Documents in tab groups as the user arranges them: the second document's tab dragged to the
// right edge of the documents opens a group of its own beside the first; dragged back onto
// the first group's strip it joins the first document, and the group it leaves, now empty,
// goes (its window destroyed, not kept hidden).
TEST_F(SceneTest, ADocumentTabDraggedBetweenGroupsLeavesNoEmptyGroupBehind)
{
    Build(Scene::Kind::Menus);
    CQVTPMainClientAreaWnd& area = Frame()->m_wndClientArea;
    Frame()->EnableMDITabbedGroups(TRUE, CQVTPMDITabSettings());
    Input::WaitIdle();
    ASSERT_EQ(area.GetGroups().size(), 1u);
    CQVTPTabWnd* pFirst = area.GetGroups()[0];
    DocChild* pMoved = m_scene->m_docs[1];
    CRect rectTab;
    ASSERT_TRUE(pFirst->GetTabRect(pFirst->GetTabFromHwnd(pMoved->GetSafeHwnd()), rectTab));
    pFirst->ClientToScreen(rectTab);
    CRect rectGroup;
    pFirst->GetWindowRect(rectGroup);
    Input::Drag(rectTab.CenterPoint(), {CPoint(rectGroup.right - 10, rectGroup.CenterPoint().y)});
    ASSERT_EQ(area.GetGroups().size(), 2u);
    CQVTPTabWnd* pOwn = area.GetGroups()[1];
    const HWND hOwn = pOwn->GetSafeHwnd();
    EXPECT_EQ(pOwn->GetTabWnd(0), pMoved);

    CRect rectStrip;
    pFirst->GetTabsRect(rectStrip);
    pFirst->ClientToScreen(rectStrip);
    ASSERT_TRUE(pOwn->GetTabRect(0, rectTab));
    pOwn->ClientToScreen(rectTab);
    Input::Drag(rectTab.CenterPoint(), {CPoint(rectStrip.right - 20, rectStrip.CenterPoint().y)});
    ASSERT_EQ(area.GetGroups().size(), 1u);
    EXPECT_EQ(area.GetGroups()[0], pFirst);
    EXPECT_FALSE(::IsWindow(hOwn)) << "the empty group stays behind, hidden";
    ASSERT_EQ(pFirst->GetTabsNum(), 2);
    EXPECT_EQ(pFirst->GetTabWnd(0), m_scene->m_docs[0]);
    EXPECT_EQ(pFirst->GetTabWnd(1), pMoved);
    EXPECT_EQ(Frame()->MDIGetActive(), pMoved);
}

// The docked Output pane dragged by its caption floats and keeps following the pointer; over
// the frame's left smart-docking marker it docks at the left edge when let go.
TEST_F(SceneTest, PaneTornOffByItsCaptionDragsToAMarker)
{
    // Smart docking: the markers show while the torn-off pane follows the pointer.
    struct SmartDocking
    {
        SmartDocking() { CQVTPDockManager::SetDockingMode(0x80); }
        ~SmartDocking() { CQVTPDockManager::SetDockingMode(2); }
    } smart;
    Build(Scene::Kind::Menus);
    ListPane* pOutput = m_scene->m_pOutput.get();
    ASSERT_FALSE(pOutput->IsFloating());
    CRect rectPane, rectFrame;
    pOutput->GetWindowRect(rectPane);
    Frame()->GetWindowRect(rectFrame);
    const CPoint ptCaption(rectPane.left + 80, rectPane.top + pOutput->GetCaptionHeight() / 2 + 1);
    const CPoint ptAway(ptCaption.x + 60, ptCaption.y - 120);
    Input::Press(ptCaption, {ptAway});
    EXPECT_TRUE(pOutput->IsFloating()) << "the pane did not tear off";
    if (CQVTPMiniFrameWnd* pMini = pOutput->GetParentMiniFrame())
    {
        CRect rectMini;
        pMini->GetWindowRect(rectMini);
        EXPECT_TRUE(rectMini.PtInRect(ptAway)) << "the floating pane stayed behind the pointer";
    }
    CQVTPSmartDockingManager* pSmart = Frame()->m_dockManager.GetSmartDockingManager();
    ASSERT_NE(pSmart, nullptr);
    EXPECT_TRUE(pSmart->IsShown()) << "no markers while dragging";
    // The left marker: somewhere along the frame's left edge.
    CPoint ptMarker(-1, -1);
    if (CQVTPSmartDockingMarker* pLeft = pSmart->GetMarker(0))
        for (int y = rectFrame.top; y < rectFrame.bottom && ptMarker.x < 0; y += 3)
            for (int x = rectFrame.left; x < rectFrame.left + 120 && ptMarker.x < 0; x += 3)
                if (pLeft->IsPtIn(CPoint(x, y)))
                    ptMarker = CPoint(x + 6, y + 6);
    ASSERT_GE(ptMarker.x, 0) << "the left marker is not shown";
    Input::MoveTo(ptMarker, 12);
    EXPECT_EQ(pSmart->GetHighlightedMarker(), 0);
    Input::Release();
    EXPECT_FALSE(pOutput->IsFloating());
    EXPECT_EQ(pOutput->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
}

namespace
{
// A docking mode for the life of a case (the mode is the whole process's).
struct DockingModeScope
{
    explicit DockingModeScope(int nMode) { CQVTPDockManager::SetDockingMode(nMode); }
    ~DockingModeScope() { CQVTPDockManager::SetDockingMode(2); }
};

// The docking modes in which a floating frame follows the mouse itself.
const struct
{
    const char* lpszMode;
    int nMode;
} kFollowingModes[] = {{"smart", 0x80}, {"immediate", 1}};

// The point in the middle of a floating frame's caption band, a little from its left end
// (its buttons sit at the right).
CPoint FloatingCaption(CQVTPMiniFrameWnd* pMini)
{
    CRect rectWnd, rectClient;
    pMini->GetWindowRect(rectWnd);
    pMini->GetClientRect(rectClient);
    pMini->ClientToScreen(rectClient);
    return CPoint(rectWnd.left + 40, (rectWnd.top + rectClient.top) / 2);
}
} // namespace

// The user tears the docked Output pane off by its caption and lets go below the frame; the
// first drag of the new floating frame's caption moves it by the distance dragged (it used
// to stay put until a second drag), with smart docking and with immediate docking alike.
TEST_F(SceneTest, AFrameJustTornOffMovesOnItsFirstDrag)
{
    for (const auto& mode : kFollowingModes)
    {
        DockingModeScope docking(mode.nMode);
        Build(Scene::Kind::Menus);
        ListPane* pOutput = m_scene->m_pOutput.get();
        ASSERT_FALSE(pOutput->IsFloating()) << mode.lpszMode;
        CRect rectPane, rectFrame;
        pOutput->GetWindowRect(rectPane);
        Frame()->GetWindowRect(rectFrame);
        const CPoint ptCaption(rectPane.left + 80, rectPane.top + pOutput->GetCaptionHeight() / 2 + 1);
        // Below the frame: no dock target there.
        const CPoint ptBelow(ptCaption.x + 40, rectFrame.bottom + 60);
        Input::Drag(ptCaption, {CPoint(ptCaption.x, ptCaption.y - 80), ptBelow});
        CQVTPMiniFrameWnd* pMini = pOutput->GetParentMiniFrame();
        ASSERT_NE(pMini, nullptr) << mode.lpszMode << ": the pane did not tear off";
        ASSERT_TRUE(pMini->IsWindowVisible()) << mode.lpszMode;
        CRect rectBefore;
        pMini->GetWindowRect(rectBefore);
        ASSERT_GT(rectBefore.top, rectFrame.bottom - 40) << mode.lpszMode << ": the pane did not float where it was let go";

        // Right and a little down: away from the main frame and its dock targets.
        const CSize sizeDrag(70, 30);
        const CPoint ptFrom = FloatingCaption(pMini);
        Input::Drag(ptFrom, {ptFrom + sizeDrag});
        ASSERT_EQ(pOutput->GetParentMiniFrame(), pMini) << mode.lpszMode;
        CRect rectAfter;
        pMini->GetWindowRect(rectAfter);
        EXPECT_EQ(rectAfter.TopLeft(), rectBefore.TopLeft() + sizeDrag)
            << mode.lpszMode << ": the first drag of the torn-off frame did not move it";
        EXPECT_EQ(rectAfter.Size(), rectBefore.Size()) << mode.lpszMode;
    }
}

namespace
{
CRect WindowRectOf(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}

// A point on a docked pane's caption, clear of its buttons.
CPoint CaptionGrip(ListPane* pPane)
{
    const CRect rectPane = WindowRectOf(pPane);
    return CPoint(rectPane.left + 80, rectPane.top + pPane->GetCaptionHeight() / 2 + 1);
}

// A hook of this thread for as long as it lives.
class ThreadHook
{
public:
    ThreadHook(int idHook, HOOKPROC proc) : m_hHook(::SetWindowsHookEx(idHook, proc, NULL, ::GetCurrentThreadId())) {}
    ~ThreadHook() { ::UnhookWindowsHookEx(m_hHook); }
    ThreadHook(const ThreadHook&) = delete;
    ThreadHook& operator=(const ThreadHook&) = delete;

private:
    HHOOK m_hHook;
};

// Eats the mouse messages of the kinds given that this thread takes, as a display does that
// delivers them elsewhere or late (a tear-off's release while the drag changes hands, the
// last moves of a drag on a busy machine).
class MessagesGoAstray
{
public:
    explicit MessagesGoAstray(std::initializer_list<UINT> messages) { s_messages.assign(messages); }
    ~MessagesGoAstray() { s_messages.clear(); }

private:
    // The message fetched becomes one no window acts on (a loop waiting for the next message
    // still gets one).
    static LRESULT CALLBACK Eat(int nCode, WPARAM wParam, LPARAM lParam)
    {
        MSG* pMsg = reinterpret_cast<MSG*>(lParam);
        if (nCode == HC_ACTION && std::find(s_messages.begin(), s_messages.end(), pMsg->message) != s_messages.end())
            pMsg->message = WM_NULL;
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static std::vector<UINT> s_messages;
    ThreadHook m_hook{WH_GETMESSAGE, Eat};
};
std::vector<UINT> MessagesGoAstray::s_messages;
} // namespace

// The release that ends a tear-off never reaches the new floating frame (the display gave it
// to another window): the drag still ends where the button went up, the frame lets the mouse
// go, and its first drag afterwards moves it.
TEST_F(SceneTest, ATearOffEndsWhereTheButtonWentUpEvenWhenTheReleaseGoesAstray)
{
    DockingModeScope docking(0x80);
    Build(Scene::Kind::Menus);
    ListPane* pOutput = m_scene->m_pOutput.get();
    const CRect rectFrame = WindowRectOf(Frame());
    // Up off the docked caption, then below the frame, where no dock target is.
    const CPoint ptGrip = CaptionGrip(pOutput);
    Input::Press(ptGrip, {ptGrip - CSize(0, 80), CPoint(ptGrip.x + 40, rectFrame.bottom + 60)});
    CQVTPMiniFrameWnd* pMini = pOutput->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr) << "the pane did not tear off";
    {
        MessagesGoAstray astray({WM_LBUTTONUP, WM_NCLBUTTONUP});
        Input::Release();
        EXPECT_TRUE(Input::WaitFor([] { return ::GetCapture() == NULL; }, 5000))
            << "the torn-off frame still holds the mouse after the button went up";
    }
    ASSERT_EQ(pOutput->GetParentMiniFrame(), pMini) << "the pane did not stay floating";
    CRect rectBefore;
    pMini->GetWindowRect(rectBefore);
    EXPECT_GT(rectBefore.top, rectFrame.bottom - 40) << "the frame is not where the button went up";

    const CSize sizeDrag(70, 30);
    const CPoint ptFrom = FloatingCaption(pMini);
    Input::Drag(ptFrom, {ptFrom + sizeDrag});
    CRect rectAfter;
    pMini->GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter.TopLeft(), rectBefore.TopLeft() + sizeDrag) << "the first drag did not move the frame";
}

namespace
{
// The user lets go at a point while the pane being torn off changes hands: once the window
// given (the docked pane) has let go of the mouse and before its floating frame takes it,
// as on a busy machine that is still making the frame. The release goes to the window at
// the point, which is none of this thread's below the frame.
class LetGoWhileTheFrameIsMade
{
public:
    LetGoWhileTheFrameIsMade(CWnd* pPane, CPoint ptLetGo)
    {
        s_hPane = pPane->GetSafeHwnd();
        s_ptLetGo = ptLetGo;
        s_bLetGo = FALSE;
    }
    static BOOL LetGo() { return s_bLetGo; }

private:
    static LRESULT CALLBACK Watch(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode == HC_ACTION && !s_bLetGo && pMsg->message == WM_CAPTURECHANGED && pMsg->hwnd == s_hPane &&
            ::GetAsyncKeyState(VK_LBUTTON) < 0)
        {
            s_bLetGo = TRUE;
            Input::SendMove(s_ptLetGo);
            Input::SendButton(FALSE);
            // The display has taken the release before the frame goes on.
            const DWORD dwStart = ::GetTickCount();
            while (::GetAsyncKeyState(VK_LBUTTON) < 0 && ::GetTickCount() - dwStart < 5000)
                ::Sleep(10);
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static HWND s_hPane;
    static CPoint s_ptLetGo;
    static BOOL s_bLetGo;
    ThreadHook m_hook{WH_CALLWNDPROC, Watch};
};
HWND LetGoWhileTheFrameIsMade::s_hPane = NULL;
CPoint LetGoWhileTheFrameIsMade::s_ptLetGo;
BOOL LetGoWhileTheFrameIsMade::s_bLetGo = FALSE;
} // namespace

// A quick tear-off on a busy machine: the button goes up below the frame while the docked
// Output pane's floating frame is still being made. The pane floats and the drag is over:
// the new frame does not keep the mouse (it used to follow the pointer with no button held
// and take the next click as the end of its drag), and its first drag moves it.
TEST_F(SceneTest, ATearOffLetGoWhileItsFrameIsMadeEndsTheDrag)
{
    DockingModeScope docking(0x80);
    Build(Scene::Kind::Menus);
    ListPane* pOutput = m_scene->m_pOutput.get();
    const CRect rectFrame = WindowRectOf(Frame());
    const CPoint ptGrip = CaptionGrip(pOutput);
    {
        LetGoWhileTheFrameIsMade letGo(pOutput, CPoint(ptGrip.x + 40, rectFrame.bottom + 60));
        Input::Press(ptGrip, {ptGrip - CSize(0, 80)});
        ASSERT_TRUE(LetGoWhileTheFrameIsMade::LetGo()) << "the pane did not let go of the mouse";
    }
    CQVTPMiniFrameWnd* pMini = pOutput->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr) << "the pane did not tear off";
    EXPECT_TRUE(Input::WaitFor([pMini] { return pMini->IsWindowVisible() && ::GetCapture() == NULL; }, 5000))
        << "the torn-off frame still holds the mouse after the button went up";

    const CRect rectBefore = WindowRectOf(pMini);
    const CSize sizeDrag(70, 30);
    const CPoint ptFrom = FloatingCaption(pMini);
    Input::Drag(ptFrom, {ptFrom + sizeDrag});
    ASSERT_EQ(pOutput->GetParentMiniFrame(), pMini) << "the pane did not stay floating";
    EXPECT_EQ(WindowRectOf(pMini).TopLeft(), rectBefore.TopLeft() + sizeDrag) << "the first drag did not move the frame";
}

// The last moves of a drag of the floating Alarms frame never reach it (a busy machine hands
// them over late, or the frame reads the pointer before it got there); the release does: the
// frame ends where the button went up, with smart docking and with immediate docking alike.
TEST_F(SceneTest, AFloatingFrameEndsItsDragWhereTheButtonWentUp)
{
    for (const auto& mode : kFollowingModes)
    {
        DockingModeScope docking(mode.nMode);
        Build(Scene::Kind::Menus);
        CQVTPMiniFrameWnd* pMini = m_scene->m_pAlarms->GetParentMiniFrame();
        ASSERT_NE(pMini, nullptr) << mode.lpszMode;
        const CRect rectBefore = WindowRectOf(pMini);
        // Down and to the right: away from the main frame and its dock targets.
        const CPoint ptFrom = FloatingCaption(pMini);
        const CSize sizeFirst(30, 20), sizeDrag(80, 60);
        Input::Press(ptFrom, {ptFrom + sizeFirst});
        ASSERT_EQ(WindowRectOf(pMini).TopLeft(), rectBefore.TopLeft() + sizeFirst)
            << mode.lpszMode << ": the frame did not follow the first part of the drag";
        {
            MessagesGoAstray astray({WM_MOUSEMOVE, WM_NCMOUSEMOVE});
            Input::MoveTo(ptFrom + sizeDrag);
            Input::Release();
            EXPECT_TRUE(Input::WaitFor([] { return ::GetCapture() == NULL; }, 5000)) << mode.lpszMode;
        }
        ASSERT_EQ(m_scene->m_pAlarms->GetParentMiniFrame(), pMini) << mode.lpszMode;
        EXPECT_EQ(WindowRectOf(pMini).TopLeft(), rectBefore.TopLeft() + sizeDrag)
            << mode.lpszMode << ": the frame stayed where the last move it saw left it";
        EXPECT_EQ(WindowRectOf(pMini).Size(), rectBefore.Size()) << mode.lpszMode;
    }
}

namespace
{
// The point of a smart-docking marker on the screen (its window scanned for a point the
// marker takes), or (-1, -1) when it is not shown.
CPoint MarkerPoint(CQVTPSmartDockingManager* pSmart, int nMarker)
{
    CQVTPSmartDockingMarker* pMarker = pSmart->GetMarker(nMarker);
    if (pMarker == NULL || pMarker->m_wndBmp.GetSafeHwnd() == NULL || !pMarker->m_wndBmp.IsWindowVisible())
        return CPoint(-1, -1);
    CRect rect;
    pMarker->m_wndBmp.GetWindowRect(rect);
    const CPoint ptCentre = rect.CenterPoint();
    if (pMarker->IsPtIn(ptCentre))
        return ptCentre;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            if (pMarker->IsPtIn(CPoint(x, y)))
                return CPoint(x, y);
    return CPoint(-1, -1);
}

// The screen area's pixels, read at once (pixel by pixel would take minutes under Wine).
std::vector<COLORREF> GrabScreen(const CRect& rectScreen)
{
    std::vector<COLORREF> pixels(static_cast<size_t>(rectScreen.Width()) * rectScreen.Height());
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = rectScreen.Width();
    bmi.bmiHeader.biHeight = -rectScreen.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hbmp = ::CreateDIBSection(hdcScreen, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hbmp != NULL)
    {
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbmp);
        ::BitBlt(hdcMem, 0, 0, rectScreen.Width(), rectScreen.Height(), hdcScreen, rectScreen.left, rectScreen.top,
                 SRCCOPY);
        ::GdiFlush();
        const DWORD* pSource = static_cast<const DWORD*>(pBits);
        for (size_t i = 0; i < pixels.size(); i++)
            pixels[i] = RGB((pSource[i] >> 16) & 0xFF, (pSource[i] >> 8) & 0xFF, pSource[i] & 0xFF);
        ::SelectObject(hdcMem, hOld);
        ::DeleteObject(hbmp);
    }
    ::DeleteDC(hdcMem);
    ::ReleaseDC(NULL, hdcScreen);
    return pixels;
}

// Pixels of the screen area that change when the windows paint themselves afresh: what
// was left on the screen and not yet repainted.
int CountStalePixels(const CRect& rectScreen, std::initializer_list<CWnd*> windows)
{
    const std::vector<COLORREF> shown = GrabScreen(rectScreen);
    for (CWnd* pWnd : windows)
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
            pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Input::WaitIdle();
    const std::vector<COLORREF> fresh = GrabScreen(rectScreen);
    int nStale = 0;
    for (size_t i = 0; i < shown.size(); i++)
        nStale += shown[i] != fresh[i] ? 1 : 0;
    return nStale;
}

// The frame's area for docked panes, on the screen: below the menu bar and toolbars, above
// the status bar, beside the auto-hide strip at the right (measured from the bars' windows).
CRect PaneArea(Scene& scene)
{
    CRect rectClient;
    scene.m_pFrame->GetClientRect(rectClient);
    scene.m_pFrame->ClientToScreen(rectClient);
    CRect rect = rectClient;
    for (CWnd* pBar : {static_cast<CWnd*>(scene.m_pFrame->m_Impl.GetMenuBar()), static_cast<CWnd*>(scene.m_pStandard.get()),
                       static_cast<CWnd*>(scene.m_pStrip.get())})
    {
        CRect rectBar;
        if (pBar != NULL && pBar->IsWindowVisible() && pBar->GetParentFrame() == scene.m_pFrame)
        {
            pBar->GetWindowRect(rectBar);
            rect.top = std::max(rect.top, rectBar.bottom);
        }
    }
    CRect rectStatus;
    scene.m_pStatus->GetWindowRect(rectStatus);
    rect.bottom = rectStatus.top;
    for (const auto& pDockBar : scene.m_dockBars)
    {
        CRect rectBar;
        pDockBar->GetWindowRect(rectBar);
        if (pDockBar->IsWindowVisible() && rectBar.Width() > 0 && rectBar.Height() > rect.Height() / 2 &&
            rectBar.left > rectClient.CenterPoint().x)
            rect.right = std::min(rect.right, rectBar.left);
    }
    return rect;
}
} // namespace

// The Output pane dragged by its caption and let go on each of the frame's edge markers docks
// at that outer edge of the frame, across the whole side, outside the panes docked there
// (it used to dock at the inner edge, beside the documents, inside the neighbouring pane).
// Right after the drop the frame shows the new layout: nothing stale is left on the screen.
TEST_F(SceneTest, APaneLetGoOnAnEdgeMarkerDocksAcrossThatSideOfTheFrame)
{
    DockingModeScope smart(0x80);
    const struct
    {
        int nMarker;
        DWORD dwAlignment;
        const char* lpszSide;
    } edges[] = {{0, CBRS_ALIGN_LEFT, "left"}, {1, CBRS_ALIGN_RIGHT, "right"}, {2, CBRS_ALIGN_TOP, "top"},
                 {3, CBRS_ALIGN_BOTTOM, "bottom"}};
    for (const auto& edge : edges)
    {
        Build(Scene::Kind::Menus);
        ListPane* pOutput = m_scene->m_pOutput.get();
        const CRect rectArea = PaneArea(*m_scene);
        CRect rectPane;
        pOutput->GetWindowRect(rectPane);
        const CPoint ptCaption(rectPane.left + 80, rectPane.top + pOutput->GetCaptionHeight() / 2 + 1);
        Input::Press(ptCaption, {CPoint(ptCaption.x + 60, ptCaption.y - 120)});
        ASSERT_TRUE(pOutput->IsFloating()) << edge.lpszSide << ": the pane did not tear off";
        CQVTPSmartDockingManager* pSmart = Frame()->m_dockManager.GetSmartDockingManager();
        ASSERT_NE(pSmart, nullptr);
        const CPoint ptMarker = MarkerPoint(pSmart, edge.nMarker);
        if (ptMarker.x < 0)
            Input::Release();
        ASSERT_GE(ptMarker.x, 0) << edge.lpszSide << ": the edge marker is not shown";
        Input::MoveTo(ptMarker, 12);
        EXPECT_EQ(pSmart->GetHighlightedMarker(), edge.nMarker) << edge.lpszSide;
        Input::Release();

        ASSERT_FALSE(pOutput->IsFloating()) << edge.lpszSide << ": the pane did not dock";
        EXPECT_EQ(pOutput->GetCurrentAlignment(), edge.dwAlignment) << edge.lpszSide;
        pOutput->GetWindowRect(rectPane);
        const BOOL bSideways = (edge.dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
        // Along the side from one end of the pane area to the other, at its outer edge.
        const LONG along[2][2] = {{rectPane.left, rectArea.left}, {rectPane.right, rectArea.right}};
        const LONG down[2][2] = {{rectPane.top, rectArea.top}, {rectPane.bottom, rectArea.bottom}};
        const LONG (*ends)[2] = bSideways ? down : along;
        EXPECT_EQ(ends[0][0], ends[0][1]) << edge.lpszSide << ": the pane does not reach the start of the side";
        EXPECT_EQ(ends[1][0], ends[1][1]) << edge.lpszSide << ": the pane does not reach the end of the side";
        const LONG outer[4] = {rectPane.left - rectArea.left, rectArea.right - rectPane.right, rectPane.top - rectArea.top,
                               rectArea.bottom - rectPane.bottom};
        EXPECT_EQ(outer[edge.nMarker], 0) << edge.lpszSide << ": the pane is not at the frame's outer edge ("
                                          << rectPane.left << ", " << rectPane.top << ")-(" << rectPane.right << ", "
                                          << rectPane.bottom << ") in (" << rectArea.left << ", " << rectArea.top
                                          << ")-(" << rectArea.right << ", " << rectArea.bottom << ")";
        CRect rectFrame;
        Frame()->GetWindowRect(rectFrame);
        EXPECT_EQ(CountStalePixels(rectFrame, {Frame()}), 0) << edge.lpszSide << ": stale pixels after the dock";
    }
}

namespace
{
// A window of this thread that takes the mouse while the user still holds the button, as a
// popup or a dialog coming up does; it lets go when it goes.
class MouseThief
{
public:
    MouseThief()
    {
        m_wnd.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), _T("Thief"), WS_POPUP, CRect(0, 0, 8, 8), NULL, 0);
    }
    ~MouseThief()
    {
        LetGo();
        m_wnd.DestroyWindow();
    }
    MouseThief(const MouseThief&) = delete;
    MouseThief& operator=(const MouseThief&) = delete;
    void Take() { m_wnd.SetCapture(); }
    void LetGo()
    {
        if (::GetCapture() == m_wnd.GetSafeHwnd())
            ::ReleaseCapture();
    }

private:
    CWnd m_wnd;
};
} // namespace

// The user drags the floating Alarms pane over a dock place (the frame's left edge with an
// outline, the left edge marker with smart docking) and, before letting go, another window
// takes the mouse. The user never dropped: the move is cancelled, the pane stays floating
// where the move left it, the markers go, and the next outline drag moves it. (The same gesture with
// nothing in between docks the pane: the place is a dock place.)
TEST_F(SceneTest, AFloatingPaneWhoseMoveLosesTheMouseStaysFloating)
{
    const struct
    {
        const char* lpszMode;
        int nMode;
    } modes[] = {{"outline", 2}, {"smart", 0x80}};
    for (const auto& mode : modes)
        for (const BOOL bThief : {FALSE, TRUE})
        {
            SCOPED_TRACE(std::string(mode.lpszMode) + (bThief ? ", mouse taken" : ", let go"));
            DockingModeScope docking(mode.nMode);
            Build(Scene::Kind::Menus);
            ListPane* pAlarms = m_scene->m_pAlarms.get();
            CQVTPMiniFrameWnd* pMini = pAlarms->GetParentMiniFrame();
            ASSERT_NE(pMini, nullptr);
            const CRect rectStart = WindowRectOf(pMini);
            const CRect rectArea = PaneArea(*m_scene);
            const CPoint ptFrom = FloatingCaption(pMini);
            Input::Press(ptFrom, {ptFrom + CSize(-40, 30)});
            if (!Input::WaitFor([&] { return pMini->IsMoving(); }, 5000))
            {
                // What the press met, for the log.
                TCHAR szClass[64] = {};
                ::GetClassName(::WindowFromPoint(ptFrom), szClass, 64);
                Input::Release();
                FAIL() << "the press on the caption began no move; under the press: " << CStringA(szClass).GetString()
                       << ", mini frame " << (pMini->GetSafeHwnd() == ::WindowFromPoint(ptFrom) ? "" : "not ") << "hit";
            }
            CPoint ptPlace(rectArea.left + 4, rectArea.CenterPoint().y);
            CQVTPSmartDockingManager* pSmart = Frame()->m_dockManager.GetSmartDockingManager();
            if (mode.nMode == 0x80)
            {
                ptPlace = pSmart != NULL ? MarkerPoint(pSmart, 0) : CPoint(-1, -1);
                if (ptPlace.x < 0)
                    Input::Release();
                ASSERT_GE(ptPlace.x, 0) << "the left edge marker is not shown";
            }
            Input::MoveTo(ptPlace, 12);
            const CRect rectHeld = WindowRectOf(pMini);
            MouseThief thief;
            if (bThief)
            {
                thief.Take();
                EXPECT_FALSE(pMini->IsMoving()) << "the move goes on without the mouse";
            }
            Input::Release();
            if (!bThief)
            {
                EXPECT_FALSE(pAlarms->IsFloating()) << "the place is no dock place";
                continue;
            }
            ASSERT_EQ(pAlarms->GetParentMiniFrame(), pMini) << "the pane docked though the user never let go";
            EXPECT_EQ(WindowRectOf(pMini), rectHeld) << "the frame did not stay where the move left it";
            if (mode.nMode == 2)
            {
                EXPECT_EQ(rectHeld, rectStart) << "an outline move moved the frame";
            }
            if (pSmart != NULL)
            {
                EXPECT_FALSE(pSmart->IsShown()) << "the markers stayed on the screen";
            }

            thief.LetGo();
            if (mode.nMode != 2)
                continue;
            // Back beside where it started, away from the dock places: the next drag moves it.
            const CRect rectBefore = WindowRectOf(pMini);
            const CSize sizeDrag = rectStart.TopLeft() + CSize(60, 40) - rectBefore.TopLeft();
            const CPoint ptNext = FloatingCaption(pMini);
            Input::Drag(ptNext, {ptNext + sizeDrag});
            ASSERT_EQ(pAlarms->GetParentMiniFrame(), pMini);
            EXPECT_EQ(WindowRectOf(pMini).TopLeft(), rectBefore.TopLeft() + sizeDrag) << "the next drag did not move it";
        }
}

// The screen's pixels of a central group's diamond: inside its region, off its one-pixel
// frame and off the markers drawn over it.
std::vector<COLORREF> DiamondPixels(CQVTPSDCentralGroup* pGroup)
{
    CRect rectGroup;
    pGroup->GetWindowRect(rectGroup);
    const std::vector<COLORREF> pixels = GrabScreen(rectGroup);
    std::vector<COLORREF> diamond;
    for (int y = 0; y < rectGroup.Height(); y++)
        for (int x = 0; x < rectGroup.Width(); x++)
        {
            BOOL bInner = TRUE;
            for (const CPoint& pt : {CPoint(x, y), CPoint(x - 1, y), CPoint(x + 1, y), CPoint(x, y - 1), CPoint(x, y + 1)})
                bInner = bInner && pGroup->m_rgnDiamond.PtInRegion(pt);
            BOOL bOnMarker = FALSE;
            for (int nMarker = 4; bInner && nMarker <= 8; nMarker++)
                bOnMarker = bOnMarker || pGroup->GetMarker(nMarker)->IsPtIn(rectGroup.TopLeft() + CSize(x, y));
            if (bInner && !bOnMarker)
                diamond.push_back(pixels[static_cast<size_t>(y) * rectGroup.Width() + x]);
        }
    return diamond;
}

// The user changes the system's button-face colour between two drags of the Output pane: the
// smart-docking markers of the second drag show the new colour (the base look fills the
// central group's diamond with it), not the colour they were first made with.
TEST_F(SceneTest, SmartDockingMarkersTakeANewSystemColour)
{
    // The base look (installing a look resets the docking mode: smart docking after it).
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    CQVTPVisualManager::GetInstance();
    DockingModeScope smart(0x80);
    const INT nFace = COLOR_BTNFACE;
    const COLORREF clrOld = ::GetSysColor(nFace);
    const COLORREF clrNew = RGB(0x2E, 0xA4, 0x5C); // far from any face colour
    struct FaceColourScope
    {
        COLORREF clrKept;
        ~FaceColourScope()
        {
            const INT nElement = COLOR_BTNFACE;
            ::SetSysColors(1, &nElement, &clrKept);
        }
    } restore{clrOld};
    Build(Scene::Kind::Menus);
    ListPane* pOutput = m_scene->m_pOutput.get();

    // Tears the docked pane off by its caption, brings it over the documents (the central
    // group shows there), reads the diamond's pixels, and docks the pane at the frame's left
    // edge marker.
    auto DiamondWhileDragging = [&]() {
        CRect rectPane;
        pOutput->GetWindowRect(rectPane);
        const CPoint ptCaption(rectPane.left + std::min(80, rectPane.Width() / 3),
                               rectPane.top + pOutput->GetCaptionHeight() / 2 + 1);
        Input::Press(ptCaption, {CPoint(ptCaption.x + 60, ptCaption.y - 120)});
        EXPECT_TRUE(pOutput->IsFloating()) << "the pane did not tear off";
        CQVTPSmartDockingManager* pSmart = Frame()->m_dockManager.GetSmartDockingManager();
        CRect rectDocuments = Frame()->m_dockManager.m_rectDockBarBounds;
        Frame()->ClientToScreen(rectDocuments);
        Input::MoveTo(rectDocuments.CenterPoint(), 12);
        const BOOL bShown = Input::WaitFor([&] {
            return pSmart != NULL && pSmart->GetCentralGroup() != NULL &&
                   pSmart->GetCentralGroup()->m_wnd.IsWindowVisible();
        }, 5000);
        std::vector<COLORREF> diamond;
        if (bShown)
            diamond = DiamondPixels(pSmart->GetCentralGroup());
        const CPoint ptLeft = pSmart != NULL ? MarkerPoint(pSmart, 0) : CPoint(-1, -1);
        if (ptLeft.x >= 0)
            Input::MoveTo(ptLeft, 12);
        Input::Release();
        EXPECT_TRUE(bShown) << "no central group over the documents";
        EXPECT_FALSE(pOutput->IsFloating()) << "the pane did not dock again";
        return diamond;
    };
    // Every pixel of the diamond is of the colour, and there are some.
    auto AllOf = [](const std::vector<COLORREF>& pixels, COLORREF clr) {
        return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [clr](COLORREF c) { return c == clr; });
    };

    EXPECT_TRUE(AllOf(DiamondWhileDragging(), clrOld)) << "the diamond does not show the face colour";

    ASSERT_TRUE(::SetSysColors(1, &nFace, &clrNew));
    ASSERT_TRUE(Input::WaitFor([&] { return qvtpGlobalData.ColorBarFace == clrNew ? TRUE : FALSE; }, 5000))
        << "the frame's bars did not hear of the colour change";
    EXPECT_TRUE(AllOf(DiamondWhileDragging(), clrNew)) << "the markers kept the old colour";
}

namespace
{
// The bottom of the lowest bar docked at the top of the frame (menu bar and toolbars).
LONG TopBarsBottom(Scene& scene)
{
    LONG nBottom = LONG_MIN;
    for (CQVTPControlBar* pBar : {static_cast<CQVTPControlBar*>(scene.m_pFrame->m_Impl.GetMenuBar()),
                                  static_cast<CQVTPControlBar*>(scene.m_pStandard.get()),
                                  static_cast<CQVTPControlBar*>(scene.m_pStrip.get())})
        if (pBar->IsWindowVisible() && !pBar->IsFloating())
        {
            CRect rect;
            pBar->GetWindowRect(rect);
            nBottom = std::max(nBottom, rect.bottom);
        }
    return nBottom;
}

// A point on a docked toolbar's gripper (its left end, where no button is).
CPoint GripperOf(CQVTPToolBar* pBar)
{
    CRect rectBar, rectFirst;
    pBar->GetWindowRect(rectBar);
    pBar->GetItemRect(0, rectFirst);
    pBar->ClientToScreen(rectFirst);
    return CPoint((rectBar.left + rectFirst.left) / 2, rectFirst.CenterPoint().y);
}
} // namespace

// The Standard toolbar dragged by its gripper into the documents floats; right after the
// drop the frame has closed the row it left (the panes and documents start below the bars
// that stay) and the floating bar shows its buttons whole; on the screen nothing is stale.
TEST_F(SceneTest, AToolbarFloatsLaidOutAtOnce)
{
    Build(Scene::Kind::Menus);
    CQVTPToolBar* pBar = m_scene->m_pStandard.get();
    ASSERT_FALSE(pBar->IsFloating());
    const CSize sizeButton = ItemOnScreen(pBar, 0).Size();
    CRect rectDocs;
    Frame()->m_wndClientArea.GetWindowRect(rectDocs);
    const CPoint ptGrip = GripperOf(pBar);
    const CPoint ptDrop = rectDocs.CenterPoint();
    Input::Drag(ptGrip, {CPoint(ptGrip.x + 20, ptGrip.y + 60), ptDrop});

    ASSERT_TRUE(pBar->IsFloating()) << "the toolbar did not float";
    CQVTPMiniFrameWnd* pMini = pBar->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);
    ASSERT_TRUE(pMini->IsWindowVisible());
    CRect rectMiniClient, rectBarWnd;
    pMini->GetClientRect(rectMiniClient);
    pMini->ClientToScreen(rectMiniClient);
    pBar->GetWindowRect(rectBarWnd);
    CRect rectInside;
    rectInside.IntersectRect(rectBarWnd, rectMiniClient);
    EXPECT_EQ(rectInside, rectBarWnd) << "the toolbar reaches out of its floating frame";
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        const CRect rectItem = ItemOnScreen(pBar, i);
        rectInside.IntersectRect(rectItem, rectMiniClient);
        EXPECT_EQ(rectInside, rectItem) << "button " << i << " is cut by the floating frame";
        EXPECT_GE(rectItem.Height(), sizeButton.cy) << "button " << i << " is lower than it was docked";
    }
    CRect rectStation;
    m_scene->m_pStation->GetParentTabbedBar()->GetWindowRect(rectStation);
    EXPECT_EQ(rectStation.top, TopBarsBottom(*m_scene)) << "a band is left where the toolbar's row was";
    CRect rectTabs;
    Frame()->m_wndClientArea.GetMDITabs().GetWindowRect(rectTabs);
    EXPECT_EQ(rectTabs.top, TopBarsBottom(*m_scene)) << "a band is left above the documents' tabs";
    CRect rectFrame;
    Frame()->GetWindowRect(rectFrame);
    EXPECT_EQ(CountStalePixels(rectFrame, {Frame(), pMini}), 0) << "stale pixels after the float";
}

// The Standard toolbar floated by its gripper, then dragged by its floating caption over the
// top dock area beside the Strip bar and held there: it docks at the top (it used to stay
// floating), laid out and painted at once.
TEST_F(SceneTest, AFloatingToolbarDocksOverTheTopDockArea)
{
    Build(Scene::Kind::Menus);
    CQVTPToolBar* pBar = m_scene->m_pStandard.get();
    CRect rectDocs, rectFrame, rectStation;
    Frame()->m_wndClientArea.GetWindowRect(rectDocs);
    Frame()->GetWindowRect(rectFrame);
    const CPoint ptGrip = GripperOf(pBar);
    Input::Drag(ptGrip, {CPoint(ptGrip.x + 20, ptGrip.y + 60), rectDocs.CenterPoint()});
    CQVTPMiniFrameWnd* pMini = pBar->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr) << "the toolbar did not float";

    // Over the top dock area, beside the Strip bar, held until it docks.
    CRect rectStrip;
    m_scene->m_pStrip->GetWindowRect(rectStrip);
    const CPoint ptTop(rectStrip.right + 120, rectStrip.CenterPoint().y);
    const CPoint ptCaption = FloatingCaption(pMini);
    Input::Press(ptCaption, {CPoint(ptCaption.x, rectStrip.bottom + 40), ptTop});
    const BOOL bDocked = Input::WaitFor([pBar] { return !pBar->IsFloating(); }, 5000);
    Input::Release();
    ASSERT_TRUE(bDocked) << "the floating toolbar did not dock over the top dock area";
    EXPECT_FALSE(pBar->IsFloating());
    EXPECT_EQ(pBar->GetCurrentAlignment() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP));
    CRect rectDocked;
    pBar->GetWindowRect(rectDocked);
    EXPECT_TRUE(rectFrame.PtInRect(rectDocked.TopLeft()) && rectFrame.PtInRect(rectDocked.BottomRight() - CSize(1, 1)))
        << "the toolbar docked outside the frame";
    EXPECT_LE(rectDocked.bottom, TopBarsBottom(*m_scene));
    m_scene->m_pStation->GetParentTabbedBar()->GetWindowRect(rectStation);
    EXPECT_EQ(rectStation.top, TopBarsBottom(*m_scene)) << "the panes do not start below the toolbars";
    EXPECT_EQ(CountStalePixels(rectFrame, {Frame()}), 0) << "stale pixels after the dock";
}

namespace
{
// The failures a script collected, one a line.
std::string Joined(const std::vector<std::string>& failures)
{
    std::string text;
    for (const std::string& failure : failures)
        text += failure + "\n";
    return text;
}

// The user clicks into the frame (a floating frame may hold the activation) and closes the
// application with Alt+F4; when the frame stays it is closed for them, so the loop ends.
void CloseByKeyboard(LoopScript& script, HWND hFrame, CPoint ptInFrame)
{
    script.Click(ptInFrame);
    script.Check(script.WaitFor([hFrame] { return ::GetForegroundWindow() == hFrame; }),
                 "the click gave the frame no activation");
    script.Chord({VK_MENU, VK_F4});
    const DWORD dwStart = ::GetTickCount();
    while (::IsWindow(hFrame) && ::GetTickCount() - dwStart < 10000)
        ::Sleep(20);
    if (!script.Check(!::IsWindow(hFrame), "Alt+F4 did not close the frame"))
        ::PostMessage(hFrame, WM_CLOSE, 0, 0);
}
} // namespace

// The station as an application runs it: the scene's frame in the class library's own loop
// (CWinApp::Run). Ctrl+M, an accelerator of the frame, runs Measure; a click into a view
// updates the toolbar through the loop's idle pass; the Output pane torn off by its caption
// moves on the first drag of its floating caption; Alt+F4 closes the frame, which saves the
// state, and at the next start the pane comes back floating where the user left it.
TEST_F(SceneTest, TheStationInItsOwnMessageLoop)
{
    m_app.reset(); // one application at a time: this case makes its own
    DockingModeScope smart(0x80);
    CRect rectLeft;
    {
        LoopApp app;
        app.SetRegistryKey(_T("VORNA-Tests"));
        ASSERT_TRUE(app.InitInstance());
        Scene& scene = *app.m_pScene;
        const HWND hFrame = scene.m_pFrame->GetSafeHwnd();
        ListPane* pOutput = scene.m_pOutput.get();
        const CQVTPToolbarButton* pCopy = scene.ToolbarButton(CmdCopy);
        ASSERT_NE(pCopy, nullptr);
        SceneFrame* pFrame = scene.m_pFrame;
        const CPoint ptTrend = CenterOf(scene.m_docs[0]->m_pTrend), ptTable = CenterOf(scene.m_docs[0]->m_pTable);
        CRect rectPane, rectFrame;
        pOutput->GetWindowRect(rectPane);
        pFrame->GetWindowRect(rectFrame);
        const CPoint ptCaption(rectPane.left + 80, rectPane.top + pOutput->GetCaptionHeight() / 2 + 1);
        const CPoint ptBelow(ptCaption.x + 40, rectFrame.bottom + 60);
        const CSize sizeDrag(70, 30);
        auto ran = [pFrame](UINT nID) {
            return std::find(pFrame->m_ran.begin(), pFrame->m_ran.end(), nID) != pFrame->m_ran.end();
        };
        pFrame->SetForegroundWindow();

        LoopScript script;
        script.Start([&](LoopScript& s) {
            s.Check(s.WaitFor([hFrame] { return ::GetForegroundWindow() == hFrame && ::GetFocus() != NULL; }),
                    "the frame never became active");
            s.Chord({VK_CONTROL, 'M'});
            s.Check(s.WaitFor([&] { return ran(CmdMeasure); }), "Ctrl+M did not run Measure");
            const struct
            {
                CPoint pt;
                BOOL bCopyEnabled;
            } clicks[] = {{ptTable, FALSE}, {ptTrend, TRUE}};
            for (const auto& click : clicks)
            {
                s.Click(click.pt);
                s.Check(s.WaitFor([&] { return Disabled(pCopy) != click.bCopyEnabled; }),
                        click.bCopyEnabled ? "the idle pass did not enable Copy" : "the idle pass did not disable Copy");
            }

            s.Press(ptCaption);
            s.MoveTo(CPoint(ptCaption.x, ptCaption.y - 80));
            s.MoveTo(ptBelow);
            s.Release();
            CRect rectBefore;
            CPoint ptFloating;
            const BOOL bFloats = s.WaitFor([&] {
                CQVTPMiniFrameWnd* pMini = pOutput->GetParentMiniFrame();
                if (pMini == NULL || !pMini->IsWindowVisible() || ::GetCapture() != NULL)
                    return FALSE;
                pMini->GetWindowRect(rectBefore);
                ptFloating = FloatingCaption(pMini);
                return TRUE;
            });
            if (s.Check(bFloats, "the Output pane did not tear off"))
            {
                s.Press(ptFloating);
                s.MoveTo(ptFloating + sizeDrag);
                s.Release();
                // Where the frame was left is what the next start must show.
                s.Check(s.WaitFor([&] {
                    CQVTPMiniFrameWnd* pMini = pOutput->GetParentMiniFrame();
                    if (pMini == NULL || ::GetCapture() != NULL)
                        return FALSE;
                    pMini->GetWindowRect(rectLeft);
                    return TRUE;
                }),
                        "the torn-off frame kept the mouse after its drag");
                s.Check(rectLeft.TopLeft() == rectBefore.TopLeft() + sizeDrag,
                        "the first drag of the torn-off frame did not move it");
            }
            CloseByKeyboard(s, hFrame, ptTrend);
        });
        app.Run();
        script.Join();
        EXPECT_TRUE(script.Failures().empty()) << Joined(script.Failures());
        EXPECT_GT(app.m_nIdlePasses, 0);
        EXPECT_TRUE(app.m_bStateSaved) << "closing the frame saved no state";
    }
    {
        LoopApp app;
        app.SetRegistryKey(_T("VORNA-Tests"));
        ASSERT_TRUE(app.InitInstance());
        Scene& scene = *app.m_pScene;
        const HWND hFrame = scene.m_pFrame->GetSafeHwnd();
        ListPane* pOutput = scene.m_pOutput.get();
        const CPoint ptTrend = CenterOf(scene.m_docs[0]->m_pTrend);
        scene.m_pFrame->SetForegroundWindow();
        LoopScript script;
        script.Start([&](LoopScript& s) {
            CRect rectBack;
            s.Check(s.WaitFor([&] {
                CQVTPMiniFrameWnd* pMini = pOutput->GetParentMiniFrame();
                if (pMini == NULL || !pMini->IsWindowVisible())
                    return FALSE;
                pMini->GetWindowRect(rectBack);
                return TRUE;
            }),
                    "the Output pane did not come back floating");
            s.Check(rectBack == rectLeft, "the Output pane did not come back where the user left it");
            CloseByKeyboard(s, hFrame, ptTrend);
        });
        app.Run();
        script.Join();
        EXPECT_TRUE(script.Failures().empty()) << Joined(script.Failures());
    }
}

// The Alarms pane was floated beside the frame as the scene was built; the first drag of that
// frame's caption moves it by the distance dragged.
TEST_F(SceneTest, AFreshFloatingFrameMovesOnItsFirstDrag)
{
    Build(Scene::Kind::Menus);
    CQVTPMiniFrameWnd* pMini = m_scene->m_pAlarms->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);
    CRect rectBefore, rectClient;
    pMini->GetWindowRect(rectBefore);
    pMini->GetClientRect(rectClient);
    pMini->ClientToScreen(rectClient);
    // The caption: the band between the frame's top and its client area.
    ASSERT_GT(rectClient.top, rectBefore.top);
    const CPoint ptCaption(rectBefore.left + 40, (rectBefore.top + rectClient.top) / 2);
    // Down and to the right: away from the main frame and its dock targets.
    const CSize sizeDrag(50, 60);
    Input::Drag(ptCaption, {ptCaption + sizeDrag});
    Input::WaitIdle();
    CRect rectAfter;
    pMini->GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter.TopLeft(), rectBefore.TopLeft() + sizeDrag) << "the first drag did not move the frame";
    EXPECT_EQ(rectAfter.Size(), rectBefore.Size());
}

// The Station and Properties tabs float together below the frame; the user drags the
// Properties tab away from that floating frame: it floats in a frame of its own where it was
// let go, and Station stays alone in the old frame. (The frame's panes fill it.)
TEST_F(SceneTest, ATabDraggedOutOfAFloatingTabbedPaneFloatsOnItsOwn)
{
    Build(Scene::Kind::Menus);
    CQVTPBaseTabbedBar* pTabbed = m_scene->m_pStation->GetParentTabbedBar();
    ASSERT_NE(pTabbed, nullptr);
    CRect rectFrame;
    Frame()->GetWindowRect(rectFrame);
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(CPoint(rectFrame.left + 20, rectFrame.bottom + 20), CSize(260, 220)), 0, TRUE));
    Input::WaitIdle();
    CQVTPMiniFrameWnd* pOldFrame = pTabbed->GetParentMiniFrame();
    ASSERT_NE(pOldFrame, nullptr);
    // The tabbed pane fills its new frame, not the size it had docked (its tabs would lie
    // outside the frame).
    CRect rectClient, rectPane, rectInside;
    pOldFrame->GetClientRect(rectClient);
    pOldFrame->ClientToScreen(rectClient);
    pTabbed->GetWindowRect(rectPane);
    rectInside.IntersectRect(rectPane, rectClient);
    EXPECT_EQ(rectInside, rectPane) << "the tabbed pane reaches out of its floating frame";
    EXPECT_GE(rectPane.Height(), rectClient.Height() - 8);
    CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
    const int nTab = pTabs->GetTabFromHwnd(m_scene->m_pProperties->GetSafeHwnd());
    ASSERT_GE(nTab, 0);
    CRect rectTab;
    ASSERT_TRUE(pTabs->GetTabRect(nTab, rectTab));
    pTabs->ClientToScreen(rectTab);
    // Below the frame: no dock target on the way.
    const CPoint ptFrom = rectTab.CenterPoint();
    const CPoint ptTo(ptFrom.x + 420, ptFrom.y - 60);
    // Up off the tab strip into the pane (the tab tears off there), then away.
    Input::Drag(ptFrom, {CPoint(ptFrom.x, ptFrom.y - 60), ptTo});
    Input::WaitIdle();

    CQVTPMiniFrameWnd* pNewFrame = m_scene->m_pProperties->GetParentMiniFrame();
    ASSERT_NE(pNewFrame, nullptr) << "the tab did not float";
    EXPECT_NE(pNewFrame, pOldFrame) << "the tab stayed in the old floating frame";
    EXPECT_TRUE(pNewFrame->IsWindowVisible() && m_scene->m_pProperties->IsWindowVisible());
    CRect rectNew;
    pNewFrame->GetWindowRect(rectNew);
    EXPECT_GT(rectNew.left, ptFrom.x + 100) << "the new frame is not where the tab was let go";
    // Station, left alone, stands in the old frame in the tabbed pane's place.
    EXPECT_EQ(m_scene->m_pStation->GetParentMiniFrame(), pOldFrame);
    EXPECT_TRUE(pOldFrame->IsWindowVisible());
    EXPECT_TRUE(m_scene->m_pStation->IsWindowVisible());
    EXPECT_NE(m_scene->m_pStation->GetParentMiniFrame(), m_scene->m_pProperties->GetParentMiniFrame());
}

// An in-place activation hides the bars marked to hide then: the floating Alarms frame over
// the documents, the docked Output pane and the auto-hidden Toolbox with its strip button.
// Where the floating frame was, the documents show again as the frame paints them (no
// black or stale rectangle). Ending the activation brings all back:
// the floating frame at its place, Output docked, the Toolbox only as its strip button.
TEST_F(SceneTest, InPlaceActivationHidesTheMarkedBarsAndBringsThemBack)
{
    Build(Scene::Kind::Menus);
    ListPane* pAlarms = m_scene->m_pAlarms.get();
    ListPane* pOutput = m_scene->m_pOutput.get();
    ListPane* pToolbox = m_scene->m_pToolbox.get();
    for (ListPane* pPane : {pAlarms, pOutput, pToolbox})
        pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_HIDE_INPLACE);
    ASSERT_TRUE(pToolbox->IsAutoHideMode());
    ASSERT_NE(pToolbox->GetAutoHideButton(), nullptr);
    CQVTPMiniFrameWnd* pMini = pAlarms->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);

    // The documents' area as it looks with nothing over it: a grid of samples.
    CRect rectDocs;
    Frame()->m_wndClientArea.GetWindowRect(rectDocs);
    const CRect rectOver(rectDocs.CenterPoint() - CSize(110, 75), CSize(220, 150));
    Input::WaitIdle();
    std::vector<CPoint> samples;
    std::vector<COLORREF> before;
    for (int y = rectOver.top + 3; y < rectOver.bottom; y += 9)
        for (int x = rectOver.left + 3; x < rectOver.right; x += 9)
        {
            samples.push_back(CPoint(x, y));
            before.push_back(ScreenPixel(CPoint(x, y)));
        }
    pMini->SetWindowPos(NULL, rectOver.left, rectOver.top, rectOver.Width(), rectOver.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    Input::WaitIdle();
    ASSERT_TRUE(pMini->IsWindowVisible());
    int nCovered = 0;
    for (size_t i = 0; i < samples.size(); i++)
        nCovered += ScreenPixel(samples[i]) != before[i] ? 1 : 0;
    ASSERT_GT(nCovered, static_cast<int>(samples.size()) / 2) << "the floating frame does not cover the documents";

    ASSERT_TRUE(Frame()->OnShowInPlaceBars(FALSE));
    Input::WaitIdle();
    EXPECT_FALSE(pMini->IsWindowVisible()) << "the floating frame stayed";
    EXPECT_FALSE(pOutput->IsWindowVisible());
    EXPECT_FALSE(pToolbox->GetAutoHideButton()->IsVisible()) << "the Toolbox's strip button stayed";
    EXPECT_FALSE(pToolbox->IsWindowVisible());
    EXPECT_TRUE(m_scene->m_pStation->IsWindowVisible()) << "a bar not marked was hidden";
    // The documents grew into the room the hidden bars left, so what shows there now is what
    // the frame paints afresh: the screen must already show it, nothing black or stale.
    std::vector<COLORREF> shown;
    for (const CPoint& pt : samples)
        shown.push_back(ScreenPixel(pt));
    Frame()->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Input::WaitIdle();
    int nStale = 0, nBlack = 0;
    for (size_t i = 0; i < samples.size(); i++)
    {
        const COLORREF clrFresh = ScreenPixel(samples[i]);
        nStale += shown[i] != clrFresh ? 1 : 0;
        nBlack += shown[i] == RGB(0, 0, 0) && clrFresh != RGB(0, 0, 0) ? 1 : 0;
    }
    EXPECT_EQ(nBlack, 0) << "black where the floating frame was";
    EXPECT_EQ(nStale, 0) << "where the floating frame was, the screen does not show the documents";

    ASSERT_TRUE(Frame()->OnShowInPlaceBars(TRUE));
    Input::WaitIdle();
    EXPECT_EQ(pAlarms->GetParentMiniFrame(), pMini);
    EXPECT_TRUE(pMini->IsWindowVisible() && pAlarms->IsWindowVisible());
    CRect rectMini;
    pMini->GetWindowRect(rectMini);
    EXPECT_EQ(rectMini, rectOver);
    EXPECT_TRUE(pOutput->IsWindowVisible());
    EXPECT_FALSE(pOutput->IsFloating());
    EXPECT_TRUE(pToolbox->IsAutoHideMode());
    EXPECT_TRUE(pToolbox->GetAutoHideButton()->IsVisible()) << "the Toolbox's strip button did not come back";
    EXPECT_FALSE(pToolbox->IsWindowVisible()) << "the auto-hidden Toolbox slid out";
}

// The user's layout comes back at the next start: the Output pane floated at a place of its
// own, the Alarms pane's floating frame moved, the Toolbox still auto-hidden; all visible.
// (Applying the reloaded layout used to touch the Toolbox's auto-hide strip after the apply
// had destroyed it.)
TEST_F(SceneTest, LayoutComesBackAfterSaveAndReload)
{
    Build(Scene::Kind::Menus);
    CRect rectFrame;
    Frame()->GetWindowRect(rectFrame);
    // Both places lie outside the frame: a floating frame moved over it would look for a dock
    // target on the way.
    const CRect rectOutput(CPoint(rectFrame.left + 20, rectFrame.bottom + 20), CSize(360, 140));
    ASSERT_TRUE(m_scene->m_pOutput->FloatControlBar(rectOutput, 0, TRUE));
    CQVTPMiniFrameWnd* pAlarmsFrame = m_scene->m_pAlarms->GetParentMiniFrame();
    ASSERT_NE(pAlarmsFrame, nullptr);
    pAlarmsFrame->SetWindowPos(NULL, rectFrame.right + 20, rectFrame.top + 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Input::WaitIdle();
    CRect rectsBefore[2];
    m_scene->m_pOutput->GetParentMiniFrame()->GetWindowRect(rectsBefore[0]);
    pAlarmsFrame->GetWindowRect(rectsBefore[1]);
    ASSERT_TRUE(Frame()->m_dockManager.SaveState(kLayoutProfile, 0));

    Build(Scene::Kind::Menus);
    ASSERT_TRUE(Frame()->m_dockManager.LoadState(kLayoutProfile, 0));
    Frame()->m_dockManager.ApplyLoadedState();
    Input::WaitIdle();
    ListPane* after[] = {m_scene->m_pOutput.get(), m_scene->m_pAlarms.get()};
    for (int i = 0; i < 2; i++)
    {
        CString strName;
        after[i]->GetWindowText(strName);
        CQVTPMiniFrameWnd* pMini = after[i]->GetParentMiniFrame();
        ASSERT_NE(pMini, nullptr) << CT2A(strName) << " is not floating";
        EXPECT_TRUE(after[i]->IsWindowVisible() && pMini->IsWindowVisible()) << CT2A(strName) << " came back hidden";
        CRect rect;
        pMini->GetWindowRect(rect);
        EXPECT_EQ(rect, rectsBefore[i]) << CT2A(strName);
    }
    EXPECT_TRUE(m_scene->m_pToolbox->IsAutoHideMode());
    EXPECT_FALSE(m_scene->m_pStation->IsFloating());
}

// A saved layout whose floating place for the Output pane is damaged (a place far larger than
// any screen) still loads; the user then floats Output from its caption's menu ("Floating",
// the first row): it floats where it stood docked, at its docked size, on the screen. (A
// refused place once gave a floating frame of no size, at the screen's corner.)
TEST_F(SceneTest, APaneFloatedFromItsMenuAfterADamagedLayoutFloatsWhereItStood)
{
    // The context menus' manager, as the application's start makes it.
    ASSERT_TRUE(m_app->InitContextMenuManager());
    Build(Scene::Kind::Menus);
    ASSERT_TRUE(Frame()->m_dockManager.SaveState(kLayoutProfile, 0));
    {
        CQVTPRegistry reg;
        ASSERT_TRUE(reg.Open(CString(kLayoutProfile) + _T("QVTPControlBar-103")));
        CRect rectSaved;
        ASSERT_TRUE(reg.ReadRect(_T("RectRecentFloat"), rectSaved)) << "Output's floating place is not where it was looked for";
        ASSERT_TRUE(reg.WriteRect(_T("RectRecentFloat"), CRect(327, 23, 520094052, 7967)));
    }

    Build(Scene::Kind::Menus);
    ASSERT_TRUE(Frame()->m_dockManager.LoadState(kLayoutProfile, 0));
    Frame()->m_dockManager.ApplyLoadedState();
    Input::WaitIdle();
    ListPane* pOutput = m_scene->m_pOutput.get();
    ASSERT_FALSE(pOutput->IsFloating());
    ASSERT_TRUE(pOutput->IsWindowVisible());
    CRect rectDocked;
    pOutput->GetWindowRect(rectDocked);
    const CPoint ptCaption(rectDocked.left + 80, rectDocked.top + pOutput->GetCaptionHeight() / 2 + 1);
    Input::RightClickMenu(ptCaption, [] { return CQVTPPopupMenu::GetActiveMenu() != NULL; }, {{VK_DOWN}, {VK_RETURN}});
    Input::WaitIdle();

    ASSERT_TRUE(pOutput->IsFloating()) << "the pane did not float from its menu";
    CQVTPMiniFrameWnd* pMini = pOutput->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);
    EXPECT_TRUE(pMini->IsWindowVisible() && pOutput->IsWindowVisible());
    CRect rectMini;
    pMini->GetWindowRect(rectMini);
    EXPECT_EQ(rectMini, rectDocked) << "the floating frame is (" << rectMini.left << ", " << rectMini.top << ")-("
                                    << rectMini.right << ", " << rectMini.bottom << "), the pane stood docked at ("
                                    << rectDocked.left << ", " << rectDocked.top << ")-(" << rectDocked.right << ", "
                                    << rectDocked.bottom << ")";
}

// A toolbar has no window-position menu: a right click on one of its buttons opens the
// frame's menu of bars straight away, also with the context menus' manager that gives a
// pane its own menu, and Escape closes it.
TEST_F(SceneTest, ARightClickOnAToolbarOpensTheMenuOfBars)
{
    ASSERT_TRUE(m_app->InitContextMenuManager());
    Build(Scene::Kind::Menus);
    Frame()->m_dockManager.EnableBarsMenu(TRUE);
    CQVTPToolBar* pBar = m_scene->m_pStandard.get();
    const CPoint pt = ItemOnScreen(pBar, IndexOf(pBar, CmdMeasure)).CenterPoint();
    Input::RightClickMenu(pt, [] { return CQVTPPopupMenu::GetActiveMenu() != NULL; }, {});
    WaitForMenu(_T("Strip"));
    CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
    ASSERT_NE(pMenu, nullptr) << "the right click opened no menu";
    EXPECT_TRUE(Frame()->m_dockManager.IsBarsMenuShown());
    EXPECT_GE(RowOf(pMenu, _T("Standard")), 0);
    EXPECT_GE(RowOf(pMenu, _T("Strip")), 0);
    EXPECT_LT(RowOf(pMenu, _T("Floating")), 0) << "a window-position menu opened";
    EXPECT_LT(RowOf(pMenu, _T("Auto Hide")), 0) << "a window-position menu opened";
    Input::Tap(VK_ESCAPE);
    WaitForNoMenu();
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr);
}

// A reloaded layout paints its floating frames: each caption shows the dark look's bar face
// (45, 45, 48) with the pane's title in light text, and the frame's outer border line its
// light grey (190, 190, 190); not the black of a window nothing painted.
TEST_F(SceneTest, RestoredFloatingFramesPaintCaptionAndBorder)
{
    Build(Scene::Kind::Menus);
    CRect rectFrame;
    Frame()->GetWindowRect(rectFrame);
    ASSERT_TRUE(m_scene->m_pOutput->FloatControlBar(
        CRect(CPoint(rectFrame.left + 20, rectFrame.bottom + 20), CSize(360, 140)), 0, TRUE));
    Input::WaitIdle();
    ASSERT_TRUE(Frame()->m_dockManager.SaveState(kLayoutProfile, 0));

    Build(Scene::Kind::Menus);
    ASSERT_TRUE(Frame()->m_dockManager.LoadState(kLayoutProfile, 0));
    Frame()->m_dockManager.ApplyLoadedState();
    Input::WaitIdle();
    const COLORREF clrFace = RGB(45, 45, 48), clrText = RGB(241, 241, 241), clrBorder = RGB(190, 190, 190);
    auto isNear = [](COLORREF clr, COLORREF clrExpected) {
        return abs(GetRValue(clr) - GetRValue(clrExpected)) <= 8 && abs(GetGValue(clr) - GetGValue(clrExpected)) <= 8 &&
               abs(GetBValue(clr) - GetBValue(clrExpected)) <= 8;
    };
    for (ListPane* pPane : {m_scene->m_pOutput.get(), m_scene->m_pAlarms.get()})
    {
        CString strName;
        pPane->GetWindowText(strName);
        const std::string name(static_cast<const char*>(CT2A(strName)));
        CQVTPMiniFrameWnd* pMini = pPane->GetParentMiniFrame();
        ASSERT_NE(pMini, nullptr) << name << " is not floating";
        ASSERT_TRUE(pMini->IsWindowVisible()) << name;
        CRect rectWnd, rectClient;
        pMini->GetWindowRect(rectWnd);
        pMini->GetClientRect(rectClient);
        pMini->ClientToScreen(rectClient);
        ASSERT_GT(rectClient.top - rectWnd.top, 8) << name << ": no caption band";
        // The caption band between the border and the client area, its left half (the title;
        // the buttons sit at the right).
        const CRect rectTitle(rectClient.left + 2, rectWnd.top + 4, rectClient.CenterPoint().x, rectClient.top - 1);
        const COLORREF clrCaption = ScreenPixel(CPoint(rectClient.CenterPoint().x + 10, rectTitle.CenterPoint().y));
        EXPECT_TRUE(isNear(clrCaption, clrFace)) << name << ": caption colour " << std::hex << clrCaption;
        EXPECT_GE(CountDifferentPixels(rectTitle, clrFace), 20) << name << ": no title in the caption";
        // Light text (241, 241, 241), not just something unlike the face.
        const int nLight = rectTitle.Width() * rectTitle.Height() - CountDifferentPixels(rectTitle, clrText, 80);
        EXPECT_GE(nLight, 10) << name << ": the title is not drawn in the light text colour";
        const COLORREF clrEdge = ScreenPixel(CPoint(rectWnd.left, rectWnd.CenterPoint().y));
        EXPECT_TRUE(isNear(clrEdge, clrBorder)) << name << ": border colour " << std::hex << clrEdge;
    }
}

// After the idle pass the ribbon shows Hold Trend checked and Calibrate disabled (the frame's
// update handlers say so), in the category and in the quick access toolbar; a click on
// Calibrate runs nothing, a click on Measure runs it.
TEST_F(SceneTest, RibbonShowsCommandStatesAfterTheIdlePass)
{
    Build(Scene::Kind::Ribbon);
    Input::WaitIdle();
    CQVTPBaseRibbonElement* pHold = m_scene->RibbonElement(CmdHoldTrend);
    CQVTPBaseRibbonElement* pCalibrate = m_scene->RibbonElement(CmdCalibrate);
    CQVTPBaseRibbonElement* pMeasure = m_scene->RibbonElement(CmdMeasure);
    ASSERT_TRUE(pHold != NULL && pCalibrate != NULL && pMeasure != NULL);
    EXPECT_TRUE(pHold->IsChecked());
    EXPECT_TRUE(pCalibrate->IsDisabled());
    EXPECT_FALSE(pMeasure->IsDisabled());
    CQVTPRibbonQuickAccessToolbar& quick = m_scene->m_pRibbon->GetQuickAccessToolbar();
    for (int i = 0; i < quick.GetCount(); i++)
    {
        const CQVTPBaseRibbonElement* p = quick.GetButton(i);
        if (p->GetID() == CmdCalibrate)
        {
            EXPECT_TRUE(p->IsDisabled()) << "the quick access copy of Calibrate";
        }
        if (p->GetID() == CmdHoldTrend)
        {
            EXPECT_TRUE(p->IsChecked()) << "the quick access copy of Hold Trend";
        }
    }
    CRect rect = pCalibrate->GetRect();
    m_scene->m_pRibbon->ClientToScreen(rect);
    Input::Click(rect.CenterPoint());
    EXPECT_FALSE(Ran(CmdCalibrate));
    rect = pMeasure->GetRect();
    m_scene->m_pRibbon->ClientToScreen(rect);
    Input::Click(rect.CenterPoint());
    EXPECT_TRUE(Ran(CmdMeasure));
}

// Without quick access commands the classic application button stays above the panels:
// it ends above the active category, and when the ribbon is minimised it lies wholly in the
// bar that is left.
TEST_F(SceneTest, ApplicationButtonClearsThePanelsWithoutQuickAccess)
{
    m_scene.reset(new Scene);
    m_scene->m_bQuickAccess = FALSE;
    ASSERT_TRUE(m_scene->Build(Scene::Kind::Ribbon));
    Activate(m_scene->m_pFrame);
    Input::WaitIdle();
    CQVTPRibbonBar* pRibbon = m_scene->m_pRibbon.get();
    ASSERT_NE(pRibbon->GetActiveCategory(), nullptr);
    const CRect rectButton = m_scene->m_pMainButton->GetRect();
    EXPECT_FALSE(rectButton.IsRectEmpty());
    EXPECT_LE(rectButton.bottom, pRibbon->GetActiveCategory()->GetRect().top);
    pRibbon->SetMinimized(TRUE);
    Input::WaitIdle();
    CRect rectBar;
    pRibbon->GetClientRect(rectBar);
    CRect rectInside;
    rectInside.IntersectRect(m_scene->m_pMainButton->GetRect(), rectBar);
    EXPECT_EQ(rectInside, m_scene->m_pMainButton->GetRect()) << "the button is cut by the minimised bar";
}

// The key tips shown on the screen, by their keys ("M", "V"...).
std::vector<CString> ShownKeyTips(CQVTPRibbonBar* pRibbon)
{
    std::vector<CString> keys;
    for (int i = 0; i < pRibbon->GetKeyTips().GetSize(); i++)
    {
        CQVTPRibbonKeyTip* pTip = pRibbon->GetKeyTips()[i];
        if (pTip->GetSafeHwnd() != NULL && pTip->IsWindowVisible())
            keys.push_back(pTip->GetKeys());
    }
    return keys;
}
BOOL Shows(const std::vector<CString>& keys, LPCTSTR lpszKey)
{
    return std::find(keys.begin(), keys.end(), CString(lpszKey)) != keys.end();
}

// A quick Alt tap shows the key tips of the category tabs; V opens the View category and
// shows its key tips, O runs Output and ends the key tips with the focus back in the frame.
TEST_F(SceneTest, AltTapShowsTheTabKeyTips)
{
    Build(Scene::Kind::Ribbon);
    CQVTPRibbonBar* pRibbon = m_scene->m_pRibbon.get();
    Input::Tap(VK_MENU);
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), 0);
    std::vector<CString> shown = ShownKeyTips(pRibbon);
    EXPECT_TRUE(Shows(shown, _T("M")) && Shows(shown, _T("V"))) << "the two category tabs show no key tips";
    EXPECT_EQ(CWnd::GetFocus(), pRibbon) << "the letters must reach the ribbon";
    Input::Tap('V');
    EXPECT_EQ(pRibbon->GetActiveCategory(), pRibbon->GetCategory(1)) << "the View category is not active";
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), 1);
    EXPECT_TRUE(Shows(ShownKeyTips(pRibbon), _T("O")));
    Input::Tap('O');
    EXPECT_TRUE(Ran(CmdOutputPane));
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), -1);
    EXPECT_TRUE(ShownKeyTips(pRibbon).empty());
    EXPECT_NE(CWnd::GetFocus(), pRibbon);
}

// Alt held until the key tips show and then let go: they stay, and the letters reach them;
// Escape steps back from the category to the tabs and then ends the key tips; another Alt
// tap while they show ends them too.
TEST_F(SceneTest, AltHeldThenEscapeStepsBack)
{
    Build(Scene::Kind::Ribbon);
    CQVTPRibbonBar* pRibbon = m_scene->m_pRibbon.get();
    Input::Hold(VK_MENU, 450);
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), 0);
    EXPECT_TRUE(Shows(ShownKeyTips(pRibbon), _T("V")));
    Input::Tap('M');
    EXPECT_EQ(pRibbon->GetActiveCategory(), pRibbon->GetCategory(0)) << "the Measure category is not active";
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), 1);
    EXPECT_TRUE(Shows(ShownKeyTips(pRibbon), _T("Z")));
    Input::Tap(VK_ESCAPE);
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), 0);
    EXPECT_TRUE(Shows(ShownKeyTips(pRibbon), _T("M")));
    Input::Tap(VK_ESCAPE);
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), -1);
    EXPECT_TRUE(ShownKeyTips(pRibbon).empty());
    EXPECT_NE(CWnd::GetFocus(), pRibbon);

    Input::Tap(VK_MENU);
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), 0);
    Input::Tap(VK_MENU);
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), -1);
    EXPECT_TRUE(ShownKeyTips(pRibbon).empty());
    EXPECT_NE(CWnd::GetFocus(), pRibbon);
    EXPECT_TRUE(m_scene->m_pFrame->m_ran.empty());
}

// F10 shows the tab key tips as the Alt tap does; M then Z runs Zero. A second F10 ends them.
TEST_F(SceneTest, F10ShowsTheKeyTips)
{
    Build(Scene::Kind::Ribbon);
    CQVTPRibbonBar* pRibbon = m_scene->m_pRibbon.get();
    Input::Tap(VK_F10);
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), 0);
    EXPECT_TRUE(Shows(ShownKeyTips(pRibbon), _T("M")));
    Input::Tap(VK_F10);
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), -1);
    EXPECT_NE(CWnd::GetFocus(), pRibbon);
    Input::Sequence({{VK_F10}, {'M'}, {'Z'}});
    EXPECT_TRUE(Ran(CmdZero));
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), -1);
    EXPECT_TRUE(ShownKeyTips(pRibbon).empty());
}

// Alt+V as a chord goes straight to the View category's key tips; O runs Output. Alt with a
// key no key tip has leaves the ribbon alone.
TEST_F(SceneTest, AltChordGoesStraightToACategory)
{
    Build(Scene::Kind::Ribbon);
    CQVTPRibbonBar* pRibbon = m_scene->m_pRibbon.get();
    Input::Chord({VK_MENU, 'Q'});
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), -1);
    EXPECT_TRUE(ShownKeyTips(pRibbon).empty());
    Input::Chord({VK_MENU, 'V'});
    EXPECT_EQ(pRibbon->GetActiveCategory(), pRibbon->GetCategory(1)) << "the View category is not active";
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), 1);
    EXPECT_TRUE(Shows(ShownKeyTips(pRibbon), _T("O")));
    Input::Tap('O');
    EXPECT_TRUE(Ran(CmdOutputPane));
    EXPECT_EQ(pRibbon->GetKeyboardNavigationLevel(), -1);
}
} // namespace
