// The tag cloud: weighted labels flowing left to right in rows, each drawn in the font size
// of its weight level. Tracks hot, pressed and focused tags, posts a registered message on
// a click, and answers tips and screen readers (the tags are its children).
#ifndef VORNA_TOOLKIT_QVTPTAGCLOUD_H
#define VORNA_TOOLKIT_QVTPTAGCLOUD_H

#include "QVTPBaseVisualObject.h"

#include <vector>

// Holds a cloud object and the label objects it arranges. Elements are built on their own and
// handed to the cloud with AddElement; the cloud, a friend of the element class, can then write
// their owner, level, rectangle and text height directly. The cloud keeps a list of all elements
// and a second one in display order, and counting and indexed access use the second. Separate
// flags mark levels and sort order as out of date, and a dirty layout is redone when drawing. Hot,
// pressed and focused tags are plain pointers to elements.
class CQVTPTagCloud;

class CQVTPTagCloudElement : public CObject
{
    DECLARE_DYNAMIC(CQVTPTagCloudElement)
    friend class CQVTPVisualConstructor;
    friend class CQVTPVisualCollector;
public:
    // The owner is not an argument: a tag is built before it belongs to a cloud.
    CQVTPTagCloudElement(const CString& strLabel, double dblWeight, const CQVTPColor& clrText = CQVTPColor(),
                         const CQVTPBrush& brFill = CQVTPBrush(), const CQVTPColor& clrBorder = CQVTPColor());
    virtual ~CQVTPTagCloudElement() {}

    // The override point for a tag with its own look. Format, pressed and hot state come in as
    // arguments because the element stores none of them.
    virtual void OnDraw(CQVTPTagCloud* pCloud, CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, BOOL bPressed,
                        BOOL bHot);

    CQVTPTagCloud* GetOwner() const { return m_pOwner; }
    double GetWeight() const { return m_dblWeight; }
    int GetLevel() const { return m_nLevel; }
    const CString& GetLabel() const { return m_strLabel; }
    const CQVTPRect& GetRect() const { return m_rect; }
    double GetTextHeight() const { return m_dblTextHeight; }
    // Stores the colour for this tag alone and asks for no redraw; the cloud has its own setter of
    // the same name.
    void SetHighlightedTextColor(const CQVTPColor& clr) { m_clrHighlighted = clr; }

protected:
    // Owner, level, rectangle and text height have getters but no public setters, so the cloud
    // needs this access to fill them in.
    friend class CQVTPTagCloud;

    CQVTPTagCloud* m_pOwner;
    double m_dblWeight;
    int m_nLevel;
    CString m_strLabel;
    CQVTPColor m_clrText;
    CQVTPColor m_clrHighlighted;
    CQVTPBrush m_brFill;
    CQVTPColor m_clrBorder;
    CQVTPRect m_rect;
    double m_dblTextHeight;
};

class CQVTPTagCloud : public CQVTPBaseVisualObject
{
    DECLARE_DYNCREATE(CQVTPTagCloud)
    friend class CQVTPVisualConstructor;
    friend class CQVTPVisualCollector;
public:
    enum { SORT_NONE = 0, SORT_BY_LABEL = 1, SORT_BY_WEIGHT = 2 };

    // The default argument also makes this the constructor without parameters that
    // DECLARE_DYNCREATE needs to create the object from its runtime class.
    explicit CQVTPTagCloud(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPTagCloud() override;

    // ---- accessibility (the tags are children 1..n in display order) ----
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    void SetRect(const CQVTPRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    BOOL OnMouseDown(int nButton, const CQVTPPoint& pt) override;
    void OnMouseUp(int nButton, const CQVTPPoint& pt) override;
    void OnMouseMove(const CQVTPPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnSetMouseCursor(const CQVTPPoint& pt) override;
    void OnCancelMode() override;
    BOOL OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr) override;
    BOOL OnKeyboardDown(UINT nChar, BOOL bShift, BOOL bCtrl) override;
    void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld) override;
    virtual void FireClickEvent(CQVTPTagCloudElement* pElem);

    // The lists hold plain pointers, so the element must stay alive for as long as it is listed.
    void AddElement(CQVTPTagCloudElement* pElem);
    void RemoveAll();
    void SetSortOrder(int nOrder);
    int GetSortOrder() const { return m_nSortOrder; }
    void SetSortDescending(BOOL bSet);
    BOOL IsSortDescending() const { return m_bSortDescending; }
    // More levels than this are more font sizes than a window can tell apart: each level
    // costs a text format, so a stored count is kept within 1..MAX_WEIGHT_LEVELS.
    enum { MAX_WEIGHT_LEVELS = 64 };
    // The number of weight levels, kept within 1..MAX_WEIGHT_LEVELS.
    void SetMaxWeight(int nLevels);
    // This is the count of levels, not the heaviest weight: after SetMaxWeight(100) it is 64.
    int GetMaxWeight() const { return m_nMaxWeight; }
    void SetFontSizeStep(double dblStep);
    void SetTextFormat(const CQVTPTextFormat& tf);
    const CQVTPTextFormat& GetTextFormat() const { return m_TextFormat; }
    // The index is not checked: nLevel must lie in 0..GetLevelFormatCount() - 1. The reference
    // points into the vector, so don't keep it across a rebuild of the formats.
    const CQVTPTextFormat& GetLevelFormat(int nLevel) const { return m_arFormats[nLevel]; }
    int GetLevelFormatCount() const { return (int)m_arFormats.size(); }
    void SetHorzMargin(double dbl);
    void SetVertMargin(double dbl);
    double GetHorzMargin() const { return m_dblHorzMargin; }
    double GetVertMargin() const { return m_dblVertMargin; }
    void SetFillBrush(const CQVTPBrush& brush);
    void SetTextColor(const CQVTPColor& clr);
    void SetHighlightedTextColor(const CQVTPColor& clr) { m_clrHighlighted = clr; }
    const CQVTPColor& GetTextColor() const { return m_clrText; }
    const CQVTPColor& GetHighlightedTextColor() const { return m_clrHighlighted; }

    // The first shown tag whose rectangle holds the point (edges included).
    CQVTPTagCloudElement* HitTest(const CQVTPPoint& pt) const;
    // Counts the display list, not the list of all elements.
    int GetCount() const { return (int)m_lstDisplay.GetSize(); }
    // Zero-based, unlike the accessibility children: child 3 is element 2 here. A new sort can put
    // another tag at the same index.
    CQVTPTagCloudElement* GetDisplayElement(int i) const { return m_lstDisplay[i]; }
    CQVTPTagCloudElement* GetHot() const { return m_pHot; }
    CQVTPTagCloudElement* GetPressed() const { return m_pPressed; }
    CQVTPTagCloudElement* GetFocused() const { return m_pFocused; }
    // Lays the tags out now (the drawing does so when the layout is dirty).
    void RecalcLayout(CQVTPGraphicsManager* pGM);

protected:
    void InsertSorted(CQVTPTagCloudElement* pElem);
    int Compare(const CQVTPTagCloudElement* a, const CQVTPTagCloudElement* b) const;
    void RebuildTextFormats();
    void ComputeLevels();
    void RedrawElement(CQVTPTagCloudElement* pElem);
    // The reverse of ChildOf; the two must agree on numbering from 1, as child 0 means the object
    // itself in MSAA.
    CQVTPTagCloudElement* ElementFromChild(const VARIANT& varChild) const;
    int ChildOf(const CQVTPTagCloudElement* pElem) const;

    int m_nSortOrder;
    BOOL m_bSortDescending;
    int m_nMaxWeight;
    BOOL m_bLevelsDirty;
    BOOL m_bOrderDirty;
    double m_dblMinWeight;
    // A weight, unlike m_nMaxWeight, which is a number of levels.
    double m_dblMaxWeightValue;
    CArray<CQVTPTagCloudElement*, CQVTPTagCloudElement*> m_lstAll;
    // Holds pointers to the same objects as m_lstAll, so an element that is deleted has to leave
    // both lists.
    CArray<CQVTPTagCloudElement*, CQVTPTagCloudElement*> m_lstDisplay;
    std::vector<CQVTPTextFormat> m_arFormats;
    CQVTPTextFormat m_TextFormat;
    double m_dblFontSizeStep;
    // This pointer and the next two refer to listed elements and must be reset before their
    // element is deleted, or the getters would hand out a dangling pointer.
    CQVTPTagCloudElement* m_pHot;
    CQVTPTagCloudElement* m_pPressed;
    CQVTPTagCloudElement* m_pFocused;
    // GetHorzMargin returns the first of the pair, not the original; the vertical pair below works
    // the same way.
    double m_dblHorzMargin, m_dblHorzMarginOriginal;
    double m_dblVertMargin, m_dblVertMarginOriginal;
    CQVTPBrush m_brFill;
    CQVTPColor m_clrText;
    CQVTPColor m_clrHighlighted;
};

#endif  // VORNA_TOOLKIT_QVTPTAGCLOUD_H
