// The system dialog: a tab dialog with one page of settings. The page stores
// nothing and nothing else reads it; its test button reports that no output device
// opens.
#ifndef VORNA_STATION_UI_SYSTEM_DLGSYSSETUP_H
#define VORNA_STATION_UI_SYSTEM_DLGSYSSETUP_H

#include <afxcmn.h>
#include <afxwin.h>

#include "QVTPDialog.h"

// The settings page (a child dialog on the system dialog's tab control).
class CDlgSetup : public CQVTPDialog
{
    DECLARE_DYNAMIC(CDlgSetup)
public:
    static constexpr int kCombos = 26;

    explicit CDlgSetup(CWnd* pParent = nullptr);

    // Language, link type, then per output row probe type, source state and fault.
    CComboBox m_combos[kCombos];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The page is a modeless child: ending it would only hide it and leave the tab
    // empty. Enter in a field does nothing; Esc closes the system dialog.
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnTest();
    DECLARE_MESSAGE_MAP()
};

class CDlgSysSetup : public CQVTPDialog
{
    DECLARE_DYNAMIC(CDlgSysSetup)
public:
    explicit CDlgSysSetup(CWnd* pParent = nullptr);
    ~CDlgSysSetup() override;

    CTabCtrl m_tab;
    CDlgSetup* m_pSetup;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnTabChange(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_STATION_UI_SYSTEM_DLGSYSSETUP_H
