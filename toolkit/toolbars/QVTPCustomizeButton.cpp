// The toolbar's options button: data, size, drawing and the list of hidden buttons.
#include "QVTPCustomizeButton.h"

#include <afxframe.h>

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"

IMPLEMENT_SERIAL(CCustomizeButton, CQVTPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace
{
const UINT kToolbarOptionsTextId = 17017;

// The glyph edge and the theme's margin around it.
struct ChevronMetrics
{
    CSize sizeGlyph;
    int nMargin;
};

ChevronMetrics Metrics()
{
    ChevronMetrics m;
    m.nMargin = CQVTPVisualManager::GetInstance()->GetCustomizeButtonSize();
    m.sizeGlyph = CQVTPMenuGlyphs::Size();
    if (CQVTPToolBar::IsLargeIcons())
        m.sizeGlyph = CSize(m.sizeGlyph.cx * 2, m.sizeGlyph.cy * 2);
    return m;
}
} // namespace

CCustomizeButton::CCustomizeButton()
{
    Initialize();
}

CCustomizeButton::CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText)
{
    Initialize();
    m_iCustomizeCmdId = iCustomizeCmdId;
    m_strCustomizeText = strCustomizeText;
}

CCustomizeButton::~CCustomizeButton() {}

void CCustomizeButton::Initialize()
{
    m_iCustomizeCmdId = 0;
    m_pWndParentToolbar = NULL;
    m_bIsEmpty = FALSE;
    m_bIsPipeStyle = TRUE;
    m_sizeExtra = CSize(0, 0);
    m_bIsExtraSize = TRUE;
    m_bOnRebar = FALSE;
    m_bMenuRightAlign = TRUE;
}

void CCustomizeButton::CopyFrom(const CQVTPToolbarButton& src)
{
    CQVTPToolbarMenuButton::CopyFrom(src);
    const CCustomizeButton* pSrc = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CQVTPToolbarButton*>(&src));
    if (pSrc == NULL)
        return;
    m_iCustomizeCmdId = pSrc->m_iCustomizeCmdId;
    m_strCustomizeText = pSrc->m_strCustomizeText;
    m_bIsEmpty = pSrc->m_bIsEmpty;
    m_bIsExtraSize = pSrc->m_bIsExtraSize;
    m_bMenuRightAlign = pSrc->m_bMenuRightAlign;
}

void CCustomizeButton::SetParentBar(CWnd* pWndParent)
{
    CQVTPToolbarMenuButton::SetParentBar(pWndParent);
    m_pWndParentToolbar = DYNAMIC_DOWNCAST(CQVTPToolBar, pWndParent);
    m_bText = FALSE;
    m_bIsEmpty = FALSE;
    CWnd* pBarParent = m_pWndParentToolbar != NULL && m_pWndParentToolbar->GetSafeHwnd() != NULL
                           ? m_pWndParentToolbar->GetParent()
                           : NULL;
    m_bOnRebar = pBarParent != NULL && pBarParent->IsKindOf(RUNTIME_CLASS(CReBar));
}

void CCustomizeButton::OnCancelMode()
{
    CQVTPToolbarMenuButton::OnCancelMode();
    if (m_sizeExtra != CSize(0, 0) && m_pWndParentToolbar != NULL && m_pWndParentToolbar->GetSafeHwnd() != NULL)
    {
        CRect rect = m_rect;
        rect.right += 10 + m_sizeExtra.cx;
        rect.bottom += 10 + m_sizeExtra.cy;
        m_pWndParentToolbar->InvalidateRect(rect);
    }
}

SIZE CCustomizeButton::CalcButtonSize(CDC* /*pDC*/, CSize sizeDefault, BOOL bHorz)
{
    if (m_bIsEmpty)
        return CSize(0, 0);
    if (m_strText.IsEmpty())
        m_strText.LoadString(kToolbarOptionsTextId);
    // No options button on a floating bar.
    if (m_pWndParentToolbar != NULL && m_pWndParentToolbar->IsFloating())
        return CSize(0, 0);
    const ChevronMetrics m = Metrics();
    if (bHorz)
        return CSize(m.sizeGlyph.cx + 2 * m.nMargin, sizeDefault.cy);
    return CSize(sizeDefault.cx, 2 * m.nMargin + m.sizeGlyph.cy);
}

void CCustomizeButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* /*pImages*/, BOOL bHorz,
                                  BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                  BOOL /*bGrayDisabledButtons*/)
{
    if (m_bIsHidden)
        return;
    m_bIsPipeStyle = TRUE;
    m_bHorz = bHorz;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    const COLORREF clrText = pTheme->GetToolbarButtonTextColor(this, bHighlight ? StateHighlighted : StateNormal);
    const int nGlyphState = (GetRValue(clrText) > 192 && GetGValue(clrText) > 192 && GetBValue(clrText) > 192)
                                ? CQVTPMenuGlyphs::ImageWhite
                                : CQVTPMenuGlyphs::ImageBlack;

    FillInterior(pDC, rect, bHighlight);

    const ChevronMetrics m = Metrics();
    // The customize arrow at the bottom (left on a vertical bar), the more-buttons sign at
    // the top (right).
    CRect rectCustomize = rect, rectMore = rect;
    if (bHorz)
    {
        rectCustomize.top = rect.bottom - (2 * m.nMargin + m.sizeGlyph.cy);
        rectMore.bottom = rect.top + 2 * m.nMargin + m.sizeGlyph.cy;
    }
    else
    {
        rectCustomize.right = rect.left + 2 * m.nMargin + m.sizeGlyph.cx;
        rectMore.left = rect.right - (2 * m.nMargin + m.sizeGlyph.cx);
    }
    const BOOL bPressed = (m_nStyle & StylePressed) != 0;
    if (bPressed && !bCustomizeMode)
    {
        rectCustomize.OffsetRect(1, 1);
        rectMore.OffsetRect(1, 1);
    }
    const CSize sizeGlyph = CQVTPToolBar::IsLargeIcons() ? m.sizeGlyph : CSize(0, 0);
    if (m_iCustomizeCmdId > 0)
        CQVTPMenuGlyphs::DrawCentered(pDC, bHorz ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowLeft,
                                      rectCustomize, nGlyphState, sizeGlyph);
    if (!m_lstInvisibleButtons.IsEmpty())
        CQVTPMenuGlyphs::DrawCentered(pDC, bHorz ? CQVTPMenuGlyphs::IdMoreButtons : CQVTPMenuGlyphs::IdArrowShowAll,
                                      rectMore, nGlyphState, sizeGlyph);

    if (bCustomizeMode || !bDrawBorder)
        return;
    if (bPressed)
        pTheme->OnDrawButtonBorder(pDC, this, rect, StatePressed);
    else if (bHighlight && (m_nStyle & (StyleDisabled | StyleChecked)) == 0)
        pTheme->OnDrawButtonBorder(pDC, this, rect, StateHighlighted);
}
