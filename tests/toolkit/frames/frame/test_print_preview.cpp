// The toolkit's print preview in an SDI frame: its toolbar from the toolkit's resource, laid
// over the library's button bar, the page text, the one/two page button's image, and what is
// left after closing. Pages go to a stand-in printer whose pages are memory DCs.
#include "frames_fixture.h"

#include <afxdoc.h>
#include <afxprint.h>
#include <afxres.h>

#include "QVTPPrintPreviewView.h"
#include "QVTPToolbarButton.h"

using namespace qvtp_frames_test;

namespace
{
HDC AFXAPI MakeStandInDC(void*) { return ::CreateCompatibleDC(NULL); }
const AFX_PRINTER_STANDIN kStandIn = {_T("Stand-in Printer"), _T("standin"), _T("NUL:"), &MakeStandInDC, NULL};

// Three pages, shown one or two at a time, with a page text known here.
class PagesView : public CView
{
    DECLARE_DYNCREATE(PagesView)
public:
    static UINT s_nPreviewPages;
    static LPCTSTR s_lpszPageDesc;
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(3);
        pInfo->m_nNumPreviewPages = s_nPreviewPages;
        pInfo->m_strPageDesc = s_lpszPageDesc;
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        pDC->FillSolidRect(0, 0, pInfo->m_rectDraw.Width() / 2, pInfo->m_rectDraw.Height() / 2, RGB(0, 0, 0));
    }
    void StartPreview()
    {
        CPrintPreviewState* pState = new CPrintPreviewState;
        if (!DoPrintPreview(CQVTPPrintPreviewView::ToolBarResId, this, RUNTIME_CLASS(CQVTPPrintPreviewView), pState))
            delete pState;
    }
};
UINT PagesView::s_nPreviewPages = 1;
LPCTSTR PagesView::s_lpszPageDesc = _T("Page %u\nPages %u-%u\n");
IMPLEMENT_DYNCREATE(PagesView, CView)

// The frame keeps the last status text it was given.
class TextFrame : public CQVTPFrameWnd
{
public:
    CString m_strLastMessage;
    int m_nMessages = 0;

protected:
    afx_msg LRESULT OnSetMessageString(WPARAM, LPARAM lParam)
    {
        m_strLastMessage = lParam != 0 ? reinterpret_cast<LPCTSTR>(lParam) : _T("");
        ++m_nMessages;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TextFrame, CQVTPFrameWnd)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

class PreviewTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        AfxSetPrinterStandIn(&kStandIn);
        PagesView::s_nPreviewPages = 1;
        PagesView::s_lpszPageDesc = _T("Page %u\nPages %u-%u\n");
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(PagesView);
        m_pTextFrame = new TextFrame;
        ASSERT_TRUE(m_pTextFrame->Create(NULL, _T("Preview test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500), NULL,
                                         NULL, 0, &context));
        AddDockBars(m_pTextFrame, m_previewDockBars);
        m_pTextFrame->InitialUpdateFrame(NULL, FALSE);
        m_pTextFrame->RecalcLayout();
        m_pView = DYNAMIC_DOWNCAST(PagesView, m_pTextFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
    }
    void TearDown() override
    {
        if (::IsWindow(m_pTextFrame->GetSafeHwnd()))
            m_pTextFrame->DestroyWindow();
        m_previewDockBars.clear();
        AfxSetPrinterStandIn(NULL);
        FrameTest::TearDown();
    }
    CQVTPPrintPreviewView* Preview() { return CQVTPPrintPreviewView::GetActive(); }
    std::vector<UINT> ToolbarCommands()
    {
        std::vector<UINT> ids;
        CQVTPToolBar* pBar = Preview()->GetToolBar();
        for (int i = 0; i < pBar->GetCount(); i++)
            ids.push_back(pBar->GetButton(i)->m_nID);
        return ids;
    }
    CRect Place(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        m_pTextFrame->ScreenToClient(rect);
        return rect;
    }
    int PagesButtonImage()
    {
        CQVTPToolBar* pBar = Preview()->GetToolBar();
        pBar->OnUpdateCmdUI(m_pTextFrame, TRUE);
        return pBar->GetButton(pBar->CommandToIndex(CQVTPPrintPreviewView::CmdNumPage))->GetImage();
    }

    TextFrame* m_pTextFrame = NULL; // deletes itself with its window
    PagesView* m_pView = NULL;
    std::vector<std::unique_ptr<CQVTPDockBar>> m_previewDockBars;
};
} // namespace

// The toolbar comes from the toolkit's resource without the one-page stand-in button, with
// text on Print and Close, lies over the library's bar at the top and leaves the rest to the
// pages; closing the preview takes it away again.
TEST_F(PreviewTest, TheToolbarReplacesTheLibrarysBarAndGoesWithThePreview)
{
    m_pView->StartPreview();
    ASSERT_NE(Preview(), nullptr);
    CQVTPPrintPreviewToolBar* pBar = Preview()->GetToolBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(ToolbarCommands(), std::vector<UINT>({58116, 58114, 58115, 58113, 58117, 58118, 58112}));
    // Images in the strip's order: the one/two page button has image 3, one page image 7.
    EXPECT_EQ(Preview()->m_iTwoPageImage, 3);
    EXPECT_EQ(Preview()->m_iOnePageImage, 7);
    const struct
    {
        UINT id;
        BOOL text, image;
        LPCTSTR label;
    } modes[] = {{58116, TRUE, TRUE, _T("&Print")}, {58112, TRUE, FALSE, _T("&Close")}, {58114, FALSE, TRUE, NULL}};
    for (const auto& m : modes)
    {
        CQVTPToolbarButton* pButton = pBar->GetButton(pBar->CommandToIndex(m.id));
        EXPECT_EQ(pButton->m_bText, m.text) << m.id;
        EXPECT_EQ(pButton->m_bImage, m.image) << m.id;
        if (m.label != NULL)
        {
            EXPECT_EQ(pButton->m_strText, CString(m.label)) << m.id;
        }
    }
    EXPECT_TRUE(m_pTextFrame->GetDockManager()->GetBars().Find(pBar) != NULL);

    // The toolbar at the top over the library's bar, as tall as its buttons need; the pages
    // below it.
    CRect rectClient;
    m_pTextFrame->GetClientRect(rectClient);
    const CRect rectBar = Place(pBar);
    EXPECT_EQ(rectBar.top, 0);
    EXPECT_EQ(rectBar.Width(), rectClient.Width());
    EXPECT_EQ(rectBar.Height(), pBar->CalcBarSize(CSize(0, 0), TRUE, TRUE).cy);
    CWnd* pLibraryBar = m_pTextFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pLibraryBar, nullptr);
    EXPECT_EQ(Place(pLibraryBar), rectBar);
    EXPECT_EQ(Place(Preview()).top, rectBar.bottom);
    EXPECT_EQ(Place(Preview()).bottom, rectClient.bottom);

    const HWND hBar = pBar->GetSafeHwnd();
    m_pTextFrame->SendMessage(WM_COMMAND, CQVTPPrintPreviewView::CmdClose);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_FALSE(::IsWindow(hBar));
    EXPECT_EQ(m_pTextFrame->GetActiveView(), m_pView);
    EXPECT_TRUE(m_pTextFrame->GetDockManager()->GetBars().Find(pBar) == NULL);
}

// The page text follows the pages shown, and the one/two page button shows the one-page
// image while one page shows, every time the command is updated.
TEST_F(PreviewTest, PageTextAndPagesButtonFollowThePreview)
{
    m_pView->StartPreview();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(m_pTextFrame->m_strLastMessage, CString(_T("Page 1")));
    const struct
    {
        const char* what;
        int image;
        LPCTSTR text;
    } steps[] = {{"one page", 7, _T("Page 1")}, {"two pages", 3, _T("Pages 1-2")}, {"one page again", 7, _T("Page 1")}};
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
            m_pTextFrame->SendMessage(WM_COMMAND, CQVTPPrintPreviewView::CmdNumPage);
        EXPECT_EQ(PagesButtonImage(), steps[i].image) << steps[i].what;
        EXPECT_EQ(m_pTextFrame->m_strLastMessage, CString(steps[i].text)) << steps[i].what;
    }
    // The next page with two shown: pages 2 and 3.
    m_pTextFrame->SendMessage(WM_COMMAND, CQVTPPrintPreviewView::CmdNumPage);
    m_pTextFrame->SendMessage(WM_COMMAND, CQVTPPrintPreviewView::CmdNext);
    EXPECT_EQ(m_pTextFrame->m_strLastMessage, CString(_T("Pages 2-3")));
    m_pTextFrame->SendMessage(WM_COMMAND, CQVTPPrintPreviewView::CmdClose);
}

// A page description is a format of the page numbers that an application or a resource
// module hands over: numbers in fields of at most 32, and text; a description that asks for
// anything else (a text, a pointer, a count written back, more numbers than there are) shows
// the page numbers alone.
TEST_F(PreviewTest, PageTextTakesOnlyPageNumbersFromItsDescription)
{
    const struct
    {
        LPCTSTR desc, one, two;
    } cases[] = {
        {_T("Seite %u\nSeiten %u bis %u\n"), _T("Seite 1"), _T("Seiten 1 bis 2")},
        {_T("%u%%\n%%u %03u-%-3u|\n"), _T("1%"), _T("%u 001-2  |")},
        {_T("Page %s\nPages %n%u\n"), _T("1"), _T("1-2")},
        {_T("Page %u of %u\nPages %u-%u %u\n"), _T("1"), _T("1-2")},
        {_T("Page %.99u\nPages %*u\n"), _T("1"), _T("1-2")},
        {_T("Page %99999u\nPages %u-%u\n"), _T("Page                                1"), _T("Pages 1-2")},
        {_T("no numbers"), _T("no numbers"), _T("no numbers")},
    };
    for (const auto& c : cases)
    {
        PagesView::s_lpszPageDesc = c.desc;
        m_pView->StartPreview();
        ASSERT_NE(Preview(), nullptr);
        EXPECT_EQ(m_pTextFrame->m_strLastMessage, CString(c.one)) << CStringA(c.desc).GetString();
        m_pTextFrame->SendMessage(WM_COMMAND, CQVTPPrintPreviewView::CmdNumPage);
        EXPECT_EQ(m_pTextFrame->m_strLastMessage, CString(c.two)) << CStringA(c.desc).GetString();
        m_pTextFrame->SendMessage(WM_COMMAND, CQVTPPrintPreviewView::CmdClose);
        ASSERT_EQ(Preview(), nullptr);
    }
}

namespace
{
// An MDI frame whose one child shows the pages.
class MDIPreviewTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        AfxSetPrinterStandIn(&kStandIn);
        PagesView::s_nPreviewPages = 1;
        m_pMDIFrame = new CQVTPMDIFrameWnd;
        ASSERT_TRUE(m_pMDIFrame->Create(NULL, _T("MDI preview test"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                        CRect(0, 0, 700, 500)));
        AddDockBars(m_pMDIFrame, m_mdiDockBars);
        m_pMDIFrame->RecalcLayout();
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(PagesView);
        m_pChild = new CQVTPMDIChildWnd;
        ASSERT_TRUE(m_pChild->Create(NULL, _T("Pages"), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                     CRect(10, 10, 410, 310), m_pMDIFrame, &context));
        m_pChild->InitialUpdateFrame(NULL, FALSE);
        m_pView = DYNAMIC_DOWNCAST(PagesView, m_pChild->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
    }
    void TearDown() override
    {
        if (::IsWindow(m_pMDIFrame->GetSafeHwnd()))
            m_pMDIFrame->DestroyWindow();
        m_mdiDockBars.clear();
        AfxSetPrinterStandIn(NULL);
        FrameTest::TearDown();
    }
    CRect Place(CWnd* pWnd, CWnd* pIn)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        pIn->ScreenToClient(rect);
        return rect;
    }

    CQVTPMDIFrameWnd* m_pMDIFrame = NULL; // deletes itself with its window
    CQVTPMDIChildWnd* m_pChild = NULL;
    PagesView* m_pView = NULL;
    std::vector<std::unique_ptr<CQVTPDockBar>> m_mdiDockBars;
};
} // namespace

// In an MDI frame the preview's toolbar tops the frame, the MDI client (and the child with the
// pages in it) lies below it, and the pages fill the child; the library's bar in the child
// takes no room. Closing gives the client its whole room back.
TEST_F(MDIPreviewTest, TheToolbarTopsTheFrameAndThePagesFillTheChild)
{
    CRect rectFrameClient;
    m_pMDIFrame->GetClientRect(rectFrameClient);
    ASSERT_EQ(Place(&m_pMDIFrame->m_wndClientArea, m_pMDIFrame), rectFrameClient);

    m_pView->StartPreview();
    CQVTPPrintPreviewView* pPreview = CQVTPPrintPreviewView::GetActive();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetPreviewFrame(), m_pMDIFrame);
    CQVTPPrintPreviewToolBar* pBar = pPreview->GetToolBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetParent(), m_pMDIFrame);
    const int cyBar = pBar->CalcBarSize(CSize(0, 0), TRUE, TRUE).cy;
    EXPECT_EQ(Place(pBar, m_pMDIFrame), CRect(0, 0, rectFrameClient.right, cyBar));
    EXPECT_EQ(Place(&m_pMDIFrame->m_wndClientArea, m_pMDIFrame),
              CRect(0, cyBar, rectFrameClient.right, rectFrameClient.bottom));

    CRect rectChildClient;
    m_pChild->GetClientRect(rectChildClient);
    EXPECT_EQ(Place(pPreview, m_pChild), rectChildClient);
    CWnd* pLibraryBar = m_pChild->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    if (pLibraryBar != NULL)
    {
        EXPECT_FALSE(pLibraryBar->IsWindowVisible());
    }

    const HWND hBar = pBar->GetSafeHwnd();
    m_pMDIFrame->SendMessage(WM_COMMAND, CQVTPPrintPreviewView::CmdClose);
    EXPECT_EQ(CQVTPPrintPreviewView::GetActive(), nullptr);
    EXPECT_FALSE(::IsWindow(hBar));
    EXPECT_EQ(m_pChild->GetActiveView(), m_pView);
    EXPECT_EQ(Place(&m_pMDIFrame->m_wndClientArea, m_pMDIFrame), rectFrameClient);
}
