// Host windows of visuals: painting (double-buffered or layered), input, tooltips, gestures,
// screen readers, popup mode and printing; the container window on top.
#include "QVTPVisualContainerCtrl.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGraphicsManagerGDI.h"
#include "QVTPMemDC.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPTooltipManager.h"
#include "QVTPTrackMouse.h"

#include <afxprint.h>

#include <algorithm>

// Adapts a window to a visual: the base class turns Windows messages into virtual calls, and the
// container window forwards those to a container it creates on first use and owns. Painting from
// OnPaint and OnPrintClient meets in DoPaint, while layered windows are rendered by UpdateLayered.
// Mouse input is taken in PreTranslateMessage, where an accepted press captures the mouse until
// the button comes up. Printing borrows the same visual, scales it to the page and then puts its
// rectangle and scale back. One graphics manager, m_pGM, serves all of these and lives as long as
// the window object.
IMPLEMENT_DYNAMIC(CQVTPBaseVisualCtrl, CStatic)
IMPLEMENT_DYNCREATE(CQVTPVisualContainerCtrl, CQVTPBaseVisualCtrl)

BOOL CQVTPBaseVisualCtrl::s_bIsPainting = FALSE;

#ifndef WM_TABLET_QUERYSYSTEMGESTURESTATUS
// Supplied only when the SDK headers in use do not define the name.
#define WM_TABLET_QUERYSYSTEMGESTURESTATUS 0x02CC
#endif

// Mouse buttons, moves, the wheel and the timer have no entry here because PreTranslateMessage
// handles them; WM_MOUSELEAVE is caught in WindowProc. The tooltip entry spans all ids, so a text
// request is accepted whichever id it carries.
BEGIN_MESSAGE_MAP(CQVTPBaseVisualCtrl, CStatic)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_GETDLGCODE()
    ON_WM_NCCREATE()
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_MESSAGE(WM_GESTURE, OnGesture)
    ON_MESSAGE(WM_TABLET_QUERYSYSTEMGESTURESTATUS, OnTabletQuerySystemGestureStatus)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    ON_REGISTERED_MESSAGE(QVTM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(QVTM_POSTREDRAW, OnPostRedraw)
END_MESSAGE_MAP()

CQVTPBaseVisualCtrl::CQVTPBaseVisualCtrl()
    : m_bIsTooltip(FALSE), m_bTooltipUpdateInPlace(FALSE), m_nDlgCode(0), m_bIsPopup(FALSE), m_nLayeredAlpha(255),
      m_pGM(NULL), m_dblScaleRatio(0.0), m_bIsCaptured(FALSE), m_bIsTracked(FALSE), m_pToolTip(NULL),
      m_bToolTipChanged(FALSE), m_bHasFocus(FALSE)
{
}

CQVTPBaseVisualCtrl::~CQVTPBaseVisualCtrl()
{
    delete m_pGM;
    m_pGM = NULL;
}

// Creates the manager on first use and returns the same one afterwards. The result can be NULL, so
// callers check it. UpdateLayered creates it with other parameters, and whichever of the two runs
// first decides the kind for the window's lifetime.
CQVTPGraphicsManager* CQVTPBaseVisualCtrl::GetGraphicsManager()
{
    if (m_pGM == NULL)
        m_pGM = CQVTPGraphicsManager::Create(CQVTPGraphicsManager::KIND_DEFAULT, TRUE, NULL);
    return m_pGM;
}

BOOL CQVTPBaseVisualCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle,
                                 CCreateContext* pContext)
{
    const CString strClass = EnsureWindowClass(L"QVTPVisualCtrl");
    // CWnd::Create does not accept WS_POPUP, so popups have to go through CreateEx.
    if ((dwStyle & WS_POPUP) != 0) // a floating popup: no child id
        return CWnd::CreateEx(0, strClass, L"", dwStyle, rect, pParentWnd, 0, pContext);
    return CWnd::Create(strClass, L"", dwStyle, rect, pParentWnd, nID, pContext);
}

// ---- set-up ----------------------------------------------------------------------------------

void CQVTPBaseVisualCtrl::SetupTooltip()
{
    if (!m_bIsTooltip)
        return;
    if (CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_BUTTON) && m_pToolTip != NULL)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        // With LPSTR_TEXTCALLBACK the control stores no text but asks for it each time, which ends
        // in OnNeedToolTipText. Tool id 1 is the one OnSize uses to resize the tool.
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rectClient, 1);
    }
}

void CQVTPBaseVisualCtrl::SetupAfterCreate()
{
    const CQVTPRect rectVisual = GetVisualRect();
    // Only a rectangle without width or height is replaced by the client area, so one set before
    // the window existed survives.
    if (rectVisual.left == rectVisual.right || rectVisual.top == rectVisual.bottom)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        SetVisualRect(CQVTPRect(rectClient), FALSE);
    }
    CQVTPGestureConfig config;
    if (GetGestureConfig(&config))
        qvtpGestureManager.SetGestureConfig(GetSafeHwnd(), config);
}

// Runs only for windows this class creates itself. MFC calls PreSubclassWindow for those as well,
// so for a window that is not a popup the set-up steps run twice and must stand repetition.
int CQVTPBaseVisualCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_bIsPopup)
        SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    SetupVisualObject();
    SetupTooltip();
    SetupAfterCreate();
    return 0;
}

// The only set-up a control attached to an existing window gets, for example one from a dialog
// template, since its WM_CREATE is long past. Popups leave the visual and the tooltip to OnCreate.
void CQVTPBaseVisualCtrl::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    if (!m_bIsPopup)
    {
        SetupVisualObject();
        SetupTooltip();
    }
    // Without SS_NOTIFY a static control is transparent to hit testing, and its mouse input would
    // go to the parent.
    ModifyStyle(0, SS_NOTIFY);
    SetupAfterCreate();
}

void CQVTPBaseVisualCtrl::OnDestroy()
{
    // The tooltip goes first, while this window still exists.
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
    CStatic::OnDestroy();
}

void CQVTPBaseVisualCtrl::PostNcDestroy()
{
    CStatic::PostNcDestroy();
    // A popup owns itself, so it must be allocated with new, and pointers to it are dead once the
    // window is gone. Other windows stay with their creator.
    if (m_bIsPopup)
        delete this;
}

BOOL CQVTPBaseVisualCtrl::OnNcCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (!CStatic::OnNcCreate(lpCreateStruct))
        return FALSE;
    // Gives a popup that mirrors the active state of its top-level window the right state from the
    // start. It counts as active if that window is in the foreground, or if the foreground window
    // is its last active popup and answers FS_SYNCACTIVE with non-zero, as OnFloatStatus does.
    if (m_bIsPopup && (GetStyle() & MFS_SYNCACTIVE) != 0)
    {
        CWnd* pTop = GetTopLevelParent();
        CWnd* pActive = CWnd::GetForegroundWindow();
        BOOL bActive = pTop != NULL && pActive == pTop;
        if (!bActive && pTop != NULL && pActive != NULL &&
            pActive->GetSafeHwnd() == ::GetLastActivePopup(pTop->GetSafeHwnd()) &&
            pActive->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0)
            bActive = TRUE;
        SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
    }
    return TRUE;
}

// Carries out the show, enable and activate requests packed as bits in wParam; several can come in
// one message. Windows that are not popups leave it to the default handling.
LRESULT CQVTPBaseVisualCtrl::OnFloatStatus(WPARAM wParam, LPARAM)
{
    if (!m_bIsPopup)
        return Default();
    if ((wParam & (FS_SHOW | FS_HIDE)) != 0)
        SetWindowPos(NULL, 0, 0, 0, 0,
                     ((wParam & FS_SHOW) != 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOZORDER | SWP_NOMOVE |
                         SWP_NOSIZE | SWP_NOACTIVATE);
    if ((wParam & (FS_ENABLE | FS_DISABLE)) != 0)
        EnableWindow((wParam & FS_ENABLE) != 0);
    const BOOL bSync = (GetStyle() & MFS_SYNCACTIVE) != 0;
    if ((wParam & (FS_ACTIVATE | FS_DEACTIVATE)) != 0 && bSync)
    {
        // The style is off while WM_NCACTIVATE is handled, so the window is not seen as
        // synchronized during the change, and it is put back right after.
        ModifyStyle(MFS_SYNCACTIVE, 0);
        SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0);
        ModifyStyle(0, MFS_SYNCACTIVE);
    }
    // bSync was read before the style was toggled. The result is non-zero only for an
    // FS_SYNCACTIVE query to a synchronized popup.
    return bSync && (wParam & FS_SYNCACTIVE) != 0;
}

// ---- painting --------------------------------------------------------------------------------

void CQVTPBaseVisualCtrl::OnPaint()
{
    // The paint DC must exist even if there is no graphics manager: it validates the update
    // region, and without that WM_PAINT would keep coming.
    CPaintDC dc(this);
    CQVTPGraphicsManager* pGM = GetGraphicsManager();
    if (pGM == NULL)
        return;
    // Scaling is applied in one place only. A manager that can scale gets the ratio in DoPaint and
    // the buffer stays at 1.0; otherwise the buffer is handed the ratio.
    const double scale = (pGM->GetCapabilities() & CQVTPGraphicsManager::CAP_SCALE) != 0 ? 1.0 : m_dblScaleRatio;
    CQVTPMemDC memDC(dc, this, 0, scale);
    CRect rectClip;
    // A dirty visual leaves rectClip empty, which DoPaint takes as drawing everything. A clean one
    // redraws only the clip box.
    if (!IsDirty())
        dc.GetClipBox(rectClip);
    DoPaint(&memDC.GetDC(), rectClip);
}

// Claims the background as erased, because DoPaint fills it in the buffer; erasing on screen first
// would flicker.
BOOL CQVTPBaseVisualCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CQVTPBaseVisualCtrl::OnPrintClient(WPARAM wp, LPARAM lp)
{
    // While any window of this class is inside DoPaint, a request to print the client area gets
    // the default handling. This keeps painting from re-entering itself, for instance through the
    // parent's background.
    if (s_bIsPainting || (lp & PRF_CLIENT) == 0)
        return Default();
    CDC* pDC = CDC::FromHandle((HDC)wp);
    DoPaint(pDC, CRect());
    return 0;
}

BOOL CQVTPBaseVisualCtrl::DoPaint(CDC* pDC, CRect rectClip)
{
    if (pDC == NULL)
        return FALSE;
    CRect rectClient;
    GetClientRect(rectClient);
    ::FillRect(pDC->GetSafeHdc(), rectClient, qvtpGlobalData.BrushWindow);
    // Static, hence shared by all these windows; every return below has to reset it, or
    // OnPrintClient would stay blocked.
    s_bIsPainting = TRUE;
    qvtpGlobalData.PaintParentBackground(this, pDC);

    CQVTPRect rectVisual = GetVisualRect();
    CQVTPGraphicsManager* pGM = GetGraphicsManager();
    if (pGM == NULL)
    {
        s_bIsPainting = FALSE;
        return FALSE;
    }
    // A visual that still has no area takes over the client area now, so the first paint has
    // something to draw into.
    if (rectVisual.IsRectEmpty())
    {
        SetVisualRect(CQVTPRect(rectClient), FALSE);
        rectVisual = GetVisualRect();
    }
    pGM->AttachDCWithRect(pDC, (CRect)rectVisual);
    if (m_dblScaleRatio != 0.0 && (pGM->GetCapabilities() & CQVTPGraphicsManager::CAP_SCALE) != 0 &&
        m_dblScaleRatio > 0.0)
        pGM->SetScaleRatio(m_dblScaleRatio);
    // Leaving here skips SetDirty(FALSE), so a dirty visual is still drawn in full next time.
    if (!pGM->BeginDraw())
    {
        s_bIsPainting = FALSE;
        return FALSE;
    }
    const BOOL bClip = !rectClip.IsRectEmpty();
    CQVTPRect rectDraw = rectVisual;
    if (bClip)
    {
        rectDraw = CQVTPRect(rectClip);
        // COMBINE_COPY replaces the clip region instead of intersecting with it; ResetClip must
        // follow the drawing so that the clip does not reach the next paint.
        pGM->ClipToRect(rectDraw, CQVTPGraphicsManager::COMBINE_COPY);
    }
    OnDraw(pGM, rectDraw);
    if (bClip)
        pGM->ResetClip();
    SetDirty(FALSE);
    const BOOL bResult = pGM->EndDraw();
    s_bIsPainting = FALSE;
    return bResult;
}

// Renders into a 32-bit bitmap and hands it to the system as the window's whole picture, with
// per-pixel transparency, bypassing WM_PAINT. A client area without width or height is skipped.
void CQVTPBaseVisualCtrl::UpdateLayered()
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.Width() == 0 || rectClient.Height() == 0)
        return;
    CClientDC dcWnd(this);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcWnd))
        return;
    HBITMAP hbmp = CQVTPDrawManager::CreateDib32(rectClient.Size(), NULL);
    if (hbmp == NULL)
        return;
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
    if (m_pGM == NULL)
    {
        CQVTPGraphicsManagerParams params;
        params.renderTargetType = 0;
        // UpdateLayeredWindow with AC_SRC_ALPHA expects colours already multiplied by their alpha,
        // so the manager is told to produce them that way.
        params.bAlphaModePremultiplied = TRUE;
        m_pGM = CQVTPGraphicsManager::Create(CQVTPGraphicsManager::KIND_DEFAULT, TRUE, &params);
        if (m_pGM != NULL)
            m_pGM->SetDrawGradientWithAlpha(TRUE);
    }
    if (m_pGM != NULL)
    {
        SetVisualRect(CQVTPRect(rectClient), FALSE);
        m_pGM->AttachDCWithRect(&dcMem, rectClient);
        if (m_pGM->BeginDraw())
        {
            OnDraw(m_pGM, CQVTPRect(rectClient));
            SetDirty(FALSE);
            m_pGM->EndDraw();
            // Lets go of dcMem, which is local: the manager outlives this call and must not keep a
            // DC that is about to vanish.
            m_pGM->AttachDC(NULL, TRUE);
            SIZE size = rectClient.Size();
            POINT ptSrc = {0, 0};
            // m_nLayeredAlpha fades the whole window on top of the alpha of each pixel: 255 leaves
            // the picture as drawn, 128 shows it at about half strength.
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_nLayeredAlpha, AC_SRC_ALPHA};
            qvtpGlobalData.UpdateLayeredWindow(GetSafeHwnd(), NULL, NULL, &size, dcMem.GetSafeHdc(), &ptSrc, 0,
                                               &blend, ULW_ALPHA);
        }
    }
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
}

void CQVTPBaseVisualCtrl::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    // The visual always fills the client area after a resize, whatever rectangle it had before.
    SetVisualRect(CQVTPRect(0, 0, cx, cy), TRUE);
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->SetToolRect(this, 1, CRect(0, 0, cx, cy));
    // A layered window's picture has a fixed size, so it must be rendered anew here.
    if ((GetExStyle() & WS_EX_LAYERED) != 0)
        UpdateLayered();
}

LRESULT CQVTPBaseVisualCtrl::OnPostRedraw(WPARAM wParam, LPARAM)
{
    // A non-zero wParam marks the visual dirty, so OnPaint ignores the clip box. RDW_UPDATENOW
    // makes the paint happen before this returns.
    if (wParam != 0)
        SetDirty(TRUE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

// ---- printing --------------------------------------------------------------------------------

BOOL CQVTPBaseVisualCtrl::DoPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // Accepts just the two kinds of visual PrintVisual can scale and restore.
    CObject* pVisual = GetVisualObject();
    if (pVisual == NULL || (!pVisual->IsKindOf(RUNTIME_CLASS(CQVTPBaseVisualObject)) &&
                            !pVisual->IsKindOf(RUNTIME_CLASS(CQVTPVisualContainer))))
        return FALSE;
    if (GetGraphicsManager() == NULL)
        return FALSE;

    // With a DC passed in, the caller runs the print job: no document or page is started here, and
    // pInfo must supply the page rectangle in m_rectDraw.
    if (pDC != NULL)
        return pInfo != NULL && PrintVisual(pDC, pInfo);

    // The window's own job: the dialog of a print information record picks the printer.
    CPrintInfo* pOwnInfo = new CPrintInfo;
    CPrintDialog* pDlg = pOwnInfo->m_pPD;
    // The visual fits on one page, so the choices for a selection and a page range are switched
    // off.
    pDlg->m_pd.Flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE | PD_RETURNDC;
    BOOL bResult = FALSE;
    BOOL bChosen = pDlg->DoModal() == IDOK;
    // A dialog answered without a DC: the chosen (or default) printer's.
    if (bChosen && pDlg->GetPrinterDC() == NULL && pDlg->m_pd.hDevNames == NULL)
        pDlg->GetDefaults();
    if (bChosen && pDlg->GetPrinterDC() == NULL)
        pDlg->CreatePrinterDC();
    if (bChosen && pDlg->GetPrinterDC() != NULL)
    {
        CDC dcPrint;
        dcPrint.Attach(pDlg->GetPrinterDC());
        dcPrint.m_bPrinting = TRUE;
        // Stand-in printers (memory and metafile DCs) take the picture without a spooled job.
        const BOOL bSpooled = ::GetObjectType(dcPrint.GetSafeHdc()) == OBJ_DC;
        CString strTitle;
        strTitle.LoadString(AFX_IDS_APP_TITLE);
        DOCINFOW docInfo = {sizeof(docInfo), strTitle, NULL, NULL, 0};
        // The document must start before the page. Once it has, the page and document are closed
        // whatever PrintVisual returns, so the spooler is not left with an open job.
        if (!bSpooled || ::StartDocW(dcPrint.GetSafeHdc(), &docInfo) > 0)
        {
            pOwnInfo->m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
            if (bSpooled)
                ::StartPage(dcPrint.GetSafeHdc());
            bResult = PrintVisual(&dcPrint, pOwnInfo);
            if (bSpooled)
            {
                ::EndPage(dcPrint.GetSafeHdc());
                ::EndDoc(dcPrint.GetSafeHdc());
            }
        }
        else
            ::AbortDoc(dcPrint.GetSafeHdc());
        // The DC still belongs to the dialog. Without Detach the destructor of dcPrint would
        // delete it, and the dialog would then delete it a second time.
        dcPrint.Detach();
    }
    delete pOwnInfo; // deletes the dialog and its printer DC
    return bResult;
}

// Prints by temporarily giving the live visual the scale and size of the page, drawing it once and
// restoring it. A visual or page without area returns FALSE before anything is changed.
BOOL CQVTPBaseVisualCtrl::PrintVisual(CDC* pDC, CPrintInfo* pInfo)
{
    CQVTPGraphicsManager* pGM = GetGraphicsManager();
    CObject* pVisual = GetVisualObject();
    CQVTPBaseVisualObject* pObject = DYNAMIC_DOWNCAST(CQVTPBaseVisualObject, pVisual);
    CQVTPVisualContainer* pContainer = DYNAMIC_DOWNCAST(CQVTPVisualContainer, pVisual);
    if (pGM == NULL || (pObject == NULL && pContainer == NULL))
        return FALSE;

    const CRect rectPage = pInfo->m_rectDraw;
    const CQVTPRect rectVisual = pObject != NULL ? pObject->GetRect() : pContainer->GetRect();
    const double w = rectVisual.Width(), h = rectVisual.Height();
    if (w <= 0.0 || h <= 0.0 || rectPage.Width() <= 0 || rectPage.Height() <= 0)
        return FALSE;
    // The smaller ratio keeps the whole visual on the page with its proportions. 400 x 300 on a
    // page of 4800 x 6600 gives min(12, 22) = 12, so the output is 4800 x 3600.
    const double scale = std::min(rectPage.Width() / w, rectPage.Height() / h);
    const int cx = std::min(std::max((int)(scale * w), 0), rectPage.Width());
    const int cy = std::min(std::max((int)(scale * h), 0), rectPage.Height());
    const CRect rectOut(0, 0, cx, cy);

    // A GDI manager draws into a 32-bit bitmap that is copied to the page at the end; other
    // managers draw on the target DC directly and need the print information for that.
    const BOOL bGDI = pGM->IsKindOf(RUNTIME_CLASS(CQVTPGraphicsManagerGDI));
    CDC dcMem;
    HBITMAP hbmp = NULL;
    HGDIOBJ hOld = NULL;
    CDC* pDrawDC = pDC;
    if (bGDI)
    {
        hbmp = CQVTPDrawManager::CreateDib32(CSize(cx, cy), NULL);
        // Either step can fail, since the bitmap is as large as the output at printer resolution.
        // The bitmap is freed if only the DC failed, and the visual has not been touched yet.
        if (hbmp == NULL || !dcMem.CreateCompatibleDC(pDC))
        {
            if (hbmp != NULL)
                ::DeleteObject(hbmp);
            return FALSE;
        }
        hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
        pDrawDC = &dcMem;
    }
    else
        pGM->SetPrintInfo(pInfo);

    pDrawDC->FillSolidRect(rectOut, RGB(255, 255, 255));
    // The drawing DC has no window to size a render target by: bind it with its rectangle.
    pGM->AttachDCWithRect(pDrawDC, rectOut);
    // If the manager cannot bind to the DC, the page carries a short message instead of the
    // picture. The code below still runs, so the function returns TRUE.
    if (pGM->HasAttachError())
    {
        pDrawDC->FillSolidRect(rectOut, RGB(255, 255, 255));
        pDrawDC->TextOut(0, 0, CString(L"Out of memory"));
    }
    else
    {
        pGM->BeginDraw();
        // The scale must be saved before it is overwritten; the rectangle was saved in rectVisual
        // at the top.
        const CQVTPSize sizeScaleSaved = pObject != NULL ? pObject->GetScaleRatio() : pContainer->GetScaleRatio();
        const CQVTPRect rectOutD(rectOut);
        if (pObject != NULL)
        {
            pObject->SetScaleRatio(CQVTPSize(scale, scale));
            pObject->SetRect(rectOutD, FALSE);
        }
        else
        {
            pContainer->SetScaleRatio(CQVTPSize(scale, scale));
            pContainer->SetRect(rectOutD, TRUE, FALSE);
        }
        pGM->Clear(CQVTPColor());
        if (pObject != NULL)
            pObject->OnDraw(pGM, rectOutD, CQVTPBaseVisualObject::DRAW_ALL);
        else
            pContainer->OnDraw(pGM, rectOutD);
        pGM->EndDraw();
        // Detaches the manager, so that the next screen paint does not find it tied to the
        // printing DC.
        pGM->AttachDC(NULL, TRUE);
        if (pObject != NULL)
            pObject->SetScaleRatio(sizeScaleSaved);
        else
            pContainer->SetScaleRatio(sizeScaleSaved);
        if (bGDI)
        {
            const RECT rcOut = rectOut;
            // GDI drawing does not maintain the alpha byte, so the whole picture is made opaque
            // before it is copied.
            CQVTPDrawManager::SetAlphaInBits(&rcOut, hbmp, 255);
        }
    }

    if (pObject != NULL)
    {
        // Back to the size on screen. The dirty mark forces a full redraw, because the visual was
        // last laid out for the page.
        pObject->SetRect(rectVisual, FALSE);
        pObject->SetDirty(TRUE, FALSE);
    }
    else
    {
        pContainer->SetRect(rectVisual, TRUE, FALSE);
        pContainer->SetDirty(TRUE);
    }

    if (bGDI)
    {
        const int nModeOld = pDC->SetStretchBltMode(HALFTONE);
        // The bitmap already has its final size, so it is copied pixel for pixel. It must be
        // deselected from dcMem before it can be deleted.
        pDC->BitBlt(rectPage.left, rectPage.top, cx, cy, &dcMem, 0, 0, SRCCOPY);
        pDC->SetStretchBltMode(nModeOld);
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
        ::DeleteObject(hbmp);
    }
    else
        pGM->SetPrintInfo(NULL);
    return TRUE;
}

// ---- input -----------------------------------------------------------------------------------

CQVTPPoint CQVTPBaseVisualCtrl::CursorClientPoint() const
{
    // Reads where the cursor is now, for callers such as the timer whose message carries no client
    // position.
    CPoint pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(GetSafeHwnd(), &pt);
    return CQVTPPoint(pt.x, pt.y);
}

BOOL CQVTPBaseVisualCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // TRUE from the visual means that it has set the cursor; the base class would otherwise
    // replace it with the default.
    if (OnSetMouseCursor(CursorClientPoint()))
        return TRUE;
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CQVTPBaseVisualCtrl::OnEnable(BOOL) { RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

void CQVTPBaseVisualCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CStatic::OnSetFocus(pOldWnd);
    // Set before the redraw, which runs at once, so that drawing already sees the new focus state.
    m_bHasFocus = TRUE;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQVTPBaseVisualCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CStatic::OnKillFocus(pNewWnd);
    m_bHasFocus = FALSE;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQVTPBaseVisualCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Keys the visual does not take go on to the static control.
    if (!OnKeyboardDown(nChar, nRepCnt, nFlags))
        CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CQVTPBaseVisualCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!OnKeyboardUp(nChar, nRepCnt, nFlags))
        CStatic::OnKeyUp(nChar, nRepCnt, nFlags);
}

// Zero means that no code was set, and the base class answers.
UINT CQVTPBaseVisualCtrl::OnGetDlgCode() { return m_nDlgCode != 0 ? (UINT)m_nDlgCode : CStatic::OnGetDlgCode(); }

// Expects screen coordinates, since it compares with the window rectangle.
BOOL CQVTPBaseVisualCtrl::IsOutsideWindow(int x, int y)
{
    CRect rect;
    GetWindowRect(rect);
    return !rect.PtInRect(CPoint(x, y));
}

// An empty rectangle means that the visual wants no repeat. The timer ticks every 200 ms and is
// handled in PreTranslateMessage.
void CQVTPBaseVisualCtrl::StartAutoRepeat()
{
    if (!GetAutoRepeatRect().IsRectEmpty())
        SetTimer(GetAutoRepeatID(), 200, NULL);
}

void CQVTPBaseVisualCtrl::StopAutoRepeat()
{
    if (!GetAutoRepeatRect().IsRectEmpty())
        KillTimer(GetAutoRepeatID());
}

// A leave clears m_bIsTracked, so the next mouse move asks for tracking again. A popup closes when
// another application becomes active; the message is posted because closing ends in delete this,
// which must not happen while this call is still using the object.
LRESULT CQVTPBaseVisualCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSELEAVE)
    {
        m_bIsTracked = FALSE;
        OnMouseLeave();
    }
    else if (message == WM_ACTIVATEAPP && wParam == FALSE && m_bIsPopup)
        PostMessage(WM_CLOSE);
    return CStatic::WindowProc(message, wParam, lParam);
}

// Sees messages before they are dispatched, including those for child windows, hence the bMine
// tests. Returning TRUE swallows the message, so its normal handler does not run.
BOOL CQVTPBaseVisualCtrl::PreTranslateMessage(MSG* pMsg)
{
    QVTPRelayTooltipEvent(m_pToolTip, pMsg);

    const BOOL bMine = pMsg->hwnd == GetSafeHwnd();
    // The casts to short keep the sign: during capture the mouse can be left of or above the
    // window, and 0xFFFB must become -5, not 65531.
    const CQVTPPoint ptMsg((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
    switch (pMsg->message)
    {
    case WM_CANCELMODE:
        if (m_bIsCaptured)
        {
            ::ReleaseCapture();
            m_bIsCaptured = FALSE;
            OnCancelMode();
        }
        StopAutoRepeat();
        break;

    case WM_KEYDOWN:
        // Offered to the visual even when a child window has the focus, and before a surrounding
        // dialog can take Esc as cancel.
        if (pMsg->wParam == VK_ESCAPE && OnKeyboardDown(VK_ESCAPE, LOWORD(pMsg->lParam), 0))
            return TRUE;
        break;

    case WM_TIMER:
        if (bMine && pMsg->wParam == GetAutoRepeatID())
        {
            const CQVTPPoint pt = CursorClientPoint();
            // Repeats stop while the cursor is outside the rectangle and resume when it returns,
            // because the timer itself keeps running.
            if (GetAutoRepeatRect().PtInRect(pt))
            {
                OnAutoRepeat((UINT)pMsg->wParam, pt);
                return TRUE;
            }
        }
        break;

    case WM_MOUSEMOVE:
        if (!bMine)
            break;
        OnMouseMove(ptMsg);
        // Windows reports a leave once per request, so tracking is requested again only after the
        // last one has arrived.
        if (!m_bIsTracked)
        {
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, GetSafeHwnd(), HOVER_DEFAULT};
            m_bIsTracked = QVTPTrackMouse(&tme);
        }
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        {
            CString strText, strDescr;
            OnGetToolTip(ptMsg, strText, strDescr);
            // Compares with the texts last shown, which OnNeedToolTipText stores. On a difference
            // the tip is either refreshed where it stands or hidden, so that an old text does not
            // linger over a new spot.
            if (strText != m_strLastToolTip || strDescr != m_strLastDescription)
            {
                if (m_bTooltipUpdateInPlace)
                    m_pToolTip->SendMessage(TTM_UPDATE);
                else
                    m_pToolTip->SendMessage(TTM_POP);
                if (!strText.IsEmpty() && !strDescr.IsEmpty())
                    m_bToolTipChanged = TRUE;
            }
        }
        break;

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (!bMine)
            break;
        // A popup does not take the focus, so clicking it leaves the focus where it was.
        if (!m_bIsPopup)
            SetFocus();
        // Buttons are numbered 0 left, 1 right, 2 middle, as the visuals expect them.
        if (OnMouseDown(pMsg->message == WM_LBUTTONDOWN ? 0 : pMsg->message == WM_RBUTTONDOWN ? 1 : 2, ptMsg))
        {
            // The accepted press is swallowed below, so an open menu is closed explicitly here.
            if (CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu())
                if (::IsWindow(pMenu->GetSafeHwnd()))
                    pMenu->SendMessage(WM_CLOSE);
            // From now on moves and the release arrive here even outside the window. m_bIsCaptured
            // also tells the derived class to forward such points.
            SetCapture();
            m_bIsCaptured = TRUE;
            StartAutoRepeat();
            return TRUE;
        }
        break;

    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (!bMine)
            break;
        // Must come before the capture flag is cleared: the container window checks m_bIsCaptured
        // to accept a release outside its area. Otherwise a drag ending there would never finish.
        OnMouseUp(pMsg->message == WM_LBUTTONUP ? 0 : pMsg->message == WM_RBUTTONUP ? 1 : 2, ptMsg);
        if (m_bIsCaptured)
        {
            ::ReleaseCapture();
            m_bIsCaptured = FALSE;
        }
        StopAutoRepeat();
        break;

    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        if (bMine)
            OnMouseDblClick(pMsg->message == WM_LBUTTONDBLCLK ? 0 : pMsg->message == WM_RBUTTONDBLCLK ? 1 : 2,
                            ptMsg);
        break;

    case WM_MOUSEWHEEL:
    {
        // Wheel messages carry screen coordinates, unlike the other mouse messages, so the point
        // is converted first.
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        ::ScreenToClient(pMsg->hwnd, &pt);
        if (OnMouseWheel(CQVTPPoint(pt.x, pt.y), (short)HIWORD(pMsg->wParam)))
        {
            // Scrolling can put something else under a cursor that did not move, so the visible
            // tip is hidden.
            if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
                m_pToolTip->SendMessage(TTM_POP);
            return TRUE;
        }
        break;
    }
    default: break;
    }
    return CStatic::PreTranslateMessage(pMsg);
}

// ---- tooltips, gestures, screen readers ------------------------------------------------------

BOOL CQVTPBaseVisualCtrl::OnNeedToolTipText(UINT, NMHDR* pNMH, LRESULT*)
{
    static CString s_strText; // the control reads the text after this returns
    CString strDescr;
    CString strText;
    if (!OnGetToolTip(CursorClientPoint(), strText, strDescr))
        return FALSE;
    // While a change is flagged, a request that still yields the last shown text is refused; the
    // flag falls once a new text is delivered.
    if (m_bToolTipChanged && strText == m_strLastToolTip && strDescr == m_strLastDescription)
        return FALSE;
    // Only the library's own tooltip class has room for a description; with another control just
    // the text is shown.
    if (!strDescr.IsEmpty())
        if (CQVTPToolTipCtrl* pTip = DYNAMIC_DOWNCAST(CQVTPToolTipCtrl, m_pToolTip))
            pTip->SetDescription(strDescr);
    s_strText = strText;
    NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    pInfo->lpszText = const_cast<LPWSTR>(s_strText.GetString());
    m_bToolTipChanged = FALSE;
    m_strLastToolTip = strText;
    m_strLastDescription = strDescr;
    return TRUE;
}

LRESULT CQVTPBaseVisualCtrl::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if ((wParam & QVTP_TOOLTIP_TYPE_DEFAULT) == 0)
        return 0;
    if (CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_BUTTON) && m_pToolTip != NULL)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        // Registers the same tool as SetupTooltip, with id 1 and text on request, so OnSize keeps
        // working with it.
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rectClient, 1);
    }
    return 0;
}

LRESULT CQVTPBaseVisualCtrl::OnGesture(WPARAM wParam, LPARAM lParam)
{
    if (DispatchGesture(this, wParam, lParam))
        return Default();
    return 0;
}

LRESULT CQVTPBaseVisualCtrl::OnTabletQuerySystemGestureStatus(WPARAM, LPARAM) { return 1; }

LRESULT CQVTPBaseVisualCtrl::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // OBJID_CLIENT is negative, so lParam is cut to 32 bits before the comparison; on 64-bit
    // systems its upper half may not match. Zero tells the caller that no custom object is
    // offered.
    if ((LONG)lParam != OBJID_CLIENT || !qvtpGlobalData.IsAccessibilityOn)
        return 0;
    CQVTPBaseAccessibleObject* pAcc = DYNAMIC_DOWNCAST(CQVTPBaseAccessibleObject, GetVisualObject());
    if (pAcc == NULL)
        return 0;
    IAccessible* pAccessible = pAcc->GetAccessible(FALSE);
    return pAccessible != NULL ? ::LresultFromObject(__uuidof(IAccessible), wParam, pAccessible) : 0;
}

// This and the four handlers after it take the integer points of the gesture code and pass them to
// the overloads with floating-point coordinates, which derived windows override.
BOOL CQVTPBaseVisualCtrl::OnGestureZoom(const CPoint& ptCenter, double dblZoomFactor)
{
    return OnGestureZoom(CQVTPPoint(ptCenter.x, ptCenter.y), dblZoomFactor);
}

BOOL CQVTPBaseVisualCtrl::OnGesturePan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    CQVTPSize size(sizeOverPan.cx, sizeOverPan.cy);
    const BOOL bResult = OnGesturePan(CQVTPPoint(ptFrom.x, ptFrom.y), CQVTPPoint(ptTo.x, ptTo.y), size);
    // The over-pan is both input and output, so it is copied back. The cast drops fractions
    // towards zero: 3.7 becomes 3 and -3.7 becomes -3.
    sizeOverPan = CSize((int)size.cx, (int)size.cy);
    return bResult;
}

BOOL CQVTPBaseVisualCtrl::OnGestureRotate(const CPoint& ptCenter, double dblAngle)
{
    return OnGestureRotate(CQVTPPoint(ptCenter.x, ptCenter.y), dblAngle);
}

BOOL CQVTPBaseVisualCtrl::OnGestureTwoFingerTap(const CPoint& ptCenter)
{
    return OnGestureTwoFingerTap(CQVTPPoint(ptCenter.x, ptCenter.y));
}

BOOL CQVTPBaseVisualCtrl::OnGesturePressAndTap(const CPoint& ptPress, long lDelta)
{
    return OnGesturePressAndTap(CQVTPPoint(ptPress.x, ptPress.y), lDelta);
}

// ---- the container window --------------------------------------------------------------------

CQVTPVisualContainerCtrl::CQVTPVisualContainerCtrl() : m_pContainer(NULL) {}

// Derived destructors run first, so the graphics manager still exists while the container and its
// objects are destroyed.
CQVTPVisualContainerCtrl::~CQVTPVisualContainerCtrl()
{
    delete m_pContainer;
    m_pContainer = NULL;
}

// Creates the container on first use, so it can be filled before the window exists. The result is
// not NULL, and the forwarding methods below use it unchecked.
CQVTPVisualContainer* CQVTPVisualContainerCtrl::GetVisualContainer()
{
    if (m_pContainer == NULL)
        m_pContainer = new CQVTPVisualContainer(NULL);
    return m_pContainer;
}

BOOL CQVTPVisualContainerCtrl::IsInside(const CQVTPPoint& pt) { return GetVisualContainer()->GetRect().PtInRect(pt); }

void CQVTPVisualContainerCtrl::SetupVisualObject() { GetVisualContainer()->SetOwner(this, FALSE); }

// Does not create the container. The empty rectangle returned without one makes SetupAfterCreate
// fill in the client area.
CQVTPRect CQVTPVisualContainerCtrl::GetVisualRect()
{
    return m_pContainer != NULL ? m_pContainer->GetRect() : CQVTPRect();
}

void CQVTPVisualContainerCtrl::SetVisualRect(const CQVTPRect& rect, BOOL bRedraw)
{
    GetVisualContainer()->SetRect(rect, bRedraw, FALSE);
}

BOOL CQVTPVisualContainerCtrl::IsDirty() { return GetVisualContainer()->IsDirty(); }
void CQVTPVisualContainerCtrl::SetDirty(BOOL bSet) { GetVisualContainer()->SetDirty(bSet); }

void CQVTPVisualContainerCtrl::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip)
{
    GetVisualContainer()->OnDraw(pGM, rectClip);
}

// Works with the window's own graphics manager, created if needed, and fails if there is none. The
// full variant differs only in the last argument.
BOOL CQVTPVisualContainerCtrl::CopyToClipboard()
{
    CQVTPGraphicsManager* pGM = GetGraphicsManager();
    return pGM != NULL && GetVisualContainer()->CopyToClipboard(pGM, FALSE);
}

BOOL CQVTPVisualContainerCtrl::ExportToFile(const CString& strFilePath)
{
    CQVTPGraphicsManager* pGM = GetGraphicsManager();
    return pGM != NULL && GetVisualContainer()->ExportToFile(strFilePath, pGM, FALSE);
}

BOOL CQVTPVisualContainerCtrl::CopyToClipboardFull()
{
    CQVTPGraphicsManager* pGM = GetGraphicsManager();
    return pGM != NULL && GetVisualContainer()->CopyToClipboard(pGM, TRUE);
}

BOOL CQVTPVisualContainerCtrl::ExportToFileFull(const CString& strFilePath)
{
    CQVTPGraphicsManager* pGM = GetGraphicsManager();
    return pGM != NULL && GetVisualContainer()->ExportToFile(strFilePath, pGM, TRUE);
}

// TRUE makes the base class capture the mouse, so presses outside the container must give FALSE.
BOOL CQVTPVisualContainerCtrl::OnMouseDown(int nButton, const CQVTPPoint& pt)
{
    return IsInside(pt) && GetVisualContainer()->OnMouseDown(nButton, pt);
}

// The captured case lets a drag that began inside end anywhere. Without a capture, only points
// inside count.
void CQVTPVisualContainerCtrl::OnMouseUp(int nButton, const CQVTPPoint& pt)
{
    if (m_bIsCaptured || IsInside(pt))
        GetVisualContainer()->OnMouseUp(nButton, pt);
}

BOOL CQVTPVisualContainerCtrl::OnMouseDblClick(int nButton, const CQVTPPoint& pt)
{
    return IsInside(pt) && GetVisualContainer()->OnMouseDblClick(nButton, pt);
}

void CQVTPVisualContainerCtrl::OnMouseMove(const CQVTPPoint& pt)
{
    if (m_bIsCaptured || IsInside(pt))
        GetVisualContainer()->OnMouseMove(pt);
}

void CQVTPVisualContainerCtrl::OnMouseLeave() { GetVisualContainer()->OnMouseLeave(); }

BOOL CQVTPVisualContainerCtrl::OnMouseWheel(const CQVTPPoint& pt, short zDelta)
{
    return IsInside(pt) && GetVisualContainer()->OnMouseWheel(pt, zDelta);
}

void CQVTPVisualContainerCtrl::OnCancelMode() { GetVisualContainer()->OnCancelMode(); }

BOOL CQVTPVisualContainerCtrl::OnSetMouseCursor(const CQVTPPoint& pt)
{
    return IsInside(pt) && GetVisualContainer()->OnSetMouseCursor(pt);
}

UINT CQVTPVisualContainerCtrl::GetAutoRepeatID() { return (UINT)GetVisualContainer()->GetAutoRepeatID(); }

CQVTPRect CQVTPVisualContainerCtrl::GetAutoRepeatRect()
{
    return m_pContainer != NULL ? m_pContainer->GetAutoRepeatRect() : CQVTPRect();
}

void CQVTPVisualContainerCtrl::OnAutoRepeat(UINT nID, const CQVTPPoint& pt)
{
    GetVisualContainer()->OnAutoRepeat(nID, pt);
}

// The window hands over a repeat count and key flags; the objects want the modifier state.
BOOL CQVTPVisualContainerCtrl::OnKeyboardDown(UINT nChar, UINT, UINT)
{
    // GetKeyState is negative while a key is down, and it gives the state that belongs to the
    // message being handled rather than the state at this instant.
    return GetVisualContainer()->OnKeyboardDown(nChar, ::GetKeyState(VK_SHIFT) < 0, ::GetKeyState(VK_CONTROL) < 0);
}

BOOL CQVTPVisualContainerCtrl::OnKeyboardUp(UINT nChar, UINT, UINT)
{
    return GetVisualContainer()->OnKeyboardUp(nChar, ::GetKeyState(VK_SHIFT) < 0, ::GetKeyState(VK_CONTROL) < 0);
}

BOOL CQVTPVisualContainerCtrl::OnGestureZoom(const CQVTPPoint& ptCenter, double dblZoomFactor)
{
    return IsInside(ptCenter) && GetVisualContainer()->OnGestureZoom(ptCenter, dblZoomFactor);
}

BOOL CQVTPVisualContainerCtrl::OnGesturePan(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo,
                                            CQVTPSize& sizeOverPan)
{
    // Only the starting point is tested, so a pan may run beyond the edge of the container.
    return IsInside(ptFrom) && GetVisualContainer()->OnGesturePan(ptFrom, ptTo, sizeOverPan);
}

BOOL CQVTPVisualContainerCtrl::OnGestureRotate(const CQVTPPoint& ptCenter, double dblAngle)
{
    return IsInside(ptCenter) && GetVisualContainer()->OnGestureRotate(ptCenter, dblAngle);
}

BOOL CQVTPVisualContainerCtrl::OnGestureTwoFingerTap(const CQVTPPoint& ptCenter)
{
    return IsInside(ptCenter) && GetVisualContainer()->OnGestureTwoFingerTap(ptCenter);
}

BOOL CQVTPVisualContainerCtrl::OnGesturePressAndTap(const CQVTPPoint& ptPress, long lDelta)
{
    return IsInside(ptPress) && GetVisualContainer()->OnGesturePressAndTap(ptPress, lDelta);
}

// FALSE keeps SetupAfterCreate from registering any gesture settings for the window.
BOOL CQVTPVisualContainerCtrl::GetGestureConfig(CQVTPGestureConfig* pConfig)
{
    return pConfig != NULL && GetVisualContainer()->GetGestureConfig(*pConfig);
}

// Outside the container both strings stay empty, so a mouse move there differs from the last text
// and hides the tip.
BOOL CQVTPVisualContainerCtrl::OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr)
{
    return IsInside(pt) && GetVisualContainer()->OnGetToolTip(pt, strToolTip, strDescr);
}
