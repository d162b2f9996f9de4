/*
 * Sizes and places caption buttons, chooses their glyphs by hit code and hands the painting to the
 * visual manager. Size is glyph plus margins plus the theme's extra border, and the same sum gives
 * the point where a caption menu opens. That menu runs modally: the pressed state is set and
 * painted before it opens, then cleared and painted again once it closes.
 */
#include "QVTPCaptionButton.h"

#include <afxcmn.h>

#include "QVTPContextMenuManager.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPVisualManager.h"

namespace
{
// Stays at zero when no visual manager exists, so sizes can still be computed without a theme.
CSize ExtraBorder()
{
    CSize size(0, 0);
    if (CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance())
        pTheme->GetCaptionButtonExtraBorder(size);
    return size;
}
} // namespace

CSize CQVTPCaptionButton::GetSize() const
{
    if (m_bHidden)
        return CSize(0, 0);
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    const CSize sizeExtra = ExtraBorder();
    // Margins count on both sides, the extra border once: a glyph 9 wide with a margin of 2 and an
    // extra of 1 gives 9 + 4 + 1 = 14.
    return CSize(sizeGlyph.cx + 2 * MarginX + sizeExtra.cx, sizeGlyph.cy + 2 * MarginY + sizeExtra.cy);
}

CRect CQVTPCaptionButton::GetRect() const
{
    // A null m_rect falls back to the origin plus the computed size; a hidden button takes the
    // same path and gets an empty rectangle, since GetSize returns zero.
    if (!m_bHidden && !m_rect.IsRectNull())
        return m_rect;
    return CRect(m_ptOrigin, GetSize());
}

void CQVTPCaptionButton::OnDraw(CDC* pDC, BOOL bActive, BOOL /*bHorz*/, BOOL bMaximized, BOOL bDisabled)
{
    if (m_bHidden)
        return;
    // The pin's glyph follows its state (pinned in place, or auto-hidden); the looks ask the
    // button only for its resting glyph.
    const int nImageID = m_nHit == 9 ? GetIconID(FALSE, bMaximized) : -1;
    CQVTPVisualManager::GetInstance()->OnDrawCaptionButton(pDC, this, bActive, FALSE, bMaximized,
                                                           bDisabled || !m_bEnabled, nImageID);
}

// Only hit code 8 looks at bHorz; -1 means no glyph for this code.
int CQVTPCaptionButton::GetIconID(BOOL bHorz, BOOL bMaximized) const
{
    switch (m_nHit)
    {
    case 8: // the window-position menu
        if (bHorz)
            return bMaximized ? 9 : 1;
        return bMaximized ? 13 : 7;
    case 9: // the auto-hide pin
        return bMaximized ? 15 : 16;
    case 19:
    case 20:
        return 5;
    case 23:
        return 27;
    case 24:
        return 28;
    case 25:
        return 13;
    case 26:
        return 6;
    case 27:
        return 4;
    case 29:
        return 24;
    case 30:
        return 13;
    case 31:
        return 17;
    case 32:
        return 14;
    default:
        return -1;
    }
}

void CQVTPDockingBarScrollButton::OnDraw(CDC* pDC, BOOL, BOOL, BOOL, BOOL)
{
    if (m_rect.IsRectEmpty())
        return;
    CQVTPVisualManager::GetInstance()->OnDrawDockingScrollButton(pDC, this);
}

int CQVTPDockingBarScrollButton::GetIconID(BOOL, BOOL) const
{
    switch (m_nHit)
    {
    case 29:
        return 24;
    case 30:
        return 13;
    case 31:
        return 17;
    case 32:
        return 14;
    default:
        return -1;
    }
}

void CQVTPCaptionMenuButton::OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled)
{
    if (m_bHidden)
        return;
    CQVTPVisualManager::GetInstance()->OnDrawCaptionButton(pDC, this, bActive, bHorz, bMaximized, bDisabled);
}

void CQVTPCaptionMenuButton::Repaint(CWnd* pWndOwner)
{
    // A menu may be shown with no live owner window; there is then nothing to repaint.
    if (pWndOwner == NULL || pWndOwner->GetSafeHwnd() == NULL)
        return;
    const CRect rect = GetRect();
    pWndOwner->InvalidateRect(rect);
    pWndOwner->SendMessage(WM_NCPAINT);
}

void CQVTPCaptionMenuButton::ShowMenu(HMENU hMenu, CWnd* pWndOwner)
{
    CRect rectOwner(0, 0, 0, 0);
    if (pWndOwner != NULL && pWndOwner->GetSafeHwnd() != NULL)
        pWndOwner->GetWindowRect(rectOwner);
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    const CSize sizeExtra = ExtraBorder();
    // The bottom right corner of the button in screen coordinates, as m_ptOrigin is added to the
    // owner's window corner.
    const CPoint ptAnchor(rectOwner.left + m_ptOrigin.x + sizeGlyph.cx + 2 * MarginX + sizeExtra.cx,
                          rectOwner.top + m_ptOrigin.y + sizeGlyph.cy + 2 * MarginY + sizeExtra.cy);

    m_bDroppedDown = TRUE;
    m_bPushed = TRUE;
    Repaint(pWndOwner);

    // TPM_RETURNCMD makes the call return the chosen command, or 0 if the menu is dismissed, and
    // TPM_NONOTIFY keeps it from being sent to the owner; callers read m_nMenuResult.
    if (m_bOSMenu || g_pQVTPContextMenuManager == NULL)
        m_nMenuResult = static_cast<UINT>(::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, ptAnchor.x, ptAnchor.y,
                                                           0, pWndOwner->GetSafeHwnd(), NULL));
    else
        m_nMenuResult = g_pQVTPContextMenuManager->TrackPopupMenu(hMenu, ptAnchor.x, ptAnchor.y, pWndOwner, TRUE);

    m_bDroppedDown = FALSE;
    m_bPushed = FALSE;
    Repaint(pWndOwner);
}

