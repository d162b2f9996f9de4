// The pieces an appointment is drawn in: one rectangle per day, neighbours of equal height
// merged into one bar, with marks for the piece that holds the beginning and the end.
#ifndef VORNA_TOOLKIT_QVTPAPPOINTMENTDRAWSTRUCT_H
#define VORNA_TOOLKIT_QVTPAPPOINTMENTDRAWSTRUCT_H

#include <afxwin.h>
#include <afxdisp.h>
#include <afxcoll.h>

class CQVTPAppointmentDrawStruct
{
public:
    // Border bits: the piece holds the beginning (1), the end (2).
    enum { BorderStart = 1, BorderFinish = 2, BorderBoth = 3 };

    CQVTPAppointmentDrawStruct() { Reset(); }
    virtual ~CQVTPAppointmentDrawStruct() {}
    virtual void Reset()
    {
        m_rect.SetRectEmpty();
        m_nBorder = 0;
        m_bVisible = FALSE;
    }

    CRect m_rect;
    int m_nBorder;
    BOOL m_bVisible;
};

class CQVTPAppointmentDrawStructEx : public CQVTPAppointmentDrawStruct
{
public:
    CQVTPAppointmentDrawStructEx() { Reset(); }
    void Reset() override
    {
        CQVTPAppointmentDrawStruct::Reset();
        m_bTruncated = FALSE;
        m_rectEdit.SetRectEmpty();
        m_rectText.SetRectEmpty();
    }

    BOOL m_bTruncated;
    CRect m_rectEdit;
    CRect m_rectText;
};

// Pieces by date range; the map owns its draw structures.
class CQVTPAppointmentDSMap
{
public:
    struct XDateInterval
    {
        COleDateTime m_dtStart;
        COleDateTime m_dtFinish;
        CQVTPAppointmentDrawStruct* m_pDS;
    };

    CQVTPAppointmentDSMap() : m_bConcatenate(TRUE) {}
    virtual ~CQVTPAppointmentDSMap() { RemoveAll(); }
    CQVTPAppointmentDSMap(const CQVTPAppointmentDSMap&) = delete;
    CQVTPAppointmentDSMap& operator=(const CQVTPAppointmentDSMap&) = delete;

    virtual void Add(const COleDateTime& date, const CRect& rect);
    CQVTPAppointmentDrawStruct* Lookup(const COleDateTime& date) const;
    void RemoveAll();
    CRect GetVisibleRect(BOOL bFirst) const;

    INT_PTR GetCount() const { return m_arIntervals.GetSize(); }
    BOOL IsEmpty() const { return m_arIntervals.GetSize() == 0; }
    const XDateInterval& GetAt(INT_PTR i) const { return m_arIntervals[i]; }
    void SetConcatenate(BOOL bConcatenate) { m_bConcatenate = bConcatenate; }
    BOOL IsConcatenate() const { return m_bConcatenate; }

protected:
    virtual CQVTPAppointmentDrawStruct* CreateDrawStruct() const { return new CQVTPAppointmentDrawStruct; }

    CArray<XDateInterval, const XDateInterval&> m_arIntervals;
    BOOL m_bConcatenate;
};

// The screen pieces, with text and editor rectangles.
class CQVTPAppointmentDSExMap : public CQVTPAppointmentDSMap
{
public:
    CQVTPAppointmentDrawStructEx* HitTest(const CPoint& point) const;
    BOOL IsPointInside(const CPoint& point) const { return HitTest(point) != NULL; }
    BOOL IsPointInText(const CPoint& point) const;
    CQVTPAppointmentDrawStructEx* LookupEx(const COleDateTime& date) const
    {
        return static_cast<CQVTPAppointmentDrawStructEx*>(Lookup(date));
    }
    CQVTPAppointmentDrawStructEx* GetEx(INT_PTR i) const
    {
        return static_cast<CQVTPAppointmentDrawStructEx*>(m_arIntervals[i].m_pDS);
    }

protected:
    CQVTPAppointmentDrawStruct* CreateDrawStruct() const override { return new CQVTPAppointmentDrawStructEx; }
};

#endif  // VORNA_TOOLKIT_QVTPAPPOINTMENTDRAWSTRUCT_H
