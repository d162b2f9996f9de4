// The base theme's answers used by the foundation (the theme layer completes them).
#include "QVTPVisualManager.h"

#include "QVTPGlobalData.h"

IMPLEMENT_DYNCREATE(CQVTPVisualManager, CObject)

CQVTPVisualManager* CQVTPVisualManager::s_pInstance = NULL;

CQVTPVisualManager::CQVTPVisualManager() : ImageShadows(FALSE), EmbossDisabledImages(TRUE), ShadowImageFactor(1.0),
      ShadowColorActive((COLORREF)-1), ShadowColorInactive((COLORREF)-1)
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
        s_pInstance = new CQVTPVisualManager;
    return s_pInstance;
}

COLORREF CQVTPVisualManager::GetImageShadowBaseColor() const
{
    return qvtpGlobalData.ColorBarFace;
}
