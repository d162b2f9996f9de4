// Thin themed subclasses of the native trackbar, progress bar and up-down control: the
// native controls keep their logic, these add hot and pressed tracking and paint through
// the current theme.
#ifndef VORNA_TOOLKIT_QVTPSLIDERCTRL_H
#define VORNA_TOOLKIT_QVTPSLIDERCTRL_H

#include <afxwin.h>
#include <afxcmn.h>

// Declares three MFC controls of one shape: a public OnDraw that takes the device context,
// handlers for erase, paint and print-client, and public flags for the state to draw. The slider
// and spin button keep hot and pressed flags beside their mouse handlers. The progress bar
// declares no mouse handlers and has a marquee step and a timer handler instead.
class CQVTPSliderCtrl : public CSliderCtrl
{
    DECLARE_DYNCREATE(CQVTPSliderCtrl)
public:
    // Dynamic creation builds the object through this constructor, so it must stay callable
    // without arguments.
    CQVTPSliderCtrl();
    virtual void OnDraw(CDC* pDC);

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    BOOL m_bDrawFocus;
    BOOL m_bIsThumbHighligted;
    BOOL m_bIsThumPressed;
    // Windows ends leave tracking once it has sent WM_MOUSELEAVE, so tracking has to be requested
    // again for the next hover.
    BOOL m_bTracked;

protected:
    // RDW_UPDATENOW paints before the call returns, so state flags must be set first or the old
    // look is drawn.
    void Redraw() { RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }
    CRect ThumbRect();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wp, LPARAM lp);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // Windows sends WM_CANCELMODE when, for example, a dialog opens during a press; the button-up
    // may then never reach this control.
    afx_msg void OnCancelMode();
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetAero(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};

class CQVTPProgressCtrl : public CProgressCtrl
{
    DECLARE_DYNCREATE(CQVTPProgressCtrl)
public:
    CQVTPProgressCtrl();
    // Not virtual, unlike OnDraw in the other two controls: calls made from this class do not
    // reach a redefinition in a derived class.
    void OnDraw(CDC* pDC);
    int GetMarqueePos() const { return m_nMarqueeStep; }

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    int m_nMarqueeStep;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetMarquee(WPARAM wp, LPARAM lp);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetAero(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};

class CQVTPSpinButtonCtrl : public CSpinButtonCtrl
{
    DECLARE_DYNCREATE(CQVTPSpinButtonCtrl)
public:
    CQVTPSpinButtonCtrl();
    virtual void OnDraw(CDC* pDC);
    // A derived class overrides this to report itself as a ribbon spin button.
    virtual BOOL IsRibbonSpin() const { return FALSE; }

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    BOOL m_bReserved;
    BOOL m_bIsButtonPressedUp;
    BOOL m_bIsButtonPressedDown;
    BOOL m_bIsButtonHighligtedUp;
    BOOL m_bIsButtonHighligtedDown;
    BOOL m_bTracked;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetAero(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};

// QVTPTrackMouse, which the slider and spin button call.
#include "QVTPTrackMouse.h"

#endif  // VORNA_TOOLKIT_QVTPSLIDERCTRL_H
