// Image strips: equal-sized images side by side in one bitmap, with loading, saving,
// recolouring, scaling and drawing in the toolbar states.
#ifndef VORNA_TOOLKIT_QVTPTOOLBARIMAGES_H
#define VORNA_TOOLKIT_QVTPTOOLBARIMAGES_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>

#include <map>
#include <vector>

// The caller's record of one drawing sequence.
struct CQVTPImagesDrawState
{
    // A fresh record holds no GDI handles, so each member has a defined value before
    // BeginDrawSequence takes the record by reference.
    CQVTPImagesDrawState() : m_hbmMono(NULL), m_hbmOldMono(NULL), m_hbmOldGlyphs(NULL), m_bGray(FALSE) {}

    HBITMAP m_hbmMono;
    // HGDIOBJ is the type SelectObject returns. The record lives with the caller and not in the
    // strip, so the same record has to go to BeginDrawSequence and then to EndDrawSequence.
    HGDIOBJ m_hbmOldMono;
    HGDIOBJ m_hbmOldGlyphs;
    BOOL m_bGray;
};

// One strip keeps its bitmaps as raw GDI handles next to the sizes, count and flags that describe
// them, while the glyph and mono device contexts and the msimg32 pointers are static and so common
// to all strips. Copying is deleted; another strip is filled through CloneInto, ShareInto or
// ShareFrom instead.
class CQVTPToolBarImages : public CObject
{
public:
    // CreateVariant and GetVariant take the kind as a plain int, so the compiler does not stop a
    // value outside 0 to 2.
    enum VariantKind { Faded = 0, Shadow = 1, Gray = 2 };

    CQVTPToolBarImages();
    virtual ~CQVTPToolBarImages();

    // ---- loading and storage ------------------------------------------------------
    BOOL Load(LPCTSTR lpszResourceName, HINSTANCE hinstRes = NULL, BOOL bAdd = FALSE);
    // A UINT picks this overload, whereas MAKEINTRESOURCE yields a string pointer and picks the
    // one above.
    BOOL Load(UINT uiResID, HINSTANCE hinstRes = NULL, BOOL bAdd = FALSE);
    BOOL LoadFromFile(LPCTSTR lpszPath);
    BOOL Save(LPCTSTR lpszPath = NULL);
    int AppendBitmap(HBITMAP hbm, BOOL bTakeDepth = FALSE);
    int AppendIcon(HICON hIcon, BOOL bAlpha = FALSE);
    BOOL ReplaceImage(int nIndex, HBITMAP hbm);
    BOOL BuildFromImageList(HIMAGELIST hImageList);
    void UseWholeBitmap(BOOL bRebuild = TRUE);
    int RecountImages();
    BOOL ResetStrip();
    BOOL CloneInto(CQVTPToolBarImages& target) const;
    // A GDI bitmap handle carries no reference count, so a view of another strip's bitmaps is good
    // only as long as that strip keeps them.
    void ShareInto(CQVTPToolBarImages& target) const;
    void ReloadFromSources();

    // ---- colour and pixel operations -------------------------------------------------
    BOOL MapTo3DColors(COLORREF clrFrom = (COLORREF)-1, COLORREF clrTo = (COLORREF)-1);
    void RecolorByHLS(COLORREF clrBase, COLORREF clrTarget, BOOL bKeepLightness = FALSE);
    BOOL MakeGray(int nPercent = 0);
    void GrayScale(double factor);
    // The default (COLORREF)-1 is 0xFFFFFFFF, which RGB() cannot produce because it leaves the
    // high byte 0. Black, which is 0, therefore stays usable as a real argument.
    BOOL MakeAlphaBitmap(COLORREF clrTransparent = (COLORREF)-1);
    BOOL MatchColorDepth(HBITMAP hbmReference);
    BOOL PremultiplyIfNeeded(HBITMAP hbm);
    BOOL ResampleStrip(double factor);
    BOOL FlipImagesHorz();
    BOOL FlipImagesVert();
    // The flag is static, so one call changes it for every strip in the process.
    static void SetRightToLeft(BOOL bRTL) { s_bRightToLeft = bRTL; }

    // ---- drawing -------------------------------------------------------------------
    BOOL BeginDrawSequence(CQVTPImagesDrawState& ds, int cxDest = 0, int cyDest = 0,
                           BOOL bFadeInactive = FALSE);
    void EndDrawSequence(CQVTPImagesDrawState& ds);
    BOOL Draw(CDC* pDC, int x, int y, int nIndex, BOOL bHilite = FALSE, BOOL bDisabled = FALSE,
              BOOL bIndeterminate = FALSE, BOOL bShadow = FALSE, BOOL bInactive = FALSE,
              BYTE alpha = 255, BOOL bIgnoreAlpha = FALSE);
    BOOL DrawInRect(CDC* pDC, CRect rect, int nIndex, int nHorzAlign = 3, int nVertAlign = 3,
                    CRect rectSource = CRect(), BYTE alpha = 255, BOOL bIgnoreAlpha = FALSE);
    BOOL CreateVariant(int nKind);
    void DeleteVariants();
    void CreateMask(int nIndex, BOOL bHighlightAsBackground, BOOL bEmboss);

    // ---- export ----------------------------------------------------------------------
    BOOL FillImageList(HIMAGELIST& hImageList);
    HICON MakeIcon(int nIndex);
    BOOL CopyOneToClipboard(int nIndex);

    // The toolkit's messages of the clipboard copy (its string table).
    enum { IDS_QVTP_INTERLAL_ERROR = 16008, IDS_QVTP_CANT_COPY_BITMAP = 16010 };

    // ---- accessors ---------------------------------------------------------------------
    HBITMAP GetImageWell() const { return m_hbmImages; }
    HBITMAP GetVariant(int nKind) const;
    int GetCount() const { return m_nCount; }
    CSize GetImageSize() const { return m_sizeImage; }
    void SetImageSize(CSize size, BOOL bUpdateCount = FALSE);
    CSize GetUnscaledSize() const { return m_sizeUnscaled; }
    double GetScale() const { return m_dScale; }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }
    // Answers the previous colour; a new one drops the derived images (made again by the
    // next drawing sequence).
    COLORREF SetTransparentColor(COLORREF clr)
    {
        // Kept before the assignment, since both the comparison and the return value need it.
        const COLORREF clrOld = m_clrTransparent;
        m_clrTransparent = clr;
        // Only a real change drops the variants: passing RGB(192, 192, 192) twice in a row leaves
        // them alone the second time.
        if (clrOld != clr)
            DeleteVariants();
        // A caller can pass this value back later to restore the colour, and that call drops the
        // variants again if the colour differs.
        return clrOld;
    }
    // The index of the first image a resource added, -1 when the strip has none of it
    // (toolbars map their commands from there).
    int GetResourceOffset(UINT uiResId) const
    {
        // Uses find because operator[] would insert a missing id with index 0, and does not
        // compile in a const method.
        const auto it = m_mapFirstImage.find(uiResId);
        // 0 is a valid offset, so callers must test against -1. With id 128 mapped to 5 the answer
        // is 5; for an id not in the map it is -1.
        return it == m_mapFirstImage.end() ? -1 : it->second;
    }
    // Makes this strip a read-only view of the other's bitmaps and sizes.
    void ShareFrom(const CQVTPToolBarImages& src) { src.ShareInto(*this); }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    BOOL IsShared() const { return m_bShared; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsModified() const { return m_bModified; }
    BOOL IsFromFile() const { return m_bFromFile; }
    const CString& GetFileName() const { return m_strFileName; }
    void SetMapTo3D(BOOL bMap) { m_bMapTo3D = bMap; }
    void SetPremultiplyCheck(BOOL bCheck) { m_bPremultiplyCheck = bCheck; }
    BOOL GetPremultiplyCheck() const { return m_bPremultiplyCheck; }
    void SetAlwaysFade(BOOL bFade) { m_bAlwaysFade = bFade; }
    // Stores the number without a range check and, unlike SetTransparentColor, does not call
    // DeleteVariants.
    void SetFadePercent(int nPercent) { m_nFadePercent = nPercent; }
    // Refers to the member itself, so copy the rectangle if it must outlast later changes to the
    // strip.
    const CRect& GetLastDrawRect() const { return m_rectLastDraw; }
    BOOL IsGray() const { return m_bGray; }

    // ---- shared resources ----------------------------------------------------------------
    static void FreeSharedResources();
    // Tells about AlphaBlend alone; the TransparentBlt pointer is separate and is not tested here.
    static BOOL IsAlphaBlendBound() { return s_pfnAlphaBlend != NULL; }
    // Lets tests and low-end systems run the plain paths.
    static void UnbindImageFunctions();
    static BOOL BindImageFunctions();
    // After a power resume: loads msimg32 again and binds its entry points anew.
    static BOOL ReloadImageFunctions();
    // AlphaBlend expects colour channels already multiplied by alpha when bf asks for per-pixel
    // alpha (AC_SRC_ALPHA).
    static BOOL AlphaBlendShared(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc,
                                 int ySrc, int cxSrc, int cySrc, BLENDFUNCTION bf);
    static BOOL TransparentBltShared(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc,
                                     int xSrc, int ySrc, int cxSrc, int cySrc, UINT clr);

    static BOOL s_bRightToLeft;

protected:
    void DeleteBitmap();
    void ReplaceBitmap(HBITMAP hbmNew);
    HBITMAP LoadSourceBitmap(LPCTSTR lpszResourceName, HINSTANCE hinstRes, BOOL bMap3D);
    BOOL AddLoadedBitmap(HBITMAP hbm, LPCTSTR lpszResourceName, HINSTANCE hinstRes, BOOL bAdd);
    COLORREF TransparentInEffect() const;
    static void EnsureSharedResources();

    CSize m_sizeImage;
    CSize m_sizeUnscaled;
    CSize m_sizeDest;
    // GetImageWell hands out this very handle, so a caller that deletes it leaves the strip
    // holding a dead one.
    HBITMAP m_hbmImages;
    HBITMAP m_hbmFaded;
    HBITMAP m_hbmShadow;
    HBITMAP m_hbmGray;
    BOOL m_bFromFile;
    CString m_strFileName;
    BOOL m_bModified;
    int m_nCount;
    std::vector<UINT> m_lstResourceIds;       // 0 for a resource loaded by name
    std::vector<CString> m_lstResourceNames;  // that name; empty for a numeric id
    std::vector<HINSTANCE> m_lstModules;
    std::map<UINT, int> m_mapFirstImage;
    BOOL m_bStretch;
    HDC m_dcMem;
    HBITMAP m_bmpMem;
    HGDIOBJ m_bmpMemOld;
    COLORREF m_clrTransparent;
    COLORREF m_clrTransparentSaved;
    BOOL m_bReadOnly;
    BOOL m_bShared;
    COLORREF m_clrShadowText;
    BOOL m_bFadeInSequence;
    int m_nBitsPerPixel;
    BOOL m_bGray;
    int m_nGrayPercent;
    int m_nFadePercent;
    BOOL m_bMapTo3D;
    BOOL m_bAlwaysFade;
    CRect m_rectLastDraw;
    CRect m_rectSource;
    BOOL m_bPremultiplyCheck;
    BOOL m_bUseMask;
    double m_dScale;

    // A device context holds one selected bitmap at a time. As all strips share this one, whatever
    // is selected into it must be put back before another strip relies on it.
    static HDC s_hdcGlyphs;
    static HDC s_hdcMono;
    // The two function pointers below lead into this module, so they must not be called once it
    // has been unloaded.
    static HMODULE s_hmodMsimg32;
    // Must match the real export exactly, WINAPI included, because a wrong calling convention
    // corrupts the stack in 32-bit builds.
    typedef BOOL(WINAPI* PFN_ALPHABLEND)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    typedef BOOL(WINAPI* PFN_TRANSPARENTBLT)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
    static PFN_ALPHABLEND s_pfnAlphaBlend;
    static PFN_TRANSPARENTBLT s_pfnTransparentBlt;

private:
    // A memberwise copy would put the same raw handles in two objects, with nothing to say which
    // of them may delete the bitmaps.
    CQVTPToolBarImages(const CQVTPToolBarImages&) = delete;
    CQVTPToolBarImages& operator=(const CQVTPToolBarImages&) = delete;
};

COLORREF QVTPStdColorToSystem(COLORREF clr, BOOL bSwapRB = FALSE);
COLORREF QVTPSystemColorToStd(COLORREF clr, BOOL bSwapRB = FALSE);
BOOL PremultiplyPixels(HBITMAP hbm, BOOL bCheck);
// Needs the width of one image: mirroring three 16-pixel images as a whole would send column 0 to
// column 47 and reverse their order, while within its own image it goes to column 15.
BOOL QVTPMirrorImagesHorz(HBITMAP hbm, int cxImage);
BOOL QVTPMirrorImagesVert(HBITMAP hbm, int cyImage);
HBITMAP QVTPCopyBitmap(HBITMAP hbm);
HRGN RegionFromBitmap(HBITMAP hbm, COLORREF clr);
HGLOBAL QVTPBitmapToDib(HBITMAP hbm);
BOOL QVTPWriteBmpFile(LPCTSTR lpszPath, HGLOBAL hDib);
void QVTPDrawTransparentBitmap(CDC* pDCTarget, int x, int y, int cx, int cy, CDC* pDCSource,
                               int xSrc, int ySrc, COLORREF clrTransparent, int cxDest = -1,
                               int cyDest = -1);

#endif  // VORNA_TOOLKIT_QVTPTOOLBARIMAGES_H
