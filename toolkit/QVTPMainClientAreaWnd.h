// The MDI client area of the toolkit's MDI frame: the class library's MDI client window,
// subclassed, laid out by the frame's docking layout. Three modes: plain MDI (minimised
// children kept at the bottom edge), MDI tabs (one strip over the client, one tab per child)
// and tab groups (the client divided between several strips; tabs dragged between them).
// It saves and restores the arrangement with the documents behind it.
#ifndef VORNA_TOOLKIT_QVTPMAINCLIENTAREAWND_H
#define VORNA_TOOLKIT_QVTPMAINCLIENTAREAWND_H

#include <afxwin.h>
#include <afxcmn.h>

#include <map>
#include <memory>
#include <vector>

#include "QVTPBaseTabWnd.h"

class CQVTPMDIChildWnd;

// The settings the MDI tab window and every tab group are made with.
struct CQVTPMDITabSettings
{
    CQVTPMDITabSettings();
    void Serialize(CArchive& ar);

    int m_nLocation = 1;           // 0 strip at the bottom, 1 at the top
    int m_nTabStyle = 3;           // style code of the tab windows
    int m_nCloseButtonMode = 0;    // close buttons on tabs (0 none .. 4 every tab)
    BOOL m_bTabIcons = FALSE;      // tabs show the children's icons
    BOOL m_bStripCloseButton = TRUE;
    BOOL m_bCustomTooltips = FALSE;
    BOOL m_bAutoColor = FALSE;
    BOOL m_bTabsListMenu = FALSE;
    BOOL m_bSwapByDrag = TRUE;
    int m_nBorderSize;             // the theme's MDI tab border when the record is made
    BOOL m_bDrawFrame = TRUE;
    BOOL m_bActiveTabCloseButton = FALSE; // close button on the active tab when the mode is 0
    BOOL m_bReuseGroups = FALSE;   // new groups come from the removed ones first
    BOOL m_bActiveTabBold = TRUE;
    BOOL m_bLargeFont = FALSE;
    // Set when the values came from a theme switch.
    BOOL m_bThemeApplied = FALSE;
};
// The name the theme switch knows the record by.
typedef CQVTPMDITabSettings CQVTPMDITabParams;

class CQVTPMainClientAreaWnd : public CWnd
{
    DECLARE_DYNCREATE(CQVTPMainClientAreaWnd)
public:
    CQVTPMainClientAreaWnd();
    ~CQVTPMainClientAreaWnd() override;

    // ---- modes -------------------------------------------------------------------------------
    void EnableMDITabs(BOOL bEnable, const CQVTPMDITabSettings& settings);
    void EnableMDITabbedGroups(BOOL bEnable, const CQVTPMDITabSettings& settings);
    // MDI tabs or tab groups are on.
    BOOL AreMDITabs() const { return m_bTabsEnabled || m_bGroupsEnabled; }
    BOOL IsMDITabbedGroup() const { return m_bGroupsEnabled; }
    const CQVTPMDITabSettings& GetTabSettings() const { return m_settings; }
    // Stores the theme's tab options and applies them to the MDI tab window.
    void SetTabOptions(BOOL bAutoColor, BOOL bDrawFrame, int nCloseButtonMode, BOOL bLargeFont);

    // ---- layout --------------------------------------------------------------------------------
    // Places strip, groups and children in the rectangle the frame's layout left.
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;
    void LayoutTabGroups(const CRect& rect);
    void PlaceGroupChildren(CQVTPTabWnd* pGroup);
    void ApplyTabSettings(CQVTPTabWnd* pTabWnd);

    // The sizes of groups along the layout axis after the area became nAvailable long: each
    // keeps its share of the sum of the old sizes (whole percent, rounded up), none gets less
    // than nMinimum, the last takes the rest. Equal shares when the old sizes are all 0, or
    // when the minimums would push the last group past the end.
    static std::vector<int> DivideGroupSizes(const std::vector<int>& sizes, int nAvailable, int nMinimum);

    // ---- tabs in step with the children -------------------------------------------------------
    void RefreshMDITabs(BOOL bActivate);
    void RefreshTabGroups(BOOL bActivate);
    void SelectChildTab(CWnd* pChild);
    // Titles and icons of the children changed.
    void UpdateTabs() { RefreshMDITabs(FALSE); }

    // ---- groups ------------------------------------------------------------------------------
    virtual CQVTPTabWnd* NewTabGroup(CQVTPTabWnd* pTabWnd = NULL);
    CQVTPTabWnd* SplitGroup(CQVTPTabWnd* pGroup, const CRect& rectScreen, BOOL bVertical);
    BOOL MoveChildToGroup(CQVTPTabWnd* pSource, CQVTPTabWnd* pTarget, int iTab = -1);
    void DropTabGroup(CQVTPTabWnd* pGroup);
    CQVTPTabWnd* FindGroupAt(CPoint ptScreen) const;
    CQVTPTabWnd* NextGroupOf(CQVTPTabWnd* pGroup) const;
    CQVTPTabWnd* GetActiveGroup() const;
    CQVTPTabWnd* GroupOfActiveChild() const;
    // Bits: 0x01 split beside, 0x02 split below, 0x04 a group before, 0x08 a group after,
    // 0x10 the document can go back to being a docking pane.
    DWORD AllowedGroupCommands() const;
    BOOL ActiveChildHasSysMenu() const;
    BOOL IsTabGroup(CWnd* pWnd) const;
    void CloseChildren(CQVTPTabWnd* pGroup);
    void DrawGroupPreview(LPCRECT lpRectNew, LPCRECT lpRectOld);
    CQVTPMDIChildWnd* NextTaskbarChild(CQVTPMDIChildWnd* pChild) const;
    const std::vector<CQVTPTabWnd*>& GetGroups() const { return m_groups; }
    CQVTPTabWnd& GetMDITabs() { return m_wndTab; }

    // ---- saved state -----------------------------------------------------------------------------
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex);
    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex);
    void Serialize(CArchive& ar) override;
    void SerializeTabWindow(CArchive& ar, CQVTPTabWnd* pTabWnd, BOOL bIsGroup);
    void SerializePlainMDI(CArchive& ar);
    // The class of the objects documents hand out with their names; objects of any other
    // class in a stored state make the load fail. Null: documents hand out none.
    CRuntimeClass* m_pDocumentObjectClass = NULL;

    // The styles children lose in tab groups and get back afterwards.
    static DWORD s_dwChildCaptionStyles;
    // While on, redrawing of the client is never switched off around changes and hidden
    // groups are skipped when children are placed.
    static BOOL s_bNoRedrawSwitching;

    CQVTPTabWnd m_wndTab;
    BOOL m_bTabsVisible = FALSE;
    BOOL m_bTabsEnabled = FALSE;
    CImageList m_images;
    std::map<HICON, int> m_iconMap;
    CQVTPMDITabSettings m_settings;
    std::vector<CQVTPTabWnd*> m_groups;
    std::map<CQVTPTabWnd*, CImageList*> m_groupImages;
    std::map<CQVTPTabWnd*, std::map<HICON, int>> m_groupIconMaps;
    BOOL m_bGroupsEnabled = FALSE;
    // Groups whose last tab went. Kept for new groups to take when they are reused; destroyed
    // later otherwise, as a group may lose its last tab inside its own message handling.
    std::vector<CQVTPTabWnd*> m_spareGroups;
    BOOL m_bSpareReleasePosted = FALSE;
    int m_nArrangement = 0; // 0 one group, 1 side by side, 2 stacked
    int m_nMinGroupSize = 40;
    CRect m_rectPreview;
    BOOL m_bPreviewVertical = FALSE;
    int m_nInsertZone = 40;
    BOOL m_bSuspended = FALSE;
    CStringList m_lstDocumentNames;
    // The documents' objects a load has read. The archive hands an object out again for a
    // later reference to it, so they live until the whole arrangement is read.
    std::vector<std::unique_ptr<CObject>> m_readObjects;
    BOOL m_bGroupLayoutSuspended = FALSE;
    BOOL m_bFocusInside = FALSE;

protected:
    void PreSubclassWindow() override;
    // The child's tab label and icon as the refresh gives them.
    CString LabelOf(CWnd* pWnd) const;
    HICON IconOf(CWnd* pWnd) const;
    int ImageOf(HICON hIcon, CImageList& images, std::map<HICON, int>& iconMap);
    void SetTaskbarIconOf(CWnd* pWnd, HICON hIcon);
    CQVTPMDIChildWnd* OpenEntryWindow(const CString& strName, CObject* pObj, int nPaneID);
    CObject* ReadEntryObject(CArchive& ar);
    void KeepLoadedGroup(CQVTPTabWnd* pGroup);
    // Drops the icons kept for a group's tabs.
    void ForgetGroupImages(CQVTPTabWnd* pGroup);
    static BOOL ReadsPaneID();
    void MoveWindowClamped(CWnd* pWnd, CRect rectScreen);
    void DestroyGroups();
    // Destroys the dropped groups no new group will take, once the messages in hand are done.
    void ReleaseSpareGroupsLater();
    void ReleaseSpareGroups();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnSetMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateTabs(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetDragBounds(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragComplete(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabGroupMouseMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelTabMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMoveTabComplete(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReleaseSpareGroups(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPMAINCLIENTAREAWND_H
