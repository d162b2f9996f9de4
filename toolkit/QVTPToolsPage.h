// The customization sheet's Tools page: the user tools in an editable list, and the
// command, arguments and initial directory of the selected tool (changed at once). Two
// menu buttons type the application's predefined texts into the arguments and directory.
// Built on the controls library; the sheet finds the page by its class name, so a program
// that wants it links it (QVTPLinkToolsPage).
#ifndef VORNA_TOOLKIT_QVTPTOOLSPAGE_H
#define VORNA_TOOLKIT_QVTPTOOLSPAGE_H

#include <afxdlgs.h>

#include "QVTPEditListBox.h"
#include "QVTPMenuButton.h"

class CQVTPToolbarCustomize;
class CQVTPToolsPage;
class CQVTPUserTool;

// The tool list: its edit hooks go to the page's tools.
class CToolsList : public CQVTPEditListBox
{
public:
    explicit CToolsList(CQVTPToolsPage* pParent) : m_pParent(pParent) {}

    void OnSelectionChanged() override;
    BOOL OnBeforeRemoveItem(int iItem) override;
    void OnAfterAddItem(int iItem) override;
    void OnAfterRenameItem(int iItem) override;
    void OnAfterMoveItemUp(int iItem) override;
    void OnAfterMoveItemDown(int iItem) override;

protected:
    CQVTPToolsPage* m_pParent;
};

class CQVTPToolsPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVTPToolsPage)
public:
    CQVTPToolsPage();
    ~CQVTPToolsPage() override;
    enum { IDD = 16928 };

    // A new tool of the manager; null, after telling the user the limit, when the range is full.
    CQVTPUserTool* CreateNewTool();
    CQVTPUserTool* GetSelectedTool() const { return m_pSelTool; }

    CQVTPMenuButton m_wndInitialDirBtn;
    CQVTPMenuButton m_wndArgumentsBtn;
    CEdit m_wndArgumentsEdit;
    CEdit m_wndInitialDirEdit;
    CEdit m_wndCommandEdit;
    CButton m_wndBrowseBtn;
    CToolsList m_wndToolsList;
    CString m_strCommand;
    CString m_strArguments;
    CString m_strInitialDirectory;

    afx_msg void OnBrowseCommand();
    afx_msg void OnArgumentsOptions();
    afx_msg void OnInitialDirectoryOptions();
    afx_msg void OnUpdateTool();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    DECLARE_MESSAGE_MAP()

    void EnableControls();
    // Types the string resource of the chosen item into the edit, as if at the caret.
    static void TypeMacro(CEdit& wndEdit, int nMenuResult);

    CMenu m_menuInitialDir;
    CMenu m_menuArguments;
    CQVTPUserTool* m_pSelTool;
    CQVTPToolbarCustomize* m_pParentSheet;

    friend class CToolsList;
};

// Links the Tools page into the program, so that the sheet finds it by name. Answers 1.
int QVTPLinkToolsPage();

#endif  // VORNA_TOOLKIT_QVTPTOOLSPAGE_H
