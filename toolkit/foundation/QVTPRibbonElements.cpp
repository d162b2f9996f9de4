// Run-time classes of the ribbon elements the themes test; the ribbon component adds the rest.
#include "QVTPRibbonElements.h"

// Supplies the MFC run-time class data that lets IsKindOf test a ribbon object's kind. The second
// name in a line must be the class's direct base, because IsKindOf climbs that chain: a
// CQVTPRibbonEdit also passes as a CQVTPRibbonButton, while a CQVTPRibbonTab or CQVTPRibbonSlider
// does not.
IMPLEMENT_DYNAMIC(CQVTPBaseRibbonElement, CObject)
IMPLEMENT_DYNAMIC(CQVTPRibbonButton, CQVTPBaseRibbonElement)
IMPLEMENT_DYNAMIC(CQVTPRibbonEdit, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonLaunchButton, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonCaptionButton, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonCategoryScroll, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonRecentFilesItem, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonMinimizeButton, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonPaletteIcon, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonTab, CQVTPBaseRibbonElement)
IMPLEMENT_DYNAMIC(CQVTPRibbonSlider, CQVTPBaseRibbonElement)
IMPLEMENT_DYNAMIC(CQVTPRibbonContextCaption, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonPaletteButton, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonPanel, CObject)
IMPLEMENT_DYNAMIC(CQVTPRibbonMainPanel, CQVTPRibbonPanel)
IMPLEMENT_DYNAMIC(CQVTPRibbonCategory, CObject)
