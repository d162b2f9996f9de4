/*
 * Remembers where a control bar was last docked and last floated, so that the bar can be put back
 * there. One record holds a place beside a slider and a place in a mini frame, each with its
 * container, rectangle, percentage and list of bar ids. Containers are held by counted references,
 * which are passed over or released together whenever a place is stored, copied or forgotten.
 * Windows are held only as handles, because they may be destroyed while the record lives on.
 */
#include "QVTPRecentDockInfo.h"

#include "QVTPBarContainer.h"
#include "QVTPDockingControlBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSlider.h"

#include <afxframe.h>

namespace {

// A remembered container may belong to a tree that was deleted since: such a node is only
// forgotten.
void ReleaseContainer(CQVTPBarContainer*& pContainer)
{
    // Only a container that is still a live node may be touched; the pointer is cleared in either
    // case, so a second call does nothing harmful.
    if (CQVTPBarContainer::IsLiveNode(pContainer))
        pContainer->Release();
    pContainer = NULL;
}

// The new reference is taken before the old one goes, so storing the same container again
// never drops it to zero on the way.
void AssignCounted(CQVTPBarContainer*& pField, CQVTPBarContainer* pNew)
{
    // A container that has died since it was remembered is not passed on: the copy holds NULL
    // instead.
    if (!CQVTPBarContainer::IsLiveNode(pNew))
        pNew = NULL;
    if (pNew != NULL)
        pNew->AddRef();
    ReleaseContainer(pField);
    pField = pNew;
}

} // namespace

CQVTPRecentContainerInfo::CQVTPRecentContainerInfo()
    : m_pRecentBarContainer(NULL), m_rectDockedRect(0, 0, 30, 30), m_nRecentPercent(50), m_bIsRecentLeftBar(TRUE),
      m_pRecentContainerOfTabWnd(NULL)
{
}

// Takes one reference to pContainer and keeps it in exactly one of the two fields: the tab
// window's field when pTabbedPane is given, the plain one otherwise. The other field ends up NULL.
// A NULL pContainer simply forgets both.
void CQVTPRecentContainerInfo::StoreDockInfo(CQVTPBarContainer* pContainer, CQVTPDockingControlBar* pPane,
                                             CQVTPDockingControlBar* pTabbedPane)
{
    if (pContainer != NULL)
    {
        // Taken before the releases below, since pContainer may be the very container a field
        // still holds. The assignment further down takes over this reference and adds none.
        pContainer->AddRef();
        CQVTPBaseControlBar* pFirst = pTabbedPane != NULL ? pTabbedPane : pPane;
        m_bIsRecentLeftBar = pContainer->GetLeftBar() == pFirst;
    }
    ReleaseContainer(m_pRecentBarContainer);
    ReleaseContainer(m_pRecentContainerOfTabWnd);
    // The rectangle is in screen coordinates here; the caller converts it to the client area of
    // the window the pane sits in. Without a window the former rectangle stays.
    if (pPane != NULL && pPane->GetSafeHwnd() != NULL)
        pPane->GetWindowRect(m_rectDockedRect);
    if (pTabbedPane != NULL)
    {
        m_pRecentContainerOfTabWnd = pContainer;
        m_nRecentPercent = pTabbedPane->m_nLastPercent;
    }
    else
    {
        m_pRecentBarContainer = pContainer;
        if (pPane != NULL)
            m_nRecentPercent = pPane->m_nLastPercent;
    }
}

void CQVTPRecentContainerInfo::ReleaseContainers()
{
    ReleaseContainer(m_pRecentBarContainer);
    ReleaseContainer(m_pRecentContainerOfTabWnd);
}

void CQVTPRecentContainerInfo::SetInfo(const CQVTPRecentContainerInfo& other)
{
    // Copying onto itself would empty the list of bars before it is read.
    if (&other == this)
        return;
    AssignCounted(m_pRecentBarContainer, other.m_pRecentBarContainer);
    m_rectDockedRect = other.m_rectDockedRect;
    m_nRecentPercent = other.m_nRecentPercent;
    m_bIsRecentLeftBar = other.m_bIsRecentLeftBar;
    AssignCounted(m_pRecentContainerOfTabWnd, other.m_pRecentContainerOfTabWnd);
    m_lstRecentListOfBars.RemoveAll();
    // CList::AddTail takes a non-const list, though it only reads it.
    m_lstRecentListOfBars.AddTail(const_cast<CList<UINT, UINT>*>(&other.m_lstRecentListOfBars));
}

CQVTPRecentDockInfo::CQVTPRecentDockInfo(CQVTPBaseControlBar* pBar)
    : m_rectRecentFloatingRect(10, 10, 110, 110), m_dwRecentAlignmentToFrame(CBRS_ALIGN_LEFT), m_nRecentRowIndex(0),
      m_pRecentDockBar(NULL), m_pRecentDockBarRow(NULL), m_nRecentTabNumber(-1), m_hRecentDefaultSlider(NULL),
      m_hRecentMiniFrame(NULL), m_pBar(pBar)
{
}

// Copies the places but not m_pBar: the record goes on describing the bar it was made for.
CQVTPRecentDockInfo& CQVTPRecentDockInfo::operator=(const CQVTPRecentDockInfo& other)
{
    if (&other == this)
        return *this;
    m_rectRecentFloatingRect = other.m_rectRecentFloatingRect;
    m_dwRecentAlignmentToFrame = other.m_dwRecentAlignmentToFrame;
    m_nRecentRowIndex = other.m_nRecentRowIndex;
    m_pRecentDockBar = other.m_pRecentDockBar;
    m_pRecentDockBarRow = other.m_pRecentDockBarRow;
    m_nRecentTabNumber = other.m_nRecentTabNumber;
    m_hRecentDefaultSlider = other.m_hRecentDefaultSlider;
    m_hRecentMiniFrame = other.m_hRecentMiniFrame;
    // Counted: a plain copy of the container pointers would release them twice later.
    m_recentSliderInfo.SetInfo(other.m_recentSliderInfo);
    m_recentMiniFrameInfo.SetInfo(other.m_recentMiniFrameInfo);
    return *this;
}

// Chooses the place by where the pane is now: in a mini frame the floating place is stored, next
// to a default slider the docked one. With neither, the floating place loses its frame and
// container. Bars that are not docking panes are ignored.
void CQVTPRecentDockInfo::StoreDockInfo(CQVTPBarContainer* pContainer, CQVTPDockingControlBar* pTabbedPane)
{
    CQVTPDockingControlBar* pPane =
        m_pBar != NULL && m_pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar))
            ? static_cast<CQVTPDockingControlBar*>(m_pBar)
            : NULL;
    if (pPane == NULL)
        return;

    CQVTPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame();
    if (pMiniFrame != NULL)
    {
        // Kept before it is overwritten, so the former frame can be told below. The message is
        // posted, so it is handled after the current change and not in the middle of it.
        const HWND hPrevious = m_hRecentMiniFrame;
        m_hRecentMiniFrame = pMiniFrame->GetSafeHwnd();
        m_recentMiniFrameInfo.StoreDockInfo(pContainer, pPane, pTabbedPane);
        pMiniFrame->ScreenToClient(m_recentMiniFrameInfo.m_rectDockedRect);
        pMiniFrame->GetWindowRect(m_rectRecentFloatingRect);
        // The frame it came from may be empty now: let it close itself.
        if (hPrevious != NULL && ::IsWindow(hPrevious))
            ::PostMessage(hPrevious, QVTPMSG_CHECKEMPTYMINIFRAME, 0, 0);
        return;
    }

    // For a tabbed pane the slider is looked up on the tabbed window that holds the tabs' place,
    // not on the pane itself.
    CQVTPDockingControlBar* pSliderOwner = pTabbedPane != NULL ? pTabbedPane : pPane;
    CQVTPSlider* pSlider = pSliderOwner->GetDefaultSlider();
    if (pSlider != NULL)
    {
        m_recentSliderInfo.StoreDockInfo(pContainer, pPane, pTabbedPane);
        if (CFrameWnd* pDockSite = pPane->GetDockSite())
            pDockSite->ScreenToClient(m_recentSliderInfo.m_rectDockedRect);
        m_hRecentDefaultSlider = pSlider->GetSafeHwnd();
        m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
        return;
    }

    // Passing NULL releases both containers, while the rectangle and the percentage are still
    // refreshed from the pane.
    m_hRecentMiniFrame = NULL;
    m_recentMiniFrameInfo.StoreDockInfo(NULL, pPane, pTabbedPane);
}

// Takes over only the half that bDocked names; the other half of this record keeps its own values.
void CQVTPRecentDockInfo::SetInfo(BOOL bDocked, CQVTPRecentDockInfo& other)
{
    if (bDocked)
    {
        m_dwRecentAlignmentToFrame = other.m_dwRecentAlignmentToFrame;
        m_hRecentDefaultSlider = other.m_hRecentDefaultSlider;
        m_recentSliderInfo.SetInfo(other.m_recentSliderInfo);
    }
    else
    {
        m_rectRecentFloatingRect = other.m_rectRecentFloatingRect;
        m_hRecentMiniFrame = other.m_hRecentMiniFrame;
        m_recentMiniFrameInfo.SetInfo(other.m_recentMiniFrameInfo);
    }
}

void CQVTPRecentDockInfo::SetRecentIdList(const CList<UINT, UINT>& list, BOOL bDocked)
{
    CList<UINT, UINT>& own = Place(bDocked).m_lstRecentListOfBars;
    // The given list must not be the one being replaced, as it is emptied before the ids are
    // added.
    own.RemoveAll();
    own.AddTail(const_cast<CList<UINT, UINT>*>(&list));
}

CQVTPSlider* CQVTPRecentDockInfo::GetRecentSlider() const
{
    // Looks only among windows that have a lasting C++ object and creates no temporary wrapper. A
    // destroyed slider gives NULL, and the type check rejects a handle that now belongs to some
    // other window.
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hRecentDefaultSlider);
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CQVTPSlider)) ? static_cast<CQVTPSlider*>(pWnd) : NULL;
}
