// The menu button: its item list and the HMENU round trip, the archive, opening and closing
// its popup, measuring and drawing on bars and as a popup menu row; and the show-all row.
#include "QVTPToolbarMenuButton.h"

#include <afxframe.h>

#include "QVTPAccessibility.h"
#include "QVTPCommandManager.h"
#include "QVTPDropDownList.h"
#include "QVTPFrameImpl.h"
#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPOwnedObjects.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPTearOffRegistry.h"
#include "QVTPToolBarImages.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

// Holds a menu as a tree of buttons: each button owns the items in m_listCommands, which are menu
// buttons themselves. CreateFromMenu reads the tree from an HMENU, and OpenPopupMenu turns it back
// into one with CreateMenu to fill a popup window. SetParentBar has to run before measuring,
// clicking and drawing, as it sets m_bMenuMode and m_bDrawDownArrow, which steer them. OnClick
// opens or closes the popup, and m_pPopupMenu links the button to it until OnCancelMode drops the
// link. The show-all row reuses this interface but expands its own menu instead of opening
// another.
IMPLEMENT_SERIAL(CQVTPToolbarMenuButton, CQVTPToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(CQVTPShowAllButton, CQVTPToolbarMenuButton)

int CQVTPToolbarMenuButton::s_nLoadDepth = 0;

namespace
{
// Workspace states from this version on carry the palette fields.
const int kVersionWithPalette = 0x60520;
const UINT kStringShowAllTip = 16025;

// Answers for storing and loading alike. While MenuHashBusy is set the fields are included
// whatever the version; without a workspace they are left out.
BOOL PaletteFieldsStored()
{
    if (CQVTPToolbarButton::MenuHashBusy)
        return TRUE;
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    return pWorkspace != NULL && pWorkspace->GetStateVersion() >= kVersionWithPalette;
}

// The popup that hosts a popup menu bar window, or null.
CQVTPPopupMenu* PopupOfBar(CWnd* pBar)
{
    CQVTPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pBar);
    return pMenuBar != NULL ? pMenuBar->GetPopupMenu() : NULL;
}
} // namespace

CQVTPToolbarMenuButton::CQVTPToolbarMenuButton()
{
    Initialize();
}

CQVTPToolbarMenuButton::CQVTPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                               BOOL bUserButton)
{
    // Has to come first: the calls below work on members that Initialize would otherwise reset
    // afterwards.
    Initialize();
    m_nID = uiID;
    m_bUserButton = bUserButton;
    SetImage(iImage);
    m_strText = lpszText != NULL ? lpszText : _T("");
    CreateFromMenu(hMenu);
}

// Shared by both constructors. A tear-off ID of 0 means none, and SetTearOff and the destructor
// skip the registry for it; the row count starts at its lower limit of 1.
void CQVTPToolbarMenuButton::Initialize()
{
    m_bDrawDownArrow = FALSE;
    m_bMenuMode = FALSE;
    m_pPopupMenu = NULL;
    m_bDefault = FALSE;
    m_bClickedOnMenu = FALSE;
    m_bHorz = TRUE;
    m_bToBeClosed = FALSE;
    m_bMenuOnly = FALSE;
    m_bAlwaysShowMenu = FALSE;
    m_uiTearOffBarID = 0;
    m_bIsRadio = FALSE;
    m_pWndMessage = NULL;
    m_bMenuPaletteMode = FALSE;
    m_nPaletteRows = 1;
    m_bQuickCustomMode = FALSE;
    m_bShowAtRightSide = FALSE;
    m_rectArrow.SetRectEmpty();
    m_rectButton.SetRectEmpty();
}

CQVTPToolbarMenuButton::~CQVTPToolbarMenuButton()
{
    // The popup can outlive its button, so its link back is cut, but only if it still names this
    // button and not another one.
    if (m_pPopupMenu != NULL && m_pPopupMenu->GetParentButton() == this)
        m_pPopupMenu->SetParentButton(NULL);
    DeleteCommands();
    // Gives the bar ID back to the registry, which would otherwise keep it marked as used.
    if (m_uiTearOffBarID != 0 && g_pQVTPTearOffRegistry != NULL)
        g_pQVTPTearOffRegistry->SetUsed(m_uiTearOffBarID, FALSE);
}

// The list owns its items. Deleting an item runs its destructor, which comes back here for its own
// items, so the whole tree below goes.
void CQVTPToolbarMenuButton::DeleteCommands()
{
    while (!m_listCommands.IsEmpty())
        delete m_listCommands.RemoveHead();
}

void CQVTPToolbarMenuButton::SetTearOff(UINT uiBarID)
{
    // Without this return, setting the same ID again would release it and claim it anew.
    if (m_uiTearOffBarID == uiBarID)
        return;
    // The old ID is released before the new one is claimed: going from 5 to 7 marks 5 as free and
    // 7 as used. The ID is remembered even when there is no registry.
    if (g_pQVTPTearOffRegistry != NULL)
    {
        if (m_uiTearOffBarID != 0)
            g_pQVTPTearOffRegistry->SetUsed(m_uiTearOffBarID, FALSE);
        if (uiBarID != 0)
            g_pQVTPTearOffRegistry->SetUsed(uiBarID, TRUE);
    }
    m_uiTearOffBarID = uiBarID;
}

void CQVTPToolbarMenuButton::SetMenuPaletteMode(BOOL bMenuPaletteMode, int nPaletteRows)
{
    m_bMenuPaletteMode = bMenuPaletteMode;
    // Keeps the row count at 1 or more; 0 and negative values become 1.
    m_nPaletteRows = nPaletteRows < 1 ? 1 : nPaletteRows;
}

// ---- HMENU round trip ----------------------------------------------------------------------------

void CQVTPToolbarMenuButton::CreateFromMenu(HMENU hMenu)
{
    // The old items go before the handle is tested, so a null or stale handle leaves the button
    // with an empty list.
    DeleteCommands();
    if (!::IsMenu(hMenu))
        return;
    // Asks for the ID, not the position, and lets a disabled item count as the default too.
    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        // Items are made from the button's own runtime class, so a derived button gets derived
        // items. A class that cannot be created dynamically yields NULL, and the entry is left
        // out.
        CQVTPToolbarMenuButton* pItem = static_cast<CQVTPToolbarMenuButton*>(GetRuntimeClass()->CreateObject());
        if (pItem == NULL)
            continue;
        pItem->m_nID = ::GetMenuItemID(hMenu, i);
        pItem->m_strText = MenuItemText(hMenu, i);
        // GetMenuItemID reports -1 for an entry that opens a sub-menu, so such an entry has no
        // command ID and is told apart by this value.
        if (pItem->m_nID == kSubMenu)
        {
            // The tear-off ID travels inside the item text; CreateMenu writes it there with
            // BuildMarkedText.
            if (g_pQVTPTearOffRegistry != NULL)
                pItem->SetTearOff(CQVTPTearOffRegistry::ParseMarkedText(pItem->m_strText));
            // Recurses into the sub-menu. The handle stays with the parent menu and is not
            // destroyed here.
            pItem->CreateFromMenu(::GetSubMenu(hMenu, i));
        }
        else if (pItem->m_nID != 0 && pItem->m_nID == uiDefault)
            pItem->m_bDefault = TRUE;
        // For a sub-menu GetMenuState puts the number of its items in the high byte. The flags
        // tested below all lie in the low byte, so the count does not disturb them.
        const UINT uiState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        MENUITEMINFO mii = {sizeof(MENUITEMINFO)};
        // The radio mark is a type flag, which has to be asked for separately; it matters only for
        // a checked item.
        mii.fMask = MIIM_FTYPE;
        ::GetMenuItemInfo(hMenu, i, TRUE, &mii);
        if (uiState & MF_MENUBREAK)
            pItem->m_nStyle |= StyleBreak;
        if (uiState & (MF_GRAYED | MF_DISABLED))
            pItem->m_nStyle |= StyleDisabled;
        if (uiState & MF_CHECKED)
        {
            pItem->m_nStyle |= StyleChecked;
            if (mii.fType & MFT_RADIOCHECK)
                pItem->m_bIsRadio = TRUE;
        }
        m_listCommands.AddTail(pItem);
    }
}

// Builds a new menu from the items and leaves the handle to the caller. A plain command without
// items gives NULL unless m_bAlwaysShowMenu is set, while an ID of 0 or kSubMenu gives an empty
// menu. A failure anywhere below also gives NULL, so a caller does not get half a menu.
HMENU CQVTPToolbarMenuButton::CreateMenu() const
{
    if (m_listCommands.IsEmpty() && m_nID != 0 && m_nID != kSubMenu && !m_bAlwaysShowMenu)
        return NULL;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return NULL;
    UINT uiDefault = 0;
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarMenuButton* pItem = static_cast<const CQVTPToolbarMenuButton*>(m_listCommands.GetNext(pos));
        UINT uiFlags = 0;
        if (pItem->m_nStyle & StyleBreak)
            uiFlags |= MF_MENUBREAK;
        if (pItem->m_nStyle & StyleDisabled)
            uiFlags |= MF_DISABLED;
        if (pItem->m_nStyle & StyleChecked)
            uiFlags |= MF_CHECKED;
        if (pItem->m_bIsRadio)
            uiFlags |= MFT_RADIOCHECK;
        if (pItem->m_uiTearOffBarID != 0)
            uiFlags |= MF_MENUBARBREAK;
        BOOL bAppended;
        if (pItem->m_nID == 0)
            bAppended = ::AppendMenu(hMenu, uiFlags | MF_SEPARATOR, 0, NULL);
        else if (pItem->m_nID == kSubMenu)
        {
            // A sub-menu belongs to this menu only once AppendMenu has succeeded. Until then it
            // must be destroyed by hand, as DestroyMenu on the parent would not reach it.
            HMENU hSubMenu = pItem->CreateMenu();
            // The mark goes into a copy, so the button's own text stays as it is.
            CString strText = pItem->m_strText;
            if (pItem->m_uiTearOffBarID != 0 && g_pQVTPTearOffRegistry != NULL)
                CQVTPTearOffRegistry::BuildMarkedText(pItem->m_uiTearOffBarID, strText);
            bAppended = hSubMenu != NULL && ::AppendMenu(hMenu, uiFlags | MF_POPUP, (UINT_PTR)hSubMenu, strText);
            if (!bAppended && hSubMenu != NULL)
                ::DestroyMenu(hSubMenu);
        }
        else
            bAppended = ::AppendMenu(hMenu, uiFlags | MF_STRING, pItem->m_nID, pItem->m_strText);
        // One entry that cannot be added gives up the whole menu; DestroyMenu also takes the
        // sub-menus already attached.
        if (!bAppended)
        {
            ::DestroyMenu(hMenu);
            return NULL;
        }
        // If several items are marked as default, the last one wins. It is set after the loop,
        // when the item it names is in the menu.
        if (pItem->m_bDefault)
            uiDefault = pItem->m_nID;
    }
    if (uiDefault != 0)
        ::SetMenuDefaultItem(hMenu, uiDefault, FALSE);
    return hMenu;
}

// ---- archive and copies ----------------------------------------------------------------------------

void CQVTPToolbarMenuButton::Serialize(CArchive& ar)
{
    CQVTPToolbarButton::Serialize(ar);
    // Written and read on the same condition: a state this build wrote always reads back.
    const BOOL bPalette = PaletteFieldsStored();
    if (ar.IsStoring())
    {
        // The order is tear-off ID, then the palette fields if stored, then the items. The loading
        // part below has to match it field by field.
        ar << (DWORD)m_uiTearOffBarID;
        if (bPalette)
            ar << m_bMenuPaletteMode << m_nPaletteRows;
        SerializeItems(ar, 0);
        return;
    }
    DWORD dwTearOff = 0;
    ar >> dwTearOff;
    if (bPalette)
    {
        int nRows = 1;
        ar >> m_bMenuPaletteMode >> nRows;
        // Holds a stored row count to the same lower limit as SetMenuPaletteMode.
        m_nPaletteRows = nRows < 1 ? 1 : nRows;
    }
    SerializeItems(ar, 0);
    // Goes through SetTearOff rather than assigning the member, so the registry learns of the
    // loaded ID.
    SetTearOff(dwTearOff);
}

void CQVTPToolbarMenuButton::SerializeItems(CArchive& ar, int /*nDepth*/)
{
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)m_listCommands.GetCount());
        for (POSITION pos = m_listCommands.GetHeadPosition(); pos != NULL;)
            ar.WriteObject(m_listCommands.GetNext(pos));
        return;
    }
    // Loading replaces the items, so the old ones go first instead of being mixed with the stored
    // ones.
    DeleteCommands();
    // Each level of a stored item list reads through here: stored data is outside input,
    // and a list nested without end would exhaust the stack.
    if (s_nLoadDepth >= MaxArchiveDepth)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The depth is a static count because each level is read by another button's Serialize. Its
    // destructor also runs when an exception leaves the method: if reading fails three levels
    // down, the count unwinds 3, 2, 1, 0. A plain decrement at the end would be skipped and leave
    // later loads less depth.
    struct DepthGuard
    {
        DepthGuard() { s_nLoadDepth++; }
        ~DepthGuard() { s_nLoadDepth--; }
    } guard;
    // The items are the button's own: never the button itself or an object read before.
    CQVTPOwnedObjectReader reader(ar, this);
    const DWORD_PTR nCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nCount; i++)
    {
        CObject* pObject = reader.Read(RUNTIME_CLASS(CQVTPToolbarMenuButton));
        // A stored null ends the load, since the code that walks the list uses its items without a
        // null test.
        if (pObject == NULL)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Each item joins the list as soon as it is read, so the button already owns it if a later
        // one throws.
        m_listCommands.AddTail(pObject);
    }
}

void CQVTPToolbarMenuButton::CopyFrom(const CQVTPToolbarButton& src)
{
    CQVTPToolbarButton::CopyFrom(src);
    const CQVTPToolbarMenuButton* pSrc = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, const_cast<CQVTPToolbarButton*>(&src));
    // A source of another kind gives only the base fields. The test for itself is needed because
    // DeleteCommands below would otherwise delete the list that is to be copied.
    if (pSrc == NULL || pSrc == this)
        return;
    m_bDefault = pSrc->m_bDefault;
    m_bAlwaysShowMenu = pSrc->m_bAlwaysShowMenu;
    m_bIsRadio = pSrc->m_bIsRadio;
    m_pWndMessage = pSrc->m_pWndMessage;
    m_bMenuPaletteMode = pSrc->m_bMenuPaletteMode;
    m_nPaletteRows = pSrc->m_nPaletteRows;
    m_bQuickCustomMode = pSrc->m_bQuickCustomMode;
    m_bShowAtRightSide = pSrc->m_bShowAtRightSide;
    // The open popup is left out of the copy: m_pPopupMenu stays with the source, whose button the
    // popup names as its parent.
    SetTearOff(pSrc->m_uiTearOffBarID);
    DeleteCommands();
    for (POSITION pos = pSrc->m_listCommands.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarMenuButton* pItem = static_cast<const CQVTPToolbarMenuButton*>(pSrc->m_listCommands.GetNext(pos));
        // Unlike in CreateFromMenu, the class comes from the item, so a tree of mixed classes
        // keeps them. CopyFrom then repeats this for the item's own list, which makes the copy
        // deep.
        CQVTPToolbarMenuButton* pCopy = static_cast<CQVTPToolbarMenuButton*>(pItem->GetRuntimeClass()->CreateObject());
        if (pCopy == NULL)
            continue;
        pCopy->CopyFrom(*pItem);
        m_listCommands.AddTail(pCopy);
    }
}

// Compares this level by command ID and item count, then hands each pair of items to their own
// CompareWith. Text, style and image are not looked at here.
BOOL CQVTPToolbarMenuButton::CompareWith(const CQVTPToolbarButton& other) const
{
    if (m_nID != other.m_nID)
        return FALSE;
    const CQVTPToolbarMenuButton* pOther = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, const_cast<CQVTPToolbarButton*>(&other));
    // Equal counts are what allows the loop below to step through both lists while testing only
    // one position.
    if (pOther == NULL || pOther->m_listCommands.GetCount() != m_listCommands.GetCount())
        return FALSE;
    POSITION posOther = pOther->m_listCommands.GetHeadPosition();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* pItem = static_cast<const CQVTPToolbarButton*>(m_listCommands.GetNext(pos));
        const CQVTPToolbarButton* pItemOther = static_cast<const CQVTPToolbarButton*>(pOther->m_listCommands.GetNext(posOther));
        if (!pItem->CompareWith(*pItemOther))
            return FALSE;
    }
    return TRUE;
}

void CQVTPToolbarMenuButton::ResetImage()
{
    CQVTPToolbarButton::ResetImage();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != NULL;)
        static_cast<CQVTPToolbarButton*>(m_listCommands.GetNext(pos))->ResetImage();
}

// ---- bar, size, accessibility ------------------------------------------------------------------------

void CQVTPToolbarMenuButton::SetParentBar(CWnd* pWndParent)
{
    CQVTPToolbarButton::SetParentBar(pWndParent);
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pWndParent);
    // A menu bar shows text only, with an arrow if the button has a nonzero ID and items. On
    // another bar the arrow is missing just for a plain command without items.
    if (pBar != NULL && pBar->IsMenuBar())
    {
        m_bText = TRUE;
        m_bImage = FALSE;
        m_bDrawDownArrow = (m_nID != 0 && !m_listCommands.IsEmpty());
    }
    else
        m_bDrawDownArrow = !(m_nID != 0 && m_nID != kSubMenu && m_listCommands.IsEmpty());
    m_bMenuMode = pWndParent != NULL && pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar));
    // Comes last because it overrides the choice above: a popup's bar can pass the toolbar test as
    // well, and its rows follow the menu rules.
    if (m_bMenuMode)
    {
        m_bText = TRUE;
        m_bImage = FALSE;
        m_bDrawDownArrow = (m_nID == 0 || m_nID == kSubMenu || !m_listCommands.IsEmpty());
    }
}

// Measures the button by letting the base class measure m_strText, which is swapped for the time
// of the call, and then adds room for the arrow and the margins. In a menu it also refreshes the
// shortcut in the text, and that text stays for DrawMenuItem to paint.
SIZE CQVTPToolbarMenuButton::CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz)
{
    m_bHorz = bHorz;
    if (!m_bVisible)
        return CSize(0, 0);
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    int nArrow = 0;
    if (m_bMenuMode)
        nArrow = bHorz ? sizeGlyph.cx : sizeGlyph.cy;
    else if (m_bDrawDownArrow)
        nArrow = (bHorz ? sizeGlyph.cx : sizeGlyph.cy) * (CQVTPToolBar::IsLargeIcons() ? 2 : 1);
    // Takes 2 pixels off in each case. A glyph 9 wide adds 7, or 16 with large icons, and a button
    // without an arrow ends up 2 smaller.
    nArrow -= 2;

    const CString strSaved = m_strText;
    // Cuts off the old shortcut and adds the current one, so a changed key assignment shows at the
    // next measuring. Command IDs from 0xF000 up to 0xF1EF are system commands, such as SC_CLOSE
    // at 0xF060, and keep the text they came with.
    if (m_bMenuMode && g_pQVTPKeyboardManager != NULL && (m_nID < 0xF000 || m_nID >= 0xF1F0))
    {
        const int iTab = m_strText.Find(_T('\t'));
        if (iTab >= 0)
            m_strText = m_strText.Left(iTab);
        CString strKey;
        if (FindShortcutKey(strKey))
            m_strText += _T("\t") + strKey;
    }
    CFont* pOldFont = NULL;
    if (m_nID == kLabel)
        pOldFont = pDC->SelectObject(&qvtpGlobalData.FontBold);
    // In a menu the shortcut is measured with the text: a tab counts as a gap.
    CString strMeasured = m_strText;
    strMeasured.Replace(_T("\t"), _T("    "));
    const CString strKeep = m_strText;
    m_strText = strMeasured;
    CSize size = CQVTPToolbarButton::CalcButtonSize(pDC, sizeDefault, bHorz);
    // In a menu the text with its new shortcut and its real tab is kept, as drawing splits at the
    // tab. Elsewhere the original text returns.
    m_strText = m_bMenuMode ? strKeep : strSaved;
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    // A drop-down list measures its own rows (its owner may size them), from the text alone:
    // a list row has neither image column nor arrow.
    if (CQVTPPopupMenuBar* pBar = ParentPopupBar())
        if (CQVTPDropDownList* pList = DYNAMIC_DOWNCAST(CQVTPDropDownList, pBar->GetPopupMenu()))
            return pList->OnGetItemSize(pDC, this, CSize(size.cx, pBar->GetRowHeight()));

    if (bHorz)
        size.cx += nArrow;
    else
        size.cy += nArrow;
    // The default width plus 6 makes room for the image column in front of the text.
    if (m_bMenuMode)
        size.cx += sizeDefault.cx + 6;
    else if (bHorz)
        size.cx += 2 * Theme()->GetMenuImageMargin();
    else
        size.cy += 2 * Theme()->GetMenuImageMargin();
    return size;
}

BOOL CQVTPToolbarMenuButton::FillAccData(CWnd* pParent, CQVTPAccessibilityData& data)
{
    CQVTPToolbarButton::FillAccData(pParent, data);
    data.m_nRole = ROLE_SYSTEM_MENUITEM;
    // Assigned, not combined, so what the base call put here is dropped; the checked and
    // unavailable states are worked out again from the style.
    data.m_nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
    if (m_nStyle & StyleChecked)
        data.m_nState |= STATE_SYSTEM_CHECKED;
    if (m_nStyle & StyleDisabled)
        data.m_nState |= STATE_SYSTEM_UNAVAILABLE;
    data.m_strDescription = _T("QVTPToolbarMenuButton");
    data.m_strDefaultAction = m_bMenuMode ? _T("Execute") : _T("Open");
    return TRUE;
}

void CQVTPToolbarMenuButton::SetRadio()
{
    m_bIsRadio = TRUE;
    if (m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL)
    {
        // Only the image column is repainted, widened on all sides by twice the margin, since the
        // radio dot is drawn there.
        CRect rect;
        GetImageRect(rect);
        rect.InflateRect(2 * Theme()->GetMenuImageMargin(), 2 * Theme()->GetMenuImageMargin());
        m_pWndParent->InvalidateRect(rect);
    }
}

BOOL CQVTPToolbarMenuButton::IsDroppedDown() const
{
    // The pointer alone is not enough: OpenPopupMenu sets it before the window exists.
    return m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL;
}

void CQVTPToolbarMenuButton::GetImageRect(CRect& rect) const
{
    rect = m_rect;
    // With a margin of 2 and an image 16 wide, the column runs from 2 to 20 pixels right of the
    // button's left edge. Top and bottom are those of the button's stored rectangle; DrawMenuItem
    // replaces them with those of the row it paints.
    rect.left += Theme()->GetMenuImageMargin();
    rect.right = rect.left + CQVTPToolBar::GetMenuImageSize().cx + Theme()->GetMenuImageMargin();
}

CQVTPPopupMenuBar* CQVTPToolbarMenuButton::ParentPopupBar() const
{
    return DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, m_pWndParent);
}

// ---- the popup ------------------------------------------------------------------------------------

CQVTPPopupMenu* CQVTPToolbarMenuButton::CreatePopupMenu()
{
    return new CQVTPPopupMenu;
}

// Creates the popup beside or below the button and returns TRUE once its window stands. It refuses
// while a popup is still linked, so a second call cannot replace the first one's pointer.
BOOL CQVTPToolbarMenuButton::OpenPopupMenu(CWnd* pWnd)
{
    if (m_pPopupMenu != NULL)
        return FALSE;
    if (pWnd == NULL)
        pWnd = m_pWndParent;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;

    // This handle is ours until CreateMenuWindow takes it; the returns before that call have to
    // destroy it.
    HMENU hMenu = CreateMenu();
    if (hMenu == NULL && !OpenPopupWithoutItems())
        return FALSE;
    CQVTPPopupMenu* pPopup = CreatePopupMenu();
    if (pPopup == NULL)
    {
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    if (pPopup->GetMenuBar()->GetCount() > 0 && hMenu != NULL)
    {
        ::DestroyMenu(hMenu); // a picker filled itself
        hMenu = NULL;
    }

    CRect rectParent = m_rect;
    CPoint point;
    int nDirection;
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pWnd);
    // From a menu row the popup opens at the side of the whole menu, 2 pixels above the row, and
    // on the left in a right-to-left window. A frame around menu images moves it out by 1 pixel.
    if (m_bMenuMode)
    {
        CRect rectBar;
        pWnd->GetClientRect(&rectBar);
        const int nExtra = Theme()->IsShowMenuImagesFrame() ? 1 : 0;
        const BOOL bRTL = (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        point = CPoint(bRTL ? rectBar.left - nExtra : rectBar.right + nExtra, rectParent.top - 2);
        nDirection = bRTL ? CQVTPPopupMenu::DropLeft : CQVTPPopupMenu::DropRight;
    }
    else if (pBar == NULL || pBar->IsHorizontal())
    {
        // Below the button the popup overlaps it by 1 pixel: a button whose bottom is 22 gives a
        // top of 21.
        if (m_bShowAtRightSide)
            point = CPoint(rectParent.right - 1, rectParent.top);
        else
            point = CPoint(pPopup->IsRightAlign() ? rectParent.right - 1 : rectParent.left, rectParent.bottom - 1);
        nDirection = CQVTPPopupMenu::DropBelow;
    }
    else
    {
        point = CPoint(rectParent.right, rectParent.top);
        nDirection = CQVTPPopupMenu::DropRight;
    }
    // The points above are in client coordinates of pWnd, while the popup is placed on the screen.
    pWnd->ClientToScreen(&point);

    // The links in both directions are set before the window is made. After a failure, the pointer
    // still being ours shows that the popup has not been detached in the meantime, and only then
    // may it be deleted here.
    m_pPopupMenu = pPopup;
    pPopup->SetParentButton(this);
    pPopup->SetDropDirection(nDirection);
    if (!pPopup->CreateMenuWindow(pWnd, point.x, point.y, hMenu, FALSE, FALSE))
    {
        // The popup owned the menu handle; an object without window is ours to delete.
        if (m_pPopupMenu == pPopup)
        {
            m_pPopupMenu = NULL;
            if (pPopup->GetSafeHwnd() == NULL)
                delete pPopup;
        }
        return FALSE;
    }
    OnAfterCreatePopup();
    // A message window set on the button wins. Otherwise the popup inherits the one of the menu it
    // opens from, so nested menus report to the same window.
    if (m_pWndMessage != NULL)
        pPopup->SetMessageWnd(m_pWndMessage);
    else if (CQVTPPopupMenu* pParentPopup = PopupOfBar(m_pWndParent))
        pPopup->SetMessageWnd(pParentPopup->GetMessageWnd());
    return TRUE;
}

// Opens the popup, or closes it if it is open. FALSE means that the button did not use the click
// and the caller may treat it as a command. bDelay asks for a delayed opening, which works only
// for a row in a popup menu.
BOOL CQVTPToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    m_bClickedOnMenu = FALSE;
    if (m_bDrawDownArrow && !bDelay && !m_bMenuMode)
    {
        if (m_nID != 0 && m_nID != kSubMenu && !m_bAlwaysShowMenu)
        {
            // A split button: its command part belongs to the toolbar.
            CPoint pt;
            ::GetCursorPos(&pt);
            if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
                pWnd->ScreenToClient(&pt);
            // The arrow rectangle dates from the last DrawButton call, so a button that has not
            // been painted yet has no arrow to hit.
            if (!m_rectArrow.PtInRect(pt))
                return FALSE;
        }
        m_bClickedOnMenu = TRUE;
    }
    // A plain command without arrow or items has nothing to open.
    if (!m_bDrawDownArrow && !m_bAlwaysShowMenu && m_nID != 0 && m_nID != kSubMenu && m_listCommands.IsEmpty())
        return FALSE;

    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, m_pWndParent);
    CQVTPPopupMenuBar* pMenuBar = ParentPopupBar();
    BOOL bHighlight = FALSE;
    if (m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL)
    {
        // Keeps the menus above open when the sub-menu goes away.
        m_pPopupMenu->m_bCloseParent = FALSE;
        m_pPopupMenu->DestroyWindow();
    }
    else if (bDelay && pMenuBar != NULL && !CQVTPToolBar::IsCustomizeMode())
    {
        pMenuBar->SetDelayedSubMenu(this, 1);
        bHighlight = TRUE;
    }
    else
    {
        // Closes a neighbour that is still open first, so that two popups of one bar do not stand
        // side by side.
        if (pBar != NULL)
            for (POSITION pos = pBar->GetAllButtons().GetHeadPosition(); pos != NULL;)
            {
                CQVTPToolbarButton* pOther = static_cast<CQVTPToolbarButton*>(pBar->GetAllButtons().GetNext(pos));
                if (pOther != this && pOther->IsDroppedDown())
                    pOther->OnCancelMode();
            }
        if (!OpenPopupMenu(pWnd))
            return FALSE;
        bHighlight = TRUE;
    }
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
    {
        const int iIndex = pBar->ButtonToIndex(this);
        if (bHighlight && pMenuBar != NULL && iIndex >= 0 && pBar->GetHighlightedIndex() != iIndex)
            pMenuBar->SetHotIndex(iIndex);
        // The area is widened by the shadow depth, so the strip around the button where a menu
        // shadow falls is painted again too.
        CRect rect = m_rect;
        rect.InflateRect(Theme()->MenuShadowDepth, Theme()->MenuShadowDepth);
        pBar->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    }
    return TRUE;
}

void CQVTPToolbarMenuButton::OnCancelMode()
{
    CQVTPPopupMenu* pPopup = m_pPopupMenu;
    if (pPopup != NULL && pPopup->GetSafeHwnd() != NULL && ::IsWindow(pPopup->GetSafeHwnd()))
    {
        // A popup that is running a command is left alone, and so is the link to it.
        if (pPopup->IsInCommand())
            return;
        CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
        // Sub-menus are closed before their parent: each row's OnCancelMode goes down its own
        // popup first.
        for (POSITION pos = pBar->GetAllButtons().GetHeadPosition(); pos != NULL;)
            static_cast<CQVTPToolbarButton*>(pBar->GetAllButtons().GetNext(pos))->OnCancelMode();
        pPopup->UpdateParentMenu();
        pPopup->m_bCloseParent = FALSE;
        pPopup->CloseMenu(FALSE);
    }
    // From here on OpenPopupMenu accepts a new call, as it refuses while this pointer is set.
    m_pPopupMenu = NULL;
    m_bToBeClosed = FALSE;
    if (m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL && !m_rect.IsRectEmpty())
    {
        CRect rect = m_rect;
        rect.InflateRect(Theme()->MenuShadowDepth, Theme()->MenuShadowDepth);
        m_pWndParent->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_FRAME);
    }
}

// Closes the sub-menus, then asks the popup itself with WM_CLOSE. Unlike OnCancelMode it does not
// clear m_pPopupMenu itself, and it returns TRUE even if nothing was open.
BOOL CQVTPToolbarMenuButton::ClosePopupMenu()
{
    if (m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL)
    {
        CQVTPPopupMenuBar* pBar = m_pPopupMenu->GetMenuBar();
        for (POSITION pos = pBar->GetAllButtons().GetHeadPosition(); pos != NULL;)
            static_cast<CQVTPToolbarButton*>(pBar->GetAllButtons().GetNext(pos))->OnCancelMode();
        m_pPopupMenu->SendMessage(WM_CLOSE);
    }
    return TRUE;
}

void CQVTPToolbarMenuButton::CloseParentMenus()
{
    CQVTPPopupMenu* pTop = PopupOfBar(m_pWndParent);
    // Climbs to the outermost popup of the chain, so the update starts from the menu that hangs on
    // the bar.
    while (pTop != NULL && pTop->GetParentPopupMenu() != NULL)
        pTop = pTop->GetParentPopupMenu();
    if (pTop != NULL)
        pTop->UpdateParentMenu();
}

// ---- drawing ----------------------------------------------------------------------------------------

void CQVTPToolbarMenuButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons)
{
    if (m_bMenuMode)
    {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
        return;
    }
    // Palette mode hides the checked look by clearing the bit while the base class draws. The
    // saved style has to be put back afterwards, or painting would uncheck the button.
    const UINT nSavedStyle = m_nStyle;
    if (m_bMenuPaletteMode)
        m_nStyle &= ~(UINT)StyleChecked;
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    CRect rectBody = rect;
    // Measured anew at each paint and kept, because OnClick tests the mouse against it.
    m_rectArrow.SetRectEmpty();
    if (m_bDrawDownArrow)
    {
        CSize extra;
        Theme()->GetButtonExtraBorder(extra);
        m_rectArrow = rect;
        if (bHorz)
        {
            // With a right edge of 40, a glyph 9 wide and an extra border of 4, the arrow part
            // starts at 29. The body ends there, so image and text stay clear of the arrow.
            m_rectArrow.left = m_rectArrow.right - sizeGlyph.cx - extra.cx / 2;
            rectBody.right = m_rectArrow.left;
        }
        else
        {
            m_rectArrow.top = m_rectArrow.bottom - sizeGlyph.cy - extra.cy / 2;
            rectBody.bottom = m_rectArrow.top;
        }
    }
    const BOOL bOpen = IsDroppedDown();
    const BOOL bPressed = bOpen || (m_nStyle & StylePressed) != 0;
    FillInterior(pDC, rect, bHighlight || bOpen);
    const BOOL bSaveDisableFill = m_bDisableFill;
    m_bDisableFill = TRUE; // the whole face is filled already
    // The base class is told to draw no border, since it knows only the body; the frame around
    // body and arrow together is drawn below.
    CQVTPToolbarButton::DrawButton(pDC, rectBody, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                                   bGrayDisabledButtons);
    m_bDisableFill = bSaveDisableFill;
    m_nStyle = nSavedStyle;

    // The same condition as in OnClick: the arrow is a separate part only if the rest of the
    // button is a command.
    const BOOL bSplit = m_nID != 0 && m_nID != kSubMenu && !m_bAlwaysShowMenu;
    if (m_bDrawDownArrow)
    {
        if (bSplit && (bHighlight || bPressed))
            Theme()->OnDrawMenuButtonBorder(pDC, this, m_rectArrow,
                                            bPressed ? CQVTPVisualManager::ButtonsIsPressed
                                                     : CQVTPVisualManager::ButtonsIsHighlighted);
        CRect rectGlyph = m_rectArrow;
        if (bPressed)
            rectGlyph.OffsetRect(1, 1);
        CQVTPMenuGlyphs::DrawCentered(pDC, bHorz ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowRight, rectGlyph, Theme()->GetMenuItemImageState(this, bHighlight));
    }
    if (!bDrawBorder || bCustomizeMode)
        return;
    if (bPressed)
        // A split button stands hot as a whole, open or pressed: the press shows on its arrow
        // part, framed above.
        Theme()->OnDrawButtonBorder(pDC, this, rect,
                                    bSplit ? CQVTPVisualManager::ButtonsIsHighlighted
                                           : CQVTPVisualManager::ButtonsIsPressed);
    else if (bHighlight)
        Theme()->OnDrawButtonBorder(pDC, this, rect, CQVTPVisualManager::ButtonsIsHighlighted);
}

// Paints a row of a popup menu in layers: highlight, image column, text with shortcut, arrow. The
// order matters, as each layer is painted over the one before. The colours and fonts selected on
// the way are put back.
void CQVTPToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages,
                                          BOOL bCustomizeMode, BOOL bHighlight, BOOL bGrayDisabledButtons)
{
    CQVTPVisualManager* pTheme = Theme();
    // A label is a heading without image, shortcut or arrow, so it is finished here.
    // CalcButtonSize measures it in the same bold font.
    if (m_nID == kLabel)
    {
        const COLORREF clrText = pTheme->OnDrawMenuLabel(pDC, rect);
        CFont* pOld = pDC->SelectObject(&qvtpGlobalData.FontBold);
        CRect rectText = rect;
        rectText.DeflateRect(3, 0, 1, 0);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        pDC->DrawText(StripMnemonics(m_strText), rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SetTextColor(clrOld);
        pDC->SelectObject(pOld);
        return;
    }
    // In customize mode grey means that the command cannot be customized, whatever its current
    // state is.
    const BOOL bDisabled = bCustomizeMode ? !IsCustomizableCommand() : (m_nStyle & StyleDisabled) != 0;
    const int nMargin = pTheme->GetMenuImageMargin();
    CRect rectImage;
    GetImageRect(rectImage);
    rectImage.top = rect.top;
    rectImage.bottom = rect.bottom;

    if (bHighlight)
    {
        // Some themes light the row from edge to edge; the others light only the part behind the
        // text.
        if (pTheme->IsHighlightWholeMenuItem())
            pTheme->OnFillMenuImageRect(pDC, this, rect, CQVTPVisualManager::ButtonsIsHighlighted);
        else
        {
            FillInterior(pDC, rect, TRUE, TRUE);
            // The image column keeps the menu face; the text part is lit, as the text is drawn
            // in the highlighted text colour.
            CRect rectLit = rect;
            rectLit.left = rectImage.right + nMargin;
            if (!rectLit.IsRectEmpty())
                pTheme->OnFillMenuImageRect(pDC, this, rectLit, CQVTPVisualManager::ButtonsIsHighlighted);
        }
    }
    COLORREF clrText = bHighlight ? pTheme->GetHighlightedMenuItemTextColor(this)
                                  : pTheme->GetMenuItemTextColor(this, FALSE, bDisabled);
    if (bDisabled)
        clrText = pTheme->GetMenuItemTextColor(this, bHighlight, TRUE);

    // The image column: the command's image, else a check mark or radio dot when checked.
    const BOOL bChecked = (m_nStyle & StyleChecked) != 0;
    CQVTPCommandManager* pCommands = CQVTPCommandManager::GetInstance();
    int iImage = GetImage();
    // An image of the button's own comes first, then the one registered for the command.
    if (iImage < 0 && m_nID != 0 && m_nID != kSubMenu)
        iImage = pCommands->GetCmdImage(m_nID, FALSE);
    // These commands lose even an image of their own, and the frame is not asked for one either.
    // If checked, they still get their check mark.
    const BOOL bWithoutImage = pCommands->IsMenuItemWithoutImage(m_nID) || m_nID == 17020 || m_nID == 17021;
    if (bWithoutImage)
        iImage = -1;
    BOOL bImageDrawn = FALSE;
    // The index may come from the command manager, so it is held against the size of the strip in
    // hand.
    if (iImage >= 0 && pImages != NULL && pImages->GetCount() > iImage)
    {
        const CSize sizeImage = pImages->GetImageSize();
        const int x = rectImage.left + (rectImage.Width() - sizeImage.cx) / 2;
        const int y = rectImage.top + (rectImage.Height() - sizeImage.cy) / 2;
        // With an image in the column there is no room for a check mark, so a checked row shows a
        // pressed face behind its image.
        if (bChecked && !pTheme->IsMenuFlatLook())
            pTheme->OnFillMenuImageRect(pDC, this, rectImage, CQVTPVisualManager::ButtonsIsPressed);
        const BOOL bGray = (bDisabled && bGrayDisabledButtons) || pTheme->IsAutoGrayscaleImages();
        const BOOL bRaised = bHighlight && !bCustomizeMode && pTheme->ImageShadows &&
                             !qvtpGlobalData.InHighContrast() && (m_nStyle & (StyleChecked | StyleDisabled)) == 0;
        // The lifted look takes two passes: one copy a pixel down and right, then the image itself
        // a pixel up and left, which puts them 2 pixels apart.
        if (bRaised)
        {
            pImages->Draw(pDC, x + 1, y + 1, iImage, FALSE, FALSE, FALSE, TRUE);
            pImages->Draw(pDC, x - 1, y - 1, iImage);
        }
        else
            pImages->Draw(pDC, x, y, iImage, FALSE, bGray);
        bImageDrawn = TRUE;
    }
    // A row without an image of its own asks the frame (whose ribbon may have one).
    if (!bImageDrawn && iImage < 0 && !bWithoutImage && m_nID != 0 && m_nID != kSubMenu && m_pWndParent != NULL)
    {
        if (CFrameWnd* pFrame = m_pWndParent->GetTopLevelFrame())
            bImageDrawn = CQVTPFrameImpl::FrameDrawMenuImage(pFrame, pDC, this, rectImage);
    }
    if (bChecked && !bImageDrawn)
        pTheme->OnDrawMenuCheck(pDC, this, rectImage, bHighlight, m_bIsRadio);

    // Text, with the shortcut after the tab right-aligned.
    CRect rectText = rect;
    rectText.left = rectImage.right + nMargin + 3;
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    // The arrow's width is kept free in rows without a sub-menu too, so the shortcuts of all rows
    // end at the same edge.
    rectText.right -= sizeGlyph.cx + 3;
    CFont* pOldFont = m_bDefault ? pDC->SelectObject(&qvtpGlobalData.FontBold) : NULL;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CString strText = m_strText, strShortcut;
    // The part behind the tab was put there by CalcButtonSize, which also measured a gap of four
    // blanks; both parts can therefore share one rectangle without meeting.
    const int iTab = strText.Find(_T('\t'));
    if (iTab >= 0)
    {
        strShortcut = strText.Mid(iTab + 1);
        strText = strText.Left(iTab);
    }
    // The underlines of the access keys stay hidden until the cues are switched on, but customize
    // mode shows them.
    UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    if (!qvtpGlobalData.ShowKeyboardCues && !CQVTPToolBar::IsCustomizeMode())
        uiFormat |= DT_HIDEPREFIX;
    pDC->DrawText(strText, rectText, uiFormat);
    if (!strShortcut.IsEmpty())
        pDC->DrawText(strShortcut, rectText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);

    // A sub-menu row ends with the right arrow.
    if (m_nID == kSubMenu || !m_listCommands.IsEmpty())
    {
        CRect rectArrow = rect;
        rectArrow.left = rectArrow.right - sizeGlyph.cx - 2;
        const BOOL bRTL = m_pWndParent != NULL && (m_pWndParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CQVTPMenuGlyphs::DrawCentered(pDC, bRTL ? CQVTPMenuGlyphs::IdArrowLeft : CQVTPMenuGlyphs::IdArrowRight, rectArrow, pTheme->GetMenuItemImageState(this, bHighlight));
    }
}

// ---- show-all row -----------------------------------------------------------------------------------

SIZE CQVTPShowAllButton::CalcButtonSize(CDC* /*pDC*/, CSize sizeDefault, BOOL /*bHorz*/)
{
    // Asks for a width of just 50, as the row shows no text; the theme sets the height.
    return CSize(50, Theme()->GetShowAllMenuItemsButtonHeight(sizeDefault.cy));
}

// A real click expands the menu at once. A delayed one only starts the wait, and only if the
// setting allows it. Without a popup bar around the row there is nothing to expand, and the result
// is FALSE.
BOOL CQVTPShowAllButton::OnClick(CWnd* /*pWnd*/, BOOL bDelay)
{
    CQVTPPopupMenuBar* pBar = ParentPopupBar();
    if (pBar == NULL)
        return FALSE;
    if (!bDelay)
    {
        if (CQVTPPopupMenu* pPopup = pBar->GetPopupMenu())
            pPopup->ShowAllCommands();
        return TRUE;
    }
    if (CQVTPToolBar::Statics().ShowAllMenusAfterDelay)
        pBar->SetDelayedSubMenu(this, 2);
    return TRUE;
}

BOOL CQVTPShowAllButton::OpenPopupMenu(CWnd* pWnd)
{
    // Opening this row means expanding the menu it stands in, so no popup is created and
    // m_pPopupMenu stays unset here.
    return OnClick(pWnd, FALSE);
}

void CQVTPShowAllButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* /*pImages*/, BOOL /*bHorz*/,
                                    BOOL /*bCustomizeMode*/, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                    BOOL /*bGrayDisabledButtons*/)
{
    FillInterior(pDC, rect, bHighlight);
    CRect rectChevron = rect;
    rectChevron.DeflateRect(1, 1);
    // A checked row counts as pressed. The arrow face prefers the highlight over the press, while
    // the border below prefers the press, so a row that is both gets a lit face in a pressed
    // frame.
    const BOOL bPressed = (m_nStyle & (StylePressed | StyleChecked)) != 0;
    const int state = bHighlight ? CQVTPVisualManager::ButtonsIsHighlighted
                                 : (bPressed ? CQVTPVisualManager::ButtonsIsPressed : CQVTPVisualManager::ButtonsIsRegular);
    Theme()->OnDrawShowAllMenuItems(pDC, rectChevron, state);
    if (bPressed)
        Theme()->OnDrawButtonBorder(pDC, this, rect, CQVTPVisualManager::ButtonsIsPressed);
    else if (bHighlight)
        Theme()->OnDrawButtonBorder(pDC, this, rect, CQVTPVisualManager::ButtonsIsHighlighted);
}

CString CQVTPShowAllButton::GetToolTipText()
{
    // Only describes the key Ctrl+Down for the tip; nothing is registered here.
    ACCEL accel = {FVIRTKEY | FCONTROL, VK_DOWN, 0};
    CString strKey;
    CQVTPKeyHelper(&accel).Format(strKey);
    CString strFormat;
    // If the string is missing, the tip is the name of the key alone. A loaded text has to contain
    // one %s for it.
    if (!strFormat.LoadString(kStringShowAllTip))
        strFormat = _T("%s");
    CString strTip;
    strTip.Format(strFormat, (LPCTSTR)strKey);
    return strTip;
}

BOOL CQVTPShowAllButton::FillToolTipInfo(CWnd* /*pParent*/, TOOLINFO* pTI)
{
    if (pTI == NULL)
        return FALSE;
    const CString strTip = GetToolTipText();
    // One more for the closing zero: a tip of 10 characters needs 11, which is 22 bytes in a
    // Unicode build.
    const size_t nChars = (size_t)strTip.GetLength() + 1;
    LPTSTR pszCopy = (LPTSTR)malloc(nChars * sizeof(TCHAR));
    if (pszCopy == NULL)
        return FALSE;
    memcpy(pszCopy, (LPCTSTR)strTip, nChars * sizeof(TCHAR));
    // The copy now belongs to whoever receives the structure and has to be released with free, as
    // MFC does with tool tip text. The failures above return before the structure is touched.
    pTI->lpszText = pszCopy;
    pTI->uFlags = 0;
    return TRUE;
}
