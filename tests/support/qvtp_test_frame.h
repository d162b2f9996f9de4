// A stand-in for the toolkit's frame windows in the docking tests: a top-level window with
// a top dock bar, and test bars of a fixed wanted size that paint their own colour.
#ifndef VORNA_TESTS_SUPPORT_QVTP_TEST_FRAME_H
#define VORNA_TESTS_SUPPORT_QVTP_TEST_FRAME_H

#include <afxwin.h>

#include <memory>
#include <vector>

#include "QVTPControlBar.h"
#include "QVTPDockBar.h"

namespace qvtp_test
{
// Dock bars on the four edges of a frame, as the frame's dock manager expects them.
template <class TFrame> void AddDockBars(TFrame* pFrame, std::vector<std::unique_ptr<CQVTPDockBar>>& bars)
{
    const struct
    {
        DWORD dwAlign;
        UINT nID;
    } edges[] = {{CBRS_ALIGN_TOP, 0xE81B}, {CBRS_ALIGN_LEFT, 0xE81C}, {CBRS_ALIGN_RIGHT, 0xE81D},
                 {CBRS_ALIGN_BOTTOM, 0xE81E}};
    for (const auto& edge : edges)
    {
        bars.emplace_back(new CQVTPDockBar);
        bars.back()->Create(edge.dwAlign, CRect(0, 0, 0, 0), pFrame, edge.nID);
        pFrame->m_dockManager.AddControlBar(bars.back().get());
    }
}

inline CString PlainWindowClass()
{
    return AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

// A toolbar-like bar: wants its given size, shrinks to 40 pixels along the row.
class TestBar : public CQVTPControlBar
{
public:
    explicit TestBar(CSize sizeWanted = CSize(100, 26), COLORREF color = RGB(200, 200, 200))
        : m_sizeWanted(sizeWanted), m_color(color)
    {
        ++s_nLive;
        m_sizeMin = CSize(40, 16);
        m_dwBarStyle = CBRS_ALIGN_TOP;
        m_dwControlBarStyle = BarCanFloat | BarCanResize | BarCanClose;
    }
    ~TestBar() override
    {
        DestroyWindow();
        --s_nLive;
    }
    BOOL CreateIn(CWnd* pParent, UINT nID, BOOL bVisible = TRUE)
    {
        return CreateEx(0, PlainWindowClass(), _T(""), WS_CHILD | WS_CLIPSIBLINGS | (bVisible ? WS_VISIBLE : 0), 0, 0,
                        m_sizeWanted.cx, m_sizeWanted.cy, pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(nID));
    }
    CSize CalcBarSize(CSize, BOOL, BOOL) override { return m_sizeWanted; }
    // Stands in for the dock manager's search when set.
    CQVTPBaseControlBar* FindBarAtPoint(CPoint pt, int nTolerance, BOOL bExact, CRuntimeClass* pClass) override
    {
        return m_pFound != NULL ? m_pFound : CQVTPControlBar::FindBarAtPoint(pt, nTolerance, bExact, pClass);
    }
    CQVTPBaseControlBar* m_pFound = NULL;
    // The bar's window rectangle in its parent's client coordinates.
    CRect Place() const { return GetClientPlace(); }

    CSize m_sizeWanted;
    COLORREF m_color;
    static int s_nLive;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
        {
            PAINTSTRUCT ps;
            HDC hdc = ::BeginPaint(m_hWnd, &ps);
            RECT rc;
            ::GetClientRect(m_hWnd, &rc);
            HBRUSH hbr = ::CreateSolidBrush(m_color);
            ::FillRect(hdc, &rc, hbr);
            ::DeleteObject(hbr);
            ::FrameRect(hdc, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            CString str;
            str.Format(_T("Bar %d"), GetDlgCtrlID());
            ::SetBkMode(hdc, TRANSPARENT);
            ::DrawText(hdc, str, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        return CQVTPControlBar::WindowProc(message, wParam, lParam);
    }
};

// A cursor and key state set by the test, installed for the scope.
class ScriptedInput : public CQVTPInputSource
{
public:
    ScriptedInput() { CQVTPInputSource::Set(this); }
    ~ScriptedInput() override { CQVTPInputSource::Set(NULL); }
    CPoint GetCursorPos() override { return m_pt; }
    SHORT GetKeyState(int nVirtKey) override { return nVirtKey == m_nDownKey ? static_cast<SHORT>(0x8000) : 0; }
    CPoint m_pt;
    int m_nDownKey = 0;
};

// The frame: a hidden top-level window with a top dock bar of the given width (and
// thickness: a dock bar grows with its rows from what it is given).
class TestFrame : public CWnd
{
public:
    BOOL CreateHidden(int cx, int cy, int nDockWidth, int nDockHeight = 60)
    {
        if (!CreateEx(0, PlainWindowClass(), _T("Docking test frame"), WS_POPUP | WS_CLIPCHILDREN, 0, 0, cx, cy, NULL,
                      NULL))
            return FALSE;
        return m_dockTop.Create(CBRS_ALIGN_TOP, CRect(0, 0, nDockWidth, nDockHeight), this, 0xE81B);
    }
    ~TestFrame() override
    {
        m_dockTop.DestroyWindow();
        DestroyWindow();
    }
    CQVTPDockBar m_dockTop;
};
} // namespace qvtp_test

#endif  // VORNA_TESTS_SUPPORT_QVTP_TEST_FRAME_H
