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
    DECLARE_DYNCREATE(CTextDoc)
public:
    CStringArray lines;
    static int deleted;
    ~CTextDoc() override { deleted++; }
    void DeleteContents() override { lines.RemoveAll(); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << (DWORD)lines.GetSize();
            for (INT_PTR i = 0; i < lines.GetSize(); i++)
                ar << lines[i];
        }
        else
        {
            DWORD count = 0;
            ar >> count;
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
    void OnUpdate(CView*, LPARAM, CObject*) override { updates++; }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        if (pInfo != NULL)
            preparedPages.push_back(pInfo->m_nCurPage);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        printedPages.push_back(pInfo->m_nCurPage);
        const int top = 10 + 20 * (int)(pInfo->m_nCurPage - 1);
        pDC->FillSolidRect(10, top, 10, 10, RGB(0, 0, 0));
    }
};
IMPLEMENT_DYNCREATE(CTextView, CView)

class CChartView : public CView
{
    DECLARE_DYNCREATE(CChartView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CChartView, CView)

// ---- Answers of the prompts and dialogs ----
std::vector<CString> g_prompts;
int g_promptAnswer = IDOK;
int AFXAPI AnswerPrompt(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_prompts.push_back(lpszText);
    return g_promptAnswer;
}

CString g_chosenPath;
CString g_filter;
int g_fileDialogs = 0;
HDC g_printDC = NULL;
INT_PTR AFXAPI AnswerDialog(CCommonDialog* pDialog)
{
    if (CFileDialog* pFile = DYNAMIC_DOWNCAST(CFileDialog, pDialog))
    {
        g_fileDialogs++;
        // "a\0b\0\0" as the class library's "a|b||".
        g_filter.Empty();
        for (LPCTSTR p = pFile->m_ofn.lpstrFilter; p != NULL && *p; p += lstrlen(p) + 1)
            g_filter += CString(p) + _T("|");
        if (g_chosenPath.IsEmpty())
            return IDCANCEL;
        return pFile->SetResultPath(g_chosenPath) ? IDOK : IDCANCEL;
    }
    if (CPrintDialog* pPrint = DYNAMIC_DOWNCAST(CPrintDialog, pDialog))
    {
        pPrint->SetResultDC(g_printDC);
        return IDOK;
    }
    return IDCANCEL;
}

int g_newTypeChoice = 0;
CString g_offeredTypes;
int AFXAPI ChooseNewType(const CStringArray& names)
{
    g_offeredTypes.Empty();
    for (INT_PTR i = 0; i < names.GetSize(); i++)
        g_offeredTypes += names[i] + _T(";");
    return g_newTypeChoice;
}

CString TempPath(LPCTSTR name)
{
    TCHAR folder[MAX_PATH];
    ::GetTempPath(MAX_PATH, folder);
    return CString(folder) + name;
}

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
    DocApp app;
    CMDIFrameWnd* pMain = NULL;
    AFX_MESSAGEBOX_HOOK oldBox = NULL;
    AFX_COMMONDIALOG_HOOK oldDialog = NULL;
    AFX_NEWTYPE_HOOK oldNewType = NULL;

    void SetUp() override
    {
        g_prompts.clear();
        g_promptAnswer = IDOK;
        g_chosenPath.Empty();
        g_fileDialogs = 0;
        g_newTypeChoice = 0;
        CTextDoc::deleted = 0;
        oldBox = AfxSetMessageBoxHook(&AnswerPrompt);
        oldDialog = AfxSetCommonDialogHook(&AnswerDialog);
        oldNewType = AfxSetNewTypeHook(&ChooseNewType);
        app.AddDocTemplate(new CMultiDocTemplate(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CMDIChildWnd),
                                                 RUNTIME_CLASS(CTextView)));
        app.AddDocTemplate(new CMultiDocTemplate(IDR_CHARTTYPE, RUNTIME_CLASS(CChartDoc),
                                                 RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CChartView)));
        pMain = new CMDIFrameWnd;
        ASSERT_TRUE(pMain->LoadFrame(IDR_MDIMAIN));
        app.m_pMainWnd = pMain;
    }
    void TearDown() override
    {
        if (pMain != NULL && ::IsWindow(pMain->m_hWnd))
        {
            app.CloseAllDocuments(TRUE);
            pMain->DestroyWindow();
        }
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
        for (int i = 0; i <= index; i++)
            pTemplate = app.GetNextDocTemplate(pos);
        return pTemplate;
    }
    int ChildCount()
    {
        int count = 0;
        for (HWND h = ::GetWindow(pMain->m_hWndMDIClient, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            count++;
        return count;
    }
    CString FrameMenuFirstItem()
    {
        HMENU hMenu = ::GetMenu(pMain->m_hWnd);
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
        CMultiDocTemplate text(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CMDIChildWnd),
                               RUNTIME_CLASS(CTextView));
        hLoaded = text.m_hAccelTable;
        ASSERT_NE(nullptr, hLoaded);
    }
    // The resource table is the system's: it still answers after the template went.
    EXPECT_GT(::CopyAcceleratorTable(hLoaded, NULL, 0), 0);

    ACCEL accel = {FVIRTKEY | FCONTROL, 'Q', 0xE141};
    HACCEL hMade = ::CreateAcceleratorTable(&accel, 1);
    ASSERT_NE(nullptr, hMade);
    {
        CMultiDocTemplate text(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CMDIChildWnd),
                               RUNTIME_CLASS(CTextView));
        text.m_hAccelTable = hMade;
    }
    EXPECT_EQ(0, ::CopyAcceleratorTable(hMade, NULL, 0));
}

TEST(DocTemplate, DocumentStringParts)
{
    DocApp app;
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
        CString part = _T("junk");
        EXPECT_EQ(c.found, c.pTemplate->GetDocString(part, c.index)) << (int)c.index;
        EXPECT_STREQ(c.text, part) << (int)c.index;
    }
    // Which files suit which template.
    CDocument* pMatch = NULL;
    EXPECT_EQ(CDocTemplate::yesAttemptNative, text.MatchDocType(_T("c:\\a\\B.LOG"), pMatch));
    EXPECT_EQ(CDocTemplate::yesAttemptForeign, text.MatchDocType(_T("c:\\a.log\\b"), pMatch));
    EXPECT_EQ(nullptr, pMatch);
}

TEST_F(MdiFixture, FileNewChoosesAmongTheTemplatesAndNamesTheDocuments)
{
    g_newTypeChoice = 0;
    app.OnFileNew();
    app.OnFileNew();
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
    EXPECT_STREQ(_T("Chart1"), pChart->GetTitle());
    // The frame shows the active template's menu.
    EXPECT_STREQ(_T("图表(&G)"), FrameMenuFirstItem());
    POSITION pos = Template(0)->GetFirstDocPosition();
    EXPECT_STREQ(_T("Text1"), Template(0)->GetNextDoc(pos)->GetTitle());
    EXPECT_STREQ(_T("Text2"), Template(0)->GetNextDoc(pos)->GetTitle());

    // Cancel in the chooser makes nothing.
    g_newTypeChoice = -1;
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
    EXPECT_EQ(pDoc, pSecond->GetActiveDocument());
    EXPECT_TRUE(pSecond->GetActiveView()->IsKindOf(RUNTIME_CLASS(CTextView)));
    EXPECT_EQ(1, app.GetOpenDocumentCount());
    pFirst->GetWindowText(text);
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
HDC AFXAPI MakeMemoryPrinterDC(void*) { return ::CreateCompatibleDC(NULL); }
const AFX_PRINTER_STANDIN kMemoryPrinter = {_T("Stand-in Printer"), _T("standin"), _T("NUL:"), &MakeMemoryPrinterDC,
                                            NULL};
}

TEST_F(MdiFixture, PreviewTakesTheChildFramesPaneAndKeys)
{
    AfxSetPrinterStandIn(&kMemoryPrinter);
    g_newTypeChoice = 0;
    app.OnFileNew();
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    ASSERT_NE(nullptr, pChild);
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(nullptr, pView);
    const HACCEL hShared = pChild->m_hAccelShared;
    ASSERT_NE(nullptr, hShared);
    const HMENU hFrameMenu = ::GetMenu(pMain->m_hWnd);
    EXPECT_EQ(hShared, pMain->GetDefaultAccelerator());

    pView->OnFilePrintPreview();
    CPreviewView* pPreview = DYNAMIC_DOWNCAST(CPreviewView, pChild->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(nullptr, pPreview);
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
    EXPECT_EQ(1, (int)pView->GetDocument()->m_viewList.GetCount());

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
        CTextDoc writer;
        writer.lines.Add(_T("第一行"));
        writer.lines.Add(_T("second"));
        ASSERT_TRUE(writer.OnSaveDocument(path));
        writer.m_bAutoDelete = FALSE;
    }
    app.LoadStdProfileSettings(4);
    g_chosenPath = path;
    app.OnFileOpen();
    EXPECT_EQ(1, g_fileDialogs);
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
    app.AddToRecentFileList(missing);

    EXPECT_EQ(nullptr, app.OpenDocumentFile(missing));
    EXPECT_EQ(nullptr, app.OpenDocumentFile(damaged));
    EXPECT_EQ(0, app.GetOpenDocumentCount());
    EXPECT_EQ(0, ChildCount());
    // Both documents made for the attempts are gone.
    EXPECT_EQ(2, CTextDoc::deleted);
    ASSERT_EQ(2u, g_prompts.size());
    EXPECT_EQ(0, g_prompts[0].Find(_T("无法打开文档“") + missing + _T("”。\n"))) << (LPCTSTR)g_prompts[0];
    EXPECT_GT(g_prompts[0].GetLength(), missing.GetLength() + 9); // the system's reason follows
    EXPECT_STREQ(_T("“") + damaged + _T("”已损坏或不是此程序的文档。"), g_prompts[1]);

    // A recent file that no longer opens leaves the list.
    EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, NULL, NULL));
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
    pChild->SendMessage(WM_CLOSE);
    EXPECT_EQ(0, app.GetOpenDocumentCount());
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
    EXPECT_EQ(nullptr, pos);
    pDoc->UpdateAllViews(NULL);
    pDoc->UpdateAllViews(pView);
    EXPECT_EQ(1, pView->updates);
    EXPECT_EQ(pDoc, pView->GetDocument());
}

TEST_F(MdiFixture, PrintingGoesPageByPageIntoTheStandInPrinter)
{
    // The stand-in printer is an enhanced metafile on the screen's metrics.
    struct Meta
    {
        // Its picture frame is the whole screen, so it plays back one to one.
        static HDC AFXAPI Create(void*)
        {
            HDC hScreen = ::GetDC(NULL);
            const RECT frame = {0, 0, ::GetDeviceCaps(hScreen, HORZSIZE) * 100, ::GetDeviceCaps(hScreen, VERTSIZE) * 100};
            ::ReleaseDC(NULL, hScreen);
            return ::CreateEnhMetaFile(NULL, NULL, &frame, NULL);
        }
    };
    static const AFX_PRINTER_STANDIN standIn = {_T("Metafile"), _T("emf"), _T("NUL:"), &Meta::Create, NULL};
    AfxSetPrinterStandIn(&standIn);

    app.OnFileNew();
    CTextDoc* pDoc = DYNAMIC_DOWNCAST(CTextDoc, pMain->MDIGetActive()->GetActiveDocument());
    POSITION pos = pDoc->GetFirstViewPosition();
    CTextView* pView = DYNAMIC_DOWNCAST(CTextView, pDoc->GetNextView(pos));

    CPrintInfo info;
    info.m_bDirect = TRUE;
    ASSERT_TRUE(pView->OnPreparePrinting(&info));
    HDC hMeta = info.m_pPD->m_pd.hDC;
    ASSERT_EQ(OBJ_ENHMETADC, (int)::GetObjectType(hMeta));
    ASSERT_TRUE(pView->PrintDocument(&info));
    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), pView->preparedPages);
    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), pView->printedPages);

    // Played into a bitmap: the three squares, one per page.
    HENHMETAFILE hEmf = ::CloseEnhMetaFile(hMeta);
    info.m_pPD->m_pd.hDC = NULL;
    HDC hScreen = ::GetDC(NULL);
    const RECT page = {0, 0, ::GetDeviceCaps(hScreen, HORZRES), ::GetDeviceCaps(hScreen, VERTRES)};
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, page.right, page.bottom);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::FillRect(hMem, &page, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::PlayEnhMetaFile(hMem, hEmf, &page);
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(hMem, 15, 15));
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(hMem, 15, 35));
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(hMem, 15, 55));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(hMem, 15, 25));
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::DeleteEnhMetaFile(hEmf);
}

TEST_F(MdiFixture, PrintingWithoutAPrinterSaysSo)
{
    app.OnFileNew();
    CTextDoc* pDoc = DYNAMIC_DOWNCAST(CTextDoc, pMain->MDIGetActive()->GetActiveDocument());
    POSITION pos = pDoc->GetFirstViewPosition();
    CTextView* pView = DYNAMIC_DOWNCAST(CTextView, pDoc->GetNextView(pos));
    for (BOOL bDirect : {FALSE, TRUE})
    {
        CPrintInfo info;
        info.m_bDirect = bDirect;
        EXPECT_FALSE(pView->OnPreparePrinting(&info));
        EXPECT_EQ(nullptr, info.m_pPD->m_pd.hDC);
    }
    EXPECT_EQ(2u, g_prompts.size());
    EXPECT_TRUE(pView->printedPages.empty());
}

TEST(SingleDocument, TheOneDocumentIsReusedAndSurvivesAFailedOpen)
{
    DocApp app;
    g_prompts.clear();
    g_promptAnswer = IDNO;
    AFX_MESSAGEBOX_HOOK oldBox = AfxSetMessageBoxHook(&AnswerPrompt);
    app.AddDocTemplate(new CSingleDocTemplate(IDR_SDIMAIN, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CFrameWnd),
                                              RUNTIME_CLASS(CTextView)));
    app.OnFileNew();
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
    ASSERT_TRUE(pDoc->OnSaveDocument(path));
    pDoc->lines.Add(_T("unsaved"));
    pDoc->SetModifiedFlag();

    // New again: "save changes?" No, then the same document, emptied.
    app.OnFileNew();
    EXPECT_EQ(1u, g_prompts.size());
    EXPECT_EQ(pDoc, pFrame->GetActiveDocument());
    EXPECT_EQ(0, pDoc->lines.GetSize());

    // A missing file leaves the document as it was.
    pDoc->lines.Add(_T("keep me"));
    EXPECT_EQ(nullptr, app.OpenDocumentFile(TempPath(_T("vorna_docview_nothing.note"))));
    EXPECT_EQ(pDoc, pFrame->GetActiveDocument());
    ASSERT_EQ(1, pDoc->lines.GetSize());

    // A damaged file: no half-read contents, a new untitled document instead.
    const CString damaged = TempPath(_T("vorna_docview_bad.note"));
    WriteBytes(damaged, "\x05\x00\x00\x00", 4);
    EXPECT_EQ(nullptr, app.OpenDocumentFile(damaged));
    EXPECT_EQ(pDoc, pFrame->GetActiveDocument());
    EXPECT_EQ(0, pDoc->lines.GetSize());
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_STREQ(_T("Note"), pDoc->GetTitle());

    // The good file replaces the contents.
    ASSERT_EQ(pDoc, app.OpenDocumentFile(path));
    ASSERT_EQ(1, pDoc->lines.GetSize());
    EXPECT_STREQ(_T("a"), pDoc->lines[0]);
    pFrame->GetWindowText(title);
    EXPECT_STREQ(_T("单文档测试 - vorna_docview_note.note"), title);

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
    EXPECT_FALSE(app.ProcessShellCommand(missing));
    CCommandLineInfo nothing;
    nothing.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(app.ProcessShellCommand(nothing));
    EXPECT_EQ(0, app.GetOpenDocumentCount());
    if (app.m_pMainWnd != NULL)
        app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = NULL;
    AfxSetMessageBoxHook(oldBox);
}
