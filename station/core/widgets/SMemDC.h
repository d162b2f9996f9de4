// An off-screen image over a rectangle of a target DC. Drawing uses the target's
// coordinates; the destructor copies the image back to the target. A printing target
// is drawn on directly.
#ifndef VORNA_STATION_CORE_WIDGETS_SMEMDC_H
#define VORNA_STATION_CORE_WIDGETS_SMEMDC_H

#include <afxwin.h>

class SMemDC : public CDC
{
public:
    // An empty rectangle (or none) takes the target's clipping box.
    SMemDC(CDC* pDC, const RECT* pRect = nullptr);
    ~SMemDC() override;

    SMemDC(const SMemDC&) = delete;
    SMemDC& operator=(const SMemDC&) = delete;

    // The image will not be copied anywhere when it goes: for images that outlive
    // the DC they were made on.
    void ForgetTarget() { m_pDC = nullptr; }
    const CRect& GetRect() const { return m_rect; }
    BOOL IsMemory() const { return m_bMemDC; }

    SMemDC* operator->() { return this; }
    operator SMemDC*() { return this; }

private:
    CBitmap m_bitmap;
    HGDIOBJ m_pOldBitmap;
    CDC* m_pDC;
    CRect m_rect;
    BOOL m_bMemDC;
};

#endif  // VORNA_STATION_CORE_WIDGETS_SMEMDC_H
