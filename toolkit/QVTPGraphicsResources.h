// Device-independent drawing resources of the graphics layer: brushes, images, text
// formats and stroke styles (geometries in QVTPGraphicsGeometry.h). A resource is a
// plain value until a graphics manager first draws with it; the manager then stores
// its native objects here and lists the resource, so that it can release them.
#ifndef VORNA_TOOLKIT_QVTPGRAPHICSRESOURCES_H
#define VORNA_TOOLKIT_QVTPGRAPHICSRESOURCES_H

#include "QVTPGraphicsTypes.h"

class CQVTPGraphicsManager;
class CQVTPToolBarImages;

class CQVTPGraphicsResource : public CObject
{
    DECLARE_DYNAMIC(CQVTPGraphicsResource)
public:
    CQVTPGraphicsResource()
        : m_pNative(NULL), m_pManager(NULL), m_pAux1(NULL), m_pAux2(NULL), m_bUnlisted(FALSE) {}
    virtual ~CQVTPGraphicsResource() {}

    virtual BOOL IsNull() const { return m_pNative == NULL; }
    // Releases the native objects through the owning manager; with bDetachFromManager
    // the resource leaves the manager's list first.
    virtual void Destroy(BOOL bDetachFromManager = TRUE) = 0;

    // Called by the back ends when they create or release the native objects.
    void SetNative(CQVTPGraphicsManager* pManager, LPVOID pNative, LPVOID pAux1 = NULL, LPVOID pAux2 = NULL);

    LPVOID GetNative() const { return m_pNative; }
    LPVOID GetAux1() const { return m_pAux1; }
    LPVOID GetAux2() const { return m_pAux2; }
    CQVTPGraphicsManager* GetManager() const { return m_pManager; }
    // An unlisted resource never enters nor leaves a manager's list.
    BOOL IsUnlisted() const { return m_bUnlisted; }
    void SetUnlisted(BOOL bSet) { m_bUnlisted = bSet; }

protected:
    LPVOID m_pNative;
    CQVTPGraphicsManager* m_pManager;
    LPVOID m_pAux1;
    LPVOID m_pAux2;
    BOOL m_bUnlisted;

private:
    CQVTPGraphicsResource(const CQVTPGraphicsResource&) = delete;
};

class CQVTPImage : public CQVTPGraphicsResource
{
public:
    CQVTPImage(UINT nResID = 0, LPCTSTR lpszType = NULL);
    CQVTPImage(const CQVTPImage& src);
    CQVTPImage& operator=(const CQVTPImage& src);
    virtual ~CQVTPImage();

    virtual void Destroy(BOOL bDetachFromManager = TRUE);
    virtual BOOL IsEmpty() const;

    void Load(UINT nResID, LPCTSTR lpszType = NULL);
    void SetPath(LPCTSTR lpszPath);
    // The image draws this icon or bitmap; neither is owned.
    void SetIcon(HICON hIcon, int cx, int cy, BOOL bAlpha = TRUE);
    void SetBitmap(HBITMAP hBitmap, BOOL bIgnoreAlpha = FALSE);
    void Resize(const CQVTPSize& size);
    void SetColorTheme(const CQVTPColor& clr) { m_clrTheme = clr; }
    void SetMapTo3DColors(BOOL bMap) { m_bMapTo3D = bMap; }
    // The light ratio: 0..1 darker, 1..2 lighter, 2..3 pale, exactly 1 none.
    void MakeDarker(double ratio);
    void MakeLighter(double ratio);
    void MakePale(double ratio);
    void ClearEffects();
    CQVTPSize GetSize(CQVTPGraphicsManager* pManager = NULL) const;

    bool operator==(const CQVTPImage& o) const;
    bool operator!=(const CQVTPImage& o) const { return !(*this == o); }

    UINT GetResourceID() const { return m_nResID; }
    LPCTSTR GetResourceType() const { return m_lpszType; }
    const CString& GetPath() const { return m_strPath; }
    HICON GetIcon() const { return m_hIcon; }
    CSize GetIconSize() const { return CSize(m_nIconWidth, m_nIconHeight); }
    BOOL IsIconAlpha() const { return m_bIconAlpha; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    BOOL IsIgnoreAlpha() const { return m_bIgnoreAlpha; }
    BOOL IsMapTo3DColors() const { return m_bMapTo3D; }
    double GetLightRatio() const { return m_dblLightRatio; }
    const CQVTPColor& GetColorTheme() const { return m_clrTheme; }
    const CQVTPSize& GetImageSize() const { return m_sizeDest; }

protected:
    void CopyValues(const CQVTPImage& src);

    void SetType(LPCTSTR lpszType);

    UINT m_nResID;
    LPCTSTR m_lpszType;      // a resource-type number, or the text below
    CString m_strTypeName;
    CString m_strPath;
    HICON m_hIcon;
    int m_nIconWidth;
    int m_nIconHeight;
    BOOL m_bIconAlpha;
    HBITMAP m_hBitmap;
    BOOL m_bIgnoreAlpha;
    double m_dblLightRatio;
    BOOL m_bMapTo3D;
    CQVTPColor m_clrTheme;
    CQVTPSize m_sizeDest;
};

// What a brush paints: its colours, kind and opacity. One value is shared by every brush that
// holds the same one (a dashboard's 100,000 lamps hold a handful of distinct brushes) and is
// never changed: a brush that changes takes the value it changes to.
struct CQVTPBrushValue
{
    double m_dblOpacity;
    CQVTPColor m_clr1;
    CQVTPColor m_clr2;
    int m_nGradientType;
    BOOL m_bWatermark;
};

class CQVTPBrush : public CQVTPGraphicsResource
{
public:
    // Gradient types: 0 solid, 1..15 linear and radial, 16 bevel, 17 and 18 three stops.
    enum { BRUSH_SOLID = 0, BRUSH_BEVEL = 16, BRUSH_GRADIENT_LAST = 18 };

    CQVTPBrush();
    CQVTPBrush(const CQVTPColor& clr, double dOpacity = 1.0);
    CQVTPBrush(const CQVTPColor& clr1, const CQVTPColor& clr2, int nGradientType, double dOpacity = 1.0);
    // Colour 2 becomes opaque white.
    CQVTPBrush(const CQVTPColor& clr, int nGradientType, double dOpacity = 1.0);
    CQVTPBrush(const CQVTPBrush& src);
    CQVTPBrush& operator=(const CQVTPBrush& src) { CopyFrom(src); return *this; }
    virtual ~CQVTPBrush();

    virtual void Destroy(BOOL bDetachFromManager = TRUE);

    BOOL IsEmpty() const { return m_pValue->m_clr1.IsEmpty() && m_pValue->m_clr2.IsEmpty() && GetImage().IsEmpty(); }
    void Empty();
    void CopyFrom(const CQVTPBrush& src);
    void SetColor(const CQVTPColor& clr, double dOpacity = 1.0);
    void SetColors(const CQVTPColor& clr1, const CQVTPColor& clr2, int nGradientType, double dOpacity = 1.0);
    void SetOpacity(double dOpacity);
    void SetTextureImage(const CQVTPImage& image, const CQVTPColor& clr, BOOL bWatermark = FALSE);
    void MakeDarker(double ratio);
    void MakeLighter(double ratio);

    bool operator==(const CQVTPBrush& o) const;
    bool operator!=(const CQVTPBrush& o) const { return !(*this == o); }

    int GetGradientType() const { return m_pValue->m_nGradientType; }
    const CQVTPColor& GetColor() const { return m_pValue->m_clr1; }
    const CQVTPColor& GetGradientColor() const { return m_pValue->m_clr2; }
    double GetOpacity() const { return m_pValue->m_dblOpacity; }
    // A brush without a texture answers a shared empty image; it holds one only once a
    // texture is set (most brushes never have one).
    const CQVTPImage& GetImage() const;
    // The brush's own texture for the back ends to attach its native picture; null without one.
    CQVTPImage* GetTextureImage() { return m_pImage; }
    BOOL IsWatermarkImage() const { return m_pValue->m_bWatermark; }

    // The pen a GDI manager last made for the brush.
    int GetPenWidth() const { return m_nPenWidth; }
    int GetPenStyle() const { return m_nPenStyle; }
    void SetPen(int nWidth, int nStyle) { m_nPenWidth = nWidth; m_nPenStyle = nStyle; }
    // The GDI back end's gradient picture, made on first request and shared by the brushes
    // that paint the same (a dashboard's lamps hold one picture, not one each).
    CQVTPToolBarImages& GetImageStrip();
    BOOL HasImageStrip() const;

protected:
    int m_nPenWidth;
    int m_nPenStyle;
    const CQVTPBrushValue* m_pValue; // shared with the brushes that paint the same
    CQVTPImage* m_pImage; // null while the brush has no texture

private:
    // Copies the texture of src, or drops this brush's own when src has none.
    void CopyImageFrom(const CQVTPBrush& src);
    // Holds the shared value equal to value in place of the one held so far.
    void SetValue(const CQVTPBrushValue& value);
};

class CQVTPStrokeStyle : public CQVTPGraphicsResource
{
public:
    // Caps: 0 flat, 1 square, 2 round, 3 triangle. Joins: 0 miter, 1 bevel, 2 round,
    // 3 miter or bevel. Dashes: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 custom.
    CQVTPStrokeStyle(int nStartCap = 0, int nEndCap = 0, int nDashCap = 0, int nLineJoin = 0,
                     float fMiterLimit = 10.0f, int nDashStyle = 0, float fDashOffset = 0.0f);
    CQVTPStrokeStyle(const CQVTPStrokeStyle& src);
    CQVTPStrokeStyle& operator=(const CQVTPStrokeStyle& src) { CopyFrom(src); return *this; }
    virtual ~CQVTPStrokeStyle();

    virtual void Destroy(BOOL bDetachFromManager = TRUE);

    void CopyFrom(const CQVTPStrokeStyle& src);
    void SetDashStyle(int nDashStyle, float fDashOffset = 0.0f);
    BOOL IsDefault() const;
    bool operator==(const CQVTPStrokeStyle& o) const;
    bool operator!=(const CQVTPStrokeStyle& o) const { return !(*this == o); }

    int m_nStartCap;
    int m_nEndCap;
    int m_nDashCap;
    int m_nLineJoin;
    float m_fMiterLimit;
    int m_nDashStyle;
    float m_fDashOffset;
    CArray<float, float> m_arCustomDash;
};

class CQVTPTextFormat : public CQVTPGraphicsResource
{
public:
    CQVTPTextFormat();
    CQVTPTextFormat(const CString& strFamily, float fSize, int nWeight = 400, int nStyle = 0,
                    LPCTSTR lpszLocale = NULL);
    explicit CQVTPTextFormat(const LOGFONT& lf);
    CQVTPTextFormat(const CQVTPTextFormat& src);
    CQVTPTextFormat& operator=(const CQVTPTextFormat& src) { CopyFrom(src); return *this; }
    virtual ~CQVTPTextFormat();

    virtual void Destroy(BOOL bDetachFromManager = TRUE);

    // Empty family and size 0: the toolkit's default font.
    BOOL IsEmpty() const { return m_strFamily.IsEmpty() || m_fSize == 0.0f; }
    void Create(const CString& strFamily, float fSize, int nWeight = 400, int nStyle = 0,
                LPCTSTR lpszLocale = NULL);
    void CopyFrom(const CQVTPTextFormat& src);
    void SetFontSize(float fSize);
    void Scale(double ratio);
    void SetUnderline(BOOL bSet);
    void SetStrikethrough(BOOL bSet);
    void SetDrawingAngle(double angle);
    CString GetFontLocale() const { return m_strLocale; }
    void CreateFromLogFont(const LOGFONT& lf);
    void ExportToLogFont(LOGFONT& lf) const;
    bool operator==(const CQVTPTextFormat& o) const;
    bool operator!=(const CQVTPTextFormat& o) const { return !(*this == o); }

    static CString LocaleFromCharSet(BYTE charSet);
    static BYTE CharSetFromLocale(const CString& strLocale);

    CString m_strFamily;
    float m_fSize;
    BOOL m_bUnderline;
    BOOL m_bStrikethrough;
    float m_fUnscaledSize;
    int m_nWeight;
    int m_nStyle;              // 0 normal, 1 oblique, 2 italic
    CString m_strLocale;
    int m_nTextAlignment;      // 0 leading, 1 trailing, 2 centre
    int m_nTextVertAlignment;  // 0 leading, 1 trailing, 2 centre
    BOOL m_bWordWrap;
    BOOL m_bClipping;
    BOOL m_bFromFontHeight;
    double m_dblDrawingAngle;
    BOOL m_bDrawingAngleWasChanged;
};

#endif  // VORNA_TOOLKIT_QVTPGRAPHICSRESOURCES_H
