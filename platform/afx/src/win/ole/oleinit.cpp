// OLE per thread: initialised at the layer's first need, undone when the thread ends.
#include <afxole.h>

#include "../winstate.h"

namespace
{
void EndOle()
{
    // Data this thread left on the clipboard is rendered now; the clipboard would lose
    // it with the thread's OLE otherwise.
    ::OleFlushClipboard();
    ::OleUninitialize();
}

// The thread's state is a fiber-local slot: non-NULL while the layer's OLE is on. Its
// callback is the last resort for threads the layer did not start (AfxWinMain and the
// layer's thread procedure end OLE explicitly before). It runs while the thread's
// windows still exist, unlike a thread_local destructor, which comes after the system
// libraries' own thread clean-up and so too late to flush.
void WINAPI OnThreadEnd(PVOID pValue)
{
    if (pValue != NULL)
        EndOle();
}

DWORD OleSlot()
{
    static const DWORD s_dwSlot = ::FlsAlloc(&OnThreadEnd);
    return s_dwSlot;
}
}

BOOL AFXAPI AfxOleInit()
{
    if (AfxOleThreadInitialized())
        return TRUE;
    if (OleSlot() == FLS_OUT_OF_INDEXES)
        return FALSE;
    // S_FALSE (someone initialised it already) still needs its own uninitialise.
    HRESULT hr = ::OleInitialize(NULL);
    if (FAILED(hr))
        return FALSE;
    ::FlsSetValue(OleSlot(), reinterpret_cast<PVOID>(1));
    return TRUE;
}

BOOL AFXAPI AfxOleThreadInitialized()
{
    return OleSlot() != FLS_OUT_OF_INDEXES && ::FlsGetValue(OleSlot()) != NULL;
}

void AFXAPI AfxOleTermThread()
{
    if (!AfxOleThreadInitialized())
        return;
    ::FlsSetValue(OleSlot(), NULL);
    EndOle();
}
