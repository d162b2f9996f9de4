/*
 * Hands out a numbered object along with a document's name, and reads the number back only while
 * that object lives.
 */
#include "mdi_documents.h"

namespace qvtp_test
{
IMPLEMENT_SERIAL(DocObject, CObject, 1)

std::set<const CObject*>& DocObject::Live()
{
    static std::set<const CObject*> live;
    return live;
}

int DocObject::ValueOf(CObject* pObj)
{
    // Looks up the address alone, since the cast below would read a deleted object's memory.
    if (!IsLive(pObj))
        return 0;
    DocObject* pDoc = DYNAMIC_DOWNCAST(DocObject, pObj);
    return pDoc != NULL ? pDoc->m_nValue : 0;
}

void DocObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nValue;
    else
        ar >> m_nValue;
}

LPCTSTR DocChild::GetDocumentName(CObject** ppObj)
{
    if (ppObj != NULL && m_nObject != 0)
    {
        // Made anew on each such call; the child keeps no pointer to it and never deletes it.
        DocObject* pDoc = new DocObject;
        pDoc->m_nValue = m_nObject;
        *ppObj = pDoc;
    }
    return m_strDoc.IsEmpty() ? NULL : (LPCTSTR)m_strDoc;
}
} // namespace qvtp_test
