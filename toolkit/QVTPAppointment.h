// One planner entry: an interval with a description, colours, image indexes, an all-day flag,
// a resource id and its place in a recurring series; and the in-place editor of its text.
#ifndef VORNA_TOOLKIT_QVTPAPPOINTMENT_H
#define VORNA_TOOLKIT_QVTPAPPOINTMENT_H

#include <afxwin.h>
#include <afxcoll.h>
#include <afxdisp.h>

#include "QVTPAppointmentDrawStruct.h"
#include "QVTPPlannerArchive.h"

class CQVTPAppointmentEdit;
class CQVTPAppointmentPropertyList;
class CQVTPRecurrence;
class CQVTPPlannerView;

// Property ids of an appointment.
enum
{
    QVTP_APPT_PROP_START = 0,
    QVTP_APPT_PROP_FINISH = 1,
    QVTP_APPT_PROP_DESCRIPTION = 2,
    QVTP_APPT_PROP_BACKGROUND = 3,
    QVTP_APPT_PROP_DURATION = 4,
    QVTP_APPT_PROP_TEXT_COLOR = 5,
    QVTP_APPT_PROP_IMAGES = 6,
    QVTP_APPT_PROP_ALL_DAY = 7,
};

class CQVTPAppointment : public CObject, public CQVTPArchiveStamp
{
    DECLARE_SERIAL(CQVTPAppointment)
public:
    enum { NoColor = 0xFF000000 };
    // Hit codes.
    enum { HitNone = 0, HitInside, HitMove, HitTop, HitBottom, HitLeft, HitRight };

    CQVTPAppointment();
    ~CQVTPAppointment() override;
    CQVTPAppointment(const CQVTPAppointment&) = delete;
    CQVTPAppointment& operator=(const CQVTPAppointment&) = delete;

    // The appointment archive (also the clipboard's and drag-and-drop's form).
    void Serialize(CArchive& ar) override;
    virtual CString GetDescription() const { return m_strDescription; }
    virtual CString GetToolTipText() const;
    virtual BOOL IsEditable() const { return TRUE; }
    // Closes the editor; unless cancelled a changed text becomes the description. FALSE
    // when no editor is open.
    virtual BOOL EndEdit(BOOL bCancel);
    virtual void StoreProperties(CQVTPAppointmentPropertyList& props) const;
    virtual void LoadProperties(const CQVTPAppointmentPropertyList& props);
    // Opens the editor over the edit rectangle for a selected appointment.
    virtual BOOL BeginEdit(CWnd* pParent);
    virtual CQVTPAppointmentEdit* CreateEditor(CWnd* pParent);
    virtual void DestroyEditor();
    virtual CString GetAccessibleName() const { return _T("Appointment"); }
    virtual CString GetAccessibleDescription() const { return CString(); }

    void SetInterval(const COleDateTime& start, const COleDateTime& finish);
    const COleDateTime& GetStart() const { return m_dtStart; }
    const COleDateTime& GetFinish() const { return m_dtFinish; }
    void SetAllDay(BOOL bAllDay);
    BOOL IsAllDay() const { return m_bAllDay; }
    void SetDescription(const CString& strText);
    void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }
    BOOL IsSelected() const { return m_bSelected; }
    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetDurationColor(COLORREF clr) { m_clrDuration = clr; }
    COLORREF GetDurationColor() const { return m_clrDuration; }
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    COLORREF GetTextColor() const { return m_clrText; }
    CList<int, int>& GetImages() { return m_lstImages; }
    const CList<int, int>& GetImages() const { return m_lstImages; }
    void SetResourceId(UINT nId)
    {
        if (nId != m_nResourceId)
        {
            m_nResourceId = nId;
            NoteOrderChange();
        }
    }
    UINT GetResourceId() const { return m_nResourceId; }
    const CString& GetStartText() const { return m_strStartText; }
    const CString& GetFinishText() const { return m_strFinishText; }

    // At least one day long (within half a second); FALSE for an invalid difference.
    BOOL IsLongAppointment() const;
    // finish - start, one day more for an all-day appointment.
    COleDateTimeSpan GetDuration() const;
    void UpdateTimeTexts();
    void Reset();

    // Recurrence: a series owns its recurrence; an occurrence stands for one date of it.
    void SetRecurrence(CQVTPRecurrence* pRecurrence);
    void RemoveRecurrence();
    CQVTPRecurrence* GetRecurrence() const { return m_pRecurrence; }
    void SetRecurrenceId(DWORD_PTR dwId) { m_dwRecurrenceId = dwId; }
    DWORD_PTR GetRecurrenceId() const { return m_dwRecurrenceId; }
    BOOL IsRecurring() const { return m_bRecurring; }
    BOOL IsOccurrence() const { return m_bOccurrence; }
    BOOL IsException() const { return m_bException; }
    const COleDateTime& GetOccurrenceDate() const { return m_dtOccurrence; }
    void UpdateFromRecurrence();
    // A new occurrence of the series for the date (the caller owns it); NULL for no series,
    // an occurrence, or a series without an id.
    static CQVTPAppointment* CreateOccurrence(const CQVTPAppointment* pSeries, const COleDateTime& date);

    void SetEditRect(const CRect& rect) { m_rectEdit = rect; }
    const CRect& GetEditRect() const { return m_rectEdit; }

    // ---- screen and print pieces (the zero date means the appointment's own rectangle) ----
    void SetDrawRect(const CRect& rect, const COleDateTime& date);
    void SetPrintRect(const CRect& rect, const COleDateTime& date);
    CRect GetDrawRect(const COleDateTime& date) const;
    CRect GetEditRect(const COleDateTime& date) const;
    CRect GetTextRect(const COleDateTime& date) const;
    CRect GetPrintRect(const COleDateTime& date) const;
    BOOL IsVisible(const COleDateTime& date) const;
    BOOL IsPrintVisible(const COleDateTime& date) const;
    BOOL IsTruncated(const COleDateTime& date) const;
    void SetVisible(BOOL bVisible, const COleDateTime& date);
    void SetPrintVisible(BOOL bVisible, const COleDateTime& date);
    void ResetDrawRects();
    void ResetPrintRects();
    BOOL IsPointInside(const CPoint& point) const;
    BOOL IsPointInText(const CPoint& point) const;
    void SetEditRectFromPoint(const CPoint& point);
    CRect GetVisibleRect(BOOL bFirst) const;
    // 0 none, HitInside .. HitRight.
    int HitTest(const CPoint& point) const;
    // The piece of the date (or every visible piece for the zero date) through the view.
    void Draw(CDC* pDC, CQVTPPlannerView* pView, const COleDateTime& date);
    void OnDraw(CDC* pDC, CQVTPPlannerView* pView);
    const CQVTPAppointmentDSExMap& GetDrawPieces() const { return m_dsDraw; }
    CQVTPAppointmentDSExMap& GetDrawPieces() { return m_dsDraw; }
    const CQVTPAppointmentDSMap& GetPrintPieces() const { return m_dsPrint; }
    CQVTPAppointmentEdit* GetEditor() const { return m_pEditor; }
    // Tooltip rectangle: timed appointments lose 4 pixels at top and bottom (vertical
    // layout), all-day and long ones 4 at left and right.
    void AdjustToolTipRect(CRect& rect, BOOL bVertical) const;

    static int CompareAppointments(const CQVTPAppointment* pA, const CQVTPAppointment* pB);
    static void SortAppointments(CQVTPAppointment** ppAppointments, INT_PTR nCount);
    // What the ordering reads of an appointment, worked out once an appointment by a sort
    // rather than on each test, and kept side by side rather than in the objects themselves.
    // An index that keeps the keys of its appointments orders its answers by them without
    // opening every appointment.
    struct XOrderKey
    {
        const CQVTPAppointment* pApp;
        UINT nResourceId;
        bool bLong;
        bool bTextEmpty;
        bool bTextWhole;  // the text ends within its head
        long long nStartDay;
        COleDateTime start;
        COleDateTimeSpan duration;
        // The first characters of the description (up to its first null), packed so that
        // comparing the numbers compares the characters as wcscmp does.
        unsigned long long nTextHead[2];
    };
    static XOrderKey OrderKeyOf(const CQVTPAppointment* pApp);
    // Puts the keys in the order of SortAppointments; only keys alike in start and duration
    // and in the head of their descriptions open their appointments, for the whole texts.
    // TRUE when the keys end with no pair out of order (the dates' half-second tolerance can
    // leave a merged list that another sort would still move).
    static bool SortOrderKeys(XOrderKey* pKeys, size_t nCount);

    // Storages that keep order keys count the appointments they index: a change to what the
    // order reads of an indexed appointment (through the setters, the property list or the
    // archive) is counted here, and a storage whose keys are older than the count reads them
    // again before it answers.
    static unsigned long long GetIndexedOrderChanges() { return s_nIndexedOrderChanges; }
    void AttachIndex() { m_nIndexes++; }
    void DetachIndex()
    {
        if (m_nIndexes > 0)
            m_nIndexes--;
    }
    // The time through GetTimeFormatW: with bUseLocaleFormat clear, a picture built from the
    // user's locale (hour, separator, minutes, seconds, AM/PM designator by the flags).
    static void FormatTime(CString& strOut, const COleDateTime& date, DWORD dwFlags, BOOL bUseLocaleFormat);
    // One class-tagged appointment; NULL for the null tag; another class, or a reference to
    // an appointment read before, raises.
    static CQVTPAppointment* ReadAppointment(CArchive& ar);

protected:
    COleDateTime m_dtStart;
    COleDateTime m_dtFinish;
    CString m_strDescription;
    CList<int, int> m_lstImages;
    COLORREF m_clrBackground;
    COLORREF m_clrDuration;
    COLORREF m_clrText;
    BOOL m_bSelected;
    BOOL m_bAllDay;
    CRect m_rectDraw;
    CRect m_rectPrint;
    CRect m_rectEdit;
    CRect m_rectText;
    BOOL m_bVisible;
    BOOL m_bPrintVisible;
    BOOL m_bTextTruncated;
    CQVTPAppointmentEdit* m_pEditor;
    BOOL m_bRecurring;
    DWORD_PTR m_dwRecurrenceId;
    BOOL m_bOccurrence;
    COleDateTime m_dtOccurrence;
    BOOL m_bException;
    CQVTPRecurrence* m_pRecurrence;
    CObject* m_pPrinter;
    UINT m_nResourceId;
    CString m_strStartText;
    CString m_strFinishText;
    CQVTPAppointmentDSExMap m_dsDraw;
    CQVTPAppointmentDSMap m_dsPrint;

    // A derived class that writes the start, finish, all-day flag, resource id or description
    // itself calls this, so that storages indexing the appointment read its key again.
    void NoteOrderChange()
    {
        if (m_nIndexes > 0)
            s_nIndexedOrderChanges++;
    }

private:
    int m_nIndexes = 0;  // storages indexing this appointment
    static unsigned long long s_nIndexedOrderChanges;

    static int CompareKeys(const XOrderKey& a, const XOrderKey& b);

    static void StoreRect(CQVTPAppointmentDSMap& map, CRect& rectOwn, const CRect& rect, const COleDateTime& date,
                          const COleDateTime& start, const COleDateTime& finish, BOOL bAllDay);
};

// The in-place editor of an appointment's description: Tab and Enter keep the text, Escape
// discards it, losing the focus keeps it.
class CQVTPAppointmentEdit : public CEdit
{
public:
    explicit CQVTPAppointmentEdit(CQVTPAppointment* pAppointment) : m_pAppointment(pAppointment) {}
    CQVTPAppointment* GetAppointment() const { return m_pAppointment; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnKillFocus();
    DECLARE_MESSAGE_MAP()

    CQVTPAppointment* m_pAppointment;
};

#endif  // VORNA_TOOLKIT_QVTPAPPOINTMENT_H
