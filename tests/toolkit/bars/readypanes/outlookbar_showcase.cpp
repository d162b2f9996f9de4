// Outlook bars in a window, for looking at: outlookbar_showcase.exe [seconds] [vs2012]
// Left: the classic look, four pages, the second active. Right: the toolbar mode, six
// pages with room for three page buttons, the others as icons on the bottom toolbar.
#include <afxwin.h>

#include <vector>

#include "QVTPOutlookBar.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

namespace
{
// Returns a bitmap that the caller owns and must delete. With bClearCorner a 32 x 32 image gets a
// 16 x 16 magenta square at its top left, the rest stays in the given colour.
HBITMAP SolidBitmap(int cx, int cy, COLORREF color, bool bClearCorner = false)
{
    HDC hdcScreen = ::GetDC(NULL);
    // Made from the screen DC because a fresh memory DC holds a 1 x 1 monochrome bitmap, and a
    // bitmap compatible with that would have no colours.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // The old bitmap is selected back before the DC goes: while hbm is selected here, neither an
    // image list nor DeleteObject could use it properly.
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    RECT rc = {0, 0, cx, cy};
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(hdc, &rc, brush);
    ::DeleteObject(brush);
    if (bClearCorner)
    {
        // The top-left quarter in the pages' transparent colour.
        RECT rcCorner = {0, 0, cx / 2, cy / 2};
        HBRUSH brushClear = ::CreateSolidBrush(RGB(255, 0, 255));
        ::FillRect(hdc, &rcCorner, brushClear);
        ::DeleteObject(brushClear);
    }
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return hbm;
}

// Six entries, as in kPages. AddPages indexes both by page number, so nPages must not exceed six.
const COLORREF kColors[] = {RGB(200, 60, 40), RGB(40, 120, 200), RGB(60, 160, 60),
                            RGB(200, 160, 40), RGB(140, 60, 160), RGB(40, 160, 160)};
const LPCTSTR kPages[] = {_T("Coils"), _T("Calibration"), _T("Alarms"), _T("Reports"), _T("Trends"), _T("Settings")};
const LPCTSTR kButtons[] = {_T("Strip 0.80 mm"), _T("Thickness gauge tables"), _T("Shift log"), _T("Limits")};

// Fills a bar that has been created already and appends its pages to the shared vector, which main
// uses to delete them. Pane ids run from uiFirstID upwards, so the two calls take 601 to 604 and
// 611 to 616.
void AddPages(CQVTPOutlookBar& bar, int nPages, std::vector<CQVTPOutlookBarPane*>& pages, UINT uiFirstID)
{
    CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
    pOutlook->GetPageIcons().Create(16, 16, ILC_COLOR24 | ILC_MASK, nPages, 0);
    for (int i = 0; i < nPages; ++i)
    {
        HBITMAP hbm = SolidBitmap(16, 16, kColors[i]);
        ::ImageList_Add(pOutlook->GetPageIcons().GetSafeHandle(), hbm, NULL);
        ::DeleteObject(hbm);
    }
    pOutlook->SetImageList(pOutlook->GetPageIcons().GetSafeHandle());
    pOutlook->SetTabsHeight();
    for (int i = 0; i < nPages; ++i)
    {
        CQVTPOutlookBarPane* pPage = new CQVTPOutlookBarPane;
        pPage->Create(&bar, 0x50402808, uiFirstID + i);
        pPage->SetWindowText(kPages[i]);
        for (int k = 0; k < 4; ++k)
        {
            HBITMAP hbm = SolidBitmap(32, 32, kColors[(i + k) % 6], true);
            // The index AddImage returns ties the button to its picture. Page 4, button 3 takes
            // colour (4 + 3) % 6 = 1 and command 700 + 40 + 3 = 743.
            pPage->AddButtonWithImage(pPage->AddImage(hbm), kButtons[k], 700 + 10 * i + k);
            ::DeleteObject(hbm);
        }
        // The first button checked: its frame and the page behind the image's transparent
        // corner show.
        pPage->SetButtonStyle(0, CQVTPToolbarButton::StyleChecked);
        bar.AddTab(pPage, TRUE, i == 0, TRUE);
        // The tab just added is the last one, so this has to follow AddTab; page i then gets icon
        // i of the page icon list.
        pOutlook->SetTabIcon(pOutlook->GetTabsNum() - 1, i);
        pages.push_back(pPage);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number makes atoi return 0, and the window then closes without entering
    // the message loop.
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 5;
    // Any second argument selects the VS2012 look, since its text is not compared. The manager is
    // chosen before the first window exists.
    if (argc > 2)
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    else
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));

    // On the heap because CFrameWnd deletes itself in PostNcDestroy; a local frame would be
    // deleted twice.
    CFrameWnd* pFrame = new CFrameWnd;
    if (!pFrame->Create(NULL, _T("Outlook bars"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(20, 20, 520, 470)))
        return 1;

    std::vector<CQVTPOutlookBarPane*> pages;
    CQVTPOutlookBar classic;
    classic.Create(_T("Shortcuts"), pFrame, CRect(0, 0, 230, 440), 501, WS_CHILD | WS_VISIBLE, 0);
    AddPages(classic, 4, pages, 601);
    classic.GetOutlookWnd()->SetActiveTab(1);
    classic.SetWindowPos(NULL, 5, 5, 230, 440, SWP_NOZORDER);

    CQVTPOutlookBar toolbar;
    toolbar.SetToolbarMode(TRUE);
    toolbar.Create(_T("Navigation"), pFrame, CRect(0, 0, 250, 440), 502, WS_CHILD | WS_VISIBLE, 0);
    AddPages(toolbar, 6, pages, 611);
    toolbar.SetWindowPos(NULL, 245, 5, 250, 440, SWP_NOZORDER);
    CQVTPOutlookWnd* pOutlook = toolbar.GetOutlookWnd();
    pOutlook->SetVisibleButtons(3);
    pOutlook->RecalcLayout();
    pOutlook->SetActiveTab(2);

    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    MSG msg;
    while (::GetTickCount() < dwEnd)
    {
        // PeekMessage does not wait, so the deadline is checked even when no input arrives. The
        // queue is emptied first, then the sleep keeps the loop from using a whole processor.
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::Sleep(20);
    }
    // The panes came from new in AddPages. They go while both bars, which are locals of main,
    // still exist, and each window is destroyed before its object.
    for (CQVTPOutlookBarPane* pPage : pages)
    {
        pPage->DestroyWindow();
        delete pPage;
    }
    return 0;
}
