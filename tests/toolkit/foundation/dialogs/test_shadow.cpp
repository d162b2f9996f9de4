// The shadow manager: side placement, parameters, bitmaps, resize hand-off.
#include "test_support.h"

#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPShadowManager.h"

#include <gtest/gtest.h>

namespace
{
struct Owner
{
    Owner()
    {
        wnd.CreateEx(0, AfxRegisterWndClass(0), _T("owner"), WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), NULL,
                     0);
    }
    ~Owner() { wnd.DestroyWindow(); }
    CWnd wnd;
};

CRect WindowRectOf(CWnd* p)
{
    CRect r;
    p->GetWindowRect(r);
    return r;
}

// The alpha bytes of a 32-bit top-down bitmap.
std::vector<BYTE> Pixels(HBITMAP hbm, int& cx, int& cy)
{
    BITMAP bm = {};
    ::GetObject(hbm, sizeof(bm), &bm);
    cx = bm.bmWidth;
    cy = bm.bmHeight;
    std::vector<BYTE> bits((size_t)cx * cy * 4);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    HDC hdc = ::GetDC(NULL);
    ::GetDIBits(hdc, hbm, 0, cy, bits.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(NULL, hdc);
    return bits;
}
} // namespace

TEST(ShadowManager, ParametersAreClampedAndDefaulted)
{
    ThemeScope theme;
    Owner owner;
    CQVTPShadowManager shadow(&owner.wnd, TRUE);
    EXPECT_EQ(shadow.GetShadowSize(), CSize(0, 0)); // WS_POPUP without a frame: no border
    ASSERT_TRUE(shadow.Create(CSize(6, 6), -5, 250, 0.0, 0.0));
    EXPECT_EQ(shadow.m_nDepth, 0);
    EXPECT_EQ(shadow.m_nTransparency, 100);
    EXPECT_EQ(shadow.m_dblFactor1, 2.0);
    EXPECT_EQ(shadow.m_dblFactor2, 0.65);
    EXPECT_EQ(shadow.m_nAlpha, 255);
    EXPECT_TRUE(shadow.m_bShown);
    EXPECT_EQ(shadow.GetShadowSize(), CSize(6, 6));
    CQVTPShadowManager sized(&owner.wnd, FALSE);
    sized.Create(CSize(0, 4));
    EXPECT_EQ(sized.GetShadowSize(), CSize(0, 0)); // a size needs both parts

    // A display of 8 bits per pixel has no layered sides: Create fails and shows nothing.
    const int nBits = qvtpGlobalData.BitsPerPixel;
    qvtpGlobalData.BitsPerPixel = 8;
    CQVTPShadowManager lowColour(&owner.wnd, TRUE);
    EXPECT_FALSE(lowColour.Create(CSize(6, 6)));
    EXPECT_FALSE(lowColour.m_bShown);
    EXPECT_EQ(lowColour.GetSide(0)->GetSafeHwnd(), (HWND)NULL);
    lowColour.Reposition(); // ignores the missing sides
    qvtpGlobalData.BitsPerPixel = nBits;
}

TEST(ShadowManager, SidesFollowTheOwnerAndHideWhenItIsMaximised)
{
    ThemeScope theme;
    Owner owner;
    CQVTPShadowManager shadow(&owner.wnd, TRUE);
    ASSERT_TRUE(shadow.Create(CSize(6, 6)));
    shadow.Reposition();
    PumpMessages();
    // R = (100, 100, 400, 300), shadow 6 x 6.
    EXPECT_EQ(WindowRectOf(shadow.GetSide(0)), CRect(94, 100, 100, 300));
    EXPECT_EQ(WindowRectOf(shadow.GetSide(1)), CRect(94, 94, 406, 100));
    EXPECT_EQ(WindowRectOf(shadow.GetSide(2)), CRect(400, 100, 406, 300));
    EXPECT_EQ(WindowRectOf(shadow.GetSide(3)), CRect(94, 300, 406, 306));
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(shadow.GetSide(i)->IsWindowVisible()) << i;

    owner.wnd.ShowWindow(SW_MAXIMIZE);
    shadow.Reposition();
    for (int i = 0; i < 4; i++)
        EXPECT_FALSE(shadow.GetSide(i)->IsWindowVisible()) << i;
    owner.wnd.ShowWindow(SW_RESTORE);
    shadow.Reposition();
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(shadow.GetSide(i)->IsWindowVisible()) << i;

    shadow.Show(FALSE);
    for (int i = 0; i < 4; i++)
        EXPECT_FALSE(shadow.GetSide(i)->IsWindowVisible()) << i;
    shadow.Show(TRUE);
    EXPECT_TRUE(shadow.GetSide(2)->IsWindowVisible());
}

TEST(ShadowManager, SideBitmapsHoldTheirSliceOfTheShadowFrame)
{
    ThemeScope theme;
    Owner owner;
    CQVTPShadowManager shadow(&owner.wnd, TRUE);
    ASSERT_TRUE(shadow.Create(CSize(6, 6)));
    shadow.Reposition();
    PumpMessages();

    // Each bitmap is as large as its side.
    int cx = 0, cy = 0;
    std::vector<BYTE> right = Pixels(shadow.GetSide(2)->GetBitmap(), cx, cy);
    EXPECT_EQ(CSize(cx, cy), CSize(6, 200));
    auto alpha = [&](const std::vector<BYTE>& px, int x, int y) { return px[((size_t)y * cx + x) * 4 + 3]; };
    // The right side holds the outer half of the shadow's right edge: alpha falls away
    // from the owner, the same on every row of the middle, premultiplied colour.
    const int y = 100;
    EXPECT_GT(alpha(right, 0, y), 0);
    for (int x = 1; x < 6; x++)
        EXPECT_LE(alpha(right, x, y), alpha(right, x - 1, y)) << x;
    EXPECT_LT(alpha(right, 5, y), alpha(right, 0, y));
    for (int x = 0; x < 6; x++)
        EXPECT_EQ(alpha(right, x, 50), alpha(right, x, 150)) << x;
    for (size_t i = 0; i < right.size(); i += 4)
        ASSERT_LE(std::max({right[i], right[i + 1], right[i + 2]}), right[i + 3]);

    std::vector<BYTE> bottom = Pixels(shadow.GetSide(3)->GetBitmap(), cx, cy);
    EXPECT_EQ(CSize(cx, cy), CSize(312, 6));
    // The bottom edge, likewise downwards, in the middle of the side.
    EXPECT_GT(alpha(bottom, 156, 0), 0);
    for (int yy = 1; yy < 6; yy++)
        EXPECT_LE(alpha(bottom, 156, yy), alpha(bottom, 156, yy - 1)) << yy;

    std::vector<BYTE> top = Pixels(shadow.GetSide(1)->GetBitmap(), cx, cy);
    EXPECT_EQ(CSize(cx, cy), CSize(312, 6));
    // A drop shadow falls to the right and down: the top side's left end stays clear.
    for (int x = 0; x < 40; x++)
        EXPECT_EQ(alpha(top, x, 5), 0) << x;
    std::vector<BYTE> left = Pixels(shadow.GetSide(0)->GetBitmap(), cx, cy);
    EXPECT_EQ(CSize(cx, cy), CSize(6, 200));
    EXPECT_EQ(alpha(left, 0, 20), 0);
}

TEST(ShadowManager, PressOnASideStartsAResizeOfTheOwner)
{
    ThemeScope theme;
    Owner owner;
    CQVTPShadowManager shadow(&owner.wnd, TRUE);
    ASSERT_TRUE(shadow.Create(CSize(6, 6)));
    shadow.Reposition();
    PumpMessages();

    static const struct
    {
        int side;
        CPoint pt; // screen
        UINT hit;
    } kCases[] = {
        {3, CPoint(404, 303), HTBOTTOMRIGHT}, {3, CPoint(95, 303), HTBOTTOMLEFT}, {3, CPoint(250, 303), HTBOTTOM},
        {1, CPoint(250, 96), HTTOP},          {1, CPoint(400, 96), HTTOPRIGHT},  {2, CPoint(402, 110), HTTOPRIGHT},
        {2, CPoint(402, 200), HTRIGHT},       {0, CPoint(97, 290), HTBOTTOMLEFT}, {0, CPoint(97, 200), HTLEFT},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(shadow.GetSide(c.side)->HitTest(c.pt), c.hit) << c.side << " " << c.pt.x << "," << c.pt.y;

    // The press is handed to the owner as a press on its border.
    CQVTPShadowSideWnd* pBottom = shadow.GetSide(3);
    CPoint pt(404, 303);
    pBottom->ScreenToClient(&pt);
    pBottom->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, owner.wnd.m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(msg.wParam, (WPARAM)HTBOTTOMRIGHT);
    EXPECT_EQ(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)), CPoint(404, 303));

    // Not resizable: every point on a side is border.
    CQVTPShadowManager fixed(&owner.wnd, FALSE);
    ASSERT_TRUE(fixed.Create(CSize(6, 6)));
    fixed.Reposition();
    EXPECT_EQ(fixed.GetSide(3)->HitTest(CPoint(404, 303)), (UINT)HTBORDER);
    EXPECT_EQ(fixed.GetSide(3)->HitTest(CPoint(10, 10)), 0u);
}

namespace
{
// A toolkit frame whose look draws its caption has lost the caption style; its shadow is
// still as thick as the border of a captioned window: the sizing frame and the padded
// border, without taking away the thin border a frame without caption loses. A plain
// window of the same style keeps the thinner shadow.
TEST(ShadowManager, AnOwnerDrawnFrameCastsTheShadowOfACaptionedWindow)
{
    ThemeScope theme(TRUE);
    const DWORD dwStyle = WS_POPUP | WS_THICKFRAME;
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("frame"), dwStyle, CRect(100, 100, 400, 300)));
    pFrame->ModifyStyle(WS_CAPTION, 0);
    ASSERT_TRUE(pFrame->m_Impl.IsOwnerDrawCaption());
    Owner plain;
    plain.wnd.ModifyStyle(0, WS_THICKFRAME);
    const int nPadded = ::GetSystemMetrics(SM_CXPADDEDBORDER);
    const CSize sizeCaptioned(::GetSystemMetrics(SM_CXFRAME) + nPadded, ::GetSystemMetrics(SM_CYFRAME) + nPadded);
    const CSize sizePlain(sizeCaptioned.cx - ::GetSystemMetrics(SM_CXBORDER),
                          sizeCaptioned.cy - ::GetSystemMetrics(SM_CYBORDER));
    EXPECT_EQ(CQVTPShadowManager(pFrame, TRUE).GetShadowSize(), sizeCaptioned);
    EXPECT_EQ(CQVTPShadowManager(&plain.wnd, TRUE).GetShadowSize(), sizePlain);
    pFrame->DestroyWindow();
}
} // namespace
