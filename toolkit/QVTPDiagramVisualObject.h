// Diagram elements: what boxes, shapes, tables, images and connectors share. An element
// is numbered by its diagram container, offers named connection ports, remembers which
// connector ends are attached to it, carries its texts as data objects and edits the
// first of them in place in a real edit window.
#ifndef VORNA_TOOLKIT_QVTPDIAGRAMVISUALOBJECT_H
#define VORNA_TOOLKIT_QVTPDIAGRAMVISUALOBJECT_H

#include "QVTPBaseVisualObject.h"

#include <afxcmn.h>

class CQVTPDiagramVisualContainer;

// Identifies an element in its container; items and connectors are numbered apart.
class CQVTPDiagramItemID
{
public:
    CQVTPDiagramItemID() : m_nID(-1), m_bConnector(FALSE) {}
    CQVTPDiagramItemID(int nID, BOOL bConnector) : m_nID(nID), m_bConnector(bConnector) {}

    bool operator==(const CQVTPDiagramItemID& o) const { return m_nID == o.m_nID && m_bConnector == o.m_bConnector; }
    bool operator!=(const CQVTPDiagramItemID& o) const { return !(*this == o); }
    BOOL IsNull() const { return m_nID == -1; }

    int m_nID;
    BOOL m_bConnector;
};

typedef CList<CQVTPDiagramItemID, const CQVTPDiagramItemID&> CQVTPDiagramItemIDList;

// One end or bend point of a connector: attached to a port of an element, or free.
class CQVTPDiagramAnchorPoint
{
public:
    CQVTPDiagramAnchorPoint() : m_nConnectionPort(0) {}
    CQVTPDiagramAnchorPoint(int nID, BOOL bConnector, UINT nPort)
        : m_idObject(nID, bConnector), m_nConnectionPort(nPort) {}

    static CQVTPDiagramAnchorPoint FromPoint(const CQVTPPoint& pt)
    {
        CQVTPDiagramAnchorPoint anchor;
        anchor.m_ptNullAnchor = pt;
        return anchor;
    }

    BOOL IsNull() const { return m_idObject.IsNull(); }
    // Attached anchors compare by element and port; free ones by position too.
    bool operator==(const CQVTPDiagramAnchorPoint& o) const
    {
        if (m_idObject != o.m_idObject || m_nConnectionPort != o.m_nConnectionPort)
            return false;
        return !IsNull() || m_ptNullAnchor == o.m_ptNullAnchor;
    }
    bool operator!=(const CQVTPDiagramAnchorPoint& o) const { return !(*this == o); }

    CQVTPDiagramItemID m_idObject;
    UINT m_nConnectionPort;
    CQVTPPoint m_ptNullAnchor;
};

typedef CArray<CQVTPDiagramAnchorPoint, const CQVTPDiagramAnchorPoint&> CQVTPDiagramAnchorArray;

class CQVTPDiagramVisualObject;

// One text of an element, with its brush and format.
class CQVTPDiagramTextDataObject : public CQVTPVisualDataObject
{
    DECLARE_DYNCREATE(CQVTPDiagramTextDataObject)
public:
    CQVTPDiagramTextDataObject();
    CQVTPDiagramTextDataObject(const CString& strText, const CQVTPBrush& brText);
    CQVTPDiagramTextDataObject(const CString& strText, const CQVTPColor& clrText);
    CQVTPDiagramTextDataObject(const CQVTPDiagramTextDataObject& src);

    CQVTPVisualDataObject* CreateCopy() const override;
    void CopyFrom(const CQVTPVisualDataObject& src) override;

    virtual CQVTPSize MeasureText(CQVTPGraphicsManager* pGM, CQVTPDiagramVisualObject* pOwner);
    virtual void Draw(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPRect& rectClip);
    virtual CString GetText() const { return m_strText; }
    // Stores the text only.
    virtual BOOL SetText(const CString& strText)
    {
        m_strText = strText;
        return TRUE;
    }
    // A hook for derived texts that refuse some input.
    virtual BOOL ValidateText(const CString& /*strText*/) { return TRUE; }

    void SetText(const CString& strText, const CQVTPBrush& brText, BOOL bRedraw);
    void SetText(const CString& strText, const CQVTPColor& clrText, BOOL bRedraw);
    void SetText(const CString& strText, BOOL bRedraw);
    void SetTextFormat(const CQVTPTextFormat& textFormat);
    void SetTextSize(const CQVTPSize& size) { m_szText = size; }

    const CQVTPBrush& GetTextBrush() const { return m_brText; }
    const CQVTPTextFormat& GetTextFormat() const { return m_textFormat; }
    CQVTPTextFormat& GetTextFormat() { return m_textFormat; }
    const CQVTPSize& GetTextSize() const { return m_szText; }

    // An empty format takes the toolkit's bold font, centred both ways.
    static void FillEmptyFormat(CQVTPTextFormat& textFormat);

protected:
    void OnTextChanged(BOOL bRedraw);

    CString m_strText;
    CQVTPBrush m_brText;
    CQVTPTextFormat m_textFormat;
    CQVTPSize m_szText;
};

// The in-place editor: a plain edit that hands Enter and Escape to its diagram container.
class CQVTPDiagramInplaceEdit : public CEdit
{
public:
    explicit CQVTPDiagramInplaceEdit(CQVTPDiagramVisualObject* pElement) : m_pElement(pElement) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQVTPDiagramVisualObject* m_pElement;
};

class CQVTPDiagramVisualObject : public CQVTPBaseVisualObject
{
    DECLARE_DYNCREATE(CQVTPDiagramVisualObject)
public:
    // Connector end attached to this element.
    struct IncidentEdge
    {
        IncidentEdge() : nPort(0) {}
        IncidentEdge(int port, const CQVTPDiagramItemID& id) : nPort(port), idConnector(id) {}
        bool operator==(const IncidentEdge& o) const { return nPort == o.nPort && idConnector == o.idConnector; }
        int nPort;
        CQVTPDiagramItemID idConnector;
    };
    // Ports of the table rows start here: left end 32 + 2i, right end 33 + 2i.
    enum { PORT_CENTER = 1, PORT_ROW_FIRST = 32 };

    explicit CQVTPDiagramVisualObject(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPDiagramVisualObject() override;

    // ---- base overrides ---------------------------------------------------------------------
    void SetRect(const CQVTPRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    CQVTPBaseVisualObject* CreateCopy() const override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld) override;

    // ---- ports and connections --------------------------------------------------------------
    virtual void UpdateConnectionPoints();
    virtual UINT HitTestConnectionPoint(const CQVTPPoint& pt);
    virtual void DrawConnectionPoints(CQVTPGraphicsManager* pGM, const CQVTPBrush& brOutline,
                                      const CQVTPBrush& brFill);
    virtual void AddIncidentEdge(int nPort, const CQVTPDiagramItemID& idConnector);
    virtual void RemoveIncidentEdge(int nPort, const CQVTPDiagramItemID& idConnector);
    virtual void UpdateIncidentConnectors(BOOL bRedraw);
    virtual void OnAddedToContainer(CQVTPDiagramVisualContainer* /*pContainer*/) {}
    virtual void DetachConnections(CQVTPDiagramVisualContainer* pContainer);

    // ---- in-place editing -------------------------------------------------------------------
    virtual BOOL BeginInplaceEdit(const CQVTPPoint& pt);
    virtual BOOL EndInplaceEdit();
    virtual CWnd* CreateInplaceEdit(const CRect& rect, CQVTPDiagramTextDataObject* pData, BOOL& bSetText);
    virtual void DestroyInplaceEdit();
    virtual void AdjustInplaceEditRect(CQVTPRect& rect);
    virtual void SetInplaceEditFont();
    virtual BOOL ValidateInplaceEditText();
    virtual BOOL ApplyInplaceEditText();

    // ---- properties of application classes --------------------------------------------------
    virtual BOOL SetCustomProperties(const CString& /*strProps*/) { return TRUE; }
    virtual void GetCustomProperties(CString& /*strName*/, CString& /*strProps*/) {}

    // ---- plain operations -------------------------------------------------------------------
    void SetItemID(const CQVTPDiagramItemID& id) { m_idItem = id; }
    const CQVTPDiagramItemID& GetItemID() const { return m_idItem; }
    CQVTPDiagramTextDataObject* GetTextData(int nIndex) const;
    BOOL GetConnectionPoint(UINT nPort, CQVTPPoint& pt) const;
    const CMap<UINT, UINT, CQVTPPoint, const CQVTPPoint&>& GetConnectionPoints() const { return m_mapConnectionPoints; }
    BOOL HasIncidentEdge(int nPort) const;
    void GetIncidentConnectors(CQVTPDiagramItemIDList& lst) const;
    const CList<IncidentEdge, const IncidentEdge&>& GetIncidentEdges() const { return m_lstIncidentEdges; }
    CQVTPDiagramAnchorPoint MakeAnchorPoint(UINT nPort, const CQVTPPoint* pptDefault = NULL) const;
    CQVTPDiagramVisualContainer* GetDiagramContainer() const;

    void SetOutlineBrush(const CQVTPBrush& brush);
    void SetFillBrush(const CQVTPBrush& brush);
    const CQVTPBrush& GetOutlineBrush() const { return m_brOutline; }
    const CQVTPBrush& GetFillBrush() const { return m_brFill; }
    CWnd* GetInplaceEdit() const { return m_pInplaceEdit; }
    int GetEditedDataIndex() const { return m_nEditedDataIndex; }

    // Written directly by code and by the description reader.
    CQVTPBrush m_brShadow;
    double m_dblThickness;
    CQVTPStrokeStyle m_strokeStyle;

protected:
    // The texts' formats follow the vertical scale; tables add their caption.
    void ScaleTextFormats();
    // The rectangle (left, top, right, bottom truncated) the container is told about.
    static CRect ToIntRect(const CQVTPRect& rect);

    CQVTPDiagramItemID m_idItem;
    CMap<UINT, UINT, CQVTPPoint, const CQVTPPoint&> m_mapConnectionPoints;
    CList<IncidentEdge, const IncidentEdge&> m_lstIncidentEdges;
    int m_nEditedDataIndex;
    CWnd* m_pInplaceEdit;
    CQVTPBrush m_brOutline;
    CQVTPBrush m_brFill;

    friend class CQVTPDiagramVisualContainer;
};

#endif  // VORNA_TOOLKIT_QVTPDIAGRAMVISUALOBJECT_H
