// The base ribbon element: states, layout modes, texts, copies, command routing and the
// separator.
#include "QVTPRibbonElements.h"
#include "QVTPRibbonPanelMenu.h"

#include "QVTPGridCtrl.h"

#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonSupport.h"
#include "QVTPToolBar.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"

namespace
{
// Both 0 and (UINT)-1 count as "no command". Callers rely on this before they load a string
// resource, list the element or send WM_COMMAND for the id.
BOOL IsNoCommand(UINT nID)
{
    return nID == 0 || nID == (UINT)-1;
}

// True for a single user tool as well as for the entry command that stands for the whole tools
// list. Without a user-tools manager no id counts as one.
BOOL IsUserToolsId(UINT nID)
{
    return g_pQVTPUserToolsManager != NULL &&
           (g_pQVTPUserToolsManager->IsUserToolCmd(nID) || g_pQVTPUserToolsManager->GetToolsEntryCmd() == nID);
}

// RDW_UPDATENOW paints before the call returns, so callers must have stored the new state already.
// An empty rectangle means the element has no place on the window, and nothing is painted.
void RedrawRectIn(CWnd* pWnd, const CRect& rect)
{
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && !rect.IsRectEmpty())
        pWnd->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
} // namespace

CQVTPBaseRibbonElement::CQVTPBaseRibbonElement()
{
}

CQVTPBaseRibbonElement::~CQVTPBaseRibbonElement()
{
    // The IsWindow test covers a menu whose window is already gone while the pointer is still held
    // here.
    if (m_pPopupMenu != NULL && ::IsWindow(m_pPopupMenu->GetSafeHwnd()))
    {
        // The menu must not call back into an element that is going away.
        m_pPopupMenu->SetParentRibbonElement(NULL);
        m_pPopupMenu->CloseMenu();
    }
    m_pPopupMenu = NULL;
}

// ---- parents ------------------------------------------------------------------------------

CQVTPRibbonBar* CQVTPBaseRibbonElement::GetRibbonBar() const
{
    // A bar set directly on the element wins over the one reached through its category. The result
    // can be NULL for an element that has neither, so callers test it.
    if (m_pRibbonBar != NULL)
        return m_pRibbonBar;
    if (m_pParentCategory != NULL)
        return m_pParentCategory->GetParentRibbonBar();
    return NULL;
}

BOOL CQVTPBaseRibbonElement::IsInMenuStylePanel() const
{
    // The element's own flag is enough. Otherwise the answer follows the panel behind the popup
    // menu bar, and can change when that panel enters or leaves menu mode.
    if (m_bIsInMenuStylePanel)
        return TRUE;
    return m_pParentMenuBar != NULL && m_pParentMenuBar->GetPanel() != NULL &&
           m_pParentMenuBar->GetPanel()->IsMenuMode();
}

void CQVTPBaseRibbonElement::SetParentRibbonBar(CQVTPRibbonBar* pBar)
{
    m_pRibbonBar = pBar;
    // Worked out again on each call, so detaching the element with NULL also clears the status-bar
    // flag.
    m_bIsOnStatusBar = pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPRibbonStatusBar));
}

void CQVTPBaseRibbonElement::SetOriginal(CQVTPBaseRibbonElement* pOriginal)
{
    // Always the first element of the chain, so that a copy of a copy runs the real command.
    while (pOriginal != NULL && pOriginal->m_pOriginal != NULL)
        pOriginal = pOriginal->m_pOriginal;
    // If C is a copy of B and B a copy of A, passing B stores A. NULL breaks the link. The chain
    // has to end in an element without an original, or the walk above does not finish.
    m_pOriginal = pOriginal;
}

CWnd* CQVTPBaseRibbonElement::GetHostWnd() const
{
    // The window whose client coordinates m_rect is measured in. The popup menu bar comes first,
    // because an element shown in a popup may still reach a ribbon bar through its category.
    if (m_pParentMenuBar != NULL)
        return m_pParentMenuBar;
    if (m_pRibbonBar != NULL)
        return (CWnd*)m_pRibbonBar;
    return (CWnd*)GetRibbonBar();
}

CWnd* CQVTPBaseRibbonElement::GetCommandTarget() const
{
    // An explicitly set target overrides the default, which is the parent window of the ribbon
    // bar. NULL comes back while the bar has no window, and NotifyCommand then sends nothing.
    if (m_pCommandTarget != NULL)
        return m_pCommandTarget;
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    return pBar->GetParent();
}

// ---- texts --------------------------------------------------------------------------------

CString CQVTPBaseRibbonElement::ResolvePrefixes(const CString& strText)
{
    // A placeholder no label contains keeps "&&" apart from the single prefixes.
    const LPCTSTR kPlaceholder = _T("\x01\x02\x01");
    // The order of the three steps matters: "Save && E&xit" first has its "&&" hidden, then loses
    // the single "&", and ends as "Save & Exit". Removing the prefixes first would delete the
    // literal ampersand as well.
    CString str = strText;
    str.Replace(_T("&&"), kPlaceholder);
    str.Remove(_T('&'));
    str.Replace(kPlaceholder, _T("&"));
    return str;
}

// Splits a label at its first line break into text and key-tip keys: "Open\nO" gives the text
// "Open" and the keys "O". Without a line break the keys set earlier stay as they are. NULL
// empties the text.
void CQVTPBaseRibbonElement::SetLabel(LPCTSTR lpszLabel)
{
    m_strText = lpszLabel != NULL ? lpszLabel : _T("");
    const int nNewLine = m_strText.Find(_T('\n'));
    if (nNewLine >= 0)
    {
        // The keys must be taken before the next statement cuts them off the text.
        m_strKeys = m_strText.Mid(nNewLine + 1);
        m_strText = m_strText.Left(nNewLine);
    }
    m_strText.Trim();
}

void CQVTPBaseRibbonElement::ApplySavedState(const CQVTPRibbonSavedState& state)
{
    // Going through SetLabel means that a saved label with a line break also replaces the key-tip
    // keys, while one without it leaves them alone.
    SetLabel(state.m_strLabel);
    m_nSavedStateFlags = state.m_nFlags;
}

BOOL CQVTPBaseRibbonElement::AddToMenuBar(CQVTPRibbonPanelMenuBar* pMenuBar)
{
    if (pMenuBar == NULL)
        return FALSE;
    // The element itself is handed over, not a copy. Callers that need the ribbon's own element to
    // stay where it is have to pass a copy made with CreateCopy.
    pMenuBar->AddElement(this);
    return TRUE;
}

void CQVTPBaseRibbonElement::SetKeyTipKeys(LPCTSTR lpszKeys, LPCTSTR lpszMenuKeys)
{
    // Both key strings are replaced together, so a NULL argument clears that string instead of
    // keeping its old value.
    m_strKeys = lpszKeys != NULL ? lpszKeys : _T("");
    m_strMenuKeys = lpszMenuKeys != NULL ? lpszMenuKeys : _T("");
}

CString CQVTPBaseRibbonElement::GetToolTipWithShortcut() const
{
    // While the element's menu is open it offers no tooltip.
    if (m_bIsDroppedDown)
        return CString();
    CString str = m_strToolTip;
    // Only an element that stands in for another one falls back to its label here. One without an
    // original keeps an empty tooltip at this point and may still get its label further down, if a
    // shortcut is found.
    if (str.IsEmpty() && m_pOriginal != NULL)
        str = ResolvePrefixes(m_strText);
    if (!m_bShortcutInToolTip || m_nID == 0 || (int)m_nID == -1)
        return str;

    // The command's key from the accelerators of the frame that shows the element, else
    // from its active frame (a document's own table).
    CWnd* pHost = GetHostWnd();
    // The frame lookup below needs a real window inside an owner frame. Without one the text is
    // returned without a shortcut.
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL || QVTPFindOwnerFrame(pHost) == NULL)
        return str;
    CFrameWnd* pFrame = pHost->GetTopLevelFrame();
    if (pFrame == NULL)
        return str;
    CString strKey;
    BOOL bFound = CQVTPKeyboardManager::FindKeysForCommand(m_nID, strKey, pFrame, FALSE);
    if (!bFound)
    {
        // In an MDI application GetActiveFrame gives the active child frame; otherwise it gives
        // the frame itself, and the comparison with pFrame then avoids searching the same table
        // twice.
        CFrameWnd* pActive = pFrame->GetActiveFrame();
        bFound = pActive != NULL && pActive != pFrame && CQVTPKeyboardManager::FindKeysForCommand(m_nID, strKey, pActive, FALSE);
    }
    if (bFound && !strKey.IsEmpty())
    {
        // The key follows a name: without tooltip text the element's label names it.
        if (str.IsEmpty())
            str = ResolvePrefixes(m_strText);
        // A tooltip "Save" with the key "Ctrl+S" becomes "Save (Ctrl+S)". If there is neither
        // tooltip nor label, the key is not shown on its own.
        if (!str.IsEmpty())
            str += _T(" (") + strKey + _T(")");
    }
    return str;
}

// Fills tooltip and description from the string resource that has the command's id. It does so
// only for elements marked as taking their text from resources.
void CQVTPBaseRibbonElement::LoadTextFromResource()
{
    if (!m_bTextFromResource || IsNoCommand(m_nID))
        return;
    CString str;
    if (!str.LoadString(m_nID))
        return;
    // The old texts are cleared only after the string was loaded, so a command without a string
    // resource keeps the texts it was given.
    m_strToolTip.Empty();
    m_strDescription.Empty();
    if (str.IsEmpty())
        return;
    // The usual MFC prompt format puts the description first: "Opens a file\nOpen" gives the
    // description "Opens a file" and the tooltip "Open". A string without a line break is all
    // description and leaves the tooltip empty.
    const int nNewLine = str.Find(_T('\n'));
    if (nNewLine < 0)
        m_strDescription = str;
    else
    {
        m_strDescription = str.Left(nNewLine);
        m_strToolTip = ResolvePrefixes(str.Mid(nNewLine + 1));
    }
}

// ---- layout modes ---------------------------------------------------------------------------

void CQVTPBaseRibbonElement::ShrinkOneStep(BOOL bShrink)
{
    // Shrinking goes from large to intermediate to compact, one mode for each call. Both flags
    // being FALSE means large, and at most one of them is set at a time.
    if (bShrink)
    {
        if (m_bIntermediateMode)
        {
            // Compact mode shows just the small image, so an element without one stays
            // intermediate however often it is asked to shrink.
            if (HasSmallImage())
            {
                m_bIntermediateMode = FALSE;
                m_bCompactMode = TRUE;
            }
        }
        else if (!m_bCompactMode && HasLabel())
            m_bIntermediateMode = TRUE;
        return;
    }
    // Growing acts on a compact element only: it becomes intermediate if it has a label, otherwise
    // large. An intermediate element is left as it is; ResetLayoutMode is what returns it to its
    // starting mode.
    if (m_bCompactMode)
    {
        m_bCompactMode = FALSE;
        m_bIntermediateMode = HasLabel();
    }
}

BOOL CQVTPBaseRibbonElement::CanShrink() const
{
    // Apart from the always-large test this mirrors the conditions in ShrinkOneStep, which does
    // not check IsAlwaysLarge itself. A change to the steps there has to be repeated here, or a
    // layout loop could wait for a step that never comes.
    if (IsAlwaysLarge() || m_bCompactMode)
        return FALSE;
    return m_bIntermediateMode ? HasSmallImage() : HasLabel();
}

CSize CQVTPBaseRibbonElement::GetCurrentModeSize(CDC* pDC)
{
    // Commands the application forbids, and the user-tools placeholder, take no room.
    if (!CQVTPToolBar::IsCommandPermitted(m_nID) ||
        (g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->GetToolsEntryCmd() == m_nID))
        return CSize(0, 0);
    // With neither flag set the element is measured in large mode, the same convention that
    // ResetLayoutMode and ShrinkOneStep use.
    if (m_bIntermediateMode)
        return GetIntermediateSize(pDC);
    if (m_bCompactMode)
        return GetCompactSize(pDC);
    return GetLargeModeSize(pDC);
}

BOOL CQVTPBaseRibbonElement::ResetLayoutMode(BOOL bForceSmall)
{
    // Clearing both flags first makes large the default. Each branch below sets at most one flag,
    // and FALSE tells the caller that the element has nothing to show in the requested layout.
    m_bCompactMode = m_bIntermediateMode = FALSE;
    // Members of a group never start large, even without bForceSmall: the small image is preferred
    // and the label is the substitute.
    if (m_pParentGroup != NULL || bForceSmall)
    {
        if (HasSmallImage())
            m_bCompactMode = TRUE;
        else if (HasLabel())
            m_bIntermediateMode = TRUE;
        else
            return FALSE;
        return TRUE;
    }
    // Both flags stay clear here, which is how large mode is expressed.
    if (HasLargeImage())
        return TRUE;
    if (HasLabel())
    {
        m_bIntermediateMode = TRUE;
        return TRUE;
    }
    return FALSE;
}

void CQVTPBaseRibbonElement::OnAfterChangeRect(CDC* /*pDC*/)
{
    // Texts are loaded late, when the element gets its place. A tooltip that is already set
    // prevents the load, so the resource string does not overwrite it.
    if (m_strToolTip.IsEmpty())
        LoadTextFromResource();
}

BOOL CQVTPBaseRibbonElement::CanAddToQuickAccess() const
{
    // Neither an element without a command nor anything belonging to the user tools can be put on
    // the quick access toolbar.
    if (IsNoCommand(m_nID) || IsUserToolsId(m_nID))
        return FALSE;
    return !CQVTPToolBar::IsStandardCommand(m_nID);
}

BOOL CQVTPBaseRibbonElement::StretchToHeight(CDC* /*pDC*/, int nHeight)
{
    // Only a large element stretches. The top edge stays put: with top 4 and height 66 the bottom
    // becomes 70. FALSE means the rectangle was not touched.
    if (!IsLargeMode() || !CanStretch())
        return FALSE;
    m_rect.bottom = m_rect.top + nHeight;
    return TRUE;
}

int CQVTPBaseRibbonElement::GetMenuTextOffset() const
{
    // Reserves the width of one menu glyph before the text.
    return CQVTPMenuGlyphs::Size().cx;
}

// ---- copies -------------------------------------------------------------------------------

void CQVTPBaseRibbonElement::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    // Copies what describes the command, not where or how it is shown at the moment. The
    // rectangle, the ribbon bar, the popup menu bar, the open menu, the original and the
    // highlighted, pressed or disabled state are left out, so whoever places the copy has to set
    // them. A new descriptive field must be added here to survive copying.
    m_nID = src.m_nID;
    m_dwData = src.m_dwData;
    m_sizePadding = src.m_sizePadding;
    m_bIsDuplicate = src.m_bIsDuplicate;
    m_nSavedStateFlags = src.m_nSavedStateFlags;
    m_nCopiedC = src.m_nCopiedC;
    m_bTextBesideImage = src.m_bTextBesideImage;
    m_strText = src.m_strText;
    m_strKeys = src.m_strKeys;
    m_strMenuKeys = src.m_strMenuKeys;
    m_pParentCategory = src.m_pParentCategory;
    m_pParentGroup = src.m_pParentGroup;
    m_strToolTip = src.m_strToolTip;
    m_strDescription = src.m_strDescription;
    m_bIsMenuCopy = src.m_bIsMenuCopy;
    m_nCopiedA = src.m_nCopiedA;
    m_bMenuGutter = src.m_bMenuGutter;
    m_bIsRadio = src.m_bIsRadio;
    m_bIsAlwaysLarge = src.m_bIsAlwaysLarge;
    m_nCopiedB = src.m_nCopiedB;
    m_bTextFromResource = src.m_bTextFromResource;
    m_bShortcutInToolTip = src.m_bShortcutInToolTip;
    m_bIsDefaultItemMode = src.m_bIsDefaultItemMode;
    m_pCommandTarget = src.m_pCommandTarget;
    // A window-list item keeps its check (the active window); other checks come from the
    // next command-UI update.
    if (m_nID >= kActivateWindowCmd)
        m_nChecked = src.m_nChecked;
}

void CQVTPBaseRibbonElement::MergeFrom(const CQVTPBaseRibbonElement& src)
{
    // Fills gaps only: an id, data value or text that is already set wins over the one in src.
    // With the text "Copy" and no tooltip here, the label stays and the tooltip comes from src.
    if (m_nID == 0)
        m_nID = src.m_nID;
    if (m_dwData == 0)
        m_dwData = src.m_dwData;
    if (m_strText.IsEmpty())
        m_strText = src.m_strText;
    if (m_strKeys.IsEmpty())
        m_strKeys = src.m_strKeys;
    if (m_strToolTip.IsEmpty())
        m_strToolTip = src.m_strToolTip;
    if (m_strDescription.IsEmpty())
        m_strDescription = src.m_strDescription;
    // Unlike the fields above, the parents are always taken from src, even when they are already
    // set.
    m_pParentCategory = src.m_pParentCategory;
    m_pParentGroup = src.m_pParentGroup;
}

CQVTPBaseRibbonElement* CQVTPBaseRibbonElement::CreateEmpty() const
{
    // Builds an object of the element's real class through MFC runtime information. A derived
    // class therefore needs DECLARE_DYNCREATE and IMPLEMENT_DYNCREATE; without them CreateObject
    // gives NULL, and the copy functions return NULL too.
    return DYNAMIC_DOWNCAST(CQVTPBaseRibbonElement, GetRuntimeClass()->CreateObject());
}

CQVTPBaseRibbonElement* CQVTPBaseRibbonElement::CreateCopy()
{
    CQVTPBaseRibbonElement* pCopy = CreateSameCopy(*this);
    if (pCopy == NULL)
        return NULL;
    pCopy->SetOriginal(m_pOriginal != NULL ? m_pOriginal : this);
    // Set after the copying, because CopyFrom brings along the source's own value of this flag.
    pCopy->m_bIsMenuCopy = TRUE;
    return pCopy;
}

CQVTPBaseRibbonElement* CQVTPBaseRibbonElement::CreateSameCopy(const CQVTPBaseRibbonElement& src)
{
    CQVTPBaseRibbonElement* pCopy = src.CreateEmpty();
    if (pCopy != NULL)
        pCopy->CopyFrom(src);
    return pCopy;
}

// Unlike CreateCopy this does not link the new element to an original, so it sends its command
// itself.
CQVTPBaseRibbonElement* CQVTPBaseRibbonElement::CreateQuickAccessCopy()
{
    CQVTPBaseRibbonElement* pCopy = CreateSameCopy(*this);
    if (pCopy == NULL)
        return NULL;
    // Without a group, ResetLayoutMode treats the copy as an independent element and no longer
    // forces it to be small.
    pCopy->m_pParentGroup = NULL;
    pCopy->m_bMenuGutter = FALSE;
    // Label and tooltip stand in for each other, so that a button which had only one of them ends
    // up with both.
    if (pCopy->m_strText.IsEmpty())
        pCopy->SetLabel(pCopy->m_strToolTip);
    if (pCopy->m_strToolTip.IsEmpty())
        pCopy->m_strToolTip = m_strText;
    return pCopy;
}

void CQVTPBaseRibbonElement::CollectMatchingText(LPCTSTR lpszText, CObArray& arElements)
{
    if (IsNoCommand(m_nID) || lpszText == NULL)
        return;
    // Both sides are put in upper case, which makes the search ignore case. A hit in either the
    // label or the tooltip is enough.
    CString strFind = lpszText;
    strFind.MakeUpper();
    CString strLabel = m_strText;
    strLabel.MakeUpper();
    CString strTip = m_strToolTip;
    strTip.MakeUpper();
    // The array receives a pointer to this element, not a copy, so it is valid only as long as the
    // element lives.
    if (strLabel.Find(strFind) >= 0 || strTip.Find(strFind) >= 0)
        arElements.Add(this);
}

void CQVTPBaseRibbonElement::AddCommandToList(CList<UINT, UINT>& lstCommands)
{
    // An id used by several elements is entered once, at the place where it was first met.
    if (!IsNoCommand(m_nID) && lstCommands.Find(m_nID) == NULL)
        lstCommands.AddTail(m_nID);
}

// Commands a customisation list or grid offers.
static BOOL IsListableCommand(UINT nID)
{
    // The recent-file commands change with every file opened.
    const BOOL bRecentFile = nID >= 57616 && nID <= 57631;
    // The recent-file range covers sixteen ids, both ends included. AddToListBox and
    // AddToCommandGrid share this test, so both offer the same commands.
    return !IsNoCommand(nID) && !bRecentFile && CQVTPToolBar::IsCommandPermitted(nID) && !IsUserToolsId(nID);
}

int CQVTPBaseRibbonElement::AddToListBox(CListBox* pListBox, BOOL /*bDeep*/)
{
    if (pListBox == NULL || pListBox->GetSafeHwnd() == NULL || !IsListableCommand(m_nID))
        return -1;
    // Looks for an entry with the same command. An entry that has a menu does not count as a
    // duplicate, so the plain command can be listed beside it.
    for (int i = 0; i < pListBox->GetCount(); i++)
    {
        const CQVTPBaseRibbonElement* pListed = (const CQVTPBaseRibbonElement*)pListBox->GetItemDataPtr(i);
        // GetItemDataPtr reports an error as (void*)-1, which must be ruled out before the pointer
        // is used.
        if (pListed != NULL && pListed != (void*)-1 && pListed->m_nID == m_nID && !pListed->HasMenu())
            return -1;
    }
    // Loaded before the caption is chosen, since the tooltip is preferred over the label and may
    // still be missing.
    LoadTextFromResource();
    const int nIndex = pListBox->AddString(ResolvePrefixes(m_strToolTip.IsEmpty() ? m_strText : m_strToolTip));
    // AddString may place the entry in sorted order, so the returned index is the one to use. The
    // list keeps a bare pointer and must not be used after the element is gone.
    if (nIndex >= 0)
        pListBox->SetItemDataPtr(nIndex, this);
    return nIndex;
}

CQVTPGridRow* CQVTPBaseRibbonElement::AddToCommandGrid(CQVTPGridCtrl* pGrid, CQVTPGridRow* pParentRow)
{
    // NULL stands for "no row added": no grid, a separator, or a command that is not offered.
    if (pGrid == NULL || IsSeparator() || !IsListableCommand(m_nID))
        return NULL;
    // A command is listed once among the rows beside it.
    const int nCount = pParentRow != NULL ? pParentRow->GetSubRowCount() : pGrid->GetRowCount();
    for (int i = 0; i < nCount; i++)
    {
        const CQVTPGridRow* pRow = pParentRow != NULL ? pParentRow->GetSubRow(i) : pGrid->GetRow(i);
        // The grid keeps child rows in its own list too.
        if (pRow == NULL || (pParentRow == NULL && pRow->GetParent() != NULL))
            continue;
        // The row data is read back as an element pointer. Rows beside this one must therefore
        // hold either zero or a pointer to a live element.
        const CQVTPBaseRibbonElement* pListed = (const CQVTPBaseRibbonElement*)pRow->m_dwData;
        if (pListed != NULL && pListed->m_nID == m_nID)
            return NULL;
    }
    LoadTextFromResource();
    // A grid that has no columns yet still gets a row with one cell, so that there is a place for
    // the caption.
    CQVTPGridRow* pRow = pGrid->CreateRow(pGrid->GetColumnCount() > 0 ? pGrid->GetColumnCount() : 1);
    pRow->m_dwData = (DWORD_PTR)this;
    if (CQVTPGridItem* pItem = pRow->GetItem(0))
        pItem->SetValue(COleVariant(ResolvePrefixes(m_strToolTip.IsEmpty() ? m_strText : m_strToolTip)), FALSE);
    if (pParentRow != NULL)
    {
        // The parent is turned into a group row before it receives its first child.
        pParentRow->SetGroup(TRUE);
        pParentRow->AddSubRow(pRow, FALSE);
    }
    else
        pGrid->AddRow(pRow, FALSE);
    return pRow;
}

// ---- commands -------------------------------------------------------------------------------

BOOL CQVTPBaseRibbonElement::NotifyCommand(BOOL bPost)
{
    // A copy never sends the command itself; the original does, with its own id and target.
    // SetOriginal has already reduced the chain, so this takes one hop.
    if (m_pOriginal != NULL)
    {
        // A menu copy drops its highlight before the call is passed on. Nothing of the copy is
        // touched afterwards, which matters because the command may close the popup that holds it.
        if (m_bIsMenuCopy && (m_bIsHighlighted || m_bIsPressed || m_bIsFocused))
        {
            m_bIsHighlighted = m_bIsPressed = m_bIsFocused = FALSE;
            Redraw();
        }
        return m_pOriginal->NotifyCommand(bPost);
    }

    const UINT nID = GetNotifyCommandId();
    // An element that has a default sub-item does not run a command here, and the caller sees
    // FALSE.
    if (IsNoCommand(nID) || GetDefaultSubItem() != NULL)
        return FALSE;
    CWnd* pTarget = GetCommandTarget();
    if (pTarget == NULL)
        return FALSE;

    // The state is reset and painted before the command goes out, since a sent command may run for
    // a long time or destroy the element.
    m_bIsHighlighted = m_bIsFocused = m_bIsPressed = FALSE;
    Redraw();

    // For a window-list item m_dwData holds the handle of an MDI child. If that window is gone or
    // the frame is not an MDI frame, control falls through to the ordinary command below.
    if (nID == kActivateWindowCmd)
    {
        CWnd* pChild = CWnd::FromHandle((HWND)m_dwData);
        CQVTPRibbonBar* pBar = GetRibbonBar();
        CQVTPMDIFrameWnd* pFrame =
            pBar != NULL ? DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pBar->GetTopLevelFrame()) : NULL;
        if (m_dwData != 0 && ::IsWindow((HWND)m_dwData) && pFrame != NULL)
        {
            // GetWindowPlacement needs the length field set beforehand. A minimised child is
            // restored first, so that activation does not leave it as an icon.
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof(wp);
            if (pChild->GetWindowPlacement(&wp) && wp.showCmd == SW_SHOWMINIMIZED)
                pChild->ShowWindow(SW_RESTORE);
            ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pChild->GetSafeHwnd(), 0);
            return TRUE;
        }
    }

    // A user tool is started directly by its manager, and no WM_COMMAND is sent for it.
    if (g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->InvokeTool(nID))
        return TRUE;
    // Posting returns before the handler runs; sending waits for it. Callers that close windows
    // straight after the command should post.
    if (bPost)
        pTarget->PostMessage(WM_COMMAND, nID, 0);
    else
        pTarget->SendMessage(WM_COMMAND, nID, 0);
    return TRUE;
}

BOOL CQVTPBaseRibbonElement::OnKeyTipActivated(BOOL bIsMenuKey)
{
    if (IsDisabled())
        return FALSE;
    // An element with a rectangle is on view and just runs its command. The rest of the method
    // deals with an element that was never laid out.
    if (!m_rect.IsRectEmpty())
        return NotifyCommand(TRUE);

    // Without a rectangle the element lies in a collapsed panel, whose popup the panel opens.
    CQVTPRibbonPanel* pPanel = GetParentPanel();
    if (pPanel == NULL || !pPanel->IsVisible())
        return FALSE;
    if (HasMenu())
        return FALSE; // the collapsed panel's popup belongs to the panel's component

    // Taken before anything closes: destroying the menu bar's frame destroys this copy too.
    CQVTPRibbonPanelMenuBar* pMenuBar = m_pParentMenuBar;
    CQVTPRibbonBar* pBar = GetRibbonBar();
    CWnd* pTopFrame = pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar->GetTopLevelFrame() : NULL;
    // The raw handle is kept because IsWindow can still test it after the popup has been
    // destroyed.
    HWND hTopFrame = pTopFrame != NULL ? pTopFrame->GetSafeHwnd() : NULL;
    (void)bIsMenuKey;

    // An ordinary command is posted, so its handler runs only after the popup below is gone and
    // the focus is back on the frame. User tools and window activation take effect inside this
    // call.
    if (!NotifyCommand(TRUE))
        return TRUE;
    if (pMenuBar != NULL && pMenuBar->GetSafeHwnd() != NULL)
    {
        // The menu bar sits in a popup frame, and destroying that frame takes the menu bar and its
        // elements with it.
        CWnd* pOwnerFrame = pMenuBar->GetParent();
        if (pOwnerFrame != NULL)
            pOwnerFrame->DestroyWindow();
        // Nothing of the element is touched from here on.
        if (hTopFrame != NULL && ::IsWindow(hTopFrame))
            ::SetFocus(hTopFrame);
    }
    return TRUE;
}

void CQVTPBaseRibbonElement::OnUpdateCmdUI(CQVTPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHandler)
{
    // Elements without a command, ids from 0xF000 to 0xF1EF and window-list items take no part in
    // command updates and keep the state they have.
    if (pCmdUI == NULL || m_nID == 0 || (m_nID >= 0xF000 && m_nID <= 0xF1EF) || m_nID >= kActivateWindowCmd)
        return;
    // A user tool has no handler of its own and still runs.
    if (g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->IsUserToolCmd(m_nID))
        bDisableIfNoHandler = FALSE;
    // Enable, SetCheck, SetRadio and SetText act on m_pUpdated, so it has to point here while
    // DoUpdate runs the handlers. It is reset afterwards, and a later call on the same object then
    // changes no element.
    pCmdUI->m_pUpdated = this;
    pCmdUI->m_nID = m_nID;
    // The element's own command target, if set, is asked instead of the frame.
    CCmdTarget* pUpdateTarget = m_pCommandTarget != NULL ? (CCmdTarget*)m_pCommandTarget : (CCmdTarget*)pTarget;
    if (pUpdateTarget != NULL)
        pCmdUI->DoUpdate(pUpdateTarget, bDisableIfNoHandler);
    pCmdUI->m_pUpdated = NULL;
}

// ---- menus --------------------------------------------------------------------------------

void CQVTPBaseRibbonElement::SetDroppedDownMenu(CQVTPPopupMenu* pMenu)
{
    // Opening links the menu back to this element; closing reports index -1 to the bar's parent as
    // the highlighted list item.
    if (pMenu != NULL)
        pMenu->SetParentRibbonElement(this);
    else
        NotifyHighlightListItem(-1);
    m_pPopupMenu = pMenu;
    const BOOL bWasDroppedDown = m_bIsDroppedDown;
    m_bIsDroppedDown = pMenu != NULL;
    // Cleared before the redraw below, so that the button is painted in its resting state.
    if (pMenu == NULL)
        m_bIsPressed = m_bIsHighlighted = FALSE;
    if (bWasDroppedDown != m_bIsDroppedDown)
        Redraw();
    // Allows OnShowPopupMenu to notify the bar's parent again the next time.
    m_bMenuNotified = FALSE;
}

void CQVTPBaseRibbonElement::OnMenuClosed()
{
    // If the element lives in a popup, the popup's frame is asked to close as well. The redraw
    // comes first, because closing that frame may take the element with it.
    m_bIsDroppedDown = FALSE;
    Redraw();
    if (m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL && m_pParentMenuBar->GetParent() != NULL)
        m_pParentMenuBar->GetParent()->SendMessage(WM_CLOSE);
}

void CQVTPBaseRibbonElement::OnShowPopupMenu()
{
    // The parent is told once for each opening. The flag is reset by SetDroppedDownMenu and
    // ClosePopupMenu.
    if (m_bMenuNotified)
        return;
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->GetParent() == NULL)
        return;
    // Set before the message is sent: a handler that leads back here returns at once instead of
    // notifying a second time.
    m_bMenuNotified = TRUE;
    pBar->GetParent()->SendMessage(QVTM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU, 0, (LPARAM)this);
}

void CQVTPBaseRibbonElement::ClosePopupMenu()
{
    // A menu linked to a menu bar is not closed from here. Either way the element forgets the
    // menu, but m_bIsDroppedDown is left for SetDroppedDownMenu or OnMenuClosed to reset.
    if (m_pPopupMenu != NULL && ::IsWindow(m_pPopupMenu->GetSafeHwnd()) && m_pPopupMenu->GetMenuBarLink() == NULL)
        m_pPopupMenu->CloseMenu();
    m_pPopupMenu = NULL;
    m_bMenuNotified = FALSE;
}

// Returns the answer of the bar's parent window, or 0 when there is no window to ask. The message
// is sent, not posted, so the element pointer in it is valid while the handler runs.
LRESULT CQVTPBaseRibbonElement::NotifyHighlightListItem(int nIndex)
{
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->GetParent() == NULL)
        return 0;
    return pBar->GetParent()->SendMessage(QVTM_ON_HIGHLIGHT_RIBBON_LIST_ITEM, (WPARAM)nIndex, (LPARAM)this);
}

void CQVTPBaseRibbonElement::Redraw()
{
    RedrawRectIn(GetHostWnd(), m_rect);
}

// ---- painting -----------------------------------------------------------------------------

void CQVTPBaseRibbonElement::DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect)
{
    // The host paints the row's state; the text itself is always drawn enabled.
    const BOOL bDisabled = m_bIsDisabled;
    // The flag is cleared only for the time of drawing and put back at the end. An early return
    // added in between would leave a disabled element enabled.
    m_bIsDisabled = FALSE;
    if (m_bDrawDefaultImage)
    {
        CRect rectImage(rect.left, rect.top, rect.left + nTextOffset, rect.bottom);
        CQVTPVisualManager::GetInstance()->OnDrawIndicatorDot(pDC, rectImage, FALSE);
    }
    CRect rectText = rect;
    // With the row starting at 0 and an offset of 16, the text begins at 19: the offset plus a
    // margin of 3, which is also kept on the right. An ampersand in the text is drawn as it
    // stands.
    rectText.left += nTextOffset;
    rectText.DeflateRect(3, 0);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    m_bIsDisabled = bDisabled;
}

int CQVTPBaseRibbonElement::DrawLabelText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat,
                                          COLORREF clrText)
{
    if (qvtpGlobalData.IsDrawOnGlass)
    {
        // On the glass caption of a maximised frame the text is white.
        CQVTPRibbonBar* pBar = GetRibbonBar();
        CFrameWnd* pFrame = pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar->GetParentFrame() : NULL;
        const COLORREF clrGlass = pFrame != NULL && pFrame->IsZoomed() ? RGB(255, 255, 255) : clrText;
        CQVTPVisualManager::GetInstance()->DrawTextOnGlass(pDC, strText, rect, uiFormat, m_nGlowSize, clrGlass);
        // This is the height of a single line, whereas the ordinary path below returns what
        // DrawText measured.
        return pDC->GetTextExtent(strText).cy;
    }
    // A colour of -1 keeps the one already selected in the device context. The same value in
    // clrOld then means that there is nothing to restore.
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : (COLORREF)-1;
    CString str = strText;
    // Plain text loses its prefixes. Otherwise a bar item is drawn in capitals when the visual
    // manager hides the menu prefixes.
    if (m_bPlainText)
        str = ResolvePrefixes(str);
    else if (m_bIsBarItem && CQVTPVisualManager::GetInstance()->IsMenuTextPrefixHidden())
        str.MakeUpper();
    // The rectangle is passed by value, so a call with DT_CALCRECT gives the caller the height but
    // not the measured rectangle.
    const int nHeight = pDC->DrawText(str, rect, uiFormat);
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
    return nHeight;
}

// ---- accessibility --------------------------------------------------------------------------

BOOL CQVTPBaseRibbonElement::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (pData == NULL)
        return FALSE;
    // Everything is reset first, so values from an element described earlier in the same structure
    // do not remain.
    pData->Clear();
    if (IsSeparator())
    {
        pData->m_strName = m_strText.IsEmpty() ? CString(_T("Separator")) : m_strText;
        pData->m_nRole = ROLE_SYSTEM_SEPARATOR;
        pData->m_nState = 0;
    }
    else
    {
        // The label serves as the name and the tooltip replaces it if there is none.
        CString strName = m_strText.IsEmpty() ? m_strToolTip : m_strText;
        strName.Remove(_T('&'));
        strName.Trim();
        pData->m_strName = strName;
        const BOOL bMenuStyle = IsInMenuStylePanel();
        // The same element is announced as a menu item in a menu-style panel and as a push button
        // elsewhere; the default action's name follows the same choice.
        pData->m_nRole = bMenuStyle ? ROLE_SYSTEM_MENUITEM : ROLE_SYSTEM_PUSHBUTTON;
        pData->m_strDescription = m_strDescription;
        pData->m_nExtra1 = 1;
        pData->m_strDefaultAction = bMenuStyle ? _T("Execute") : _T("Press");
        pData->m_nState = STATE_SYSTEM_FOCUSABLE;
        if (IsChecked())
            pData->m_nState |= STATE_SYSTEM_CHECKED;
        if (IsDisabled())
            pData->m_nState |= STATE_SYSTEM_UNAVAILABLE;
        // Pressed and highlighted are reported as focused too, so moving through the elements in
        // any of these ways is visible to assistive tools.
        if (IsPressed() || IsHighlighted() || IsFocused())
            pData->m_nState |= STATE_SYSTEM_FOCUSED;
        if (!m_strKeys.IsEmpty())
        {
            // Spells out the keys in the order they are typed: with "H" on the category's tab and
            // "C" here the result is "Alt, H, C". A tab without keys is left out.
            CString strShortcut = _T("Alt, ");
            if (m_pParentCategory != NULL && !m_pParentCategory->GetTab().m_strKeys.IsEmpty())
                strShortcut += m_pParentCategory->GetTab().m_strKeys + _T(", ");
            pData->m_strShortcut = strShortcut + m_strKeys;
        }
    }
    CRect rect = m_rect;
    // pParent must be the window m_rect is measured in. Without a window the rectangle stays in
    // client coordinates.
    if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
        pParent->ClientToScreen(rect);
    pData->m_rectLocation = rect;
    return TRUE;
}

HRESULT CQVTPBaseRibbonElement::accDoDefaultAction(VARIANT /*varChild*/)
{
    ExecuteNow();
    return S_OK;
}

HRESULT CQVTPBaseRibbonElement::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                            VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL)
        return E_INVALIDARG;
    // Only an integer child id is understood. Zero means the element itself, any other value one
    // of its children.
    if (varChild.vt != VT_I4)
        return S_FALSE;
    CRect rect;
    if (varChild.lVal == 0)
    {
        CQVTPRibbonBar* pBar = GetRibbonBar();
        CWnd* pWnd = pBar != NULL && pBar->GetSafeHwnd() != NULL ? (CWnd*)pBar : GetHostWnd();
        if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
            return S_FALSE;
        rect = m_rect;
        pWnd->ClientToScreen(rect);
    }
    else
    {
        // FillChildAccData has to succeed first, because it puts the child's data where GetAccData
        // reads it on the next step.
        if (!FillChildAccData(varChild.lVal))
            return S_FALSE;
        rect = GetAccData().m_rectLocation;
    }
    return QVTPAcc::PutLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CQVTPBaseRibbonElement::accHitTest(long /*xLeft*/, long /*yTop*/, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return S_OK;
    // The point is not examined: the element answers for itself and does not look for a child.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

// ---- command UI -----------------------------------------------------------------------------

void CQVTPRibbonCmdUI::RedrawElement()
{
    // m_pOther, inherited from CCmdUI, must be the window that shows the element, because m_rect
    // is taken as a rectangle in its client area.
    if (m_pUpdated != NULL)
        RedrawRectIn(m_pOther, m_pUpdated->m_rect);
}

void CQVTPRibbonCmdUI::Enable(BOOL bOn)
{
    // Set even when the state stays the same. CCmdUI::DoUpdate reads it to learn that a handler
    // has decided, and otherwise disables a command that has no handler.
    m_bEnableChanged = TRUE;
    // Command updates run again and again in idle time, so leaving early when nothing changes
    // avoids constant repainting.
    if (m_pUpdated == NULL || m_pUpdated->IsDisabled() == !bOn)
        return;
    m_pUpdated->m_bIsDisabled = !bOn;
    m_pUpdated->OnEnable(bOn);
    RedrawElement();
}

void CQVTPRibbonCmdUI::SetCheck(int nCheck)
{
    if (m_pUpdated == NULL || m_pUpdated->IsChecked() == nCheck)
        return;
    // The new value is stored before the hook and the redraw, so both already see it.
    m_pUpdated->m_nChecked = nCheck;
    m_pUpdated->OnStateHook(nCheck);
    RedrawElement();
}

void CQVTPRibbonCmdUI::SetRadio(BOOL bOn)
{
    // The radio flag is set before SetCheck, whose redraw then paints the right kind of mark. If
    // the check does not change, there is no redraw.
    if (m_pUpdated != NULL)
        m_pUpdated->m_bIsRadio = bOn;
    SetCheck(bOn != 0);
}

void CQVTPRibbonCmdUI::SetText(LPCTSTR lpszText)
{
    // An unchanged label is skipped to avoid a repaint on each update. NULL is ignored here,
    // whereas SetLabel would empty the text.
    if (m_pUpdated == NULL || lpszText == NULL || m_pUpdated->m_strText == lpszText)
        return;
    // SetLabel also splits off key-tip keys, so a handler can change both with one string.
    m_pUpdated->SetLabel(lpszText);
    RedrawElement();
}

// ---- separator ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVTPRibbonSeparator, CQVTPBaseRibbonElement)

void CQVTPRibbonSeparator::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPBaseRibbonElement::CopyFrom(src);
    // DYNAMIC_DOWNCAST takes a non-const pointer, hence the cast; src is only read. If src is not
    // a separator, the direction stays as it was.
    if (const CQVTPRibbonSeparator* pSep = DYNAMIC_DOWNCAST(CQVTPRibbonSeparator, const_cast<CQVTPBaseRibbonElement*>(&src)))
        m_bIsHoriz = pSep->m_bIsHoriz;
}

void CQVTPRibbonSeparator::Draw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    if (m_bIsMenuCopy)
    {
        // In a popup copy the separator is a band two pixels wide around the middle, three pixels
        // short at the top and bottom. A rectangle from 10 to 16 has its centre at 13 and gives a
        // band from 12 to 14.
        const int x = m_rect.CenterPoint().x;
        pVM->OnDrawRibbonSeparator(pDC, this, CRect(x - 1, m_rect.top + 3, x + 1, m_rect.bottom - 3));
        return;
    }
    CRect rect = m_rect;
    if (m_bIsHoriz)
    {
        // Reduced to a line one pixel high in the middle: top 20 and bottom 28 give a line from 24
        // to 25. The vertical case does the same across the width and also keeps five pixels free
        // at both ends.
        rect.top = rect.CenterPoint().y;
        rect.bottom = rect.top + 1;
    }
    else
    {
        rect.left = rect.CenterPoint().x;
        rect.right = rect.left + 1;
        rect.DeflateRect(0, 5);
    }
    CQVTPBaseControlBar* pBar = m_pParentMenuBar != NULL ? (CQVTPBaseControlBar*)m_pParentMenuBar
                                                         : (CQVTPBaseControlBar*)GetRibbonBar();
    if (pBar == NULL)
        return;
    // In a menu with an image gutter the line starts after the gutter. A margin of 3 moves the
    // left edge by 3 * 2 + 2 = 8 pixels.
    if (m_bMenuGutter && m_pParentMenuBar != NULL)
        rect.left += pVM->GetMenuImageMargin() * 2 + 2;
    pVM->OnDrawSeparator(pDC, pBar, rect, m_bIsHoriz);
}

void CQVTPRibbonSeparator::DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect)
{
    // Places the text as the base class does, but draws no indicator dot and does not touch the
    // disabled flag.
    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.DeflateRect(3, 0);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
