// The diagram container: a visual container that numbers its elements and connectors,
// finds them by id, resolves attached anchors to port positions, keeps the elements'
// lists of attached connector ends in step, lets the user drag a selected connector's
// end onto another port, runs an element's in-place editor, and tells the host window
// about text and position changes.
#ifndef VORNA_TOOLKIT_QVTPDIAGRAMVISUALCONTAINER_H
#define VORNA_TOOLKIT_QVTPDIAGRAMVISUALCONTAINER_H

#include "QVTPDiagramConnector.h"
#include "QVTPVisualContainer.h"

// The record sent with QVTM_DIAGRAM_ITEM_CHANGED; valid only during the call.
struct CQVTPDiagramItemChangedInfo
{
    CQVTPDiagramVisualObject* pElement;
    int nItemID;
    BOOL bConnector;
    int nDataIndex;
    int nReserved;
};

class CQVTPDiagramVisualContainer : public CQVTPVisualContainer
{
    DECLARE_DYNCREATE(CQVTPDiagramVisualContainer)
public:
    explicit CQVTPDiagramVisualContainer(CWnd* pWndOwner = NULL);
    ~CQVTPDiagramVisualContainer() override;

    // ---- base overrides ---------------------------------------------------------------------
    BOOL OnMouseDown(int nButton, const CQVTPPoint& pt) override;
    void OnMouseUp(int nButton, const CQVTPPoint& pt) override;
    BOOL OnMouseDblClick(int nButton, const CQVTPPoint& pt) override;
    void OnMouseMove(const CQVTPPoint& pt) override;
    void OnMouseLeave() override;
    void AdjustLayout() override;
    BOOL OnKeyboardDown(UINT nChar, BOOL bShift, BOOL bCtrl) override;
    void RemoveAll() override;
    void OnRemoveObject(CQVTPBaseVisualObject* pObject) override;
    void OnObjectAdded(CQVTPBaseVisualObject* pObject) override;

    // ---- own slots --------------------------------------------------------------------------
    virtual CQVTPDiagramVisualObject* CreateCustomElement(const CString& /*strName*/) { return NULL; }
    virtual void OnConnectAnchor(const CQVTPDiagramAnchorPoint& anchor, const CQVTPDiagramItemID& idConnector,
                                 BOOL bConnect);
    virtual void OnDisconnectItem(const CQVTPDiagramItemID& idItem, const CQVTPDiagramItemID& idConnector);
    virtual BOOL BeginInplaceEdit(CQVTPDiagramVisualObject* pElement, const CQVTPPoint& pt);
    virtual BOOL EndInplaceEdit(BOOL bSave);
    virtual BOOL IsInplaceEditEndKey(UINT nKey, UINT nRepCnt = 0, UINT nFlags = 0);
    // For the host: Enter (without Shift or Ctrl) ends the edit storing the text.
    virtual BOOL OnInplaceEditKeyDown(MSG* pMsg);
    virtual void OnItemTextChanged(CQVTPDiagramVisualObject* pElement, int nDataIndex);
    virtual void OnItemPosSizeChanged(CQVTPDiagramVisualObject* pElement, const CRect& rectOld);
    virtual void TrackAnchor(const CQVTPPoint& pt);

    // ---- ids --------------------------------------------------------------------------------
    CQVTPDiagramItemID AddItem(CQVTPBaseVisualObject* pObject, BOOL bAutoDestroy = TRUE);
    CQVTPDiagramItemID AddConnector(CQVTPDiagramConnector* pConnector, BOOL bAutoDestroy = TRUE);
    // An item of an application's own class named in a description; the toolkit has none.
    virtual CQVTPDiagramVisualObject* CreateCustomItem(const CString& /*strCustomName*/) { return NULL; }
    CQVTPDiagramItemID NewItemID(BOOL bConnector);
    CQVTPBaseVisualObject* FindItem(int nID, BOOL bConnector) const;
    CQVTPDiagramConnector* FindConnector(int nID, BOOL bConnector) const;
    CQVTPBaseVisualObject* FindItem(const CQVTPDiagramItemID& id) const { return FindItem(id.m_nID, id.m_bConnector); }

    // ---- anchors ----------------------------------------------------------------------------
    CQVTPPoint ResolveAnchor(const CQVTPDiagramAnchorPoint& anchor) const;
    UINT HitTestAnchor(const CQVTPPoint& pt, CQVTPDiagramAnchorPoint& anchor, CQVTPDiagramConnector*& pConnector);
    CQVTPDiagramAnchorPoint FindConnectionAnchor(const CQVTPPoint& pt, BOOL bSkipSelected);
    void UpdateConnectors(const CQVTPDiagramItemIDList& lstIDs, BOOL bRedraw);
    void RemoveAllConnectors(BOOL bCompact);
    void CompactObjects();

    // ---- state ------------------------------------------------------------------------------
    BOOL IsEditOnDblClick() const { return m_bEditOnDblClick; }
    void SetEditOnDblClick(BOOL bSet) { m_bEditOnDblClick = bSet; }
    BOOL IsAnchorTracking() const { return m_bAnchorTracking; }
    CQVTPDiagramVisualObject* GetEditedElement() const { return m_pEditedElement; }
    const CQVTPBrush& GetAttachedEndFillBrush() const { return m_brAttachedFill; }
    const CQVTPBrush& GetAttachedEndOutlineBrush() const { return m_brAttachedOutline; }

protected:
    // Ends every connector end drag without applying it.
    void CancelAnchorTracking();
    // The window the application listens at: the host's owner, else its parent (null: none).
    HWND GetNotifyTarget() const;

    CMap<int, int, CQVTPBaseVisualObject*, CQVTPBaseVisualObject*> m_mapItems;
    CMap<int, int, CQVTPDiagramConnector*, CQVTPDiagramConnector*> m_mapConnectors;
    int m_nLastID;
    BOOL m_bAnchorTracking;
    BOOL m_bEditOnDblClick;
    CQVTPDiagramVisualObject* m_pEditedElement;
    CQVTPBrush m_brAttachedFill;
    CQVTPBrush m_brAttachedOutline;
    BOOL m_bUpdatingConnectors;
};

#endif  // VORNA_TOOLKIT_QVTPDIAGRAMVISUALCONTAINER_H
