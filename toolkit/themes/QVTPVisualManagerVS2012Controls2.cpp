// The VS2012 look of the remaining controls: header items, the window background of themed
// controls, calendar colours, the date-time drop button, the generic element frames and
// fills, and the item (property) list.
#include "QVTPVisualManagerVS2012.h"
#include "QVTPPaintSupport.h"

#include "QVTPCalendar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPHeaderCtrl.h"
#include "QVTPItemList.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPWnd.h"

// Overrides the painting and colour queries for controls that can follow the application theme.
// The usual path through an override is to test for full colour, then for the control's own theme
// flag, and hand the call to an ancestor's look when either is missing. When both hold, it paints
// with the theme's shared brushes, and the fills mostly return the text colour the caller should
// draw with. Button states are read from the live control at paint time, so nothing has to be set
// up or kept in step between calls here.
#define G qvtpGlobalData

namespace
{
// A toolkit window hosted with the theme look (set when its dialog paints through the theme).
BOOL IsThemedToolkitWnd(CWnd* pWnd)
{
    // The downcast gives NULL for a null pointer as well as for a window of another class, so both
    // count as unthemed and take the ancestor's painting.
    CQVTPWnd* pToolkitWnd = DYNAMIC_DOWNCAST(CQVTPWnd, pWnd);
    return pToolkitWnd != NULL && pToolkitWnd->m_bVisualManagerStyle;
}
BOOL HeaderHasThemeLook(CQVTPHeaderCtrl* pCtrl)
{
    return pCtrl != NULL && pCtrl->m_bVisualManagerStyle;
}
BOOL ListHasThemeLook(CQVTPItemList* pList)
{
    return pList != NULL && pList->HasThemeLook();
}
// The button state of a control element: pushed (0x4), hot (0x200), checked (0x1).
UINT ElementState(CObject* pElement)
{
    // An element that is null, not a CButton or not yet created yields 0, which the callers see as
    // neither pushed, hot nor checked. The handle test has to come before GetState, which sends a
    // message to the window.
    CButton* pButton = DYNAMIC_DOWNCAST(CButton, pElement);
    if (pButton == NULL || pButton->GetSafeHwnd() == NULL)
        return 0;
    return pButton->GetState();
}
} // namespace

// ---- headers and window backgrounds ----------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::GetHeaderCtrlTextColor(CQVTPHeaderCtrl* pCtrl, BOOL bIsPressed,
                                                          BOOL bIsHighlighted)
{
    // kNone stands for "no colour" in this class and is tested that way for the frame colours too.
    // Pressed and highlighted do not change the answer.
    if (!IsFullColor() || !HeaderHasThemeLook(pCtrl))
        return kNone;
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2012::OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect,
                                                      BOOL bIsPressed, BOOL bIsHighlighted)
{
    // Draw3dRect leaves the DC's background colour changed. The keeper is therefore declared
    // first, so that its scope covers the ancestor's painting and both ways out.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || !HeaderHasThemeLook(pCtrl))
    {
        CQVTPVisualManagerVS2010::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
        return;
    }
    // Pressed is tested before highlighted, so an item that is both gets the pressed brush. The
    // frame follows the fill because the fill covers the edge pixels as well.
    pDC->FillRect(rect, bIsPressed ? &BrushHighlightPressed : bIsHighlighted ? &BrushHighlight : &BrushPanel);
    pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarShadow);
}

COLORREF CQVTPVisualManagerVS2012::OnFillWindowBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (!IsFullColor() || !IsThemedToolkitWnd(pWnd))
        return CQVTPVisualManagerVS2010::OnFillWindowBackground(pDC, pWnd, rect);
    pDC->FillRect(rect, &ControlBackBrush);
    // A window without a handle counts as enabled, and the short circuit keeps IsWindowEnabled
    // from being called on it.
    return pWnd->GetSafeHwnd() == NULL || pWnd->IsWindowEnabled() ? G.ColorBarText : DisabledTextColor;
}

// ---- calendar and date-time --------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::GetCalendarColors(CWnd* pCalendar, COLORREF* pColors)
{
    if (!IsFullColor() || Style == 2 || pColors == NULL)
    {
        CQVTPVisualManagerVS2010::GetCalendarColors(pCalendar, pColors);
        return;
    }
    // Slots: 0 face, 1 text, 2 selection, 3 selection text, 4 today frame, 5 fill, 6 day
    // text, 8 grid line.
    pColors[0] = G.ColorBarFace;
    // The array needs at least nine entries, since index 8 may be written. Slot 7 is not touched
    // here, and slots 5, 6 and 8 keep the caller's values unless the calendar has the theme look.
    pColors[1] = G.ColorBarText;
    pColors[2] = SoftAccentColor;
    // The selection text has to contrast with slot 2, so it is derived from the same accent
    // colour: white when HasDarkChannel accepts it, black otherwise.
    pColors[3] = HasDarkChannel(SoftAccentColor) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    pColors[4] = StrongAccentColor;
    CQVTPCalendar* pThemed = DYNAMIC_DOWNCAST(CQVTPCalendar, pCalendar);
    const BOOL bThemeLook = pThemed != NULL && pThemed->m_bVisualManagerStyle;
    if (bThemeLook)
    {
        pColors[5] = ControlBackColor;
        pColors[6] = G.ColorBarText;
        pColors[8] = ColorLine;
    }
    // This must stay after the normal assignments because it overwrites them. A disabled calendar
    // keeps its selection fill and greys both text slots; slots 6 and 8 change only if they were
    // filled above.
    if (pCalendar != NULL && pCalendar->GetSafeHwnd() != NULL && !pCalendar->IsWindowEnabled())
    {
        pColors[1] = pColors[3] = G.ColorGrayText;
        if (bThemeLook)
        {
            pColors[6] = G.ColorGrayText;
            pColors[8] = G.ColorBarShadow;
        }
    }
}

void CQVTPVisualManagerVS2012::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                        BOOL bHighlighted, CWnd* pCtrl)
{
    // Style 2 is split: its pressed and hot buttons come from the ancestor, while its idle and
    // disabled ones are drawn below.
    if (!IsFullColor() || (Style == 2 && (bPressed || bHighlighted)))
    {
        CQVTPVisualManagerVS2010::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
        return;
    }
    COLORREF clrFill;
    // Disabled wins over pressed and hot. clrFill records the colour just painted, because the
    // arrow's shade is chosen from it afterwards.
    if (bDisabled || (!bPressed && !bHighlighted))
    {
        pDC->FillRect(rect, &ControlBackBrush);
        clrFill = ControlBackColor;
    }
    else if (bPressed)
    {
        pDC->FillRect(rect, &BrushHighlightPressed);
        clrFill = ColorHighlightPressed;
    }
    else
    {
        pDC->FillRect(rect, &SoftAccentBrush);
        clrFill = SoftAccentColor;
    }
    const int nState = bDisabled ? CQVTPMenuGlyphs::ImageLtGray : CQVTPMenuGlyphs::GetStateForBackground(clrFill, TRUE);
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect, nState);
}

// ---- generic element frames and fills -------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawElementBorderByState(pDC, rect, pElement);
        return;
    }
    // Either bit is enough: 0x200 (hot) or 0x4 (pushed) draws the frame, while a state of 0x1,
    // checked only, draws nothing and leaves the pixels as they were.
    if (ElementState(pElement) & (BST_PUSHED | BST_HOT))
        pDC->Draw3dRect(rect, AccentColor, AccentColor);
}

void CQVTPVisualManagerVS2012::OnDrawElementRoundFrame(CDC* pDC, CRect rect, CObject* pOwner, int nCornerSize)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawElementRoundFrame(pDC, rect, pOwner, nCornerSize);
        return;
    }
    CPen pen(PS_SOLID, 1, AccentColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The null brush keeps RoundRect from filling the inside, so content painted earlier survives.
    // The old pen must go back before the local pen is destroyed, since GDI cannot delete a pen
    // that is still selected.
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(nCornerSize + 1, nCornerSize + 1));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

COLORREF CQVTPVisualManagerVS2012::OnFillElementByState(CDC* pDC, CRect rect, CObject* pElement)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnFillElementByState(pDC, rect, pElement);
    pDC->FillRect(rect, &BrushPanel);
    const UINT nState = ElementState(pElement);
    // Both bits are needed, as in state 0x5; a button that is only checked gets the plain panel
    // fill.
    if ((nState & BST_PUSHED) && (nState & BST_CHECKED))
    {
        // Seven accent dots in square cells as wide as the rectangle is high, centred.
        const int nCell = rect.Height();
        // For a rectangle 100 wide and 10 high the cells are 10 wide, the row takes 70, and x
        // starts 15 from the left; the deflation then leaves dots of 6 by 6. The row stays inside
        // only if the width is at least seven times the height.
        int x = rect.left + (rect.Width() - 7 * nCell) / 2;
        CQVTPDrawManager dm(*pDC);
        for (int i = 0; i < 7; i++, x += nCell)
        {
            CRect rectDot(x, rect.top, x + nCell, rect.bottom);
            rectDot.DeflateRect(2, 2);
            dm.DrawEllipsePixels(rectDot, AccentColor, AccentColor, 0);
        }
    }
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2012::OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillParentBackgroundOnGlass(pDC, rect, pWnd);
        return;
    }
    const UINT nState = ElementState(pWnd);
    // Pushed without hot matches neither highlight and falls through to the parent's background.
    if ((nState & BST_PUSHED) && (nState & BST_HOT))
        FillBlendedArea(pDC, rect, &BrushHighlightPressed);
    else if (nState & BST_HOT)
        FillBlendedArea(pDC, rect, &BrushHighlight);
    else if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->GetParent() != NULL)
    {
        // The parent's client area, in the button's coordinates.
        CRect rectParent;
        // For a button at (20, 30) in a parent of 200 by 100 the mapped rectangle is (-20, -30) to
        // (180, 70). The fill is thus laid out over the parent's full extent instead of starting
        // afresh at the button's corner.
        pWnd->GetParent()->GetClientRect(rectParent);
        pWnd->GetParent()->MapWindowPoints(pWnd, rectParent);
        OnFillElementArea(pDC, rectParent);
    }
}

// ---- item lists -------------------------------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::OnFillItemListBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect,
                                                            COLORREF& clrBack)
{
    if (!IsFullColor() || Style == 2 || !ListHasThemeLook(pList))
        return CQVTPVisualManagerVS2010::OnFillItemListBackground(pDC, pList, rect, clrBack);
    pDC->FillRect(rect, &ControlBackBrush);
    // clrBack must name the same colour as the brush used above, as the caller gets it as the
    // list's background.
    clrBack = ControlBackColor;
    return G.ColorBarText;
}

COLORREF CQVTPVisualManagerVS2012::OnFillItemListGroupBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    if (!IsFullColor() || !ListHasThemeLook(pList))
        return CQVTPVisualManagerVS2010::OnFillItemListGroupBackground(pDC, pList, rect);
    pDC->FillRect(rect, &BrushPanel);
    // The text takes the menu border colour here and in categories, not the bar text colour used
    // for ordinary items. Style 2 is themed in both, unlike in the list background.
    return ColorMenuBorder;
}

COLORREF CQVTPVisualManagerVS2012::OnFillItemListCategory(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    if (!IsFullColor() || !ListHasThemeLook(pList))
        return CQVTPVisualManagerVS2010::OnFillItemListCategory(pDC, pList, rect);
    pDC->FillRect(rect, &BrushPanel);
    return ColorMenuBorder;
}

void CQVTPVisualManagerVS2012::OnFillItemListDescriptionArea(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    if (!IsFullColor() || !ListHasThemeLook(pList))
    {
        CQVTPVisualManagerVS2010::OnFillItemListDescriptionArea(pDC, pList, rect);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
}

COLORREF CQVTPVisualManagerVS2012::OnFillItemListCommandsArea(CDC* pDC, CQVTPItemListCommand* pCommand,
                                                              CQVTPItemList* pList, CRect& rect, BOOL bHighlighted)
{
    if (!IsFullColor() || !ListHasThemeLook(pList))
        return CQVTPVisualManagerVS2010::OnFillItemListCommandsArea(pDC, pCommand, pList, rect, bHighlighted);
    // A missing command is treated as enabled, so the area can be painted without one.
    const BOOL bEnabled = pCommand == NULL || pCommand->m_bEnabled;
    if (bHighlighted)
    {
        if (Style == 2)
        {
            pDC->FillRect(rect, &BrushHighlight);
            return bEnabled ? G.ColorBarText : DisabledTextColor;
        }
        pDC->FillRect(rect, &SoftAccentBrush);
        // The text follows the accent fill: light greys on a dark accent, dark greys on a light
        // one, with the weaker shade of each pair for a disabled command.
        if (HasDarkChannel(SoftAccentColor))
            return bEnabled ? RGB(241, 241, 241) : RGB(192, 192, 192);
        return bEnabled ? RGB(30, 30, 30) : RGB(82, 82, 82);
    }
    CBrush br(IsDarkTheme() ? G.ColorBarLight : G.ColorBarShadow);
    pDC->FillRect(rect, &br);
    return bEnabled ? G.ColorBarText : G.ColorBarDkShadow;
}

COLORREF CQVTPVisualManagerVS2012::GetItemListGroupColor(CQVTPItemList* pList)
{
    if (!IsFullColor() || !ListHasThemeLook(pList))
        return CQVTPVisualManagerVS2005::GetItemListGroupColor(pList);
    return PanelBackColor;
}

COLORREF CQVTPVisualManagerVS2012::GetItemListGroupTextColor(CQVTPItemList* pList)
{
    if (!IsFullColor() || !ListHasThemeLook(pList))
        return CQVTPVisualManagerXP::GetItemListGroupTextColor(pList);
    // Only Style 1 follows the bar text colour; the others use a fixed near-black on the panel
    // colour returned by GetItemListGroupColor.
    return Style == 1 ? G.ColorBarText : RGB(30, 30, 30);
}

COLORREF CQVTPVisualManagerVS2012::GetItemListDisabledTextColor(CQVTPItemList* pList)
{
    if (!IsFullColor() || !ListHasThemeLook(pList))
        return G.ColorGrayText;
    return G.ColorBarDkShadow;
}

COLORREF CQVTPVisualManagerVS2012::GetItemListCommandTextColor(CQVTPItemList* pList)
{
    if (!IsFullColor() || !ListHasThemeLook(pList))
        return G.ColorHotLight;
    return StrongAccentColor;
}
