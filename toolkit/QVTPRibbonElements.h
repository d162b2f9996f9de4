// The ribbon elements as the themes see them: the states, rectangles and flags the painters
// read. The ribbon component completes these classes (layout, input, commands); until then
// they hold plain data so that the foundation needs no ribbon library.
#pragma once

#include <afxcoll.h>
#include <afxwin.h>

class CQVTPRibbonBar;
class CQVTPRibbonCategory;
class CQVTPRibbonPanel;

class CQVTPBaseRibbonElement : public CObject
{
    DECLARE_DYNAMIC(CQVTPBaseRibbonElement)
public:
    virtual ~CQVTPBaseRibbonElement() {}

    virtual BOOL IsHighlighted() const { return m_bIsHighlighted; }
    virtual BOOL IsFocused() const { return m_bIsFocused; }
    virtual BOOL IsPressed() const { return m_bIsPressed; }
    virtual BOOL IsDisabled() const { return m_bIsDisabled; }
    // 0, 1, or 2 for indeterminate.
    virtual int IsChecked() const { return m_nChecked; }
    // Its popup is open.
    virtual BOOL IsDroppedDown() const { return m_bIsDroppedDown; }
    virtual CQVTPBaseRibbonElement* GetDroppedDownElement() { return m_bIsDroppedDown ? this : NULL; }
    virtual BOOL IsCurrentItem() const { return FALSE; }
    BOOL IsInMenuStylePanel() const { return m_bIsInMenuStylePanel; }

    CRect GetRect() const { return m_rect; }
    virtual CString GetText() const { return m_strText; }
    // Set on the copy of an element that a menu shows.
    BOOL IsMenuCopy() const { return m_bIsMenuCopy; }
    // Laid out as a row: image left, label right.
    BOOL IsRowLayout() const { return m_bIsRowLayout; }
    CQVTPRibbonBar* GetParentRibbonBar() const { return m_pRibbonBar; }
    CQVTPRibbonCategory* GetParentCategory() const { return m_pParentCategory; }

    CRect m_rect;
    CString m_strText;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsFocused = FALSE;
    BOOL m_bIsPressed = FALSE;
    BOOL m_bIsDisabled = FALSE;
    int m_nChecked = 0;
    BOOL m_bIsDroppedDown = FALSE;
    BOOL m_bIsInMenuStylePanel = FALSE;
    BOOL m_bIsMenuCopy = FALSE;
    BOOL m_bIsRowLayout = FALSE;
    CQVTPRibbonBar* m_pRibbonBar = NULL;
    CQVTPRibbonCategory* m_pParentCategory = NULL;

    // Read by the flat themes (completed by its own component): the element's three
    // placement flags, the default-item mode of a gallery-like element and its default
    // sub-item, the collapsed panel's own button, and the bar window the element sits on
    // (a ribbon status bar, for example).
    BOOL IsDefaultItemMode() const { return m_bIsDefaultItemMode; }
    CQVTPBaseRibbonElement* GetDefaultSubItem() const { return m_pDefaultSubItem; }
    BOOL IsCollapsedPanelButton() const { return m_bIsCollapsedPanelButton; }
    BOOL m_bPlacementFirst = FALSE;
    BOOL m_bPlacementSecond = FALSE;
    BOOL m_bPlacementThird = FALSE;
    BOOL m_bIsDefaultItemMode = FALSE;
    CQVTPBaseRibbonElement* m_pDefaultSubItem = NULL;
    BOOL m_bIsCollapsedPanelButton = FALSE;
    CWnd* m_pParentBar = NULL;
    // Completed by its own component: set when the owning bar is a ribbon status bar; the
    // second copy mark (a copy a panel builds for its popup; the first is the menu copy).
    BOOL IsOnStatusBar() const { return m_bIsOnStatusBar; }
    BOOL m_bIsOnStatusBar = FALSE;
    BOOL m_bIsPanelPopupCopy = FALSE;
    BOOL HasCopyMark() const { return m_bIsMenuCopy || m_bIsPanelPopupCopy; }
};

class CQVTPRibbonButton : public CQVTPBaseRibbonElement
{
    DECLARE_DYNAMIC(CQVTPRibbonButton)
public:
    // The second part of a split button; empty when the button is not split.
    CRect GetMenuRect() const { return m_rectMenu; }
    BOOL IsMenuOnBottom() const { return m_bMenuOnBottom; }
    BOOL IsMenuPartHighlighted() const { return m_bIsMenuHighlighted; }
    BOOL IsCommandPartHighlighted() const { return m_bIsCommandHighlighted; }

    // The small image; empty without one.
    CSize GetSmallImageSize() const { return m_hSmallIcon != NULL ? m_sizeSmallImage : CSize(0, 0); }
    void DrawSmallImage(CDC* pDC, CRect rect) const
    {
        if (m_hSmallIcon == NULL)
            return;
        const CPoint pt(rect.left + (rect.Width() - m_sizeSmallImage.cx) / 2,
                        rect.top + (rect.Height() - m_sizeSmallImage.cy) / 2);
        ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, m_hSmallIcon, m_sizeSmallImage.cx, m_sizeSmallImage.cy, 0, NULL,
                     DI_NORMAL);
    }
    virtual void DrawButtonText(CDC* pDC, CRect rect)
    {
        pDC->DrawText(GetText(), rect, DT_SINGLELINE | DT_CENTER | DT_TOP | DT_END_ELLIPSIS | DT_NOPREFIX);
    }

    CRect m_rectMenu;
    BOOL m_bMenuOnBottom = FALSE;
    BOOL m_bIsMenuHighlighted = FALSE;
    BOOL m_bIsCommandHighlighted = FALSE;
    HICON m_hSmallIcon = NULL;
    CSize m_sizeSmallImage = CSize(16, 16);
    // The command and menu parts of a split button drawn one pixel apart (completed by its
    // own component).
    BOOL m_bSplitPartsApart = FALSE;
    BOOL HasImage() const { return m_hSmallIcon != NULL; }
    CSize GetImageSize() const { return GetSmallImageSize(); }
    // Parts and frame are drawn one pixel inside (completed by its own component).
    BOOL HasBorder() const { return m_bHasBorder; }
    BOOL m_bHasBorder = FALSE;
};

// The button that stands for a collapsed panel (completed by its own component).
class CQVTPRibbonDefaultPanelButton : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonDefaultPanelButton)
};

// A row of small buttons drawn as one group (completed by its own component).
class CQVTPRibbonButtonsGroup : public CQVTPBaseRibbonElement
{
    DECLARE_DYNAMIC(CQVTPRibbonButtonsGroup)
public:
    int GetCount() const { return (int)m_arButtons.GetSize(); }
    CQVTPBaseRibbonElement* GetButton(int i) const { return (CQVTPBaseRibbonElement*)m_arButtons.GetAt(i); }
    CObArray m_arButtons; // not owned here
};

// The quick access toolbar over or under the ribbon (completed by its own component).
class CQVTPRibbonQuickAccessToolbar : public CQVTPRibbonButtonsGroup
{
    DECLARE_DYNAMIC(CQVTPRibbonQuickAccessToolbar)
};

class CQVTPRibbonEdit : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonEdit)
public:
    CRect m_rectEdit;
    // The edit box reaches one pixel further right (completed by its own component).
    BOOL m_bEditWider = FALSE;
};

class CQVTPRibbonLaunchButton : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonLaunchButton)
};

// A caption button of the ribbon's own frame caption; m_nID is its system command.
class CQVTPRibbonCaptionButton : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonCaptionButton)
public:
    UINT m_nID = 0;
};

class CQVTPRibbonCategoryScroll : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonCategoryScroll)
public:
    BOOL IsLeftScroll() const { return m_bIsLeft; }
    BOOL m_bIsLeft = FALSE;
};

class CQVTPRibbonRecentFilesItem : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonRecentFilesItem)
};

class CQVTPRibbonMinimizeButton : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonMinimizeButton)
};

// A glyph button of a gallery (its scroll and menu buttons).
class CQVTPRibbonPaletteIcon : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonPaletteIcon)
};

class CQVTPRibbonTab : public CQVTPBaseRibbonElement
{
    DECLARE_DYNAMIC(CQVTPRibbonTab)
};

// Style bits: 0x2 vertical, 0x4 and 0x8 the thumb's sides.
class CQVTPRibbonSlider : public CQVTPBaseRibbonElement
{
    DECLARE_DYNAMIC(CQVTPRibbonSlider)
public:
    DWORD GetStyle() const { return m_dwStyle; }
    DWORD m_dwStyle = 0;
};

// A gallery button (completed by its own component); its icons are CQVTPRibbonPaletteIcon.
class CQVTPRibbonPaletteButton : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonPaletteButton)
};

// The caption over a context category's tabs.
class CQVTPRibbonContextCaption : public CQVTPRibbonButton
{
    DECLARE_DYNAMIC(CQVTPRibbonContextCaption)
};

class CQVTPRibbonPanel : public CObject
{
    DECLARE_DYNAMIC(CQVTPRibbonPanel)
public:
    virtual ~CQVTPRibbonPanel() {}

    BOOL IsVisible() const { return m_bIsVisible; }
    BOOL IsHighlighted() const { return m_bIsHighlighted; }
    // The button that stands for the panel when it is collapsed.
    CQVTPRibbonButton& GetDefaultButton() { return m_btnDefault; }
    BOOL HasLaunchButton() const { return m_bShowLaunchButton; }
    CQVTPRibbonLaunchButton& GetLaunchButton() { return m_btnLaunch; }
    virtual CString GetDisplayName() const { return m_strName; }
    virtual BOOL IsMainPanel() const { return FALSE; }
    BOOL IsBackstagePanel() const { return m_bIsBackstage; }
    BOOL IsNewLook() const { return m_bIsNewLook; }

    CString m_strName;
    BOOL m_bIsVisible = TRUE;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bShowLaunchButton = FALSE;
    BOOL m_bIsBackstage = FALSE;
    BOOL m_bIsNewLook = FALSE;
    CQVTPRibbonDefaultPanelButton m_btnDefault;
    CQVTPRibbonLaunchButton m_btnLaunch;
    // The area of all the panel's elements, and whether the panel is open as a popup
    // (completed by its own component).
    CRect GetAllElementsRect() const { return m_rectAllElements; }
    CRect m_rectAllElements;
    BOOL m_bIsDroppedDown = FALSE;
};

class CQVTPRibbonMainPanel : public CQVTPRibbonPanel
{
    DECLARE_DYNAMIC(CQVTPRibbonMainPanel)
public:
    BOOL IsMainPanel() const override { return TRUE; }
};

class CQVTPRibbonCategory : public CObject
{
    DECLARE_DYNAMIC(CQVTPRibbonCategory)
public:
    virtual ~CQVTPRibbonCategory() {}

    CQVTPRibbonTab& GetTab() { return m_Tab; }
    CRect GetTabRect() const { return m_Tab.GetRect(); }
    // Context colour index, 0 for an ordinary category.
    int GetTabColor() const { return m_nColorIndex; }
    CQVTPRibbonContextCaption& GetContextCaption() { return m_Caption; }
    CQVTPRibbonMainPanel* GetMainPanel() const { return m_pMainPanel; }
    CQVTPRibbonBar* GetParentRibbonBar() const { return m_pParentRibbonBar; }

    CQVTPRibbonTab m_Tab;
    CQVTPRibbonContextCaption m_Caption;
    int m_nColorIndex = 0;
    CQVTPRibbonMainPanel* m_pMainPanel = NULL;
    CQVTPRibbonBar* m_pParentRibbonBar = NULL;
};
