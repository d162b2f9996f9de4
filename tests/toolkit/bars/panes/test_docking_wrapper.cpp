// The docking wrapper: what it takes over from the hosted window, keeping it filling the
// client area, and its name in the settings store.
#include <gtest/gtest.h>

#include "QVTPDockingCBWrapper.h"
#include "panes_tree_support.h"

namespace {

using namespace panes_test;

// Hosts windows in a docking wrapper and checks what it takes over from them, then sends its
// caption text through a per-user registry key and back. Each test starts with a new site window
// and a hidden wrapper, id 12, as its child. The key is wiped before and after each test, so a
// load finds only what that test saved. The trailing backslash matters: the wrapper's key name is
// appended directly to this text.
const TCHAR kSection[] = _T("Software\\VornaTests\\PanesWrapper\\");

class WrapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\VornaTests\\PanesWrapper"));
        ASSERT_TRUE(CreateSite(site));
        ASSERT_TRUE(wrapper.CreateIn(&site, 12, CRect(0, 0, 200, 150)));
    }
    void TearDown() override
    {
        // Child before parent: destroying the site first would take the wrapper's window with it.
        wrapper.DestroyWindow();
        site.DestroyWindow();
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\VornaTests\\PanesWrapper"));
    }
    class Wrapper : public CQVTPDockingCBWrapper
    {
    public:
        BOOL CreateIn(CWnd* pParent, UINT nID, const CRect& rect)
        {
            return CWnd::CreateEx(0, PlainClass(), _T("Wrapped"), WS_CHILD, rect, pParent, nID);
        }
    };
    CWnd site;
    Wrapper wrapper;
};

TEST_F(WrapperTest, TakesTheAlignmentOfABarAndAnyEdgeForAPlainWindow)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_LEFT, CRect(0, 0, 50, 20), &site, 5));
    // Cleared first, so the any-edge value read below can only come from SetWrappedWnd.
    wrapper.EnableDocking(0);
    EXPECT_TRUE(wrapper.SetWrappedWnd(&edit));
    EXPECT_EQ(wrapper.GetEnabledAlignment(), static_cast<DWORD>(CBRS_ALIGN_ANY));
    EXPECT_EQ(edit.GetParent(), &wrapper);
    EXPECT_EQ(wrapper.GetWrappedWnd(), &edit);

    Pane bar;
    ASSERT_TRUE(bar.CreateIn(&site, 6, CRect(0, 0, 50, 50), FALSE));
    bar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    bar.SetStateLoaded(TRUE);
    bar.m_bRecentVisibleState = TRUE;
    bar.SetStoredRect(CRect(5, 6, 70, 80));
    wrapper.SetWrappedWnd(&bar);
    EXPECT_EQ(wrapper.GetEnabledAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
    EXPECT_TRUE(wrapper.IsStateLoaded());
    EXPECT_TRUE(wrapper.GetRecentVisibleState());
    EXPECT_EQ(wrapper.GetStoredRect(), CRect(5, 6, 70, 80));
    bar.SetParent(&site);
}

TEST_F(WrapperTest, ResizingResizesTheHostedWindowToTheClientArea)
{
    CWnd hosted;
    // Starts off the origin at 30 by 30, so both its position and its size have to change for the
    // checks to pass.
    ASSERT_TRUE(hosted.CreateEx(0, PlainClass(), _T(""), WS_CHILD, CRect(30, 40, 60, 70), &site, 7));
    wrapper.SetWrappedWnd(&hosted);
    wrapper.SetWindowPos(NULL, 0, 0, 180, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectClient;
    wrapper.GetClientRect(rectClient);
    EXPECT_EQ(WindowPlace(&hosted), rectClient);
    EXPECT_EQ(WindowPlace(&hosted).TopLeft(), CPoint(0, 0));
}

TEST_F(WrapperTest, KeyNameCarriesTheIdInDecimalAndTheIndexInHex)
{
    // No separator stands between the two numbers: id 12 gives "12" and index 255 gives "ff",
    // hence "12ff".
    const CString strKey = wrapper.GetStateKey(kSection, 12, 255);
    EXPECT_EQ(strKey, CString(kSection) + _T("QVTPDockingCBWrapper-12ff"));
    // -1: the window's own id, and no index.
    EXPECT_EQ(wrapper.GetStateKey(kSection, -1, -1), CString(kSection) + _T("QVTPDockingCBWrapper-12"));
}

TEST_F(WrapperTest, SavesAndLoadsItsNameAndAMissingKeyLoadsNothing)
{
    // No key yet: nothing loaded, the text stays.
    EXPECT_FALSE(wrapper.LoadState(kSection));
    CString strText;
    wrapper.GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("Wrapped")));

    wrapper.SetWindowText(_T("Trend view"));
    EXPECT_TRUE(wrapper.SaveState(kSection));
    // Overwrites the text between save and load, so "Trend view" can only return from the store.
    wrapper.SetWindowText(_T("Other"));
    EXPECT_TRUE(wrapper.LoadState(kSection));
    wrapper.GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("Trend view")));

    // An empty saved name leaves the text alone.
    wrapper.SetWindowText(_T(""));
    EXPECT_TRUE(wrapper.SaveState(kSection));
    wrapper.SetWindowText(_T("Kept"));
    // TRUE although the text doesn't change: the result tells that the key was found, not that a
    // name was applied.
    EXPECT_TRUE(wrapper.LoadState(kSection));
    wrapper.GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("Kept")));
}

} // namespace
