// The base theme's answers for dialogs and themed frames: the classic look, which
// leaves the frame to the system and fills dialogs with the bar face.
#include "QVTPVisualManager.h"

#include "QVTPGlobalData.h"

BOOL CQVTPVisualManager::IsDwmCaptionEnabled() const
{
    return qvtpGlobalData.IsGlassOn();
}

BOOL CQVTPVisualManager::OnSetWindowRegion(CWnd* /*pWnd*/, CSize /*sizeWindow*/)
{
    return FALSE;
}

BOOL CQVTPVisualManager::OnNcPaint(CWnd* /*pWnd*/, const CObList& /*buttons*/, CRect /*rectRedraw*/)
{
    return FALSE;
}

BOOL CQVTPVisualManager::OnNcActivate(CWnd* /*pWnd*/, BOOL /*bActive*/)
{
    return FALSE;
}

CSize CQVTPVisualManager::GetNcBtnSize(BOOL /*bSmall*/) const
{
    return CSize(0, 0);
}

BOOL CQVTPVisualManager::OnUpdateNcButtons(CWnd* /*pWnd*/, const CObList& /*buttons*/, CRect /*rectCaption*/)
{
    return FALSE;
}

BOOL CQVTPVisualManager::OnFillDialog(CDC* pDC, CWnd* pDlg, CRect rect)
{
    pDC->FillRect(rect, &GetDlgBackBrush(pDlg));
    return TRUE;
}

CBrush& CQVTPVisualManager::GetDlgBackBrush(CWnd* /*pDlg*/)
{
    return qvtpGlobalData.BrushBarFace;
}

void CQVTPVisualManager::OnDrawDlgSizeBox(CDC* pDC, CWnd* /*pDlg*/, CRect rect)
{
    OnDrawStatusBarSizeBox(pDC, NULL, rect);
}

void CQVTPVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CWnd* /*pStatusBar*/, CRect rect)
{
    // The grip glyph of the symbol font: "o" ("x" mirrored) in its bottom-right corner.
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontSymbol);
    const UINT nOldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const COLORREF clrOld = pDC->SetTextColor(qvtpGlobalData.ColorBarShadow);
    const BOOL bRtl = (pDC->GetLayout() & LAYOUT_RTL) != 0;
    ::ExtTextOut(pDC->GetSafeHdc(), rect.right, rect.bottom, ETO_CLIPPED, rect, bRtl ? _T("x") : _T("o"), 1, NULL);
    pDC->SetTextColor(clrOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SelectObject(pOldFont);
}

BOOL CQVTPVisualManager::OnFillDlgBackstageBackground(CDC* pDC, CWnd* /*pDlg*/, CRect rect)
{
    if (qvtpGlobalData.InHighContrast())
        pDC->FillRect(rect, &qvtpGlobalData.BrushWindow);
    else if (IsRibbonBackstageFlat())
        pDC->FillRect(rect, CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH)));
    else
        pDC->FillRect(rect, &qvtpGlobalData.BrushBarFace);
    return TRUE;
}
