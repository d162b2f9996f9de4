// One process-wide table per handle kind (windows, device contexts, GDI objects,
// menus): handle -> permanent object, and handle -> temporary wrapper.
//
// Permanent entries belong to objects that own or attached the handle; they leave the
// table before the object goes away. Temporary wrappers are made on demand by
// FromHandle and live until their handle has been found invalid by two sweeps in a row,
// so a wrapper handed to any thread stays a valid object while its handle lives.
#ifndef VORNA_PLATFORM_AFX_SRC_WIN_HANDLEMAP_H
#define VORNA_PLATFORM_AFX_SRC_WIN_HANDLEMAP_H

#include <windows.h>

#include <atomic>
#include <unordered_map>

template <typename THandle, typename TObject> class CHandleMap
{
public:
    typedef TObject* (*PFN_NEW)(THandle h);          // makes a temporary wrapper
    typedef void (*PFN_DELETE)(TObject* p);          // detaches and deletes one
    typedef bool (*PFN_VALID)(THandle h);            // is the handle still alive

    CHandleMap(PFN_NEW pfnNew, PFN_DELETE pfnDelete, PFN_VALID pfnValid)
        : m_pfnNew(pfnNew), m_pfnDelete(pfnDelete), m_pfnValid(pfnValid) {}

    TObject* FromHandle(THandle h)
    {
        if (h == NULL)
            return NULL;
        {
            Shared lock(m_lock);
            auto it = m_permanent.find(h);
            if (it != m_permanent.end())
                return it->second;
            auto t = m_temporary.find(h);
            if (t != m_temporary.end())
            {
                // Readers share the lock, so this flag is written by several at once.
                t->second.bSuspect.store(false, std::memory_order_relaxed);
                return t->second.pObject;
            }
        }
        Exclusive lock(m_lock);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end())
            return it->second;
        Temp& temp = m_temporary[h];
        temp.bSuspect.store(false, std::memory_order_relaxed);
        if (temp.pObject == NULL)
            temp.pObject = m_pfnNew(h);
        return temp.pObject;
    }

    TObject* LookupPermanent(THandle h)
    {
        if (h == NULL)
            return NULL;
        Shared lock(m_lock);
        auto it = m_permanent.find(h);
        return it != m_permanent.end() ? it->second : NULL;
    }

    TObject* LookupTemporary(THandle h)
    {
        Shared lock(m_lock);
        auto it = m_temporary.find(h);
        return it != m_temporary.end() ? it->second.pObject : NULL;
    }

    // FALSE when another object holds the handle already.
    bool SetPermanent(THandle h, TObject* p, bool bReplace = true)
    {
        Exclusive lock(m_lock);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second != p && !bReplace)
            return false;
        m_permanent[h] = p;
        return true;
    }

    // Removes the entry only when it still belongs to p (handles can be shared).
    void RemovePermanent(THandle h, TObject* p)
    {
        Exclusive lock(m_lock);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p)
            m_permanent.erase(it);
    }

    void Sweep()
    {
        Exclusive lock(m_lock);
        for (auto it = m_temporary.begin(); it != m_temporary.end();)
        {
            if (m_pfnValid(it->first))
            {
                it->second.bSuspect.store(false, std::memory_order_relaxed);
                ++it;
            }
            else if (!it->second.bSuspect.load(std::memory_order_relaxed))
            {
                it->second.bSuspect.store(true, std::memory_order_relaxed);
                ++it;
            }
            else
            {
                m_pfnDelete(it->second.pObject);
                it = m_temporary.erase(it);
            }
        }
    }

    size_t TemporaryCount()
    {
        Shared lock(m_lock);
        return m_temporary.size();
    }

private:
    struct Temp
    {
        TObject* pObject = NULL;
        std::atomic<bool> bSuspect{false}; // found dead by the last sweep
    };
    struct Shared
    {
        explicit Shared(SRWLOCK& l) : m(l) { AcquireSRWLockShared(&m); }
        ~Shared() { ReleaseSRWLockShared(&m); }
        SRWLOCK& m;
    };
    struct Exclusive
    {
        explicit Exclusive(SRWLOCK& l) : m(l) { AcquireSRWLockExclusive(&m); }
        ~Exclusive() { ReleaseSRWLockExclusive(&m); }
        SRWLOCK& m;
    };

    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<THandle, TObject*> m_permanent;
    std::unordered_map<THandle, Temp> m_temporary;
    PFN_NEW m_pfnNew;
    PFN_DELETE m_pfnDelete;
    PFN_VALID m_pfnValid;
};

class CWnd;
class CDC;
class CGdiObject;
class CMenu;

// The four tables; each is created on first use (safe during static initialisation).
CHandleMap<HWND, CWnd>& AfxWndMap();
CHandleMap<HDC, CDC>& AfxDCMap();
CHandleMap<HGDIOBJ, CGdiObject>& AfxGdiMap();
CHandleMap<HMENU, CMenu>& AfxMenuMap();

#endif  // VORNA_PLATFORM_AFX_SRC_WIN_HANDLEMAP_H
