// Test doubles of the docked bars: fixed sizes, recorded calls.
#ifndef VORNA_TESTS_TOOLKIT_FRAMES_DOCKMGR_FAKE_BARS_H
#define VORNA_TESTS_TOOLKIT_FRAMES_DOCKMGR_FAKE_BARS_H

#include "QVTPControlBar.h"
#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPGlobalData.h"

#include <afxframe.h>

// Creates a child of the frame with the alignment bits as bar style.
template <class T>
bool CreateBar(T& bar, CWnd& parent, DWORD dwAlign, UINT nID, BOOL bVisible = TRUE)
{
    bar.m_dwBarStyle = dwAlign;
    // Through CWnd: a slider's own CreateEx hides the window-class overload.
    return static_cast<CWnd&>(bar).CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""),
                        WS_CHILD | (bVisible ? WS_VISIBLE : 0), 0, 0, 5, 5, parent.GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))) != FALSE;
}

template <class TBase>
class Fixed : public TBase
{
public:
    explicit Fixed(CSize size = CSize(0, 0), BOOL bMovable = TRUE) : m_size(size), m_bMovable(bMovable)
    {
        this->SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat | CQVTPBaseControlBar::BarCanResize |
                                 CQVTPBaseControlBar::BarCanClose);
    }
    CSize CalcBarSize(CSize, BOOL, BOOL) override { return m_size; }
    BOOL IsMovable() const override { return m_bMovable; }
    void AdjustLayout() override { ++m_nAdjustLayout; }
    CSize m_size;
    BOOL m_bMovable;
    int m_nAdjustLayout = 0;
};

using FakeBar = Fixed<CQVTPControlBar>;
using FakePane = Fixed<CQVTPDockingControlBar>;
using FakeAutoHideDockBar = Fixed<CQVTPAutoHideDockBar>;

class FakeDockBar : public Fixed<CQVTPDockBar>
{
public:
    explicit FakeDockBar(CSize size) : Fixed<CQVTPDockBar>(size) {}
    void AdjustRowsToRect(CRect& rect) override { m_rowsRect = rect; ++m_nRows; }
    CRect m_rowsRect;
    int m_nRows = 0;
};

// A border-less hidden frame: its client area is its window rectangle.
inline bool CreateFrame(CFrameWnd& frame, const CRect& rect, DWORD dwExStyle = 0)
{
    return frame.CreateEx(dwExStyle, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""),
                          WS_POPUP | WS_CLIPCHILDREN, rect.left, rect.top, rect.Width(), rect.Height(), NULL,
                          NULL) != FALSE;
}

#endif  // VORNA_TESTS_TOOLKIT_FRAMES_DOCKMGR_FAKE_BARS_H
