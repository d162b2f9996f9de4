// The splitter between docked panes. Only its run-time class is needed so far; the panes
// component completes it.
#pragma once

#include "QVTPBaseControlBar.h"

class CQVTPSlider : public CQVTPBaseControlBar
{
    DECLARE_DYNAMIC(CQVTPSlider)
public:
    CQVTPSlider() {}
    // The first pane of the slider's container: an auto-hide slider stands for its pane.
    virtual CQVTPBaseControlBar* GetFirstBar() const { return NULL; }
    // Positions the slider (and, with the panes component, its container) in a screen
    // rectangle; the base moves its own window.
    virtual HDWP LayoutInRect(const CRect& rectScreen, HDWP hdwp)
    {
        CRect rect = rectScreen;
        if (GetParent() != NULL)
            GetParent()->ScreenToClient(rect);
        return SetWindowPosDeferred(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
    }
    // An emptied container hides the slider; the panes component decides.
    virtual void CheckEmptyContainer() {}
};
