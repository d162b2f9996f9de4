// Property sheets and pages (on the system's property sheet control).
#pragma once

#include "afxcmn.h"


#include <vector>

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

    // Modeless.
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

    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGE> m_psps;
    CString m_strCaption;
    CWnd* m_pParentWnd = NULL;
    BOOL m_bModeless = FALSE;

    DECLARE_MESSAGE_MAP()
};

