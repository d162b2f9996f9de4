// Anchored control layout: rectangles computed by hand from the host's size change.
#include "test_support.h"

#include "QVTPControlsLayout.h"
#include "QVTPFormView.h"
#include "dlgres.h"

#include <gtest/gtest.h>

namespace
{
// A top-level host without a frame, so that its client size is its window size.
class LayoutHost
{
public:
    LayoutHost(int cx, int cy)
    {
        host.CreateEx(0, AfxRegisterWndClass(0), _T("host"), WS_POPUP, CRect(0, 0, cx, cy), NULL, 0);
    }
    ~LayoutHost()
    {
        for (CWnd* p : children)
        {
            p->DestroyWindow();
            delete p;
        }
        host.DestroyWindow();
    }
    HWND Add(LPCTSTR lpszClass, const CRect& rect, DWORD dwStyle = 0)
    {
        CWnd* p = new CWnd;
        p->CreateEx(0, lpszClass, _T(""), WS_CHILD | WS_VISIBLE | dwStyle, rect, &host, 100 + (int)children.size());
        children.push_back(p);
        return p->m_hWnd;
    }
    void Resize(int cx, int cy) { host.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER); }
    CWnd host;
    std::vector<CWnd*> children;
};

CRect RectIn(HWND hChild)
{
    CRect r;
    ::GetWindowRect(hChild, &r);
    ::MapWindowPoints(NULL, ::GetParent(hChild), reinterpret_cast<POINT*>(&r), 2);
    return r;
}
} // namespace

TEST(ControlsLayout, AnchorsMoveAndSizeByTheirShareOfTheChange)
{
    LayoutHost h(200, 100);
    const HWND hButton = h.Add(_T("Button"), CRect(140, 70, 190, 90));
    const HWND hEdit = h.Add(_T("Edit"), CRect(10, 10, 110, 30));
    const HWND hLeft = h.Add(_T("Static"), CRect(10, 40, 90, 90));
    const HWND hRight = h.Add(_T("Static"), CRect(100, 40, 180, 90));
    const HWND hHalf = h.Add(_T("Static"), CRect(10, 0, 20, 5));

    CQVTPStaticLayout layout;
    ASSERT_TRUE(layout.SetHost(&h.host));
    EXPECT_TRUE(layout.AnchorControl(hButton, CQVTPStaticLayout::Both, CQVTPStaticLayout::None));
    EXPECT_TRUE(layout.AnchorControl(hEdit, CQVTPStaticLayout::None, CQVTPStaticLayout::Horz));
    EXPECT_TRUE(layout.AnchorControl(hLeft, CQVTPStaticLayout::None, CQVTPStaticLayout::Both, CPoint(100, 100),
                                     CPoint(50, 100)));
    EXPECT_TRUE(layout.AnchorControl(hRight, CQVTPStaticLayout::Horz, CQVTPStaticLayout::Both, CPoint(50, 100),
                                     CPoint(50, 100)));
    EXPECT_TRUE(layout.AnchorControl(hHalf, CQVTPStaticLayout::Horz, CQVTPStaticLayout::None, CPoint(50, 100)));
    // Anchoring the same window twice keeps the first record.
    EXPECT_FALSE(layout.AnchorControl(hEdit, CQVTPStaticLayout::Both, CQVTPStaticLayout::Both));
    EXPECT_EQ(layout.GetItemCount(), 5);

    // +101 wide, +60 high.
    h.Resize(301, 160);
    layout.ApplyLayout();
    EXPECT_EQ(RectIn(hButton), CRect(241, 130, 291, 150));
    EXPECT_EQ(RectIn(hEdit), CRect(10, 10, 211, 30));
    // The lists share the extra width: 50.5 each, truncated toward zero.
    EXPECT_EQ(RectIn(hLeft), CRect(10, 40, 140, 150));
    EXPECT_EQ(RectIn(hRight), CRect(150, 40, 280, 150));
    // Half the move: 10 + 50.5 -> 60.
    EXPECT_EQ(RectIn(hHalf), CRect(60, 0, 70, 5));
}

TEST(ControlsLayout, NormalisationAndComboBoxes)
{
    LayoutHost h(200, 100);
    const HWND hMove = h.Add(_T("Button"), CRect(10, 10, 30, 20));
    const HWND hDrop = h.Add(_T("ComboBox"), CRect(10, 30, 110, 130), CBS_DROPDOWNLIST);
    const HWND hSimple = h.Add(_T("ComboBox"), CRect(120, 30, 190, 80), CBS_SIMPLE | CBS_NOINTEGRALHEIGHT);
    const CRect dropBefore = RectIn(hDrop);
    const CRect simpleBefore = RectIn(hSimple);

    CQVTPStaticLayout layout;
    ASSERT_TRUE(layout.SetHost(&h.host));
    // Move type 3 with ratio (0, 100) behaves as a vertical move.
    layout.AnchorControl(hMove, CQVTPStaticLayout::Both, CQVTPStaticLayout::None, CPoint(0, 100));
    layout.AnchorControl(hDrop, CQVTPStaticLayout::None, CQVTPStaticLayout::Both);
    layout.AnchorControl(hSimple, CQVTPStaticLayout::None, CQVTPStaticLayout::Both);

    h.Resize(260, 140);
    layout.ApplyLayout();
    EXPECT_EQ(RectIn(hMove), CRect(10, 50, 30, 60));
    // A drop-down grows sideways only; a simple combo box both ways.
    EXPECT_EQ(RectIn(hDrop).Width(), dropBefore.Width() + 60);
    EXPECT_EQ(RectIn(hDrop).Height(), dropBefore.Height());
    EXPECT_EQ(RectIn(hSimple).Width(), simpleBefore.Width() + 60);
    EXPECT_EQ(RectIn(hSimple).Height(), simpleBefore.Height() + 40);
}

TEST(ControlsLayout, MinimumSizeDestroyedWindowsAndMissingHost)
{
    LayoutHost h(200, 100);
    const HWND hButton = h.Add(_T("Button"), CRect(140, 70, 190, 90));
    const HWND hGone = h.Add(_T("Button"), CRect(10, 70, 60, 90));

    CQVTPStaticLayout noHost;
    EXPECT_FALSE(noHost.AnchorControl(hButton, CQVTPStaticLayout::Both, CQVTPStaticLayout::None));
    EXPECT_FALSE(noHost.AnchorControlById(100, CQVTPStaticLayout::Both, CQVTPStaticLayout::None));
    CRect area(1, 2, 3, 4);
    noHost.HostAreaRect(area);
    EXPECT_EQ(area, CRect(0, 0, 0, 0));
    EXPECT_FALSE(noHost.SetHost(NULL));

    // A host without area cannot measure a control: the anchor is refused (not a silent
    // drop reported as done) and a later size change leaves the control alone.
    {
        LayoutHost empty(0, 0);
        const HWND hChild = empty.Add(_T("Button"), CRect(5, 5, 25, 15));
        CQVTPStaticLayout emptyLayout;
        ASSERT_TRUE(emptyLayout.SetHost(&empty.host));
        EXPECT_FALSE(emptyLayout.AnchorControl(hChild, CQVTPStaticLayout::Both, CQVTPStaticLayout::None));
        empty.Resize(100, 50);
        emptyLayout.ApplyLayout();
        EXPECT_EQ(RectIn(hChild), CRect(5, 5, 25, 15));
    }

    CQVTPStaticLayout layout;
    ASSERT_TRUE(layout.SetHost(&h.host));
    layout.SetMinimumHostSize(CSize(200, 100));
    // Not a child of the host.
    EXPECT_FALSE(layout.AnchorControl(h.host.m_hWnd, CQVTPStaticLayout::Both, CQVTPStaticLayout::None));
    EXPECT_TRUE(layout.AnchorControlById(100, CQVTPStaticLayout::Both, CQVTPStaticLayout::None));
    EXPECT_TRUE(layout.AnchorControl(hGone, CQVTPStaticLayout::Both, CQVTPStaticLayout::None));

    // Below the minimum size the controls stay where they are at the minimum size.
    h.Resize(150, 80);
    layout.ApplyLayout();
    EXPECT_EQ(RectIn(hButton), CRect(140, 70, 190, 90));

    // A destroyed window is skipped on every later pass.
    h.children[1]->DestroyWindow();
    h.Resize(220, 110);
    layout.ApplyLayout();
    EXPECT_EQ(RectIn(hButton), CRect(160, 80, 210, 100));
}

TEST(ControlsLayout, ResizableDialogKeepsItsMinimumAndMovesItsButton)
{
    ThemeScope theme;
    CQVTPDialog dlg(IDD_RESIZABLE);
    dlg.UseControlsLayout(TRUE, NULL, TRUE);
    ASSERT_TRUE(dlg.Create(IDD_RESIZABLE, NULL));
    // The dialog became a resizable popup.
    EXPECT_TRUE(dlg.GetStyle() & WS_THICKFRAME);
    EXPECT_FALSE(dlg.GetStyle() & DS_MODALFRAME);
    CRect window;
    dlg.GetWindowRect(window);
    EXPECT_EQ(dlg.GetImpl().m_sizeMinTrack, window.Size());
    MINMAXINFO mmi = {};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    EXPECT_EQ(CSize(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y), window.Size());

    CQVTPStaticLayout* pLayout = static_cast<CQVTPStaticLayout*>(dlg.GetControlsLayout());
    ASSERT_NE(pLayout, (CQVTPStaticLayout*)NULL);
    const HWND hOk = ::GetDlgItem(dlg.m_hWnd, IDOK);
    const CRect okBefore = RectIn(hOk);
    ASSERT_TRUE(pLayout->AnchorControlById(IDOK, CQVTPStaticLayout::Both, CQVTPStaticLayout::None));

    dlg.SetWindowPos(NULL, 0, 0, window.Width() + 40, window.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    CRect okAfter = RectIn(hOk);
    EXPECT_EQ(okAfter, CRect(okBefore.left + 40, okBefore.top + 30, okBefore.right + 40, okBefore.bottom + 30));

    // The size grip sits in the bottom-right corner and answers as the sizing corner.
    CRect client;
    dlg.GetClientRect(client);
    const CRect grip = dlg.GetImpl().m_rectResizeBox;
    EXPECT_EQ(grip, CRect(client.right - ::GetSystemMetrics(SM_CXVSCROLL),
                          client.bottom - ::GetSystemMetrics(SM_CYHSCROLL), client.right, client.bottom));
    CPoint pt(grip.right - 2, grip.bottom - 2);
    dlg.ClientToScreen(&pt);
    EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTBOTTOMRIGHT);
    // Mirrored, the same logical corner answers as the bottom-left sizing corner.
    dlg.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    dlg.GetImpl().UpdateSizeGrip();
    pt = CPoint(grip.right - 2, grip.bottom - 2);
    dlg.ClientToScreen(&pt);
    EXPECT_EQ(dlg.GetImpl().OnNcHitTest(pt), HTBOTTOMLEFT);
    dlg.DestroyWindow();
}

TEST(ControlsLayout, LayoutClassesNotDerivedFromTheLayoutAreRefused)
{
    CQVTPDialog dlg(IDD_RESIZABLE);
    dlg.UseControlsLayout(TRUE, RUNTIME_CLASS(CWnd), TRUE);
    EXPECT_EQ(dlg.GetControlsLayout(), (CQVTPControlsLayout*)NULL);
    dlg.UseControlsLayout(TRUE, NULL, TRUE);
    EXPECT_TRUE(dlg.GetControlsLayout()->IsKindOf(RUNTIME_CLASS(CQVTPStaticLayout)));
    dlg.UseControlsLayout(FALSE);
    EXPECT_EQ(dlg.GetControlsLayout(), (CQVTPControlsLayout*)NULL);
}

// A form view scrolled by (30, 20): the area is its client rectangle grown by the scroll
// position and moved back by it, so anchors measure the whole form from its scrolled origin.
TEST(ControlsLayout, FormViewAreaFollowsTheScrolledForm)
{
    LayoutHost h(300, 200);
    CQVTPFormView* pView = new CQVTPFormView(IDD_CHILDPAGE); // deletes itself with its window
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 90), &h.host, 1));
    pView->SetScrollSizes(MM_TEXT, CSize(500, 400));
    pView->ScrollToPosition(CPoint(30, 20));
    ASSERT_EQ(pView->GetScrollPosition(), CPoint(30, 20));
    CRect client;
    pView->GetClientRect(client);

    CQVTPStaticLayout layout;
    ASSERT_TRUE(layout.SetHost(pView));
    CRect area;
    layout.HostAreaRect(area);
    EXPECT_EQ(area, CRect(-30, -20, client.right, client.bottom));
    pView->DestroyWindow();
}
