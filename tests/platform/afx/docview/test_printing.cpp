// Printing without a printer, with a stand-in printer, and the preview's mapping.
#include <afxdoc.h>
#include <afxprint.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each test that needs an application builds its own on the stack, so a printer chosen in one test
// does not carry over to the next.
class PrintApp : public CWinApp
{
public:
    PrintApp() : CWinApp(_T("VornaPrintTest")) {}
};

std::vector<CString> g_prompts;
// Takes the place of the message box: the text is kept for the test to compare, and IDOK comes
// back at once, so no modal box waits for a user.
int AFXAPI RecordPrompt(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_prompts.push_back(lpszText);
    return IDOK;
}

int g_dialogsAsked = 0;
// The DC that AnswerPrintDialog hands over as the dialog's result. The test that needs one creates
// and deletes it; Hooks leaves it alone.
HDC g_hHookDC = NULL;
// Counts each call before looking at the dialog's type, so a count of 0 means the hook was not
// reached at all. Anything but a print dialog is cancelled.
INT_PTR AFXAPI AnswerPrintDialog(CCommonDialog* pDialog)
{
    g_dialogsAsked++;
    CPrintDialog* pPrint = DYNAMIC_DOWNCAST(CPrintDialog, pDialog);
    if (pPrint == NULL)
        return IDCANCEL;
    pPrint->SetResultDC(g_hHookDC);
    return IDOK;
}

// A printer whose pages are memory DCs of the screen's metrics.
int g_standInDCs = 0;
// The counter shows when a DC was really asked of the printer, as opposed to its names merely
// being read.
HDC AFXAPI MakeStandInDC(void*)
{
    g_standInDCs++;
    return ::CreateCompatibleDC(NULL);
}
const AFX_PRINTER_STANDIN kStandIn = {_T("Stand-in Printer"), _T("standin"), _T("NUL:"), &MakeStandInDC, NULL};

// Saves the hooks in force and puts them back on scope exit, also when a failed ASSERT returns
// early. Declare it before the application, so that the application is destroyed while the hooks
// are still in place.
struct Hooks
{
    Hooks()
    {
        g_prompts.clear();
        g_dialogsAsked = 0;
        g_standInDCs = 0;
        oldBox = AfxSetMessageBoxHook(&RecordPrompt);
        oldDialog = AfxSetCommonDialogHook(&AnswerPrintDialog);
    }
    ~Hooks()
    {
        AfxSetMessageBoxHook(oldBox);
        AfxSetCommonDialogHook(oldDialog);
        AfxSetPrinterStandIn(NULL);
    }
    AFX_MESSAGEBOX_HOOK oldBox;
    AFX_COMMONDIALOG_HOOK oldDialog;
};

const CString kNoPrinter = _T("没有可用的打印机。请先安装打印机并设为默认打印机。");
}

TEST(Printing, NoPrinterIsSaidNeverPassedAsSuccess)
{
    Hooks hooks;
    PrintApp app;
    // With a real default printer the checks below would take another path, so the test stops
    // here.
    ASSERT_FALSE(AfxHasDefaultPrinter()) << "this machine is expected to have no printer";

    CDC dc;
    EXPECT_FALSE(app.CreatePrinterDC(dc));
    EXPECT_EQ(nullptr, dc.m_hDC);
    PRINTDLG pd = {};
    EXPECT_FALSE(app.GetPrinterDeviceDefaults(&pd));
    EXPECT_EQ(nullptr, pd.hDevNames);

    // The dialog is never shown (nor asked of the hook): one clear prompt instead.
    CPrintDialog dlg(FALSE);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // IDCANCEL is also what a user's Cancel gives; the extended error tells the two apart.
    EXPECT_EQ((DWORD)PDERR_NODEFAULTPRN, dlg.GetExtendedError());
    EXPECT_EQ(nullptr, dlg.GetPrinterDC());
    CPrintDialog setup(TRUE);
    EXPECT_EQ(IDCANCEL, app.DoPrintDialog(&setup));
    EXPECT_EQ(0, g_dialogsAsked);
    // One prompt for each of the two dialogs. The failed CreatePrinterDC and
    // GetPrinterDeviceDefaults calls add none.
    EXPECT_EQ((std::vector<CString>{kNoPrinter, kNoPrinter}), g_prompts);
}

TEST(Printing, StandInPrinterIsTheDefault)
{
    Hooks hooks;
    PrintApp app;
    AfxSetPrinterStandIn(&kStandIn);
    EXPECT_TRUE(AfxHasDefaultPrinter());

    PRINTDLG pd = {};
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&pd));
    CPrintDialog names(FALSE);
    names.m_pd.hDevNames = pd.hDevNames;
    EXPECT_STREQ(_T("Stand-in Printer"), names.GetDeviceName());
    EXPECT_STREQ(_T("standin"), names.GetDriverName());
    EXPECT_STREQ(_T("NUL:"), names.GetPortName());
    names.m_pd.hDevNames = NULL; // the application's block

    CDC dc;
    ASSERT_TRUE(app.CreatePrinterDC(dc));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(OBJ_MEMDC, (int)::GetObjectType(dc.m_hDC));
    // Reading the defaults and the names made no DC; only CreatePrinterDC did.
    EXPECT_EQ(1, g_standInDCs);

    // The dialog runs through the hook on the application's printer.
    g_hHookDC = ::CreateCompatibleDC(NULL);
    CPrintDialog dlg(FALSE);
    EXPECT_EQ(IDOK, app.DoPrintDialog(&dlg));
    EXPECT_EQ(g_hHookDC, dlg.GetPrinterDC());
    EXPECT_EQ(1, g_dialogsAsked);
    EXPECT_TRUE(g_prompts.empty());
    ::DeleteDC(g_hHookDC);
}

TEST(Printing, PrintInfoStartsOnPageOneOfAnOpenRange)
{
    CPrintInfo info;
    EXPECT_EQ(1u, info.GetMinPage());
    EXPECT_EQ(0xFFFFu, info.GetMaxPage());
    EXPECT_EQ(1u, info.m_nCurPage);
    EXPECT_TRUE(info.m_bContinuePrinting);
    EXPECT_FALSE(info.m_bPreview);
    // Two formats, each ended by a newline: the first takes one page number, the second a first
    // and a last page.
    EXPECT_STREQ(_T("第 %u 页\n第 %u-%u 页\n"), info.m_strPageDesc);
    info.SetMaxPage(7);
    EXPECT_EQ(7u, info.GetMaxPage());
}

namespace
{
// A screen-like 32-bit canvas the preview draws on.
struct Canvas
{
    Canvas(int cx, int cy)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes the bitmap top-down, so row 0 is the top row and At can index
        // with y * width + x.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel is one DWORD and rows need no padding, so the row length in DWORDs
        // equals the width.
        bmi.bmiHeader.biBitCount = 32;
        hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
        hDC = ::CreateCompatibleDC(NULL);
        hOld = ::SelectObject(hDC, hBitmap);
        width = cx;
        RECT all = {0, 0, cx, cy};
        ::FillRect(hDC, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    }
    ~Canvas()
    {
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::DeleteObject(hBitmap);
    }
    // GDI may batch drawing, so it is flushed before the bits are read. The bitmap holds
    // 0x00RRGGBB while a COLORREF is 0x00BBGGRR: a red pixel reads 0xFF0000 and is returned as
    // RGB(255, 0, 0), which is 0x0000FF. The point must lie inside the canvas, as nothing checks
    // it.
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const DWORD v = pBits[y * width + x] & 0xFFFFFF;
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    HBITMAP hBitmap;
    HDC hDC;
    HGDIOBJ hOld;
    // Belongs to hBitmap and is valid only until that is deleted.
    DWORD* pBits = NULL;
    int width;
};

// Asks GDI about the output DC itself, so the answer is the screen pixel where drawing really
// lands.
POINT OnScreen(CPreviewDC& dc, int x, int y)
{
    POINT point = {x, y};
    ::LPtoDP(dc.m_hDC, &point, 1);
    return point;
}
}

TEST(PreviewDC, PrinterCoordinatesLandScaledAndMovedOnTheScreen)
{
    HDC hPrinter = ::CreateCompatibleDC(NULL);
    const int dpi = ::GetDeviceCaps(hPrinter, LOGPIXELSX);
    Canvas screen(400, 300);
    CPreviewDC dc;
    dc.SetAttribDC(hPrinter);
    dc.SetOutputDC(screen.hDC);
    dc.SetScaleRatio(2, 4); // reduced to 1/2
    dc.SetTopLeftOffset(CSize(10, 20));
    EXPECT_TRUE(dc.IsPrinting());

    // Expected is printer pixels / 2 + (10, 20): (100, 60) gives (50 + 10, 30 + 20) = (60, 50). In
    // MM_LOENGLISH, 100 units are one inch, so at 96 dpi (100, -200) is printer pixel (96, 192)
    // and screen (58, 116).
    struct
    {
        int mapMode;
        POINT logical;
        POINT expected;
    } cases[] = {
        // Printer pixels: halved, then moved.
        {MM_TEXT, {100, 60}, {60, 50}},
        {MM_TEXT, {0, 0}, {10, 20}},
        // 0.1 mm, y up: 25.4 mm is one inch of printer pixels.
        {MM_LOMETRIC, {254, -254}, {dpi / 2 + 10, dpi / 2 + 20}},
        {MM_LOENGLISH, {100, -200}, {dpi / 2 + 10, dpi + 20}},
    };
    for (const auto& c : cases)
    {
        dc.SetMapMode(c.mapMode);
        const POINT got = OnScreen(dc, c.logical.x, c.logical.y);
        EXPECT_EQ(c.expected.x, got.x) << c.mapMode;
        EXPECT_EQ(c.expected.y, got.y) << c.mapMode;
        // The printer itself is untouched by the screen's scale.
        POINT printer = c.logical;
        ::LPtoDP(hPrinter, &printer, 1);
        // Scaling the printer's own result by hand must give the screen's x; had the ratio leaked
        // into the printer DC, it would be halved twice.
        EXPECT_EQ(c.expected.x, printer.x / 2 + 10) << c.mapMode;
    }

    // A viewport origin set by the view is in printer pixels too.
    dc.SetMapMode(MM_TEXT);
    // (40, 80) is halved to (20, 40) and moved by (10, 20), giving (30, 60).
    dc.SetViewportOrg(40, 80);
    POINT got = OnScreen(dc, 0, 0);
    EXPECT_EQ(30, got.x);
    EXPECT_EQ(60, got.y);
    dc.SetViewportOrg(0, 0);

    // Drawn: a printer rectangle (20,20)-(60,40) covers screen (20,30)-(40,40).
    dc.FillSolidRect(20, 20, 40, 20, RGB(0, 0, 255));
    // The last two arguments of the fill are width and height. Right and bottom edges are
    // exclusive, so (39, 39) is the last pixel filled and x = 40 stays white.
    EXPECT_EQ(RGB(0, 0, 255), screen.At(20, 30));
    EXPECT_EQ(RGB(0, 0, 255), screen.At(39, 39));
    EXPECT_EQ(RGB(255, 255, 255), screen.At(40, 39));
    EXPECT_EQ(RGB(255, 255, 255), screen.At(19, 30));

    dc.ReleaseOutputDC();
    // The screen DC gets its own mapping back.
    EXPECT_EQ(MM_TEXT, ::GetMapMode(screen.hDC));
    // A leftover offset would show here as x = 10.
    POINT origin = {0, 0};
    ::LPtoDP(screen.hDC, &origin, 1);
    EXPECT_EQ(0, origin.x);
    ::DeleteDC(hPrinter);
}

TEST(PreviewDC, ClipsToThePage)
{
    HDC hPrinter = ::CreateCompatibleDC(NULL);
    const int pageWidth = ::GetDeviceCaps(hPrinter, HORZRES);
    const int pageHeight = ::GetDeviceCaps(hPrinter, VERTRES);
    Canvas screen(400, 300);
    CPreviewDC dc;
    dc.SetAttribDC(hPrinter);
    dc.SetOutputDC(screen.hDC);
    dc.SetScaleRatio(1, 10);
    dc.SetTopLeftOffset(CSize(5, 5));
    dc.ClipToPage();
    // Everything filled: only the page's tenth shows, from (5,5).
    dc.FillSolidRect(-1000, -1000, 10000, 10000, RGB(255, 0, 0));
    // The fill runs from -95 to 905 on the screen, beyond the canvas on all sides, so any white
    // left is the clip's work. The pixels just outside the page are read too, so the page must be
    // less than 3950 x 2950 printer pixels to keep them on the canvas.
    const int right = 5 + pageWidth / 10, bottom = 5 + pageHeight / 10;
    EXPECT_EQ(RGB(255, 255, 255), screen.At(4, 10));
    EXPECT_EQ(RGB(255, 0, 0), screen.At(5, 5));
    EXPECT_EQ(RGB(255, 0, 0), screen.At(right - 1, bottom - 1));
    EXPECT_EQ(RGB(255, 255, 255), screen.At(right, 10));
    EXPECT_EQ(RGB(255, 255, 255), screen.At(10, bottom));
    dc.ReleaseOutputDC();
    ::DeleteDC(hPrinter);
}

namespace
{
// A view that prepares a one-page job through the dialog.
class CJobView : public CView
{
public:
    void OnDraw(CDC*) override {}
    // Opens the protected DoPreparePrinting to the test; the view never gets a window.
    BOOL Prepare(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
};

// Settings (DEVMODE) asking for nCopies copies, as a printer driver's block.
HGLOBAL MakeDevMode(short nCopies)
{
    HGLOBAL hMode = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODE));
    DEVMODE* pMode = (DEVMODE*)::GlobalLock(hMode);
    pMode->dmSize = sizeof(DEVMODE);
    // dmCopies counts only when its bit is set in dmFields.
    pMode->dmFields = DM_COPIES;
    pMode->dmCopies = nCopies;
    ::GlobalUnlock(hMode);
    return hMode;
}

// Lends the block to a temporary dialog just to read the device name, and takes it back before the
// dialog is destroyed.
CString DeviceOf(HGLOBAL hNames)
{
    CPrintDialog names(FALSE);
    names.m_pd.hDevNames = hNames;
    const CString device = names.GetDeviceName();
    names.m_pd.hDevNames = NULL; // not the reader's block
    return device;
}

// Hooks does not reset this, so a test that changes it must set IDOK again.
INT_PTR g_nAnswer = IDOK;
INT_PTR AFXAPI AnswerWithoutDC(CCommonDialog*)
{
    g_dialogsAsked++;
    return g_nAnswer; // chosen as offered: names and settings, no DC
}
}

TEST(Printing, TheJobKeepsThePrinterChosenAndTheApplicationACopy)
{
    Hooks hooks;
    PrintApp app;
    AfxSetPrinterStandIn(&kStandIn);
    // AfxCreateDevNames takes the driver before the device, the reverse of the order in kStandIn.
    app.SelectPrinter(AfxCreateDevNames(_T("standin"), _T("Stand-in Printer"), _T("NUL:")), MakeDevMode(3));
    // Replaces the hook that Hooks installed; its destructor still restores the one from before
    // the test.
    AfxSetCommonDialogHook(&AnswerWithoutDC);

    // OK without a DC: the job still names the printer and its settings, and printing
    // makes the DC from them.
    CJobView view;
    CPrintInfo info;
    ASSERT_TRUE(view.Prepare(&info));
    EXPECT_EQ(1, g_dialogsAsked);
    EXPECT_TRUE(g_prompts.empty());
    EXPECT_STREQ(_T("Stand-in Printer"), info.m_pPD->GetDeviceName());
    EXPECT_STREQ(_T("standin"), info.m_pPD->GetDriverName());
    EXPECT_EQ(3, info.m_pPD->GetCopies());
    EXPECT_EQ(OBJ_MEMDC, (int)::GetObjectType(info.m_pPD->GetPrinterDC()));
    EXPECT_EQ(1, g_standInDCs);

    // The application has its own blocks, with the same printer.
    PRINTDLG pd = {};
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&pd));
    // Different handles with equal contents show a copy: the job and the application each have
    // their own block.
    EXPECT_NE(info.m_pPD->m_pd.hDevNames, pd.hDevNames);
    EXPECT_NE(info.m_pPD->m_pd.hDevMode, pd.hDevMode);
    EXPECT_STREQ(_T("Stand-in Printer"), DeviceOf(pd.hDevNames));
    DEVMODE* pMode = (DEVMODE*)::GlobalLock(pd.hDevMode);
    ASSERT_NE(nullptr, pMode);
    EXPECT_EQ(3, pMode->dmCopies);
    ::GlobalUnlock(pd.hDevMode);

    // Cancelled: the application's printer stays as it was.
    g_nAnswer = IDCANCEL;
    CPrintDialog cancelled(FALSE);
    EXPECT_EQ(IDCANCEL, app.DoPrintDialog(&cancelled));
    PRINTDLG after = {};
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&after));
    // The same handle, not just the same name: a cancelled dialog does not even replace the block.
    EXPECT_EQ(pd.hDevNames, after.hDevNames);
    EXPECT_STREQ(_T("Stand-in Printer"), DeviceOf(after.hDevNames));
    g_nAnswer = IDOK;
}
