// Common dialogs (file, colour) and property sheets and pages (on the system's controls).
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXDLGS_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXDLGS_H

#include "afxcmn.h"

#include <commdlg.h>

#include <vector>

// ---- Common dialogs ----------------------------------------------------------------------------
class CCommonDialog;

// The test hook: asked before a common dialog is shown. It answers IDOK (after filling the
// dialog's result, e.g. CFileDialog::SetResultPath or CColorDialog::SetResultColor), IDCANCEL,
// or 0 to show the real dialog.
typedef INT_PTR(AFXAPI* AFX_COMMONDIALOG_HOOK)(CCommonDialog* pDialog);
// Installs the hook (NULL: none) and returns the previous one.
AFX_COMMONDIALOG_HOOK AFXAPI AfxSetCommonDialogHook(AFX_COMMONDIALOG_HOOK pfnHook);

// Base of the system's common dialogs. While the real dialog runs, its window is attached
// to the object (through the dialog's hook procedure), so message maps see its messages;
// IDOK and IDCANCEL are left to the system's dialog.
class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

    // The system's extended error of the last DoModal (CommDlgExtendedError), 0 for none.
    DWORD GetExtendedError() const { return m_dwError; }

protected:
    void OnOK() override;
    void OnCancel() override;

    // Asks the test hook; 0 when there is none or it wants the real dialog.
    INT_PTR AskHook();
    // Attaches the system's dialog window to pDlg at its WM_INITDIALOG and calls OnInitDialog.
    static INT_PTR AttachAndInit(CCommonDialog* pDlg, HWND hWndDlg);

    DWORD m_dwError = 0;
};

// The system's open and save dialogs, always in the Explorer style. The file-name buffer
// is _MAX_PATH characters unless the caller points m_ofn.lpstrFile at its own.
class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter in the class library's form: "name|pattern|name|pattern||".
    // dwSize and bVistaStyle are kept for the callers; the Explorer-style dialog is used.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    // IDOK or IDCANCEL. A name that does not fit the buffer (the initial one, the chosen one
    // or a hook's answer) gives IDCANCEL with FNERR_BUFFERTOOSMALL, never a cut path.
    INT_PTR DoModal() override;

    CString GetPathName() const; // full path of the chosen file
    CString GetFileName() const; // name with extension
    CString GetFileExt() const;  // extension without the dot
    CString GetFileTitle() const; // name without extension
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    // For the test hook: stores a chosen path as the system's dialog would (offsets too).
    // FALSE, with FNERR_BUFFERTOOSMALL, when it does not fit the buffer.
    BOOL SetResultPath(LPCTSTR lpszPath);

    OPENFILENAME m_ofn{};
    BOOL m_bOpenFileDialog;

protected:
    static UINT_PTR CALLBACK HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE when the buffer holds a terminated path.
    BOOL IsResultTerminated() const;

    CString m_strFilter;
    CString m_strDefExt;
    TCHAR m_szFileName[_MAX_PATH] = {0};
    TCHAR m_szFileTitle[_MAX_PATH] = {0};
};

// The system's colour dialog. The custom colours are shared by every colour dialog of the
// program (white at start).
class CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    // dwFlags: CC_ flags, e.g. CC_FULLOPEN | CC_ANYCOLOR (0x102). clrInit is selected at start.
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }
    static COLORREF* GetSavedCustomColors();

    // For the test hook: the colour the user chose.
    void SetResultColor(COLORREF clr) { m_cc.rgbResult = clr; }

    CHOOSECOLOR m_cc{};

protected:
    static UINT_PTR CALLBACK HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    ~CPropertyPage() override;

    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    // Enables the sheet's Apply button (PSM_CHANGED) or not.
    void SetModified(BOOL bChanged = TRUE);
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
    CPropertySheet* GetParentSheet() const;

    // ---- Overridables ----
    virtual BOOL OnSetActive();   // the page becomes the current one; FALSE refuses
    virtual BOOL OnKillActive();  // leaving the page: UpdateData(TRUE); FALSE keeps it
    virtual BOOL OnApply();       // OK or Apply: OnOK, TRUE
    virtual void OnReset();       // Cancel: OnCancel
    void OnOK() override;         // nothing: the sheet ends, not the page
    void OnCancel() override;     // nothing
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    PROPSHEETPAGE m_psp{};

protected:
    void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption);

    CString m_strCaption;
    BOOL m_bFirstSetActive = TRUE;

    friend class CPropertySheet;
    friend INT_PTR CALLBACK AfxPropPageDlgProc(HWND, UINT, WPARAM, LPARAM);
};

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void Construct(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    // Modeless: without OK, Cancel, Apply and Help, and without their row.
    virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    // Modal, with the layer's own loop (PreTranslateMessage works inside it).
    virtual INT_PTR DoModal();

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int nPage) const { return m_pages.at((size_t)nPage); }
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    void SetWizardButtons(DWORD dwFlags) { ::PostMessage(m_hWnd, PSM_SETWIZBUTTONS, 0, dwFlags); }
    void SetFinishText(LPCTSTR lpszText) { ::SendMessage(m_hWnd, PSM_SETFINISHTEXT, 0, (LPARAM)lpszText); }
    BOOL PressButton(int nButton) { return (BOOL)::PostMessage(m_hWnd, PSM_PRESSBUTTON, nButton, 0); }
    void EndDialog(int nEndID);
    BOOL IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }

    // ---- Overridables ----
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    PROPSHEETHEADER m_psh{};

protected:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    // Fills m_psh with the pages; returns FALSE without pages.
    BOOL BuildHeader(HWND hWndParent, BOOL bModeless);
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    // Modeless sheets: hides OK, Cancel, Apply and Help and takes their row off the window.
    void HideStandardButtons();

    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGE> m_psps;
    CString m_strCaption;
    CWnd* m_pParentWnd = NULL;
    BOOL m_bModeless = FALSE;

    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXDLGS_H
