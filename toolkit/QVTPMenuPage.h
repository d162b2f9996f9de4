// The customization sheet's Menu page: which menu the frame's menu bar shows while
// customizing (and its reset), a registered context menu shown as an editable popup next
// to the sheet (and its reset), and the menu animation and shadow options.
#ifndef VORNA_TOOLKIT_QVTPMENUPAGE_H
#define VORNA_TOOLKIT_QVTPMENUPAGE_H

#include <afxdlgs.h>
#include <afxframe.h>

class CMultiDocTemplate;
class CQVTPMenuBar;
class CQVTPPopupMenu;

class CQVTPMenuPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVTPMenuPage)
public:
    explicit CQVTPMenuPage(CFrameWnd* pParentFrame = NULL, BOOL bAutoSet = FALSE);
    ~CQVTPMenuPage() override;
    enum { IDD = 16134 };

    // The menu bar reset all menus: the entry of the template (null: the default menu) is
    // taken again. FALSE when no entry holds the template.
    BOOL SelectMenu(CMultiDocTemplate* pTemplate, BOOL bSaveMenu = TRUE);
    // The page's context popup is closing.
    void CloseContextMenu(CQVTPPopupMenu* pMenu);

    CQVTPPopupMenu* GetContextPopup() const { return m_pContextMenu; }
    HMENU GetShownMenu() const { return m_hmenuSelected; }
    CQVTPMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // Where the last context popup stood (screen coordinates).
    static CPoint GetContextMenuPosition();

    CStatic m_wndMenuIcon;
    CComboBox m_wndMenuAnimations;
    CButton m_wndMenuShadows;
    CStatic m_wndContextMenuCaption;
    CComboBox m_wndContextMenus;
    CButton m_wndResetMenuButton, m_wndResetFrameMenuButton;
    CComboBox m_wndMenuesList;
    CStatic m_wndContextHint, m_wndContextFrame, m_wndAnimationsLabel;
    CString m_strMenuDescr;
    CString m_strContextMenuName;
    CString m_strMenuName;
    int m_iMenuAnimationType;
    BOOL m_bMenuShadows;

    afx_msg void OnSelchangeMenuSelector();
    afx_msg void OnSelchangeContextMenuSelector();
    afx_msg void OnResetMenu();
    afx_msg void OnResetFrameMenu();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The bar's buttons go to the menu hash under the shown menu.
    void SaveMenu();
    // The open context popup's place and buttons are kept; the page forgets it.
    void KeepContextPopup();

    CQVTPMenuBar* m_pMenuBar;
    HMENU m_hmenuCurr;
    HMENU m_hmenuSelected;
    CQVTPPopupMenu* m_pContextMenu;
    UINT m_uiContextMenuResId;
    BOOL m_bIsDefaultMDIMenu;
    BOOL m_bAutoSet;
    CFrameWnd* m_pParentFrame;
};

#endif  // VORNA_TOOLKIT_QVTPMENUPAGE_H
