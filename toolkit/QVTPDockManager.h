// The docking layout engine of one frame window. Declared here with what the foundation's
// docking utilities need (the frame served and its smart docking markers); the frames and
// docking component completes it.
#pragma once

#include <afx.h>

class CFrameWnd;
class CQVTPSmartDockingManager;

class CQVTPDockManager : public CObject
{
public:
    CQVTPDockManager();
    ~CQVTPDockManager() override;

    // Every toolkit frame attaches itself to its dock manager.
    BOOL SetFrame(CFrameWnd* pFrame);
    CFrameWnd* GetFrame() const { return m_pFrame; }

    // Null until smart docking has been used with this frame.
    CQVTPSmartDockingManager* GetSmartDockingManager() const { return m_pSDManager; }

    CFrameWnd* m_pFrame;
    // Owned: deleted with the dock manager.
    CQVTPSmartDockingManager* m_pSDManager;

private:
    CQVTPDockManager(const CQVTPDockManager&) = delete;
    CQVTPDockManager& operator=(const CQVTPDockManager&) = delete;
};
