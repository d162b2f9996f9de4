// A panel in a gallery's drop-down: the icons and captions flowing in a scrolling palette
// area between a top and a bottom area of menu rows, its ideal size, its scrolling and its
// painting.
#include "QVTPRibbonElements.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonUndoButton.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"

namespace
{
// The unbounded height a measuring call lays out in.
const int kUnboundedHeight = 32676;
// The width a menu bar measures its panel with.
const int kTrialWidth = 32767;
// Gap between the palette and the bottom rows.
const int kMenuAreaGap = 4;

using ElementArray = CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>;

BOOL IsPaletteIcon(const CQVTPBaseRibbonElement* pElement)
{
    return pElement->IsKindOf(RUNTIME_CLASS(CQVTPRibbonPaletteIcon));
}

BOOL IsPaletteLabel(const CQVTPBaseRibbonElement* pElement)
{
    return pElement->IsKindOf(RUNTIME_CLASS(CQVTPRibbonLabel));
}

// Defined by exclusion: any element that is neither icon nor caption is laid out and drawn as a
// row, so a new element class lands here unless it derives from one of those two.
BOOL IsMenuItem(const CQVTPBaseRibbonElement* pElement)
{
    return !IsPaletteIcon(pElement) && !IsPaletteLabel(pElement);
}

// A row above the icons. The drop-down shows copies, which do not carry the flag: the
// gallery's own sub-item answers for them.
BOOL IsTopItem(const CQVTPBaseRibbonElement* pElement)
{
    const CQVTPBaseRibbonElement* pOriginal = pElement->GetOriginal();
    return pElement->m_bIsOnTop || (pOriginal != NULL && pOriginal->m_bIsOnTop);
}

// A menu row measures itself as text beside its small image.
void PrepareMenuItem(CDC* pDC, CQVTPBaseRibbonElement* pElement)
{
    pElement->CalcTextLayout(pDC);
    pElement->ShrinkOneStep(TRUE);
    if (pElement->GetImageSize(FALSE) == CSize(0, 0))
        pElement->ShrinkOneStep(FALSE);
    pElement->SetTextBesideImage(TRUE);
}

// A DC of the ribbon bar with its font (the screen and the toolkit's font without a bar).
class CBarFontDC
{
public:
    explicit CBarFontDC(CQVTPRibbonBar* pBar)
        : m_dc(pBar != NULL && ((CWnd*)pBar)->GetSafeHwnd() != NULL ? (CWnd*)pBar : NULL)
    {
        HFONT hFont = m_dc.GetWindow() != NULL ? (HFONT)m_dc.GetWindow()->SendMessage(WM_GETFONT) : NULL;
        // The previous font is kept because the destructor must put it back before m_dc releases
        // the device context.
        m_pOldFont = m_dc.SelectObject(hFont != NULL ? CFont::FromHandle(hFont) : &qvtpGlobalData.FontRegular);
    }
    ~CBarFontDC() { m_dc.SelectObject(m_pOldFont); }
    // Lets callers write &dc and get a CDC* for the measuring calls instead of the address of this
    // wrapper.
    CDC* operator&() { return &m_dc; }

private:
    CClientDC m_dc;
    CFont* m_pOldFont;
};
} // namespace

// Lays out the drop-down in one of two ways. With m_bScrollInside the height is given: the bottom
// rows are pinned to the lower edge and the icons scroll in what is left. Otherwise the height
// grows with the icons and the bottom rows follow them. Then the neighbour flags of the icons are
// set and the scroll bar is placed, both of which need the final rectangles.
void CQVTPRibbonPanel::RepositionWithScroll(CDC* pDC, CRect rect)
{
    CQVTPRibbonPaletteButton* pGallery = m_pPaletteButton;
    if (rect == CRect(0, 0, 0, 0) || pGallery == NULL)
        return;
    // All positions below are computed unscrolled, and ScrollPalette moves the rectangles by
    // differences from this offset, so the two must start out together.
    m_nScrollOffset = 0;
    // The menu bar measures with an unbounded trial width: the palette is as wide as the
    // columns its gallery asked the bar for.
    if (m_pParentMenuBar != NULL && m_pParentMenuBar->m_nMinWidth > 0 && rect.Width() >= kTrialWidth)
        rect.right = rect.left + m_pParentMenuBar->m_nMinWidth;
    // A bottom of zero or less asks for a measurement: a rectangle with top 0 and bottom 0 is laid
    // out as if it were 32676 high.
    const BOOL bUnbounded = rect.bottom <= 0;
    if (bUnbounded)
        rect.bottom = rect.top + kUnboundedHeight;
    m_nXMargin = m_nYMargin = 0;
    const BOOL bShowScrollBar = !bUnbounded || pGallery->m_bMenuResize;
    // The bar's width is zero only for a measurement of a gallery whose menu can't be resized.
    const int m = bShowScrollBar ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;

    m_rect = rect;
    int nRight = rect.right;
    // With a bar of 17 and a rectangle 200 wide, an inside bar leaves 183 for icons in a panel of
    // 200; otherwise the icons keep 200 and the panel grows to 217.
    if (m_bScrollInside)
        nRight -= m;
    else
        m_rect.right += m;
    const int nPanelWidth = m_rect.Width();

    BOOL bHasTop = FALSE, bHasBottom = FALSE;
    for (int i = 0; i < GetElementCount(); i++)
        if (IsMenuItem(GetElement(i)))
            (IsTopItem(GetElement(i)) ? bHasTop : bHasBottom) = TRUE;

    int yIcons = rect.top;
    int L = rect.bottom;
    int nLastTopBottom = rect.top;
    int nItemHeight = 0;
    int nImageColumn = 0;
    m_rectMenuAreaTop = m_rect;
    m_rectMenuAreaBottom = m_rect;
    if (m_bScrollInside)
    {
        // The bottom rows are measured before any is placed, since their common top depends on the
        // sum. With the bottom at 400 and two rows of 22, the area starts at 356 and the palette
        // must end at L = 352.
        int S = 0;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pItem = GetElement(i);
            if (IsMenuItem(pItem) && !IsTopItem(pItem))
            {
                PrepareMenuItem(pDC, pItem);
                S += pItem->GetCurrentModeSize(pDC).cy;
            }
        }
        m_rectMenuAreaBottom.top = rect.bottom - S;
        L = m_rectMenuAreaBottom.top - kMenuAreaGap;
        int yTop = rect.top, yBottom = m_rectMenuAreaBottom.top;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pItem = GetElement(i);
            if (!IsMenuItem(pItem))
                continue;
            PrepareMenuItem(pDC, pItem);
            const int h = pItem->GetCurrentModeSize(pDC).cy;
            // The reference picks the running position of the area the row belongs to, so one loop
            // fills both areas and keeps the element order within each.
            int& y = IsTopItem(pItem) ? yTop : yBottom;
            pItem->m_rect.SetRect(rect.left, y, rect.left + nPanelWidth, y + h);
            y += h;
        }
        m_rectMenuAreaTop.bottom = yTop;
        nLastTopBottom = yTop;
        yIcons = yTop;
    }
    else
    {
        // In this mode the rows share the tallest height and the widest image column, so both have
        // to be known before the first row is placed.
        int nWidestImage = 0;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pItem = GetElement(i);
            if (!IsMenuItem(pItem))
                continue;
            PrepareMenuItem(pDC, pItem);
            nItemHeight = std::max<int>(nItemHeight, pItem->GetCurrentModeSize(pDC).cy);
            nWidestImage = std::max<int>(nWidestImage, pItem->GetImageSize(TRUE).cx);
        }
        nImageColumn = MenuImageColumn(nWidestImage);
        int y = rect.top;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pItem = GetElement(i);
            if (!IsMenuItem(pItem) || !IsTopItem(pItem))
                continue;
            // An element without size takes no room and gets an empty rectangle, which later code
            // reads as not shown.
            if (pItem->GetCurrentModeSize(pDC) == CSize(0, 0))
            {
                pItem->m_rect.SetRectEmpty();
                continue;
            }
            pItem->m_rect.SetRect(rect.left, y, rect.left + nPanelWidth, y + nItemHeight);
            pItem->m_nMenuImageColumn = nImageColumn;
            y += nItemHeight;
        }
        m_rectMenuAreaTop.bottom = y;
        nLastTopBottom = y;
        yIcons = y;
    }

    // Icons and captions flow in rows; menu rows are passed over.
    int x = rect.left, y = yIcons;
    int nRowBottom = yIcons;
    BOOL bAtStart = TRUE;
    // The panel starts out with no palette height; each icon or caption placed below pushes the
    // bottom down.
    if (!m_bScrollInside)
        m_rect.bottom = yIcons;
    const int nSpacing = pGallery->GetGroupSpacing();
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (IsPaletteIcon(pElement))
        {
            pElement->ShrinkOneStep(FALSE);
            CSize size = pElement->GetCurrentModeSize(pDC);
            // Without the side bar an icon takes the whole width, which puts one on each row.
            if (pGallery->m_bNoSideBar)
                size.cx = nPanelWidth;
            // The second test keeps an icon wider than the row at the row's start instead of
            // wrapping again and leaving a blank row. With 183 pixels and icons of 50, three fit
            // up to 150; the fourth would reach 200 and wraps.
            if (x + size.cx > nRight && x > rect.left)
            {
                x = rect.left;
                y += size.cy;
            }
            pElement->m_rect.SetRect(x, y, x + size.cx, y + size.cy);
            x += size.cx;
            nRowBottom = pElement->m_rect.bottom;
            bAtStart = FALSE;
        }
        else if (IsPaletteLabel(pElement))
        {
            // After icons, y is still the top of the unfinished row, so the caption must go below
            // that row's bottom. At the left edge y has already been moved on.
            if (x > rect.left)
                y = nRowBottom;
            if (i != 0)
                y++;
            if (!pElement->GetText().IsEmpty())
            {
                pElement->CalcTextLayout(pDC);
                const int t = pElement->GetCurrentModeSize(pDC).cy;
                pElement->m_rect.SetRect(rect.left, y, nRight, y + t);
                y += t + nSpacing;
                nRowBottom = pElement->m_rect.bottom;
                bAtStart = FALSE;
            }
            else
            {
                // A caption without text only separates groups: it adds the spacing, but not
                // before something has been placed.
                pElement->m_rect.SetRectEmpty();
                if (!bAtStart)
                    y += nSpacing;
            }
            // Icons after a caption begin a new row.
            x = rect.left;
        }
        else
            continue;
        if (!m_bScrollInside && !pElement->m_rect.IsRectEmpty())
            m_rect.bottom = nRowBottom;
    }
    // The palette may not grow past the rectangle it was given.
    if (!m_bScrollInside)
        m_rect.bottom = std::min<int>(m_rect.bottom, L);
    m_nFullWidth = nPanelWidth;

    // The bottom rows are added after the cap, so they extend the panel. If the palette ends at
    // 300, the area starts at 304, and two rows of 22 end the panel at 348.
    if (!m_bScrollInside && bHasBottom)
    {
        m_rectMenuAreaBottom = m_rect;
        m_rectMenuAreaBottom.top = m_rect.bottom + kMenuAreaGap;
        int yBottom = m_rectMenuAreaBottom.top;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pItem = GetElement(i);
            if (!IsMenuItem(pItem) || IsTopItem(pItem))
                continue;
            if (pItem->GetCurrentModeSize(pDC) == CSize(0, 0))
            {
                pItem->m_rect.SetRectEmpty();
                continue;
            }
            pItem->m_rect.SetRect(rect.left, yBottom, rect.left + nPanelWidth, yBottom + nItemHeight);
            pItem->m_nMenuImageColumn = nImageColumn;
            yBottom += nItemHeight;
        }
        m_rect.bottom = m_rectMenuAreaBottom.bottom = yBottom;
    }
    // Both areas were set up as copies of m_rect, so an unused one must be emptied here:
    // GetPaletteArea and DrawPaletteMenu test for emptiness to learn whether there are rows.
    if (!bHasBottom)
        m_rectMenuAreaBottom.SetRectEmpty();
    if (!bHasTop)
        m_rectMenuAreaTop.SetRectEmpty();

    // The themes frame a cell by its neighbours.
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, GetElement(i));
        if (pIcon == NULL)
            continue;
        pIcon->m_bIsFirstInRow = pIcon->m_bIsLastInRow = pIcon->m_bIsFirstInColumn = pIcon->m_bIsLastInColumn = FALSE;
        const CRect& r = pIcon->m_rect;
        if (r.IsRectEmpty())
            continue;
        const CPoint c = r.CenterPoint();
        // Each side is probed 2 pixels outside the icon, at its middle. Only icons count as
        // neighbours, so a caption with text directly above an icon leaves that icon the first in
        // its column.
        pIcon->m_bIsFirstInRow = FindPaletteIconAt(CPoint(r.left - 2, c.y)) == NULL;
        pIcon->m_bIsLastInRow = FindPaletteIconAt(CPoint(r.right + 2, c.y)) == NULL;
        pIcon->m_bIsFirstInColumn = FindPaletteIconAt(CPoint(c.x, r.top - 2)) == NULL;
        pIcon->m_bIsLastInColumn = FindPaletteIconAt(CPoint(c.x, r.bottom + 2)) == NULL;
    }

    if (!bShowScrollBar)
        return;
    // The one-pixel offsets keep the bar clear of the separator lines that DrawPaletteMenu draws
    // beside the rows.
    const int T = bHasTop ? m_rectMenuAreaTop.bottom + 1 : rect.top;
    const int B = bHasBottom ? m_rectMenuAreaBottom.top - 1 : m_rect.bottom;
    const HWND hScroll = m_pScrollBar != NULL ? m_pScrollBar->GetSafeHwnd() : NULL;
    if (hScroll != NULL)
        ::SetWindowPos(hScroll, NULL, m_rect.right - m, T, m, B - T - 1, SWP_NOZORDER | SWP_NOACTIVATE);
    // V is the visible height and C the height of the content. With scrolling inside, a rectangle
    // starting at 0, one top row of 22, L at 352 and the last icon ending at 500, V is 352 - 26 =
    // 326 and C is 478, so the bar is enabled with that range and page.
    const int V = L - (m_bScrollInside && bHasTop ? nLastTopBottom + kMenuAreaGap : rect.top);
    const int C = nRowBottom - m_rectMenuAreaTop.Height();
    if (hScroll == NULL)
        return;
    if (C > V)
    {
        SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, C, (UINT)V, 0, 0};
        ::SetScrollInfo(hScroll, SB_CTL, &si, TRUE);
        ::EnableScrollBar(hScroll, SB_CTL, ESB_ENABLE_BOTH);
        ::EnableWindow(hScroll, TRUE);
    }
    else if (!bUnbounded)
        ::EnableScrollBar(hScroll, SB_CTL, ESB_DISABLE_BOTH);
}

int CQVTPRibbonPanel::MenuImageColumn(int nWidestImage) const
{
    // The rows' widest image sets the column; without images the menu's own column, or the
    // category's small images, and none at all under an undo list.
    if (nWidestImage > 0)
        return nWidestImage;
    if (m_pPaletteButton != NULL && m_pPaletteButton->IsKindOf(RUNTIME_CLASS(CQVTPRibbonUndoButton)))
        return 0;
    if (m_pParent != NULL)
        return m_pParent->GetImageSize(FALSE).cx; // the category's small images
    return 2 * CQVTPVisualManager::GetInstance()->GetMenuImageMargin() + CQVTPToolBar::GetMenuImageSize().cx;
}

// Icons are tested by their current, possibly scrolled, rectangles; NULL means that the point is
// on a caption, a row or nothing.
CQVTPRibbonPaletteIcon* CQVTPRibbonPanel::FindPaletteIconAt(CPoint point) const
{
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (IsPaletteIcon(pElement) && pElement->m_rect.PtInRect(point))
            return (CQVTPRibbonPaletteIcon*)pElement;
    }
    return NULL;
}

CSize CQVTPRibbonPanel::GetPaletteMenuSize()
{
    CQVTPRibbonPaletteButton* pGallery = m_pPaletteButton;
    // (-1, -1) tells the caller that the panel shows no gallery.
    if (pGallery == NULL)
        return CSize(-1, -1);
    CBarFontDC dc(pGallery->GetRibbonBar());
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    const BOOL bUndo = pGallery->IsKindOf(RUNTIME_CLASS(CQVTPRibbonUndoButton));
    int nWidestItem = 0, nItemsHeight = 0, nWidestLabel = 0, nLabelHeight = 0;
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        // Each element is measured afresh in its reset layout mode, so the call is not a pure
        // query: it changes the elements' layout state.
        pElement->ResetLayoutMode(FALSE);
        pElement->CalcTextLayout(&dc);
        const CSize size = pElement->GetCurrentModeSize(&dc);
        if (IsPaletteIcon(pElement))
            continue;
        if (IsPaletteLabel(pElement))
        {
            nWidestLabel = std::max<int>(nWidestLabel, size.cx);
            nLabelHeight = std::max<int>(nLabelHeight, size.cy + pGallery->GetGroupSpacing());
            continue;
        }
        int cx = size.cx;
        // Rows outside an undo list need extra room for the menu's image column beside their text.
        if (!bUndo)
            cx += 2 * pVM->GetMenuImageMargin() + CQVTPToolBar::GetMenuImageSize().cx + 12;
        nWidestItem = std::max(nWidestItem, cx);
        nItemsHeight += size.cy;
    }
    const CSize sizeImage = pGallery->GetItemImageSize();
    // The scroll bar is added beside icons and captions only, as rows may run to the full width.
    // With rows of 150, captions of 120, images of 48 and a bar of 17, the width is max(150, 137)
    // = 150.
    const int cx = std::max<int>(nWidestItem, std::max<int>(nWidestLabel, sizeImage.cx) + ::GetSystemMetrics(SM_CXVSCROLL));
    // The height covers the rows, the tallest caption counted once, and a single line of icons.
    return CSize(cx, nItemsHeight + nLabelHeight + sizeImage.cy);
}

CRect CQVTPRibbonPanel::GetPaletteArea() const
{
    CRect rect = m_rect;
    if (!m_rectMenuAreaTop.IsRectEmpty())
        rect.top = m_rectMenuAreaTop.bottom;
    if (!m_rectMenuAreaBottom.IsRectEmpty())
        rect.bottom = m_rectMenuAreaBottom.top;
    return rect;
}

void CQVTPRibbonPanel::ScrollPalette(int nAmount, BOOL bRelative)
{
    const int nOld = m_nScrollOffset;
    // A relative amount is a shift of the content on screen, so it lowers the offset when
    // positive: from 50, an amount of 20 gives offset 30 and moves the icons down by 20. An
    // absolute amount is the new offset itself. Neither is clamped here, so the range is the
    // caller's concern.
    const int nNew = bRelative ? nOld - nAmount : nAmount;
    if (nNew == nOld)
        return;
    m_nScrollOffset = nNew;
    const int dy = nOld - nNew;
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        // Menu rows stay put; only icons and captions scroll between them.
        if ((IsPaletteIcon(pElement) || IsPaletteLabel(pElement)) && !pElement->m_rect.IsRectEmpty())
            pElement->m_rect.OffsetRect(0, dy);
    }
}

void CQVTPRibbonPanel::ScrollElementIntoView(CQVTPBaseRibbonElement* pElement)
{
    if (pElement == NULL || !IsPaletteIcon(pElement))
        return;
    const CRect rectArea = GetPaletteArea();
    const CRect& r = pElement->m_rect;
    ElementArray arElements;
    CollectVisibleElements(arElements);
    CQVTPBaseRibbonElement* pFirst = NULL;
    for (int i = 0; i < arElements.GetSize() && pFirst == NULL; i++)
        if (arElements[i]->IsTabStop() && arElements[i]->m_bNavigable)
            pFirst = arElements[i];
    // For the first navigable element the palette goes right back to offset 0, which also brings a
    // caption above it into view.
    if (pFirst == pElement)
        ScrollPalette(0, FALSE);
    else if (r.top < rectArea.top)
        ScrollPalette(rectArea.top - r.top, TRUE);
    else if (r.bottom > rectArea.bottom)
        ScrollPalette(rectArea.bottom - r.bottom, TRUE);
    else
        return;
    // The rectangles have moved, so the window is repainted whole before the scroll bar's thumb is
    // set to match the new offset.
    CWnd* pWnd = GetParentWnd();
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (m_pScrollBar != NULL && m_pScrollBar->GetSafeHwnd() != NULL)
        ::SetScrollPos(m_pScrollBar->GetSafeHwnd(), SB_CTL, m_nScrollOffset, TRUE);
}

void CQVTPRibbonPanel::DrawPaletteMenu(CDC* pDC)
{
    CQVTPRibbonPaletteButton* pGallery = m_pPaletteButton;
    if (pDC == NULL || pGallery == NULL)
        return;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    const BOOL bUndo = pGallery->IsKindOf(RUNTIME_CLASS(CQVTPRibbonUndoButton));
    if (m_pParentMenuBar != NULL)
    {
        if (!bUndo && pGallery->m_bOneBackground)
            pVM->OnFillBarBackground(pDC, m_pParentMenuBar, m_rect, m_rect);
        else
        {
            if (!m_rectMenuAreaTop.IsRectEmpty())
                pVM->OnFillBarBackground(pDC, m_pParentMenuBar, m_rectMenuAreaTop, m_rectMenuAreaTop);
            // Under an undo list the bottom area is not filled here.
            if (!bUndo && !m_rectMenuAreaBottom.IsRectEmpty())
                pVM->OnFillBarBackground(pDC, m_pParentMenuBar, m_rectMenuAreaBottom, m_rectMenuAreaBottom);
        }
    }

    pGallery->RefreshPaletteImages(TRUE);
    CQVTPImagesDrawState ds;
    const CSize sizeImage = pGallery->GetItemImageSize();
    // The image list is opened once for the whole run of icons instead of per icon. It must be
    // closed at the end, and only if opening succeeded.
    const BOOL bSequence = pGallery->m_imagesPalette.GetCount() > 0 &&
                           pGallery->m_imagesPalette.BeginDrawSequence(ds, sizeImage.cx, sizeImage.cy);

    CRect rectPalette = m_rect;
    if (!m_rectMenuAreaTop.IsRectEmpty())
        rectPalette.top = m_rectMenuAreaTop.bottom + 1;
    if (!m_rectMenuAreaBottom.IsRectEmpty())
        rectPalette.bottom = m_rectMenuAreaBottom.top - 1;
    CRect rectClip = rectPalette;
    pDC->LPtoDP(rectClip); // clip regions are in device units
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rectClip);
    // Scrolled icons keep rectangles that reach into the row areas; the clip stops them from
    // painting over the rows.
    pDC->SelectClipRgn(&rgnClip);
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (!IsMenuItem(pElement))
            pElement->Draw(pDC);
    }
    // The clip must go before the rows are drawn, since they lie outside it. Passing NULL removes
    // any clip region the caller had selected as well.
    pDC->SelectClipRgn(NULL);
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (!IsMenuItem(pElement))
            continue;
        // The flag is forced on just for the Draw call and then put back, so the element's state
        // outside painting is unchanged.
        const BOOL bInMenu = pElement->m_bIsInMenuStylePanel;
        pElement->m_bIsInMenuStylePanel = TRUE;
        pElement->Draw(pDC);
        pElement->m_bIsInMenuStylePanel = bInMenu;
    }

    // The separators come last and use the one-pixel lines that the palette's clip left free.
    if (!m_rectMenuAreaTop.IsRectEmpty())
        pVM->OnDrawSeparator(pDC, m_pParentMenuBar,
                             CRect(m_rect.left, m_rectMenuAreaTop.bottom, m_rect.right, m_rectMenuAreaTop.bottom + 1),
                             FALSE);
    if (!m_rectMenuAreaBottom.IsRectEmpty())
        pVM->OnDrawSeparator(pDC, m_pParentMenuBar,
                             CRect(m_rect.left, m_rectMenuAreaBottom.top - 1, m_rect.right, m_rectMenuAreaBottom.top),
                             FALSE);
    if (bSequence)
        pGallery->m_imagesPalette.EndDrawSequence(ds);
}
