// The Office XP painters: bars, menus, toolbar buttons, tabs, the message bar, the tasks
// pane, the small controls, ribbon, planner, grid and the generic element painters.
#include "QVTPVisualManagerXP.h"

#include <afxcmn.h>

#include <algorithm>

#include "QVTPBaseControlBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPCaptionBar.h"
#include "QVTPColorBar.h"
#include "QVTPOutlookBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPTasksPane.h"
#include "QVTPCaptionButton.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPToolbarMenuButton.h"

#include "QVTPPaintSupport.h"

using std::max;
using std::min;

#define G qvtpGlobalData

using namespace QVTPPaint;

namespace
{
BOOL IsInPopupMenu(CQVTPToolbarButton* pButton)
{
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    return pMenuButton != NULL && pMenuButton->m_pWndParent != NULL &&
           pMenuButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar));
}

// The pens passed in are members that a colour refresh deletes, so they must not stay selected.
// LineTo leaves out the end point: from x1 to x2 it paints x2 - x1 pixels.
void SolidLine(CDC* pDC, CPen* pPen, int x1, int y1, int x2, int y2)
{
    CPen* pOld = pDC->SelectObject(pPen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOld);
}
} // namespace

// Chooses the look of the glyph from the fill beneath it. OnDrawCaptionButton paints that fill and
// stores CaptionActive first, because the last branch reads it to choose white on an active
// caption and black on an inactive one.
void CQVTPVisualManagerXP::DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bPushed,
                                                  BOOL bDisabled, CRect rectGlyph)
{
    int nState;
    const BOOL bHighlighted = pButton != NULL && pButton->m_bFocused;
    // The order is the priority: disabled wins over everything, then the states that change the
    // fill, then the button's own foreground colour. That colour is -1 when unset and is passed
    // with FALSE, because it is a foreground and not a background.
    if (bDisabled)
        nState = CQVTPMenuGlyphs::ImageGray;
    else if (bPushed && bHighlighted)
        nState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlightPressed, TRUE);
    else if (bHighlighted)
        nState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlight, TRUE);
    else if (bPushed)
        nState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlightPressed, TRUE);
    else if (pButton != NULL && pButton->m_clrForeground != (COLORREF)-1)
        nState = CQVTPMenuGlyphs::GetStateForBackground(pButton->m_clrForeground, FALSE);
    else
        nState = CaptionActive ? CQVTPMenuGlyphs::ImageWhite : CQVTPMenuGlyphs::ImageBlack;
    CQVTPMenuGlyphs::DrawCentered(pDC, nImage, rectGlyph, nState);
}

void CQVTPVisualManagerXP::FillSpinButtonFace(CDC* pDC, CQVTPSpinButtonCtrl* /*pSpinCtrl*/, CRect rect, BOOL bDisabled)
{
    // Draw3dRect leaves the DC with another background colour, hence the keeper; the same holds
    // for the other painters that declare one.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, bDisabled ? G.ColorBtnFace : G.ColorBarFace, G.ColorBarHilite);
        return;
    }
    pDC->FillRect(rect, bDisabled ? &G.BrushBtnFace : &G.BrushBarFace);
    pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarHilite);
}

// ---- bars ---------------------------------------------------------------------------------

void CQVTPVisualManagerXP::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient,
                                               CRect rectClip, BOOL bNCArea)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // On glass, black pixels written by plain GDI carry a zero alpha and let the glass show
    // through, so black stands for "transparent" here.
    if (pBar != NULL && pBar->m_bOnGlass)
    {
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
        return;
    }
    // A rebar, or a bar sitting inside one, shows the parent's background, so that no differently
    // coloured patch appears within the band.
    if (pBar != NULL && (pBar->IsKindOf(RUNTIME_CLASS(CReBar)) ||
                         (pBar->GetParent() != NULL && pBar->GetParent()->IsKindOf(RUNTIME_CLASS(CReBar)))))
    {
        FillThemeParentBackground(pDC, pBar, rectClient);
        return;
    }
    // An empty clip rectangle means the whole client area.
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;
    // The menu bar keeps the plain bar face, and so does an outlook page that paints its own.
    CQVTPOutlookBarPane* pOutlookPane = DYNAMIC_DOWNCAST(CQVTPOutlookBarPane, pBar);
    // This test also sends a NULL bar to the base class; everything below may use pBar without
    // checking it.
    if (pBar == NULL || IsMenuBarWindow(pBar) || (pOutlookPane != NULL && pOutlookPane->m_bOwnBackground))
    {
        CQVTPVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // The popup bars of the colour picker, the calculator and the calendar have no image column
    // (told by class name: they live in the controls).
    if (IsKindOfNamed(pBar, "CQVTPColorBar") && !pBar->IsFloating())
    {
        // The parent is asked for only when the bar has a window. With no parent, the cast on the
        // next line fails and the bar is painted in the theme's own brushes.
        CWnd* pParent = pBar->GetSafeHwnd() != NULL ? pBar->GetParent() : NULL;
        if (DYNAMIC_DOWNCAST(CDialog, pParent) != NULL)
            pDC->FillRect(rectClip, &GetDlgBackBrush(pParent));
        else
            pDC->FillRect(rectClip, static_cast<CQVTPColorBar*>(pBar)->IsTearOff() ? &BrushBarBackground
                                                                                  : &BrushMenuLight);
        return;
    }
    // A colour bar that gets here is floating, since the docked case returned above. These tests
    // have to come before the popup menu bar test, or the pickers would be given an image column.
    if (IsKindOfNamed(pBar, "CQVTPCalculator") || IsKindOfNamed(pBar, "CQVTPColorBar"))
    {
        CQVTPVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    if (IsKindOfNamed(pBar, "CQVTPCalendarBar"))
    {
        pDC->FillRect(rectClip, &BrushMenuLight);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        pDC->FillRect(rectClip, &BrushMenuLight);
        // The image column (gutter) of the menu.
        const CQVTPPopupMenuBar* pMenuBar = static_cast<CQVTPPopupMenuBar*>(pBar);
        // The column is painted on top of the menu colour and measured from the client rectangle,
        // not the clip. With a client area of 200 by 300 and a width of 24 it covers (0, 1) to
        // (24, 299), or the full height when the flag asks for it. A width of zero or less means
        // no column.
        const int nGutter = pMenuBar->GetGutterWidth();
        if (nGutter <= 0)
            return;
        CRect rectGutter = rectClient;
        rectGutter.right = rectGutter.left + nGutter;
        if (!pMenuBar->m_bFullHeightGutter)
            rectGutter.DeflateRect(0, 1);
        pDC->FillRect(rectGutter, &BrushBarBackground);
        return;
    }
    // A floating toolbar does not match here and falls through to the tests below.
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPToolBar)) && !pBar->IsFloating())
    {
        pDC->FillRect(rectClip, &BrushBarBackground);
        return;
    }
    if (IsKindOfNamed(pBar, "CQVTPAutoHideDockBar"))
    {
        pDC->FillRect(rectClip, &BrushTabBackground);
        return;
    }
    CQVTPVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

// Draws the sides asked for in the bar style and then shrinks rect, which is passed by reference,
// so that the caller goes on inside the border.
void CQVTPVisualManagerXP::OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pBar == NULL || IsDialogControlBar(pBar))
    {
        CQVTPVisualManager::OnDrawBarBorder(pDC, pBar, rect);
        return;
    }
    const DWORD dwStyle = pBar->m_dwBarStyle;
    // The four bits are the border sides: 0x100 left, 0x200 top, 0x400 right, 0x800 bottom. With
    // none of them set, rect stays as it was.
    if ((dwStyle & 0xF00) == 0)
        return;
    const COLORREF clrBk = pDC->GetBkColor();
    const COLORREF clr = pBar->m_bOnGlass ? RGB(0, 0, 0) : G.ColorBarFace;
    if (dwStyle & 0x100)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height() - 1, clr);
    if (dwStyle & 0x200)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width() - 1, 1, clr);
    if (dwStyle & 0x400)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height() - 1, clr);
    if (dwStyle & 0x800)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width() - 1, 1, clr);
    // Shrinking waits until all four sides are drawn, because each of them is measured from the
    // full rectangle. With all bits set, (0, 0, 100, 30) becomes (1, 1, 99, 29).
    if (dwStyle & 0x100)
        rect.left++;
    if (dwStyle & 0x200)
        rect.top++;
    if (dwStyle & 0x400)
        rect.right--;
    if (dwStyle & 0x800)
        rect.bottom--;
    // FillSolidRect changes the background colour, so the value read before the drawing is put
    // back.
    pDC->SetBkColor(clrBk);
}

void CQVTPVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar)
{
    if (IsDialogControlBar(pBar))
    {
        CQVTPVisualManager::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    // The pattern brushes are made at the first gripper and reused. They hold no colour, so a
    // colour refresh does not have to rebuild them.
    if (BrushGripperHorz.GetSafeHandle() == NULL)
        CreateGripperBrush();
    CDCColors keep(pDC);
    // A docking pane's gripper is its caption: lines across the whole caption, turned the
    // other way, and its title over them. The menu bar shares the pane's plain face.
    const BOOL bPane = IsKindOfNamed(pBar, "CQVTPDockingControlBar");
    const BOOL bPlainFace = bPane || (pBar != NULL && IsMenuBarWindow(pBar));
    CRect rect = rectGripper;
    if (bPane)
    {
        // The pane's caption runs across its gripper, so the direction is reversed and the whole
        // width less 4 pixels at each end is filled, instead of a narrow strip.
        rect.DeflateRect(4, 0);
        bHorz = !bHorz;
    }
    else if (bHorz)
    {
        // A strip three pixels wide around the centre: centre 10 gives 9 to 12, right edge
        // excluded. Five pixels stay free at each end.
        const int x = rect.CenterPoint().x;
        rect.left = x - 1;
        rect.right = x + 2;
        rect.DeflateRect(0, 5);
    }
    else
    {
        const int y = rect.CenterPoint().y;
        rect.top = y - 1;
        rect.bottom = y + 2;
        rect.DeflateRect(5, 0);
    }
    // The pattern brush takes its lines from the text colour and its gaps from the background
    // colour. The gaps use the colour of the bar's own face, so only the lines are seen.
    pDC->SetTextColor(ColorGripper);
    pDC->SetBkColor(bPlainFace ? G.ColorBarFace : ColorBarBackground);
    pDC->FillRect(rect, bHorz ? &BrushGripperHorz : &BrushGripperVert);
    if (bPane && pBar->GetSafeHwnd() != NULL)
        DrawPaneGripperTitle(pDC, rect, bHorz, pBar, G.ColorBarText);
}

void CQVTPVisualManagerXP::DrawPaneGripperTitle(CDC* pDC, CRect rect, BOOL bHorz, CWnd* pPane, COLORREF clrText)
{
    CString strTitle;
    pPane->GetWindowText(strTitle);
    // The added spaces keep the text off both ends of the caption.
    strTitle = _T(" ") + strTitle + _T(" ");
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    // The fonts the menu bar writes in, across or down.
    CFont* pOldFont = pDC->SelectObject(bHorz ? &G.FontRegular : &G.FontVertical);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    if (bHorz)
    {
        // Centres one line of text: a height of 20 with a text height of 13 moves the top down by
        // (20 - 13 - 1) / 2 = 3.
        rect.top += (rect.Height() - tm.tmHeight - 1) / 2;
        pDC->DrawText(strTitle, rect, 0);
    }
    else
    {
        // The text running down is positioned from the right edge: a width of 20 with a text
        // height of 13 gives right - 4. DT_NOCLIP is needed because what is left of the rectangle
        // is narrower than the text.
        rect.left = rect.right - (rect.Width() - tm.tmHeight + 1) / 2;
        pDC->DrawText(strTitle, rect, DT_NOCLIP);
    }
    pDC->SelectObject(pOldFont);
}

void CQVTPVisualManagerXP::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    if (IsDialogControlBar(pBar))
    {
        CQVTPVisualManager::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    // bIsHoriz describes the bar, not the line: a horizontal bar gets a vertical line in the
    // middle of rect.
    if (bIsHoriz)
    {
        const int x = (rect.left + rect.right) / 2;
        // A GDI pen writes no alpha, so on glass the line goes through LineSafe and the draw
        // manager.
        if (G.IsDrawOnGlass)
            LineSafe(pDC, x, rect.top, x, rect.bottom - 1, ColorSeparator);
        else
            SolidLine(pDC, &PenSeparator, x, rect.top, x, rect.bottom - 1);
        return;
    }
    const int y = (rect.top + rect.bottom) / 2;
    int x1 = rect.left;
    int x2 = rect.right;
    // IsMenuWithImageColumn has confirmed the class, which is what makes the static cast valid.
    if (IsMenuWithImageColumn(pBar))
        MenuSeparatorEnds(static_cast<CQVTPPopupMenuBar*>(pBar), rect, x1, x2);
    // A separator colour of its own, where one is set, replaces the shared pen; -1 means there is
    // none.
    if (ColorMenuSeparator != (COLORREF)-1)
    {
        LineSafe(pDC, x1, y, x2, y, ColorMenuSeparator);
        return;
    }
    if (G.IsDrawOnGlass)
        LineSafe(pDC, x1, y, x2, y, ColorSeparator);
    else
        SolidLine(pDC, &PenSeparator, x1, y, x2, y);
}

BOOL CQVTPVisualManagerXP::IsMenuWithImageColumn(CQVTPBaseControlBar* pBar)
{
    // The pickers and the ribbon's panel menus are menu bars without menu rows.
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)) &&
           !IsKindOfNamed(pBar, "CQVTPRibbonPanelMenuBar") && !IsKindOfNamed(pBar, "CQVTPColorBar") &&
           !IsKindOfNamed(pBar, "CQVTPCalculator") && !IsKindOfNamed(pBar, "CQVTPCalendarBar");
}

// Sets the two ends of a horizontal menu separator. x1 and x2 come in as the row's full width and
// are overwritten where the menu calls for it.
void CQVTPVisualManagerXP::MenuSeparatorEnds(CQVTPPopupMenuBar* pMenuBar, const CRect& rect, int& x1, int& x2)
{
    // The line starts after the image column; the add-or-remove list has two columns (check
    // and image), so its line starts after both.
    const int nMargin = GetMenuImageMargin(), nImage = MenuImageWidth();
    const CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, pMenuBar->GetSafeHwnd() != NULL
                                                                       ? pMenuBar->GetParent()
                                                                       : NULL);
    // With margin 2, image width 16 and rect.left 0, a line after one column starts at 2 + 16 + 1
    // = 19 and after two columns at 6 + 32 + 2 = 40. A menu without an image column starts its
    // line at 0.
    if (pMenuBar->m_bNoImageGutter)
        x1 = 0;
    else if (pPopup != NULL && pPopup->m_iMenuKind == 0)
        x1 = rect.left + 3 * nMargin + 2 * nImage + 2;
    else
        x1 = rect.left + nMargin + nImage + 1;
    // A row that ends near the menu's right edge keeps 5 pixels clear of it.
    if (pMenuBar->GetSafeHwnd() != NULL)
    {
        CRect rectClient;
        pMenuBar->GetClientRect(rectClient);
        // In a client area 200 wide, an end at 190 leaves 10 and is moved to 195, while an end at
        // 140 leaves 60 and stays. The end may therefore move outwards as well as inwards.
        if (rectClient.Width() - x2 < 50)
            x2 = rectClient.Width() - 5;
    }
}

namespace
{
// Four bands of a border: left and right as wide as the sizes, top and bottom as high.
void BorderBands(CDC* pDC, CBrush* pBrush, const CRect& r, const CRect& sizes, int nShorten)
{
    // PATCOPY paints with the selected brush. The rectangle named sizes holds four thicknesses,
    // not a position. nShorten cuts both ends of every band: with 1, a side band of a 60 pixel
    // high border is 58 high and the corner pixels keep what was there.
    CBrush* pOld = pDC->SelectObject(pBrush);
    pDC->PatBlt(r.left, r.top + nShorten, sizes.left, r.Height() - 2 * nShorten, PATCOPY);
    pDC->PatBlt(r.right - sizes.right, r.top + nShorten, sizes.right, r.Height() - 2 * nShorten, PATCOPY);
    pDC->PatBlt(r.left + nShorten, r.top, r.Width() - 2 * nShorten, sizes.top, PATCOPY);
    pDC->PatBlt(r.left + nShorten, r.bottom - sizes.bottom, r.Width() - 2 * nShorten, sizes.bottom, PATCOPY);
    pDC->SelectObject(pOld);
}
} // namespace

void CQVTPVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* /*pToolBar*/, CRect rectBorder,
                                                       CRect rectBorderSize)
{
    // The coloured outer band goes first at full size; the second pass starts two pixels further
    // in and leaves out its corners, so the outer colour shows there and the inside looks rounded.
    BorderBands(pDC, &BrushFloatingBorder, rectBorder, rectBorderSize, 0);
    rectBorder.DeflateRect(2, 2);
    rectBorderSize.DeflateRect(2, 2);
    BorderBands(pDC, &G.BrushBarFace, rectBorder, rectBorderSize, 1);
}

void CQVTPVisualManagerXP::OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                 CRect rectBorderSize)
{
    // A floating tasks pane is framed like a floating toolbar, lighter inside.
    if (!IsKindOfNamed(pFrameWnd, "CQVTPTaskPaneMiniFrameWnd"))
    {
        CQVTPVisualManager::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
        return;
    }
    BorderBands(pDC, &BrushFloatingBorder, rectBorder, rectBorderSize, 0);
    rectBorder.DeflateRect(2, 2);
    rectBorderSize.DeflateRect(2, 2);
    BorderBands(pDC, &G.BrushLight, rectBorder, rectBorderSize, 1);
}

void CQVTPVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CQVTPAppBarWnd* /*pAppBarWnd*/, CRect rectBorder,
                                              CRect rectBorderSize)
{
    // The same two passes as for a floating toolbar, with the light brush inside.
    BorderBands(pDC, &BrushFloatingBorder, rectBorder, rectBorderSize, 0);
    rectBorder.DeflateRect(2, 2);
    rectBorderSize.DeflateRect(2, 2);
    BorderBands(pDC, &G.BrushLight, rectBorder, rectBorderSize, 1);
}

// Fills the caption and returns the colour in which the title is to be written, so every branch
// has to pair its fill with a readable text colour.
COLORREF CQVTPVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                                      BOOL bActive)
{
    if (!IsFullColorMode())
        return CQVTPVisualManager::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
    // A floating toolbar's caption continues its border; a floating tasks pane's is the bar face.
    if (pFrameWnd != NULL && DYNAMIC_DOWNCAST(CQVTPBaseToolBar, pFrameWnd->GetControlBar()) != NULL)
    {
        pDC->FillRect(rectCaption, &BrushFloatingBorder);
        return G.ColorBarHilite;
    }
    if (IsKindOfNamed(pFrameWnd, "CQVTPTaskPaneMiniFrameWnd"))
    {
        pDC->FillRect(rectCaption, &G.BrushBarFace);
        return G.ColorBarText;
    }
    pDC->FillRect(rectCaption, bActive ? &G.BrushActiveCaption : &G.BrushInactiveCaption);
    return bActive ? G.ColorCaptionText : G.ColorInactiveCaptionText;
}

COLORREF CQVTPVisualManagerXP::OnFillDockingCaption(CDC* pDC, CWnd* /*pBar*/, BOOL bActive, CRect rectCaption,
                                                    CRect /*rectButtons*/)
{
    CPen pen(PS_SOLID, 1, bActive ? G.ColorBarLight : G.ColorBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(bActive ? &G.BrushActiveCaption : &G.BrushBarFace);
    // An active caption is drawn one pixel larger on every side. rectCaption is a copy, so the
    // caller's rectangle does not change.
    if (bActive)
        rectCaption.InflateRect(1, 1);
    pDC->RoundRect(rectCaption, CPoint(2, 2));
    // Brush and pen both go back into the DC before the local pen is destroyed.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    return bActive ? G.ColorCaptionText : G.ColorBarText;
}

void CQVTPVisualManagerXP::OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                               BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (!IsFullColorMode() || pButton == NULL)
    {
        CQVTPVisualManager::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
        return;
    }
    const CRect rect = pButton->GetRect();
    const BOOL bPushed = pButton->m_bPushed;
    const BOOL bFocused = pButton->m_bFocused;
    // The button's own flag and the caller's argument both have to allow it; a disabled button
    // gets neither fill nor frame.
    const BOOL bEnabled = pButton->m_bEnabled && !bDisabled;
    // The pressed fill needs both the press and the cursor. When only one of them holds, as when
    // the mouse is dragged off a pressed button, the lighter highlight is used.
    if (bPushed && bFocused && bEnabled)
        FillBlendedArea(pDC, rect, &BrushHighlightPressed);
    else if ((bFocused || bPushed) && bEnabled)
        FillBlendedArea(pDC, rect, &BrushHighlight);
    // -1 as image means the button's own icon.
    const int nGlyph = nImageID != -1 ? nImageID : pButton->GetIconID();
    // Has to be stored before the next call, which reads it when no other state decides the glyph.
    CaptionActive = bActive;
    DrawCaptionButtonGlyph(pDC, pButton, nGlyph, bPushed, !bEnabled, rect);
    if ((bFocused || bPushed) && bEnabled)
        FrameRectSafe(pDC, rect, G.ColorBarDkShadow);
}

void CQVTPVisualManagerXP::OnDrawDockingScrollButton(CDC* pDC, CQVTPCaptionButton* pButton)
{
    if (pButton == NULL)
        return;
    const CRect rect = pButton->GetRect();
    const BOOL bHot = pButton->m_bFocused, bPushed = pButton->m_bPushed;
    // clrFill follows the fill that was really painted, so the arrow is chosen to contrast with
    // what lies under it.
    COLORREF clrFill = ColorScrollButtonFace;
    if (bHot && bPushed)
    {
        FillBlendedArea(pDC, rect, &BrushHighlightPressed);
        clrFill = ColorHighlightPressed;
    }
    else if (bHot || bPushed)
    {
        FillBlendedArea(pDC, rect, &BrushHighlight);
        clrFill = ColorHighlight;
    }
    else
        FillRectSafe(pDC, rect, ColorScrollButtonFace);
    CQVTPMenuGlyphs::DrawCentered(pDC, pButton->GetIconID(), rect,
                                  CQVTPMenuGlyphs::GetStateForBackground(clrFill, TRUE));
    FrameRectSafe(pDC, rect, (bHot || bPushed) ? ColorMenuItemBorder : ColorScrollButtonBorder);
}

void CQVTPVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* /*pBar*/, CRect rectPane,
                                                     UINT /*uiID*/, UINT nStyle)
{
    // This style bit means the pane has no border at all, so it is tested before anything is
    // drawn.
    if (nStyle & 0x100)
        return;
    if (nStyle & 0x200)
    {
        CQVTPDrawManager dm(*pDC);
        dm.BrightenRect(rectPane, -1);
    }
    FrameRectSafe(pDC, rectPane, ColorPaneBorder);
}

// ---- menus --------------------------------------------------------------------------------

void CQVTPVisualManagerXP::OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect)
{
    // Three layers in order: the outer frame, a light frame inside it, and then the joints that
    // paint over parts of both. Drawn earlier, the joints would be covered again.
    FrameRectSafe(pDC, rect, ColorMenuBorder);
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    FrameRectSafe(pDC, rectInner, ColorMenuLight);
    // Continues the image column through the light inner frame at x = 1. The coordinates are
    // fixed, so rect is expected to start at (0, 0).
    pDC->FillRect(CRect(1, 1, 2, rectInner.bottom - 1), &BrushBarBackground);
    DrawSubMenuJoint(pDC, pMenu, rectInner);

    // No joint while the toolbars are customized: the button is being edited, not opened.
    if (pMenu == NULL || !ConnectMenuToParent || pMenu->m_pParentBtn == NULL || CQVTPToolBar::IsCustomizeMode())
        return;
    CQVTPToolbarMenuButton* pButton = pMenu->m_pParentBtn;
    CWnd* pParent = pButton->m_pWndParent;
    // A menu opened from another popup menu leaves here; its joint is the matter of
    // DrawSubMenuJoint, called above.
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL || pMenu->GetSafeHwnd() == NULL ||
        pParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
        return;
    // The button's rectangle is in its parent's coordinates; it goes through the screen into those
    // of the menu before the two can be compared.
    CRect rectButton = pButton->m_rect;
    pParent->ClientToScreen(&rectButton);
    pMenu->ScreenToClient(&rectButton);
    // The drop direction follows from where the button lies against the menu.
    CRect rectJoint;
    // The joint is the strip of the menu's border next to the button, one pixel thick and one
    // pixel short at both ends, so that the button's side borders run into the menu's. For a
    // button from 10 to 60 above the menu it covers 11 to 59. A pixel of overlap still counts as
    // adjacent.
    if (rectButton.bottom <= rect.top + 1)
        rectJoint.SetRect(rectButton.left + 1, rect.top, rectButton.right - 1, rect.top + 1);
    else if (rectButton.top >= rect.bottom - 1)
        rectJoint.SetRect(rectButton.left + 1, rect.bottom - 1, rectButton.right - 1, rect.bottom);
    else if (rectButton.right <= rect.left + 1)
        rectJoint.SetRect(rect.left, rectButton.top + 1, rect.left + 1, rectButton.bottom - 1);
    else if (rectButton.left >= rect.right - 1)
        rectJoint.SetRect(rect.right - 1, rectButton.top + 1, rect.right, rectButton.bottom - 1);
    else
        return;
    const BOOL bVertDrop = rectJoint.Height() == 1;
    // A button larger than its menu by more than two pixels gets no joint, because the gap would
    // open nearly the whole edge.
    if (bVertDrop ? rectButton.Width() > rect.Width() + 2 : rectButton.Height() > rect.Height() + 2)
        return;
    CRect rectGrown = rectButton;
    rectGrown.InflateRect(1, 1);
    // Both intersections keep the strip on the menu's own border and beside the button, also when
    // the menu was shifted sideways to stay on the screen.
    rectJoint.IntersectRect(rectJoint, rect);
    rectJoint.IntersectRect(rectJoint, rectGrown);
    // The connector has the colour that OnFillButtonInterior gives a dropped-down button, so the
    // button and its menu look like one surface.
    if (!rectJoint.IsRectEmpty())
        pDC->FillRect(rectJoint, &BrushMenuConnector);
}

void CQVTPVisualManagerXP::DrawSubMenuJoint(CDC* pDC, CQVTPPopupMenu* pMenu, const CRect& rectInner)
{
    // A quick-customize menu opens the sub-menu of its marked row right beside that row: the
    // sub-menu's border along its first row (its last, when it had to open upwards) is painted
    // over in the image column's colour, so the row and its sub-menu read as one shape.
    if (pMenu == NULL || pMenu->GetSafeHwnd() == NULL || pMenu->m_bRTL || pMenu->m_pParentBtn == NULL ||
        !pMenu->m_pParentBtn->m_bQuickCustomMode)
        return;
    CQVTPPopupMenu* pParentPopup = pMenu->GetParentPopupMenu();
    if (pParentPopup == NULL || pParentPopup->GetSafeHwnd() == NULL || !pParentPopup->m_bQuickCustomize)
        return;
    CQVTPPopupMenuBar* pBar = pMenu->GetMenuBar();
    // The first row supplies the height of the joint, so a menu without rows has none.
    if (pBar == NULL || pBar->GetCount() == 0)
        return;
    const CRect rectItem = pBar->GetButton(0)->Rect();
    CRect rectWnd, rectParentWnd;
    pMenu->GetWindowRect(rectWnd);
    pParentPopup->GetWindowRect(rectParentWnd);
    CRect rectJoint;
    // A sub-menu that starts left of its parent touches it with its right edge, otherwise with its
    // left. The strip is two pixels wide and so covers both the dark outer frame and the light
    // inner one. Its height is filled in below.
    if (rectWnd.left < rectParentWnd.left)
        rectJoint.SetRect(rectInner.right - 1, 0, rectInner.right + 1, 0);
    else
        rectJoint.SetRect(rectInner.left - 1, 0, rectInner.left + 1, 0);
    // A sub-menu starting higher than its parent is taken to have opened upwards, and the joint
    // moves to the bottom: a row of 20 with an inner bottom at 199 gives 179 to 199.
    if (rectWnd.top < rectParentWnd.top)
    {
        rectJoint.top = rectInner.bottom - rectItem.Height();
        rectJoint.bottom = rectInner.bottom;
    }
    else
    {
        rectJoint.top = rectInner.top;
        rectJoint.bottom = rectItem.bottom;
    }
    if (!rectJoint.IsRectEmpty())
        pDC->FillRect(rectJoint, &BrushBarBackground);
}

void CQVTPVisualManagerXP::OnDrawMenuShadow(CDC* pDC, CRect& rectClient, CRect& rectExclude, int nDepth,
                                            int nMinBrightness, int nMaxBrightness, CBitmap* pBmpSaveBottom,
                                            CBitmap* pBmpSaveRight, BOOL bRTL)
{
    // Without a button to spare, the shadow is drawn straight onto the target.
    if (rectExclude.IsRectNull() || rectExclude.IsRectEmpty())
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawDropShadow(rectClient, nDepth, nMinBrightness, nMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                          ShadowWindowColor, !bRTL);
        return;
    }
    // Compose off screen so that the shadow never covers the button that opened the menu.
    CRect rectAll = rectClient;
    // The off-screen picture has to hold the menu and its shadow: 150 by 200 with depth 4 needs
    // 154 by 204.
    rectAll.right += nDepth;
    rectAll.bottom += nDepth;
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(pDC, rectAll.Width(), rectAll.Height());
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    // Starts from what is on the target now, because the shadow darkens existing pixels.
    dcMem.BitBlt(0, 0, rectAll.Width(), rectAll.Height(), pDC, rectAll.left, rectAll.top, SRCCOPY);
    {
        CQVTPDrawManager dm(dcMem);
        CRect rectMenu = rectClient;
        // The memory bitmap starts at (0, 0), so target coordinates are shifted by the corner of
        // rectAll; the excluded rectangle gets the same shift below.
        rectMenu.OffsetRect(-rectAll.left, -rectAll.top);
        dm.DrawDropShadow(rectMenu, nDepth, nMinBrightness, nMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                          ShadowWindowColor, !bRTL);
    }
    CRect rectEx = rectExclude;
    rectEx.OffsetRect(-rectAll.left, -rectAll.top);
    // Puts the button's pixels back over the shadow. The target still holds them untouched at this
    // point, so this has to come before the final copy.
    dcMem.BitBlt(rectEx.left, rectEx.top, rectEx.Width(), rectEx.Height(), pDC, rectExclude.left, rectExclude.top,
                 SRCCOPY);
    pDC->BitBlt(rectAll.left, rectAll.top, rectAll.Width(), rectAll.Height(), &dcMem, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while selected, and bmp is destroyed before dcMem, so it has to
    // be deselected here.
    dcMem.SelectObject(pOldBmp);
}

COLORREF CQVTPVisualManagerXP::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &BrushBarBackground);
    CRect rectFrame = rect;
    // The frame ends two pixels above the bottom, so a strip of plain background separates the
    // label from the first row below it.
    rectFrame.bottom -= 2;
    Frame3D(pDC, rectFrame, G.ColorBarShadow, G.ColorBarHilite);
    return G.ColorBarText;
}

void CQVTPVisualManagerXP::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    FillBlendedArea(pDC, rect, &BrushBarBackground);
    // The base class draws the gripper itself; this theme supplies the background, the line colour
    // and the frame.
    CQVTPVisualManager::OnDrawMenuResizeGripper(pDC, rect, nResizeFlags, ColorSeparator);
    FrameRectSafe(pDC, rect, ColorMenuLight);
}

void CQVTPVisualManagerXP::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                  BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/)
{
    // Grows the copy by one row upwards, so fill, arrow and outline all reach over the line above
    // the button.
    rect.top--;
    pDC->FillRect(rect, &G.BrushBarFace);
    CQVTPMenuGlyphs::DrawCentered(pDC, bIsScrollDown ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowUp,
                                  rect, CQVTPMenuGlyphs::GetStateForBackground(G.ColorBarFace, TRUE));
    if (bIsHighlited)
    {
        rect.DeflateRect(1, 1);
        CPen pen(PS_SOLID, 1, G.ColorBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // The null brush makes RoundRect draw the outline only; a filled shape would cover the
        // arrow painted just before.
        CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
        pDC->RoundRect(rect, CPoint(2, 2));
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
}

void CQVTPVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    // A tear-off caption may be painted before any bar gripper has been, so it too has to make the
    // pattern brushes when they are missing.
    if (BrushGripperHorz.GetSafeHandle() == NULL)
        CreateGripperBrush();
    CDCColors keep(pDC);
    pDC->FillRect(rect, &BrushMenuLight);
    CRect rectFill = rect;
    rectFill.DeflateRect(1, 1);
    FillBlendedArea(pDC, rectFill, bIsActive ? &BrushHighlight : &BrushBarBackground);
    // At least 20 pixels, otherwise two images wide: an image width of 16 gives 32, and around a
    // centre of 100 that is 84 to 116.
    const int nWidth = max(20, 2 * MenuImageWidth());
    CRect rectGripper(rect.CenterPoint().x - nWidth / 2, rect.top, rect.CenterPoint().x - nWidth / 2 + nWidth,
                      rect.bottom);
    rectGripper.DeflateRect(0, bIsActive ? 2 : 1);
    pDC->SetTextColor(bIsActive ? G.ColorBarDkShadow : G.ColorBarShadow);
    // The gaps of the pattern must have the colour of the fill beneath, so the background colour
    // follows the same active or inactive choice as the brush above.
    pDC->SetBkColor(bIsActive ? ColorHighlight : ColorBarBackground);
    pDC->FillRect(rectGripper, &BrushGripperHorz);
    if (bIsActive)
        FrameRectSafe(pDC, rect, G.ColorBarDkShadow);
}

void CQVTPVisualManagerXP::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int /*state*/)
{
    rect.DeflateRect(1, 0);
    const BOOL bDisabled = pButton != NULL && (pButton->m_nStyle & StyleDisabled);
    // A disabled item is filled in the menu colour and is therefore marked by its frame alone.
    FillBlendedArea(pDC, rect, bDisabled ? &BrushMenuLight : &BrushHighlight);
    FrameRectSafe(pDC, rect, ColorMenuItemBorder);
}

void CQVTPVisualManagerXP::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    rect.left--;
    // Moves one pixel left and then computes the width afresh, ignoring the one passed in: image
    // width 16 and margin 2 give 16 + 4 + 2 = 22.
    rect.right = rect.left + MenuImageWidth() + 2 * GetMenuImageMargin() + 2;
    pDC->FillRect(rect, &BrushBarBackgroundDark);
}

void CQVTPVisualManagerXP::OnDrawMenuArrow(CDC* pDC, CRect rect, BOOL /*bHighlighted*/)
{
    const CSize size = CQVTPMenuGlyphs::Size();
    const int x = rect.right - size.cx;
    // The glyph sits at the right edge, centred in height. Its state is derived from
    // ColorHighlight regardless of the argument, so the row beneath is expected to have that fill.
    CQVTPMenuGlyphs::Draw(pDC, CQVTPMenuGlyphs::IdArrowRightLarge, CPoint(x, rect.top + (rect.Height() - size.cy) / 2),
                          CQVTPMenuGlyphs::GetStateForBackground(ColorHighlight, TRUE));
    // All three channels have to be 128 or more for the fill to count as light. The dividing line
    // left of the arrow is then black, otherwise white.
    const BOOL bLight = GetRValue(ColorHighlight) >= 128 && GetGValue(ColorHighlight) >= 128 &&
                        GetBValue(ColorHighlight) >= 128;
    LineSafe(pDC, x - 1, rect.top + 2, x - 1, rect.bottom - 2, bLight ? RGB(0, 0, 0) : RGB(255, 255, 255));
}

void CQVTPVisualManagerXP::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                  BOOL bHighlight)
{
    if (G.InHighContrast())
    {
        CQVTPVisualManager::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
        return;
    }
    int nGlyph;
    switch (uiSystemCommand)
    {
    case SC_MINIMIZE: nGlyph = CQVTPMenuGlyphs::IdMinimize; break;
    case SC_CLOSE: nGlyph = CQVTPMenuGlyphs::IdClose; break;
    case SC_RESTORE: nGlyph = CQVTPMenuGlyphs::IdRestore; break;
    // An unknown command leaves before anything is painted.
    default: return;
    }
    const BOOL bDisabled = (nStyle & StyleDisabled) != 0;
    int nState;
    // A disabled button gets the grey glyph and neither fill nor frame, even when the highlight
    // flag is set.
    if (bDisabled)
        nState = CQVTPMenuGlyphs::ImageGray;
    else if (bHighlight)
    {
        const BOOL bPressed = (nStyle & StylePressed) != 0;
        FillBlendedArea(pDC, rect, bPressed ? &BrushHighlightPressed : &BrushHighlight);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
        nState = CQVTPMenuGlyphs::GetStateForBackground(bPressed ? ColorHighlightPressed : ColorHighlight, TRUE);
    }
    else
        nState = CQVTPMenuGlyphs::GetStateForBackground(G.ColorBarFace, TRUE);
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect, nState);
}

// Paints the row and returns the text colour that belongs to the fill.
COLORREF CQVTPVisualManagerXP::OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    if (bHighlighted)
    {
        // With this option the highlight runs to the left edge of the window, including what lies
        // before the row's own rectangle.
        if (FillCheckedOutsideMenus)
            rect.left = 0;
        FillBlendedArea(pDC, rect, &BrushHighlight);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
        return ContrastText(ColorHighlight, 100);
    }
    pDC->FillRect(rect, &BrushMenuLight);
    CRect rectImage = rect;
    // The idle row is menu coloured with the image column on top: 16 for the image, 2 for the
    // margin and 2 more make 20 pixels.
    rectImage.right = rectImage.left + MenuImageWidth() + GetMenuImageMargin() + 2;
    pDC->FillRect(rectImage, &BrushBarBackground);
    return G.ColorBarText;
}

// ---- buttons ------------------------------------------------------------------------------

void CQVTPVisualManagerXP::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    // Only a pressed or highlighted button gets a fill; otherwise the bar shows through.
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    const UINT nStyle = pButton != NULL ? pButton->m_nStyle : 0;
    const BOOL bInMenu = IsInPopupMenu(pButton);
    // First choice of brush. The tests below may replace it, and the later one wins: open menu,
    // then checked, then disabled menu button. Changing their order changes what a button with
    // several of these states looks like.
    CBrush* pBrush = ((nStyle & StylePressed) && !bInMenu) ? &BrushHighlightPressed : &BrushHighlight;
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    if (!bInMenu && GetDroppedMenu(pMenuButton) != NULL)
    {
        // The dropped-down button reads as part of its open menu.
        CalcButtonHighlightArea(pMenuButton, rect);
        pBrush = &BrushBarBackground;
    }
    if (nStyle & StyleChecked)
        pBrush = state == ButtonsIsHighlighted ? &BrushHighlightPressed : &BrushHighlightChecked;
    if (pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CQVTPToolbarMenuButton)) && (nStyle & StyleDisabled))
        pBrush = &BrushMenuLight;
    // An unchecked button leaves a pixel free all round for its border; a checked one is filled to
    // the edge.
    if (!(nStyle & StyleChecked))
        rect.DeflateRect(1, 1);
    FillBlendedArea(pDC, rect, pBrush, pButton);
}

void CQVTPVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    const UINT nStyle = pButton != NULL ? pButton->m_nStyle : 0;
    COLORREF clr = ColorMenuItemBorder;
    const BOOL bInMenu = IsInPopupMenu(pButton);
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    // An item inside a menu is not treated as a dropped-down button, even while its sub-menu is
    // open, and keeps the ordinary item frame.
    CQVTPPopupMenu* pDropped = bInMenu ? NULL : GetDroppedMenu(pMenuButton);
    if (pDropped != NULL)
    {
        clr = ColorMenuBorder;
        CalcButtonHighlightArea(pMenuButton, rect);
        // The button casts the shadow only when its menu casts one.
        if (MenuButtonShadow && !pDropped->m_bRTL && CQVTPToolBar::Statics().MenuShadows &&
            !CQVTPToolBar::IsCustomizeMode() && pDropped->GetShadowDepth() > 0 && IsFullColorMode() &&
            !G.IsDrawOnGlass)
        {
            CQVTPDrawManager dm(*pDC);
            // The shadow goes before the frame, so the frame stays on top. It is left out in
            // customize mode, for right-to-left menus, with limited colours and on glass.
            dm.DrawDropShadow(rect, MenuShadowDepth, 100, 75, NULL, NULL, ShadowWindowColor, TRUE);
        }
        FrameRectSafe(pDC, rect, clr);
        return;
    }
    // The alternative colour applies only where it has been set and the button is larger than 5
    // pixels both ways. UpdateXPColors leaves it at -1, so the item border remains unless it is
    // assigned afterwards.
    if (state == ButtonsIsPressed && !bInMenu && ColorAltButtonBorder != (COLORREF)-1 && !(nStyle & StyleChecked) &&
        rect.Width() > 5 && rect.Height() > 5)
        clr = ColorAltButtonBorder;
    if (bInMenu && (nStyle & StyleChecked))
    {
        if ((nStyle & CQVTPToolbarButton::StyleMarked) && ColorAltButtonBorder != (COLORREF)-1)
            clr = ColorAltButtonBorder;
        // A checked menu item gets its frame one pixel lower at the bottom edge.
        rect.bottom++;
    }
    FrameRectSafe(pDC, rect, clr);
}

void CQVTPVisualManagerXP::OnDrawMenuButtonBorder(CDC* pDC, CQVTPToolbarMenuButton* /*pButton*/, CRect rect,
                                                  int state, int /*nFurther*/)
{
    // The rectangle carries the line: (left, top) to (left, bottom) when state says
    // vertical, else to (right, top).
    if (state)
        SolidLine(pDC, &PenMenuItemBorder, rect.left, rect.top, rect.left, rect.bottom);
    else
        SolidLine(pDC, &PenMenuItemBorder, rect.left, rect.top, rect.right, rect.top);
}

void CQVTPVisualManagerXP::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                            CQVTPToolbarEditBoxButton* pButton)
{
    // The non-flat look is left to the base class. In the flat one, an edit box that is not
    // highlighted has no border at all.
    if (!CQVTPToolbarEditBoxButton::IsFlatMode())
    {
        CQVTPVisualManager::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    if (bIsHighlighted)
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
}

void CQVTPVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsDropped,
                                             BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* /*pButton*/)
{
    // In high contrast the border is drawn in every state, because the fills there differ little
    // or not at all.
    if (bIsHighlighted || bIsDropped || G.InHighContrast())
    {
        rect.DeflateRect(1, 1);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
    }
}

void CQVTPVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* /*pButton*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const COLORREF clrText = pDC->GetTextColor();
    if (bIsDropped || bIsHighlighted)
    {
        FillBlendedArea(pDC, rect, bIsDropped ? &BrushHighlightPressed : &BrushHighlight);
        // Only the left edge gets a line, dividing the button from the text field;
        // OnDrawComboBorder supplies the outer frame.
        LineSafe(pDC, rect.left, rect.top, rect.left, rect.bottom, ColorMenuItemBorder);
    }
    else
    {
        if (G.IsDrawOnGlass)
        {
            CQVTPDrawManager dm(*pDC);
            dm.DrawRectPixels(rect, G.ColorBarFace, G.ColorBarWindow);
        }
        else
        {
            pDC->FillRect(rect, &G.BrushBarFace);
            pDC->Draw3dRect(rect, G.ColorWindow, G.ColorWindow);
        }
    }
    // The white arrow needs both flags, dropped and highlighted; dropped alone keeps the black one
    // although the pressed fill is used.
    const int nState = bDisabled ? CQVTPMenuGlyphs::ImageGray
                       : (bIsDropped && bIsHighlighted) ? CQVTPMenuGlyphs::ImageWhite
                                                        : CQVTPMenuGlyphs::ImageBlack;
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect, nState);
    pDC->SetTextColor(clrText);
}

// ---- tabs ---------------------------------------------------------------------------------

void CQVTPVisualManagerXP::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    if (pTabWnd == NULL || pTabWnd->IsFlatTabs())
    {
        CQVTPVisualManager::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    // A dialog's strip, and style 8 (whose tabs have no shapes), show the dialog or a plain face.
    if (pTabWnd->m_bIsDlgControl || pTabWnd->IsStyleCode8())
    {
        CWnd* pParent = pTabWnd->GetParent();
        // A dialog without a reachable parent is treated like the plain case and gets a face
        // colour.
        if (pTabWnd->m_bIsDlgControl && pParent != NULL)
            OnFillDialog(pDC, pParent, rect);
        else
            pDC->FillRect(rect, pTabWnd->IsBarFaceStrip() ? &G.BrushBarFace : &G.BrushBtnFace);
        return;
    }
    pDC->FillRect(rect, &BrushTabBackground);
}

// Paints in this order: divider, body and edges of the active tab, then the content. Flat tabs and
// any other style code go to the base class, so the code below handles one tab shape in its top
// and bottom form.
void CQVTPVisualManagerXP::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd)
{
    if (pTabWnd == NULL || pTabWnd->IsFlatTabs() || pTabWnd->m_nStyleCode != 0)
    {
        CQVTPVisualManager::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush *pbrFace = NULL, *pbrBlack = NULL;
    GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);
    CPen penDark(PS_SOLID, 1, clrDark), penBlack(PS_SOLID, 1, clrBlack), penHilite(PS_SOLID, 1, clrHighlight);
    CPen* pOldPen = pDC->SelectObject(&penDark);

    const BOOL bLast = iTab == pTabWnd->GetTabsNum() - 1;
    // The divider stands at a tab's right edge and is left out when the next tab is the active
    // one, whose own edge takes its place. With tab 2 active, tab 1 draws none. For the last tab
    // SeparatorAfterLastTab decides.
    if ((!bLast || SeparatorAfterLastTab) && pTabWnd->GetActiveTab() != iTab + 1)
    {
        pDC->MoveTo(rectTab.right, rectTab.top + 3);
        pDC->LineTo(rectTab.right, rectTab.bottom - 3);
    }
    if (bIsActive)
    {
        if (pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP)
        {
            CRect rectFill = rectTab;
            // Extends the fill by one row past the tab, across the line between the strip and the
            // page, so the active tab opens into its page.
            rectFill.bottom++;
            OnFillTab(pDC, rectFill, pbrFace, iTab, bIsActive, pTabWnd);
            pDC->SelectObject(&penBlack);
            // One continuous path: each LineTo goes on from the last point. The right side is
            // drawn in the dark pen going up, then the top and left in the light one; the page
            // side stays open.
            pDC->MoveTo(rectTab.right, rectTab.bottom);
            pDC->LineTo(rectTab.right, rectTab.top);
            pDC->SelectObject(&penHilite);
            pDC->LineTo(rectTab.left, rectTab.top);
            pDC->LineTo(rectTab.left, rectTab.bottom);
        }
        else
        {
            CRect rectFill = rectTab;
            // Mirror image for tabs at the bottom: the page lies above, so the fill grows upwards.
            rectFill.top--;
            OnFillTab(pDC, rectFill, pbrFace, iTab, bIsActive, pTabWnd);
            pDC->SelectObject(&penBlack);
            pDC->MoveTo(rectTab.right, rectTab.top);
            pDC->LineTo(rectTab.right, rectTab.bottom);
            pDC->LineTo(rectTab.left, rectTab.bottom);
            pDC->SelectObject(&penHilite);
            // The end point is not painted, so aiming at top - 2 makes the line end at top - 1,
            // the extra row filled above.
            pDC->LineTo(rectTab.left, rectTab.top - 2);
        }
    }
    // The three local pens are destroyed at the end of the method, so none of them may stay
    // selected.
    pDC->SelectObject(pOldPen);

    COLORREF clrText;
    // Priority of the text colour: dialog tabs use the button text, then comes the tab's own
    // colour unless it is -1, then the theme's active or inactive colour.
    if (pTabWnd->m_bIsDlgControl)
        clrText = G.ColorBtnText;
    else if (pTabWnd->GetTabTextColor(iTab) != (COLORREF)-1)
        clrText = pTabWnd->GetTabTextColor(iTab);
    else
        clrText = bIsActive ? G.ColorBarText : ColorInactiveTabText;
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CQVTPVisualManagerXP::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                     const CQVTPBaseTabWnd* pTabWnd)
{
    // A tab's own background colour is used only while the tab is inactive; the active one keeps
    // the common face, so it joins the page.
    if (pTabWnd != NULL && !bIsActive && pTabWnd->GetTabBkColor(iTab) != (COLORREF)-1)
    {
        FillRectSafe(pDC, rectFill, pTabWnd->GetTabBkColor(iTab));
        return;
    }
    if (pTabWnd != NULL && !pTabWnd->IsFlatTabs() && pTabWnd->m_nStyleCode == 0)
    {
        // An inactive tab of the plain style is not painted, which lets the strip from
        // OnEraseTabsArea show through. Without a brush the active tab gets the bar face.
        if (bIsActive)
            pDC->FillRect(rectFill, pbrFill != NULL ? pbrFill : &G.BrushBarFace);
        return;
    }
    CQVTPVisualManager::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
}

void CQVTPVisualManagerXP::OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* /*pTabWnd*/, CRect rectButton,
                                                int nGlyph, int nState, BOOL /*bIsActive*/)
{
    // nState: 1 pressed, 2 highlighted (bits). A pressed button is under the cursor, so it is
    // filled as a highlighted one is, whether or not the caller sets both bits.
    const BOOL bPressed = (nState & 1) != 0, bHighlighted = bPressed || (nState & 2) != 0;
    int nGlyphState = CQVTPMenuGlyphs::ImageBlack;
    if (bHighlighted)
    {
        FillBlendedArea(pDC, rectButton, bPressed ? &BrushHighlightPressed : &BrushHighlight);
        // The glyph is chosen against the fill painted just above, so both expressions have to
        // make the same choice.
        nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(bPressed ? ColorHighlightPressed : ColorHighlight, TRUE);
        FrameRectSafe(pDC, rectButton, ColorMenuItemBorder);
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectButton, nGlyphState);
}

void CQVTPVisualManagerXP::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab)
{
    if (pWndTab != NULL && pWndTab->IsFlatTabs())
    {
        // The state is read only from a button that has a window; without one it counts as idle.
        // 0x200 is the hot bit of the button state.
        const BOOL bHot = pButton != NULL && pButton->GetSafeHwnd() != NULL && (pButton->GetState() & 0x200);
        const BOOL bPushed = pButton != NULL && pButton->GetSafeHwnd() != NULL && (pButton->GetState() & BST_PUSHED);
        CBrush* pBrush = bHot ? (bPushed ? &BrushHighlightPressed : &BrushHighlight) : &G.BrushBarFace;
        FillBlendedArea(pDC, rect, pBrush);
        return;
    }
    // On tabs that are not flat the button has no face of its own and repeats the strip behind it.
    OnEraseTabsArea(pDC, rect, pWndTab);
}

void CQVTPVisualManagerXP::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                                  CQVTPBaseTabWnd* pWndTab)
{
    // uiState: 1 pushed, 2 highlighted
    const BOOL bPushed = (uiState & 1) != 0, bHot = (uiState & 2) != 0;
    if (pWndTab != NULL && pWndTab->IsFlatTabs())
    {
        if (bHot || bPushed)
            FrameRectSafe(pDC, rect, G.ColorBarDkShadow);
        return;
    }
    // With both flags the two edge colours are swapped compared with one flag alone, which turns a
    // raised edge into a sunken one. With neither flag nothing is drawn.
    if (bPushed && bHot)
        Frame3D(pDC, rect, G.ColorBarDkShadow, ColorGripper);
    else if (bPushed || bHot)
        Frame3D(pDC, rect, ColorGripper, G.ColorBarDkShadow);
}

// ---- message bar and tasks pane -----------------------------------------------------------

void CQVTPVisualManagerXP::OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect)
{
    const COLORREF clrBack = pBar != NULL ? pBar->m_clrBarBackground : (COLORREF)-1;
    // -1 means that the bar has no colour of its own. The brush from GetSysColorBrush belongs to
    // the system and must not be deleted, which is why it is passed straight through.
    if (clrBack == (COLORREF)-1)
    {
        ::FillRect(pDC->GetSafeHdc(), rect, ::GetSysColorBrush(COLOR_INFOBK));
        FrameRectSafe(pDC, rect, G.ColorBarShadow);
        return;
    }
    FillRectSafe(pDC, rect, clrBack);
    // The frame is derived from the bar's own colour, so it goes with any colour the application
    // picks.
    FrameRectSafe(pDC, rect, CQVTPDrawManager::ScaleColor(clrBack, 80));
}

COLORREF CQVTPVisualManagerXP::OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                                      BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                                      BOOL bIsSysButton)
{
    if (pBar == NULL || !pBar->IsMessageBarMode())
        return CQVTPVisualManager::OnFillCaptionBarButton(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled,
                                                          bHasDropDownArrow, bIsSysButton);
    // No fill for a disabled button, and -1 instead of a text colour.
    if (bIsDisabled)
        return (COLORREF)-1;
    if (bIsHighlighted)
    {
        FillBlendedArea(pDC, rect, &BrushHighlight);
        return ContrastText(ColorHighlight, 100);
    }
    // An idle system button stays unfilled, so the bar's colour is seen through it; it has no idle
    // frame either, see OnDrawCaptionBarButtonBorder.
    if (!bIsSysButton)
        pDC->FillRect(rect, &BrushMenuLight);
    return G.ColorBarText;
}

void CQVTPVisualManagerXP::OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                                        BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                                        BOOL bIsSysButton)
{
    if (pBar == NULL || !pBar->IsMessageBarMode())
    {
        CQVTPVisualManager::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled,
                                                         bHasDropDownArrow, bIsSysButton);
        return;
    }
    // A highlighted button is framed in the item colour, unless the alternative colour is set and
    // a system button is pressed. At rest only ordinary buttons keep a frame.
    if (bIsHighlighted)
        FrameRectSafe(pDC, rect,
                      (ColorAltButtonBorder != (COLORREF)-1 && bIsPressed && bIsSysButton) ? ColorAltButtonBorder
                                                                                           : ColorMenuItemBorder);
    else if (!bIsSysButton)
        FrameRectSafe(pDC, rect, G.ColorBarDkShadow);
}

// Works from left to right: the icon or the offset fixes where the text starts, then the collapse
// button is placed at the right, and the text gets what lies between.
void CQVTPVisualManagerXP::OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted,
                                                   BOOL bIsSelected, BOOL bCanCollapse)
{
    if (pGroup == NULL)
        return;
    const CRect rectCaption = pGroup->m_rect;
    CQVTPTasksPane* pPane = pGroup->m_pPane;
    int nTextLeft = rectCaption.left;
    // An icon taller than the caption is dropped altogether, and the text then starts as if there
    // were none.
    const BOOL bIcon = pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cy <= rectCaption.Height();
    if (bIcon)
    {
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bIsHighlighted, bIsSelected, bCanCollapse);
        // An icon 16 pixels wide puts the text 16 + 5 = 21 pixels in; the 5 is the same gap that
        // the icon call receives.
        nTextLeft += pGroup->m_sizeIcon.cx + 5;
    }
    else
        nTextLeft += (pPane != NULL && pPane->m_nGroupCaptionHorzOffset != -1) ? pPane->m_nGroupCaptionHorzOffset
                                                                               : TasksGroupCaptionHorzOffset;
    // The pane's own offset applies unless it is -1; then, or without a pane, the theme's value
    // from the constructor is used.
    const int nTop = rectCaption.top + ((pPane != NULL && pPane->m_nGroupCaptionVertOffset != -1)
                                            ? pPane->m_nGroupCaptionVertOffset
                                            : TasksGroupCaptionVertOffset);

    // The hot colour promises that a click does something, so it needs a group that can collapse.
    // An unset colour becomes the window text colour.
    COLORREF clrText = (bIsHighlighted && bCanCollapse) ? pGroup->m_clrTextHot : pGroup->m_clrText;
    if (clrText == (COLORREF)-1)
        clrText = G.ColorWindowText;
    CDCColors keep(pDC);
    CFont* pOldFont = pDC->SelectObject(&G.FontBold);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);

    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    // The button sits in the lower right corner with one pixel free. For a glyph of 9 by 9 and a
    // caption ending at (200, 30) it covers (190, 20) to (199, 29).
    CRect rectButton(rectCaption.right - sizeGlyph.cx - 1, rectCaption.bottom - sizeGlyph.cy - 1,
                     rectCaption.right - 1, rectCaption.bottom - 1);
    // The button is left out when it would start at or before the text, stick out above the
    // caption, or belong to a group without a name.
    const BOOL bButton = bCanCollapse && !pGroup->m_strName.IsEmpty() && rectButton.left > nTextLeft &&
                         rectButton.top >= rectCaption.top;
    CRect rectText(nTextLeft, nTop, bButton ? rectButton.left : rectCaption.right, rectCaption.bottom);
    CString strName = pGroup->m_strName;
    pDC->DrawText(strName, rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SelectObject(pOldFont);

    if (bButton)
    {
        if (bIsHighlighted)
        {
            // Rectangle paints outline and interior in one call, using the light pen and the
            // highlight brush; both are taken out again straight after.
            CPen* pOldPen = pDC->SelectObject(&G.PenHilite);
            CBrush* pOldBrush = pDC->SelectObject(&BrushHighlight);
            pDC->Rectangle(rectButton);
            pDC->SelectObject(pOldBrush);
            pDC->SelectObject(pOldPen);
        }
        // The arrow shows what a click will do: down to open a collapsed group, up to close an
        // open one.
        CQVTPMenuGlyphs::DrawCentered(pDC, pGroup->m_bIsCollapsed ? CQVTPMenuGlyphs::IdArrowDown
                                                                  : CQVTPMenuGlyphs::IdArrowUp,
                                      rectButton, CQVTPMenuGlyphs::ImageBlack);
    }
}

void CQVTPVisualManagerXP::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL /*bSpecial*/)
{
    // The interior is not filled; this look has only a line along its top edge.
    CPen* pOld = pDC->SelectObject(&G.PenBarShadow);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pOld);
}

void CQVTPVisualManagerXP::OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                      BOOL /*bIsSelected*/)
{
    if (pTask == NULL)
        return;
    CRect rect = pTask->m_rect;
    // A separator is a line across the middle of its row; icon, font and text do not apply.
    if (pTask->m_bIsSeparator)
    {
        CPen* pOld = pDC->SelectObject(&G.PenBarShadow);
        const int y = rect.CenterPoint().y;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
        pDC->SelectObject(pOld);
        return;
    }
    CQVTPTasksPane* pPane = pTask->m_pGroup != NULL ? pTask->m_pGroup->m_pPane : NULL;
    if (pTask->m_nIcon >= 0 && pIcons != NULL && pIcons->GetSafeHandle() != NULL && pIcons->GetImageCount() > 0)
    {
        pIcons->Draw(pDC, pTask->m_nIcon, rect.TopLeft(), ILD_TRANSPARENT);
        IMAGEINFO info;
        // rect is a copy whose left edge moves past the icon: width 16 and a gap of 5 put the text
        // 21 pixels in. If the image size cannot be read, only the gap is added.
        if (pIcons->GetImageInfo(pTask->m_nIcon, &info))
            rect.left += CRect(info.rcImage).Width();
        rect.left += (pPane != NULL && pPane->m_nTasksIconHorzOffset != -1) ? pPane->m_nTasksIconHorzOffset
                                                                            : TasksIconTextGap;
    }
    CFont* pFont;
    COLORREF clrText;
    // Command 0 marks a plain label: it does not react to the cursor and is the only kind that may
    // be bold. After it come disabled, highlighted and normal, in that order.
    if (pTask->m_uiCommandID == 0)
    {
        pFont = pTask->m_bIsBold ? &G.FontBold : &G.FontRegular;
        clrText = pTask->m_clrText != (COLORREF)-1 ? pTask->m_clrText : G.ColorWindowText;
    }
    else if (!pTask->m_bEnabled)
    {
        pFont = &G.FontRegular;
        clrText = G.ColorGrayText;
    }
    else if (bIsHighlighted)
    {
        pFont = &G.FontUnderline;
        clrText = pTask->m_clrTextHot != (COLORREF)-1 ? pTask->m_clrTextHot : ColorTaskHotText;
    }
    else
    {
        pFont = &G.FontRegular;
        clrText = pTask->m_clrText != (COLORREF)-1 ? pTask->m_clrText : G.ColorWindowText;
    }
    CDCColors keep(pDC);
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    CString strText = pTask->m_strName;
    // Wrapped text keeps its line breaks. Otherwise they are removed, because the text has to fit
    // on one line, with an ellipsis where it is too long.
    if (pPane != NULL && pPane->IsTextWrapped(pTask))
        pDC->DrawText(strText, rect, DT_WORDBREAK);
    else
    {
        strText.Remove(_T('\r'));
        strText.Remove(_T('\n'));
        pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(pOldFont);
}

void CQVTPVisualManagerXP::OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage,
                                               BOOL bHilited)
{
    CRect rectFill = rect;
    // The fill reaches up by the width of the border and so covers the line above the button. rect
    // itself, though passed by reference, is not changed.
    rectFill.top -= nBorderSize;
    pDC->FillRect(rectFill, &G.BrushWindow);
    int nState = CQVTPMenuGlyphs::ImageBlack;
    if (bHilited)
    {
        pDC->FillRect(rect, &BrushHighlight);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
        nState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlight, TRUE);
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, iImage, rect, nState);
}

// ---- controls -----------------------------------------------------------------------------

void CQVTPVisualManagerXP::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                    BOOL bHighlighted, CWnd* /*pCtrl*/)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // The glyph takes the state that contrasts with the fill actually drawn.
    COLORREF clrFill = ColorHighlightPressed;
    if (bHighlighted)
    {
        FillBlendedArea(pDC, rect, bPressed ? &BrushHighlightPressed : &BrushHighlight);
        clrFill = bPressed ? ColorHighlightPressed : ColorHighlight;
    }
    else if (!bPressed)
    {
        clrFill = G.ColorBarFace;
        if (G.IsDrawOnGlass)
        {
            CQVTPDrawManager dm(*pDC);
            dm.DrawRectPixels(rect, G.ColorBarFace, G.ColorBarHilite);
        }
        else
        {
            pDC->FillRect(rect, &G.BrushBarFace);
            pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarHilite);
        }
    }
    else
        FillBlendedArea(pDC, rect, &BrushHighlightPressed);
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect,
                                  bDisabled ? CQVTPMenuGlyphs::ImageGray
                                            : CQVTPMenuGlyphs::GetStateForBackground(clrFill, TRUE));
    // Drawn last, so the frame lies over both fill and glyph. Pressed without highlight has no
    // frame.
    if (bHighlighted)
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
}

void CQVTPVisualManagerXP::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                             CQVTPSpinButtonCtrl* pSpinCtrl)
{
    // bOrientation set: a horizontal spin (left and right halves).
    CRect rect[2];
    rect[0] = rect[1] = rectSpin;
    if (bOrientation)
    {
        // The first half ends where the second begins, so no gap remains. The centre is rounded
        // down: a width of 17 from 0 gives halves of 8 and 9.
        rect[0].right = rectSpin.CenterPoint().x;
        rect[1].left = rect[0].right;
    }
    else
    {
        rect[0].bottom = rectSpin.CenterPoint().y;
        rect[1].top = rect[0].bottom;
    }
    const BOOL bDisabled = (nState & 0x10) != 0;
    // The lower two bits hold 1 for the first half and 2 for the second; less one they become an
    // index, and 0 becomes -1, which matches neither half.
    const int nPressed = (nState & 3) - 1;
    // Bit 4 is the first half under the cursor, bit 8 the second. Should both be set, the first
    // wins; -1 means neither and also suppresses the frame at the end.
    const int nHot = (nState & 4) ? 0 : (nState & 8) ? 1 : -1;
    static const int glyphsVert[2] = {CQVTPMenuGlyphs::IdArrowUp, CQVTPMenuGlyphs::IdArrowDown};
    static const int glyphsHorz[2] = {CQVTPMenuGlyphs::IdArrowRight, CQVTPMenuGlyphs::IdArrowLeft};
    // The glyph state is asked for the fill each half gets (a background): dark arrows on a
    // light face.
    for (int i = 0; i < 2; i++)
    {
        int nGlyphState;
        if (nPressed == i)
        {
            FillBlendedArea(pDC, rect[i], &BrushHighlightPressed);
            nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlightPressed, TRUE);
        }
        else if (nHot == i)
        {
            FillBlendedArea(pDC, rect[i], &BrushHighlight);
            nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlight, TRUE);
        }
        else
        {
            FillSpinButtonFace(pDC, pSpinCtrl, rect[i], bDisabled);
            nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(G.ColorBarFace, TRUE);
        }
        // Disabled replaces only the glyph, after the choice above; the fill of the half stays as
        // painted.
        if (bDisabled)
            nGlyphState = CQVTPMenuGlyphs::ImageGray;
        CQVTPMenuGlyphs::DrawCentered(pDC, bOrientation ? glyphsHorz[i] : glyphsVert[i], rect[i], nGlyphState);
    }
    if (nHot >= 0)
        FrameRectSafe(pDC, rect[nHot], ColorMenuItemBorder);
}

BOOL CQVTPVisualManagerXP::OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText)
{
    CRect rectFrame = rect;
    // The frame of an active button is one pixel larger at the top, right and bottom, so it lies
    // over the border around the button. The idle frame below uses the original rectangle.
    rectFrame.top--;
    rectFrame.right++;
    rectFrame.bottom++;
    if (state == 1)
    {
        pDC->FillRect(rect, &BrushHighlightPressed);
        FrameRectSafe(pDC, rectFrame, ColorMenuItemBorder);
        // clrText changes only for a pressed button; in the other states the caller's value stays.
        clrText = G.ColorBarWindow;
        pDC->SetTextColor(clrText);
    }
    else if (state == 2)
    {
        pDC->FillRect(rect, &BrushHighlight);
        FrameRectSafe(pDC, rectFrame, ColorMenuItemBorder);
    }
    else
    {
        pDC->FillRect(rect, &G.BrushBarFace);
        FrameRectSafe(pDC, rect, G.ColorBarHilite);
    }
    return TRUE;
}

void CQVTPVisualManagerXP::OnDrawClearButton(CDC* pDC, CQVTPButton* pButton, CRect rect)
{
    const BOOL bHot = pButton != NULL && pButton->GetSafeHwnd() != NULL && (pButton->GetState() & 0x200);
    const BOOL bPressed = pButton != NULL && pButton->GetSafeHwnd() != NULL && (pButton->GetState() & BST_PUSHED);
    // Pressed counts only together with the cursor. A pressed button that the cursor has left is
    // painted with the idle gradient.
    if (bHot)
    {
        FillBlendedArea(pDC, rect, bPressed ? &BrushHighlightPressed : &BrushHighlight);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, G.ColorBarFace, G.ColorBarHilite, TRUE);
}

BOOL CQVTPVisualManagerXP::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* /*pImages*/,
                                                  int /*nBtnType*/, int state, CQVTPCalculator* /*pCalculator*/)
{
    if (state == 1)
    {
        FillBlendedArea(pDC, rect, &BrushHighlightPressed);
        // The text colour is not put back, so text written into this DC afterwards takes it.
        pDC->SetTextColor(G.ColorBarWindow);
    }
    else if (state == 2)
        FillBlendedArea(pDC, rect, &BrushHighlight);
    FrameRectSafe(pDC, rect, ColorMenuItemBorder);
    return TRUE;
}

BOOL CQVTPVisualManagerXP::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& /*strText*/, BOOL /*bMem*/,
                                                   CQVTPCalculator* /*pCalculator*/)
{
    pDC->FillRect(rect, &G.BrushWindow);
    FrameRectSafe(pDC, rect, ColorMenuItemBorder);
    return TRUE;
}

COLORREF CQVTPVisualManagerXP::OnFillComboBoxItem(CDC* pDC, CWnd* /*pComboBox*/, int /*nItem*/, CRect rect,
                                                  BOOL bFocused, BOOL bSelected)
{
    if (bSelected || bFocused)
    {
        // Selected and focused gives the pressed fill, selected alone the checked one, focused
        // alone the plain highlight. OnFillSelectedListBoxItem uses the same scale.
        CBrush* pBrush = bSelected ? (bFocused ? &BrushHighlightPressed : &BrushHighlightChecked) : &BrushHighlight;
        FillBlendedArea(pDC, rect, pBrush);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
        return G.ColorBtnText;
    }
    pDC->FillRect(rect, &G.BrushWindow);
    return G.ColorWindowText;
}

COLORREF CQVTPVisualManagerXP::OnFillSelectedListBoxItem(CDC* pDC, CWnd* /*pListBox*/, int /*nItem*/, CRect rect,
                                                         BOOL bFocused, BOOL bSelected)
{
    CBrush* pBrush = bSelected ? (bFocused ? &BrushHighlightPressed : &BrushHighlightChecked)
                               : (bFocused ? &BrushHighlight : NULL);
    // With neither flag set there is no fill, but the frame below is drawn all the same.
    if (pBrush != NULL)
        FillBlendedArea(pDC, rect, pBrush);
    FrameRectSafe(pDC, rect, ColorMenuItemBorder);
    return G.ColorBtnText;
}

BOOL CQVTPVisualManagerXP::OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText)
{
    // Every question to the button needs its window; without one it is painted as enabled and
    // idle.
    const BOOL bWnd = pButton != NULL && pButton->GetSafeHwnd() != NULL;
    const BOOL bDisabled = bWnd && !pButton->IsWindowEnabled();
    const UINT nBtnState = bWnd ? pButton->GetState() : 0;
    const BOOL bPressed = (nBtnState & BST_PUSHED) || (bWnd && pButton->GetCheck() == BST_CHECKED);
    // Keyboard focus gives the same look as the cursor, which is how the focus is made visible
    // here. Disabled and pressed are tested first and win over it.
    const BOOL bHot = (nBtnState & 0x200) || (bWnd && ::GetFocus() == pButton->GetSafeHwnd());
    COLORREF clrFace;
    if (bDisabled)
    {
        FillRectSafe(pDC, rect, G.ColorBarFace);
        FrameRectSafe(pDC, rect, G.ColorBarShadow);
        clrFace = G.ColorBarFace;
    }
    else if (bPressed)
    {
        FillBlendedArea(pDC, rect, &BrushHighlightPressed);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
        clrFace = ColorHighlightPressed;
    }
    else if (bHot)
    {
        FillBlendedArea(pDC, rect, &BrushHighlight);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
        clrFace = ColorHighlight;
    }
    else
    {
        FillRectSafe(pDC, rect, G.ColorBarFace);
        FrameRectSafe(pDC, rect, G.ColorBarDkShadow);
        clrFace = G.ColorBarFace;
    }
    // Any channel at 128 or below counts as a dark face and turns the text white: (200, 200, 128)
    // does, (200, 200, 129) does not. On a light face clrText keeps the caller's value.
    if (GetRValue(clrFace) <= 128 || GetGValue(clrFace) <= 128 || GetBValue(clrFace) <= 128)
        clrText = RGB(255, 255, 255);
    return TRUE;
}

void CQVTPVisualManagerXP::OnDrawDoubleFrame(CDC* pDC, CObject* /*pOwner*/, CRect rect)
{
    FrameRectSafe(pDC, rect, G.ColorBarShadow);
    rect.DeflateRect(1, 1);
    FrameRectSafe(pDC, rect, G.ColorBarFace);
}

void CQVTPVisualManagerXP::OnDrawSingleFrame(CDC* pDC, CObject* /*pOwner*/, CRect& rect)
{
    FrameRectSafe(pDC, rect, G.ColorBarFace);
}

// ---- ribbon -------------------------------------------------------------------------------
// The ribbon elements are declared without their state in this build: the painters that
// need an element's state keep the base painting; the ones driven by arguments are here.

void CQVTPVisualManagerXP::OnDrawRibbonCategoryScroll(CDC* pDC, CQVTPRibbonCategoryScroll* pScroll)
{
    if (pScroll == NULL)
        return;
    CRect rect = pScroll->GetRect();
    rect.bottom--;
    if (pScroll->IsHighlighted())
        FillBlendedArea(pDC, rect, &BrushHighlight);
    else
        pDC->FillRect(rect, &G.BrushBarFace);
    BOOL bLeft = pScroll->IsLeftScroll();
    // In a right-to-left layout the bar is mirrored, so the scroll that was on the left points the
    // other way.
    if (G.IsRightToLeft)
        bLeft = !bLeft;
    CQVTPMenuGlyphs::DrawCentered(pDC, bLeft ? CQVTPMenuGlyphs::IdArrowLeftLarge : CQVTPMenuGlyphs::IdArrowRightLarge,
                                  rect, CQVTPMenuGlyphs::ImageBlack);
    FrameRectSafe(pDC, rect, G.ColorBarShadow);
}

COLORREF CQVTPVisualManagerXP::OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel,
                                                 CRect /*rectCaption*/)
{
    COLORREF clrText = G.ColorBarText;
    // A panel shown as its collapsed button lights up with the button.
    if (pPanel != NULL && pPanel->IsVisible() && pPanel->GetDefaultButton().IsHighlighted())
    {
        FillBlendedArea(pDC, rectPanel,
                        pPanel->GetDefaultButton().IsPressed() ? &BrushHighlightPressed : &BrushHighlight);
        clrText = ContrastText(ColorHighlight, 100);
    }
    else if (pPanel != NULL && pPanel->IsHighlighted())
    {
        CQVTPDrawManager dm(*pDC);
        dm.BrightenRect(rectPanel, 105);
    }
    // Two frames one pixel apart give the etched edge: the light one first, then the dark one
    // moved up and left. The dark one has to come second, because it crosses the light one.
    Frame3D(pDC, rectPanel, G.ColorBarHilite, G.ColorBarHilite);
    rectPanel.OffsetRect(-1, -1);
    Frame3D(pDC, rectPanel, G.ColorBarShadow, G.ColorBarShadow);
    return clrText;
}

namespace
{
// Active: hot or dropped down and enabled, or focused.
BOOL IsRibbonActive(const CQVTPBaseRibbonElement* pElement)
{
    // Focus counts even for a disabled element; the cursor and an open menu do not.
    return ((pElement->IsHighlighted() || pElement->IsDroppedDown()) && !pElement->IsDisabled()) ||
           pElement->IsFocused();
}

// The command part of a split button: the element less its menu part (below or right of it).
// A bordered element keeps its parts one pixel inside the frame.
CRect RibbonCommandPart(const CQVTPRibbonButton* pButton)
{
    CRect rect = pButton->GetRect();
    const CRect rectMenu = pButton->GetMenuRect();
    if (pButton->IsMenuOnBottom())
        rect.bottom = rectMenu.top;
    else
        rect.right = rectMenu.left;
    // The edge towards the right is not moved in. For an element (0, 0, 40, 60) with its menu part
    // starting at y = 40, the command part is (1, 1, 40, 39).
    if (pButton->HasBorder())
    {
        rect.left++;
        rect.top++;
        rect.bottom--;
    }
    return rect;
}

CRect RibbonMenuPart(const CQVTPRibbonButton* pButton)
{
    CRect rect = pButton->GetMenuRect();
    // An empty rectangle means that there is no menu part. It is not adjusted, so it stays empty
    // and callers can test for it.
    if (pButton->HasBorder() && !rect.IsRectEmpty())
    {
        rect.top++;
        rect.right--;
        rect.bottom--;
    }
    return rect;
}

CRect RibbonFrameRect(const CQVTPRibbonButton* pButton)
{
    CRect rect = pButton->GetRect();
    if (pButton->HasBorder())
        rect.DeflateRect(1, 1);
    return rect;
}
} // namespace

// Works through the cases from special to general: edit boxes, quiet elements, split buttons,
// checked buttons and finally the plain highlight. Each case returns, so a later one may rely on
// the earlier ones being ruled out. Apart from quiet status bar elements, the answer is -1, no
// text colour of its own.
COLORREF CQVTPVisualManagerXP::OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (pButton == NULL)
        return (COLORREF)-1;
    CRect rect = pButton->GetRect();
    const BOOL bActive = IsRibbonActive(pButton);
    CQVTPDrawManager dm(*pDC);

    if (CQVTPRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, pButton))
    {
        CRect rectEdit = pEdit->m_rectEdit;
        if (pEdit->HasBorder())
            rectEdit.right++;
        // On glass the whole element is painted through the draw manager with its border, instead
        // of the inner edit rectangle plus a frame.
        if (G.IsDrawOnGlass)
        {
            dm.DrawRectPixels(rect, bActive ? G.ColorBarWindow : G.ColorBarFace, G.ColorBarShadow);
            return (COLORREF)-1;
        }
        if (bActive)
            pDC->FillRect(rectEdit, &G.BrushWindow);
        else
        {
            pDC->FillRect(rectEdit, &G.BrushBarFace);
            dm.BrightenRect(rectEdit, -1);
        }
        FrameRectSafe(pDC, rect, G.ColorBarShadow);
        return (COLORREF)-1;
    }

    const BOOL bChecked = pButton->IsChecked() != 0;
    // A row in a menu-style panel, apart from the current item, keeps the plain highlight when
    // pressed or dropped down.
    const BOOL bMenuRow = pButton->IsInMenuStylePanel() && !pButton->IsCurrentItem();
    if (!bChecked && !bActive)
    {
        // A quiet element on a ribbon status bar takes the bar's text colour.
        if (pButton->IsOnStatusBar())
            return GetRibbonMainPanelTextColor(pButton->m_pParentBar);
        return (COLORREF)-1;
    }
    // A checked row of a menu is not filled as a whole until it becomes active.
    if (bChecked && bMenuRow && !bActive)
        return (COLORREF)-1;
    // From here on rect is the area inside the border, the same one that OnDrawRibbonButtonBorder
    // frames.
    rect = RibbonFrameRect(pButton);

    CBrush* pEmphasised =
        ((pButton->IsPressed() || pButton->IsDroppedDown()) && !bMenuRow) ? &BrushHighlightPressed : &BrushHighlight;
    const CRect rectMenu = RibbonMenuPart(pButton);
    const BOOL bParts = !rectMenu.IsRectEmpty();
    const CRect rectCommand = bParts ? RibbonCommandPart(pButton) : rect;
    if (bParts && bActive)
    {
        // The part under the cursor is emphasised, the other lightened.
        auto fillPart = [&](const CRect& rectPart, BOOL bHot) {
            if (bHot)
                FillBlendedArea(pDC, rectPart, pEmphasised);
            else
            {
                FillBlendedArea(pDC, rectPart, &BrushHighlight);
                dm.BrightenRect(rectPart, -1);
            }
        };
        fillPart(rectCommand, pButton->IsCommandPartHighlighted());
        fillPart(rectMenu, pButton->IsMenuPartHighlighted());
        return (COLORREF)-1;
    }
    // An active split button has returned already. What is left is an unsplit active button,
    // filled as pressed, or an inactive one, where the checked fill covers the command part only.
    if (bChecked && !bMenuRow)
    {
        if (bActive)
            FillBlendedArea(pDC, rect, &BrushHighlightPressed);
        else
            FillBlendedArea(pDC, rectCommand, &BrushHighlightChecked);
        return (COLORREF)-1;
    }
    // Reached only by an active element without a menu part that is either unchecked or a menu
    // row.
    FillBlendedArea(pDC, rect, pEmphasised);
    return (COLORREF)-1;
}

void CQVTPVisualManagerXP::OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CQVTPRibbonEdit)))
        return;
    // A collapsed panel's button is framed by the panel, unless it is a copy shown elsewhere.
    if ((pButton->IsKindOf(RUNTIME_CLASS(CQVTPRibbonDefaultPanelButton)) || pButton->IsCollapsedPanelButton()) &&
        !pButton->HasCopyMark())
        return;
    const BOOL bActive = IsRibbonActive(pButton);
    const BOOL bChecked = pButton->IsChecked() != 0;
    // Matches the fill: a checked menu row that is not active gets no frame.
    if (bChecked && pButton->IsInMenuStylePanel() && !bActive)
        return;
    if (!bActive && !bChecked)
        return;
    // A disabled element keeps its frame only when it has the focus or is checked.
    if (pButton->IsDisabled() && !pButton->IsFocused() && !bChecked)
        return;

    // The pressed frame colour is unset in this look (-1): the item border stands in.
    COLORREF clr = ColorMenuItemBorder;
    // The alternative colour is meant for pressed or open buttons outside menus; left at -1 it has
    // no effect.
    if ((pButton->IsPressed() || pButton->IsDroppedDown()) && !pButton->IsInMenuStylePanel() &&
        ColorAltButtonBorder != (COLORREF)-1)
        clr = ColorAltButtonBorder;
    const CRect rect = RibbonFrameRect(pButton);
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, (COLORREF)-1, ColorMenuItemBorder);
    }
    else
        FrameRectSafe(pDC, rect, clr);

    const CRect rectMenu = RibbonMenuPart(pButton);
    if (rectMenu.IsRectEmpty())
        return;
    // Draws the line between command part and menu part: along the top of the menu part when it
    // lies below, along its left side when it lies to the right.
    if (pButton->IsMenuOnBottom())
        LineSafe(pDC, rectMenu.left, rectMenu.top, rectMenu.right, rectMenu.top, ColorMenuItemBorder);
    else
        LineSafe(pDC, rectMenu.left, rectMenu.top, rectMenu.left, rectMenu.bottom - 1, ColorMenuItemBorder);
}

namespace
{
// The part of a recent-files item that shows the cursor: all of it over the command part or
// with the focus, the menu part alone under the cursor; empty otherwise.
CRect RecentFilesHotPart(const CQVTPRibbonButton* pItem)
{
    if (pItem->IsCommandPartHighlighted() || pItem->IsFocused())
        return pItem->GetRect();
    if (pItem->IsMenuPartHighlighted())
        return pItem->GetMenuRect();
    return CRect(0, 0, 0, 0);
}
} // namespace

COLORREF CQVTPVisualManagerXP::OnFillRibbonRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem,
                                                           BOOL& bDrawFrame)
{
    // Set before the check for NULL, so the caller gets a defined value in every case.
    bDrawFrame = TRUE;
    if (pItem != NULL)
    {
        const CRect rect = RecentFilesHotPart(pItem);
        if (!rect.IsRectEmpty())
            FillBlendedArea(pDC, rect, &BrushHighlight);
    }
    return (COLORREF)-1;
}

void CQVTPVisualManagerXP::OnDrawRibbonRecentFilesSeparator(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem)
{
    if (pItem == NULL)
        return;
    // The same function chooses the area for the fill and for this frame, so the two cannot
    // differ.
    const CRect rect = RecentFilesHotPart(pItem);
    if (!rect.IsRectEmpty())
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
}

void CQVTPVisualManagerXP::OnDrawRibbonMenuCheckFrame(CDC* pDC, CQVTPRibbonButton* /*pButton*/, CRect rect)
{
    FillBlendedArea(pDC, rect, &BrushHighlight);
    FrameRectSafe(pDC, rect, ColorMenuItemBorder);
}

void CQVTPVisualManagerXP::OnFillRibbonMainPanelBackground(CDC* pDC, CQVTPRibbonMainPanel* /*pPanel*/, CRect rect)
{
    pDC->FillRect(rect, &BrushMenuLight);
}

void CQVTPVisualManagerXP::OnDrawRibbonMainPanelButtonsBorder(CDC* pDC, CObject* /*pOwner*/, CRect rect)
{
    pDC->FillRect(rect, &BrushBarBackground);
    // The fill covers everything; the sunken frame starts two pixels further right.
    rect.left += 2;
    Frame3D(pDC, rect, G.ColorBarShadow, G.ColorBarHilite);
}

COLORREF CQVTPVisualManagerXP::OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider)
{
    (void)pOwner;
    if (pSlider == NULL)
        return (COLORREF)-1;
    const CRect rectElement = pSlider->GetRect();
    if (pSlider->IsHighlighted())
    {
        CRect rect = rectElement;
        rect.DeflateRect(1, 1);
        FillBlendedArea(pDC, rect, pSlider->IsPressed() ? &BrushHighlightPressed : &BrushHighlight);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
    }
    // The dividing line at the right is drawn in every state, two pixels short at the top and
    // bottom.
    LineSafe(pDC, rectElement.right - 1, rectElement.top + 2, rectElement.right - 1, rectElement.bottom - 2,
             G.ColorBarShadow);
    // Only high contrast asks for a particular text colour; otherwise -1.
    return G.InHighContrast() ? G.ColorBarText : (COLORREF)-1;
}

void CQVTPVisualManagerXP::OnDrawRibbonSeparator(CDC* pDC, CQVTPRibbonSeparator* /*pSeparator*/, CRect rect)
{
    const int x = (rect.left + rect.right) / 2;
    SolidLine(pDC, &PenSeparator, x, rect.top, x, rect.bottom - 1);
}

void CQVTPVisualManagerXP::OnDrawRibbonColorPaletteBox(CDC* pDC, CQVTPRibbonColorButton* /*pColorButton*/,
                                                       CQVTPRibbonPaletteIcon* /*pIcon*/, COLORREF color, CRect rect,
                                                       BOOL bDrawTopEdge, BOOL bDrawBottomEdge, BOOL bIsHighlighted,
                                                       BOOL bIsChecked, BOOL /*bIsDisabled*/)
{
    CRect rectBox = rect;
    rectBox.DeflateRect(1, 0);
    if (bIsHighlighted || bIsChecked)
    {
        FillBlendedArea(pDC, rect, &BrushHighlight);
        // A marked box shrinks its colour to let the highlight appear around it: of a 20 by 20
        // cell the colour covers 18 by 20 at rest and 16 by 16 when marked.
        rectBox.DeflateRect(1, 2);
    }
    // -1 stands for "no colour"; the inside then shows the background or the highlight.
    if (color != (COLORREF)-1)
        FillRectSafe(pDC, rectBox, color);
    const COLORREF clrBorder = RGB(197, 197, 197);
    if (bDrawTopEdge && bDrawBottomEdge)
        FrameRectSafe(pDC, rectBox, clrBorder);
    else
    {
        // Cells stacked without gaps draw their sides only, and the top and bottom edges just
        // where asked, so a column of shades reads as one strip. The right line is at right - 1,
        // because that edge lies outside the rectangle.
        LineSafe(pDC, rectBox.left, rectBox.top, rectBox.left, rectBox.bottom, clrBorder);
        LineSafe(pDC, rectBox.right - 1, rectBox.top, rectBox.right - 1, rectBox.bottom, clrBorder);
        if (bDrawTopEdge)
            LineSafe(pDC, rectBox.left, rectBox.top, rectBox.right, rectBox.top, clrBorder);
        if (bDrawBottomEdge)
            LineSafe(pDC, rectBox.left, rectBox.bottom - 1, rectBox.right, rectBox.bottom - 1, clrBorder);
    }
    // ColorAltButtonBorder is unset in this theme: the item border stands in for it.
    const COLORREF clrAlt = ColorAltButtonBorder != (COLORREF)-1 ? ColorAltButtonBorder : ColorMenuItemBorder;
    if (bIsHighlighted)
        FrameRectSafe(pDC, rect, bIsChecked ? clrAlt : ColorMenuItemBorder);
    else if (bIsChecked)
        FrameRectSafe(pDC, rect, clrAlt);
}

// ---- planner and grid ---------------------------------------------------------------------

COLORREF CQVTPVisualManagerXP::OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                                    BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz)
{
    // Only today's caption differs from the base look, with a highlight fill and a line beneath
    // it.
    if (!bIsToday)
        return CQVTPVisualManager::OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder, bHorz);
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, &BrushHighlight);
    LineSafe(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, ColorMenuItemBorder);
    return G.ColorBtnText;
}

void CQVTPVisualManagerXP::OnDrawPlannerTimeLine(CDC* pDC, CQVTPPlannerView* /*pView*/, CRect rect)
{
    pDC->FillRect(rect, &BrushHighlight);
    SolidLine(pDC, &PenSeparator, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}

COLORREF CQVTPVisualManagerXP::OnDrawGridItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag)
{
    if (!IsFullColorMode())
        return CQVTPVisualManager::OnDrawGridItemBorder(pCtrl, pDC, rect, bFlag);
    // The row background comes first, because the highlight below covers one pixel less on each
    // side and would otherwise leave an unpainted rim.
    OnFillGridRowBackground(pCtrl, pDC, rect);
    if (!bFlag)
        return (COLORREF)-1;
    rect.DeflateRect(1, 1);
    FillBlendedArea(pDC, rect, &BrushHighlight);
    return ContrastText(ColorHighlight, 100);
}

BOOL CQVTPVisualManagerXP::OnDrawGridDataBar(CQVTPGridItem* /*pItem*/, CDC* pDC, CRect rect, BOOL bBorder,
                                             int /*nFurther1*/, int /*nFurther2*/)
{
    rect.DeflateRect(1, 1);
    // Without a border nothing is painted, yet the answer is still TRUE.
    if (bBorder)
    {
        FillBlendedArea(pDC, rect, &BrushHighlight);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
    }
    return TRUE;
}

BOOL CQVTPVisualManagerXP::OnDrawGridSortArrow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp,
                                               BOOL bPressed)
{
    if (!IsFullColorMode())
        return CQVTPVisualManager::OnDrawGridSortArrow(pCtrl, pDC, rectArrow, bIsUp, bPressed);
    // The pressed arrow is filled through the theme's brush and the idle one with a plain colour;
    // the two overloads of FillSortTriangle exist for this.
    if (bPressed)
        FillSortTriangle(pDC, rectArrow, bIsUp, [this](CDC* pClipped, const CRect& rect) {
            FillBlendedArea(pClipped, rect, &BrushHighlightPressed);
        });
    else
        FillSortTriangle(pDC, rectArrow, bIsUp, G.ColorBarShadow);
    return TRUE;
}

void CQVTPVisualManagerXP::FillSortTriangle(CDC* pDC, CRect rectArrow, BOOL bAscending, COLORREF clr)
{
    // Wraps the colour in a fill function and leaves the geometry to the other overload, so the
    // triangle is defined in one place.
    FillSortTriangle(pDC, rectArrow, bAscending,
                     [this, clr](CDC* pClipped, const CRect& rect) { FillRectSafe(pClipped, rect, clr); });
}

// Clips to a triangle and lets the caller's function paint the whole rectangle, so any kind of
// fill can become an arrow.
void CQVTPVisualManagerXP::FillSortTriangle(CDC* pDC, CRect rectArrow, BOOL bAscending,
                                           const std::function<void(CDC*, const CRect&)>& fill)
{
    // Ascending points up, descending down: the direction the grid's owner sorted in.
    const int xMid = rectArrow.CenterPoint().x;
    POINT pts[3];
    if (bAscending)
    {
        // Apex in the middle of the top edge, base along the bottom: for (0, 0, 10, 8) the corners
        // are (5, 0), (10, 8) and (0, 8). The other branch is the same shape upside down.
        pts[0] = {xMid, rectArrow.top};
        pts[1] = {rectArrow.right, rectArrow.bottom};
        pts[2] = {rectArrow.left, rectArrow.bottom};
    }
    else
    {
        pts[0] = {rectArrow.left, rectArrow.top};
        pts[1] = {rectArrow.right, rectArrow.top};
        pts[2] = {xMid, rectArrow.bottom};
    }
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 3, WINDING);
    const int nSaved = pDC->SaveDC();
    // Combined with the existing clip, so the arrow cannot reach outside the area being painted.
    // RestoreDC brings back the former clip and also undoes whatever the fill function selected.
    pDC->SelectClipRgn(&rgn, RGN_AND);
    fill(pDC, rectArrow);
    pDC->RestoreDC(nSaved);
}

// ---- generic element and state-code painters ----------------------------------------------

void CQVTPVisualManagerXP::OnFillElementArea(CDC* pDC, CRect rect)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManager::OnFillElementArea(pDC, rect);
        return;
    }
    pDC->FillRect(rect, &BrushMenuLight);
}

void CQVTPVisualManagerXP::OnDrawElementDoubleFrame(CDC* pDC, CRect rect)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManager::OnDrawElementDoubleFrame(pDC, rect);
        return;
    }
    FrameRectSafe(pDC, rect, ColorMenuBorder);
    rect.DeflateRect(1, 1);
    FrameRectSafe(pDC, rect, ColorMenuLight);
}

void CQVTPVisualManagerXP::OnDrawElementRoundFrame(CDC* pDC, CRect rect, CObject* /*pOwner*/, int nCornerSize)
{
    // Without a brush RoundRect leaves the inside alone; whatever was painted there before stays
    // visible.
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    CPen penBorder(PS_SOLID, 1, ColorMenuBorder);
    CPen* pOldPen = pDC->SelectObject(&penBorder);
    pDC->RoundRect(rect, CPoint(nCornerSize + 1, nCornerSize + 1));
    rect.DeflateRect(1, 1);
    CPen penLight(PS_SOLID, 1, ColorMenuLight);
    // Selecting the second pen also takes the first one out of the DC. pOldPen still holds the
    // original, which goes back before either local pen is destroyed.
    pDC->SelectObject(&penLight);
    pDC->RoundRect(rect, CPoint(nCornerSize, nCornerSize));
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

COLORREF CQVTPVisualManagerXP::OnFillElementByState(CDC* pDC, CRect rect, CObject* pElement)
{
    return CQVTPVisualManager::OnFillElementByState(pDC, rect, pElement);
}

void CQVTPVisualManagerXP::OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd)
{
    // Only a real button window in full colour is handled here; its state could not be read
    // otherwise.
    if (!IsFullColorMode() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CButton)))
    {
        CQVTPVisualManager::OnFillParentBackgroundOnGlass(pDC, rect, pWnd);
        return;
    }
    const UINT nState = ((CButton*)pWnd)->GetState();
    const BOOL bPressed = (nState & BST_PUSHED) != 0, bHot = (nState & 0x200) != 0;
    // Pressed and hot together give the stronger colour, either one alone the lighter; an idle
    // button shows its parent's background.
    if (bPressed && bHot)
        FillRectSafe(pDC, rect, ColorHighlightPressed);
    else if (bPressed || bHot)
        FillRectSafe(pDC, rect, ColorHighlight);
    else
        G.PaintParentBackground(pWnd, pDC, &rect);
}

void CQVTPVisualManagerXP::OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement)
{
    CButton* pButton = DYNAMIC_DOWNCAST(CButton, pElement);
    if (!IsFullColorMode() || pButton == NULL || pButton->GetSafeHwnd() == NULL)
    {
        CQVTPVisualManager::OnDrawElementBorderByState(pDC, rect, pElement);
        return;
    }
    // Either state is enough for a frame; an idle button has none.
    if (pButton->GetState() & (BST_PUSHED | 0x200))
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
}

namespace
{
BOOL IsXPStateCode(int nState)
{
    // The three codes with a look of their own in DrawStateCodeLook. Any other code is left to the
    // base class by the methods below.
    return nState == 1 || nState == 64 || nState == 2048;
}
} // namespace

int CQVTPVisualManagerXP::OnDrawStateFrame(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nState,
                                           COLORREF clr)
{
    if (IsFullColorMode() && IsXPStateCode(nState))
    {
        // This look brings its own outline and fill, so the caller's colour is not used.
        DrawStateCodeLook(pDC, rect, nState);
        return TRUE;
    }
    return CQVTPVisualManager::OnDrawStateFrame(pDC, pItem, pOwner, rect, nState, clr);
}

void CQVTPVisualManagerXP::OnDrawStateText(CDC* pDC, CObject* pItem, const CString& strText, CRect rect, int nState,
                                           COLORREF clr)
{
    // The base class writes the text in every case; for the three codes the caller's colour is
    // replaced by 0, which is black.
    CQVTPVisualManager::OnDrawStateText(pDC, pItem, strText, rect, nState,
                                        (IsFullColorMode() && IsXPStateCode(nState)) ? 0 : clr);
}

int CQVTPVisualManagerXP::OnDrawStateBorder(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nState,
                                            COLORREF clr)
{
    if (IsFullColorMode() && IsXPStateCode(nState))
    {
        // As a border, code 2048 is drawn with the look of 64, whereas OnDrawStateFrame and
        // OnFillStateArea give it its own greys.
        DrawStateCodeLook(pDC, rect, nState == 2048 ? 64 : nState);
        return TRUE;
    }
    return CQVTPVisualManager::OnDrawStateBorder(pDC, pItem, pOwner, rect, nState, clr);
}

void CQVTPVisualManagerXP::OnDrawStateArrow(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nDirection,
                                            COLORREF clr)
{
    // The argument named nDirection is tested as a state code here, in the same way as nState in
    // the neighbouring methods.
    CQVTPVisualManager::OnDrawStateArrow(pDC, pItem, pOwner, rect, nDirection,
                                         (IsFullColorMode() && IsXPStateCode(nDirection)) ? 0 : clr);
}

int CQVTPVisualManagerXP::OnFillStateArea(CDC* pDC, CObject* pItem, CRect rect, int nState, COLORREF clr)
{
    if (IsFullColorMode() && IsXPStateCode(nState))
    {
        DrawStateCodeLook(pDC, rect, nState);
        return TRUE;
    }
    return CQVTPVisualManager::OnFillStateArea(pDC, pItem, rect, nState, clr);
}

void CQVTPVisualManagerXP::OnDrawStateGlyph(CDC* pDC, CObject* pItem, CRect rect, int nDirection, COLORREF clr)
{
    // Here the colour is replaced for the three codes in limited colours too; there is no test for
    // full colour mode.
    CQVTPVisualManager::OnDrawStateGlyph(pDC, pItem, rect, nDirection, IsXPStateCode(nDirection) ? 0 : clr);
}

namespace
{
// Every row one colour: the upper half blends c1 to c2, the lower half c3 to c4.
void TwoStageFill(CDC* pDC, const CRect& r, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4)
{
    CQVTPDrawManager dm(*pDC);
    CRect rUp = r, rDn = r;
    // Both halves share the middle row as their boundary, so nothing is left out. The division
    // rounds down: a height of 21 gives 10 rows above and 11 below.
    rUp.bottom = rDn.top = r.top + r.Height() / 2;
    dm.FillLinearGradient(rUp, c2, c1, TRUE);
    dm.FillLinearGradient(rDn, c4, c3, TRUE);
}

// Top row c1, bottom row c4, the side columns blended like the two-stage fill.
void TwoStageEdge(CDC* pDC, const CRect& r, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // An empty rectangle has to stop here, since the one pixel columns and rows below would still
    // be painted, outside of it.
    if (r.IsRectEmpty())
        return;
    TwoStageFill(pDC, CRect(r.left, r.top, r.left + 1, r.bottom), c1, c2, c3, c4);
    TwoStageFill(pDC, CRect(r.right - 1, r.top, r.right, r.bottom), c1, c2, c3, c4);
    // The rows follow the columns, so all four corners take the colour of the top or bottom row.
    pDC->FillSolidRect(r.left, r.top, r.Width(), 1, c1);
    pDC->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, c4);
}
} // namespace

// Draws an outline just outside the area and then fills up to it, with one set of fixed colours
// for each code. The system colours play no part, so the callers ask for full colour mode first.
void CQVTPVisualManagerXP::DrawStateCodeLook(CDC* pDC, CRect rect, int nState)
{
    const COLORREF clrBk = pDC->GetBkColor();
    // Any code other than 1 and 64 gets the grey outline; the callers let only 2048 through
    // besides those two.
    const COLORREF clrOutline = nState == 1 ? RGB(44, 98, 139) : nState == 64 ? RGB(60, 127, 177) : RGB(142, 143, 143);
    CPen pen(PS_SOLID, 1, clrOutline);
    CPen* pOld = pDC->SelectObject(&pen);
    // The outline runs along the left column of rect, but one pixel outside it on the other three
    // sides. For (10, 10, 50, 30) it lies at x = 10 and 50 and at y = 9 and 30.
    pDC->MoveTo(rect.left, rect.top - 1);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.right, rect.top - 1);
    pDC->LineTo(rect.left, rect.top - 1);
    pDC->SelectObject(pOld);
    // Moves the fill off the outline's left line. In the example the inside is now (11, 10, 50,
    // 30), which meets the outline on all sides.
    rect.left++;
    if (nState == 2048)
    {
        // First the body in two blended halves, then a lighter edge over its outermost pixels; in
        // the other order the body would cover the edge.
        TwoStageFill(pDC, rect, RGB(242, 242, 242), RGB(234, 234, 234), RGB(220, 220, 220), RGB(207, 207, 207));
        TwoStageEdge(pDC, rect, RGB(252, 252, 252), RGB(250, 250, 250), RGB(246, 246, 246), RGB(243, 243, 243));
    }
    else if (nState == 64)
    {
        TwoStageFill(pDC, rect, RGB(234, 246, 253), RGB(215, 239, 252), RGB(189, 230, 253), RGB(166, 217, 244));
        TwoStageEdge(pDC, rect, RGB(250, 253, 254), RGB(245, 251, 254), RGB(238, 249, 254), RGB(232, 245, 252));
    }
    else
    {
        // Code 1 looks pressed: two shaded edges and then the body are drawn over one another,
        // each starting a pixel further right and down. As right and bottom stay put, each layer
        // hides the previous one there and the shading remains only along the left and top.
        TwoStageEdge(pDC, rect, RGB(104, 135, 153), RGB(110, 141, 159), RGB(96, 134, 157), RGB(82, 126, 152));
        // Gives the outer corner a darker pixel of its own, before the rectangle moves in.
        pDC->SetPixel(rect.left, rect.top, RGB(90, 120, 138));
        rect.left++;
        rect.top++;
        TwoStageEdge(pDC, rect, RGB(145, 178, 169), RGB(166, 199, 217), RGB(145, 190, 214), RGB(123, 178, 208));
        rect.left++;
        rect.top++;
        // In the example the body starts at (13, 12), two pixels inside the first edge. The upper
        // half is a single colour, since both of its ends are equal.
        TwoStageFill(pDC, rect, RGB(194, 228, 246), RGB(194, 228, 246), RGB(169, 217, 242), RGB(144, 203, 235));
    }
    // The edges use FillSolidRect, so the background colour read at the start is put back for the
    // caller.
    pDC->SetBkColor(clrBk);
}
