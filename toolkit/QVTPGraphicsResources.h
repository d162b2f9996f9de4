// Device-independent drawing resources of the graphics layer: colours, sizes,
// brushes, images, stroke styles and text formats. This header holds their values
// and simple setters; the graphics managers that turn them into native objects
// are part of the graphics layer.
#pragma once

#include <afx.h>

// Red, green, blue and alpha in 0..1; all zero means empty.
class CQVTPColor
{
public:
    CQVTPColor() : r(0.0), g(0.0), b(0.0), a(0.0) {}
    CQVTPColor(double red, double green, double blue, double alpha = 1.0)
        : r(red), g(green), b(blue), a(alpha) {}
    CQVTPColor(COLORREF clr, double alpha = 1.0);

    BOOL IsEmpty() const { return r == 0.0 && g == 0.0 && b == 0.0 && a == 0.0; }
    operator COLORREF() const;
    bool operator==(const CQVTPColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const CQVTPColor& o) const { return !(*this == o); }

    double r, g, b, a;
};

class CQVTPSize
{
public:
    CQVTPSize() : cx(0.0), cy(0.0) {}
    CQVTPSize(double w, double h) : cx(w), cy(h) {}
    BOOL IsEmpty() const { return cx == 0.0 && cy == 0.0; }
    bool operator==(const CQVTPSize& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const CQVTPSize& o) const { return !(*this == o); }

    double cx, cy;
};

// Base of every graphics resource; the native object belongs to a graphics manager.
class CQVTPGraphicsResource
{
public:
    CQVTPGraphicsResource() : m_pNative(NULL) {}
    virtual ~CQVTPGraphicsResource() {}

    void DropNative() { m_pNative = NULL; }
    LPVOID GetNative() const { return m_pNative; }

protected:
    LPVOID m_pNative;
};

class CQVTPImage : public CQVTPGraphicsResource
{
public:
    CQVTPImage(UINT nResID = 0, LPCTSTR lpszType = NULL);
    CQVTPImage(const CQVTPImage& src) : CQVTPGraphicsResource() { CopyFrom(src); }
    CQVTPImage& operator=(const CQVTPImage& src) { CopyFrom(src); return *this; }
    virtual ~CQVTPImage();

    BOOL IsEmpty() const;
    void CopyFrom(const CQVTPImage& src);
    void Load(UINT nResID, LPCTSTR lpszType = NULL);
    void SetPath(LPCTSTR lpszPath);
    void Resize(const CQVTPSize& size);
    void SetColorTheme(const CQVTPColor& clr);
    void SetMapTo3DColors(BOOL bMap) { m_bMapTo3D = bMap; }
    void SetLightRatioLow(double value);
    void SetLightRatioMid(double value);
    void SetLightRatioHigh(double value);
    bool operator==(const CQVTPImage& o) const;

    UINT GetResourceID() const { return m_nResID; }
    const CString& GetResourceType() const { return m_strType; }
    const CString& GetPath() const { return m_strPath; }
    BOOL IsMapTo3DColors() const { return m_bMapTo3D; }
    double GetLightRatio() const { return m_dblLightRatio; }
    const CQVTPColor& GetColorTheme() const { return m_clrTheme; }
    const CQVTPSize& GetImageSize() const { return m_sizeDest; }

protected:
    UINT m_nResID;
    CString m_strType;
    CString m_strPath;
    HBITMAP m_hBitmap;
    LPBYTE m_pData;
    BOOL m_bMapTo3D;
    double m_dblLightRatio;
    CQVTPColor m_clrTheme;
    CQVTPSize m_sizeDest;
};

class CQVTPBrush : public CQVTPGraphicsResource
{
public:
    enum { BRUSH_SOLID = 0, BRUSH_GRADIENT_LAST = 18 };

    CQVTPBrush();
    CQVTPBrush(const CQVTPColor& clr, double dOpacity = 1.0);
    virtual ~CQVTPBrush() {}

    BOOL IsEmpty() const { return m_clr1.IsEmpty() && m_clr2.IsEmpty() && m_image.IsEmpty(); }
    void SetColor(const CQVTPColor& clr, double dOpacity = 1.0);
    void SetColors(const CQVTPColor& clr1, const CQVTPColor& clr2, int nGradientType,
                   double dOpacity = 1.0);
    void SetImage(const CQVTPImage& image, const CQVTPColor& clr, BOOL bIsWatermark = FALSE);

    int GetGradientType() const { return m_nGradientType; }
    const CQVTPColor& GetColor() const { return m_clr1; }
    const CQVTPColor& GetGradientColor() const { return m_clr2; }
    double GetOpacity() const { return m_dblOpacity; }
    const CQVTPImage& GetImage() const { return m_image; }
    BOOL IsWatermarkImage() const { return m_bIsWatermark; }

protected:
    int m_nGradientType;
    CQVTPColor m_clr1;
    CQVTPColor m_clr2;
    double m_dblOpacity;
    CQVTPImage m_image;
    BOOL m_bIsWatermark;
};

class CQVTPStrokeStyle : public CQVTPGraphicsResource
{
public:
    CQVTPStrokeStyle(int nStartCap = 0, int nEndCap = 0, int nDashCap = 0, int nLineJoin = 0,
                     float fMiterLimit = 10.0f, int nDashStyle = 0, float fDashOffset = 0.0f);
    CQVTPStrokeStyle(const CQVTPStrokeStyle& src) : CQVTPGraphicsResource() { CopyFrom(src); }
    CQVTPStrokeStyle& operator=(const CQVTPStrokeStyle& src) { CopyFrom(src); return *this; }
    virtual ~CQVTPStrokeStyle() {}

    void CopyFrom(const CQVTPStrokeStyle& src);
    BOOL IsDefault() const;
    bool operator==(const CQVTPStrokeStyle& o) const;

    int m_nStartCap;
    int m_nEndCap;
    int m_nDashCap;
    int m_nLineJoin;
    float m_fMiterLimit;
    int m_nDashStyle;
    float m_fDashOffset;
};

class CQVTPTextFormat : public CQVTPGraphicsResource
{
public:
    CQVTPTextFormat();
    CQVTPTextFormat(const CString& strFamily, float fSize, int nWeight = 400, int nStyle = 0,
                    LPCTSTR lpszLocale = NULL);
    CQVTPTextFormat(const CQVTPTextFormat& src) : CQVTPGraphicsResource() { CopyFrom(src); }
    CQVTPTextFormat& operator=(const CQVTPTextFormat& src) { CopyFrom(src); return *this; }
    virtual ~CQVTPTextFormat() { Destroy(); }

    BOOL IsEmpty() const { return m_strFamily.IsEmpty() || m_fSize == 0.0f; }
    void CopyFrom(const CQVTPTextFormat& src);
    void SetUnderline(BOOL bSet);
    void SetStrikethrough(BOOL bSet);
    const CString& GetFontLocale() const { return m_strLocale; }
    void Destroy(BOOL bDetach = FALSE);
    bool operator==(const CQVTPTextFormat& o) const;

    CString m_strFamily;
    float m_fSize;
    int m_nWeight;
    int m_nStyle;
    CString m_strLocale;
    int m_nTextAlignment;      // 0..2
    int m_nTextVertAlignment;  // 0..2
    BOOL m_bUnderline;
    BOOL m_bStrikethrough;
    BOOL m_bWordWrap;
    BOOL m_bClipping;
    double m_dblDrawingAngle;
    BOOL m_bDrawingAngleWasChanged;
};
