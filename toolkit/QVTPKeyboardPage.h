// The customization sheet's Keyboard page: pick a command by category, see its keys in one
// accelerator table (a document type's or the main frame's), capture a combination, and
// assign, remove or reset keys. Every change is installed at once.
#ifndef VORNA_TOOLKIT_QVTPKEYBOARDPAGE_H
#define VORNA_TOOLKIT_QVTPKEYBOARDPAGE_H

#include <afxdlgs.h>
#include <afxframe.h>

#include "QVTPKeyboardManager.h"

class CMultiDocTemplate;
class CQVTPToolbarButton;

class CQVTPKeyboardPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVTPKeyboardPage)
public:
    explicit CQVTPKeyboardPage(CFrameWnd* pParentFrame = NULL, BOOL bAutoSet = FALSE);
    ~CQVTPKeyboardPage() override;
    enum { IDD = 16136 };

    void SetAllCategory(LPCTSTR lpszCategory) { m_strAllCommands = lpszCategory; }

    // The working copy of the chosen table (owned by the page).
    const ACCEL* GetAccelRecords() const { return m_lpAccel; }
    int GetAccelCount() const { return m_nAccelSize; }

    CComboBox m_wndCategoryList;
    CListBox m_wndCommandsList;
    CComboBox m_wndViewTypeList;
    CStatic m_wndViewIcon;
    CListBox m_wndCurrentKeysList;
    CKeyAssign m_wndNewKey;
    CStatic m_wndAssignedToTitle;
    CButton m_wndAssignButton, m_wndRemoveButton, m_wndResetAllButton;
    CString m_strDescription;
    CString m_strAssignedTo;

    afx_msg void OnSelchangeCategory();
    afx_msg void OnSelchangeCommandsList();
    afx_msg void OnSelchangeCurrentKeysList();
    afx_msg void OnSelchangeViewType();
    afx_msg void OnUpdateNewShortcutKey();
    afx_msg void OnAssign();
    afx_msg void OnRemove();
    afx_msg void OnResetAll();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void FreeWorkingCopy();
    // Replaces the working copy; the key list's items follow their records.
    void ReplaceWorkingCopy(LPACCEL lpNew, int nNewSize);
    // The working copy into the target; an empty copy leaves the target without a table.
    void InstallWorkingCopy();
    // The first record with the key and the same virtual-key and modifier bits, or null.
    LPACCEL FindRecord(const ACCEL& accel) const;
    int AddKeyItem(LPACCEL lpAccel);

    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSet;
    CString m_strAllCommands;
    HACCEL m_hAccelTable;
    LPACCEL m_lpAccel;
    int m_nAccelSize;
    CMultiDocTemplate* m_pSelTemplate;
    CQVTPToolbarButton* m_pSelButton;
    LPACCEL m_pSelEntry;
    BOOL m_bIsAlreadyAssigned;
};

#endif  // VORNA_TOOLKIT_QVTPKEYBOARDPAGE_H
