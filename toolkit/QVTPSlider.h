// The splitter between docked panes. A default slider runs along the inner side of the
// panes docked at one frame edge and owns their container tree; an inner slider separates
// two containers of a tree. Bodies in toolkit/bars/QVTPSlider.cpp.
#ifndef VORNA_TOOLKIT_QVTPSLIDER_H
#define VORNA_TOOLKIT_QVTPSLIDER_H

#include "QVTPBaseControlBar.h"

class CQVTPBarContainer;
class CQVTPBarContainerManager;
class CQVTPDockingControlBar;

// The small top-most window that follows the mouse while a slider is dragged; painted in
// the button shadow colour.
class CQVTPTrackingWnd : public CWnd
{
public:
    // A popup owned by the slider (or the main window), shown without activation.
    BOOL Create(const CRect& rectScreen, CWnd* pOwner);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CQVTPSlider : public CQVTPBaseControlBar
{
    DECLARE_DYNCREATE(CQVTPSlider)
public:
    // Slider styles: a horizontal bar between panes stacked vertically (dragged up and
    // down), or a vertical bar (dragged left and right).
    enum
    {
        StyleHorizontal = 1,
        StyleVertical = 2
    };
    // Width of a new inner slider.
    enum
    {
        DefaultWidth = 4
    };

    CQVTPSlider(BOOL bDefaultSlider = FALSE, CWnd* pParent = NULL);
    ~CQVTPSlider() override;

    // Class of the container manager a default slider makes; applications may substitute
    // their own.
    static CRuntimeClass* ContainerManagerClass;

    // Every field back to its initial value, with the two given (before loading).
    void Init(BOOL bDefaultSlider = FALSE, CWnd* pParent = NULL);

    BOOL IsHorizontal() const override { return (m_dwSliderStyle & StyleHorizontal) != 0; }
    BOOL IsMovable() const override;
    BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;

    virtual void MoveSlider(CSize& sizeOffset);
    virtual void AddControlBar(CQVTPDockingControlBar* pBar);
    virtual CQVTPBaseControlBar* AddRecentControlBar(CQVTPDockingControlBar* pBar);
    virtual BOOL InsertControlBar(CQVTPDockingControlBar* pBar, CQVTPDockingControlBar* pTarget, DWORD dwAlignment);
    virtual void AttachControlBar(int nMode, CQVTPDockingControlBar* pBar);
    virtual void RemoveControlBar(CQVTPDockingControlBar* pBar);
    virtual void LayoutDefaultSlider(CRect& rectArea, HDWP& hdwp);
    virtual void ReplaceControlBar(CQVTPDockingControlBar* pOld, int nMode, CQVTPDockingControlBar* pNew);
    virtual void InsertSliderBar(CQVTPDockingControlBar* pBar, int nMode);
    virtual BOOL CheckContainerSize();
    virtual void ShowPaneInContainer(CQVTPDockingControlBar* pBar, BOOL bShow);
    virtual BOOL QueryContainerA();
    virtual CQVTPBaseControlBar* FindDockPlace(CQVTPBaseControlBar* pBar, CPoint pt, CRect& rectExpected,
                                               CQVTPBaseControlBar*& pTarget);
    // An emptied tree makes the slider leave the dock manager and destroy itself.
    virtual void CheckEmptyContainer();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, CCreateContext* pContext = NULL);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                          CCreateContext* pContext = NULL);
    // The plain window creation stays available (a slider made so keeps to its creator).
    using CQVTPBaseControlBar::Create;
    using CQVTPBaseControlBar::CreateEx;
    // Ends a drag; with apply the slider moves to where the tracking window is.
    virtual void UpdateTracker(BOOL bApply);

    // The dock manager's layout: a default slider lays out its strip and its tree in the
    // area (screen); any other slider just moves there.
    virtual HDWP LayoutInRect(const CRect& rectScreen, HDWP hdwp);

    // The first pane of the tree; an auto-hide slider stands for its pane.
    virtual CQVTPBaseControlBar* GetFirstBar() const;
    CQVTPBaseControlBar* GetFirstControlBar() const { return GetFirstBar(); }
    void GetContainerRect(CRect& rect) const;
    void CollectControlBars(CObList& lstBars) const;
    CQVTPBarContainer* FindContainerOfBar(CQVTPBaseControlBar* pBar, BOOL& bLeft) const;
    CQVTPBarContainer* GetRootContainerItem(CObject* pKey, int nKind) const;
    void StoreRecentPlaceOfBar(CQVTPDockingControlBar* pBar, CQVTPBaseControlBar* pTarget);
    void ForwardToContainerManager(CQVTPDockingControlBar* pBar);

    CQVTPBarContainerManager* GetContainerManager() const { return m_pContainerManager; }
    void SetContainerManager(CQVTPBarContainerManager* pManager) { m_pContainerManager = pManager; }
    BOOL IsDefault() const { return m_bDefaultSlider; }
    void SetAutoHideMode(BOOL bAutoHide) { m_bAutoHideMode = bAutoHide; }
    DWORD GetSliderStyle() const { return m_dwSliderStyle; }
    int GetWidth() const { return m_nThickness; }
    BOOL IsTracking() const { return m_bTracking; }
    const CRect& GetTrackingRect() const { return m_rectTracking; }
    const CRect& GetTrackingBounds() const { return m_rectTrackingBounds; }
    int GetMinOffset() const { return m_nMinOffset; }
    int GetMaxOffset() const { return m_nMaxOffset; }
    int GetLimitIndex() const { return m_nLimitIndex; }
    CWnd* GetCreationParent() const { return m_pCreationParent; }

    // The docking-layout archive: the base values, the slider's place and style, then the
    // tree of a default slider.
    void Serialize(CArchive& ar) override;

    // Loaded once, with the first slider window.
    static HCURSOR CursorHorizontal;
    static HCURSOR CursorVertical;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(CPoint point);
    void OnMouseMove(CPoint point);
    void OnPaint();
    void OnNcDestroy();
    void Repaint();

    int m_nControlId = -1;
    DWORD m_dwSliderStyle = 0;
    int m_nThickness = 0;
    BOOL m_bTracking = FALSE;
    BOOL m_bDefaultSlider = FALSE;
    BOOL m_bAutoHideMode = FALSE;
    int m_nMinOffset = 0;
    int m_nMaxOffset = 0;
    int m_nLimitIndex = -1;
    CRect m_rectTracking;
    CRect m_rectTrackingBounds;
    CQVTPTrackingWnd* m_pTrackingWnd = NULL;
    CQVTPBarContainerManager* m_pContainerManager = NULL;
    CWnd* m_pCreationParent = NULL;
    // Set once CreateEx made the window: from then on its WM_NCDESTROY frees the object.
    BOOL m_bAutoDelete = FALSE;
};

#endif  // VORNA_TOOLKIT_QVTPSLIDER_H
