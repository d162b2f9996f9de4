// The window base of most toolkit windows: screen-reader answers for the items inside the
// window (toolbar buttons, tabs), the theme switches a dialog hands down, and touch
// gestures.
#ifndef VORNA_TOOLKIT_QVTPWND_H
#define VORNA_TOOLKIT_QVTPWND_H

#include "QVTPAccessibility.h"
#include "QVTPGestureConfig.h"

class CQVTPWnd : public CWnd, public CQVTPGestureBase
{
    DECLARE_DYNCREATE(CQVTPWnd)
public:
    CQVTPWnd();
    ~CQVTPWnd() override;

    // IAccessible answers of the window. Items are described by FillItemAccData.
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
    HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
    HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT get_accFocus(VARIANT* pvarChild) override;
    HRESULT get_accSelection(VARIANT* pvarChildren) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT put_accName(VARIANT varChild, BSTR szName) override;
    HRESULT put_accValue(VARIANT varChild, BSTR szValue) override;

    // Fill m_AccData for an item: a 1-based child id or, while hit testing, a screen
    // point packed as MAKELPARAM(x, y). The base fills nothing.
    virtual BOOL FillItemAccData(LPARAM /*lItem*/) { return TRUE; }
    // Whether WM_GETOBJECT is answered with the window's own accessible object.
    virtual BOOL IsAccessibleRoot() { return TRUE; }
    // Raise the focus event for an item (toolbars).
    virtual void NotifyAccFocus(int /*nItem*/) {}
    // The window's right-to-left layout bit changed.
    virtual void OnRTLChanged(BOOL /*bRightToLeft*/) {}

    BOOL IsThemedInDialog() const { return m_bVisualManagerStyle; }
    BOOL IsOnGlass() const { return m_bOnGlass; }

    CQVTPAccessibilityData m_AccData;
    BOOL m_bVisualManagerStyle; // set by QVTM_ONSETCONTROLVMMODE
    BOOL m_bOnGlass;            // set by QVTM_ONSETCONTROLAERO
    // Menus in this window keep the base theme's menu image states (completed by its own
    // component).
    BOOL m_bOwnImageStates = FALSE;

protected:
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabletQuerySystemGestureStatus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Refills m_AccData for an item and answers whether it is filled.
    BOOL FillItem(LPARAM lItem);
};

#endif  // VORNA_TOOLKIT_QVTPWND_H
