// The tree of docked panes behind one default slider or multi-pane mini frame: its root
// container, the bars docked in it in docking order and the sliders between them. Bodies in
// toolkit/bars/QVTPBarContainerManager.cpp.
#ifndef VORNA_TOOLKIT_QVTPBARCONTAINERMANAGER_H
#define VORNA_TOOLKIT_QVTPBARCONTAINERMANAGER_H

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>

class CQVTPBaseControlBar;
class CQVTPBarContainer;
class CQVTPDockingControlBar;
class CQVTPSlider;

class CQVTPBarContainerManager : public CObject
{
    DECLARE_DYNCREATE(CQVTPBarContainerManager)
public:
    CQVTPBarContainerManager();
    ~CQVTPBarContainerManager() override;

    virtual BOOL Create(CWnd* pDockSite, CQVTPSlider* pDefaultSlider, CRuntimeClass* pContainerClass = NULL);
    virtual BOOL AddContainerManager(CQVTPBaseControlBar* pBar, DWORD dwAlignment,
                                     CQVTPBarContainerManager& other, BOOL bCopy);
    virtual BOOL AddManagerToRoot(CQVTPBarContainerManager& other, BOOL bOuter);
    virtual BOOL AttachManagerAsTabs(CQVTPDockingControlBar* pTarget, CQVTPBarContainerManager& other);
    virtual void AddControlBar(CQVTPBaseControlBar* pBar);
    virtual CQVTPBaseControlBar* PutBackAtRecentPlace(CQVTPDockingControlBar* pBar, CQVTPBarContainer* pContainer);
    virtual BOOL InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pTarget, DWORD dwAlignment);
    virtual int OnSliderMoved(CQVTPSlider* pSlider, BOOL bIgnored, int nDelta, HDWP& hdwp);
    virtual void GetWindowRect(CRect& rect) const;
    virtual void GetFreeRect(CRect& rect) const;
    virtual BOOL RemoveControlBar(CQVTPBaseControlBar* pBar);
    virtual void LayOutInRect(const CRect& rect, HDWP& hdwp);
    virtual int MoveRootSplit(int nKind, BOOL bForward, int nDelta, HDWP& hdwp);
    virtual BOOL ReplaceControlBar(CQVTPBaseControlBar* pOld, CQVTPBaseControlBar* pNew);
    virtual void GetTrackingLimits(CQVTPSlider* pSlider, int& nMin, int& nMax, int& nIndex);
    virtual BOOL CheckVisibility();
    virtual BOOL IsVisible() const;
    virtual void GetMinSize(CSize& size) const;
    virtual int GetVisibleBarCount() const;
    virtual void UpdateCaptions(BOOL bShow);
    virtual void HideAll();
    virtual BOOL CanFloatAny() const;
    virtual BOOL IsMovableAny() const;
    // The bar under a screen point; the out flags tell whether the point is over its tab
    // area or its caption.
    virtual CQVTPBaseControlBar* BarFromPoint(CPoint pt, int nSensitivity, BOOL bExactBar, BOOL& bTabArea,
                                              BOOL& bCaption);
    // TRUE when the point is over the caption of the single pane of a multi-pane frame.
    virtual BOOL CheckCaptionHit(CPoint pt, CQVTPBaseControlBar*& pBar);
    virtual CQVTPBaseControlBar* GetFirstBar() const;
    virtual CWnd* GetDockSite() const { return m_pDockSite; }
    virtual CQVTPBaseControlBar* GetFirstVisibleBar() const;
    virtual BOOL AllDockablePanes() const;
    virtual void SetAutoHideCheckBlocked(BOOL bBlocked);
    virtual void RemoveSlider(CQVTPSlider* pSlider);
    virtual void StoreRecentDockInfo(CQVTPDockingControlBar* pBar);
    virtual CQVTPBarContainer* FindContainerOfBar(CQVTPBaseControlBar* pBar, BOOL& bLeft) const;

    // A bar exists while its window lives with a control id, or as a tabbed pane with tabs;
    // a bar that does not is unlisted.
    BOOL CheckBarExists(CQVTPBaseControlBar* pBar);
    void DropDeadBars();
    // Appends the listed bars and sliders that are visible.
    void CollectVisible(CObList& lstBars, CObList& lstSliders) const;
    // Unlists every visible bar and slider (they went to another manager).
    void RemoveMovedWindows();
    int CountNodes() const;
    int SumRefCounts() const;
    BOOL IsEmpty() const { return m_lstBars.IsEmpty(); }
    CQVTPBarContainer* GetRoot() const { return m_pRootContainer; }
    // A bar that took a part of a node outside the insertion paths joins the list.
    void AddListedBar(CQVTPBaseControlBar* pBar);
    CQVTPSlider* GetDefaultSlider() const { return m_pDefaultSlider; }
    const CObList& GetBars() const { return m_lstBars; }
    const CObList& GetSliders() const { return m_lstSliders; }
    BOOL OwnsRoot() const { return m_bOwnsRoot; }

    // A new inner slider for a node (dock-site client rectangle); null when no window was made.
    CQVTPSlider* CreateSlider(const CRect& rect, DWORD dwSliderStyle, int nId = -1);
    // The next id of a new inner slider, 1 at start.
    static int NextSliderId;

    // The tree and its bar list inside the docking-state archive.
    void Serialize(CArchive& ar) override;

    // Where a pane dragged next to a target would land: its own width (left, right) or
    // height (top, bottom) along that side of the target, at most half the target.
    static CRect CalcExpectedDockedRect(const CRect& rectTarget, const CRect& rectDragged, DWORD dwAlignment);

    CObList m_lstBars;
    CObList m_lstSliders;
    CQVTPBarContainer* m_pRootContainer = NULL;
    CRuntimeClass* m_pContainerClass = NULL;
    CQVTPSlider* m_pDefaultSlider = NULL;
    BOOL m_bOwnsRoot = TRUE;
    CWnd* m_pDockSite = NULL;

protected:
    BOOL AddSubtreeBeside(CQVTPBaseControlBar* pBar, CQVTPBarContainer* pSubtree, DWORD dwAlignment);
    void StoreNeighbours(CQVTPBaseControlBar* pBar);
    CQVTPBarContainer* NewNode(CQVTPBaseControlBar* pLeft, CQVTPBaseControlBar* pRight, CQVTPSlider* pSlider);
    BOOL IsDockSiteRTL() const;
};

#endif  // VORNA_TOOLKIT_QVTPBARCONTAINERMANAGER_H
