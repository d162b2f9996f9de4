// The boxes connectors join: a shape of nine outlines with its texts inside, a table
// (caption band and one row per text, each row with a port at either end) and an image
// placed, stretched or cropped inside its rectangle.
#ifndef VORNA_TOOLKIT_QVTPDIAGRAMSHAPE_H
#define VORNA_TOOLKIT_QVTPDIAGRAMSHAPE_H

#include "QVTPDiagramVisualObject.h"

class CQVTPDiagramShape : public CQVTPDiagramVisualObject
{
    DECLARE_DYNCREATE(CQVTPDiagramShape)
public:
    enum
    {
        SHAPE_ROUNDED_RECT = 0,
        SHAPE_ELLIPSE = 1,
        SHAPE_STAR = 2,
        SHAPE_PILL = 3,
        SHAPE_DIAMOND = 4,
        SHAPE_RECT = 5,
        SHAPE_PARALLELOGRAM = 6,
        SHAPE_TRAPEZOID = 7,
        SHAPE_CLOUD = 8
    };

    explicit CQVTPDiagramShape(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPDiagramShape() override;

    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    void UpdateConnectionPoints() override;

    virtual void DrawTextData(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip);
    // Null for the kinds drawn directly and for an empty rectangle.
    virtual CQVTPGeometry* CreateShapeGeometry(CQVTPGraphicsManager* pGM, BOOL bShadow);

    void DestroyGeometries();
    const CQVTPGeometry* GetGeometry() const { return m_pGeometry; }

    // No setter: code and the description reader write it; the next dirty draw rebuilds.
    int m_nShapeType;

protected:
    // The shadow's offset and the two corner radii of the rounded kinds.
    CQVTPPoint ShadowOffset() const;
    void DrawOutline(CQVTPGraphicsManager* pGM, BOOL bShadow);

    CQVTPGeometry* m_pGeometry;
    CQVTPGeometry* m_pShadowGeometry;
};

class CQVTPDiagramTableShape : public CQVTPDiagramShape
{
    DECLARE_DYNCREATE(CQVTPDiagramTableShape)
public:
    explicit CQVTPDiagramTableShape(CQVTPVisualContainer* pContainer = NULL);

    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld) override;
    void UpdateConnectionPoints() override;
    UINT HitTestConnectionPoint(const CQVTPPoint& pt) override;
    void DrawTextData(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip) override;

    // Measures the caption and rows on the owner window's DC.
    void RecalcTextSizes();

    BOOL m_bTextSizesStale;
    BOOL m_bShowCaption;
    CQVTPDiagramTextDataObject m_Caption;
    CQVTPBrush m_brCaption;
};

class CQVTPDiagramImageObject : public CQVTPDiagramVisualObject
{
    DECLARE_DYNCREATE(CQVTPDiagramImageObject)
public:
    // Alignments: 0 start, 1 centre, 2 end, 3 stretch.
    enum { ALIGN_START = 0, ALIGN_CENTER = 1, ALIGN_END = 2, ALIGN_STRETCH = 3 };

    explicit CQVTPDiagramImageObject(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPDiagramImageObject() override;

    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;

    void SetImage(const CQVTPImage& image, BOOL bRedraw = FALSE);
    void SetImageAlign(int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio = TRUE, BOOL bRedraw = FALSE);
    const CQVTPImage& GetImage() const { return m_Image; }
    CQVTPImage& GetImage() { return m_Image; }
    int GetHorzAlign() const { return m_nHorzAlign; }
    int GetVertAlign() const { return m_nVertAlign; }
    BOOL IsLockAspectRatio() const { return m_bLockAspectRatio; }

protected:
    CQVTPImage m_Image;
    int m_nVertAlign;
    int m_nHorzAlign;
    BOOL m_bLockAspectRatio;
};

#endif  // VORNA_TOOLKIT_QVTPDIAGRAMSHAPE_H
