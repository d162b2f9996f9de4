// Docking pane: caption height, caption and scroll buttons, non-client layout, hit test and
// paint, hover and press tracking of the buttons with their tooltips, and the client mouse
// handling that floats the pane.
#include "QVTPDockingControlBar.h"


#include <algorithm>

#include "QVTPAutoHideToolBar.h"
#include "QVTPBarsSupport.h"
#include "QVTPCaptionButton.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager.h"

namespace
{

// The scroll hit codes must stay consecutive, from HitScrollUp to HitScrollRight. The double click
// and repeat handlers also subtract HitScrollUp from a hit that passes here, to index tables of
// four entries.
BOOL IsScrollHit(int nHit)
{
    return nHit >= CQVTPDockingControlBar::HitScrollUp && nHit <= CQVTPDockingControlBar::HitScrollRight;
}

// A temporary close button is asked for its size, and OnNcCalcSize uses the answer for the whole
// row, so caption buttons are expected to share one size.
CSize CaptionButtonSize()
{
    return CQVTPCaptionButton(CQVTPDockingControlBar::HitClose).GetSize();
}

// Left-aligned caption buttons (the tasks pane's navigation) carry placement 1.
BOOL IsLeftAligned(const CQVTPCaptionButton* pButton)
{
    return pButton->m_nPlacement == 1;
}
} // namespace

// ---- caption height and buttons ----

namespace
{
// Alone in a floating frame the frame's caption is the pane's; beside other panes of a
// multi-pane frame the pane keeps its own.
BOOL FloatsAlone(const CQVTPDockingControlBar* pPane)
{
    const CQVTPMiniFrameWnd* pFrame = pPane->GetParentMiniFrame();
    // A pane without a mini frame gives FALSE, so a docked pane keeps its own caption.
    return pFrame != NULL && pFrame->GetControlBarCount() <= 1;
}
} // namespace

void CQVTPDockingControlBar::UpdateCaption(BOOL bShow)
{
    // Cleared first, so that hiding the caption, or a pane that has none, leaves 0;
    // GetCaptionHeight reads that as no caption.
    m_nCaptionHeight = 0;
    if (bShow && m_bHasCaption)
    {
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        const BOOL bFlat = pTheme != NULL && pTheme->UseFlatCaptionMetrics();
        // The global text height already holds the global text margin.
        const int nTextHeight = bFlat ? qvtpGlobalData.LargeTextHeight : qvtpGlobalData.TextHeight;
        // The global text margin is taken out before the caption's own margin goes in above and
        // below. With a text height of 20, a global margin of 4 and a caption margin of 3 this
        // gives 20 + 6 - 4 + 3 = 25.
        m_nCaptionHeight = nTextHeight + 2 * CaptionTextMargin - qvtpGlobalData.TextMargin + 3;
    }
    // Before the window exists the height is just remembered; there is no frame to recalculate
    // yet.
    if (m_hWnd == NULL)
        return;
    SetWindowPos(NULL, 0, 0, 0, 0, kFrameChanged);
}

int CQVTPDockingControlBar::GetCaptionHeight() const
{
    // Layout, painting, hit test and scroll button placement ask this method rather than reading
    // m_nCaptionHeight, so these three cases remove the caption for them together. The theme's
    // extra height is added only to a caption that exists, so 0 stays 0.
    if (FloatsAlone(this) || GetTabbedDocumentFrame() != NULL || m_nCaptionHeight == 0)
        return 0;
    int nHeight = m_nCaptionHeight;
    if (CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance())
    {
        CSize sizeExtra(0, 0);
        pTheme->GetCaptionButtonExtraBorder(sizeExtra);
        nHeight += pTheme->GetDockingCaptionExtraHeight() + sizeExtra.cy;
    }
    return nHeight;
}

void CQVTPDockingControlBar::DeleteCaptionButtons()
{
    // The list owns its buttons. It is cleared right after the deletes, and pointers obtained
    // earlier from FindButtonByHit are dead from here on.
    for (CQVTPCaptionButton* pButton : m_captionButtons)
        delete pButton;
    m_captionButtons.clear();
}

void CQVTPDockingControlBar::SetCaptionButtons()
{
    DeleteCaptionButtons();
    // The order matters twice. OnNcCalcSize places right-aligned buttons from the right edge
    // inwards in list order, and the tooltip ids are the index plus one, which GetToolText reads
    // as 1 for close, 2 for pin and 3 for menu.
    m_captionButtons.push_back(new CQVTPCaptionButton(HitClose));
    m_captionButtons.push_back(new CQVTPCaptionButton(HitPin));
    m_captionButtons.push_back(new CQVTPCaptionButton(HitMenu));
}

// Searches the caption buttons before the scroll buttons and gives NULL when neither list has the
// code. The pane keeps ownership of the result.
CQVTPCaptionButton* CQVTPDockingControlBar::FindButtonByHit(int nHit) const
{
    for (CQVTPCaptionButton* pButton : m_captionButtons)
        if (static_cast<int>(pButton->GetHit()) == nHit)
            return pButton;
    for (CQVTPDockingBarScrollButton* pButton : m_scrollButtons)
        if (static_cast<int>(pButton->GetHit()) == nHit)
            return pButton;
    return NULL;
}

void CQVTPDockingControlBar::EnableButton(int nHit, BOOL bEnable)
{
    // This sets the flag without repainting, and RedrawButton skips a disabled button, so a caller
    // that wants the change visible at once must repaint the frame itself.
    if (CQVTPCaptionButton* pButton = FindButtonByHit(nHit))
        pButton->m_bEnabled = bEnable;
}

void CQVTPDockingControlBar::RedrawButton(const CQVTPCaptionButton* pButton)
{
    if (pButton == NULL || !pButton->m_bEnabled || m_hWnd == NULL)
        return;
    // The rectangle is handed to DrawCaption through this member, in window coordinates, and
    // limits the paint to one button. It works because SendMessage returns after the painting is
    // done; with a posted message the member would be empty again by then.
    m_rectRedraw = pButton->GetRect();
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    UpdateWindow();
}

// ---- non-client layout ----

void CQVTPDockingControlBar::PlaceScrollButtons()
{
    // The reset comes before the early returns, so a missing or too small window leaves hidden
    // buttons with empty rectangles, and OnNcCalcSize then takes nothing off the client area for
    // them.
    for (CQVTPDockingBarScrollButton* pButton : m_scrollButtons)
    {
        pButton->SetRect(CRect(0, 0, 0, 0));
        pButton->m_bHidden = TRUE;
        pButton->m_bPushed = FALSE;
        pButton->m_bFocused = FALSE;
    }
    if (m_hWnd == NULL)
        return;
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    const int s = std::max(sizeGlyph.cx, sizeGlyph.cy) + 2;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const int cx = rectWindow.Width();
    const int cy = rectWindow.Height();
    // The pane needs room for three button thicknesses in both directions. A 9 by 9 glyph gives s
    // = 11, so a window narrower or lower than 33 pixels gets no scroll buttons.
    if (cx < 3 * s || cy < 3 * s)
        return;
    const int nTop = GetCaptionHeight();
    // The positions in m_scrollButtons are fixed as up, down, left, right; OnNcCalcSize relies on
    // the same order when it trims the four sides.
    CQVTPDockingBarScrollButton* pUp = m_scrollButtons[0];
    CQVTPDockingBarScrollButton* pDown = m_scrollButtons[1];
    CQVTPDockingBarScrollButton* pLeft = m_scrollButtons[2];
    CQVTPDockingBarScrollButton* pRight = m_scrollButtons[3];
    if (CanScrollVert(TRUE))
    {
        const int nLeft = CanScrollHorz(TRUE) ? s : 0;
        pUp->SetRect(CRect(nLeft, nTop, cx, nTop + s));
        pUp->m_bHidden = FALSE;
    }
    if (CanScrollVert(FALSE))
    {
        pDown->SetRect(CRect(0, cy - s, cx, cy));
        pDown->m_bHidden = FALSE;
    }
    // The side buttons fill the height between the top and bottom ones. With a caption of 20, s =
    // 11, a window height of 200 and both vertical buttons shown, they run from 31 to 189; without
    // the vertical buttons they run from 20 to 200.
    const int nTopSide = pUp->m_bHidden ? nTop : nTop + s;
    const int nBottomSide = pDown->m_bHidden ? cy : cy - s;
    if (CanScrollHorz(TRUE))
    {
        pLeft->SetRect(CRect(0, nTopSide, s, nBottomSide));
        pLeft->m_bHidden = FALSE;
    }
    if (CanScrollHorz(FALSE))
    {
        pRight->SetRect(CRect(cx - s, nTopSide, cx, nBottomSide));
        pRight->m_bHidden = FALSE;
    }
}

// Turns the window rectangle in pRect into the client rectangle in place: the caption comes off
// the top first, then the visible scroll buttons off their sides. On the way it positions the
// buttons that painting, hit test and tooltips use later.
void CQVTPDockingControlBar::OnNcCalcSize(RECT* pRect)
{
    CRect rect(*pRect);
    const CRect rectWindow = rect;
    if (FloatsAlone(this))
    {
        // No height is taken for a caption here, so the buttons must be hidden or they would still
        // answer hits over the content.
        for (CQVTPCaptionButton* pButton : m_captionButtons)
            pButton->m_bHidden = TRUE;
    }
    else
    {
        const int nHeight = GetCaptionHeight();
        const CSize sizeButton = CaptionButtonSize();
        rect.top += nHeight;
        // Centres the button in the caption and then applies the offset: a caption of 22 and a
        // button of 16 give 3 minus m_nCaptionOffset. HitTest therefore uses these rectangles
        // unshifted.
        const int y = (nHeight - sizeButton.cy) / 2 - m_nCaptionOffset;
        // xRight is the left edge of the next right-aligned button. With a width of 200, a margin
        // of 3 and a button width of 16 it starts at 181, and the following button goes to 163.
        int xRight = rectWindow.Width() - CaptionButtonMargin - sizeButton.cx;
        int xLeft = CaptionButtonMargin;
        for (CQVTPCaptionButton* pButton : m_captionButtons)
        {
            // A new layout drops the pressed and lit look, but m_nPressedHit and m_nHoveredHit are
            // left alone, so tracking goes on across a frame change.
            pButton->m_bPushed = FALSE;
            pButton->m_bFocused = FALSE;
            const int nHit = static_cast<int>(pButton->GetHit());
            BOOL bHide = nHeight < 1;
            if (HideUnusableButtons &&
                ((nHit == HitPin && !CanAutoHide()) || (nHit == HitClose && !CanBeClosed())))
                bHide = TRUE;
            if (nHit == HitMenu && !VS2005Look)
                bHide = TRUE;
            pButton->m_bHidden = bHide;
            if (bHide)
                continue;
            if (IsLeftAligned(pButton))
            {
                pButton->Move(CPoint(xLeft, y));
                xLeft += sizeButton.cx + 2;
            }
            else
            {
                pButton->Move(CPoint(xRight, y));
                xRight -= sizeButton.cx + 2;
            }
        }
        // Left-aligned buttons that would run into the right-aligned ones go.
        const int nFreeRight = xRight + sizeButton.cx;
        // nFreeRight is the right edge of the next unused slot on the right side. Continuing the
        // numbers above, two placed buttons leave xRight at 145 and the limit at 161, two pixels
        // before the last button at 163. A left-aligned button that reaches the limit is hidden.
        for (CQVTPCaptionButton* pButton : m_captionButtons)
            if (!pButton->m_bHidden && IsLeftAligned(pButton) && pButton->GetRect().right >= nFreeRight)
                pButton->m_bHidden = TRUE;
    }

    // A caption taller than the window would put the top below the bottom; the rectangle is
    // flattened to empty instead of inverted.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);

    // The scroll buttons are laid out for the new window size, in window coordinates.
    PlaceScrollButtons();
    // Hidden scroll buttons have empty rectangles, so these four lines need no test of m_bHidden.
    rect.top += m_scrollButtons[0]->GetRect().Height();
    rect.bottom -= m_scrollButtons[1]->GetRect().Height();
    rect.left += m_scrollButtons[2]->GetRect().Width();
    rect.right -= m_scrollButtons[3]->GetRect().Width();
    // The scroll buttons can invert the rectangle again. With a height of 40, a caption of 30 and
    // s = 11, the top becomes 41 and the bottom 29, so the bottom is raised to 41.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    *pRect = rect;
    // Comes last because the tooltip areas are copied from the button rectangles set above.
    UpdateToolRects();
}

void CQVTPDockingControlBar::OnSizeScrollButtons()
{
    // PlaceScrollButtons hides the buttons before it places them, so the old visibility has to be
    // saved first to be compared afterwards.
    BOOL hidden[4];
    for (int i = 0; i < 4; i++)
        hidden[i] = m_scrollButtons[i]->m_bHidden;
    PlaceScrollButtons();
    UpdateScrollInfo();
    BOOL bChanged = FALSE;
    BOOL bAnyPlaced = FALSE;
    for (int i = 0; i < 4; i++)
    {
        bChanged |= hidden[i] != m_scrollButtons[i]->m_bHidden;
        bAnyPlaced |= !m_scrollButtons[i]->GetRect().IsRectEmpty();
    }
    // A button that appeared or vanished changes the client area, which needs a new frame
    // calculation; without such a change that step is skipped.
    if (bChanged)
        SetWindowPos(NULL, 0, 0, 0, 0, kFrameChanged);
    // Posted rather than sent, so it is handled after the current size handling has returned.
    if (bChanged || bAnyPlaced)
        PostMessage(WM_USER + 1001);
}

// ---- hit test ----

int CQVTPDockingControlBar::HitTest(CPoint ptScreen, BOOL bDetectCaption)
{
    // Returns 0 without a window or for a point outside it, a button's own code, HTCLIENT,
    // HTCAPTION for a docked caption, or -2 for the rest of the frame. Buttons are tested first
    // because they lie within the caption strip and would otherwise be reported as caption.
    if (m_hWnd == NULL)
        return 0;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (!rectWindow.PtInRect(ptScreen))
        return 0;

    {
        const CPoint ptWindow = ptScreen - rectWindow.TopLeft();
        for (CQVTPCaptionButton* pButton : m_captionButtons)
            if (!pButton->m_bHidden && pButton->GetRect().PtInRect(ptWindow))
                return static_cast<int>(pButton->GetHit());
        for (CQVTPDockingBarScrollButton* pButton : m_scrollButtons)
        {
            CRect rect = pButton->GetRect();
            // PlaceScrollButtons leaves m_nCaptionOffset out, so it is applied here. Caption
            // buttons already carry it from OnNcCalcSize. HighlightCaptionButton makes the same
            // shift, and the two must agree.
            rect.OffsetRect(0, -m_nCaptionOffset);
            if (!pButton->m_bHidden && rect.PtInRect(ptWindow))
                return static_cast<int>(pButton->GetHit());
        }
    }

    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(ptScreen))
        return HTCLIENT;

    if (IsDocked())
    {
        // The strip starts one pixel below the window's top and also takes in the height of the up
        // button: a caption of 22 and a button of 11 cover rows 1 to 33.
        CRect rectCaption(rectWindow.left, rectWindow.top + 1, rectWindow.right,
                          rectWindow.top + 1 + GetCaptionHeight() + m_scrollButtons[0]->GetRect().Height());
        // Callers that do not ask for the caption get it reported as client area.
        if (rectCaption.PtInRect(ptScreen))
            return bDetectCaption ? HTCAPTION : HTCLIENT;
    }
    return -2;
}

// ---- non-client paint ----

void CQVTPDockingControlBar::OnNcPaint()
{
    // The flag is read once, so that Lock and Unlock stay paired even if the global changes while
    // the caption is drawn.
    const BOOL bLock = qvtpImagesDrawLockEnabled;
    if (bLock)
        qvtpImagesDrawLock.Lock();
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    DrawCaption(&dc, rect);
    if (bLock)
        qvtpImagesDrawLock.Unlock();
}

void CQVTPDockingControlBar::DrawBorders(CDC* pDC, CRect rectWindow)
{
    if (CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance())
        pTheme->OnFillBarBackground(pDC, this, rectWindow, rectWindow, TRUE);
}

void CQVTPDockingControlBar::DrawCaption(CDC* pDCWindow, CRect /*rect*/)
{
    if (m_hWnd == NULL || pDCWindow == NULL)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // The client rectangle has to be shifted first: the next line moves rectWindow to the origin,
    // after which the window's screen position is gone.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);

    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = pDCWindow;
    CBitmap* pOldBitmap = NULL;
    // If the memory DC or its bitmap can't be made, pDC stays the window DC and the same drawing
    // goes straight to the window.
    if (dcMem.CreateCompatibleDC(pDCWindow) &&
        bmp.CreateCompatibleBitmap(pDCWindow, rectWindow.Width(), rectWindow.Height()))
    {
        pOldBitmap = dcMem.SelectObject(&bmp);
        pDC = &dcMem;
    }

    // The clipping is set on the window DC. The memory bitmap is painted over its full area, and
    // this exclusion keeps the final copy off the client area.
    pDCWindow->ExcludeClipRect(rectClient);
    if (!m_rectRedraw.IsRectEmpty())
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(m_rectRedraw);
        pDCWindow->SelectClipRgn(&rgn);
        // SelectClipRgn replaces the clipping region instead of narrowing it, so the client area
        // must be excluded a second time.
        pDCWindow->ExcludeClipRect(rectClient);
    }
    pDCWindow->IntersectClipRect(rectWindow);

    DrawBorders(pDC, rectWindow);

    const int nCaption = GetCaptionHeight();
    if (nCaption > 0)
    {
        // The left scroll button narrows the client area, so its width is given back here and the
        // caption also spans the column above that button.
        const CRect rectCaption(rectClient.left - m_scrollButtons[2]->GetRect().Width(), 0, rectWindow.Width(),
                                nCaption - 2);
        DrawCaptionContent(pDC, rectCaption);
        for (CQVTPCaptionButton* pButton : m_captionButtons)
        {
            const int nHit = static_cast<int>(pButton->GetHit());
            const BOOL bState = nHit == HitMenu ? TRUE : nHit == HitPin ? m_bAutoHideMode : FALSE;
            pButton->OnDraw(pDC, m_bActive, IsHorizontal(), bState);
            // The theme's text colour is lent to the button for one paint; DrawCaptionContent sets
            // it again before the next drawing.
            pButton->m_clrForeground = (COLORREF)-1;
        }
    }
    // Two passes draw the lit scroll button last, on top of its neighbours. The comparison expects
    // m_bFocused to be exactly TRUE or FALSE; another nonzero value would match neither pass.
    for (int nPass = 0; nPass < 2; nPass++)
        for (CQVTPDockingBarScrollButton* pButton : m_scrollButtons)
            if (pButton->m_bFocused == (nPass == 1))
                pButton->OnDraw(pDC, m_bActive, IsHorizontal(), FALSE, FALSE);

    if (pDC == &dcMem)
    {
        pDCWindow->BitBlt(0, 0, rectWindow.Width(), rectWindow.Height(), &dcMem, 0, 0, SRCCOPY);
        // The old bitmap goes back in before bmp is destroyed, since GDI does not delete a bitmap
        // that is still selected into a DC.
        dcMem.SelectObject(pOldBitmap);
    }
    pDCWindow->SelectClipRgn(NULL);
}

void CQVTPDockingControlBar::DrawCaptionContent(CDC* pDC, CRect rectCaption)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if (pTheme == NULL)
        return;
    int nTextEnd = rectCaption.right;
    int nTextStart = rectCaption.left;
    CRect rectButtons(rectCaption.right, rectCaption.top, rectCaption.right, rectCaption.top);
    // The text gets the space between the two groups. Right-aligned buttons are stored from the
    // edge inwards, so the last visible one is the leftmost and sets nTextEnd; the last
    // left-aligned one sets nTextStart. Without right-aligned buttons rectButtons stays empty at
    // the caption's right end.
    for (CQVTPCaptionButton* pButton : m_captionButtons)
    {
        if (pButton->m_bHidden)
            continue;
        const CRect rect = pButton->GetRect();
        if (IsLeftAligned(pButton))
            nTextStart = rect.right;
        else
        {
            nTextEnd = rect.left;
            rectButtons = rect;
        }
    }

    const COLORREF clrText = pTheme->OnFillDockingCaption(pDC, this, m_bActive, rectCaption, rectButtons);
    // Must happen before DrawCaption draws the buttons, so that their glyphs match the caption
    // text.
    for (CQVTPCaptionButton* pButton : m_captionButtons)
        pButton->m_clrForeground = clrText;

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    // The font follows the same theme setting as the height in UpdateCaption; choosing them
    // differently could cut the text off.
    CFont* pOldFont =
        pDC->SelectObject(pTheme->UseFlatCaptionMetrics() ? &qvtpGlobalData.FontLarge : &qvtpGlobalData.FontRegular);

    CRect rectText(nTextStart, rectCaption.top + 1, nTextEnd, rectCaption.bottom);
    rectText.DeflateRect(2 * CaptionButtonMargin, 0);
    CString strText;
    GetWindowText(strText);
    if (pTheme->GetDockingTabsStyle() != 0)
        strText.MakeUpper();
    pTheme->OnDrawDockingCaptionText(pDC, this, m_bActive, strText, rectText);

    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// ---- hover and press tracking ----

void CQVTPDockingControlBar::HighlightCaptionButton(CPoint ptScreen)
{
    // While a popup menu is open the hover state is left as it is.
    if (CQVTPPopupMenu::GetActiveMenu() != NULL || m_hWnd == NULL)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CPoint pt = ptScreen - rectWindow.TopLeft();

    CQVTPCaptionButton* pHit = NULL;
    for (CQVTPCaptionButton* pButton : m_captionButtons)
        if (!pButton->m_bHidden && pButton->GetRect().PtInRect(pt))
        {
            pHit = pButton;
            break;
        }
    if (pHit == NULL)
        for (CQVTPDockingBarScrollButton* pButton : m_scrollButtons)
        {
            CRect rect = pButton->GetRect();
            rect.OffsetRect(0, -m_nCaptionOffset);
            if (!pButton->m_bHidden && rect.PtInRect(pt))
            {
                pHit = pButton;
                break;
            }
        }

    const int nOldHover = m_nHoveredHit;
    m_nHoveredHit = pHit != NULL ? static_cast<int>(pHit->GetHit()) : 0;
    // While one button is held down, another one under the pointer does not light up; the pressed
    // button lights again when the pointer comes back to it.
    if (pHit != NULL && (m_nPressedHit == 0 || m_nPressedHit == m_nHoveredHit))
        pHit->m_bFocused = TRUE;

    if (nOldHover != m_nHoveredHit)
    {
        // pHit may be NULL when the pointer has left the buttons; RedrawButton accepts that.
        RedrawButton(pHit);
        if (CQVTPCaptionButton* pOld = FindButtonByHit(nOldHover))
        {
            pOld->m_bFocused = FALSE;
            RedrawButton(pOld);
        }
    }

    if (m_nPressedHit == 0)
    {
        // The capture is taken when the pointer enters a button, so that moves outside the pane
        // still arrive and can clear the hover. Going from one button straight to another keeps
        // it, and during a press this block is skipped.
        if (nOldHover == 0 && m_nHoveredHit != 0)
        {
            SetCapture();
            // Tells OnMouseMove that the capture belongs to hovering; otherwise it would take it
            // for a stale drag and release it.
            m_bTrackingCapture = TRUE;
        }
        else if (nOldHover != 0 && m_nHoveredHit == 0)
        {
            if (::GetCapture() == m_hWnd)
                ReleaseCapture();
            m_bTrackingCapture = FALSE;
        }
    }
}

void CQVTPDockingControlBar::StopCaptionButtonsTracking()
{
    if (m_nPressedHit != 0)
    {
        CQVTPCaptionButton* pButton = FindButtonByHit(m_nPressedHit);
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: code reached from
        // there must already see the press as finished.
        m_nPressedHit = 0;
        if (m_hWnd != NULL && ::GetCapture() == m_hWnd)
            ReleaseCapture();
        if (pButton != NULL)
        {
            pButton->m_bPushed = FALSE;
            RedrawButton(pButton);
        }
        if (m_hWnd != NULL)
            KillTimer(TimerButtonRepeat);
    }
    if (m_nHoveredHit != 0)
    {
        CQVTPCaptionButton* pButton = FindButtonByHit(m_nHoveredHit);
        m_nHoveredHit = 0;
        if (m_hWnd != NULL && ::GetCapture() == m_hWnd)
            ReleaseCapture();
        if (pButton != NULL)
        {
            pButton->m_bFocused = FALSE;
            RedrawButton(pButton);
        }
    }
    // Both hit codes are 0 by now, so a caller that still needs them has to copy them before the
    // call, as OnLButtonUp does.
    m_bTrackingCapture = FALSE;
}

// ---- client mouse handling ----

void CQVTPDockingControlBar::OnLButtonDown(CPoint point)
{
    // The press goes by the hover state, not by the point passed in, so HighlightCaptionButton
    // must have run for the current pointer position.
    if (m_nHoveredHit != 0)
    {
        SetFocus();
        m_nPressedHit = m_nHoveredHit;
        if (CQVTPCaptionButton* pButton = FindButtonByHit(m_nPressedHit))
        {
            pButton->m_bPushed = TRUE;
            RedrawButton(pButton);
        }
        // Scroll buttons repeat while held; the other buttons act once, on release.
        if (IsScrollHit(m_nPressedHit))
            SetTimer(TimerButtonRepeat, ButtonRepeatPeriod, NULL);
        return;
    }

    CWnd* pChild = GetWindow(GW_CHILD);
    if (pChild != NULL && pChild->GetWindow(GW_HWNDNEXT) == NULL)
        pChild->SetFocus();
    if (!m_bAutoHideMode && !IsTabbed())
    {
        // The drag starts where the button went down (the grip the torn-off frame keeps under
        // the pointer), not where the pointer is by the time a busy thread gets to the press.
        CPoint ptPress = CQVTPInputSource::Get().GetCursorPos();
        QueuedMousePoint(*this, point, ptPress);
        CursorAtScope pressed(ptPress);
        if (CanFloat())
        {
            // This arms the tear-off without starting it. OnMouseMove floats the pane after the
            // pointer has gone past the drag threshold from m_ptDragStart.
            m_bPrepareToFloat = 1;
            m_ptDragStart = m_ptDragLast = ptPress;
            // The press itself is inside the pane: a quick drag may leave it on its first move.
            m_bCursorSeenInside = 1;
        }
        // The control bar's press takes the capture: the moves of a quick drag come here
        // even when the pointer leaves the pane before the tear-off.
        CQVTPControlBar::OnLButtonDown(0, point);
    }
    // The press handling above may have ended the window, hence the test.
    if (m_hWnd != NULL)
        SetFocus();
}

BOOL CQVTPDockingControlBar::OnLButtonUp(CPoint /*point*/)
{
    // Cleared even when no button was pressed, so that a plain click can't turn into a tear-off on
    // a later move. The FALSE that follows tells the caller that no button took the release.
    m_bPrepareToFloat = 0;
    if (m_nPressedHit == 0)
        return FALSE;

    const int nHit = m_nPressedHit;
    // Both codes are compared before tracking stops, because that resets them. A release away from
    // the pressed button cancels the click but still counts as handled.
    const BOOL bOverIt = m_nHoveredHit == nHit;
    StopCaptionButtonsTracking();
    if (!bOverIt)
        return TRUE;

    const HWND hWnd = m_hWnd;
    if (nHit == HitMenu)
    {
        if (VS2005Look)
        {
            CQVTPCaptionButton* pButton = FindButtonByHit(HitMenu);
            if (pButton != NULL)
            {
                // Keeps the button drawn as open while the menu is up. The window is tested after
                // ShowPaneMenu because a command may have destroyed the pane and, with it, the
                // button.
                pButton->m_bDroppedDown = TRUE;
                RedrawButton(pButton);
                CRect rect = pButton->GetRect();
                CRect rectWindow;
                GetWindowRect(rectWindow);
                rect.OffsetRect(rectWindow.TopLeft());
                const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
                ShowPaneMenu(CPoint(bRTL ? rect.right : rect.left, rect.bottom + 1));
                if (::IsWindow(hWnd))
                {
                    pButton->m_bDroppedDown = FALSE;
                    RedrawButton(pButton);
                }
            }
        }
        return TRUE;
    }
    if (nHit == HitPin)
    {
        OnPinButton();
        return TRUE;
    }
    if (nHit == HitClose)
    {
        // The main docking frame may veto closing; every toolkit frame agrees.
        OnPressCloseButton();
    }
    else
        OnPressCaptionButton(nHit);
    // After a close or another button's action, TRUE means that the window is gone and the caller
    // must not touch it any more.
    return !::IsWindow(hWnd);
}

BOOL CQVTPDockingControlBar::OnLButtonDblClk(CPoint /*point*/)
{
    if (m_nHoveredHit != 0)
    {
        // Indexed by the distance from HitScrollUp: HitScrollUp picks 0x06FF and HitScrollRight
        // picks 0xFF07.
        static const UINT codes[4] = {0x06FF, 0x07FF, 0xFF06, 0xFF07};
        CQVTPCaptionButton* pButton = FindButtonByHit(m_nHoveredHit);
        if (IsScrollHit(m_nHoveredHit) && pButton != NULL && !pButton->m_bHidden)
        {
            ScrollClient(codes[m_nHoveredHit - HitScrollUp]);
            // The scrolling may have used up one direction and opened the opposite one, so the
            // buttons are laid out again.
            SetWindowPos(NULL, 0, 0, 0, 0, kFrameChanged);
            return TRUE;
        }
        return FALSE;
    }
    if (m_bAutoHideMode)
        return FALSE;
    // A tab switches its whole tabbed pane.
    CQVTPDockingControlBar* pSwitch = this;
    if (IsTabbed())
        if (CQVTPBaseTabbedBar* pTabbed = GetParentTabbedBar())
            pSwitch = pTabbed;
    // In a multi-pane floating frame the double click docks the pane back; below, a docked pane
    // takes the opposite way.
    if (CQVTPMultiMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, pSwitch->GetParentMiniFrame()))
    {
        ExitDragMode();
        pMulti->DockPaneRecent(pSwitch);
        return TRUE;
    }
    if (pSwitch->GetDefaultSlider() == NULL)
    {
        // Without a live slider there is nothing to toggle.
        SetDragMode(FALSE);
        return TRUE;
    }
    // Back into the multi-pane frame it last floated in, at its place there.
    CQVTPRecentDockInfo& info = pSwitch->GetRecentDockInfo();
    // The stored handle may be stale. IsWindow and the type check turn a vanished or different
    // window into NULL.
    CQVTPMultiMiniFrameWnd* pRecent =
        ::IsWindow(info.m_hRecentMiniFrame)
            ? DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, CWnd::FromHandlePermanent(info.m_hRecentMiniFrame))
            : NULL;
    // The frame alone is not enough: without a remembered container or tab container in it, the
    // method returns FALSE and leaves the double click to the caller.
    if (pRecent != NULL && (info.GetRecentContainer(FALSE) != NULL || info.GetRecentTabContainer(FALSE) != NULL))
    {
        const BOOL bFocus = pSwitch->AllowsFloatToggle();
        pSwitch->OnBeforeFloat(info.m_rectRecentFloatingRect, 2);
        ExitDragMode();
        pSwitch->UndockControlBar(FALSE);
        // Both handles are taken before the restore, since either window may be gone afterwards
        // and its object must then not be used.
        const HWND hSwitch = pSwitch->GetSafeHwnd();
        const HWND hRecent = pRecent->GetSafeHwnd();
        pRecent->RestorePaneToRecent(pSwitch);
        if (::IsWindow(hSwitch))
            pSwitch->OnAfterFloat();
        if (bFocus && ::IsWindow(hRecent))
            pRecent->SetFocus();
        return TRUE;
    }
    return FALSE;
}

void CQVTPDockingControlBar::OnMouseMove(CPoint point)
{
    CPoint ptScreen = CQVTPInputSource::Get().GetCursorPos();
    QueuedMousePoint(*this, point, ptScreen);
    // The tear-off, the new frame's place and the start of its drag follow this move's point.
    CursorAtScope moved(ptScreen);
    const int nMode = GetDockingMode();
    if ((nMode & 1) != 0)
    {
        // With swapped mouse buttons the dragging button is the right one.
        const BOOL bSwapped = ::GetSystemMetrics(SM_SWAPBUTTON) != 0;
        const BOOL bButtonUp = (CQVTPInputSource::Get().GetKeyState(bSwapped ? VK_RBUTTON : VK_LBUTTON) & 0x8000) == 0;
        // An armed or running drag is dropped when the button is no longer down, or when drag mode
        // and capture disagree, for example after another window took the capture. Hover capture
        // is exempt.
        if ((IsDragMode() != (::GetCapture() == m_hWnd) || bButtonUp) && !m_bTrackingCapture)
        {
            if (::GetCapture() == m_hWnd)
                ReleaseCapture();
            SetDragMode(FALSE);
            m_bPrepareToFloat = 0;
            KillTimer(TimerButtonRepeat);
        }
        if (m_bPrepareToFloat)
        {
            CRect rectWindow;
            GetWindowRect(rectWindow);
            if (rectWindow.PtInRect(ptScreen))
                m_bCursorSeenInside = 1;
            // The stored floating rectangle follows the pointer by the step since the last move. A
            // press at (100,100) with moves to (103,101) and (110,101) shifts it by (3,1) and
            // (7,0), together (10,1), so the grip under the pointer is kept.
            OffsetStoredRect(ptScreen.x - m_ptDragLast.x, ptScreen.y - m_ptDragLast.y);
            m_ptDragLast = ptScreen;
            const CSize sizeMoved = ptScreen - m_ptDragStart;
            // The distance counts from the press, not from the last move, so slow drags add up. It
            // must exceed the threshold: with 4, a move of 4 pixels does nothing and 5 starts the
            // tear-off.
            if ((std::abs(sizeMoved.cx) > qvtpDragThresholds.cx || std::abs(sizeMoved.cy) > qvtpDragThresholds.cy) &&
                m_bCursorSeenInside)
            {
                // Disarmed before floating, so that moves arriving during the change of frame
                // can't tear the pane off twice.
                m_bPrepareToFloat = 0;
                m_bCursorSeenInside = 0;
                if (IsTabbed())
                {
                    if (CQVTPBaseTabbedBar* pTabbed = GetParentTabbedBar())
                        pTabbed->FloatTab(this, GetTabIndex(), 1, FALSE);
                }
                else if (FloatControlBar(m_rectRecentFloat, 1, TRUE))
                {
                    CQVTPGlobalUtils utils;
                    utils.RelayoutDockHost(GetDockManager());
                }
            }
            return;
        }
    }
    else if ((nMode & 2) != 0 && m_bPrepareToFloat)
    {
        // Outline mode: the pane stays where it is and the control bar drags its outline.
        CQVTPControlBar::OnMouseMove(0, point);
        return;
    }
    HighlightCaptionButton(ptScreen);
}

void CQVTPDockingControlBar::OnButtonRepeatTimer()
{
    // Leaving the pressed button pauses the scrolling without stopping the timer, so it resumes
    // when the pointer returns.
    if (m_nPressedHit == 0 || m_nPressedHit != m_nHoveredHit || !IsScrollHit(m_nPressedHit))
        return;
    CQVTPCaptionButton* pButton = FindButtonByHit(m_nPressedHit);
    if (pButton == NULL || pButton->m_bHidden)
        return;
    static const UINT codes[4] = {0x00FF, 0x01FF, 0xFF00, 0xFF01};
    const BOOL before[4] = {CanScrollVert(TRUE), CanScrollVert(FALSE), CanScrollHorz(TRUE), CanScrollHorz(FALSE)};
    ScrollClient(codes[m_nPressedHit - HitScrollUp]);
    const BOOL after[4] = {CanScrollVert(TRUE), CanScrollVert(FALSE), CanScrollHorz(TRUE), CanScrollHorz(FALSE)};
    // A new frame is needed only when some direction became possible or impossible, for instance
    // when the first step down makes scrolling up possible.
    if (!std::equal(before, before + 4, after))
        SetWindowPos(NULL, 0, 0, 0, 0, kFrameChanged);
    // The frame change runs the layout, which clears both flags, although the button is still
    // held.
    pButton->m_bPushed = TRUE;
    pButton->m_bFocused = TRUE;
    RedrawButton(pButton);
}

void CQVTPDockingControlBar::OnPressCloseButton()
{
    if (m_hWnd == NULL)
        return;
    CWnd* pOwnerFrame = QVTPFindOwnerFrame(this);
    // The frame is asked synchronously, before anything changes; a nonzero answer leaves the pane
    // open.
    if (pOwnerFrame != NULL && QVTM_ON_PRESS_CLOSE_BUTTON != 0 &&
        pOwnerFrame->SendMessage(QVTM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(this)) != 0)
        return;
    const HWND hWnd = m_hWnd;
    // Auto-hide mode is left before the pane is hidden. That step may destroy the window, so the
    // handle is tested before going on.
    if (m_bAutoHideMode)
        SetAutoHideMode(FALSE, GetCurrentAlignment(), NULL, TRUE);
    if (!::IsWindow(hWnd))
        return;
    ShowControlBar(FALSE, FALSE, FALSE);
    RecalcFrameLayout(FALSE);
}

// ---- tooltips ----

void CQVTPDockingControlBar::CreateToolTips()
{
    if (m_hWnd == NULL)
        return;
    if (!CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_DOCKBAR) || m_pToolTip == NULL)
        return;
    // The rectangles stay empty until UpdateToolRects fills them. With LPSTR_TEXTCALLBACK the text
    // is requested when a tip is about to show, which lets the pin's tip depend on the Ctrl key.
    for (size_t i = 0; i < m_captionButtons.size(); i++)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), static_cast<UINT_PTR>(i + 1));
}

void CQVTPDockingControlBar::UpdateToolRects()
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL || m_hWnd == NULL)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const int nTools = m_pToolTip->GetToolCount();
    for (int i = 0; i < nTools && i < static_cast<int>(m_captionButtons.size()); i++)
    {
        CRect rect = m_captionButtons[static_cast<size_t>(i)]->GetRect();
        // Tool areas are in client coordinates, and caption buttons lie above the client area, so
        // negative tops are normal. With the window at (100,100) and the client area at (100,122),
        // a button at (180,3) ends up at (180,-19).
        rect.OffsetRect(rectWindow.TopLeft());
        ScreenToClient(rect);
        m_pToolTip->SetToolRect(this, static_cast<UINT_PTR>(i + 1), rect);
    }
}

BOOL CQVTPDockingControlBar::GetToolText(int nToolID, CString& strText) const
{
    strText.Empty();
    switch (nToolID)
    {
    case 1:
        return strText.LoadString(16032);
    case 2:
        if ((CQVTPInputSource::Get().GetKeyState(VK_CONTROL) & 0x8000) != 0 && m_bAutoHideAllAllowed)
            return strText.LoadString(16036);
        return strText.LoadString(16033);
    case 3:
        return strText.LoadString(17038);
    default:
        return FALSE;
    }
}

BOOL CQVTPDockingControlBar::OnNeedToolText(NMHDR* pHdr)
{
    if (pHdr == NULL || pHdr->code != TTN_NEEDTEXTW || m_pToolTip == NULL || pHdr->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pHdr);
    const int nID = static_cast<int>(pHdr->idFrom);
    // The tooltip receives a pointer, not a copy, so the string must outlive this call. The next
    // request overwrites it.
    static CString strTip;
    if (!GetToolText(nID, strTip))
        return FALSE;
    pInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(strTip));
    return TRUE;
}

// ---- pre-translation ----

BOOL CQVTPDockingControlBar::PreTranslateMessage(MSG* pMsg)
{
    QVTPRelayTooltipEvent(m_pToolTip, pMsg);
    // Escape during an outline drag is swallowed and turned into a cancel message, so the child
    // windows don't see the key.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && (GetDockingMode() & 2) != 0 && m_bPrepareToFloat)
    {
        PostMessage(WM_CANCELMODE);
        return TRUE;
    }
    return CQVTPControlBar::PreTranslateMessage(pMsg);
}
