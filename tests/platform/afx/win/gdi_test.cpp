// GDI wrappers: drawing into a memory bitmap and reading the pixels back.
#include "testutil.h"

#include <gtest/gtest.h>

namespace
{
// A memory DC with a 32-bit bitmap of w x h pixels selected.
struct MemoryCanvas
{
    MemoryCanvas(int w, int h)
    {
        // A NULL window gives the DC of the whole screen.
        CClientDC screen(NULL);
        dc.CreateCompatibleDC(&screen);
        // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a bitmap
        // compatible with it would be monochrome too.
        bitmap.CreateCompatibleBitmap(&screen, w, h);
        pOldBitmap = dc.SelectObject(&bitmap);
    }
    // Members are destroyed in reverse order, the bitmap before the DC, and a bitmap cannot be
    // deleted while it is selected into a DC.
    ~MemoryCanvas() { dc.SelectObject(pOldBitmap); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOldBitmap;
};
}

TEST(Gdi, DrawingReachesTheBitmap)
{
    MemoryCanvas canvas(40, 30);
    CDC& dc = canvas.dc;
    dc.FillSolidRect(0, 0, 40, 30, RGB(255, 255, 255));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetBkColor()); // FillSolidRect leaves its colour behind

    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* pOldPen = dc.SelectObject(&pen);
    dc.MoveTo(0, 10);
    dc.LineTo(40, 10);
    // This also takes the pen out of the DC before the pen is destroyed at the end of the test.
    EXPECT_EQ(&pen, dc.SelectObject(pOldPen)); // the previous object comes back
    // LineTo leaves out its end point: the last pixel drawn is x = 39, though the position moves
    // to 40.
    EXPECT_EQ(CPoint(40, 10), dc.GetCurrentPosition());

    CBrush brush(RGB(0, 128, 0));
    dc.FillRect(CRect(5, 15, 15, 25), &brush);
    // Right and bottom bounds are exclusive, so the far corner pixel is (29, 24). Only the
    // one-pixel edges are drawn, and (25, 20) stays white.
    dc.Draw3dRect(CRect(20, 15, 30, 25), RGB(255, 0, 0), RGB(0, 0, 0));

    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(20, 10));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(20, 11));
    EXPECT_EQ(RGB(0, 128, 0), dc.GetPixel(10, 20));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(20, 15)); // top-left edge
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(29, 24));   // bottom-right edge
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(25, 20));

    // Copying between DCs.
    MemoryCanvas copy(40, 30);
    copy.dc.BitBlt(0, 0, 40, 30, &dc, 0, 0, SRCCOPY);
    EXPECT_EQ(RGB(0, 128, 0), copy.dc.GetPixel(10, 20));
}

TEST(Gdi, WindowOriginShiftsTheDrawing)
{
    MemoryCanvas canvas(20, 20);
    canvas.dc.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 0));
    canvas.dc.SetWindowOrg(100, 100); // logical (100,100) is pixel (0,0)
    canvas.dc.FillSolidRect(105, 105, 2, 2, RGB(255, 255, 0));
    // GetPixel takes logical coordinates, so the origin goes back to 0 to read plain pixels. The 2
    // x 2 square covers pixels 5 and 6, which leaves (7, 7) just outside.
    canvas.dc.SetWindowOrg(0, 0);
    EXPECT_EQ(RGB(255, 255, 0), canvas.dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(7, 7));
}

TEST(Gdi, AttributeSettersChangeBothDCs)
{
    MemoryCanvas output(4, 4);
    MemoryCanvas attribute(4, 4);
    CDC pair;
    // The handles are set directly, without Attach, so the canvases remain their owners.
    pair.m_hDC = output.dc.m_hDC;
    pair.m_hAttribDC = attribute.dc.m_hDC;
    pair.SetTextColor(RGB(10, 20, 30));
    pair.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(RGB(10, 20, 30), ::GetTextColor(output.dc.m_hDC));
    EXPECT_EQ(RGB(10, 20, 30), ::GetTextColor(attribute.dc.m_hDC));
    EXPECT_EQ(MM_LOMETRIC, ::GetMapMode(output.dc.m_hDC));
    EXPECT_EQ(MM_LOMETRIC, pair.GetMapMode());
    // Two different handles alone do not make it a printing DC.
    EXPECT_FALSE(pair.IsPrinting());
    // The CDC destructor deletes the DC it holds, and the canvases still need theirs to deselect
    // their bitmaps.
    pair.m_hDC = pair.m_hAttribDC = NULL; // borrowed handles
}

TEST(Gdi, PointFontsAreSizedFromTenthsOfAPoint)
{
    MemoryCanvas canvas(4, 4);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, _T("宋体"), &canvas.dc));
    LOGFONT lf;
    font.GetLogFont(&lf);
    int nDpi = canvas.dc.GetDeviceCaps(LOGPIXELSY);
    // An inch has 720 tenths of a point: at 96 dpi, 96 * 90 / 720 = 12, so lfHeight is -12. The
    // minus sign asks for character height, not cell height.
    EXPECT_EQ(-::MulDiv(nDpi, 90, 720), lf.lfHeight);
    EXPECT_STREQ(_T("宋体"), lf.lfFaceName);
}

TEST(Gdi, RegionsCombineAndHitTest)
{
    CRgn a;
    CRgn b;
    CRgn both;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateEllipticRgn(5, 5, 25, 25);
    // CombineRgn needs an existing region as its target; an empty one will do.
    both.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(COMPLEXREGION, both.CombineRgn(&a, &b, RGN_OR));
    EXPECT_TRUE(both.PtInRegion(1, 1));
    EXPECT_TRUE(both.PtInRegion(15, 15));
    // Inside the ellipse's bounding box but in its corner, beyond the curve.
    EXPECT_FALSE(both.PtInRegion(24, 5));
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(0, box.left);
    EXPECT_EQ(0, box.top);
    EXPECT_GE(box.right, 24); // the ellipse's edge pixels are the system's choice
    EXPECT_LE(box.right, 25);
}

namespace
{
class PaintingWnd : public CWnd
{
public:
    int nPaints = 0;

protected:
    afx_msg void OnPaint()
    {
        // Constructing the CPaintDC validates the update region; without it Windows would keep
        // asking for a repaint.
        CPaintDC dc(this);
        nPaints++;
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(&rect, RGB(0, 200, 0));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintingWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()
}

TEST(Gdi, PaintDCPaintsTheWindow)
{
    TestFrame frame(true);
    PaintingWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 30), &frame, 1));
    wnd.UpdateWindow();
    ASSERT_TRUE(PumpUntil([&] { return wnd.nPaints > 0; }));
    // Printing the client area into a memory DC shows what the window draws.
    MemoryCanvas canvas(30, 30);
    canvas.dc.FillSolidRect(0, 0, 30, 30, RGB(0, 0, 0));
    wnd.SendMessage(WM_PAINT); // validated region: nothing drawn on screen, count grows
    CClientDC dc(&wnd);
    canvas.dc.BitBlt(0, 0, 30, 30, &dc, 0, 0, SRCCOPY);
    EXPECT_EQ(RGB(0, 200, 0), canvas.dc.GetPixel(15, 15));
}
