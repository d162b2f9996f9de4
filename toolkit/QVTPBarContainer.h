// One node of the tree of docked panes behind a default slider. Declared with its
// reference count, which recent dock places hold; the panes component completes it.
#pragma once

#include <afx.h>

class CQVTPBaseControlBar;

class CQVTPBarContainer : public CObject
{
public:
    CQVTPBarContainer() {}
    ~CQVTPBarContainer() override {}

    void AddRef() { ++m_dwRefCount; }
    // One reference less, unless the container is being torn down already; at zero the
    // tree drops its empty containers.
    void Release()
    {
        if (m_bDisposing || m_dwRefCount == 0)
            return;
        if (--m_dwRefCount == 0)
            OnLastRelease();
    }
    DWORD GetRefCount() const { return m_dwRefCount; }
    CQVTPBaseControlBar* GetLeftBar() const { return m_pBarLeft; }

    CQVTPBaseControlBar* m_pBarLeft = NULL;
    BOOL m_bDisposing = FALSE;

protected:
    virtual void OnLastRelease() {}
    DWORD m_dwRefCount = 0;
};
