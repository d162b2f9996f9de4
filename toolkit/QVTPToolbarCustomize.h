// The toolbar customization sheet: a modeless property sheet that puts every toolbar into
// customization while it exists, and the process's catalogue of commands sorted into
// categories (the pages and the frame's Add or Remove Buttons menu read it).
#ifndef VORNA_TOOLKIT_QVTPTOOLBARCUSTOMIZE_H
#define VORNA_TOOLKIT_QVTPTOOLBARCUSTOMIZE_H

#include <afxcoll.h>
#include <afxdlgs.h>
#include <afxframe.h>

#include <string>
#include <unordered_map>

class CQVTPButton;
class CQVTPCustomizePage;
class CQVTPKeyboardPage;
class CQVTPMenuPage;
class CQVTPMousePage;
class CQVTPOptionsPage;
class CQVTPToolBar;
class CQVTPToolbarButton;
class CQVTPToolbarsPage;
class CQVTPUserTool;
struct tagACCEL;

class CQVTPToolbarCustomize : public CPropertySheet
{
    DECLARE_DYNAMIC(CQVTPToolbarCustomize)
public:
    // Construction flags.
    enum : UINT
    {
        FlagMenuShadows = 0x01,
        FlagTextLabels = 0x02,
        FlagLook2000 = 0x04,
        FlagMenuAnimations = 0x08,
        FlagNoHelp = 0x10,
        FlagContextHelp = 0x20,
        FlagUnused = 0x40,
        FlagNoTools = 0x80,
        FlagKeepAmpersands = 0x100,
        FlagNoLargeIcons = 0x200,
    };

    CQVTPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE, UINT uiFlags = 0,
                          CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages = NULL);
    ~CQVTPToolbarCustomize() override;

    // Before the window exists: the Toolbars page offers New, Rename and Delete.
    void EnableUserDefinedToolbars(BOOL bEnable = TRUE);

    // The sheet whose window exists, or null (one sheet at a time).
    static CQVTPToolbarCustomize* GetCurrent();

    // ---- the command catalogue ------------------------------------------------------------
    void AddToCategory(LPCTSTR lpszCategory, const CQVTPToolbarButton& button, int iInsertBefore = -1);
    void AddMenuItems(CMenu* pMenu, BOOL bMakeMenuButtons, LPCTSTR lpszCategory = NULL, LPCTSTR lpszPath = NULL);
    void AddUserToolItems(LPCTSTR lpszCategory);
    void BuildCategoriesFromMenus();
    // The text of the first "All Commands" entry with the id, or null.
    LPCTSTR GetCommandName(UINT uiCmd) const;
    void FillCategoryList(CListBox& wndList, BOOL bIncludeEmpty = TRUE) const;
    void FillCategoryCombo(CComboBox& wndCombo, BOOL bIncludeEmpty = TRUE) const;
    static int CountButtonsWithText(const CString& strText, const CObList& lstButtons);
    // The category's list of buttons (owned by the sheet), or null.
    CObList* GetCategoryButtons(LPCTSTR lpszCategory) const;
    const CStringList& GetCategories() const { return m_lstCategories; }
    const CString& GetAllCommandsName() const { return m_strAllCommands; }

    // Enters or leaves customization for the frame: its other children are disabled meanwhile.
    void SetCustomizationMode(BOOL bCustomize);
    // A toolbar was shown or hidden while the sheet is open.
    void OnToolbarShowChanged(CQVTPToolBar* pBar, BOOL bShow);

    // ---- hooks ---------------------------------------------------------------------------------
    virtual void ListAllCommands(CListBox& wndListOfCommands) const;
    virtual void OnToolsPageInit() {}
    virtual void OnToolSelectionLeaving(CQVTPUserTool* /*pTool*/) {}
    virtual void OnToolSelected(CQVTPUserTool* /*pTool*/) {}
    virtual BOOL ValidateTools(const CObList& /*lstTools*/) { return TRUE; }
    virtual BOOL ConfirmKeyAssignment(const tagACCEL& /*accel*/) { return TRUE; }
    // Creates the window without a modal loop and enters customization; FALSE when the
    // window cannot be made.
    virtual BOOL ShowModeless();
    // The button image editor on the bitmap; TRUE when it ended with OK (the image is then
    // edited in place).
    virtual BOOL EditButtonImage(CWnd* pParent, CBitmap* pBitmap, int nBitsPerPixel);

    CQVTPToolbarsPage* GetToolbarsPage() const { return m_pToolbarsPage; }
    CQVTPCustomizePage* GetCommandsPage() const { return m_pCustomizePage; }
    CQVTPOptionsPage* GetOptionsPage() const { return m_pOptionsPage; }
    CQVTPKeyboardPage* GetKeyboardPage() const { return m_pKeyboardPage; }
    CQVTPMenuPage* GetMenuPage() const { return m_pMenuPage; }
    CQVTPMousePage* GetMousePage() const { return m_pMousePage; }
    // The Tools page (found by class name: it lives with the controls), or null.
    CPropertyPage* GetToolsPage() const { return m_pToolsPage; }
    UINT GetFlags() const { return m_uiFlags; }
    CFrameWnd* GetParentFrame() const { return m_pParentFrame; }

    BOOL OnInitDialog() override;

    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSetFromMenus;
    UINT m_uiFlags;
    BOOL m_bUserToolbars = FALSE; // as passed to the Toolbars page

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    // Removes "&" unless the sheet keeps them.
    CString CleanText(const CString& str) const;

    CMapStringToPtr m_ButtonsByCategory;  // name -> CObList* of button copies (owned)
    // Per category list, its entries by command and its sub-menu entries (command -1) by
    // text: the lists only grow, and a catalogue of thousands of commands must not be
    // searched from the start for every command added.
    struct CategoryIndex
    {
        std::unordered_map<UINT, CQVTPToolbarButton*> byCommand;
        std::unordered_map<std::basic_string<TCHAR>, CQVTPToolbarButton*> subMenusByText;
    };
    std::unordered_map<const CObList*, CategoryIndex> m_categoryIndex;
    // The entry of the list that already stands for the command (or, for any command, the
    // sub-menu entry of that text), or null.
    CQVTPToolbarButton* FindInCategory(const CObList* pList, UINT uiCmd, const CString& strText) const;
    CStringList m_lstCategories;          // in first-use order, without "All Commands"
    CQVTPCustomizePage* m_pCustomizePage;
    CQVTPToolbarsPage* m_pToolbarsPage;
    CQVTPKeyboardPage* m_pKeyboardPage;
    CQVTPMenuPage* m_pMenuPage;
    CQVTPMousePage* m_pMousePage;
    CQVTPOptionsPage* m_pOptionsPage;
    CPropertyPage* m_pToolsPage;
    CObList m_lstCustomPages;
    CString m_strAllCommands;
    BOOL m_bSaveMenuAmps;
    CQVTPButton* m_pHelpButton;
    UINT m_uiControlbarsMenuEntryID;
    // The frame's children this sheet disabled (only they are enabled again).
    CList<HWND, HWND> m_lstDisabled;
};

#endif  // VORNA_TOOLKIT_QVTPTOOLBARCUSTOMIZE_H
