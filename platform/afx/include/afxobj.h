// The object model: CObject, run-time class information, dynamic creation and the
// class registry used to find serializable classes by name.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXOBJ_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXOBJ_H

#include "afxbase.h"

class CArchive;
class CObject;

// Schema flag: the class accepts older schemas on load (asks CArchive::GetObjectSchema).
#define VERSIONABLE_SCHEMA (0x80000000)

// Run-time information of one class. Kept an aggregate so that every class's record is
// constant-initialised: it exists before any constructor runs in any file.
struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                       // 0xFFFF for classes that are not serializable
    CObject* (PASCAL* m_pfnCreateObject)(); // NULL unless the class supports dynamic creation
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;       // NULL when the class has no dynamic creation
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    CRuntimeClass* GetBaseClass() const { return const_cast<CRuntimeClass*>(m_pBaseClass); }

    // Registered classes by name (NULL when unknown).
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CRuntimeClass* PASCAL FromName(LPCWSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCWSTR lpszClassName);

    // Adds a class to the registry; IMPLEMENT_DYNAMIC and friends do it for you.
    static void PASCAL Register(const CRuntimeClass* pClass);
};

// Registers a class while the program starts. The registry itself is a function-local
// static, so registration works whatever order the files are initialised in.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(const CRuntimeClass* pNewClass) { CRuntimeClass::Register(pNewClass); }
};

#define RUNTIME_CLASS(class_name) \
    (const_cast<CRuntimeClass*>(&class_name::class##class_name))

class CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
#ifdef _DEBUG
    virtual void AssertValid() const {}
#endif

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;

private:
    // Objects of the class library are not copied implicitly.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Returns pObject when it is of pClass (or derived), NULL otherwise (NULL-safe).
CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))

// ---- Declaration macros (inside the class) ----------------------------------------
#define DECLARE_DYNAMIC(class_name)                 \
public:                                             \
    static const CRuntimeClass class##class_name;   \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name)  \
    friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb);

// ---- Implementation macros (in one .cpp file) -------------------------------------
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)          \
    const CRuntimeClass class_name::class##class_name = {                             \
        #class_name, sizeof(class class_name), (wSchema), (pfnNew),                   \
        RUNTIME_CLASS(base_class_name)};                                              \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));         \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                        \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }       \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Needs afxarch.h (CArchive::ReadObject) where it is used.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                            \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }                 \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb)                           \
    {                                                                                     \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));         \
        return ar;                                                                        \
    }

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXOBJ_H
