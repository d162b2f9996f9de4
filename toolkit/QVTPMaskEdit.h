// The toolkit's edit for formatted input (codes, dates, telephone numbers): an input
// template of literals and placeholders, a mask character per position, optional valid
// characters; the caret and selection stay on input positions and the text is reported
// without the literals.
#ifndef VORNA_TOOLKIT_QVTPMASKEDIT_H
#define VORNA_TOOLKIT_QVTPMASKEDIT_H

#include "QVTPEdit.h"

class CQVTPMaskEdit : public CQVTPEdit
{
    DECLARE_DYNAMIC(CQVTPMaskEdit)
public:
    CQVTPMaskEdit();
    ~CQVTPMaskEdit() override;

    // lpszInputTemplate: "_" marks an input position, anything else is a literal. Mask and
    // template must be equally long; otherwise no mask is set.
    void SetMask(LPCTSTR lpszMask, LPCTSTR lpszInputTemplate, TCHAR chMaskInputTemplate = _T('_'),
                 LPCTSTR lpszValid = NULL);
    void SetValidChars(LPCTSTR lpszValid = NULL);
    // WM_GETTEXT reports the input positions only (on by default).
    void EnableGetMaskedCharsOnly(BOOL bEnable = TRUE) { m_bGetMaskedCharsOnly = bEnable; }
    // WM_SETTEXT and paste take the input characters without the literals (off by default).
    void EnableSetMaskedCharsOnly(BOOL bEnable = TRUE) { m_bSetMaskedCharsOnly = bEnable; }
    void EnableSelectByGroup(BOOL bEnable = TRUE) { m_bSelectByGroup = bEnable; }

    virtual BOOL IsMaskedChar(TCHAR chChar, TCHAR chMaskChar) const;
    virtual BOOL IsValidChar(TCHAR chChar, int nPos) const;
    BOOL ShouldShowPrompt() override;

    CString GetInputText(BOOL bWithDefaultChars = FALSE) const;
    const CString& GetValue() const { return m_str; }
    BOOL SetValue(LPCTSTR lpszString, BOOL bWithDelimiters = TRUE);
    BOOL HasMask() const { return !m_strMask.IsEmpty(); }

protected:
    // Refused input: a beep; the text stays as it is.
    virtual void OnRefuse();
    BOOL IsInputPos(int nPos) const;
    int FirstInputAtOrAfter(int nPos) const;
    int LastInputBefore(int nPos) const;
    // The input range (maximal run of input positions) [nStart, nEnd) at or after nPos,
    // or before it; FALSE when there is none.
    BOOL RangeAtOrAfter(int nPos, int& nStart, int& nEnd) const;
    BOOL RangeAtOrBefore(int nPos, int& nStart, int& nEnd) const;
    // The range a caret at nPos stands in (its end counts as inside).
    BOOL CaretRange(int nPos, int& nStart, int& nEnd) const;
    // The group (run of input positions with one mask character) holding nPos.
    void GroupAt(int nPos, int& nStart, int& nEnd) const;
    CString EmptyValue() const;
    CString GetRealText();
    void ShowValue(int nCaretStart, int nCaretEnd);
    void ValidateText(int nStart, int nEnd);
    void OnCharInput(TCHAR ch);
    void DeleteChars(BOOL bBackspace);
    void Navigate(UINT nChar);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnCut(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnClear(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnPaste(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetText(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetText(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetTextLength(WPARAM wp, LPARAM lp);
    afx_msg BOOL OnSetFocusReflect();
    DECLARE_MESSAGE_MAP()

protected:
    CString m_str;
    CString m_strMask;
    CString m_strInputTemplate;
    TCHAR m_chMaskInputTemplate;
    CString m_strValid;
    BOOL m_bGetMaskedCharsOnly;
    BOOL m_bSetMaskedCharsOnly;
    BOOL m_bSelectByGroup;
    BOOL m_bPasteProcessing;
    BOOL m_bSetTextProcessing;
    // The caret is at the selection's start (a Shift move to the left made it).
    BOOL m_bCaretAtStart;
};

#endif  // VORNA_TOOLKIT_QVTPMASKEDIT_H
