// The application menu's panel: the command column, the side element and the bottom row,
// the search over the ribbon's commands, and the recent files list with its pins.
#include "ribbon_fixture.h"

#include <afxadv.h>

#include "QVTPRibbonBar.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPWorkspace.h"

namespace
{
// An element of a fixed size, so that the layout can be computed by hand.
class Box : public CQVTPRibbonButton
{
public:
    Box(int cx, int cy, UINT nID = 0, LPCTSTR lpszText = _T("")) : CQVTPRibbonButton(nID, lpszText), m_size(cx, cy) {}
    CSize GetLargeModeSize(CDC*) override { return m_size; }
    CSize GetCompactSize(CDC*) override { return m_size; }
    CSize GetIntermediateSize(CDC*) override { return m_size; }
    CSize m_size;
};

// Gets the commands and answers the update of command 100 only: others have no handler.
class UpdatingRecorder : public CommandRecorder
{
public:
    void OnUpdateOpenFile(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(UpdatingRecorder, CommandRecorder)
    ON_UPDATE_COMMAND_UI(100, &UpdatingRecorder::OnUpdateOpenFile)
END_MESSAGE_MAP()

// The application of the test program: opening a document is recorded instead.
class RecordingApp : public CWinApp
{
public:
    RecordingApp() : CWinApp(_T("MainPanelTest")) {}
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override
    {
        opened.push_back(lpszFileName);
        return NULL;
    }
    std::vector<CString> opened;
};

RecordingApp& TheApp()
{
    static RecordingApp app;
    return app;
}
} // namespace

class MainPanelTest : public RibbonTest
{
protected:
    // Commands 100x20 and 60x22; margins 4 and 2 (the panel's).
    void AddCommands(CQVTPRibbonMainPanel& panel)
    {
        panel.AddElement(new Box(100, 20, 1, _T("New")));
        panel.AddElement(new Box(60, 22, 2, _T("Save")));
    }
};

TEST_F(MainPanelTest, CommandsSideElementAndBottomRowFromTheRight)
{
    CQVTPRibbonMainPanel panel;
    AddCommands(panel);
    Box* pSide = new Box(50, 30);
    panel.SetSideElement(pSide);
    panel.SetSideWidth(300);
    Box* pFirst = new Box(40, 18, 11);
    Box* pSecond = new Box(30, 18, 12);
    panel.AddToBottom(pFirst);
    panel.AddToBottom(pSecond);
    // A command added later still goes before the side element and the bottom row.
    Box* pLate = new Box(10, 10, 3);
    panel.AddElement(pLate);
    ASSERT_EQ(panel.GetCommandCount(), 3);
    EXPECT_EQ(panel.GetElement(2), pLate);
    EXPECT_EQ(panel.GetElement(3), pSide);

    panel.RecalcWidths(&m_dc, 0);
    // Column: widest 100 + 2 x 4 = 108; the commands start at (4, 2) one under the other.
    EXPECT_EQ(panel.GetElement(0)->GetRect(), CRect(4, 2, 112, 22));
    EXPECT_EQ(panel.GetElement(1)->GetRect(), CRect(4, 22, 112, 44));
    EXPECT_EQ(pLate->GetRect(), CRect(4, 44, 112, 54));
    // The area around them: (4, 2) to (112, 52 + 2), grown by one.
    EXPECT_EQ(panel.GetCommandsRect(), CRect(3, 1, 113, 55));
    // The side element: at least 300 wide, as tall as the commands area, one pixel in.
    EXPECT_EQ(pSide->GetRect(), CRect(113, 2, 413, 54));
    // Bottom row 2 below the area, from the right edge (116 + 300 - 4) leftwards, each
    // button 3 wider and 4 apart; the last added is rightmost.
    EXPECT_EQ(pSecond->GetRect(), CRect(379, 57, 412, 75));
    EXPECT_EQ(pFirst->GetRect(), CRect(332, 57, 375, 75));
    EXPECT_EQ(panel.GetRect(), CRect(0, 0, 420, 77));
    ASSERT_EQ(panel.GetWidths().GetSize(), 1);
    EXPECT_EQ(panel.GetWidths()[0], 420);

    // The menu area: the side element one pixel in, and 3 more at right and bottom (+ shadow).
    CQVTPToolBar::Statics().MenuShadows = FALSE;
    EXPECT_EQ(panel.GetMenuAreaRect(), CRect(114, 3, 409, 50));
}

TEST_F(MainPanelTest, BottomButtonsThatDoNotFitBesideTheSearchBoxWrapRightAligned)
{
    CQVTPRibbonMainPanel panel;
    AddCommands(panel);
    CQVTPRibbonSearchBox* pSearch = new CQVTPRibbonSearchBox;
    panel.SetSearchBox(pSearch);
    Box* pFirst = new Box(40, 18, 11);
    Box* pSecond = new Box(30, 18, 12);
    panel.AddToBottom(pFirst);
    panel.AddToBottom(pSecond);
    ASSERT_EQ(panel.GetCommandCount(), 2);

    panel.RecalcWidths(&m_dc, 0);
    // Commands area (3, 1, 113, 45); the search box spans it at the row's top (no category:
    // no indent) and leaves nothing beside it.
    ASSERT_EQ(panel.GetCommandsRect(), CRect(3, 1, 113, 45));
    const CRect rectSearch = pSearch->GetRect();
    EXPECT_EQ(rectSearch.left, 3);
    EXPECT_EQ(rectSearch.right, 113);
    EXPECT_EQ(rectSearch.top, 47);
    const int nRow2 = rectSearch.bottom;
    // Both buttons on a second row, from the right edge 116 - 4 = 112.
    EXPECT_EQ(pSecond->GetRect(), CRect(79, nRow2, 112, nRow2 + 18));
    EXPECT_EQ(pFirst->GetRect(), CRect(32, nRow2, 75, nRow2 + 18));
    EXPECT_EQ(panel.GetRect(), CRect(0, 0, 120, nRow2 + 18 + 2));
}

TEST_F(MainPanelTest, ACopyFindsItsSideElementAndSearchBoxAndRefillsItsList)
{
    // What a panel menu shows is a copy of the main category's panel.
    CQVTPRibbonMainPanel panel;
    AddCommands(panel);
    CQVTPRibbonRecentFilesList* pList = panel.AddRecentFilesList(_T("Recent"), 250, TRUE);
    pList->AddButton(new CQVTPRecentFileLabel(_T("Recent")));
    panel.SetSearchBox(new CQVTPRibbonSearchBox);
    panel.AddToBottom(new Box(40, 18, 11));
    panel.SetTopMargin(6);
    panel.SetMinCommandsWidth(150);
    panel.SetFilterResultsByState(TRUE);

    CQVTPRibbonMainPanel copy;
    copy.CopyFrom(panel);
    ASSERT_EQ(copy.GetElementCount(), 5);
    EXPECT_EQ(copy.GetCommandCount(), 2);
    EXPECT_EQ(copy.GetBottomCount(), 2);
    CQVTPRibbonRecentFilesList* pCopiedList = DYNAMIC_DOWNCAST(CQVTPRibbonRecentFilesList, copy.GetSideElement());
    ASSERT_NE(pCopiedList, (CQVTPRibbonRecentFilesList*)NULL);
    EXPECT_EQ(copy.GetElement(2), copy.GetSideElement());
    EXPECT_TRUE(pCopiedList->IsShowPins());
    EXPECT_EQ(pCopiedList->GetCount(), 0);
    ASSERT_NE(copy.GetSearchBox(), (CQVTPRibbonSearchBox*)NULL);
    EXPECT_EQ(copy.GetElement(3), copy.GetSearchBox());
    EXPECT_EQ(copy.GetSearchBox()->GetMainPanel(), &copy);
    EXPECT_EQ(copy.GetTopMargin(), 6);
    EXPECT_EQ(copy.GetMinCommandsWidth(), 150);
    EXPECT_EQ(copy.GetSideWidth(), 250);
    EXPECT_TRUE(copy.IsFilterResultsByState());
}

TEST_F(MainPanelTest, SideAreaIs300PixelsScaledWithTheImages)
{
    struct Case
    {
        BOOL bScaling;
        double dScale;
        int nWidth;
    } cases[] = {{FALSE, 2.0, 300}, {TRUE, 1.0, 300}, {TRUE, 1.5, 450}, {TRUE, 2.0, 600}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dScale);
        qvtpGlobalData.IsImageScalingOn = c.bScaling;
        qvtpGlobalData.ImageScale = c.dScale;
        CQVTPRibbonMainPanel panel;
        AddCommands(panel);
        Box* pSide = new Box(50, 30);
        panel.SetSideElement(pSide);
        panel.SetSideWidth(300);
        panel.RecalcWidths(&m_dc, 0);
        EXPECT_EQ(pSide->GetRect().Width(), c.nWidth);
        // The recent files list asks for the same width itself.
        CQVTPRibbonRecentFilesList list(_T("Recent"));
        EXPECT_EQ(list.GetLargeModeSize(&m_dc).cx, c.nWidth);
    }
}

TEST_F(MainPanelTest, ATextChangeBeforeTheFirstLayoutLeavesTheFrameAlone)
{
    // The search box's window is made inside the first layout and reports its empty text.
    CQVTPRibbonMainButton button;
    CQVTPRibbonPanelMenuBar menuBar;
    CQVTPRibbonMainPanel panel;
    AddCommands(panel);
    panel.SetMainButton(&button);
    menuBar.m_pPanel = &panel;
    panel.m_pParentMenuBar = &menuBar;
    panel.Search(_T(""));
    panel.Reposition(&m_dc, CRect(0, 0, 300, 300));
    // No bottom row: content = 42 + the text height; width 108 + 8 + 4.
    EXPECT_EQ(panel.GetRect(), CRect(0, 0, 120, 2 + 42 + qvtpGlobalData.TextHeight));
    menuBar.m_pPanel = NULL;
}

TEST_F(MainPanelTest, AllElementsRectReachesTheLaunchButton)
{
    CQVTPRibbonPanel panel;
    panel.m_rect = CRect(0, 0, 100, 80);
    EXPECT_EQ(panel.GetAllElementsRect(), CRect(0, 0, 100, 80));
    panel.GetLaunchButton().m_rect = CRect(90, 62, 112, 80);
    EXPECT_EQ(panel.GetAllElementsRect(), CRect(0, 0, 112, 80));
}

// ---- search --------------------------------------------------------------------------------------

class MainPanelSearchTest : public MainPanelTest
{
protected:
    void SetUp() override
    {
        MainPanelTest::SetUp();
        ASSERT_TRUE(m_target.CreateHidden());
        CQVTPRibbonCategory* pHome = new CQVTPRibbonCategory;
        CQVTPRibbonPanel* pFile = pHome->AddPanel(new CQVTPRibbonPanel(_T("File")));
        const struct
        {
            UINT nID;
            LPCTSTR lpszText;
        } commands[] = {{100, _T("Open File")}, {101, _T("Open Folder")}, {102, _T("Print")}};
        for (const auto& c : commands)
        {
            CQVTPRibbonButton* pButton = new CQVTPRibbonButton(c.nID, c.lpszText);
            pButton->m_pCommandTarget = &m_target;
            pFile->AddElement(pButton);
        }
        m_bar.AddCategory(pHome);
        m_bar.SetApplicationButton(&m_button);

        m_panel.SetMainButton(&m_button);
        m_panel.AddElement(new CQVTPRibbonButton(200, _T("New")));
        m_panel.AddElement(new CQVTPRibbonButton(201, _T("Close")));
        m_pSearch = new CQVTPRibbonSearchBox;
        m_panel.SetSearchBox(m_pSearch);
        // Shown by a panel menu bar.
        m_menuBar.m_pPanel = &m_panel;
        m_panel.m_pParentMenuBar = &m_menuBar;
        m_panel.RecalcWidths(&m_dc, 0);
    }
    void TearDown() override
    {
        m_menuBar.m_pPanel = NULL;
        m_target.DestroyWindow();
        MainPanelTest::TearDown();
    }
    // The labels of the results, in order.
    std::vector<CString> Results()
    {
        std::vector<CString> labels;
        for (int i = m_panel.GetElementCount() - m_panel.GetResultCount(); i < m_panel.GetElementCount(); i++)
            labels.push_back(m_panel.GetElement(i)->GetText());
        return labels;
    }

    UpdatingRecorder m_target;
    CQVTPRibbonBar m_bar;
    CQVTPRibbonMainButton m_button;
    CQVTPRibbonMainPanel m_panel;
    CQVTPRibbonPanelMenuBar m_menuBar;
    CQVTPRibbonSearchBox* m_pSearch = NULL;
};

TEST_F(MainPanelSearchTest, OneCharacterShowsTheCommandsTwoShowPlainCopiesOfTheMatches)
{
    const CRect rectNew = m_panel.GetElement(0)->GetRect();
    ASSERT_FALSE(rectNew.IsRectEmpty());

    m_panel.Search(_T("O"));
    EXPECT_FALSE(m_panel.AreResultsShown());
    EXPECT_EQ(m_panel.GetResultCount(), 0);
    EXPECT_EQ(m_panel.GetElement(0)->GetRect().TopLeft(), rectNew.TopLeft());

    m_panel.Search(_T("oPeN"));
    ASSERT_TRUE(m_panel.AreResultsShown());
    EXPECT_EQ(Results(), (std::vector<CString>{_T("Open File"), _T("Open Folder")}));
    CQVTPBaseRibbonElement* pFirst = m_panel.GetElement(m_panel.GetElementCount() - 2);
    EXPECT_TRUE(pFirst->m_bPlainText);
    EXPECT_EQ(pFirst->GetID(), 100u);
    EXPECT_EQ(pFirst->GetOriginal(), m_bar.FindByCommandId(100));
    // The results replace the commands in the column and the first is the current one.
    EXPECT_TRUE(m_panel.GetElement(0)->GetRect().IsRectEmpty());
    EXPECT_FALSE(pFirst->GetRect().IsRectEmpty());
    // At the panel's margin, as wide as the commands area.
    EXPECT_EQ(pFirst->GetRect().left, 4);
    EXPECT_EQ(pFirst->GetRect().right, m_panel.GetCommandsRect().right);
    EXPECT_EQ(m_panel.GetHighlightedElement(), pFirst);
    EXPECT_TRUE(pFirst->IsFocused());

    // The next search replaces them; a text that is only one character again removes them.
    m_panel.Search(_T("print"));
    EXPECT_EQ(Results(), std::vector<CString>{_T("Print")});
    m_panel.Search(_T("p"));
    EXPECT_EQ(m_panel.GetResultCount(), 0);
    EXPECT_EQ(m_panel.GetElementCount(), 3);
    EXPECT_EQ(m_panel.GetElement(0)->GetRect().TopLeft(), rectNew.TopLeft());

    // Shown again, the menu starts without results and with an empty box.
    m_panel.Search(_T("open"));
    ASSERT_EQ(m_panel.GetResultCount(), 2);
    m_panel.RecalcWidths(&m_dc, 0);
    EXPECT_EQ(m_panel.GetResultCount(), 0);
    EXPECT_FALSE(m_panel.AreResultsShown());
    EXPECT_EQ(m_pSearch->GetEditText(), CString());
    EXPECT_EQ(m_panel.GetElement(0)->GetRect(), rectNew);
}

TEST_F(MainPanelSearchTest, UpDownAndEnterMoveAmongTheResultsAndRunTheCommand)
{
    // Without results the keys are not taken.
    EXPECT_FALSE(m_panel.ProcessResultKey(VK_DOWN));

    m_panel.Search(_T("open"));
    ASSERT_EQ(m_panel.GetResultCount(), 2);
    CQVTPBaseRibbonElement* pFile = m_panel.GetElement(3);
    CQVTPBaseRibbonElement* pFolder = m_panel.GetElement(4);
    ASSERT_EQ(m_panel.GetHighlightedElement(), pFile);
    EXPECT_TRUE(m_pSearch->NavigateByKey(VK_DOWN));
    EXPECT_EQ(m_panel.GetHighlightedElement(), pFolder);
    EXPECT_TRUE(m_panel.ProcessResultKey(VK_UP));
    EXPECT_EQ(m_panel.GetHighlightedElement(), pFile);
    // Other keys stay with the box.
    EXPECT_FALSE(m_panel.ProcessResultKey('A'));

    EXPECT_TRUE(m_panel.ProcessResultKey(VK_RETURN));
    m_target.Pump();
    EXPECT_EQ(m_target.commands, std::vector<UINT>{100});
}

TEST_F(MainPanelSearchTest, TheStateFilterDropsDisabledMatches)
{
    m_panel.SetFilterResultsByState(TRUE);
    m_panel.Search(_T("open"));
    // "Open Folder" (101) has no update handler: disabled, not listed.
    EXPECT_EQ(Results(), std::vector<CString>{_T("Open File")});
    m_panel.SetFilterResultsByState(FALSE);
    m_panel.Search(_T("open"));
    EXPECT_EQ(Results(), (std::vector<CString>{_T("Open File"), _T("Open Folder")}));
}

// ---- recent files --------------------------------------------------------------------------------

class RecentFilesTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        DWORD n = ::GetCurrentDirectory(MAX_PATH, m_szOldDir);
        ASSERT_GT(n, 0u);
        TCHAR szTemp[MAX_PATH];
        ::GetTempPath(MAX_PATH, szTemp);
        m_strDir = CString(szTemp) + _T("qvtp_mainpanel_test");
        ::CreateDirectory(m_strDir, NULL);
        ASSERT_TRUE(::SetCurrentDirectory(m_strDir));
        // The workspace's pinned lists under a key of the test.
        m_pWorkspace = new CQVTPWorkspace;
        m_pWorkspace->m_strRegSection = _T("QVTPTest\\MainPanel");
        RecordingApp& app = TheApp();
        app.opened.clear();
        delete app.m_pRecentFileList;
        app.m_pRecentFileList = new CRecentFileList(57616, _T("QVTPTest\\MainPanel"), _T("File%d"), 16);
    }
    void TearDown() override
    {
        delete m_pWorkspace;
        ::SetCurrentDirectory(m_szOldDir);
        ::RemoveDirectory(m_strDir);
        RibbonTest::TearDown();
    }
    CString Here(LPCTSTR lpszName) const { return m_strDir + _T("\\") + lpszName; }
    static void SetRecent(const std::vector<CString>& paths)
    {
        CRecentFileList* pList = TheApp().m_pRecentFileList;
        for (int i = 0; i < (int)paths.size(); i++)
            pList->m_arrNames[i] = paths[i];
    }
    static std::vector<CString> Labels(CQVTPRibbonRecentFilesList& list)
    {
        std::vector<CString> labels;
        for (int i = 0; i < list.GetCount(); i++)
            labels.push_back(list.GetButton(i)->GetText());
        return labels;
    }
    static CQVTPRecentFileButton* Entry(CQVTPRibbonRecentFilesList& list, int i)
    {
        return DYNAMIC_DOWNCAST(CQVTPRecentFileButton, list.GetButton(i + 1));
    }

    // The list filled with pins shown; its first entry placed 300 wide, its pin part computed.
    static CQVTPRecentFileButton* FirstPinnableEntry(CQVTPRibbonRecentFilesList& list)
    {
        list.SetShowPins(TRUE);
        list.FillList();
        CQVTPRecentFileButton* pEntry = Entry(list, 0);
        pEntry->m_rect = CRect(0, 0, 300, 20);
        pEntry->CalcPartRects();
        return pEntry;
    }

    TCHAR m_szOldDir[MAX_PATH] = {};
    CString m_strDir;
    CQVTPWorkspace* m_pWorkspace = NULL;
};

TEST_F(RecentFilesTest, EntryLabelsNumberTheFirstTenThenBareNames)
{
    const struct
    {
        int nIndex;
        LPCTSTR lpszLabel;
    } cases[] = {{0, _T("&1 a.txt")}, {8, _T("&9 a.txt")}, {9, _T("1&0 a.txt")}, {10, _T("a.txt")}, {15, _T("a.txt")}};
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPRibbonRecentFilesList::FormatEntryLabel(c.nIndex, _T("a.txt")), CString(c.lpszLabel)) << c.nIndex;
    // An "&" of a file name is doubled so that it shows and is no mnemonic.
    const struct
    {
        int nIndex;
        LPCTSTR lpszName;
        LPCTSTR lpszLabel;
    } amps[] = {{0, _T("Q&A strip.csv"), _T("&1 Q&&A strip.csv")},
                {9, _T("R&D&.csv"), _T("1&0 R&&D&&.csv")},
                {12, _T("&&x"), _T("&&&&x")}};
    for (const auto& c : amps)
        EXPECT_EQ(CQVTPRibbonRecentFilesList::FormatEntryLabel(c.nIndex, c.lpszName), CString(c.lpszLabel)) << c.nIndex;

    // Eleven recent files: ten numbered, the eleventh bare.
    std::vector<CString> paths;
    for (int i = 0; i < 11; i++)
    {
        CString strName;
        strName.Format(_T("f%d.txt"), i);
        paths.push_back(Here(strName));
    }
    SetRecent(paths);
    CQVTPRibbonRecentFilesList list(_T("Recent Documents"));
    list.FillList();
    ASSERT_EQ(list.GetCount(), 12);
    EXPECT_TRUE(list.GetButton(0)->IsKindOf(RUNTIME_CLASS(CQVTPRecentFileLabel)));
    EXPECT_EQ(list.GetButton(0)->GetText(), CString(_T("Recent Documents")));
    EXPECT_EQ(Entry(list, 0)->GetText(), CString(_T("&1 f0.txt")));
    EXPECT_EQ(Entry(list, 9)->GetText(), CString(_T("1&0 f9.txt")));
    EXPECT_EQ(Entry(list, 10)->GetText(), CString(_T("f10.txt")));
    EXPECT_EQ(Entry(list, 10)->GetID(), 57616u + 10);
    EXPECT_EQ(Entry(list, 10)->GetPath(), Here(_T("f10.txt")));
}

TEST_F(RecentFilesTest, ListHeightIsTheCaptionAndEntryRowsOfTextHeightPlus7)
{
    SetRecent({Here(_T("a.csv")), Here(_T("b.csv"))});
    CQVTPRibbonRecentFilesList list(_T("Recent"));
    list.FillList();
    ASSERT_EQ(list.GetCount(), 3);
    const int nRow = qvtpGlobalData.TextHeight + 7;
    EXPECT_EQ(list.GetLargeModeSize(&m_dc), CSize(300, 4 + 3 * nRow));
    // Members one under the other from 2 below the top, 1 in from the sides.
    list.m_rect = CRect(10, 20, 310, 200);
    list.OnAfterChangeRect(&m_dc);
    EXPECT_EQ(list.GetButton(0)->GetRect(), CRect(11, 22, 309, 22 + nRow));
    EXPECT_EQ(list.GetButton(2)->GetRect(), CRect(11, 22 + 2 * nRow, 309, 22 + 3 * nRow));
}

TEST_F(RecentFilesTest, FilesInTheCurrentDirectoryShowBareNamesOthersTheirPaths)
{
    const CString strElsewhere = _T("Z:\\elsewhere\\report.txt");
    SetRecent({Here(_T("rolls.csv")), strElsewhere});
    CQVTPRibbonRecentFilesList list(_T("Recent"));
    list.FillList();
    EXPECT_EQ(Labels(list), (std::vector<CString>{_T("Recent"), _T("&1 rolls.csv"), _T("&2 Z:\\elsewhere\\report.txt")}));
    // The full path is the tooltip either way.
    EXPECT_EQ(Entry(list, 0)->GetToolTipWithShortcut(), Here(_T("rolls.csv")));
    EXPECT_EQ(Entry(list, 1)->GetToolTipWithShortcut(), strElsewhere);
}

TEST_F(RecentFilesTest, PinnedFilesComeFirstOnceAndBlankPinsAreSkipped)
{
    const CString strPinned = Here(_T("Pinned.csv"));
    CStringArray& arPinned = m_pWorkspace->GetPinnedPaths(TRUE);
    arPinned.Add(_T(""));
    arPinned.Add(strPinned);
    // The same file in the recent list, in other letter case.
    CString strUpper = strPinned;
    strUpper.MakeUpper();
    SetRecent({Here(_T("other.csv")), strUpper});

    CQVTPRibbonRecentFilesList list(_T("Recent"));
    list.SetShowPins(TRUE);
    list.FillList();
    EXPECT_EQ(Labels(list), (std::vector<CString>{_T("Recent"), _T("&1 Pinned.csv"), _T("&2 other.csv")}));
    CQVTPRecentFileButton* pPinned = Entry(list, 0);
    EXPECT_TRUE(pPinned->IsPinned());
    EXPECT_TRUE(pPinned->IsPinnable());
    EXPECT_EQ(pPinned->GetID(), (UINT)-2);
    EXPECT_TRUE(Entry(list, 1)->IsPinnable());
    EXPECT_FALSE(Entry(list, 1)->IsPinned());
    EXPECT_EQ(Entry(list, 1)->GetID(), 57616u);

    // Without pins shown the pinned part is left out and nothing is pinnable.
    list.SetShowPins(FALSE);
    list.FillList();
    EXPECT_EQ(Labels(list), (std::vector<CString>{_T("Recent"), _T("&1 other.csv"), _T("&2 PINNED.CSV")}));
    EXPECT_FALSE(Entry(list, 0)->IsPinnable());
}

TEST_F(RecentFilesTest, ALongCurrentDirectoryIsReadWhole)
{
    // Deeper than the 260 characters the list once assumed.
    CString strDeep = _T("\\\\?\\") + m_strDir;
    std::vector<CString> created;
    while (strDeep.GetLength() < 300)
    {
        strDeep += _T("\\abcdefghijklmnopqrstuvwxyz0123456789");
        ASSERT_TRUE(::CreateDirectory(strDeep, NULL) || ::GetLastError() == ERROR_ALREADY_EXISTS);
        created.push_back(strDeep);
    }
    const CString strPlain = strDeep.Mid(4);
    if (!::SetCurrentDirectory(strPlain))
    {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            ::RemoveDirectory(*it);
        GTEST_SKIP() << "the system refuses a current directory this long";
    }
    SetRecent({strPlain + _T("\\deep.csv")});
    CQVTPRibbonRecentFilesList list(_T("Recent"));
    list.FillList();
    ::SetCurrentDirectory(m_strDir);
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        ::RemoveDirectory(*it);
    EXPECT_EQ(Labels(list), (std::vector<CString>{_T("Recent"), _T("&1 deep.csv")}));
}

TEST_F(RecentFilesTest, PinClicksUpdateTheWorkspaceAndPinnedEntriesOpenThroughTheApplication)
{
    const CString strFile = Here(_T("mill.csv"));
    SetRecent({strFile});
    CQVTPRibbonRecentFilesList list(_T("Recent"));
    CQVTPRecentFileButton* pEntry = FirstPinnableEntry(list);
    const CRect rectPin = pEntry->GetMenuRect();
    ASSERT_FALSE(rectPin.IsRectEmpty());
    EXPECT_EQ(rectPin.right, 300);

    // The pointer on the pin: the pin's own tooltip; elsewhere the path.
    pEntry->m_bIsHighlighted = TRUE;
    pEntry->m_bIsMenuHighlighted = TRUE;
    EXPECT_EQ(pEntry->GetToolTipWithShortcut(), CString(_T("Pin this item to the list")));
    pEntry->m_bIsMenuHighlighted = FALSE;
    EXPECT_EQ(pEntry->GetToolTipWithShortcut(), strFile);

    // On the pin: pinned, listed in the workspace, and the menu stays open.
    pEntry->OnMouseDown(rectPin.CenterPoint());
    EXPECT_TRUE(pEntry->IsPinned());
    pEntry->m_bIsMenuHighlighted = TRUE;
    EXPECT_EQ(pEntry->GetToolTipWithShortcut(), CString(_T("Unpin this item from the list")));
    ASSERT_EQ(m_pWorkspace->GetPinnedPaths(TRUE).GetSize(), 1);
    EXPECT_EQ(m_pWorkspace->GetPinnedPaths(TRUE)[0], strFile);
    // Clicked again: unpinned and gone from the workspace.
    pEntry->OnMouseDown(rectPin.CenterPoint());
    EXPECT_FALSE(pEntry->IsPinned());
    EXPECT_EQ(m_pWorkspace->GetPinnedPaths(TRUE).GetSize(), 0);

    // A pinned entry (-2) opens its path through the application.
    m_pWorkspace->PinPath(strFile, TRUE, TRUE);
    SetRecent({_T("")});
    list.FillList();
    pEntry = Entry(list, 0);
    ASSERT_EQ(pEntry->GetID(), (UINT)-2);
    EXPECT_TRUE(pEntry->NotifyCommand());
    EXPECT_EQ(TheApp().opened, std::vector<CString>{strFile});
}

TEST_F(RecentFilesTest, WithoutAWorkspacePinClicksOnlyChangeTheEntry)
{
    delete m_pWorkspace;
    m_pWorkspace = NULL;
    ASSERT_EQ(QVTPGetWorkspace(), (CQVTPWorkspace*)NULL);
    SetRecent({Here(_T("a.csv"))});
    CQVTPRibbonRecentFilesList list(_T("Recent"));
    CQVTPRecentFileButton* pEntry = FirstPinnableEntry(list);
    pEntry->OnMouseDown(pEntry->GetMenuRect().CenterPoint());
    EXPECT_TRUE(pEntry->IsPinned());
}
