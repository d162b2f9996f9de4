// Resampling kernels, the row walker, transfer functions and bitmap effects.
#include <gtest/gtest.h>

#include "QVTPDrawManager.h"
#include "QVTPImageEffects.h"

#include <cmath>
#include <map>

namespace {

// Adds up the weights of all entries that share a source index, because reflection at an edge can
// give one source pixel several entries. The map also sorts by index, so a test that cares about
// the order of entries has to read pEntries itself.
std::map<int, double> Weights(const CQVTPZoomKernel& k, int i)
{
    std::map<int, double> m;
    for (int e = 0; e < k[i].nCount; e++)
        m[k[i].pEntries[e].nIndex] += k[i].pEntries[e].dWeight;
    return m;
}

// Reference value worked out here rather than through FilterValue, so the kernel is checked
// against a separate formula. At 0 the quotient would be 0 / 0, so sinc returns its limit, 1.
double Lanczos3(double x)
{
    auto sinc = [](double v) { return v == 0.0 ? 1.0 : sin(M_PI * v) / (M_PI * v); };
    return fabs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}

// A 32-bit DIB (bottom-up, as the platform reports every DIB section) filled with one
// pixel value (0xAARRGGBB).
HBITMAP MakeDib32(int w, int h, DWORD fill, DWORD** ppBits)
{
    // Zeroing the header also sets biCompression to BI_RGB, which is 0.
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A positive height makes the section bottom-up: index 0 is the left pixel of the bottom row,
    // and the top row starts at (h - 1) * w.
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pv = NULL;
    HBITMAP hbm = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pv, NULL, 0);
    // Rows of 32-bit pixels are DWORD aligned without padding, so the whole bitmap can be filled
    // as one run of w * h values.
    for (int i = 0; i < w * h; i++)
        ((DWORD*)pv)[i] = fill;
    *ppBits = (DWORD*)pv;
    // The caller owns the bitmap and must call DeleteObject; the pointer in ppBits is valid only
    // until then.
    return hbm;
}

} // namespace

TEST(ZoomKernel, BoxDoublingTakesOneSourcePixel)
{
    CQVTPZoomKernel k;
    k.Build(16, 32, 0, 16, CQVTPZoomKernel::Box);
    ASSERT_EQ(k.GetCount(), 32u);
    for (int i = 0; i < 32; i++)
    {
        const auto w = Weights(k, i);
        ASSERT_EQ(w.size(), 1u) << i;
        // Each source pixel serves two results: 0 and 1 take source 0, 30 and 31 take source 15.
        EXPECT_EQ(w.begin()->first, i / 2) << i;
        EXPECT_DOUBLE_EQ(w.begin()->second, 1.0) << i;
    }
}

TEST(ZoomKernel, TriangleWeightsAndReflectionAtTheStart)
{
    CQVTPZoomKernel k;
    k.Build(16, 32, 0, 16, CQVTPZoomKernel::Triangle);
    // Pixel 1: centre 0.5, offset -0.25: source 0 at distance 0.25, source 1 at 0.75.
    auto w = Weights(k, 1);
    // The size is asserted before w[0] and w[1] are read, since operator[] would insert a missing
    // index with weight 0.
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NEAR(w[0], 0.75, 1e-12);
    EXPECT_NEAR(w[1], 0.25, 1e-12);
    // Pixel 0: the weight of source -1 is reflected onto source 1.
    w = Weights(k, 0);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NEAR(w[0], 0.75, 1e-12);
    EXPECT_NEAR(w[1], 0.25, 1e-12);
    EXPECT_EQ(k[0].pEntries[0].nIndex, 1); // reflected entry first, as walked
}

TEST(ZoomKernel, Lanczos3ShrinkWidensSupportAndReflects)
{
    CQVTPZoomKernel k;
    k.Build(32, 16, 0, 32, CQVTPZoomKernel::Lanczos3);
    ASSERT_EQ(k.GetCount(), 16u);
    // Pixel 0: centre 0, offset +0.25, weights f((0 - j + 0.25) * 0.5) * 0.5 for j = -5..6;
    // sources -j and j fold together.
    std::map<int, double> expected;
    double sum = 0.0;
    // Halving stretches the filter radius from 3 to 6 source pixels. The loop runs one step too
    // far on the left: j = -6 gives 6.25 * 0.5 = 3.125, outside the filter, and is skipped.
    for (int j = -6; j <= 6; j++)
    {
        const double v = Lanczos3((0.25 - j) * 0.5) * 0.5;
        if (v == 0.0)
            continue;
        // Sources -5 and 5 both add to index 5, while 6 stands alone, so twelve samples fold into
        // the seven indexes 0 to 6.
        expected[j < 0 ? -j : j] += v;
        // The sampled weights need not add up to exactly 1, so the expected values are divided by
        // their sum, as the kernel's own weights are normalised.
        sum += v;
    }
    const auto w = Weights(k, 0);
    ASSERT_EQ(w.size(), expected.size());
    for (const auto& e : expected)
        EXPECT_NEAR(w.at(e.first), e.second / sum, 1e-12) << e.first;
    // At the far end, source 32 reflects onto 31.
    CQVTPZoomKernel k2;
    k2.Build(16, 8, 0, 16, CQVTPZoomKernel::Lanczos3);
    for (UINT i = 0; i < k2.GetCount(); i++)
    {
        double total = 0.0;
        for (int e = 0; e < k2[i].nCount; e++)
        {
            EXPECT_GE(k2[i].pEntries[e].nIndex, 0);
            EXPECT_LT(k2[i].pEntries[e].nIndex, 16);
            total += k2[i].pEntries[e].dWeight;
        }
        EXPECT_NEAR(total, 1.0, 1e-12);
    }
    // The last result pixel must really use the last source pixel; the range checks above would
    // also pass if it were left out.
    EXPECT_GT(Weights(k2, 7).count(15), 0u);
}

TEST(ZoomKernel, FilterValuesAtKnownPoints)
{
    // The two Box rows fix a half-open interval: 0.5 belongs to it and -0.5 does not, so a sample
    // midway between two pixels is not counted twice.
    struct Case { int filter; double x, value; } cases[] = {
        {CQVTPZoomKernel::Box, 0.5, 1.0},        {CQVTPZoomKernel::Box, -0.5, 0.0},
        {CQVTPZoomKernel::Triangle, 0.25, 0.75}, {CQVTPZoomKernel::Hermite, 0.5, 0.5},
        {CQVTPZoomKernel::Bell, 0.0, 0.75},      {CQVTPZoomKernel::Bell, 1.0, 0.125},
        {CQVTPZoomKernel::BSpline, 0.0, 2.0 / 3.0}, {CQVTPZoomKernel::BSpline, 1.0, 1.0 / 6.0},
        {CQVTPZoomKernel::Lanczos3, 0.0, 1.0},   {CQVTPZoomKernel::Lanczos3, 1.0, 0.0},
        {CQVTPZoomKernel::Mitchell, 0.0, 8.0 / 9.0}, {CQVTPZoomKernel::Mitchell, 1.0, 1.0 / 18.0},
        {CQVTPZoomKernel::Mitchell, 2.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CQVTPZoomKernel::FilterValue(c.filter, c.x), c.value, 1e-12) << c.filter << " " << c.x;
}

TEST(ZoomKernel, SizeBelowOneLeavesItCleared)
{
    CQVTPZoomKernel k;
    // Filled first, so that the count of 0 shows that the refused Build also drops the earlier
    // entries.
    k.Build(16, 32, 0, 16, CQVTPZoomKernel::Box);
    k.Build(0, 32, 0, 16, CQVTPZoomKernel::Box);
    EXPECT_EQ(k.GetCount(), 0u);
}

TEST(RowWalker, TopRowFirstInBothStorageOrders)
{
    BYTE bits[4 * 3] = {};
    CQVTPRowWalker w;
    // With TRUE the top row is the one stored last: row 2 * pitch 4 + left 1 = offset 9, and the
    // walk goes down through memory to offset 1.
    ASSERT_TRUE(w.InitFromBits(bits, CRect(1, 0, 3, 3), 0, 4, 1, TRUE));
    EXPECT_EQ(w.pFirst, bits + 2 * 4 + 1);
    EXPECT_EQ(w.pLast, bits + 1);
    EXPECT_EQ(w.Row(1), bits + 4 + 1);
    // With FALSE row 0 is stored first, so the rectangle's top of 1 gives 1 * 4 + 1 = offset 5.
    ASSERT_TRUE(w.InitFromBits(bits, CRect(1, 1, 3, 3), 3, 4, 1, FALSE));
    EXPECT_EQ(w.pFirst, bits + 4 + 1);
    // Refused: no bits, a pitch shorter than the walked row, too few rows.
    EXPECT_FALSE(w.InitFromBits(NULL, CRect(0, 0, 1, 1), 0, 0, 1, FALSE));
    EXPECT_FALSE(w.InitFromBits(bits, CRect(0, 0, 3, 1), 1, 2, 1, FALSE));
    EXPECT_FALSE(w.InitFromBits(bits, CRect(0, 0, 1, 4), 3, 4, 1, FALSE));
}

TEST(TransferFunction, PointsAndInterpolation)
{
    CQVTPTransferFunction f;
    f.Init(0, 10, 1.0);
    // Added out of order on purpose: the result must depend on x, not on the order of the calls.
    f.AddPoint(8, 100);
    f.AddPoint(2, 0);
    f.AddPoint(8, 60); // same x replaces
    std::vector<double> out;
    f.Calculate(out);
    ASSERT_EQ(out.size(), 11u);
    EXPECT_DOUBLE_EQ(out[0], 0.0);
    EXPECT_DOUBLE_EQ(out[2], 0.0);
    // Between (2, 0) and (8, 60), x = 5 is halfway: 60 * 3 / 6 = 30. Outside the outer points the
    // nearest value is held, as out[0] and out[10] show.
    EXPECT_DOUBLE_EQ(out[5], 30.0);
    EXPECT_DOUBLE_EQ(out[8], 60.0);
    EXPECT_DOUBLE_EQ(out[10], 60.0);
    CQVTPTransferFunction one;
    one.Init(0, 3, 1.0);
    one.AddPoint(1, 42);
    // The vector still holds 11 values from the first function, so this also checks that Calculate
    // resizes it to 4.
    one.Calculate(out);
    EXPECT_EQ(out, std::vector<double>(4, 42.0));
}

TEST(TransferFunction, TableFromThreeChannels)
{
    CQVTPTransferFunctionSet set(4);
    set.m_func[0].AddPoint(0, 0);
    set.m_func[0].AddPoint(3, 255); // red rises
    set.m_func[1].AddPoint(0, 7);   // green constant
    set.m_func[2].AddPoint(0, 255);
    set.m_func[2].AddPoint(3, 0);   // blue falls
    QVTPBuildTransferTable(set);
    ASSERT_NE(set.m_pTable, nullptr);
    // Entries are packed as 0x00RRGGBB, the order of DIB pixels and not of a COLORREF: red 0,
    // green 7, blue 255.
    EXPECT_EQ(set.m_pTable[0], 0x000007FFu);
    EXPECT_EQ(set.m_pTable[3], 0x00FF0700u);
}

TEST(BitmapEffects, ShadeGreyAndColourTable)
{
    DWORD* p;
    HBITMAP hbm = MakeDib32(2, 1, 0xFF000000 | 0x204080, &p);
    p[1] = 0; // transparent pixel (alpha 0) stays
    ASSERT_TRUE(QVTPShadeBitmap(hbm, (COLORREF)-1, FALSE, 0.0));
    EXPECT_EQ(p[0], 0xFF204080u);
    ASSERT_TRUE(QVTPShadeBitmap(hbm, (COLORREF)-1, FALSE, 1.5)); // halfway to white
    // Each channel moves half of its distance to 255 and is truncated: 0x20 = 32 gives 32 + 111.5
    // = 143 = 0x8F. Alpha is kept.
    EXPECT_EQ(p[0], 0xFF8F9FBFu);
    EXPECT_EQ(p[1], 0u);
    p[0] = 0xFFFFFFFF;
    ASSERT_TRUE(QVTPGrayscaleBitmap(hbm, (COLORREF)-1, FALSE, 2.0));
    EXPECT_EQ(p[0], 0xFFFFFFFFu); // capped, not wrapped
    p[0] = 0xFF0000FF;           // blue
    QVTPColorTable table;
    QVTPInitColorTable(table);
    table.entries[255] = 10;     // blue 255 -> 10
    ASSERT_TRUE(QVTPApplyColorTable(hbm, (COLORREF)-1, FALSE, table, FALSE));
    // Alpha is also 255 but stays 0xFF: the table is applied to the colour channels only.
    EXPECT_EQ(p[0], 0xFF00000Au);
    DeleteObject(hbm);
}

TEST(BitmapEffects, ClampToAlphaAndAlphaInBits)
{
    BYTE px[4] = {200, 100, 50, 100};
    // The largest channel, 200, exceeds the alpha of 100, so all three are scaled by 100 / 200.
    // That keeps their proportions, where cutting each one off at 100 would change the hue.
    QVTPClampToAlpha(px, 100);
    EXPECT_EQ(px[0], 100);
    EXPECT_EQ(px[1], 50);
    EXPECT_EQ(px[2], 25);
    DWORD* p;
    HBITMAP hbm = MakeDib32(3, 2, 0x00112233, &p);
    // The top row is stored last: pixels 3 to 5.
    CQVTPDrawManager::SetAlphaInBits(CRect(1, 0, 10, 1), hbm, 0x80);
    EXPECT_EQ(p[3], 0x00112233u);
    EXPECT_EQ(p[4], 0x80112233u);
    EXPECT_EQ(p[5], 0x80112233u);
    EXPECT_EQ(p[1], 0x00112233u);
    p[4] = 0xFF0000FF;
    // RGB(0, 0, 255) is 0x00FF0000 as a COLORREF, while the blue pixel holds 0x..0000FF, so red
    // and blue must be swapped before comparing. A match clears the whole pixel, alpha included.
    CQVTPDrawManager::MakeColorTransparent(CRect(0, 0, 3, 2), hbm, RGB(0, 0, 255));
    EXPECT_EQ(p[4], 0u);
    DeleteObject(hbm);
}

TEST(BitmapEffects, EffectsRefuseShallowBitmaps)
{
    // The bitmap is created without initial pixels, as only its depth matters here.
    HBITMAP hbm8 = CreateBitmap(4, 4, 1, 8, NULL);
    QVTPColorTable table;
    QVTPInitColorTable(table);
    EXPECT_FALSE(QVTPApplyColorTable(hbm8, (COLORREF)-1, FALSE, table, FALSE));
    EXPECT_FALSE(QVTPShadeBitmap(hbm8, (COLORREF)-1, FALSE, 1.0));
    DeleteObject(hbm8);
    HBITMAP hbm1 = CreateBitmap(4, 4, 1, 1, NULL);
    EXPECT_FALSE(QVTPGrayscaleBitmap(hbm1, (COLORREF)-1, FALSE, 1.0));
    DeleteObject(hbm1);
}

TEST(BitmapEffects, RotateQuarterTurns)
{
    DWORD* p;
    HBITMAP hbm = MakeDib32(3, 2, 0, &p);
    for (int i = 0; i < 6; i++)
        p[i] = i + 1; // stored rows (1 2 3) (4 5 6)
    HBITMAP hcw = QVTPRotateBitmap90(hbm, FALSE);
    // Both turns start from the same source, so the first must leave it unchanged. Each result is
    // a separate bitmap for the caller to delete.
    HBITMAP hccw = QVTPRotateBitmap90(hbm, TRUE);
    ASSERT_NE(hcw, nullptr);
    ASSERT_NE(hccw, nullptr);
    DIBSECTION ds;
    GetObject(hcw, sizeof(ds), &ds);
    EXPECT_EQ(ds.dsBm.bmWidth, 2);
    EXPECT_EQ(ds.dsBm.bmHeight, 3);
    // This pointer refers to memory owned by the bitmap, so the comparison has to come before
    // DeleteObject.
    const DWORD* cw = (const DWORD*)ds.dsBm.bmBits;
    // Stored rows of the result: (4 1) (5 2) (6 3)
    EXPECT_EQ(std::vector<DWORD>(cw, cw + 6), (std::vector<DWORD>{4, 1, 5, 2, 6, 3}));
    GetObject(hccw, sizeof(ds), &ds);
    const DWORD* ccw = (const DWORD*)ds.dsBm.bmBits;
    // In stored order TRUE reads the source columns from the last to the first, giving (3 6) (2 5)
    // (1 4); FALSE starts with the first column and reads it from the last stored row, giving (4
    // 1).
    EXPECT_EQ(std::vector<DWORD>(ccw, ccw + 6), (std::vector<DWORD>{3, 6, 2, 5, 1, 4}));
    DeleteObject(hcw);
    DeleteObject(hccw);
    DeleteObject(hbm);
}

TEST(MemoryDC, SetSizeKeepsOrReplacesTheBitmap)
{
    CMemoryDC dc;
    dc.SetSize(CSize(8, 4));
    HBITMAP first = dc.GetBitmap();
    ASSERT_NE(first, nullptr);
    // Asking for the current size again must keep the same handle, so repeated calls do not
    // recreate the bitmap.
    dc.SetSize(CSize(8, 4));
    EXPECT_EQ(dc.GetBitmap(), first);
    dc.SetSize(CSize(5, 5));
    BITMAP bm;
    GetObject(dc.GetBitmap(), sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmBitsPixel, 32);
}
