// Documents, templates and the document manager in MDI and SDI frames.
#include <afxadv.h>
#include <afxdoc.h>

#include <gtest/gtest.h>

#include <vector>

#include "docviewres.h"

namespace
{
// ---- A text document (lines) and a chart document (numbers) ----
class CTextDoc : public CDocument
{
    // The templates know their classes only through RUNTIME_CLASS, so a document must be creatable
    // from its run-time class.
    DECLARE_DYNCREATE(CTextDoc)
public:
    CStringArray lines;
    // Counts destructor runs, including those of documents on a test's stack. SetUp resets it, so
    // a test that compares it must read it before its own local documents go.
    static int deleted;
    ~CTextDoc() override { deleted++; }
    // Loading appends to lines, so the array has to be emptied between two contents. This override
    // is what makes a reused document start empty.
    void DeleteContents() override { lines.RemoveAll(); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            // The count goes first as four bytes, and the loading branch relies on it. The damaged
            // files written by hand in the tests follow the same layout.
            ar << (DWORD)lines.GetSize();
            for (INT_PTR i = 0; i < lines.GetSize(); i++)
                ar << lines[i];
        }
        else
        {
            DWORD count = 0;
            ar >> count;
            // The count is not checked against the file. If the data ends early, the archive
            // throws out of this loop and leaves the lines read so far in the array, so whoever
            // started the load has to restore the old contents.
            for (DWORD i = 0; i < count; i++)
            {
                CString line;
                ar >> line;
                lines.Add(line);
            }
        }
    }
};
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)
int CTextDoc::deleted = 0;

class CChartDoc : public CDocument
{
    DECLARE_DYNCREATE(CChartDoc)
public:
    void Serialize(CArchive&) override {}
};
IMPLEMENT_DYNCREATE(CChartDoc, CDocument)

// A view that prints three pages, each with a black square further down.
class CTextView : public CView
{
    DECLARE_DYNCREATE(CTextView)
public:
    std::vector<UINT> preparedPages, printedPages;
    int updates = 0;
    void OnDraw(CDC*) override {}
    // Counts calls instead of repainting, which lets a test see which views an update reached.
    void OnUpdate(CView*, LPARAM, CObject*) override { updates++; }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The last page must be set before DoPreparePrinting, which hands the range to the print
        // dialog. With pages 1 to 3 the print loop knows where to stop.
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        // The framework also prepares a DC for painting on the screen, and then passes no print
        // info.
        if (pInfo != NULL)
            preparedPages.push_back(pInfo->m_nCurPage);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        printedPages.push_back(pInfo->m_nCurPage);
        // Gives each page a square at its own height: page 1 starts at 10, page 2 at 30 and page 3
        // at 50. The squares are 10 units high, so they do not overlap and a pixel at 15, 35 or 55
        // tells the pages apart.
        const int top = 10 + 20 * (int)(pInfo->m_nCurPage - 1);
        pDC->FillSolidRect(10, top, 10, 10, RGB(0, 0, 0));
    }

protected:
    // The map sends ID_FILE_PRINT_DIRECT to CView::OnFilePrint, so the command reaches this view
    // when it is sent to the main frame.
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTextView, CView)
BEGIN_MESSAGE_MAP(CTextView, CView)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
END_MESSAGE_MAP()

class CChartView : public CView
{
    DECLARE_DYNCREATE(CChartView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CChartView, CView)

// ---- Answers of the prompts and dialogs ----
std::vector<CString> g_prompts;
// The answer given to every message box while the hook is set. A test changes it just before the
// step that will ask.
int g_promptAnswer = IDOK;
// Stands in for the message box: it keeps the text for later checks and returns at once, so no
// modal box can stop the run.
int AFXAPI AnswerPrompt(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_prompts.push_back(lpszText);
    return g_promptAnswer;
}

// An empty path makes the file dialog answer Cancel. Any other path is returned as the user's
// choice.
CString g_chosenPath;
CString g_filter;
int g_fileDialogs = 0;
HDC g_printDC = NULL;
// Answers by the run-time class of the dialog. File dialogs get the prepared path, print dialogs
// get OK, and any other common dialog is cancelled.
INT_PTR AFXAPI AnswerDialog(CCommonDialog* pDialog)
{
    if (CFileDialog* pFile = DYNAMIC_DOWNCAST(CFileDialog, pDialog))
    {
        g_fileDialogs++;
        // "a\0b\0\0" as the class library's "a|b||".
        g_filter.Empty();
        // The filter is a run of zero-terminated strings closed by an empty one. Adding lstrlen(p)
        // + 1 steps over a string and its terminator, so "a\0b\0\0" gives "a|b|". A null filter
        // leaves g_filter empty.
        for (LPCTSTR p = pFile->m_ofn.lpstrFilter; p != NULL && *p; p += lstrlen(p) + 1)
            g_filter += CString(p) + _T("|");
        if (g_chosenPath.IsEmpty())
            return IDCANCEL;
        // A path the dialog refuses counts as Cancel, so the caller does not go on with a name
        // that was not stored.
        return pFile->SetResultPath(g_chosenPath) ? IDOK : IDCANCEL;
    }
    if (CPrintDialog* pPrint = DYNAMIC_DOWNCAST(CPrintDialog, pDialog))
    {
        // OK together with a null DC is the case of a user who confirms the dialog although there
        // is no printer.
        pPrint->SetResultDC(g_printDC);
        return IDOK;
    }
    return IDCANCEL;
}

int g_newTypeChoice = 0;
CString g_offeredTypes;
// Returns the index of the template to use, in the order the names are offered. A negative choice
// means Cancel.
int AFXAPI ChooseNewType(const CStringArray& names)
{
    // Emptied on each call, so the string holds the latest offer and not a list that grows with
    // every File New.
    g_offeredTypes.Empty();
    for (INT_PTR i = 0; i < names.GetSize(); i++)
        g_offeredTypes += names[i] + _T(";");
    return g_newTypeChoice;
}

CString TempPath(LPCTSTR name)
{
    TCHAR folder[MAX_PATH];
    ::GetTempPath(MAX_PATH, folder);
    // GetTempPath ends its result with a backslash, so the name can follow directly.
    return CString(folder) + name;
}

// The length is passed separately because the test data contains zero bytes. modeCreate empties an
// existing file, and the file is closed when the CFile goes out of scope.
void WriteBytes(const CString& path, const char* bytes, UINT count)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes, count);
}

class DocApp : public CWinApp
{
public:
    DocApp() : CWinApp(_T("VornaDocViewTest")) {}
};

// An MDI application with the text and chart templates.
struct MdiFixture : public ::testing::Test
{
    // The test framework builds a new fixture for every test, so each one starts with an
    // application that has no templates or documents.
    DocApp app;
    CMDIFrameWnd* pMain = NULL;
    AFX_MESSAGEBOX_HOOK oldBox = NULL;
    AFX_COMMONDIALOG_HOOK oldDialog = NULL;
    AFX_NEWTYPE_HOOK oldNewType = NULL;

    void SetUp() override
    {
        // These globals outlive a test, so answers and counts from the previous one are cleared
        // first. g_filter and g_offeredTypes need no reset because their hooks empty them before
        // filling them.
        g_prompts.clear();
        g_promptAnswer = IDOK;
        g_chosenPath.Empty();
        g_fileDialogs = 0;
        g_newTypeChoice = 0;
        CTextDoc::deleted = 0;
        // The hooks go in before the templates and the frame, so a message raised during setup is
        // recorded too. The old ones are kept for TearDown.
        oldBox = AfxSetMessageBoxHook(&AnswerPrompt);
        oldDialog = AfxSetCommonDialogHook(&AnswerDialog);
        oldNewType = AfxSetNewTypeHook(&ChooseNewType);
        // The order of registration matters: text is template 0 and chart is template 1. The
        // chooser's answers, Template() and the expected filter string depend on it. The templates
        // are on the heap because the application's document manager deletes them.
        app.AddDocTemplate(new CMultiDocTemplate(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CMDIChildWnd),
                                                 RUNTIME_CLASS(CTextView)));
        app.AddDocTemplate(new CMultiDocTemplate(IDR_CHARTTYPE, RUNTIME_CLASS(CChartDoc),
                                                 RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CChartView)));
        pMain = new CMDIFrameWnd;
        ASSERT_TRUE(pMain->LoadFrame(IDR_MDIMAIN));
        // The MDI templates find the parent for their child frames through the application's main
        // window, so this must be set before the first File New.
        app.m_pMainWnd = pMain;
    }
    void TearDown() override
    {
        // A failed ASSERT in SetUp can leave pMain null or without a window, and TearDown still
        // runs then.
        if (pMain != NULL && ::IsWindow(pMain->m_hWnd))
        {
            // Closes the documents without asking to save, so tests may leave modified ones
            // behind. It comes before the main frame goes, while the child frames still exist.
            app.CloseAllDocuments(TRUE);
            pMain->DestroyWindow();
        }
        // The frame object deletes itself with its window, so the application must not keep the
        // pointer.
        app.m_pMainWnd = NULL;
        AfxSetMessageBoxHook(oldBox);
        AfxSetCommonDialogHook(oldDialog);
        AfxSetNewTypeHook(oldNewType);
        AfxSetPrinterStandIn(NULL);
    }
    CDocTemplate* Template(int index)
    {
        POSITION pos = app.GetFirstDocTemplatePosition();
        CDocTemplate* pTemplate = NULL;
        // Runs index + 1 times because each step returns a template and moves pos on: Template(0)
        // takes one step and Template(1) takes two. The index must belong to a registered
        // template.
        for (int i = 0; i <= index; i++)
            pTemplate = app.GetNextDocTemplate(pos);
        return pTemplate;
    }
    int ChildCount()
    {
        int count = 0;
        // Walks the direct children of the MDI client window, which are the child frames. Their
        // views lie one level deeper and are not counted.
        for (HWND h = ::GetWindow(pMain->m_hWndMDIClient, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            count++;
        return count;
    }
    CString FrameMenuFirstItem()
    {
        HMENU hMenu = ::GetMenu(pMain->m_hWnd);
        // Cleared first, so a failed lookup gives an empty string. Menu positions count from zero,
        // so position 1 is the second entry on the bar.
        TCHAR text[64] = {0};
        ::GetMenuString(hMenu, 1, text, 64, MF_BYPOSITION);
        return text;
    }
};
}

TEST(DocTemplate, OnlyARunTimeAcceleratorTableGoesWithTheTemplate)
{
    DocApp app;
    HACCEL hLoaded = NULL;
    {
        // The inner scope ends the template's life while the handle stays in hLoaded. The table is
        // already there right after construction, without AddDocTemplate.
        CMultiDocTemplate text(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CMDIChildWnd),
                               RUNTIME_CLASS(CTextView));
        hLoaded = text.m_hAccelTable;
        ASSERT_NE(nullptr, hLoaded);
    }
    // The resource table is the system's: it still answers after the template went.
    EXPECT_GT(::CopyAcceleratorTable(hLoaded, NULL, 0), 0);

    ACCEL accel = {FVIRTKEY | FCONTROL, 'Q', 0xE141};
    // A table made at run time is not a resource, so it stays allocated until someone destroys it.
    // The template that holds it has to do so.
    HACCEL hMade = ::CreateAcceleratorTable(&accel, 1);
    ASSERT_NE(nullptr, hMade);
    {
        CMultiDocTemplate text(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CMDIChildWnd),
                               RUNTIME_CLASS(CTextView));
        text.m_hAccelTable = hMade;
    }
    // With a null buffer CopyAcceleratorTable returns the number of entries. A live table would
    // give 1 here, so 0 shows that the handle is gone.
    EXPECT_EQ(0, ::CopyAcceleratorTable(hMade, NULL, 0));
}

TEST(DocTemplate, DocumentStringParts)
{
    DocApp app;
    // These templates live on the stack and are not added to the application, which would
    // otherwise delete them.
    CMultiDocTemplate text(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CTextView));
    CSingleDocTemplate note(IDR_SDIMAIN, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CTextView));
    struct
    {
        CDocTemplate* pTemplate;
        CDocTemplate::DocStringIndex index;
        BOOL found;
        const TCHAR* text;
    } cases[] = {
        {&text, CDocTemplate::windowTitle, FALSE, _T("")},
        {&text, CDocTemplate::docName, TRUE, _T("Text")},
        {&text, CDocTemplate::fileNewName, TRUE, _T("Text Document")},
        {&text, CDocTemplate::filterName, TRUE, _T("Text files (*.txt)")},
        {&text, CDocTemplate::filterExt, TRUE, _T(".txt;.log")},
        {&text, CDocTemplate::regFileTypeId, TRUE, _T("Vorna.Text")},
        {&text, CDocTemplate::regFileTypeName, TRUE, _T("Vorna Text")},
        {&note, CDocTemplate::windowTitle, TRUE, _T("单文档测试")},
        {&note, CDocTemplate::fileNewName, FALSE, _T("")},
        {&note, CDocTemplate::filterExt, TRUE, _T(".note")},
        // Parts the string does not have.
        {&note, CDocTemplate::regFileTypeId, FALSE, _T("")},
        {&note, CDocTemplate::regFileTypeName, FALSE, _T("")},
    };
    for (const auto& c : cases)
    {
        // Starting from "junk" shows that GetDocString clears its output even when it returns
        // FALSE. Without it, the rows that expect an empty text would pass on an untouched string.
        CString part = _T("junk");
        EXPECT_EQ(c.found, c.pTemplate->GetDocString(part, c.index)) << (int)c.index;
        EXPECT_STREQ(c.text, part) << (int)c.index;
    }
    // Which files suit which template.
    CDocument* pMatch = NULL;
    // The capitals in .LOG show that letter case does not matter, and .log is the second extension
    // in the template's list, so the whole list is searched.
    EXPECT_EQ(CDocTemplate::yesAttemptNative, text.MatchDocType(_T("c:\\a\\B.LOG"), pMatch));
    // The dot belongs to the folder name and the file b has no extension. The template may still
    // try it, but not as its own type.
    EXPECT_EQ(CDocTemplate::yesAttemptForeign, text.MatchDocType(_T("c:\\a.log\\b"), pMatch));
    EXPECT_EQ(nullptr, pMatch);
}

TEST_F(MdiFixture, FileNewChoosesAmongTheTemplatesAndNamesTheDocuments)
{
    g_newTypeChoice = 0;
    app.OnFileNew();
    app.OnFileNew();
    // Both calls offered the same names, and the string holds just the last offer.
    EXPECT_STREQ(_T("Text Document;Chart;"), g_offeredTypes);
    g_newTypeChoice = 1;
    app.OnFileNew();
    EXPECT_EQ(3, app.GetOpenDocumentCount());
    EXPECT_EQ(3, ChildCount());
    CMDIChildWnd* pActive = pMain->MDIGetActive();
    ASSERT_NE(nullptr, pActive);
    CDocument* pChart = pActive->GetActiveDocument();
    ASSERT_NE(nullptr, pChart);
    EXPECT_TRUE(pChart->IsKindOf(RUNTIME_CLASS(CChartDoc)));
    // Each template numbers its own documents, so the first chart is 1 although two text documents
    // came before it.
    EXPECT_STREQ(_T("Chart1"), pChart->GetTitle());
    // The frame shows the active template's menu.
    EXPECT_STREQ(_T("图表(&G)"), FrameMenuFirstItem());
    POSITION pos = Template(0)->GetFirstDocPosition();
    // GetNextDoc moves pos on, so these two checks depend on their order.
    EXPECT_STREQ(_T("Text1"), Template(0)->GetNextDoc(pos)->GetTitle());
    EXPECT_STREQ(_T("Text2"), Template(0)->GetNextDoc(pos)->GetTitle());

    // Cancel in the chooser makes nothing.
    g_newTypeChoice = -1;
    // The offer is made again, but the negative index ends the command before a document is
    // created. The count therefore stays at 3.
    app.OnFileNew();
    EXPECT_EQ(3, app.GetOpenDocumentCount());
}

TEST_F(MdiFixture, WindowNewShowsTheActiveDocumentInANumberedSecondChild)
{
    // Without a document there is nothing to show twice.
    pMain->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    EXPECT_EQ(0, ChildCount());

    g_newTypeChoice = 0;
    app.OnFileNew();
    CMDIChildWnd* pFirst = pMain->MDIGetActive();
    ASSERT_NE(nullptr, pFirst);
    CDocument* pDoc = pFirst->GetActiveDocument();
    CString text;
    pFirst->GetWindowText(text);
    EXPECT_STREQ(_T("Text1"), text);

    pMain->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    EXPECT_EQ(2, ChildCount());
    CMDIChildWnd* pSecond = pMain->MDIGetActive();
    ASSERT_NE(pFirst, pSecond);
    // The new window is another view of the same document, which is why the document count below
    // stays at 1 while there are two children.
    EXPECT_EQ(pDoc, pSecond->GetActiveDocument());
    EXPECT_TRUE(pSecond->GetActiveView()->IsKindOf(RUNTIME_CLASS(CTextView)));
    EXPECT_EQ(1, app.GetOpenDocumentCount());
    pFirst->GetWindowText(text);
    // The number appears when a second frame shows the document, so the title of the first frame
    // changes as well.
    EXPECT_STREQ(_T("Text1:1"), text);
    pSecond->GetWindowText(text);
    EXPECT_STREQ(_T("Text1:2"), text);
    // The second child shares the template's menu.
    EXPECT_STREQ(_T("文本(&T)"), FrameMenuFirstItem());

    // A third, then closing the first renumbers the rest; one left has no number.
    pMain->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    CMDIChildWnd* pThird = pMain->MDIGetActive();
    pThird->GetWindowText(text);
    EXPECT_STREQ(_T("Text1:3"), text);
    // Another frame still shows the document, so this closes one window and not the document. The
    // frame object is deleted with its window, and pFirst must not be used from here on.
    pFirst->SendMessage(WM_CLOSE);
    EXPECT_EQ(2, ChildCount());
    pSecond->GetWindowText(text);
    EXPECT_STREQ(_T("Text1:1"), text);
    pThird->GetWindowText(text);
    EXPECT_STREQ(_T("Text1:2"), text);
    pThird->SendMessage(WM_CLOSE);
    pSecond->GetWindowText(text);
    EXPECT_STREQ(_T("Text1"), text);
    EXPECT_EQ(1, app.GetOpenDocumentCount());
}

namespace
{
// A memory DC takes the place of a printer DC, so preview can run on a machine that has no
// printer.
HDC AFXAPI MakeMemoryPrinterDC(void*) { return ::CreateCompatibleDC(NULL); }
const AFX_PRINTER_STANDIN kMemoryPrinter = {_T("Stand-in Printer"), _T("standin"), _T("NUL:"), &MakeMemoryPrinterDC,
                                            NULL};
}

TEST_F(MdiFixture, PreviewTakesTheChildFramesPaneAndKeys)
{
    // Must be in place before the preview starts, because that is when the printer DC is
    // requested.
    AfxSetPrinterStandIn(&kMemoryPrinter);
    g_newTypeChoice = 0;
    app.OnFileNew();
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    ASSERT_NE(nullptr, pChild);
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(nullptr, pView);
    // Kept from before the preview, to check that it is taken away and that the very same handle
    // comes back.
    const HACCEL hShared = pChild->m_hAccelShared;
    ASSERT_NE(nullptr, hShared);
    const HMENU hFrameMenu = ::GetMenu(pMain->m_hWnd);
    EXPECT_EQ(hShared, pMain->GetDefaultAccelerator());

    pView->OnFilePrintPreview();
    CPreviewView* pPreview = DYNAMIC_DOWNCAST(CPreviewView, pChild->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(nullptr, pPreview);
    // The original view is not destroyed. It moves to the spare pane id while the preview view
    // takes its place as the first pane.
    EXPECT_EQ(pView, pChild->GetDlgItem(AFX_IDW_PANE_SAVE));
    EXPECT_EQ(pPreview, pChild->GetActiveView());
    EXPECT_NE(nullptr, pChild->GetDlgItem(AFX_IDW_PREVIEW_BAR));
    // The child's keys go; the MDI frame keeps its menu; the title stays the document's.
    EXPECT_EQ(nullptr, pChild->m_hAccelShared);
    EXPECT_NE(hShared, pMain->GetDefaultAccelerator());
    EXPECT_EQ(hFrameMenu, ::GetMenu(pMain->m_hWnd));
    CString text;
    pChild->GetWindowText(text);
    EXPECT_STREQ(_T("Text1"), text);
    // The preview view does not join the document's list, so the list still holds the one text
    // view.
    EXPECT_EQ(1, (int)pView->GetDocument()->m_viewList.GetCount());

    // Closing undoes the steps above: pane id, active view and accelerator handle all return. The
    // preview view is destroyed on the way, so pPreview is no longer valid.
    pChild->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(pView, pChild->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(pView, pChild->GetActiveView());
    EXPECT_EQ(hShared, pChild->m_hAccelShared);
    EXPECT_EQ(hShared, pMain->GetDefaultAccelerator());
    EXPECT_TRUE(g_prompts.empty());
}

TEST_F(MdiFixture, OpenReadsTheFileOnceAndActivatesItAfterwards)
{
    const CString path = TempPath(_T("vorna_docview_open.txt"));
    {
        // A separate document writes the file and is gone before the application opens it, so the
        // lines checked later can come from nowhere but the disk.
        CTextDoc writer;
        writer.lines.Add(_T("第一行"));
        writer.lines.Add(_T("second"));
        ASSERT_TRUE(writer.OnSaveDocument(path));
        writer.m_bAutoDelete = FALSE;
    }
    // Creates the recent-file list with room for four names. m_pRecentFileList is read below and
    // does not exist before this call.
    app.LoadStdProfileSettings(4);
    g_chosenPath = path;
    app.OnFileOpen();
    EXPECT_EQ(1, g_fileDialogs);
    // The template strings hold bare extensions such as .txt;.log, and the dialog needs patterns,
    // so each one gets a star. The templates keep their order and the entry for all files comes
    // last.
    EXPECT_STREQ(_T("Text files (*.txt)|*.txt;*.log|Charts (*.cht)|*.cht|All Files (*.*)|*.*|"), g_filter);
    ASSERT_EQ(1, app.GetOpenDocumentCount());
    CTextDoc* pDoc = DYNAMIC_DOWNCAST(CTextDoc, pMain->MDIGetActive()->GetActiveDocument());
    ASSERT_NE(nullptr, pDoc);
    ASSERT_EQ(2, pDoc->lines.GetSize());
    EXPECT_STREQ(_T("第一行"), pDoc->lines[0]);
    EXPECT_STREQ(_T("vorna_docview_open.txt"), pDoc->GetTitle());
    EXPECT_EQ(0, pDoc->GetPathName().CompareNoCase(path));
    EXPECT_EQ(0, (*app.m_pRecentFileList)[0].CompareNoCase(path));

    // The same file again (other letters): the open document, no second frame.
    pDoc->lines.Add(_T("unsaved"));
    CString upper = path;
    upper.MakeUpper();
    EXPECT_EQ(pDoc, app.OpenDocumentFile(upper));
    EXPECT_EQ(1, app.GetOpenDocumentCount());
    EXPECT_EQ(1, ChildCount());
    // Two lines came from the file and one was added in memory. A second read would have dropped
    // the unsaved line.
    EXPECT_EQ(3, pDoc->lines.GetSize());
    // Through the recent-file command too.
    EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(1, ChildCount());
    ::DeleteFile(path);
}

TEST_F(MdiFixture, AFileThatDoesNotOpenLeavesNothingBehindAndIsReported)
{
    const CString missing = TempPath(_T("vorna_docview_missing.txt"));
    ::DeleteFile(missing);
    const CString damaged = TempPath(_T("vorna_docview_damaged.txt"));
    // A count of 100 lines, then the file ends.
    WriteBytes(damaged, "\x64\x00\x00\x00\x03", 5);
    app.LoadStdProfileSettings(4);
    // Puts the missing file first in the list, so that ID_FILE_MRU_FILE1 names it at the end of
    // the test.
    app.AddToRecentFileList(missing);

    EXPECT_EQ(nullptr, app.OpenDocumentFile(missing));
    EXPECT_EQ(nullptr, app.OpenDocumentFile(damaged));
    EXPECT_EQ(0, app.GetOpenDocumentCount());
    EXPECT_EQ(0, ChildCount());
    // Both documents made for the attempts are gone.
    EXPECT_EQ(2, CTextDoc::deleted);
    ASSERT_EQ(2u, g_prompts.size());
    // A position of 0 means that the message begins with this text. The rest comes from the system
    // and depends on its language, so it is not compared.
    EXPECT_EQ(0, g_prompts[0].Find(_T("无法打开文档“") + missing + _T("”。\n"))) << (LPCTSTR)g_prompts[0];
    EXPECT_GT(g_prompts[0].GetLength(), missing.GetLength() + 9); // the system's reason follows
    EXPECT_STREQ(_T("“") + damaged + _T("”已损坏或不是此程序的文档。"), g_prompts[1]);

    // A recent file that no longer opens leaves the list.
    EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, NULL, NULL));
    // An empty first slot also shows that the damaged file was never added to the list.
    EXPECT_TRUE((*app.m_pRecentFileList)[0].IsEmpty());
    ::DeleteFile(damaged);
}

TEST_F(MdiFixture, ClosingAModifiedDocumentAsksToSave)
{
    const CString path = TempPath(_T("vorna_docview_saved.txt"));
    ::DeleteFile(path);
    app.OnFileNew(); // the first template: text
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    ASSERT_NE(nullptr, pChild);
    CTextDoc* pDoc = DYNAMIC_DOWNCAST(CTextDoc, pChild->GetActiveDocument());
    ASSERT_NE(nullptr, pDoc);
    pDoc->lines.Add(_T("kept"));
    // Changing lines does not mark the document, and the question about saving is asked for a
    // marked document.
    pDoc->SetModifiedFlag();

    // Cancel: nothing closes.
    g_promptAnswer = IDCANCEL;
    pChild->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(pChild->m_hWnd));
    ASSERT_EQ(1u, g_prompts.size());
    EXPECT_STREQ(_T("是否保存对 Text1 的更改?"), g_prompts[0]);

    // Yes: an untitled document asks for a name, is written, then closes.
    g_promptAnswer = IDYES;
    g_chosenPath = path;
    // One message runs the whole chain: the prompt answers Yes, the file dialog returns
    // g_chosenPath, the document is written, and then frame and document go. pChild and pDoc are
    // invalid afterwards.
    pChild->SendMessage(WM_CLOSE);
    EXPECT_EQ(0, app.GetOpenDocumentCount());
    // Has to be read before the next line, because reader will add to the counter when it is
    // destroyed.
    EXPECT_EQ(1, CTextDoc::deleted);
    CTextDoc reader;
    reader.m_bAutoDelete = FALSE;
    ASSERT_TRUE(reader.OnOpenDocument(path));
    ASSERT_EQ(1, reader.lines.GetSize());
    EXPECT_STREQ(_T("kept"), reader.lines[0]);

    // No: closes without writing.
    app.OnFileNew();
    CTextDoc* pOther = DYNAMIC_DOWNCAST(CTextDoc, pMain->MDIGetActive()->GetActiveDocument());
    pOther->SetModifiedFlag();
    g_promptAnswer = IDNO;
    // The Yes case above opened a file dialog, so the counter is cleared to show that No opens
    // none.
    g_fileDialogs = 0;
    pOther->OnFileClose();
    EXPECT_EQ(0, app.GetOpenDocumentCount());
    EXPECT_EQ(0, g_fileDialogs);
    ::DeleteFile(path);
}

TEST_F(MdiFixture, UpdatesReachEveryViewButTheSender)
{
    app.OnFileNew();
    CTextDoc* pDoc = DYNAMIC_DOWNCAST(CTextDoc, pMain->MDIGetActive()->GetActiveDocument());
    POSITION pos = pDoc->GetFirstViewPosition();
    CTextView* pView = DYNAMIC_DOWNCAST(CTextView, pDoc->GetNextView(pos));
    ASSERT_NE(nullptr, pView);
    // GetNextView sets pos to null once it has returned the last view, so this document has
    // exactly one.
    EXPECT_EQ(nullptr, pos);
    pDoc->UpdateAllViews(NULL);
    pDoc->UpdateAllViews(pView);
    EXPECT_EQ(1, pView->updates);
    EXPECT_EQ(pDoc, pView->GetDocument());
}

TEST_F(MdiFixture, PrintingGoesPageByPageIntoTheStandInPrinter)
{
    // The stand-in printer makes an enhanced metafile per page on the screen's metrics and
    // keeps the closed pictures it is handed.
    struct Meta
    {
        // A local class cannot have static data members, so the vectors live inside static
        // functions.
        static std::vector<HENHMETAFILE>& Pages()
        {
            static std::vector<HENHMETAFILE> pages;
            return pages;
        }
        static std::vector<UINT>& Numbers()
        {
            static std::vector<UINT> numbers;
            return numbers;
        }
        // Its picture frame is the whole screen, so it plays back one to one.
        static HDC AFXAPI Create(void*)
        {
            HDC hScreen = ::GetDC(NULL);
            // CreateEnhMetaFile takes its frame in hundredths of a millimetre while GetDeviceCaps
            // reports millimetres, hence the factor 100. A screen 500 mm wide gives 50000.
            const RECT frame = {0, 0, ::GetDeviceCaps(hScreen, HORZSIZE) * 100, ::GetDeviceCaps(hScreen, VERTSIZE) * 100};
            ::ReleaseDC(NULL, hScreen);
            // Without a file name the metafile is kept in memory, and without a reference DC it
            // uses the display's metrics.
            return ::CreateEnhMetaFile(NULL, NULL, &frame, NULL);
        }
        static void AFXAPI EndPage(void*, HDC hPage, UINT nPage)
        {
            // Closing ends the page's DC and returns a picture that belongs to this list. The test
            // deletes it after playing it.
            Pages().push_back(::CloseEnhMetaFile(hPage));
            Numbers().push_back(nPage);
        }
    };
    static const AFX_PRINTER_STANDIN standIn = {_T("Metafile"), _T("emf"), _T("NUL:"), &Meta::Create, NULL,
                                                &Meta::EndPage};
    AfxSetPrinterStandIn(&standIn);

    app.OnFileNew();
    CTextDoc* pDoc = DYNAMIC_DOWNCAST(CTextDoc, pMain->MDIGetActive()->GetActiveDocument());
    POSITION pos = pDoc->GetFirstViewPosition();
    CTextView* pView = DYNAMIC_DOWNCAST(CTextView, pDoc->GetNextView(pos));

    // Printed as the user prints it: the command through the main frame.
    pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), pView->printedPages);
    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), Meta::Numbers());
    ASSERT_EQ(3u, Meta::Pages().size());
    EXPECT_TRUE(g_prompts.empty());

    // Each page played into a bitmap: its own square and no other.
    HDC hScreen = ::GetDC(NULL);
    // The same whole screen in pixels that Create described in hundredths of a millimetre. Playing
    // into this rectangle keeps the scale, so the pixel positions checked below match the drawing
    // coordinates.
    const RECT page = {0, 0, ::GetDeviceCaps(hScreen, HORZRES), ::GetDeviceCaps(hScreen, VERTRES)};
    HDC hMem = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would be monochrome too.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, page.right, page.bottom);
    ::ReleaseDC(NULL, hScreen);
    // The old bitmap is kept because it must be selected again before hBitmap can be deleted.
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    for (int i = 0; i < 3; i++)
    {
        ASSERT_NE(nullptr, Meta::Pages()[i]);
        ::FillRect(hMem, &page, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        EXPECT_TRUE(::PlayEnhMetaFile(hMem, Meta::Pages()[i], &page));
        // Probes x 15 and y 15, 35 and 55, the middle of the three squares. For page 2 just the
        // pixel at y 35 may be black. The white fill before each page removes the square of the
        // previous one.
        for (int square = 0; square < 3; square++)
            EXPECT_EQ(square == i ? RGB(0, 0, 0) : RGB(255, 255, 255), ::GetPixel(hMem, 15, 15 + 20 * square))
                << "page " << i + 1 << ", square " << square + 1;
        ::DeleteEnhMetaFile(Meta::Pages()[i]);
    }
    // The handles were deleted in the loop, and the static vector would otherwise keep them after
    // the test.
    Meta::Pages().clear();
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
}

TEST_F(MdiFixture, PrintingWithoutAPrinterSaysSo)
{
    app.OnFileNew();
    CTextDoc* pDoc = DYNAMIC_DOWNCAST(CTextDoc, pMain->MDIGetActive()->GetActiveDocument());
    POSITION pos = pDoc->GetFirstViewPosition();
    CTextView* pView = DYNAMIC_DOWNCAST(CTextView, pDoc->GetNextView(pos));
    // Runs both ways into printing, with the print dialog and without it. The dialog hook answers
    // OK with a null DC, so neither way yields a printer.
    for (BOOL bDirect : {FALSE, TRUE})
    {
        CPrintInfo info;
        info.m_bDirect = bDirect;
        EXPECT_FALSE(pView->OnPreparePrinting(&info));
        EXPECT_EQ(nullptr, info.m_pPD->m_pd.hDC);
    }
    // One message for each of the two attempts.
    EXPECT_EQ(2u, g_prompts.size());
    EXPECT_TRUE(pView->printedPages.empty());
}

TEST(SingleDocument, TheOneDocumentIsReusedAndSurvivesAFailedOpen)
{
    DocApp app;
    g_prompts.clear();
    // The answer No lets File New go ahead without saving, so the file written below keeps its
    // single line.
    g_promptAnswer = IDNO;
    AFX_MESSAGEBOX_HOOK oldBox = AfxSetMessageBoxHook(&AnswerPrompt);
    // With one template registered, File New has nothing to choose from, so no chooser hook is set
    // here.
    app.AddDocTemplate(new CSingleDocTemplate(IDR_SDIMAIN, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CFrameWnd),
                                              RUNTIME_CLASS(CTextView)));
    app.OnFileNew();
    // The template creates the frame during File New and the application takes it as its main
    // window. The test creates none itself.
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, app.m_pMainWnd);
    ASSERT_NE(nullptr, pFrame);
    CTextDoc* pDoc = DYNAMIC_DOWNCAST(CTextDoc, pFrame->GetActiveDocument());
    ASSERT_NE(nullptr, pDoc);
    EXPECT_STREQ(_T("Note"), pDoc->GetTitle());
    CString title;
    pFrame->GetWindowText(title);
    EXPECT_STREQ(_T("单文档测试 - Note"), title);

    const CString path = TempPath(_T("vorna_docview_note.note"));
    pDoc->lines.Add(_T("a"));
    // The file now holds the single line "a". The line added next exists in memory alone, which
    // tells the two states apart later.
    ASSERT_TRUE(pDoc->OnSaveDocument(path));
    pDoc->lines.Add(_T("unsaved"));
    pDoc->SetModifiedFlag();

    // New again: "save changes?" No, then the same document, emptied.
    app.OnFileNew();
    EXPECT_EQ(1u, g_prompts.size());
    // A single-document template keeps its document object and empties it, so pDoc stays valid
    // through all the opens below.
    EXPECT_EQ(pDoc, pFrame->GetActiveDocument());
    EXPECT_EQ(0, pDoc->lines.GetSize());

    // A missing file leaves the document as it was.
    pDoc->lines.Add(_T("keep me"));
    EXPECT_EQ(nullptr, app.OpenDocumentFile(TempPath(_T("vorna_docview_nothing.note"))));
    EXPECT_EQ(pDoc, pFrame->GetActiveDocument());
    ASSERT_EQ(1, pDoc->lines.GetSize());

    // A damaged file: no half-read contents; the document keeps what it held.
    const CString damaged = TempPath(_T("vorna_docview_bad.note"));
    // The file announces five lines and ends right after the count, so loading fails once the old
    // contents had to make way.
    WriteBytes(damaged, "\x05\x00\x00\x00", 4);
    EXPECT_EQ(nullptr, app.OpenDocumentFile(damaged));
    EXPECT_EQ(pDoc, pFrame->GetActiveDocument());
    ASSERT_EQ(1, pDoc->lines.GetSize());
    EXPECT_STREQ(_T("keep me"), pDoc->lines[0]);
    // The line was added without setting the flag, and the failed open must not set it either.
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_STREQ(_T("Note"), pDoc->GetTitle());

    // The good file replaces the contents.
    ASSERT_EQ(pDoc, app.OpenDocumentFile(path));
    ASSERT_EQ(1, pDoc->lines.GetSize());
    EXPECT_STREQ(_T("a"), pDoc->lines[0]);
    pFrame->GetWindowText(title);
    EXPECT_STREQ(_T("单文档测试 - vorna_docview_note.note"), title);

    // Destroying the frame takes its view and the document with it, so pDoc is not used again.
    pFrame->DestroyWindow();
    app.m_pMainWnd = NULL;
    AfxSetMessageBoxHook(oldBox);
    ::DeleteFile(path);
    ::DeleteFile(damaged);
}

TEST(SingleDocument, CommandLineOpensTheFileOrANewDocument)
{
    DocApp app;
    AFX_MESSAGEBOX_HOOK oldBox = AfxSetMessageBoxHook(&AnswerPrompt);
    app.AddDocTemplate(new CSingleDocTemplate(IDR_SDIMAIN, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CFrameWnd),
                                              RUNTIME_CLASS(CTextView)));
    CCommandLineInfo missing;
    missing.m_nShellCommand = CCommandLineInfo::FileOpen;
    missing.m_strFileName = TempPath(_T("vorna_docview_absent.note"));
    // The result reports whether start-up may continue. A named file that does not open ends it.
    EXPECT_FALSE(app.ProcessShellCommand(missing));
    CCommandLineInfo nothing;
    nothing.m_nShellCommand = CCommandLineInfo::FileNothing;
    // Succeeds without creating anything, which the document count below confirms.
    EXPECT_TRUE(app.ProcessShellCommand(nothing));
    EXPECT_EQ(0, app.GetOpenDocumentCount());
    // The failed open may or may not have left a frame behind, and the test accepts both.
    if (app.m_pMainWnd != NULL)
        app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = NULL;
    AfxSetMessageBoxHook(oldBox);
}

namespace
{
// Writes its lines, then fails after nFailAfter of them (-1: never), as a full disk would.
class CFailingDoc : public CTextDoc
{
public:
    int nFailAfter = -1;
    void Serialize(CArchive& ar) override
    {
        if (!ar.IsStoring())
        {
            CTextDoc::Serialize(ar);
            return;
        }
        // Same layout as CTextDoc writes, so a file saved without failure can be read by either
        // class.
        ar << (DWORD)lines.GetSize();
        for (INT_PTR i = 0; i < lines.GetSize(); i++)
        {
            if ((int)i == nFailAfter)
            {
                ar.Flush(); // what was written so far reaches the file
                AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
            }
            ar << lines[i];
        }
    }
};

// A folder of its own under the temporary folder, emptied and removed at the end.
struct ScratchFolder
{
    explicit ScratchFolder(LPCTSTR name) : path(TempPath(name))
    {
        // An earlier run that was interrupted may have left files here, and they would spoil the
        // checks on the folder's contents.
        Clear();
        ::CreateDirectory(path, NULL);
    }
    // RemoveDirectory works on an empty folder only, so the files go first.
    ~ScratchFolder()
    {
        Clear();
        ::RemoveDirectory(path);
    }
    std::vector<CString> Files() const
    {
        std::vector<CString> names;
        WIN32_FIND_DATA data;
        HANDLE hFind = ::FindFirstFile(path + _T("\\*"), &data);
        // A folder that does not exist yet gives an empty list. The constructor depends on this,
        // because it clears before it creates.
        if (hFind == INVALID_HANDLE_VALUE)
            return names;
        do
        {
            // Skips subfolders and with them the entries . and .., which Windows lists as
            // directories.
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(data.cFileName);
        } while (::FindNextFile(hFind, &data));
        ::FindClose(hFind);
        return names;
    }
    void Clear() const
    {
        // Files() has collected the names before the first deletion, so the search is not
        // disturbed by files that disappear.
        for (const CString& name : Files())
            ::DeleteFile(path + _T("\\") + name);
    }
    CString path;
};

std::vector<BYTE> ReadBytes(const CString& path)
{
    CFile file(path, CFile::modeRead);
    std::vector<BYTE> bytes((size_t)file.GetLength());
    // An empty file gives an empty vector, whose data() may be null, so nothing is read then.
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}
}

TEST(DocumentFiles, AFailedSaveLeavesTheOldFileByteForByte)
{
    g_prompts.clear();
    AFX_MESSAGEBOX_HOOK oldBox = AfxSetMessageBoxHook(&AnswerPrompt);
    ScratchFolder folder(_T("vorna_docview_save"));
    const CString path = folder.path + _T("\\report.txt");
    // The file as it was: 596 bytes of a pattern no save writes.
    std::vector<char> old(596);
    for (size_t i = 0; i < old.size(); i++)
        old[i] = (char)(i * 7 + 3);
    WriteBytes(path, old.data(), (UINT)old.size());

    CFailingDoc doc;
    doc.m_bAutoDelete = FALSE;
    // A line has 47 characters and takes 98 bytes in the archive: 4 for the prefix and 2 for each
    // character. With the count, the 150 lines before the failure make 14704 bytes, far more than
    // the 596 of the old file, so writing straight over it would show.
    for (int i = 0; i < 200; i++)
        doc.lines.Add(_T("a line long enough to fill the archive's buffer"));
    doc.nFailAfter = 150; // after several kilobytes reached the disk
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(path));
    // The changes are not on disk, so the flag must stay set or closing would drop them without
    // asking.
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(1u, g_prompts.size());
    EXPECT_EQ(0, g_prompts[0].Find(_T("无法保存文档“") + path + _T("”。"))) << (LPCTSTR)g_prompts[0];
    const std::vector<BYTE> after = ReadBytes(path);
    EXPECT_EQ(std::vector<BYTE>(old.begin(), old.end()), after);
    EXPECT_EQ(std::vector<CString>{_T("report.txt")}, folder.Files()); // no temporary file left

    // A whole save replaces the file, and nothing else stays beside it.
    doc.lines.RemoveAll();
    doc.lines.Add(_T("ok"));
    // Switches the failure off, so the same document can show that an earlier failed save does not
    // hinder a later one.
    doc.nFailAfter = -1;
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    // Count 1, then "ok" as the archive writes a string: length byte 0xFF, Unicode marker 0xFFFE, length 2.
    const std::vector<BYTE> saved = {1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 2, 'o', 0, 'k', 0};
    EXPECT_EQ(saved, ReadBytes(path));
    EXPECT_EQ(std::vector<CString>{_T("report.txt")}, folder.Files());
    AfxSetMessageBoxHook(oldBox);
}

TEST(DocumentFiles, AFailedOpenLeavesTheDocumentAsItWas)
{
    g_prompts.clear();
    AFX_MESSAGEBOX_HOOK oldBox = AfxSetMessageBoxHook(&AnswerPrompt);
    ScratchFolder folder(_T("vorna_docview_open"));
    const CString damaged = folder.path + _T("\\damaged.txt");
    // Three lines announced, one there, then the file ends.
    WriteBytes(damaged, "\x03\x00\x00\x00\x01x", 6);

    // Running with both values shows that a failed open restores the flag instead of setting it to
    // a fixed one.
    for (BOOL bModified : {FALSE, TRUE})
    {
        CTextDoc doc;
        // The document lives on the stack, so the framework must not delete it.
        doc.m_bAutoDelete = FALSE;
        // FALSE keeps this name out of the recent-file list. The file itself is not created, since
        // the test needs just a path to compare.
        doc.SetPathName(folder.path + _T("\\mine.txt"), FALSE);
        doc.lines.Add(_T("first"));
        doc.lines.Add(_T("second"));
        doc.SetModifiedFlag(bModified);
        EXPECT_FALSE(doc.OnOpenDocument(damaged));
        // Neither the partly read line nor an emptied array may remain, so the count and both
        // texts are checked.
        ASSERT_EQ(2, doc.lines.GetSize()) << bModified;
        EXPECT_STREQ(_T("first"), doc.lines[0]);
        EXPECT_STREQ(_T("second"), doc.lines[1]);
        EXPECT_EQ(bModified, doc.IsModified());
        EXPECT_EQ(folder.path + _T("\\mine.txt"), doc.GetPathName());
    }
    // One message per pass. A modified document adds no question about saving, because
    // OnOpenDocument does not ask it.
    EXPECT_EQ(2u, g_prompts.size());
    AfxSetMessageBoxHook(oldBox);
}
