// The themed button: owner-drawn push button, check box and radio button.
#include "QVTPButton.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPngImage.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Draws a push button, check box or radio button entirely by itself and keeps its check state in
// its own flags instead of in the native control. InitStyle turns the native style into those
// flags before the window type is replaced by owner-draw. Mouse, key and check messages then
// change flags such as m_bPushed, m_bHighlighted and m_bChecked and call Redraw. Painting comes in
// through DrawItem or OnPrintClient to OnDraw, which lays down background, box or border and
// passes the remaining rectangle on to OnDrawText and OnDrawFocusRect. Images live in two sets of
// three strips, unchecked and checked, or in a single standard glyph that replaces them.
IMPLEMENT_DYNCREATE(CQVTPButton, CButton)

BOOL CQVTPButton::m_bWinXPTheme = FALSE;
// Shared by every button, like m_bWinXPTheme. It makes the theme default in InitStyle run once,
// for the first button, so that later buttons do not overwrite what EnableWinXPTheme has set
// since.
BOOL CQVTPButton::m_bWinXPThemeWasChecked = FALSE;

namespace
{
const UINT_PTR kAutoRepeatTimer = 1;
// The low four bits of a button style hold one number, not separate flags, so the type has to be
// masked out and compared or replaced as a whole.
const DWORD kButtonTypeMask = 0xF;
} // namespace

BEGIN_MESSAGE_MAP(CQVTPButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_GETDLGCODE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_GETIMAGE, OnGetImage)
    ON_MESSAGE(BM_SETIMAGE, OnSetImage)
    ON_REGISTERED_MESSAGE(QVTM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, OnSetVMMode)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLAERO, OnSetAero)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROBACKSTAGEMMODE, OnSetBackstageMode)
END_MESSAGE_MAP()

CQVTPButton::CQVTPButton()
    : m_nFlatStyle(BUTTONSTYLE_3D), m_nAlignStyle(ALIGN_CENTER), m_bRightImage(FALSE), m_bTopImage(FALSE),
      m_bTransparent(FALSE), m_bDrawFocus(TRUE), m_bHighlightChecked(TRUE), m_bGrayDisabled(TRUE),
      m_bResponseOnButtonDown(FALSE), m_bDontUseWinXPTheme(FALSE), m_bThemedInDialog(FALSE), m_bOnGlass(FALSE),
      m_bBackstageMode(FALSE), m_bDontAutoGrayscale(FALSE), m_bWasDblClk(FALSE), m_bPushed(FALSE),
      m_bClickiedInside(FALSE), m_bHighlighted(FALSE), m_bCaptured(FALSE), m_bHover(FALSE), m_bChecked(FALSE),
      m_bIndeterminate(FALSE), m_bCheckButton(FALSE), m_b3State(FALSE), m_bRadioButton(FALSE), m_bAutoCheck(FALSE),
      m_bDefaultButton(FALSE), m_bIsLeftText(FALSE), m_bUseWindowText(TRUE), m_nImageWidth(0), m_nImageHeight(0),
      m_bAutoTooltip(FALSE), m_bAutoTooltipPending(FALSE), m_nStdImageId(-1), m_nStdImageDisabledId(-1),
      m_nStdImageState(0), m_nStdImageDisabledState(0), m_pToolTip(NULL), m_hCursor(NULL), m_sizePushOffset(2, 2),
      m_clrRegular((COLORREF)-1), m_clrHover((COLORREF)-1), m_clrFace((COLORREF)-1), m_clrText((COLORREF)-1),
      m_hFont(NULL), m_nAutoRepeatTimeDelay(0)
{
}

CQVTPButton::~CQVTPButton()
{
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
    CleanUpImages();
}

void CQVTPButton::EnableWinXPTheme(BOOL bEnable)
{
    // Takes effect for all buttons at their next paint, since nothing is redrawn here.
    m_bWinXPTheme = bEnable;
}

// Drops both image sets and the standard glyph, which returns the button to having no image at
// all.
void CQVTPButton::CleanUpImages()
{
    for (CQVTPToolBarImages* pImages :
         {&m_Image, &m_ImageHot, &m_ImageDisabled, &m_ImageChecked, &m_ImageCheckedHot, &m_ImageCheckedDisabled})
        pImages->ResetStrip();
    // OnDrawText and SizeToContent go by these sizes, not by the strips. A width of 0 means no
    // image and leaves the whole rectangle to the text.
    m_nImageWidth = m_nImageHeight = 0;
    m_nStdImageId = m_nStdImageDisabledId = -1;
}

// Empties just one of the two sets, but the size and the glyph ids are common to both and are
// reset either way. A caller that clears one set must therefore set the size again, as the
// SetImageFrom methods do from their first image.
void CQVTPButton::ClearImages(BOOL bChecked)
{
    CQVTPToolBarImages* sets[3] = {bChecked ? &m_ImageChecked : &m_Image, bChecked ? &m_ImageCheckedHot : &m_ImageHot,
                                   bChecked ? &m_ImageCheckedDisabled : &m_ImageDisabled};
    for (CQVTPToolBarImages* pImages : sets)
        pImages->ResetStrip();
    m_nImageWidth = m_nImageHeight = 0;
    m_nStdImageId = m_nStdImageDisabledId = -1;
}

// Tries a PNG resource with the given id first and an ordinary bitmap second. The caller owns the
// returned handle. An id of 0 gives NULL, which SetImageFromBitmaps takes as "no such image".
HBITMAP QVTPLoadButtonBitmap(UINT uiBmpResId)
{
    if (uiBmpResId == 0)
        return NULL;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (::FindResource(hInst, MAKEINTRESOURCE(uiBmpResId), _T("PNG")) != NULL)
    {
        CQVTPPngImage png;
        // A PNG resource that is found but cannot be loaded falls through to the bitmap lookup
        // below.
        if (png.Load(uiBmpResId, hInst))
            return (HBITMAP)png.Detach();
    }
    // The DIB section keeps the colour depth of the resource, which SetImageFromBitmaps needs to
    // choose the kind of transparency. The mapping flag replaces the standard greys in the colour
    // table with the system's 3D colours.
    return (HBITMAP)::LoadImage(hInst, MAKEINTRESOURCE(uiBmpResId), IMAGE_BITMAP, 0, 0,
                                LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
}

void CQVTPButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID)
{
    // Needed for an id of 0, which removes the image and returns before SetImageFromBitmaps can do
    // its own clearing.
    ClearImages(FALSE);
    if (uiBmpResId == 0)
        return;
    // The handles were loaded just for this call, so the second argument has them deleted once the
    // strips hold their copies.
    SetImageFromBitmaps(QVTPLoadButtonBitmap(uiBmpResId), TRUE, QVTPLoadButtonBitmap(uiBmpHotResId), FALSE, FALSE,
                        QVTPLoadButtonBitmap(uiBmpDsblResID));
}

namespace
{
// Makes a copy without an alpha channel. The caller must delete the result. The source must not be
// selected into another device context, because a bitmap can be selected into one at a time.
HBITMAP CopyTo24Bits(HBITMAP hbm, int cx, int cy)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cx;
    // A positive height makes a bottom-up bitmap. BitBlt works in logical coordinates, so the
    // picture still comes out upright.
    bi.bmiHeader.biHeight = cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* pBits = NULL;
    HBITMAP hCopy = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    // On NULL the caller goes on with the original bitmap.
    if (hCopy == NULL)
        return NULL;
    HDC hdcSrc = ::CreateCompatibleDC(NULL);
    HDC hdcDst = ::CreateCompatibleDC(NULL);
    // The old objects are selected back before the contexts are deleted, because the copy must be
    // free of any context when it is returned.
    HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbm);
    HGDIOBJ hOldDst = ::SelectObject(hdcDst, hCopy);
    ::BitBlt(hdcDst, 0, 0, cx, cy, hdcSrc, 0, 0, SRCCOPY);
    ::SelectObject(hdcSrc, hOldSrc);
    ::SelectObject(hdcDst, hOldDst);
    ::DeleteDC(hdcSrc);
    ::DeleteDC(hdcDst);
    return hCopy;
}
} // namespace

// Fills one set of strips, unchecked or checked, from up to three bitmaps. Each bitmap gets its
// transparency from its own colour depth. With bAutoDestroy the handles belong to this method
// whatever happens to them, so the three must be different handles.
void CQVTPButton::SetImageFromBitmaps(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot, BOOL bMap3dColors,
                                      BOOL bChecked, HBITMAP hBitmapDisabled)
{
    ClearImages(bChecked);
    const HBITMAP bitmaps[3] = {hBitmap, hBitmapHot, hBitmapDisabled};
    CQVTPToolBarImages* strips[3] = {bChecked ? &m_ImageChecked : &m_Image,
                                     bChecked ? &m_ImageCheckedHot : &m_ImageHot,
                                     bChecked ? &m_ImageCheckedDisabled : &m_ImageDisabled};
    // Without a normal bitmap the hot and disabled ones are not used either, but bAutoDestroy
    // still deletes them below.
    if (hBitmap != NULL)
    {
        for (int i = 0; i < 3; i++)
        {
            // A set without a hot image still takes its disabled one.
            BITMAP bmp = {};
            if (bitmaps[i] == NULL || !::GetObject(bitmaps[i], sizeof(bmp), &bmp))
                continue;
            // The layout uses the size of the normal image alone. Hot and disabled images are
            // drawn from the same top left corner, so they should match it in size.
            if (i == 0)
            {
                m_nImageWidth = bmp.bmWidth;
                m_nImageHeight = bmp.bmHeight;
            }
            CQVTPToolBarImages& strip = *strips[i];
            strip.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
            BOOL bPremultiply = FALSE;
            HBITMAP hbmCopy = NULL;
            // For example, a 24-bit bitmap always gets light grey as its transparent colour, and a
            // 4-bit one gets it only with bMap3dColors. Without that flag the 4-bit one uses the
            // button face colour, and a 32-bit one uses its alpha channel if alpha blending is
            // available.
            if ((bmp.bmBitsPixel > 8 && bmp.bmBitsPixel < 32) || bMap3dColors)
            {
                strip.SetTransparentColor(RGB(192, 192, 192));
                // A 32-bit strip is drawn by its alpha channel and ignores a transparent
                // colour: such an image goes in as 24 bits.
                if (bmp.bmBitsPixel == 32)
                    hbmCopy = CopyTo24Bits(bitmaps[i], bmp.bmWidth, bmp.bmHeight);
            }
            else if (bmp.bmBitsPixel == 32 && CQVTPToolBarImages::IsAlphaBlendBound())
            {
                // The value -1 switches the transparent colour off, so that the alpha channel
                // alone decides what shows through.
                strip.SetTransparentColor((COLORREF)-1);
                bPremultiply = TRUE;
            }
            else
                strip.SetTransparentColor(qvtpGlobalData.ColorBtnFace);
            // The 24-bit copy can be deleted right after this, because the strip keeps its own
            // copy of the pixels.
            strip.AppendBitmap(hbmCopy != NULL ? hbmCopy : bitmaps[i], TRUE);
            if (hbmCopy != NULL)
                ::DeleteObject(hbmCopy);
            // The strip's own copy is premultiplied, never the caller's bitmap.
            if (bPremultiply)
                strip.PremultiplyIfNeeded(strip.GetImageWell());
            strip.DeleteVariants();
        }
    }
    // Stands outside the loop so that bitmaps which were skipped there are freed too.
    if (bAutoDestroy)
        for (HBITMAP hbm : bitmaps)
            if (hbm != NULL)
                ::DeleteObject(hbm);
}

// The icon counterpart of SetImageFromBitmaps. It does not stop when the normal icon is missing,
// but the image size then stays 0 and OnDrawText draws no image.
void CQVTPButton::SetImageFromIcons(HICON hIcon, BOOL bAutoDestroy, HICON hIconHot, BOOL bChecked,
                                    HICON hIconDisabled, BOOL bAlphaBlend)
{
    ClearImages(bChecked);
    const HICON icons[3] = {hIcon, hIconHot, hIconDisabled};
    CQVTPToolBarImages* strips[3] = {bChecked ? &m_ImageChecked : &m_Image,
                                     bChecked ? &m_ImageCheckedHot : &m_ImageHot,
                                     bChecked ? &m_ImageCheckedDisabled : &m_ImageDisabled};
    for (int i = 0; i < 3; i++)
    {
        ICONINFO info = {};
        // GetIconInfo creates new bitmaps for the colour and mask parts. They belong to this
        // method and are deleted at the end of each pass, apart from the icon itself.
        if (icons[i] == NULL || !::GetIconInfo(icons[i], &info))
            continue;
        BITMAP bmp = {};
        ::GetObject(info.hbmColor != NULL ? info.hbmColor : info.hbmMask, sizeof(bmp), &bmp);
        // An icon without a colour bitmap keeps its two masks one above the other in a single
        // bitmap. A mask of 32 by 64 therefore stands for an icon of 32 by 32.
        const CSize size(bmp.bmWidth, info.hbmColor != NULL ? bmp.bmHeight : bmp.bmHeight / 2);
        if (i == 0)
        {
            m_nImageWidth = size.cx;
            m_nImageHeight = size.cy;
        }
        CQVTPToolBarImages& strip = *strips[i];
        strip.SetImageSize(size);
        // With alpha blending no transparent colour is set, since the icon's own alpha decides.
        if (!bAlphaBlend)
            strip.SetTransparentColor(qvtpGlobalData.ColorBtnFace);
        strip.AppendIcon(icons[i], bAlphaBlend);
        if (info.hbmColor != NULL)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != NULL)
            ::DeleteObject(info.hbmMask);
    }
    if (bAutoDestroy)
        for (HICON h : icons)
            if (h != NULL)
                ::DestroyIcon(h);
}

// Picks one strip of a set: disabled first, then hot, then normal. A disabled button without a
// disabled strip can thus get the hot one while highlighted. The result is never NULL but may be
// an empty strip, so the caller has to check its count.
CQVTPToolBarImages* CQVTPButton::ChooseImages(BOOL bChecked, BOOL bDisabled)
{
    CQVTPToolBarImages& normal = bChecked ? m_ImageChecked : m_Image;
    CQVTPToolBarImages& hot = bChecked ? m_ImageCheckedHot : m_ImageHot;
    CQVTPToolBarImages& disabled = bChecked ? m_ImageCheckedDisabled : m_ImageDisabled;
    if (bDisabled && disabled.GetCount() > 0)
        return &disabled;
    if (m_bHighlighted && hot.GetCount() > 0)
        return &hot;
    return &normal;
}

void CQVTPButton::SetStdImage(int nGlyph, int nState, int nDisabledGlyph, int nDisabledState)
{
    // Must come first, because it resets the size and the ids that are set below. It also empties
    // the strips, so a button has either a glyph or strips.
    CleanUpImages();
    const CSize size = CQVTPMenuGlyphs::Size();
    m_nImageWidth = size.cx;
    m_nImageHeight = size.cy;
    m_nStdImageId = nGlyph;
    m_nStdImageState = nState;
    // A negative id means there is no separate disabled glyph, and OnDrawText then keeps the
    // normal one.
    m_nStdImageDisabledId = nDisabledGlyph;
    m_nStdImageDisabledState = nDisabledState;
}

void CQVTPButton::SetMouseCursorHand()
{
    SetMouseCursor(qvtpGlobalData.LoadHandCursor());
}

void CQVTPButton::SetDrawText(BOOL bUseWindowText, BOOL bRedraw)
{
    m_bUseWindowText = bUseWindowText;
    // The setting may be made before the window exists, in which case the first paint picks it up.
    if (bRedraw && GetSafeHwnd() != NULL)
        Redraw();
}

// UpdateWindow paints before this method returns, so callers must have changed their flags before
// they call it.
void CQVTPButton::Redraw()
{
    Invalidate(TRUE);
    UpdateWindow();
}

// Sets flags for the kinds it knows and never clears one. This matters for a button made with
// Create, which comes here twice. PreCreateWindow passes the real type, then PreSubclassWindow
// passes type 0xB, which matches no case and so leaves the flags alone.
void CQVTPButton::InitStyle(DWORD dwStyle)
{
    switch (dwStyle & kButtonTypeMask)
    {
    case BS_DEFPUSHBUTTON:
        m_bDefaultButton = TRUE;
        break;
    case BS_CHECKBOX:
        m_bCheckButton = TRUE;
        break;
    case BS_AUTOCHECKBOX:
        m_bCheckButton = m_bAutoCheck = TRUE;
        break;
    case BS_3STATE:
        m_bCheckButton = m_b3State = TRUE;
        break;
    case BS_AUTO3STATE:
        m_bCheckButton = m_b3State = m_bAutoCheck = TRUE;
        break;
    case BS_RADIOBUTTON:
        m_bRadioButton = TRUE;
        break;
    case BS_AUTORADIOBUTTON:
        m_bRadioButton = m_bAutoCheck = TRUE;
        break;
    }
    // Push buttons, and boxes that look like them, skip this and keep the alignment held in
    // m_nAlignStyle. Other boxes and radios take theirs from the style.
    if ((m_bCheckButton || m_bRadioButton) && (dwStyle & BS_PUSHLIKE) == 0)
    {
        m_bIsLeftText = (dwStyle & BS_LEFTTEXT) != 0;
        // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask for both bits. With
        // neither bit set the default case gives left alignment.
        switch (dwStyle & BS_CENTER)
        {
        case BS_RIGHT:
            m_nAlignStyle = ALIGN_RIGHT;
            break;
        case BS_CENTER:
            m_nAlignStyle = ALIGN_CENTER;
            break;
        default:
            m_nAlignStyle = ALIGN_LEFT;
            break;
        }
    }
    if (!m_bWinXPThemeWasChecked)
    {
        m_bWinXPThemeWasChecked = TRUE;
        if (!m_bWinXPTheme && AfxGetResourceHandle() != NULL)
            m_bWinXPTheme = TRUE;
    }
}

// Every kind becomes a plain owner-drawn button (type 0xB): the object keeps its kind in
// its own flags. Leaving 0xF for 3-state boxes and plain radios would make them
// BS_DEFCOMMANDLINK for common controls 6, which the dialog manager treats as the default
// push button.
void CQVTPButton::PreSubclassWindow()
{
    // The original style is kept in a local because the type bits are replaced further down, after
    // the flags, the check state and the font have been read.
    const DWORD dwStyle = GetStyle();
    InitStyle(dwStyle);
    // The native state, read while the native button still knows its kind.
    const LRESULT nCheck = (m_bCheckButton || m_bRadioButton) ? ::SendMessage(m_hWnd, BM_GETCHECK, 0, 0) : 0;
    // The dialog set the font before the toolkit took the window over.
    if (m_hFont == NULL)
        m_hFont = (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0);
    ::SetWindowLong(m_hWnd, GWL_STYLE, (LONG)((dwStyle & ~kButtonTypeMask) | BS_OWNERDRAW));
    CButton::PreSubclassWindow();
    // An indeterminate box has both flags set: a native state of 2 gives m_bChecked and
    // m_bIndeterminate. ToggleAuto, OnGetCheck and OnSetCheck use the same pairing.
    m_bChecked = nCheck != BST_UNCHECKED;
    m_bIndeterminate = m_b3State && nCheck == BST_INDETERMINATE;
}

// Or-ing BS_OWNERDRAW and clearing bit 0 would leave type 0xA, which gets no WM_DRAWITEM:
// the type bits are replaced instead.
BOOL CQVTPButton::PreCreateWindow(CREATESTRUCT& cs)
{
    // Has to read the style before the next line wipes out the type.
    InitStyle((DWORD)cs.style);
    cs.style = (cs.style & ~(LONG)kButtonTypeMask) | BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

// ---- painting ----------------------------------------------------------------------------------

void CQVTPButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // The native button asks for this through WM_DRAWITEM. The item state carries disabled, focus
    // and selected bits that the button's own flags do not all repeat.
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    OnDraw(pDC, CRect(lpDIS->rcItem), lpDIS->itemState);
}

void CQVTPButton::DrawParentBackground(CDC* pDC, LPRECT lpRect)
{
    qvtpGlobalData.PaintParentBackground(this, pDC, lpRect);
}

// Paints in layers and narrows rectClient as it goes, so that text, image and focus frame get only
// what the box or border has left over.
void CQVTPButton::OnDraw(CDC* pDCPaint, const CRect& rectItem, UINT uiState)
{
    CQVTPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    // The theme may set this colour during the paint and OnDrawText reads it afterwards. Without
    // the reset, the colour of an earlier state would carry over into this one.
    m_clrText = (COLORREF)-1;
    CRect rectClient = rectItem;
    const BOOL bCheckOrRadio = IsCheckOrRadio();
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();

    if ((m_bThemedInDialog || bCheckOrRadio) && !m_bTransparent)
    {
        if (bCheckOrRadio)
        {
            DrawParentBackground(pDC, rectClient);
            CSize sizeBox(0, 0);
            pTheme->GetCheckRadioDefaultSize(sizeBox);
            CRect rectBox = rectClient;
            // The box stands at the right edge when the text is on its left, and at the left edge
            // otherwise.
            if (m_bIsLeftText)
                rectBox.left = rectBox.right - sizeBox.cx;
            else
                rectBox.right = rectBox.left + sizeBox.cx;
            const DWORD dwStyle = GetStyle();
            const DWORD dwVert = dwStyle & (BS_TOP | BS_BOTTOM);
            // Both vertical bits together mean centred. Only a multi-line button with exactly one
            // of them moves its box to the top or bottom; the others centre it.
            if ((dwStyle & BS_MULTILINE) != 0 && dwVert != (BS_TOP | BS_BOTTOM) && dwVert != 0)
            {
                if (dwVert == BS_BOTTOM)
                    rectBox.top = rectBox.bottom - sizeBox.cy;
                else
                    rectBox.bottom = rectBox.top + sizeBox.cy;
            }
            else
            {
                // With a box 13 high in a button 20 high, the top is 10 - 6 = 4 and the bottom is
                // 17.
                rectBox.top = rectBox.CenterPoint().y - sizeBox.cy / 2;
                rectBox.bottom = rectBox.top + sizeBox.cy;
            }
            const BOOL bEnabled = (uiState & ODS_DISABLED) == 0 && IsWindowEnabled();
            // A disabled button must look neither hot nor pressed, even if the mouse flags are
            // still set.
            const BOOL bHot = m_bHighlighted && bEnabled;
            if (m_bCheckButton)
            {
                // Indeterminate is tested first, because m_bChecked is set in that state as well.
                const int nState = (m_b3State && m_bIndeterminate) ? 2 : (m_bChecked ? 1 : 0);
                pTheme->OnDrawCheckBoxEx(pDC, rectBox, nState, bHot, IsPressed() && bHot, bEnabled);
            }
            else
            {
                // A radio shows its mark while it is held down, before the release has really
                // checked it.
                pTheme->OnDrawRadioButton(pDC, rectBox, m_bChecked || (IsPressed() && bHot), bHot, IsPressed() && bHot,
                                          bEnabled);
            }
            const double dScale = pDC->GetDeviceCaps(LOGPIXELSX) / 96.0;
            // At 96 dpi the scale is 1.0 and the gap is 2. At 144 dpi it is 1.5, cut to 1, which
            // gives 3, and at 192 dpi the gap is 4.
            const int nGap = dScale <= 1.1 ? 2 : (int)dScale + 2;
            if (m_bIsLeftText)
            {
                // From here on rectClient is the caption area beside the box.
                rectClient.right = rectBox.left - nGap;
                rectClient.left += nGap;
            }
            else
            {
                rectClient.left = rectBox.right + nGap;
            }
        }
        else if (pTheme->OnDrawPushButtonFocusRect(pDC, rectClient, this, m_clrText))
        {
            // The theme painted face and border; a face colour of the button's own tints it.
            if (m_clrFace != (COLORREF)-1 && qvtpGlobalData.BitsPerPixel > 8)
            {
                const BOOL bFocused = (uiState & ODS_FOCUS) != 0;
                const BOOL bIdle = !m_bHighlighted && !m_bPushed && !m_bChecked && !bFocused;
                CRect rectTint = rectClient;
                // An idle button is tinted over its full face, less one pixel on glass. Any other
                // state leaves two pixels free around the edge so that the theme's border stays
                // visible.
                rectTint.DeflateRect(bIdle ? (m_bOnGlass ? 1 : 0) : 2, bIdle ? (m_bOnGlass ? 1 : 0) : 2);
                CQVTPDrawManager(*pDC).BrightenRect(rectTint, bIdle ? 50 : 20, (COLORREF)-1, 0, m_clrFace);
            }
            // Takes off the same two pixels as OnDrawBorder, so the content gets the same area
            // whether or not the theme did the painting.
            rectClient.DeflateRect(2, 2);
        }
        else
        {
            // The theme declined, so the button draws its face and border in the ordinary way.
            OnFillBackground(pDC, rectClient);
            OnDrawBorder(pDC, rectClient, uiState);
        }
    }
    else
    {
        if (m_bTransparent)
            DrawParentBackground(pDC, rectClient);
        else
            OnFillBackground(pDC, rectClient);
        OnDrawBorder(pDC, rectClient, uiState);
    }

    // Pushed plain buttons shift their content.
    CRect rectText = rectClient;
    OnDrawText(pDC, rectText, uiState);
    // No frame while the system hides the focus cues (the dialog was used with the mouse).
    if ((uiState & ODS_FOCUS) != 0 && (uiState & ODS_NOFOCUSRECT) == 0 && m_bDrawFocus)
        OnDrawFocusRect(pDC, rectClient);
}

void CQVTPButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    if (m_bTransparent)
    {
        DrawParentBackground(pDC, (LPRECT)&rectClient);
        return;
    }
    const COLORREF clrFace = m_clrFace == (COLORREF)-1 ? qvtpGlobalData.ColorBtnFace : m_clrFace;
    pDC->FillSolidRect(rectClient, clrFace);
    // A checked button gets a lighter face to tell it from one that is only held down. While it is
    // being pressed again it goes back to the plain face.
    if (m_bChecked && m_bHighlightChecked && !(m_bPushed && m_bHighlighted))
        CQVTPDrawManager(*pDC).BrightenRect(rectClient, -1);
}

// Draws the edge and shrinks rectClient, which the caller goes on using. Every path takes two
// pixels off each side, so a button of 100 by 30 leaves 96 by 26 and the content does not jump
// when the edge changes.
void CQVTPButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    if (m_nFlatStyle == BUTTONSTYLE_NOBORDERS)
    {
        rectClient.DeflateRect(2, 2);
        return;
    }
    BOOL bThemed = FALSE;
    if (m_bWinXPTheme && !m_bDontUseWinXPTheme)
    {
        COLORREF clrText = (COLORREF)-1;
        bThemed = CQVTPVisualManager::GetInstance()->OnDrawPushButton(pDC, rectClient, this, clrText);
        // A theme that leaves the colour at -1 has no wish of its own, and OnDrawText then uses
        // its normal choice.
        if (bThemed && clrText != (COLORREF)-1)
            m_clrText = clrText;
    }
    // A checked button looks pressed for as long as it is checked.
    if ((m_bPushed && m_bHighlighted) || (uiState & ODS_SELECTED) != 0 || m_bChecked)
    {
        if (!bThemed)
        {
            // Dark on the top and left and light on the bottom and right makes the face look
            // sunken. The raised edge further down uses the colours the other way round.
            pDC->Draw3dRect(rectClient, qvtpGlobalData.ColorBtnDkShadow, qvtpGlobalData.ColorBtnHilite);
            rectClient.DeflateRect(1, 1);
            if (m_nFlatStyle != BUTTONSTYLE_FLAT)
                pDC->Draw3dRect(rectClient, qvtpGlobalData.ColorBtnShadow, qvtpGlobalData.ColorBtnLight);
            rectClient.DeflateRect(1, 1);
        }
        else
        {
            rectClient.DeflateRect(2, 2);
        }
        // Only the top left corner moves, so centred content shifts by half the offset. With an
        // offset of 2 a content area from 2 to 98 becomes 4 to 98, and its centre goes from 50 to
        // 51.
        if (!m_bWinXPTheme || m_bDontUseWinXPTheme || qvtpGlobalData.InHighContrast())
            rectClient.TopLeft() += m_sizePushOffset;
        return;
    }
    // A flat button gets an edge only while highlighted. Otherwise the else branch just reserves
    // the room for it.
    if (!bThemed && !(m_nFlatStyle == BUTTONSTYLE_FLAT && !m_bHighlighted))
    {
        pDC->Draw3dRect(rectClient, qvtpGlobalData.ColorBtnHilite, qvtpGlobalData.ColorBtnDkShadow);
        rectClient.DeflateRect(1, 1);
        // A semi-flat button has a thin edge at rest and gains this inner one under the mouse.
        if (m_nFlatStyle == BUTTONSTYLE_3D || (m_nFlatStyle == BUTTONSTYLE_SEMIFLAT && m_bHighlighted))
            pDC->Draw3dRect(rectClient, qvtpGlobalData.ColorBtnLight, qvtpGlobalData.ColorBtnShadow);
        rectClient.DeflateRect(1, 1);
    }
    else
    {
        rectClient.DeflateRect(2, 2);
    }
}

// Selects the button's font, or the default GUI font if there is none, and returns the one
// selected before. Callers here save the old font themselves and select it back when they are
// done.
CFont* CQVTPButton::SelectFont(CDC* pDC)
{
    // The font belongs to whoever sent WM_SETFONT and may have been deleted since. A handle that
    // is no longer a font is dropped.
    if (m_hFont != NULL && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = NULL;
    if (m_hFont == NULL)
        return CFont::FromHandle((HFONT)::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT)));
    return pDC->SelectObject(CFont::FromHandle(m_hFont));
}

// Splits the rectangle between image and caption, works out text format and colour, and draws the
// caption before the image. It also settles a pending automatic tooltip, because font and text
// width are known here.
void CQVTPButton::OnDrawText(CDC* pDC, const CRect& rectIn, UINT uiState)
{
    CString strText;
    if (m_bUseWindowText)
        GetWindowText(strText);
    CRect rectText = rectIn;
    CRect rectImage = rectIn;
    const int nHMargin = GetImageHorzMargin();
    const int nVMargin = GetImageVertMargin();
    if (m_nImageWidth > 0)
    {
        // Without a caption the image keeps the whole rectangle and is centred in it.
        if (!strText.IsEmpty())
        {
            if (m_bTopImage)
            {
                rectImage.bottom = rectImage.top + nVMargin + m_nImageHeight;
                rectText.top = rectImage.bottom;
                rectText.bottom -= nVMargin;
            }
            else if (m_bRightImage)
            {
                // With a right edge of 100, a margin of 10 and an image 16 wide, the text ends at
                // 100 - 5 - 16 = 79 and the image runs from 79 to 95. The branch below mirrors
                // this at the left edge.
                rectText.right = rectIn.right - nHMargin / 2 - m_nImageWidth;
                rectImage.left = rectText.right;
                rectImage.right = rectIn.right - nHMargin / 2;
            }
            else
            {
                rectImage.left = rectIn.left + nHMargin / 2;
                rectText.left = rectIn.left + nHMargin / 2 + m_nImageWidth;
                rectImage.right = rectText.left;
            }
        }
        const int dx = (rectImage.Width() - m_nImageWidth) / 2;
        // An image taller than its area starts at the top edge instead of above it.
        const int dy = std::max(0, (rectImage.Height() - m_nImageHeight) / 2);
        rectImage = CRect(CPoint(rectImage.left + dx, rectImage.top + dy), CSize(m_nImageWidth, m_nImageHeight));
    }
    else
    {
        rectImage.SetRectEmpty();
    }

    const HGDIOBJ hOldFont = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
    SelectFont(pDC);
    pDC->SetBkMode(TRANSPARENT);
    const BOOL bCheckOrRadio = IsCheckOrRadio();
    // The text colour is settled in steps, each overriding the one before: system colour,
    // m_clrRegular, then m_clrHover while highlighted. Further down, the theme's colour replaces
    // the first two but never the hover colour.
    COLORREF clrText = (bCheckOrRadio && m_bThemedInDialog) ? qvtpGlobalData.ColorBarText : qvtpGlobalData.ColorBtnText;
    BOOL bHotColour = FALSE;
    if (m_clrRegular != (COLORREF)-1)
        clrText = m_clrRegular;
    if (m_bHighlighted && m_clrHover != (COLORREF)-1)
    {
        clrText = m_clrHover;
        bHotColour = TRUE;
    }

    const DWORD dwStyle = GetStyle();
    UINT uiFormat = DT_END_ELLIPSIS;
    if ((dwStyle & BS_MULTILINE) != 0)
    {
        uiFormat |= DT_WORDBREAK;
        if (!bCheckOrRadio)
            rectText.DeflateRect(nVMargin / 2, nVMargin / 2);
        // Measured on a copy, because DT_CALCRECT overwrites the rectangle it is given.
        CRect rectCalc = rectText;
        pDC->DrawText(strText, rectCalc, DT_CALCRECT | DT_WORDBREAK);
        const DWORD dwVert = dwStyle & (BS_TOP | BS_BOTTOM);
        if (dwVert == BS_TOP)
            rectText.bottom = rectText.top + rectCalc.Height();
        else if (dwVert == BS_BOTTOM)
            rectText.top = rectText.bottom - rectCalc.Height();
        else
        {
            // DT_VCENTER works for single lines only, so wrapped text is centred by hand. Text 26
            // high in an area 40 high starts 7 below the top.
            rectText.top += (rectText.Height() - rectCalc.Height()) / 2;
            rectText.bottom = rectText.top + rectCalc.Height();
        }
    }
    else if (bCheckOrRadio)
    {
        uiFormat |= DT_SINGLELINE | DT_VCENTER;
    }
    else if (strText.Find(_T('\n')) < 0)
    {
        uiFormat |= DT_SINGLELINE | DT_VCENTER;
    }
    else
    {
        // A caption with line breaks is drawn in several lines from the top, even without the
        // multi-line style.
        rectText.DeflateRect(0, nVMargin / 2);
    }
    {
        if (m_nAlignStyle == ALIGN_RIGHT)
            uiFormat |= DT_RIGHT;
        else if (m_nAlignStyle == ALIGN_CENTER)
            uiFormat |= DT_CENTER;
        // The caption of a box or radio already has its gap from OnDraw and needs no further
        // margin.
        if (!bCheckOrRadio)
        {
            if (m_nAlignStyle == ALIGN_LEFT)
                rectText.left += nHMargin / 2;
            else if (m_nAlignStyle == ALIGN_RIGHT)
                rectText.right -= nHMargin / 2;
        }
    }
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        uiFormat |= DT_RTLREADING;

    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if ((uiState & ODS_DISABLED) != 0 && m_bGrayDisabled)
    {
        if (!m_bOnGlass && pTheme->IsButtonFocusVisible())
        {
            pDC->SetTextColor(qvtpGlobalData.ColorBtnHilite);
            CRect rectShadow = rectText;
            // The light copy goes down first, one pixel right and down, so that the grey text
            // drawn over it looks engraved.
            rectShadow.OffsetRect(1, 1);
            OnDrawCaption(pDC, rectShadow, strText, uiFormat, uiState);
        }
        pDC->SetTextColor(pTheme->GetDisabledTextColor());
    }
    else
    {
        if (m_clrText != (COLORREF)-1 && !bHotColour)
            clrText = m_clrText;
        pDC->SetTextColor(clrText);
    }

    // OnSize sets this flag, and the answer is worked out once at the next paint. A single line
    // wider than its area is cut off with an ellipsis, so the full text becomes the tooltip;
    // otherwise the tooltip is switched off.
    if (m_bAutoTooltipPending)
    {
        const CSize sizeText = pDC->GetTextExtent(strText);
        if ((uiFormat & DT_SINGLELINE) != 0 && sizeText.cx > rectText.Width())
            SetTooltip(strText);
        else
            SetTooltip(NULL);
        m_bAutoTooltipPending = FALSE;
    }
    OnDrawCaption(pDC, rectText, strText, uiFormat, uiState);

    if (!rectImage.IsRectEmpty() && m_nStdImageId >= 0)
    {
        int nId = m_nStdImageId;
        int nState = m_nStdImageState;
        if ((uiState & ODS_DISABLED) != 0 && m_bGrayDisabled && m_nStdImageDisabledId >= 0)
        {
            nId = m_nStdImageDisabledId;
            nState = m_nStdImageDisabledState;
        }
        CQVTPMenuGlyphs::Draw(pDC, nId, rectImage.TopLeft(), nState);
    }
    else if (!rectImage.IsRectEmpty() && m_Image.GetCount() > 0)
    {
        const BOOL bDisabled = (uiState & ODS_DISABLED) != 0 && m_bGrayDisabled;
        CQVTPToolBarImages* pImages = ChooseImages(FALSE, bDisabled);
        // The checked set takes over only if it has an image for this state. If not, a checked
        // button keeps its unchecked image.
        if (m_bChecked)
        {
            CQVTPToolBarImages* pChecked = ChooseImages(TRUE, bDisabled);
            if (pChecked->GetCount() > 0)
                pImages = pChecked;
        }
        const BOOL bNormalSet = pImages == &m_Image || pImages == &m_ImageChecked;
        const BOOL bOwnDisabled = pImages == &m_ImageDisabled || pImages == &m_ImageCheckedDisabled;
        CQVTPImagesDrawState ds;
        // Automatic grey applies to the normal strips only, so a hot image still appears in
        // colour.
        ds.m_bGray = bNormalSet && !m_bDontAutoGrayscale && CQVTPVisualManager::GetInstance()->IsAutoGrayscaleImages();
        if (pImages->BeginDrawSequence(ds))
        {
            // A disabled image of the button's own is drawn as it is. The disabled flag is passed
            // on only when another strip stands in for it.
            pImages->Draw(pDC, rectImage.left, rectImage.top, 0, FALSE, bDisabled && !bOwnDisabled);
            pImages->EndDrawSequence(ds);
        }
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CQVTPButton::OnDrawCaption(CDC* pDC, CRect rect, const CString& strText, UINT uiDTFlags, UINT uiState)
{
    if (m_bOnGlass)
    {
        // On glass the colour is chosen again from the state, so the text colour set by OnDrawText
        // does not count here.
        const COLORREF clr = (uiState & ODS_DISABLED) == 0 ? qvtpGlobalData.ColorBarText : qvtpGlobalData.ColorGrayText;
        CQVTPVisualManager::GetInstance()->DrawTextOnGlass(pDC, strText, rect, uiDTFlags, 6, clr);
        return;
    }
    pDC->DrawText(strText, rect, uiDTFlags);
}

void CQVTPButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient)
{
    CRect rect = rectClient;
    if (!IsCheckOrRadio())
    {
        if (m_bThemedInDialog && !CQVTPVisualManager::GetInstance()->IsDefaultButtonBold(this))
            return;
        rect.DeflateRect(1, 1);
        if (m_bOnGlass)
        {
            CQVTPDrawManager(*pDC).DrawDottedFrame(rect);
            return;
        }
        if (!m_bWinXPTheme || m_bDontUseWinXPTheme)
        {
            rect.DeflateRect(1, 1);
            const COLORREF clrFace = m_clrFace == (COLORREF)-1 ? qvtpGlobalData.ColorBtnFace : m_clrFace;
            // With the same colour on all sides this paints a plain frame of face colour.
            // DrawFocusRect inverts what lies beneath it, so it needs an even ground to show
            // clearly.
            pDC->Draw3dRect(rect, clrFace, clrFace);
        }
        pDC->DrawFocusRect(rect);
        return;
    }

    // Check boxes and radios frame their caption only.
    CString strText;
    if (m_bUseWindowText)
        GetWindowText(strText);
    // The mnemonic marker is not visible in the caption and must not add to the measured width.
    strText.Remove(_T('&'));
    const HGDIOBJ hOldFont = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
    SelectFont(pDC);
    CRect rectFocus;
    if ((GetStyle() & BS_MULTILINE) == 0)
    {
        CSize size = pDC->GetTextExtent(strText);
        // The frame goes round image and caption together. Text 60 wide, a margin of 10 and an
        // image 16 wide give 60 + 5 + 16 = 81, before the two pixels added on each side.
        if (m_nImageWidth > 0)
            size.cx += GetImageHorzMargin() / 2 + m_nImageWidth;
        int x = rect.left;
        if (m_nAlignStyle == ALIGN_RIGHT)
            x = rect.right - size.cx;
        else if (m_nAlignStyle == ALIGN_CENTER)
            x = rect.left + (rect.Width() - size.cx) / 2;
        const int y = rect.top + (rect.Height() - size.cy) / 2;
        rectFocus = CRect(CPoint(x, y), size);
        rectFocus.InflateRect(2, 1);
    }
    else
    {
        rectFocus = rect;
        pDC->DrawText(strText, rectFocus, DT_CALCRECT | DT_WORDBREAK);
        // The measured rectangle starts at the top of the area, so it is moved down by half of the
        // free height.
        rectFocus.OffsetRect(0, (rect.Height() - rectFocus.Height()) / 2);
        rectFocus.left -= 1;
        if ((GetStyle() & BS_BOTTOM) == 0)
            rectFocus.bottom += 1;
    }
    // The extra pixels must not carry the frame above or below the caption area.
    rectFocus.top = std::max(rectFocus.top, rectClient.top);
    rectFocus.bottom = std::min(rectFocus.bottom, rectClient.bottom);
    const COLORREF clrOld =
        pDC->SetTextColor(m_bThemedInDialog ? qvtpGlobalData.ColorBarFace : qvtpGlobalData.ColorBtnFace);
    if (m_bOnGlass)
        CQVTPDrawManager(*pDC).DrawDottedFrame(rectFocus);
    else
        pDC->DrawFocusRect(rectFocus);
    pDC->SetTextColor(clrOld);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

// Works out the size that holds image, caption and margins, and applies it unless bCalcOnly is
// set. The window must exist, since its font and device context are used for measuring.
CSize CQVTPButton::SizeToContent(BOOL bCalcOnly)
{
    CClientDC dc(this);
    const HGDIOBJ hOldFont = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
    SelectFont(&dc);
    CString strText;
    GetWindowText(strText);
    CSize sizeText;
    if (strText.Find(_T('\n')) >= 0)
    {
        CRect rect;
        GetClientRect(rect);
        dc.DrawText(strText, rect, DT_CALCRECT);
        sizeText = rect.Size();
    }
    else
    {
        sizeText = dc.GetTextExtent(strText);
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    const int nH = GetImageHorzMargin();
    const int nV = GetImageVertMargin();
    CSize size;
    if (m_bTopImage)
    {
        // With both margins 10, an image of 16 by 16 and text of 40 by 13, this gives 40 + 10 + 10
        // = 60 wide and 16 + 20 + 13 + 10 = 59 high.
        size.cx = std::max((int)m_nImageWidth, (int)sizeText.cx) + nH + (sizeText.cx > 0 ? nH : 0);
        size.cy = m_nImageHeight + 2 * nV + sizeText.cy + (sizeText.cy > 0 ? nV : 0);
    }
    else
    {
        // The same figures side by side give 10 + 16 + 40 + 10 = 76 wide and 16 + 20 = 36 high.
        // The margin after the text is left out when there is no caption.
        size.cx = nH + m_nImageWidth + sizeText.cx + (sizeText.cx > 0 ? nH : 0);
        size.cy = std::max((int)m_nImageHeight, (int)sizeText.cy) + 2 * nV;
    }
    if (!bCalcOnly)
        SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

// ---- messages ----------------------------------------------------------------------------------

BOOL CQVTPButton::OnEraseBkgnd(CDC*)
{
    // OnDraw paints the background itself, and erasing it beforehand would only make the button
    // flicker.
    return TRUE;
}

void CQVTPButton::OnPaint()
{
    // The native button answers the paint by sending WM_DRAWITEM, which leads to DrawItem.
    Default();
}

LRESULT CQVTPButton::OnPrintClient(WPARAM wp, LPARAM lp)
{
    // Only 3-state boxes are drawn directly into the given context; the other kinds go to the
    // default handling. There is no item structure here, so the state is made up from the focus
    // alone.
    if ((lp & PRF_CLIENT) != 0 && m_b3State)
    {
        CRect rect;
        GetClientRect(rect);
        OnDraw(CDC::FromHandle((HDC)wp), rect, ::GetFocus() == m_hWnd ? ODS_FOCUS : 0);
        return 0;
    }
    return Default();
}

void CQVTPButton::OnCancelMode()
{
    Default();
    if (m_bCaptured)
    {
        ::ReleaseCapture();
        // The press is given up without a click, and the flags are cleared before Redraw paints
        // them.
        m_bCaptured = m_bPushed = m_bClickiedInside = m_bHighlighted = m_bHover = FALSE;
        Redraw();
    }
    if (m_nAutoRepeatTimeDelay >= 0)
        KillTimer(kAutoRepeatTimer);
}

void CQVTPButton::OnMouseMove(UINT nFlags, CPoint point)
{
    m_bHover = FALSE;
    // A 3D button without a theme looks the same with the mouse over it, so it is tracked only
    // while the left button is held.
    if ((nFlags & MK_LBUTTON) == 0 && m_nFlatStyle == BUTTONSTYLE_3D && (!m_bWinXPTheme || m_bDontUseWinXPTheme))
    {
        Default();
        return;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    BOOL bChanged = FALSE;
    // During capture the button also gets moves made over other windows, so a point inside the
    // rectangle may still belong to a window lying on top.
    if (rectClient.PtInRect(point) && ::WindowFromPoint(ptScreen) == m_hWnd)
    {
        m_bHover = TRUE;
        bChanged = !m_bHighlighted;
        m_bHighlighted = TRUE;
        // A press that began here and was dragged out pushes the button in again when the mouse
        // returns. A press begun elsewhere does not.
        if ((nFlags & MK_LBUTTON) != 0 && !m_bPushed && m_bClickiedInside)
        {
            m_bPushed = TRUE;
            bChanged = TRUE;
        }
        if (!m_bCaptured)
        {
            // Captured on mere hovering too, because otherwise the button would not hear of the
            // mouse leaving and would stay highlighted.
            SetCapture();
            m_bCaptured = TRUE;
            Redraw();
        }
        else if (bChanged)
            Redraw();
    }
    else
    {
        if ((nFlags & MK_LBUTTON) != 0)
        {
            bChanged = m_bPushed;
            // Dragging out lets the button up but leaves m_bClickiedInside set. A release out here
            // is then no click, while coming back can still make it one.
            m_bPushed = FALSE;
        }
        else
        {
            bChanged = m_bHighlighted;
            m_bHighlighted = FALSE;
        }
        // The capture is kept while any mouse button is down, so that its release is still seen.
        if (m_bCaptured && (nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0)
        {
            ::ReleaseCapture();
            m_bCaptured = FALSE;
            Redraw();
        }
        else if (bChanged)
            Redraw();
    }
    Default();
}

void CQVTPButton::OnLButtonDown(UINT, CPoint)
{
    if (m_bResponseOnButtonDown)
    {
        CWnd* pParent = GetParent();
        // Such a button acts on the press itself. A WM_COMMAND with a high word of 0 is the normal
        // click notification.
        if (pParent != NULL)
            pParent->SendMessage(WM_COMMAND, (WPARAM)GetDlgCtrlID(), (LPARAM)m_hWnd);
    }
    else
    {
        m_bPushed = m_bClickiedInside = m_bHighlighted = TRUE;
        if (!m_bCaptured)
        {
            // Makes sure the release arrives here even if the mouse has left the button by then.
            SetCapture();
            m_bCaptured = TRUE;
        }
        Redraw();
        if (m_nAutoRepeatTimeDelay > 0)
            SetTimer(kAutoRepeatTimer, (UINT)m_nAutoRepeatTimeDelay, NULL);
    }
    Default();
}

void CQVTPButton::ToggleAuto()
{
    if (m_bCheckButton)
    {
        if (m_b3State)
        {
            // The three states follow in a circle: unchecked, checked, indeterminate, unchecked.
            // The middle step keeps m_bChecked set and adds m_bIndeterminate.
            if (!m_bChecked)
                m_bChecked = TRUE;
            else if (!m_bIndeterminate)
                m_bIndeterminate = TRUE;
            else
                m_bChecked = m_bIndeterminate = FALSE;
        }
        else
        {
            m_bChecked = !m_bChecked;
        }
    }
    else if (m_bRadioButton && !m_bChecked)
    {
        // A checked radio stays checked when clicked again. It is cleared only when another one in
        // its group is chosen or its state is set by message.
        m_bChecked = TRUE;
        UncheckRadioButtonsInGroup();
    }
}

void CQVTPButton::OnLButtonUp(UINT, CPoint)
{
    // Must be read before the next line clears the three flags it depends on.
    const BOOL bClick = m_bPushed && m_bClickiedInside && m_bHighlighted;
    m_bPushed = m_bClickiedInside = m_bHighlighted = FALSE;
    // The state changes before the parent is told of the click, so that a handler asking for the
    // check state gets the new one.
    if (bClick && m_bAutoCheck)
        ToggleAuto();
    // The parent's handler may destroy this window. The saved handle lets the checks below notice
    // that and leave before the button is used again.
    const HWND hWnd = m_hWnd;
    if (m_bWasDblClk)
    {
        m_bWasDblClk = FALSE;
        CWnd* pParent = GetParent();
        if (pParent != NULL)
            pParent->SendMessage(WM_COMMAND, (WPARAM)GetDlgCtrlID(), (LPARAM)m_hWnd);
    }
    if (!::IsWindow(hWnd))
        return;
    // Shows the button released before the default handling notifies the parent, whose handler may
    // take a long time.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Default();
    if (!::IsWindow(hWnd))
        return;
    if (m_bCaptured)
    {
        ::ReleaseCapture();
        m_bCaptured = FALSE;
    }
    if (m_nAutoRepeatTimeDelay > 0)
        KillTimer(kAutoRepeatTimer);
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
    {
        m_pToolTip->SendMessage(TTM_POP);
        CString strText;
        GetWindowText(strText);
        m_pToolTip->UpdateTipText(strText, this);
    }
}

void CQVTPButton::OnLButtonDblClk(UINT, CPoint)
{
    // Windows sends this message in place of the second press of a quick pair, so the flags are
    // set as in OnLButtonDown. The release then counts as a click for ToggleAuto too.
    m_bPushed = m_bClickiedInside = m_bHighlighted = TRUE;
    Redraw();
    Default();
    // Used up by the next OnLButtonUp, which then sends the parent a WM_COMMAND of its own.
    m_bWasDblClk = TRUE;
}

BOOL CQVTPButton::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hCursor != NULL)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (rectClient.PtInRect(pt))
        {
            ::SetCursor(m_hCursor);
            // TRUE ends the handling here, so that the default cursor does not replace the one
            // just set.
            return TRUE;
        }
    }
    return (BOOL)Default();
}

void CQVTPButton::OnEnable(BOOL bEnable)
{
    if (!bEnable)
    {
        // A press still under way when the button is disabled is dropped, and the later release
        // does not count as a click.
        m_bPushed = m_bClickiedInside = m_bHighlighted = FALSE;
        if (m_bCaptured)
        {
            ::ReleaseCapture();
            m_bCaptured = FALSE;
        }
    }
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Default();
}

void CQVTPButton::OnSize(UINT, int, int)
{
    // A new width may cut the caption off or make it fit again, so the next OnDrawText has to
    // measure it afresh.
    m_bAutoTooltipPending = m_bAutoTooltip;
    Default();
}

void CQVTPButton::OnKillFocus(CWnd*)
{
    Default();
    if (m_bCaptured)
    {
        ::ReleaseCapture();
        m_bCaptured = FALSE;
    }
    // Losing the focus cancels a press under way, so a release that follows is no click.
    m_bPushed = m_bClickiedInside = m_bHighlighted = m_bHover = FALSE;
    Redraw();
}

void CQVTPButton::OnTimer(UINT_PTR nIDEvent)
{
    // The timer runs on while the mouse is dragged outside, but m_bPushed is off then. Repeating
    // pauses there and goes on when the mouse comes back.
    if (nIDEvent == kAutoRepeatTimer && m_bPushed && m_bHighlighted)
    {
        CWnd* pParent = GetParent();
        if (pParent != NULL)
            pParent->SendMessage(WM_COMMAND, (WPARAM)GetDlgCtrlID(), (LPARAM)m_hWnd);
    }
    Default();
}

void CQVTPButton::OnDestroy()
{
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
    Default();
}

// Every kind is type 0xB, whose default answer is DLGC_BUTTON; radios add their bit so
// that the dialog manager walks the group with the arrow keys.
UINT CQVTPButton::OnGetDlgCode()
{
    UINT nCode = (UINT)Default();
    // Replaces the default answer so that a box or radio carries no push button bits.
    if (m_bCheckButton || m_bRadioButton)
        nCode = DLGC_BUTTON;
    if (m_bRadioButton)
        nCode |= DLGC_RADIOBUTTON;
    return nCode;
}

LRESULT CQVTPButton::OnSetFont(WPARAM wp, LPARAM lp)
{
    // The handle is only remembered. The sender still owns the font and must keep it alive while
    // the button uses it.
    m_hFont = (HFONT)wp;
    if (LOWORD(lp) != 0 && m_hWnd != NULL)
        Redraw();
    return 0;
}

LRESULT CQVTPButton::OnGetFont(WPARAM, LPARAM)
{
    return (LRESULT)m_hFont;
}

LRESULT CQVTPButton::OnGetCheck(WPARAM, LPARAM)
{
    // Asked first, because an indeterminate box has m_bChecked set as well.
    if (m_b3State && m_bIndeterminate)
        return BST_INDETERMINATE;
    if (m_bCheckButton || m_bRadioButton)
        return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
    return 0;
}

LRESULT CQVTPButton::OnSetCheck(WPARAM wp, LPARAM)
{
    if (m_b3State)
    {
        // A value of 2 sets both flags, 1 sets only m_bChecked, and 0 clears both.
        m_bChecked = wp != BST_UNCHECKED;
        m_bIndeterminate = wp == BST_INDETERMINATE;
    }
    else if (m_bCheckButton || m_bRadioButton)
    {
        // Both sides are reduced to true or false before they are compared, so any value other
        // than 0 counts as checked. An unchanged state causes no repaint and no walk through the
        // group.
        if ((wp != 0) == (m_bChecked != FALSE))
            return 0;
        m_bChecked = wp != 0;
        if (m_bRadioButton && m_bChecked)
            UncheckRadioButtonsInGroup();
    }
    else
    {
        return 0;
    }
    Redraw();
    return 0;
}

LRESULT CQVTPButton::OnSetVMMode(WPARAM wp, LPARAM)
{
    // No repaint here: the mode shows the next time the button is painted.
    m_bThemedInDialog = (BOOL)wp;
    return 0;
}

LRESULT CQVTPButton::OnSetAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}

LRESULT CQVTPButton::OnSetBackstageMode(WPARAM, LPARAM)
{
    // The parameter is not looked at, so this message can switch the mode on but not off.
    m_bBackstageMode = TRUE;
    return 0;
}

// ---- groups, keys, tooltip ---------------------------------------------------------------------

void CQVTPButton::UncheckRadioButtonsInGroup()
{
    CWnd* pParent = GetParent();
    // The walk below ends when it comes back to this button, which it need not do if this button
    // is hidden or disabled. In that case the rest of the group is left as it is.
    if (pParent == NULL || !IsWindowVisible() || !IsWindowEnabled())
        return;
    BOOL bTabStopRemoved = FALSE;
    for (HWND hWnd = ::GetNextDlgGroupItem(pParent->m_hWnd, m_hWnd, FALSE); hWnd != NULL && hWnd != m_hWnd;
         hWnd = ::GetNextDlgGroupItem(pParent->m_hWnd, hWnd, FALSE))
    {
        // Returns only objects that are already attached to a window, so foreign controls give
        // NULL. Together with the class check this makes the cast below valid.
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CQVTPButton)))
            continue;
        CQVTPButton* pButton = static_cast<CQVTPButton*>(pWnd);
        if (!pButton->m_bRadioButton)
            continue;
        // The tab stop moves with the check mark, so that the Tab key enters the group at the
        // chosen radio. This button takes it over below only if another one had it.
        if ((pButton->GetStyle() & WS_TABSTOP) != 0)
        {
            pButton->ModifyStyle(WS_TABSTOP, 0);
            bTabStopRemoved = TRUE;
        }
        if (pButton->m_bChecked)
        {
            pButton->m_bChecked = FALSE;
            pButton->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    if (bTabStopRemoved)
        ModifyStyle(0, WS_TABSTOP);
}

// Moves check mark and focus to the next or previous usable radio of the group and tells its
// parent. It returns FALSE if nothing was done, and the key then goes on to the normal handling.
BOOL CQVTPButton::CheckNextRadioInGroup(BOOL bNext)
{
    CWnd* pParent = GetParent();
    if (!m_bRadioButton || pParent == NULL || CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    CQVTPButton* pFound = NULL;
    // The last argument asks for the previous item, hence the negation. A group with no other
    // radio leads back to this button and ends the loop with nothing found.
    for (HWND hWnd = ::GetNextDlgGroupItem(pParent->m_hWnd, m_hWnd, !bNext); hWnd != NULL && hWnd != m_hWnd;
         hWnd = ::GetNextDlgGroupItem(pParent->m_hWnd, hWnd, !bNext))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CQVTPButton)) &&
            static_cast<CQVTPButton*>(pWnd)->m_bRadioButton && pWnd->IsWindowVisible() && pWnd->IsWindowEnabled())
        {
            pFound = static_cast<CQVTPButton*>(pWnd);
            break;
        }
    }
    if (pFound == NULL || pFound->m_bChecked)
        return FALSE;
    // Going through the message makes OnSetCheck clear the rest of the group, this button
    // included. The parent is notified last and so finds check mark and focus already moved.
    pFound->SendMessage(BM_SETCHECK, 1);
    pFound->SetFocus();
    CWnd* pFoundParent = pFound->GetParent();
    if (pFoundParent != NULL)
        pFoundParent->SendMessage(WM_COMMAND, (WPARAM)::GetWindowLong(pFound->m_hWnd, GWL_ID), (LPARAM)pFound->m_hWnd);
    return TRUE;
}

BOOL CQVTPButton::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message)
    {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->RelayEvent(pMsg);
        if (pMsg->message == WM_LBUTTONDOWN)
            SetFocus();
        break;
    case WM_KEYDOWN:
        // Enter clicks the push button that has the focus. The key is swallowed so that the dialog
        // does not press its default button as well. With a popup menu open, the key is left to
        // the menu.
        if (pMsg->wParam == VK_RETURN && CQVTPPopupMenu::GetActiveMenu() == NULL && !m_bCheckButton &&
            !m_bRadioButton)
        {
            CWnd* pParent = GetParent();
            if (pParent != NULL)
                pParent->SendMessage(WM_COMMAND, (WPARAM)GetDlgCtrlID(), (LPARAM)m_hWnd);
            return TRUE;
        }
        if (m_bAutoCheck && GetParent() != NULL)
        {
            if (pMsg->wParam == VK_SPACE && m_bCheckButton)
            {
                // Toggles first and notifies afterwards, as a mouse click does. Returning TRUE
                // keeps the key from the native button, which would otherwise act on it too.
                ToggleAuto();
                Redraw();
                GetParent()->SendMessage(WM_COMMAND, (WPARAM)::GetWindowLong(m_hWnd, GWL_ID), (LPARAM)m_hWnd);
                return TRUE;
            }
            // Left and up go back, right and down go forward. Check boxes get FALSE here, so their
            // arrow keys pass on to the dialog.
            if ((pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP) && CheckNextRadioInGroup(FALSE))
                return TRUE;
            if ((pMsg->wParam == VK_RIGHT || pMsg->wParam == VK_DOWN) && CheckNextRadioInGroup(TRUE))
                return TRUE;
        }
        break;
    }
    return CButton::PreTranslateMessage(pMsg);
}

LRESULT CQVTPButton::OnGetImage(WPARAM wp, LPARAM)
{
    if (wp == IMAGE_BITMAP)
        return (LRESULT)m_Image.GetImageWell();
    if (wp == IMAGE_ICON && m_Image.GetCount() > 0)
        return (LRESULT)m_Image.MakeIcon(0);
    return 0;
}

LRESULT CQVTPButton::OnSetImage(WPARAM wp, LPARAM lp)
{
    // The sender keeps its handle, so nothing is destroyed. Mapping is on for bitmaps, which makes
    // light grey transparent at any colour depth and takes a 32-bit image in as 24 bits.
    if (wp == IMAGE_BITMAP)
        SetImageFromBitmaps((HBITMAP)lp, FALSE, NULL, TRUE, FALSE, NULL);
    else if (wp == IMAGE_ICON)
        SetImageFromIcons((HICON)lp, FALSE, NULL, FALSE, NULL, FALSE);
    return 0;
}

// The tooltip manager's settings changed: the tooltip is made again with them, keeping its text.
LRESULT CQVTPButton::OnUpdateToolTips(WPARAM wp, LPARAM)
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL || (wp & QVTP_TOOLTIP_TYPE_BUTTON) == 0)
        return 0;
    // The text is taken from the old tooltip before the next call replaces it.
    CString strText;
    m_pToolTip->GetText(strText, this);
    if (!CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_BUTTON))
        return 0;
    m_pToolTip->AddTool(this, strText);
    return 0;
}

void CQVTPButton::SetTooltip(LPCTSTR lpszToolTipText)
{
    if (m_hWnd == NULL)
        return;
    // NULL silences the tooltip but keeps the control, so that a later text can be set without
    // creating it again.
    if (lpszToolTipText == NULL)
    {
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->Activate(FALSE);
        return;
    }
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
    {
        m_pToolTip->UpdateTipText(lpszToolTipText, this);
    }
    else
    {
        if (!CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_BUTTON))
            return;
        m_pToolTip->AddTool(this, lpszToolTipText);
    }
    // Needed after an earlier NULL has switched an existing tooltip off.
    m_pToolTip->Activate(TRUE);
}
