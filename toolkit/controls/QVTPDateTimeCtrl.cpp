// The date and time field: parts, layout, painting, keyboard and digit entry, mouse, spin and
// the drop-down calendar.
#include "QVTPDateTimeCtrl.h"

#include "QVTPCalendar.h"
#include "QVTPEdit.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSliderCtrl.h"
#include "QVTPTrackMouse.h"
#include "QVTPVisualManager.h"

#include <commctrl.h>

#include <algorithm>

// Shows a date and time as a row of parts, such as day, month and hour, and lets the user change
// them by keys, wheel, spin buttons or a drop-down calendar. BuildParts picks the parts from the
// flags and the locale, AdjustLayout places them, and DrawItem paints them. Edits of a part build
// a new date for TakeValue, which checks the limits, stores it and tells the parent; a day from
// the calendar comes in through CloseDropDown. Part kinds and rectangles share one index, so
// changed flags need a new layout.
IMPLEMENT_DYNAMIC(CQVTPDateTimeCtrl, CButton)

BEGIN_MESSAGE_MAP(CQVTPDateTimeCtrl, CButton)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, OnSetVMMode)
END_MESSAGE_MAP()

namespace
{
// Outer limits for m_dateMin and m_dateMax. COleDateTime itself starts at year 100, and ChangePart
// holds the year to the same 100 to 9998.
const COleDateTime kLowest(100, 1, 1, 0, 0, 0);
const COleDateTime kHighest(9998, 12, 31, 23, 59, 59);

// Impossible fields such as 30 February do not throw; they give a date whose status is not valid,
// and TakeValue refuses it.
COleDateTime Compose(int y, int mo, int d, int h, int mi, int s)
{
    COleDateTime date;
    date.SetDateTime(y, mo, d, h, mi, s);
    return date;
}
} // namespace

// A pending digit of -1 means no typed digit is waiting for a second one. Colours of -1 mean that
// DrawItem picks them from the theme or the system.
CQVTPDateTimeCtrl::CQVTPDateTimeCtrl()
    : m_nMonthDisplay(0), m_bTwoDigitYear(TRUE), m_nTwoDigitYearLimit(2090), m_bKeepLocale(FALSE),
      m_date(COleDateTime::GetCurrentTime()), m_dateMin(kLowest), m_dateMax(kHighest), m_pDropDown(NULL),
      m_bSpin(TRUE), m_bDate(TRUE), m_bTime(TRUE), m_bCheckBox(TRUE), m_bDropDown(TRUE), m_bAutoSize(TRUE),
      m_bVisualManagerStyle(FALSE), m_hFont(NULL), m_nCurrPartKind(0), m_nCurrPartIndex(0), m_bShowCheck(FALSE),
      m_bChecked(TRUE), m_nPartsCount(0), m_b24Hour(FALSE), m_b24HourFromLocale(TRUE), m_bSeconds(FALSE),
      m_bFocused(FALSE), m_nPendingDigit(-1), m_pSpin(NULL), m_bDropButtonPressed(FALSE), m_bDropButtonHot(FALSE),
      m_bCheckBoxHot(FALSE), m_nWidth(0), m_nHeight(0), m_dateSample(0.0), m_nYearDigits(0),
      m_nFirstDayOfWeekPlus1(1), m_bCreatedByCreate(FALSE), m_clrText((COLORREF)-1), m_clrBack((COLORREF)-1),
      m_bTracking(FALSE)
{
    std::fill_n(m_arPartKinds, 8, 0);
    for (CRect& rect : m_arPartRects)
        rect.SetRectEmpty();
    m_rectCheck.SetRectEmpty();
    m_rectDropButton.SetRectEmpty();
    m_rectText.SetRectEmpty();
}

CQVTPDateTimeCtrl::~CQVTPDateTimeCtrl()
{
    // The spin control belongs to this object, whether OnCreate or AdjustLayout made it. The
    // calendar is not deleted here, since it goes with its own window.
    delete m_pSpin;
}

int CQVTPDateTimeCtrl::GetDaysInMonth(int nMonth, int nYear)
{
    return CQVTPCalendar::GetDaysInMonth(nMonth, nYear);
}

CString CQVTPDateTimeCtrl::GetLocaleText(LCTYPE type) const
{
    wchar_t szText[100] = {0};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, szText, 100);
    return CString(szText);
}

HFONT CQVTPDateTimeCtrl::GetFontHandle() const
{
    // The fallback is a stock font, which needs no deleting.
    return m_hFont != NULL ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

// ---- state ------------------------------------------------------------------------------------------

void CQVTPDateTimeCtrl::SetState(UINT uiFlags, UINT uiMask)
{
    // A field with neither date nor time would be blank, so asking for neither means both. To hide
    // the date with a mask of StateDate alone, uiFlags must therefore contain StateTime.
    if ((uiFlags & (StateDate | StateTime)) == 0)
        uiFlags |= StateDate | StateTime;
    // Copies a flag just when its bit is in the mask; the other members keep their values.
    auto take = [&](UINT bit, BOOL& member) {
        if ((uiMask & bit) != 0)
            member = (uiFlags & bit) != 0;
    };
    take(StateSpin, m_bSpin);
    take(StateDate, m_bDate);
    take(StateTime, m_bTime);
    take(StateCheck, m_bCheckBox);
    take(StateDropDown, m_bDropDown);
    take(State24Hour, m_b24Hour);
    take(StateChecked, m_bChecked);
    take(State24HourFromLocale, m_b24HourFromLocale);
    take(StateSeconds, m_bSeconds);
    if (GetSafeHwnd() != NULL)
        RebuildLayout();
}

// Stores a date from code without testing the limits and without telling the parent; edits by the
// user go through TakeValue instead.
void CQVTPDateTimeCtrl::SetDate(DATE date)
{
    m_date = COleDateTime(date);
    m_date.SetStatus(COleDateTime::valid);
    if (m_bShowCheck)
    {
        // With a check box shown, an empty date clears the tick and any other date sets it, and
        // the spin control follows.
        m_bChecked = !CQVTPCalendar::IsEmptyDate(m_date);
        if (m_pSpin != NULL && m_pSpin->GetSafeHwnd() != NULL)
            m_pSpin->EnableWindow(m_bChecked);
    }
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

DATE CQVTPDateTimeCtrl::GetDate() const
{
    // An unticked field reports 0.0, the same value CloseDropDown is given when no day was chosen.
    if (m_bShowCheck && !m_bChecked)
        return 0.0;
    const COleDateTime today = COleDateTime::GetCurrentTime();
    // A field without a date part reports today's date with the stored time, and one without a
    // time part reports midnight. Hidden seconds count as 0, so 14:30:45 is returned as 14:30:00.
    const COleDateTime& day = m_bDate ? m_date : today;
    const int h = m_bTime ? m_date.GetHour() : 0, mi = m_bTime ? m_date.GetMinute() : 0;
    const int s = m_bTime && m_bSeconds ? m_date.GetSecond() : 0;
    return (DATE)Compose(day.GetYear(), day.GetMonth(), day.GetDay(), h, mi, s);
}

void CQVTPDateTimeCtrl::SetAutoSize(BOOL bSet)
{
    m_bAutoSize = bSet;
    if (GetSafeHwnd() != NULL)
    {
        RebuildLayout();
        RedrawWindow();
    }
}

void CQVTPDateTimeCtrl::SetTextColor(COLORREF clr, BOOL bRedraw)
{
    m_clrText = clr;
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow();
}

void CQVTPDateTimeCtrl::SetBackgroundColor(COLORREF clr, BOOL bRedraw)
{
    m_clrBack = clr;
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow();
}

void CQVTPDateTimeCtrl::OnDateChanged()
{
    CWnd* pParent = GetParent();
    // The parent hears of a change as a button click. SendMessage waits for its handler, so the
    // new value must be stored before this is called.
    if (pParent != NULL && GetSafeHwnd() != NULL)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

// ---- parts and layout -------------------------------------------------------------------------------

void CQVTPDateTimeCtrl::BuildParts()
{
    // The longest row is check box, three date parts, three time parts and the AM/PM marker: 8
    // entries, the count that the loops over the part arrays use.
    m_nPartsCount = 0;
    // m_bShowCheck, which the rest of the code tests, follows the m_bCheckBox setting here, so a
    // changed setting counts from the next layout on.
    m_bShowCheck = m_bCheckBox;
    if (m_bCheckBox)
        m_arPartKinds[m_nPartsCount++] = PartCheck;
    m_strDateSeparator = GetLocaleText(LOCALE_SDATE);
    m_strTimeSeparator = GetLocaleText(LOCALE_STIME);
    if (m_bDate)
    {
        const CString strOrder = GetLocaleText(LOCALE_IDATE);
        static const int kMDY[3] = {PartMonth, PartDay, PartYear}, kDMY[3] = {PartDay, PartMonth, PartYear},
                         kYMD[3] = {PartYear, PartMonth, PartDay};
        const int* order = strOrder == _T("1") ? kDMY : strOrder == _T("2") ? kYMD : kMDY;
        for (int i = 0; i < 3; i++)
            m_arPartKinds[m_nPartsCount++] = order[i];
    }
    if (m_bTime)
    {
        m_arPartKinds[m_nPartsCount++] = PartHour;
        m_arPartKinds[m_nPartsCount++] = PartMinute;
        if (m_bSeconds)
            m_arPartKinds[m_nPartsCount++] = PartSecond;
        // The locale overrides State24Hour as long as m_b24HourFromLocale is set. A 24-hour
        // display has no AM/PM part.
        if (m_b24HourFromLocale)
            m_b24Hour = GetLocaleText(LOCALE_ITIME) == _T("1");
        if (!m_b24Hour)
            m_arPartKinds[m_nPartsCount++] = PartAmPm;
    }
    m_strAM = GetLocaleText(LOCALE_S1159);
    m_strPM = GetLocaleText(LOCALE_S2359);
    // Some locales have no such markers; PushLetter needs their first letters to match a typed
    // key.
    if (m_strAM.IsEmpty())
        m_strAM = _T("AM");
    if (m_strPM.IsEmpty())
        m_strPM = _T("PM");
    for (int i = m_nPartsCount; i < 8; i++)
        m_arPartKinds[i] = 0;
}

// Used for measuring as well as for drawing, so both agree. Numbers are padded with zeros to keep
// their number of digits steady while the value changes.
CString CQVTPDateTimeCtrl::PartText(int nKind, const COleDateTime& date) const
{
    CString strText;
    switch (nKind)
    {
    case PartDay:
        strText.Format(_T("%02d"), date.GetDay());
        break;
    case PartMonth:
        if (m_nMonthDisplay == 2)
            strText.Format(_T("%02d"), date.GetMonth());
        else
        {
            CQVTPLocaleGuard guard(m_bKeepLocale);
            strText = date.Format(m_nMonthDisplay == 1 ? _T("%B") : _T("%b"));
        }
        break;
    case PartYear:
        strText.Format(_T("%04d"), date.GetYear());
        break;
    case PartHour:
        // On the 12-hour clock hour 0 and hour 12 both show as 12, and hour 13 shows as 01.
        strText.Format(_T("%02d"), m_b24Hour ? date.GetHour() : (date.GetHour() % 12 == 0 ? 12 : date.GetHour() % 12));
        break;
    case PartMinute:
        strText.Format(_T("%02d"), date.GetMinute());
        break;
    case PartSecond:
        strText.Format(_T("%02d"), date.GetSecond());
        break;
    case PartAmPm:
    {
        CQVTPLocaleGuard guard(m_bKeepLocale);
        strText = date.Format(_T("%p"));
        // The runtime gives an empty string for %p in locales without markers, so the stored ones
        // step in.
        if (strText.IsEmpty())
            strText = date.GetHour() < 12 ? m_strAM : m_strPM;
        break;
    }
    default:
        break;
    }
    return strText;
}

// Looks at the part after nIndex as well, so nIndex must not be the last part; the callers test
// this. A mixed pair, such as a date part before a time part, gets a space.
CString CQVTPDateTimeCtrl::SeparatorAfter(int nIndex) const
{
    const int a = m_arPartKinds[nIndex], b = m_arPartKinds[nIndex + 1];
    if (IsDatePart(a) && IsDatePart(b))
        return m_strDateSeparator;
    if (IsTimePart(a) && IsTimePart(b))
        return m_strTimeSeparator;
    return _T(" ");
}

void CQVTPDateTimeCtrl::GetDisplayText(CString& strText) const
{
    strText.Empty();
    // The check box sits at index 0 when shown and has no text.
    const int nFirst = m_bShowCheck ? 1 : 0;
    for (int i = nFirst; i < m_nPartsCount; i++)
    {
        strText += PartText(m_arPartKinds[i], m_date);
        if (i < m_nPartsCount - 1)
            strText += SeparatorAfter(i);
    }
}

// Finds the month whose name is widest in the font selected into pDC, so that the row keeps its
// width from month to month. The caller has to select the font first.
void CQVTPDateTimeCtrl::ComputeSampleDate(CDC* pDC)
{
    int nMonth = 9;
    if (m_nMonthDisplay != 2)
    {
        CQVTPLocaleGuard guard(m_bKeepLocale);
        int nWidest = -1;
        for (int m = 1; m <= 12; m++)
        {
            const CString strName = COleDateTime(1998, m, 1, 0, 0, 0).Format(m_nMonthDisplay == 1 ? _T("%B") : _T("%b"));
            const int cx = pDC->GetTextExtent(strName).cx;
            if (cx > nWidest)
            {
                nWidest = cx;
                nMonth = m;
            }
        }
    }
    m_dateSample = COleDateTime(2000, nMonth, 20, 0, 0, 0);
}

void CQVTPDateTimeCtrl::RebuildLayout()
{
    // Emptying the sample makes AdjustLayout look for the widest month again, which a new font or
    // month display needs. A plain resize calls AdjustLayout directly and keeps the sample.
    m_dateSample = COleDateTime(0.0);
    if (GetSafeHwnd() == NULL)
        return;
    CRect rect;
    GetClientRect(rect);
    AdjustLayout(rect);
}

// Rebuilds the parts and measures them from left to right, then places the drop button and the
// spin control. With auto size the window is fitted to the result; otherwise the given rectangle
// is kept.
void CQVTPDateTimeCtrl::AdjustLayout(const CRect& rect)
{
    if (GetSafeHwnd() == NULL)
        return;
    int nSpinWidth = 15, nDropWidth = 17;
    const double dScale = qvtpGlobalData.GetImageScaleFactor();
    if (dScale > 0.0 && dScale != 1.0)
    {
        // Adding 0.5 rounds to the nearest pixel: at a scale of 1.5 the widths 15 and 17 become 23
        // and 26.
        nSpinWidth = (int)(nSpinWidth * dScale + 0.5);
        nDropWidth = (int)(nDropWidth * dScale + 0.5);
    }
    CClientDC dc(this);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    if (CQVTPCalendar::IsEmptyDate(m_dateSample))
        ComputeSampleDate(&dc);
    BuildParts();
    // A new layout may have other parts, so the current part goes back to the first one after the
    // check box.
    m_nCurrPartIndex = m_bShowCheck ? 1 : 0;
    m_nCurrPartKind = m_nPartsCount > m_nCurrPartIndex ? m_arPartKinds[m_nCurrPartIndex] : 0;

    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    m_rectText = rect;
    m_rectText.DeflateRect(0, 2);
    const int h = m_bAutoSize ? tm.tmHeight + 6 : rect.Height();
    m_rectCheck.SetRectEmpty();
    if (m_bShowCheck)
    {
        // The box is square: with a height of 22 it runs from 1 to 21, and the text starts at 23.
        m_rectCheck.SetRect(rect.left + 1, rect.top + 1, rect.left + h - 1, rect.top + h - 1);
        m_rectText.left = m_rectCheck.right + 2;
    }
    m_rectText.top = rect.top;
    m_rectText.bottom = rect.top + h;

    int x = m_rectText.left;
    for (int i = 0; i < 8; i++)
        m_arPartRects[i].SetRectEmpty();
    const COleDateTime sample(m_date.GetStatus() == COleDateTime::valid ? m_dateSample : m_dateSample);
    for (int i = 0; i < m_nPartsCount; i++)
    {
        const int nKind = m_arPartKinds[i];
        if (nKind == PartCheck)
        {
            m_arPartRects[i] = m_rectCheck;
            continue;
        }
        // The year is measured as it stands, the other parts from a fixed sample with the widest
        // month, so a changed value does not shift the row.
        const COleDateTime measure = nKind == PartYear
                                         ? Compose(m_date.GetYear(), 1, 1, 0, 0, 0)
                                         : Compose(2000, sample.GetMonth(), 20, nKind == PartAmPm ? 20 : 20, 59, 59);
        const int cx = dc.GetTextExtent(PartText(nKind, measure)).cx;
        m_arPartRects[i].SetRect(x, m_rectText.top, x + cx, m_rectText.bottom);
        x += cx;
        // The gap left between two rectangles is as wide as the separator, and DrawItem later
        // draws the separator into it.
        if (i < m_nPartsCount - 1)
            x += dc.GetTextExtent(SeparatorAfter(i)).cx;
    }
    int w = (m_nPartsCount > 0 ? m_arPartRects[m_nPartsCount - 1].right : m_rectText.left) + 2;
    if (m_bSpin)
        w += nSpinWidth;
    int hh = h;
    if (!m_bAutoSize)
    {
        w = rect.Width();
        hh = rect.Height();
    }
    m_rectDropButton.SetRectEmpty();
    if (m_bDropDown && m_bDate)
    {
        // With auto size the control grows for the button. For parts ending at 120 and no scaling,
        // w is 122 + 15 + 17 = 154, the button spans 120 to 137 and the spin control 137 to 152.
        // Without auto size the button covers the end of the row.
        if (m_bAutoSize)
            w += nDropWidth;
        int left = rect.left + w - nDropWidth - 1;
        if (m_bSpin)
            left -= nSpinWidth + 1;
        m_rectDropButton.SetRect(left, rect.top, left + nDropWidth, rect.top + h - 2);
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    m_nWidth = w;
    m_nHeight = hh;
    // The extra 2 pixels make up for the one-pixel border that OnNcCalcSize takes from each side.
    if (m_bAutoSize)
        SetWindowPos(NULL, 0, 0, w + 2, h + 2, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);

    if (m_bSpin)
    {
        // A control attached to an existing window has not run OnCreate, so the spin control may
        // have to be made here.
        if (m_pSpin == NULL)
            m_pSpin = new CQVTPSpinButtonCtrl;
        if (m_pSpin->GetSafeHwnd() == NULL)
        {
            m_pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, CRect(0, 0, 1, 1), this, 1);
            m_pSpin->SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
        }
        m_pSpin->SetWindowPos(NULL, rect.left + w - nSpinWidth - 2, rect.top, nSpinWidth, h - 2,
                              SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateSpin();
    }
    else if (m_pSpin != NULL && m_pSpin->GetSafeHwnd() != NULL)
    {
        // When switched off, the spin control is hidden and kept, so that it can be shown again
        // without being made anew.
        m_pSpin->ShowWindow(SW_HIDE);
        m_pSpin->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    if (m_dateMin < kLowest)
        m_dateMin = kLowest;
    // An empty upper limit means no limit and is replaced by the highest date; otherwise TakeValue
    // would refuse nearly every value.
    if (CQVTPCalendar::IsEmptyDate(m_dateMax) || m_dateMax > kHighest)
        m_dateMax = kHighest;
}

void CQVTPDateTimeCtrl::UpdateSpin()
{
    if (m_pSpin == NULL || m_pSpin->GetSafeHwnd() == NULL)
        return;
    // The spin buttons work just while the field is enabled and, where a check box is shown,
    // ticked.
    const BOOL bOn = IsWindowEnabled() && (!m_bShowCheck || m_bChecked);
    m_pSpin->ShowWindow(SW_SHOWNOACTIVATE);
    m_pSpin->EnableWindow(bOn);
}

// ---- creation ---------------------------------------------------------------------------------------

BOOL CQVTPDateTimeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Owner-drawn (type 0xB): a type 0xA button gets no WM_DRAWITEM, so it would never paint.
    cs.style = (cs.style & ~0xFu) | BS_OWNERDRAW;
    // PreSubclassWindow runs both for created and for attached windows; this flag tells it that
    // OnCreate will follow and do the layout.
    m_bCreatedByCreate = TRUE;
    return CButton::PreCreateWindow(cs);
}

void CQVTPDateTimeCtrl::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    ModifyStyle(0xF, BS_OWNERDRAW);
    // A window that already exists, such as one from a dialog template, gets its border and first
    // layout here.
    if (!m_bCreatedByCreate)
    {
        ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
        CRect rect;
        GetClientRect(rect);
        if (!rect.IsRectEmpty())
        {
            rect.right -= 4;
            rect.bottom -= 4;
            AdjustLayout(rect);
        }
    }
}

int CQVTPDateTimeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pSpin == NULL)
        m_pSpin = new CQVTPSpinButtonCtrl;
    if (!m_pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, CRect(0, 0, 1, 1), this, 1))
        return -1;
    m_pSpin->SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    CRect rect;
    GetClientRect(rect);
    AdjustLayout(rect);
    RedrawWindow();
    return 0;
}

void CQVTPDateTimeCtrl::OnDestroy()
{
    // The empty date closes an open calendar without taking a day from it.
    CloseDropDown(COleDateTime(0.0));
    CButton::OnDestroy();
}

void CQVTPDateTimeCtrl::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // With auto size the control sets its own size from AdjustLayout; laying out again in answer
    // to that would call it in a circle.
    if (!m_bAutoSize)
    {
        CRect rect;
        GetClientRect(rect);
        AdjustLayout(rect);
    }
}

void CQVTPDateTimeCtrl::OnEnable(BOOL bEnable)
{
    if (m_pSpin != NULL && m_pSpin->GetSafeHwnd() != NULL)
        m_pSpin->EnableWindow(bEnable && (!m_bShowCheck || m_bChecked));
    RedrawWindow();
}

LRESULT CQVTPDateTimeCtrl::OnSetFont(WPARAM wp, LPARAM lp)
{
    m_hFont = (HFONT)wp;
    RebuildLayout();
    if (LOWORD(lp) != 0)
        RedrawWindow();
    return 0;
}

LRESULT CQVTPDateTimeCtrl::OnGetFont(WPARAM, LPARAM)
{
    return (LRESULT)m_hFont;
}

LRESULT CQVTPDateTimeCtrl::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    RedrawWindow();
    return 0;
}

// ---- painting ---------------------------------------------------------------------------------------

BOOL CQVTPDateTimeCtrl::OnEraseBkgnd(CDC*)
{
    // DrawItem fills the whole background, so erasing first would just add flicker.
    return TRUE;
}

void CQVTPDateTimeCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // One pixel is set aside on each side, and OnNcPaint draws the themed border there.
    if ((GetStyle() & WS_BORDER) != 0)
        ::InflateRect(&lpncsp->rgrc[0], -1, -1);
    else
        CButton::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CQVTPDateTimeCtrl::OnNcPaint()
{
    if ((GetStyle() & WS_BORDER) != 0)
        CQVTPVisualManager::GetInstance()->OnDrawControlNCBorder(this);
    else
        Default();
}

LRESULT CQVTPDateTimeCtrl::OnPrint(WPARAM wp, LPARAM lp)
{
    const LRESULT result = Default();
    if ((lp & PRF_NONCLIENT) != 0 && (GetStyle() & WS_BORDER) != 0)
    {
        CRect rect;
        GetWindowRect(rect);
        // The target DC has its origin at the window's corner, so the screen rectangle is moved to
        // start at 0, 0.
        rect.OffsetRect(-rect.left, -rect.top);
        CQVTPVisualManager::GetInstance()->OnDrawControlBorder(CDC::FromHandle((HDC)wp), rect, this, FALSE);
    }
    return result;
}

void CQVTPDateTimeCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rectClient = lpDIS->rcItem;
    const BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    CQVTPLocaleGuard guard(m_bKeepLocale);

    COLORREF clrDefaultText = qvtpGlobalData.ColorWindowText;
    if (m_clrBack != (COLORREF)-1)
        pDC->FillSolidRect(rectClient, m_clrBack);
    else if (m_bVisualManagerStyle)
    {
        // This edit object has no window; it is there so that the theme can answer with the
        // colours of an edit box.
        CQVTPEdit edit;
        HBRUSH hBrush = pTheme->GetEditCtrlBackgroundBrush(&edit);
        ::FillRect(pDC->GetSafeHdc(), rectClient, hBrush != NULL ? hBrush : (HBRUSH)qvtpGlobalData.BrushWindow.GetSafeHandle());
        clrDefaultText = pTheme->GetEditCtrlTextColor(&edit);
        if (clrDefaultText == (COLORREF)-1)
            clrDefaultText = qvtpGlobalData.ColorWindowText;
    }
    else
        pDC->FillRect(rectClient, bDisabled ? &qvtpGlobalData.BrushBtnFace : &qvtpGlobalData.BrushWindow);

    pDC->SetBkMode(TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), GetFontHandle());
    if (m_bShowCheck)
        pTheme->OnDrawCheckBox(pDC, m_rectCheck, (m_bFocused && m_nCurrPartKind == PartCheck) || m_bCheckBoxHot,
                               m_bChecked, !bDisabled);

    COLORREF colors[9];
    // An entry that the theme leaves at -1 is not used: the current part then takes the system
    // highlight colours in place of colors[2] and colors[3].
    std::fill_n(colors, 9, (COLORREF)-1);
    if (m_bVisualManagerStyle)
        pTheme->GetCalendarColors(NULL, colors);
    const BOOL bGrey = (m_bShowCheck && !m_bChecked) || bDisabled;
    const COLORREF clrNormal = bGrey ? qvtpGlobalData.ColorGrayText : (m_clrText != (COLORREF)-1 ? m_clrText : clrDefaultText);
    for (int i = 0; i < m_nPartsCount; i++)
    {
        const int nKind = m_arPartKinds[i];
        if (nKind == PartCheck)
            continue;
        CRect rectPart = m_arPartRects[i];
        // Parts must not run under the drop button. With the button at 100, a part from 90 to 110
        // is cut at 100 and one that starts at 105 is left out.
        if (!m_rectDropButton.IsRectEmpty() && m_rectDropButton.left < rectPart.right)
        {
            if (rectPart.left > m_rectDropButton.left)
                continue;
            rectPart.right = m_rectDropButton.left;
        }
        const CString strText = PartText(nKind, m_date);
        COLORREF clrPart = clrNormal;
        if (m_bFocused && i == m_nCurrPartIndex && !bGrey)
        {
            CRect rectSel = rectPart;
            // The highlight fits the text, not the whole part: text 24 wide in a part from 10 to
            // 40 is marked from 13 to 37.
            pDC->DrawText(strText, rectSel, DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            rectSel.OffsetRect(rectPart.left + (rectPart.Width() - rectSel.Width()) / 2 - rectSel.left,
                               m_rectText.top + (m_rectText.Height() - rectSel.Height()) / 2 - rectSel.top - 1);
            const BOOL bTheme = m_bVisualManagerStyle && colors[2] != (COLORREF)-1;
            pDC->FillSolidRect(rectSel, bTheme ? colors[2] : qvtpGlobalData.ColorHilite);
            clrPart = bTheme ? colors[3] : qvtpGlobalData.ColorTextHilite;
        }
        pDC->SetTextColor(clrPart);
        pDC->DrawText(strText, rectPart, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (i < m_nPartsCount - 1 && m_arPartRects[i + 1].left > m_arPartRects[i].right)
        {
            CRect rectSep(m_arPartRects[i].right, m_rectText.top, m_arPartRects[i + 1].left, m_rectText.bottom);
            // A separator that would begin at or behind the left edge of the drop button is left
            // out.
            if (m_rectDropButton.IsRectEmpty() || rectSep.left < m_rectDropButton.left)
            {
                pDC->SetTextColor(clrNormal);
                pDC->DrawText(SeparatorAfter(i), rectSep, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            }
        }
    }
    if (!m_rectDropButton.IsRectEmpty())
    {
        const BOOL bOff = bDisabled || (m_bShowCheck && !m_bChecked);
        pTheme->OnDrawDateTimeDropButton(pDC, m_rectDropButton, bOff, m_bDropButtonPressed && !bOff,
                                         m_bDropButtonHot && !bOff, this);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    if (m_pSpin != NULL && m_pSpin->GetSafeHwnd() != NULL && m_pSpin->IsWindowVisible())
        m_pSpin->RedrawWindow();
}

void CQVTPDateTimeCtrl::RedrawParts()
{
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

// ---- changing the value -----------------------------------------------------------------------------

int CQVTPDateTimeCtrl::CurrentPartIndex() const
{
    return m_nCurrPartIndex;
}

// Keeps index and kind in step and ignores an index outside the row.
void CQVTPDateTimeCtrl::SelectPart(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nPartsCount)
        return;
    m_nCurrPartIndex = nIndex;
    m_nCurrPartKind = m_arPartKinds[nIndex];
    RedrawParts();
}

// The gate for edits made part by part: an invalid, out-of-range or unchanged date is refused with
// FALSE, and the parent hears nothing.
BOOL CQVTPDateTimeCtrl::TakeValue(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid || date < m_dateMin || date > m_dateMax)
        return FALSE;
    if (date == m_date)
        return FALSE;
    // The value is stored before the parent is told, so that a call of GetDate from its handler
    // returns the new date.
    m_date = date;
    RedrawParts();
    OnDateChanged();
    return TRUE;
}

// Steps the current part by nDelta. The other fields stay as they are, except that the day is
// fitted to the month's length.
void CQVTPDateTimeCtrl::ChangePart(int nDelta)
{
    int y = m_date.GetYear(), mo = m_date.GetMonth(), d = m_date.GetDay();
    int h = m_date.GetHour(), mi = m_date.GetMinute(), s = m_date.GetSecond();
    // One step past an end lands on the other end without a carry: day 31 plus 1 becomes day 1 of
    // the same month.
    auto wrap = [](int v, int lo, int hi) { return v < lo ? hi : v > hi ? lo : v; };
    switch (m_nCurrPartKind)
    {
    case PartDay:
        d = wrap(d + nDelta, 1, GetDaysInMonth(mo, y));
        break;
    case PartMonth:
    {
        const BOOL bWasLast = d == GetDaysInMonth(mo, y);
        mo = wrap(mo + nDelta, 1, 12);
        // The last day of a month stays the last day: 28 February 2023 plus one month gives 31
        // March. Other days are cut to fit, so 30 January becomes 28 February.
        if (bWasLast || d > GetDaysInMonth(mo, y))
            d = GetDaysInMonth(mo, y);
        break;
    }
    case PartYear:
        // Years stop at the limits instead of wrapping, and 29 February 2024 plus one year becomes
        // 28 February 2025.
        y = std::min(9998, std::max(100, y + nDelta));
        d = std::min(d, GetDaysInMonth(mo, y));
        break;
    case PartHour:
        // The hour runs over the whole day even on the 12-hour clock, so a step up from 11 AM also
        // changes the marker.
        h = wrap(h + nDelta, 0, 23);
        break;
    case PartMinute:
        mi = wrap(mi + nDelta, 0, 59);
        break;
    case PartSecond:
        s = wrap(s + nDelta, 0, 59);
        break;
    case PartAmPm:
        // There are just two states, so both directions do the same.
        h = h < 12 ? h + 12 : h - 12;
        break;
    default:
        return;
    }
    COleDateTime date = Compose(y, mo, d, h, mi, s);
    if (date.GetStatus() == COleDateTime::valid)
    {
        // A step beyond a limit stops on that limit. A wrap that lands outside on the far side is
        // not corrected: with 10 March as the minimum, going up from the 31st gives the 1st, which
        // TakeValue refuses.
        if (nDelta > 0 && date > m_dateMax)
            date = m_dateMax;
        else if (nDelta < 0 && date < m_dateMin)
            date = m_dateMin;
    }
    TakeValue(date);
}

// Moves the current part to its first or last value. Year and AM/PM have no such ends here, and a
// result outside the limits is refused by TakeValue, not moved to the limit.
void CQVTPDateTimeCtrl::SetPartToEnd(BOOL bEnd)
{
    int y = m_date.GetYear(), mo = m_date.GetMonth(), d = m_date.GetDay();
    int h = m_date.GetHour(), mi = m_date.GetMinute(), s = m_date.GetSecond();
    switch (m_nCurrPartKind)
    {
    case PartDay:
        d = bEnd ? GetDaysInMonth(mo, y) : 1;
        break;
    case PartMonth:
    {
        const BOOL bWasLast = d == GetDaysInMonth(mo, y);
        mo = bEnd ? 12 : 1;
        if (bWasLast || d > GetDaysInMonth(mo, y))
            d = GetDaysInMonth(mo, y);
        break;
    }
    case PartHour:
        h = bEnd ? 23 : 0;
        break;
    case PartMinute:
        mi = bEnd ? 59 : 0;
        break;
    case PartSecond:
        s = bEnd ? 59 : 0;
        break;
    default:
        return;
    }
    TakeValue(Compose(y, mo, d, h, mi, s));
}

// Takes one typed digit for the current part. A first digit is applied at once and remembered, and
// a second one joins it: 2 and then 5 in the day part give first the 2nd, then the 25th.
void CQVTPDateTimeCtrl::PushDigit(int v)
{
    if (m_nPendingDigit < 0)
        m_nYearDigits = 0;
    const BOOL bFirst = m_nPendingDigit < 0;
    const int e = bFirst ? v : m_nPendingDigit * 10 + v;
    int y = m_date.GetYear(), mo = m_date.GetMonth(), d = m_date.GetDay();
    int h = m_date.GetHour(), mi = m_date.GetMinute(), s = m_date.GetSecond();
    BOOL bKeepPending = TRUE; // a first digit waits for a second
    BOOL bMoveOn = FALSE;     // complete at once
    switch (m_nCurrPartKind)
    {
    case PartDay:
        d = e;
        break;
    case PartMonth:
        // Month names are chosen by letter, so digits count just in numeric display. A refused
        // second digit leaves the first one waiting: after 1 and 5, typing 2 still gives 12.
        if (m_nMonthDisplay != 2 || e < 1 || e > 12)
            return;
        mo = e;
        // No two-digit month starts with 2 to 9, so such a digit completes the month and moves to
        // the next part.
        if (bFirst && v >= 2)
            bKeepPending = FALSE, bMoveOn = TRUE;
        break;
    case PartYear:
    {
        // Two digits are placed in the hundred years ending at the limit: 2090 gives 1991 to 2090.
        // Starting in 2024, typing 9 gives 2009, and then 5 gives 2095, which lies above the limit
        // and becomes 1995.
        const int nLimitCentury = m_nTwoDigitYearLimit / 100 * 100;
        y = e + y / 100 * 100;
        if (y < m_nTwoDigitYearLimit - 99)
            y = e + nLimitCentury;
        if (y > m_nTwoDigitYearLimit)
            y = e + nLimitCentury - 100;
        m_nYearDigits++;
        break;
    }
    case PartHour:
        if (m_b24Hour)
            h = e;
        else
        {
            // Above 12 just the last digit counts. With 3 PM shown, typing 1 and then 5 makes 15,
            // which becomes 5 and, in the afternoon, hour 17.
            int n = e > 12 ? e % 10 : e;
            if (h >= 12)
                n += 12;
            h = n % 24;
        }
        // On the 12-hour clock a first digit other than 1 is complete, so the next digit starts a
        // new number; the selection stays on the hour.
        if (bFirst && v != 1 && !m_b24Hour)
            bKeepPending = FALSE;
        break;
    case PartMinute:
        mi = e;
        break;
    case PartSecond:
        s = e;
        break;
    default:
        return;
    }
    const COleDateTime date = Compose(y, mo, d, h, mi, s);
    // A first digit need not be valid by itself: 0 is no day and is not stored, but it waits, so 0
    // and then 5 give the 5th.
    const BOOL bValid = date.GetStatus() == COleDateTime::valid && date >= m_dateMin && date <= m_dateMax;
    if (bValid)
        TakeValue(date);
    if (bFirst)
    {
        m_nPendingDigit = bKeepPending ? v : -1;
        if (!bMoveOn)
            return;
    }
    else if (!bValid)
        return;
    else
        m_nPendingDigit = -1;
    const BOOL bLast = m_nCurrPartIndex >= m_nPartsCount - 1;
    // The year has to receive two digits before the selection may move on.
    const BOOL bYearWaits = m_nCurrPartKind == PartYear && m_nYearDigits < 2;
    if (!bLast && !bYearWaits)
        SelectPart(m_nCurrPartIndex + 1);
}

void CQVTPDateTimeCtrl::PushLetter(UINT nChar)
{
    if (m_nCurrPartKind == PartMonth && m_nMonthDisplay != 2)
    {
        CQVTPLocaleGuard guard(m_bKeepLocale);
        const int y = m_date.GetYear(), mo = m_date.GetMonth();
        int d = m_date.GetDay();
        for (int n = 1; n <= 12; n++)
        {
            // The search starts with the month after the current one and comes to the current one
            // last. With English names, J pressed in January goes to June, then to July, then back
            // to January.
            const int m = (mo - 1 + n) % 12 + 1;
            const CString strName = COleDateTime(2000, m, 1, 0, 0, 0).Format(m_nMonthDisplay == 1 ? _T("%B") : _T("%b"));
            if (strName.GetLength() > 1 && (UINT)strName[0] == nChar)
            {
                // Follows the same rule for the last day of a month as ChangePart.
                if (d == GetDaysInMonth(mo, y) || d > GetDaysInMonth(m, y))
                    d = GetDaysInMonth(m, y);
                TakeValue(Compose(y, m, d, m_date.GetHour(), m_date.GetMinute(), m_date.GetSecond()));
                return;
            }
        }
    }
    else if (m_nCurrPartKind == PartAmPm)
    {
        const int h = m_date.GetHour();
        // The test of the hour keeps the shift of 12 hours within the same day, so the date does
        // not change.
        if (!m_strPM.IsEmpty() && (UINT)m_strPM[0] == nChar && h < 12)
            TakeValue(m_date + COleDateTimeSpan(0, 12, 0, 0));
        else if (!m_strAM.IsEmpty() && (UINT)m_strAM[0] == nChar && h >= 12)
            TakeValue(m_date - COleDateTimeSpan(0, 12, 0, 0));
    }
}

void CQVTPDateTimeCtrl::ToggleCheck()
{
    m_bChecked = !m_bChecked;
    if (m_bSpin && m_pSpin != NULL && m_pSpin->GetSafeHwnd() != NULL)
        m_pSpin->EnableWindow(m_bChecked);
    // Ticking a field that has no date yet fills in the current time, so that there is a real
    // value to edit.
    if (m_bChecked && CQVTPCalendar::IsEmptyDate(m_date))
    {
        m_date = COleDateTime::GetCurrentTime();
        OnDateChanged();
    }
    RedrawParts();
}

// ---- keyboard ---------------------------------------------------------------------------------------

UINT CQVTPDateTimeCtrl::OnGetDlgCode()
{
    // Without these codes a dialog would use the arrow keys to move the focus between controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CQVTPDateTimeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsWindowEnabled())
        return;
    if (nChar >= '0' && nChar <= '9')
    {
        PushDigit(nChar - '0');
        return;
    }
    if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9)
    {
        PushDigit(nChar - VK_NUMPAD0);
        return;
    }
    if (nChar >= 'A' && nChar <= 'Z')
    {
        PushLetter(nChar);
        return;
    }
    // Digits and letters have returned by now; any other key ends a half-typed number.
    m_nPendingDigit = -1;
    switch (nChar)
    {
    case VK_SPACE:
        if (m_nCurrPartKind == PartCheck)
            ToggleCheck();
        else if (m_nCurrPartKind == PartAmPm)
            ChangePart(1);
        break;
    case VK_UP:
        ChangePart(1);
        break;
    case VK_DOWN:
        ChangePart(-1);
        break;
    case VK_HOME:
        SetPartToEnd(FALSE);
        break;
    case VK_END:
        SetPartToEnd(TRUE);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if ((m_bShowCheck && !m_bChecked) || m_nPartsCount == 0)
            break;
        // Adding the count less one steps back without a negative remainder: from index 0 of 4, (0
        // + 3) % 4 is 3.
        SelectPart((m_nCurrPartIndex + (nChar == VK_RIGHT ? 1 : m_nPartsCount - 1)) % m_nPartsCount);
        break;
    default:
        CButton::OnKeyDown(nChar, nRepCnt, nFlags);
        break;
    }
}

void CQVTPDateTimeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    if (m_nCurrPartIndex < m_nPartsCount)
        m_nCurrPartKind = m_arPartKinds[m_nCurrPartIndex];
    m_bFocused = TRUE;
    RedrawParts();
}

void CQVTPDateTimeCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    m_bFocused = FALSE;
    // A digit typed before the focus left must not join one typed after it returns.
    m_nPendingDigit = -1;
    RedrawParts();
}

// ---- mouse ------------------------------------------------------------------------------------------

void CQVTPDateTimeCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    m_nPendingDigit = -1;
    SetFocus();
    const BOOL bOnDrop = !m_rectDropButton.IsRectEmpty() && m_rectDropButton.PtInRect(point);
    if (!bOnDrop || !IsWindowEnabled())
    {
        int nHit = -1;
        for (int i = 0; i < m_nPartsCount && nHit < 0; i++)
            if (m_arPartRects[i].PtInRect(point))
                nHit = i;
        // A click between parts selects the next part to the right. Behind the last part there is
        // none, and the click ends in PartNone.
        if (nHit < 0 && m_rectText.PtInRect(point))
            for (int i = 0; i < m_nPartsCount && nHit < 0; i++)
                if (m_arPartKinds[i] != PartCheck && m_arPartRects[i].left > point.x)
                    nHit = i;
        if (nHit < 0)
        {
            // The kind is cleared so that keys change nothing, but the index stays, and OnSetFocus
            // restores the kind from it.
            m_nCurrPartKind = PartNone;
            RedrawParts();
            return;
        }
        // While the box is unticked a click can reach just the check box itself.
        if (m_bChecked || !m_bShowCheck || m_arPartKinds[nHit] == PartCheck)
        {
            SelectPart(nHit);
            if (m_arPartKinds[nHit] == PartCheck)
                ToggleCheck();
        }
        return;
    }
    if (IsWindowEnabled() && (m_bChecked || !m_bShowCheck) && m_bDropDown && m_bDate)
    {
        m_bDropButtonPressed = TRUE;
        // The capture makes sure that the release of the mouse button arrives here, wherever the
        // mouse is by then.
        SetCapture();
        CRect rect = m_rectDropButton;
        rect.InflateRect(2, 2);
        RedrawWindow(rect);
        ToggleDropDown();
    }
}

void CQVTPDateTimeCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (m_bDropButtonPressed)
    {
        ReleaseDropButton();
        if (GetCapture() == this)
            ReleaseCapture();
        // The focus moves to the calendar after the mouse button is up, so that it can take the
        // keyboard.
        if (m_pDropDown != NULL && m_pDropDown->GetSafeHwnd() != NULL)
            m_pDropDown->SetFocus();
    }
}

void CQVTPDateTimeCtrl::OnRButtonDown(UINT, CPoint)
{
}

// Not passing this on also keeps Windows from sending WM_CONTEXTMENU, which its default handling
// of this message would do.
void CQVTPDateTimeCtrl::OnRButtonUp(UINT, CPoint)
{
}

void CQVTPDateTimeCtrl::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (!IsWindowEnabled())
        return;
    const BOOL bCheckHot = m_rectCheck.PtInRect(point), bDropHot = m_rectDropButton.PtInRect(point);
    if (bCheckHot == m_bCheckBoxHot && bDropHot == m_bDropButtonHot)
        return;
    m_bCheckBoxHot = bCheckHot;
    m_bDropButtonHot = bDropHot;
    RedrawParts();
    if (!m_bTracking)
    {
        // Windows reports leaving once per request; OnMouseLeave clears m_bTracking so that the
        // next highlight asks again.
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_bTracking = QVTPTrackMouse(&tme);
    }
}

LRESULT CQVTPDateTimeCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    if (m_bCheckBoxHot || m_bDropButtonHot)
    {
        m_bCheckBoxHot = m_bDropButtonHot = FALSE;
        RedrawParts();
    }
    return 0;
}

void CQVTPDateTimeCtrl::OnCancelMode()
{
    CButton::OnCancelMode();
    if (m_bTracking)
        OnMouseLeave(0, 0);
}

BOOL CQVTPDateTimeCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint pt)
{
    // An open calendar gets the wheel message instead, with its original parameters where the
    // current message is at hand.
    if (m_pDropDown != NULL && m_pDropDown->GetSafeHwnd() != NULL)
    {
        const MSG* pMsg = GetCurrentMessage();
        m_pDropDown->SendMessage(WM_MOUSEWHEEL, pMsg != NULL ? pMsg->wParam : MAKEWPARAM(0, zDelta),
                                 pMsg != NULL ? pMsg->lParam : MAKELPARAM(pt.x, pt.y));
        return TRUE;
    }
    // One notch of the wheel is 120: a delta of 240 makes two steps, and 50 makes none.
    const int nSteps = std::abs(zDelta / 120);
    for (int i = 0; i < nSteps; i++)
        ChangePart(zDelta < 0 ? 1 : -1);
    return TRUE;
}

BOOL CQVTPDateTimeCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_bChecked && m_rectText.PtInRect(point) && !m_rectDropButton.PtInRect(point))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_IBEAM));
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CQVTPDateTimeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    // The value 1 is the control ID given to the spin control when it is created.
    if (wParam == 1 && pHdr != NULL && pHdr->code == UDN_DELTAPOS)
    {
        const NMUPDOWN* pUpDown = reinterpret_cast<const NMUPDOWN*>(lParam);
        // The spin control serves just as a pair of buttons. The result of 1 set below stops it
        // from moving its own position.
        ChangePart(pUpDown->iDelta < 0 ? 1 : -1);
        SetFocus();
        *pResult = 1;
        return TRUE;
    }
    return CButton::OnNotify(wParam, lParam, pResult);
}

// ---- drop-down --------------------------------------------------------------------------------------

void CQVTPDateTimeCtrl::ReleaseDropButton()
{
    m_bDropButtonPressed = FALSE;
    CRect rect = m_rectDropButton;
    rect.InflateRect(2, 2);
    if (GetSafeHwnd() != NULL)
        RedrawWindow(rect);
}

void CQVTPDateTimeCtrl::ToggleDropDown()
{
    if (!m_bDropDown)
        return;
    // A second call while the calendar is open closes it, and the empty date leaves the value
    // alone.
    if (m_pDropDown != NULL)
    {
        CloseDropDown(COleDateTime(0.0));
        return;
    }
    m_bDropButtonPressed = TRUE;
    CRect rectButton = m_rectDropButton;
    rectButton.InflateRect(2, 2);
    RedrawWindow(rectButton);
    CQVTPCalendar* pCalendar = new CQVTPCalendar;
    pCalendar->m_bKeepLocale = m_bKeepLocale;
    pCalendar->SetDate(m_date);
    pCalendar->SetFirstDayOfWeek(m_nFirstDayOfWeekPlus1 - 1);
    pCalendar->EnableTodayButton(TRUE);
    pCalendar->SetVisualManagerMode(m_bVisualManagerStyle);
    pCalendar->SetMinDate(m_dateMin);
    pCalendar->SetMaxDate(m_dateMax);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // The pointer is set before the window is made, so that code running during creation finds the
    // calendar; it is cleared again if creation fails.
    m_pDropDown = pCalendar;
    if (!pCalendar->Create(WS_POPUP | WS_VISIBLE, CRect(rectWindow.left, rectWindow.bottom, rectWindow.left,
                                                         rectWindow.bottom),
                           this, 0))
    {
        m_pDropDown = NULL;
        // Deleted here just if no window came into being, since otherwise the calendar deletes
        // itself with its window.
        if (pCalendar->GetSafeHwnd() == NULL)
            delete pCalendar;
    }
}

void CQVTPDateTimeCtrl::CloseDropDown(const COleDateTime& date)
{
    if (m_pDropDown == NULL)
        return;
    BOOL bChanged = FALSE;
    if (!CQVTPCalendar::IsEmptyDate(date))
    {
        // The comparison must come before SetDate, which overwrites m_date. It looks at the day
        // alone, so picking the same day again does not tell the parent.
        bChanged = date.GetYear() != m_date.GetYear() || date.GetMonth() != m_date.GetMonth() ||
                   date.GetDay() != m_date.GetDay();
        SetDate((DATE)date);
    }
    // The calendar deletes itself with its window.
    CQVTPCalendar* pCalendar = m_pDropDown;
    // Cleared before WM_CLOSE is sent, so that a call back into this method returns at the top and
    // nothing uses the calendar while it goes away.
    m_pDropDown = NULL;
    if (pCalendar->GetSafeHwnd() != NULL)
        pCalendar->SendMessage(WM_CLOSE);
    if (GetSafeHwnd() != NULL)
    {
        SetFocus();
        // The parent is told last, when the calendar is closed and the focus is back in the field.
        if (bChanged)
            OnDateChanged();
    }
}
