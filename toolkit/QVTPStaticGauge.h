// Static gauges show a state rather than a scale: the frame and the colour indicator here.
// The base adds back brushes, opacity, the drawing pass they draw in, a blink timer and a
// click posted to the host window (QVTM_ON_GAUGE_CLICK).
#pragma once

#include "QVTPGaugeImpl.h"

class CQVTPStaticGaugeImpl : public CQVTPGaugeImpl
{
    DECLARE_DYNAMIC(CQVTPStaticGaugeImpl)
public:
    explicit CQVTPStaticGaugeImpl(CQVTPVisualContainer* pContainer = NULL);

    CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    BOOL OnMouseDown(int nButton, const CQVTPPoint& pt) override;
    void OnMouseUp(int nButton, const CQVTPPoint& pt) override;
    void OnMouseMove(const CQVTPPoint& pt) override;
    BOOL OnSetMouseCursor(const CQVTPPoint& pt) override;
    void OnCancelMode() override;
    // A blink tick: the blink state flips and the timer keeps running.
    BOOL OnTimerEvent(UINT uiTimerID) override;

    virtual void FireClickEvent(const CQVTPPoint& pt);
    virtual void SetOpacity(double dblOpacity, BOOL bRedraw = FALSE);

    void SetBackBrush(const CQVTPBrush& br)
    {
        m_brFill = br;
        SetDirty(TRUE, FALSE);
    }
    void SetBackOutlineBrush(const CQVTPBrush& br)
    {
        m_brOutline = br;
        SetDirty(TRUE, FALSE);
    }
    void SetDrawFlags(DWORD dwFlags, BOOL bRedraw = FALSE);
    DWORD GetDrawFlags() const { return m_DefaultDrawFlags; }
    // Nothing when a blink timer runs or the interval is 0.
    void StartBlinking(int nInterval);
    BOOL IsBlinkOn() const { return m_bOff; }
    BOOL IsPressed() const { return m_bIsPressed; }
    double GetOpacity() const { return m_dblOpacity; }
    UINT GetBlinkTimer() const { return GetData(0) != NULL ? GetData(0)->m_nAnimTimerID : 0; }
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager*, CQVTPGaugeImpl*) override
    {
        return size = CQVTPSize();
    }

protected:
    // Whether a pass asks for what this object draws.
    BOOL DrawsInPass(DWORD dwFlags) const { return (m_DefaultDrawFlags & dwFlags) != 0; }

    int m_nBlinkInterval;
    BOOL m_bOff;
    BOOL m_bIsPressed;
    double m_dblOpacity;
    CQVTPBrush m_brFill;
    CQVTPBrush m_brOutline;
    DWORD m_DefaultDrawFlags;
};

class CQVTPStaticFrameImpl : public CQVTPStaticGaugeImpl
{
    DECLARE_DYNCREATE(CQVTPStaticFrameImpl)
public:
    explicit CQVTPStaticFrameImpl(CQVTPVisualContainer* pContainer = NULL);

    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager*, CQVTPGaugeImpl*) override
    {
        return size = CQVTPSize(100.0, 100.0);
    }

    void SetStrokeStyle(const CQVTPStrokeStyle& style, BOOL bRedraw = FALSE);
    void SetFrameWidth(double dblWidth, BOOL bRedraw = FALSE);
    void SetCornerRadius(double dblRadius, BOOL bRedraw = FALSE);

protected:
    CQVTPStrokeStyle m_strokeStyle;
    double m_dblFrameWidth;
    double m_dblCornerRadius;
};

class CQVTPColorIndicatorColors
{
public:
    CQVTPColorIndicatorColors();
    CQVTPColorIndicatorColors(const CQVTPColorIndicatorColors& src) { CopyFrom(src); }
    CQVTPColorIndicatorColors& operator=(const CQVTPColorIndicatorColors& src)
    {
        CopyFrom(src);
        return *this;
    }
    void CopyFrom(const CQVTPColorIndicatorColors& src)
    {
        m_brFill = src.m_brFill;
        m_brOutline = src.m_brOutline;
    }

    CQVTPBrush m_brFill;
    CQVTPBrush m_brOutline;
};

class CQVTPColorIndicatorImpl : public CQVTPStaticGaugeImpl
{
    DECLARE_DYNCREATE(CQVTPColorIndicatorImpl)
public:
    enum { SHAPE_ELLIPSE = 0, SHAPE_RECT = 1 };

    explicit CQVTPColorIndicatorImpl(CQVTPVisualContainer* pContainer = NULL);

    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager*, CQVTPGaugeImpl*) override
    {
        return size = CQVTPSize(15.0 * m_sizeScaleRatio.cx, 15.0 * m_sizeScaleRatio.cy);
    }
    void SetOpacity(double dblOpacity, BOOL bRedraw = FALSE) override;

    void SetColors(const CQVTPColorIndicatorColors& colors);
    const CQVTPColorIndicatorColors& GetColors() const { return m_Colors; }
    const CQVTPColorIndicatorColors& GetLightColors() const { return m_ColorsLight; }
    void RebuildLightColors();
    void SetShape(int nShape) { m_Shape = nShape; SetDirty(TRUE, FALSE); }
    int GetShape() const { return m_Shape; }
    void SetStretched(BOOL bSet) { m_bStretched = bSet; SetDirty(TRUE, FALSE); }
    BOOL IsStretched() const { return m_bStretched; }

protected:
    CQVTPColorIndicatorColors m_Colors;
    CQVTPColorIndicatorColors m_ColorsLight;
    int m_Shape;
    BOOL m_bStretched;
};
