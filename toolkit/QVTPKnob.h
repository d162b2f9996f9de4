// The knob: a small circular face turned by one pointer, with its ticks and labels around
// the face, label cells from an image strip, and rotate gestures that turn the value.
#ifndef VORNA_TOOLKIT_QVTPKNOB_H
#define VORNA_TOOLKIT_QVTPKNOB_H

#include "QVTPCircularGauge.h"

class CQVTPKnobPointer : public CQVTPGaugeDataObject
{
    DECLARE_DYNCREATE(CQVTPKnobPointer)
public:
    enum { DOT = 0, BAR = 1, POINTED_BAR = 2 };

    CQVTPKnobPointer(int nStyle = DOT, double dblOffsetFromCenter = 0.0, double dblWidth = 0.0);
    CQVTPKnobPointer(const CQVTPBrush& brFill, const CQVTPBrush& brOutline, int nStyle = DOT,
                     double dblOffsetFromCenter = 0.0, double dblWidth = 0.0);

    void CopyFrom(const CQVTPVisualDataObject& src) override;
    BOOL IsCircle() const override { return m_nStyle == DOT; }

    double m_dblOffsetFromCenter;
    double m_dblWidth;
    int m_nStyle;
};

class CQVTPKnob : public CQVTPCircularGaugeImpl
{
    DECLARE_DYNCREATE(CQVTPKnob)
public:
    explicit CQVTPKnob(CQVTPVisualContainer* pContainer = NULL);

    CQVTPSize GetDefaultSize() override { return CQVTPSize(20.0, 20.0); }
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    BOOL GetGestureConfig(CQVTPGestureConfig& config) override;
    BOOL OnGestureRotate(const CQVTPPoint& ptCenter, double dblAngle) override;
    CQVTPSize GetTickMarkTextLabelSize(CQVTPSize& size, CQVTPGraphicsManager* pGM, const CString& strLabel,
                                       const CQVTPTextFormat& tf) override;
    void OnDrawTickMarkTextLabel(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, const CQVTPRect& rectText,
                                 const CString& strLabel, double dblVal, int nScale, const CQVTPBrush& br) override;
    void GetPointerPoints(double dblRadius, CQVTPPointsArray& arPoints, int nPointerIndex,
                          BOOL bShadow = FALSE) override;

    // Replaces pointer 0, keeping its value; its animation is stopped first.
    void SetPointer(const CQVTPKnobPointer& pointer, BOOL bRedraw = FALSE);
    void SetColorTheme(int nTheme);
    // The value of scale 0 at an angle (degrees); FALSE outside the scale's angular range.
    BOOL AngleToValue(double dblAngle, double& dblValue) const;

    // Label cells: one per labelled tick, side by side in the strip; a cell width of 0 means
    // text labels.
    CQVTPImage m_ImageStrip;
    double m_dblCellWidth;
    double m_dblCellHeight;
    double m_dblHorzMargin;
    double m_dblVertMargin;
};

#endif  // VORNA_TOOLKIT_QVTPKNOB_H
