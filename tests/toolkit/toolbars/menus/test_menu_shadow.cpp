// The layered shadow window of ribbon menus: placed under its owner, shifted by its depth,
// and deleted by the menu that made it, once, after its window is gone.
#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManager2003.h"

#include <afxframe.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
// The image the shadow hands to the system, kept by a stand-in for UpdateLayeredWindow that
// passes it on. Its pixels are premultiplied with their alpha, as ULW_ALPHA takes them.
std::vector<DWORD> g_handedPixels;
SIZE g_handedSize = {0, 0};
BOOL(WINAPI* g_pfnRealUpdateLayeredWindow)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

BOOL WINAPI KeepHandedImage(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                            COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags)
{
    g_handedSize = *psize;
    g_handedPixels.assign((size_t)psize->cx * psize->cy, 0);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = psize->cx;
    bmi.bmiHeader.biHeight = -psize->cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    ::GetDIBits(hdcSrc, (HBITMAP)::GetCurrentObject(hdcSrc, OBJ_BITMAP), 0, psize->cy, g_handedPixels.data(), &bmi,
                DIB_RGB_COLORS);
    return g_pfnRealUpdateLayeredWindow(hWnd, hdcDst, pptDst, psize, hdcSrc, pptSrc, crKey, pblend, dwFlags);
}

// What a shadow is for: laid over a white window, the band beside and below the menu darkens it,
// in the look without a shadow colour of its own (a neutral grey) and in one that has one. The
// composition is done here by the blend rule of per-pixel alpha: out = source + under x (1 - alpha).
TEST(MenuShadowTest, TheBandDarkensWhatLiesUnderIt)
{
    ASSERT_NE(qvtpGlobalData.pfnUpdateLayeredWindow, nullptr);
    const int nBits = qvtpGlobalData.BitsPerPixel;
    qvtpGlobalData.BitsPerPixel = 32;
    g_pfnRealUpdateLayeredWindow = qvtpGlobalData.pfnUpdateLayeredWindow;
    qvtpGlobalData.pfnUpdateLayeredWindow = KeepHandedImage;
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), _T("menu"), WS_POPUP | WS_VISIBLE,
                               CRect(100, 120, 260, 200), NULL, 0));
    const struct
    {
        const char* name;
        CRuntimeClass* pLook;
        bool bNeutral; // no shadow colour of the look's own: a grey without a tint
    } cases[] = {{"base look", RUNTIME_CLASS(CQVTPVisualManager), true},
                 {"Office 2003", RUNTIME_CLASS(CQVTPVisualManager2003), false}};
    for (const auto& c : cases)
    {
        CQVTPVisualManager::SetDefaultManager(c.pLook);
        g_handedPixels.clear();
        CQVTPShadowWnd shadow(&owner, 6);
        ASSERT_TRUE(shadow.Create()) << c.name;
        shadow.Reposition();
        shadow.Repaint();
        ASSERT_EQ(g_handedSize.cx, 160) << c.name;
        ASSERT_EQ(g_handedSize.cy, 80) << c.name;
        int nDarkest = 255;
        bool bAnyShadow = false;
        for (int y = 0; y < g_handedSize.cy; y++)
            for (int x = 0; x < g_handedSize.cx; x++)
            {
                const DWORD px = g_handedPixels[(size_t)y * g_handedSize.cx + x];
                const int a = px >> 24;
                if (a == 0)
                    continue;
                bAnyShadow = true;
                const int channels[3] = {(int)((px >> 16) & 0xFF), (int)((px >> 8) & 0xFF), (int)(px & 0xFF)};
                for (int ch : channels)
                {
                    ASSERT_LE(ch, a) << c.name << ": not a premultiplied pixel at " << x << "," << y;
                    nDarkest = std::min(nDarkest, ch + 255 * (255 - a) / 255);
                }
                if (c.bNeutral)
                    ASSERT_TRUE(channels[0] == channels[1] && channels[1] == channels[2]) << c.name << " at " << x << "," << y;
            }
        EXPECT_TRUE(bAnyShadow) << c.name;
        EXPECT_LT(nDarkest, 255 * 85 / 100) << c.name << ": over white the band is hardly darker than white";
        shadow.DestroyWindow();
    }
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    qvtpGlobalData.pfnUpdateLayeredWindow = g_pfnRealUpdateLayeredWindow;
    owner.DestroyWindow();
    qvtpGlobalData.BitsPerPixel = nBits;
}
} // namespace
