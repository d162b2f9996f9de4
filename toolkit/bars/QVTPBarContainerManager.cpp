/*
 * Lays out the bars docked at one site, or floating together in one mini frame, as a binary tree:
 * a node divides its rectangle between a left or top side and a right or bottom side, with a
 * slider between. Beside the tree stand two flat lists, of bars and of sliders, which inserting,
 * removing and merging must keep in step with the nodes. Create has to run first, since it
 * supplies the site and the root. Slider drags then shift one node's split or resize the whole
 * tree, merges move windows and nodes between managers, and the archive holds the tree followed by
 * the bar ids.
 */
#include "QVTPBarContainerManager.h"

#include "QVTPBarContainer.h"
#include "QVTPBarIdIndex.h"
#include "QVTPBarsSupport.h"
#include "QVTPBaseControlBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRecentDockInfo.h"
#include "QVTPSlider.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPTabbedControlBar.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Creation by run-time class uses the default constructor alone; the site, the default slider and
// the root node arrive later through Create.
IMPLEMENT_DYNCREATE(CQVTPBarContainerManager, CObject)

int CQVTPBarContainerManager::NextSliderId = 1;

namespace {

// The places a loaded tree keeps for its bars, by saved id: for each id the place the tree's
// own search (SetBarById) meets first: a node's left side, its right side, then its left and
// right subtrees.
class SavedPlaces
{
public:
    explicit SavedPlaces(CQVTPBarContainer* pRoot) { Collect(pRoot); }

    // The tree is loaded with ids only; this turns one saved id into a bar pointer in the node
    // that saved it.
    void SetBar(int nId, CQVTPBaseControlBar* pBar) const
    {
        const auto it = m_places.find(nId);
        // An id that no node saved is ignored, so such a bar ends up in the caller's list without
        // a side in the tree.
        if (it == m_places.end())
            return;
        CQVTPBarContainer* pNode = it->second.pNode;
        (it->second.bLeft ? pNode->m_pBarLeft : pNode->m_pBarRight) = pBar;
    }

private:
    struct Place
    {
        // Borrowed from the tree, so the index must not outlive any node it has visited.
        CQVTPBarContainer* pNode;
        BOOL bLeft;
    };

    // A loaded tree is at most MaxArchiveDepth deep.
    void Collect(CQVTPBarContainer* pNode)
    {
        if (pNode == NULL)
            return;
        // emplace keeps the first entry for a repeated id, which is why the order of these four
        // calls matters. If id 5 is the root's right id and also a child's left id, the root's
        // right side wins.
        m_places.emplace(pNode->m_nSavedLeftBarId, Place{pNode, TRUE});
        m_places.emplace(pNode->m_nSavedRightBarId, Place{pNode, FALSE});
        Collect(pNode->m_pLeftContainer);
        Collect(pNode->m_pRightContainer);
    }

    std::unordered_map<int, Place> m_places;
};

} // namespace

CQVTPBarContainerManager::CQVTPBarContainerManager() = default;

CQVTPBarContainerManager::~CQVTPBarContainerManager()
{
    // The flag is cleared when AddContainerManager hands this tree over without copying it. The
    // nodes and the moved sliders then belong to the other manager and must be left alone here.
    if (!m_bOwnsRoot)
        return;
    // The sliders lose their back pointer before the tree goes, so none is left pointing at a
    // destroyed manager.
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != NULL;)
        static_cast<CQVTPSlider*>(m_lstSliders.GetNext(pos))->SetContainerManager(NULL);
    delete m_pRootContainer;
    m_pRootContainer = NULL;
}

// Call it once for each manager: the root pointer is overwritten, not released. A NULL
// pDefaultSlider is how the other methods recognise a tree in a floating frame, whose dock manager
// they then look up through the frame's parent.
BOOL CQVTPBarContainerManager::Create(CWnd* pDockSite, CQVTPSlider* pDefaultSlider, CRuntimeClass* pContainerClass)
{
    m_pDockSite = pDockSite;
    m_pDefaultSlider = pDefaultSlider;
    m_pContainerClass = pContainerClass;
    m_pRootContainer = NewNode(NULL, NULL, NULL);
    return TRUE;
}

// Makes a node that already points to this manager but is not yet part of the tree; the caller
// links it in with InsertNode or SetContainer, or deletes it.
CQVTPBarContainer* CQVTPBarContainerManager::NewNode(CQVTPBaseControlBar* pLeft, CQVTPBaseControlBar* pRight,
                                                     CQVTPSlider* pSlider)
{
    CQVTPBarContainer* pNode = NULL;
    // A caller may supply a derived node class. If none is given, or it yields no
    // CQVTPBarContainer, the plain class is used, so the result is never NULL.
    if (m_pContainerClass != NULL)
        pNode = DYNAMIC_DOWNCAST(CQVTPBarContainer, m_pContainerClass->CreateObject());
    if (pNode == NULL)
        pNode = new CQVTPBarContainer;
    pNode->m_pContainerManager = this;
    pNode->m_pBarLeft = pLeft;
    pNode->m_pBarRight = pRight;
    pNode->m_pSlider = pSlider;
    return pNode;
}

BOOL CQVTPBarContainerManager::IsDockSiteRTL() const
{
    // The extended style can only be read from an existing window, hence the handle test before
    // it.
    return m_pDockSite != NULL && m_pDockSite->GetSafeHwnd() != NULL &&
           (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// ---- sliders ---------------------------------------------------------------------------------

CQVTPSlider* CQVTPBarContainerManager::CreateSlider(const CRect& rect, DWORD dwSliderStyle, int nId)
{
    // The slider is created through its run-time class, and the cast gives NULL if that fails; no
    // list or node has been touched by then.
    CQVTPSlider* pSlider = DYNAMIC_DOWNCAST(CQVTPSlider, RUNTIME_CLASS(CQVTPSlider)->CreateObject());
    if (pSlider == NULL)
        return NULL;
    pSlider->Init(FALSE, m_pDockSite);
    // The counter is shared by all managers. An id of -1 takes the next number, while an explicit
    // id pushes the counter past itself: with the counter at 3, id 7 is kept and the counter
    // becomes 8.
    if (nId == -1)
        nId = NextSliderId++;
    else if (nId >= NextSliderId)
        NextSliderId = nId + 1;
    // An explicit id below the counter may already belong to a listed slider; it is then exchanged
    // for a fresh number, so that two sliders of this manager do not share a control id.
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != NULL;)
    {
        CQVTPSlider* pOther = static_cast<CQVTPSlider*>(m_lstSliders.GetNext(pos));
        if (pOther->GetSafeHwnd() != NULL && pOther->GetDlgCtrlID() == nId)
            nId = NextSliderId++;
    }
    if (!pSlider->CreateEx(0, dwSliderStyle, rect, m_pDockSite, static_cast<UINT>(nId)))
    {
        // No window: the object is still ours.
        if (pSlider->GetSafeHwnd() == NULL)
            delete pSlider;
        return NULL;
    }
    pSlider->ShowWindow(SW_SHOW);
    // The back pointer and the list entry belong together; RemoveSlider undoes both. The node's
    // own pointer is set by the caller.
    pSlider->SetContainerManager(this);
    m_lstSliders.AddTail(pSlider);
    return pSlider;
}

void CQVTPBarContainerManager::RemoveSlider(CQVTPSlider* pSlider)
{
    // Cuts all three links to the slider: list entry, back pointer and node pointer. The window
    // itself stays, and a caller that wants it gone calls DestroyWindow afterwards.
    if (pSlider == NULL)
        return;
    if (POSITION pos = m_lstSliders.Find(pSlider))
        m_lstSliders.RemoveAt(pos);
    pSlider->SetContainerManager(NULL);
    // The node keeps its place and its bars and merely loses the slider, so the split can receive
    // a new one later.
    if (m_pRootContainer != NULL)
        if (CQVTPBarContainer* pNode = m_pRootContainer->FindNode(pSlider, CQVTPBarContainer::FindSlider))
            pNode->SetSlider(NULL);
}

// ---- adding, inserting, removing -------------------------------------------------------------

void CQVTPBarContainerManager::AddControlBar(CQVTPBaseControlBar* pBar)
{
    // The bar goes straight to the root's left side and no slider is made. A bar that has to share
    // another bar's rectangle goes through InsertControlBar instead.
    if (pBar == NULL || m_pRootContainer == NULL)
        return;
    m_pRootContainer->SetBar(pBar, TRUE);
    m_lstBars.AddTail(pBar);
}

// Splits the target's rectangle into three adjoining pieces for the new bar, a slider and the
// shrunken target, moves the windows there, then replaces the target's place in the tree with a
// node holding both bars. The list is changed last, once the tree has accepted the node.
BOOL CQVTPBarContainerManager::InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pTarget,
                                                DWORD dwAlignment)
{
    // The target must already be listed. Its position is kept because the new bar is linked in
    // next to it at the end.
    POSITION posTarget = m_lstBars.Find(pTarget);
    if (pBar == NULL || posTarget == NULL || m_pRootContainer == NULL)
        return FALSE;
    dwAlignment &= CBRS_ALIGN_ANY;
    const BOOL bVertical = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    // Exactly one side must remain after masking; a combination such as left with top matches none
    // of the four values and is refused.
    if (dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_RIGHT && !bVertical)
        return FALSE;
    // Mirrored layout: the sides swap for the left and right alignments.
    if (IsDockSiteRTL() && !bVertical)
        dwAlignment = dwAlignment == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    // Computed after the mirroring swap. Before means the smaller coordinate, the node's left side
    // and the earlier place in the list, all three together.
    const BOOL bBefore = dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_TOP;

    // Both rectangles start in screen coordinates and are converted below, because positioning
    // child windows and creating the slider need the site's client coordinates.
    CRect rectTarget = ScreenRect(pTarget);
    CRect rectBar = ScreenRect(pBar);
    if (m_pDockSite != NULL && m_pDockSite->GetSafeHwnd() != NULL)
    {
        m_pDockSite->ScreenToClient(rectTarget);
        m_pDockSite->ScreenToClient(rectBar);
    }
    const CSize sizeMin = BarMinSize(pBar);
    // A bar that has not been sized yet is raised to its minimum first; with a width of 0 and a
    // minimum of 80 it asks for 80 instead of an empty strip.
    rectBar.right = std::max(rectBar.right, rectBar.left + sizeMin.cx);
    rectBar.bottom = std::max(rectBar.bottom, rectBar.top + sizeMin.cy);

    const int w = CQVTPSlider::DefaultWidth;
    CRect rectSlider;
    DWORD dwSliderStyle = 0;
    if (bVertical)
    {
        dwSliderStyle = CQVTPSlider::StyleHorizontal;
        // The new bar gets the height it has, but at most half of the target. For a target 400
        // high and a bar 300 high, g is min(200, 300) = 200.
        const int g = std::min(rectTarget.Height() / 2, rectBar.Height());
        rectBar.left = rectTarget.left;
        rectBar.right = rectTarget.right;
        rectSlider = rectTarget;
        if (dwAlignment == CBRS_ALIGN_TOP)
        {
            // With the target at 0 to 400 and g = 200, the bar takes 0 to 200, the slider 200 to
            // 200 + w, and the target keeps 200 + w to 400. The slider's width comes out of the
            // target's share, not the bar's.
            rectBar.top = rectTarget.top;
            rectBar.bottom = rectTarget.top + g;
            rectSlider.top = rectBar.bottom;
            rectSlider.bottom = rectSlider.top + w;
            rectTarget.top = rectSlider.bottom;
        }
        else
        {
            // The same cut counted from the bottom: the bar takes 200 to 400, the slider 200 - w
            // to 200, and the target keeps 0 to 200 - w.
            rectBar.bottom = rectTarget.bottom;
            rectBar.top = rectTarget.bottom - g;
            rectSlider.bottom = rectBar.top;
            rectSlider.top = rectSlider.bottom - w;
            rectTarget.bottom = rectSlider.top;
        }
    }
    else
    {
        dwSliderStyle = CQVTPSlider::StyleVertical;
        // The half limit again, now on the width; the height is taken over from the target
        // unchanged.
        const int g = std::min(rectTarget.Width() / 2, rectBar.Width());
        rectBar.top = rectTarget.top;
        rectBar.bottom = rectTarget.bottom;
        rectSlider = rectTarget;
        if (dwAlignment == CBRS_ALIGN_LEFT)
        {
            rectBar.left = rectTarget.left;
            rectBar.right = rectTarget.left + g;
            rectSlider.left = rectBar.right;
            rectSlider.right = rectSlider.left + w;
            rectTarget.left = rectSlider.right;
        }
        else
        {
            rectBar.right = rectTarget.right;
            rectBar.left = rectTarget.right - g;
            rectSlider.right = rectBar.left;
            rectSlider.left = rectSlider.right - w;
            rectTarget.right = rectSlider.left;
        }
    }

    if (pTarget->GetSafeHwnd() != NULL)
        pTarget->SetWindowPos(NULL, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    if (pBar->GetSafeHwnd() != NULL)
        pBar->SetWindowPos(NULL, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    CQVTPSlider* pSlider = CreateSlider(rectSlider, dwSliderStyle, -1);
    if (pSlider == NULL)
        return FALSE;
    CQVTPBarContainer* pNode = bBefore ? NewNode(pBar, pTarget, pSlider) : NewNode(pTarget, pBar, pSlider);
    // The flag tells which side of the new node holds the bar that is already in the tree, so it
    // is TRUE when the target is on the left. AddSubtreeBeside passes its flag with the same
    // meaning.
    if (!m_pRootContainer->InsertNode(pNode, !bBefore))
    {
        // The links are cleared before the delete so that the node's destructor cannot reach the
        // slider or the two bars, which outlive it.
        pNode->m_pSlider = NULL;
        pNode->m_pBarLeft = pNode->m_pBarRight = NULL;
        delete pNode;
        // The slider leaves the list before its window is destroyed; the other way round the list
        // would briefly hold a slider that is already gone.
        RemoveSlider(pSlider);
        pSlider->DestroyWindow();
        return FALSE;
    }
    // The list order follows the order on screen. StoreNeighbours saves that order, so a wrong
    // position here would later bring a pane back in the wrong place.
    if (bBefore)
        m_lstBars.InsertBefore(posTarget, pBar);
    else
        m_lstBars.InsertAfter(posTarget, pBar);
    return TRUE;
}

BOOL CQVTPBarContainerManager::RemoveControlBar(CQVTPBaseControlBar* pBar)
{
    if (m_pRootContainer == NULL || pBar == NULL)
        return FALSE;
    BOOL bLeft = FALSE;
    // A bar that is on no side of any node gives FALSE, and the list is then left as it is, even
    // if the bar is in it.
    CQVTPBarContainer* pNode = FindContainerOfBar(pBar, bLeft);
    if (pNode == NULL)
        return FALSE;
    pNode->RemoveBarFromNode(pBar, !bLeft);
    // The node is still used after the bar has left it. Emptied nodes stay in the tree as places
    // to return to, and are released when the tree is stored.
    m_pRootContainer->UpdateSliderVisibility();
    if (pNode->GetSlider() != NULL && pNode->GetSlider()->GetSafeHwnd() != NULL)
        pNode->GetSlider()->ShowWindow(SW_HIDE);
    if (POSITION pos = m_lstBars.Find(pBar))
    {
        // Must come before the removal: PutBackAtRecentPlace looks for the bar's own handle in the
        // saved order to learn which bars stood before it.
        StoreNeighbours(pBar);
        m_lstBars.RemoveAt(pos);
    }
    return TRUE;
}

namespace {

// A tree inside a floating frame belongs to the floating place of a pane's memory.
BOOL IsDockedPlace(const CWnd* pDockSite)
{
    // Having no site counts as docked. The answer selects which of a pane's two remembered places
    // is read or written.
    return pDockSite == NULL || !pDockSite->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd));
}

} // namespace

void CQVTPBarContainerManager::AddListedBar(CQVTPBaseControlBar* pBar)
{
    // Only the list is changed, not the tree. A bar already listed is not added again, as a second
    // entry would be counted and stored twice.
    if (pBar != NULL && m_lstBars.Find(pBar) == NULL)
        m_lstBars.AddTail(pBar);
}

void CQVTPBarContainerManager::StoreNeighbours(CQVTPBaseControlBar* pBar)
{
    // The order of the bars, by window, so that the bar returns among the same neighbours.
    CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar);
    // Only docking panes carry a memory of their recent place; other bars are passed over.
    if (pPane == NULL)
        return;
    CList<UINT, UINT> lstHandles;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        const CWnd* pWnd = static_cast<CWnd*>(m_lstBars.GetNext(pos));
        // A bar without a window is stored as 0, which the later search cannot match because it
        // skips null handles.
        lstHandles.AddTail(static_cast<UINT>(reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd())));
    }
    pPane->GetRecentDockInfo().SetRecentIdList(lstHandles, IsDockedPlace(m_pDockSite));
}

BOOL CQVTPBarContainerManager::ReplaceControlBar(CQVTPBaseControlBar* pOld, CQVTPBaseControlBar* pNew)
{
    POSITION pos = m_lstBars.Find(pOld);
    // An unlisted old bar has no position to take over, so the new one is appended and the tree
    // stays unchanged. The result is TRUE in both cases.
    if (pos == NULL)
    {
        m_lstBars.AddTail(pNew);
        return TRUE;
    }
    BOOL bLeft = FALSE;
    if (CQVTPBarContainer* pNode = FindContainerOfBar(pOld, bLeft))
        pNode->SetBar(pNew, bLeft);
    // Inserted before the old entry is removed, because the position is no longer valid after
    // RemoveAt.
    m_lstBars.InsertAfter(pos, pNew);
    m_lstBars.RemoveAt(pos);
    return TRUE;
}

// Searches the left sides of the whole tree first, then the right sides. bLeft has a meaning only
// when a node is returned, since it is FALSE both for a right side and for no match.
CQVTPBarContainer* CQVTPBarContainerManager::FindContainerOfBar(CQVTPBaseControlBar* pBar, BOOL& bLeft) const
{
    bLeft = FALSE;
    if (m_pRootContainer == NULL || pBar == NULL)
        return NULL;
    if (CQVTPBarContainer* pNode = m_pRootContainer->FindNode(pBar, CQVTPBarContainer::FindLeftBar))
    {
        bLeft = TRUE;
        return pNode;
    }
    return m_pRootContainer->FindNode(pBar, CQVTPBarContainer::FindRightBar);
}

void CQVTPBarContainerManager::StoreRecentDockInfo(CQVTPDockingControlBar* pBar)
{
    BOOL bLeft = FALSE;
    // For a bar outside the tree nothing is recorded, so this must be called while the bar still
    // has its node.
    if (CQVTPBarContainer* pNode = FindContainerOfBar(pBar, bLeft))
        pNode->RecordAsRecentPlace(pBar);
}

CQVTPBaseControlBar* CQVTPBarContainerManager::PutBackAtRecentPlace(CQVTPDockingControlBar* pBar,
                                                                    CQVTPBarContainer* pContainer)
{
    // pContainer is a remembered node and may no longer be part of this tree, so it is looked up
    // there before anything is read from it.
    if (pContainer == NULL || m_pRootContainer == NULL ||
        m_pRootContainer->FindNode(pContainer, CQVTPBarContainer::FindContainer) == NULL)
        return NULL;
    // Sliders the emptied nodes lost come back from what the nodes saved of them.
    auto restoreSlider = [this](CQVTPBarContainer* pNode) {
        // A node that still has its slider, or never saved a slider style, needs nothing; a saved
        // style of 0 stands for no saved slider.
        if (pNode->GetSlider() != NULL || pNode->m_dwSavedSliderStyle == 0)
            return;
        CRect rect = pNode->m_rectSavedSlider;
        if (CQVTPSlider* pSlider = CreateSlider(rect, pNode->m_dwSavedSliderStyle | WS_VISIBLE, -1))
            pNode->SetSlider(pSlider);
    };
    // A node that still holds something can have lost only its own slider. If it is empty, the
    // nodes above it may have lost theirs as well, so the walk goes up the parents and stops short
    // of the root.
    if (!pContainer->IsEmpty())
        restoreSlider(pContainer);
    else
        for (CQVTPBarContainer* pNode = pContainer; pNode != NULL && pNode != m_pRootContainer;
             pNode = pNode->GetParentContainer())
            restoreSlider(pNode);

    const BOOL bDocked = IsDockedPlace(m_pDockSite);
    CList<UINT, UINT> lstNeighbours;
    // The saved order is copied before the node puts the pane back, so changes made to the pane's
    // memory by that call cannot disturb the search below.
    lstNeighbours.AddTail(pBar->GetRecentDockInfo().GetRecentIdList(bDocked));
    const UINT nOwn = static_cast<UINT>(reinterpret_cast<UINT_PTR>(pBar->GetSafeHwnd()));

    CQVTPBaseControlBar* pResult = pContainer->PutBackAtRecentPlace(pBar);
    // The list changes only if the pane itself was put back; any other result is returned with the
    // list as it was.
    if (pResult == pBar)
    {
        m_pRootContainer->UpdateSliderVisibility();
        // After the nearest earlier neighbour that is still listed; first when none is.
        POSITION posAfter = NULL;
        POSITION posOwn = lstNeighbours.Find(nOwn);
        if (posOwn != NULL)
        {
            // Walks backwards from the pane's own entry, which the first GetPrev merely steps
            // over. With the saved order A, B, P, C and B no longer listed, B finds no match, A
            // does, and P is inserted after A.
            POSITION pos = posOwn;
            lstNeighbours.GetPrev(pos);
            while (pos != NULL && posAfter == NULL)
            {
                // Handles are compared in their 32 significant bits, as they were stored.
                const UINT nNeighbour = lstNeighbours.GetPrev(pos);
                for (POSITION posBar = m_lstBars.GetHeadPosition(); posBar != NULL;)
                {
                    POSITION posCur = posBar;
                    const HWND hBar = static_cast<CWnd*>(m_lstBars.GetNext(posBar))->GetSafeHwnd();
                    if (hBar != NULL && static_cast<UINT>(reinterpret_cast<UINT_PTR>(hBar)) == nNeighbour)
                    {
                        posAfter = posCur;
                        break;
                    }
                }
            }
        }
        // The node may have listed the pane already; a second entry must not arise.
        if (m_lstBars.Find(pBar) == NULL)
        {
            if (posAfter != NULL)
                m_lstBars.InsertAfter(posAfter, pBar);
            else
                m_lstBars.AddHead(pBar);
        }
    }
    return pResult;
}

// ---- merging other trees ---------------------------------------------------------------------

void CQVTPBarContainerManager::CollectVisible(CObList& lstBars, CObList& lstSliders) const
{
    // Hidden windows are left out and stay with their manager. The results are appended, so a
    // caller wanting only these windows must pass empty lists.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (IsShown(static_cast<CWnd*>(pObj)))
            lstBars.AddTail(pObj);
    }
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstSliders.GetNext(pos);
        if (IsShown(static_cast<CWnd*>(pObj)))
            lstSliders.AddTail(pObj);
    }
}

void CQVTPBarContainerManager::RemoveMovedWindows()
{
    // Uses the same test as CollectVisible, so it removes exactly the windows collected, provided
    // nothing was shown or hidden between the two calls.
    for (CObList* pList : {&m_lstBars, &m_lstSliders})
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            // GetNext moves on before the entry is removed, since a removed position can no longer
            // be advanced.
            POSITION posCur = pos;
            if (IsShown(static_cast<CWnd*>(pList->GetNext(pos))))
                pList->RemoveAt(posCur);
        }
}

// Does for a whole subtree what InsertControlBar does for one bar. The caller must have moved the
// subtree's windows to this site already, because the layout here works in the site's client
// coordinates.
BOOL CQVTPBarContainerManager::AddSubtreeBeside(CQVTPBaseControlBar* pBar, CQVTPBarContainer* pSubtree,
                                                DWORD dwAlignment)
{
    dwAlignment &= CBRS_ALIGN_ANY;
    const BOOL bVertical = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    if (dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_RIGHT && !bVertical)
        return FALSE;
    CRect rectBar = ScreenRect(pBar);
    CRect rectSub;
    pSubtree->GetWindowRect(rectSub, FALSE);
    if (m_pDockSite != NULL && m_pDockSite->GetSafeHwnd() != NULL)
    {
        m_pDockSite->ScreenToClient(rectBar);
        m_pDockSite->ScreenToClient(rectSub);
    }
    CSize sizeSubMin;
    pSubtree->GetMinSize(sizeSubMin);
    // The subtree is raised to its minimum size before the half limit is applied, as a single bar
    // is in InsertControlBar.
    rectSub.right = std::max(rectSub.right, rectSub.left + sizeSubMin.cx);
    rectSub.bottom = std::max(rectSub.bottom, rectSub.top + sizeSubMin.cy);

    const int w = CQVTPSlider::DefaultWidth;
    CRect rectSlider = rectBar;
    DWORD dwSliderStyle = 0;
    if (bVertical)
    {
        dwSliderStyle = CQVTPSlider::StyleHorizontal;
        // At most half of the bar's height goes to the subtree: for a bar 300 high and a subtree
        // 500 high, f is min(150, 500) = 150.
        const int f = std::min(rectBar.Height() / 2, rectSub.Height());
        rectSub.left = rectBar.left;
        rectSub.right = rectBar.right;
        if (dwAlignment == CBRS_ALIGN_BOTTOM)
        {
            // With the bar at 0 to 300 and f = 150, the subtree takes 150 to 300, the slider 150 -
            // w to 150, and the bar keeps 0 to 150 - w.
            rectSub.bottom = rectBar.bottom;
            rectSub.top = rectBar.bottom - f;
            rectBar.bottom = rectSub.top - w;
            rectSlider.top = rectBar.bottom;
            rectSlider.bottom = rectSub.top;
        }
        else
        {
            // Mirrored for the top: the subtree takes 0 to 150, the slider 150 to 150 + w, and the
            // bar begins at 150 + w.
            rectSub.top = rectBar.top;
            rectSub.bottom = rectBar.top + f;
            rectBar.top = rectSub.bottom + w;
            rectSlider.top = rectSub.bottom;
            rectSlider.bottom = rectBar.top;
        }
    }
    else
    {
        dwSliderStyle = CQVTPSlider::StyleVertical;
        const int f = std::min(rectBar.Width() / 2, rectSub.Width());
        rectSub.top = rectBar.top;
        rectSub.bottom = rectBar.bottom;
        if (dwAlignment == CBRS_ALIGN_RIGHT)
        {
            rectSub.right = rectBar.right;
            rectSub.left = rectBar.right - f;
            rectBar.right = rectSub.left - w;
            rectSlider.left = rectBar.right;
            rectSlider.right = rectSub.left;
        }
        else
        {
            rectSub.left = rectBar.left;
            rectSub.right = rectBar.left + f;
            rectBar.left = rectSub.right + w;
            rectSlider.left = rectSub.right;
            rectSlider.right = rectBar.left;
        }
    }
    // This layout is not part of a running batch of deferred window moves, so there is no handle
    // to pass on.
    HDWP hdwp = NULL;
    pBar->SetWindowRect(rectBar, NULL);
    pSubtree->LayOutInRect(rectSub, hdwp, TRUE);
    pSubtree->Move(rectSub.left, rectSub.top);

    CQVTPSlider* pSlider = CreateSlider(rectSlider, dwSliderStyle, -1);
    if (pSlider == NULL)
        return FALSE;
    // The subtree lies at the smaller coordinate for the left and top alignments.
    const BOOL bBarLeft = dwAlignment == CBRS_ALIGN_RIGHT || dwAlignment == CBRS_ALIGN_BOTTOM;
    // One side is filled with the bar here, the other with the subtree by SetContainer; the node
    // then takes over the bar's former place in the tree.
    CQVTPBarContainer* pNode = NewNode(bBarLeft ? pBar : NULL, bBarLeft ? NULL : pBar, pSlider);
    pNode->SetContainer(pSubtree, !bBarLeft);
    // Raises the slider in the z-order without moving it, so that the windows it lies between do
    // not cover it.
    pSlider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // On failure the subtree is unhooked before the node is deleted, because the caller still owns
    // it: it either deletes its copy or leaves the tree with the other manager.
    if (!m_pRootContainer->InsertNode(pNode, bBarLeft))
    {
        (bBarLeft ? pNode->m_pRightContainer : pNode->m_pLeftContainer) = NULL;
        pNode->m_pSlider = NULL;
        delete pNode;
        RemoveSlider(pSlider);
        pSlider->DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

// Places the visible windows of another manager beside pBar. With bCopy the nodes are copied and
// the other manager keeps its own tree with the hidden bars; without it the whole tree changes
// owner.
BOOL CQVTPBarContainerManager::AddContainerManager(CQVTPBaseControlBar* pBar, DWORD dwAlignment,
                                                   CQVTPBarContainerManager& other, BOOL bCopy)
{
    CObList lstBars, lstSliders;
    other.CollectVisible(lstBars, lstSliders);
    POSITION posBar = m_lstBars.Find(pBar);
    BOOL bLeft = FALSE;
    // All preconditions are tested before anything is moved, so this return leaves both managers
    // unchanged.
    if (posBar == NULL || FindContainerOfBar(pBar, bLeft) == NULL || other.m_pRootContainer == NULL)
        return FALSE;
    CQVTPBarContainer* pSubtree = NULL;
    if (bCopy)
    {
        pSubtree = other.m_pRootContainer->CopyVisible(NULL);
        pSubtree->SetManager(this, TRUE);
        // The lists were filled above by the same visibility test, so this has to run before any
        // window is hidden or shown.
        other.RemoveMovedWindows();
    }
    else
        pSubtree = other.m_pRootContainer;

    CQVTPGlobalUtils utils;
    CObList lstAll;
    // This AddTail overload appends the elements of the other list, so lstAll ends up holding
    // windows, not lists.
    lstAll.AddTail(&lstBars);
    lstAll.AddTail(&lstSliders);
    // Done before the layout, since the client coordinates computed there apply only once the
    // windows are children of this site.
    utils.ReparentBars(lstAll, m_pDockSite);
    if (!AddSubtreeBeside(pBar, pSubtree, dwAlignment))
    {
        // Gives the windows back to their former parent. The tree itself is deleted only if it is
        // a copy; otherwise it still belongs to the other manager.
        utils.ReparentBars(lstAll, other.m_pDockSite);
        if (bCopy)
            delete pSubtree;
        return FALSE;
    }
    const BOOL bBefore = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP)) != 0;
    // Both ways keep the moved bars in their own order. Inserting A and B before P leaves posBar
    // on P and gives A, B, P; inserting after advances posBar each time and gives P, A, B.
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = lstBars.GetNext(pos);
        if (bBefore)
            m_lstBars.InsertBefore(posBar, pObj);
        else
            posBar = m_lstBars.InsertAfter(posBar, pObj);
    }
    for (POSITION pos = lstSliders.GetHeadPosition(); pos != NULL;)
    {
        CQVTPSlider* pSlider = static_cast<CQVTPSlider*>(lstSliders.GetNext(pos));
        m_lstSliders.AddTail(pSlider);
        // From here on the slider reports its moves to this manager, whose tree holds its node.
        pSlider->SetContainerManager(this);
    }
    if (!bCopy)
    {
        // The other manager still points to the root but must no longer delete it, as the nodes
        // are now linked into this tree and would be released twice.
        other.m_bOwnsRoot = FALSE;
        pSubtree->SetManager(this, TRUE);
    }
    // Covers the panes that were here before as well as the new ones, because their captions may
    // look different once they share the site.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pListed = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
        if (pListed->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
        {
            pListed->UpdateCaption(TRUE);
            if (pListed->GetSafeHwnd() != NULL)
                pListed->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    // Slider visibility and shares are brought up to date last, when the nodes, the lists and the
    // owners are all settled.
    m_pRootContainer->UpdateSliderVisibility();
    m_pRootContainer->UpdatePercents();
    return TRUE;
}

// Fills an empty manager with the visible content of another, which keeps its own nodes and hidden
// bars. Every bar is also registered with the dock manager, so one must be found for this site.
BOOL CQVTPBarContainerManager::AddManagerToRoot(CQVTPBarContainerManager& other, BOOL bOuter)
{
    CQVTPGlobalUtils utils;
    CQVTPDockManager* pDockManager = utils.FindDockManager(m_pDockSite);
    if (m_pRootContainer == NULL || !m_pRootContainer->IsEmpty() || pDockManager == NULL ||
        other.m_pRootContainer == NULL)
        return FALSE;
    // CollectVisible appends, so both lists have to be empty for them to match the tree that is
    // about to be copied.
    m_lstBars.RemoveAll();
    m_lstSliders.RemoveAll();
    other.CollectVisible(m_lstBars, m_lstSliders);
    other.RemoveMovedWindows();
    CQVTPBarContainer* pCopy = other.m_pRootContainer->CopyVisible(m_pRootContainer);
    // An empty root can still carry emptied nodes on its left side; they are deleted before the
    // pointer is overwritten, or nothing would release them.
    delete m_pRootContainer->m_pLeftContainer;
    m_pRootContainer->SetContainer(pCopy, TRUE);
    pCopy->SetManager(this, TRUE);
    CObList lstAll;
    lstAll.AddTail(&m_lstBars);
    lstAll.AddTail(&m_lstSliders);
    utils.ReparentBars(lstAll, m_pDockSite);
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != NULL;)
        static_cast<CQVTPSlider*>(m_lstSliders.GetNext(pos))->SetContainerManager(this);
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
        // The bars take on the side of the slider they now dock against before the dock manager
        // receives them. A floating tree has no default slider, and its bars keep their alignment.
        if (m_pDefaultSlider != NULL)
            pBar->SetAlignment(m_pDefaultSlider->GetCurrentAlignment());
        pDockManager->AddControlBar(pBar, !bOuter, FALSE, bOuter);
        pBar->UpdateCaption(TRUE);
    }
    m_pRootContainer->UpdateSliderVisibility();
    m_pRootContainer->UpdatePercents();
    return TRUE;
}

BOOL CQVTPBarContainerManager::AttachManagerAsTabs(CQVTPDockingControlBar* pTarget, CQVTPBarContainerManager& other)
{
    BOOL bLeft = FALSE;
    if (pTarget == NULL || m_lstBars.Find(pTarget) == NULL || FindContainerOfBar(pTarget, bLeft) == NULL)
        return FALSE;
    // A snapshot: every attach takes a pane out of the other tree.
    std::vector<CQVTPDockingControlBar*> panes;
    for (POSITION pos = other.m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, other.m_lstBars.GetNext(pos));
        // Hidden panes are not attached and stay with the other manager.
        if (pPane != NULL && pPane->GetSafeHwnd() != NULL && (pPane->GetStyle() & WS_VISIBLE) != 0)
            panes.push_back(pPane);
    }
    // The first attach may make the tabbed pane; the others join it.
    CQVTPDockingControlBar* pTabTarget = pTarget;
    for (CQVTPDockingControlBar* pPane : panes)
    {
        CQVTPDockingControlBar* pTabbed = NULL;
        pPane->AttachToTabWnd(pTabTarget, 1, TRUE, &pTabbed);
        if (pTabbed != NULL)
            pTabTarget = pTabbed;
    }
    // TRUE says that the target was usable; it is returned even when the other manager had no
    // visible pane to attach.
    return TRUE;
}

// ---- layout and queries ----------------------------------------------------------------------

int CQVTPBarContainerManager::OnSliderMoved(CQVTPSlider* pSlider, BOOL /*bIgnored*/, int nDelta, HDWP& hdwp)
{
    if (m_pRootContainer == NULL || pSlider == NULL)
        return 0;
    // Any slider but the default one lies between the two sides of a node, so only that node's
    // split moves, and its result is handed back to the caller.
    if (pSlider != m_pDefaultSlider)
    {
        CQVTPBarContainer* pNode = m_pRootContainer->FindNode(pSlider, CQVTPBarContainer::FindSlider);
        return pNode != NULL ? pNode->ShiftSplit(nDelta, hdwp) : 0;
    }
    // The default slider borders the whole tree, so dragging it resizes the root rectangle and
    // lays out every node again.
    CRect rect;
    m_pRootContainer->GetWindowRect(rect, FALSE);
    if (m_pDockSite != NULL && m_pDockSite->GetSafeHwnd() != NULL)
        m_pDockSite->ScreenToClient(rect);
    CSize sizeMin;
    m_pRootContainer->GetMinSize(sizeMin);
    const BOOL bRTL = IsDockSiteRTL();
    // Only the edge facing away from the docked side moves, and never closer than the minimum
    // size. A left-docked tree from 0 to 200 with minimum 100 and a delta of -150 gives max(50,
    // 100) = 100 as its right edge.
    switch (pSlider->GetCurrentAlignment())
    {
    case CBRS_ALIGN_LEFT:
        // On a mirrored site the free edge of a left-docked tree is its left one, so the delta is
        // applied there and the clamp is reversed.
        if (bRTL)
            rect.left = std::min(rect.left + nDelta, rect.right - static_cast<int>(sizeMin.cx));
        else
            rect.right = std::max(rect.right + nDelta, rect.left + static_cast<int>(sizeMin.cx));
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom = std::max(rect.bottom + nDelta, rect.top + static_cast<int>(sizeMin.cy));
        break;
    case CBRS_ALIGN_RIGHT:
        if (bRTL)
            rect.right = std::max(rect.right + nDelta, rect.left + static_cast<int>(sizeMin.cx));
        else
            rect.left = std::min(rect.left + nDelta, rect.right - static_cast<int>(sizeMin.cx));
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top = std::min(rect.top + nDelta, rect.bottom - static_cast<int>(sizeMin.cy));
        break;
    default:
        break;
    }
    LayOutInRect(rect, hdwp);
    return 0;
}

// The limits are offsets from the slider's present position, computed in screen coordinates. If
// there is no window or no node for the slider, both stay 0 and the index stays -1.
void CQVTPBarContainerManager::GetTrackingLimits(CQVTPSlider* pSlider, int& nMin, int& nMax, int& nIndex)
{
    nMin = nMax = 0;
    nIndex = -1;
    if (pSlider == NULL || pSlider->GetSafeHwnd() == NULL || m_pRootContainer == NULL)
        return;
    const CRect rectSlider = ScreenRect(pSlider);
    if (pSlider == m_pDefaultSlider)
    {
        CRect rectTree;
        m_pRootContainer->GetWindowRect(rectTree, FALSE);
        CSize sizeMin;
        m_pRootContainer->GetMinSize(sizeMin);
        // Shrinking by the minimum size moves each edge to the nearest position the slider may
        // take. A tree starting at 100 with minimum width 80 gives 180; for a slider at 300, nMin
        // becomes 180 - 300 + 1 = -119.
        rectTree.DeflateRect(sizeMin.cx, sizeMin.cy);
        CRect rectFree;
        CQVTPGlobalUtils utils;
        if (CQVTPDockManager* pDockManager = utils.FindDockManager(m_pDockSite))
        {
            // The dock manager keeps the remaining client area in the frame's client coordinates,
            // so it is converted to match the screen rectangles used here.
            rectFree = pDockManager->m_rectClientAreaBounds;
            if (CWnd* pFrame = pDockManager->GetFrame())
                if (pFrame->GetSafeHwnd() != NULL)
                    pFrame->ClientToScreen(rectFree);
        }
        // Leaves a margin of 4 pixels, so that the tree cannot be dragged over the entire client
        // area.
        rectFree.DeflateRect(4, 4);
        switch (pSlider->GetCurrentAlignment())
        {
        case CBRS_ALIGN_LEFT:
            nMin = rectTree.left - rectSlider.left + 1;
            nMax = rectFree.right - rectSlider.right - 1;
            break;
        case CBRS_ALIGN_TOP:
            nMin = rectTree.top - rectSlider.top + 1;
            nMax = rectFree.bottom - rectSlider.bottom - 1;
            break;
        case CBRS_ALIGN_RIGHT:
            // For the right and bottom sides the roles change: the free area sets the lower limit
            // and the tree's minimum size the upper one.
            nMin = rectFree.left - rectSlider.left + 1;
            nMax = rectTree.right - rectSlider.right - 1;
            break;
        case CBRS_ALIGN_BOTTOM:
            nMin = rectFree.top - rectSlider.top + 1;
            nMax = rectTree.bottom - rectSlider.bottom - 1;
            break;
        default:
            break;
        }
        nIndex = m_pRootContainer->GetMaxRequestedIndex();
        return;
    }
    CQVTPBarContainer* pNode = m_pRootContainer->FindNode(pSlider, CQVTPBarContainer::FindSlider);
    if (pNode == NULL)
        return;
    CRect rectNode;
    pNode->GetWindowRect(rectNode, FALSE);
    CSize sizeLeft, sizeRight;
    pNode->GetLeftMinSize(sizeLeft);
    pNode->GetRightMinSize(sizeRight);
    if (pSlider->IsHorizontal())
    {
        // Each side must keep its minimum. For a node from 0 to 400, minimums of 50 and 60 and a
        // slider from 120 to 124, the range is 50 - 120 + 1 = -69 to 400 - 60 - 124 - 1 = 215.
        nMin = rectNode.top + sizeLeft.cy - rectSlider.top + 1;
        nMax = rectNode.bottom - sizeRight.cy - rectSlider.bottom - 1;
    }
    else
    {
        nMin = rectNode.left + sizeLeft.cx - rectSlider.left;
        nMax = rectNode.right - sizeRight.cx - rectSlider.right - 1;
    }
    nIndex = pNode->GetMaxRequestedIndex();
}

void CQVTPBarContainerManager::GetWindowRect(CRect& rect) const
{
    // Without a tree the caller receives an empty rectangle, not whatever it passed in.
    rect.SetRectEmpty();
    if (m_pRootContainer != NULL)
        m_pRootContainer->GetWindowRect(rect, FALSE);
}

void CQVTPBarContainerManager::GetFreeRect(CRect& rect) const
{
    GetWindowRect(rect);
    CRect rectUsed;
    // UnionRect builds one bounding rectangle around all the windows, so a gap between two of them
    // counts as used.
    for (const CObList* pList : {&m_lstBars, &m_lstSliders})
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
            rectUsed.UnionRect(rectUsed, ScreenRect(static_cast<CWnd*>(pList->GetNext(pos))));
    CRect rectFree;
    // SubtractRect cuts only where the used area spans the full width or height: a 400 by 300 tree
    // with its upper 200 used leaves the strip from 200 to 300. If nothing remains it returns
    // zero, and rect stays the whole tree.
    if (rectFree.SubtractRect(rect, rectUsed))
        rect = rectFree;
}

void CQVTPBarContainerManager::GetMinSize(CSize& size) const
{
    size = CSize(0, 0);
    if (m_pRootContainer != NULL)
        m_pRootContainer->GetMinSize(size);
}

void CQVTPBarContainerManager::LayOutInRect(const CRect& rect, HDWP& hdwp)
{
    if (m_pRootContainer != NULL)
        m_pRootContainer->LayOutInRect(rect, hdwp, FALSE);
}

int CQVTPBarContainerManager::MoveRootSplit(int nKind, BOOL bForward, int nDelta, HDWP& hdwp)
{
    if (m_pRootContainer == NULL)
        return 0;
    // The direction is carried by the sign alone: a delta of 10 is passed as 10 forward and as -10
    // backward.
    return m_pRootContainer->MoveSplit(bForward ? nDelta : -nDelta, nKind == 1 || nKind == 2, TRUE, TRUE, hdwp);
}

BOOL CQVTPBarContainerManager::CheckVisibility()
{
    // This is more than a query: the sliders are shown or hidden to suit the bars before the
    // answer is taken.
    if (m_pRootContainer != NULL)
        m_pRootContainer->UpdateSliderVisibility();
    return IsVisible();
}

BOOL CQVTPBarContainerManager::IsVisible() const
{
    return m_pRootContainer != NULL && m_pRootContainer->IsVisible();
}

int CQVTPBarContainerManager::GetVisibleBarCount() const
{
    int n = 0;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        if (IsShown(static_cast<CWnd*>(m_lstBars.GetNext(pos))))
            ++n;
    return n;
}

void CQVTPBarContainerManager::UpdateCaptions(BOOL bShow)
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
        if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
            pBar->UpdateCaption(bShow);
    }
}

void CQVTPBarContainerManager::HideAll()
{
    // Only the windows are hidden. The tree and both lists keep them, so the layout is still there
    // when they are shown again.
    for (const CObList* pList : {&m_lstBars, &m_lstSliders})
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            CWnd* pWnd = static_cast<CWnd*>(pList->GetNext(pos));
            if (pWnd->GetSafeHwnd() != NULL)
                pWnd->ShowWindow(SW_HIDE);
        }
}

BOOL CQVTPBarContainerManager::CanFloatAny() const
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        if (static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos))->CanFloat())
            return TRUE;
    return FALSE;
}

BOOL CQVTPBarContainerManager::IsMovableAny() const
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        if (static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos))->IsMovable())
            return TRUE;
    return FALSE;
}

// An empty list gives TRUE here, whereas CanFloatAny and IsMovableAny give FALSE for it.
BOOL CQVTPBarContainerManager::AllDockablePanes() const
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        if (!static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos))->IsDockablePane())
            return FALSE;
    return TRUE;
}

CQVTPBaseControlBar* CQVTPBarContainerManager::GetFirstBar() const
{
    return m_lstBars.IsEmpty() ? NULL : static_cast<CQVTPBaseControlBar*>(m_lstBars.GetHead());
}

CQVTPBaseControlBar* CQVTPBarContainerManager::GetFirstVisibleBar() const
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
        if (IsShown(pBar))
            return pBar;
    }
    return NULL;
}

void CQVTPBarContainerManager::SetAutoHideCheckBlocked(BOOL bBlocked)
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, m_lstBars.GetNext(pos)))
            pPane->SetAutoHideCheckBlocked(bBlocked);
}

// Searches in two passes, first the docking panes by tab area, caption and edge strip, then any
// bar within nSensitivity of the point. The first match in list order wins, and at most one of the
// two flags is set, for the pane returned.
CQVTPBaseControlBar* CQVTPBarContainerManager::BarFromPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                                                            BOOL& bTabArea, BOOL& bCaption)
{
    bTabArea = FALSE;
    bCaption = FALSE;
    // While the smart-docking markers show, the pane under the point is the target wherever
    // the point lies in it; the centre marker makes the drop a tab.
    CWnd* pSite = m_pDockSite;
    // A floating frame has no default slider, so the dock manager is looked up through the frame's
    // parent.
    if (m_pDefaultSlider == NULL && pSite != NULL && pSite->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)))
        pSite = pSite->GetParent();
    CQVTPGlobalUtils utils;
    CQVTPDockManager* pDockManager = pSite != NULL ? utils.FindDockManager(pSite) : NULL;
    CQVTPSmartDockingManager* pSD = pDockManager != NULL ? pDockManager->GetSmartDockingManager() : NULL;
    const BOOL bMarkersShown = pSD != NULL && pSD->IsShown();
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, m_lstBars.GetNext(pos));
        if (pPane == NULL || pPane->GetSafeHwnd() == NULL)
            continue;
        CRect rectTabTop, rectTabBottom;
        pPane->GetTabArea(rectTabTop, rectTabBottom);
        // The tab area and the caption are tested before the plain rectangle, since a hit there
        // asks for a different kind of docking and must not be taken for an edge.
        if (rectTabTop.PtInRect(pt) || rectTabBottom.PtInRect(pt))
        {
            bTabArea = TRUE;
            return pPane;
        }
        if (pPane->HitTest(pt, TRUE) == 2)
        {
            bCaption = TRUE;
            return pPane;
        }
        CRect rect = ScreenRect(pPane);
        if (!rect.PtInRect(pt))
            continue;
        if (bMarkersShown)
        {
            const int nMarker = pSD->GetHighlightedMarker();
            if (nMarker >= 4 && nMarker <= 8)
                bCaption = nMarker == 8;
            return pPane;
        }
        // Only a strip along the edges counts. For a pane from 0 to 200 and a sensitivity of 10, x
        // = 5 is a hit but x = 100 is not, and the search goes on; a sensitivity of 0 accepts the
        // whole pane.
        CRect rectInner = rect;
        rectInner.DeflateRect(nSensitivity, nSensitivity);
        if (nSensitivity == 0 || !rectInner.PtInRect(pt))
            return pPane;
    }
    if (bExactBar)
        return NULL;
    // This pass takes every kind of bar and grows the rectangles, so it also accepts points just
    // outside a bar and points in the middle of a pane that the first pass turned down.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
        CRect rect = ScreenRect(pBar);
        rect.InflateRect(nSensitivity, nSensitivity);
        if (rect.PtInRect(pt))
            return pBar;
    }
    return NULL;
}

BOOL CQVTPBarContainerManager::CheckCaptionHit(CPoint pt, CQVTPBaseControlBar*& pBar)
{
    pBar = NULL;
    CQVTPMultiMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, m_pDockSite);
    // The frame's caption can stand for a bar only while no more than one is visible; with several
    // it belongs to the frame as a whole.
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL || GetVisibleBarCount() > 1)
        return FALSE;
    // The caption rectangle is in window coordinates.
    CRect rectWnd;
    pFrame->GetWindowRect(rectWnd);
    CRect rectCaption;
    pFrame->CalcCaptionRect(rectCaption);
    if (!rectCaption.PtInRect(CPoint(pt.x - rectWnd.left, pt.y - rectWnd.top)))
        return FALSE;
    // The count may also have been 0, in which case there is no bar and the result is FALSE.
    pBar = GetFirstVisibleBar();
    return pBar != NULL;
}

// ---- bar existence ---------------------------------------------------------------------------

BOOL CQVTPBarContainerManager::CheckBarExists(CQVTPBaseControlBar* pBar)
{
    BOOL bExists = FALSE;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL && ::IsWindow(pBar->GetSafeHwnd()))
    {
        // A control id of -1 marks a tabbed pane, which exists only as long as it has a tab. Any
        // other bar with that id counts as not existing.
        if (pBar->GetDlgCtrlID() != -1)
            bExists = TRUE;
        else if (CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pBar))
            bExists = pTabbed->GetTabsNum() > 0;
    }
    // A bar that fails the test is taken off the list here, so a caller walking the list must move
    // its position on before calling. The node's pointer is not touched.
    if (!bExists)
        if (POSITION pos = m_lstBars.Find(pBar))
            m_lstBars.RemoveAt(pos);
    return bExists;
}

void CQVTPBarContainerManager::DropDeadBars()
{
    // The tree decides which bars are dead and clears them from its nodes; this manager only
    // starts the walk from the root.
    if (m_pRootContainer != NULL)
        m_pRootContainer->DropDeadBars();
}

int CQVTPBarContainerManager::CountNodes() const
{
    return m_pRootContainer != NULL ? m_pRootContainer->CountNodes() : 0;
}

int CQVTPBarContainerManager::SumRefCounts() const
{
    return m_pRootContainer != NULL ? m_pRootContainer->SumRefCounts() : 0;
}

// Previews where a dragged bar would land, using the same limit of half the target as
// InsertControlBar but leaving out minimum sizes and the slider. A bar 300 wide over a target 400
// wide gets min(300, 200) = 200; a value that is not a single side gives an empty rectangle.
CRect CQVTPBarContainerManager::CalcExpectedDockedRect(const CRect& rectTarget, const CRect& rectDragged,
                                                       DWORD dwAlignment)
{
    CRect r = rectTarget;
    const int cx = std::min(rectDragged.Width(), rectTarget.Width() / 2);
    const int cy = std::min(rectDragged.Height(), rectTarget.Height() / 2);
    switch (dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_LEFT: r.right = r.left + cx; break;
    case CBRS_ALIGN_RIGHT: r.left = r.right - cx; break;
    case CBRS_ALIGN_TOP: r.bottom = r.top + cy; break;
    case CBRS_ALIGN_BOTTOM: r.top = r.bottom - cy; break;
    default: r.SetRectEmpty(); break;
    }
    return r;
}

// ---- archive ---------------------------------------------------------------------------------

void CQVTPBarContainerManager::Serialize(CArchive& ar)
{
    // The archive holds the tree, the number of listed bars, then one id for each bar, or -1
    // followed by the first tab's id for a tabbed pane. Loading reads in this same order, so both
    // halves must change together.
    if (ar.IsStoring())
    {
        if (m_pRootContainer == NULL)
            m_pRootContainer = NewNode(NULL, NULL, NULL);
        // Nodes kept only as places to return to are dropped first, so they are not written.
        m_pRootContainer->ReleaseEmptyNodes();
        m_pRootContainer->Serialize(ar);
        // Collected first because the count is written ahead of the ids and skipped bars must not
        // be counted. It counts bars, not numbers: pane 101 and a tabbed pane whose first tab is
        // 205 give 2, then 101, -1, 205.
        CList<int, int> entries;
        int nEntries = 0;
        for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        {
            CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
            const int nId = pBar->GetSafeHwnd() != NULL ? pBar->GetDlgCtrlID() : 0;
            if (nId != -1)
            {
                entries.AddTail(nId);
                ++nEntries;
                continue;
            }
            CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pBar);
            CWnd* pFirst = pTabbed != NULL ? pTabbed->GetTabWnd(0) : NULL;
            // A tabbed pane without tabs has no id to be found by, so it is left out of both the
            // entries and the count.
            if (pFirst == NULL)
                continue;
            entries.AddTail(-1);
            entries.AddTail(pFirst->GetDlgCtrlID());
            ++nEntries;
        }
        ar << nEntries;
        for (POSITION pos = entries.GetHeadPosition(); pos != NULL;)
            ar << entries.GetNext(pos);
        return;
    }

    CWnd* pSite = m_pDockSite;
    // A floating tree uses the frame that owns its mini frame. Any other site without a default
    // slider yields no dock manager, which makes the load fail further down.
    if (m_pDefaultSlider == NULL)
        pSite = pSite != NULL && pSite->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)) ? pSite->GetParent() : NULL;
    CQVTPGlobalUtils utils;
    CQVTPDockManager* pDockManager = pSite != NULL ? utils.FindDockManager(pSite) : NULL;
    // A tree is read into a fresh root: whatever an earlier (failed) load left goes first.
    if (m_pRootContainer == NULL || !m_pRootContainer->IsEmpty() || m_pRootContainer->CountNodes() > 1 ||
        !m_lstSliders.IsEmpty())
    {
        // The old sliders are detached before the list forgets them, as the destructor could no
        // longer reach them afterwards.
        for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != NULL;)
            static_cast<CQVTPSlider*>(m_lstSliders.GetNext(pos))->SetContainerManager(NULL);
        m_lstSliders.RemoveAll();
        m_lstBars.RemoveAll();
        delete m_pRootContainer;
        m_pRootContainer = NewNode(NULL, NULL, NULL);
    }
    try
    {
        m_pRootContainer->Serialize(ar);
        // Thrown inside the try block, so the handler below also clears away what the tree has
        // just read.
        if (pDockManager == NULL)
            AfxThrowArchiveException(CArchiveException::genericException);
        int nEntries = 0;
        ar >> nEntries;
        if (nEntries < 0)
            AfxThrowArchiveException(CArchiveException::genericException);
        // An entry takes one or two ints, so a single int for each is the least the archive must
        // still hold. The check comes before the loop and the index building that the count would
        // otherwise drive.
        ar.CheckAvailable(static_cast<ULONGLONG>(nEntries), sizeof(int));
        // Every entry is looked up: the dock manager's bars, the tree's places and the bars
        // read so far are indexed once (nothing joins or leaves the dock manager meanwhile).
        const CQVTPBarIdIndex barsById(*pDockManager, TRUE);
        const SavedPlaces places(m_pRootContainer);
        std::unordered_set<const CObject*> listed;
        // Bars already on the list when the tree has been read count as listed too, so their
        // entries do not add them again.
        for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
            listed.insert(m_lstBars.GetNext(pos));
        for (int i = 0; i < nEntries; ++i)
        {
            int nId = 0;
            ar >> nId;
            CQVTPBaseControlBar* pBar = NULL;
            if (nId == -1)
            {
                int nTabId = 0;
                ar >> nTabId;
                // A tabbed pane's own id is -1 and identifies nothing, so it is searched for in
                // the tree by the id of its first tab and not in the dock manager's index.
                pBar = m_pRootContainer->FindBarById(static_cast<UINT>(nTabId));
                // The same pane listed twice would be laid out and archived twice.
                if (pBar != NULL && listed.insert(pBar).second)
                    m_lstBars.AddTail(pBar);
                continue;
            }
            pBar = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, barsById.Find(static_cast<UINT>(nId)));
            // An id that belongs to no docking pane, or that repeats an earlier one, is skipped
            // and the load goes on with the next entry.
            if (pBar == NULL || !listed.insert(pBar).second)
                continue;
            m_lstBars.AddTail(pBar);
            // The list alone would not show the pane in the layout; the node that saved this id
            // still needs the pointer.
            places.SetBar(nId, pBar);
        }
    }
    catch (...)
    {
        // What the cut tree made goes again; the bars it named stay where they are.
        m_lstBars.RemoveAll();
        // The list has been emptied first, so it holds no pointer to a bar destroyed here. The
        // exception then goes on to the caller, which learns that the load failed.
        m_pRootContainer->DestroyBarsMadeByLoad();
        throw;
    }
}
