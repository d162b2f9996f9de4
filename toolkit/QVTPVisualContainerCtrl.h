// Host windows of visual objects and containers: a static control that owns one graphics
// manager, paints its visual double-buffered (or as a layered window), turns window
// messages into calls on the visual, shows its tooltips, answers screen readers and
// prints the visual scaled to a page. The container window hosts a CQVTPVisualContainer.
#ifndef VORNA_TOOLKIT_QVTPVISUALCONTAINERCTRL_H
#define VORNA_TOOLKIT_QVTPVISUALCONTAINERCTRL_H

#include "QVTPGestureConfig.h"
#include <afxcmn.h>
#include "QVTPVisualContainer.h"

// The print methods take this type by pointer alone, so a forward declaration is enough here. An
// implementation that reads the page rectangle or the print DC's settings needs the MFC header
// that defines it.
class CPrintInfo;

// The window half of a visual: message handlers and gesture callbacks live here, and the pure
// virtuals are the points where a derived class hands the work to its own visual object. CStatic
// has to stay the first base, because MFC's run-time class and message-map code expects the
// CObject branch at the start of the object.
class CQVTPBaseVisualCtrl : public CStatic, public CQVTPGestureBase
{
    // DYNAMIC rather than DYNCREATE, since the pure virtuals make this class abstract and MFC
    // could not instantiate it by run-time class.
    DECLARE_DYNAMIC(CQVTPBaseVisualCtrl)
public:
    CQVTPBaseVisualCtrl();
    ~CQVTPBaseVisualCtrl() override;

    // Differs in signature from both CStatic::Create and CWnd::Create, so it hides them instead of
    // overriding them. Calls through a CWnd pointer therefore do not arrive here.
    virtual BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE, CCreateContext* pContext = NULL);
    // Has to run after construction: while the base constructor is executing, a virtual call does
    // not reach the derived class, and this one has no body here to fall back on.
    virtual void SetupVisualObject() = 0;
    virtual CQVTPRect GetVisualRect() = 0;
    virtual void SetVisualRect(const CQVTPRect& rect, BOOL bRedraw) = 0;
    virtual BOOL IsDirty() = 0;
    virtual void SetDirty(BOOL bSet) = 0;
    virtual void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip) = 0;
    virtual BOOL CopyToClipboard() = 0;
    virtual BOOL ExportToFile(const CString& strFilePath) = 0;
    virtual BOOL OnMouseDown(int nButton, const CQVTPPoint& pt) = 0;
    virtual void OnMouseUp(int nButton, const CQVTPPoint& pt) = 0;
    virtual BOOL OnMouseDblClick(int nButton, const CQVTPPoint& pt) = 0;
    virtual void OnMouseMove(const CQVTPPoint& pt) = 0;
    virtual void OnMouseLeave() = 0;
    virtual BOOL OnMouseWheel(const CQVTPPoint& pt, short zDelta) = 0;
    virtual void OnCancelMode() = 0;
    virtual BOOL OnSetMouseCursor(const CQVTPPoint& pt) = 0;
    // Unsigned, whereas CQVTPVisualContainer keeps its id as an int. An id of -1 turns into
    // 0xFFFFFFFF on the way, so a comparison must be made in one type.
    virtual UINT GetAutoRepeatID() = 0;
    virtual CQVTPRect GetAutoRepeatRect() = 0;
    virtual BOOL IsOutsideWindow(int x, int y);
    virtual void StartAutoRepeat();
    virtual void StopAutoRepeat();
    virtual void OnAutoRepeat(UINT nID, const CQVTPPoint& pt) = 0;
    // The WM_KEYDOWN flags carry the scan code and repeat bits but not Shift or Ctrl. A visual
    // that wants those two, as CQVTPVisualContainer::OnKeyboardDown does, needs them taken from
    // the keyboard state.
    virtual BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnGestureZoom(const CQVTPPoint& ptCenter, double dblZoomFactor) = 0;
    virtual BOOL OnGesturePan(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo, CQVTPSize& sizeOverPan) = 0;
    virtual BOOL OnGestureRotate(const CQVTPPoint& ptCenter, double dblAngle) = 0;
    virtual BOOL OnGestureTwoFingerTap(const CQVTPPoint& ptCenter) = 0;
    virtual BOOL OnGesturePressAndTap(const CQVTPPoint& ptPress, long lDelta) = 0;
    virtual BOOL GetGestureConfig(CQVTPGestureConfig* pConfig) = 0;
    virtual BOOL OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr) = 0;
    virtual void UpdateLayered();
    virtual BOOL DoPaint(CDC* pDC, CRect rectClip);
    // Without a DC the window runs a print job of its own (print dialog, then the chosen printer).
    virtual BOOL DoPrint(CDC* pDC = NULL, CPrintInfo* pInfo = NULL);
    virtual CObject* GetVisualObject() = 0;

    // The gesture mix-in's callbacks, turned into the visual's.
    BOOL OnGestureZoom(const CPoint& ptCenter, double dblZoomFactor) override;
    // sizeOverPan is an output as well, and CSize holds whole pixels: what the visual reports in
    // its CQVTPSize must be carried back here, losing any fraction.
    BOOL OnGesturePan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;
    BOOL OnGestureRotate(const CPoint& ptCenter, double dblAngle) override;
    BOOL OnGestureTwoFingerTap(const CPoint& ptCenter) override;
    BOOL OnGesturePressAndTap(const CPoint& ptPress, long lDelta) override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CQVTPGraphicsManager* GetGraphicsManager();
    double GetScaleRatio() const { return m_dblScaleRatio; }
    // Stores the number and nothing more: there is no range check, no repaint and no call to the
    // visual, so a caller who wants the change on screen has to ask for a redraw.
    void SetScaleRatio(double dbl) { m_dblScaleRatio = dbl; }
    BOOL IsCaptured() const { return m_bIsCaptured; }
    BOOL HasFocus() const { return m_bHasFocus; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    // While set, nested WM_PRINTCLIENT requests get the default handling.
    static BOOL IsPainting() { return s_bIsPainting; }

    // Plain settings for whoever creates the window.
    BOOL m_bIsTooltip;
    BOOL m_bTooltipUpdateInPlace;
    int m_nDlgCode;
    BOOL m_bIsPopup;
    // A BYTE covers the full Win32 alpha range, 0 for invisible to 255 for opaque. A larger number
    // wraps: 256 would become 0.
    BYTE m_nLayeredAlpha;

protected:
    // Sees each message before the message map does. Whatever is answered here without calling the
    // base class does not reach the afx_msg handlers below.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // MFC calls this for created and for subclassed windows, in the first case before WM_CREATE. A
    // control attached to a dialog template item has already had its WM_CREATE, so OnCreate does
    // not run for it and its setup depends on this hook.
    void PreSubclassWindow() override;
    // Runs after the window handle has been detached, so work that needs the window belongs in
    // OnDestroy.
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // In a dialog, Tab and the arrow keys reach OnKeyDown if this answer asks for them. Otherwise
    // the dialog manager uses them itself, and the container's focus walk and arrow-key moves get
    // no input.
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    // The gesture handle in lParam must be closed by whoever handles the message, or passed on to
    // the default procedure, which closes it.
    afx_msg LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabletQuerySystemGestureStatus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostRedraw(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    void SetupTooltip();
    void SetupAfterCreate();
    CQVTPPoint CursorClientPoint() const;
    BOOL PrintVisual(CDC* pDC, CPrintInfo* pInfo);

    CQVTPGraphicsManager* m_pGM;
    double m_dblScaleRatio;
    BOOL m_bIsCaptured;
    BOOL m_bIsTracked;
    CToolTipCtrl* m_pToolTip;
    BOOL m_bToolTipChanged;
    CString m_strLastToolTip;
    CString m_strLastDescription;
    BOOL m_bHasFocus;

    // One flag for all controls of this family, not one per window. It must be cleared on every
    // way out of painting, or the other windows too would go on giving WM_PRINTCLIENT the default
    // handling.
    static BOOL s_bIsPainting;
};

// Fills in all the pure virtuals of the base for a CQVTPVisualContainer, which makes it the class
// that can be created, also by run-time class.
class CQVTPVisualContainerCtrl : public CQVTPBaseVisualCtrl
{
    DECLARE_DYNCREATE(CQVTPVisualContainerCtrl)
public:
    CQVTPVisualContainerCtrl();
    ~CQVTPVisualContainerCtrl() override;

    // Virtual, so a derived window can supply a container of its own. GetVisualObject goes through
    // this getter, so such an override also changes the object reported there.
    virtual CQVTPVisualContainer* GetVisualContainer();
    virtual BOOL CopyToClipboardFull();
    virtual BOOL ExportToFileFull(const CString& strFilePath);

    void SetupVisualObject() override;
    CQVTPRect GetVisualRect() override;
    void SetVisualRect(const CQVTPRect& rect, BOOL bRedraw) override;
    BOOL IsDirty() override;
    void SetDirty(BOOL bSet) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip) override;
    BOOL CopyToClipboard() override;
    BOOL ExportToFile(const CString& strFilePath) override;
    BOOL OnMouseDown(int nButton, const CQVTPPoint& pt) override;
    void OnMouseUp(int nButton, const CQVTPPoint& pt) override;
    BOOL OnMouseDblClick(int nButton, const CQVTPPoint& pt) override;
    void OnMouseMove(const CQVTPPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnMouseWheel(const CQVTPPoint& pt, short zDelta) override;
    void OnCancelMode() override;
    BOOL OnSetMouseCursor(const CQVTPPoint& pt) override;
    UINT GetAutoRepeatID() override;
    CQVTPRect GetAutoRepeatRect() override;
    void OnAutoRepeat(UINT nID, const CQVTPPoint& pt) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // These CQVTPPoint overrides would hide the base's CPoint overloads of the same names. The
    // using declarations below bring those back, so both forms can be called on this class.
    BOOL OnGestureZoom(const CQVTPPoint& ptCenter, double dblZoomFactor) override;
    BOOL OnGesturePan(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo, CQVTPSize& sizeOverPan) override;
    BOOL OnGestureRotate(const CQVTPPoint& ptCenter, double dblAngle) override;
    BOOL OnGestureTwoFingerTap(const CQVTPPoint& ptCenter) override;
    BOOL OnGesturePressAndTap(const CQVTPPoint& ptPress, long lDelta) override;
    BOOL GetGestureConfig(CQVTPGestureConfig* pConfig) override;
    BOOL OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr) override;
    CObject* GetVisualObject() override { return GetVisualContainer(); }

    using CQVTPBaseVisualCtrl::OnGestureZoom;
    using CQVTPBaseVisualCtrl::OnGesturePan;
    using CQVTPBaseVisualCtrl::OnGestureRotate;
    using CQVTPBaseVisualCtrl::OnGestureTwoFingerTap;
    using CQVTPBaseVisualCtrl::OnGesturePressAndTap;

protected:
    BOOL IsInside(const CQVTPPoint& pt);

    // Prefer GetVisualContainer to this pointer: a derived window that overrides the getter may be
    // working with another object.
    CQVTPVisualContainer* m_pContainer;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALCONTAINERCTRL_H
