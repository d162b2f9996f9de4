// The base theme's answers used by the foundation (the theme layer completes them).
#include "QVTPVisualManager.h"

#include "QVTPDockManager.h"
#include "QVTPGlobalData.h"
#include "QVTPTabbedControlBar.h"

// Holds the single current theme object and the class it is made from. GetInstance creates the
// object on first use, and SetDefaultManager records another class and deletes the current object,
// so the next GetInstance call builds the new theme.
IMPLEMENT_DYNCREATE(CQVTPVisualManager, CObject)

CQVTPVisualManager* CQVTPVisualManager::s_pInstance = NULL;
// NULL selects the base theme, CQVTPVisualManager itself.
CRuntimeClass* qvtpVisualManagerClass = NULL;

CQVTPVisualManager::CQVTPVisualManager()
    : ImageShadows(FALSE), EmbossDisabledImages(TRUE), ShadowImageFactor(1.0), ShadowColorActive((COLORREF)-1),
      ShadowColorInactive((COLORREF)-1), IsAutoCreated(FALSE)
{
}

CQVTPVisualManager::~CQVTPVisualManager()
{
    // Destroying a theme object that is not the current one must leave the pointer alone.
    if (s_pInstance == this)
        s_pInstance = NULL;
}

CQVTPVisualManager* CQVTPVisualManager::GetInstance()
{
    if (s_pInstance == NULL)
    {
        CObject* pTheme = qvtpVisualManagerClass != NULL ? qvtpVisualManagerClass->CreateObject() : NULL;
        // An object of an unrelated class is deleted, and the base theme is created in its place.
        if (pTheme != NULL && !pTheme->IsKindOf(RUNTIME_CLASS(CQVTPVisualManager)))
        {
            delete pTheme;
            pTheme = NULL;
        }
        s_pInstance = pTheme != NULL ? static_cast<CQVTPVisualManager*>(pTheme) : new CQVTPVisualManager;
        s_pInstance->IsAutoCreated = TRUE;
    }
    return s_pInstance;
}

// The broadcast to windows, toolbars and tooltips comes with the theme layer.
void CQVTPVisualManager::SetDefaultManager(CRuntimeClass* pThemeClass)
{
    if (pThemeClass != NULL && !pThemeClass->IsDerivedFrom(RUNTIME_CLASS(CQVTPVisualManager)))
        return;
    // The class is stored before the old object goes, so a GetInstance call from here on creates
    // the new theme.
    qvtpVisualManagerClass = pThemeClass;
    delete s_pInstance; // the destructor clears the pointer
    s_pInstance = NULL;
    qvtpGlobalData.ReloadSysColors();
    CQVTPDockManager::SetDockingMode(2, 0);
    CQVTPTabbedControlBar::ResetAllTabStyles();
}

void CQVTPVisualManager::DestroyInstance(BOOL bOnlyIfAutoCreated)
{
    // With bOnlyIfAutoCreated set, a theme whose IsAutoCreated is FALSE survives.
    if (s_pInstance == NULL || (bOnlyIfAutoCreated && !s_pInstance->IsAutoCreated))
        return;
    delete s_pInstance; // the destructor clears the pointer
    s_pInstance = NULL;
}

COLORREF CQVTPVisualManager::GetImageShadowBaseColor() const
{
    return qvtpGlobalData.ColorBarFace;
}
