// Print preview: the frame's preview mode, the preview view and its bar, and the view
// commands that start and end a preview.
#include <afxext.h>

#include <algorithm>

// Shows a document's printed pages inside its frame window. DoPrintPreview puts the frame in
// preview mode, creates the preview view and its bar, then lets SetPrintView set up a print job on
// the printer DC. SetCurrentPage and SetZoomState pass through PositionPages, which fills
// m_pageInfo; OnDraw then has the print view draw each page through a CPreviewDC. The bar sends
// its clicks to the frame as commands. Closing goes to OnEndPrintPreview, which undoes the setup;
// the CPrintPreviewState holds what the frame had before and belongs to the preview view once the
// preview has started.
IMPLEMENT_DYNAMIC(CPreviewBar, CControlBar)
IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

namespace
{
// The range is 32 ids wide because OnSetPreviewMode keeps one visibility bit per bar in a DWORD.
bool IsStandardBarId(int nID) { return nID >= AFX_IDW_CONTROLBAR_FIRST && nID < AFX_IDW_CONTROLBAR_FIRST + 32; }

// Part nIndex of a "\n"-separated string.
CString SubString(const CString& str, int nIndex)
{
    // For "a\nb" and index 1 the search stops at 1, so nStart becomes 2 and "b" is returned. Index
    // 2 finds no further separator and gives an empty string.
    int nStart = 0;
    for (int i = 0; i < nIndex; i++)
    {
        nStart = str.Find(_T('\n'), nStart);
        if (nStart < 0)
            return CString();
        nStart++;
    }
    const int nEnd = str.Find(_T('\n'), nStart);
    return nEnd < 0 ? str.Mid(nStart) : str.Mid(nStart, nEnd - nStart);
}

// Closing the frame during a preview ends the preview instead.
BOOL CALLBACK PreviewCloseProc(CFrameWnd* pFrameWnd)
{
    // During a preview the first pane id belongs to the preview view, see DoPrintPreview. With an
    // ordinary pane there the cast gives NULL and nothing is sent.
    CPreviewView* pView = DYNAMIC_DOWNCAST(CPreviewView, pFrameWnd->GetDlgItem(AFX_IDW_PANE_FIRST));
    if (pView != NULL)
        pFrameWnd->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    return TRUE;
}
}

// ---- The frame in preview mode ---------------------------------------------------------------------
void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (pState == NULL || m_hWnd == NULL)
        return;
    if (bPreview)
    {
        m_lpfnCloseProc = pState->lpfnCloseProc;
        // DoPrintPreview has normally filled this in already; the fallback serves a caller that
        // left it NULL.
        if (pState->pViewActiveOld == NULL)
            pState->pViewActiveOld = GetActiveView();
        // Read before the pane is hidden and before DoPrintPreview moves the focus to the preview
        // view.
        pState->hWndFocus = ::GetFocus();
        // A child window has no menu: the system keeps its control id in that place, so GetMenu
        // would return something that is no menu handle.
        if (!(GetStyle() & WS_CHILD))
        {
            pState->hMenu = ::GetMenu(m_hWnd);
            if (pState->hMenu != NULL)
                ::SetMenu(m_hWnd, NULL);
        }
        // An MDI child's keys are its shared table (the MDI frame uses it while the child
        // is active); any other frame's are its own.
        CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, this);
        // A reference, so that clearing it below changes the frame's own member. Without the
        // table, keys such as Page Down are not turned into the frame's commands and reach
        // CPreviewView::OnKeyDown.
        HACCEL& hAccel = pChild != NULL ? pChild->m_hAccelShared : m_hAccelTable;
        pState->hAccelTable = hAccel;
        hAccel = NULL;
        // Of the standard bars only the status bar stays (it shows the page numbers).
        DWORD dwStates = 0;
        for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;)
        {
            CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
            const int nID = pBar->GetDlgCtrlID();
            if (pBar->m_hWnd == NULL || !IsStandardBarId(nID))
                continue;
            // The bit is taken before the bar is hidden. The status bar is recorded as well
            // although it stays, since the way back sets each recorded bar from its bit.
            if (pBar->IsVisible())
                dwStates |= AFX_CONTROLBAR_MASK(nID);
            if (nID != AFX_IDW_STATUS_BAR && nID != AFX_IDW_PREVIEW_BAR)
                pBar->ShowWindow(SW_HIDE);
        }
        pState->dwStates = dwStates;
        // The main pane steps aside for the preview view.
        CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST);
        if (pPane != NULL)
        {
            // The frame's layout gives the space left by the bars to the window with the first
            // pane id. Renumbering the old pane frees that id for the preview view and lets the
            // way back find the pane under AFX_IDW_PANE_SAVE.
            pState->nIDMainPane = AFX_IDW_PANE_FIRST;
            pPane->ShowWindow(SW_HIDE);
            pPane->SetDlgCtrlID(AFX_IDW_PANE_SAVE);
        }
    }
    else
    {
        m_lpfnCloseProc = NULL;
        // The preview view must have given up the first pane id by now, or two children would
        // share it after the next lines.
        CWnd* pPane = GetDlgItem(AFX_IDW_PANE_SAVE);
        if (pPane != NULL)
        {
            pPane->SetDlgCtrlID((int)pState->nIDMainPane);
            pPane->ShowWindow(SW_SHOWNOACTIVATE);
        }
        for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;)
        {
            CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
            const int nID = pBar->GetDlgCtrlID();
            if (pBar->m_hWnd == NULL || !IsStandardBarId(nID) || nID == AFX_IDW_PREVIEW_BAR)
                continue;
            // Bars that were hidden before the preview stay hidden. A standard bar added during
            // the preview has no bit set and is hidden too.
            pBar->ShowWindow((pState->dwStates & AFX_CONTROLBAR_MASK(nID)) ? SW_SHOWNOACTIVATE : SW_HIDE);
        }
        if (pState->hMenu != NULL && !(GetStyle() & WS_CHILD))
            ::SetMenu(m_hWnd, pState->hMenu);
        CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, this);
        (pChild != NULL ? pChild->m_hAccelShared : m_hAccelTable) = pState->hAccelTable;
        if (pState->pViewActiveOld != NULL && ::IsWindow(pState->pViewActiveOld->m_hWnd))
            SetActiveView(pState->pViewActiveOld, TRUE);
        // Comes after the view activation, which can move the focus itself. The saved window may
        // have been destroyed during the preview, hence the test of its handle.
        if (pState->hWndFocus != NULL && ::IsWindow(pState->hWndFocus))
            ::SetFocus(pState->hWndFocus);
        // The page numbers leave the status bar with the preview.
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    // Needed in both directions, since bars and pane have changed places or visibility.
    RecalcLayout();
}

// ---- The view starts and ends a preview -----------------------------------------------------------
BOOL CView::DoPrintPreview(UINT, CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState)
{
    // On FALSE the caller still owns pState; on TRUE the preview view does.
    if (pState == NULL || pPrintView == NULL || pPreviewViewClass == NULL)
        return FALSE;
    CFrameWnd* pParent = GetParentFrame();
    // A minimised frame has no room for pages, so the main window takes over if it is a frame.
    if (pParent == NULL || pParent->IsIconic())
        pParent = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pParent == NULL)
        return FALSE;
    // No printer: said before the frame changes at all.
    CWinApp* pApp = AfxGetApp();
    // Only a probe for a default printer: the structure is not read afterwards. The DC used for
    // the pages comes from OnPreparePrinting in SetPrintView.
    PRINTDLG defaults = {};
    if (pApp == NULL || !pApp->GetPrinterDeviceDefaults(&defaults))
    {
        AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    // Must be set before OnSetPreviewMode, which copies it into the frame.
    pState->lpfnCloseProc = &PreviewCloseProc;
    if (pState->pViewActiveOld == NULL)
        pState->pViewActiveOld = pParent->GetActiveView();
    // Comes before the view is created, because this call frees the pane id that the new view
    // takes.
    pParent->OnSetPreviewMode(TRUE, pState);

    CObject* pObject = pPreviewViewClass->CreateObject();
    // The class is the caller's choice. An object of another type is deleted here, and the frame
    // gets its old look back.
    CPreviewView* pView = dynamic_cast<CPreviewView*>(pObject);
    if (pView == NULL)
    {
        delete pObject;
        pParent->OnSetPreviewMode(FALSE, pState);
        return FALSE;
    }
    // The close goes back to this view's OnEndPrintPreview, while pPrintView, which may be another
    // view, does the printing.
    pView->m_pOrigView = this;
    CCreateContext context;
    context.m_pCurrentFrame = pParent;
    // CPreviewView::OnCreate takes the document from this context.
    context.m_pCurrentDoc = GetDocument();
    context.m_pLastView = this;
    // No edge: the pages' background reaches the bars.
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, CRect(0, 0, 0, 0), pParent, AFX_IDW_PANE_FIRST,
                       &context))
    {
        pParent->OnSetPreviewMode(FALSE, pState); // the view object is gone
        return FALSE;
    }
    pView->m_pToolBar = new CPreviewBar;
    // The bar deletes itself with its window, so code that calls DestroyWindow on it must not
    // delete it as well. Only a bar without a window is deleted directly below.
    pView->m_pToolBar->m_bAutoDelete = TRUE;
    // A failure of either step leads to the same undoing; SetPrintView is not tried when the bar
    // could not be made.
    if (!pView->m_pToolBar->Create(pParent) || !pView->SetPrintView(pPrintView))
    {
        // Undone in order: bar, view, frame. The caller keeps the state.
        if (pView->m_pToolBar->m_hWnd != NULL)
            pView->m_pToolBar->DestroyWindow();
        else
            delete pView->m_pToolBar;
        pView->m_pToolBar = NULL;
        // Gives the pane id back first, so that OnSetPreviewMode can return it to the old pane.
        pView->SetDlgCtrlID(0);
        pView->DestroyWindow();
        pParent->OnSetPreviewMode(FALSE, pState);
        return FALSE;
    }
    // Ownership passes only after the last step that can fail. Set earlier, the state would be
    // deleted by the view's destructor and again by the caller.
    pView->m_pPreviewState = pState;
    pParent->SetActiveView(pView);
    pView->SetFocus();
    pParent->RecalcLayout();
    // SetPrintView placed the pages while the view still had an empty rectangle. After
    // RecalcLayout they are placed again for the real size.
    pView->SetCurrentPage(pView->GetCurrentPage(), TRUE);
    pParent->UpdateWindow();
    return TRUE;
}

void CView::OnFilePrintPreview()
{
    // On the heap because it outlives this call: after a successful start OnEndPrintPreview or the
    // view's destructor deletes it.
    CPrintPreviewState* pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState))
        delete pState;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    if (pView == NULL)
        return;
    // The print view frees its printing resources first, while the DC and the print information
    // still exist. Both belong to pView and go with it below, so neither may be used after its
    // DestroyWindow.
    if (pView->m_pPrintView != NULL && pDC != NULL && pInfo != NULL)
        pView->m_pPrintView->OnEndPrinting(pDC, pInfo);
    CFrameWnd* pParent = pView->GetParentFrame();
    CPrintPreviewState* pState = pView->m_pPreviewState;
    // Taken from the view so that its destructor does not delete the state, which is still needed
    // for the frame and is deleted here.
    pView->m_pPreviewState = NULL;
    // OnPreviewClose has already removed the bar and cleared the pointer; this covers a direct
    // call.
    if (pView->m_pToolBar != NULL)
    {
        pView->m_pToolBar->DestroyWindow(); // deletes the bar
        pView->m_pToolBar = NULL;
    }
    // The preview view gives the pane id back before the frame restores its pane.
    pView->ShowWindow(SW_HIDE);
    pView->SetDlgCtrlID(0);
    if (pParent != NULL && pState != NULL)
        pParent->OnSetPreviewMode(FALSE, pState);
    pView->DestroyWindow(); // deletes the view
    delete pState;
    // The layout is done once more now that the preview window is gone.
    if (pParent != NULL)
        pParent->RecalcLayout();
}

// ---- The preview bar --------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CPreviewBar, CControlBar)
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace
{
// The order here is the order from left to right. Creation, layout and updating all walk this
// table, and each id is both the button's control id and its command.
const UINT kPreviewButtons[] = {AFX_ID_PREVIEW_PRINT,   AFX_ID_PREVIEW_NEXT,   AFX_ID_PREVIEW_PREV,
                                AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT,
                                AFX_ID_PREVIEW_CLOSE};
const int kButtonHeight = 22;
}

BOOL CPreviewBar::Create(CFrameWnd* pParentFrame)
{
    if (pParentFrame == NULL)
        return FALSE;
    // A height set beforehand is kept. Otherwise it is 22 + 8 = 30, which leaves 4 pixels above
    // and below the buttons.
    if (m_sizeDefault.cy == 0)
        m_sizeDefault.cy = kButtonHeight + 8;
    if (!CreateEx(0, NULL, NULL, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), pParentFrame,
                  AFX_IDW_PREVIEW_BAR))
        return FALSE;
    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // The page-count button differs: it starts with the first part of AFX_IDS_TWOPAGE, and
    // OnUpdateNumPageChange changes its text later. The buttons are created without a size, which
    // LayoutButtons gives them.
    for (UINT nID : kPreviewButtons)
    {
        // The button text is the command string's second part.
        CString strText =
            SubString(AfxLoadLayerString(nID == AFX_ID_PREVIEW_NUMPAGE ? AFX_IDS_TWOPAGE : nID), nID == AFX_ID_PREVIEW_NUMPAGE ? 0 : 1);
        HWND hButton = ::CreateWindowEx(0, WC_BUTTON, strText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0,
                                        m_hWnd, (HMENU)(UINT_PTR)nID, AfxGetInstanceHandle(), NULL);
        // The bar's window exists by now and remains after this failure; DoPrintPreview sees its
        // handle and destroys it.
        if (hButton == NULL)
            return FALSE;
        ::SendMessage(hButton, WM_SETFONT, (WPARAM)hFont, FALSE);
    }
    LayoutButtons();
    return TRUE;
}

void CPreviewBar::LayoutButtons()
{
    CRect rect;
    GetClientRect(&rect);
    HDC hDC = ::GetDC(m_hWnd);
    // The text is measured in the font the buttons use, as a fresh DC has another one selected.
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    int x = 4;
    // With the default height of 30 this is (30 - 22) / 2 = 4; a bar lower than its buttons gives
    // 0 instead of a negative offset.
    const int y = std::max(0, (int)(m_sizeDefault.cy - kButtonHeight) / 2);
    for (UINT nID : kPreviewButtons)
    {
        HWND hButton = ::GetDlgItem(m_hWnd, nID);
        // Creating the bar can send WM_SIZE, and so lead here, before any button exists.
        if (hButton == NULL)
            continue;
        TCHAR text[64] = {};
        ::GetWindowText(hButton, text, 64);
        SIZE size = {};
        ::GetTextExtentPoint32(hDC, text, lstrlen(text), &size);
        // At least 64 pixels wide: text of 40 gives 56 and so 64, text of 70 gives 86. After that
        // wider one at x = 4 the next button starts at 4 + 86 + 4 = 94.
        const int cx = std::max(64, (int)size.cx + 16);
        ::SetWindowPos(hButton, NULL, x, y, cx, kButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        x += cx + 4;
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
}

CSize CPreviewBar::CalcFixedLayout(BOOL, BOOL)
{
    // The whole width of the frame, the default height.
    return CSize(32767, m_sizeDefault.cy);
}

void CPreviewBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // Each button is run through the frame's command routing, which reaches the OnUpdate handlers
    // of the active preview view. Print and close have no update handler there, so with
    // bDisableIfNoHndler they depend on a command handler being found.
    for (UINT nID : kPreviewButtons)
    {
        HWND hButton = ::GetDlgItem(m_hWnd, nID);
        if (hButton == NULL)
            continue;
        CCmdUI state;
        state.m_nID = nID;
        state.m_pOther = CWnd::FromHandle(hButton);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

BOOL CPreviewBar::OnCommand(WPARAM wParam, LPARAM)
{
    // The buttons' commands are the frame's (and so the preview view's).
    CFrameWnd* pFrame = GetParentFrame();
    // Notifications other than a click are left unhandled.
    if (pFrame == NULL || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    // Close (and print, which closes first) destroy this bar: they come after its handler.
    const UINT nID = LOWORD(wParam);
    if (nID == AFX_ID_PREVIEW_CLOSE || nID == AFX_ID_PREVIEW_PRINT)
        pFrame->PostMessage(WM_COMMAND, nID, 0);
    else
        pFrame->SendMessage(WM_COMMAND, nID, 0);
    return TRUE;
}

void CPreviewBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    LayoutButtons();
}

void CPreviewBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    // Drawn after the fill, as a one-pixel line between bar and pages; rect.bottom itself lies
    // just outside the client area.
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
}

// ---- The preview view -------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

BOOL CPreviewView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Goes past CView's routing, which would also offer commands to the document. During a preview
    // the document's own commands are therefore not reached through this view.
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CPreviewView::~CPreviewView()
{
    // The preview saw the document without being one of its views.
    m_pDocument = NULL;
    // A frame destroyed during the preview takes the bar with it (the bar may be gone
    // already): it is not touched here.
    m_pToolBar = NULL;
    // Deleted while the printer DC it refers to still exists, that is, before the print
    // information.
    delete m_pPreviewDC;
    m_dcPrint.Detach(); // the print information owns the printer DC
    delete m_pPreviewInfo;
    // Still set only if the view ends without OnEndPrintPreview, for example when the frame is
    // destroyed during the preview.
    delete m_pPreviewState;
}

int CPreviewView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Not CView's: the preview is no view of the document's list (its title and window
    // numbers stay as they were); it only reads the document.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // This is the context that DoPrintPreview passed to Create. Without one, m_pDocument is left
    // alone.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (pContext != NULL)
        m_pDocument = pContext->m_pCurrentDoc;
    return 0;
}

BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    if (pPrintView == NULL)
        return FALSE;
    m_pPrintView = pPrintView;
    delete m_pPreviewInfo;
    m_pPreviewInfo = new CPrintInfo;
    // Set before OnPreparePrinting, which uses it to skip the print dialog and take the default
    // printer.
    m_pPreviewInfo->m_bPreview = TRUE;
    CWinApp* pApp = AfxGetApp();
    // Offered before OnPreparePrinting so that the print view can change it; the result is read
    // back further down.
    if (pApp != NULL)
        m_pPreviewInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo))
        return FALSE;
    // OnPreparePrinting is expected to have created this DC. On failure here DoPrintPreview
    // destroys the view.
    HDC hPrinter = m_pPreviewInfo->m_pPD->m_pd.hDC;
    if (hPrinter == NULL)
    {
        AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_dcPrint.Attach(hPrinter);
    m_dcPrint.m_bPrinting = TRUE;
    m_pPreviewDC = new CPreviewDC;
    // Text measurement and mapping follow the printer, while the output goes to whatever screen DC
    // OnDraw sets.
    m_pPreviewDC->SetAttribDC(hPrinter);
    // The printable area in printer pixels, the unit in which PositionPages and OnDraw treat a
    // page.
    m_sizePage = CSize(::GetDeviceCaps(hPrinter, HORZRES), ::GetDeviceCaps(hPrinter, VERTRES));
    m_sizePrinterPPI = CSize(::GetDeviceCaps(hPrinter, LOGPIXELSX), ::GetDeviceCaps(hPrinter, LOGPIXELSY));
    pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);

    // Read only after OnBeginPrinting, where a print view may set its page range once it can
    // measure on the printer DC.
    const UINT nMin = m_pPreviewInfo->GetMinPage(), nMax = m_pPreviewInfo->GetMaxPage();
    // Two pages need a range of more than one page, whatever was asked for.
    m_nPages = m_pPreviewInfo->m_nNumPreviewPages == 2 && nMax > nMin ? 2 : 1;
    m_nZoomState = ZOOM_OUT;
    SetCurrentPage(std::max(nMin, std::min(m_pPreviewInfo->m_nCurPage, nMax)), TRUE);
    return TRUE;
}

UINT CPreviewView::GetPagesDisplayed() const
{
    if (m_pPreviewInfo == NULL)
        return 0;
    if (m_nZoomState != ZOOM_OUT)
        return 1;
    const UINT nMax = m_pPreviewInfo->GetMaxPage();
    // With pages up to 5 and two wanted, page 4 leaves 2 and shows both, page 5 leaves 1 and shows
    // one. The comparison keeps the unsigned subtraction from wrapping round.
    const UINT nLeft = nMax >= m_nCurrentPage ? nMax - m_nCurrentPage + 1 : 1;
    return std::max(1u, std::min(m_nPages, nLeft));
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL)
{
    if (m_pPreviewInfo == NULL)
        return;
    const UINT nMin = m_pPreviewInfo->GetMinPage(), nMax = m_pPreviewInfo->GetMaxPage();
    // In a range of 1 to 5, page 9 becomes 5 and page 0 becomes 1. This comes first because the
    // number of pages displayed, used below, depends on the current page.
    m_nCurrentPage = std::max(nMin, std::min(nPage, nMax));
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    PositionPages();
    OnDisplayPageNumber(m_nCurrentPage, GetPagesDisplayed());
    if (m_hWnd != NULL)
        Invalidate(TRUE);
}

void CPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint point)
{
    // The states are consecutive from ZOOM_OUT to ZOOM_IN, so a larger value is invalid.
    if (nNewState > ZOOM_IN || m_pPreviewInfo == NULL)
        return;
    // The printer point under the mouse stays under it, as near as the scroll range lets.
    CPoint ptPrinter(-1, -1);
    const UINT nIndex = nPage >= m_nCurrentPage ? nPage - m_nCurrentPage : 0;
    // A point of (-1, -1) means a zoom without a mouse position, as from the buttons. ptPrinter
    // then stays negative and nothing is scrolled below.
    if (point.x >= 0 && nIndex < 2)
    {
        const CRect& rect = m_pageInfo[nIndex].rectScreen;
        const CSize scale = m_pageInfo[nIndex].sizeScale;
        // Page rectangles do not include scrolling, so the scroll position is added to the window
        // point. The division by the scale then gives printer pixels: at 1/10, a click 60 pixels
        // into the page is printer pixel 600. All this must happen before SetCurrentPage replaces
        // the rectangles.
        CPoint ptDoc = point + m_ptDevPos;
        if (rect.PtInRect(ptDoc) && scale.cx > 0)
            ptPrinter = CPoint(::MulDiv(ptDoc.x - rect.left, scale.cy, scale.cx),
                               ::MulDiv(ptDoc.y - rect.top, scale.cy, scale.cx));
    }
    // Set before SetCurrentPage, whose call of PositionPages lays out for the new state.
    m_nZoomState = nNewState;
    if (nPage != m_nCurrentPage)
        m_nCurrentPage = nPage;
    SetCurrentPage(m_nCurrentPage, TRUE);
    if (ptPrinter.x >= 0 && m_nZoomState != ZOOM_OUT)
    {
        // Zoomed in, the clicked page is the only one and sits in entry 0. At 96/600, printer
        // pixel 600 lies 96 pixels from the page's edge, and that spot is brought to the middle of
        // the window.
        const CSize scale = m_pageInfo[0].sizeScale;
        const CPoint ptNew(m_pageInfo[0].rectScreen.left + ::MulDiv(ptPrinter.x, scale.cx, scale.cy),
                           m_pageInfo[0].rectScreen.top + ::MulDiv(ptPrinter.y, scale.cx, scale.cy));
        ScrollToDevicePosition(CPoint(0, 0));
        CenterOnPoint(ptNew);
    }
}

CRect CPreviewView::GetPageRect(UINT nIndex) const
{
    // The rectangle is in layout coordinates; the caller subtracts m_ptDevPos to get window
    // coordinates. An index that is not displayed gives an empty one.
    return nIndex < 2 && nIndex < GetPagesDisplayed() ? m_pageInfo[nIndex].rectScreen : CRect(0, 0, 0, 0);
}

CSize CPreviewView::GetPageScale(UINT nIndex) const
{
    return nIndex < 2 && nIndex < GetPagesDisplayed() ? m_pageInfo[nIndex].sizeScale : CSize(0, 0);
}

void CPreviewView::PositionPages()
{
    // SetScrollSizes can show or hide scroll bars, which sends WM_SIZE and would bring OnSize back
    // here; m_bPositioning stops that.
    if (m_hWnd == NULL || m_bPositioning || m_sizePage.cx <= 0 || m_sizePage.cy <= 0)
        return;
    m_bPositioning = TRUE;
    // The window without its bars: the fit does not depend on the zoom that came before.
    const CSize sizeFull = GetFullClientSize();
    const int W = sizeFull.cx, H = sizeFull.cy;
    CRect rectClient;
    // Uses m_nPages, not the number displayed, so the last page keeps its size and left-hand place
    // when no page follows it.
    const int nShown = m_nZoomState == ZOOM_OUT ? (int)m_nPages : 1;
    // Zoomed out: the pages as large as fits beside each other, margins round them.
    const int cxRoom = std::max(1, (W - 2 * kMargin - (nShown - 1) * kGap) / nShown);
    // Tiny windows would make the room zero or negative, and with it the scale.
    const int cyRoom = std::max(1, H - 2 * kMargin);
    // A scale is a fraction, cx over cy. The tighter direction decides, compared by
    // cross-multiplying in 64 bits to avoid overflow. A page of 4800 x 6600 in a room of 800 x 660
    // gives 5280000 against 3168000, so the height decides: 660/6600, a page of 480 x 660 pixels.
    CSize scaleFit = (LONGLONG)cxRoom * m_sizePage.cy <= (LONGLONG)cyRoom * m_sizePage.cx
                         ? CSize(cxRoom, m_sizePage.cx)
                         : CSize(cyRoom, m_sizePage.cy);
    // Zoomed in: as large as on paper (screen pixels per printer pixel by the two
    // resolutions); the middle is half way.
    CWindowDC dcScreen(NULL);
    const CSize scaleIn(dcScreen.GetDeviceCaps(LOGPIXELSX), std::max(1, (int)m_sizePrinterPPI.cx));
    // The middle state is the mean of two fractions, (a*d + c*b) / (2*b*d). For 660/6600 and
    // 96/600 that is 1029600/7920000 = 0.13, half way between 0.1 and 0.16.
    CSize scale = scaleFit;
    if (m_nZoomState == ZOOM_IN)
        scale = scaleIn;
    else if (m_nZoomState == ZOOM_MIDDLE)
        scale = CSize(scaleFit.cx * scaleIn.cy + scaleIn.cx * scaleFit.cy, 2 * scaleFit.cy * scaleIn.cy);
    const CSize sizeScreen(::MulDiv(m_sizePage.cx, scale.cx, scale.cy), ::MulDiv(m_sizePage.cy, scale.cx, scale.cy));

    if (m_nZoomState == ZOOM_OUT)
    {
        // Everything fits, so there is no scroll range.
        SetScrollSizes(MM_TEXT, CSize(0, 0));
        const int cxAll = nShown * sizeScreen.cx + (nShown - 1) * kGap;
        const int left = (W - cxAll) / 2, top = (H - sizeScreen.cy) / 2;
        // Both entries are filled even when one page is shown; readers go by GetPagesDisplayed.
        for (int i = 0; i < 2; i++)
        {
            m_pageInfo[i].rectScreen.SetRect(left + i * (sizeScreen.cx + kGap), top,
                                             left + i * (sizeScreen.cx + kGap) + sizeScreen.cx, top + sizeScreen.cy);
            m_pageInfo[i].sizeScale = scale;
        }
    }
    else
    {
        // One page, scrolled when larger than the window, centred when smaller.
        SetScrollSizes(MM_TEXT, CSize(sizeScreen.cx + 2 * kMargin, sizeScreen.cy + 2 * kMargin),
                       CSize(std::max(1, W - kMargin), std::max(1, H - kMargin)), CSize(16, 16));
        // Read after SetScrollSizes, since scroll bars that have just appeared make the client
        // area smaller.
        GetClientRect(&rectClient);
        const int left = std::max((int)kMargin, (int)(rectClient.Width() - sizeScreen.cx) / 2);
        const int top = std::max((int)kMargin, (int)(rectClient.Height() - sizeScreen.cy) / 2);
        m_pageInfo[0].rectScreen.SetRect(left, top, left + sizeScreen.cx, top + sizeScreen.cy);
        m_pageInfo[0].sizeScale = scale;
        // Keeps no leftover position from a two-page layout in the second entry.
        m_pageInfo[1] = m_pageInfo[0];
    }
    m_bPositioning = FALSE;
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    if (m_pPreviewInfo == NULL)
        return;
    // The description holds one format for a single page and, after the newline, one for two. Page
    // 3 with two displayed fills in 3 and 3 + 2 - 1 = 4.
    const CString strFormat = SubString(m_pPreviewInfo->m_strPageDesc, nPagesDisplayed == 1 ? 0 : 1);
    CString strText;
    if (nPagesDisplayed == 1)
        strText.Format(strFormat, nPage);
    else
        strText.Format(strFormat, nPage, nPage + nPagesDisplayed - 1);
    // The text is sent, not posted, because it is a local string that lives only until this call
    // returns.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL)
        pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)(LPCTSTR)strText);
}

BOOL CPreviewView::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnDraw covers the whole window
}

void CPreviewView::OnDraw(CDC* pDC)
{
    if (pDC == NULL)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    // The mapping is reset so that the papers are drawn in plain window pixels, with scrolling
    // taken off each rectangle by hand. The saved state comes back before the pages are drawn on
    // top.
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    pDC->FillSolidRect(&rectClient, ::GetSysColor(COLOR_APPWORKSPACE));
    const UINT nShown = GetPagesDisplayed();
    for (UINT i = 0; i < nShown; i++)
    {
        CRect rect = m_pageInfo[i].rectScreen;
        rect.OffsetRect(-m_ptDevPos.x, -m_ptDevPos.y);
        // Paper with a frame and a shadow.
        pDC->FillSolidRect(rect.left + 3, rect.top + 3, rect.Width() + 1, rect.Height() + 1, RGB(0, 0, 0));
        pDC->FillSolidRect(rect.left - 1, rect.top - 1, rect.Width() + 2, rect.Height() + 2, RGB(0, 0, 0));
        pDC->FillSolidRect(&rect, RGB(255, 255, 255));
    }
    pDC->RestoreDC(nSaved);
    // Without a print job the papers stay blank.
    if (m_pPreviewDC == NULL || m_pPrintView == NULL)
        return;

    const HDC hPrinter = m_dcPrint.m_hDC;
    for (UINT i = 0; i < nShown; i++)
    {
        CRect rect = m_pageInfo[i].rectScreen;
        rect.OffsetRect(-m_ptDevPos.x, -m_ptDevPos.y);
        // Each page starts from the printer's own mapping.
        const int nSavedPrinter = ::SaveDC(hPrinter);
        // Set before OnPrepareDC, so that the mapping chosen there shows on the screen too.
        m_pPreviewDC->SetOutputDC(pDC->m_hDC);
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage + i;
        m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
        // ClipToPage works out the page's place from scale and offset, so both must be set before
        // it.
        m_pPreviewDC->SetScaleRatio(m_pageInfo[i].sizeScale.cx, m_pageInfo[i].sizeScale.cy);
        m_pPreviewDC->SetTopLeftOffset(rect.TopLeft());
        m_pPreviewDC->ClipToPage();
        // The whole page in printer pixels is turned into the logical units that OnPrepareDC has
        // just chosen, so it cannot be done earlier.
        m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_sizePage.cx, m_sizePage.cy);
        m_pPreviewDC->DPtoLP(&m_pPreviewInfo->m_rectDraw);
        // OnPrepareDC may clear the flag when the document has no such page; the paper then stays
        // white.
        if (m_pPreviewInfo->m_bContinuePrinting)
            m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
        // Restores the window's DC, which drops this page's clip region before the next page is
        // drawn.
        m_pPreviewDC->ReleaseOutputDC();
        ::RestoreDC(hPrinter, nSavedPrinter);
    }
    // Both are reset for the next painting, or one page past the end would go on affecting it.
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // Inside PositionPages a size change comes from its own scroll bars, and it reads the new
    // client size itself.
    if (!m_bPositioning)
    {
        PositionPages();
        Invalidate(TRUE);
    }
}

void CPreviewView::OnLButtonDown(UINT, CPoint point)
{
    // A click zooms in a step where it points; at full size it zooms out again.
    if (m_nZoomState == ZOOM_IN)
    {
        SetZoomState(ZOOM_OUT, m_nCurrentPage, CPoint(-1, -1));
        return;
    }
    // A click on the second page makes that page the current one, as only one page is shown once
    // zoomed. Repeated clicks go from out to middle to in and back to out.
    UINT nPage = m_nCurrentPage;
    const CPoint ptDoc = point + m_ptDevPos;
    if (GetPagesDisplayed() > 1 && m_pageInfo[1].rectScreen.PtInRect(ptDoc))
        nPage++;
    SetZoomState(m_nZoomState + 1, nPage, point);
}

void CPreviewView::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar)
    {
    case VK_ESCAPE:
    {
        // The close destroys this view: after the key's handling.
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL)
            pFrame->PostMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        break;
    }
    case VK_NEXT:
        // Zoomed out there is nothing to scroll, so the key turns pages.
        if (m_nZoomState == ZOOM_OUT)
            OnNextPage();
        else
            OnScroll(MAKEWORD(0xFF, SB_PAGEDOWN), 0);
        break;
    case VK_PRIOR:
        if (m_nZoomState == ZOOM_OUT)
            OnPrevPage();
        else
            OnScroll(MAKEWORD(0xFF, SB_PAGEUP), 0);
        break;
    // The low byte is the horizontal scroll code and the high byte the vertical one; 0xFF matches
    // no code and leaves that direction alone.
    case VK_DOWN: OnScroll(MAKEWORD(0xFF, SB_LINEDOWN), 0); break;
    case VK_UP: OnScroll(MAKEWORD(0xFF, SB_LINEUP), 0); break;
    case VK_RIGHT: OnScroll(MAKEWORD(SB_LINEDOWN, 0xFF), 0); break;
    case VK_LEFT: OnScroll(MAKEWORD(SB_LINEUP, 0xFF), 0); break;
    default: Default(); break;
    }
}

void CPreviewView::OnPreviewClose()
{
    if (m_pToolBar != NULL)
    {
        m_pToolBar->DestroyWindow();
        m_pToolBar = NULL;
    }
    // Tells OnEndPrintPreview which page was showing last.
    if (m_pPreviewInfo != NULL)
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    // The call below destroys this view, so no member may be touched after it.
    CView* pOrigView = m_pOrigView;
    if (pOrigView != NULL)
        pOrigView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
    else
        DestroyWindow();
    // This object is gone.
}

void CPreviewView::OnNumPageChange()
{
    if (m_pPreviewInfo == NULL || m_pPreviewInfo->GetMaxPage() <= m_pPreviewInfo->GetMinPage())
        return;
    m_nPages = m_nPages == 1 ? 2 : 1;
    // Two pages are shown only when zoomed out.
    m_nZoomState = ZOOM_OUT;
    // The next preview starts the same way (and the profile keeps it).
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->m_nNumPreviewPages = m_nPages;
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnNextPage()
{
    // Moves on by one page even when two are shown. With 5 pages, 4 and 5 are the last pair: 4 + 2
    // - 1 = 5 is not below 5. OnUpdateNextPage uses the same test and must change with it.
    if (m_pPreviewInfo != NULL && m_nCurrentPage + GetPagesDisplayed() - 1 < m_pPreviewInfo->GetMaxPage())
        SetCurrentPage(m_nCurrentPage + 1, TRUE);
}

void CPreviewView::OnPrevPage()
{
    if (m_pPreviewInfo != NULL && m_nCurrentPage > m_pPreviewInfo->GetMinPage())
        SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

void CPreviewView::OnPreviewPrint()
{
    // The preview closes, then the frame prints through the original view.
    CFrameWnd* pFrame = GetParentFrame();
    // Saved before the close, which deletes this object; afterwards only locals are used. The
    // print command is posted and so runs after this handler has returned.
    HWND hWndFrame = pFrame != NULL ? pFrame->m_hWnd : NULL;
    OnPreviewClose();
    if (hWndFrame != NULL)
        ::PostMessage(hWndFrame, WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoomState < ZOOM_IN)
        SetZoomState(m_nZoomState + 1, m_nCurrentPage, CPoint(-1, -1));
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState > ZOOM_OUT)
        SetZoomState(m_nZoomState - 1, m_nCurrentPage, CPoint(-1, -1));
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    const BOOL bSeveral = m_pPreviewInfo != NULL && m_pPreviewInfo->GetMaxPage() > m_pPreviewInfo->GetMinPage();
    pCmdUI->Enable(bSeveral);
    // The button names what it does next.
    pCmdUI->SetText(SubString(AfxLoadLayerString(m_nPages == 1 || m_nZoomState != ZOOM_OUT ? AFX_IDS_TWOPAGE
                                                                                          : AFX_IDS_ONEPAGE),
                              0));
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo != NULL &&
                   m_nCurrentPage + GetPagesDisplayed() - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo != NULL && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState < ZOOM_IN); }

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState > ZOOM_OUT); }
