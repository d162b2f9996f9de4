// The toolbar's options button: data, size, drawing and the list of hidden buttons.
#include "QVTPCustomizeButton.h"

#include <afxframe.h>

#include "QVTPCommandTip.h"
#include "QVTPDockBar.h"
#include "QVTPDropDownToolbarButton.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"

// Shows the options button of a toolbar and turns the buttons that did not fit into a pop-up menu.
// SetParentBar ties it to its bar, which the size, the pop-up and the click handling then use.
// CreatePopupMenu walks the list of hidden buttons and adds the customize command, or an
// add-or-remove sub-menu, after them. OnClickHiddenItem goes the other way, from a position in the
// pop-up back to the hidden button, so the two must agree on the order of items.
IMPLEMENT_SERIAL(CCustomizeButton, CQVTPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace
{
const UINT kToolbarOptionsTextId = 17017;
const UINT kUntitledTextId = 16104;
const UINT kAddRemoveTextId = 17018;
const UINT kOneRowTextId = 17027;
const UINT kTwoRowsTextId = 17028;
// Items that carry no command of their own.
const UINT kNoCommand = (UINT)-20;
// The placeholder item of a bar's sub-menu: the frame replaces it with the check items.
const UINT kPlaceholderCmd = 1;

// A string that cannot be loaded gives an empty text, not an error.
CString LoadText(UINT uiId)
{
    CQVTPLocalResource scope;
    CString str;
    str.LoadString(uiId);
    return str;
}

// The glyph edge and the theme's margin around it.
struct ChevronMetrics
{
    CSize sizeGlyph;
    int nMargin;
};

// Read afresh for each size calculation and each drawing, so a change of theme or icon size takes
// effect without cached values. With a 9 by 9 glyph and large icons on, the glyph counts as 18 by
// 18 while the margin stays the same.
ChevronMetrics Metrics()
{
    ChevronMetrics m;
    m.nMargin = CQVTPVisualManager::GetInstance()->GetCustomizeButtonSize();
    m.sizeGlyph = CQVTPMenuGlyphs::Size();
    if (CQVTPToolBar::IsLargeIcons())
        m.sizeGlyph = CSize(m.sizeGlyph.cx * 2, m.sizeGlyph.cy * 2);
    return m;
}
} // namespace

CCustomizeButton::CCustomizeButton()
{
    Initialize();
}

CCustomizeButton::CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText)
{
    Initialize();
    m_iCustomizeCmdId = iCustomizeCmdId;
    m_strCustomizeText = strCustomizeText;
}

CCustomizeButton::~CCustomizeButton() {}

// Shared by both constructors, so a field added to the class needs its default here.
void CCustomizeButton::Initialize()
{
    // Zero means there is no customize command: DrawButton then omits the arrow and
    // CreatePopupMenu adds no entry for it.
    m_iCustomizeCmdId = 0;
    m_pWndParentToolbar = NULL;
    m_bIsEmpty = FALSE;
    m_bIsPipeStyle = TRUE;
    m_sizeExtra = CSize(0, 0);
    m_bIsExtraSize = TRUE;
    m_bOnRebar = FALSE;
    m_bMenuRightAlign = TRUE;
}

// Does not take over the parent bar, the rebar flag or the extra size. They belong to the place
// where the button sits, and SetParentBar sets the first two for the copy.
void CCustomizeButton::CopyFrom(const CQVTPToolbarButton& src)
{
    CQVTPToolbarMenuButton::CopyFrom(src);
    // DYNAMIC_DOWNCAST wants a non-const pointer; the source is still just read. A source of
    // another class gives the base part alone.
    const CCustomizeButton* pSrc = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CQVTPToolbarButton*>(&src));
    if (pSrc == NULL)
        return;
    m_iCustomizeCmdId = pSrc->m_iCustomizeCmdId;
    m_strCustomizeText = pSrc->m_strCustomizeText;
    m_bIsEmpty = pSrc->m_bIsEmpty;
    m_bIsExtraSize = pSrc->m_bIsExtraSize;
    m_bMenuRightAlign = pSrc->m_bMenuRightAlign;
}

// A null parent, or one that is not a toolkit toolbar, leaves m_pWndParentToolbar NULL, which the
// other methods test for.
void CCustomizeButton::SetParentBar(CWnd* pWndParent)
{
    CQVTPToolbarMenuButton::SetParentBar(pWndParent);
    m_pWndParentToolbar = DYNAMIC_DOWNCAST(CQVTPToolBar, pWndParent);
    m_bText = FALSE;
    m_bIsEmpty = FALSE;
    // The parent is asked for just when the bar already has a window. Before that the button
    // counts as not on a rebar, so the call has to be repeated once the window exists for the flag
    // to be right.
    CWnd* pBarParent = m_pWndParentToolbar != NULL && m_pWndParentToolbar->GetSafeHwnd() != NULL
                           ? m_pWndParentToolbar->GetParent()
                           : NULL;
    m_bOnRebar = pBarParent != NULL && pBarParent->IsKindOf(RUNTIME_CLASS(CReBar));
}

void CCustomizeButton::OnCancelMode()
{
    CQVTPToolbarMenuButton::OnCancelMode();
    // With an extra size of zero, as Initialize sets it, no repaint is asked for.
    if (m_sizeExtra != CSize(0, 0) && m_pWndParentToolbar != NULL && m_pWndParentToolbar->GetSafeHwnd() != NULL)
    {
        // Works on a copy, as m_rect must keep the button's real place. An extra size of (4, 4)
        // extends the repainted area by 14 pixels to the right and downwards.
        CRect rect = m_rect;
        rect.right += 10 + m_sizeExtra.cx;
        rect.bottom += 10 + m_sizeExtra.cy;
        m_pWndParentToolbar->InvalidateRect(rect);
    }
}

SIZE CCustomizeButton::CalcButtonSize(CDC* /*pDC*/, CSize sizeDefault, BOOL bHorz)
{
    // An empty button takes no room. This is tested before the text is loaded, whereas a floating
    // bar still gets the text and then a size of zero.
    if (m_bIsEmpty)
        return CSize(0, 0);
    if (m_strText.IsEmpty())
        m_strText.LoadString(kToolbarOptionsTextId);
    // No options button on a floating bar.
    if (m_pWndParentToolbar != NULL && m_pWndParentToolbar->IsFloating())
        return CSize(0, 0);
    // The glyph and its margins fix the extent along the bar; the default size gives the other
    // one. With a 9 by 9 glyph, margin 2 and a default of 23 by 22, the result is 13 by 22 on a
    // horizontal bar and 23 by 13 on a vertical one.
    const ChevronMetrics m = Metrics();
    if (bHorz)
        return CSize(m.sizeGlyph.cx + 2 * m.nMargin, sizeDefault.cy);
    return CSize(sizeDefault.cx, 2 * m.nMargin + m.sizeGlyph.cy);
}

void CCustomizeButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* /*pImages*/, BOOL bHorz,
                                  BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                  BOOL /*bGrayDisabledButtons*/)
{
    if (m_bIsHidden)
        return;
    m_bIsPipeStyle = TRUE;
    m_bHorz = bHorz;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // The glyph colour follows the theme's text colour. All three channels must be above 192 for
    // the white glyph, so RGB(255, 255, 192) still gets the black one.
    const COLORREF clrText = pTheme->GetToolbarButtonTextColor(this, bHighlight ? StateHighlighted : StateNormal);
    const int nGlyphState = (GetRValue(clrText) > 192 && GetGValue(clrText) > 192 && GetBValue(clrText) > 192)
                                ? CQVTPMenuGlyphs::ImageWhite
                                : CQVTPMenuGlyphs::ImageBlack;

    // Painted first, since it covers the whole rectangle and would wipe out the glyphs.
    FillInterior(pDC, rect, bHighlight);

    const ChevronMetrics m = Metrics();
    // The customize arrow at the bottom (left on a vertical bar), the more-buttons sign at
    // the top (right).
    CRect rectCustomize = rect, rectMore = rect;
    // Each glyph gets a strip as deep as itself plus two margins. With margin 2, a 9-pixel glyph
    // and a horizontal button from 0 to 30, the more-buttons sign gets 0 to 13 and the arrow 17 to
    // 30.
    if (bHorz)
    {
        rectCustomize.top = rect.bottom - (2 * m.nMargin + m.sizeGlyph.cy);
        rectMore.bottom = rect.top + 2 * m.nMargin + m.sizeGlyph.cy;
    }
    else
    {
        rectCustomize.right = rect.left + 2 * m.nMargin + m.sizeGlyph.cx;
        rectMore.left = rect.right - (2 * m.nMargin + m.sizeGlyph.cx);
    }
    const BOOL bPressed = (m_nStyle & StylePressed) != 0;
    // The pressed look moves both glyphs by one pixel, except while the toolbars are being
    // customized.
    if (bPressed && !bCustomizeMode)
    {
        rectCustomize.OffsetRect(1, 1);
        rectMore.OffsetRect(1, 1);
    }
    // An explicit size is passed just for the doubled glyphs of large icons.
    const CSize sizeGlyph = CQVTPToolBar::IsLargeIcons() ? m.sizeGlyph : CSize(0, 0);
    if (m_iCustomizeCmdId > 0)
        CQVTPMenuGlyphs::DrawCentered(pDC, bHorz ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowLeft,
                                      rectCustomize, nGlyphState, sizeGlyph);
    if (!m_lstInvisibleButtons.IsEmpty())
        CQVTPMenuGlyphs::DrawCentered(pDC, bHorz ? CQVTPMenuGlyphs::IdMoreButtons : CQVTPMenuGlyphs::IdArrowShowAll,
                                      rectMore, nGlyphState, sizeGlyph);

    // The background and glyphs are already drawn here; what remains is the border, which
    // customize mode leaves out.
    if (bCustomizeMode || !bDrawBorder)
        return;
    // Pressed wins over highlighted, and a disabled or checked button gets no highlight border.
    if (bPressed)
        pTheme->OnDrawButtonBorder(pDC, this, rect, StatePressed);
    else if (bHighlight && (m_nStyle & (StyleDisabled | StyleChecked)) == 0)
        pTheme->OnDrawButtonBorder(pDC, this, rect, StateHighlighted);
}

// ---- the pop-up ----------------------------------------------------------------------------------

CQVTPPopupMenu* CCustomizeButton::CreatePopupMenu()
{
    // There is no pop-up while the toolbars are being customized, so callers must expect NULL.
    if (CQVTPToolBar::IsAltCustomizeMode() || CQVTPToolBar::IsCustomizeMode())
        return NULL;
    CQVTPPopupMenu* pPopup = CQVTPToolbarMenuButton::CreatePopupMenu();
    CQVTPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    CQVTPToolBar* pBar = m_pWndParentToolbar;
    const BOOL bRTL = pBar != NULL && pBar->GetSafeHwnd() != NULL && (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (pBar != NULL && pBar->IsLocked())
        pMenuBar->m_pRelatedToolbar = pBar;
    pPopup->SetRightAlign(m_bMenuRightAlign && !bRTL);

    // The buttons that did not fit; no separator opens or closes the list.
    BOOL bInserted = FALSE;
    // GetNext has already moved pos on, so in the loop body a NULL pos means the current button is
    // the last one. A list of separator, A, separator, B, separator gives A, separator, B.
    for (POSITION pos = m_lstInvisibleButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pHidden = static_cast<CQVTPToolbarButton*>(m_lstInvisibleButtons.GetNext(pos));
        if (IsSeparator(pHidden))
        {
            if (bInserted && pos != NULL)
                pPopup->InsertSeparator();
            continue;
        }
        int iAt = -1;
        // A menu button goes in as it is and so brings its own sub-menu. A plain button is wrapped
        // in a temporary menu item with the same command, image and text, and one without a
        // command becomes a separator.
        if (CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pHidden))
            iAt = pPopup->InsertItem(*pMenuButton);
        else if (pHidden->m_nID != 0)
        {
            CQVTPToolbarMenuButton item(pHidden->m_nID, NULL,
                                        pHidden->m_bUserButton ? pHidden->m_iUserImage : pHidden->m_iImage,
                                        pHidden->m_strText, pHidden->m_bUserButton);
            iAt = pPopup->InsertItem(item);
        }
        else
        {
            pPopup->InsertSeparator();
            continue;
        }
        // A negative index means the item was not inserted, so there is nothing to label and it
        // does not count for the separator rule.
        CQVTPToolbarButton* pItem = iAt >= 0 ? pMenuBar->GetButton(iAt) : NULL;
        if (pItem == NULL)
            continue;
        bInserted = TRUE;
        // Many toolbar buttons show an image alone, so a missing text comes from the command's
        // tip; a drop-down button takes the tip in place of its own text.
        if (pItem->m_strText.IsEmpty() || pHidden->IsKindOf(RUNTIME_CLASS(CQVTPDropDownToolbarButton)))
            pItem->m_strText = QVTPCommandTip(pHidden->m_nID);
        pItem->m_bText = TRUE;
    }

    if (m_iCustomizeCmdId > 0)
    {
        if (!m_lstInvisibleButtons.IsEmpty())
            pPopup->InsertSeparator();
        // Without quick customizing, or without a bar, the entry is a plain command. Otherwise a
        // sub-menu listing the bars of the row takes its place.
        if (pBar == NULL || !pBar->m_bQuickCustomize)
        {
            CQVTPToolbarMenuButton item((UINT)m_iCustomizeCmdId, NULL, -1, m_strCustomizeText);
            pPopup->InsertItem(item);
        }
        else
            InsertAddRemoveItem(pPopup, pBar);
    }

    // Commands go to the bar's owner, or to its parent if it has none. Without a bar the target
    // stays NULL.
    CWnd* pTarget = pBar != NULL ? pBar->GetOwner() : NULL;
    if (pTarget == NULL && pBar != NULL)
        pTarget = pBar->GetParent();
    pPopup->SetMessageWnd(pTarget);
    return pPopup;
}

void CCustomizeButton::InsertAddRemoveItem(CQVTPPopupMenu* pPopup, CQVTPToolBar* pBar)
{
    // The bars of the dock row (or this bar alone), each with a placeholder sub-menu that
    // names it by its control id.
    CObList lstBars;
    // The row's bars are all collected here; those without a visible window or an options button
    // of their own are sorted out in the loop below.
    if (CQVTPDockBarRow* pRow = pBar->GetDockBarRow())
    {
        for (int i = 0; i < pRow->GetBarCount(); i++)
            lstBars.AddTail(pRow->GetBar(i));
    }
    else
        lstBars.AddTail(pBar);

    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pRowBar = DYNAMIC_DOWNCAST(CQVTPToolBar, lstBars.GetNext(pos));
        if (pRowBar == NULL || pRowBar->GetSafeHwnd() == NULL || !pRowBar->IsBarVisible() ||
            pRowBar->m_pCustomizeBtn == NULL)
            continue;
        CString strName;
        pRowBar->GetWindowText(strName);
        strName.Trim();
        if (strName.IsEmpty())
            strName = LoadText(kUntitledTextId);
        CMenu sub;
        if (!sub.CreatePopupMenu())
            continue;
        // A bar with control id 1001 gets a sub-menu whose single item reads "1001". That text is
        // the link from the menu back to the bar.
        CString strId;
        strId.Format(_T("%d"), pRowBar->GetDlgCtrlID());
        sub.AppendMenu(MF_STRING, kPlaceholderCmd, strId);
        // Detach hands the sub-menu to the outer menu. Otherwise the CMenu destructor would
        // destroy it at the end of this pass while the outer menu still refers to it.
        menu.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), strName);
    }
    menu.AppendMenu(MF_STRING, (UINT_PTR)m_iCustomizeCmdId, m_strCustomizeText);

    // The item is built while the menu handle is still valid; destroying the menu first would give
    // it a dead handle. DestroyMenu then also frees the attached sub-menus.
    CQVTPToolbarMenuButton item(0, menu.GetSafeHmenu(), -1, LoadText(kAddRemoveTextId));
    menu.DestroyMenu();
    // A sibling in the same dock bar: the bars go on one row or two.
    if (pBar->CanHandleSiblings())
    {
        // The text names the action, not the state: bars now sharing one row get the two-rows
        // text. The item makes the same test again when it is chosen.
        CQVTPCustomizeMenuButton rows(kNoCommand, NULL, -1,
                                      LoadText(pBar->IsOneRowWithSibling() ? kTwoRowsTextId : kOneRowTextId));
        rows.m_bRowsItem = TRUE;
        pPopup->InsertItem(rows);
    }
    // The check items find their toolbar through this static pointer, so it has to be set before
    // they are filled or clicked.
    CQVTPCustomizeMenuButton::CurrentToolbar = pBar;
    pPopup->InsertItem(item);
    pPopup->m_iMenuKind = 1;
}

// Returns FALSE if the item cannot be traced to a hidden button, and TRUE once one is found, even
// if it carries no command.
BOOL CCustomizeButton::OnClickHiddenItem(CQVTPPopupMenuBar* pMenuBar, const CQVTPToolbarButton* pItem)
{
    if (m_pWndParentToolbar == NULL || pMenuBar == NULL || pItem == NULL)
        return FALSE;
    // The position in the pop-up serves as the position in the hidden list. For a list of
    // separator, A, B the pop-up starts with A, so a click on B has index 1 and becomes 2.
    int iIndex = pMenuBar->ButtonToIndex(pItem);
    // A leading separator of the hidden list was left out of the pop-up.
    if (!m_lstInvisibleButtons.IsEmpty() &&
        IsSeparator(static_cast<CQVTPToolbarButton*>(m_lstInvisibleButtons.GetHead())))
        iIndex++;
    POSITION pos = iIndex >= 0 ? m_lstInvisibleButtons.FindIndex(iIndex) : NULL;
    if (pos == NULL)
        return FALSE;
    CQVTPToolbarButton* pHidden = static_cast<CQVTPToolbarButton*>(m_lstInvisibleButtons.GetAt(pos));
    CQVTPToolBar* pBar = m_pWndParentToolbar;
    // The bar gets the first say. Ids 0 and -1 carry no command, so the click ends here without
    // being counted as usage.
    if (pBar->OnButtonClicked(pHidden) || pHidden->m_nID == 0 || pHidden->m_nID == (UINT)-1)
        return TRUE;
    CQVTPToolBar::AddCommandUsage(pHidden->m_nID);
    // The button's own click handling comes next, then the user tools; the general command is sent
    // just when neither has taken the click.
    if (pHidden->OnClickUp())
        return TRUE;
    if (g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->InvokeTool(pHidden->m_nID))
        return TRUE;
    // Posted, not sent, so the command runs after this click handler has returned.
    if (CWnd* pOwner = pBar->GetOwner())
        pOwner->PostMessage(WM_COMMAND, pHidden->m_nID);
    return TRUE;
}
