// The shell manager and the layer's visual managers: kept for the start-up, doing nothing.
#include <afxcontrolbars.h>

#include <atomic>

IMPLEMENT_DYNAMIC(CShellManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManagerWindows, CMFCVisualManager)

namespace
{
std::atomic<CRuntimeClass*> g_pDefaultManager{NULL};
}

void AFXAPI CMFCVisualManager::SetDefaultManager(CRuntimeClass* pRTI) { g_pDefaultManager = pRTI; }
CRuntimeClass* AFXAPI CMFCVisualManager::GetDefaultManager() { return g_pDefaultManager; }
