// Clock faces composed once from the faces and hands strips of the toolkit.
#include "QVTPPlannerClockIcons.h"

#include "QVTPGlobalUtils.h"

// Builds one strip of clock pictures, one for each five-minute step of a 24-hour day, and draws
// the picture for a given time. Build composes the strip off screen from two bitmap resources on
// first use; the drawing and size methods call it first, and m_bBuilt makes later calls return at
// once. A failed build leaves m_bBuilt FALSE, so the next call tries again.
IMPLEMENT_DYNCREATE(CQVTPPlannerClockIcons, CObject)

CQVTPPlannerClockIcons::CQVTPPlannerClockIcons() : m_nWidth(0), m_nHeight(0), m_bBuilt(FALSE) {}

CQVTPPlannerClockIcons::~CQVTPPlannerClockIcons()
{
    m_images.DeleteImageList();
}

int CQVTPPlannerClockIcons::IndexOf(int nHour, int nMinute)
{
    if (nHour < 0 || nHour > 23 || nMinute < 0 || nMinute > 59)
        return -1;
    // Twelve pictures an hour: 14:37 gives 37 / 5 + 14 * 12 = 175, and 23:59 gives the last index,
    // 287.
    return nMinute / 5 + nHour * 12;
}

BOOL CQVTPPlannerClockIcons::Build()
{
    if (m_bBuilt)
        return TRUE;
    CQVTPLocalResource local;
    CBitmap bmpFaces, bmpHands;
    if (!bmpFaces.LoadBitmap(IdFaces) || !bmpHands.LoadBitmap(IdHands))
        return FALSE;
    BITMAP bm = {};
    bmpFaces.GetBitmap(&bm);
    const int w = bm.bmWidth / 48, h = bm.bmHeight;
    if (w <= 0 || h <= 0)
        return FALSE;
    CImageList faces, hands;
    if (!faces.Create(w, h, ILC_COLOR24, 48, 0) || faces.Add(&bmpFaces, (CBitmap*)NULL) < 0 ||
        !hands.Create(w, h, ILC_COLOR24, 24, 0) || hands.Add(&bmpHands, (CBitmap*)NULL) < 0)
        return FALSE;

    CWindowDC dcScreen(NULL);
    CDC dc;
    CBitmap composed;
    if (!dc.CreateCompatibleDC(&dcScreen) || !composed.CreateCompatibleBitmap(&dcScreen, w * ImageCount, h))
        return FALSE;
    CBitmap* pOld = dc.SelectObject(&composed);
    for (int i = 0; i < 24; i++)
    {
        for (int j = 0; j < 12; j++)
        {
            // The same order as IndexOf. For 14:37, i is 14 and j is 7, so the face is 2 * 14 + 1
            // = 29; an hour's second face starts at minute 25.
            const int x = (12 * i + j) * w;
            ::ImageList_Draw(faces.GetSafeHandle(), 2 * i + (j > 4 ? 1 : 0), dc.GetSafeHdc(), x, 0, ILD_TRANSPARENT);
            IMAGELISTDRAWPARAMS params = {};
            params.cbSize = sizeof(params);
            params.himl = hands.GetSafeHandle();
            // Hours before noon take hands 0 to 11, joined by SRCAND; later hours take 12 to 23,
            // joined by SRCPAINT.
            params.i = i < 12 ? j : j + 12;
            params.hdcDst = dc.GetSafeHdc();
            params.x = x;
            params.y = 0;
            params.rgbBk = CLR_DEFAULT;
            params.rgbFg = CLR_DEFAULT;
            params.fStyle = ILD_ROP | ILD_IMAGE;
            params.dwRop = i < 12 ? SRCAND : SRCPAINT;
            ::ImageList_DrawIndirect(&params);
        }
    }
    // The bitmap has to leave the device context before the image list can take it.
    dc.SelectObject(pOld);
    if (!m_images.Create(w, h, ILC_COLOR24 | ILC_MASK, ImageCount, 0) || m_images.Add(&composed, RGB(255, 255, 255)) < 0)
    {
        m_images.DeleteImageList();
        return FALSE;
    }
    m_nWidth = w;
    m_nHeight = h;
    m_bBuilt = TRUE;
    return TRUE;
}

void CQVTPPlannerClockIcons::DrawIcon(CDC* pDC, const CPoint& point, int nHour, int nMinute)
{
    Build();
    const int nIndex = IndexOf(nHour, nMinute);
    if (!m_bBuilt || pDC == NULL || pDC->GetSafeHdc() == NULL || nIndex < 0 || nIndex >= m_images.GetImageCount())
        return;
    ::ImageList_Draw(m_images.GetSafeHandle(), nIndex, pDC->GetSafeHdc(), point.x, point.y, ILD_NORMAL);
}

void CQVTPPlannerClockIcons::DrawTimeIcon(CDC* pDC, const CPoint& point, const COleDateTime& time)
{
    Build();
    if (!m_bBuilt || pDC == NULL)
        return;
    const BOOL bValid = time.GetStatus() == COleDateTime::valid;
    // An invalid time becomes -1, which IndexOf rejects, so nothing is drawn.
    DrawIcon(pDC, point, bValid ? time.GetHour() : -1, bValid ? time.GetMinute() : -1);
}

CSize CQVTPPlannerClockIcons::GetIconSize()
{
    Build();
    return CSize(m_nWidth, m_nHeight);
}
