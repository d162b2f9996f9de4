// The buttons group (a row of members painted as one unit) and the quick access toolbar with
// its customise button: layout, overflow, key tips, painting and accessibility.
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPRibbonSupport.h"
#include "QVTPVisualManager.h"

#include <oleacc.h>

// Keeps a row of owned ribbon elements, passes settings and queries on to them, and lays them out
// from left to right inside the rectangle given to the group. An empty member rectangle is the
// shared sign for "no room": layout writes it, and painting, tab stops, accessibility and the
// overflow list read it. The toolbar is a group whose last member is the customise button. After
// each layout it hands the members without room to that button, which then opens them in a popup
// instead of the customise menu. Accessibility child ids are 1-based positions among the members
// that have a rectangle, so they shift when the layout changes.
IMPLEMENT_DYNCREATE(CQVTPRibbonButtonsGroup, CQVTPBaseRibbonElement)
IMPLEMENT_DYNCREATE(CQVTPRibbonQuickAccessToolbar, CQVTPRibbonButtonsGroup)
IMPLEMENT_DYNCREATE(CQVTPRibbonQuickAccessCustomizeButton, CQVTPRibbonButton)

namespace
{
const UINT kMoreButtonsTextId = 16026;

// Member positions inside a group, read by the members' size rules.
enum { PosOnly = 1, PosFirst = 2, PosLast = 3, PosMiddle = 4 };

// The single-member test has to come first, because index 0 of a one-member row is both first and
// last. With three members, indexes 0, 1 and 2 give PosFirst, PosMiddle and PosLast.
int GroupPosition(int nIndex, int nCount)
{
    if (nCount == 1)
        return PosOnly;
    if (nIndex == 0)
        return PosFirst;
    return nIndex == nCount - 1 ? PosLast : PosMiddle;
}
} // namespace

// ---- members --------------------------------------------------------------------------------------

CQVTPRibbonButtonsGroup::~CQVTPRibbonButtonsGroup() { RemoveAll(); }

// The group takes ownership, since RemoveAll deletes whatever is added here. NULL is ignored,
// which lets CopyFrom pass on the result of a copy without testing it.
void CQVTPRibbonButtonsGroup::AddButton(CQVTPBaseRibbonElement* pButton)
{
    if (pButton == NULL)
        return;
    pButton->SetParentCategory(m_pParentCategory);
    pButton->m_pParentGroup = this;
    if (m_bIsDefaultItemMode)
        pButton->SetDefaultItemMode(TRUE);
    m_arButtons.Add(pButton);
}

// Pointers to members that were handed out earlier, by GetButton or a search for instance, dangle
// after this call.
void CQVTPRibbonButtonsGroup::RemoveAll()
{
    for (int i = 0; i < GetCount(); i++)
        delete GetButton(i);
    m_arButtons.RemoveAll();
}

// A bad index throws instead of giving NULL, so callers use the result unchecked but must keep the
// index within 0 to GetCount() - 1.
CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::GetButton(int i) const
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    return (CQVTPBaseRibbonElement*)m_arButtons.GetAt(i);
}

// Compares pointers and looks at direct members only; an element inside a nested group gives -1.
int CQVTPRibbonButtonsGroup::IndexOf(const CQVTPBaseRibbonElement* pElement) const
{
    for (int i = 0; i < GetCount(); i++)
        if (m_arButtons.GetAt(i) == pElement)
            return i;
    return -1;
}

CSize CQVTPRibbonButtonsGroup::GetImageSize() const
{
    return m_Images.GetCount() > 0 ? m_Images.GetImageSize() : CSize(0, 0);
}

// Decides whether the side margins apply. GetLargeModeSize and OnAfterChangeRect both ask here, so
// the width requested and the width laid out stay in step.
BOOL CQVTPRibbonButtonsGroup::IsOrdinaryGroup() const
{
    return !IsQuickAccessToolbar() && !IsOnStatusBar() && m_pParentMenuBar == NULL;
}

void CQVTPRibbonButtonsGroup::DrawMemberImage(CDC* pDC, CRect rect, CQVTPBaseRibbonElement* pMember,
                                              int nImageIndex)
{
    if (pDC == NULL || pMember == NULL)
        return;
    CQVTPToolBarImages* pImages = &m_Images;
    BOOL bGrey = FALSE;
    // A disabled member takes the disabled list when that has images. If the normal list is the
    // only one filled, the same image is drawn from it with the grey flag set.
    if (pMember->IsDisabled() && m_DisabledImages.GetCount() > 0)
        pImages = &m_DisabledImages;
    else if (pMember->IsHighlighted() && m_HotImages.GetCount() > 0)
        pImages = &m_HotImages;
    else
        bGrey = pMember->IsDisabled();
    if (pImages->GetCount() == 0)
        return;
    CQVTPImagesDrawState ds;
    pImages->BeginDrawSequence(ds);
    pImages->Draw(pDC, rect.left + 1, rect.top, nImageIndex, FALSE, bGrey);
    pImages->EndDrawSequence(ds);
}

// ---- forwarded to the members -------------------------------------------------------------------

#define FOR_EACH_MEMBER(call)                                                                                    \
    for (int i = 0; i < GetCount(); i++)                                                                         \
        GetButton(i)->call;

// Returns from the calling method at the first member whose answer is not NULL. When none answers,
// control drops out of the loop, so the caller has to supply the final return.
#define FIRST_MEMBER_ANSWER(call)                                                                                \
    for (int i = 0; i < GetCount(); i++)                                                                         \
        if (CQVTPBaseRibbonElement* pFound = GetButton(i)->call)                                                  \
            return pFound;

// The group's own value is set first, then the members'. A nested group is a member too and hands
// the value on to its own members in the same way.
void CQVTPRibbonButtonsGroup::SetParentCategory(CQVTPRibbonCategory* pCategory)
{
    CQVTPBaseRibbonElement::SetParentCategory(pCategory);
    FOR_EACH_MEMBER(SetParentCategory(pCategory))
}

void CQVTPRibbonButtonsGroup::AddKeyTips(CArray<CQVTPRibbonKeyTip*, CQVTPRibbonKeyTip*>& arKeyTips)
{
    FOR_EACH_MEMBER(AddKeyTips(arKeyTips))
}

void CQVTPRibbonButtonsGroup::SetParentMenuBar(CQVTPRibbonPanelMenuBar* pMenuBar)
{
    CQVTPBaseRibbonElement::SetParentMenuBar(pMenuBar);
    FOR_EACH_MEMBER(SetParentMenuBar(pMenuBar))
}

void CQVTPRibbonButtonsGroup::SetParentRibbonBar(CQVTPRibbonBar* pBar)
{
    CQVTPBaseRibbonElement::SetParentRibbonBar(pBar);
    FOR_EACH_MEMBER(SetParentRibbonBar(pBar))
}

void CQVTPRibbonButtonsGroup::SetSizePadding(CSize size)
{
    CQVTPBaseRibbonElement::SetSizePadding(size);
    FOR_EACH_MEMBER(SetSizePadding(size))
}

void CQVTPRibbonButtonsGroup::SetDefaultItemMode(BOOL bSet)
{
    CQVTPBaseRibbonElement::SetDefaultItemMode(bSet);
    FOR_EACH_MEMBER(SetDefaultItemMode(bSet))
}

void CQVTPRibbonButtonsGroup::MarkAsDuplicate()
{
    CQVTPBaseRibbonElement::MarkAsDuplicate();
    FOR_EACH_MEMBER(MarkAsDuplicate())
}

void CQVTPRibbonButtonsGroup::OnRefreshSubItems()
{
    FOR_EACH_MEMBER(OnRefreshSubItems())
}

void CQVTPRibbonButtonsGroup::OnUpdateCmdUI(CQVTPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHandler)
{
    FOR_EACH_MEMBER(OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHandler))
}

void CQVTPRibbonButtonsGroup::ResetTextLayout() { FOR_EACH_MEMBER(ResetTextLayout()) }

void CQVTPRibbonButtonsGroup::AddCommandToList(CList<UINT, UINT>& lstCommands)
{
    FOR_EACH_MEMBER(AddCommandToList(lstCommands))
}

void CQVTPRibbonButtonsGroup::CollectMatchingText(LPCTSTR lpszText, CObArray& arElements)
{
    FOR_EACH_MEMBER(CollectMatchingText(lpszText, arElements))
}

// Every member is added, but the index returned is the one from the last member; an empty group
// gives -1.
int CQVTPRibbonButtonsGroup::AddToListBox(CListBox* pListBox, BOOL bDeep)
{
    int nIndex = -1;
    for (int i = 0; i < GetCount(); i++)
        nIndex = GetButton(i)->AddToListBox(pListBox, bDeep);
    return nIndex;
}

// As with the list box, the row returned is the last member's, or NULL for an empty group.
CQVTPGridRow* CQVTPRibbonButtonsGroup::AddToCommandGrid(CQVTPGridCtrl* pGrid, CQVTPGridRow* pParentRow)
{
    CQVTPGridRow* pRow = NULL;
    for (int i = 0; i < GetCount(); i++)
        pRow = GetButton(i)->AddToCommandGrid(pGrid, pParentRow);
    return pRow;
}

// The group's own id is not compared. If two members answer to the same command, the one with the
// lower index wins.
CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::FindByCommandId(UINT nID)
{
    FIRST_MEMBER_ANSWER(FindByCommandId(nID))
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::FindVisibleByCommandId(UINT nID)
{
    FIRST_MEMBER_ANSWER(FindVisibleByCommandId(nID))
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::FindByData(DWORD_PTR dwData)
{
    FIRST_MEMBER_ANSWER(FindByData(dwData))
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::FindByOriginal(CQVTPBaseRibbonElement* pOriginal)
{
    FIRST_MEMBER_ANSWER(FindByOriginal(pOriginal))
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::GetPressedElement()
{
    FIRST_MEMBER_ANSWER(GetPressedElement())
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::GetDroppedDownElement()
{
    FIRST_MEMBER_ANSWER(GetDroppedDownElement())
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::GetHighlightedElement()
{
    FIRST_MEMBER_ANSWER(GetHighlightedElement())
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::GetFocusedElement()
{
    FIRST_MEMBER_ANSWER(GetFocusedElement())
    return NULL;
}

// Returns the direct member under the point, without going down into a nested group. Members
// without room need no test of their own, because an empty rectangle contains no point.
CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::HitTest(CPoint point)
{
    for (int i = 0; i < GetCount(); i++)
        if (GetButton(i)->GetRect().PtInRect(point))
            return GetButton(i);
    return NULL;
}

// A member that overflowed may still call itself a tab stop, so the rectangle is tested too;
// otherwise focus could land on something that is not on screen.
CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::GetFirstTabStop()
{
    for (int i = 0; i < GetCount(); i++)
        if (GetButton(i)->IsTabStop() && !GetButton(i)->GetRect().IsRectEmpty())
            return GetButton(i);
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonButtonsGroup::GetLastTabStop()
{
    for (int i = GetCount() - 1; i >= 0; i--)
        if (GetButton(i)->IsTabStop() && !GetButton(i)->GetRect().IsRectEmpty())
            return GetButton(i);
    return NULL;
}

// Keeps the member order. The accessibility methods rely on that: child id n is entry n - 1 of
// this list, and they rebuild the list on each call.
void CQVTPRibbonButtonsGroup::CollectVisible(CObArray& arElements)
{
    for (int i = 0; i < GetCount(); i++)
        if (!GetButton(i)->GetRect().IsRectEmpty())
            arElements.Add(GetButton(i));
}

// One refusing nested group makes the whole group refuse. An empty group can be compact.
BOOL CQVTPRibbonButtonsGroup::CanBeCompact() const
{
    for (int i = 0; i < GetCount(); i++)
    {
        // Only a group answers this question; a plain member can always be compact.
        const CQVTPRibbonButtonsGroup* pGroup = DYNAMIC_DOWNCAST(CQVTPRibbonButtonsGroup, GetButton(i));
        if (pGroup != NULL && !pGroup->CanBeCompact())
            return FALSE;
    }
    return TRUE;
}

// The last member decides, through any depth of nested groups; an empty group cannot end a row.
BOOL CQVTPRibbonButtonsGroup::CanEndRow() const
{
    if (GetCount() == 0)
        return FALSE;
    const CQVTPRibbonButtonsGroup* pGroup = DYNAMIC_DOWNCAST(CQVTPRibbonButtonsGroup, GetButton(GetCount() - 1));
    return pGroup != NULL ? pGroup->CanEndRow() : TRUE;
}

// On TRUE the group owns pElement and the old member has been deleted; on FALSE the caller still
// owns pElement. Nested groups are searched inside, but their own ids are not compared, so a group
// is never replaced as a whole.
BOOL CQVTPRibbonButtonsGroup::ReplaceByCommandId(UINT nID, CQVTPBaseRibbonElement* pElement)
{
    if (pElement == NULL)
        return FALSE;
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPBaseRibbonElement* pMember = GetButton(i);
        if (CQVTPRibbonButtonsGroup* pGroup = DYNAMIC_DOWNCAST(CQVTPRibbonButtonsGroup, pMember))
        {
            if (pGroup->ReplaceByCommandId(nID, pElement))
                return TRUE;
            continue;
        }
        if (pMember->GetID() != nID)
            continue;
        // The old member is the source of the copy, so it must live until CopyFrom is done. The
        // parent is set after the copy so that this group is the final value whatever CopyFrom
        // does to that field.
        pElement->CopyFrom(*pMember);
        pElement->m_pParentGroup = this;
        m_arButtons.SetAt(i, pElement);
        delete pMember;
        return TRUE;
    }
    return FALSE;
}

// Members are paired with the original's members by index, which makes sense only when both groups
// have the same count. Otherwise just the group's own link is set.
void CQVTPRibbonButtonsGroup::SetOriginal(CQVTPBaseRibbonElement* pOriginal)
{
    CQVTPBaseRibbonElement::SetOriginal(pOriginal);
    CQVTPRibbonButtonsGroup* pGroup = DYNAMIC_DOWNCAST(CQVTPRibbonButtonsGroup, pOriginal);
    if (pGroup == NULL || pGroup->GetCount() != GetCount())
        return;
    for (int i = 0; i < GetCount(); i++)
        GetButton(i)->SetOriginal(pGroup->GetButton(i));
}

void CQVTPRibbonButtonsGroup::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPBaseRibbonElement::CopyFrom(src);
    // The old members go even when the source turns out not to be a group, which leaves this one
    // empty. In a toolbar this also drops the customise button added by the constructor, so the
    // source's copy of it does not become a second one. The source must be a different object, as
    // its members are read after this point.
    RemoveAll();
    const CQVTPRibbonButtonsGroup* pSrc =
        DYNAMIC_DOWNCAST(CQVTPRibbonButtonsGroup, const_cast<CQVTPBaseRibbonElement*>(&src));
    if (pSrc == NULL)
        return;
    for (int i = 0; i < pSrc->GetCount(); i++)
        AddButton(CreateSameCopy(*pSrc->GetButton(i)));
    pSrc->m_Images.CloneInto(m_Images);
    pSrc->m_HotImages.CloneInto(m_HotImages);
    pSrc->m_DisabledImages.CloneInto(m_DisabledImages);
}

// ---- layout and painting ----------------------------------------------------------------------

CSize CQVTPRibbonButtonsGroup::GetLargeModeSize(CDC* pDC)
{
    // Widths add up and the tallest member sets the height: members of 22x22 and 40x20 give 62x22
    // before the extras below.
    CSize size(0, 0);
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPBaseRibbonElement* pMember = GetButton(i);
        // The mode reset and the text measurement come before the size query, so that the size
        // belongs to the fresh layout and not to an earlier one.
        pMember->ResetLayoutMode(TRUE);
        pMember->CalcTextLayout(pDC);
        const CSize sizeMember = pMember->GetCurrentModeSize(pDC);
        size.cx += sizeMember.cx;
        size.cy = std::max<int>(size.cy, sizeMember.cy);
    }
    if (IsOnStatusBar())
        size.cx += 2;
    // One margin for each side, the same amount that OnAfterChangeRect takes off left and right
    // before placing members.
    if (IsOrdinaryGroup())
        size.cx += 2 * VM()->GetRibbonButtonsGroupMargin();
    return size;
}

void CQVTPRibbonButtonsGroup::OnAfterChangeRect(CDC* pDC)
{
    const BOOL bQuickAccess = IsQuickAccessToolbar();
    // Space left above the members: 2 for a toolbar off the caption, 1 on the status bar,
    // otherwise 0.
    const int nOffset = bQuickAccess && !IsOnCaption() ? 2 : IsOnStatusBar() ? 1 : 0;
    // One more pixel is kept free below on the toolbar and the status bar. A toolbar off the
    // caption with a height of 25 gives its commands 25 - 1 - 2 = 22, starting 2 below the top.
    const int nHeight = m_rect.Height() - (bQuickAccess || IsOnStatusBar() ? 1 : 0) - nOffset;

    CRect rect = m_rect;
    if (IsOrdinaryGroup())
        rect.DeflateRect(VM()->GetRibbonButtonsGroupMargin(), 0);
    int x = rect.left + (bQuickAccess ? 2 : 0);
    int nRight = rect.right;

    // The customise button always keeps its place at the end.
    CQVTPBaseRibbonElement* pCustomize = bQuickAccess && GetCount() > 0 ? GetButton(GetCount() - 1) : NULL;
    // The button's width is taken off before any command is placed, so the commands cannot use up
    // its room.
    if (pCustomize != NULL && !m_rect.IsRectEmpty())
        nRight -= pCustomize->GetCurrentModeSize(pDC).cx;

    BOOL bOverflow = FALSE;
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPBaseRibbonElement* pMember = GetButton(i);
        pMember->m_bVisibleInGroup = TRUE;
        if (m_rect.IsRectEmpty())
            pMember->m_rect.SetRectEmpty();
        else
        {
            pMember->SetParentCategory(m_pParentCategory);
            const CSize size = pMember->GetCurrentModeSize(pDC);
            const BOOL bCustomize = pMember == pCustomize;
            const int nTop = bCustomize ? rect.top : rect.top + nOffset;
            const CRect rectMember(x, nTop, x + size.cx, nTop + (bCustomize ? nHeight - 1 : nHeight));
            // x moves on only past placed members, so a narrow member can still fit after a wide
            // one has failed. With x = 100 and nRight = 150, a width of 60 is refused and a
            // following 30 goes to 100..130. Once something has overflowed, later separators are
            // refused as well, even if they would fit.
            const BOOL bFits = rectMember.right <= nRight && !(bOverflow && pMember->IsSeparator());
            if (bCustomize || bFits)
            {
                pMember->m_rect = rectMember;
                x += size.cx;
            }
            else
            {
                pMember->m_rect.SetRectEmpty();
                bOverflow = TRUE;
            }
        }
        // Called for members with an empty rectangle too, because that is how a nested group
        // learns to empty the rectangles of its own members.
        pMember->OnAfterChangeRect(pDC);
        // The position counts all members, including those without room, so PosLast belongs to the
        // last index and not to the last member on screen.
        pMember->m_nGroupPos = GroupPosition(i, GetCount());
    }
}

void CQVTPRibbonButtonsGroup::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    const COLORREF clrText = VM()->GetRibbonButtonsGroupTextColor(pDC, this);
    // The value -1 means that the visual manager has no colour of its own. clrOld then stays -1 as
    // well, which tells the end of the method that there is nothing to restore.
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : (COLORREF)-1;
    CQVTPRibbonBar* pBar = GetRibbonBar();
    const BOOL bBackstage =
        (IsQuickAccessToolbar() || m_bDisableInBackstage) && pBar != NULL && pBar->IsBackstageMode();
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPBaseRibbonElement* pMember = GetButton(i);
        if (pMember->GetRect().IsRectEmpty())
            continue;
        // Members with an image show only the image; the backstage view greys the commands
        // without touching their command-UI state.
        const CString strLabel = pMember->m_strText;
        // The label and the disabled flag are changed just for the call to Draw and put back right
        // after it. An early exit added in between would leave the member without its label or
        // still marked disabled.
        const BOOL bDisabled = pMember->m_bIsDisabled;
        if (pMember->HasSmallImage())
            pMember->m_strText.Empty();
        if (bBackstage)
            pMember->m_bIsDisabled = TRUE;
        pMember->Draw(pDC);
        pMember->m_strText = strLabel;
        pMember->m_bIsDisabled = bDisabled;
    }
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
}

// ---- the customise button ------------------------------------------------------------------------

CQVTPRibbonQuickAccessCustomizeButton::CQVTPRibbonQuickAccessCustomizeButton()
{
    m_strMoreButtons.LoadString(kMoreButtonsTextId);
}

CSize CQVTPRibbonQuickAccessCustomizeButton::GetImageSize(BOOL /*bSmall*/) const { return CQVTPMenuGlyphs::Size(); }

// Room for two glyphs in height and one glyph plus 4 in width: a 9x9 glyph without padding gives
// 13x18.
CSize CQVTPRibbonQuickAccessCustomizeButton::GetCompactSize(CDC* /*pDC*/)
{
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    return CSize(sizeGlyph.cx + 4 + m_sizePadding.cx, 2 * sizeGlyph.cy + m_sizePadding.cy);
}

// An open popup comes first and suppresses the tip altogether. After that, hidden items switch the
// text from the button's ordinary tip to the one for more buttons.
CString CQVTPRibbonQuickAccessCustomizeButton::GetToolTipWithShortcut() const
{
    if (m_pPopupMenu != NULL)
        return CString();
    if (HasHiddenItems())
        return m_strMoreButtons;
    return CQVTPRibbonButton::GetToolTipWithShortcut();
}

void CQVTPRibbonQuickAccessCustomizeButton::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    VM()->OnFillRibbonButton(pDC, this);
    // Painting also sets the key tip, so it follows the overflow state as of the last paint. "00"
    // cannot clash with the commands, as RebuildKeyTips hands out "01" to "09" but not "00".
    m_strKeys = HasHiddenItems() ? _T("00") : _T("");
    int nGlyph = CQVTPMenuGlyphs::IdCustomizeArrowDown;
    if (HasHiddenItems())
        nGlyph = qvtpGlobalData.IsRightToLeft ? CQVTPMenuGlyphs::IdArrowPageLeft
                                              : CQVTPMenuGlyphs::IdCustomizeMoreButtonsHorz;
    // The light copy, one pixel lower, must be drawn before the black one, so that it shows as an
    // edge beneath the glyph and does not cover it.
    CRect rectGlyph = m_rect;
    rectGlyph.OffsetRect(0, 1);
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectGlyph, CQVTPMenuGlyphs::ImageLtGray);
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, m_rect, CQVTPMenuGlyphs::ImageBlack2);
    VM()->OnDrawRibbonButtonBorder(pDC, this);
}

// Opens the button's popup; key tips and OnShowPopupMenu both come through here, and the point is
// not used. If a popup is already open, the button is merely highlighted again. Otherwise hidden
// items lead to the overflow popup, and without them the bar's customise menu is shown.
void CQVTPRibbonQuickAccessCustomizeButton::ClosePopups(CPoint /*point*/)
{
    if (m_pPopupMenu != NULL)
    {
        m_bIsHighlighted = TRUE;
        Redraw();
        return;
    }
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsBackstageMode())
        return;
    // m_rect is in the client coordinates of the window that shows the button, which is the
    // popup's menu bar for a copy placed there. Converting through the wrong window would put the
    // menu in the wrong place.
    CWnd* pHost = m_pParentMenuBar != NULL ? (CWnd*)m_pParentMenuBar : (CWnd*)pBar;
    const HWND hHost = pHost->GetSafeHwnd();
    if (hHost == NULL)
        return;
    CRect rect = m_rect;
    pHost->ClientToScreen(rect);
    // In a mirrored window the leading edge of the button is its right edge on screen, so the menu
    // is anchored there.
    const CPoint pt((pHost->GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? rect.right : rect.left, rect.bottom);

    if (HasHiddenItems())
    {
        // The commands that did not fit, in a popup of their own under the button.
        CQVTPRibbonElementArray arHidden;
        for (int i = 0; i < GetHiddenItemCount(); i++)
            arHidden.Add(GetHiddenItem(i));
        // The popup flag and the parent element are in place before the window is created. The
        // menu is recorded as dropped down only after creation succeeds, so a failure leaves the
        // button's state as it was.
        CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(pBar, arHidden);
        pMenu->GetRibbonMenuBar()->m_bQATPopup = TRUE;
        pMenu->SetParentRibbonElement(this);
        if (!pMenu->CreateMenuWindow(pHost, pt.x, pt.y, NULL, FALSE, TRUE))
            return;
        SetDroppedDownMenu(pMenu);
        if (pBar->GetKeyboardNavigationLevel() >= 0)
            pBar->RedrawWindow();
        return;
    }

    m_bIsDroppedDown = TRUE;
    m_bIsHighlighted = TRUE;
    Redraw();
    // The bar's menu runs to its end here; a copy on a popup may be gone with its popup then.
    pBar->OnShowRibbonQATMenu(pHost, pt.x, pt.y, this);
    // Only the local handle is used for this test, because members can no longer be read if the
    // button went away with its window.
    if (::IsWindow(hHost))
    {
        m_bIsDroppedDown = FALSE;
        m_bIsHighlighted = FALSE;
        Redraw();
    }
}

BOOL CQVTPRibbonQuickAccessCustomizeButton::OnKeyTipActivated(BOOL /*bIsMenuKey*/)
{
    ClosePopups(CPoint(-1, -1));
    return FALSE;
}

void CQVTPRibbonQuickAccessCustomizeButton::OnShowPopupMenu() { ClosePopups(m_rect.TopLeft()); }

void CQVTPRibbonQuickAccessCustomizeButton::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPRibbonButton::CopyFrom(src);
    // ClosePopups does nothing without a bar, so the copy needs this pointer to work. The
    // hidden-item list is not taken over here: it points at members of the source's toolbar, and
    // the copy's own toolbar fills it in UpdateHiddenItems.
    m_pRibbonBar = src.m_pRibbonBar;
    if (const CQVTPRibbonQuickAccessCustomizeButton* pSrc =
            DYNAMIC_DOWNCAST(CQVTPRibbonQuickAccessCustomizeButton, const_cast<CQVTPBaseRibbonElement*>(&src)))
        m_strMoreButtons = pSrc->m_strMoreButtons;
}

// ---- the quick access toolbar ------------------------------------------------------------------------

CQVTPRibbonQuickAccessToolbar::CQVTPRibbonQuickAccessToolbar()
{
    AddButton(new CQVTPRibbonQuickAccessCustomizeButton);
}

// Relies on the customise button being the last member. Gives NULL when the toolbar is empty or
// another kind of element is at the end.
CQVTPRibbonQuickAccessCustomizeButton* CQVTPRibbonQuickAccessToolbar::GetCustomizeButton() const
{
    if (GetCount() == 0)
        return NULL;
    return DYNAMIC_DOWNCAST(CQVTPRibbonQuickAccessCustomizeButton, GetButton(GetCount() - 1));
}

// The toolbar owns a copy and the caller keeps pElement. No layout is done here, so the new
// command gets its place at the next OnAfterChangeRect.
void CQVTPRibbonQuickAccessToolbar::AddElement(CQVTPBaseRibbonElement* pElement)
{
    if (pElement == NULL)
        return;
    CQVTPBaseRibbonElement* pCopy = pElement->CreateCopy();
    if (pCopy == NULL)
        return;
    pCopy->SetParentRibbonBar(m_pRibbonBar);
    pCopy->SetParentCategory(m_pParentCategory);
    pCopy->m_pParentGroup = this;
    // Inserts in front of the customise button, which must stay last. With two commands and the
    // button, the copy goes to index 2 and the button moves to 3; in an empty toolbar the index is
    // held at 0.
    m_arButtons.InsertAt(std::max<int>(0, GetCount() - 1), pCopy);
    RebuildKeyTips();
}

// Runs after each insertion because the keys depend on position. The customise button is left out,
// as it sets its own key when it is painted.
void CQVTPRibbonQuickAccessToolbar::RebuildKeyTips()
{
    if (GetCount() < 2)
        return;
    for (int i = 0; i < GetCount() - 1; i++)
    {
        // Indexes 0 to 8 get "1" to "9", 9 to 17 count down from "09" to "01", and 18 to 43 get
        // "0a" to "0z". From index 44 on the string stays empty, which clears any key the command
        // had from an earlier position.
        CString strKeys;
        if (i < 9)
            strKeys.Format(_T("%d"), i + 1);
        else if (i < 18)
            strKeys.Format(_T("0%d"), 18 - i);
        else if (i < 44)
            strKeys.Format(_T("0%c"), (TCHAR)(_T('a') + i - 18));
        GetButton(i)->SetKeyTipKeys(strKeys);
    }
}

// Reads the rectangles, so it has to run after the group's layout. The list borrows the pointers;
// the members still belong to the toolbar.
void CQVTPRibbonQuickAccessToolbar::UpdateHiddenItems()
{
    CQVTPRibbonQuickAccessCustomizeButton* pCustomize = GetCustomizeButton();
    if (pCustomize == NULL)
        return;
    pCustomize->m_arHiddenItems.RemoveAll();
    for (int i = 0; i < GetCount() - 1; i++)
        if (GetButton(i)->GetRect().IsRectEmpty())
            pCustomize->m_arHiddenItems.Add(GetButton(i));
    // Its own entry at the end of the overflow menu opens the customise menu.
    if (pCustomize->HasHiddenItems() && m_pParentMenuBar == NULL)
        pCustomize->m_arHiddenItems.Add(pCustomize);
}

CSize CQVTPRibbonQuickAccessToolbar::GetLargeModeSize(CDC* pDC)
{
    CSize size = CQVTPRibbonButtonsGroup::GetLargeModeSize(pDC);
    // Allows for the gap that OnAfterChangeRect opens on the caption when it moves the customise
    // button right by the button height. With no commands there is no gap to allow for.
    if (IsOnCaption() && GetCount() > 1)
        size.cx += std::max<int>(6, VM()->GetRibbonQATButtonHeight());
    // Matches what the group's layout takes off the height: 1 on the caption, 2 + 1 elsewhere.
    // Commands 22 high ask for 25 off the caption and get their 22 back.
    size.cy += IsOnCaption() ? 1 : 3;
    return size;
}

void CQVTPRibbonQuickAccessToolbar::OnAfterChangeRect(CDC* pDC)
{
    // The group's layout must run first: the hidden-item list, the command area and the final
    // place of the customise button are all derived from the rectangles it sets.
    CQVTPRibbonButtonsGroup::OnAfterChangeRect(pDC);
    UpdateHiddenItems();
    CQVTPRibbonQuickAccessCustomizeButton* pCustomize = GetCustomizeButton();
    // Measured before the customise button is moved, so the command area ends where the button
    // first stood and leaves out the gap opened below.
    m_rectCommands = m_rect;
    if (pCustomize != NULL)
        m_rectCommands.right = pCustomize->GetRect().left;
    if (pCustomize == NULL || GetCount() < 2)
        return;
    CRect rect = pCustomize->GetRect();
    if (IsOnCaption())
    {
        CQVTPRibbonBar* pBar = GetRibbonBar();
        if (pBar == NULL || !pBar->IsNewLookForced())
            rect.OffsetRect(VM()->GetRibbonQATButtonHeight(), 0);
        CQVTPToolBarImages* pChevron = VM()->GetRibbonQATChevronImage();
        if (pChevron != NULL && pChevron->GetCount() > 0)
        {
            rect.top -= 2;
            rect.bottom -= 1;
        }
    }
    else
    {
        // Moves the button only if it still ends inside the toolbar. With the toolbar's right edge
        // at 200, a button ending at 190 moves to 196, while one ending at 195 stays.
        if (rect.right < m_rect.right - 6)
            rect.OffsetRect(6, 0);
        rect.bottom++;
    }
    pCustomize->m_rect = rect;
    // The group's layout already notified the button with its earlier rectangle, so it has to be
    // told again after the move.
    pCustomize->OnAfterChangeRect(pDC);
}

// ---- accessibility ---------------------------------------------------------------------------------

namespace
{
// Callers test this before they read lVal, which holds a child id only when the variant is a
// VT_I4.
BOOL IsChildVariant(const VARIANT& var) { return var.vt == VT_I4; }
} // namespace

BOOL CQVTPRibbonQuickAccessToolbar::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    // The base fills the common fields first; the name, value, role and state set below then
    // replace whatever it wrote there.
    if (!CQVTPBaseRibbonElement::FillAccData(pParent, pData))
        return FALSE;
    pData->m_strName = m_strText.IsEmpty() ? CString(_T("Quick Access Toolbar")) : m_strText;
    pData->m_strValue = pData->m_strName;
    pData->m_nRole = ROLE_SYSTEM_TOOLBAR;
    pData->m_nState = 0;
    return TRUE;
}

HRESULT CQVTPRibbonQuickAccessToolbar::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    *ppdispParent = NULL;
    CWnd* pBar = (CWnd*)GetRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return S_FALSE;
    // The toolbar has no window of its own, so its parent is the client object of the ribbon's
    // window. The caller receives a reference and must release it.
    return ::AccessibleObjectFromWindow(pBar->GetSafeHwnd(), (DWORD)OBJID_CLIENT, IID_IDispatch,
                                        (void**)ppdispParent);
}

// Commands that overflowed are not counted, so the ids from 1 to this count match what the other
// methods accept.
HRESULT CQVTPRibbonQuickAccessToolbar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    CObArray arVisible;
    CollectVisible(arVisible);
    *pcountChildren = (long)arVisible.GetSize();
    return S_OK;
}

HRESULT CQVTPRibbonQuickAccessToolbar::accDoDefaultAction(VARIANT varChild)
{
    if (!IsChildVariant(varChild))
        return E_INVALIDARG;
    // The toolbar itself has no default action; only its children can be executed.
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    CObArray arVisible;
    CollectVisible(arVisible);
    if (varChild.lVal < 1 || varChild.lVal > arVisible.GetSize())
        return E_INVALIDARG;
    ((CQVTPBaseRibbonElement*)arVisible[varChild.lVal - 1])->ExecuteNow();
    return S_OK;
}

HRESULT CQVTPRibbonQuickAccessToolbar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    CWnd* pBar = (CWnd*)GetRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    pBar->ScreenToClient(&pt);
    CObArray arVisible;
    CollectVisible(arVisible);
    // Id 0 stands for the toolbar itself and remains the answer when no member contains the point.
    // The point itself is not checked against the toolbar's rectangle.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = 0;
    for (INT_PTR i = 0; i < arVisible.GetSize(); i++)
    {
        CQVTPBaseRibbonElement* pMember = (CQVTPBaseRibbonElement*)arVisible[i];
        if (pMember->GetRect().PtInRect(pt))
        {
            pvarChild->lVal = (long)i + 1;
            // Besides returning the id, a hit writes the member's details into this object's own
            // accessibility data.
            pMember->FillAccData(pBar, &AccData());
            break;
        }
    }
    return S_OK;
}

HRESULT CQVTPRibbonQuickAccessToolbar::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                                   VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL || !IsChildVariant(varChild))
        return E_INVALIDARG;
    CWnd* pBar = (CWnd*)GetRibbonBar();
    CRect rect;
    if (varChild.lVal == CHILDID_SELF)
    {
        // The toolbar's rectangle is in the bar's client coordinates and is converted to screen
        // coordinates if the bar has a window.
        rect = m_rect;
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
            pBar->ClientToScreen(&rect);
    }
    else
    {
        CObArray arVisible;
        CollectVisible(arVisible);
        if (varChild.lVal < 1 || varChild.lVal > arVisible.GetSize())
            return E_INVALIDARG;
        // A local record is used so that asking for a child's location does not overwrite the
        // details kept in AccData().
        CQVTPAccessibilityData data;
        ((CQVTPBaseRibbonElement*)arVisible[varChild.lVal - 1])->FillAccData(pBar, &data);
        rect = data.m_rectLocation;
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CQVTPRibbonQuickAccessToolbar::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarEndUpAt);
    // Up and down lie below NAVDIR_LEFT in the constants, so they are turned away here along with
    // unknown directions.
    if (navDir < NAVDIR_LEFT || navDir > NAVDIR_LASTCHILD || !IsChildVariant(varStart))
        return S_FALSE;
    CObArray arVisible;
    CollectVisible(arVisible);
    const long nCount = (long)arVisible.GetSize();
    const long nStart = varStart.lVal;
    // Zero means no target and ends in S_FALSE. It also covers first or last child asked of a
    // member, since members have no children here.
    long nTarget = 0;
    if (nStart == CHILDID_SELF)
    {
        if (navDir == NAVDIR_FIRSTCHILD && nCount > 0)
            nTarget = 1;
        else if (navDir == NAVDIR_LASTCHILD && nCount > 0)
            nTarget = nCount;
        // Beyond the toolbar: the application button before it; after it the first context
        // caption shown, else the tab row.
        CQVTPRibbonBar* pBar = GetRibbonBar();
        CQVTPBaseAccessibleObject* pBeyond = NULL;
        if (pBar != NULL && (navDir == NAVDIR_LEFT || navDir == NAVDIR_PREVIOUS))
            pBeyond = pBar->GetMainButton();
        else if (pBar != NULL && (navDir == NAVDIR_RIGHT || navDir == NAVDIR_NEXT))
        {
            CArray<CQVTPRibbonContextCaption*, CQVTPRibbonContextCaption*> arCaptions;
            pBar->GetVisibleContextCaptions(arCaptions);
            pBeyond = arCaptions.GetSize() > 0 ? (CQVTPBaseAccessibleObject*)arCaptions[0] : &pBar->GetTabArea();
        }
        // A neighbour outside the toolbar has no child id here, so it is returned as an object
        // instead of a number.
        if (pBeyond != NULL)
        {
            pvarEndUpAt->vt = VT_DISPATCH;
            pvarEndUpAt->pdispVal = pBeyond->GetAccessible(TRUE);
            return S_OK;
        }
    }
    else if (navDir == NAVDIR_LEFT || navDir == NAVDIR_PREVIOUS)
        nTarget = nStart - 1;
    else if (navDir == NAVDIR_RIGHT || navDir == NAVDIR_NEXT)
        nTarget = nStart + 1 <= nCount ? nStart + 1 : 0;
    if (nTarget < 1)
        return S_FALSE;
    pvarEndUpAt->vt = VT_I4;
    pvarEndUpAt->lVal = nTarget;
    return S_OK;
}
