// Gantt chart data: a task item, the link record, and the storage base with its archive, its
// bulk removal and its change notifications (QVTM_NM_GANTT_STORAGECHANGED to the owner window).
// The concrete storage and the chart control live with the chart.
#ifndef VORNA_TOOLKIT_QVTPGANTTITEM_H
#define VORNA_TOOLKIT_QVTPGANTTITEM_H

#include <afxwin.h>
#include <afxcoll.h>
#include <afxdisp.h>

#include "QVTPPlannerArchive.h"

class CQVTPGanttItemStorageBase;

class CQVTPGanttItem : public CObject, public CQVTPArchiveStamp
{
    DECLARE_SERIAL(CQVTPGanttItem)
public:
    enum { NoColor = 0xFF000000 };

    // Starts now and lasts one day.
    CQVTPGanttItem();

    void Serialize(CArchive& ar) override;
    // Tells the storage (when there is one) that the item changed.
    virtual void Update();

    // The meaning of the chart's values belongs to the chart control; the data keeps their
    // types, defaults and archive order.
    CQVTPGanttItemStorageBase* m_pStorage = NULL;
    int m_nInteger1 = 1;
    int m_nInteger2 = 1;
    int m_nInteger3 = 0;
    int m_nInteger4 = 0;
    int m_nInteger5 = 0;
    CString m_strText1;
    CString m_strText2;
    COleDateTime m_dtStart;
    COleDateTime m_dtFinish;
    double m_dValue = 0.0;
    COLORREF m_clrColor1 = NoColor;
    COLORREF m_clrColor2 = NoColor;
    int m_nInteger6 = 0;
    int m_nInteger7 = 0;
    int m_nUserData = 0;
};

// A link between two items; owned by the concrete storage.
struct CQVTPGanttConnection
{
    CQVTPGanttItem* m_pSource = NULL;
    CQVTPGanttItem* m_pTarget = NULL;
    int m_nLinkType = 0;
};

// The record sent by address with QVTM_NM_GANTT_STORAGECHANGED.
struct QVTP_GANTT_STORAGE_UPDATE_INFO
{
    enum { ItemsRemoving = 2, ItemsRemoved = 3, ItemsChanged = 4 };
    int nAction;
    int nFirst;
    int nLast;
    CQVTPGanttItem* pItem;  // 32-bit on the 32-bit station build
    int nExtra;
    int nReserved;
};

class CQVTPGanttItemStorageBase : public CObject
{
    DECLARE_SERIAL(CQVTPGanttItemStorageBase)
public:
    CQVTPGanttItemStorageBase() = default;

    void Serialize(CArchive& ar) override;
    virtual POSITION GetHeadPosition() const { return NULL; }
    virtual CQVTPGanttItem* GetNext(POSITION&) const { return NULL; }
    virtual int IndexOf(const CQVTPGanttItem*) const { return -1; }
    virtual CQVTPGanttItem* GetItem(int) const { return NULL; }
    virtual int GetCount() const { return 0; }
    virtual void GetConnections(CArray<CQVTPGanttConnection*, CQVTPGanttConnection*>& arConnections) const
    {
        arConnections.RemoveAll();
    }
    // Removes the item's links; answers how many went.
    virtual int RemoveItemConnections(CQVTPGanttItem*) { return 0; }
    virtual CQVTPGanttConnection* AddConnection(CQVTPGanttItem*, CQVTPGanttItem*, int) { return NULL; }
    virtual CQVTPGanttItem* FindItemByData(int nData) const;
    virtual void NotifyItemChanged(CQVTPGanttItem* pItem, int nExtra);
    virtual void NotifyAllChanged(int nExtra);
    virtual void AddItem(CQVTPGanttItem*) {}
    virtual void DetachItem(CQVTPGanttItem*) {}
    virtual void DetachAt(int) {}

    // Removes and deletes the items first..last, with their links.
    void RemoveItems(int nFirst, int nLast);
    void RemoveAll();
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() const { return m_pOwner; }

protected:
    void NotifyRange(int nAction, int nFirst, int nLast, int nExtra);
    void NotifyItem(int nAction, CQVTPGanttItem* pItem, int nIndex, int nExtra);

    CWnd* m_pOwner = NULL;
};

#endif  // VORNA_TOOLKIT_QVTPGANTTITEM_H
