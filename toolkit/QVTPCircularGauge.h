// The circular gauge: scales laid along arcs, pointers turning about the centre, coloured
// range bands, a cap, a round or sector-shaped face with a frame, and sub-gauges inside the
// face. The static part is rendered once into an image; values only redraw the pointers.
#ifndef VORNA_TOOLKIT_QVTPCIRCULARGAUGE_H
#define VORNA_TOOLKIT_QVTPCIRCULARGAUGE_H

#include "QVTPGaugeImpl.h"

// One arc-shaped scale of the gauge. It adds the arc's two angles, its drawing and animation flags
// and three cached geometry arrays to the general scale object. The arrays belong to the scale, so
// the scales of one gauge keep separate caches.
class CQVTPCircularGaugeScale : public CQVTPGaugeScaleObject
{
    // GetCircularScale depends on this runtime class information: its DYNAMIC_DOWNCAST recognises
    // a circular scale among the base-class pointers by it.
    DECLARE_DYNCREATE(CQVTPCircularGaugeScale)
public:
    CQVTPCircularGaugeScale();

    // The result has the base type, so code holding only a base pointer can duplicate a scale
    // without naming this class.
    CQVTPGaugeScaleObject* CreateCopy() const override;
    void CopyFrom(const CQVTPGaugeScaleObject& src) override;
    // Overridden because this class adds caches of its own, the three arrays below, which the base
    // class cannot know about.
    void ResetCache() override;

    double m_dblStartAngle;
    double m_dblFinishAngle;
    BOOL m_bRotateLabels;
    BOOL m_bIsClosed;
    BOOL m_bDrawLastTickMark;
    BOOL m_bAnimationThroughStart;
    CQVTPPointsArray m_arTickMarksCacheOuter;
    CQVTPPointsArray m_arTickMarksCacheInner;
    CArray<CQVTPRect, const CQVTPRect&> m_arLabelsCache;
};

// Describes one pointer: its shape, dimensions and brushes. The gauge takes it by const reference
// in AddPointer and ModifyPointer, so one description can be reused for several calls.
class CQVTPCircularGaugePointer : public CQVTPGaugeDataObject
{
    DECLARE_DYNCREATE(CQVTPCircularGaugePointer)
public:
    // Styles.
    enum { NEEDLE = 0, BAR = 1, POINTED_BAR = 2, ARROW = 3, TRIANGLE_MARKER = 4, RECT_MARKER = 5,
           CIRCLE_MARKER = 6, DIAMOND_MARKER = 7 };

    // All parameters have defaults, so this is also the default constructor that DECLARE_DYNCREATE
    // needs. It is not explicit, so a bare int converts to a pointer description: AddPointer(3)
    // compiles and passes the ARROW style with size and width 0.0.
    CQVTPCircularGaugePointer(int nStyle = NEEDLE, double dblSize = 0.0, double dblWidth = 0.0, BOOL bTail = FALSE);
    CQVTPCircularGaugePointer(const CQVTPBrush& brFill, const CQVTPBrush& brOutline, int nStyle = NEEDLE,
                              double dblSize = 0.0, double dblWidth = 0.0, BOOL bTail = FALSE);

    void CopyFrom(const CQVTPVisualDataObject& src) override;
    // TRUE for style 6 alone; NEEDLE (0) or DIAMOND_MARKER (7), for example, gives FALSE.
    BOOL IsCircle() const override { return m_nStyle == CIRCLE_MARKER; }

    double m_dblSize;
    double m_dblWidth;
    BOOL m_bExtraLen;
    int m_nStyle;
};

// The thirteen fallback brushes of a circular gauge.
class CQVTPCircularGaugeColors
{
public:
    enum { THEME_COUNT = 5 };
    // The brushes are default-constructed first, then SetTheme sets them up. Being explicit, it
    // keeps an int from silently becoming a colour set, so SetColors(2) does not compile.
    explicit CQVTPCircularGaugeColors(int nTheme = 0) { SetTheme(nTheme); }
    CQVTPCircularGaugeColors(const CQVTPCircularGaugeColors& src) { CopyFrom(src); }
    CQVTPCircularGaugeColors& operator=(const CQVTPCircularGaugeColors& src)
    {
        CopyFrom(src);
        return *this;
    }
    // The copy constructor and the assignment both go through here, so a brush member added to the
    // class must be copied here too, or copies will lack it.
    void CopyFrom(const CQVTPCircularGaugeColors& src);
    void SetTheme(int nTheme);

    CQVTPBrush m_brPointerFill;
    CQVTPBrush m_brPointerOutline;
    CQVTPBrush m_brScaleFill;
    CQVTPBrush m_brScaleOutline;
    CQVTPBrush m_brText;
    CQVTPBrush m_brFrameFill;
    CQVTPBrush m_brFrameFillInv;
    CQVTPBrush m_brFrameOutline;
    CQVTPBrush m_brFill;
    CQVTPBrush m_brCapFill;
    CQVTPBrush m_brCapOutline;
    CQVTPBrush m_brTickMarkFill;
    CQVTPBrush m_brTickMarkOutline;
};

// The gauge itself. Scales, pointers and sub-gauges are addressed by index, and scale parameters
// mostly default to 0, so a gauge with one scale can ignore them. The inline setters follow one
// pattern: store the value, then mark the gauge dirty without redrawing.
class CQVTPCircularGaugeImpl : public CQVTPGaugeImpl
{
    DECLARE_DYNCREATE(CQVTPCircularGaugeImpl)
public:
    // The container may be NULL, which lets DECLARE_DYNCREATE make a gauge that has no container
    // yet.
    explicit CQVTPCircularGaugeImpl(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPCircularGaugeImpl() override;

    // ---- base slots ------------------------------------------------------------------------
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE) override;
    void SetRect(const CQVTPRect& rect, BOOL bRedraw = FALSE) override;
    // nIndex counts pointers, not scales, unlike the nScale argument of SetRange. By default the
    // call does not ask for a redraw.
    BOOL SetValue(double dblVal, int nIndex = 0, UINT uiAnimationTime = 100, BOOL bRedraw = FALSE) override;
    void SetDirty(BOOL bSet = TRUE, BOOL bRedraw = FALSE) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    // A fixed size, independent of the scales, labels and sub-gauges.
    CQVTPSize GetDefaultSize() override { return CQVTPSize(150.0, 150.0); }
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    BOOL OnSetMouseCursor(const CQVTPPoint& pt) override;
    void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld) override;
    void SetScrollOffset(const CQVTPPoint& pt) override;
    void SetRange(double dblStart, double dblFinish, int nScale = 0) override;
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM,
                                     CQVTPGaugeImpl* pParentGauge) override;
    BOOL RepositionSubGauges(CQVTPGraphicsManager* pGM) override;
    BOOL GetValueFromPoint(const CQVTPPoint& pt, double& dblValue, int nScale, BOOL bCheckInside) override;

    // ---- own slots -------------------------------------------------------------------------
    virtual void OnDrawScale(CQVTPGraphicsManager* pGM, int nScale, const CQVTPPoint& ptCenter, double dblRadius);
    // The outline and the shadow outline arrive as finished point arrays. GetPointerPoints fills
    // arrays of this type, with bShadow telling the two apart, so an override can change the shape
    // there or the painting here.
    virtual void OnDrawPointer(CQVTPGraphicsManager* pGM, const CQVTPPointsArray& arPoints,
                               const CQVTPPointsArray& arShadowPoints, int nIndex);
    virtual void OnDrawPointerCap(CQVTPGraphicsManager* pGM, const CQVTPRect& rect);
    virtual void OnDrawTickMark(CQVTPGraphicsManager* pGM, const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo,
                                int nStyle, BOOL bMajor, double dblVal, double dblAngle, int nScale,
                                const CQVTPBrush& brFillIn, const CQVTPBrush& brOutlineIn);
    // Takes only a start angle, where SetTicksAreaAngles takes both ends: on a closed circle the
    // finish follows from the start.
    virtual void SetClosedRange(double dblStart, double dblFinish, double dblStartAngle,
                                BOOL bDrawLastTickMark = TRUE, BOOL bAnimationThroughStart = TRUE, int nScale = 0);
    virtual void GetPointerPoints(double dblRadius, CQVTPPointsArray& arPoints, int nPointerIndex,
                                  BOOL bShadow = FALSE);
    virtual double GetMaxLabelSize(CQVTPGraphicsManager* pGM, int nScale);

    // ---- scales and pointers ---------------------------------------------------------------
    int AddScale();
    CQVTPCircularGaugeScale* GetCircularScale(int nIndex) const
    {
        // Gives NULL both when GetScale returns NULL and when the scale is of another class, so
        // callers must test the result.
        return DYNAMIC_DOWNCAST(CQVTPCircularGaugeScale, GetScale(nIndex));
    }
    int AddPointer(const CQVTPCircularGaugePointer& pointer, int nScale = 0, BOOL bRedraw = FALSE);
    BOOL ModifyPointer(int nIndex, const CQVTPCircularGaugePointer& pointer, BOOL bRedraw = FALSE);
    BOOL RemovePointer(int nIndex, BOOL bRedraw = FALSE);
    void SetTicksAreaAngles(double dblStartAngle, double dblFinishAngle, int nScale = 0);
    void EnableLabelsRotation(BOOL bSet = TRUE, int nScale = 0);
    double GetTicksAreaStartAngle(int nScale = 0) const;
    double GetTicksAreaFinishAngle(int nScale = 0) const;
    BOOL IsClosedRange(int nScale = 0) const;
    BOOL IsDrawLastTickMark(int nScale = 0) const;
    BOOL IsAnimationThroughStart(int nScale = 0) const;
    BOOL IsLabelsRotation(int nScale = 0) const;
    // The angle comes back through dblAngle, while the return value is only a BOOL; test it before
    // using the angle.
    BOOL ValueToAngle(double dblValue, double& dblAngle, int nScale = 0) const;
    void SetTextFormat(const CQVTPTextFormat& tf);
    const CQVTPTextFormat& GetTextFormat() const { return m_textFormat; }
    void SetColors(const CQVTPCircularGaugeColors& colors)
    {
        // Copies the whole set, so later changes to the caller's object do not reach the gauge;
        // they have to be passed in again.
        m_Colors = colors;
        // Marks the gauge dirty but asks for no redraw. Several settings, such as colours and then
        // cap size, can thus be changed in a row and followed by a single redraw, which the caller
        // must request.
        SetDirty(TRUE, FALSE);
    }
    const CQVTPCircularGaugeColors& GetColors() const { return m_Colors; }
    void SetCapSize(double dblSize)
    {
        // Stored without a range check, so GetCapSize returns exactly what was passed.
        m_CapSize = dblSize;
        SetDirty(TRUE, FALSE);
    }
    double GetCapSize() const { return m_CapSize; }
    // Tests only whether an image exists; it does not consult the dirty state.
    BOOL HasCachedImage() const { return !m_ImageCache.IsNull(); }

    // ---- sub-gauges ------------------------------------------------------------------------
    void AddSubGauge(CQVTPGaugeImpl* pGauge, int nPos, const CQVTPSize& size = CQVTPSize(),
                     const CQVTPPoint& ptOffset = CQVTPPoint(), BOOL bAutoDestroy = TRUE);
    void RemoveAllSubGauges();
    int GetSubGaugesCount() const { return (int)m_arSubGauges.GetSize(); }
    CQVTPGaugeImpl* GetSubGauge(int nIndex) const
    {
        // With two sub-gauges, indices 0 and 1 give a pointer, while -1 and 2 give NULL. The check
        // comes first because CArray does not accept an index outside its range.
        return nIndex >= 0 && nIndex < m_arSubGauges.GetSize() ? m_arSubGauges[nIndex] : NULL;
    }
    void PositionSubGauge(CQVTPGraphicsManager* pGM, CQVTPGaugeImpl* pGauge, const CQVTPSize& size);
    // Where PositionSubGauge puts a sub-gauge of the given size while this gauge stands at
    // rectParent; it moves nothing.
    CQVTPRect CalcSubGaugeRect(const CQVTPRect& rectParent, const CQVTPGaugeImpl* pGauge, const CQVTPSize& size) const;

    // Capability bits of the graphics manager read by the drawing.
    enum { CAP_SHADOWS = 0x01, CAP_INNER_RING = 0x08 };

    // These flags are plain public fields. Assigning one does not mark the gauge dirty the way
    // SetColors does, so call SetDirty after changing them.
    BOOL m_bShapeByTicksArea;
    BOOL m_bLabelsOutside;
    BOOL m_bScaleOutsideFace;
    // Renders the static part once into an image (off for sub-gauges).
    BOOL m_bCacheImage;

protected:
    // The ends are given as scale values rather than angles, so nScale is needed to place them on
    // the arc. Separate start and finish widths let a band taper: 5 and 15 would make it widen
    // along its length.
    BOOL CreateRangeShape(const CQVTPPoint& ptCenter, double dblRadius, CQVTPComplexGeometry& shape,
                          double dblStartValue, double dblFinishValue, double dblStartWidth,
                          double dblFinishWidth, double dblOffsetFromFrame, int nScale);
    BOOL CreateShapeArea(const CQVTPPoint& ptCenter, double dblRadius, CQVTPComplexGeometry& shape, BOOL bInner);
    // The largest square centred in a rectangle.
    static CQVTPRect CenteredSquare(const CQVTPRect& rect);
    // The face rectangle, centre and radius are parameters, so the same drawing can target the
    // cached image or, when m_bCacheImage is off, the given graphics manager directly.
    void DrawStatic(CQVTPGraphicsManager* pGM, const CQVTPRect& rectFace, const CQVTPPoint& ptCenter, double R0);
    // An outline, plus the width-1 line one unit inside that GDI needs at ratio 1.
    void DrawOutlinedEllipse(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPBrush& brOutline,
                             double dblWidth);

    double m_CapSize;
    double m_dblLabelArea;
    CQVTPImage m_ImageCache;
    CQVTPCircularGaugeColors m_Colors;
    CQVTPTextFormat m_textFormat;
    int m_nLabelIndex;
    CQVTPComplexGeometry m_shapeOuter;
    CQVTPComplexGeometry m_shapeInner;
    // Holds raw pointers: removing an entry from the array does not delete the sub-gauge, so
    // destruction has to be done explicitly.
    CArray<CQVTPGaugeImpl*, CQVTPGaugeImpl*> m_arSubGauges;
    BOOL m_bInSetValue;
};

#endif  // VORNA_TOOLKIT_QVTPCIRCULARGAUGE_H
