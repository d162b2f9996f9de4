// The material dialogs: the list editor of table vrx_material, and the choice of one
// channel's material.
#ifndef VORNA_STATION_UI_MATERIALS_DLGMATERIAL_H
#define VORNA_STATION_UI_MATERIALS_DLGMATERIAL_H

#include <afxcmn.h>
#include <afxdialogex.h>
#include <afxwin.h>

// Adds and deletes materials (name and code).
class CDlgMaterialSet : public CDialogEx
{
    DECLARE_DYNAMIC(CDlgMaterialSet)
public:
    explicit CDlgMaterialSet(CWnd* pParent = nullptr);

    CString m_strName;
    CString m_strCode;
    CListCtrl m_list;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnAdd();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    void AppendRow(const CString& name, const CString& code, int id);
};

// The material of one channel; on OK its id goes into the channel's configuration.
class CDlgSetMaterial : public CDialogEx
{
    DECLARE_DYNAMIC(CDlgSetMaterial)
public:
    explicit CDlgSetMaterial(CWnd* pParent = nullptr);

    CComboBox m_cbMaterial;
    // The code of the chosen material after IDOK.
    CString m_strMaterial;
    // The channel (0 to 5), set by the caller.
    int m_nChannel;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

#endif  // VORNA_STATION_UI_MATERIALS_DLGMATERIAL_H
