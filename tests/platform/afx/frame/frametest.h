// Shared pieces of the frame tests: recording bars, views and frames.
#ifndef VORNA_TESTS_PLATFORM_AFX_FRAME_FRAMETEST_H
#define VORNA_TESTS_PLATFORM_AFX_FRAME_FRAMETEST_H

#include "frameres.h"
#include "testutil.h"

#include <afxframe.h>

#include <ostream>

#include <string>
#include <vector>

// A bar of a fixed thickness along its edge.
class TestBar : public CControlBar
{
public:
    TestBar() { m_bAutoDelete = FALSE; }
    // Creates the bar as child nID of pParent along the edge dwAlign (CBRS_ALIGN_*).
    BOOL CreateBar(CWnd* pParent, DWORD dwAlign, int nThickness, UINT nID, BOOL bVisible = TRUE)
    {
        m_nThickness = nThickness;
        return Create(NULL, NULL, (bVisible ? WS_VISIBLE : 0) | dwAlign, CRect(0, 0, 1, 1), pParent, nID);
    }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override
    {
        nLayouts++;
        if (pFrameToRelayout != NULL)
            pFrameToRelayout->RecalcLayout(); // a bar asking for layout while one runs
        return bHorz ? CSize(10, m_nThickness) : CSize(m_nThickness, 10);
    }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        updates.push_back(pTarget);
        lastDisable = bDisableIfNoHndler;
    }
    // The window rectangle in its parent's client coordinates.
    CRect RectInParent() const
    {
        CRect rect;
        GetWindowRect(&rect);
        ::MapWindowPoints(NULL, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
        return rect;
    }

    int m_nThickness = 0;
    int nLayouts = 0;
    CFrameWnd* pFrameToRelayout = NULL;
    std::vector<CFrameWnd*> updates;
    BOOL lastDisable = FALSE;
};

// Records the commands it handles.
extern std::vector<std::string> g_handled;

class TestView : public CView
{
    DECLARE_DYNCREATE(TestView)
public:
    int nInitialUpdates = 0;
    void OnInitialUpdate() override { nInitialUpdates++; }

protected:
    afx_msg void OnView() { g_handled.push_back("view"); }
    afx_msg void OnBoth() { g_handled.push_back("view both"); }
    DECLARE_MESSAGE_MAP()
};

class TestFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(TestFrameWnd)
public:
    BOOL bDisableFrameCommand = FALSE;

protected:
    afx_msg void OnFrame() { g_handled.push_back("frame"); }
    afx_msg void OnBoth() { g_handled.push_back("frame both"); }
    afx_msg void OnUpdateFrame(CCmdUI* pCmdUI) { pCmdUI->Enable(!bDisableFrameCommand); }
    DECLARE_MESSAGE_MAP()
};

class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp(_T("FrameTest")) {}

protected:
    afx_msg void OnApp() { g_handled.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};

// A hidden frame made on the heap, as frames must be (they delete themselves).
template <class TFrame = CFrameWnd>
TFrame* NewFrame(const CRect& rect = CRect(0, 0, 420, 340), DWORD dwStyle = WS_OVERLAPPEDWINDOW)
{
    TFrame* pFrame = new TFrame;
    if (!pFrame->Create(NULL, _T("frame"), dwStyle, rect))
        return NULL;
    return pFrame;
}

// GoogleTest shows strings (UTF-8) and rectangles in failure messages.
inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << CW2A(s, CP_UTF8) << '"'; }
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

// The client rectangle of a child in its parent's client coordinates.
CRect ChildRect(HWND hWnd);
// The texts and ids of a menu's items.
std::vector<std::wstring> MenuTexts(HMENU hMenu);

#endif  // VORNA_TESTS_PLATFORM_AFX_FRAME_FRAMETEST_H
