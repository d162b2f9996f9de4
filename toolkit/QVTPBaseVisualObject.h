// Visual objects: things that draw themselves through the drawing interface inside a host
// window (gauges, indicators, diagram items, tiles). The base holds the rectangle, the
// values with their animated transitions, the scale ratio and the edit-mode state a
// container uses for design work (selection, sizing handles, hit codes, cursors), and
// answers screen-reader queries for itself.
#ifndef VORNA_TOOLKIT_QVTPBASEVISUALOBJECT_H
#define VORNA_TOOLKIT_QVTPBASEVISUALOBJECT_H

#include "QVTPAccessibility.h"
#include "QVTPGraphicsManager.h"

#include <memory>

class CQVTPVisualContainer;
class CQVTPVisualScrollBar;
class CQVTPBaseVisualObject;
class CQVTPGestureConfig;

// One value of a visual object; derived objects show the animated value while the
// animation timer runs and the value otherwise.
class CQVTPVisualDataObject : public CObject
{
    DECLARE_DYNCREATE(CQVTPVisualDataObject)
public:
    CQVTPVisualDataObject()
        : m_dblValue(0.0), m_dblAnimatedValue(0.0), m_nAnimTimerID(0), m_dblAnimationStep(0.0), m_pOwner(NULL) {}
    virtual ~CQVTPVisualDataObject() {}

    virtual CQVTPVisualDataObject* CreateCopy() const;
    virtual void CopyFrom(const CQVTPVisualDataObject& src);

    double GetValue() const { return m_dblValue; }
    double GetAnimatedValue() const { return m_dblAnimatedValue; }
    UINT GetAnimationID() const { return m_nAnimTimerID; }
    double GetAnimationStep() const { return m_dblAnimationStep; }
    CQVTPBaseVisualObject* GetOwner() const { return m_pOwner; }

    double m_dblValue;
    double m_dblAnimatedValue;
    UINT m_nAnimTimerID;
    double m_dblAnimationStep;
    CQVTPBaseVisualObject* m_pOwner;
};

typedef CArray<CQVTPVisualDataObject*, CQVTPVisualDataObject*> CQVTPVisualDataArray;
typedef CMap<UINT, UINT, CQVTPRect, const CQVTPRect&> CQVTPSizingHandleMap;

class CQVTPBaseVisualObject : public CQVTPBaseAccessibleObject
{
    DECLARE_DYNAMIC(CQVTPBaseVisualObject)
public:
    // Hit codes of the sizing handles and the body.
    enum
    {
        HT_NOWHERE = 0,
        HT_INSIDE = 1,
        HT_MOVE = 2,
        HT_LEFT = 10,
        HT_RIGHT = 11,
        HT_TOP = 12,
        HT_TOPLEFT = 13,
        HT_TOPRIGHT = 14,
        HT_BOTTOM = 15,
        HT_BOTTOMLEFT = 16,
        HT_BOTTOMRIGHT = 17
    };
    // Edit options.
    enum
    {
        EDIT_FIXED_POSITION = 0x01,
        EDIT_FIXED_SIZE = 0x02,
        EDIT_KEEP_PROPORTIONS = 0x04,
        EDIT_ALLOW_INVERTED = 0x08,
        EDIT_IGNORE_KEYBOARD = 0x10
    };
    // Draw flags of OnDraw.
    enum { DRAW_STATIC = 1, DRAW_DYNAMIC = 2, DRAW_ALL = 3 };

    explicit CQVTPBaseVisualObject(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPBaseVisualObject() override;

    // ---- accessibility ----------------------------------------------------------------------
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    CWnd* GetParentWnd() override { return m_pWndOwner; }

    // ---- own operations ---------------------------------------------------------------------
    virtual CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE);
    virtual void SetRect(const CQVTPRect& rect, BOOL bRedraw = FALSE);
    // FALSE for an index outside the values or a value that is not finite.
    virtual BOOL SetValue(double dblVal, int nIndex = 0, UINT uiAnimationTime = 100, BOOL bRedraw = FALSE);
    virtual void SetDirty(BOOL bSet = TRUE, BOOL bRedraw = FALSE);
    virtual void SetSelected(BOOL bSet = TRUE);
    virtual void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) = 0;
    virtual void Redraw();
    virtual void RedrawRect(const CQVTPRect& rect);
    virtual void PostRedraw(WPARAM wParam = 0);
    virtual void Invalidate();
    virtual void InvalidateRect(const CQVTPRect& rect);
    virtual void UpdateOwner();
    virtual CQVTPSize GetDefaultSize() { return CQVTPSize(); }
    virtual CQVTPBaseVisualObject* CreateCopy() const { return NULL; }
    virtual void CopyFrom(const CQVTPBaseVisualObject& src);
    virtual BOOL OnMouseDown(int /*nButton*/, const CQVTPPoint& /*pt*/) { return FALSE; }
    virtual void OnMouseUp(int /*nButton*/, const CQVTPPoint& /*pt*/) {}
    virtual BOOL OnMouseDblClick(int /*nButton*/, const CQVTPPoint& /*pt*/) { return FALSE; }
    virtual void OnMouseMove(const CQVTPPoint& /*pt*/) {}
    virtual void OnMouseLeave() {}
    virtual BOOL OnMouseWheel(const CQVTPPoint& /*pt*/, short /*zDelta*/) { return FALSE; }
    virtual BOOL OnSetMouseCursor(const CQVTPPoint& pt);
    virtual void OnCancelMode() {}
    virtual BOOL OnGetToolTip(const CQVTPPoint& /*pt*/, CString& /*strToolTip*/, CString& /*strDescr*/)
    {
        return FALSE;
    }
    virtual BOOL GetGestureConfig(CQVTPGestureConfig& /*config*/) { return FALSE; }
    virtual BOOL OnGestureZoom(const CQVTPPoint& /*ptCenter*/, double /*dblZoomFactor*/) { return FALSE; }
    virtual BOOL OnGesturePan(const CQVTPPoint& /*ptFrom*/, const CQVTPPoint& /*ptTo*/, CQVTPSize& /*sizeOverPan*/)
    {
        return FALSE;
    }
    virtual BOOL OnGestureRotate(const CQVTPPoint& /*ptCenter*/, double /*dblAngle*/) { return FALSE; }
    virtual BOOL OnGestureTwoFingerTap(const CQVTPPoint& /*ptCenter*/) { return FALSE; }
    virtual BOOL OnGesturePressAndTap(const CQVTPPoint& /*ptPress*/, long /*lDelta*/) { return FALSE; }
    virtual UINT HitTestSizingHandle(const CQVTPPoint& pt);
    virtual BOOL OnKeyboardDown(UINT /*nChar*/, BOOL /*bShift*/, BOOL /*bCtrl*/) { return FALSE; }
    virtual BOOL OnKeyboardUp(UINT /*nChar*/, BOOL /*bShift*/, BOOL /*bCtrl*/) { return FALSE; }
    virtual void OnDrawSelection(CQVTPGraphicsManager* pGM, const CQVTPBrush& brOutline, const CQVTPBrush& brFill);
    virtual void OnScaleRatioChanged(const CQVTPSize& /*sizeScaleRatioOld*/) {}
    virtual BOOL IsCaptured() const { return FALSE; }
    virtual void OnAutoRepeat(UINT /*nID*/, const CQVTPPoint& /*pt*/) {}
    virtual void OnScroll(CQVTPVisualScrollBar* /*pScrollBar*/, double /*dblDelta*/) {}
    virtual void SetDrawOffset(const CQVTPPoint& pt) { m_ptDrawOffset = pt; }
    virtual void ResetDrawOffset() { m_ptDrawOffset = CQVTPPoint(); }
    virtual void SetScrollOffset(const CQVTPPoint& pt) { m_ptScrollOffset = pt; }
    // One animation step; TRUE when the animation has reached its value.
    virtual BOOL OnTimerEvent(UINT uiTimerID);
    virtual double GetValueRange(int /*nIndex*/) { return 0.0; }
    virtual void CalcSizingHandles(const CQVTPRect& rect);

    // ---- values and animation ---------------------------------------------------------------
    int AddData(CQVTPVisualDataObject* pObject);
    void RemoveAllData();
    double GetValue(int nIndex = 0) const;
    CQVTPVisualDataObject* FindDataByTimer(UINT uiID) const;
    void StopAnimation(UINT id, BOOL bRedraw);
    void StopAllAnimations(BOOL bRedraw = FALSE);
    int GetDataCount() const { return (int)m_arData.GetSize(); }
    CQVTPVisualDataObject* GetData(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_arData.GetSize() ? m_arData[nIndex] : NULL;
    }
    // The object a running animation timer belongs to (null when none); tests and
    // derived timers look here.
    static CQVTPBaseVisualObject* FindByTimer(UINT uiTimerID);
    static INT_PTR GetAnimationTimerCount();
    // Enters a timer of a derived object into the process map; OnTimerEvent gets its ticks.
    static void RegisterTimer(UINT uiTimerID, CQVTPBaseVisualObject* pObject);
    static void UnregisterTimer(UINT uiTimerID);
    // The tick period of an animation over delta: a change over the whole range ticks every
    // uiTime ms (ten ticks), a smaller one proportionally faster; 0 for no change.
    static UINT CalcAnimationPeriod(UINT uiTime, double dblRange, double dblDelta);

    // ---- state -----------------------------------------------------------------------------
    CString GetName() const { return m_strName; }
    void SetName(const CString& str) { m_strName = str; }
    int GetID() const { return m_nID; }
    void SetID(int nID) { m_nID = nID; }
    DWORD_PTR GetTag() const { return m_dwTag; }
    void SetTag(DWORD_PTR dwTag) { m_dwTag = dwTag; }
    BOOL IsEditMode() const;
    double GetScaleRatioMid() const;
    CQVTPRect CalcHandleRect(const CQVTPPoint& pt) const { return CalcHandleRect(pt.x, pt.y); }
    CQVTPRect CalcHandleRect(double x, double y) const;
    BOOL RestoreSavedRect();
    void SetSavedRect(const CQVTPRect& rect);
    // (-1, -1, 0, 0) when no rectangle is saved.
    const CQVTPRect& GetSavedRect() const;
    void SetInScaleChange(BOOL bSet) { m_bIsInScaleChange = bSet; }
    void SetDrawFlags(int nFlags) { m_nDrawFlags = nFlags; }
    int GetDrawFlags() const { return m_nDrawFlags; }

    CQVTPVisualContainer* GetParentContainer() const { return m_pParentContainer; }
    void SetParentContainer(CQVTPVisualContainer* pContainer) { m_pParentContainer = pContainer; }
    CWnd* GetOwner() const { return m_pWndOwner; }
    const CQVTPRect& GetRect() const { return m_rect; }
    // The rectangle without a SetRect call (the container moves objects so).
    void MoveRectTo(const CQVTPRect& rect) { m_rect = rect; }
    const CQVTPRect& GetSelectionRect() const;
    BOOL IsVisible() const { return m_bIsVisible; }
    void SetVisible(BOOL bSet) { m_bIsVisible = bSet; }
    BOOL IsInteractiveMode() const { return m_bIsInteractiveMode; }
    void SetInteractiveMode(BOOL bSet) { m_bIsInteractiveMode = bSet; }
    BOOL IsAutoDestroy() const { return m_bIsAutoDestroy; }
    void SetAutoDestroy(BOOL bSet) { m_bIsAutoDestroy = bSet; }
    BOOL IsDirty() const { return m_bIsDirty; }
    BOOL IsSelected() const { return m_bIsSelected; }
    UINT GetEditOptions() const { return m_nEditOptions; }
    void SetEditOptions(UINT nOptions) { m_nEditOptions = nOptions; }
    BOOL IsHot() const { return m_bIsHot; }
    void SetHot(BOOL bSet) { m_bIsHot = bSet; }
    const CQVTPSize& GetScaleRatio() const { return m_sizeScaleRatio; }
    // Stores the ratio and tells the object when it changed.
    void SetScaleRatio(const CQVTPSize& sizeScaleRatio);
    int GetAutoRepeatID() const;
    const CQVTPRect& GetAutoRepeatRect() const;
    void SetAutoRepeatArea(const CQVTPRect& rect, int nID);
    const CQVTPPoint& GetScrollOffset() const { return m_ptScrollOffset; }
    const CQVTPPoint& GetDrawOffset() const { return m_ptDrawOffset; }
    // The handle rectangles of a selected object, by hit code.
    const CQVTPSizingHandleMap& GetSizingHandles() const;

protected:
    // Whether the owner has a live window.
    BOOL HasOwnerWindow() const { return m_pWndOwner != NULL && ::IsWindow(m_pWndOwner->GetSafeHwnd()); }
    // Paints through the host's layered-window update when the host is layered.
    BOOL RedrawLayered();
    void SetSelectionRect(const CQVTPRect& rect);
    // The handles to fill; made on first use.
    CQVTPSizingHandleMap& SizingHandles();
    void RemoveSizingHandles();

    int m_nID;
    DWORD_PTR m_dwTag;
    CString m_strName;
    BOOL m_bIsVisible;
    CQVTPRect m_rect;
    BOOL m_bIsInScaleChange;
    CWnd* m_pWndOwner;
    BOOL m_bIsInteractiveMode;
    CQVTPVisualContainer* m_pParentContainer;
    BOOL m_bIsAutoDestroy;
    BOOL m_bIsDirty;
    int m_nDrawFlags;
    BOOL m_bIsSelected;
    UINT m_nEditOptions;
    BOOL m_bIsHot;
    CQVTPSize m_sizeScaleRatio;
    CQVTPPoint m_ptScrollOffset;
    CQVTPPoint m_ptDrawOffset;
    CQVTPVisualDataArray m_arData;

private:
    // What only objects being edited, scaled or auto-repeating use: made on first write, so
    // that the many objects of a dashboard do not carry it.
    struct CEditState
    {
        CEditState();
        CQVTPRect m_rectSaved;
        CQVTPRect m_rectSelection;
        CQVTPRect m_rectAutoRepeat;
        int m_nAutoRepeatID;
        CQVTPSizingHandleMap m_mapHandles;
    };
    CEditState& EditState();
    std::unique_ptr<CEditState> m_pEditState;
};

#endif  // VORNA_TOOLKIT_QVTPBASEVISUALOBJECT_H
