// CObject, CRuntimeClass and the class registry.
#include "afxobj.h"
#include "afxstr.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace
{
// Built on first use, so classes may register from any file's static initialisation.
struct ClassRegistry
{
    // Register and FromName both hold this while they touch classes.
    std::mutex lock;
    // The pointers are not owned, so a registered descriptor must outlive later lookups.
    std::vector<const CRuntimeClass*> classes;
};

ClassRegistry& Registry()
{
    static ClassRegistry registry;
    return registry;
}
}

// Schema 0xFFFF marks a class as not serialisable, and the null base ends the walk in
// IsDerivedFrom.
const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, NULL, NULL};
static const AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject));

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    return pObject != NULL && pObject->IsKindOf(pClass) ? pObject : NULL;
}

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == NULL)
        return NULL;
    return (*m_pfnCreateObject)();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Starts at the class itself, so a class counts as derived from itself. Descriptors are
    // compared by address, and a null pBaseClass gives FALSE because the loop stops before
    // comparing it.
    for (const CRuntimeClass* p = this; p != NULL; p = p->m_pBaseClass)
    {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

void PASCAL CRuntimeClass::Register(const CRuntimeClass* pClass)
{
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // Registering the same descriptor twice keeps one entry. A different descriptor with the same
    // name is still added, and FromName then returns the earlier one.
    for (const CRuntimeClass* p : registry.classes)
    {
        if (p == pClass)
            return;
    }
    registry.classes.push_back(pClass);
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (const CRuntimeClass* p : registry.classes)
    {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return const_cast<CRuntimeClass*>(p);
    }
    return NULL;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    // AfxWideToNarrow would turn null into an empty name, so null is answered first.
    if (lpszClassName == NULL)
        return NULL;
    // Class names are plain identifiers; UTF-8 keeps any others distinct and exact.
    return FromName(AfxWideToNarrow(lpszClassName, -1, CP_UTF8).GetString());
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    // FromName has released the registry lock by the time the factory runs, so a constructor may
    // itself register or look up classes. An unknown name and a class without a factory both give
    // NULL.
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : NULL;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : NULL;
}
