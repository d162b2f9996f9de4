/*
 * Implements a node of the binary tree that divides a dock site among panes: a node has a left and
 * a right part, each holding a bar or a sub-container, with a slider between them. Measuring
 * climbs from the bars up by joining rectangles or adding minimum sizes, while layout hands a
 * rectangle down and cuts it at the split. Window moves are collected in an HDWP that is passed by
 * reference through the recursion. The share of each part is kept as a percent on the bar or
 * sub-container, so a split can be rebuilt when the windows' own rectangles do not tell it. Nodes
 * that no longer divide anything are folded into their parent and parked in a list, and the tree
 * is saved and loaded depth first.
 */
#include "QVTPBarContainer.h"

#include "QVTPBarContainerManager.h"
#include "QVTPBarsSupport.h"
#include "QVTPControlBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRecentDockInfo.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"

#include <algorithm>
#include <unordered_set>

// Dynamic creation is needed because MakeNode builds nodes through a CRuntimeClass held by the
// manager, which lets a derived node class take this one's place throughout a tree.
IMPLEMENT_DYNCREATE(CQVTPBarContainer, CObject)

BOOL CQVTPBarContainer::ProportionalGrowth = FALSE;
// When set, LayOutInRect leaves the split where the slider window stands now and derives the
// percents from that, except while the slider has the mouse capture.
BOOL CQVTPBarContainer::KeepSliderPosition = FALSE;
// When set, LayOutInRect widens bars to their minimum size and keeps the split far enough from
// both ends for the minimum of each part.
BOOL CQVTPBarContainer::MinSizeLayout = FALSE;

namespace {

// Window styles an inline tabbed pane may take from an archive: a child bar's.
const DWORD kChildBarStyles = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0xFFFF;

// Released nodes wait here until the program ends (remembered places may still point at them).
struct ReleasedList
{
    // A CObList holds bare pointers and does not delete what they point to, so the destructor
    // below has to.
    CObList list;
    ~ReleasedList()
    {
        while (!list.IsEmpty())
            delete list.RemoveHead();
    }
};

// Returns -1 for a bar that is not a docking pane and so carries no percent. Callers test for a
// value of at least 0 and otherwise fall back to the sub-container's percent or to 50.
int BarPercent(const CQVTPBaseControlBar* pBar)
{
    const CQVTPDockingControlBar* pPane =
        DYNAMIC_DOWNCAST(CQVTPDockingControlBar, const_cast<CQVTPBaseControlBar*>(pBar));
    return pPane != NULL ? pPane->m_nLastPercent : -1;
}

// Null and bars of other classes are ignored, so callers may pass either part without testing it
// first.
void SetBarPercent(CQVTPBaseControlBar* pBar, int nPercent)
{
    if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar))
        pPane->m_nLastPercent = nPercent;
}

// Width and height are chosen separately, so the result may equal neither input: 10 x 40 and 30 x
// 20 give 30 x 40.
CSize MaxSize(const CSize& a, const CSize& b)
{
    return CSize(std::max(a.cx, b.cx), std::max(a.cy, b.cy));
}

// Length of a rectangle along the split axis: x across a vertical slider, y across a
// horizontal one.
int Along(const CRect& rect, BOOL bHorz)
{
    // A horizontal slider separates top from bottom, so height is the length being shared out. A
    // 200 x 80 rectangle gives 80 here, and 200 under a vertical slider.
    return bHorz ? rect.Height() : rect.Width();
}

} // namespace

// The list is built on first use, and its destructor deletes the queued nodes when statics are
// torn down.
CObList& CQVTPBarContainer::ReleasedContainers()
{
    static ReleasedList s_released;
    return s_released.list;
}

namespace {

// Every node between construction and deletion. Never freed: released nodes are deleted by
// another static at program end.
std::unordered_set<const CQVTPBarContainer*>& LiveNodes()
{
    static auto* s_pNodes = new std::unordered_set<const CQVTPBarContainer*>;
    return *s_pNodes;
}

} // namespace

// Only the address is looked up and the node is not read, so a remembered pointer may be tested
// after its node was deleted. A node waiting in the released list still counts as live.
BOOL CQVTPBarContainer::IsLiveNode(const CQVTPBarContainer* pNode)
{
    return pNode != NULL && LiveNodes().count(pNode) != 0;
}

CQVTPBarContainer::CQVTPBarContainer(CQVTPBarContainerManager* pManager, CQVTPBaseControlBar* pLeftBar,
                                     CQVTPBaseControlBar* pRightBar, CQVTPSlider* pSlider)
    : m_pBarLeft(pLeftBar), m_pBarRight(pRightBar), m_pSlider(pSlider), m_pContainerManager(pManager)
{
    LiveNodes().insert(this);
}

CQVTPBarContainer::~CQVTPBarContainer()
{
    LiveNodes().erase(this);
    // With this flag up, ReleaseIfEmpty returns at once, so nothing set off by the deletions below
    // can try to fold this node into its parent.
    m_bDisposing = TRUE;
    // Deleting a child runs this same destructor for its whole subtree. The bars are only pointed
    // at and are left alone.
    delete m_pLeftContainer;
    delete m_pRightContainer;
    m_pLeftContainer = m_pRightContainer = NULL;
    // The default slider outlives the node; any other slider that still has a window goes down
    // with it.
    if (m_pSlider != NULL && !m_pSlider->IsDefault() && m_pSlider->GetSafeHwnd() != NULL)
    {
        // The member is cleared before the window is destroyed, so code that runs during the
        // destruction finds a node without a slider and not one that is halfway gone.
        CQVTPSlider* pSlider = m_pSlider;
        m_pSlider = NULL;
        pSlider->DestroyWindow();
    }
}

// ---- helpers ---------------------------------------------------------------------------------

BOOL CQVTPBarContainer::IsAutoHideLayout() const
{
    // Without a manager or a default slider the tree counts as an ordinary layout, where only
    // shown bars take part.
    CQVTPSlider* pDefault = m_pContainerManager != NULL ? m_pContainerManager->GetDefaultSlider() : NULL;
    return pDefault != NULL && pDefault->IsAutoHideMode();
}

// In an auto-hide layout having a window is enough to count, because bars there take up room in
// the calculation even while hidden. Otherwise the bar has to be shown.
BOOL CQVTPBarContainer::CountsAsShown(const CQVTPBaseControlBar* pBar) const
{
    if (pBar == NULL)
        return FALSE;
    return IsAutoHideLayout() ? pBar->GetSafeHwnd() != NULL : IsShown(pBar);
}

// The same rule as CountsAsShown, applied to a subtree: content is enough in an auto-hide layout,
// visible content is needed otherwise.
BOOL CQVTPBarContainer::PartCounts(const CQVTPBarContainer* pContainer) const
{
    if (pContainer == NULL)
        return FALSE;
    return IsAutoHideLayout() ? !pContainer->IsEmpty() : pContainer->IsVisible();
}

// Makes a node of the manager's class, or a plain one when no class is set or creating it gives no
// node. The manager is handed on but the parent link is not, so each caller has to set that.
CQVTPBarContainer* CQVTPBarContainer::MakeNode() const
{
    CRuntimeClass* pClass = m_pContainerManager != NULL ? m_pContainerManager->m_pContainerClass : NULL;
    CQVTPBarContainer* pNode = NULL;
    if (pClass != NULL)
        pNode = DYNAMIC_DOWNCAST(CQVTPBarContainer, pClass->CreateObject());
    if (pNode == NULL)
        pNode = new CQVTPBarContainer;
    pNode->m_pContainerManager = m_pContainerManager;
    return pNode;
}

CWnd* CQVTPBarContainer::GetDockSite() const
{
    return m_pContainerManager != NULL ? m_pContainerManager->GetDockSite() : NULL;
}

namespace {

// Works on a copy of the rectangle. Without a dock-site window there is nothing to convert
// against, and the screen coordinates come back unchanged.
CRect ToClient(CWnd* pDockSite, CRect rect)
{
    if (pDockSite != NULL && pDockSite->GetSafeHwnd() != NULL)
        pDockSite->ScreenToClient(rect);
    return rect;
}

} // namespace

// ---- measuring -------------------------------------------------------------------------------

void CQVTPBarContainer::GetWindowRect(CRect& rect, BOOL bIncludeHidden) const
{
    // The result is built up by unions, and UnionRect ignores an empty rectangle, so starting
    // empty adds no stray origin point.
    rect.SetRectEmpty();
    const BOOL bAll = bIncludeHidden || IsAutoHideLayout();
    for (CQVTPBaseControlBar* pBar : {m_pBarLeft, m_pBarRight})
    {
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || !(bAll || IsShown(pBar)))
            continue;
        CRect rectBar = ScreenRect(pBar);
        // A bar with no area would vanish from the union, so it is measured at its minimum size
        // from its own corner. At (100, 50) with a minimum of 80 x 20 it counts as (100, 50) to
        // (180, 70).
        if (rectBar.IsRectEmpty())
            rectBar = CRect(rectBar.TopLeft(), BarMinSize(pBar));
        rect.UnionRect(rect, rectBar);
    }
    // Sliders are not measured themselves. The union covers the gap they fill: parts at 0 to 100
    // and 104 to 200 give 0 to 200, with the 4 pixels of slider included.
    for (CQVTPBarContainer* pContainer : {m_pLeftContainer, m_pRightContainer})
    {
        if (pContainer == NULL || !(bAll || pContainer->IsVisible()))
            continue;
        CRect rectPart;
        pContainer->GetWindowRect(rectPart, bIncludeHidden);
        rect.UnionRect(rect, rectPart);
    }
}

// Collects four minimum sizes, bars in slots 0 and 1 and sub-containers in 2 and 3, and leaves
// zero for whatever does not count. Zero slots drop out of both the sums and the maxima below.
void CQVTPBarContainer::GetMinSize(CSize& size) const
{
    const BOOL bAll = IsAutoHideLayout();
    CSize sizes[4] = {CSize(0, 0), CSize(0, 0), CSize(0, 0), CSize(0, 0)};
    if (CountsAsShown(m_pBarLeft))
        sizes[0] = BarMinSize(m_pBarLeft);
    if (CountsAsShown(m_pBarRight))
        sizes[1] = BarMinSize(m_pBarRight);
    const BOOL bLeftContainer = PartCounts(m_pLeftContainer);
    const BOOL bRightContainer = PartCounts(m_pRightContainer);
    if (bLeftContainer)
        m_pLeftContainer->GetMinSize(sizes[2]);
    if (bRightContainer)
        m_pRightContainer->GetMinSize(sizes[3]);

    const BOOL bSliderShown = m_pSlider != NULL && (bAll || IsShown(m_pSlider));
    // UpdateSliderVisibility hides the slider unless both parts show something, so without one
    // nothing is added up. The bars' larger size is used, or the size of a sub-container that
    // counts.
    if (!bSliderShown)
    {
        size = MaxSize(sizes[0], sizes[1]);
        if (bLeftContainer)
            size = sizes[2];
        if (bRightContainer)
            size = sizes[3];
        return;
    }
    const int nThickness = m_pSlider->GetWidth();
    // Sizes add up along the split and the larger one rules across it. Parts of 100 x 50 and 80 x
    // 60 with a slider 4 thick need 100 x 114 when stacked.
    if (m_pSlider->IsHorizontal())
    {
        size.cx = std::max(std::max(sizes[0].cx, sizes[1].cx), std::max(sizes[2].cx, sizes[3].cx));
        size.cy = sizes[0].cy + sizes[1].cy + sizes[2].cy + sizes[3].cy + nThickness;
    }
    else
    {
        size.cy = std::max(std::max(sizes[0].cy, sizes[1].cy), std::max(sizes[2].cy, sizes[3].cy));
        size.cx = sizes[0].cx + sizes[1].cx + sizes[2].cx + sizes[3].cx + nThickness;
    }
}

// Minimum of the left part alone, used to limit how far the split may move. A bar and a
// sub-container in the same part would share its space, so the larger size is taken and not the
// sum.
void CQVTPBarContainer::GetLeftMinSize(CSize& size) const
{
    size = CSize(0, 0);
    if (CountsAsShown(m_pBarLeft))
        size = BarMinSize(m_pBarLeft);
    if (PartCounts(m_pLeftContainer))
    {
        CSize sizeContainer;
        m_pLeftContainer->GetMinSize(sizeContainer);
        size = MaxSize(size, sizeContainer);
    }
}

void CQVTPBarContainer::GetRightMinSize(CSize& size) const
{
    size = CSize(0, 0);
    if (CountsAsShown(m_pBarRight))
        size = BarMinSize(m_pBarRight);
    if (PartCounts(m_pRightContainer))
    {
        CSize sizeContainer;
        m_pRightContainer->GetMinSize(sizeContainer);
        size = MaxSize(size, sizeContainer);
    }
}

int CQVTPBarContainer::GetMaxRequestedIndex() const
{
    // This stays at -1 when no bar below is a CQVTPControlBar, which lets callers tell an empty
    // result from index 0.
    int nIndex = -1;
    if (const CQVTPControlBar* pLeft = DYNAMIC_DOWNCAST(CQVTPControlBar, m_pBarLeft))
        nIndex = pLeft->GetRequestedIndex();
    if (const CQVTPControlBar* pRight = DYNAMIC_DOWNCAST(CQVTPControlBar, m_pBarRight))
        if (pRight->GetRequestedIndex() >= nIndex)
            nIndex = pRight->GetRequestedIndex();
    if (m_pLeftContainer != NULL)
        nIndex = m_pLeftContainer->GetMaxRequestedIndex();
    if (m_pRightContainer != NULL)
    {
        const int nRight = m_pRightContainer->GetMaxRequestedIndex();
        if (nRight >= nIndex)
            nIndex = nRight;
    }
    return nIndex;
}

// ---- structure -------------------------------------------------------------------------------

BOOL CQVTPBarContainer::IsEmpty() const
{
    // Only pointers are tested, so a hidden bar keeps a node from being empty, while a node whose
    // sub-containers are all empty counts as empty itself. IsVisible is the test for what can be
    // seen.
    return m_pBarLeft == NULL && m_pBarRight == NULL && (m_pLeftContainer == NULL || m_pLeftContainer->IsEmpty()) &&
           (m_pRightContainer == NULL || m_pRightContainer->IsEmpty());
}

BOOL CQVTPBarContainer::IsVisible() const
{
    return IsShown(m_pBarLeft) || IsShown(m_pBarRight) ||
           (m_pLeftContainer != NULL && m_pLeftContainer->IsVisible()) ||
           (m_pRightContainer != NULL && m_pRightContainer->IsVisible());
}

// With bVisibleOnly a hidden bar counts as absent; without it the bar still holds its place. A
// part with one hidden bar is therefore empty for layout but not free for another bar.
BOOL CQVTPBarContainer::IsLeftSideEmpty(BOOL bVisibleOnly) const
{
    if (bVisibleOnly ? IsShown(m_pBarLeft) : m_pBarLeft != NULL)
        return FALSE;
    return m_pLeftContainer == NULL || m_pLeftContainer->IsEmpty() ||
           (bVisibleOnly && !m_pLeftContainer->IsVisible());
}

BOOL CQVTPBarContainer::IsRightSideEmpty(BOOL bVisibleOnly) const
{
    if (bVisibleOnly ? IsShown(m_pBarRight) : m_pBarRight != NULL)
        return FALSE;
    return m_pRightContainer == NULL || m_pRightContainer->IsEmpty() ||
           (bVisibleOnly && !m_pRightContainer->IsVisible());
}

BOOL CQVTPBarContainer::IsHorizontal() const
{
    // CopyVisible moves the slider to another node and saves its direction here first, so a node
    // that lost its slider can still tell which way it was split.
    return m_pSlider != NULL ? m_pSlider->IsHorizontal() : m_bSavedHorizontal;
}

// Only the pointer changes: the bar that was there is neither moved nor destroyed, and a
// sub-container in the same part stays. Pass NULL to clear the part.
void CQVTPBarContainer::SetBar(CQVTPBaseControlBar* pBar, BOOL bLeft)
{
    (bLeft ? m_pBarLeft : m_pBarRight) = pBar;
}

// Also repairs the child's parent link, which plain assignment would leave pointing at its old
// parent. The replaced container is not deleted, so the caller must have dealt with it.
void CQVTPBarContainer::SetContainer(CQVTPBarContainer* pContainer, BOOL bLeft)
{
    (bLeft ? m_pLeftContainer : m_pRightContainer) = pContainer;
    if (pContainer != NULL)
        pContainer->m_pParentContainer = this;
}

// Searches this node first, then the left subtree, then the right one, and returns the first
// match. The key is only compared as an address.
CQVTPBarContainer* CQVTPBarContainer::FindNode(const CObject* pKey, int nKind)
{
    switch (nKind)
    {
    case FindLeftBar:
        // The null test keeps a NULL key from matching a part that merely has no bar. The right
        // bar and the slider are guarded the same way.
        if (m_pBarLeft != NULL && m_pBarLeft == pKey)
            return this;
        break;
    case FindRightBar:
        if (m_pBarRight != NULL && m_pBarRight == pKey)
            return this;
        break;
    case FindSlider:
        if (m_pSlider != NULL && m_pSlider == pKey)
            return this;
        break;
    default:
        if (this == pKey)
            return this;
        break;
    }
    for (CQVTPBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
        if (pChild != NULL)
            if (CQVTPBarContainer* pFound = pChild->FindNode(pKey, nKind))
                return pFound;
    return NULL;
}

// Looks through the tab ids read with a tabbed pane, not through the plain saved bar ids, so a
// tab's id leads to the pane that contains it. SetBarById covers the plain ids.
CQVTPBaseControlBar* CQVTPBarContainer::FindBarById(UINT nId) const
{
    if (m_lstLeftIds.Find(nId) != NULL)
        return m_pBarLeft;
    if (m_lstRightIds.Find(nId) != NULL)
        return m_pBarRight;
    for (CQVTPBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
        if (pChild != NULL)
            if (CQVTPBaseControlBar* pBar = pChild->FindBarById(nId))
                return pBar;
    return NULL;
}

// Fills the place whose saved id matches, which is how the ids read by SerializeLoad turn into bar
// pointers. The first match wins. Ids 0 and -1 do not name a single bar: SerializeStore writes 0
// for a part without a bar to restore and -1 for a tabbed pane.
BOOL CQVTPBarContainer::SetBarById(int nId, CQVTPBaseControlBar* pBar)
{
    if (m_nSavedLeftBarId == nId)
    {
        m_pBarLeft = pBar;
        return TRUE;
    }
    if (m_nSavedRightBarId == nId)
    {
        m_pBarRight = pBar;
        return TRUE;
    }
    for (CQVTPBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
        if (pChild != NULL && pChild->SetBarById(nId, pBar))
            return TRUE;
    return FALSE;
}

void CQVTPBarContainer::SetManager(CQVTPBarContainerManager* pManager, BOOL bRecursive)
{
    m_pContainerManager = pManager;
    // Without bRecursive the children keep their old manager, so use that only when the rest of
    // the subtree is handled elsewhere.
    if (!bRecursive)
        return;
    for (CQVTPBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
        if (pChild != NULL)
            pChild->SetManager(pManager, TRUE);
}

// Clears pointers to bars the manager no longer knows. A node without a manager has nobody to ask
// and keeps its bars, but its children are still visited.
void CQVTPBarContainer::DropDeadBars()
{
    if (m_pContainerManager != NULL)
    {
        if (m_pBarLeft != NULL && !m_pContainerManager->CheckBarExists(m_pBarLeft))
            m_pBarLeft = NULL;
        if (m_pBarRight != NULL && !m_pContainerManager->CheckBarExists(m_pBarRight))
            m_pBarRight = NULL;
    }
    for (CQVTPBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
        if (pChild != NULL)
            pChild->DropDeadBars();
}

// Looks at this node only. The pointer leads into the node, so it must not be kept beyond the
// node's life; NULL means the bar is in neither part.
CList<UINT, UINT>* CQVTPBarContainer::GetRecentList(const CQVTPBaseControlBar* pBar)
{
    if (pBar != NULL && pBar == m_pBarLeft)
        return &m_lstLeftIds;
    if (pBar != NULL && pBar == m_pBarRight)
        return &m_lstRightIds;
    return NULL;
}

int CQVTPBarContainer::CountNodes() const
{
    // Starts at 1 for the node itself, so empty nodes are counted too.
    int n = 1;
    for (CQVTPBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
        if (pChild != NULL)
            n += pChild->CountNodes();
    return n;
}

int CQVTPBarContainer::SumRefCounts() const
{
    int n = static_cast<int>(m_dwRefCount);
    for (CQVTPBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
        if (pChild != NULL)
            n += pChild->SumRefCounts();
    return n;
}

// Hangs pNode where its key bar sits now. bLeft picks which bar of pNode is the key, not the side
// in this tree. With A | B here and pNode as B | C, bLeft TRUE takes B as the key, finds it on the
// right and gives A | (B | C). FALSE means nothing was linked and the caller still has pNode to
// deal with.
BOOL CQVTPBarContainer::InsertNode(CQVTPBarContainer* pNode, BOOL bLeft)
{
    if (pNode == NULL)
        return FALSE;
    CQVTPBaseControlBar* pKey = bLeft ? pNode->m_pBarLeft : pNode->m_pBarRight;
    if (pKey == NULL)
        return FALSE;
    // The target bar may sit on either side of its node; it moves down into the new node.
    CQVTPBarContainer* pFound = FindNode(pKey, FindLeftBar);
    BOOL bFoundLeft = TRUE;
    if (pFound == NULL)
    {
        pFound = FindNode(pKey, FindRightBar);
        bFoundLeft = FALSE;
    }
    if (pFound == NULL)
        return FALSE;
    // The bar is already held by pNode, so clearing it here leaves one node owning it. With both
    // links in place FindNode would stop at this upper node.
    pFound->SetBar(NULL, bFoundLeft);
    pFound->SetContainer(pNode, bFoundLeft);
    return TRUE;
}

void CQVTPBarContainer::AttachChild(CQVTPBarContainer* pNode)
{
    if (pNode == NULL)
        return;
    // The child replaces whichever bar it shares with this node. If the left bar is not in the
    // child, the right part is used without a further test, so the caller must pass a node built
    // around one of the two bars.
    const BOOL bLeft = m_pBarLeft != NULL && (m_pBarLeft == pNode->m_pBarLeft || m_pBarLeft == pNode->m_pBarRight);
    SetBar(NULL, bLeft);
    SetContainer(pNode, bLeft);
}

// ---- visibility and percents -----------------------------------------------------------------

void CQVTPBarContainer::UpdateSliderVisibility()
{
    for (CQVTPBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
        if (pChild != NULL)
            pChild->UpdateSliderVisibility();
    if (m_pSlider == NULL || m_pSlider->GetSafeHwnd() == NULL)
        return;
    // Hidden bars do not count here: a slider next to a hidden part would divide nothing.
    const BOOL bBoth = !IsLeftSideEmpty(TRUE) && !IsRightSideEmpty(TRUE);
    m_pSlider->ShowWindow(bBoth ? SW_SHOW : SW_HIDE);
}

// Records how the windows stand now as percents, so that a later layout can restore the split when
// a part has been hidden or has no useful size. A node with no content is left as it was.
void CQVTPBarContainer::UpdatePercents()
{
    const BOOL bAll = IsAutoHideLayout();
    const BOOL bLeftContent = bAll ? (m_pBarLeft != NULL || (m_pLeftContainer != NULL && !m_pLeftContainer->IsEmpty()))
                                   : !IsLeftSideEmpty(TRUE);
    const BOOL bRightContent = bAll
                                   ? (m_pBarRight != NULL || (m_pRightContainer != NULL && !m_pRightContainer->IsEmpty()))
                                   : !IsRightSideEmpty(TRUE);
    if (!bLeftContent && !bRightContent)
        return;
    // A single part with content owns the whole node and gets 100. The other part's stored percent
    // is not touched.
    if (bLeftContent != bRightContent)
    {
        CQVTPBaseControlBar* pBar = bLeftContent ? m_pBarLeft : m_pBarRight;
        CQVTPBarContainer* pContainer = bLeftContent ? m_pLeftContainer : m_pRightContainer;
        SetBarPercent(pBar, 100);
        if (pContainer != NULL)
        {
            pContainer->UpdatePercents();
            pContainer->m_nPercent = 100;
        }
        return;
    }

    const BOOL bHorz = IsHorizontal();
    // The three rectangles stay in screen coordinates, since only their lengths are compared.
    CRect rectNode;
    GetWindowRect(rectNode, bAll);
    CRect rectLeft, rectRight;
    if (m_pBarLeft != NULL && (bAll || IsShown(m_pBarLeft)))
        rectLeft.UnionRect(rectLeft, ScreenRect(m_pBarLeft));
    if (m_pLeftContainer != NULL)
    {
        CRect r;
        m_pLeftContainer->GetWindowRect(r, bAll);
        rectLeft.UnionRect(rectLeft, r);
    }
    if (m_pBarRight != NULL && (bAll || IsShown(m_pBarRight)))
        rectRight.UnionRect(rectRight, ScreenRect(m_pBarRight));
    if (m_pRightContainer != NULL)
    {
        CRect r;
        m_pRightContainer->GetWindowRect(r, bAll);
        rectRight.UnionRect(rectRight, r);
    }
    const int A = Along(rectNode, bHorz);
    const int a = Along(rectLeft, bHorz);
    const int b = Along(rectRight, bHorz);

    // A docking pane's own percent comes first, then the sub-container's, and 50 when neither is
    // there to ask.
    auto partPercent = [](CQVTPBaseControlBar* pBar, CQVTPBarContainer* pContainer) {
        if (pBar != NULL && BarPercent(pBar) >= 0)
            return BarPercent(pBar);
        if (pContainer != NULL)
            return pContainer->m_nPercent;
        return 50;
    };
    double dLeft = 50.0;
    // Parts that together exceed the node overlap, so their lengths cannot be read as a split. If
    // one of them covers the whole node, the other's stored percent decides: a left part covering
    // all 200 pixels beside a right part stored at 30 gives 70. Without overlap the lengths are
    // used directly, so 100 of 204 gives 49.
    if (a + b > A)
    {
        if (a == A)
            dLeft = 100 - partPercent(m_pBarRight, m_pRightContainer);
        else if (b == A)
            dLeft = partPercent(m_pBarLeft, m_pLeftContainer);
        else
            dLeft = bHorz ? 50.0 : (A > 0 ? 100.0 * a / A : 50.0);
    }
    else if (A > 0)
        dLeft = 100.0 * a / A;

    // The children measure their own parts here. Their share within this node is written further
    // down, because UpdatePercents does not set a node's own m_nPercent.
    if (m_pLeftContainer != NULL)
        m_pLeftContainer->UpdatePercents();
    if (m_pRightContainer != NULL)
        m_pRightContainer->UpdatePercents();
    // Rounded down, with the right part taking the rest, so the two add up to 100. The slider's
    // thickness ends up in the right part's share.
    const int nLeft = static_cast<int>(dLeft);
    SetBarPercent(m_pBarLeft, nLeft);
    SetBarPercent(m_pBarRight, 100 - nLeft);
    if (m_pLeftContainer != NULL)
        m_pLeftContainer->m_nPercent = nLeft;
    if (m_pRightContainer != NULL)
        m_pRightContainer->m_nPercent = 100 - nLeft;
}

// ---- layout ----------------------------------------------------------------------------------

void CQVTPBarContainer::LayOutInRect(CRect rectNew, HDWP& hdwp, BOOL bRedraw)
{
    (void)bRedraw;
    // Layout takes three steps: find which parts count, work out the new slider position s from
    // the old rectangles, then cut rectNew at s and hand the pieces down. Rectangles are in
    // dock-site client coordinates.
    const BOOL bAll = IsAutoHideLayout();
    CWnd* pDockSite = GetDockSite();
    const BOOL bLeftBar = m_pBarLeft != NULL && (bAll || IsShown(m_pBarLeft));
    const BOOL bRightBar = m_pBarRight != NULL && (bAll || IsShown(m_pBarRight));
    const BOOL bLeftContainer = PartCounts(m_pLeftContainer);
    const BOOL bRightContainer = PartCounts(m_pRightContainer);
    const BOOL bLeft = bLeftBar || bLeftContainer;
    const BOOL bRight = bRightBar || bRightContainer;
    if (!bLeft && !bRight)
        return;

    // The minimum size is met by moving the right and bottom edges only, so the bar stays at its
    // corner and may reach past the rectangle it was given.
    auto placeBar = [&](CQVTPBaseControlBar* pBar, CRect rect) {
        if (MinSizeLayout)
        {
            const CSize sizeMin = BarMinSize(pBar);
            rect.right = std::max(rect.right, rect.left + sizeMin.cx);
            rect.bottom = std::max(rect.bottom, rect.top + sizeMin.cy);
        }
        // The returned handle replaces the old one, because a deferred batch may move to a new
        // handle whenever a window is added.
        hdwp = pBar->SetWindowRect(rect, hdwp);
    };
    // The only part with content gets the whole rectangle. Percents are not written on this path,
    // so the old split is still known when the other part comes back.
    if (bLeft != bRight)
    {
        if (bLeft)
        {
            if (bLeftBar)
                placeBar(m_pBarLeft, rectNew);
            if (bLeftContainer)
                m_pLeftContainer->LayOutInRect(rectNew, hdwp, bRedraw);
        }
        else
        {
            if (bRightBar)
                placeBar(m_pBarRight, rectNew);
            if (bRightContainer)
                m_pRightContainer->LayOutInRect(rectNew, hdwp, bRedraw);
        }
        return;
    }

    // Both parts have content: keep their proportions while the node changes size.
    const BOOL bHorz = IsHorizontal();
    CRect rectNode;
    // The old rectangles have to be read before anything is placed, since they are the only record
    // of the present split in pixels.
    GetWindowRect(rectNode, bAll);
    rectNode = ToClient(pDockSite, rectNode);
    CRect rectLeft, rectRight;
    if (bLeftBar)
        rectLeft.UnionRect(rectLeft, ToClient(pDockSite, ScreenRect(m_pBarLeft)));
    if (bLeftContainer)
    {
        CRect r;
        m_pLeftContainer->GetWindowRect(r, bAll);
        rectLeft.UnionRect(rectLeft, ToClient(pDockSite, r));
    }
    if (bRightBar)
        rectRight.UnionRect(rectRight, ToClient(pDockSite, ScreenRect(m_pBarRight)));
    if (bRightContainer)
    {
        CRect r;
        m_pRightContainer->GetWindowRect(r, bAll);
        rectRight.UnionRect(rectRight, ToClient(pDockSite, r));
    }

    // All lengths run along the split: w is the node's old length, d its change, L and R the
    // parts' old lengths, and g a stored percent to fall back on, with -1 for none.
    const int w = Along(rectNode, bHorz);
    const int d = Along(rectNew, bHorz) - w;
    int L = Along(rectLeft, bHorz);
    const int R = Along(rectRight, bHorz);
    int g = -1;
    // A percent of 0 or 100 would leave one part without room, so values outside 1 to 99 become an
    // even split.
    auto effective = [](int p) { return (p <= 0 || p >= 100) ? 50 : p; };
    auto percentOf = [](CQVTPBaseControlBar* pBar, CQVTPBarContainer* pContainer) {
        if (pBar != NULL && BarPercent(pBar) >= 0)
            return BarPercent(pBar);
        return pContainer != NULL ? pContainer->m_nPercent : 50;
    };
    // The old windows do not describe a split if the parts overlap or one has no length, as after
    // a part was hidden while the other filled the node.
    if (L + R > w || L == 0 || R == 0)
    {
        // The left part fills the node, so the right one's percent is used. With w = 200 and p =
        // 30, L becomes 200 - 60 = 140 and g becomes 70.
        if (L == w)
        {
            const int p = effective(percentOf(m_pBarRight, m_pRightContainer));
            L = w - w * p / 100;
            g = 100 - p;
        }
        else if (R == w)
        {
            const int p = effective(percentOf(m_pBarLeft, m_pLeftContainer));
            L = w * p / 100;
            // Keeping the percent itself avoids drift when the size does not change: with w = 199
            // and p = 30, L is 59, and the ratio 29.6 would be stored as 29.
            g = p;
        }
    }
    // The left part's share of the old length. A result at either end means the rectangles gave no
    // usable split, so 50 is taken.
    double r = w > 0 ? 100.0 * L / w : 50.0;
    if (r <= 0.0 || r >= 100.0)
        r = 50.0;

    const int nStart = bHorz ? rectNew.top : rectNew.left;
    const int nEnd = bHorz ? rectNew.bottom : rectNew.right;
    // The slider starts at the old left length and then takes its part of d. With L = 60, w = 200
    // and so r = 30, growing by 100 adds 70, or 30 with ProportionalGrowth; shrinking by 100 takes
    // away 30. The left part thus ends at 130, 90 or 30.
    int s = nStart + L;
    if (KeepSliderPosition && m_pSlider != NULL && m_pSlider->GetSafeHwnd() != NULL &&
        ::GetCapture() != m_pSlider->GetSafeHwnd())
    {
        // The slider's real position overrides the computed one, and r is derived from it again so
        // that the stored percents agree with what is on screen.
        const CRect rectSlider = ToClient(pDockSite, ScreenRect(m_pSlider));
        s = bHorz ? rectSlider.top : rectSlider.left;
        const int nLength = nEnd - nStart;
        r = nLength > 0 ? 100.0 * (s - nStart) / nLength : 50.0;
    }
    else if (ProportionalGrowth && d != 0)
        s = nStart + L + static_cast<int>(r * d / 100);
    else if (d > 0)
        s = nStart + L + static_cast<int>((100.0 - r) * d / 100);
    else if (d < 0)
        s = nStart + L - static_cast<int>(r * -d / 100);
    else if (g != -1)
        r = g;

    const int nThickness = m_pSlider != NULL ? m_pSlider->GetWidth() : 0;
    if (MinSizeLayout)
    {
        CSize sizeLeftMin, sizeRightMin;
        GetLeftMinSize(sizeLeftMin);
        GetRightMinSize(sizeRightMin);
        const int nLeftMin = bHorz ? sizeLeftMin.cy : sizeLeftMin.cx;
        const int nRightMin = bHorz ? sizeRightMin.cy : sizeRightMin.cx;
        // The order matters when the node is too short for both minimums: the left part's limit is
        // applied last and wins. For 0 to 100 with a slider of 4 and minimums of 60 each, s is
        // first cut to 36 and then raised to 60.
        s = std::min(s, nEnd - nThickness - nRightMin);
        s = std::max(s, nStart + nLeftMin);
        const int nLength = nEnd - nStart;
        // The limits may have moved the split, so its share is worked out again before it is
        // stored.
        r = nLength > 0 ? 100.0 * (s - nStart) / nLength : 50.0;
    }

    // All three start as the full rectangle and are then cut along the split only, so each spans
    // the node's whole width across it.
    CRect rectL = rectNew, rectS = rectNew, rectR = rectNew;
    if (bHorz)
    {
        rectL.bottom = s;
        rectS.top = s;
        rectS.bottom = s + nThickness;
        rectR.top = s + nThickness;
    }
    else
    {
        rectL.right = s;
        rectS.left = s;
        rectS.right = s + nThickness;
        rectR.left = s + nThickness;
    }
    // Each part stores its share as it is placed, the right one as the remainder, ready for the
    // next layout that cannot rely on the rectangles.
    const int nLeftPercent = static_cast<int>(r);
    if (bLeftBar)
    {
        placeBar(m_pBarLeft, rectL);
        SetBarPercent(m_pBarLeft, nLeftPercent);
    }
    if (bLeftContainer)
    {
        m_pLeftContainer->LayOutInRect(rectL, hdwp, bRedraw);
        m_pLeftContainer->m_nPercent = nLeftPercent;
    }
    if (bRightBar)
    {
        placeBar(m_pBarRight, rectR);
        SetBarPercent(m_pBarRight, 100 - nLeftPercent);
    }
    if (bRightContainer)
    {
        m_pRightContainer->LayOutInRect(rectR, hdwp, bRedraw);
        m_pRightContainer->m_nPercent = 100 - nLeftPercent;
    }
    // A hidden slider is left out of the batch. Its thickness has still been set aside between the
    // parts.
    if (m_pSlider != NULL && (bAll || IsShown(m_pSlider)))
        hdwp = m_pSlider->SetWindowRect(rectS, hdwp);
}

// Shifts the subtree without resizing it. x and y are dock-site client coordinates and serve as a
// running corner: left part first, then the slider behind its measured size, then the right part.
// With a stacked split at (0, 0), a left part 100 high and a slider of 4, the right part lands at
// y = 104.
void CQVTPBarContainer::Move(int x, int y)
{
    CWnd* pDockSite = GetDockSite();
    CRect rectLeft;
    if (m_pBarLeft != NULL && m_pBarLeft->GetSafeHwnd() != NULL)
    {
        m_pBarLeft->SetWindowPos(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        rectLeft.UnionRect(rectLeft, ToClient(pDockSite, ScreenRect(m_pBarLeft)));
    }
    if (m_pLeftContainer != NULL)
    {
        m_pLeftContainer->Move(x, y);
        CRect r;
        // Hidden windows are measured too, because they were moved along and keep their room. Only
        // the size of this rectangle is used.
        m_pLeftContainer->GetWindowRect(r, TRUE);
        rectLeft.UnionRect(rectLeft, ToClient(pDockSite, r));
    }
    if (m_pSlider != NULL && m_pSlider->GetSafeHwnd() != NULL)
    {
        const int nThickness = m_pSlider->GetWidth();
        if (m_pSlider->IsHorizontal())
        {
            m_pSlider->SetWindowPos(NULL, x, y + rectLeft.Height(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            y += rectLeft.Height() + nThickness;
        }
        else
        {
            m_pSlider->SetWindowPos(NULL, x + rectLeft.Width(), y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            x += rectLeft.Width() + nThickness;
        }
    }
    if (m_pBarRight != NULL && m_pBarRight->GetSafeHwnd() != NULL)
        m_pBarRight->SetWindowPos(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_pRightContainer != NULL)
        m_pRightContainer->Move(x, y);
}

// Gives one remaining occupant the whole extent of the node while pBarLeftOut is on its way out.
// The left bar is tried first, then the right one, and a sub-container only if neither gave a bar
// with a window.
void CQVTPBarContainer::FillWithRemaining(CQVTPBaseControlBar* pBarLeftOut, BOOL bSkip)
{
    if (bSkip)
        return;
    CRect rect;
    // Hidden bars and the bar to leave out are still measured, so the area being freed is part of
    // what is handed over.
    GetWindowRect(rect, TRUE);
    rect = ToClient(GetDockSite(), rect);
    CQVTPBaseControlBar* pBar = m_pBarLeft != NULL && m_pBarLeft != pBarLeftOut ? m_pBarLeft : NULL;
    if (pBar == NULL && m_pBarRight != NULL && m_pBarRight != pBarLeftOut)
        pBar = m_pBarRight;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
    {
        pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    CQVTPBarContainer* pContainer = m_pLeftContainer != NULL ? m_pLeftContainer : m_pRightContainer;
    if (pContainer != NULL)
    {
        HDWP hdwp = NULL;
        pContainer->LayOutInRect(rect, hdwp, TRUE);
    }
}

namespace {

// The union of a part's bar and sub-container, in dock-site client coordinates.
CRect PartRect(CWnd* pDockSite, CQVTPBaseControlBar* pBar, CQVTPBarContainer* pContainer)
{
    CRect rect;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        rect.UnionRect(rect, ToClient(pDockSite, ScreenRect(pBar)));
    if (pContainer != NULL)
    {
        CRect r;
        pContainer->GetWindowRect(r, TRUE);
        if (!r.IsRectEmpty())
            rect.UnionRect(rect, ToClient(pDockSite, r));
    }
    return rect;
}

// A sub-container takes precedence over a bar in the same part; the bar is placed only when there
// is none.
void ApplyPart(CQVTPBaseControlBar* pBar, CQVTPBarContainer* pContainer, const CRect& rect, HDWP& hdwp)
{
    if (pContainer != NULL)
        pContainer->LayOutInRect(rect, hdwp, FALSE);
    else if (pBar != NULL)
        hdwp = pBar->SetWindowRect(rect, hdwp);
}

} // namespace

// Moves the border between the parts while their outer edges stay. Each part is held at its own
// minimum, and the slider window is not moved here. The return value is the delta asked for,
// before those limits.
int CQVTPBarContainer::ShiftSplit(int nDelta, HDWP& hdwp)
{
    const BOOL bHorz = IsHorizontal();
    CWnd* pDockSite = GetDockSite();
    CSize sizeLeftMin, sizeRightMin;
    GetLeftMinSize(sizeLeftMin);
    GetRightMinSize(sizeRightMin);
    if (!IsLeftSideEmpty(FALSE))
    {
        CRect rect = PartRect(pDockSite, m_pBarLeft, m_pLeftContainer);
        // The inner edge stops at the minimum size: a left part from 0 to 100 with a minimum of 40
        // and a delta of -80 ends at 40, not at 20.
        if (bHorz)
            rect.bottom = std::max(rect.bottom + nDelta, rect.top + static_cast<int>(sizeLeftMin.cy));
        else
            rect.right = std::max(rect.right + nDelta, rect.left + static_cast<int>(sizeLeftMin.cx));
        ApplyPart(m_pBarLeft, m_pLeftContainer, rect, hdwp);
    }
    if (!IsRightSideEmpty(FALSE))
    {
        CRect rect = PartRect(pDockSite, m_pBarRight, m_pRightContainer);
        if (bHorz)
            rect.top = std::min(rect.top + nDelta, rect.bottom - static_cast<int>(sizeRightMin.cy));
        else
            rect.left = std::min(rect.left + nDelta, rect.right - static_cast<int>(sizeRightMin.cx));
        ApplyPart(m_pBarRight, m_pRightContainer, rect, hdwp);
    }
    return nDelta;
}

// Moves the inner edge of one part only, leaving the slider and the other part to the caller. A
// positive delta enlarges the left part and shrinks the right one.
void CQVTPBarContainer::ResizeSide(int nDelta, BOOL bLeftSide, HDWP& hdwp)
{
    if (m_pSlider == NULL)
        return;
    CQVTPBaseControlBar* pBar = bLeftSide ? m_pBarLeft : m_pBarRight;
    CQVTPBarContainer* pContainer = bLeftSide ? m_pLeftContainer : m_pRightContainer;
    if (pBar == NULL && pContainer == NULL)
        return;
    const BOOL bHorz = IsHorizontal();
    // A sub-container stands for the whole part, so the bar is left out of the measurement in the
    // same cases where ApplyPart would not place it.
    CRect rect = PartRect(GetDockSite(), pContainer != NULL ? NULL : pBar, pContainer);
    CSize sizeMin;
    if (bLeftSide)
        GetLeftMinSize(sizeMin);
    else
        GetRightMinSize(sizeMin);
    if (bLeftSide)
    {
        if (bHorz)
            rect.bottom = std::max(rect.bottom + nDelta, rect.top + static_cast<int>(sizeMin.cy));
        else
            rect.right = std::max(rect.right + nDelta, rect.left + static_cast<int>(sizeMin.cx));
    }
    else
    {
        // For a right part from 104 to 200 with a minimum of 50, a delta of 60 asks for 164 but
        // stops at 150.
        if (bHorz)
            rect.top = std::min(rect.top + nDelta, rect.bottom - static_cast<int>(sizeMin.cy));
        else
            rect.left = std::min(rect.left + nDelta, rect.right - static_cast<int>(sizeMin.cx));
    }
    ApplyPart(pBar, pContainer, rect, hdwp);
}

int CQVTPBarContainer::CalcAllowedMove(int dx, int dy, BOOL bRightSide) const
{
    // How far the node's edge may move before it falls below its minimum size.
    CRect rect;
    GetWindowRect(rect, FALSE);
    CSize sizeMin;
    GetMinSize(sizeMin);
    // The caller gives a move on one axis: a nonzero dx selects the width, and otherwise dy and
    // the height are used.
    const BOOL bAlongX = dx != 0;
    const int nDelta = bAlongX ? dx : dy;
    const int nLength = bAlongX ? rect.Width() : rect.Height();
    const int nMin = bAlongX ? sizeMin.cx : sizeMin.cy;
    // Growing: the right edge moves out with a positive delta, the left edge with a negative one.
    const BOOL bShrinks = bRightSide ? nDelta < 0 : nDelta > 0;
    // Only shrinking is limited by the minimum size; a growing move is returned whole.
    if (!bShrinks)
        return nDelta;
    // A node already below its minimum has no room, and the floor of 0 keeps the result from
    // changing sign. At width 120 with a minimum of 100, moving the right edge by -50 is cut to
    // -20.
    const int nRoom = std::max(0, nLength - nMin);
    return nDelta < 0 ? -std::min(-nDelta, nRoom) : std::min(nDelta, nRoom);
}

// Asks one part how much of nDelta it can take along the split. A CQVTPControlBar answers through
// CalcDockedSize for its changed rectangle, a sub-container through CalcAllowedMove, and an empty
// part accepts the full delta.
int CQVTPBarContainer::CalcPartAllowance(int nDelta, CQVTPBaseControlBar* pBar, CQVTPBarContainer* pContainer,
                                         BOOL bRightSide) const
{
    const BOOL bHorz = IsHorizontal();
    if (CQVTPControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pBar))
    {
        CRect rect = pControlBar->GetClientPlace();
        if (bHorz)
            (bRightSide ? rect.bottom : rect.top) += nDelta;
        else
            (bRightSide ? rect.right : rect.left) += nDelta;
        CSize sizeChange;
        pControlBar->CalcDockedSize(sizeChange, rect);
        return bHorz ? sizeChange.cy : sizeChange.cx;
    }
    if (pContainer != NULL)
        return bHorz ? pContainer->CalcAllowedMove(0, nDelta, bRightSide)
                     : pContainer->CalcAllowedMove(nDelta, 0, bRightSide);
    return nDelta;
}

void CQVTPBarContainer::ResizeOnePart(int nDelta, CQVTPBaseControlBar* pBar, CQVTPBarContainer* pContainer,
                                      BOOL bHorz, BOOL bRightSide, HDWP& hdwp)
{
    if (CQVTPControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pBar))
    {
        CRect rect = pControlBar->GetClientPlace();
        if (bHorz)
        {
            if (bRightSide)
                rect.bottom += nDelta;
            else
                rect.top -= nDelta;
        }
        else
        {
            if (bRightSide)
                rect.right += nDelta;
            else
                rect.left += nDelta;
        }
        CSize sizeChange;
        pControlBar->ClampRectToMinSize(sizeChange, rect);
        return;
    }
    if (pContainer != NULL)
        pContainer->MoveSplit(nDelta, bHorz, bRightSide, TRUE, hdwp);
}

// Moves one outer edge of the node and returns the distance used, which may be shorter than asked
// for, or 0 when there is no room.
int CQVTPBarContainer::MoveSplit(int nDelta, BOOL bHorzMove, BOOL bRightSide, BOOL bMoveSlider, HDWP& hdwp)
{
    CWnd* pMain = AfxGetMainWnd();
    // In a mirrored main window x runs from right to left, so a horizontal delta has to change its
    // sign. Vertical moves are not affected.
    if (bHorzMove && pMain != NULL && pMain->GetSafeHwnd() != NULL && (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        nDelta = -nDelta;
    const int nAllowed = bHorzMove ? CalcAllowedMove(nDelta, 0, bRightSide) : CalcAllowedMove(0, nDelta, bRightSide);
    // The smaller distance is used and the sign of the request is put back: -50 asked with -20
    // allowed gives -20.
    int nMove = std::min(std::abs(nDelta), std::abs(nAllowed));
    if (nDelta < 0)
        nMove = -nMove;
    if (nMove == 0)
        return 0;

    // True when the edge moves along the split, as with a sideways move across a vertical slider.
    // The parts' shares then change; otherwise both parts simply get longer or shorter together.
    const BOOL bShiftsSplit = m_pSlider != NULL && (bHorzMove != IsHorizontal());
    if (bShiftsSplit)
    {
        const int nLeft = CalcPartAllowance(nMove, m_pBarLeft, m_pLeftContainer, bRightSide);
        const int nRight = CalcPartAllowance(nMove, m_pBarRight, m_pRightContainer, bRightSide);
        int nSliderMove = nMove;
        // When both parts can take the same amount, the slider moves about half of it so that they
        // share the change: 20 gives 11 and -20 gives -11. If the amounts differ, it moves the
        // full distance.
        if (std::abs(nLeft) == std::abs(nRight))
            nSliderMove = (std::abs(nLeft) / 2 + 1) * (nMove < 0 ? -1 : 1);
        if (bMoveSlider && m_pSlider->GetSafeHwnd() != NULL)
        {
            CSize sizeOffset = bHorzMove ? CSize(nSliderMove, 0) : CSize(0, nSliderMove);
            m_pSlider->MoveSlider(sizeOffset);
        }
        // Only the part that touches the moving edge is resized here.
        if (bRightSide)
            ResizeOnePart(nMove, m_pBarRight, m_pRightContainer, !bHorzMove, TRUE, hdwp);
        else
            ResizeOnePart(nMove, m_pBarLeft, m_pLeftContainer, !bHorzMove, FALSE, hdwp);
        return nMove;
    }

    // The move runs parallel to the slider, so both parts border the moving edge and both are
    // resized by the same amount.
    ResizeOnePart(nMove, m_pBarLeft, m_pLeftContainer, !bHorzMove, bRightSide, hdwp);
    ResizeOnePart(nMove, m_pBarRight, m_pRightContainer, !bHorzMove, bRightSide, hdwp);
    if (bMoveSlider && m_pSlider != NULL && IsShown(m_pSlider))
    {
        CRect rect = ToClient(GetDockSite(), ScreenRect(m_pSlider));
        // The slider's end on the moving side follows, so that it still spans the full length of
        // the two parts.
        if (!m_pSlider->IsHorizontal())
            (bRightSide ? rect.bottom : rect.top) += nMove;
        else
            (bRightSide ? rect.right : rect.left) += nMove;
        hdwp = m_pSlider->SetWindowRect(rect, hdwp);
    }
    return nMove;
}

// ---- removing and releasing ------------------------------------------------------------------

CQVTPBarContainer* CQVTPBarContainer::FindAndRemoveBar(CQVTPBaseControlBar* pBar)
{
    // The whole tree is searched for a left bar before any right bar is considered, and the side
    // that matched is passed on to the removal.
    CQVTPBarContainer* pNode = FindNode(pBar, FindLeftBar);
    BOOL bLeft = TRUE;
    if (pNode == NULL)
    {
        pNode = FindNode(pBar, FindRightBar);
        bLeft = FALSE;
    }
    if (pNode != NULL)
        pNode->RemoveBarFromNode(pBar, !bLeft);
    // The node is returned still linked in the tree, even if it is now empty. Folding it away is a
    // separate step, done by ReleaseIfEmpty.
    return pNode;
}

void CQVTPBarContainer::RemoveBarFromNode(CQVTPBaseControlBar* pBar, BOOL bRightSide)
{
    // Nothing happens unless the bar really sits in the named part, so a wrong side cannot clear
    // the neighbour.
    if (pBar == NULL || (bRightSide ? m_pBarRight : m_pBarLeft) != pBar)
        return;
    CWnd* pDockSite = GetDockSite();
    CRect rectNode;
    // Measured while the bar is still linked, so the rectangle includes the space it gives up and
    // the other part can take over all of it.
    GetWindowRect(rectNode, FALSE);
    rectNode = ToClient(pDockSite, rectNode);
    const CRect rectRemoved = ToClient(pDockSite, ScreenRect(pBar));
    (bRightSide ? m_pBarRight : m_pBarLeft) = NULL;

    // 10 is only a starting size; the batch grows when more windows are added.
    HDWP hdwp = ::BeginDeferWindowPos(10);
    CQVTPBaseControlBar* pOtherBar = bRightSide ? m_pBarLeft : m_pBarRight;
    CQVTPBarContainer* pOtherContainer = bRightSide ? m_pLeftContainer : m_pRightContainer;
    if (CQVTPControlBar* pOther = DYNAMIC_DOWNCAST(CQVTPControlBar, pOtherBar))
    {
        CSize sizeChange;
        pOther->ClampRectToMinSize(sizeChange, rectNode);
    }
    else if (pOtherContainer != NULL && !pOtherContainer->IsEmpty())
        pOtherContainer->LayOutInRect(rectNode, hdwp, TRUE);
    else
    {
        // Nothing left here: the nearest ancestor with content closes the gap.
        CQVTPBarContainer* pAncestor = m_pParentContainer;
        const CQVTPBarContainer* pChild = this;
        // Empty ancestors have nothing to fill the gap with, so the climb goes on to the first one
        // with content or runs out at the top.
        while (pAncestor != NULL && pAncestor->IsEmpty())
        {
            pChild = pAncestor;
            pAncestor = pAncestor->m_pParentContainer;
        }
        (void)pChild;
        if (pAncestor != NULL && pAncestor->m_pSlider != NULL)
        {
            const BOOL bHorz = pAncestor->IsHorizontal();
            // The distance is the slider's width plus twice the removed length plus 2, measured
            // along the ancestor's split: a slider of 4 and a bar of 100 give 206. The sign and
            // side passed below move the edge on the empty side outwards.
            const int nAmount = pAncestor->m_pSlider->GetWidth() + 2 * Along(rectRemoved, bHorz) + 2;
            if (pAncestor->IsLeftSideEmpty(FALSE))
                pAncestor->MoveSplit(-nAmount, !bHorz, FALSE, TRUE, hdwp);
            else if (pAncestor->IsRightSideEmpty(FALSE))
                pAncestor->MoveSplit(nAmount, !bHorz, TRUE, TRUE, hdwp);
        }
    }
    // BeginDeferWindowPos may fail and give NULL, and then there is no batch to finish.
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
    // Without a slider the node divides nothing, so its parts are cleared here. A sub-container
    // with references is kept even when empty, since something outside the tree still counts on
    // it.
    if (m_pSlider == NULL)
    {
        m_pBarLeft = m_pBarRight = NULL;
        // Emptied sub-containers go with the parts; ones with content stay linked.
        for (CQVTPBarContainer** ppChild : {&m_pLeftContainer, &m_pRightContainer})
            if (*ppChild != NULL && (*ppChild)->IsEmpty() && (*ppChild)->GetRefCount() == 0)
            {
                delete *ppChild;
                *ppChild = NULL;
            }
    }
}

void CQVTPBarContainer::ReleaseIfEmpty()
{
    // A node that is being destroyed or is already queued must not be folded away a second time.
    if (m_bDisposing)
        return;
    // Positive only if two or more things are held. A lone left bar gives 1 - 1 = 0, a lone right
    // container 0, and an empty node -1, so all of these go; two bars give 1 and stay.
    const int nItems = (m_pLeftContainer != NULL) + (m_pBarRight != NULL) + (m_pBarLeft != NULL) -
                       (m_pRightContainer == NULL);
    // A referenced node stays even if it divides nothing, so the place it stands for can still be
    // found.
    if (nItems > 0 || static_cast<int>(m_dwRefCount) > 0)
        return;
    if (m_pSlider != NULL && m_pSlider->IsDefault())
        return;
    CQVTPBarContainer* pRoot = m_pContainerManager != NULL ? m_pContainerManager->GetRoot() : NULL;
    // Nodes at the top or directly below the root are not folded away; the default slider is asked
    // to check the emptied container instead.
    if (m_pParentContainer == NULL || m_pParentContainer == pRoot)
    {
        if (m_pContainerManager != NULL && m_pContainerManager->GetDefaultSlider() != NULL)
            m_pContainerManager->GetDefaultSlider()->CheckEmptyContainer();
        return;
    }

    // The parent takes over what is left of this node, in the part that held it.
    CQVTPBarContainer* pParent = m_pParentContainer;
    // The node must be linked from its parent on one side. If neither side points back, the tree
    // is left alone and the node is not queued.
    const BOOL bLeft = pParent->m_pLeftContainer == this;
    if (!bLeft && pParent->m_pRightContainer != this)
        return;
    // The count above leaves at most one thing to hand over, so the first one found is all there
    // is.
    CQVTPBaseControlBar* pBar = m_pBarLeft != NULL ? m_pBarLeft : m_pBarRight;
    CQVTPBarContainer* pContainer = m_pLeftContainer != NULL ? m_pLeftContainer : m_pRightContainer;
    (bLeft ? pParent->m_pLeftContainer : pParent->m_pRightContainer) = NULL;
    if (pBar != NULL)
        pParent->SetBar(pBar, bLeft);
    else if (pContainer != NULL)
        pParent->SetContainer(pContainer, bLeft);

    // The node forgets what it handed over and its slider before it is queued: its deletion
    // at program end must touch neither.
    m_pBarLeft = m_pBarRight = NULL;
    m_pLeftContainer = m_pRightContainer = NULL;
    m_pParentContainer = NULL;
    CQVTPSlider* pSlider = m_pSlider;
    // Cleared before the slider's window is destroyed, so that nothing running during the
    // destruction reaches the slider through this node.
    m_pSlider = NULL;
    m_bDisposing = TRUE;
    if (pSlider != NULL && pSlider->GetSafeHwnd() != NULL)
        pSlider->DestroyWindow();
    // Queued and not deleted, so the node stays readable for callers that still hold it and for
    // remembered places.
    ReleasedContainers().AddTail(this);
}

void CQVTPBarContainer::ReleaseEmptyNodes()
{
    // Children go first: folding them may leave this node with a single occupant, which the check
    // at the end then sees. A chain of needless nodes so collapses from the bottom in one pass.
    if (m_pLeftContainer != NULL)
        m_pLeftContainer->ReleaseEmptyNodes();
    if (m_pRightContainer != NULL)
        m_pRightContainer->ReleaseEmptyNodes();
    CQVTPBarContainer* pRoot = m_pContainerManager != NULL ? m_pContainerManager->GetRoot() : NULL;
    if (m_pParentContainer != NULL && m_pParentContainer != pRoot)
        ReleaseIfEmpty();
}

// ---- remembered places -----------------------------------------------------------------------

void CQVTPBarContainer::RecordAsRecentPlace(CQVTPDockingControlBar* pPane)
{
    if (pPane != NULL)
        pPane->GetRecentDockInfo().StoreDockInfo(this);
}

// Puts a bar back where it was docked or floating before. Returns the bar itself, the tabbed pane
// that took it in, or NULL if it has no window or could not be tabbed. Up to the choice of side
// only local values are worked out, so handing over to a sub-container leaves nothing to undo.
CQVTPBaseControlBar* CQVTPBarContainer::PutBackAtRecentPlace(CQVTPDockingControlBar* pBar)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pDockSite = GetDockSite();
    // A tree inside a floating frame keeps the floating place, any other the docked one.
    const BOOL bDocked = pDockSite == NULL || !pDockSite->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd));
    CQVTPRecentDockInfo& info = pBar->GetRecentDockInfo();
    const CRect rectRemembered = *info.GetRecentRect(bDocked);
    const BOOL bLeft = info.GetRecentLeftBar(bDocked);

    // 1. The target rectangle: at the node (or its nearest ancestor with content), as large.
    CRect rectNode;
    GetWindowRect(rectNode, FALSE);
    if (!rectNode.IsRectEmpty())
        rectNode = ToClient(pDockSite, rectNode);
    // pChild follows one step behind the climb. When an ancestor with a visible extent is found,
    // pChild is its direct child on this path, and step 6 needs it to tell which side the bar came
    // back on.
    CQVTPBarContainer* pChild = this;
    CQVTPBarContainer* pAncestor = m_pParentContainer;
    CRect rectAncestor;
    while (pAncestor != NULL)
    {
        pAncestor->GetWindowRect(rectAncestor, FALSE);
        if (!rectAncestor.IsRectEmpty())
            break;
        pChild = pAncestor;
        pAncestor = pAncestor->m_pParentContainer;
    }
    if (pAncestor != NULL)
        rectAncestor = ToClient(pDockSite, rectAncestor);
    else
        rectAncestor.SetRectEmpty();

    CRect rectT = rectRemembered;
    if (!rectNode.IsRectEmpty())
        rectT.MoveToXY(rectNode.TopLeft());
    else if (!rectAncestor.IsRectEmpty())
        rectT.MoveToXY(rectAncestor.TopLeft());
    // Each dimension is taken from the node, then from the ancestor, then from the remembered
    // rectangle, whichever first has a size.
    int nWidth = rectNode.Width() >= 1 ? rectNode.Width() : rectAncestor.Width();
    if (nWidth == 0)
        nWidth = rectRemembered.Width();
    int nHeight = rectNode.Height() >= 1 ? rectNode.Height() : rectAncestor.Height();
    if (nHeight == 0)
        nHeight = rectRemembered.Height();
    const CSize sizeMin = BarMinSize(pBar);
    rectT.right = rectT.left + std::max(nWidth, static_cast<int>(sizeMin.cx));
    rectT.bottom = rectT.top + std::max(nHeight, static_cast<int>(sizeMin.cy));

    // 2. The share along the split.
    int nPercent = info.GetRecentProportion(bDocked);
    if (nPercent <= 0 || nPercent >= 100)
        nPercent = 50;
    // Taken before the bar is linked, because IsEmpty is false from then on and step 6 depends on
    // the earlier state.
    const BOOL bWasEmpty = IsEmpty();
    const BOOL bHorz = IsHorizontal();
    const int nThickness = m_pSlider != NULL ? m_pSlider->GetWidth() : 0;
    // A node with content gives the bar only its share. An empty one gives it the whole rectangle,
    // and the room then comes from the ancestor.
    if (!bWasEmpty && m_pSlider != NULL)
    {
        const int nLength = Along(rectNode, bHorz);
        if (bLeft)
        {
            // With a length of 200 and a share of 30 percent, the bar gets the first 60 pixels.
            const int nBar = nLength * nPercent / 100;
            (bHorz ? rectT.bottom : rectT.right) = (bHorz ? rectT.top : rectT.left) + nBar;
        }
        else
        {
            // On the right side the bar starts behind the other part and the slider and runs to
            // the node's end: for 200, 30 percent and a slider of 4 it starts at 140 + 4 = 144.
            const int nStart = nLength * (100 - nPercent) / 100 + nThickness;
            (bHorz ? rectT.top : rectT.left) = (bHorz ? rectNode.top : rectNode.left) + nStart;
            (bHorz ? rectT.bottom : rectT.right) = bHorz ? rectNode.bottom : rectNode.right;
        }
    }

    // 4. The remembered side decides: deeper down, a tab, or this node.
    CQVTPBarContainer* pSideContainer = bLeft ? m_pLeftContainer : m_pRightContainer;
    CQVTPBaseControlBar* pSideBar = bLeft ? m_pBarLeft : m_pBarRight;
    // The remembered part has been split since, so the search goes on inside it, and the deeper
    // node works out its own rectangle from the same remembered place.
    if (pSideContainer != NULL)
        return pSideContainer->PutBackAtRecentPlace(pBar);
    if (pSideBar != NULL)
    {
        // The place is taken, so the bar joins the occupant as a tab. That works only with a
        // docking pane; with any other bar this returns NULL and the part stays as it is.
        CQVTPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pSideBar);
        CQVTPDockingControlBar* pTabbed = NULL;
        if (pTarget == NULL || pBar->AttachToTabWnd(pTarget, 2, TRUE, &pTabbed) == NULL || pTabbed == NULL)
            return NULL;
        CQVTPBaseControlBar*& rPart = bLeft ? m_pBarLeft : m_pBarRight;
        // If the pane already in the part took the tab, nothing needs relinking. Otherwise the new
        // tabbed pane replaces it, through the manager where there is one to make the swap.
        if (rPart != pTabbed)
        {
            if (rPart != NULL && m_pContainerManager != NULL)
                m_pContainerManager->ReplaceControlBar(rPart, pTabbed);
            else
            {
                if (m_pContainerManager != NULL)
                    m_pContainerManager->AddListedBar(pTabbed);
                rPart = pTabbed;
            }
        }
        return pTabbed;
    }
    SetBar(pBar, bLeft);

    // 3. One batch for everything that moves on this path.
    HDWP hdwp = ::BeginDeferWindowPos(10);
    hdwp = pBar->SetWindowRect(rectT, hdwp);

    // 5. The other part and the slider make room for the target rectangle.
    CQVTPBaseControlBar* pOtherBar = bLeft ? m_pBarRight : m_pBarLeft;
    CQVTPBarContainer* pOtherContainer = bLeft ? m_pRightContainer : m_pLeftContainer;
    // Hidden bars count as content here, so their part is resized together with the rest.
    const BOOL bOtherHasContent = pOtherBar != NULL || (pOtherContainer != NULL && !pOtherContainer->IsEmpty());
    CRect rectOther = PartRect(pDockSite, pOtherBar, pOtherContainer);
    if (m_pSlider != NULL)
    {
        // Starts as the bar's rectangle to take over its extent across the split. The branches
        // below set only the two edges along it: a left bar ending at 60 with a slider of 4 puts
        // the slider at 60 to 64 and the other part from 64 on.
        CRect rectSlider = rectT;
        if (bHorz)
        {
            if (bLeft)
            {
                rectSlider.top = rectT.bottom;
                rectSlider.bottom = rectT.bottom + nThickness;
                rectOther.top = rectSlider.bottom;
            }
            else
            {
                rectSlider.bottom = rectT.top;
                rectSlider.top = rectT.top - nThickness;
                rectOther.bottom = rectSlider.top;
            }
        }
        else if (bLeft)
        {
            rectSlider.left = rectT.right;
            rectSlider.right = rectT.right + nThickness;
            rectOther.left = rectSlider.right;
        }
        else
        {
            rectSlider.right = rectT.left;
            rectSlider.left = rectT.left - nThickness;
            rectOther.right = rectSlider.left;
        }
        if (bOtherHasContent)
        {
            ApplyPart(pOtherBar, pOtherContainer, rectOther, hdwp);
            // SWP_SHOWWINDOW brings back a slider that was hidden while only one part had content.
            // If the batch has already failed, this step is left out.
            if (m_pSlider->GetSafeHwnd() != NULL && hdwp != NULL)
                hdwp = ::DeferWindowPos(hdwp, m_pSlider->GetSafeHwnd(), NULL, rectSlider.left, rectSlider.top,
                                        rectSlider.Width(), rectSlider.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
        else if (m_pSlider->GetSafeHwnd() != NULL)
            m_pSlider->ShowWindow(SW_HIDE);
    }
    else if (bOtherHasContent)
        ApplyPart(pOtherBar, pOtherContainer, rectOther, hdwp);

    // 6. A node that came back to life takes its room from its ancestor's other part.
    if (bWasEmpty && pAncestor != NULL && pAncestor->m_pSlider != NULL)
    {
        // The ancestor's slider must clear the whole node and not only the bar, so the other part
        // is added when it has content.
        CRect rectExtent = rectT;
        if (bOtherHasContent)
            rectExtent.UnionRect(rectExtent, rectOther);
        const BOOL bAncHorz = pAncestor->IsHorizontal();
        const int nAncThickness = pAncestor->m_pSlider->GetWidth();
        const BOOL bInLeft = pAncestor->m_pLeftContainer == pChild;
        CRect rectSlider;
        // Only the edges along the ancestor's split are changed below; across it the slider keeps
        // its present extent.
        pAncestor->m_pSlider->GetWindowRect(rectSlider);
        rectSlider = ToClient(pDockSite, rectSlider);
        if (bAncHorz)
        {
            rectSlider.top = bInLeft ? rectExtent.bottom : rectExtent.top - nAncThickness;
            rectSlider.bottom = rectSlider.top + nAncThickness;
        }
        else
        {
            rectSlider.left = bInLeft ? rectExtent.right : rectExtent.left - nAncThickness;
            rectSlider.right = rectSlider.left + nAncThickness;
        }
        if (pAncestor->m_pSlider->GetSafeHwnd() != NULL && hdwp != NULL)
            hdwp = ::DeferWindowPos(hdwp, pAncestor->m_pSlider->GetSafeHwnd(), NULL, rectSlider.left, rectSlider.top,
                                    rectSlider.Width(), rectSlider.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // The ancestor's other part gives up the bar's length plus the slider: 60 and 4 make 64.
        // If the bar came back on the left, the right part's near edge moves by 64, and otherwise
        // the left part's far edge moves by -64.
        const int nDelta = Along(rectT, bAncHorz) + nAncThickness;
        pAncestor->ResizeSide(bInLeft ? nDelta : -nDelta, !bInLeft, hdwp);
    }
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
    return pBar;
}

// ---- copying ---------------------------------------------------------------------------------

CQVTPBarContainer* CQVTPBarContainer::CopyVisible(CQVTPBarContainer* pNewParent)
{
    // The shape of the tree is copied but the shown bars and sliders are moved: this tree keeps
    // its nodes and hidden bars and loses the rest. A node with nothing shown still gets a
    // counterpart.
    CQVTPBarContainer* pCopy = MakeNode();
    if (IsShown(m_pBarLeft))
    {
        pCopy->m_pBarLeft = m_pBarLeft;
        m_pBarLeft = NULL;
    }
    if (IsShown(m_pBarRight))
    {
        pCopy->m_pBarRight = m_pBarRight;
        m_pBarRight = NULL;
    }
    pCopy->m_pParentContainer = pNewParent;
    if (m_pLeftContainer != NULL)
        pCopy->SetContainer(m_pLeftContainer->CopyVisible(pCopy), TRUE);
    if (m_pRightContainer != NULL)
        pCopy->SetContainer(m_pRightContainer->CopyVisible(pCopy), FALSE);
    if (IsShown(m_pSlider))
    {
        // The slider's style, direction and rectangle are saved before it leaves, since
        // IsHorizontal has only the saved value to go by afterwards.
        m_dwSavedSliderStyle = m_pSlider->GetSliderStyle();
        m_bSavedHorizontal = m_pSlider->IsHorizontal();
        m_pSlider->GetClientRect(m_rectSavedSlider);
        pCopy->m_pSlider = m_pSlider;
        m_pSlider = NULL;
    }
    pCopy->m_nPercent = m_nPercent;
    return pCopy;
}

// ---- archive ---------------------------------------------------------------------------------

void CQVTPBarContainer::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        SerializeStore(ar, 0);
    else
        SerializeLoad(ar, 0);
}

// Undoes the panes that SerializeLoad created, for a load that cannot be completed. Bars without
// the flag were not made by the load and are left alone.
void CQVTPBarContainer::DestroyBarsMadeByLoad()
{
    auto destroy = [](CQVTPBaseControlBar*& pBar, BOOL& bMade) {
        if (!bMade)
            return;
        // Flag and pointer are cleared before the window is destroyed, so the pane cannot be
        // reached through the node as it frees itself, and a second call does nothing.
        bMade = FALSE;
        CQVTPBaseControlBar* pMade = pBar;
        pBar = NULL;
        // The loader's tabbed panes free themselves with their windows.
        if (pMade != NULL && pMade->GetSafeHwnd() != NULL)
            pMade->DestroyWindow();
    };
    destroy(m_pBarLeft, m_bLeftMadeByLoad);
    destroy(m_pBarRight, m_bRightMadeByLoad);
    if (m_pLeftContainer != NULL)
        m_pLeftContainer->DestroyBarsMadeByLoad();
    if (m_pRightContainer != NULL)
        m_pRightContainer->DestroyBarsMadeByLoad();
}

void CQVTPBarContainer::SerializeStore(CArchive& ar, int nDepth)
{
    // A tree deeper than a load accepts is not saved: the save fails and the layout saved
    // before stays.
    if (nDepth > MaxArchiveDepth)
        AfxThrowArchiveException(CArchiveException::genericException);
    // Writes one part in one of three forms: 0 for no bar to restore, the bar's control id, or -1
    // followed by a whole tabbed pane. SerializeLoad reads the fields in the same order, so both
    // have to change together.
    auto storeBar = [&ar](CQVTPBaseControlBar* pBar) {
        if (pBar == NULL)
        {
            ar << 0;
            return;
        }
        // A bar without a window has no id to find it by later, so it is stored as 0 like an empty
        // part.
        const int nId = pBar->GetSafeHwnd() != NULL ? pBar->GetDlgCtrlID() : 0;
        if (nId != -1)
        {
            ar << nId;
            return;
        }
        CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pBar);
        // An id of -1 promises pane data in the archive, so a bar with that id but no tabs to save
        // must be written as 0.
        if (pTabbed == NULL || pTabbed->GetTabsNum() <= 0)
        {
            ar << 0;
            return;
        }
        ar << -1;
        pTabbed->SerializeOnStore(ar);
        ar.WriteObject(pTabbed);
        ar << static_cast<int>(pTabbed->GetStyle());
        pTabbed->SerializeTabWnd(ar);
    };
    storeBar(m_pBarLeft);
    storeBar(m_pBarRight);
    // 0 stands for no slider and also tells the loader that no slider data follows.
    const int nSliderId = m_pSlider != NULL && m_pSlider->GetSafeHwnd() != NULL ? m_pSlider->GetDlgCtrlID() : 0;
    ar << nSliderId;
    if (nSliderId != 0)
        m_pSlider->Serialize(ar);
    // Written as an int because the loader reads an int. The flag decides whether a subtree
    // follows, so it is needed even when there is none.
    ar << static_cast<int>(m_pLeftContainer != NULL);
    if (m_pLeftContainer != NULL)
        m_pLeftContainer->SerializeStore(ar, nDepth + 1);
    ar << static_cast<int>(m_pRightContainer != NULL);
    if (m_pRightContainer != NULL)
        m_pRightContainer->SerializeStore(ar, nDepth + 1);
}

// Rebuilds the subtree in the order SerializeStore wrote it. Archive errors are thrown through all
// levels; parts linked before that stay in the tree, where DestroyBarsMadeByLoad can reach the
// panes.
void CQVTPBarContainer::SerializeLoad(CArchive& ar, int nDepth)
{
    // A crafted layout must not nest deep enough to exhaust the stack.
    if (nDepth > MaxArchiveDepth)
        AfxThrowArchiveException(CArchiveException::genericException);
    CWnd* pDockSite = GetDockSite();
    auto loadBar = [&](int& nSavedId, CList<UINT, UINT>& lstIds, CQVTPBaseControlBar*& pPart, BOOL& bMade) {
        // For an ordinary id only the number is kept. The bar pointer is filled in later through
        // SetBarById, once the bars themselves are known.
        ar >> nSavedId;
        if (nSavedId != -1)
            return;
        CQVTPBaseTabbedBar::ReadTabIDs(ar, lstIds);
        CQVTPBaseTabbedBar* pTabbed =
            static_cast<CQVTPBaseTabbedBar*>(ar.ReadObject(RUNTIME_CLASS(CQVTPBaseTabbedBar)));
        int nStyle = 0;
        // The pane is not linked into the tree yet, so if the archive ends here this is the only
        // place that can still free it.
        try
        {
            ar >> nStyle;
        }
        catch (...)
        {
            delete pTabbed;
            throw;
        }
        // ReadObject gives NULL for an object stored as null. The tab ids are dropped as well, so
        // FindBarById does not match an id for a part that has no pane.
        if (pTabbed == NULL)
        {
            lstIds.RemoveAll();
            return;
        }
        // Style bits from the archive are cut down to those a child bar may have, and WS_CHILD is
        // added even if it was not saved. A stored WS_POPUP, for example, is lost here.
        const DWORD dwStyle = (static_cast<DWORD>(nStyle) & kChildBarStyles) | WS_CHILD;
        CRect rect = pTabbed->GetStoredRect();
        if (pDockSite != NULL && pDockSite->GetSafeHwnd() != NULL)
            pDockSite->ScreenToClient(rect);
        // The pane is created with the id -1, the value SerializeStore looks for when it decides
        // to write a tabbed pane in full.
        if (pDockSite == NULL || !pTabbed->CreateWithRect(_T(""), pDockSite, rect, TRUE, static_cast<UINT>(-1), dwStyle,
                                                          pTabbed->GetControlBarStyle(), 15))
        {
            lstIds.RemoveAll();
            // A window that started and failed has freed nothing of ours: the object is still
            // ours to delete, once.
            if (pTabbed->GetSafeHwnd() == NULL)
                delete pTabbed;
            return;
        }
        // Part of the tree before its tabs are read: a cut there still finds it to undo.
        pPart = pTabbed;
        bMade = TRUE;
        pTabbed->SerializeTabWnd(ar);
    };
    loadBar(m_nSavedLeftBarId, m_lstLeftIds, m_pBarLeft, m_bLeftMadeByLoad);
    loadBar(m_nSavedRightBarId, m_lstRightIds, m_pBarRight, m_bRightMadeByLoad);

    ar >> m_nSavedSliderId;
    if (m_nSavedSliderId != 0)
    {
        CQVTPSlider* pSlider = new CQVTPSlider(FALSE, pDockSite);
        try
        {
            pSlider->Serialize(ar);
        }
        catch (...)
        {
            // The window's end frees a created slider; one that never got a window is ours.
            if (pSlider->GetSafeHwnd() != NULL)
                pSlider->DestroyWindow();
            else
                delete pSlider;
            throw;
        }
        m_pSlider = pSlider;
        if (m_pContainerManager != NULL)
        {
            // The manager's list and the slider have to know each other before the tree is used,
            // since the slider was created here and not by the manager.
            m_pContainerManager->m_lstSliders.AddTail(pSlider);
            pSlider->SetContainerManager(m_pContainerManager);
        }
    }
    int nHasLeft = 0;
    ar >> nHasLeft;
    if (nHasLeft != 0)
    {
        // The child is linked before it is loaded, so a failure further down leaves it reachable
        // from the tree. MakeNode has already given it the manager, which it needs to find the
        // dock site for its own panes.
        m_pLeftContainer = MakeNode();
        m_pLeftContainer->m_pParentContainer = this;
        m_pLeftContainer->SerializeLoad(ar, nDepth + 1);
    }
    int nHasRight = 0;
    ar >> nHasRight;
    if (nHasRight != 0)
    {
        m_pRightContainer = MakeNode();
        m_pRightContainer->m_pParentContainer = this;
        m_pRightContainer->SerializeLoad(ar, nDepth + 1);
    }
}
