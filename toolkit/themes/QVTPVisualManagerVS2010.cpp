// The VS2010 look: its fixed palette, the banded main-window background, the global bar
// colours it writes and its colour and metric answers.
#include "QVTPVisualManagerVS2010.h"

#include <afxframe.h>

#include "QVTPBaseTabWnd.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPWorkspace.h"
#include "QVTPPaintSupport.h"

// Holds the fixed palette of this look and the answers drawn from it. The constructor runs
// OnUpdateSystemColors, which lets the VS2008 layer work first, overwrites the colours, pens and
// brushes it fixes, and ends in UpdateOwnColors for the members of this class. With IsFullColor
// false it deletes three brushes instead, and other methods read a null handle there as the sign
// to use the base look. SetupBarGradientColors writes to the shared global data that G stands for.
// OnFillMainWindowBackground paints the banded gradient that the tab, splitter and auto-hide
// painters share.
#define G qvtpGlobalData

namespace
{
// Document tabs of the classic shapes: the ones whose margins and extra height this look sets.
BOOL IsPlainDocumentTabs(const CQVTPBaseTabWnd* pTabWnd)
{
    // The null test has to stay first because the calls after it dereference the pointer. Style
    // codes 6, 7 and 8 are not excluded here, unlike in IsPlainTabs of the painting code, so the
    // two tests are not interchangeable.
    return pTabWnd != NULL && pTabWnd->IsMDITab() && !pTabWnd->IsTransparent() && !pTabWnd->IsFlatTabs() &&
           !pTabWnd->IsStyleCode4() && !pTabWnd->IsStyleCode5();
}
} // namespace

CQVTPVisualManagerVS2010::CQVTPVisualManagerVS2010()
{
    // The colours get a defined value first because OnUpdateSystemColors may return early, at
    // reduced colours, before UpdateOwnColors has set them.
    ColorDockingCaptionActiveDark = ColorDockingCaptionActiveLight = ColorDockingCaptionActiveLower = 0;
    ColorLightFace = ColorMenuBarGradientDark = ColorMenuBarGradientLight = 0;
    ColorTabHotGradientDark = ColorTabHotGradientLight = 0;
    ColorComboBorder = ColorComboBorderDisabled = ColorComboItemArea = ColorEditDisabled = 0;
    ColorCaptionGradientDark = ColorCaptionGradientLight = 0;
    ColorGridSelectionTextFocused = ColorGridSelectionText = 0;
    ColorPopupMenuGradientLight = 0;
    ColorEditBackground = RGB(255, 255, 255);
    DrawGripperShadow = FALSE;
    ConnectMenuToParent = TRUE;
    // A call made in a constructor does not reach the override of a derived class, so a look
    // derived from this one has to run its own update from its own constructor.
    CQVTPVisualManagerVS2010::OnUpdateSystemColors();
}

CQVTPVisualManagerVS2010::~CQVTPVisualManagerVS2010()
{
    // Reloading the strip asks for the running theme: with the slot already emptied that
    // would make a new theme while this one dies, so this one stands in until the base
    // destructor empties the slot again.
    if (qvtpVisualManager == NULL && !IsPrivate)
        qvtpVisualManager = this;
    // Takes back the colour that UpdateOwnColors put into slot 3 of the menu glyphs, which would
    // otherwise outlive this theme.
    CQVTPMenuGlyphs::SetColor(3, (COLORREF)-1);
}

void CQVTPVisualManagerVS2010::OnUpdateSystemColors()
{
    // The base has to run first: it would overwrite the values set below, and ColorBarBackground,
    // read further down for BrushMenuButtonDroppedVS2005, is not assigned here.
    CQVTPVisualManagerVS2008::OnUpdateSystemColors();
    if (!IsFullColor())
    {
        // The painters that look for these brushes would keep painting the fixed palette in
        // high contrast or at a low depth: without them they fall back to the system colours.
        BrushDialogBackground.DeleteObject();
        BrushGridSelectionFocused.DeleteObject();
        BrushGridSelection.DeleteObject();
        // UpdateOwnColors is skipped as well, so after a switch from full colours its other
        // brushes, such as BrushLightFace, keep their last contents. A painter that uses them has
        // to ask IsFullColor itself.
        return;
    }

    // The lower layers' colours this look fixes.
    ColorHighlight = RGB(255, 239, 187);
    // A brush does not follow its colour member. Painters use both forms, so a changed colour
    // needs its Rebuild too, or gradients and solid fills drift apart.
    Rebuild(BrushHighlight, ColorHighlight);
    ColorHighlightPressed = RGB(255, 232, 166);
    Rebuild(BrushHighlightPressed, ColorHighlightPressed);
    ColorHighlightChecked = RGB(255, 232, 166);
    Rebuild(BrushHighlightChecked, ColorHighlightChecked);

    ColorHighlightMenuItem = RGB(255, 232, 166);
    ColorHighlightGradientLight = RGB(255, 250, 235);
    ColorHighlightGradientDark = RGB(255, 236, 181);
    // Both ends are equal, so the gradient of a pressed tab button comes out as one flat colour.
    // The toolbar and bar gradients below are made flat in the same way.
    ColorHighlightDnGradientDark = RGB(255, 250, 235);
    ColorHighlightDnGradientLight = RGB(255, 250, 235);

    ColorMenuLight = RGB(208, 215, 236);
    Rebuild(BrushMenuLight, ColorMenuLight);

    ColorMenuItemBorder = ColorAltButtonBorder = RGB(229, 195, 101);
    RebuildPen(PenMenuItemBorder, ColorMenuItemBorder);

    ColorToolBarGradientLight = ColorToolBarGradientDark = RGB(188, 199, 216);
    ColorToolBarGradientVertLight = ColorToolBarGradientVertDark = RGB(188, 199, 216);
    ColorBarGradientLight = ColorBarGradientDark = RGB(156, 170, 193);
    ColorCustomizeButtonGradientDark = ColorCustomizeButtonGradientLight = RGB(213, 220, 232);
    ColorToolBarBottomLine = RGB(213, 220, 232);

    Rebuild(BrushTabBackground, ColorToolBarGradientLight);
    Rebuild(BrushGridCaptionRow, ColorToolBarGradientLight);
    ColorToolbarDisabled = CQVTPDrawManager::MixColorsWeighted(ColorToolBarGradientDark, ColorToolBarGradientLight,
                                                               0.92, 1, 1);
    RebuildPen(PenToolBarBottomLine, ColorToolBarBottomLine);

    Rebuild(BrushMenuButtonDroppedVS2005, ColorBarBackground);
    Rebuild(BrushMenuItemCheckedVS2005, RGB(255, 252, 244));

    ColorSeparator = RGB(133, 145, 162);
    RebuildPen(PenSeparator, ColorSeparator);
    ColorMenuBorder = RGB(149, 149, 149);

    ColorGripperDot = RGB(96, 114, 140);
    ColorMenuSeparator = RGB(190, 195, 203);
    Rebuild(BrushMenuConnector, RGB(233, 236, 238));

    ColorCaptionBarGradientDark = RGB(62, 83, 120);
    ColorCaptionBarGradientLight = RGB(77, 96, 130);

    // Comes last and is reached at full colours only.
    UpdateOwnColors();
}

void CQVTPVisualManagerVS2010::UpdateOwnColors()
{
    // The 8 x 8 one-bit pattern, one 16-bit word per row: 0-bits take the DC's text colour,
    // 1-bits its background colour.
    static const WORD pattern[8] = {0xDD, 0xDD, 0x77, 0x77, 0xDD, 0xDD, 0x77, 0x77};
    // CreateBitmap reads a scan line as whole 16-bit words, so even an 8-pixel row takes a WORD.
    // An array of eight bytes would be read past its end.
    CBitmap bmp;
    bmp.CreateBitmap(8, 8, 1, 1, pattern);
    // This runs again on a colour change, and a CBrush that still owns a handle cannot take a new
    // one. The pattern brush does not need the bitmap afterwards, so bmp may go at the end of the
    // method.
    BrushMainBackground.DeleteObject();
    BrushMainBackground.CreatePatternBrush(&bmp);

    ColorDockingCaptionActiveDark = RGB(255, 243, 207);
    ColorDockingCaptionActiveLight = RGB(255, 251, 240);
    ColorDockingCaptionActiveLower = RGB(255, 236, 181);
    ColorLightFace = RGB(233, 236, 238);
    ColorPopupMenuGradientLight = RGB(233, 236, 238);
    Rebuild(BrushLightFace, ColorLightFace);
    Rebuild(BrushMenuFace, ColorPopupMenuGradientLight);
    Rebuild(BrushStatusBar, RGB(41, 57, 85));

    ColorMenuBarGradientDark = RGB(174, 185, 205);
    ColorMenuBarGradientLight = RGB(202, 211, 226);
    ColorTabHotGradientDark = RGB(76, 92, 116);
    ColorTabHotGradientLight = RGB(107, 117, 121);

    ColorComboBorder = RGB(133, 145, 162);
    ColorComboBorderDisabled = RGB(164, 173, 186);
    ColorComboItemArea = RGB(241, 243, 248);
    ColorEditDisabled = RGB(213, 220, 232);
    Rebuild(BrushEditDisabled, ColorEditDisabled);
    Rebuild(BrushWhite, RGB(255, 255, 255));

    ColorCaptionGradientDark = RGB(62, 83, 120);
    ColorCaptionGradientLight = RGB(77, 96, 130);
    // The toolbar light gradient colour of this look.
    Rebuild(BrushDialogBackground, RGB(188, 199, 216));

    CQVTPMenuGlyphs::SetColor(3, RGB(206, 212, 221));

    MenuSelectionColor = RGB(173, 195, 232);
    MenuSelectionColorLight = RGB(202, 213, 242);
    MenuSelectionTextColor = MenuSelectionTextColorLight = 0;
    ColorGridSelectionTextFocused = ColorGridSelectionText = 0;
    Rebuild(BrushGridSelectionFocused, MenuSelectionColor);
    Rebuild(BrushGridSelection, MenuSelectionColorLight);

    // Copied from the caption colours, so both assignments have to stay below the lines that set
    // those.
    ReportRowHighlightColor = ColorCaptionGradientDark;
    Rebuild(BrushAutoHideButton, RGB(75, 94, 129));
    RibbonMainButtonColor = ColorCaptionGradientLight;

    // Roles only the VS2012 look gives values of its own.
    ColorEditBackground = RGB(255, 255, 255);
    // These three brushes take the global colours as they stand at this moment. A later change of
    // G.ColorWindow or G.ColorBarFace shows in them after the next update.
    Rebuild(BrushWindowBackground, G.ColorWindow);
    Rebuild(BrushPanel, G.ColorBarFace);
    Rebuild(BrushFace, G.ColorBarFace);
}

void CQVTPVisualManagerVS2010::SetupBarGradientColors()
{
    // The fallback goes straight to the 2003 layer and passes over the ones between.
    if (!IsFullColor())
    {
        CQVTPVisualManager2003::SetupBarGradientColors();
        return;
    }
    // These are members of the shared global data, so code outside this theme that reads them sees
    // the change. The bar face brush is rebuilt below to stay equal to its colour.
    G.ColorBarFace = RGB(240, 240, 240);
    G.ColorBarShadow = RGB(160, 160, 160);
    G.ColorBarHilite = RGB(255, 255, 255);
    G.ColorBarDkShadow = RGB(120, 120, 120);
    G.ColorBarLight = RGB(245, 245, 245);
    Rebuild(G.BrushBarFace, G.ColorBarFace);
}

// ---- main-window background ------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2010::MainBackgroundBandColor(int i)
{
    // Integer blend whose weights add up to 64, so the shift by 6 divides by their sum. Band 0
    // gives (73, 100, 143), band 32 gives (52, 72, 104) and band 63 gives (32, 44, 66). The index
    // has to lie between 0 and 64.
    return RGB((73 * (64 - i) + 32 * i) >> 6, (100 * (64 - i) + 44 * i) >> 6, (143 * (64 - i) + 65 * i) >> 6);
}

void CQVTPVisualManagerVS2010::OnFillMainWindowBackground(CDC* pDC, CRect rect, CWnd* pWnd)
{
    if (pDC == NULL || rect.IsRectEmpty())
        return;

    // The DC comes back with its own clip region and colours.
    const int nSaved = pDC->SaveDC();
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rect);
    // The bands are laid out over the height of the whole gradient. RGN_AND narrows the clip to
    // the requested rectangle and keeps a clip that the caller had already set.
    pDC->SelectClipRgn(&rgn, RGN_AND);

    int nTop = rect.top;
    int nBottom = rect.bottom;
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
    {
        CFrameWnd* pFrame = QVTPTopFrameOf(pWnd);
        if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        {
            CRect rectFrame;
            pFrame->GetClientRect(rectFrame);
            pFrame->ClientToScreen(rectFrame);
            pWnd->ScreenToClient(rectFrame);
            // The gradient hangs from the top of the frame's client area, expressed in the
            // coordinates of pWnd, so neighbouring windows paint parts of one picture. A window
            // 100 pixels below that top gets nTop = -100. The length comes from the virtual
            // screen, so resizing the frame does not move the bands. Without a window or frame the
            // gradient spans the rectangle itself.
            nTop = rectFrame.top;
            nBottom = nTop + G.VirtualScreenRect.Height() + 10;
        }
    }

    const int nHeight = nBottom - nTop;
    // One pattern brush serves the 64 bands: this colour stays fixed, while the background colour
    // changes from band to band.
    pDC->SetTextColor(RGB(54, 73, 105));
    for (int i = 0; i < 64; i++)
    {
        // Bands count upwards from the bottom, and neighbours share an edge from the same formula,
        // so rounding leaves no gap. With nBottom and nHeight at 1000, band 0 covers 985 to 1000
        // and band 1 covers 969 to 985; band 63 ends exactly at 0.
        CRect rectBand(rect.left, nBottom - (((i + 1) * nHeight) >> 6), rect.right, nBottom - ((i * nHeight) >> 6));
        // A gradient lower than 64 pixels yields bands without height. Those are skipped together
        // with the ones outside the requested rectangle.
        if (rectBand.top >= rectBand.bottom || rectBand.bottom <= rect.top || rectBand.top >= rect.bottom)
            continue;
        pDC->SetBkColor(MainBackgroundBandColor(i));
        pDC->FillRect(rectBand, &BrushMainBackground);
    }
    pDC->RestoreDC(nSaved);
}

// ---- colour and metric answers ----------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2010::GetDisabledTextColor()
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2008::GetDisabledTextColor();
    return RGB(140, 140, 140);
}

void CQVTPVisualManagerVS2010::GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkFace, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    // The base fills the whole set of outputs first; below, just the face colour and its brush are
    // replaced. The brush stays owned by this object, so the caller must not delete it.
    CQVTPVisualManagerVS2008::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkFace,
                                                clrLight, pbrFace, pbrBlack);
    if (IsFullColor() && pTabWnd != NULL && !pTabWnd->IsTransparent() && !pTabWnd->IsFlatTabs() &&
        BrushMainBackground.GetSafeHandle() != NULL)
    {
        clrFace = clrBlack;
        pbrFace = &BrushMainBackground;
    }
}

int CQVTPVisualManagerVS2010::GetTabHorzMargin(const CQVTPBaseTabWnd* pTabWnd)
{
    // The same border size plus one serves as the band thickness in OnDrawTabsFrameBorder. A
    // border size of 1 gives a margin of 2.
    return IsPlainDocumentTabs(pTabWnd) ? pTabWnd->GetTabBorderSize() + 1 : 0;
}

int CQVTPVisualManagerVS2010::GetTabExtraHeight(const CQVTPBaseTabWnd* pTabWnd)
{
    // With a text margin of 5 this adds 8 pixels.
    return IsPlainDocumentTabs(pTabWnd) ? 2 * G.TextMargin - 2 : 0;
}

int CQVTPVisualManagerVS2010::GetTabsMargin(const CQVTPBaseTabWnd* pTabWnd, BOOL bHighlighted)
{
    // Unlike the two metrics above, this one depends on full colours and also covers tabs that are
    // not document tabs.
    if (!IsFullColor() || pTabWnd == NULL || pTabWnd->IsTransparent() || pTabWnd->IsStyleCode8() || bHighlighted)
        return -1;
    return 3;
}

COLORREF CQVTPVisualManagerVS2010::GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected, BOOL bFocused,
                                                           BOOL bDisabled)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2008::GetTreeControlFillColor(pTreeCtrl, bSelected, bFocused, bDisabled);
    if (!bSelected)
        return (COLORREF)-1;
    // The fill depends on selection and focus; bDisabled has no influence at full colours.
    // GetTreeControlTextColor returns its own colour for the same selected rows, so the two have
    // to be changed together.
    return bFocused ? ColorHighlightGradientDark : G.ColorBarShadow;
}

COLORREF CQVTPVisualManagerVS2010::GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected, BOOL bFocused,
                                                           BOOL bDisabled)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2008::GetTreeControlTextColor(pTreeCtrl, bSelected, bFocused, bDisabled);
    return bSelected ? G.ColorBarText : (COLORREF)-1;
}

COLORREF CQVTPVisualManagerVS2010::GetAutoHideButtonTextColor(CQVTPAutoHideButton* pButton)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2008::GetAutoHideButtonTextColor(pButton);
    return RGB(255, 255, 255);
}

COLORREF CQVTPVisualManagerVS2010::GetGridTreeLineColor() { return G.ColorBarDkShadow; }

COLORREF CQVTPVisualManagerVS2010::GetGridLeftOffsetColor(CQVTPGridCtrl*) { return ColorLightFace; }

CBrush& CQVTPVisualManagerVS2010::GetDlgBackBrush(CWnd* pDlg)
{
    // Tests the handle and not the colour mode: the brush is deleted at reduced colours, and
    // OnFillDialog relies on the same sign.
    if (BrushDialogBackground.GetSafeHandle() != NULL)
        return BrushDialogBackground;
    return CQVTPVisualManagerVS2008::GetDlgBackBrush(pDlg);
}

COLORREF CQVTPVisualManagerVS2010::GetRibbonMainPanelTextColor(CObject* pOwner)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2008::GetRibbonMainPanelTextColor(pOwner);
    return RGB(255, 255, 255);
}

// Agrees with OnDrawListBoxFrame, which draws nothing at reduced colours.
BOOL CQVTPVisualManagerVS2010::IsOwnerDrawListBoxFrame(CWnd*) { return IsFullColor(); }
