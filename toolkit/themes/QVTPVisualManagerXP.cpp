// The Office XP theme: construction, the colour refresh that derives every colour, brush
// and pen of the theme, the operations the class adds and the answers that are only a
// colour, a flag or a metric.
#include "QVTPVisualManagerXP.h"

#include <algorithm>

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGridColors.h"
#include "QVTPOutlookBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPToolBar.h"
#include "QVTPCustomizeButton.h"
#include "QVTPToolbarMenuButton.h"

using std::max;
using std::min;

// Short alias for the global data object; every G.Color..., G.Brush... and G.Font... below reads
// shared state that this class does not own.
#define G qvtpGlobalData

namespace
{
// Per-channel (wa * a + wb * b) / 255, truncating.
COLORREF Mix255(COLORREF a, int wa, COLORREF b, int wb)
{
    // Division binds tighter than the mask, so each channel is (sum / 255) & 0xFF. The callers
    // below pass weights that add up to 255, which keeps the result within 0..255. Channels 255
    // and 240 with weights 219 and 36 give (55845 + 8640) / 255 = 252.
    return RGB((wa * GetRValue(a) + wb * GetRValue(b)) / 255 & 0xFF,
               (wa * GetGValue(a) + wb * GetGValue(b)) / 255 & 0xFF,
               (wa * GetBValue(a) + wb * GetBValue(b)) / 255 & 0xFF);
}
} // namespace

// The zeros in the list are placeholders until UpdateXPColors runs at the end of the body. For
// ColorAltButtonBorder and ColorMenuSeparator, -1 means "not set", and the painters then fall back
// to another colour.
CQVTPVisualManagerXP::CQVTPVisualManagerXP(BOOL bIsPrivate)
    : CQVTPVisualManager(bIsPrivate), ColorBarBackground(0), ColorBarBackgroundDark(0), ColorMenuLight(0),
      ColorInactiveTabText(0), ColorHighlight(0), ColorHighlightPressed(0), ColorHighlightChecked(0),
      ColorAltButtonBorder((COLORREF)-1), ColorGripper(0), ColorSeparator(0), ColorPaneBorder(0),
      ColorMenuBorder(0), ColorMenuItemBorder(0), ConnectMenuToParent(TRUE), MenuButtonShadow(TRUE),
      SeparatorAfterLastTab(TRUE), ColorTaskHotText(0), ColorMenuSeparator((COLORREF)-1),
      ColorScrollButtonFace(0), ColorScrollButtonBorder(0), ColorMenuImageFrame(0), ColorLightCopy(0),
      ColorLine(0), FadeInactiveImages(TRUE)
{
    Look2000 = TRUE;
    // OnDrawButtonBorder passes this depth on when it draws the shadow of a dropped-down button.
    MenuShadowDepth = 4;
    FlatBorderLook = TRUE;
    ImageShadows = TRUE;
    EmbossDisabledImages = FALSE;
    MenuShadowOn = TRUE;
    PopupMenuBorderSize = 1;
    TasksPaneVertMargin = 4;
    TasksPaneHorzMargin = 4;
    TasksGroupSpacing = 4;
    TasksGroupCaptionHeight = 0;
    // The two caption offsets and TasksIconTextGap are the theme's defaults: the tasks pane
    // painters use them when the pane's own value is -1 or there is no pane.
    TasksGroupCaptionHorzOffset = 0;
    TasksGroupCaptionVertOffset = 0;
    TasksSpacingC = 12;
    TasksIconTextGap = 5;
    TasksLastA = 4;
    TasksLastB = 0;
    // A private instance (a preview, a test) leaves the process-wide colours alone.
    if (!IsPrivate)
        G.ReloadSysColors();
    // Not through the virtual table: a derived theme is not built yet.
    UpdateXPColors();
}

CQVTPVisualManagerXP::~CQVTPVisualManagerXP()
{
    // Reverse order of declaration.
    BrushEdit.DeleteObject();
    PenLine.DeleteObject();
    BrushFloatingBorder.DeleteObject();
    PenMenuItemBorder.DeleteObject();
    PenSeparator.DeleteObject();
    BrushHighlightChecked.DeleteObject();
    BrushHighlightPressed.DeleteObject();
    BrushHighlight.DeleteObject();
    BrushTabBackground.DeleteObject();
    BrushMenuConnector.DeleteObject();
    BrushMenuLight.DeleteObject();
    BrushBarBackgroundDark.DeleteObject();
    BrushBarBackground.DeleteObject();
    // The two gripper brushes are made on demand by CreateGripperBrush, so they may still be empty
    // here; DeleteObject on an empty wrapper just returns FALSE.
    BrushGripperVert.DeleteObject();
    BrushGripperHorz.DeleteObject();
}

BOOL CQVTPVisualManagerXP::IsFullColorMode()
{
    // At 8 bits per pixel or less, or with either high contrast flag set, UpdateXPColors takes
    // plain system colours instead of mixes, and many painters hand over to the base class.
    return G.BitsPerPixel > 8 && !G.IsWhiteHighContrast && !G.IsBlackHighContrast;
}

// Shares its body with the constructor, so a change of system colours rebuilds the same set of
// colours, brushes and pens that construction made.
void CQVTPVisualManagerXP::OnUpdateSystemColors()
{
    UpdateXPColors();
}

// Rebuilds in a fixed order: base class first, then the old objects are dropped, the colours
// derived, and the brushes and pens made from them. A descendant that assigns one of these members
// has to do it after this call, because each refresh overwrites it.
void CQVTPVisualManagerXP::UpdateXPColors()
{
    // The qualified name calls the base version directly. A virtual call would come back through
    // OnUpdateSystemColors into this method without end.
    CQVTPVisualManager::OnUpdateSystemColors();

    // Each wrapper has to be empty before a Create call attaches a new handle to it, otherwise the
    // old GDI object would be left behind. On the first run, from the constructor, the wrappers
    // are still empty and these calls do nothing.
    BrushBarBackground.DeleteObject();
    BrushBarBackgroundDark.DeleteObject();
    BrushMenuLight.DeleteObject();
    BrushMenuConnector.DeleteObject();
    BrushTabBackground.DeleteObject();
    BrushHighlight.DeleteObject();
    BrushHighlightPressed.DeleteObject();
    BrushHighlightChecked.DeleteObject();
    PenSeparator.DeleteObject();
    BrushFloatingBorder.DeleteObject();

    const COLORREF F = G.ColorBarFace;
    // Through the object on purpose: a descendant's base colour feeds the mixes. While the
    // constructor runs, the object is still an Office XP theme and this class's answer applies.
    const COLORREF W = GetMenuBaseColor();
    const COLORREF H = G.ColorHilite;
    const COLORREF S = G.ColorBarShadow;
    // These two have no colour member; after this method they live on only in BrushTabBackground
    // and BrushFloatingBorder.
    COLORREF clrTab, clrFloatingBorder;

    if (IsFullColorMode())
    {
        // Mostly the menu base colour with a trace of the bar face. It has to be set before the
        // highlight colours below, which are mixed from it.
        ColorMenuLight = Mix255(W, 219, F, 36);

        double h, s, l;
        CQVTPDrawManager::RgbToHls(F, &h, &s, &l);
        double lNew, sNew;
        // The tab strip keeps the hue of the bar face, moves its lightness halfway to white and
        // raises its saturation. Nearly grey faces take the first branch, which adds a small step
        // instead of doubling.
        if (s < 0.1)
        {
            lNew = min(1.0, l + (1.0 - l) * 0.5);
            // A pure grey stays grey, since its hue carries no meaning and any saturation would
            // tint it. Otherwise 0.05 becomes 0.15.
            sNew = s == 0.0 ? 0.0 : min(1.0, s + 0.1);
        }
        else
        {
            lNew = min(1.0, 0.5 * l + 0.5);
            // Doubled and capped: 0.3 becomes 0.6, while 0.6 stops at 1.0. A lightness of 0.8
            // becomes 0.9 on the line above.
            sNew = min(1.0, 2.0 * s);
        }
        clrTab = CQVTPDrawManager::HlsToRgb(h, lNew, sNew);

        // 215 parts bar face to 40 parts menu base: channels 240 and 255 give (51600 + 10200) /
        // 255 = 242. The dark variant on the next line is scaled from this result, so the order
        // matters.
        ColorBarBackground = Mix255(F, 215, W, 40);
        ColorBarBackgroundDark = CQVTPDrawManager::ScaleColor(ColorBarBackground, 94);
        ColorInactiveTabText = CQVTPDrawManager::ScaleColor(F, 55);

        // Common base of the highlight and pressed fills, 178 parts menu colour to 77 parts system
        // highlight. Channels 252 and 49 give (44856 + 3773) / 255 = 190.
        const COLORREF D = Mix255(ColorMenuLight, 178, H, 77);
        double hh, hs, hl;
        CQVTPDrawManager::RgbToHls(H, &hh, &hs, &hl);
        // A system highlight that is already very light gets its own factors, and the item border
        // is scaled from it instead of using it as it is.
        if (hl > 0.8)
        {
            ColorHighlight = CQVTPDrawManager::ScaleColor(D, 91);
            ColorHighlightPressed = CQVTPDrawManager::ScaleColor(D, 98);
            ColorMenuItemBorder = CQVTPDrawManager::ScaleColor(H, 84);
        }
        else
        {
            ColorHighlight = CQVTPDrawManager::ScaleColor(D, 102);
            // Scaled from the finished ColorHighlight, not from D as in the branch above, so it
            // has to follow the previous line.
            ColorHighlightPressed = CQVTPDrawManager::ScaleColor(ColorHighlight, 87);
            ColorMenuItemBorder = H;
        }
        const COLORREF L = ColorMenuLight;
        // One part highlight to five parts menu colour in each channel, truncated: 49 and 252 give
        // (49 + 1260) / 6 = 218.
        ColorHighlightChecked = CQVTPDrawManager::ScaleColor(
            RGB((GetRValue(H) + 5 * GetRValue(L)) / 6, (GetGValue(H) + 5 * GetGValue(L)) / 6,
                (GetBValue(H) + 5 * GetBValue(L)) / 6),
            100);
        ColorSeparator = CQVTPDrawManager::ScaleChannels(F, 0.86, 0.86, 0.86);
        ColorPaneBorder = S;
        ColorMenuBorder = CQVTPDrawManager::ScaleColor(F, 55);
        ColorGripper = CQVTPDrawManager::ScaleColor(S, 110);
        clrFloatingBorder = CQVTPDrawManager::ScaleChannels(S, 0.85, 0.85, 0.85);
        ColorScrollButtonFace = CQVTPDrawManager::ScaleColor(F, 91);
    }
    else
    {
        // Limited colours: nothing is mixed here, each member takes a system colour unchanged, so
        // a small palette or a contrast scheme is respected.
        ColorMenuLight = G.ColorBarWindow;
        ColorBarBackground = G.ColorBtnFace;
        if (G.IsBlackHighContrast)
        {
            ColorHighlight = ColorHighlightPressed = ColorHighlightChecked = H;
            ColorBarBackgroundDark = G.ColorBtnFace;
        }
        else
        {
            // Both fills equal ColorBarBackground in this case, so on a bar a hot or pressed item
            // stands out by its ColorMenuItemBorder frame and not by its fill.
            ColorHighlight = ColorHighlightPressed = G.ColorBtnFace;
            ColorHighlightChecked = G.ColorBarWindow;
            ColorBarBackgroundDark = G.ColorBarLight;
        }
        clrTab = G.ColorBtnFace;
        ColorInactiveTabText = G.ColorBtnDkShadow;
        ColorSeparator = ColorGripper = ColorPaneBorder = G.ColorBtnShadow;
        ColorMenuBorder = G.ColorBtnDkShadow;
        clrFloatingBorder = G.ColorBtnShadow;
        ColorMenuItemBorder = G.InHighContrast() ? G.ColorBtnDkShadow : H;
        ColorScrollButtonFace = F;
    }

    // Created after both branches, so the brushes match whichever set of colours was chosen.
    // BrushMenuConnector has the same colour as BrushBarBackground but is a separate object.
    BrushBarBackground.CreateSolidBrush(ColorBarBackground);
    BrushMenuConnector.CreateSolidBrush(ColorBarBackground);
    BrushBarBackgroundDark.CreateSolidBrush(ColorBarBackgroundDark);
    BrushMenuLight.CreateSolidBrush(ColorMenuLight);
    BrushHighlight.CreateSolidBrush(ColorHighlight);
    BrushHighlightPressed.CreateSolidBrush(ColorHighlightPressed);
    BrushHighlightChecked.CreateSolidBrush(ColorHighlightChecked);
    BrushTabBackground.CreateSolidBrush(clrTab);
    PenSeparator.CreatePen(PS_SOLID, 1, ColorSeparator);
    BrushFloatingBorder.CreateSolidBrush(clrFloatingBorder);

    // Back to "not set" at every refresh; the painters compare with -1 and use ColorMenuItemBorder
    // instead.
    ColorAltButtonBorder = (COLORREF)-1;
    PenMenuItemBorder.DeleteObject();
    PenMenuItemBorder.CreatePen(PS_SOLID, 1, ColorMenuItemBorder);

    ColorTaskHotText = G.ColorHotLight;
    // While this is -1, OnDrawSeparator draws menu separators in ColorSeparator.
    ColorMenuSeparator = (COLORREF)-1;
    ColorScrollButtonBorder = S;

    // GetAreaLineColors hands this brush out by reference, so its handle changes under the holder
    // at each refresh.
    BarShadowBrush.DeleteObject();
    BarShadowBrush.CreateSolidBrush(S);

    // The role members a later theme assigns: values that draw what this theme draws.
    ColorMenuImageFrame = ColorMenuItemBorder;
    ColorLightCopy = ColorMenuLight;
    // PenLine below is made from this value, so the assignment has to come first.
    ColorLine = ColorSeparator;
    PenLine.DeleteObject();
    PenLine.CreatePen(PS_SOLID, 1, ColorLine);
    BrushEdit.DeleteObject();
    BrushEdit.CreateSolidBrush(G.ColorWindow);
}

// ---- added operations ---------------------------------------------------------------------

void CQVTPVisualManagerXP::OnFillHighlightBrushArea(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &BrushBarBackground);
    FrameRectSafe(pDC, rect, ColorMenuBorder);
}

// Called when a painter finds BrushGripperHorz empty. That test looks at one brush only, so both
// have to be made together here.
void CQVTPVisualManagerXP::CreateGripperBrush()
{
    BrushGripperHorz.DeleteObject();
    BrushGripperVert.DeleteObject();
    // 8 x 8, one bit per pixel, rows padded to 16 bits.
    WORD horz[8], vert[8];
    for (int i = 0; i < 8; i++)
    {
        // Even rows are all ones and odd rows all zeros, which gives horizontal lines; the other
        // pattern alternates by column. When a one-bit pattern brush paints, zeros take the DC's
        // text colour and ones its background colour, so callers set both first.
        horz[i] = (i % 2 == 0) ? 0x00FF : 0x0000;
        vert[i] = 0xAA;
    }
    CBitmap bmpHorz, bmpVert;
    bmpHorz.CreateBitmap(8, 8, 1, 1, horz);
    bmpVert.CreateBitmap(8, 8, 1, 1, vert);
    BrushGripperHorz.CreatePatternBrush(&bmpHorz);
    BrushGripperVert.CreatePatternBrush(&bmpVert);
}

int CQVTPVisualManagerXP::MenuImageWidth()
{
    return CQVTPToolBar::GetMenuImageSize().cx;
}

// The active menu when the button opened it, else the button's own popup: only frames and
// dialogs record the active menu, and an open sub-menu takes it over while the button's menu
// stays open.
CQVTPPopupMenu* CQVTPVisualManagerXP::GetDroppedMenu(CQVTPToolbarMenuButton* pButton)
{
    // Callers pass the result of a dynamic cast straight in, so NULL has to be accepted and means
    // "no menu".
    if (pButton == NULL)
        return NULL;
    CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
    if (pMenu == NULL || pMenu->m_pParentBtn != pButton)
        pMenu = pButton->IsDroppedDown() ? pButton->GetPopupMenu() : NULL;
    // A menu that exists but is hidden counts as not dropped, so the button is not drawn as joined
    // to it.
    return pMenu != NULL && pMenu->IsWindowVisible() ? pMenu : NULL;
}

// Returns 0 for no open menu, 1 for a menu below the button, 2 above, 3 to the right and 4 to the
// left. A direction recorded by the menu wins; otherwise both rectangles are compared in screen
// coordinates, which needs the button's parent window.
int CQVTPVisualManagerXP::GetDropDirection(CQVTPToolbarMenuButton* pButton)
{
    CQVTPPopupMenu* pMenu = GetDroppedMenu(pButton);
    if (pMenu != NULL && pMenu->GetDropDirection() != 0)
        return pMenu->GetDropDirection();
    if (pMenu == NULL || pButton->m_pWndParent == NULL || pButton->m_pWndParent->GetSafeHwnd() == NULL)
        return 0;
    CRect rectButton = pButton->m_rect;
    pButton->m_pWndParent->ClientToScreen(&rectButton);
    CRect rectMenu;
    pMenu->GetWindowRect(&rectMenu);
    // A menu placed without a recorded direction: it follows from where the menu lies.
    if (rectMenu.top >= rectButton.bottom - 1)
        return 1;
    if (rectMenu.bottom <= rectButton.top + 1)
        return 2;
    if (rectMenu.left >= rectButton.right - 1)
        return 3;
    return 4;
}

CQVTPToolbarMenuButton* CQVTPVisualManagerXP::MenuBarButton(CQVTPToolbarButton* pButton)
{
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    if (pMenuButton == NULL)
        return NULL;
    return IsMenuBarWindow(pMenuButton->m_pWndParent) ? pMenuButton : NULL;
}

BOOL CQVTPVisualManagerXP::IsMenuBarWindow(CWnd* pWnd)
{
    // The cast yields NULL for a NULL window as well as for another class, so any pointer to a
    // live window or NULL may be passed.
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pWnd);
    return pBar != NULL && (pBar->IsMenuBar() || IsKindOfNamed(pBar, "CQVTPMenuBar"));
}

BOOL CQVTPVisualManagerXP::IsPopupMenuItem(CQVTPToolbarButton* pButton)
{
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    return pMenuButton != NULL && pMenuButton->m_pWndParent != NULL &&
           pMenuButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar));
}

CRect CQVTPVisualManagerXP::CentreOnButtons(CQVTPBaseControlBar* pBar, CRect rect, BOOL bHorzBar)
{
    CQVTPToolBar* pToolBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pBar);
    if (pToolBar == NULL)
        return rect;
    const CSize sizeButton = pToolBar->GetButtonSize();
    // Spare space between the row or column and the button. DeflateRect takes half of it off both
    // sides: a row of 28 with buttons of 22 leaves 6, so 3 go at the top and 3 at the bottom. A
    // negative difference leaves the rectangle as it came.
    const int nDiff = bHorzBar ? pToolBar->GetRowHeight() - sizeButton.cy : pToolBar->GetColumnWidth() - sizeButton.cx;
    if (nDiff < 0)
        return rect;
    if (bHorzBar)
        rect.DeflateRect(0, nDiff / 2);
    else
        rect.DeflateRect(nDiff / 2, 0);
    return rect;
}

BOOL CQVTPVisualManagerXP::IsKindOfNamed(const CObject* pObject, const char* pszClassName)
{
    if (pObject == NULL)
        return FALSE;
    // Walks from the object's own class up to the root, so a derived class matches its base's name
    // too. Comparing names avoids needing the class declaration here. The comparison is
    // case-sensitive.
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != NULL; pClass = pClass->m_pBaseClass)
        if (lstrcmpA(pClass->m_lpszClassName, pszClassName) == 0)
            return TRUE;
    return FALSE;
}

// Stretches the button's rectangle towards its open menu so that fill and frame reach it.
// OnFillButtonInterior and OnDrawButtonBorder both call this, which keeps the two in step.
void CQVTPVisualManagerXP::CalcButtonHighlightArea(CQVTPToolbarMenuButton* pButton, CRect& rect)
{
    const int nDirection = GetDropDirection(pButton);
    if (nDirection == 0)
        return;
    CRect rectButton = pButton->m_rect;
    CRect rectMenu;
    // GetDropDirection answers non-zero only when GetDroppedMenu found a menu, so the pointer is
    // not NULL after the check above.
    GetDroppedMenu(pButton)->GetWindowRect(&rectMenu);
    // A chevron joins its menu only when the menu lies across from it.
    CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pButton->m_pWndParent);
    if (pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) && pBar != NULL && pBar->GetSafeHwnd() != NULL)
    {
        CRect rectScreen = rect;
        pBar->ClientToScreen(rectScreen);
        if (pBar->IsHorizontal())
        {
            // Taking over the menu's extent on this axis leaves the other axis to decide: the two
            // overlap only if the menu lies across from the button.
            rectScreen.top = rectMenu.top;
            rectScreen.bottom = rectMenu.bottom;
        }
        else
        {
            rectScreen.left = rectMenu.left;
            rectScreen.right = rectMenu.right;
            // One extra row, because rectangles that merely touch have an empty intersection.
            rectScreen.bottom++;
        }
        CRect rectCommon;
        if (!rectCommon.IntersectRect(rectScreen, rectMenu))
            return;
    }
    switch (nDirection)
    {
    // The stretch is 4 pixels, or 1 when the menu is smaller than the button along the shared
    // edge. An 80 pixel button over a 150 pixel menu grows by 4.
    case 1: rect.bottom += rectMenu.Width() < rectButton.Width() ? 1 : 4; break;
    case 2: rect.top -= rectMenu.Width() < rectButton.Width() ? 1 : 4; break;
    case 3: rect.right += rectMenu.Height() < rectButton.Height() ? 1 : 4; break;
    default: rect.left -= rectMenu.Height() < rectButton.Height() ? 1 : 4; break;
    }
}

void CQVTPVisualManagerXP::FillAreaColorNative(CDC* pDC, CRect rect, COLORREF clr, BOOL bFlag)
{
    // The fraction that splits the area comes as the last argument; 0 or 1 here.
    const double f = bFlag ? 1.0 : 0.0;
    // With the flag set the split falls on the bottom edge and the upper gradient covers
    // everything; without it the split is the top edge and the lower one does. For top 5 and
    // height 20 that is 25 or 5.
    const int ySplit = rect.top + (int)(rect.Height() * f);
    CQVTPDrawManager dm(*pDC);
    const CRect rectUp(rect.left, rect.top, rect.right, ySplit), rectDown(rect.left, ySplit, rect.right, rect.bottom);
    dm.FillLinearGradient(rectUp, CQVTPDrawManager::BlendColors(clr, RGB(255, 255, 255), 70),
                          CQVTPDrawManager::BlendColors(clr, RGB(255, 255, 255), 85), TRUE);
    dm.FillLinearGradient(rectDown, CQVTPDrawManager::BlendColors(clr, RGB(0, 0, 0), 80), clr, TRUE);
}

COLORREF CQVTPVisualManagerXP::GetMenuBaseColor()
{
    // UpdateXPColors asks for this before it recomputes its own members, so an override should not
    // depend on those being up to date.
    return G.ColorBarWindow;
}

void CQVTPVisualManagerXP::FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* /*pButton*/)
{
    if (pBrush == NULL || pBrush->GetSafeHandle() == NULL)
        return;
    if (G.IsDrawOnGlass)
    {
        // Keep the pixels opaque on glass: the draw manager writes the alpha too.
        LOGBRUSH lb;
        // Only the colour is read back from the brush, so on glass a patterned brush would lose
        // its pattern; the brushes have to be solid ones.
        pBrush->GetLogBrush(&lb);
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, lb.lbColor, (COLORREF)-1);
        return;
    }
    pDC->FillRect(rect, pBrush);
}

// ---- helpers ------------------------------------------------------------------------------

void CQVTPVisualManagerXP::FrameRectSafe(CDC* pDC, const CRect& rect, COLORREF clr)
{
    Frame3D(pDC, rect, clr, clr);
}

void CQVTPVisualManagerXP::LineSafe(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr)
{
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawLinePixels(x1, y1, x2, y2, clr, 0);
        return;
    }
    // The old pen goes back into the DC before the local one is destroyed. As with any LineTo, the
    // end point itself is not painted.
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOld);
}

COLORREF CQVTPVisualManagerXP::ContrastText(COLORREF clr, int nLimit)
{
    // One channel at or below the limit is enough for white text. With a limit of 100, (255, 200,
    // 90) gives white and (194, 207, 229) gives black.
    return (GetRValue(clr) <= nLimit || GetGValue(clr) <= nLimit || GetBValue(clr) <= nLimit) ? RGB(255, 255, 255)
                                                                                                : RGB(0, 0, 0);
}

// ---- colour, flag and metric answers ------------------------------------------------------

COLORREF CQVTPVisualManagerXP::GetImageEditorGridColor()
{
    return ColorSeparator;
}

COLORREF CQVTPVisualManagerXP::GetImageShadowBaseColor() const
{
    return ColorHighlight;
}

COLORREF CQVTPVisualManagerXP::GetTabFrameColor(const CQVTPBaseTabWnd* /*pTabWnd*/)
{
    return ColorSeparator;
}

COLORREF CQVTPVisualManagerXP::GetCaptionGradientColor(BOOL bActive)
{
    return bActive ? ColorHighlightPressed : ColorHighlight;
}

COLORREF CQVTPVisualManagerXP::GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton)
{
    if (pButton != NULL && (pButton->m_nStyle & 0x40000))
        return G.ColorGrayText;
    return ContrastText(ColorHighlight, 100);
}

COLORREF CQVTPVisualManagerXP::GetMenuItemTextColor(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled)
{
    if (bDisabled)
        return G.ColorGrayText;
    return CQVTPVisualManager::GetMenuItemTextColor(pButton, bHighlighted, bDisabled);
}

COLORREF CQVTPVisualManagerXP::GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state)
{
    if (pButton != NULL && !G.InHighContrast())
    {
        // An outlook page button writes on the page, never on a highlight.
        if (pButton->IsKindOf(RUNTIME_CLASS(CQVTPOutlookButton)))
        {
            // In customize mode a button that cannot be edited is greyed as well, whatever its own
            // style says.
            const BOOL bDisabled = (pButton->m_nStyle & 0x40000) != 0 ||
                                   (CQVTPToolBar::IsCustomizeMode() && !pButton->IsEditable());
            return bDisabled ? G.ColorGrayText : G.ColorBarText;
        }
        if (state == ButtonsIsHighlighted && (pButton->m_nStyle & 0x30000))
            return G.ColorTextHilite;
    }
    return CQVTPVisualManager::GetToolbarButtonTextColor(pButton, state);
}

BOOL CQVTPVisualManagerXP::IsButtonStyleDefault(CQVTPToolbarButton* pButton, int state)
{
    // No button counts as a button without style bits, so the state alone decides.
    const UINT nStyle = pButton != NULL ? pButton->m_nStyle : 0;
    return (nStyle & (0x10000 | 0x100000)) == 0 && state != ButtonsIsPressed && state != ButtonsIsHighlighted;
}

COLORREF CQVTPVisualManagerXP::GetAutoHideButtonTextColor(CQVTPAutoHideButton* /*pButton*/)
{
    return G.ColorBtnDkShadow;
}

void CQVTPVisualManagerXP::GetCalendarColors(CWnd* pCalendar, COLORREF* pColors)
{
    CQVTPVisualManager::GetCalendarColors(pCalendar, pColors);
    // The base class has filled the array by now, so this replaces one entry; done earlier it
    // would be overwritten.
    if (pColors != NULL && IsFullColorMode())
        pColors[2] = ColorHighlight; // clrSelected
}

COLORREF CQVTPVisualManagerXP::GetItemListGroupColor(CQVTPItemList* pList)
{
    if (G.BitsPerPixel <= 8)
        return CQVTPVisualManager::GetItemListGroupColor(pList);
    // The item list's bar-colour option is not part of this build: button face.
    return CQVTPDrawManager::ScaleColor(G.ColorBtnFace, 94);
}

COLORREF CQVTPVisualManagerXP::GetItemListGroupTextColor(CQVTPItemList* /*pList*/)
{
    return G.ColorBtnShadow;
}

void CQVTPVisualManagerXP::GetSmartDockingColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder)
{
    clrBaseGroupBackground = ColorBarBackground;
    clrBaseGroupBorder = ColorMenuBorder;
}

CBrush& CQVTPVisualManagerXP::GetGridCaptionRowBrush(CQVTPGridCtrl* /*pCtrl*/)
{
    return BrushBarBackground;
}

CBrush& CQVTPVisualManagerXP::GetAreaLineColors(CWnd* /*pWnd*/, COLORREF& clrLine)
{
    // The line colour may be -1, "not set". The returned brush belongs to this object and must not
    // be deleted by the caller.
    clrLine = ColorMenuSeparator;
    return BarShadowBrush;
}

void CQVTPVisualManagerXP::GetRibbonSliderColors(CQVTPRibbonSlider* /*pSlider*/, BOOL bIsHighlighted,
                                                 BOOL bIsPressed, BOOL bIsDisabled, COLORREF& clrLine,
                                                 COLORREF& clrFill)
{
    // The line and the fill follow different rules: pressed without highlight already gives the
    // line the item border colour, while the fill changes only with the highlight.
    clrLine = bIsDisabled ? G.ColorBarShadow : (bIsPressed || bIsHighlighted) ? ColorMenuItemBorder : G.ColorBarDkShadow;
    clrFill = (bIsPressed && bIsHighlighted) ? ColorHighlightPressed : bIsHighlighted ? ColorHighlight : G.ColorBarFace;
}

BOOL CQVTPVisualManagerXP::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    // With limited colours the structure is left exactly as the caller filled it.
    if (!IsFullColorMode())
        return TRUE;
    colors.m_EvenColors.m_clrBackground = ColorBarBackground;
    colors.m_EvenColors.m_clrText = G.ColorBarText;
    colors.m_OddColors.m_clrBackground = ColorMenuLight;
    colors.m_OddColors.m_clrText = G.ColorBarText;
    colors.m_GroupColors.m_clrBackground = GetGridLeftOffsetColor(pCtrl);
    colors.m_GroupColors.m_clrText = G.ColorBarText;
    colors.m_SelColors.m_clrBackground = ColorHighlight;
    colors.m_SelColors.m_clrText = ContrastText(ColorHighlight, 100);
    colors.m_SelColors.m_clrBorder = ColorMenuItemBorder;
    return TRUE;
}
