// The dock manager's saved layout: the archive of docked, tabbed, floating, auto-hidden and
// closed panes in the settings store, staged by a load and applied to the windows later.
#include "QVTPDockManager.h"

#include <afxarch.h>
#include <afxfile.h>

#include <algorithm>

#include "QVTPControlBar.h"
#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegistry.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPToolBar.h"
#include "QVTPWorkspace.h"

// Both flags are shared by all dock managers: the first is TRUE for the length of SaveState, the
// second while ApplyLoadedState floats and docks bars.
BOOL CQVTPDockManager::SavingState = FALSE;
BOOL CQVTPDockManager::RestoringLayout = FALSE;

namespace
{
const TCHAR kSection[] = _T("QVTPDockManagers");
const TCHAR kValue[] = _T("DockingCBAndSliders");
// Closed panes are part of the layout from this state version on.
const int kHiddenPanesVersion = 0x90200;

// Each manager of a profile has its own key by number: uiID 5 ends in "QVTPDockManager-5", and
// (UINT)-1, cast to int, in "QVTPDockManager--1".
CString StateKey(LPCTSTR lpszProfileName, UINT uiID)
{
    CString strKey;
    strKey.Format(_T("%sQVTPDockManager-%d"), static_cast<LPCTSTR>(QVTPBuildRegistryPath(kSection, lpszProfileName)),
                  static_cast<int>(uiID));
    return strKey;
}

// Bars that keep their own values next to the layout: panes and control bars other than
// toolbars (the frame saves those).
BOOL KeepsOwnState(const CObject* pObj)
{
    // SaveState and LoadState cast to CQVTPBaseControlBar on the strength of this test alone, so a
    // class let through here must derive from it.
    return pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)) ||
           (pObj->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) && !pObj->IsKindOf(RUNTIME_CLASS(CQVTPToolBar)));
}
} // namespace

// Writes or reads one auto-hidden pane. Nothing in the data names the values, so both halves must
// keep the same order and widths: ID, alignment, visibility, sibling count, siblings, rectangle,
// three numbers.
void QVTP_AUTOHIDEBAR_SAVE_INFO::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nBarID << static_cast<int>(m_dwAlignment) << static_cast<int>(m_bIsVisible);
        ar << static_cast<int>(m_lstSiblingBars.size());
        for (int nID : m_lstSiblingBars)
            ar << nID;
        ar.Write(&m_rectBar, sizeof(RECT));
        ar << m_nFirst << m_nSecond << m_nThird;
        return;
    }
    int nAlignment = 0;
    int nVisible = 0;
    int nSiblings = 0;
    ar >> m_nBarID >> nAlignment >> nVisible >> nSiblings;
    // A negative count can only be damage. One that is too large needs no test, because reading
    // past the end throws; LoadState catches both.
    if (nSiblings < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    m_dwAlignment = static_cast<DWORD>(nAlignment);
    m_bIsVisible = nVisible != 0;
    m_lstSiblingBars.clear();
    for (int i = 0; i < nSiblings; ++i)
    {
        int nID = -1;
        ar >> nID; // a short archive throws at its end
        // Siblings of -1 are dropped, so the list may end up shorter than its count: 7, -1, 9
        // gives 7 and 9.
        if (nID != -1)
            m_lstSiblingBars.push_back(nID);
    }
    RECT rect = {0, 0, 0, 0};
    // Unlike >>, Read reports a short read by its byte count and does not throw, so the count is
    // checked here. Reading into a local leaves m_rectBar as it was on failure.
    if (ar.Read(&rect, sizeof(RECT)) != sizeof(RECT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_rectBar = rect;
    ar >> m_nFirst >> m_nSecond >> m_nThird;
}

// First lets the bars save their own values, then writes the whole layout to memory and stores it
// as one binary value. The result speaks for that value only; what the bars return is not looked
// at.
BOOL CQVTPDockManager::SaveState(LPCTSTR lpszProfileName, UINT uiID)
{
    SavingState = TRUE;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (KeepsOwnState(pObj))
            static_cast<CQVTPBaseControlBar*>(pObj)->SaveState(lpszProfileName, -1, -1);
    }
    BOOL bResult = FALSE;
    BYTE* pData = NULL;
    try
    {
        CMemFile file(1024);
        {
            // The archive must be flushed and gone before the file is measured and detached: up to
            // 4096 bytes may still sit in its buffer.
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Flush();
        }
        // The length is taken first because Detach resets it. From then on the buffer belongs to
        // this function, and it comes from the C heap, hence free and not delete.
        const UINT nBytes = static_cast<UINT>(file.GetLength());
        pData = file.Detach();
        CQVTPRegistry reg(FALSE, FALSE);
        bResult = reg.CreateKey(StateKey(lpszProfileName, uiID)) && reg.WriteBinary(kValue, pData, nBytes);
    }
    catch (CException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    free(pData);
    SavingState = FALSE;
    return bResult;
}

// Lets the bars load their own values, then reads the layout into the staging lists;
// ApplyLoadedState has to be called afterwards to place the bars. FALSE means no data was stored
// or it could not be read.
BOOL CQVTPDockManager::LoadState(LPCTSTR lpszProfileName, UINT uiID)
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (KeepsOwnState(pObj))
            static_cast<CQVTPBaseControlBar*>(pObj)->LoadState(lpszProfileName, -1, -1);
    }
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(StateKey(lpszProfileName, uiID)))
        return FALSE;
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    if (!reg.ReadBinary(kValue, &pData, &nBytes) || pData == NULL)
        return FALSE;

    BOOL bResult = FALSE;
    try
    {
        // The file only borrows pData and does not free it, so the buffer must outlive the file
        // and the archive; it is deleted after the try block.
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        m_bRestoreFailed = FALSE;
        bResult = TRUE;
    }
    catch (CMemoryException* e)
    {
        // This handler has to stand before the one for CException, its base class. It only sets
        // the flag, which makes ApplyLoadedState return at once; the staged lists stay until the
        // next read clears them.
        e->Delete();
        m_bRestoreFailed = TRUE;
    }
    catch (CException* e)
    {
        // Damaged or cut data: what was staged is undone and nothing will be applied.
        e->Delete();
        for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = m_lstLoadedBars.GetNext(pos);
            if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
                static_cast<CQVTPSlider*>(pObj)->DestroyWindow();
            else
                static_cast<CQVTPBaseControlBar*>(pObj)->SetStateLoaded(FALSE);
        }
        m_lstLoadedBars.RemoveAll();
        m_lstLoadedTabbedBars.RemoveAll();
        // Frames already made from the damaged data would float empty: they go too.
        DestroyLoadedMiniFrames();
        m_loadedAutoHide.clear();
        m_bRestoreFailed = TRUE;
    }
    delete[] pData;
    return bResult;
}

void CQVTPDockManager::DestroyLoadedMiniFrames()
{
    // A frame frees itself with its window.
    for (POSITION pos = m_lstLoadedMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        // GetNext moves pos on before the frame goes, and the list is emptied at the end because
        // its pointers are then dead.
        CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(m_lstLoadedMiniFrames.GetNext(pos));
        if (pFrame->GetSafeHwnd() != NULL)
            pFrame->DestroyWindow();
    }
    m_lstLoadedMiniFrames.RemoveAll();
}

// Holds the layout format for both directions, in five counted parts: non-floating tabbed panes,
// pane entries, floating frames, auto-hidden panes and closed panes. Each part is a count followed
// by its items, with nothing to mark where a part begins, so the two halves must change together.
// A manager with nothing to save writes five zero counts, 20 bytes.
void CQVTPDockManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Tabbed panes that cannot float keep their tab order here; floating panes are entries.
        std::vector<CQVTPBaseTabbedBar*> tabbed;
        std::vector<CQVTPDockingControlBar*> entries;
        for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = m_lstBars.GetNext(pos);
            if (!pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
                continue;
            CQVTPDockingControlBar* pPane = static_cast<CQVTPDockingControlBar*>(pObj);
            // A pane that cannot float and is not tabbed goes into neither list, so it has no
            // entry in the layout.
            if (pPane->CanFloat())
                entries.push_back(pPane);
            else if (pPane->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)))
                tabbed.push_back(static_cast<CQVTPBaseTabbedBar*>(pPane));
        }
        ar << static_cast<int>(tabbed.size());
        for (CQVTPBaseTabbedBar* pTabbed : tabbed)
        {
            ar << pTabbed->GetDlgCtrlID();
            if (CWnd* pTabs = pTabbed->GetTabWindow())
                pTabs->Serialize(ar);
        }
        // Entries from the tail of the bars list to its head.
        ar << static_cast<int>(entries.size());
        // Loading puts each entry at the head of its list, which turns the order round again: bars
        // A, B, C are written as C, B, A and staged as A, B, C.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        {
            CQVTPDockingControlBar* pPane = *it;
            const int nID = pPane->GetDlgCtrlID();
            ar << 1 << nID;
            // An ID of -1 names no pane, so such an entry has one more number, the ID of its first
            // tab: -1, 120. Without a first tab it is -1, -1.
            if (nID == -1)
            {
                CWnd* pFirst = pPane->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar))
                                   ? static_cast<CQVTPBaseTabbedBar*>(pPane)->GetTabWnd(0)
                                   : NULL;
                ar << (pFirst != NULL ? pFirst->GetDlgCtrlID() : -1);
            }
        }
        // Floating frames that hold a bar, each as an object with its own archive.
        std::vector<CQVTPMiniFrameWnd*> frames;
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
        {
            CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
            if (pFrame->GetSafeHwnd() != NULL && pFrame->GetControlBar() != NULL)
                frames.push_back(pFrame);
        }
        ar << static_cast<int>(frames.size());
        for (CQVTPMiniFrameWnd* pFrame : frames)
            ar.WriteObject(pFrame);
        std::vector<QVTP_AUTOHIDEBAR_SAVE_INFO> records;
        for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = m_lstAutoHideBars.GetNext(pos);
            if (!pObj->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
                continue;
            CQVTPDockingControlBar* pPane =
                DYNAMIC_DOWNCAST(CQVTPDockingControlBar, static_cast<CQVTPSlider*>(pObj)->GetFirstBar());
            if (pPane == NULL)
                continue;
            QVTP_AUTOHIDEBAR_SAVE_INFO info;
            info.m_nBarID = pPane->GetDlgCtrlID();
            info.m_dwAlignment = pPane->GetCurrentAlignment();
            info.m_bIsVisible = TRUE;
            if (pPane->GetSafeHwnd() != NULL)
                pPane->GetWindowRect(&info.m_rectBar);
            if (info.m_rectBar.IsRectEmpty())
                info.m_rectBar = pPane->m_rectRecentDocked;
            records.push_back(info);
        }
        ar << static_cast<int>(records.size());
        for (QVTP_AUTOHIDEBAR_SAVE_INFO& info : records)
            info.Serialize(ar);
        ar << static_cast<int>(m_lstHiddenPanes.GetCount());
        for (POSITION pos = m_lstHiddenPanes.GetHeadPosition(); pos != NULL;)
        {
            CWnd* pWnd = CWnd::FromHandlePermanent(m_lstHiddenPanes.GetNext(pos));
            // The count is already written, so a window that is no longer a docking pane still has
            // to fill its place; loading skips the -1.
            ar << (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)) ? pWnd->GetDlgCtrlID() : -1);
        }
        return;
    }

    // What an earlier load staged and nobody applied is dropped. The frames are real windows, so
    // they are destroyed and not just forgotten.
    m_lstLoadedBars.RemoveAll();
    m_lstLoadedTabbedBars.RemoveAll();
    DestroyLoadedMiniFrames();
    m_loadedAutoHide.clear();
    std::vector<int> pending;

    int nTabbed = 0;
    ar >> nTabbed;
    if (nTabbed < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    for (int i = 0; i < nTabbed; ++i)
    {
        int nID = 0;
        ar >> nID;
        CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, FindBarByID(static_cast<UINT>(nID), TRUE));
        if (pTabbed == NULL)
            continue;
        if (CWnd* pTabs = pTabbed->GetTabWindow())
            pTabs->Serialize(ar);
        m_lstLoadedTabbedBars.AddTail(pTabbed);
    }

    int nEntries = 0;
    ar >> nEntries;
    if (nEntries < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    for (int i = 0; i < nEntries; ++i)
    {
        int nKind = 0;
        ar >> nKind;
        if (nKind != 1)
        {
            // Sliders carry their container trees; until they can be read back the layout
            // is not restored rather than half restored.
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        int nID = 0;
        ar >> nID;
        if (nID == -1)
        {
            int nFirstTab = -1;
            ar >> nFirstTab;
            pending.push_back(nFirstTab);
            continue;
        }
        CQVTPDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CQVTPDockingControlBar, FindBarByID(static_cast<UINT>(nID), TRUE));
        if (pPane == NULL)
        {
            pending.push_back(nID);
            continue;
        }
        m_lstLoadedBars.AddHead(pPane);
    }

    int nMiniFrames = 0;
    ar >> nMiniFrames;
    if (nMiniFrames < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    {
        // The frames being read are made as floating frames of this frame.
        struct ParentScope
        {
            // The initializer runs before the constructor body, so pOld gets the former parent.
            // The destructor puts it back even when ReadObject throws.
            CWnd* pOld = CQVTPMiniFrameWnd::LoadParent;
            explicit ParentScope(CWnd* pParent) { CQVTPMiniFrameWnd::LoadParent = pParent; }
            ~ParentScope() { CQVTPMiniFrameWnd::LoadParent = pOld; }
        } scope(m_pFrame);
        for (int i = 0; i < nMiniFrames; ++i)
        {
            CObject* pFrame = ar.ReadObject(RUNTIME_CLASS(CQVTPMiniFrameWnd));
            if (pFrame == NULL)
                AfxThrowArchiveException(CArchiveException::genericException);
            // Listed as soon as it is made, so that if a later frame fails DestroyLoadedMiniFrames
            // can remove this one too.
            m_lstLoadedMiniFrames.AddTail(pFrame);
        }
    }

    int nAutoHide = 0;
    ar >> nAutoHide;
    if (nAutoHide < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    for (int i = 0; i < nAutoHide; ++i)
    {
        QVTP_AUTOHIDEBAR_SAVE_INFO info;
        info.Serialize(ar);
        m_loadedAutoHide.push_back(info);
    }

    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    // Closed panes come last in the archive, so stopping here leaves the other parts complete:
    // with state version 0x90100 the read ends and that part stays unread. Without a workspace the
    // version is unknown and the part is skipped as well.
    if (pWorkspace == NULL || pWorkspace->GetStateVersion() < kHiddenPanesVersion)
        return;
    int nHidden = 0;
    ar >> nHidden;
    if (nHidden < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    for (int i = 0; i < nHidden; ++i)
    {
        int nID = -1;
        ar >> nID;
        if (nID == -1)
            continue;
        CQVTPDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CQVTPDockingControlBar, FindBarByID(static_cast<UINT>(nID), TRUE));
        // Unlike the rest, which waits for ApplyLoadedState, closed panes are undocked and hidden
        // right away, so each needs its window now.
        if (pPane == NULL || pPane->GetSafeHwnd() == NULL)
            continue;
        // The pane the user closed leaves the layout and waits, hidden, in the bars menu.
        if (CQVTPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame())
        {
            pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
            if (m_pFrame != NULL)
                pPane->SetParent(m_pFrame);
        }
        else
            pPane->UndockControlBar(FALSE);
        pPane->ShowWindow(SW_HIDE);
        AddHiddenPane(pPane);
    }
}

// Places what LoadState staged: floating frames take their bars first, then loaded bars float and
// go back to their rows, panes get place and visibility, and tabs get their order after the layout
// has run. After a failed load it does nothing.
void CQVTPDockManager::ApplyLoadedState()
{
    if (m_bRestoreFailed)
        return;
    // The bars of the dock bars, and the other control bars that may float.
    CObList lstRestore;
    // The bars are gathered before anything moves, since floating and docking change the rows
    // walked here.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)))
        {
            CQVTPDockBar* pDockBar = static_cast<CQVTPDockBar*>(pObj);
            for (int r = 0; r < pDockBar->GetRowCount(); ++r)
                for (int b = 0; b < pDockBar->GetRow(r)->GetBarCount(); ++b)
                    lstRestore.AddTail(pDockBar->GetRow(r)->GetBar(b));
        }
        else if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) &&
                 static_cast<CQVTPControlBar*>(pObj)->CanFloat())
            lstRestore.AddTail(pObj);
    }
    if (lstRestore.IsEmpty() && m_lstLoadedBars.IsEmpty() && m_lstLoadedTabbedBars.IsEmpty() &&
        m_lstLoadedMiniFrames.IsEmpty() && m_loadedAutoHide.empty())
        return;

    // The old value is kept because the caller may have suspended layout already; it is put back
    // before LayoutDockedBars, which then runs once here for all bars.
    const BOOL bWasSuspended = LayoutSuspended;
    LayoutSuspended = TRUE;
    RestoringLayout = TRUE;
    // The loaded floating frames take their bars back (or go when the bar is gone).
    for (POSITION pos = m_lstLoadedMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(m_lstLoadedMiniFrames.GetNext(pos));
        if (pFrame->GetSafeHwnd() == NULL)
            continue;
        pFrame->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        pFrame->RestoreDockState(this);
    }
    // From here on the frames live on their own: left in the list, they would be destroyed by the
    // next load.
    m_lstLoadedMiniFrames.RemoveAll();
    // Everything with a loaded state floats first; the docked ones then go back to their rows
    // in order, so that stored row indexes find their rows.
    for (POSITION pos = lstRestore.GetHeadPosition(); pos != NULL;)
    {
        CQVTPControlBar* pBar = static_cast<CQVTPControlBar*>(lstRestore.GetNext(pos));
        if (pBar->IsStateLoaded() && !pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)))
            pBar->FloatControlBar(pBar->m_rectRecentFloat, 3, FALSE);
    }
    // Rows are restored from the edge inwards: a stored row index adds at most one row, so a
    // bar of row 1 docked before the bar of row 0 would otherwise share its row.
    std::vector<CQVTPControlBar*> docking;
    for (POSITION pos = lstRestore.GetHeadPosition(); pos != NULL;)
    {
        CQVTPControlBar* pBar = static_cast<CQVTPControlBar*>(lstRestore.GetNext(pos));
        if (pBar->IsStateLoaded() && !pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
            docking.push_back(pBar);
    }
    // The sort is stable, so bars of one row keep their order: A in row 1, B in row 0, C in row 1
    // become B, A, C.
    std::stable_sort(docking.begin(), docking.end(), [](const CQVTPControlBar* p1, const CQVTPControlBar* p2) {
        return p1->m_nRecentRowIndex < p2->m_nRecentRowIndex;
    });
    for (CQVTPControlBar* pBar : docking)
    {
        pBar->DockToRecentPos(this);
        pBar->UpdateStoredRect();
    }
    // Loaded panes take their docked places and remembered visibility.
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstLoadedBars.GetNext(pos));
        if (pBar->GetSafeHwnd() == NULL)
            continue;
        if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar))
        {
            const CRect& rect = pPane->m_rectRecentDocked;
            // With no remembered rectangle the pane stays where it is and only its visibility is
            // set.
            if (!rect.IsRectEmpty())
                pPane->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), 0x34);
            pPane->ShowWindow(pPane->GetRecentVisibleState() ? SW_SHOWNOACTIVATE : SW_HIDE);
        }
        // A pane can be in the list already; adding it twice would save it twice.
        if (m_lstBars.Find(pBar) == NULL)
            m_lstBars.AddTail(pBar);
    }
    LayoutSuspended = bWasSuspended;
    RestoringLayout = FALSE;
    LayoutDockedBars(NULL);
    // Loaded tabbed panes take their saved tab order and labels.
    for (POSITION pos = m_lstLoadedTabbedBars.GetHeadPosition(); pos != NULL;)
        if (CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, m_lstLoadedTabbedBars.GetNext(pos)))
            if (pTabbed->GetSafeHwnd() != NULL)
                pTabbed->ApplySavedTabs(TRUE);
    RecalcLayout(TRUE);
    m_lstLoadedBars.RemoveAll();
    m_lstLoadedTabbedBars.RemoveAll();
}
