// Copies of small painted pictures: made once per size and key, blitted after.
#include "QVTPPaintedCopies.h"

#include "QVTPDrawManager.h"

namespace QVTPPaint
{
namespace
{
// GM_COMPATIBLE rules out world transforms and layout 0 rules out mirroring, so a pixel blitted to
// a rectangle lands where the painter itself would have put it.
bool CopiesFit(HDC hdc)
{
    if (hdc == NULL || ::GetObjectType(hdc) != OBJ_MEMDC || ::GetMapMode(hdc) != MM_TEXT ||
        ::GetGraphicsMode(hdc) != GM_COMPATIBLE || ::GetLayout(hdc) != 0)
        return false;
    BITMAP bm = {};
    HGDIOBJ hbm = ::GetCurrentObject(hdc, OBJ_BITMAP);
    return hbm != NULL && ::GetObject(hbm, sizeof(bm), &bm) == sizeof(bm) && bm.bmBitsPixel == 32;
}
} // namespace

CPaintedCopies::~CPaintedCopies()
{
    Clear();
}

BOOL CPaintedCopies::Draw(CDC* pDC, const CRect& rect, const Key& key, const Painter& paint)
{
    const HDC hdc = pDC != NULL ? pDC->GetSafeHdc() : NULL;
    if (rect.Width() <= 0 || rect.Height() <= 0 || rect.Width() > 64 || rect.Height() > 64 || !CopiesFit(hdc))
        return FALSE;
    Entry* pEntry = NULL;
    for (Entry& e : m_entries)
        if (e.size == rect.Size() && e.key == key)
        {
            pEntry = &e;
            break;
        }
    // A miss paints the picture once through Make; a NULL from there makes Draw answer FALSE, and
    // the caller paints in place.
    if (pEntry == NULL)
        pEntry = Make(rect.Size(), key, paint);
    return pEntry != NULL &&
           ::BitBlt(hdc, rect.left, rect.top, rect.Width(), rect.Height(), pEntry->hdc, 0, 0, SRCCOPY);
}

CPaintedCopies::Entry* CPaintedCopies::Make(const CSize& size, const Key& key, const Painter& paint)
{
    // Clear destroys the earlier entries, so a pointer returned by Make holds only until the next
    // call.
    if (m_entries.size() >= 32) // colours changed often: start over rather than grow
        Clear();
    Entry e = {size, key, ::CreateCompatibleDC(NULL), CQVTPDrawManager::CreateDib32(size, NULL), NULL};
    e.hOld = e.hdc != NULL && e.hbm != NULL ? ::SelectObject(e.hdc, e.hbm) : NULL;
    // hOld stays NULL when the DC, the bitmap or the selection failed, so one test covers all
    // three and frees whatever was created.
    if (e.hOld == NULL)
    {
        if (e.hdc != NULL)
            ::DeleteDC(e.hdc);
        if (e.hbm != NULL)
            ::DeleteObject(e.hbm);
        return NULL;
    }
    CDC dc;
    dc.Attach(e.hdc);
    paint(&dc, CRect(CPoint(0, 0), size));
    // The entry keeps the HDC; without Detach the CDC destructor would delete it.
    dc.Detach();
    ::GdiFlush();
    m_entries.push_back(e);
    return &m_entries.back();
}

void CPaintedCopies::Clear()
{
    // The old bitmap goes back in first, since GDI does not delete a bitmap that is still selected
    // into a DC.
    for (Entry& e : m_entries)
    {
        ::SelectObject(e.hdc, e.hOld);
        ::DeleteDC(e.hdc);
        ::DeleteObject(e.hbm);
    }
    m_entries.clear();
}
} // namespace QVTPPaint
