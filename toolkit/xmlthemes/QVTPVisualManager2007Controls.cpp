// The Office 2007 look of stand-alone controls: header items, list and combo items, list and
// tree colours, task pane scroll buttons, the date/time drop button, calendar colours, the
// check box size, the calculator display and key colours, edit browse buttons, spin buttons and
// the smart-docking markers.
#include "QVTPVisualManager2007.h"

#include "QVTPCalculator.h"
#include "QVTPCalendar.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPToolBox.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPHeaderCtrl.h"
#include "QVTPButton.h"
#include "QVTPEdit.h"
#include "QVTPTasksPane.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPXmlThemeSupport.h"

#include <algorithm>

namespace {

// The face of a button drawn with the style's combo button colours in its state: the border,
// then the gradient inside it; answers the rectangle inside the border.
CRect FillComboStyleButton(const CQVTPVisualManager2007& vm, CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                           BOOL bHot)
{
    // All three colours start at rest and are replaced together by one state. Disabled is tested
    // first, then pressed, then hot, so a disabled button under the mouse keeps its disabled look
    // and a pressed one never shows the hot colours.
    COLORREF clrStart = vm.ColorComboBtnStart, clrFinish = vm.ColorComboBtnFinish, clrBorder = vm.ColorComboBtnBorder;
    if (bDisabled)
        clrStart = vm.ColorComboBtnStartDisabled, clrFinish = vm.ColorComboBtnFinishDisabled,
        clrBorder = vm.ColorComboBtnBorderDisabled;
    else if (bPressed)
        clrStart = vm.ColorComboBtnStartPressed, clrFinish = vm.ColorComboBtnFinishPressed,
        clrBorder = vm.ColorComboBtnBorderPressed;
    else if (bHot)
        clrStart = vm.ColorComboBtnStartHighlighted, clrFinish = vm.ColorComboBtnFinishHighlighted,
        clrBorder = vm.ColorComboBtnBorderHighlighted;
    // A border colour of kNone means no frame. The rectangle is then not shrunk, so the gradient
    // covers it fully and the caller gets the same rectangle back. With a border, (0, 0, 20, 20)
    // comes back as (1, 1, 19, 19).
    if (clrBorder != kNone)
    {
        FramePixel(pDC, rect, clrBorder);
        rect.DeflateRect(1, 1);
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, clrStart, clrFinish, TRUE);
    return rect;
}

} // namespace

// ---- headers ---------------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2007::GetHeaderCtrlTextColor(CQVTPHeaderCtrl* pCtrl, BOOL bIsPressed, BOOL bIsHighlighted)
{
    // This is the same test as in OnDrawHeaderCtrlBorder, so the text colour and the painted face
    // of a header switch to this style together. Change both or neither.
    if (!IsStyleInForce() || pCtrl == NULL || !pCtrl->IsVisualManagerStyle())
        return kNone;
    return bIsPressed ? ColorHeaderTextPressed : bIsHighlighted ? ColorHeaderTextHighlighted : ColorHeaderText;
}

// Fills the item with a gradient and then draws only the edges its state needs. A resting item
// gets its right and bottom lines, while a pressed or highlighted one also gets the left line. The
// top edge is not drawn in any of these states.
void CQVTPVisualManager2007::OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                    BOOL bIsHighlighted)
{
    if (!IsStyleInForce() || pCtrl == NULL || !pCtrl->IsVisualManagerStyle())
    {
        CQVTPVisualManager2003::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
        return;
    }
    COLORREF clrStart = ColorHeaderNormalStart, clrFinish = ColorHeaderNormalFinish, clrBorder = ColorHeaderNormalBorder;
    if (bIsPressed)
        clrStart = ColorHeaderPressedStart, clrFinish = ColorHeaderPressedFinish, clrBorder = ColorHeaderPressedBorder;
    else if (bIsHighlighted)
        clrStart = ColorHeaderHighlightedStart, clrFinish = ColorHeaderHighlightedFinish,
        clrBorder = ColorHeaderHighlightedBorder;
    CQVTPDrawManager dm(*pDC);
    // The finish colour is passed first here, the reverse of the order in FillComboStyleButton.
    dm.FillLinearGradient(rect, clrFinish, clrStart, TRUE);
    CPen pen(PS_SOLID, 1, clrBorder);
    CPen* pOld = pDC->SelectObject(&pen);
    // LineTo leaves out its end point. The right line therefore stops one pixel above the corner,
    // and the bottom line that starts there paints the corner pixel.
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    if (bIsPressed || bIsHighlighted)
    {
        pDC->LineTo(rect.left, rect.bottom - 1);
        // The end lies one pixel above the rectangle so that the pixel at rect.top is still drawn.
        pDC->LineTo(rect.left, rect.top - 1);
    }
    else
        pDC->LineTo(rect.left - 1, rect.bottom - 1);
    // The old pen must go back before the local pen is destroyed, because a GDI object should not
    // be deleted while it is selected in a device context.
    pDC->SelectObject(pOld);
}

// ---- list, combo and tree items ------------------------------------------------------------------------

COLORREF CQVTPVisualManager2007::OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect,
                                                          BOOL bFocused, BOOL bSelected)
{
    // Without the button image there is nothing to measure or draw in FillListItemFace, so a style
    // that lacks it falls back to the XP look.
    if (!IsStyleInForce() || !HasImage(CtrlRibbonBtnNormal[0]))
        return CQVTPVisualManagerXP::OnFillSelectedListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    FillListItemFace(pDC, rect, bFocused, bSelected);
    return ColorToolBarTextHighlighted;
}

COLORREF CQVTPVisualManager2007::OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                                   BOOL bSelected)
{
    if (!IsStyleInForce() || !HasImage(CtrlRibbonBtnNormal[0]))
        return CQVTPVisualManagerXP::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
    // FillListItemFace has no resting face: with both flags off it would draw image 0, the
    // highlighted one. Plain combo items are therefore painted here in the window colours and must
    // not reach it.
    if (!bFocused && !bSelected)
    {
        pDC->FillRect(rect, &qvtpGlobalData.BrushWindow);
        return qvtpGlobalData.ColorWindowText;
    }
    FillListItemFace(pDC, rect, bFocused, bSelected);
    return ColorToolBarTextHighlighted;
}

// Shared face of list box and combo items. Callers must have checked that CtrlRibbonBtnNormal[0]
// has an image, since its size decides between the image and the flat face. The text colour is
// left to the callers.
void CQVTPVisualManager2007::FillListItemFace(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bSelected)
{
    // One row at the top and one at the bottom stay unpainted by this method, and the height test
    // below uses what remains. With an image 22 rows high, an item of 23 rows leaves 21 and gets
    // the flat face, while one of 24 leaves 22 and gets the image.
    rect.DeflateRect(0, 1);
    if (rect.Height() < CtrlRibbonBtnNormal[0].GetParams().m_rectImage.Height())
    {
        // Too low for the button image: a framed flat face.
        CQVTPDrawManager dm(*pDC);
        // The flat face tells apart only selected and not selected. Whether a selected item is
        // also highlighted shows only in the image below.
        if (bSelected)
            dm.DrawRectPixels(rect, ColorRibbonEditBtnStartHighlighted, ColorComboBtnBorderPressed);
        else
            dm.DrawRectPixels(rect, ColorRibbonEditBtnFinishHighlighted, ColorRibbonEditBtnStartHighlighted);
        return;
    }
    // Image 1 is for an item both selected and highlighted, 2 for one that is only selected, and 0
    // for all the rest.
    CtrlRibbonBtnNormal[0].Draw(pDC, rect, bSelected && bHighlighted ? 1 : bSelected ? 2 : 0);
}

// In this style the handle still belongs to BrushBarLight. The caller must not delete it, nor use
// it after that brush has been deleted or rebuilt.
HBRUSH CQVTPVisualManager2007::GetListControlFillBrush(CWnd* pListCtrl)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager::GetListControlFillBrush(pListCtrl);
    return (HBRUSH)BrushBarLight.GetSafeHandle();
}

COLORREF CQVTPVisualManager2007::GetListControlTextColor(CWnd* pListCtrl)
{
    return IsStyleInForce() ? qvtpGlobalData.ColorBarText : CQVTPVisualManager::GetListControlTextColor(pListCtrl);
}

// Focus counts only for a selected item, and the disabled flag has no effect while the style is in
// force; it is only handed on to the base class.
COLORREF CQVTPVisualManager2007::GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected, BOOL bFocused,
                                                        BOOL bDisabled)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager::GetTreeControlFillColor(pTreeCtrl, bSelected, bFocused, bDisabled);
    if (!bSelected)
        return qvtpGlobalData.ColorBarLight;
    return bFocused ? ColorRibbonEditBtnStartHighlighted : qvtpGlobalData.ColorBarShadow;
}

COLORREF CQVTPVisualManager2007::GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected, BOOL bFocused,
                                                        BOOL bDisabled)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager::GetTreeControlTextColor(pTreeCtrl, bSelected, bFocused, bDisabled);
    // The highlighted text goes with the one case in which GetTreeControlFillColor answers the
    // highlighted fill. A selected item without focus has the shadow fill and keeps the normal bar
    // text.
    return bSelected && bFocused ? ColorToolBarTextHighlighted : qvtpGlobalData.ColorBarText;
}

// ---- task pane, date/time, calendar, check box ----------------------------------------------------------

void CQVTPVisualManager2007::OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage,
                                                 BOOL bHilited)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawScrollButtons(pDC, rect, nBorderSize, iImage, bHilited);
        return;
    }
    // The rectangle is a reference to the caller's, so the shift is made on a copy. The button
    // reaches one row higher, while the arrow is still centred in the unshifted rectangle.
    CRect rectButton = rect;
    rectButton.top--;
    CtrlTaskScrollBtn.Draw(pDC, rectButton, bHilited ? 1 : 0);
    CQVTPMenuGlyphs::DrawCentered(pDC, iImage, rect, CQVTPMenuGlyphs::ImageBlack);
}

// Paints in a fixed order: back, border, icon, name and last the collapse arrow, each over what
// came before. A tool box group has its own gradient and an expanding box at the left; the groups
// of other panes have state colours and an arrow at the right.
void CQVTPVisualManager2007::OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted,
                                                     BOOL bIsSelected, BOOL bCanCollapse)
{
    if (!IsStyleInForce() || pGroup == NULL)
    {
        CQVTPVisualManager2003::OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
        return;
    }
    CQVTPGlobalData& G = qvtpGlobalData;
    CQVTPTasksPane* pPane = pGroup->m_pPane;
    // The pane's run-time class decides the look. A group without a pane is drawn as an ordinary
    // task pane group and takes the caption offsets of the style.
    const BOOL bToolBox = pPane != NULL && pPane->IsKindOf(RUNTIME_CLASS(CQVTPToolBoxEx));
    const CRect rectCaption = pGroup->m_rect;
    CQVTPDrawManager dm(*pDC);
    // The text position is counted from nBase. It stays at the caption's left edge unless an
    // expanding box is drawn, which moves it past the box.
    int nBase = rectCaption.left;
    if (bToolBox)
    {
        const COLORREF clrDark = CQVTPDrawManager::ScaleColor(ColorToolBarGradientDark, 105);
        const COLORREF clrLight = CQVTPDrawManager::ScaleColor(ColorToolBarGradientDark, 120);
        CRect rectFill = rectCaption;
        // Leaves a one-pixel frame and one more row at the bottom. In a caption with rows 0 to 23
        // the gradient takes rows 1 to 21, the solid fill below takes row 22, and rows 0 and 23
        // are left for the border.
        rectFill.DeflateRect(1, 1, 1, 2);
        dm.FillLinearGradient(rectFill, clrDark, clrLight, TRUE);
        // The last row inside the frame, below the gradient.
        CRect rectBottom(rectFill.left, rectFill.bottom, rectFill.right, rectFill.bottom + 1);
        CBrush brBottom(clrLight);
        pDC->FillRect(rectBottom, &brBottom);
        if (bCanCollapse)
        {
            int m = 9;
            // Adding 0.5 before the cast rounds to the nearest pixel: a factor of 1.5 gives 13.5
            // and so a box of 14, while 1.25 gives 11.25 and so 11.
            if (G.IsImageScalingOn && G.GetImageScaleFactor() != 1.0)
                m = (int)(9 * G.GetImageScaleFactor() + 0.5);
            const int y = rectCaption.top + (rectCaption.Height() - m) / 2;
            const CRect rectBox(rectCaption.left + 6, y, rectCaption.left + 6 + m, y + m);
            CQVTPVisualManager::OnDrawExpandingBox(pDC, rectBox, !pGroup->m_bIsCollapsed, G.ColorBarText);
            // Leaves six pixels after the box, as before it. An unscaled box in a caption starting
            // at 0 covers 6 to 15, so nBase becomes 21.
            nBase = rectBox.right + 6;
        }
    }
    else
    {
        // The back follows the highlight alone. The highlighted text colour further down also
        // needs a group that can collapse, so a fixed group under the mouse changes its back but
        // not its text.
        COLORREF clrDark, clrLight;
        if (bIsHighlighted)
        {
            clrDark = pGroup->m_bIsSpecial ? ColorTaskSpecialCaptionDarkHighlighted : ColorTaskCaptionDarkHighlighted;
            clrLight = pGroup->m_bIsSpecial ? ColorTaskSpecialCaptionLightHighlighted : ColorTaskCaptionLightHighlighted;
        }
        else
        {
            clrDark = pGroup->m_bIsSpecial ? ColorTaskPaneGroupCaptionSpecRight : ColorTaskPaneGroupCaptionRight;
            clrLight = pGroup->m_bIsSpecial ? ColorTaskPaneGroupCaptionSpecLeft : ColorTaskPaneGroupCaptionLeft;
        }
        // Style types below 20 run one gradient from light to dark. From 20 on the gradient is
        // split at the middle, dark at the outer ends and light where the halves meet.
        if (StyleType < 20)
            dm.FillLinearGradient(rectCaption, clrLight, clrDark, TRUE);
        else
            dm.FillSplitGradient(rectCaption, clrDark, clrLight, clrLight, clrDark, FALSE, 50);
    }
    // Outside a tool box the border reaches one row below the caption. For a caption with rows 0
    // to 23 its bottom line is on row 24, so the gradient's last row stays visible.
    CRect rectBorder = rectCaption;
    if (!bToolBox)
        rectBorder.bottom++;
    pDC->Draw3dRect(rectBorder, ColorTaskPaneGroupBorder, ColorTaskPaneGroupBorder);

    // An offset of -1 in the pane means that it is not set, and the value of the style is used.
    // Any other value counts, 0 included.
    const int nHorz = pPane != NULL && pPane->m_nGroupCaptionHorzOffset != -1 ? pPane->m_nGroupCaptionHorzOffset
                                                                            : TasksGroupCaptionHorzOffset;
    const int nVert = pPane != NULL && pPane->m_nGroupCaptionVertOffset != -1 ? pPane->m_nGroupCaptionVertOffset
                                                                            : TasksGroupCaptionVertOffset;
    BOOL bIcon = FALSE;
    // The icon must leave free a cell as wide as the caption is high, the room the arrow takes at
    // the right. In a caption of 200 by 24 an icon up to 175 wide is drawn. A wider one is left
    // out, and the text then starts as if there were no icon.
    if (pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cx < rectCaption.Width() - rectCaption.Height())
    {
        CQVTPVisualManager::OnDrawTasksGroupIcon(pDC, pGroup, 5, bIsHighlighted, bIsSelected, bCanCollapse);
        bIcon = TRUE;
    }

    COLORREF clrText;
    // A tool box always uses the bar text. Elsewhere a colour set on the group itself wins over
    // the style's colours, with kNone meaning not set, and only then does the special flag choose
    // between the two style colours.
    if (bToolBox)
        clrText = G.ColorBarText;
    else if (bCanCollapse && bIsHighlighted)
        clrText = pGroup->m_clrTextHot != kNone ? pGroup->m_clrTextHot
                  : pGroup->m_bIsSpecial      ? ColorTaskSpecialCaptionTextHighlighted
                                              : ColorTaskCaptionTextHighlighted;
    else
        clrText = pGroup->m_clrText != kNone ? pGroup->m_clrText
                  : pGroup->m_bIsSpecial   ? ColorTaskSpecialCaptionText
                                           : ColorTaskCaptionText;
    CFont* pOldFont = pDC->SelectObject(&G.FontBold);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    CRect rectText = rectCaption;
    // With an icon the text starts 10 pixels after the icon's width: nBase 0 and a 16-pixel icon
    // give 26. Without one it starts at nBase plus the horizontal offset plus 5.
    rectText.left = nBase + (bIcon ? pGroup->m_sizeIcon.cx + 5 : nHorz) + 5;
    rectText.top += nVert;
    // A collapsible group outside a tool box keeps a square of the caption's height free for the
    // arrow, and the others only the horizontal offset. In a very narrow caption the right edge
    // could pass the left, so the test below makes the rectangle empty instead of inverted.
    rectText.right = rectCaption.right - (!bToolBox && bCanCollapse ? rectCaption.Height() : nHorz);
    if (rectText.right < rectText.left)
        rectText.right = rectText.left;
    CString strName = pGroup->m_strName;
    pDC->DrawText(strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);

    // A tool box has already shown its state in the expanding box. A group without a name gets no
    // arrow even when it can collapse.
    if (bToolBox || !bCanCollapse || pGroup->m_strName.IsEmpty())
        return;
    // The collapse arrow in a cell centred half the caption height from the right and bottom.
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    const int nHalf = rectCaption.Height() / 2;
    // For a caption of 200 by 24 and a glyph of 16 by 16 the centre is (188, 12), and the arrow
    // covers 180 to 196 across and 4 to 20 down.
    const CPoint ptCentre(rectCaption.right - nHalf, rectCaption.bottom - nHalf);
    CRect rectGlyph(CPoint(ptCentre.x - sizeGlyph.cx / 2, ptCentre.y - sizeGlyph.cy / 2), sizeGlyph);
    rectGlyph.left = std::max(rectGlyph.left, rectCaption.left);
    rectGlyph.top = std::max(rectGlyph.top, rectCaption.top);
    CRect rectInside;
    // The arrow is drawn whole or not at all. In a caption 14 high a 16-pixel glyph is centred 7
    // pixels from the right and reaches one pixel past the edge, so the intersection is smaller
    // than the glyph and the method ends.
    if (!rectInside.IntersectRect(rectGlyph, rectCaption) || rectInside != rectGlyph)
        return;
    if (bIsHighlighted)
    {
        // Draw3dRect paints its edges through the background colour of the device context, so the
        // caller's colour is saved and put back.
        const COLORREF clrOldBk = pDC->GetBkColor();
        pDC->Draw3dRect(rectGlyph, G.ColorBarWindow, G.ColorBarShadow);
        pDC->SetBkColor(clrOldBk);
    }
    CQVTPMenuGlyphs::Draw(pDC, pGroup->m_bIsCollapsed ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowUp,
                          rectGlyph.TopLeft(), CQVTPMenuGlyphs::ImageBlack);
}

void CQVTPVisualManager2007::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                      BOOL bHighlighted, CWnd* pCtrl)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
        return;
    }
    // The rectangle inside the border replaces the local copy, so the arrow is centred within the
    // button face.
    rect = FillComboStyleButton(*this, pDC, rect, bDisabled, bPressed, bHighlighted);
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect,
                                  bDisabled ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
}

// Works in layers, and the order matters: first the Office 2003 colours, then those of this style,
// then the changes for a disabled window. An entry that no later step writes, such as 4, keeps
// what the base class left in it.
void CQVTPVisualManager2007::GetCalendarColors(CWnd* pCalendar, COLORREF* pColors)
{
    CQVTPVisualManager2003::GetCalendarColors(pCalendar, pColors);
    if (!IsStyleInForce() || pColors == NULL)
        return;
    pColors[0] = ColorCaptionBarGradientDark;
    pColors[1] = ColorCaptionBarText;
    pColors[2] = ColorHighlightGradientDark;
    pColors[3] = ColorOutlookPageTextHighlighted;
    CQVTPCalendar* pThemed = DYNAMIC_DOWNCAST(CQVTPCalendar, pCalendar);
    // Only a CQVTPCalendar with its visual manager flag set gets the entries 5, 7 and 8. Any other
    // window takes just the first four from this style.
    const BOOL bThemeLook = pThemed != NULL && pThemed->m_bVisualManagerStyle;
    if (bThemeLook)
    {
        LOGBRUSH lb = {};
        // The brush is asked for its colour because the array holds colours, not brushes.
        // GetObject answers 0 when there is no valid brush, and entry 5 then keeps its earlier
        // value.
        if (::GetObject(GetDlgBackBrush(pCalendar).GetSafeHandle(), sizeof(lb), &lb) != 0)
            pColors[5] = lb.lbColor;
        pColors[7] = ColorToolBarTextDisabled;
        pColors[8] = ColorToolBarBottomLine;
    }
    // This must stay last, since it overwrites entries 1 and 3 set above. The handle is checked
    // first because IsWindowEnabled needs an existing window.
    if (pCalendar != NULL && pCalendar->GetSafeHwnd() != NULL && !pCalendar->IsWindowEnabled())
    {
        // A disabled calendar greys its caption and selection texts.
        pColors[1] = pColors[3] = qvtpGlobalData.ColorGrayText;
        pColors[6] = bThemeLook ? qvtpGlobalData.ColorBarShadow : qvtpGlobalData.ColorGrayText;
    }
}

// Gives the size both as the result and through the reference, so the caller's value is
// overwritten. A check image of 13 by 13 makes 15 by 15.
CSize CQVTPVisualManager2007::GetCheckRadioDefaultSize(CSize& size)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager::GetCheckRadioDefaultSize(size);
    size = CtrlRibbonBtnCheck.GetParams().m_rectImage.Size() + CSize(2, 2);
    return size;
}

// ---- calculator, edits, spin buttons, smart docking ---------------------------------------------------

BOOL CQVTPVisualManager2007::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                                     CQVTPCalculator* pCalculator)
{
    // A calculator used as a dialog control keeps the Office 2003 look, and a NULL calculator
    // takes this style. OnDrawCalculatorButton makes the same test, so display and keys match.
    if (!IsStyleInForce() || (pCalculator != NULL && pCalculator->m_bIsDlgControl))
        return CQVTPVisualManager2003::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, ColorRibbonEditHighlighted, ColorRibbonEdit, TRUE);
    pDC->Draw3dRect(rect, ColorRibbonEditBorder, ColorRibbonEditBorder);
    return TRUE;
}

COLORREF CQVTPVisualManager2007::GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager::GetCalculatorButtonTextColor(bIsUserCommand, nCmd);
    if (bIsUserCommand)
        return ColorCalculatorTextUser;
    // These ranges must stay equal to those in OnDrawCalculatorButton, or the text colour of a key
    // would no longer fit its face. Both ends belong to a range: 16 and 50 are extended, 17 and 49
    // are not.
    return (nCmd >= 1 && nCmd <= 16) || (nCmd >= 50 && nCmd <= 59) ? ColorCalculatorTextExtended
                                                                   : ColorCalculatorTextNumber;
}

// Paints the face and hands the text colour back through clrText. An edit that has switched the
// visual manager style off goes to the Office 2003 look, while a NULL edit is drawn as enabled in
// this style.
BOOL CQVTPVisualManager2007::OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText)
{
    if (!IsStyleInForce() || (pEdit != NULL && !pEdit->m_bVisualManagerStyle))
        return CQVTPVisualManager2003::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    const BOOL bDisabled = pEdit != NULL && pEdit->GetSafeHwnd() != NULL && !pEdit->IsWindowEnabled();
    pDC->FillRect(rect, bDisabled ? &qvtpGlobalData.BrushBtnFace : &qvtpGlobalData.BrushWindow);
    // States and images are numbered differently: state 1 takes image 2, the pushed look, and
    // state 2 takes image 1, the highlighted look. Disabled overrides both with image 6.
    CtrlRibbonBtnPush.Draw(pDC, rect, bDisabled ? 6 : state == 1 ? 2 : state == 2 ? 1 : 0);
    clrText = bDisabled ? ColorRibbonBtnTextDisabled : state == 2 ? ColorRibbonBtnTextHighlighted
                                                                  : qvtpGlobalData.ColorBarText;
    return TRUE;
}

// Splits the control into two halves and paints each one alone. nState is a set of bits: the
// lowest two hold 1 or 2 for the pressed button, 0x04 and 0x08 mark the hot ones, and 0x10
// disables both.
void CQVTPVisualManager2007::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                               CQVTPSpinButtonCtrl* pSpinCtrl)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawSpinButtons(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
        return;
    }
    // bOrientation set: a horizontal spin, button 0 on the right.
    CRect halves[2] = {rectSpin, rectSpin};
    if (bOrientation)
    {
        // An odd width gives the spare pixel to button 1: a width of 17 from 0 splits at 9,
        // leaving 8 pixels for button 0 and 9 for button 1. In a vertical spin the spare row goes
        // to button 0.
        const int mid = rectSpin.right - rectSpin.Width() / 2;
        halves[0].left = mid;
        halves[1].right = mid;
    }
    else
    {
        const int mid = rectSpin.bottom - rectSpin.Height() / 2;
        halves[0].bottom = mid;
        halves[1].top = mid;
    }
    const BOOL bDisabled = (nState & 0x10) != 0;
    for (int i = 0; i < 2; i++)
    {
        // With nState 0x06 the low bits are 2, so button 1 is pressed, while the 0x04 bit makes
        // button 0 hot.
        const BOOL bPressed = (nState & 0x03) == i + 1;
        const BOOL bHot = (nState & (i == 0 ? 0x04 : 0x08)) != 0;
        CRect rect = halves[i];
        if (!bDisabled && (bPressed || bHot))
            rect = FillComboStyleButton(*this, pDC, rect, FALSE, bPressed, bHot);
        else
        {
            FillSpinButtonFace(pDC, pSpinCtrl, rect, bDisabled);
            // FillSpinButtonFace does not answer the inner rectangle, so the border is taken off
            // here by the same kNone rule as in FillComboStyleButton. If the two differed, the
            // arrow could shift when a button becomes hot.
            if ((bDisabled ? ColorComboBtnBorderDisabled : ColorComboBtnBorder) != kNone)
                rect.DeflateRect(1, 1);
        }
        const int nGlyph = bOrientation ? (i == 0 ? CQVTPMenuGlyphs::IdArrowRight : CQVTPMenuGlyphs::IdArrowLeft)
                                        : (i == 0 ? CQVTPMenuGlyphs::IdArrowUp : CQVTPMenuGlyphs::IdArrowDown);
        CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect,
                                      bDisabled ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
    }
}

void CQVTPVisualManager2007::FillSpinButtonFace(CDC* pDC, CQVTPSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::FillSpinButtonFace(pDC, pSpinCtrl, rect, bDisabled);
        return;
    }
    FillComboStyleButton(*this, pDC, rect, bDisabled, FALSE, FALSE);
}

BOOL CQVTPVisualManager2007::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType,
                                                    int state, CQVTPCalculator* pCalculator)
{
    if (!IsStyleInForce() || (pCalculator != NULL && pCalculator->m_bIsDlgControl))
        return CQVTPVisualManager2003::OnDrawCalculatorButton(pDC, rect, pImages, nBtnType, state, pCalculator);
    const int n = state == 1 ? 2 : state == 2 ? 1 : 0;
    // A style without a calculator image draws its keys as push buttons. These show the state
    // only, not the kind of key.
    if (!HasImage(CtrlCalculatorBtn))
    {
        CtrlRibbonBtnPush.Draw(pDC, rect, n);
        return TRUE;
    }
    // The resting key shows its kind: user keys, the command and scientific keys, digits.
    int nImage = n + 2;
    // Images 0 to 2 are the kinds of resting key. A hot key takes image 3 and a pressed one image
    // 4 whatever its kind, so the kind is looked up only when n is 0.
    if (n == 0)
        nImage = nBtnType >= CQVTPCalculator::IdFirstExtended                               ? 2
                 : (nBtnType >= 1 && nBtnType <= 16) || (nBtnType >= 50 && nBtnType <= 59) ? 1
                                                                                           : 0;
    CtrlCalculatorBtn.Draw(pDC, rect, nImage);
    return TRUE;
}

// Answers 2 only if all four conditions hold: more than 8 bits per pixel, no high contrast,
// UpdateLayeredWindow found on the system, and Vista or later. One failure gives 1. The answer
// does not depend on IsStyleInForce.
int CQVTPVisualManager2007::GetSmartDockingTheme()
{
    const CQVTPGlobalData& G = qvtpGlobalData;
    return G.BitsPerPixel > 8 && !G.InHighContrast() && G.pfnUpdateLayeredWindow != NULL && G.IsVistaPlus ? 2 : 1;
}

// ---- task pane separators, property sheet header, control borders, clear buttons, elements ------------

void CQVTPVisualManager2007::OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                        BOOL bIsSelected)
{
    if (!IsStyleInForce() || pTask == NULL || !pTask->m_bIsSeparator)
    {
        CQVTPVisualManager2003::OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
        return;
    }
    // A one-pixel row across the middle, darkest at its centre.
    CRect rect = pTask->m_rect;
    // For a task with rows 10 to 20 the height is 11, so the line lies on row 15. Only separators
    // come this far; the other tasks are drawn by the base class.
    rect.top = rect.top + rect.Height() / 2;
    rect.bottom = rect.top + 1;
    CQVTPDrawManager dm(*pDC);
    dm.FillSplitGradient(rect, ColorTaskPaneGroupAreaTop, ColorTaskPaneGroupBorder, ColorTaskPaneGroupBorder,
                         ColorTaskPaneGroupAreaTop, FALSE, 50);
}

void CQVTPVisualManager2007::OnFillPropSheetHeaderArea(CDC* pDC, CQVTPPropertySheet* pPropSheet, CRect rect,
                                                       BOOL bFlag)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager::OnFillPropSheetHeaderArea(pDC, pPropSheet, rect, bFlag);
        return;
    }
    // Style 0 takes the colours of the active caption and every other style takes bar colours.
    // Either way the first colour lies at both ends and the second where the halves meet.
    const BOOL bBlue = GetStyle() == 0;
    const COLORREF a = bBlue ? ColorCaptionActiveStart : qvtpGlobalData.ColorBarHilite;
    const COLORREF b = bBlue ? ColorCaptionActiveFinish : qvtpGlobalData.ColorBarLight;
    CQVTPDrawManager dm(*pDC);
    dm.FillSplitGradient(rect, a, b, b, a, TRUE, 50);
}

void CQVTPVisualManager2007::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    // The class is matched by its name as text, so renaming CQVTPPopupMenuBar would compile but
    // send its border to the Office 2003 drawing.
    if (!IsStyleInForce() || !IsKindOfNamed(pWndCtrl, "CQVTPPopupMenuBar"))
    {
        CQVTPVisualManager2003::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
        return;
    }
    CtrlRibbonBtnGroup.DrawFrame(pDC, rect, 0);
}

void CQVTPVisualManager2007::OnDrawClearButton(CDC* pDC, CQVTPButton* pButton, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawClearButton(pDC, pButton, rect);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.DrawRectPixels(rect, ColorRibbonEdit, kNone);
    // The flat edit colour is painted first and is all that a resting button shows. The image is
    // added only under the mouse, so a pushed button that is not highlighted looks like a resting
    // one.
    if (pButton != NULL && pButton->IsHighlighted() && HasImage(CtrlRibbonComboBoxBtn))
    {
        CRect rectButton = rect;
        // Stretches the image one row past the button at the top and at the bottom.
        rectButton.InflateRect(0, 1);
        CtrlRibbonComboBoxBtn.Draw(pDC, rectButton, pButton->IsPushed() ? 2 : 1);
    }
}

void CQVTPVisualManager2007::OnFillElementArea(CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillElementArea(pDC, rect);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, ColorPopupGradientDark, ColorPopupGradientLight, TRUE);
}

COLORREF CQVTPVisualManager2007::OnFillElementByState(CDC* pDC, CRect rect, CObject* pElement)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnFillElementByState(pDC, rect, pElement);
    // A pressed element that is not hot is filled flat; the other states as Office 2003.
    CButton* pButton = DYNAMIC_DOWNCAST(CButton, pElement);
    // GetState needs a real window. An element that is no button, or has no window yet, counts as
    // state 0 and gets the Office 2003 fill.
    const UINT nState = pButton != NULL && pButton->GetSafeHwnd() != NULL ? pButton->GetState() : 0;
    // Both bits are needed to decide: 0x0004 alone, pushed, gives the flat fill, while 0x0204,
    // pushed and hot, goes to the base class.
    if ((nState & BST_PUSHED) != 0 && (nState & BST_HOT) == 0)
    {
        CBrush br(ColorPopupGradientLight);
        pDC->FillRect(rect, &br);
    }
    else
        CQVTPVisualManager2003::OnFillElementByState(pDC, rect, pElement);
    // The text colour is the same for every state, so the one answered by the base class fill is
    // dropped.
    return ColorOutlookCaptionText;
}

COLORREF CQVTPVisualManager2007::GetElementTextColor(CObject* pElement)
{
    const COLORREF clr = CQVTPVisualManager2003::GetElementTextColor(pElement);
    return IsStyleInForce() ? ColorOutlookCaptionText : clr;
}

// ---- planner view colours ------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2007::GetPlannerViewColor(CQVTPPlannerView* pView)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetPlannerViewColor(pView);
    const CQVTPPlannerManagerCtrl* pPlanner = pView != NULL ? pView->GetPlanner() : NULL;
    // 0xFF000000 is CLR_DEFAULT and stands for no colour of its own. A missing view or planner is
    // given the same value, so all three cases end at PlannerWorkingColor.
    const COLORREF clrOwn = pPlanner != NULL ? pPlanner->GetBackgroundColor() : (COLORREF)0xFF000000;
    return clrOwn != (COLORREF)0xFF000000 ? clrOwn : PlannerWorkingColor;
}

COLORREF CQVTPVisualManager2007::GetPlannerViewColorEx(CQVTPPlannerView* pView)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetPlannerViewColorEx(pView);
    // Starts from GetPlannerViewColor and not from the style's colour, so a background set on the
    // planner also carries over to this shade. The hour lines below do the same.
    return GetTextColorWhite(GetPlannerViewColor(pView));
}

COLORREF CQVTPVisualManager2007::GetPlannerHourLineColorEx(CQVTPPlannerView* pView)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetPlannerHourLineColorEx(pView);
    // The second argument is true only for a day view; a NULL view counts as not being one.
    return AdjustColorLightness(GetPlannerViewColor(pView), DYNAMIC_DOWNCAST(CQVTPPlannerViewDay, pView) != NULL);
}
