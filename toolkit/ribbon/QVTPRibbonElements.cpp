// Run-time classes of the ribbon pieces whose behaviour comes with later components.
#include "QVTPRibbonElements.h"

// Registers run-time class information for several ribbon element classes, so that IsKindOf and
// DYNAMIC_DOWNCAST recognise them, and lets a context caption take its colour from its category.
IMPLEMENT_DYNAMIC(CQVTPBaseRibbonElement, CQVTPBaseAccessibleObject)
IMPLEMENT_DYNAMIC(CQVTPRibbonEdit, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonCaptionButton, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonRecentFilesItem, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonMinimizeButton, CQVTPRibbonButton)
IMPLEMENT_DYNAMIC(CQVTPRibbonSlider, CQVTPBaseRibbonElement)
IMPLEMENT_DYNAMIC(CQVTPRibbonContextCaption, CQVTPRibbonButton)

int CQVTPRibbonContextCaption::GetColorIndex() const
{
    // Zero is the answer while no category is attached.
    return m_pParentCategory != NULL ? m_pParentCategory->GetTabColor() : 0;
}
