// The toolkit's toolbar. Declared with what the workspace's whole-UI load and save and the
// theme switch call; the toolbars and menus component completes it.
#pragma once

#include "QVTPBaseToolBar.h"

class CQVTPToolBarImages;

class CQVTPToolBar : public CQVTPBaseToolBar
{
    DECLARE_DYNAMIC(CQVTPToolBar)
public:
    CQVTPToolBar() {}

    // Every toolbar of the process; entries whose window is gone are skipped by callers.
    static CObList& GetAllToolbars();

    // The global toolbar options under "%sQVTToolbarParameters" below the path.
    static BOOL LoadParameters(LPCTSTR lpszProfileName);
    static BOOL SaveParameters(LPCTSTR lpszProfileName);

    // Makes the strip the process-wide user-image strip; FALSE when it has no bitmap.
    static BOOL SetUserImages(CQVTPToolBarImages* pUserImages, BOOL bAdjust = FALSE);
    // The process-wide user-image strip, or null.
    static CQVTPToolBarImages* GetUserImages();

    virtual BOOL LoadState(LPCTSTR lpszProfileName, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual BOOL SaveState(LPCTSTR lpszProfileName, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual void ResetAllImages() {}
    // A new theme was installed: the bar recomputes its layout (the toolbars component).
    virtual void OnVisualManagerChanged() {}
    // Text colour of hot buttons: the toolbar setting, button text when -1.
    static COLORREF GetHotTextColor();
    static COLORREF s_clrTextHot;
    virtual BOOL IsMenuBar() const { return FALSE; }
    // The row height (column width of a vertical bar) and the button size the themes centre
    // grippers and separators by; 0 until the toolbars component lays the bar out.
    virtual int GetRowHeight() const { return m_nRowHeight; }
    virtual int GetColumnWidth() const { return m_nColumnWidth; }
    virtual CSize GetButtonSize() const { return m_sizeButton; }
    int m_nRowHeight = 0;
    int m_nColumnWidth = 0;
    CSize m_sizeButton = CSize(0, 0);
    // Whether the loaded items differ from those of the bar's resource.
    BOOL WereOriginalItemsChanged() const { return m_bOriginalItemsChanged; }
    void EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText);

    BOOL m_bOriginalItemsChanged = FALSE;

    // TRUE while the user customises toolbars: dialogs then leave popup menus alone.
    static BOOL IsCustomizeMode() { return s_bCustomizeMode; }
    // Counts one use of the command; GetCommandUsage answers the count so far.
    static void AddCommandUsage(UINT nCommand);
    static UINT GetCommandUsage(UINT nCommand);

    static BOOL s_bCustomizeMode;

    // The size of menu images (unscaled 16 x 16); the toolbars component scales it.
    static CSize GetMenuImageSize() { return s_sizeMenuImage; }
    inline static CSize s_sizeMenuImage = CSize(16, 16);
};

// One button of a toolbar. Only the process-wide switch the workspace sets is declared so
// far; the toolbars and menus component completes the class.
class CQVTPToolbarButton : public CObject
{
    DECLARE_DYNAMIC(CQVTPToolbarButton)
public:
    CQVTPToolbarButton() : m_nStyle(0), m_iImage(-1) {}
    // While set, a button records its image index in the command manager's map.
    static BOOL RecordImages;
    // In customize mode a button that cannot be edited is drawn disabled.
    virtual BOOL IsEditable() const { return TRUE; }

    // Style bits the themes read: checked 0x10000, pressed 0x20000, disabled 0x40000,
    // indeterminate 0x100000.
    UINT m_nStyle;
    // The button's image index, -1 without image (completed by its own component).
    int m_iImage;
    int GetImage() const { return m_iImage; }
};

// The "show all items" button at the foot of a shortened menu.
class CQVTPShowAllButton : public CQVTPToolbarButton
{
    DECLARE_DYNAMIC(CQVTPShowAllButton)
public:
    CQVTPShowAllButton() {}
};

// The chevron at the end of a toolbar that opens its hidden buttons and the customize
// command; completed by its own component (the toolbars).
class CCustomizeButton : public CQVTPToolbarButton
{
    DECLARE_DYNAMIC(CCustomizeButton)
public:
    CCustomizeButton() {}
};

// A button of the outlook bar's panes; completed by its own component.
class CQVTPOutlookButton : public CQVTPToolbarButton
{
    DECLARE_DYNAMIC(CQVTPOutlookButton)
public:
    CQVTPOutlookButton() {}
};
