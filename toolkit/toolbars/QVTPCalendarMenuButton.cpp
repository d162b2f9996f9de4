// The calendar menu button.
#include "QVTPCalendarMenuButton.h"

#include "QVTPCalendarBar.h"
#include "QVTPMenuBar.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPVisualManager.h"

// Implements a toolbar and menu button that drops down a calendar and carries the date for its
// command. Each button holds its own date but shares it by command id: SetDate pushes a new one to
// the other buttons and calendar bars with the same id, and a button read from an archive picks it
// up from its siblings. SetParentBar decides from the kind of bar whether DrawButton leaves the
// painting to the base class or builds a face with its own arrow. OnClick opens, delays or closes
// the pop-up that CreatePopupMenu makes from the current date and id.
IMPLEMENT_SERIAL(CQVTPCalendarMenuButton, CQVTPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace
{
COleDateTime Today()
{
    return COleDateTime::GetCurrentTime();
}
} // namespace

std::map<UINT, COleDateTime>& CQVTPCalendarMenuButton::DatesByCommand()
{
    static std::map<UINT, COleDateTime> s_dates;
    return s_dates;
}

CQVTPCalendarMenuButton::CQVTPCalendarMenuButton()
    : m_Date(Today()), m_nLayoutValue1(-1), m_nLayoutValue2(-1), m_nLayoutValue3(-1), m_nLayoutFlag(0)
{
}

CQVTPCalendarMenuButton::~CQVTPCalendarMenuButton()
{
}

// Stores the date for this button and its command, then with bNotify passes it on to whatever else
// shows the same command. Siblings are called with bNotify FALSE; otherwise two buttons would keep
// notifying each other without end.
void CQVTPCalendarMenuButton::SetDate(const COleDateTime& date, BOOL bNotify)
{
    m_Date = date;
    DatesByCommand()[m_nID] = date;
    if (m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL)
        m_pWndParent->InvalidateRect(m_rect);
    if (!bNotify)
        return;
    CObList lstButtons;
    if (CQVTPToolBar::GetCommandButtons(m_nID, lstButtons) > 0)
        for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPCalendarMenuButton* pOther = DYNAMIC_DOWNCAST(CQVTPCalendarMenuButton, lstButtons.GetNext(pos));
            if (pOther != NULL && pOther != this)
                pOther->SetDate(date, FALSE);
        }
    for (POSITION pos = CQVTPToolBar::GetAllToolbars().GetHeadPosition(); pos != NULL;)
    {
        CQVTPCalendarBar* pBar = DYNAMIC_DOWNCAST(CQVTPCalendarBar, CQVTPToolBar::GetAllToolbars().GetNext(pos));
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL && pBar->GetCommandID() == m_nID)
            pBar->GetCalendar().SetDate(date);
    }
}

void CQVTPCalendarMenuButton::CopyFrom(const CQVTPToolbarButton& src)
{
    CQVTPToolbarMenuButton::CopyFrom(src);
    const CQVTPCalendarMenuButton* pSrc =
        DYNAMIC_DOWNCAST(CQVTPCalendarMenuButton, const_cast<CQVTPToolbarButton*>(&src));
    // A source of another button class hands over only what the base class copies; the date and
    // layout values here stay as they are.
    if (pSrc == NULL)
        return;
    m_Date = pSrc->m_Date;
    DatesByCommand()[m_nID] = m_Date;
    m_nLayoutValue1 = pSrc->m_nLayoutValue1;
    m_nLayoutValue2 = pSrc->m_nLayoutValue2;
    m_nLayoutValue3 = pSrc->m_nLayoutValue3;
    m_nLayoutFlag = pSrc->m_nLayoutFlag;
}

void CQVTPCalendarMenuButton::SetParentBar(CWnd* pWndParent)
{
    CQVTPToolbarButton::SetParentBar(pWndParent);
    if (pWndParent == NULL)
    {
        m_bDrawDownArrow = TRUE;
        return;
    }
    if (pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPMenuBar)))
        m_bText = TRUE;
    m_bDrawDownArrow = TRUE;
    // This method only switches m_bText on, while m_bMenuMode follows the new parent: a button
    // moved from a pop-up menu to a toolbar goes back to drawing its own face and arrow.
    const BOOL bPopupBar = pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar));
    m_bMenuMode = bPopupBar;
    if (bPopupBar)
        m_bText = TRUE;
}

int CQVTPCalendarMenuButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const UINT nID = m_nID;
    // The id is 0 just while the base class draws and must come back afterwards, since the pop-up,
    // the date map and the sibling search all go by m_nID.
    m_nID = 0;
    const int nResult = CQVTPToolbarMenuButton::DrawInCustomizeList(pDC, rect, bSelected);
    m_nID = nID;
    return nResult;
}

CQVTPPopupMenu* CQVTPCalendarMenuButton::CreatePopupMenu()
{
    return new CCalendarPopup(m_Date, m_nID);
}

BOOL CQVTPCalendarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    m_bClickedOnMenu = FALSE;
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, m_pWndParent);
    CQVTPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, m_pWndParent);
    CQVTPMenuBar* pMainMenu = DYNAMIC_DOWNCAST(CQVTPMenuBar, m_pWndParent);

    if (m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL)
    {
        // A second click closes the calendar.
        CQVTPPopupMenu* pPopup = m_pPopupMenu;
        // The member is cleared and the pop-up detached before the window goes, so that nothing
        // run during DestroyWindow finds the two still tied together. The local pointer keeps the
        // pop-up reachable for these calls.
        m_pPopupMenu = NULL;
        pPopup->SetParentButton(NULL);
        pPopup->DestroyWindow();
    }
    else if (pMenuBar != NULL && bDelay && !CQVTPToolBar::IsCustomizeMode())
        pMenuBar->SetDelayedSubMenu(this, 1);
    else
    {
        if (pMainMenu != NULL)
            if (CQVTPToolbarMenuButton* pDropped = static_cast<CQVTPToolBar*>(pMainMenu)->GetDroppedDownMenu())
                pDropped->OnCancelMode();
        if (!OpenPopupMenu(pWnd))
            return FALSE;
    }
    // m_pPopupMenu is NULL after a close, so the same call sets the highlight after opening and
    // removes it after closing.
    if (pMainMenu != NULL)
        pMainMenu->HighlightButtonObject(m_pPopupMenu != NULL ? this : NULL);
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
    {
        CRect rect = m_rect;
        rect.InflateRect(4, 4);
        pBar->InvalidateRect(rect);
    }
    return TRUE;
}

void CQVTPCalendarMenuButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz,
                                         BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                         BOOL bGrayDisabledButtons)
{
    if (m_bMenuMode)
    {
        CQVTPToolbarMenuButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                           bGrayDisabledButtons);
        return;
    }
    CQVTPVisualManager* pTheme = Theme();
    const BOOL bOpen = IsDroppedDown();
    FillInterior(pDC, rect, bHighlight || bOpen);

    CSize sizeArrow = CQVTPMenuGlyphs::Size();
    if (CQVTPToolBar::IsLargeIcons())
        sizeArrow = CSize(sizeArrow.cx * 2, sizeArrow.cy * 2);
    CRect rectContent = rect;
    CRect rectArrow = rect;
    CSize extra;
    pTheme->GetButtonExtraBorder(extra);
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, m_pWndParent);
    if (pBar != NULL && pBar->IsToolbarStyle())
        rectArrow.DeflateRect(extra.cx / 2 + 1, extra.cy / 2 + 1);
    const int nMargin = pTheme->GetMenuImageMargin();
    if (bHorz)
    {
        rectContent.DeflateRect(nMargin, 0);
        rectArrow.DeflateRect(nMargin, 0);
    }
    else
    {
        rectContent.DeflateRect(0, nMargin);
        rectArrow.DeflateRect(0, nMargin);
    }
    if (m_bDrawDownArrow)
    {
        if (bHorz)
        {
            // Example for a horizontal button outside a toolbar-style bar, with rect from 0 to 60,
            // margin 3, arrow width 9 and extra.cx 0: both rectangles start as 3 to 57, the
            // content ends at 57 - 11 = 46 and the arrow runs from 45 to 57.
            rectContent.right -= sizeArrow.cx + 2;
            rectArrow.left = rectContent.right - 1 - extra.cx / 2;
        }
        else
        {
            rectContent.bottom -= sizeArrow.cy + 2;
            rectArrow.top = rectContent.bottom - 1;
        }
    }
    m_rectArrow = rectArrow;

    // The style bits are changed only for the drawing below. With bOnePiece the pressed and
    // checked bits are hidden from the base class; otherwise an open pop-up makes the button look
    // pressed. They are restored before the border is chosen, which has to go by the real state.
    const UINT nSavedStyle = m_nStyle;
    const BOOL bOnePiece = pTheme->MenuButtonFlag;
    if (bOnePiece)
        m_nStyle &= ~(UINT)(StylePressed | StyleChecked);
    else if (bOpen)
        m_nStyle |= StylePressed;

    const BOOL bSaveDisableFill = m_bDisableFill;
    m_bDisableFill = TRUE; // the whole face is filled already
    // The border flag is FALSE because the frame is drawn at the end around the whole rect, arrow
    // included, not just around the content.
    CQVTPToolbarButton::DrawButton(pDC, rectContent, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                                   bGrayDisabledButtons);
    m_bDisableFill = bSaveDisableFill;

    if (m_bDrawDownArrow)
    {
        if (!bOnePiece)
        {
            if ((m_nStyle & (StylePressed | StyleChecked)) != 0)
                rectArrow.OffsetRect(1, 1);
        }
        const BOOL bGray = bCustomizeMode ? !IsCustomizableCommand() : (m_nStyle & StyleDisabled) != 0;
        const int nGlyph = bHorz && !m_bMenuOnly ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowRight;
        CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectArrow,
                                      bGray ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
    }
    m_nStyle = nSavedStyle;

    if (bCustomizeMode || !bDrawBorder)
        return;
    if ((m_nStyle & (StylePressed | StyleChecked)) == 0 && !bOpen)
    {
        if (bHighlight && (m_nStyle & (StyleChecked | StyleDisabled | StyleIndeterminate)) == 0)
            pTheme->OnDrawButtonBorder(pDC, this, rect, CQVTPVisualManager::ButtonsIsHighlighted);
        return;
    }
    pTheme->OnDrawButtonBorder(pDC, this, rect, CQVTPVisualManager::ButtonsIsPressed);
}

void CQVTPCalendarMenuButton::Serialize(CArchive& ar)
{
    CQVTPToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (int)m_nLayoutValue1 << (int)m_nLayoutValue2 << (int)m_nLayoutValue3 << (int)m_nLayoutFlag;
        return;
    }
    ar >> m_nLayoutValue1 >> m_nLayoutValue2 >> m_nLayoutValue3 >> m_nLayoutFlag;

    // The date is not stored: a loaded button takes the date its siblings of the command show.
    CObList lstButtons;
    if (CQVTPToolBar::GetCommandButtons(m_nID, lstButtons) > 0)
        for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPCalendarMenuButton* pOther = DYNAMIC_DOWNCAST(CQVTPCalendarMenuButton, lstButtons.GetNext(pos));
            // With several siblings the last one in the list decides; with none the button keeps
            // the date it has, which for a newly constructed one is the time of its construction.
            if (pOther != NULL && pOther != this)
                m_Date = pOther->m_Date;
        }
}
