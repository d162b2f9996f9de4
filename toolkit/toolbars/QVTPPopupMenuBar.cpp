// The popup menu bar: rows from an HMENU and back, measuring and arranging the rows in
// columns, keys and mnemonics, the sub-menu open and close delays, and the chosen command.
#include "QVTPPopupMenuBar.h"

#include <afxframe.h>

#include <afxcmn.h>

#include <algorithm>

#include "QVTPCommandManager.h"
#include "QVTPDialog.h"
#include "QVTPDialogBar.h"
#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPPropertyPage.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTearOffRegistry.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPTooltipManager.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPTrackMouse.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

IMPLEMENT_DYNCREATE(CQVTPPopupMenuBar, CQVTPToolBar)

int CQVTPPopupMenuBar::lastCommandIndex = -1;
// The command chosen in track mode: InvokeMenuCommand stores it here where it would otherwise post
// a message.
UINT CQVTPPopupMenuBar::TrackedCommand = 0;
// A negative value means the delay has not been read yet. GetMenuShowDelay fills it once, and the
// bars of the process then share it.
int CQVTPPopupMenuBar::s_nMenuShowDelay = -1;

namespace
{
// Id 0 counts as a sub-menu row here, so callers that go on to open a popup test m_nID != 0 as
// well.
BOOL IsSubMenuButton(const CQVTPToolbarMenuButton* pButton)
{
    return pButton->m_nID == kSubMenu || pButton->m_nID == 0 || pButton->OpenPopupWithoutItems() ||
           !pButton->GetCommands().IsEmpty();
}

// Rarely used commands are hidden only with enough usage data and the option on.
BOOL HidingRarelyUsed()
{
    return !CQVTPPopupMenu::ShowAllItems && CQVTPToolBar::Statics().RecentlyUsedMenus &&
           CQVTPToolBar::GetCommandUsageCounts().HasEnoughData();
}
} // namespace

BOOL CQVTPPopupMenuBar::CanHighlightDisabledButtons() const
{
    return CQVTPPopupMenu::ShowAllItems;
}

BEGIN_MESSAGE_MAP(CQVTPPopupMenuBar, CQVTPToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(CQVTPPopupMenuBar::CmdMenuTextOnly, OnMenuTextOnly)
    ON_COMMAND(CQVTPPopupMenuBar::CmdMenuImageAndText, OnMenuImageAndText)
END_MESSAGE_MAP()

CQVTPPopupMenuBar::CQVTPPopupMenuBar() : m_bKeyPassThrough(FALSE), m_pMenuBarLink(NULL)
{
    m_bMenuMode = TRUE;
    m_bTracksFocus = FALSE;
}

CQVTPPopupMenuBar::~CQVTPPopupMenuBar() {}

// Null before the window exists and also when the parent is not a popup, as for a bar used as a
// control in a dialog. Callers have to allow for both.
CQVTPPopupMenu* CQVTPPopupMenuBar::GetPopupMenu() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CQVTPPopupMenu, GetParent());
}

// Reads the user's menu delay in milliseconds from the registry on the first call and answers from
// the cache after that. A missing, non-string or overlong value leaves 500, so a setting changed
// while the program runs is not picked up.
int CQVTPPopupMenuBar::GetMenuShowDelay()
{
    if (s_nMenuShowDelay >= 0)
        return s_nMenuShowDelay;
    s_nMenuShowDelay = 500;
    HKEY hKey = NULL;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &hKey) == ERROR_SUCCESS)
    {
        WCHAR szValue[32] = L"";
        // One character is held back from the query. The buffer starts zeroed, so the text is
        // terminated even if the stored registry value has no closing null.
        DWORD cb = sizeof(szValue) - sizeof(WCHAR);
        DWORD dwType = 0;
        if (::RegQueryValueExW(hKey, L"MenuShowDelay", NULL, &dwType, (LPBYTE)szValue, &cb) == ERROR_SUCCESS &&
            dwType == REG_SZ)
        {
            const int nDelay = _wtoi(szValue);
            // Values outside 0 to 5000 become 5000, negative ones included: "400" gives 400,
            // "9000" and "-1" give 5000. Text without a leading number reads as 0, which means no
            // delay.
            s_nMenuShowDelay = (nDelay > 5000 || nDelay < 0) ? 5000 : nDelay;
        }
        ::RegCloseKey(hKey);
    }
    return s_nMenuShowDelay;
}

int CQVTPPopupMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Fills the delay cache before the first timer needs it. The cursor position taken next lets
    // OnMouseMove ignore moves reported while the mouse still rests where the menu opened.
    GetMenuShowDelay();
    ::GetCursorPos(&m_ptCursorInit);
    return 0;
}

void CQVTPPopupMenuBar::OnDestroy()
{
    // Timers and both pending buttons go first, so that no delayed open or close can act on a row
    // while the bar is being torn down.
    KillTimer(TimerOpenSubMenu);
    KillTimer(TimerCloseSubMenu);
    m_pDelayedPopupMenuButton = NULL;
    m_pDelayedClosePopupMenuButton = NULL;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarMenuButton* pButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, m_Buttons.GetNext(pos));
        CQVTPPopupMenu* pSub = pButton != NULL ? pButton->GetPopupMenu() : NULL;
        if (pSub != NULL && pSub->GetSafeHwnd() != NULL)
        {
            pSub->UpdateParentMenu();
            pSub->PostMessage(WM_CLOSE);
        }
    }
    CQVTPToolBar::OnDestroy();
}

void CQVTPPopupMenuBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The rows fill the popup inside its border: the bar style carries the gripper bit, but a
    // popup's bar is never docked, and a toolbar's gripper and margins here would cut the rows'
    // right ends (sub-menu arrows, shortcut texts) off. A bar used as a control elsewhere (a
    // colour bar in a dialog) keeps the toolbar's borders.
    if (GetPopupMenu() == NULL)
    {
        CQVTPToolBar::OnNcCalcSize(bCalcValidRects, lpncsp);
        return;
    }
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

// ---- items ---------------------------------------------------------------------------------------------

UINT CQVTPPopupMenuBar::GetHiddenMnemonicCommand(TCHAR chUpper) const
{
    // The map is keyed by upper-case characters, as ImportFromMenu stores them. Zero means no
    // hidden row has this mnemonic, and OnKey tests for that.
    UINT uiCmd = 0;
    return m_HiddenItemsAccel.Lookup(chUpper, uiCmd) ? uiCmd : 0;
}

// Rebuilds the rows from a Windows menu. The owner is first asked to update the menu, then each
// item becomes a row, a separator or, when rarely used, a hidden entry reachable by its mnemonic.
// Item data, check, radio and disabled states, column breaks and the default item are carried
// over.
BOOL CQVTPPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands)
{
    // The old rows go before the handle is checked, so a null or stale handle leaves the bar empty
    // and returns FALSE.
    RemoveAllButtons();
    // Stays TRUE until the loop hides a permitted command. OnKey looks in the hidden mnemonics
    // only when this has turned FALSE.
    m_bAreAllCommandsShown = TRUE;
    m_HiddenItemsAccel.RemoveAll();
    if (hMenu == NULL || !::IsMenu(hMenu))
        return FALSE;

    CQVTPPopupMenu* pPopup = GetPopupMenu();
    // The window to notify is looked for in order: the popup's message window, the top-level
    // frame, then the main window.
    CWnd* pWndNotify = pPopup != NULL && pPopup->GetMessageWnd() != NULL ? pPopup->GetMessageWnd() : NULL;
    if (pWndNotify == NULL && GetSafeHwnd() != NULL)
        pWndNotify = GetTopLevelFrame();
    if (pWndNotify == NULL)
        pWndNotify = AfxGetMainWnd();
    // With the mouse hook set, a sub-menu lists all its commands whatever the caller asked; a root
    // popup keeps the caller's choice.
    if (Statics().hMouseHook != NULL && pPopup != NULL && pPopup->GetParentPopupMenu() != NULL)
        bShowAllCommands = TRUE;
    // This must come before the items are counted: the handler may add, remove, gray or check
    // items, and the loop below reads the result. It is sent, not posted, so the handler has
    // finished when the call returns.
    if (pWndNotify != NULL && pWndNotify->GetSafeHwnd() != NULL)
        pWndNotify->SendMessage(WM_INITMENUPOPUP, (WPARAM)hMenu, MAKELPARAM(m_iOffset, 0));

    const int nCount = ::GetMenuItemCount(hMenu);
    int nPerRow = 1;
    if (m_bPaletteMode)
    {
        const int nRows = m_nPaletteRows < 1 ? 1 : m_nPaletteRows;
        // Items per row, rounded to the nearest whole number: 10 items in 4 rows give 2.5 + 0.5 =
        // 3 per row. With 3 items in 8 rows the result is 0, which the next test raises to 1 so
        // the modulo below never divides by zero.
        nPerRow = (int)((double)nCount / nRows + 0.5);
        if (nPerRow < 1)
            nPerRow = 1;
    }
    // Track mode never hides rows, nor does a caller that asks for all commands.
    const BOOL bHide = !m_bTrackMode && !bShowAllCommands && HidingRarelyUsed();
    BOOL bPrevSeparator = FALSE;
    for (int i = 0; i < nCount; i++)
    {
        CString strText = MenuItemText(hMenu, i);
        MENUITEMINFO mii = {sizeof(MENUITEMINFO)};
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
        ::GetMenuItemInfo(hMenu, i, TRUE, &mii);
        const UINT uiState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        UINT uiCmd = mii.wID;
        HMENU hSubMenu = mii.hSubMenu;

        if (mii.fType & MFT_SEPARATOR)
        {
            // A separator needs a row before it and must not be the last item or follow another
            // separator. Hidden items do not reset bPrevSeparator, so with Open, separator, hidden
            // item, separator, Exit the second separator is dropped.
            if (!bPrevSeparator && GetCount() > 0 && i != nCount - 1 && !m_bPaletteMode)
            {
                InsertSeparator();
                bPrevSeparator = TRUE;
            }
            continue;
        }
        UINT uiTearOff = 0;
        if (hSubMenu != NULL)
        {
            // A row with a sub-menu takes the kSubMenu id in place of the menu item's own. The
            // click, key and painting code recognises such rows by it and does not send it as a
            // command.
            uiCmd = kSubMenu;
            // The id of a tear-off bar travels inside the item text: ExportToMenu writes it with
            // BuildMarkedText and it is read back here.
            if (g_pQVTPTearOffRegistry != NULL)
                uiTearOff = CQVTPTearOffRegistry::ParseMarkedText(strText);
        }
        if (bHide && hSubMenu == NULL && IsCommandRarelyUsed(uiCmd))
        {
            if (!m_bPaletteMode)
            {
                // A command that is not permitted is left out too, but it neither clears
                // m_bAreAllCommandsShown nor gets a hidden mnemonic. That keeps its key from
                // running it.
                if (IsCommandPermitted(uiCmd))
                {
                    m_bAreAllCommandsShown = FALSE;
                    const int iAmp = strText.Find(_T('&'));
                    // An ampersand at the very end marks no character and is passed over. "&Print"
                    // stores P; if two hidden rows share a letter, the later one replaces the
                    // earlier.
                    if (iAmp >= 0 && iAmp < strText.GetLength() - 1)
                    {
                        CString strChar = strText.Mid(iAmp + 1, 1);
                        strChar.MakeUpper();
                        m_HiddenItemsAccel.SetAt(strChar[0], uiCmd);
                    }
                }
                continue;
            }
        }

        int iIndex;
        if (m_bPaletteMode)
        {
            CQVTPToolbarButton button(uiCmd, CQVTPCommandManager::GetInstance()->GetCmdImage(uiCmd, FALSE), strText);
            // The index i counts from 0, so with 3 per row the items 2, 5 and 8 end their rows.
            if (i > 0 && (i + 1) % nPerRow == 0)
                button.m_bWrap = TRUE;
            iIndex = InsertButtonCopy(button);
        }
        else
        {
            CQVTPToolbarMenuButton button(uiCmd, hSubMenu, -1, strText);
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
            // Only a user image is put on the row here, and only on rows without a sub-menu; the
            // user-button flag tells later code where the image index belongs.
            const int iUserImage = CQVTPCommandManager::GetInstance()->GetCmdImage(uiCmd, TRUE);
            if (hSubMenu == NULL && iUserImage >= 0)
            {
                button.m_bUserButton = TRUE;
                button.SetImage(iUserImage);
            }
            iIndex = InsertButtonCopy(button);
        }
        // A failed insertion leaves bPrevSeparator as it was, so a separator just before the lost
        // row still blocks the next one.
        if (iIndex < 0)
            continue;
        bPrevSeparator = FALSE;
        // The bar holds a copy of the local button, so everything from here on has to be set on
        // the stored row and not on the local one.
        CQVTPToolbarButton* pButton = GetButton(iIndex);
        // Replaces the value set before insertion: the image flag now follows whether the stored
        // row really has an image.
        pButton->m_bImage = pButton->GetImage() >= 0;
        pButton->m_dwdItemData = mii.dwItemData;
        // User tools stay enabled here even when the menu item is grayed.
        const BOOL bUserTool = g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->IsUserToolCmd(uiCmd);
        if (!bUserTool && (uiState & (MF_GRAYED | MF_DISABLED)))
            pButton->m_nStyle |= CQVTPToolbarButton::StyleDisabled;
        CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
        if (pMenuButton != NULL)
            pMenuButton->SetTearOff(uiTearOff);
        if (uiState & MF_CHECKED)
        {
            // Goes through MarkedStyle so that an imported check gets the same mark as one set
            // later by SetButtonStyle.
            pButton->m_nStyle = MarkedStyle(pButton->m_nStyle | CQVTPToolbarButton::StyleChecked);
            if (pMenuButton != NULL && (mii.fType & MFT_RADIOCHECK))
                pMenuButton->m_bIsRadio = TRUE;
        }
        // The break flag starts a new column at this row, both when CalcMenuSize measures and when
        // ArrangeButtons places the rows.
        if (mii.fType & MFT_MENUBREAK)
            pButton->m_nStyle |= CQVTPToolbarMenuButton::StyleBreak;
    }
    // A separator may not end the rows.
    if (GetCount() > 0 && (GetButton(GetCount() - 1)->m_nStyle & CQVTPToolbarButton::StyleSeparator))
        RemoveButton(GetCount() - 1);
    // FALSE asks for the id rather than the position, and GMDI_USEDISABLED lets a disabled item
    // count as the default. The API answers -1 for none, which is stored as 0.
    m_uiDefaultMenuCmdId = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    if (m_uiDefaultMenuCmdId == (UINT)-1)
        m_uiDefaultMenuCmdId = 0;
    // The default flag is set in a pass of its own because the default id is known only now;
    // CalcMenuSize measures these rows in bold.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, m_Buttons.GetNext(pos));
        if (pMenuButton != NULL)
            pMenuButton->m_bDefault = m_uiDefaultMenuCmdId != 0 && pMenuButton->m_nID == m_uiDefaultMenuCmdId;
    }
    return TRUE;
}

// Builds a new Windows menu from the rows. The caller owns the handle and must destroy it, which
// takes the attached sub-menus along. NULL is returned if the menu cannot be created.
HMENU CQVTPPopupMenuBar::ExportToMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return NULL;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* pButton = static_cast<const CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator)
        {
            ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
            continue;
        }
        const CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, const_cast<CQVTPToolbarButton*>(pButton));
        UINT uiFlags = 0;
        if (pButton->m_nStyle & CQVTPToolbarMenuButton::StyleBreak)
            uiFlags |= MF_MENUBREAK;
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled)
            uiFlags |= MF_GRAYED;
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleChecked)
            uiFlags |= MF_CHECKED;
        if (pMenuButton != NULL && pMenuButton->m_bIsRadio)
            uiFlags |= MFT_RADIOCHECK;
        // A null handle here means the row has no sub-menu to export, and it is then appended as a
        // plain command.
        HMENU hSubMenu = pMenuButton != NULL ? pMenuButton->CreateMenu() : NULL;
        if (hSubMenu != NULL)
        {
            CString strText = pButton->m_strText;
            if (pMenuButton->GetTearOffBarID() != 0 && g_pQVTPTearOffRegistry != NULL)
            {
                CQVTPTearOffRegistry::BuildMarkedText(pMenuButton->GetTearOffBarID(), strText);
                // ImportFromMenu starts a column for MFT_MENUBREAK only, so this flag does not add
                // a column when the menu is read back.
                uiFlags |= MF_MENUBARBREAK;
            }
            // Once appended, the sub-menu belongs to hMenu. If appending fails nothing owns it, so
            // it has to be destroyed here.
            if (!::AppendMenu(hMenu, uiFlags | MF_POPUP, (UINT_PTR)hSubMenu, strText))
                ::DestroyMenu(hSubMenu);
        }
        else
            ::AppendMenu(hMenu, uiFlags | MF_STRING, pButton->m_nID, pButton->m_strText);
    }
    if (m_uiDefaultMenuCmdId != 0)
        ::SetMenuDefaultItem(hMenu, m_uiDefaultMenuCmdId, FALSE);
    return hMenu;
}

// Refills m_OrigButtons from the first popup of a menu resource. The shown rows in m_Buttons are
// not touched. FALSE means no originals were stored, and the earlier ones are gone in that case
// too.
BOOL CQVTPPopupMenuBar::LoadFromMenuResource(UINT uiMenuResId)
{
    DeleteButtons(m_OrigButtons);
    // Original items are kept only while the workspace stores them with the state.
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace == NULL || !pWorkspace->m_bResourceSmartUpdate)
        return FALSE;
    HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(uiMenuResId));
    if (hMenu == NULL)
        return FALSE;
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    if (hPopup != NULL)
    {
        const int nCount = ::GetMenuItemCount(hPopup);
        for (int i = 0; i < nCount; i++)
        {
            // GetMenuItemID answers 0 for a separator, hence the test below, and (UINT)-1 for an
            // item that opens a sub-menu.
            const UINT uiCmd = ::GetMenuItemID(hPopup, i);
            CQVTPToolbarMenuButton* pItem =
                new CQVTPToolbarMenuButton(uiCmd, ::GetSubMenu(hPopup, i), -1, MenuItemText(hPopup, i));
            if (uiCmd == 0)
                pItem->m_nStyle |= CQVTPToolbarButton::StyleSeparator;
            // The list owns the new item; DeleteButtons at the top of this method frees it on the
            // next load.
            m_OrigButtons.AddTail(pItem);
        }
    }
    ::DestroyMenu(hMenu);
    // Only the value of the handle is compared: the popup itself was destroyed together with
    // hMenu.
    return hPopup != NULL;
}

void CQVTPPopupMenuBar::GetParentButtonSize(CSize& size) const
{
    if (m_pRelatedToolbar != NULL && m_pRelatedToolbar->IsLocked())
        size = m_pRelatedToolbar->GetButtonSize();
    else
        size = GetMenuImageSize();
}

// ---- size and layout ------------------------------------------------------------------------------

int CQVTPPopupMenuBar::GetRowHeight() const
{
    if (m_bPaletteMode)
        return CQVTPToolBar::GetRowHeight();
    // A row is the menu image and one pixel above and below it, or the menu text when that is
    // taller; the image margins lie beside the image, not above it.
    return std::max<int>(GetMenuImageSize().cy + 2, qvtpGlobalData.TextHeight);
}

// Measures the rows and records the columns. A break adds the right edge so far to m_arColumns,
// and the last entry is the full width. With columns 100 and 80 wide the entries are 101 and 101 +
// 80 + 2 = 183. ArrangeButtons reads these entries, so this must run before it when rows or breaks
// change.
CSize CQVTPPopupMenuBar::CalcMenuSize()
{
    m_arColumns.RemoveAll();
    if (m_bPaletteMode)
        return CalcContentSize(FALSE);
    CSize sizeMin;
    // An empty bar returns the minimum item size and leaves m_arColumns empty; ArrangeButtons then
    // falls back on the client width.
    GetMinItemSize(sizeMin);
    if (GetCount() == 0)
        return sizeMin;

    // A device context of the screen, so the rows can be measured before the bar has a window.
    CWindowDC dc(NULL);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    CSize sizeDefault = GetMenuImageSize() + CSize(2, 2);
    sizeDefault.cy = GetRowHeight();
    const BOOL bCustomizing = IsCustomizeMode();

    int nTotalWidth = 0, nColumnWidth = 0, nColumnHeight = 0, nMaxHeight = 0;
    BOOL bFirst = TRUE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
        CFont* pBold = NULL;
        // SelectObject returns the font that was selected before, so pBold holds the regular font
        // to put back after measuring and not the bold one. Bold text is wider and would be cut
        // off if measured in the regular font.
        if (pMenuButton != NULL && pMenuButton->m_bDefault)
            pBold = dc.SelectObject(&qvtpGlobalData.FontBold);
        const CSize size = pButton->CalcButtonSize(&dc, sizeDefault, TRUE);
        if (pBold != NULL)
            dc.SelectObject(pBold);
        // A break on the first row, or one with nothing above it in the column, would give an
        // empty column and is ignored. While customizing, all rows stay in one column.
        if ((pButton->m_nStyle & CQVTPToolbarMenuButton::StyleBreak) && !bCustomizing && !bFirst &&
            nColumnHeight > 0)
        {
            nMaxHeight = std::max(nMaxHeight, nColumnHeight);
            nTotalWidth += nColumnWidth + 1;
            m_arColumns.Add(nTotalWidth);
            nColumnWidth = nColumnHeight = 0;
        }
        bFirst = FALSE;
        // A separator adds height but no width, so a column is as wide as its widest visible row.
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator)
        {
            nColumnHeight += SeparatorHeight;
            continue;
        }
        // Rows that are not visible take no room here and get an empty rectangle in
        // ArrangeButtons.
        if (!pButton->IsVisible())
            continue;
        nColumnHeight += size.cy;
        int cx = size.cx;
        // A tab splits the label from the shortcut text; the 10 extra pixels widen such rows. A
        // tab as the very first character does not count.
        if (pButton->m_strText.Find(_T('\t')) > 0)
            cx += 10;
        nColumnWidth = std::max(nColumnWidth, cx);
    }
    dc.SelectObject(pOldFont);
    nMaxHeight = std::max(nMaxHeight, nColumnHeight);
    int cx = nTotalWidth + nColumnWidth + 2;
    // The maximum is applied first and the minimum second, so the minimum wins if the two
    // conflict.
    if (m_nMaxWidth > 0 && cx > m_nMaxWidth)
        cx = m_nMaxWidth;
    if (m_nMinWidth > 0 && cx < m_nMinWidth)
        cx = m_nMinWidth;
    m_arColumns.Add(cx);
    // The two pixels are one above the first row, where ArrangeButtons starts at y = 1, and one
    // below the last.
    return CSize(cx, nMaxHeight + 2);
}

// Scrolls by whole rows. A negative offset becomes 0, but there is no upper limit here, so the
// caller has to stop at the last row. FALSE means the offset did not change and nothing was
// redrawn.
BOOL CQVTPPopupMenuBar::SetOffset(int iOffset)
{
    if (iOffset < 0)
        iOffset = 0;
    if (iOffset == m_iOffset)
        return FALSE;
    m_iOffset = iOffset;
    ArrangeButtons();
    if (GetSafeHwnd() != NULL)
        Invalidate();
    return TRUE;
}

// Gives each row its rectangle from the columns that CalcMenuSize stored and the current scroll
// offset. Hit testing, painting, key movement and the timers all read these rectangles.
void CQVTPPopupMenuBar::ArrangeButtons()
{
    if (GetSafeHwnd() == NULL || m_bShadowUpdate)
        return;
    if (m_bPaletteMode)
    {
        CQVTPToolBar::ArrangeButtons();
        return;
    }
    // Computed once: the left offset is at least 3 afterwards, so it never reads as 0 again. An
    // image 16 pixels wide gives 16 / 2 + 3 = 11.
    if (m_xSeparatorOffsetLeft == 0)
    {
        m_xSeparatorOffsetLeft = GetMenuImageSize().cx / 2 + 3;
        m_xSeparatorOffsetRight = CQVTPMenuGlyphs::Size().cx;
    }
    CRect rectClient;
    GetClientRect(&rectClient);
    const BOOL bCustomizing = IsCustomizeMode();
    const int nRowHeight = GetRowHeight();
    // Scrolling moves the start above the client area: with rows of 22 pixels and an offset of 3,
    // y starts at 0 - 66 + 1 = -65, and a fourth row after three such rows lands at 1.
    int y = rectClient.top - nRowHeight * m_iOffset + 1;
    int iColumn = 0;
    int xLeft = rectClient.left;
    // While customizing the column list is ignored and the rows span the whole client width,
    // matching CalcMenuSize, which makes no breaks then.
    int xRight = (m_arColumns.GetSize() == 0 || bCustomizing) ? rectClient.Width() : m_arColumns[0];

    CWindowDC dc(NULL);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    CSize sizeDefault = GetMenuImageSize() + CSize(2, 2);
    sizeDefault.cy = nRowHeight;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    BOOL bFirst = TRUE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        // The column test keeps the index inside m_arColumns when there are more breaks than
        // measured columns; such a row simply continues downwards.
        if ((pButton->m_nStyle & CQVTPToolbarMenuButton::StyleBreak) && !bFirst && !bCustomizing &&
            iColumn + 1 < m_arColumns.GetSize())
        {
            // The next column begins one pixel right of the previous edge. With entries 101 and
            // 183, the second column runs from 102 to 183.
            xLeft = rectClient.left + m_arColumns[iColumn] + 1;
            iColumn++;
            xRight = m_arColumns[iColumn];
            y = rectClient.top - nRowHeight * m_iOffset + 1;
        }
        bFirst = FALSE;
        CRect rect;
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator)
            rect = CRect(xLeft + m_xSeparatorOffsetLeft, y, rectClient.left + xRight - m_xSeparatorOffsetRight,
                         y + SeparatorHeight);
        else if (!pButton->IsVisible())
            rect.SetRectEmpty();
        else
        {
            const CSize size = pButton->CalcButtonSize(&dc, sizeDefault, TRUE);
            // A row reaches to the right edge of its column whatever its own width, so the
            // highlight and the mouse target cover the full line.
            rect = CRect(xLeft, y, rectClient.left + xRight, y + size.cy);
        }
        if (rect != pButton->Rect())
            pButton->SetRect(rect);
        // A hidden row has an empty rectangle and must not move y, or the following row would jump
        // back to the top.
        if (!rect.IsRectEmpty())
            y = rect.bottom;
        // If the menu opens with a row already under the cursor, the release that ends the opening
        // click must not choose that row. OnLButtonUp ignores releases until OnLButtonDown sets
        // this flag again.
        if (rect.PtInRect(ptCursor))
            m_bFirstClick = FALSE;
    }
    dc.SelectObject(pOldFont);
    BuildMnemonicMap();
    UpdateTooltips();
}

void CQVTPPopupMenuBar::AdjustLayout()
{
    if (GetSafeHwnd() == NULL || m_bShadowUpdate)
        return;
    ArrangeButtons();
    Invalidate();
    // In customize mode the popup window is laid out again as well; otherwise the rows are just
    // rearranged inside the present size.
    if (IsCustomizeMode())
        if (CQVTPPopupMenu* pPopup = GetPopupMenu())
            pPopup->RecalcLayout(FALSE);
}

void CQVTPPopupMenuBar::OnMenuTextOnly()
{
    CQVTPToolbarButton* pButton = m_iSelected >= 0 ? GetButton(m_iSelected) : NULL;
    if (pButton == NULL)
        return;
    CQVTPCommandManager::GetInstance()->EnableMenuItemImage(pButton->m_nID, FALSE);
    AdjustLayout();
}

void CQVTPPopupMenuBar::OnMenuImageAndText()
{
    CQVTPToolbarButton* pButton = m_iSelected >= 0 ? GetButton(m_iSelected) : NULL;
    if (pButton == NULL)
        return;
    CQVTPCommandManager* pCommands = CQVTPCommandManager::GetInstance();
    // A row that already carries a user image keeps that one. Otherwise the user image recorded
    // for the command is looked up, and a negative index means there is none.
    const int iUserImage = pButton->m_bUserButton ? pButton->GetImage() : pCommands->GetCmdImage(pButton->m_nID, TRUE);
    if (iUserImage >= 0)
        pCommands->EnableMenuItemImage(pButton->m_nID, TRUE, iUserImage);
    else if (pCommands->GetCmdImage(pButton->m_nID, FALSE) >= 0)
        // A standard image needs no record: leaving the no-image list shows it again.
        pCommands->EnableMenuItemImage(pButton->m_nID, TRUE);
    else
        SendMessage(WM_COMMAND, CmdButtonAppearance); // the toolbar's appearance dialog picks one
    AdjustLayout();
}

INT_PTR CQVTPPopupMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_bPaletteMode)
        return CQVTPToolBar::OnToolHitTest(point, pTI);
    // HitTest is not const in the base class, hence the cast. A miss and a separator both answer
    // -1, which tells MFC that there is no tool here.
    CQVTPToolbarButton* pButton = GetButton(const_cast<CQVTPPopupMenuBar*>(this)->HitTest(point));
    if (pButton == NULL || (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator))
        return -1;
    TOOLINFO ti = {};
    ti.cbSize = sizeof(TOOLINFO);
    // Without a caller's structure the same steps run on the local one, so the return value is the
    // same either way.
    TOOLINFO* pInfo = pTI != NULL ? pTI : &ti;
    pInfo->uId = pButton->m_nID;
    pInfo->hwnd = m_hWnd;
    pInfo->rect = pButton->Rect();
    if (!pButton->FillToolTipInfo(const_cast<CQVTPPopupMenuBar*>(this), pInfo))
        return -1;
    if (pInfo->lpszText != NULL && pInfo->lpszText != LPSTR_TEXTCALLBACK)
    {
        // The button's text becomes the label; the frame's prompt for the command describes it.
        const CString strLabel(pInfo->lpszText);
        // The text was allocated with malloc and is copied into strLabel first. It has to be freed
        // before SetToolTexts stores new text in the same field. LPSTR_TEXTCALLBACK is a marker
        // and no allocation, so the test above excludes it.
        free(pInfo->lpszText);
        pInfo->lpszText = NULL;
        CString strDescription;
        if (CFrameWnd* pFrame = GetOwningFrame())
            if (pButton->m_nID != 0 && pButton->m_nID != (UINT)-1)
                pFrame->GetMessageString(pButton->m_nID, strDescription);
        CQVTPTooltipManager::SetToolTexts(pInfo, GetToolTip(), QVTP_TOOLTIP_TYPE_TOOLBAR, strLabel, strDescription);
    }
    // Nobody receives the local structure, so its text is freed here. With a caller's structure
    // the text stays allocated for the tooltip.
    if (pInfo == &ti && ti.lpszText != LPSTR_TEXTCALLBACK)
        free(ti.lpszText);
    return (INT_PTR)pButton->m_nID;
}

// In a menu, command 0x8001 answers 0x18001, the usual MFC help id for a command. Palette rows and
// rows without a real id use the toolbar's answer.
LRESULT CQVTPPopupMenuBar::GetButtonHelpId(const CQVTPToolbarButton* pButton, LPARAM lParamPoint)
{
    // A row gives no tooltip, and the bar's default would answer for the whole menu.
    if (!m_bPaletteMode && pButton->m_nID != 0 && pButton->m_nID != (UINT)-1)
        return HID_BASE_COMMAND + pButton->m_nID;
    return CQVTPToolBar::GetButtonHelpId(pButton, lParamPoint);
}

void CQVTPPopupMenuBar::BuildMnemonicMap()
{
    CQVTPToolBar::BuildMnemonicMap();
}

int CQVTPPopupMenuBar::GetGutterWidth() const
{
    if (m_bNoImageGutter)
        return 0;
    // An image 16 wide with a margin of 2 gives 16 + 4 + 2 = 22 pixels, and twice that, 44, when
    // the popup's m_iMenuKind is 0.
    int nWidth = GetMenuImageSize().cx + 2 * Theme()->GetMenuImageMargin() + 2;
    CQVTPPopupMenu* pPopup = GetPopupMenu();
    if (pPopup != NULL && pPopup->m_iMenuKind == 0)
        nWidth *= 2;
    return nWidth;
}

// ---- painting -------------------------------------------------------------------------------------

void CQVTPPopupMenuBar::OnFillBackground(CDC* pDC)
{
    DrawRarelyUsedMarks(pDC);
}

// Draws one border around each run of neighbouring rarely used rows. The loop opens a run at the
// first rare row, extends it row by row and closes it at the next common row.
void CQVTPPopupMenuBar::DrawRarelyUsedMarks(CDC* pDC)
{
    CQVTPPopupMenu* pPopup = GetPopupMenu();
    if (IsCustomizeMode() || !Statics().RecentlyUsedMenus || m_bPaletteMode || pPopup == NULL ||
        pPopup->GetParentButton() == NULL)
        return;
    CRect rectRun;
    BOOL bInRun = FALSE;
    CQVTPToolbarButton* pPrevSeparator = NULL;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator)
        {
            // A separator directly before a run is remembered so the border starts at its top.
            // Inside a run it is skipped and the run stays open, so rare rows on both sides of it
            // share one border.
            pPrevSeparator = bInRun ? NULL : pButton;
            continue;
        }
        // Id 0 and sub-menu rows have no usage of their own and count as common, so they end a
        // run.
        const BOOL bRare = pButton->m_nID != 0 && pButton->m_nID != kSubMenu && IsCommandRarelyUsed(pButton->m_nID);
        if (bRare && !bInRun)
        {
            bInRun = TRUE;
            rectRun = pPrevSeparator != NULL ? pPrevSeparator->Rect() : pButton->Rect();
            rectRun.left = pButton->Rect().left;
            rectRun.right = pButton->Rect().right;
        }
        else if (!bRare && bInRun)
        {
            // The run is closed at the top of the common row, which takes in a separator lying
            // between the two.
            rectRun.bottom = pButton->Rect().top;
            Theme()->OnDrawMenuImageRectBorder(pDC, rectRun);
            bInRun = FALSE;
        }
        if (bInRun)
            rectRun.bottom = pButton->Rect().bottom;
        pPrevSeparator = NULL;
    }
    // A run that reaches the end of the menu has no common row after it to close it.
    if (bInRun)
        Theme()->OnDrawMenuImageRectBorder(pDC, rectRun);
}

void CQVTPPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL /*bHorz*/)
{
    // The rows run down the bar: a separator is a horizontal line.
    Theme()->OnDrawSeparator(pDC, this, rect, FALSE);
}

// Derives the mark bit from the check bit and the theme. A mark left in nStyle is cleared when the
// row is unchecked or the theme does not mark checked items.
UINT CQVTPPopupMenuBar::MarkedStyle(UINT nStyle)
{
    if ((nStyle & CQVTPToolbarButton::StyleChecked) && Theme()->MarkCheckedMenuItems)
        return nStyle | CQVTPToolbarButton::StyleMarked;
    return nStyle & ~(UINT)CQVTPToolbarButton::StyleMarked;
}

void CQVTPPopupMenuBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CQVTPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL)
        return;
    // The mark is settled before the comparison; otherwise a checked row would differ from its
    // stored style on each update and be repainted for nothing.
    nStyle = MarkedStyle(nStyle);
    const UINT nOld = pButton->m_nStyle;
    if (nOld == nStyle)
        return;
    pButton->SetStyle(nStyle);
    if (GetSafeHwnd() == NULL)
        return;
    if ((nOld & CQVTPToolbarButton::StylePressed) && (nStyle & CQVTPToolbarButton::StylePressed))
        return;
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    // The XOR holds the bits that changed. From 0 to checked and marked it is both bits; with the
    // mark masked out just the check remains, so repainting the image area is enough.
    if (pMenuButton != NULL && ((nOld ^ nStyle) & ~(UINT)CQVTPToolbarButton::StyleMarked) == CQVTPToolbarButton::StyleChecked)
    {
        CRect rect;
        pMenuButton->GetImageRect(rect);
        // Grows the area by two margins on each side to take in the frame drawn around a checked
        // image.
        rect.InflateRect(2 * Theme()->GetMenuImageMargin(), 2 * Theme()->GetMenuImageMargin());
        InvalidateRect(rect);
        return;
    }
    // A change of the check-box bit alone needs no repaint.
    if ((nOld ^ nStyle) != CQVTPToolbarButton::StyleCheckBox)
        InvalidateRect(pButton->GetInvalidateRect());
}

BOOL CQVTPPopupMenuBar::SetButtonTextFromResource(CQVTPToolbarButton* pButton)
{
    if (m_pRelatedToolbar != NULL && m_pRelatedToolbar->IsMenuBar() &&
        m_pRelatedToolbar->SetButtonTextFromResource(pButton))
        return TRUE;
    return CQVTPToolBar::SetButtonTextFromResource(pButton);
}

CWnd* CQVTPPopupMenuBar::GetCommandTarget() const
{
    // Track mode sends no command messages: the choice goes into TrackedCommand, so there is no
    // target.
    if (m_bTrackMode)
        return NULL;
    CQVTPPopupMenu* pPopup = GetPopupMenu();
    if (pPopup != NULL && pPopup->GetMessageWnd() != NULL)
        return pPopup->GetMessageWnd();
    return CQVTPToolBar::GetCommandTarget();
}

void CQVTPPopupMenuBar::ShowCommandMessageString(UINT uiCmdId)
{
    // In a list the rows are values, not commands with a prompt, so the status text is set to the
    // idle message.
    if (m_bIsListMode)
    {
        if (CWnd* pTarget = GetCommandTarget())
            pTarget->SendMessage(kSetMessageString, kIdleMessage);
        return;
    }
    CQVTPToolBar::ShowCommandMessageString(uiCmdId);
}

// ---- highlight and sub-menus ------------------------------------------------------------------------

CQVTPToolbarMenuButton* CQVTPPopupMenuBar::GetDroppedDownMenu() const
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarMenuButton* pButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, m_Buttons.GetNext(pos));
        if (pButton != NULL && pButton->IsDroppedDown())
            return pButton;
    }
    return NULL;
}

// Moves the highlight for mouse and keys alike and settles what happens to sub-menus: the one open
// elsewhere is closed or scheduled to close, the new row's one is started, and a pending close of
// the new row or of the parent's row is called off. A negative index asks to clear the highlight.
void CQVTPPopupMenuBar::SetHighlightedButton(int iButton)
{
    CQVTPToolbarButton* pNew = GetButton(iButton);
    if (iButton < 0 && m_iHighlighted >= 0)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CQVTPToolbarButton* pCurrent = GetButton(m_iHighlighted);
        // The highlight is not cleared while the cursor is still on the highlighted row, so a
        // leave request that comes too early has no visible effect.
        if (pCurrent != NULL && pCurrent->Rect().PtInRect(pt))
        {
            m_iHotRequest = -1;
            CQVTPToolBar::SetHighlightedButton(m_iHighlighted);
            return;
        }
    }
    CQVTPToolbarMenuButton* pDropped = GetDroppedDownMenu();
    CQVTPToolbarMenuButton* pNewMenu = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pNew);
    // Skipped when the new row is the one whose sub-menu is already open, so that sub-menu is
    // neither closed nor opened again.
    if (pDropped != pNewMenu || pDropped == NULL)
    {
        if (pDropped != NULL && pDropped != pNewMenu)
        {
            const MSG* pMsg = CWnd::GetCurrentMessage();
            // A key closes the old sub-menu at once. The mouse gets the menu delay instead, which
            // gives it time to cross other rows on its way into the open sub-menu.
            const BOOL bKey = pMsg != NULL && pMsg->message == WM_KEYDOWN;
            if (IsCustomizeMode() || bKey)
            {
                KillTimer(TimerCloseSubMenu);
                pDropped->OnCancelMode();
                if (CQVTPPopupMenu* pPopup = GetPopupMenu())
                    CQVTPPopupMenu::ActivatePopupMenu(GetTopLevelFrame(), pPopup);
            }
            else if (m_pDelayedClosePopupMenuButton != pDropped)
            {
                m_pDelayedClosePopupMenuButton = pDropped;
                pDropped->m_bToBeClosed = TRUE;
                // One millisecond less than the menu delay, so the close is due just before an
                // open started at the same moment: 399 against 400. The lower bound covers a delay
                // of 0.
                SetTimer(TimerCloseSubMenu, std::max(0, GetMenuShowDelay() - 1), NULL);
                InvalidateRect(pDropped->Rect());
            }
        }
        // Sub-menus open on hover, and so does the show-all chevron (its own delay and option).
        const BOOL bOpensOnHover =
            pNewMenu != NULL && (pNewMenu->IsKindOf(RUNTIME_CLASS(CQVTPShowAllButton)) ||
                                 (IsSubMenuButton(pNewMenu) && pNewMenu->m_nID != 0));
        if (bOpensOnHover && pNewMenu != pDropped && (pNewMenu->m_nStyle & CQVTPToolbarButton::StyleDisabled) == 0)
            pNewMenu->OnClick(this, TRUE);
        // Back over the item whose sub-menu holds this bar: it must not close.
        CQVTPPopupMenu* pPopup = GetPopupMenu();
        // A parent popup is looked up only through pPopup, so when pParentPopup is set pPopup is
        // valid in the test below.
        CQVTPPopupMenu* pParentPopup = pPopup != NULL ? pPopup->GetParentPopupMenu() : NULL;
        if (pParentPopup != NULL && pParentPopup->GetMenuBar()->m_pDelayedClosePopupMenuButton == pPopup->GetParentButton())
            pParentPopup->GetMenuBar()->OpenDelayedSubMenu();
    }
    // Coming back to the row whose sub-menu was about to close keeps that sub-menu open.
    if (pNewMenu != NULL && pNewMenu == m_pDelayedClosePopupMenuButton)
    {
        pNewMenu->m_bToBeClosed = FALSE;
        m_pDelayedClosePopupMenuButton = NULL;
        KillTimer(TimerCloseSubMenu);
    }
    m_iHotRequest = -1;
    // The base call comes last because the code above still needs m_iHighlighted to be the old
    // row.
    CQVTPToolBar::SetHighlightedButton(iButton);
    if (m_bIsListMode)
        if (CQVTPPopupMenu* pPopup = GetPopupMenu())
            pPopup->OnChangeSelection(iButton);
}

// Starts the wait before a row's sub-menu opens, nFactor times the menu delay. It replaces an
// earlier wait, and a null button just cancels it.
void CQVTPPopupMenuBar::SetDelayedSubMenu(CQVTPToolbarMenuButton* pMenuButton, int nFactor)
{
    KillTimer(TimerOpenSubMenu);
    m_pDelayedPopupMenuButton = pMenuButton;
    // The sub-menu of this row is still open and merely waiting to close, so it is kept instead of
    // being closed and opened again.
    if (pMenuButton != NULL && pMenuButton == m_pDelayedClosePopupMenuButton)
    {
        OpenDelayedSubMenu();
        m_pDelayedPopupMenuButton = NULL;
        return;
    }
    if (pMenuButton != NULL && GetSafeHwnd() != NULL)
        SetTimer(TimerOpenSubMenu, nFactor * GetMenuShowDelay(), NULL);
}

void CQVTPPopupMenuBar::CloseDelayedSubMenu()
{
    if (GetSafeHwnd() != NULL)
        KillTimer(TimerCloseSubMenu);
    // The pending button is copied and cleared before OnCancelMode, so code that runs during the
    // closing finds nothing left to close.
    CQVTPToolbarMenuButton* pButton = m_pDelayedClosePopupMenuButton;
    m_pDelayedClosePopupMenuButton = NULL;
    if (pButton != NULL)
    {
        pButton->m_bToBeClosed = FALSE;
        pButton->OnCancelMode();
    }
}

// Opens nothing: it cancels the pending close, so the sub-menu that is still open stays, and puts
// the highlight back on its row.
void CQVTPPopupMenuBar::OpenDelayedSubMenu()
{
    CQVTPToolbarMenuButton* pButton = m_pDelayedClosePopupMenuButton;
    if (pButton == NULL)
        return;
    pButton->m_bToBeClosed = FALSE;
    m_pDelayedClosePopupMenuButton = NULL;
    KillTimer(TimerCloseSubMenu);
    const int iIndex = ButtonToIndex(pButton);
    m_iHotRequest = -1;
    // The base version is called directly. This class's own override would run the hover logic
    // again and could schedule further opens and closes.
    CQVTPToolBar::SetHighlightedButton(iIndex);
    InvalidateRect(pButton->Rect());
}

void CQVTPPopupMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    switch (nIDEvent)
    {
    case TimerOpenSubMenu:
    {
        // Windows timers repeat, so each case stops its timer first and acts once.
        KillTimer(TimerOpenSubMenu);
        if (CToolTipCtrl* pTip = GetToolTip())
            if (pTip->GetSafeHwnd() != NULL)
                pTip->ShowWindow(SW_HIDE);
        // The cursor is back on the row whose sub-menu is still open, so that one is neither
        // closed nor replaced.
        if (m_pDelayedClosePopupMenuButton != NULL && m_pDelayedClosePopupMenuButton->Rect().PtInRect(pt))
            return;
        // The old sub-menu closes before the new one opens, so two are not open side by side.
        CloseDelayedSubMenu();
        CQVTPToolbarMenuButton* pOpen = m_pDelayedPopupMenuButton;
        m_pDelayedPopupMenuButton = NULL;
        // Opens only if the highlight is still on the row that started the wait; the mouse or a
        // key may have moved it since.
        if (pOpen != NULL && GetHighlightedButton() == pOpen)
            pOpen->OpenPopupMenu(this);
        return;
    }
    case TimerCloseSubMenu:
    {
        KillTimer(TimerCloseSubMenu);
        CQVTPToolbarMenuButton* pClose = m_pDelayedClosePopupMenuButton;
        // With the cursor over the row again the sub-menu stays open. The pending pointer is kept,
        // so that SetHighlightedButton or SetDelayedSubMenu can still call the close off.
        if (pClose == NULL || pClose->Rect().PtInRect(pt))
            return;
        m_pDelayedClosePopupMenuButton = NULL;
        pClose->m_bToBeClosed = FALSE;
        pClose->OnCancelMode();
        if (CQVTPPopupMenu* pPopup = GetPopupMenu())
            CQVTPPopupMenu::ActivatePopupMenu(GetTopLevelFrame(), pPopup);
        return;
    }
    case TimerAccHover:
        KillTimer(TimerAccHover);
        // A screen reader hears of a hovered row only if the cursor is still on it when the timer
        // fires, not of rows it merely crossed.
        if (CQVTPToolbarButton* pHover = GetButton(m_iHoverIndex))
            if (pHover->Rect().PtInRect(pt))
                NotifyAccFocus(m_iHoverIndex);
        return;
    }
    Default();
}

// ---- keys -----------------------------------------------------------------------------------------

BOOL CQVTPPopupMenuBar::IsSkippedByKeys(int iIndex) const
{
    // An empty rectangle is how ArrangeButtons marks a hidden row, so keys see the rows as last
    // arranged.
    CQVTPToolbarButton* pButton = GetButton(iIndex);
    return pButton == NULL || (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) || pButton->Rect().IsRectEmpty() ||
           pButton->m_nID == kLabel;
}

// Looks from the current row in the key's direction for the next one that keys may land on,
// wrapping at the ends and trying at most as many rows as there are. TRUE means the key was
// handled, even if the highlight did not move; an empty bar returns FALSE.
BOOL CQVTPPopupMenuBar::MoveHighlight(UINT nChar)
{
    const int nCount = GetCount();
    if (nCount == 0)
        return FALSE;
    int iStart;
    int iStep = (nChar == VK_UP || nChar == VK_END) ? -1 : 1;
    // Home and End start just outside the rows, so the first step lands on index 0 or on the last
    // index.
    if (nChar == VK_HOME)
        iStart = -1;
    else if (nChar == VK_END)
        iStart = nCount;
    else
        iStart = m_iHighlighted;
    // With no highlight, Up begins past the end and finds the last row; Down begins at -1 and
    // finds the first.
    if (iStart < 0 && nChar == VK_UP)
        iStart = nCount;
    int i = iStart;
    for (int nSteps = 0; nSteps < nCount; nSteps++)
    {
        i += iStep;
        // With 5 rows, Down from row 4 gives 5 and wraps to 0, and Up from 0 gives -1 and wraps to
        // 4.
        if (i >= nCount || i < 0)
        {
            if (m_bIsListMode && nChar != VK_HOME && nChar != VK_END && iStart >= 0 && iStart < nCount)
                return TRUE; // a list stops at its ends
            i = i >= nCount ? 0 : nCount - 1;
        }
        // Back at the start, no other row can take the highlight. A start outside the rows is
        // never met again, and then the step count ends the loop.
        if (i == iStart)
            break;
        if (!IsSkippedByKeys(i))
        {
            ApplyKeyHighlight(i);
            return TRUE;
        }
    }
    return TRUE;
}

void CQVTPPopupMenuBar::ApplyKeyHighlight(int iNew)
{
    if (iNew == m_iHighlighted)
        return;
    // While paging, the rows passed on the way are not announced; OnKey reports the final one
    // once.
    if (!m_bIsPaging)
        NotifyAccFocus(iNew);
    if (IsCustomizeMode())
        m_iSelected = iNew;
    HighlightItem(iNew);
    if (CQVTPToolbarButton* pButton = GetButton(iNew))
        if (pButton->m_nID != 0 && pButton->m_nID != kSubMenu)
            ShowCommandMessageString(pButton->m_nID);
}

// Handles navigation, Enter and mnemonics, and returns FALSE for keys it does not use. Choosing a
// row may destroy this bar, so nothing after such a call may touch a member.
BOOL CQVTPPopupMenuBar::OnKey(UINT nChar)
{
    // Tab moves down and Shift+Tab moves up.
    if (nChar == VK_TAB)
        nChar = (::GetKeyState(VK_SHIFT) & 0x8000) ? VK_UP : VK_DOWN;
    switch (nChar)
    {
    case VK_RETURN:
    {
        CQVTPToolbarButton* pButton = GetHighlightedButton();
        if (pButton == NULL)
            return TRUE;
        CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
        // Enter on a sub-menu row opens it. If nothing opens, the row goes on to be treated as a
        // command below.
        if (pMenuButton != NULL && IsSubMenuButton(pMenuButton) && pMenuButton->m_nID != 0 &&
            pMenuButton->OpenPopupMenu(this))
            return TRUE;
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled)
            return TRUE;
        if (CWnd* pTarget = GetCommandTarget())
            pTarget->SendMessage(kSetMessageString, kIdleMessage);
        OnButtonClicked(pButton);
        return TRUE;
    }
    case VK_PRIOR:
    case VK_NEXT:
    {
        // Page keys apply to lists with a known number of visible rows; in other menus they are
        // left unhandled.
        if (!m_bIsListMode || m_nVisibleRows <= 0)
            return FALSE;
        const int iOld = m_iHighlighted;
        m_bIsPaging = TRUE;
        // Pages by repeating single steps, so separators and labels are skipped and the list stops
        // at its ends as with the arrow keys.
        for (int i = 0; i < m_nVisibleRows; i++)
            MoveHighlight(nChar == VK_PRIOR ? VK_UP : VK_DOWN);
        m_bIsPaging = FALSE;
        if (m_iHighlighted != iOld)
            NotifyAccFocus(m_iHighlighted);
        return TRUE;
    }
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
        return MoveHighlight(nChar);
    }

    // With Ctrl held the key is a shortcut and not a mnemonic, and while customizing letters must
    // not run commands.
    if (IsCustomizeMode() || (::GetKeyState(VK_CONTROL) & 0x8000))
        return FALSE;
    // A key that makes a character picks the row of that mnemonic.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    WCHAR szChar[4] = L"";
    // Translates the key with the current keyboard layout and shift state. Exactly one character
    // is wanted: 0 means none, a negative result a dead key, and more than one a sequence that
    // cannot match a mnemonic.
    const int nChars = ::ToUnicode(nChar, ::MapVirtualKey(nChar, MAPVK_VK_TO_VSC), keys, szChar, 4, 0);
    if (nChars != 1)
        return FALSE;
    CString strChar(szChar[0]);
    strChar.MakeUpper();
    const TCHAR chUpper = strChar[0];
    CQVTPToolbarButton* pButton = FindMnemonic(chUpper);
    if (pButton != NULL)
    {
        CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
        // A mnemonic on a sub-menu row opens the sub-menu and sends it Home, so its first usable
        // row is highlighted and the keyboard can go on from there.
        if (pMenuButton != NULL && IsSubMenuButton(pMenuButton) && pMenuButton->m_nID != 0 &&
            (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) == 0)
        {
            HighlightItem(ButtonToIndex(pButton));
            if (pMenuButton->OpenPopupMenu(this) && pMenuButton->GetPopupMenu() != NULL)
                pMenuButton->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
            return TRUE;
        }
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled)
        {
            // Closes the menu without a command.
            CQVTPPopupMenu* pTop = GetPopupMenu();
            while (pTop != NULL && pTop->GetParentPopupMenu() != NULL)
                pTop = pTop->GetParentPopupMenu();
            if (pTop != NULL)
                pTop->SendMessage(WM_CLOSE);
            return TRUE;
        }
        OnButtonClicked(pButton);
        return TRUE;
    }
    // A row hidden as rarely used still answers to its mnemonic. There is no button to pass, so
    // lastCommandIndex becomes -1.
    if (Statics().RecentlyUsedMenus && !m_bAreAllCommandsShown)
        if (const UINT uiCmd = GetHiddenMnemonicCommand(chUpper))
        {
            InvokeMenuCommand(uiCmd, NULL);
            return TRUE;
        }
    return FALSE;
}

// ---- commands ---------------------------------------------------------------------------------------

BOOL CQVTPPopupMenuBar::OnButtonClicked(CQVTPToolbarButton* pButton)
{
    // TRUE tells the caller that the click has been dealt with, which includes clicks on a label
    // that do nothing. FALSE covers a null, disabled, sub-menu or already open row.
    if (pButton == NULL)
        return FALSE;
    if (pButton->m_nID == kLabel)
        return TRUE;
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    if (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled)
    {
        if (pButton->IsKindOf(RUNTIME_CLASS(CQVTPCustomizeMenuButton)))
        {
            pMenuButton->OnAfterDropDown(this);
            return TRUE;
        }
        return FALSE;
    }
    if (pButton->m_nID == kSubMenu)
        return FALSE;
    if (pMenuButton != NULL)
    {
        if (pMenuButton->IsDroppedDown())
            return FALSE;
        // The button may handle the click itself by returning TRUE; no command is sent then.
        if (pMenuButton->OnAfterDropDown(this))
            return TRUE;
        if (pMenuButton->IsKindOf(RUNTIME_CLASS(CQVTPShowAllButton)))
        {
            pMenuButton->OnClick(this, FALSE);
            return TRUE;
        }
    }
    InvokeMenuCommand(pButton->m_nID, pButton);
    return TRUE;
}

void CQVTPPopupMenuBar::SetInCommand(BOOL bInCommand)
{
    // Set here directly as well, because the loop does nothing for a bar that is not in a popup.
    // The loop then covers each popup up to the root.
    m_bInCommand = bInCommand;
    for (CQVTPPopupMenu* pPopup = GetPopupMenu(); pPopup != NULL; pPopup = pPopup->GetParentPopupMenu())
        pPopup->GetMenuBar()->m_bInCommand = bInCommand;
}

// Carries out a choice: resets the status text, releases the opener, delivers the command along
// one of several routes, and closes the whole chain of menus. This bar may be gone on return, so
// callers must not use it afterwards.
void CQVTPPopupMenuBar::InvokeMenuCommand(UINT uiCmdId, const CQVTPToolbarButton* pMenuItem)
{
    CQVTPPopupMenu* pPopup = GetPopupMenu();
    CWnd* pMessage = pPopup != NULL ? pPopup->GetMessageWnd() : NULL;
    CWnd* pStatus = pMessage != NULL ? pMessage : GetOwner();
    if (pStatus != NULL && pStatus->GetSafeHwnd() != NULL)
        pStatus->SendMessage(kSetMessageString, kIdleMessage);

    // The root popup's opener ends its pressed state.
    CQVTPPopupMenu* pRoot = pPopup;
    // The root is found before the command is delivered and kept in a local, since it is needed
    // again at the end to close the chain.
    while (pRoot != NULL && pRoot->GetParentPopupMenu() != NULL)
        pRoot = pRoot->GetParentPopupMenu();
    if (pRoot != NULL && pRoot->GetParentButton() != NULL)
        if (CQVTPToolBar* pOpener = DYNAMIC_DOWNCAST(CQVTPToolBar, pRoot->GetParentButton()->GetParentWnd()))
            if (pOpener->GetSafeHwnd() != NULL)
                pOpener->CancelButtonPress();

    // A hidden button chosen on a toolbar's options pop-up runs as on its bar.
    CCustomizeButton* pChevron =
        pPopup != NULL ? DYNAMIC_DOWNCAST(CCustomizeButton, pPopup->GetParentButton()) : NULL;
    // When the options button has run the item itself, the id is set to 0 to skip the delivery
    // below. The menu still closes.
    if (pChevron != NULL && pChevron->OnClickHiddenItem(this, pMenuItem))
        uiCmdId = 0;

    if (uiCmdId != 0)
    {
        SetInCommand(TRUE);
        QVTPPlayMenuSound(QVTP_SOUND_MENU_COMMAND);
        // There are three routes: a list reports the item to its popup, track mode stores the id
        // for the tracking caller, and an ordinary menu counts the usage and sends the command.
        if (m_bIsListMode && pPopup != NULL)
            pPopup->OnSelectItem(uiCmdId);
        else if (m_bTrackMode)
            TrackedCommand = uiCmdId;
        else
        {
            AddCommandUsage(uiCmdId);
            if (pPopup == NULL || !pPopup->PostCommand(uiCmdId))
            {
                // Reached when there is no popup or it did not take the command. User tools are
                // tried first, then the bar's owner. Ids from 0xF000 up to but not including
                // 0xF1F0 go out as system commands. The message is posted, so it is handled after
                // the menu has closed.
                if (g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->InvokeTool(uiCmdId))
                    ;
                else if (CWnd* pOwner = GetOwner())
                    pOwner->PostMessage(uiCmdId >= 0xF000 && uiCmdId < 0xF1F0 ? WM_SYSCOMMAND : WM_COMMAND, uiCmdId);
            }
        }
    }
    lastCommandIndex = pMenuItem != NULL ? ButtonToIndex(pMenuItem) : -1;

    // A palette's opening button takes over the chosen command and its image, and is repainted to
    // show the last choice.
    if (m_bPaletteMode && pPopup != NULL && pPopup->GetParentButton() != NULL)
    {
        CQVTPToolbarMenuButton* pParentButton = pPopup->GetParentButton();
        pParentButton->m_nID = uiCmdId;
        pParentButton->SetImage(CQVTPCommandManager::GetInstance()->GetCmdImage(uiCmdId, FALSE));
        if (CWnd* pWnd = pParentButton->GetParentWnd())
            if (pWnd->GetSafeHwnd() != NULL)
                pWnd->InvalidateRect(pParentButton->Rect());
    }
    // Cleared before the chain is destroyed, because this bar and its parents cannot be reached
    // after that.
    SetInCommand(FALSE);
    if (pRoot != NULL && pRoot->GetSafeHwnd() != NULL)
        pRoot->DestroyWindow(); // closes the whole chain; this bar goes with it
}

// ---- mouse ----------------------------------------------------------------------------------------

CQVTPToolBar* CQVTPPopupMenuBar::FindBarUnderPoint(CPoint pt)
{
    // Up the chain of popups: the active one, then the popup holding its opening button; at
    // the root, the menu bar that opened the chain (so an open menu follows the mouse from
    // caption to caption).
    for (CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu(); pMenu != NULL;)
    {
        CQVTPPopupMenuBar* pBar = pMenu->GetMenuBar();
        CRect rect;
        // The window handle is tested first because a popup in the chain may have lost its bar
        // window already.
        if (pBar->m_hWnd != NULL && ::GetWindowRect(pBar->m_hWnd, &rect) && rect.PtInRect(pt))
            return pBar;
        CQVTPToolbarMenuButton* pButton = pMenu->GetParentButton();
        CWnd* pParentBar = pButton != NULL ? pButton->m_pWndParent : NULL;
        if (pParentBar == NULL || pParentBar->GetSafeHwnd() == NULL)
            return NULL;
        // The chain ends at a bar that is not a popup's. It counts only if it is the menu bar that
        // opened the chain, so an ordinary toolbar with a drop-down button gets no forwarded mouse
        // messages.
        if (!pParentBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
        {
            CQVTPToolBar* pMenuBar = pMenu->GetParentMenuBar();
            return pMenuBar != NULL && pMenuBar == pParentBar && ::GetWindowRect(pMenuBar->m_hWnd, &rect) &&
                           rect.PtInRect(pt)
                       ? pMenuBar
                       : NULL;
        }
        CWnd* pParent = pParentBar->GetParent();
        pMenu = pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenu))
                    ? static_cast<CQVTPPopupMenu*>(pParent)
                    : NULL;
        // A popup bar used as a control outside a popup also ends the chain, but it is still
        // checked for the point before the loop stops.
        if (pMenu == NULL && ::GetWindowRect(pParentBar->m_hWnd, &rect) && rect.PtInRect(pt))
            return static_cast<CQVTPPopupMenuBar*>(pParentBar);
    }
    return NULL;
}

void CQVTPPopupMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // The first move after opening is dropped, so the row that happens to lie under a resting
    // mouse is not highlighted by it.
    if (m_bFirstMove)
    {
        m_bFirstMove = FALSE;
        return;
    }
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (ptScreen == m_ptCursorInit)
        return;
    // After the first real movement the stored start point is put out of the way, so passing over
    // that spot later is not ignored.
    m_ptCursorInit = CPoint(-1, -1);
    CRect rectClient;
    GetClientRect(&rectClient);
    // Points outside the client area arrive while this bar has the mouse captured. The move is
    // passed to the menu under the cursor, converted to that bar's own coordinates.
    if (!IsCustomizeMode() && !rectClient.PtInRect(point))
    {
        CQVTPToolBar* pBar = FindBarUnderPoint(ptScreen);
        if (pBar != NULL && pBar != this)
        {
            pBar->ScreenToClient(&ptScreen);
            pBar->SendMessage(WM_MOUSEMOVE, nFlags, MAKELPARAM(ptScreen.x, ptScreen.y));
        }
        return;
    }
    CQVTPToolBar::OnMouseMove(nFlags, point);
}

void CQVTPPopupMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bDropDownAllowed = FALSE;
    // A press made in the menu itself makes the next release count, undoing what ArrangeButtons
    // cleared.
    m_bFirstClick = TRUE;
    CRect rectClient;
    GetClientRect(&rectClient);
    if (!IsCustomizeMode() && !rectClient.PtInRect(point))
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CQVTPToolBar* pBar = FindBarUnderPoint(ptScreen);
        if (pBar != NULL && pBar != this)
        {
            pBar->ScreenToClient(&ptScreen);
            pBar->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(ptScreen.x, ptScreen.y));
            return;
        }
    }
    // Unlike a move or a release, a press outside that hits no other bar of the chain still
    // reaches the toolbar's handler.
    CQVTPToolBar::OnLButtonDown(nFlags, point);
}

void CQVTPPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    // Kept in a local because the release may destroy this object, and m_hWnd could not be read
    // after that.
    const HWND hwndSelf = m_hWnd;
    if (!IsCustomizeMode() && !rectClient.PtInRect(point))
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CQVTPToolBar* pBar = FindBarUnderPoint(ptScreen);
        if (pBar != NULL && pBar != this)
        {
            pBar->ScreenToClient(&ptScreen);
            pBar->SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(ptScreen.x, ptScreen.y));
        }
        return;
    }
    // The press may have happened on the button that opened the menu, leaving no pressed row here.
    // The highlighted row then counts as pressed, so press, drag and release picks it.
    if (m_iPressed < 0 && m_iHighlighted >= 0)
        m_iPressed = m_iHighlighted;
    if (m_bFirstClick)
        CQVTPToolBar::OnLButtonUp(nFlags, point);
    // The command may have closed the menu and with it this bar.
    if (::IsWindow(hwndSelf) && CWnd::FromHandlePermanent(hwndSelf) == this)
        m_bDropDownAllowed = TRUE;
}

void CQVTPPopupMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetButton(HitTest(point)));
    // A double click on a row with a sub-menu gets the default window handling and not the
    // toolbar's double-click action.
    if (pMenuButton != NULL && (IsSubMenuButton(pMenuButton) || pMenuButton->IsDroppedDown()))
    {
        Default();
        return;
    }
    CQVTPToolBar::OnLButtonDblClk(nFlags, point);
}

// Takes the theme-painting setting from a dialog, property page or dialog bar. With another kind
// of owner, or one without a window, m_bVisualManagerStyle keeps its value.
void CQVTPPopupMenuBar::TakeOwnerValue(CWnd* pOwner)
{
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return;
    if (const CQVTPDialog* pDialog = DYNAMIC_DOWNCAST(CQVTPDialog, pOwner))
        m_bVisualManagerStyle = pDialog->IsThemePaintingOn();
    else if (const CQVTPPropertyPage* pPage = DYNAMIC_DOWNCAST(CQVTPPropertyPage, pOwner))
        m_bVisualManagerStyle = pPage->IsThemePaintingOn();
    else if (const CQVTPDialogBar* pBar = DYNAMIC_DOWNCAST(CQVTPDialogBar, pOwner))
        m_bVisualManagerStyle = pBar->IsVisualManagerStyle();
}
