// The ribbon elements: the base element (states, layout modes, copies, command routing,
// accessibility data), the separator, the button, the label, the check box and the radio
// button. The panels, categories, groups and the bar come with their own component; the
// themes read the public state below directly.
#ifndef VORNA_TOOLKIT_QVTPRIBBONELEMENTS_H
#define VORNA_TOOLKIT_QVTPRIBBONELEMENTS_H

#include <afxcoll.h>
#include <afxwin.h>

#include "QVTPAccessibility.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPToolBarImages.h"

class CQVTPRibbonBar;
class CQVTPRibbonCategory;
class CQVTPRibbonPanel;
class CQVTPRibbonButtonsGroup;
class CQVTPPopupMenu;
class CQVTPRibbonCmdUI;
class CQVTPRibbonPanelMenuBar;

// What a stored ribbon state holds for one element.
struct CQVTPRibbonSavedState
{
    CString m_strLabel;
    int m_nFlags = -1;
};
class CQVTPRibbonKeyTip;
class CQVTPGridCtrl;
class CQVTPGridRow;

class CQVTPBaseRibbonElement : public CQVTPBaseAccessibleObject
{
    DECLARE_DYNAMIC(CQVTPBaseRibbonElement)
public:
    CQVTPBaseRibbonElement();
    ~CQVTPBaseRibbonElement() override;

    // ---- parents ----------------------------------------------------------------------
    // The element's own bar, else its category's, else none.
    CQVTPRibbonBar* GetRibbonBar() const;
    // Set directly, or read from the panel the element's menu bar shows as a menu.
    virtual BOOL IsInMenuStylePanel() const;
    CQVTPRibbonBar* GetParentRibbonBar() const { return m_pRibbonBar; }
    CQVTPRibbonCategory* GetParentCategory() const { return m_pParentCategory; }
    CQVTPRibbonButtonsGroup* GetParentGroup() const { return m_pParentGroup; }
    CQVTPRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenuBar; }
    CQVTPBaseRibbonElement* GetOriginal() const { return m_pOriginal; }
    virtual CQVTPRibbonPanel* GetParentPanel() const { return m_pParentPanel; }
    virtual void SetParentRibbonBar(CQVTPRibbonBar* pBar);
    virtual void SetParentCategory(CQVTPRibbonCategory* pCategory) { m_pParentCategory = pCategory; }
    virtual void SetParentMenuBar(CQVTPRibbonPanelMenuBar* pMenuBar) { m_pParentMenuBar = pMenuBar; }
    virtual void SetOriginal(CQVTPBaseRibbonElement* pOriginal);
    // The window that gets the commands: the set target, else the bar's parent (the frame).
    CWnd* GetCommandTarget() const;
    // The window the element is painted in.
    CWnd* GetHostWnd() const;

    // ---- texts -------------------------------------------------------------------------
    virtual void SetCommandId(UINT nID) { m_nID = nID; }
    UINT GetID() const { return m_nID; }
    virtual void SetLabel(LPCTSTR lpszLabel);
    virtual CString GetText() const { return m_strText; }
    virtual void SetKeyTipKeys(LPCTSTR lpszKeys, LPCTSTR lpszMenuKeys = NULL);
    virtual void SetTextBesideImage(BOOL bSet = TRUE) { m_bTextBesideImage = bSet; }
    virtual CString GetToolTipWithShortcut() const;
    virtual CString GetDescription() const { return m_strDescription; }
    virtual void SetToolTipText(LPCTSTR lpszText) { m_strToolTip = lpszText != NULL ? lpszText : _T(""); }
    virtual void SetDescription(LPCTSTR lpszText) { m_strDescription = lpszText != NULL ? lpszText : _T(""); }
    // Fills tooltip and description from the string with the command id.
    virtual void LoadTextFromResource();
    // "&&" shows as "&", single "&" vanish.
    static CString ResolvePrefixes(const CString& strText);

    // ---- states --------------------------------------------------------------------------
    virtual BOOL IsHighlighted() const { return m_bIsHighlighted; }
    virtual BOOL IsFocused() const { return m_bIsFocused; }
    virtual BOOL IsPressed() const { return m_bIsPressed; }
    virtual BOOL IsDisabled() const { return m_bIsDisabled; }
    // 0, 1, or 2 for indeterminate.
    virtual int IsChecked() const { return m_nChecked; }
    // Its popup is open.
    virtual BOOL IsDroppedDown() const { return m_bIsDroppedDown; }
    virtual CQVTPBaseRibbonElement* GetDroppedDownElement() { return m_bIsDroppedDown ? this : NULL; }
    virtual CQVTPBaseRibbonElement* GetPressedElement() { return m_bIsPressed ? this : NULL; }
    virtual CQVTPBaseRibbonElement* GetHighlightedElement() { return m_bIsHighlighted ? this : NULL; }
    virtual CQVTPBaseRibbonElement* GetFocusedElement() { return m_bIsFocused ? this : NULL; }
    virtual BOOL IsCurrentItem() const { return FALSE; }

    // ---- layout --------------------------------------------------------------------------
    virtual BOOL IsAlwaysLarge() const { return m_bIsAlwaysLarge; }
    BOOL IsCompactMode() const { return m_bCompactMode; }
    BOOL IsIntermediateMode() const { return m_bIntermediateMode; }
    BOOL IsLargeMode() const { return !m_bCompactMode && !m_bIntermediateMode; }
    virtual void ShrinkOneStep(BOOL bShrink = TRUE);
    virtual BOOL CanShrink() const;
    virtual void SetSizePadding(CSize size) { m_sizePadding = size; }
    virtual CSize GetCurrentModeSize(CDC* pDC);
    virtual CSize GetLargeModeSize(CDC* pDC) = 0;
    virtual CSize GetCompactSize(CDC* pDC) { return GetLargeModeSize(pDC); }
    virtual CSize GetIntermediateSize(CDC* pDC) { return GetLargeModeSize(pDC); }
    virtual BOOL HasLargeImage() const { return FALSE; }
    virtual BOOL HasLabel() const { return TRUE; }
    virtual BOOL HasSmallImage() const { return FALSE; }
    virtual BOOL ResetLayoutMode(BOOL bForceSmall = FALSE);
    virtual CSize GetImageSize(BOOL /*bSmall*/) const { return CSize(0, 0); }
    virtual BOOL IsSeparator() const { return FALSE; }
    virtual BOOL IsTabStop() const { return TRUE; }
    virtual void DrawImage(CDC* /*pDC*/, BOOL /*bSmall*/, CRect /*rect*/) {}
    // The small image in a list (customisation lists, toolbar buttons of the command).
    virtual BOOL DrawImageInList(CDC* pDC, CRect rect)
    {
        DrawImage(pDC, TRUE, rect);
        return TRUE;
    }
    // A new icon of the element's image (the caller destroys it); null without one.
    virtual HICON CreateIconCopy(BOOL /*bSmall*/) { return NULL; }
    virtual void OnAfterChangeRect(CDC* pDC);
    // Run by the layout for the element; nothing here.
    virtual void OnLayoutHook() {}
    virtual CQVTPBaseRibbonElement* HitTest(CPoint /*point*/) { return this; }
    virtual BOOL HasMenu() const { return FALSE; }
    virtual BOOL ReservesMenuArrow() const { return FALSE; }
    virtual BOOL HasSubItems() const { return FALSE; }
    virtual BOOL CanAddToQuickAccess() const;
    virtual UINT GetNotifyCommandId() const { return m_nID; }
    virtual BOOL StretchToHeight(CDC* pDC, int nHeight);
    virtual BOOL CanStretch() const { return TRUE; }
    virtual void CalcTextLayout(CDC* /*pDC*/) {}
    virtual void ResetTextLayout() {}
    virtual int GetMenuTextOffset() const;
    virtual BOOL IsDefaultItemMode() const { return m_bIsDefaultItemMode; }
    virtual void SetDefaultItemMode(BOOL bSet = TRUE) { m_bIsDefaultItemMode = bSet; }
    virtual CQVTPBaseRibbonElement* GetDefaultSubItem() const { return m_pDefaultSubItem; }
    virtual BOOL ClosesMenuOnClick() const { return TRUE; }
    virtual void SetHorizontalLook(BOOL /*bHoriz*/) {}

    // ---- what a panel asks of its elements ------------------------------------------------
    virtual BOOL CanAlignByColumn() const { return TRUE; }
    virtual BOOL FillsPanelHeight() const { return FALSE; }
    virtual BOOL CanResizeMenu() const { return FALSE; }
    virtual void ShrinkMenu() {}
    virtual BOOL CanBeCompact() const { return TRUE; }
    virtual BOOL CanEndRow() const { return TRUE; }
    virtual int GetLayoutStyle() const { return m_nLayoutStyle; }
    virtual BOOL NavigateByKey(UINT /*nChar*/) { return FALSE; }
    virtual BOOL ProcessListKey(UINT /*nChar*/) { return FALSE; }
    virtual BOOL QueryHook() { return FALSE; }
    virtual void ShowInnerWindows(BOOL /*bShow*/) {}
    virtual void OnRTLChanged(BOOL /*bIsRTL*/) {}
    // The popup this element opened shows no element context menu.
    virtual BOOL BlocksContextMenu() const { return FALSE; }
    virtual void OnHighlight(BOOL /*bHighlight*/) {}
    virtual void OnFocus(BOOL /*bFocus*/) {}
    virtual CQVTPBaseRibbonElement* FindByElement(CQVTPBaseRibbonElement* pElement) { return pElement == this ? this : NULL; }
    virtual CQVTPBaseRibbonElement* GetFirstTabStop() { return IsTabStop() && !m_rect.IsRectEmpty() ? this : NULL; }
    virtual CQVTPBaseRibbonElement* GetLastTabStop() { return IsTabStop() && !m_rect.IsRectEmpty() ? this : NULL; }
    virtual void CollectVisible(CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements)
    {
        if (!m_rect.IsRectEmpty())
            arElements.Add(this);
    }
    virtual void CollectAll(CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements) { arElements.Add(this); }
    virtual void CollectByCommandId(UINT nID, CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements)
    {
        if (m_nID == nID)
            arElements.Add(this);
    }
    // Placed by the panel: the row (-1 not placed, 999 a large element over all rows), and
    // whether the panel lays out as a list.
    int m_nRow = -1;
    BOOL m_bInList = FALSE;
    // Whether keyboard navigation stops here when the panel filters.
    BOOL m_bNavigable = TRUE;

    // ---- copies ------------------------------------------------------------------------
    virtual void CopyFrom(const CQVTPBaseRibbonElement& src);
    virtual void MergeFrom(const CQVTPBaseRibbonElement& src);
    virtual CQVTPBaseRibbonElement* CreateCopy();
    virtual CQVTPBaseRibbonElement* CreateQuickAccessCopy();
    // A new element of the source's run-time class with its content; none when the class
    // cannot be created.
    static CQVTPBaseRibbonElement* CreateSameCopy(const CQVTPBaseRibbonElement& src);
    // A new element of the same class, not yet copied into (null when it cannot be made).
    virtual CQVTPBaseRibbonElement* CreateEmpty() const;
    virtual void MarkAsDuplicate() { m_bIsDuplicate = TRUE; }
    // The theme changed: sub-items rebuild what they derived from it.
    virtual void OnRefreshSubItems() {}
    virtual CQVTPBaseRibbonElement* FindByCommandId(UINT nID) { return m_nID == nID ? this : NULL; }
    virtual CQVTPBaseRibbonElement* FindVisibleByCommandId(UINT nID) { return m_bIsDuplicate ? NULL : FindByCommandId(nID); }
    virtual CQVTPBaseRibbonElement* FindByData(DWORD_PTR dwData) { return m_dwData == dwData ? this : NULL; }
    virtual CQVTPBaseRibbonElement* FindByOriginal(CQVTPBaseRibbonElement* pOriginal) { return m_pOriginal == pOriginal ? this : NULL; }
    virtual void CollectMatchingText(LPCTSTR lpszText, CObArray& arElements);
    virtual void AddCommandToList(CList<UINT, UINT>& lstCommands);
    // Adds the element's entry (tooltip or label, element as item data) to a customisation
    // list; the index, or -1 when the command is not listed.
    virtual int AddToListBox(CListBox* pListBox, BOOL bDeep = FALSE);
    // A copy of the element joins the panel menu bar.
    virtual BOOL AddToMenuBar(CQVTPRibbonPanelMenuBar* pMenuBar);
    // The command a customisation lists the element under.
    virtual UINT GetCustomizeCommandId() const { return m_nID; }
    // The label and flags of a stored state.
    void ApplySavedState(const CQVTPRibbonSavedState& state);
    // The element's row in a customisation grid (under the parent row when given); none for
    // what the list skips, separators and commands listed already.
    virtual CQVTPGridRow* AddToCommandGrid(CQVTPGridCtrl* pGrid, CQVTPGridRow* pParentRow = NULL);

    // ---- commands and input -----------------------------------------------------------
    // Runs the command through the target window (or the original's, for a copy).
    virtual BOOL NotifyCommand(BOOL bPost = FALSE);
    virtual BOOL OnKeyTipActivated(BOOL bIsMenuKey);
    virtual void OnUpdateCmdUI(CQVTPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHandler);
    virtual BOOL ExecuteNow() { return NotifyCommand(TRUE); }
    virtual void OnEnable(BOOL /*bEnable*/) {}
    virtual void OnStateHook(int /*nCheck*/) {}
    virtual void OnMouseDown(CPoint /*point*/) {}
    virtual void OnMouseMove(CPoint /*point*/) {}
    virtual void OnMouseUp(CPoint /*point*/) {}
    virtual void OnShowPopupMenu();
    virtual void ClosePopupMenu();
    void SetDroppedDownMenu(CQVTPPopupMenu* pMenu);
    void OnMenuClosed();
    virtual LRESULT NotifyHighlightListItem(int nIndex);
    // An element that repeats while held down (a scroll button) may set the interval.
    virtual BOOL IsScrollItem(int& /*nDelay*/) const { return FALSE; }
    // One repeat step while the element is held; false stops the repeating.
    virtual BOOL OnAutoRepeat() { return FALSE; }
    virtual void Redraw();

    // ---- key tips ------------------------------------------------------------------------
    // The box size in the DC's font; empty without keys.
    virtual CSize GetKeyTipSize(CDC* pDC);
    // Client coordinates of the host window; the base element has none.
    virtual CRect GetKeyTipRect(CDC* /*pDC*/, BOOL /*bIsMenu*/) { return CRect(0, 0, 0, 0); }
    virtual void DrawKeyTipText(CDC* pDC, CRect rect, BOOL bIsMenu);
    virtual void AddKeyTips(CArray<CQVTPRibbonKeyTip*, CQVTPRibbonKeyTip*>& arKeyTips);
    // Hidden by its panel's scrolling (the panel knows).
    virtual BOOL IsScrolledOutOfView() const { return FALSE; }
    // A menu row without keys takes the character after its label's "&".
    void UpdateAutoKeys();
    const CString& GetKeys() const { return m_strKeys; }
    const CString& GetMenuKeys() const { return m_strMenuKeys; }

    // ---- painting ------------------------------------------------------------------------
    virtual void Draw(CDC* pDC) = 0;
    virtual void DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect);
    // Label text on glass or plain; the height DrawText answers.
    virtual int DrawLabelText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat,
                              COLORREF clrText = (COLORREF)-1);

    // ---- accessibility ---------------------------------------------------------------
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    CWnd* GetParentWnd() override { return GetHostWnd(); }

    // ---- read by the themes -------------------------------------------------------------
    CRect GetRect() const { return m_rect; }
    // Set on the copy of an element that a menu shows.
    BOOL IsMenuCopy() const { return m_bIsMenuCopy; }
    // Laid out as a row of a menu-style panel.
    BOOL IsRowLayout() const { return m_bIsRowLayout; }

    CRect m_rect;
    CString m_strText; // the label
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsFocused = FALSE;
    BOOL m_bIsPressed = FALSE;
    BOOL m_bIsDisabled = FALSE;
    int m_nChecked = 0;
    BOOL m_bIsDroppedDown = FALSE;
    BOOL m_bIsInMenuStylePanel = FALSE;
    BOOL m_bIsMenuCopy = FALSE; // made by CreateCopy
    BOOL m_bIsRowLayout = FALSE; // the menu-row flag
    CQVTPRibbonBar* m_pRibbonBar = NULL;
    CQVTPRibbonCategory* m_pParentCategory = NULL;

    // Read by the flat themes: the element's three placement flags, the default-item mode
    // of a gallery-like element and its default sub-item, the collapsed panel's own button,
    // and the bar window the element sits on (a ribbon status bar, for example).
    virtual BOOL IsCollapsedPanelButton() const { return m_bIsCollapsedPanelButton; }
    BOOL m_bPlacementFirst = FALSE;
    BOOL m_bPlacementSecond = FALSE;
    BOOL m_bPlacementThird = FALSE;
    BOOL m_bIsDefaultItemMode = FALSE;
    CQVTPBaseRibbonElement* m_pDefaultSubItem = NULL;
    BOOL m_bIsCollapsedPanelButton = FALSE;
    CWnd* m_pParentBar = NULL;
    // Set when the owning bar is a ribbon status bar; the second copy mark (a copy a panel
    // builds for its popup; the first is the menu copy).
    BOOL IsOnStatusBar() const { return m_bIsOnStatusBar; }
    BOOL m_bIsOnStatusBar = FALSE;
    BOOL m_bIsPanelPopupCopy = FALSE;
    BOOL HasCopyMark() const { return m_bIsMenuCopy || m_bIsPanelPopupCopy; }

    // ---- the element's own state ----------------------------------------------------------
    int m_nGroupPos = 0; // position code inside a buttons group
    // Set on every member by its buttons group's layout: the member is drawn as part of the
    // group's strip. Not copied; clear for an element no group has laid out.
    BOOL IsVisibleInGroup() const { return m_bVisibleInGroup; }
    BOOL m_bVisibleInGroup = FALSE;
    UINT m_nID = 0;
    DWORD_PTR m_dwData = 0;
    CString m_strKeys;
    CString m_strMenuKeys;
    BOOL m_bTextBesideImage = FALSE;
    CQVTPRibbonButtonsGroup* m_pParentGroup = NULL;
    CQVTPRibbonPanelMenuBar* m_pParentMenuBar = NULL;
    // The panel that holds the element; set by the panel (null until panels exist).
    CQVTPRibbonPanel* m_pParentPanel = NULL;
    BOOL m_bCompactMode = FALSE;
    BOOL m_bIntermediateMode = FALSE;
    BOOL m_bPlainText = FALSE;
    BOOL m_bIsRadio = FALSE;
    CQVTPBaseRibbonElement* m_pOriginal = NULL;
    CString m_strToolTip;
    CString m_strDescription;
    int m_nLayoutIndex = -1;
    CQVTPPopupMenu* m_pPopupMenu = NULL;
    BOOL m_bMenuGutter = FALSE;
    BOOL m_bIsAlwaysLarge = FALSE;
    BOOL m_bDrawDefaultImage = TRUE;
    BOOL m_bMenuNotified = FALSE;
    BOOL m_bIsBarItem = FALSE;
    BOOL m_bTextFromResource = TRUE;
    BOOL m_bShortcutInToolTip = TRUE;
    int m_nGlowSize = 10;
    int m_nExtraMargin = 0;
    CWnd* m_pCommandTarget = NULL;
    BOOL m_bIsDuplicate = FALSE;
    int m_nSavedStateFlags = -1;
    CSize m_sizePadding = CSize(0, 0);
    // Copied with the element; their meaning belongs to the panel and the group.
    int m_nCopiedA = 1, m_nCopiedB = 0, m_nCopiedC = 0;
    int m_nLayoutStyle = 0;
    // A gallery's sub-item laid out above its icons in the drop-down (below when clear).
    BOOL m_bIsOnTop = FALSE;
    // The width of the image column a menu layout gives the row.
    int m_nMenuImageColumn = 0;
    // The element's open popup closes when its menu bar's close timer fires.
    BOOL m_bClosePending = FALSE;
};

// A vertical separator between elements, or a horizontal line in a menu.
class CQVTPRibbonSeparator : public CQVTPBaseRibbonElement
{
    DECLARE_DYNCREATE(CQVTPRibbonSeparator)
public:
    explicit CQVTPRibbonSeparator(BOOL bIsHoriz = FALSE) : m_bIsHoriz(bIsHoriz) {}

    CSize GetLargeModeSize(CDC* /*pDC*/) override { return CSize(4, 4); }
    BOOL IsSeparator() const override { return TRUE; }
    BOOL IsTabStop() const override { return FALSE; }
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void Draw(CDC* pDC) override;
    void DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect) override;
    void SetHorizontalLook(BOOL bHoriz) override { m_bIsHoriz = bHoriz; }
    BOOL IsHorizontal() const { return m_bIsHoriz; }

    BOOL m_bIsHoriz;
};

// The command-UI object the update mechanism changes element states through.
class CQVTPRibbonCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    CQVTPBaseRibbonElement* m_pUpdated = NULL;

private:
    void RedrawElement();
};

class CQVTPRibbonButton : public CQVTPBaseRibbonElement
{
    DECLARE_DYNCREATE(CQVTPRibbonButton)
public:
    CQVTPRibbonButton();
    CQVTPRibbonButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1,
                      BOOL bAlwaysShowDescription = FALSE);
    CQVTPRibbonButton(UINT nID, LPCTSTR lpszText, HICON hIcon, BOOL bAutoDestroyIcon = FALSE,
                      BOOL bAlphaBlendIcon = FALSE);
    ~CQVTPRibbonButton() override;

    // ---- the button's interface -------------------------------------------------------
    virtual BOOL IsApplicationButton() const { return FALSE; }
    virtual BOOL IsCommandPartHighlighted() const { return m_bIsHighlighted && m_bIsCommandHighlighted; }
    virtual BOOL IsMenuPartHighlighted() const { return m_bIsHighlighted && m_bIsMenuHighlighted; }
    virtual int GetMenuAlignment() const { return m_nMenuAlignment; }
    virtual void OnClick(CPoint point);
    virtual BOOL CanHaveIcon() const { return TRUE; }
    virtual BOOL CanShowMenuArrow() const { return TRUE; }
    virtual COLORREF FillButtonFace(CDC* pDC);
    virtual void DrawButtonBorder(CDC* pDC);
    virtual BOOL HasImage(BOOL bSmall) const;
    virtual void DrawDropDownArrow(CDC* pDC, CRect rect);
    virtual int GetMenuWidthPart() const { return m_bIsDefaultItemMode ? m_szMargin.cx / 3 : m_szMargin.cx; }
    virtual void SetMargins(CSize size) { m_szMargin = size; }

    // ---- overrides ----------------------------------------------------------------------
    void SetLabel(LPCTSTR lpszLabel) override;
    void SetDescription(LPCTSTR lpszText) override;
    void SetSizePadding(CSize size) override;
    void SetParentRibbonBar(CQVTPRibbonBar* pBar) override;
    void SetParentCategory(CQVTPRibbonCategory* pCategory) override;
    void SetParentMenuBar(CQVTPRibbonPanelMenuBar* pMenuBar) override;
    void SetOriginal(CQVTPBaseRibbonElement* pOriginal) override;
    void MarkAsDuplicate() override;
    void OnRefreshSubItems() override;
    void ClosePopupMenu() override;
    CQVTPBaseRibbonElement* FindByCommandId(UINT nID) override;
    CQVTPBaseRibbonElement* FindVisibleByCommandId(UINT nID) override;
    CQVTPBaseRibbonElement* FindByData(DWORD_PTR dwData) override;
    void CollectMatchingText(LPCTSTR lpszText, CObArray& arElements) override;
    void AddCommandToList(CList<UINT, UINT>& lstCommands) override;
    int AddToListBox(CListBox* pListBox, BOOL bDeep = FALSE) override;
    CQVTPGridRow* AddToCommandGrid(CQVTPGridCtrl* pGrid, CQVTPGridRow* pParentRow = NULL) override;
    virtual BOOL ReplaceSubItemByCommandId(UINT nID, CQVTPBaseRibbonElement* pElement, BOOL bCopyContent);
    BOOL IsAlwaysLarge() const override;
    BOOL HasLargeImage() const override;
    BOOL HasSmallImage() const override { return GetImageSize(TRUE) != CSize(0, 0); }
    BOOL HasLabel() const override { return !m_strText.IsEmpty(); }
    BOOL HasMenu() const override { return (m_hMenu != NULL || !m_arSubItems.IsEmpty()) && !m_bIsDefaultItemMode; }
    BOOL HasSubItems() const override { return !m_arSubItems.IsEmpty(); }
    CQVTPBaseRibbonElement* GetDefaultSubItem() const override;
    CQVTPBaseRibbonElement* CreateCopy() override;
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void MergeFrom(const CQVTPBaseRibbonElement& src) override;
    CString GetToolTipWithShortcut() const override;
    CSize GetImageSize(BOOL bSmall) const override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    CSize GetLargeModeSize(CDC* pDC) override;
    void CalcTextLayout(CDC* pDC) override;
    void ResetTextLayout() override { m_sizeTextRight = m_sizeTextBottom = CSize(0, 0); }
    void OnAfterChangeRect(CDC* pDC) override;
    void DrawImage(CDC* pDC, BOOL bSmall, CRect rect) override;
    // The image as an enabled button shows it, whatever the button's state.
    void DrawImageEnabled(CDC* pDC, BOOL bSmall, CRect rect);
    HICON CreateIconCopy(BOOL bSmall) override;
    void Draw(CDC* pDC) override;
    void DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect) override;
    BOOL OnKeyTipActivated(BOOL bIsMenuKey) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseDown(CPoint point) override;
    // Called by the host when the button goes down: opens the menu over its menu part.
    virtual void ClosePopups(CPoint point);
    void OnShowPopupMenu() override;
    BOOL ExecuteNow() override;
    BOOL CanStretch() const override { return GetImageSize(FALSE) != CSize(0, 0); }
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;

    // ---- sub-items and images ------------------------------------------------------------
    void AddSubItem(CQVTPBaseRibbonElement* pSubItem, int nIndex = -1);
    // A window-list button: its window items are rebuilt from the MDI frame's children
    // before its menu opens.
    void SetWindowsMenu(BOOL bSet = TRUE) { m_bIsWindowsMenu = bSet; }
    void UpdateWindowList();
    void RemoveAllSubItems();
    int GetSubItemCount() const { return (int)m_arSubItems.GetSize(); }
    CQVTPBaseRibbonElement* GetSubItem(int i) const { return (CQVTPBaseRibbonElement*)m_arSubItems.GetAt(i); }
    void SetMenu(HMENU hMenu, BOOL bIsDefaultCommand = FALSE, BOOL bRightAlign = FALSE);
    // The command part and the drop-down part for the current rectangle.
    // Answers the arrow area (empty without a menu).
    CRect CalcPartRects();
    CRect GetCommandRect() const { return m_rectCommand; }
    // Measures (bMeasure) or paints the two-line label under a large image.
    CSize DrawButtonText(CDC* pDC, BOOL bMeasure);
    // The one-line painting the themes ask for.
    virtual void DrawButtonText(CDC* pDC, CRect rect)
    {
        pDC->DrawText(GetText(), rect, DT_SINGLELINE | DT_CENTER | DT_TOP | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // Width added by its place in a buttons group.
    int GetGroupTerm() const;
    BOOL IsLargeLayout() const { return m_bIsLargeImage; }

    // ---- read by the themes -------------------------------------------------------------
    // The second part of a split button; empty when the button is not split.
    CRect GetMenuRect() const { return m_rectMenu; }
    BOOL IsMenuOnBottom() const { return m_bMenuOnBottom; }
    // The small image size; empty without one.
    CSize GetSmallImageSize() const { return GetImageSize(TRUE); }
    void DrawSmallImage(CDC* pDC, CRect rect) const { const_cast<CQVTPRibbonButton*>(this)->DrawImage(pDC, TRUE, rect); }
    BOOL HasImage() const { return HasImage(TRUE); }
    CSize GetImageSize() const { return GetSmallImageSize(); }
    // Parts and frame are drawn one pixel inside.
    BOOL HasBorder() const { return m_bHasBorder; }

    CRect m_rectMenu;
    BOOL m_bMenuOnBottom = FALSE;
    BOOL m_bIsMenuHighlighted = FALSE;
    BOOL m_bIsCommandHighlighted = FALSE;
    HICON m_hSmallIcon = NULL;
    // The command and menu parts of a split button drawn one pixel apart.
    BOOL m_bSplitPartsApart = FALSE;
    BOOL m_bHasBorder = FALSE;

    CSize m_sizeTextRight = CSize(0, 0);  // the one-line label
    CSize m_sizeTextBottom = CSize(0, 0); // the two-line label under a large image
    int m_nSmallImageIndex = -1;
    int m_nLargeImageIndex = -1;
    HMENU m_hMenu = NULL;
    BOOL m_bRightAlignMenu = FALSE;
    BOOL m_bIsDefaultCommand = TRUE; // the split flag
    int m_nSplitGap = 2;
    BOOL m_bAutodestroyMenu = FALSE;
    CSize m_szMargin = CSize(3, 3);
    CRect m_rectCommand;
    BOOL m_bPartsApplied = FALSE;
    HICON m_hIcon = NULL;
    BOOL m_bAutodestroyIcon = FALSE;
    BOOL m_bAlphaBlendIcon = FALSE;
    BOOL m_bSmallIconMode = FALSE;
    int m_nMenuAlignment = 0;
    BOOL m_bIsLargeImage = FALSE;
    BOOL m_bAlwaysShowDescription = FALSE;
    BOOL m_bSubItemOption = FALSE;
    BOOL m_bIsWindowsMenu = FALSE;
    int m_nWindowsMenuItems = 0;
    CArray<int, int> m_arWordIndexes;
    int m_nWrapIndex = -1;
    CObArray m_arSubItems; // owned
    int m_nCheckStyle = 0; // 0 button, 1 check box, 2 radio button

protected:
    void CommonInit();
    void SetMarginsForLayout();
};

// A passive text: one line, wrapped over two image heights, or a menu heading.
class CQVTPRibbonLabel : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonLabel)
public:
    CQVTPRibbonLabel() {}
    CQVTPRibbonLabel(LPCTSTR lpszText, BOOL bIsMultiLine = FALSE);

    BOOL IsHeading() const { return IsInMenuStylePanel() || m_bIsHeading; }
    BOOL IsMultiLine() const { return m_bIsAlwaysLarge; }

    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    CSize GetLargeModeSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetCompactSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL IsTabStop() const override { return FALSE; }
    BOOL CanAddToQuickAccess() const override { return FALSE; }
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void Draw(CDC* pDC) override;
    void CalcTextLayout(CDC* pDC) override;
    void CollectMatchingText(LPCTSTR /*lpszText*/, CObArray& /*arElements*/) override {}
    int AddToListBox(CListBox* /*pListBox*/, BOOL /*bDeep*/ = FALSE) override { return -1; }
    CQVTPGridRow* AddToCommandGrid(CQVTPGridCtrl* /*pGrid*/, CQVTPGridRow* /*pParentRow*/ = NULL) override { return NULL; }
    void OnMouseDown(CPoint /*point*/) override {}

    BOOL m_bIsHeading = FALSE;
};

// A check-box glyph and its label; runs its command and leaves an open menu open.
class CQVTPRibbonCheckBox : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonCheckBox)
public:
    CQVTPRibbonCheckBox() {}
    CQVTPRibbonCheckBox(UINT nID, LPCTSTR lpszText) : CQVTPRibbonButton(nID, lpszText) {}

    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    CSize GetLargeModeSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetCompactSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override;
    // A check box has no image for a list.
    BOOL DrawImageInList(CDC* /*pDC*/, CRect /*rect*/) override { return FALSE; }
    void DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect) override;
    void Draw(CDC* pDC) override;
    BOOL ClosesMenuOnClick() const override { return FALSE; }
    BOOL CanHaveIcon() const override { return FALSE; }
    virtual void DrawCheckBox(CDC* pDC, CRect rect);
    virtual void DrawCheckBoxOnList(CDC* pDC, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed);
};

class CQVTPRibbonRadioButton : public CQVTPRibbonCheckBox
{
    DECLARE_DYNCREATE(CQVTPRibbonRadioButton)
public:
    CQVTPRibbonRadioButton() {}
    CQVTPRibbonRadioButton(UINT nID, LPCTSTR lpszText) : CQVTPRibbonCheckBox(nID, lpszText) {}

    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    void DrawCheckBox(CDC* pDC, CRect rect) override;
    void DrawCheckBoxOnList(CDC* pDC, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed) override;
};

#include "QVTPRibbonButtonsGroup.h"

#include "QVTPRibbonEdit.h"

// A caption button of the ribbon's own frame caption; m_nID is its system command.
class CQVTPRibbonCaptionButton : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonCaptionButton)
public:
    explicit CQVTPRibbonCaptionButton(UINT uiCmd = 0, CWnd* pTarget = NULL);

    // The window that gets the system command; null: the bar's parent frame.
    void SetTarget(CWnd* pTarget)
    {
        m_pTarget = pTarget;
        m_hTarget = pTarget != NULL ? pTarget->GetSafeHwnd() : NULL;
    }
    // Null as well once the target's window is gone (its object may be gone with it).
    CWnd* GetTarget() const { return m_hTarget != NULL && !::IsWindow(m_hTarget) ? NULL : m_pTarget; }
    virtual BOOL IsCaptionButton() const { return TRUE; }
    BOOL CanAddToQuickAccess() const override { return FALSE; }
    virtual BOOL IsOutsideRibbonBar() const { return FALSE; }
    int AddToListBox(CListBox* /*pListBox*/, BOOL /*bDeep*/ = FALSE) override { return -1; }
    CQVTPGridRow* AddToCommandGrid(CQVTPGridCtrl* /*pGrid*/, CQVTPGridRow* /*pParentRow*/ = NULL) override { return NULL; }
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetLargeModeSize(CDC* pDC) override { return GetCompactSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override { return GetCompactSize(pDC); }
    void Draw(CDC* pDC) override;
    void OnMouseDown(CPoint point) override;

    CWnd* m_pTarget = NULL;
    // The target's window as it was given: an MDI child may be gone before its buttons are.
    HWND m_hTarget = NULL;
};

// A scroll button of a category whose panels do not fit; scrolls while pressed.
class CQVTPRibbonCategoryScroll : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonCategoryScroll)
public:
    BOOL IsLeftScroll() const { return m_bIsLeft; }
    void OnClick(CPoint point) override;
    // One step while the button is held down.
    BOOL OnAutoRepeat() override;
    BOOL IsScrollItem(int& /*nDelay*/) const override { return TRUE; }
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void Draw(CDC* pDC) override;
    BOOL IsTabStop() const override { return FALSE; }
    BOOL m_bIsLeft = FALSE;
};

class CQVTPRibbonRecentFilesItem : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonRecentFilesItem)
};

// Minimises and restores the ribbon; the first member of the bar's caption group.
class CQVTPRibbonMinimizeButton : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonMinimizeButton)
public:
    explicit CQVTPRibbonMinimizeButton(CQVTPRibbonBar* pBar = NULL);

    CQVTPRibbonBar* GetBar() const { return m_pBar; }
    CSize GetImageSize(BOOL bSmall) const override;
    void DrawImage(CDC* pDC, BOOL bSmall, CRect rect) override;
    void OnClick(CPoint point) override;
    int AddToListBox(CListBox* /*pListBox*/, BOOL /*bDeep*/ = FALSE) override { return -1; }
    BOOL HasImage(BOOL /*bSmall*/) const override { return TRUE; }

    CQVTPRibbonBar* m_pBar = NULL;
};

#include "QVTPRibbonGallery.h"

// The tab of a category: its name in the bar's tab row.
class CQVTPRibbonTab : public CQVTPBaseRibbonElement
{
    DECLARE_DYNCREATE(CQVTPRibbonTab)
public:
    CSize GetLargeModeSize(CDC* /*pDC*/) override { return CSize(0, 0); }
    void Draw(CDC* pDC) override;
    CString GetToolTipWithShortcut() const override;
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void Redraw() override;
    // Under the tab's text, centred on it.
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    // Activates the category and shows the key tips of its elements.
    BOOL OnKeyTipActivated(BOOL bIsMenuKey) override;
    BOOL ExecuteNow() override;
    // The double click: minimises or restores the ribbon.
    void OnMouseUp(CPoint point) override;
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    // Among the bar's tabs; the parent is the bar's tab row.
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    // The text rectangle inside the tab for a text of the given width.
    CRect GetTextRect(int nTextWidth) const;
    // Whether the tab looks active: its category is, or its drop-down is open.
    BOOL IsActiveLook() const;

    BOOL m_bShowNameAsToolTip = FALSE;
    int m_nTabCopiedA = 0;
    int m_nTabCopiedB = 0;
};

// Style bits: 0x2 vertical, 0x4 and 0x8 the thumb's sides.
class CQVTPRibbonSlider : public CQVTPBaseRibbonElement
{
    DECLARE_DYNAMIC(CQVTPRibbonSlider)
public:
    CSize GetLargeModeSize(CDC* /*pDC*/) override { return CSize(0, 0); }
    void Draw(CDC* /*pDC*/) override {}
    DWORD GetStyle() const { return m_dwStyle; }
    DWORD m_dwStyle = 0;
};

// The caption over a context category's tabs. It lives in its category (its parent
// category), whose context colour it shows; its bar is the category's.
class CQVTPRibbonContextCaption : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonContextCaption)
public:
    // 0 none, 1 to 7 the context colours (red, orange, yellow, green, blue, indigo, violet).
    int GetColorIndex() const;
    // The right edge of the separator the looks draw under the caption, over the active
    // category; 0 (or less): no separator.
    int GetSeparatorEdge() const { return m_nSeparatorEdge; }
    void SetSeparatorEdge(int x) { m_nSeparatorEdge = x; }
    int m_nSeparatorEdge = 0;
};

#include "QVTPRibbonPanel.h"

#include "QVTPRibbonCategory.h"

#endif  // VORNA_TOOLKIT_QVTPRIBBONELEMENTS_H
