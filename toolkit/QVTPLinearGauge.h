// The linear gauge: scales along a horizontal or vertical axis, range bands beside it and
// pointers sliding along it. The static part is rendered once into an image; values only
// redraw the pointers.
#ifndef VORNA_TOOLKIT_QVTPLINEARGAUGE_H
#define VORNA_TOOLKIT_QVTPLINEARGAUGE_H

#include "QVTPGaugeImpl.h"

// Describes a pointer's look and declares the gauge that shows it. A pointer holds style, size,
// width and position, and AddPointer hands it to the gauge together with a scale index.
// ValueToPoint leads from a value on a scale to a place in the gauge, and GetValueFromPoint leads
// back. The inline setters for orientation and colours store the new setting and then mark the
// gauge dirty without asking for a redraw, so the caller decides when the change is shown.
class CQVTPLinearGaugePointer : public CQVTPGaugeDataObject
{
    DECLARE_DYNCREATE(CQVTPLinearGaugePointer)
public:
    // Styles.
    enum { TRIANGLE = 0, RECT = 1, CIRCLE = 2, DIAMOND = 3, TRIANGLE_INV = 4 };

    // Every parameter has a default because dynamic creation needs a constructor without
    // arguments. The constructor is not explicit, so a bare number converts to a pointer:
    // AddPointer(2, 1) passes one of style 2 (CIRCLE) for scale 1, and the 1 is not its size.
    CQVTPLinearGaugePointer(int nStyle = TRIANGLE, double dblSize = 0.0, double dblWidth = 0.0, int nPosition = 0);
    CQVTPLinearGaugePointer(const CQVTPBrush& brFill, const CQVTPBrush& brOutline, int nStyle = TRIANGLE,
                            double dblSize = 0.0, double dblWidth = 0.0, int nPosition = 0);

    void CopyFrom(const CQVTPVisualDataObject& src) override;

    double m_dblSize;
    double m_dblWidth;
    int m_nStyle;
    int m_nPosition;
};

// The ten fallback brushes of a linear gauge.
class CQVTPLinearGaugeColors
{
public:
    // SetTheme runs in the constructor, so a default object starts with the brushes of theme 0.
    // Being explicit, it keeps a theme number from being passed silently where colours are
    // expected.
    explicit CQVTPLinearGaugeColors(int nTheme = 0) { SetTheme(nTheme); }
    // The brushes are default-constructed first and then filled by CopyFrom. A brush added to this
    // class must be added there too, or copies will keep the default one.
    CQVTPLinearGaugeColors(const CQVTPLinearGaugeColors& src) { CopyFrom(src); }
    CQVTPLinearGaugeColors& operator=(const CQVTPLinearGaugeColors& src)
    {
        CopyFrom(src);
        return *this;
    }
    void CopyFrom(const CQVTPLinearGaugeColors& src);
    void SetTheme(int nTheme);

    CQVTPBrush m_brPointerFill;
    CQVTPBrush m_brPointerOutline;
    CQVTPBrush m_brScaleFill;
    CQVTPBrush m_brScaleOutline;
    CQVTPBrush m_brText;
    CQVTPBrush m_brFrame;
    CQVTPBrush m_brFrameOutline;
    CQVTPBrush m_brFill;
    CQVTPBrush m_brTickMarkFill;
    CQVTPBrush m_brTickMarkOutline;
};

class CQVTPLinearGaugeImpl : public CQVTPGaugeImpl
{
    DECLARE_DYNCREATE(CQVTPLinearGaugeImpl)
public:
    explicit CQVTPLinearGaugeImpl(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPLinearGaugeImpl() override {}

    // ---- base slots ------------------------------------------------------------------------
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    // Default arguments follow the static type of the call, so an override should repeat these
    // values or calls through a base pointer will behave differently.
    BOOL SetValue(double dblVal, int nIndex = 0, UINT uiAnimationTime = 100, BOOL bRedraw = FALSE) override;
    // The inline setters reach this virtual with TRUE, FALSE after storing their value, so an
    // override already sees the new setting.
    void SetDirty(BOOL bSet = TRUE, BOOL bRedraw = FALSE) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    BOOL OnSetMouseCursor(const CQVTPPoint& pt) override;
    void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld) override;
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM,
                                     CQVTPGaugeImpl* pParentGauge) override;
    BOOL GetValueFromPoint(const CQVTPPoint& pt, double& dblValue, int nScale, BOOL bCheckInside) override;

    // ---- own slots -------------------------------------------------------------------------
    virtual void OnDrawScale(CQVTPGraphicsManager* pGM, int nScale);
    virtual void OnDrawPointer(CQVTPGraphicsManager* pGM, const CQVTPPointsArray& arPoints,
                               const CQVTPPointsArray& arShadowPoints, int nIndex);
    virtual void OnDrawTickMark(CQVTPGraphicsManager* pGM, const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo,
                                int nStyle, BOOL bMajor, double dblVal, int nScale, const CQVTPBrush& brFillIn,
                                const CQVTPBrush& brOutlineIn);

    // ---- operations ------------------------------------------------------------------------
    int AddScale();
    int AddPointer(const CQVTPLinearGaugePointer& pointer, int nScale = 0, BOOL bRedraw = FALSE);
    // The old value is not compared, so setting the same orientation again still marks the gauge
    // dirty.
    void SetVerticalOrientation(BOOL bVertical)
    {
        m_bIsVertical = bVertical;
        SetDirty(TRUE, FALSE);
    }
    BOOL IsVerticalOrientation() const { return m_bIsVertical; }
    void SetTextFormat(const CQVTPTextFormat& tf);
    const CQVTPTextFormat& GetTextFormat() const { return m_textFormat; }
    // The gauge keeps its own copy; later changes to the caller's object have no effect until it
    // is set again.
    void SetColors(const CQVTPLinearGaugeColors& colors)
    {
        m_Colors = colors;
        SetDirty(TRUE, FALSE);
    }
    const CQVTPLinearGaugeColors& GetColors() const { return m_Colors; }
    // Tells whether an image exists now, not whether caching is wanted: m_bCacheImage can be on
    // while this is still FALSE.
    BOOL HasCachedImage() const { return !m_ImageCache.IsNull(); }

    BOOL ValueToPoint(int nScale, double dblValue, CQVTPPoint& pt) const;
    void GetPointerPoints(CQVTPPointsArray& arPoints, int nPointerIndex, BOOL bShadow = FALSE);
    BOOL CreateRangeShape(CQVTPRect& rect, CQVTPPointsArray& arPolygon, double dblStartValue, double dblFinishValue,
                          double dblStartWidth, double dblFinishWidth, double dblOffset, int nScale) const;
    // The largest label width and height over all scales, at least 5 x 5.
    CQVTPSize CalcMaxLabelSize(CQVTPGraphicsManager* pGM);
    // Returns the stored size without measuring anything; CalcMaxLabelSize is the one that takes a
    // graphics manager to measure with.
    const CQVTPSize& GetMaxLabelSize() const { return m_sizeMaxLabel; }

    // Renders the static part once into an image.
    BOOL m_bCacheImage;

    // Separate bits that can be combined: 0x01 | 0x08 gives 0x09, so test each with a mask rather
    // than by equality.
    enum { CAP_SHADOWS = 0x01, CAP_INNER_RING = 0x08 };

protected:
    // The tick values of a scale with their major flags, in the order they are drawn.
    void WalkTicks(const CQVTPGaugeScaleObject& scale, CArray<double, double>& arValues,
                   CArray<BOOL, BOOL>& arMajor) const;

    // Code in derived classes that changes this directly must call SetDirty as well, as
    // SetVerticalOrientation does.
    BOOL m_bIsVertical;
    CQVTPImage m_ImageCache;
    CQVTPLinearGaugeColors m_Colors;
    CQVTPTextFormat m_textFormat;
    BOOL m_bInSetValue;
    CQVTPSize m_sizeMaxLabel;
    double m_dblMaxRangeSize;
};

#endif  // VORNA_TOOLKIT_QVTPLINEARGAUGE_H
