// The ribbon bar in a frame, for looking at:
// ribbon_bar_showcase.exe [seconds] [newlook|keytips] [minimized|menu|search|backstage|collapsed|gallery|colour]
// (keytips: the key tips of the Measure category's panels, as after Alt, M)
// Three categories: Measure with five panels (labels, check boxes, a split button), View with
// one, Trend with a gallery of profiles, a colour button, an undo button, an edit with spin
// buttons and a progress bar; the application button with its menu (commands, recent files,
// search box, two bottom buttons), three quick-access commands, the minimise button. "menu"
// opens the application menu, "search" also types "al" into its search box. "backstage" opens
// the backstage view: a save command, the recent page and a page of our own with a watermark.
// "collapsed" narrows the frame until Trend's panels collapse and opens the first collapsed
// panel's popup; "gallery" and "colour" open those drop-downs of the Trend category.
#include <afxwin.h>
#include <afxadv.h>

#include <vector>

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonBackstagePageRecent.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonColorButton.h"
#include "QVTPRibbonEditCtrl.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPRibbonProgressBar.h"
#include "QVTPRibbonUndoButton.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManager2007.h"
#include "QVTPWorkspace.h"

namespace
{
enum { SmallStrip = 17371, LargeStrip = 17372, AppClassic = 17373, AppNewLook = 17374 };
// The backstage fixture art: a watermark and the template of a page of our own.
enum { BackstageWatermark = 17380, BackstageOwnPage = 17381 };
// The gallery fixture art: 32 x 32 pictures in one strip.
enum { GalleryArt = 17160 };
enum { GalleryCmd = 651, ColourCmd = 652, UndoCmd = 653, LimitCmd = 654, ProgressCmd = 655 };

// A category with the scene's image strips (magenta is transparent).
class SceneCategory : public CQVTPRibbonCategory
{
public:
    SceneCategory(CQVTPRibbonBar* pBar, LPCTSTR name) : CQVTPRibbonCategory(pBar, name, 0, 0)
    {
        for (CQVTPToolBarImages* p : {&m_SmallImages, &m_LargeImages})
            p->SetTransparentColor(RGB(255, 0, 255));
        m_SmallImages.Load(SmallStrip, ::GetModuleHandle(NULL));
        m_LargeImages.Load(LargeStrip, ::GetModuleHandle(NULL));
    }
    CQVTPRibbonPanel* Panel(LPCTSTR name, std::initializer_list<CQVTPBaseRibbonElement*> elements)
    {
        CQVTPRibbonPanel* pPanel = AddPanel(new CQVTPRibbonPanel(name));
        for (CQVTPBaseRibbonElement* p : elements)
            pPanel->AddElement(p);
        return pPanel;
    }
};

// Trend: a gallery of profiles, a colour and an undo button, a limit edit with spin buttons
// and the progress of the coil.
struct TrendElements
{
    CQVTPRibbonPaletteButton* pGallery = NULL;
    CQVTPRibbonColorButton* pColour = NULL;
    SceneCategory* pCategory = NULL;
};

TrendElements AddTrend(CQVTPRibbonBar& bar)
{
    TrendElements trend;
    trend.pCategory = new SceneCategory(&bar, _T("T&rend"));
    CQVTPRibbonPaletteButton* pGallery = new CQVTPRibbonPaletteButton(GalleryCmd, _T("Profiles"), 3, 3);
    pGallery->SetPalette(GalleryArt, 32);
    pGallery->SetIconsInRow(4);
    pGallery->SelectItem(2);
    pGallery->AddSubItemAt(new CQVTPRibbonButton(656, _T("Save Profile...")), -1, FALSE);
    trend.pCategory->Panel(_T("Profiles"), {pGallery});

    CQVTPRibbonColorButton* pColour = new CQVTPRibbonColorButton(ColourCmd, _T("Curve Colour"), 4, RGB(0, 120, 215));
    pColour->EnableAutomaticButton(_T("Automatic"), RGB(0, 0, 0));
    pColour->EnableOtherButton(_T("More Colours..."));
    CQVTPRibbonUndoButton* pUndo = new CQVTPRibbonUndoButton(UndoCmd, _T("Undo"), 9, 9);
    for (LPCTSTR lpsz : {_T("Set limit 0.85"), _T("Zoom 2 h"), _T("Hide gauge 3"), _T("Curve colour")})
        pUndo->AddUndoAction(lpsz);
    trend.pCategory->Panel(_T("Curves"), {pColour, pUndo});

    CQVTPRibbonEdit* pLimit = new CQVTPRibbonEdit(LimitCmd, 60, _T("Upper limit:"));
    pLimit->EnableSpinButtons(0, 200);
    pLimit->SetEditText(_T("85"));
    CQVTPRibbonProgressBar* pProgress = new CQVTPRibbonProgressBar(ProgressCmd, 120, 22);
    pProgress->SetPos(60, FALSE);
    trend.pCategory->Panel(_T("Limits"), {pLimit, new CQVTPRibbonLabel(_T("Coil 4711 measured")), pProgress});
    trend.pGallery = pGallery;
    trend.pColour = pColour;
    return trend;
}

void Pump(int nTimes)
{
    MSG msg;
    for (int i = 0; i < nTimes; ++i)
    {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::Sleep(20);
    }
}
} // namespace

int main(int argc, char** argv)
{
    MSG msg0;
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 5;
    const BOOL bNewLook = argc > 2 && CString(argv[2]) == _T("newlook");
    const BOOL bKeyTips = argc > 2 && CString(argv[2]) == _T("keytips");
    const CString strMode = argc > 3 ? CString(argv[3]) : CString();
    const BOOL bMinimized = strMode == _T("minimized");
    CWinApp app(_T("Rolling mill station"));
    CQVTPWorkspace workspace;
    // Recent files: two in the current directory, one elsewhere; one more pinned.
    TCHAR szDir[MAX_PATH] = {};
    ::GetCurrentDirectory(MAX_PATH, szDir);
    const CString strHere = CString(szDir) + _T("\\");
    app.m_pRecentFileList = new CRecentFileList(57616, _T("Recent File List"), _T("File%d"), 4);
    app.m_pRecentFileList->m_arrNames[0] = strHere + _T("coil 4711.csv");
    app.m_pRecentFileList->m_arrNames[1] = strHere + _T("gauge check.csv");
    app.m_pRecentFileList->m_arrNames[2] = _T("D:\\archive\\2026\\november.csv");
    workspace.PinPath(strHere + _T("reference strip.csv"), TRUE, TRUE);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
    CQVTPMenuGlyphs::Initialize();

    CFrameWnd* pFrame = new CFrameWnd;
    const BOOL bBackstage = strMode == _T("backstage");
    const BOOL bCollapsed = strMode == _T("collapsed");
    const BOOL bTrend = bCollapsed || strMode == _T("gallery") || strMode == _T("colour");
    // Collapsed: too narrow for the Trend category's panels.
    const CRect rectFrame = bBackstage ? CRect(20, 20, 920, 620)
                            : bCollapsed ? CRect(20, 20, 300, 420) : CRect(20, 20, 540, 420);
    if (!pFrame->Create(NULL, _T("Rolling mill station"), WS_OVERLAPPEDWINDOW, rectFrame))
        return 1;

    CQVTPRibbonBar bar;
    bar.Create(pFrame);
    bar.SetNewLook(bNewLook, FALSE);

    CQVTPRibbonMainButton mainButton;
    mainButton.SetImage(::LoadBitmap(::GetModuleHandle(NULL), MAKEINTRESOURCE(AppClassic)));
    mainButton.SetImage(::LoadBitmap(::GetModuleHandle(NULL), MAKEINTRESOURCE(AppNewLook)), TRUE);
    mainButton.GetImage().SetTransparentColor(RGB(255, 0, 255));
    mainButton.GetNewLookImage().SetTransparentColor(RGB(255, 0, 255));
    mainButton.UseNewLookImage(TRUE);
    mainButton.SetToolTipText(_T("Station"));
    bar.SetApplicationButton(&mainButton);

    // Measure: five panels.
    SceneCategory* pHome = new SceneCategory(&bar, _T("&Measure"));
    CQVTPRibbonButton* pStart = new CQVTPRibbonButton(501, _T("Start Coil"), 0, 0);
    pStart->AddSubItem(new CQVTPRibbonButton(511, _T("Start with reference"), 1));
    pStart->AddSubItem(new CQVTPRibbonButton(512, _T("Start without zero"), 2));
    pStart->m_bIsDefaultCommand = TRUE; // a split button: the image runs the command
    pHome->Panel(_T("Coil"), {pStart, new CQVTPRibbonButton(502, _T("Stop"), 1, 1),
                              new CQVTPRibbonButton(503, _T("Calibrate Gauge"), 2, 2)});
    CQVTPRibbonPanel* pAdjust = pHome->Panel(_T("Adjust"), {new CQVTPRibbonButton(504, _T("Zero"), 3),
                                                            new CQVTPRibbonButton(505, _T("Reference"), 4),
                                                            new CQVTPRibbonCheckBox(506, _T("Hold Trend"))});
    pAdjust->GetLaunchButton().SetCommandId(520);
    pHome->Panel(_T("Units"), {new CQVTPRibbonLabel(_T("Strip 0.80 mm")),
                               new CQVTPRibbonRadioButton(508, _T("Millimetres")),
                               new CQVTPRibbonRadioButton(509, _T("Inches"))});
    pHome->Panel(_T("Files"), {new CQVTPRibbonButton(507, _T("Export"), 5, 5),
                               new CQVTPRibbonButton(510, _T("Print Report"), 6, 6)});
    pHome->Panel(_T("Alarms"), {new CQVTPRibbonButton(521, _T("Acknowledge"), 7, 7),
                                new CQVTPRibbonButton(522, _T("Alarm List"), 8, 8)});
    // View: one panel.
    SceneCategory* pView = new SceneCategory(&bar, _T("&View"));
    pView->Panel(_T("Windows"), {new CQVTPRibbonButton(601, _T("Trends"), 6, 6),
                                 new CQVTPRibbonButton(602, _T("Alarms"), 7, 7)});
    bar.AddCategory(pHome);
    bar.AddCategory(pView);
    const TrendElements trend = AddTrend(bar);
    bar.AddCategory(trend.pCategory);
    // Key-tip keys of the Measure category's elements and of its collapsed panels' buttons.
    const struct
    {
        UINT id;
        LPCTSTR keys;
    } keys[] = {{501, _T("S")}, {502, _T("T")}, {503, _T("C")}, {504, _T("Z")}, {505, _T("R")},
                {506, _T("H")}, {508, _T("MM")}, {509, _T("IN")}, {507, _T("E")}, {510, _T("P")},
                {521, _T("A")}, {522, _T("L")}, {520, _T("J")}};
    for (const auto& k : keys)
        if (CQVTPBaseRibbonElement* p = pHome->FindByCommandId(k.id))
            p->SetKeyTipKeys(k.keys);
    const LPCTSTR panelKeys[] = {_T("ZC"), _T("ZA"), _T("ZU"), _T("ZF"), _T("ZL")};
    for (int i = 0; i < pHome->GetPanelCount(); ++i)
        pHome->GetPanel(i)->GetDefaultButton().SetKeyTipKeys(panelKeys[i]);

    // The application menu.
    SceneCategory* pMain = new SceneCategory(&bar, _T("File"));
    CQVTPRibbonMainPanel* pMainPanel = new CQVTPRibbonMainPanel;
    pMain->AddPanel(pMainPanel);
    pMainPanel->AddElement(new CQVTPRibbonButton(57600, _T("&New Coil"), 0, 0));
    pMainPanel->AddElement(new CQVTPRibbonButton(57601, _T("&Open..."), 5, 5));
    pMainPanel->AddElement(new CQVTPRibbonButton(57603, _T("&Save"), 6, 6));
    pMainPanel->AddElement(new CQVTPRibbonSeparator(TRUE));
    pMainPanel->AddElement(new CQVTPRibbonButton(57607, _T("&Print Report"), 6, 6));
    pMainPanel->AddElement(new CQVTPRibbonButton(57602, _T("&Close"), 1, 1));
    pMainPanel->AddRecentFilesList(_T("Recent Coils"), 300, TRUE);
    pMainPanel->SetSearchBox(new CQVTPRibbonSearchBox(0, 0, _T("Search commands")));
    pMainPanel->AddToBottom(new CQVTPRibbonButton(800, _T("Options"), 3));
    pMainPanel->AddToBottom(new CQVTPRibbonButton(57665, _T("Exit Station"), 2));
    bar.SetMainCategory(pMain);

    for (int i = 0; i < 3; ++i)
    {
        static const LPCTSTR labels[] = {_T("Save"), _T("Undo"), _T("Print")};
        // Icons: strip images draw inside the toolbar's own drawing sequence.
        CQVTPRibbonButton* p = new CQVTPRibbonButton(700 + i, labels[i], pHome->m_SmallImages.MakeIcon(8 + i), TRUE);
        p->m_bSmallIconMode = TRUE;
        bar.AddToQuickAccess(p);
    }
    bar.EnableMinimizeButton(TRUE, FALSE);
    if (bMinimized)
        bar.UpdateActiveCategoryTabs();

    pFrame->ShowWindow(SW_SHOW);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    bar.SetWindowPos(NULL, 0, 0, rectClient.Width(), 10, SWP_NOZORDER);
    bar.SetWindowPos(NULL, 0, 0, rectClient.Width(), bar.CalcBarSize(rectClient.Size(), TRUE, TRUE).cy, SWP_NOZORDER);
    bar.ShowWindow(SW_SHOW);
    bar.RedrawWindow();
    if (bTrend)
    {
        bar.SetActiveCategory(trend.pCategory);
        bar.RedrawWindow();
        Pump(10);
        if (bCollapsed)
        {
            for (int i = 0; i < trend.pCategory->GetPanelCount(); ++i)
            {
                CQVTPRibbonPanel* pPanel = trend.pCategory->GetPanel(i);
                // A collapsed panel shows its button only.
                if (!pPanel->GetDefaultButton().GetRect().IsRectEmpty())
                {
                    pPanel->GetDefaultButton().OnShowPopupMenu(); // as a click does
                    break;
                }
            }
        }
        else if (strMode == _T("gallery"))
            trend.pGallery->OnShowPopupMenu();
        else
            trend.pColour->OnShowPopupMenu();
    }
    if (bKeyTips)
    {
        pFrame->SetFocus();
        bar.ShowKeyTips(NULL, TRUE);
        bar.ProcessKeyTipKey('M');
    }

    if (strMode == _T("menu") || strMode == _T("search"))
    {
        bar.ShowMainMenu();
        CQVTPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenu, mainButton.m_pPopupMenu);
        CQVTPRibbonMainPanel* pShown = pMenu != NULL ? DYNAMIC_DOWNCAST(CQVTPRibbonMainPanel, pMenu->GetPanel()) : NULL;
        if (strMode == _T("search") && pShown != NULL && pShown->GetSearchBox() != NULL)
        {
            for (int i = 0; i < 20; ++i)
            {
                while (::PeekMessage(&msg0, NULL, 0, 0, PM_REMOVE))
                    ::DispatchMessage(&msg0);
                ::Sleep(20);
            }
            CQVTPRibbonEditCtrl* pEdit = pShown->GetSearchBox()->GetEditCtrl();
            if (pEdit != NULL && pEdit->GetSafeHwnd() != NULL)
            {
                pEdit->SetFocus();
                pEdit->SetWindowText(_T("al"));
                pEdit->SetSel(2, 2);
            }
            if (pShown->GetResultCount() == 0)
            {
                // The box without its window: the text goes to the search directly.
                pShown->GetSearchBox()->SetEditText(_T("al"));
                pShown->Search(_T("al"));
            }
        }
    }

    // The backstage view over the frame's client area below the tabs, opened by the
    // application button.
    CQVTPRibbonCategory backstageCategory(&bar, _T("File"), 0, 0);
    if (bBackstage)
    {
        CQVTPRibbonBackstageViewPanel* pBackstage = new CQVTPRibbonBackstageViewPanel;
        backstageCategory.AddPanel(pBackstage);
        pBackstage->AddCommand(new CQVTPRibbonButton(57603, _T("Save"), 6, 6));
        pBackstage->AddCommand(new CQVTPRibbonButton(57604, _T("Save As"), 6, 6));
        pBackstage->AddView(900, _T("Recent"), CQVTPRibbonBackstagePageRecent::IDD,
                            RUNTIME_CLASS(CQVTPRibbonBackstagePageRecent));
        CQVTPRibbonBackstageViewItemForm* pOwn = pBackstage->AddView(901, _T("Mill Line"), BackstageOwnPage, NULL,
                                                                     CSize(96, 96));
        pOwn->SetWatermarkImage(BackstageWatermark);
        pBackstage->AddCommand(new CQVTPRibbonButton(57665, _T("Exit Station"), 2));
        workspace.PinPath(strHere, FALSE, TRUE);
        pFrame->m_bAutoMenuEnable = FALSE; // the scene handles no commands; its items stay enabled
        bar.SetBackstageCategory(&backstageCategory);
        bar.SetBackstagePreferred(TRUE);
        // A press on the button, as the mouse gives it.
        const CPoint ptButton = mainButton.GetRect().CenterPoint();
        bar.OnLButtonDown(0, ptButton);
        bar.OnLButtonUp(0, ptButton);
        // This plain frame does not lay its bars out: the bar takes the height it asks for
        // in backstage mode (down to the tab row) by hand.
        bar.SetWindowPos(NULL, 0, 0, rectClient.Width(), bar.CalcBarSize(rectClient.Size(), TRUE, TRUE).cy,
                         SWP_NOZORDER | SWP_NOMOVE);
    }

    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    MSG msg;
    while (::GetTickCount() < dwEnd && ::IsWindow(pFrame->GetSafeHwnd()))
    {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::Sleep(20);
    }
    mainButton.ClosePopupMenu();
    if (CQVTPRibbonBackstageView* pOpen = bar.GetBackstageView())
        pOpen->DestroyWindow();
    bar.SetApplicationButton(NULL);
    bar.DestroyWindow();
    if (::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
    return 0;
}
