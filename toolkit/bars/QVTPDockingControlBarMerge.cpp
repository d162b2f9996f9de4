// A docking pane taking in the panes of another container tree (a multi-pane floating frame
// dropped beside it).
#include "QVTPDockingControlBar.h"

#include "QVTPBarContainerManager.h"
#include "QVTPSlider.h"

BOOL CQVTPDockingControlBar::AttachContainerPanes(CQVTPBarContainerManager& manager, DWORD dwAlignment)
{
    CQVTPSlider* pSlider = GetDefaultSlider();
    if (pSlider == NULL || pSlider->GetSafeHwnd() == NULL || pSlider->GetContainerManager() == NULL)
        return FALSE;
    CObList lstBars, lstSliders;
    manager.CollectVisible(lstBars, lstSliders);
    // The panes join the frame's list right after this pane, in the slider's tree.
    CQVTPBaseControlBar* pAfter = this;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(lstBars.GetNext(pos));
        InsertControlBar(pBar, pAfter, TRUE);
        pAfter = pBar;
        if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar))
            pPane->m_hDefaultSlider = pSlider->GetSafeHwnd();
        pBar->SetAlignment(GetCurrentAlignment());
    }
    return pSlider->GetContainerManager()->AddContainerManager(this, dwAlignment, manager, TRUE);
}
