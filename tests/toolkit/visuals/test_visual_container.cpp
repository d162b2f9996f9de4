// The visual container: list, routing, scroll bars, scaling, drawing with and without the
// image cache, export (sizes, pixels, no handle left behind) and screen-reader answers.
#include "QVTPCircularGauge.h"
#include "QVTPDrawManager.h"
#include "QVTPVisualContainerCtrl.h"
#include "recording_manager.h"
#include "visual_fixtures.h"

#include "canvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const CQVTPColor kRed(1, 0, 0, 1);
const CQVTPColor kBlue(0, 0, 1, 1);

VARIANT Child(long id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

CString TakeBstr(BSTR b)
{
    CString s(b);
    ::SysFreeString(b);
    return s;
}

int GdiObjects() { return (int)::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS); }

} // namespace

TEST(VisualContainer, ListAndOwnership)
{
    CQVTPVisualContainer c;
    CTestBox* a = new CTestBox(CQVTPRect(0, 0, 10, 10), kRed, &c); // joins through its constructor
    EXPECT_EQ(c.GetCount(), 1);
    EXPECT_EQ(a->GetParentContainer(), &c);
    CTestBox b(CQVTPRect(0, 0, 10, 10), kBlue);
    EXPECT_TRUE(c.InsertObject(&b, 0, FALSE));
    EXPECT_EQ(c.IndexOf(&b), 0);
    EXPECT_EQ(c.IndexOf(a), 1);
    CTestBox extra;
    EXPECT_FALSE(c.InsertObject(&extra, 5, FALSE)); // index past the end
    EXPECT_EQ(c.GetCount(), 2);
    EXPECT_TRUE(c.InsertObject(&b, 2, FALSE)); // already in: keeps its place
    EXPECT_EQ(c.GetCount(), 2);
    EXPECT_EQ(c.GetObject(2), nullptr);
    EXPECT_EQ(c.GetChildID(a), 2);
    a->SetVisible(FALSE);
    EXPECT_EQ(c.GetChildID(a), 0);
    c.RemoveAll(); // deletes a, leaves b to its owner
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_EQ(b.GetParentContainer(), nullptr);
}

TEST(VisualContainer, InsertOutOfRangeChangesNothing)
{
    CQVTPVisualContainer c;
    CTestBox b;
    EXPECT_FALSE(c.InsertObject(&b, 1, FALSE));
    EXPECT_FALSE(c.InsertObject(&b, -2, FALSE));
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_EQ(b.GetParentContainer(), nullptr);
}

TEST(VisualContainer, RoutingInOverlapAndHidden)
{
    CQVTPVisualContainer c;
    c.SetRect(CQVTPRect(0, 0, 200, 200), FALSE, FALSE);
    CTestBox* lower = new CTestBox(CQVTPRect(10, 10, 100, 100), kRed, &c);
    CTestBox* upper = new CTestBox(CQVTPRect(50, 50, 150, 150), kBlue, &c);
    lower->handlesDown = upper->handlesDown = TRUE;

    EXPECT_TRUE(c.OnMouseDown(0, CQVTPPoint(75, 75)));
    EXPECT_EQ(upper->downs.size(), 1u);
    EXPECT_EQ(lower->downs.size(), 0u);
    EXPECT_EQ(c.GetObjectFromPoint(CPoint(150, 150)), upper); // edges inclusive
    CTestBox* corner = new CTestBox(CQVTPRect(0, 0, 5, 5), kRed, &c);
    EXPECT_EQ(c.GetObjectFromPoint(CPoint(0, 0)), corner); // hidden scroll bars cover nothing
    EXPECT_EQ(c.GetObjectFromPoint(CPoint(30, 30)), lower);

    upper->SetVisible(FALSE);
    EXPECT_TRUE(c.OnMouseDown(1, CQVTPPoint(75, 75)));
    EXPECT_EQ(lower->downs.size(), 1u);
    EXPECT_EQ(lower->lastButton, 1);
    EXPECT_EQ(c.GetObjectFromPoint(CPoint(120, 120)), nullptr);
    EXPECT_FALSE(c.OnMouseDown(0, CQVTPPoint(120, 120))); // nothing there, not in edit mode

    // Wheel and tooltips go to the object under the point.
    lower->tooltip = L"lower";
    CString text, descr;
    EXPECT_TRUE(c.OnGetToolTip(CQVTPPoint(20, 20), text, descr));
    EXPECT_EQ(text, CString(L"lower"));
    EXPECT_FALSE(c.OnGetToolTip(CQVTPPoint(190, 190), text, descr));
    EXPECT_TRUE(c.OnMouseWheel(CQVTPPoint(20, 20), -120));
    EXPECT_EQ(lower->wheel, -120);
    EXPECT_TRUE(c.OnGestureZoom(CQVTPPoint(20, 20), 1.5));
    EXPECT_EQ(lower->zoom, 1.5);

    // Hot tracking: leaving an object's rect tells it.
    c.OnMouseMove(CQVTPPoint(20, 20));
    EXPECT_TRUE(lower->IsHot());
    c.OnMouseMove(CQVTPPoint(180, 20));
    EXPECT_FALSE(lower->IsHot());
}

TEST(VisualContainer, ScrollBarLayoutAndWheel)
{
    const double cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    CQVTPVisualContainer c;
    c.EnableScrollBars(TRUE);
    c.SetRect(CQVTPRect(0, 0, 200, 100), FALSE, FALSE);
    CTestBox* wide = new CTestBox(CQVTPRect(0, 0, 250, 40), kRed, &c); // 50 beyond the right edge
    wide->handlesDown = TRUE;

    // Along the bottom edge, inset by 1 (and by 0.5 more inside the bar).
    EXPECT_EQ(c.GetHorzScrollBar().GetRect(), CQVTPRect(1.5, 100 - 1 - cy + 0.5, 198.5, 98.5));
    EXPECT_TRUE(c.GetVertScrollBar().GetRect().IsRectEmpty());
    EXPECT_TRUE(c.GetCornerRect().IsRectEmpty());
    EXPECT_EQ(c.GetContentWidth(), 250.0);
    EXPECT_EQ(c.GetContentHeight(), 0.0);

    // A click on the bar never reaches the object below it.
    const CQVTPPoint onTrack(100, 100 - 1 - cy / 2);
    EXPECT_EQ(c.GetObjectFromPoint(CPoint((int)onTrack.x, (int)onTrack.y)), nullptr);
    EXPECT_TRUE(c.OnMouseDown(0, onTrack));
    EXPECT_TRUE(wide->downs.empty());
    c.OnMouseUp(0, onTrack);

    // One wheel notch down scrolls the horizontal bar (the only one) a line forward.
    CQVTPVisualScrollBar& bar = c.GetHorzScrollBar();
    bar.SetPos(0);
    bar.RecalcThumb();
    const double posBefore = c.GetScrollOffset().x;
    c.GetHorzScrollBar().SetPos(0);
    const double button = cy - 1, track = 197 - 2 * button;
    const double step = button * track / 250.0;
    EXPECT_TRUE(c.OnMouseWheel(CQVTPPoint(20, 20), -120));
    EXPECT_DOUBLE_EQ(bar.GetPos(), step);
    EXPECT_DOUBLE_EQ(c.GetScrollOffset().x - posBefore, step);
    EXPECT_DOUBLE_EQ(wide->GetScrollOffset().x, c.GetScrollOffset().x);
    EXPECT_TRUE(wide->wheel == 0); // the bar took it
    EXPECT_TRUE(c.OnMouseWheel(CQVTPPoint(20, 20), 60)); // less than a notch: taken, nothing moves
    EXPECT_DOUBLE_EQ(bar.GetPos(), step);

    // Taller content too: both bars and the corner between them.
    new CTestBox(CQVTPRect(0, 0, 20, 300), kBlue, &c);
    EXPECT_EQ(c.GetVertScrollBar().GetRect(), CQVTPRect(200 - 1 - cx + 0.5, 1.5, 198.5, 100 - 1 - cy - 0.5));
    EXPECT_EQ(c.GetHorzScrollBar().GetRect().right, 200 - 1 - cx - 0.5);
    EXPECT_FALSE(c.GetCornerRect().IsRectEmpty());
    EXPECT_EQ(c.GetObjectFromPoint(CPoint(198, 98)), nullptr);
    // The wheel now scrolls the vertical bar.
    EXPECT_TRUE(c.OnMouseWheel(CQVTPPoint(20, 20), -240));
    EXPECT_GT(c.GetScrollOffset().y, 0.0);

    // Disabled: no bars, the wheel goes to the object.
    CQVTPVisualContainer plain;
    plain.SetRect(CQVTPRect(0, 0, 200, 100), FALSE, FALSE);
    CTestBox* w2 = new CTestBox(CQVTPRect(0, 0, 250, 40), kRed, &plain);
    EXPECT_TRUE(plain.GetHorzScrollBar().GetRect().IsRectEmpty());
    EXPECT_TRUE(plain.OnMouseWheel(CQVTPPoint(20, 20), -120));
    EXPECT_EQ(w2->wheel, -120);
}

TEST(VisualContainer, PanGestureOverPan)
{
    CQVTPVisualContainer c;
    c.EnableScrollBars(TRUE);
    c.SetRect(CQVTPRect(0, 0, 200, 100), FALSE, FALSE);
    new CTestBox(CQVTPRect(0, 0, 20, 400), kRed, &c);
    CQVTPVisualScrollBar& bar = c.GetVertScrollBar();
    ASSERT_FALSE(bar.GetRect().IsRectEmpty());
    CQVTPSize over;
    // Dragging down at the top: nothing to show above, all of it is over-pan.
    EXPECT_TRUE(c.OnGesturePan(CQVTPPoint(150, 50), CQVTPPoint(150, 80), over));
    EXPECT_EQ(over.cy, 30.0);
    EXPECT_EQ(bar.GetPos(), 0.0);
    // Dragging up scrolls forward.
    CQVTPSize none;
    EXPECT_TRUE(c.OnGesturePan(CQVTPPoint(150, 80), CQVTPPoint(150, 40), none));
    EXPECT_EQ(bar.GetPos(), 40.0);
    EXPECT_EQ(c.GetScrollOffset().y, 40.0);
    EXPECT_EQ(none.cy, 0.0);

    // Dragging far up past the end: the bar stops at total - track, the rest is over-pan
    // (negative: beyond the end). The bar spans 1.5 .. 98.5 with two square arrows of cx - 1.
    const double cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const double limit = 400.0 - (97.0 - 2.0 * (cx - 1.0));
    CQVTPSize past;
    EXPECT_TRUE(c.OnGesturePan(CQVTPPoint(150, 80), CQVTPPoint(150, -400), past));
    EXPECT_DOUBLE_EQ(bar.GetPos(), limit);
    EXPECT_DOUBLE_EQ(c.GetScrollOffset().y, limit);
    EXPECT_DOUBLE_EQ(past.cy, limit - (40.0 + 480.0));
    EXPECT_EQ(past.cx, 0.0);
}

TEST(VisualContainer, ScaleRatioRoundTrip)
{
    CQVTPVisualContainer c;
    c.SetRect(CQVTPRect(0, 0, 400, 400), FALSE, FALSE);
    CTestBox* b = new CTestBox(CQVTPRect(10, 20, 30, 60), kRed, &c);
    c.SetScaleRatio(CQVTPSize(2, 1));
    EXPECT_EQ(b->GetRect(), CQVTPRect(20, 20, 60, 60)); // left and width doubled, y alone
    EXPECT_EQ(b->GetScaleRatio(), CQVTPSize(2, 1));
    c.SetScaleRatio(CQVTPSize(1, 1));
    EXPECT_EQ(b->GetRect(), CQVTPRect(10, 20, 30, 60));

    // A saved rect wins on the way back to 1:1.
    b->SetSavedRect(CQVTPRect(1, 2, 3, 4));
    c.SetScaleRatio(CQVTPSize(3, 3));
    EXPECT_EQ(b->GetRect(), CQVTPRect(30, 60, 90, 180));
    EXPECT_EQ(b->GetSavedRect(), CQVTPRect(1, 2, 3, 4));
    c.SetScaleRatio(CQVTPSize(1, 1));
    EXPECT_EQ(b->GetRect(), CQVTPRect(1, 2, 3, 4));
}

TEST(VisualContainer, SetRectMovesObjects)
{
    CQVTPVisualContainer c;
    CTestBox* b = new CTestBox(CQVTPRect(10, 10, 20, 20), kRed, &c);
    c.SetRect(CQVTPRect(5, 7, 105, 107), TRUE, FALSE); // from empty: by the new corner
    EXPECT_EQ(b->GetRect(), CQVTPRect(15, 17, 25, 27));
    c.SetRect(CQVTPRect(0, 0, 100, 100), TRUE, FALSE);
    EXPECT_EQ(b->GetRect(), CQVTPRect(10, 10, 20, 20));
    c.SetRect(CQVTPRect(50, 50, 150, 150), FALSE, FALSE);
    EXPECT_EQ(b->GetRect(), CQVTPRect(10, 10, 20, 20));
}

TEST(VisualContainer, DrawingPassesAndLayers)
{
    CQVTPVisualContainer c;
    c.SetRect(CQVTPRect(0, 0, 100, 100), FALSE, FALSE);
    c.SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    c.SetOutlineBrush(CQVTPBrush(CQVTPColor(0, 0, 0, 1)));
    CTestBox* in = new CTestBox(CQVTPRect(10, 10, 20, 20), kRed, &c);
    CTestBox* out = new CTestBox(CQVTPRect(60, 60, 70, 70), kRed, &c);
    CTestBox* hidden = new CTestBox(CQVTPRect(10, 10, 20, 20), kRed, &c);
    hidden->SetVisible(FALSE);

    RecordingManager rec;
    c.OnDraw(&rec, CQVTPRect(0, 0, 50, 50));
    EXPECT_EQ(in->lastFlags, std::vector<DWORD>({1, 2})); // static pass, then dynamic pass
    EXPECT_EQ(out->draws, 0);                             // outside the clip
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_FALSE(in->IsDirty());
    EXPECT_TRUE(out->IsDirty());
    // Background first, border last (one pixel in on back ends other than GDI).
    EXPECT_EQ(rec.log.front(), "FillRectangle 0,0,100,100 type0");
    EXPECT_EQ(rec.log.back(), "DrawRectangle 0,0,99,99 w1");

    c.SetDrawDynamicObjectsOnTop(FALSE);
    in->lastFlags.clear();
    RecordingManager rec2;
    c.OnDraw(&rec2, CQVTPRect(0, 0, 100, 100));
    EXPECT_EQ(in->lastFlags, std::vector<DWORD>({3}));

    // The grid in edit mode with option bit 1: lines every 10 units.
    c.SetEditMode(TRUE);
    c.SetOptions(CQVTPVisualContainer::OPT_DRAW_GRID);
    RecordingManager rec3;
    c.OnDraw(&rec3, CQVTPRect(0, 0, 100, 100));
    EXPECT_EQ(rec3.Calls("DrawLine").size(), 18u);
    EXPECT_EQ(rec3.Calls("DrawLine")[0], "DrawLine 10,0 10,100 w1");
}

TEST(VisualContainer, ImageCacheReuse)
{
    Canvas canvas(120, 80, 0xFF808080);
    CQVTPVisualContainer c;
    c.EnableImageCache(TRUE);
    c.SetRect(CQVTPRect(0, 0, 120, 80), FALSE, FALSE);
    c.SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    CTestBox* a = new CTestBox(CQVTPRect(10, 10, 40, 40), kRed, &c);
    CTestBox* b = new CTestBox(CQVTPRect(60, 10, 90, 40), kBlue, &c);

    CCountingGDI gdi(canvas.pdc());
    c.OnDraw(&gdi, CQVTPRect(0, 0, 120, 80));
    gdi.EndDraw();
    EXPECT_EQ(gdi.caches, 1);
    EXPECT_EQ(gdi.images, 1);
    EXPECT_EQ(a->lastFlags, std::vector<DWORD>({1, 2})); // static into the image, dynamic on top
    EXPECT_EQ(canvas.Color(25, 25), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Color(75, 25), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Color(50, 60), RGB(255, 255, 255));

    // Nothing dirty: one image, only the dynamic pass reaches the objects.
    canvas.Fill(0xFF808080);
    ASSERT_TRUE(gdi.BeginDraw());
    c.OnDraw(&gdi, CQVTPRect(0, 0, 120, 80));
    gdi.EndDraw();
    EXPECT_EQ(gdi.caches, 1);
    EXPECT_EQ(gdi.images, 2);
    EXPECT_EQ(a->lastFlags, std::vector<DWORD>({1, 2, 2}));
    EXPECT_EQ(canvas.Color(25, 25), RGB(255, 0, 0)); // painted from the image
    EXPECT_EQ(canvas.Color(50, 60), RGB(255, 255, 255));

    // A dirty object rebuilds the image.
    b->SetDirty(TRUE, FALSE);
    ASSERT_TRUE(gdi.BeginDraw());
    c.OnDraw(&gdi, CQVTPRect(0, 0, 120, 80));
    gdi.EndDraw();
    EXPECT_EQ(gdi.caches, 2);
    EXPECT_EQ(b->lastFlags, std::vector<DWORD>({1, 2, 2, 1, 2}));

    // Edit mode never paints from the image.
    c.SetEditMode(TRUE);
    ASSERT_TRUE(gdi.BeginDraw());
    c.OnDraw(&gdi, CQVTPRect(0, 0, 120, 80));
    gdi.EndDraw();
    EXPECT_EQ(gdi.caches, 2);
    EXPECT_EQ(gdi.images, 3);
    EXPECT_FALSE(c.HasCacheImage());
}

TEST(VisualContainer, ExportSizesAndPixels)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    for (BOOL bScroll : {TRUE, FALSE})
    {
        CQVTPVisualContainer c(&host);
        c.EnableScrollBars(bScroll);
        c.SetRect(CQVTPRect(0, 0, 200, 100), FALSE, FALSE);
        CTestBox* b = new CTestBox(CQVTPRect(250, 10, 300, 40), kRed, &c);
        CTestBox* a = new CTestBox(CQVTPRect(10, 10, 40, 40), kBlue, &c);
        if (bScroll)
        {
            c.GetHorzScrollBar().OnMouseDown(c.GetHorzScrollBar().GetSecondButtonRect().CenterPoint());
            ASSERT_GT(c.GetScrollOffset().x, 0.0);
        }
        const CQVTPPoint offset = c.GetScrollOffset();
        const CQVTPRect barRect = c.GetHorzScrollBar().GetRect();

        CQVTPGraphicsManagerGDI gdi;
        HBITMAP hbmp = c.ExportToBitmap(&gdi, TRUE);
        ASSERT_NE(hbmp, (HBITMAP)NULL);
        BITMAP bm = {};
        ::GetObject(hbmp, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, bScroll ? 310 : 200);
        EXPECT_EQ(bm.bmHeight, 100);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        // The whole content, unscrolled, on white; every pixel opaque.
        const DWORD* px = (const DWORD*)bm.bmBits;
        auto at = [&](int x, int y) { return px[(bm.bmHeight - 1 - y) * bm.bmWidth + x]; };
        EXPECT_EQ(at(20, 20), 0xFF0000FFu);
        EXPECT_EQ(at(100, 80), 0xFFFFFFFFu);
        if (bScroll)
        {
            EXPECT_EQ(at(275, 25), 0xFFFF0000u);
        }
        ::DeleteObject(hbmp);

        // The container is as it was.
        EXPECT_EQ(c.GetRect(), CQVTPRect(0, 0, 200, 100));
        EXPECT_EQ(a->GetRect(), CQVTPRect(10, 10, 40, 40));
        EXPECT_EQ(b->GetRect(), CQVTPRect(250, 10, 300, 40));
        EXPECT_EQ(c.GetScrollOffset(), offset);
        EXPECT_EQ(a->GetScrollOffset(), offset);
        EXPECT_EQ(c.GetHorzScrollBar().GetRect(), barRect);

        // The visible part only: the container's own size.
        hbmp = c.ExportToBitmap(&gdi, FALSE);
        ::GetObject(hbmp, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, 200);
        ::DeleteObject(hbmp);
    }
    EXPECT_EQ(CQVTPVisualContainer().ExportToBitmap(NULL, FALSE), (HBITMAP)NULL);
    host.DestroyWindow();
}

// An export draws each cached gauge face in its own look. Three gauges of one size whose faces
// differ only in their fill stand side by side in a loaded description (dynamic parts drawn on
// top of all faces, as a description has it); each face shows its own fill, not a neighbour's
// picture, and a face refilled after an export shows the new fill in the next one.
TEST(VisualContainer, ExportDrawsEachCachedGaugeFaceInItsOwnLook)
{
    COLORREF fills[] = {RGB(200, 30, 30), RGB(30, 160, 30), RGB(30, 30, 200)};
    CString strXml = L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER>"
                     L"<ELEMENT_NAME>Container</ELEMENT_NAME><RECT>0, 0, 330, 110</RECT><ELEMENTS>";
    for (int i = 0; i < 3; i++)
        strXml.AppendFormat(L"<ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>%d, 5, %d, 105</RECT>"
                            L"<COLORS><FILL_BRUSH><COLOR>%d, %d, %d</COLOR></FILL_BRUSH></COLORS></ELEMENT>",
                            5 + 110 * i, 105 + 110 * i, GetRValue(fills[i]), GetGValue(fills[i]), GetBValue(fills[i]));
    strXml += L"</ELEMENTS></CONTAINER></QVTP_CONTAINER>";
    CQVTPVisualContainer c;
    ASSERT_TRUE(c.LoadFromBuffer(strXml));
    ASSERT_EQ(c.GetCount(), 3);
    ASSERT_TRUE(c.IsDrawDynamicObjectsOnTop());
    c.SetRect(CQVTPRect(0, 0, 330, 110), TRUE, FALSE);

    // Below each face's centre, inside the face and clear of the pointer, the cap and the scale.
    auto faces = [&](const char* when) {
        CQVTPGraphicsManagerGDI gdi;
        HBITMAP hbmp = c.ExportToBitmap(&gdi, FALSE);
        ASSERT_NE(hbmp, (HBITMAP)NULL);
        BITMAP bm = {};
        ::GetObject(hbmp, sizeof(bm), &bm);
        const DWORD* px = (const DWORD*)bm.bmBits;
        for (int i = 0; i < 3; i++)
        {
            const DWORD p = px[(bm.bmHeight - 1 - 78) * bm.bmWidth + 55 + 110 * i];
            EXPECT_EQ(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), fills[i]) << when << ", gauge " << i;
        }
        ::DeleteObject(hbmp);
    };
    faces("first export");
    faces("second export");

    CQVTPCircularGaugeImpl* pMiddle = DYNAMIC_DOWNCAST(CQVTPCircularGaugeImpl, c.GetObject(1));
    ASSERT_NE(pMiddle, (CQVTPCircularGaugeImpl*)NULL);
    CQVTPCircularGaugeColors colors = pMiddle->GetColors();
    fills[1] = RGB(230, 200, 40);
    colors.m_brFill = CQVTPBrush(CQVTPColor(fills[1]));
    pMiddle->SetColors(colors);
    faces("export after the middle face was refilled");
}

TEST(VisualContainer, SavedBitmapIsDeleted)
{
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    for (LPCWSTR name : {L"qvtp_visual_export.png", L"qvtp_visual_export.bmp"})
    {
        const CString path = CString(dir) + name;
        ::DeleteFileW(path);
        HBITMAP hbmp = CQVTPDrawManager::CreateDib32(CSize(20, 10), NULL);
        ASSERT_NE(hbmp, (HBITMAP)NULL);
        EXPECT_TRUE(CQVTPVisualContainer::SaveBitmapToFile(hbmp, path));
        EXPECT_EQ(::GetObjectType(hbmp), 0u) << "the saved bitmap is left behind: " << CStringA(name).GetString();
        EXPECT_NE(::GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
        ::DeleteFileW(path);
    }
    EXPECT_FALSE(CQVTPVisualContainer::SaveBitmapToFile(NULL, L"x.png"));

    // The clipboard form alike.
    HBITMAP hbmp = CQVTPDrawManager::CreateDib32(CSize(20, 10), NULL);
    EXPECT_TRUE(CQVTPVisualContainer::CopyBitmapToClipboard(hbmp));
    EXPECT_EQ(::GetObjectType(hbmp), 0u) << "the copied bitmap is left behind";
    EXPECT_FALSE(CQVTPVisualContainer::CopyBitmapToClipboard(NULL));
}

TEST(VisualContainer, HundredExportsLeaveNoGdiObjects)
{
    if (GdiObjects() == 0)
        GTEST_SKIP() << "the system does not count GDI objects";
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    const CString path = CString(dir) + L"qvtp_visual_hundred.bmp";
    CQVTPVisualContainer c;
    c.SetRect(CQVTPRect(0, 0, 64, 48), FALSE, FALSE);
    new CTestBox(CQVTPRect(4, 4, 30, 30), kRed, &c);
    CQVTPGraphicsManagerGDI gdi;
    ASSERT_TRUE(c.ExportToFile(path, &gdi)); // first use makes the manager's own objects
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    ::CloseClipboard();
    ASSERT_TRUE(c.CopyToClipboard(&gdi));
    const int before = GdiObjects();
    for (int i = 0; i < 100; i++)
    {
        ASSERT_TRUE(c.ExportToFile(path, &gdi));
        ASSERT_TRUE(c.CopyToClipboard(&gdi));
    }
    EXPECT_LE(GdiObjects() - before, 5);
    ::DeleteFileW(path);
    EXPECT_FALSE(c.CopyToClipboard(NULL));
    EXPECT_FALSE(c.ExportToFile(path, NULL));
}

TEST(VisualContainer, Accessibility)
{
    CQVTPVisualContainer loose;
    BSTR b = NULL;
    ASSERT_EQ(loose.get_accName(Child(0), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString()); // no owner: an empty name

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(30, 40, 230, 140), NULL,
                              0));
    CQVTPVisualContainer c(&host);
    c.SetRect(CQVTPRect(0, 0, 200, 100), FALSE, FALSE);
    CTestBox* a = new CTestBox(CQVTPRect(10, 10, 40, 40), kRed, &c);
    CTestBox* hidden = new CTestBox(CQVTPRect(50, 10, 80, 40), kRed, &c);
    hidden->SetVisible(FALSE);
    a->SetName(L"first");
    a->AddData(new CQVTPVisualDataObject);
    a->SetValue(3.0, 0, 0, FALSE);

    long n = 0;
    EXPECT_EQ(c.get_accChildCount(NULL), E_INVALIDARG);
    ASSERT_EQ(c.get_accChildCount(&n), S_OK);
    EXPECT_EQ(n, 2); // hidden ones included
    IDispatch* pChild = NULL;
    EXPECT_EQ(c.get_accChild(Child(1), &pChild), S_FALSE);

    ASSERT_EQ(c.get_accName(Child(0), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString(L"Visual Container"));
    ASSERT_EQ(c.get_accName(Child(1), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString(L"first"));
    EXPECT_EQ(c.get_accName(Child(7), &b), S_FALSE);
    ASSERT_EQ(c.get_accDescription(Child(0), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString(L"WinUITiles Table"));
    EXPECT_EQ(c.get_accValue(Child(0), &b), S_FALSE);
    ASSERT_EQ(c.get_accValue(Child(1), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString(L"3.000000"));

    VARIANT v;
    ASSERT_EQ(c.get_accRole(Child(0), &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_GROUPING);
    ASSERT_EQ(c.get_accRole(Child(1), &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_PANE);
    ASSERT_EQ(c.get_accState(Child(0), &v), S_OK);
    EXPECT_EQ(v.lVal, 0);
    VARIANT empty;
    ::VariantInit(&empty);
    EXPECT_EQ(c.get_accRole(empty, &v), E_INVALIDARG);
    EXPECT_EQ(c.accDoDefaultAction(empty), E_INVALIDARG);
    EXPECT_EQ(c.accDoDefaultAction(Child(1)), S_FALSE);

    long l, t, w, h;
    ASSERT_EQ(c.accLocation(&l, &t, &w, &h, Child(0)), S_OK);
    CRect rectWnd;
    host.GetWindowRect(rectWnd);
    EXPECT_EQ(CRect(l, t, l + w, t + h), rectWnd);
    ASSERT_EQ(c.accLocation(&l, &t, &w, &h, Child(1)), S_OK);
    EXPECT_EQ(w, 30);

    CPoint pt(20, 20);
    host.ClientToScreen(&pt);
    ASSERT_EQ(c.accHitTest(pt.x, pt.y, &v), S_OK);
    EXPECT_EQ(v.lVal, 1);
    pt = CPoint(150, 80);
    host.ClientToScreen(&pt);
    ASSERT_EQ(c.accHitTest(pt.x, pt.y, &v), S_OK);
    EXPECT_EQ(v.lVal, 0);

    // accSelect records the object also outside edit mode, without marking it.
    EXPECT_EQ(c.accSelect(0, Child(1)), S_FALSE);
    EXPECT_EQ(c.accSelect(SELFLAG_TAKESELECTION, Child(0)), S_FALSE);
    EXPECT_EQ(c.accSelect(SELFLAG_TAKESELECTION, Child(1)), S_OK);
    EXPECT_EQ(c.GetSelectedCount(), 1);
    EXPECT_FALSE(a->IsSelected());
    host.DestroyWindow();
}

// Descriptions that cannot be read change nothing (the readers: tests/toolkit/visuals/descriptions).
TEST(VisualContainer, FailedDescriptionLoadsChangeNothing)
{
    CQVTPVisualContainer c;
    new CTestBox(CQVTPRect(0, 0, 10, 10), kRed, &c);
    EXPECT_FALSE(c.LoadFromBuffer(L"<VISUAL_CONTAINER/>"));
    EXPECT_FALSE(c.LoadFromXML(101u));
    EXPECT_FALSE(c.SaveToXML(L""));
    EXPECT_EQ(c.GetCount(), 1);
}

TEST(VisualContainer, AutoRepeatOnTheArrows)
{
    CQVTPVisualContainer c;
    c.EnableScrollBars(TRUE);
    c.SetRect(CQVTPRect(0, 0, 200, 100), FALSE, FALSE);
    new CTestBox(CQVTPRect(0, 0, 20, 400), kRed, &c);
    CQVTPVisualScrollBar& bar = c.GetVertScrollBar();
    const CQVTPPoint onSecond = bar.GetSecondButtonRect().CenterPoint();
    EXPECT_EQ(c.GetAutoRepeatID(), 0);
    ASSERT_TRUE(c.OnMouseDown(0, onSecond));
    EXPECT_EQ(c.GetAutoRepeatID(), 1002);
    EXPECT_EQ(c.GetAutoRepeatRect(), bar.GetSecondButtonRect());
    const double afterClick = bar.GetPos();
    EXPECT_GT(afterClick, 0.0);
    c.OnAutoRepeat(1002, onSecond); // the host's timer while the button is held
    EXPECT_DOUBLE_EQ(bar.GetPos(), 2 * afterClick);
    EXPECT_DOUBLE_EQ(c.GetScrollOffset().y, 2 * afterClick);
    c.OnAutoRepeat(1001, bar.GetFirstButtonRect().CenterPoint());
    EXPECT_DOUBLE_EQ(bar.GetPos(), afterClick);

    // An object's own auto-repeat area comes first.
    CTestBox* spinner = new CTestBox(CQVTPRect(30, 0, 50, 20), kRed, &c);
    spinner->SetAutoRepeatArea(CQVTPRect(30, 0, 50, 10), 77);
    EXPECT_EQ(c.GetAutoRepeatID(), 77);
    EXPECT_EQ(c.GetAutoRepeatRect(), CQVTPRect(30, 0, 50, 10));
}

TEST(VisualContainer, ImageCacheOnDirect2D)
{
    std::unique_ptr<CQVTPGraphicsManager> d2d(CQVTPGraphicsManager::Create(CQVTPGraphicsManager::KIND_D2D, FALSE));
    if (!d2d)
        GTEST_SKIP() << "no Direct2D back end here";
    Canvas canvas(120, 80, 0xFF808080);
    CQVTPVisualContainer c;
    c.EnableImageCache(TRUE);
    c.SetRect(CQVTPRect(0, 0, 120, 80), FALSE, FALSE);
    c.SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    CTestBox* a = new CTestBox(CQVTPRect(10, 10, 40, 40), kRed, &c);
    for (int pass = 0; pass < 2; pass++)
    {
        canvas.Fill(0xFF808080);
        d2d->AttachDCWithRect(canvas.pdc(), CRect(0, 0, 120, 80));
        ASSERT_TRUE(d2d->BeginDraw());
        c.OnDraw(d2d.get(), CQVTPRect(0, 0, 120, 80));
        d2d->EndDraw();
        EXPECT_TRUE(c.HasCacheImage());
        EXPECT_EQ(canvas.Color(25, 25), RGB(255, 0, 0)) << "pass " << pass;
        EXPECT_EQ(canvas.Color(80, 60), RGB(255, 255, 255)) << "pass " << pass;
    }
    EXPECT_EQ(a->lastFlags, std::vector<DWORD>({1, 2, 2})); // the second paint came from the image
}
