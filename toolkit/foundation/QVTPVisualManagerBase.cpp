// The base theme's answers used by the foundation (the theme layer completes them).
#include "QVTPVisualManager.h"

#include "QVTPGlobalData.h"

IMPLEMENT_DYNCREATE(CQVTPVisualManager, CObject)

CQVTPVisualManager* CQVTPVisualManager::s_pInstance = NULL;

CQVTPVisualManager::CQVTPVisualManager()
    : ImageShadows(FALSE), EmbossDisabledImages(TRUE), ShadowImageFactor(1.0), IsAutoCreated(FALSE)
{
}

CQVTPVisualManager::~CQVTPVisualManager()
{
    if (s_pInstance == this)
        s_pInstance = NULL;
}

CQVTPVisualManager* CQVTPVisualManager::GetInstance()
{
    if (s_pInstance == NULL)
    {
        s_pInstance = new CQVTPVisualManager;
        s_pInstance->IsAutoCreated = TRUE;
    }
    return s_pInstance;
}

void CQVTPVisualManager::DestroyInstance(BOOL bOnlyIfAutoCreated)
{
    if (s_pInstance == NULL || (bOnlyIfAutoCreated && !s_pInstance->IsAutoCreated))
        return;
    delete s_pInstance; // the destructor clears the pointer
    s_pInstance = NULL;
}

COLORREF CQVTPVisualManager::GetImageShadowBaseColor() const
{
    return qvtpGlobalData.ColorBarFace;
}
