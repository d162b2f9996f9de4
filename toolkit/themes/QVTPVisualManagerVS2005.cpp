// The VS2005 and VS2008 looks: the VS2005 treatment of the Windows colour scheme, its tab
// outline, captions and caption buttons; the VS2008 Vista look over it.
#include "QVTPVisualManagerVS2008.h"

#include <afxframe.h>

#include <algorithm>

#include "QVTPBaseControlBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPCaptionButton.h"
#include "QVTPDockManager.h"
#include "QVTPDrawManager.h"
#include "QVTPItemList.h"
#include "QVTPGlobalData.h"
#include "QVTPGridColors.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPWorkspace.h"
#include "QVTPAutoHideButton.h"
#include "QVTPButton.h"
#include "QVTPPaintSupport.h"
#include "QVTPPopupMenu.h"

using std::min;

// Derives the colours, brushes and pens of both looks whenever the system colours change, and
// paints captions, tabs, menus and auto-hide buttons from these shared members. Each
// OnUpdateSystemColors runs its base class first and then adjusts the results in place, so the
// order of the steps matters; the constructors end with the same refresh. The painting methods
// check the colour depth, the Windows scheme number or UseVistaLook and pass cases they don't
// treat to a base class, at times straight to the Office XP one. The second class adds the colours
// of the Explorer bar theme, themed tab items and a gradient aligned to the top-level frame.
#define G qvtpGlobalData

namespace
{
// Property numbers of the Windows theme API; ThemeColor looks them up together with a theme
// handle, a part and a state.
const int TmtBorderColor = 3801;
const int TmtEdgeHighlightColor = 3805;
const int TmtGradientColor2 = 3811;
const int TmtTextColor = 3803;
} // namespace

// While this is FALSE, OnFillAutoHideButtonBackground paints nothing at all.
BOOL CQVTPVisualManagerVS2005::RoundedAutoHideButtons = FALSE;
int CQVTPVisualManagerVS2005::TabbedPaneTabStyle = 0;

// The -1 values mean "no highlight colour" and "scheme not determined yet"; the refresh at the end
// of the body replaces the scheme number.
CQVTPVisualManagerVS2005::CQVTPVisualManagerVS2005(BOOL bIsPrivate)
    : CQVTPVisualManager2003(bIsPrivate), ColorTabHighlightVS2005((COLORREF)-1), WindowsSchemeVS2005(-1)
{
    FillTabs = TRUE;
    Tab3DEdge = FALSE;
    MarkCheckedMenuItems = TRUE;
    MenuButtonShadow = TRUE;
    SeparatorAfterLastTab = FALSE;
    CQVTPDockManager::SetDockingMode(128, 0);
    // The base constructors ran their own refreshes; this class's runs over them.
    CQVTPVisualManagerVS2005::OnUpdateSystemColors();
}

CQVTPVisualManagerVS2005::~CQVTPVisualManagerVS2005() {}

// The scheme number must be read first, because it decides how the Office 2003 derivation runs and
// which branch UpdateVS2005Colors takes. UseStandardSchemes is switched off just for the duration
// of the refresh; GetItemListGroupColor reads it later and has to find the caller's setting.
void CQVTPVisualManagerVS2005::OnUpdateSystemColors()
{
    const BOOL bSavedSchemes = UseStandardSchemes;
    // Cleared up front because UpdateVS2005Colors assigns it in full colour mode alone; otherwise
    // a value from an earlier refresh could outlive a change of colour depth.
    ColorAltButtonBorder = (COLORREF)-1;
    WindowsSchemeVS2005 = GetStandardWindowsTheme();
    // Blue and olive go through the Office 2003 derivations as other schemes.
    if (WindowsSchemeVS2005 != 3)
        UseStandardSchemes = FALSE;
    CQVTPVisualManager2003::OnUpdateSystemColors();
    UpdateVS2005Colors();
    UseStandardSchemes = bSavedSchemes;

    // Set after the base refresh so that these values are the ones that stay.
    ColorInactiveTabText = G.ColorBtnDkShadow;
    if (IsFullColorMode())
        RebuildPen(PenSeparator, Scale(G.ColorBarFace, 84));
}

// Adjusts the members the Office 2003 refresh has just filled, many of them in place. It must
// therefore follow that refresh each time: called twice in a row under scheme 1, it would scale
// ColorToolBarGradientDark by 83 twice.
void CQVTPVisualManagerVS2005::UpdateVS2005Colors()
{
    // Stays -1 when the theme gives no such colour; the pen is then not created and the tab
    // painting keeps the inherited highlight.
    ColorTabHighlightVS2005 = (COLORREF)-1;
    COLORREF clrTheme = 0;
    if (ThemeColor(m_hThemeComboBox, 5, 0, TmtBorderColor, clrTheme))
        ColorTabHighlightVS2005 = clrTheme;

    // The values for low colour mode, where the block below is skipped but both brushes are still
    // rebuilt.
    COLORREF clrDropped = ColorBarBackground;
    COLORREF clrChecked = ColorHighlightPressed;
    const int nScheme = WindowsSchemeVS2005;
    if (IsFullColorMode())
    {
        // Mixed from the dark colour as the base left it. The scheme branches below change that
        // dark colour, so moving this line after them would shift the light one too.
        ColorCustomizeButtonGradientLight = Mix(ColorCustomizeButtonGradientDark, G.ColorBarFace, 1.5, 1, 1);
        if (nScheme == 1 || nScheme == 2)
        {
            ColorToolBarGradientDark = Scale(ColorToolBarGradientDark, 83);
            ColorToolBarGradientLight = Mix(GetThemeBaseColor(), GetWindowsThemeSysColor(COLOR_WINDOW), 1.0, 3, 2);
        }
        else if (!UseSchemeColors)
        {
            ColorToolBarGradientLight = Mix(ColorToolBarGradientLight, G.ColorBarHilite, 1.05, 1, 1);
        }

        if (nScheme == 1)
        {
            ColorCustomizeButtonGradientDark = Scale(ColorCustomizeButtonGradientDark, 90);
            ColorCustomizeButtonGradientLight = Scale(ColorCustomizeButtonGradientLight, 115);
            ColorToolBarBottomLine = Scale(ColorToolBarBottomLine, 85);
        }
        else if (nScheme == 2)
        {
            // Scaled before the next line copies it into the customize button's dark colour, so
            // both end up equal.
            ColorToolBarBottomLine = Scale(ColorToolBarBottomLine, 110);
            ColorCustomizeButtonGradientDark = ColorToolBarBottomLine;
            ColorCustomizeButtonGradientLight = Scale(ColorCustomizeButtonGradientLight, 120);
            // The olive scheme builds its highlight family from the system highlight instead of
            // the inherited colours. The three brushes hold colours of their own and must be
            // rebuilt along with the members, or fills and gradients would disagree.
            ColorHighlightPressed = G.ColorHilite;
            ColorHighlight = Scale(G.ColorHilite, 124);
            ColorHighlightChecked = Scale(GetWindowsThemeSysColor(COLOR_GRADIENTACTIVECAPTION), 98);
            Rebuild(BrushHighlight, ColorHighlight);
            Rebuild(BrushHighlightPressed, ColorHighlightPressed);
            Rebuild(BrushHighlightChecked, ColorHighlightChecked);
            ColorHighlightGradientDark = ColorHighlightChecked;
            ColorHighlightGradientLight = Scale(ColorHighlightChecked, 120);
        }
        else if (nScheme != 3)
        {
            ColorToolBarBottomLine = ColorToolBarGradientDark;
        }

        // The popup check brush takes the theme's highlight colour in full colour mode, for each
        // scheme, although FillBlendedArea uses it for schemes 1 and 2.
        clrDropped = Scale(ColorBarBackground, 107);
        clrChecked = GetWindowsThemeSysColor(COLOR_HIGHLIGHT);

        if (nScheme == 1 || nScheme == 2)
        {
            ColorBarGradientLight = Scale(ColorToolBarGradientLight, 95);
            ColorBarGradientDark = Scale(ColorBarGradientDark, 97);
        }
        // Needs the final toolbar gradient colours, so it comes after the scheme branches that
        // scale them.
        ColorToolbarDisabled = Mix(ColorToolBarGradientDark, ColorToolBarGradientLight, 0.92, 1, 2);
        ColorAltButtonBorder = Mix(ColorMenuItemBorder, G.ColorBarDkShadow, 0.8, 1, 2);
    }

    Rebuild(BrushMenuButtonDroppedVS2005, clrDropped);
    Rebuild(BrushMenuItemCheckedVS2005, clrChecked);
    // A CPen must let go of its old handle before CreatePen can attach another. Without a
    // highlight colour it stays empty, which OnDrawTab checks before selecting it.
    PenTabHighlightVS2005.DeleteObject();
    if (ColorTabHighlightVS2005 != (COLORREF)-1)
        PenTabHighlightVS2005.CreatePen(PS_SOLID, 1, ColorTabHighlightVS2005);
}

// Returns the outline as six points in a new array that the caller must free with delete[]. It is
// an open line: the side where the button meets the frame's edge has no segment, and the two
// corners opposite are cut by 2 pixels.
int CQVTPVisualManagerVS2005::BuildTabShapePoints(CRect rect, UINT nAlign, POINT** ppPoints)
{
    // The mask leaves the alignment bits: 0x1000 left, 0x2000 top, 0x4000 right, 0x8000 bottom. A
    // value of 0, as passed for a missing button, goes through the default case and gets the top
    // shape without the one-pixel correction below.
    nAlign &= 0xF000;
    const BOOL bSide = nAlign == 0x1000 || nAlign == 0x4000;
    int R = rect.right, B = rect.bottom;
    // For left and top buttons the closed side lies at the far edge of the rectangle, whose right
    // and bottom coordinates are already outside it; one less keeps the line in the last column or
    // row.
    if (nAlign == 0x1000)
        R = rect.right - 1;
    if (nAlign == 0x2000)
        B = rect.bottom - 1;

    // Left and right buttons are built lying down, from the origin, and turned back.
    int left = rect.left, top = rect.top;
    // Width and height change places here, so the same six points serve both directions.
    if (bSide)
    {
        const int w = R - rect.left, h = B - rect.top;
        left = top = 0;
        R = h;
        B = w;
    }
    // For a top button in (0, 0, 100, 20), B is 19 and the points are (0,0), (0,17), (2,19),
    // (97,19), (99,17), (99,0).
    const POINT shape[6] = {{left, top},      {left, B - 2}, {left + 2, B},
                            {R - 3, B},       {R - 1, B - 2}, {R - 1, top}};
    POINT* pts = new POINT[6];
    for (int i = 0; i < 6; i++)
    {
        const int x = shape[i].x, y = shape[i].y;
        switch (nAlign)
        {
        // Swapping x and y turns the shape on its side: a left button in (0, 0, 20, 100) runs
        // (0,0), (17,0), (19,2), (19,97), (17,99), (0,99).
        case 0x1000:
            pts[i].x = y + rect.left;
            pts[i].y = x + rect.top;
            break;
        // As for the left side, but measured back from the right edge, so the cut corners point
        // left.
        case 0x4000:
            pts[i].x = rect.right - y;
            pts[i].y = x + rect.top;
            break;
        // Mirrored top to bottom: y equal to top lands on the bottom edge, and y equal to B on the
        // top edge.
        case 0x8000:
            pts[i].x = x;
            pts[i].y = rect.top + B - y;
            break;
        default:
            pts[i] = shape[i];
            break;
        }
    }
    *ppPoints = pts;
    return 6;
}

// Moves the line to the middle of the bar's buttons first, then uses the Office XP painting
// directly, past the Office 2003 one.
void CQVTPVisualManagerVS2005::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    CQVTPVisualManagerXP::OnDrawSeparator(pDC, pBar, CentreOnButtons(pBar, rect, bIsHoriz), bIsHoriz);
}

// Fills the caption and returns the text colour that suits the fill. Schemes 1 to 3 get a gradient
// when active and a framed flat fill when inactive; any other scheme takes the system caption
// colours.
COLORREF CQVTPVisualManagerVS2005::OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                                        CRect rectButtons)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnFillDockingCaption(pDC, pBar, bActive, rectCaption, rectButtons);

    rectCaption.bottom++;
    const BOOL bStandard = WindowsSchemeVS2005 >= 1 && WindowsSchemeVS2005 <= 3;
    CQVTPDrawManager dm(*pDC);
    if (bActive)
    {
        if (bStandard)
        {
            dm.FillLinearGradient(rectCaption, G.ColorHilite, Scale(G.ColorHilite, 130), TRUE);
            return G.ColorTextHilite;
        }
        pDC->FillRect(rectCaption, &G.BrushActiveCaption);
        return G.ColorCaptionText;
    }
    if (bStandard)
    {
        const COLORREF clr = Scale(ColorBarGradientDark, 87);
        FillRectSafe(pDC, rectCaption, clr);
        Frame3D(pDC, rectCaption, G.ColorBarShadow, G.ColorBarShadow);
        // White text needs all three channels at 192 or below: (192, 192, 192) gives white, while
        // (193, 180, 170) already gives black.
        const BOOL bDark = GetRValue(clr) <= 192 && GetGValue(clr) <= 192 && GetBValue(clr) <= 192;
        return bDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    FillRectSafe(pDC, rectCaption, G.ColorInactiveCaption);
    return G.ColorInactiveCaptionText;
}

// Treats buttons of inactive captions in full colour mode; the rest goes to the Office XP version.
// The order is fill, glyph, frame, so that the frame lies on top.
void CQVTPVisualManagerVS2005::OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive,
                                                   BOOL bHorz, BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (bActive || pButton == NULL || !IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
        return;
    }
    const CRect rect = pButton->GetRect();
    // A disabled button gets neither fill nor frame, even while it is pushed or focused.
    const BOOL bFilled = (pButton->m_bPushed || pButton->m_bFocused) && pButton->m_bEnabled && !bDisabled;
    if (bFilled)
        pDC->FillRect(rect, &G.BrushBarFace);
    const int nImage = nImageID != -1 ? nImageID : pButton->GetIconID();
    CaptionActive = FALSE; // not the state of the caption painted before
    DrawCaptionButtonGlyph(pDC, pButton, nImage, pButton->m_bPushed && bFilled, bDisabled || !pButton->m_bEnabled,
                           rect);
    if (bFilled)
        Frame3D(pDC, rect, G.ColorBarDkShadow, G.ColorBarDkShadow);
}

// Goes directly to the Office XP glyphs, so an Office 2003 version of this method would not take
// part.
void CQVTPVisualManagerVS2005::DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage,
                                                      BOOL bPushed, BOOL bDisabled, CRect rectGlyph)
{
    CQVTPVisualManagerXP::DrawCaptionButtonGlyph(pDC, pButton, nImage, bPushed, bDisabled, rectGlyph);
}

void CQVTPVisualManagerVS2005::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    if (pTabWnd == NULL || pTabWnd->IsFlatTabs() || !IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    // The parent is looked up for a tab control that has a window; otherwise it stays NULL and the
    // plain fill at the end applies.
    CWnd* pParent = pTabWnd->GetSafeHwnd() != NULL ? pTabWnd->GetParent() : NULL;
    if (pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode5())
    {
        if (!pTabWnd->IsTransparent())
            pDC->FillRect(rect, &G.BrushBarFace);
        else if (pTabWnd->IsDialogControl() && pParent != NULL)
            OnFillDialog(pDC, pParent, rect);
        else
            pDC->FillRect(rect, &G.BrushBtnFace);
        return;
    }
    CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pParent);
    if (pBar != NULL)
    {
        // The bar's gradient continues under the tabs: start it where the bar's would.
        CPoint ptScreenLeft(G.VirtualScreenRect.left, 0);
        // Turns the left end of the virtual screen into the tab window's coordinates. If the
        // window starts at screen x 300 and the virtual screen at 0, the result is -300: the
        // gradient is computed from there while rect, passed as the clip, limits what is painted.
        const_cast<CQVTPBaseTabWnd*>(pTabWnd)->ScreenToClient(&ptScreenLeft);
        CRect rectFill = rect;
        rectFill.left = min(rectFill.left, ptScreenLeft.x);
        OnFillBarBackground(pDC, pBar, rectFill, rect);
        return;
    }
    pDC->FillRect(rect, &G.BrushBtnFace);
}

// Flat tabs and style codes 4 and 5 use the Office 2003 painting, the others the Office XP one.
// Before the latter, an active tab without a colour of its own gets the window colour for a
// moment, except for style code 8 in full colour mode.
void CQVTPVisualManagerVS2005::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CQVTPBaseTabWnd* pTabWnd)
{
    if (pTabWnd == NULL)
        return;
    if (pTabWnd->IsFlatTabs() || pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode5())
    {
        CPen* pOldPen = NULL;
        // The highlight pen reaches the base painting through the DC, so it has to be selected
        // before the call and taken out after it.
        if (bIsActive && pTabWnd->IsStyleCode5() && PenTabHighlightVS2005.GetSafeHandle() != NULL)
            pOldPen = pDC->SelectObject(&PenTabHighlightVS2005);
        CQVTPVisualManager2003::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        if (pOldPen != NULL)
            pDC->SelectObject(pOldPen);
        return;
    }
    const BOOL bKeepLook = pTabWnd->IsStyleCode8() && IsFullColorMode();
    if (bIsActive && pTabWnd->GetTabBkColor(iTab) == (COLORREF)-1 && !bKeepLook &&
        iTab >= 0 && iTab < pTabWnd->GetTabsNum())
    {
        // The tab's colours are lent for the Office XP painting and given back after it.
        CQVTPBaseTabWnd* pTabs = const_cast<CQVTPBaseTabWnd*>(pTabWnd);
        CQVTPBaseTabWnd::TabInfo& tab = pTabs->m_tabs[iTab];
        // Saved as stored, -1 included, so that a tab without colours is again without colours
        // afterwards.
        const COLORREF clrOldBack = tab.clrBack, clrOldText = tab.clrText;
        tab.clrBack = G.ColorBarWindow;
        if (tab.clrText == (COLORREF)-1)
            tab.clrText = G.ColorWindowText;
        const COLORREF clrOldDC = pDC->SetTextColor(G.ColorWindowText);
        CQVTPVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        pDC->SetTextColor(clrOldDC);
        tab.clrBack = clrOldBack;
        tab.clrText = clrOldText;
        return;
    }
    CQVTPVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
}

void CQVTPVisualManagerVS2005::GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    // The base fills every output first; the lines after it replace single values and read
    // clrDarkShadow from that result.
    CQVTPVisualManager2003::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                              clrLight, pbrFace, pbrBlack);
    if (pTabWnd != NULL && pTabWnd->IsStyleCode5() && ColorTabHighlightVS2005 != (COLORREF)-1)
        clrHighlight = ColorTabHighlightVS2005;
    clrBlack = clrDarkShadow;
}

void CQVTPVisualManagerVS2005::OnDrawTasksPaneBorder(CDC* pDC, CRect& rect)
{
    Frame3D(pDC, rect, G.ColorBarShadow, G.ColorBarShadow);
}

COLORREF CQVTPVisualManagerVS2005::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                                          BOOL bActive)
{
    CQVTPBaseControlBar* pBar = pFrameWnd != NULL ? pFrameWnd->GetControlBar() : NULL;
    // Toolbars alone get the floating border's colour. The cast gives NULL both for another kind
    // of bar and for a missing one, and those go to the base.
    if (DYNAMIC_DOWNCAST(CQVTPToolBar, pBar) == NULL)
        return CQVTPVisualManagerXP::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
    pDC->FillRect(rectCaption, &BrushFloatingBorder);
    return G.ColorBarHilite;
}

// Relies on OnUpdateSystemColors having put UseStandardSchemes back, as it is read here long after
// the refresh.
COLORREF CQVTPVisualManagerVS2005::GetItemListGroupColor(CQVTPItemList* pList)
{
    if (UseStandardSchemes)
        return CQVTPVisualManager2003::GetItemListGroupColor(pList);
    // A list in the theme's look takes the bar colours.
    return pList != NULL && pList->HasThemeLook() ? G.ColorBarLight : G.ColorBtnLight;
}

void CQVTPVisualManagerVS2005::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CQVTPAutoHideButton* pButton)
{
    if (RoundedAutoHideButtons)
        CQVTPVisualManager2003::OnFillAutoHideButtonBackground(pDC, rect, pButton);
}

BOOL CQVTPVisualManagerVS2005::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    return CQVTPVisualManagerXP::GetGridColors(pCtrl, colors);
}

// The sizes of the four borders play no part, since the outline is a line one pixel wide. The pen
// has to leave the DC before it goes out of scope, and the point array is this method's to free.
void CQVTPVisualManagerVS2005::OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                                          int /*nBorderLeft*/, int /*nBorderTop*/,
                                                          int /*nBorderRight*/, int /*nBorderBottom*/,
                                                          CQVTPAutoHideButton* pButton)
{
    POINT* pts = NULL;
    const UINT nAlign = pButton != NULL ? pButton->GetAlignment() : 0;
    const int nPoints = BuildTabShapePoints(CRect(nLeft, nTop, nRight, nBottom), nAlign, &pts);
    CPen pen(PS_SOLID, 1, GetAutoHideButtonBorderColor(pButton));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polyline(pts, nPoints);
    pDC->SelectObject(pOldPen);
    delete[] pts;
}

// Replaces the caller's brush in two cases under schemes 1 and 2: a checked popup item that would
// get the pressed highlight, and a menu button whose menu is open. In all other cases the brush
// goes on to the base unchanged.
void CQVTPVisualManagerVS2005::FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton)
{
    CBrush* pOwn = NULL;
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    if ((WindowsSchemeVS2005 == 1 || WindowsSchemeVS2005 == 2) && pMenuButton != NULL)
    {
        if (IsPopupMenuItem(pMenuButton))
        {
            // Compares addresses, not colours: a caller has to pass the member brush itself for
            // the replacement to happen.
            if ((pMenuButton->m_nStyle & QVTPPaint::StyleChecked) && pBrush == &BrushHighlightPressed)
                pOwn = &BrushMenuItemCheckedVS2005;
        }
        else if (GetDroppedMenu(pMenuButton) != NULL)
        {
            pOwn = &BrushMenuButtonDroppedVS2005;
        }
    }
    if (pOwn == NULL || pOwn->GetSafeHandle() == NULL)
    {
        CQVTPVisualManager2003::FillBlendedArea(pDC, rect, pBrush, pButton);
        return;
    }
    // On glass the alpha channel counts, and a GDI FillRect doesn't set it. The pixels are written
    // directly instead, with the colour read back from the brush.
    if (G.IsDrawOnGlass)
    {
        LOGBRUSH lb;
        pOwn->GetLogBrush(&lb);
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, lb.lbColor, (COLORREF)-1);
        return;
    }
    pDC->FillRect(rect, pOwn);
}

// ---- VS2008 --------------------------------------------------------------------------------

CQVTPVisualManagerVS2008::CQVTPVisualManagerVS2008(BOOL bIsPrivate)
    : CQVTPVisualManagerVS2005(bIsPrivate), UseVistaLook(FALSE)
{
    ConnectMenuToParent = FALSE;
    MenuButtonShadow = FALSE;
    CQVTPVisualManagerVS2008::OnUpdateSystemColors();
}

CQVTPVisualManagerVS2008::~CQVTPVisualManagerVS2008() {}

void CQVTPVisualManagerVS2008::OnUpdateSystemColors()
{
    // Worked out on each refresh, so a change of theme or colour depth turns the look on or off.
    // The painting methods test this flag instead of repeating its three conditions.
    UseVistaLook = G.IsVistaPlus && m_hThemeExplorerBar != NULL && IsFullColorMode();
    CQVTPVisualManagerVS2005::OnUpdateSystemColors();
    // Without the Vista look the VS2005 colours stay as they are.
    if (!UseVistaLook || m_api.pfnGetThemeColor == NULL)
        return;

    ColorMenuLight = ::GetSysColor(COLOR_MENU);
    Rebuild(BrushMenuLight, ColorMenuLight);

    // Reads the two ends of the Explorer bar's gradient into the toolbar colours; L and D below
    // are copies from which the other colours of the look follow.
    ThemeColor(m_hThemeExplorerBar, 0, 0, TmtEdgeHighlightColor, ColorToolBarGradientLight);
    ThemeColor(m_hThemeExplorerBar, 0, 0, TmtGradientColor2, ColorToolBarGradientDark);
    const COLORREF L = ColorToolBarGradientLight, D = ColorToolBarGradientDark;

    ColorBarGradientDark = Mix(D, L, 1.0, 2, 1);
    ColorBarGradientLight = L;
    ColorToolBarGradientVertLight = L;
    ColorToolBarGradientVertDark = Scale(D, 98);
    // The customize button runs from the toolbar's dark end to the bar's dark colour, so
    // ColorBarGradientDark must be set before these two lines.
    ColorCustomizeButtonGradientLight = D;
    ColorCustomizeButtonGradientDark = ColorBarGradientDark;
    ColorToolBarBottomLine = Scale(D, 85);

    Rebuild(BrushTabBackground, L);
    Rebuild(BrushGridCaptionRow, L);
    ColorToolbarDisabled = Mix(D, L, 0.92, 1, 1);
    // Pens keep the colour they were created with, so they are rebuilt after
    // ColorToolBarBottomLine has its new value.
    RebuildPen(PenToolBarBottomLine, ColorToolBarBottomLine);
    RebuildPen(PenGridExpandBoxLight, Scale(ColorToolBarBottomLine, 210));
    RebuildPen(PenGridExpandBoxDark, Scale(ColorToolBarBottomLine, 75));
}

// One source of highlight colours for checked buttons and menu image rectangles, so that both
// match. The order of the choice counts: the Vista look first, then fixed colours for the blue
// scheme, then the inherited highlight gradient.
void CQVTPVisualManagerVS2008::GetVistaMenuColors(COLORREF& clrBottom, COLORREF& clrTop, COLORREF& clrBorder)
{
    if (UseVistaLook)
    {
        clrBottom = ColorHighlight;
        clrTop = RGB(255, 255, 255);
        clrBorder = ColorHighlightPressed;
    }
    else if (GetStandardWindowsTheme() == 1)
    {
        clrBottom = RGB(193, 210, 238);
        clrTop = RGB(239, 243, 250);
        clrBorder = RGB(152, 181, 226);
    }
    else
    {
        clrBottom = ColorHighlightGradientDark;
        clrTop = ColorHighlightGradientLight;
        clrBorder = ColorHighlightGradientDark;
    }
}

COLORREF CQVTPVisualManagerVS2008::OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                                        CRect rectButtons)
{
    // Without the Vista look the VS2005 captions apply; they add the extra bottom row themselves,
    // so the rectangle is passed on untouched.
    if (!UseVistaLook)
        return CQVTPVisualManagerVS2005::OnFillDockingCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    rectCaption.bottom++;
    CQVTPDrawManager dm(*pDC);
    if (bActive)
    {
        dm.FillLinearGradient(rectCaption, G.ColorActiveCaptionGradient, G.ColorActiveCaption, TRUE);
        return G.ColorCaptionText;
    }
    dm.FillLinearGradient(rectCaption, G.ColorInactiveCaptionGradient, G.ColorInactiveCaption, TRUE);
    return G.ColorInactiveCaptionText;
}

void CQVTPVisualManagerVS2008::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (IsFullColorMode() && GetStandardWindowsTheme() == 1)
    {
        // Starts one pixel left of the rectangle and leaves room for the image, a margin on both
        // sides and 2 pixels more. With 16-pixel images and a margin of 3 it ends at rect.left +
        // 24.
        CRect rectGutter(rect.left - 1, rect.top, rect.left + MenuImageWidth() + 2 * GetMenuImageMargin() + 2,
                         rect.bottom);
        FillRectSafe(pDC, rectGutter, RGB(225, 225, 225));
        return;
    }
    CQVTPVisualManager2003::OnDrawMenuImageRectBorder(pDC, rect);
}

void CQVTPVisualManagerVS2008::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient,
                                                   CRect rectClip, BOOL bNCArea)
{
    // Colour bars, calculators and calendar bars are popup bars of their own components and
    // not declared here; every other popup menu bar takes the blue scheme's light menu.
    if (IsFullColorMode() && !UseVistaLook && pBar != NULL && !pBar->m_bOnGlass &&
        pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)) && GetStandardWindowsTheme() == 1)
    {
        // An empty clip rectangle stands for the whole client area.
        if (rectClip.IsRectEmpty())
            rectClip = rectClient;
        pDC->FillRect(rectClip, &BrushMenuLight);
        const CQVTPPopupMenuBar* pMenuBar = static_cast<CQVTPPopupMenuBar*>(pBar);
        // No gutter means no separator line either; the plain fill above is then the whole
        // background.
        if (pMenuBar->GetGutterWidth() <= 0)
            return;
        CRect rectGutter(rectClient.left, rectClient.top, rectClient.left + pMenuBar->GetGutterWidth(),
                         rectClient.bottom);
        if (!pMenuBar->m_bFullHeightGutter)
            rectGutter.DeflateRect(0, 1);
        FillRectSafe(pDC, rectGutter, RGB(241, 241, 241));
        // Drawn in the gutter's last column, after the gutter's fill, which would otherwise cover
        // it.
        CPen* pOldPen = pDC->SelectObject(&PenSeparator);
        pDC->MoveTo(rectGutter.right - 1, rectGutter.top);
        pDC->LineTo(rectGutter.right - 1, rectGutter.bottom);
        pDC->SelectObject(pOldPen);
        return;
    }
    CQVTPVisualManagerVS2005::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

void CQVTPVisualManagerVS2008::OnEraseTabsFrame(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect,
                                                CBrush* pBrush, CPen* pPen)
{
    // The gradient takes the place of the caller's brush and pen, which are used again when the
    // call goes to the base.
    if (pTabWnd != NULL && !pTabWnd->IsFlatTabs() && IsFullColorMode())
    {
        FillFrameGradient(pDC, const_cast<CQVTPBaseTabWnd*>(pTabWnd), rect);
        return;
    }
    CQVTPVisualManagerVS2005::OnEraseTabsFrame(pDC, pTabWnd, bVertical, rect, pBrush, pPen);
}

COLORREF CQVTPVisualManagerVS2008::OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    // Extends the fill to x 0 whatever the caller's left edge was; the gutter width below is
    // counted from there.
    rect.left = 0;
    CQVTPDrawManager dm(*pDC);
    if (bHighlighted)
    {
        COLORREF clrBottom, clrTop, clrBorder;
        GetVistaMenuColors(clrBottom, clrTop, clrBorder);
        dm.FillLinearGradient(rect, clrBottom, clrTop, TRUE);
        Frame3D(pDC, rect, clrBorder, clrBorder);
        // The text colour is asked for through a menu button, and there is none at hand, so a
        // temporary one with default state serves.
        CQVTPToolbarMenuButton button;
        return GetHighlightedMenuItemTextColor(&button);
    }
    // The fill covers the full width first, then the gutter is painted over its left part.
    pDC->FillRect(rect, &BrushMenuLight);
    CRect rectGutter = rect;
    rectGutter.right = rect.left + MenuImageWidth() + GetMenuImageMargin() + 2;
    if (UseVistaLook || GetStandardWindowsTheme() == 1)
    {
        FillRectSafe(pDC, rectGutter, RGB(241, 241, 241));
        CPen* pOldPen = pDC->SelectObject(&PenSeparator);
        pDC->MoveTo(rectGutter.right - 1, rectGutter.top);
        pDC->LineTo(rectGutter.right - 1, rectGutter.bottom);
        pDC->SelectObject(pOldPen);
    }
    else
    {
        dm.FillLinearGradient(rectGutter, ColorToolBarGradientLight, ColorToolBarGradientDark, FALSE);
    }
    return G.ColorBarText;
}

// rectClip must be in pWnd's client coordinates and the DC must use the same origin, since the
// frame's rectangle is converted to them. Without a window or a top frame the gradient simply
// spans rectClip.
void CQVTPVisualManagerVS2008::FillFrameGradient(CDC* pDC, CWnd* pWnd, CRect rectClip)
{
    // The gradient starts at the top-level frame's client origin and runs one virtual-screen
    // width, so neighbouring strips of one frame continue each other.
    CRect rectFill = rectClip;
    CFrameWnd* pFrame = pWnd != NULL && pWnd->GetSafeHwnd() != NULL ? QVTPTopFrameOf(pWnd) : NULL;
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
    {
        // Goes from the frame's client area to the screen and then to pWnd. For a strip 200 pixels
        // right of the frame's origin, rectFrame.left becomes -200, so the strip shows the
        // gradient from its 200th pixel on.
        CRect rectFrame;
        pFrame->GetClientRect(rectFrame);
        pFrame->ClientToScreen(rectFrame);
        pWnd->ScreenToClient(rectFrame);
        rectFill.left = rectFrame.left;
        rectFill.top = rectFrame.top;
        rectFill.right = rectFill.left + G.VirtualScreenRect.Width() + 10;
    }
    // The fill is far wider than the strip; the clip keeps it inside rectClip, and RestoreDC
    // removes the clip again.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rectClip);
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rectFill, ColorBarGradientDark, ColorBarGradientLight, FALSE);
    pDC->RestoreDC(nSaved);
}

void CQVTPVisualManagerVS2008::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    // Transparent tabs and other styles still get the VS2005 background.
    if (IsFullColorMode() && pTabWnd != NULL && pTabWnd->IsStyleCode5() && !pTabWnd->IsTransparent())
    {
        FillFrameGradient(pDC, const_cast<CQVTPBaseTabWnd*>(pTabWnd), rect);
        return;
    }
    CQVTPVisualManagerVS2005::OnEraseTabsArea(pDC, rect, pTabWnd);
}

// Sorts the tabs into three ways of painting: style code 5 with a lent colour, inherited painting
// with a clip, and the themed tab item for what remains. Tabs with their own colour, flat or
// transparent ones and style code 8 leave at the first test.
void CQVTPVisualManagerVS2008::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CQVTPBaseTabWnd* pTabWnd)
{
    if (!IsFullColorMode() || pTabWnd == NULL || pTabWnd->GetTabBkColor(iTab) != (COLORREF)-1 ||
        pTabWnd->IsTransparent() || pTabWnd->IsFlatTabs() || pTabWnd->IsStyleCode8() || iTab < 0 ||
        iTab >= pTabWnd->GetTabsNum())
    {
        CQVTPVisualManagerVS2005::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    CQVTPBaseTabWnd* pTabs = const_cast<CQVTPBaseTabWnd*>(pTabWnd);
    const BOOL bHot = pTabWnd->GetHighlightedTab() == iTab;
    if (pTabWnd->IsStyleCode5() && (bIsActive || bHot || UseVistaLook))
    {
        // The tab's colour is lent for the VS2005 painting.
        COLORREF& clrBack = pTabs->m_tabs[iTab].clrBack;
        clrBack = bIsActive ? ColorHighlight
                            : (bHot ? ColorHighlightDnGradientDark : GetWindowsThemeSysColor(COLOR_ACTIVECAPTION));
        CQVTPVisualManagerVS2005::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        clrBack = (COLORREF)-1;
        return;
    }
    if (m_hThemeTab == NULL || pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode5() || pTabWnd->IsStyleCode6or7())
    {
        const int nSaved = pDC->SaveDC();
        // Keeps the last two rows of the tab's rectangle out of the inherited painting.
        pDC->IntersectClipRect(rectTab.left, rectTab.top, rectTab.right, rectTab.bottom - 2);
        CQVTPVisualManagerVS2005::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        pDC->RestoreDC(nSaved);
        return;
    }

    // States of the themed tab item: 3 selected, 2 hot, 1 normal. Being active wins over being
    // hot.
    const int nState = bIsActive ? 3 : (bHot ? 2 : 1);
    const BOOL bBottom = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_BOTTOM;
    CRect rect = rectTab;
    // Two pixels wider than the tab; the label's rectangle takes them off again. A tab in (10, 0,
    // 60, 20) gives (10, -1, 62, 21) when it is active at the bottom and (10, 0, 62, 19)
    // otherwise.
    rect.right += 2;
    if (bIsActive && bBottom)
    {
        rect.top--;
        rect.bottom++;
    }
    else
    {
        rect.bottom--;
    }
    // Tested after the widening, so a tab of 24 pixels still gets its background and one of 23
    // doesn't. The label is drawn in both cases.
    if (rect.Width() > 25)
    {
        CRect rectDraw = rect;
        if (bIsActive && bBottom)
            rectDraw.bottom++;
        DrawBackground(m_hThemeTab, pDC, 1, nState, rectDraw);
        // The theme draws its item for tabs at the top, so for bottom tabs the finished picture is
        // flipped in place. This has to happen before the text is drawn, or the text would be
        // flipped too.
        if (bBottom)
        {
            CQVTPDrawManager dm(*pDC);
            dm.FlipRect(rectDraw, FALSE);
        }
    }
    // A colour set on the tab wins; otherwise the dark shadow colour applies, and for the active
    // tab the theme is asked for its text colour in the same state.
    COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    if (clrText == (COLORREF)-1)
    {
        clrText = G.ColorBtnDkShadow;
        if (bIsActive)
            ThemeColor(m_hThemeTab, 1, nState, TmtTextColor, clrText);
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CRect rectLabel = rect;
    rectLabel.right -= 2;
    OnDrawTabContent(pDC, rectLabel, iTab, bIsActive, pTabWnd, clrText);
    pDC->SetTextColor(clrOld);
}

void CQVTPVisualManagerVS2008::GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    CQVTPVisualManagerVS2005::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                                clrLight, pbrFace, pbrBlack);
    // Replaces the dark shadow the VS2005 version has just stored here, so it must follow the base
    // call.
    if (pTabWnd != NULL && !pTabWnd->IsFlatTabs() && IsFullColorMode())
        clrBlack = G.ColorBarShadow;
}

BOOL CQVTPVisualManagerVS2008::OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    if (pTabWnd != NULL && pTabWnd->IsStyleCode5())
    {
        // The active tab's own colour, or the same ColorHighlight that OnDrawTab lends an active
        // tab of this style, so the area and the tab join without a seam.
        COLORREF clr = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
        FillRectSafe(pDC, rect, clr == (COLORREF)-1 ? ColorHighlight : clr);
        return TRUE;
    }
    return CQVTPVisualManager2003::OnFillActiveTabColorArea(pDC, rect, pTabWnd);
}

// Theme 2 needs full colours, Vista or later, and the layered window function, whose pointer is
// NULL where it could not be found.
int CQVTPVisualManagerVS2008::GetSmartDockingTheme()
{
    if (!IsFullColorMode() || G.pfnSetLayeredWindowAttributes == NULL || !G.IsVistaPlus)
        return 1;
    return 2;
}

BOOL CQVTPVisualManagerVS2008::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::GetGridColors(pCtrl, colors);
    colors.m_EvenColors.m_clrBackground = G.ColorBarWindow;
    colors.m_EvenColors.m_clrText = G.ColorWindowText;
    colors.m_OddColors.m_clrBackground = ColorMenuLight;
    colors.m_OddColors.m_clrText = G.ColorBarText;
    colors.m_SelColors.m_clrBackground = ColorHighlight;
    colors.m_SelColors.m_clrBorder = ColorMenuItemBorder;
    // One channel below 101 is enough for white text: (51, 153, 255) counts as dark because of its
    // red, while (193, 210, 238) gets black.
    const BOOL bDark = GetRValue(ColorHighlight) < 101 || GetGValue(ColorHighlight) < 101 ||
                       GetBValue(ColorHighlight) < 101;
    colors.m_SelColors.m_clrText = bDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // The grid lines and the group rows share the colour of the left offset, so the lines do not
    // show inside a group row.
    const COLORREF clrOffset = GetGridLeftOffsetColor(pCtrl);
    colors.m_GroupColors.m_clrBackground = clrOffset;
    colors.m_clrHorzLine = colors.m_clrVertLine = clrOffset;
    colors.m_GroupColors.m_clrText = G.ColorBarText;
    return TRUE;
}

CQVTPMenuImageSize& CQVTPVisualManagerVS2008::GetMenuItemImageSize(CQVTPMenuImageSize& size)
{
    size.m_nLeft = 4;
    size.m_nTop = 2;
    size.m_nRight = 0;
    size.m_nBottom = 2;
    return size;
}

// Menu bar buttons lose 2 rows at the bottom; OnDrawButtonBorder takes off the same 2, and the
// numbers must stay equal or the frame would not fit the fill.
void CQVTPVisualManagerVS2008::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPToolbarMenuButton* pMenuButton = IsFullColorMode() ? MenuBarButton(pButton) : NULL;
    if (pMenuButton == NULL)
    {
        CQVTPVisualManagerVS2005::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    rect.bottom -= 2;
    if (GetDroppedMenu(pMenuButton) == NULL)
    {
        CQVTPVisualManagerVS2005::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    if (UseVistaLook)
    {
        CQVTPDrawManager dm(*pDC);
        dm.FillLinearGradient(rect, Scale(ColorHighlight, 85), RGB(255, 255, 255), TRUE);
        return;
    }
    // Given the bar's background brush, but under schemes 1 and 2 FillBlendedArea replaces it with
    // the one for dropped menu buttons.
    FillBlendedArea(pDC, rect, &BrushBarBackground);
}

void CQVTPVisualManagerVS2008::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPToolbarMenuButton* pMenuButton = IsFullColorMode() ? MenuBarButton(pButton) : NULL;
    if (pMenuButton == NULL)
    {
        CQVTPVisualManagerVS2005::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    rect.bottom -= 2;
    // An open menu gives the button a plain frame in the menu item border colour, whatever its
    // state.
    if (GetDroppedMenu(pMenuButton) != NULL)
        Frame3D(pDC, rect, ColorMenuItemBorder, ColorMenuItemBorder);
    else
        CQVTPVisualManagerVS2005::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CQVTPVisualManagerVS2008::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnFillMenuImageRect(pDC, pButton, rect, state);
        return;
    }
    // The check items of the chevron's menu keep the full width for their check box.
    if (pButton == NULL || !pButton->IsKindOf(RUNTIME_CLASS(CQVTPCustomizeMenuButton)))
        rect.DeflateRect(2, 0);
    COLORREF clrBottom, clrTop, clrBorder;
    GetVistaMenuColors(clrBottom, clrTop, clrBorder);
    // The gradient is a rectangle, so a rounded clip region keeps it out of the corners. The clip
    // is removed before the border is drawn, as it would cut into the outline.
    const int nSaved = pDC->SaveDC();
    CRgn rgn;
    // One more at the right and bottom, because a region leaves out its last column and row.
    rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, 3, 3);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, clrBottom, clrTop, TRUE);
    pDC->RestoreDC(nSaved);

    CPen pen(PS_SOLID, 1, clrBorder);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // With a hollow brush RoundRect draws just the outline and leaves the gradient visible. Brush
    // and pen go back into the DC before the local pen is destroyed.
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->RoundRect(rect, CPoint(5, 5));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CQVTPVisualManagerVS2008::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton,
                                                 CQVTPBaseTabWnd* pWndTab)
{
    // A button without a window can't be asked for its state and counts as neither hot nor pushed.
    const UINT nState = pButton != NULL && pButton->GetSafeHwnd() != NULL ? pButton->GetState() : 0;
    const BOOL bQuiet = (nState & (BST_HOT | BST_PUSHED)) == 0;
    if (IsFullColorMode() && pWndTab != NULL && pWndTab->IsStyleCode5() && !pWndTab->IsTransparent() && bQuiet &&
        pButton != NULL)
    {
        // The button itself is passed, not the tab window, because rect is in the button's
        // coordinates; the gradient then continues that of OnEraseTabsArea.
        FillFrameGradient(pDC, pButton, rect);
        return;
    }
    CQVTPVisualManager2003::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
}

void CQVTPVisualManagerVS2008::OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                                          int nBorderLeft, int nBorderTop, int nBorderRight,
                                                          int nBorderBottom, CQVTPAutoHideButton* pButton)
{
    const UINT nAlign = pButton != NULL ? (pButton->GetAlignment() & 0xF000) : 0;
    // The themed item needs a button with exactly one known alignment; anything else gets the
    // VS2005 outline.
    if (!IsFullColorMode() || m_hThemeTab == NULL || pButton == NULL ||
        (nAlign != 0x1000 && nAlign != 0x2000 && nAlign != 0x4000 && nAlign != 0x8000))
    {
        CQVTPVisualManagerVS2005::OnDrawAutoHideButtonBorder(pDC, nLeft, nTop, nRight, nBottom, nBorderLeft,
                                                             nBorderTop, nBorderRight, nBorderBottom, pButton);
        return;
    }
    const int nState = pButton->IsActive() ? 2 : 1;
    const CRect rect(nLeft, nTop, nRight, nBottom);
    if (nAlign == 0x2000 || nAlign == 0x8000)
    {
        DrawBackground(m_hThemeTab, pDC, 1, nState, rect);
        // The item stands upright for bottom buttons; for top ones it is turned over in place so
        // that it hangs from the edge.
        if (nAlign == 0x2000)
        {
            CQVTPDrawManager dm(*pDC);
            dm.FlipRect(rect, FALSE);
        }
        return;
    }
    // Side buttons: the tab item is drawn lying down and turned a quarter to the side.
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap bmp;
    // Made from pDC, because a new memory DC holds a monochrome bitmap and a bitmap compatible
    // with it would have no colours. The sides are swapped: a button 20 wide and 80 high is drawn
    // as an item of 80 by 20.
    bmp.CreateCompatibleBitmap(pDC, rect.Height(), rect.Width());
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    DrawBackground(m_hThemeTab, &dcMem, 1, nState, CRect(0, 0, rect.Height(), rect.Width()));
    // Left: the item's bottom edge becomes the button's outer (left) edge, so it is mirrored.
    CQVTPDrawManager dm(*pDC);
    dm.CopyRotated(rect.left, rect.top, rect.right, rect.bottom, &dcMem, nAlign == 0x1000);
    // The bitmap is destroyed before the memory DC, as it was declared later, so it must be out of
    // the DC by then.
    dcMem.SelectObject(pOldBmp);
}
