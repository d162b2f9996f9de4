// The calendar bar, the calendar popup and the month picker.
#include "QVTPCalendarBar.h"

#include <algorithm>

#include "QVTPCalendarMenuButton.h"
#include "QVTPControlsSupport.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"

// Puts a date-picking calendar inside a toolbar-style bar that can be docked, embedded in a dialog
// as a control or shown in a popup menu, and adds a floating list for jumping to another month. A
// picked date leaves the bar through OnSelectDate, either by way of the menu button that opened
// the popup or as a plain WM_COMMAND to the bar's owner. The popup hosts such a bar in place of a
// normal menu bar and can clone it into a tear-off bar. The month list holds the mouse capture
// from creation until it closes, scrolls on a timer while the cursor is above or below it, and on
// button release writes the chosen month straight into the calendar's first month and year.
IMPLEMENT_SERIAL(CQVTPCalendarBar, CQVTPPopupMenuBar, 1)
IMPLEMENT_DYNAMIC(CCalendarPopup, CQVTPPopupMenu)
IMPLEMENT_DYNAMIC(CQVTPMonthPickerWnd, CMiniFrameWnd)

namespace
{
const DWORD kBarBorders = 0x0F00, kBarGripper = 0x400000;
const UINT kCalendarID = 1;

// Month arithmetic on (year, month) pairs.
void AddMonths(int& nYear, int& nMonth, int nDelta)
{
    // Counting months from zero makes year carry plain division. Three months before January 2024
    // is 24288 + 0 - 3 = 24285, which gives year 2023 and remainder 9, so October. The index must
    // stay non-negative, because C++ division truncates toward zero.
    const int nIndex = nYear * 12 + (nMonth - 1) + nDelta;
    nYear = nIndex / 12;
    nMonth = nIndex % 12 + 1;
}

// Gives a single number that orders months across years, so range checks need one comparison.
int MonthIndex(int nYear, int nMonth)
{
    return nYear * 12 + nMonth - 1;
}
} // namespace

// ======== the bar =============================================================================

BEGIN_MESSAGE_MAP(CQVTPCalendarBar, CQVTPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CQVTPCalendarBar::CQVTPCalendarBar()
{
    CommonInit();
    m_nCommandID = 0;
    m_bNotify = TRUE;
}

// Used for the bar inside a popup. Notification is off, so NotifySelChanged stays silent and a
// pick is reported through OnSelectDate alone.
CQVTPCalendarBar::CQVTPCalendarBar(const COleDateTime& date, UINT uiCommandID)
{
    CommonInit();
    m_nCommandID = uiCommandID;
    m_bNotify = FALSE;
    m_wndCalendar.SetDate(date);
}

// Makes an independent bar that starts at the source's date but takes its own command. The
// source's calendar style is not carried over.
CQVTPCalendarBar::CQVTPCalendarBar(CQVTPCalendarBar& src, UINT uiCommandID, BOOL bMultipleSelection)
{
    // Must come before the style changes below, since it resets m_dwCalendarStyle to the default.
    CommonInit();
    m_nCommandID = uiCommandID;
    m_bNotify = TRUE;
    m_wndCalendar.SetDate(src.m_wndCalendar.GetDate());
    if (bMultipleSelection)
        m_dwCalendarStyle |= StyleMultipleSelection;
    else
        m_dwCalendarStyle &= ~(DWORD)StyleMultipleSelection;
}

CQVTPCalendarBar::~CQVTPCalendarBar()
{
}

void CQVTPCalendarBar::CommonInit()
{
    m_bLocked = TRUE;
    m_iPressed = -1;
    m_dwCalendarStyle = StyleDefault;
    m_bControlMode = FALSE;
    m_bMenuMode = FALSE;
    // This is a setting shared by all toolbars, so constructing any calendar bar turns tooltips on
    // for the others too.
    CQVTPToolBar::Statics().ShowTooltips = TRUE;
}

BOOL CQVTPCalendarBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection)
{
    // The style bit has to be settled before the window is made, because OnCreate runs inside
    // CreateToolBar and reads it to set up the calendar.
    if (bMultipleSelection)
        m_dwCalendarStyle |= StyleMultipleSelection;
    else
        m_dwCalendarStyle &= ~(DWORD)StyleMultipleSelection;
    return CQVTPToolBar::CreateToolBar(pParentWnd, dwStyle, nID);
}

BOOL CQVTPCalendarBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection,
                                     DWORD dwStyle)
{
    // Fit mode and control mode are set ahead of Create, as OnCreate uses m_bControlMode to decide
    // whether the calendar gets a border.
    m_wndCalendar.m_bFitMode = TRUE;
    m_bControlMode = TRUE;
    if (!Create(pParentWnd, dwStyle | 0x2000, nID, bMultipleSelection))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~(kBarBorders | kBarGripper));
    SetWindowRect(rect);
    SetOwner(pParentWnd);
    // The control's ID doubles as its command, so the parent receives picks as WM_COMMAND with
    // that ID.
    m_nCommandID = nID;
    // Themed like the dialog it sits in.
    TakeOwnerValue(pParentWnd);
    return TRUE;
}

int CQVTPCalendarBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Selection mode and week numbers are applied before the calendar window is created. Returning
    // -1 from here makes the creation of the bar fail.
    m_wndCalendar.EnableMultipleSelection((m_dwCalendarStyle & StyleMultipleSelection) != 0, -1, FALSE);
    m_wndCalendar.EnableWeekNumbers((m_dwCalendarStyle & StyleWeekNumbers) != 0);
    const DWORD dwCalendarStyle = WS_CHILD | WS_VISIBLE | (m_bControlMode ? WS_BORDER : 0);
    if (!m_wndCalendar.Create(dwCalendarStyle, CRect(0, 0, 0, 0), this, kCalendarID))
        return -1;
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

void CQVTPCalendarBar::OnSize(UINT nType, int cx, int cy)
{
    CQVTPPopupMenuBar::OnSize(nType, cx, cy);
    // Size messages can arrive while the base OnCreate is still running, before the calendar has a
    // window, hence the check above.
    if (m_wndCalendar.GetSafeHwnd() != NULL)
        m_wndCalendar.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CQVTPCalendarBar::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // The calendar may take the focus.
    return (int)Default();
}

void CQVTPCalendarBar::SetCalendarStyle(DWORD dwStyle, DWORD dwMask)
{
    // Only bits in the mask change. With current style 3, new style 4 and mask 5, the result is 4
    // | 2 = 6: bit 1 is cleared, bit 4 is set and bit 2 is kept.
    m_dwCalendarStyle = (dwStyle & dwMask) | (m_dwCalendarStyle & ~dwMask);
    const BOOL bMultiple = (m_dwCalendarStyle & StyleMultipleSelection) != 0;
    // Leaving multiple selection drops the days picked with it; a single date (the one a
    // popup starts at) stays.
    if (!bMultiple && m_wndCalendar.m_bMultipleSelection)
        m_wndCalendar.ClearSelection(TRUE, TRUE);
    m_wndCalendar.EnableMultipleSelection(bMultiple, -1, FALSE);
    m_wndCalendar.EnableWeekNumbers((m_dwCalendarStyle & StyleWeekNumbers) != 0);
    m_wndCalendar.RecalcLayout(TRUE);
}

// Size of one month plus margins, with room for the Today button if it is shown. A 150 x 130 month
// with margins of 5 and 4 and a button 22 high needs 160 x 170.
CSize CQVTPCalendarBar::CalcContentSize(BOOL /*bVertDock*/)
{
    // A zero month size means the layout has not been computed yet, so it is done here on demand.
    if (m_wndCalendar.m_nMonthWidth == 0 || m_wndCalendar.m_nMonthHeight == 0)
        m_wndCalendar.RecalcLayout(FALSE);
    int nTodayHeight = 0;
    if (m_wndCalendar.m_bShowTodayButton && m_wndCalendar.m_btnToday.GetSafeHwnd() != NULL)
    {
        CRect rectToday;
        m_wndCalendar.m_btnToday.GetClientRect(rectToday);
        nTodayHeight = rectToday.Height() + 10;
    }
    return CSize(m_wndCalendar.m_nMonthWidth + 2 * m_wndCalendar.m_nHorzMargin,
                 m_wndCalendar.m_nMonthHeight + 2 * m_wndCalendar.m_nVertMargin + nTodayHeight);
}

CWnd* CQVTPCalendarBar::NotifyTarget() const
{
    CWnd* pOwner = GetOwner();
    return pOwner != NULL ? pOwner : GetParent();
}

// Sends synchronously, so the target's handler has finished when this returns. The bar's window
// handle in LPARAM tells the target which calendar changed.
void CQVTPCalendarBar::NotifySelChanged()
{
    if (!m_bNotify || GetSafeHwnd() == NULL)
        return;
    if (CWnd* pTarget = NotifyTarget())
        pTarget->SendMessage(QVTM_CALENDAR_ON_SELCHANGED, 0, (LPARAM)m_hWnd);
}

// Two routes. In a popup opened by a calendar button, that button takes the date and its command
// is invoked. Otherwise the bar updates every calendar button with the same command itself and
// sends the command to its target.
BOOL CQVTPCalendarBar::OnSelectDate(const COleDateTime& date)
{
    CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, GetParent());
    CQVTPCalendarMenuButton* pButton =
        pPopup != NULL ? DYNAMIC_DOWNCAST(CQVTPCalendarMenuButton, pPopup->GetParentButton()) : NULL;
    if (pButton != NULL)
    {
        pButton->SetDate(date, TRUE);
        InvokeMenuCommand(pButton->m_nID, pButton);
        return TRUE;
    }

    CObList lstButtons;
    if (CQVTPToolBar::GetCommandButtons(m_nCommandID, lstButtons) > 0)
        for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
            if (CQVTPCalendarMenuButton* pOther = DYNAMIC_DOWNCAST(CQVTPCalendarMenuButton, lstButtons.GetNext(pos)))
                pOther->SetDate(date, FALSE);
    // The date is recorded per command before WM_COMMAND goes out, so a handler that looks it up
    // finds the new one.
    CQVTPCalendarMenuButton::DatesByCommand()[m_nCommandID] = date;
    if (CWnd* pTarget = NotifyTarget())
        pTarget->SendMessage(WM_COMMAND, m_nCommandID, 0);
    return TRUE;
}

void CQVTPCalendarBar::ShowCommandMessageString(UINT uiCmdId)
{
    CWnd* pTarget = NotifyTarget();
    if (pTarget == NULL || pTarget->GetSafeHwnd() == NULL)
        return;
    // The whole calendar stands for one command, so whatever ID comes in, the prompt shown is that
    // of m_nCommandID; -1 restores the idle text.
    pTarget->SendMessage(kSetMessageString, uiCmdId == (UINT)-1 ? kIdleMessage : m_nCommandID, 0);
}

void CQVTPCalendarBar::Serialize(CArchive& ar)
{
    CQVTPPopupMenuBar::Serialize(ar);
    if (ar.IsStoring())
    {
        // Both values are written as int and must be read back in this order and type. The date
        // and the calendar style are not written here.
        ar << (int)m_bNotify << (int)m_nCommandID;
        return;
    }
    int nNotify = 0, nCommand = 0;
    ar >> nNotify >> nCommand;
    m_bNotify = nNotify;
    m_nCommandID = (UINT)nCommand;
    m_wndCalendar.RecalcLayout(TRUE);
}

// ======== the popup ===========================================================================

BEGIN_MESSAGE_MAP(CCalendarPopup, CQVTPPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CCalendarPopup::CCalendarPopup(const COleDateTime& date, UINT uiCommandID)
    : m_wndCalendarBar(date, uiCommandID), m_bEnabledInCustomizeMode(FALSE)
{
}

CCalendarPopup::~CCalendarPopup()
{
}

// The caller's bLocked is ignored; the base is told TRUE in every case.
BOOL CCalendarPopup::CreateMenuWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL /*bLocked*/,
                                      BOOL bOwnMessage)
{
    return CQVTPPopupMenu::CreateMenuWindow(pWndParent, x, y, hMenu, TRUE, bOwnMessage);
}

int CCalendarPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Failing the creation keeps the popup from opening during customization unless it was
    // explicitly enabled for it.
    if (CQVTPToolBar::IsCustomizeMode() && !m_bEnabledInCustomizeMode)
        return -1;
    // The popup window itself; the menu's own bar is not made, the calendar bar stands in it.
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const BOOL bAnimate = GetAnimationType() != NoAnimation && !CQVTPToolBar::IsCustomizeMode();
    // An animated popup starts with its bar hidden; otherwise the bar is visible at once.
    const DWORD dwStyle = bAnimate ? (kPopupBarStyle & ~(DWORD)WS_VISIBLE) : kPopupBarStyle;
    // The full mask replaces every style bit. This has to precede Create, which applies the style
    // to the calendar.
    m_wndCalendarBar.SetCalendarStyle(0x18, (DWORD)-1);
    if (!m_wndCalendarBar.Create(this, dwStyle | kBarTooltips | kBarFlyBy, 1, FALSE))
        return -1;
    // With the popup's parent as owner, NotifyTarget reaches that window instead of the popup
    // itself.
    m_wndCalendarBar.SetOwner(GetParent());
    m_wndCalendarBar.SetBarStyle(m_wndCalendarBar.GetBarStyle() | kBarTooltips);
    ActivatePopupMenu(GetTopLevelFrame(), this);
    RecalcLayout();
    return 0;
}

// Returns NULL if the popup was not opened by a calendar button or the window cannot be made. The
// new bar takes the button's command and, unlike the popup's bar, sends selection notifications.
CQVTPToolBar* CCalendarPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    CQVTPCalendarMenuButton* pButton = DYNAMIC_DOWNCAST(CQVTPCalendarMenuButton, GetParentButton());
    if (pButton == NULL)
        return NULL;
    CQVTPCalendarBar* pBar = new CQVTPCalendarBar(m_wndCalendarBar, pButton->m_nID, FALSE);
    if (!pBar->Create(pWndMain, kPopupBarStyle, uiID, FALSE))
    {
        delete pBar;
        return NULL;
    }
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | kBarTooltips | kBarFlyBy);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar;
}

// ======== the month picker ====================================================================

BEGIN_MESSAGE_MAP(CQVTPMonthPickerWnd, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CQVTPMonthPickerWnd::CQVTPMonthPickerWnd(CQVTPCalendar* pCalendar, int nBlockIndex)
    : m_pCalendar(pCalendar), m_nTopMonth(pCalendar->m_nFirstMonth), m_nTopYear(pCalendar->m_nFirstYear),
      m_nRowHeight(0), m_nSelRow(-1), m_nBlockIndex(nBlockIndex), m_nScrollPeriod(ScrollPeriod),
      m_nTimerID(IdScrollTimer)
{
    // Moves from the calendar's first month to the clicked block's month, then three rows up so
    // that this month lands on row 3, the middle one. With January 2024 first and block 1, the top
    // becomes November 2023 and row 3 is February 2024. No date limits apply here.
    for (int i = 0; i < nBlockIndex; i++)
        ScrollDown(FALSE);
    for (int i = 0; i < 3; i++)
        ScrollUp(FALSE);
    m_nSelRow = 3;
}

CQVTPMonthPickerWnd::~CQVTPMonthPickerWnd()
{
    // Clears the calendar's handle only if it is still this picker's, or if this picker has no
    // window.
    if (m_pCalendar != NULL && (m_hWnd == NULL || m_pCalendar->m_hWndMonthPicker == m_hWnd))
        m_pCalendar->m_hWndMonthPicker = NULL;
}

void CQVTPMonthPickerWnd::PostNcDestroy()
{
    if (m_pCalendar != NULL)
        m_pCalendar->m_hWndMonthPicker = NULL;
    // Once cleared, the destructor run by the next line leaves the calendar alone. The object
    // frees itself, so it must be allocated with new.
    m_pCalendar = NULL;
    delete this;
}

BOOL CQVTPMonthPickerWnd::Create(int x, int y)
{
    static CString s_strClass;
    if (s_strClass.IsEmpty())
        s_strClass = ::AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    // The rectangle is empty on purpose: x and y are only the anchor point, and OnCreate sizes the
    // window and centres it there.
    return CMiniFrameWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_WINDOWEDGE, s_strClass, _T(""),
                                   WS_POPUP | MFS_SYNCACTIVE, CRect(x, y, x, y), NULL, 0);
}

void CQVTPMonthPickerWnd::ScrollDown(BOOL bLimit)
{
    AddMonths(m_nTopYear, m_nTopMonth, 1);
    if (!bLimit)
        return;
    // The last of the seven rows stays within the maximum's month.
    int nLastYear = m_pCalendar->m_dateMax.GetYear(), nLastMonth = m_pCalendar->m_dateMax.GetMonth();
    // The highest allowed top row is six months before the maximum. For a maximum in December 2030
    // that is June 2030, so the rows run from June to December.
    AddMonths(nLastYear, nLastMonth, -(Rows - 1));
    if (MonthIndex(m_nTopYear, m_nTopMonth) > MonthIndex(nLastYear, nLastMonth))
    {
        m_nTopYear = nLastYear;
        m_nTopMonth = nLastMonth;
    }
}

void CQVTPMonthPickerWnd::ScrollUp(BOOL bLimit)
{
    AddMonths(m_nTopYear, m_nTopMonth, -1);
    if (!bLimit)
        return;
    const int nMinYear = m_pCalendar->m_dateMin.GetYear(), nMinMonth = m_pCalendar->m_dateMin.GetMonth();
    if (MonthIndex(m_nTopYear, m_nTopMonth) < MonthIndex(nMinYear, nMinMonth))
    {
        m_nTopYear = nMinYear;
        m_nTopMonth = nMinMonth;
    }
}

void CQVTPMonthPickerWnd::RowMonth(int nRow, int& nYear, int& nMonth) const
{
    nYear = m_nTopYear;
    nMonth = m_nTopMonth;
    AddMonths(nYear, nMonth, nRow);
}

// The further the cursor is outside, the shorter the wait. At one row height away it equals
// ScrollPeriod, at three row heights it is a third of that, and nearer than one row it is longer.
// MinScrollPeriod is the floor.
int CQVTPMonthPickerWnd::NextScrollPeriod(int y) const
{
    CRect rectClient;
    GetClientRect(rectClient);
    // A cursor on the row just outside the edge is one pixel away (never a zero distance).
    int nDistance = 0;
    if (y < rectClient.top)
        nDistance = (int)(rectClient.top - y);
    else if (y >= rectClient.bottom)
        nDistance = std::max(1, (int)(y - rectClient.bottom));
    else
        return ScrollPeriod;
    return std::max((int)MinScrollPeriod, ScrollPeriod * m_nRowHeight / nDistance);
}

int CQVTPMonthPickerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pCalendar->m_hWndMonthPicker = m_hWnd;
    // Capture lets the picker see mouse moves and the button release outside its window, which
    // scrolling and closing depend on.
    SetCapture();

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    int W = 0, H = 0;
    {
        // Names are formatted under the guard and kept, so OnPaint needs no locale handling.
        CQVTPLocaleGuard guard(m_pCalendar->m_bKeepLocale);
        const int nYear = COleDateTime::GetCurrentTime().GetYear();
        for (int i = 0; i < 12; i++)
        {
            // The first day exists in every month, so the date is valid whichever month is being
            // named.
            m_strMonthNames[i] = COleDateTime(nYear, i + 1, 1, 0, 0, 0).Format(_T("%B"));
            const CSize size = dc.GetTextExtent(m_strMonthNames[i]);
            W = std::max(W, (int)size.cx);
            H = std::max(H, (int)size.cy);
        }
    }
    const int Y = dc.GetTextExtent(_T(" 9999")).cx;
    dc.SelectObject(pOldFont);
    m_nRowHeight = H + 4;
    // The 30 covers 4 extra pixels for each of seven rows plus a one-pixel frame line above and
    // below. With text 14 high, rows are 18 and the height is 128 = 7 * 18 + 2. Changing Rows or
    // the row padding means changing this too.
    const int cx = W + Y + 20, cy = Rows * H + 30;
    SetWindowPos(NULL, lpCreateStruct->x - cx / 2, lpCreateStruct->y - cy / 2, cx, cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetTimer(m_nTimerID, ScrollPeriod, NULL);
    return 0;
}

BOOL CQVTPMonthPickerWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // OnPaint fills the entire client area through a memory DC, so erasing first would only cause
    // flicker.
    return TRUE;
}

void CQVTPMonthPickerWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CQVTPMemDC memDC(dcPaint, this);
    CDC& dc = memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    dc.FillRect(rectClient, &qvtpGlobalData.BrushWindow);
    dc.Draw3dRect(rectClient, qvtpGlobalData.ColorWindowText, qvtpGlobalData.ColorWindowText);

    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    dc.SetBkMode(TRANSPARENT);
    const int nMin = MonthIndex(m_pCalendar->m_dateMin.GetYear(), m_pCalendar->m_dateMin.GetMonth());
    const int nMax = MonthIndex(m_pCalendar->m_dateMax.GetYear(), m_pCalendar->m_dateMax.GetMonth());
    CRect rectRow(rectClient.left + 1, rectClient.top + 1, rectClient.right - 1, rectClient.top + 1 + m_nRowHeight);
    for (int nRow = 0; nRow < Rows; nRow++, rectRow.OffsetRect(0, m_nRowHeight))
    {
        int nYear = 0, nMonth = 0;
        RowMonth(nRow, nYear, nMonth);
        const int nIndex = MonthIndex(nYear, nMonth);
        // Rows before the minimum are left blank but later ones may still be valid, whereas months
        // only grow downwards, so the first one past the maximum ends the loop.
        if (nIndex < nMin)
            continue;
        if (nIndex > nMax)
            break;
        COLORREF clrText = qvtpGlobalData.ColorWindowText;
        if (nRow == m_nSelRow)
        {
            dc.FillSolidRect(rectRow, qvtpGlobalData.ColorWindowText);
            clrText = qvtpGlobalData.ColorWindow;
        }
        dc.SetTextColor(clrText);
        CString strRow;
        strRow.Format(_T("%s %04d"), (LPCTSTR)m_strMonthNames[nMonth - 1], nYear);
        dc.DrawText(strRow, rectRow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SelectObject(pOldFont);
}

void CQVTPMonthPickerWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.PtInRect(point))
    {
        KillTimer(m_nTimerID);
        // Subtracts the frame line before dividing. With rows 18 high, y = 18 is row 0 and y = 19
        // is row 1; y = 127 would give 7 and is capped to 6.
        const int nRow = m_nRowHeight > 0 ? std::min((int)Rows - 1, (int)((point.y - 1) / m_nRowHeight)) : -1;
        if (nRow != m_nSelRow)
        {
            m_nSelRow = nRow;
            Invalidate();
        }
        return;
    }
    // Only the first move outside starts the timer. Restarting it on each move would keep
    // postponing the scroll while the mouse is in motion.
    if (m_nSelRow != -1)
    {
        m_nSelRow = -1;
        m_nScrollPeriod = ScrollPeriod;
        SetTimer(m_nTimerID, m_nScrollPeriod, NULL);
        Invalidate();
    }
}

void CQVTPMonthPickerWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != (UINT_PTR)m_nTimerID)
    {
        CMiniFrameWnd::OnTimer(nIDEvent);
        return;
    }
    // Each tick is stopped and rearmed, because the period depends on where the cursor is now.
    KillTimer(m_nTimerID);
    // A timer message carries no mouse position, so the cursor is queried. Beside the list, within
    // its height, nothing scrolls but the timer keeps running.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    CRect rectClient;
    GetClientRect(rectClient);
    if (pt.y < rectClient.top)
    {
        ScrollUp(TRUE);
        Invalidate();
    }
    else if (pt.y >= rectClient.bottom)
    {
        ScrollDown(TRUE);
        Invalidate();
    }
    m_nScrollPeriod = NextScrollPeriod(pt.y);
    SetTimer(m_nTimerID, m_nScrollPeriod, NULL);
}

void CQVTPMonthPickerWnd::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    KillTimer(m_nTimerID);
    ReleaseCapture();
    if (m_nSelRow >= 0 && m_pCalendar != NULL)
    {
        // The clicked block shows the chosen month: the first block starts that many months before.
        int nYear = 0, nMonth = 0;
        RowMonth(m_nSelRow, nYear, nMonth);
        // Picking March 2024 from block 1 makes February 2024 the calendar's first month.
        AddMonths(nYear, nMonth, -m_nBlockIndex);
        if (nMonth != m_pCalendar->m_nFirstMonth || nYear != m_pCalendar->m_nFirstYear)
        {
            m_pCalendar->m_nFirstMonth = nMonth;
            m_pCalendar->m_nFirstYear = nYear;
            // The flag is raised only for the duration of this layout call, marking it as
            // navigation.
            m_pCalendar->m_bNavigating = TRUE;
            m_pCalendar->RecalcLayout(TRUE);
            m_pCalendar->m_bNavigating = FALSE;
        }
    }
    // Closing destroys the window and, through PostNcDestroy, this object, so no member may be
    // used after this.
    SendMessage(WM_CLOSE);
}

// Common exit for Escape and WM_CANCELMODE, leaving the calendar's month unchanged. The object is
// gone on return, so callers must not touch members afterwards.
void CQVTPMonthPickerWnd::StopAndClose()
{
    KillTimer(m_nTimerID);
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    SendMessage(WM_CLOSE);
}

BOOL CQVTPMonthPickerWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
    {
        StopAndClose();
        return TRUE;
    }
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

void CQVTPMonthPickerWnd::OnCancelMode()
{
    CMiniFrameWnd::OnCancelMode();
    StopAndClose();
}

int CQVTPMonthPickerWnd::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // Clicking the list leaves the currently active window active.
    return MA_NOACTIVATE;
}
