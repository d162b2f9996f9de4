// The toolkit's process-wide UI data: colours, brushes, fonts, metrics, version flags
// and run-time bound system entry points.
#include "QVTPGlobalData.h"

#include <afxframe.h>
#include <afxwin.h>

#include "QVTPDockManager.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalUtils.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"
#include "QVTPTrackMouse.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManager2010.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cmath>

// Constructed before the default-priority statics, so the application object finds it.
CQVTPGlobalData qvtpGlobalData __attribute__((init_priority(201)));

namespace {

// Looks up one entry point and stores NULL if the module handle is NULL or the name is not
// exported. The target is overwritten either way, so Bind(NULL, pfn, "") serves as a reset and
// never reads the name. Callers test the pointer before each call through it.
template <class T>
void Bind(HMODULE hModule, T& pfn, const char* pszName)
{
    pfn = hModule != NULL ? reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(hModule, pszName))) : NULL;
}

// Enumeration callback: lParam carries the wanted face name, compared without regard to case.
// Returning 0 ends the enumeration and any other value continues it.
int CALLBACK FontFamilyProc(const LOGFONTW* plf, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    if (_tcsicmp(plf->lfFaceName, (LPCTSTR)lParam) == 0)
        return 0; // found: stop
    return 1;
}

// EnumFontFamiliesExW returns the last value its callback returned, so 0 means that FontFamilyProc
// stopped on a match, and 1 means the list ran out without one.
BOOL FontFamilyExists(LPCTSTR lpszFace)
{
    HDC hdc = ::GetDC(NULL);
    LOGFONT lf = {};
    // DEFAULT_CHARSET lets fonts of every character set be enumerated, so a family is not missed
    // because of its charset.
    lf.lfCharSet = DEFAULT_CHARSET;
    const int result = ::EnumFontFamiliesExW(hdc, &lf, FontFamilyProc, (LPARAM)lpszFace, 0);
    ::ReleaseDC(NULL, hdc);
    return result == 0;
}

// Grows the rectangle behind lParam by one monitor's work area, which excludes the taskbar. The
// caller must pass a CRect that starts empty, because an empty rectangle adds nothing to a union.
// Work areas 0..1920 and 1920..3840 across give 0..3840.
BOOL CALLBACK MonitorProc(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam)
{
    MONITORINFO mi = {sizeof(MONITORINFO)};
    if (::GetMonitorInfo(hMonitor, &mi))
    {
        CRect& rect = *(CRect*)lParam;
        rect.UnionRect(rect, &mi.rcWork);
    }
    // TRUE keeps the enumeration going, even when this monitor's data could not be read.
    return TRUE;
}

// The old GDI object must go first: a CBrush can only take a new handle when it holds none. The
// handle therefore changes on each rebuild, and a raw HBRUSH taken earlier must not be kept across
// one.
void RecreateBrush(CBrush& brush, COLORREF clr)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(clr);
}

// Same replacement as RecreateBrush, for a solid pen one unit wide.
void RecreatePen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

// Set once the record is made: no toolbar exists before (the record is made during the
// static set-up), and the toolbars' own statics may not be made yet.
bool g_bRecordMade = false;

// Edit and combo boxes on the bars take the rebuilt regular font.
void TellToolbarsOfNewFonts()
{
    CObList& toolbars = CQVTPToolBar::GetAllToolbars();
    // GetNext moves pos on before the bar is used. Entries of another class and bars without a
    // live window are skipped, since there is nothing to notify.
    for (POSITION pos = toolbars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, toolbars.GetNext(pos));
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
            pBar->NotifyButtonsFontChanged();
    }
}

} // namespace

// Clears the record, then fills it in order of dependence. The version flags come first because
// colours, user32 binding and metrics all test them, and user32 must be loaded before
// SetAccessibilityEvents can bind from it. g_bRecordMade is set last, so the RebuildFonts call
// made here does not reach for the toolbar list.
CQVTPGlobalData::CQVTPGlobalData()
{
    // Everything starts zero; then the table's order.
    IsChineseLocale = FALSE;
    SysBrushBtnHilite = SysBrushBtnShadow = SysBrushWindow = NULL;
    HandCursor = NULL;
    DefaultAppIcon = NULL;
    SmallIconWidth = SmallIconHeight = 0;
    IsNT4 = IsWin9x = IsWin2000Plus = IsWinXPPlus = IsVistaPlus = IsWin7Plus = IsWin8Plus = FALSE;
    BitsPerPixel = 32;
    IsRemoteSession = IsWin98Or2000Plus = FALSE;
    IsDoubleByteSystem = FALSE;
    IsBlackHighContrast = IsWhiteHighContrast = FALSE;
    IsMenuAnimation = IsMenuFade = FALSE;
    IsAccessibilityOn = IsRefreshingMetrics = FALSE;
    ShowKeyboardCues = SystemKeyboardCues = FALSE;
    IsDrawOnGlass = FALSE;
    TextHeight = VertTextHeight = LargeTextHeight = LargeTextWidth = TextMargin = VertTextMargin = 0;
    TextWidth = VertTextWidth = 0;
    ImageScale = 1.0;
    hUxTheme = hUser32 = hDwmApi = NULL;
    pfnDrawThemeParentBackground = NULL;
    pfnDrawThemeTextEx = NULL;
    pfnDrawThemeIcon = NULL;
    pfnBeginBufferedPaint = NULL;
    pfnBufferedPaintSetAlpha = NULL;
    pfnEndBufferedPaint = NULL;
    pfnSetWindowTheme = NULL;
    pfnGetThemeBitmap = NULL;
    pfnChangeWindowMessageFilter = NULL;
    pfnSetLayeredWindowAttributes = NULL;
    pfnUpdateLayeredWindow = NULL;
    pfnNotifyWinEvent = NULL;
    pfnDwmExtendFrameIntoClientArea = NULL;
    pfnDwmDefWindowProc = NULL;
    pfnDwmIsCompositionEnabled = NULL;
    pfnDwmSetIconicThumbnail = NULL;
    pfnDwmSetWindowAttribute = NULL;
    pfnDwmSetIconicLivePreviewBitmap = NULL;
    pfnDwmInvalidateIconicBitmaps = NULL;

    // Must precede every step below that asks which Windows is running.
    ReadVersion();
    AutoHideEdges = 0;
    AutoHideEdgesKnown = FALSE;
    IsImageScalingOn = TRUE;

    ReloadSysColors();
    BindUxThemeFunctions();
    BindUser32Functions();
    BindDwmFunctions();

    // Must be settled before RebuildFonts, which keeps the system's own menu face for these five
    // Chinese language ids instead of picking a Latin one.
    if (IsVistaPlus)
    {
        const LANGID lang = ::GetSystemDefaultLangID();
        IsChineseLocale = lang == 0x404 || lang == 0x804 || lang == 0xC04 || lang == 0x1004 || lang == 0x1404;
    }
    RebuildFonts();
    RefreshMetrics();

    IsRightToLeft = FALSE;
    DragFrameWidth = 4;
    DragFrameWidth2 = 3;
    AutoHideGroupGap = 14;
    AutoHideStartOffset = 4;
    DockManagerMetric = 50;
    MaxTooltipWidth = -1;
    UseHighColorImages = TRUE;
    DialogsUseThemeStyle = FALSE;
    IsBlackHighContrast = IsWhiteHighContrast = FALSE;

    SetAccessibilityEvents(TRUE);

    // -1 marks the version as not yet read; GetComCtlVersion replaces it on its next call and
    // answers from the field after that.
    ComCtlVersion = (DWORD)-1;
    TaskbarList = NULL;
    IsComInitialized = FALSE;
    RefreshAllTooltips = TRUE;
    IsNotLegacyWindows = !IsWin9x && !IsNT4;
    g_bRecordMade = true;
}

// CleanUp may already have run through QVTPCleanUp and copes with a second pass. The handles
// retired by ReplaceFont are deleted only here, when no window should still be drawing with them.
CQVTPGlobalData::~CQVTPGlobalData()
{
    CleanUp();
    for (HFONT hFont : m_retiredFonts)
        ::DeleteObject(hFont);
}

// Derives all version flags from one query. Versions compare by major number first, then minor:
// 5.0 is IsWin2000Plus but not IsWinXPPlus, 6.0 sets IsVistaPlus but not IsWin7Plus, and 6.2 sets
// IsWin8Plus as well.
void CQVTPGlobalData::ReadVersion()
{
    // The version the program was built to see (the manifest-less answer is enough here).
    OSVERSIONINFOW vi = {sizeof(OSVERSIONINFOW)};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExW(&vi);
#pragma GCC diagnostic pop
    const bool nt = vi.dwPlatformId == VER_PLATFORM_WIN32_NT;
    IsNT4 = nt && vi.dwMajorVersion < 5;
    IsWin9x = vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    IsWin2000Plus = nt && vi.dwMajorVersion >= 5;
    // The minor number counts only when the major number is equal; testing it alone would turn 6.0
    // away.
    IsWinXPPlus = vi.dwMajorVersion > 5 || (vi.dwMajorVersion == 5 && vi.dwMinorVersion >= 1);
    IsVistaPlus = vi.dwMajorVersion >= 6;
    IsWin7Plus = vi.dwMajorVersion > 6 || (vi.dwMajorVersion == 6 && vi.dwMinorVersion >= 1);
    IsWin8Plus = vi.dwMajorVersion > 6 || (vi.dwMajorVersion == 6 && vi.dwMinorVersion >= 2);
    // Needs IsNT4 from above. Version 4.10 passes because its minor number is above 0, 4.0 fails,
    // and NT 4 is excluded whatever its minor number.
    IsWin98Or2000Plus = (vi.dwMajorVersion > 4 || (vi.dwMajorVersion == 4 && vi.dwMinorVersion > 0)) && !IsNT4;
    // The remote session metric is asked for only from Windows 2000 on; older systems count as
    // local.
    IsRemoteSession = IsWin2000Plus ? ::GetSystemMetrics(SM_REMOTESESSION) != 0 : FALSE;
    IsDoubleByteSystem = ::GetSystemMetrics(SM_DBCSENABLED) != 0;
}

// Reads the system colours again and rebuilds what is derived from them. The high contrast flags
// and the colour depth come first because the derived colours below depend on them, and
// RebuildBrushes comes after the last colour because it paints from these fields.
void CQVTPGlobalData::ReloadSysColors()
{
    // Black high contrast is recognised by its colours alone: a pure black face with a pure white
    // light edge. The white variant below needs a white face and a black dark shadow.
    IsBlackHighContrast = ::GetSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) &&
                          ::GetSysColor(COLOR_3DFACE) == RGB(0, 0, 0);
    IsWhiteHighContrast = ::GetSysColor(COLOR_3DDKSHADOW) == RGB(0, 0, 0) &&
                          ::GetSysColor(COLOR_3DFACE) == RGB(255, 255, 255);

    HDC hdc = ::GetDC(NULL);
    // The depth of the screen decides between plain and blended colours here and between the two
    // kinds of BrushLight in RebuildBrushes.
    BitsPerPixel = ::GetDeviceCaps(hdc, BITSPIXEL);
    ::ReleaseDC(NULL, hdc);

    ColorBtnFace = ::GetSysColor(COLOR_BTNFACE);
    ColorBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    ColorBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    ColorBtnText = ::GetSysColor(COLOR_BTNTEXT);
    ColorWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    ColorBtnDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    ColorBtnLight = ::GetSysColor(COLOR_3DLIGHT);
    ColorGrayText = ::GetSysColor(COLOR_GRAYTEXT);
    ColorHilite = ::GetSysColor(COLOR_HIGHLIGHT);
    ColorTextHilite = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    ColorWindow = ::GetSysColor(COLOR_WINDOW);
    ColorBarWindow = ::GetSysColor(COLOR_WINDOW);
    ColorWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    ColorCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
    ColorMenuText = ::GetSysColor(COLOR_MENUTEXT);
    ColorActiveCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    ColorInactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    ColorInactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    ColorActiveBorder = ::GetSysColor(COLOR_ACTIVEBORDER);
    ColorInactiveBorder = ::GetSysColor(COLOR_INACTIVEBORDER);
    const bool oldSystem = IsNT4 || IsWin9x;
    // NT 4 and Windows 9x take the plain caption colour at both ends, so a gradient drawn from the
    // pair comes out flat there.
    ColorActiveCaptionGradient = oldSystem ? ColorActiveCaption : ::GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    ColorInactiveCaptionGradient = oldSystem ? ColorInactiveCaption : ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    // A blended shade is of little use on a palette display of 256 colours or fewer, so the
    // system's gray text colour stands in for it.
    ColorLightGrayText = BitsPerPixel <= 8 ? ColorGrayText : CQVTPDrawManager::LightenColor(ColorWindowText, 0.45);
    // In black high contrast both link colours follow the window text, as a fixed blue would be
    // hard to read on black.
    if (IsBlackHighContrast)
        ColorHotLight = ColorHotLight2 = ColorWindowText;
    else if (IsWin2000Plus)
    {
        ColorHotLight = ::GetSysColor(COLOR_HOTLIGHT);
        ColorHotLight2 = RGB(0, 0, 255);
    }
    else
    {
        ColorHotLight = RGB(0, 0, 255);
        ColorHotLight2 = RGB(255, 0, 255);
    }
    // The bar colours start as copies of the button colours. They are separate fields, so changing
    // one of them leaves its button colour alone, but this method overwrites such a change.
    ColorBarFace = ColorBtnFace;
    ColorBarShadow = ColorBtnShadow;
    ColorBarHilite = ColorBtnHilite;
    ColorBarDkShadow = ColorBtnDkShadow;
    ColorBarLight = ColorBtnLight;
    ColorBarText = ColorBtnText;

    RebuildBrushes();
    CQVTPMenuGlyphs::CleanUp();
    // The smart-docking markers keep the colours they were made with: made again on next use.
    CQVTPDockManager::RebuildMarkersOnNextUse = TRUE;
}

// Rebuilds the brushes and pens from the colour fields, so those must be up to date first. The
// three SysBrush handles belong to the system and must not be deleted; the other objects are owned
// here and replaced.
void CQVTPGlobalData::RebuildBrushes()
{
    SysBrushBtnHilite = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    SysBrushBtnShadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    SysBrushWindow = ::GetSysColorBrush(COLOR_WINDOW);

    RecreateBrush(BrushBtnFace, ColorBtnFace);
    RecreateBrush(BrushHilite, ColorHilite);
    RecreateBrush(BrushBtnDkShadow, ColorBtnDkShadow);
    RecreateBrush(BrushActiveCaption, ColorActiveCaption);
    RecreateBrush(BrushInactiveCaption, ColorInactiveCaption);
    RecreateBrush(BrushWindow, ColorBarWindow);
    RecreateBrush(BrushBarFace, ColorBarFace);
    RecreatePen(PenHilite, ColorHilite);
    RecreatePen(PenBarFace, ColorBarFace);
    RecreatePen(PenBarShadow, ColorBarShadow);

    // Freed before the branch, since both ways of making the new brush need an empty CBrush.
    BrushLight.DeleteObject();
    if (BitsPerPixel <= 8)
    {
        // Checkerboard of button face and highlight.
        static const WORD kPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        // One bit per pixel and one WORD per row. 0xAA is 10101010 and 0x55 is 01010101, so
        // neighbouring rows are shifted by one pixel and form a checkerboard.
        HBITMAP hbmMono = ::CreateBitmap(8, 8, 1, 1, kPattern);
        HDC hdcScreen = ::GetDC(NULL);
        HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
        // Made from the screen DC, not from hdcMem: a fresh memory DC holds a monochrome bitmap,
        // and a bitmap compatible with it would have no colour. When the mono bitmap is copied in,
        // 0 bits take the text colour and 1 bits the background colour.
        HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 8, 8);
        ::ReleaseDC(NULL, hdcScreen);
        HDC hdcMono = ::CreateCompatibleDC(NULL);
        HGDIOBJ oldMono = ::SelectObject(hdcMono, hbmMono);
        HGDIOBJ old = ::SelectObject(hdcMem, hbm);
        ::SetTextColor(hdcMem, ColorBtnFace);
        ::SetBkColor(hdcMem, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::BitBlt(hdcMem, 0, 0, 8, 8, hdcMono, 0, 0, SRCCOPY);
        ::SelectObject(hdcMem, old);
        ::SelectObject(hdcMono, oldMono);
        ::DeleteDC(hdcMem);
        ::DeleteDC(hdcMono);
        ::DeleteObject(hbmMono);
        // A pattern brush keeps its own copy of the pixels, so the bitmap can be deleted right
        // after.
        BrushLight.Attach(::CreatePatternBrush(hbm));
        ::DeleteObject(hbm);
    }
    else
    {
        // Midpoint of one colour channel: face 192 and highlight 255 give 192 + 63 / 2 = 223. It
        // also works when the highlight is darker than the face, as the difference is signed.
        auto half = [](int face, int hilite) { return face + (hilite - face) / 2; };
        BrushLight.CreateSolidBrush(RGB(half(GetRValue(ColorBtnFace), GetRValue(ColorBtnHilite)),
                                        half(GetGValue(ColorBtnFace), GetGValue(ColorBtnHilite)),
                                        half(GetBValue(ColorBtnFace), GetBValue(ColorBtnHilite))));
    }
}

// Fills heights with the regular, small, large and medium sizes, in that order. The sign is
// carried over because a negative LOGFONT height means character height and a positive one cell
// height. A menu height of -15 gives m = 14 and so -14, -10, -24 and -17.
void CQVTPGlobalData::DerivedFontHeights(int nMenuHeight, int heights[4])
{
    const int sign = nMenuHeight < 0 ? -1 : 1;
    const int absHeight = abs(nMenuHeight);
    // Sizes of 12 and below share a floor of 11, so -12 gives -11, -8, -19 and -13. A height of 0
    // counts as positive and yields 11.
    const int m = absHeight > 12 ? absHeight - 1 : 11;
    heights[0] = sign * m;
    heights[1] = sign * (int)((m + 1.0) * 2 / 3);
    heights[2] = sign * (int)((m + 2.0) * 3 * 0.5);
    heights[3] = sign * (m * 5 / 4);
}

// 96 dpi is scale 1. Scales just above 1 snap back to it, so images are not resampled for a barely
// visible gain: 100 dpi is about 1.04 and gives 1.0, while 120 dpi stays 1.25.
double CQVTPGlobalData::ImageScaleForDpi(int nDpi)
{
    const double scale = nDpi / 96.0;
    return (scale > 1.0 && scale < 1.1) ? 1.0 : scale;
}

// Windows keep the handle they were given (WM_SETFONT), so a font in use is never deleted
// while the program runs: an unchanged description keeps its handle, a changed one gets a
// new handle and the old one stays alive until the global data goes at exit.
void CQVTPGlobalData::ReplaceFont(CFont& font, const LOGFONT& lf)
{
    LOGFONT lfNow;
    if (font.GetSafeHandle() != NULL && font.GetLogFont(&lfNow) == sizeof(LOGFONT) && SameFont(lfNow, lf))
        return;
    // Detach leaves the CFont empty for the new handle without deleting the old one, which waits
    // in m_retiredFonts for the destructor.
    if (font.GetSafeHandle() != NULL)
        m_retiredFonts.push_back((HFONT)font.Detach());
    font.CreateFontIndirect(&lf);
}

// Compares field by field, not as raw memory: the characters behind the terminator of lfFaceName
// can differ between two equal descriptions, and a false difference would retire a good handle.
BOOL CQVTPGlobalData::SameFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           _tcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// Builds all fonts from the system's menu font and the default GUI font, then measures them. One
// LOGFONT is passed along and altered between ReplaceFont calls, so each change stays in force
// until it is undone; moving a block also moves what it inherits.
void CQVTPGlobalData::RebuildFonts()
{
    HDC hdc = ::GetDC(NULL);
    ImageScale = ImageScaleForDpi(::GetDeviceCaps(hdc, LOGPIXELSX));

    NONCLIENTMETRICS ncm;
    ReadNonClientMetrics(ncm);
    LOGFONT lf = ncm.lfMenuFont;
    // The untouched menu height is kept for the vertical fonts; the horizontal ones use the
    // derived heights.
    const LONG menuHeight = lf.lfHeight;
    int heights[4];
    DerivedFontHeights(menuHeight, heights);
    lf.lfHeight = heights[0];
    // Saved before the next line overwrites it with the screen DC's charset, because the choice of
    // face below depends on the menu font's own charset.
    const BYTE menuCharSet = lf.lfCharSet;
    lf.lfCharSet = (BYTE)::GetTextCharsetInfo(hdc, NULL, 0);
    ::ReleaseDC(NULL, hdc);

    // Charsets 0 to 2 are ANSI, default and symbol. A menu font with any other charset keeps its
    // own face, since replacing it could lose the glyphs of that script.
    if (!IsChineseLocale && menuCharSet <= 2)
    {
        if (FontFamilyExists(QVTP_FONT_SEGOE_UI))
        {
            _tcscpy(lf.lfFaceName, QVTP_FONT_SEGOE_UI);
            lf.lfQuality = 5; // ClearType
        }
        else if (FontFamilyExists(QVTP_FONT_TAHOMA))
            _tcscpy(lf.lfFaceName, QVTP_FONT_TAHOMA);
        else
            _tcscpy(lf.lfFaceName, QVTP_FONT_MS_SANS_SERIF);
    }
    ReplaceFont(FontRegular, lf);

    lf.lfHeight = heights[1];
    ReplaceFont(FontSmall, lf);
    lf.lfHeight = heights[2];
    ReplaceFont(FontLarge, lf);
    lf.lfHeight = heights[3];
    ReplaceFont(FontMedium, lf);
    // Back to the regular size for the tooltip, underlined and bold fonts that follow.
    lf.lfHeight = heights[0];

    ReadNonClientMetrics(ncm);
    // The tooltip font takes weight and slant from the status bar font, but face and size from the
    // regular font.
    lf.lfWeight = ncm.lfStatusFont.lfWeight;
    lf.lfItalic = ncm.lfStatusFont.lfItalic;
    ReplaceFont(FontTooltip, lf);

    // Undoes the status font's weight and slant before the underlined and bold fonts are made.
    lf.lfWeight = ncm.lfMenuFont.lfWeight;
    lf.lfItalic = ncm.lfMenuFont.lfItalic;
    lf.lfUnderline = TRUE;
    ReplaceFont(FontUnderline, lf);
    lf.lfUnderline = FALSE;
    lf.lfWeight = FW_BOLD;
    ReplaceFont(FontBold, lf);

    LOGFONT lfSymbol = {};
    lfSymbol.lfCharSet = SYMBOL_CHARSET;
    lfSymbol.lfWeight = 0;
    // The symbol glyphs are sized by the menu check mark, one pixel smaller, and not by the text
    // height.
    lfSymbol.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK) - 1;
    _tcscpy(lfSymbol.lfFaceName, QVTP_FONT_MARLETT);
    ReplaceFont(FontSymbol, lfSymbol);

    LOGFONT lfGui = {};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lfGui), &lfGui);
    LOGFONT lfVert = lfGui;
    lfVert.lfHeight = menuHeight;
    lfVert.lfWeight = ncm.lfMenuFont.lfWeight;
    lfVert.lfItalic = ncm.lfMenuFont.lfItalic;
    _tcscpy(lfVert.lfFaceName, QVTP_FONT_ARIAL);
    lfVert.lfOrientation = 900;
    // Escapement is in tenths of a degree, counter-clockwise: 2700 makes text run from top to
    // bottom, and the 900 used for the caption font makes it run from bottom to top.
    lfVert.lfEscapement = 2700;
    ReplaceFont(FontVertical, lfVert);
    lfVert.lfEscapement = 900;
    ReplaceFont(FontVerticalCaption, lfVert);

    // Starts again from the default GUI font, so nothing set for the vertical fonts carries over.
    LOGFONT lfDefault = lfGui;
    lfDefault.lfUnderline = TRUE;
    ReplaceFont(FontDefaultUnderline, lfDefault);
    lfDefault.lfUnderline = FALSE;
    lfDefault.lfWeight = FW_BOLD;
    ReplaceFont(FontDefaultBold, lfDefault);

    // Measuring must wait until the fonts exist, and the toolbars are told last so that they find
    // both the new fonts and the new text sizes.
    MeasureTextMetrics();
    if (g_bRecordMade)
        TellToolbarsOfNewFonts();
}

// Derives the text cell sizes from the fonts, so it has to run after each rebuild. A regular font
// 13 high gets a margin of 2 and a TextHeight of 15; one 16 high gets 5 and 21.
void CQVTPGlobalData::MeasureTextMetrics()
{
    HDC hdc = ::GetDC(NULL);
    TEXTMETRIC tm;
    // Leaves its result in tm, which the next call overwrites, so each result is used before the
    // next font is measured. The old font is put back so that the DC is released with none of ours
    // selected.
    auto measure = [&](CFont& font) {
        HGDIOBJ old = ::SelectObject(hdc, (HFONT)font.GetSafeHandle());
        ::GetTextMetrics(hdc, &tm);
        ::SelectObject(hdc, old);
    };
    measure(FontRegular);
    TextMargin = tm.tmHeight < 15 ? 2 : 5;
    TextHeight = tm.tmHeight + TextMargin;
    TextWidth = tm.tmMaxCharWidth + TextMargin;
    measure(FontVertical);
    VertTextMargin = tm.tmHeight < 15 ? 2 : 5;
    VertTextHeight = tm.tmHeight + VertTextMargin;
    VertTextWidth = tm.tmMaxCharWidth + VertTextMargin;
    measure(FontLarge);
    // Uses the margin of the regular font, which must therefore have been measured already.
    LargeTextHeight = TextMargin + tm.tmHeight;
    LargeTextWidth = TextMargin + tm.tmMaxCharWidth;
    ::ReleaseDC(NULL, hdc);
}

// Reads the sizes and settings that can change while the program runs. IsRefreshingMetrics is TRUE
// only while this method is at work, and clearing AutoHideEdgesKnown marks the stored taskbar
// edges as out of date.
void CQVTPGlobalData::RefreshMetrics()
{
    IsRefreshingMetrics = TRUE;
    AutoHideEdgesKnown = FALSE;
    SmallIconWidth = ::GetSystemMetrics(SM_CXSMICON);
    SmallIconHeight = ::GetSystemMetrics(SM_CYSMICON);

    // MonitorProc only ever enlarges the rectangle, so without this a monitor that was removed
    // would still count. If the enumeration fails, the primary monitor's work area is used
    // instead.
    VirtualScreenRect.SetRectEmpty();
    if (!::EnumDisplayMonitors(NULL, NULL, MonitorProc, (LPARAM)&VirtualScreenRect))
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &VirtualScreenRect, 0);

    DefaultAppIcon = ::LoadIcon(NULL, IDI_APPLICATION);

    IsMenuAnimation = IsMenuFade = FALSE;
    // Menu effects stay off in a remote session, where each animation step would have to cross the
    // network.
    if (!IsRemoteSession && IsWin2000Plus)
    {
        ::SystemParametersInfo(SPI_GETMENUANIMATION, 0, &IsMenuAnimation, 0);
        // Fading is a kind of menu animation, so it is asked for only when animation is on at all.
        if (IsMenuAnimation)
            ::SystemParametersInfo(SPI_GETMENUFADE, 0, &IsMenuFade, 0);
    }
    // TRUE is the answer for Windows 9x, where the setting is not queried: the underlined access
    // keys are then shown.
    SystemKeyboardCues = TRUE;
    if (!IsWin9x)
        ::SystemParametersInfo(SPI_GETKEYBOARDCUES, 0, &SystemKeyboardCues, 0);
    ShowKeyboardCues = SystemKeyboardCues;
    IsRefreshingMetrics = FALSE;
}

// The entry point is looked up at run time because older systems lack it; FALSE is then returned
// and nothing is read again. After the call Windows reports real instead of scaled sizes, so
// colours, fonts and metrics are all taken anew, whatever the call returned.
BOOL CQVTPGlobalData::MakeDpiAware()
{
    BOOL(WINAPI * pfnSetProcessDPIAware)() = NULL;
    Bind(hUser32, pfnSetProcessDPIAware, "SetProcessDPIAware");
    if (pfnSetProcessDPIAware == NULL)
        return FALSE;
    const BOOL bResult = pfnSetProcessDPIAware();
    ReloadSysColors();
    RebuildFonts();
    RefreshMetrics();
    return bResult;
}

// Drops the loaded modules and binds them again. The Bind methods load a module only when its
// handle is NULL, so FreeModules has to come first.
BOOL CQVTPGlobalData::RebindAfterResume()
{
    DefaultAppIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    FreeModules();
    BindUxThemeFunctions();
    BindUser32Functions();
    BindDwmFunctions();
    // BindUser32Functions does not bind NotifyWinEvent, and FreeModules has just cleared it, so it
    // is restored here if events were on.
    if (IsAccessibilityOn)
        Bind(hUser32, pfnNotifyWinEvent, "NotifyWinEvent");
    if (CQVTPToolBarImages::IsAlphaBlendBound())
        CQVTPToolBarImages::ReloadImageFunctions();
    // The styled themes find their style documents again.
    const int nStyle2007 = CQVTPVisualManager2007::GetStyle();
    // Both styles are read before CleanStyle and handed back to SetStyle after it.
    const int nStyle2010 = CQVTPVisualManager2010::GetStyle();
    CQVTPVisualManager2007::CleanStyle();
    CQVTPVisualManager2007::SetStyle(nStyle2007);
    CQVTPVisualManager2010::SetStyle(nStyle2010);
    return TRUE;
}

// Releases the three modules and clears the pointers into them. The handles become NULL too, which
// lets a second call do nothing and lets the Bind methods load the modules again.
void CQVTPGlobalData::FreeModules()
{
    for (HMODULE* ph : {&hUxTheme, &hUser32, &hDwmApi})
    {
        if (*ph != NULL)
            ::FreeLibrary(*ph);
        *ph = NULL;
    }
    // Nothing may call into a module that is gone: the wrappers then answer "not available".
    Bind(NULL, pfnDrawThemeParentBackground, "");
    Bind(NULL, pfnDrawThemeTextEx, "");
    Bind(NULL, pfnDrawThemeIcon, "");
    Bind(NULL, pfnBeginBufferedPaint, "");
    Bind(NULL, pfnBufferedPaintSetAlpha, "");
    Bind(NULL, pfnEndBufferedPaint, "");
    Bind(NULL, pfnSetWindowTheme, "");
    Bind(NULL, pfnGetThemeBitmap, "");
    Bind(NULL, pfnChangeWindowMessageFilter, "");
    Bind(NULL, pfnSetLayeredWindowAttributes, "");
    Bind(NULL, pfnUpdateLayeredWindow, "");
    Bind(NULL, pfnNotifyWinEvent, "");
    Bind(NULL, pfnDwmExtendFrameIntoClientArea, "");
    Bind(NULL, pfnDwmDefWindowProc, "");
    Bind(NULL, pfnDwmIsCompositionEnabled, "");
    Bind(NULL, pfnDwmSetIconicThumbnail, "");
    Bind(NULL, pfnDwmSetWindowAttribute, "");
    Bind(NULL, pfnDwmSetIconicLivePreviewBitmap, "");
    Bind(NULL, pfnDwmInvalidateIconicBitmaps, "");
}

// If the library is missing, all of its pointers become NULL; if it is present but older, only the
// functions it lacks do. Each one is therefore tested separately where it is used.
void CQVTPGlobalData::BindUxThemeFunctions()
{
    if (hUxTheme == NULL)
        hUxTheme = ::LoadLibraryW(L"UxTheme.dll");
    Bind(hUxTheme, pfnDrawThemeParentBackground, "DrawThemeParentBackground");
    Bind(hUxTheme, pfnDrawThemeTextEx, "DrawThemeTextEx");
    Bind(hUxTheme, pfnDrawThemeIcon, "DrawThemeIcon");
    Bind(hUxTheme, pfnBeginBufferedPaint, "BeginBufferedPaint");
    Bind(hUxTheme, pfnBufferedPaintSetAlpha, "BufferedPaintSetAlpha");
    Bind(hUxTheme, pfnEndBufferedPaint, "EndBufferedPaint");
    Bind(hUxTheme, pfnSetWindowTheme, "SetWindowTheme");
    Bind(hUxTheme, pfnGetThemeBitmap, "GetThemeBitmap");
}

void CQVTPGlobalData::BindUser32Functions()
{
    if (hUser32 == NULL)
        hUser32 = ::LoadLibraryW(L"USER32.DLL");
    Bind(hUser32, pfnChangeWindowMessageFilter, "ChangeWindowMessageFilter");
    // The layered window functions are looked up only on Windows 98, Windows 2000 and later;
    // elsewhere the pointers keep their NULL and the wrappers return FALSE.
    if (IsWin98Or2000Plus)
    {
        Bind(hUser32, pfnSetLayeredWindowAttributes, "SetLayeredWindowAttributes");
        Bind(hUser32, pfnUpdateLayeredWindow, "UpdateLayeredWindow");
    }
}

// Before Windows Vista there is no dwmapi.dll. The pointers are then NULL, IsGlassOn answers FALSE
// and drawing takes the classic path.
void CQVTPGlobalData::BindDwmFunctions()
{
    if (hDwmApi == NULL)
        hDwmApi = ::LoadLibraryW(L"dwmapi.dll");
    Bind(hDwmApi, pfnDwmExtendFrameIntoClientArea, "DwmExtendFrameIntoClientArea");
    Bind(hDwmApi, pfnDwmDefWindowProc, "DwmDefWindowProc");
    Bind(hDwmApi, pfnDwmIsCompositionEnabled, "DwmIsCompositionEnabled");
    Bind(hDwmApi, pfnDwmSetIconicThumbnail, "DwmSetIconicThumbnail");
    Bind(hDwmApi, pfnDwmSetWindowAttribute, "DwmSetWindowAttribute");
    Bind(hDwmApi, pfnDwmSetIconicLivePreviewBitmap, "DwmSetIconicLivePreviewBitmap");
    Bind(hDwmApi, pfnDwmInvalidateIconicBitmaps, "DwmInvalidateIconicBitmaps");
}

// Turning events on succeeds only if NotifyWinEvent can be bound; otherwise the flag keeps its
// former value. Turning them off clears the flag but leaves the pointer bound. Nothing happens
// before Windows 2000.
void CQVTPGlobalData::SetAccessibilityEvents(BOOL bEnable)
{
    if (!IsWin2000Plus)
        return;
    if (bEnable)
    {
        Bind(hUser32, pfnNotifyWinEvent, "NotifyWinEvent");
        if (pfnNotifyWinEvent == NULL)
            return;
    }
    IsAccessibilityOn = bEnable;
}

// Optional hook for CleanUp, which calls it after the taskbar list is released and before COM is
// closed. NULL means there is nothing to call. CleanUp can run twice, so a hook that stays set
// must bear a second call.
void (*CQVTPGlobalData::s_pfnUnloadGraphicsFactories)() = NULL;

// Runs from QVTPCleanUp and again from the destructor, so each resource is left in a state that
// the next pass skips. The fonts named here are deleted at once, so no window may still be using
// them.
void CQVTPGlobalData::CleanUp()
{
    BrushLight.DeleteObject();
    for (CFont* f : {&FontRegular, &FontBold, &FontUnderline, &FontVertical, &FontVerticalCaption, &FontTooltip})
        f->DeleteObject();
    FreeModules();
    pfnSetLayeredWindowAttributes = NULL;
    pfnUpdateLayeredWindow = NULL;
    pfnNotifyWinEvent = NULL;
    // The taskbar list is a COM object and must be released before CoUninitialize below.
    DropTaskbarList();
    if (s_pfnUnloadGraphicsFactories != NULL)
        s_pfnUnloadGraphicsFactories();
    // Only a CoInitialize made by EnsureTaskbarList is balanced here; COM started by the
    // application is left to it.
    if (IsComInitialized)
    {
        ::CoUninitialize();
        IsComInitialized = FALSE;
    }
}

// ---- queries ----------------------------------------------------------------------------------

COLORREF CQVTPGlobalData::CachedSysColor(int nIndex) const
{
    // COLOR_WINDOW answers with ColorBarWindow, not ColorWindow, so a changed bar colour shows
    // through here. Indices without a case, COLOR_HOTLIGHT among them, go straight to the system.
    switch (nIndex)
    {
    case COLOR_ACTIVECAPTION: return ColorActiveCaption;
    case COLOR_INACTIVECAPTION: return ColorInactiveCaption;
    case COLOR_WINDOW: return ColorBarWindow;
    case COLOR_WINDOWFRAME: return ColorWindowFrame;
    case COLOR_MENUTEXT: return ColorMenuText;
    case COLOR_WINDOWTEXT: return ColorWindowText;
    case COLOR_CAPTIONTEXT: return ColorCaptionText;
    case COLOR_ACTIVEBORDER: return ColorActiveBorder;
    case COLOR_INACTIVEBORDER: return ColorInactiveBorder;
    case COLOR_HIGHLIGHT: return ColorHilite;
    case COLOR_HIGHLIGHTTEXT: return ColorTextHilite;
    case COLOR_BTNFACE: return ColorBtnFace;
    case COLOR_BTNSHADOW: return ColorBtnShadow;
    case COLOR_GRAYTEXT: return ColorGrayText;
    case COLOR_BTNTEXT: return ColorBtnText;
    case COLOR_INACTIVECAPTIONTEXT: return ColorInactiveCaptionText;
    case COLOR_BTNHIGHLIGHT: return ColorBtnHilite;
    case COLOR_3DDKSHADOW: return ColorBtnDkShadow;
    case COLOR_3DLIGHT: return ColorBtnLight;
    default: return ::GetSysColor(nIndex);
    }
}

DWORD CQVTPGlobalData::GetComCtlVersion()
{
    if (ComCtlVersion != (DWORD)-1)
        return ComCtlVersion;
    // Version 4.0 is assumed when DllGetVersion is missing or fails, as early versions of the
    // library do not export it.
    ComCtlVersion = 0x40000;
    HMODULE hComCtl = ::GetModuleHandleW(L"COMCTL32.DLL");
    if (hComCtl == NULL)
        hComCtl = ::LoadLibraryW(L"COMCTL32.DLL");
    HRESULT(CALLBACK * pfnDllGetVersion)(DLLVERSIONINFO*) = NULL;
    Bind(hComCtl, pfnDllGetVersion, "DllGetVersion");
    if (pfnDllGetVersion != NULL)
    {
        DLLVERSIONINFO dvi = {sizeof(DLLVERSIONINFO)};
        if (SUCCEEDED(pfnDllGetVersion(&dvi)))
            ComCtlVersion = (dvi.dwMajorVersion << 16) | dvi.dwMinorVersion;
    }
    return ComCtlVersion;
}

// The system checks cbSize and refuses a size it does not know, so the size follows the library
// version. If the query fails, the fonts in info stay zeroed; a menu height of 0 then still gives
// a usable height of 11 in DerivedFontHeights.
BOOL CQVTPGlobalData::ReadNonClientMetrics(NONCLIENTMETRICS& info)
{
    memset(&info, 0, sizeof(info));
    // The structure grew by iPaddedBorderWidth with common controls 6.1.
    info.cbSize = GetComCtlVersion() < 0x60001 ? 500 : 504;
    // Never announce more bytes than the structure compiled into this program has, or the system
    // would write past its end.
    if (info.cbSize > sizeof(info))
        info.cbSize = sizeof(info);
    return ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, info.cbSize, &info, 0);
}

// Gives the value for cbSize in a REBARBANDINFO. An older common controls library rejects the
// longer structure, so the size must match the version in use, not the one compiled against.
UINT CQVTPGlobalData::GetRebarBandInfoSize()
{
    // 80 and 100 bytes in a 32-bit program: the platform's sizes of the two versions.
    return GetComCtlVersion() < 0x60001 ? REBARBANDINFOW_V6_SIZE : sizeof(REBARBANDINFOW);
}

// Loads the cursor on first use and keeps it. Both sources give shared cursors, which are not
// destroyed.
HCURSOR CQVTPGlobalData::LoadHandCursor()
{
    if (HandCursor != NULL)
        return HandCursor;
    // Systems before Windows 2000 have no hand cursor of their own.
    if (IsNT4 || IsWin9x)
    {
        CQVTPLocalResource scope;
        HandCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_QVTP_HAND));
    }
    // Reached on newer systems, and on old ones when the toolkit's own cursor could not be loaded.
    if (HandCursor == NULL)
        HandCursor = ::LoadCursor(NULL, IDC_HAND);
    return HandCursor;
}

// Asks for each screen edge whether an auto-hide bar sits there and returns the edges as bits:
// left 1, right 2, top 4, bottom 8. Bars at the bottom and the left give 9. The result is also
// stored in AutoHideEdges.
int CQVTPGlobalData::AutoHideTaskbarEdges()
{
    AutoHideEdges = 0;
    if (IsWin9x || IsNT4)
        return 0;
    static const struct { UINT edge; int bit; } kEdges[] = {
        {ABE_BOTTOM, 8}, {ABE_TOP, 4}, {ABE_LEFT, 1}, {ABE_RIGHT, 2}};
    for (const auto& e : kEdges)
    {
        APPBARDATA abd = {sizeof(APPBARDATA)};
        abd.uEdge = e.edge;
        if (::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd) != 0)
            AutoHideEdges |= e.bit;
    }
    return AutoHideEdges;
}

// Asks the system on each call, because composition can be switched while the program runs. A
// missing function or a failed call counts as off.
BOOL CQVTPGlobalData::IsGlassOn()
{
    BOOL bOn = FALSE;
    return pfnDwmIsCompositionEnabled != NULL && SUCCEEDED(pfnDwmIsCompositionEnabled(&bOn)) && bOn;
}

// ---- drawing ------------------------------------------------------------------------------------

BOOL CQVTPGlobalData::DrawThemedIcon(HTHEME hTheme, CDC* pDC, HICON hIcon, const CRect& rect)
{
    const HDC hdc = AfxHdcOf(pDC);
    if (hdc == NULL)
        return FALSE;
    // The themed path is needed only on glass, where plain GDI drawing does not set the alpha
    // channel properly. TRUE is returned only if the themed call succeeded; the classic path draws
    // the icon and returns FALSE.
    if (hTheme != NULL && pfnDrawThemeIcon != NULL && IsGlassOn())
    {
        // DrawThemeIcon takes its icon from an image list, so a temporary one with a single image
        // of the rectangle's size is made. If it cannot be made, the classic path below draws
        // instead.
        HIMAGELIST hList = ImageList_Create(rect.Width(), rect.Height(), ILC_COLOR32 | ILC_MASK, 1, 0);
        if (hList != NULL)
        {
            ImageList_AddIcon(hList, hIcon);
            const HRESULT hr = pfnDrawThemeIcon(hTheme, hdc, 0, 0, &rect, hList, 0);
            ImageList_Destroy(hList);
            return SUCCEEDED(hr);
        }
    }
    ::DrawStateW(hdc, NULL, NULL, (LPARAM)hIcon, 0, rect.left, rect.top, rect.Width(), rect.Height(), DST_ICON);
    return FALSE;
}

// Lets the parent's background show through a child window. The theme function is tried first; if
// it is absent or fails, the parent is asked to erase itself into the child's DC.
BOOL CQVTPGlobalData::PaintParentBackground(CWnd* pWnd, CDC* pDC, LPRECT pRect)
{
    const HWND hWnd = AfxHwndOf(pWnd);
    const HDC hdc = AfxHdcOf(pDC);
    if (hWnd == NULL || hdc == NULL)
        return FALSE;
    // Limits the painting to the given rectangle, since the parent's erase handler would otherwise
    // fill the whole DC.
    if (pRect != NULL)
        ::IntersectClipRect(hdc, pRect->left, pRect->top, pRect->right, pRect->bottom);
    BOOL bResult;
    if (pfnDrawThemeParentBackground != NULL && SUCCEEDED(pfnDrawThemeParentBackground(hWnd, hdc, pRect)))
        bResult = TRUE;
    else
    {
        HWND hParent = ::GetParent(hWnd);
        // The child's origin in parent coordinates. For a child at (30, 20) the window origin
        // moves by (30, 20), so what the parent draws at that point lands on the child's top left
        // corner. ptOld puts the origin back afterwards.
        POINT pt = {0, 0};
        ::MapWindowPoints(hWnd, hParent, &pt, 1);
        POINT ptOld;
        ::OffsetWindowOrgEx(hdc, pt.x, pt.y, &ptOld);
        bResult = (BOOL)::SendMessage(hParent, WM_ERASEBKGND, (WPARAM)hdc, 0);
        ::SetWindowOrgEx(hdc, ptOld.x, ptOld.y, NULL);
    }
    ::SelectClipRgn(hdc, NULL);
    return bResult;
}

// Draws through the theme on glass and with plain DrawText elsewhere. The return value tells which
// path was taken. The plain path ignores nGlowSize and clrText and uses the text colour already
// set in the DC.
BOOL CQVTPGlobalData::DrawGlowText(HTHEME hTheme, CDC* pDC, int iPartId, int iStateId, LPCTSTR lpszText,
                                   LPRECT pRect, DWORD dwFlags, int nGlowSize, COLORREF clrText)
{
    const HDC hdc = AfxHdcOf(pDC);
    if (hdc == NULL)
        return FALSE;
    if (hTheme != NULL && pfnDrawThemeTextEx != NULL && IsGlassOn())
    {
        DTTOPTS opts = {sizeof(DTTOPTS)};
        // Without DTT_COMPOSITED the text's alpha would not suit a glass surface.
        opts.dwFlags = DTT_COMPOSITED;
        // A size below 1 sets no glow flag, which leaves the glow to the theme; likewise a colour
        // of -1 keeps the theme's text colour.
        if (nGlowSize >= 1)
        {
            opts.dwFlags |= DTT_GLOWSIZE;
            opts.iGlowSize = nGlowSize;
        }
        if (clrText != (COLORREF)-1)
        {
            opts.dwFlags |= DTT_TEXTCOLOR;
            opts.crText = clrText;
        }
        // The theme call gets a private copy, because some DrawText flags let the function alter
        // the string and the caller's text is const.
        CString text = lpszText;
        pfnDrawThemeTextEx(hTheme, hdc, iPartId, iStateId, text.GetBuffer(), -1, dwFlags, pRect, &opts);
        text.ReleaseBuffer();
        return TRUE;
    }
    ::DrawText(hdc, lpszText, -1, pRect, dwFlags);
    return FALSE;
}

// ---- wrappers --------------------------------------------------------------------------------------

BOOL CQVTPGlobalData::DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins)
{
    return pfnDwmExtendFrameIntoClientArea != NULL && SUCCEEDED(pfnDwmExtendFrameIntoClientArea(hWnd, pMargins));
}

LRESULT CQVTPGlobalData::DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // -1 says that the function is not available, in which case the message has not been passed
    // on.
    if (pfnDwmDefWindowProc == NULL)
        return (LRESULT)-1;
    LRESULT lResult = 0;
    pfnDwmDefWindowProc(hWnd, message, wParam, lParam, &lResult);
    return lResult;
}

BOOL CQVTPGlobalData::DwmInvalidateIconicBitmaps(HWND hWnd)
{
    return pfnDwmInvalidateIconicBitmaps != NULL && SUCCEEDED(pfnDwmInvalidateIconicBitmaps(hWnd));
}

BOOL CQVTPGlobalData::DwmSetIconicLivePreviewBitmap(HWND hWnd, HBITMAP hbm, POINT* pptClient, DWORD dwFlags)
{
    return pfnDwmSetIconicLivePreviewBitmap != NULL &&
           SUCCEEDED(pfnDwmSetIconicLivePreviewBitmap(hWnd, hbm, pptClient, dwFlags));
}

BOOL CQVTPGlobalData::DwmSetIconicThumbnail(HWND hWnd, HBITMAP hbm, DWORD dwFlags)
{
    return pfnDwmSetIconicThumbnail != NULL && SUCCEEDED(pfnDwmSetIconicThumbnail(hWnd, hbm, dwFlags));
}

BOOL CQVTPGlobalData::DwmSetWindowAttribute(HWND hWnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute)
{
    return pfnDwmSetWindowAttribute != NULL &&
           SUCCEEDED(pfnDwmSetWindowAttribute(hWnd, dwAttribute, pvAttribute, cbAttribute));
}

BOOL CQVTPGlobalData::SetNcRendering(HWND hWnd, BOOL bEnable)
{
    // Values of the DWM non-client rendering policy: 2 turns it on and 1 turns it off, regardless
    // of the window's style.
    const DWORD policy = bEnable ? 2 : 1;
    return DwmSetWindowAttribute(hWnd, DWMWA_NCRENDERING_POLICY, &policy, sizeof(policy));
}

BOOL CQVTPGlobalData::ChangeWindowMessageFilter(UINT message, DWORD dwFlag)
{
    return pfnChangeWindowMessageFilter != NULL && pfnChangeWindowMessageFilter(message, dwFlag);
}

BOOL CQVTPGlobalData::SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    return pfnSetLayeredWindowAttributes != NULL && pfnSetLayeredWindowAttributes(hWnd, crKey, bAlpha, dwFlags);
}

BOOL CQVTPGlobalData::UpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc,
                                          POINT* pptSrc, COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags)
{
    return pfnUpdateLayeredWindow != NULL &&
           pfnUpdateLayeredWindow(hWnd, hdcDst, pptDst, psize, hdcSrc, pptSrc, crKey, pblend, dwFlags);
}

// Returns E_NOTIMPL when the function is missing, so a caller testing with FAILED needs no
// separate check; phBitmap is not written then.
HRESULT CQVTPGlobalData::GetThemeBitmap(HTHEME hTheme, int iPartId, int iStateId, int iPropId, ULONG dwFlags,
                                        HBITMAP* phBitmap)
{
    if (pfnGetThemeBitmap == NULL)
        return E_NOTIMPL;
    return pfnGetThemeBitmap(hTheme, iPartId, iStateId, iPropId, dwFlags, phBitmap);
}

void CQVTPGlobalData::NotifyWinEvent(DWORD event, HWND hWnd, LONG idObject, LONG idChild)
{
    if (pfnNotifyWinEvent != NULL)
        pfnNotifyWinEvent(event, hWnd, idObject, idChild);
}

// ---- taskbar ------------------------------------------------------------------------------------------

ITaskbarList3* CQVTPGlobalData::EnsureTaskbarList()
{
    if (TaskbarList != NULL || !IsWin7Plus)
        return TaskbarList;
    // Only a program with a main window shows in the taskbar.
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || pApp->m_pMainWnd == NULL)
        return NULL;
    // S_FALSE, meaning COM was already started on this thread, counts as success and also needs
    // its CoUninitialize. If the thread uses another threading model the call fails and the flag
    // stays FALSE, but the object can still be requested.
    if (!IsComInitialized)
        IsComInitialized = SUCCEEDED(::CoInitialize(NULL));
    ITaskbarList3* pList = NULL;
    if (SUCCEEDED(::CoCreateInstance(CLSID_TaskbarList, NULL, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                     (void**)&pList)))
        TaskbarList = pList;
    return TaskbarList;
}

void CQVTPGlobalData::DropTaskbarList()
{
    if (TaskbarList != NULL)
    {
        TaskbarList->Release();
        TaskbarList = NULL;
    }
}

BOOL CQVTPGlobalData::TaskbarRegisterTab(HWND hWndTab, HWND hWndMDI)
{
    // The left side must run first: it fills TaskbarList, which the right side then uses. The
    // other taskbar calls rely on the same order.
    return EnsureTaskbarList() != NULL && SUCCEEDED(TaskbarList->RegisterTab(hWndTab, hWndMDI));
}

BOOL CQVTPGlobalData::TaskbarUnregisterTab(HWND hWndTab)
{
    return EnsureTaskbarList() != NULL && SUCCEEDED(TaskbarList->UnregisterTab(hWndTab));
}

BOOL CQVTPGlobalData::TaskbarSetTabOrder(HWND hWndTab, HWND hWndInsertBefore)
{
    return EnsureTaskbarList() != NULL && SUCCEEDED(TaskbarList->SetTabOrder(hWndTab, hWndInsertBefore));
}

BOOL CQVTPGlobalData::TaskbarSetTabActive(HWND hWndTab, HWND hWndMDI)
{
    return EnsureTaskbarList() != NULL && SUCCEEDED(TaskbarList->SetTabActive(hWndTab, hWndMDI, 0));
}

BOOL CQVTPGlobalData::TaskbarSetTabProperties(HWND hWndTab, STPFLAG flags)
{
    if (EnsureTaskbarList() == NULL)
        return FALSE;
    // SetTabProperties belongs to the later ITaskbarList4, so it is queried for on each call and
    // released again; a system without it gives FALSE.
    ITaskbarList4* pList4 = NULL;
    if (FAILED(TaskbarList->QueryInterface(IID_ITaskbarList4, (void**)&pList4)))
        return FALSE;
    const HRESULT hr = pList4->SetTabProperties(hWndTab, flags);
    pList4->Release();
    return SUCCEEDED(hr);
}

BOOL CQVTPGlobalData::TaskbarSetThumbnailClip(HWND hWnd, LPRECT pRect)
{
    return EnsureTaskbarList() != NULL && SUCCEEDED(TaskbarList->SetThumbnailClip(hWnd, pRect));
}

// ---- free operations -------------------------------------------------------------------------------------

CString EnsureWindowClass(LPCTSTR lpszPrefix)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    HCURSOR hCursor = ::LoadCursor(NULL, IDC_ARROW);
    CString strName;
    strName.Format(_T("%s:%x:%x:%x:%x"), lpszPrefix, (UINT)(UINT_PTR)hInst, CS_DBLCLKS,
                   (UINT)(UINT_PTR)hCursor, COLOR_BTNFACE + 1);
    WNDCLASS wc = {};
    if (!::GetClassInfo(hInst, strName, &wc))
    {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = hInst;
        wc.hCursor = hCursor;
        // Windows takes a system colour index plus one in place of a brush handle; the one keeps
        // index 0 apart from no brush.
        wc.hbrBackground = (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1);
        wc.lpszClassName = strName;
        // Failure is thrown, not returned, so a caller never receives the name of a class that
        // does not exist.
        if (!::RegisterClass(&wc))
            AfxThrowResourceException();
    }
    return strName;
}

// Walks up from the parent of pWnd to the nearest frame window. NULL is returned for a NULL pWnd
// or when the chain ends without a frame.
CWnd* QVTPFindOwnerFrame(CWnd* pWnd)
{
    HWND hWnd = pWnd != NULL ? ::GetParent(pWnd->GetSafeHwnd()) : NULL;
    while (hWnd != NULL)
    {
        // Only windows that already have a lasting MFC object are looked at; no temporary objects
        // are made. For other windows pParent is NULL and the walk goes on by handle.
        CWnd* pParent = CWnd::FromHandlePermanent(hWnd);
        if (pParent != NULL && pParent->IsFrameWnd())
            return pParent;
        // A floating mini frame belongs to the frame it was docked in, not to its parent.
        CQVTPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pParent);
        const HWND hNext = pMiniFrame != NULL && pMiniFrame->m_hDockSite != NULL ? pMiniFrame->m_hDockSite
                                                                                 : ::GetParent(hWnd);
        // A window that names itself as the next step would keep the loop running forever.
        if (hNext == hWnd)
            return NULL;
        hWnd = hNext;
    }
    return NULL;
}

// Releases the toolkit's shared resources while the program is still running. The destructor of
// qvtpGlobalData calls its CleanUp once more at exit, which then finds little left to do.
void QVTPCleanUp()
{
    qvtpGlobalData.CleanUp();
    // The image strips' shared DCs and msimg32, then the menu glyphs.
    CQVTPToolBarImages::FreeSharedResources();
    CQVTPMenuGlyphs::CleanUp();
    CQVTPKeyboardManager::FreeCaches();
    QVTPStopMenuSounds();
    // A theme the application installed itself is its own to delete.
    CQVTPVisualManager::DestroyInstance(TRUE);
    // A style module the styled themes loaded themselves goes with them.
    CQVTPVisualManager2007::CleanStyle();
}
