// The tasks pane: group layout under two themes, scroll buttons, clicking a task, the
// page history and the saved "Settings" value.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxadv.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRegistry.h"
#include "QVTPTasksPane.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"
#include "QVTPVisualManagerXP.h"
#include "QVTPWorkspace.h"
#include "readypanes_support.h"

namespace
{
const TCHAR kProfile[] = _T("TasksPaneTest");
const TCHAR kKey[] = _T("QVTPTasksPane-321");

// A workspace whose saved state has a chosen version.
class VersionedWorkspace : public CQVTPWorkspace
{
public:
    VersionedWorkspace(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

// An image list of n icons of the given size.
HIMAGELIST Icons(int cx, int cy, int n)
{
    HIMAGELIST h = ::ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, n, 0);
    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, cx * n, cy);
    ::ReleaseDC(NULL, hdcScreen);
    ::ImageList_AddMasked(h, hbm, RGB(255, 0, 255));
    ::DeleteObject(hbm);
    return h;
}

// The text height of a font on the screen.
int TextHeight(CFont& font)
{
    CClientDC dc(NULL);
    CFont* pOld = dc.SelectObject(&font);
    const int cy = dc.GetTextExtent(_T("Files")).cy;
    dc.SelectObject(pOld);
    return cy;
}

class TasksPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        CQVTPVisualManager::GetInstance();
        const CString strClass =
            AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(site.CreateEx(0, strClass, _T("Site"), WS_POPUP, 0, 0, 600, 500, NULL, NULL));
        DeleteKeys();
    }
    void TearDown() override
    {
        site.DestroyWindow();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        DeleteKeys();
    }
    void DeleteKeys()
    {
        CQVTPRegistry reg(FALSE, FALSE);
        reg.DeleteKey(QVTPBuildRegistryPath(_T("QVTPTasksPanes"), kProfile));
    }
    // A pane without caption, so its client is its whole window.
    void Make(CQVTPTasksPane& pane, int cx, int cy, LPCTSTR lpszName = _T("Files"))
    {
        ASSERT_TRUE(pane.CreateWithRect(lpszName, &site, CRect(0, 0, cx, cy), FALSE, 321,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CQVTPDockingControlBar::TabStyleTabbed,
                                        0));
        CRect rect;
        pane.GetClientRect(rect);
        ASSERT_EQ(CRect(0, 0, cx, cy), rect);
    }
    CWnd site;
};

// Two groups (a named one with two links, an unnamed one with a label) on 16-pixel icons.
void FillTwoGroups(CQVTPTasksPane& pane)
{
    HIMAGELIST h = Icons(16, 16, 3);
    pane.SetIcons(h);
    ::ImageList_Destroy(h);
    const int g1 = pane.AddGroup(0, _T("Files"));
    pane.AddTask(g1, _T("Open"), 0, 100);
    pane.AddTask(g1, _T("Save"), 1, 101);
    const int g2 = pane.AddGroup(0, _T(""));
    pane.AddLabel(g2, _T("Ready"), 2);
}

// One unnamed group of ten links on 40-pixel icons.
void FillTenRows(CQVTPTasksPane& pane)
{
    HIMAGELIST h = Icons(40, 40, 1);
    pane.SetIcons(h);
    ::ImageList_Destroy(h);
    const int g = pane.AddGroup(0, _T(""));
    for (int i = 0; i < 10; ++i)
        pane.AddTask(g, _T("Task"), 0, 100 + i);
}
} // namespace

TEST_F(TasksPane, GroupLayoutFollowsTheThemeMetrics)
{
    // Captions and tasks fit their minimum heights: the texts are lower than 16 pixels.
    ASSERT_LT(TextHeight(qvtpGlobalData.FontBold), 18);
    ASSERT_LE(TextHeight(qvtpGlobalData.FontUnderline), 16);
    const int W = 200;
    struct Case
    {
        CRuntimeClass* pTheme;
        CRect caption1, open, save, area1, caption2, ready, area2;
        int nHeight;
    } cases[] = {
        // Margins 12, group offset 15, caption 25, tasks indented 12, icon offset 4.
        {RUNTIME_CLASS(CQVTPVisualManager), CRect(12, 12, W - 12, 37), CRect(24, 41, W - 24, 57),
         CRect(24, 61, W - 24, 77), CRect(12, 37, W - 12, 81), CRect(12, 96, W - 12, 96),
         CRect(24, 100, W - 24, 116), CRect(12, 96, W - 12, 120), 132},
        // Margin 1 and 0, no group offset, task height 20, tasks 2 apart and 3 in.
        {RUNTIME_CLASS(CQVTPVisualManagerVS2012), CRect(0, 1, W, 26), CRect(3, 28, W - 3, 48),
         CRect(3, 50, W - 3, 70), CRect(0, 26, W, 72), CRect(0, 72, W, 72), CRect(3, 74, W - 3, 94),
         CRect(0, 72, W, 96), 97},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pTheme->m_lpszClassName);
        CQVTPVisualManager::SetDefaultManager(c.pTheme);
        CQVTPTasksPane pane;
        Make(pane, W, 400);
        FillTwoGroups(pane);
        EXPECT_EQ(c.caption1, pane.GetGroup(0)->m_rect);
        EXPECT_EQ(c.open, pane.GetTask(0, 0)->m_rect);
        EXPECT_EQ(c.save, pane.GetTask(0, 1)->m_rect);
        EXPECT_EQ(c.area1, pane.GetGroup(0)->m_rectGroup);
        EXPECT_EQ(c.caption2, pane.GetGroup(1)->m_rect);
        EXPECT_EQ(c.ready, pane.GetTask(1, 0)->m_rect);
        EXPECT_EQ(c.area2, pane.GetGroup(1)->m_rectGroup);
        EXPECT_EQ(c.nHeight, pane.ReposTasks(TRUE));
        EXPECT_EQ(0, pane.GetScrollMaximum());
        pane.DestroyWindow();
    }
}

TEST_F(TasksPane, CollapsedGroupKeepsItsCaptionAndABottomGroupSticksToTheEdge)
{
    CQVTPTasksPane pane;
    Make(pane, 200, 400);
    FillTwoGroups(pane);
    pane.SetGroupCollapsed(0, TRUE);
    // Caption as before; the tasks area shrinks to a line under it; the next group moves up
    // by the 44 pixels of the two tasks.
    EXPECT_EQ(CRect(12, 12, 188, 37), pane.GetGroup(0)->m_rect);
    EXPECT_EQ(CRect(12, 36, 188, 36), pane.GetGroup(0)->m_rectGroup);
    EXPECT_TRUE(pane.GetTask(0, 0)->m_rect.IsRectEmpty());
    EXPECT_EQ(CRect(24, 56, 176, 72), pane.GetTask(1, 0)->m_rect);
    pane.DestroyWindow();

    // The last group marked bottom: its area ends at the lower margin (400 - 12).
    CQVTPTasksPane bottom;
    Make(bottom, 200, 400);
    const int g = bottom.AddGroup(0, _T("Files"));
    bottom.AddTask(g, _T("Open"), -1, 100);
    const int gb = bottom.AddGroup(0, _T("Details"), TRUE);
    bottom.AddTask(gb, _T("Size"), -1, 101);
    EXPECT_EQ(388, bottom.GetGroup(1)->m_rectGroup.bottom);
    EXPECT_EQ(bottom.GetGroup(1)->m_rectGroup.top, bottom.GetGroup(1)->m_rect.bottom);
    bottom.DestroyWindow();
}

TEST_F(TasksPane, ScrollButtonsShowOnlyWhereThereIsSomethingToScrollTo)
{
    // Ten tasks of 40-pixel icons: each row is 40 high, every task takes 44 pixels.
    CQVTPTasksPane pane;
    Make(pane, 200, 300);
    FillTenRows(pane);
    pane.RecalcLayout(FALSE);
    const int H = CQVTPMenuGlyphs::Size().cy + 2;
    ASSERT_EQ(H, pane.GetScrollButtonHeight());
    ASSERT_EQ(40, pane.GetRowHeight());
    // Content 12 + 4 + 10 x 44 + 12 = 468 pixels: maximum 468 / 40 - 1 = 10 rows; the
    // visible height 300 - H - 1 holds 7 rows, less one: 6 rows per page.
    ASSERT_LE(H, 19);
    EXPECT_EQ(10, pane.GetScrollMaximum());
    EXPECT_EQ(6, pane.GetRowsPerPage());
    EXPECT_TRUE(pane.GetScrollUpRect().IsRectEmpty());
    EXPECT_EQ(CRect(0, 300 - H, 200, 300), pane.GetScrollDownRect());
    EXPECT_EQ(CRect(0, 0, 200, 300 - H - 1), pane.GetTasksArea());

    // To the bottom: the offset stops at 10 - 6 + 1 = 5 rows; no down button any more.
    pane.SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(5, pane.GetScrollOffset());
    EXPECT_EQ(CRect(0, 1, 200, 1 + H), pane.GetScrollUpRect());
    EXPECT_TRUE(pane.GetScrollDownRect().IsRectEmpty());
    EXPECT_EQ(CRect(0, H + 1, 200, 300), pane.GetTasksArea());
    // Task 7 (index 6) starts at the top margin less 5 rows: H + 1 + 12 - 200 + 4 + 6 x 44.
    EXPECT_EQ(H + 81, pane.GetTask(0, 6)->m_rect.top);

    // One line up: both buttons.
    pane.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(4, pane.GetScrollOffset());
    EXPECT_FALSE(pane.GetScrollUpRect().IsRectEmpty());
    EXPECT_FALSE(pane.GetScrollDownRect().IsRectEmpty());
    // Codes above 7 are ignored; a wheel notch forward is one line up.
    pane.SendMessage(WM_VSCROLL, 8);
    EXPECT_EQ(4, pane.GetScrollOffset());
    pane.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(3, pane.GetScrollOffset());
    pane.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(0, pane.GetScrollOffset());
    EXPECT_TRUE(pane.GetScrollUpRect().IsRectEmpty());
    pane.DestroyWindow();
}

TEST_F(TasksPane, APageWithoutGroupsScrollsNothing)
{
    CQVTPTasksPane pane;
    Make(pane, 200, 100);
    EXPECT_EQ(0, pane.ReposTasks(TRUE));
    EXPECT_EQ(0, pane.GetScrollMaximum());
    EXPECT_TRUE(pane.GetScrollDownRect().IsRectEmpty());
    pane.DestroyWindow();
}

TEST_F(TasksPane, AReleaseOnTheTaskPressedPostsItsCommandAndAPlainLabelIsNeverHot)
{
    CQVTPTasksPane pane;
    Make(pane, 200, 400);
    FillTwoGroups(pane);
    pane.SetOwner(&site);
    const CPoint ptSave = pane.GetTask(0, 1)->m_rect.CenterPoint();
    const LPARAM lp = MAKELPARAM(ptSave.x, ptSave.y);
    pane.SendMessage(WM_MOUSEMOVE, 0, lp);
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lp);
    pane.SendMessage(WM_LBUTTONUP, 0, lp);
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, site.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(101u, LOWORD(msg.wParam));
    EXPECT_EQ(0, msg.lParam);

    // The label "Ready" has no command: no hit, no click.
    const CPoint ptReady = pane.GetTask(1, 0)->m_rect.CenterPoint();
    EXPECT_TRUE(pane.TaskHitTest(ptReady) == NULL);
    const LPARAM lpReady = MAKELPARAM(ptReady.x, ptReady.y);
    pane.SendMessage(WM_MOUSEMOVE, 0, lpReady);
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lpReady);
    pane.SendMessage(WM_LBUTTONUP, 0, lpReady);
    EXPECT_FALSE(::PeekMessage(&msg, site.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));

    // A click on the caption collapses the group.
    const CPoint ptCaption = pane.GetGroup(0)->m_rect.CenterPoint();
    const LPARAM lpCaption = MAKELPARAM(ptCaption.x, ptCaption.y);
    pane.SendMessage(WM_MOUSEMOVE, 0, lpCaption);
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lpCaption);
    pane.SendMessage(WM_LBUTTONUP, 0, lpCaption);
    EXPECT_TRUE(pane.GetGroup(0)->m_bIsCollapsed);
    pane.DestroyWindow();
}

namespace
{
// Dark pixels (text) of a painted pane inside a rectangle.
int CountInk(CQVTPTasksPane& pane, const CRect& rectBand)
{
    ClientPicture picture(pane);
    int nInk = 0;
    for (int y = rectBand.top; y < rectBand.bottom; ++y)
        for (int x = rectBand.left; x < rectBand.right; ++x)
        {
            const COLORREF clr = picture.Pixel(x, y);
            if (GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 3 * 100)
                ++nInk;
        }
    return nInk;
}
} // namespace

TEST_F(TasksPane, LinksAndLabelsWrapEachByTheirOwnSwitch)
{
    // About 250 pixels of text against 131 beside the icon (200 less margins 12, indents 12,
    // the 16-pixel icon and its gap of 5): a wrapped text takes at least two lines.
    const CString strLong = _T("Alpha beta gamma delta epsilon zeta eta theta");
    struct Case
    {
        BOOL bWrapLinks, bWrapLabels;
    } cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}};
    // One line is as high as the 16-pixel icons, or the theme's task height of 20.
    struct Theme
    {
        CRuntimeClass* pClass;
        int nOneLine;
    } themes[] = {{RUNTIME_CLASS(CQVTPVisualManager), 16},
                  {RUNTIME_CLASS(CQVTPVisualManagerXP), 16},
                  {RUNTIME_CLASS(CQVTPVisualManagerVS2012), 20}};
    for (const Theme& t : themes)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << t.pClass->m_lpszClassName << " links " << c.bWrapLinks << " labels "
                                            << c.bWrapLabels);
            CQVTPVisualManager::SetDefaultManager(t.pClass);
            CQVTPTasksPane pane;
            Make(pane, 200, 400);
            HIMAGELIST h = Icons(16, 16, 1);
            pane.SetIcons(h);
            ::ImageList_Destroy(h);
            pane.m_bWrapTasks = c.bWrapLinks;
            pane.m_bWrapLabels = c.bWrapLabels;
            const int g = pane.AddGroup(0, _T(""));
            pane.AddLabel(g, strLong);
            pane.AddTask(g, strLong, -1, 100);
            const CRect rects[] = {pane.GetTask(0, 0)->m_rect, pane.GetTask(0, 1)->m_rect};
            const BOOL abWrapped[] = {c.bWrapLabels, c.bWrapLinks};
            for (int i = 0; i < 2; ++i)
            {
                SCOPED_TRACE(i == 0 ? "label" : "link");
                if (!abWrapped[i])
                {
                    EXPECT_EQ(t.nOneLine, rects[i].Height());
                    continue;
                }
                EXPECT_GT(rects[i].Height(), t.nOneLine);
                // The text goes on below the first line's height.
                EXPECT_GT(CountInk(pane, CRect(rects[i].left, rects[i].top + t.nOneLine, rects[i].right,
                                               rects[i].bottom)),
                          0);
            }
            pane.DestroyWindow();
        }
}

TEST_F(TasksPane, HistoryGoesBackThroughTheVisitsAndDropsForwardEntries)
{
    CQVTPTasksPane pane;
    Make(pane, 200, 300);
    for (int i = 1; i <= 3; ++i)
        pane.AddPage(CString(_T("Page ")) + CString((TCHAR)(_T('0') + i)));
    pane.SetActivePage(1);
    pane.SetActivePage(2);
    pane.SetActivePage(1);
    const int anBack[] = {2, 1, 0};
    for (int nExpected : anBack)
    {
        pane.GoBack();
        EXPECT_EQ(nExpected, pane.GetActivePage());
    }
    EXPECT_FALSE(pane.CanGoBack());
    // Forward retraces; a new visit after going back drops the forward entries.
    pane.SendMessage(WM_COMMAND, CQVTPTasksPane::CmdForward);
    EXPECT_EQ(1, pane.GetActivePage());
    pane.SetActivePage(3);
    ASSERT_EQ(3, pane.GetHistory().GetSize());
    EXPECT_EQ(0u, pane.GetHistory()[0]);
    EXPECT_EQ(1u, pane.GetHistory()[1]);
    EXPECT_EQ(3u, pane.GetHistory()[2]);
    EXPECT_FALSE(pane.CanGoForward());
    pane.SendMessage(WM_COMMAND, CQVTPTasksPane::CmdHome);
    EXPECT_EQ(0, pane.GetActivePage());
    // More than one page: the window text is the pane caption, not the page name.
    CString strText;
    pane.GetWindowText(strText);
    EXPECT_EQ(CString(_T("Files")), strText);
    pane.DestroyWindow();
}

TEST_F(TasksPane, HistoryKeepsTheLastTenVisits)
{
    CQVTPTasksPane pane;
    Make(pane, 200, 300);
    for (int i = 1; i <= 10; ++i)
        pane.AddPage(_T("Page"));
    // The first page and nine visits fill the history.
    for (int i = 1; i <= 9; ++i)
        pane.SetActivePage(i);
    ASSERT_EQ(10, pane.GetHistory().GetSize());
    EXPECT_EQ(9, pane.GetHistoryPosition());
    // One more visit drops page 0.
    pane.SetActivePage(10);
    ASSERT_EQ(10, pane.GetHistory().GetSize());
    EXPECT_EQ(1u, pane.GetHistory()[0]);
    EXPECT_EQ(10u, pane.GetHistory()[9]);
    int nSteps = 0;
    while (pane.CanGoBack())
    {
        pane.GoBack();
        ++nSteps;
    }
    EXPECT_EQ(9, nSteps);
    EXPECT_EQ(1, pane.GetActivePage());
    pane.DestroyWindow();
}

TEST_F(TasksPane, SinglePageShowsItsNameAsWindowText)
{
    CQVTPTasksPane pane;
    Make(pane, 200, 300, _T(""));
    // An unnamed pane's first page is "Tasks Pane".
    EXPECT_EQ(CString(_T("Tasks Pane")), pane.GetPageName(0));
    pane.SetCaption(_T("Station"));
    CString strText;
    pane.GetWindowText(strText);
    EXPECT_EQ(CString(_T("Tasks Pane")), strText);
    EXPECT_EQ(CString(_T("Station")), pane.GetCaption());
    pane.DestroyWindow();
}

namespace
{
// A saved pane: three pages, page 2 shown, metrics 1..11, caption "Station".
void SaveSample(CQVTPTasksPane& pane)
{
    pane.AddPage(_T("Rolls"));
    pane.AddPage(_T("Strip"));
    const int an[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    pane.SetMetrics(an);
    pane.SetActivePage(2);
    pane.SetCaption(_T("Station"));
    ASSERT_TRUE(pane.SaveState(kProfile));
}
} // namespace

TEST_F(TasksPane, SettingsRoundTripIsGatedByTheSavedVersion)
{
    {
        CQVTPTasksPane saved;
        Make(saved, 200, 300);
        SaveSample(saved);
        saved.DestroyWindow();
    }
    struct Case
    {
        int nMajor, nMinor;
        BOOL bPages, bCaption;
    } cases[] = {
        {6, 5, TRUE, TRUE},   // 0x60500: everything
        {6, 4, TRUE, FALSE},  // 0x60400: not the caption
        {6, 2, FALSE, FALSE}, // 0x60200: only the docking state
        {7, 0, FALSE, FALSE}, // 0x70000: excluded
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nMajor << "." << c.nMinor);
        VersionedWorkspace workspace(c.nMajor, c.nMinor);
        CQVTPTasksPane pane;
        Make(pane, 200, 300, _T("First"));
        pane.AddPage(_T("A"));
        pane.AddPage(_T("B"));
        EXPECT_TRUE(pane.LoadState(kProfile));
        int an[11];
        pane.GetMetrics(an);
        // Task height (7) and tasks vertical offset (8) are not saved.
        const int anSaved[11] = {1, 2, 3, 4, 5, 6, -1, -1, 9, 10, 11};
        const int anNone[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        const int* pExpected = c.bPages ? anSaved : anNone;
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(pExpected[i], an[i]) << "metric " << i;
        EXPECT_EQ(c.bPages ? 2 : 0, pane.GetActivePage());
        EXPECT_EQ(CString(c.bPages ? _T("Strip") : _T("B")), pane.GetPageName(2));
        EXPECT_EQ(CString(c.bCaption ? _T("Station") : _T("First")), pane.GetCaption());
        pane.DestroyWindow();
    }
}

TEST_F(TasksPane, SettingsKeepPageNamesOfAnotherCountAndRefuseDamagedValues)
{
    VersionedWorkspace workspace(6, 5);
    {
        CQVTPTasksPane saved;
        Make(saved, 200, 300);
        SaveSample(saved);
        saved.DestroyWindow();
    }
    // Two pages here, three saved: the names stay; page 2 is out of range and becomes 0.
    {
        CQVTPTasksPane pane;
        Make(pane, 200, 300, _T("First"));
        pane.AddPage(_T("A"));
        EXPECT_TRUE(pane.LoadState(kProfile));
        EXPECT_EQ(CString(_T("A")), pane.GetPageName(1));
        EXPECT_EQ(0, pane.GetActivePage());
        pane.DestroyWindow();
    }

    // Read the value back and damage it.
    CQVTPRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(QVTPBuildRegistryPath(_T("QVTPTasksPanes"), kProfile) + kKey));
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    ASSERT_TRUE(reg.ReadBinary(_T("Settings"), &pData, &nBytes));
    std::vector<BYTE> bytes(pData, pData + nBytes);
    delete[] pData;
    // The nine saved metrics 1..6, 9, 10, 11 follow the docking pane's own record.
    const int anStored[9] = {1, 2, 3, 4, 5, 6, 9, 10, 11};
    const BYTE* pFound = std::search(bytes.data(), bytes.data() + bytes.size(),
                                     reinterpret_cast<const BYTE*>(anStored),
                                     reinterpret_cast<const BYTE*>(anStored) + sizeof(anStored));
    ASSERT_NE(bytes.data() + bytes.size(), pFound);
    const size_t nMetrics = static_cast<size_t>(pFound - bytes.data());
    auto Write = [&](const std::vector<BYTE>& value) {
        CQVTPRegistry w(FALSE, FALSE);
        ASSERT_TRUE(w.CreateKey(QVTPBuildRegistryPath(_T("QVTPTasksPanes"), kProfile) + kKey));
        ASSERT_TRUE(w.WriteBinary(_T("Settings"), value.data(), static_cast<UINT>(value.size())));
    };

    // A huge horizontal margin (the second metric) falls back to the theme's value.
    std::vector<BYTE> huge = bytes;
    ASSERT_EQ(2, *reinterpret_cast<int*>(&huge[nMetrics + 4]));
    *reinterpret_cast<int*>(&huge[nMetrics + 4]) = 100000;
    Write(huge);
    {
        CQVTPTasksPane pane;
        Make(pane, 200, 300);
        pane.AddPage(_T("A"));
        pane.AddPage(_T("B"));
        EXPECT_TRUE(pane.LoadState(kProfile));
        int an[11];
        pane.GetMetrics(an);
        EXPECT_EQ(1, an[0]);
        EXPECT_EQ(-1, an[1]);
        EXPECT_EQ(3, an[2]);
        EXPECT_EQ(2, pane.GetActivePage());
        pane.DestroyWindow();
    }

    // Cut inside the page names: nothing of the record is applied.
    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + nMetrics + 36 + 4 + 8);
    Write(cut);
    {
        CQVTPTasksPane pane;
        Make(pane, 200, 300);
        pane.AddPage(_T("A"));
        pane.AddPage(_T("B"));
        EXPECT_TRUE(pane.LoadState(kProfile));
        int an[11];
        pane.GetMetrics(an);
        EXPECT_EQ(-1, an[0]);
        EXPECT_EQ(-1, an[8]);
        EXPECT_EQ(0, pane.GetActivePage());
        EXPECT_EQ(CString(_T("A")), pane.GetPageName(1));
        pane.DestroyWindow();
    }
}

TEST_F(TasksPane, LoadingWithoutASavedValueAnswersFalse)
{
    VersionedWorkspace workspace(6, 5);
    CQVTPTasksPane pane;
    Make(pane, 200, 300);
    // Id 999 was never saved.
    EXPECT_FALSE(pane.LoadState(kProfile, 999));
    pane.DestroyWindow();
}

TEST_F(TasksPane, KeyboardFocusWalksCaptionsAndEnabledTasks)
{
    CQVTPTasksPane pane;
    Make(pane, 200, 400);
    const int g1 = pane.AddGroup(0, _T("Files"));
    pane.AddTask(g1, _T("Open"), -1, 100);
    pane.AddTask(g1, _T("Save"), -1, 101);
    pane.AddSeparator(g1);
    pane.AddTask(g1, _T("Export"), -1, 102);
    pane.GetTask(g1, 3)->m_bEnabled = FALSE;
    const int g2 = pane.AddGroup(0, _T(""));
    pane.AddLabel(g2, _T("Ready"));
    const int g3 = pane.AddGroup(0, _T("Tools"));
    pane.AddTask(g3, _T("Gap"), -1, 103);
    pane.SetGroupCollapsed(g3, TRUE);
    // Expected stops, by (group, task) with task -1 for the caption; the separator, the
    // disabled task and the collapsed group's task are skipped.
    struct Stop
    {
        int nGroup, nTask;
    };
    auto Check = [&](const Stop& s) {
        if (s.nTask < 0)
        {
            EXPECT_EQ(pane.GetGroup(s.nGroup), pane.GetFocusedGroup());
            EXPECT_TRUE(pane.GetFocusedTask() == NULL);
        }
        else
        {
            EXPECT_EQ(pane.GetTask(s.nGroup, s.nTask), pane.GetFocusedTask());
            EXPECT_TRUE(pane.GetFocusedGroup() == NULL);
        }
    };
    const Stop down[] = {{0, -1}, {0, 0}, {0, 1}, {1, 0}, {2, -1}, {2, -1}};
    for (const Stop& s : down)
    {
        SCOPED_TRACE(testing::Message() << "down to " << s.nGroup << "," << s.nTask);
        pane.SendMessage(WM_KEYDOWN, VK_DOWN);
        Check(s);
    }
    // Right expands the focused group; its task is then next.
    pane.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_FALSE(pane.GetGroup(2)->m_bIsCollapsed);
    pane.SendMessage(WM_KEYDOWN, VK_DOWN);
    Check({2, 0});
    const Stop up[] = {{2, -1}, {1, 0}, {0, 1}, {0, 0}, {0, -1}, {0, -1}};
    for (const Stop& s : up)
    {
        SCOPED_TRACE(testing::Message() << "up to " << s.nGroup << "," << s.nTask);
        pane.SendMessage(WM_KEYDOWN, VK_UP);
        Check(s);
    }
    // Enter on a caption toggles it; on a task it posts the command.
    pane.SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_TRUE(pane.GetGroup(0)->m_bIsCollapsed);
    pane.SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(pane.GetGroup(0)->m_bIsCollapsed);
    pane.SendMessage(WM_KEYDOWN, VK_DOWN);
    pane.SetOwner(&site);
    pane.SendMessage(WM_KEYDOWN, VK_RETURN);
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, site.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(100u, LOWORD(msg.wParam));
    pane.DestroyWindow();
}

namespace
{
clock_t g_now = 0;
clock_t FakeClock() { return g_now; }

// Records the end of the animation's timer.
class AnimatedPane : public CQVTPTasksPane
{
public:
    void OnAnimationDone(CQVTPTasksGroup* pGroup) override
    {
        bDone = TRUE;
        pDoneGroup = pGroup;
    }
    BOOL bDone = FALSE;
    CQVTPTasksGroup* pDoneGroup = NULL;
};

// Rows of 24 pixels: 24-pixel icons, task height 24, no margins or offsets, 20-pixel
// captions. Group 0 "Files" has n links (area 24 x n under a caption at 0..20), group 1
// "Tools" one link below it.
class TasksAnimation : public TasksPane
{
protected:
    void SetUp() override
    {
        TasksPane::SetUp();
        oldClock = CQVTPTasksPane::Clock;
        CQVTPTasksPane::Clock = &FakeClock;
        g_now = 1000;
    }
    void TearDown() override
    {
        if (pane.GetSafeHwnd() != NULL)
            pane.DestroyWindow();
        CQVTPTasksPane::Clock = oldClock;
        qvtpGlobalData.IsRemoteSession = FALSE;
        TasksPane::TearDown();
    }
    void Fill(int nTasks)
    {
        Make(pane, 200, 560);
        HIMAGELIST h = Icons(24, 24, 1);
        pane.SetIcons(h);
        ::ImageList_Destroy(h);
        const int anMetrics[11] = {0, 0, 0, 20, 0, 0, 24, 0, 0, 0, 0};
        pane.SetMetrics(anMetrics);
        const int g = pane.AddGroup(0, _T("Files"));
        for (int i = 0; i < nTasks; ++i)
            pane.AddTask(g, _T("Task"), 0, 100 + i);
        pane.AddTask(pane.AddGroup(0, _T("Tools")), _T("Gap"), 0, 200);
        pane.EnableAnimation(TRUE);
        ASSERT_EQ(pane.GetRowHeight(), 24);
        ASSERT_EQ(pane.GetGroup(0)->m_rect, CRect(0, 0, 200, 20));
    }
    void Tick(int nMs)
    {
        g_now += nMs;
        pane.SendMessage(WM_TIMER, CQVTPTasksPane::TimerAnimation);
    }
    int AreaHeight() { return pane.GetGroup(0)->m_rectGroup.Height(); }
    int NextCaptionTop() { return pane.GetGroup(1)->m_rect.top; }

    AnimatedPane pane;
    clock_t (*oldClock)() = NULL;
};

struct AnimationStep
{
    int nMs;          // since the last tick
    int nAnimated;    // animated height after the tick
    int nArea;        // height of the group's area
    int nNextTop;     // top of the following caption
    BOOL bRunning;    // the group is still animated
};
} // namespace

TEST_F(TasksAnimation, ACollapseShrinksARowPerThirtyMillisecondsUntilBelowZero)
{
    Fill(4);
    ASSERT_EQ(AreaHeight(), 96);
    pane.CollapseGroup(pane.GetGroup(0));
    EXPECT_TRUE(pane.GetGroup(0)->m_bIsCollapsed);
    ASSERT_EQ(pane.GetAnimatedGroup(), pane.GetGroup(0));
    // Starts at its full height; the tasks stay until the ticks take them away.
    EXPECT_EQ(pane.GetAnimatedHeight(), 96);
    EXPECT_EQ(AreaHeight(), 96);
    EXPECT_EQ(NextCaptionTop(), 116);
    // Steps: ticks = ms / 30 rounded; fewer than ten rows move one row per tick.
    const AnimationStep steps[] = {
        {45, 48, 48, 68, TRUE},   // 1.5 ticks -> 2 rows
        {14, 48, 48, 68, TRUE},   // under half a tick: no step
        {30, 24, 24, 44, TRUE},
        {30, 0, 0, 20, TRUE},     // nothing left to show: drawn collapsed
        {30, 0, 0, 20, FALSE},    // below zero: done, state cleared
    };
    for (const AnimationStep& s : steps)
    {
        Tick(s.nMs);
        SCOPED_TRACE(testing::Message() << "after " << s.nMs << " ms");
        EXPECT_EQ(pane.GetAnimatedHeight(), s.nAnimated);
        EXPECT_EQ(AreaHeight(), s.nArea);
        EXPECT_EQ(NextCaptionTop(), s.nNextTop);
        EXPECT_EQ(pane.GetAnimatedGroup() != NULL, !!s.bRunning);
    }
    EXPECT_TRUE(pane.GetTask(0, 3)->m_rect.IsRectEmpty());
    // The next tick finds nothing to animate: the timer stops and the hook is told.
    EXPECT_FALSE(pane.bDone);
    Tick(30);
    EXPECT_TRUE(pane.bDone);
    EXPECT_EQ(pane.pDoneGroup, nullptr);
    EXPECT_FALSE(::KillTimer(pane.GetSafeHwnd(), CQVTPTasksPane::TimerAnimation)) << "timer already gone";
}

TEST_F(TasksAnimation, ALongGroupExpandsInBiggerSteps)
{
    Fill(18);
    pane.SetGroupCollapsed(0, TRUE);
    ASSERT_EQ(pane.GetAnimatedGroup(), nullptr) << "the owner's setter does not animate";
    ASSERT_EQ(NextCaptionTop(), 20);
    pane.CollapseGroup(pane.GetGroup(0));
    EXPECT_FALSE(pane.GetGroup(0)->m_bIsCollapsed);
    ASSERT_EQ(pane.GetAnimatedGroup(), pane.GetGroup(0));
    // Starts at nothing: all 18 rows (432 pixels) are cut off.
    EXPECT_EQ(pane.GetAnimatedHeight(), 0);
    EXPECT_EQ(AreaHeight(), 0);
    EXPECT_EQ(pane.GetHiddenHeight(), 432);
    EXPECT_EQ(NextCaptionTop(), 20);
    // 18 rows: a step is ticks x 18 / 9 + 1 rows.
    const AnimationStep steps[] = {
        {30, 72, 72, 92, TRUE},     // 1 x 2 + 1 = 3 rows
        {60, 192, 192, 212, TRUE},  // 2 x 2 + 1 = 5 rows
        {30, 264, 264, 284, TRUE},
        {30, 336, 336, 356, TRUE},
        {30, 408, 408, 428, TRUE},
        {30, 480, 432, 452, FALSE}, // past the full height: done
    };
    for (const AnimationStep& s : steps)
    {
        Tick(s.nMs);
        SCOPED_TRACE(testing::Message() << "animated " << s.nAnimated);
        if (s.bRunning)
        {
            EXPECT_EQ(pane.GetAnimatedHeight(), s.nAnimated);
        }
        EXPECT_EQ(AreaHeight(), s.nArea);
        EXPECT_EQ(NextCaptionTop(), s.nNextTop);
        EXPECT_EQ(pane.GetAnimatedGroup() != NULL, !!s.bRunning);
    }
    EXPECT_EQ(pane.GetTask(0, 17)->m_rect, CRect(0, 428, 200, 452));
}

TEST_F(TasksAnimation, ASecondCollapseTakesOverAndRemoteSessionsNeverAnimate)
{
    Fill(4);
    pane.CollapseGroup(pane.GetGroup(0));
    Tick(30);
    ASSERT_EQ(AreaHeight(), 72);
    // The other group takes the animation; the first one is simply collapsed.
    pane.CollapseGroup(pane.GetGroup(1));
    EXPECT_EQ(pane.GetAnimatedGroup(), pane.GetGroup(1));
    EXPECT_EQ(pane.GetAnimatedHeight(), 24);
    EXPECT_EQ(AreaHeight(), 0);
    EXPECT_EQ(NextCaptionTop(), 20);

    // Keyboard toggles never animate.
    pane.SetFocusItem(NULL, pane.GetGroup(0));
    pane.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_FALSE(pane.GetGroup(0)->m_bIsCollapsed);
    EXPECT_EQ(AreaHeight(), 96);
    EXPECT_EQ(pane.GetAnimatedGroup(), pane.GetGroup(1));

    // In a remote session the next layout turns the animation off for good.
    qvtpGlobalData.IsRemoteSession = TRUE;
    pane.RecalcLayout(FALSE);
    EXPECT_FALSE(pane.IsAnimationEnabled());
    qvtpGlobalData.IsRemoteSession = FALSE;
    pane.CollapseGroup(pane.GetGroup(0));
    EXPECT_EQ(AreaHeight(), 0);
    EXPECT_EQ(NextCaptionTop(), 20);
}

TEST_F(TasksPane, APanScrollsWholeRowsAndReportsWhatCannotMove)
{
    // The ten 40-pixel rows of the scroll buttons' test: offsets 0 to 5.
    CQVTPTasksPane pane;
    Make(pane, 200, 300);
    FillTenRows(pane);
    ASSERT_EQ(40, pane.GetRowHeight());
    struct Case
    {
        int dy;        // panned distance, positive downwards
        int nOffset;   // offset after the pan
        int nOverPan;  // reported over-pan
    } cases[] = {
        {-30, 0, 0},   // under one row: nothing
        {-90, 2, 0},   // two rows up the content: two rows down the list
        {-400, 5, 0},  // stops at the last offset
        {-40, 5, -40}, // nothing left below
        {200, 0, 0},
        {50, 0, 50},   // nothing left above
    };
    for (const Case& c : cases)
    {
        CSize sizeOverPan(0, 0);
        EXPECT_TRUE(pane.OnGesturePan(CPoint(50, 150), CPoint(50, 150 + c.dy), sizeOverPan));
        EXPECT_EQ(pane.GetScrollOffset(), c.nOffset) << c.dy;
        EXPECT_EQ(sizeOverPan.cy, c.nOverPan) << c.dy;
    }
    pane.DestroyWindow();
}

namespace
{
class CursorAt : public CQVTPInputSource
{
public:
    CPoint GetCursorPos() override { return pt; }
    CPoint pt;
};

struct AccAnswer
{
    std::wstring strName;
    long nRole;
    long nState;
    CRect rect;
};

AccAnswer Ask(CQVTPTasksPane& pane, long nChild)
{
    AccAnswer a;
    BSTR name = NULL;
    if (pane.get_accName(AccChild(nChild), &name) == S_OK && name != NULL)
        a.strName = name;
    ::SysFreeString(name);
    VARIANT v;
    pane.get_accRole(AccChild(nChild), &v);
    a.nRole = v.lVal;
    pane.get_accState(AccChild(nChild), &v);
    a.nState = v.lVal;
    long x = 0, y = 0, cx = 0, cy = 0;
    pane.accLocation(&x, &y, &cx, &cy, AccChild(nChild));
    a.rect = CRect(x, y, x + cx, y + cy);
    return a;
}
} // namespace

TEST_F(TasksPane, ScreenReadersHearTheItemUnderTheMouseTheFocusedItemOrThePage)
{
    CQVTPTasksPane pane;
    Make(pane, 200, 400, _T("Station"));
    FillTwoGroups(pane);
    EXPECT_TRUE(pane.IsAccessibleRoot());
    CPoint ptOrigin(0, 0);
    pane.ClientToScreen(&ptOrigin);
    auto Screen = [&](CRect rect) {
        rect.OffsetRect(ptOrigin);
        return rect;
    };
    CursorAt cursor;
    CQVTPInputSource::Set(&cursor);
    const CRect rectSave = pane.GetTask(0, 1)->m_rect;
    cursor.pt = Screen(rectSave).CenterPoint();

    const long kHot = 0x10000, kFocus = 0x20000;
    const long kPageTab = 37, kLink = 30, kGrouping = 20, kFocused = 4, kHotFocused = 0x84, kDefault = 256;
    // The pane's first page keeps the default name (the caption comes after creation).
    const AccAnswer page = {L"Tasks Pane", kPageTab, kDefault, Screen(pane.GetTasksArea())};
    struct Case
    {
        int nKeyDowns; // VK_DOWN presses before asking
        long nChild;
        AccAnswer answer;
    } cases[] = {
        {0, kFocus, page}, // nothing focused yet
        {0, kHot, {L"Save", kLink, kHotFocused, Screen(rectSave)}},
        {1, kFocus, {L"Files", kGrouping, kFocused, Screen(pane.GetGroup(0)->m_rect)}},
        {1, kFocus, {L"Open", kLink, kFocused, Screen(pane.GetTask(0, 0)->m_rect)}},
        {0, 12345, page}, // any other id
    };
    for (const Case& c : cases)
    {
        for (int i = 0; i < c.nKeyDowns; ++i)
            pane.SendMessage(WM_KEYDOWN, VK_DOWN);
        const AccAnswer a = Ask(pane, c.nChild);
        EXPECT_EQ(a.strName, c.answer.strName) << c.nChild;
        EXPECT_EQ(a.nRole, c.answer.nRole) << c.answer.strName.c_str();
        EXPECT_EQ(a.nState, c.answer.nState) << c.answer.strName.c_str();
        EXPECT_EQ(a.rect, c.answer.rect) << c.answer.strName.c_str();
    }
    // The mouse off every task and caption: the page.
    cursor.pt = ptOrigin + CPoint(2, 2);
    EXPECT_EQ(Ask(pane, kHot).strName, L"Tasks Pane");
    CQVTPInputSource::Set(NULL);
    pane.DestroyWindow();
}

// A recent-file entry's name for a task is its file title; empty entries, indices outside the
// list and paths that name no file give none.
TEST_F(TasksPane, RecentFileEntriesGiveTheirFileTitles)
{
    CQVTPTasksPane pane;
    CRecentFileList list(0xE110, _T("Recent File List"), _T("File%d"), 4);
    list.Add(_T("C:\\mill\\reports\\"));
    list.Add(_T("C:\\mill\\Strip 4711.vrx"));
    const struct
    {
        int nIndex;
        BOOL bFound;
        LPCTSTR lpszTitle;
    } rows[] = {
        {0, TRUE, _T("Strip 4711.vrx")}, // the newest entry comes first
        {1, FALSE, _T("")},              // a folder: no file title
        {2, FALSE, _T("")},              // an empty entry
        {-1, FALSE, _T("")},
        {4, FALSE, _T("")},
    };
    for (const auto& r : rows)
    {
        CString strName = _T("stale");
        EXPECT_EQ(pane.GetMRUFileName(&list, r.nIndex, strName), r.bFound) << r.nIndex;
        EXPECT_EQ(strName, CString(r.lpszTitle)) << r.nIndex;
    }
    CString strName;
    EXPECT_FALSE(pane.GetMRUFileName(NULL, 0, strName));
}
