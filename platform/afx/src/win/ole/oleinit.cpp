// OLE per thread: initialised at the layer's first need, undone when the thread ends.
#include <afxole.h>

#include "../winstate.h"

namespace
{
// The thread's record. Its destructor is the last resort for threads the layer did not
// start (AfxWinMain and the layer's thread procedure end OLE explicitly before).
struct AFX_OLE_THREAD_STATE
{
    bool bInitialized = false;
    ~AFX_OLE_THREAD_STATE() { AfxOleTermThread(); }
};

thread_local AFX_OLE_THREAD_STATE t_oleState;
}

BOOL AFXAPI AfxOleInit()
{
    if (t_oleState.bInitialized)
        return TRUE;
    // S_FALSE (someone initialised it already) still needs its own uninitialise.
    HRESULT hr = ::OleInitialize(NULL);
    if (FAILED(hr))
        return FALSE;
    t_oleState.bInitialized = true;
    return TRUE;
}

BOOL AFXAPI AfxOleThreadInitialized() { return t_oleState.bInitialized; }

void AFXAPI AfxOleTermThread()
{
    if (!t_oleState.bInitialized)
        return;
    t_oleState.bInitialized = false;
    // Data this thread left on the clipboard is rendered now; the clipboard would lose
    // it with the thread's OLE otherwise.
    ::OleFlushClipboard();
    ::OleUninitialize();
}
