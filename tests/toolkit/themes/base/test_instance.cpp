// The theme instance: creation, switching, destruction, the change broadcast, window
// activation and the colour refresh.
#include "theme_fixture.h"

#include "QVTPControlRenderer.h"
#include "QVTPFrameImpl.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManagerXP.h"

#include <cstdlib>

namespace
{
// A window that counts the theme-change messages it gets.
class CountingWnd : public CWnd
{
public:
    // Raised in WindowProc, so it counts deliveries to this window and not broadcasts.
    int Changes = 0;
    BOOL CreateHidden()
    {
        // A popup without WS_VISIBLE has a real handle to receive messages but never appears on
        // the screen.
        return CreateEx(0, AfxRegisterWndClass(0), _T("theme test"), WS_POPUP, CRect(0, 0, 50, 50), NULL, 0);
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Counts the message and still passes it on, so the normal handling by CWnd is unchanged.
        if (msg == QVTM_CHANGEVISUALMANAGER)
            Changes++;
        return CWnd::WindowProc(msg, wp, lp);
    }
};

// Allows a difference of one per channel, because colours worked out through lightness and
// saturation are rounded. The byte values are promoted to int, so a difference can be negative and
// needs abs.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 1 && std::abs(GetGValue(a) - GetGValue(b)) <= 1 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 1;
}
} // namespace

using ThemeInstance = ThemeTest;

TEST_F(ThemeInstance, FirstUseCreatesAnAutoCreatedBaseThemeOnce)
{
    // Removes any theme left running, so that the next GetInstance has to create one.
    CQVTPVisualManager::DestroyInstance(FALSE);
    CQVTPVisualManager* p = CQVTPVisualManager::GetInstance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetRuntimeClass(), RUNTIME_CLASS(CQVTPVisualManager));
    EXPECT_TRUE(p->IsAutoCreated);
    EXPECT_EQ(CQVTPVisualManager::GetInstance(), p);
}

TEST_F(ThemeInstance, DefaultClassIsCreatedAndANullClassGivesTheBaseAgain)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerXP));
    EXPECT_TRUE(CQVTPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerXP)));
    CQVTPVisualManager::SetDefaultManager(NULL);
    // Reads the static pointer directly, because GetInstance would create a new theme and hide
    // that the old one is gone.
    EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, nullptr) << "the running theme goes at once";
    EXPECT_EQ(CQVTPVisualManager::GetInstance()->GetRuntimeClass(), RUNTIME_CLASS(CQVTPVisualManager));
}

TEST_F(ThemeInstance, UnrelatedClassChangesNothing)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerXP));
    CQVTPVisualManager* p = CQVTPVisualManager::GetInstance();
    // The renderer has a runtime class but isn't a theme. The call must leave both the default
    // class and the running instance as they were.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPControlRenderer));
    EXPECT_EQ(CQVTPVisualManager::GetDefaultClass(), RUNTIME_CLASS(CQVTPVisualManagerXP));
    EXPECT_EQ(CQVTPVisualManager::GetInstance(), p);
}

TEST_F(ThemeInstance, DestroyWithTheFlagLeavesTheApplicationsOwnTheme)
{
    CQVTPVisualManager::DestroyInstance(FALSE);
    // Built with FALSE and with no theme running, the object installs itself as the instance. That
    // is why the previous theme is destroyed first.
    CQVTPVisualManager* pOwn = new CQVTPVisualManager(FALSE);
    EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, pOwn);
    EXPECT_FALSE(pOwn->IsAutoCreated);
    // TRUE spares a theme that wasn't created automatically; FALSE below removes it whatever its
    // origin. pOwn must not be used after that.
    CQVTPVisualManager::DestroyInstance(TRUE);
    EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, pOwn);
    CQVTPVisualManager::DestroyInstance(FALSE);
    EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, nullptr);
}

TEST_F(ThemeInstance, SecondAndPrivateObjectsNeverReplaceOrClearTheInstance)
{
    CQVTPVisualManager* p = CQVTPVisualManager::GetInstance();
    {
        // One object could be installed but comes second, the other is private. Neither may take
        // the place of p, and their destructors at the end of the block must not clear the
        // pointer.
        CQVTPVisualManager second(FALSE);
        CQVTPVisualManager privateOne(TRUE);
        EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, p);
    }
    // Destroying the second object leaves the installed theme alone (it would leak otherwise).
    EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, p);
}

TEST_F(ThemeInstance, ChangeReachesLiveFramesOfTheListOnly)
{
    CountingWnd live;
    ASSERT_TRUE(live.CreateHidden());
    CountingWnd dead; // never created: skipped
    CObList& frames = CQVTPFrameImpl::GetFrameList();
    frames.AddTail(&live);
    frames.AddTail(&dead);
    // Changing the default class sends the message to the listed frames that have a window, once
    // per frame.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerXP));
    EXPECT_EQ(live.Changes, 1);
    EXPECT_EQ(dead.Changes, 0);
    // The list holds plain addresses of local objects, so it is emptied before they go out of
    // scope.
    frames.RemoveAll();
    live.DestroyWindow();
}

TEST_F(ThemeInstance, WindowActivationDefaultsToActive)
{
    CQVTPVisualManager theme(TRUE);
    CountingWnd wnd;
    EXPECT_FALSE(theme.IsWindowActive(NULL));
    EXPECT_FALSE(theme.IsWindowActive(&wnd)) << "no handle";
    ASSERT_TRUE(wnd.CreateHidden());
    EXPECT_TRUE(theme.IsWindowActive(&wnd));
    // A window without an entry in ActiveStates counts as active; the stored FALSE turns that
    // round. A null window or one without a handle is inactive in any case.
    theme.ActiveStates.SetAt(wnd.GetSafeHwnd(), FALSE);
    EXPECT_FALSE(theme.IsWindowActive(&wnd));
    wnd.DestroyWindow();
}

// Worked through for (10, 36, 106): lightness (10 + 106) / 2 = 58 grows to 63.8 and saturation 96
// / 116 = 0.83 to 0.91. The largest channel is then 63.8 x 1.91 = 121.9 and the smallest 63.8 x
// 0.09 = 5.7.
TEST_F(ThemeInstance, RefreshAt32BitsLightensTheMenuSelection)
{
    // Set before the theme is built, as the constructor takes its colours from the global data.
    qvtpGlobalData.ColorTextHilite = RGB(100, 150, 240);
    CQVTPVisualManager theme(TRUE);
    EXPECT_EQ(theme.MenuSelectionColor, pinned::Hilite);
    EXPECT_EQ(theme.ReportRowHighlightColor, pinned::Hilite);
    EXPECT_EQ(theme.MenuSelectionTextColor, RGB(100, 150, 240));
    // Lightness and saturation x 1.1 of (10, 36, 106): (5.7, 37.2, 121.9).
    EXPECT_TRUE(Near(theme.MenuSelectionColorLight, RGB(6, 37, 122))) << std::hex << theme.MenuSelectionColorLight;
    // Each channel x 1.1: 110, 165 and 264, the last capped at 255.
    EXPECT_EQ(theme.MenuSelectionTextColorLight, RGB(110, 165, 255));
    EXPECT_EQ(theme.PlannerWorkingColor, RGB(255, 255, 0));
    EXPECT_EQ(theme.PlannerNonWorkingColor, RGB(128, 128, 128));
    LOGBRUSH lb = {};
    theme.BarShadowBrush.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, pinned::BarShadow);
}

TEST_F(ThemeInstance, RefreshAt8BitsOrHighContrastKeepsTheSystemSelection)
{
    for (int pass = 0; pass < 2; pass++)
    {
        // Each pass meets one condition alone: 8-bit colour without high contrast, then high
        // contrast at 32 bits. Either is enough to keep the selection unlightened.
        qvtpGlobalData.BitsPerPixel = pass == 0 ? 8 : 32;
        qvtpGlobalData.IsWhiteHighContrast = pass == 1;
        CQVTPVisualManager theme(TRUE);
        EXPECT_EQ(theme.MenuSelectionColorLight, pinned::Hilite) << pass;
        EXPECT_EQ(theme.MenuSelectionTextColorLight, pinned::TextHilite) << pass;
    }
}

TEST_F(ThemeInstance, InitialMembers)
{
    CQVTPVisualManager theme(TRUE);
    EXPECT_EQ(theme.MenuShadowDepth, 6);
    EXPECT_TRUE(theme.EmbossDisabledImages);
    EXPECT_TRUE(theme.FillCheckedOutsideMenus);
    EXPECT_TRUE(theme.Tab3DEdge);
    EXPECT_EQ(theme.PopupMenuBorderSize, 2);
    EXPECT_EQ(theme.TasksGroupCaptionHeight, 25);
    EXPECT_EQ(theme.TasksIconTextGap, 5);
    // -1 means that no colour is set; GetShadowColor passes the same value on.
    EXPECT_EQ(theme.ShadowWindowColor, (COLORREF)-1);
    EXPECT_EQ(theme.GetShadowColor(TRUE), (COLORREF)-1);
    EXPECT_EQ(theme.RibbonMainButtonColor, (COLORREF)-1);
    EXPECT_DOUBLE_EQ(theme.GetSpareMetric(), 1.0);
    theme.SetRibbonMainButtonMode(RGB(1, 2, 3));
    EXPECT_EQ(theme.RibbonMainButtonColor, RGB(1, 2, 3));
    CSize size;
    EXPECT_EQ(theme.GetToolTipExtraSize(size, NULL), CSize(0, 0));
    EXPECT_EQ(theme.GetPropertySheetListIcon(TRUE), 17114u);
    EXPECT_EQ(theme.GetPropertySheetListIconSelected(FALSE), 17111u);
    EXPECT_EQ(theme.GetCalculatorButtonTextColor(TRUE, 5), RGB(255, 0, 255));
    EXPECT_EQ(theme.GetCalculatorButtonTextColor(FALSE, 11), RGB(0, 0, 255));
    EXPECT_EQ(theme.GetCalculatorButtonTextColor(FALSE, 3), RGB(255, 0, 0));
}
