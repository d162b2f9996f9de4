/*
 * Draws the docking targets shown while a pane is dragged: edge markers in their own popup
 * windows, a central group of five markers sharing one window, and a translucent rectangle for the
 * place where the pane would land. Shared parameters and the current theme choose the pictures; a
 * key colour in each picture gives the region used for hit testing. Themes 2 and up, or alpha
 * markers, push premultiplied bitmaps with UpdateLayeredWindow, while the others paint on WM_PAINT
 * behind a colour key. Create must come first, then AdjustPos and Show place and reveal the
 * windows, and Highlight redraws them as the mouse moves.
 */
#include "QVTPSmartDockingMarker.h"

#include "QVTPDockManager.h"
#include "QVTPToolBarImages.h"
#include "QVTPVisualManager.h"

#include <vector>

IMPLEMENT_DYNCREATE(CQVTPSmartDockingMarker, CObject)
IMPLEMENT_DYNCREATE(CQVTPSDCentralGroup, CObject)

namespace {

const COLORREF kHighlightFrame = RGB(0x41, 0x70, 0xCA); // 0xCA7041
const COLORREF kInnerLine1 = 0xC6C6C6;
const COLORREF kInnerLine2 = 0xCECECE;

// The greys are fallbacks: the visual manager gets both variables to overwrite, and without a
// manager the shadow stays at 128, 128, 128.
COLORREF ShadowColour()
{
    COLORREF base = RGB(255, 255, 255), shadow = RGB(128, 128, 128);
    if (CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance())
        pVM->GetSmartDockingColors(base, shadow);
    return shadow;
}

// The class name is copied into a static string because AfxRegisterWndClass returns a temporary
// buffer that a later call may overwrite. The returned pointer therefore stays valid for the life
// of the program.
LPCTSTR MarkerClass()
{
    static CString strClass = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC);
    return strClass;
}

// Top-down 32-bit pixels of a bitmap (BGRA as GetDIBits gives them).
bool ReadPixels(HBITMAP hbmp, std::vector<DWORD>& pixels, int& cx, int& cy)
{
    BITMAP bm = {};
    if (hbmp == NULL || !::GetObject(hbmp, sizeof(bm), &bm))
        return false;
    cx = bm.bmWidth;
    cy = bm.bmHeight;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cx;
    // A negative height asks for rows from the top down, so pixel (x, y) sits at y * cx + x. With
    // a positive height the callers would build upside-down regions and pictures.
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(cx) * cy, 0);
    HDC hdc = ::GetDC(NULL);
    const int lines = ::GetDIBits(hdc, hbmp, 0, cy, pixels.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(NULL, hdc);
    // GetDIBits returns the number of rows copied, so a partial read counts as a failure too.
    return lines == cy;
}

// COLORREF keeps red in the low byte while a 32-bit DIB pixel keeps blue there, so red and blue
// change places. For example 0xCA7041 becomes 0x4170CA. The top byte stays 0, which is why callers
// mask pixels with 0xFFFFFF before comparing.
DWORD AsPixel(COLORREF clr)
{
    return (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
}

// A custom marker picture with its colours shifted from the parameters' first tone to the
// second (the transparent key stays); the picture given is replaced.
HBITMAP RecolouredPicture(HBITMAP hbmp, const CQVTPSmartDockingParams& params)
{
    BITMAP bm = {};
    if (hbmp == NULL || !::GetObject(hbmp, sizeof(bm), &bm))
        return hbmp;
    CQVTPToolBarImages strip;
    strip.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
    strip.SetTransparentColor(params.m_clrTransparent);
    if (strip.AppendBitmap(hbmp, TRUE) < 0)
        return hbmp;
    strip.RecolorByHLS(params.m_clrToneSrc, params.m_clrToneDest);
    // The strip is a local object, so its bitmap is copied to get a handle that does not depend on
    // it. The original is deleted only once the copy exists.
    HBITMAP hCopy =
        static_cast<HBITMAP>(::CopyImage(strip.GetImageWell(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hCopy == NULL)
        return hbmp;
    ::DeleteObject(hbmp);
    return hCopy;
}

} // namespace

// 0xFFFFFFFF stands for a colour that is not set; RGB() cannot produce it because its top byte is
// 0. A resource ID of 0 likewise means that the built-in picture is used.
CQVTPSmartDockingParams::CQVTPSmartDockingParams()
    : m_nCentralGroupWidth(93), m_nCentralGroupHeight(93), m_nCentralMargin(5), m_clrTransparent(RGB(255, 0, 255)),
      m_clrToneSrc(0xFFFFFFFF), m_clrToneDest(0xFFFFFFFF), m_uiBaseBmpResID(0), m_clrBaseBackground(0xFFFFFFFF),
      m_clrBaseBorder(0xFFFFFFFF), m_bUseCaptionColor(FALSE), m_bIsAlphaMarkers(FALSE)
{
    for (int i = 0; i < 5; ++i)
        m_uiMarkerBmpResID[i] = m_uiMarkerLightBmpResID[i] = 0;
}

// There is one shared instance, created at the first call. It is also written from inside:
// CQVTPSDCentralGroupMarker::Create stores the group size and margin of the built-in themes here.
CQVTPSmartDockingParams& QVTPGetSmartDockingParams()
{
    static CQVTPSmartDockingParams params;
    return params;
}

// The first source that applies wins: a custom picture in slot 0 forces theme 0, then a nonzero
// theme from the dock manager, then the visual manager, and finally theme 1. The result is worked
// out anew at each call, so it can change while windows exist; the markers keep the value seen by
// LoadImages in m_nTheme.
int QVTPGetSmartDockingTheme()
{
    if (QVTPGetSmartDockingParams().m_uiMarkerBmpResID[0] != 0)
        return 0;
    if (CQVTPDockManager::GetSmartDockingTheme() != 0)
        return CQVTPDockManager::GetSmartDockingTheme();
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    return pVM != NULL ? pVM->GetSmartDockingTheme() : 1;
}

// ---------------------------------------------------------------------------------------
// Edge marker window

CQVTPMarkerBmpWnd::CQVTPMarkerBmpWnd()
    : m_hbmpFace(NULL), m_bOutline(FALSE), m_bHighlighted(FALSE), m_clrFrame(0), m_bVertical(FALSE)
{
}

// The bitmap is borrowed: CQVTPSmartDockingMarker owns it and must keep it alive for as long as
// this window can paint. A null region leaves the window rectangular.
BOOL CQVTPMarkerBmpWnd::Create(const CRect& rect, HBITMAP hbmp, CRgn* pRgn, CWnd* pOwner, BOOL bBuiltIn,
                               BOOL bVertical)
{
    m_hbmpFace = hbmp;
    m_bOutline = bBuiltIn;
    m_bVertical = bVertical;
    m_clrFrame = ShadowColour();
    if (!CreateEx(0, MarkerClass(), _T(""), WS_POPUP, rect.left, rect.top, rect.Width(), rect.Height(),
                  pOwner != NULL ? pOwner->GetSafeHwnd() : NULL, NULL))
        return FALSE;
    if (pRgn != NULL && pRgn->GetSafeHandle() != NULL)
    {
        // SetWindowRgn hands the region handle to the system, so a copy is passed and detached.
        // Passing the caller's region itself would leave two owners for one handle.
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 0, 0);
        rgn.CopyRgn(pRgn);
        SetWindowRgn(static_cast<HRGN>(rgn.Detach()), FALSE);
    }
    return TRUE;
}

// The state is stored even without a window; the redraw alone needs one. Turning the highlight off
// asks for the shadow colour again, so a change in the visual manager's colours shows up here.
void CQVTPMarkerBmpWnd::Highlight(BOOL bOn)
{
    m_bHighlighted = bOn;
    m_clrFrame = bOn ? kHighlightFrame : ShadowColour();
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

// The picture goes first and the outline over it. BeginPaint and EndPaint must run even when there
// is no picture, since they validate the window and stop further WM_PAINT messages.
LRESULT CQVTPMarkerBmpWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return CWnd::WindowProc(message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CRect rc;
    ::GetClientRect(m_hWnd, rc);
    if (m_hbmpFace != NULL)
        ::DrawState(hdc, NULL, NULL, reinterpret_cast<LPARAM>(m_hbmpFace), 0, 0, 0, rc.Width(), rc.Height(),
                    DST_BITMAP | DSS_NORMAL);
    const int nTheme = QVTPGetSmartDockingTheme();
    // Only built-in pictures of themes 0 and 1 get a drawn frame, and theme 1 alone adds the inner
    // lines.
    if (m_bOutline && nTheme <= 1)
    {
        CDC* pDC = CDC::FromHandle(hdc);
        pDC->Draw3dRect(rc, m_clrFrame, m_clrFrame);
        if (nTheme == 1)
        {
            // Two inner lines along the marker's axis.
            CRect r = rc;
            r.DeflateRect(1, 1);
            if (m_bVertical)
            {
                pDC->FillSolidRect(r.left, r.top, r.Width(), 1, kInnerLine1);
                pDC->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, kInnerLine2);
            }
            else
            {
                pDC->FillSolidRect(r.left, r.top, 1, r.Height(), kInnerLine1);
                pDC->FillSolidRect(r.right - 1, r.top, 1, r.Height(), kInnerLine2);
            }
        }
    }
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Edge marker

CQVTPSmartDockingMarker::CQVTPSmartDockingMarker()
    : m_hbmpNormal(NULL), m_hbmpHighlighted(NULL), m_cx(-1), m_cy(-1), m_nId(-1), m_bHighlighted(FALSE),
      m_bLayered(FALSE), m_nImageInset(0), m_bBuiltIn(TRUE), m_nTheme(1)
{
}

// The window goes before the bitmaps because its m_hbmpFace points at one of them.
CQVTPSmartDockingMarker::~CQVTPSmartDockingMarker()
{
    Destroy();
    FreeImages();
}

void CQVTPSmartDockingMarker::FreeImages()
{
    if (m_hbmpNormal != NULL)
        ::DeleteObject(m_hbmpNormal);
    if (m_hbmpHighlighted != NULL)
        ::DeleteObject(m_hbmpHighlighted);
    m_hbmpNormal = m_hbmpHighlighted = NULL;
}

// Returns 0 for no picture, which also covers a theme or slot out of range. Of the built-in themes
// only theme 2 has separate highlighted pictures: slot 0 highlighted gives 17132 in theme 2 and 0
// in theme 3, where the marker falls back to its normal picture.
UINT CQVTPSmartDockingMarker::BuiltInImage(int nTheme, int nSlot, BOOL bHighlighted)
{
    static const UINT normal[5][5] = {
        {17035, 17037, 17033, 17034, 17036}, // theme 0 draws as theme 1
        {17035, 17037, 17033, 17034, 17036},
        {17127, 17129, 17125, 17126, 17128},
        {17143, 17145, 17141, 17142, 17144},
        {17290, 17292, 17288, 17289, 17291},
    };
    static const UINT light2[5] = {17132, 17134, 17130, 17131, 17133};
    if (nTheme < 0 || nTheme > 4 || nSlot < 0 || nSlot > 4)
        return 0;
    if (bHighlighted)
        return nTheme == 2 ? light2[nSlot] : 0;
    return normal[nTheme][nSlot];
}

// m_nId must be set before this call, as the picture slot is derived from it. Calling it again
// replaces the bitmaps, but in the alpha modes the screen keeps the old picture until PushAlpha or
// a group redraw runs.
void CQVTPSmartDockingMarker::LoadImages(const CQVTPSmartDockingParams& params)
{
    FreeImages();
    const int nSlot = ImageSlot(m_nId);
    m_nTheme = QVTPGetSmartDockingTheme();
    // Custom or built-in is decided for each slot separately, so a set with a single custom
    // picture still takes the others from BuiltInImage.
    m_bBuiltIn = params.m_uiMarkerBmpResID[nSlot] == 0;
    UINT uiNormal = params.m_uiMarkerBmpResID[nSlot];
    UINT uiLight = params.m_uiMarkerLightBmpResID[nSlot];
    m_nImageInset = 0;
    if (m_bBuiltIn)
    {
        uiNormal = BuiltInImage(m_nTheme, nSlot, FALSE);
        uiLight = BuiltInImage(m_nTheme, nSlot, TRUE);
        if (m_nTheme == 4)
            m_nImageInset = 3;
    }
    HINSTANCE hInst = AfxGetResourceHandle();
    if (uiNormal != 0)
        m_hbmpNormal = static_cast<HBITMAP>(
            ::LoadImage(hInst, MAKEINTRESOURCE(uiNormal), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (uiLight != 0)
        m_hbmpHighlighted = static_cast<HBITMAP>(
            ::LoadImage(hInst, MAKEINTRESOURCE(uiLight), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // Recolouring needs both tones; if either is unset the custom picture is used as loaded.
    // Built-in pictures are not recoloured.
    if (!m_bBuiltIn && params.m_clrToneSrc != 0xFFFFFFFF && params.m_clrToneDest != 0xFFFFFFFF)
        m_hbmpNormal = RecolouredPicture(m_hbmpNormal, params);
    if (m_wndBmp.GetSafeHwnd() != NULL)
    {
        // FreeImages has just deleted the bitmap the window was pointing at, so the face must be
        // replaced before the next paint.
        m_wndBmp.m_hbmpFace = m_hbmpNormal;
        if (m_bLayered && !(m_nTheme >= 2 || params.m_bIsAlphaMarkers))
            ::SetLayeredWindowAttributes(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
    }
}

// Scans each row for runs of pixels that differ from the key and adds each run as a rectangle one
// pixel high. A row of key, key, A, B, key gives start 2 and x 4, hence the rectangle (2, y, 4, y
// + 1), whose right and bottom edges are exclusive. If the bitmap cannot be read the result is
// FALSE with a valid but empty region, so GetRgnBox then yields a size of zero.
BOOL CQVTPSmartDockingMarker::CreateRegion(HBITMAP hbmp, COLORREF clrTransparent, CRgn& rgn)
{
    std::vector<DWORD> px;
    int cx = 0, cy = 0;
    // CRgn must not hold a handle when a new region is created in it, so one from an earlier call
    // is deleted first.
    if (rgn.GetSafeHandle() != NULL)
        rgn.DeleteObject();
    rgn.CreateRectRgn(0, 0, 0, 0);
    if (!ReadPixels(hbmp, px, cx, cy))
        return FALSE;
    const DWORD key = AsPixel(clrTransparent);
    for (int y = 0; y < cy; ++y)
    {
        int x = 0;
        while (x < cx)
        {
            while (x < cx && (px[y * cx + x] & 0xFFFFFF) == key)
                ++x;
            const int start = x;
            while (x < cx && (px[y * cx + x] & 0xFFFFFF) != key)
                ++x;
            if (x > start)
            {
                CRgn run;
                run.CreateRectRgn(start, y, x, y + 1);
                rgn.CombineRgn(&rgn, &run, RGN_OR);
            }
        }
    }
    return TRUE;
}

// Builds a 32-bit copy for AlphaBlend and UpdateLayeredWindow, which expect colour channels
// already multiplied by alpha. Key pixels and those within inset of an edge become 0, fully
// transparent. The caller must delete the returned bitmap; NULL means that the source could not be
// read or no DIB could be made.
HBITMAP CQVTPSmartDockingMarker::CreateAlphaPicture(HBITMAP hbmp, COLORREF clrTransparent, BYTE alpha, int inset)
{
    std::vector<DWORD> px;
    int cx = 0, cy = 0;
    if (!ReadPixels(hbmp, px, cx, cy))
        return NULL;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    HBITMAP hDib = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hDib == NULL)
        return NULL;
    DWORD* out = static_cast<DWORD*>(pBits);
    const DWORD key = AsPixel(clrTransparent);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
        {
            const DWORD p = px[y * cx + x] & 0xFFFFFF;
            const bool inside = x >= inset && y >= inset && x < cx - inset && y < cy - inset;
            if (p == key || !inside)
            {
                out[y * cx + x] = 0;
                continue;
            }
            // Integer division rounds down: with alpha 192 a channel of 255 becomes 192 and one of
            // 100 becomes 75. No channel can exceed alpha, as the premultiplied format requires.
            const DWORD r = ((p >> 16) & 0xFF) * alpha / 255, g = ((p >> 8) & 0xFF) * alpha / 255,
                        b = (p & 0xFF) * alpha / 255;
            out[y * cx + x] = (static_cast<DWORD>(alpha) << 24) | (r << 16) | (g << 8) | b;
        }
    return hDib;
}

// Loads the pictures, derives the region and size from them and only then creates the window,
// hidden and at the origin. AdjustPos and Show must follow before the user sees it.
void CQVTPSmartDockingMarker::Create(int nId, CWnd* pFrame)
{
    m_nId = nId;
    const CQVTPSmartDockingParams& params = QVTPGetSmartDockingParams();
    LoadImages(params);
    CreateRegion(m_hbmpNormal, params.m_clrTransparent, m_rgn);
    CRect box;
    // The marker's size is the extent of its non-key pixels, not the size of the bitmap. AdjustPos
    // centres by this size.
    m_rgn.GetRgnBox(box);
    m_cx = box.Width();
    m_cy = box.Height();
    HBITMAP hFace = m_hbmpHighlighted != NULL && m_bHighlighted ? m_hbmpHighlighted : m_hbmpNormal;
    // IDs 2 and 3 sit at the top and bottom edges, and their inner lines run horizontally.
    if (!m_wndBmp.Create(CRect(0, 0, m_cx, m_cy), hFace, NULL, pFrame, m_bBuiltIn, nId == 2 || nId == 3))
        return;
    ::SetWindowLong(m_wndBmp.GetSafeHwnd(), GWL_EXSTYLE,
                    ::GetWindowLong(m_wndBmp.GetSafeHwnd(), GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_TOPMOST);
    m_bLayered = TRUE;
    // A layered window shows nothing until one of these two calls has been made. They do not mix:
    // after SetLayeredWindowAttributes, UpdateLayeredWindow fails until the layered style is
    // cleared and set again.
    if (m_nTheme >= 2 || params.m_bIsAlphaMarkers)
        PushAlpha();
    else
        ::SetLayeredWindowAttributes(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
    ::SetWindowPos(m_wndBmp.GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Renders the current state and hands it to the system, which keeps the image, so the window does
// not depend on WM_PAINT. Opacity is 255 when highlighted and 192, about 75 %, otherwise; without
// a highlighted picture this difference alone shows the state.
void CQVTPSmartDockingMarker::PushAlpha()
{
    HWND hWnd = m_wndBmp.GetSafeHwnd();
    if (hWnd == NULL)
        return;
    HBITMAP hSrc = m_bHighlighted && m_hbmpHighlighted != NULL ? m_hbmpHighlighted : m_hbmpNormal;
    HBITMAP hDib = CreateAlphaPicture(hSrc, QVTPGetSmartDockingParams().m_clrTransparent,
                                      m_bHighlighted ? 255 : 192, m_nImageInset);
    if (hDib == NULL)
        return;
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hDib);
    CRect rc;
    ::GetWindowRect(hWnd, rc);
    // The destination is the window's present position, so a push changes the picture without
    // moving the marker.
    POINT ptDst = {rc.left, rc.top}, ptSrc = {0, 0};
    SIZE size = {m_cx, m_cy};
    // The constant alpha of 255 adds no further fading, leaving the alpha stored in each pixel to
    // decide.
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(hWnd, hScreen, &ptDst, &size, hMem, &ptSrc, 0, &bf, ULW_ALPHA);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    ::DeleteObject(hDib);
}

void CQVTPSmartDockingMarker::Destroy()
{
    if (m_wndBmp.GetSafeHwnd() != NULL)
        m_wndBmp.DestroyWindow();
}

void CQVTPSmartDockingMarker::Show(BOOL bShow)
{
    if (m_wndBmp.GetSafeHwnd() != NULL)
        m_wndBmp.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// Takes the frame's rectangle in screen coordinates. IDs 0 to 3 are left, right, top and bottom,
// each 16 pixels inside its edge and centred along it. With right 1000 and a width of 30, marker 1
// lands at x = 1000 - 30 - 16 = 954. Other IDs leave the window where it is.
void CQVTPSmartDockingMarker::AdjustPos(int left, int top, int right, int bottom)
{
    int x = 0, y = 0;
    switch (m_nId)
    {
    case 0:
        x = left + 16;
        // The shift rounds down for negative coordinates too, as on a monitor left of or above the
        // primary one: -5 >> 1 is -3, whereas -5 / 2 is -2.
        y = ((top + bottom) >> 1) - (m_cy >> 1);
        break;
    case 1:
        x = right - m_cx - 16;
        y = ((top + bottom) >> 1) - (m_cy >> 1);
        break;
    case 2:
        x = ((left + right) >> 1) - (m_cx >> 1);
        y = top + 16;
        break;
    case 3:
        x = ((left + right) >> 1) - (m_cx >> 1);
        y = bottom - m_cy - 16;
        break;
    default:
        return;
    }
    if (m_wndBmp.GetSafeHwnd() != NULL)
        ::SetWindowPos(m_wndBmp.GetSafeHwnd(), HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CQVTPSmartDockingMarker::Highlight(BOOL bOn)
{
    if (bOn == m_bHighlighted)
    {
        // An unchanged state is still pushed for themes 2 and up, which brings pictures replaced
        // by LoadImages to the screen.
        if (m_bLayered && m_nTheme >= 2)
            PushAlpha();
        return;
    }
    m_bHighlighted = bOn;
    // The face must be swapped before m_wndBmp.Highlight, which repaints at once. The other
    // built-in themes have no highlighted picture, so their face stays the same and the frame
    // colour or the opacity shows the change.
    if (!m_bBuiltIn || m_nTheme == 2)
        m_wndBmp.m_hbmpFace = bOn && m_hbmpHighlighted != NULL ? m_hbmpHighlighted : m_hbmpNormal;
    m_wndBmp.Highlight(bOn);
    if (m_bLayered && (m_nTheme >= 2 || QVTPGetSmartDockingParams().m_bIsAlphaMarkers))
        PushAlpha();
}

// Takes a screen point; being passed by value, it can be converted in place. A hidden marker is
// never hit, and key-coloured pixels do not count as part of the marker.
BOOL CQVTPSmartDockingMarker::IsPtIn(CPoint pt) const
{
    HWND hWnd = m_wndBmp.GetSafeHwnd();
    if (hWnd == NULL || !::IsWindowVisible(hWnd))
        return FALSE;
    ::ScreenToClient(hWnd, &pt);
    // The popup has no border or caption, so client coordinates match those of the picture from
    // which m_rgn was built.
    if (m_bLayered)
        return m_rgn.GetSafeHandle() != NULL && m_rgn.PtInRegion(pt);
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn returns ERROR when the window has no region, and then the point counts as
    // outside.
    return ::GetWindowRgn(hWnd, static_cast<HRGN>(rgn.GetSafeHandle())) != ERROR && rgn.PtInRegion(pt);
}

// ---------------------------------------------------------------------------------------
// Central group

CQVTPSDCentralGroupMarker::CQVTPSDCentralGroupMarker() : m_pGroup(NULL), m_ptOffset(0, 0), m_bVisible(TRUE)
{
}

// Creates no window of its own: the marker is a picture with an offset inside the group's window.
// The pictures are loaded first because m_bBuiltIn and m_nTheme decide the group size from which
// the offset is worked out.
void CQVTPSDCentralGroupMarker::Create(int nId, CQVTPSDCentralGroup* pGroup)
{
    m_nId = nId;
    m_pGroup = pGroup;
    CQVTPSmartDockingParams& params = QVTPGetSmartDockingParams();
    LoadImages(params);
    // These values go into the shared parameters, where CQVTPSDCentralGroup::Create reads the
    // margin afterwards. With a custom picture the values already set there are kept.
    if (m_bBuiltIn)
    {
        if (m_nTheme <= 1)
            params.m_nCentralGroupWidth = params.m_nCentralGroupHeight = 88, params.m_nCentralMargin = 9;
        else if (m_nTheme == 2)
            params.m_nCentralGroupWidth = params.m_nCentralGroupHeight = 110, params.m_nCentralMargin = 5;
        else
            params.m_nCentralGroupWidth = params.m_nCentralGroupHeight = 114, params.m_nCentralMargin = 5;
    }
    CreateRegion(m_hbmpNormal, params.m_clrTransparent, m_rgn);
    CRect box;
    m_rgn.GetRgnBox(box);
    m_cx = box.Width();
    m_cy = box.Height();
    const int W = params.m_nCentralGroupWidth, H = params.m_nCentralGroupHeight;
    // IDs 4 to 7 touch the left, right, top and bottom sides of the group, and any other ID is
    // centred. In theme 2, with a group of 110 and a marker 30 wide and 30 high, ID 5 gets the
    // offset (80, 40).
    switch (nId)
    {
    case 4:
        m_ptOffset = CPoint(0, (H - m_cy) / 2);
        break;
    case 5:
        m_ptOffset = CPoint(W - m_cx, (H - m_cy) / 2);
        break;
    case 6:
        m_ptOffset = CPoint((W - m_cx) / 2, 0);
        break;
    case 7:
        m_ptOffset = CPoint((W - m_cx) / 2, H - m_cy);
        break;
    default:
        m_ptOffset = CPoint((W - m_cx) / 2, (H - m_cy) / 2);
        break;
    }
    // From here on the region is in the group window's client coordinates, as both the union in
    // CQVTPSDCentralGroup::Create and IsPtIn need it.
    m_rgn.OffsetRgn(m_ptOffset);
}

void CQVTPSDCentralGroupMarker::DestroyRegion()
{
    if (m_rgn.GetSafeHandle() != NULL)
        m_rgn.DeleteObject();
}

// The five markers share one window, so a change repaints the whole group. Returning early on an
// unchanged state saves that work on repeated mouse moves.
void CQVTPSDCentralGroupMarker::Highlight(BOOL bOn)
{
    if (bOn == m_bHighlighted)
        return;
    m_bHighlighted = bOn;
    if (m_pGroup != NULL)
        m_pGroup->Redraw();
}

// Visibility is tested twice: a marker can be switched off by ShowMarker while the group's window
// remains visible.
BOOL CQVTPSDCentralGroupMarker::IsPtIn(CPoint pt) const
{
    if (!m_bVisible || m_pGroup == NULL)
        return FALSE;
    HWND hWnd = m_pGroup->m_wnd.GetSafeHwnd();
    if (hWnd == NULL || !::IsWindowVisible(hWnd))
        return FALSE;
    ::ScreenToClient(hWnd, &pt);
    return m_rgn.GetSafeHandle() != NULL && m_rgn.PtInRegion(pt);
}

// bAlpha selects the kind of target: a 32-bit surface that keeps alpha, or a window whose key
// colour is see-through. The outline belongs to the second path.
void CQVTPSDCentralGroupMarker::Draw(CDC& dc, BOOL bAlpha)
{
    HBITMAP hbmp = m_bHighlighted && m_hbmpHighlighted != NULL ? m_hbmpHighlighted : m_hbmpNormal;
    if (hbmp == NULL)
        return;
    CPoint pt = m_ptOffset;
    // Themes 3 and 4 move the side markers 2 px toward the centre.
    if (m_nTheme >= 3)
    {
        if (m_nId == 4)
            pt.x += 2;
        else if (m_nId == 5)
            pt.x -= 2;
        else if (m_nId == 6)
            pt.y += 2;
        else if (m_nId == 7)
            pt.y -= 2;
    }
    const COLORREF clrKey = QVTPGetSmartDockingParams().m_clrTransparent;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    if (bAlpha)
    {
        HBITMAP hDib = CreateAlphaPicture(hbmp, clrKey, m_bHighlighted ? 255 : 192, m_nImageInset);
        HGDIOBJ hOld = ::SelectObject(mem.GetSafeHdc(), hDib);
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::AlphaBlend(dc.GetSafeHdc(), pt.x, pt.y, m_cx, m_cy, mem.GetSafeHdc(), 0, 0, m_cx, m_cy, bf);
        ::SelectObject(mem.GetSafeHdc(), hOld);
        ::DeleteObject(hDib);
        return;
    }
    HGDIOBJ hOld = ::SelectObject(mem.GetSafeHdc(), hbmp);
    ::TransparentBlt(dc.GetSafeHdc(), pt.x, pt.y, m_cx, m_cy, mem.GetSafeHdc(), 0, 0, m_cx, m_cy, clrKey);
    ::SelectObject(mem.GetSafeHdc(), hOld);
    if (m_bBuiltIn && m_nTheme <= 1)
    {
        // Outline open toward the centre: 7 px short at the inner end.
        CPen pen(PS_SOLID, 1, m_bHighlighted ? kHighlightFrame : ShadowColour());
        CPen* pOld = dc.SelectObject(&pen);
        // The right and bottom edges of a rectangle are exclusive, so both are reduced by 1 to
        // keep the lines inside the picture. For ID 4 at x = 0 with a width of 30, right becomes
        // 29 and the horizontal lines span the pixels from 0 to about 22. ID 8 has no case: its
        // highlight is shown by the diamond's frame in DrawGroup.
        CRect r(pt, CSize(m_cx, m_cy));
        r.right -= 1;
        r.bottom -= 1;
        switch (m_nId)
        {
        case 4:
            dc.MoveTo(r.right - 7, r.top), dc.LineTo(r.left, r.top), dc.LineTo(r.left, r.bottom),
                dc.LineTo(r.right - 7, r.bottom);
            break;
        case 5:
            dc.MoveTo(r.left + 7, r.top), dc.LineTo(r.right, r.top), dc.LineTo(r.right, r.bottom),
                dc.LineTo(r.left + 7, r.bottom);
            break;
        case 6:
            dc.MoveTo(r.left, r.bottom - 7), dc.LineTo(r.left, r.top), dc.LineTo(r.right, r.top),
                dc.LineTo(r.right, r.bottom - 7);
            break;
        case 7:
            dc.MoveTo(r.left, r.top + 7), dc.LineTo(r.left, r.bottom), dc.LineTo(r.right, r.bottom),
                dc.LineTo(r.right, r.top + 7);
            break;
        }
        // The old pen goes back before the local one is destroyed, since GDI cannot delete an
        // object that is still selected.
        dc.SelectObject(pOld);
    }
}

// Serves the colour-key mode, where Redraw invalidates the window and this paints it. In alpha
// mode the picture comes from UpdateLayeredWindow instead.
LRESULT CQVTPCentralGroupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT || m_pGroup == NULL)
        return CWnd::WindowProc(message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    m_pGroup->DrawGroup(*CDC::FromHandle(hdc), FALSE);
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

CQVTPSDCentralGroup::CQVTPSDCentralGroup()
    : m_hbmpBackground(NULL), m_bCreated(FALSE), m_bCentreShown(TRUE), m_bLayered(FALSE), m_bAlpha(FALSE),
      m_clrBase(RGB(255, 255, 255)), m_clrShadow(RGB(128, 128, 128))
{
}

CQVTPSDCentralGroup::~CQVTPSDCentralGroup()
{
    Destroy();
}

// Builds the markers, then the diamond from their combined box, then a window large enough for
// both. A repeated call after success returns TRUE and changes nothing.
BOOL CQVTPSDCentralGroup::Create(CWnd* pFrame)
{
    if (m_bCreated)
        return TRUE;
    const CQVTPSmartDockingParams& params = QVTPGetSmartDockingParams();
    m_rgnUnion.CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i)
    {
        // The markers must be created before the margin is read below, because their Create may
        // set it. The union also needs their finished, offset regions.
        m_markers[i].Create(4 + i, this);
        m_rgnUnion.CombineRgn(&m_rgnUnion, &m_markers[i].m_rgn, RGN_OR);
    }
    const int nTheme = QVTPGetSmartDockingTheme();
    UINT uiBack = params.m_uiBaseBmpResID;
    // A custom base picture wins; otherwise themes 2, 3 and 4 have a background picture, and the
    // others get 0 and a diamond drawn by DrawGroup.
    if (uiBack == 0)
        uiBack = nTheme == 2 ? 17135 : nTheme == 3 ? 17146 : nTheme == 4 ? 17293 : 0;
    if (uiBack != 0)
        m_hbmpBackground = static_cast<HBITMAP>(
            ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiBack), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));

    COLORREF base = RGB(255, 255, 255), shadow = RGB(128, 128, 128);
    if (CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance())
        pVM->GetSmartDockingColors(base, shadow);
    if (nTheme >= 3)
        base = RGB(255, 255, 255);
    // Colours set in the parameters override those of the theme and the visual manager, one by
    // one.
    m_clrBase = params.m_clrBaseBackground != 0xFFFFFFFF ? params.m_clrBaseBackground : base;
    m_clrShadow = params.m_clrBaseBorder != 0xFFFFFFFF ? params.m_clrBaseBorder : shadow;

    // The diamond joins the midpoints of the sides of the markers' box, inset by the margin.
    CRect box;
    m_rgnUnion.GetRgnBox(box);
    // If the markers span 0 to 88 and the margin is 9, the box becomes 9 to 79 with its centre at
    // 44. The corners are then (9, 44), (44, 79), (79, 44) and (44, 9).
    box.DeflateRect(params.m_nCentralMargin, params.m_nCentralMargin);
    m_ptDiamond[0] = CPoint(box.left, box.CenterPoint().y);
    m_ptDiamond[1] = CPoint(box.CenterPoint().x, box.bottom);
    m_ptDiamond[2] = CPoint(box.right, box.CenterPoint().y);
    m_ptDiamond[3] = CPoint(box.CenterPoint().x, box.top);
    m_rgnDiamond.CreatePolygonRgn(m_ptDiamond, 4, ALTERNATE);
    m_rgnUnion.CombineRgn(&m_rgnUnion, &m_rgnDiamond, RGN_OR);

    CRect rectWnd;
    m_rgnUnion.GetRgnBox(rectWnd);
    // Set before the window is created, so that its first paint already finds the group. Without
    // it WindowProc falls back to the default handling.
    m_wnd.m_pGroup = this;
    // The window is sized by right and bottom, not by width and height, because the regions are
    // measured from the window's own origin.
    if (!m_wnd.CreateEx(WS_EX_LAYERED | WS_EX_TOPMOST, MarkerClass(), _T(""), WS_POPUP, 0, 0, rectWnd.right,
                        rectWnd.bottom, pFrame != NULL ? pFrame->GetSafeHwnd() : NULL, NULL))
        return FALSE;
    m_bLayered = TRUE;
    // Must be settled before Redraw, which picks its path by this flag. That first Redraw also
    // gives the layered window its initial image.
    m_bAlpha = nTheme >= 2 || params.m_bIsAlphaMarkers;
    if (m_bAlpha)
        Redraw();
    else
        ::SetLayeredWindowAttributes(m_wnd.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
    m_bCreated = TRUE;
    return TRUE;
}

// The window is destroyed before the background bitmap and the group's regions, so that no paint
// can use them afterwards. Clearing m_bCreated makes a second call harmless and lets Create run
// again. The markers keep their pictures, which LoadImages replaces next time.
void CQVTPSDCentralGroup::Destroy()
{
    if (!m_bCreated)
        return;
    for (CQVTPSDCentralGroupMarker& m : m_markers)
        m.DestroyRegion();
    if (m_wnd.GetSafeHwnd() != NULL)
        m_wnd.DestroyWindow();
    if (m_rgnDiamond.GetSafeHandle() != NULL)
        m_rgnDiamond.DeleteObject();
    if (m_rgnUnion.GetSafeHandle() != NULL)
        m_rgnUnion.DeleteObject();
    if (m_hbmpBackground != NULL)
        ::DeleteObject(m_hbmpBackground);
    m_hbmpBackground = NULL;
    m_bCreated = FALSE;
}

// Showing without activation leaves the focus, and with it the drag in progress, where it is.
void CQVTPSDCentralGroup::Show(BOOL bShow)
{
    if (m_wnd.GetSafeHwnd() != NULL)
        m_wnd.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// Centres the group in the given screen rectangle: 0 to 1000 with a window 88 wide gives x = 456.
// nCentreMode 1 shows the centre marker, 0 hides it, and other values leave it alone. The result
// is TRUE only when the window moved, so a change of the centre marker alone returns FALSE
// although it repaints.
BOOL CQVTPSDCentralGroup::AdjustPos(int left, int top, int right, int bottom, int nCentreMode)
{
    if ((nCentreMode == 0 || nCentreMode == 1) && m_bCentreShown != (nCentreMode == 1))
    {
        m_bCentreShown = nCentreMode == 1;
        Redraw();
    }
    if (m_wnd.GetSafeHwnd() == NULL)
        return FALSE;
    CRect rc;
    m_wnd.GetWindowRect(rc);
    const int x = (left + right - rc.Width()) >> 1;
    const int y = (top + bottom - rc.Height()) >> 1;
    if (rc.left == x && rc.top == y)
        return FALSE;
    ::SetWindowPos(m_wnd.GetSafeHwnd(), HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Maps IDs 4 to 8 to array positions 0 to 4. Other IDs give NULL, which callers must check.
CQVTPSDCentralGroupMarker* CQVTPSDCentralGroup::GetMarker(int nId)
{
    return nId >= 4 && nId <= 8 ? &m_markers[nId - 4] : NULL;
}

// Passing FALSE for bRedraw lets a caller change several markers and repaint once with the last.
// Unknown IDs are ignored.
void CQVTPSDCentralGroup::ShowMarker(int nId, BOOL bVisible, BOOL bRedraw)
{
    CQVTPSDCentralGroupMarker* pMarker = GetMarker(nId);
    if (pMarker == NULL || pMarker->m_bVisible == bVisible)
        return;
    pMarker->m_bVisible = bVisible;
    if (bRedraw)
        Redraw();
}

void CQVTPSDCentralGroup::GetWindowRect(CRect& rect) const
{
    if (m_wnd.GetSafeHwnd() == NULL)
        rect.SetRectEmpty();
    else
        ::GetWindowRect(m_wnd.GetSafeHwnd(), rect);
}

// Paints from back to front: background picture or diamond, then the visible markers. It serves
// both WM_PAINT and the off-screen bitmap made by Redraw.
void CQVTPSDCentralGroup::DrawGroup(CDC& dc, BOOL bAlpha)
{
    CRect rc;
    ::GetClientRect(m_wnd.GetSafeHwnd(), rc);
    // Filling with the key colour makes the area outside the shapes see-through. In alpha mode the
    // fresh DIB is already zero, which means fully transparent.
    if (!bAlpha)
        dc.FillSolidRect(rc, QVTPGetSmartDockingParams().m_clrTransparent);
    if (m_hbmpBackground != NULL)
    {
        BITMAP bm = {};
        ::GetObject(m_hbmpBackground, sizeof(bm), &bm);
        // In colour-key mode the picture must be opaque: at 192 it would mix with the key colour
        // filled in above and show a tint of it.
        HBITMAP hDib = CQVTPSmartDockingMarker::CreateAlphaPicture(
            m_hbmpBackground, QVTPGetSmartDockingParams().m_clrTransparent, bAlpha ? 192 : 255);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        HGDIOBJ hOld = ::SelectObject(mem.GetSafeHdc(), hDib);
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::AlphaBlend(dc.GetSafeHdc(), 0, 0, rc.Width(), rc.Height(), mem.GetSafeHdc(), 0, 0, bm.bmWidth,
                     bm.bmHeight, bf);
        ::SelectObject(mem.GetSafeHdc(), hOld);
        ::DeleteObject(hDib);
    }
    else
    {
        CBrush brBase(m_clrBase);
        dc.FillRgn(&m_rgnDiamond, &brBase);
        // With built-in pictures the diamond's frame acts as the centre marker's outline, so it
        // lights up with that marker, provided the marker is shown.
        const BOOL bHot = m_bCentreShown && QVTPGetSmartDockingParams().m_uiMarkerBmpResID[0] == 0 &&
                          m_markers[4].m_bHighlighted && m_markers[4].m_bVisible;
        CBrush brFrame(bHot ? kHighlightFrame : m_clrShadow);
        dc.FrameRgn(&m_rgnDiamond, &brFrame, 1, 1);
    }
    // The centre marker is last in the array, so stopping at 4 leaves it out.
    for (int i = 0; i < (m_bCentreShown ? 5 : 4); ++i)
        if (m_markers[i].m_bVisible)
            m_markers[i].Draw(dc, bAlpha);
}

// In colour-key mode this forces an immediate WM_PAINT. In alpha mode it draws the group into a
// 32-bit bitmap of the window's size and hands that over at the window's current position. Without
// a window it does nothing, so state changes may come before Create.
void CQVTPSDCentralGroup::Redraw()
{
    HWND hWnd = m_wnd.GetSafeHwnd();
    if (hWnd == NULL)
        return;
    if (!m_bAlpha)
    {
        ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    CRect rc;
    ::GetWindowRect(hWnd, rc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = rc.Width();
    // The negative height again means rows from the top down.
    bi.bmiHeader.biHeight = -rc.Height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hDib = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hDib == NULL)
        return;
    HDC hScreen = ::GetDC(NULL);
    CDC mem;
    // The DC is attached here and detached before DeleteDC further down, so that the CDC
    // destructor does not delete it a second time.
    mem.Attach(::CreateCompatibleDC(hScreen));
    HGDIOBJ hOld = ::SelectObject(mem.GetSafeHdc(), hDib);
    DrawGroup(mem, TRUE);
    POINT ptDst = {rc.left, rc.top}, ptSrc = {0, 0};
    SIZE size = {rc.Width(), rc.Height()};
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(hWnd, hScreen, &ptDst, &size, mem.GetSafeHdc(), &ptSrc, 0, &bf, ULW_ALPHA);
    ::SelectObject(mem.GetSafeHdc(), hOld);
    ::DeleteDC(mem.Detach());
    ::ReleaseDC(NULL, hScreen);
    ::DeleteObject(hDib);
}

// ---------------------------------------------------------------------------------------
// Place marker

BOOL CQVTPSDPlaceMarkerWnd::TabsOnTop = FALSE;

CQVTPSDPlaceMarkerWnd::CQVTPSDPlaceMarkerWnd()
    : m_nShowHideCalls(0), m_pOwnerFrame(NULL), m_rectLast(0, 0, 0, 0), m_rectTab(0, 0, 0, 0), m_bShown(FALSE),
      m_bTabShape(FALSE), m_bUseCaptionColor(FALSE), m_bLayered(FALSE)
{
}

// The window starts with no size and stays hidden until ShowAt or ShowTabShape. The caption colour
// choice is read once here, so a later change of the parameter does not reach an existing window.
BOOL CQVTPSDPlaceMarkerWnd::Create(CWnd* pFrame)
{
    m_pOwnerFrame = pFrame;
    HDC hdc = ::GetDC(NULL);
    const int bpp = ::GetDeviceCaps(hdc, BITSPIXEL);
    ::ReleaseDC(NULL, hdc);
    // With more than 8 bits per pixel the marker is a translucent layered window; otherwise
    // WindowProc inverts the pixels below it.
    m_bLayered = bpp > 8;
    // Style 0 registers the class without a background brush, so erasing paints nothing over the
    // pixels that the inversion works on.
    static CString strClass = AfxRegisterWndClass(0);
    if (!CreateEx(m_bLayered ? WS_EX_LAYERED : 0, strClass, _T(""), WS_POPUP, 0, 0, 0, 0,
                  pFrame != NULL ? pFrame->GetSafeHwnd() : NULL, NULL))
        return FALSE;
    if (m_bLayered)
        ::SetLayeredWindowAttributes(m_hWnd, 0, 100, LWA_ALPHA);
    m_bUseCaptionColor = QVTPGetSmartDockingParams().m_bUseCaptionColor;
    return TRUE;
}

// Calls with an unchanged rectangle return at once, which avoids flicker during a drag. A change
// hides the old marker first, so a move adds two to m_nShowHideCalls.
void CQVTPSDPlaceMarkerWnd::ShowAt(const CRect& rect)
{
    if (m_bShown && !m_bTabShape && rect == m_rectLast)
        return;
    if (m_hWnd == NULL)
        return;
    Hide();
    // Removes the body-and-tab outline that ShowTabShape may have left on the window; otherwise
    // the rectangle would be clipped to it.
    SetWindowRgn(NULL, FALSE);
    m_bTabShape = FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW);
    ++m_nShowHideCalls;
    // Stored after Hide, which empties the remembered rectangles.
    m_rectLast = rect;
    m_bShown = TRUE;
    // SetWindowPos was told not to redraw, so the paint is forced here. m_bShown must already be
    // TRUE, because WindowProc draws nothing without it.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Shows the outline of a pane body joined with its tab by giving the window a region made of two
// rectangles. The early return compares the rectangles as passed in, not the shifted ones, so
// repeated calls match with TabsOnTop as well.
void CQVTPSDPlaceMarkerWnd::ShowTabShape(const CRect& rectBody, const CRect& rectTabIn)
{
    if (m_bShown && m_bTabShape && rectBody == m_rectLast && rectTabIn == m_rectTab)
        return;
    if (m_hWnd == NULL)
        return;
    Hide();
    CRect body = rectBody, tab = rectTabIn;
    if (TabsOnTop)
    {
        // The tab sits at the top, the body starts below it.
        const int h = rectTabIn.Height();
        // With a body from y 100 to 400 and a tab from 400 to 420, the tab moves by -300 to 100 to
        // 120 and the body then starts at 120. The bottom of the body stays at 400.
        tab.OffsetRect(0, rectBody.top - rectTabIn.top);
        body.top += h;
    }
    CRect all;
    all.UnionRect(body, tab);
    CRgn rgn, rgnTab;
    // Window regions are measured from the window's corner, so the corner of the union is
    // subtracted from each screen coordinate.
    rgn.CreateRectRgn(body.left - all.left, body.top - all.top, body.right - all.left, body.bottom - all.top);
    rgnTab.CreateRectRgn(tab.left - all.left, tab.top - all.top, tab.right - all.left, tab.bottom - all.top);
    rgn.CombineRgn(&rgn, &rgnTab, RGN_OR);
    // The system owns the region after this call, hence Detach.
    SetWindowRgn(static_cast<HRGN>(rgn.Detach()), FALSE);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, all.left, all.top, all.Width(), all.Height(),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW);
    ++m_nShowHideCalls;
    m_rectLast = rectBody;
    m_rectTab = rectTabIn;
    m_bTabShape = TRUE;
    m_bShown = TRUE;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Does nothing when the marker is not shown, so both show methods can call it first without a
// check.
void CQVTPSDPlaceMarkerWnd::Hide()
{
    if (!m_bShown || m_hWnd == NULL)
        return;
    // Read while the window is still in place; the centre is needed after hiding to find the
    // window that was covered.
    CRect rc;
    GetWindowRect(rc);
    ShowWindow(SW_HIDE);
    ++m_nShowHideCalls;
    m_bShown = FALSE;
    // What was under the marker paints again.
    if (m_pOwnerFrame != NULL && m_pOwnerFrame->GetSafeHwnd() != NULL)
        m_pOwnerFrame->UpdateWindow();
    // The lookup must follow the hiding, or the marker itself could be found. UpdateWindow makes
    // the uncovered area paint now and not once the drag lets other messages through.
    if (HWND hUnder = ::WindowFromPoint(rc.CenterPoint()))
        ::UpdateWindow(hUnder);
    m_rectLast.SetRectEmpty();
    m_rectTab.SetRectEmpty();
}

LRESULT CQVTPSDPlaceMarkerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return CWnd::WindowProc(message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (m_bShown)
    {
        const COLORREF clr = m_bUseCaptionColor ? ::GetSysColor(COLOR_ACTIVECAPTION) : RGB(0x2F, 0x67, 0xBE);
        CRect rc;
        GetClientRect(rc);
        CDC* pDC = CDC::FromHandle(hdc);
        if (m_bLayered)
        {
            // 105 %, each channel capped.
            auto up = [](int c) { return c * 105 / 100 > 255 ? 255 : c * 105 / 100; };
            pDC->FillSolidRect(rc, RGB(up(GetRValue(clr)), up(GetGValue(clr)), up(GetBValue(clr))));
        }
        else
        {
            // PATINVERT XORs this brush with the screen. From 47, 103, 190 it comes to 104, 76,
            // 32, so a white pixel turns into 151, 179, 223, a light blue.
            const COLORREF inv = RGB((255 - GetRValue(clr)) / 2, (255 - GetGValue(clr)) / 2, (255 - GetBValue(clr)) / 2);
            CBrush br(inv);
            CBrush* pOld = pDC->SelectObject(&br);
            pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
            pDC->SelectObject(pOld);
        }
    }
    ::EndPaint(m_hWnd, &ps);
    return 0;
}
