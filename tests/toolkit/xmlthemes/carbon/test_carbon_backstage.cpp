// The Carbon look's backstage view, opened by the application button of a frame's ribbon as an
// application opens it: the command column is as wide as its widest command's text in the bar's
// font plus the margins, and on screen every command's text stays left of the page.
#include "styles_fixture.h"

#include "QVTPFrameWnd.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManagerCarbon.h"

#include <algorithm>

class CarbonBackstageTest : public StylesTest
{
};

TEST_F(CarbonBackstageTest, CommandColumnHoldsItsWidestCommandLeftOfThePage)
{
    // Frames look for the application.
    CWinApp app(_T("VornaCarbonBackstageTest"));
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
    ASSERT_TRUE(((CQVTPVisualManagerCarbon*)CQVTPVisualManager::GetInstance())->StyleLoaded);

    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    ASSERT_TRUE(pFrame->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                                 _T("Backstage test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), NULL, 0));
    CQVTPRibbonBar bar;
    ASSERT_TRUE(bar.Create(pFrame));
    pFrame->m_Impl.m_pRibbonBar = &bar;
    CQVTPRibbonMainButton mainButton;
    bar.SetApplicationButton(&mainButton, CSize(40, 40));
    bar.AddCategory(new CQVTPRibbonCategory(&bar, _T("Measure"), 0, 0));

    const LPCTSTR labels[] = {_T("Close Shift"), _T("Save Coil Report"), _T("Exit")};
    CQVTPRibbonCategory backstage(&bar, _T("File"), 0, 0);
    CQVTPRibbonBackstageViewPanel* pPanel = new CQVTPRibbonBackstageViewPanel;
    backstage.AddPanel(pPanel);
    for (int i = 0; i < 3; i++)
        pPanel->AddCommand(new CQVTPRibbonButton(801 + i, labels[i]));
    for (int i = 0; i < pPanel->GetElementCount(); i++)
        pPanel->GetElement(i)->SetParentRibbonBar(&bar);
    bar.SetBackstageCategory(&backstage);
    bar.SetBackstagePreferred(TRUE);

    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    bar.SetWindowPos(NULL, 0, 0, rectClient.Width(), bar.CalcBarSize(rectClient.Size(), TRUE, TRUE).cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    bar.ShowMainMenu();
    CQVTPRibbonBackstageView* pView = pFrame->GetBackstageView();
    ASSERT_NE(pView, nullptr);
    pView->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    pView->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    // The widest text in the font the bar lays the view out with.
    int cxWidest = 0;
    {
        CClientDC dc(&bar);
        const HFONT hFont = (HFONT)bar.SendMessage(WM_GETFONT);
        CFont* pOld = dc.SelectObject(hFont != NULL ? CFont::FromHandle(hFont) : &qvtpGlobalData.FontRegular);
        for (LPCTSTR label : labels)
            cxWidest = std::max<int>(cxWidest, dc.GetTextExtent(label).cx);
        dc.SelectObject(pOld);
    }
    ASSERT_GT(cxWidest, 40);
    // A command without image beside its text: 3 pixels of margin on each side, a menu part of
    // one margin and 1 more; the column adds the panel's horizontal margin (the look's category
    // indent) twice on each side.
    const int nMargin = pPanel->m_nXMargin;
    EXPECT_EQ(pPanel->GetCommandsRect().Width(), cxWidest + 2 * 3 + 3 + 1 + 4 * nMargin);

    // On screen: the page's edge is where a row below the commands turns into the page colour;
    // each command's text (pixels unlike the column around it) lies left of it.
    CRect rectView;
    pView->GetWindowRect(rectView);
    const int xEdge = rectView.left + pPanel->GetCommandsRect().right;
    HDC hScreen = ::GetDC(NULL);
    const int yBelow = rectView.top + pPanel->GetElement(2)->GetRect().bottom + 20;
    const COLORREF clrColumn = ::GetPixel(hScreen, xEdge - 2, yBelow);
    const COLORREF clrPage = ::GetPixel(hScreen, xEdge + 2, yBelow);
    EXPECT_NE(clrColumn, clrPage);
    EXPECT_EQ(::GetPixel(hScreen, rectView.left + 2, yBelow), clrColumn);
    for (int i = 0; i < 3; i++)
    {
        const CRect rect = pPanel->GetElement(i)->GetRect();
        int nText = 0, nOnPage = 0;
        for (int y = rectView.top + rect.top; y < rectView.top + rect.bottom; y++)
            for (int x = rectView.left; x < rectView.right; x++)
            {
                const COLORREF clr = ::GetPixel(hScreen, x, y);
                if (x < xEdge)
                    nText += clr != clrColumn;
                else
                    nOnPage += clr != clrPage;
            }
        EXPECT_GT(nText, 20) << i;
        EXPECT_EQ(nOnPage, 0) << i;
    }
    ::ReleaseDC(NULL, hScreen);

    pView->DestroyWindow();
    bar.SetBackstageCategory(NULL);
    bar.SetApplicationButton(NULL);
    pFrame->m_Impl.m_pRibbonBar = NULL;
    bar.DestroyWindow();
    pFrame->DestroyWindow();
}
