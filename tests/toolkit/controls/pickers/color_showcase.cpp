// The colour pickers in the dark VS2012 look, for looking at:
// color_showcase.exe [seconds] [what: 0 the colour button's popup and a palette control,
// 1 the colour dialog on its custom page, 2 the colour dialog on its standard page]
#include <afx.h>
#include <afxwin.h>

#include "QVTPColorBar.h"
#include "QVTPColorDialog.h"
#include "QVTPColorMenuButton.h"
#include "QVTPPopupMenu.h"
#include "QVTPPropertySheet.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>

namespace
{
class Frame : public CFrameWnd
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The sender passes the address of a colour list in lParam, and the frame appends to it.
        // The popup's document colours come from here, so the showcase needs no document.
        if (message == QVTTOOLBAR__GETDOCUMENTCOLORS && lParam != 0)
        {
            auto* pList = reinterpret_cast<CList<COLORREF, COLORREF>*>(lParam);
            pList->AddTail(RGB(0, 122, 204));
            pList->AddTail(RGB(104, 33, 122));
            pList->AddTail(RGB(202, 81, 0));
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

void Pump(DWORD ms)
{
    const DWORD dwEnd = GetTickCount() + ms;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        // Empties the queue before looking at the clock again. The short sleep afterwards keeps
        // the loop from using a whole processor while nothing happens.
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number, so such a first argument ends the showcase
    // almost at once, and such a second one selects the popup.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int what = argc > 2 ? atoi(argv[2]) : 0;
    CQVTPVisualManagerVS2012::SetStyle(1);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    // Without animation the popup stands complete as soon as it opens.
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);

    Frame* pFrame = new Frame;
    if (!pFrame->Create(AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), _T("Colours"),
                        WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 460)))
        return 1;
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();

    if (what == 0)
    {
        CQVTPToolBar* pBar = new CQVTPToolBar;
        if (!pBar->CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 200))
            return 1;
        pBar->SetWindowPos(NULL, 0, 0, 200, 28, SWP_NOZORDER);
        CQVTPColorMenuButton proto;
        proto.m_nID = 32850;
        proto.m_strText = _T("Colour");
        proto.m_bIsAutomaticButton = TRUE;
        proto.m_strAutomaticButtonLabel = _T("Automatic");
        proto.m_clrAutomatic = RGB(0, 0, 0);
        proto.m_bIsOtherButton = TRUE;
        proto.m_strOtherButtonLabel = _T("More Colors...");
        // Makes the popup ask for document colours, which the frame answers in WindowProc.
        proto.m_bIsDocumentColors = TRUE;
        proto.m_strDocumentColorsLabel = _T("Document Colors");
        proto.m_Color = RGB(1, 2, 3);
        // The bar gets a copy, so the prototype may stay a local object.
        pBar->InsertButtonCopy(proto);
        pBar->AdjustLayout();

        CQVTPColorBar* pPalette = new CQVTPColorBar;
        pPalette->CreateControl(pFrame, CRect(360, 60, 560, 220), 300);
        pPalette->SetColor(RGB(128, 0, 0));

        // Gives the frame, the bar and the palette time to paint before the popup opens over them.
        Pump(300);
        // The cast holds because the colour button is the only one inserted into the bar.
        static_cast<CQVTPColorMenuButton*>(pBar->GetButton(0))->OpenPopupMenu();
        Pump((DWORD)seconds * 1000);
        return 0;
    }
    CQVTPColorDialog* pDialog = new CQVTPColorDialog(RGB(0, 122, 204), 0, pFrame);
    // Created modeless, so control comes back here and Pump can end the display after the given
    // time.
    if (!pDialog->Create(CQVTPColorDialog::IDD, pFrame))
        return 1;
    // Done after Create, with a check that the property sheet exists. Index 1 is the custom page;
    // for any other choice the dialog stays on the page it opens with.
    if (what == 1 && pDialog->m_pPropSheet != NULL)
        pDialog->m_pPropSheet->SetActivePage(1);
    pDialog->ShowWindow(SW_SHOW);
    Pump((DWORD)seconds * 1000);
    return 0;
}
