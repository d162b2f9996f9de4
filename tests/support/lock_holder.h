// A second thread that takes a lock, keeps it for a while and lets go: a test starts it,
// waits until the lock is taken, then checks that the code under test waited for it.
#ifndef VORNA_TESTS_SUPPORT_LOCK_HOLDER_H
#define VORNA_TESTS_SUPPORT_LOCK_HOLDER_H

#include <afxmt.h>

class CLockHolder
{
public:
    CLockHolder(CCriticalSection& lock, DWORD holdMs = 300) : m_lock(lock), m_holdMs(holdMs)
    {
        m_hTaken = ::CreateEvent(NULL, TRUE, FALSE, NULL);
        m_hThread = ::CreateThread(NULL, 0, Run, this, 0, NULL);
    }
    ~CLockHolder()
    {
        if (m_hThread != NULL)
        {
            ::WaitForSingleObject(m_hThread, 5000);
            ::CloseHandle(m_hThread);
        }
        ::CloseHandle(m_hTaken);
    }
    CLockHolder(const CLockHolder&) = delete;
    CLockHolder& operator=(const CLockHolder&) = delete;

    // TRUE once the thread holds the lock.
    BOOL WaitUntilTaken() const
    {
        return m_hThread != NULL && ::WaitForSingleObject(m_hTaken, 5000) == WAIT_OBJECT_0;
    }
    // Whether the thread has let go again.
    BOOL Released() const { return ::InterlockedCompareExchange(&m_released, 0, 0) != 0; }

private:
    static DWORD WINAPI Run(LPVOID p)
    {
        CLockHolder* h = (CLockHolder*)p;
        h->m_lock.Lock();
        ::SetEvent(h->m_hTaken);
        ::Sleep(h->m_holdMs);
        ::InterlockedExchange(&h->m_released, 1);
        h->m_lock.Unlock();
        return 0;
    }

    CCriticalSection& m_lock;
    DWORD m_holdMs;
    HANDLE m_hTaken = NULL;
    HANDLE m_hThread = NULL;
    mutable volatile LONG m_released = 0;
};

#endif  // VORNA_TESTS_SUPPORT_LOCK_HOLDER_H
