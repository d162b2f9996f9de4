// The application menu's panel: layout, drawing, mouse and the search over the commands.
#include "QVTPRibbonMainPanel.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"

#include <afxframe.h>

// Lays out, paints and searches the panel of the application menu. Index arithmetic throughout
// relies on one order in the element array: commands, the optional side element, the bottom row
// with the search box first, then the search results. RecalcWidths starts a menu without results
// and has Reposition measure it in an unbounded rectangle; Reposition places the column itself and
// leaves the rest to RepositionSide and RepositionBottom. Search rebuilds the results at the end
// of the array and calls Reposition again with m_bKeepFrame set, so the contents change inside a
// panel of unchanged size. ProcessResultKey then limits the arrow keys to those results.
IMPLEMENT_DYNCREATE(CQVTPRibbonMainPanel, CQVTPRibbonPanel)
// Here, apart from the search box's code, so that the themes and the panel can test for it.
IMPLEMENT_DYNAMIC(CQVTPRibbonSearchBox, CQVTPRibbonEdit)

namespace
{
// A menu row in default-item mode: the margin around a row with sub-items, the width added to
// one without.
const int kDefaultItemMargin = 6;
// Twice kDefaultItemMargin: Reposition takes the margin off both sides of such a row, so the extra
// width gives back what the text needs.
const int kDefaultItemExtra = 12;
// The bottom row: width added to each button and the gap between buttons.
const int kBottomButtonExtra = 3;
const int kBottomButtonGap = 4;
// The unbounded rectangle the panel is measured in before showing.
const int kUnbounded = 32767;

// Reposition must get the same answer when it widens a row, insets it and later stretches it, or
// the row would end up off centre in the column.
BOOL IsPlainDefaultItem(CQVTPBaseRibbonElement* pElement)
{
    return pElement->IsDefaultItemMode() && !pElement->HasSubItems();
}

// The result is cut to whole pixels: at a scale of 1.5 a width of 200 becomes 300 and 101 becomes
// 151.
int ScaledWidth(int nWidth)
{
    if (qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.ImageScale != 1.0)
        return (int)(nWidth * qvtpGlobalData.ImageScale);
    return nWidth;
}
} // namespace

CQVTPRibbonMainPanel::CQVTPRibbonMainPanel()
{
    m_bMenuMode = TRUE;
}

CQVTPRibbonMainPanel::~CQVTPRibbonMainPanel() = default;

// ---- building the menu -----------------------------------------------------------------------------

void CQVTPRibbonMainPanel::SetSideElement(CQVTPBaseRibbonElement* pElement)
{
    // The old element leaves the array before it is deleted, and the pointer is cleared before the
    // insertion below, because GetCommandCount subtracts one while the pointer is set. With 5
    // commands and 2 bottom buttons the new element goes to index 5, and the count is still 5 once
    // the pointer is set.
    if (m_pSideElement != NULL)
    {
        const int nIndex = GetElementIndex(m_pSideElement);
        if (nIndex >= 0)
            m_arElements.RemoveAt(nIndex);
        delete m_pSideElement;
        m_pSideElement = NULL;
    }
    if (pElement == NULL)
        return;
    // Right after the commands: the count of commands stays as it was.
    InsertElement(pElement, GetCommandCount());
    m_pSideElement = pElement;
}

// The returned list belongs to the panel, which deletes it when another side element is set. The
// width is kept unscaled; RepositionSide scales it at each layout and treats it as a minimum.
CQVTPRibbonRecentFilesList* CQVTPRibbonMainPanel::AddRecentFilesList(LPCTSTR lpszLabel, int nSideWidth, BOOL bShowPins)
{
    CQVTPRibbonRecentFilesList* pList = new CQVTPRibbonRecentFilesList(lpszLabel);
    pList->SetShowPins(bShowPins);
    SetSideElement(pList);
    m_nSideWidth = nSideWidth;
    return pList;
}

void CQVTPRibbonMainPanel::AddToBottom(CQVTPRibbonButton* pButton)
{
    if (pButton == NULL)
        return;
    // The new button goes behind the existing bottom row but ahead of any results. The count grows
    // only when the insertion succeeds, since the index arithmetic depends on it.
    if (InsertElement(pButton, GetElementCount() - m_nResultCount))
        m_nBottomCount++;
}

void CQVTPRibbonMainPanel::SetSearchBox(CQVTPRibbonSearchBox* pSearchBox)
{
    if (m_pSearchBox != NULL)
    {
        const int nIndex = GetElementIndex(m_pSearchBox);
        if (nIndex >= 0)
        {
            // The count must drop together with the array, because the insertion index below is
            // worked out from both.
            m_arElements.RemoveAt(nIndex);
            m_nBottomCount--;
        }
        delete m_pSearchBox;
        m_pSearchBox = NULL;
    }
    if (pSearchBox == NULL)
        return;
    // The first of the bottom row: the buttons are placed from the last one backwards.
    if (InsertElement(pSearchBox, GetElementCount() - m_nResultCount - m_nBottomCount))
    {
        pSearchBox->m_pParentPanel = this;
        m_nBottomCount++;
        m_pSearchBox = pSearchBox;
    }
}

// A command added after the side element or the bottom buttons still lands behind the last command
// and ahead of them, so callers may build the menu in any order.
BOOL CQVTPRibbonMainPanel::AddElement(CQVTPBaseRibbonElement* pElement)
{
    if (pElement == NULL)
        return FALSE;
    pElement->SetParentCategory(m_pParent);
    m_arElements.InsertAt(GetCommandCount(), pElement);
    return TRUE;
}

// Commands have no counter of their own; they are what remains of the array. With 12 elements, 3
// results, 2 in the bottom row and a side element, there are 6 commands. Each change to the array
// has to keep the other counters in step.
int CQVTPRibbonMainPanel::GetCommandCount() const
{
    return GetElementCount() - m_nResultCount - m_nBottomCount - (m_pSideElement != NULL ? 1 : 0);
}

void CQVTPRibbonMainPanel::CopyFrom(CQVTPRibbonPanel& src)
{
    CQVTPRibbonPanel::CopyFrom(src);
    // Elements whose class cannot be created by name (the search box) are made by the element.
    for (int i = 0; i < src.GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pSrcElement = src.GetElement(i);
        CQVTPBaseRibbonElement* pRoot = pSrcElement->GetOriginal() != NULL ? pSrcElement->GetOriginal() : pSrcElement;
        // An element that the base copy did create is recognised by its original at the same
        // index. Filling each gap as it is met keeps the later indexes aligned with the source.
        if (i < GetElementCount() && GetElement(i)->GetOriginal() == pRoot)
            continue;
        CQVTPBaseRibbonElement* pCopy = pSrcElement->CreateEmpty();
        if (pCopy == NULL)
            continue;
        pCopy->CopyFrom(*pSrcElement);
        pCopy->SetOriginal(pSrcElement);
        // If an earlier element could not be created at all, i may lie beyond the end of this
        // array. InsertAt would then pad the array with null entries, so the index is limited to
        // the current count.
        m_arElements.InsertAt(std::min(i, GetElementCount()), pCopy);
    }
    CQVTPRibbonMainPanel* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonMainPanel, &src);
    if (pSrc == NULL)
        return;
    m_nBottomCount = pSrc->m_nBottomCount;
    m_nTopMargin = pSrc->m_nTopMargin;
    m_pMainButton = pSrc->m_pMainButton;
    m_nMinCommandsWidth = pSrc->m_nMinCommandsWidth;
    m_bFilterByState = pSrc->m_bFilterByState;
    m_nSideWidth = pSrc->m_nSideWidth;

    // The panel's copy skips elements it cannot create: the indexes hold only when it did not.
    const BOOL bSameIndexes = GetElementCount() == pSrc->GetElementCount();
    // These pointers must name this panel's own copies, never the source's elements, so each is
    // found again through its index in the source.
    m_pSideElement = NULL;
    m_pSearchBox = NULL;
    if (bSameIndexes && pSrc->m_pSideElement != NULL)
        m_pSideElement = GetElement(pSrc->GetElementIndex(pSrc->m_pSideElement));
    if (bSameIndexes && pSrc->m_pSearchBox != NULL)
        m_pSearchBox = DYNAMIC_DOWNCAST(CQVTPRibbonSearchBox, GetElement(pSrc->GetElementIndex(pSrc->m_pSearchBox)));
    // The box holds a pointer back to its panel, which for a copy has to be the copy; SetSearchBox
    // does the same for a newly added box.
    if (m_pSearchBox != NULL)
        m_pSearchBox->m_pParentPanel = this;
    // The shown list fills itself from the current state.
    if (CQVTPRibbonRecentFilesList* pList = DYNAMIC_DOWNCAST(CQVTPRibbonRecentFilesList, m_pSideElement))
        pList->RemoveAll();
}

// ---- layout ------------------------------------------------------------------------------------------

void CQVTPRibbonMainPanel::RecalcWidths(CDC* pDC, int /*nHeight*/)
{
    // Results live only while the menu is open.
    if (m_pSearchBox != NULL)
        m_pSearchBox->SetEditText(_T(""));
    // Leftover results would otherwise be measured as part of the array, and the flag has to be
    // off for the commands to be laid out again.
    RemoveResults();
    m_bResultsShown = FALSE;
    m_arWidths.RemoveAll();
    m_bIsCalcWidth = TRUE;
    // With the origin at zero and no practical limit, a menu panel comes out in its natural size
    // in m_rect, whose width is then recorded as the single entry of m_arWidths.
    Reposition(pDC, CRect(0, 0, kUnbounded, kUnbounded));
    m_bIsCalcWidth = FALSE;
    m_arWidths.Add(m_rect.Width());
    m_bKeepFrame = FALSE;
}

// The area inside the side element, or an empty rectangle when there is none. The right and bottom
// edges give up more, to leave room for the shadow: a side element of (200, 40, 500, 400) yields
// (201, 41, 496, 396) without a shadow, and less by MenuShadowDepth on those two edges with one.
CRect CQVTPRibbonMainPanel::GetMenuAreaRect() const
{
    if (m_pSideElement == NULL)
        return CRect(0, 0, 0, 0);
    CRect rect = m_pSideElement->m_rect;
    rect.DeflateRect(1, 1);
    int nInset = 3;
    if (HasMenuShadow())
        nInset += CQVTPVisualManager::GetInstance()->MenuShadowDepth;
    rect.right -= nInset;
    rect.bottom -= nInset;
    return rect;
}

// Shadows need more than 256 colours and are left out in high contrast, whatever the toolbar
// setting says.
BOOL CQVTPRibbonMainPanel::HasMenuShadow()
{
    return CQVTPToolBar::Statics().MenuShadows && !qvtpGlobalData.InHighContrast() &&
           qvtpGlobalData.BitsPerPixel > 8;
}

// Runs in two passes over the column, since the common width is known only after each row has been
// measured. The side element follows, as it may lengthen the commands area, and the bottom row
// comes last because it hangs below that area. With m_bKeepFrame set, the panel's rectangle and
// width are left as they were.
void CQVTPRibbonMainPanel::Reposition(CDC* pDC, CRect rect)
{
    const BOOL bBackstage = IsBackstagePanel();
    m_nContentHeight = 0;
    int y = m_nTopMargin;
    if (bBackstage)
        y -= m_nScrollOffset;
    // Results begin at the top of the commands area kept from the previous layout, so the scroll
    // offset and top margin applied above are dropped.
    if (m_bResultsShown)
        y = m_rectCommands.top;

    // During a search the commands area of the first layout is reused; working it out again would
    // make the open menu jump or change size.
    if (!m_bKeepFrame)
    {
        m_rectCommands = rect;
        m_rectCommands.OffsetRect(-m_nScrollOffsetHorz, 0);
        if (!bBackstage)
        {
            m_rectCommands.DeflateRect(m_nXMargin, m_nYMargin);
            m_rectCommands.top += m_nTopMargin;
        }
    }

    // The column: the commands, or while results are shown only the results.
    const int nCommands = GetCommandCount();
    int nFirst = 0;
    int nLast = nCommands;
    // Empty rectangles hide the commands while results are shown: Draw skips them by intersection,
    // and they stay in the array for the layout that brings them back.
    if (m_bResultsShown)
    {
        for (int i = 0; i < nCommands; i++)
            GetElement(i)->m_rect.SetRectEmpty();
        nFirst = GetElementCount() - m_nResultCount;
        nLast = GetElementCount();
    }

    // The minimum applies even when the column is empty or each row in it is narrower.
    int nWidest = m_nMinCommandsWidth;
    for (int i = nFirst; i < nLast; i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (pElement->IsDefaultItemMode() && pElement->HasSubItems())
            pElement->m_nExtraMargin = kDefaultItemMargin;
        pElement->CalcTextLayout(pDC);
        pElement->SetTextBesideImage(TRUE);
        const CSize size = pElement->GetCurrentModeSize(pDC);
        // An element without a size takes no space in the column, and the second pass recognises
        // it by its empty rectangle.
        if (size.cx == 0 || size.cy == 0)
        {
            pElement->m_rect.SetRectEmpty();
            continue;
        }
        const int w = size.cx + (IsPlainDefaultItem(pElement) ? kDefaultItemExtra : 0);
        CRect rectElement;
        rectElement.left = rect.left + m_nXMargin - m_nScrollOffsetHorz;
        rectElement.right = rectElement.left + w;
        rectElement.top = rect.top + m_nYMargin + y;
        rectElement.bottom = rectElement.top + size.cy;
        if (IsPlainDefaultItem(pElement))
            rectElement.DeflateRect(kDefaultItemMargin, 0);
        // The frame cannot grow for results, so a row that would cross its bottom edge is hidden.
        // As y still advances, the rows after it are hidden too.
        if (m_bResultsShown && rectElement.bottom > m_rectCommands.bottom)
            rectElement.SetRectEmpty();
        pElement->m_rect = rectElement;
        nWidest = std::max(nWidest, w);
        y += size.cy + (bBackstage ? 2 : 0);
    }

    // Example for a menu: a plain default item 100 wide counts as 112, and with a horizontal
    // margin of 2 the column is 116 wide.
    const int nColumnWidth = nWidest + 2 * m_nXMargin;
    int nPanelWidth = m_rect.Width();
    if (!m_bKeepFrame)
    {
        m_rectCommands.right = m_rectCommands.left + nColumnWidth + (bBackstage ? 2 * m_nXMargin : 0);
        if (!bBackstage)
        {
            m_rectCommands.bottom = y + m_nYMargin;
            m_rectCommands.InflateRect(1, 1);
        }
        nPanelWidth = nColumnWidth + 2 * m_nXMargin;
    }

    const int nSeparatorIndent = m_pParent != NULL ? m_pParent->GetImageSize(TRUE).cx + 4 : 4;
    for (int i = nFirst; i < nLast; i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (pElement->m_rect.IsRectEmpty())
            continue;
        // Rows are stretched to the widest one. A plain default item already starts 6 further
        // right, so taking off 12 leaves 6 free on each side: in a column of 116 it spans 6 to
        // 110.
        pElement->m_rect.right = pElement->m_rect.left + nColumnWidth - (IsPlainDefaultItem(pElement) ? kDefaultItemExtra : 0);
        if (m_bResultsShown)
            pElement->m_rect.right = m_rectCommands.right;
        // Moved only after the right edge is set, so the line gets shorter instead of shifting.
        // With images 32 wide it starts 36 further in, beyond the images.
        if (pElement->IsKindOf(RUNTIME_CLASS(CQVTPRibbonSeparator)))
            pElement->m_rect.left += nSeparatorIndent;
    }

    // While results are shown, the side element keeps the rectangle from the earlier layout.
    if (!m_bResultsShown)
        nPanelWidth += RepositionSide(pDC, rect);

    const int nContent = RepositionBottom(pDC, rect, y, nPanelWidth);

    // Elements are told only now, when the side element and the bottom row have their final places
    // as well; hidden ones are told too.
    for (int i = 0; i < GetElementCount(); i++)
        GetElement(i)->OnAfterChangeRect(pDC);
    m_nContentHeight = nContent + m_nExtraRowHeight;
    if (m_bKeepFrame)
        return;
    m_rect.left = rect.left;
    m_rect.top = rect.top;
    if (bBackstage)
    {
        m_rect.right = rect.right;
        m_rect.bottom = rect.bottom;
        // In a backstage panel the commands area runs the full height, 3 pixels past the bottom
        // edge, however few commands there are.
        m_rectCommands.bottom = m_rect.bottom + 3;
    }
    else
    {
        m_rect.bottom = m_rect.top + m_nYMargin + nContent;
        m_rect.right = m_rect.left + nPanelWidth + m_nXMargin;
    }
    m_nFullWidth = m_rect.Width();
}

int CQVTPRibbonMainPanel::RepositionSide(CDC* pDC, const CRect& /*rect*/)
{
    if (m_pSideElement == NULL)
        return 0;
    // An empty list is filled before it is measured, or its height would be that of a list without
    // files. A list that already has entries is not filled again.
    CQVTPRibbonRecentFilesList* pList = DYNAMIC_DOWNCAST(CQVTPRibbonRecentFilesList, m_pSideElement);
    if (pList != NULL && pList->GetCount() == 0)
        pList->FillList();
    m_pSideElement->ResetLayoutMode();
    m_pSideElement->CalcTextLayout(pDC);
    const CSize size = m_pSideElement->GetCurrentModeSize(pDC);
    const int nWidth = std::max(ScaledWidth(m_nSideWidth), (int)size.cx);
    // A side element taller than the commands lengthens their area, so both end at the same height
    // and the bottom row starts below the taller one. A backstage panel gets its height from its
    // own rectangle instead.
    if (!IsBackstagePanel() && m_rectCommands.top + size.cy > m_rectCommands.bottom)
        m_rectCommands.bottom = m_rectCommands.top + size.cy;
    CRect rectSide(m_rectCommands.right, m_rectCommands.top, m_rectCommands.right + nWidth, m_rectCommands.bottom);
    if (pList == NULL)
        rectSide.DeflateRect(0, 1);
    m_pSideElement->m_rect = rectSide;
    // With the frame kept, the caller starts from the panel's current width, which already
    // contains the side element; adding it again would push the bottom buttons to the right.
    return m_bKeepFrame ? 0 : nWidth;
}

// Returns the y below the last row, from which the caller derives the panel's height. Without a
// bottom row, one text height is left free under the commands.
int CQVTPRibbonMainPanel::RepositionBottom(CDC* pDC, const CRect& rect, int y, int nPanelWidth)
{
    if (m_nBottomCount == 0)
        return y + qvtpGlobalData.TextHeight;
    // The search box and buttons stay where they are while results are listed, so the box does not
    // move as the user types.
    if (m_bResultsShown)
        return y;

    int nRowTop = m_rectCommands.bottom + m_nYMargin;
    int nRowHeight = 0;
    int nLeftLimit = rect.left + m_nXMargin;
    if (m_pSearchBox != NULL)
    {
        int nIndent = 0;
        // Makes up the difference to an indent of 4: a category indent of 1 adds 3, and one of 4
        // or more adds nothing.
        if (m_pParent != NULL)
            nIndent = std::max(0, 4 - CQVTPVisualManager::GetInstance()->GetRibbonCategoryIndent(m_pParent));
        m_pSearchBox->SetWidth(m_rectCommands.Width() - nIndent);
        m_pSearchBox->CalcTextLayout(pDC);
        const int nHeight = m_pSearchBox->GetCurrentModeSize(pDC).cy;
        m_pSearchBox->m_rect = CRect(m_rectCommands.left + nIndent, nRowTop, m_rectCommands.right, nRowTop + nHeight);
        nLeftLimit = m_rectCommands.right - nIndent;
        nRowHeight = nHeight;
    }

    // From the right edge leftwards; what does not fit starts a new row below.
    const int xRight = nPanelWidth + rect.left - m_nXMargin;
    int x = xRight;
    const int nEnd = GetElementCount() - m_nResultCount;
    // Runs from the last button to the first, so the last one added sits at the right edge. With
    // xRight at 300, two buttons 57 wide take 240 to 300 and 176 to 236.
    for (int i = nEnd - 1; i >= nEnd - m_nBottomCount; i--)
    {
        CQVTPBaseRibbonElement* pButton = GetElement(i);
        if (pButton == m_pSearchBox)
            continue;
        pButton->CalcTextLayout(pDC);
        const CSize size = pButton->GetCurrentModeSize(pDC);
        if (size.cx == 0 || size.cy == 0)
        {
            pButton->m_rect.SetRectEmpty();
            continue;
        }
        const int c = size.cx + kBottomButtonExtra;
        // The search box limits the first row only, so a wrapped row may use the whole width from
        // the left margin. A button wider than a full row is still placed and reaches past that
        // margin.
        if (x - c < nLeftLimit)
        {
            nRowTop += nRowHeight;
            nRowHeight = 0;
            x = xRight;
            nLeftLimit = rect.left + m_nXMargin;
        }
        pButton->m_rect = CRect(x - c, nRowTop, x, nRowTop + size.cy);
        nRowHeight = std::max(nRowHeight, (int)size.cy);
        x -= c + kBottomButtonGap;
    }
    return nRowTop + nRowHeight;
}

// ---- drawing -----------------------------------------------------------------------------------------

void CQVTPRibbonMainPanel::Draw(CDC* pDC)
{
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CRect rectInter;
    if (m_rect.IsRectEmpty() || !rectInter.IntersectRect(m_rect, rectClip))
        return;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    const COLORREF clrOld = pDC->GetTextColor();
    const COLORREF clrText = pTheme->OnDrawRibbonPanel(pDC, this, m_rect, CRect(0, 0, 0, 0));

    // Comes after the panel's background and before the fills below, so the commands area covers
    // whatever part of the button reaches into it.
    DrawMainButton(pDC, GetParentWnd());

    const CRect rectSide = m_pSideElement != NULL ? m_pSideElement->m_rect : CRect(0, 0, 0, 0);
    if (IsBackstagePanel())
        pTheme->OnFillRibbonMainPanelBackground(pDC, this,
                                                CRect(m_rectCommands.right, m_rect.top, m_rect.right, m_rect.bottom));
    else
    {
        pTheme->OnDrawRibbonMainPanelButtonsBorder(pDC, this, rectSide);
        pTheme->OnFillRibbonMainPanelBackground(pDC, this, m_rectCommands);
        const int nRight = rectSide.IsRectEmpty() ? m_rectCommands.right : rectSide.right;
        pTheme->OnDrawRibbonMainPanelFrame(pDC, this,
                                           CRect(m_rectCommands.left, m_rectCommands.top, nRight, m_rectCommands.bottom));
    }
    if (!m_rectCorner.IsRectEmpty())
        pDC->FillRect(m_rectCorner, CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH)));

    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (rectInter.IntersectRect(pElement->m_rect, rectClip))
        {
            pDC->SetTextColor(clrText);
            pElement->Draw(pDC);
        }
        // The default sub-item has a rectangle of its own and is drawn without regard to whether
        // its parent met the clip box.
        CQVTPBaseRibbonElement* pDefault = pElement->GetDefaultSubItem();
        if (pDefault != NULL && !pDefault->m_rect.IsRectEmpty())
        {
            pDC->SetTextColor(clrText);
            pDefault->Draw(pDC);
        }
    }
    pDC->SetTextColor(clrOld);
}

// Paints the ribbon's button into another window by moving its rectangle into that window's
// coordinates for the duration of the drawing. The saved rectangle must be put back, because the
// ribbon and OnLButtonDown go on using it in the button's own window.
void CQVTPRibbonMainPanel::DrawMainButton(CDC* pDC, CWnd* pWnd)
{
    if (m_pMainButton == NULL || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    CWnd* pButtonWnd = m_pMainButton->GetParentWnd();
    if (pButtonWnd == NULL || pButtonWnd->GetSafeHwnd() == NULL)
        return;
    const CRect rectSaved = m_pMainButton->m_rect;
    CRect rect = rectSaved;
    pButtonWnd->MapWindowPoints(pWnd, rect);
    // A button that begins below the commands area does not overlap the menu from above, so
    // nothing is drawn.
    if (rect.top >= m_rectCommands.bottom)
        return;
    m_pMainButton->m_rect = rect;
    CQVTPVisualManager::GetInstance()->OnDrawRibbonApplicationButton(pDC, m_pMainButton);
    m_pMainButton->Draw(pDC);
    m_pMainButton->m_rect = rectSaved;
}

// Draws the button a second time, directly on the parent of the menu's window, for the part that
// lies outside the menu. This is skipped when the bar has the new look forced.
void CQVTPRibbonMainPanel::DrawExtra(CDC* /*pDC*/)
{
    if (m_pMainButton == NULL)
        return;
    CQVTPRibbonBar* pBar = m_pMainButton->GetRibbonBar();
    if (pBar == NULL || pBar->IsNewLookForced())
        return;
    CWnd* pWnd = GetParentWnd();
    CWnd* pParent = pWnd != NULL && pWnd->GetSafeHwnd() != NULL ? pWnd->GetParent() : NULL;
    if (pParent == NULL)
        return;
    CClientDC dc(pParent);
    DrawMainButton(&dc, pParent);
}

// ---- mouse -------------------------------------------------------------------------------------------

CQVTPBaseRibbonElement* CQVTPRibbonMainPanel::OnLButtonDown(CPoint point)
{
    CQVTPBaseRibbonElement* pElement = CQVTPRibbonPanel::OnLButtonDown(point);
    if (m_pMainButton == NULL)
        return pElement;
    CWnd* pButtonWnd = m_pMainButton->GetParentWnd();
    CWnd* pWnd = GetParentWnd();
    if (pButtonWnd == NULL || pButtonWnd->GetSafeHwnd() == NULL || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return pElement;
    // The point is in the menu's coordinates and the button's rectangle in those of its own
    // window, so the rectangle is mapped before the test.
    CRect rect = m_pMainButton->m_rect;
    pButtonWnd->MapWindowPoints(pWnd, rect);
    if (!rect.PtInRect(point))
        return pElement;
    // A click on the application button drawn over the menu closes the menu.
    m_pMainButton->ClosePopupMenu();
    // Any element the base class found under the point is dropped, and no member is used once the
    // menu has been told to close.
    return NULL;
}

// ---- search ------------------------------------------------------------------------------------------

void CQVTPRibbonMainPanel::RemoveResults()
{
    // Results are the tail of the array, so they are taken off from the end and the indexes of the
    // other elements do not change. The highlight is cleared first if it points at a result about
    // to be deleted.
    for (int i = 0; i < m_nResultCount; i++)
    {
        const int nIndex = GetElementCount() - 1;
        CQVTPBaseRibbonElement* pResult = GetElement(nIndex);
        if (m_pHighlighted == pResult)
            m_pHighlighted = NULL;
        m_arElements.RemoveAt(nIndex);
        delete pResult;
    }
    m_nResultCount = 0;
}

void CQVTPRibbonMainPanel::Search(const CString& strText)
{
    // Only the panel currently shown by its menu bar may search; results need that bar as their
    // parent, and the layout needs its window and font.
    if (m_pMainButton == NULL || m_pParentMenuBar == NULL || m_pParentMenuBar->GetPanel() != this)
        return;
    RemoveResults();
    m_bResultsShown = FALSE;

    CQVTPBaseRibbonElement* pFirst = NULL;
    CQVTPRibbonBar* pBar = m_pMainButton->GetRibbonBar();
    // One character is too little to search for and brings the commands back. From two characters
    // on the commands stay hidden, even if nothing matches and the column is empty.
    if (strText.GetLength() >= 2 && pBar != NULL)
    {
        m_bResultsShown = TRUE;
        CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> arMatches;
        pBar->GetElementsByName(strText, arMatches);
        CFrameWnd* pFrame = pBar->GetSafeHwnd() != NULL ? pBar->GetParentFrame() : NULL;
        CMap<UINT, UINT, BOOL, BOOL> mapAccepted;
        for (int i = 0; i < arMatches.GetSize(); i++)
        {
            CQVTPBaseRibbonElement* pMatch = arMatches[i];
            if (!AcceptsMatch(pMatch, mapAccepted))
                continue;
            if (m_bFilterByState)
            {
                // The command's state is brought up to date before it is tested, since a command
                // not shown lately may still carry an old one. Its id has already been recorded by
                // AcceptsMatch, so later copies of a disabled command are not tried either.
                CQVTPRibbonCmdUI state;
                state.m_pUpdated = pMatch;
                state.m_nID = pMatch->GetID();
                pMatch->OnUpdateCmdUI(&state, pFrame, TRUE);
                if (pMatch->IsDisabled())
                    continue;
            }
            CQVTPBaseRibbonElement* pResult = pMatch->CreateEmpty();
            if (pResult == NULL)
                continue;
            pResult->m_bPlainText = TRUE;
            pResult->CopyFrom(*pMatch);
            pResult->SetParentMenuBar(m_pParentMenuBar);
            pResult->SetOriginal(pMatch);
            pResult->SetParentCategory(m_pParent);
            // A command shown by its image alone has no text, so its tooltip serves as the label
            // in the list.
            if (pResult->m_strText.IsEmpty())
                pResult->m_strText = pMatch->m_strToolTip;
            m_arElements.Add(pResult);
            m_nResultCount++;
            if (pFirst == NULL)
                pFirst = pResult;
        }
    }

    // Laid out "again" only: a change before the first layout (the box's window being made
    // inside it) must not freeze an empty frame.
    if (m_rect.IsRectEmpty())
        return;
    // The bar's window when it has one, else the screen.
    const BOOL bHasWindow = m_pParentMenuBar->GetSafeHwnd() != NULL;
    CClientDC dc(bHasWindow ? m_pParentMenuBar : NULL);
    const HFONT hFont = bHasWindow ? (HFONT)m_pParentMenuBar->SendMessage(WM_GETFONT) : NULL;
    CFont* pOldFont = hFont != NULL ? dc.SelectObject(CFont::FromHandle(hFont)) : NULL;
    // Keeps the open menu at its size whichever way the search goes: results are fitted into the
    // commands area, or the commands return to it.
    m_bKeepFrame = TRUE;
    Reposition(&dc, m_rect);
    if (pOldFont != NULL)
        dc.SelectObject(pOldFont);
    if (pFirst != NULL)
    {
        // Both flags are cleared on the previous element, or two rows would appear selected at
        // once.
        if (m_pHighlighted != NULL && m_pHighlighted != pFirst)
        {
            m_pHighlighted->m_bIsHighlighted = FALSE;
            m_pHighlighted->m_bIsFocused = FALSE;
        }
        m_pHighlighted = pFirst;
        pFirst->m_bIsHighlighted = TRUE;
        pFirst->m_bIsFocused = TRUE;
    }
    if (bHasWindow)
    {
        m_pParentMenuBar->Invalidate();
        // Paints at once instead of waiting for the next paint message, so the list keeps up with
        // typing.
        m_pParentMenuBar->UpdateWindow();
    }
}

BOOL CQVTPRibbonMainPanel::AcceptsMatch(CQVTPBaseRibbonElement* pMatch, CMap<UINT, UINT, BOOL, BOOL>& mapAccepted)
{
    // A collapsed panel's button stands for its panel, not for a command; the quick access
    // and tab-row copies of a command share its id and are listed once. Pinned files share
    // one id too, but each opens its own path.
    if (pMatch->IsKindOf(RUNTIME_CLASS(CQVTPRibbonDefaultPanelButton)))
        return FALSE;
    if (pMatch->IsKindOf(RUNTIME_CLASS(CQVTPRecentFileButton)))
        return TRUE;
    BOOL bSeen = FALSE;
    // Only the presence of the id counts; the stored value is not used. If three matches share an
    // id, the first is accepted and the other two are refused.
    if (mapAccepted.Lookup(pMatch->GetID(), bSeen))
        return FALSE;
    mapAccepted[pMatch->GetID()] = TRUE;
    return TRUE;
}

// Returns FALSE for a key it does not handle, and for all keys while no results are shown, so the
// caller can treat it as ordinary input.
BOOL CQVTPRibbonMainPanel::ProcessResultKey(UINT nChar)
{
    if (!m_bResultsShown)
        return FALSE;
    switch (nChar)
    {
    case VK_RETURN:
        // The result is returned directly, with no member touched after the key has been
        // processed.
        return ProcessKey(nChar);
    case VK_UP:
    case VK_DOWN:
    {
        // Only the results take part in the navigation.
        const int nFirstResult = GetElementCount() - m_nResultCount;
        // The base navigation walks the whole array, so each element's flag is saved and then set
        // for results only. With 10 elements and 3 results, indexes 7 to 9 stay reachable.
        CArray<BOOL, BOOL> arSaved;
        for (int i = 0; i < GetElementCount(); i++)
        {
            arSaved.Add(GetElement(i)->m_bNavigable);
            GetElement(i)->m_bNavigable = i >= nFirstResult;
        }
        const BOOL bSavedFilter = m_bNavigationFilter;
        m_bNavigationFilter = TRUE;
        const BOOL bHandled = ProcessKey(nChar);
        m_bNavigationFilter = bSavedFilter;
        // The flags and the filter are restored so that normal navigation works again once the
        // commands return. The second bound keeps the loop inside the saved flags if the array has
        // changed in the meantime.
        for (int i = 0; i < GetElementCount() && i < arSaved.GetSize(); i++)
            GetElement(i)->m_bNavigable = arSaved[i];
        return bHandled;
    }
    default:
        return FALSE;
    }
}
