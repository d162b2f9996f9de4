// Tab windows: the strip of tabs of MDI tabs and tabbed panes. Declared with what the themes
// read of a tab window (style, location, per-tab colours, labels, images, close buttons);
// the frames and docking component completes the classes (layout, scrolling, drag).
#pragma once

#include <afxwin.h>

#include <vector>

class CQVTPBaseTabWnd : public CWnd
{
    DECLARE_DYNAMIC(CQVTPBaseTabWnd)

public:
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    // One tab as the themes see it.
    struct TabInfo
    {
        CString label;
        COLORREF clrBack = (COLORREF)-1;
        COLORREF clrText = (COLORREF)-1;
        int nImage = -1;
        HICON hIcon = NULL;
        CRect rectClose; // empty: no close button on this tab
    };

    CQVTPBaseTabWnd() {}

    // Style codes: 4 and 5 the one-note shapes, 6 and 7 the rounded ones, 8 tabs without
    // shape (colour strips only); the flat look is its own flag.
    BOOL IsFlatTabs() const { return m_bFlat; }
    BOOL IsStyleCode4() const { return m_nStyleCode == 4; }
    BOOL IsStyleCode5() const { return m_nStyleCode == 5; }
    BOOL IsStyleCode6or7() const { return m_nStyleCode == 6 || m_nStyleCode == 7; }
    BOOL IsStyleCode8() const { return m_nStyleCode == 8; }
    BOOL HasTabCloseButton() const { return m_bTabCloseButton; }
    Location GetLocation() const { return m_location; }

    int GetTabsNum() const { return (int)m_tabs.size(); }
    int GetActiveTab() const { return m_nActiveTab; }
    COLORREF GetTabBkColor(int iTab) const { return Valid(iTab) ? m_tabs[iTab].clrBack : (COLORREF)-1; }
    COLORREF GetTabTextColor(int iTab) const { return Valid(iTab) ? m_tabs[iTab].clrText : (COLORREF)-1; }
    BOOL GetTabLabel(int iTab, CString& strLabel) const
    {
        if (!Valid(iTab))
            return FALSE;
        strLabel = m_tabs[iTab].label;
        return TRUE;
    }
    int GetTabIcon(int iTab) const { return Valid(iTab) ? m_tabs[iTab].nImage : -1; }
    HICON GetTabHicon(int iTab) const { return Valid(iTab) ? m_tabs[iTab].hIcon : NULL; }
    // The close button's rectangle inside the tab (empty without one).
    CRect GetTabCloseRect(int iTab) const { return Valid(iTab) ? m_tabs[iTab].rectClose : CRect(); }
    // Whether the tab comes first in the display order.
    BOOL IsFirstInTabOrder(int iTab) const { return iTab == 0; }
    int GetTabsHeight() const { return m_nTabsHeight; }
    void GetTabsRect(CRect& rect) const { rect = m_rectTabs; }
    CSize GetImageSize() const { return m_sizeImage; }
    BOOL IsLabelNoPrefix() const { return m_bLabelNoPrefix; }
    BOOL IsLabelUpperCase() const { return m_bLabelUpperCase; }
    // Painted over its parent's background.
    BOOL IsTransparent() const { return m_bTransparent; }
    // The tabs of MDI documents.
    BOOL IsMDITab() const { return m_bIsMDITab; }
    int GetHighlightedTab() const { return m_nHighlightedTab; }
    // TRUE for the active tab group of the MDI client area.
    BOOL GetTabsValueA() const { return m_bActiveGroup; }
    // TRUE while the MDI client area holds the keyboard focus.
    BOOL GetTabsValueB() const { return m_bMDIFocused; }
    BOOL IsDialogControl() const { return m_bIsDlgControl; }
    int GetTabBorderSize() const { return m_nTabBorderSize; }

    // The tab windows' image margin.
    static int TabImageMargin;

    int m_nStyleCode = 0;
    BOOL m_bFlat = FALSE;
    BOOL m_bTabCloseButton = FALSE;
    Location m_location = LOCATION_TOP;
    std::vector<TabInfo> m_tabs;
    int m_nActiveTab = -1;
    int m_nTabsHeight = 0;
    CRect m_rectTabs;
    CSize m_sizeImage = CSize(16, 16);
    BOOL m_bLabelNoPrefix = FALSE;
    BOOL m_bLabelUpperCase = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bIsMDITab = FALSE;
    int m_nHighlightedTab = -1;
    BOOL m_bActiveGroup = FALSE;
    BOOL m_bMDIFocused = FALSE;
    int m_nTabBorderSize = 3;
    // Hosted as a dialog control (the button colours; see the control bars).
    BOOL m_bIsDlgControl = FALSE;

private:
    BOOL Valid(int iTab) const { return iTab >= 0 && iTab < (int)m_tabs.size(); }
};

class CQVTPTabWnd : public CQVTPBaseTabWnd
{
    DECLARE_DYNAMIC(CQVTPTabWnd)

public:
    CQVTPTabWnd() {}
};
