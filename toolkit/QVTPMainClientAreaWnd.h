// The MDI client area of the toolkit's MDI frame: the class library's MDI client window,
// subclassed, laid out by the frame's docking layout. It keeps minimised children at the
// bottom edge and divides the area between tab groups.
#pragma once

#include <afxwin.h>

#include <vector>

class CQVTPMainClientAreaWnd : public CWnd
{
    DECLARE_DYNCREATE(CQVTPMainClientAreaWnd)
public:
    CQVTPMainClientAreaWnd() {}

    // MDI tabs (bGroups FALSE) or tab groups (bGroups TRUE) on or off.
    void EnableMDITabs(BOOL bEnable, BOOL bGroups);
    BOOL AreMDITabs() const { return m_bTabsEnabled || m_bGroupsEnabled; }
    BOOL IsMDITabbedGroup() const { return m_bGroupsEnabled; }
    // The child's tab becomes the active one (nothing without tabs).
    void SelectChildTab(CWnd* /*pChild*/) {}
    // Titles and icons of the children changed.
    void UpdateTabs() {}

    // Places the client in the rectangle the frame's layout left for it.
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

    // The sizes of groups along the layout axis after the area became nAvailable long: each
    // keeps its share of the sum of the old sizes (whole percent, rounded up), none gets less
    // than nMinimum, the last takes the rest. Equal shares when the old sizes are all 0, or
    // when the minimums would push the last group past the end.
    static std::vector<int> DivideGroupSizes(const std::vector<int>& sizes, int nAvailable, int nMinimum);

    BOOL m_bTabsVisible = FALSE;
    BOOL m_bTabsEnabled = FALSE;
    BOOL m_bGroupsEnabled = FALSE;
    BOOL m_bSuspended = FALSE;
    int m_nMinGroupSize = 40;
};
