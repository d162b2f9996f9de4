// The customization sheet's Commands, Toolbars and Options pages, with the owner-drawn
// command list, the check list whose checks can be disabled and the toolbar name dialog.
#ifndef VORNA_TOOLKIT_QVTPTOOLBARCUSTOMIZEPAGES_H
#define VORNA_TOOLKIT_QVTPTOOLBARCUSTOMIZEPAGES_H

#include <afxctrls.h>
#include <afxdlgs.h>

class CQVTPToolBar;
class CQVTPToolbarButton;
class CQVTPToolbarCustomize;

// The commands of a category, each row drawn by its button.
class CButtonsTextList : public CListBox
{
public:
    CButtonsTextList() {}
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    void PreSubclassWindow() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_iItemWidth = 0;
    int m_iItemHeight = 0;
};

// A check list whose items' checks can be disabled (a click on one beeps).
class CQVTPExCheckList : public CCheckListBox
{
public:
    void SetCheckEnabled(int nIndex, BOOL bEnabled);
    BOOL IsCheckEnabled(int nIndex) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The item whose check box lies under the point, or -1.
    int CheckBoxHit(CPoint point) const;

    CArray<int, int> m_arCheckEnabled;
};

class CToolbarNameDlg : public CDialog
{
public:
    explicit CToolbarNameDlg(CWnd* pParent = NULL);
    enum { IDD = 16130 };

    CButton m_btnOk;
    CString m_strToolbarName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnUpdateToolbarName();
    DECLARE_MESSAGE_MAP()
};

class CQVTPCustomizePage : public CPropertyPage
{
    DECLARE_DYNAMIC(CQVTPCustomizePage)
public:
    CQVTPCustomizePage();
    enum { IDD = 16104 };

    void SetAllCommandsName(LPCTSTR lpszName) { m_strAllCommands = lpszName; }
    // The button whose description shows, or null.
    CQVTPToolbarButton* GetSelectedButton() const { return m_pSelButton; }

    CListBox m_wndCategory;
    CButtonsTextList m_wndTools;
    CString m_strButtonDescription;

    afx_msg void OnSelchangeCategory();
    afx_msg void OnSelchangeUserTools();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    CQVTPToolbarCustomize* Sheet() const;

    CQVTPToolbarButton* m_pSelButton = NULL;
    CString m_strAllCommands;
};

class CQVTPToolbarsPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CQVTPToolbarsPage)
public:
    explicit CQVTPToolbarsPage(CFrameWnd* pParentFrame = NULL);
    enum { IDD = 16105 };

    void EnableUserDefinedToolbars(BOOL bEnable) { m_bUserDefinedToolbars = bEnable; }
    // Sets the bar's check in the list while the page window exists.
    void SetToolbarCheck(CQVTPToolBar* pBar, BOOL bShow);
    CQVTPToolBar* GetSelectedToolbar() const { return m_pSelectedToolbar; }

    CButton m_bntTextLabels, m_bntRenameToolbar, m_btnNewToolbar, m_btnDelete, m_btnReset;
    CQVTPExCheckList m_wndToolbarList;
    BOOL m_bTextLabels = FALSE;

    afx_msg void OnSelchangeToolbarList();
    afx_msg void OnChkChangeToolbarList();
    afx_msg void OnDblclkToolbarList();
    afx_msg void OnTextLabels();
    afx_msg void OnNewToolbar();
    afx_msg void OnRenameToolbar();
    afx_msg void OnDeleteToolbar();
    afx_msg void OnResetToolbar();
    afx_msg void OnResetAllToolbars();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    // Adds the bar under its name (or "<Untitled>"); answers the item.
    int AddBar(CQVTPToolBar* pBar);
    int FindBar(CQVTPToolBar* pBar) const;

    CQVTPToolBar* m_pSelectedToolbar = NULL;
    BOOL m_bUserDefinedToolbars = FALSE;
    CFrameWnd* m_pParentFrame;
};

class CQVTPOptionsPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CQVTPOptionsPage)
public:
    explicit CQVTPOptionsPage(BOOL bIsMenuBarExist = TRUE);
    enum { IDD = 16137 };

    CButton m_wndHiddenControl, m_wndLook2000, m_wndLargeIcons, m_wndRUMenus, m_wndResetUsageBtn;
    CStatic m_wndRuMenusLine, m_wndRuMenusTitle;
    CButton m_wndShowAllMenusDelay, m_wndShowShortcutKeys;
    BOOL m_bShowTooltips, m_bShowShortcutKeys, m_bRecentlyUsedMenus, m_bShowAllMenusDelay, m_bLargeIcons,
        m_bLook2000;

    afx_msg void OnShowTooltips();
    afx_msg void OnShowShortcutKeys();
    afx_msg void OnRecentlyUsedMenus();
    afx_msg void OnShowAllMenusDelay();
    afx_msg void OnLargeIcons();
    afx_msg void OnLook2000();
    afx_msg void OnResetUsageData();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    BOOL m_bIsMenuBarExist;
};

#endif  // VORNA_TOOLKIT_QVTPTOOLBARCUSTOMIZEPAGES_H
