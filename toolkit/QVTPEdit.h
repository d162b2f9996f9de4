// The toolkit's edit: themed border and background, a browse button in the non-client
// strip on the right (plain, calculator, file or folder), a prompt shown while empty and
// unfocused, and an auto-complete list the owner fills through a registered message.
#ifndef VORNA_TOOLKIT_QVTPEDIT_H
#define VORNA_TOOLKIT_QVTPEDIT_H

#include <afxwin.h>
#include <afxcmn.h>
#include <afxcoll.h>

#include "QVTPToolBarImages.h"

class CQVTPCalculatorPopup;
class CQVTPEditDropDownList;

class CQVTPEdit : public CEdit
{
    DECLARE_DYNCREATE(CQVTPEdit)
public:
    enum BrowseMode
    {
        BrowseMode_None = 0,
        BrowseMode_Default = 1,
        BrowseMode_Calculator = 2,
        BrowseMode_File = 3,
        BrowseMode_Folder = 4
    };

    CQVTPEdit();
    ~CQVTPEdit() override;

    void EnableBrowseButton(BOOL bEnable = TRUE, LPCTSTR szLabel = _T("..."));
    void EnableFileBrowseButton(LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFilter = NULL);
    void EnableFolderBrowseButton(LPCTSTR lpszTitle = NULL);
    void EnableCalculatorButton(const CStringList* plstExtCommands = NULL, const CList<UINT, UINT>* plstAdditional = NULL,
                                LPCTSTR lpszDisplayFormat = NULL);
    void SetDefaultBrowseImage();
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clrText = (COLORREF)-1, BOOL bRedraw = TRUE);

    int GetMode() const { return m_nBrowseMode; }
    CString GetPrompt() const { return m_strPrompt; }
    const CRect& GetBrowseButtonRect() const { return m_rectBtn; }
    BOOL IsBrowseButtonPressed() const { return m_bIsButtonPressed; }
    BOOL IsBrowseButtonHighlighted() const { return m_bIsButtonHighlighted; }
    BOOL IsBrowseButtonCaptured() const { return m_bIsButtonCaptured; }
    BOOL IsPromptTooltipActive() const { return m_bTooltipActive; }
    CToolTipCtrl* GetPromptTooltip() const { return m_pToolTip; }

    // Slot order of the operations below is the toolkit's.
    virtual void OnBrowse();
    virtual void OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot);
    virtual void AdjustBrowseButtonLayout();
    virtual void OnAfterUpdate();
    virtual BOOL CheckCalculatorChar(UINT nChar);
    virtual void OnCalculatorUserCommand(UINT /*uiCmd*/) {}
    virtual BOOL OnIllegalFileName(CString& strFileName);
    virtual BOOL ShouldShowPrompt();
    virtual void OnDrawPrompt(CDC* pDC, BOOL bShowPrompt);
    virtual void OnDrawFrame(CDC* pDC, BOOL bPrinting);
    virtual BOOL RequestAutocompleteList(const CString& strText, CStringList& lstResult);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass;
    CRect m_rectBtn;
    BOOL m_bIsButtonPressed;
    BOOL m_bIsButtonHighlighted;
    BOOL m_bIsButtonCaptured;
    int m_nBrowseMode;
    CQVTPToolBarImages m_ImageBrowse;
    BOOL m_bDefaultImage;
    CSize m_sizeImage;
    CString m_strLabel;
    CString m_strDefFileExt;
    CString m_strFileFilter;
    CString m_strFolderBrowseTitle;
    int m_nBrowseButtonWidth;
    BOOL m_bSearchMode;
    BOOL m_bHasPrompt;
    CString m_strPrompt;
    COLORREF m_clrPrompt;
    BOOL m_bTextIsEmpty;
    CToolTipCtrl* m_pToolTip;
    BOOL m_bTooltipActive;
    BOOL m_bInPrintClient;
    CQVTPCalculatorPopup* m_pCalcPopup;
    CStringList m_lstCalcExtCommands;
    CList<UINT, UINT> m_lstCalcAdditionalCommands;
    CString m_strCalcDisplayFormat;
    CQVTPEditDropDownList* m_pDropDownPopup;
    BOOL m_bUpdatingFromList;

protected:
    // Where the browse action's text change is told: the owner, else the parent.
    CWnd* NotifyTarget() const;
    CRect ButtonRectInClient() const;
    void RedrawFrame() { RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE); }
    // Sets the text chosen by a browse dialog and tells the owner (when it differs).
    void TakeBrowsedText(const CString& strText);
    // The auto-complete list: destroyed and forgotten; TRUE when the open one shows exactly
    // these strings; a new one under the edit.
    void CloseAutocompleteList();
    BOOL AutocompleteListShows(const CStringList& lst) const;
    void ShowAutocompleteList(const CStringList& lst);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnPrint(WPARAM wp, LPARAM lp);
    afx_msg BOOL OnChange();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetAero(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPEDIT_H
