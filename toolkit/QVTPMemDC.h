// Flicker-free painting: an off-screen DC for the paint area, copied (or stretched)
// onto the real DC when the scope ends.
#pragma once

#include <afx.h>
#include <uxtheme.h>

class CQVTPMemDC
{
public:
    CQVTPMemDC(HDC hdcTarget, const CRect& rect, BYTE alpha = 0, double dblScale = 1.0);
    CQVTPMemDC(HDC hdcTarget, HWND hWnd, BYTE alpha = 0, double dblScale = 1.0);
    virtual ~CQVTPMemDC();

    // The DC to paint on: the off-screen one while in use, else the target.
    HDC GetDC() const { return m_bInUse ? m_hdcMem : m_hdcTarget; }
    BOOL IsMemDC() const { return m_bInUse; }
    BOOL IsBuffered() const { return m_hBufferedPaint != NULL; }

    // The compatible-DC path may be switched off process-wide (it never is by the toolkit).
    static BOOL m_bUseMemoryDC;

protected:
    void Start();

    HDC m_hdcTarget;
    BOOL m_bInUse;
    HPAINTBUFFER m_hBufferedPaint;
    HDC m_hdcMem;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOldBitmap;
    CRect m_rect;
    BYTE m_alpha;
    double m_dblScale;

private:
    CQVTPMemDC(const CQVTPMemDC&) = delete;
    CQVTPMemDC& operator=(const CQVTPMemDC&) = delete;
};
