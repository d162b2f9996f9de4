// The Direct2D back end: process-wide start-up of the three factories, DC and bitmap
// render targets, frames, and the native objects of the drawing resources.
#include "QVTPGraphicsD2DNative.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"

#include <afxprint.h>

#include <algorithm>
#include <cmath>

using namespace qvtp_d2d;

// Draws with Direct2D either onto a device context or into an image, and builds the native objects
// behind brushes, stroke styles and geometries. One set of process-wide factories serves the
// managers; a manager on a device context holds a DC render target, and a manager for an image
// borrows a bitmap target from its owner. A frame runs from attaching, through BeginDraw, which
// picks the current target, to EndDraw, which hands the picture to the image or the printed page.
// Native objects are made on first use, cached in their resource, and must be released while the
// factories are still loaded.
IMPLEMENT_DYNCREATE(CQVTPGraphicsManagerD2D, CQVTPGraphicsManager)

BOOL CQVTPGraphicsManagerD2D::s_bStarted = FALSE;
// Stays TRUE after the factories are unloaded, so a second start-up does not call CoInitialize
// again.
BOOL CQVTPGraphicsManagerD2D::s_bComInitialized = FALSE;
HMODULE CQVTPGraphicsManagerD2D::s_hD2D = NULL;
HMODULE CQVTPGraphicsManagerD2D::s_hDWrite = NULL;
ID2D1Factory* CQVTPGraphicsManagerD2D::s_pD2DFactory = NULL;
IDWriteFactory* CQVTPGraphicsManagerD2D::s_pWriteFactory = NULL;
IWICImagingFactory* CQVTPGraphicsManagerD2D::s_pWICFactory = NULL;
IDWriteGdiInterop* CQVTPGraphicsManagerD2D::s_pGdiInterop = NULL;
// Replaced by the desktop resolution once the Direct2D factory exists; AttachDCWithRect multiplies
// it by the manager's scale.
float CQVTPGraphicsManagerD2D::s_dpiX = 96.0f;
float CQVTPGraphicsManagerD2D::s_dpiY = 96.0f;
BOOL CQVTPGraphicsManagerD2D::s_bAxisSnapping = TRUE;
// Taken by a new manager when its constructor gets no parameters; otherwise the parameters decide.
BOOL CQVTPGraphicsManagerD2D::s_bSoftwareRendering = FALSE;
BOOL CQVTPGraphicsManagerD2D::s_bGdiCompatibleText = FALSE;
// The export looked up in D2D1.dll. If the name is not found, the whole start-up fails.
LPCSTR CQVTPGraphicsManagerD2D::s_pszCreateFactoryEntry = "D2D1CreateFactory";

namespace {

// Both entry points are looked up at run time, so these types must match the exported signatures
// and calling convention exactly.
typedef HRESULT(WINAPI* PFN_D2D1CreateFactory)(D2D1_FACTORY_TYPE, REFIID, const D2D1_FACTORY_OPTIONS*, void**);
typedef HRESULT(WINAPI* PFN_DWriteCreateFactory)(DWRITE_FACTORY_TYPE, REFIID, IUnknown**);

// The global data's clean-up unloads the factories through this hook.
struct UnloadHook
{
    UnloadHook() { CQVTPGlobalData::s_pfnUnloadGraphicsFactories = &CQVTPGraphicsManagerD2D::UnloadGraphicsFactories; }
} s_unloadHook;

} // namespace

// ---- start-up -------------------------------------------------------------------------------

BOOL CQVTPGraphicsManagerD2D::LoadGraphicsFactories(int nD2DType, int nDWriteType)
{
    // The factory types of the first successful start-up stay in force: later calls return here
    // and their arguments are ignored.
    if (s_bStarted)
        return TRUE;
    if (!s_bComInitialized)
    {
        // S_FALSE, for a thread that already has COM, counts as success. A thread already set up
        // for the multithreaded apartment gets an error, and start-up stops.
        if (FAILED(::CoInitialize(NULL)))
            return FALSE;
        s_bComInitialized = TRUE;
    }

    if (s_hD2D == NULL)
        s_hD2D = ::LoadLibraryW(L"D2D1.dll");
    if (s_hD2D == NULL)
        return FALSE;
    // A library without its factory is a failed start-up: a manager without a factory
    // could draw nothing.
    PFN_D2D1CreateFactory pfnCreate = (PFN_D2D1CreateFactory)(void*)::GetProcAddress(s_hD2D, s_pszCreateFactoryEntry);
    if (pfnCreate == NULL ||
        FAILED(pfnCreate((D2D1_FACTORY_TYPE)nD2DType, __uuidof(ID2D1Factory), NULL, (void**)&s_pD2DFactory)) ||
        s_pD2DFactory == NULL)
    {
        // Puts the library state back as it was before the attempt, so that a later call can load
        // and try again.
        s_pD2DFactory = NULL;
        ::FreeLibrary(s_hD2D);
        s_hD2D = NULL;
        return FALSE;
    }
    s_pD2DFactory->GetDesktopDpi(&s_dpiX, &s_dpiY);

    // DirectWrite and WIC are optional at this stage: when either is unavailable its factory
    // pointer stays NULL and start-up still succeeds.
    s_hDWrite = ::LoadLibraryW(L"DWrite.dll");
    if (s_hDWrite != NULL)
    {
        PFN_DWriteCreateFactory pfnWrite =
            (PFN_DWriteCreateFactory)(void*)::GetProcAddress(s_hDWrite, "DWriteCreateFactory");
        if (pfnWrite == NULL ||
            FAILED(pfnWrite((DWRITE_FACTORY_TYPE)nDWriteType, __uuidof(IDWriteFactory), (IUnknown**)&s_pWriteFactory)))
            s_pWriteFactory = NULL;
    }
    if (FAILED(::CoCreateInstance(kClsidWICImagingFactory, NULL, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                                  (void**)&s_pWICFactory)))
        s_pWICFactory = NULL;

    s_bStarted = TRUE;
    return TRUE;
}

void CQVTPGraphicsManagerD2D::UnloadGraphicsFactories()
{
    // Nothing to release before a completed start-up, nor on a second call.
    if (!s_bStarted)
        return;
    ForgetResolvedFamilies();
    SafeRelease(s_pD2DFactory);
    SafeRelease(s_pGdiInterop);
    SafeRelease(s_pWriteFactory);
    SafeRelease(s_pWICFactory);
    // The libraries go last, because the Release calls above run code inside them.
    if (s_hD2D != NULL)
        ::FreeLibrary(s_hD2D);
    if (s_hDWrite != NULL)
        ::FreeLibrary(s_hDWrite);
    s_hD2D = s_hDWrite = NULL;
    // Lets the next LoadGraphicsFactories call start everything again.
    s_bStarted = FALSE;
}

BOOL CQVTPGraphicsManagerD2D::IsValid() const
{
    // More than a query: it starts the factories if they are not running yet. The arguments ask
    // for a single-threaded Direct2D factory and an isolated DirectWrite one.
    return LoadGraphicsFactories(0, 1);
}

// ---- construction ---------------------------------------------------------------------------

CQVTPGraphicsManagerD2D::CQVTPGraphicsManagerD2D(CDC* pDC, BOOL bDoubleBuffer, CQVTPGraphicsManagerParams* pParams)
    : m_pDCRenderTarget(NULL), m_pBitmapRenderTarget(NULL), m_pRenderTarget(NULL), m_pLayer(NULL),
      m_bAxisClip(FALSE), m_bAttachError(FALSE), m_pBoundDC(NULL), m_bSoftwareTarget(FALSE), m_hbmPrint(NULL),
      m_hdcPrint(NULL), m_hbmPrintOld(NULL), m_pTextFormats(NULL), m_pImageTargets(NULL)
{
    m_nType = KIND_D2D;
    // Without factories the manager stays an empty shell: no render target, no bound DC, and
    // BeginDraw returns FALSE.
    if (!LoadGraphicsFactories(0, 1))
        return;
    m_nCapabilities = CAP_ALL;

    D2D1_RENDER_TARGET_PROPERTIES props;
    m_bSoftwareTarget = pParams != NULL ? pParams->renderTargetType != 0 : s_bSoftwareRendering;
    props.type = m_bSoftwareTarget ? D2D1_RENDER_TARGET_TYPE_SOFTWARE : D2D1_RENDER_TARGET_TYPE_DEFAULT;
    // A DC render target accepts this BGRA format; the alpha mode is the part a caller can choose.
    props.pixelFormat.format = DXGI_FORMAT_B8G8R8A8_UNORM;
    props.pixelFormat.alphaMode = (pParams != NULL && pParams->bAlphaModePremultiplied)
                                      ? D2D1_ALPHA_MODE_PREMULTIPLIED
                                      : D2D1_ALPHA_MODE_IGNORE;
    // Zero asks Direct2D for its default resolution, that of the desktop.
    props.dpiX = pParams != NULL ? pParams->dpiX : 0.0f;
    props.dpiY = pParams != NULL ? pParams->dpiY : 0.0f;
    props.usage = D2D1_RENDER_TARGET_USAGE_NONE;
    props.minLevel = D2D1_FEATURE_LEVEL_DEFAULT;
    // A failure shows as a NULL target, which the binding, the frame and the brush code each test
    // for.
    s_pD2DFactory->CreateDCRenderTarget(&props, &m_pDCRenderTarget);

    AttachDC(pDC, bDoubleBuffer);
    // The first frame opens at once, so a manager built on a DC can draw without a BeginDraw call.
    // If the attach failed, BeginDraw itself refuses.
    if (m_pBoundDC != NULL && m_pDCRenderTarget != NULL)
        BeginDraw();
}

// Builds a manager for an image without any target. CreateManagerForImage then sets the owner and
// calls BeginDraw, which fetches the bitmap target.
CQVTPGraphicsManagerD2D::CQVTPGraphicsManagerD2D(const CQVTPRect& rect, CQVTPImage* pImage)
    : CQVTPGraphicsManager(rect, pImage), m_pDCRenderTarget(NULL), m_pBitmapRenderTarget(NULL),
      m_pRenderTarget(NULL), m_pLayer(NULL), m_bAxisClip(FALSE), m_bAttachError(FALSE), m_pBoundDC(NULL),
      m_bSoftwareTarget(FALSE), m_hbmPrint(NULL), m_hdcPrint(NULL), m_hbmPrintOld(NULL), m_pTextFormats(NULL),
      m_pImageTargets(NULL)
{
    m_nType = KIND_D2D;
}

CQVTPGraphicsManagerD2D::~CQVTPGraphicsManagerD2D()
{
    // Closes a frame that is still open, which delivers the image or the printed page. It needs
    // the targets and print objects released below, so it comes first.
    EndDraw();
    m_clipGeometry.Destroy(TRUE);
    // Brushes, stroke styles and geometries requested through an image manager are created by its
    // owner, so the list is cleared by the manager that has no owner.
    if (m_pOwner == NULL)
        DestroyAllResources(FALSE);
    SafeRelease(m_pBitmapRenderTarget);
    SafeRelease(m_pDCRenderTarget);
    ReleasePrintTarget();
    delete m_pTextFormats;
    delete m_pImageTargets;
}

// ---- targets and frames ---------------------------------------------------------------------

void CQVTPGraphicsManagerD2D::AttachDC(CDC* pDC, BOOL /*bDoubleBuffer*/)
{
    m_bAttachError = FALSE;
    // Remembered even when the attach fails below; m_bAttachError is what keeps BeginDraw from
    // drawing then.
    m_pBoundDC = pDC;
    if (pDC == NULL)
        return;
    if (pDC->IsPrinting())
    {
        // The page's drawing rectangle, or the whole printable area.
        CRect rect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        // Just the size is used here; CopyPrintTarget adds the position. A drawing rectangle from
        // (100, 50) to (900, 650) gives a bitmap of 800 by 600 that is copied to (100, 50).
        if (m_pPrintInfo != NULL)
            rect.SetRect(0, 0, m_pPrintInfo->m_rectDraw.Width(), m_pPrintInfo->m_rectDraw.Height());
        AttachDCWithRect(pDC, rect);
        return;
    }
    HWND hwnd = ::WindowFromDC(pDC->GetSafeHdc());
    if (hwnd == NULL)
    {
        // A memory DC has no window to size the target by: bind it with AttachDCWithRect.
        m_bAttachError = TRUE;
        return;
    }
    CRect rect;
    ::GetClientRect(hwnd, &rect);
    AttachDCWithRect(pDC, rect);
}

void CQVTPGraphicsManagerD2D::AttachDCWithRect(CDC* pDC, const CRect& rect)
{
    m_bAttachError = FALSE;
    // A manager in the middle of an image frame draws into its bitmap target and keeps its
    // binding.
    if (m_pBitmapRenderTarget != NULL)
        return;
    m_pBoundDC = pDC;
    if (m_pDCRenderTarget == NULL || pDC == NULL)
        return;
    // Targets made for the last binding keep its resolution.
    if (m_pImageTargets != NULL)
        m_pImageTargets->Clear();
    // A scale of 1 restores the default resolution, and zero or less leaves the target's
    // resolution alone. With a scale of 2 on a 96 dpi desktop the target gets 192 dpi, so one
    // drawing unit covers two pixels.
    if (m_dblScale > 0.0)
    {
        if (m_dblScale == 1.0)
            m_pDCRenderTarget->SetDpi(0.0f, 0.0f);
        else
            m_pDCRenderTarget->SetDpi((FLOAT)(m_dblScale * s_dpiX), (FLOAT)(m_dblScale * s_dpiY));
    }
    RECT rc = rect;
    if (pDC->IsPrinting())
    {
        // A printer takes no render target of its own: draw into a bitmap, copy it at the end.
        if (!BindPrintTarget(rect))
            m_bAttachError = TRUE;
        return;
    }
    // A page bitmap from an earlier printer binding is no longer the target and must not outlive
    // it.
    ReleasePrintTarget();
    if (FAILED(m_pDCRenderTarget->BindDC(pDC->GetSafeHdc(), &rc)))
        m_bAttachError = TRUE;
}

// Makes a 32-bit bitmap in a memory DC and binds the target to that. On failure no print object is
// left behind; on success m_hbmPrint is set, which tells EndDraw that a page has to be copied.
BOOL CQVTPGraphicsManagerD2D::BindPrintTarget(const CRect& rect)
{
    ReleasePrintTarget();
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return FALSE;
    m_hdcPrint = ::CreateCompatibleDC(NULL);
    m_hbmPrint = CQVTPDrawManager::CreateDib32(CSize(rect.Width(), rect.Height()), NULL);
    // Either creation may fail alone; the release frees whichever one succeeded.
    if (m_hdcPrint == NULL || m_hbmPrint == NULL)
    {
        ReleasePrintTarget();
        return FALSE;
    }
    // The DC's first bitmap is kept because it must be selected back before ours can be deleted.
    m_hbmPrintOld = ::SelectObject(m_hdcPrint, m_hbmPrint);
    RECT rc = rect;
    if (FAILED(m_pDCRenderTarget->BindDC(m_hdcPrint, &rc)))
    {
        ReleasePrintTarget();
        return FALSE;
    }
    return TRUE;
}

// Copies the finished page bitmap to the printer DC. It must run after the render target's
// EndDraw, since Direct2D may hold back drawing until then.
void CQVTPGraphicsManagerD2D::CopyPrintTarget()
{
    if (m_hbmPrint == NULL || m_hdcPrint == NULL || m_pBoundDC == NULL || !m_pBoundDC->IsPrinting())
        return;
    BITMAP bm = {};
    if (::GetObjectW(m_hbmPrint, sizeof(bm), &bm) == 0)
        return;
    // The bitmap starts at (0, 0), so the page offset is added here. Without print information the
    // page goes to the DC's origin.
    const CPoint origin = m_pPrintInfo != NULL ? m_pPrintInfo->m_rectDraw.TopLeft() : CPoint(0, 0);
    // The whole bitmap is made opaque: a printer takes no alpha.
    CQVTPDrawManager::SetAlphaInBits(CRect(0, 0, bm.bmWidth, bm.bmHeight), m_hbmPrint, 255);
    const HDC hdc = m_pBoundDC->GetSafeHdc();
    // The DC belongs to the caller, so its stretch mode is restored after the copy.
    const int nModeOld = ::SetStretchBltMode(hdc, HALFTONE);
    ::BitBlt(hdc, origin.x, origin.y, bm.bmWidth, bm.bmHeight, m_hdcPrint, 0, 0, SRCCOPY);
    ::SetStretchBltMode(hdc, nModeOld);
}

// Accepts a half-built set, or none at all, because BindPrintTarget calls it on each of its
// failure paths and also before it starts.
void CQVTPGraphicsManagerD2D::ReleasePrintTarget()
{
    if (m_hdcPrint != NULL)
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        if (m_hbmPrintOld != NULL)
            ::SelectObject(m_hdcPrint, m_hbmPrintOld);
        ::DeleteDC(m_hdcPrint);
    }
    if (m_hbmPrint != NULL)
        ::DeleteObject(m_hbmPrint);
    m_hdcPrint = NULL;
    m_hbmPrint = NULL;
    m_hbmPrintOld = NULL;
}

// Opens a frame on the bitmap target for an image manager, or on the DC target otherwise. When it
// returns TRUE, m_pRenderTarget is set until EndDraw.
BOOL CQVTPGraphicsManagerD2D::BeginDraw()
{
    if (m_bAttachError)
        return FALSE;
    if (m_pImage != NULL && m_pOwner != NULL)
    {
        CQVTPGraphicsManagerD2D* pOwner = DYNAMIC_DOWNCAST(CQVTPGraphicsManagerD2D, m_pOwner);
        // Image targets are derived from the owner's DC target, so an owner without one cannot
        // serve an image.
        if (pOwner == NULL || pOwner->m_pDCRenderTarget == NULL)
            return FALSE;
        // The offscreen rectangle's size is also the key under which CopyImageTarget returns the
        // target; both must compute it alike.
        if (m_pBitmapRenderTarget == NULL)
            m_pBitmapRenderTarget = pOwner->TakeImageTarget((float)(m_rectOffscreen.right - m_rectOffscreen.left),
                                                            (float)(m_rectOffscreen.bottom - m_rectOffscreen.top));
        if (m_pBitmapRenderTarget == NULL)
            return FALSE;
        m_pRenderTarget = m_pBitmapRenderTarget;
    }
    else
        m_pRenderTarget = m_pDCRenderTarget;
    if (m_pRenderTarget == NULL)
        return FALSE;
    m_pRenderTarget->BeginDraw();
    if (m_pRenderTarget == m_pBitmapRenderTarget)
    {
        // A kept target holds the last picture and settings: start as a new one does.
        const D2D1_COLOR_F transparent = {0.0f, 0.0f, 0.0f, 0.0f};
        const D2D1_MATRIX_3X2_F identity = Identity();
        m_pRenderTarget->SetTransform(&identity);
        m_pRenderTarget->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
        m_pRenderTarget->Clear(&transparent);
    }
    return TRUE;
}

// Prefers a kept target of exactly this size and creates one otherwise. Either way the caller
// receives one reference and must release the target or give it back.
ID2D1BitmapRenderTarget* CQVTPGraphicsManagerD2D::TakeImageTarget(float width, float height)
{
    if (m_pDCRenderTarget == NULL)
        return NULL;
    if (m_pImageTargets != NULL)
        if (ID2D1BitmapRenderTarget* pKept = m_pImageTargets->Take(width, height))
            return pKept;
    D2D1_SIZE_F size = {width, height};
    ID2D1BitmapRenderTarget* pTarget = NULL;
    // The new target inherits pixel format and resolution from the DC target, and its pixel size
    // follows from them. That is why kept targets are dropped whenever the DC is bound again.
    if (FAILED(m_pDCRenderTarget->CreateCompatibleRenderTarget(&size, NULL, NULL,
                                                               D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE, &pTarget)))
        return NULL;
    return pTarget;
}

// Takes over the caller's reference, so the caller must forget its pointer. The shelf is created
// when the first target comes back.
void CQVTPGraphicsManagerD2D::GiveBackImageTarget(float width, float height, ID2D1BitmapRenderTarget* pTarget)
{
    if (m_pImageTargets == NULL)
        m_pImageTargets = new CQVTPD2DTargetShelf;
    m_pImageTargets->Give(width, height, pTarget);
}

// Copies the finished picture into a bitmap of its own and returns the target to the owner. On
// success the caller owns the copy and m_pBitmapRenderTarget is NULL; on failure the target stays
// with this manager, so EndDraw can use its own bitmap instead.
ID2D1Bitmap* CQVTPGraphicsManagerD2D::CopyImageTarget()
{
    CQVTPGraphicsManagerD2D* pOwner = DYNAMIC_DOWNCAST(CQVTPGraphicsManagerD2D, m_pOwner);
    if (pOwner == NULL)
        return NULL;
    D2D1_BITMAP_PROPERTIES props;
    // The copy gets the target's format, resolution and pixel size, because CopyFromBitmap does
    // not convert between formats.
    props.pixelFormat = m_pBitmapRenderTarget->GetPixelFormat();
    m_pBitmapRenderTarget->GetDpi(&props.dpiX, &props.dpiY);
    ID2D1Bitmap* pCopy = NULL;
    if (FAILED(m_pBitmapRenderTarget->CreateBitmap(m_pBitmapRenderTarget->GetPixelSize(), NULL, 0, &props, &pCopy)) ||
        pCopy == NULL)
        return NULL;
    // Direct2D under Wine copies between bitmaps, not out of a render target.
    ID2D1Bitmap* pPicture = NULL;
    const HRESULT hr = m_pBitmapRenderTarget->GetBitmap(&pPicture);
    const HRESULT hrCopy = SUCCEEDED(hr) && pPicture != NULL ? pCopy->CopyFromBitmap(NULL, pPicture, NULL) : E_FAIL;
    SafeRelease(pPicture);
    // The target has not been given away yet, so dropping the unfinished copy is all the clean-up
    // needed.
    if (FAILED(hrCopy))
    {
        pCopy->Release();
        return NULL;
    }
    pOwner->GiveBackImageTarget((float)(m_rectOffscreen.right - m_rectOffscreen.left),
                                (float)(m_rectOffscreen.bottom - m_rectOffscreen.top), m_pBitmapRenderTarget);
    // The reference now belongs to the owner's shelf; keeping the pointer would make EndDraw
    // release it a second time.
    m_pBitmapRenderTarget = NULL;
    return pCopy;
}

// Hands out the most recently kept target of exactly this size, and its reference with it, or
// NULL. The entry leaves the shelf, so one target cannot serve two images at once.
ID2D1BitmapRenderTarget* CQVTPD2DTargetShelf::Take(float width, float height)
{
    // The test comes before the decrement, so this unsigned countdown also ends correctly on an
    // empty shelf.
    for (size_t i = m_kept.size(); i-- > 0;)
        if (m_kept[i].width == width && m_kept[i].height == height)
        {
            ID2D1BitmapRenderTarget* pTarget = m_kept[i].pTarget;
            m_kept.erase(m_kept.begin() + i);
            return pTarget;
        }
    return NULL;
}

void CQVTPD2DTargetShelf::Give(float width, float height, ID2D1BitmapRenderTarget* pTarget)
{
    // The front entry is the oldest. If A, B and C fill the shelf, giving D releases A and leaves
    // B, C and D. Several targets of one size may be kept side by side.
    if (m_kept.size() >= kMaxTargets)
    {
        SafeRelease(m_kept.front().pTarget);
        m_kept.erase(m_kept.begin());
    }
    m_kept.push_back(Kept{width, height, pTarget});
}

void CQVTPD2DTargetShelf::Clear()
{
    for (Kept& kept : m_kept)
        SafeRelease(kept.pTarget);
    m_kept.clear();
}

// Closes the frame and delivers its result. Without an open frame it returns FALSE and does
// nothing, which lets the destructor call it after an explicit EndDraw.
BOOL CQVTPGraphicsManagerD2D::EndDraw()
{
    if (m_pRenderTarget == NULL)
        return FALSE;
    // Direct2D requires pushed clips and layers to be popped before the frame ends.
    ResetClip();
    const HRESULT hr = m_pRenderTarget->EndDraw(NULL, NULL);
    // The device behind the target is gone, and the objects made on it are useless. Once their
    // native pointers are dropped, the next use creates them again.
    if (hr == (HRESULT)D2DERR_RECREATE_TARGET)
        ReleaseTargetResources();

    if (m_pBitmapRenderTarget != NULL && m_pImage != NULL)
    {
        // The image's previous native bitmap is dropped before the new picture is stored in it.
        DestroyImage(*m_pImage);
        // The picture is copied out so that the target can serve the next image; a target
        // that was lost, or whose picture cannot be copied, gives its own bitmap.
        ID2D1Bitmap* pBitmap = SUCCEEDED(hr) ? CopyImageTarget() : NULL;
        // The target's own bitmap shares its storage and holds its own reference, so the picture
        // outlives the release of the target below.
        if (pBitmap == NULL && m_pBitmapRenderTarget != NULL && FAILED(m_pBitmapRenderTarget->GetBitmap(&pBitmap)))
            pBitmap = NULL;
        if (pBitmap != NULL)
            m_pImage->SetNative(this, pBitmap);
        // Does nothing after a successful copy, which has already set the pointer to NULL.
        SafeRelease(m_pBitmapRenderTarget);
    }
    m_pRenderTarget = NULL;
    // The page can be copied now that the render target has finished writing into the bitmap.
    if (m_hbmPrint != NULL)
    {
        CopyPrintTarget();
        ReleasePrintTarget();
    }
    // Reports the render target's result alone; a failed picture or page copy does not show here.
    return SUCCEEDED(hr);
}

void CQVTPGraphicsManagerD2D::ReleaseTargetResources()
{
    // Kept image targets were derived from the DC target, so they are given up along with its
    // resources.
    if (m_pImageTargets != NULL)
        m_pImageTargets->Clear();
    // Each release takes its resource off the list: step on first.
    POSITION pos = m_lstRes.GetHeadPosition();
    while (pos != NULL)
    {
        CQVTPGraphicsResource* pResource = (CQVTPGraphicsResource*)m_lstRes.GetNext(pos);
        if (pResource != NULL)
            pResource->Destroy(FALSE);
    }
}

// Returns a manager with its frame already opened on a bitmap target; the caller owns it. An image
// manager has no DC target of its own, so it returns NULL here and cannot be the owner of another.
CQVTPGraphicsManager* CQVTPGraphicsManagerD2D::CreateManagerForImage(const CQVTPRect& rect, CQVTPImage* pImage)
{
    if (m_pDCRenderTarget == NULL || rect.IsRectEmpty())
        return NULL;
    CQVTPGraphicsManagerD2D* pManager = new CQVTPGraphicsManagerD2D(rect, pImage);
    pManager->m_nCapabilities = m_nCapabilities;
    // Must be set before BeginDraw, which recognises an image manager by its image and owner
    // together.
    pManager->m_pOwner = this;
    pManager->m_bDrawGradientWithAlpha = m_bDrawGradientWithAlpha;
    pManager->BeginDraw();
    return pManager;
}

// Acts on the open frame's target; between frames the call has no effect.
void CQVTPGraphicsManagerD2D::SetAntialiasing(BOOL bSet)
{
    if (m_pRenderTarget != NULL)
        m_pRenderTarget->SetAntialiasMode(bSet ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE : D2D1_ANTIALIAS_MODE_ALIASED);
}

BOOL CQVTPGraphicsManagerD2D::GetAntialiasing() const
{
    // Also FALSE when no frame is open, whatever was set before.
    return m_pRenderTarget != NULL && m_pRenderTarget->GetAntialiasMode() == D2D1_ANTIALIAS_MODE_PER_PRIMITIVE;
}

// ---- native objects -------------------------------------------------------------------------

BOOL CQVTPGraphicsManagerD2D::IsForeign(const CQVTPGraphicsResource& resource) const
{
    // The Create methods return NULL for such a resource rather than use a native pointer that
    // another back end stored.
    return !IsSameManagerFamily(resource.GetManager());
}

namespace {

// Direct2D's native brushes of a brush: the main one and, for a bevel, two more.
struct BrushSet
{
    ID2D1Brush* main;
    ID2D1Brush* second;
    ID2D1Brush* third;
};

// Returns one reference for the caller to release, or NULL. Clamping extends the end colours
// beyond the gradient line.
ID2D1GradientStopCollection* MakeStops(ID2D1RenderTarget* pTarget, const D2D1_GRADIENT_STOP* stops, UINT32 n)
{
    ID2D1GradientStopCollection* pStops = NULL;
    if (FAILED(pTarget->CreateGradientStopCollection(stops, n, D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP, &pStops)))
        return NULL;
    return pStops;
}

BOOL IsRadial(int nType)
{
    // These nine types correspond one to one to the nine origin offsets in SetGradientForRect.
    return nType >= 7 && nType <= 15;
}

} // namespace

// Returns the brush's native object, creating it on first use. The brush keeps the reference:
// callers borrow the pointer and must not release it.
LPVOID CQVTPGraphicsManagerD2D::CreateBrush(CQVTPBrush& brushIn)
{
    // The owner creates the brush on its DC target, and a bitmap target derived from that one can
    // draw with it too.
    if (m_pOwner != NULL)
        return m_pOwner->CreateBrush(brushIn);
    if (m_pDCRenderTarget == NULL)
        return NULL;
    // In shadow mode each brush is replaced by the shared shadow brush, so whole figures come out
    // in the shadow's paint.
    CQVTPBrush& brush = m_bShadowMode ? m_brShadow : brushIn;
    if (brush.GetNative() != NULL)
        return IsForeign(brush) ? NULL : brush.GetNative();

    D2D1_BRUSH_PROPERTIES props = {(FLOAT)brush.GetOpacity(), Identity()};
    ID2D1RenderTarget* pTarget = m_pDCRenderTarget;

    // A texture takes precedence over the colours. If its bitmap or bitmap brush cannot be made,
    // the code goes on to build the colour brush instead.
    CQVTPImage* pTexture = brush.GetTextureImage();
    if (pTexture != NULL && !pTexture->IsEmpty())
    {
        ID2D1Bitmap* pBitmap = (ID2D1Bitmap*)CreateImage(*pTexture);
        if (pBitmap != NULL)
        {
            // Wrapping in both directions tiles the picture across the filled area.
            D2D1_BITMAP_BRUSH_PROPERTIES bprops = {D2D1_EXTEND_MODE_WRAP, D2D1_EXTEND_MODE_WRAP,
                                                   D2D1_BITMAP_INTERPOLATION_MODE_LINEAR};
            ID2D1BitmapBrush* pBitmapBrush = NULL;
            if (SUCCEEDED(pTarget->CreateBitmapBrush(pBitmap, &bprops, &props, &pBitmapBrush)) && pBitmapBrush != NULL)
            {
                brush.SetNative(this, pBitmapBrush);
                return pBitmapBrush;
            }
        }
    }

    const int nType = brush.GetGradientType();
    const D2D1_COLOR_F c1 = ToD2DColor(brush.GetColor()), c2 = ToD2DColor(brush.GetGradientColor());
    ID2D1Brush* pNative = NULL;
    if (nType == CQVTPBrush::BRUSH_SOLID)
    {
        ID2D1SolidColorBrush* pSolid = NULL;
        if (FAILED(pTarget->CreateSolidColorBrush(&c1, &props, &pSolid)))
            return NULL;
        pNative = pSolid;
    }
    else if (nType == CQVTPBrush::BRUSH_BEVEL)
    {
        CQVTPColor dark, pale;
        GetBevelColors(brush.GetColor(), dark, pale);
        const double o = brush.GetOpacity();
        // A bevel consists of three ordinary gradient brushes, each made by calling this method
        // again on a temporary brush. The main one goes with the brush's own colour, the other two
        // with the dark and pale shades.
        CQVTPBrush parts[3] = {CQVTPBrush(brush.GetColor(), CQVTPColor(1, 1, 1, 1), 1, o),
                               CQVTPBrush(dark, brush.GetColor(), 1, o), CQVTPBrush(dark, pale, 3, o)};
        ID2D1Brush* natives[3];
        for (int i = 0; i < 3; i++)
        {
            natives[i] = (ID2D1Brush*)CreateBrush(parts[i]);
            if (natives[i] != NULL)
                natives[i]->AddRef(); // taken over from the temporary brush
            parts[i].Destroy(TRUE);
        }
        // A bevel needs all three parts: if one is missing, the others are released and the brush
        // stays without a native object.
        if (natives[0] == NULL || natives[1] == NULL || natives[2] == NULL)
        {
            for (ID2D1Brush* p : natives)
                if (p != NULL)
                    p->Release();
            return NULL;
        }
        brush.SetNative(this, natives[0], natives[1], natives[2]);
        return natives[0];
    }
    else if (nType <= CQVTPBrush::BRUSH_GRADIENT_LAST)
    {
        D2D1_GRADIENT_STOP stops[3];
        UINT32 n = 2;
        // A symmetrical gradient: the main colour in the middle and the gradient colour at both
        // ends.
        if (nType >= 5 && nType <= 6)
        {
            stops[0] = {0.0f, c2};
            stops[1] = {0.5f, c1};
            stops[2] = {1.0f, c2};
            n = 3;
        }
        else if (nType == 17 || nType == 18)
        {
            CQVTPColor middle = brush.GetGradientColor();
            // White as the gradient colour means that none was picked for the band, so a lighter
            // shade of the main colour takes its place.
            if ((COLORREF)middle == RGB(255, 255, 255))
            {
                middle = brush.GetColor();
                middle.MakeLighter(0.5);
            }
            stops[0] = {0.0f, c1};
            // The band lies off centre. Type 17 runs from right to left, so 0.7 is 30 units from
            // the left edge of a rectangle 100 wide; type 18 runs downwards, so 0.3 is 30 units
            // below the top of one 100 high.
            stops[1] = {nType == 17 ? 0.7f : 0.3f, ToD2DColor(middle)};
            stops[2] = {1.0f, c1};
            n = 3;
        }
        else
        {
            // The gradient colour comes first: type 1 shows it at the top and the main colour at
            // the bottom, and a radial type shows it at the origin.
            stops[0] = {0.0f, c2};
            stops[1] = {1.0f, c1};
        }
        ID2D1GradientStopCollection* pStops = MakeStops(pTarget, stops, n);
        if (pStops == NULL)
            return NULL;
        HRESULT hr;
        if (IsRadial(nType))
        {
            // Centre and radii are placeholders, as are the end points of the linear brush below;
            // SetGradientForRect fits them to the shape before drawing.
            D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES rprops = {Pt(0, 0), Pt(0, 0), 10.0f, 10.0f};
            ID2D1RadialGradientBrush* pRadial = NULL;
            hr = pTarget->CreateRadialGradientBrush(&rprops, &props, pStops, &pRadial);
            pNative = pRadial;
        }
        else
        {
            D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES lprops = {Pt(0, 0), Pt(0, 0)};
            ID2D1LinearGradientBrush* pLinear = NULL;
            hr = pTarget->CreateLinearGradientBrush(&lprops, &props, pStops, &pLinear);
            pNative = pLinear;
        }
        // The brush holds its own reference to the stops, so ours is released whether or not the
        // creation succeeded.
        pStops->Release();
        if (FAILED(hr))
            return NULL;
    }
    if (pNative == NULL)
        return NULL;
    brush.SetNative(this, pNative);
    return pNative;
}

BOOL CQVTPGraphicsManagerD2D::DestroyBrush(CQVTPBrush& brush)
{
    // Once the factories are unloaded, the code behind these pointers may be gone as well, so they
    // are then just forgotten.
    if (s_pD2DFactory != NULL)
    {
        ID2D1Brush* natives[3] = {(ID2D1Brush*)brush.GetNative(), (ID2D1Brush*)brush.GetAux1(),
                                  (ID2D1Brush*)brush.GetAux2()};
        for (ID2D1Brush* p : natives)
            if (p != NULL)
                p->Release();
    }
    brush.SetNative(NULL, NULL);
    return TRUE;
}

// Updates existing native brushes in place. A brush without one needs nothing, because CreateBrush
// reads the opacity when it makes it.
void CQVTPGraphicsManagerD2D::SetBrushOpacity(CQVTPBrush& brush)
{
    if (s_pD2DFactory == NULL)
        return;
    ID2D1Brush* natives[3] = {(ID2D1Brush*)brush.GetNative(), (ID2D1Brush*)brush.GetAux1(),
                              (ID2D1Brush*)brush.GetAux2()};
    for (ID2D1Brush* p : natives)
        if (p != NULL)
            p->SetOpacity((FLOAT)brush.GetOpacity());
}

void CQVTPGraphicsManagerD2D::SetGradientForRect(ID2D1Brush* pBrush, const CQVTPRect& rectIn, int nType)
{
    // In shadow mode the native brush is the shadow's, which need not be of type nType, and the
    // casts below would be wrong.
    if (pBrush == NULL || m_bShadowMode)
        return;
    // Bounds set on the manager replace the shape's own rectangle, so that several shapes can
    // share one continuous gradient.
    const CQVTPRect rect = m_rectGradientBounds.IsRectEmpty() ? rectIn : m_rectGradientBounds;
    const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
    const double w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (IsRadial(nType))
    {
        // Directions from the centre, indexed by type minus 7. For a rectangle of 120 by 60 the
        // radii are 80 and 40; type 7 moves the origin up by 15, and type 15 moves it 30 right and
        // 15 down.
        static const int offsets[9][2] = {{0, -1}, {0, 0}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        ID2D1RadialGradientBrush* pRadial = static_cast<ID2D1RadialGradientBrush*>(pBrush);
        pRadial->SetCenter(Pt(cx, cy));
        pRadial->SetRadiusX((FLOAT)(w * 2.0 / 3.0));
        pRadial->SetRadiusY((FLOAT)(h * 2.0 / 3.0));
        pRadial->SetGradientOriginOffset(Pt(offsets[nType - 7][0] * w / 4.0, offsets[nType - 7][1] * h / 4.0));
        return;
    }
    // The direction depends on the order of the points: the first stop lies at p1. Types 2, 6 and
    // 17 therefore start at the right edge.
    D2D1_POINT_2F p1, p2;
    switch (nType)
    {
    case 1: case 5: case 18: p1 = Pt(cx, rect.top); p2 = Pt(cx, rect.bottom); break;
    case 2: case 6: case 17: p1 = Pt(rect.right, cy); p2 = Pt(rect.left, cy); break;
    case 3: p1 = Pt(rect.left, rect.top); p2 = Pt(rect.right, rect.bottom); break;
    case 4: p1 = Pt(rect.right, rect.top); p2 = Pt(rect.left, rect.bottom); break;
    // Types without a line of their own keep the end points they have.
    default: return;
    }
    // This cast is unchecked: nType must be the type the native brush was created with.
    ID2D1LinearGradientBrush* pLinear = static_cast<ID2D1LinearGradientBrush*>(pBrush);
    pLinear->SetStartPoint(p1);
    pLinear->SetEndPoint(p2);
}

// Fetches the native brush and fits it to the rectangle. The fit is stored in the shared native
// object, so it has to be done again before each shape, right before drawing.
ID2D1Brush* CQVTPGraphicsManagerD2D::PrepareBrushForRect(const CQVTPBrush& brush, const CQVTPRect& rectIn, int nType)
{
    ID2D1Brush* pNative = (ID2D1Brush*)CreateBrush(const_cast<CQVTPBrush&>(brush));
    if (pNative == NULL)
        return NULL;
    const CQVTPRect rect = m_rectGradientBounds.IsRectEmpty() ? rectIn : m_rectGradientBounds;
    if (brush.GetImage().IsEmpty())
        SetGradientForRect(pNative, rect, nType);
    else if (!brush.IsWatermarkImage())
    {
        // Moves the texture's origin to the shape's corner, so the tiling starts there. A
        // watermark is not moved and stays fixed to the drawing surface.
        const D2D1_MATRIX_3X2_F m = Translation((FLOAT)rect.left, (FLOAT)rect.top);
        pNative->SetTransform(&m);
    }
    return pNative;
}

ID2D1Brush* CQVTPGraphicsManagerD2D::PrepareBrushForPoints(const CQVTPBrush& brush, const CQVTPPoint& pt1,
                                                           const CQVTPPoint& pt2, int nType)
{
    ID2D1Brush* pNative = (ID2D1Brush*)CreateBrush(const_cast<CQVTPBrush&>(brush));
    if (pNative == NULL)
        return NULL;
    if (brush.GetImage().IsEmpty())
    {
        // The linear types take the caller's points as the ends of the gradient; radial types keep
        // their current settings.
        if ((nType >= 1 && nType <= 6) || (nType >= 16 && nType <= 18))
        {
            ID2D1LinearGradientBrush* pLinear = static_cast<ID2D1LinearGradientBrush*>(pNative);
            pLinear->SetStartPoint(Pt(pt1.x, pt1.y));
            pLinear->SetEndPoint(Pt(pt2.x, pt2.y));
        }
    }
    else if (!brush.IsWatermarkImage())
    {
        const D2D1_MATRIX_3X2_F m = Translation((FLOAT)pt1.x, (FLOAT)pt1.y);
        pNative->SetTransform(&m);
    }
    return pNative;
}

LPVOID CQVTPGraphicsManagerD2D::CreateStrokeStyle(CQVTPStrokeStyle& style)
{
    if (m_pOwner != NULL)
        return m_pOwner->CreateStrokeStyle(style);
    if (s_pD2DFactory == NULL)
        return NULL;
    if (style.GetNative() != NULL)
        return IsForeign(style) ? NULL : style.GetNative();
    // The style's numbers are cast straight to Direct2D's enumerations, so their values must stay
    // in step with those.
    D2D1_STROKE_STYLE_PROPERTIES props = {(D2D1_CAP_STYLE)style.m_nStartCap, (D2D1_CAP_STYLE)style.m_nEndCap,
                                          (D2D1_CAP_STYLE)style.m_nDashCap,  (D2D1_LINE_JOIN)style.m_nLineJoin,
                                          style.m_fMiterLimit,               (D2D1_DASH_STYLE)style.m_nDashStyle,
                                          style.m_fDashOffset};
    ID2D1StrokeStyle* pStyle = NULL;
    const INT_PTR n = style.m_arCustomDash.GetSize();
    if (FAILED(s_pD2DFactory->CreateStrokeStyle(&props, n > 0 ? style.m_arCustomDash.GetData() : NULL, (UINT32)n,
                                                &pStyle)) ||
        pStyle == NULL)
        return NULL;
    // The style now holds the reference; callers borrow the pointer, as with brushes.
    style.SetNative(this, pStyle);
    return pStyle;
}

// Returns NULL where Direct2D's default stroke will do, which a draw call accepts as a style.
ID2D1StrokeStyle* CQVTPGraphicsManagerD2D::GetStrokeStyleForWidth(const CQVTPStrokeStyle* pStyle, double lineWidth)
{
    if (pStyle == NULL || pStyle->IsDefault())
        return NULL;
    // On thin undashed lines the caps and joins are dropped. At a width of 2 a solid round-capped
    // line gets the default stroke, while a dashed one keeps its style; at 3 both keep it.
    if (lineWidth <= 2.5 && pStyle->m_nDashStyle == 0)
        return NULL;
    return (ID2D1StrokeStyle*)CreateStrokeStyle(const_cast<CQVTPStrokeStyle&>(*pStyle));
}

namespace {

// Shared by the Destroy methods of resources that hold a single native object. bFactory tells
// whether the matching factory is still alive; if not, the pointer is dropped without a Release
// call.
BOOL ReleaseNative(CQVTPGraphicsResource& resource, BOOL bFactory)
{
    IUnknown* p = (IUnknown*)resource.GetNative();
    if (bFactory && p != NULL)
        p->Release();
    resource.SetNative(NULL, NULL);
    return TRUE;
}

} // namespace

BOOL CQVTPGraphicsManagerD2D::DestroyStrokeStyle(CQVTPStrokeStyle& style)
{
    return ReleaseNative(style, s_pD2DFactory != NULL);
}

BOOL CQVTPGraphicsManagerD2D::DestroyGeometry(CQVTPGeometry& geometry)
{
    return ReleaseNative(geometry, s_pD2DFactory != NULL);
}

BOOL CQVTPGraphicsManagerD2D::DestroyTextFormat(CQVTPTextFormat& format)
{
    // Text formats come from DirectWrite, so that factory is tested rather than Direct2D's.
    return ReleaseNative(format, s_pWriteFactory != NULL);
}

BOOL CQVTPGraphicsManagerD2D::DestroyImage(CQVTPImage& image)
{
    return ReleaseNative(image, s_pWICFactory != NULL);
}

// Builds the native geometry on first use and caches it in the resource, which owns it. It comes
// from the factory, not from a render target, so any target can draw it.
LPVOID CQVTPGraphicsManagerD2D::CreateGeometry(CQVTPGeometry& geometry)
{
    if (m_pOwner != NULL)
        return m_pOwner->CreateGeometry(geometry);
    if (s_pD2DFactory == NULL)
        return NULL;
    if (geometry.GetNative() != NULL)
        return IsForeign(geometry) ? NULL : geometry.GetNative();

    const Converter cv = {0.0, 0.0};
    ID2D1Geometry* pNative = NULL;
    if (CQVTPRectangleGeometry* pRect = DYNAMIC_DOWNCAST(CQVTPRectangleGeometry, &geometry))
    {
        const D2D1_RECT_F r = cv.Rect(pRect->GetRectangle());
        ID2D1RectangleGeometry* p = NULL;
        // The result is not tested here: on failure the pointer stays NULL, and the check before
        // SetNative catches it.
        s_pD2DFactory->CreateRectangleGeometry(&r, &p);
        pNative = p;
    }
    else if (CQVTPEllipseGeometry* pEllipse = DYNAMIC_DOWNCAST(CQVTPEllipseGeometry, &geometry))
    {
        const D2D1_ELLIPSE e = cv.Ellipse(pEllipse->GetEllipse());
        ID2D1EllipseGeometry* p = NULL;
        s_pD2DFactory->CreateEllipseGeometry(&e, &p);
        pNative = p;
    }
    else if (CQVTPRoundedRectangleGeometry* pRound = DYNAMIC_DOWNCAST(CQVTPRoundedRectangleGeometry, &geometry))
    {
        const D2D1_ROUNDED_RECT r = cv.RoundedRect(pRound->GetRoundedRect());
        ID2D1RoundedRectangleGeometry* p = NULL;
        s_pD2DFactory->CreateRoundedRectangleGeometry(&r, &p);
        pNative = p;
    }
    else
    {
        // A spline is a polygon of Bezier spans whose run-time class does not say so.
        CQVTPPolygonGeometry* pPolygon = geometry.IsKindOf(RUNTIME_CLASS(CQVTPSplineGeometry))
                                             ? static_cast<CQVTPPolygonGeometry*>(&geometry)
                                             : DYNAMIC_DOWNCAST(CQVTPPolygonGeometry, &geometry);
        CQVTPComplexGeometry* pComplex = DYNAMIC_DOWNCAST(CQVTPComplexGeometry, &geometry);
        // A geometry class of none of the handled kinds has no native form.
        if (pPolygon == NULL && pComplex == NULL)
            return NULL;
        ID2D1PathGeometry* pPath = NULL;
        ID2D1GeometrySink* pSink = NULL;
        if (FAILED(s_pD2DFactory->CreatePathGeometry(&pPath)) || FAILED(pPath->Open(&pSink)))
        {
            SafeRelease(pPath);
            return NULL;
        }
        pSink->SetFillMode(geometry.IsWindingFill() ? D2D1_FILL_MODE_WINDING : D2D1_FILL_MODE_ALTERNATE);
        if (pComplex != NULL)
        {
            // Follows the pen position through the segments, because AddArcFrom needs the point
            // where an arc begins.
            D2D1_POINT_2F current = cv.Point(pComplex->GetStartPoint());
            pSink->BeginFigure(current, D2D1_FIGURE_BEGIN_FILLED);
            const CObArray& segments = pComplex->GetSegments();
            for (INT_PTR i = 0; i < segments.GetSize(); i++)
            {
                CObject* pSeg = segments[i];
                if (CQVTPLineSegment* l = DYNAMIC_DOWNCAST(CQVTPLineSegment, pSeg))
                {
                    current = cv.Point(l->m_Point);
                    pSink->AddLine(current);
                }
                else if (CQVTPBezierSegment* b = DYNAMIC_DOWNCAST(CQVTPBezierSegment, pSeg))
                {
                    const D2D1_BEZIER_SEGMENT bz = {cv.Point(b->m_Point1), cv.Point(b->m_Point2),
                                                    cv.Point(b->m_Point3)};
                    pSink->AddBezier(&bz);
                    current = bz.point3;
                }
                else if (CQVTPArcSegment* a = DYNAMIC_DOWNCAST(CQVTPArcSegment, pSeg))
                {
                    const D2D1_ARC_SEGMENT arc = {
                        cv.Point(a->m_Point), {(FLOAT)a->m_radiusX, (FLOAT)a->m_radiusY}, (FLOAT)a->m_dblRotationAngle,
                        a->m_bIsClockwise ? D2D1_SWEEP_DIRECTION_CLOCKWISE : D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE,
                        a->m_bIsLargeArc ? D2D1_ARC_SIZE_LARGE : D2D1_ARC_SIZE_SMALL};
                    AddArcFrom(pSink, current, arc);
                    current = arc.point;
                }
            }
            pSink->EndFigure(pComplex->IsClosed() ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
        }
        else
        {
            const CQVTPPointsArray& pts = pPolygon->GetPoints();
            const INT_PTR n = pts.GetSize();
            // An empty polygon still gets a figure, starting at the origin, so that BeginFigure
            // and EndFigure stay paired.
            const D2D1_POINT_2F first = n > 0 ? cv.Point(pts[0], TRUE) : Pt(0, 0);
            if (pPolygon->IsKindOf(RUNTIME_CLASS(CQVTPSplineGeometry)))
            {
                // A spline holds a start point and three points per span. Seven points make two
                // spans, over points 0 to 3 and 3 to 6; with nine, the last two are left out, and
                // with none k is 0.
                const INT_PTR k = (n - 1) / 3;
                pSink->BeginFigure(k > 0 ? first : Pt(0, 0), D2D1_FIGURE_BEGIN_FILLED);
                for (INT_PTR j = 0; j < k; j++)
                {
                    const D2D1_BEZIER_SEGMENT bz = {cv.Point(pts[3 * j + 1]), cv.Point(pts[3 * j + 2]),
                                                    cv.Point(pts[3 * j + 3])};
                    pSink->AddBezier(&bz);
                }
            }
            else
            {
                pSink->BeginFigure(first, D2D1_FIGURE_BEGIN_FILLED);
                if (pPolygon->GetCurveType() == 1)
                    for (INT_PTR i = 1; i < n; i += 3)
                    {
                        // An incomplete last span repeats the final point. With six points the
                        // second span starts at i = 4 and uses points 4, 5 and 5. The parentheses
                        // around std::min keep the Windows min macro from expanding.
                        const D2D1_BEZIER_SEGMENT bz = {cv.Point(pts[i]), cv.Point(pts[(std::min)(i + 1, n - 1)]),
                                                        cv.Point(pts[(std::min)(i + 2, n - 1)])};
                        pSink->AddBezier(&bz);
                    }
                else
                    for (INT_PTR i = 1; i < n; i++)
                        pSink->AddLine(cv.Point(pts[i]));
            }
            pSink->EndFigure(pPolygon->IsClosed() ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
        }
        // A path geometry cannot be drawn or measured until its sink is closed, and it cannot be
        // changed afterwards.
        pSink->Close();
        pSink->Release();
        pNative = pPath;
    }
    if (pNative == NULL)
        return NULL;
    geometry.SetNative(this, pNative);
    return pNative;
}

// Stores the combination of g1 and g2 as a new path in result. It needs an open frame; without one
// result is left untouched.
void CQVTPGraphicsManagerD2D::CombineGeometry(CQVTPGeometry& result, const CQVTPGeometry& g1,
                                              const CQVTPGeometry& g2, int nMode)
{
    if (m_pRenderTarget == NULL || s_pD2DFactory == NULL)
        return;
    // Borrowed from g1 and g2, which keep ownership, so neither pointer is released here.
    ID2D1Geometry* p1 = (ID2D1Geometry*)CreateGeometry(const_cast<CQVTPGeometry&>(g1));
    ID2D1Geometry* p2 = (ID2D1Geometry*)CreateGeometry(const_cast<CQVTPGeometry&>(g2));
    ID2D1PathGeometry* pPath = NULL;
    ID2D1GeometrySink* pSink = NULL;
    if (FAILED(s_pD2DFactory->CreatePathGeometry(&pPath)) || FAILED(pPath->Open(&pSink)))
    {
        SafeRelease(pPath);
        return;
    }
    // Union also serves any mode that the switch does not name.
    D2D1_COMBINE_MODE mode = D2D1_COMBINE_MODE_UNION;
    switch (nMode)
    {
    case COMBINE_AND: mode = D2D1_COMBINE_MODE_INTERSECT; break;
    case COMBINE_XOR: mode = D2D1_COMBINE_MODE_XOR; break;
    case COMBINE_DIFF: mode = D2D1_COMBINE_MODE_EXCLUDE; break;
    default: break;
    }
    HRESULT hr = S_OK;
    // If g2 has no native form, union, XOR and difference amount to g1 alone, which is copied into
    // the path; an intersection leaves the path empty. The 0.25 is the flattening tolerance.
    if (p1 != NULL && p2 != NULL)
        hr = p1->CombineWithGeometry(p2, mode, NULL, 0.25f, pSink);
    else if (p1 != NULL && mode != D2D1_COMBINE_MODE_INTERSECT)
        hr = p1->Simplify(D2D1_GEOMETRY_SIMPLIFICATION_OPTION_CUBICS_AND_LINES, NULL, 0.25f, pSink);
    // The sink is closed even after a failed combination, and both results are tested below.
    const HRESULT hrClose = pSink->Close();
    pSink->Release();
    // The old native object goes only now, since result may be the same object as g1 or g2, whose
    // natives were needed above.
    DestroyGeometry(result);
    // A combination that failed (Wine does not combine geometries) leaves the result without
    // a native geometry: the callers see that and draw the parts another way, instead of
    // filling an empty path.
    if (FAILED(hr) || FAILED(hrClose))
    {
        pPath->Release();
        return;
    }
    result.SetNative(this, pPath);
}

// Returns 1 with the bounds in the geometry's own coordinates, without any stroke width, or 0 with
// rect reset to its default.
int CQVTPGraphicsManagerD2D::GetGeometryBoundingRect(const CQVTPGeometry& geometry, CQVTPRect& rect)
{
    rect = CQVTPRect();
    ID2D1Geometry* p = (ID2D1Geometry*)CreateGeometry(const_cast<CQVTPGeometry&>(geometry));
    if (p == NULL)
        return 0;
    D2D1_RECT_F b;
    if (FAILED(p->GetBounds(NULL, &b)))
        return 0;
    rect = CQVTPRect(b.left, b.top, b.right, b.bottom);
    return 1;
}
