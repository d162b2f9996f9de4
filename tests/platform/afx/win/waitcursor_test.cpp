// The wait cursor: counted, and held against WM_SETCURSOR (what the system sends at
// every mouse move) until as many ends as begins have come.
#include "testutil.h"

#include <gtest/gtest.h>

namespace
{
HCURSOR Cursor(LPCTSTR id) { return ::LoadCursor(NULL, id); }

// What the system sends when the mouse moves over hWnd's client area.
LRESULT MouseMovesOver(HWND hWnd)
{
    return ::SendMessage(hWnd, WM_SETCURSOR, (WPARAM)hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// A window of a class with the cross cursor.
class CrossWnd : public CWnd
{
public:
    CrossWnd()
    {
        CreateEx(0, AfxRegisterWndClass(0, Cursor(IDC_CROSS)), _T("cross"), WS_POPUP, 0, 0, 100, 100, NULL, NULL);
    }
    ~CrossWnd() override { DestroyWindow(); }
};

// A window that sets its own cursor in OnSetCursor.
class HandWnd : public CWnd
{
public:
    HandWnd() { CreateEx(0, AfxRegisterWndClass(0), _T("hand"), WS_POPUP, 0, 0, 100, 100, NULL, NULL); }
    ~HandWnd() override { DestroyWindow(); }
    int nCalls = 0;

protected:
    afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT)
    {
        ++nCalls;
        ::SetCursor(Cursor(IDC_HAND));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HandWnd, CWnd)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

TEST(WaitCursor, HeldWhileCountedThenTheWindowsOwnCursor)
{
    CrossWnd cross;
    HandWnd hand;
    // A control of the system's inside our window: its default handling asks the parent.
    HWND hStatic = ::CreateWindow(_T("STATIC"), _T("s"), WS_CHILD, 0, 0, 20, 20, cross.m_hWnd, NULL, NULL, NULL);
    ASSERT_TRUE(::IsWindow(hStatic));

    MouseMovesOver(cross.m_hWnd);
    ASSERT_EQ(Cursor(IDC_CROSS), ::GetCursor());

    cross.BeginWaitCursor();
    EXPECT_EQ(Cursor(IDC_WAIT), ::GetCursor());
    cross.BeginWaitCursor(); // nested
    cross.EndWaitCursor();
    for (HWND hWnd : {cross.m_hWnd, hand.m_hWnd, hStatic})
    {
        ::SetCursor(Cursor(IDC_ARROW)); // the cursor as another window left it
        EXPECT_EQ(TRUE, MouseMovesOver(hWnd));
        EXPECT_EQ(Cursor(IDC_WAIT), ::GetCursor());
    }
    EXPECT_EQ(0, hand.nCalls); // its handler did not run meanwhile

    cross.EndWaitCursor();
    EXPECT_EQ(Cursor(IDC_CROSS), ::GetCursor()); // the cursor before the wait
    MouseMovesOver(hand.m_hWnd);
    EXPECT_EQ(1, hand.nCalls);
    EXPECT_EQ(Cursor(IDC_HAND), ::GetCursor());
    MouseMovesOver(hStatic);
    EXPECT_EQ(Cursor(IDC_ARROW), ::GetCursor()); // the static control's class cursor
    MouseMovesOver(cross.m_hWnd);
    EXPECT_EQ(Cursor(IDC_CROSS), ::GetCursor());

    // An end too many is ignored: the next begin counts from zero again.
    cross.EndWaitCursor();
    MouseMovesOver(cross.m_hWnd);
    EXPECT_EQ(Cursor(IDC_CROSS), ::GetCursor());
    cross.BeginWaitCursor();
    MouseMovesOver(cross.m_hWnd);
    EXPECT_EQ(Cursor(IDC_WAIT), ::GetCursor());
    cross.EndWaitCursor();
    MouseMovesOver(cross.m_hWnd);
    EXPECT_EQ(Cursor(IDC_CROSS), ::GetCursor());
}

TEST(WaitCursor, CWaitCursorForItsLifetime)
{
    CrossWnd cross;
    MouseMovesOver(cross.m_hWnd);
    {
        CWaitCursor wait;
        EXPECT_EQ(Cursor(IDC_WAIT), ::GetCursor());
        ::SetCursor(Cursor(IDC_ARROW)); // as a message box would
        wait.Restore();
        EXPECT_EQ(Cursor(IDC_WAIT), ::GetCursor());
        ::SetCursor(Cursor(IDC_ARROW));
        MouseMovesOver(cross.m_hWnd);
        EXPECT_EQ(Cursor(IDC_WAIT), ::GetCursor());
    }
    MouseMovesOver(cross.m_hWnd);
    EXPECT_EQ(Cursor(IDC_CROSS), ::GetCursor());

    // Without a wait cursor, restoring shows none.
    CCmdTarget target;
    ::SetCursor(Cursor(IDC_ARROW));
    target.RestoreWaitCursor();
    EXPECT_EQ(Cursor(IDC_ARROW), ::GetCursor());
}
}
