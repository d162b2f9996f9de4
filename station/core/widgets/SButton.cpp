/*
 * Decodes PNG resources into GDI+ bitmaps and paints an owner-drawn button from ready-made
 * pictures. The first reflected colour request that finds an image in m_pImage composes the
 * pictures in PrepareLooks; after that DrawItem only picks one and copies it out. Mouse messages
 * set m_bHover, which DrawItem reads, and also rebuild the tooltip. Until the pictures exist
 * DrawItem paints nothing.
 */
#include "widgets/SButton.h"

#include "widgets/SMemDC.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstring>
#include <memory>

namespace
{
// Makes dc a copy of source (size of the client area) with its own bitmap.
void CopyLook(CDC& dc, CBitmap& bitmap, HGDIOBJ& old, HDC source, int width, int height)
{
    dc.Attach(::CreateCompatibleDC(source));
    // Compatible with source, not with dc: a new memory DC holds a monochrome bitmap, and one
    // compatible with that would lose the colours.
    bitmap.Attach(::CreateCompatibleBitmap(source, width, height));
    old = ::SelectObject(dc.m_hDC, bitmap.m_hObject);
    ::BitBlt(dc.m_hDC, 0, 0, width, height, source, 0, 0, SRCCOPY);
}

// The original bitmap goes back into the DC first, because a bitmap that is still selected cannot
// be deleted. A look that was never made has a NULL DC and skips that step.
void ReleaseLook(CDC& dc, CBitmap& bitmap, HGDIOBJ old)
{
    if (dc.m_hDC != NULL)
    {
        ::SelectObject(dc.m_hDC, old);
        dc.DeleteDC();
    }
    bitmap.DeleteObject();
}
}

// ---- Images --------------------------------------------------------------------------------

void SGdiPlusBitmap::Empty()
{
    delete m_pBitmap;
    m_pBitmap = nullptr;
}

SGdiPlusBitmapResource::~SGdiPlusBitmapResource()
{
    Release();
}

// The bitmap goes before the block, as it may still read the PNG bytes from there. Resetting
// m_hBuffer makes a repeated call harmless.
void SGdiPlusBitmapResource::Release()
{
    Empty();
    if (m_hBuffer != NULL)
    {
        ::GlobalUnlock(m_hBuffer);
        ::GlobalFree(m_hBuffer);
        m_hBuffer = NULL;
    }
}

bool SGdiPlusBitmapResource::Load(UINT id, HMODULE module)
{
    Release();
    if (module == NULL)
        module = ::GetModuleHandleW(NULL);
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), L"PNG");
    if (found == NULL)
        return false;
    const DWORD size = ::SizeofResource(module, found);
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* data = loaded != NULL ? ::LockResource(loaded) : nullptr;
    if (size == 0 || data == nullptr)
        return false;
    m_hBuffer = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (m_hBuffer == NULL)
        return false;
    void* buffer = ::GlobalLock(m_hBuffer);
    if (buffer == nullptr)
    {
        ::GlobalFree(m_hBuffer);
        m_hBuffer = NULL;
        return false;
    }
    std::memcpy(buffer, data, size);
    IStream* stream = nullptr;
    // FALSE keeps the stream from freeing the block, which is the task of Release. The bitmap
    // holds its own reference to the stream, so this one can be given up at once.
    if (::CreateStreamOnHGlobal(m_hBuffer, FALSE, &stream) == S_OK)
    {
        m_pBitmap = Gdiplus::Bitmap::FromStream(stream);
        stream->Release();
    }
    // FromStream can return an object even when decoding failed, so the status is checked as well
    // as the pointer.
    if (m_pBitmap != nullptr && m_pBitmap->GetLastStatus() == Gdiplus::Ok)
        return true;
    Release();
    return false;
}

// ---- The button ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(SButton, CButton)

BEGIN_MESSAGE_MAP(SButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

SButton::SButton()
    : m_bImagesReady(FALSE), m_bHover(FALSE), m_bTracking(FALSE), m_pImage(nullptr), m_pTooltip(nullptr),
      m_pCurrent(nullptr), m_oldBitmaps{}
{
}

SButton::~SButton()
{
    delete m_pTooltip;
    delete m_pImage;
    ReleaseLook(m_dcBackground, m_bmpBackground, m_oldBitmaps[0]);
    ReleaseLook(m_dcNormal, m_bmpNormal, m_oldBitmaps[1]);
    ReleaseLook(m_dcPressed, m_bmpPressed, m_oldBitmaps[2]);
    ReleaseLook(m_dcHover, m_bmpHover, m_oldBitmaps[3]);
}

void SButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW, SWP_FRAMECHANGED);
}

BOOL SButton::PreTranslateMessage(MSG* pMsg)
{
    // A quick second click is a click, not a double-click.
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    if (m_pTooltip != nullptr && ::IsWindow(m_pTooltip->m_hWnd))
        m_pTooltip->RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

// Null or empty text leaves the tooltip as it is. The control is created on first use and gets one
// tool with id 1; UpdateTipText finds the tool by the same id.
void SButton::SetTooltip(LPCTSTR text, BOOL activate)
{
    if (text == nullptr || *text == 0)
        return;
    if (m_pTooltip == nullptr)
    {
        m_pTooltip = new CToolTipCtrl;
        m_pTooltip->Create(this);
        m_pTooltip->Activate(TRUE);
    }
    m_strTooltip = text;
    if (m_pTooltip->GetToolCount() == 0)
    {
        CRect client;
        GetClientRect(&client);
        m_pTooltip->AddTool(this, m_strTooltip, &client, 1);
    }
    m_pTooltip->UpdateTipText(m_strTooltip, this, 1);
    m_pTooltip->SetDelayTime(TTDT_AUTOMATIC, 2000);
    m_pTooltip->Activate(activate);
}

void SButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // One request lasts until the pointer leaves, when OnMouseLeave clears the flag. The hover
    // time of 1 millisecond brings OnMouseHover almost at once. If the request fails, the flag
    // stays FALSE and the next move tries again.
    if (!m_bTracking)
    {
        TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        m_bTracking = ::TrackMouseEvent(&track);
    }
    CButton::OnMouseMove(nFlags, point);
}

void SButton::OnMouseHover(UINT, CPoint)
{
    m_bHover = TRUE;
    Invalidate();
    // The pointer must be null before SetTooltip, which creates a control only then; the text
    // survives in m_strTooltip.
    delete m_pTooltip;
    m_pTooltip = nullptr;
    SetTooltip(m_strTooltip, TRUE);
    if (m_pTooltip != nullptr && ::IsWindow(m_pTooltip->m_hWnd))
        m_pTooltip->SendMessage(TTM_UPDATE);
}

void SButton::OnMouseLeave()
{
    m_bTracking = FALSE;
    m_bHover = FALSE;
    Invalidate();
}

HBRUSH SButton::CtlColor(CDC* pDC, UINT)
{
    PrepareLooks(pDC);
    return NULL;
}

void SButton::PrepareLooks(CDC* pDC)
{
    if (m_bImagesReady || m_pImage == nullptr || m_pImage->m_pBitmap == nullptr || pDC == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    Gdiplus::Bitmap* image = m_pImage->m_pBitmap;
    const int imageWidth = static_cast<int>(image->GetWidth());
    const int imageHeight = static_cast<int>(image->GetHeight());
    {
        SMemDC memory(pDC, &client);
        std::unique_ptr<Gdiplus::Graphics> graphics(new Gdiplus::Graphics(memory.m_hDC));

        if (m_dcBackground.m_hDC == NULL)
        {
            CWnd* parent = GetParent();
            HDC parentDC = ::GetDC(parent->GetSafeHwnd());
            CRect place;
            GetWindowRect(&place);
            parent->ScreenToClient(&place);
            m_dcBackground.Attach(::CreateCompatibleDC(parentDC));
            m_bmpBackground.Attach(::CreateCompatibleBitmap(parentDC, width, height));
            m_oldBitmaps[0] = ::SelectObject(m_dcBackground.m_hDC, m_bmpBackground.m_hObject);
            ::BitBlt(m_dcBackground.m_hDC, 0, 0, width, height, parentDC, place.left, place.top, SRCCOPY);
            ::ReleaseDC(parent->GetSafeHwnd(), parentDC);
        }
        // Composes one look in the shared memory DC. The background is laid down again first, or
        // the previous look would show through transparent parts of the image. With inset 2 a 64 x
        // 32 image is squeezed into 60 x 28 at (2, 2).
        auto look = [&](CDC& dc, CBitmap& bitmap, HGDIOBJ& old, int inset, const Gdiplus::ImageAttributes* colours) {
            if (dc.m_hDC != NULL)
                return;
            ::BitBlt(memory.m_hDC, 0, 0, width, height, m_dcBackground.m_hDC, 0, 0, SRCCOPY);
            if (inset == 0)
                graphics->DrawImage(image, 0, 0, 0, 0, imageWidth, imageHeight, Gdiplus::UnitPixel);
            else
                graphics->DrawImage(image,
                                    Gdiplus::Rect(inset, inset, imageWidth - 2 * inset, imageHeight - 2 * inset), 0, 0,
                                    imageWidth, imageHeight, Gdiplus::UnitPixel, colours);
            // GDI+ may hold drawing back; it must reach the DC before CopyLook reads it with
            // BitBlt.
            graphics->Flush(Gdiplus::FlushIntentionSync);
            CopyLook(dc, bitmap, old, memory.m_hDC, width, height);
        };
        look(m_dcNormal, m_bmpNormal, m_oldBitmaps[1], 0, nullptr);
        look(m_dcPressed, m_bmpPressed, m_oldBitmaps[2], 1, nullptr);
        // Each colour channel c becomes 1.05 * c + 0.05, so 0.5 turns into 0.575; alpha stays
        // unchanged.
        Gdiplus::ColorMatrix brighten = {{{1.05f, 0, 0, 0, 0},
                                          {0, 1.05f, 0, 0, 0},
                                          {0, 0, 1.05f, 0, 0},
                                          {0, 0, 0, 1, 0},
                                          {0.05f, 0.05f, 0.05f, 0, 1}}};
        Gdiplus::ImageAttributes hover;
        hover.SetColorMatrix(&brighten);
        look(m_dcHover, m_bmpHover, m_oldBitmaps[3], 2, &hover);
        if (m_pCurrent == nullptr)
            m_pCurrent = &m_dcNormal;
        // The looks keep the image and size of this call. Clearing the flag alone would not renew
        // them, since look skips a DC that already exists.
        m_bImagesReady = TRUE;
    }
}

void SButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->itemState & ODS_SELECTED)
        m_pCurrent = &m_dcPressed;
    else if (m_bHover)
        m_pCurrent = &m_dcHover;
    else
        m_pCurrent = &m_dcNormal;
    if (m_pCurrent->m_hDC == NULL)
        return;
    CRect client;
    GetClientRect(&client);
    ::BitBlt(lpDrawItemStruct->hDC, 0, 0, client.Width(), client.Height(), m_pCurrent->m_hDC, 0, 0, SRCCOPY);
}
