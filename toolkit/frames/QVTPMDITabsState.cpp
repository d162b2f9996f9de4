// The saved arrangement of the MDI area: mode, tab settings, groups with their sizes, every
// document window (by the name of its document, or the docking pane it shows), tab labels and
// colours, and in plain MDI each child's placement. Documents are reopened by the frame.
#include "QVTPMainClientAreaWnd.h"

#include <afxframe.h>

#include <algorithm>
#include <memory>

#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalUtils.h"
#include "QVTPRegistry.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPWorkspace.h"

namespace
{
const LPCTSTR kMDIClientAreaSection = _T("MDIClientArea");
const LPCTSTR kMDITabsValue = _T("MDITabsState");

// Makes the registry key of one state. The index tells several saved states apart, and nothing is
// put between the path and the key name, so a profile name must bring its own trailing backslash:
// "App\" with index 0 gives "App\MDIClientArea-0", while "App" gives "AppMDIClientArea-0".
CString StateKey(LPCTSTR lpszProfileName, int nIndex)
{
    const CString strPath = lpszProfileName != NULL && lpszProfileName[0] != 0
                                ? CString(lpszProfileName)
                                : QVTPBuildRegistryPath(kMDIClientAreaSection, NULL);
    CString strKey;
    strKey.Format(_T("%sMDIClientArea-%d"), (LPCTSTR)strPath, nIndex);
    return strKey;
}

// Answers -1 for a child that shows no docking pane, or one whose pane has no window.
// OpenEntryWindow takes -1 to mean that the entry is opened by its document name.
int PaneIDOf(CQVTPMDIChildWnd* pChild)
{
    CQVTPDockingControlBar* pPane = pChild != NULL ? pChild->GetTabbedPane() : NULL;
    return pPane != NULL && pPane->GetSafeHwnd() != NULL ? pPane->GetDlgCtrlID() : -1;
}

// Objects handed out with document names; written while the stream is made and deleted only
// after it, so that no later object can take the address of one already written.
std::vector<CObject*>* s_pWrittenObjects = NULL;

// Writes a flag, 1 or 0, and the object after it only when there is one, which is the order
// ReadEntryObject reads. The object belongs to this function from the call on: it goes to the list
// SaveState deletes, or is deleted here when no list is set.
void WriteEntryObject(CArchive& ar, CObject* pObj)
{
    ar << (int)(pObj != NULL ? 1 : 0);
    if (pObj == NULL)
        return;
    ar.WriteObject(pObj);
    if (s_pWrittenObjects != NULL)
        s_pWrittenObjects->push_back(pObj);
    else
        delete pObj;
}

// A rectangle kept inside the bounds: its size at most theirs (and at least 1), moved in.
CRect ClampInto(CRect rect, const CRect& rectBounds)
{
    // Empty bounds have no room for even one pixel, so the rectangle passes through unchanged. A
    // caller that needs a real limit must supply bounds with a size.
    if (rectBounds.IsRectEmpty())
        return rect;
    // The size is cut first and the position moved afterwards. With bounds from 0 to 800, a
    // rectangle from 700 to 1000 keeps its width of 300 and its left edge moves to 800 - 300 =
    // 500.
    const int cx = std::min(std::max(1, rect.Width()), rectBounds.Width());
    const int cy = std::min(std::max(1, rect.Height()), rectBounds.Height());
    const int x = std::min(std::max((int)rect.left, (int)rectBounds.left), (int)rectBounds.right - cx);
    const int y = std::min(std::max((int)rect.top, (int)rectBounds.top), (int)rectBounds.bottom - cy);
    return CRect(x, y, x + cx, y + cy);
}
} // namespace

// Builds the whole state in memory and only then writes it as one binary value, so an exception
// while serializing leaves the value stored before as it was. Exceptions end here and become
// FALSE.
BOOL CQVTPMainClientAreaWnd::SaveState(LPCTSTR lpszProfileName, int nIndex)
{
    std::vector<CObject*> objects;
    BOOL bResult = FALSE;
    try
    {
        CMemFile file(1024);
        {
            s_pWrittenObjects = &objects;
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Flush();
            // The archive holds up to 4096 bytes in its own buffer. It must be closed before the
            // length of the file is taken, or the end of the state would be lacking.
            ar.Close();
            s_pWrittenObjects = NULL;
        }
        const UINT nBytes = (UINT)file.GetLength();
        // Detach hands the memory over to the caller. CMemFile allocates it with the C runtime,
        // hence free and not delete below.
        BYTE* pData = file.Detach();
        {
            CQVTPRegistry reg(FALSE, FALSE);
            bResult = reg.CreateKey(StateKey(lpszProfileName, nIndex)) && reg.WriteBinary(kMDITabsValue, pData, nBytes);
        }
        free(pData);
    }
    catch (CException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    catch (...)
    {
        bResult = FALSE;
    }
    // An exception skips the reset inside the block, and the pointer would then go on pointing at
    // a local vector that no longer exists.
    s_pWrittenObjects = NULL;
    for (CObject* pObj : objects)
        delete pObj;
    return bResult;
}

// Returns FALSE and changes nothing when the key or value is not there. Once reading starts the
// open documents are closed, so a state that turns out damaged brings back the mode and settings
// but not the documents that were open.
BOOL CQVTPMainClientAreaWnd::LoadState(LPCTSTR lpszProfileName, int nIndex)
{
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    {
        CQVTPRegistry reg(FALSE, TRUE);
        if (!reg.Open(StateKey(lpszProfileName, nIndex)) || !reg.ReadBinary(kMDITabsValue, &pData, &nBytes))
            return FALSE;
    }
    // A refused state leaves the area in the mode it had.
    const CQVTPMDITabSettings settings = m_settings;
    const BOOL bTabsEnabled = m_bTabsEnabled, bGroupsEnabled = m_bGroupsEnabled, bTabsVisible = m_bTabsVisible;
    const int nArrangement = m_nArrangement, nMinGroupSize = m_nMinGroupSize, nInsertZone = m_nInsertZone;
    BOOL bLoaded = FALSE;
    try
    {
        // The file only looks at this buffer and does not own it. The buffer has to outlive the
        // archive and is deleted after the try block, on success and failure alike.
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
        bLoaded = TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    delete[] pData;
    // The objects read for the documents live up to this point because a later entry may refer
    // back to one of them. Windows opened by the load must not need them after it.
    m_readObjects.clear();
    if (!bLoaded)
    {
        // What the load opened so far goes again.
        m_bSuspended = FALSE;
        // Runs after the suspension is lifted, since the flag makes tab refreshes and layout
        // return at once. The former settings come back only when the half-loaded children are
        // gone.
        CloseChildren(NULL);
        m_settings = settings;
        m_bTabsEnabled = bTabsEnabled;
        m_bGroupsEnabled = bGroupsEnabled;
        m_bTabsVisible = bTabsVisible;
        m_nArrangement = nArrangement;
        m_nMinGroupSize = nMinGroupSize;
        m_nInsertZone = nInsertZone;
    }
    return bLoaded;
}

// Both directions follow one order: settings, the three mode flags, arrangement, smallest group
// size, insert zone, and then a body for just one mode. Loading replaces everything open and
// throws on damaged data; LoadState catches that and puts the mode back.
void CQVTPMainClientAreaWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        m_settings.Serialize(ar);
        ar << m_bTabsEnabled << m_bGroupsEnabled << m_bTabsVisible << m_nArrangement << m_nMinGroupSize
           << m_nInsertZone;
        if (m_bTabsEnabled)
            SerializeTabWindow(ar, &m_wndTab, FALSE);
        else if (m_bGroupsEnabled)
        {
            ar << (int)m_groups.size();
            for (CQVTPTabWnd* pGroup : m_groups)
                SerializeTabWindow(ar, pGroup, TRUE);
        }
        else
            SerializePlainMDI(ar);
        return;
    }

    CloseChildren(NULL);
    // OpenEntryWindow uses this list to tell the first window of a document from further ones.
    // Names left from before would make a first window be treated as an extra one.
    m_lstDocumentNames.RemoveAll();
    m_readObjects.clear();
    // While this is set, RefreshMDITabs and CalcWindowRect return at once. Each opened window
    // would otherwise get a tab by itself before SerializeTabWindow adds it with its saved label.
    m_bSuspended = TRUE;
    m_settings.Serialize(ar);
    ar >> m_bTabsEnabled >> m_bGroupsEnabled >> m_bTabsVisible >> m_nArrangement >> m_nMinGroupSize >> m_nInsertZone;
    // One group, side by side or stacked; sizes a window can have.
    const int nLargest = std::max(::GetSystemMetrics(SM_CXMAXTRACK), ::GetSystemMetrics(SM_CYMAXTRACK));
    if (m_nArrangement < 0 || m_nArrangement > 2 || m_nMinGroupSize < 0 || m_nMinGroupSize > nLargest ||
        m_nInsertZone < 0 || m_nInsertZone > nLargest)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // MDI tabs and tab groups are two modes: a state with both is damaged.
    if (m_bTabsEnabled && m_bGroupsEnabled)
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (m_bTabsEnabled)
    {
        SerializeTabWindow(ar, &m_wndTab, FALSE);
        // Comes after the strip is read, because SerializeTabWindow puts the strip's auto colour,
        // list menu, swap and border options into m_settings, and these are what is applied here.
        EnableMDITabs(TRUE, m_settings);
    }
    else if (m_bGroupsEnabled)
    {
        int nGroups = 0;
        // Zero or a negative count gives no groups. A count larger than the data ends in an
        // archive exception when the stream runs out.
        ar >> nGroups;
        for (int i = 0; i < nGroups; i++)
        {
            CQVTPTabWnd* pGroup = NewTabGroup(NULL);
            if (pGroup == NULL)
                AfxThrowMemoryException();
            try
            {
                SerializeTabWindow(ar, pGroup, TRUE);
            }
            catch (...)
            {
                KeepLoadedGroup(pGroup); // closing its children drops it again
                throw;
            }
            KeepLoadedGroup(pGroup);
        }
        // Each group takes its resize side from the stream, but groups without opened documents
        // are dropped, so the last one kept need not be the last one saved. With no group after
        // it, its mode is set to 0.
        if (!m_groups.empty())
            m_groups.back()->SetResizeMode(0);
        EnableMDITabbedGroups(TRUE, m_settings);
    }
    else
        SerializePlainMDI(ar);
    // Lifted only when all windows, tabs and settings are in place, so that the refresh below sees
    // the finished arrangement once instead of every step towards it.
    m_bSuspended = FALSE;

    if (m_bGroupsEnabled)
    {
        RefreshTabGroups(TRUE);
        for (CQVTPTabWnd* pGroup : m_groups)
            pGroup->RecalcLayout();
        // The activation is posted, not sent, so it is handled after the load has returned to the
        // message loop.
        if (CQVTPTabWnd* pActive = GetActiveGroup())
            if (CWnd* pWnd = pActive->GetActiveWnd())
                PostMessage(WM_MDIACTIVATE, (WPARAM)pWnd->GetSafeHwnd(), 0);
    }
    else if (m_bTabsEnabled)
    {
        RefreshMDITabs(TRUE);
        m_wndTab.RecalcLayout();
    }
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent()))
        pFrame->RecalcLayout(TRUE);
}

// Takes the group over: it either joins m_groups or is destroyed and deleted, so the caller must
// not use the pointer afterwards unless it finds it in the list. The error path calls it too,
// which lets CloseChildren work on a group that was only partly read.
void CQVTPMainClientAreaWnd::KeepLoadedGroup(CQVTPTabWnd* pGroup)
{
    // A group none of whose documents opened would stay an empty strip.
    if (pGroup->GetTabsNum() > 0)
    {
        m_groups.push_back(pGroup);
        return;
    }
    // The image lists and icon maps are keyed by the address of the group. They must go before the
    // delete, since a later group could be given the same address.
    ForgetGroupImages(pGroup);
    pGroup->DestroyWindow();
    delete pGroup;
}

// Counterpart of WriteEntryObject. The object returned stays owned by m_readObjects, so callers
// pass it on but never delete it; NULL means that the entry was saved without one.
CObject* CQVTPMainClientAreaWnd::ReadEntryObject(CArchive& ar)
{
    int bHasObject = 0;
    ar >> bHasObject;
    if (!bHasObject)
        return NULL;
    // Only the class the application declared is made from the stream.
    if (m_pDocumentObjectClass == NULL)
        AfxThrowArchiveException(CArchiveException::badClass);
    CObject* pObj = ar.ReadObject(m_pDocumentObjectClass);
    // A reference to an object read before answers that same object: it is owned once.
    if (pObj != NULL && std::none_of(m_readObjects.begin(), m_readObjects.end(),
                                     [pObj](const std::unique_ptr<CObject>& p) { return p.get() == pObj; }))
        m_readObjects.emplace_back(pObj);
    return pObj;
}

// A pane id other than -1 takes precedence over the name. Answers NULL when the pane is not found,
// the name is empty, or the window made is not a CQVTPMDIChildWnd; callers then skip the entry.
CQVTPMDIChildWnd* CQVTPMainClientAreaWnd::OpenEntryWindow(const CString& strName, CObject* pObj, int nPaneID)
{
    CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, GetParent());
    if (pFrame == NULL)
        return NULL;
    if (nPaneID != -1)
    {
        CQVTPDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pFrame->m_dockManager.FindBarByID(nPaneID, TRUE));
        // A pane whose document window closed (the load closes them all first) waits among
        // the hidden panes.
        const CList<HWND, HWND>& hidden = pFrame->m_dockManager.GetHiddenPanes();
        for (POSITION pos = hidden.GetHeadPosition(); pos != NULL && pPane == NULL;)
        {
            CQVTPDockingControlBar* pHidden =
                DYNAMIC_DOWNCAST(CQVTPDockingControlBar, CWnd::FromHandlePermanent(hidden.GetNext(pos)));
            if (pHidden != NULL && pHidden->GetDlgCtrlID() == nPaneID)
                pPane = pHidden;
        }
        if (pPane == NULL)
            return NULL;
        // Looked up before the conversion, because the tab in the old tabbed bar is removed only
        // after the child exists.
        CQVTPBaseTabbedBar* pTabbed = pPane->GetParentTabbedBar();
        if (pTabbed != NULL)
            pPane->UpdateTabbedParent();
        else
            pPane->UndockControlBar(TRUE); // as the user's conversion does: a document keeps no dock place
        CQVTPMDIChildWnd* pChild = pFrame->CreateChildFromControlBar(pPane);
        if (pTabbed != NULL)
            pTabbed->RemoveTabOfBar(pPane);
        return pChild;
    }
    if (strName.IsEmpty())
        return NULL;
    CMDIChildWnd* pWnd;
    // For the names A, B, A the first two entries go to CreateDocumentWindow, and the third goes
    // to CreateNewWindow because A is already in the list.
    if (m_lstDocumentNames.Find(strName) != NULL)
        pWnd = pFrame->CreateNewWindow(strName, pObj);
    else
    {
        pWnd = pFrame->CreateDocumentWindow(strName, pObj);
        m_lstDocumentNames.AddTail(strName);
    }
    return DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pWnd);
}

// Stores or restores one strip: its tabs, colours, options and rectangle. The two halves must name
// the same fields in the same order, as nothing in the stream marks where a field begins.
void CQVTPMainClientAreaWnd::SerializeTabWindow(CArchive& ar, CQVTPTabWnd* pTabWnd, BOOL bIsGroup)
{
    if (ar.IsStoring())
    {
        int nTabs = pTabWnd->GetTabsNum();
        // The item that opens a new tab sits at the end and stands for no document. With three
        // documents and this item the strip counts 4 tabs and 3 are written.
        if (pTabWnd->GetNewTabObject() != NULL && nTabs > 0 && pTabWnd->IsNewTabItem(nTabs - 1))
            nTabs--;
        ar << nTabs << pTabWnd->GetActiveTab() << (int)pTabWnd->m_bIsActiveInMDITabGroup;
        for (int i = 0; i < nTabs; i++)
        {
            CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pTabWnd->GetTabWnd(i));
            CObject* pObj = NULL;
            LPCTSTR lpszName = pChild != NULL ? pChild->GetDocumentName(&pObj) : NULL;
            ar << CString(lpszName != NULL ? lpszName : _T(""));
            WriteEntryObject(ar, pObj);
            CString strLabel;
            pTabWnd->GetTabLabel(i, strLabel);
            // The resize side belongs to the whole strip yet is written with every tab, so the
            // loader sets it once per entry, and a strip without tabs stores none.
            ar << strLabel << pTabWnd->m_nResizeSide << (int)pTabWnd->m_tabs[i].clrBack << PaneIDOf(pChild);
        }
        ar << (int)pTabWnd->m_bIsAutoColor;
        // The built-in palette is not stored: an empty list brings it back.
        const std::vector<COLORREF> colors =
            pTabWnd->m_bIsDefaultAutoColor ? std::vector<COLORREF>() : pTabWnd->m_arAutoColors;
        ar << (int)colors.size();
        for (COLORREF clr : colors)
            ar << (int)clr;
        ar << (int)pTabWnd->m_bTabDocumentsMenu << (int)pTabWnd->m_bEnableTabSwap << pTabWnd->GetTabBorderSize();
        CRect rect;
        pTabWnd->GetWindowRect(rect);
        // Screen coordinates, written as 16 raw bytes. The loader turns them into coordinates of
        // the parent.
        const int coords[4] = {rect.left, rect.top, rect.right, rect.bottom};
        ar.Write(coords, sizeof(coords));
        return;
    }

    int nTabs = 0, iActive = 0, bActiveGroup = 0;
    ar >> nTabs >> iActive >> bActiveGroup;
    // Only one group may carry the active mark, so the present holder gives it up and has its
    // active tab redrawn before this group takes it.
    if (bActiveGroup)
    {
        if (CQVTPTabWnd* pOld = GetActiveGroup())
        {
            pOld->m_bIsActiveInMDITabGroup = FALSE;
            pOld->InvalidateTab(pOld->GetActiveTab());
        }
    }
    pTabWnd->m_bIsActiveInMDITabGroup = bActiveGroup;
    std::vector<COLORREF> tabColors;
    for (int i = 0; i < nTabs; i++)
    {
        CString strName, strLabel;
        ar >> strName;
        CObject* const pObj = ReadEntryObject(ar);
        int nResizeSide = 0, nColor = -1, nPaneID = -1;
        ar >> strLabel >> nResizeSide >> nColor;
        // This build always writes the pane id; it is read always.
        ar >> nPaneID;
        pTabWnd->SetResizeMode(nResizeSide);
        CQVTPMDIChildWnd* pChild = OpenEntryWindow(strName, pObj, nPaneID);
        // By now the entry has been read to its end, so skipping it leaves the stream at the start
        // of the next one.
        if (pChild == NULL || pChild->GetSafeHwnd() == NULL)
            continue;
        pTabWnd->AddTab(pChild, strLabel, -1, TRUE);
        // Collected only for tabs that were added, so positions match the strip. If the second of
        // three entries does not open, tab 1 gets the colour of the third entry.
        tabColors.push_back((COLORREF)nColor);
        if (bIsGroup)
            pChild->m_pRelatedTabGroup = pTabWnd;
    }
    int bAutoColor = 0, nColors = 0;
    ar >> bAutoColor >> nColors;
    // The count is checked against the data before the loop relies on it. A negative count is
    // passed as 0, since as an unsigned number it would become huge.
    ar.CheckAvailable(nColors < 0 ? 0 : (ULONGLONG)nColors, sizeof(int));
    CArray<COLORREF, COLORREF> colors;
    for (int i = 0; i < nColors; i++)
    {
        int nColor = 0;
        ar >> nColor;
        colors.Add((COLORREF)nColor);
    }
    int bTabsList = 0, bSwap = 0, nBorder = 0;
    ar >> bTabsList >> bSwap >> nBorder;
    int coords[4] = {};
    ar.EnsureRead(coords, sizeof(coords));

    pTabWnd->SetAutoColor(bAutoColor);
    pTabWnd->SetAutoColors(colors);
    // This and the assignments below carry the strip's options into the common settings, which are
    // applied to all strips after the load. With several groups the values of the last one read
    // remain.
    m_settings.m_bAutoColor = bAutoColor;
    // The auto colours reset every tab's colour: the stored ones are given afterwards.
    for (size_t i = 0; i < tabColors.size(); i++)
        pTabWnd->SetTabBkColor((int)i, tabColors[i]);
    pTabWnd->EnableTabDocumentsMenu(bTabsList);
    m_settings.m_bTabsListMenu = bTabsList;
    pTabWnd->m_bEnableTabSwap = bSwap;
    m_settings.m_bSwapByDrag = bSwap;
    pTabWnd->SetTabBorderSize(nBorder, TRUE);
    m_settings.m_nBorderSize = nBorder;

    // The stored rectangle is outside input: it is kept inside the parent's client area.
    CWnd* pParent = pTabWnd->GetParent();
    if (pParent != NULL)
    {
        CRect rect(coords[0], coords[1], coords[2], coords[3]);
        rect.NormalizeRect();
        pParent->ScreenToClient(rect);
        CRect rectBounds;
        pParent->GetClientRect(rectBounds);
        rect = ClampInto(rect, rectBounds);
        pTabWnd->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Fewer tabs may have opened than were saved. With 3 tabs a stored index of 5 becomes 2, and
    // -1 becomes 0.
    if (pTabWnd->GetTabsNum() > 0)
        pTabWnd->SetActiveTab(std::max(0, std::min(iActive, pTabWnd->GetTabsNum() - 1)));
}

// Children are stored from the bottom of the Z order to the top, so opening them in stream order
// stacks them as they were.
void CQVTPMainClientAreaWnd::SerializePlainMDI(CArchive& ar)
{
    if (ar.IsStoring())
    {
        std::vector<CQVTPMDIChildWnd*> children; // bottom of the Z order first
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, CWnd::FromHandlePermanent(h));
            if (pChild == NULL)
                continue;
            CObject* pObj = NULL;
            LPCTSTR lpszName = pChild->GetDocumentName(&pObj);
            // The count has to precede the entries, so this pass only picks the children that have
            // a name. The object that came with the name is not needed yet; it is asked for again
            // when the entry is written.
            delete pObj;
            if (lpszName != NULL && lpszName[0] != 0)
                children.insert(children.begin(), pChild);
        }
        HWND hActive = (HWND)SendMessage(WM_MDIGETACTIVE);
        ar << (int)children.size();
        for (CQVTPMDIChildWnd* pChild : children)
        {
            CObject* pObj = NULL;
            LPCTSTR lpszName = pChild->GetDocumentName(&pObj);
            ar << CString(lpszName != NULL ? lpszName : _T(""));
            WriteEntryObject(ar, pObj);
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof(wp);
            pChild->GetWindowPlacement(&wp);
            // The placement is stored field by field: flags, length, two points of 8 bytes, a
            // rectangle of 16 and the show command. The loader reads the length to stay in step
            // but sets its own.
            ar << (int)wp.flags << (int)wp.length;
            ar.Write(&wp.ptMaxPosition, 8);
            ar.Write(&wp.ptMinPosition, 8);
            ar.Write(&wp.rcNormalPosition, 16);
            ar << (int)wp.showCmd << (int)(pChild->GetSafeHwnd() == hActive) << PaneIDOf(pChild);
        }
        return;
    }

    int nChildren = 0;
    ar >> nChildren;
    if (nChildren <= 0)
        return;
    CRect rectBounds;
    GetClientRect(rectBounds);
    // The client area may have no size yet, and ClampInto does not limit anything against empty
    // bounds. The work area of the screen stands in for it.
    if (rectBounds.IsRectEmpty())
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectBounds, 0);
    BOOL bMaximized = FALSE;
    HWND hActive = NULL;
    for (int i = 0; i < nChildren; i++)
    {
        CString strName;
        ar >> strName;
        CObject* const pObj = ReadEntryObject(ar);
        int nFlags = 0, nLength = 0, nShow = 0, bActive = 0, nPaneID = -1;
        WINDOWPLACEMENT wp = {};
        ar >> nFlags >> nLength;
        ar.EnsureRead(&wp.ptMaxPosition, 8);
        ar.EnsureRead(&wp.ptMinPosition, 8);
        ar.EnsureRead(&wp.rcNormalPosition, 16);
        ar >> nShow >> bActive >> nPaneID;
        // Windows gives the maximised state of the active MDI child to the next one activated.
        // Once one child is maximised, those opened after it are shown the same way.
        if (bMaximized)
            nShow = SW_SHOWMAXIMIZED;
        CQVTPMDIChildWnd* pChild = NULL;
        if (nPaneID != -1)
            pChild = OpenEntryWindow(CString(), pObj, nPaneID);
        else if (!strName.IsEmpty())
        {
            CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, GetParent());
            // The list of opened names is not consulted in this mode: every named entry goes to
            // CreateNewWindow.
            pChild = pFrame != NULL ? DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pFrame->CreateNewWindow(strName, pObj))
                                    : NULL;
        }
        if (pChild == NULL || pChild->GetSafeHwnd() == NULL)
            continue;
        // The stored placement is outside input: its own size, the rectangle inside the area.
        wp.length = sizeof(wp);
        wp.flags = (UINT)nFlags;
        wp.showCmd = (UINT)nShow;
        CRect rectNormal(wp.rcNormalPosition);
        rectNormal.NormalizeRect();
        wp.rcNormalPosition = ClampInto(rectNormal, rectBounds);
        pChild->SetWindowPlacement(&wp);
        if (nShow == SW_SHOWMAXIMIZED)
            bMaximized = TRUE;
        if (bActive)
            hActive = pChild->GetSafeHwnd();
    }
    // Activated after the loop because opening a window can itself change the active child.
    if (hActive != NULL && ::IsWindow(hActive))
        SendMessage(WM_MDIACTIVATE, (WPARAM)hActive, 0);
}
