// The toolkit's themed tooltip: paints its own window (background, border, optional icon,
// a label and a description under a separator) and sizes and places itself when it is
// about to be shown. The tooltip manager creates one per owner and tooltip type and hands
// it the parameter record of that type.
#ifndef VORNA_TOOLKIT_QVTPTOOLTIPCTRL_H
#define VORNA_TOOLKIT_QVTPTOOLTIPCTRL_H

#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPTooltipSettings.h"

class CQVTPToolBar;
class CQVTPToolBarImages;
class CQVTPToolbarButton;
class CQVTPBaseRibbonElement;

class CQVTPToolTipCtrl : public CToolTipCtrl
{
    DECLARE_DYNCREATE(CQVTPToolTipCtrl)
public:
    explicit CQVTPToolTipCtrl(const CQVTPTooltipSettings* pParams = NULL);
    ~CQVTPToolTipCtrl() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0) override;

    // Copies the record (null: the defaults); switches the balloon style and the delays.
    void SetParams(const CQVTPTooltipSettings* pParams);
    const CQVTPTooltipSettings& GetParams() const { return m_Params; }
    // The description shown under the label; tabs become four spaces.
    virtual void SetDescription(const CString& strDescription);
    const CString& GetDescription() const { return m_strDescription; }

    void SetRibbonElement(CQVTPBaseRibbonElement* pElement) { m_pRibbonElement = pElement; }
    // Screen position the next show uses instead of the common control's; (-1, -1): none.
    void SetLocation(int x, int y) { m_ptLocation = CPoint(x, y); }
    void SetFixedWidth(int nWidth, int nWidthLarge)
    {
        m_nFixedWidthRegular = nWidth;
        m_nFixedWidthLarge = nWidthLarge;
    }
    // The large fixed width when the icon is wider than 32 (scaled) pixels.
    int GetFixedWidth();

    virtual CSize GetIconSize();
    virtual void OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrLine);
    virtual CString GetLabel();
    virtual void OnDrawBorder(CDC* pDC, CRect rect, COLORREF clrLine);
    virtual BOOL OnDrawIcon(CDC* pDC, CRect rectImage);
    virtual CSize OnDrawLabel(CDC* pDC, CRect rect, BOOL bCalcOnly);
    virtual CSize OnDrawDescription(CDC* pDC, CRect rect, BOOL bCalcOnly);
    virtual void OnDrawSeparator(CDC* pDC, int x1, int x2, int y);

    // The show routine (TTN_SHOW): measures, places and sizes the window; TRUE when it
    // placed the window itself.
    BOOL OnShowTip();
    // TTN_POP: forgets everything of the showing that ended.
    void OnPopTip();

    CSize GetCornerSize() const { return m_sizeCornerRadius; }
    // Paints the whole tip (background, border, icon, label, separator, description) with
    // the sizes of the last show.
    void DrawTip(CDC* pDC);

protected:
    void ApplyDelayTimes();
    void FindHotButton();
    // Cursor position and height; tests place the cursor through the seam.
    virtual CPoint GetCursorPosition();
    BOOL WillDrawDescription() const { return m_Params.m_bDrawDescription && !m_strDescription.IsEmpty(); }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg BOOL OnShow(NMHDR* pNMH, LRESULT* pResult);
    afx_msg BOOL OnPop(NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

protected:
    CQVTPToolBar* m_pToolBar;
    CQVTPToolBarImages* m_pToolBarImages;
    CQVTPToolbarButton* m_pHotButton;
    CQVTPBaseRibbonElement* m_pRibbonElement;
    int m_nRibbonImageType;
    CString m_strDescription;
    CSize m_sizeImage;
    CSize m_sizeCornerRadius;
    int m_nTextMargin;
    int m_nVertMargin;
    CPoint m_ptLocation;
    int m_nFixedWidthRegular;
    int m_nFixedWidthLarge;
    BOOL m_bResetDelayTimes;
    CQVTPTooltipSettings m_Params;
};

// Passes the mouse and key messages a window's tooltip reacts to on to it (bars, panes, tab
// windows, mini frames and visual controls call it from PreTranslateMessage); without
// bNonClient the non-client button messages are left out. A null or closed tip is skipped.
void QVTPRelayTooltipEvent(CToolTipCtrl* pToolTip, MSG* pMsg, BOOL bNonClient = TRUE);

#endif  // VORNA_TOOLKIT_QVTPTOOLTIPCTRL_H
