// Stored lists of owned objects: each object once per load.
#include "QVTPOwnedObjects.h"

#include <new>
#include <unordered_set>

// The objects taken by every list read from one archive, from the outermost list's start to
// its end. Objects a loader deletes while the scope lasts stay in it, so a later reference
// to one of them is refused too.
struct CQVTPOwnedObjectReader::Scope
{
    CArchive* pArchive;
    Scope* pOuter;
    std::unordered_set<const CObject*> taken;
};

namespace
{
thread_local CQVTPOwnedObjectReader::Scope* t_pScope = NULL;

void Take(std::unordered_set<const CObject*>& taken, const CObject* pObject)
{
    try
    {
        if (!taken.insert(pObject).second)
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
}
} // namespace

CQVTPOwnedObjectReader::CQVTPOwnedObjectReader(CArchive& ar, const CObject* pOwner)
    : m_ar(ar), m_pScope(t_pScope), m_bOwnsScope(FALSE)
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
        m_pScope->taken.insert(pOwner);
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
        Take(m_pScope->taken, pObject);
    return pObject;
}
