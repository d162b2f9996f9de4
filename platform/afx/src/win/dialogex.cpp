// CDialogEx: background colour or image behind the controls.
#include <afxdialogex.h>

// Paints a dialog's background from a colour brush, a bitmap, or both, with the bitmap drawn over
// the colour. The setters store the handles and may request a repaint; OnEraseBkgnd then does the
// drawing, and OnCtlColor hands the same brush to static controls so that they blend in. The brush
// always belongs to the object, the bitmap only while m_bAutoDestroyBmp is set.
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogEx::~CDialogEx()
{
    if (m_hBkgrBrush != NULL)
        ::DeleteObject(m_hBkgrBrush);
    if (m_bAutoDestroyBmp && m_hBkgrBitmap != NULL)
        ::DeleteObject(m_hBkgrBitmap);
}

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    if (m_hBkgrBrush != NULL)
        ::DeleteObject(m_hBkgrBrush);
    // The colour value -1 means no colour and removes the brush.
    m_hBkgrBrush = color == (COLORREF)-1 ? NULL : ::CreateSolidBrush(color);
    if (bRepaint && m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDialogEx::SetBackgroundImage(HBITMAP hBitmap, BackgroundLocation location, BOOL bAutoDestroy, BOOL bRepaint)
{
    // Setting the same bitmap again must not delete it, hence the comparison with the new handle.
    if (m_bAutoDestroyBmp && m_hBkgrBitmap != NULL && m_hBkgrBitmap != hBitmap)
        ::DeleteObject(m_hBkgrBitmap);
    m_hBkgrBitmap = hBitmap;
    m_BkgrLocation = location;
    m_bAutoDestroyBmp = bAutoDestroy;
    m_sizeBkgrBitmap = CSize(0, 0);
    if (hBitmap != NULL)
    {
        BITMAP bmp = {};
        ::GetObject(hBitmap, sizeof(BITMAP), &bmp);
        m_sizeBkgrBitmap = CSize(bmp.bmWidth, bmp.bmHeight);
    }
    if (bRepaint && m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Id 0 removes the image. A failed load returns before anything is changed, so the current
// background stays.
BOOL CDialogEx::SetBackgroundImage(UINT uiBmpResId, BackgroundLocation location, BOOL bRepaint)
{
    HBITMAP hBitmap = NULL;
    if (uiBmpResId != 0)
    {
        hBitmap = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(uiBmpResId));
        if (hBitmap == NULL)
            return FALSE;
    }
    // TRUE hands over ownership, because the bitmap was loaded here and no caller has its handle.
    SetBackgroundImage(hBitmap, location, TRUE, bRepaint);
    return TRUE;
}

BOOL CDialogEx::OnEraseBkgnd(CDC* pDC)
{
    if (m_hBkgrBrush == NULL && m_hBkgrBitmap == NULL)
        return CDialog::OnEraseBkgnd(pDC);
    CRect rectClient;
    GetClientRect(&rectClient);
    if (m_hBkgrBrush != NULL)
        ::FillRect(pDC->m_hDC, &rectClient, m_hBkgrBrush);
    else
        ::FillRect(pDC->m_hDC, &rectClient, ::GetSysColorBrush(COLOR_3DFACE));
    // A size of zero means there is nothing to draw, and it would also keep the tiling loops from
    // ever advancing.
    if (m_hBkgrBitmap != NULL && m_sizeBkgrBitmap.cx > 0 && m_sizeBkgrBitmap.cy > 0)
    {
        CDC dcMem;
        dcMem.CreateCompatibleDC(pDC);
        // The previous bitmap is selected back after drawing, since a bitmap still selected into a
        // device context cannot be deleted.
        HGDIOBJ hOld = ::SelectObject(dcMem.m_hDC, m_hBkgrBitmap);
        int cx = m_sizeBkgrBitmap.cx;
        int cy = m_sizeBkgrBitmap.cy;
        if (m_BkgrLocation == BACKGR_TILE)
        {
            // A client width of 250 with a 100 pixel image draws at 0, 100 and 200; the last
            // column is clipped.
            for (int x = 0; x < rectClient.right; x += cx)
                for (int y = 0; y < rectClient.bottom; y += cy)
                    pDC->BitBlt(x, y, cx, cy, &dcMem, 0, 0, SRCCOPY);
        }
        else
        {
            // An image wider than the client area gets a negative x and loses its left side: 80 -
            // 100 starts it at -20.
            int x = (m_BkgrLocation == BACKGR_TOPRIGHT || m_BkgrLocation == BACKGR_BOTTOMRIGHT) ? rectClient.right - cx : 0;
            int y = (m_BkgrLocation == BACKGR_BOTTOMLEFT || m_BkgrLocation == BACKGR_BOTTOMRIGHT) ? rectClient.bottom - cy : 0;
            pDC->BitBlt(x, y, cx, cy, &dcMem, 0, 0, SRCCOPY);
        }
        ::SelectObject(dcMem.m_hDC, hOld);
    }
    return TRUE;
}

HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Static texts and the dialog itself show the dialog's own background.
    if (m_hBkgrBrush != NULL && (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC))
    {
        LRESULT lResult = 0;
        // The static control may answer for itself first; its brush then replaces the dialog's.
        if (pWnd != NULL && nCtlColor == CTLCOLOR_STATIC && ReflectLastMsg(pWnd->m_hWnd, &lResult))
            return reinterpret_cast<HBRUSH>(lResult);
        pDC->SetBkMode(TRANSPARENT);
        return m_hBkgrBrush;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

// Brush and bitmap are kept until the destructor, so a window created again on this object has the
// same background.
void CDialogEx::OnDestroy() { CDialog::OnDestroy(); }
