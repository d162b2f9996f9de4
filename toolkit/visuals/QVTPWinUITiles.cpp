// The tile board's items, model, layout and drawing, and the fade-in timers of tile images.
// Input, views, keyboard, accessibility and the saved customisation are in
// QVTPWinUITilesInput.cpp.
#include "QVTPWinUITiles.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualsSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Keeps a board of tiles with group captions and caption buttons, computes where each item goes,
// and paints them through a graphics manager. Setters change the model and mark the board dirty;
// the next draw then measures text, runs the layout and stores a rectangle in each item before
// painting from those rectangles. The board owns its items and deletes them, while the display
// list holds the same tile pointers ordered by group and importance, which the layout depends on.
// Fading images run on thread timers that find their tile through one lock-protected map shared by
// all boards.
IMPLEMENT_DYNAMIC(CQVTPWinUIBaseObject, CObject)
IMPLEMENT_DYNCREATE(CQVTPWinUITile, CQVTPWinUIBaseObject)
IMPLEMENT_DYNCREATE(CQVTPWinUITilesGroupCaption, CQVTPWinUIBaseObject)
IMPLEMENT_DYNCREATE(CQVTPWinUITilesCaptionButton, CQVTPWinUIBaseObject)
IMPLEMENT_DYNCREATE(CQVTPWinUITilesNavigationButton, CQVTPWinUITilesCaptionButton)
IMPLEMENT_DYNCREATE(CQVTPWinUITiles, CQVTPBaseVisualObject)

namespace
{
// Means that no right-aligned button has narrowed the caption text. OnDraw tests for a value
// greater than this one, so a real limit has to lie above it.
const double kNoRightLimit = -2147483648.0;

CQVTPRect Shrunk(const CQVTPRect& r, double dx, double dy)
{
    // Works on a copy, so the caller's rectangle is unchanged. Negative amounts grow the result,
    // which is how the board gets a group's backdrop.
    CQVTPRect s = r;
    s.DeflateRect(dx, dy);
    return s;
}

// The badge glyph's side: 15, scaled with the images when image scaling is on.
double GlyphSide()
{
    const double side = CQVTPWinUITile::BADGE_GLYPH_SIZE;
    // With a scale of 2.0 the side becomes 30. This is the size on screen only; OnDrawBadge still
    // cuts the source strip in unscaled steps.
    if (qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.ImageScale != 1.0)
        return side * qvtpGlobalData.ImageScale;
    return side;
}

// A text format from the regular font at a multiple of its height.
void MakeFormat(CQVTPTextFormat& tf, const LOGFONT& lfBase, LONG lHeight, int nWeight, int nHorz, int nVert,
                BOOL bWrap)
{
    // The base font is copied so that one LOGFONT can serve a whole series of formats.
    LOGFONT lf = lfBase;
    // The height keeps the sign of the base font. In GDI a negative value asks for a character
    // height and a positive one for a cell height, so multiples have to preserve it.
    lf.lfHeight = lHeight;
    lf.lfWeight = nWeight;
    tf.CreateFromLogFont(lf);
    tf.m_nTextAlignment = nHorz;
    tf.m_nTextVertAlignment = nVert;
    tf.m_bWordWrap = bWrap;
    tf.m_bClipping = TRUE;
}

// ---- the fade timers of all boards ----
typedef CMap<UINT_PTR, UINT_PTR, CQVTPWinUITile*, CQVTPWinUITile*> CFadeTimerMap;

// Maps a timer ID to the tile it fades. Callers hold qvtpTileFadeTimersLock around every use of
// the returned reference, because the map does no locking itself.
CFadeTimerMap& FadeTimers()
{
    static CFadeTimerMap map;
    return map;
}
} // namespace

// ---- items ---------------------------------------------------------------------------------

CQVTPWinUIBaseObject::CQVTPWinUIBaseObject()
    : m_pOwner(NULL), m_bIsVisible(TRUE), m_pViewClass(NULL), m_nViewResID(0)
{
}

// Only records which view belongs to the item; no window is created here. A NULL caption is stored
// as an empty string.
void CQVTPWinUIBaseObject::SetView(CRuntimeClass* pViewClass, UINT nViewResID, LPCTSTR lpszViewCaption)
{
    m_pViewClass = pViewClass;
    m_nViewResID = nViewResID;
    m_strViewCaption = lpszViewCaption != NULL ? lpszViewCaption : _T("");
}

// The rectangle is emptied at once, so a draw before the next layout cannot paint the item at a
// stale place. The layout gives a shown item a new rectangle.
void CQVTPWinUIBaseObject::SetVisible(BOOL bSet)
{
    m_bIsVisible = bSet;
    m_rect.SetRectEmpty();
    if (m_pOwner != NULL)
        m_pOwner->SetDirty(TRUE, FALSE);
}

// ---- tiles ---------------------------------------------------------------------------------

CQVTPWinUITile::CQVTPWinUITile()
    : m_dblHorzInnerMargin(15.0), m_dblVertInnerMargin(5.0), m_nBadgeNumber(-1), m_nBadgeGlyph(-1),
      m_nCustomBadgeGlyph(-1), m_bStretchImage(FALSE), m_dblImageOpacity(1.0), m_dblOpacityStep(0.0), m_nGroup(0),
      m_nImportance(0), m_nType(TILE_REGULAR), m_dblBorderWidth(2.0), m_nFadeTimerID(0)
{
}

// The delegated default constructor sets margins, badge indices, opacity and timer ID first, so
// this body only overrides what the caller supplies.
CQVTPWinUITile::CQVTPWinUITile(const CString& strName, int nType, const CQVTPColor& clrText, const CQVTPBrush& brFill,
                               const CQVTPColor& clrBorder)
    : CQVTPWinUITile()
{
    m_strName = strName;
    m_nType = nType;
    m_clrText = clrText;
    // Goes through the setter rather than the member because the focus border colour is derived
    // there.
    SetBorderColor(clrBorder);
    m_brFill = brFill;
}

// Stopping the fade removes the tile from the timer map, so no later tick can find a pointer to a
// deleted tile.
CQVTPWinUITile::~CQVTPWinUITile()
{
    StopFadeAnimation();
}

// Gives the layout cell, from which RecalcLayout later takes the gaps. With squares of 154 by 130,
// a wide tile gets 308 by 130. The size comes from the owner, so a tile that is not on a board
// measures zero.
CQVTPSize CQVTPWinUITile::GetSize() const
{
    if (m_pOwner == NULL)
        return CQVTPSize();
    CQVTPSize size = m_pOwner->GetSquareSize();
    if (IsWide())
        size.cx *= 2.0;
    // Double height exists only in the horizontal layout; in the vertical one a large tile stays
    // one square high.
    if (IsLarge() && m_pOwner->IsHorizontalLayout())
        size.cy *= 2.0;
    return size;
}

// A tile shows one kind of badge at a time, so setting a valid number clears both glyph indices. A
// negative number removes only the number and leaves the glyph indices alone. The two glyph
// setters work the same way.
void CQVTPWinUITile::SetBadgeNumber(int nNumber)
{
    m_nBadgeNumber = nNumber;
    if (nNumber >= 0)
        m_nBadgeGlyph = m_nCustomBadgeGlyph = -1;
}

void CQVTPWinUITile::SetBadgeGlyph(int nIndex)
{
    m_nBadgeGlyph = nIndex;
    if (nIndex >= 0)
        m_nBadgeNumber = m_nCustomBadgeGlyph = -1;
}

void CQVTPWinUITile::SetCustomBadgeGlyph(int nIndex)
{
    m_nCustomBadgeGlyph = nIndex;
    if (nIndex >= 0)
        m_nBadgeNumber = m_nBadgeGlyph = -1;
}

void CQVTPWinUITile::SetGroup(int nGroup, BOOL bRedraw)
{
    // An unchanged group returns early, so it does not cost a new layout.
    if (nGroup == m_nGroup)
        return;
    m_nGroup = nGroup;
    if (bRedraw && m_pOwner != NULL)
        m_pOwner->SetDirty(TRUE, TRUE);
}

// Also derives the focus colour: a light border gets a darker focus ring and a dark border a paler
// one, so the ring stands out from the border beside it.
void CQVTPWinUITile::SetBorderColor(const CQVTPColor& clr)
{
    m_clrBorder = clr;
    m_clrBorderFocus = clr;
    if (CQVTPDrawManager::IsColorLight((COLORREF)clr))
        m_clrBorderFocus.MakeDarker(0.5);
    else
        m_clrBorderFocus.MakePale(0.97);
}

// Can be called at any time, since a zero ID means no fade is running. An interrupted fade leaves
// the image fully opaque instead of frozen halfway.
void CQVTPWinUITile::StopFadeAnimation()
{
    if (m_nFadeTimerID == 0)
        return;
    ::KillTimer(NULL, m_nFadeTimerID);
    // KillTimer does not take back WM_TIMER messages already in the queue. Removing the map entry
    // is what makes FadeTimerProc ignore such a late tick.
    qvtpTileFadeTimersLock.Lock();
    FadeTimers().RemoveKey(m_nFadeTimerID);
    qvtpTileFadeTimersLock.Unlock();
    // Cleared only now, because both calls above still need the ID.
    m_nFadeTimerID = 0;
    m_dblImageOpacity = 1.0;
}

// Replaces the image and, if asked, fades it in over about nTime milliseconds. Without an owner
// there is nothing to redraw on each tick, so the fade is skipped.
void CQVTPWinUITile::SetImage(const CQVTPImage& image, BOOL bFadeIn, int nTime, BOOL bStretch)
{
    if (m_nFadeTimerID != 0)
    {
        // The old fade has to end before a new timer is made; otherwise its ID would be
        // overwritten and that timer could no longer be stopped.
        StopFadeAnimation();
        if (m_pOwner != NULL)
            m_pOwner->Redraw();
    }
    m_Image = image;
    m_bStretchImage = bStretch;
    if (!bFadeIn || m_pOwner == NULL)
        return;
    m_dblImageOpacity = 0.0;
    // Ticks come every 50 ms, so the step is one divided by the number of ticks. A time of 200
    // gives 4 ticks of 0.25. Times under 50, zero and negatives included, count as 50 and finish
    // in one step, which also rules out a division by zero.
    m_dblOpacityStep = 1.0 / (std::max(nTime, 50) / 50.0);
    // With no window, the system picks a fresh timer ID and the callback receives only that ID,
    // hence the map from ID to tile.
    const UINT_PTR id = ::SetTimer(NULL, 0, 50, &CQVTPWinUITile::FadeTimerProc);
    if (id == 0)
    {
        m_dblImageOpacity = 1.0; // no timer: show the image at once
        return;
    }
    m_nFadeTimerID = id;
    qvtpTileFadeTimersLock.Lock();
    // Registering after SetTimer is early enough: the callback runs only when this thread
    // dispatches messages, which cannot happen between the two calls.
    FadeTimers().SetAt(id, this);
    qvtpTileFadeTimersLock.Unlock();
}

// Returns NULL for an ID that is no longer registered, which the timer callback treats as a tick
// to drop.
CQVTPWinUITile* CQVTPWinUITile::FindByFadeTimer(UINT_PTR idEvent)
{
    CQVTPWinUITile* pTile = NULL;
    qvtpTileFadeTimersLock.Lock();
    if (!FadeTimers().Lookup(idEvent, pTile))
        pTile = NULL;
    qvtpTileFadeTimersLock.Unlock();
    return pTile;
}

void CALLBACK CQVTPWinUITile::FadeTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    // Runs from the thread's message loop: nothing may unwind out of here.
    try
    {
        // A static callback has no object of its own, so the tile is looked up by timer ID. A tick
        // that outlived its fade finds nothing and ends here.
        CQVTPWinUITile* pTile = FindByFadeTimer(idEvent);
        if (pTile == NULL)
            return;
        // The last step stops the timer first, and the redraw below then paints the image at full
        // opacity.
        if (pTile->OnAnimationStep())
            pTile->StopFadeAnimation();
        if (pTile->m_pOwner != NULL)
            pTile->m_pOwner->Redraw();
    }
    catch (CException* e)
    {
        // MFC exceptions are thrown as pointers, so whoever catches one must delete it.
        e->Delete();
    }
    catch (...)
    {
    }
}

// Returns TRUE when the fade has finished and the timer should stop.
BOOL CQVTPWinUITile::OnAnimationStep()
{
    m_dblImageOpacity += m_dblOpacityStep;
    // Clamps the overshoot when the time is no multiple of 50. For 120 ms the step is about 0.417,
    // so the ticks give 0.417, 0.833 and then 1.25, which is cut to 1.0.
    if (m_dblImageOpacity >= 1.0)
    {
        m_dblImageOpacity = 1.0;
        return TRUE;
    }
    return FALSE;
}

CQVTPSize CQVTPWinUITile::GetNameSize(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, double dblWidth)
{
    // An empty name measures zero, which collapses its rectangle in OnDraw and leaves the height
    // to the header and text. The header and text measurements follow the same rule.
    return m_strName.IsEmpty() ? CQVTPSize() : pGM->GetTextSize(m_strName, tf, dblWidth, FALSE);
}

CQVTPSize CQVTPWinUITile::GetHeaderSize(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, double dblWidth)
{
    return m_strHeader.IsEmpty() ? CQVTPSize() : pGM->GetTextSize(m_strHeader, tf, dblWidth, FALSE);
}

CQVTPSize CQVTPWinUITile::GetTextSize(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, double dblWidth)
{
    return m_strText.IsEmpty() ? CQVTPSize() : pGM->GetTextSize(m_strText, tf, dblWidth, FALSE);
}

// Tests the number before the glyphs, in the same order as OnDrawBadge, so that the measured badge
// is the one drawn. No badge gives a zero size.
CQVTPSize CQVTPWinUITile::GetBadgeSize(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf)
{
    if (m_nBadgeNumber >= 0)
    {
        CString str;
        str.Format(L"%d", m_nBadgeNumber);
        return pGM->GetTextSize(str, tf, 0.0, FALSE);
    }
    if (m_nBadgeGlyph != -1 || m_nCustomBadgeGlyph >= 0)
        return CQVTPSize(GlyphSide(), GlyphSide());
    return CQVTPSize();
}

CQVTPSize CQVTPWinUITile::GetImageSize(CQVTPGraphicsManager* pGM)
{
    if (m_Image.IsEmpty())
        return CQVTPSize();
    const CQVTPSize sizeCell = m_rect.Size();
    // A stretched image takes the whole tile, so the layout must have set the rectangle first;
    // until then the image's own size is used.
    if (m_bStretchImage && sizeCell.cx != 0.0 && sizeCell.cy != 0.0)
    {
        // Resizes the held image itself instead of scaling while drawing. The size returned is the
        // full tile, wider than its content area with the default margins, so OnDraw treats it as
        // a filling image.
        m_Image.Resize(sizeCell);
        return sizeCell;
    }
    return pGM->GetImageSize(m_Image);
}

void CQVTPWinUITile::OnDrawName(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPTextFormat& tf,
                                const CQVTPColor& clr)
{
    if (!m_strName.IsEmpty())
        pGM->DrawText(m_strName, rect, tf, CQVTPBrush(clr, 1.0));
}

void CQVTPWinUITile::OnDrawHeader(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPTextFormat& tf,
                                  const CQVTPColor& clr)
{
    if (!m_strHeader.IsEmpty())
        pGM->DrawText(m_strHeader, rect, tf, CQVTPBrush(clr, 1.0));
}

void CQVTPWinUITile::OnDrawText(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPTextFormat& tf,
                                const CQVTPColor& clr)
{
    if (!m_strText.IsEmpty())
        pGM->DrawText(m_strText, rect, tf, CQVTPBrush(clr, 1.0));
}

void CQVTPWinUITile::OnDrawImage(CQVTPGraphicsManager* pGM, const CQVTPRect& rect)
{
    const CQVTPSize size = GetImageSize(pGM);
    // Centres the image but never starts it left of or above the rectangle. In a width of 100, a
    // 40 wide image starts at 30, while a 140 wide one starts at 0 rather than -20 and runs over
    // on the right.
    const CQVTPPoint pt(rect.left + std::max(0.0, (rect.Width() - size.cx) / 2.0),
                        rect.top + std::max(0.0, (rect.Height() - size.cy) / 2.0));
    // The fade opacity is applied here alone, so the tile's fill and text stay solid while the
    // image appears.
    pGM->DrawImage(m_Image, pt, CQVTPSize(), m_dblImageOpacity, 1, CQVTPRect());
}

void CQVTPWinUITile::OnDrawBadge(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPTextFormat& tf,
                                 const CQVTPColor& clr)
{
    if (m_nBadgeNumber >= 0)
    {
        CString str;
        str.Format(L"%d", m_nBadgeNumber);
        pGM->DrawText(str, rect, tf, CQVTPBrush(clr, 1.0));
        return;
    }
    if (m_pOwner == NULL)
        return;
    // The custom strip wins when both indices are set; otherwise the board's standard strip is
    // used.
    const BOOL bCustom = m_nCustomBadgeGlyph >= 0;
    const int i = bCustom ? m_nCustomBadgeGlyph : m_nBadgeGlyph;
    if (i < 0)
        return;
    const double n = BADGE_GLYPH_SIZE;
    const double side = GlyphSide();
    // Glyphs lie side by side in the strip, so index 3 is cut from x 45 to 60. The source
    // rectangle is unscaled and the target side is scaled, which enlarges the glyph on a scaled
    // display.
    pGM->DrawImage(bCustom ? m_pOwner->GetCustomBadgeGlyphs() : m_pOwner->GetBadgeGlyphs(), rect.TopLeft(),
                   CQVTPSize(side, side), 1.0, 1, CQVTPRect(n * i, 0.0, n * i + n, n));
}

// Paints from back to front: fill, image, name, header, text, badge and then borders. Sizes are
// measured first because the header and text get only what the name and badge leave. It needs the
// rectangle from the layout and draws nothing when that is empty.
void CQVTPWinUITile::OnDraw(CQVTPWinUITiles* pBoard, CQVTPGraphicsManager* pGM, BOOL bFocused, BOOL bHot)
{
    if (m_rect.IsRectEmpty() || pBoard == NULL)
        return;
    const CQVTPRect R = m_rect;
    const BOOL bRounded = pBoard->IsRoundedShapes();
    const double radius = pBoard->GetCornerRadius();

    // A tile with its own fill but no hot brush gets one that is slightly darker. It is stored in
    // the tile, so it is derived on the first draw and then kept.
    if (!m_brFill.IsEmpty() && m_brFillHot.IsEmpty())
    {
        m_brFillHot = m_brFill;
        m_brFillHot.MakeDarker(0.1);
    }
    // Focus and hovering share the hot brush. In either state the tile's own brush comes first and
    // the board's brush is the fallback.
    const CQVTPBrush& brFill = bFocused || bHot ? (m_brFillHot.IsEmpty() ? pBoard->GetTileHotFillBrush() : m_brFillHot)
                                                : (m_brFill.IsEmpty() ? pBoard->GetTileFillBrush() : m_brFill);
    if (bRounded)
        pGM->FillRoundedRectangle(CQVTPRoundedRect(R, radius, radius), brFill);
    else
        pGM->FillRectangle(R, brFill);

    const CQVTPRect C(R.left + m_dblHorzInnerMargin, R.top + m_dblVertInnerMargin, R.right - m_dblHorzInnerMargin,
                      R.bottom - m_dblVertInnerMargin);
    const CQVTPColor clr = m_clrText.IsEmpty() ? pBoard->GetDefaultTextColor() : m_clrText;
    const CQVTPSize sizeName = GetNameSize(pGM, pBoard->GetTileNameTextFormat(), C.Width());
    const CQVTPSize sizeBadge = GetBadgeSize(pGM, pBoard->GetBadgeTextFormat());
    const CQVTPSize sizeHeader = GetHeaderSize(pGM, pBoard->GetTileHeaderTextFormat(), C.Width());
    const CQVTPSize sizeText = GetTextSize(pGM, pBoard->GetTileTextFormat(), C.Width());

    // The border is scaled in a local copy, so the member keeps its unscaled width and repeated
    // draws do not enlarge it.
    double bw = m_dblBorderWidth;
    if (qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.ImageScale != 1.0)
        bw *= qvtpGlobalData.ImageScale;
    const double half = bw / 2.0;

    const CQVTPRect rectName(C.left, C.bottom - sizeName.cy, C.right, C.bottom);
    // Sits in the lower right corner, moved in by half the border width. A missing badge has zero
    // size and leaves only a point there.
    const CQVTPRect rectBadge(C.right - half - sizeBadge.cx, C.bottom - half - sizeBadge.cy, C.right - half,
                              C.bottom - half);
    // Header and text must end above whichever is taller, name or badge. With the content bottom
    // at 100, a name 16 high, a badge 20 high and a half border of 1, the tops are 84 and 79, so
    // text stops at 79.
    const double textBottom = std::min(rectName.top, rectBadge.top);
    CQVTPRect rectHeader(C.left, C.top, C.right, C.top + sizeHeader.cy);
    // Text follows directly below the header. Without one it starts two vertical margins below the
    // content top, which is 10 with the default margin of 5.
    CQVTPRect rectText(C.left, sizeHeader.cy == 0.0 ? C.top + 2 * m_dblVertInnerMargin : rectHeader.bottom, C.right,
                       textBottom);

    BOOL bImageFills = FALSE, bSideImage = FALSE;
    const CQVTPSize sizeImage = GetImageSize(pGM);
    if (sizeImage.cx != 0.0 && sizeImage.cy != 0.0)
    {
        // An image as wide as the content, or as high as the space above name and badge, becomes
        // the backdrop of the whole tile. A smaller one is laid out together with the text.
        if (sizeImage.cx >= C.Width() || sizeImage.cy >= textBottom - C.top)
        {
            bImageFills = TRUE;
            // Keeps the image's square corners from covering the area outside the rounded tile.
            if (bRounded)
                pGM->ClipToRoundedRect(CQVTPRoundedRect(R, radius, radius), 5);
            OnDrawImage(pGM, R);
            if (bRounded)
                pGM->ResetClip();
        }
        else
        {
            bSideImage = TRUE;
            CQVTPRect rectImage(C.left, C.top, C.right, rectName.top);
            // With a header or text, the image is limited to its own width on the left and the
            // text moves beside it. With neither, it is centred over the full content width.
            if (!m_strHeader.IsEmpty() || !m_strText.IsEmpty())
            {
                rectImage.right = C.left + sizeImage.cx;
                // With the content starting at 15, an image 40 wide and a margin of 15, the image
                // ends at 55 and the text starts at 70.
                rectHeader.left = rectText.left = rectImage.right + m_dblHorzInnerMargin;
            }
            OnDrawImage(pGM, rectImage);
        }
    }
    // A header with no text and no image beside it may use all the height down to the name or
    // badge.
    if (!bSideImage && sizeText.cx == 0.0 && sizeText.cy == 0.0)
        rectHeader.bottom = textBottom;

    OnDrawName(pGM, rectName, pBoard->GetTileNameTextFormat(), clr);
    OnDrawHeader(pGM, rectHeader, pBoard->GetTileHeaderTextFormat(), clr);
    OnDrawText(pGM, rectText, pBoard->GetTileTextFormat(), clr);

    if (bImageFills && sizeBadge.cx != 0.0 && sizeBadge.cy != 0.0)
    {
        CQVTPRect rectBack = rectBadge;
        // Negative amounts grow the patch by 4 at the sides and 3 above and below. It is painted
        // in the tile's fill so that the badge stays readable on top of the image.
        rectBack.DeflateRect(-4.0, -3.0);
        pGM->FillRectangle(rectBack, m_brFill.IsEmpty() ? pBoard->GetTileFillBrush() : m_brFill);
    }
    OnDrawBadge(pGM, rectBadge, pBoard->GetBadgeTextFormat(), clr);

    // Without a border colour or width there is no focus ring either; focus then shows only
    // through the hot fill.
    if (m_clrBorder.IsEmpty() || bw <= 0.0)
        return;
    double inset = 0.0;
    // A stroke is centred on its rectangle, so the inset of half a width keeps all of it inside
    // the tile's clip. A filling image gets no normal border.
    if (!bImageFills)
    {
        inset = half;
        const CQVTPRect r = Shrunk(R, half, half);
        if (bRounded)
            pGM->DrawRoundedRectangle(CQVTPRoundedRect(r, radius, radius), CQVTPBrush(m_clrBorder, 1.0), bw);
        else
            pGM->DrawRectangle(r, CQVTPBrush(m_clrBorder, 1.0), bw);
    }
    if (bFocused)
    {
        // With a width of 2, the border is centred at 1 and covers 0 to 2, and the ring is centred
        // at 2 and covers 1 to 3. Over a filling image the inset starts at zero, so the ring lies
        // along the tile's edge.
        inset += half;
        const CQVTPRect r = Shrunk(R, inset, inset);
        if (bRounded)
            pGM->DrawRoundedRectangle(CQVTPRoundedRect(r, radius, radius), CQVTPBrush(m_clrBorderFocus, 1.0), bw);
        else
            pGM->DrawRectangle(r, CQVTPBrush(m_clrBorderFocus, 1.0), bw);
    }
}

// ---- group captions and caption buttons ----------------------------------------------------

CQVTPWinUITilesGroupCaption::CQVTPWinUITilesGroupCaption(int nGroup) : m_nGroup(nGroup), m_bIsClickable(FALSE)
{
}

void CQVTPWinUITilesGroupCaption::OnDraw(CQVTPWinUITiles* pBoard, CQVTPGraphicsManager* pGM, BOOL bPressed, BOOL bHot)
{
    if (pBoard == NULL)
        return;
    CQVTPColor clr = m_clrText.IsEmpty() ? pBoard->GetCaptionTextBrush().GetColor() : m_clrText;
    // Lightens a local copy, so neither the caption's colour nor the board's brush changes while
    // hovering.
    if (bPressed || bHot)
        clr.MakeLighter(0.1);
    pGM->DrawText(m_strName, m_rect, pBoard->GetGroupCaptionTextFormat(), CQVTPBrush(clr, 1.0));
    // Focus is asked from the board, since only the pressed and hot states are passed in.
    if (pBoard->GetFocusedItem() == this)
        pGM->DrawRectangle(Shrunk(m_rect, 1.0, 1.0), pBoard->GetFocusBrush(), 1.0, &pBoard->GetFocusStrokeStyle());
}

CQVTPWinUITilesCaptionButton::CQVTPWinUITilesCaptionButton(UINT nCommandID)
    : m_nCommandID(nCommandID), m_dblNameHeight(0.0), m_dblTextBlockHeight(0.0)
{
}

// Besides returning the size, this stores the name height and the text block height that OnDraw
// uses to place the text. It has to run before drawing, and the layout sees to that by measuring
// each button.
CQVTPSize CQVTPWinUITilesCaptionButton::GetSize(CQVTPGraphicsManager* pGM)
{
    if (pGM == NULL || m_pOwner == NULL)
        return CQVTPSize();
    const double hM = m_pOwner->GetHorzMargin(), vM = m_pOwner->GetVertMargin();
    const CQVTPSize sizeImage = m_Image.IsEmpty() ? CQVTPSize() : pGM->GetImageSize(m_Image);
    CQVTPSize sizeName =
        m_strName.IsEmpty() ? CQVTPSize() : pGM->GetTextSize(m_strName, m_pOwner->GetCaptionButtonTextFormat(), 0.0, FALSE);
    CQVTPSize sizeDescr = m_strTextDescription.IsEmpty()
                              ? CQVTPSize()
                              : pGM->GetTextSize(m_strTextDescription, m_pOwner->GetTileNameTextFormat(), 0.0, FALSE);
    // A description counts only beside a name. It adds a quarter of the vertical margin as a gap,
    // and the wider of the two lines sets the width.
    if (!sizeName.IsEmpty() && !sizeDescr.IsEmpty())
    {
        sizeDescr.cy += vM / 4.0;
        sizeName.cx = std::max(sizeName.cx, sizeDescr.cx);
    }
    m_dblNameHeight = sizeName.cy;
    m_dblTextBlockHeight = sizeName.cy + sizeDescr.cy;
    const BOOL bImage = !sizeImage.IsEmpty();
    const BOOL bName = !sizeName.IsEmpty();
    if (!bImage && !bName)
        return CQVTPSize();
    // With margins of 10, a name of 80 by 16 and a description of 120 by 12, the block is 16 + 12
    // + 2.5 = 30.5 high and the button is 130 by 40.5.
    if (!bImage)
        return CQVTPSize(hM + sizeName.cx, vM + m_dblTextBlockHeight);
    if (!bName)
        return CQVTPSize(sizeImage.cx + 1.5 * hM, sizeImage.cy + 1.5 * vM);
    // The same texts with a 32 by 32 image give 25 + 32 + 120 = 177 wide and 20 + 32 = 52 high,
    // because the image is taller than the text block.
    return CQVTPSize(2.5 * hM + sizeImage.cx + sizeName.cx, 2 * vM + std::max(m_dblTextBlockHeight, sizeImage.cy));
}

void CQVTPWinUITilesCaptionButton::OnDraw(CQVTPWinUITiles* pBoard, CQVTPGraphicsManager* pGM, BOOL bPressed, BOOL bHot)
{
    if (pBoard == NULL || m_rect.IsRectEmpty())
        return;
    const double hM = pBoard->GetHorzMargin(), vM = pBoard->GetVertMargin();
    // Takes half a margin off each side. The paddings used below have to agree with those in
    // GetSize, or the text no longer fits the button.
    const CQVTPRect inner = Shrunk(m_rect, hM / 2.0, vM / 2.0);
    double textLeft = inner.left;
    const CQVTPSize sizeImage = m_Image.IsEmpty() ? CQVTPSize() : pGM->GetImageSize(m_Image);
    if (!sizeImage.IsEmpty())
    {
        pGM->DrawImage(m_Image, CQVTPPoint(inner.left + hM / 2.0, inner.top + vM / 2.0), CQVTPSize(), 1.0, 1,
                       CQVTPRect());
        // With a margin of 10 and an image 32 wide, the text starts 5 + 10 + 32 = 47 from the
        // button's left edge.
        textLeft = inner.left + hM + sizeImage.cx;
    }
    if (!m_strName.IsEmpty())
    {
        CQVTPColor clr = m_clrText.IsEmpty() ? pBoard->GetCaptionTextBrush().GetColor() : m_clrText;
        if (bPressed || bHot)
            clr.MakeLighter(0.1);
        const CQVTPBrush br(clr, 1.0);
        const double centre = (inner.top + inner.bottom) / 2.0;
        // Centres name and description as one block. When there is a description, the name's
        // rectangle is cut back to its own height and the description begins where it ends.
        CQVTPRect rectName(textLeft, centre - m_dblTextBlockHeight / 2.0, inner.right,
                           centre - m_dblTextBlockHeight / 2.0 + m_dblTextBlockHeight);
        if (!m_strTextDescription.IsEmpty())
        {
            rectName.bottom = rectName.top + m_dblNameHeight + 1.0;
            pGM->DrawText(m_strTextDescription, CQVTPRect(textLeft, rectName.bottom, inner.right, inner.bottom),
                          pBoard->GetTileNameTextFormat(), br);
        }
        pGM->DrawText(m_strName, rectName, pBoard->GetCaptionButtonTextFormat(), br);
    }
    if (pBoard->GetFocusedItem() == this)
        pGM->DrawRectangle(Shrunk(inner, 1.0, 1.0), pBoard->GetFocusBrush(), 1.0, &pBoard->GetFocusStrokeStyle());
}

void CQVTPWinUITilesNavigationButton::OnDraw(CQVTPWinUITiles* pBoard, CQVTPGraphicsManager* pGM, BOOL bPressed,
                                             BOOL bHot)
{
    if (pBoard == NULL || m_rect.IsRectEmpty())
        return;
    // The pressed state wins over hovering, and each of them makes the arrow more transparent than
    // at rest.
    const double opacity = bPressed ? 0.5 : bHot ? 0.8 : 1.0;
    const CQVTPPoint pt(m_rect.left + (m_rect.Width() - 32.0) / 2.0, m_rect.top + (m_rect.Height() - 32.0) / 2.0);
    // Takes the second 32 wide picture of the strip and centres it in the button.
    pGM->DrawImage(pBoard->GetNavigationImage(), pt, CQVTPSize(32.0, 32.0), opacity, 1,
                   CQVTPRect(32.0, 0.0, 64.0, 32.0));
    if (pBoard->GetFocusedItem() == this)
        pGM->DrawRectangle(Shrunk(m_rect, 0.5, 0.5), pBoard->GetFocusBrush(), 1.0, &pBoard->GetFocusStrokeStyle());
}

// ---- the board: model ----------------------------------------------------------------------

CQVTPWinUITiles::CQVTPWinUITiles(CQVTPVisualContainer* pContainer)
    : CQVTPBaseVisualObject(pContainer), m_bTilesDragAndDrop(FALSE), m_bIsHorizontalLayout(TRUE),
      m_bRoundedShapes(FALSE), m_pHot(NULL), m_pPressed(NULL), m_pFocused(NULL), m_pViewItem(NULL),
      m_bViewFromFocused(FALSE), m_ptDrag(-1.0, -1.0, 0.0), m_bMovedDuringDrag(FALSE), m_bShowBackButton(FALSE),
      m_dblHorzMargin(10.0), m_dblHorzMarginOriginal(10.0), m_dblVertMargin(10.0), m_dblVertMarginOriginal(10.0),
      m_dblCornerRadius(20.0), m_dblCornerRadiusOriginal(20.0), m_dblCaptionExtraHeight(0.0),
      m_dblCaptionTextRight(kNoRightLimit), m_dblCaptionTextLeft(0.0), m_FocusStrokeStyle(0, 0, 0, 0, 10.0f, 1),
      m_brCaptionText(CQVTPColor(1, 1, 1, 1), 1.0), m_brTileFill(CQVTPColor(0, 128 / 255.0, 0, 1), 1.0),
      m_clrText(1, 1, 1, 1), m_dblContentExtent(0.0), m_BadgeGlyphs(IDB_BADGE_GLYPHS), m_NavigationImage(IDB_NAVIGATION),
      m_hbmNavigationKeyed(NULL), m_pWndView(NULL)
{
    // The hover fill for tiles without a brush of their own is derived from the standard fill.
    m_brTileFillHot = m_brTileFill;
    m_brTileFillHot.MakeDarker(0.1);
    // Uses the setter because it also computes the focus brush from the background.
    SetFillBrush(CQVTPBrush(CQVTPColor(70 / 255.0, 130 / 255.0, 180 / 255.0, 1.0), 1.0));

    LOGFONT lf = {};
    // Without a regular font the LOGFONT stays zeroed, the height is 0 and squares shrink to 10 by
    // 10.
    if (qvtpGlobalData.FontRegular.GetSafeHandle() != NULL)
        qvtpGlobalData.FontRegular.GetLogFont(&lf);
    const LONG h = lf.lfHeight;
    // Square and fonts follow the regular font. A height of -12 gives |12 × -12| + 10 = 154 wide
    // and 130 high. The second copy is the unscaled base for later scale changes.
    m_sizeSquare = m_sizeSquareOriginal = CQVTPSize(std::abs(12 * h) + 10, std::abs(10 * h) + 10);
    MakeFormat(m_tfCaption, lf, 3 * h, FW_NORMAL, 0, 2, FALSE);
    MakeFormat(m_tfGroupCaption, lf, 2 * h, FW_NORMAL, 0, 2, FALSE);
    // Integer arithmetic, multiplying before dividing: -12 becomes -60 / 4 = -15. Dividing first
    // could lose the fraction for other heights.
    MakeFormat(m_tfCaptionButton, lf, 5 * h / 4, FW_NORMAL, 0, 2, FALSE);
    MakeFormat(m_tfTileHeader, lf, 2 * h, FW_NORMAL, 0, 0, FALSE);
    MakeFormat(m_tfTileName, lf, h, FW_NORMAL, 0, 0, FALSE);
    MakeFormat(m_tfBadge, lf, 4 * h / 3, 700, 2, 2, FALSE);
    // The tile text is the one format that wraps; the others stay on a single line.
    MakeFormat(m_tfTileText, lf, h, FW_NORMAL, 0, 0, TRUE);
}

CQVTPWinUITiles::~CQVTPWinUITiles()
{
    RemoveAll();
    // The image that wraps the keyed bitmap is destroyed first, and then the bitmap handle, which
    // this board created and must delete.
    m_NavigationImageKeyed.Destroy(TRUE);
    if (m_hbmNavigationKeyed != NULL)
        ::DeleteObject(m_hbmNavigationKeyed);
}

// The board takes ownership: RemoveAll deletes each entry of the tile list, so a tile must be
// heap-allocated and added only once. Importance has to be set beforehand, because it decides the
// position here.
void CQVTPWinUITiles::AddTile(CQVTPWinUITile* pTile, int nGroup)
{
    if (pTile == NULL)
        return;
    pTile->m_pOwner = this;
    pTile->m_nGroup = nGroup;
    m_lstTiles.Add(pTile);
    INT_PTR nAt = m_lstDisplay.GetSize();
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
    {
        const CQVTPWinUITile* p = m_lstDisplay[i];
        // Finds the first tile that belongs after the new one. The comparison is strict, so equals
        // keep the order in which they were added. With (group 0, importance 5) and (1, 0)
        // present, another (0, 5) goes between them.
        if (p->m_nGroup > nGroup || (p->m_nGroup == nGroup && p->m_nImportance > pTile->m_nImportance))
        {
            nAt = i;
            break;
        }
    }
    m_lstDisplay.InsertAt(nAt, pTile);
    SetDirty(TRUE, FALSE);
}

// Takes ownership of the button. The order of this list is the order in which buttons are given
// room in the caption strip.
void CQVTPWinUITiles::AddCaptionButton(CQVTPWinUITilesCaptionButton* pButton)
{
    if (pButton == NULL)
        return;
    pButton->m_pOwner = this;
    m_lstCaptionButtons.Add(pButton);
    SetDirty(TRUE, FALSE);
}

CQVTPWinUITilesGroupCaption* CQVTPWinUITiles::FindGroupCaption(int nGroup) const
{
    for (INT_PTR i = 0; i < m_lstGroupCaptions.GetSize(); i++)
        if (m_lstGroupCaptions[i]->m_nGroup == nGroup)
            return m_lstGroupCaptions[i];
    return NULL;
}

CQVTPWinUITilesGroupCaption* CQVTPWinUITiles::CreateGroupCaption(int nGroup)
{
    return new CQVTPWinUITilesGroupCaption(nGroup);
}

// Creates, updates or removes the caption of a group; a NULL name removes it. An existing caption
// is updated in place, so pointers to it stay valid. The returned caption belongs to the board.
CQVTPWinUITilesGroupCaption* CQVTPWinUITiles::SetGroupCaption(int nGroup, LPCTSTR lpszName, const CQVTPColor& clrText,
                                                              BOOL bIsClickable, const CQVTPBrush& brFill,
                                                              const CQVTPBrush& brOutline)
{
    CQVTPWinUITilesGroupCaption* pCaption = FindGroupCaption(nGroup);
    SetDirty(TRUE, FALSE);
    if (lpszName == NULL)
    {
        if (pCaption != NULL)
        {
            for (INT_PTR i = 0; i < m_lstGroupCaptions.GetSize(); i++)
                if (m_lstGroupCaptions[i] == pCaption)
                    m_lstGroupCaptions.RemoveAt(i);
            // The board may still refer to this caption as hot, pressed or focused, so those
            // pointers are cleared before it is deleted.
            if (m_pHot == pCaption)
                m_pHot = NULL;
            if (m_pPressed == pCaption)
                m_pPressed = NULL;
            if (m_pFocused == pCaption)
                m_pFocused = NULL;
            delete pCaption;
        }
        return NULL;
    }
    if (pCaption == NULL)
    {
        pCaption = CreateGroupCaption(nGroup);
        // The creating method may supply no object, in which case the group stays without a
        // caption.
        if (pCaption == NULL)
            return NULL;
        m_lstGroupCaptions.Add(pCaption);
    }
    pCaption->m_pOwner = this;
    pCaption->m_strName = lpszName;
    pCaption->m_clrText = clrText;
    pCaption->m_bIsClickable = bIsClickable;
    pCaption->m_brFill = brFill;
    pCaption->m_brOutline = brOutline;
    return pCaption;
}

void CQVTPWinUITiles::ShowBackButton(BOOL bShow, CRuntimeClass* pNavButtonClass)
{
    m_bShowBackButton = bShow;
    SetDirty(TRUE, FALSE);
    if (!bShow)
    {
        // Runs backwards because RemoveAt moves later entries down, and going forwards would skip
        // the one after each removal.
        for (INT_PTR i = m_lstCaptionButtons.GetSize() - 1; i >= 0; i--)
        {
            CQVTPWinUITilesCaptionButton* pButton = m_lstCaptionButtons[i];
            if (!pButton->IsKindOf(RUNTIME_CLASS(CQVTPWinUITilesNavigationButton)))
                continue;
            m_lstCaptionButtons.RemoveAt(i);
            if (m_pHot == pButton)
                m_pHot = NULL;
            if (m_pPressed == pButton)
                m_pPressed = NULL;
            if (m_pFocused == pButton)
                m_pFocused = NULL;
            delete pButton;
        }
        return;
    }
    // One navigation button is enough, so showing it again keeps the existing one, whatever class
    // was passed.
    for (INT_PTR i = 0; i < m_lstCaptionButtons.GetSize(); i++)
        if (m_lstCaptionButtons[i]->IsKindOf(RUNTIME_CLASS(CQVTPWinUITilesNavigationButton)))
            return;
    // Only a class that makes navigation buttons is taken; anything else gets the standard one.
    CQVTPWinUITilesNavigationButton* pButton = NULL;
    if (pNavButtonClass != NULL && pNavButtonClass->IsDerivedFrom(RUNTIME_CLASS(CQVTPWinUITilesNavigationButton)))
        pButton = DYNAMIC_DOWNCAST(CQVTPWinUITilesNavigationButton, pNavButtonClass->CreateObject());
    // Also covers a suitable class whose CreateObject returned nothing.
    if (pButton == NULL)
        pButton = new CQVTPWinUITilesNavigationButton;
    pButton->m_pOwner = this;
    CString strBack;
    strBack.LoadString(IDS_BACK);
    pButton->m_strToolTip = strBack;
    // The first position gives it room in the strip ahead of the other buttons aligned to the same
    // side.
    m_lstCaptionButtons.InsertAt(0, pButton);
}

// The extra height counts only while the caption has text; GetCaptionHeight ignores it for an
// empty caption.
void CQVTPWinUITiles::SetCaption(const CString& strCaption, double dblExtraHeight)
{
    m_strCaption = m_strSavedCaption = strCaption;
    m_dblCaptionExtraHeight = dblExtraHeight;
    SetDirty(TRUE, FALSE);
}

void CQVTPWinUITiles::SetCaptionForegroundColor(const CQVTPColor& clr, BOOL bRedraw)
{
    m_brCaptionText.SetColor(clr, 1.0);
    if (bRedraw)
        Redraw();
}

// Also derives the focus colour as the inverse of the background, so that the focus frame remains
// visible on it.
void CQVTPWinUITiles::SetFillBrush(const CQVTPBrush& brush, BOOL bRedraw)
{
    m_brFill = brush;
    double H = 0.0, S = 0.0, V = 0.0;
    CQVTPDrawManager::RgbToHsv((COLORREF)brush.GetColor(), &H, &S, &V);
    // Saturation and value of the inverted colour are computed directly. For the default 70, 130,
    // 180 the saturation is 0.61 and the value 0.71, giving a value of 0.73 and a saturation of
    // 0.59, about 185, 125, 75.
    double V2 = (S - 1.0) * V + 1.0;
    // Nearly grey backgrounds get a minimum saturation of 0.2. The zero test guards the division,
    // as the new value reaches zero for pure white.
    double S2 = S < 0.2 ? 0.2 : (V2 != 0.0 ? std::max(0.0, std::min(1.0, S * V / V2)) : 0.0);
    V2 = std::max(0.0, std::min(1.0, V2));
    // The opposite hue is half a turn away, added or subtracted so that the result stays within 0
    // to 360.
    m_brFocus.SetColor(CQVTPColor(CQVTPDrawManager::HsvToRgb(H < 180.0 ? H + 180.0 : H - 180.0, S2, V2), 1.0), 1.0);
    if (bRedraw)
        Redraw();
}

void CQVTPWinUITiles::SetHorizontalLayout(BOOL bSet)
{
    if (bSet == m_bIsHorizontalLayout)
        return;
    m_bIsHorizontalLayout = bSet;
    SetDirty(TRUE, FALSE);
}

void CQVTPWinUITiles::SetHorzMargin(double dbl)
{
    // The original is the base that OnScaleRatioChanged multiplies, so both are set together;
    // otherwise the next scale change would bring back the old margin.
    m_dblHorzMargin = m_dblHorzMarginOriginal = dbl;
    SetDirty(TRUE, FALSE);
}

void CQVTPWinUITiles::SetVertMargin(double dbl)
{
    m_dblVertMargin = m_dblVertMarginOriginal = dbl;
    SetDirty(TRUE, FALSE);
}

void CQVTPWinUITiles::SetSquareSize(const CQVTPSize& size)
{
    m_sizeSquare = m_sizeSquareOriginal = size;
    SetDirty(TRUE, FALSE);
}

// Deletes what the board owns and leaves it empty but usable. Deleting a tile also stops its fade
// timer.
void CQVTPWinUITiles::RemoveAll()
{
    // The view window goes first, while the item it belongs to still exists.
    DestroyViewWindow();
    for (INT_PTR i = 0; i < m_lstTiles.GetSize(); i++)
        delete m_lstTiles[i];
    m_lstTiles.RemoveAll();
    for (INT_PTR i = 0; i < m_lstGroupCaptions.GetSize(); i++)
        delete m_lstGroupCaptions[i];
    m_lstGroupCaptions.RemoveAll();
    for (INT_PTR i = 0; i < m_lstCaptionButtons.GetSize(); i++)
        delete m_lstCaptionButtons[i];
    m_lstCaptionButtons.RemoveAll();
    // These two lists hold pointers to items deleted above, so they are emptied without deleting
    // anything again.
    m_lstDisplay.RemoveAll();
    m_lstAccItems.RemoveAll();
    m_pHot = m_pPressed = m_pFocused = m_pViewItem = NULL;
    m_ptDrag = CQVTPPoint(-1.0, -1.0, 0.0);
    SetDirty(TRUE, FALSE);
}

// Item positions are computed from the board's rectangle, so a new rectangle needs a new layout at
// the next draw.
void CQVTPWinUITiles::SetRect(const CQVTPRect& rect, BOOL bRedraw)
{
    SetDirty(TRUE, FALSE);
    CQVTPBaseVisualObject::SetRect(rect, bRedraw);
}

// Builds the keyed strip on first use and keeps it. Each failure returns the plain image and
// leaves the handle NULL, so a later call tries again.
const CQVTPImage& CQVTPWinUITiles::GetNavigationImage()
{
    if (m_hbmNavigationKeyed != NULL)
        return m_NavigationImageKeyed;
    const UINT nID = m_NavigationImage.GetResourceID();
    HINSTANCE hInst = AfxGetResourceHandle();
    if (nID == 0 || ::FindResourceW(hInst, MAKEINTRESOURCEW(nID), (LPCWSTR)RT_BITMAP) == NULL)
        return m_NavigationImage;
    // The strip is drawn on magenta, which the drawing interface would show: key it out
    // into a 32-bit strip with a transparent backdrop.
    HBITMAP hbmSrc = (HBITMAP)::LoadImageW(hInst, MAKEINTRESOURCEW(nID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    BITMAP bm = {};
    if (hbmSrc == NULL || ::GetObject(hbmSrc, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
    {
        if (hbmSrc != NULL)
            ::DeleteObject(hbmSrc);
        return m_NavigationImage;
    }
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks for rows from top to bottom. The same header describes the buffer and
    // the new bitmap, so the pixels can be copied across in one block.
    bmi.bmiHeader.biHeight = -bm.bmHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel the rows need no padding, so width times height values are exactly
    // enough.
    std::vector<DWORD> pixels((size_t)bm.bmWidth * bm.bmHeight);
    HDC hdc = ::GetDC(NULL);
    const int nLines = ::GetDIBits(hdc, hbmSrc, 0, bm.bmHeight, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteObject(hbmSrc);
    LPVOID pBits = NULL;
    // Creates the target only if all rows were read, so a partly filled buffer never becomes the
    // image.
    HBITMAP hbm = nLines == bm.bmHeight ? ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0) : NULL;
    ::ReleaseDC(NULL, hdc);
    if (hbm == NULL || pBits == NULL)
        return m_NavigationImage;
    // The top byte is masked out of the comparison because it carries no usable alpha in the
    // source. Magenta becomes 0, fully transparent, and 0x00123456 becomes 0xFF123456, fully
    // opaque.
    for (DWORD& px : pixels)
        px = (px & 0x00FFFFFF) == 0x00FF00FF ? 0 : (px | 0xFF000000);
    memcpy(pBits, pixels.data(), pixels.size() * sizeof(DWORD));
    // The stored handle marks the strip as ready and is what the destructor deletes.
    m_hbmNavigationKeyed = hbm;
    m_NavigationImageKeyed.SetBitmap(hbm, FALSE);
    return m_NavigationImageKeyed;
}

// ---- layout --------------------------------------------------------------------------------

double CQVTPWinUITiles::GetCaptionHeight(CQVTPGraphicsManager* pGM)
{
    // The strip is as high as the tallest of the caption and the buttons, each with one margin
    // added. A text of 48 with a margin of 10 gives 58, and a button of 52 raises that to 62. With
    // neither caption nor buttons it is 0.
    double h = 0.0;
    if (!m_strCaption.IsEmpty() && pGM != NULL)
        h = m_dblVertMargin + pGM->GetTextSize(m_strCaption, m_tfCaption, 0.0, FALSE).cy + m_dblCaptionExtraHeight;
    for (INT_PTR i = 0; i < m_lstCaptionButtons.GetSize(); i++)
    {
        // Measuring also refreshes the text heights each button stores for its own drawing.
        const double hb = m_lstCaptionButtons[i]->GetSize(pGM).cy + m_dblVertMargin;
        if (hb >= h)
            h = hb;
    }
    return h;
}

// Returns zero for a group with no caption or an unnamed one; the layout then leaves no gap above
// its tiles.
CQVTPSize CQVTPWinUITiles::GetGroupCaptionSize(CQVTPGraphicsManager* pGM, int nGroup)
{
    const CQVTPWinUITilesGroupCaption* pCaption = FindGroupCaption(nGroup);
    if (pCaption == NULL || pCaption->m_strName.IsEmpty() || pGM == NULL)
        return CQVTPSize();
    return pGM->GetTextSize(pCaption->m_strName, m_tfGroupCaption, 0.0, FALSE);
}

// Computes all rectangles from the board's own one: first the caption strip, then the tiles group
// by group, then the scroll bar, the view window and the accessibility list. It measures text, so
// it runs from OnDraw, where a graphics manager is at hand.
void CQVTPWinUITiles::RecalcLayout(CQVTPGraphicsManager* pGM)
{
    m_ScrollBar.SetParentVisualObject(this);
    // These pointers are collected again at the end, after the items have their new rectangles.
    m_lstAccItems.RemoveAll();
    for (INT_PTR i = 0; i < m_lstGroupCaptions.GetSize(); i++)
    {
        m_lstGroupCaptions[i]->m_rect.SetRectEmpty();
        m_lstGroupCaptions[i]->m_rectGroup.SetRectEmpty();
    }
    m_dblContentExtent = 0.0;
    m_ScrollBar.Reset();

    const CQVTPRect B = m_rect;
    const double hGap = m_dblHorzMargin, vGap = m_dblVertMargin;
    const double cx = m_sizeSquare.cx, cy = m_sizeSquare.cy;
    const BOOL bHorz = m_bIsHorizontalLayout;

    // The caption strip: left-aligned buttons from the left, the others from the right.
    const double H = GetCaptionHeight(pGM);
    m_dblCaptionTextRight = kNoRightLimit;
    m_dblCaptionTextLeft = 0.0;
    if (H <= 0.0)
    {
        m_rectCaption.SetRectEmpty();
        for (INT_PTR i = 0; i < m_lstCaptionButtons.GetSize(); i++)
            m_lstCaptionButtons[i]->m_rect.SetRectEmpty();
    }
    else
    {
        m_rectCaption = CQVTPRect(B.left, B.top, B.right, B.top + H);
        double xLeft = B.left + 2 * hGap;
        double xRight = B.right - 1.0;
        for (INT_PTR i = 0; i < m_lstCaptionButtons.GetSize(); i++)
        {
            CQVTPWinUITilesCaptionButton* pButton = m_lstCaptionButtons[i];
            const CQVTPSize size = pButton->GetSize(pGM);
            if (size.cx == 0.0 && size.cy == 0.0)
            {
                pButton->m_rect.SetRectEmpty();
                continue;
            }
            // Centres each button vertically in the strip, whose height was taken from the tallest
            // item.
            const double top = (m_rectCaption.top + m_rectCaption.bottom) / 2.0 - size.cy / 2.0;
            if (!pButton->IsRightAligned())
            {
                pButton->m_rect = CQVTPRect(xLeft, top, xLeft + size.cx, top + size.cy);
                xLeft += size.cx + 1.0;
                // The caption text starts after the last left-aligned button.
                m_dblCaptionTextLeft = xLeft;
            }
            else
            {
                const double left = xRight - size.cx;
                // A right-aligned button that would run into the left ones already placed is
                // hidden. Only buttons earlier in the list count, since both sides are filled in
                // one pass.
                if (left < m_dblCaptionTextLeft)
                {
                    pButton->m_rect.SetRectEmpty();
                    continue;
                }
                pButton->m_rect = CQVTPRect(left, top, xRight, top + size.cy);
                xRight = left - 1.0;
                // On a board ending at 400, a button 50 wide covers 349 to 399 and the caption
                // text must end at 348.
                m_dblCaptionTextRight = xRight;
            }
        }
    }

    const CQVTPRect area(B.left + 2 * hGap, B.top + H + vGap, B.right - 2 * hGap, B.bottom - vGap);
    m_rectTiles = area;
    if (m_lstTiles.GetSize() == 0)
        return;

    // Group 0 first: its caption, if any, heads the first column or row.
    CQVTPWinUITilesGroupCaption* pCaption = FindGroupCaption(0);
    const CQVTPSize c0 = GetGroupCaptionSize(pGM, 0);
    // Starts with no width; each tile placed in the group widens it to its own right edge.
    if (pCaption != NULL)
        pCaption->m_rect = CQVTPRect(area.left, area.top, area.left, area.top + c0.cy);
    const double yFirst = area.top + c0.cy + (c0.cx != 0.0 && c0.cy != 0.0 ? vGap : 0.0);
    double y = yFirst;
    // If two rows of squares do not fit below the caption, a horizontal board becomes one row.
    // With a height of 250, a caption of 30 and a gap of 10, 210 remain, so squares 130 high need
    // 260 and get a single row.
    const BOOL bSingleRow = bHorz && 2 * cy > area.Height() - c0.cy - vGap;
    double xColumn = area.left, x = area.left;
    int nGroup = 0;
    CQVTPSize sizeCaption = c0;
    CQVTPPoint ptGroupStart(area.left, area.top);
    double groupRight = ptGroupStart.x, groupBottom = ptGroupStart.y;
    BOOL bGroup0Shown = FALSE;
    // Captures by reference, so it stores the bounds of whichever group is current when it is
    // called. It runs at each change of group and once after the loop for the last one.
    auto closeGroup = [&]() {
        if (pCaption != NULL)
            pCaption->m_rectGroup = CQVTPRect(ptGroupStart.x, ptGroupStart.y, groupRight, groupBottom);
    };
    auto belowCaption = [&](double top) {
        return top + sizeCaption.cy + (sizeCaption.cx != 0.0 && sizeCaption.cy != 0.0 ? vGap : 0.0);
    };

    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
    {
        CQVTPWinUITile* pTile = m_lstDisplay[i];
        if (!pTile->m_bIsVisible)
        {
            pTile->m_rect.SetRectEmpty();
            continue;
        }
        const CQVTPSize size = pTile->GetSize();
        const double w = size.cx, h = size.cy;
        // Relies on the display order keeping the tiles of a group together, because each change
        // of number starts a new block.
        if (pTile->m_nGroup != nGroup)
        {
            closeGroup();
            nGroup = pTile->m_nGroup;
            pCaption = FindGroupCaption(nGroup);
            sizeCaption = GetGroupCaptionSize(pGM, nGroup);
            if (bHorz)
            {
                // The extent is the right edge of the content so far, and a new group starts four
                // gaps beyond it. If nothing has been placed yet, room for a column of two squares
                // is kept: 20 + 308 + 40 = 368 for a left edge of 20, squares 154 wide and a gap
                // of 10.
                const double left =
                    m_dblContentExtent != 0.0 ? m_dblContentExtent + 4 * hGap : area.left + 2 * cx + 4 * hGap;
                x = xColumn = left;
                ptGroupStart = CQVTPPoint(left, area.top);
                if (pCaption != NULL)
                    pCaption->m_rect = CQVTPRect(left, area.top, left, area.top + sizeCaption.cy);
                y = belowCaption(area.top);
            }
            else
            {
                const double top = m_dblContentExtent != 0.0 ? m_dblContentExtent + 2 * vGap : yFirst + 2 * cy + 4 * vGap;
                x = area.left;
                ptGroupStart = CQVTPPoint(area.left, top);
                // In the vertical layout the caption starts at the width of its text, so tiles
                // narrower than the text do not cut it off.
                if (pCaption != NULL)
                    pCaption->m_rect = CQVTPRect(area.left, top, area.left + sizeCaption.cx, top + sizeCaption.cy);
                y = belowCaption(top);
            }
            groupRight = ptGroupStart.x;
            groupBottom = ptGroupStart.y;
        }
        if (bHorz)
        {
            // A column is two squares wide and a wide tile fills both. If the right half is next,
            // that half is left empty and the tile moves to a new row.
            if (pTile->IsWide() && x > xColumn && !bSingleRow)
            {
                x = xColumn;
                y += cy;
            }
            // A tile that would pass the bottom opens a new column. With a bottom at 400, a tile
            // 130 high at 280 would end at 410, so it goes two squares to the right and back up
            // below the caption.
            if (!bSingleRow && y + h > area.bottom)
            {
                x = xColumn = x + 2 * cx;
                y = belowCaption(area.top);
            }
        }
        else if (x + w > area.right && x > area.left)
        {
            y += h;
            x = area.left;
        }

        const CQVTPRect cell(x, y, x + w, y + h);
        m_dblContentExtent = std::max(m_dblContentExtent, bHorz ? cell.right : cell.bottom);
        const CQVTPRect rectOld = pTile->m_rect;
        // The cell includes the gap to its neighbours and the tile does not. A cell of 154 by 130
        // with gaps of 10 holds a tile of 144 by 120.
        pTile->m_rect = CQVTPRect(cell.left, cell.top, cell.right - hGap, cell.bottom - vGap);
        if (pCaption != NULL && pCaption->m_rect.right < pTile->m_rect.right)
            pCaption->m_rect.right = pTile->m_rect.right;
        // The tile is told only about a real move, so repeated layouts without a change stay
        // silent.
        if (pTile->m_rect != rectOld)
            pTile->OnPosChanged(rectOld);
        if (nGroup == 0)
            bGroup0Shown = TRUE;

        if (bHorz)
        {
            // In a column, a narrow tile on the left leaves the right half for the next one;
            // otherwise a new row begins. Two narrow tiles and a wide one land at left, right and
            // the row below. A single row always continues to the right.
            if ((!pTile->IsWide() && x == xColumn) || bSingleRow)
                x = cell.right;
            else
            {
                x = xColumn;
                y = cell.bottom;
            }
        }
        else
            x = cell.right;
        groupRight = std::max(groupRight, pTile->m_rect.right);
        groupBottom = std::max(groupBottom, pTile->m_rect.bottom);
    }
    closeGroup();
    // Group 0's caption was placed before the loop, so it is taken back when none of its tiles
    // turned out to be visible.
    if (!bGroup0Shown)
    {
        CQVTPWinUITilesGroupCaption* pCaption0 = FindGroupCaption(0);
        if (pCaption0 != NULL)
            pCaption0->m_rect.SetRectEmpty();
    }

    if (m_dblContentExtent != 0.0)
    {
        // Total and step must be set before UpdateScrollBar, which reads them back from the bar.
        m_ScrollBar.SetTotal(m_dblContentExtent);
        m_ScrollBar.SetStep(bHorz ? cx : cy);
        UpdateScrollBar(H);
    }
    if (m_pWndView != NULL && ::IsWindow(m_pWndView->GetSafeHwnd()))
    {
        // An open view covers the tile area, so it follows each new layout.
        const CRect rectView = (CRect)m_rectTiles;
        m_pWndView->SetWindowPos(NULL, rectView.left, rectView.top, rectView.Width(), rectView.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        m_pWndView->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    }

    // Screen readers walk the items from the head of this list.
    for (INT_PTR i = 0; i < m_lstCaptionButtons.GetSize(); i++)
        if (m_lstCaptionButtons[i]->m_bIsVisible && !m_lstCaptionButtons[i]->m_rect.IsRectEmpty())
            m_lstAccItems.InsertAt(0, m_lstCaptionButtons[i]);
    for (INT_PTR i = 0; i < m_lstGroupCaptions.GetSize(); i++)
        if (m_lstGroupCaptions[i]->m_bIsVisible && !m_lstGroupCaptions[i]->m_rect.IsRectEmpty())
            m_lstAccItems.InsertAt(0, m_lstGroupCaptions[i]);
    // Each insertion goes to the head, so the finished list begins with the last shown tile and
    // ends with the first shown caption button. Hidden items and those without a rectangle are
    // left out.
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
        if (m_lstDisplay[i]->m_bIsVisible && !m_lstDisplay[i]->m_rect.IsRectEmpty())
            m_lstAccItems.InsertAt(0, m_lstDisplay[i]);
}

// Shows the bar when the content is longer than the board in the scrolling direction; otherwise
// the bar gets an empty rectangle. The vertical bar begins below the caption strip, which does not
// scroll.
void CQVTPWinUITiles::UpdateScrollBar(double dblCaptionHeight)
{
    const CQVTPRect& B = m_rect;
    CQVTPRect rectBar;
    if (m_bIsHorizontalLayout && m_dblContentExtent > B.Width())
        rectBar = CQVTPRect(B.left, B.bottom - ::GetSystemMetrics(SM_CYHSCROLL), B.right, B.bottom);
    else if (!m_bIsHorizontalLayout && m_dblContentExtent > B.Height())
        rectBar = CQVTPRect(B.right - ::GetSystemMetrics(SM_CXVSCROLL), B.top + dblCaptionHeight, B.right, B.bottom);
    m_ScrollBar.SetHorizontal(m_bIsHorizontalLayout);
    // Read before SetRect and written back after it, so the range does not depend on what SetRect
    // does to it.
    const double total = m_ScrollBar.GetTotal(), step = m_ScrollBar.GetStep();
    m_ScrollBar.SetRect(rectBar);
    if (rectBar.IsRectEmpty())
        return;
    m_ScrollBar.SetTotal(total);
    m_ScrollBar.SetStep(step);
    // Comes last because the thumb depends on the rectangle, total and step together.
    m_ScrollBar.RecalcThumb();
}

// ---- drawing -------------------------------------------------------------------------------

void CQVTPWinUITiles::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags)
{
    if (pGM == NULL)
        return;
    // The layout is put off until here, so a series of changes costs one pass. It runs before the
    // flag test, so a draw that paints nothing still brings the rectangles up to date.
    if (m_bIsDirty)
    {
        RecalcLayout(pGM);
        SetDirty(FALSE, FALSE);
    }
    if ((dwFlags & DRAW_DYNAMIC) == 0)
        return;
    const CQVTPRect& B = m_rect;
    const double hGap = m_dblHorzMargin, vGap = m_dblVertMargin;
    pGM->FillRectangle(B, m_brFill);

    // Group backdrops are grown by one gap on each side and painted before the tiles, so that they
    // lie behind them.
    for (INT_PTR i = 0; i < m_lstGroupCaptions.GetSize(); i++)
    {
        CQVTPWinUITilesGroupCaption* pCaption = m_lstGroupCaptions[i];
        if (!pCaption->m_rectGroup.IsRectEmpty())
            OnDrawGroup(pGM, Shrunk(pCaption->m_rectGroup, -hGap, -vGap), pCaption);
    }
    const BOOL bDragging = IsDragging();
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
    {
        CQVTPWinUITile* pTile = m_lstDisplay[i];
        // The dragged tile is left out here and painted last, at the pointer's position and above
        // everything else.
        if (!pTile->m_bIsVisible || (bDragging && pTile == m_pPressed) || pTile->m_rect.IsRectEmpty() ||
            !Overlaps(pTile->m_rect, rectClip))
            continue;
        // Limits long names and oversized images to their own tile.
        pGM->ClipToRect(pTile->m_rect, 5);
        pTile->OnDraw(this, pGM, pTile == m_pFocused, pTile == m_pHot);
        pGM->ResetClip();
    }
    for (INT_PTR i = 0; i < m_lstGroupCaptions.GetSize(); i++)
    {
        CQVTPWinUITilesGroupCaption* pCaption = m_lstGroupCaptions[i];
        if (pCaption->m_rect.IsRectEmpty() || !Overlaps(pCaption->m_rect, rectClip))
            continue;
        pGM->ClipToRect(pCaption->m_rect, 5);
        OnDrawGroupCaption(pGM, pCaption, pCaption == m_pHot, pCaption == m_pPressed);
        pGM->ResetClip();
    }
    if (!m_rectCaption.IsRectEmpty())
    {
        // On a scrolled vertical board tiles can lie beneath the strip, so its background is
        // painted again over them. Using the whole board as gradient bounds makes the repainted
        // part match the background around it.
        if (!m_bIsHorizontalLayout && m_ScrollBar.GetPos() != 0.0)
        {
            const CQVTPRect rectSaved = pGM->GetGradientBounds();
            pGM->SetGradientBounds(B);
            pGM->FillRectangle(m_rectCaption, m_brFill);
            pGM->SetGradientBounds(rectSaved);
        }
        CQVTPRect rectText = m_rectCaption;
        if (m_dblCaptionTextRight > kNoRightLimit)
            rectText.right = m_dblCaptionTextRight;
        if (m_dblCaptionTextLeft > 0.0)
            rectText.left = m_dblCaptionTextLeft;
        // Leaves out the caption when the buttons take up all the room.
        if (rectText.right > rectText.left)
            OnDrawCaption(pGM, CQVTPRect(rectText.left + hGap, rectText.top, rectText.right - hGap, rectText.bottom));
        for (INT_PTR i = 0; i < m_lstCaptionButtons.GetSize(); i++)
        {
            CQVTPWinUITilesCaptionButton* pButton = m_lstCaptionButtons[i];
            if (!pButton->m_rect.IsRectEmpty() && Overlaps(pButton->m_rect, rectClip))
                OnDrawCaptionButton(pGM, pButton, pButton == m_pHot, pButton == m_pPressed);
        }
    }
    m_ScrollBar.OnDraw(pGM);

    // The pressed item may be a caption or button, for which the cast gives NULL and nothing is
    // drawn.
    CQVTPWinUITile* pDragged = bDragging ? DYNAMIC_DOWNCAST(CQVTPWinUITile, m_pPressed) : NULL;
    if (pDragged != NULL)
    {
        const CQVTPRect rectSaved = pDragged->m_rect;
        // A tile paints at its own rectangle, so it is moved for this one call and put back
        // afterwards. Its place in the layout stays the same during the drag.
        pDragged->m_rect = CQVTPRect(CQVTPPoint(m_ptDrag.x, m_ptDrag.y), rectSaved.Size());
        pGM->ClipToRect(pDragged->m_rect, 5);
        pDragged->OnDraw(this, pGM, TRUE, TRUE);
        pGM->ResetClip();
        pDragged->m_rect = rectSaved;
    }
}

void CQVTPWinUITiles::OnDrawGroup(CQVTPGraphicsManager* pGM, const CQVTPRect& rect,
                                  CQVTPWinUITilesGroupCaption* pCaption)
{
    if (pCaption == NULL)
        return;
    // The outline is one unit thick and grows with the image scale.
    const double width = qvtpGlobalData.IsImageScalingOn ? qvtpGlobalData.ImageScale : 1.0;
    if (m_bRoundedShapes)
    {
        const CQVTPRoundedRect rr(rect, m_dblCornerRadius, m_dblCornerRadius);
        if (!pCaption->m_brFill.IsEmpty())
            pGM->FillRoundedRectangle(rr, pCaption->m_brFill);
        if (!pCaption->m_brOutline.IsEmpty())
            pGM->DrawRoundedRectangle(rr, pCaption->m_brOutline, width);
    }
    else
    {
        if (!pCaption->m_brFill.IsEmpty())
            pGM->FillRectangle(rect, pCaption->m_brFill);
        if (!pCaption->m_brOutline.IsEmpty())
            pGM->DrawRectangle(rect, pCaption->m_brOutline, width);
    }
}

void CQVTPWinUITiles::OnDrawCaption(CQVTPGraphicsManager* pGM, const CQVTPRect& rect)
{
    pGM->DrawText(m_strCaption, rect, m_tfCaption, m_brCaptionText);
}

void CQVTPWinUITiles::OnDrawGroupCaption(CQVTPGraphicsManager* pGM, CQVTPWinUITilesGroupCaption* pCaption, BOOL bHot,
                                         BOOL bPressed)
{
    // The board passes hot before pressed while the items take pressed before hot, so the two are
    // swapped here and in the button version below.
    pCaption->OnDraw(this, pGM, bPressed, bHot);
}

void CQVTPWinUITiles::OnDrawCaptionButton(CQVTPGraphicsManager* pGM, CQVTPWinUITilesCaptionButton* pButton, BOOL bHot,
                                          BOOL bPressed)
{
    pButton->OnDraw(this, pGM, bPressed, bHot);
}

void CQVTPWinUITiles::OnScaleRatioChanged(const CQVTPSize& /*sizeScaleRatioOld*/)
{
    const double rx = m_sizeScaleRatio.cx, ry = m_sizeScaleRatio.cy;
    m_tfTileName.Scale(ry);
    m_tfTileText.Scale(ry);
    m_tfTileHeader.Scale(ry);
    m_tfBadge.Scale(ry);
    // Margins, squares and radius are computed from the originals, so repeated changes do not add
    // up. A margin of 10 becomes 15 at 1.5 and then 20 at 2.0, not 30.
    m_dblHorzMargin = m_dblHorzMarginOriginal * rx;
    m_sizeSquare.cx = m_sizeSquareOriginal.cx * rx;
    m_dblCornerRadius = m_dblCornerRadiusOriginal * rx;
    m_dblVertMargin = m_dblVertMarginOriginal * ry;
    m_sizeSquare.cy = m_sizeSquareOriginal.cy * ry;
    // Each position depends on these sizes, so the whole board is laid out again at the next draw.
    SetDirty(TRUE, FALSE);
}
