// The docking pane. Declared with what the foundation needs (it is a dockable pane, and
// the rebar band restore sets its remembered visibility); the panes component completes it.
#pragma once

#include "QVTPControlBar.h"

class CQVTPSlider;

class CQVTPDockingControlBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPDockingControlBar)
public:
    CQVTPDockingControlBar() {}

    BOOL IsDockablePane() const override { return TRUE; }
    // The slider the pane is docked in, or null (floating, auto-hidden or not docked yet).
    virtual CQVTPSlider* GetDefaultSlider() const { return NULL; }
    // An auto-hide pane slides out of its strip or back into it.
    virtual void Slide(BOOL /*bSlideOut*/, BOOL /*bAnimate*/) {}

    // The pane's share of its container in percent.
    int m_nLastPercent = 50;

    // Look options a new theme resets: the VS2005 pane look, and the auto-hide buttons' mode.
    static BOOL VS2005Look;
    static int AutoHideButtonsMode;
};
