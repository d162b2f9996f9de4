// The ribbon edit: an optional small image and label, then an edit box that is a real rich
// edit window while the element has a rectangle; optional spin buttons, or a search mode with
// a prompt and a clear button. The text is the element's value, kept equal in every edit of
// the command. Included from QVTPRibbonElements.h; the windows are in QVTPRibbonEditCtrl.h.
#ifndef VORNA_TOOLKIT_QVTPRIBBONEDIT_H
#define VORNA_TOOLKIT_QVTPRIBBONEDIT_H

#include "QVTPRibbonElements.h"

#include <climits>

class CQVTPRibbonEditCtrl;
class CQVTPRibbonSpinButtonCtrl;
class CQVTPClearButton;

class CQVTPRibbonEdit : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonEdit)
public:
    CQVTPRibbonEdit();
    CQVTPRibbonEdit(UINT nID, int nWidth, LPCTSTR lpszLabel = NULL, int nSmallImageIndex = -1);
    ~CQVTPRibbonEdit() override;

    // Why the command was last sent.
    enum { ReasonNone = 0, ReasonEnter = 1, ReasonFocusLost = 2, ReasonSpin = 3 };

    // ---- the edit's interface -----------------------------------------------------------------
    // The compact width is the one used as a row of a panel in list mode.
    void SetWidth(int nWidth, BOOL bIsCompact = FALSE);
    int GetWidth(BOOL bIsCompact = FALSE) const { return bIsCompact ? m_nWidthCompact : m_nWidth; }
    // Stores the text, shows it, and gives it to every other edit of the command.
    virtual void SetEditText(CString strText);
    const CString& GetEditText() const { return m_strEdit; }
    int GetLastReason() const { return m_nLastReason; }
    // Spin buttons over [nMin, nMax], created with the edit window.
    void EnableSpinButtons(int nMin, int nMax);
    // A clear button, the prompt in an empty box and the search image at its right end.
    void EnableSearchMode(BOOL bEnable, LPCTSTR lpszPrompt, HBITMAP hSearchImage = NULL);
    BOOL IsSearchMode() const { return m_bSearchMode; }
    const CString& GetSearchPrompt() const { return m_strSearchPrompt; }
    // ES_LEFT, ES_CENTER or ES_RIGHT; an existing window takes it at once.
    void SetTextAlign(int nAlign);
    int GetTextAlign() const { return m_nAlign; }
    CQVTPRibbonEditCtrl* GetEditCtrl() const { return m_pWndEdit; }
    CQVTPRibbonSpinButtonCtrl* GetSpinCtrl() const { return m_pWndSpin; }
    CQVTPClearButton* GetClearButton() const { return m_pBtnClear; }

    // ---- operations added by the edit ------------------------------------------------------
    virtual BOOL OnClickOutside(CPoint point);
    virtual BOOL HasSpinButtons() const { return m_bHasSpinButtons; }
    virtual void DrawImageAndLabel(CDC* pDC);
    virtual CQVTPRibbonEditCtrl* CreateEditControl();
    virtual void OnDropDown() {}
    virtual BOOL OnEditChanged() { return FALSE; }
    virtual int FindCompletion(const CString& /*strPrefix*/) { return -1; }

    // ---- element operations the edit replaces -------------------------------------------------
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    BOOL IsHighlighted() const override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    // The edit is never large: its largest layout is the one with the label.
    CSize GetLargeModeSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    BOOL HasLargeImage() const override { return FALSE; }
    BOOL HasSmallImage() const override { return TRUE; }
    void OnAfterChangeRect(CDC* pDC) override;
    virtual void ShowInnerWindows(BOOL bShow);
    // Made by hand: the run-time class lives with the themes, apart from the edit's code.
    CQVTPBaseRibbonElement* CreateEmpty() const override { return new CQVTPRibbonEdit; }
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect) override;
    void Draw(CDC* pDC) override;
    BOOL CanStretch() const override { return FALSE; }
    void Redraw() override;
    virtual void DestroyInnerWindows();
    BOOL OnKeyTipActivated(BOOL bIsMenuKey) override;
    virtual void OnRTLChanged(BOOL bIsRTL);
    virtual BOOL CanBeCompact() const { return FALSE; }
    void ClosePopups(CPoint /*point*/) override {}
    void OnMouseDown(CPoint /*point*/) override {}
    virtual void OnHighlight(BOOL bHighlight);
    virtual void OnFocus(BOOL bFocused);
    void OnEnable(BOOL bEnable) override;
    virtual BOOL IsEditActive() const { return m_bHasFocus; }
    virtual BOOL CanEndRow() const { return FALSE; }
    BOOL ClosesMenuOnClick() const override { return FALSE; }

    // Places the edit window, the spin buttons and the clear button in the element.
    void RepositionControls();

    // ---- read by the themes and the windows ----------------------------------------------------
    CRect m_rectEdit; // the box the edit window covers
    // The edit box reaches one pixel further right (set by the layout of other components).
    BOOL m_bEditWider = FALSE;

    BOOL m_bHasFocus = FALSE;
    CString m_strEdit;
    CQVTPRibbonEditCtrl* m_pWndEdit = NULL;
    CQVTPRibbonSpinButtonCtrl* m_pWndSpin = NULL;
    CQVTPClearButton* m_pBtnClear = NULL;
    int m_nWidth = 0;
    int m_nWidthCompact = 0;
    BOOL m_bHasDropDownList = FALSE;
    BOOL m_bHasSpinButtons = FALSE;
    int m_nMin = INT_MAX;
    int m_nMax = INT_MAX;
    int m_nAlign = 0;
    int m_nLabelImageWidth = 0;
    BOOL m_bNotifyCommand = TRUE; // sent again when the focus goes
    BOOL m_bSearchMode = FALSE;
    CString m_strSearchPrompt;
    CQVTPToolBarImages m_SearchImage;
    BOOL m_bIsFixedWidth = FALSE;
    COLORREF m_clrText = (COLORREF)-1; // the last colour given to the rich edit
    int m_nLastReason = ReasonNone;
    BOOL m_bIsUpdating = FALSE; // being set from another edit of the command
    // The box takes the window colour instead of the look's edit colours where a look offers
    // that (Office 2010); for applications to set.
    BOOL m_bWindowColorBack = FALSE;

private:
    void CommonEditInit();
    // The box width for the current layout, scaled with the images unless fixed.
    int GetBoxWidth() const;
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONEDIT_H
