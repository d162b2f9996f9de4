// The ribbon bar window, its application button, the key-tip windows and the scope object
// that switches popup-menu animation off. The themes read the public state below directly.
#ifndef VORNA_TOOLKIT_QVTPRIBBONBAR_H
#define VORNA_TOOLKIT_QVTPRIBBONBAR_H

#include <afxcoll.h>


#include "QVTPControlBar.h"
#include "QVTPRibbonCustomizationData.h"
#include "QVTPRibbonElements.h"

class CQVTPRibbonBar;
class CQVTPRibbonBackstageView;
class CQVTPToolbarMenuButton;

// The application button: an image (classic and new-look strips) or, in the new look, a
// text; opens the application menu.
class CQVTPRibbonMainButton : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonMainButton)
public:
    CQVTPRibbonMainButton();

    void SetButtonText(LPCTSTR lpszText) { m_strText = lpszText != NULL ? lpszText : _T(""); }
    const CString& GetButtonText() const { return m_strText; }
    // The classic strip and the new-look strip (bitmaps are copied; null leaves it empty).
    BOOL SetImage(HBITMAP hBitmap, BOOL bNewLook = FALSE);
    CQVTPToolBarImages& GetImage() { return m_Image; }
    CQVTPToolBarImages& GetNewLookImage() { return m_ImageNewLook; }
    void UseNewLookImage(BOOL bUse = TRUE) { m_bUseNewLookImage = bUse; }
    BOOL IsNewLookImageUsed() const { return m_bUseNewLookImage; }

    CSize GetImageSize(BOOL bSmall) const override;
    void CalcTextLayout(CDC* pDC) override;
    void DrawImage(CDC* pDC, BOOL bSmall, CRect rect) override;
    void Draw(CDC* pDC) override;
    BOOL OnKeyTipActivated(BOOL bIsMenuKey) override;
    void ClosePopups(CPoint point) override;
    void OnMouseUp(CPoint point) override;
    BOOL ExecuteNow() override;
    BOOL CanAddToQuickAccess() const override { return FALSE; }
    virtual BOOL IsOutsideRibbonBar() const { return FALSE; }
    int AddToListBox(CListBox* /*pListBox*/, BOOL /*bDeep*/ = FALSE) override { return -1; }
    CQVTPGridRow* AddToCommandGrid(CQVTPGridCtrl* /*pGrid*/, CQVTPGridRow* /*pParentRow*/ = NULL) override { return NULL; }
    BOOL CanHaveIcon() const override { return FALSE; }
    BOOL IsApplicationButton() const override { return TRUE; }
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;

    CQVTPToolBarImages m_Image;
    CQVTPToolBarImages m_ImageNewLook;
    BOOL m_bUseNewLookImage = FALSE;
    CString m_strText;
    CSize m_sizeText = CSize(0, 0);

protected:
    BOOL IsBarNewLook() const;
};

// Switches popup-menu animation off for its lifetime (key-tip activation).
class CQVTPDisableMenuAnimation
{
public:
    CQVTPDisableMenuAnimation();
    ~CQVTPDisableMenuAnimation();
    // The animation the system default (999) stands for: none, fade or slide.
    static int ResolveSystemDefault(BOOL bMenuAnimation, BOOL bMenuFade);

private:
    int m_nSavedAnimation;
};

// The box with the keys of one element, shown over the ribbon after Alt.
class CQVTPRibbonKeyTip : public CWnd
{
    DECLARE_DYNAMIC(CQVTPRibbonKeyTip)
public:
    CQVTPRibbonKeyTip(CQVTPBaseRibbonElement* pElement, BOOL bIsMenu);
    ~CQVTPRibbonKeyTip() override;

    BOOL Show(BOOL bRepos);
    void Hide();
    CQVTPBaseRibbonElement* GetElement() const { return m_pElement; }
    BOOL IsMenuKey() const { return m_bIsMenu; }
    CRect GetScreenRect() const { return m_rectScreen; }
    // The keys of the box (menu keys for a menu key tip), upper-cased.
    CString GetKeys() const;

    // Moves a rectangle into the work area: right and bottom edges first.
    static CRect ClampToWorkArea(CRect rect, const CRect& rectWork);
    // The keys of the quick-access member at an index ("1".."9", "09".."01", "0a".."0z").
    static CString GetQuickAccessKeys(int nIndex);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();

    CQVTPBaseRibbonElement* m_pElement;
    BOOL m_bIsMenu;
    CRect m_rectScreen;
};

typedef CArray<CQVTPRibbonKeyTip*, CQVTPRibbonKeyTip*> CQVTPRibbonKeyTipArray;

// The row of category tabs as one accessible object: the shown tabs are its children.
class CQVTPRibbonTabArea : public CQVTPBaseAccessibleObject
{
    DECLARE_DYNAMIC(CQVTPRibbonTabArea)
public:
    explicit CQVTPRibbonTabArea(CQVTPRibbonBar* pBar = NULL) : m_pBar(pBar) {}
    // The tabs of the shown categories, in order.
    void GetTabs(CArray<CQVTPRibbonTab*, CQVTPRibbonTab*>& arTabs) const;

    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    CWnd* GetParentWnd() override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;

    CQVTPRibbonBar* m_pBar;
};

class CQVTPRibbonBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPRibbonBar)
public:
    CQVTPRibbonBar();
    ~CQVTPRibbonBar() override;

    // ---- creation -------------------------------------------------------------------------
    // A child of the frame along its top edge, with the id the frames look for (59398).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = 59398);
    enum { DefaultId = 59398 };

    // ---- the bar's content ------------------------------------------------------------------
    // The application button (not owned); null removes it.
    void SetApplicationButton(CQVTPRibbonMainButton* pButton, CSize sizeButton = CSize(0, 0));
    // Categories are owned by the bar.
    CQVTPRibbonCategory* AddCategory(CQVTPRibbonCategory* pCategory);
    int GetCategoryCount() const { return (int)m_arCategories.GetSize(); }
    CQVTPRibbonCategory* GetCategory(int nIndex) const;
    CQVTPRibbonCategory* GetActiveCategory() const { return m_pActiveCategory; }
    BOOL SetActiveCategory(CQVTPRibbonCategory* pCategory);
    void SetMainCategory(CQVTPRibbonCategory* pCategory) { m_pMainCategory = pCategory; }
    CQVTPRibbonCategory* GetMainCategory() const { return m_pMainCategory; }
    void SetBackstageCategory(CQVTPRibbonCategory* pCategory) { m_pBackstageCategory = pCategory; }
    CQVTPRibbonCategory* GetBackstageCategory() const { return m_pBackstageCategory; }
    void SetPrintPreviewCategory(CQVTPRibbonCategory* pCategory);
    CQVTPRibbonCategory* GetPrintPreviewCategory() const { return m_pPrintPreviewCategory; }
    // Quick access commands (the bar keeps the elements).
    void AddToQuickAccess(CQVTPBaseRibbonElement* pElement);
    CQVTPRibbonQuickAccessToolbar& GetQuickAccessToolbar() { return m_QAToolbar; }
    CQVTPRibbonButtonsGroup& GetCaptionGroup() { return m_CaptionButtons; }
    // Further elements of the tab row (owned).
    void AddToTabs(CQVTPBaseRibbonElement* pElement);
    CQVTPRibbonContextCaption* FindContextCaption(UINT uiID) const;
    void GetVisibleContextCaptions(CArray<CQVTPRibbonContextCaption*, CQVTPRibbonContextCaption*>& arCaptions) const;

    // ---- finding elements ---------------------------------------------------------------------
    CQVTPBaseRibbonElement* FindByCommandId(UINT uiCmdID, BOOL bVisibleOnly = TRUE, BOOL bExcludeQAT = FALSE,
                                            BOOL bInactiveToo = FALSE);
    virtual void GetElementsByID(UINT uiCmdID, CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements,
                         BOOL bIncludeBackstage = FALSE);
    void GetElementsByName(LPCTSTR lpszName, CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements,
                           DWORD dwFlags = 0);
    // The element under a client point, or null.
    virtual CQVTPBaseRibbonElement* HitTest(CPoint point, BOOL bCheckActiveCategory = TRUE, BOOL bCheckPanelCaption = FALSE);
    CQVTPBaseRibbonElement* GetFocused();
    CQVTPBaseRibbonElement* GetHighlighted() const { return m_pHighlighted; }
    CQVTPBaseRibbonElement* GetPressed() const { return m_pPressed; }
    // The element whose popup is open, or null.
    CQVTPBaseRibbonElement* GetDroppedDown();
    void ClosePopup();
    // The edit commands stand for the class library's clipboard commands.
    static UINT MapEditCommand(UINT uiCmd);
    enum { CmdCut = (UINT)-10002, CmdCopy = (UINT)-10003, CmdPaste = (UINT)-10004, CmdSelectAll = (UINT)-10005 };
    BOOL DrawCommandImage(CDC* pDC, UINT uiCmd, DWORD dwButtonStyle, CRect rect);
    // A menu row's image from the ribbon: the image of the element with the row's command,
    // in the row's state (disabled, checked), centred in the image rectangle. FALSE when no
    // element has the command or its image does not fit.
    BOOL DrawMenuImage(CDC* pDC, const CQVTPToolbarMenuButton* pMenuItem, const CRect& rectImage);

    // ---- layout and state -----------------------------------------------------------------------
    void SetNewLook(BOOL bForce = TRUE, BOOL bRedraw = TRUE);
    BOOL IsNewLookForced() const { return m_bForceNewLook; }
    // The forced value, else the theme's default.
    BOOL IsNewLook() const;
    void EnableMinimizeButton(BOOL bEnable = TRUE, BOOL bRedraw = TRUE);
    BOOL HasMinimizeButton() const { return m_bMinimizeButton; }
    CQVTPRibbonMainButton* GetMainButton() const { return m_pMainButton; }
    void RecalcLayout() override;
    int GetCaptionHeight() const override { return m_nCaptionHeight; }
    int m_nCaptionHeight = 0;
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;
    // Only the hidden-by-size bit and the visibility tell the frame whether it takes room.
    int GetBarHeight() const;

    // State flags: 1 minimized, 2 hidden because the frame is too small.
    enum { HideMinimized = 1, HideBySize = 2 };
    DWORD GetHideFlags() const { return m_dwHideFlags; }
    BOOL IsCaptionOnGlass() const { return m_bIsCaptionOnGlass; }
    // The ribbon paints the frame's caption.
    BOOL IsReplaceFrameCaption() const { return m_bReplaceFrameCaption; }
    void SetReplaceFrameCaption(BOOL bReplace);
    // The caption shows the desktop's own glass and buttons through.
    BOOL IsTransparentCaption() const;
    // 0: no separators between category tabs.
    int GetTabSeparatorValue() const { return m_nTabSeparator; }
    // The horizontal room in front of the caption icon.
    int GetCaptionIconMargin() const { return m_nCaptionIconMargin; }
    CRect GetCaptionRect() const { return m_rectCaption; }
    CRect GetQuickAccessToolbarLocation() const { return m_rectQAT; }
    CRect GetTabsRect() const { return m_rectTabs; }
    CRect GetCategoryRect() const { return m_rectCategory; }

    CQVTPRibbonMainButton* m_pMainButton = NULL;
    BOOL m_bForceNewLook = FALSE;
    BOOL m_bMinimizeButton = FALSE;
    DWORD m_dwHideFlags = 0;
    BOOL m_bIsCaptionOnGlass = FALSE;
    BOOL m_bReplaceFrameCaption = FALSE;
    int m_nTabSeparator = 0;
    int m_nCaptionIconMargin = 0;
    // The fade value of the category tabs (0 none) and how far context captions reach
    // down into the tab row.
    int m_nFadeValue = 0;
    int m_nCaptionExtension = 0;
    // The backstage view is open.
    BOOL IsBackstageMode() const { return m_bBackstageMode; }
    BOOL m_bBackstageMode = FALSE;
    // (declared for backstage; completed by its own component)
    // The page the backstage view opens with (-1: the default page) and its page transition.
    void SetBackstagePage(int nActive, int nDefault = 0)
    {
        m_nBackstageActivePage = nActive;
        m_nBackstageDefaultPage = nDefault;
    }
    void SetBackstageTransition(int nEffect, int nDuration = 300)
    {
        m_nBackstageTransitionEffect = nEffect;
        m_nBackstageTransitionDuration = nDuration;
    }
    // The bottom of the tab row in the bar's client coordinates: the backstage view's top.
    int GetBackstageTopOffset() const
    {
        return !m_rectTabs.IsRectEmpty() ? m_rectTabs.bottom : m_nCaptionHeight + m_nTabsHeight;
    }
    int m_nBackstageActivePage = -1;
    int m_nBackstageDefaultPage = 0;
    int m_nBackstageTransitionEffect = 0;
    int m_nBackstageTransitionDuration = 300;
    // Set when the backstage view cancels a button press; cleared when the view hides.
    BOOL m_bBackstageCancelPress = FALSE;
    // The application button opens the backstage category even when a main category exists.
    void SetBackstagePreferred(BOOL bPrefer = TRUE) { m_bBackstagePreferred = bPrefer; }
    BOOL IsBackstagePreferred() const { return m_bBackstagePreferred; }
    // A backstage panel shows in a backstage view; otherwise it opens as a menu.
    void AllowBackstageView(BOOL bAllow = TRUE) { m_bBackstageViewAllowed = bAllow; }
    BOOL IsBackstageViewAllowed() const { return m_bBackstageViewAllowed; }
    BOOL m_bBackstagePreferred = FALSE;
    BOOL m_bBackstageViewAllowed = TRUE;
    // The backstage view's horizontal scroll position, told by the view (0 outside it).
    void SetBackstageHorzOffset(int nOffset) { m_nBackstageHorzOffset = nOffset; }
    int GetBackstageHorzOffset() const { return m_nBackstageHorzOffset; }
    int m_nBackstageHorzOffset = 0;
    // The view tells the bar when it shows and hides.
    void SetBackstageMode(BOOL bOn, CQVTPRibbonBackstageView* pView = NULL);
    CQVTPRibbonBackstageView* GetBackstageView() const { return m_pBackstageView; }
    CQVTPRibbonBackstageView* m_pBackstageView = NULL;

    // Renamed, hidden and ordered categories and panels.
    CQVTPRibbonCustomizationData* GetCustomizationData() { return &m_CustomizationData; }
    CQVTPRibbonCustomizationData m_CustomizationData;

    // ---- operations of the frames, panels and elements -----------------------------------------
    void UpdateHiddenBySize(int cx, int cy);
    // The frame's minimum size for a shown ribbon.
    enum { MinFrameWidth = 300, MinFrameHeight = 250 };
    BOOL ProcessAltKey(CWnd* pFrame, UINT nKey, LPARAM lFlags);
    BOOL ProcessAltKeyUp(CWnd* pFrame, UINT nKey, LPARAM lFlags);
    // The frame's idle pass: the shown category, the quick access toolbar and the tab row
    // take the states the command handlers give them.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void StopKeyboardNavigation(BOOL bSetFocus = TRUE);
    void CancelModes();
    void SendRecalcMessage() { if (GetSafeHwnd() != NULL) SendMessage(WM_USER + 28, 0, 0); }
    enum { RecalcMessage = WM_USER + 28, TimerAutoRepeat = 1, TimerKeyTips = 2, KeyTipsDelay = 200 };
    // The next element for a navigation key; nOut tells how the walk left the bounds
    // (-1 before the start, 1 past the end, 2 and -2 the crossing cases), else 0.
    static CQVTPBaseRibbonElement* NavigateByKeys(UINT nKey, const CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements,
                                                 CRect rectBounds, CQVTPBaseRibbonElement* pCurrent, BOOL bStopAtStart,
                                                 BOOL bStopAtEnd, int& nOut, BOOL bShift = -1);
    void SetCaptionButtonsTarget(CWnd* pWnd);
    void RedrawWithState(BOOL bActive);
    void RedrawAreaWithState(BOOL bActive);
    BOOL IsActiveState() const { return m_bActiveState; }
    // The caption buttons of a maximised MDI child: shown on the bar, they act on that child.
    void ShowCaptionButtons(BOOL bShow, CWnd* pFrame);
    // The MDI frame's active child changed: the caption buttons act on the new one.
    void SetActiveMDIChild(CWnd* pWnd);
    // The desktop composition went on or off: a caption on glass is laid out and drawn anew.
    void OnDwmCompositionChanged();
    void SetPrintPreviewMode(BOOL bSet = TRUE);
    BOOL IsPrintPreviewMode() const { return m_bPrintPreviewMode; }
    BOOL IsStatusBarMode() const;
    void UpdateActiveCategoryTabs();
    BOOL IsMinimized() const { return (m_dwHideFlags & HideMinimized) != 0; }
    void SetMinimized(BOOL bMinimized);
    void ShowSysMenu(CPoint ptScreen);
    void ShowMainMenu();
    void SetCompanionWindow(CWnd* pWnd) { m_pCompanion = pWnd; }
    // The quick access toolbar in the top row, or in a row of its own under the ribbon.
    void SetQuickAccessToolbarOnTop(BOOL bOnTop);
    // The input mode the frame passes on (its saved "InputMode"); a change lays the bar out
    // again.
    void SetInputMode(int nMode);
    int GetInputMode() const { return m_nInputMode; }
    int m_nInputMode = 0;
    BOOL IsQuickAccessToolbarOnTop() const { return !m_bQuickAccessBelow; }

    // (declared for pmenu; completed by its own component)
    // The element context menu for a popup's bar, and the tooltip settings popups follow.
    virtual BOOL OnShowRibbonContextMenu(CWnd* /*pWnd*/, int x, int y, CQVTPBaseRibbonElement* pHit)
    {
        ShowElementMenu(pHit, CPoint(x, y));
        return TRUE;
    }
    // The quick access toolbar's customise menu at the point (screen), for its customise
    // button; FALSE when nothing was shown.
    virtual BOOL OnShowRibbonQATMenu(CWnd* /*pWnd*/, int x, int y, CQVTPBaseRibbonElement* /*pHit*/)
    {
        if (GetSafeHwnd() == NULL)
            return FALSE;
        ShowQuickAccessMenu(CPoint(x, y));
        return TRUE;
    }
    BOOL IsToolTipAllowed() const { return m_bToolTipsAllowed; }
    BOOL IsToolTipDescrAllowed() const { return m_bToolTipDescrAllowed; }
    int GetTooltipFixedWidthRegular() const { return m_nTooltipWidthRegular; }
    int GetTooltipFixedWidthLargeImage() const { return m_nTooltipWidthLargeImage; }
    BOOL m_bToolTipsAllowed = TRUE;
    BOOL m_bToolTipDescrAllowed = TRUE;
    int m_nTooltipWidthRegular = 0;
    int m_nTooltipWidthLargeImage = 0;

    // ---- key tips ---------------------------------------------------------------------------------
    void EnableKeyTips(BOOL bEnable = TRUE) { m_bKeyTipsEnabled = bEnable; }
    BOOL IsKeyTipEnabled() const { return m_bKeyTipsEnabled; }
    int GetKeyboardNavigationLevel() const { return m_nKeyTipLevel; }
    // The level Escape returns to (a category), and the category, panel or element whose
    // elements show key tips now.
    CObject* GetKeyboardNavLevelParent() const { return m_pKeyTipParent; }
    CObject* GetKeyboardNavLevelCurrent() const { return m_pKeyTipOwner; }
    TCHAR GetPendingKey() const { return m_chPendingKey; }
    const CQVTPRibbonKeyTipArray& GetKeyTips() const { return m_arKeyTips; }
    // Top level without owner; otherwise the key tips of the owner's elements: a category
    // (or its tab), a panel, or an element with children.
    void ShowKeyTips(CObject* pOwner = NULL, BOOL bSetFocus = TRUE);
    // The top-level key tips, made and not yet shown (level 0).
    void BuildTopLevelKeyTips();
    void UpdateKeyTips(BOOL bRepos);
    BOOL ProcessKeyTipKey(UINT nKey);
    void HideKeyTips();
    void DestroyKeyTips();
    // The character a key stands for (upper case).
    virtual UINT TranslateKeyTipKey(UINT nKey) const;

    // ---- accessibility ----------------------------------------------------------------------------
    // Children: the application button, the quick access toolbar, the tab row and the shown
    // category, each as its own object.
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    CQVTPRibbonTabArea& GetTabArea() { return m_TabArea; }
    void GetAccChildren(CArray<CQVTPBaseAccessibleObject*, CQVTPBaseAccessibleObject*>& arChildren);
    // The bar's own accessible object (a new reference), none without window.
    IDispatch* GetBarDispatch();

    // ---- the element and quick-access menus ---------------------------------------------------------
    enum { MenuAdd = 1, MenuRemove, MenuCustomize, MenuBelow, MenuAbove, MenuMinimize, MenuMore, MenuFirstCommand = 100 };
    // The commands both menus share: the toolbar's place, the minimised state and the
    // customisation (asked of the frame); false for the others.
    BOOL OnRibbonMenuCommand(UINT nCmd);

    // ---- mouse ----------------------------------------------------------------------------------
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);

    // ---- state read by tests and the frames -------------------------------------------------------
    CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> m_arTabElements;
    BOOL m_bPrintPreviewEnabled = TRUE;
    BOOL m_bStatusBarMode = FALSE;
    BOOL m_bAutoRepeat = FALSE;
    BOOL m_bTracked = FALSE;
    BOOL m_bQuickAccessBelow = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoPaint(CDC* pDC) override;
    virtual void OnTimer(UINT_PTR nIDEvent);
    void OnPostRecalcLayout();
    void LayoutBar();
    void OnDrawCaption(CDC* pDC);
    void ShowElementMenu(CQVTPBaseRibbonElement* pElement, CPoint ptScreen);
    void ShowQuickAccessMenu(CPoint ptScreen);
    // Runs the commands both menus share; the command the caller handles, else 0.
    UINT TrackRibbonMenu(CMenu& menu, UINT uiBelowText, UINT uiAboveText, CPoint ptScreen);
    void UpdateToolTips();
    void Invalidate(CQVTPBaseRibbonElement* pElement);
    BOOL IsFocusInFrame() const;
    // Alt held with a key: the top-level key tip of that key runs; false when none has it.
    BOOL ProcessAltChord(UINT nKey);
    // Every element of the tab row, the toolbar and the caption, in hit-test order.
    void GetTopLevelElements(CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements);
    // The first answer of a top-level element to the question.
    CQVTPBaseRibbonElement* FindTopLevel(CQVTPBaseRibbonElement* (CQVTPBaseRibbonElement::*pfnAsk)());
    void DeleteCaptionButtons();

    CArray<CQVTPRibbonCategory*, CQVTPRibbonCategory*> m_arCategories;
    CQVTPRibbonCategory* m_pActiveCategory = NULL;
    CQVTPRibbonCategory* m_pPrevActiveCategory = NULL;
    CArray<int, int> m_arHiddenCategories;
    CQVTPRibbonCategory* m_pMainCategory = NULL;
    CQVTPRibbonCategory* m_pBackstageCategory = NULL;
    CQVTPRibbonCategory* m_pPrintPreviewCategory = NULL;
    CQVTPRibbonQuickAccessToolbar m_QAToolbar;
    CQVTPRibbonButtonsGroup m_CaptionButtons;
    CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> m_arQuickAccess; // owned
    CQVTPRibbonKeyTipArray m_arKeyTips;
    int m_nKeyTipLevel = -1;
    TCHAR m_chPendingKey = 0;
    CObject* m_pKeyTipParent = NULL;
    CObject* m_pKeyTipOwner = NULL;
    BOOL m_bKeyTipsEnabled = TRUE;
    BOOL m_bAltTapPending = FALSE;   // Alt is down and no other key came with it
    BOOL m_bKeyTipsBeforeAlt = FALSE; // key tips were shown when Alt went down
    CQVTPBaseRibbonElement* m_pHighlighted = NULL;
    CQVTPBaseRibbonElement* m_pPressed = NULL;
    BOOL m_bPrintPreviewMode = FALSE;
    BOOL m_bChooseActiveLater = FALSE;
    BOOL m_bCaptionButtonsShown = FALSE;
    int m_nCaptionButtons = 0;
    BOOL m_bActiveState = TRUE;
    BOOL m_bLayoutNeeded = TRUE;
    CWnd* m_pCompanion = NULL;
    CSize m_sizeMainButton = CSize(0, 0);
    CRect m_rectCaption, m_rectQAT, m_rectTabs, m_rectCategory, m_rectSysIcon;
    int m_nTabsHeight = 0;
    int m_nCategoryHeight = 0;
    CToolTipCtrl* m_pToolTip = NULL;
    CQVTPRibbonTabArea m_TabArea{this};
    CQVTPBaseRibbonElement* m_pToolTipElement = NULL;

};

// The ribbon's status bar.
class CQVTPRibbonStatusBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPRibbonStatusBar)
public:
    CQVTPRibbonStatusBar() {}
    // Set while the backstage view hides the bar: the change is not the user's.
    BOOL m_bTemporaryHidden = FALSE;
    // The extended status bar reaches over the frame's whole bottom border.
    BOOL IsExtendedStatusBar() const { return m_bExtendedStatusBar; }
    void SetExtendedStatusBar(BOOL bExtended) { m_bExtendedStatusBar = bExtended; }
    BOOL m_bExtendedStatusBar = FALSE;

    // The frame's input mode; a change lays the bar out again.
    void SetInputMode(int nMode);
    int GetInputMode() const { return m_nInputMode; }
    int m_nInputMode = 0;

    // The elements held at the bar's right end, in its extended area (not owned here).
    CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> m_arExElements;
    // Whether the element is one of the extended elements.
    BOOL HasElementInList(const CQVTPBaseRibbonElement* pElement) const;
    // The extended area in client coordinates: from the left edge of the leftmost extended
    // element to the client's right edge, the client's full height. FALSE, and an empty
    // rectangle, for a bar without window or without extended elements.
    BOOL GetExtendedArea(CRect& rect) const;
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONBAR_H
