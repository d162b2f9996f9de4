// The themed property page inside and outside the toolkit's property sheet.
#include "test_support.h"

#include "QVTPGlobalData.h"
#include "QVTPPropertyPage.h"
#include "QVTPPropertySheet.h"

#include <gtest/gtest.h>

namespace
{
// A popup style, because each sheet is created modeless and without a parent window.
const DWORD kSheetStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Client coordinates of the page, so that positions taken from different sheets can be compared
// wherever each window lands on the screen.
CRect ChildRect(CWnd& page, int nId)
{
    CRect r;
    ::GetWindowRect(::GetDlgItem(page.m_hWnd, nId), &r);
    page.ScreenToClient(r);
    return r;
}

// Takes the counted messages out of the queue, so a second call sees only what was posted since
// the first. Not usable for WM_PAINT, which PeekMessage does not remove while the window has an
// update region.
int CountPosted(HWND hWnd, UINT message)
{
    int n = 0;
    MSG msg;
    while (::PeekMessage(&msg, hWnd, message, message, PM_REMOVE))
        n++;
    return n;
}
} // namespace

TEST(ThemedPropertyPage, OutsideAToolkitSheetItIsAThemedDialogWithoutHeader)
{
    ThemeScope theme;
    // MFC's own sheet, so the page finds no toolkit header settings to take over.
    CPropertySheet sheet;
    CQVTPPropertyPage page(IDD_PAGE);
    page.EnableThemePainting(TRUE);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(NULL, kSheetStyle));
    PumpMessages();
    ASSERT_NE(page.m_hWnd, (HWND)NULL);
    EXPECT_FALSE(page.HasHeader());
    EXPECT_TRUE(page.GetHeaderRect().IsRectEmpty());
    EXPECT_TRUE(page.IsThemePaintingOn());
    EXPECT_EQ(PixelAfterErase(page.m_hWnd, CPoint(2, 2)), CTestVisualManager::kDialogColor);
    sheet.DestroyWindow();
}

TEST(ThemedPropertyPage, HeaderHeightMovesTheControlsFromTwoPixelsOn)
{
    ThemeScope theme;
    int nTopWithout = 0;
    // Height 0 must come first: that pass stores the edit box's top as the baseline for the
    // others. Height 1 adds nothing, 2 moves the box by 2 and 12 by 12.
    static const int kHeights[] = {0, 1, 2, 12};
    for (int h : kHeights)
    {
        CQVTPPropertySheet sheet;
        sheet.m_nPageHeaderSetting = 1;
        sheet.m_nHeaderHeight = h;
        CQVTPPropertyPage page(IDD_PAGE);
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create(NULL, kSheetStyle));
        PumpMessages();
        const int nTop = ChildRect(page, IDC_EDIT).top;
        if (h == 0)
            nTopWithout = nTop;
        else
            EXPECT_EQ(nTop, nTopWithout + (h > 1 ? h : 0)) << h;
        // A page with a header is painted white when theme painting is off.
        EXPECT_TRUE(page.HasHeader());
        // y = 60 lies below the tallest strip (12), so the pixel belongs to the page's background.
        EXPECT_EQ(PixelAfterErase(page.m_hWnd, CPoint(2, 60)), RGB(255, 255, 255)) << h;
        sheet.DestroyWindow();
    }
}

TEST(ThemedPropertyPage, ChangedHeaderStripAsksForOneRepaint)
{
    ThemeScope theme;
    CQVTPPropertySheet sheet;
    sheet.m_nPageHeaderSetting = 1;
    sheet.m_nHeaderHeight = 20;
    CQVTPPropertyPage page(IDD_PAGE);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(NULL, kSheetStyle));
    PumpMessages();
    CRect client;
    page.GetClientRect(client);
    EXPECT_EQ(page.GetHeaderRect(), CRect(0, 0, client.right, 20));

    page.SetWindowPos(NULL, 0, 0, client.Width() + 30, client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    // SetWindowPos delivers the size change before it returns, so the request is already queued.
    // Count before pumping, or the message would be dispatched and missed.
    EXPECT_EQ(CountPosted(page.m_hWnd, 2027), 1);
    EXPECT_EQ(page.GetHeaderRect(), CRect(0, 0, client.right + 30, 20));
    // Same size again: the strip did not change, no request.
    page.SetWindowPos(NULL, 0, 0, client.Width() + 30, client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // The count above emptied the queue, so a request found here could only come from the second
    // call.
    EXPECT_EQ(CountPosted(page.m_hWnd, 2027), 0);
    sheet.DestroyWindow();
}

TEST(ThemedPropertyPage, HighContrastGivesHeaderPagesThemedControlsAndNoWhite)
{
    ThemeScope theme;
    const BOOL bOld = qvtpGlobalData.IsBlackHighContrast;
    // Set before the sheet exists, so the page goes through its whole creation in high contrast.
    // The flag is global, hence the saved value.
    qvtpGlobalData.IsBlackHighContrast = TRUE;
    CQVTPPropertySheet sheet;
    sheet.m_nPageHeaderSetting = 1;
    sheet.m_nHeaderHeight = 20;
    CQVTPPropertyPage page(IDD_PAGE);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(NULL, kSheetStyle));
    PumpMessages();
    // Nothing here calls EnableThemePainting; the high contrast flag alone turns it on for a page
    // with a header.
    EXPECT_TRUE(page.IsThemePaintingOn());
    EXPECT_FALSE(page.GetImpl().m_bIsWhiteBackground);
    EXPECT_EQ(PixelAfterErase(page.m_hWnd, CPoint(2, 60)), CTestVisualManager::kDialogColor);
    sheet.DestroyWindow();
    qvtpGlobalData.IsBlackHighContrast = bOld;
}
