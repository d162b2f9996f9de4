// A ribbon status bar in the Office 2007 look, blue style (or the style number given), for
// looking at: two panes (one checked, one hot), a progress bar half full, and in the extended
// area at the right a zoom slider (minus, channel, thumb, plus) with a key tip over its thumb.
// The bar's own element layout is not there yet, so the showcase places the elements and calls
// the look's operations for them. ribbon_status_showcase.exe [seconds] [style]
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonProgressBar.h"
#include "QVTPVisualManager2007.h"

#include <cstdlib>

namespace
{
// Shared by the element rectangles, the bar's window and the frame's client area, so a change here
// moves them together.
const int kWidth = 640, kBarHeight = 24;

// Paints itself completely from elements placed by hand in client coordinates. The elements are
// members of the bar and point back to it, so they live exactly as long as it does.
class ShowcaseStatusBar : public CQVTPRibbonStatusBar
{
public:
    ShowcaseStatusBar()
    {
        // Right and bottom are exclusive: with a bar 24 high, the pane covers rows 1 to 22 and
        // leaves one row free above and below.
        m_paneReady.m_rect = CRect(4, 1, 84, kBarHeight - 1);
        m_paneReady.m_nChecked = 1;
        m_paneReady.m_pParentBar = this;
        m_paneHot.m_rect = CRect(88, 1, 168, kBarHeight - 1);
        m_paneHot.m_bIsHighlighted = TRUE;
        m_paneHot.m_pParentBar = this;
        m_progress.m_rect = CRect(180, 5, 330, kBarHeight - 5);
        m_progress.m_nPos = 55;
        m_zoom.m_rect = CRect(kWidth - 200, 1, kWidth - 8, kBarHeight - 1);
        m_zoom.m_pParentBar = this;
        // Only the zoom slider joins the extended elements; the two panes just get their parent
        // set. What is added is the address of a member, not of a heap object.
        m_arExElements.Add(&m_zoom);
    }

    CQVTPRibbonSlider m_paneReady, m_paneHot, m_zoom;
    CQVTPRibbonProgressBar m_progress;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Everything but painting goes to the base class. WM_PAINT ends here, so the base never
        // draws its own content over the showcase's.
        if (message != WM_PAINT)
            return CQVTPRibbonStatusBar::WindowProc(message, wParam, lParam);
        CPaintDC dc(this);
        // The cast holds only because main makes the 2007 manager the default before any window
        // exists; another default manager would make it invalid.
        CQVTPVisualManager2007* p = static_cast<CQVTPVisualManager2007*>(CQVTPVisualManager::GetInstance());
        CRect rect;
        GetClientRect(rect);
        p->OnFillBarBackground(&dc, this, rect, rect);
        dc.SetBkMode(TRANSPARENT);
        CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
        const struct
        {
            CQVTPRibbonSlider* pane;
            LPCTSTR text;
        } panes[] = {{&m_paneReady, _T("Ready")}, {&m_paneHot, _T("Strip 4711")}};
        for (const auto& pane : panes)
        {
            // The pane's fill is drawn before its text, which would otherwise be covered. The call
            // also gives the text colour, where -1 means none of its own and the status bar's
            // general text colour is used.
            const COLORREF clr = p->OnDrawRibbonStatusBarSlider(&dc, this, pane.pane);
            dc.SetTextColor(clr != (COLORREF)-1 ? clr : p->ColorStatusBarText);
            CRect rectText = pane.pane->GetRect();
            dc.DrawText(pane.text, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        CRect rectChunk;
        // Works out the filled part from the position set in the constructor; the whole rectangle
        // and the filled part are then both passed to the look.
        m_progress.GetProgressRect(m_progress.GetRect(), rectChunk);
        p->OnDrawRibbonProgressBar(&dc, &m_progress, m_progress.GetRect(), rectChunk, FALSE);

        // The zoom slider: minus, the channel with its thumb at 60 %, plus.
        const CRect rectZoom = m_zoom.GetRect();
        // Centres the 16-pixel buttons in the slider: its rows run from 1 to 23, 22 high, so the
        // buttons start at 1 + (22 - 16) / 2 = 4 and end at 20.
        const int cyButton = 16, yButton = rectZoom.top + (rectZoom.Height() - cyButton) / 2;
        const CRect rectMinus(rectZoom.left, yButton, rectZoom.left + 16, yButton + cyButton);
        const CRect rectPlus(rectZoom.right - 16, yButton, rectZoom.right, yButton + cyButton);
        p->OnDrawRibbonSliderZoomButton(&dc, &m_zoom, rectMinus, TRUE, FALSE, FALSE, FALSE);
        p->OnDrawRibbonSliderZoomButton(&dc, &m_zoom, rectPlus, FALSE, TRUE, FALSE, FALSE);
        // Leaves 6 pixels beside each button: minus ends at 456 and plus starts at 616, so the
        // channel runs from 462 to 610.
        const CRect rectChannel(rectMinus.right + 6, rectZoom.top, rectPlus.left - 6, rectZoom.bottom);
        p->OnDrawRibbonSliderChannel(&dc, &m_zoom, rectChannel);
        // Multiplied before dividing, as 6 / 10 alone would be 0 in integers: 148 * 6 / 10 = 88,
        // which puts the thumb at 462 + 88 = 550.
        const int xThumb = rectChannel.left + rectChannel.Width() * 6 / 10;
        // Five pixels to the left and an exclusive edge six to the right make the thumb 11 wide,
        // with xThumb as its middle column.
        const CRect rectThumb(xThumb - 5, rectZoom.top + (rectZoom.Height() - 16) / 2, xThumb + 6,
                              rectZoom.top + (rectZoom.Height() - 16) / 2 + 16);
        p->OnDrawRibbonSliderThumb(&dc, &m_zoom, rectThumb, TRUE, FALSE, FALSE);
        dc.SelectObject(pOldFont);
        return 0;
    }
};

// The window above the bar, with a key tip box over the empty area.
class ShowcaseWnd : public CWnd
{
public:
    ShowcaseStatusBar m_bar;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
        {
            CPaintDC dc(this);
            CRect rect;
            GetClientRect(rect);
            // The window class is registered without a background brush, so this fill is what
            // clears the client area.
            dc.FillSolidRect(rect, RGB(255, 255, 255));
            CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
            CQVTPVisualManager::GetInstance()->OnDrawRibbonKeyTip(&dc, &m_bar.m_zoom, CRect(20, 20, 40, 38), _T("Z"));
            // The second key tip shows the disabled state by borrowing the bar's own zoom slider.
            // The flag is put back at once, as the bar passes the same element to the look when it
            // paints.
            m_bar.m_zoom.m_bIsDisabled = TRUE;
            CQVTPVisualManager::GetInstance()->OnDrawRibbonKeyTip(&dc, &m_bar.m_zoom, CRect(50, 20, 70, 38), _T("Q"));
            m_bar.m_zoom.m_bIsDisabled = FALSE;
            dc.SelectObject(pOldFont);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int style = argc > 2 ? atoi(argv[2]) : 0;
    CQVTPVisualManager2007::SetStyle(style);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
    CQVTPVisualManager::GetInstance();

    ShowcaseWnd wnd;
    CRect rect(0, 0, kWidth, 120);
    ::AdjustWindowRect(rect, WS_OVERLAPPEDWINDOW, FALSE);
    // The size passed is the outer one, enlarged so that the client area comes out at 640 by 120;
    // the bar below then fills its last 24 rows, from 96 on.
    wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Office 2007 ribbon status bar"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20,
                 20, rect.Width(), rect.Height(), NULL, NULL);
    wnd.m_bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, 0, 120 - kBarHeight, kWidth,
                       kBarHeight, wnd.GetSafeHwnd(), (HMENU)(UINT_PTR)0xE801);
    wnd.UpdateWindow();
    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    wnd.m_bar.DestroyWindow();
    wnd.DestroyWindow();
    // Comes after both windows are destroyed, since their painting asks for the manager's
    // instance.
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
