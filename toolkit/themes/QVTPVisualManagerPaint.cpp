// The base theme's painting of bars, menus, captions, the status bar, buttons, menu items
// and the small controls: the classic raised and sunken look from the system colours.
#include "QVTPVisualManager.h"

#include <algorithm>

#include "QVTPBaseControlBar.h"
#include "QVTPButton.h"
#include "QVTPCaptionBar.h"
#include "QVTPOutlookBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"

#include "QVTPPaintSupport.h"
#include "QVTPPaintedCopies.h"

using std::max;
using std::min;

#define G qvtpGlobalData

using namespace QVTPPaint;

void CQVTPVisualManager::Frame3D(CDC* pDC, const CRect& rect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawLinePixels(rect.left, rect.top, rect.right - 1, rect.top, clrTopLeft, 0);
        dm.DrawLinePixels(rect.left, rect.top, rect.left, rect.bottom - 1, clrTopLeft, 0);
        dm.DrawLinePixels(rect.left, rect.bottom - 1, rect.right - 1, rect.bottom - 1, clrBottomRight, 0);
        dm.DrawLinePixels(rect.right - 1, rect.top, rect.right - 1, rect.bottom - 1, clrBottomRight, 0);
        return;
    }
    pDC->Draw3dRect(rect, clrTopLeft, clrBottomRight);
}

void CQVTPVisualManager::FillRectSafe(CDC* pDC, const CRect& rect, COLORREF clr)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, clr, (COLORREF)-1);
        return;
    }
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

// ---- bars -----------------------------------------------------------------------------------

void CQVTPVisualManager::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                             BOOL /*bNCArea*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pBar != NULL && pBar->m_bOnGlass)
    {
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
        return;
    }
    if (pBar != NULL && (pBar->IsKindOf(RUNTIME_CLASS(CReBar)) ||
                         (pBar->GetSafeHwnd() != NULL && pBar->GetParent() != NULL &&
                          pBar->GetParent()->IsKindOf(RUNTIME_CLASS(CReBar)))))
    {
        FillThemeParentBackground(pDC, pBar, rectClient);
        return;
    }
    if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPOutlookBarPane)) && !G.InHighContrast())
    {
        const COLORREF clrOld = pDC->GetBkColor();
        pDC->FillSolidRect(rectClient, G.ColorBtnShadow);
        pDC->SetBkColor(clrOld);
        return;
    }
    if (CQVTPCaptionBar* pCaptionBar = DYNAMIC_DOWNCAST(CQVTPCaptionBar, pBar))
    {
        if (pCaptionBar->IsMessageBarMode() || G.InHighContrast())
            pDC->FillRect(rectClip, &G.BrushBarFace);
        else
        {
            const COLORREF clrOld = pDC->GetBkColor();
            pDC->FillSolidRect(rectClip, pCaptionBar->m_clrBarBackground == (COLORREF)-1 ? G.ColorBarShadow
                                                                                        : pCaptionBar->m_clrBarBackground);
            pDC->SetBkColor(clrOld);
        }
        return;
    }
    if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)) &&
        static_cast<CQVTPPopupMenuBar*>(pBar)->m_bWindowBackground)
    {
        pDC->FillRect(rectClip.IsRectEmpty() ? rectClient : rectClip, &G.BrushWindow);
        return;
    }
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;
    pDC->FillRect(rectClip, IsDialogControlBar(pBar) ? &G.BrushBtnFace : &G.BrushBarFace);
}

BOOL CQVTPVisualManager::FillParentWindowBackground(CWnd* pWnd, CDC* pDC, LPRECT pRectClip)
{
    if (pWnd == NULL)
        return FALSE;
    CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pWnd->GetParent());
    if (pBar == NULL)
        return FALSE;
    CRgn rgn;
    if (pRectClip != NULL)
    {
        rgn.CreateRectRgnIndirect(pRectClip);
        pDC->SelectClipRgn(&rgn);
    }
    CRect rectParent;
    pBar->GetClientRect(rectParent);
    CPoint pt(0, 0);
    pWnd->MapWindowPoints(pBar, &pt, 1);
    const CPoint ptOrgOld = pDC->OffsetWindowOrg(pt.x, pt.y);
    OnFillBarBackground(pDC, pBar, rectParent, rectParent, FALSE);
    pDC->SetWindowOrg(ptOrgOld);
    pDC->SelectClipRgn(NULL);
    return TRUE;
}

void CQVTPVisualManager::OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // A floating bar's frame is its mini frame's.
    if (pBar == NULL || pBar->IsFloating())
        return;
    const DWORD dwStyle = pBar->GetBarStyle();
    if ((dwStyle & CBRS_BORDER_ANY) == 0)
        return;
    const BOOL bDlg = IsDialogControlBar(pBar);
    const COLORREF clrHilite = pBar->m_bOnGlass ? RGB(0, 0, 0) : bDlg ? G.ColorBtnHilite : G.ColorBarHilite;
    const COLORREF clrShadow = pBar->m_bOnGlass ? RGB(0, 0, 0) : bDlg ? G.ColorBtnShadow : G.ColorBarShadow;
    // Border lines by the bar's border bits: a raised edge along each side asked for.
    if (dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clrHilite);
    if (dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrHilite);
    if (dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrShadow);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrShadow);
    // A bar fixed in its place is set off from what lies above it by a sunken groove.
    const BOOL bGroove = !pBar->CanFloat();
    if (bGroove)
    {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrShadow);
        pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, clrHilite);
    }
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left++;
    if (bGroove)
        rect.top += 2;
    else if (dwStyle & CBRS_BORDER_TOP)
        rect.top++;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right--;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom--;
}

void CQVTPVisualManager::OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* /*pMenu*/, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, G.ColorBarLight, G.ColorBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
}

void CQVTPVisualManager::OnDrawMenuShadow(CDC* pDC, CRect& rectClient, CRect& /*rectExclude*/, int nDepth,
                                          int nMinBrightness, int nMaxBrightness, CBitmap* pBmpSaveBottom,
                                          CBitmap* pBmpSaveRight, BOOL bRTL)
{
    CQVTPDrawManager dm(*pDC);
    dm.DrawDropShadow(rectClient, nDepth, nMinBrightness, nMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                      (COLORREF)-1, !bRTL);
}

void CQVTPVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const BOOL bDlg = IsDialogControlBar(pBar);
    const COLORREF clrHilite = bDlg ? G.ColorBtnHilite : G.ColorBarHilite;
    const COLORREF clrShadow = bDlg ? G.ColorBtnShadow : G.ColorBarShadow;
    const int nRidges = Look2000 ? 1 : 2;
    if (bHorz)
    {
        rectGripper.DeflateRect(0, Look2000 ? 3 : 2);
        const int x0 = rectGripper.CenterPoint().x - (Look2000 ? 1 : 2);
        for (int i = 0; i < nRidges; i++)
        {
            const CRect ridge(x0 + 4 * i, rectGripper.top, x0 + 4 * i + 3, rectGripper.bottom);
            pDC->Draw3dRect(ridge, clrHilite, clrShadow);
            if (!Look2000)
                pDC->SetPixel(ridge.left, ridge.bottom - 1, clrHilite);
        }
    }
    else
    {
        if (!Look2000)
            rectGripper.OffsetRect(0, 1);
        rectGripper.DeflateRect(Look2000 ? 3 : 2, 0);
        const int y0 = rectGripper.CenterPoint().y - (Look2000 ? 1 : 2);
        for (int i = 0; i < nRidges; i++)
        {
            const CRect ridge(rectGripper.left, y0 + 4 * i, rectGripper.right, y0 + 4 * i + 3);
            pDC->Draw3dRect(ridge, clrHilite, clrShadow);
            if (!Look2000)
                pDC->SetPixel(ridge.right - 1, ridge.top, clrHilite);
        }
    }
}

void CQVTPVisualManager::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const BOOL bDlg = IsDialogControlBar(pBar);
    const COLORREF clrHilite = bDlg ? G.ColorBtnHilite : G.ColorBarHilite;
    const COLORREF clrShadow = bDlg ? G.ColorBtnShadow : G.ColorBarShadow;
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        const CPoint c = rect.CenterPoint();
        if (bIsHoriz)
            dm.DrawLinePixels(c.x, rect.top, c.x, rect.bottom - 1, clrShadow, 0);
        else
            dm.DrawLinePixels(rect.left, c.y, rect.right - 1, c.y, clrShadow, 0);
        return;
    }
    CRect line = rect;
    if (bIsHoriz)
    {
        line.left = rect.CenterPoint().x - 1;
        line.right = line.left + 2;
    }
    else
    {
        line.top = rect.CenterPoint().y - 1;
        line.bottom = line.top + 2;
    }
    pDC->Draw3dRect(line, clrShadow, clrHilite);
}

COLORREF CQVTPVisualManager::GetImageEditorGridColor()
{
    return G.ColorBarShadow;
}

COLORREF CQVTPVisualManager::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillRect(rect, &G.BrushBtnFace);
    CRect rectLine = rect;
    rectLine.top = rectLine.bottom - 2;
    pDC->Draw3dRect(rectLine, G.ColorBtnShadow, G.ColorBtnHilite);
    return G.ColorBtnText;
}

COLORREF CQVTPVisualManager::OnFillDockingCaption(CDC* pDC, CWnd* /*pBar*/, BOOL bActive, CRect rectCaption,
                                                  CRect /*rectButtons*/)
{
    CBrush br(bActive ? G.ColorActiveCaption : G.ColorInactiveCaption);
    pDC->FillRect(rectCaption, &br);
    return bActive ? G.ColorCaptionText : G.ColorInactiveCaptionText;
}

void CQVTPVisualManager::OnDrawDockingCaptionText(CDC* pDC, CWnd* /*pBar*/, BOOL /*bActive*/, const CString& strTitle,
                                                  CRect& rectCaption)
{
    pDC->DrawText(strTitle, rectCaption, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void CQVTPVisualManager::OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL /*bHorz*/,
                                             BOOL /*bMaximized*/, BOOL bDisabled, int nImageID)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pButton == NULL)
        return;
    CRect rect = pButton->GetRect();
    if (nImageID == -1)
        nImageID = pButton->GetIconID();
    const BOOL bPushed = pButton->m_bPushed && pButton->m_bFocused;
    if (bPushed)
        rect.OffsetRect(1, 1);
    int nState = bDisabled ? CQVTPMenuGlyphs::ImageGray
                 : pButton->m_clrForeground != (COLORREF)-1
                     ? CQVTPMenuGlyphs::GetStateForBackground(pButton->m_clrForeground)
                 : bActive ? CQVTPMenuGlyphs::ImageWhite
                           : CQVTPMenuGlyphs::ImageBlack;
    CQVTPMenuGlyphs::DrawCentered(pDC, nImageID, rect, nState);
    if (bDisabled)
        return;
    if (bPushed)
    {
        pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarHilite);
    }
    else if (!Look2000)
    {
        pDC->Draw3dRect(rect, G.ColorBarLight, G.ColorBarDkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
    }
    else if (pButton->m_bFocused || pButton->m_bPushed)
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
}

void CQVTPVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                BOOL /*bHighlight*/)
{
    UINT uiState;
    switch (uiSystemCommand)
    {
    case SC_MINIMIZE:
        uiState = DFCS_CAPTIONMIN;
        break;
    case SC_RESTORE:
        uiState = DFCS_CAPTIONRESTORE;
        break;
    case SC_CLOSE:
        uiState = DFCS_CAPTIONCLOSE;
        break;
    default:
        return;
    }
    if (nStyle & StyleDisabled)
        uiState |= DFCS_INACTIVE;
    if (nStyle & 0x20000)
        uiState |= DFCS_PUSHED;
    pDC->DrawFrameControl(rect, DFC_CAPTION, uiState);
}

void CQVTPVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* /*pBar*/, CRect rectPane, UINT /*uiID*/,
                                                   UINT nStyle)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (nStyle & 0x100)
        return;
    if (nStyle & 0x200)
        pDC->Draw3dRect(rectPane, G.ColorBarHilite, G.ColorBarShadow);
    else
        pDC->Draw3dRect(rectPane, G.ColorBarShadow, G.ColorBarHilite);
}

void CQVTPVisualManager::OnDrawStatusBarProgress(CDC* pDC, CQVTPStatusBar* /*pStatusBar*/, CRect rectProgress,
                                                 long nProgressTotal, long nProgressCurr, COLORREF clrBar,
                                                 COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                                 BOOL bProgressText)
{
    if (nProgressTotal == 0)
        return;
    CRect rectFilled = rectProgress;
    rectFilled.right = rectProgress.left + (int)((LONGLONG)rectProgress.Width() * nProgressCurr / nProgressTotal);
    if (clrProgressBarDest == (COLORREF)-1)
        pDC->FillSolidRect(rectFilled, clrBar);
    else
    {
        CQVTPDrawManager dm(*pDC);
        dm.FillLinearGradient(rectFilled, clrBar, clrProgressBarDest, FALSE);
    }
    if (!bProgressText)
        return;
    CDCColors keep(pDC);
    // 64 bits: value x 100 overflows 32 bits above 21,474,836.
    CString strText;
    strText.Format(_T("%d%%"), (int)((LONGLONG)nProgressCurr * 100 / nProgressTotal));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(G.ColorBarText);
    pDC->DrawText(strText, rectProgress, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectFilled);
    pDC->SelectClipRgn(&rgn);
    pDC->SetTextColor(clrProgressText == (COLORREF)-1 ? G.ColorTextHilite : clrProgressText);
    pDC->DrawText(strText, rectProgress, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SelectClipRgn(NULL);
}

void CQVTPVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CQVTPStatusBar* /*pStatBar*/, CRect rectSizeBox)
{
    // The grip glyph of the symbol font: "o" ("x" mirrored) in its bottom-right corner.
    CFont* pOldFont = pDC->SelectObject(&G.FontSymbol);
    const UINT nOldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const COLORREF clrOld = pDC->SetTextColor(G.ColorBarShadow);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const BOOL bRtl = (pDC->GetLayout() & LAYOUT_RTL) != 0;
    ::ExtTextOut(pDC->GetSafeHdc(), rectSizeBox.right, rectSizeBox.bottom, ETO_CLIPPED, rectSizeBox,
                 bRtl ? _T("x") : _T("o"), 1, NULL);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SelectObject(pOldFont);
}

void CQVTPVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* /*pButton*/)
{
    CDCColors keep(pDC);
    if (!G.IsDrawOnGlass)
    {
        pDC->FillSolidRect(rect, G.ColorBarFace);
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarHilite);
        if (bIsDropped)
        {
            rect.OffsetRect(1, 1);
            pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
        }
        else if (bIsHighlighted || G.InHighContrast())
            pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
    }
    else
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, G.ColorBarFace, G.ColorBarHilite);
        if (bIsDropped)
            rect.OffsetRect(1, 1);
        if (bIsDropped || bIsHighlighted)
            dm.DrawRectPixels(rect, (COLORREF)-1, G.ColorBarShadow);
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect,
                                  bDisabled ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
}

void CQVTPVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsDropped,
                                           BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* /*pButton*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!bIsDropped && !bIsHighlighted && !G.InHighContrast())
        return;
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, (COLORREF)-1, G.ColorBarDkShadow);
    }
    else if (FlatBorderLook)
    {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarDkShadow);
    }
    else
        pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
}

void CQVTPVisualManager::OnFillComboBoxItemArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL /*bIsDropped*/,
                                                BOOL /*bIsHighlighted*/, CQVTPToolbarComboBoxButton* /*pButton*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, bDisabled ? G.ColorBtnFace : G.ColorWindow,
                          bDisabled ? G.ColorBarHilite : (COLORREF)-1);
        return;
    }
    if (!bDisabled)
        pDC->FillRect(rect, &G.BrushWindow);
    else
    {
        pDC->FillRect(rect, &G.BrushBtnFace);
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarHilite);
    }
}

COLORREF CQVTPVisualManager::GetComboboxTextColor(CQVTPToolbarComboBoxButton* /*pButton*/, BOOL bDisabled,
                                                  BOOL /*bIsDropped*/, BOOL /*bIsHighlighted*/)
{
    return bDisabled ? G.ColorGrayText : G.ColorWindowText;
}

void CQVTPVisualManager::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsHighlighted,
                                          CQVTPToolbarEditBoxButton* /*pButton*/)
{
    if (bIsHighlighted)
        pDC->DrawEdge(rect, EDGE_SUNKEN, BF_RECT);
}

void CQVTPVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    pDC->FillRect(rect, &G.BrushBarFace);
    rect.DeflateRect(2, 1);
    CBrush br(bIsActive ? G.ColorActiveCaption : G.ColorInactiveCaption);
    pDC->FillRect(rect, &br);
}

void CQVTPVisualManager::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillSolidRect(rect, G.ColorInactiveCaption);
    OnDrawMenuResizeGripper(pDC, rect, nResizeFlags, G.ColorInactiveCaptionText);
}

void CQVTPVisualManager::OnDrawMenuResizeGripper(CDC* pDC, CRect rect, int nResizeFlags, COLORREF clr)
{
    rect.DeflateRect(2, 2);
    CQVTPDrawManager dm(*pDC);
    const int h = rect.Height();
    if (h <= 0)
        return;
    if (nResizeFlags == 1 || nResizeFlags == 3)
    {
        // A square of the rect's height at its right end in 2 x 2 cells, one corner left out.
        const CRect square(rect.right - h, rect.top, rect.right, rect.bottom);
        const int cw = square.Width() / 2, ch = square.Height() / 2;
        for (int row = 0; row < 2; row++)
            for (int col = 0; col < 2; col++)
            {
                if (col == 0 && ((nResizeFlags == 1 && row == 0) || (nResizeFlags == 3 && row == 1)))
                    continue;
                CRect cell(square.left + col * cw, square.top + row * ch, square.left + (col + 1) * cw,
                           square.top + (row + 1) * ch);
                cell.DeflateRect(1, 1);
                dm.DrawRectPixels(cell, clr, (COLORREF)-1);
            }
        return;
    }
    const int x0 = rect.CenterPoint().x - 7 * h / 2;
    for (int i = 0; i < 7; i++)
    {
        CRect cell(x0 + i * h, rect.top, x0 + (i + 1) * h, rect.bottom);
        cell.DeflateRect(1, 1);
        cell.top++;
        dm.DrawRectPixels(cell, clr, (COLORREF)-1);
    }
}

void CQVTPVisualManager::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    CRect rectFill = rect;
    rectFill.top -= 2;
    pDC->FillRect(rectFill, &G.BrushBarFace);
    CQVTPMenuGlyphs::DrawCentered(pDC, bIsScrollDown ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowUp, rect);
    if (bIsHighlited)
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
}

HBRUSH CQVTPVisualManager::GetToolbarEditColors(CQVTPToolbarButton* /*pButton*/, COLORREF& clrText, COLORREF& clrBk)
{
    clrText = G.ColorWindowText;
    clrBk = G.ColorWindow;
    return (HBRUSH)G.BrushWindow.GetSafeHandle();
}

// ---- buttons, menu items -------------------------------------------------------------------

void CQVTPVisualManager::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (pButton == NULL)
        return;
    if (pButton->IsKindOf(RUNTIME_CLASS(CQVTPShowAllButton)))
    {
        if (state == ButtonsIsHighlighted)
        {
            CQVTPDrawManager dm(*pDC);
            dm.BrightenRect(rect, 120);
        }
        return;
    }
    if (!FillCheckedOutsideMenus)
    {
        CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
        if (pMenuButton == NULL || pMenuButton->m_pWndParent == NULL ||
            !pMenuButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
            return;
    }
    // An outlook page shows its own background behind a checked button's image.
    if (pButton->IsKindOf(RUNTIME_CLASS(CQVTPOutlookButton)))
        return;
    if (CQVTPToolBar::IsCustomizeMode() || state == ButtonsIsHighlighted ||
        (pButton->m_nStyle & (StyleChecked | StyleIndeterminate)) == 0)
        return;
    rect.DeflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
    if (G.IsDrawOnGlass)
    {
        LOGBRUSH lb = {};
        G.BrushLight.GetLogBrush(&lb);
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, lb.lbColor, (COLORREF)-1);
    }
    else
        pDC->FillRect(rect, &G.BrushLight);
}

void CQVTPVisualManager::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // An outlook page is filled with the shadow colour itself: its buttons' shaded edges
    // take the dark shadow.
    const BOOL bOutlook = pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CQVTPOutlookButton));
    const COLORREF clrShadow = bOutlook ? G.ColorBarDkShadow : G.ColorBarShadow;
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, (COLORREF)-1, clrShadow);
        return;
    }
    if (state == ButtonsIsPressed)
        pDC->Draw3dRect(rect, clrShadow, G.ColorBarHilite);
    else
        pDC->Draw3dRect(rect, G.ColorBarHilite, clrShadow);
}

void CQVTPVisualManager::OnDrawMenuButtonBorder(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, int state,
                                                int /*nFurther*/)
{
    if (FlatBorderLook && pButton != NULL && pButton->OnDrawOwnBorder(pDC, rect, state))
        return;
    OnDrawButtonBorder(pDC, pButton, rect, state);
}

// The fourth argument is the button state in every theme; no theme's version sets the DC's text
// colour (the item's text colour comes from GetHighlightedMenuItemTextColor).
void CQVTPVisualManager::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* /*pButton*/, CRect rect, int /*state*/)
{
    pDC->FillRect(rect, &G.BrushHilite);
}

COLORREF CQVTPVisualManager::GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton)
{
    return pButton != NULL && (pButton->m_nStyle & StyleDisabled) ? G.ColorGrayText : G.ColorTextHilite;
}

COLORREF CQVTPVisualManager::GetMenuItemTextColor(CQVTPToolbarMenuButton* /*pButton*/, BOOL bHighlighted,
                                                  BOOL bDisabled)
{
    if (bHighlighted)
        return bDisabled ? G.ColorBtnFace : G.ColorTextHilite;
    return bDisabled ? G.ColorGrayText : G.ColorWindowText;
}

int CQVTPVisualManager::GetMenuItemImageState(CQVTPToolbarMenuButton* /*pButton*/, BOOL bHighlighted)
{
    return bHighlighted ? 1 : 0;
}

void CQVTPVisualManager::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    CQVTPDrawManager dm(*pDC);
    dm.BrightenRect(rect, 120);
    pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
}

void CQVTPVisualManager::OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    OnFillButtonInterior(pDC, pButton, rect, state);
}

void CQVTPVisualManager::OnDrawMenuItemButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CQVTPVisualManager::OnDrawMenuCheck(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, BOOL /*bHighlight*/,
                                         BOOL bIsRadio)
{
    const BOOL bDisabled = pButton != NULL && (pButton->m_nStyle & StyleDisabled);
    CQVTPMenuGlyphs::DrawCentered(pDC, bIsRadio ? CQVTPMenuGlyphs::IdRadio : CQVTPMenuGlyphs::IdCheck, rect,
                                  bDisabled ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
}

void CQVTPVisualManager::OnDrawMenuItemSeparatorLine(CDC* pDC, CQVTPToolbarMenuButton* /*pButton*/, CRect rect,
                                                     BOOL bLong, int /*nFurther*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const int nCut = bLong ? 1 : 4;
    const CRect line(rect.left - 1, rect.top + nCut, rect.left + 1, rect.bottom - nCut);
    pDC->Draw3dRect(line, G.ColorBarShadow, G.ColorBarHilite);
}

COLORREF CQVTPVisualManager::GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state)
{
    BOOL bDisabled = pButton != NULL && (pButton->m_nStyle & StyleDisabled);
    if (CQVTPToolBar::IsCustomizeMode() && pButton != NULL && !pButton->IsEditable())
        bDisabled = TRUE;
    if (bDisabled)
        return G.ColorGrayText;
    return state == ButtonsIsHighlighted ? CQVTPToolBar::GetHotTextColor() : G.ColorBarText;
}

BOOL CQVTPVisualManager::IsButtonStyleDefault(CQVTPToolbarButton* pButton, int /*state*/)
{
    return pButton == NULL || (pButton->m_nStyle & (StyleChecked | StyleIndeterminate)) == 0;
}

// ---- check boxes, radio buttons ------------------------------------------------------------

CSize CQVTPVisualManager::GetCheckRadioDefaultSize(CSize& size)
{
    SIZE sz = {};
    if (m_api.pfnGetThemePartSize != NULL && m_hThemeButton != NULL &&
        SUCCEEDED(m_api.pfnGetThemePartSize(m_hThemeButton, NULL, 3, 1, NULL, TS_TRUE, &sz)))
        size = CSize(sz.cx + 1, sz.cy + 1);
    else
        size = CSize(::GetSystemMetrics(SM_CXMENUCHECK) + 1, ::GetSystemMetrics(SM_CYMENUCHECK) + 1);
    return size;
}

void CQVTPVisualManager::OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled)
{
    OnDrawCheckBoxEx(pDC, rect, bChecked ? 1 : 0, bHighlighted, FALSE, bEnabled);
}

namespace {

// The classic check box inside its focus ring: fill, sunken double frame, check mark.
void PaintClassicCheckBox(CDC* pDC, const CRect& rect, COLORREF clrFill, BOOL bChecked)
{
    pDC->FillSolidRect(rect, clrFill);
    pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarHilite);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    pDC->Draw3dRect(inner, G.ColorBarShadow, G.ColorBarLight);
    if (bChecked)
        CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdCheck, rect);
}

CPaintedCopies& CheckBoxCopies()
{
    static CPaintedCopies copies;
    return copies;
}

} // namespace

void CQVTPVisualManager::OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL /*bPressed*/,
                                          BOOL bEnabled)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const COLORREF clrFill = bEnabled ? G.ColorWindow : G.ColorBarFace;
    if (G.IsDrawOnGlass)
    {
        rect.DeflateRect(1, 1);
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, clrFill, G.ColorBarShadow);
        if (nState == 1)
            CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdCheck, rect);
        return;
    }
    if (bHighlighted)
        pDC->DrawFocusRect(rect);
    rect.DeflateRect(1, 1);
    // The third state's dither takes the DC's text colour: painted in place.
    const CPaintedCopies::Key key = {clrFill,
                                     (DWORD)(nState == 1),
                                     G.ColorBarDkShadow,
                                     G.ColorBarHilite,
                                     G.ColorBarShadow,
                                     G.ColorBarLight,
                                     (DWORD)(UINT_PTR)CQVTPMenuGlyphs::Strip(CQVTPMenuGlyphs::ImageBlack).GetImageWell(),
                                     0};
    if (nState != 2 && CheckBoxCopies().Draw(pDC, rect, key, [&](CDC* pCopy, const CRect& r) {
            PaintClassicCheckBox(pCopy, r, clrFill, nState == 1);
        }))
        return;
    PaintClassicCheckBox(pDC, rect, clrFill, nState == 1);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    if (nState == 2)
    {
        inner.DeflateRect(1, 1);
        static const WORD pattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        CBitmap bmp;
        bmp.CreateBitmap(8, 8, 1, 1, pattern);
        CBrush br;
        br.CreatePatternBrush(&bmp);
        pDC->FillRect(inner, &br);
    }
}

void CQVTPVisualManager::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL /*bPressed*/,
                                           BOOL bEnabled)
{
    rect.DeflateRect(1, 1);
    const COLORREF clrLine = bHighlighted && bEnabled ? G.ColorBarDkShadow : G.ColorBarShadow;
    CQVTPDrawManager dm(*pDC);
    dm.DrawEllipsePixels(rect, bEnabled ? G.ColorBarHilite : G.ColorBarFace, clrLine, 0);
    if (bOn)
    {
        const int d = rect.Width() / 3;
        rect.DeflateRect(d, d);
        dm.DrawEllipsePixels(rect, clrLine, clrLine, 0);
    }
}

// ---- drop, spin and edit buttons -----------------------------------------------------------

void CQVTPVisualManager::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                  BOOL /*bHighlighted*/, CWnd* /*pCtrl*/)
{
    FillRectSafe(pDC, rect, G.ColorBarFace);
    Frame3D(pDC, rect, G.ColorBarHilite, G.ColorBarHilite);
    if (bPressed)
        Frame3D(pDC, rect, G.ColorBarShadow, G.ColorBarHilite);
    else
        Frame3D(pDC, rect, G.ColorBarHilite, G.ColorBarShadow);
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect,
                                  bDisabled ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
}

void CQVTPVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                           CQVTPSpinButtonCtrl* /*pSpinCtrl*/)
{
    rectSpin.DeflateRect(1, 1);
    FillRectSafe(pDC, rectSpin, G.ColorBarFace);
    Frame3D(pDC, rectSpin, G.ColorBarHilite, G.ColorBarHilite);
    CRect halves[2] = {rectSpin, rectSpin};
    int glyphs[2];
    if (!bOrientation)
    {
        halves[0].bottom = rectSpin.top + rectSpin.Height() / 2;
        halves[1].top = halves[0].bottom + 1;
        glyphs[0] = CQVTPMenuGlyphs::IdArrowUp;
        glyphs[1] = CQVTPMenuGlyphs::IdArrowDown;
    }
    else
    {
        halves[0].left = rectSpin.left + rectSpin.Width() / 2;
        halves[1].right = halves[0].left;
        glyphs[0] = CQVTPMenuGlyphs::IdArrowRight;
        glyphs[1] = CQVTPMenuGlyphs::IdArrowLeft;
    }
    const int nPressed = nState & 3;
    for (int i = 0; i < 2; i++)
    {
        // Both low bits set name no single half: both stay raised.
        const BOOL bPressed = nPressed == i + 1;
        if (bPressed)
            Frame3D(pDC, halves[i], G.ColorBarShadow, G.ColorBarHilite);
        else
            Frame3D(pDC, halves[i], G.ColorBarHilite, G.ColorBarShadow);
        CQVTPMenuGlyphs::DrawCentered(pDC, glyphs[i], halves[i],
                                      (nState & 0x10) ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
    }
}

BOOL CQVTPVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* /*pEdit*/, int state,
                                            COLORREF& /*clrText*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillRect(rect, &G.BrushBtnFace);
    CRect rectFrame = rect;
    rectFrame.InflateRect(0, 1, 1, 1);
    pDC->Draw3dRect(rectFrame, G.ColorBtnDkShadow, G.ColorBtnDkShadow);
    rect.DeflateRect(1, 1);
    pDC->DrawEdge(rect, state == ButtonsIsPressed ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
    return TRUE;
}

void CQVTPVisualManager::OnDrawClearButton(CDC* pDC, CQVTPButton* pButton, CRect rect)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
    rect.DeflateRect(1, 1);
    const BOOL bPressed = pButton != NULL && pButton->IsPressed();
    pDC->DrawEdge(rect, bPressed ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
}

HBRUSH CQVTPVisualManager::GetEditCtrlBackgroundBrush(CWnd* pEdit)
{
    if (pEdit == NULL || pEdit->GetSafeHwnd() == NULL ||
        (pEdit->IsWindowEnabled() && (pEdit->GetStyle() & ES_READONLY) == 0))
        return (HBRUSH)G.BrushWindow.GetSafeHandle();
    return (HBRUSH)GetDlgBackBrush(pEdit->GetParent()).GetSafeHandle();
}

COLORREF CQVTPVisualManager::GetEditCtrlTextColor(CWnd* /*pEdit*/)
{
    return G.ColorWindowText;
}

// ---- control borders -----------------------------------------------------------------------

namespace
{
// A control's two-pixel border: the outer frame (flat on glass and for popups), the inner
// one in the window colour. The themed and the plain border differ only in colours.
void DrawControlFrame(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass, COLORREF clrShadow,
                      COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (bDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, (COLORREF)-1, clrShadow);
        rect.DeflateRect(1, 1);
        dm.DrawRectPixels(rect, (COLORREF)-1, G.ColorWindow);
        return;
    }
    if (pWndCtrl != NULL && pWndCtrl->GetSafeHwnd() != NULL && (pWndCtrl->GetStyle() & WS_POPUP))
        pDC->Draw3dRect(rect, clrShadow, clrShadow);
    else
        pDC->Draw3dRect(rect, clrTopLeft, clrBottomRight);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, G.ColorWindow, G.ColorWindow);
}
} // namespace

void CQVTPVisualManager::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    DrawControlFrame(pDC, rect, pWndCtrl, bDrawOnGlass, G.ColorBarShadow, G.ColorBarDkShadow, G.ColorBarLight);
}

void CQVTPVisualManager::OnDrawControlNCBorder(CWnd* pWndCtrl)
{
    if (pWndCtrl == NULL || pWndCtrl->GetSafeHwnd() == NULL)
        return;
    CWindowDC dc(pWndCtrl);
    CRect rect;
    pWndCtrl->GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    OnDrawControlBorder(&dc, rect, pWndCtrl, G.IsDrawOnGlass);
}

void CQVTPVisualManager::OnDrawControlBorderNoTheme(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    DrawControlFrame(pDC, rect, pWndCtrl, bDrawOnGlass, G.ColorBtnShadow, G.ColorBtnShadow, G.ColorBtnLight);
}

void CQVTPVisualManager::OnDrawControlNCBorderNoTheme(CWnd* pWndCtrl)
{
    if (pWndCtrl == NULL || pWndCtrl->GetSafeHwnd() == NULL)
        return;
    CWindowDC dc(pWndCtrl);
    CRect rect;
    pWndCtrl->GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    OnDrawControlBorderNoTheme(&dc, rect, pWndCtrl, G.IsDrawOnGlass);
}

// ---- pins, auto-hide buttons, calculator, dot ---------------------------------------------

CSize CQVTPVisualManager::GetPinSize(CSize& size, BOOL /*bIsPinned*/)
{
    size = CQVTPMenuGlyphs::Size();
    if (G.IsImageScalingOn && G.ImageScale != 1.0)
        size = CSize((int)(size.cx * G.ImageScale), (int)(size.cy * G.ImageScale));
    return size;
}

void CQVTPVisualManager::OnDrawPin(CDC* pDC, CRect& rect, BOOL bIsPinned, BOOL bIsHighlighted, BOOL, BOOL,
                                   BOOL bIsDarkBackground)
{
    int nState = bIsDarkBackground ? (IsDarkTheme() ? CQVTPMenuGlyphs::ImageDkGray : CQVTPMenuGlyphs::ImageLtGray)
                 : bIsHighlighted ? CQVTPMenuGlyphs::ImageBlack
                                  : CQVTPMenuGlyphs::ImageWhite;
    CSize size;
    GetPinSize(size, bIsPinned);
    CQVTPMenuGlyphs::DrawCentered(pDC, bIsPinned ? CQVTPMenuGlyphs::IdPinVert : CQVTPMenuGlyphs::IdPinHorz, rect,
                                  nState, size);
}

void CQVTPVisualManager::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CQVTPAutoHideButton* /*pButton*/)
{
    pDC->FillRect(rect, &G.BrushBarFace);
}

void CQVTPVisualManager::OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                                    int nBorderLeft, int nBorderTop, int nBorderRight,
                                                    int nBorderBottom, CQVTPAutoHideButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const COLORREF clr = GetAutoHideButtonBorderColor(pButton);
    const COLORREF clrOld = pDC->GetBkColor();
    if (nBorderLeft > 0)
        pDC->FillSolidRect(nLeft, nTop, nBorderLeft, nBottom - nTop, clr);
    if (nBorderTop > 0)
        pDC->FillSolidRect(nLeft, nTop, nRight - nLeft, nBorderTop, clr);
    if (nBorderRight > 0)
        pDC->FillSolidRect(nRight - nBorderRight, nTop, nBorderRight, nBottom - nTop, clr);
    if (nBorderBottom > 0)
        pDC->FillSolidRect(nLeft, nBottom - nBorderBottom, nRight - nLeft, nBorderBottom, clr);
    pDC->SetBkColor(clrOld);
}

COLORREF CQVTPVisualManager::GetAutoHideButtonTextColor(CQVTPAutoHideButton* /*pButton*/)
{
    return G.ColorBarText;
}

COLORREF CQVTPVisualManager::GetAutoHideButtonBorderColor(CQVTPAutoHideButton* /*pButton*/)
{
    return G.ColorBarShadow;
}

BOOL CQVTPVisualManager::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* /*pImages*/, int /*nBtnType*/,
                                                int state, CQVTPCalculator* /*pCalculator*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (state == ButtonsIsPressed || state == ButtonsIsHighlighted)
        pDC->FillRect(rect, &G.BrushLight);
    if (state == ButtonsIsPressed)
        pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
    else
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
    return TRUE;
}

BOOL CQVTPVisualManager::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& /*strText*/, BOOL /*bMem*/,
                                                 CQVTPCalculator* /*pCalculator*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillRect(rect, &G.BrushWindow);
    pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
    return TRUE;
}

COLORREF CQVTPVisualManager::GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd)
{
    if (G.InHighContrast())
        return G.ColorBarText;
    if (bIsUserCommand)
        return RGB(255, 0, 255);
    return nCmd == 0 || nCmd == 11 ? RGB(0, 0, 255) : RGB(255, 0, 0);
}

void CQVTPVisualManager::OnDrawIndicatorDot(CDC* pDC, CRect rect, BOOL bIsDisabled, BOOL, BOOL)
{
    const CPoint c = rect.CenterPoint();
    const CRect rectDot(c.x - 5, c.y - 5, c.x + 6, c.y + 6);
    if (G.BitsPerPixel <= 8 || G.InHighContrast() || G.IsWin9x)
    {
        CBrush br(bIsDisabled ? G.ColorGrayText : RGB(0, 127, 0));
        CBrush* pOldBrush = pDC->SelectObject(&br);
        CPen* pOldPen = (CPen*)pDC->SelectStockObject(NULL_PEN);
        pDC->Ellipse(rectDot);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.DrawEllipsePixels(rectDot, bIsDisabled ? G.ColorGrayText : RGB(0xA0, 0xD0, 0x80),
                         bIsDisabled ? G.ColorBtnShadow : RGB(0x47, 0x75, 0x2C), 0);
}

// ---- menu arrows, checked backgrounds, frames ---------------------------------------------

COLORREF CQVTPVisualManager::OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    if (!bHighlighted)
    {
        pDC->FillRect(rect, &G.BrushBarFace);
        return G.ColorBarText;
    }
    pDC->FillRect(rect, &G.BrushHilite);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    pDC->PatBlt(inner.left, inner.top, inner.Width(), 1, PATINVERT);
    pDC->PatBlt(inner.left, inner.bottom - 1, inner.Width(), 1, PATINVERT);
    pDC->PatBlt(inner.left, inner.top + 1, 1, inner.Height() - 2, PATINVERT);
    pDC->PatBlt(inner.right - 1, inner.top + 1, 1, inner.Height() - 2, PATINVERT);
    return G.ColorTextHilite;
}

void CQVTPVisualManager::OnDrawMenuArrow(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const CSize size = CQVTPMenuGlyphs::Size();
    CRect rectGlyph(rect.right - size.cx, rect.top, rect.right, rect.bottom);
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowRightLarge, rectGlyph,
                                  bHighlighted ? CQVTPMenuGlyphs::ImageWhite : CQVTPMenuGlyphs::ImageBlack);
    const CRect bar(rectGlyph.left - 2, rect.top + 2, rectGlyph.left, rect.bottom - 2);
    pDC->Draw3dRect(bar, G.ColorBtnShadow, G.ColorBtnHilite);
}

CSize CQVTPVisualManager::GetButtonExtraBorder(CSize& size) const
{
    size = CSize(0, 0);
    return size;
}

CSize CQVTPVisualManager::GetCaptionButtonExtraBorder(CSize& size) const
{
    size = CSize(0, 0);
    return size;
}

COLORREF CQVTPVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                                    BOOL bActive)
{
    const CWnd* pBar = pFrameWnd != NULL ? (CWnd*)pFrameWnd->GetControlBar() : NULL;
    if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPToolBar)))
        bActive = TRUE;
    CBrush br(bActive ? G.ColorActiveCaption : G.ColorInactiveCaption);
    pDC->FillRect(rectCaption, &br);
    return bActive ? G.ColorCaptionText : G.ColorInactiveCaptionText;
}

void CQVTPVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* /*pFrameWnd*/, CRect rectBorder,
                                               CRect rectBorderSize)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rectBorder, G.ColorBarFace, G.ColorBarDkShadow);
    rectBorder.DeflateRect(1, 1);
    pDC->Draw3dRect(rectBorder, G.ColorBarHilite, G.ColorBarShadow);
    rectBorder.DeflateRect(1, 1);
    const int nRest = max(rectBorderSize.left, rectBorderSize.top) - 2;
    for (int i = 0; i < nRest; i++)
    {
        pDC->Draw3dRect(rectBorder, G.ColorBarFace, G.ColorBarFace);
        rectBorder.DeflateRect(1, 1);
    }
}

void CQVTPVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* /*pToolBar*/, CRect rectBorder,
                                                     CRect /*rectBorderSize*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rectBorder, G.ColorBarFace, G.ColorBarDkShadow);
    rectBorder.DeflateRect(1, 1);
    pDC->Draw3dRect(rectBorder, G.ColorBarHilite, G.ColorBarShadow);
    rectBorder.DeflateRect(1, 1);
    pDC->Draw3dRect(rectBorder, G.ColorBarFace, G.ColorBarFace);
}

void CQVTPVisualManager::OnDrawDoubleFrame(CDC* pDC, CObject* /*pOwner*/, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, G.ColorBarFace, G.ColorBarFace);
}

void CQVTPVisualManager::OnDrawSingleFrame(CDC* pDC, CObject* /*pOwner*/, CRect& rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, G.ColorBarFace, G.ColorBarShadow);
}

void CQVTPVisualManager::OnFillBarFaceArea(CDC* pDC, CObject* /*pOwner*/, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, G.ColorBarFace);
    pDC->SetBkColor(clrOld);
}

COLORREF CQVTPVisualManager::OnFillInactiveCaptionArea(CDC* pDC, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    CBrush br(G.ColorInactiveCaption);
    pDC->FillRect(rect, &br);
    pDC->Draw3dRect(rect, G.ColorInactiveBorder, G.ColorInactiveBorder);
    return G.ColorInactiveCaptionText;
}

void CQVTPVisualManager::OnDrawAppBarBorder(CDC* pDC, CQVTPAppBarWnd* /*pAppBarWnd*/, CRect rectBorder,
                                            CRect rectBorderSize)
{
    for (int pass = 0; pass < 2; pass++)
    {
        CBrush* pBrush = pass == 0 ? &G.BrushBtnFace : &G.BrushLight;
        const int cut = pass;
        CRect r = rectBorder;
        pDC->FillRect(CRect(r.left, r.top + cut, r.left + rectBorderSize.left, r.bottom - cut), pBrush);
        pDC->FillRect(CRect(r.left + cut, r.top, r.right - cut, r.top + rectBorderSize.top), pBrush);
        pDC->FillRect(CRect(r.right - rectBorderSize.right, r.top + cut, r.right, r.bottom - cut), pBrush);
        pDC->FillRect(CRect(r.left + cut, r.bottom - rectBorderSize.bottom, r.right - cut, r.bottom), pBrush);
        rectBorder.DeflateRect(2, 2);
        rectBorderSize.DeflateRect(2, 2);
    }
}

void CQVTPVisualManager::OnDrawAppBarCaption(CDC* pDC, CQVTPAppBarWnd* /*pAppBarWnd*/, CRect rectCaption,
                                             CString strCaption)
{
    CDCColors keep(pDC);
    pDC->FillRect(rectCaption, &G.BrushBarFace);
    pDC->SetTextColor(G.ColorBarText);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&G.FontBold);
    rectCaption.DeflateRect(2, 0);
    pDC->DrawText(strCaption, rectCaption, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    pDC->SelectObject(pOldFont);
}

int CQVTPVisualManager::GetShowAllMenuItemsButtonHeight(int /*nFurther*/)
{
    return CQVTPMenuGlyphs::Size().cy + 6;
}

void CQVTPVisualManager::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int /*state*/)
{
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowShowAll, rect);
}

CQVTPMenuImageSize& CQVTPVisualManager::GetMenuItemImageSize(CQVTPMenuImageSize& size)
{
    size.m_nLeft = 2;
    size.m_nTop = 1;
    size.m_nRight = 0;
    size.m_nBottom = 2;
    return size;
}

void CQVTPVisualManager::GetCalendarColors(CWnd* pCalendar, COLORREF* pColors)
{
    if (pColors == NULL)
        return;
    pColors[0] = G.ColorBtnFace;
    pColors[1] = G.ColorBtnText;
    // The selected days in the system's highlight: the button face can be as light as the
    // window behind the days.
    pColors[2] = G.ColorHilite;
    pColors[3] = G.ColorTextHilite;
    pColors[4] = RGB(187, 85, 3);
    if (pCalendar != NULL && pCalendar->GetSafeHwnd() != NULL && !pCalendar->IsWindowEnabled())
    {
        pColors[1] = pColors[3] = pColors[6] = G.ColorGrayText;
        pColors[8] = G.ColorBtnLight;
    }
}

void CQVTPVisualManager::GetSmartDockingColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder)
{
    clrBaseGroupBackground = G.ColorBarFace;
    clrBaseGroupBorder = G.ColorBarShadow;
}

COLORREF CQVTPVisualManager::GetSmartDockingHighlightColor()
{
    return G.ColorActiveCaption;
}

COLORREF CQVTPVisualManager::GetStaticTextColor(CWnd* pWnd, BOOL bFlag)
{
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && !pWnd->IsWindowEnabled())
        return G.ColorGrayText;
    return bFlag ? G.ColorHotLight2 : G.ColorHotLight;
}

COLORREF CQVTPVisualManager::GetStatusBarPaneTextColor(CQVTPStatusBar* pStatusBar, int nPane)
{
    if (pStatusBar == NULL)
        return G.ColorBtnText;
    if (pStatusBar->GetPaneStyle(nPane) & 0x4000000)
        return G.ColorGrayText;
    const COLORREF clr = pStatusBar->GetPaneTextColor(nPane);
    return clr == (COLORREF)-1 ? G.ColorBtnText : clr;
}
