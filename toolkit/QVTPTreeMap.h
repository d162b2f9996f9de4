// The tree map: a hierarchy of weighted values drawn as nested rectangles whose areas follow
// the values. Groups hold leaves and further groups and may show a caption strip with their
// label; the map lays the tree out by slices or by weighted halves, posts a registered
// message when a node is clicked and shows "label: value" tips.
#ifndef VORNA_TOOLKIT_QVTPTREEMAP_H
#define VORNA_TOOLKIT_QVTPTREEMAP_H

#include "QVTPBaseVisualObject.h"

class CQVTPTreeMap;
class CQVTPTreeMapGroup;

class CQVTPBaseTreeMapNode : public CObject
{
    DECLARE_DYNAMIC(CQVTPBaseTreeMapNode)
public:
    explicit CQVTPBaseTreeMapNode(double dblValue = 0.0, LPCTSTR lpszLabel = NULL);
    virtual ~CQVTPBaseTreeMapNode() {}

    virtual void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, const CQVTPBrush& brLine) = 0;
    virtual void RecalcLayout(CQVTPGraphicsManager* /*pGM*/) {}
    virtual void OnScaleRatioChanged(double /*dblRatio*/) {}
    virtual void SetRect(const CQVTPRect& rect) { m_rect = rect; }
    // The node itself when the point is inside its rectangle (edges included), else null.
    virtual CQVTPBaseTreeMapNode* HitTest(const CQVTPPoint& pt);

    double GetValue() const { return m_dblValue; }
    const CString& GetLabel() const { return m_strLabel; }
    const CQVTPRect& GetRect() const { return m_rect; }
    CQVTPTreeMapGroup* GetParentGroup() const { return m_pParent; }
    // The map of the tree's root (null while the node is not in a map).
    CQVTPTreeMap* GetOwnerMap() const;
    // Number of ancestors: 0 for the root.
    int GetDepth() const;
    const CQVTPBrush& GetFillBrush() const { return m_brFill; }
    void SetFillBrush(const CQVTPBrush& brush) { m_brFill = brush; }
    // Margins of -1 inherit those of the nearest ancestor that has them.
    void SetMargin(double dblHorz, double dblVert)
    {
        m_dblMarginH = dblHorz;
        m_dblMarginV = dblVert;
    }
    double GetHorzMargin() const { return m_dblMarginH; }
    double GetVertMargin() const { return m_dblMarginV; }

protected:
    friend class CQVTPTreeMapGroup;
    friend class CQVTPTreeMap;

    double m_dblValue;
    CString m_strLabel;
    CQVTPRect m_rect;
    CQVTPTreeMapGroup* m_pParent;
    CQVTPTreeMap* m_pOwnerMap;
    CQVTPBrush m_brFill;
    double m_dblMarginH;
    double m_dblMarginV;
};

class CQVTPTreeMapNode : public CQVTPBaseTreeMapNode
{
    DECLARE_DYNAMIC(CQVTPTreeMapNode)
public:
    explicit CQVTPTreeMapNode(double dblValue = 0.0, LPCTSTR lpszLabel = NULL)
        : CQVTPBaseTreeMapNode(dblValue, lpszLabel) {}

    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, const CQVTPBrush& brLine) override;
};

class CQVTPTreeMapGroup : public CQVTPBaseTreeMapNode
{
    DECLARE_DYNAMIC(CQVTPTreeMapGroup)
    friend class CQVTPVisualConstructor;
    friend class CQVTPVisualCollector;
public:
    CQVTPTreeMapGroup();
    // The caption strip takes the fill's first colour darkened by 0.1; a null format builds
    // one from the regular font, centred and clipped.
    CQVTPTreeMapGroup(const CQVTPBrush& brFill, LPCTSTR lpszLabel, const CQVTPColor& clrText,
                      const CQVTPTextFormat* pTextFormat = NULL);
    ~CQVTPTreeMapGroup() override;

    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, const CQVTPBrush& brLine) override;
    void RecalcLayout(CQVTPGraphicsManager* pGM) override;
    void OnScaleRatioChanged(double dblRatio) override;
    void SetRect(const CQVTPRect& rect) override;
    CQVTPBaseTreeMapNode* HitTest(const CQVTPPoint& pt) override;

    // Keeps the children in descending order of value as inserted, adds the node's value
    // (when positive) to the group's, and recolours the children unless told not to.
    void AddChild(CQVTPBaseTreeMapNode* pNode);
    void RemoveAll();
    void SetTextFormat(const CQVTPTextFormat* pTextFormat);

    int GetChildCount() const { return (int)m_arChildren.GetSize(); }
    CQVTPBaseTreeMapNode* GetChild(int i) const { return m_arChildren[i]; }
    const CQVTPRect& GetCaptionRect() const { return m_rectCaption; }
    const CQVTPBrush& GetTextBrush() const { return m_brText; }
    const CQVTPTextFormat& GetTextFormat() const { return m_TextFormat; }
    const CQVTPBrush& GetCaptionBrush() const { return m_brCaption; }
    void SetKeepColors(BOOL bSet) { m_bKeepColors = bSet; }
    BOOL IsKeepColors() const { return m_bKeepColors; }

protected:
    void SliceLayout(int nFrom, int nTo, const CQVTPRect& rect, BOOL bHorizontal, CQVTPGraphicsManager* pGM);
    void SplitLayout(int nFrom, int nTo, const CQVTPRect& rect, CQVTPGraphicsManager* pGM);
    double SumValues(int nFrom, int nTo) const;
    void DrawLabel(CQVTPGraphicsManager* pGM, const CString& strText, const CQVTPRect& rect);

    friend class CQVTPTreeMapNode;

    CArray<CQVTPBaseTreeMapNode*, CQVTPBaseTreeMapNode*> m_arChildren;
    CQVTPBrush m_brText;
    CQVTPTextFormat m_TextFormat;
    CQVTPRect m_rectCaption;
    CQVTPBrush m_brCaption;
    BOOL m_bKeepColors;
};

class CQVTPTreeMap : public CQVTPBaseVisualObject
{
    DECLARE_DYNCREATE(CQVTPTreeMap)
public:
    enum { LAYOUT_SLICE = 0, LAYOUT_SPLIT = 1 };

    explicit CQVTPTreeMap(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPTreeMap() override;

    void SetRect(const CQVTPRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    BOOL OnMouseDown(int nButton, const CQVTPPoint& pt) override;
    void OnMouseUp(int nButton, const CQVTPPoint& pt) override;
    void OnMouseLeave() override { m_pPressed = NULL; }
    void OnCancelMode() override { m_pPressed = NULL; }
    BOOL OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr) override;
    void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld) override;
    virtual void FireClickEvent(CQVTPBaseTreeMapNode* pNode);

    void AddNode(CQVTPBaseTreeMapNode* pNode);
    void RemoveAll();
    void SetFillBrush(const CQVTPBrush& brush);
    const CQVTPBrush& GetFillBrush() const { return m_brFill; }
    // The root group's margins; negative values count as 0.
    void SetGroupMargin(const CQVTPSize& size);
    CQVTPSize GetGroupMargin() const { return CQVTPSize(m_Root.GetHorzMargin(), m_Root.GetVertMargin()); }
    // 0 slices, any other value weighted halves.
    void SetLayoutType(int nType);
    int GetLayoutType() const { return m_nLayoutType; }
    // The node under the point: a leaf, else the innermost group; null outside the tree.
    CQVTPBaseTreeMapNode* HitTest(const CQVTPPoint& pt);
    CQVTPTreeMapGroup& GetRoot() { return m_Root; }
    CQVTPBaseTreeMapNode* GetPressed() const { return m_pPressed; }

protected:
    CQVTPTreeMapGroup m_Root;
    CQVTPBrush m_brFill;
    int m_nLayoutType;
    CQVTPBaseTreeMapNode* m_pPressed;
};

#endif  // VORNA_TOOLKIT_QVTPTREEMAP_H
