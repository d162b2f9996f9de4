// The ribbon panel: element list, copies, content height, the column and row layouts, the
// collapsed layout and the width ladder the category walks down.
#include "QVTPRibbonElements.h"

#include <algorithm>

#include "QVTPRibbonBar.h"
#include "QVTPToolBar.h"
#include "QVTPUserToolsManager.h"

// Measures and places the elements of one panel for a given rectangle, and finds the widths at
// which its layout changes. RecalcWidths runs Reposition on trial rectangles and stores the
// content widths it gets in m_arWidths, wide to narrow. A later Reposition with a real rectangle
// picks the gallery, menu, collapsed, column or row layout, and falls back to the collapsed button
// when columns or rows do not fit. The layout methods talk through shared members: m_nFullWidth,
// m_nRows and m_bExpanded carry the result, and the m_rect and m_nRow of the elements carry the
// positions. Since trial layouts write to these same members, a real Reposition has to follow
// RecalcWidths before the rectangles are used.
IMPLEMENT_DYNCREATE(CQVTPRibbonPanel, CQVTPBaseAccessibleObject)

namespace
{
// A trial rectangle this tall has no height limit.
const int kUnboundedBottom = 0x7fff;
// Row balancing keeps the old content width when the new one is this close.
const int kBalanceTolerance = 32;
// Width search step.
const int kWidthStep = 16;
} // namespace

// Shared by all panels and counts down, so the collapsed button of a new panel gets an ID that no
// earlier panel was given.
int CQVTPRibbonPanel::s_nNextDefaultId = -10;

// Hands out the next ID and moves the counter past it, jumping over the reserved ranges. After
// -101 the counter stands at -102, so the next call returns -109 and leaves -110 behind.
UINT CQVTPRibbonPanel::TakeCollapsedPanelId()
{
    // -102 .. -108 belong to other ribbon commands, and -10002 .. -10005 to the edit commands.
    int nID = s_nNextDefaultId;
    if (nID <= -102 && nID >= -108)
        nID = -109;
    else if (nID <= -10002 && nID >= -10005)
        nID = -10006;
    // Stored after the jump, so the next call starts below the skipped range and does not walk
    // into it again.
    s_nNextDefaultId = nID - 1;
    return (UINT)nID;
}

CQVTPRibbonPanel::CQVTPRibbonPanel(LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon)
{
    InitPanel(lpszName, hIcon, bAutoDestroyIcon);
}

// A panel built this way has no name and no icon. The gallery pointer makes Reposition hand the
// whole layout to RepositionWithScroll.
CQVTPRibbonPanel::CQVTPRibbonPanel(CQVTPRibbonPaletteButton* pGallery)
{
    InitPanel(NULL, NULL, TRUE);
    m_pPaletteButton = pGallery;
}

// Shared by both constructors. The name may carry key tip keys after the first newline: "Font\nZF"
// gives the label "Font" and the keys "ZF". Without a newline the keys stay empty, and a NULL name
// becomes an empty one.
void CQVTPRibbonPanel::InitPanel(LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon)
{
    m_strName = lpszName != NULL ? lpszName : _T("");
    CString strKeys;
    // Cut the keys off before the label is set below, or the collapsed button would show them as
    // part of its text.
    const int nNewLine = m_strName.Find(_T('\n'));
    if (nNewLine >= 0)
    {
        strKeys = m_strName.Mid(nNewLine + 1);
        m_strName = m_strName.Left(nNewLine);
    }
    m_btnDefault.m_hIcon = hIcon;
    m_btnDefault.m_bAutodestroyIcon = bAutoDestroyIcon;
    m_btnDefault.SetLabel(m_strName);
    m_btnDefault.SetKeyTipKeys(strKeys);
    m_btnDefault.SetCommandId(TakeCollapsedPanelId());
    m_btnDefault.m_pPanel = this;
    m_rect.SetRectEmpty();
    m_rectCaption.SetRectEmpty();
    m_rectMenuAreaTop.SetRectEmpty();
    m_rectMenuAreaBottom.SetRectEmpty();
}

CQVTPRibbonPanel::~CQVTPRibbonPanel()
{
    // Close the open popup while its element still exists; RemoveAll deletes the elements right
    // after.
    CQVTPBaseRibbonElement* pDropped = GetDroppedDownElement();
    if (pDropped != NULL)
        pDropped->ClosePopupMenu();
    RemoveAll();
}

// ---- elements ----------------------------------------------------------------------------------

void CQVTPRibbonPanel::CopyFrom(CQVTPRibbonPanel& src)
{
    m_strName = src.m_strName;
    m_nKey = src.m_nKey;
    m_bIsCustom = src.m_bIsCustom;
    m_nCopiedA = src.m_nCopiedA;
    m_nCopiedB = src.m_nCopiedB;
    m_pParent = src.m_pParent;
    m_nXMargin = src.m_nXMargin;
    m_nYMargin = src.m_nYMargin;
    m_bExpanded = src.m_bExpanded;
    m_bAlignByColumn = src.m_bAlignByColumn;
    m_bCenterColumnVert = src.m_bCenterColumnVert;
    m_bJustifyColumns = src.m_bJustifyColumns;
    m_nMaxRows = src.m_nMaxRows;
    m_bNoBalancing = src.m_bNoBalancing;
    m_bNeverCollapse = src.m_bNeverCollapse;
    m_nExtraRowHeight = src.m_nExtraRowHeight;
    m_nCopiedC = src.m_nCopiedC;
    m_nCopiedD = src.m_nCopiedD;
    m_arWidths.Append(src.m_arWidths);

    for (int i = 0; i < src.GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pSrc = src.GetElement(i);
        // CreateObject returns NULL for a class without dynamic creation. Such an element is left
        // out, and the indexes of the copy then no longer match those of the source.
        CQVTPBaseRibbonElement* pCopy = (CQVTPBaseRibbonElement*)pSrc->GetRuntimeClass()->CreateObject();
        if (pCopy == NULL)
            continue;
        pCopy->CopyFrom(*pSrc);
        // Each clone remembers the source element it came from, as the launch button does below.
        pCopy->SetOriginal(pSrc);
        m_arElements.Add(pCopy);
    }
    m_btnLaunch.CopyFrom(src.m_btnLaunch);
    m_btnLaunch.SetOriginal(&src.m_btnLaunch);
}

// Index -1 appends, and an index equal to the count is also valid. On TRUE the panel owns the
// element and deletes it in RemoveAll; on FALSE nothing was stored and the caller still owns it.
BOOL CQVTPRibbonPanel::InsertElement(CQVTPBaseRibbonElement* pElement, int nIndex)
{
    if (pElement == NULL)
        return FALSE;
    if (nIndex == -1)
        nIndex = GetElementCount();
    if (nIndex < 0 || nIndex > GetElementCount())
        return FALSE;

    pElement->SetParentCategory(m_pParent);
    // Tested before the element joins the list, so it is not compared with itself. Once cleared,
    // the flag stays off until RemoveAll sets it again, and Reposition uses rows from then on.
    if (!pElement->CanAlignByColumn() && m_bAlignByColumn)
    {
        // One such element still fits a column; two of them need rows.
        for (int i = 0; i < GetElementCount(); i++)
        {
            if (!GetElement(i)->CanAlignByColumn())
            {
                m_bAlignByColumn = FALSE;
                break;
            }
        }
    }
    m_arElements.InsertAt(nIndex, pElement);
    pElement->m_nLayoutStyle = m_nStretchValue;
    if (m_bIsCustom)
        pElement->MarkAsDuplicate();
    return TRUE;
}

// Checks the index before allocating, and deletes the separator itself if the insertion is
// refused, since InsertElement takes ownership only on success.
BOOL CQVTPRibbonPanel::InsertSeparator(int nIndex)
{
    if (nIndex == -1)
        nIndex = GetElementCount();
    if (nIndex < 0 || nIndex > GetElementCount())
        return FALSE;
    CQVTPRibbonSeparator* pSeparator = new CQVTPRibbonSeparator;
    if (!InsertElement(pSeparator, nIndex))
    {
        delete pSeparator;
        return FALSE;
    }
    return TRUE;
}

// Deletes the elements and drops what depended on them: the highlight pointer would dangle, and
// the column flag is set back because the elements that cleared it are gone.
void CQVTPRibbonPanel::RemoveAll()
{
    for (int i = 0; i < GetElementCount(); i++)
        delete GetElement(i);
    m_arElements.RemoveAll();
    m_bAlignByColumn = TRUE;
    m_pHighlighted = NULL;
}

// Returns NULL for an index out of range. ExpandUserTools relies on this when it compares past the
// end of the list.
CQVTPBaseRibbonElement* CQVTPRibbonPanel::GetElement(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetElementCount())
        return NULL;
    return (CQVTPBaseRibbonElement*)m_arElements.GetAt(nIndex);
}

// ---- measuring ---------------------------------------------------------------------------------

CSize CQVTPRibbonPanel::GetCaptionSize(CDC* pDC) const
{
    if (m_bIsListMode)
        return CSize(0, 0);
    CString strName = GetDisplayName();
    // A blank stands in for an empty name, so the caption band keeps the height of a text line.
    if (strName.IsEmpty())
        strName = _T(" ");
    CSize size = pDC->GetTextExtent(strName);
    size.cy += m_nYMargin + 1;
    if (m_btnLaunch.GetID() != 0)
        size.cx += size.cy + 1;
    return size;
}

// The height has to hold both m_nMaxRows small rows and the tallest large element. With a font
// height of 13, an image height of 16 and no extra height, a row takes 22, so three rows need 66
// before margins.
int CQVTPRibbonPanel::CalcContentHeight(CDC* pDC)
{
    m_btnDefault.CalcTextLayout(pDC);
    int nRowHeight = 0;
    // Without a category there is no image size to ask for; the row height stays 0 and the large
    // sizes alone decide.
    if (m_pParent != NULL)
    {
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        nRowHeight = std::max<int>(tm.tmHeight, m_pParent->GetImageSize(FALSE).cy) + m_nExtraRowHeight + 6;
    }
    int h = std::max<int>(nRowHeight * m_nMaxRows, m_btnDefault.GetLargeModeSize(pDC).cy);
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        pElement->CalcTextLayout(pDC);
        h = std::max<int>(h, pElement->GetLargeModeSize(pDC).cy);
    }
    return 2 * m_nYMargin + h + 3;
}

// A panel that never collapses can go down to the last width in its list. Before that list is
// filled, and for other panels, the width of the collapsed button is the answer.
int CQVTPRibbonPanel::GetMinimumWidth(CDC* pDC)
{
    if (m_bNeverCollapse && m_arWidths.GetSize() > 0)
        return m_arWidths[m_arWidths.GetSize() - 1];
    m_btnDefault.CalcTextLayout(pDC);
    return m_btnDefault.GetLargeModeSize(pDC).cx;
}

// Jumps straight to the last width. ResetJustifyFlag has to run first because it may clear
// m_bNeverCollapse, which the next test reads. With an empty width list the index becomes -1.
void CQVTPRibbonPanel::CollapseFully()
{
    ResetJustifyFlag();
    if (!m_bNeverCollapse)
        m_bIsCollapsed = TRUE;
    m_nCurrWidthIndex = (int)m_arWidths.GetSize() - 1;
}

// Keeps m_bNeverCollapse only while all elements can be compact. A single one that cannot clears
// the flag for good, not just for this call. An empty panel with the flag set keeps it and returns
// TRUE.
BOOL CQVTPRibbonPanel::ResetJustifyFlag()
{
    if (m_bNeverCollapse)
    {
        BOOL bAll = TRUE;
        for (int i = 0; i < GetElementCount() && bAll; i++)
            bAll = GetElement(i)->CanBeCompact();
        if (bAll)
            return TRUE;
    }
    m_bNeverCollapse = FALSE;
    return FALSE;
}

// Forgets the widths and text layouts, for instance before measuring again. Until RecalcWidths
// refills the list, GetMinimumWidth answers with the collapsed button.
void CQVTPRibbonPanel::ResetLayout()
{
    m_arWidths.RemoveAll();
    for (int i = 0; i < GetElementCount(); i++)
        GetElement(i)->ResetTextLayout();
    m_btnDefault.ResetTextLayout();
}

// ---- layout ------------------------------------------------------------------------------------

void CQVTPRibbonPanel::Reposition(CDC* pDC, CRect rect)
{
    m_rectCaption.SetRectEmpty();
    m_rectMenuAreaTop.SetRectEmpty();
    m_rectMenuAreaBottom.SetRectEmpty();
    // The gallery test comes before the menu test, so a gallery panel scrolls in a menu as well.
    // Both paths return before the code below sets m_rect.
    if (m_pPaletteButton != NULL)
    {
        RepositionWithScroll(pDC, rect);
        return;
    }
    if (m_bMenuMode)
    {
        RepositionAsMenu(pDC, rect);
        return;
    }

    m_btnDefault.SetParentCategory(m_pParent);
    m_btnLaunch.SetParentCategory(m_pParent);
    m_btnLaunch.m_pPanel = this;
    m_btnDefault.m_pPanel = this;
    m_btnDefault.CalcTextLayout(pDC);
    const int nCollapsedWidth = m_btnDefault.GetLargeModeSize(pDC).cx;

    m_rect = rect;
    m_btnLaunch.m_rect.SetRectEmpty();
    if (m_bIsCollapsed)
    {
        RepositionCollapsed();
        return;
    }

    m_btnDefault.m_rect.SetRectEmpty();
    // RepositionRows adds to m_nRows and takes the maximum with m_nFullWidth, so values left by an
    // earlier layout would spoil the new ones.
    m_nFullWidth = 0;
    m_nRows = 0;
    // Assumed until a layout fails. RecalcWidths reads this flag to learn whether a trial width
    // was still wide enough.
    m_bExpanded = TRUE;
    const CSize sizeCaption = GetCaptionSize(pDC);
    if (!m_bFixedCaptionWidth)
        m_rect.right = m_rect.left + std::max<int>(sizeCaption.cx, rect.Width());

    // Taken from the rectangle passed in, not from m_rect, which may just have been widened to
    // hold the caption. Elements thus do not gain room from a long caption.
    const int nAvailWidth = rect.Width() - m_nXMargin;
    const int nAvailHeight = rect.Height() - sizeCaption.cy - m_nYMargin;

    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        pElement->CalcTextLayout(pDC);
        if (m_bIsListMode)
            pElement->ShrinkOneStep(TRUE);
        else
            pElement->ResetLayoutMode(FALSE);
        pElement->m_bInList = m_bIsListMode;
        // -1 marks an element as not placed yet; RepositionRows skips whatever has another value
        // in its second pass.
        pElement->m_nRow = -1;
    }

    const BOOL bPlaced = m_bAlignByColumn && !m_bIsListMode
                             ? RepositionColumns(pDC, rect, nAvailWidth, nAvailHeight)
                             : RepositionRows(pDC, nAvailWidth, nAvailHeight, sizeCaption.cy);
    // Elements may already have rectangles when a layout gives up halfway. RepositionCollapsed
    // empties them, so nothing of the failed attempt remains.
    if (!bPlaced)
    {
        RepositionCollapsed();
        return;
    }
    if (!m_bIsListMode)
        FinishLayout(pDC, sizeCaption, nCollapsedWidth, nAvailWidth);
}

// Gives the whole panel rectangle to the collapsed button and empties the others. Used both on
// request and as the fallback when the elements do not fit.
void CQVTPRibbonPanel::RepositionCollapsed()
{
    for (int i = 0; i < GetElementCount(); i++)
        GetElement(i)->m_rect.SetRectEmpty();
    // No device context is needed here: Reposition has already run CalcTextLayout for this button.
    m_rect.right = m_rect.left + m_btnDefault.GetLargeModeSize(NULL).cx;
    m_btnDefault.m_rect = m_rect;
    m_nRows = 0;
    m_bExpanded = FALSE;
    // The request is used up, so the next Reposition tries a full layout again.
    m_bIsCollapsed = FALSE;
}

// Stacks elements downwards and opens a new column when the next one would pass the bottom. If the
// result is too wide, one shrink step follows and everything is placed again. With a height of 66
// and four elements 22 high and 50, 40, 60 and 30 wide, the first three form a column of 60, the
// fourth starts a new one, and the full width is 90.
BOOL CQVTPRibbonPanel::RepositionColumns(CDC* pDC, const CRect& rect, int nAvailWidth, int nAvailHeight)
{
    for (;;)
    {
        int x = 0, y = 0, nColumn = 0;
        // Number of elements per column, keyed by the left edge. Rebuilt on each round because
        // shrinking moves the columns; separators are not counted.
        CMap<int, int, int, int> mapColumnCounts;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pElement = GetElement(i);
            const CSize size = pElement->GetCurrentModeSize(pDC);
            if (size == CSize(0, 0))
            {
                pElement->m_rect.SetRectEmpty();
                continue;
            }
            // A separator ends the current column, takes the full available height and lets the
            // next element start at the top of a new column.
            if (pElement->IsSeparator())
            {
                pElement->m_rect = CRect(CPoint(rect.left + x + nColumn + m_nXMargin, rect.top + m_nYMargin),
                                         CSize(size.cx, nAvailHeight));
                x += nColumn + m_nXMargin + size.cx;
                nColumn = 0;
                y = 0;
                continue;
            }
            const int h = pElement->FillsPanelHeight() ? nAvailHeight : size.cy;
            if (y + h > nAvailHeight)
            {
                // Already at the top of a column, so a further column would not help. Without this
                // exit the element would be placed beyond the panel's height.
                if (y == 0)
                    return FALSE; // taller than the panel
                x += nColumn;
                y = 0;
                nColumn = 0;
            }
            pElement->m_rect = CRect(CPoint(rect.left + x + m_nXMargin, rect.top + y + m_nYMargin), CSize(size.cx, h));
            int nCount = 0;
            mapColumnCounts.Lookup(pElement->m_rect.left, nCount);
            mapColumnCounts[pElement->m_rect.left] = nCount + 1;
            nColumn = std::max<int>(nColumn, size.cx);
            y += h;
        }
        if (x + nColumn <= nAvailWidth)
        {
            m_nFullWidth = x + nColumn;
            return TRUE;
        }
        if (nColumn == 0 || !ShrinkColumnsOneStep(pDC, mapColumnCounts))
            return FALSE;
    }
}

// Makes the smallest change it can find and returns, so that the caller can measure again before
// giving up more. The order is: resizable menus, runs of large elements, full columns of
// intermediate ones, one large element next to a column with room, and last all remaining
// intermediate ones. FALSE means nothing is left to shrink.
BOOL CQVTPRibbonPanel::ShrinkColumnsOneStep(CDC* /*pDC*/, const CMap<int, int, int, int>& mapColumnCounts)
{
    const int nCount = GetElementCount();
    for (int i = 0; i < nCount; i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (!pElement->m_rect.IsRectEmpty() && pElement->CanResizeMenu())
        {
            pElement->ShrinkMenu();
            return TRUE;
        }
    }

    // Shrinks the run that starts at nFirst: n steps, an element without a rectangle is
    // skipped together with the one after it.
    auto shrinkRun = [&](int nFirst, int n) {
        BOOL bChanged = FALSE;
        for (int j = 0; j < n && nFirst + j < nCount; j++)
        {
            CQVTPBaseRibbonElement* pElement = GetElement(nFirst + j);
            if (pElement->m_rect.IsRectEmpty())
            {
                j++;
                continue;
            }
            pElement->ShrinkOneStep(TRUE);
            bChanged = TRUE;
        }
        return bChanged;
    };

    // Runs of large elements.
    const int nRun = std::min<int>(m_nMaxRows, nCount);
    int nFound = 0;
    // Scans from the right, so the rightmost elements shrink first. When the count is reached, i
    // is the leftmost element of the run: with five large elements and three rows, elements 4, 3
    // and 2 are counted and the run starts at 2.
    for (int i = nCount - 1; i >= 0; i--)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        // An element without a rectangle takes no room, so it neither counts nor breaks the run.
        if (pElement->m_rect.IsRectEmpty())
            continue;
        if (pElement->IsLargeMode() && pElement->CanShrink())
        {
            if (++nFound == nRun && shrinkRun(i, nRun))
                return TRUE;
        }
        else
            nFound = 0;
    }

    // Runs of intermediate elements in one column.
    nFound = 0;
    BOOL bHaveLeft = FALSE;
    int nLeft = 0;
    for (int i = nCount - 1; i >= 0; i--)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (pElement->m_rect.IsRectEmpty())
            continue;
        // A different left edge means another column, and the count starts over. Only m_nMaxRows
        // elements of one column shrink together here, since a column gets narrower only when all
        // its elements do.
        if (bHaveLeft && pElement->m_rect.left != nLeft)
        {
            nFound = 0;
            bHaveLeft = FALSE;
        }
        if (pElement->IsIntermediateMode() && pElement->HasSmallImage())
        {
            nLeft = pElement->m_rect.left;
            bHaveLeft = TRUE;
            if (++nFound == m_nMaxRows && shrinkRun(i, m_nMaxRows))
                return TRUE;
        }
        else
        {
            nFound = 0;
            bHaveLeft = FALSE;
        }
    }

    // A large element goes intermediate when the column after it has room.
    const int nStart = nCount >= 3 ? 1 : 0;
    for (int i = nStart; i < nCount - 1; i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        CQVTPBaseRibbonElement* pNext = GetElement(i + 1);
        if (pElement->m_rect.IsRectEmpty() || !pElement->IsLargeMode() || !pElement->CanShrink() ||
            !pNext->IsIntermediateMode())
            continue;
        int nInColumn = 0;
        mapColumnCounts.Lookup(pNext->m_rect.left, nInColumn);
        // The column after it still has a free row that this element may take once it is smaller.
        // If the column is full, the search ends and the compact step below is tried.
        if (nInColumn < m_nMaxRows)
        {
            pElement->m_bCompactMode = FALSE;
            pElement->m_bIntermediateMode = TRUE;
            return TRUE;
        }
        break;
    }

    // Last resort: all intermediate elements with a small image lose their text mode in one step,
    // not run by run.
    BOOL bChanged = FALSE;
    for (int i = nStart; i < nCount; i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (!pElement->m_rect.IsRectEmpty() && pElement->IsIntermediateMode() && pElement->HasSmallImage())
        {
            pElement->m_bIntermediateMode = FALSE;
            pElement->m_bCompactMode = TRUE;
            bChanged = TRUE;
        }
    }
    return bChanged;
}

// Works in two passes: large elements go first, side by side at the left, whatever their place in
// the list; the others then flow in rows to the right of them. Returns FALSE when an element is
// too wide for an empty row or the rows run out of height.
BOOL CQVTPRibbonPanel::RepositionRows(CDC* pDC, int nAvailWidth, int nAvailHeight, int nCaptionHeight)
{
    const CRect rect = m_rect;
    const BOOL bUnbounded = m_rect.bottom == kUnboundedBottom;
    int nWidth = nAvailWidth;
    int nTrial = 0;
    // RecalcWidths found that a wider trial was needed to get this content width, so the trial
    // width is used for breaking rows. While widths are still being calculated the map is ignored.
    if (!m_bIsCalcWidth && m_mapNonOptWidths.Lookup(nAvailWidth, nTrial))
        nWidth = nTrial;

    int x = 0;
    if (!m_bIsListMode)
    {
        CQVTPBaseRibbonElement* pLastLarge = NULL;
        CSize sizeLastLarge(0, 0);
        BOOL bSeparatorPlaced = FALSE;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pElement = GetElement(i);
            const BOOL bLarge = pElement->HasLargeImage() && pElement->IsLargeMode();
            // A separator is kept only directly behind a large element; the second pass gives the
            // others an empty rectangle.
            const BOOL bSeparatorAfterLarge =
                pElement->IsSeparator() && pLastLarge != NULL && i > 0 && GetElement(i - 1) == pLastLarge &&
                !bSeparatorPlaced;
            if (!bLarge && !bSeparatorAfterLarge)
                continue;
            const CSize size = pElement->GetCurrentModeSize(pDC);
            int h = nAvailHeight;
            // There is no panel height to fill here, so a large element keeps its own height and
            // the separator takes that of the large element before it.
            if (bUnbounded)
                h = bSeparatorAfterLarge && sizeLastLarge != CSize(0, 0) ? sizeLastLarge.cy : size.cy;
            pElement->m_rect = CRect(CPoint(rect.left + x + m_nXMargin, rect.top + m_nYMargin), CSize(size.cx, h));
            // 999 marks the elements that stand beside the rows, so the second pass, the balancing
            // and the vertical spreading leave them alone.
            pElement->m_nRow = 999;
            x += m_nXMargin + size.cx;
            bSeparatorPlaced = bSeparatorAfterLarge;
            if (bLarge)
            {
                pLastLarge = pElement;
                sizeLastLarge = size;
            }
        }
    }
    // Each row starts here, to the right of the large elements.
    const int x0 = x;

    int y = 0, nRowHeight = 0, nLowest = 0;
    CArray<int, int> arRowWidths;
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (pElement->m_nRow != -1)
            continue;
        const CSize size = pElement->GetCurrentModeSize(pDC);
        if (size == CSize(0, 0) || pElement->IsSeparator())
        {
            pElement->m_rect.SetRectEmpty();
            continue;
        }
        // With a margin of 2, a width of 100 and buttons 40 wide, the first two need 41 and 82.
        // The third would need 81 + 40 + 2 = 123 and starts a new row.
        if (x - 1 + size.cx + m_nXMargin > nWidth)
        {
            // The row is still empty, so breaking again would give the same result.
            if (x == x0)
                return FALSE;
            y += nRowHeight + (m_bIsListMode ? m_nYMargin : 0);
            arRowWidths.Add(x);
            m_nRows++;
            x = x0;
            nRowHeight = 0;
        }
        if (y + size.cy > nAvailHeight)
            return FALSE;
        pElement->m_rect = CRect(CPoint(rect.left + x + m_nXMargin, rect.top + y + m_nYMargin), size);
        // During this pass m_nRows is the index of the current row; it becomes the row count after
        // the loop.
        pElement->m_nRow = m_nRows;
        nRowHeight = std::max<int>(nRowHeight, size.cy);
        x += size.cx - 1 + m_nXMargin; // neighbours share one pixel
        m_nFullWidth = std::max<int>(m_nFullWidth, x - 1);
        nLowest = std::max<int>(nLowest, pElement->m_rect.bottom);
    }
    arRowWidths.Add(x);
    m_nRows++;
    if (bUnbounded)
    {
        // Without a height limit the panel ends below the lowest element, with room for the margin
        // and the caption.
        m_rect.bottom = m_nYMargin + nLowest + nCaptionHeight;
        nAvailHeight = m_rect.Height() - nCaptionHeight - m_nYMargin;
    }

    // Has to run before the rows are spread vertically: a moved element takes the top of its new
    // row, and the spreading below then shifts it by its new row number.
    if (!m_bSizeIsLocked && m_nRows > 1 && !m_bNoBalancing)
        BalanceRows(arRowWidths);

    if (!bUnbounded && !m_bIsListMode && m_nRows > 1)
    {
        // Shares the spare height among the gaps above, between and below the rows. With 66
        // available and two rows of 22, the gap is 22 / 3 = 7: row 0 moves down by 7 and row 1 by
        // 2 * 7 - 1 = 13.
        const int nGap = (nAvailHeight - m_nRows * nRowHeight) / (m_nRows + 1);
        if (nGap > 0)
        {
            for (int i = 0; i < GetElementCount(); i++)
            {
                CQVTPBaseRibbonElement* pElement = GetElement(i);
                const int r = pElement->m_nRow;
                if (r >= 0 && r != 999 && !pElement->m_rect.IsRectEmpty())
                    pElement->m_rect.OffsetRect(0, (r + 1) * nGap - r);
            }
        }
    }
    if (m_bSizeIsLocked && nRowHeight > 0 && GetElementCount() > 0)
    {
        CQVTPBaseRibbonElement* pLast = GetElement(GetElementCount() - 1);
        pLast->m_rect.bottom = pLast->m_rect.top + nRowHeight;
    }
    return TRUE;
}

// Moves the narrowest element of the widest row to a later row, again and again, while that makes
// the widest row shorter. With a margin of 2, rows of 120 and 60 and a narrowest element of 30
// become 88 and 92; the second is then widest, no row follows it, and the loop ends.
void CQVTPRibbonPanel::BalanceRows(CArray<int, int>& arRowWidths)
{
    const int nOldFullWidth = m_nFullWidth;
    BOOL bMoved = FALSE;
    for (;;)
    {
        int nWidest = 0;
        for (int r = 1; r < arRowWidths.GetSize(); r++)
            if (arRowWidths[r] > arRowWidths[nWidest])
                nWidest = r;

        CQVTPBaseRibbonElement* pNarrowest = NULL;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pElement = GetElement(i);
            if (pElement->m_nRow != nWidest || pElement->m_rect.IsRectEmpty() || pElement->m_rect.Width() >= 9999)
                continue;
            if (pNarrowest == NULL || pElement->m_rect.Width() < pNarrowest->m_rect.Width())
                pNarrowest = pElement;
        }
        if (pNarrowest == NULL)
            break;
        const int nMoveWidth = pNarrowest->m_rect.Width();
        int nTarget = -1;
        for (int r = nWidest + 1; r < arRowWidths.GetSize(); r++)
        {
            // Strictly less: the target row must stay narrower than the widest one was. Otherwise
            // a move would gain nothing, and the loop could go on without progress.
            if (arRowWidths[r] + nMoveWidth < arRowWidths[nWidest])
            {
                nTarget = r;
                break;
            }
        }
        if (nTarget < 0)
            break;

        // The element is appended behind the rightmost one of the target row, so elements may no
        // longer stand in list order on screen.
        int nNewLeft = INT_MIN, nTop = 0;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pElement = GetElement(i);
            if (pElement->m_nRow == nTarget && !pElement->m_rect.IsRectEmpty())
            {
                nNewLeft = std::max<int>(nNewLeft, m_nXMargin + pElement->m_rect.right);
                nTop = pElement->m_rect.top;
            }
        }
        if (nNewLeft == INT_MIN)
            break;
        const int nOldLeft = pNarrowest->m_rect.left;
        // Close the gap: what stood to the right of the moved element shifts left by its width and
        // a margin.
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pElement = GetElement(i);
            if (pElement->m_nRow == nWidest && pElement != pNarrowest && pElement->m_rect.left > nOldLeft)
                pElement->m_rect.OffsetRect(-(nMoveWidth + m_nXMargin), 0);
        }
        pNarrowest->m_rect = CRect(CPoint(nNewLeft, nTop), pNarrowest->m_rect.Size());
        pNarrowest->m_nRow = nTarget;
        // Keep the recorded widths in step with the rectangles, since the next round picks the
        // widest row from them.
        arRowWidths[nWidest] -= nMoveWidth + m_nXMargin;
        arRowWidths[nTarget] += nMoveWidth + m_nXMargin;
        bMoved = TRUE;
    }
    if (!bMoved)
        return;
    int nRight = m_rect.left;
    for (int i = 0; i < GetElementCount(); i++)
        if (!GetElement(i)->m_rect.IsRectEmpty())
            nRight = std::max<int>(nRight, GetElement(i)->m_rect.right);
    const int nNew = nRight - m_rect.left - m_nXMargin;
    // A full width of 300 that balancing brings down to 280 is still reported as 300, while 260
    // replaces it.
    if (abs(nNew - nOldFullWidth) > kBalanceTolerance)
        m_nFullWidth = nNew;
}

// Runs after a successful layout outside list mode. The order matters: stretching and justifying
// change right edges, the content width is read from those, and the panel width, launch button and
// caption follow from it.
void CQVTPRibbonPanel::FinishLayout(CDC* pDC, const CSize& sizeCaption, int nCollapsedWidth, int nAvailWidth)
{
    // A single stretchable element takes the whole width.
    if (m_nStretchValue != 0)
    {
        CQVTPBaseRibbonElement* pOnly = NULL;
        int nStretchable = 0;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pElement = GetElement(i);
            if (pElement->GetLayoutStyle() && !pElement->m_rect.IsRectEmpty())
            {
                pOnly = pElement;
                nStretchable++;
            }
        }
        // With two or more candidates none is stretched, as each would claim the full width and
        // they would overlap.
        if (nStretchable == 1)
            pOnly->m_rect.right = pOnly->m_rect.left + nAvailWidth;
    }

    if (m_bAlignByColumn && (m_bCenterColumnVert || m_bJustifyColumns))
    {
        int i = 0;
        while (i < GetElementCount())
        {
            if (GetElement(i)->m_rect.IsRectEmpty())
            {
                i++;
                continue;
            }
            const int nLeft = GetElement(i)->m_rect.left;
            int nLast = i, nWidest = 0;
            // Neighbours in the list with the same left edge form one column; an empty rectangle
            // or another edge ends it.
            while (nLast + 1 < GetElementCount() && !GetElement(nLast + 1)->m_rect.IsRectEmpty() &&
                   GetElement(nLast + 1)->m_rect.left == nLeft)
                nLast++;
            for (int j = i; j <= nLast; j++)
                nWidest = std::max<int>(nWidest, GetElement(j)->m_rect.Width());
            if (m_bCenterColumnVert)
            {
                const int nUsed = GetElement(nLast)->m_rect.bottom - m_rect.top - m_nYMargin;
                // With a panel height of 100, a caption of 16, margins of 2 and 40 used, the
                // column moves down by (100 - 16 - 4 - 40) / 2 = 20. A separator fills the height
                // and would come out negative, so the offset is held at 0.
                const int nOffset = std::max<int>(0, (m_rect.Height() - sizeCaption.cy - 2 * m_nYMargin - nUsed) / 2);
                for (int j = i; j <= nLast; j++)
                    GetElement(j)->m_rect.OffsetRect(0, nOffset);
            }
            if (m_bJustifyColumns)
                for (int j = i; j <= nLast; j++)
                    GetElement(j)->m_rect.right = GetElement(j)->m_rect.left + nWidest;
            i = nLast + 1;
        }
    }

    int nContent = 0;
    if (m_bAlignByColumn)
    {
        int nRight = 0;
        for (int i = 0; i < GetElementCount(); i++)
            if (!GetElement(i)->m_rect.IsRectEmpty())
                nRight = std::max<int>(nRight, GetElement(i)->m_rect.right);
        nContent = std::max<int>(0, nRight - m_nXMargin / 2 - m_rect.left - 1);
    }
    else
        nContent = m_nFullWidth - 1;
    // The caption is wider than the elements, so they are centred under its width: a content of 40
    // and a caption of 67 move them right by 13.
    if (nContent < sizeCaption.cx && !m_bFixedCaptionWidth)
    {
        const int nOffset = (sizeCaption.cx - nContent) / 2;
        for (int i = 0; i < GetElementCount(); i++)
            if (!GetElement(i)->m_rect.IsRectEmpty())
                GetElement(i)->m_rect.OffsetRect(nOffset, 0);
        m_nFullWidth = std::max<int>(m_nFullWidth, sizeCaption.cx);
        nContent = sizeCaption.cx;
    }
    if (GetElementCount() == 0)
        m_nFullWidth = std::max<int>(sizeCaption.cx, nCollapsedWidth) + m_nXMargin;

    // An expanded panel is not made narrower than its collapsed button, or collapsing it would
    // take more room.
    m_rect.right = nContent < nCollapsedWidth ? m_rect.left + nCollapsedWidth + m_nXMargin
                                              : m_rect.left + nContent + 2 * m_nXMargin;

    // Reposition has emptied this rectangle, so a launch button without an ID or with a command
    // that is not permitted keeps no area. Otherwise it sits at the right end of the caption, in
    // the width GetCaptionSize reserved.
    if (m_btnLaunch.GetID() != 0 && CQVTPToolBar::IsCommandPermitted(m_btnLaunch.GetID()))
    {
        CRect rectInner = m_rect;
        rectInner.DeflateRect(1, 1);
        m_btnLaunch.m_rect = CRect(rectInner.right - sizeCaption.cy, rectInner.bottom - sizeCaption.cy + 1,
                                   rectInner.right - 1, rectInner.bottom - 1);
    }
    if (m_bExpanded)
    {
        m_rectCaption = m_rect;
        m_rectCaption.top = m_rectCaption.bottom - sizeCaption.cy - 1;
    }
    (void)pDC;
}

// ---- width ladder ------------------------------------------------------------------------------

void CQVTPRibbonPanel::ExpandUserTools()
{
    if (g_pQVTPUserToolsManager == NULL)
        return;
    const UINT nPlaceholder = g_pQVTPUserToolsManager->GetToolsEntryCmd();
    int nPlace = -1;
    for (int i = 0; i < GetElementCount(); i++)
        if (GetElement(i)->GetID() == nPlaceholder)
            nPlace = i;
    if (nPlace < 0)
        return;

    // The tool buttons stay while the tool list is unchanged: quick-access copies keep them
    // as their originals.
    const CObList& lstTools = g_pQVTPUserToolsManager->GetUserTools();
    BOOL bSame = TRUE;
    int nIndex = nPlace + 1;
    for (POSITION pos = lstTools.GetHeadPosition(); pos != NULL && bSame; nIndex++)
    {
        const CQVTPUserTool* pTool = (const CQVTPUserTool*)lstTools.GetNext(pos);
        CQVTPBaseRibbonElement* pElement = GetElement(nIndex);
        // Compares ID and label in list order. A NULL element means there are fewer buttons than
        // tools.
        bSame = pElement != NULL && pElement->GetID() == pTool->GetCommandId() &&
                pElement->GetText() == pTool->m_strLabel;
    }
    int nToolButtons = 0;
    for (int i = 0; i < GetElementCount(); i++)
        if (g_pQVTPUserToolsManager->IsUserToolCmd(GetElement(i)->GetID()))
            nToolButtons++;
    // The count catches leftover buttons: if the last of three tools was removed, the two
    // remaining ones still match, but three buttons against two tools force a rebuild.
    if (bSame && nToolButtons == lstTools.GetCount())
        return;

    // Backwards, so that removing an element does not shift those still to be visited.
    for (int i = GetElementCount() - 1; i >= 0; i--)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        if (g_pQVTPUserToolsManager->IsUserToolCmd(pElement->GetID()))
        {
            // Drop the highlight before the button it points to is deleted.
            if (m_pHighlighted == pElement)
                m_pHighlighted = NULL;
            m_arElements.RemoveAt(i);
            delete pElement;
        }
    }
    nIndex = GetElementIndex(GetElement(nPlace)) + 1;
    for (POSITION pos = lstTools.GetHeadPosition(); pos != NULL; nIndex++)
    {
        CQVTPUserTool* pTool = (CQVTPUserTool*)lstTools.GetNext(pos);
        CQVTPRibbonButton* pButton = new CQVTPRibbonButton(pTool->GetCommandId(), pTool->m_strLabel);
        pButton->m_hIcon = pTool->GetIcon();
        pButton->SetParentCategory(m_pParent);
        pButton->LoadTextFromResource();
        pButton->SetToolTipText(pTool->m_strLabel);
        m_arElements.InsertAt(nIndex, pButton);
    }
}

// Fills m_arWidths by laying the panel out at trial widths for the given height. Columns are
// narrowed step by step, a locked panel gets a single layout, and rows are searched by row count.
// The collapsed width normally ends the list.
void CQVTPRibbonPanel::RecalcWidths(CDC* pDC, int nHeight)
{
    m_btnDefault.SetParentCategory(m_pParent);
    m_btnDefault.CalcTextLayout(pDC);
    const int nCollapsedWidth = m_btnDefault.GetLargeModeSize(pDC).cx;
    m_arWidths.RemoveAll();
    m_mapNonOptWidths.RemoveAll();
    m_nCurrWidthIndex = 0;
    // Makes RepositionRows use the trial widths as they are, not the replacements being collected
    // in m_mapNonOptWidths.
    m_bIsCalcWidth = TRUE;
    // Before any measuring, so that the widths include the tool buttons.
    ExpandUserTools();

    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    const int nWorkWidth = rectWork.Width();

    BOOL bDone = FALSE;
    if (m_bAlignByColumn && !m_bIsListMode)
    {
        int nTrial = kUnboundedBottom;
        int nPrevious = -1;
        do
        {
            // The first trial is so wide that elements keep their full size. If it gives 200, the
            // next trial is 184; if that gives 160, this is stored and the search goes on at 144.
            Reposition(pDC, CRect(0, 0, nTrial, nHeight));
            // Even the smallest modes did not fit, so no narrower expanded layout exists.
            if (!m_bExpanded)
                break;
            // The layout did not get narrower, so nothing is stored and the trial shrinks further.
            // The continue still goes through the loop condition, which ends the search.
            if (nPrevious != -1 && m_nFullWidth >= nPrevious)
            {
                nTrial -= kWidthStep;
                continue;
            }
            const int f = m_nFullWidth;
            nPrevious = f;
            // Stop once an expanded layout saves little over the collapsed button. With one
            // element the limit is half as wide again: for a button of 40, a content of 55 is
            // within 60 and is not stored as a further step.
            if (f > nCollapsedWidth && !(f <= nCollapsedWidth * 3 / 2 && GetElementCount() == 1))
            {
                m_arWidths.Add(f);
                nTrial = f - kWidthStep;
            }
            else
            {
                if (m_arWidths.GetSize() == 0)
                {
                    // As narrow as the collapsed button: this panel never collapses.
                    m_arWidths.Add(f);
                    bDone = TRUE;
                }
                break;
            }
        } while (nTrial > 2 * m_nXMargin);
    }
    else if (m_bSizeIsLocked)
    {
        Reposition(pDC, CRect(0, 0, nWorkWidth - 10, nHeight));
        m_arWidths.Add(m_nFullWidth);
    }
    else
    {
        // For each row count, takes the first trial, going from narrow to wide, that gives exactly
        // that many rows.
        for (int r = 1; r <= m_nMaxRows; r++)
        {
            BOOL bHit = FALSE;
            for (int nTrial = nCollapsedWidth + 1; nTrial < nWorkWidth && !bHit; nTrial += kWidthStep)
            {
                Reposition(pDC, CRect(0, 0, nTrial, nHeight));
                // Wider than a width found with fewer rows: more rows bring nothing.
                if (m_arWidths.GetSize() > 0 && m_nFullWidth > m_arWidths[m_arWidths.GetSize() - 1])
                    break;
                // A trial that fell back to the collapsed layout has m_nRows at 0, so it does not
                // match any row count.
                if (m_nRows == r && m_nFullWidth > 0)
                {
                    // Drops the widths found for fewer rows. With three rows allowed, a hit for
                    // two rows discards the one-row width, and the list starts with two rows.
                    if (r == m_nMaxRows - 1 && !m_bIsListMode)
                        m_arWidths.RemoveAll();
                    m_arWidths.Add(m_nFullWidth);
                    // The key is the content width plus one margin, the form in which
                    // RepositionRows gets its available width when it looks the trial up.
                    m_mapNonOptWidths[m_nXMargin + m_nFullWidth] = nTrial;
                    bHit = TRUE;
                }
            }
            // Keeps the list from staying empty when no trial matched.
            if (!bHit && m_arWidths.GetSize() == 0)
                m_arWidths.Add(kUnboundedBottom);
        }
    }

    if (!bDone)
    {
        // Asked first, because elements that cannot be compact clear m_bNeverCollapse, and the
        // panel then needs the collapsed width as its last step.
        ResetJustifyFlag();
        if (!m_bNeverCollapse)
            m_arWidths.Add(nCollapsedWidth);
    }
    m_bIsCalcWidth = FALSE;
}
