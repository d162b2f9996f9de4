// The Windows theme wrapper: binds the visual-style library at run time and draws the
// standard elements through it; every operation says whether it drew.
#include "QVTPVisualManager.h"
#include "QVTPPaintSupport.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "QVTPBaseControlBar.h"
#include "QVTPControlRenderer.h"
#include "QVTPDockBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPToolBarImages.h"
#include "QVTPWorkspace.h"

using std::max;
using std::min;

// Keeps a table of theme functions and one handle per theme class, and maps control flags to the
// part and state numbers passed to the theme library. OpenThemes fills the handles after
// CloseThemes has emptied them, and a handle left NULL makes the method that needs it return FALSE
// or paint a plain substitute. Part painting mostly goes through DrawBackground, which first tries
// a process-wide cache of ready pixels and otherwise calls the library. The cache is keyed by
// manager and theme handle, so its entries must be dropped whenever the handles are closed. A
// non-null s_pBindingOverride is copied by the constructor in place of the library's functions,
// and also keeps painting away from the cache.
const CQVTPUxThemeBinding* CQVTPWinXPThemeManager::s_pBindingOverride = NULL;

namespace {

// Theme parts by size: the style library looks up its properties, stretches and blends its
// images on every call, which costs hundreds of plain fills for a frame-sized background and
// a hundred for a check box. A part painted once on black and once on white gives its
// premultiplied pixels (the white result less the black one is the part's transparency);
// copying them (a plain blit where the part is opaque) paints what the library paints. Each
// copy is checked once against the library's own painting on a third background and is used
// only if it matches bit for bit. Only true-colour memory targets in text mapping take copies.
class CThemePartCopies
{
public:
    // TRUE: the part was copied into the DC; FALSE: the caller paints it itself.
    BOOL Draw(const void* pOwner, const CQVTPUxThemeBinding& api, HTHEME hTheme, HDC hdc, int nPart, int nState,
              const CRect& rect)
    {
        // The area is computed in 64 bits so that a huge rectangle cannot wrap round and pass the
        // limit of 4,194,304 pixels. At that limit one 32-bit surface takes 16 MB, and Make holds
        // four of them at once.
        if (hTheme == NULL || api.pfnDrawThemeBackground == NULL || rect.IsRectEmpty() ||
            (LONGLONG)rect.Width() * rect.Height() > 2048LL * 2048 || !CopiesFit(hdc))
            return FALSE;
        Entry* pEntry = Find(pOwner, hTheme, nPart, nState, rect.Size());
        // Making an entry is costly, so it happens once per owner, theme, part, state and size. An
        // entry found as Unusable is not made again; it sends the caller straight to the library.
        if (pEntry == NULL)
            pEntry = Make(pOwner, api, hTheme, nPart, nState, rect.Size());
        // A failed blit also gives FALSE, so the caller still paints the part through the library.
        return pEntry != NULL && pEntry->mode != Entry::Unusable &&
               Put(hdc, rect.TopLeft(), *pEntry);
    }

    // The owner's theme handles are closed: their copies go with them.
    void Drop(const void* pOwner)
    {
        // Walking backwards keeps the indices still to be visited valid after an erase. The
        // surface must be freed first, because erasing an Entry does not release its GDI handles.
        for (size_t i = m_entries.size(); i-- > 0;)
            if (m_entries[i].pOwner == pOwner)
            {
                m_entries[i].surface.Free();
                m_entries.erase(m_entries.begin() + i);
            }
    }

private:
    // A 32-bit bitmap selected into its own memory DC, with direct access to its pixels. There is
    // no destructor and a copy shares the same handles, so exactly one copy may call Free. This is
    // what lets an Entry move about inside the vector without losing its bitmap.
    struct Surface
    {
        HDC hdc = NULL;
        HBITMAP hbm = NULL;
        HGDIOBJ hOld = NULL;
        DWORD* pBits = NULL;

        // On failure, whatever was created so far stays in the fields, and the caller has to call
        // Free in either case.
        bool Make(CSize size, DWORD fill)
        {
            hbm = CQVTPDrawManager::CreateDib32(size, (LPVOID*)&pBits);
            hdc = hbm != NULL ? ::CreateCompatibleDC(NULL) : NULL;
            hOld = hdc != NULL ? ::SelectObject(hdc, hbm) : NULL;
            if (hOld == NULL || pBits == NULL)
                return false;
            std::fill(pBits, pBits + (size_t)size.cx * size.cy, fill);
            return true;
        }
        // Handles partly made surfaces too, since each handle is tested. The old bitmap is
        // selected back first because GDI does not delete a bitmap that is still selected into a
        // DC. Resetting the fields makes a second call harmless.
        void Free()
        {
            if (hdc != NULL)
            {
                if (hOld != NULL)
                    ::SelectObject(hdc, hOld);
                ::DeleteDC(hdc);
            }
            if (hbm != NULL)
                ::DeleteObject(hbm);
            *this = Surface();
        }
    };
    struct Entry
    {
        // Opaque entries are copied with BitBlt and Blended ones with per-pixel alpha. Unusable
        // entries hold no surface and only record that the library must paint this part.
        enum Mode { Unusable, Opaque, Blended };
        const void* pOwner;
        HTHEME hTheme;
        int nPart, nState;
        CSize size;
        Mode mode;
        Surface surface;
    };

    // The copies are plain pixel rectangles made without scaling, mirroring or transforms, so a
    // target using any of these is refused. The blend function must be available as well, even
    // though an opaque part would not need it.
    static bool CopiesFit(HDC hdc)
    {
        if (hdc == NULL || ::GetObjectType(hdc) != OBJ_MEMDC || ::GetMapMode(hdc) != MM_TEXT ||
            ::GetGraphicsMode(hdc) != GM_COMPATIBLE || ::GetLayout(hdc) != 0 ||
            !CQVTPToolBarImages::IsAlphaBlendBound())
            return false;
        BITMAP bm = {};
        HGDIOBJ hbm = ::GetCurrentObject(hdc, OBJ_BITMAP);
        return hbm != NULL && ::GetObject(hbm, sizeof(bm), &bm) == sizeof(bm) && bm.bmBitsPixel == 32;
    }
    static BOOL Put(HDC hdc, CPoint pt, const Entry& e)
    {
        if (e.mode == Entry::Opaque)
            return ::BitBlt(hdc, pt.x, pt.y, e.size.cx, e.size.cy, e.surface.hdc, 0, 0, SRCCOPY);
        // The constant alpha of 255 leaves the weighting to each pixel's own alpha, which requires
        // the colours to be premultiplied, as Make delivers them.
        const BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return CQVTPToolBarImages::AlphaBlendShared(hdc, pt.x, pt.y, e.size.cx, e.size.cy, e.surface.hdc, 0, 0,
                                                    e.size.cx, e.size.cy, bf);
    }
    // The returned pointer points into the vector, so it holds only until the next Make or Drop.
    // The size is part of the key because a stretched part has different pixels at each size.
    Entry* Find(const void* pOwner, HTHEME hTheme, int nPart, int nState, CSize size)
    {
        for (Entry& e : m_entries)
            if (e.pOwner == pOwner && e.hTheme == hTheme && e.nPart == nPart && e.nState == nState && e.size == size)
                return &e;
        return NULL;
    }
    // Paints the part on black, white and a third background, derives alpha from the first two and
    // tests the result against the third. Returns NULL, with nothing remembered, if not even a DC
    // could be created for the entry, so a later call tries again. Other failures are stored as
    // Unusable.
    Entry* Make(const void* pOwner, const CQVTPUxThemeBinding& api, HTHEME hTheme, int nPart, int nState, CSize size)
    {
        // Entries are appended at the end, so the front one is the oldest made, whether or not it
        // was used lately. The limit is shared by all managers in the process.
        if (m_entries.size() >= 32) // sizes change while a frame is resized: keep the latest ones
        {
            m_entries.front().surface.Free();
            m_entries.erase(m_entries.begin());
        }
        // The mode starts as Unusable, so a failed surface or a failed paint call below needs no
        // handling of its own.
        Entry e = {pOwner, hTheme, nPart, nState, size, Entry::Unusable, Surface()};
        Surface onWhite, onThird, check;
        const DWORD kThird = 0x5A3C96A5; // some alpha and three different channels
        const RECT rect = {0, 0, size.cx, size.cy};
        const size_t n = (size_t)size.cx * size.cy;
        if (e.surface.Make(size, 0) && onWhite.Make(size, 0x00FFFFFF) && onThird.Make(size, kThird) &&
            check.Make(size, kThird) &&
            SUCCEEDED(api.pfnDrawThemeBackground(hTheme, e.surface.hdc, nPart, nState, &rect, NULL)) &&
            SUCCEEDED(api.pfnDrawThemeBackground(hTheme, onWhite.hdc, nPart, nState, &rect, NULL)) &&
            SUCCEEDED(api.pfnDrawThemeBackground(hTheme, onThird.hdc, nPart, nState, &rect, NULL)))
        {
            ::GdiFlush();
            bool valid = true, opaque = true;
            std::vector<BYTE> alphas(n);
            for (size_t i = 0; i < n && valid; i++)
            {
                const DWORD b = e.surface.pBits[i], w = onWhite.pBits[i];
                int alpha = -1;
                for (int shift = 0; shift < 24 && valid; shift += 8)
                {
                    const int cb = (b >> shift) & 0xFF, cw = (w >> shift) & 0xFF;
                    // On black a channel shows its premultiplied colour c, on white c + (255 - a).
                    // With 128 on black and 255 on white, a = 255 - (255 - 128) = 128; a channel
                    // with 0 and 127 gives 128 as well.
                    const int a = 255 - (cw - cb);
                    // A pixel can be expressed as one premultiplied colour only if its three
                    // channels agree on the alpha and none exceeds it. A part that breaks this,
                    // for example by mixing with the background in another way, is rejected as a
                    // whole.
                    valid = a >= 0 && a <= 255 && cb <= a && (alpha < 0 || a == alpha);
                    alpha = a;
                }
                // When valid has just turned false this value may be out of range, but then the
                // array is not used.
                alphas[i] = (BYTE)alpha;
                opaque = opaque && alpha == 255;
            }
            // Opaque parts are blitted as painted; the others take their alpha for blending.
            if (valid && !opaque)
                for (size_t i = 0; i < n; i++)
                    e.surface.pBits[i] = (e.surface.pBits[i] & 0xFFFFFF) | ((DWORD)alphas[i] << 24);
            if (valid)
            {
                // The mode has to be set before the trial Put, which chooses between copying and
                // blending by it.
                e.mode = opaque ? Entry::Opaque : Entry::Blended;
                Put(check.hdc, CPoint(0, 0), e);
                ::GdiFlush();
                // The comparison covers all four bytes, so a copy that leaves a different top byte
                // than the library does is rejected even if the visible colours agree.
                if (memcmp(check.pBits, onThird.pBits, n * sizeof(DWORD)) != 0)
                    e.mode = Entry::Unusable;
            }
            else
                e.mode = Entry::Unusable;
        }
        onWhite.Free();
        onThird.Free();
        check.Free();
        // The test comes before the release below, because Free also sets hdc to NULL and would
        // make a remembered Unusable entry look like a failed one.
        if (e.surface.hdc == NULL)
        {
            e.surface.Free();
            return NULL;
        }
        if (e.mode == Entry::Unusable) // remembered, so the library paints it without a new check
            e.surface.Free();
        // The vector's copy takes over the GDI handles, so the local entry must not be freed after
        // this.
        m_entries.push_back(e);
        return &m_entries.back();
    }

    std::vector<Entry> m_entries;
};

// One cache serves all managers, created on first use. It is told apart by the owner pointer, so
// each manager must drop its own entries before it goes away.
CThemePartCopies& ThemePartCopies()
{
    static CThemePartCopies copies;
    return copies;
}

} // namespace

// The function table starts out zeroed, so without the library, or without one of its exports, the
// pointers concerned stay NULL and the methods test for that.
CQVTPWinXPThemeManager::CQVTPWinXPThemeManager()
    : m_hThemeWindow(NULL), m_hThemeToolBar(NULL), m_hThemeRebar(NULL), m_hThemeButton(NULL),
      m_hThemeStatusBar(NULL), m_hThemeComboBox(NULL), m_hThemeProgress(NULL), m_hThemeHeader(NULL),
      m_hThemeScrollBar(NULL), m_hThemeExplorerBar(NULL), m_hThemeTree(NULL), m_hThemeStartPanel(NULL),
      m_hThemeTaskBand(NULL), m_hThemeTaskBar(NULL), m_hThemeSpin(NULL), m_hThemeTab(NULL), m_hThemeToolTip(NULL),
      m_hThemeTrack(NULL), m_hThemeMenu(NULL), m_hThemeNavigation(NULL), m_hThemeDll(NULL), m_api(),
      m_pWinStateRenderer(NULL)
{
    // The table is copied, and m_hThemeDll stays NULL, so the destructor has no library to free.
    if (s_pBindingOverride != NULL)
    {
        m_api = *s_pBindingOverride;
        OpenThemes();
        return;
    }
    m_hThemeDll = ::LoadLibraryW(L"UxTheme.dll");
    if (m_hThemeDll == NULL)
        return;
#define QVTP_BIND(member, name) m_api.member = reinterpret_cast<decltype(m_api.member)>(::GetProcAddress(m_hThemeDll, name))
    QVTP_BIND(pfnOpenThemeData, "OpenThemeData");
    QVTP_BIND(pfnCloseThemeData, "CloseThemeData");
    QVTP_BIND(pfnDrawThemeBackground, "DrawThemeBackground");
    QVTP_BIND(pfnGetThemeColor, "GetThemeColor");
    QVTP_BIND(pfnGetThemeSysColor, "GetThemeSysColor");
    QVTP_BIND(pfnGetCurrentThemeName, "GetCurrentThemeName");
    QVTP_BIND(pfnGetWindowTheme, "GetWindowTheme");
    QVTP_BIND(pfnGetThemePartSize, "GetThemePartSize");
#undef QVTP_BIND
    OpenThemes();
}

CQVTPWinXPThemeManager::~CQVTPWinXPThemeManager()
{
    // The handles are closed through functions inside the library, so this must come before
    // FreeLibrary.
    CloseThemes();
    if (m_hThemeDll != NULL)
        ::FreeLibrary(m_hThemeDll);
    delete m_pWinStateRenderer;
}

// Can be called again to pick up a changed theme: old handles and cached copies go first. Opening
// requires the open, close and draw functions together, so no handle is opened that could not be
// closed or used. With the table incomplete, the handles stay NULL.
void CQVTPWinXPThemeManager::OpenThemes()
{
    CloseThemes();
    if (m_api.pfnOpenThemeData != NULL && m_api.pfnCloseThemeData != NULL && m_api.pfnDrawThemeBackground != NULL)
    {
        CWinApp* pApp = AfxGetApp();
        // Without a main window yet, the themes are opened with a NULL owner, which OpenThemeData
        // accepts.
        HWND hOwner = pApp != NULL && pApp->m_pMainWnd != NULL ? pApp->m_pMainWnd->GetSafeHwnd() : NULL;
        struct
        {
            HTHEME* phTheme;
            LPCWSTR lpszClass;
        } classes[] = {{&m_hThemeWindow, L"WINDOW"},       {&m_hThemeToolBar, L"TOOLBAR"},
                       {&m_hThemeButton, L"BUTTON"},       {&m_hThemeStatusBar, L"STATUS"},
                       {&m_hThemeRebar, L"REBAR"},         {&m_hThemeComboBox, L"COMBOBOX"},
                       {&m_hThemeProgress, L"PROGRESS"},   {&m_hThemeHeader, L"HEADER"},
                       {&m_hThemeScrollBar, L"SCROLLBAR"}, {&m_hThemeExplorerBar, L"EXPLORERBAR"},
                       {&m_hThemeTree, L"TREEVIEW"},       {&m_hThemeStartPanel, L"STARTPANEL"},
                       {&m_hThemeTaskBand, L"TASKBAND"},   {&m_hThemeTaskBar, L"TASKBAR"},
                       {&m_hThemeSpin, L"SPIN"},           {&m_hThemeTab, L"TAB"},
                       {&m_hThemeToolTip, L"TOOLTIP"},     {&m_hThemeTrack, L"TRACKBAR"},
                       {&m_hThemeMenu, L"MENU"},           {&m_hThemeNavigation, L"NAVIGATION"}};
        // OpenThemeData gives NULL for a class the current style does not supply, so one missing
        // class disables only the elements that depend on it.
        for (auto& c : classes)
            *c.phTheme = m_api.pfnOpenThemeData(hOwner, c.lpszClass);
    }
    // The window-state images are cut again from the new theme's bitmap.
    delete m_pWinStateRenderer;
    m_pWinStateRenderer = NULL;
}

void CQVTPWinXPThemeManager::CloseThemes()
{
    // The copies are dropped while the handles that key them are still open; a handle opened later
    // could have the same value and match stale pixels.
    ThemePartCopies().Drop(this);
    // Returning early loses no handles, because OpenThemes opens none without a close function.
    if (m_api.pfnCloseThemeData == NULL)
        return;
    // A handle added to the class table in OpenThemes has to be added here too, or it would stay
    // open.
    HTHEME* handles[] = {&m_hThemeWindow,   &m_hThemeToolBar,     &m_hThemeRebar,      &m_hThemeButton,
                         &m_hThemeStatusBar, &m_hThemeComboBox,   &m_hThemeProgress,   &m_hThemeHeader,
                         &m_hThemeScrollBar, &m_hThemeExplorerBar, &m_hThemeTree,      &m_hThemeStartPanel,
                         &m_hThemeTaskBand,  &m_hThemeTaskBar,    &m_hThemeSpin,       &m_hThemeTab,
                         &m_hThemeToolTip,   &m_hThemeTrack,      &m_hThemeMenu,       &m_hThemeNavigation};
    for (HTHEME* ph : handles)
    {
        if (*ph != NULL)
        {
            m_api.pfnCloseThemeData(*ph);
            *ph = NULL;
        }
    }
}

// The common path for painting a part. FALSE means a missing handle or function, or a failed
// library call.
BOOL CQVTPWinXPThemeManager::DrawBackground(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect,
                                            const CRect* pClip)
{
    if (hTheme == NULL || m_api.pfnDrawThemeBackground == NULL)
        return FALSE;
    // Copies hold the whole part and know no clip rectangle, so clipped calls go directly to the
    // library.
    if (pClip == NULL && s_pBindingOverride == NULL &&
        ThemePartCopies().Draw(this, m_api, hTheme, pDC->GetSafeHdc(), nPart, nState, rect))
        return TRUE;
    return SUCCEEDED(m_api.pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), nPart, nState, &rect, pClip));
}

void CQVTPWinXPThemeManager::DrawThemeSortArrow(CDC* pDC, CRect rect, BOOL bAscending, BOOL /*bUnused*/)
{
    if (m_hThemeHeader != NULL && qvtpGlobalData.IsWin7Plus)
    {
        // A narrow rectangle is widened equally on both sides, keeping the arrow centred. At 10 x
        // 16 the width is below 24, so 12 is added left and right, giving 34 x 16.
        if (rect.Width() < rect.Height() * 3 / 2)
            rect.InflateRect(rect.Height() * 3 / 4, 0);
        DrawBackground(m_hThemeHeader, pDC, 4, bAscending ? 1 : 2, rect);
        return;
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, bAscending ? CQVTPMenuGlyphs::IdArrowUpLarge : CQVTPMenuGlyphs::IdArrowDownLarge,
                                  rect);
}

// The images are cut from the theme's own bitmap on first use and kept until OpenThemes discards
// the renderer.
BOOL CQVTPWinXPThemeManager::DrawThemeWindowStateImage(CDC* pDC, CRect rect, BOOL bFirst, BOOL bSecond, BOOL bThird,
                                                       BOOL bEnabled)
{
    if (m_pWinStateRenderer == NULL)
    {
        // The renderer is stored before the bitmap is requested, so after a failure below it stays
        // in place and later calls stop at the image check without asking again. OpenThemes resets
        // this.
        m_pWinStateRenderer = new CQVTPControlRenderer;
        HBITMAP hbm = NULL;
        if (m_hThemeWindow == NULL ||
            FAILED(qvtpGlobalData.GetThemeBitmap(m_hThemeWindow, 17, 0, 2, 1, &hbm)) || hbm == NULL)
            return FALSE;
        BITMAP bm = {};
        ::GetObject(hbm, sizeof(bm), &bm);
        if (bm.bmWidth < 1 || bm.bmHeight / 8 < 1)
            return FALSE;
        // The bitmap is a vertical stack of eight equal images, so the first one's rectangle
        // describes them all: a height of 168 gives images 21 high.
        CQVTPControlRendererParams params(hbm, (COLORREF)-1, CRect(0, 0, bm.bmWidth, bm.bmHeight / 8),
                                          CRect(2, 2, 2, 2));
        if (!m_pWinStateRenderer->Create(params))
            return FALSE;
    }
    if (m_pWinStateRenderer->GetImages().GetImageWell() == NULL)
        return FALSE;
    // Image 0 remains for an enabled button with no flag set, or with bSecond alone. Disabled wins
    // over all flags and is drawn fainter, with alpha 120 instead of 198.
    int nImage = 0;
    BYTE alpha = 198;
    if (!bEnabled)
    {
        nImage = 7;
        alpha = 120;
    }
    else if (bFirst)
        nImage = 3;
    else if (bSecond && bThird)
        nImage = 2;
    else if (bThird)
        nImage = 1;
    m_pWinStateRenderer->Draw(pDC, rect, nImage, alpha);
    return TRUE;
}

// The state is read from the button window itself. Without a valid window the part is drawn in
// state 1 and no parent background is painted. The result tells whether a button theme is open.
BOOL CQVTPWinXPThemeManager::DrawThemePushButton(CDC* pDC, CRect rect, CWnd* pButton, UINT /*uiState*/)
{
    if (m_hThemeButton == NULL)
        return FALSE;
    int nState = 1;
    if (pButton != NULL && ::IsWindow(pButton->GetSafeHwnd()))
    {
        const HWND hWnd = pButton->GetSafeHwnd();
        const LRESULT state = ::SendMessage(hWnd, BM_GETSTATE, 0, 0);
        const BOOL bPushed = (state & BST_PUSHED) != 0;
        const BOOL bHot = (state & BST_HOT) != 0;
        if (!::IsWindowEnabled(hWnd))
            nState = 4;
        else if ((bPushed && bHot) || ::SendMessage(hWnd, BM_GETCHECK, 0, 0) != 0)
            nState = 3;
        else if (bHot)
            nState = 2;
        else if ((::GetWindowLong(hWnd, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
            nState = 5;
        // Must precede the part, which can be transparent in places such as its corners and would
        // otherwise let old pixels show through.
        qvtpGlobalData.PaintParentBackground(pButton, pDC, rect);
    }
    DrawBackground(m_hThemeButton, pDC, 1, nState, rect);
    return TRUE;
}

BOOL CQVTPWinXPThemeManager::DrawThemeProgressWithText(CDC* pDC, CWnd* /*pStatusBar*/, CRect rect, long nTotal,
                                                       long nValue, COLORREF /*clrBar*/, COLORREF /*clrBarEnd*/,
                                                       COLORREF /*clrText*/, BOOL bShowText)
{
    CRect rectFilled;
    // A total of 0 leaves rectFilled empty, which avoids the division and makes
    // DrawThemeProgressBar paint the track alone. Otherwise, a width of 200 with value 30 of 120
    // gives a filled width of 50 and the text 25%.
    if (nTotal != 0)
    {
        rectFilled = rect;
        rectFilled.right = rect.left + (int)((LONGLONG)rect.Width() * nValue / nTotal);
    }
    if (!DrawThemeProgressBar(pDC, rect, rectFilled, FALSE, FALSE, nValue, 0, nTotal))
        return FALSE;
    if (bShowText && nTotal != 0)
    {
        // 64 bits: value x 100 overflows 32 bits above 21,474,836.
        CString strText;
        strText.Format(_T("%d%%"), (int)((LONGLONG)nValue * 100 / nTotal));
        const COLORREF clrOld = pDC->SetTextColor(qvtpGlobalData.ColorBtnText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(strText, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
    }
    return TRUE;
}

BOOL CQVTPWinXPThemeManager::DrawThemeComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                      BOOL bIsHighlighted)
{
    if (m_hThemeComboBox == NULL)
        return FALSE;
    // Disabled wins over dropped, and dropped over highlighted.
    const int nState = bDisabled ? 4 : bIsDropped ? 3 : bIsHighlighted ? 2 : 1;
    DrawBackground(m_hThemeComboBox, pDC, 1, nState, rect);
    return TRUE;
}

// The open window theme serves only as a condition here; the frame itself is a plain one-pixel
// rectangle in the highlight colour. An idle item gets TRUE with nothing painted.
BOOL CQVTPWinXPThemeManager::DrawThemeHotFrame(CDC* pDC, CRect rect, CObject* /*pOwner*/, BOOL bHighlighted,
                                               BOOL bPressed)
{
    // Draw3dRect changes the DC's background colour, so the keeper has to be alive before it is
    // called.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (m_hThemeWindow == NULL)
        return FALSE;
    if (bHighlighted || bPressed)
    {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, qvtpGlobalData.ColorHilite, qvtpGlobalData.ColorHilite);
    }
    return TRUE;
}

// Enlarges the rectangle to the owning frame's extent, in the window's client coordinates, so that
// the window shows its own section of one large background. When the theme cannot be used the area
// is filled with the bar face brush, so FALSE does not mean it was left unpainted.
BOOL CQVTPWinXPThemeManager::FillThemeParentBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (m_api.pfnDrawThemeBackground == NULL || m_hThemeRebar == NULL || pWnd == NULL)
    {
        pDC->FillRect(rect, &qvtpGlobalData.BrushBarFace);
        return FALSE;
    }
    // The frame the window belongs to; a floating bar belongs to the frame it docks in, not to
    // its mini frame.
    CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pWnd);
    const BOOL bFloating = pBar != NULL && pBar->IsFloating();
    CWnd* pFrame = bFloating ? (CWnd*)pBar->GetDockSite() : NULL;
    // Also reached by a floating bar without a dock site.
    if (pFrame == NULL)
        pFrame = pWnd->GetParentFrame();
    if (pFrame == NULL)
        pFrame = pWnd->GetParent();
    if (pFrame != NULL)
    {
        CRect rectFrame;
        pFrame->GetWindowRect(rectFrame);
        pWnd->ScreenToClient(rectFrame);
        // If the frame begins 40 pixels left of the window's client area, rectFrame.left is -40
        // and painting starts outside the window. A floating bar keeps its own left and top, since
        // its position on screen has no relation to the frame's background.
        rect.right = max(rect.right, rectFrame.right);
        rect.bottom = max(rect.bottom, rectFrame.bottom);
        if (!bFloating)
        {
            rect.left = rectFrame.left;
            rect.top = rectFrame.top;
            // The rebar background runs from the top of the main frame's client area, so the
            // bars of one frame show one continuous background; dock bars keep their own top.
            if (!pWnd->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)))
            {
                CWnd* pTop = QVTPTopFrameOf(pFrame);
                if (pTop == NULL)
                    pTop = pFrame;
                CRect rectClient;
                pTop->GetClientRect(rectClient);
                pTop->MapWindowPoints(pWnd, rectClient);
                rect.top = rectClient.top;
            }
        }
    }
    // The same choice DrawBackground makes for an unclipped part. As copies are keyed by size and
    // not position, bars whose enlarged rectangles are equally large share one.
    if (s_pBindingOverride == NULL &&
        ThemePartCopies().Draw(this, m_api, m_hThemeRebar, pDC->GetSafeHdc(), 0, 0, rect))
        return TRUE;
    return SUCCEEDED(m_api.pfnDrawThemeBackground(m_hThemeRebar, pDC->GetSafeHdc(), 0, 0, &rect, NULL));
}

BOOL CQVTPWinXPThemeManager::DrawThemeCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                               BOOL bPressed)
{
    if (m_hThemeButton == NULL)
        return FALSE;
    nState = max(0, min(2, nState));
    // Each of the three check states owns four consecutive numbers: normal, highlighted, pressed,
    // disabled. Check state 1 while pressed gives 1 + 4 + 2 = 7. The clamp above keeps the result
    // within 1 to 12.
    const int nThemeState = 1 + 4 * nState + (!bEnabled ? 3 : bPressed ? 2 : bHighlighted ? 1 : 0);
    DrawBackground(m_hThemeButton, pDC, 3, nThemeState, rect);
    return TRUE;
}

// States 1 to 4 are the unchecked button as normal, highlighted, pressed and disabled; 5 to 8
// repeat that order for the checked one.
BOOL CQVTPWinXPThemeManager::DrawThemeRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked,
                                                  BOOL bEnabled, BOOL bPressed)
{
    if (m_hThemeButton == NULL)
        return FALSE;
    int nState;
    if (!bEnabled)
        nState = bChecked ? 8 : 4;
    else if (bPressed)
        nState = bChecked ? 7 : 3;
    else if (bChecked)
        nState = bHighlighted ? 6 : 5;
    else
        nState = bHighlighted ? 2 : 1;
    DrawBackground(m_hThemeButton, pDC, 2, nState, rect);
    return TRUE;
}

// Paints the track, then the filled portion over it. An empty filled rectangle, or a position at
// the minimum, leaves just the track and still counts as drawn. In infinite mode the position is
// ignored, and only an empty range suppresses the filling.
BOOL CQVTPWinXPThemeManager::DrawThemeProgressBar(CDC* pDC, CRect rectBar, CRect rectFilled, BOOL bInfinite,
                                                  BOOL bVertical, int nPos, int nMin, int nMax)
{
    if (m_hThemeProgress == NULL)
        return FALSE;
    const BOOL bVista = qvtpGlobalData.IsVistaPlus;
    if (bVista)
        DrawBackground(m_hThemeProgress, pDC, bVertical ? 12 : 11, 1, rectBar);
    else
        DrawBackground(m_hThemeProgress, pDC, 1, 0, rectBar);
    if (rectFilled.IsRectEmpty())
        return TRUE;
    if (!bInfinite)
    {
        if (nPos == nMin)
            return TRUE;
        // The filling starts one pixel in from its origin, which is the bottom for a vertical bar
        // and the left for a horizontal one.
        if (bVertical)
            rectFilled.bottom--;
        else
            rectFilled.left++;
    }
    else if (nMin == nMax)
        return TRUE;
    // The track rectangle is passed as the clip, so a filling that reaches beyond it is cut off;
    // this also keeps the part out of the copy cache.
    if (bVista)
        DrawBackground(m_hThemeProgress, pDC, bVertical ? 6 : 5, 1, rectFilled, &rectBar);
    else
        DrawBackground(m_hThemeProgress, pDC, bVertical ? 4 : 3, 0, rectFilled, &rectBar);
    return TRUE;
}

// Returns -1 if the theme name cannot be obtained, 1, 2 or 3 for the colour schemes normalcolor,
// homestead and metallic of a style file named Luna or Aero, and 0 for anything else.
int CQVTPWinXPThemeManager::GetStandardWindowsTheme()
{
    if (m_api.pfnGetCurrentThemeName == NULL)
        return -1;
    WCHAR szFile[MAX_PATH] = {}, szColor[MAX_PATH] = {};
    if (FAILED(m_api.pfnGetCurrentThemeName(szFile, MAX_PATH, szColor, MAX_PATH, NULL, 0)))
        return -1;
    CStringW strPath(szFile);
    // Reduces the path to the bare file name, so a path ending in \Luna.msstyles becomes Luna.
    // Without a backslash ReverseFind gives -1 and Mid(0) keeps the whole string.
    CStringW strBase = strPath.Mid(strPath.ReverseFind(L'\\') + 1);
    const int nDot = strBase.ReverseFind(L'.');
    if (nDot >= 0)
        strBase = strBase.Left(nDot);
    if (strBase.CompareNoCase(L"Luna") != 0 && strBase.CompareNoCase(L"Aero") != 0)
        return 0;
    // An additional test that runs only if the colour function and the button theme are present;
    // without them the names alone decide.
    if (m_api.pfnGetThemeColor != NULL && m_hThemeButton != NULL)
    {
        COLORREF clr = 0;
        if (FAILED(m_api.pfnGetThemeColor(m_hThemeButton, 1, 0, 3823, &clr)) || clr == 1)
            return 0;
    }
    const CStringW strColor(szColor);
    if (strColor.CompareNoCase(L"normalcolor") == 0)
        return 1;
    if (strColor.CompareNoCase(L"homestead") == 0)
        return 2;
    if (strColor.CompareNoCase(L"metallic") == 0)
    {
        // Find is case-sensitive, hence the lowering. The whole path is searched, so a folder name
        // containing royale is enough to give 0.
        strPath.MakeLower();
        return strPath.Find(L"royale") >= 0 ? 0 : 3;
    }
    return 0;
}
