// The frames a toolkit user builds, for the scene's cases and screenshots: an MDI frame with
// menu bar, two toolbars (the second with an edit box and a combo box), a status bar, docking
// panes (two tabbed at the left, one docked at the bottom, one floating, one auto-hidden at
// the right) and two documents as MDI tabs, each document showing two views; or the same frame
// with a ribbon bar (quick access toolbar, application button, backstage) in place of the
// menu bar and toolbars.
#ifndef VORNA_TESTS_TOOLKIT_SCENE_SCENE_FRAMES_H
#define VORNA_TESTS_TOOLKIT_SCENE_SCENE_FRAMES_H

#include <afxwin.h>

#include <memory>
#include <vector>

#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPListBox.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPToolBar.h"
#include "QVTPWinApp.h"

namespace scene
{
// The scene's commands.
enum Command : UINT
{
    CmdNew = 0xE100,
    CmdOpen = 0xE101,
    CmdSave = 0xE103,
    CmdCopy = 0xE122,
    CmdPaste = 0xE125,
    CmdMeasure = 41001,
    CmdRecentFirst = 41002,
    CmdRecentSecond = 41003,
    CmdHoldTrend = 41004,
    CmdCalibrate = 41005,
    CmdStripNumber = 41006,
    CmdGauge = 41007,
    CmdOutputPane = 41008,
    CmdAbout = 41009,
    CmdZero = 41010,
    CmdCustomize = 41011, // the application's Customize command, when the case gives it one
};

enum class Look
{
    Dark,  // the station's VS2012 dark look
    Light, // the same look's light style
};
void ApplyLook(Look look);

class App : public CQVTPWinApp
{
public:
    App() : CQVTPWinApp(_T("VornaScene")) {}
};

class Scene;

// The station as an application: the scene's frame made at the start with its saved state
// loaded, an accelerator (Ctrl+M runs Measure), the class library's own loop (Run: the idle
// pass whenever the queue is empty, accelerators before dispatch) and the state saved when
// the user closes the frame.
class LoopApp : public App
{
public:
    LoopApp();
    ~LoopApp() override;
    BOOL InitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    void OnClosingMainFrame(CQVTPFrameImpl* pFrameImpl) override;

    std::unique_ptr<Scene> m_pScene;
    LONG m_nIdlePasses = 0;  // idle passes the loop ran
    BOOL m_bStateLoaded = FALSE;
    BOOL m_bStateSaved = FALSE;

private:
    HACCEL m_hAccel = NULL;
};

// A view of a document: the trend view handles Copy, the table view does not.
class SceneView : public CView
{
    DECLARE_DYNAMIC(SceneView)
public:
    SceneView(LPCTSTR lpszName, COLORREF clrBack, BOOL bHandlesCopy)
        : m_strName(lpszName), m_clrBack(clrBack), m_bHandlesCopy(bHandlesCopy) {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnDraw(CDC* pDC) override;
    CString m_strName;
    COLORREF m_clrBack;
    BOOL m_bHandlesCopy;
    int m_nCopies = 0;
};

// A document window with its two views side by side.
class DocChild : public CQVTPMDIChildWnd
{
public:
    BOOL CreateIn(CMDIFrameWnd* pFrame, LPCTSTR lpszTitle);
    void RecalcLayout(BOOL bNotify = TRUE) override;
    SceneView* m_pTrend = NULL;
    SceneView* m_pTable = NULL;
};

class Scene;

// The frame records the commands it ran and answers the ribbon's command states: Hold Trend
// checked, Calibrate disabled.
class SceneFrame : public CQVTPMDIFrameWnd
{
public:
    std::vector<UINT> m_ran;
    Scene* m_pScene = NULL; // told when the window goes (a user may close it)
    void SetAccelerators(HACCEL hAccel) { m_hAccelTable = hAccel; }

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;
};

// A pane whose content is one list box, the toolkit's, painted by the look as the pane is.
class ListPane : public CQVTPDockingControlBar
{
public:
    BOOL CreateIn(CWnd* pFrame, LPCTSTR lpszCaption, UINT nID, const CSize& size, std::initializer_list<LPCTSTR> items);
    CQVTPListBox m_list;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A status bar of one text pane across the bottom of the frame.
class StatusBar : public CQVTPControlBar
{
public:
    BOOL CreateIn(CWnd* pFrame);
    CSize CalcBarSize(CSize sizeLimit, BOOL bStretch, BOOL bHorz) override;
    CString m_strText = _T("Ready");

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Everything of one scene; Build makes it, the destructor takes it down in order.
class Scene
{
public:
    enum class Kind
    {
        Menus,  // menu bar and toolbars
        Ribbon, // ribbon bar
    };
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // A visible frame at the given screen rectangle, the first document active.
    BOOL Build(Kind kind, const CRect& rectFrame = CRect(0, 0, 1000, 720));

    // The ribbon's quick access commands (Save, Calibrate, Hold Trend); set before Build.
    BOOL m_bQuickAccess = TRUE;
    SceneFrame* m_pFrame = NULL; // deletes itself with its window
    std::vector<std::unique_ptr<CQVTPDockBar>> m_dockBars;
    std::unique_ptr<CQVTPToolBar> m_pStandard, m_pStrip;
    std::unique_ptr<StatusBar> m_pStatus;
    std::unique_ptr<ListPane> m_pStation, m_pProperties, m_pOutput, m_pAlarms, m_pToolbox;
    std::unique_ptr<CQVTPRibbonBar> m_pRibbon;
    std::unique_ptr<CQVTPRibbonMainButton> m_pMainButton;
    std::unique_ptr<CQVTPRibbonCategory> m_pBackstage;
    DocChild* m_docs[2] = {NULL, NULL}; // delete themselves with their windows

    // The toolbar button of the command, or null.
    CQVTPToolbarButton* ToolbarButton(UINT nID) const;
    // The ribbon element of the command in the active category, or null.
    CQVTPBaseRibbonElement* RibbonElement(UINT nID) const;

private:
    void BuildMenus();
    void BuildRibbon();
    void BuildPanes();
    void BuildDocuments();
};
} // namespace scene

#endif  // VORNA_TESTS_TOOLKIT_SCENE_SCENE_FRAMES_H
