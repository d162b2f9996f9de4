// A toolkit frame whose ribbon bar paints the caption, in an Office 2010 style or the Carbon look:
// two categories, the first with three panels (a launch button on one, a group of buttons, a
// checked button), an application button and two quick-access commands, for looking at (not run
// by CTest); with "backstage" the application button's backstage view with two commands is open
// over the frame.
// ribbon2010_showcase.exe [blue|silver|black|carbon] [seconds] [backstage]
#include <afxwin.h>

#include "QVTPFrameWnd.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager2010.h"
#include "QVTPVisualManagerCarbon.h"

#include <cstdlib>
#include <initializer_list>

namespace
{
CQVTPRibbonPanel* AddPanel(CQVTPRibbonCategory* pCategory, LPCTSTR name,
                           std::initializer_list<CQVTPBaseRibbonElement*> elements)
{
    CQVTPRibbonPanel* pPanel = pCategory->AddPanel(new CQVTPRibbonPanel(name));
    for (CQVTPBaseRibbonElement* p : elements)
        pPanel->AddElement(p);
    return pPanel;
}

void Pump(int nMilliseconds)
{
    const DWORD dwEnd = ::GetTickCount() + nMilliseconds;
    MSG msg;
    do
    {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::Sleep(20);
    } while (::GetTickCount() < dwEnd);
}
} // namespace

int main(int argc, char** argv)
{
    const CString strLook = argc > 1 ? CString(argv[1]) : CString(_T("blue"));
    const int nSeconds = argc > 2 ? atoi(argv[2]) : 20;
    const BOOL bBackstage = argc > 3 && CString(argv[3]) == _T("backstage");
    CWinApp app(_T("Rolling mill station"));
    if (strLook == _T("carbon"))
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
    else if (strLook == _T("blue") || strLook == _T("silver") || strLook == _T("black"))
    {
        CQVTPVisualManager2010::SetStyle(strLook == _T("blue") ? 0 : strLook == _T("silver") ? 1 : 2);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2010));
    }
    else
        return 2;
    CQVTPMenuGlyphs::Initialize();

    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    if (!pFrame->CreateEx(0, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW),
                                                              (HBRUSH)(COLOR_BTNFACE + 1)),
                          _T("Rolling mill station - ") + strLook,
                          WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 300), NULL, 0))
        return 1;

    CQVTPRibbonBar bar;
    bar.Create(pFrame);
    CQVTPRibbonMainButton mainButton;
    mainButton.SetButtonText(_T("File"));
    bar.SetApplicationButton(&mainButton, CSize(40, 40));
    pFrame->m_Impl.m_pRibbonBar = &bar;
    bar.SetReplaceFrameCaption(TRUE);
    bar.m_nCaptionHeight = ::GetSystemMetrics(SM_CYCAPTION) + 4;

    CQVTPRibbonCategory* pMeasure = new CQVTPRibbonCategory(&bar, _T("Measure"), 0, 0);
    CQVTPRibbonButton* pStart = new CQVTPRibbonButton(501, _T("Start Coil"));
    pStart->AddSubItem(new CQVTPRibbonButton(511, _T("Start with reference")));
    CQVTPRibbonButton* pHold = new CQVTPRibbonButton(503, _T("Hold"));
    pHold->m_nChecked = 1;
    AddPanel(pMeasure, _T("Coil"), {pStart, new CQVTPRibbonButton(502, _T("Stop")), pHold});
    CQVTPRibbonPanel* pAdjust = AddPanel(pMeasure, _T("Adjust"),
                                         {new CQVTPRibbonButton(504, _T("Zero")),
                                          new CQVTPRibbonButton(505, _T("Reference")),
                                          new CQVTPRibbonCheckBox(506, _T("Hold Trend"))});
    pAdjust->GetLaunchButton().SetCommandId(520);
    CQVTPRibbonButtonsGroup* pGroup = new CQVTPRibbonButtonsGroup;
    pGroup->AddButton(new CQVTPRibbonButton(507, _T("mm")));
    pGroup->AddButton(new CQVTPRibbonButton(508, _T("in")));
    pGroup->AddButton(new CQVTPRibbonButton(509, _T("%")));
    AddPanel(pMeasure, _T("Units"), {pGroup, new CQVTPRibbonRadioButton(510, _T("Metric"))});
    CQVTPRibbonCategory* pView = new CQVTPRibbonCategory(&bar, _T("View"), 0, 0);
    AddPanel(pView, _T("Windows"), {new CQVTPRibbonButton(601, _T("Trends"))});
    bar.AddCategory(pMeasure);
    bar.AddCategory(pView);
    bar.AddToQuickAccess(new CQVTPRibbonButton(700, _T("Save")));
    bar.AddToQuickAccess(new CQVTPRibbonButton(701, _T("Undo")));

    pFrame->ShowWindow(SW_SHOW);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    bar.SetWindowPos(NULL, 0, 0, rectClient.Width(), bar.CalcBarSize(rectClient.Size(), TRUE, TRUE).cy,
                     SWP_NOZORDER);
    bar.ShowWindow(SW_SHOW);
    // Without a window manager nothing asks the frame for its non-client area again once the
    // ribbon bar takes over the caption: recompute and repaint it.
    pFrame->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    pFrame->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    // The backstage as an application has it: a category holding the backstage panel, opened by
    // the application button through the bar (the view deletes itself with its window).
    CQVTPRibbonCategory backstage(&bar, _T("File"), 0, 0);
    if (bBackstage)
    {
        CQVTPRibbonBackstageViewPanel* pPanel = new CQVTPRibbonBackstageViewPanel;
        backstage.AddPanel(pPanel);
        pPanel->AddCommand(new CQVTPRibbonButton(801, _T("Save Coil Report")));
        pPanel->AddCommand(new CQVTPRibbonButton(802, _T("Close Shift")));
        for (int i = 0; i < pPanel->GetElementCount(); i++)
            pPanel->GetElement(i)->SetParentRibbonBar(&bar);
        bar.SetBackstageCategory(&backstage);
        bar.SetBackstagePreferred(TRUE);
        bar.ShowMainMenu();
        if (CQVTPRibbonBackstageView* pView = pFrame->GetBackstageView())
        {
            // The bar is placed by hand here: shrink it to its caption and tab row, and lay the
            // view under them.
            bar.SetWindowPos(NULL, 0, 0, rectClient.Width(), bar.CalcBarSize(rectClient.Size(), TRUE, TRUE).cy,
                             SWP_NOZORDER);
            CRect rectView;
            pView->GetClientArea(rectView);
            pView->MoveWindow(rectView);
            pFrame->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }

    Pump(nSeconds * 1000);
    if (CQVTPRibbonBackstageView* pView = pFrame->GetBackstageView())
        pView->DestroyWindow();
    pFrame->m_Impl.m_pRibbonBar = NULL;
    bar.SetBackstageCategory(NULL);
    bar.SetApplicationButton(NULL);
    bar.DestroyWindow();
    if (::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
