// Gauges: the common base of dials, linear gauges and indicators. A gauge is a visual
// object with scales (value range, step, ticks, labels), coloured ranges along them and
// pointers (its data objects, each bound to one scale). The base checks values against
// their scale, tracks pointer 0 with the mouse and the keyboard and reports the tracking
// to the host window's owner; derived gauges draw.
#ifndef VORNA_TOOLKIT_QVTPGAUGEIMPL_H
#define VORNA_TOOLKIT_QVTPGAUGEIMPL_H

#include "QVTPBaseVisualObject.h"
#include "QVTPGraphicsGeometry.h"

#include <algorithm>
#include <memory>

class CQVTPGaugeImpl;

// One scale of a gauge.
class CQVTPGaugeScaleObject : public CObject
{
    DECLARE_DYNCREATE(CQVTPGaugeScaleObject)
public:
    CQVTPGaugeScaleObject();
    virtual ~CQVTPGaugeScaleObject() {}

    virtual CQVTPGaugeScaleObject* CreateCopy() const;
    virtual void CopyFrom(const CQVTPGaugeScaleObject& src);
    virtual void ResetCache() { m_shape.Clear(); }

    double m_dblStart;
    double m_dblFinish;
    double m_dblStep;
    double m_dblOffsetFromFrame;
    CString m_strLabelFormat;
    double m_dblMinorTickMarkSize;
    double m_dblMajorTickMarkSize;
    double m_dblMajorTickMarkStep;
    CQVTPBrush m_brFill;
    CQVTPBrush m_brOutline;
    CQVTPBrush m_brText;
    CQVTPBrush m_brTickMarkMajor;
    CQVTPBrush m_brTickMarkMinor;
    CQVTPBrush m_brTickMarkMajorOutline;
    CQVTPBrush m_brTickMarkMinorOutline;
    CQVTPComplexGeometry m_shape;
    int m_nMinorTickMarkStyle;
    int m_nMajorTickMarkStyle;
    int m_nMinorTickMarkPosition;
    CQVTPGaugeImpl* m_pOwner;
};

typedef CArray<CQVTPGaugeScaleObject*, CQVTPGaugeScaleObject*> CQVTPGaugeScaleArray;

// A value band along a scale; it may also recolour the ticks and labels inside it.
class CQVTPGaugeColoredRangeObject : public CObject
{
    DECLARE_DYNCREATE(CQVTPGaugeColoredRangeObject)
public:
    CQVTPGaugeColoredRangeObject();
    virtual ~CQVTPGaugeColoredRangeObject() {}

    virtual CQVTPGaugeColoredRangeObject* CreateCopy() const;
    virtual void CopyFrom(const CQVTPGaugeColoredRangeObject& src);

    BOOL Contains(double dblVal) const
    {
        return dblVal >= std::min(m_dblStartValue, m_dblFinishValue) &&
               dblVal <= std::max(m_dblStartValue, m_dblFinishValue);
    }

    int m_nScale;
    double m_dblStartValue;
    double m_dblFinishValue;
    CQVTPBrush m_brFill;
    CQVTPBrush m_brOutline;
    CQVTPBrush m_brTickMarkFill;
    CQVTPBrush m_brTickMarkOutline;
    CQVTPBrush m_brTextLabel;
    CQVTPComplexGeometry m_shape;
    double m_dblStartWidth;
    double m_dblFinishWidth;
    double m_dblOffsetFromFrame;
    CQVTPGaugeImpl* m_pOwner;
};

typedef CArray<CQVTPGaugeColoredRangeObject*, CQVTPGaugeColoredRangeObject*> CQVTPGaugeColoredRangeArray;

// A pointer: a value bound to one scale, with its own brushes (empty = the gauge's colours).
class CQVTPGaugeDataObject : public CQVTPVisualDataObject
{
    DECLARE_DYNCREATE(CQVTPGaugeDataObject)
public:
    CQVTPGaugeDataObject() : m_nScale(0) {}

    CQVTPVisualDataObject* CreateCopy() const override;
    void CopyFrom(const CQVTPVisualDataObject& src) override;
    // TRUE when the pointer is drawn as an ellipse from a centre and a radius point.
    virtual BOOL IsCircle() const { return FALSE; }

    int GetScale() const { return m_nScale; }
    void SetScale(int nScale) { m_nScale = nScale; }
    // The value the gauge draws: the shown value while an animation runs.
    double GetDrawnValue() const { return m_nAnimTimerID != 0 ? m_dblAnimatedValue : m_dblValue; }

    int m_nScale;
    CQVTPBrush m_brFill;
    CQVTPBrush m_brOutline;
};

// The record the tracking messages point to; it lives on the sender's stack during the call.
struct CQVTPGaugeTrackData
{
    UINT m_nMessage;
    CQVTPPoint m_pt;
    double m_dblValue;
    int m_nPointer;
    CQVTPGaugeImpl* m_pGauge;
};

class CQVTPGaugeImpl : public CQVTPBaseVisualObject
{
    DECLARE_DYNAMIC(CQVTPGaugeImpl)
public:
    // Flags of FindColoredRange.
    enum { RANGE_WITH_TEXT = 1, RANGE_WITH_TICKS = 2 };
    // The most ticks one scale lays out; finer steps are cut off there.
    enum { MAX_TICKS_PER_SCALE = 10000 };
    // The longest tick label; a value whose text in the label format is longer is written
    // in its shortest form ("%g"). Widths and precisions of label formats are bounded too.
    enum { MAX_LABEL_LENGTH = 32, MAX_LABEL_WIDTH = 32, MAX_LABEL_PRECISION = 17 };

    explicit CQVTPGaugeImpl(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPGaugeImpl() override;

    // ---- base slots ------------------------------------------------------------------------
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    BOOL SetValue(double dblVal, int nIndex = 0, UINT uiAnimationTime = 100, BOOL bRedraw = FALSE) override;
    CQVTPBaseVisualObject* CreateCopy() const override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    BOOL OnMouseDown(int nButton, const CQVTPPoint& pt) override;
    void OnMouseUp(int nButton, const CQVTPPoint& pt) override;
    void OnMouseMove(const CQVTPPoint& pt) override;
    void OnCancelMode() override;
    BOOL OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr) override;
    BOOL OnKeyboardDown(UINT nChar, BOOL bShift, BOOL bCtrl) override;
    BOOL IsCaptured() const override { return m_bIsInteractiveMode && m_nTrackingPointer >= 0; }
    double GetValueRange(int nIndex) override;

    // ---- own slots -------------------------------------------------------------------------
    virtual void SetRange(double dblStart, double dblFinish, int nScale = 0);
    virtual BOOL RemoveScale(int nIndex, BOOL bRedraw = FALSE);
    virtual CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM,
                                             CQVTPGaugeImpl* pParentGauge) = 0;
    virtual BOOL RepositionSubGauges(CQVTPGraphicsManager* /*pGM*/) { return FALSE; }
    virtual void GetTickMarkLabel(CString& strLabel, const CString& strFormat, double dblVal, int nScale);
    virtual CQVTPSize GetTickMarkTextLabelSize(CQVTPSize& size, CQVTPGraphicsManager* pGM, const CString& strLabel,
                                               const CQVTPTextFormat& tf);
    virtual void OnDrawTickMarkTextLabel(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf,
                                         const CQVTPRect& rectText, const CString& strLabel, double dblVal,
                                         int nScale, const CQVTPBrush& br);
    virtual BOOL GetValueFromPoint(const CQVTPPoint& /*pt*/, double& /*dblValue*/, int /*nScale*/,
                                   BOOL /*bCheckInside*/)
    {
        return FALSE;
    }

    // ---- scales, ranges, tracking ------------------------------------------------------------
    int AddColoredRange(double dblStartValue, double dblFinishValue, const CQVTPBrush& brFill,
                        const CQVTPBrush& brOutline = CQVTPBrush(), int nScale = 0, double dblStartWidth = 0.0,
                        double dblFinishWidth = 0.0, double dblOffsetFromFrame = 0.0,
                        const CQVTPBrush& brTextLabel = CQVTPBrush(),
                        const CQVTPBrush& brTickMarkOutline = CQVTPBrush(),
                        const CQVTPBrush& brTickMarkFill = CQVTPBrush(), BOOL bRedraw = FALSE);
    int AddColoredRange(CQVTPGaugeColoredRangeObject* pRange, BOOL bRedraw = FALSE);
    void RemoveAllColoredRanges(BOOL bRedraw = FALSE);
    void RemoveAllScales(BOOL bRedraw = FALSE);
    CQVTPGaugeColoredRangeObject* FindColoredRange(double dblVal, int nScale, DWORD dwFlags = 0) const;
    BOOL FireTrackEvent(UINT nMessage, double& dblValue, const CQVTPPoint& pt);
    void SetToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescr = NULL);
    CString GetToolTip() const;
    CString GetToolTipDescription() const;
    CQVTPGaugeScaleObject* GetScale(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_arScales.GetSize() ? m_arScales[nIndex] : NULL;
    }
    int GetScalesCount() const { return (int)m_arScales.GetSize(); }
    int GetColoredRangesCount() const { return (int)m_arRanges.GetSize(); }
    CQVTPGaugeColoredRangeObject* GetColoredRange(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_arRanges.GetSize() ? m_arRanges[nIndex] : NULL;
    }
    int GetTrackingPointer() const { return m_nTrackingPointer; }

    // Scale setters: the scale index comes last; nothing happens for a bad index.
    void SetStep(double dblStep, int nScale = 0);
    void SetTextLabelFormat(const CString& strFormat, int nScale = 0);
    void SetTickMarkSize(double dblSize, BOOL bMajor, int nScale = 0);
    void SetTickMarkStyle(int nStyle, BOOL bMajor, double dblSize = -1.0, int nScale = 0);
    void SetMajorTickMarkStep(double dblStep, int nScale = 0);
    void SetMinorTickMarkPosition(int nPosition, int nScale = 0);
    void SetScaleOffset(double dblOffset, int nScale = 0);
    void SetScaleFillBrush(const CQVTPBrush& br, int nScale = 0);
    void SetScaleOutlineBrush(const CQVTPBrush& br, int nScale = 0);
    void SetScaleTextBrush(const CQVTPBrush& br, int nScale = 0);
    void SetScaleTickMarkBrush(const CQVTPBrush& br, BOOL bMajor, int nScale = 0);
    void SetScaleTickMarkOutlineBrush(const CQVTPBrush& br, BOOL bMajor, int nScale = 0);

    // Scale getters: 0, -1, an empty string or an empty brush for a bad index.
    double GetStart(int nScale = 0) const;
    double GetFinish(int nScale = 0) const;
    double GetStep(int nScale = 0) const;
    double GetScaleOffset(int nScale = 0) const;
    double GetMajorTickMarkStep(int nScale = 0) const;
    double GetTickMarkSize(BOOL bMajor, int nScale = 0) const;
    int GetTickMarkStyle(BOOL bMajor, int nScale = 0) const;
    int GetMinorTickMarkPosition(int nScale = 0) const;
    CString GetTextLabelFormat(int nScale = 0) const;
    CQVTPBrush GetScaleFillBrush(int nScale = 0) const;
    CQVTPBrush GetScaleOutlineBrush(int nScale = 0) const;
    CQVTPBrush GetScaleTextBrush(int nScale = 0) const;
    CQVTPBrush GetScaleTickMarkBrush(BOOL bMajor, int nScale = 0) const;
    CQVTPBrush GetScaleTickMarkOutlineBrush(BOOL bMajor, int nScale = 0) const;

    // ---- for the drawing of derived gauges ----------------------------------------------------
    // Every n-th tick is major: the major tick step rounded, halves up. 0 (also for steps that
    // round to 0 without being 0) means only the first and the last tick are major.
    static int MajorTickEvery(double dblMajorTickStep);
    // The first tick, the last one and every n-th are major.
    static BOOL IsMajorTick(int nTick, BOOL bLast, double dblMajorTickStep);
    // The tick values of a scale: start + i x step from start towards finish while within
    // the scale, at most MAX_TICKS_PER_SCALE of them. A step of 0 or a scale with
    // start = finish has none. nRoom > 0 is the number of ticks the drawn scale has room
    // for: a finer walk keeps every k-th tick, so that no more than that remain and they
    // still span the scale.
    static void CalcTickValues(const CQVTPGaugeScaleObject& scale, CArray<double, double>& arValues, int nRoom = 0);
    // The ticks a scale of that length in pixels has room for: one every MIN_TICK_SPACING.
    static int TickRoom(double dblLength);
    enum { MIN_TICK_SPACING = 2 };
    // The pointer's scale index, -1 when the index names no pointer.
    int GetPointerScale(int nPointer) const;

    int m_nFrameSize;
    int m_nSubGaugePos;
    BOOL m_bIsSubGauge;
    CQVTPPoint m_ptSubGaugeOffset;

    // The brush of the pointers' shadow; made on first use, so that gauges without pointers
    // (lamps, frames, switches) do not carry one.
    CQVTPBrush& GetPointerShadowBrush();

protected:
    // Sends the accessibility value-change event after a value set by mouse or keyboard.
    void NotifyValueChanged();
    // Adds a scale owned by this gauge; its index.
    int AppendScale(CQVTPGaugeScaleObject* pScale);

    int m_nTrackingPointer;
    CQVTPGaugeScaleArray m_arScales;
    CQVTPGaugeColoredRangeArray m_arRanges;

private:
    // The tooltip's texts; made when a gauge is given one (most of a panel's gauges are not).
    struct CToolTipTexts
    {
        CString m_strToolTip;
        CString m_strDescription;
    };
    std::unique_ptr<CToolTipTexts> m_pToolTip;
    std::unique_ptr<CQVTPBrush> m_pPointerShadow;
};

#endif  // VORNA_TOOLKIT_QVTPGAUGEIMPL_H
