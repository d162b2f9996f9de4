/*
 * Manages the off-screen image behind a custom-drawn window. The image is made when the window is
 * attached, remade on a size change and dropped on destruction; without one, drawing and copying
 * do nothing. A paint runs the virtual DrawContent and then copies, while Redraw copies what was
 * drawn last. Derived classes extend DrawContent and CreateMemDC, and the recursive m_mutex lets
 * their overrides hold the lock while calling the base.
 */
#include "widgets/SWnd.h"

#include "widgets/SMemDC.h"

#include <memory>

// Width is tried first, then height limits it. Four characters in 200 by 40 give w = 38 and h =
// 152, too tall, so h becomes 32 and w 24, below the width limit of 36. The added character leaves
// a margin and keeps the divisor above zero for a count of 0.
CFont* CreateFittingFont(const RECT& rect, int characters, LPCTSTR face)
{
    const double width = rect.right - rect.left;
    const double height = rect.bottom - rect.top;
    int w = static_cast<int>(width * 0.95 / (characters + 1));
    int h = static_cast<int>(3 * w / 0.75);
    if (h > height)
    {
        h = static_cast<int>(height * 0.8);
        w = static_cast<int>(h * 0.75);
        if (w > width * 0.9 / (characters + 1))
            w = static_cast<int>(width * 0.9 / (characters + 1));
    }
    std::unique_ptr<CFont> font(new CFont);
    // Below 8 pixels the weight drops from bold to 100.
    font->CreateFont(-h, w, 0, 0, h < 8 ? 100 : FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    return font.release();
}

IMPLEMENT_DYNAMIC(SWnd, CWnd)

BEGIN_MESSAGE_MAP(SWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

SWnd::SWnd()
    : m_pMemDC(nullptr), m_rcClient(0, 0, 0, 0), m_crBackground(RGB(0, 0, 0)), m_crFrame(RGB(0, 0, 0)),
      m_nFrameWidth(2)
{
}

SWnd::~SWnd()
{
    // In a destructor this virtual call reaches SWnd's own version, not an override.
    ReleaseMemDC();
}

BOOL SWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL SWnd::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

void SWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    ReleaseMemDC();
    // MFC calls this for created windows and subclassed dialog controls alike, so both get an
    // image; the virtual call lets a derived class set up its layout too.
    CreateMemDC();
}

void SWnd::MakeImage(HDC reference, const RECT& client)
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    delete m_pMemDC;
    // Cleared at once, so a throwing allocation below leaves null rather than a dangling pointer.
    m_pMemDC = nullptr;
    m_rcClient = client;
    CDC target;
    target.Attach(reference);
    m_pMemDC = new SMemDC(&target, &m_rcClient);
    // The image lives on after the reference DC is gone.
    m_pMemDC->ForgetTarget();
    // The reference DC belongs to the caller; left attached, it would be deleted with `target`.
    target.Detach();
    FillImage(m_rcClient, m_crBackground);
}

void SWnd::FillImage(const RECT& rect, COLORREF colour)
{
    if (m_pMemDC == nullptr || m_pMemDC->m_hDC == NULL)
        return;
    // An opaque ExtTextOut without text fills the rectangle in the background colour, with no
    // brush to create. No lock is taken here: callers hold m_mutex.
    const COLORREF old = ::SetBkColor(m_pMemDC->m_hDC, colour);
    ::ExtTextOutW(m_pMemDC->m_hDC, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    ::SetBkColor(m_pMemDC->m_hDC, old);
}

void SWnd::CreateMemDC()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    if (m_hWnd == NULL)
        return;
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    HDC dc = ::GetDC(m_hWnd);
    if (dc == NULL)
        return;
    MakeImage(dc, client);
    ::ReleaseDC(m_hWnd, dc);
}

void SWnd::ReleaseMemDC()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    delete m_pMemDC;
    m_pMemDC = nullptr;
}

void SWnd::DrawContent()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    if (m_pMemDC == nullptr)
        return;
    FillImage(m_rcClient, m_crFrame);
    CRect inside = m_rcClient;
    inside.DeflateRect(m_nFrameWidth, m_nFrameWidth);
    // A window no larger than twice the frame width shows frame colour only.
    if (inside.right > inside.left && inside.bottom > inside.top)
        FillImage(inside, m_crBackground);
}

void SWnd::Redraw()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    // Without a window GetDC would hand out the whole screen.
    if (m_pMemDC == nullptr || m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    HDC dc = ::GetDC(m_hWnd);
    if (dc == NULL)
        return;
    CopyImageTo(dc);
    ::ReleaseDC(m_hWnd, dc);
}

void SWnd::CopyImageTo(HDC dc)
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    if (m_pMemDC == nullptr || m_pMemDC->m_hDC == NULL)
        return;
    ::BitBlt(dc, m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height(), m_pMemDC->m_hDC,
             m_rcClient.left, m_rcClient.top, SRCCOPY);
}

COLORREF SWnd::GetImagePixel(int x, int y)
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    if (m_pMemDC == nullptr || m_pMemDC->m_hDC == NULL)
        return CLR_INVALID;
    return ::GetPixel(m_pMemDC->m_hDC, x, y);
}

int SWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

void SWnd::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    // Drawing and copying each take the lock themselves, so another thread may renew the image in
    // between.
    DrawContent();
    // The paint's own DC: a second one from GetDC would cost as much again.
    if (dc != NULL)
        CopyImageTo(dc);
    ::EndPaint(m_hWnd, &paint);
}

void SWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
    {
        // Released first because CreateMemDC returns early when it gets no DC, and would then
        // leave an image of the old size.
        ReleaseMemDC();
        CreateMemDC();
    }
}

void SWnd::OnDestroy()
{
    CWnd::OnDestroy();
    // Later calls from other threads find no image and return.
    ReleaseMemDC();
}
