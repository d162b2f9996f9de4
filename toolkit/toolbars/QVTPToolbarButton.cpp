// The toolbar button: data, archive, drag data and the questions bars ask of a button.
#include "QVTPToolBar.h"

#include <afxframe.h>
#include <afxole.h>

#include "QVTPAccessibility.h"
#include "QVTPCommandManager.h"
#include "QVTPFrameImpl.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuBar.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

// The runtime class made here is what WriteDragArchive stores and ReadDragArchive creates a button
// from. With the versionable schema, MFC does not reject an archive just because its schema number
// differs; whether the visible flag is present is decided in Serialize by the workspace's state
// version.
IMPLEMENT_SERIAL(CQVTPToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

BOOL CQVTPToolbarButton::RecordImages = TRUE;
BOOL CQVTPToolbarButton::WrapTextBelow = TRUE;
// While set, Serialize writes and reads the visible flag whatever the state version is.
BOOL CQVTPToolbarButton::MenuHashBusy = FALSE;
// Has to be set before the first successful GetClipboardFormat call, which registers the format
// and keeps the result.
CString CQVTPToolbarButton::ClipboardFormatName;
CList<UINT, UINT> CQVTPToolbarButton::NonCustomizableCommands;

namespace
{
// Stored states older than this hold no visible flag.
const int kVersionWithVisibleFlag = 0x60410;

// The part after the first newline of a command's string ("prompt\ntip").
CString AfterFirstNewline(const CString& str)
{
    // A string without a newline holds only a prompt, so it gives an empty tip and not the prompt
    // itself.
    const int n = str.Find(_T('\n'));
    return n < 0 ? CString() : str.Mid(n + 1);
}
} // namespace

CQVTPToolbarButton::CQVTPToolbarButton()
{
    Initialize();
}

CQVTPToolbarButton::CQVTPToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
{
    Initialize();
    // The lock, the ID and the user flag are set before SetImage, which reads all three to choose
    // the index to fill and to decide whether to ask the command manager.
    m_bLocked = bLocked;
    m_nID = uiID;
    m_bUserButton = bUserButton;
    SetImage(iImage);
    m_strText = lpszText != NULL ? lpszText : _T("");
    SyncWithCommandManager(iImage);
}

CQVTPToolbarButton::~CQVTPToolbarButton() {}

void CQVTPToolbarButton::Initialize()
{
    m_bUserButton = FALSE;
    m_nID = 0;
    m_nStyle = 0;
    m_bText = FALSE;
    // SetImage only ever turns this off, so it has to start on.
    m_bImage = TRUE;
    m_bWrap = FALSE;
    m_bTextBelow = FALSE;
    m_bDragFromCollection = FALSE;
    m_dwdItemData = 0;
    m_rect.SetRectEmpty();
    m_iImage = -1;
    m_iUserImage = -1;
    m_bLocked = FALSE;
    m_bIsHidden = FALSE;
    m_sizeText = CSize(0, 0);
    m_bDisableFill = FALSE;
    m_bExtraSize = FALSE;
    m_bHorz = TRUE;
    m_bVisible = TRUE;
    m_pWndParent = NULL;
    m_bOnGlass = FALSE;
}

// Keeps the button and the command manager agreed on the image of a command. An index of -1 is
// filled in from the manager; any other index is recorded there. A button built with image 7 thus
// records 7 for its command. Locked buttons and ID 0 take no part.
void CQVTPToolbarButton::SyncWithCommandManager(int /*iImage*/)
{
    if (m_nID == 0 || m_bLocked)
        return;
    CQVTPCommandManager* pManager = CQVTPCommandManager::GetInstance();
    if (m_bUserButton)
    {
        if (m_iUserImage == -1)
            m_iUserImage = pManager->GetCmdImage(m_nID, TRUE);
        else
            pManager->SetCmdImage(m_nID, m_iUserImage, TRUE);
    }
    else
    {
        if (m_iImage == -1)
            m_iImage = pManager->GetCmdImage(m_nID, FALSE);
        else
            pManager->SetCmdImage(m_nID, m_iImage, FALSE);
    }
}

// ---- images and texts --------------------------------------------------------------------------

void CQVTPToolbarButton::SetImage(int iImage)
{
    // For a separator the index field holds a width, so it must not reach the command manager or
    // the test for a missing image below.
    if (m_nStyle & StyleSeparator)
    {
        m_iImage = iImage; // the width of the separator
        return;
    }
    if (m_bUserButton)
        m_iUserImage = iImage;
    else
        m_iImage = iImage;

    if (!m_bLocked && m_nID != 0)
    {
        CQVTPCommandManager* pManager = CQVTPCommandManager::GetInstance();
        if (iImage == -1)
        {
            // With -1 both kinds of index are looked up. A standard button whose command has only
            // a user image, say 5, finds m_iImage still -1 and turns into a user button, so that
            // image 5 is used.
            m_iImage = pManager->GetCmdImage(m_nID, FALSE);
            m_iUserImage = pManager->GetCmdImage(m_nID, TRUE);
            if (m_iImage == -1)
                m_bUserButton = !m_bUserButton;
        }
        else if (RecordImages || m_bUserButton)
            pManager->SetCmdImage(m_nID, iImage, m_bUserButton);
    }

    // Without an image the button would show nothing, so it switches to text. Callers that set
    // their own image and text flags must do so after this call, as CopyFrom does.
    if (GetImage() < 0)
    {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}

void CQVTPToolbarButton::ResetImage()
{
    // The signed test leaves out ID 0 and also IDs with the top bit set, such as (UINT)-1.
    if (m_bUserButton || (int)m_nID < 1)
        return;
    // Commands of user tools keep the image they have.
    if (g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->FindTool(m_nID) != NULL)
        return;
    const int iImage = CQVTPToolBar::GetDefaultImage(m_nID);
    if (iImage >= 0)
    {
        SetImage(iImage);
        return;
    }
    // There is no default image to return to, so the button becomes a text button and takes the
    // command's tip if it has no text of its own.
    if (m_bImage)
    {
        m_bImage = FALSE;
        m_bText = TRUE;
        if (m_strText.IsEmpty())
            m_strText = AfterFirstNewline(CommandString(m_nID));
    }
}

// The width comes from a stored state, so a negative one or one above the system's largest
// tracking width is refused. The exception ends the reading of the whole object and is left to the
// caller.
int CQVTPToolbarButton::ReadControlWidth(CArchive& ar)
{
    int nWidth = 0;
    ar >> nWidth;
    if (nWidth < 0 || nWidth > ::GetSystemMetrics(SM_CXMAXTRACK))
        AfxThrowArchiveException(CArchiveException::genericException);
    return nWidth;
}

CString CQVTPToolbarButton::StripMnemonics(const CString& strText)
{
    CString str = strText;
    // Doubled ampersands stand for a literal one and are parked as a marker, or the removal below
    // would take them too. "Save && &Close" ends as "Save & Close".
    str.Replace(_T("&&"), _T("\x01\x01"));
    str.Remove(_T('&'));
    str.Replace(_T("\x01\x01"), _T("&"));
    return str;
}

// Drops the single ampersands but keeps the doubled ones, so the result can still be drawn as
// mnemonic text. The position is an index into the returned string, or -1 without a mnemonic:
// "Save && &Close" gives "Save && Close" and 8, the index of the C.
CString CQVTPToolbarButton::HideMnemonicMarks(const CString& strText, int* pMnemonicPos)
{
    CString str;
    int nPos = -1;
    for (int i = 0; i < strText.GetLength(); i++)
    {
        if (strText[i] != _T('&'))
        {
            str += strText[i];
            continue;
        }
        if (i + 1 < strText.GetLength() && strText[i + 1] == _T('&'))
        {
            str += _T("&&");
            i++;
            continue;
        }
        // The first mark wins; later ones are only dropped. A lone ampersand at the very end has
        // no character to mark.
        if (nPos < 0 && i + 1 < strText.GetLength())
            nPos = str.GetLength();
    }
    if (pMnemonicPos != NULL)
        *pMnemonicPos = nPos;
    return str;
}

CString CQVTPToolbarButton::GetDisplayText() const
{
    CString strText = m_strText;
    // Only the returned copy is put in upper case; the stored text keeps its case.
    if (m_pWndParent != NULL && m_pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPMenuBar)) &&
        CQVTPVisualManager::GetInstance()->IsMenuBarUpperCase())
        strText.MakeUpper();
    return strText;
}

BOOL CQVTPToolbarButton::FillMenuButton(CQVTPToolbarMenuButton* pMenuButton)
{
    if (pMenuButton != NULL && m_strText.IsEmpty() && m_nID != 0)
    {
        const CString str = CommandString(m_nID);
        // A command string without a tip part leaves the menu button's text alone. "Open a
        // file\nOpen" gives "Open".
        if (str.Find(_T('\n')) >= 0)
            pMenuButton->m_strText = AfterFirstNewline(str);
    }
    return TRUE;
}

// ---- copies, parents and groups -----------------------------------------------------------------

void CQVTPToolbarButton::CopyFrom(const CQVTPToolbarButton& src)
{
    // The ID, lock, user flag and style come first because SetImage below depends on them. The
    // rectangle, the parent and the text size are not copied, as they belong to the bar the button
    // stands in.
    m_nID = src.m_nID;
    m_bLocked = src.m_bLocked;
    m_bUserButton = src.m_bUserButton;
    m_nStyle = src.m_nStyle;
    // Runs before the text and image flags are copied: it may switch the button to text, and the
    // source's own flags must have the last word.
    SetImage(src.GetImage());
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bWrap = src.m_bWrap;
    m_strTextCustom = src.m_strTextCustom;
    m_bVisible = src.m_bVisible;
    m_dwdItemData = src.m_dwdItemData;
    m_bDragFromCollection = FALSE;
}

void CQVTPToolbarButton::SetParentBar(CWnd* pWndParent)
{
    m_bExtraSize = FALSE;
    m_pWndParent = pWndParent;
    // The cast gives null for a null parent or one that is no toolbar, and the extra size then
    // stays off.
    if (CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pWndParent))
    {
        SetOnGlass(pBar->IsOnGlass());
        m_bExtraSize = pBar->IsToolbarStyle();
    }
}

LRESULT CQVTPToolbarButton::SetOnGlass(BOOL bOnGlass)
{
    m_bOnGlass = bOnGlass;
    const HWND hwnd = GetControlHwnd();
    // A control window draws itself and has to be told separately.
    if (hwnd != NULL)
        return ::SendMessage(hwnd, QVTM_ONSETCONTROLAERO, (WPARAM)bOnGlass, 0);
    return 0;
}

void CQVTPToolbarButton::SetRect(const CRect& rect)
{
    // An unchanged rectangle returns early, which spares the control window a needless move.
    if (rect == m_rect)
        return;
    m_rect = rect;
    RepositionControl();
}

BOOL CQVTPToolbarButton::IsCustomizableCommand() const
{
    const UINT id = m_nID;
    if ((id >= 0xE110 && id <= 0xE11F) || (id >= 0xE210 && id <= 0xE21F) || (id >= 0xF000 && id <= 0xF1EF) ||
        (int)id >= 0xFF00)
        return FALSE;
    if (g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->GetToolsEntryCmd() == id)
        return FALSE;
    return NonCustomizableCommands.Find(id) == NULL;
}

namespace
{
// The bar's buttons, or null when the parent is no toolbar or the button is its chevron.
const CObList* GroupList(const CQVTPToolbarButton* pButton)
{
    const CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pButton->m_pWndParent);
    // The chevron belongs to no group, so both group questions answer FALSE for it.
    if (pBar == NULL || pBar->m_pCustomizeBtn == pButton)
        return NULL;
    return &pBar->GetAllButtons();
}

bool EndsGroup(const CQVTPToolbarButton* p)
{
    // A button with a control window ends a group just as a separator does.
    return (p->m_nStyle & CQVTPToolbarButton::StyleSeparator) || p->HasControlWindow();
}
} // namespace

BOOL CQVTPToolbarButton::IsFirstInGroup() const
{
    const CObList* pList = GroupList(this);
    if (pList == NULL)
        return FALSE;
    // Holds the answer given by the nearest visible button before the current one; with none
    // before it, a button is first. In A, separator, B the value is FALSE after A and TRUE after
    // the separator, so B is first in its group.
    BOOL bAnswer = TRUE;
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* p = static_cast<const CQVTPToolbarButton*>(pList->GetNext(pos));
        if (p == this)
            return bAnswer;
        // Hidden buttons leave the answer as it was, so a hidden separator does not split a group.
        if (p != NULL && p->m_bVisible)
            bAnswer = p->m_bWrap || EndsGroup(p);
    }
    return FALSE;
}

BOOL CQVTPToolbarButton::IsLastInGroup() const
{
    const CObList* pList = GroupList(this);
    if (pList == NULL)
        return FALSE;
    // GroupList returned a list, so the parent is known to be a toolbar.
    const CQVTPToolBar* pBar = static_cast<const CQVTPToolBar*>(m_pWndParent);
    BOOL bAnswer = TRUE;
    // Walks from the end, so the answer comes from the nearest visible button behind. In A,
    // separator, B, C, chevron, C and A are last in their groups and B is not.
    for (POSITION pos = pList->GetTailPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* p = static_cast<const CQVTPToolbarButton*>(pList->GetPrev(pos));
        // The chevron must not count as a neighbour, or the button in front of it would no longer
        // be last.
        if (p == pBar->m_pCustomizeBtn)
            continue;
        // A wrap after this button ends its group whatever follows.
        if (p == this)
            return bAnswer || m_bWrap;
        if (p != NULL && p->m_bVisible)
            bAnswer = EndsGroup(p);
    }
    return FALSE;
}

// ---- control windows ------------------------------------------------------------------------------

void CQVTPToolbarButton::EnableControl(BOOL bEnable)
{
    if (const HWND hwnd = GetControlHwnd())
        ::EnableWindow(hwnd, bEnable);
}

BOOL CQVTPToolbarButton::IsControlVisible() const
{
    const HWND hwnd = GetControlHwnd();
    // Tests the control's own style bit and not IsWindowVisible, so a control on a hidden bar
    // still counts as visible.
    return hwnd != NULL && (::GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

BOOL CQVTPToolbarButton::IsOwnerOf(HWND hwnd) const
{
    const HWND hwndCtrl = GetControlHwnd();
    // Child windows count too, such as the edit field inside a combo box, which is the window that
    // really gets the focus.
    return hwndCtrl != NULL && hwnd != NULL && (hwnd == hwndCtrl || ::IsChild(hwndCtrl, hwnd));
}

BOOL CQVTPToolbarButton::HasFocus() const
{
    return IsOwnerOf(::GetFocus());
}

// ---- shortcuts and accessibility -------------------------------------------------------------------

CFrameWnd* CQVTPToolbarButton::ShortcutFrame() const
{
    return CommandFrameOf(m_pWndParent);
}

CFrameWnd* CQVTPToolbarButton::CommandFrameOf(CWnd* pParent)
{
    // While an OLE item is active in place, its frame's keys and tips are the ones in force.
    if (g_pQVTPActiveInPlaceFrame != NULL)
        return g_pQVTPActiveInPlaceFrame;
    // A button without a parent falls back to the application's main window, and to null if that
    // is no frame.
    if (pParent == NULL)
    {
        CWinApp* pApp = AfxGetApp();
        return pApp != NULL ? DYNAMIC_DOWNCAST(CFrameWnd, pApp->m_pMainWnd) : NULL;
    }
    return QVTPTopFrameOf(pParent);
}

BOOL CQVTPToolbarButton::FindShortcutKey(CString& strKey) const
{
    CFrameWnd* pFrame = ShortcutFrame();
    if (pFrame == NULL)
        return FALSE;
    if (CQVTPKeyboardManager::FindKeysForCommand(m_nID, strKey, pFrame, TRUE))
        return TRUE;
    // In an MDI application the active child frame can have keys of its own, so it is asked
    // second. GetActiveFrame returns the frame itself when no child is active, and that one has
    // already been asked.
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    return pActive != NULL && pActive != pFrame &&
           CQVTPKeyboardManager::FindKeysForCommand(m_nID, strKey, pActive, FALSE);
}

// A null pTI only asks whether there is a tip.
BOOL CQVTPToolbarButton::FillToolTipInfo(CWnd* pParent, TOOLINFO* pTI)
{
    CFrameWnd* pFrame = CommandFrameOf(pParent);
    CString strText;
    if (pFrame == NULL || !CQVTPFrameImpl::FrameButtonTooltipText(pFrame, this, strText))
        return FALSE;
    // The tool record takes its own copy; whoever asked frees it.
    if (pTI != NULL)
    {
        // One more than the length, for the terminating null. The copy comes from malloc, so it
        // has to be released with free.
        const size_t nChars = (size_t)strText.GetLength() + 1;
        LPTSTR pszCopy = (LPTSTR)malloc(nChars * sizeof(TCHAR));
        if (pszCopy == NULL)
            return FALSE;
        memcpy(pszCopy, (LPCTSTR)strText, nChars * sizeof(TCHAR));
        pTI->lpszText = pszCopy;
    }
    return TRUE;
}

BOOL CQVTPToolbarButton::FillAccData(CWnd* pParent, CQVTPAccessibilityData& data)
{
    data.Clear();
    data.m_strName = m_strText;
    if (m_strText.IsEmpty() && m_nID != 0 && m_nID != (UINT)-1)
    {
        // Starts empty, so a command without a string resource ends with an empty name.
        TCHAR szBuf[256] = {0};
        ::LoadString(AfxGetResourceHandle(), m_nID, szBuf, 256);
        // The second part of "prompt\ntip".
        data.m_strName = AfterFirstNewline(szBuf).SpanExcluding(_T("\n"));
    }
    data.m_strName.Remove(_T('&'));
    data.m_strDefaultAction = _T("Press");
    CFrameWnd* pFrame = pParent != NULL ? QVTPTopFrameOf(pParent) : NULL;
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL && m_nID != 0)
        pFrame->GetMessageString(m_nID, data.m_strDescription);
    // Uses the frame of the button's own parent, not of pParent. Without a shortcut the button's
    // data are still filled in.
    FindShortcutKey(data.m_strShortcut);
    data.m_nFilled = 1;
    data.m_nRole = ROLE_SYSTEM_PUSHBUTTON;
    data.m_nState = STATE_SYSTEM_FOCUSABLE;
    if (m_nStyle & StyleChecked)
        data.m_nState |= STATE_SYSTEM_CHECKED;
    if (m_nStyle & StyleDisabled)
        data.m_nState |= STATE_SYSTEM_UNAVAILABLE;
    data.m_nState |= (m_nStyle & StylePressed) ? STATE_SYSTEM_FOCUSED : STATE_SYSTEM_HOTTRACKED;
    data.m_rectLocation = m_rect;
    // The rectangle is in client coordinates of the bar, while accessibility clients expect screen
    // coordinates.
    if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
        pParent->ClientToScreen(&data.m_rectLocation);
    return TRUE;
}

// ---- archive ------------------------------------------------------------------------------------------

namespace
{
BOOL VisibleFlagStored()
{
    if (CQVTPToolbarButton::MenuHashBusy)
        return TRUE;
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    // Without a workspace there is no version to compare, so the flag is neither written nor read.
    return pWorkspace != NULL && pWorkspace->GetStateVersion() >= kVersionWithVisibleFlag;
}
} // namespace

void CQVTPToolbarButton::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    // Storing and loading ask the same question. If the answers differed for one archive, every
    // value after this button would be read from the wrong place.
    const BOOL bVisibleField = VisibleFlagStored();
    if (ar.IsStoring())
    {
        ar << (DWORD)m_nID << (DWORD)m_nStyle << GetImage() << m_strText << m_bUserButton << m_bDragFromCollection
           << m_bText << m_bImage;
        if (bVisibleField)
            ar << m_bVisible;
        return;
    }
    // All fields are read into locals first, so an exception in the middle leaves the button's own
    // fields as they were.
    DWORD dwID = 0, dwStyle = 0;
    int iImage = -1;
    CString strText;
    BOOL bUser = FALSE, bDrag = FALSE, bText = FALSE, bImage = FALSE, bVisible = TRUE;
    ar >> dwID >> dwStyle >> iImage >> strText >> bUser >> bDrag >> bText >> bImage;
    if (bVisibleField)
        ar >> bVisible;
    m_nID = dwID;
    m_nStyle = dwStyle;
    m_strText = strText;
    m_bUserButton = bUser;
    m_bDragFromCollection = bDrag;
    m_bText = bText;
    m_bImage = bImage;
    m_bVisible = bVisible;
    // Comes last because it needs the ID, the style and the user flag. It may also override the
    // loaded flags and turn the button to text when no image is found for it.
    SetImage(iImage);
}

// ---- drag data ----------------------------------------------------------------------------------------

CLIPFORMAT CQVTPToolbarButton::GetClipboardFormat()
{
    static CLIPFORMAT s_cf = 0;
    // A registration that failed leaves 0 and is tried again on the next call.
    if (s_cf == 0)
    {
        CString strName = ClipboardFormatName;
        // The default name contains the module's instance handle in hex: a handle of 0x400000
        // gives "QVTToolbarButton400000".
        if (strName.IsEmpty())
            strName.Format(_T("QVTToolbarButton%lx"), (unsigned long)(ULONG_PTR)AfxGetInstanceHandle());
        s_cf = (CLIPFORMAT)::RegisterClipboardFormat(strName);
    }
    return s_cf;
}

BOOL CQVTPToolbarButton::WriteDragArchive(CFile& file)
{
    try
    {
        CArchive ar(&file, CArchive::store, 4096);
        // The class goes first so that the reader can create the right kind of button before it
        // reads the fields.
        ar.WriteClass(GetRuntimeClass());
        Serialize(ar);
        // Closing flushes the buffer, and doing it inside the try turns a failed last write into
        // FALSE.
        ar.Close();
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}

CQVTPToolbarButton* CQVTPToolbarButton::ReadDragArchive(CFile& file)
{
    // Declared outside the try so that the handler can delete a button whose fields failed to
    // read.
    CQVTPToolbarButton* pButton = NULL;
    try
    {
        CArchive ar(&file, CArchive::load, 4096);
        // Only button classes are created: the data come from outside the process' code.
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CQVTPToolbarButton));
        if (pClass == NULL)
            return NULL;
        pButton = DYNAMIC_DOWNCAST(CQVTPToolbarButton, pClass->CreateObject());
        if (pButton == NULL)
            return NULL;
        pButton->Serialize(ar);
        ar.Close();
        return pButton;
    }
    catch (CException* e)
    {
        e->Delete();
        delete pButton;
        return NULL;
    }
}

// A button that cannot be dragged counts as success with nothing placed in the data source, so
// TRUE does not prove that there are data.
BOOL CQVTPToolbarButton::ExportToDataSource(COleDataSource* pDataSource)
{
    if (!CanBeDragged())
        return TRUE;
    if (pDataSource == NULL)
        return FALSE;
    try
    {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        if (!WriteDragArchive(file))
            return FALSE;
        // Detach hands the memory block over to the data source; otherwise the file object would
        // free it at the end of this scope. WriteDragArchive has closed its archive by now, so the
        // block is complete.
        pDataSource->CacheGlobalData(GetClipboardFormat(), file.Detach());
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}

// The caller owns the returned button; null means that there were no data in this format or that
// they did not read back.
CQVTPToolbarButton* CQVTPToolbarButton::CreateFromDataObject(COleDataObject* pDataObject)
{
    if (pDataObject == NULL)
        return NULL;
    CFile* pFile = NULL;
    try
    {
        // GetFileData returns a new file object that the caller must delete, so each path below
        // that has one releases it.
        pFile = pDataObject->GetFileData(GetClipboardFormat());
        if (pFile == NULL)
            return NULL;
        CQVTPToolbarButton* pButton = ReadDragArchive(*pFile);
        delete pFile;
        return pButton;
    }
    catch (CException* e)
    {
        e->Delete();
        delete pFile;
        return NULL;
    }
}
