// The application menu's search (what it finds, how its results are laid out and walked with
// the keys), the search box's clear button image, and the backstage watermark following the
// theme.
#include "ribbon_elements_bar.h"
#include "ribbon_fixture.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRibbonEditCtrl.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPRibbonPanelMenu.h"

namespace
{
// Paints a button window's face into a bitmap of its client size, as the system does when
// it asks the button to draw itself; answers the pixels row by row.
std::vector<COLORREF> PaintButton(CQVTPButton& button, CSize& size)
{
    CRect rect;
    button.GetClientRect(rect);
    size = rect.Size();
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    LPVOID pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(size, &pBits);
    HGDIOBJ hOld = dc.SelectObject(hbm);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = button.GetSafeHwnd();
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = rect;
    button.DrawItem(&dis);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
            pixels.push_back(dc.GetPixel(x, y));
    dc.SelectObject(hOld);
    ::DeleteObject(hbm);
    return pixels;
}
} // namespace

// ---- the search box's clear button ------------------------------------------------------------

class ClearButtonTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        m_nBits = qvtpGlobalData.BitsPerPixel;
        ASSERT_TRUE(m_bar.CreateHidden());
    }
    void TearDown() override
    {
        delete m_pEdit;
        m_bar.DestroyWindow();
        qvtpGlobalData.BitsPerPixel = m_nBits;
        RibbonTest::TearDown();
    }
    ListRibbonBar m_bar;
    CQVTPRibbonEdit* m_pEdit = NULL;
    int m_nBits = 0;
};

TEST_F(ClearButtonTest, TheCrossIsDrawnOnTheButtonFaceWithoutItsKeyColourInBothDepths)
{
    // 16 colours take the 4-bit image, 16 bits and more the 24-bit one. The 4-bit cross is the
    // standard dark grey, which loading turns into the system's shadow colour.
    const struct
    {
        int nBits;
        COLORREF clrInk;
    } cases[] = {{4, ::GetSysColor(COLOR_BTNSHADOW)}, {24, RGB(96, 96, 96)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nBits);
        qvtpGlobalData.BitsPerPixel = c.nBits;
        delete m_pEdit;
        m_pEdit = new CQVTPRibbonEdit(3101, 100);
        m_bar.Add(m_pEdit);
        m_pEdit->EnableSearchMode(TRUE, _T("Search"));
        m_pEdit->m_rect = CRect(0, 0, 200, 22);
        m_pEdit->OnAfterChangeRect(&m_dc);
        CQVTPClearButton* pClear = m_pEdit->GetClearButton();
        ASSERT_NE(pClear->GetSafeHwnd(), (HWND)NULL);
        ASSERT_EQ(pClear->m_nImageWidth, 16);

        CSize size;
        const std::vector<COLORREF> pixels = PaintButton(*pClear, size);
        ASSERT_EQ(size, CSize(20, 20));
        // The 16 x 16 image sits in the middle of the 20 x 20 face: its corner keeps the face
        // the theme painted, its centre is the cross.
        const COLORREF clrFace = qvtpGlobalData.ColorBtnFace;
        EXPECT_EQ(pixels[2 * 20 + 2], clrFace);
        EXPECT_EQ(pixels[17 * 20 + 17], clrFace);
        EXPECT_EQ(pixels[(2 + 7) * 20 + (2 + 7)], c.clrInk);
        for (int i = 0; i < (int)pixels.size(); i++)
            ASSERT_NE(pixels[i], RGB(255, 0, 255)) << "magenta at " << i % 20 << ", " << i / 20;
    }
}

// ---- the search of the application menu ---------------------------------------------------------

class MenuSearchTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        // A tab with the panel "Open Items": its collapsed-panel button is labelled so too.
        CQVTPRibbonCategory* pHome = new CQVTPRibbonCategory;
        CQVTPRibbonPanel* pItems = pHome->AddPanel(new CQVTPRibbonPanel(_T("Open Items")));
        pItems->AddElement(new CQVTPRibbonButton(100, _T("Open File")));
        pItems->AddElement(new CQVTPRibbonButton(101, _T("Open Folder")));
        pItems->AddElement(new CQVTPRibbonButton(102, _T("Print")));
        // An icon-only command: found by its tooltip, listed under it.
        CQVTPRibbonButton* pArchive = new CQVTPRibbonButton(103, _T(""));
        pArchive->SetToolTipText(_T("Open Archive"));
        pItems->AddElement(pArchive);
        m_bar.AddCategory(pHome);
        // "Open File" once more on the quick access toolbar.
        m_bar.AddToQuickAccess(new CQVTPRibbonButton(100, _T("Open File")));
        m_bar.SetApplicationButton(&m_button);

        // The application menu's panel is the main category's; its recent list holds one file.
        m_pMain = new CQVTPRibbonCategory;
        m_pPanel = new CQVTPRibbonMainPanel;
        m_pMain->AddPanel(m_pPanel);
        m_bar.SetMainCategory(m_pMain);
        m_pPanel->SetMainButton(&m_button);
        m_pPanel->AddElement(new CQVTPRibbonButton(200, _T("New")));
        m_pPanel->AddElement(new CQVTPRibbonButton(201, _T("Close")));
        CQVTPRibbonRecentFilesList* pList = m_pPanel->AddRecentFilesList(_T("Recent Orders"));
        pList->AddButton(new CQVTPRecentFileLabel(_T("Recent Orders")));
        // Two pinned files (both id -2) and one recent file.
        pList->AddButton(new CQVTPRecentFileButton((UINT)-2, _T("&1 line orders.csv"), _T("C:\\line orders.csv"), TRUE, TRUE));
        pList->AddButton(new CQVTPRecentFileButton((UINT)-2, _T("&2 coil orders.csv"), _T("C:\\coil orders.csv"), TRUE, TRUE));
        pList->AddButton(new CQVTPRecentFileButton(57616, _T("&3 mill orders.csv"), _T("C:\\mill orders.csv"), TRUE, FALSE));
        m_pSearch = new CQVTPRibbonSearchBox;
        m_pPanel->SetSearchBox(m_pSearch);
        m_menuBar.m_pPanel = m_pPanel;
        m_pPanel->m_pParentMenuBar = &m_menuBar;
        m_pPanel->RecalcWidths(&m_dc, 0);
    }
    void TearDown() override
    {
        m_menuBar.m_pPanel = NULL;
        m_bar.SetMainCategory(NULL);
        delete m_pMain;
        RibbonTest::TearDown();
    }
    CQVTPBaseRibbonElement* Result(int i) { return m_pPanel->GetElement(m_pPanel->GetElementCount() - m_pPanel->GetResultCount() + i); }
    std::vector<CString> Results()
    {
        std::vector<CString> labels;
        for (int i = 0; i < m_pPanel->GetResultCount(); i++)
            labels.push_back(Result(i)->GetText());
        return labels;
    }

    CQVTPRibbonBar m_bar;
    CQVTPRibbonMainButton m_button;
    CQVTPRibbonCategory* m_pMain = NULL;
    CQVTPRibbonMainPanel* m_pPanel = NULL;
    CQVTPRibbonPanelMenuBar m_menuBar;
    CQVTPRibbonSearchBox* m_pSearch = NULL;
};

TEST_F(MenuSearchTest, CommandsAndRecentFilesAreFoundOnceEachButNotPanelsOrCaptions)
{
    const struct
    {
        LPCTSTR lpszText;
        std::vector<CString> results;
    } cases[] = {
        // Not the quick access copy of 100 again, not the collapsed panel "Open Items"; the
        // icon-only command under its tooltip.
        {_T("open"), {_T("Open File"), _T("Open Folder"), _T("Open Archive")}},
        // The files of the menu's own list, each pinned one too, not its caption "Recent Orders".
        {_T("ORDERS"), {_T("&1 line orders.csv"), _T("&2 coil orders.csv"), _T("&3 mill orders.csv")}},
        // Only the panel's name has it.
        {_T("items"), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CStringA(c.lpszText).GetString());
        m_pPanel->Search(c.lpszText);
        EXPECT_TRUE(m_pPanel->AreResultsShown());
        EXPECT_EQ(Results(), c.results);
    }
    // The results keep what each file opens: a pinned path, or the recent-file command.
    m_pPanel->Search(_T("orders"));
    ASSERT_EQ(m_pPanel->GetResultCount(), 3);
    const struct
    {
        UINT nID;
        LPCTSTR lpszPath;
    } files[] = {{(UINT)-2, _T("C:\\line orders.csv")}, {(UINT)-2, _T("C:\\coil orders.csv")}, {57616, _T("C:\\mill orders.csv")}};
    for (int i = 0; i < 3; i++)
    {
        CQVTPRecentFileButton* pFile = DYNAMIC_DOWNCAST(CQVTPRecentFileButton, Result(i));
        ASSERT_NE(pFile, (CQVTPRecentFileButton*)NULL) << i;
        EXPECT_EQ(pFile->GetID(), files[i].nID) << i;
        EXPECT_EQ(pFile->GetPath(), CString(files[i].lpszPath)) << i;
    }
}

TEST_F(MenuSearchTest, UpAndDownWalkTheResultsColumnWithoutWrapping)
{
    m_pPanel->Search(_T("open f"));
    ASSERT_EQ(m_pPanel->GetResultCount(), 2);
    CQVTPBaseRibbonElement* pFile = Result(0);
    CQVTPBaseRibbonElement* pFolder = Result(1);
    ASSERT_EQ(m_pPanel->GetHighlightedElement(), pFile);
    // The recent list right of the column starts higher than the first result, the search box
    // lies below the last: neither takes part while results are shown.
    ASSERT_LT(m_pPanel->GetSideElement()->GetRect().top, pFile->GetRect().top);
    ASSERT_LT(pFolder->GetRect().bottom, m_pSearch->GetRect().top);

    const struct
    {
        UINT nKey;
        BOOL bTaken;
        CQVTPBaseRibbonElement* pThen;
    } steps[] = {
        // Before the first result: it stays, the last one is not wrapped to.
        {VK_UP, FALSE, pFile},
        {VK_DOWN, TRUE, pFolder},
        {VK_UP, TRUE, pFile},
        {VK_DOWN, TRUE, pFolder},
        // Past the last: it stays, the first command is not wrapped to.
        {VK_DOWN, FALSE, pFolder},
    };
    for (int i = 0; i < (int)(sizeof(steps) / sizeof(steps[0])); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_pSearch->NavigateByKey(steps[i].nKey), steps[i].bTaken);
        EXPECT_EQ(m_pPanel->GetHighlightedElement(), steps[i].pThen);
    }
    // Every element keeps its own navigation flag afterwards.
    for (int i = 0; i < m_pPanel->GetElementCount(); i++)
        EXPECT_TRUE(m_pPanel->GetElement(i)->m_bNavigable) << i;
}
