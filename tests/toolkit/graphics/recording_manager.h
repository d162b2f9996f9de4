// A drawing manager that draws nothing: it writes each primitive call into a log and
// counts the native objects it makes and releases, so that shared shape bodies and the
// resources' native-handle protocol can be checked without pixels.
#ifndef VORNA_TESTS_TOOLKIT_GRAPHICS_RECORDING_MANAGER_H
#define VORNA_TESTS_TOOLKIT_GRAPHICS_RECORDING_MANAGER_H

#include "QVTPGraphicsManager.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Stands in for a real back end in tests by turning drawing calls into text lines and native
// objects into counted numbers. Drawing overrides format their arguments with the static helpers
// and append to the log, which a test reads whole or through Calls. The Create and Destroy
// overrides of the resources go through Make and Release, which keep the two counters in step with
// the handles stored in the resources. A manager built with an owner logs for itself but has its
// handles made by the owner.
class RecordingManager : public CQVTPGraphicsManager
{
public:
    // The value differs from the 1 and 2 that the GDI and Direct2D back ends use.
    RecordingManager() { m_nType = 3; }
    // The owner is kept as a plain pointer and Make calls through it, so it must stay alive as
    // long as this manager makes handles.
    explicit RecordingManager(RecordingManager* pOwner) : RecordingManager() { m_pOwner = pOwner; }
    // The release has to happen here: once this destructor ends, virtual calls no longer reach the
    // Destroy overrides below.
    ~RecordingManager() override { DestroyAllResources(FALSE); }

    std::vector<std::string> log;
    // Doubles as the source of handle values, so resetting it in mid-test would hand out numbers
    // already in use.
    int created = 0;
    int destroyed = 0;
    int opacityPushes = 0;

    static std::string Num(double v)
    {
        char buf[32];
        // With %g a value keeps six significant digits, so 1.0 reads "1" and 1/3 reads "0.333333";
        // expected strings must be written that way. Negative zero also comes out as "0".
        snprintf(buf, sizeof(buf), "%g", std::fabs(v) < 1e-9 ? 0.0 : v); // rounding noise reads as 0
        return buf;
    }
    static std::string Rect(const CQVTPRect& r)
    {
        return Num(r.left) + "," + Num(r.top) + "," + Num(r.right) + "," + Num(r.bottom);
    }
    static std::string Pt(const CQVTPPoint& p) { return Num(p.x) + "," + Num(p.y); }
    static std::string Brush(const CQVTPBrush& b) { return "type" + std::to_string(b.GetGradientType()); }
    void Log(const std::string& s) { log.push_back(s); }
    // Calls whose log line starts with the given word.
    std::vector<std::string> Calls(const std::string& word) const
    {
        std::vector<std::string> out;
        // The space after the word is part of the comparison, so "DrawLine" does not pick up
        // "DrawLines 0,0 4,0 w2". The equality test catches entries without arguments, such as
        // "Clear".
        for (const std::string& s : log)
            if (s.compare(0, word.size() + 1, word + " ") == 0 || s == word)
                out.push_back(s);
        return out;
    }

    CQVTPGraphicsManager* CreateManagerForImage(const CQVTPRect&, CQVTPImage*) override { return nullptr; }
    BOOL IsValid() const override { return TRUE; }
    void AttachDCWithRect(CDC*, const CRect&) override {}
    void AttachDC(CDC*, BOOL) override {}
    BOOL BeginDraw() override { return TRUE; }
    BOOL EndDraw() override { return TRUE; }
    void Clear(const CQVTPColor&) override { Log("Clear"); }

    void DrawLine(const CQVTPPoint& a, const CQVTPPoint& b, const CQVTPBrush& br, double w,
                  const CQVTPStrokeStyle*) override
    {
        // An empty brush leaves no entry, so a test can tell a skipped outline from a drawn one.
        // From (0,0) to (10,5) at width 1 the entry is "DrawLine 0,0 10,5 w1"; the stroke style is
        // left out.
        if (!br.IsEmpty())
            Log("DrawLine " + Pt(a) + " " + Pt(b) + " w" + Num(w));
    }
    void DrawLines(const CQVTPPointsArray& pts, const CQVTPBrush& br, double w, const CQVTPStrokeStyle* st) override
    {
        std::string s = "DrawLines";
        for (INT_PTR i = 0; i < pts.GetSize(); i++)
            s += " " + Pt(pts[i]);
        s += " w" + Num(w);
        // Only this call records a stroke style, and of it just the start cap and the join: two
        // points at width 2 may give "DrawLines 0,0 4,0 w2 cap1 join2".
        if (st != nullptr)
            s += " cap" + std::to_string(st->m_nStartCap) + " join" + std::to_string(st->m_nLineJoin);
        if (!br.IsEmpty())
            Log(s);
    }
    void DrawCrossMarks(const CQVTPPointsArray&, const CQVTPBrush&, double) override { Log("DrawCrossMarks"); }
    void DrawRectangle(const CQVTPRect& r, const CQVTPBrush& br, double w, const CQVTPStrokeStyle*) override
    {
        if (!br.IsEmpty())
            Log("DrawRectangle " + Rect(r) + " w" + Num(w));
    }
    void FillRectangle(const CQVTPRect& r, const CQVTPBrush& br) override
    {
        if (!br.IsEmpty())
            Log("FillRectangle " + Rect(r) + " " + Brush(br));
    }
    void DrawRoundedRectangle(const CQVTPRoundedRect&, const CQVTPBrush&, double, const CQVTPStrokeStyle*) override
    {
        // Logged without looking at the brush, so unlike a DrawRectangle entry this one also
        // appears for an empty brush.
        Log("DrawRoundedRectangle");
    }
    void FillRoundedRectangle(const CQVTPRoundedRect&, const CQVTPBrush&) override { Log("FillRoundedRectangle"); }
    void DrawEllipse(const CQVTPEllipse& e, const CQVTPBrush& br, double w, const CQVTPStrokeStyle*) override
    {
        if (!br.IsEmpty())
            Log("DrawEllipse " + Pt(e.point) + " " + Num(e.radiusX) + "," + Num(e.radiusY) + " w" + Num(w));
    }
    void FillEllipse(const CQVTPEllipse& e, const CQVTPBrush& br) override
    {
        if (!br.IsEmpty())
            Log("FillEllipse " + Pt(e.point) + " " + Num(e.radiusX) + "," + Num(e.radiusY) + " " + Brush(br));
    }
    void DrawArcByPoints(const CQVTPPoint&, const CQVTPPoint&, const CQVTPSize&, BOOL, BOOL, const CQVTPBrush&,
                         double, const CQVTPStrokeStyle*) override
    {
        Log("DrawArcByPoints");
    }
    void DrawArc(const CQVTPEllipse&, double, double, BOOL, const CQVTPBrush&, double,
                 const CQVTPStrokeStyle*) override
    {
        Log("DrawArc");
    }
    static std::string Shape(const CQVTPGeometry& g)
    {
        // The const_cast is there because DYNAMIC_DOWNCAST works on a non-const object pointer;
        // the geometry is only read.
        if (const CQVTPComplexGeometry* c = DYNAMIC_DOWNCAST(CQVTPComplexGeometry, const_cast<CQVTPGeometry*>(&g)))
        {
            // Segments follow in path order. A closed path from (0,0) with a line to (10,0) and a
            // small clockwise arc to (10,10) reads "path 0,0 L10,0 A10,10cw Z". Arc radii and
            // rotation are not written, so arcs that differ only in those look alike.
            std::string s = "path " + Pt(c->GetStartPoint());
            for (INT_PTR i = 0; i < c->GetSegments().GetSize(); i++)
            {
                CObject* seg = c->GetSegments()[i];
                if (CQVTPLineSegment* l = DYNAMIC_DOWNCAST(CQVTPLineSegment, seg))
                    s += " L" + Pt(l->m_Point);
                else if (CQVTPArcSegment* a = DYNAMIC_DOWNCAST(CQVTPArcSegment, seg))
                    s += " A" + Pt(a->m_Point) + (a->m_bIsClockwise ? "cw" : "ccw") + (a->m_bIsLargeArc ? "L" : "");
                else
                    s += " B";
            }
            return s + (c->IsClosed() ? " Z" : "");
        }
        return "geometry";
    }
    void DrawGeometry(const CQVTPGeometry& g, const CQVTPBrush& br, double w, const CQVTPStrokeStyle*) override
    {
        if (!br.IsEmpty())
            Log("DrawGeometry " + Shape(g) + " w" + Num(w));
    }
    void FillGeometry(const CQVTPGeometry& g, const CQVTPBrush& br) override
    {
        if (!br.IsEmpty())
            Log("FillGeometry " + Shape(g) + " " + Brush(br));
    }
    void DrawImage(const CQVTPImage&, const CQVTPPoint&, const CQVTPSize&, double, int, const CQVTPRect&) override
    {
        Log("DrawImage");
    }
    void DrawText(const CString&, const CQVTPRect&, const CQVTPTextFormat&, const CQVTPBrush&) override
    {
        Log("DrawText");
    }
    CQVTPSize GetTextSize(const CString&, const CQVTPTextFormat&, double, BOOL) override { return CQVTPSize(); }

    void ClipToGeometry(const CQVTPGeometry&, int mode) override { Log("ClipToGeometry " + std::to_string(mode)); }
    void ResetClip() override { Log("ResetClip"); }
    void CombineGeometry(CQVTPGeometry&, const CQVTPGeometry&, const CQVTPGeometry&, int mode) override
    {
        // The result geometry is left as it came in; just the mode is recorded.
        Log("CombineGeometry " + std::to_string(mode));
    }
    int GetGeometryBoundingRect(const CQVTPGeometry&, CQVTPRect& rect) override
    {
        rect = CQVTPRect();
        return 0;
    }

    // Native objects: a counter value stands for the handle.
    LPVOID Make(CQVTPGraphicsResource& r)
    {
        // The call climbs to the outermost owner, whose counter grows and which becomes the
        // manager stored in the resource. The cast is unchecked, so each owner must itself be a
        // RecordingManager.
        if (m_pOwner != nullptr)
            return static_cast<RecordingManager*>(m_pOwner)->Make(r);
        // A resource that already has a handle keeps it and is not counted again, so creating the
        // same brush twice raises the counter by one.
        if (r.GetNative() != nullptr)
            return r.GetNative();
        // Counting before storing makes the first handle 1; a 0 would read as null, which means no
        // handle.
        created++;
        r.SetNative(this, (LPVOID)(INT_PTR)created);
        return r.GetNative();
    }
    BOOL Release(CQVTPGraphicsResource& r)
    {
        // Releasing a resource without a handle still succeeds but is not counted, so a repeated
        // release does not inflate the number. The count goes to the manager the call was made on,
        // not to its owner as in Make.
        if (r.GetNative() != nullptr)
            destroyed++;
        r.SetNative(nullptr, nullptr);
        return TRUE;
    }
    LPVOID CreateGeometry(CQVTPGeometry& g) override { return Make(g); }
    BOOL DestroyGeometry(CQVTPGeometry& g) override { return Release(g); }
    LPVOID CreateTextFormat(CQVTPTextFormat& t) override { return Make(t); }
    BOOL DestroyTextFormat(CQVTPTextFormat& t) override { return Release(t); }
    LPVOID CreateBrush(CQVTPBrush& b) override { return Make(b); }
    BOOL DestroyBrush(CQVTPBrush& b) override { return Release(b); }
    void SetBrushOpacity(CQVTPBrush&) override { opacityPushes++; }
    LPVOID CreateImage(CQVTPImage& i) override { return Make(i); }
    BOOL DestroyImage(CQVTPImage& i) override { return Release(i); }
    CQVTPSize GetImageSize(CQVTPImage&) override { return CQVTPSize(); }
    BOOL CopyImage(CQVTPImage&, CQVTPImage& dest, const CQVTPRect&) override
    {
        // The source and the rectangle are ignored; the copy shows up only as a handle in the
        // destination, and as one more creation if it had none.
        Make(dest);
        return TRUE;
    }
    HBITMAP ImageToBitmap(CQVTPImage&) override { return nullptr; }
    LPVOID CreateStrokeStyle(CQVTPStrokeStyle& s) override { return Make(s); }
    BOOL DestroyStrokeStyle(CQVTPStrokeStyle& s) override { return Release(s); }
    void SetAntialiasing(BOOL) override {}
    BOOL GetAntialiasing() const override { return TRUE; }
};

#endif  // VORNA_TESTS_TOOLKIT_GRAPHICS_RECORDING_MANAGER_H
