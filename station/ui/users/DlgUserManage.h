// The user dialog: the operator accounts of vrx_user. Passwords are never shown: the
// password field is for a new one only, and left empty on a change keeps the old one.
#ifndef VORNA_STATION_UI_USERS_DLGUSERMANAGE_H
#define VORNA_STATION_UI_USERS_DLGUSERMANAGE_H

#include "QVTPDialog.h"

#include <afxcmn.h>

class CDlgUserManage : public CQVTPDialog
{
public:
    explicit CDlgUserManage(CWnd* pParent = nullptr);

    CListCtrl m_list;
    CString m_strName;
    CString m_strPwd;
    CString m_strTel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnAdd();
    afx_msg void OnModify();
    afx_msg void OnDelete();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void ShowRow(int row);
    // Rows of vrx_user; -1 when the statement fails.
    long CountUsers();
};

#endif  // VORNA_STATION_UI_USERS_DLGUSERMANAGE_H
