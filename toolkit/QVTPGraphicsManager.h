// The device-independent drawing interface of the graphics layer. A caller binds a DC,
// begins a frame, draws with value types and resources, and ends the frame. The
// interface keeps the list of resources whose native objects it made, the shared
// shape bodies built from its own primitives, and the factory that picks a back end.
#ifndef VORNA_TOOLKIT_QVTPGRAPHICSMANAGER_H
#define VORNA_TOOLKIT_QVTPGRAPHICSMANAGER_H

#include "QVTPGraphicsGeometry.h"

#include <memory_resource>
#include <unordered_map>

// The header uses these two by pointer alone, so a declaration is enough; a source file that calls
// into a CDC or CPrintInfo has to include the MFC headers that define them.
class CDC;
class CPrintInfo;

// Render-target parameters; null means the defaults.
struct CQVTPGraphicsManagerParams
{
    // The zeros stand for the defaults, so a caller sets just the fields it wants to change.
    CQVTPGraphicsManagerParams() : renderTargetType(0), bAlphaModePremultiplied(FALSE), dpiX(0.0f), dpiY(0.0f) {}

    int renderTargetType;
    // With premultiplied alpha each colour channel is stored already multiplied by its alpha: a
    // red of 200 at alpha 128 of 255 is stored as 100.
    BOOL bAlphaModePremultiplied; // FALSE: alpha ignored
    float dpiX, dpiY;             // 0: default
};

// Abstract base of the back ends. The pure functions are what a back end must supply; the shapes
// with a body here work for each back end and are virtual, so one can replace them with a native
// version. Default arguments are taken from the static type of the call and not from the override
// that runs, so an override has to repeat the values written here, or the same call draws
// differently through a base pointer.
class CQVTPGraphicsManager : public CObject
{
    // Gives run-time class information for IsKindOf but no creation by class, which an abstract
    // class could not offer; objects come from Create or CreateManagerForImage.
    DECLARE_DYNAMIC(CQVTPGraphicsManager)
public:
    // KIND_DEFAULT is a request and not a back end: Create answers it with one of the two real
    // kinds.
    enum Kind { KIND_INTERFACE = -1, KIND_DEFAULT = 0, KIND_GDI = 1, KIND_D2D = 2 };
    // Capability bits: 0x20 the manager applies a scale ratio itself; 0x08 fine 3-D slices.
    enum { CAP_SCALE = 0x20, CAP_FINE_SLICES = 0x08, CAP_ALL = 0x3F };
    // Combine modes, numbered as GDI's region modes.
    enum { COMBINE_AND = 1, COMBINE_OR = 2, COMBINE_XOR = 3, COMBINE_DIFF = 4, COMBINE_COPY = 5 };

    // Virtual, so a manager may be deleted through a base pointer. The functions that destroy
    // native objects are pure here, and a virtual call no longer reaches the back end once its own
    // destructor has finished. A back end therefore has to release the native objects it made in
    // its own destructor; this one runs too late for that.
    virtual ~CQVTPGraphicsManager();

    // Kind 0 is Direct2D falling back to GDI (with bFallback); 1 GDI; 2 Direct2D.
    static CQVTPGraphicsManager* Create(int nKind = KIND_DEFAULT, BOOL bFallback = TRUE,
                                       CQVTPGraphicsManagerParams* pParams = NULL);
    // Process switch: every Direct2D request gets GDI (tests, benchmarks).
    static void ForceGDI(BOOL bForce) { s_bForceGDI = bForce; }
    // ForceGDI stores the flag and does nothing else, so a manager that already exists keeps its
    // kind.
    static BOOL IsGDIForced() { return s_bForceGDI; }

    // ---- frame --------------------------------------------------------------------------
    virtual CQVTPGraphicsManager* CreateManagerForImage(const CQVTPRect& rect, CQVTPImage* pImage) = 0;
    // A back end's device can fail to come up, so an object that exists is not yet one that can
    // draw; the caller asks here.
    virtual BOOL IsValid() const = 0;
    virtual void AttachDCWithRect(CDC* pDC, const CRect& rect) = 0;
    virtual void AttachDC(CDC* pDC, BOOL bDoubleBuffer = TRUE) = 0;
    virtual BOOL BeginDraw() = 0;
    virtual BOOL EndDraw() = 0;
    virtual void Clear(const CQVTPColor& clr = CQVTPColor()) = 0;

    // ---- outlines and fills -------------------------------------------------------------
    virtual void DrawLineXY(double x1, double y1, double x2, double y2, const CQVTPBrush& brush,
                            double lineWidth = 1.0, const CQVTPStrokeStyle* pStrokeStyle = NULL);
    // Pure, while DrawLineXY has a body in the base class: a back end has to write the point form
    // and may leave the coordinate form alone.
    virtual void DrawLine(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPBrush& brush,
                          double lineWidth = 1.0, const CQVTPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void DrawLines(const CQVTPPointsArray& points, const CQVTPBrush& brush, double lineWidth = 1.0,
                           const CQVTPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void DrawCrossMarks(const CQVTPPointsArray& points, const CQVTPBrush& brush, double size) = 0;
    virtual void DrawRectangle(const CQVTPRect& rect, const CQVTPBrush& brush, double lineWidth = 1.0,
                               const CQVTPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillRectangle(const CQVTPRect& rect, const CQVTPBrush& brush) = 0;
    virtual void DrawRoundedRectangle(const CQVTPRoundedRect& rect, const CQVTPBrush& brush, double lineWidth = 1.0,
                                      const CQVTPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillRoundedRectangle(const CQVTPRoundedRect& rect, const CQVTPBrush& brush) = 0;
    virtual void DrawEllipse(const CQVTPEllipse& ellipse, const CQVTPBrush& brush, double lineWidth = 1.0,
                             const CQVTPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillEllipse(const CQVTPEllipse& ellipse, const CQVTPBrush& brush) = 0;
    virtual void DrawArcByPoints(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo, const CQVTPSize& sizeRadius,
                                 BOOL bIsClockwise, BOOL bIsLargeArc, const CQVTPBrush& brush,
                                 double lineWidth = 1.0, const CQVTPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void DrawArc(const CQVTPEllipse& ellipse, double startAngle, double finishAngle, BOOL bIsClockwise,
                         const CQVTPBrush& brush, double lineWidth = 1.0,
                         const CQVTPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void DrawGeometry(const CQVTPGeometry& geometry, const CQVTPBrush& brush, double lineWidth = 1.0,
                              const CQVTPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillGeometry(const CQVTPGeometry& geometry, const CQVTPBrush& brush) = 0;
    virtual void DrawImage(const CQVTPImage& image, const CQVTPPoint& ptDest, const CQVTPSize& sizeDest = CQVTPSize(),
                           double opacity = 1.0, int interpolationMode = 0,
                           const CQVTPRect& rectSrc = CQVTPRect()) = 0;
    // The Windows headers define DrawText as a macro for DrawTextW or DrawTextA, so the member's
    // real name follows the character set. Files that declare, override or call it must see the
    // same macro, or the names no longer match.
    virtual void DrawText(const CString& strText, const CQVTPRect& rect, const CQVTPTextFormat& textFormat,
                          const CQVTPBrush& brush) = 0;
    virtual CQVTPSize GetTextSize(const CString& strText, const CQVTPTextFormat& textFormat, double maxWidth = 0.0,
                                  BOOL bIgnoreTextRotation = FALSE) = 0;

    // ---- shared shapes ------------------------------------------------------------------
    virtual void DrawPolygon(const CQVTPPointsArray& points, const CQVTPBrush& brFill, const CQVTPBrush& brLine);
    virtual void DrawBeveledRectangle(const CQVTPRect& rect, const CQVTPBrush& brush, int bevelSize = 3,
                                      BOOL bDrawBorder = FALSE);
    virtual void DrawPieSector(const CQVTPEllipse& ellipse, double startAngle, double finishAngle,
                               const CQVTPBrush& brFill, const CQVTPBrush& brLine, double offsetFromCenter = 0.0);
    // Face flags of the three-dimensional ring sector and ring.
    enum { FACE_TOP = 0x01, FACE_OUTER1 = 0x02, FACE_OUTER2 = 0x04, FACE_START = 0x08, FACE_FINISH = 0x10,
           // The flags are single bits that can be joined or masked: FACE_ALL is 1 + 2 + 4 + 8 +
           // 16 + 32 = 63, or 0x3F, and FACE_ALL & ~FACE_TOP gives 0x3E, all faces but the top. A
           // further face would take 0x40, and FACE_ALL would have to grow to 0x7F with it.
           FACE_INNER = 0x20, FACE_ALL = 0x3F };
    virtual void Draw3DPieSector(const CQVTPEllipse& ellipse, double height, double startAngle, double finishAngle,
                                 const CQVTPBrush& brFill, const CQVTPBrush& brSideFill, const CQVTPBrush& brLine,
                                 double offsetFromCenter = 0.0, int nDrawingFlags = FACE_ALL);
    virtual void DrawRingSector(const CQVTPEllipse& ellipse, double ringPercent, double startAngle,
                                double finishAngle, const CQVTPBrush& brFill, const CQVTPBrush& brLine,
                                double offsetFromCenter = 0.0);
    virtual void Draw3DRingSector(const CQVTPEllipse& ellipse, double ringPercent, double height, double startAngle,
                                  double finishAngle, const CQVTPBrush& brFill, const CQVTPBrush& brSideFill,
                                  const CQVTPBrush& brLine, double offsetFromCenter = 0.0,
                                  int nDrawingFlags = FACE_ALL);
    virtual void Draw3DRing(const CQVTPEllipse& ellipse, double thickness, double startAngle, double finishAngle,
                            const CQVTPBrush& brFill, const CQVTPBrush& brEdgeFill, const CQVTPBrush& brLine,
                            double offsetFromCenter = 0.0, int nDrawingFlags = FACE_ALL);
    // The last two arguments are a top and a height, whereas Draw3DFunnel takes a top and a bottom
    // offset. A slice from 20 to 50 is passed as 20, 30 here and as 20, 50 there.
    virtual void DrawFunnel(const CQVTPRect& rect, double neckHeight, double neckWidth, const CQVTPBrush& brFill,
                            const CQVTPBrush& brLine, double sliceTop = 0.0, double sliceHeight = -1.0);
    // Slice offsets from the rectangle's top; a negative bottom offset reaches the bottom.
    virtual void Draw3DFunnel(const CQVTPRect& rect, double depth, double neckHeight, double neckWidth,
                              const CQVTPBrush& brFill, const CQVTPBrush& brLine, double sliceTop, double sliceBottom,
                              BOOL bUnused, const CQVTPBrush& brRim);
    // The slice bottom comes before the slice top here, but after it in Draw3DPyramid. Both are
    // doubles, so the compiler accepts a swapped pair without a word; check the order when a call
    // moves from one to the other.
    virtual void DrawPyramid(const CQVTPRect& rect, const CQVTPBrush& brFill, const CQVTPBrush& brLine,
                             double sliceBottom = -1.0, double sliceTop = -1.0);
    // A slice top of 0 or less starts at the apex; a negative slice bottom reaches the base.
    virtual void Draw3DPyramid(const CQVTPRect& rect, double depth, const CQVTPBrush& brFill,
                               const CQVTPBrush& brSideFill, const CQVTPBrush& brLine, double apexShift,
                               double sliceTop, double sliceBottom, BOOL bCone, const CQVTPBrush& brTop);
    virtual void DrawArrowHead(const CQVTPPoint& pt1, const CQVTPPoint& pt2, double size, const CQVTPBrush& brFill,
                               const CQVTPBrush& brLine, double wingAngle = 30.0, int headType = 0);
    virtual void DrawQuadArrowHead(const CQVTPPoint& pt1, const CQVTPPoint& pt2, double size,
                                   const CQVTPBrush& brFill, const CQVTPBrush& brLine, double wingAngle = 30.0,
                                   int headType = 0);
    virtual void DrawQuad(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPPoint& pt3, const CQVTPPoint& pt4,
                          const CQVTPBrush& brFill, const CQVTPBrush& brLine, double lineWidth = 1.0);
    virtual void DrawCheckBox(const CQVTPRect& rect, int nCheck, const CQVTPColor& clrMark,
                              const CQVTPBrush& brBackground);
    virtual void DrawRadioButton(const CQVTPRect& rect, BOOL bMarked, const CQVTPColor& clrDot,
                                 const CQVTPBrush& brBackground);

    // ---- clipping and geometry ----------------------------------------------------------
    virtual void ClipToRect(const CQVTPRect& rect, int nCombineMode = COMBINE_AND);
    // Like the other two clips to a simple shape, this has a body in the base class;
    // ClipToGeometry and ResetClip are pure, so they are the part of clipping that a back end must
    // write.
    virtual void ClipToEllipse(const CQVTPEllipse& ellipse, int nCombineMode = COMBINE_AND);
    virtual void ClipToRoundedRect(const CQVTPRoundedRect& rect, int nCombineMode = COMBINE_AND);
    virtual void ClipToGeometry(const CQVTPGeometry& geometry, int nCombineMode = COMBINE_AND) = 0;
    virtual void ResetClip() = 0;
    virtual void CombineGeometry(CQVTPGeometry& geometryDest, const CQVTPGeometry& geometrySrc1,
                                 const CQVTPGeometry& geometrySrc2, int nCombineMode) = 0;
    // The bounds come back through rect and the int is a separate result, so a caller must not
    // take the return value for a size.
    virtual int GetGeometryBoundingRect(const CQVTPGeometry& geometry, CQVTPRect& rect) = 0;

    // ---- native objects of resources ----------------------------------------------------
    virtual LPVOID CreateGeometry(CQVTPGeometry& geometry) = 0;
    virtual BOOL DestroyGeometry(CQVTPGeometry& geometry) = 0;
    virtual LPVOID CreateTextFormat(CQVTPTextFormat& textFormat) = 0;
    virtual BOOL DestroyTextFormat(CQVTPTextFormat& textFormat) = 0;
    virtual LPVOID CreateBrush(CQVTPBrush& brush) = 0;
    virtual BOOL DestroyBrush(CQVTPBrush& brush) = 0;
    virtual void SetBrushOpacity(CQVTPBrush& brush) = 0;
    virtual LPVOID CreateImage(CQVTPImage& image) = 0;
    virtual BOOL DestroyImage(CQVTPImage& image) = 0;
    virtual CQVTPSize GetImageSize(CQVTPImage& image) = 0;
    virtual BOOL CopyImage(CQVTPImage& image, CQVTPImage& imageDest, const CQVTPRect& rectSrc) = 0;
    virtual HBITMAP ImageToBitmap(CQVTPImage& image) = 0;
    virtual LPVOID CreateStrokeStyle(CQVTPStrokeStyle& strokeStyle) = 0;
    virtual BOOL DestroyStrokeStyle(CQVTPStrokeStyle& strokeStyle) = 0;
    virtual void SetAntialiasing(BOOL bSet = TRUE) = 0;
    virtual BOOL GetAntialiasing() const = 0;
    // The base reports no error; a back end whose binding to a DC can fail overrides this.
    virtual BOOL HasAttachError() const { return FALSE; }
    virtual void FillBeveledGeometry(const CQVTPBrush& brush, const CQVTPGeometry& geometryOuter,
                                     const CQVTPGeometry& geometryInner);

    // ---- bookkeeping ----------------------------------------------------------------------
    void AddResource(CQVTPGraphicsResource* pResource);
    void DetachResource(CQVTPGraphicsResource* pResource);
    BOOL IsResourceListed(const CQVTPGraphicsResource* pResource) const;
    // Counts the list and not the map, so it is right only while both hold the same resources.
    INT_PTR GetResourceCount() const { return m_lstRes.GetCount(); }
    void DestroyAllResources(BOOL bDetach = FALSE);
    // A native object made by one kind of back end means nothing to another, so this has to be
    // asked before one manager's objects are used by a second.
    BOOL IsSameManagerFamily(const CQVTPGraphicsManager* pOther) const;
    // Bevel colours of a colour; returns the bevel size.
    static double GetBevelColors(const CQVTPColor& clr, CQVTPColor& clrDark, CQVTPColor& clrLight);
    BOOL AdjustImage(const CQVTPImage& image, HBITMAP hBitmap) const;

    int GetType() const { return m_nType; }
    int GetCapabilities() const { return m_nCapabilities; }
    CQVTPGraphicsManager* GetOwner() const { return m_pOwner; }
    CQVTPGraphicsManager* GetRoot();
    // Returns a reference to the member. Code that saves the bounds, sets others and restores them
    // later must copy the rectangle; a saved reference would change with SetGradientBounds.
    const CQVTPRect& GetGradientBounds() const { return m_rectGradientBounds; }
    void SetGradientBounds(const CQVTPRect& rect) { m_rectGradientBounds = rect; }
    BOOL IsDrawGradientWithAlpha() const { return m_bDrawGradientWithAlpha; }
    void SetDrawGradientWithAlpha(BOOL bSet) { m_bDrawGradientWithAlpha = bSet; }
    double GetScaleRatio() const { return m_dblScale; }
    // Only stores the ratio. Whether the manager applies it itself is told by CAP_SCALE in
    // GetCapabilities; without that bit the caller has to scale its own coordinates.
    void SetScaleRatio(double ratio) { m_dblScale = ratio; }
    // Keeps the bare pointer. The caller's CPrintInfo must live as long as the manager may use it,
    // or be replaced by null first.
    void SetPrintInfo(CPrintInfo* pInfo) { m_pPrintInfo = pInfo; }
    CPrintInfo* GetPrintInfo() const { return m_pPrintInfo; }
    BOOL IsShadowMode() const { return m_bShadowMode; }
    void SetShadowMode(BOOL bSet) { m_bShadowMode = bSet; }
    const CQVTPImage* GetBoundImage() const { return m_pImage; }

protected:
    // Protected, so only a derived back end can construct the base.
    CQVTPGraphicsManager();
    CQVTPGraphicsManager(const CQVTPRect& rect, CQVTPImage* pImage);
    // The map's nodes live in the pool, so they must be given up before the pool's memory is;
    // released the other way round, the map would hold dangling nodes.
    void ReleaseResourcePositions();

    // Holds plain pointers and never deletes what they point to: the resources belong to their
    // callers. A resource must leave the list before its memory goes, or a later walk of the list
    // meets a dead pointer.
    CPtrList m_lstRes;
    // Where each listed resource sits in the list: a paint of thousands of gauges lists
    // hundreds of thousands of geometries, and a search of the list for each cost seconds.
    // Its entries come from a pool of the manager's own: a resource enters and leaves the map
    // with each paint that makes its native object, and a heap block for each entry cost more
    // than the look-up itself.
    std::pmr::unsynchronized_pool_resource m_poolResPos;
    // Must be built with the address of m_poolResPos, or it falls back on the default heap. It is
    // declared after the pool so that it is built later and destroyed earlier. A POSITION stays
    // valid while other entries come and go, so the stored one removes its node without a search.
    // The key is the resource's address: an entry left behind would be taken for a new resource at
    // the same address. Neither pool nor map is locked, so one manager must not be used by two
    // threads at once.
    std::pmr::unordered_map<const CQVTPGraphicsResource*, POSITION> m_mapResPos;
    // Holds CAP_ bits, tested with a mask: 0x28 would mean both CAP_SCALE and CAP_FINE_SLICES.
    int m_nCapabilities;
    int m_nType;
    CQVTPRect m_rectGradientBounds;
    CQVTPImage* m_pImage;
    CQVTPRect m_rectOffscreen;
    CQVTPGraphicsManager* m_pOwner;
    BOOL m_bDrawGradientWithAlpha;
    double m_dblScale;
    CPrintInfo* m_pPrintInfo;
    BOOL m_bShadowMode;
    double m_dblShadowOffsetX, m_dblShadowOffsetY, m_dblShadowDepth;
    // A brush is itself a resource that may be listed with a manager. As the last non-static
    // member it is destroyed first, while the list and the map above still exist.
    CQVTPBrush m_brShadow;

    // One flag for the whole process, with no lock: set it before other threads create managers.
    static BOOL s_bForceGDI;
};

#endif  // VORNA_TOOLKIT_QVTPGRAPHICSMANAGER_H
