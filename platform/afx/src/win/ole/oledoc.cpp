// Document and item shells: a list of items, never an active one.
#include <afxole.h>

IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleServerDoc, COleDocument)
IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)

COleDocument::~COleDocument()
{
    // Items left behind belong to the document.
    while (!m_docItemList.IsEmpty())
    {
        // The item is taken off the list and its back pointer cleared before the delete; otherwise
        // ~CDocItem would call RemoveItem on a document that is being destroyed.
        CDocItem* pItem = static_cast<CDocItem*>(m_docItemList.RemoveHead());
        pItem->m_pDocument = NULL;
        delete pItem;
    }
}

void COleDocument::AddItem(CDocItem* pItem)
{
    // An item already in this document is left where it is, so it cannot be listed twice.
    if (pItem == NULL || pItem->m_pDocument == this)
        return;
    // An item is in one document at a time: adding it here takes it out of its former one.
    if (pItem->m_pDocument != NULL)
        pItem->m_pDocument->RemoveItem(pItem);
    m_docItemList.AddTail(pItem);
    pItem->m_pDocument = this;
}

void COleDocument::RemoveItem(CDocItem* pItem)
{
    // An item of another document is ignored, which keeps its back pointer intact.
    if (pItem == NULL || pItem->m_pDocument != this)
        return;
    if (POSITION pos = m_docItemList.Find(pItem))
        m_docItemList.RemoveAt(pos);
    pItem->m_pDocument = NULL;
}

POSITION COleDocument::GetStartPosition() const { return m_docItemList.GetHeadPosition(); }

CDocItem* COleDocument::GetNextItem(POSITION& pos) const
{
    return static_cast<CDocItem*>(m_docItemList.GetNext(pos));
}

COleClientItem* COleDocument::GetNextClientItem(POSITION& pos) const
{
    // Passes over items that are not COleClientItem. pos has moved beyond the item returned, and
    // is NULL after the last.
    while (pos != NULL)
    {
        if (COleClientItem* pItem = DYNAMIC_DOWNCAST(COleClientItem, GetNextItem(pos)))
            return pItem;
    }
    return NULL;
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd*) { return NULL; }

CDocItem::~CDocItem()
{
    if (m_pDocument != NULL)
        m_pDocument->RemoveItem(this);
}

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
{
    if (pContainerDoc != NULL)
        pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem() = default;
