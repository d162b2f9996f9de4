// The tag cloud: sorting, weight levels and their fonts, the row flow, drawing, input,
// clicks and screen-reader answers.
#include "QVTPTagCloud.h"
#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualsSupport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// Lays out weighted text labels in rows, larger fonts for heavier weights, and reports clicks on
// them to the window that owns or contains the host. The cloud owns its tags in m_lstAll, while
// m_lstDisplay holds the same pointers in sort order and drives layout, hit testing, keyboard
// movement and accessible child numbers. Setters mostly just mark order, levels or layout as
// stale; the next OnDraw brings them up to date in RecalcLayout. Mouse, keyboard and screen-reader
// activation all end in FireClickEvent, which posts a message.
IMPLEMENT_DYNAMIC(CQVTPTagCloudElement, CObject)
IMPLEMENT_DYNCREATE(CQVTPTagCloud, CQVTPBaseVisualObject)

namespace
{
// Markers of a weight range not computed yet.
const double kNoMinWeight = DBL_MAX;
const double kNoMaxWeight = DBL_MIN;

} // namespace

// ---- tags ----------------------------------------------------------------------------------

CQVTPTagCloudElement::CQVTPTagCloudElement(const CString& strLabel, double dblWeight, const CQVTPColor& clrText,
                                           const CQVTPBrush& brFill, const CQVTPColor& clrBorder)
    : m_pOwner(NULL), m_dblWeight(dblWeight), m_nLevel(-1), m_strLabel(strLabel), m_clrText(clrText),
      m_brFill(brFill), m_clrBorder(clrBorder), m_dblTextHeight(0.0)
{
}

// Paints the fill, then the text, then the border. The cell m_rect may be taller than the text
// needs because a row shares one height, so the box is built from m_dblTextHeight and centred in
// the cell. With margins of 5 and text of 40 x 16 the cell is 50 x 26 and the box 45 x 21; in a
// row 36 high the box starts 7.5 below the top.
void CQVTPTagCloudElement::OnDraw(CQVTPTagCloud* pCloud, CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf,
                                  BOOL bPressed, BOOL bHot)
{
    if (m_rect.IsRectEmpty() || m_strLabel.IsEmpty() || pCloud == NULL)
        return;
    const double hM = pCloud->GetHorzMargin();
    const double vM = pCloud->GetVertMargin();
    const double boxHeight = m_dblTextHeight + vM;
    const double top = (m_rect.top + m_rect.bottom) / 2.0 - boxHeight / 2.0;
    const CQVTPRect rectBox(m_rect.left + hM / 2.0, top, m_rect.right - hM / 2.0, top + boxHeight);
    if (!m_brFill.IsEmpty())
        pGM->FillRectangle(rectBox, m_brFill);

    CQVTPRect rectText = m_rect;
    rectText.DeflateRect(hM, vM);
    CQVTPColor clr;
    // Pressed, hot and focused tags look the same. A colour set on the tag itself wins, and an
    // empty one falls back to the cloud's.
    if (bPressed || bHot || pCloud->GetFocused() == this)
        clr = m_clrHighlighted.IsEmpty() ? pCloud->GetHighlightedTextColor() : m_clrHighlighted;
    else
        clr = m_clrText.IsEmpty() ? pCloud->GetTextColor() : m_clrText;
    pGM->DrawText(m_strLabel, rectText, tf, CQVTPBrush(clr, 1.0));
    if (!m_clrBorder.IsEmpty())
        pGM->DrawRectangle(rectBox, CQVTPBrush(m_clrBorder, 1.0), 1.0);
}

// ---- the cloud: model ----------------------------------------------------------------------

CQVTPTagCloud::CQVTPTagCloud(CQVTPVisualContainer* pContainer)
    : CQVTPBaseVisualObject(pContainer), m_nSortOrder(SORT_NONE), m_bSortDescending(FALSE), m_nMaxWeight(5),
      m_bLevelsDirty(TRUE), m_bOrderDirty(FALSE), m_dblMinWeight(kNoMinWeight), m_dblMaxWeightValue(kNoMaxWeight),
      m_dblFontSizeStep(0.0), m_pHot(NULL), m_pPressed(NULL), m_pFocused(NULL), m_dblHorzMargin(5.0),
      m_dblHorzMarginOriginal(5.0), m_dblVertMargin(5.0), m_dblVertMarginOriginal(5.0),
      m_brFill(CQVTPColor(1, 1, 1, 1), 1.0), m_clrText(0, 0, 0, 1),
      m_clrHighlighted(70 / 255.0, 130 / 255.0, 180 / 255.0, 1.0)
{
    LOGFONT lf = {};
    if (qvtpGlobalData.FontRegular.GetSafeHandle() != NULL)
        qvtpGlobalData.FontRegular.GetLogFont(&lf);
    // The base size is twice the regular font's. Without that font lf stays zeroed and the height
    // remains 0.
    lf.lfHeight *= 2;
    m_TextFormat.CreateFromLogFont(lf);
    m_TextFormat.m_nTextAlignment = 2;
    m_TextFormat.m_nTextVertAlignment = 2;
    m_bIsInteractiveMode = TRUE;
    // Must come after m_TextFormat is set up, because it builds the fonts of the levels from it.
    // It also makes sure that m_arFormats is never empty when layout and drawing index it.
    SetMaxWeight(5);
}

CQVTPTagCloud::~CQVTPTagCloud()
{
    RemoveAll();
}

// The cloud takes ownership and deletes the tag in RemoveAll, so a tag must come from new and be
// added once. The tag goes straight to its sorted place; if a sort change is still pending,
// RecalcLayout rebuilds the whole display list anyway.
void CQVTPTagCloud::AddElement(CQVTPTagCloudElement* pElem)
{
    if (pElem == NULL)
        return;
    pElem->m_pOwner = this;
    m_lstAll.Add(pElem);
    InsertSorted(pElem);
    m_dblMinWeight = std::min(m_dblMinWeight, pElem->m_dblWeight);
    m_dblMaxWeightValue = std::max(m_dblMaxWeightValue, pElem->m_dblWeight);
    SetDirty(TRUE, FALSE);
    // A new lowest or highest weight moves the limits of all levels, so every tag is graded again
    // at the next layout.
    m_bLevelsDirty = TRUE;
}

void CQVTPTagCloud::RemoveAll()
{
    for (INT_PTR i = 0; i < m_lstAll.GetSize(); i++)
        delete m_lstAll[i];
    m_lstAll.RemoveAll();
    // The display list shares the pointers just deleted, and the hot, pressed and focused tags are
    // pointers into the same set. All of them must be dropped together with m_lstAll.
    m_lstDisplay.RemoveAll();
    m_dblMinWeight = kNoMinWeight;
    m_dblMaxWeightValue = kNoMaxWeight;
    m_pHot = m_pPressed = m_pFocused = NULL;
    SetDirty(TRUE, FALSE);
}

// The sorting itself waits for RecalcLayout, so several changes in a row cost one rebuild. Both
// flags are needed: m_bOrderDirty asks for the new order, and the general dirty flag makes OnDraw
// run the layout at all.
void CQVTPTagCloud::SetSortOrder(int nOrder)
{
    if (nOrder == m_nSortOrder)
        return;
    m_nSortOrder = nOrder;
    m_bOrderDirty = TRUE;
    SetDirty(TRUE, FALSE);
}

void CQVTPTagCloud::SetSortDescending(BOOL bSet)
{
    if (bSet == m_bSortDescending)
        return;
    m_bSortDescending = bSet;
    m_bOrderDirty = TRUE;
    SetDirty(TRUE, FALSE);
}

// The count is held between 1 and MAX_WEIGHT_LEVELS. Fonts are rebuilt at once and the tags
// regraded later, since both depend on the number of levels.
void CQVTPTagCloud::SetMaxWeight(int nLevels)
{
    // No level would leave the tags without a font.
    m_nMaxWeight = std::min(std::max(1, nLevels), (int)MAX_WEIGHT_LEVELS);
    RebuildTextFormats();
    m_bLevelsDirty = TRUE;
}

// A step of 0 means that the step is derived from the base size and the number of levels.
void CQVTPTagCloud::SetFontSizeStep(double dblStep)
{
    m_dblFontSizeStep = dblStep;
    RebuildTextFormats();
}

void CQVTPTagCloud::SetTextFormat(const CQVTPTextFormat& tf)
{
    m_TextFormat.CopyFrom(tf);
    RebuildTextFormats();
}

// Sets the working margin and the unscaled original alike. OnScaleRatioChanged later computes the
// working value from the original.
void CQVTPTagCloud::SetHorzMargin(double dbl)
{
    m_dblHorzMargin = m_dblHorzMarginOriginal = dbl;
    SetDirty(TRUE, FALSE);
}

void CQVTPTagCloud::SetVertMargin(double dbl)
{
    m_dblVertMargin = m_dblVertMarginOriginal = dbl;
    SetDirty(TRUE, FALSE);
}

// Colours do not affect positions, so this and SetTextColor repaint without marking the layout as
// stale.
void CQVTPTagCloud::SetFillBrush(const CQVTPBrush& brush)
{
    m_brFill = brush;
    Redraw();
}

void CQVTPTagCloud::SetTextColor(const CQVTPColor& clr)
{
    m_clrText = clr;
    Redraw();
}

void CQVTPTagCloud::SetRect(const CQVTPRect& rect, BOOL bRedraw)
{
    // Marked before the base call, so that if the call repaints at once, the tags are laid out for
    // the new rectangle.
    SetDirty(TRUE, FALSE);
    CQVTPBaseVisualObject::SetRect(rect, bRedraw);
}

// Labels compare without regard to case. Any order other than SORT_BY_LABEL compares weights;
// SORT_NONE does not get here because InsertSorted handles it first.
int CQVTPTagCloud::Compare(const CQVTPTagCloudElement* a, const CQVTPTagCloudElement* b) const
{
    if (m_nSortOrder == SORT_BY_LABEL)
        return a->m_strLabel.CompareNoCase(b->m_strLabel);
    if (a->m_dblWeight < b->m_dblWeight)
        return -1;
    return a->m_dblWeight > b->m_dblWeight ? 1 : 0;
}

// Puts one tag in its place in a list that is already sorted. Ascending, it goes before the first
// greater tag, so equal tags keep the order in which they were added.
void CQVTPTagCloud::InsertSorted(CQVTPTagCloudElement* pElem)
{
    if (m_nSortOrder == SORT_NONE)
    {
        m_lstDisplay.Add(pElem);
        return;
    }
    if (!m_bSortDescending)
    {
        for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
        {
            if (Compare(m_lstDisplay[i], pElem) > 0)
            {
                m_lstDisplay.InsertAt(i, pElem);
                return;
            }
        }
        m_lstDisplay.Add(pElem);
        return;
    }
    // Searches from the end for the last greater tag and inserts behind it, so a new tag lands
    // before its equals. Adding a second 5 to 9, 5, 3 gives 9, new 5, old 5, 3, the exact reverse
    // of what ascending order gives.
    for (INT_PTR i = m_lstDisplay.GetSize() - 1; i >= 0; i--)
    {
        if (Compare(m_lstDisplay[i], pElem) > 0)
        {
            m_lstDisplay.InsertAt(i + 1, pElem);
            return;
        }
    }
    m_lstDisplay.InsertAt(0, pElem);
}

// Makes one font per level around the base size, which goes to level n / 2. A base of 30 with 5
// levels and no set step gives d = 6 and the sizes 18, 24, 30, 36, 42. With 4 levels the base sits
// at level 2, with two smaller sizes and one larger.
void CQVTPTagCloud::RebuildTextFormats()
{
    const int n = m_nMaxWeight;
    const float s = m_TextFormat.m_fSize;
    double d = m_dblFontSizeStep;
    if (d != 0.0)
    {
        // For a negative base size the step is turned round, so that higher levels still grow in
        // magnitude: -30 with a step of 2 gives -26 up to -34. The derived step below needs no
        // such turn because it takes its sign from s.
        if (s < 0.0f)
            d = -d;
    }
    else
        d = (double)s / (double)n;
    // Clearing first makes resize build each entry anew, so no font from the previous set is
    // reused.
    m_arFormats.clear();
    m_arFormats.resize(n);
    for (int i = 0; i < n; i++)
    {
        CQVTPTextFormat& tf = m_arFormats[i];
        tf.Create(m_TextFormat.m_strFamily, (float)((i - n / 2) * d + s), m_TextFormat.m_nWeight,
                  m_TextFormat.m_nStyle, m_TextFormat.GetFontLocale());
        // Create takes just family, size, weight, style and locale; the remaining settings have to
        // be carried over by hand or the levels would lose them.
        tf.m_nTextAlignment = m_TextFormat.m_nTextAlignment;
        tf.m_nTextVertAlignment = m_TextFormat.m_nTextVertAlignment;
        tf.m_bUnderline = m_TextFormat.m_bUnderline;
        tf.m_bStrikethrough = m_TextFormat.m_bStrikethrough;
        tf.m_bFromFontHeight = m_TextFormat.m_bFromFontHeight;
    }
    SetDirty(TRUE, FALSE);
}

// Cuts the range from the lowest to the highest weight into n equal parts and numbers them from 0.
// For weights from 1 to 11 and 5 levels each part is 2 wide: a weight of 6 gives 2.5, cut to level
// 2. The highest weight gives exactly 5 and is brought back to level 4 by the clamp.
void CQVTPTagCloud::ComputeLevels()
{
    if (m_dblMinWeight == kNoMinWeight || m_dblMaxWeightValue == kNoMaxWeight)
    {
        m_dblMinWeight = kNoMinWeight;
        m_dblMaxWeightValue = kNoMaxWeight;
        for (INT_PTR i = 0; i < m_lstAll.GetSize(); i++)
        {
            m_dblMinWeight = std::min(m_dblMinWeight, m_lstAll[i]->m_dblWeight);
            m_dblMaxWeightValue = std::max(m_dblMaxWeightValue, m_lstAll[i]->m_dblWeight);
        }
    }
    const int n = std::max(1, m_nMaxWeight);
    const double w = (m_dblMaxWeightValue - m_dblMinWeight) / n;
    for (INT_PTR i = 0; i < m_lstAll.GetSize(); i++)
    {
        int level = 1; // equal weights sit one level above the smallest
        if (w != 0.0)
            level = (int)std::trunc((m_lstAll[i]->m_dblWeight - m_dblMinWeight) / w);
        // One level (or equal weights with one level) has no level 1: stay inside the fonts.
        m_lstAll[i]->m_nLevel = std::max(0, std::min(n - 1, level));
    }
}

// ---- layout and drawing --------------------------------------------------------------------

void CQVTPTagCloud::RecalcLayout(CQVTPGraphicsManager* pGM)
{
    if (m_lstAll.GetSize() == 0 || pGM == NULL)
        return;
    // Order and levels come before the placing loop: the first decides which tag follows which,
    // the second picks the font each tag is measured with.
    if (m_bOrderDirty)
    {
        m_lstDisplay.RemoveAll();
        for (INT_PTR i = 0; i < m_lstAll.GetSize(); i++)
            InsertSorted(m_lstAll[i]);
        m_bOrderDirty = FALSE;
    }
    if (m_bLevelsDirty)
    {
        ComputeLevels();
        m_bLevelsDirty = FALSE;
    }

    const double hM = m_dblHorzMargin, vM = m_dblVertMargin;
    const double x0 = m_rect.left + hM;
    const double xLimit = m_rect.right - hM;
    double y = m_rect.top + vM;
    double x = x0;
    double rowHeight = 0.0;
    INT_PTR nRowStart = 0;
    // Gives the tags of a finished row one common height, known only once the row's last tag has
    // been measured. Tags with an empty rectangle are skipped so that they stay hidden.
    auto closeRow = [&](INT_PTR nEnd) {
        for (INT_PTR j = nRowStart; j < nEnd; j++)
        {
            CQVTPRect& r = m_lstDisplay[j]->m_rect;
            if (!r.IsRectEmpty())
                r.bottom = r.top + rowHeight;
        }
    };
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
    {
        CQVTPTagCloudElement* pElem = m_lstDisplay[i];
        // OnDraw picks the font with the same clamp. The two must agree, or text would be drawn in
        // a different size from the one measured.
        const int level = std::max(0, std::min((int)m_arFormats.size() - 1, pElem->m_nLevel));
        const CQVTPSize size = pGM->GetTextSize(pElem->m_strLabel, m_arFormats[level], 0.0, FALSE);
        pElem->m_dblTextHeight = size.cy;
        const double cw = size.cx + 2 * hM, ch = size.cy + 2 * vM;
        // A row height above 0 means that the row already holds a tag. Without that test, a tag
        // wider than the cloud would first leave an empty row behind. In a cloud 200 wide with
        // margins of 5, cells of 90 and 80 reach x = 175; a third of 60 would end at 235, past the
        // limit of 195, and starts a new row.
        if (rowHeight > 0.0 && x + cw > xLimit)
        {
            closeRow(i);
            y += rowHeight;
            x = x0;
            nRowStart = i;
            rowHeight = 0.0;
        }
        // A tag that would cross the bottom edge gets an empty rectangle, which hides it from
        // drawing and from HitTest. It stays in the display list, so the keyboard and the child
        // numbers still count it.
        if (y + ch <= m_rect.bottom)
            pElem->m_rect = CQVTPRect(x, y, x + cw, y + ch);
        else
            pElem->m_rect.SetRectEmpty();
        rowHeight = std::max(rowHeight, ch);
        x += cw;
    }
    closeRow(m_lstDisplay.GetSize());
}

void CQVTPTagCloud::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags)
{
    if (pGM == NULL)
        return;
    // The layout needs a graphics manager to measure text, so it is put off until painting. It
    // runs before the pass test below, so a pass that draws nothing here still leaves positions up
    // to date.
    if (m_bIsDirty)
    {
        RecalcLayout(pGM);
        SetDirty(FALSE, FALSE);
    }
    if ((dwFlags & DRAW_DYNAMIC) == 0)
        return;
    pGM->FillRectangle(m_rect, m_brFill);
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
    {
        CQVTPTagCloudElement* pElem = m_lstDisplay[i];
        // Tags outside the clip rectangle are skipped, which keeps the single-tag repaints of
        // RedrawElement cheap.
        if (!Overlaps(pElem->m_rect, rectClip))
            continue;
        const int level = std::max(0, std::min((int)m_arFormats.size() - 1, pElem->m_nLevel));
        pElem->OnDraw(this, pGM, m_arFormats[level], pElem == m_pPressed, pElem == m_pHot);
    }
}

// ---- input ---------------------------------------------------------------------------------

CQVTPTagCloudElement* CQVTPTagCloud::HitTest(const CQVTPPoint& pt) const
{
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
    {
        const CQVTPRect& r = m_lstDisplay[i]->m_rect;
        if (!r.IsRectEmpty() && r.PtInRect(pt))
            return m_lstDisplay[i];
    }
    return NULL;
}

// Accepts NULL, so callers can pass the old and the new tag without checking whether either
// exists. The repaint happens before the call returns, so state such as m_pHot must be changed
// first.
void CQVTPTagCloud::RedrawElement(CQVTPTagCloudElement* pElem)
{
    if (pElem == NULL || !HasOwnerWindow())
        return;
    CRect rect = (CRect)pElem->m_rect;
    m_pWndOwner->RedrawWindow(rect, NULL, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// Remembers the tag under the button, or NULL, which also discards an earlier press. The result is
// FALSE even when a tag was hit.
BOOL CQVTPTagCloud::OnMouseDown(int nButton, const CQVTPPoint& pt)
{
    if (nButton != 0 || CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    m_pPressed = HitTest(pt);
    return FALSE;
}

void CQVTPTagCloud::OnMouseUp(int nButton, const CQVTPPoint& /*pt*/)
{
    if (nButton != 0)
        return;
    // A click needs press and release on the same tag. The release is judged by m_pHot, which
    // OnMouseMove keeps current, and not by the point passed in. Dragging from one tag to another
    // therefore clicks neither.
    CQVTPTagCloudElement* pClicked = m_pHot != NULL && m_pHot == m_pPressed ? m_pHot : NULL;
    // Cleared before the repaint below so that the tag is drawn in its normal colour again, unless
    // it has the focus. It turns hot again at the next mouse move.
    m_pHot = m_pPressed = NULL;
    if (pClicked != NULL)
    {
        RedrawElement(pClicked);
        FireClickEvent(pClicked);
    }
}

// Moves within one tag end early, so a repaint happens only when the pointer enters or leaves a
// tag. While a popup menu is open the hot tag is frozen.
void CQVTPTagCloud::OnMouseMove(const CQVTPPoint& pt)
{
    if (CQVTPPopupMenu::GetActiveMenu() != NULL)
        return;
    CQVTPTagCloudElement* pHot = HitTest(pt);
    if (pHot == m_pHot)
        return;
    CQVTPTagCloudElement* pOld = m_pHot;
    m_pHot = pHot;
    RedrawElement(pOld);
    RedrawElement(pHot);
}

// Only the hot tag is dropped. A press is kept, so leaving with the button down, coming back and
// releasing on the same tag still counts as a click.
void CQVTPTagCloud::OnMouseLeave()
{
    CQVTPTagCloudElement* pOld = m_pHot;
    m_pHot = NULL;
    RedrawElement(pOld);
}

void CQVTPTagCloud::OnCancelMode()
{
    OnMouseLeave();
}

BOOL CQVTPTagCloud::OnSetMouseCursor(const CQVTPPoint& pt)
{
    if (CQVTPPopupMenu::GetActiveMenu() == NULL && HitTest(pt) != NULL)
    {
        ::SetCursor(qvtpGlobalData.LoadHandCursor());
        return TRUE;
    }
    return CQVTPBaseVisualObject::OnSetMouseCursor(pt);
}

BOOL CQVTPTagCloud::OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr)
{
    if (CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    CQVTPTagCloudElement* pElem = HitTest(pt);
    if (pElem == NULL)
        return FALSE;
    // The weight is printed with six decimals, such as "News: 3.500000".
    strToolTip.Format(L"%s: %lf", (LPCTSTR)pElem->m_strLabel, pElem->m_dblWeight);
    strDescr.Empty();
    return TRUE;
}

// Moves the focus through the display order and wraps at both ends. With three tags and none
// focused, Right goes to the first and Left to the last; from the last, Right returns to the
// first. Return and Space click the focused tag.
BOOL CQVTPTagCloud::OnKeyboardDown(UINT nChar, BOOL /*bShift*/, BOOL /*bCtrl*/)
{
    const INT_PTR n = m_lstDisplay.GetSize();
    if (n == 0)
        return FALSE;
    INT_PTR nFocus = -1;
    for (INT_PTR i = 0; i < n; i++)
        if (m_lstDisplay[i] == m_pFocused)
            nFocus = i;

    CQVTPTagCloudElement* pNew = m_pFocused;
    switch (nChar)
    {
    case VK_RETURN:
    case VK_SPACE:
        if (m_pFocused == NULL)
            return FALSE;
        FireClickEvent(m_pFocused);
        return TRUE;
    case VK_LEFT:
    case VK_UP:
        pNew = nFocus <= 0 ? m_lstDisplay[n - 1] : m_lstDisplay[nFocus - 1];
        break;
    case VK_RIGHT:
    case VK_DOWN:
        pNew = nFocus < 0 || nFocus == n - 1 ? m_lstDisplay[0] : m_lstDisplay[nFocus + 1];
        break;
    case VK_HOME:
        pNew = m_lstDisplay[0];
        break;
    case VK_END:
        pNew = m_lstDisplay[n - 1];
        break;
    default:
        return FALSE;
    }
    // No movement, such as Home on the first tag or an arrow in a cloud of one focused tag, is
    // reported as unhandled.
    if (pNew == m_pFocused)
        return FALSE;
    CQVTPTagCloudElement* pOld = m_pFocused;
    m_pFocused = pNew;
    RedrawElement(pOld);
    RedrawElement(pNew);
    return TRUE;
}

void CQVTPTagCloud::OnScaleRatioChanged(const CQVTPSize& /*sizeScaleRatioOld*/)
{
    m_TextFormat.Scale(m_sizeScaleRatio.cy);
    RebuildTextFormats();
    // Margins are computed from the unscaled originals so that successive changes do not pile up:
    // 5 becomes 7.5 at a ratio of 1.5 and then 10 at 2.0, not 15.
    m_dblHorzMargin = m_dblHorzMarginOriginal * m_sizeScaleRatio.cx;
    m_dblVertMargin = m_dblVertMarginOriginal * m_sizeScaleRatio.cy;
    SetDirty(TRUE, FALSE);
}

// The message goes to the window's owner or, failing that, to its parent, and carries the cloud's
// ID and the tag pointer. It is posted, so the handler runs later, and the tag must still exist by
// then: a RemoveAll in between leaves the pointer dangling.
void CQVTPTagCloud::FireClickEvent(CQVTPTagCloudElement* pElem)
{
    if (!HasOwnerWindow())
        return;
    HWND hOwner = m_pWndOwner->GetSafeHwnd();
    HWND hTarget = ::GetWindow(hOwner, GW_OWNER);
    if (hTarget == NULL)
        hTarget = ::GetParent(hOwner);
    if (hTarget != NULL && ::IsWindow(hTarget))
        ::PostMessage(hTarget, QVTM_ON_CLICK_TAG_CLOUD, (WPARAM)GetID(), (LPARAM)pElem);
}

// ---- accessibility -------------------------------------------------------------------------

CQVTPTagCloudElement* CQVTPTagCloud::ElementFromChild(const VARIANT& varChild) const
{
    if (varChild.vt != VT_I4 || varChild.lVal < 1 || varChild.lVal > m_lstDisplay.GetSize())
        return NULL;
    return m_lstDisplay[varChild.lVal - 1];
}

// The reverse of ElementFromChild. A tag that is not found, or NULL, gives 0, which callers can
// pass on as CHILDID_SELF.
int CQVTPTagCloud::ChildOf(const CQVTPTagCloudElement* pElem) const
{
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
        if (m_lstDisplay[i] == pElem)
            return (int)i + 1;
    return 0;
}

HRESULT CQVTPTagCloud::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = (long)m_lstDisplay.GetSize();
    return S_OK;
}

HRESULT CQVTPTagCloud::get_accChild(VARIANT, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL)
        return E_INVALIDARG;
    *ppdispChild = NULL;
    // Tags have no accessible object of their own. This answer tells the client to ask the cloud
    // about them by child number.
    return S_FALSE;
}

HRESULT CQVTPTagCloud::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF)
    {
        // The cloud's own name comes first, then the text of its window, then a fixed one.
        CString str = m_strName;
        if (str.IsEmpty())
            m_pWndOwner->GetWindowText(str);
        if (str.IsEmpty())
            str = L"Tag Cloud";
        return PutText(str, pszName);
    }
    CQVTPTagCloudElement* pElem = ElementFromChild(varChild);
    return pElem != NULL ? PutText(pElem->m_strLabel, pszName) : S_FALSE;
}

HRESULT CQVTPTagCloud::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    // Only tags have a value, their weight as text; the cloud itself gives S_FALSE because 0 is no
    // valid tag number.
    CQVTPTagCloudElement* pElem = ElementFromChild(varChild);
    if (pElem == NULL)
        return S_FALSE;
    CString str;
    str.Format(L"%f", pElem->m_dblWeight);
    return PutText(str, pszValue);
}

HRESULT CQVTPTagCloud::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = varChild.lVal == CHILDID_SELF ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CQVTPTagCloud::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    pvarState->vt = VT_I4;
    // The cloud itself reports no state bits; those below are for its children.
    pvarState->lVal = 0;
    if (varChild.lVal != CHILDID_SELF)
    {
        pvarState->lVal = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (m_bIsSelected)
            pvarState->lVal |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    }
    return S_OK;
}

HRESULT CQVTPTagCloud::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow() || ElementFromChild(varChild) == NULL)
        return S_FALSE;
    return PutText(L"Open", pszDefaultAction);
}

HRESULT CQVTPTagCloud::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    CRect rect;
    // For the cloud the whole host window is reported, already in screen coordinates. Tag
    // rectangles are in client coordinates and have to be converted.
    if (varChild.lVal == CHILDID_SELF)
        m_pWndOwner->GetWindowRect(&rect);
    else
    {
        CQVTPTagCloudElement* pElem = ElementFromChild(varChild);
        if (pElem == NULL)
            return S_FALSE;
        rect = (CRect)pElem->m_rect;
        m_pWndOwner->ClientToScreen(&rect);
    }
    return QVTPAcc::PutLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CQVTPTagCloud::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    m_pWndOwner->ScreenToClient(&pt);
    pvarChild->vt = VT_I4;
    // A point on no tag makes ChildOf return 0, so the answer is then the cloud itself.
    pvarChild->lVal = ChildOf(HitTest(CQVTPPoint(pt.x, pt.y)));
    return S_OK;
}

HRESULT CQVTPTagCloud::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CQVTPTagCloudElement* pElem = ElementFromChild(varChild);
    if (pElem == NULL)
        return S_FALSE;
    // Takes the same route as a mouse click. S_OK means that the tag was found; with no owner
    // window nothing is posted.
    FireClickEvent(pElem);
    return S_OK;
}
