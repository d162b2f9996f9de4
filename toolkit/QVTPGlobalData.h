// The toolkit's one process-wide record of system colours, brushes, pens, fonts,
// metrics, version flags and run-time bound entry points. Every member is public
// so that windows (and tests) can read and adjust what the system reported.
#ifndef VORNA_TOOLKIT_QVTPGLOBALDATA_H
#define VORNA_TOOLKIT_QVTPGLOBALDATA_H

#include <afx.h>
#include <commctrl.h> // afxgdi.h uses LPCOLORMAP
#include <afxgdi.h>
#include <shobjidl.h>
#include <uxtheme.h>
#include <dwmapi.h>

#include <vector>

class CQVTPGlobalData
{
public:
    CQVTPGlobalData();
    ~CQVTPGlobalData();

    // ---- lifetime and refresh -----------------------------------------------------
    void CleanUp();
    // Set by the graphics layer when it starts process-wide drawing factories; the
    // clean-up releases them through it (programs without the graphics layer leave it null).
    static void (*s_pfnUnloadGraphicsFactories)();
    void ReloadSysColors();
    // The brushes and pens of the cached colours (the light brush depends on BitsPerPixel).
    void RebuildBrushes();
    void RebuildFonts();
    void MeasureTextMetrics();
    void RefreshMetrics();
    BOOL MakeDpiAware();
    BOOL RebindAfterResume();
    void BindUxThemeFunctions();
    void BindUser32Functions();
    void BindDwmFunctions();
    void SetAccessibilityEvents(BOOL bEnable);

    // The regular, small, large and medium font heights for a menu font height.
    static void DerivedFontHeights(int nMenuHeight, int heights[4]);
    // LOGPIXELSX / 96, with scales just above 1.0 taken as 1.0.
    static double ImageScaleForDpi(int nDpi);

    // ---- queries --------------------------------------------------------------------
    COLORREF CachedSysColor(int nIndex) const;
    BOOL InHighContrast() const { return IsBlackHighContrast || IsWhiteHighContrast; }
    DWORD GetComCtlVersion();
    BOOL ReadNonClientMetrics(NONCLIENTMETRICS& info);
    UINT GetRebarBandInfoSize();
    HCURSOR LoadHandCursor();
    // The toolkit's own hand cursor resource.
    enum { IDC_QVTP_HAND = 16919 };
    double GetImageScaleFactor() const { return ImageScale; }
    int AutoHideTaskbarEdges();
    BOOL IsGlassOn();

    // ---- drawing ---------------------------------------------------------------------
    BOOL DrawThemedIcon(HTHEME hTheme, CDC* pDC, HICON hIcon, const CRect& rect);
    BOOL PaintParentBackground(CWnd* pWnd, CDC* pDC, LPRECT pRect = NULL);
    BOOL DrawGlowText(HTHEME hTheme, CDC* pDC, int iPartId, int iStateId, LPCTSTR lpszText,
                      LPRECT pRect, DWORD dwFlags, int nGlowSize = 0, COLORREF clrText = (COLORREF)-1);

    // ---- wrappers of bound entry points ------------------------------------------------
    BOOL DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins);
    LRESULT DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL DwmInvalidateIconicBitmaps(HWND hWnd);
    BOOL DwmSetIconicLivePreviewBitmap(HWND hWnd, HBITMAP hbm, POINT* pptClient, DWORD dwFlags);
    BOOL DwmSetIconicThumbnail(HWND hWnd, HBITMAP hbm, DWORD dwFlags);
    BOOL DwmSetWindowAttribute(HWND hWnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute);
    BOOL SetNcRendering(HWND hWnd, BOOL bEnable);
    BOOL ChangeWindowMessageFilter(UINT message, DWORD dwFlag);
    BOOL SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
    BOOL UpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc,
                             POINT* pptSrc, COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags);
    HRESULT GetThemeBitmap(HTHEME hTheme, int iPartId, int iStateId, int iPropId, ULONG dwFlags,
                           HBITMAP* phBitmap);
    void NotifyWinEvent(DWORD event, HWND hWnd, LONG idObject, LONG idChild);

    // ---- taskbar -----------------------------------------------------------------------
    ITaskbarList3* EnsureTaskbarList();
    void DropTaskbarList();
    BOOL TaskbarRegisterTab(HWND hWndTab, HWND hWndMDI);
    BOOL TaskbarUnregisterTab(HWND hWndTab);
    BOOL TaskbarSetTabOrder(HWND hWndTab, HWND hWndInsertBefore);
    BOOL TaskbarSetTabActive(HWND hWndTab, HWND hWndMDI);
    BOOL TaskbarSetTabProperties(HWND hWndTab, STPFLAG flags);
    BOOL TaskbarSetThumbnailClip(HWND hWnd, LPRECT pRect);

    // ---- members -------------------------------------------------------------------------
    BOOL IsChineseLocale;
    HBRUSH SysBrushBtnHilite, SysBrushBtnShadow, SysBrushWindow;
    COLORREF ColorBtnFace, ColorBtnShadow, ColorBtnHilite, ColorBtnText, ColorWindowFrame,
        ColorBtnDkShadow, ColorBtnLight, ColorGrayText, ColorLightGrayText, ColorHilite,
        ColorTextHilite, ColorHotLight, ColorHotLight2, ColorWindow;
    COLORREF ColorBarFace, ColorBarShadow, ColorBarHilite, ColorBarDkShadow, ColorBarLight, ColorBarText;
    COLORREF ColorBarWindow, ColorWindowText, ColorCaptionText, ColorMenuText, ColorActiveCaption,
        ColorInactiveCaption, ColorActiveCaptionGradient, ColorInactiveCaptionGradient,
        ColorInactiveCaptionText, ColorActiveBorder, ColorInactiveBorder;
    CBrush BrushBtnFace, BrushHilite, BrushLight, BrushBtnDkShadow, BrushActiveCaption,
        BrushInactiveCaption, BrushWindow, BrushBarFace;
    CPen PenHilite, PenBarFace, PenBarShadow;
    HCURSOR HandCursor;
    HICON DefaultAppIcon;
    int SmallIconWidth, SmallIconHeight;
    CFont FontRegular, FontLarge, FontTooltip, FontBold, FontDefaultBold, FontUnderline,
        FontDefaultUnderline, FontVertical, FontVerticalCaption, FontSmall, FontMedium, FontSymbol;
    BOOL IsNT4, IsWin9x, IsWin2000Plus, IsWinXPPlus, IsVistaPlus, IsWin7Plus, IsWin8Plus;
    int BitsPerPixel;
    BOOL IsRemoteSession;
    BOOL IsDoubleByteSystem; // SM_DBCSENABLED
    BOOL IsWin98Or2000Plus;
    int DragFrameWidth, DragFrameWidth2;
    // Auto-hide strips: the gap between groups of buttons (also before a bar appended to a
    // row) and the start offset added to the strip's own.
    int AutoHideGroupGap, AutoHideStartOffset;
    int DockManagerMetric;
    int MaxTooltipWidth;
    BOOL IsBlackHighContrast, IsWhiteHighContrast;
    BOOL UseHighColorImages;
    BOOL DialogsUseThemeStyle;
    CRect VirtualScreenRect;
    BOOL IsMenuAnimation, IsMenuFade;
    BOOL IsRightToLeft;
    BOOL IsAccessibilityOn;
    BOOL IsRefreshingMetrics;
    BOOL ShowKeyboardCues, SystemKeyboardCues;
    BOOL RefreshAllTooltips;
    BOOL IsNotLegacyWindows;
    // Set while painting on glass or layered surfaces: the drawing tools then keep
    // every written pixel opaque.
    BOOL IsDrawOnGlass;
    int TextHeight, VertTextHeight, LargeTextHeight, LargeTextWidth, TextMargin, VertTextMargin,
        TextWidth, VertTextWidth;
    double ImageScale;
    BOOL IsImageScalingOn;
    DWORD ComCtlVersion;
    int AutoHideEdges;
    BOOL AutoHideEdgesKnown;
    ITaskbarList3* TaskbarList;
    BOOL IsComInitialized;

    // Bound entry points (NULL when the system lacks them).
    HMODULE hUxTheme, hUser32, hDwmApi;
    HRESULT(WINAPI* pfnDrawThemeParentBackground)(HWND, HDC, const RECT*);
    HRESULT(WINAPI* pfnDrawThemeTextEx)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT, const DTTOPTS*);
    HRESULT(WINAPI* pfnDrawThemeIcon)(HTHEME, HDC, int, int, const RECT*, HIMAGELIST, int);
    HPAINTBUFFER(WINAPI* pfnBeginBufferedPaint)(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC*);
    HRESULT(WINAPI* pfnBufferedPaintSetAlpha)(HPAINTBUFFER, const RECT*, BYTE);
    HRESULT(WINAPI* pfnEndBufferedPaint)(HPAINTBUFFER, BOOL);
    HRESULT(WINAPI* pfnSetWindowTheme)(HWND, LPCWSTR, LPCWSTR);
    HRESULT(WINAPI* pfnGetThemeBitmap)(HTHEME, int, int, int, ULONG, HBITMAP*);
    BOOL(WINAPI* pfnChangeWindowMessageFilter)(UINT, DWORD);
    BOOL(WINAPI* pfnSetLayeredWindowAttributes)(HWND, COLORREF, BYTE, DWORD);
    BOOL(WINAPI* pfnUpdateLayeredWindow)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
    void(WINAPI* pfnNotifyWinEvent)(DWORD, HWND, LONG, LONG);
    HRESULT(WINAPI* pfnDwmExtendFrameIntoClientArea)(HWND, const MARGINS*);
    BOOL(WINAPI* pfnDwmDefWindowProc)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
    HRESULT(WINAPI* pfnDwmIsCompositionEnabled)(BOOL*);
    HRESULT(WINAPI* pfnDwmSetIconicThumbnail)(HWND, HBITMAP, DWORD);
    HRESULT(WINAPI* pfnDwmSetWindowAttribute)(HWND, DWORD, LPCVOID, DWORD);
    HRESULT(WINAPI* pfnDwmSetIconicLivePreviewBitmap)(HWND, HBITMAP, POINT*, DWORD);
    HRESULT(WINAPI* pfnDwmInvalidateIconicBitmaps)(HWND);

private:
    CQVTPGlobalData(const CQVTPGlobalData&) = delete;
    CQVTPGlobalData& operator=(const CQVTPGlobalData&) = delete;

    void ReadVersion();
    void FreeModules();
    // Gives the font the description, keeping its handle when nothing changed.
    void ReplaceFont(CFont& font, const LOGFONT& lf);
    static BOOL SameFont(const LOGFONT& a, const LOGFONT& b);

    // Fonts replaced while windows may still hold them; deleted at exit.
    std::vector<HFONT> m_retiredFonts;
};

extern CQVTPGlobalData qvtpGlobalData;

// Registers (once) and names a window class "%s:%x:%x:%x:%x" for the prefix.
CString EnsureWindowClass(LPCTSTR lpszPrefix);
class CWnd;
// The nearest frame window above the window (NULL when none).
CWnd* QVTPFindOwnerFrame(CWnd* pWnd);
// The toolkit's global clean-up, run by the application at exit.
void QVTPCleanUp();

#endif  // VORNA_TOOLKIT_QVTPGLOBALDATA_H
