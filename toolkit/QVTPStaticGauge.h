// Static gauges show a state rather than a scale: the frame, the colour indicator and the
// image and text indicators here (the switch has its own header).
// The base adds back brushes, opacity, the drawing pass they draw in, a blink timer and a
// click posted to the host window (QVTM_ON_GAUGE_CLICK).
#ifndef VORNA_TOOLKIT_QVTPSTATICGAUGE_H
#define VORNA_TOOLKIT_QVTPSTATICGAUGE_H

#include "QVTPGaugeImpl.h"

#include <memory>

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
    const CQVTPBrush& GetBackBrush() const { return m_brFill; }
    const CQVTPBrush& GetBackOutlineBrush() const { return m_brOutline; }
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
    const CQVTPStrokeStyle& GetStrokeStyle() const { return m_strokeStyle; }
    double GetFrameWidth() const { return m_dblFrameWidth; }
    double GetCornerRadius() const { return m_dblCornerRadius; }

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
    // The colours made lighter, shown while the blink state is on.
    const CQVTPColorIndicatorColors& GetLightColors() const;
    // The light colours follow the colours again (they are made when next asked for).
    void RebuildLightColors();
    void SetShape(int nShape) { m_Shape = nShape; SetDirty(TRUE, FALSE); }
    int GetShape() const { return m_Shape; }
    void SetStretched(BOOL bSet) { m_bStretched = bSet; SetDirty(TRUE, FALSE); }
    BOOL IsStretched() const { return m_bStretched; }

protected:
    CQVTPColorIndicatorColors m_Colors;
    // Made on the first blink or query only: a lamp that never blinks does not carry them.
    mutable std::unique_ptr<CQVTPColorIndicatorColors> m_pColorsLight;
    int m_Shape;
    BOOL m_bStretched;
};

// One picture, aligned or stretched in the rectangle; hidden while the blink state is on.
class CQVTPImageGaugeImpl : public CQVTPStaticGaugeImpl
{
    DECLARE_DYNCREATE(CQVTPImageGaugeImpl)
public:
    // Alignments per direction: leading, centre, trailing, stretch.
    enum { ALIGN_NEAR = 0, ALIGN_CENTER = 1, ALIGN_FAR = 2, ALIGN_STRETCH = 3 };

    explicit CQVTPImageGaugeImpl(UINT uiImageResID = 0, CQVTPVisualContainer* pContainer = NULL);

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    // The image's size at the scale ratio.
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM, CQVTPGaugeImpl*) override;

    void SetImage(UINT uiResID, BOOL bRedraw = FALSE);
    void SetImage(const CQVTPImage& image, BOOL bRedraw = FALSE);
    const CQVTPImage& GetImage() const { return m_Image; }
    // Lock aspect ratio: when only one direction stretches, the other follows its factor.
    void SetImageAlign(int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio = TRUE, BOOL bRedraw = FALSE);
    int GetHorzAlign() const { return m_nHorzAlign; }
    int GetVertAlign() const { return m_nVertAlign; }
    BOOL IsAspectRatioLocked() const { return m_bLockAspectRatio; }

protected:
    CQVTPImage m_Image;
    int m_nVertAlign;
    int m_nHorzAlign;
    BOOL m_bLockAspectRatio;
};

// One line of text centred in the rectangle; drawn with a lighter brush while the blink
// state is on. A text brush of no colour draws nothing until a brush is given.
class CQVTPTextGaugeImpl : public CQVTPStaticGaugeImpl
{
    DECLARE_DYNCREATE(CQVTPTextGaugeImpl)
public:
    CQVTPTextGaugeImpl(LPCTSTR lpszText = NULL, const CQVTPColor& color = CQVTPColor(0, 0, 0, 1),
                       CQVTPVisualContainer* pContainer = NULL);

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld) override;
    // The text's size in the text format (not scaled).
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM, CQVTPGaugeImpl*) override;

    void Init(LPCTSTR lpszText, const CQVTPColor& color, BOOL bRedraw = FALSE);
    void SetText(const CString& strText, const CQVTPBrush& brText, BOOL bRedraw = FALSE);
    void SetTextBrush(const CQVTPBrush& brText);
    void SetTextFormat(const CQVTPTextFormat& tf);
    const CString& GetText() const { return m_strText; }
    const CQVTPBrush& GetTextBrush() const { return m_brText; }
    const CQVTPBrush& GetBlinkBrush() const { return m_brTextLight; }
    const CQVTPTextFormat& GetTextFormat() const { return m_textFormat; }

protected:
    // A non-empty brush (or any, when forced) becomes the text brush and, lightened, the
    // blink brush; the text format is made on first need.
    void ApplyTextBrush(const CQVTPBrush& br, BOOL bForce);

    CString m_strText;
    CQVTPBrush m_brText;
    CQVTPBrush m_brTextLight;
    CQVTPTextFormat m_textFormat;
};

#endif  // VORNA_TOOLKIT_QVTPSTATICGAUGE_H
