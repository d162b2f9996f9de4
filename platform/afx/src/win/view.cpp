// CView's document and printing side.
#include <afxdoc.h>

#include <algorithm>

CView::~CView()
{
    if (m_pDocument != NULL)
        m_pDocument->RemoveView(this);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The frame's creation context names the document to show.
    CCreateContext* pContext = (CCreateContext*)lpCreateStruct->lpCreateParams;
    if (pContext != NULL && pContext->m_pCurrentDoc != NULL)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // Printing without a page count ends after the first page.
    if (pInfo != NULL && pDC != NULL && pDC->IsPrinting() && pInfo->GetMaxPage() == 0xFFFF)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != NULL && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || pInfo == NULL)
        return FALSE;
    CPrintDialog* pDialog = pInfo->m_pPD;
    if (pInfo->m_bPreview || pInfo->m_bDirect)
    {
        // No dialog: the application's printer as it is.
        PRINTDLG defaults = {};
        if (!pApp->GetPrinterDeviceDefaults(&defaults))
        {
            AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        // The job knows its printer as if it had been chosen.
        if (pDialog->m_pd.hDevNames == NULL)
        {
            pDialog->m_pd.hDevNames = AfxCopyGlobalBlock(defaults.hDevNames);
            if (pDialog->m_pd.hDevMode == NULL)
                pDialog->m_pd.hDevMode = AfxCopyGlobalBlock(defaults.hDevMode);
        }
        if (pDialog->m_pd.hDC == NULL)
        {
            pDialog->m_pd.hDC = AfxCreatePrinterDC(defaults.hDevNames, defaults.hDevMode);
            if (pDialog->m_pd.hDC == NULL)
            {
                AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
        }
        // The whole document.
        pDialog->m_pd.nFromPage = (WORD)pInfo->GetMinPage();
        pDialog->m_pd.nToPage = (WORD)pInfo->GetMaxPage();
        return TRUE;
    }
    if (pApp->DoPrintDialog(pDialog) != IDOK)
        return FALSE; // cancelled, or no printer (said already)
    if (pDialog->m_pd.hDC == NULL)
        pDialog->m_pd.hDC = pDialog->CreatePrinterDC();
    if (pDialog->m_pd.hDC == NULL)
    {
        AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

namespace
{
// The stand-in printer when it takes the job's pages one by one (a DC of their own per
// page), else NULL: the pages go to the job's DC.
const AFX_PRINTER_STANDIN* PagePrinterOf(CPrintInfo* pInfo, HDC hJobDC)
{
    const AFX_PRINTER_STANDIN* pStandIn = AfxGetPrinterStandIn();
    if (pStandIn == NULL || pStandIn->pfnEndPage == NULL || pStandIn->pfnCreateDC == NULL ||
        ::GetObjectType(hJobDC) == OBJ_DC)
        return NULL;
    return pInfo->m_pPD->GetDeviceName() == CString(pStandIn->lpszDevice) ? pStandIn : NULL;
}
}

BOOL CView::PrintDocument(CPrintInfo* pInfo)
{
    CDC dcPrint;
    if (!dcPrint.Attach(pInfo->m_pPD->m_pd.hDC))
        return FALSE;
    dcPrint.m_bPrinting = TRUE;
    // Stand-in printers (memory and metafile DCs) take the pages without a print job.
    const DWORD type = ::GetObjectType(dcPrint.m_hDC);
    const BOOL bSpooled = type == OBJ_DC;
    const AFX_PRINTER_STANDIN* pPagePrinter = PagePrinterOf(pInfo, dcPrint.m_hDC);

    OnBeginPrinting(&dcPrint, pInfo);
    CString title;
    if (m_pDocument != NULL)
        title = m_pDocument->GetTitle();
    DOCINFO docInfo = {sizeof(docInfo), title, NULL, NULL, 0};
    if (bSpooled && dcPrint.StartDoc(&docInfo) <= 0)
    {
        OnEndPrinting(&dcPrint, pInfo);
        dcPrint.Detach();
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    UINT nFirst = pInfo->GetMinPage(), nLast = pInfo->GetMaxPage();
    if (pInfo->m_pPD->PrintRange())
    {
        nFirst = std::max(nFirst, pInfo->GetFromPage());
        nLast = std::min(nLast, pInfo->GetToPage());
    }
    BOOL bError = FALSE;
    for (pInfo->m_nCurPage = nFirst; pInfo->m_nCurPage <= nLast && !bError; pInfo->m_nCurPage++)
    {
        // A stand-in's page is a DC of its own, handed over when the page is done.
        CDC dcPage;
        CDC* pDC = &dcPrint;
        if (pPagePrinter != NULL)
        {
            HDC hPage = pPagePrinter->pfnCreateDC(pPagePrinter->pContext);
            if (hPage == NULL || !dcPage.Attach(hPage))
            {
                AfxDeletePrinterDC(hPage);
                bError = TRUE;
                break;
            }
            dcPage.m_bPrinting = TRUE;
            pDC = &dcPage;
        }
        OnPrepareDC(pDC, pInfo);
        if (!pInfo->m_bContinuePrinting)
        {
            AfxDeletePrinterDC(dcPage.Detach());
            break;
        }
        if (bSpooled && dcPrint.StartPage() <= 0)
        {
            bError = TRUE;
            break;
        }
        // The printable area in logical units.
        pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        pDC->DPtoLP(&pInfo->m_rectDraw);
        OnPrint(pDC, pInfo);
        if (bSpooled && dcPrint.EndPage() <= 0)
            bError = TRUE;
        if (pPagePrinter != NULL)
            pPagePrinter->pfnEndPage(pPagePrinter->pContext, dcPage.Detach(), pInfo->m_nCurPage);
    }
    if (bSpooled)
    {
        if (bError)
            dcPrint.AbortDoc();
        else
            dcPrint.EndDoc();
    }
    OnEndPrinting(&dcPrint, pInfo);
    dcPrint.Detach(); // the print information deletes the DC
    return !bError;
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg != NULL && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (OnPreparePrinting(&printInfo))
        PrintDocument(&printInfo);
}
