// The appointment: interval, texts, colours, recurrence links, properties, ordering and the
// appointment archive.
#include "QVTPAppointment.h"

#include "QVTPAppointmentProperty.h"
#include "QVTPPlannerDates.h"
#include "QVTPRecurrence.h"
#include "QVTPRecurrenceRule.h"

#include <afxarch.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <vector>

using namespace QVTPPlannerDates;

// Gives the class its run-time creation, which CreateOccurrence needs to build an object of the
// series' own class. The 1 is the schema number MFC stores with the class and compares when it
// reads an object back.
IMPLEMENT_SERIAL(CQVTPAppointment, CObject, 1)

unsigned long long CQVTPAppointment::s_nIndexedOrderChanges = 0;

namespace
{
// The scalar property of the id when it holds one of the wanted variant types; lists from
// outside (drag and drop, stored exceptions) may carry anything.
const CQVTPAppointmentProperty* ScalarOf(const CQVTPAppointmentPropertyList& props, DWORD nId, VARTYPE vt1,
                                         VARTYPE vt2 = VT_EMPTY)
{
    // Besides a missing id, this passes over properties of another class, such as the image list.
    // VT_EMPTY is turned away first because it is also the default of vt2 and would otherwise
    // match an empty property.
    const auto* pProperty = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, props.LookupProperty(nId));
    if (pProperty == NULL || pProperty->GetType() == VT_EMPTY)
        return NULL;
    return pProperty->GetType() == vt1 || pProperty->GetType() == vt2 ? pProperty : NULL;
}

// An interval an appointment can hold: two valid dates, the finish not before the start.
bool IsSoundInterval(const COleDateTime& start, const COleDateTime& finish)
{
    // A finish up to half a second early still passes, to allow for rounding in the stored dates;
    // Serialize then moves it onto the start.
    return start.GetStatus() == COleDateTime::valid && finish.GetStatus() == COleDateTime::valid &&
           finish.m_dt >= start.m_dt - kHalfSecond;
}

int Sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

CString LocaleInfo(LCTYPE type)
{
    // The buffer starts as zeros, so a query that writes nothing yields an empty text.
    wchar_t buffer[80] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, static_cast<int>(sizeof(buffer) / sizeof(buffer[0])));
    return CString(buffer);
}
} // namespace

// The two pointers must be NULL before Reset, which calls DestroyEditor. The colours are set here
// because Reset leaves them alone.
CQVTPAppointment::CQVTPAppointment() : m_pEditor(NULL), m_pRecurrence(NULL)
{
    m_clrBackground = m_clrDuration = m_clrText = NoColor;
    Reset();
}

// A series owns its recurrence and deletes it; an occurrence never does.
CQVTPAppointment::~CQVTPAppointment()
{
    DestroyEditor();
    if (!m_bOccurrence)
        delete m_pRecurrence;
    m_pRecurrence = NULL;
}

// Clears the state of view, selection, images and recurrence but keeps interval, description and
// colours. The recurrence pointer is dropped without a delete, so an appointment that may own one
// has to go through RemoveRecurrence first, as Serialize does.
void CQVTPAppointment::Reset()
{
    m_bAllDay = FALSE;
    DestroyEditor();
    m_rectDraw.SetRectEmpty();
    m_rectPrint.SetRectEmpty();
    m_rectEdit.SetRectEmpty();
    m_rectText.SetRectEmpty();
    m_bVisible = m_bPrintVisible = TRUE;
    m_bTextTruncated = FALSE;
    m_bSelected = FALSE;
    m_lstImages.RemoveAll();
    m_bRecurring = FALSE;
    m_dwRecurrenceId = 0;
    m_bOccurrence = FALSE;
    m_dtOccurrence = COleDateTime();
    m_bException = FALSE;
    m_pRecurrence = NULL;
    m_pPrinter = NULL;
    m_nResourceId = 0;
    NoteOrderChange();
}

// ---- interval and texts -------------------------------------------------------------------------
void CQVTPAppointment::SetInterval(const COleDateTime& start, const COleDateTime& finish)
{
    // An end that IsSameMoment finds unchanged keeps its stored value, and when both are unchanged
    // neither the order nor the texts are touched. The order of start and finish is not checked
    // here.
    const BOOL bStartSame = IsSameMoment(start, m_dtStart);
    const BOOL bFinishSame = IsSameMoment(finish, m_dtFinish);
    if (bStartSame && bFinishSame)
        return;
    if (!bStartSame)
        m_dtStart = start;
    if (!bFinishSame)
        m_dtFinish = finish;
    // Keeps the rule that an all-day appointment lies on midnights, whatever times the caller
    // passes.
    if (m_bAllDay)
    {
        m_dtStart = MidnightOf(m_dtStart);
        m_dtFinish = MidnightOf(m_dtFinish);
    }
    NoteOrderChange();
    UpdateTimeTexts();
}

void CQVTPAppointment::SetAllDay(BOOL bAllDay)
{
    // Brought to TRUE or FALSE first, as the comparison below would take a value like 2 for a
    // change from TRUE.
    bAllDay = bAllDay ? TRUE : FALSE;
    if (bAllDay == m_bAllDay)
        return;
    m_bAllDay = bAllDay;
    // Noted here as well as in SetInterval: the flag alone changes the sort key and the duration,
    // while SetInterval returns early if the dates are already midnights. Turning the flag off
    // does not bring back the earlier times.
    NoteOrderChange();
    if (m_bAllDay)
        SetInterval(MidnightOf(m_dtStart), MidnightOf(m_dtFinish));
}

void CQVTPAppointment::SetDescription(const CString& strText)
{
    // The comparison minds case, as CompareKeys can order texts by case alone.
    if (strText.Compare(m_strDescription) != 0)
    {
        m_strDescription = strText;
        NoteOrderChange();
    }
}

BOOL CQVTPAppointment::IsLongAppointment() const
{
    const COleDateTimeSpan span = m_dtFinish - m_dtStart;
    if (span.GetStatus() != COleDateTimeSpan::valid)
        return FALSE;
    return span >= COleDateTimeSpan(1.0);
}

// An all-day finish is the midnight that begins its last day, so that day is added: the 5th to the
// 7th lasts three days, and equal start and finish last one.
COleDateTimeSpan CQVTPAppointment::GetDuration() const
{
    COleDateTimeSpan span = m_dtFinish - m_dtStart;
    if (m_bAllDay && span.GetStatus() == COleDateTimeSpan::valid)
        span += COleDateTimeSpan(1.0);
    return span;
}

// Refreshes the cached texts that GetToolTipText shows. Code that writes m_dtStart or m_dtFinish
// directly, as LoadProperties and Serialize do, has to call this itself.
void CQVTPAppointment::UpdateTimeTexts()
{
    FormatTime(m_strStartText, m_dtStart, TIME_NOSECONDS, FALSE);
    m_strStartText.MakeLower();
    FormatTime(m_strFinishText, m_dtFinish, TIME_NOSECONDS, FALSE);
    m_strFinishText.MakeLower();
}

// Gives, for example, "9:00 am-10:30 am" with the description on the next line, cut to 256
// characters. An all-day appointment shows its description alone, and a start equal to the finish
// is shown once.
CString CQVTPAppointment::GetToolTipText() const
{
    CString strText;
    if (!m_bAllDay)
    {
        strText = m_strStartText;
        if (!IsSameMoment(m_dtStart, m_dtFinish))
            strText += _T("-") + m_strFinishText;
    }
    if (!m_strDescription.IsEmpty())
    {
        if (!strText.IsEmpty())
            strText += _T("\r\n");
        strText += m_strDescription.GetLength() > 256 ? m_strDescription.Left(256) : m_strDescription;
    }
    return strText;
}

void CQVTPAppointment::AdjustToolTipRect(CRect& rect, BOOL bVertical) const
{
    // Timed appointments under a day shrink at top and bottom, and only when bVertical is set;
    // all-day and long ones shrink at the sides in either case.
    if (!m_bAllDay && !IsLongAppointment())
    {
        if (bVertical)
            rect.DeflateRect(0, 4);
    }
    else
    {
        rect.DeflateRect(4, 0);
    }
}

void CQVTPAppointment::FormatTime(CString& strOut, const COleDateTime& date, DWORD dwFlags, BOOL bUseLocaleFormat)
{
    strOut.Empty();
    SYSTEMTIME st = {};
    // The output was emptied above, so an invalid date, like a failed format call at the end,
    // leaves an empty text.
    if (!date.GetAsSystemTime(st))
        return;

    CString strPicture;
    if (!bUseLocaleFormat)
    {
        // Builds a picture from the user's settings instead of taking the system's own. With a
        // 12-hour clock, a colon and a trailing marker, 14:05 without seconds uses h':'mm 'PM' and
        // reads "2:05 PM".
        const bool b24 = (dwFlags & TIME_FORCE24HOURFORMAT) != 0 || LocaleInfo(LOCALE_ITIME) == _T("1");
        strPicture = b24 ? _T("H") : _T("h");
        // Doubles the hour letter, H to HH, for locales that write a leading zero.
        if (LocaleInfo(LOCALE_ITLZERO) == _T("1"))
            strPicture += strPicture;
        // The quotes make GetTimeFormatW copy the separator as it is, even where it holds letters
        // the picture would read as a field.
        const CString strSeparator = _T("'") + LocaleInfo(LOCALE_STIME) + _T("'");
        if ((dwFlags & TIME_NOMINUTESORSECONDS) == 0)
        {
            strPicture += strSeparator + _T("mm");
            if ((dwFlags & TIME_NOSECONDS) == 0)
                strPicture += strSeparator + _T("ss");
        }
        if (!b24)
        {
            // The marker goes in as quoted text chosen by the hour, so noon already takes the
            // afternoon one. A locale with an empty marker gets neither marker nor extra space.
            const CString strMarker = LocaleInfo(st.wHour < 12 ? LOCALE_S1159 : LOCALE_S2359);
            if (!strMarker.IsEmpty())
            {
                const CString strQuoted = _T("'") + strMarker + _T("'");
                if (LocaleInfo(LOCALE_ITIMEMARKPOSN) == _T("1"))
                    strPicture = strQuoted + _T(" ") + strPicture;
                else
                    strPicture += _T(" ") + strQuoted;
            }
        }
    }
    wchar_t buffer[260] = {};
    if (::GetTimeFormatW(LOCALE_USER_DEFAULT, dwFlags, &st,
                         bUseLocaleFormat ? NULL : static_cast<LPCWSTR>(strPicture), buffer,
                         static_cast<int>(sizeof(buffer) / sizeof(buffer[0]))) > 0)
        strOut = buffer;
}

// ---- properties ---------------------------------------------------------------------------------
void CQVTPAppointment::StoreProperties(CQVTPAppointmentPropertyList& props) const
{
    // Old entries go first, so the list holds this appointment alone. Resource id and recurrence
    // are not included; CreateOccurrence carries over what it needs of them. The colours go in as
    // int because LoadProperties takes them only as VT_I4.
    props.RemoveAll();
    props.Add(QVTP_APPT_PROP_START, new CQVTPAppointmentProperty(m_dtStart));
    props.Add(QVTP_APPT_PROP_FINISH, new CQVTPAppointmentProperty(m_dtFinish));
    props.Add(QVTP_APPT_PROP_DESCRIPTION, new CQVTPAppointmentProperty(m_strDescription));
    props.Add(QVTP_APPT_PROP_BACKGROUND, new CQVTPAppointmentProperty(static_cast<int>(m_clrBackground)));
    props.Add(QVTP_APPT_PROP_DURATION, new CQVTPAppointmentProperty(static_cast<int>(m_clrDuration)));
    props.Add(QVTP_APPT_PROP_TEXT_COLOR, new CQVTPAppointmentProperty(static_cast<int>(m_clrText)));
    props.Add(QVTP_APPT_PROP_IMAGES, new CQVTPAppointmentPropertyImages(m_lstImages));
    props.Add(QVTP_APPT_PROP_ALL_DAY, CQVTPAppointmentProperty::NewFlag(m_bAllDay));
}

// Ids that are absent or of an unexpected kind leave the current value in place, so a partial list
// changes only what it names. An empty list changes nothing and does not mark an exception.
void CQVTPAppointment::LoadProperties(const CQVTPAppointmentPropertyList& props)
{
    if (props.GetCount() == 0)
        return;
    NoteOrderChange();
    // Values of another kind than the id stands for are passed over.
    const CQVTPAppointmentProperty* pStart = ScalarOf(props, QVTP_APPT_PROP_START, VT_DATE, VT_R8);
    const CQVTPAppointmentProperty* pFinish = ScalarOf(props, QVTP_APPT_PROP_FINISH, VT_DATE, VT_R8);
    // The dates go in before the all-day flag, so that turning the flag on moves the loaded dates
    // to midnight, not the old ones.
    if (pStart != NULL)
        m_dtStart = pStart->GetDate();
    if (pFinish != NULL)
        m_dtFinish = pFinish->GetDate();
    if (const CQVTPAppointmentProperty* pAllDay = ScalarOf(props, QVTP_APPT_PROP_ALL_DAY, VT_BOOL, VT_I4))
        SetAllDay(pAllDay->GetBool());
    // The dates were written past SetInterval, so the cached texts have to be renewed here.
    if (pStart != NULL || pFinish != NULL)
        UpdateTimeTexts();
    if (const CQVTPAppointmentProperty* p = ScalarOf(props, QVTP_APPT_PROP_DESCRIPTION, VT_BSTR))
        m_strDescription = p->GetString();
    if (const CQVTPAppointmentProperty* p = ScalarOf(props, QVTP_APPT_PROP_BACKGROUND, VT_I4))
        m_clrBackground = static_cast<COLORREF>(p->GetInt());
    if (const CQVTPAppointmentProperty* p = ScalarOf(props, QVTP_APPT_PROP_DURATION, VT_I4))
        m_clrDuration = static_cast<COLORREF>(p->GetInt());
    if (const CQVTPAppointmentProperty* p = ScalarOf(props, QVTP_APPT_PROP_TEXT_COLOR, VT_I4))
        m_clrText = static_cast<COLORREF>(p->GetInt());
    if (const auto* pImages = DYNAMIC_DOWNCAST(CQVTPAppointmentPropertyImages, props.LookupProperty(QVTP_APPT_PROP_IMAGES)))
        pImages->GetImages(m_lstImages);
    // An occurrence given properties of its own now departs from its series. CreateOccurrence
    // loads the series' values before it sets m_bOccurrence, so that copy does not count as a
    // departure.
    if (m_bOccurrence)
        m_bException = TRUE;
}

// ---- recurrence ---------------------------------------------------------------------------------
void CQVTPAppointment::SetRecurrence(CQVTPRecurrence* pRecurrence)
{
    // The same object passed again is only read anew; going on would let RemoveRecurrence delete
    // the very object being set.
    if (pRecurrence != NULL && pRecurrence == m_pRecurrence)
    {
        UpdateFromRecurrence();
        return;
    }
    // Ends the old link, including the state of being an occurrence, so this appointment becomes a
    // series that owns the new object and deletes it later. NULL stops here and leaves a plain
    // appointment.
    RemoveRecurrence();
    if (pRecurrence == NULL)
        return;
    m_bRecurring = TRUE;
    m_pRecurrence = pRecurrence;
    m_pRecurrence->SetAppointment(this);
    UpdateFromRecurrence();
}

void CQVTPAppointment::RemoveRecurrence()
{
    // The delete has to come before m_bOccurrence is cleared below, since that flag tells whether
    // the object is owned.
    if (!m_bOccurrence)
        delete m_pRecurrence;
    m_pRecurrence = NULL;
    m_dtOccurrence = COleDateTime();
    m_bRecurring = FALSE;
    m_dwRecurrenceId = 0;
    m_bOccurrence = FALSE;
    m_bException = FALSE;
}

// Takes the interval of a series from its rule: the rule's start date plus its start and finish
// times. Plain appointments, occurrences and a recurrence without a rule are left as they are.
void CQVTPAppointment::UpdateFromRecurrence()
{
    if (!m_bRecurring || m_bOccurrence || m_pRecurrence == NULL || m_pRecurrence->GetRule() == NULL)
        return;
    CQVTPRecurrenceBaseRule* pRule = m_pRecurrence->GetRule();
    // Called before the start date is read, so the interval uses the date as the rule has adjusted
    // it.
    pRule->NormalizeStart();
    // Cleared directly and before SetInterval, which would otherwise cut the rule's times down to
    // midnight.
    m_bAllDay = FALSE;
    const COleDateTime& day = pRule->GetStartDate();
    SetInterval(day + pRule->GetStartTime(), day + pRule->GetFinishTime());
}

// Builds a new appointment for one date of the series; the caller owns it. Gives NULL when there
// is no series, when it is itself an occurrence or has recurrence id 0, or when the object can't
// be created.
CQVTPAppointment* CQVTPAppointment::CreateOccurrence(const CQVTPAppointment* pSeries, const COleDateTime& date)
{
    if (pSeries == NULL || pSeries->m_bOccurrence || pSeries->m_dwRecurrenceId == 0)
        return NULL;
    // Created through the run-time class, so a derived series yields occurrences of its own type.
    // The unique_ptr frees the object on an early return or an exception, until release hands it
    // over.
    std::unique_ptr<CObject> pObject(pSeries->GetRuntimeClass()->CreateObject());
    auto* pOccurrence = dynamic_cast<CQVTPAppointment*>(pObject.get());
    if (pOccurrence == NULL)
        return NULL;

    CQVTPAppointmentPropertyList props;
    pSeries->StoreProperties(props);
    pOccurrence->LoadProperties(props);
    pOccurrence->m_nResourceId = pSeries->m_nResourceId;

    const COleDateTime& seriesStart = pSeries->m_dtStart;
    // Joins the day of the date with the series' time of day. A series from 9:00 to 10:30 asked
    // for the 10th gives 9:00 to 10:30 on the 10th, whatever time the date carries.
    const COleDateTime start(date.GetYear(), date.GetMonth(), date.GetDay(), seriesStart.GetHour(),
                             seriesStart.GetMinute(), seriesStart.GetSecond());
    pOccurrence->SetInterval(start, start + (pSeries->m_dtFinish - seriesStart));
    pOccurrence->m_bRecurring = TRUE;
    pOccurrence->m_dwRecurrenceId = pSeries->m_dwRecurrenceId;
    // Keeps the date as it was asked for, apart from m_dtStart, which can be moved later.
    pOccurrence->m_dtOccurrence = date;
    pOccurrence->m_bOccurrence = TRUE;
    pOccurrence->m_bException = FALSE;
    // The occurrence knows its series by the recurrence id alone and holds no pointer that could
    // outlive it.
    pOccurrence->m_pRecurrence = NULL;
    pObject.release();
    return pOccurrence;
}

// ---- ordering -----------------------------------------------------------------------------------
CQVTPAppointment::XOrderKey CQVTPAppointment::OrderKeyOf(const CQVTPAppointment* pApp)
{
    // Takes the values the comparison needs out of the appointment once, so a sort need not work
    // them out for each pair. Longer texts are still read through pApp, so the appointment must
    // stay alive and unchanged while the key is in use.
    XOrderKey key;
    key.pApp = pApp;
    key.nResourceId = pApp->m_nResourceId;
    key.nStartDay = DayNumber(pApp->m_dtStart);
    key.bLong = pApp->m_bAllDay || pApp->IsLongAppointment();
    key.start = pApp->m_dtStart;
    key.duration = pApp->GetDuration();
    // Four characters to a number, the first in the highest bits; wchar_t is unsigned, as
    // wcscmp compares it.
    const CString& text = pApp->m_strDescription;
    const wchar_t* psz = text;
    key.bTextEmpty = text.IsEmpty();
    key.nTextHead[0] = key.nTextHead[1] = 0;
    size_t nRead = 0;
    // For "ab" the first number becomes 0x0061006200000000. Unused places stay zero, so a shorter
    // text sorts before a longer one that begins with it, as in wcscmp.
    for (; nRead < 8 && psz[nRead] != 0; nRead++)
        key.nTextHead[nRead / 4] |= static_cast<unsigned long long>(psz[nRead]) << (16 * (3 - nRead % 4));
    // The ninth character is looked at only when eight were read, so the test never goes past the
    // terminator.
    key.bTextWhole = nRead < 8 || psz[8] == 0;
    return key;
}

// Gives -1, 0 or 1. The resource decides first, then all-day or long within one start day, start,
// duration and text; each step is reached only when the earlier ones tie.
int CQVTPAppointment::CompareKeys(const XOrderKey& keyA, const XOrderKey& keyB)
{
    const CQVTPAppointment* pA = keyA.pApp;
    const CQVTPAppointment* pB = keyB.pApp;
    if (pA == pB)
        return 0;
    if (keyA.nResourceId != keyB.nResourceId)
        return keyA.nResourceId < keyB.nResourceId ? -1 : 1;
    // On the same start day, all-day and long appointments come first.
    if (keyA.nStartDay == keyB.nStartDay && keyA.bLong != keyB.bLong)
        return keyA.bLong ? -1 : 1;
    if (keyA.start < keyB.start)
        return -1;
    if (keyB.start < keyA.start)
        return 1;
    // The signs are turned against those of the start: of two appointments that start together,
    // the longer comes first.
    if (keyA.duration > keyB.duration)
        return -1;
    if (keyB.duration > keyA.duration)
        return 1;
    // Texts with the same first letter (either case) go by wcscmp, which their heads decide
    // unless they are alike; others by _wcsicmp, read from the appointments.
    const auto firstOf = [](const XOrderKey& key) { return static_cast<wchar_t>(key.nTextHead[0] >> 48); };
    // "Apple" and "apple" share a letter, so wcscmp puts the capital first; "apple" and "Banana"
    // do not, and ignoring case puts "apple" first, where wcscmp would put it last. An empty text
    // has no first letter and goes to the last line, which puts it before the others.
    if (!keyA.bTextEmpty && !keyB.bTextEmpty && towupper(firstOf(keyA)) == towupper(firstOf(keyB)))
    {
        for (int i = 0; i < 2; i++)
        {
            if (keyA.nTextHead[i] != keyB.nTextHead[i])
                return keyA.nTextHead[i] < keyB.nTextHead[i] ? -1 : 1;
        }
        // Equal heads that hold the whole of both texts mean equal texts; otherwise the
        // difference, if there is one, lies past the eighth character.
        if (keyA.bTextWhole && keyB.bTextWhole)
            return 0;
        return Sign(wcscmp(pA->m_strDescription, pB->m_strDescription));
    }
    return Sign(_wcsicmp(pA->m_strDescription, pB->m_strDescription));
}

// Works out both keys on every call, so long lists are better given to SortAppointments. Two
// different pointers must both be non-null.
int CQVTPAppointment::CompareAppointments(const CQVTPAppointment* pA, const CQVTPAppointment* pB)
{
    if (pA == pB)
        return 0;
    return CompareKeys(OrderKeyOf(pA), OrderKeyOf(pB));
}

void CQVTPAppointment::SortAppointments(CQVTPAppointment** ppAppointments, INT_PTR nCount)
{
    if (ppAppointments == NULL || nCount < 2)
        return;
    const size_t n = static_cast<size_t>(nCount);
    // The key list stays for the next sort: views sort thousands of appointments on every
    // scroll step, and fresh lists that large come as fresh pages the system has to map.
    static thread_local std::vector<XOrderKey> keys;
    // The list only grows, so entries past n may be left from an earlier sort; n is passed on
    // rather than the size of the list.
    if (keys.size() < n)
        keys.resize(n);
    for (size_t i = 0; i < n; i++)
        keys[i] = OrderKeyOf(ppAppointments[i]);
    SortOrderKeys(keys.data(), n);
    for (size_t i = 0; i < n; i++)
        ppAppointments[i] = const_cast<CQVTPAppointment*>(keys[i].pApp);
}

// Sorts the keys in place and tells whether every neighbouring pair is in order afterwards, which
// an order that isn't strictly transitive can't promise.
bool CQVTPAppointment::SortOrderKeys(XOrderKey* pKeys, size_t nCount)
{
    // A bottom-up merge sort: the half-second tolerance of the date comparisons makes the
    // order not strictly transitive, which merging (unlike partitioning) bears safely.
    const auto less = [](const XOrderKey& a, const XOrderKey& b) { return CompareKeys(a, b) < 0; };
    // Lists come here in order again and again (a query sorted by its storage, then by the
    // control): no pair out of order, nothing to merge.
    const auto inOrder = [&] {
        for (size_t i = 1; i < nCount; i++)
        {
            // Only a later key that is strictly less counts as out of order, so equal neighbours
            // pass.
            if (less(pKeys[i], pKeys[i - 1]))
                return false;
        }
        return true;
    };
    if (inOrder())
        return true;
    static thread_local std::vector<XOrderKey> buffer;
    if (buffer.size() < nCount)
        buffer.resize(nCount);
    // The two arrays swap roles after each pass, so one buffer serves all widths. The merge takes
    // equal keys from the left run first, which keeps their earlier order.
    XOrderKey* pSource = pKeys;
    XOrderKey* pTarget = buffer.data();
    for (size_t nWidth = 1; nWidth < nCount; nWidth *= 2)
    {
        for (size_t nLeft = 0; nLeft < nCount; nLeft += 2 * nWidth)
        {
            // Both bounds are held to the count, so a leftover run is just copied. With 5 keys and
            // width 2, the last round has left 4 and mid and right both 5.
            const size_t nMid = std::min(nLeft + nWidth, nCount);
            const size_t nRight = std::min(nLeft + 2 * nWidth, nCount);
            std::merge(pSource + nLeft, pSource + nMid, pSource + nMid, pSource + nRight, pTarget + nLeft, less);
        }
        std::swap(pSource, pTarget);
    }
    // After an odd number of passes the result lies in the buffer: 5 keys take widths 1, 2 and 4,
    // three passes, and are copied back.
    if (pSource != pKeys)
        std::copy(pSource, pSource + nCount, pKeys);
    return inOrder();
}

// ---- archive ------------------------------------------------------------------------------------
CQVTPAppointment* CQVTPAppointment::ReadAppointment(CArchive& ar)
{
    return static_cast<CQVTPAppointment*>(QVTPReadOwnedObject(ar, RUNTIME_CLASS(CQVTPAppointment)));
}

// Both halves must go through the same fields in the same order and sizes, since the archive
// carries no field names. A load that throws may already have replaced members, so the object
// should not be used afterwards.
void CQVTPAppointment::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_dtStart << m_dtFinish << m_strDescription;
        ar << static_cast<int>(m_bAllDay) << static_cast<int>(m_clrBackground) << static_cast<int>(m_clrDuration)
           << static_cast<int>(m_clrText) << static_cast<int>(m_bRecurring);
        if (m_bRecurring)
        {
            ar << static_cast<DWORD>(m_dwRecurrenceId) << m_dtOccurrence << static_cast<int>(m_bOccurrence);
            // An occurrence stores only its exception flag; the series stores the recurrence
            // object itself.
            if (m_bOccurrence)
                ar << static_cast<int>(m_bException);
            else
                ar.WriteObject(m_pRecurrence);
        }
        ar << static_cast<DWORD>(m_nResourceId);
        ar.WriteCount(static_cast<DWORD_PTR>(m_lstImages.GetCount()));
        for (POSITION pos = m_lstImages.GetHeadPosition(); pos != NULL;)
            ar << m_lstImages.GetNext(pos);
        return;
    }

    DestroyEditor();
    // Has to run before Reset, which forgets the recurrence pointer without deleting the object.
    RemoveRecurrence();
    Reset();
    COleDateTime start, finish;
    int nAllDay = 0, nBackground = 0, nDuration = 0, nText = 0, nRecurring = 0;
    // The writer stores each flag as 0 or 1: any other value is damage, refused like a value
    // out of its range rather than taken as set.
    auto readFlag = [&ar](int& nFlag) {
        ar >> nFlag;
        if (nFlag != 0 && nFlag != 1)
            AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    };
    NoteOrderChange();
    ar >> start >> finish >> m_strDescription;
    readFlag(nAllDay);
    ar >> nBackground >> nDuration >> nText;
    readFlag(nRecurring);
    m_dtStart = start;
    m_dtFinish = finish;
    // Set after the dates so that the flag acts on them. The raw values stay in start and finish
    // for the check below: an all-day record holding 9:00 is moved to midnight, differs from what
    // was read and is refused at the end. That check comes before the recurrence is read, as a
    // rule may set the interval anew.
    SetAllDay(nAllDay != 0);
    // The writer stores an all-day appointment at its midnights: times the flag moves are damage.
    const bool bAllDayMoved = m_dtStart.m_dt != start.m_dt || m_dtFinish.m_dt != finish.m_dt;
    m_clrBackground = static_cast<COLORREF>(nBackground);
    m_clrDuration = static_cast<COLORREF>(nDuration);
    m_clrText = static_cast<COLORREF>(nText);
    if (nRecurring != 0)
    {
        DWORD dwId = 0;
        int nOccurrence = 0;
        ar >> dwId >> m_dtOccurrence;
        readFlag(nOccurrence);
        m_bRecurring = TRUE;
        m_dwRecurrenceId = dwId;
        if (nOccurrence != 0)
        {
            int nException = 0;
            readFlag(nException);
            m_bOccurrence = TRUE;
            m_bException = nException != 0;
        }
        else
        {
            SetRecurrence(static_cast<CQVTPRecurrence*>(QVTPReadOwnedObject(ar, RUNTIME_CLASS(CQVTPRecurrence))));
        }
    }
    // The resource id is written by every version, so it is always read.
    DWORD dwResource = 0;
    ar >> dwResource;
    m_nResourceId = dwResource;
    UpdateTimeTexts();
    const DWORD_PTR nImages = ar.ReadCount();
    // The count is read from the archive, so it is checked against the size of one index before
    // the loop relies on it.
    ar.CheckAvailable(nImages, sizeof(int));
    for (DWORD_PTR i = 0; i < nImages; i++)
    {
        int nIndex = 0;
        ar >> nIndex;
        if (nIndex < 0)
            AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
        m_lstImages.AddTail(nIndex);
    }
    // Damaged bytes, not an appointment: the whole object is refused.
    if (bAllDayMoved || !IsSoundInterval(m_dtStart, m_dtFinish) ||
        (m_bOccurrence && m_dtOccurrence.GetStatus() != COleDateTime::valid))
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    // A finish that rounding left under half a second before the start is the start: the
    // appointment never answers an interval that ends before it starts.
    if (m_dtFinish.m_dt < m_dtStart.m_dt)
    {
        // Written directly rather than through SetInterval, which could take so small a difference
        // for no change; the texts are therefore renewed by hand.
        m_dtFinish = m_dtStart;
        UpdateTimeTexts();
    }
}
