// The item of every toolbar, menu bar and popup menu bar: a serialisable object (created by
// class when an archive or drag data is read) that measures and paints itself. Kinds with
// a control window, a menu or a drop arrow derive from it.
#ifndef VORNA_TOOLKIT_QVTPTOOLBARBUTTON_H
#define VORNA_TOOLKIT_QVTPTOOLBARBUTTON_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>

class COleDataSource;
class COleDataObject;
class CQVTPAccessibilityData;
class CQVTPToolBar;
class CQVTPToolBarImages;
class CQVTPToolbarMenuButton;

class CQVTPToolbarButton : public CObject
{
    DECLARE_SERIAL(CQVTPToolbarButton)
public:
    // Style bits of the class library's toolbar buttons that the toolkit reads.
    enum : UINT
    {
        StyleSeparator = 0x00000001,
        StyleCheckBox = 0x00000002,
        StyleChecked = 0x00010000,
        StylePressed = 0x00020000,
        StyleDisabled = 0x00040000,
        StyleIndeterminate = 0x00100000,
        // A checked item of a popup menu marked for the look's checked-item border.
        StyleMarked = 0x00800000,
    };
    // Button states handed to the theme.
    enum { StateNormal = 0, StatePressed = 1, StateHighlighted = 2 };

    CQVTPToolbarButton();
    CQVTPToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = NULL, BOOL bUserButton = FALSE,
                       BOOL bLocked = FALSE);
    ~CQVTPToolbarButton() override;

    void Serialize(CArchive& ar) override;

    // ---- drag data ------------------------------------------------------------------------
    // The registered clipboard format of button drag data ("QVTToolbarButton%lx" with the
    // module handle, or the application's own name).
    static CLIPFORMAT GetClipboardFormat();
    // Drag data are outside input: only classes derived from this one are created.
    static CQVTPToolbarButton* CreateFromDataObject(COleDataObject* pDataObject);
    virtual BOOL ExportToDataSource(COleDataSource* pDataSource);
    // The archive that drag data hold: the class record, then the button's fields.
    BOOL WriteDragArchive(CFile& file);
    static CQVTPToolbarButton* ReadDragArchive(CFile& file);

    // ---- overridables ---------------------------------------------------------------------
    virtual BOOL CanBeDroppedOn(CQVTPToolBar* /*pToolbar*/) { return TRUE; }
    virtual void CopyFrom(const CQVTPToolbarButton& src);
    virtual void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                            BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                            BOOL bGrayDisabledButtons = TRUE);
    virtual SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz);
    virtual BOOL OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/ = TRUE) { return FALSE; }
    virtual BOOL OnClickUp() { return FALSE; }
    virtual void SetParentBar(CWnd* pWndParent);
    virtual BOOL FillMenuButton(CQVTPToolbarMenuButton* pMenuButton);
    virtual void RepositionControl() {}
    virtual void SetControlWidth(int /*nWidth*/) {}
    virtual HWND GetControlHwnd() const { return NULL; }
    virtual BOOL HasControlWindow() const { return FALSE; }
    virtual BOOL OnControlNotify(UINT /*uiCode*/) { return FALSE; }
    virtual void SyncFromSameCommand() {}
    virtual HBRUSH OnControlColor(CDC* /*pDC*/, UINT /*nCtlColor*/) { return NULL; }
    virtual void OnDoubleClick(CWnd* /*pWnd*/) {}
    virtual BOOL CanBeDragged() const { return TRUE; }
    virtual BOOL HasHotBorder() const { return TRUE; }
    virtual void OnCancelMode() {}
    virtual void OnGlobalFontChanged() {}
    virtual BOOL IsCustomizableCommand() const;
    virtual BOOL OnMenuActivate() { return FALSE; }
    virtual BOOL OnPrepareCustomizeMenu(CMenu* /*pMenu*/) { return FALSE; }
    virtual int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected);
    virtual BOOL IsDroppedDown() const { return FALSE; }
    virtual BOOL ClosePopupMenu() { return TRUE; }
    virtual BOOL OnBeforeDrop(CQVTPToolBar* /*pTarget*/) { return TRUE; }
    virtual void CloseParentMenus() {}
    virtual void ShowControl(BOOL /*bShow*/) {}
    virtual const CRect GetInvalidateRect() const { return m_rect; }
    virtual void SetStyle(UINT nStyle) { m_nStyle = nStyle; }
    virtual void ResetImage();
    virtual BOOL CompareWith(const CQVTPToolbarButton& other) const { return m_nID == other.m_nID; }
    virtual void EnableControl(BOOL bEnable = TRUE);
    virtual BOOL IsControlVisible() const;
    virtual BOOL IsOwnerOf(HWND hwnd) const;
    virtual BOOL HasFocus() const;
    virtual BOOL GetCustomTooltipText(CString& /*str*/) { return FALSE; }
    virtual BOOL SetupControlTooltip(CWnd* /*pWndBar*/, int /*iButton*/, CWnd* /*pToolTip*/, const CString& /*str*/)
    {
        return FALSE;
    }
    // Asks the hosting frame's tooltip hook for toolbar buttons (the toolkit frames answer
    // FALSE unless the application overrides them); FALSE without a frame.
    virtual BOOL FillToolTipInfo(CWnd* pParent, TOOLINFO* pTI);
    virtual BOOL IsFirstInGroup() const;
    virtual BOOL IsLastInGroup() const;
    virtual BOOL UsesGivenTextColor() const { return FALSE; }
    virtual BOOL FindShortcutKey(CString& strKey) const;
    virtual BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData& data);
    virtual BOOL IsShownOnBar() const
    {
        return m_bVisible && (m_nStyle & StyleSeparator) == 0 && !m_rect.IsRectEmpty();
    }
    virtual void DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat, COLORREF clrText,
                                int state);
    virtual CString GetDisplayText() const;
    virtual void SetImage(int iImage);
    virtual void SetRadio() {}
    virtual BOOL IsOnToolbarStyleBar() const { return m_bExtraSize; }
    virtual LRESULT SetOnGlass(BOOL bOnGlass);
    // In customize mode a button that cannot be edited is drawn disabled.
    virtual BOOL IsEditable() const { return TRUE; }

    // Fills with the theme's button face for the state; not for no-fill buttons.
    void FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight, BOOL bMenuImage = FALSE);
    // Stores the place on the bar and moves a control window with it.
    void SetRect(const CRect& rect);
    const CRect& Rect() const { return m_rect; }

    // The current image: the user image for user-image buttons, else the strip image.
    int GetImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }
    BOOL IsLocked() const { return m_bLocked; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bShow) { m_bVisible = bShow; }
    BOOL IsHorizontal() const { return m_bHorz; }
    CSize GetTextSize() const { return m_sizeText; }
    CWnd* GetParentWnd() const { return m_pWndParent; }

    // "&&" stays one "&", a single "&" (the mnemonic mark) goes.
    static CString StripMnemonics(const CString& strText);
    // Single "&" marks go, "&&" stays doubled (DrawText shows one "&"); the position of
    // the first mark in the result, -1 without one.
    static CString HideMnemonicMarks(const CString& strText, int* pMnemonicPos = NULL);

    // ---- process-wide settings ------------------------------------------------------------
    // While set, a button records its image index in the command manager's map.
    static BOOL RecordImages;
    // Set while the menu hash stores or restores a menu: archives then hold the visible flag
    // whatever the stored state's version.
    static BOOL MenuHashBusy;
    // Text under an image may break into lines.
    static BOOL WrapTextBelow;
    // The application's name for the drag format (empty: one name per module).
    static CString ClipboardFormatName;
    // Commands that the customization may not touch (filled by the application).
    static CList<UINT, UINT> NonCustomizableCommands;

    // ---- fields -----------------------------------------------------------------------------
    BOOL m_bUserButton;      // the image index refers to the user-image strip
    UINT m_nID;              // the command; 0 for separators
    UINT m_nStyle;           // style and state bits
    CString m_strText;       // "&" marks the mnemonic
    BOOL m_bText;            // the text is shown on the bar
    BOOL m_bImage;           // the image is shown on the bar
    BOOL m_bWrap;            // the layout ends a row after this button
    BOOL m_bTextBelow;       // large-button look: text under the image
    CString m_strTextCustom; // travels with CopyFrom, not archived
    BOOL m_bDragFromCollection;
    DWORD_PTR m_dwdItemData;
    CRect m_rect;            // in the parent's client area
    int m_iImage;            // strip image, or the width of a separator
    int m_iUserImage;
    BOOL m_bLocked;          // on a locked bar: image changes are not recorded
    BOOL m_bIsHidden;        // the layout found no room
    CSize m_sizeText;        // text block of the text-below look
    BOOL m_bDisableFill;
    BOOL m_bExtraSize;       // the parent is a toolbar-style bar
    BOOL m_bHorz;            // orientation of the last drawing
    BOOL m_bVisible;
    CWnd* m_pWndParent;      // not owned
    BOOL m_bOnGlass;

protected:
    void Initialize();
    // Keeps the command manager in step with an image given at construction.
    void SyncWithCommandManager(int iImage);
    // The frame whose accelerators name the command's shortcut.
    CFrameWnd* ShortcutFrame() const;
    // The frame that answers for the commands of a button in the window: the frame of an OLE
    // item active in place, else the window's top-level frame, else the main window.
    static CFrameWnd* CommandFrameOf(CWnd* pParent);
    // A control's width (edit box, combo box) read from an archive: the archive is damaged
    // when no window could be that wide.
    static int ReadControlWidth(CArchive& ar);
};

#endif  // VORNA_TOOLKIT_QVTPTOOLBARBUTTON_H
