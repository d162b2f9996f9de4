// The customization sheet's Mouse page: the view kinds registered with the mouse manager,
// and for the selected one either no double-click action or one command of all commands.
// Each choice goes to the mouse manager at once.
#ifndef VORNA_TOOLKIT_QVTPMOUSEPAGE_H
#define VORNA_TOOLKIT_QVTPMOUSEPAGE_H

#include <afxcmn.h>
#include <afxdlgs.h>


class CQVTPMousePage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVTPMousePage)
public:
    CQVTPMousePage();
    ~CQVTPMousePage() override;
    enum { IDD = 16135 };

    int GetSelectedView() const { return m_iCurrViewId; }

    CListCtrl m_wndListOfViews;
    CListBox m_wndListOfCommands;
    CStatic m_wndCommandDescription;
    CString m_strCommandDescription;

    afx_msg void OnNoDblClick();
    afx_msg void OnUseDblClick();
    afx_msg void OnSelchangeListOfCommands();
    afx_msg void OnItemchangedListViews(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    void EnableDblClickControls(BOOL bEnable = TRUE);
    // Shows the command's prompt and selects it in the list; FALSE when it is not listed.
    BOOL SelectCommand(UINT uiCmd);

    CImageList m_ViewsImages;
    int m_iCurrViewId;
};

#endif  // VORNA_TOOLKIT_QVTPMOUSEPAGE_H
