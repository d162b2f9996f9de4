// The on/off switch: a track with a thumb at one end when off and at the other when on, an
// optional state label in the free part of the track, six looks, optional images, keyboard
// and screen-reader toggling and a dashed focus frame. CQVTPSwitchCtrl is a window that
// hosts one switch and fills its client area with it.
#ifndef VORNA_TOOLKIT_QVTPSWITCH_H
#define VORNA_TOOLKIT_QVTPSWITCH_H

#include "QVTPStaticGauge.h"
#include "QVTPVisualContainerCtrl.h"

class CQVTPSwitchColors
{
public:
    CQVTPSwitchColors();
    CQVTPSwitchColors(const CQVTPSwitchColors& src) { CopyFrom(src); }
    CQVTPSwitchColors& operator=(const CQVTPSwitchColors& src)
    {
        CopyFrom(src);
        return *this;
    }
    void CopyFrom(const CQVTPSwitchColors& src);

    CQVTPBrush m_brFillOutline;  // track outline
    CQVTPBrush m_brFill;         // track fill
    CQVTPBrush m_brThumbOutline;
    CQVTPBrush m_brThumb;
    CQVTPBrush m_brFillOn;       // the state's fill while on
    CQVTPBrush m_brFillOff;      // ... and while off
    CQVTPBrush m_brLabelOn;
    CQVTPBrush m_brLabelOff;
    CQVTPBrush m_brFocus;
};

class CQVTPSwitchImpl : public CQVTPStaticGaugeImpl
{
    DECLARE_DYNCREATE(CQVTPSwitchImpl)
public:
    // Looks: 0 track with an inner fill, 1 inset plain track, 2 and 3 rounded, 4 and 5 pill
    // tracks with round thumbs as long as the track is thick.
    enum { STYLE_FIRST = 0, STYLE_LAST = 5 };

    explicit CQVTPSwitchImpl(CQVTPVisualContainer* pContainer = NULL);

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    BOOL OnKeyboardDown(UINT nChar, BOOL bShift, BOOL bCtrl) override;
    void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld) override;
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM, CQVTPGaugeImpl* pParent) override;
    // A click toggles an interactive switch before it is reported.
    void FireClickEvent(const CQVTPPoint& pt) override;

    virtual void OnDrawTrack(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, double dblInset, double dblThumb);
    virtual void OnDrawLabel(CQVTPGraphicsManager* pGM, const CQVTPRect& rect);
    virtual void OnDrawThumb(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, double dblRadius);

    void SetColors(const CQVTPSwitchColors& colors, BOOL bRedraw = FALSE);
    const CQVTPSwitchColors& GetColors() const { return m_Colors; }
    void SetTextFormat(const CQVTPTextFormat& tf, BOOL bRedraw = FALSE);
    const CQVTPTextFormat& GetTextFormat() const { return m_textFormat; }
    void SetOn(BOOL bOn, BOOL bRedraw = FALSE);
    BOOL IsOn() const { return m_bOn; }
    // Styles outside 0..5 draw the plain rounded track of radius 0.
    void SetStyle(int nStyle, BOOL bRedraw = FALSE);
    int GetStyle() const { return m_nStyle; }
    void SetDrawLabel(BOOL bSet, BOOL bRedraw = FALSE);
    BOOL IsDrawLabel() const { return m_bDrawLabel; }
    void SetLabels(const CString& strOn, const CString& strOff, BOOL bRedraw = FALSE);
    const CString& GetLabelOn() const { return m_strLabelOn; }
    const CString& GetLabelOff() const { return m_strLabelOff; }
    void SetShowFocus(BOOL bSet, BOOL bRedraw = FALSE);
    BOOL IsShowFocus() const { return m_bShowFocus; }
    void SetImages(const CQVTPImage& imageOn, const CQVTPImage& imageOff, const CQVTPImage& imageThumb,
                   BOOL bRedraw = FALSE);
    void SetStretchImages(BOOL bSet, BOOL bRedraw = FALSE);
    BOOL IsStretchImages() const { return m_bStretchImages; }
    void SetHideThumb(BOOL bWhenOn, BOOL bWhenOff, BOOL bRedraw = FALSE);
    // Whether the owner is a focused switch window, and the frame is wanted.
    BOOL IsFocusFrameShown() const;

protected:
    // Where the parts go in a rectangle: the track (after the focus inset and the shrinking
    // to an unstretched image), the thumb, the label's room, the inset m and the thumb's
    // length t.
    struct Layout
    {
        CQVTPRect rectTrack;
        CQVTPRect rectThumb;
        CQVTPRect rectLabel;
        double dblInset;
        double dblThumb;
        BOOL bVertical;
    };
    Layout CalcLayout(const CQVTPRect& rect, CQVTPGraphicsManager* pGM);
    void Toggle();
    // Draws an image of the switch in rect by the stretch rule.
    void DrawImageInRect(CQVTPGraphicsManager* pGM, const CQVTPImage& image, const CQVTPRect& rect);
    HRESULT ReturnText(const CString& str, BSTR* psz) const;

    CQVTPSwitchColors m_Colors;
    BOOL m_bOn;
    int m_nStyle;
    BOOL m_bDrawLabel;
    BOOL m_bShowFocus;
    CString m_strLabelOn;
    CString m_strLabelOff;
    CQVTPTextFormat m_textFormat;
    CQVTPStrokeStyle m_strokeStyleFocus;
    BOOL m_bStretchImages;
    CQVTPImage m_ImageOn;
    CQVTPImage m_ImageOff;
    BOOL m_bHideThumbOn;
    BOOL m_bHideThumbOff;
    CQVTPImage m_ImageThumb;
};

// A window that hosts one switch over its whole client area (the host's sizing keeps the
// switch's rectangle on it): it forwards the mouse and keys to it and answers screen
// readers for it. The switch draws its focus frame while this window has the focus.
class CQVTPSwitchCtrl : public CQVTPBaseVisualCtrl
{
    DECLARE_DYNAMIC(CQVTPSwitchCtrl)
public:
    CQVTPSwitchCtrl();
    ~CQVTPSwitchCtrl() override;

    CQVTPSwitchImpl* GetSwitch() { return &m_Switch; }

    void SetupVisualObject() override;
    CQVTPRect GetVisualRect() override { return m_Switch.GetRect(); }
    void SetVisualRect(const CQVTPRect& rect, BOOL bRedraw) override { m_Switch.SetRect(rect, bRedraw); }
    BOOL IsDirty() override { return m_Switch.IsDirty(); }
    void SetDirty(BOOL bSet) override { m_Switch.SetDirty(bSet); }
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip) override;
    // A lone switch offers no picture export.
    BOOL CopyToClipboard() override { return FALSE; }
    BOOL ExportToFile(const CString&) override { return FALSE; }
    BOOL OnMouseDown(int nButton, const CQVTPPoint& pt) override;
    void OnMouseUp(int nButton, const CQVTPPoint& pt) override;
    BOOL OnMouseDblClick(int nButton, const CQVTPPoint& pt) override;
    void OnMouseMove(const CQVTPPoint& pt) override { m_Switch.OnMouseMove(pt); }
    void OnMouseLeave() override { m_Switch.OnMouseLeave(); }
    BOOL OnMouseWheel(const CQVTPPoint&, short) override { return FALSE; }
    void OnCancelMode() override { m_Switch.OnCancelMode(); }
    BOOL OnSetMouseCursor(const CQVTPPoint& pt) override;
    UINT GetAutoRepeatID() override { return 0; }
    CQVTPRect GetAutoRepeatRect() override { return CQVTPRect(); }
    void OnAutoRepeat(UINT, const CQVTPPoint&) override {}
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnKeyboardUp(UINT, UINT, UINT) override { return FALSE; }
    BOOL OnGestureZoom(const CQVTPPoint&, double) override { return FALSE; }
    BOOL OnGesturePan(const CQVTPPoint&, const CQVTPPoint&, CQVTPSize&) override { return FALSE; }
    BOOL OnGestureRotate(const CQVTPPoint&, double) override { return FALSE; }
    BOOL OnGestureTwoFingerTap(const CQVTPPoint&) override { return FALSE; }
    BOOL OnGesturePressAndTap(const CQVTPPoint&, long) override { return FALSE; }
    BOOL GetGestureConfig(CQVTPGestureConfig*) override { return FALSE; }
    BOOL OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr) override
    {
        return m_Switch.OnGetToolTip(pt, strToolTip, strDescr);
    }
    CObject* GetVisualObject() override { return &m_Switch; }

    using CQVTPBaseVisualCtrl::OnGestureZoom;
    using CQVTPBaseVisualCtrl::OnGesturePan;
    using CQVTPBaseVisualCtrl::OnGestureRotate;
    using CQVTPBaseVisualCtrl::OnGestureTwoFingerTap;
    using CQVTPBaseVisualCtrl::OnGesturePressAndTap;

protected:
    CQVTPSwitchImpl m_Switch;
};

#endif  // VORNA_TOOLKIT_QVTPSWITCH_H
