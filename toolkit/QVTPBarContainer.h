// One node of the two-way tree in which docked panes share a docking area: a left (top) and
// a right (bottom) part, each a bar or a sub-container, with a slider between them. Bodies
// in toolkit/bars/QVTPBarContainer.cpp.
#ifndef VORNA_TOOLKIT_QVTPBARCONTAINER_H
#define VORNA_TOOLKIT_QVTPBARCONTAINER_H

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>

class CQVTPBaseControlBar;
class CQVTPBarContainerManager;
class CQVTPDockingControlBar;
class CQVTPSlider;

class CQVTPBarContainer : public CObject
{
    DECLARE_DYNCREATE(CQVTPBarContainer)
public:
    CQVTPBarContainer(CQVTPBarContainerManager* pManager = NULL, CQVTPBaseControlBar* pLeftBar = NULL,
                      CQVTPBaseControlBar* pRightBar = NULL, CQVTPSlider* pSlider = NULL);
    ~CQVTPBarContainer() override;

    // References held by remembered places; a referenced node is never released.
    void AddRef() { ++m_dwRefCount; }
    // One reference less, unless the node is released already; at zero an empty node goes.
    void Release()
    {
        if (m_bDisposing || m_dwRefCount == 0)
            return;
        if (--m_dwRefCount == 0)
            OnLastRelease();
    }
    DWORD GetRefCount() const { return m_dwRefCount; }
    // A node not yet deleted (released nodes stay until the program ends); remembered places
    // outlive trees and check before they touch a node.
    static BOOL IsLiveNode(const CQVTPBarContainer* pNode);

    // Search kinds of FindNode.
    enum
    {
        FindLeftBar = 0,
        FindRightBar = 1,
        FindSlider = 2,
        FindContainer = 3
    };

    virtual void GetWindowRect(CRect& rect, BOOL bIncludeHidden = FALSE) const;
    virtual void GetMinSize(CSize& size) const;
    virtual void GetLeftMinSize(CSize& size) const;
    virtual void GetRightMinSize(CSize& size) const;
    virtual int GetMaxRequestedIndex() const;
    virtual void FillWithRemaining(CQVTPBaseControlBar* pBarLeftOut, BOOL bSkip);
    virtual CQVTPBarContainer* FindAndRemoveBar(CQVTPBaseControlBar* pBar);
    virtual void RemoveBarFromNode(CQVTPBaseControlBar* pBar, BOOL bRightSide);
    virtual void RecordAsRecentPlace(CQVTPDockingControlBar* pPane);
    virtual void Move(int x, int y);
    virtual int MoveSplit(int nDelta, BOOL bHorzMove, BOOL bRightSide, BOOL bMoveSlider, HDWP& hdwp);
    virtual int ShiftSplit(int nDelta, HDWP& hdwp);
    virtual void ResizeOnePart(int nDelta, CQVTPBaseControlBar* pBar, CQVTPBarContainer* pContainer, BOOL bHorz,
                               BOOL bRightSide, HDWP& hdwp);
    virtual int CalcPartAllowance(int nDelta, CQVTPBaseControlBar* pBar, CQVTPBarContainer* pContainer,
                                  BOOL bRightSide) const;
    virtual int CalcAllowedMove(int dx, int dy, BOOL bRightSide) const;
    virtual void LayOutInRect(CRect rect, HDWP& hdwp, BOOL bRedraw = TRUE);
    virtual void ResizeSide(int nDelta, BOOL bLeftSide, HDWP& hdwp);
    virtual CQVTPBarContainer* CopyVisible(CQVTPBarContainer* pNewParent);

    void ReleaseIfEmpty();
    void ReleaseEmptyNodes();
    CQVTPBaseControlBar* PutBackAtRecentPlace(CQVTPDockingControlBar* pBar);
    void UpdateSliderVisibility();
    void UpdatePercents();
    BOOL IsEmpty() const;
    BOOL IsVisible() const;
    BOOL IsLeftSideEmpty(BOOL bVisibleOnly) const;
    BOOL IsRightSideEmpty(BOOL bVisibleOnly) const;
    BOOL IsHorizontal() const;
    BOOL IsLeftBar(const CQVTPBaseControlBar* pBar) const { return pBar != NULL && pBar == m_pBarLeft; }
    void SetBar(CQVTPBaseControlBar* pBar, BOOL bLeft);
    void SetContainer(CQVTPBarContainer* pContainer, BOOL bLeft);
    void SetSlider(CQVTPSlider* pSlider) { m_pSlider = pSlider; }
    CQVTPBarContainer* FindNode(const CObject* pKey, int nKind);
    CQVTPBaseControlBar* FindBarById(UINT nId) const;
    BOOL SetBarById(int nId, CQVTPBaseControlBar* pBar);
    void SetManager(CQVTPBarContainerManager* pManager, BOOL bRecursive = FALSE);
    void DropDeadBars();
    CList<UINT, UINT>* GetRecentList(const CQVTPBaseControlBar* pBar);
    int CountNodes() const;
    int SumRefCounts() const;
    BOOL InsertNode(CQVTPBarContainer* pNode, BOOL bLeft);
    void AttachChild(CQVTPBarContainer* pNode);

    CQVTPBaseControlBar* GetLeftBar() const { return m_pBarLeft; }
    CQVTPBaseControlBar* GetRightBar() const { return m_pBarRight; }
    CQVTPSlider* GetSlider() const { return m_pSlider; }
    CQVTPBarContainer* GetLeftContainer() const { return m_pLeftContainer; }
    CQVTPBarContainer* GetRightContainer() const { return m_pRightContainer; }
    CQVTPBarContainer* GetParentContainer() const { return m_pParentContainer; }
    CQVTPBarContainerManager* GetManager() const { return m_pContainerManager; }
    int GetPercent() const { return m_nPercent; }
    void SetPercent(int nPercent) { m_nPercent = nPercent; }
    BOOL IsReleased() const { return m_bDisposing; }

    // The container tree's archive, written recursively for every node.
    void Serialize(CArchive& ar) override;
    // A failed load's undo: the tabbed panes the tree loader made (in this node and below)
    // are destroyed and leave the tree.
    void DestroyBarsMadeByLoad();

    // Nodes released while the program runs; deleted at its end.
    static CObList& ReleasedContainers();
    // Deepest nesting an archive may describe.
    enum
    {
        MaxArchiveDepth = 64
    };
    // Class-wide layout switches; off in this program.
    static BOOL ProportionalGrowth;
    static BOOL KeepSliderPosition;
    static BOOL MinSizeLayout;

    CQVTPBaseControlBar* m_pBarLeft = NULL;
    CQVTPBaseControlBar* m_pBarRight = NULL;
    CQVTPSlider* m_pSlider = NULL;
    CQVTPBarContainer* m_pLeftContainer = NULL;
    CQVTPBarContainer* m_pRightContainer = NULL;
    CQVTPBarContainer* m_pParentContainer = NULL;
    CQVTPBarContainerManager* m_pContainerManager = NULL;
    int m_nPercent = 50;
    BOOL m_bSavedHorizontal = FALSE;
    // The released flag: set when the node is unlinked and queued, and by the destructor.
    BOOL m_bDisposing = FALSE;
    DWORD m_dwSavedSliderStyle = 0;
    CRect m_rectSavedSlider;
    int m_nSavedLeftBarId = -1;
    int m_nSavedRightBarId = -1;
    int m_nSavedSliderId = 0;
    // The tabbed panes of this node were made by the tree loader (they are the load's to undo).
    BOOL m_bLeftMadeByLoad = FALSE;
    BOOL m_bRightMadeByLoad = FALSE;
    CList<UINT, UINT> m_lstLeftIds;
    CList<UINT, UINT> m_lstRightIds;

protected:
    // The last remembered place let go of the node.
    virtual void OnLastRelease() { ReleaseIfEmpty(); }
    void SerializeLoad(CArchive& ar, int nDepth);
    void SerializeStore(CArchive& ar, int nDepth);
    BOOL IsAutoHideLayout() const;
    BOOL CountsAsShown(const CQVTPBaseControlBar* pBar) const;
    BOOL PartCounts(const CQVTPBarContainer* pContainer) const;
    CQVTPBarContainer* MakeNode() const;
    CWnd* GetDockSite() const;
    DWORD m_dwRefCount = 0;
};

#endif  // VORNA_TOOLKIT_QVTPBARCONTAINER_H
