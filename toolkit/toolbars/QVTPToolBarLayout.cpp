// Toolbar layout: row metrics, wrapping into rows for a length, the size the bar asks of
// its host, the button rectangles and the buttons hidden behind the chevron.
#include "QVTPToolBar.h"

#include <algorithm>

#include <commctrl.h>

#include "QVTPCustomizeButton.h"
#include "QVTPDockBar.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPReBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPToolbarsSupport.h"

namespace
{
// The wrapping, measuring, placing and item rectangle code all use this same gap. With rows 22
// high, the second row starts at 27 both in CalcContentSize and in ArrangeButtons, so the size
// asked for matches the buttons placed.
const int kBarRowGap = 5;   // below each row before the next
const int kStartOffset = 1; // the first button of a row starts one pixel in
// Has two roles: a length that nothing reaches while wrapping, and the mark CalcLayoutSize puts on
// a stretched side. ResizeInHost looks for that mark and replaces it with a real length.
const int kNoLimit = 0x7FFF;

// A DC for measuring with the font of the bar's orientation.
class CMeasureDC
{
public:
    // With a NULL pDC the object creates a memory DC and owns it. Otherwise it borrows the
    // caller's DC, leaves m_dc empty and only swaps the font for its own lifetime.
    CMeasureDC(CQVTPToolBar* pBar, CDC* pDC)
    {
        if (pDC == NULL)
        {
            m_dc.Attach(::CreateCompatibleDC(NULL));
            pDC = &m_dc;
        }
        m_pDC = pDC;
        m_pOldFont = pBar->IsHorizontal() ? pBar->SelectDefaultFont(pDC) : pDC->SelectObject(&qvtpGlobalData.FontVertical);
    }
    ~CMeasureDC()
    {
        // The old font goes back before the DC is deleted, because a borrowed DC must return to
        // its caller unchanged and an owned one should not die with a toolkit font still selected.
        if (m_pOldFont != NULL)
            m_pDC->SelectObject(m_pOldFont);
        // Only an owned DC is attached to m_dc. Detaching it first keeps the CDC destructor from
        // deleting the same handle a second time.
        if (m_dc.GetSafeHdc() != NULL)
            ::DeleteDC(m_dc.Detach());
    }
    CDC* Get() { return m_pDC; }

private:
    CDC m_dc;
    CDC* m_pDC;
    CFont* m_pOldFont;
};
} // namespace

// Relies on m_bLabelsTooHigh and m_nMaxLabelHeight belonging together. CalcMaxButtonHeight sets
// the flag but only returns the height, so a caller must store that result before asking for the
// row height.
int CQVTPToolBar::GetRowHeight() const
{
    if (m_bLabelsTooHigh)
        return m_nMaxLabelHeight;
    const int nText = IsHorizontal() ? qvtpGlobalData.TextHeight : qvtpGlobalData.VertTextHeight;
    int nButton;
    // A menu button size that is not positive counts as not set, and the ordinary button size
    // stands in for it.
    if (m_bMenuMode)
        nButton = Statics().MenuButtonSize.cy > 0 ? Statics().MenuButtonSize.cy : Statics().ButtonSize.cy;
    else
        nButton = GetButtonSize().cy;
    return std::max(nText, nButton);
}

int CQVTPToolBar::GetColumnWidth() const
{
    if (m_bMenuMode)
        return Statics().MenuButtonSize.cx > 0 ? Statics().MenuButtonSize.cx : Statics().ButtonSize.cx;
    return GetButtonSize().cx;
}

void CQVTPToolBar::GetMinSize(CSize& size) const
{
    size = IsHorizontal() ? CSize(40, 16) : CSize(16, 40);
}

// Finds the tallest button with its text below and notes whether it exceeds the normal button.
// With buttons 22 high and a tallest label button of 38, it sets the flag and returns 38. Without
// labels, or on a vertical bar, it clears the flag and returns 0. It depends on m_bTextBelow,
// which AdjustLayout sets.
int CQVTPToolBar::CalcMaxButtonHeight()
{
    m_bLabelsTooHigh = FALSE;
    if (!m_bTextLabels || !IsHorizontal())
        return 0;
    CMeasureDC dc(this, NULL);
    const CSize sizeButton = GetButtonSize();
    int nMax = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (!pButton->m_bTextBelow)
            continue;
        // The text has to be looked up before measuring, since the height is taken from the button
        // as it stands now.
        if (pButton->m_strText.IsEmpty())
            SetButtonTextFromResource(pButton);
        nMax = std::max(nMax, (int)pButton->CalcButtonSize(dc.Get(), sizeButton, TRUE).cy);
    }
    m_bLabelsTooHigh = sizeButton.cy < nMax;
    return nMax;
}

// Fills rows greedily and sets m_bWrap on the last button of each row except the final one, then
// returns the number of rows. For a floating bar with nWidth 60 and three buttons 23 wide, the
// third would reach 69, so the second gets the flag and the result is 2. Negative column or row
// sizes mean the bar's own.
int CQVTPToolBar::WrapButtons(int nWidth, int nHeight, CDC* pDCIn, int nColumnWidth, int nRowHeight)
{
    CMeasureDC dc(this, pDCIn);
    CDC* pDC = dc.Get();
    if (nColumnWidth < 0)
        nColumnWidth = GetColumnWidth();
    if (nRowHeight < 0)
        nRowHeight = GetRowHeight();
    const CSize sizeDefault(nColumnWidth, nRowHeight);
    const BOOL bHorz = IsHorizontal();
    const BOOL bFloating = IsFloating();
    // A docked horizontal bar keeps room for the chevron, so the buttons wrap before they reach
    // it. The width may fall below zero here; the first button still stays in the first row
    // because a wrap needs a previous button.
    if (bHorz && !bFloating && m_pCustomizeBtn != NULL)
        nWidth -= m_pCustomizeBtn->CalcButtonSize(pDC, sizeDefault, bHorz).cx;
    if (bFloating)
        nHeight = kNoLimit;

    int x = 0, y = 0, nWraps = 0;
    CQVTPToolbarButton* pPrevious = NULL;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        // A customize button at the very end takes no part in wrapping, as its room was already
        // taken off the width.
        if (pos == NULL && pButton == m_pCustomizeBtn)
            break;
        // The flags of an earlier pass are cleared as the loop goes, also on invisible buttons, so
        // each call starts afresh and WrapToLength can try many widths in turn.
        pButton->m_bWrap = FALSE;
        if (!pButton->IsVisible())
            continue;
        CSize size = pButton->CalcButtonSize(pDC, sizeDefault, bHorz);
        // A separator at the start of a row takes no width, so it does not push the buttons after
        // it to the right.
        if (IsSeparator(pButton) && x == 0)
            size = CSize(0, 0);
        // A separator never starts a new row itself. It may run past the width, and the next
        // button then wraps and leaves the flag on the separator. The height test stops further
        // wrapping once another row would not fit.
        if (x + size.cx > nWidth && !IsSeparator(pButton) && pPrevious != NULL && y + size.cy < nHeight)
        {
            pPrevious->m_bWrap = TRUE;
            nWraps++;
            y += size.cy + kBarRowGap;
            x = 0;
        }
        pPrevious = pButton;
        x += size.cx;
    }
    return nWraps + 1;
}

// Chooses a wrap width for a wanted height or width and leaves the result in the m_bWrap flags.
// The trial calls overwrite those flags, so the last WrapButtons call must use the width finally
// chosen.
void CQVTPToolBar::WrapToLength(int nLength, BOOL bIsHeight)
{
    CMeasureDC dc(this, NULL);
    CDC* pDC = dc.Get();
    int nWidth;
    if (bIsHeight)
    {
        WrapButtons(kNoLimit, kNoLimit, pDC);
        CSize size = CalcContentSize(!IsHorizontal());
        nWidth = size.cx;
        // A single row that is already as high as the wanted height stays as it is. Only when
        // there is height to spare is wrapping into more rows tried.
        if (size.cy < nLength)
        {
            // The width grows by one button at a time from 0, so the first width whose rows fit
            // the height is close to the narrowest. The step is at least 1, or a zero button width
            // would keep the loop from ending.
            const int nStep = std::max(1, (int)GetButtonSize().cx);
            for (nWidth = 0;; nWidth += nStep)
            {
                WrapButtons(nWidth, kNoLimit, pDC);
                size = CalcContentSize(!IsHorizontal());
                if (size.cy <= nLength || nWidth > kNoLimit)
                    break;
            }
            nWidth = size.cx;
        }
    }
    else
    {
        // Width 0 gives the largest number of rows. If the wanted length gives the same number, no
        // narrower width can change it and the search is skipped.
        const int nRowsMost = WrapButtons(0, kNoLimit, pDC);
        const int nRows = WrapButtons(nLength, kNoLimit, pDC);
        if (nRowsMost != nRows)
        {
            // Halves the range to find the narrowest width that keeps the same number of rows:
            // nHigh always gives nRows and nLow does not. On a floating bar with four buttons 23
            // wide and a length of 100, one row fits and the search closes in on 92, which trims
            // the empty space at the right.
            int nLow = 0, nHigh = nLength;
            for (;;)
            {
                const int nMid = (nLow + nHigh) / 2;
                if (nLow == nMid)
                {
                    WrapButtons(nHigh, kNoLimit, pDC);
                    break;
                }
                if (WrapButtons(nMid, kNoLimit, pDC) == nRows)
                    nHigh = nMid;
                else
                    nLow = nMid;
            }
        }
        nWidth = CalcContentSize(!IsHorizontal()).cx;
    }
    WrapButtons(nWidth, kNoLimit, pDC);
}

// Adds up the rows as the m_bWrap flags stand, so the wrapping must be done first. A vertical bar
// is measured as one column and its flags are ignored. The result is never less than one column by
// one row, and an empty bar counts as one button.
CSize CQVTPToolBar::CalcContentSize(BOOL bVertical)
{
    if (m_Buttons.IsEmpty())
        return GetButtonSize();
    CMeasureDC dc(this, NULL);
    const int nColumnWidth = GetColumnWidth();
    const int nRowHeight = GetRowHeight();
    CSize sizeMax(nColumnWidth, nRowHeight);
    const int xStart = bVertical ? 0 : kStartOffset;
    int x = xStart, y = bVertical ? kStartOffset : 0;
    // When labels are too high the buttons are measured against the normal button height, and each
    // one then gets the common label height below.
    const CSize sizeDefault(nColumnWidth, m_bLabelsTooHigh ? GetButtonSize().cy : nRowHeight);
    const BOOL bFloating = IsFloating();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        // A floating bar has no chevron, so it is left out of the size. On a docked bar it is
        // counted, which matches the room WrapButtons took off.
        if (pos == NULL && pButton == m_pCustomizeBtn && bFloating)
            break;
        CSize size = pButton->CalcButtonSize(dc.Get(), sizeDefault, !bVertical);
        if (m_bLabelsTooHigh)
            size.cy = m_nMaxLabelHeight;
        if (bVertical)
        {
            sizeMax.cx = std::max<LONG>(sizeMax.cx, x + size.cx);
            sizeMax.cy = std::max<LONG>(sizeMax.cy, y + size.cy);
            y += size.cy;
            continue;
        }
        // A separator that begins or ends a row counts as nothing, since it has no neighbour to
        // divide on that side.
        if (IsSeparator(pButton) && (x == xStart || pButton->m_bWrap))
            size = CSize(0, 0);
        x += size.cx;
        sizeMax.cx = std::max<LONG>(sizeMax.cx, x);
        sizeMax.cy = std::max<LONG>(sizeMax.cy, y + size.cy);
        if (pButton->m_bWrap)
        {
            x = xStart;
            y += nRowHeight + kBarRowGap;
        }
    }
    return sizeMax;
}

// Runs in a fixed order: label height, wrapping, measuring, then borders and stretching. The label
// height comes first because GetRowHeight uses it in all later steps.
CSize CQVTPToolBar::CalcLayoutSize(int nLength, DWORD dwMode)
{
    CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeBtn);
    // The chevron is first measured as if it were needed. It is marked empty again below, and the
    // size taken once more, when it has no command and hides no buttons.
    if (pChevron != NULL)
        pChevron->m_bIsEmpty = FALSE;
    m_nMaxLabelHeight = CalcMaxButtonHeight();

    const BOOL bHorz = (dwMode & LayoutHorz) != 0;
    const BOOL bFloating = IsFloating();
    CRect rectInset(0, 0, 0, 0);
    ShrinkToClientArea(rectInset, bHorz);
    // Shrinking an empty rectangle leaves it with a negative size, and negating that gives the
    // room the borders take. With 3 pixels on each side the width becomes -6 and the inset 6.
    const CSize sizeInset(-rectInset.Width(), -rectInset.Height());

    // A fixed bar keeps the wrap flags it already has.
    if ((m_dwBarStyle & BarFixed) == 0)
    {
        const BOOL bDynamic = (m_dwBarStyle & BarDynamic) != 0;
        // The modes are tested in order of priority. A horizontal dock puts the buttons in one
        // row, a vertical dock puts one button in each, and a floating bar with no wanted length
        // goes back to its last committed width.
        if (bDynamic && (dwMode & LayoutMRULength))
            WrapToLength(m_nMRUWidth, FALSE);
        else if (bDynamic && (dwMode & LayoutHorzDock))
            WrapToLength(kNoLimit, FALSE);
        else if (bDynamic && (dwMode & LayoutVertDock))
            WrapToLength(0, FALSE);
        else if (bDynamic && nLength != -1)
        {
            const BOOL bIsHeight = (dwMode & LayoutLengthIsHeight) != 0;
            WrapToLength(nLength + (bIsHeight ? sizeInset.cy : sizeInset.cx), bIsHeight);
        }
        else if (bDynamic && bFloating)
            WrapToLength(m_nMRUWidth, FALSE);
        else
            WrapButtons(bHorz ? kNoLimit : 0);
    }

    CSize size = CalcContentSize(!bHorz);
    if (pChevron != NULL && pChevron->GetCustomizeCmdId() <= 0 && pChevron->GetInvisibleButtons().IsEmpty())
    {
        pChevron->m_bIsEmpty = TRUE;
        size = CalcContentSize(!bHorz);
    }
    // The width is stored before the borders are added, because WrapToLength takes it back as a
    // content width.
    if ((dwMode & LayoutCommit) && bFloating && (m_dwBarStyle & BarDynamic) && bHorz)
        m_nMRUWidth = size.cx;
    size += sizeInset;
    if (dwMode & LayoutStretch)
    {
        if (bHorz)
            size.cx = std::max(size.cx, (LONG)kNoLimit);
        else
            size.cy = std::max(size.cy, (LONG)kNoLimit);
    }
    BuildMnemonicMap();
    return size;
}

// The length -1 means that no length is asked for, so a dynamic floating bar falls back to its
// remembered width. The size passed in is not used.
CSize CQVTPToolBar::CalcBarSize(CSize /*size*/, BOOL bStretch, BOOL bHorz)
{
    return CalcLayoutSize(-1, (bStretch ? LayoutStretch : 0) | (bHorz ? LayoutHorz : 0));
}

void CQVTPToolBar::CalcSizeForLength(int nLength)
{
    WrapToLength(nLength, FALSE);
    const CSize size = CalcContentSize(!IsHorizontal());
    // Only a bar without a dock bar remembers the width, so docking does not overwrite the shape
    // it had while floating.
    if (GetParentDockBar() == NULL)
        m_nMRUWidth = IsHorizontal() ? size.cx : size.cy;
}

// Places the buttons in the current client area from the existing wrap flags, moves those that do
// not fit to the chevron's list, and places the chevron last. The window must have its final size
// and the wrapping be done before this runs.
void CQVTPToolBar::ArrangeButtons()
{
    if (m_Buttons.IsEmpty() || GetSafeHwnd() == NULL)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    CMeasureDC dc(this, NULL);
    CDC* pDC = dc.Get();
    const BOOL bHorz = IsHorizontal();
    const BOOL bFloating = IsFloating();
    const BOOL bCustomizing = IsCustomizeMode();
    const int nRowHeight = GetRowHeight();
    const int nColumnWidth = GetColumnWidth();
    CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeBtn);
    // A single row fills the client height; wrapped rows keep to the row height, or each
    // button would reach down over the rows below it (and take their clicks).
    BOOL bWrapped = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); bHorz && pos != NULL;)
    {
        const CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        // A flag on the last button before the chevron does not count, as no row of buttons
        // follows it.
        if (pButton->m_bWrap && pos != NULL && m_Buttons.GetAt(pos) != pChevron)
            bWrapped = TRUE;
    }
    const CSize sizeDefault = bHorz ? CSize(nColumnWidth, bWrapped ? nRowHeight : rectClient.Height())
                                    : CSize(rectClient.Width(), nRowHeight);

    CSize sizeChevron(0, 0);
    BOOL bChevronNeeded = FALSE;
    if (pChevron != NULL && !bFloating)
    {
        // The list is built again from nothing on each pass, so buttons that fit after the bar has
        // grown leave it. The chevron is then measured as not empty for a moment, to learn the
        // room it would need, and its state is put back.
        pChevron->GetInvisibleButtons().RemoveAll();
        const BOOL bWasEmpty = pChevron->m_bIsEmpty;
        pChevron->m_bIsEmpty = FALSE;
        sizeChevron = pChevron->CalcButtonSize(pDC, sizeDefault, bHorz);
        pChevron->m_bIsEmpty = bWasEmpty;
    }

    int yRow = rectClient.top;
    int nPos = (bHorz ? rectClient.left : rectClient.top) + kStartOffset;
    int nRowExtent = 0;
    BOOL bPreviousSeparator = TRUE; // a row starts as if after a separator
    POSITION posRowStart = m_Buttons.GetHeadPosition();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        const POSITION posThis = pos;
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton == pChevron)
            continue;
        CSize size = pButton->CalcButtonSize(pDC, sizeDefault, bHorz);
        if (bHorz && pButton->m_bTextBelow)
            size.cy = nRowHeight;
        BOOL bShown = pButton->IsVisible();
        // Separators at the start of a row or straight after another separator get an empty
        // rectangle, so hidden neighbours do not leave doubled lines.
        if (IsSeparator(pButton) && bPreviousSeparator)
        {
            size = CSize(0, 0);
            bShown = FALSE;
        }
        CRect rect = bHorz ? CRect(CPoint(nPos, yRow), size) : CRect(CPoint(rectClient.left, nPos), size);
        nPos += bHorz ? size.cx : size.cy;
        if (bHorz)
            nRowExtent += size.cx;

        BOOL bHidden = FALSE;
        if (pChevron != NULL && !bFloating && !bCustomizing && bShown)
        {
            const BOOL bNeedsChevron = pChevron->GetCustomizeCmdId() > 0 || !pChevron->GetInvisibleButtons().IsEmpty();
            const BOOL bChevronNext = pos != NULL && m_Buttons.GetAt(pos) == pChevron;
            // The last button may use the chevron's place if nothing else needs the chevron. With
            // a right edge of 100 and a chevron 12 wide, earlier buttons must end by 88 but the
            // last may reach 100. Once one button is hidden, the room is kept for all that follow.
            const CSize sizeKeep = (!bNeedsChevron && bChevronNext) ? CSize(0, 0) : sizeChevron;
            if (bHorz ? rect.right > rectClient.right - sizeKeep.cx : rect.bottom > rectClient.bottom - sizeKeep.cy)
            {
                bHidden = TRUE;
                pChevron->GetInvisibleButtons().AddTail(pButton);
                // The hidden button gives its room back, so a narrower button after it may still
                // be shown in that place.
                nPos -= bHorz ? size.cx : size.cy;
                if (bHorz)
                    nRowExtent -= size.cx;
            }
        }
        if (pButton->m_bIsHidden != bHidden)
        {
            pButton->m_bIsHidden = bHidden;
            pButton->ShowControl(!bHidden);
        }
        // A button that is not visible gets an empty rectangle, while one moved to the chevron
        // keeps its computed one and is told apart by m_bIsHidden.
        pButton->SetRect(bShown ? rect : CRect(rect.TopLeft(), CSize(0, 0)));
        if (bShown && !bHidden)
            bPreviousSeparator = IsSeparator(pButton);

        const BOOL bLast = pos == NULL || m_Buttons.GetAt(pos) == pChevron;
        if (bHorz && (pButton->m_bWrap || bLast))
        {
            // Floating text-label rows are centred.
            const int nShift = (rectClient.right - nRowExtent - kStartOffset) / 2;
            // Moves the finished row, from posRowStart up to the current button, by half of the
            // free width. With a client width of 200 and a row of 120, the shift is (200 - 120 -
            // 1) / 2 = 39.
            if (bFloating && m_bTextLabels && nShift > 0)
                for (POSITION p = posRowStart; p != NULL;)
                {
                    CQVTPToolbarButton* pRowButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetAt(p));
                    if (pRowButton != pChevron)
                    {
                        CRect r = pRowButton->m_rect;
                        r.OffsetRect(nShift, 0);
                        pRowButton->SetRect(r);
                    }
                    if (p == posThis)
                        break;
                    m_Buttons.GetNext(p);
                }
            yRow += nRowHeight + kBarRowGap;
            nPos = rectClient.left + kStartOffset;
            nRowExtent = 0;
            bPreviousSeparator = TRUE;
            posRowStart = pos;
        }
    }

    if (pChevron != NULL)
    {
        // Asked again only now, because the list of hidden buttons is complete only after the
        // loop.
        bChevronNeeded = pChevron->GetCustomizeCmdId() > 0 || !pChevron->GetInvisibleButtons().IsEmpty();
        if (bChevronNeeded && !bFloating)
        {
            pChevron->m_bIsEmpty = FALSE;
            // The chevron sits at the far end and spans the whole thickness of the bar, even when
            // there are several rows.
            const CRect rect = bHorz ? CRect(rectClient.right - sizeChevron.cx, rectClient.top, rectClient.right - 1,
                                             rectClient.bottom)
                                     : CRect(rectClient.left, rectClient.bottom - 1 - sizeChevron.cy,
                                             rectClient.right, rectClient.bottom - 1);
            pChevron->SetRect(rect);
            pChevron->m_bIsHidden = FALSE;
        }
        else
        {
            pChevron->SetRect(CRect(0, 0, 0, 0));
            pChevron->m_bIsHidden = TRUE;
        }
    }
    UpdateTooltips();
    RedrawChevron();
}

// The text position is set first because the measuring depends on it, then the window is sized,
// and only then are the buttons placed, since ArrangeButtons reads the client rectangle.
void CQVTPToolBar::AdjustLayout()
{
    if (GetSafeHwnd() == NULL)
        return;
    const BOOL bHorz = IsHorizontal();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        pButton->m_bTextBelow = !IsSeparator(pButton) && m_bTextLabels && bHorz;
    }

    // Inside a rebar the band takes the bar's sizes; the rebar places the window.
    if (CQVTPReBar* pReBar = DYNAMIC_DOWNCAST(CQVTPReBar, GetParent()))
    {
        UpdateReBarBand(pReBar);
        ArrangeButtons();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
        return;
    }

    ResizeInHost();
    ArrangeButtons();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CQVTPToolBar::ResizeInHost()
{
    // The bar takes the size its layout asks for; a stretched length becomes its parent's.
    const BOOL bHorz = IsHorizontal();
    // A bar outside a dock bar asks for the stretched size, so its length comes back as kNoLimit
    // and is replaced below.
    CSize size = CalcBarSize(CSize(0, 0), GetParentDockBar() == NULL, bHorz);
    CWnd* pParent = GetParent();
    CRect rectParent(0, 0, 0, 0);
    if (pParent != NULL)
        pParent->GetClientRect(&rectParent);
    for (LONG* pLength : {&size.cx, &size.cy})
        if (*pLength >= kNoLimit)
        {
            *pLength = pLength == &size.cx ? rectParent.Width() : rectParent.Height();
            // The cap applies only to a stretched length. In a parent 640 wide with a cap of 500,
            // the bar becomes 500 long.
            if (m_nMaxStretchLength > 0)
                *pLength = std::min(*pLength, (LONG)m_nMaxStretchLength);
        }

    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // Tab windows live in the frames library: told by class name.
    CRuntimeClass* pTabClass = CRuntimeClass::FromName("CQVTPTabWnd");
    if (pParent != NULL && pTabClass != NULL && pParent->IsKindOf(pTabClass))
    {
        const CQVTPTabWnd* pTabWnd = static_cast<const CQVTPTabWnd*>(pParent);
        // A page of a tab window fills the page area.
        const CSize sizeArea = pTabWnd->m_rectWndArea.Size();
        if (sizeArea != rectWindow.Size())
        {
            // SetWindowPos sends the size message before it returns. The flag keeps OnSize from
            // placing the buttons then, as AdjustLayout does so once after this method.
            m_bSuppressArrange = TRUE;
            SetWindowPos(NULL, 0, 0, sizeArea.cx, sizeArea.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_bSuppressArrange = FALSE;
        }
    }
    else
    {
        const LONG nLength = bHorz ? size.cx : size.cy;
        // Only the length decides whether the window is resized here. A change of thickness alone
        // is handled by FitRowToBar.
        if (nLength != (bHorz ? rectWindow.Width() : rectWindow.Height()) && nLength != kNoLimit)
        {
            if (!IsCustomizeMode())
            {
                CSize sizeMin;
                GetMinSize(sizeMin);
                size.cx = std::max(size.cx, sizeMin.cx);
                size.cy = std::max(size.cy, sizeMin.cy);
            }
            m_bSuppressArrange = TRUE;
            SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_bSuppressArrange = FALSE;
            // The row places the bar again with its new length.
            if (CQVTPDockBarRow* pRow = GetDockBarRow())
                pRow->FitBars(this);
        }
    }
    FitRowToBar(size);

    // The host lays itself out around the new size.
    if (CQVTPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pParent))
    {
        // The mini frame takes the bar's new size before it lays out its contents. The return
        // leaves the owning frame's layout out of it, as a floating bar takes no room there.
        pMiniFrame->SizeToBar();
        pMiniFrame->RecalcLayout();
        pMiniFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
        return;
    }
    // A drop-down toolbar leaves the frame's layout alone.
    CRuntimeClass* pDropDownClass = CRuntimeClass::FromName("CQVTPDropDownToolBar");
    // FromName gives NULL when no such class is registered, and then the bar cannot be of that
    // class.
    if (pDropDownClass != NULL && IsKindOf(pDropDownClass))
        return;
    if (CFrameWnd* pFrame = GetOwningFrame())
        if (pFrame->GetSafeHwnd() != NULL && !m_bInHostLayout)
        {
            // The frame's layout may ask the bar for its size again.
            m_bInHostLayout = TRUE;
            pFrame->RecalcLayout();
            m_bInHostLayout = FALSE;
        }
}

// Finds the band that holds this bar by its window handle and gives it the minimum and ideal
// sizes. Returns FALSE if no band holds the bar.
BOOL CQVTPToolBar::UpdateReBarBand(CQVTPReBar* pReBar)
{
    const UINT cbSize = qvtpGlobalData.GetRebarBandInfoSize();
    const int nBands = (int)pReBar->SendMessage(RB_GETBANDCOUNT);
    for (int i = 0; i < nBands; i++)
    {
        REBARBANDINFO info = {};
        info.cbSize = cbSize;
        info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        if (!pReBar->SendMessage(RB_GETBANDINFO, (WPARAM)i, (LPARAM)&info) || info.hwndChild != m_hWnd)
            continue;
        m_nMaxLabelHeight = CalcMaxButtonHeight();
        const CSize size = CalcContentSize(FALSE);
        CRect rectInset(0, 0, 0, 0);
        ShrinkToClientArea(rectInset, IsHorizontal());
        // The mask is narrowed to the sizes so that the child window is not set again. Size fields
        // not changed here go back as they were read.
        info.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        // The minimum width is a single button, so the band can be made narrower than the bar's
        // contents.
        info.cxMinChild = Statics().ButtonSize.cx;
        // The inset height is negative, so subtracting it adds the borders: contents 22 high with
        // an inset of -4 give 26.
        info.cyMinChild = std::max(0, (int)size.cy - rectInset.Height());
        info.cxIdeal = std::max(0, (int)size.cx - rectInset.Width());
        pReBar->SendMessage(RB_SETBANDINFO, (WPARAM)i, (LPARAM)&info);
        return TRUE;
    }
    return FALSE;
}

void CQVTPToolBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CQVTPControlBar::OnWindowPosChanging(lpwndpos);
    // The rebar moved the bar: its band follows the layout.
    if (DYNAMIC_DOWNCAST(CQVTPReBar, GetParent()) != NULL)
        AdjustLayout();
}

// Gives the dock row the bar's thickness, which is its height when horizontal and its width when
// vertical. A row of 22 and a bar of 49 make the row grow by 27. Hidden bars and stretched or zero
// sizes leave the row alone.
void CQVTPToolBar::FitRowToBar(CSize sizeBar)
{
    CQVTPDockBar* pDockBar = GetParentDockBar();
    CQVTPDockBarRow* pRow = GetDockBarRow();
    if (pDockBar == NULL || pRow == NULL || (GetStyle() & WS_VISIBLE) == 0)
        return;
    const int nThickness = IsHorizontal() ? sizeBar.cy : sizeBar.cx;
    if (nThickness > 0 && nThickness < kNoLimit && pRow->GetRowHeight() != nThickness)
    {
        pDockBar->ResizeRowBy(pRow, nThickness - pRow->GetRowHeight());
        if (IsCustomizeMode())
        {
            // While customizing, the bar keeps its new rectangle and the row re-arranges.
            UpdateStoredRect();
            pRow->RecalcRow();
        }
    }
}

void CQVTPToolBar::RedrawChevron()
{
    CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeBtn);
    if (pChevron == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rect = pChevron->GetInvalidateRect();
    const CSize sizeExtra = pChevron->GetExtraSize();
    // The area is widened beyond the chevron itself so that whatever is drawn around it is painted
    // again too.
    rect.InflateRect(sizeExtra.cx, sizeExtra.cy);
    rect.right += 10;
    rect.bottom += 10;
    RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CQVTPToolBar::RecalcLayoutNow()
{
    if (IsFloating())
        AdjustLayout();
    else
        UpdateSizeToLayout(TRUE);
}

void CQVTPToolBar::OnSize(UINT nType, int cx, int cy)
{
    UpdateRegion();
    CQVTPControlBar::OnSize(nType, cx, cy);
    // A size change ends any press or drag of the customization.
    if (IsCustomizeMode() && !m_bLocked)
        OnCancelMode();
    if (!m_bSuppressArrange)
        ArrangeButtons();
    // A floating toolbar's frame neither restores, minimizes nor maximizes.
    if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        if (CMenu* pSysMenu = pMiniFrame->GetSystemMenu(FALSE))
        {
            // This runs on each size change. Deleting an entry that is already gone simply fails,
            // so repeating it does no harm.
            pSysMenu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
            pSysMenu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
            pSysMenu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
            if (!CanBeClosed())
                pSysMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        }
}

void CQVTPToolBar::GetItemRectEx(const CQVTPToolbarButton* pButton, CRect& rect, BOOL bHorz) const
{
    rect = pButton->m_rect;
    if (pButton->m_bWrap && bHorz && GetSafeHwnd() != NULL)
    {
        CRect rectClient;
        GetClientRect(&rectClient);
        // For a button that ends a wrapped row, the result is the gap below that row across the
        // whole client width, not the button itself. With a bottom of 22 the strip runs from 22 to
        // 27.
        rect = CRect(rectClient.left, pButton->m_rect.bottom, rectClient.right, pButton->m_rect.bottom + kBarRowGap);
    }
}

void CQVTPToolBar::EnableTextLabels(BOOL bEnable)
{
    // A bar in menu mode keeps its label setting and is not laid out again.
    if (m_bMenuMode)
        return;
    m_bTextLabels = bEnable;
    AdjustLayout();
}

void CQVTPToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQVTPControlBar::OnWindowPosChanged(lpwndpos);
    CRect rect;
    GetWindowRect(&rect);
    // A bar that grew (or sits in a rebar) shows parts it did not paint before.
    if (rect.Width() > m_sizeLastWindow.cx || rect.Height() > m_sizeLastWindow.cy ||
        DYNAMIC_DOWNCAST(CQVTPReBar, GetParent()) != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    // Stored only after the comparison above, which needs the size from the previous change.
    m_sizeLastWindow = rect.Size();
    RedrawChevron();
}

void CQVTPToolBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CQVTPControlBar::OnSettingChange(uFlags, lpszSection);
    if (IsFontSettingChange(uFlags))
    {
        // The base bar made the toolkit's fonts again: the labels are measured again.
        qvtpGlobalData.RefreshMetrics();
        // The metrics must be refreshed before this call, because GetRowHeight takes the text
        // height from the global data.
        AdjustLayout();
    }
}

void CQVTPToolBar::OnAfterFloat()
{
    CQVTPControlBar::OnAfterFloat();
    // Wraps the buttons again for the remembered floating width, since the flags may still
    // describe the docked rows.
    CalcSizeForLength(m_nMRUWidth);
    // The bar takes its floating size at once, its frame sizes itself around it and the
    // buttons are placed in it (not in the sliver the new frame started with).
    if (GetParentMiniFrame() != NULL)
        AdjustLayout();
}

void CQVTPToolBar::OnAfterDock(CQVTPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    CQVTPControlBar::OnAfterDock(pDockBar, lpRect, nMethod);
    // The place the bar took in its new parent is painted at once.
    CWnd* pParent = GetParent();
    if (pParent != NULL && GetSafeHwnd() != NULL)
    {
        CRect rect;
        GetWindowRect(&rect);
        // The window rectangle is in screen coordinates and must be converted, because it is the
        // parent that is redrawn.
        pParent->ScreenToClient(&rect);
        pParent->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}
