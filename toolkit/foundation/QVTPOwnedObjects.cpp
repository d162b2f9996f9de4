// Stored lists of owned objects: each object once per load.
#include "QVTPOwnedObjects.h"

#include <new>
#include <unordered_set>

// The objects taken by every list read from one archive, from the outermost list's start to
// its end, and the owners whose lists are being read. Objects a loader deletes while the
// scope lasts stay in it, so a later reference to one of them is refused too.
struct CQVTPOwnedObjectReader::Scope
{
    CArchive* pArchive;
    Scope* pOuter;
    std::unordered_set<const CObject*> taken;
    std::unordered_set<const CObject*> reading;
};

namespace
{
thread_local CQVTPOwnedObjectReader::Scope* t_pScope = NULL;

void Take(CQVTPOwnedObjectReader::Scope& scope, const CObject* pObject)
{
    if (scope.reading.count(pObject) != 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    try
    {
        if (!scope.taken.insert(pObject).second)
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
}
} // namespace

CQVTPOwnedObjectReader::CQVTPOwnedObjectReader(CArchive& ar, const CObject* pOwner)
    : m_ar(ar), m_pScope(t_pScope), m_bOwnsScope(FALSE), m_pOwner(NULL)
{
    if (m_pScope == NULL || m_pScope->pArchive != &ar)
    {
        m_pScope = new Scope{&ar, t_pScope, {}};
        t_pScope = m_pScope;
        m_bOwnsScope = TRUE;
    }
    if (pOwner == NULL)
        return;
    try
    {
        // The owner is taken by the list that holds it, once its own list is read.
        if (m_pScope->reading.insert(pOwner).second)
            m_pOwner = pOwner;
    }
    catch (const std::bad_alloc&)
    {
        PopScope();
        AfxThrowMemoryException();
    }
}

CQVTPOwnedObjectReader::~CQVTPOwnedObjectReader()
{
    PopScope();
}

void CQVTPOwnedObjectReader::PopScope()
{
    if (m_pOwner != NULL)
    {
        m_pScope->reading.erase(m_pOwner);
        m_pOwner = NULL;
    }
    if (!m_bOwnsScope)
        return;
    t_pScope = m_pScope->pOuter;
    delete m_pScope;
    m_bOwnsScope = FALSE;
}

CObject* CQVTPOwnedObjectReader::Read(const CRuntimeClass* pClassRequested)
{
    CObject* pObject = m_ar.ReadObject(pClassRequested);
    if (pObject != NULL)
        Take(*m_pScope, pObject);
    return pObject;
}
