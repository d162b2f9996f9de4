// GDI wrappers: pens, brushes, fonts, bitmaps, regions, palettes and device contexts.
// Included by afxwin.h.
//
// FromHandle returns the permanent wrapper of a handle when there is one (the object
// that owns it), or else a temporary wrapper from one process-wide, locked table. The
// temporaries may be used from any thread; they are reclaimed only after their handle is
// gone (see AfxSweepTempMaps), so a pointer from FromHandle stays a valid object.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXGDI_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXGDI_H

// Wraps GDI handles in C++ objects whose inline methods mostly pass the stored handle straight to
// the Win32 function. Newly made GDI objects go through AttachNew, while handles that belong to
// the system go through Attach. A device context takes the other wrappers as arguments and reads
// them through AfxHandleOf or AfxHdcOf, so a NULL pointer reaches GDI as a NULL handle. The usual
// order is to create an object, select it, draw, select the previous object back and then delete,
// because GDI does not free a pen, brush, font or bitmap while it is selected. The last classes
// tie a window's device context to the lifetime of a local object.
class CWnd;
class CGdiObject;
class CDC;

// Handles of objects that may be NULL. Use these rather than p->GetSafeHandle(): the
// compiler may take a member call as proof that p is not NULL and drop later checks.
HGDIOBJ AfxHandleOf(const CGdiObject* p);
HDC AfxHdcOf(const CDC* p);

// ---- GDI objects ----------------------------------------------------------------------
class CGdiObject : public CObject
{
    // The DYNCREATE form lets the runtime class information build an instance by itself, which
    // needs the default constructor below. The typed wrappers use the DYNAMIC form, which gives
    // type checks without creation.
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    static void PASCAL DeleteTempMap();

    // Takes hObject: FALSE when this object holds a handle already, or another object
    // owns hObject (stock objects and system colour brushes excepted: any number of
    // objects may hold them). Nothing is deleted.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // Safe on a NULL object, as callers of the platform's library expect.
    HGDIOBJ GetSafeHandle() const;
    operator HGDIOBJ() const { return m_hObject; }

    // The return value is a byte count, with 0 for failure. A NULL lpObject asks GDI for the
    // buffer size needed, which suits objects whose description varies in length.
    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
    UINT GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }
    // Stock objects belong to the system, so this goes through Attach and not AttachNew: when the
    // handle is refused there is nothing to delete.
    BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }
    // Compares handles, not contents. Two pens made with the same style, width and colour have
    // different handles and are unequal, while two wrappers that hold nothing are equal because
    // both handles are NULL.
    BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
    BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }

    // NULL means that nothing is attached. The field is public, but writing to it directly
    // bypasses the ownership checks made by Attach.
    HGDIOBJ m_hObject = NULL;

protected:
    // Attach for an object just made for this wrapper: one it cannot take is deleted.
    BOOL AttachNew(HGDIOBJ hObject);
};

// Defined here and not at its declaration because reading m_hObject needs the complete class.
inline HGDIOBJ AfxHandleOf(const CGdiObject* p) { return p != NULL ? p->m_hObject : NULL; }

// Adds pen creation and typed access to the base class, and no data of its own. The same pattern
// serves the other GDI object classes below.
class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = NULL);
    // Hides the base version so that callers get the typed pointer. The cast is not checked at run
    // time, so the handle must really be a pen; the HPEN parameter is what enforces that.
    static CPen* PASCAL FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }
    // Lends the handle to Win32 calls without giving up ownership. The caller must not delete it,
    // and it is NULL when nothing is attached.
    operator HPEN() const { return (HPEN)m_hObject; }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return AttachNew(::CreatePen(nPenStyle, nWidth, crColor)); }
    // Makes a cosmetic or geometric pen, depending on nPenStyle. The style array matters for
    // PS_USERSTYLE alone; for other styles the count must be 0 and the pointer NULL, which the
    // defaults provide. A cosmetic pen must have width 1.
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = NULL)
    {
        return AttachNew(::ExtCreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle));
    }
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return AttachNew(::CreatePenIndirect(lpLogPen)); }
    int GetLogPen(LOGPEN* pLogPen) { return ::GetObject(m_hObject, sizeof(LOGPEN), pLogPen); }
    int GetExtLogPen(EXTLOGPEN* pLogPen) { return ::GetObject(m_hObject, sizeof(EXTLOGPEN), pLogPen); }
};

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // Explicit because COLORREF is a plain integer type: without it, any number passed where a
    // CBrush is expected could silently create a brush.
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);
    explicit CBrush(class CBitmap* pBitmap);
    static CBrush* PASCAL FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }
    operator HBRUSH() const { return (HBRUSH)m_hObject; }

    BOOL CreateSolidBrush(COLORREF crColor) { return AttachNew(::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return AttachNew(::CreateHatchBrush(nIndex, crColor)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return AttachNew(::CreateBrushIndirect(lpLogBrush)); }
    BOOL CreatePatternBrush(class CBitmap* pBitmap);
    // The data must be a packed DIB, with the pixels directly after the header and colour table in
    // one block. nUsage tells GDI whether that table holds RGB values or palette indices.
    BOOL CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage) { return AttachNew(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage)); }
    // The brush is shared and owned by the system, so it goes through Attach. Using AttachNew here
    // would try to delete a brush that other code is using whenever the attach was refused.
    BOOL CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }
    int GetLogBrush(LOGBRUSH* pLogBrush) { return ::GetObject(m_hObject, sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* PASCAL FromHandle(HFONT hFont) { return static_cast<CFont*>(CGdiObject::FromHandle(hFont)); }
    operator HFONT() const { return (HFONT)m_hObject; }

    // This makes a logical font, so success does not prove that the named face exists. GDI picks
    // the closest real font when the object is selected into a device context.
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont) { return AttachNew(::CreateFontIndirect(lpLogFont)); }
    // A negative nHeight asks for a character height and a positive one for a cell height, which
    // includes internal leading, so the same number with the other sign gives a different size.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
    {
        return AttachNew(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                   cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality,
                                   nPitchAndFamily, lpszFacename));
    }
    // nPointSize in tenths of a point, measured on pDC (the screen when NULL).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, class CDC* pDC = NULL);
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, class CDC* pDC = NULL);
    int GetLogFont(LOGFONT* pLogFont) { return ::GetObject(m_hObject, sizeof(LOGFONT), pLogFont); }
};

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }
    operator HBITMAP() const { return (HBITMAP)m_hObject; }

    // From the resource module (AfxGetResourceHandle).
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // MAKEINTRESOURCE puts the number in the pointer argument, so ID 100 travels as the pointer
    // value 100 and the loader treats it as an ID, not as text. IDs must fit in 16 bits.
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    // The NULL module selects the bitmaps predefined by the system instead of those in the
    // resource module.
    BOOL LoadOEMBitmap(UINT nIDBitmap) { return AttachNew(::LoadBitmap(NULL, MAKEINTRESOURCE(nIDBitmap))); }
    BOOL LoadMappedBitmap(UINT nIDBitmap, UINT nFlags = 0, LPCOLORMAP lpColorMap = NULL, int nMapSize = 0);
    // GDI expects each row of lpBits to be padded to a multiple of two bytes. A monochrome row 20
    // pixels wide needs 20 bits, which is 3 bytes, and so takes 4. With lpBits NULL the pixels
    // start undefined.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        return AttachNew(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return AttachNew(::CreateBitmapIndirect(lpBitmap)); }
    BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
    // Makes an ordinary compatible bitmap, so the system never discards its contents and the
    // caller need not be ready to redraw them.
    BOOL CreateDiscardableBitmap(class CDC* pDC, int nWidth, int nHeight) { return CreateCompatibleBitmap(pDC, nWidth, nHeight); }
    int GetBitmap(BITMAP* pBitMap) { return ::GetObject(m_hObject, sizeof(BITMAP), pBitMap); }
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits) { return ::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits); }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const { return ::GetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits); }
    // Stores a physical size in units of 0.1 mm as a note on the bitmap; the pixels are not
    // resized. The result is the previous size, and stays 0 by 0 if the call fails because the
    // structure starts zeroed.
    CSize SetBitmapDimension(int nWidth, int nHeight)
    {
        SIZE size{};
        ::SetBitmapDimensionEx((HBITMAP)m_hObject, nWidth, nHeight, &size);
        return size;
    }
    CSize GetBitmapDimension() const
    {
        SIZE size{};
        ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
        return size;
    }
};

class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* PASCAL FromHandle(HPALETTE hPalette) { return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette)); }
    operator HPALETTE() const { return (HPALETTE)m_hObject; }

    BOOL CreatePalette(LPLOGPALETTE lpLogPalette) { return AttachNew(::CreatePalette(lpLogPalette)); }
    BOOL CreateHalftonePalette(class CDC* pDC);
    // For a palette, GetObject writes a single WORD holding the number of entries. Starting from 0
    // means a failed call reports an empty palette and not a random count.
    int GetEntryCount() const
    {
        WORD nEntries = 0;
        ::GetObject(m_hObject, sizeof(WORD), &nEntries);
        return nEntries;
    }
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
    {
        return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
    }
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
    {
        return ::SetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
    }
    // Changes the colours on screen at once, without a realize step, but affects just those
    // entries that were created with the PC_RESERVED flag.
    void AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
    {
        ::AnimatePalette((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
    }
    UINT GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex((HPALETTE)m_hObject, crColor); }
    // When the palette grows, the added entries are black until SetPaletteEntries fills them.
    BOOL ResizePalette(UINT nNumEntries) { return ::ResizePalette((HPALETTE)m_hObject, nNumEntries); }
};

class CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* PASCAL FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }
    operator HRGN() const { return (HRGN)m_hObject; }

    // The right and bottom edges lie outside the region. A region made from 0, 0, 10, 10 contains
    // the point 9, 9 but not 10, 10, which is also what PtInRegion reports.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return AttachNew(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return AttachNew(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return AttachNew(::CreateEllipticRgn(x1, y1, x2, y2)); }
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect) { return AttachNew(::CreateEllipticRgnIndirect(lpRect)); }
    BOOL CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode) { return AttachNew(::CreatePolygonRgn(lpPoints, nCount, nMode)); }
    BOOL CreatePolyPolygonRgn(LPPOINT lpPoints, LPINT lpPolyCounts, int nCount, int nPolyFillMode)
    {
        return AttachNew(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
    }
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) { return AttachNew(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3)); }
    BOOL CreateFromPath(class CDC* pDC);
    // nCount is the size of pRgnData in bytes, not a number of rectangles. A NULL lpXForm means
    // the identity transform. The data has the layout that GetRegionData produces.
    BOOL CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData)
    {
        return AttachNew(::ExtCreateRegion(lpXForm, nCount, pRgnData));
    }
    // Reshapes the region already attached and allocates nothing, so one of the Create methods
    // must have succeeded first.
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
    void SetRectRgn(LPCRECT lpRect) { ::SetRectRgn((HRGN)m_hObject, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // The result is written into this object's existing region, which must therefore be created
    // beforehand, for example as an empty rectangle. This object may also be one of the sources.
    // The return value tells whether the result is empty, a single rectangle or complex, or ERROR.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
    {
        return ::CombineRgn((HRGN)m_hObject, (HRGN)AfxHandleOf(pRgn1), (HRGN)AfxHandleOf(pRgn2), nCombineMode);
    }
    // RGN_COPY reads one source, so the second handle is NULL. As with CombineRgn, the destination
    // region must already exist.
    int CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn((HRGN)m_hObject, (HRGN)AfxHandleOf(pRgnSrc), NULL, RGN_COPY); }
    BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn((HRGN)m_hObject, (HRGN)AfxHandleOf(pRgn)); }
    int OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
    int OffsetRgn(POINT point) { return ::OffsetRgn((HRGN)m_hObject, point.x, point.y); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
    BOOL PtInRegion(POINT point) const { return ::PtInRegion((HRGN)m_hObject, point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
    // The parameters here are in the opposite order to the Win32 call, which takes the size first.
    // Call it with a NULL buffer to learn the number of bytes needed, then again with a buffer of
    // that size; 0 means failure.
    int GetRegionData(LPRGNDATA lpRgnData, int nCount) const { return (int)::GetRegionData((HRGN)m_hObject, nCount, lpRgnData); }
};

// ---- Device contexts --------------------------------------------------------------------
// Output goes to m_hDC; attribute queries read m_hAttribDC; attribute setters change both.
// A print preview gives the two different handles; usually they are the same.
class CDC : public CObject
{
    DECLARE_DYNCREATE(CDC)
public:
    CDC() = default;
    ~CDC() override;

    static CDC* PASCAL FromHandle(HDC hDC);
    static void PASCAL DeleteTempMap();

    BOOL Attach(HDC hDC);
    HDC Detach();
    // Replaces just the attribute handle. The old value is neither released nor deleted, so
    // whoever obtained it remains responsible for it. Being virtual, it lets a derived class react
    // to the change.
    virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
    virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }
    virtual void ReleaseAttribDC() { m_hAttribDC = NULL; }
    // Forgets the output handle and makes no GDI call, despite the word release; the handle itself
    // stays alive. m_hAttribDC is left as it was.
    virtual void ReleaseOutputDC() { m_hDC = NULL; }
    HDC GetSafeHdc() const; // safe on a NULL object
    // Gives the output handle, so a Win32 query made through this conversion does not see
    // m_hAttribDC when the two differ.
    operator HDC() const { return m_hDC; }
    BOOL IsPrinting() const { return m_bPrinting; }
    CWnd* GetWindow() const;

    // lpInitData must point to a DEVMODE or be NULL, since the cast is unchecked. NULL selects the
    // device's default settings.
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
    {
        return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODE*)lpInitData));
    }
    // An information context answers queries about a device but cannot draw on it, which makes it
    // the cheaper choice for measuring.
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
    {
        return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODE*)lpInitData));
    }
    // A NULL pDC gives a memory context compatible with the screen. A new memory context starts
    // with a bitmap of one monochrome pixel, so select a real bitmap before drawing. Take that
    // bitmap from CreateCompatibleBitmap on the original context: one made from the fresh memory
    // context would be monochrome.
    BOOL CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(AfxHdcOf(pDC))); }
    BOOL DeleteDC();

    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    // Reads the attribute device, so when the handles differ, resolution and page size are those
    // of the device being laid out for and not of the surface being drawn on.
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
    CPoint GetBrushOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    int EnumObjects(int nObjectType, GOBJENUMPROC lpfn, LPARAM lpData) { return ::EnumObjects(m_hAttribDC, nObjectType, lpfn, lpData); }

    // Selection returns the object that was selected before (temporary or permanent).
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    // Among the SelectObject overloads, this is the virtual one. A derived class that declares its
    // own SelectObject hides the other overloads by C++ name lookup unless it brings them in with
    // a using declaration.
    virtual CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // For a region, GDI returns a complexity code and not the previous object, so the handle-sized
    // result is narrowed to int by way of INT_PTR. GDI clips with a copy, so the caller may change
    // or delete pRgn afterwards.
    int SelectObject(CRgn* pRgn) { return (int)(INT_PTR)SelectGdiObject(AfxHandleOf(pRgn)); }
    CGdiObject* SelectObject(CGdiObject* pObject);
    // Raw handles such as an HPEN land here by conversion to the generic handle type, and the
    // result is a raw handle too, with no wrapper looked up.
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    virtual CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    // Maps the palette chosen with SelectPalette onto the system palette; until this runs, the
    // selection has no effect on the displayed colours.
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    void UpdateColors() { ::UpdateColors(m_hDC); }
    // Asks the output context for its current handle and wraps it through FromHandle. The caller
    // does not own the result and must not delete the object through it. The getters that follow
    // work the same way.
    CPen* GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
    CBrush* GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
    CPalette* GetCurrentPalette() const { return CPalette::FromHandle((HPALETTE)::GetCurrentObject(m_hDC, OBJ_PAL)); }
    CFont* GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
    CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

    // ---- Colours and attributes ----
    COLORREF GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
    int GetROP2() const { return ::GetROP2(m_hAttribDC); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    virtual COLORREF SetBkColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    int SetPolyFillMode(int nPolyFillMode);
    int SetROP2(int nDrawMode);
    int SetStretchBltMode(int nStretchMode);
    virtual COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetDCBrushColor() const { return ::GetDCBrushColor(m_hAttribDC); }
    COLORREF SetDCBrushColor(COLORREF crColor);
    COLORREF GetDCPenColor() const { return ::GetDCPenColor(m_hAttribDC); }
    COLORREF SetDCPenColor(COLORREF crColor);
    DWORD GetLayout() const { return ::GetLayout(m_hAttribDC); }
    DWORD SetLayout(DWORD dwLayout);
    BOOL GetColorAdjustment(LPCOLORADJUSTMENT lpColorAdjust) const { return ::GetColorAdjustment(m_hAttribDC, lpColorAdjust); }
    BOOL SetColorAdjustment(const COLORADJUSTMENT* lpColorAdjust) { return ::SetColorAdjustment(m_hDC, lpColorAdjust); }

    // ---- Mapping ----
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    CPoint GetViewportOrg() const;
    virtual int SetMapMode(int nMapMode);
    virtual CPoint SetViewportOrg(int x, int y);
    // Forwards to the virtual two-number form, so an override of that one covers both. The other
    // POINT and SIZE overloads use the same arrangement and should stay thin.
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CSize GetViewportExt() const;
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    // Converts the points in place, using the mapping of the attribute context. Calls made before
    // the map mode, origins or extents are set give results for the old mapping.
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
    // Treats the RECT as two points, left-top and right-bottom, which works because its four
    // fields have the same layout. The result is not normalised: in MM_LOMETRIC, where y grows
    // upwards, device 0, 0, 100, 50 gets a negative bottom below a top of 0 with default origins.
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, (LPPOINT)lpRect, 2); }
    void DPtoLP(LPSIZE lpSize) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, (LPPOINT)lpRect, 2); }
    void LPtoDP(LPSIZE lpSize) const;
    void DPtoHIMETRIC(LPSIZE lpSize) const;
    void HIMETRICtoDP(LPSIZE lpSize) const;
    // Fails unless the context is in GM_ADVANCED mode, so SetGraphicsMode must come first. To go
    // back to GM_COMPATIBLE, the transform must first be reset to identity.
    BOOL SetWorldTransform(const XFORM* pXform) { return ::SetWorldTransform(m_hDC, pXform); }
    BOOL GetWorldTransform(XFORM* pXform) const { return ::GetWorldTransform(m_hDC, pXform); }
    int SetGraphicsMode(int iMode);
    int GetGraphicsMode() const { return ::GetGraphicsMode(m_hDC); }

    // ---- Regions and clipping ----
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::FillRgn(m_hDC, (HRGN)AfxHandleOf(pRgn), (HBRUSH)AfxHandleOf(pBrush)); }
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
    {
        return ::FrameRgn(m_hDC, (HRGN)AfxHandleOf(pRgn), (HBRUSH)AfxHandleOf(pBrush), nWidth, nHeight);
    }
    BOOL InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, (HRGN)AfxHandleOf(pRgn)); }
    // Paints with the brush currently selected in the context, whereas FillRgn uses the brush
    // passed to it.
    BOOL PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, (HRGN)AfxHandleOf(pRgn)); }
    // The clip tests ask the output context, because clipping belongs to the surface being drawn
    // on. They are virtual so that a derived context can answer differently.
    virtual int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    virtual BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    virtual BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
    int SelectClipRgn(CRgn* pRgn);
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect) { return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    int ExcludeUpdateRgn(CWnd* pWnd);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect) { return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    int OffsetClipRgn(int x, int y);
    int OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }
    // pRgn must already hold a region, which receives a copy. GDI returns 1 when a clip region
    // exists, 0 when there is none and pRgn is left unchanged, and -1 on error, so the result is
    // not a plain success flag.
    int GetClipRgn(CRgn* pRgn) { return ::GetClipRgn(m_hDC, (HRGN)AfxHandleOf(pRgn)); }

    // ---- Lines and shapes ----
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
    {
        return ::Arc(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
    }
    // Unlike Arc, this first draws a line from the current position to the start of the arc and
    // then moves the position to its end, so calls can be chained.
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
    BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle) { return ::AngleArc(m_hDC, x, y, nRadius, fStartAngle, fSweepAngle); }
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    BOOL PolylineTo(const POINT* lpPoints, int nCount) { return ::PolylineTo(m_hDC, lpPoints, nCount); }
    BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount) { return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, nCount); }
    // The first curve takes four points and each further one three, because it starts where the
    // last ended: one curve needs 4 points and two need 7. PolyBezierTo starts from the current
    // position instead, so it needs 3 and 6.
    BOOL PolyBezier(const POINT* lpPoints, int nCount) { return ::PolyBezier(m_hDC, lpPoints, nCount); }
    BOOL PolyBezierTo(const POINT* lpPoints, int nCount) { return ::PolyBezierTo(m_hDC, lpPoints, nCount); }
    BOOL PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount) { return ::PolyDraw(m_hDC, lpPoints, lpTypes, nCount); }
    int GetArcDirection() const { return ::GetArcDirection(m_hAttribDC); }
    int SetArcDirection(int nArcDirection);

    // Uses the given brush and ignores the selected one. The right and bottom edges are not
    // painted: with one unit per pixel, 0, 0, 10, 10 covers 10 by 10 pixels, up to 9, 9.
    void FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, (HBRUSH)AfxHandleOf(pBrush)); }
    void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, (HBRUSH)AfxHandleOf(pBrush)); }
    // Inverting the same rectangle twice restores the original pixels, which makes it usable for
    // temporary highlights.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }
    // The image type is added here, so nFlags should carry the state bits alone; another DST value
    // would combine with DST_ICON into a different type. hBrush matters when the state is
    // DSS_MONO.
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = NULL)
    {
        return ::DrawState(m_hDC, hBrush, NULL, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON);
    }
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = NULL)
    {
        return ::DrawState(m_hDC, hBrush, NULL, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_BITMAP);
    }
    // With bPrefixText TRUE, an ampersand underlines the next character; pass FALSE for text that
    // may contain a literal one. A length of 0 makes the system count the characters, so the
    // string must then be null-terminated.
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE, int nTextLen = 0, HBRUSH hBrush = NULL)
    {
        return ::DrawState(m_hDC, hBrush, NULL, (LPARAM)lpszText, (WPARAM)nTextLen, pt.x, pt.y, size.cx, size.cy,
                           nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
    }
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
    // Drawn by XOR, so a second call with the same rectangle erases it. Repainting without
    // tracking that state can remove the rectangle by accident.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect) { return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
    // The last point is joined to the first automatically, so the start need not be repeated,
    // unlike Polyline.
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) { return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount); }
    // Outlines with the selected pen and fills with the selected brush, so both must be set
    // beforehand; FillRect needs neither.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect) { return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
    BOOL RoundRect(LPCRECT lpRect, POINT point)
    {
        return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
    }
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge. Pass a
    // copy if the outer bounds are still needed.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) { return ::DrawFrameControl(m_hDC, lpRect, nType, nState); }
    void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush = NULL, CBrush* pBrushLast = NULL);

    // ---- Bitmaps ----
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
    // A NULL pSrcDC becomes a NULL handle, which is valid only for raster operations that use no
    // source, such as PATCOPY.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, AfxHdcOf(pSrcDC), xSrc, ySrc, dwRop);
    }
    // The scaling quality follows the stretch mode of the destination context, so set it on this
    // object and not on pSrcDC. Width or height of opposite sign in source and destination mirrors
    // the image.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwRop)
    {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, AfxHdcOf(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
    }
    // The mask must be monochrome. dwRop packs two operations, normally built with MAKEROP4: the
    // foreground one applies where the mask bit is 1 and the background one where it is 0.
    BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap, int xMask, int yMask, DWORD dwRop)
    {
        return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, AfxHdcOf(pSrcDC), xSrc, ySrc, (HBITMAP)maskBitmap.m_hObject, xMask, yMask, dwRop);
    }
    // lpPoint holds three corners: upper left, upper right and lower left. GDI derives the fourth
    // as the second plus the third minus the first: from 5, 0 and 15, 0 and 0, 10 it gets 10, 10.
    BOOL PlgBlt(LPPOINT lpPoint, CDC* pSrcDC, int xSrc, int ySrc, int nWidth, int nHeight, CBitmap& maskBitmap, int xMask, int yMask)
    {
        return ::PlgBlt(m_hDC, lpPoint, AfxHdcOf(pSrcDC), xSrc, ySrc, nWidth, nHeight, (HBITMAP)maskBitmap.m_hObject, xMask, yMask);
    }
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent)
    {
        return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, AfxHdcOf(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight, clrTransparent);
    }
    // When blend asks for per-pixel alpha, the source colours must already be multiplied by it. A
    // red of 200 at alpha 128 is stored as 200 * 128 / 255, about 100; unmultiplied values come
    // out too bright.
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
    {
        return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, AfxHdcOf(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight, blend);
    }
    // pMesh is untyped because dwMode decides whether it points to GRADIENT_RECT or
    // GRADIENT_TRIANGLE entries. Both hold indices into pVertices, so one rectangle takes 2
    // vertices and 1 element. Vertex colours are 16 bits wide: a channel of 0xFF is passed as
    // 0xFF00.
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode)
    {
        return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT point, COLORREF crColor) { return ::SetPixel(m_hDC, point.x, point.y, crColor); }
    // Does not report the colour actually set, which spares GDI some work when many pixels are
    // drawn.
    BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
    // Here crColor is the border at which filling stops. With ExtFloodFill and FLOODFILLSURFACE it
    // is instead the colour of the area to be replaced.
    BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
    BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) { return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType); }

    // ---- Text ----
    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOut(m_hDC, x, y, lpszString, nCount); }
    // Passes the stored length, so embedded null characters do not cut the text short, and reaches
    // the virtual overload so that a derived class's output handling applies.
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
    {
        return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
    {
        return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), str.GetLength(), lpDxWidths);
    }
    // Win32 packs the size into one value, width in the low word and height in the high word, and
    // CSize unpacks it: 0x00100040 is 64 wide and 16 high.
    virtual CSize TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions, int nTabOrigin)
    {
        return CSize((DWORD)::TabbedTextOut(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin));
    }
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    {
        return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    // Goes through the virtual overload. With DT_CALCRECT nothing is drawn and lpRect is resized
    // to fit the text, so it must be writable.
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat); }
    // The string is writable because DT_MODIFYSTRING lets the call store the shortened text in it.
    // The system may add up to four characters, so the buffer needs that much spare room.
    virtual int DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
    {
        return ::DrawTextEx(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
    }
    int DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const { return GetOutputTextExtent(str.GetString(), str.GetLength()); }
    CSize GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const
    {
        return CSize((DWORD)::GetTabbedTextExtent(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions));
    }
    // With lpfnOutput NULL the system draws with TextOut and takes lpData as a string pointer. A
    // count of 0 then means that the length is computed, so the string must be null-terminated.
    BOOL GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData, int nCount, int x, int y, int nWidth, int nHeight)
    {
        return ::GrayString(m_hDC, (HBRUSH)AfxHandleOf(pBrush), lpfnOutput, lpData, nCount, x, y, nWidth, nHeight);
    }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
    UINT SetTextAlign(UINT nFlags);
    int GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFace(m_hAttribDC, nCount, lpszFacename); }
    int GetTextFace(CString& rString) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hAttribDC, lpMetrics); }
    // Measures the font selected for output, whereas GetTextMetrics measures the one in the
    // attribute context. The results can differ when the two handles do.
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }
    int SetTextJustification(int nBreakExtra, int nBreakCount) { return ::SetTextJustification(m_hDC, nBreakExtra, nBreakCount); }
    int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
    int SetTextCharacterExtra(int nCharExtra) { return ::SetTextCharacterExtra(m_hDC, nCharExtra); }
    // lpBuffer needs one int per character, both ends included: nLastChar - nFirstChar + 1, or 26
    // for A to Z.
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const { return ::GetCharWidth(m_hAttribDC, nFirstChar, nLastChar, lpBuffer); }
    // Works for TrueType fonts; for others it fails, and GetCharWidth is the fallback. The buffer
    // needs one ABC structure per character in the inclusive range.
    BOOL GetCharABCWidths(UINT nFirstChar, UINT nLastChar, LPABC lpabc) const { return ::GetCharABCWidths(m_hAttribDC, nFirstChar, nLastChar, lpabc); }
    DWORD GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const { return ::GetFontData(m_hDC, dwTable, dwOffset, lpData, cbData); }
    // The structure is followed by strings of varying length, so call once with a NULL buffer for
    // the size and again with that many bytes.
    UINT GetOutlineTextMetrics(UINT cbData, LPOUTLINETEXTMETRIC lpotm) const { return ::GetOutlineTextMetrics(m_hAttribDC, cbData, lpotm); }
    DWORD SetMapperFlags(DWORD dwFlag) { return ::SetMapperFlags(m_hDC, dwFlag); }

    // ---- Scrolling, paths, printing ----
    BOOL ScrollDC(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* pRgnUpdate, LPRECT lpRectUpdate)
    {
        return ::ScrollDC(m_hDC, dx, dy, lpRectScroll, lpRectClip, (HRGN)AfxHandleOf(pRgnUpdate), lpRectUpdate);
    }
    BOOL AbortPath() { return ::AbortPath(m_hDC); }
    // Starts recording: drawing calls up to EndPath build the path instead of appearing on the
    // surface. The methods that fill, stroke or convert a path work after EndPath has succeeded.
    BOOL BeginPath() { return ::BeginPath(m_hDC); }
    BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
    BOOL EndPath() { return ::EndPath(m_hDC); }
    BOOL FillPath() { return ::FillPath(m_hDC); }
    // Turns curves into line segments within the stored path and keeps it selected, so it can
    // still be stroked, filled or read afterwards.
    BOOL FlattenPath() { return ::FlattenPath(m_hDC); }
    // Does both in one step because stroking or filling alone discards the path, leaving nothing
    // for a second call.
    BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
    BOOL StrokePath() { return ::StrokePath(m_hDC); }
    BOOL WidenPath() { return ::WidenPath(m_hDC); }
    BOOL SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }
    // With nCount 0 it returns the number of points, which sizes both arrays for the real call; -1
    // means failure.
    int GetPath(LPPOINT lpPoints, LPBYTE lpTypes, int nCount) const { return ::GetPath(m_hDC, lpPoints, lpTypes, nCount); }
    // A print job runs StartDoc, then StartPage and EndPage for each page, then EndDoc. A result
    // of 0 or less means that the job did not start, and no page calls should follow.
    int StartDoc(LPDOCINFO lpDocInfo) { return ::StartDoc(m_hDC, lpDocInfo); }
    int StartDoc(LPCTSTR lpszDocName);
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    // Cancels the job and is used in place of EndDoc, not in addition to it.
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData) { return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData); }

    HDC m_hDC = NULL;
    HDC m_hAttribDC = NULL;
    // A plain flag reported by IsPrinting; nothing in the inline methods consults it when drawing.
    BOOL m_bPrinting = FALSE;

protected:
    // Works on raw handles and returns the raw result, which the region overload needs because its
    // result is a code and not an object.
    HGDIOBJ SelectGdiObject(HGDIOBJ hObject);
};

// Yields the output handle, so a context used as the source of a blit is read from its m_hDC even
// when its attribute handle differs.
inline HDC AfxHdcOf(const CDC* p) { return p != NULL ? p->m_hDC : NULL; }

// BeginPaint/EndPaint for the window's WM_PAINT.
class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Create one only while handling WM_PAINT. BeginPaint clears the window's update region; a
    // handler that never does this keeps receiving the message.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // Starts zeroed. BeginPaint fills it in, including rcPaint, the area that needs repainting,
    // and EndPaint needs the same structure, so callers should leave it unchanged.
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = NULL;
};

// GetDC/ReleaseDC of the client area (the screen when pWnd is NULL).
class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    // Must be created and destroyed on the same thread, because ReleaseDC has to run on the thread
    // that called GetDC. Keep it short-lived, as a common context is a shared resource.
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    // ReleaseDC needs the same window that GetDC was given; NULL stands for the screen.
    HWND m_hWnd = NULL;
};

// GetWindowDC/ReleaseDC of the whole window, frame included.
class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    // Coordinates start at the window's upper left corner and not at the client area's, so client
    // positions must be shifted by the frame and caption before drawing.
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = NULL;
};

// Reclaims temporary wrappers whose handles no longer exist. The main thread runs it
// from idle time; a wrapper is deleted only on the second pass that finds its handle
// gone, so a pointer a worker thread still holds stays valid meanwhile.
void AFXAPI AfxSweepTempMaps();

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXGDI_H
