// The backstage's recent files list box and recent page: rows, filling from the workspace
// and the recent-file list, clicks, pins, the open dialog of a folder, the page's halves.
#include "QVTPGlobalData.h"
#include "QVTPRecentFilesListBox.h"
#include "QVTPRibbonBackstagePageRecent.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"
#include "canvas.h"

#include <afxadv.h>
#include <afxdlgs.h>
#include <afxdoc.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const UINT kListId = 100;

// An application that records the documents it is asked to open.
class RecordingApp : public CWinApp
{
public:
    RecordingApp() : CWinApp(_T("VornaBackstageTest")) {}
    ~RecordingApp() override
    {
        delete m_pRecentFileList;
        m_pRecentFileList = NULL;
    }
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override
    {
        opened.push_back(lpszFileName);
        return NULL;
    }
    void SetRecent(std::initializer_list<LPCTSTR> paths)
    {
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(57616, _T("Recent File List"), _T("File%d"), 8);
        int i = 0;
        for (LPCTSTR path : paths)
            m_pRecentFileList->m_arrNames[i++] = path;
    }
    std::vector<CString> opened;
};

// A document template whose filter strings are given directly.
class FilterTemplate : public CSingleDocTemplate
{
public:
    FilterTemplate(LPCTSTR name, LPCTSTR ext)
        : CSingleDocTemplate(0, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CView)),
          m_name(name), m_ext(ext)
    {
    }
    BOOL GetDocString(CString& rString, enum DocStringIndex index) const override
    {
        rString = index == filterName ? m_name : index == filterExt ? m_ext : CString();
        return !rString.IsEmpty();
    }
    CString m_name, m_ext;
};

// The top-level frame: keeps the commands posted to it.
class RecordingFrame : public CFrameWnd
{
public:
    BOOL CreateHidden()
    {
        return CreateEx(0, AfxRegisterWndClass(0), _T("frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700), NULL,
                        0);
    }
    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, GetSafeHwnd(), 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    std::vector<UINT> commands;

protected:
    void PostNcDestroy() override {} // a member of the fixture, not on the heap
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
        {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// The view that holds the page: counts the requests to close it.
class ClosingView : public CQVTPRibbonBackstageView
{
public:
    int closes = 0;

protected:
    void PostNcDestroy() override {} // a member of the fixture
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE)
        {
            closes++;
            return 0;
        }
        return CQVTPRibbonBackstageView::WindowProc(message, wParam, lParam);
    }
};

// What the open dialog was asked to show; the hook answers OK with a chosen file.
struct OpenDialogSeen
{
    int shown = 0;
    CString title, initialDir, filter, defExt;
    DWORD flags = 0, filterIndex = 0;
};
OpenDialogSeen g_openSeen;

INT_PTR AFXAPI ChooseFileHook(CCommonDialog* pDialog)
{
    CFileDialog* pFile = DYNAMIC_DOWNCAST(CFileDialog, pDialog);
    if (pFile == NULL)
        return IDCANCEL;
    g_openSeen.shown++;
    g_openSeen.title = pFile->m_ofn.lpstrTitle;
    g_openSeen.initialDir = pFile->m_ofn.lpstrInitialDir;
    g_openSeen.defExt = pFile->m_ofn.lpstrDefExt != NULL ? pFile->m_ofn.lpstrDefExt : _T("");
    g_openSeen.flags = pFile->m_ofn.Flags;
    g_openSeen.filterIndex = pFile->m_ofn.nFilterIndex;
    // "a\0b\0\0" read back as "a|b|".
    for (LPCTSTR p = pFile->m_ofn.lpstrFilter; p != NULL && *p != 0; p += lstrlen(p) + 1)
        g_openSeen.filter += CString(p) + _T("|");
    pFile->SetResultPath(_T("C:\\mill\\chosen.mrc"));
    return IDOK;
}

class BackstageListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::GetInstance();
        m_bScaling = qvtpGlobalData.IsImageScalingOn;
        m_dScale = qvtpGlobalData.ImageScale;
        ASSERT_TRUE(m_frame.CreateHidden());
        ASSERT_TRUE(m_view.CreateEx(0, AfxRegisterWndClass(0), _T("view"), WS_CHILD, CRect(0, 0, 800, 600),
                                    &m_frame, 1));
        ASSERT_TRUE(m_page.CreateEx(0, AfxRegisterWndClass(0), _T("page"), WS_CHILD, CRect(0, 0, 700, 500), &m_view,
                                    2));
        g_openSeen = OpenDialogSeen();
        m_oldHook = AfxSetCommonDialogHook(&ChooseFileHook);
    }
    void TearDown() override
    {
        AfxSetCommonDialogHook(m_oldHook);
        if (m_list.GetSafeHwnd() != NULL)
            m_list.DestroyWindow();
        m_frame.DestroyWindow();
        qvtpGlobalData.IsImageScalingOn = m_bScaling;
        qvtpGlobalData.ImageScale = m_dScale;
    }
    void CreateList(BOOL bFolders = FALSE)
    {
        m_list.SetFoldersMode(bFolders);
        ASSERT_TRUE(m_list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                  CRect(0, 0, 400, 400), &m_page, kListId));
    }
    CString Text(int row)
    {
        CString s;
        m_list.GetText(row, s);
        return s;
    }
    // A click in the middle of a row, or on its pin.
    void Click(int row, BOOL bOnPin = FALSE)
    {
        CRect rect;
        ASSERT_NE(m_list.GetItemRect(row, rect), LB_ERR);
        const CPoint pt(bOnPin ? rect.right - 4 : rect.CenterPoint().x, rect.CenterPoint().y);
        m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    RecordingApp m_app;
    RecordingFrame m_frame;
    ClosingView m_view;
    CWnd m_page;
    CQVTPRecentFilesListBox m_list;
    AFX_COMMONDIALOG_HOOK m_oldHook = NULL;
    BOOL m_bScaling = FALSE;
    double m_dScale = 1.0;
};

} // namespace

// ---- rows -------------------------------------------------------------------------------------

TEST_F(BackstageListTest, RowsShowTitleAndFolderAndGiveBackTheirPath)
{
    struct Case
    {
        BOOL folders;
        LPCTSTR path, text, rowPath;
    } cases[] = {
        {FALSE, _T("C:\\mill\\coil 7.txt"), _T("coil 7.txt\nC:\\mill\\"), _T("C:\\mill\\coil 7.txt")},
        {TRUE, _T("C:\\mill\\coil 7.txt"), _T("mill\nC:\\mill\\"), _T("C:\\mill\\")},
        // A folder given with its trailing backslash shows its own name, not an empty title.
        {TRUE, _T("C:\\mill\\stands\\"), _T("stands\nC:\\mill\\stands\\"), _T("C:\\mill\\stands\\")},
        {TRUE, _T("D:\\"), _T("D:\nD:\\"), _T("D:\\")},
        {FALSE, _T("C:\\logs/gauge.csv"), _T("gauge.csv\nC:\\logs/"), _T("C:\\logs/gauge.csv")},
        {FALSE, _T("E:plain.txt"), _T("plain.txt\nE:"), _T("E:plain.txt")},
    };
    CreateList();
    for (const Case& c : cases)
    {
        m_list.SetFoldersMode(c.folders);
        m_list.ResetContent();
        const int row = m_list.AddPath(c.path, 5);
        ASSERT_EQ(row, 0) << c.path;
        EXPECT_EQ(Text(row), CString(c.text)) << c.path;
        EXPECT_EQ(m_list.GetItemPath(row), CString(c.rowPath)) << c.path;
        EXPECT_EQ(m_list.GetItemData(row), 5u) << c.path;
        // Wine's shell gives generic icons: a real icon or none.
        HICON hIcon = m_list.GetItemIcon(row);
        ICONINFO info = {};
        EXPECT_TRUE(hIcon == NULL || ::GetIconInfo(hIcon, &info)) << c.path;
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
    }
}

TEST_F(BackstageListTest, EmptyAndRepeatedPathsAreRefused)
{
    CreateList();
    EXPECT_EQ(m_list.AddPath(_T("")), -1);
    EXPECT_EQ(m_list.AddPath(NULL), -1);
    EXPECT_EQ(m_list.AddPath(_T("C:\\a\\b.txt")), 0);
    EXPECT_EQ(m_list.AddPath(_T("C:\\a\\b.txt"), 57616), -1); // the same text: once
    EXPECT_EQ(m_list.AddPath(_T("C:\\A\\b.txt")), 1);          // another text is another row
    EXPECT_EQ(m_list.GetCount(), 2);
    // A row without a line break has no path.
    const int plain = m_list.AddString(_T("no break"));
    EXPECT_EQ(m_list.GetItemPath(plain), CString());
}

TEST_F(BackstageListTest, RowHeightFitsTwoLinesOrTheIconWhicheverIsTaller)
{
    CreateList();
    const int text = m_list.GetTextHeight();
    struct Case
    {
        BOOL scaling;
        double scale;
        int icon;
    } cases[] = {{FALSE, 1.0, 32}, {TRUE, 1.0, 32}, {TRUE, 1.5, 48}, {TRUE, 2.0, 64}, {TRUE, 1.25, 40}};
    for (const Case& c : cases)
    {
        qvtpGlobalData.IsImageScalingOn = c.scaling;
        qvtpGlobalData.ImageScale = c.scale;
        m_list.FillList();
        EXPECT_EQ(CQVTPRecentFilesListBox::GetIconSize(), c.icon) << c.scale;
        EXPECT_EQ(m_list.GetItemHeight(0), (UINT)std::max(text * 5 / 2, c.icon + 4)) << c.scale;
    }
}

// ---- filling ----------------------------------------------------------------------------------

TEST_F(BackstageListTest, FillListsPinnedThenRecentOnceEachWithTheirCommands)
{
    CQVTPWorkspace workspace;
    workspace.GetPinnedPaths(TRUE).Add(_T("C:\\p\\pinned.txt"));
    workspace.GetPinnedPaths(TRUE).Add(_T("C:\\r\\both.txt"));
    workspace.GetPinnedPaths(FALSE).Add(_T("E:\\w\\"));
    m_app.SetRecent({_T("C:\\r\\both.txt"), _T("C:\\r\\recent.txt"), _T(""), _T("D:\\x\\late.txt")});

    struct Row
    {
        LPCTSTR text;
        BOOL pinned, separator;
        DWORD_PTR data;
    };
    const std::vector<Row> files = {
        {_T("pinned.txt\nC:\\p\\"), TRUE, FALSE, 0},
        {_T("both.txt\nC:\\r\\"), TRUE, FALSE, 0}, // pinned and recent: listed once, as pinned
        {_T(""), FALSE, TRUE, 0},
        {_T("recent.txt\nC:\\r\\"), FALSE, FALSE, 57617},
        {_T("late.txt\nD:\\x\\"), FALSE, FALSE, 57619}, // the empty entry 2 is skipped
    };
    const std::vector<Row> folders = {
        {_T("w\nE:\\w\\"), TRUE, FALSE, 0},
        {_T(""), FALSE, TRUE, 0},
        {_T("r\nC:\\r\\"), FALSE, FALSE, 57616}, // both recent files of C:\r share one row
        {_T("x\nD:\\x\\"), FALSE, FALSE, 57619},
    };
    for (BOOL bFolders : {FALSE, TRUE})
    {
        if (m_list.GetSafeHwnd() == NULL)
            CreateList(bFolders);
        m_list.SetFoldersMode(bFolders);
        m_list.FillList();
        const std::vector<Row>& rows = bFolders ? folders : files;
        ASSERT_EQ(m_list.GetCount(), (int)rows.size()) << bFolders;
        for (int i = 0; i < (int)rows.size(); i++)
        {
            EXPECT_EQ(m_list.IsSeparatorItem(i), rows[i].separator) << bFolders << " row " << i;
            if (rows[i].separator)
            {
                EXPECT_EQ(m_list.GetItemIcon(i), (HICON)NULL);
                continue;
            }
            EXPECT_EQ(Text(i), CString(rows[i].text)) << bFolders << " row " << i;
            EXPECT_EQ(m_list.IsItemPinned(i), rows[i].pinned) << bFolders << " row " << i;
            EXPECT_EQ(m_list.GetItemData(i), rows[i].data) << bFolders << " row " << i;
        }
    }
}

TEST_F(BackstageListTest, NoSeparatorWithoutPinnedPathsOrWithoutRecentFiles)
{
    CreateList();
    // Without a workspace: the recent files alone.
    m_app.SetRecent({_T("C:\\r\\a.txt")});
    m_list.FillList();
    ASSERT_EQ(m_list.GetCount(), 1);
    EXPECT_EQ(Text(0), CString(_T("a.txt\nC:\\r\\")));

    // Pinned paths and no recent files: the separator left last goes.
    CQVTPWorkspace workspace;
    workspace.GetPinnedPaths(TRUE).Add(_T("C:\\p\\pinned.txt"));
    m_app.SetRecent({});
    m_list.FillList();
    ASSERT_EQ(m_list.GetCount(), 1);
    EXPECT_FALSE(m_list.IsSeparatorItem(0));
    EXPECT_EQ(Text(0), CString(_T("pinned.txt\nC:\\p\\")));
}

// ---- clicks -----------------------------------------------------------------------------------

TEST_F(BackstageListTest, ClickingARecentRowRunsItsCommandAndClosesTheView)
{
    CQVTPWorkspace workspace;
    workspace.GetPinnedPaths(TRUE).Add(_T("C:\\p\\pinned.txt"));
    m_app.SetRecent({_T("C:\\r\\first.txt"), _T("C:\\r\\second.txt")});
    CreateList();
    m_list.FillList();
    ASSERT_EQ(m_list.GetCount(), 4); // pinned, separator, first, second

    Click(3);
    m_frame.Pump();
    EXPECT_EQ(m_frame.commands, std::vector<UINT>({57617}));
    EXPECT_EQ(m_view.closes, 1);
    EXPECT_TRUE(m_app.opened.empty());

    // A pinned row has no command: the application opens its path.
    Click(0);
    m_frame.Pump();
    EXPECT_EQ(m_frame.commands.size(), 1u);
    EXPECT_EQ(m_view.closes, 2);
    EXPECT_EQ(m_app.opened, std::vector<CString>({_T("C:\\p\\pinned.txt")}));

    // Enter on the selection does the same; with no selection nothing runs, still handled.
    m_list.SetCurSel(2);
    EXPECT_TRUE(m_list.ActivateSelection());
    m_frame.Pump();
    EXPECT_EQ(m_frame.commands, std::vector<UINT>({57617, 57616}));
    m_list.SetCurSel(-1);
    EXPECT_TRUE(m_list.ActivateSelection());
    EXPECT_EQ(m_view.closes, 3);
}

TEST_F(BackstageListTest, ClickingAFolderOffersItsFilesThroughTheOpenDialog)
{
    m_app.AddDocTemplate(new FilterTemplate(_T("Mill Records (*.mrc)"), _T(".mrc")));
    m_app.AddDocTemplate(new FilterTemplate(_T("No Extension"), _T("")));
    m_app.AddDocTemplate(new FilterTemplate(_T("Gauge Logs (*.glg)"), _T(".glg")));
    m_app.SetRecent({_T("C:\\mill\\coil.mrc")});
    CreateList(TRUE);
    m_list.FillList();
    ASSERT_EQ(m_list.GetCount(), 1);

    Click(0);
    EXPECT_EQ(m_view.closes, 1);
    ASSERT_EQ(g_openSeen.shown, 1);
    EXPECT_EQ(g_openSeen.title, CString(_T("Open")));
    EXPECT_EQ(g_openSeen.initialDir, CString(_T("C:\\mill\\")));
    EXPECT_EQ(g_openSeen.filter,
              CString(_T("Mill Records (*.mrc)|*.mrc|Gauge Logs (*.glg)|*.glg|All Files (*.*)|*.*|")));
    EXPECT_EQ(g_openSeen.defExt, CString(_T("mrc")));
    EXPECT_EQ(g_openSeen.filterIndex, 1u);
    EXPECT_EQ(g_openSeen.flags & (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER),
              (DWORD)(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER));
    EXPECT_EQ(m_app.opened, std::vector<CString>({_T("C:\\mill\\chosen.mrc")}));
    EXPECT_TRUE(m_frame.commands.empty());

    // Without templates only all files are offered, with no default extension.
    CString strExt = _T("x");
    delete m_app.m_pDocManager;
    m_app.m_pDocManager = NULL;
    EXPECT_EQ(CQVTPRecentFilesListBox::BuildOpenFilter(strExt), CString(_T("All Files (*.*)|*.*||")));
    EXPECT_EQ(strExt, CString());
}

TEST_F(BackstageListTest, PinClicksUpdateTheWorkspaceAndRefillWithTheRowSelected)
{
    m_app.SetRecent({_T("C:\\r\\a.txt"), _T("C:\\r\\b.txt")});
    CreateList();
    m_list.EnablePins(TRUE);
    {
        CQVTPWorkspace workspace;
        m_list.FillList();
        ASSERT_EQ(m_list.GetCount(), 2);
        Click(1, TRUE); // pin b.txt
        ASSERT_EQ(workspace.GetPinnedPaths(TRUE).GetSize(), 1);
        EXPECT_EQ(workspace.GetPinnedPaths(TRUE)[0], CString(_T("C:\\r\\b.txt")));
        // Refilled: b.txt pinned first, separator, then a.txt; the pinned row selected.
        ASSERT_EQ(m_list.GetCount(), 3);
        EXPECT_EQ(Text(0), CString(_T("b.txt\nC:\\r\\")));
        EXPECT_TRUE(m_list.IsItemPinned(0));
        EXPECT_EQ(m_list.GetCurSel(), 0);
        EXPECT_EQ(m_view.closes, 0); // a pin click opens nothing

        Click(0, TRUE); // unpin it again
        EXPECT_EQ(workspace.GetPinnedPaths(TRUE).GetSize(), 0);
        ASSERT_EQ(m_list.GetCount(), 2);
        EXPECT_FALSE(m_list.IsItemPinned(0));
        EXPECT_FALSE(m_list.IsItemPinned(1));
        EXPECT_EQ(m_list.GetCurSel(), 1); // b.txt, back in its recent place
    }
    // Without a workspace only the row's pin flips.
    Click(0, TRUE);
    EXPECT_TRUE(m_list.IsItemPinned(0));
    EXPECT_EQ(m_list.GetCount(), 2);
    Click(0, TRUE);
    EXPECT_FALSE(m_list.IsItemPinned(0));
    EXPECT_TRUE(m_app.opened.empty());
}

TEST_F(BackstageListTest, HoverStaysOnThePressedRowUntilTheButtonIsReleased)
{
    m_app.SetRecent({_T("C:\\r\\a.txt"), _T("C:\\r\\b.txt"), _T("C:\\r\\c.txt")});
    CreateList();
    m_list.FillList();
    CRect row0, row2;
    m_list.GetItemRect(0, row0);
    m_list.GetItemRect(2, row2);
    auto move = [this](CPoint pt, WPARAM keys) { m_list.SendMessage(WM_MOUSEMOVE, keys, MAKELPARAM(pt.x, pt.y)); };
    move(row0.CenterPoint(), 0);
    EXPECT_EQ(m_list.GetHotItem(), 0);
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row0.CenterPoint().x, row0.CenterPoint().y));
    move(row2.CenterPoint(), MK_LBUTTON);
    EXPECT_EQ(m_list.GetHotItem(), 0);
    m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row2.CenterPoint().x, row2.CenterPoint().y));
    ::ReleaseCapture();
    move(row2.CenterPoint(), 0);
    EXPECT_EQ(m_list.GetHotItem(), 2);
}

// ---- the recent page --------------------------------------------------------------------------

namespace {

class RecentPageTest : public BackstageListTest
{
protected:
    // The page in the view, created with the given flags.
    std::unique_ptr<CQVTPRibbonBackstagePageRecent> MakePage(UINT flags)
    {
        auto page = std::make_unique<CQVTPRibbonBackstagePageRecent>();
        page->SetOptionFlags(flags);
        EXPECT_TRUE(page->Create(CQVTPRibbonBackstagePageRecent::IDD, &m_view));
        return page;
    }
    static CRect ChildRect(CWnd* page, UINT id)
    {
        CRect rect;
        CWnd* pChild = page->GetDlgItem(id);
        if (pChild == NULL)
            return rect;
        pChild->GetWindowRect(rect);
        page->ScreenToClient(rect);
        return rect;
    }
    static BOOL Shown(CWnd* page, UINT id) { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
};

} // namespace

TEST_F(RecentPageTest, BothHalvesWithPinsByDefault)
{
    CQVTPWorkspace workspace;
    workspace.GetPinnedPaths(FALSE).Add(_T("E:\\w\\"));
    m_app.SetRecent({_T("C:\\r\\a.txt")});
    auto page = MakePage(0xFFFF);
    ASSERT_NE(page->GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(page->m_wndRecentDocs.GetSafeHwnd(), page->GetDlgItem(17236)->GetSafeHwnd());
    EXPECT_EQ(page->m_wndRecentFolders.GetSafeHwnd(), page->GetDlgItem(17237)->GetSafeHwnd());
    EXPECT_FALSE(page->m_wndRecentDocs.IsFoldersMode());
    EXPECT_TRUE(page->m_wndRecentFolders.IsFoldersMode());
    EXPECT_TRUE(page->m_wndRecentDocs.HasPins());
    EXPECT_TRUE(page->m_wndRecentFolders.HasPins());
    ASSERT_EQ(page->m_wndRecentDocs.GetCount(), 1);
    ASSERT_EQ(page->m_wndRecentFolders.GetCount(), 3); // E:\w pinned, separator, C:\r
    for (UINT id : {17232u, 17234u, 17235u, 17237u})
        EXPECT_TRUE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
    for (UINT id : {17234u, 17235u, 17237u})
        EXPECT_TRUE(Shown(page.get(), id)) << id;
    // The caption controls are painted by the page, not by themselves.
    EXPECT_FALSE(Shown(page.get(), 17231));
    EXPECT_LT(ChildRect(page.get(), 17236).right, ChildRect(page.get(), 17237).left);

    // Growing the page by 200 x 100: the document half takes half of the width, the folder
    // half moves by that and takes the other half; both lists take all of the height.
    const CRect docs = ChildRect(page.get(), 17236), folders = ChildRect(page.get(), 17237);
    const CRect docLine = ChildRect(page.get(), 17233), folderLine = ChildRect(page.get(), 17234);
    const CRect caption = ChildRect(page.get(), 17232), halves = ChildRect(page.get(), 17235);
    CRect pageRect;
    page->GetClientRect(pageRect);
    page->SetWindowPos(NULL, 0, 0, pageRect.Width() + 200, pageRect.Height() + 100, SWP_NOMOVE | SWP_NOZORDER);
    struct Case
    {
        UINT id;
        CRect before;
        int dx, dy, dw, dh;
    } cases[] = {
        {17236, docs, 0, 0, 100, 100},     {17233, docLine, 0, 0, 100, 0},   {17232, caption, 100, 0, 0, 0},
        {17234, folderLine, 100, 0, 100, 0}, {17237, folders, 100, 0, 100, 100}, {17235, halves, 100, 0, 0, 100},
    };
    for (const Case& c : cases)
    {
        const CRect after = ChildRect(page.get(), c.id);
        EXPECT_EQ(after.left - c.before.left, c.dx) << c.id;
        EXPECT_EQ(after.top - c.before.top, c.dy) << c.id;
        EXPECT_EQ(after.Width() - c.before.Width(), c.dw) << c.id;
        EXPECT_EQ(after.Height() - c.before.Height(), c.dh) << c.id;
    }
    page->DestroyWindow();
}

TEST_F(RecentPageTest, FlagsWithoutPinsOrWithoutFolders)
{
    m_app.SetRecent({_T("C:\\r\\a.txt")});
    // Bit 1 clear: no pins in either list.
    auto noPins = MakePage(0xFFFD);
    EXPECT_FALSE(noPins->m_wndRecentDocs.HasPins());
    EXPECT_FALSE(noPins->m_wndRecentFolders.HasPins());
    EXPECT_EQ(noPins->m_wndRecentFolders.GetCount(), 1);
    const CRect folders = ChildRect(noPins.get(), 17237);
    noPins->DestroyWindow();

    // Bit 0 clear: the document list and its line reach the folder list's right edge; the
    // folder half is neither shown nor enabled, and not filled.
    auto noFolders = MakePage(0xFFFE);
    EXPECT_TRUE(noFolders->m_wndRecentDocs.HasPins());
    const CRect docs = ChildRect(noFolders.get(), 17236);
    EXPECT_EQ(docs.right, folders.right);
    EXPECT_EQ(ChildRect(noFolders.get(), 17233).right, folders.right);
    for (UINT id : {17232u, 17234u, 17235u, 17237u})
    {
        EXPECT_FALSE(Shown(noFolders.get(), id)) << id;
        EXPECT_FALSE(noFolders->GetDlgItem(id)->IsWindowEnabled()) << id;
    }
    EXPECT_EQ(noFolders->m_wndRecentFolders.GetCount(), 0);
    // The whole width follows the page now.
    CRect pageRect;
    noFolders->GetClientRect(pageRect);
    noFolders->SetWindowPos(NULL, 0, 0, pageRect.Width() + 200, pageRect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ChildRect(noFolders.get(), 17236).Width(), docs.Width() + 200);
    noFolders->DestroyWindow();
}

// The page paints the two captions itself (their controls stay hidden), in the theme's static
// text colour; the folder caption only while the folder half shows, and only when asked for
// the client area.
TEST_F(RecentPageTest, ThePagePaintsItsCaptionsInTheStaticTextColour)
{
    m_app.SetRecent({_T("C:\\r\\a.txt")});
    const COLORREF clrText = CQVTPVisualManager::GetInstance()->GetStaticTextDefaultColor();
    const struct
    {
        UINT flags;
        LPARAM print;
        bool docs, folders;
    } cases[] = {{0xFFFF, PRF_CLIENT, true, true}, {0xFFFE, PRF_CLIENT, true, false}, {0xFFFF, PRF_NONCLIENT, false, false}};
    for (const auto& c : cases)
    {
        auto page = MakePage(c.flags);
        CRect rectPage;
        page->GetClientRect(rectPage);
        // A background the text colour is not.
        Canvas canvas(rectPage.Width(), rectPage.Height(), clrText == RGB(0, 0, 0) ? 0xFFFFFFFF : 0xFF000000);
        page->SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.dc().GetSafeHdc(), c.print);
        auto inked = [&](UINT id) {
            const CRect rect = ChildRect(page.get(), id);
            int n = 0;
            for (int y = rect.top; y < rect.bottom; y++)
                for (int x = rect.left; x < rect.right; x++)
                    n += canvas.Color(x, y) == clrText;
            return n;
        };
        EXPECT_EQ(inked(17231) > 20, c.docs) << std::hex << c.flags << " " << c.print;
        EXPECT_EQ(inked(17232) > 20, c.folders) << std::hex << c.flags << " " << c.print;
        page->DestroyWindow();
    }
}
