// Printing: the print dialog, what a print job tells its view (CPrintInfo), the preview
// device context, and the stand-in printer tests use. The application's printer
// (CWinApp::GetPrinterDeviceDefaults, CreatePrinterDC) is declared with CWinApp.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXPRINT_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXPRINT_H

#include "afxdlgs.h"

// ---- Stand-in printer ------------------------------------------------------------------------
// Machines without a printer (and tests) hand the layer a printer of their own: its names
// and a function that makes its device contexts (an enhanced-metafile DC, a memory DC…,
// whose own metrics are the page). Installed, it is the default printer; the system is
// not asked. NULL goes back to the system's printers.
//
// Its paper: with pfnEndPage, a print job draws each page on a DC of its own (made by
// pfnCreateDC) and hands it over when the page is done; the function owns it from then
// on (a metafile stand-in closes it with CloseEnhMetaFile and keeps one playable picture
// per page). nPage is the page's number in the document. The job's own DC only measures.
// Without pfnEndPage every page is drawn on the job's DC. DCs the layer keeps are deleted
// with AfxDeletePrinterDC.
struct AFX_PRINTER_STANDIN
{
    LPCTSTR lpszDevice;
    LPCTSTR lpszDriver;
    LPCTSTR lpszPort;
    HDC(AFXAPI* pfnCreateDC)(void* pContext);
    void* pContext;
    void(AFXAPI* pfnEndPage)(void* pContext, HDC hPageDC, UINT nPage);
};
void AFXAPI AfxSetPrinterStandIn(const AFX_PRINTER_STANDIN* pStandIn);
const AFX_PRINTER_STANDIN* AFXAPI AfxGetPrinterStandIn();

// DEVNAMES in a movable global block for the three names (NULL when out of memory).
HGLOBAL AFXAPI AfxCreateDevNames(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszPort);
// A movable copy of a global block (printer names or settings); NULL for NULL or when out
// of memory.
HGLOBAL AFXAPI AfxCopyGlobalBlock(HGLOBAL hSource);
// A DC for the printer the two blocks name: the stand-in's when its device is named,
// else the system's. NULL when there is none.
HDC AFXAPI AfxCreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode);
// Deletes a printer DC; an enhanced-metafile DC is closed first and its picture deleted
// (DeleteDC alone would leave the metafile behind).
void AFXAPI AfxDeletePrinterDC(HDC hDC);
// TRUE when a default printer exists (the stand-in, or one the system names).
BOOL AFXAPI AfxHasDefaultPrinter();

// ---- The print dialog ------------------------------------------------------------------------
class CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = NULL);
    ~CPrintDialog() override;

    // Without a printer: the "no printer" prompt, IDCANCEL and PDERR_NODEFAULTPRN; the
    // system's dialog (which would wait for a printer that is not there) is not shown.
    INT_PTR DoModal() override;
    // The default printer's names and settings into m_pd, without a dialog.
    BOOL GetDefaults();

    HDC GetPrinterDC() const { return m_pd.hDC; }
    // A new DC for the chosen printer (the caller deletes it); NULL without one.
    HDC CreatePrinterDC();
    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    LPDEVMODE GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;

    // For the test hook: the DC the user's choice would give (the dialog owns it).
    void SetResultDC(HDC hDC);

    PRINTDLG m_pd{};

protected:
    // The names block (DEVNAMES) read as text at the given offset.
    CString DevNamesString(size_t offsetField) const;
};

// ---- What a print job tells the view ------------------------------------------------------------
struct CPrintInfo
{
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = (WORD)nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = (WORD)nMaxPage; }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }
    UINT GetOffsetPage() const { return m_nOffsetPage; }

    CPrintDialog* m_pPD;        // the dialog of the job (owned), with its printer DC
    BOOL m_bDocObject = FALSE;
    DWORD m_dwFlags = 0;
    UINT m_nOffsetPage = 0;
    BOOL m_bDirect = FALSE;     // print without asking
    BOOL m_bPreview = FALSE;    // the job is a preview
    BOOL m_bContinuePrinting = TRUE; // cleared by the view to end the job
    UINT m_nCurPage = 1;        // the page being printed or shown
    UINT m_nNumPreviewPages = 0; // 1 or 2 in a preview; 0: the application's choice
    CString m_strPageDesc;      // "page\npages\n" formats of the preview
    LPVOID m_lpUserData = NULL;
    CRect m_rectDraw;           // the page's printable area, logical units
    int m_nJobNumber = -1;
};

// ---- The preview device context --------------------------------------------------------------
// Draws a printer page onto the screen: attributes (metrics, mapping, fonts) come from the
// printer DC, output goes to the screen DC, scaled by the zoom ratio and moved to where
// the page lies. The view sets its mapping on it as on a printer DC.
class CPreviewDC : public CDC
{
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC() = default;
    ~CPreviewDC() override;

    void SetAttribDC(HDC hDC) override;
    void SetOutputDC(HDC hDC) override;
    void ReleaseOutputDC() override;
    // Screen pixels per printer pixel: nNumerator / nDenominator (both > 0).
    void SetScaleRatio(int nNumerator, int nDenominator);
    // Screen position of the page's top-left corner.
    void SetTopLeftOffset(CSize sizeTopLeft);
    // Output is clipped to the page.
    void ClipToPage();
    // A printer device point on the screen.
    void PrinterDPtoScreenDP(LPPOINT lpPoint) const;

    int SetMapMode(int nMapMode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;

protected:
    // The output DC's mapping made from the printer's, scaled and moved.
    void MirrorMappingMode();

    int m_nScaleNum = 1;
    int m_nScaleDen = 1;
    CSize m_sizeTopLeft;
    int m_nSavedOutput = 0; // the output DC's state before the preview changed it
};

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXPRINT_H
