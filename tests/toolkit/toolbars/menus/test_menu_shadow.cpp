// The layered shadow window of ribbon menus: placed under its owner, shifted by its depth,
// and deleted by the menu that made it, once, after its window is gone.
#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"

#include <afxframe.h>
#include <gtest/gtest.h>

namespace
{
bool g_bShadowDeleted = false;

// Notes its deletion in a flag outside the object, so a deletion by its own window shows.
class NotingShadow : public CQVTPShadowWnd
{
public:
    using CQVTPShadowWnd::CQVTPShadowWnd;
    ~NotingShadow() override { g_bShadowDeleted = true; }
};

TEST(MenuShadowTest, TheShadowSitsUnderItsOwnerAndOutlivesItsWindowUntilItsOwnerDeletesIt)
{
    ASSERT_NE(qvtpGlobalData.pfnUpdateLayeredWindow, nullptr);
    const int nBits = qvtpGlobalData.BitsPerPixel;
    qvtpGlobalData.BitsPerPixel = 32;
    CWnd owner, ownerRTL;
    ASSERT_TRUE(owner.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), _T("menu"), WS_POPUP | WS_VISIBLE,
                               CRect(100, 120, 260, 200), NULL, 0));
    ASSERT_TRUE(ownerRTL.CreateEx(WS_EX_TOOLWINDOW | WS_EX_LAYOUTRTL, AfxRegisterWndClass(0), _T("menu"),
                                  WS_POPUP | WS_VISIBLE, CRect(100, 120, 260, 200), NULL, 0));
    const struct
    {
        const char* name;
        int nDepth;
        CWnd* pOwner;
        CRect rectShadow; // the owner's window rect moved down and outwards by the depth
    } cases[] = {
        {"depth 4", 4, &owner, CRect(104, 124, 264, 204)},
        {"depth 7", 7, &owner, CRect(107, 127, 267, 207)},
        {"depth 4, right to left", 4, &ownerRTL, CRect(96, 124, 256, 204)},
    };
    for (const auto& c : cases)
    {
        g_bShadowDeleted = false;
        NotingShadow* pShadow = new NotingShadow(c.pOwner, c.nDepth);
        ASSERT_TRUE(pShadow->Create()) << c.name;
        pShadow->Reposition();
        const HWND hShadow = pShadow->GetSafeHwnd();
        CRect rect;
        ::GetWindowRect(hShadow, rect);
        EXPECT_EQ(rect, c.rectShadow) << c.name;
        EXPECT_TRUE(::IsWindowVisible(hShadow)) << c.name;
        EXPECT_NE(::GetWindowLong(hShadow, GWL_EXSTYLE) & WS_EX_LAYERED, 0) << c.name;

        // The window goes first (as when the menu is destroyed); the object stays the menu's.
        pShadow->DestroyWindow();
        EXPECT_FALSE(::IsWindow(hShadow)) << c.name;
        EXPECT_FALSE(g_bShadowDeleted) << c.name << ": deleted with its window, the menu would free it again";
        if (!g_bShadowDeleted)
        {
            EXPECT_EQ(pShadow->GetSafeHwnd(), (HWND)NULL) << c.name;
            delete pShadow;
            EXPECT_TRUE(g_bShadowDeleted) << c.name;
        }
    }
    ownerRTL.DestroyWindow();
    owner.DestroyWindow();
    qvtpGlobalData.BitsPerPixel = nBits;
}

TEST(MenuShadowTest, NoShadowWindowWithoutAnOwnerOrOnAPaletteScreen)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T("menu"), WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
    const int nBits = qvtpGlobalData.BitsPerPixel;
    const struct
    {
        const char* name;
        CWnd* pOwner;
        int nBits;
    } cases[] = {{"no owner", NULL, 32}, {"8 bits per pixel", &owner, 8}};
    for (const auto& c : cases)
    {
        qvtpGlobalData.BitsPerPixel = c.nBits;
        g_bShadowDeleted = false;
        NotingShadow* pShadow = new NotingShadow(c.pOwner, 4);
        EXPECT_FALSE(pShadow->Create()) << c.name;
        EXPECT_EQ(pShadow->GetSafeHwnd(), (HWND)NULL) << c.name;
        EXPECT_FALSE(g_bShadowDeleted) << c.name;
        delete pShadow; // as the menu does when the shadow cannot be made
    }
    qvtpGlobalData.BitsPerPixel = nBits;
    owner.DestroyWindow();
}
} // namespace
