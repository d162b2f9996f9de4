// The base theme's painting of tabs, message and outlook bars, headers, lists, the tasks
// pane, item lists, planner, grid, ribbon, frames, dialogs, generic fills and tooltips.
// Painters that read component state the components do not declare yet draw their
// plain face only.
#include "QVTPVisualManager.h"

#include <cmath>
#include <algorithm>
#include <vector>

#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPCaptionBar.h"
#include "QVTPDrawManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGridCtrl.h"
#include "QVTPHeaderCtrl.h"
#include "QVTPItemList.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPaintSupport.h"
#include "QVTPPlannerView.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPSlider.h"
#include "QVTPStatic.h"
#include "QVTPTooltipSettings.h"

using std::max;
using std::min;

// Being a macro, this replaces every stand-alone token G from here on, so no variable, parameter
// or template argument further down can be named G. Colours, brushes and flags are read through it
// at the moment of painting, and the brushes and pens it hands out are shared, so a painter
// selects them but must not delete them.
#define G qvtpGlobalData

namespace
{
// One-colour fill used by many of the painters below. CDC::FillSolidRect works by setting the DC's
// background colour and leaves that colour behind, which would later show up behind opaque text or
// in pattern brushes. The colour found on entry is therefore read before the fill and set again
// after it, so a caller can mix Fill with text output.
void Fill(CDC* pDC, const CRect& rect, COLORREF clr)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}
} // namespace

// ---- secondary texts, message bar, outlook bar -------------------------------------------------

COLORREF CQVTPVisualManager::GetDisabledTextColor() { return G.ColorGrayText; }
COLORREF CQVTPVisualManager::GetEditPromptColor() { return G.ColorLightGrayText; }
COLORREF CQVTPVisualManager::GetCaptionGradientColor(BOOL /*bActive*/)
{
    return G.ColorActiveCaptionGradient;
}

// The button is drawn as an ordinary caption button with all four flags FALSE and -1 as the last
// argument. No state travels through the arguments, so whatever depends on the button's state has
// to be taken from pButton by OnDrawCaptionButton.
void CQVTPVisualManager::OnDrawDockingScrollButton(CDC* pDC, CQVTPCaptionButton* pButton)
{
    OnDrawCaptionButton(pDC, pButton, FALSE, FALSE, FALSE, FALSE, -1);
}

// High contrast is decided first and ignores the mode. Otherwise a bar in message mode takes the
// system's tooltip text colour, and any other bar, a null one included, takes the window
// background colour as its text colour.
COLORREF CQVTPVisualManager::GetCaptionBarTextColor(CQVTPCaptionBar* pBar)
{
    if (G.InHighContrast())
        return G.ColorBarText;
    return pBar != NULL && pBar->IsMessageBarMode() ? ::GetSysColor(COLOR_INFOTEXT) : G.ColorWindow;
}

// A bar without a colour of its own, marked by -1, and a null bar get the system tooltip
// background with two nested frames. The outer one has shadow at top left, the inner one has
// highlight there, and the two together read as a raised ridge or groove line. A bar with a colour
// gets a flat fill and one frame line in the same colour scaled to 80.
void CQVTPVisualManager::OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const COLORREF clrBar = pBar != NULL ? pBar->m_clrBarBackground : (COLORREF)-1;
    if (clrBar == (COLORREF)-1)
    {
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_INFOBK)));
        pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
        return;
    }
    Fill(pDC, rect, clrBar);
    const COLORREF clrFrame = CQVTPDrawManager::ScaleColor(clrBar, 80);
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

// The value -1 for clrBarBorder selects the plain bar face. The whole rectangle is filled, not
// just its edge, so this has to run before anything inside the border is painted. The raised edge
// is added unless a flat border is asked for.
void CQVTPVisualManager::OnDrawCaptionBarBorder(CDC* pDC, CQVTPCaptionBar* /*pBar*/, CRect rect, COLORREF clrBarBorder,
                                                BOOL bFlatBorder)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (clrBarBorder != (COLORREF)-1)
        Fill(pDC, rect, clrBarBorder);
    else
        pDC->FillRect(rect, &G.BrushBarFace);
    if (!bFlatBorder)
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
}

// Outside message mode nothing is painted and -1 is returned, so the bar's own background stays
// visible under the button. In message mode the button gets the bar face, and the returned value
// is the text colour that goes with it.
COLORREF CQVTPVisualManager::OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL, BOOL,
                                                    BOOL bIsDisabled, BOOL, BOOL)
{
    if (pBar == NULL || !pBar->IsMessageBarMode())
        return (COLORREF)-1;
    pDC->FillRect(rect, &G.BrushBarFace);
    return bIsDisabled ? G.ColorGrayText : G.ColorBarText;
}

// Pressed is tested first and gives the sunken edge. A message bar's buttons are framed as raised
// even at rest, while the buttons of other bars show an edge just while highlighted or pressed.
void CQVTPVisualManager::OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                                      BOOL bIsHighlighted, BOOL, BOOL, BOOL)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (bIsPressed)
        pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarHilite);
    else if ((pBar != NULL && pBar->IsMessageBarMode()) || bIsHighlighted)
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarDkShadow);
}

void CQVTPVisualManager::OnDrawCaptionBarInfoArea(CDC* pDC, CQVTPCaptionBar* /*pBar*/, CRect rect, BOOL, BOOL,
                                                  COLORREF clrBack)
{
    // The colour variant of the close glyph is chosen from clrBack, the colour the glyph will lie
    // on, so the caller has to pass the colour it really painted there.
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdClose, rect, CQVTPMenuGlyphs::GetStateForBackground(clrBack, TRUE));
}

// The text colour goes out twice, through clrText and as the return value, and both must stay
// equal because a caller may use either of them.
COLORREF CQVTPVisualManager::OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL, BOOL, COLORREF& clrText)
{
    pDC->FillRect(rect, &G.BrushBarFace);
    clrText = G.ColorBarText;
    return G.ColorBarText;
}

// There are three looks. Highlighted and pressed together give a sunken edge two lines deep,
// neither gives a single raised line, and just one of them gives a raised edge two lines deep. The
// rectangle is passed by reference and comes back as the room left inside: a button of 0 to 20
// returns as 1 to 19 at rest and as 2 to 18 in the two deeper looks.
void CQVTPVisualManager::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (bIsHighlighted && bIsPressed)
    {
        pDC->Draw3dRect(rectBtn, G.ColorBarDkShadow, G.ColorBarFace);
        rectBtn.DeflateRect(1, 1);
        pDC->Draw3dRect(rectBtn, G.ColorBarShadow, G.ColorBarHilite);
    }
    else if (!bIsHighlighted && !bIsPressed)
        pDC->Draw3dRect(rectBtn, G.ColorBarHilite, G.ColorBarShadow);
    else
    {
        pDC->Draw3dRect(rectBtn, G.ColorBarFace, G.ColorBarDkShadow);
        rectBtn.DeflateRect(1, 1);
        pDC->Draw3dRect(rectBtn, G.ColorBarHilite, G.ColorBarShadow);
    }
    // This last step takes off the line drawn most recently. The two-line looks have already been
    // deflated once between their lines, so they lose two pixels a side in total.
    rectBtn.DeflateRect(1, 1);
}

void CQVTPVisualManager::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillRect(rectSplitter, &G.BrushBarFace);
    pDC->Draw3dRect(rectSplitter, G.ColorBarHilite, G.ColorBarShadow);
}

// Fill and text colour are chosen as a pair. High contrast uses the bar face with bar text, since
// the shadow and highlight colours used otherwise are not meant as a text pair there. clrText is
// an output, and the value passed in is not read.
void CQVTPVisualManager::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    if (G.InHighContrast())
    {
        pDC->FillRect(rectCaption, &G.BrushBarFace);
        clrText = G.ColorBarText;
        return;
    }
    Fill(pDC, rectCaption, G.ColorBarShadow);
    clrText = G.ColorBarHilite;
}

void CQVTPVisualManager::OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rectFrame, G.ColorBarShadow, G.ColorBarShadow);
}

// ---- tabs --------------------------------------------------------------------------------------

void CQVTPVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* /*pTabWnd*/)
{
    pDC->FillRect(rect, &G.BrushBarFace);
}

namespace
{
// Points of a shape given for tabs at the top, turned upside down inside rect for tabs at
// the bottom.
void MirrorForLocation(std::vector<POINT>& pts, const CRect& rect, const CQVTPBaseTabWnd* pTabWnd)
{
    if (pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP)
        return;
    // Adding the two edges and subtracting y reflects a point about the middle of the rectangle.
    // With top 10 and bottom 30, y 10 becomes 30 and y 12 becomes 28. The x values and the order
    // of the points are kept, so code that indexes the points works the same for either location.
    for (POINT& pt : pts)
        pt.y = rect.top + rect.bottom - pt.y;
}
} // namespace

// Draws a trapezium whose slanted sides are half the strip height wide, and returns the rectangle
// between the slants for the label. With a strip height of 20 and a top tab from x 100 to 180, the
// far edge runs from 110 to 170 and the returned rectangle is 110 to 170 as well. The outline, and
// the fill unless the tab's own colour is used, come from the pen and brush the caller has
// selected in the DC.
CRect CQVTPVisualManager::DrawFlatTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd)
{
    const int h = pTabWnd->GetTabsHeight() / 2;
    POINT pts[4];
    if (pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP)
    {
        pts[0] = {rectTab.left + h, rectTab.top + 1};
        pts[1] = {rectTab.left, rectTab.bottom};
        pts[2] = {rectTab.right, rectTab.bottom};
        pts[3] = {rectTab.right - h, rectTab.top + 1};
    }
    else
    {
        pts[0] = {rectTab.left, rectTab.top};
        pts[1] = {rectTab.left + h, rectTab.bottom - 1};
        pts[2] = {rectTab.right - h, rectTab.bottom - 1};
        pts[3] = {rectTab.right, rectTab.top};
    }
    const COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
    CBrush brTab;
    CBrush* pOldBrush = NULL;
    // Just an inactive tab is filled with its own colour. An active tab keeps the brush already
    // selected, even when it has a colour.
    if (!bIsActive && clrTab != (COLORREF)-1)
    {
        brTab.CreateSolidBrush(clrTab);
        pOldBrush = pDC->SelectObject(&brTab);
    }
    pDC->Polygon(pts, 4);
    // The caller's brush goes back before brTab is destroyed at the end of the method, because GDI
    // does not free a brush that is still selected in a DC.
    if (pOldBrush != NULL)
        pDC->SelectObject(pOldBrush);
    rectTab.DeflateRect(h, 0);
    return rectTab;
}

// Builds the outline row by row, uses it as a clip so that OnFillTab can fill a plain rectangle,
// and then frames the same region with a one-pixel edge. The fill goes through OnFillTab so that a
// change made there reaches these tabs too. The returned rectangle is two pixels narrower on each
// side and is what OnDrawTab hands on for the label.
CRect CQVTPVisualManager::DrawRoundedTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CQVTPBaseTabWnd* pTabWnd)
{
    // Down the sides from the far corners: one pixel in every two rows while more than 4 rows
    // remain, then one per row; the near corners cut by 2.
    std::vector<POINT> left, right;
    int inset = 0;
    for (int y = rectTab.top, row = 0; y < rectTab.bottom; y++, row++)
    {
        // inset counts half pixels, since inset / 2 is what moves the edge. For a tab 20 rows
        // high, rows 0 to 15 have more than 4 rows remaining and add one on each odd row, which
        // makes 8. The last four rows add one each and bring it to 12, so the edge ends 6 pixels
        // in.
        const int remaining = rectTab.bottom - y;
        if (remaining > 4 ? row % 2 == 1 : true)
            inset++;
        left.push_back({rectTab.left + inset / 2, y});
        // The right edge mirrors the left one. The extra 1 is there because rectTab.right lies
        // just outside the tab.
        right.push_back({rectTab.right - 1 - inset / 2, y});
    }
    std::vector<POINT> pts;
    for (const POINT& pt : left)
        pts.push_back(pt);
    pts.push_back({rectTab.left + 2 + inset / 2, rectTab.bottom});
    pts.push_back({rectTab.right - 3 - inset / 2, rectTab.bottom});
    // The right side was collected from top to bottom. It is walked backwards so that the polygon
    // runs down the left, across and up the right. Appending it in forward order would make the
    // outline cross itself.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        pts.push_back(*it);
    // The points must be mirrored before the region is made, because both the clip and the frame
    // are taken from that region.
    MirrorForLocation(pts, rectTab, pTabWnd);
    CRgn rgn;
    rgn.CreatePolygonRgn(pts.data(), (int)pts.size(), WINDING);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    const COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
    CBrush br(clrTab != (COLORREF)-1 ? clrTab : qvtpGlobalData.ColorBtnFace);
    OnFillTab(pDC, rectTab, &br, iTab, bIsActive, pTabWnd);
    pDC->SelectClipRgn(NULL);
    CBrush brEdge(G.ColorBarShadow);
    pDC->FrameRgn(&rgn, &brEdge, 1, 1);
    rectTab.DeflateRect(2, 0);
    return rectTab;
}

// Draws the one-note and the plain tab shapes and reports whether anything was drawn. On FALSE
// OnDrawTab stops, so no label appears without its tab. On TRUE rectTab may have been changed: for
// the one-note styles it is cut down to the part where the icon and the label fit.
BOOL CQVTPVisualManager::DrawClassicTab(CDC* pDC, CRect& rectTab, int iTab, BOOL bIsActive,
                                        const CQVTPBaseTabWnd* pTabWnd)
{
    CRect rectStrip;
    pTabWnd->GetTabsRect(rectStrip);
    CRect rectVisible;
    // The test needs a strip rectangle and is skipped while that is empty. With a strip from 0 to
    // 300, a tab from 292 to 372 has 8 visible pixels and is left out, while one from 280 to 360
    // has 20 and is drawn.
    if (!rectStrip.IsRectEmpty() && (!rectVisible.IntersectRect(rectTab, rectStrip) || rectVisible.Width() <= 10))
        return FALSE; // almost scrolled out: nothing at all
    const BOOL bTop = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP;
    const BOOL bOneNote = pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode5();
    // The slanted leading edge reaches back over the tab before it. It is therefore kept from the
    // first tab in order, which has none before it, from the active tab and from style 5, and
    // these get an upright leading edge.
    const BOOL bSlantLeft = bOneNote && !pTabWnd->IsFirstInTabOrder(iTab) && !bIsActive && !pTabWnd->IsStyleCode5();
    const COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
    const int h = rectTab.Height();

    // The one-note shape, given for tabs at the top: its far edge is the top.
    std::vector<POINT> shape;
    if (bOneNote)
    {
        const int slant = bSlantLeft ? h : 0;
        // The points run from the leading page corner over the far edge to the trailing page
        // corner. Later code counts on this order: points 0 to 4 form the light line, and points 4
        // to 5 the dark trailing edge.
        shape = {{rectTab.left - slant, rectTab.bottom}, {rectTab.left + 2, rectTab.top + 2}, {rectTab.left + 4, rectTab.top},
                 {rectTab.right - 2, rectTab.top},        {rectTab.right, rectTab.top + 2},  {rectTab.right, rectTab.bottom}};
        // With a slant the two upper points are placed from the foot of the slant. For a left edge
        // of 100 and a height of 20 the foot is at 80, the next point at 98 and the far edge
        // starts at 100. Without a slant the same three points are at 100, 102 and 104.
        if (slant > 0)
            shape[1].x = shape[0].x + h - 2, shape[2].x = shape[0].x + h;
        MirrorForLocation(shape, rectTab, pTabWnd);
    }

    // A plain tab without its own colour is filled just when FillTabs is set and it is inactive.
    // In the other cases the strip's background shows through it. One-note tabs are filled in
    // every case, because they overlap their neighbours and must cover them.
    const BOOL bFill = clrTab != (COLORREF)-1 || bOneNote || (FillTabs && !bIsActive);
    if (bFill)
    {
        CBrush br(clrTab != (COLORREF)-1 ? clrTab : G.ColorBtnFace);
        if (bOneNote)
        {
            CRgn rgn;
            rgn.CreatePolygonRgn(shape.data(), (int)shape.size(), WINDING);
            // The fill is confined to the strip as well as to the shape, so a tab that is partly
            // scrolled out does not paint beyond the strip's ends.
            if (!rectStrip.IsRectEmpty())
            {
                CRgn rgnStrip;
                rgnStrip.CreateRectRgnIndirect(rectStrip);
                rgn.CombineRgn(&rgn, &rgnStrip, RGN_AND);
            }
            pDC->SelectClipRgn(&rgn, RGN_AND);
            OnFillTab(pDC, rectTab, &br, iTab, bIsActive, pTabWnd);
            pDC->SelectClipRgn(NULL);
        }
        else
        {
            CRect rectFill = rectTab;
            // The fill leaves one column free at each side for the edge lines and one row free on
            // the side of the page, which is the bottom for tabs at the top and the top for the
            // others.
            rectFill.DeflateRect(1, 0);
            if (bTop)
                rectFill.bottom--;
            else
                rectFill.top++;
            OnFillTab(pDC, rectFill, &br, iTab, bIsActive, pTabWnd);
        }
    }

    // In a dark theme the three edge colours change roles: the line called light takes the dark
    // shadow colour, and the one called dark takes the highlight. The drawing code below can then
    // use the pens by role without asking for the theme again.
    const BOOL bDark = IsDarkTheme();
    COLORREF clrLight = bDark ? G.ColorBarDkShadow : G.ColorBarHilite;
    COLORREF clrShadow = bDark ? G.ColorBarLight : G.ColorBarShadow;
    COLORREF clrDark = bDark ? G.ColorBarHilite : G.ColorBarDkShadow;
    // An inactive tab with its own colour gets edges derived from that colour, scaled to 120 for
    // the light line and 95 for the dark one. With a palette of 8 bits or fewer, or in high
    // contrast, the standard edge colours stay.
    if (!bIsActive && clrTab != (COLORREF)-1 && G.BitsPerPixel > 8 && !G.InHighContrast())
    {
        clrLight = CQVTPDrawManager::ScaleColor(clrTab, 120);
        clrShadow = clrTab;
        clrDark = CQVTPDrawManager::ScaleColor(clrTab, 95);
    }
    CPen penLight(PS_SOLID, 1, clrLight), penShadow(PS_SOLID, 1, clrShadow), penDark(PS_SOLID, 1, clrDark);
    // The pen found here is the caller's own. Later selections ignore their return value, so
    // pOldPen has to come from this first call and must be put back before the three local pens
    // are destroyed.
    CPen* pOldPen = pDC->SelectObject(&penLight);
    if (bOneNote)
    {
        // Leading edges light, the trailing edge dark; the part behind the next tab stays open.
        pDC->Polyline(shape.data(), 5);
        pDC->SelectObject(&penDark);
        pDC->MoveTo(shape[4]);
        pDC->LineTo(shape[5]);
    }
    else
    {
        // The plain shape: cut far corners, given for tabs at the top.
        std::vector<POINT> pts = {{rectTab.left, rectTab.bottom}, {rectTab.left, rectTab.top + 2},
                                  {rectTab.left + 2, rectTab.top}, {rectTab.right - 3, rectTab.top},
                                  {rectTab.right - 1, rectTab.top + 2}, {rectTab.right - 1, rectTab.bottom}};
        MirrorForLocation(pts, rectTab, pTabWnd);
        // Four points give the leading edge, the cut corner and the far edge in the light pen. The
        // second cut corner and the trailing edge follow in the dark pen, starting at the point
        // where the light line ended.
        pDC->Polyline(pts.data(), 4);
        pDC->SelectObject(&penDark);
        pDC->MoveTo(pts[3]);
        pDC->LineTo(pts[4]);
        pDC->LineTo(pts[5]);
        // The optional depth line runs one pixel inside the trailing edge. For tabs at the bottom
        // the far edge is a dark-side edge too, so it gets a second line one pixel above it.
        if (Tab3DEdge)
        {
            pDC->SelectObject(&penShadow);
            pDC->MoveTo(pts[4].x - 1, pts[4].y);
            pDC->LineTo(pts[5].x - 1, pts[5].y);
            if (!bTop)
            {
                pDC->MoveTo(pts[2].x, pts[2].y - 1);
                pDC->LineTo(pts[3].x, pts[3].y - 1);
            }
        }
    }
    pDC->SelectObject(pOldPen);

    if (bIsActive)
    {
        // The strip along the page edge merges the tab with the page.
        const COLORREF clrMerge = clrTab != (COLORREF)-1 ? clrTab : bOneNote ? G.ColorWindow : G.ColorBarFace;
        // The strip is two rows high and lies on the page side. It is painted after the edges, so
        // that it covers what was drawn there, and it stays one pixel away from each side so that
        // the upright edges remain whole.
        const CRect rectMerge(rectTab.left + 1, bTop ? rectTab.bottom - 2 : rectTab.top, rectTab.right - 1,
                              bTop ? rectTab.bottom : rectTab.top + 2);
        Fill(pDC, rectMerge, clrMerge);
    }
    // This makes the label rectangle for the one-note shapes. The left side moves in by the tab
    // height to clear the slant, or by three quarters of it for the active tab of style 5. With a
    // height of 20 that is 20 or 15 pixels. An active style 5 tab with an icon is then shifted as
    // a whole by the image margin.
    if (bOneNote)
    {
        const BOOL bActive5 = bIsActive && pTabWnd->IsStyleCode5();
        const int margin = CQVTPBaseTabWnd::TabImageMargin;
        rectTab.left += bActive5 ? h * 3 / 4 : h;
        rectTab.right -= bActive5 ? margin * 3 / 4 : margin;
        if (bActive5 && (pTabWnd->GetTabIcon(iTab) >= 0 || pTabWnd->GetTabHicon(iTab) != NULL))
            rectTab.OffsetRect(margin, 0);
        // The label may not run past the visible strip. Two pixels are kept free at its end even
        // when the tab itself goes on beyond it.
        if (!rectStrip.IsRectEmpty())
            rectTab.right = min(rectTab.right, rectStrip.right - 2);
    }
    return TRUE;
}

// Draws one tab in two stages. First the shape is painted by the painter for the style, which also
// determines the rectangle left for the contents, then OnDrawTabContent puts the strip, icon and
// label there under a clip. Style 8 has no shape, so its contents get the full tab rectangle.
void CQVTPVisualManager::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd)
{
    if (pTabWnd == NULL)
        return;
    if (!pTabWnd->IsStyleCode8())
    {
        if (pTabWnd->IsFlatTabs())
            rectTab = DrawFlatTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        else if (pTabWnd->IsStyleCode6or7())
            rectTab = DrawRoundedTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        else if (!DrawClassicTab(pDC, rectTab, iTab, bIsActive, pTabWnd))
            return;
    }
    const COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    const COLORREF clrOld = pDC->GetTextColor();
    // The tab's own text colour is set in the DC while the contents are asked for with -1. Flat
    // tabs draw their label straight with this DC colour. The other styles replace it when
    // GetTabTextColor gives a colour, and otherwise this one stays in effect.
    if (clrText != (COLORREF)-1)
        pDC->SetTextColor(clrText);
    // The clip keeps a long label or a large icon inside the content rectangle. It is taken off as
    // a whole afterwards, so what is drawn next is not limited by it.
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectTab);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    // Holds the index of the tab whose contents are being drawn, so code called from within
    // OnDrawTabContent can find out which tab it is. It must be back at -1 afterwards, the value
    // that means no tab is being drawn.
    DrawingTabIndex = iTab;
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, (COLORREF)-1);
    DrawingTabIndex = -1;
    pDC->SelectClipRgn(NULL);
    pDC->SetTextColor(clrOld);
}

// Fills a tab's face inside whatever clip the shape painter has set. Style 8 tabs have no face and
// are left alone. A null brush means the bar face.
void CQVTPVisualManager::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                   const CQVTPBaseTabWnd* pTabWnd)
{
    if (pTabWnd != NULL && pTabWnd->IsStyleCode8())
        return;
    const BOOL bShaped = pTabWnd != NULL && (pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode5() ||
                                             pTabWnd->IsStyleCode6or7());
    // An active tab of a shaped style without its own colour takes the window brush instead of
    // pbrFill, so that it matches the page. In high contrast the brush passed in is used. bShaped
    // is TRUE just for a non-null window, which is why pTabWnd can be used right after it.
    if (bIsActive && bShaped && pTabWnd->GetTabBkColor(iTab) == (COLORREF)-1 && !G.InHighContrast())
        pDC->FillRect(rectFill, &G.BrushWindow);
    else
        pDC->FillRect(rectFill, pbrFill != NULL ? pbrFill : &G.BrushBarFace);
}

// Draws the parts of a tab from the outside in, and each part first takes its room away from
// rectTab: the colour strip, then the close button, then the icon, and the label gets the rest. A
// new element has to follow the same pattern, or the label will run beneath it.
void CQVTPVisualManager::OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                          const CQVTPBaseTabWnd* pTabWnd, COLORREF clrText)
{
    if (pTabWnd == NULL)
        return;
    const BOOL bTop = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP;
    const COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
    if (pTabWnd->IsStyleCode8() && clrTab != (COLORREF)-1)
    {
        // A sixth of the tab's height, but at least 3 pixels: a height of 24 gives a strip of 4,
        // while a height of 15 would give 2 and is raised to 3. The strip lies on the page side of
        // the tab.
        const int n = max(3, rectTab.Height() / 6);
        const CRect rectStrip(rectTab.left + 2, bTop ? rectTab.bottom - n : rectTab.top, rectTab.right - 2,
                              bTop ? rectTab.bottom : rectTab.top + n);
        Fill(pDC, rectStrip, clrTab);
        if (bTop)
            rectTab.bottom -= n;
        else
            rectTab.top += n;
    }
    if (pTabWnd->HasTabCloseButton())
    {
        const CRect rectClose = pTabWnd->GetTabCloseRect(iTab);
        if (!rectClose.IsRectEmpty())
        {
            // The label's room ends where the close button begins. The button is drawn in its
            // resting state here, because this method is not told whether the mouse is over it.
            rectTab.right = rectClose.left;
            OnDrawTabCloseButton(pDC, pTabWnd, rectClose, bIsActive, FALSE, FALSE);
        }
    }
    CString strLabel;
    pTabWnd->GetTabLabel(iTab, strLabel);
    if (pTabWnd->IsLabelUpperCase())
        strLabel.MakeUpper();
    // Without DT_NOPREFIX an ampersand in a label is taken as the mark for an underlined letter
    // and is not shown itself.
    const UINT uiPrefix = pTabWnd->IsLabelNoPrefix() ? DT_NOPREFIX : 0;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Flat tabs show just a centred label, with no icon and no ellipsis, and they use the text
    // colour already set in the DC.
    if (pTabWnd->IsFlatTabs())
    {
        pDC->DrawText(strLabel, rectTab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | uiPrefix);
        pDC->SetBkMode(nOldMode);
        return;
    }
    const HICON hIcon = pTabWnd->GetTabDisplayIcon(iTab);
    const CSize sizeImage = pTabWnd->GetImageSize();
    const int cxImage = pTabWnd->HasTabImage(iTab) ? sizeImage.cx : 0;
    const int margin = CQVTPBaseTabWnd::TabImageMargin;
    // A tab that cannot hold its image and a margin on each side shows neither icon nor label. The
    // colour strip and the close button have been drawn by then. The background mode must be put
    // back on this path too.
    if (rectTab.Width() < cxImage + 2 * margin)
    {
        pDC->SetBkMode(nOldMode);
        return;
    }
    // The image begins 4 pixels in and the text begins 6 pixels plus the image width in. A
    // 16-pixel image thus covers 4 to 20 and the text starts at 22, and without an image the text
    // starts at 6.
    const CPoint ptImage(rectTab.left + 4, rectTab.top + (rectTab.Height() - sizeImage.cy) / 2);
    // An icon handle takes precedence over the image list. The list is used just when the tab
    // reports an image and has no icon handle.
    if (hIcon != NULL)
        ::DrawIconEx(pDC->GetSafeHdc(), ptImage.x, ptImage.y, hIcon, sizeImage.cx, sizeImage.cy, 0, NULL, DI_NORMAL);
    else if (cxImage > 0)
        ::ImageList_Draw(pTabWnd->GetImageList(), pTabWnd->GetTabIcon(iTab), pDC->GetSafeHdc(), ptImage.x,
                         ptImage.y, ILD_TRANSPARENT);
    CRect rectText = rectTab;
    rectText.left += cxImage + 6;
    if (rectText.Width() < 2 * cxImage && !pTabWnd->IsStyleCode6or7())
        rectText.right -= 3;
    // The value -1 asks for the theme's colour for this tab. If the theme answers -1 too, the text
    // colour in the DC is left as the caller set it.
    if (clrText == (COLORREF)-1)
        clrText = GetTabTextColor(pTabWnd, iTab, bIsActive);
    const COLORREF clrOld = pDC->GetTextColor();
    if (clrText != (COLORREF)-1)
        pDC->SetTextColor(clrText);
    const UINT uiAlign = pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode5() ? DT_CENTER : DT_LEFT;
    pDC->DrawText(strLabel, rectText, uiAlign | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | uiPrefix);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// Shared painter of the small buttons on tabs. At rest just the glyph is drawn and the tab's face
// stays visible. The fill has to come before the glyph and the edge comes last, so neither of them
// is covered.
void CQVTPVisualManager::OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd*, CRect rectButton, int nGlyph,
                                              int nState, BOOL)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // States: 1 pressed (and highlighted), 2 highlighted.
    const BOOL bHighlighted = nState == ButtonsIsPressed || nState == ButtonsIsHighlighted;
    if (bHighlighted)
        pDC->FillRect(rectButton, &G.BrushBarFace);
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectButton);
    if (nState == ButtonsIsPressed)
        pDC->Draw3dRect(rectButton, G.ColorBarDkShadow, G.ColorBarHilite);
    else if (bHighlighted)
        pDC->Draw3dRect(rectButton, G.ColorBarHilite, G.ColorBarDkShadow);
}

// Turns the two flags into one state for OnDrawTabGlyphButton. Pressed wins when both are set,
// since a pressed button is normally also under the mouse.
void CQVTPVisualManager::OnDrawTabCloseButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, BOOL bIsActive,
                                              BOOL bIsHighlighted, BOOL bIsPressed)
{
    OnDrawTabGlyphButton(pDC, pTabWnd, rect, CQVTPMenuGlyphs::IdClose,
                         bIsPressed ? ButtonsIsPressed : bIsHighlighted ? ButtonsIsHighlighted : ButtonsIsRegular,
                         bIsActive);
}

// Works like the close button, but the glyph shows the pin's state: the upright pin when pinned,
// the lying one when not.
void CQVTPVisualManager::OnDrawTabPinButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, BOOL bPinned,
                                            BOOL bIsActive, BOOL bIsHighlighted, BOOL bIsPressed)
{
    OnDrawTabGlyphButton(pDC, pTabWnd, rect, bPinned ? CQVTPMenuGlyphs::IdPinVert : CQVTPMenuGlyphs::IdPinHorz,
                         bIsPressed ? ButtonsIsPressed : bIsHighlighted ? ButtonsIsHighlighted : ButtonsIsRegular,
                         bIsActive);
}

void CQVTPVisualManager::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton*, CQVTPBaseTabWnd*)
{
    pDC->FillRect(rect, &G.BrushBarFace);
}

// Draws the edge and returns the room inside through rect. The pressed state moves the contents by
// 2 pixels right and down before the common deflation by 2. A button of 0 to 20 therefore gives 2
// to 18 when raised and 4 to 20 when pressed. Either the state bit or the button itself can report
// the press.
void CQVTPVisualManager::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                                CQVTPBaseTabWnd*)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if ((uiState & 1) || (pButton != NULL && pButton->IsPressed()))
    {
        pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarHilite);
        rect.OffsetRect(2, 2);
    }
    else
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarDkShadow);
    rect.DeflateRect(2, 2);
}

// Fills the area and draws a single line on the side where it begins, left for a vertical area and
// top for a horizontal one. A null brush or pen is replaced by the bar face or the bar's shadow
// pen.
void CQVTPVisualManager::OnEraseTabsFrame(CDC* pDC, const CQVTPBaseTabWnd*, BOOL bVertical, CRect rect, CBrush* pBrush,
                                          CPen* pPen)
{
    pDC->FillRect(rect, pBrush != NULL ? pBrush : &G.BrushBarFace);
    CPen* pOldPen = pDC->SelectObject(pPen != NULL ? pPen : &G.PenBarShadow);
    pDC->MoveTo(rect.left, rect.top);
    if (bVertical)
        pDC->LineTo(rect.left, rect.bottom);
    else
        pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pOldPen);
}

// Draws the line through the middle of the strip, broken by a notch at the active tab. For a strip
// height of 25 the notch reaches 10 pixels to each side and 5 pixels deep. With the tab's centre
// at 100, the line stops at 90, slopes to its tip at 100 and continues from 110. The tip points
// down for tabs at the top and up for the others.
void CQVTPVisualManager::OnDrawTabsBorder(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectActiveTab)
{
    if (pTabWnd == NULL)
        return;
    CRect rectStrip;
    pTabWnd->GetTabsRect(rectStrip);
    const int h = pTabWnd->GetTabsHeight();
    const BOOL bTop = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP;
    const int y = bTop ? rectStrip.top + h / 2 : rectStrip.bottom - h / 2;
    const COLORREF clr = GetTabFrameColor(pTabWnd);
    CQVTPDrawManager dm(*pDC);
    // Without an active tab there is nothing to point at, so the line is drawn in one piece.
    if (rectActiveTab.IsRectEmpty())
    {
        dm.DrawLinePixels(rectStrip.left, y, rectStrip.right - 1, y, clr, 0);
        return;
    }
    // A pointed notch under the active tab, two fifths of the strip height each side.
    const int w = max(1, h * 2 / 5);
    int cx = rectActiveTab.CenterPoint().x;
    // In a mirrored DC the centre is reflected within the strip, so that the notch falls under the
    // tab. For a strip from 0 to 300, a centre of 40 becomes 260.
    if (pDC->GetLayout() & LAYOUT_RTL)
        cx = rectStrip.left + rectStrip.right - cx;
    const int tip = bTop ? y + w / 2 : y - w / 2;
    dm.DrawLinePixels(rectStrip.left, y, cx - w, y, clr, 0);
    dm.DrawSmoothLine(cx - w, y, cx, tip, clr, 0);
    dm.DrawSmoothLine(cx, tip, cx + w, y, clr, 0);
    dm.DrawLinePixels(cx + w, y, rectStrip.right - 1, y, clr, 0);
}

COLORREF CQVTPVisualManager::GetTabFrameColor(const CQVTPBaseTabWnd*) { return G.ColorBarShadow; }

// Fills a whole set of frame colours at once. A tab window used as a dialog control takes the
// button colours, and others, null included, take the bar colours. The two brush pointers refer to
// shared brushes, which the caller may use but not delete.
void CQVTPVisualManager::GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                           COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    const BOOL bDlg = pTabWnd != NULL && pTabWnd->m_bIsDlgControl;
    clrDark = bDlg ? G.ColorBtnShadow : G.ColorBarShadow;
    clrBlack = bDlg ? G.ColorBtnText : G.ColorBarText;
    // Style 5 uses the dark colour for its highlight as well, so its frame has no light side.
    // clrDark has to be set before this statement, because it is read here.
    clrHighlight = pTabWnd != NULL && pTabWnd->IsStyleCode5() ? clrDark : bDlg ? G.ColorBtnHilite : G.ColorBarHilite;
    clrFace = bDlg ? G.ColorBtnFace : G.ColorBarFace;
    // For style 4 the face takes the active tab's own colour, so that the frame continues the tab.
    if (pTabWnd != NULL && pTabWnd->IsStyleCode4() && pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab()) != (COLORREF)-1)
        clrFace = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    clrDarkShadow = bDlg ? G.ColorBtnDkShadow : G.ColorBarDkShadow;
    clrLight = bDlg ? G.ColorBtnLight : G.ColorBarLight;
    pbrFace = bDlg ? &G.BrushBtnFace : &G.BrushBarFace;
    pbrBlack = &G.BrushBtnDkShadow;
}

// Draws a frame in one colour and then goes over its tab side with pPen, so that side can look
// different. Style 4 and a missing pen leave the frame plain. For tabs at the bottom the row is
// rect.bottom - 1, since the bottom edge of a rectangle lies just outside it.
void CQVTPVisualManager::OnDrawTabsFrameBorder(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, COLORREF clr,
                                               CPen* pPen)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, clr, clr);
    if (pTabWnd == NULL || pTabWnd->IsStyleCode4() || pPen == NULL)
        return;
    CPen* pOldPen = pDC->SelectObject(pPen);
    const int y = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP ? rect.top : rect.bottom - 1;
    pDC->MoveTo(rect.left, y);
    pDC->LineTo(rect.right, y);
    pDC->SelectObject(pOldPen);
}

// FALSE means that the active tab has no colour and nothing was painted, so the area still needs
// its normal fill.
BOOL CQVTPVisualManager::OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    const COLORREF clr = pTabWnd != NULL ? pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab()) : (COLORREF)-1;
    if (clr == (COLORREF)-1)
        return FALSE;
    Fill(pDC, rect, clr);
    return TRUE;
}

// Just style 8 counts here, the style in which OnDrawTabContent shows the tab's colour as a strip.
// In the other styles a tab with a colour still gives FALSE.
BOOL CQVTPVisualManager::IsTabColored(const CQVTPBaseTabWnd* pTabWnd, int iTab)
{
    return pTabWnd != NULL && pTabWnd->IsStyleCode8() && pTabWnd->GetTabBkColor(iTab) != (COLORREF)-1;
}

// Which tab asks for the light fill is the tab's (tabs component): none does yet.
BOOL CQVTPVisualManager::OnDrawTabBorderTheme(CDC*, CRect, CQVTPBaseTabWnd*) { return TRUE; }

BOOL CQVTPVisualManager::OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton*, UINT uiState)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // States: 1 pushed, 2 highlighted.
    if (uiState & 1)
        pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarHilite);
    else if (uiState & 2)
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarDkShadow);
    return TRUE;
}

COLORREF CQVTPVisualManager::GetTabTextColorEx(CQVTPBaseTabWnd*) { return G.ColorWindowText; }

// ---- headers, lists, tasks pane, item lists ----------------------------------------------------

namespace
{
// A themed header outside a dialog takes the bar colour set.
BOOL HeaderBarColors(const CQVTPHeaderCtrl* pCtrl)
{
    // A null header gives FALSE and so the button colours. ItemListBarColors below treats a
    // missing list the other way round.
    return pCtrl != NULL && pCtrl->IsVisualManagerStyle() && !pCtrl->IsDialogControl();
}

BOOL ItemListBarColors(const CQVTPItemList* pList)
{
    // A missing list counts as using the bar colours, so painters called without a list draw the
    // bar look.
    return pList == NULL || pList->IsControlBarColors();
}
} // namespace

void CQVTPVisualManager::OnFillHeaderCtrlBackground(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, HeaderBarColors(pCtrl) ? &G.BrushBarFace : &G.BrushBtnFace);
}

// Draws the edge of a header item. The rectangle is passed by reference, and a pressed item moves
// it by one pixel right and down, so that text or arrow drawn later with it shifts along with the
// press. The pressed edge is flat, with the shadow colour on all four sides.
void CQVTPVisualManager::OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed, BOOL)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pCtrl != NULL && pCtrl->GetSafeHwnd() != NULL && (pCtrl->GetStyle() & 0x100))
        pDC->FillRect(rect, &G.BrushBtnFace);
    const BOOL bBar = HeaderBarColors(pCtrl);
    const COLORREF clrShadow = bBar ? G.ColorBarShadow : G.ColorBtnShadow;
    if (bIsPressed)
    {
        pDC->Draw3dRect(rect, clrShadow, clrShadow);
        rect.OffsetRect(1, 1);
    }
    else
        pDC->Draw3dRect(rect, bBar ? G.ColorBarHilite : G.ColorBtnHilite, clrShadow);
}

void CQVTPVisualManager::OnDrawHeaderCtrlSortArrow(CQVTPHeaderCtrl*, CDC* pDC, CRect& rect, BOOL bIsUp)
{
    DrawThemeSortArrow(pDC, rect, bIsUp);
}

COLORREF CQVTPVisualManager::OnFillListBoxItem(CDC* pDC, CWnd*, CRect rect)
{
    pDC->FillRect(rect, &G.BrushWindow);
    return G.ColorWindowText;
}

// For an item that is not selected nothing is drawn, not even the focus rectangle, and -1 says
// that no text colour is imposed. For a selected item the focus rectangle goes on top of the
// highlight.
COLORREF CQVTPVisualManager::OnFillSelectedListBoxItem(CDC* pDC, CWnd*, int, CRect rect, BOOL bFocused, BOOL bSelected)
{
    if (!bSelected)
        return (COLORREF)-1;
    pDC->FillRect(rect, &G.BrushHilite);
    if (bFocused)
        pDC->DrawFocusRect(rect);
    return G.ColorTextHilite;
}

// Unlike the list box version this one fills in both cases, and the focus rectangle does not
// depend on the selection.
COLORREF CQVTPVisualManager::OnFillComboBoxItem(CDC* pDC, CWnd*, int, CRect rect, BOOL bFocused, BOOL bSelected)
{
    pDC->FillRect(rect, bSelected ? &G.BrushHilite : &G.BrushWindow);
    if (bFocused)
        pDC->DrawFocusRect(rect);
    return bSelected ? G.ColorTextHilite : G.ColorWindowText;
}

HBRUSH CQVTPVisualManager::GetListControlFillBrush(CWnd*) { return (HBRUSH)G.BrushWindow.GetSafeHandle(); }
COLORREF CQVTPVisualManager::GetListControlTextColor(CWnd*) { return G.ColorWindowText; }

// Derives the marked colour from the brush that GetListControlFillBrush gives, so it follows that
// brush when the brush changes. The colour in LOGBRUSH has a meaning for solid brushes, so the
// fill brush has to be a solid one. Each channel is reduced to 97 percent, rounded down: 255
// becomes 247.
COLORREF CQVTPVisualManager::GetListControlMarkedColor(CWnd* pListCtrl)
{
    LOGBRUSH lb = {};
    ::GetObject(GetListControlFillBrush(pListCtrl), sizeof(lb), &lb);
    return RGB(GetRValue(lb.lbColor) * 97 / 100, GetGValue(lb.lbColor) * 97 / 100, GetBValue(lb.lbColor) * 97 / 100);
}

void CQVTPVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea)
{
    pDC->FillRect(rectWorkArea, &G.BrushWindow);
}

// Draws the left, bottom and right sides. The top is left open for a group with a title, because
// the title stands there, and is closed when there is none.
void CQVTPVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    CPen pen(PS_SOLID, 1, bSpecial ? G.ColorHilite : G.ColorBarFace);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.top);
    if (bNoTitle)
        pDC->LineTo(rect.left, rect.top);
    pDC->SelectObject(pOldPen);
}


// The fill reaches nBorderSize pixels above the button, so the border row there is repainted too,
// while the highlight and the glyph keep to the button itself.
void CQVTPVisualManager::OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage, BOOL bHilited)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    CRect rectFill = rect;
    rectFill.top -= nBorderSize;
    pDC->FillRect(rectFill, &G.BrushBarFace);
    if (bHilited)
    {
        CQVTPDrawManager dm(*pDC);
        // Brightening changes the pixels that are already there, so it has to come after the fill
        // and before the edge and the glyph.
        dm.BrightenRect(rect, 120);
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarDkShadow);
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, iImage, rect);
}

void CQVTPVisualManager::OnDrawFocusRect(CDC* pDC, CRect& rect)
{
    pDC->DrawFocusRect(rect);
}

void CQVTPVisualManager::OnFillPropSheetHeaderArea(CDC* pDC, CQVTPPropertySheet*, CRect rect, BOOL)
{
    pDC->FillRect(rect, &G.BrushBarFace);
}

// The normal bar background comes first, and a single line is added just when bFlag is set and
// there is a slider to ask for its alignment. Left and top sliders get a dark line along their
// right or bottom edge, right and bottom sliders get a light one along their left or top edge. Any
// other alignment leaves the background alone.
void CQVTPVisualManager::OnDrawSplitterBorder(CDC* pDC, CQVTPSlider* pSlider, CRect rect, BOOL bFlag)
{
    OnFillBarBackground(pDC, pSlider, rect, rect);
    if (!bFlag || pSlider == NULL)
        return;
    // The line on the side that faces the pane the slider belongs to.
    switch (pSlider->GetCurrentAlignment())
    {
    case CBRS_ALIGN_LEFT:
        Fill(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), G.ColorBarDkShadow);
        break;
    case CBRS_ALIGN_RIGHT:
        Fill(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom), G.ColorBarHilite);
        break;
    case CBRS_ALIGN_TOP:
        Fill(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), G.ColorBarDkShadow);
        break;
    case CBRS_ALIGN_BOTTOM:
        Fill(pDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), G.ColorBarHilite);
        break;
    default:
        break;
    }
}

// Draws the box with a minus sign, and adds the upright that makes it a plus while the node is
// closed. For a box from 0 to 9 the centre is 4 and the strokes run from 2 to 7, five pixels long,
// so there is a gap of one pixel to the frame. An odd box size keeps the sign centred.
void CQVTPVisualManager::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, colorBox, colorBox);
    const CPoint c = rect.CenterPoint();
    rect.DeflateRect(2, 2);
    Fill(pDC, CRect(rect.left, c.y, rect.right, c.y + 1), G.ColorBarText);
    if (!bIsOpened)
        Fill(pDC, CRect(c.x, rect.top, c.x + 1, rect.bottom), G.ColorBarText);
}

COLORREF CQVTPVisualManager::OnFillItemListBackground(CDC* pDC, CQVTPItemList*, CRect& rect, COLORREF& clrBack)
{
    clrBack = G.ColorWindow;
    pDC->FillRect(rect, &G.BrushWindow);
    return G.ColorWindowText;
}

void CQVTPVisualManager::OnFillItemListDescriptionArea(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    pDC->FillRect(rect, ItemListBarColors(pList) ? &G.BrushBarFace : &G.BrushBtnFace);
}

// The highlight is tested before the enabled state, so a highlighted command that is disabled
// still shows the highlight text colour. A missing command counts as enabled.
COLORREF CQVTPVisualManager::OnFillItemListCommandsArea(CDC* pDC, CQVTPItemListCommand* pCommand, CQVTPItemList* pList,
                                                        CRect& rect, BOOL bHighlighted)
{
    if (bHighlighted)
    {
        pDC->FillRect(rect, &G.BrushHilite);
        return G.ColorTextHilite;
    }
    pDC->FillRect(rect, ItemListBarColors(pList) ? &G.BrushBarFace : &G.BrushBtnFace);
    return pCommand != NULL && !pCommand->IsEnabled() ? G.ColorGrayText : G.ColorBarText;
}

COLORREF CQVTPVisualManager::GetItemListGroupColor(CQVTPItemList* pList)
{
    return ItemListBarColors(pList) ? G.ColorBarFace : G.ColorBtnFace;
}
COLORREF CQVTPVisualManager::GetItemListGroupTextColor(CQVTPItemList* pList)
{
    return ItemListBarColors(pList) ? G.ColorBarDkShadow : G.ColorBtnDkShadow;
}
COLORREF CQVTPVisualManager::GetItemListDisabledTextColor(CQVTPItemList*) { return G.ColorGrayText; }
COLORREF CQVTPVisualManager::GetItemListCommandTextColor(CQVTPItemList*) { return G.ColorHotLight; }

// The return value tells who drew the button: 1 for the visual style, 0 for the classic look. In
// the classic case the face has to be filled here before OnDrawComboDropButton adds the button.
int CQVTPVisualManager::OnDrawItemListDropDownButton(CDC* pDC, CRect rect, CObject*, DWORD_PTR, DWORD_PTR,
                                                     BOOL bEnabled, BOOL bPressed, BOOL bHighlighted)
{
    if (OnDrawComboDropButtonTheme(pDC, rect, !bEnabled, bPressed, bHighlighted))
        return 1;
    pDC->FillRect(rect, &G.BrushBtnFace);
    OnDrawComboDropButton(pDC, rect, !bEnabled, bPressed, bHighlighted, NULL);
    return 0;
}

COLORREF CQVTPVisualManager::OnDrawItemListPushButton(CDC* pDC, CRect rect, CObject*, BOOL bBarColors, DWORD_PTR,
                                                      BOOL bEnabled, BOOL bPressed, BOOL bHighlighted)
{
    if (m_hThemeButton != NULL)
    {
        // Disabled wins over pressed, and pressed over highlighted, since a theme part takes
        // exactly one state number.
        const int nState = !bEnabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
        DrawBackground(m_hThemeButton, pDC, 1, nState, rect);
        COLORREF clr = (COLORREF)-1;
        // If the theme cannot be asked or does not know the colour, clr is set back to -1. The
        // caller then learns that no colour was given and never sees a half-written value.
        if (m_api.pfnGetThemeColor == NULL || FAILED(m_api.pfnGetThemeColor(m_hThemeButton, 1, nState, 3803, &clr)))
            clr = (COLORREF)-1;
        return clr;
    }
    // The classic look knows just pressed and regular for its edge, so highlighting makes no
    // difference without a visual style.
    pDC->FillRect(rect, bBarColors ? &G.BrushBarFace : &G.BrushBtnFace);
    OnDrawButtonBorder(pDC, NULL, rect, bPressed ? ButtonsIsPressed : ButtonsIsRegular);
    if (!bEnabled)
        return G.ColorGrayText;
    return bBarColors ? G.ColorBarText : G.ColorBtnText;
}

COLORREF CQVTPVisualManager::OnFillItemListGroupBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    if (ItemListBarColors(pList))
    {
        pDC->FillRect(rect, &G.BrushBarFace);
        return G.ColorBarShadow;
    }
    pDC->FillRect(rect, &G.BrushBtnFace);
    return G.ColorBtnShadow;
}

// A category row looks like a group row in this theme, so any change to the group fill and its
// returned colour shows here too.
COLORREF CQVTPVisualManager::OnFillItemListCategory(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    return OnFillItemListGroupBackground(pDC, pList, rect);
}

// ---- spare elements, window colours -----------------------------------------------------------

void CQVTPVisualManager::OnFillElementArea(CDC* pDC, CRect rect) { pDC->FillRect(rect, &G.BrushBarFace); }

// The rectangle is a copy, so deflating it for the inner frame does not change the caller's.
void CQVTPVisualManager::OnDrawElementDoubleFrame(CDC* pDC, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, G.ColorBarLight, G.ColorBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
}

// Draws two nested round outlines without touching the inside, which is what the null brush is
// for. The inner corner is one pixel smaller than the outer one, so that the two curves stay
// parallel.
void CQVTPVisualManager::OnDrawElementRoundFrame(CDC* pDC, CRect rect, CObject*, int nCornerSize)
{
    CPen penShadow(PS_SOLID, 1, G.ColorBarShadow), penLight(PS_SOLID, 1, G.ColorBarLight);
    CPen* pOldPen = pDC->SelectObject(&penShadow);
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(nCornerSize + 1, nCornerSize + 1));
    rect.DeflateRect(1, 1);
    pDC->SelectObject(&penLight);
    pDC->RoundRect(rect, CPoint(nCornerSize, nCornerSize));
    // The stock brush and the caller's pen are put back before the two local pens go out of scope,
    // since a selected pen cannot be freed.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

COLORREF CQVTPVisualManager::OnFillElementByState(CDC* pDC, CRect rect, CObject*)
{
    pDC->FillRect(rect, &G.BrushBarFace);
    return G.ColorBarText;
}

COLORREF CQVTPVisualManager::GetElementTextColor(CObject*) { return G.ColorCaptionText; }
COLORREF CQVTPVisualManager::GetElementHotTextColor(CObject*, BOOL bFlag) { return bFlag ? G.ColorHotLight2 : G.ColorHotLight; }

void CQVTPVisualManager::OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd)
{
    G.PaintParentBackground(pWnd, pDC, rect);
}

void CQVTPVisualManager::OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject*)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
}

COLORREF CQVTPVisualManager::GetMenuSelectionColor(CObject*, BOOL bHighlighted)
{
    return bHighlighted ? MenuSelectionColor : MenuSelectionColorLight;
}

COLORREF CQVTPVisualManager::GetMenuSelectionBorderColor(CObject*, BOOL bHighlighted)
{
    return bHighlighted ? MenuSelectionTextColor : MenuSelectionTextColorLight;
}

HBRUSH CQVTPVisualManager::GetWindowBackgroundBrush(CWnd*) { return ::GetSysColorBrush(COLOR_WINDOW); }
COLORREF CQVTPVisualManager::GetWindowTextColor(CWnd*) { return ::GetSysColor(COLOR_WINDOWTEXT); }

void CQVTPVisualManager::OnFillLightFaceArea(CDC* pDC, CObject*, CRect rect) { Fill(pDC, rect, G.ColorBarLight); }

// ---- planner -----------------------------------------------------------------------------------

namespace
{
// Lets the painters accept a null view, and a view without a planner gives null too, so each user
// has to test the result.
CQVTPPlannerManagerCtrl* PlannerOf(const CQVTPPlannerView* pView)
{
    return pView != NULL ? pView->GetPlanner() : NULL;
}

// Here 0xFF000000 means that no colour has been chosen. It cannot be mistaken for a real colour,
// because the top byte of a value made by RGB is 0. Black itself is 0 and stays usable.
COLORREF PlannerDefaultColor(const CQVTPPlannerView* pView)
{
    const CQVTPPlannerManagerCtrl* pPlanner = PlannerOf(pView);
    return pPlanner != NULL ? pPlanner->GetDefaultAppointmentColor() : 0xFF000000;
}

BOOL IsDayView(const CQVTPPlannerView* pView)
{
    return pView != NULL && pView->IsDayView();
}
} // namespace

// Paints a day's caption and returns its text colour. Today wins over selected, and a selected day
// other than today is the one case that changes the text colour. The rectangle is taken in by a
// pixel first, so the surrounding grid lines stay visible.
COLORREF CQVTPVisualManager::OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                                  BOOL bIsSelected, BOOL bNoBorder, BOOL)
{
    COLORREF clrText = G.ColorBtnText;
    // A month view's ordinary day captions are the view's own background.
    if (pView != NULL && pView->IsMonthView() && !bIsToday && !bIsSelected)
        return clrText;
    rect.DeflateRect(1, 1);
    if (bIsToday)
    {
        pDC->FillRect(rect, &G.BrushBtnFace);
        pDC->FillRect(rect, &G.BrushLight);
    }
    else if (bIsSelected)
    {
        pDC->FillRect(rect, &G.BrushHilite);
        clrText = G.ColorTextHilite;
    }
    else
        pDC->FillRect(rect, &G.BrushBtnFace);
    // Today's caption has its lower line even when bNoBorder is set. For the other days that flag
    // suppresses the line.
    if (bIsToday)
        Fill(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), G.ColorBarShadow);
    else if (!bNoBorder)
        Fill(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), G.ColorBtnShadow);
    return clrText;
}

// Draws the header text, with a highlight box behind it when asked. In nAlign 1 means centred, 2
// right, and anything else left. The box and the text both use it, so they stay together.
void CQVTPVisualManager::OnDrawPlannerHeader(CDC* pDC, CQVTPPlannerView*, CRect rect, const CString& strText,
                                             COLORREF clrText, int nAlign, BOOL bHighlightBox)
{
    if (bHighlightBox)
    {
        CRect rectBox = rect;
        rectBox.DeflateRect(1, 1);
        // The box is 4 pixels wider than the text but no wider than the header. For a header from
        // 0 to 100 and a text of 36 the box is 40 wide: it covers 30 to 70 when centred and 59 to
        // 99 when right-aligned. The left edge has to be settled first, because the right one is
        // computed from it.
        const int w = min((int)pDC->GetTextExtent(strText).cx + 4, (int)rect.Width());
        if (nAlign == 1)
            rectBox.left = rectBox.CenterPoint().x - w / 2;
        else if (nAlign == 2)
            rectBox.left = rectBox.right - w;
        rectBox.right = rectBox.left + w;
        Fill(pDC, rectBox, G.ColorHilite);
        clrText = G.ColorTextHilite;
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    rect.DeflateRect(2, 0);
    const UINT uiAlign = nAlign == 1 ? DT_CENTER : nAlign == 2 ? DT_RIGHT : DT_LEFT;
    pDC->DrawText(strText, rect, uiAlign | DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// Paints the background of the hours, dithered or plain depending on the planner's background
// mode. Without a planner the mode counts as 0, which is a dithered one.
void CQVTPVisualManager::OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bWorkingArea)
{
    // The pattern brush is made on first use and then kept in the member for later calls. The
    // bitmap is local, which is fine because a pattern brush does not need its bitmap once it has
    // been created. CreateBitmap expects each row on a 16-bit boundary, hence the WORD array.
    if (PlannerPatternBrush.GetSafeHandle() == NULL)
    {
        static const WORD pattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        CBitmap bmp;
        bmp.CreateBitmap(8, 8, 1, 1, pattern);
        PlannerPatternBrush.CreatePatternBrush(&bmp);
    }
    const COLORREF clrOwn = PlannerDefaultColor(pView);
    const BOOL bOwn = clrOwn != 0xFF000000;
    // In high contrast the planner's own colour is ignored for the dithered fill and the working
    // colour takes its place.
    const COLORREF clr = bOwn && !G.InHighContrast() ? clrOwn : PlannerWorkingColor;
    const CQVTPPlannerManagerCtrl* pPlanner = PlannerOf(pView);
    const int nMode = pPlanner != NULL ? pPlanner->GetBackgroundMode() : 0;
    if (nMode == 0 || nMode == 1)
    {
        // The dithered pattern: the colour over white (working hours) or grey.
        const COLORREF clrText = pDC->SetTextColor(clr);
        // A brush made from a monochrome bitmap has no colours of its own. GDI paints its two
        // kinds of bits in the DC's text and background colours, so both must be set before
        // FillRect and put back after it.
        const COLORREF clrBk = pDC->SetBkColor(bWorkingArea ? RGB(255, 255, 255) : RGB(128, 128, 128));
        pDC->FillRect(rect, &PlannerPatternBrush);
        pDC->SetBkColor(clrBk);
        pDC->SetTextColor(clrText);
        return;
    }
    // Plain fill for the other modes. The planner's own colour is used for working hours, and
    // other hours get the button face whether there is an own colour or not.
    if (bOwn && bWorkingArea)
        Fill(pDC, rect, clrOwn);
    else
        pDC->FillRect(rect, bWorkingArea ? &G.BrushWindow : &G.BrushBtnFace);
}

// Settles the colours of an appointment in steps that build on each other: selection, then
// defaults, then frame and borders. clrBack1 and clrText are inputs as well, and the caller passes
// 0xFF000000 in them where the appointment has no colour of its own. The remaining references are
// outputs. The return value repeats the second border colour.
COLORREF CQVTPVisualManager::GetPlannerAppointmentColors(CQVTPPlannerView* pView, BOOL bSelected, BOOL bSimple,
                                                         DWORD dwDrawFlags, COLORREF& clrBack1, COLORREF& clrFrame1,
                                                         COLORREF& clrBorder1, COLORREF& clrBorder2, COLORREF& clrText)
{
    const BOOL bDayView = IsDayView(pView);
    const BOOL bOwnColors = (dwDrawFlags & 1) && G.BitsPerPixel > 8 && !G.InHighContrast();
    // Flag bit 4 switches off the selection colours for an appointment that is selected. bSelected
    // itself still has an effect at the end, where it decides on the second border.
    const BOOL bDrawSelected = bSelected && (dwDrawFlags & 4) == 0;
    if (bDrawSelected)
    {
        // Outside the day view a selected appointment takes the highlight pair. In a day view it
        // takes the button pair unless it is simple, and a selected simple one keeps its colours.
        // These assignments override what the caller passed in.
        if (!bDayView)
        {
            clrBack1 = G.ColorHilite;
            clrText = G.ColorTextHilite;
        }
        else if (!bSimple)
        {
            clrBack1 = G.ColorBtnFace;
            clrText = G.ColorBtnText;
        }
    }
    BOOL bFallback = FALSE;
    // Reached with a real colour, this block changes nothing. Otherwise the planner's default
    // colour is tried first and then the theme's working colour, and bFallback remembers the
    // second case. Without the own-colours flag, a simple appointment outside the day view leaves
    // here still without a back colour.
    if (clrBack1 == 0xFF000000)
    {
        if (bOwnColors)
        {
            clrBack1 = PlannerDefaultColor(pView);
            if (clrBack1 == 0xFF000000)
            {
                clrBack1 = PlannerWorkingColor;
                bFallback = TRUE;
            }
        }
        else if (bDayView || !bSimple)
            clrBack1 = G.ColorWindow;
    }
    clrFrame1 = clrBack1;
    if (clrText == 0xFF000000)
        clrText = G.ColorWindowText;
    clrBorder1 = clrBorder2 = G.ColorWindowFrame;
    if (bOwnColors && clrBack1 != 0xFF000000)
    {
        // An unselected appointment gets a lighter frame colour by mixing its back colour with
        // white. When the back colour is just the fallback, the frame is plain white.
        if (!bDrawSelected)
            clrFrame1 = bFallback ? RGB(255, 255, 255) : CQVTPDrawManager::BlendColors(clrBack1, RGB(255, 255, 255), 75);
        clrBorder1 = CQVTPDrawManager::BlendColors(clrBack1, RGB(0, 0, 0), 25); // 75 % black
        // For a selected appointment the second border stays in the window frame colour, so the
        // selection can be told from the border.
        if (!bSelected)
            clrBorder2 = clrBorder1;
    }
    return clrBorder2;
}

COLORREF CQVTPVisualManager::GetPlannerHourLineColor(CQVTPPlannerView*, BOOL, BOOL) { return PlannerNonWorkingColor; }

COLORREF CQVTPVisualManager::OnFillPlannerTimeBar(CDC* pDC, CQVTPPlannerView*, CRect rect, COLORREF& clrLine)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
    clrLine = G.ColorBtnShadow;
    return G.ColorBtnText;
}

void CQVTPVisualManager::OnDrawPlannerTimeLine(CDC* pDC, CQVTPPlannerView*, CRect rect)
{
    pDC->FillRect(rect, &G.BrushActiveCaption);
    Fill(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), G.ColorBarShadow);
}

void CQVTPVisualManager::OnFillPlannerWeekBar(CDC* pDC, CQVTPPlannerView*, CRect rect)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
}

void CQVTPVisualManager::OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView*, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillRect(rect, &G.BrushBtnFace);
    pDC->Draw3dRect(rect, G.ColorBtnHilite, G.ColorBtnShadow);
}

// This is the reverse of the raised edge in OnFillPlannerHeaderArea: shadow at top left and
// highlight at bottom right make it look sunken.
void CQVTPVisualManager::OnDrawPlannerHeaderBorder(CDC* pDC, CQVTPPlannerView*, CRect rect, BOOL)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, G.ColorBtnShadow, G.ColorBtnHilite);
}

void CQVTPVisualManager::OnFillPlannerTimeScale(CDC* pDC, CQVTPPlannerView*, CRect rect)
{
    Fill(pDC, rect, G.ColorBtnShadow);
}

void CQVTPVisualManager::OnDrawPlannerTimeScaleLine(CDC* pDC, CQVTPPlannerView*, CRect rect, BOOL /*bToday*/,
                                                    BOOL bSelected)
{
    // Today is not marked in this look.
    if (bSelected)
        pDC->FillRect(rect, &G.BrushWindow);
}

COLORREF CQVTPVisualManager::GetPlannerSelectionColor(CQVTPPlannerView*) { return G.ColorHilite; }
COLORREF CQVTPVisualManager::GetPlannerSeparatorColor(CQVTPPlannerView*) { return G.ColorWindowFrame; }

void CQVTPVisualManager::PreparePlannerColors(CQVTPPlannerView*, BOOL)
{
    PlannerColorStateA = PlannerColorStateB = 0;
}

// ---- grid --------------------------------------------------------------------------------------
// Without a grid the painters take the button set, the focus and a shown selection.

namespace
{
BOOL GridBarColors(const CQVTPGridCtrl* pCtrl)
{
    return pCtrl != NULL && pCtrl->IsControlBarColors();
}

BOOL GridFocused(const CQVTPGridCtrl* pCtrl)
{
    return pCtrl == NULL || pCtrl->IsFocused();
}
} // namespace

void CQVTPVisualManager::OnFillGridBackground(CDC* pDC, CRect rect) { pDC->FillRect(rect, &G.BrushWindow); }

void CQVTPVisualManager::OnDrawGridExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
}

void CQVTPVisualManager::OnFillGridHeaderBackground(CQVTPGridCtrl*, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
}

// TRUE is returned in all cases, and the pressed state has no effect on the look.
BOOL CQVTPVisualManager::OnDrawGridHeaderItemBorder(CQVTPGridCtrl*, CDC* pDC, CRect rect, BOOL)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, G.ColorBtnHilite, G.ColorBtnDkShadow);
    return TRUE;
}

void CQVTPVisualManager::OnFillGridRowHeaderBackground(CQVTPGridCtrl*, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
}

BOOL CQVTPVisualManager::OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    // Naming the class in the call switches off virtual dispatch. A derived theme that changes the
    // header item border therefore does not change the row header with it and has to override this
    // method too.
    return CQVTPVisualManager::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

void CQVTPVisualManager::OnFillGridSelectAllAreaBackground(CQVTPGridCtrl*, CDC* pDC, CRect rect, BOOL)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
}

// Paints a triangle in the lower right corner: the clip region cuts it out of a plain fill. The
// padding is taken off each side first, so an area 20 wide with a padding of 10 has nothing left
// and is not drawn.
void CQVTPVisualManager::OnDrawGridSelectAllMarker(CQVTPGridCtrl*, CDC* pDC, CRect rect, int nPadding, BOOL)
{
    rect.DeflateRect(nPadding, nPadding);
    if (rect.IsRectEmpty())
        return;
    POINT pts[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 3, WINDING);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    Fill(pDC, rect, G.ColorBtnShadow);
    pDC->SelectClipRgn(NULL);
}

BOOL CQVTPVisualManager::OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    // The class-qualified call reaches the base border here as well, whatever a derived theme does
    // with the header items.
    return CQVTPVisualManager::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CQVTPVisualManager::OnDrawGridSortArrow(CQVTPGridCtrl*, CDC* pDC, CRect rectArrow, BOOL bIsUp, BOOL bPressed)
{
    DrawThemeSortArrow(pDC, rectArrow, bIsUp, bPressed);
    return TRUE;
}

COLORREF CQVTPVisualManager::OnFillGridGroupBackground(CDC* pDC, CRect rect)
{
    Fill(pDC, rect, G.ColorBtnShadow);
    return G.ColorBarText;
}

COLORREF CQVTPVisualManager::OnDrawGridGroupUnderline(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
    return G.ColorBtnShadow;
}

COLORREF CQVTPVisualManager::GetGridTreeLineColor() { return G.ColorBarText; }

// Two raised frames share the upper left corner. The right and bottom sides are moved in by one
// pixel between them, so the outer dark lines stay visible beside the inner shadow lines.
void CQVTPVisualManager::OnFillGridRowBackground(CQVTPGridCtrl*, CDC* pDC, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillRect(rect, &G.BrushBtnFace);
    pDC->Draw3dRect(rect, G.ColorWindow, G.ColorBtnText);
    rect.right--;
    rect.bottom--;
    pDC->Draw3dRect(rect, G.ColorWindow, G.ColorBtnShadow);
}

// The slightly darker face, scaled to 94, needs more than 256 colours. On a palette display such a
// small step may be lost, so the stock shadow colour is used there.
COLORREF CQVTPVisualManager::GetGridLeftOffsetColor(CQVTPGridCtrl* pCtrl)
{
    const BOOL bBar = GridBarColors(pCtrl);
    if (G.BitsPerPixel > 8)
        return CQVTPDrawManager::ScaleColor(bBar ? G.ColorBarFace : G.ColorBtnFace, 94);
    return bBar ? G.ColorBarShadow : G.ColorBtnShadow;
}

// Uses the grid's own sorted-column colour if it has one and the window colour otherwise. On
// displays above 8 bits each channel is taken to 97 percent, so a white window gives 247 in each
// channel. On others the colour stays as it is.
COLORREF CQVTPVisualManager::GetGridItemSortedColor(CQVTPGridCtrl* pCtrl)
{
    const COLORREF clrSorted = pCtrl != NULL ? pCtrl->GetSortedColumnColor() : (COLORREF)-1;
    const COLORREF clr = clrSorted == (COLORREF)-1 ? G.ColorWindow : clrSorted;
    return G.BitsPerPixel > 8 ? RGB(GetRValue(clr) * 97 / 100, GetGValue(clr) * 97 / 100, GetBValue(clr) * 97 / 100)
                              : clr;
}

void CQVTPVisualManager::OnFillGridSelectionBackground(CQVTPGridCtrl*, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G.BrushWindow);
}

void CQVTPVisualManager::OnDrawGridHeaderItemSeparator(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    Fill(pDC, rect, GridBarColors(pCtrl) ? G.ColorBarShadow : G.ColorBtnShadow);
}

// The fill depends on focus and on the colour set, and the returned colour on whether the grid
// shows its selection. While it does not, a text colour is returned, chosen by bFlag and focus.
// Otherwise the shadow colour of the set is returned. A null grid counts as focused and shown, so
// it gets the highlight fill and the button shadow.
COLORREF CQVTPVisualManager::OnFillGridItem(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag)
{
    const BOOL bBar = GridBarColors(pCtrl);
    const BOOL bFocused = GridFocused(pCtrl);
    Fill(pDC, rect, bFocused ? G.ColorHilite : bBar ? G.ColorBarFace : G.ColorBtnFace);
    if (pCtrl != NULL && !pCtrl->IsSelectionShown())
    {
        if (!bFlag)
            return G.ColorWindowText;
        return bFocused ? G.ColorTextHilite : G.ColorHotLight;
    }
    return bBar ? G.ColorBarShadow : G.ColorBtnShadow;
}

// The cases are tried in order: active, not selected, selected with focus, selected without focus.
// The first two return -1, which imposes no text colour, and the last two return the colour that
// matches their fill.
COLORREF CQVTPVisualManager::OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                  BOOL bActive, BOOL bOwnColor)
{
    if (bActive)
    {
        pDC->FillRect(rect, &G.BrushWindow);
        return (COLORREF)-1;
    }
    if (!bSelected)
    {
        const COLORREF clrGroup = pCtrl != NULL ? pCtrl->GetGroupColor() : (COLORREF)-1;
        // An unselected row is painted just when its own colour is wanted and the grid has one. If
        // not, nothing is drawn and the background painted earlier stays.
        if (bOwnColor && clrGroup != (COLORREF)-1)
            Fill(pDC, rect, clrGroup);
        return (COLORREF)-1;
    }
    if (GridFocused(pCtrl))
    {
        Fill(pDC, rect, G.ColorHilite);
        return G.ColorTextHilite;
    }
    if (GridBarColors(pCtrl))
    {
        pDC->FillRect(rect, &G.BrushBarFace);
        return G.ColorBarText;
    }
    pDC->FillRect(rect, &G.BrushBtnFace);
    return G.ColorBtnText;
}

BOOL CQVTPVisualManager::OnDrawGridDataBar(CQVTPGridItem*, CDC* pDC, CRect rect, BOOL bBorder, int, int)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    rect.DeflateRect(1, 1);
    if (bBorder)
        pDC->Draw3dRect(rect, G.ColorBtnHilite, G.ColorBtnDkShadow);
    return TRUE;
}

BOOL CQVTPVisualManager::OnDrawGridColorScale(CQVTPGridItem*, CDC* pDC, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, G.ColorBtnDkShadow, G.ColorBtnDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, G.ColorBtnDkShadow, G.ColorBtnDkShadow);
    return TRUE;
}

// Fills the row and draws its grid lines on top. The brush comes from GetGridCaptionRowBrush, so
// changing that method changes this fill. A line colour of -1, or a missing grid, gives button
// face lines.
COLORREF CQVTPVisualManager::OnFillGridCaptionRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &GetGridCaptionRowBrush(pCtrl));
    COLORREF clrRight = pCtrl != NULL ? pCtrl->GetCaptionRowRightLineColor() : (COLORREF)-1;
    COLORREF clrHorz = pCtrl != NULL ? pCtrl->GetCaptionRowHorzLineColor() : (COLORREF)-1;
    if (clrRight == (COLORREF)-1)
        clrRight = G.ColorBtnFace;
    if (clrHorz == (COLORREF)-1)
        clrHorz = G.ColorBtnFace;
    // The horizontal lines come after the right one and so own the two corner pixels. In another
    // order the corners would take the colour of the right line.
    Fill(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), clrRight);
    Fill(pDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), clrHorz);
    Fill(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), clrHorz);
    return G.ColorBarText;
}

CBrush& CQVTPVisualManager::GetGridCaptionRowBrush(CQVTPGridCtrl*) { return G.BrushBarFace; }

void CQVTPVisualManager::OnDrawGridSelectionBorder(CQVTPGridCtrl*, CDC* pDC, CRect rect)
{
    double h, s, l;
    CQVTPDrawManager::RgbToHls(G.ColorWindow, &h, &s, &l);
    // The selection colours are chosen by what is on the screen: a window colour with a lightness
    // below 0.3 counts as dark even when the theme itself does not call itself dark.
    const BOOL bDark = l < 0.3 || IsDarkTheme();
    CQVTPDrawManager dm(*pDC);
    // COLORREF literals are written blue, green, red. The light fill 0xF9DDCD is therefore
    // RGB(205, 221, 249), a pale blue, and its border 0xF3BB9C is RGB(156, 187, 243).
    dm.DrawRectPixels(rect, bDark ? 0xAF4B14 : 0xF9DDCD, bDark ? 0xE9834C : 0xF3BB9C);
}

// These are fixed colours that do not follow the system colours. The byte order is blue, green,
// red, so the data bar value 0x9695FA is RGB(250, 149, 150).
void CQVTPVisualManager::GetGridConditionalColors(CQVTPGridCtrl*, COLORREF& clrDataBar, COLORREF& clrScaleLow,
                                                  COLORREF& clrScaleHigh)
{
    clrDataBar = 0x9695FA;
    clrScaleLow = 0x84EBFF;
    clrScaleHigh = 0x7BBE63;
}

COLORREF CQVTPVisualManager::OnDrawGridItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    // The framed background is drawn for each item. A selected one gets the highlight one pixel
    // further in, so the outer frame line stays visible around it.
    OnFillGridRowBackground(pCtrl, pDC, rect);
    if (!bSelected)
        return (COLORREF)-1;
    rect.DeflateRect(1, 1);
    Fill(pDC, rect, G.ColorHilite);
    return G.ColorTextHilite;
}

COLORREF CQVTPVisualManager::GetGridGroupLineColor() { return G.ColorBtnLight; }

// Just a selected row is filled. A hot row changes its text colour alone, and -1 leaves the text
// colour to the caller. A selected row in a grid without focus takes the face colour and the
// highlight text colour.
COLORREF CQVTPVisualManager::OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bHot)
{
    if (bSelected)
    {
        if (GridFocused(pCtrl))
        {
            Fill(pDC, rect, G.ColorHilite);
            return G.ColorTextHilite;
        }
        pDC->FillRect(rect, GridBarColors(pCtrl) ? &G.BrushBarFace : &G.BrushBtnFace);
        return ReportRowHighlightColor;
    }
    return bHot ? ReportRowHighlightColor : (COLORREF)-1;
}

// The preview set by word: 0 and 4 the background and the text background, 3 and 5 the two
// accents, 6 and 7 the first and second border, 9 the theme's window shadow colour, 10 and 11
// the two selection colours; the other words come from the base colour's shades.
void CQVTPVisualManager::GetGridPreviewColorSet(CQVTPGridCtrl* /*pCtrl*/, COLORREF colors[12], COLORREF clrBase)
{
    // This call fills the array first and the assignments after it replace single entries. Moving
    // it further down would undo them. A base colour of 0xFF000000 means none was given, and the
    // window colour serves instead.
    CQVTPRibbonCategory::GetContextColors(clrBase == 0xFF000000 ? G.ColorWindow : clrBase, colors);
    colors[0] = colors[4] = G.ColorWindow;
    colors[6] = G.ColorBarShadow;
    colors[7] = G.ColorBarLight;
    colors[10] = colors[11] = G.ColorHilite;
    colors[3] = RGB(0, 0, 255);
    colors[5] = RGB(0, 255, 0);
    colors[9] = GetShadowWindowColor();
}

// The grid record holds the named part of the set: the background, the selection fill and the
// two borders as the line colours.
void CQVTPVisualManager::GetGridPreviewColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors, COLORREF clrBase)
{
    // The set has exactly twelve entries, the size GetGridPreviewColorSet declares and writes up
    // to index 11. The entries not copied below are dropped.
    COLORREF set[12];
    GetGridPreviewColorSet(pCtrl, set, clrBase);
    colors.m_clrBackground = set[0];
    colors.m_SelColors.m_clrBackground = set[10];
    colors.m_clrHorzLine = set[6];
    colors.m_clrVertLine = set[7];
}

// ---- generic fills and state painters ----------------------------------------------------------

void CQVTPVisualManager::OnFillSolidArea(CObject*, CDC* pDC, CRect& rect, COLORREF clr) { Fill(pDC, rect, clr); }

// Any state other than 0 selects the second colour.
void CQVTPVisualManager::OnFillSolidAreaByState(CObject*, CDC* pDC, DWORD_PTR, CRect& rect, COLORREF clr1,
                                                COLORREF clr2, int nState)
{
    Fill(pDC, rect, nState != 0 ? clr2 : clr1);
}

void CQVTPVisualManager::OnFillFrameArea(CObject*, CDC* pDC, CRect& rect, DWORD_PTR)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillRect(rect, &G.BrushBarFace);
    pDC->Draw3dRect(rect, G.ColorBtnHilite, G.ColorBtnDkShadow);
}

// Supplies the run-time class information that DYNAMIC_DOWNCAST needs in OnDrawChildWindowPart to
// recognise this type among other CObject items.
IMPLEMENT_DYNAMIC(CQVTPChildWindowPart, CObject)

void CQVTPVisualManager::OnDrawChildWindowPart(CWnd* pWnd, CDC* pDC, CObject* pItem, const CString& strText,
                                               int nState)
{
    // The downcast gives null for a null item and for an item of another class, so such items are
    // passed over without drawing.
    const CQVTPChildWindowPart* pPart = DYNAMIC_DOWNCAST(CQVTPChildWindowPart, pItem);
    if (pDC == NULL || pPart == NULL)
        return;
    CRect rectText = pPart->m_rect;
    rectText.left += 1;
    rectText.top += 2;
    rectText.right -= 2;
    rectText.bottom -= 2;
    CRect rectMeet;
    // A part that lies wholly outside its clip rectangle is skipped. The intersection serves as a
    // test here and does not trim the text rectangle.
    if (!rectMeet.IntersectRect(rectText, pPart->m_rectClip))
        return;
    HFONT hFont = NULL;
    // A window that uses the system font answers WM_GETFONT with null, and so the regular toolkit
    // font steps in for it as well as for a missing window. The font belongs to the window or to
    // the shared data, so it is selected and later deselected but never deleted.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        hFont = (HFONT)pWnd->SendMessage(WM_GETFONT);
    if (hFont == NULL)
        hFont = (HFONT)G.FontRegular.GetSafeHandle();
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), hFont);
    QVTPPaint::CDCColors colors(pDC);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetHotLightColor(nState));
    CString strCopy = strText;
    pDC->DrawText(strCopy, rectText, pPart->m_uiFormat | DT_NOPREFIX | DT_VCENTER);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

COLORREF CQVTPVisualManager::GetHotLightColor(BOOL bFlag) { return bFlag ? G.ColorHotLight : G.ColorBarText; }

void CQVTPVisualManager::OnFillAreaColor(CDC* pDC, CRect rect, COLORREF clr, BOOL) { Fill(pDC, rect, clr); }

// Fills with the window brush and returns the text colour for it. A null window or one without a
// handle counts as enabled, so the grey text appears just for a window that exists and is
// disabled.
COLORREF CQVTPVisualManager::OnFillWindowBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    pDC->FillRect(rect, &G.BrushWindow);
    const BOOL bEnabled = pWnd == NULL || pWnd->GetSafeHwnd() == NULL || pWnd->IsWindowEnabled();
    return bEnabled ? G.ColorWindowText : G.ColorGrayText;
}

namespace
{
// The state values for which the frame and the border are painted. OnDrawStateFrame and
// OnDrawStateBorder share this test so that the two agree, while OnFillStateArea uses a narrower
// one of its own that leaves out 2048.
bool IsDrawnState(int nState)
{
    return nState == 1 || nState == 64 || nState == 2048;
}
} // namespace

int CQVTPVisualManager::OnDrawStateFrame(CDC* pDC, CObject*, CObject*, CRect rect, int nState, COLORREF clr)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsDrawnState(nState))
        return nState;
    rect.right--;
    // In high contrast just an outline is drawn, so the text keeps its normal background. In other
    // schemes the area is filled. The last column is left free in both cases, and the state is
    // returned unchanged whether anything was drawn or not.
    if (G.InHighContrast())
        pDC->Draw3dRect(rect, clr, clr);
    else
        Fill(pDC, rect, clr);
    return nState;
}

void CQVTPVisualManager::OnDrawStateText(CDC* pDC, CObject*, const CString& strText, CRect rect, int nState,
                                         COLORREF clr)
{
    rect.DeflateRect(2, 0);
    // State 1 moves the text towards the lower right. The text is centred, so it moves by half of
    // what is taken from one side: 2 pixels off the top shift it down by 1.
    if (nState == 1)
    {
        rect.left++;
        rect.top += 2;
    }
    const COLORREF clrOld = pDC->SetTextColor(clr);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

int CQVTPVisualManager::OnDrawStateBorder(CDC* pDC, CObject*, CObject*, CRect rect, int nState, COLORREF clr)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsDrawnState(nState))
        return nState;
    if (G.InHighContrast())
        pDC->Draw3dRect(rect, clr, clr);
    else
    {
        // The filled form begins one column further right, where OnDrawStateFrame ends one column
        // earlier at its right side. The outline for high contrast uses the full rectangle.
        rect.left++;
        Fill(pDC, rect, clr);
    }
    return nState;
}

// Draws a small filled triangle around the centre: pointing down for direction 1 and right for any
// other value. With the centre at (10, 10) the one pointing down has its corners at (8, 10), (14,
// 10) and (11, 13). Pen and brush have the same colour, so outline and inside make one shape.
void CQVTPVisualManager::OnDrawStateArrow(CDC* pDC, CObject*, CObject*, CRect rect, int nDirection, COLORREF clr)
{
    const CPoint c = rect.CenterPoint();
    POINT pts[3];
    if (nDirection == 1)
    {
        pts[0] = {c.x - 2, c.y};
        pts[1] = {c.x + 4, c.y};
        pts[2] = {c.x + 1, c.y + 3};
    }
    else
    {
        pts[0] = {c.x - 1, c.y - 3};
        pts[1] = {c.x - 1, c.y + 3};
        pts[2] = {c.x + 2, c.y};
    }
    CPen pen(PS_SOLID, 1, clr);
    CBrush br(clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    pDC->Polygon(pts, 3);
    // The caller's brush and pen go back before the local ones are destroyed, for a selected GDI
    // object cannot be freed.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

int CQVTPVisualManager::OnFillStateArea(CDC* pDC, CObject*, CRect rect, int nState, COLORREF clr)
{
    if (nState == 1 || nState == 64)
        Fill(pDC, rect, clr);
    return nState;
}

// Draws a double chevron pointing left. The four offsets form two pairs of neighbouring strokes,
// so each chevron is two pixels thick. Direction 1 moves the whole glyph by one pixel right and
// down.
void CQVTPVisualManager::OnDrawStateGlyph(CDC* pDC, CObject*, CRect rect, int nDirection, COLORREF clr)
{
    CPoint c = rect.CenterPoint();
    if (nDirection == 1)
        c.Offset(1, 1);
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (int dx : {-2, -1, 2, 3})
    {
        const int x = c.x + dx;
        pDC->MoveTo(x, c.y - 2);
        pDC->LineTo(x - 2, c.y);
        // LineTo leaves out its end pixel, so the end is set one step further than the last pixel
        // wanted. With the centre at (10, 10) and an offset of -2, the stroke goes from (8, 8) to
        // (6, 10) and its last pixel is (8, 12), level with the start.
        pDC->LineTo(x + 1, c.y + 3);
    }
    pDC->SelectObject(pOldPen);
}

// ---- frames, dialogs, non-client area ----------------------------------------------------------

BOOL CQVTPVisualManager::OnSetWindowRegion(CWnd* pWnd, int nWidth, int nHeight)
{
    if (G.IsGlassOn() && IsDwmCaptionEnabled())
        return FALSE; // the system draws the frame
    CQVTPFrameImpl* pImpl = NULL;
    // Both kinds of frame window keep their ribbon and full-screen state in m_Impl. The two
    // classes are tried in turn, and a window of any other class, or a null one, gets no region.
    if (CQVTPFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pWnd))
        pImpl = &pFrame->m_Impl;
    else if (CQVTPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pWnd))
        pImpl = &pMDIFrame->m_Impl;
    if (pImpl == NULL)
        return FALSE;
    // A full-screen frame must not keep the rounded region from before, or its corners would be
    // cut out of the screen. A null region gives the window its full rectangle back.
    if (pImpl->m_FullScreenMgr.IsFullScreen())
    {
        pWnd->SetWindowRgn(NULL, FALSE);
        return FALSE;
    }
    CQVTPRibbonBar* pRibbon = pImpl->m_pRibbonBar;
    // The corners are rounded just while a visible ribbon stands in for the caption. A frame with
    // its normal caption keeps the shape the system gives it.
    if (pRibbon == NULL || pRibbon->GetSafeHwnd() == NULL || !pRibbon->IsWindowVisible() ||
        !pRibbon->IsReplaceFrameCaption())
        return FALSE;
    // The frame's rectangle with both top corners rounded: a 5 x 5 square cut away and an
    // 11 x 11 ellipse put back at each.
    CRgn rgn, rgnCorner, rgnEllipse;
    rgn.CreateRectRgn(0, 0, nWidth, nHeight);
    rgnCorner.CreateRectRgn(0, 0, 5, 5);
    // XOR removes the square, because the square lies fully inside the rectangle. For a width of
    // 800 the squares cover 0 to 5 and 795 to 800, and the ellipses added afterwards span 0 to 11
    // and 790 to 801. What stays missing is the bit of each corner outside the curve.
    rgn.CombineRgn(&rgn, &rgnCorner, RGN_XOR);
    rgnCorner.SetRectRgn(nWidth - 5, 0, nWidth, 5);
    rgn.CombineRgn(&rgn, &rgnCorner, RGN_XOR);
    rgnEllipse.CreateEllipticRgn(0, 0, 11, 11);
    rgn.CombineRgn(&rgn, &rgnEllipse, RGN_OR);
    CRgn rgnRight;
    rgnRight.CreateEllipticRgn(nWidth - 10, 0, nWidth + 1, 11);
    rgn.CombineRgn(&rgn, &rgnRight, RGN_OR);
    // The window owns the region from here on.
    pWnd->SetWindowRgn((HRGN)rgn.Detach(), TRUE);
    return TRUE;
}

CSize CQVTPVisualManager::GetNcBtnSize(CSize& size, BOOL)
{
    size = CSize(0, 0);
    return size;
}

BOOL CQVTPVisualManager::OnFillDialog(CDC* pDC, CWnd* pDlg, CRect rect)
{
    // The brush is fetched through GetDlgBackBrush, so a theme that returns another brush there
    // changes the dialog's fill without touching this method.
    pDC->FillRect(rect, &GetDlgBackBrush(pDlg));
    return TRUE;
}

CBrush& CQVTPVisualManager::GetDlgBackBrush(CWnd*) { return G.BrushBarFace; }

void CQVTPVisualManager::OnDrawDlgSizeBox(CDC* pDC, CWnd*, CRect rectSizeBox)
{
    // The size box of a dialog is the one of the status bar, drawn without a status bar.
    // OnDrawStatusBarSizeBox therefore has to accept a null bar.
    OnDrawStatusBarSizeBox(pDC, NULL, rectSizeBox);
}

BOOL CQVTPVisualManager::OnFillDlgBackstageBackground(CDC* pDC, CWnd*, CRect rect)
{
    // High contrast is tested before the flat look, because the fixed white of the flat backstage
    // would ignore the user's colour scheme.
    if (G.InHighContrast())
        pDC->FillRect(rect, &G.BrushWindow);
    else if (IsRibbonBackstageFlat())
        pDC->FillRect(rect, CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH)));
    else
        pDC->FillRect(rect, &G.BrushBarFace);
    return TRUE;
}

void CQVTPVisualManager::OnFillAreaWithTopLine(CDC* pDC, CWnd* pWnd, CRect rect)
{
    COLORREF clrLine = 0;
    // GetAreaLineColors delivers both the brush and the line colour, so clrLine has its value just
    // after this call. The line is drawn after the fill, which would otherwise cover it.
    pDC->FillRect(rect, &GetAreaLineColors(pWnd, clrLine));
    Fill(pDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), clrLine);
}

CBrush& CQVTPVisualManager::GetAreaLineColors(CWnd*, COLORREF& clrLine)
{
    clrLine = G.ColorBarDkShadow;
    return BarShadowBrush;
}

CFont& CQVTPVisualManager::GetNcCaptionFont() { return G.FontBold; }
COLORREF CQVTPVisualManager::GetNcCaptionTextColor(BOOL, BOOL) { return G.ColorWindowText; }

// ---- ribbon ------------------------------------------------------------------------------------

COLORREF CQVTPVisualManager::OnDrawSeparatorLine(CDC* pDC, CObject*, int x1, int y, int x2, BOOL)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillSolidRect(x1, y, x2 - x1, 1, G.ColorBarShadow);
    return G.IsBlackHighContrast ? G.ColorBtnText : (COLORREF)-1;
}

namespace
{
BOOL IsLowColorOrContrast()
{
    // With 8 bits per pixel or fewer, or in high contrast, blended shades and pixel-drawn shapes
    // do not come out well, and callers switch to plain GDI drawing in stock colours.
    return G.BitsPerPixel <= 8 || G.InHighContrast();
}

void FrameRect3d(CDC* pDC, const CRect& rect, BOOL bSunken)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (bSunken)
        pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
    else
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
}

// Finds the bar a tab belongs to. The bar of the tab's category is preferred, and the element's
// own bar is used when there is no category or the category has no bar. The result can still be
// null, and OnDrawRibbonCategoryTab tests for that.
CQVTPRibbonBar* TabRibbonBar(CQVTPBaseRibbonElement* pElement)
{
    if (CQVTPRibbonCategory* pCategory = pElement->GetParentCategory())
        if (pCategory->GetParentRibbonBar() != NULL)
            return pCategory->GetParentRibbonBar();
    return pElement->GetParentRibbonBar();
}
} // namespace

// Draws the round or rectangular main button. Focus counts as hot and an open menu counts as
// pressed, so the button keeps its look while its menu is shown. The fill follows the pressed
// state and the border follows the hot state.
void CQVTPVisualManager::OnDrawRibbonApplicationButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (pDC == NULL || pButton == NULL)
        return;
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    const BOOL bDown = pButton->IsPressed() || pButton->IsDroppedDown();
    const COLORREF clrBorder = bHot ? G.ColorBarDkShadow : G.ColorBarShadow;
    COLORREF clrFill = bDown ? (G.InHighContrast() ? G.ColorBarFace : G.ColorBarLight) : G.ColorBarFace;

    // Round unless the bar asks for the new look; a button without a bar is round too.
    CQVTPRibbonBar* pBar = pButton->GetParentRibbonBar();
    const BOOL bRect = pBar != NULL && pBar->IsNewLookForced();
    CRect rect = pButton->GetRect();
    if (!bRect)
        rect.DeflateRect(2, 2);

    // The simple path uses GDI shapes with a solid brush and pen and leaves the method here. The
    // theme's own button colour is not applied on this path.
    if (IsLowColorOrContrast() || G.IsWin9x)
    {
        CBrush br(clrFill);
        CPen pen(PS_SOLID, 1, clrBorder);
        CBrush* pOldBrush = pDC->SelectObject(&br);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (bRect)
            pDC->Rectangle(rect);
        else
            pDC->Ellipse(rect);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        return;
    }

    // A colour set for the main button replaces the fill chosen above. Hot and pressed then look
    // alike, both a little lighter than the colour at rest, and the border colour is what still
    // tells hot from not hot.
    if (RibbonMainButtonColor != (COLORREF)-1)
        clrFill = bHot || bDown ? CQVTPDrawManager::LightenColor(RibbonMainButtonColor, 0.1) : RibbonMainButtonColor;
    CQVTPDrawManager dm(*pDC);
    if (bRect)
        dm.DrawRectPixels(rect, clrFill, clrBorder);
    else
        dm.DrawEllipsePixels(rect, clrFill, clrBorder, 0);
}

// Paints the category's face, its outline and a shadow. The two pixels taken off at the right and
// at the bottom are the room for the shadow, whose size of 2 in the last call has to match them.
void CQVTPVisualManager::OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory)
{
    CRect rect = rectCategory;
    rect.right -= 2;
    rect.bottom -= 2;
    pDC->FillRect(rect, &G.BrushBarFace);

    // The outline leaves the top open under the category's tab.
    const CRect rectTab = pCategory != NULL ? pCategory->GetTabRect() : CRect(0, 0, 0, 0);
    if (rectTab.IsRectEmpty())
        Fill(pDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), G.ColorBarShadow);
    else
    {
        // Leaves a gap in the top line where the tab joins the page. With a category from 0 to 500
        // and a tab from 40 to 100, the line covers 0 to 40 and 98 to 500. The 2 pixels match
        // those OnDrawRibbonCategoryTab takes off the tab's right side. max and min keep the
        // pieces inside the category when the tab lies partly outside.
        Fill(pDC, CRect(rect.left, rect.top, max(rect.left, rectTab.left), rect.top + 1), G.ColorBarShadow);
        Fill(pDC, CRect(min(rect.right, rectTab.right - 2), rect.top, rect.right, rect.top + 1), G.ColorBarShadow);
    }
    Fill(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), G.ColorBarShadow);
    Fill(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), G.ColorBarShadow);
    Fill(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom), G.ColorBarShadow);

    CQVTPDrawManager dm(*pDC);
    dm.DrawDropShadow(rect, 2, 100, 75, NULL, NULL, ShadowWindowColor, TRUE);
}

void CQVTPVisualManager::OnDrawRibbonCategoryScroll(CDC* pDC, CQVTPRibbonCategoryScroll* pScroll)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pDC == NULL || pScroll == NULL)
        return;
    CRect rect = pScroll->GetRect();
    rect.bottom--;
    pDC->FillRect(rect, &G.BrushBarFace);
    if (pScroll->IsHighlighted())
    {
        CQVTPDrawManager dm(*pDC);
        dm.BrightenRect(rect, -1);
    }
    // The arrow points outwards: a mirrored layout swaps the sides.
    const BOOL bLeftArrow = !pScroll->IsLeftScroll() != !G.IsRightToLeft;
    CQVTPMenuGlyphs::DrawCentered(pDC, bLeftArrow ? CQVTPMenuGlyphs::IdArrowLeftLarge : CQVTPMenuGlyphs::IdArrowRightLarge,
                                  rect, CQVTPMenuGlyphs::ImageBlack);
    pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarShadow);
}

// Draws a category's tab in stages: separator, fill for the active tab, then outline. A tab that
// is neither active nor hot stops after the separator, so the ribbon's background shows behind its
// label. A hot tab that is not active gets just the outline. The colour returned is for the label.
COLORREF CQVTPVisualManager::OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive)
{
    if (pDC == NULL || pTab == NULL)
        return G.ColorBarText;
    CQVTPRibbonCategory* pCategory = pTab->GetParentCategory();
    CQVTPRibbonBar* pBar = TabRibbonBar(pTab);
    const BOOL bMinimized = pBar != NULL && (pBar->GetHideFlags() & CQVTPRibbonBar::HideMinimized) != 0;

    // A minimized ribbon shows its active tab as such only while the tab's popup is open.
    const BOOL bActive = bIsActive && !(bMinimized && pTab->GetDroppedDownElement() == NULL);
    // Focus makes a tab hot just while the ribbon is minimized, and a tab whose popup is open is
    // not hot, since it is already shown as active.
    const BOOL bHot = (pTab->IsHighlighted() || (pTab->IsFocused() && bMinimized)) && !pTab->IsDroppedDown();

    CRect rect = pTab->GetRect();
    rect.top += 3;

    const int nSeparator = pBar != NULL ? pBar->GetTabSeparatorValue() : 0;
    if (nSeparator > 0)
    {
        // Turns the separator strength into a percentage of the bar colour. A value of 40 gives
        // 80, so the line is a little darker than the bar. Above 181 half the value exceeds 90,
        // and the result stays at 10 instead of falling towards zero or below.
        const int nPercent = nSeparator / 2 > 90 ? 10 : 100 - nSeparator / 2;
        Fill(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom),
             CQVTPDrawManager::ScaleColor(G.ColorBarFace, nPercent));
    }
    if (!bActive && !bHot)
        return G.ColorBarText;

    rect.right -= 2;
    // The outline starts and ends at the bottom corners one pixel wider than the body, which makes
    // the small feet that run into the category's top line. The two upper corners are cut by two
    // pixels.
    POINT pts[8] = {{rect.left, rect.bottom},          {rect.left + 1, rect.bottom - 1},
                    {rect.left + 1, rect.top + 2},     {rect.left + 3, rect.top},
                    {rect.right - 3, rect.top},        {rect.right - 1, rect.top + 2},
                    {rect.right - 1, rect.bottom - 1}, {rect.right, rect.bottom}};

    if (bActive)
    {
        CRgn rgn;
        if (FlatRibbonTabs)
            rgn.CreateRectRgnIndirect(rect);
        else
            rgn.CreatePolygonRgn(pts, 8, WINDING);
        pDC->SelectClipRgn(&rgn);

        COLORREF clrFill = G.ColorBarHilite;
        // A focused tab takes the highlight colour. Otherwise the colour of its context category
        // comes first, and a tab without one is filled with the window colour when hot and the bar
        // face when not. Without a category 0 is passed, for which no context colour exists.
        if (!pTab->IsFocused())
        {
            clrFill = GetRibbonContextCategoryColor(pCategory != NULL ? pCategory->GetTabColor() : 0);
            if (clrFill == (COLORREF)-1)
                clrFill = bHot ? G.ColorWindow : G.ColorBarFace;
        }
        Fill(pDC, rect, clrFill);
        pDC->SelectClipRgn(NULL);
    }

    CPen pen(PS_SOLID, 1, G.ColorBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (FlatRibbonTabs)
    {
        const POINT flat[4] = {{rect.left, rect.bottom}, {rect.left, rect.top - 1}, {rect.right - 1, rect.top - 1},
                               {rect.right - 1, rect.bottom}};
        pDC->MoveTo(flat[0].x, flat[0].y);
        // The line ends at rect.top - 1 because LineTo leaves out its last pixel, so the last one
        // drawn is at rect.top, where the horizontal line starts.
        pDC->LineTo(flat[1].x, flat[1].y);
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right - 1, rect.top);
        pDC->LineTo(flat[3].x, flat[3].y);
    }
    else
        pDC->Polyline(pts, 8);
    pDC->SelectObject(pOldPen);
    return G.ColorBarText;
}

// Focus on the panel's default button highlights the whole panel and changes the text colour.
// Otherwise a panel under the mouse is brightened, except in high contrast, where colours should
// not be altered. The frames come last so that they lie on top of either.
COLORREF CQVTPVisualManager::OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel, CRect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    COLORREF clrText = G.ColorBarText;
    if (pPanel != NULL && pPanel->IsVisible() && pPanel->GetDefaultButton().IsFocused())
    {
        pDC->FillRect(rectPanel, &G.BrushHilite);
        clrText = G.ColorTextHilite;
    }
    else if (pPanel != NULL && pPanel->IsHighlighted() && !G.InHighContrast())
    {
        CQVTPDrawManager dm(*pDC);
        dm.BrightenRect(rectPanel, -1);
    }
    // Etched: light frame, and the shadow frame one pixel up and left over it.
    pDC->Draw3dRect(rectPanel, G.ColorBarHilite, G.ColorBarHilite);
    CRect rectShadow = rectPanel;
    rectShadow.OffsetRect(-1, -1);
    pDC->Draw3dRect(rectShadow, G.ColorBarShadow, G.ColorBarShadow);
    return clrText;
}

void CQVTPVisualManager::OnDrawRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption)
{
    if (pDC == NULL || pPanel == NULL)
        return;
    // The caption is taken in on all sides, with two more pixels at the right, so its fill stays
    // clear of the panel's etched frame.
    CRect rect = rectCaption;
    rect.DeflateRect(1, 1);
    rect.right -= 2;
    // In high contrast the caption is not filled at all and the normal bar text colour is used.
    // OnDrawRibbonLaunchButton relies on the same rule when it chooses the colour of its glyph.
    const COLORREF clrText = G.InHighContrast() ? G.ColorBarText : OnFillRibbonPanelCaption(pDC, pPanel, rect);

    CRect rectText = rect;
    // The title ends where the launch button begins, so a long title is cut with an ellipsis
    // instead of running under the button.
    if (pPanel->HasLaunchButton())
        rectText.right = pPanel->GetLaunchButton().GetRect().left;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(pPanel->GetDisplayName(), rectText,
                  DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

COLORREF CQVTPVisualManager::OnFillRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption)
{
    const BOOL bHot = pPanel != NULL && pPanel->IsHighlighted();
    Fill(pDC, rectCaption, bHot ? G.ColorActiveCaption : G.ColorInactiveCaption);
    return bHot ? G.ColorCaptionText : G.ColorInactiveCaptionText;
}

// Draws fill, glyph and edge in that order, so the glyph lies on the fill and the edge on top. The
// button stands on the panel's caption, and its glyph colour is therefore derived from the
// caption's text colour, active or inactive.
void CQVTPVisualManager::OnDrawRibbonLaunchButton(CDC* pDC, CQVTPRibbonLaunchButton* pButton, CQVTPRibbonPanel* pPanel)
{
    if (pDC == NULL || pButton == NULL)
        return;
    OnFillRibbonButton(pDC, pButton);
    COLORREF clrText = G.ColorBarText;
    if (!G.InHighContrast())
        clrText = pPanel != NULL && pPanel->IsHighlighted() ? G.ColorCaptionText : G.ColorInactiveCaptionText;
    int nState = CQVTPMenuGlyphs::GetStateForBackground(clrText, FALSE);
    // Disabled wins over highlighted. The black glyph for the highlighted state is left out in
    // high contrast, where the variant derived from the text colour has to stay.
    if (pButton->IsDisabled())
        nState = CQVTPMenuGlyphs::ImageGray;
    else if (pButton->IsHighlighted() && !G.InHighContrast())
        nState = CQVTPMenuGlyphs::ImageBlack;
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdLaunchArrow, pButton->GetRect(), nState);
    OnDrawRibbonButtonBorder(pDC, pButton);
}

void CQVTPVisualManager::OnDrawRibbonDefaultPaneButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (pDC == NULL || pButton == NULL)
        return;
    // A collapsed panel's large button draws just its contents here. The fill and the edge are
    // added for copies in a menu and for the row layout.
    if (!pButton->IsMenuCopy() && !pButton->IsRowLayout())
    {
        OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
        return;
    }
    OnFillRibbonButton(pDC, pButton);
    OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
    OnDrawRibbonButtonBorder(pDC, pButton);
}

// Draws image and text in one of three arrangements. In a row the image starts 3 pixels in and the
// text 3 pixels after it, so a 16-pixel image covers 3 to 19 and the text starts at 22. A menu
// copy shows just its image. Otherwise the image starts 10 pixels below the top, with the text
// under it.
void CQVTPVisualManager::OnDrawRibbonDefaultPaneButtonContext(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (pDC == NULL || pButton == NULL)
        return;
    const CRect rect = pButton->GetRect();
    const CSize sizeImage = pButton->GetSmallImageSize();
    if (pButton->IsRowLayout())
    {
        const CRect rectImage(rect.left + 3, rect.top, rect.left + 3 + sizeImage.cx, rect.bottom);
        pButton->DrawSmallImage(pDC, rectImage);
        CRect rectText(rectImage.right + 3, rect.top, rect.right, rect.bottom);
        pDC->DrawText(pButton->GetText(), rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    else if (pButton->IsMenuCopy())
        pButton->DrawSmallImage(pDC, rect);
    else
    {
        const CRect rectImage(rect.left, rect.top + 10, rect.right, rect.top + 10 + sizeImage.cy);
        pButton->DrawSmallImage(pDC, rectImage);
        pButton->DrawButtonText(pDC, CRect(rect.left, rectImage.bottom, rect.right, rect.bottom));
    }
}
void CQVTPVisualManager::OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CQVTPRibbonButton*, CRect rect, BOOL, BOOL)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // The indicator is a square at the right end, as wide as the area is high. For an area of 100
    // by 20 it begins at 80, and after the deflation it covers 81 to 99.
    rect.left = rect.right - rect.Height();
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, &G.BrushBarFace);
    pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarShadow);
    CRect rectShadow = rect;
    rectShadow.OffsetRect(0, 1);
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rectShadow, CQVTPMenuGlyphs::ImageWhite);
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect, CQVTPMenuGlyphs::ImageBlack);
}

// Fills a ribbon button's background and returns the text colour that the fill requires, or -1
// when the normal one will do. Edit boxes come first, then items in menu-style panels, then
// ordinary buttons. The edge is not drawn here except for edit boxes, and OnDrawRibbonButtonBorder
// adds it for the others.
COLORREF CQVTPVisualManager::OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pDC == NULL || pButton == NULL)
        return (COLORREF)-1;
    const CRect rect = pButton->GetRect();

    if (CQVTPRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, pButton))
    {
        // The label stays on the bar; only the box and its frame change.
        const CRect rectEdit = pEdit->m_rectEdit;
        CRect rectFrame = rect;
        // The frame starts at the edit box, which leaves the label out, and runs to the right end
        // of the element.
        rectFrame.left = rectEdit.left;
        // On glass, ordinary GDI output carries no alpha value and would look transparent. The
        // pixel methods of the draw manager are used there instead, and the same switch returns in
        // the other ribbon painters.
        if (G.IsDrawOnGlass)
        {
            CQVTPDrawManager dm(*pDC);
            dm.DrawRectPixels(rectFrame, G.ColorWindow, G.ColorBarShadow);
            return (COLORREF)-1;
        }
        // The box has the full window colour while it is in use. At rest the bar beneath it is
        // just brightened, so it blends in.
        if (pEdit->IsDroppedDown() || pEdit->IsHighlighted())
            pDC->FillRect(rectEdit, &G.BrushWindow);
        else
        {
            CQVTPDrawManager dm(*pDC);
            dm.BrightenRect(rectEdit, -1);
        }
        pDC->Draw3dRect(rectFrame, G.ColorBarShadow, G.ColorBarShadow);
        return (COLORREF)-1;
    }

    // In a menu-style panel a highlighted item looks like a selected menu line and needs the
    // matching text colour. Items that are not highlighted are left alone. The current item is
    // excluded here and goes on to the rules for ordinary buttons.
    if (pButton->IsInMenuStylePanel() && !pButton->IsCurrentItem())
    {
        if (!pButton->IsHighlighted())
            return (COLORREF)-1;
        pDC->FillRect(rect, &G.BrushHilite);
        return G.ColorTextHilite;
    }

    // Just a checked button that is not highlighted gets a fill. A highlighted one is marked by
    // its edge alone.
    if (!pButton->IsChecked() || pButton->IsHighlighted())
        return (COLORREF)-1;
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, G.ColorWindow, (COLORREF)-1);
    }
    else
        QVTPFillMenuBackground(pDC, rect);
    return (COLORREF)-1;
}

// Highlights the whole item or just its menu rectangle, depending on which part the item reports.
// bDrawFrame is set to TRUE at the start, so it has a value on each way out, the early ones
// included.
COLORREF CQVTPVisualManager::OnFillRibbonRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem, BOOL& bDrawFrame)
{
    bDrawFrame = TRUE;
    if (pDC == NULL || pItem == NULL)
        return (COLORREF)-1;
    COLORREF clrText = (COLORREF)-1;
    if (pItem->IsMenuPartHighlighted() || pItem->IsFocused())
    {
        pDC->FillRect(pItem->GetRect(), &G.BrushHilite);
        clrText = G.ColorTextHilite;
    }
    else if (pItem->IsCommandPartHighlighted())
        pDC->FillRect(pItem->GetMenuRect(), &G.BrushHilite);
    else
        return (COLORREF)-1;

    // A frame would not show on a highlight that takes white text.
    const COLORREF clr = G.ColorTextHilite;
    // All three channels must be above 192 for the highlight's text to count as white. With a
    // white text colour of 255 in each channel the frame is switched off, with a black one it
    // stays.
    if (GetRValue(clr) > 192 && GetGValue(clr) > 192 && GetBValue(clr) > 192)
        bDrawFrame = FALSE;
    return clrText;
}
// The window colour appears just for an edit box that is highlighted and enabled. In every other
// combination it blends into the bar.
COLORREF CQVTPVisualManager::GetRibbonEditBackgroundColor(CQVTPRibbonEditCtrl*, BOOL bIsHighlighted, BOOL,
                                                          BOOL bIsDisabled)
{
    return !bIsHighlighted || bIsDisabled ? G.ColorBarFace : G.ColorWindow;
}
COLORREF CQVTPVisualManager::GetRibbonEditTextColor(CQVTPRibbonEditCtrl*, BOOL, BOOL bIsDisabled)
{
    return bIsDisabled ? G.ColorGrayText : (COLORREF)-1;
}
// Adds the edge that OnFillRibbonButton leaves out, and a line between the two halves of a split
// button. Edit boxes are skipped because their frame is drawn together with their fill. A button
// that is neither highlighted, checked, open nor focused has no edge.
void CQVTPVisualManager::OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (pDC == NULL || pButton == NULL || DYNAMIC_DOWNCAST(CQVTPRibbonEdit, pButton) != NULL)
        return;
    // A checked item in a menu-style panel is marked by its fill, so it gets an edge just while it
    // is highlighted too.
    if (pButton->IsInMenuStylePanel() && pButton->IsChecked() && !pButton->IsHighlighted())
        return;
    if (!pButton->IsHighlighted() && !pButton->IsChecked() && !pButton->IsDroppedDown() && !pButton->IsFocused())
        return;

    const CRect rect = pButton->GetRect();
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, (COLORREF)-1, G.ColorBarShadow);
    }
    else
        FrameRect3d(pDC, rect, pButton->IsPressed() || pButton->IsChecked() || pButton->IsDroppedDown());

    // The split between the command part and the menu part.
    const CRect rectMenu = pButton->GetMenuRect();
    // An empty menu rectangle means that the button is not split, so there is no line to draw.
    if (rectMenu.IsRectEmpty())
        return;
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        if (pButton->IsMenuOnBottom())
            dm.DrawLinePixels(rectMenu.left, rectMenu.top, rectMenu.right - 1, rectMenu.top, G.ColorBarShadow, 0);
        else
            dm.DrawLinePixels(rectMenu.left, rectMenu.top, rectMenu.left, rectMenu.bottom - 1, G.ColorBarShadow, 0);
    }
    else if (pButton->IsMenuOnBottom())
        Fill(pDC, CRect(rectMenu.left, rectMenu.top, rectMenu.right, rectMenu.top + 1), G.ColorBarShadow);
    else
        Fill(pDC, CRect(rectMenu.left, rectMenu.top, rectMenu.left + 1, rectMenu.bottom), G.ColorBarShadow);
}

// The conditions and their order mirror those of OnFillRibbonRecentFilesItem, so that the edge
// surrounds exactly the part that was highlighted there. The two have to be changed together.
void CQVTPVisualManager::OnDrawRibbonRecentFilesSeparator(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem)
{
    if (pDC == NULL || pItem == NULL)
        return;
    if (pItem->IsMenuPartHighlighted() || pItem->IsFocused())
        FrameRect3d(pDC, pItem->GetRect(), FALSE);
    else if (pItem->IsCommandPartHighlighted())
        FrameRect3d(pDC, pItem->GetMenuRect(), FALSE);
}
void CQVTPVisualManager::OnDrawRibbonMenuCheckFrame(CDC* pDC, CQVTPRibbonButton*, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillRect(rect, &G.BrushBtnFace);
    pDC->Draw3dRect(rect, G.ColorBtnShadow, G.ColorBtnHilite);
}
COLORREF CQVTPVisualManager::OnFillRibbonMenuFrame(CDC* pDC, CQVTPRibbonButton* pButton)
{
    return OnFillRibbonButton(pDC, pButton);
}
void CQVTPVisualManager::OnDrawRibbonMenuButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton)
{
    OnDrawRibbonButtonBorder(pDC, pButton);
}
// Draws the frame's title and, where needed, its icon into the ribbon's caption. A ribbon without
// a window or a top-level parent has no title to show. The caption may lie on glass, and then icon
// and text go through the routines made for that.
void CQVTPVisualManager::OnDrawRibbonCaption(CDC* pDC, CQVTPRibbonBar* pBar, CRect rectCaption, CRect rectText)
{
    if (pDC == NULL || pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    CWnd* pFrame = pBar->GetTopLevelParent();
    if (pFrame == NULL)
        return;
    const BOOL bGlass = pBar->IsCaptionOnGlass();

    // The frame's icon is shown when the ribbon is hidden because the window is too small, or when
    // the new look is on.
    if ((pBar->GetHideFlags() & CQVTPRibbonBar::HideBySize) != 0 || pBar->IsNewLookForced())
    {
        HICON hIcon = (HICON)pFrame->SendMessage(WM_GETICON, ICON_SMALL, 0);
        // The window's own small icon is asked for first and the icon of its window class is the
        // fallback. Both handles belong to others and must not be destroyed. Just the copy made
        // below is destroyed.
        if (hIcon == NULL)
            hIcon = (HICON)::GetClassLongPtr(pFrame->GetSafeHwnd(), GCLP_HICONSM);
        const CSize sizeIcon(G.SmallIconWidth, G.SmallIconHeight);
        // A copy at the small size; the frame keeps its own.
        HICON hCopy = hIcon != NULL ? (HICON)::CopyImage(hIcon, IMAGE_ICON, sizeIcon.cx, sizeIcon.cy, 0) : NULL;
        const int x = rectCaption.left + 2 + pBar->GetCaptionIconMargin() / 2;
        const int y = rectCaption.top + max(0, (rectCaption.Height() - (int)sizeIcon.cy) / 2);
        if (hCopy != NULL)
        {
            if (bGlass)
                G.DrawThemedIcon(m_hThemeWindow, pDC, hCopy, CRect(CPoint(x, y), sizeIcon));
            else
                ::DrawIconEx(pDC->GetSafeHdc(), x, y, hCopy, sizeIcon.cx, sizeIcon.cy, 0, NULL, DI_NORMAL);
            ::DestroyIcon(hCopy);
        }
        // The title may not start before the end of the icon plus 4 pixels. This room is reserved
        // even when no icon was found.
        rectText.left = max(rectText.left, (LONG)(x + sizeIcon.cx + 4));
    }

    // The font has to be selected before the title is measured, because GetTextExtent uses the
    // font in the DC.
    CFont* pOldFont = pDC->SelectObject(&GetNcCaptionFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    const COLORREF clrText = GetNcCaptionTextColor(IsWindowActive(pFrame), TRUE);

    // Centred over the free room when it fits; a longer title starts at the left and is cut.
    const int cxTitle = pDC->GetTextExtent(strTitle).cx;
    // With 300 pixels of room and a title of 100, the left side moves by 100 and the right side is
    // then set 100 further on. A title of 400 starts at the left, the right side stays at the end
    // of the room, and the ellipsis shows that it was cut.
    if (cxTitle < rectText.Width())
        rectText.left += (rectText.Width() - cxTitle) / 2;
    rectText.right = min(rectText.right, (LONG)(rectText.left + cxTitle));
    if (rectText.left < rectText.right)
    {
        DWORD dwFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        // A mirrored frame reads from right to left, so the text is aligned to the right and drawn
        // in that reading order.
        if ((pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            dwFlags |= DT_RIGHT | DT_RTLREADING;
        if (bGlass)
            DrawTextOnGlass(pDC, strTitle, rectText, dwFlags, 10, clrText);
        else
        {
            const COLORREF clrOld = pDC->SetTextColor(clrText);
            pDC->DrawText(strTitle, rectText, dwFlags);
            pDC->SetTextColor(clrOld);
        }
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}
COLORREF CQVTPVisualManager::GetRibbonEditDisabledTextColor(BOOL bDisabled)
{
    return bDisabled ? GetDisabledTextColor() : (COLORREF)-1;
}
COLORREF CQVTPVisualManager::GetRibbonCheckBoxDisabledTextColor(BOOL bDisabled)
{
    return bDisabled ? GetDisabledTextColor() : (COLORREF)-1;
}
// Maps the button's system command to a glyph. A button with another command gets just its fill,
// without glyph or edge. The colour returned is the one OnFillRibbonButton gave.
COLORREF CQVTPVisualManager::OnDrawRibbonCaptionButton(CDC* pDC, CQVTPRibbonCaptionButton* pButton)
{
    if (pDC == NULL || pButton == NULL)
        return (COLORREF)-1;
    const COLORREF clrText = OnFillRibbonButton(pDC, pButton);
    int nGlyph = -1;
    switch (pButton->m_nID)
    {
    case SC_MINIMIZE: nGlyph = CQVTPMenuGlyphs::IdMinimize; break;
    case SC_MAXIMIZE: nGlyph = CQVTPMenuGlyphs::IdMaximize; break;
    case SC_CLOSE: nGlyph = CQVTPMenuGlyphs::IdClose; break;
    case SC_RESTORE: nGlyph = CQVTPMenuGlyphs::IdRestore; break;
    }
    if (nGlyph < 0)
        return clrText;
    int nState = CQVTPMenuGlyphs::ImageBlack;
    if (pButton->IsDisabled())
        nState = CQVTPMenuGlyphs::ImageGray;
    else if (clrText != (COLORREF)-1 && GetRValue(clrText) >= 129 && GetGValue(clrText) >= 129 &&
             GetBValue(clrText) >= 129)
        nState = CQVTPMenuGlyphs::ImageWhite;
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, pButton->GetRect(), nState);
    OnDrawRibbonButtonBorder(pDC, pButton);
    return clrText;
}
// The second frame lies one pixel outside the rectangle passed in, so the caller's clip has to
// leave room for it.
void CQVTPVisualManager::OnDrawRibbonMainPanelFrame(CDC* pDC, CQVTPRibbonMainPanel*, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarShadow);
    rect.InflateRect(1, 1);
    pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarHilite);
}
void CQVTPVisualManager::OnFillRibbonMainPanelBackground(CDC* pDC, CQVTPRibbonMainPanel*, CRect rect)
{
    pDC->FillRect(rect, &G.BrushWindow);
}
void CQVTPVisualManager::OnDrawRibbonMainPanelButtonsBorder(CDC* pDC, CObject*, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->FillRect(rect, &G.BrushBtnFace);
    // A rectangle two pixels wide has no inside: its left column is drawn in the shadow and its
    // right one in the highlight colour, which gives an etched vertical line along the left edge.
    pDC->Draw3dRect(CRect(rect.left, rect.top, rect.left + 2, rect.bottom), G.ColorBtnShadow, G.ColorBtnHilite);
}
void CQVTPVisualManager::OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton)
{
    OnFillRibbonButton(pDC, (CQVTPRibbonButton*)pButton);
    OnDrawRibbonButtonBorder(pDC, (CQVTPRibbonButton*)pButton);
}
void CQVTPVisualManager::OnDrawRibbonPaletteIcon(CDC* pDC, CQVTPRibbonPaletteIcon* pIcon, int nID, CRect rect)
{
    OnDrawRibbonDropDownArrow(pDC, pIcon, nID, rect);
}
void CQVTPVisualManager::OnDrawRibbonPaletteBorder(CDC* pDC, CQVTPRibbonPaletteButton*, CRect rectBorder)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rectBorder, G.ColorBarShadow, G.ColorBarShadow);
}
// Colour numbers run from 1 to 7 and index the tables from 0, so number 1 is the first entry. 0
// and anything out of range give -1, which the callers treat as no context colour. The strong set
// serves low colour depths and high contrast, the soft one the rest.
COLORREF CQVTPVisualManager::GetRibbonContextCategoryColor(int nColor)
{
    static const COLORREF plain[7] = {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0x800000, 0xFF00FF};
    static const COLORREF soft[7] = {0xA0A0FF, 0x37BDEF, 0x1BE5FD, 0x59BE71, 0xC4B580, 0xE0A372, 0xD1B2D6};
    if (nColor < 1 || nColor > 7)
        return (COLORREF)-1;
    return G.BitsPerPixel <= 8 || G.InHighContrast() ? plain[nColor - 1] : soft[nColor - 1];
}
COLORREF CQVTPVisualManager::OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory)
{
    if (pDC == NULL || pCategory == NULL)
        return G.ColorBarText;
    const COLORREF clr = GetRibbonContextCategoryColor(pCategory->GetTabColor());
    if (clr == (COLORREF)-1)
        return G.ColorBarText;
    CRect rect = pCategory->GetContextCaption().GetRect();
    if (G.IsDrawOnGlass)
    {
        rect.DeflateRect(0, 1);
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, clr, (COLORREF)-1);
    }
    else
        Fill(pDC, rect, clr);
    return G.ColorBarText;
}
// The caption goes to upper case just when IsMenuTextPrefixHidden is true. Off glass it is drawn
// in whatever text colour and background mode the DC has, so the caller has to set these first.
void CQVTPVisualManager::OnDrawRibbonContextCategoryTab(CDC* pDC, CQVTPRibbonCategory*, const CString& strLabel,
                                                        CRect rect, BOOL bIsOnGlass, BOOL bIsLightText)
{
    if (pDC == NULL)
        return;
    CString str = strLabel;
    if (IsMenuTextPrefixHidden())
        str.MakeUpper();
    const DWORD dwFlags = DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (!bIsOnGlass)
    {
        pDC->DrawText(str, rect, dwFlags);
        return;
    }
    // Before Windows 7 a glow behind light text would wash it out.
    if (bIsLightText && !G.IsWin7Plus)
        DrawTextOnGlass(pDC, str, rect, dwFlags, 0, RGB(255, 255, 255));
    else
        DrawTextOnGlass(pDC, str, rect, dwFlags, 10, (COLORREF)-1);
}
COLORREF CQVTPVisualManager::OnDrawRibbonStatusBarSlider(CDC* pDC, CObject*, CQVTPRibbonSlider* pSlider)
{
    if (pDC == NULL || pSlider == NULL || !pSlider->IsHighlighted())
        return (COLORREF)-1;
    CRect rect = pSlider->GetRect();
    rect.DeflateRect(1, 1);
    FrameRect3d(pDC, rect, pSlider->IsPressed());
    return (COLORREF)-1;
}
// The pressed state has an effect just together with the highlight. A slider pressed but no longer
// under the mouse gets the normal face colour.
void CQVTPVisualManager::GetRibbonSliderColors(CQVTPRibbonSlider*, BOOL bIsHighlighted, BOOL bIsPressed,
                                               BOOL bIsDisabled, COLORREF& clrLine, COLORREF& clrFill)
{
    clrLine = bIsDisabled ? G.ColorBarShadow : G.ColorBarDkShadow;
    clrFill = bIsHighlighted ? (bIsPressed ? G.ColorBarShadow : G.ColorBarHilite) : G.ColorBarFace;
}
void CQVTPVisualManager::OnDrawRibbonSliderZoomButton(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                                      BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    COLORREF clrLine, clrFill;
    GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine, clrFill);
    int m = 7;
    // m is the radius of the circle. With the plain value of 7 the circle is 15 pixels wide, and
    // at an image scale of 1.5 the product 10.5 is cut to 10 and the circle is 21 wide.
    if (G.IsImageScalingOn && G.GetImageScaleFactor() != 1.0)
        m = (int)(7 * G.GetImageScaleFactor());
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    CQVTPDrawManager dm(*pDC);
    dm.DrawEllipsePixels(CRect(cx - m, cy - m, cx + m + 1, cy + m + 1), clrFill, clrLine, 0);

    // Minus sign, and the plus sign's upright when zooming in.
    const int x1 = cx - m / 2, y1 = cy - m / 2;
    if (G.IsDrawOnGlass)
    {
        dm.DrawLinePixels(x1, cy, x1 + m - 1, cy, clrLine, 0);
        if (!bIsZoomOut)
            dm.DrawLinePixels(cx, y1, cx, y1 + m - 1, clrLine, 0);
        return;
    }
    CPen pen(PS_SOLID, 1, clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, cy);
    // The end point is one further than in the glass version above, because LineTo does not draw
    // its last pixel and DrawLinePixels is given the last one to draw.
    pDC->LineTo(x1 + m, cy);
    if (!bIsZoomOut)
    {
        pDC->MoveTo(cx, y1);
        pDC->LineTo(cx, y1 + m);
    }
    pDC->SelectObject(pOldPen);
}
namespace
{
// A menu copy of a slider is always laid out horizontally.
BOOL IsSliderVertical(const CQVTPRibbonSlider* pSlider)
{
    // Style bit 0x2 marks a vertical slider. The channel and the thumb both use this test, so that
    // they cannot disagree about the direction.
    return pSlider != NULL && (pSlider->GetStyle() & 0x2) != 0 && !pSlider->IsMenuCopy();
}
} // namespace

void CQVTPVisualManager::OnDrawRibbonSliderChannel(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect)
{
    OnDrawSliderChannelCtrl(pDC, NULL, IsSliderVertical(pSlider), rect, G.IsDrawOnGlass);
}
void CQVTPVisualManager::OnDrawRibbonSliderThumb(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect, BOOL bIsHighlighted,
                                                 BOOL bIsPressed, BOOL bIsDisabled)
{
    const DWORD dwStyle = pSlider != NULL ? pSlider->GetStyle() : 0;
    // Bit 0x8 makes the thumb point to both sides. Without it bit 0x4 chooses left or top, and its
    // absence right or bottom. At least one of the two flags is therefore TRUE in each case.
    const BOOL bLeftTop = (dwStyle & 0x8) != 0 || (dwStyle & 0x4) != 0;
    const BOOL bRightBottom = (dwStyle & 0x8) != 0 || (dwStyle & 0x4) == 0;
    OnDrawSliderThumbCtrl(pDC, NULL, rect, bIsHighlighted, bIsPressed, bIsDisabled, IsSliderVertical(pSlider), bLeftTop,
                          bRightBottom, G.IsDrawOnGlass);
}
void CQVTPVisualManager::OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar*, CRect rectProgress, CRect rectChunk,
                                                 BOOL)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // The chunk is filled one pixel inside its rectangle, so the frame stays whole at the
    // ends; a marquee passes its moving chunk the same way.
    CRect rectFill = rectChunk;
    rectFill.DeflateRect(1, 1);
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        // An empty chunk, as at the start of a progress, is not painted at all. The frame of the
        // bar is drawn last and lies over the ends of the chunk.
        if (!rectChunk.IsRectEmpty())
            dm.DrawRectPixels(rectFill, G.ColorHilite, (COLORREF)-1);
        dm.DrawRectPixels(rectProgress, (COLORREF)-1, G.ColorBarShadow);
        return;
    }
    if (!rectChunk.IsRectEmpty())
        Fill(pDC, rectFill, G.ColorHilite);
    pDC->Draw3dRect(rectProgress, G.ColorBarShadow, G.ColorBarHilite);
}
void CQVTPVisualManager::OnFillRibbonMenuFrameBackground(CDC* pDC, CQVTPRibbonPanelMenu*, CRect rect)
{
    pDC->FillRect(rect, &G.BrushBarFace);
}
void CQVTPVisualManager::OnFillRibbonMenuBarBackground(CDC* pDC, CQVTPRibbonPanelMenuBar*, CRect rect)
{
    pDC->FillRect(rect, &G.BrushWindow);
}
void CQVTPVisualManager::OnDrawRibbonSeparator(CDC* pDC, CQVTPRibbonSeparator*, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, (COLORREF)-1, G.ColorBtnShadow);
        return;
    }
    pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
}
namespace
{
// The contrast ratio of two colours (1 to 21) from their relative luminances.
double KeyTipContrast(COLORREF clrA, COLORREF clrB)
{
    auto luminance = [](COLORREF clr) {
        auto channel = [](int v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(GetRValue(clr)) + 0.7152 * channel(GetGValue(clr)) + 0.0722 * channel(GetBValue(clr));
    };
    const double a = luminance(clrA), b = luminance(clrB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
} // namespace

// Draws the box with the key letters. The background comes from the theme or from the system
// tooltip colour, then the colours are checked against the pixel really painted, and last come
// text and border. The text is shown in upper case whatever the caller passes.
void CQVTPVisualManager::OnDrawRibbonKeyTip(CDC* pDC, CQVTPBaseRibbonElement* pElement, CRect rect, CString str)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pDC == NULL)
        return;
    // These values hold when no theme draws the box, and also when a theme draws it but does not
    // answer for one of the colours.
    COLORREF clrText = ::GetSysColor(COLOR_INFOTEXT);
    COLORREF clrBorder = clrText;
    COLORREF clrDisabled = G.ColorBtnShadow;

    CRect rectTheme = rect;
    rectTheme.InflateRect(2, 2);
    if (m_hThemeToolTip != NULL && DrawBackground(m_hThemeToolTip, pDC, 1, 0, rectTheme))
    {
        if (m_api.pfnGetThemeColor != NULL)
        {
            m_api.pfnGetThemeColor(m_hThemeToolTip, 1, 0, 3803, &clrText);
            m_api.pfnGetThemeColor(m_hThemeToolTip, 1, 0, 3818, &clrDisabled);
            m_api.pfnGetThemeColor(m_hThemeToolTip, 1, 0, 3804, &clrBorder);
        }
    }
    else
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_INFOBK)));

    // The box must read well whatever the theme answers: against the background actually
    // painted, a text of weak contrast becomes black or white, a border that does not
    // stand out takes the text's colour.
    const COLORREF clrBack = pDC->GetPixel(rect.CenterPoint());
    if (clrBack != CLR_INVALID)
    {
        // Picks whichever of black and white reads better on the background. On a middle grey of
        // 128 black reaches about 5.3 and white about 3.9, so black is taken.
        const COLORREF clrStrong = KeyTipContrast(clrBack, RGB(0, 0, 0)) >= KeyTipContrast(clrBack, RGB(255, 255, 255))
                                       ? RGB(0, 0, 0) : RGB(255, 255, 255);
        if (KeyTipContrast(clrBack, clrText) < 4.5)
            clrText = clrStrong;
        // Disabled text has a lower limit because it is meant to look weak. If it falls below
        // that, the midpoint between the background and the strong colour is taken: on white that
        // is 127 in each channel.
        if (KeyTipContrast(clrBack, clrDisabled) < 2.0)
            clrDisabled = RGB((GetRValue(clrBack) + GetRValue(clrStrong)) / 2, (GetGValue(clrBack) + GetGValue(clrStrong)) / 2,
                              (GetBValue(clrBack) + GetBValue(clrStrong)) / 2);
        // This comes after the text colour has been corrected, so that the border takes over the
        // corrected colour and not the weak one.
        if (KeyTipContrast(clrBack, clrBorder) < 3.0)
            clrBorder = clrText;
    }

    str.MakeUpper();
    const COLORREF clrOld = pDC->SetTextColor(pElement != NULL && pElement->IsDisabled() ? clrDisabled : clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(str, rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
}
namespace
{
// A white shadow one pixel right and down, then the glyph.
void DrawListGlyph(CDC* pDC, int nGlyph, const CRect& rect)
{
    CRect rectShadow = rect;
    rectShadow.OffsetRect(1, 1);
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectShadow, CQVTPMenuGlyphs::ImageWhite);
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect, CQVTPMenuGlyphs::ImageBlack);
}
} // namespace

// The two state flags are ignored: the check mark is drawn on each call, so the caller should ask
// for it just when the item is checked.
void CQVTPVisualManager::OnDrawRibbonCheckBoxOnList(CDC* pDC, CQVTPRibbonCheckBox*, CRect rect, BOOL, BOOL)
{
    DrawListGlyph(pDC, CQVTPMenuGlyphs::IdCheck, rect);
}
void CQVTPVisualManager::OnDrawRibbonRadioButtonOnList(CDC* pDC, CQVTPRibbonRadioButton*, CRect rect, BOOL, BOOL)
{
    DrawListGlyph(pDC, CQVTPMenuGlyphs::IdRadio, rect);
}
// Disabled wins over highlighted. A missing button gives the normal hot colour.
COLORREF CQVTPVisualManager::GetRibbonButtonTextColor(CQVTPRibbonButton* pButton)
{
    if (pButton == NULL)
        return G.ColorHotLight;
    if (pButton->IsDisabled())
        return GetDisabledTextColor();
    return pButton->IsHighlighted() ? G.ColorHotLight2 : G.ColorHotLight;
}
COLORREF CQVTPVisualManager::GetRibbonMainPanelTextColor(CObject*) { return G.ColorBarText; }
// Draws one colour cell: background, colour, grid edges, then state edge. The colour -1 leaves the
// cell without a colour fill, so what lies beneath stays visible.
void CQVTPVisualManager::OnDrawRibbonColorPaletteBox(CDC* pDC, CQVTPRibbonColorButton*, CQVTPRibbonPaletteIcon*,
                                                     COLORREF color, CRect rect, BOOL bDrawTopEdge, BOOL bDrawBottomEdge,
                                                     BOOL bIsHighlighted, BOOL bIsChecked, BOOL)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 0);
    if (bIsHighlighted || bIsChecked)
    {
        QVTPFillMenuBackground(pDC, rect);
        // A marked cell shows a rim of menu background around a smaller swatch. A cell from 0 to
        // 20 has its colour from 1 to 19 across at rest, and from 2 to 18 both ways when
        // highlighted or checked.
        rectInner.DeflateRect(1, 2);
    }
    if (color != (COLORREF)-1)
        Fill(pDC, rectInner, color);
    if (bDrawTopEdge && bDrawBottomEdge)
        pDC->Draw3dRect(rect, G.ColorBtnShadow, G.ColorBtnShadow);
    else
    {
        // The left and right edges are drawn in each case, while top and bottom depend on the
        // flags. Cells stacked without these edges run together into one column.
        Fill(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom), G.ColorBtnShadow);
        Fill(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), G.ColorBtnShadow);
        if (bDrawTopEdge)
            Fill(pDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), G.ColorBtnShadow);
        if (bDrawBottomEdge)
            Fill(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), G.ColorBtnShadow);
    }
    // The state edge goes over the grid edges, so it has to be drawn after them. A cell that is
    // both highlighted and checked looks raised.
    if (bIsHighlighted)
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarShadow);
    else if (bIsChecked)
        pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
}
// The backstage is tested before the new look, so a backstage panel has no indent whichever look
// is on. A category outside a main panel gets 2.
int CQVTPVisualManager::GetRibbonCategoryIndent(CQVTPRibbonCategory* pCategory)
{
    CQVTPRibbonMainPanel* pPanel = pCategory != NULL ? pCategory->GetMainPanel() : NULL;
    if (pPanel == NULL)
        return 2;
    if (pPanel->IsBackstagePanel())
        return 0;
    return pPanel->IsNewLook() ? 2 : 4;
}
// The glyph's colour is decided in order of weight: disabled first, then highlighted, then the
// ribbon's style. Highlighted uses the black glyph even in the black style.
void CQVTPVisualManager::OnDrawRibbonMinimizeButton(CDC* pDC, CQVTPRibbonMinimizeButton* pButton, BOOL bRibbonIsMinimized)
{
    if (pDC == NULL || pButton == NULL)
        return;
    int nState = IsRibbonBlackStyle() ? CQVTPMenuGlyphs::ImageWhite : CQVTPMenuGlyphs::ImageBlack;
    if (pButton->IsDisabled())
        nState = CQVTPMenuGlyphs::ImageLtGray;
    else if (pButton->IsHighlighted())
        nState = CQVTPMenuGlyphs::ImageBlack;
    // The expand sign while the ribbon is minimized, the collapse sign otherwise.
    CQVTPMenuGlyphs::DrawCentered(pDC, bRibbonIsMinimized ? CQVTPMenuGlyphs::IdRibbonExpand : CQVTPMenuGlyphs::IdRibbonCollapse,
                                  pButton->GetRect(), nState);
}
CSize CQVTPVisualManager::GetRibbonMinimizeButtonSize(CSize& size)
{
    size = CQVTPMenuGlyphs::Size();
    return size;
}
void CQVTPVisualManager::OnDrawRibbonQATSeparator(CDC* pDC, CRect rect)
{
    CQVTPDrawManager dm(*pDC);
    dm.DrawRectPixels(rect, G.ColorBarShadow, (COLORREF)-1);
}
COLORREF CQVTPVisualManager::GetStaticTextDefaultColor() { return G.InHighContrast() ? G.ColorBarText : 0; }
void CQVTPVisualManager::OnDrawRibbonDropDownArrow(CDC* pDC, CQVTPRibbonButton* pButton, int nGlyph, CRect& rect)
{
    // A white shadow one pixel lower, then the glyph.
    CRect rectShadow = rect;
    rectShadow.OffsetRect(0, 1);
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectShadow, CQVTPMenuGlyphs::ImageWhite);
    // The glyph goes over its white shadow, so the two calls cannot be swapped. A missing button
    // counts as enabled.
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect,
                                  pButton != NULL && pButton->IsDisabled() ? CQVTPMenuGlyphs::ImageGray
                                                                           : CQVTPMenuGlyphs::ImageBlack);
}

// Passes the text on to the shared glow routine and puts the DC's text colour back afterwards. The
// DC is set to black for the call, while the wanted colour goes separately in clrText. nGlowSize
// is the size of the glow, and the callers here use 0 or 10.
int CQVTPVisualManager::DrawTextOnGlass(CDC* pDC, CString strText, CRect rect, DWORD dwFlags, int nGlowSize,
                                        COLORREF clrText)
{
    const COLORREF clrOld = pDC->SetTextColor(RGB(0, 0, 0));
    const BOOL bResult = G.DrawGlowText(m_hThemeButton, pDC, 0, 0, strText, rect, dwFlags, nGlowSize, clrText);
    pDC->SetTextColor(clrOld);
    return bResult;
}

// ---- tooltips, group box, slider ---------------------------------------------------------------

BOOL CQVTPVisualManager::GetToolTipInfo(CQVTPTooltipSettings& params, UINT)
{
    params = CQVTPTooltipSettings();
    return TRUE;
}

// The two colours are changed just when the theme draws the background and can be asked. In the
// other cases they keep the values passed in, so the caller has to set both before the call.
void CQVTPVisualManager::OnFillToolTip(CDC* pDC, CQVTPToolTipCtrl*, CRect rect, COLORREF& clrText, COLORREF& clrLine)
{
    if (m_hThemeToolTip != NULL && DrawBackground(m_hThemeToolTip, pDC, 1, 0, rect))
    {
        if (m_api.pfnGetThemeColor != NULL)
        {
            m_api.pfnGetThemeColor(m_hThemeToolTip, 1, 0, 3803, &clrText);
            m_api.pfnGetThemeColor(m_hThemeToolTip, 1, 0, 3807, &clrLine);
        }
        return;
    }
    pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_INFOBK)));
}

// The extra room is given when the tooltip window itself has a theme attached, and it is 3 pixels
// each way. A window without a handle, or a system that offers no such query, gives zero.
CSize CQVTPVisualManager::GetToolTipExtraSize(CSize& size, CWnd* pToolTip)
{
    const BOOL bThemed = pToolTip != NULL && pToolTip->GetSafeHwnd() != NULL && m_api.pfnGetWindowTheme != NULL &&
                         m_api.pfnGetWindowTheme(pToolTip->GetSafeHwnd()) != NULL;
    size = bThemed ? CSize(3, 3) : CSize(0, 0);
    return size;
}

// Draws a group box with its title set into the top line. The order matters: the title's area is
// excluded from the clip, the frame is drawn around it, the clip is removed, and then the title is
// drawn into the gap.
void CQVTPVisualManager::OnDrawGroup(CDC* pDC, CQVTPGroup* pGroup, CRect rect, const CString& strName)
{
    // Without a title the height of a sample letter is measured instead, so the frame sits at the
    // same height as in a group that has one. The width is then set to zero, since there is no
    // text to leave room for.
    CSize sizeText = pDC->GetTextExtent(strName.IsEmpty() ? CString(_T("A")) : strName);
    if (strName.IsEmpty())
        sizeText.cx = 0;
    CRect rectFrame = rect;
    // The frame begins at the middle of the text line. With a text 50 wide and 16 high the frame
    // drops by 8 and the title's area runs from 8 to 66, which leaves 4 pixels on each side of the
    // centred text.
    rectFrame.top += sizeText.cy / 2;
    const CRect rectText(rect.left + sizeText.cy / 2, rect.top, rect.left + sizeText.cy / 2 + sizeText.cx + sizeText.cy / 2,
                         rect.top + sizeText.cy);
    if (!strName.IsEmpty())
        pDC->ExcludeClipRect(rectText);
    CWnd* pWnd = (CWnd*)pGroup;
    // The visual-style frame has no alpha: on glass the frame is drawn opaque by hand.
    const BOOL bOnGlass = pGroup != NULL && pGroup->m_bOnGlass;
    // The tests run from left to right, so on glass or without a theme DrawBackground is not
    // called at all. If it is called and fails, the hand-drawn frame takes over too. State 1 is
    // for an enabled box and 2 for a disabled one, and a box without a window counts as enabled.
    if (bOnGlass || m_hThemeButton == NULL ||
        !DrawBackground(m_hThemeButton, pDC, 4,
                        pWnd == NULL || pWnd->GetSafeHwnd() == NULL || pWnd->IsWindowEnabled() ? 1 : 2, rectFrame))
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rectFrame, (COLORREF)-1, G.ColorBarDkShadow);
    }
    // The title's area is still excluded here, so without this call the title would not appear.
    pDC->SelectClipRgn(NULL);
    if (strName.IsEmpty())
        return;
    const DWORD dwFlags = DT_SINGLELINE | DT_CENTER | DT_NOCLIP;
    if (bOnGlass)
    {
        DrawTextOnGlass(pDC, strName, rectText, dwFlags, 10, G.ColorBarText);
        return;
    }
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strName, const_cast<CRect&>(rectText), dwFlags);
    pDC->SetBkMode(nOldMode);
}

// Draws the groove of a slider. A groove thinner than 3 pixels is widened by one, so that there is
// room for its two edges. The theme is tried with enough colours and no high contrast, and if it
// fails the plain frame follows.
void CQVTPVisualManager::OnDrawSliderChannelCtrl(CDC* pDC, CQVTPSliderCtrl*, BOOL bVert, CRect rect, BOOL bDrawOnGlass)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (bVert && rect.Width() < 3)
        rect.right++;
    else if (!bVert && rect.Height() < 3)
        rect.bottom++;
    if (m_hThemeTrack != NULL && G.BitsPerPixel > 8 && !G.InHighContrast() &&
        DrawBackground(m_hThemeTrack, pDC, bVert ? 2 : 1, 1, rect))
        return;
    if (bDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, (COLORREF)-1, G.ColorBarShadow);
    }
    else
        pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarHilite);
}

// Draws the slider's thumb, by the theme where possible. The plain version is a rectangle that
// shows no direction, so the two side flags have an effect just in the themed version.
void CQVTPVisualManager::OnDrawSliderThumbCtrl(CDC* pDC, CQVTPSliderCtrl*, CRect rect, BOOL bIsHighlighted,
                                               BOOL bIsPressed, BOOL bIsDisabled, BOOL bVert, BOOL bLeftTop,
                                               BOOL bRightBottom, BOOL)
{
    if (m_hThemeTrack != NULL && G.BitsPerPixel > 8 && !G.InHighContrast())
    {
        // The part depends on direction and on which sides the thumb points to. Pointing to both
        // gives 3 horizontal or 6 vertical, left or top gives 5 or 7, and right or bottom gives 4
        // or 8.
        const int nPart = bLeftTop && bRightBottom ? (bVert ? 6 : 3) : bLeftTop ? (bVert ? 7 : 5) : (bVert ? 8 : 4);
        const int nState = bIsDisabled ? 5 : bIsPressed ? 3 : bIsHighlighted ? 2 : 1;
        if (DrawBackground(m_hThemeTrack, pDC, nPart, nState, rect))
            return;
    }
    // The plain thumb is made twice as long across the channel as it is along it. A vertical
    // slider's thumb of 20 by 10 is first reduced to a height of 8, then becomes 16 wide around
    // its centre and covers 2 to 18.
    if (bVert)
    {
        rect.DeflateRect(2, 1);
        const int w = 2 * rect.Height();
        const int cx = rect.CenterPoint().x;
        rect.left = cx - w / 2;
        rect.right = rect.left + w;
    }
    else
    {
        rect.DeflateRect(1, 2);
        const int h = 2 * rect.Width();
        const int cy = rect.CenterPoint().y;
        rect.top = cy - h / 2;
        rect.bottom = rect.top + h;
    }
    CQVTPDrawManager dm(*pDC);
    if (bIsDisabled)
        dm.DrawRectPixels(rect, G.ColorBarFace, G.ColorBarShadow);
    else
        dm.DrawRectPixels(rect, bIsHighlighted || bIsPressed ? G.ColorBarHilite : G.ColorBarFace, G.ColorBarDkShadow);
}

void CQVTPVisualManager::OnDrawSliderTics(CDC* pDC, CQVTPSliderCtrl* pSlider, CRect rect, BOOL, BOOL, BOOL, BOOL)
{
    CWnd* pWnd = (CWnd*)pSlider;
    // A missing slider or one without a window counts as enabled and gets the darker tick colour.
    const BOOL bDisabled = pWnd != NULL && pWnd->GetSafeHwnd() != NULL && !pWnd->IsWindowEnabled();
    CQVTPDrawManager dm(*pDC);
    dm.DrawRectPixels(rect, (COLORREF)-1, bDisabled ? G.ColorBarShadow : G.ColorBarDkShadow);
}

