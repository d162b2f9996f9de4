// Test doubles of the container-tree tests: a hidden site window at the screen origin, plain
// docking panes of a given place and minimum size, and live counters of sliders and nodes.
#ifndef VORNA_TESTS_TOOLKIT_BARS_PANES_PANES_TREE_SUPPORT_H
#define VORNA_TESTS_TOOLKIT_BARS_PANES_PANES_TREE_SUPPORT_H

#include <afxwin.h>

#include <vector>

#include "QVTPBarContainer.h"
#include "QVTPBarContainerManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPSlider.h"

namespace panes_test
{
inline CString PlainClass()
{
    return AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

// A borderless popup at the screen origin: its client coordinates are screen coordinates.
inline BOOL CreateSite(CWnd& site, int cx = 600, int cy = 400, BOOL bVisible = FALSE)
{
    return site.CreateEx(0, PlainClass(), _T("Site"), WS_POPUP | WS_CLIPCHILDREN | (bVisible ? WS_VISIBLE : 0), 0, 0,
                         cx, cy, NULL, NULL);
}

// A docking pane that is only a window of a place, a minimum size and a colour.
class Pane : public CQVTPDockingControlBar
{
public:
    explicit Pane(CSize sizeMin = CSize(20, 20), COLORREF color = RGB(230, 230, 230)) : m_color(color)
    {
        m_sizeMin = sizeMin;
    }
    ~Pane() override { DestroyWindow(); }
    BOOL CreateIn(CWnd* pParent, UINT nID, const CRect& rect, BOOL bVisible = TRUE)
    {
        return CWnd::CreateEx(0, PlainClass(), _T("Pane"), WS_CHILD | WS_CLIPSIBLINGS | (bVisible ? WS_VISIBLE : 0),
                              rect.left, rect.top, rect.Width(), rect.Height(), pParent->GetSafeHwnd(),
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
    }
    CRect Place() const { return GetClientPlace(); }
    COLORREF m_color;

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
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        return CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
    }
};

// A slider that counts live objects (it frees itself once its window goes).
class CountedSlider : public CQVTPSlider
{
    DECLARE_DYNCREATE(CountedSlider)
public:
    CountedSlider() { ++s_nLive; }
    ~CountedSlider() override { --s_nLive; }
    static int s_nLive;
};

// A node class that counts live nodes.
class CountedNode : public CQVTPBarContainer
{
    DECLARE_DYNCREATE(CountedNode)
public:
    CountedNode() { ++s_nLive; }
    ~CountedNode() override { --s_nLive; }
    static int s_nLive;
};

inline CRect WindowPlace(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    if (CWnd* pParent = pWnd->GetParent())
        pParent->ScreenToClient(rect);
    return rect;
}
} // namespace panes_test

#include <functional>

namespace panes_test
{
// The bytes an archive stores.
inline std::vector<BYTE> Store(const std::function<void(CArchive&)>& fn)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        fn(ar);
        ar.Close();
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(n);
    file.SeekToBegin();
    if (n != 0)
        file.Read(bytes.data(), n);
    return bytes;
}

// Loads from bytes; answers the archive exception's cause, or -1 when none was raised.
inline int Load(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& fn)
{
    CMemFile file(bytes.empty() ? NULL : bytes.data(), static_cast<UINT>(bytes.size()));
    int nCause = -1;
    try
    {
        CArchive ar(&file, CArchive::load);
        fn(ar);
    }
    catch (CArchiveException* e)
    {
        nCause = e->m_cause;
        e->Delete();
    }
    return nCause;
}

// Little-endian 32-bit values, as the archive writes them.
inline void Put(std::vector<BYTE>& bytes, std::initializer_list<int> values)
{
    for (int v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
}
} // namespace panes_test

#endif  // VORNA_TESTS_TOOLKIT_BARS_PANES_PANES_TREE_SUPPORT_H
