// Themed static text and group box: labels and group frames that sit correctly on themed
// dialog backgrounds, on glass and on backstage pages.
#ifndef VORNA_TOOLKIT_QVTPSTATIC_H
#define VORNA_TOOLKIT_QVTPSTATIC_H

#include <afxwin.h>

class CQVTPStatic : public CStatic
{
    DECLARE_DYNCREATE(CQVTPStatic)
public:
    CQVTPStatic();

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    BOOL m_bBackstageMode;
    COLORREF m_clrText; // -1: the theme's colour
    HFONT m_hFont;

    // Text statics (left, centred, right) are painted by the toolkit; etched ones get a
    // themed frame when the theme draws list box frames; the rest keep the native look.
    static BOOL IsTextStatic(DWORD dwStyle);
    static BOOL IsEtchedStatic(DWORD dwStyle);
    // DrawText format of a text static.
    static UINT TextFormat(DWORD dwStyle, const CString& strText);

protected:
    void PreSubclassWindow() override;
    void DrawStaticText(CDC* pDC);
    BOOL IsThemedFrameWanted();
    void DrawThemedFrame(CDC* pDC);
    void RedrawParentUnder();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wp, LPARAM lp);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetText(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetAero(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetBackstageMode(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};

class CQVTPGroup : public CButton
{
    DECLARE_DYNCREATE(CQVTPGroup)
public:
    CQVTPGroup();

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    HFONT m_hFont;

    virtual void OnDraw(CDC* pDC);

protected:
    void PreSubclassWindow() override;
    void RedrawParentUnder();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetText(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnUpdateUIState(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetAero(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPSTATIC_H
