/*
 * Builds a complete MDI application window for tests and takes it down again: a frame with either
 * a menu bar and two toolbars or a ribbon, then a status bar, five list panes and two documents
 * with two views each. The frame comes first because the other windows are created under it, and
 * the documents come after it is shown. Commands travel through the frame's OnCmdMsg, which notes
 * in m_ran those that ran. Scene and frame point at each other, and the frame clears the scene's
 * pointers when it dies. LoopApp puts such a scene into an application object that loads and saves
 * its state.
 */
#include "scene_frames.h"

#include <algorithm>

#include "QVTPAutoHideToolBar.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuBar.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRibbonBackstagePageRecent.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPVisualManagerVS2012.h"
#include "qvtp_test_frame.h"

namespace scene
{
namespace
{
// The ribbon art the toolkit's resources carry (magenta is transparent).
enum { SmallStrip = 17371, LargeStrip = 17372, AppClassic = 17373, AppNewLook = 17374 };

// The class has no background brush, so Windows erases nothing and the painting code must fill the
// whole client area itself. CS_DBLCLKS lets the windows receive double clicks. The name comes back
// in a buffer MFC reuses, hence the copy into a CString.
CString PlainClass() { return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), NULL); }

// A ribbon category that loads its own image strips: the base gets 0 for both image resources, and
// the constructor fills the small and large lists. BuildRibbon later cuts the quick access icons
// out of the small list.
class SceneCategory : public CQVTPRibbonCategory
{
public:
    SceneCategory(CQVTPRibbonBar* pBar, LPCTSTR lpszName) : CQVTPRibbonCategory(pBar, lpszName, 0, 0)
    {
        for (CQVTPToolBarImages* p : {&m_SmallImages, &m_LargeImages})
            p->SetTransparentColor(RGB(255, 0, 255));
        m_SmallImages.Load(SmallStrip, ::GetModuleHandle(NULL));
        m_LargeImages.Load(LargeStrip, ::GetModuleHandle(NULL));
    }
    CQVTPRibbonPanel* Panel(LPCTSTR lpszName, std::initializer_list<CQVTPBaseRibbonElement*> elements)
    {
        CQVTPRibbonPanel* pPanel = AddPanel(new CQVTPRibbonPanel(lpszName));
        for (CQVTPBaseRibbonElement* p : elements)
            pPanel->AddElement(p);
        return pPanel;
    }
};

// Builds the menu from the inside out: each popup is hung into its parent with MF_POPUP, where the
// ID argument carries the popup's handle. The returned root therefore holds all the others, and
// destroying it destroys them too.
HMENU MakeMenu()
{
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenu(hFile, MF_STRING, CmdNew, _T("&New\tCtrl+N"));
    ::AppendMenu(hFile, MF_STRING, CmdOpen, _T("&Open..."));
    ::AppendMenu(hFile, MF_STRING, CmdSave, _T("&Save"));
    ::AppendMenu(hFile, MF_SEPARATOR, 0, NULL);
    // Filled on its own and then appended to the File menu, so it lands below the separator.
    HMENU hRecent = ::CreatePopupMenu();
    ::AppendMenu(hRecent, MF_STRING, CmdRecentFirst, _T("Strip 4711"));
    ::AppendMenu(hRecent, MF_STRING, CmdRecentSecond, _T("Strip 4712"));
    ::AppendMenu(hFile, MF_POPUP, reinterpret_cast<UINT_PTR>(hRecent), _T("Recent &Strips"));
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenu(hEdit, MF_STRING, CmdCopy, _T("&Copy\tCtrl+C"));
    ::AppendMenu(hEdit, MF_STRING, CmdPaste, _T("&Paste\tCtrl+V"));
    ::AppendMenu(hEdit, MF_STRING, CmdMeasure, _T("&Measure"));
    HMENU hView = ::CreatePopupMenu();
    ::AppendMenu(hView, MF_STRING, CmdOutputPane, _T("&Output"));
    ::AppendMenu(hView, MF_STRING, CmdCustomize, _T("&Customize..."));
    HMENU hWindow = ::CreatePopupMenu();
    ::AppendMenu(hWindow, MF_STRING, 0xE130, _T("&Cascade"));
    HMENU hHelp = ::CreatePopupMenu();
    ::AppendMenu(hHelp, MF_STRING, CmdAbout, _T("&About VORNA"));
    HMENU hMenu = ::CreateMenu();
    ::AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), _T("&File"));
    ::AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), _T("&Edit"));
    ::AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), _T("&View"));
    ::AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindow), _T("&Window"));
    ::AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hHelp), _T("&Help"));
    return hMenu;
}

// Commands the frame itself runs.
BOOL IsFrameCommand(UINT nID)
{
    // CmdCopy is not in the list: it belongs to a SceneView that handles it. With no such view in
    // the route the frame does not claim it, and the command counts as unhandled.
    switch (nID)
    {
    case CmdNew: case CmdOpen: case CmdSave: case CmdPaste: case CmdMeasure: case CmdRecentFirst:
    case CmdRecentSecond: case CmdHoldTrend: case CmdCalibrate: case CmdStripNumber: case CmdGauge:
    case CmdOutputPane: case CmdAbout: case CmdZero:
        return TRUE;
    default:
        return FALSE;
    }
}
} // namespace

void ApplyLook(Look look)
{
    // The style is set before the manager is selected and fetched, so the manager comes up in the
    // wanted look. The glyphs follow last, when that manager is in place.
    CQVTPVisualManagerVS2012::SetStyle(look == Look::Dark ? 1 : 0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CQVTPVisualManager::GetInstance();
    CQVTPMenuGlyphs::Initialize();
}

// ---- views and documents ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(SceneView, CView)

BOOL SceneView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // MFC asks in two ways. With pHandlerInfo it only wants to know who would handle the command,
    // so the view names itself and counts nothing; without it the command really runs and is
    // counted. Update requests have another code and go on to the base class.
    if (m_bHandlesCopy && nID == CmdCopy && nCode == CN_COMMAND)
    {
        if (pHandlerInfo != NULL)
            pHandlerInfo->pTarget = this;
        else
            m_nCopies++;
        return TRUE;
    }
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Paints the same picture each time, since the trace depends on x alone. At x = 8 the offset is
// 296 % 23 - 11 = 9, at x = 12 it is 444 % 23 - 11 = -4, so the dots stay within 11 pixels of the
// middle line. The fill covers the whole client area because the window class has no brush.
void SceneView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, m_clrBack);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOld = pDC->SelectObject(&qvtpGlobalData.FontRegular);
    pDC->TextOut(8, 8, m_strName);
    // A thickness trace, so the view looks like what the station shows.
    for (int x = 8; x < rect.right - 8; x += 4)
        pDC->FillSolidRect(x, rect.Height() / 2 + ((x * 37) % 23) - 11, 3, 3, RGB(30, 100, 200));
    // The shared global font must not stay selected in a device context that is about to go away.
    pDC->SelectObject(pOld);
}

BOOL DocChild::CreateIn(CMDIFrameWnd* pFrame, LPCTSTR lpszTitle)
{
    if (!Create(NULL, lpszTitle, WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, CRect(20, 20, 420, 320), pFrame))
        return FALSE;
    m_pTrend = new SceneView(CString(lpszTitle) + _T(": trend"), RGB(250, 250, 245), TRUE);
    m_pTable = new SceneView(CString(lpszTitle) + _T(": table"), RGB(235, 240, 250), FALSE);
    // The trend view gets this ID and the table view the next one. AFX_IDW_PANE_FIRST itself stays
    // unused, because MFC's frame layout stretches the window with that ID over all the free
    // space, which would upset the split made in RecalcLayout.
    UINT nID = AFX_IDW_PANE_FIRST + 1;
    for (SceneView* pView : {m_pTrend, m_pTable})
        if (!pView->Create(PlainClass(), pView->m_strName, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this,
                           nID++, NULL))
            return FALSE;
    // Commands sent through this child now reach the trend view first. FALSE skips the activation
    // notice to the view.
    SetActiveView(m_pTrend, FALSE);
    // The views were created at 10 by 10 pixels; this call gives them their real places.
    RecalcLayout();
    return TRUE;
}

void DocChild::RecalcLayout(BOOL bNotify)
{
    CQVTPMDIChildWnd::RecalcLayout(bNotify);
    // The layout can run while the child window is still being created, before there are views to
    // move. The table view is created last, so once it has a window the trend view has one too.
    if (m_pTrend == NULL || m_pTable == NULL || m_pTable->GetSafeHwnd() == NULL)
        return;
    CRect rect;
    GetClientRect(rect);
    // The right view takes the remainder, so no column is lost at odd widths: 401 pixels become
    // 200 and 201.
    const int xMiddle = rect.Width() / 2;
    m_pTrend->MoveWindow(0, 0, xMiddle, rect.Height());
    m_pTable->MoveWindow(xMiddle, 0, rect.Width() - xMiddle, rect.Height());
}

// Answers in three steps: fixed states for two commands, then the normal MFC route through views
// and documents, and at last the frame's own list. The frame thus claims a listed command only
// when nobody on the normal route has taken it.
BOOL SceneFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // CN_UPDATE_COMMAND_UI is an unsigned constant, hence the cast of nCode. Hold Trend always
    // shows as checked and Calibrate as disabled, which gives the tests one element in each state,
    // wherever the command appears.
    if ((UINT)nCode == CN_UPDATE_COMMAND_UI && pExtra != NULL && (nID == CmdHoldTrend || nID == CmdCalibrate))
    {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (nID == CmdHoldTrend)
            pCmdUI->SetCheck(1);
        else
            pCmdUI->Enable(FALSE);
        return TRUE;
    }
    if (CQVTPMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    {
        // The base class also returns TRUE for update requests and for queries about the handler.
        // Only a command that really ran is recorded.
        if (nCode == CN_COMMAND && pHandlerInfo == NULL)
            m_ran.push_back(nID);
        return TRUE;
    }
    if (nCode == CN_COMMAND && IsFrameCommand(nID))
    {
        // The answer to the query matters even though nothing runs: MFC greys out a menu item or
        // button by default when no handler is found for its command.
        if (pHandlerInfo != NULL)
            pHandlerInfo->pTarget = this;
        else
            m_ran.push_back(nID);
        return TRUE;
    }
    return FALSE;
}

void SceneFrame::PostNcDestroy()
{
    // The documents are child windows and die with the frame, so their pointers are cleared as
    // well. This must come before the base call, which deletes the frame object. m_pScene is still
    // NULL if the frame's creation failed.
    if (m_pScene != NULL)
    {
        m_pScene->m_pFrame = NULL;
        m_pScene->m_docs[0] = m_pScene->m_docs[1] = NULL;
    }
    CQVTPMDIFrameWnd::PostNcDestroy();
}

// ---- the application -----------------------------------------------------------------------

LoopApp::LoopApp() = default;

LoopApp::~LoopApp()
{
    // The scene goes first, since its frame was given the accelerator table that is destroyed
    // next.
    m_pScene.reset();
    if (m_hAccel != NULL)
        ::DestroyAcceleratorTable(m_hAccel);
}

BOOL LoopApp::InitInstance()
{
    if (!App::InitInstance())
        return FALSE;
    // The look is in place before the first window is built, so nothing is created under another
    // manager.
    ApplyLook(Look::Dark);
    m_pScene.reset(new Scene);
    if (!m_pScene->Build(Scene::Kind::Menus))
        return FALSE;
    SceneFrame* pFrame = m_pScene->m_pFrame;
    // The state is loaded only after Build, when the bars and panes it may apply to exist. The
    // result is kept for the tests to read. OnClosingMainFrame saves with the same NULL argument.
    m_bStateLoaded = LoadState(NULL, &pFrame->m_Impl);
    // Ctrl+M runs CmdMeasure. The table stays the property of LoopApp, whose destructor frees it.
    ACCEL accel = {FCONTROL | FVIRTKEY, 'M', static_cast<WORD>(CmdMeasure)};
    m_hAccel = ::CreateAcceleratorTable(&accel, 1);
    pFrame->SetAccelerators(m_hAccel);
    m_pMainWnd = pFrame;
    return TRUE;
}

BOOL LoopApp::OnIdle(LONG lCount)
{
    // Counts the calls and leaves the base class's answer alone, because that answer decides
    // whether MFC calls again before it waits for messages.
    m_nIdlePasses++;
    return App::OnIdle(lCount);
}

void LoopApp::OnClosingMainFrame(CQVTPFrameImpl* pFrameImpl)
{
    m_bStateSaved = SaveState(NULL, pFrameImpl);
}


// ---- panes and bars -----------------------------------------------------------------------

BOOL ListPane::CreateIn(CWnd* pFrame, LPCTSTR lpszCaption, UINT nID, const CSize& size,
                        std::initializer_list<LPCTSTR> items)
{
    if (!CreateWithRect(lpszCaption, pFrame, CRect(CPoint(0, 0), size), TRUE, nID,
                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
        return FALSE;
    // The starting size does not matter, as WindowProc fits the list to the pane on WM_SIZE.
    // Without LBS_NOINTEGRALHEIGHT the list would shrink to whole rows and leave a gap at the
    // bottom.
    m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 10, 10), this, 1);
    m_list.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    m_list.SetFont(&qvtpGlobalData.FontRegular);
    for (LPCTSTR lpszItem : items)
        m_list.AddString(lpszItem);
    EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

LRESULT ListPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
    // The pane gets its first WM_SIZE while it is being created, before the list has a window;
    // hence the handle check. The base class has already handled the message, so the client area
    // read here is the new one.
    if (message == WM_SIZE && m_list.GetSafeHwnd() != NULL)
    {
        CRect rect;
        GetClientRect(rect);
        m_list.MoveWindow(rect);
    }
    return lResult;
}

BOOL StatusBar::CreateIn(CWnd* pFrame)
{
    // Set before the window is created, so the bar already counts as a bottom bar when the frame
    // first lays it out.
    m_dwBarStyle = CBRS_ALIGN_BOTTOM;
    m_dwControlBarStyle = 0;
    return CreateEx(0, PlainClass(), _T("Status"), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 100, 22,
                    pFrame->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_STATUS_BAR)));
}

// Takes the full width offered but at least 100 pixels: a limit of 60 gives 100, a limit of 900
// gives 900. The height is fixed at 22, the same as in CreateIn. The template argument is spelled
// out because LONG and int would not match in std::max.
CSize StatusBar::CalcBarSize(CSize sizeLimit, BOOL, BOOL) { return CSize(std::max<LONG>(sizeLimit.cx, 100), 22); }

LRESULT StatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_PAINT ends here and does not reach the base class. CPaintDC must be created even if
    // nothing were drawn, since it validates the area; otherwise Windows would keep sending the
    // message. The manager is asked at each paint, so a change of look shows at the next one.
    if (message == WM_PAINT)
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        // The accent strip of the VS2012 look (and a plain face in the other looks).
        const BOOL bVS2012 = CQVTPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
        dc.FillSolidRect(rect, bVS2012 ? RGB(0, 122, 204) : ::GetSysColor(COLOR_BTNFACE));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(bVS2012 ? RGB(255, 255, 255) : RGB(0, 0, 0));
        CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
        rect.left += 6;
        dc.DrawText(m_strText, rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        dc.SelectObject(pOld);
        return 0;
    }
    return CQVTPControlBar::WindowProc(message, wParam, lParam);
}

// ---- the scene ----------------------------------------------------------------------------

Scene::~Scene()
{
    // Takes the windows down from the inside out: open popup and backstage, panes, toolbars, then
    // the frame. If the frame was closed earlier, PostNcDestroy has set m_pFrame to NULL and all
    // this is skipped.
    if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
    {
        if (m_pMainButton)
            m_pMainButton->ClosePopupMenu();
        if (m_pRibbon && m_pRibbon->GetSafeHwnd() != NULL)
        {
            if (CQVTPRibbonBackstageView* pOpen = m_pRibbon->GetBackstageView())
                pOpen->DestroyWindow();
            // Takes the button out of the ribbon while both still exist, so the ribbon holds no
            // pointer to it during the rest of the teardown.
            m_pRibbon->SetApplicationButton(NULL);
        }
        // The scene owns these objects, so their windows are destroyed while objects and frame are
        // alive. An entry is NULL if Build stopped before BuildPanes.
        for (ListPane* pPane : {m_pStation.get(), m_pProperties.get(), m_pOutput.get(), m_pAlarms.get(), m_pToolbox.get()})
            if (pPane != NULL && pPane->GetSafeHwnd() != NULL)
                pPane->DestroyWindow();
        for (CQVTPToolBar* pBar : {m_pStandard.get(), m_pStrip.get()})
            if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
                pBar->DestroyWindow();
        // There is no delete for the frame: destroying the window ends in PostNcDestroy, which
        // resets m_pFrame and lets MFC delete the object.
        m_pFrame->DestroyWindow();
    }
}

BOOL Scene::Build(Kind kind, const CRect& rectFrame)
{
    m_pFrame = new SceneFrame;
    if (!m_pFrame->Create(NULL, kind == Kind::Ribbon ? _T("VORNA - ribbon") : _T("VORNA - measuring station"),
                          WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rectFrame))
    {
        // The frame does not know its scene yet and cannot clear this pointer itself, so it is
        // done here; otherwise the destructor would look at a frame that is gone.
        m_pFrame = NULL;
        return FALSE;
    }
    m_pFrame->m_pScene = this;
    AfxGetApp()->m_pMainWnd = m_pFrame;
    qvtp_test::AddDockBars(m_pFrame, m_dockBars);
    // The strip the auto-hidden pane's tab sits in.
    CQVTPAutoHideDockBar* pStrip = new CQVTPAutoHideDockBar;
    m_dockBars.emplace_back(pStrip);
    pStrip->Create(CBRS_ALIGN_RIGHT, CRect(0, 0, 0, 100), m_pFrame, 0xE901);
    m_pFrame->m_dockManager.AddControlBar(pStrip);

    if (kind == Kind::Ribbon)
        BuildRibbon();
    else
        BuildMenus();
    m_pStatus.reset(new StatusBar);
    m_pStatus->CreateIn(m_pFrame);
    m_pFrame->AddControlBar(m_pStatus.get());
    BuildPanes();
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->RecalcLayout();
    BuildDocuments();
    // The document tabs and child windows have come since the last layout, so the frame is laid
    // out again. UpdateWindow then paints at once instead of waiting for the message loop.
    m_pFrame->RecalcLayout();
    m_pFrame->UpdateWindow();
    return TRUE;
}

void Scene::BuildMenus()
{
    ::SetMenu(m_pFrame->GetSafeHwnd(), MakeMenu());
    // Runs after SetMenu, so the frame already carries its menu when the menu bar is made.
    m_pFrame->m_Impl.CreateDefaultMenuBar();

    m_pStandard.reset(new CQVTPToolBar);
    m_pStandard->CreateToolBar(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, 0xE800);
    const struct
    {
        UINT nID;
        LPCTSTR lpszText;
    } buttons[] = {{CmdNew, _T("New")}, {CmdOpen, _T("Open")}, {CmdSave, _T("Save")},
                   {CmdCopy, _T("Copy")}, {CmdPaste, _T("Paste")}, {CmdMeasure, _T("Measure")}};
    for (const auto& b : buttons)
        m_pStandard->InsertButton(new CQVTPToolbarButton(b.nID, -1, b.lpszText, FALSE, TRUE));
    m_pStandard->SetWindowText(_T("Standard"));
    m_pStandard->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBarToEdge(m_pStandard.get(), 0xE81B, NULL);

    m_pStrip.reset(new CQVTPToolBar);
    m_pStrip->CreateToolBar(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, 0xE801 + 10);
    m_pStrip->InsertButton(new CQVTPToolbarEditBoxButton(CmdStripNumber, -1, ES_AUTOHSCROLL, 90));
    CQVTPToolbarComboBoxButton* pGauge = new CQVTPToolbarComboBoxButton(CmdGauge, -1, CBS_DROPDOWNLIST, 110);
    for (LPCTSTR lpsz : {_T("Gauge 1"), _T("Gauge 2"), _T("Gauge 3")})
        pGauge->AddItem(lpsz);
    // Chosen before the box is inserted, so it starts with "Gauge 1" instead of blank; the user
    // cannot type into a CBS_DROPDOWNLIST box.
    pGauge->SelectItem(0, FALSE);
    m_pStrip->InsertButton(pGauge);
    m_pStrip->InsertButton(new CQVTPToolbarButton(CmdZero, -1, _T("Zero"), FALSE, TRUE));
    m_pStrip->SetWindowText(_T("Strip"));
    m_pStrip->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBarToEdge(m_pStrip.get(), 0xE81B, NULL);
}

void Scene::BuildRibbon()
{
    m_pRibbon.reset(new CQVTPRibbonBar);
    m_pRibbon->Create(m_pFrame);
    m_pFrame->AddControlBar(m_pRibbon.get());

    m_pMainButton.reset(new CQVTPRibbonMainButton);
    m_pMainButton->SetImage(::LoadBitmap(::GetModuleHandle(NULL), MAKEINTRESOURCE(AppClassic)));
    m_pMainButton->SetImage(::LoadBitmap(::GetModuleHandle(NULL), MAKEINTRESOURCE(AppNewLook)), TRUE);
    m_pMainButton->GetImage().SetTransparentColor(RGB(255, 0, 255));
    m_pMainButton->GetNewLookImage().SetTransparentColor(RGB(255, 0, 255));
    m_pMainButton->UseNewLookImage(TRUE);
    m_pMainButton->SetToolTipText(_T("Station"));
    // The ribbon works with a button the scene owns, which is why the destructor detaches it
    // before the members are freed.
    m_pRibbon->SetApplicationButton(m_pMainButton.get());

    SceneCategory* pMeasure = new SceneCategory(m_pRibbon.get(), _T("&Measure"));
    pMeasure->Panel(_T("Coil"), {new CQVTPRibbonButton(CmdMeasure, _T("Measure"), 0, 0),
                                 new CQVTPRibbonButton(CmdCalibrate, _T("Calibrate Gauge"), 2, 2)});
    CQVTPRibbonButton* pZero = new CQVTPRibbonButton(CmdZero, _T("Zero"), 3);
    pZero->SetKeyTipKeys(_T("Z"));
    pMeasure->Panel(_T("Adjust"), {pZero, new CQVTPRibbonCheckBox(CmdHoldTrend, _T("Hold Trend"))});
    pMeasure->Panel(_T("Edit"), {new CQVTPRibbonButton(CmdCopy, _T("Copy"), 4),
                                 new CQVTPRibbonButton(CmdPaste, _T("Paste"), 5)});
    SceneCategory* pView = new SceneCategory(m_pRibbon.get(), _T("&View"));
    CQVTPRibbonButton* pOutput = new CQVTPRibbonButton(CmdOutputPane, _T("Output"), 6, 6);
    pOutput->SetKeyTipKeys(_T("O"));
    pView->Panel(_T("Panes"), {pOutput});
    m_pRibbon->AddCategory(pMeasure);
    m_pRibbon->AddCategory(pView);

    SceneCategory* pMain = new SceneCategory(m_pRibbon.get(), _T("File"));
    CQVTPRibbonMainPanel* pMainPanel = new CQVTPRibbonMainPanel;
    pMain->AddPanel(pMainPanel);
    pMainPanel->AddElement(new CQVTPRibbonButton(CmdNew, _T("&New Coil"), 0, 0));
    pMainPanel->AddElement(new CQVTPRibbonButton(CmdOpen, _T("&Open..."), 5, 5));
    pMainPanel->AddElement(new CQVTPRibbonButton(CmdSave, _T("&Save"), 6, 6));
    m_pRibbon->SetMainCategory(pMain);

    // The backstage the application button opens.
    m_pBackstage.reset(new CQVTPRibbonCategory(m_pRibbon.get(), _T("File"), 0, 0));
    CQVTPRibbonBackstageViewPanel* pBackstage = new CQVTPRibbonBackstageViewPanel;
    m_pBackstage->AddPanel(pBackstage);
    pBackstage->AddCommand(new CQVTPRibbonButton(CmdSave, _T("Save"), 6, 6));
    pBackstage->AddView(900, _T("Recent"), CQVTPRibbonBackstagePageRecent::IDD, RUNTIME_CLASS(CQVTPRibbonBackstagePageRecent));
    pBackstage->AddCommand(new CQVTPRibbonButton(CmdAbout, _T("About VORNA"), 7));
    m_pRibbon->SetBackstageCategory(m_pBackstage.get());
    // The ribbon now has both a main category and a backstage; this setting puts the backstage
    // first.
    m_pRibbon->SetBackstagePreferred(TRUE);

    const struct
    {
        UINT nID;
        LPCTSTR lpszText;
        int nImage;
    } quick[] = {{CmdSave, _T("Save"), 8}, {CmdCalibrate, _T("Calibrate"), 9}, {CmdHoldTrend, _T("Hold Trend"), 10}};
    for (const auto& q : quick)
    {
        // m_bQuickAccess is read only here, so a test that wants no quick access buttons must
        // clear it before Build.
        if (!m_bQuickAccess)
            break;
        // The icon is made from the Measure category's small images, so that category must already
        // be loaded. The command IDs are the ones used in the panels, so Calibrate is disabled and
        // Hold Trend checked here too.
        CQVTPRibbonButton* p = new CQVTPRibbonButton(q.nID, q.lpszText, pMeasure->m_SmallImages.MakeIcon(q.nImage), TRUE);
        p->m_bSmallIconMode = TRUE;
        m_pRibbon->AddToQuickAccess(p);
    }
}

void Scene::BuildPanes()
{
    m_pStation.reset(new ListPane);
    m_pProperties.reset(new ListPane);
    m_pOutput.reset(new ListPane);
    m_pAlarms.reset(new ListPane);
    m_pToolbox.reset(new ListPane);
    m_pStation->CreateIn(m_pFrame, _T("Station"), 101, CSize(200, 200),
                         {_T("Mill sensors"), _T("Strip gauge"), _T("Reports")});
    m_pProperties->CreateIn(m_pFrame, _T("Properties"), 102, CSize(200, 200),
                            {_T("Range  0..12 mm"), _T("Rate  2 kHz")});
    m_pOutput->CreateIn(m_pFrame, _T("Output"), 103, CSize(400, 120),
                        {_T("Measuring started."), _T("Strip 4711: 3.02 mm mean, 0.01 mm spread.")});
    m_pAlarms->CreateIn(m_pFrame, _T("Alarms"), 104, CSize(220, 150), {_T("Gauge 2 drifts")});
    m_pToolbox->CreateIn(m_pFrame, _T("Toolbox"), 105, CSize(180, 300), {_T("Pointer"), _T("Trend"), _T("Gauge")});

    m_pStation->DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
    // Station must be docked by now, as Properties becomes a tab beside it.
    m_pProperties->AttachToTabWnd(m_pStation.get(), 0, FALSE);
    m_pOutput->DockToFrameWindow(CBRS_ALIGN_BOTTOM, NULL, 0, NULL, -1, FALSE);
    m_pToolbox->DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE);
    // Relies on the right-hand auto-hide strip that Build has created before it calls this method.
    m_pToolbox->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, NULL, FALSE);
    m_pAlarms->DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE);
    CRect rectFrame;
    // These are screen coordinates, as the floating pane needs. With the frame's right edge at
    // 1000 and its top at 50, the pane lands at 1010, 150.
    m_pFrame->GetWindowRect(rectFrame);
    // Beside the frame, where it covers nothing the cases click.
    m_pAlarms->FloatControlBar(CRect(CPoint(rectFrame.right + 10, rectFrame.top + 100), CSize(220, 150)), 0, TRUE);
}

void Scene::BuildDocuments()
{
    CQVTPMDITabSettings settings;
    settings.m_bAutoColor = TRUE;
    m_pFrame->m_wndClientArea.EnableMDITabs(TRUE, settings);
    // The scene keeps plain pointers: MFC deletes a child frame when its window is destroyed, and
    // SceneFrame::PostNcDestroy clears both entries.
    m_docs[0] = new DocChild;
    m_docs[0]->CreateIn(m_pFrame, _T("Strip 4711"));
    m_docs[1] = new DocChild;
    m_docs[1]->CreateIn(m_pFrame, _T("Strip 4712"));
    m_pFrame->m_wndClientArea.RefreshMDITabs(FALSE);
    // Creating the second document brought it to the front, so the first is activated again to
    // give the cases a fixed start.
    m_pFrame->MDIActivate(m_docs[0]);
}

CQVTPToolbarButton* Scene::ToolbarButton(UINT nID) const
{
    // Searches Standard before Strip and returns the first match. A ribbon scene has neither
    // toolbar, so the result there is NULL.
    for (CQVTPToolBar* pBar : {m_pStandard.get(), m_pStrip.get()})
        if (pBar != NULL)
            for (int i = 0; i < pBar->GetCount(); i++)
                if (pBar->GetButton(i)->m_nID == nID)
                    return pBar->GetButton(i);
    return NULL;
}

CQVTPBaseRibbonElement* Scene::RibbonElement(UINT nID) const
{
    // Only the active category is searched. CmdOutputPane sits under View and is not found while
    // Measure is active, so a caller must switch categories first and be ready for NULL.
    if (!m_pRibbon || m_pRibbon->GetActiveCategory() == NULL)
        return NULL;
    return m_pRibbon->GetActiveCategory()->FindByCommandId(nID);
}
} // namespace scene
