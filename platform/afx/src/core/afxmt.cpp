// Synchronisation objects.
#include "afxmt.h"

// Puts Win32 mutexes, events, semaphores and critical sections behind CSyncObject. The classes
// built on a kernel handle create it in their constructor, and the base waits on it and closes it.
// CCriticalSection keeps its own section instead and leaves the handle null. CSingleLock works
// through a CSyncObject pointer and records whether it holds the object, so a second Lock after a
// successful one does not reach the object again.
IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)
IMPLEMENT_DYNAMIC(CMutex, CSyncObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)
IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)

CSyncObject::CSyncObject(LPCTSTR) : m_hObject(NULL) {}

CSyncObject::~CSyncObject()
{
    if (m_hObject != NULL)
        ::CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD dwTimeout)
{
    DWORD dwResult = ::WaitForSingleObject(m_hObject, dwTimeout);
    // An abandoned mutex is still acquired: its previous owner died holding it.
    return dwResult == WAIT_OBJECT_0 || dwResult == WAIT_ABANDONED;
}

CCriticalSection::CCriticalSection() : CSyncObject(NULL) { ::InitializeCriticalSection(&m_sect); }

CCriticalSection::~CCriticalSection() { ::DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock(DWORD dwTimeout)
{
    // Zero means try once; other values block until the section is free, as it has no timed wait.
    if (dwTimeout == 0)
        return ::TryEnterCriticalSection(&m_sect);
    ::EnterCriticalSection(&m_sect);
    return TRUE;
}

namespace
{
// A throw here leaves m_hObject null, so the base destructor has nothing to close.
HANDLE CheckCreated(HANDLE h)
{
    if (h == NULL)
        AfxThrowResourceException();
    return h;
}
}

CMutex::CMutex(BOOL bInitiallyOwn, LPCTSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(lpszName)
{
    m_hObject = CheckCreated(::CreateMutexW(lpsaAttribute, bInitiallyOwn, lpszName));
}

BOOL CMutex::Unlock() { return ::ReleaseMutex(m_hObject); }

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCTSTR lpszName,
               LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(lpszName)
{
    // CreateEventW takes the manual-reset flag before the initial state, the reverse of this
    // constructor's order.
    m_hObject = CheckCreated(::CreateEventW(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName));
}

CSemaphore::CSemaphore(LONG lInitialCount, LONG lMaxCount, LPCTSTR pstrName,
                       LPSECURITY_ATTRIBUTES lpsaAttributes)
    : CSyncObject(pstrName)
{
    m_hObject = CheckCreated(::CreateSemaphoreW(lpsaAttributes, lInitialCount, lMaxCount, pstrName));
}

BOOL CSemaphore::Unlock(LONG lCount, LPLONG lprevCount)
{
    // Fails without changing the count if the maximum would be passed: at 2 of 3, releasing 2
    // returns FALSE.
    return ::ReleaseSemaphore(m_hObject, lCount, lprevCount);
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_bAcquired(FALSE)
{
    if (m_pObject == NULL)
        AfxThrowInvalidArgException();
    if (bInitialLock)
        Lock();
}

BOOL CSingleLock::Lock(DWORD dwTimeOut)
{
    if (!m_bAcquired)
        m_bAcquired = m_pObject->Lock(dwTimeOut);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    // A failed release keeps m_bAcquired set; with nothing held, the call returns TRUE.
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount)
{
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
    return !m_bAcquired;
}
