// Gantt items and the storage base: archives, bulk removal and change notifications.
#include "QVTPGanttItem.h"

#include "QVTPRegisteredMessages.h"

#include <afxarch.h>

#include <memory>
#include <vector>

// Holds the Gantt items' data and the storage logic that works over any list offering index and
// position access. Changes to the list go to the owner window as synchronous messages, and an item
// reports its own changes through the storage it points to. Removal announces itself before and
// after, and frees items last, so that handlers can still read them. An archive holds the items
// first and then the links as pairs of item indexes, so loading has to restore the items before
// the links.
IMPLEMENT_SERIAL(CQVTPGanttItem, CObject, 1)
IMPLEMENT_SERIAL(CQVTPGanttItemStorageBase, CObject, 1)

CQVTPGanttItem::CQVTPGanttItem()
    : m_dtStart(COleDateTime::GetCurrentTime()), m_dtFinish(m_dtStart + COleDateTimeSpan(1.0))
{
}

void CQVTPGanttItem::Update()
{
    // An item that is in no storage has nobody to tell and changes silently.
    if (m_pStorage != NULL)
        m_pStorage->NotifyItemChanged(this, 0);
}

// The order and types of the fields are the archive format: both branches must name them in the
// same sequence, or each later field is read from the wrong bytes.
void CQVTPGanttItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_strText1 << m_dtStart << m_dtFinish << m_dValue << m_nInteger6 << m_nInteger1 << m_nInteger2
           << m_nInteger4 << m_strText2 << static_cast<int>(m_clrColor1) << static_cast<int>(m_clrColor2)
           << m_nInteger5 << m_nInteger7 << m_nUserData;
        return;
    }
    // The colours were written as ints, so they are read back at that width and then cast.
    int nColor1 = 0, nColor2 = 0;
    ar >> m_strText1 >> m_dtStart >> m_dtFinish >> m_dValue >> m_nInteger6 >> m_nInteger1 >> m_nInteger2 >> m_nInteger4 >>
        m_strText2 >> nColor1 >> nColor2 >> m_nInteger5 >> m_nInteger7 >> m_nUserData;
    m_clrColor1 = static_cast<COLORREF>(nColor1);
    m_clrColor2 = static_cast<COLORREF>(nColor2);
}

// ---- storage base -------------------------------------------------------------------------------
void CQVTPGanttItemStorageBase::NotifyRange(int nAction, int nFirst, int nLast, int nExtra)
{
    if (m_pOwner == NULL || m_pOwner->GetSafeHwnd() == NULL)
        return;
    // SendMessage returns after the handler is done, so the structure can live on the stack; a
    // handler must not keep its address.
    QVTP_GANTT_STORAGE_UPDATE_INFO info = {nAction, nFirst, nLast, NULL, nExtra, 0};
    m_pOwner->SendMessage(QVTM_NM_GANTT_STORAGECHANGED, 0, reinterpret_cast<LPARAM>(&info));
}

void CQVTPGanttItemStorageBase::NotifyItem(int nAction, CQVTPGanttItem* pItem, int nIndex, int nExtra)
{
    if (m_pOwner == NULL || m_pOwner->GetSafeHwnd() == NULL)
        return;
    QVTP_GANTT_STORAGE_UPDATE_INFO info = {nAction, nIndex, nIndex, pItem, nExtra, 0};
    m_pOwner->SendMessage(QVTM_NM_GANTT_STORAGECHANGED, 0, reinterpret_cast<LPARAM>(&info));
}

void CQVTPGanttItemStorageBase::NotifyItemChanged(CQVTPGanttItem* pItem, int nExtra)
{
    NotifyItem(QVTP_GANTT_STORAGE_UPDATE_INFO::ItemsChanged, pItem, IndexOf(pItem), nExtra);
}

void CQVTPGanttItemStorageBase::NotifyAllChanged(int nExtra)
{
    const int n = GetCount();
    // An empty storage sends nothing, as its range would be 0 to -1.
    if (n > 0)
        NotifyRange(QVTP_GANTT_STORAGE_UPDATE_INFO::ItemsChanged, 0, n - 1, nExtra);
}

// Returns the first match in list order when several items share the value.
CQVTPGanttItem* CQVTPGanttItemStorageBase::FindItemByData(int nData) const
{
    POSITION pos = GetHeadPosition();
    while (pos != NULL)
    {
        CQVTPGanttItem* pItem = GetNext(pos);
        if (pItem != NULL && pItem->m_nUserData == nData)
            return pItem;
    }
    return NULL;
}

void CQVTPGanttItemStorageBase::RemoveAll()
{
    const int n = GetCount();
    if (n > 0)
        RemoveItems(0, n - 1);
}

// Removes the items from nFirst to nLast, both included, and frees them. A single item is named in
// its notices, while a range is announced by its indexes with no item pointer.
void CQVTPGanttItemStorageBase::RemoveItems(int nFirst, int nLast)
{
    int nLinksRemoved = 0;
    if (nFirst == nLast)
    {
        CQVTPGanttItem* pItem = GetItem(nFirst);
        if (pItem == NULL)
            return;
        NotifyItem(QVTP_GANTT_STORAGE_UPDATE_INFO::ItemsRemoving, pItem, nFirst, 0);
        nLinksRemoved = RemoveItemConnections(pItem);
        DetachItem(pItem);
        NotifyItem(QVTP_GANTT_STORAGE_UPDATE_INFO::ItemsRemoved, pItem, nFirst, 0);
        delete pItem;
    }
    else
    {
        NotifyRange(QVTP_GANTT_STORAGE_UPDATE_INFO::ItemsRemoving, nFirst, nLast, 0);
        // Collected here so that they are freed after the ItemsRemoved notice has been handled.
        std::vector<CQVTPGanttItem*> removed;
        // Runs downwards so that taking an item out does not shift those still to come: for 2 to 4
        // it visits 4, 3 and 2.
        for (int i = nLast; i >= nFirst; i--)
        {
            CQVTPGanttItem* pItem = GetItem(i);
            if (pItem == NULL)
                continue;
            removed.push_back(pItem);
            nLinksRemoved += RemoveItemConnections(pItem);
            DetachAt(i);
        }
        NotifyRange(QVTP_GANTT_STORAGE_UPDATE_INFO::ItemsRemoved, nFirst, nLast, 0);
        for (CQVTPGanttItem* pItem : removed)
            delete pItem;
    }
    // Lost links can change how the remaining items look, so those are reported as changed.
    if (nLinksRemoved > 0)
        NotifyAllChanged(0);
}

void CQVTPGanttItemStorageBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        const int n = GetCount();
        ar << n;
        int nWritten = 0;
        POSITION pos = GetHeadPosition();
        for (; nWritten < n && pos != NULL; nWritten++)
            ar.WriteObject(GetNext(pos));
        CArray<CQVTPGanttConnection*, CQVTPGanttConnection*> arLinks;
        GetConnections(arLinks);
        ar << static_cast<int>(arLinks.GetSize());
        for (INT_PTR i = 0; i < arLinks.GetSize(); i++)
        {
            const CQVTPGanttConnection* pLink = arLinks[i];
            // The trailing 0 is the fourth value of the record, which loading reads and ignores.
            ar << IndexOf(pLink->m_pSource) << IndexOf(pLink->m_pTarget) << pLink->m_nLinkType << 0;
        }
        return;
    }

    // Loading replaces the present contents instead of adding to them.
    RemoveAll();
    int nItems = 0;
    ar >> nItems;
    // Every entry is at least a two-byte object tag.
    ar.CheckAvailable(static_cast<DWORD>(nItems), sizeof(WORD));
    for (int i = 0; i < nItems; i++)
    {
        std::unique_ptr<CObject> pRead(QVTPReadOwnedObject(ar, RUNTIME_CLASS(CQVTPGanttItem)));
        if (pRead == NULL)
            continue;
        auto* pItem = static_cast<CQVTPGanttItem*>(pRead.release());
        // Set before AddItem, so the item already knows its storage when it joins.
        pItem->m_pStorage = this;
        AddItem(pItem);
    }
    // Counted again after the read, because null entries were skipped; this real count limits the
    // link indexes.
    const int n = GetCount();
    int nLinks = 0;
    ar >> nLinks;
    // A link takes four ints, so 3 links call for 48 bytes.
    ar.CheckAvailable(static_cast<DWORD>(nLinks), 4 * sizeof(int));
    for (int i = 0; i < nLinks; i++)
    {
        int nSource = 0, nTarget = 0, nType = 0, nReserved = 0;
        ar >> nSource >> nTarget >> nType >> nReserved;
        // Drops links that point outside the list or back to their own item: with 3 items, 0 to 3
        // and 1 to 1 are both ignored.
        if (nSource >= 0 && nSource < n && nTarget >= 0 && nTarget < n && nSource != nTarget)
            AddConnection(GetItem(nSource), GetItem(nTarget), nType);
    }
    NotifyAllChanged(-1);
}
