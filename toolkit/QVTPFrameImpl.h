// What every toolkit frame window shares: menu bar, user-defined and torn-off toolbars,
// ribbon, input mode and its share of the saved UI state. Declared with what the
// workspace and the application object call; the frames and docking component completes it.
#pragma once

#include <afxframe.h>

#include "QVTPFullScreenImpl.h"

class CQVTPDockManager;
class CQVTPRibbonBar;
struct CQVTPToolbarOptions;

class CQVTPFrameImpl
{
public:
    explicit CQVTPFrameImpl(CFrameWnd* pFrame);
    virtual ~CQVTPFrameImpl();

    BOOL CreateDefaultMenuBar();
    // The ribbon's input mode; the workspace stores it as "InputMode".
    void SetInputMode(int nMode);
    int GetInputMode() const { return m_nInputMode; }

    void InitUserToolbars(LPCTSTR lpszSection, UINT uiFirstId, UINT uiLastId);
    void ApplyToolbarOptions(const CQVTPToolbarOptions& options);

    // The frame's share of the whole-UI state, in the order the workspace calls them.
    BOOL LoadUserToolbars();
    BOOL SaveUserToolbars(BOOL bOnlyThisFrame);
    BOOL LoadTearOffBars();
    BOOL SaveTearOffBars(BOOL bOnlyThisFrame);
    void LoadDockState(LPCTSTR lpszSection);
    void SaveDockState(LPCTSTR lpszSection);
    void ApplyDockState();
    // Writes the frame's placement through the workspace (a minimised frame as normal).
    void StoreWindowPlacement();

    // Every toolkit frame window of the process (the theme switch tells each of them).
    static CObList& GetFrameList();

    UINT m_uiUserToolbarFirst;
    UINT m_uiUserToolbarLast;
    CFrameWnd* m_pFrame;
    CQVTPDockManager* m_pDockManager;
    UINT m_nIDDefaultResource;
    BOOL m_bLoadDockState;
    CQVTPRibbonBar* m_pRibbonBar;
    int m_nInputMode;
    CQVTPFullScreenImpl m_FullScreenMgr;

private:
    CQVTPFrameImpl(const CQVTPFrameImpl&) = delete;
    CQVTPFrameImpl& operator=(const CQVTPFrameImpl&) = delete;
};
