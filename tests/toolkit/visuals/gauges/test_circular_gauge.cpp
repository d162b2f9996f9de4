// The circular gauge: defaults, the value-angle mapping and picking, closed scales and
// their forward animation, sub-gauge placement and lifecycle, and the drawing geometry read from a
// recording manager (frame, ticks, needle, tail, cap, themes, ranges, labels).
#include "../../graphics/recording_manager.h"
#include "QVTPCircularGauge.h"
#include "QVTPKnob.h"
#include "QVTPLinearGauge.h"
#include "QVTPVisualContainer.h"
#include "gauge_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Records like the recording manager and also keeps each fill's colour and each label; the
// capability bits are the test's to set (0 reads as GDI, 0x09 as Direct2D's shadows and ring).
class GaugeRecorder : public RecordingManager
{
public:
    explicit GaugeRecorder(int nCaps = 0) { m_nCapabilities = nCaps; }
    void FillEllipse(const CQVTPEllipse& e, const CQVTPBrush& br) override
    {
        RecordingManager::FillEllipse(e, br);
        if (!br.IsEmpty())
            fills.push_back(std::make_pair(e.radiusX, br));
    }
    void FillGeometry(const CQVTPGeometry& g, const CQVTPBrush& br) override
    {
        RecordingManager::FillGeometry(g, br);
        if (!br.IsEmpty())
            geometryFills.push_back(br);
    }
    void DrawText(const CString& str, const CQVTPRect&, const CQVTPTextFormat&, const CQVTPBrush&) override
    {
        labels.push_back(str);
    }
    CQVTPSize GetTextSize(const CString& str, const CQVTPTextFormat&, double, BOOL) override
    {
        return CQVTPSize(6.0 * str.GetLength(), 10.0);
    }
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // The brush of the fill of the ellipse with this radius; empty when there is none.
    CQVTPBrush FillOf(double radius) const
    {
        for (const auto& f : fills)
            if (std::fabs(f.first - radius) < 1e-9)
                return f.second;
        return CQVTPBrush();
    }
    std::vector<std::pair<double, CQVTPBrush>> fills;
    std::vector<CQVTPBrush> geometryFills;
    std::vector<CString> labels;
};

// A default gauge 150 x 150 at the origin.
struct Dial
{
    Dial(double side = 150.0) { g.SetRect(CQVTPRect(0, 0, side, side)); }
    void Draw(CQVTPGraphicsManager* pGM, DWORD flags = CQVTPBaseVisualObject::DRAW_ALL)
    {
        g.OnDraw(pGM, g.GetRect(), flags);
    }
    CQVTPCircularGaugeImpl g;
};

VARIANT Self()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

CQVTPPoint AtAngle(double deg, double r, const CQVTPPoint& c = CQVTPPoint(75, 75))
{
    const double rad = deg * 3.14159265358979323846 / 180.0;
    return CQVTPPoint(c.x + r * std::cos(rad), c.y - r * std::sin(rad));
}

} // namespace

// ---- model -------------------------------------------------------------------------------------

TEST(CircularGauge, Defaults)
{
    CQVTPCircularGaugeImpl g;
    EXPECT_EQ(g.GetDefaultSize(), CQVTPSize(150, 150));
    EXPECT_EQ(g.GetScalesCount(), 1);
    EXPECT_EQ(g.GetStart(), 0.0);
    EXPECT_EQ(g.GetFinish(), 100.0);
    EXPECT_EQ(g.GetTicksAreaStartAngle(), 225.0);
    EXPECT_EQ(g.GetTicksAreaFinishAngle(), -45.0);
    ASSERT_EQ(g.GetDataCount(), 1);
    EXPECT_EQ(g.GetValue(0), 0.0);
    EXPECT_EQ(g.GetPointerScale(0), 0);
    EXPECT_EQ(g.m_nFrameSize, 5);
    EXPECT_EQ(g.GetCapSize(), 15.0);
    EXPECT_EQ(g.GetEditOptions(), (UINT)CQVTPBaseVisualObject::EDIT_KEEP_PROPORTIONS);
    VARIANT role;
    ASSERT_EQ(g.get_accRole(Self(), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_DIAL);

    // Created by its class name too.
    CObject* pObj = CRuntimeClass::CreateObject(L"CQVTPCircularGaugeImpl");
    ASSERT_NE(DYNAMIC_DOWNCAST(CQVTPCircularGaugeImpl, pObj), (CQVTPCircularGaugeImpl*)NULL);
    delete pObj;

    EXPECT_FALSE(g.RemovePointer(0));
    EXPECT_EQ(g.GetDataCount(), 1);
    EXPECT_EQ(g.AddPointer(CQVTPCircularGaugePointer(), 3), -1);
}

// Which pointers a circular gauge draws as a filled and outlined circle instead of a polygon.
TEST(CircularGauge, PointersDrawnAsCircles)
{
    const CQVTPGaugeDataObject plain;
    const CQVTPCircularGaugePointer circle(CQVTPCircularGaugePointer::CIRCLE_MARKER);
    const CQVTPCircularGaugePointer square(CQVTPCircularGaugePointer::RECT_MARKER);
    const CQVTPCircularGaugePointer needle;
    const CQVTPKnobPointer dot(CQVTPKnobPointer::DOT);
    const CQVTPKnobPointer bar(CQVTPKnobPointer::BAR);
    const CQVTPLinearGaugePointer linear;
    const struct
    {
        const char* name;
        const CQVTPGaugeDataObject* pointer;
        BOOL circle;
    } cases[] = {
        {"value holder", &plain, FALSE},       {"circular style 6", &circle, TRUE},
        {"circular style 5", &square, FALSE},  {"circular needle", &needle, FALSE},
        {"knob style 0", &dot, TRUE},          {"knob style 1", &bar, FALSE},
        {"linear pointer", &linear, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pointer->IsCircle(), c.circle) << c.name;
}

TEST(CircularGauge, ValueToAngle)
{
    struct Case
    {
        double start, finish, value;
        bool ok;
        double angle;
    } cases[] = {
        {0, 100, 50, true, 90},  {0, 100, 0, true, 225},   {0, 100, 100, true, -45}, {0, 100, 101, false, 0},
        {100, 0, 100, true, 225}, {100, 0, 25, true, 22.5},   {5, 5, 5, true, 225}, // no extent: the start angle
        {5, 5, 6, false, 0},
    };
    for (const Case& c : cases)
    {
        CQVTPCircularGaugeImpl g;
        g.SetRange(c.start, c.finish);
        double a = -1;
        EXPECT_EQ(g.ValueToAngle(c.value, a) != FALSE, c.ok) << c.start << ".." << c.finish << " " << c.value;
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ(a, c.angle) << c.value;
        }
    }
    CQVTPCircularGaugeImpl g;
    double a = 0;
    EXPECT_FALSE(g.ValueToAngle(10, a, 1));
}

TEST(CircularGauge, PointToValue)
{
    struct Case
    {
        double start, finish;
        bool closed;
        CQVTPPoint pt;
        bool inside;
        bool ok;
        double value;
    } cases[] = {
        {0, 100, false, CQVTPPoint(75, 10), true, true, 50},            // top
        {0, 100, false, CQVTPPoint(75, 140), true, true, 100},          // gap, tie: the finish
        {0, 100, false, AtAngle(225, 50), true, true, 0},               // lower-left end
        {0, 100, false, AtAngle(-45, 50), true, true, 100},             // lower-right end
        {0, 100, false, AtAngle(260, 50), true, true, 0},               // gap, nearer the start
        {0, 100, false, CQVTPPoint(75, 75 - 50), true, true, 50},
        {0, 100, false, CQVTPPoint(2, 2), true, false, 0},              // outside the circle
        {0, 100, false, CQVTPPoint(2, 2), false, true, 100.0 / 3},      // not checked: 135 degrees counts
        {100, 0, false, CQVTPPoint(75, 10), true, true, 50},            // reversed
        {100, 0, false, AtAngle(220, 50), true, true, 100 - 100.0 * 5 / 270},
        {0, 12, true, CQVTPPoint(140, 75), true, true, 3},              // clock: 3 o'clock
        {0, 12, true, CQVTPPoint(75, 140), true, true, 6},
        {0, 12, true, CQVTPPoint(10, 75), true, true, 9},
    };
    for (const Case& c : cases)
    {
        Dial d;
        d.g.SetRange(c.start, c.finish);
        if (c.closed)
            d.g.SetClosedRange(c.start, c.finish, 90);
        double v = -1;
        const BOOL ok = d.g.GetValueFromPoint(c.pt, v, 0, c.inside);
        EXPECT_EQ(ok != FALSE, c.ok) << c.pt.x << "," << c.pt.y;
        if (c.ok && ok)
        {
            EXPECT_NEAR(v, c.value, 1e-9) << c.pt.x << "," << c.pt.y;
        }
    }
}

TEST(CircularGauge, ClosedScale)
{
    CQVTPCircularGaugeImpl g;
    g.SetClosedRange(0, 12, 450);
    EXPECT_TRUE(g.IsClosedRange());
    EXPECT_EQ(g.GetTicksAreaStartAngle(), 90.0);
    EXPECT_EQ(g.GetTicksAreaFinishAngle(), -270.0);
    g.SetTicksAreaAngles(450, 0);
    EXPECT_EQ(g.GetTicksAreaStartAngle(), 90.0);
    EXPECT_EQ(g.GetTicksAreaFinishAngle(), -270.0);

    // 11.8 to 0 animates forward: the run starts one turn back, at -0.2.
    ASSERT_TRUE(g.SetValue(11.8, 0, 0));
    g.SetDirty(FALSE);
    ASSERT_TRUE(g.SetValue(0.0, 0, 1000));
    EXPECT_EQ(g.GetValue(0), 0.0);
    EXPECT_NEAR(g.GetData(0)->GetAnimatedValue(), -0.2, 1e-12);
    EXPECT_NE(g.GetData(0)->GetAnimationID(), 0u);
    EXPECT_FALSE(g.IsDirty()); // the cached face stays
    g.StopAllAnimations();

    // A refused value leaves the stored one where it was.
    ASSERT_TRUE(g.SetValue(6.0, 0, 0));
    EXPECT_FALSE(g.SetValue(std::nan(""), 0, 1000));
    EXPECT_FALSE(g.SetValue(-1.0, 0, 1000));
    EXPECT_EQ(g.GetValue(0), 6.0);
    EXPECT_EQ(g.GetData(0)->GetAnimationID(), 0u);
}

TEST(CircularGauge, SubGaugePlacement)
{
    struct Case
    {
        int pos;
        double cx, cy; // centre of a 20 x 20 sub-gauge
    } cases[] = {
        {1, 75, 36.25}, {2, 75, 113.75}, {3, 36.25, 75}, {4, 113.75, 75}, {9, 75, 75}, {0, 10, 10},
    };
    for (const Case& c : cases)
    {
        Dial d;
        CLineGauge* pSub = new CLineGauge;
        d.g.AddSubGauge(pSub, c.pos, CQVTPSize(20, 20));
        EXPECT_TRUE(pSub->m_bIsSubGauge);
        EXPECT_EQ(pSub->GetRect(), CQVTPRect(-1, -1, 19, 19));
        d.g.RepositionSubGauges(NULL);
        const CQVTPRect r = pSub->GetRect();
        EXPECT_DOUBLE_EQ(r.Width(), 20.0);
        EXPECT_DOUBLE_EQ(c.pos == 0 ? r.left + 10 : (r.left + r.right) / 2, c.cx) << c.pos;
        EXPECT_DOUBLE_EQ(c.pos == 0 ? r.top + 10 : (r.top + r.bottom) / 2, c.cy) << c.pos;
    }

    // Moved by hand: kept until the parent's next SetRect, then placed again.
    Dial d;
    CLineGauge* pSub = new CLineGauge;
    d.g.AddSubGauge(pSub, 1, CQVTPSize(20, 20), CQVTPPoint(2, 3));
    d.g.RepositionSubGauges(NULL);
    EXPECT_EQ(pSub->GetRect().TopLeft(), CQVTPPoint(75 - 10 + 2, 36.25 - 10 + 3));
    pSub->SetRect(CQVTPRect(0, 0, 20, 20));
    d.g.RepositionSubGauges(NULL);
    EXPECT_EQ(pSub->GetRect(), CQVTPRect(0, 0, 20, 20));
    d.g.SetRect(CQVTPRect(0, 0, 150, 150));
    d.g.SetRect(CQVTPRect(0, 0, 150, 151)); // a real change of rectangle
    d.g.RepositionSubGauges(NULL);
    EXPECT_DOUBLE_EQ((pSub->GetRect().left + pSub->GetRect().right) / 2, 75.0 + 2);
}

TEST(CircularGauge, SubGaugesFollowAZoomOfTheirContainer)
{
    CQVTPVisualContainer container;
    CQVTPCircularGaugeImpl* pDial = new CQVTPCircularGaugeImpl;
    pDial->SetRect(CQVTPRect(0, 0, 150, 150));
    container.Add(pDial);
    CLineGauge* pSub = new CLineGauge;
    pDial->AddSubGauge(pSub, 1, CQVTPSize(20, 20));

    // Twice the size: the dial is 300 wide, its frame 10 and its cap radius 15, so the
    // readout, now 40 x 40, is centred at x 150 and halfway between 10 and 150 - 15 in y.
    struct Step
    {
        CQVTPSize ratio;
        CQVTPRect expected;
    } steps[] = {
        {CQVTPSize(2, 2), CQVTPRect(130, 52.5, 170, 92.5)},
        {CQVTPSize(1, 1), CQVTPRect(65, 26.25, 85, 46.25)},
    };
    for (const Step& k : steps)
    {
        container.SetScaleRatio(k.ratio);
        pDial->RepositionSubGauges(NULL);
        EXPECT_EQ(pSub->GetScaleRatio(), k.ratio);
        EXPECT_EQ(pSub->GetRect(), k.expected) << k.ratio.cx;
    }
}

TEST(CircularGauge, SubGaugesShareTheOwnerAndOffsetAndAreNeitherCopiedNorDeletedUnasked)
{
    struct Counted : CLineGauge
    {
        explicit Counted(int& n) : alive(n) { ++alive; }
        ~Counted() override { --alive; }
        int& alive;
    };
    CTrackReceiver r;
    int alive = 0;
    Dial d;
    Counted* pOwned = new Counted(alive);
    Counted kept(alive);
    d.g.AddSubGauge(pOwned, 9, CQVTPSize(20, 20));
    d.g.AddSubGauge(&kept, 9, CQVTPSize(20, 20), CQVTPPoint(), FALSE);

    d.g.SetOwner(&r.host);
    d.g.SetScrollOffset(CQVTPPoint(5, 7));
    for (CQVTPGaugeImpl* pSub : {(CQVTPGaugeImpl*)pOwned, (CQVTPGaugeImpl*)&kept})
    {
        EXPECT_EQ(pSub->GetOwner(), &r.host);
        EXPECT_EQ(pSub->GetScrollOffset(), CQVTPPoint(5, 7));
        pSub->SetDirty(FALSE, FALSE);
    }
    d.g.SetDirty(TRUE, FALSE);
    EXPECT_TRUE(pOwned->IsDirty());
    EXPECT_TRUE(kept.IsDirty());

    // A copy takes none of the source's readouts and drops its own.
    CQVTPCircularGaugeImpl copy;
    copy.AddSubGauge(new Counted(alive), 9, CQVTPSize(20, 20));
    EXPECT_EQ(alive, 3);
    copy.CopyFrom(d.g);
    EXPECT_EQ(copy.GetSubGaugesCount(), 0);
    EXPECT_EQ(alive, 2);

    // Removing them deletes only those handed over.
    d.g.RemoveAllSubGauges();
    EXPECT_EQ(d.g.GetSubGaugesCount(), 0);
    EXPECT_EQ(alive, 1); // the one on this stack
}

// ---- drawing -----------------------------------------------------------------------------------

TEST(CircularGaugeDrawing, DefaultGeometryOnGDI)
{
    Dial d;
    ASSERT_TRUE(d.g.SetValue(50, 0, 0));
    GaugeRecorder rm;
    d.Draw(&rm);

    // Frame ring: 74 to 69 around (75, 75), both edges outlined, and the extra inner lines.
    EXPECT_TRUE(rm.Has("FillEllipse 75,75 74,74 type3"));
    EXPECT_TRUE(rm.Has("DrawEllipse 75,75 74,74 w1"));
    EXPECT_TRUE(rm.Has("DrawEllipse 75,75 73,73 w1"));
    EXPECT_TRUE(rm.Has("FillEllipse 75,75 69,69 type3"));
    EXPECT_TRUE(rm.Has("DrawEllipse 75,75 68,68 w1"));
    EXPECT_TRUE(rm.Has("DrawEllipse 75,75 69,69 w1"));
    // Ticks: outer ends 6 inside the face edge (63), majors 10 long, minors 5.
    EXPECT_TRUE(rm.Has("DrawLine 75,12 75,22 w1"));                                  // 50, at the top
    const CQVTPPoint a = AtAngle(225, 63), b = AtAngle(225, 53);                     // 0
    EXPECT_TRUE(rm.Has("DrawLine " + RecordingManager::Pt(a) + " " + RecordingManager::Pt(b) + " w1"));
    const CQVTPPoint m1 = AtAngle(225 - 13.5, 63), m2 = AtAngle(225 - 13.5, 58);     // 5, minor
    EXPECT_TRUE(rm.Has("DrawLine " + RecordingManager::Pt(m1) + " " + RecordingManager::Pt(m2) + " w1"));
    EXPECT_EQ(rm.Calls("DrawLine").size(), 21u + 3u); // 21 ticks and the needle's three sides
    // The needle at 50: 9 wide at the centre, tip at Rp - 10 = 74 - 5 - 15 - 10 = 44 above it.
    EXPECT_TRUE(rm.Has("DrawLine 79.5,75 70.5,75 w1"));
    EXPECT_TRUE(rm.Has("DrawLine 70.5,75 75,31 w1"));
    EXPECT_TRUE(rm.Has("DrawLine 75,31 79.5,75 w1"));
    // Cap of radius 15 with its inner line; no shadow, no inner ring on GDI.
    EXPECT_TRUE(rm.Has("FillEllipse 75,75 15,15 type7"));
    EXPECT_TRUE(rm.Has("DrawEllipse 75,75 14,14 w1"));
    EXPECT_EQ(rm.FillOf(64).IsEmpty(), TRUE);
    EXPECT_EQ(rm.geometryFills.size(), 1u); // the needle only
    // Labels: every second tick, "0" ... "100".
    ASSERT_EQ(rm.labels.size(), 11u);
    EXPECT_EQ(rm.labels[0], CString(L"0"));
    EXPECT_EQ(rm.labels[10], CString(L"100"));
}

TEST(CircularGaugeDrawing, RingAndShadowOnDirect2DCapabilities)
{
    Dial d;
    GaugeRecorder rm(0x01 | 0x08);
    d.Draw(&rm);
    // Inner ring (colour 5 reversed) between 69 and 64, the face inside it; no extra GDI lines.
    const CQVTPBrush ring = rm.FillOf(69);
    ASSERT_FALSE(ring.IsEmpty());
    EXPECT_TRUE(ring.GetColor() == CQVTPColor(RGB(255, 255, 255)));
    EXPECT_TRUE(ring.GetGradientColor() == CQVTPColor(RGB(112, 128, 144)));
    EXPECT_TRUE(rm.Has("DrawEllipse 75,75 64,64 w1"));
    EXPECT_TRUE(rm.FillOf(64).GetColor() == CQVTPColor(RGB(176, 196, 222)));
    EXPECT_FALSE(rm.Has("DrawEllipse 75,75 73,73 w1"));
    // The needle's shadow, filled with the shadow brush before the needle.
    ASSERT_EQ(rm.geometryFills.size(), 2u);
    EXPECT_TRUE(rm.geometryFills[0] == d.g.GetPointerShadowBrush());
}

TEST(CircularGaugeDrawing, FrameSizeTwoIsOneFace)
{
    Dial d;
    d.g.m_nFrameSize = 2;
    d.g.SetDirty();
    GaugeRecorder rm(0x08);
    d.Draw(&rm, CQVTPBaseVisualObject::DRAW_STATIC);
    // One ellipse of radius 74 filled with the face colour, no ring.
    EXPECT_TRUE(rm.FillOf(74).GetColor() == CQVTPColor(RGB(176, 196, 222)));
    EXPECT_EQ(rm.Calls("FillEllipse").size(), 2u); // outer and the same rectangle's face fill
}

TEST(CircularGaugeDrawing, PointerLengthTailAndCap)
{
    struct Case
    {
        double side;
        double size;
        BOOL tail;
        double cap;
        std::string tipLine; // the needle's last side, tip to one base corner
    } cases[] = {
        {150, 0.6, FALSE, 15, "DrawLine 75,42.6 79.5,75 w1"},      // 0.6 x 54
        {150, 0.2, FALSE, 15, "DrawLine 75,48 79.5,75 w1"},        // clamped to 0.5 x 54
        {200, 0, TRUE, 15, "DrawLine 100,31 104.5,122.5 w1"},      // tail 22.5 behind the centre
        {150, 0, TRUE, 15, "DrawLine 75,31 79.5,97 w1"},           // tail at most half of 44
        {150, 0, TRUE, 0, "DrawLine 75,31 79.5,86 w1"},            // no cap: a quarter of 44
    };
    for (const Case& c : cases)
    {
        Dial d(c.side);
        d.g.SetCapSize(c.cap);
        CQVTPCircularGaugePointer p(CQVTPCircularGaugePointer::NEEDLE, c.size, 0, c.tail);
        ASSERT_TRUE(d.g.ModifyPointer(0, p));
        ASSERT_TRUE(d.g.SetValue(50, 0, 0));
        GaugeRecorder rm;
        d.Draw(&rm, CQVTPBaseVisualObject::DRAW_DYNAMIC);
        EXPECT_TRUE(rm.Has(c.tipLine)) << c.tipLine;
    }

    // Cap size 2 draws no cap, 2.5 does.
    for (double cap : {2.0, 2.5})
    {
        Dial d;
        d.g.SetCapSize(cap);
        GaugeRecorder rm;
        d.Draw(&rm, CQVTPBaseVisualObject::DRAW_DYNAMIC);
        EXPECT_EQ(rm.Has("FillEllipse 75,75 2.5,2.5 type7"), cap == 2.5);
        EXPECT_EQ(rm.Calls("FillEllipse").size(), cap == 2.5 ? 1u : 0u);
    }
}

TEST(CircularGaugeDrawing, ThemeThree)
{
    Dial d;
    d.g.SetColors(CQVTPCircularGaugeColors(3));
    d.g.SetTickMarkStyle(2, TRUE); // bars, filled with colour 11
    d.g.SetTickMarkStyle(2, FALSE);
    GaugeRecorder rm;
    d.Draw(&rm, CQVTPBaseVisualObject::DRAW_STATIC);
    const CQVTPBrush face = rm.FillOf(69);
    EXPECT_EQ(face.GetGradientType(), 0);
    EXPECT_TRUE(face.GetColor() == CQVTPColor(RGB(47, 79, 79)));
    ASSERT_EQ(rm.geometryFills.size(), 21u);
    EXPECT_EQ(rm.geometryFills[0].GetGradientType(), 0);
    EXPECT_TRUE(rm.geometryFills[0].GetColor() == CQVTPColor(RGB(169, 169, 169)));
}

TEST(CircularGaugeDrawing, RangeBands)
{
    Dial d;
    d.g.AddColoredRange(20, 60, CQVTPBrush(CQVTPColor(1, 0, 0, 1)));
    d.g.AddColoredRange(0, 100, CQVTPBrush(CQVTPColor(0, 1, 0, 1)), CQVTPBrush(), 0, 2, 80);
    GaugeRecorder rm;
    d.Draw(&rm, CQVTPBaseVisualObject::DRAW_STATIC);
    const CQVTPPoint c(75, 75);
    auto dist = [&](const CQVTPPoint& p) { return std::hypot(p.x - c.x, p.y - c.y); };

    // 20..60: outer edge 68 (1 inside the frame ring's inner edge 69), 15 wide.
    const CQVTPComplexGeometry& band = d.g.GetColoredRange(0)->m_shape;
    ASSERT_EQ(band.GetSegments().GetSize(), 3);
    EXPECT_NEAR(dist(band.GetStartPoint()), 68.0, 1e-9);
    CQVTPLineSegment* pLine = DYNAMIC_DOWNCAST(CQVTPLineSegment, band.GetSegments()[1]);
    ASSERT_NE(pLine, (CQVTPLineSegment*)NULL);
    EXPECT_NEAR(dist(pLine->m_Point), 53.0, 1e-9);
    EXPECT_NEAR(pLine->m_Point.y, AtAngle(63, 53).y, 1e-9);

    // Tapering 2 to 80: the inner edge stops at the cap radius plus 0.5.
    const CQVTPComplexGeometry& taper = d.g.GetColoredRange(1)->m_shape;
    CQVTPLineSegment* pTaper = DYNAMIC_DOWNCAST(CQVTPLineSegment, taper.GetSegments()[1]);
    ASSERT_NE(pTaper, (CQVTPLineSegment*)NULL);
    EXPECT_NEAR(dist(pTaper->m_Point), 15.5, 1e-9);
    CQVTPArcSegment* pBack = DYNAMIC_DOWNCAST(CQVTPArcSegment, taper.GetSegments()[2]);
    ASSERT_NE(pBack, (CQVTPArcSegment*)NULL);
    EXPECT_NEAR(dist(pBack->m_Point), 66.0, 1e-9);
}

TEST(CircularGaugeDrawing, Labels)
{
    struct Case
    {
        const wchar_t* what;
        double majorStep;
        bool closed;
        std::vector<CString> labels;
    } cases[] = {
        {L"closed 0..12, last tick drawn", 1, true,
         {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12"}},
        {L"major step 0", 0, false, {L"0", L"12"}},
        {L"major step 0.3 acts as 0", 0.3, false, {L"0", L"12"}},
    };
    for (const Case& c : cases)
    {
        Dial d;
        d.g.SetRange(0, 12);
        d.g.SetStep(1);
        d.g.SetMajorTickMarkStep(c.majorStep);
        if (c.closed)
            d.g.SetClosedRange(0, 12, 90);
        GaugeRecorder rm;
        d.Draw(&rm, CQVTPBaseVisualObject::DRAW_STATIC);
        EXPECT_EQ(rm.labels, c.labels) << CString(c.what).GetString();
        if (c.majorStep < 0.5)
        {
            EXPECT_EQ(d.g.GetMaxLabelSize(&rm, 0), 0.0);
        }
    }
}

TEST(CircularGaugeDrawing, ScaleFinerThanItsPixels)
{
    // A described scale from -1e308 to 1e308 in steps of 1e-308 with the label format
    // "%99.99f": once 10,000 ticks with 300-character labels on every paint. The dial draws
    // no more ticks than its arc has room for (353.4 pixels, a tick every 2: 177) and no
    // label longer than 32 characters.
    Dial d;
    d.g.SetRange(-1e308, 1e308);
    d.g.SetStep(1e-308);
    d.g.SetTextLabelFormat(L"%99.99f");
    GaugeRecorder rm;
    d.Draw(&rm, CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_LE(rm.Calls("DrawLine").size(), 177u);
    EXPECT_LE(d.g.GetCircularScale(0)->m_arTickMarksCacheOuter.GetSize(), 177);
    EXPECT_FALSE(rm.labels.empty());
    for (const CString& label : rm.labels)
        EXPECT_LE(label.GetLength(), 32) << CStringA(label).GetString();
    EXPECT_LE(d.g.GetMaxLabelSize(&rm, 0), 6.0 * 32);
}

TEST(CircularGaugeDrawing, DegenerateScales)
{
    // A step far under the range: the tick walk ends, and the caches stay within the room
    // of the arc (radius 75 over 270 degrees: 353.4 pixels, a tick every 2 of them).
    {
        Dial d;
        d.g.SetRange(0, 1);
        d.g.SetStep(1e-12);
        GaugeRecorder rm;
        d.Draw(&rm);
        EXPECT_GT(d.g.GetCircularScale(0)->m_arTickMarksCacheOuter.GetSize(), 100);
        EXPECT_LE(d.g.GetCircularScale(0)->m_arTickMarksCacheOuter.GetSize(), 177);
    }
    // start = finish: no ticks, the needle at the start angle.
    {
        Dial d;
        d.g.SetRange(5, 5);
        GaugeRecorder rm;
        d.Draw(&rm);
        EXPECT_EQ(d.g.GetCircularScale(0)->m_arTickMarksCacheOuter.GetSize(), 0);
        EXPECT_TRUE(rm.labels.empty());
        const CQVTPPoint tip = AtAngle(225, 44);
        EXPECT_TRUE(rm.Has("DrawLine " + RecordingManager::Pt(tip) + " " +
                           RecordingManager::Pt(AtAngle(135, 4.5)) + " w1"));
    }
    // A pointer whose scale went away is not drawn; nothing fails.
    {
        Dial d;
        d.g.RemoveAllScales();
        GaugeRecorder rm;
        d.Draw(&rm);
        EXPECT_TRUE(rm.Calls("DrawLine").empty());
    }
}
