// A visual container: an ordered list of visual objects sharing one host window. It draws
// them (first = bottom, optionally through a cached image), routes input to the object
// under the pointer, scrolls with two windowless scroll bars, scales, exports itself as a
// bitmap, answers screen readers with the objects as children, and offers an edit mode
// (selection, handles, rubber band, keyboard moves, placing new objects).
#ifndef VORNA_TOOLKIT_QVTPVISUALCONTAINER_H
#define VORNA_TOOLKIT_QVTPVISUALCONTAINER_H

#include "QVTPBaseVisualObject.h"
#include "QVTPVisualScrollBar.h"

class CQVTPVisualInfo;

class CQVTPVisualContainer : public CQVTPBaseAccessibleObject
{
    DECLARE_DYNCREATE(CQVTPVisualContainer)
public:
    // Options.
    enum
    {
        OPT_SINGLE_SELECTION = 0x01,
        OPT_DRAW_GRID = 0x02,
        OPT_ARROW_KEYS = 0x04,
        OPT_CONSUME_KEYS = 0x08,
        OPT_CTRL_DRAG_COPIES = 0x10
    };

    explicit CQVTPVisualContainer(CWnd* pWndOwner = NULL);
    ~CQVTPVisualContainer() override;

    // ---- accessibility ----------------------------------------------------------------------
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    CWnd* GetParentWnd() override { return m_pWndOwner; }

    // ---- own operations ---------------------------------------------------------------------
    virtual CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE);
    virtual void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip);
    virtual void Redraw();
    virtual void OnFillBackground(CQVTPGraphicsManager* pGM);
    virtual void OnDrawBorder(CQVTPGraphicsManager* pGM);
    virtual void OnDrawGrid(CQVTPGraphicsManager* pGM);
    virtual BOOL OnMouseDown(int nButton, const CQVTPPoint& pt);
    virtual void OnMouseUp(int nButton, const CQVTPPoint& pt);
    virtual BOOL OnMouseDblClick(int /*nButton*/, const CQVTPPoint& /*pt*/) { return FALSE; }
    virtual void OnMouseMove(const CQVTPPoint& pt);
    virtual void OnMouseLeave();
    virtual BOOL OnSetMouseCursor(const CQVTPPoint& pt);
    virtual BOOL OnMouseWheel(const CQVTPPoint& pt, short zDelta);
    virtual void OnCancelMode();
    virtual BOOL OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr);
    virtual BOOL OnKeyboardDown(UINT nChar, BOOL bShift, BOOL bCtrl);
    virtual BOOL OnKeyboardUp(UINT nChar, BOOL bShift, BOOL bCtrl);
    virtual BOOL GetGestureConfig(CQVTPGestureConfig& /*config*/) { return FALSE; }
    virtual BOOL OnGestureZoom(const CQVTPPoint& ptCenter, double dblZoomFactor);
    virtual BOOL OnGesturePan(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo, CQVTPSize& sizeOverPan);
    virtual BOOL OnGestureRotate(const CQVTPPoint& ptCenter, double dblAngle);
    virtual BOOL OnGestureTwoFingerTap(const CQVTPPoint& ptCenter);
    virtual BOOL OnGesturePressAndTap(const CQVTPPoint& ptPress, long lDelta);
    virtual void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld);
    virtual void OnAutoRepeat(UINT nID, const CQVTPPoint& pt);
    virtual void OnScroll(CQVTPVisualScrollBar* pScrollBar, double dblDelta);
    virtual void RemoveAll();
    virtual void ClearSelection(BOOL bRedraw = TRUE);
    virtual CQVTPBaseVisualObject* CreateObjectAt(const CQVTPPoint& /*pt*/) { return NULL; }
    virtual BOOL CanAddObject(CQVTPBaseVisualObject* /*pObject*/, const CQVTPRect& /*rect*/) { return TRUE; }
    virtual void DrawObjects(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags,
                             const CQVTPPoint& ptOffset);
    virtual void OnDrawSelection(CQVTPGraphicsManager* pGM);
    virtual void OnDrawSelectionRect(CQVTPGraphicsManager* pGM, const CQVTPRect& rect);
    virtual void NotifyAccessibility();
    // Descriptions ("QVTP_VISUAL_XML" resources, files, texts): the described objects are
    // added after those the container holds. FALSE when nothing could be read.
    virtual BOOL LoadFromXML(LPCTSTR lpszResourceName);
    virtual BOOL LoadFromXML(UINT uiXMLResID) { return LoadFromXML(MAKEINTRESOURCE(uiXMLResID)); }
    virtual BOOL LoadFromFile(LPCTSTR lpszPath);
    virtual BOOL LoadFromBuffer(LPCTSTR lpszXML);
    virtual BOOL SaveToXML(const CString& strPath);
    virtual void TrackSelection(const CQVTPPoint& pt);
    virtual void Unselect(CQVTPBaseVisualObject* pObject);
    virtual void OnObjectAdded(CQVTPBaseVisualObject* /*pObject*/) {}
    // Takes a leaving object out of the selection and the focus; derived containers drop
    // their own records.
    virtual void OnRemoveObject(CQVTPBaseVisualObject* pObject)
    {
        Unselect(pObject);
        if (m_pFocused == pObject)
            m_pFocused = NULL;
    }
    // Lays the scroll bars out again and drops the cached picture.
    virtual void AdjustLayout() { InvalidateCache(); }
    virtual BOOL AddCopy(CQVTPBaseVisualObject* pObject, const CQVTPRect& rect);

    // ---- the list ---------------------------------------------------------------------------
    BOOL Add(CQVTPBaseVisualObject* pObject, BOOL bAutoDestroy = TRUE) { return InsertObject(pObject, -1, bAutoDestroy); }
    BOOL InsertObject(CQVTPBaseVisualObject* pObject, int nIndex, BOOL bAutoDestroy);
    int IndexOf(CQVTPBaseVisualObject* pObject) const;
    int GetCount() const { return (int)m_arObjects.GetSize(); }
    CQVTPBaseVisualObject* GetObject(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_arObjects.GetSize() ? m_arObjects[nIndex] : NULL;
    }
    CQVTPBaseVisualObject* GetObjectFromPoint(const CPoint& pt);
    void Select(CQVTPBaseVisualObject* pObject, BOOL bAdd = FALSE);
    CQVTPBaseVisualObject* GetSelected(int nIndex) const;
    int GetSelectedCount() const { return (int)m_lstSelected.GetCount(); }
    // The object that takes the keys: the one last clicked or tabbed to (none until then).
    CQVTPBaseVisualObject* GetFocusedObject() const { return m_pFocused; }
    // Null or an object of the list; FALSE for another object.
    BOOL SetFocusedObject(CQVTPBaseVisualObject* pObject);
    int GetChildID(CQVTPBaseVisualObject* pObject) const;
    CQVTPBaseVisualObject* GetChild(int nID) const { return GetObject(nID - 1); }

    // ---- geometry, state --------------------------------------------------------------------
    const CQVTPRect& GetRect() const { return m_rect; }
    void SetRect(const CQVTPRect& rect, BOOL bMoveObjects = TRUE, BOOL bRedraw = TRUE);
    const CQVTPSize& GetScaleRatio() const { return m_sizeScaleRatio; }
    void SetScaleRatio(const CQVTPSize& sizeScaleRatio);
    void SetDirty(BOOL bSet = TRUE) const;
    BOOL IsDirty() const;
    void SetDrawDynamicObjectsOnTop(BOOL bSet);
    BOOL IsDrawDynamicObjectsOnTop() const { return m_bDrawDynamicObjectsOnTop; }
    void SetFillBrush(const CQVTPBrush& brFill) { m_brFill = brFill; }
    const CQVTPBrush& GetFillBrush() const { return m_brFill; }
    void SetOutlineBrush(const CQVTPBrush& brOutline) { m_brOutline = brOutline; }
    const CQVTPBrush& GetOutlineBrush() const { return m_brOutline; }
    void AdjustScrollBars();
    void InvalidateCache();
    CQVTPRect GetObjectsRect(BOOL bVisibleOnly = TRUE) const;
    int GetAutoRepeatID() const;
    CQVTPRect GetAutoRepeatRect() const;
    void SetAutoRepeatArea(const CQVTPRect& rect, int nID)
    {
        m_rectAutoRepeat = rect;
        m_nAutoRepeatID = nID;
    }
    CWnd* GetOwner() const { return m_pWndOwner; }

    // Plain settings of the container.
    BOOL IsEditMode() const { return m_bIsEditMode; }
    void SetEditMode(BOOL bSet) { m_bIsEditMode = bSet; }
    BOOL IsScrollBarsEnabled() const { return m_bScrollBarsEnabled; }
    void EnableScrollBars(BOOL bEnable) { m_bScrollBarsEnabled = bEnable; }
    BOOL IsImageCacheEnabled() const { return m_bImageCacheEnabled; }
    void EnableImageCache(BOOL bEnable) { m_bImageCacheEnabled = bEnable; }
    UINT GetOptions() const { return m_nOptions; }
    void SetOptions(UINT nOptions) { m_nOptions = nOptions; }
    int GetCreateMode() const { return m_nCreateMode; }
    void SetCreateMode(int nMode) { m_nCreateMode = nMode; }
    BOOL IsSelectedFirst() const { return m_bSelectedFirst; }
    void SetSelectedFirst(BOOL bSet) { m_bSelectedFirst = bSet; }
    const CQVTPSize& GetGridStep() const { return m_sizeGrid; }
    void SetGridStep(const CQVTPSize& size) { m_sizeGrid = size; }
    CQVTPBrush& GetSelectionFillBrush() { return m_brSelFill; }
    CQVTPBrush& GetSelectionOutlineBrush() { return m_brSelOutline; }
    CQVTPBrush& GetGridBrush() { return m_brGrid; }
    // The companion object is owned; InvalidateCache tells it through its OnCacheInvalidated.
    class CCompanion
    {
    public:
        virtual ~CCompanion() {}
        virtual void OnCacheInvalidated(CQVTPVisualContainer* /*pContainer*/) {}
    };
    void SetCompanion(CCompanion* pCompanion)
    {
        delete m_pCompanion;
        m_pCompanion = pCompanion;
    }

    CQVTPVisualScrollBar& GetVertScrollBar() { return m_ScrollBarVert; }
    CQVTPVisualScrollBar& GetHorzScrollBar() { return m_ScrollBarHorz; }
    const CQVTPRect& GetCornerRect() const { return m_rectCorner; }
    const CQVTPPoint& GetScrollOffset() const { return m_ptScrollOffset; }
    double GetContentWidth() const { return m_dblContentWidth; }
    double GetContentHeight() const { return m_dblContentHeight; }
    BOOL HasCacheImage() const { return !m_ImageCache.IsNull(); }
    BOOL IsDragging() const { return m_ptDragStart != CQVTPPoint(-1.0, -1.0, 0.0); }
    UINT GetTrackingCode() const { return m_nTrackingCode; }
    CQVTPBaseVisualObject* GetNewObject() const { return m_pNewObject; }

    // ---- export ----------------------------------------------------------------------------
    HBITMAP ExportToBitmap(CQVTPGraphicsManager* pGM, BOOL bFullImage = FALSE);
    BOOL CopyToClipboard(CQVTPGraphicsManager* pGM, BOOL bFullImage = FALSE);
    BOOL ExportToFile(LPCTSTR lpszPath, CQVTPGraphicsManager* pGM, BOOL bFullImage = FALSE);
    // Saves and then deletes the bitmap (a PNG for ".png", else a BMP file).
    static BOOL SaveBitmapToFile(HBITMAP hbmp, LPCTSTR lpszPath);
    // Copies and then deletes the bitmap.
    static BOOL CopyBitmapToClipboard(HBITMAP hbmp);

protected:
    BOOL ConstructFrom(const CQVTPVisualInfo& info);
    BOOL HasOwnerWindow() const { return m_pWndOwner != NULL && ::IsWindow(m_pWndOwner->GetSafeHwnd()); }
    void SetScrollOffsetToObjects();
    // Edit-mode parts of the input handlers; each answers whether the input ended there.
    BOOL OnEditMouseDown(int nButton, const CQVTPPoint& pt);
    void OnEditMouseMove(const CQVTPPoint& pt);
    void OnEditMouseUp(const CQVTPPoint& pt);
    // -1: the key goes on to the objects; else the answer.
    int OnEditKeyboardDown(UINT nChar);
    static BOOL IsCtrlDown() { return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; }
    // Tab and Shift+Tab: the focus goes round the objects that take part in the tab order.
    BOOL MoveFocus(BOOL bForward);
    BOOL IsTabStop(const CQVTPBaseVisualObject* pObject, BOOL bInteractiveOnly) const;

    CWnd* m_pWndOwner;
    CQVTPRect m_rect;
    BOOL m_bScrollBarsEnabled;
    BOOL m_bIsEditMode;
    BOOL m_bDrawDynamicObjectsOnTop;
    UINT m_nOptions;
    BOOL m_bImageCacheEnabled;
    // A picture is being exported: the objects' cached pictures are thrown away as each is drawn.
    BOOL m_bExporting;
    CQVTPImage m_ImageCache;
    CQVTPSize m_sizeScaleRatio;
    CCompanion* m_pCompanion;
    CQVTPBrush m_brOutline;
    CQVTPBrush m_brFill;
    CArray<CQVTPBaseVisualObject*, CQVTPBaseVisualObject*> m_arObjects;
    CList<CQVTPBaseVisualObject*, CQVTPBaseVisualObject*> m_lstSelected;
    CQVTPBaseVisualObject* m_pFocused;
    BOOL m_bSelectedFirst;
    CQVTPPoint m_ptDragStart;
    CQVTPPoint m_ptDragFinish;
    CQVTPBaseVisualObject* m_pNewObject;
    int m_nCreateMode;
    CQVTPBrush m_brSelFill;
    CQVTPBrush m_brSelOutline;
    CQVTPBrush m_brGrid;
    CQVTPSize m_sizeGrid;
    UINT m_nTrackingCode;
    CQVTPVisualScrollBar m_ScrollBarVert;
    CQVTPVisualScrollBar m_ScrollBarHorz;
    CQVTPRect m_rectCorner;
    BOOL m_bDrawDecorations;
    CQVTPPoint m_ptScrollOffset;
    double m_dblContentWidth;
    double m_dblContentHeight;
    int m_nAutoRepeatID;
    CQVTPRect m_rectAutoRepeat;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALCONTAINER_H
