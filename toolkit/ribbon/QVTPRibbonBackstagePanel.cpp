// The backstage panel and its item forms: page selection, page transitions, scroll bars.
#include "QVTPRibbonBackstageView.h"

#include "QVTPDialog.h"
#include "QVTPGlobalData.h"
#include "QVTPRibbonBackstagePageRecent.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Fills the backstage column with commands and shows the dialog page that belongs to the chosen
// one, the page being held by a form that is the default sub item of its button. A press or key
// reaches OnSelectItem, which either calls SwitchPage at once or starts a transition whose end,
// OnTransitionDone, makes the same switch. m_pSelected is the item in force and m_pNewSelected the
// one a transition is bringing in. Layout runs from Reposition through UpdateScrollBars to
// RepositionPage, and a dialog is created when its form first gets a non-empty rectangle or a
// transition needs it.
IMPLEMENT_DYNCREATE(CQVTPRibbonBackstageViewItemForm, CQVTPBaseRibbonElement)
IMPLEMENT_DYNCREATE(CQVTPRibbonBackstageViewPanel, CQVTPRibbonMainPanel)

// ---- item form -------------------------------------------------------------------------------

CQVTPRibbonBackstageViewItemForm::CQVTPRibbonBackstageViewItemForm()
    : m_pWndForm(NULL), m_nDlgTemplateId(0), m_pDlgClass(RUNTIME_CLASS(CQVTPDialog)), m_sizeDlg(0, 0),
      m_sizeWatermark(0, 0), m_clrWatermarkKey((COLORREF)-1), m_bMirrored(FALSE), m_nPageId(0xFFFF)
{
}

// The delegated constructor sets the defaults, so the body overrides just three fields. A NULL
// class means a plain CQVTPDialog. No window is made here; that waits for CreatePage.
CQVTPRibbonBackstageViewItemForm::CQVTPRibbonBackstageViewItemForm(UINT nDlgTemplateId, CRuntimeClass* pDlgClass,
                                                                   CSize sizeWatermark)
    : CQVTPRibbonBackstageViewItemForm()
{
    m_nDlgTemplateId = nDlgTemplateId;
    m_pDlgClass = pDlgClass != NULL ? pDlgClass : RUNTIME_CLASS(CQVTPDialog);
    m_sizeWatermark = sizeWatermark;
}

CQVTPRibbonBackstageViewItemForm::~CQVTPRibbonBackstageViewItemForm()
{
    // The form owns its page. The window is destroyed before the object is deleted, because by the
    // time ~CWnd destroyed it the overrides of the derived dialog would no longer run.
    if (m_pWndForm != NULL)
    {
        if (m_pWndForm->GetSafeHwnd() != NULL)
            m_pWndForm->DestroyWindow();
        delete m_pWndForm;
    }
}

void CQVTPRibbonBackstageViewItemForm::SetWatermarkImage(UINT nResId, COLORREF clrKey)
{
    m_Watermark.ResetStrip();
    m_WatermarkColored.ResetStrip();
    // The key is kept whether or not the load succeeds; (COLORREF)-1 turns the recolouring off.
    m_clrWatermarkKey = clrKey;
    // With resource 0 both strips stay empty, which removes the watermark.
    if (nResId != 0 && m_Watermark.Load(nResId))
    {
        m_Watermark.SetTransparentColor(RGB(255, 0, 255));
        m_Watermark.UseWholeBitmap();
    }
    RecolorWatermark();
}

// Builds the coloured picture afresh from m_Watermark each time, so that several theme changes in
// a row never recolour an already recoloured picture.
void CQVTPRibbonBackstageViewItemForm::RecolorWatermark()
{
    if (m_clrWatermarkKey == (COLORREF)-1 || m_Watermark.GetCount() == 0)
        return;
    // Emptied before the theme colour is tested: when the theme has none, the coloured strip stays
    // empty and the page falls back to the plain picture.
    m_WatermarkColored.ResetStrip();
    const COLORREF clrTheme = CQVTPVisualManager::GetInstance()->RibbonMainButtonColor;
    if (clrTheme == (COLORREF)-1)
        return;
    m_Watermark.CloneInto(m_WatermarkColored);
    m_WatermarkColored.MapTo3DColors(m_clrWatermarkKey, clrTheme);
}

void CQVTPRibbonBackstageViewItemForm::OnRefreshSubItems()
{
    RecolorWatermark();
    // Without a live page there is nothing to hand the picture to; CreatePage recolours again by
    // itself.
    if (m_pWndForm == NULL || m_pWndForm->GetSafeHwnd() == NULL)
        return;
    // The page draws whichever of the two images now holds the picture.
    SetWatermarkRect(GetWatermarkRect());
    m_pWndForm->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The position counts from the page's own top left, since widths and heights alone enter. With a
// page of 600 x 400, a dialog of 700 x 300 and a watermark of 100 x 50, x is 700 - 100 = 600 and y
// is 400 - 50 = 350.
CRect CQVTPRibbonBackstageViewItemForm::GetWatermarkRect() const
{
    // A watermark without a size gives an empty rectangle instead of one with a negative extent.
    if (m_sizeWatermark.cx <= 0 || m_sizeWatermark.cy <= 0)
        return CRect(0, 0, 0, 0);
    // At the bottom right of the page, or of the form when that is larger.
    const int x = std::max(m_rect.Width(), (int)m_sizeDlg.cx) - m_sizeWatermark.cx;
    const int y = std::max(m_rect.Height(), (int)m_sizeDlg.cy) - m_sizeWatermark.cy;
    return CRect(CPoint(x, y), m_sizeWatermark);
}

// Copies what is needed to create a page, but not m_pWndForm or m_sizeDlg: each form deletes its
// own dialog, so two forms must not share one. The copy gets its page from its own CreatePage.
void CQVTPRibbonBackstageViewItemForm::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPBaseRibbonElement::CopyFrom(src);
    // The cast away from const is there for DYNAMIC_DOWNCAST, which takes a plain pointer; nothing
    // is written through it. A source of another class yields NULL, and then the base part is all
    // that is copied.
    const CQVTPRibbonBackstageViewItemForm* pSrc =
        DYNAMIC_DOWNCAST(CQVTPRibbonBackstageViewItemForm, const_cast<CQVTPBaseRibbonElement*>(&src));
    if (pSrc == NULL)
        return;
    m_nDlgTemplateId = pSrc->m_nDlgTemplateId;
    m_pDlgClass = pSrc->m_pDlgClass;
    m_sizeWatermark = pSrc->m_sizeWatermark;
    m_Watermark.ResetStrip();
    m_WatermarkColored.ResetStrip();
    pSrc->m_Watermark.CloneInto(m_Watermark);
    pSrc->m_WatermarkColored.CloneInto(m_WatermarkColored);
    m_clrWatermarkKey = pSrc->m_clrWatermarkKey;
    // The direction flag travels with the picture. Without it a copy of a flipped picture would be
    // flipped a second time when its page is created.
    m_bMirrored = pSrc->m_bMirrored;
    m_nPageId = pSrc->m_nPageId;
}

// Returns the new dialog, or NULL when there is no host window, the class is not a CQVTPDialog or
// the template cannot be created. In those cases m_pWndForm stays NULL, so the next layout with a
// non-empty rectangle tries again.
CQVTPDialog* CQVTPRibbonBackstageViewItemForm::CreatePage()
{
    CWnd* pParent = GetHostWnd();
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL)
        return NULL;
    CQVTPDialog* pDlg = NULL;
    if (m_pDlgClass == NULL || m_pDlgClass == RUNTIME_CLASS(CQVTPDialog))
        pDlg = new CQVTPDialog;
    else
    {
        // The run-time class may make an object of another kind, or none at all. The downcast
        // gives NULL in both cases, and deleting a NULL pointer does nothing.
        CObject* pObject = m_pDlgClass->CreateObject();
        pDlg = DYNAMIC_DOWNCAST(CQVTPDialog, pObject);
        if (pDlg == NULL)
        {
            delete pObject;
            return NULL;
        }
    }
    // Set before Create, so that the flags are in place while the dialog initialises itself.
    if (CQVTPRibbonBackstagePageRecent* pRecent = DYNAMIC_DOWNCAST(CQVTPRibbonBackstagePageRecent, pDlg))
        pRecent->SetOptionFlags(m_nPageId);
    pDlg->EnableThemePainting(TRUE);
    pDlg->SetBackstageMode();
    if (!pDlg->Create(m_nDlgTemplateId, pParent))
    {
        delete pDlg;
        return NULL;
    }
    // The item may have been copied from one coloured under an earlier theme.
    RecolorWatermark();
    // The rectangle is empty for now because m_sizeDlg, which GetWatermarkRect needs, is measured
    // just below. OnAfterChangeRect supplies the real one.
    pDlg->SetBackstageImage(CRect(0, 0, 0, 0),
                            m_WatermarkColored.GetCount() > 0 ? &m_WatermarkColored
                                                              : (m_Watermark.GetCount() > 0 ? &m_Watermark : NULL));
    CRect rect;
    // This is the size the template gave the dialog, taken before any layout stretches it.
    // GetWatermarkRect uses it as a lower bound for the page's size.
    pDlg->GetWindowRect(rect);
    m_sizeDlg = rect.Size();
    m_pWndForm = pDlg;
    return pDlg;
}

void CQVTPRibbonBackstageViewItemForm::SetWatermarkRect(const CRect& rect)
{
    if (m_pWndForm != NULL)
    {
        // The coloured picture wins over the plain one; with neither, NULL goes to the page.
        CQVTPToolBarImages* pImages =
            m_WatermarkColored.GetCount() > 0 ? &m_WatermarkColored : (m_Watermark.GetCount() > 0 ? &m_Watermark : NULL);
        m_pWndForm->SetBackstageImage(rect, pImages);
    }
}

// Shows, hides or creates the page according to m_rect. SwitchPage relies on this: it empties the
// old form's rectangle and calls here to hide that page. OnPageLayout is called with FALSE before
// the window is placed and with TRUE afterwards.
void CQVTPRibbonBackstageViewItemForm::OnAfterChangeRect(CDC* pDC)
{
    CQVTPBaseRibbonElement::OnAfterChangeRect(pDC);
    OnPageLayout(FALSE);
    // An empty rectangle hides the page but keeps the dialog, so its state is still there when the
    // user comes back to it.
    if (m_rect.IsRectEmpty())
    {
        if (m_pWndForm != NULL && m_pWndForm->GetSafeHwnd() != NULL)
            m_pWndForm->ShowWindow(SW_HIDE);
        return;
    }
    BOOL bCreated = FALSE;
    if (m_pWndForm == NULL)
    {
        if (CreatePage() == NULL)
            return;
        bCreated = TRUE;
        OnPageLayout(FALSE);
        if (m_Watermark.GetCount() > 0)
        {
            CWnd* pHost = GetHostWnd();
            const BOOL bRTL = pHost != NULL && (pHost->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
            // The picture is flipped in place, so this happens only when the host's direction
            // differs from the one it was last flipped for. The coloured strip was made from the
            // unflipped picture and has to be rebuilt.
            if (bRTL != m_bMirrored)
            {
                m_Watermark.FlipImagesHorz();
                m_bMirrored = bRTL;
                RecolorWatermark();
            }
        }
    }

    SetWatermarkRect(GetWatermarkRect());

    // Neither this call nor the show below activates the page, so laying it out does not take the
    // keyboard from the command column.
    m_pWndForm->SetWindowPos(NULL, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height() + 1,
                             SWP_NOACTIVATE | SWP_NOZORDER);
    if (!m_pWndForm->IsWindowVisible())
        m_pWndForm->ShowWindow(SW_SHOWNOACTIVATE);
    OnPageLayout(TRUE);

    // The size of a page is known only once it exists, so a new page may change the scroll range.
    // The message is posted, not sent, so that the view handles it after the present layout has
    // finished.
    if (bCreated && m_pParentMenuBar != NULL && m_pParentMenuBar->m_pScrollBarVert != NULL &&
        m_pParentMenuBar->m_pScrollBarVert->GetSafeHwnd() != NULL)
        m_pParentMenuBar->PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(m_rect.Width(), m_rect.Height()));
    m_pWndForm->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ---- panel: building ---------------------------------------------------------------------------

CQVTPRibbonBackstageViewPanel::CQVTPRibbonBackstageViewPanel()
    : m_pSelected(NULL), m_pNewSelected(NULL), m_rectPage(0, 0, 0, 0), m_sizePage(0, 0), m_bTransitionsAllowed(FALSE),
      m_bInScrollUpdate(FALSE)
{
}

CQVTPRibbonBackstageViewPanel::~CQVTPRibbonBackstageViewPanel()
{
    // A transition still running is ended while the panel's members still exist.
    EndTransition();
}

CQVTPRibbonBackstageViewItemForm* CQVTPRibbonBackstageViewPanel::AddView(UINT nCommandId, LPCTSTR lpszLabel,
                                                                         UINT nTemplateId, CRuntimeClass* pDlgClass,
                                                                         CSize sizeWatermark)
{
    CQVTPRibbonButton* pItem = new CQVTPRibbonButton(nCommandId, lpszLabel);
    CQVTPRibbonBackstageViewItemForm* pForm =
        new CQVTPRibbonBackstageViewItemForm(nTemplateId, pDlgClass, sizeWatermark);
    // The form has to be the default sub item, since GetForm looks for the page there and nowhere
    // else.
    pItem->SetDefaultItemMode(TRUE);
    pItem->AddSubItem(pForm);
    AddCommand(pItem);
    return pForm;
}

void CQVTPRibbonBackstageViewPanel::AddCommand(CQVTPBaseRibbonElement* pElement)
{
    // The column holds every element: the main panel's add puts it after the commands.
    CQVTPRibbonMainPanel::AddElement(pElement);
}

void CQVTPRibbonBackstageViewPanel::OnUpdateCmdUI(CQVTPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget,
                                                   BOOL bDisableIfNoHandler)
{
    // An item with a page shows it by itself: it needs no handler to be usable, only an update
    // handler of its own disables it.
    for (int i = 0; i < GetElementCount(); i++)
        if (CQVTPBaseRibbonElement* pItem = GetElement(i))
            pItem->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHandler && GetForm(pItem) == NULL);
    GetLaunchButton().OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHandler);
}

// Answers NULL for a NULL item, for an item without a default sub item and for one whose sub item
// is of another class. The panel uses it throughout as the test for whether an item has a page.
CQVTPRibbonBackstageViewItemForm* CQVTPRibbonBackstageViewPanel::GetForm(CQVTPBaseRibbonElement* pItem)
{
    return pItem != NULL ? DYNAMIC_DOWNCAST(CQVTPRibbonBackstageViewItemForm, pItem->GetDefaultSubItem()) : NULL;
}

CQVTPRibbonBar* CQVTPRibbonBackstageViewPanel::GetBar() const
{
    return m_pParentMenuBar != NULL ? m_pParentMenuBar->GetRibbonBar() : NULL;
}

namespace
{
// A client DC of the ribbon bar with its font, else of the given window.
class CLayoutDC
{
public:
    CLayoutDC(CWnd* pBar, CWnd* pFallback)
        : m_hWnd(pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar->GetSafeHwnd()
                                                              : (pFallback != NULL ? pFallback->GetSafeHwnd() : NULL)),
          m_dc(CWnd::FromHandle(m_hWnd))
    {
        // WM_GETFONT answers NULL for a window that uses the system font; the toolkit's regular
        // font is measured with instead. With no window at all, m_dc is a screen DC.
        HFONT hFont = m_hWnd != NULL ? (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0) : NULL;
        m_hOldFont = (HFONT)::SelectObject(m_dc.GetSafeHdc(),
                                           hFont != NULL ? hFont : (HFONT)qvtpGlobalData.FontRegular.GetSafeHandle());
    }
    // The destructor body runs before the members go, so the old font is back in the DC before
    // m_dc releases it.
    ~CLayoutDC() { ::SelectObject(m_dc.GetSafeHdc(), m_hOldFont); }
    CDC* Get() { return &m_dc; }

private:
    // Must stay declared before m_dc: members are initialised in the order of declaration, and
    // m_dc is built from this handle.
    HWND m_hWnd;
    CClientDC m_dc;
    HFONT m_hOldFont;
};
}

// ---- panel: layout ------------------------------------------------------------------------------

void CQVTPRibbonBackstageViewPanel::Reposition(CDC* pDC, CRect rect)
{
    CQVTPRibbonMainPanel::Reposition(pDC, rect);
    // The first real layout chooses the page to open. A pass that only measures the width must
    // not, because it has no final rectangles.
    if (m_pSelected == NULL && !m_bIsCalcWidth)
    {
        if (m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL)
        {
            // The commands are updated before the choice, since SelectInitialItem passes over
            // disabled items and their state would otherwise be stale.
            CFrameWnd* pTarget = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentMenuBar->GetOwner());
            if (pTarget == NULL)
                pTarget = m_pParentMenuBar->GetParentFrame();
            m_pParentMenuBar->OnUpdateCmdUI(pTarget, pTarget != NULL && pTarget->m_bAutoMenuEnable);
        }
        SelectInitialItem();
    }
    m_rectPage = rect;
    // The page takes what the command column leaves. Its top moves up by the scroll offset while
    // its bottom stays: with an offset of 40 the area starts 40 pixels higher and is 40 pixels
    // taller.
    m_rectPage.left = m_rectCommands.right;
    m_rectPage.top -= m_nScrollOffset;
    // A measuring pass ends here, before any scroll bar or dialog is touched.
    if (m_bIsCalcWidth)
        return;
    // Scroll bars come first: if they correct an offset they lay the panel out again, and that
    // changes m_rectPage for the call below.
    UpdateScrollBars();
    RepositionPage();
}

// Page numbers count just the items that have a form. With a page, a plain command and another
// page, number 1 is the third item. The bar's active page goes before its default page, and -1
// matches nothing.
void CQVTPRibbonBackstageViewPanel::SelectInitialItem()
{
    int nRequested = -1;
    if (CQVTPRibbonBar* pBar = GetBar())
        nRequested = pBar->m_nBackstageActivePage != -1 ? pBar->m_nBackstageActivePage : pBar->m_nBackstageDefaultPage;

    CQVTPBaseRibbonElement* pSelect = NULL;
    int nPage = 0;
    for (int i = 0; i < GetElementCount() && pSelect == NULL; i++)
    {
        CQVTPBaseRibbonElement* pItem = GetElement(i);
        if (GetForm(pItem) == NULL)
            continue;
        // Disabled pages are counted too, so a number means the same page whatever the command
        // states are. If the requested page is disabled, the loop below takes the first enabled
        // one.
        if (nPage++ == nRequested && !pItem->IsDisabled())
            pSelect = pItem;
    }
    for (int i = 0; i < GetElementCount() && pSelect == NULL; i++)
    {
        CQVTPBaseRibbonElement* pItem = GetElement(i);
        if (GetForm(pItem) != NULL && !pItem->IsDisabled())
            pSelect = pItem;
    }
    // With no enabled page this stays NULL, and the next layout makes another attempt.
    m_pSelected = pSelect;
    if (pSelect == NULL)
        return;
    pSelect->m_nChecked = 1;
    // Gives the keyboard a starting point, without taking the highlight from an item that already
    // has it.
    if (m_pHighlighted == NULL)
    {
        m_pHighlighted = pSelect;
        pSelect->m_bIsHighlighted = TRUE;
    }
}

void CQVTPRibbonBackstageViewPanel::RepositionPage()
{
    // While a transition is prepared or running, the incoming page is the one to place.
    CQVTPBaseRibbonElement* pItem = m_pNewSelected != NULL ? m_pNewSelected : m_pSelected;
    CQVTPRibbonBackstageViewItemForm* pForm = GetForm(pItem);
    if (pForm == NULL)
        return;
    pForm->m_rect = m_rectPage;
    CLayoutDC dc((CWnd*)GetBar(), m_pParentMenuBar);
    pForm->OnAfterChangeRect(dc.Get());
    // Measured after OnAfterChangeRect, which may just have created the dialog. UpdateScrollBars
    // works out the content's extent from this size.
    m_sizePage = pForm->GetCurrentModeSize(dc.Get());
    if (m_pNewSelected != NULL)
        m_pNewSelected->Redraw();
}

void CQVTPRibbonBackstageViewPanel::UpdateScrollBars()
{
    // Reposition, called further down, comes back here; the flag limits that to one nested layout.
    if (m_bInScrollUpdate)
        return;
    m_bInScrollUpdate = TRUE;
    m_rectCorner.SetRectEmpty();
    const int nOldOffset = m_nScrollOffset, nOldOffsetHorz = m_nScrollOffsetHorz;
    // Column and page scroll as one piece. A column 200 wide beside a page of 700 makes 900; in a
    // panel 800 wide the horizontal bar appears and the offset can reach 100.
    const int nContentWidth = m_rectCommands.right + m_sizePage.cx - m_rectCommands.left;
    const int nContentHeight = std::max(m_nContentHeight, (int)m_sizePage.cy);
    // Decided before either bar is placed, because the vertical one has to end above the
    // horizontal one.
    const BOOL bHorzNeeded =
        m_pScrollBarHorz != NULL && m_pScrollBarHorz->GetSafeHwnd() != NULL && m_rect.Width() < nContentWidth;
    const int cxVert = ::GetSystemMetrics(SM_CXVSCROLL), cyHorz = ::GetSystemMetrics(SM_CYHSCROLL);

    auto place = [](CWnd* pBar, const CRect& rect, int nRange, int nPage, int nPos) {
        pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, nRange, (UINT)nPage, nPos, 0};
        ::SetScrollInfo(pBar->GetSafeHwnd(), SB_CTL, &si, TRUE);
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
        pBar->RedrawWindow();
    };
    // An offset beyond the last page would leave the view blank.
    auto clamp = [](int nOffset, int nContent, int nPage) { return std::max(0, std::min(nOffset, nContent - nPage)); };

    BOOL bVertShown = FALSE;
    if (m_pScrollBar != NULL && m_pScrollBar->GetSafeHwnd() != NULL)
    {
        if (m_rect.Height() < nContentHeight)
        {
            bVertShown = TRUE;
            // With 900 of content in a height of 600, an offset of 400 is brought back to 300.
            m_nScrollOffset = clamp(m_nScrollOffset, nContentHeight, m_rect.Height());
            const CRect rect(m_rect.right - cxVert, m_rect.top, m_rect.right,
                             m_rect.bottom - (bHorzNeeded ? cyHorz : 0));
            place(m_pScrollBar, rect, nContentHeight, m_rect.Height(), m_nScrollOffset);
        }
        else
        {
            // Everything fits, so the offset goes back to 0; the panel would otherwise stay
            // shifted with no bar to move it back.
            m_pScrollBar->ShowWindow(SW_HIDE);
            m_nScrollOffset = 0;
        }
    }
    if (m_pScrollBarHorz != NULL && m_pScrollBarHorz->GetSafeHwnd() != NULL)
    {
        if (bHorzNeeded)
        {
            m_nScrollOffsetHorz = clamp(m_nScrollOffsetHorz, nContentWidth, m_rect.Width());
            const CRect rect(m_rect.left, m_rect.bottom - cyHorz, m_rect.right - (bVertShown ? cxVert : 0),
                             m_rect.bottom);
            place(m_pScrollBarHorz, rect, nContentWidth, m_rect.Width(), m_nScrollOffsetHorz);
        }
        else
        {
            m_pScrollBarHorz->ShowWindow(SW_HIDE);
            m_nScrollOffsetHorz = 0;
        }
    }
    // The square between the two bars belongs to neither of them. It was emptied above and is set
    // only when both show.
    if (bVertShown && bHorzNeeded)
        m_rectCorner = CRect(m_rect.right - cxVert - 1, m_rect.bottom - cyHorz - 1, m_rect.right, m_rect.bottom);

    // A corrected offset moves the column and the page, so both are laid out again, still under
    // the flag.
    if (m_nScrollOffset != nOldOffset || m_nScrollOffsetHorz != nOldOffsetHorz)
    {
        CLayoutDC dc((CWnd*)GetBar(), m_pParentMenuBar);
        Reposition(dc.Get(), m_rect);
        if (CWnd* pWnd = GetParentWnd())
            if (pWnd->GetSafeHwnd() != NULL)
                pWnd->RedrawWindow();
    }
    m_bInScrollUpdate = FALSE;
}

// ---- panel: selection ---------------------------------------------------------------------------

void CQVTPRibbonBackstageViewPanel::OnSelectItem(CQVTPBaseRibbonElement* pItem)
{
    m_pNewSelected = NULL;
    // Items without a page are turned away here, as are disabled ones and the one already showing.
    if (pItem == NULL || pItem->IsDisabled() || pItem == m_pSelected || GetForm(pItem) == NULL)
        return;
    if (m_pSelected != NULL)
    {
        if (CQVTPRibbonBar* pBar = GetBar())
            SetPageTransitionEffect(pBar->m_nBackstageTransitionEffect, pBar->m_nBackstageTransitionDuration);
        // Only a mouse press sets m_bTransitionsAllowed, and it is used up here, so one press
        // gives at most one transition and keys switch directly.
        if (m_bTransitionsAllowed && m_nEffect != QVTP_PAGE_TRANSITION_NONE && !qvtpGlobalData.InHighContrast())
        {
            m_bTransitionsAllowed = FALSE;
            CQVTPDialog* pOldPage = GetForm(m_pSelected)->GetPage();
            CWnd* pBarWnd = m_pParentMenuBar;
            if (pOldPage != NULL && pOldPage->GetSafeHwnd() != NULL && pBarWnd != NULL && pBarWnd->GetSafeHwnd() != NULL)
            {
                // Creating and placing the new page would flash on the bar window, so its drawing
                // is held back until the transition has been set up.
                pBarWnd->SetRedraw(FALSE);
                CQVTPRibbonBackstageViewItemForm* pNewForm = GetForm(pItem);
                if (pNewForm->GetPage() == NULL)
                    pNewForm->CreatePage();
                // Set before RepositionPage, which would otherwise place the current page again.
                m_pNewSelected = pItem;
                RepositionPage();
                CQVTPDialog* pNewPage = pNewForm->GetPage();
                // Both dialogs are hidden because the transition paints their pictures on the bar
                // window.
                pOldPage->ShowWindow(SW_HIDE);
                if (pNewPage != NULL)
                    pNewPage->ShowWindow(SW_HIDE);
                SetPageTransitionBackground(CQVTPVisualManager::GetInstance()->IsRibbonBackstageFlat()
                                                ? RGB(255, 255, 255)
                                                : qvtpGlobalData.ColorBtnFace);
                pItem->m_nChecked = 1;
                m_pSelected->m_nChecked = 0;
                // The direction follows the column: going to an item above the current one moves
                // up.
                const BOOL bUp = GetElementIndex(pItem) < GetElementIndex(m_pSelected);
                const BOOL bStarted =
                    pNewPage != NULL && StartTransition(pBarWnd->GetSafeHwnd(), pOldPage, pNewPage, bUp);
                // The steps paint on the bar window: drawing goes on again either way.
                pBarWnd->SetRedraw(TRUE);
                // Once started, the switch itself is left to OnTransitionDone. If the start fails,
                // the pending item is dropped and the plain switch below runs.
                if (bStarted)
                {
                    m_pSelected->Redraw();
                    return;
                }
                m_pNewSelected = NULL;
            }
        }
    }
    SwitchPage(pItem);
}

void CQVTPRibbonBackstageViewPanel::SwitchPage(CQVTPBaseRibbonElement* pItem)
{
    CLayoutDC dc((CWnd*)GetBar(), m_pParentMenuBar);
    if (m_pSelected != NULL)
    {
        if (CQVTPRibbonBackstageViewItemForm* pOld = GetForm(m_pSelected))
        {
            // The emptied rectangle makes OnAfterChangeRect hide the old page.
            pOld->m_rect.SetRectEmpty();
            pOld->OnAfterChangeRect(dc.Get());
        }
        m_pSelected->m_nChecked = 0;
        m_pSelected->Redraw();
    }
    m_pSelected = pItem;
    pItem->m_nChecked = 1;
    // The first call creates and measures the page, the scroll bars are then fitted to that size,
    // and the second call places the page by the offsets that result.
    RepositionPage();
    UpdateScrollBars();
    RepositionPage();
    pItem->Redraw();
}

void CQVTPRibbonBackstageViewPanel::OnTransitionDone()
{
    CQVTPBaseRibbonElement* pPending = m_pNewSelected;
    if (pPending == NULL)
        return;
    // Cleared before the switch, so that RepositionPage goes by m_pSelected. A call with nothing
    // pending does nothing.
    m_pNewSelected = NULL;
    SwitchPage(pPending);
}

// ---- panel: input and drawing -------------------------------------------------------------------

CQVTPBaseRibbonElement* CQVTPRibbonBackstageViewPanel::OnLButtonDown(CPoint point)
{
    CQVTPBaseRibbonElement* pElement = CQVTPRibbonMainPanel::OnLButtonDown(point);
    if (pElement == NULL || pElement->IsDisabled())
        return NULL;
    if (!IsTransitionRunning())
        m_bTransitionsAllowed = TRUE;
    else
    {
        // A press during a transition finishes it at once. The switch may lay the column out
        // again, so the element is used only if it is still under the point.
        EndTransition();
        OnTransitionDone();
        if (!pElement->m_rect.PtInRect(point))
            return NULL;
    }
    OnSelectItem(pElement);
    return pElement;
}

BOOL CQVTPRibbonBackstageViewPanel::ProcessKey(UINT nChar)
{
    // Keys are swallowed while a transition runs, so that the selection cannot change under it.
    if (IsTransitionRunning())
        return TRUE;
    if (nChar == VK_RIGHT || nChar == VK_TAB)
    {
        CQVTPRibbonBackstageViewItemForm* pForm = GetForm(m_pHighlighted);
        // Right and Tab move the focus from the column into the highlighted item's page, provided
        // that page has been created.
        if (pForm != NULL && pForm->GetPage() != NULL && pForm->GetPage()->GetSafeHwnd() != NULL)
        {
            pForm->GetPage()->SetFocus();
            return FALSE;
        }
    }
    if (!CQVTPRibbonMainPanel::ProcessKey(nChar))
        return FALSE;
    // Home, Up and Down just move the highlight; other keys that the base handled also select the
    // highlighted item.
    if (nChar != VK_HOME && nChar != VK_UP && nChar != VK_DOWN)
        OnSelectItem(m_pHighlighted);
    if (m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL)
        m_pParentMenuBar->SetFocus();
    return TRUE;
}

void CQVTPRibbonBackstageViewPanel::Draw(CDC* pDC)
{
    CQVTPRibbonMainPanel::Draw(pDC);
    if (!IsTransitionRunning())
        return;
    // The step is painted over what the base drew, on a fresh background for the page area.
    CQVTPVisualManager::GetInstance()->OnFillDlgBackstageBackground(pDC, NULL,
                                                                    CQVTPPageTransitionManager::GetPageRect());
    DrawTransition(pDC, FALSE);
}

// ---- the view's theme change -------------------------------------------------------------------

void CQVTPRibbonBackstageView::OnVisualManagerChanged()
{
    CQVTPRibbonPanelMenuBar::OnVisualManagerChanged();
    if (CQVTPRibbonBackstageViewPanel* pPanel = GetBackstagePanel())
        for (int i = 0; i < pPanel->GetElementCount(); i++)
            pPanel->GetElement(i)->OnRefreshSubItems();
}
