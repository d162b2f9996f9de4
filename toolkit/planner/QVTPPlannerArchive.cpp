// Creation stamps of the planner's archived classes and the owning object read.
#include "QVTPPlannerArchive.h"

#include <afxarch.h>

namespace
{
// Makes sure that an object read from an archive was created by that read, comparing its stamp
// with the thread's counter beforehand. An older stamp means a repeated reference to an earlier
// object, which would otherwise get two owners.
thread_local ULONGLONG t_nLastStamp = 0;
} // namespace

ULONGLONG CQVTPArchiveStamp::Next()
{
    return ++t_nLastStamp;
}

ULONGLONG CQVTPArchiveStamp::Current()
{
    return t_nLastStamp;
}

CObject* QVTPReadOwnedObject(CArchive& ar, const CRuntimeClass* pClassRefRequested)
{
    const ULONGLONG nBefore = CQVTPArchiveStamp::Current();
    CObject* pObject = ar.ReadObject(pClassRefRequested);
    if (pObject == NULL)
        return NULL;
    const auto* pStamp = dynamic_cast<const CQVTPArchiveStamp*>(pObject);
    if (pStamp == NULL || pStamp->GetArchiveStamp() <= nBefore)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return pObject;
}
