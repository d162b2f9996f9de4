// Toolbar painting: the background through the theme, the strip each button is drawn from,
// buttons and separators, the customization selection frame and the window region.
#include "QVTPToolBar.h"

#include "QVTPDrawOnGlass.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPToolBarImages.h"
#include "QVTPVisualManager.h"

namespace
{
// A NULL strip counts as empty, so callers can pass a pointer without checking it first.
BOOL HasImages(const CQVTPToolBarImages* pStrip)
{
    return pStrip != NULL && pStrip->GetCount() > 0;
}

// The transparent-toolbar window style: the parent shows through.
const DWORD kStyleTransparent = 0x8000;
} // namespace

// Picks between the toolbar's own locked strips and the shared ones in Statics(), then between
// normal and large size. The large strip wins only if it holds images. The normal one is returned
// even when empty, so the result is never NULL but callers must still test for content.
CQVTPToolBarImages* CQVTPToolBar::ChooseStrip(StripKind kind)
{
    CQVTPToolBarStatics& s = Statics();
    const BOOL bLarge = s.LargeIcons && m_bFollowsLargeIcons;
    CQVTPToolBarImages* pNormal;
    CQVTPToolBarImages* pLarge;
    switch (kind)
    {
    case StripCold:
        pNormal = m_bLocked ? &m_LockedColdImages : &s.ColdImages;
        pLarge = m_bLocked ? &m_LockedLargeColdImages : &s.LargeColdImages;
        break;
    case StripDisabled:
        pNormal = m_bLocked ? &m_LockedDisabledImages : &s.DisabledImages;
        pLarge = m_bLocked ? &m_LockedLargeDisabledImages : &s.LargeDisabledImages;
        break;
    default:
        pNormal = m_bLocked ? &m_LockedImages : &s.Images;
        pLarge = m_bLocked ? &m_LockedLargeImages : &s.LargeImages;
        break;
    }
    return bLarge && HasImages(pLarge) ? pLarge : pNormal;
}

// Falls back from the locked menu strip to the ordinary locked strip. NULL means the toolbar is
// not locked or both strips are empty.
CQVTPToolBarImages* CQVTPToolBar::GetLockedMenuImages()
{
    if (!m_bLocked)
        return NULL;
    if (HasImages(&m_LockedMenuImages))
        return &m_LockedMenuImages;
    return HasImages(&m_LockedImages) ? &m_LockedImages : NULL;
}

void CQVTPToolBar::DoPaint(CDC* pDCPaint)
{
    // Declared before memDC, so it is destroyed after it and stays in place for the whole paint.
    CQVTPDrawOnGlass glass(m_bOnGlass);
    CRect rectClip;
    pDCPaint->GetClipBox(&rectClip);
    CRect rectClient;
    GetClientRect(&rectClient);
    CQVTPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();

    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if ((GetStyle() & kStyleTransparent) != 0)
        qvtpGlobalData.PaintParentBackground(this, pDC);
    else
        pTheme->OnFillBarBackground(pDC, this, rectClient, rectClip, FALSE);

    // Runs after either background above, so whatever it draws lands on top of the theme or parent
    // fill.
    OnFillBackground(pDC);
    pDC->SetTextColor(qvtpGlobalData.ColorBtnText);
    pDC->SetBkMode(TRANSPARENT);

    CQVTPToolBarStatics& s = Statics();
    CQVTPToolBarImages* pNormal = ChooseStrip(StripNormal);
    CQVTPToolBarImages* pCold = ChooseStrip(StripCold);
    CQVTPToolBarImages* pDisabled = ChooseStrip(StripDisabled);
    CQVTPToolBarImages* pMenu = m_bLocked ? &m_LockedMenuImages : &s.MenuImages;
    CQVTPToolBarImages* pDisabledMenu = m_bLocked ? &m_LockedDisabledMenuImages : &s.DisabledMenuImages;
    // The normal strip decides for the whole toolbar: without its image well, no button gets an
    // image, not even a user button.
    const BOOL bHasImages = pNormal->GetImageWell() != NULL;

    // The drawn image size: the menu size in menu mode, scaled with the screen.
    const double dScale = qvtpGlobalData.IsImageScalingOn && !(m_bLocked && m_bLockedNoScale)
                              ? qvtpGlobalData.ImageScale
                              : 1.0;
    CSize sizeImage = m_bMenuMode ? s.MenuImageSize : GetImageSize();
    if (dScale != 1.0)
    {
        // Must come before the multiplication: at scale 1.5, -1 would become (int)(-1.5 + 0.5) =
        // -1, and the check further down would then fall back to an unscaled size.
        if (m_bMenuMode && sizeImage == CSize(-1, -1))
            sizeImage = GetImageSize();
        // Replaces whichever size was picked above, the menu size included.
        if (dScale > 1.0 && m_bFollowsLargeIcons)
            sizeImage = s.ImageSize;
        // Adding 0.5 before the cast rounds to the nearest pixel: 15 at scale 1.25 gives 18.75,
        // then 19.25, then 19.
        sizeImage = CSize((int)(sizeImage.cx * dScale + 0.5), (int)(sizeImage.cy * dScale + 0.5));
    }
    if (sizeImage.cx <= 0 || sizeImage.cy <= 0)
        sizeImage = GetImageSize();

    CQVTPImagesDrawState ds;
    CQVTPToolBarImages* pSequence = NULL;
    BOOL bCanDraw = TRUE;
    // Keeps at most one draw sequence open, since all of them share ds. The old one is ended
    // first, and pSequence is set only after a successful begin, so the cleanup at the end never
    // closes a sequence that did not start. A NULL strip just closes the current one and counts as
    // success.
    auto beginSequence = [&](CQVTPToolBarImages* pStrip) {
        if (pSequence != NULL)
            pSequence->EndDrawSequence(ds);
        pSequence = NULL;
        if (pStrip == NULL)
            return TRUE;
        if (dScale != 1.0 && pStrip->GetScale() == 1.0)
            pStrip->ResampleStrip(dScale);
        if (!pStrip->BeginDrawSequence(ds, sizeImage.cx, sizeImage.cy, FALSE))
            return FALSE;
        pSequence = pStrip;
        return TRUE;
    };
    // On failure the button loop is skipped, but the customization marks and the font restore
    // below still run.
    if (bHasImages)
        bCanDraw = beginSequence(pNormal);

    const BOOL bHorz = IsHorizontal();
    CFont* pOldFont = bHorz ? SelectDefaultFont(pDC) : pDC->SelectObject(&qvtpGlobalData.FontVertical);
    const BOOL bCustomizing = IsCustomizeMode() && !m_bLocked;

    int iButton = 0;
    // iButton advances in the loop header so that separators and clipped buttons, which leave
    // through continue, are counted too and the index keeps matching the list position.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL && bCanDraw; iButton++)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        CRect rectInter;
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator)
        {
            CRect rect;
            GetItemRectEx(pButton, rect, bHorz);
            if (!rect.IsRectEmpty() && rectInter.IntersectRect(rect, rectClip) && !pButton->m_bIsHidden)
                DrawSeparator(pDC, rect, bHorz && !pButton->m_bWrap); // a row-end separator runs across
            continue;
        }
        if (!rectInter.IntersectRect(pButton->m_rect, rectClip) || !pDC->RectVisible(pButton->m_rect))
            continue;
        const BOOL bHighlighted = IsButtonHighlighted(iButton);
        // While customizing, disabled buttons are drawn as enabled ones.
        const BOOL bDisabled = (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) != 0 && !bCustomizing;

        CQVTPToolBarImages* pStrip = NULL;
        BOOL bDedicatedDisabled = FALSE;
        if (bHasImages)
        {
            if (pButton->m_bUserButton)
                pStrip = pButton->m_iUserImage >= 0 ? s.pUserImages : NULL;
            else if (m_bMenuMode)
            {
                // Menu mode tries the disabled menu strip, then the menu strip, and only when that
                // is empty the toolbar's disabled or normal strip. A disabled button drawn from
                // pMenu keeps bDedicatedDisabled FALSE, so graying is left to m_bGrayDisabled.
                if (bDisabled && HasImages(pDisabledMenu))
                {
                    pStrip = pDisabledMenu;
                    bDedicatedDisabled = TRUE;
                }
                else if (!HasImages(pMenu))
                {
                    bDedicatedDisabled = bDisabled && HasImages(pDisabled);
                    pStrip = bDedicatedDisabled ? pDisabled : pNormal;
                }
                else
                    pStrip = pMenu;
            }
            else if (bDisabled && HasImages(pDisabled))
            {
                pStrip = pDisabled;
                bDedicatedDisabled = TRUE;
            }
            else
            {
                pStrip = pNormal;
                const BOOL bPressed = (pButton->m_nStyle & CQVTPToolbarButton::StylePressed) != 0;
                // Cold images are for idle buttons only; a highlighted, pressed or dropped-down
                // button keeps the normal strip.
                if (!bHighlighted && !bPressed && HasImages(pCold) && !pButton->IsDroppedDown())
                    pStrip = pCold;
            }
            OnSelectButtonImages(pButton, pStrip);
            // Neighbouring buttons that share a strip share one sequence. If the switch fails, the
            // remaining buttons are not drawn, but the cleanup after the loop still runs.
            if (pStrip != pSequence && !beginSequence(pStrip))
                break;
        }
        DrawButton(pDC, pButton, bHasImages ? pStrip : NULL, bHighlighted, bDedicatedDisabled);
    }

    // Drops a selection index left over from a longer button list before it is used below.
    if (m_iSelected >= GetCount())
        m_iSelected = -1;
    if (IsCustomizeMode() && s.pSelectedToolbar == this && !m_bLocked)
    {
        CQVTPToolbarButton* pSelected = GetButton(m_iSelected);
        if (pSelected != NULL && pSelected->CanBeDragged())
        {
            CRect rect = pSelected->m_rect;
            pDC->Draw3dRect(rect, qvtpGlobalData.ColorBarText, qvtpGlobalData.ColorBarText);
            // A second frame one pixel further in makes the border two pixels thick.
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(rect, qvtpGlobalData.ColorBarText, qvtpGlobalData.ColorBarText);
        }
    }
    if (IsCustomizeMode() && m_iInsert >= 0 && !m_bLocked)
        DrawInsertMarker(pDC);

    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    if (pSequence != NULL)
        pSequence->EndDrawSequence(ds);
}

// Skips invisible, hidden, empty or clipped-out buttons and returns TRUE in those cases as well.
// Graying is switched off when the strip already holds disabled images, so the effect is not
// applied twice.
BOOL CQVTPToolBar::DrawButton(CDC* pDC, CQVTPToolbarButton* pButton, CQVTPToolBarImages* pImages,
                              BOOL bHighlighted, BOOL bDrawDisabledImages)
{
    if (!pButton->IsVisible() || pButton->m_bIsHidden || pButton->m_rect.IsRectEmpty() ||
        !pDC->RectVisible(pButton->m_rect))
        return TRUE;
    const BOOL bCustomizing = IsCustomizeMode() && !m_bLocked;
    pButton->DrawButton(pDC, pButton->m_rect, pImages, IsHorizontal(), bCustomizing, bHighlighted, m_bDrawBorders,
                        bDrawDisabledImages ? FALSE : m_bGrayDisabled);
    return TRUE;
}

void CQVTPToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    CQVTPVisualManager::GetInstance()->OnDrawSeparator(pDC, this, rect, bHorz);
}

// Gives the window rounded corners only while it has a parent dock bar; otherwise the region is
// cleared and the window is rectangular again. Does nothing before the window exists.
void CQVTPToolBar::UpdateRegion()
{
    if (GetSafeHwnd() == NULL)
        return;
    if (m_bRoundShape && GetParentDockBar() != NULL)
    {
        CRect rect;
        GetWindowRect(&rect);
        // Region coordinates start at the window's own corner, so only width and height matter.
        // The right and bottom edges are exclusive, hence the + 1. Once set, the region belongs to
        // the system and must not be deleted or reused here.
        SetWindowRgn(::CreateRoundRectRgn(0, 0, rect.Width() + 1, rect.Height() + 1, 4, 4), FALSE);
    }
    else
        SetWindowRgn(NULL, FALSE);
}
