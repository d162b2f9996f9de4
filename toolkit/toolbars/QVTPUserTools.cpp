// User tools and their manager: the id range, the list in menu order, the icons, running a
// tool through the shell, and the list in the settings store.
#include "QVTPUserToolsManager.h"

#include <shellapi.h>

#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPRegistry.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Keeps the list of user-defined tools and runs them by command id. The manager owns the tool
// objects in menu order and hands out ids from its range, while each tool holds its command,
// arguments, folder and icons. A menu command passes from InvokeTool through FindTool to the
// tool's Invoke, which calls the shell through a replaceable function pointer. The icon follows
// the command: setting or loading a command loads its icon, or falls back to one of two icons
// shared by all tools. LoadState and SaveState move the whole list between the settings store and
// memory.
IMPLEMENT_SERIAL(CQVTPUserTool, CObject, VERSIONABLE_SCHEMA | 1)

CQVTPUserToolsManager* g_pQVTPUserToolsManager = NULL;

// Invoke starts programs only through this pointer, so a replacement receives the same arguments
// as ShellExecute and its result is judged in the same way.
CQVTPUserTool::ShellExecuteFn CQVTPUserTool::s_pfnShellExecute = ::ShellExecute;

namespace
{
const TCHAR kDefaultSection[] = _T("QVTUserToolsManager");
const UINT kToolIconId = 16931;
const UINT kWebIconId = 17100;
const UINT kDefaultFilterId = 16023;

// These two handles are both the cache and the mark of a shared icon: DestroyToolIcon compares
// against them to decide what it must not destroy.
HICON s_hToolIcon = NULL;
HICON s_hWebIcon = NULL;

HICON SharedIcon(HICON& hIcon, UINT uiId)
{
    // A failed load leaves the handle NULL, so the next call tries again. LR_SHARED leaves
    // ownership with the system.
    if (hIcon == NULL)
    {
        CQVTPLocalResource scope;
        hIcon = (HICON)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiId), IMAGE_ICON,
                                   qvtpGlobalData.SmallIconWidth, qvtpGlobalData.SmallIconHeight, LR_SHARED);
    }
    return hIcon;
}
} // namespace

// ---- one tool ---------------------------------------------------------------------------------

CQVTPUserTool::CQVTPUserTool() : m_uiCmdId(0), m_hIcon(NULL), m_hGrayIcon(NULL) {}

CQVTPUserTool::~CQVTPUserTool()
{
    DestroyToolIcon();
}

// The next request for a default icon loads it again through SharedIcon.
void CQVTPUserTool::FreeSharedIcons()
{
    // Shared icons belong to the system: they are only forgotten.
    s_hToolIcon = NULL;
    s_hWebIcon = NULL;
}

// The storing and loading branches must keep the same field order and types, the id travelling as
// an int; a change on one side alone makes stored lists unreadable.
void CQVTPUserTool::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_strLabel << m_strCommand << m_strArguments << m_strInitialDirectory << (int)m_uiCmdId;
        return;
    }
    // The command is read into a local because SetCommand compares the new text with m_strCommand.
    // Read straight into the member, it would look unchanged and a tool that already had an icon
    // would keep the old one.
    CString strCommand;
    int nCmd = 0;
    ar >> m_strLabel >> strCommand >> m_strArguments >> m_strInitialDirectory >> nCmd;
    m_uiCmdId = (UINT)nCmd;
    SetCommand(strCommand);
}

// An empty command is refused before the shell is called. Without a main window the call simply
// has no owner window.
BOOL CQVTPUserTool::Invoke()
{
    if (m_strCommand.IsEmpty())
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    const HWND hwndOwner = pApp != NULL && pApp->m_pMainWnd != NULL ? pApp->m_pMainWnd->GetSafeHwnd() : NULL;
    const HINSTANCE hResult = s_pfnShellExecute(hwndOwner, NULL, m_strCommand, m_strArguments,
                                                m_strInitialDirectory, SW_SHOWNORMAL);
    return (INT_PTR)hResult >= 32;
}

void CQVTPUserTool::SetCommand(LPCTSTR lpszCmd)
{
    const CString strCmd = lpszCmd != NULL ? lpszCmd : _T("");
    // The comparison ignores case, so a command differing only in case changes neither the text
    // nor the icon. With equal text but no icon yet, a non-empty command goes on and loads one.
    if (strCmd.CompareNoCase(m_strCommand) == 0 && (m_hIcon != NULL || strCmd.IsEmpty()))
        return;
    m_strCommand = strCmd;
    DestroyToolIcon();
    m_hIcon = LoadToolIcon();
}

// Yields either an icon this tool owns, from SHGetFileInfo, or a shared default; DestroyToolIcon
// later tells the two apart.
HICON CQVTPUserTool::LoadToolIcon()
{
    CString strPath = m_strCommand;
    // A bare name such as notepad.exe is looked up along the system search path first. Text
    // containing a slash, backslash or colon, which includes web addresses, goes to the shell as
    // it is.
    if (strPath.FindOneOf(_T("\\/:")) < 0)
    {
        TCHAR szFound[MAX_PATH] = {0};
        LPTSTR pszFile = NULL;
        if (strPath.IsEmpty() || ::SearchPath(NULL, strPath, NULL, MAX_PATH, szFound, &pszFile) == 0)
            return GetDefaultIcon();
        strPath = szFound;
    }
    SHFILEINFO info = {};
    if (::SHGetFileInfo(strPath, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON | SHGFI_SHELLICONSIZE) == 0 ||
        info.hIcon == NULL)
        return GetDefaultIcon();
    return info.hIcon;
}

HICON CQVTPUserTool::GetDefaultIcon()
{
    CString strCmd = m_strCommand;
    strCmd.MakeLower();
    static const LPCTSTR kWebPrefixes[] = {_T("http://"), _T("https://"), _T("ftp://"), _T("mailto:")};
    for (LPCTSTR lpszPrefix : kWebPrefixes)
    {
        if (strCmd.Find(lpszPrefix) == 0)
            return SharedIcon(s_hWebIcon, kWebIconId);
    }
    return SharedIcon(s_hToolIcon, kToolIconId);
}

// The gray icon is made for this tool alone and is destroyed whenever present. Both handles end up
// NULL, so a second call does nothing.
void CQVTPUserTool::DestroyToolIcon()
{
    if (m_hIcon != NULL && m_hIcon != s_hToolIcon && m_hIcon != s_hWebIcon)
        ::DestroyIcon(m_hIcon);
    if (m_hGrayIcon != NULL)
        ::DestroyIcon(m_hGrayIcon);
    m_hIcon = NULL;
    m_hGrayIcon = NULL;
}

void CQVTPUserTool::CopyFrom(const CQVTPUserTool& src)
{
    DestroyToolIcon();
    m_uiCmdId = src.m_uiCmdId;
    // The copy gets its own icon handle, so either tool can be destroyed first. The command is
    // assigned directly below, not through SetCommand, which would load the icon again; the gray
    // icon stays NULL until drawing needs it.
    m_hIcon = src.m_hIcon != NULL ? ::CopyIcon(src.m_hIcon) : NULL;
    m_strLabel = src.m_strLabel;
    m_strArguments = src.m_strArguments;
    m_strInitialDirectory = src.m_strInitialDirectory;
    m_strCommand = src.m_strCommand;
}

void CQVTPUserTool::DrawToolIcon(CDC* pDC, const CRect& rectImage)
{
    HICON hIcon = m_hIcon;
    if (hIcon != NULL && CQVTPVisualManager::GetInstance()->IsAutoGrayscaleImages())
    {
        // The gray version is made on first use and kept until the icon changes. If it cannot be
        // made, the normal icon is drawn.
        if (m_hGrayIcon == NULL)
            m_hGrayIcon = qvtpGlobalUtils.MakeDisabledIcon(m_hIcon);
        if (m_hGrayIcon != NULL)
            hIcon = m_hGrayIcon;
    }
    if (hIcon == NULL)
        return;
    ICONINFO ii = {};
    CSize sizeIcon(qvtpGlobalData.SmallIconWidth, qvtpGlobalData.SmallIconHeight);
    // GetIconInfo creates new bitmaps for the caller, so both are deleted below; otherwise each
    // draw would leak GDI objects.
    if (::GetIconInfo(hIcon, &ii))
    {
        BITMAP bm = {};
        // An icon without a color bitmap keeps two masks stacked in one, so its height is halved:
        // a 16 by 32 mask means a 16 by 16 icon.
        if (::GetObject(ii.hbmColor != NULL ? ii.hbmColor : ii.hbmMask, sizeof(bm), &bm))
            sizeIcon = CSize(bm.bmWidth, ii.hbmColor != NULL ? bm.bmHeight : bm.bmHeight / 2);
        if (ii.hbmColor != NULL)
            ::DeleteObject(ii.hbmColor);
        if (ii.hbmMask != NULL)
            ::DeleteObject(ii.hbmMask);
    }
    // Centers the icon but never starts left of or above the rectangle. A 16 pixel icon in a width
    // of 22 starts 3 pixels in; in a width of 10 the offset of -3 is clamped to the left edge.
    const int x = std::max((int)rectImage.left, (int)(rectImage.left + (rectImage.Width() - sizeIcon.cx) / 2));
    const int y = std::max((int)rectImage.top, (int)(rectImage.top + (rectImage.Height() - sizeIcon.cy) / 2));
    ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, NULL, DI_NORMAL);
}

BOOL CQVTPUserTool::CopyIconToClipboard()
{
    CQVTPLocalResource scope;
    try
    {
        CWinApp* pApp = AfxGetApp();
        CWnd* pMain = pApp != NULL ? pApp->m_pMainWnd : NULL;
        const int cx = qvtpGlobalData.SmallIconWidth, cy = qvtpGlobalData.SmallIconHeight;
        CWindowDC dcScreen(NULL);
        CDC dc;
        CBitmap bitmap;
        if (!dc.CreateCompatibleDC(&dcScreen) || !bitmap.CreateCompatibleBitmap(&dcScreen, cx, cy))
        {
            AfxMessageBox(kCantCopyId);
            return FALSE;
        }
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillRect(CRect(0, 0, cx, cy), &qvtpGlobalData.BrushBtnFace);
        DrawToolIcon(&dc, CRect(0, 0, cx, cy));
        // The bitmap must leave the device context before it is handed to the clipboard.
        dc.SelectObject(pOld);
        if (pMain == NULL || !::OpenClipboard(pMain->GetSafeHwnd()))
        {
            AfxMessageBox(kCantCopyId);
            return FALSE;
        }
        ::EmptyClipboard();
        // Detach gives up the handle because the clipboard owns the bitmap once it is set; the
        // CBitmap destructor must not delete it.
        const BOOL bSet = ::SetClipboardData(CF_BITMAP, bitmap.Detach()) != NULL;
        ::CloseClipboard();
        if (!bSet)
            AfxMessageBox(kCantCopyId);
        return bSet;
    }
    catch (CException* e)
    {
        e->Delete();
        AfxMessageBox(kInternalErrorId);
        return FALSE;
    }
}

// ---- the manager --------------------------------------------------------------------------------

CQVTPUserToolsManager::CQVTPUserToolsManager() : CQVTPUserToolsManager(0, 0, 0) {}

CQVTPUserToolsManager::CQVTPUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                             CRuntimeClass* pToolRTC, UINT uArgMenuID, UINT uInitDirMenuID)
    : m_uiArgumentsMenuID(uArgMenuID), m_uiInitDirMenuID(uInitDirMenuID), m_bKeepButtons(FALSE),
      m_uiCmdToolsDummy(uiCmdToolsDummy), m_uiCmdFirst(uiCmdFirst), m_uiCmdLast(uiCmdLast),
      m_pToolRTC(pToolRTC != NULL ? pToolRTC : RUNTIME_CLASS(CQVTPUserTool))
{
    // The manager constructed last becomes the global one. The destructor clears the pointer only
    // if it still refers to that same object.
    g_pQVTPUserToolsManager = this;
    m_strFilter.LoadString(kDefaultFilterId);
}

CQVTPUserToolsManager::~CQVTPUserToolsManager()
{
    DeleteTools(m_lstUserTools);
    if (g_pQVTPUserToolsManager == this)
        g_pQVTPUserToolsManager = NULL;
}

void CQVTPUserToolsManager::DeleteTools(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// Takes the lowest free id and appends the tool at the end of the menu order. With a range of 100
// to 103 and ids 100 and 102 in use, the new tool gets 101. The manager keeps ownership of the
// returned object.
CQVTPUserTool* CQVTPUserToolsManager::CreateNewTool()
{
    if (GetMaxTools() == 0 || m_lstUserTools.GetCount() >= GetMaxTools())
        return NULL;
    UINT uiCmd = m_uiCmdFirst;
    for (; uiCmd <= m_uiCmdLast; uiCmd++)
    {
        if (FindTool(uiCmd) == NULL)
            break;
    }
    if (uiCmd > m_uiCmdLast)
        return NULL;
    CQVTPUserTool* pTool = DYNAMIC_DOWNCAST(CQVTPUserTool, m_pToolRTC->CreateObject());
    if (pTool == NULL)
        return NULL;
    pTool->m_uiCmdId = uiCmd;
    m_lstUserTools.AddTail(pTool);
    return pTool;
}

CQVTPUserTool* CQVTPUserToolsManager::FindTool(UINT uiCmdId) const
{
    // Ids outside the range are turned away without walking the list.
    if (!IsUserToolCmd(uiCmdId))
        return NULL;
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos != NULL;)
    {
        CQVTPUserTool* pTool = static_cast<CQVTPUserTool*>(m_lstUserTools.GetNext(pos));
        if (pTool->m_uiCmdId == uiCmdId)
            return pTool;
    }
    return NULL;
}

BOOL CQVTPUserToolsManager::InvokeTool(UINT uiCmdId)
{
    CQVTPUserTool* pTool = FindTool(uiCmdId);
    return pTool != NULL ? pTool->Invoke() : FALSE;
}

// Swaps the tool with its predecessor: moving C in A, B, C gives A, C, B. Returns FALSE for a tool
// not in the list or already first.
BOOL CQVTPUserToolsManager::MoveToolUp(CQVTPUserTool* pTool)
{
    POSITION pos = m_lstUserTools.Find(pTool);
    if (pos == NULL)
        return FALSE;
    POSITION posPrev = pos;
    m_lstUserTools.GetPrev(posPrev);
    if (posPrev == NULL)
        return FALSE;
    // Removing one node leaves the other positions of the list valid, so posPrev can still be
    // used.
    m_lstUserTools.RemoveAt(pos);
    m_lstUserTools.InsertBefore(posPrev, pTool);
    return TRUE;
}

BOOL CQVTPUserToolsManager::MoveToolDown(CQVTPUserTool* pTool)
{
    POSITION pos = m_lstUserTools.Find(pTool);
    if (pos == NULL)
        return FALSE;
    POSITION posNext = pos;
    m_lstUserTools.GetNext(posNext);
    if (posNext == NULL)
        return FALSE;
    m_lstUserTools.RemoveAt(pos);
    m_lstUserTools.InsertAfter(posNext, pTool);
    return TRUE;
}

// Deletes the tool, so the caller's pointer is dead after TRUE. Unless m_bKeepButtons is set,
// buttons with its id are removed from every toolbar too.
BOOL CQVTPUserToolsManager::RemoveTool(CQVTPUserTool* pTool)
{
    POSITION pos = m_lstUserTools.Find(pTool);
    if (pos == NULL)
        return FALSE;
    m_lstUserTools.RemoveAt(pos);
    // The id is saved because the toolbar search needs it after the tool is gone.
    const UINT uiCmd = pTool->m_uiCmdId;
    delete pTool;
    if (m_bKeepButtons)
        return TRUE;

    CObList& bars = CQVTPToolBar::GetAllToolbars();
    for (POSITION posBar = bars.GetHeadPosition(); posBar != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, bars.GetNext(posBar));
        if (pBar == NULL)
            continue;
        BOOL bRemoved = FALSE;
        for (POSITION posBtn = pBar->m_Buttons.GetHeadPosition(); posBtn != NULL;)
        {
            // GetNext moves posBtn on before the button is removed, so the walk continues from a
            // valid position.
            const POSITION posThis = posBtn;
            CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(pBar->m_Buttons.GetNext(posBtn));
            if (pButton != NULL && pButton->m_nID == uiCmd)
            {
                pBar->m_Buttons.RemoveAt(posThis);
                delete pButton;
                bRemoved = TRUE;
            }
        }
        // The layout is adjusted once per bar, after its last matching button is gone.
        if (bRemoved && pBar->GetSafeHwnd() != NULL)
            pBar->AdjustLayout();
    }
    return TRUE;
}

BOOL CQVTPUserToolsManager::LoadState(LPCTSTR lpszProfileName)
{
    const CString strSection = QVTPBuildRegistryPath(kDefaultSection, lpszProfileName);
    CQVTPRegistry reg(FALSE, FALSE);
    if (!reg.Open(strSection) || !reg.ValueExists(_T("Tools")))
    {
        // Nothing stored: the user has no tools.
        DeleteTools(m_lstUserTools);
        return FALSE;
    }
    // A damaged list (another class, an entry named twice, cut short) is refused as a whole
    // and the tools the user had stay.
    CObList read;
    if (!reg.ReadObList(_T("Tools"), read, RUNTIME_CLASS(CQVTPUserTool)))
        return FALSE;
    // The old tools must go before the loop, since FindTool would otherwise take their ids for
    // duplicates.
    DeleteTools(m_lstUserTools);

    // Stored lists are outside input: a null entry, an id outside the range or an id used
    // twice would run the wrong tool or none; such entries are dropped.
    while (!read.IsEmpty())
    {
        CQVTPUserTool* pTool = static_cast<CQVTPUserTool*>(read.RemoveHead());
        if (pTool == NULL)
            continue;
        // Of two entries with the same id the first stays, because the check runs against the
        // tools already accepted.
        if (!IsUserToolCmd(pTool->m_uiCmdId) || FindTool(pTool->m_uiCmdId) != NULL)
        {
            delete pTool;
            continue;
        }
        m_lstUserTools.AddTail(pTool);
    }
    return TRUE;
}

// Must use the same section and value name as LoadState.
BOOL CQVTPUserToolsManager::SaveState(LPCTSTR lpszProfileName)
{
    const CString strSection = QVTPBuildRegistryPath(kDefaultSection, lpszProfileName);
    CQVTPRegistry reg(FALSE, FALSE);
    if (!reg.CreateKey(strSection))
        return FALSE;
    return reg.Write(_T("Tools"), m_lstUserTools);
}
