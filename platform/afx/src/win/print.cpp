// The print dialog, the stand-in printer, CPrintInfo and the application's printer.
#include <afxprint.h>

#include <atomic>
#include <cstddef>

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

namespace
{
// Holds only the pointer, so the structure behind it must stay alive until another pointer or NULL
// is stored. The atomic covers the pointer, not the fields it leads to.
std::atomic<const AFX_PRINTER_STANDIN*> g_pStandIn{NULL};

// The printer the user is told about when there is none.
void PromptNoPrinter() { AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION); }
}

void AFXAPI AfxSetPrinterStandIn(const AFX_PRINTER_STANDIN* pStandIn) { g_pStandIn.store(pStandIn); }
const AFX_PRINTER_STANDIN* AFXAPI AfxGetPrinterStandIn() { return g_pStandIn.load(); }

// Builds a DEVNAMES block: the header, then the three strings one after another, each with its
// terminator. The caller owns the handle and gets NULL when the allocation fails.
HGLOBAL AFXAPI AfxCreateDevNames(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszPort)
{
    const CString driver(lpszDriver), device(lpszDevice), port(lpszPort);
    // The 3 is for the terminators of the three strings.
    const size_t chars = (size_t)driver.GetLength() + device.GetLength() + port.GetLength() + 3;
    HGLOBAL hNames = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + chars * sizeof(TCHAR));
    if (hNames == NULL)
        return NULL;
    DEVNAMES* pNames = (DEVNAMES*)::GlobalLock(hNames);
    // Offsets count characters from the start of the block.
    TCHAR* pBase = (TCHAR*)pNames;
    // The first string starts right behind the header. In a Unicode build the four WORDs of
    // DEVNAMES take 8 bytes, so offset is 4; a driver name of 8 characters then puts the device
    // name at 4 + 8 + 1 = 13.
    WORD offset = (WORD)(sizeof(DEVNAMES) / sizeof(TCHAR));
    auto put = [&](const CString& text, WORD& field) {
        field = offset;
        memcpy(pBase + offset, (LPCTSTR)text, (text.GetLength() + 1) * sizeof(TCHAR));
        offset = (WORD)(offset + text.GetLength() + 1);
    };
    put(driver, pNames->wDriverOffset);
    put(device, pNames->wDeviceOffset);
    put(port, pNames->wOutputOffset);
    pNames->wDefault = DN_DEFAULTPRN;
    ::GlobalUnlock(hNames);
    return hNames;
}

// Makes an independent block with the same bytes, so that both owners can free theirs. NULL comes
// back for a NULL source as well as for a failed copy; a caller that must tell them apart has to
// check the source itself, as DoPrintDialog does.
HGLOBAL AFXAPI AfxCopyGlobalBlock(HGLOBAL hSource)
{
    if (hSource == NULL)
        return NULL;
    const SIZE_T nSize = ::GlobalSize(hSource);
    const void* pSource = ::GlobalLock(hSource);
    if (pSource == NULL)
        return NULL;
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    void* pCopy = hCopy != NULL ? ::GlobalLock(hCopy) : NULL;
    if (pCopy != NULL)
    {
        memcpy(pCopy, pSource, nSize);
        ::GlobalUnlock(hCopy);
    }
    else if (hCopy != NULL)
    {
        ::GlobalFree(hCopy);
        hCopy = NULL;
    }
    ::GlobalUnlock(hSource);
    return hCopy;
}

// Opens a DC for the printer named in the block. The strings are copied out before the unlock,
// because a moveable block's address holds only while it is locked.
HDC AFXAPI AfxCreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (hDevNames == NULL)
        return NULL;
    const DEVNAMES* pNames = (const DEVNAMES*)::GlobalLock(hDevNames);
    if (pNames == NULL)
        return NULL;
    const TCHAR* pBase = (const TCHAR*)pNames;
    const CString driver(pBase + pNames->wDriverOffset), device(pBase + pNames->wDeviceOffset),
        port(pBase + pNames->wOutputOffset);
    ::GlobalUnlock(hDevNames);

    const AFX_PRINTER_STANDIN* pStandIn = g_pStandIn.load();
    if (pStandIn != NULL && device == CString(pStandIn->lpszDevice))
        return pStandIn->pfnCreateDC != NULL ? pStandIn->pfnCreateDC(pStandIn->pContext) : NULL;

    // Settings are optional: with NULL the driver uses its own defaults. The block stays locked
    // until CreateDC has read it.
    const DEVMODE* pMode = hDevMode != NULL ? (const DEVMODE*)::GlobalLock(hDevMode) : NULL;
    HDC hDC = ::CreateDC(driver, device, port, pMode);
    if (pMode != NULL)
        ::GlobalUnlock(hDevMode);
    return hDC;
}

void AFXAPI AfxDeletePrinterDC(HDC hDC)
{
    if (hDC == NULL)
        return;
    // An enhanced metafile DC is ended by CloseEnhMetaFile, which hands back a metafile that has
    // to be deleted in turn. Other DCs go to DeleteDC.
    if (::GetObjectType(hDC) == OBJ_ENHMETADC)
    {
        HENHMETAFILE hPicture = ::CloseEnhMetaFile(hDC);
        if (hPicture != NULL)
            ::DeleteEnhMetaFile(hPicture);
        return;
    }
    ::DeleteDC(hDC);
}

BOOL AFXAPI AfxHasDefaultPrinter()
{
    if (g_pStandIn.load() != NULL)
        return TRUE;
    // Asked without a buffer, GetDefaultPrinter fails but stores the length it needs, terminator
    // included. With no default printer the length stays 0.
    DWORD length = 0;
    ::GetDefaultPrinter(NULL, &length);
    return length > 0;
}

// ---- CPrintDialog ---------------------------------------------------------------------------------

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_pd.lStructSize = sizeof(m_pd);
    // A setup dialog chooses a printer without printing, so only the print dialog asks for a DC.
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nCopies = 1;
}

// Frees the two blocks but not m_pd.hDC: the DC belongs to whoever took the result, for example
// CPrintInfo, which deletes it in its own destructor.
CPrintDialog::~CPrintDialog()
{
    // The names and settings blocks are ours unless an application took them over.
    if (m_pd.hDevMode != NULL)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames != NULL)
        ::GlobalFree(m_pd.hDevNames);
}

// Fills m_pd with the default printer without showing a dialog. The DC is made only when
// PD_RETURNDC is set.
BOOL CPrintDialog::GetDefaults()
{
    const AFX_PRINTER_STANDIN* pStandIn = g_pStandIn.load();
    if (pStandIn != NULL)
    {
        if (m_pd.hDevNames != NULL)
            ::GlobalFree(m_pd.hDevNames);
        m_pd.hDevNames = AfxCreateDevNames(pStandIn->lpszDriver, pStandIn->lpszDevice, pStandIn->lpszPort);
        if (m_pd.hDevNames == NULL)
            return FALSE;
        if ((m_pd.Flags & PD_RETURNDC) != 0)
            m_pd.hDC = AfxCreatePrinterDC(m_pd.hDevNames, NULL);
        return TRUE;
    }
    // The system's dialog answers at once with PD_RETURNDEFAULT; it wants no blocks.
    PRINTDLG pd = m_pd;
    // The call works on a copy of m_pd, so a failure leaves the present blocks in place. On
    // success only the two blocks and the DC are taken over; flags, page range and copies keep
    // their values.
    pd.Flags |= PD_RETURNDEFAULT;
    pd.hDevMode = pd.hDevNames = NULL;
    pd.hwndOwner = NULL;
    if (!::PrintDlg(&pd))
    {
        m_dwError = ::CommDlgExtendedError();
        return FALSE;
    }
    if (m_pd.hDevMode != NULL)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames != NULL)
        ::GlobalFree(m_pd.hDevNames);
    m_pd.hDevMode = pd.hDevMode;
    m_pd.hDevNames = pd.hDevNames;
    m_pd.hDC = pd.hDC;
    return TRUE;
}

INT_PTR CPrintDialog::DoModal()
{
    m_dwError = 0;
    // Asked first: without a printer the system's dialog would open and wait.
    if (!AfxHasDefaultPrinter())
    {
        m_dwError = PDERR_NODEFAULTPRN;
        PromptNoPrinter();
        return IDCANCEL;
    }
    // A nonzero answer is taken as the dialog's result, and the system's dialog does not open.
    const INT_PTR nHook = AskHook();
    if (nHook != 0)
        return nHook;
    if (m_pd.hDevNames == NULL && g_pStandIn.load() != NULL && !GetDefaults())
        return IDCANCEL;
    m_pd.hwndOwner = AfxHwndOf(CWnd::GetSafeOwner(m_pParentWnd, NULL));
    if (!::PrintDlg(&m_pd))
    {
        m_dwError = ::CommDlgExtendedError();
        return IDCANCEL;
    }
    return IDOK;
}

void CPrintDialog::SetResultDC(HDC hDC)
{
    // Stores a DC as if the dialog had returned it, flag included, so that m_pd stays consistent
    // for its readers.
    m_pd.hDC = hDC;
    m_pd.Flags |= PD_RETURNDC;
}

HDC CPrintDialog::CreatePrinterDC()
{
    m_pd.hDC = AfxCreatePrinterDC(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

// With PD_USEDEVMODECOPIES the count lives in the settings block; without the flag, or without a
// block, nCopies counts.
int CPrintDialog::GetCopies() const
{
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) != 0)
    {
        const LPDEVMODE pMode = GetDevMode();
        if (pMode != NULL)
        {
            const int copies = pMode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return copies;
        }
    }
    return m_pd.nCopies;
}

// The block comes back locked. The caller must unlock m_pd.hDevMode after use, as GetCopies does.
LPDEVMODE CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode != NULL ? (LPDEVMODE)::GlobalLock(m_pd.hDevMode) : NULL;
}

// Reads one string of the names block. offsetField is the byte position of a WORD inside DEVNAMES,
// while the value found there counts characters, hence the two different casts.
CString CPrintDialog::DevNamesString(size_t offsetField) const
{
    if (m_pd.hDevNames == NULL)
        return CString();
    const BYTE* pNames = (const BYTE*)::GlobalLock(m_pd.hDevNames);
    if (pNames == NULL)
        return CString();
    const WORD offset = *(const WORD*)(pNames + offsetField);
    const CString text((const TCHAR*)pNames + offset);
    ::GlobalUnlock(m_pd.hDevNames);
    return text;
}

CString CPrintDialog::GetDriverName() const { return DevNamesString(offsetof(DEVNAMES, wDriverOffset)); }
CString CPrintDialog::GetDeviceName() const { return DevNamesString(offsetof(DEVNAMES, wDeviceOffset)); }
CString CPrintDialog::GetPortName() const { return DevNamesString(offsetof(DEVNAMES, wOutputOffset)); }

// ---- CPrintInfo -----------------------------------------------------------------------------------

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    // The dialog's constructor set the range to 1 to 1; a print job starts out with all pages.
    m_pPD->m_pd.nToPage = 0xFFFF;
    m_strPageDesc = AfxLoadLayerString(AFX_IDS_PREVIEWPAGEDESC);
}

CPrintInfo::~CPrintInfo()
{
    // The DC goes first, as its handle is stored in the dialog deleted below.
    if (m_pPD != NULL && m_pPD->m_pd.hDC != NULL)
        AfxDeletePrinterDC(m_pPD->m_pd.hDC);
    delete m_pPD;
}

// ---- The application's printer ----------------------------------------------------------------

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    if (bFreeOld)
    {
        // A handle that is selected again is kept, or the application would go on holding a freed
        // block.
        if (m_hDevNames != NULL && m_hDevNames != hDevNames)
            ::GlobalFree(m_hDevNames);
        if (m_hDevMode != NULL && m_hDevMode != hDevMode)
            ::GlobalFree(m_hDevMode);
    }
    m_hDevNames = (HGLOBAL)hDevNames;
    m_hDevMode = (HGLOBAL)hDevMode;
}

// Finds the default printer when none is selected yet, or again when bForceDefaults is set. An
// existing selection otherwise stays.
void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    if (m_hDevNames != NULL && !bForceDefaults)
        return;
    CPrintDialog dlg(FALSE, PD_RETURNDEFAULT);
    // The constructor adds PD_RETURNDC for a dialog that is not for setup. Only the names and
    // settings are wanted here, and a DC would have no one to delete it.
    dlg.m_pd.Flags &= ~PD_RETURNDC;
    if (!dlg.GetDefaults())
    {
        // No printer now: forget one that has gone.
        SelectPrinter(NULL, NULL);
        return;
    }
    SelectPrinter(dlg.m_pd.hDevNames, dlg.m_pd.hDevMode);
    // The application owns the blocks now.
    dlg.m_pd.hDevNames = dlg.m_pd.hDevMode = NULL;
}

// Lends the application's own handles. They still belong to the application, so the caller must
// not free them.
BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    UpdatePrinterSelection(FALSE);
    if (pPrintDlg == NULL || m_hDevNames == NULL)
        return FALSE;
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    UpdatePrinterSelection(FALSE);
    HDC hDC = AfxCreatePrinterDC(m_hDevNames, m_hDevMode);
    // A NULL DC is no printer, whatever the names said.
    if (hDC == NULL || !dc.Attach(hDC))
    {
        if (hDC != NULL)
            ::DeleteDC(hDC);
        return FALSE;
    }
    // Set only after Attach succeeded, so a failed call leaves the flag of dc alone.
    dc.m_bPrinting = TRUE;
    return TRUE;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    UpdatePrinterSelection(FALSE);
    if (m_hDevNames == NULL)
    {
        PromptNoPrinter();
        return IDCANCEL;
    }
    // The dialog works on copies of the application's printer (the system's dialog may
    // replace and free the blocks it is given). Chosen with OK, the job keeps its copy and
    // the application takes one of it; cancelled, the application's printer stays.
    if (pPD->m_pd.hDevMode != NULL)
        ::GlobalFree(pPD->m_pd.hDevMode);
    if (pPD->m_pd.hDevNames != NULL)
        ::GlobalFree(pPD->m_pd.hDevNames);
    // May be NULL, since a printer can be selected without settings; only the names are required
    // below.
    pPD->m_pd.hDevMode = AfxCopyGlobalBlock(m_hDevMode);
    pPD->m_pd.hDevNames = AfxCopyGlobalBlock(m_hDevNames);
    if (pPD->m_pd.hDevNames == NULL)
        AfxThrowMemoryException();
    const INT_PTR nResult = pPD->DoModal();
    if (nResult == IDOK && pPD->m_pd.hDevNames != NULL)
    {
        HGLOBAL hNames = AfxCopyGlobalBlock(pPD->m_pd.hDevNames);
        HGLOBAL hMode = AfxCopyGlobalBlock(pPD->m_pd.hDevMode);
        // A NULL settings copy is a failure only when there was a settings block to copy. The
        // check comes before SelectPrinter, so a failed copy leaves the application's printer
        // unchanged.
        if (hNames == NULL || (pPD->m_pd.hDevMode != NULL && hMode == NULL))
        {
            if (hNames != NULL)
                ::GlobalFree(hNames);
            AfxThrowMemoryException();
        }
        SelectPrinter(hNames, hMode);
    }
    return nResult;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dlg(TRUE);
    DoPrintDialog(&dlg);
}
