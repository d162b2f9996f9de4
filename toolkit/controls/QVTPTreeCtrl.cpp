// The themed tree view: theme colours in the visual-manager mode, per-item highlight
// colours through custom draw, themed border.
#include "QVTPTreeCtrl.h"

#include "QVTPGlobalData.h"
#include "QVTPListCtrl.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

// Colours a native tree view from the current theme without replacing its painting.
// ApplyThemeColors sets the control-wide background, text and line colours whenever the mode or
// the visual manager changes, and custom draw then adjusts the colours of single items by their
// state. The border is drawn over the native one, both on screen and in WM_PRINT. Everything
// depends on m_bVisualManagerStyle, which starts FALSE and is set by a registered message.
IMPLEMENT_DYNAMIC(CQVTPTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CQVTPTreeCtrl, CTreeCtrl)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, &CQVTPTreeCtrl::OnPrint)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CQVTPTreeCtrl::OnCustomDraw)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, &CQVTPTreeCtrl::OnSetVMMode)
    ON_REGISTERED_MESSAGE(QVTM_CHANGEVISUALMANAGER, &CQVTPTreeCtrl::OnChangeVisualManager)
END_MESSAGE_MAP()

CQVTPTreeCtrl::CQVTPTreeCtrl() : m_bVisualManagerStyle(FALSE) {}

CQVTPTreeCtrl::~CQVTPTreeCtrl() {}

// Also serves to undo the theme: with the mode off, the defaults below are sent and the tree
// returns to the system colours. Without a window there is nothing to colour, and the call does
// nothing.
LRESULT CQVTPTreeCtrl::ApplyThemeColors()
{
    if (m_hWnd == NULL)
        return 0;
    // For the background and text messages, -1 tells the tree view to go back to the system
    // colour; the line colour has its own default value.
    COLORREF clrBack = (COLORREF)-1;
    COLORREF clrText = (COLORREF)-1;
    COLORREF clrLine = 0xFF000000; // CLR_DEFAULT
    if (m_bVisualManagerStyle)
    {
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        clrBack = pTheme->GetTreeControlFillColor(this);
        clrText = pTheme->GetTreeControlTextColor(this);
        clrLine = pTheme->GetTreeControlLineColor(this);
    }
    SendMessage(TVM_SETBKCOLOR, 0, (LPARAM)clrBack);
    SendMessage(TVM_SETTEXTCOLOR, 0, (LPARAM)clrText);
    SendMessage(TVM_SETLINECOLOR, 0, (LPARAM)clrLine);
    // RDW_FRAME adds the non-client area, so OnNcPaint redraws the border in the new style along
    // with the items.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ERASE);
    return 0;
}

void CQVTPTreeCtrl::PreSubclassWindow()
{
    CTreeCtrl::PreSubclassWindow();
    // A window that already exists when it is subclassed gets no further WM_CREATE, so this is the
    // place that covers it; OnCreate covers windows created through the class.
    if (m_bVisualManagerStyle)
        ApplyThemeColors();
}

int CQVTPTreeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTreeCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_bVisualManagerStyle)
        ApplyThemeColors();
    return 0;
}

BOOL CQVTPTreeCtrl::OnEraseBkgnd(CDC* pDC)
{
    // Tree views of the old systems ignore the background colour when erasing.
    const BOOL bOldSystem = qvtpGlobalData.IsWin9x || qvtpGlobalData.IsNT4;
    if (m_bVisualManagerStyle && bOldSystem)
    {
        const COLORREF clrBack = CQVTPVisualManager::GetInstance()->GetTreeControlFillColor(this);
        // A fill colour of -1 means the theme supplies none, and erasing then falls through to the
        // native handler.
        if (clrBack != (COLORREF)-1)
        {
            CRect rect;
            GetClientRect(rect);
            pDC->FillSolidRect(rect, clrBack);
            return TRUE;
        }
    }
    return CTreeCtrl::OnEraseBkgnd(pDC);
}

void CQVTPTreeCtrl::OnNcPaint()
{
    // The native border is painted first so that the themed one ends up on top; OnPrint keeps the
    // same order.
    CTreeCtrl::OnNcPaint();
    QVTPDrawThemedControlNCBorder(this, m_bVisualManagerStyle);
}

LRESULT CQVTPTreeCtrl::OnPrint(WPARAM wp, LPARAM lp)
{
    LRESULT lr = Default();
    QVTPPrintThemedControlBorder(this, m_bVisualManagerStyle, (HDC)wp, lp);
    return lr;
}

void CQVTPTreeCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMTVCUSTOMDRAW* pCD = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    if (pCD == NULL)
    {
        *pResult = -1;
        return;
    }
    *pResult = 0;
    if (!m_bVisualManagerStyle)
        return;
    switch (pCD->nmcd.dwDrawStage)
    {
    // Item notifications arrive only if they are requested at this stage; without
    // CDRF_NOTIFYITEMDRAW the case below would never run.
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        break;
    case CDDS_ITEMPREPAINT:
    {
        HTREEITEM hItem = (HTREEITEM)pCD->nmcd.dwItemSpec;
        // Drop highlighting is read along with selection, because a drop target is coloured as
        // selected and focused even when the tree lacks the focus.
        const UINT nState = hItem != NULL ? GetItemState(hItem, TVIS_SELECTED | TVIS_DROPHILITED) : 0;
        BOOL bSelected = FALSE, bFocused = FALSE, bDisabled = FALSE;
        if (IsWindowEnabled())
        {
            if (nState & (TVIS_SELECTED | TVIS_DROPHILITED))
            {
                if (::GetFocus() == m_hWnd || (nState & TVIS_DROPHILITED))
                {
                    bSelected = TRUE;
                    bFocused = TRUE;
                }
                else
                {
                    // A selected item in an unfocused tree counts as selected but not focused with
                    // TVS_SHOWSELALWAYS, and as an ordinary item without it. This matches the
                    // native control, which hides the selection in that case.
                    bSelected = (GetStyle() & TVS_SHOWSELALWAYS) != 0;
                }
            }
        }
        else
        {
            // In a disabled tree the item state is ignored, so a selected item gets the same
            // disabled colours as its neighbours.
            bDisabled = TRUE;
        }
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        const COLORREF clrBack = pTheme->GetTreeControlFillColor(this, bSelected, bFocused, bDisabled);
        const COLORREF clrText = pTheme->GetTreeControlTextColor(this, bSelected, bFocused, bDisabled);
        // A colour of -1 leaves the value the control has prepared. The result stays 0, so the
        // tree goes on to draw the item itself with whatever colours are in the structure.
        if (clrBack != (COLORREF)-1)
            pCD->clrTextBk = clrBack;
        if (clrText != (COLORREF)-1)
            pCD->clrText = clrText;
        break;
    }
    default:
        break;
    }
}

LRESULT CQVTPTreeCtrl::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    ApplyThemeColors();
    return 0;
}

LRESULT CQVTPTreeCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    // The colours were copied into the native control, so a new visual manager has no effect on
    // them until they are sent again.
    ApplyThemeColors();
    return 0;
}
