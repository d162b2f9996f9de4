// The tasks pane's content: groups and tasks, their layout, scrolling, painting and mouse.
#include "QVTPTasksPane.h"

#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Keeps groups of tasks on pages, lays out the active page, and paints and scrolls it and answers
// the mouse. Changes to the content go through RecalcLayout, where ArrangeAreas divides the client
// area and ReposTasks then stores the rectangles that painting and hit tests read. ReposTasks also
// runs as a pure measurement, from which UpdateScrollRange gets the scroll range. Scroll offsets
// count rows of m_nRowHeight, not pixels. The hot, clicked, focused and animated items are plain
// pointers into the owned lists and must be cleared before groups are deleted.
IMPLEMENT_SERIAL(CQVTPTasksPane, CQVTPDockingControlBar, VERSIONABLE_SCHEMA | 1)

clock_t (*CQVTPTasksPane::Clock)() = &clock;

#define G qvtpGlobalData

namespace
{
// Milliseconds between two scroll steps while the pointer rests on a scroll button.
const UINT kScrollRepeatMs = 80;
const UINT kIdlePrompt = 0xE001;
const UINT kSetMessageString = 0x0362;
} // namespace

// The group owns its tasks, so a pointer to one of them is dead once the group is deleted.
CQVTPTasksGroup::~CQVTPTasksGroup()
{
    while (!m_lstTasks.IsEmpty())
        delete m_lstTasks.RemoveHead();
}

CQVTPTasksPane::CQVTPTasksPane()
{
    // The history starts with the single entry 0; WM_DESTROY puts it back to the same state.
    m_arrHistory.Add(0);
    m_nScrollBtnHeight = CQVTPMenuGlyphs::Size().cy + 2;
    m_bAnimationEnabled = !qvtpGlobalData.IsRemoteSession;
}

CQVTPTasksPane::~CQVTPTasksPane()
{
    // WM_DESTROY empties both lists as well, so these loops matter for a pane whose window was
    // never created. Groups go before the pages they point to.
    while (!m_lstGroups.IsEmpty())
        delete m_lstGroups.RemoveHead();
    while (!m_lstPages.IsEmpty())
        delete m_lstPages.RemoveHead();
}

// ---- groups and tasks ----

CQVTPTasksPanePage* CQVTPTasksPane::GetPage(int nPage) const
{
    // A negative index or one past the end gives NULL, which callers use as their range check.
    POSITION pos = nPage >= 0 ? m_lstPages.FindIndex(nPage) : NULL;
    return pos != NULL ? static_cast<CQVTPTasksPanePage*>(m_lstPages.GetAt(pos)) : NULL;
}

CString CQVTPTasksPane::GetPageName(int nPage) const
{
    CQVTPTasksPanePage* pPage = GetPage(nPage);
    return pPage != NULL ? pPage->m_strName : CString();
}

CQVTPTasksGroup* CQVTPTasksPane::GetGroup(int nGroup) const
{
    POSITION pos = nGroup >= 0 ? m_lstGroups.FindIndex(nGroup) : NULL;
    return pos != NULL ? static_cast<CQVTPTasksGroup*>(m_lstGroups.GetAt(pos)) : NULL;
}

// The task index counts hidden tasks, labels and separators too, and the group index counts groups
// of other pages.
CQVTPTask* CQVTPTasksPane::GetTask(int nGroup, int nTask) const
{
    CQVTPTasksGroup* pGroup = GetGroup(nGroup);
    POSITION pos = pGroup != NULL && nTask >= 0 ? pGroup->m_lstTasks.FindIndex(nTask) : NULL;
    return pos != NULL ? static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetAt(pos)) : NULL;
}

// Returns the group's index in the whole pane, not within its page: with two groups on page 0, the
// first group added to page 1 gets index 2. An unknown page gives -1 and adds nothing.
int CQVTPTasksPane::AddGroup(int nPage, const CString& strName, BOOL bBottom, BOOL bSpecial, HICON hIcon)
{
    CQVTPTasksPanePage* pPage = GetPage(nPage);
    if (pPage == NULL)
        return -1;
    CQVTPTasksGroup* pGroup = new CQVTPTasksGroup;
    pGroup->m_pPage = pPage;
    pGroup->m_pPane = this;
    pGroup->m_strName = strName;
    pGroup->m_bIsBottom = bBottom;
    pGroup->m_bIsSpecial = bSpecial;
    pGroup->m_hIcon = hIcon;
    ICONINFO info;
    // GetIconInfo creates new bitmaps that the caller must delete, so both are released below once
    // the size is read.
    if (hIcon != NULL && ::GetIconInfo(hIcon, &info))
    {
        BITMAP bm;
        // An icon without a colour bitmap stores two masks one above the other, so its bitmap is
        // twice the icon's height: 32 x 64 means an icon of 32 x 32.
        if (::GetObject(info.hbmColor != NULL ? info.hbmColor : info.hbmMask, sizeof(bm), &bm))
            pGroup->m_sizeIcon = CSize(bm.bmWidth, info.hbmColor != NULL ? bm.bmHeight : bm.bmHeight / 2);
        if (info.hbmColor != NULL)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != NULL)
            ::DeleteObject(info.hbmMask);
    }
    m_lstGroups.AddTail(pGroup);
    RecalcLayout(TRUE);
    return (int)m_lstGroups.GetCount() - 1;
}

// Takes over pTask in either case: it joins the group's list, or is deleted when the group does
// not exist. Callers must not use the pointer after a result of -1.
int CQVTPTasksPane::AppendTask(int nGroup, CQVTPTask* pTask)
{
    CQVTPTasksGroup* pGroup = GetGroup(nGroup);
    if (pGroup == NULL)
    {
        delete pTask;
        return -1;
    }
    pTask->m_pGroup = pGroup;
    pGroup->m_lstTasks.AddTail(pTask);
    RecalcLayout(TRUE);
    return (int)pGroup->m_lstTasks.GetCount() - 1;
}

// A command ID of 0 makes the task unclickable, because TaskHitTest passes over it.
int CQVTPTasksPane::AddTask(int nGroup, const CString& strName, int nIcon, UINT uiCommandID, DWORD_PTR dwUserData)
{
    CQVTPTask* pTask = new CQVTPTask;
    pTask->m_strName = strName;
    pTask->m_nIcon = nIcon;
    pTask->m_uiCommandID = uiCommandID;
    pTask->m_dwUserData = dwUserData;
    return AppendTask(nGroup, pTask);
}

int CQVTPTasksPane::AddLabel(int nGroup, const CString& strName, int nIcon, BOOL bBold)
{
    CQVTPTask* pTask = new CQVTPTask;
    pTask->m_strName = strName;
    pTask->m_nIcon = nIcon;
    pTask->m_bIsBold = bBold;
    return AppendTask(nGroup, pTask);
}

int CQVTPTasksPane::AddSeparator(int nGroup)
{
    CQVTPTask* pTask = new CQVTPTask;
    pTask->m_bIsSeparator = TRUE;
    return AppendTask(nGroup, pTask);
}

// The handle is stored without changing the window's parent. ReposTasks places it in the pane's
// client coordinates, so it has to be a child of the pane to land in the right spot. A width of 0
// or less lets it fill the group's width.
int CQVTPTasksPane::AddWindow(int nGroup, HWND hwnd, int nHeight, int nWidth, int nAlign, DWORD_PTR dwUserData)
{
    CQVTPTask* pTask = new CQVTPTask;
    pTask->m_hwndTask = hwnd;
    pTask->m_nWindowHeight = nHeight;
    pTask->m_nWindowWidth = nWidth;
    pTask->m_nWindowAlign = nAlign;
    pTask->m_dwUserData = dwUserData;
    return AppendTask(nGroup, pTask);
}

void CQVTPTasksPane::RemoveAllGroups()
{
    // These pointers may refer to the groups and tasks deleted below, so they are cleared first.
    // An animation timer still running finds no group and stops itself.
    m_pFocusedTask = NULL;
    m_pFocusedGroup = NULL;
    m_pHotTask = m_pClickedTask = NULL;
    m_pHotGroupCaption = m_pClickedGroupCaption = NULL;
    m_pAnimatedGroup = NULL;
    while (!m_lstGroups.IsEmpty())
        delete m_lstGroups.RemoveHead();
    m_nOffsetVert = 0;
    RecalcLayout(TRUE);
}

void CQVTPTasksPane::SetGroupCollapsed(int nGroup, BOOL bCollapsed)
{
    CQVTPTasksGroup* pGroup = GetGroup(nGroup);
    // CollapseGroup toggles, so it may be called just when the states differ. They are compared as
    // integers, so bCollapsed has to be TRUE or FALSE.
    if (pGroup != NULL && pGroup->m_bIsCollapsed != bCollapsed)
        CollapseGroup(pGroup, TRUE);
}

// Flips the group's state. The state changes at once even with animation; the timer merely catches
// the picture up with it, and ReposTasks limits the shown height meanwhile.
void CQVTPTasksPane::CollapseGroup(CQVTPTasksGroup* pGroup, BOOL bNoAnimation)
{
    if (pGroup == NULL)
        return;
    pGroup->m_bIsCollapsed = !pGroup->m_bIsCollapsed;
    if (m_bAnimationEnabled && !bNoAnimation && GetSafeHwnd() != NULL)
    {
        // A collapsing group starts at its full height, an expanding one at none.
        m_pAnimatedGroup = pGroup;
        // m_rectGroup still holds the layout from before the toggle. Only one group animates at a
        // time, so a new toggle takes over the pointer and the height.
        m_sizeAnim = pGroup->m_rectGroup.Size();
        SetTimer(TimerAnimation, AnimationPeriod, NULL);
        m_clkLastTick = Clock();
    }
    RecalcLayout(TRUE);
}

// Moves the animated height by the time that has really passed, then lays out the tasks again.
// Just ReposTasks runs between steps, so the scroll range stays as it is until the closing
// RecalcLayout.
void CQVTPTasksPane::OnAnimationTimer()
{
    const int R = m_nRowHeight;
    // The tick after a finished animation ends up here, because finishing clears the group but
    // leaves the timer running. OnAnimationDone therefore has to accept NULL.
    if (m_pAnimatedGroup == NULL || R <= 0)
    {
        KillTimer(TimerAnimation);
        CQVTPTasksGroup* pGroup = m_pAnimatedGroup;
        m_pAnimatedGroup = NULL;
        m_sizeAnim = CSize(0, 0);
        OnAnimationDone(pGroup);
        return;
    }
    const clock_t now = Clock();
    // Long groups take bigger steps, so a collapse takes a bounded number of ticks.
    const int nRows = (int)((double)(m_sizeAnim.cy + m_nHiddenHeight) / R + 0.5);
    const int nTicks = (int)((double)(now - m_clkLastTick) / AnimationPeriod + 0.5);
    // The step is in rows. With 5 rows and 1 tick passed it is 1; with 20 rows and 2 ticks it is 2
    // * 20 / 9 + 1 = 5, which is 80 pixels at a row height of 16.
    const int nStep = nRows < 10 ? nTicks : nTicks * nRows / 9 + 1;
    m_clkLastTick = now;
    const BOOL bCollapsing = m_pAnimatedGroup->m_bIsCollapsed;
    m_sizeAnim.cy += (bCollapsing ? -1 : 1) * nStep * R;

    const int nOldTop = m_pAnimatedGroup->m_rect.top;
    CRect rectUpdate = m_rectTasks;
    rectUpdate.top = nOldTop - 1;
    // Paints from the caption downwards with the old rectangles, before ReposTasks replaces them.
    RedrawWindow(rectUpdate, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ReposTasks(FALSE);
    // The caption of a group held at the bottom edge moves as its height changes, so the area
    // starts at the higher of the old and new tops.
    rectUpdate.top = std::min(nOldTop, (int)m_pAnimatedGroup->m_rect.top) - 1;
    InvalidateRect(rectUpdate);

    // A collapse is over once the height falls below zero. An expansion is over when the limit no
    // longer cuts anything: a group 100 high ends at an animated height of 112, while at 96 it is
    // laid out exactly 96 high and goes on.
    const BOOL bDone = bCollapsing ? m_sizeAnim.cy < 0 : m_pAnimatedGroup->m_rectGroup.Height() < m_sizeAnim.cy;
    if (bDone)
    {
        m_pAnimatedGroup = NULL;
        m_sizeAnim = CSize(0, 0);
        // The group's final layout: its windows follow its state.
        RecalcLayout(TRUE);
    }
}

// Works on a duplicate, so the caller keeps its own image list and may destroy it. Passing NULL
// removes the icons and sets their size to zero, after which the text alone sets the row height.
void CQVTPTasksPane::SetIcons(HIMAGELIST hImages)
{
    m_lstIcons.DeleteImageList();
    m_sizeIcon = CSize(0, 0);
    if (hImages != NULL && m_lstIcons.Attach(::ImageList_Duplicate(hImages)))
    {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(hImages, &cx, &cy);
        m_sizeIcon = CSize(cx, cy);
    }
    RecalcLayout(TRUE);
}

void CQVTPTasksPane::SetMetrics(const int anMetrics[11])
{
    // The order of this table is the callers' contract. GetMetrics lists the same fields in the
    // same order, so the two must change together.
    int* const apOwn[11] = {&m_nVertMargin,          &m_nHorzMargin,          &m_nGroupVertOffset,
                            &m_nGroupCaptionHeight,  &m_nGroupCaptionHorzOffset, &m_nGroupCaptionVertOffset,
                            &m_nTasksHeight,         &m_nTasksVertOffset,     &m_nTasksHorzOffset,
                            &m_nTasksIconHorzOffset, &m_nTasksIconVertOffset};
    for (int i = 0; i < 11; ++i)
        *apOwn[i] = anMetrics[i];
    RecalcLayout(TRUE);
}

void CQVTPTasksPane::GetMetrics(int anMetrics[11]) const
{
    const int an[11] = {m_nVertMargin,         m_nHorzMargin,          m_nGroupVertOffset,
                        m_nGroupCaptionHeight, m_nGroupCaptionHorzOffset, m_nGroupCaptionVertOffset,
                        m_nTasksHeight,        m_nTasksVertOffset,     m_nTasksHorzOffset,
                        m_nTasksIconHorzOffset, m_nTasksIconVertOffset};
    std::copy(an, an + 11, anMetrics);
}

// ---- layout ----

HFONT CQVTPTasksPane::PaneFont() const
{
    // m_hFont is whatever handle WM_SETFONT brought; it is not copied, so the font must live as
    // long as the pane uses it.
    return m_hFont != NULL ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// Rebuilds the three derived fonts from the pane's font, so it has to run after m_hFont changes
// and before the next layout, which measures with m_fontBold.
void CQVTPTasksPane::CreateFonts()
{
    LOGFONT lf = {};
    ::GetObject(PaneFont(), sizeof(lf), &lf);
    // A CFont must let go of its old handle before it can take a new one.
    m_fontBold.DeleteObject();
    m_fontBoldUnderline.DeleteObject();
    m_fontUnderline.DeleteObject();
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontBoldUnderline.CreateFontIndirect(&lf);
    // The same LOGFONT is altered step by step and underlining stays on, so this last font is
    // underlined at normal weight, whatever weight the pane's font has.
    lf.lfWeight = FW_NORMAL;
    m_fontUnderline.CreateFontIndirect(&lf);
}

void CQVTPTasksPane::RecalcLayout(BOOL bRedraw)
{
    if (GetSafeHwnd() == NULL)
        return;
    // ArrangeAreas has to come first, because ReposTasks lays the tasks out inside the m_rectTasks
    // it sets.
    ArrangeAreas();
    ReposTasks(FALSE);
    if (bRedraw)
        RedrawAll();
}

// Does the work of RecalcLayout(TRUE). No handle check is needed here, since the three methods
// each make their own.
void CQVTPTasksPane::Update()
{
    ArrangeAreas();
    ReposTasks(FALSE);
    RedrawAll();
}

void CQVTPTasksPane::RedrawAll()
{
    // The child windows are included, so windows placed as tasks repaint too. Nothing is painted
    // at once; the pane waits for WM_PAINT.
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Cuts the client area from the top: first the navigation toolbar, then the scroll bar at the
// right or the scroll buttons above and below. What remains becomes m_rectTasks.
void CQVTPTasksPane::ArrangeAreas()
{
    if (GetSafeHwnd() == NULL)
        return;
    const CRect rectUpOld = m_rectScrollUp;
    const CRect rectDnOld = m_rectScrollDn;
    CRect rect;
    GetClientRect(rect);
    if (IsToolBoxMode())
        rect.DeflateRect(1, 1);
    m_rectToolbar.SetRectEmpty();
    if (m_wndToolBar.GetSafeHwnd() != NULL)
    {
        if (IsNavigationToolBarShown())
        {
            // The large height stands for no limit; only the height the toolbar reports back is
            // used.
            const int h = m_wndToolBar.CalcBarSize(CSize(rect.Width(), 32767), FALSE, TRUE).cy;
            m_rectToolbar.SetRect(rect.left, rect.top, rect.right, rect.top + h);
            m_wndToolBar.SetWindowPos(NULL, rect.left, rect.top, rect.Width(), h,
                                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            rect.top += h;
        }
        else
            m_wndToolBar.ShowWindow(SW_HIDE);
    }
    // UpdateScrollRange measures the tasks inside m_rectTasks, so the area is stored before the
    // scroll bar or buttons have been taken off.
    m_rectTasks = rect;
    UpdateScrollRange();

    if (m_wndScrollVert.GetSafeHwnd() != NULL)
    {
        m_wndScrollVert.EnableWindow(!m_bScrollButtons);
        if (m_bScrollButtons || m_nVertScrollTotal < 1)
            m_wndScrollVert.ShowWindow(SW_HIDE);
        else
        {
            const int w = ::GetSystemMetrics(SM_CXHSCROLL);
            m_wndScrollVert.SetWindowPos(NULL, rect.right - w, rect.top, w, rect.Height(),
                                         SWP_NOZORDER | SWP_NOACTIVATE);
            m_wndScrollVert.ShowWindow(SW_SHOWNOACTIVATE);
            // Both rectangles shrink: m_rectTasks for the layout, the local one for the button
            // code below.
            rect.right -= w;
            m_rectTasks.right -= w;
        }
    }

    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    if (m_bScrollButtons)
    {
        const int h = m_nScrollBtnHeight;
        if (m_nOffsetVert > 0)
        {
            // The button leaves one pixel free above it and the tasks start right beneath: with a
            // button height of 18 and a top of 0 it covers 1 to 19, and the tasks begin at 19.
            m_rectScrollUp = CRect(rect.left, rect.top + 1, rect.right, rect.top + 1 + h);
            rect.top += h + 1;
        }
        // ScrollTo allows offsets up to total - page + 1, so the button disappears at the very
        // last one. With a total of 29 and a page of 9 it shows up to offset 20 and is gone at 21.
        if (m_nVertScrollTotal - m_nVertScrollPage >= m_nOffsetVert && m_nVertScrollTotal > 0)
        {
            m_rectScrollDn = CRect(rect.left, rect.bottom - h, rect.right, rect.bottom);
            rect.bottom -= h + 1;
        }
        m_rectTasks = rect;
    }
    // Old and new places are both invalidated, so a button that went away is wiped and one that
    // appeared gets drawn.
    if (rectUpOld != m_rectScrollUp || rectDnOld != m_rectScrollDn)
    {
        InvalidateRect(rectUpOld);
        InvalidateRect(rectDnOld);
        InvalidateRect(m_rectScrollUp);
        InvalidateRect(m_rectScrollDn);
        UpdateWindow();
    }
}

// Turns pixel heights into rows and clamps the current offset. It needs the scroll bar window even
// when scroll buttons are in use, because without it the range is left untouched.
void CQVTPTasksPane::UpdateScrollRange()
{
    if (m_wndScrollVert.GetSafeHwnd() == NULL)
        return;
    const int R = m_nRowHeight;
    if (R > 0)
    {
        int v = m_rectTasks.Height();
        // In button mode the room for one button and its gap is not available for rows.
        if (m_bScrollButtons)
            v -= m_nScrollBtnHeight + 1;
        // With rows of 16, an area of 160 gives a page of 160 / 16 - 1 = 9, and content of 480
        // gives a total of 29. The largest offset is then 29 - 9 + 1 = 21, which hides 336 pixels
        // and brings the end of the content into view.
        m_nVertScrollPage = v / R - 1;
        const int nTotal = ReposTasks(TRUE);
        if (nTotal != 0 && v < nTotal)
            m_nVertScrollTotal = nTotal / R - 1;
        else
            m_nVertScrollTotal = m_nVertScrollPage = m_nOffsetVert = 0;
        m_nOffsetVert = std::max(0, std::min(m_nOffsetVert, m_nVertScrollTotal - m_nVertScrollPage + 1));
    }
    else
        m_nVertScrollTotal = m_nVertScrollPage = m_nOffsetVert = 0;

    if (!m_bScrollButtons)
    {
        SCROLLINFO si = {sizeof(SCROLLINFO)};
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = m_nVertScrollTotal;
        // The page is -1 when the area is lower than one row, and would become a huge number as a
        // UINT.
        si.nPage = (UINT)std::max(0, m_nVertScrollPage);
        si.nPos = m_nOffsetVert;
        m_wndScrollVert.SetScrollInfo(&si, TRUE);
    }
    m_wndScrollVert.EnableScrollBar(m_bScrollButtons || m_nVertScrollTotal == 0 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
}

// Walks the active page's groups from top to bottom, with y as the running position. With
// bCalcHeightOnly it stores no item rectangles and moves no windows, but it still refreshes
// m_nRowHeight and resets m_nHiddenHeight. The result is the bottom of the content as if
// unscrolled, or 0 when there is no window, no group or no room.
int CQVTPTasksPane::ReposTasks(BOOL bCalcHeightOnly)
{
    if (GetSafeHwnd() == NULL || m_lstGroups.IsEmpty() || m_rectTasks.IsRectEmpty())
        return 0;
    // The constructor tests this as well; here it catches a session that became remote later.
    if (G.IsRemoteSession)
        m_bAnimationEnabled = FALSE;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    const BOOL bToolBox = IsToolBoxMode();
    // Metric receives the pane's own setting and the visual manager's value for the same distance.
    const int nVertMargin = Metric(m_nVertMargin, pVM->TasksPaneVertMargin);
    const int nHorzMargin = Metric(m_nHorzMargin, pVM->TasksPaneHorzMargin);
    const int nGroupVertOffset = Metric(m_nGroupVertOffset, pVM->TasksGroupSpacing);
    int nCaptionHeight = Metric(m_nGroupCaptionHeight, pVM->TasksGroupCaptionHeight);
    int nCaptionVertOffset = Metric(m_nGroupCaptionVertOffset, pVM->TasksGroupCaptionVertOffset);
    const int nTaskHeight = Metric(m_nTasksHeight, pVM->TasksSpacingA);
    const int nTasksVertOffset = Metric(m_nTasksVertOffset, pVM->TasksSpacingB);
    const int nTasksHorzOffset = Metric(m_nTasksHorzOffset, pVM->TasksSpacingC);
    const int nIconHorzOffset = Metric(m_nTasksIconHorzOffset, pVM->TasksIconTextGap);
    const int nIconVertOffset = Metric(m_nTasksIconVertOffset, pVM->TasksLastA);
    if (bToolBox)
    {
        nCaptionVertOffset = std::max(nCaptionVertOffset, 5);
        // A caption height of -1 means the pane has set none, so the fixed height applies to the
        // tool box alone and leaves a chosen height as it is.
        if (m_nGroupCaptionHeight == -1)
            nCaptionHeight = 18;
    }

    CRect rectGroups = m_rectTasks;
    rectGroups.DeflateRect(nHorzMargin, nVertMargin);

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&m_fontBold);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    // This is the scroll unit of the whole pane: icons of 16 with text of 13 give rows of 16.
    m_nRowHeight = std::max((int)m_sizeIcon.cy, (int)tm.tmHeight);
    const int R = m_nRowHeight;
    m_nHiddenHeight = 0;
    // Layout starts above the visible area by the rows scrolled away: an offset of 3 with rows of
    // 16 starts 48 pixels higher.
    int y = rectGroups.top - m_nOffsetVert * R;

    CQVTPTasksPanePage* pPage = GetPage(GetActivePage());
    const CSize sizeBorder = GetGroupBorderSize();
    CQVTPTasksGroup* pLastGroup = NULL;

    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CQVTPTasksGroup* pGroup = static_cast<CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
        // Groups of other pages keep their old rectangles, and their windows are neither moved nor
        // hidden here. That is why painting and hit tests compare the page as well.
        if (pGroup->m_pPage != pPage)
            continue;
        pLastGroup = pGroup;
        int h = 0;
        // A group without a name keeps a caption height of 0. Its caption rectangle is then empty
        // and is neither drawn nor hit.
        if (!pGroup->m_strName.IsEmpty())
        {
            dc.SelectObject(&G.FontBold);
            const CSize sizeText = dc.GetTextExtent(pGroup->m_strName);
            h = std::max(nCaptionHeight, (int)sizeText.cy + nCaptionVertOffset);
        }
        // An icon taller than the caption rises above it, so the group moves down by the
        // difference: an icon of 32 over a caption of 25 takes 7 pixels more.
        if (pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cx < rectGroups.Width() - h && pGroup->m_sizeIcon.cy > h)
            y += pGroup->m_sizeIcon.cy - h;
        if (!bCalcHeightOnly)
            pGroup->m_rect = CRect(rectGroups.left, y, rectGroups.right, y + h);
        y += h;
        const int nCaptionBottom = y;
        dc.SelectObject(CFont::FromHandle(PaneFont()));

        if (IsShownCollapsed(pGroup))
        {
            if (!bCalcHeightOnly)
            {
                // The interior has no height while collapsed, and CollapseGroup uses this zero as
                // the starting height when the group expands.
                pGroup->m_rectGroup = CRect(rectGroups.left, y - 1, rectGroups.right, y - 1);
                for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
                {
                    CQVTPTask* pTask = static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetNext(posTask));
                    // Empty rectangles keep hit tests from finding tasks that are not shown.
                    pTask->m_rect.SetRectEmpty();
                }
            }
        }
        else
        {
            BOOL bFirst = TRUE;
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
            {
                CQVTPTask* pTask = static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetNext(posTask));
                if (pTask->m_hwndTask != NULL)
                {
                    const int nSpacing = m_bUseMetricsForWindows ? nIconVertOffset : (int)sizeBorder.cy;
                    if (bFirst && pTask->m_bVisible)
                        y += nSpacing;
                    // The window is cut to the task area because a child window would otherwise
                    // cover the toolbar or the scroll buttons when scrolled; the clip region used
                    // in painting does not hold it back.
                    CRect rectWnd(rectGroups.left, std::max(y, (int)m_rectTasks.top + 1), rectGroups.right,
                                  std::min(y + (pTask->m_bVisible ? pTask->m_nWindowHeight : 0),
                                           (int)m_rectTasks.bottom));
                    const int nIndent = m_bUseMetricsForWindows ? nTasksHorzOffset : (int)sizeBorder.cx;
                    rectWnd.DeflateRect(nIndent, 0);
                    // Alignment 1 is left, 2 right and 3 centred; with other values the width is
                    // ignored. A width of 80 in a space of 200 is centred by moving the left edge
                    // 60 pixels.
                    if (pTask->m_nWindowWidth > 0 && pTask->m_nWindowAlign >= 1 && pTask->m_nWindowAlign <= 3)
                    {
                        const int w = std::min(pTask->m_nWindowWidth, (int)rectWnd.Width());
                        if (pTask->m_nWindowAlign == 2)
                            rectWnd.left = rectWnd.right - w;
                        else if (pTask->m_nWindowAlign == 3)
                            rectWnd.left += (rectWnd.Width() - w) / 2;
                        rectWnd.right = rectWnd.left + w;
                    }
                    if (!bCalcHeightOnly)
                    {
                        pTask->m_rect = rectWnd;
                        // Passes on how much was cut off at the top: with y at -30 and the window
                        // starting at 1, the offset is 31.
                        OnSetWindowOffset(pTask->m_hwndTask, rectWnd.IsRectEmpty() ? 0 : rectWnd.top - y);
                    }
                    if (pTask->m_bVisible)
                    {
                        // Advances by the full height, not the cut one, so the measured content
                        // does not depend on the scroll position.
                        y += pTask->m_nWindowHeight;
                        // What follows a window is treated as the first task again and gets the
                        // leading space.
                        bFirst = TRUE;
                    }
                    y += nSpacing;
                }
                else if (!pTask->m_bVisible)
                {
                    if (!bCalcHeightOnly)
                        pTask->m_rect.SetRectEmpty();
                }
                else
                {
                    if (bFirst)
                        y += nTasksVertOffset + nIconVertOffset;
                    const BOOL bWrap = IsTextWrapped(pTask);
                    int nHeight = 0;
                    CRect rectTask;
                    if (!bWrap)
                    {
                        dc.SelectObject(&G.FontUnderline);
                        const CSize sizeText = dc.GetTextExtent(pTask->m_strName);
                        nHeight = std::max(nTaskHeight, std::max((int)m_sizeIcon.cy, (int)sizeText.cy));
                        // A separator is at least 10 pixels high, even where the text, icon and
                        // metric would give less.
                        if (pTask->m_bIsSeparator)
                            nHeight = std::max(nHeight, 10);
                        const int left = rectGroups.left + nTasksHorzOffset;
                        // In a very narrow pane the right edge stops at the left one, giving an
                        // empty rectangle rather than a reversed one.
                        rectTask = CRect(left, y, std::max((int)rectGroups.right - nTasksHorzOffset, left), y + nHeight);
                    }
                    else
                    {
                        // Text wraps in the space to the right of the icon. This rectangle serves
                        // for measuring; the task's own rectangle below starts at the icon, so a
                        // click on the icon counts too.
                        CRect rectText(rectGroups.left + nTasksHorzOffset + m_sizeIcon.cx + nIconHorzOffset, y,
                                       rectGroups.right - nTasksHorzOffset, y);
                        CString strName = pTask->m_strName;
                        dc.DrawText(strName, rectText, DT_CALCRECT | DT_WORDBREAK);
                        nHeight = std::max(nTaskHeight, std::max((int)m_sizeIcon.cy, (int)rectText.Height()));
                        if (pTask->m_bIsSeparator)
                            nHeight = std::max(nHeight, 10);
                        rectTask = CRect(rectGroups.left + nTasksHorzOffset, y, rectGroups.right - nTasksHorzOffset,
                                         y + nHeight);
                    }
                    if (!bCalcHeightOnly)
                        pTask->m_rect = rectTask;
                    y += nIconVertOffset + nHeight;
                    bFirst = FALSE;
                }
                y += nTasksVertOffset;
                // Only the real layout is cut. A measurement uses the animated group's full
                // height.
                if (!bCalcHeightOnly && pGroup == m_pAnimatedGroup)
                {
                    // The animation shows the tasks down to the animated height only.
                    const int nLimit = nCaptionBottom + std::max((int)m_sizeAnim.cy, 0);
                    // With the caption's bottom at 50 and an animated height of 40 the limit is
                    // 90. A task ending at 100 gets its bottom set to 89, adds 10 to the hidden
                    // height and puts y back to 90. The tasks after it start at the limit and come
                    // out empty.
                    if (nLimit < y)
                    {
                        pTask->m_rect.bottom = std::max(pTask->m_rect.top, (LONG)(nLimit - 1));
                        m_nHiddenHeight += y - nLimit;
                        y = nLimit;
                    }
                }
            }
            if (!bCalcHeightOnly)
                pGroup->m_rectGroup = CRect(rectGroups.left, nCaptionBottom, rectGroups.right, y);
        }
        y += nGroupVertOffset;
    }

    // A bottom group sticks to the bottom edge while nothing scrolls.
    if (!bCalcHeightOnly && pLastGroup != NULL && pLastGroup->m_bIsBottom && !pLastGroup->m_lstTasks.IsEmpty() &&
        m_nVertScrollTotal == 0)
    {
        // Just the last group of the page can be held at the bottom, and it is moved down, never
        // up. The scroll total tested above comes from UpdateScrollRange, so that has to run
        // before this layout.
        const int nDelta = rectGroups.bottom - pLastGroup->m_rectGroup.bottom;
        if (nDelta > 0)
        {
            for (POSITION posTask = pLastGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
            {
                CQVTPTask* pTask = static_cast<CQVTPTask*>(pLastGroup->m_lstTasks.GetNext(posTask));
                if (pTask->m_bVisible && !pTask->m_rect.IsRectEmpty())
                    pTask->m_rect.OffsetRect(0, nDelta);
            }
            pLastGroup->m_rect.OffsetRect(0, nDelta);
            pLastGroup->m_rectGroup.OffsetRect(0, nDelta);
        }
    }

    // Windows are placed in a pass of their own, since the rectangles are not final until a bottom
    // group has been moved.
    if (!bCalcHeightOnly)
    {
        for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
        {
            CQVTPTasksGroup* pGroup = static_cast<CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
            if (pGroup->m_pPage != pPage)
                continue;
            // An animated group counts as open even while collapsing, so its windows shrink along
            // with it and are hidden when the animation is over.
            const BOOL bCollapsed = IsCollapsedNow(pGroup) && pGroup != m_pAnimatedGroup;
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
            {
                CQVTPTask* pTask = static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetNext(posTask));
                // The pane does not control how long these windows live, so a handle may already
                // be dead.
                if (pTask->m_hwndTask == NULL || !::IsWindow(pTask->m_hwndTask))
                    continue;
                if (bCollapsed || !pTask->m_bVisible || pTask->m_rect.IsRectEmpty())
                    ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
                else
                {
                    ::SetWindowPos(pTask->m_hwndTask, NULL, pTask->m_rect.left, pTask->m_rect.top,
                                   pTask->m_rect.Width(), pTask->m_rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                    ::ShowWindow(pTask->m_hwndTask, SW_SHOWNOACTIVATE);
                }
            }
        }
    }
    dc.SelectObject(pOldFont);
    // Adding the scrolled rows cancels the raised start, so the result is the same at each offset.
    // The space after the last group is taken off again and the bottom margin added.
    return R * m_nOffsetVert + nVertMargin + y - nGroupVertOffset;
}

// ---- scrolling ----

void CQVTPTasksPane::ScrollTo(int nOffset)
{
    // The same limit as in UpdateScrollRange, so an offset accepted here is not changed again by
    // the layout that follows.
    nOffset = std::max(0, std::min(nOffset, m_nVertScrollTotal - m_nVertScrollPage + 1));
    if (nOffset == m_nOffsetVert)
        return;
    m_nOffsetVert = nOffset;
    // In button mode the scroll bar is hidden and its position is left alone.
    if (m_wndScrollVert.GetSafeHwnd() != NULL && !m_bScrollButtons)
        m_wndScrollVert.SetScrollPos(m_nOffsetVert);
    RecalcLayout(TRUE);
}

// The cases may overshoot in either direction, SB_BOTTOM for one, because ScrollTo brings the
// offset back into range. nPos counts for the two thumb codes alone.
void CQVTPTasksPane::OnVScroll(UINT nCode, int nPos)
{
    int nOffset = m_nOffsetVert;
    switch (nCode)
    {
    case SB_LINEUP: nOffset--; break;
    case SB_LINEDOWN: nOffset++; break;
    case SB_PAGEUP: nOffset -= m_nVertScrollPage; break;
    case SB_PAGEDOWN: nOffset += m_nVertScrollPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nOffset = nPos; break;
    case SB_TOP: nOffset = 0; break;
    case SB_BOTTOM: nOffset = m_nVertScrollTotal; break;
    default: return;
    }
    ScrollTo(nOffset);
}

void CQVTPTasksPane::OnMouseWheelDelta(int nDelta)
{
    if (m_nVertScrollTotal <= 0)
        return;
    // One line per started notch.
    const int nSteps = (std::abs(nDelta) + WHEEL_DELTA - 1) / WHEEL_DELTA;
    for (int i = 0; i < nSteps; ++i)
    {
        OnVScroll(nDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        // Painting after each step shows the rows moving one by one instead of in a single jump.
        UpdateWindow();
    }
}

BOOL CQVTPTasksPane::OnGesturePan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    const int d = ptTo.y - ptFrom.y;
    // Moving down by 50 with rows of 16 gives 3 rows and lowers the offset by 3, so the content
    // follows the finger. Less than a full row changes nothing.
    const int nRows = m_nRowHeight > 0 ? d / m_nRowHeight : 0;
    if (nRows == 0)
        return TRUE;
    const int nOffset = std::max(0, std::min(m_nOffsetVert - nRows, m_nVertScrollTotal - m_nVertScrollPage + 1));
    // The content is already at its end, so the distance is reported back as over-pan.
    if (nOffset == m_nOffsetVert)
        sizeOverPan.cy = d;
    else
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, nOffset));
    return TRUE;
}

// Reads the cursor itself, because a resting pointer sends no mouse moves. At the end of the range
// ArrangeAreas empties the button's rectangle, the test fails and the timer stops by itself.
void CQVTPTasksPane::OnScrollTimer()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (m_iScrollBtnHotState == -1 && m_rectScrollUp.PtInRect(pt))
        OnVScroll(SB_LINEUP, 0);
    else if (m_iScrollBtnHotState == 1 && m_rectScrollDn.PtInRect(pt))
        OnVScroll(SB_LINEDOWN, 0);
    else
    {
        KillTimer(TimerScrollRepeat);
        m_iScrollBtnHotState = 0;
        InvalidateRect(m_rectScrollUp);
        InvalidateRect(m_rectScrollDn);
        UpdateWindow();
    }
}

// ---- hit tests and mouse ----

CQVTPTasksGroup* CQVTPTasksPane::GroupCaptionHitTest(CPoint point) const
{
    // Scrolled captions may have rectangles outside the task area, so the point is checked against
    // that area first.
    if (!m_bCanCollapse || !m_rectTasks.PtInRect(point))
        return NULL;
    CQVTPTasksPanePage* pPage = GetPage(GetActivePage());
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CQVTPTasksGroup* pGroup = static_cast<CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
        if (pGroup->m_pPage == pPage && pGroup->m_rect.PtInRect(point))
            return pGroup;
    }
    return NULL;
}

CQVTPTask* CQVTPTasksPane::TaskHitTest(CPoint point) const
{
    if (!m_rectTasks.PtInRect(point))
        return NULL;
    CQVTPTasksPanePage* pPage = GetPage(GetActivePage());
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CQVTPTasksGroup* pGroup = static_cast<CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
        if (pGroup->m_pPage != pPage)
            continue;
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
        {
            CQVTPTask* pTask = static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetNext(posTask));
            // Disabled tasks are found as well; callers have to test m_bEnabled before they act.
            if (pTask->m_bVisible && pTask->m_uiCommandID != 0 && pTask->m_rect.PtInRect(point))
                return pTask;
        }
    }
    return NULL;
}

void CQVTPTasksPane::InvalidateItem(const CRect& rect)
{
    if (!rect.IsRectEmpty())
        InvalidateRect(rect);
}

// Keeps track of the one hot item, a task or a caption. Capture is taken when the first item
// becomes hot, so that the pointer leaving the pane is still noticed, and given back once nothing
// is hot and no press is waiting for its release.
void CQVTPTasksPane::OnPaneMouseMove(CPoint point)
{
    if (m_bScrollButtons)
    {
        const int nState = m_rectScrollUp.PtInRect(point) ? -1 : m_rectScrollDn.PtInRect(point) ? 1 : 0;
        if (nState != 0)
        {
            // The timer is started on a change of state only. Setting it on each move would
            // restart its period and hold the scrolling back while the pointer moves.
            if (nState != m_iScrollBtnHotState)
            {
                m_iScrollBtnHotState = nState;
                SetTimer(TimerScrollRepeat, kScrollRepeatMs, NULL);
                InvalidateRect(nState < 0 ? m_rectScrollUp : m_rectScrollDn);
            }
            return;
        }
        if (m_iScrollBtnHotState != 0)
        {
            KillTimer(TimerScrollRepeat);
            m_iScrollBtnHotState = 0;
            InvalidateItem(m_rectScrollUp);
            InvalidateItem(m_rectScrollDn);
        }
    }

    CQVTPTask* pTask = TaskHitTest(point);
    CQVTPTasksGroup* pCaption = pTask == NULL ? GroupCaptionHitTest(point) : NULL;
    // Most moves stay on the same item, so nothing is invalidated and no prompt is sent for them.
    if (pTask == m_pHotTask && pCaption == m_pHotGroupCaption)
        return;
    if (pTask != NULL)
    {
        // A disabled task does not become hot; the status text goes back to the idle prompt.
        if (!pTask->m_bEnabled)
        {
            ShowCommandPrompt((UINT)-1);
            return;
        }
        if (m_pHotTask != NULL)
            InvalidateItem(m_pHotTask->m_rect);
        else if (m_pHotGroupCaption == NULL)
        {
            // Capture held by some window while nothing is hot here means another drag or press is
            // going on, so the pane stays out of it.
            if (::GetCapture() != NULL)
                return;
            SetCapture();
        }
        if (m_pHotGroupCaption != NULL)
            InvalidateItem(m_pHotGroupCaption->m_rect);
        m_pHotGroupCaption = NULL;
        m_pHotTask = pTask;
        InvalidateItem(pTask->m_rect);
        ShowCommandPrompt(pTask->m_uiCommandID);
        UpdateWindow();
        return;
    }
    if (pCaption != NULL)
    {
        // An item that was hot already brought the capture with it, so it is taken just when
        // coming from no item.
        if (m_pHotGroupCaption != NULL)
            InvalidateItem(m_pHotGroupCaption->m_rect);
        else if (m_pHotTask == NULL)
        {
            if (::GetCapture() != NULL)
                return;
            SetCapture();
        }
        if (m_pHotTask != NULL)
            InvalidateItem(m_pHotTask->m_rect);
        m_pHotTask = NULL;
        m_pHotGroupCaption = pCaption;
        InvalidateItem(pCaption->m_rect);
        UpdateWindow();
        return;
    }
    BOOL bChanged = FALSE;
    if (m_pHotGroupCaption != NULL)
    {
        InvalidateItem(m_pHotGroupCaption->m_rect);
        m_pHotGroupCaption = NULL;
        // While the button is down on a caption the capture stays, so the release still reaches
        // the pane.
        if (m_pClickedGroupCaption == NULL && GetCapture() == this)
            ::ReleaseCapture();
        bChanged = TRUE;
    }
    if (m_pHotTask != NULL)
    {
        InvalidateItem(m_pHotTask->m_rect);
        m_pHotTask = NULL;
        if (m_pClickedTask == NULL && GetCapture() == this)
            ::ReleaseCapture();
        bChanged = TRUE;
    }
    if (bChanged)
    {
        ShowCommandPrompt((UINT)-1);
        UpdateWindow();
    }
}

// Only remembers what was pressed. OnPaneLButtonUp acts if the release falls on the same item.
void CQVTPTasksPane::OnPaneLButtonDown(CPoint point)
{
    m_pClickedGroupCaption = GroupCaptionHitTest(point);
    m_pClickedTask = TaskHitTest(point);
    if (m_pClickedTask != NULL)
        NotifyTaskFocus(TRUE);
}

void CQVTPTasksPane::OnPaneLButtonUp(CPoint point)
{
    // Neither a hot nor a pressed item means the release belongs to something else, so the capture
    // is not touched.
    if (m_pHotTask == NULL && m_pClickedTask == NULL && m_pHotGroupCaption == NULL && m_pClickedGroupCaption == NULL)
        return;
    if (GetCapture() == this)
        ::ReleaseCapture();
    CQVTPTasksGroup* pCaption = GroupCaptionHitTest(point);
    // A click needs all three to agree: the caption under the pointer, the hot one and the pressed
    // one. Dragging to another caption before letting go does nothing.
    if (pCaption != NULL && pCaption == m_pHotGroupCaption && pCaption == m_pClickedGroupCaption)
    {
        // Cleared before the toggle so that the mouse move sent below starts afresh and finds the
        // item now under the pointer, as the layout may have shifted.
        m_pClickedGroupCaption = NULL;
        m_pHotGroupCaption = NULL;
        CollapseGroup(pCaption);
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        return;
    }
    if (m_pHotGroupCaption != NULL)
        InvalidateItem(m_pHotGroupCaption->m_rect);
    m_pHotGroupCaption = m_pClickedGroupCaption = NULL;
    // The members are cleared before the click is reported, and the copies serve for the
    // comparison below.
    CQVTPTask* pHot = m_pHotTask;
    CQVTPTask* pClicked = m_pClickedTask;
    m_pHotTask = m_pClickedTask = NULL;
    if (pHot != NULL)
        InvalidateItem(pHot->m_rect);
    CQVTPTask* pTask = TaskHitTest(point);
    if (pTask == NULL || pTask != pHot || pTask != pClicked || !pTask->m_bEnabled)
        return;
    // Counts over the whole list, other pages included, so the numbers passed to OnClickTask fit
    // GetGroup and GetTask.
    int nGroup = 0;
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL; ++nGroup)
    {
        CQVTPTasksGroup* pGroup = static_cast<CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
        if (pGroup != pTask->m_pGroup)
            continue;
        int nTask = 0;
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL; ++nTask)
        {
            if (pGroup->m_lstTasks.GetNext(posTask) == pTask)
            {
                OnClickTask(nGroup, nTask, pTask->m_uiCommandID, pTask->m_dwUserData);
                return;
            }
        }
    }
}

void CQVTPTasksPane::OnClickTask(int, int, UINT uiCommandID, DWORD_PTR)
{
    if (uiCommandID == 0)
        return;
    CWnd* pTarget = GetOwner() != NULL ? GetOwner() : GetParent();
    // Posted rather than sent, so the command runs after the mouse message has been dealt with and
    // may change the pane's content.
    if (pTarget != NULL)
        pTarget->PostMessage(WM_COMMAND, uiCommandID, 0);
}

// Passing -1 asks for the idle prompt. The text goes to the owner, or to the parent when there is
// no owner, as in OnClickTask.
void CQVTPTasksPane::ShowCommandPrompt(UINT uiCommandID)
{
    CWnd* pTarget = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pTarget != NULL)
        pTarget->SendMessage(kSetMessageString, uiCommandID == (UINT)-1 ? kIdlePrompt : uiCommandID);
}

// ---- painting ----

void CQVTPTasksPane::OnFillBackground(CDC* pDC, CRect rectFill)
{
    CQVTPVisualManager::GetInstance()->OnFillTasksPaneBackground(pDC, rectFill);
}

void CQVTPTasksPane::OnFillGroupInterior(CDC* pDC, CRect rectFill)
{
    CQVTPVisualManager::GetInstance()->OnFillTasksGroupInterior(pDC, rectFill, FALSE);
}

void CQVTPTasksPane::DoPaint(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // The background is never erased beforehand, so the whole client area is drawn in memory first
    // to avoid flicker.
    CQVTPMemDC memDC(*pDC, rectClient);
    CDC& dc = memDC.GetDC();
    CRect rect = rectClient;
    if (IsToolBoxMode())
        rect.DeflateRect(1, 1);
    OnDraw(&dc, rect);
    if (IsToolBoxMode())
        CQVTPVisualManager::GetInstance()->OnDrawTasksPaneBorder(&dc, rectClient);
}

void CQVTPTasksPane::OnDraw(CDC* pDC, CRect rect)
{
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    CRect rectFill = m_rectTasks;
    // The fill starts above the area by the scrolled height, 48 pixels for 3 rows of 16, so a
    // background drawn relative to this rectangle moves with the tasks.
    rectFill.top -= m_nOffsetVert * m_nRowHeight;
    // The strip above the tasks (a scroll button's place) is filled as well.
    rectFill.UnionRect(rectFill, rect);
    OnFillBackground(pDC, rectFill);

    const CSize sizeBorder = GetGroupBorderSize();
    CQVTPTasksPanePage* pPage = GetPage(GetActivePage());
    const BOOL bActive = ::GetFocus() == m_hWnd;
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(m_rectTasks);
    // Keeps partly scrolled groups from painting over the toolbar and the scroll buttons.
    pDC->SelectClipRgn(&rgnClip);
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CQVTPTasksGroup* pGroup = static_cast<CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
        if (pGroup->m_pPage != pPage)
            continue;
        const BOOL bHot = pGroup == m_pHotGroupCaption;
        if (!IsShownCollapsed(pGroup))
        {
            OnFillGroupInterior(pDC, pGroup->m_rectGroup);
            if (!pGroup->m_rect.IsRectEmpty())
                pVM->OnDrawTasksGroupCaption(pDC, pGroup, bHot, FALSE, m_bCanCollapse);
            if (sizeBorder != CSize(0, 0))
                pVM->OnDrawTasksGroupAreaBorder(pDC, pGroup->m_rectGroup, pGroup->m_bIsSpecial,
                                                pGroup->m_strName.IsEmpty());
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
            {
                CQVTPTask* pTask = static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetNext(posTask));
                // Tasks that are windows paint themselves.
                if (!pTask->m_bVisible || pTask->m_hwndTask != NULL || pTask->m_rect.IsRectEmpty())
                    continue;
                CRect rectClip = pTask->m_rect;
                // Each task is clipped to its own rectangle as well, which cuts off text where the
                // animation has shortened the task. The wider region is restored after it.
                rectClip.IntersectRect(rectClip, m_rectTasks);
                CRgn rgnTask;
                rgnTask.CreateRectRgnIndirect(rectClip);
                pDC->SelectClipRgn(&rgnTask);
                const BOOL bFocused = bActive && pTask == m_pFocusedTask;
                pVM->OnDrawTask(pDC, pTask, &m_lstIcons, pTask == m_pHotTask, bFocused);
                if (bFocused)
                    pVM->OnDrawFocusRect(pDC, pTask->m_rect);
                pDC->SelectClipRgn(&rgnClip);
            }
        }
        else if (!pGroup->m_rect.IsRectEmpty())
            pVM->OnDrawTasksGroupCaption(pDC, pGroup, bHot, FALSE, m_bCanCollapse);
        if (bActive && pGroup == m_pFocusedGroup && !pGroup->m_rect.IsRectEmpty())
            pVM->OnDrawFocusRect(pDC, pGroup->m_rect);
    }
    // The scroll buttons lie outside the task area, so the clipping has to end before they are
    // drawn.
    pDC->SelectClipRgn(NULL);

    if (m_bScrollButtons)
    {
        if (m_nOffsetVert > 0)
            pVM->OnDrawScrollButtons(pDC, m_rectScrollUp, TRUE, CQVTPMenuGlyphs::IdArrowUp, m_iScrollBtnHotState == -1);
        if (!m_rectScrollDn.IsRectEmpty())
            pVM->OnDrawScrollButtons(pDC, m_rectScrollDn, TRUE, CQVTPMenuGlyphs::IdArrowDown, m_iScrollBtnHotState == 1);
    }
}

// ---- messages ----

LRESULT CQVTPTasksPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    {
        // The base class must finish first; its failure ends the creation before OnCreatePane
        // runs.
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        return OnCreatePane();
    }
    case WM_DESTROY:
        // The window goes but the object may stay, so the content is deleted and the state put
        // back to that of a new pane, with the item pointers cleared ahead of the lists.
        m_pFocusedTask = NULL;
        m_pFocusedGroup = NULL;
        m_pHotTask = m_pClickedTask = NULL;
        m_pHotGroupCaption = m_pClickedGroupCaption = NULL;
        m_pAnimatedGroup = NULL;
        while (!m_lstGroups.IsEmpty())
            delete m_lstGroups.RemoveHead();
        while (!m_lstPages.IsEmpty())
            delete m_lstPages.RemoveHead();
        m_arrHistory.RemoveAll();
        m_arrHistory.Add(0);
        m_iActivePagePrev = 0;
        break;
    case WM_SIZE:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        ArrangeAreas();
        ReposTasks(FALSE);
        RedrawAll();
        return lResult;
    }
    case WM_SETTINGCHANGE:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        // System metrics such as the scroll bar width may have changed, so the areas are computed
        // anew.
        ArrangeAreas();
        ReposTasks(FALSE);
        return lResult;
    }
    case WM_SETFONT:
        m_hFont = reinterpret_cast<HFONT>(wParam);
        // The fonts come before the layout, which measures with them. The low word of lParam is
        // the sender's wish for a redraw.
        CreateFonts();
        RecalcLayout(LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(PaneFont());
    case WM_ERASEBKGND:
        // Reports the background as erased; DoPaint fills it along with the rest.
        return TRUE;
    case WM_PAINT:
    {
        CPaintDC dc(this);
        DoPaint(&dc);
        return 0;
    }
    case WM_SETCURSOR:
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // A pressed task takes precedence over the one under the pointer.
        CQVTPTask* pTask = m_pClickedTask != NULL ? m_pClickedTask : TaskHitTest(pt);
        if ((pTask != NULL && pTask->m_bEnabled) ||
            (m_bCanCollapse && (m_pClickedGroupCaption != NULL || GroupCaptionHitTest(pt) != NULL)))
        {
            ::SetCursor(G.HandCursor != NULL ? G.HandCursor : ::LoadCursor(NULL, IDC_HAND));
            return TRUE;
        }
        break;
    }
    case WM_MOUSEMOVE:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        // The coordinates are read as signed values, since under capture the pointer may be left
        // of or above the pane.
        OnPaneMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return lResult;
    }
    case WM_LBUTTONDOWN:
    {
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        OnPaneLButtonDown(pt);
        CRect rectClient;
        GetClientRect(rectClient);
        // A press outside the client area is left to the base class and does not take the focus.
        if (!rectClient.PtInRect(pt))
            break;
        SetFocus();
        // In tool box mode a click does not change which item has the focus.
        if (!IsToolBoxMode())
        {
            if (m_pClickedTask != NULL || m_pClickedGroupCaption != NULL)
                SetFocusItem(m_pClickedTask, m_pClickedGroupCaption);
            else
                ClearFocus();
        }
        return 0;
    }
    case WM_LBUTTONUP:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        OnPaneLButtonUp(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return lResult;
    }
    case WM_CANCELMODE:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        if (m_pHotTask != NULL)
            InvalidateItem(m_pHotTask->m_rect);
        if (m_pHotGroupCaption != NULL)
            InvalidateItem(m_pHotGroupCaption->m_rect);
        // With all four cleared, a button release that comes later is ignored by OnPaneLButtonUp.
        m_pHotTask = m_pClickedTask = NULL;
        m_pHotGroupCaption = m_pClickedGroupCaption = NULL;
        if (GetCapture() == this)
            ::ReleaseCapture();
        return lResult;
    }
    case WM_MOUSEWHEEL:
        // An open popup menu owns the wheel; the rows beneath it stay where they are.
        if (CQVTPPopupMenu::GetActiveMenu() != NULL)
            return TRUE;
        // With nothing to scroll the wheel message goes on to the base class.
        if (m_nVertScrollTotal > 0)
        {
            OnMouseWheelDelta(GET_WHEEL_DELTA_WPARAM(wParam));
            return TRUE;
        }
        break;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), (short)HIWORD(wParam));
        return 0;
    case WM_KEYDOWN:
        if (OnNavigationKey((UINT)wParam))
            return 0;
        break;
    case WM_COMMAND:
        // BN_CLICKED is 0, so a command whose high word is zero matches here too, not just a click
        // on a button.
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED)
        {
            ForwardOkCommand();
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED)
        {
            ForwardCancelCommand();
            return 0;
        }
        // A zero lParam means the command did not come from a control.
        if (lParam == 0 && OnNavigationCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_TIMER:
        if (wParam == TimerScrollRepeat)
        {
            OnScrollTimer();
            return 0;
        }
        if (wParam == TimerAnimation)
        {
            OnAnimationTimer();
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    {
        // The focus rectangle shows only while the pane has the focus, so gaining and losing it
        // both call for a redraw.
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        RedrawFocused();
        return lResult;
    }
    case WM_SETTEXT:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        // Text set while m_bSettingPageName is on reaches the window but does not replace the
        // stored caption.
        if (lParam != 0 && !m_bSettingPageName)
            m_strCaption = reinterpret_cast<LPCTSTR>(lParam);
        return lResult;
    }
    default:
        break;
    }
    return CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
}
