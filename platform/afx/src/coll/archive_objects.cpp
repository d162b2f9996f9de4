// CArchive: class records and object references.
//
// Tags (one WORD each unless escaped):
//   0x0000           the null object
//   0xFFFF           a new class: WORD schema, WORD name length, the ASCII name
//   0x8000 | index   a class seen before
//   index            an object seen before
//   0x7FFF           escape: a DWORD follows, the index (| 0x80000000 for a class)
// Classes and objects are numbered together from 1, in the order they first appear.
#include "afxarch.h"

#include <cstring>
#include <new>

namespace
{
const WORD wNullTag = 0;
const WORD wNewClassTag = 0xFFFF;
const WORD wClassTag = 0x8000;
const WORD wBigObjectTag = 0x7FFF;
const DWORD dwBigClassTag = 0x80000000;
const DWORD nMaxMapCount = 0x7FFFFFFE;
const WORD nMaxClassNameLength = 63;  // longer names are not class names
const WORD wNotSerializable = 0xFFFF;
}  // namespace

DWORD CArchive::NextMapIndex()
{
    if (m_nMapCount > nMaxMapCount)
        Fail(CArchiveException::genericException);
    return m_nMapCount++;
}

void CArchive::WriteIndexTag(DWORD nIndex, DWORD dwClassFlag)
{
    if (nIndex < wBigObjectTag)
        *this << static_cast<WORD>((dwClassFlag ? wClassTag : 0) | nIndex);
    else
    {
        *this << wBigObjectTag;
        *this << static_cast<DWORD>(dwClassFlag | nIndex);
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (pClassRef == NULL)
        AfxThrowInvalidArgException();
    if (pClassRef->m_wSchema == wNotSerializable)
        AfxThrowNotSupportedException();

    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end())
    {
        WriteIndexTag(it->second, dwBigClassTag);
        return;
    }
    size_t nLength = strlen(pClassRef->m_lpszClassName);
    if (nLength > nMaxClassNameLength)
        AfxThrowNotSupportedException();
    *this << wNewClassTag;
    *this << static_cast<WORD>(pClassRef->m_wSchema);  // without the versionable flag
    *this << static_cast<WORD>(nLength);
    Write(pClassRef->m_lpszClassName, static_cast<UINT>(nLength));
    m_storeMap[pClassRef] = NextMapIndex();
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == NULL)
    {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end())
    {
        WriteIndexTag(it->second, 0);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Numbered before its contents, so that it can refer to itself.
    m_storeMap[pOb] = NextMapIndex();
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadNewClass(UINT* pnSchema)
{
    WORD wSchema, nLength;
    *this >> wSchema >> nLength;
    if (nLength > nMaxClassNameLength)
        Fail(CArchiveException::badClass);
    char szName[nMaxClassNameLength + 1];
    EnsureRead(szName, nLength);
    szName[nLength] = 0;
    if (strlen(szName) != nLength)
        Fail(CArchiveException::badClass);

    CRuntimeClass* pClassRef = CRuntimeClass::FromName(szName);
    if (pClassRef == NULL || pClassRef->m_wSchema == wNotSerializable)
        Fail(CArchiveException::badClass);
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != wSchema &&
        !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
        Fail(CArchiveException::badSchema);
    *pnSchema = wSchema;
    return pClassRef;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema,
                                   DWORD* pObTag)
{
    CheckLoading();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag)
    {
        pClassRef = ReadNewClass(&nSchema);
        if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
            Fail(CArchiveException::badClass);
        m_loadArray.push_back(LoadEntry{pClassRef, NULL, nSchema, true});
        NextMapIndex();
    }
    else if (!(obTag & dwBigClassTag))
    {
        // An object reference (or the null tag): the caller resolves it.
        if (pObTag == NULL)
            Fail(CArchiveException::badIndex);
        *pObTag = obTag;
        return NULL;
    }
    else
    {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        if (nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].bClass)
            Fail(CArchiveException::badIndex);
        pClassRef = m_loadArray[nClassIndex].pClass;
        nSchema = m_loadArray[nClassIndex].nSchema;
        if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
            Fail(CArchiveException::badClass);
    }
    // Without pSchema the schema waits for GetObjectSchema, so that a class read on its
    // own (ReadClass, SerializeClass) and the object's Serialize called after it still
    // see the stored version.
    if (pSchema != NULL)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != NULL)
        *pObTag = 0;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == NULL)
    {
        if (obTag == wNullTag)
            return NULL;
        // An object whose load failed was deleted: a reference to it is as bad as an
        // unknown index.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].bClass ||
            m_loadArray[obTag].pObject == NULL)
            Fail(CArchiveException::badIndex);
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            Fail(CArchiveException::badClass);
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowMemoryException();
    const size_t nEntry = m_loadArray.size();
    const UINT nSchemaSave = m_nObjectSchema;
    try
    {
        m_loadArray.push_back(LoadEntry{pClassRef, pOb, nSchema, false});
        NextMapIndex();
        m_nObjectSchema = nSchema;
        pOb->Serialize(*this);
    }
    catch (...)
    {
        // Nobody outside holds the half-read object yet: do not leak it. The objects read
        // inside it may die with it, so references to any of them are refused from now on.
        for (size_t i = nEntry; i < m_loadArray.size(); ++i)
        {
            if (!m_loadArray[i].bClass)
                m_loadArray[i].pObject = NULL;
        }
        m_nObjectSchema = nSchemaSave;
        delete pOb;
        try
        {
            throw;
        }
        catch (const std::bad_alloc&)
        {
            AfxThrowMemoryException();  // the archive's own tables could not grow
        }
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}
