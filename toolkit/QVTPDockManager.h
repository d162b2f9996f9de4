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

    // The docking layout under the section, one key per frame settings id.
    BOOL LoadState(LPCTSTR lpszProfileName, UINT uiID);
    BOOL SaveState(LPCTSTR lpszProfileName, UINT uiID);
    // Applies the layout read by LoadState to the frame's bars.
    void ApplyLoadedState();
    // Frame-changed repositioning of every docked bar and mini frame after a theme change.
    void AdjustBarFrames();

    // Mode 128 is stored as 129.
    static void SetDockingMode(int nMode, int nSmartDockingTheme = 0);
    static int GetDockingMode() { return s_nDockingMode; }
    static int GetSmartDockingTheme() { return s_nSmartDockingTheme; }
    // While set, no dock manager recalculates its layout (set around a state load).
    static BOOL LayoutSuspended;
    // Set by a new theme: the smart docking markers are rebuilt on their next use.
    static BOOL RebuildMarkersOnNextUse;

    // Null until smart docking has been used with this frame.
    CQVTPSmartDockingManager* GetSmartDockingManager() const { return m_pSDManager; }

    CFrameWnd* m_pFrame;
    // Owned: deleted with the dock manager.
    CQVTPSmartDockingManager* m_pSDManager;

private:
    static int s_nDockingMode;
    static int s_nSmartDockingTheme;

    CQVTPDockManager(const CQVTPDockManager&) = delete;
    CQVTPDockManager& operator=(const CQVTPDockManager&) = delete;
};
