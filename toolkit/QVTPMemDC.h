// Flicker-free painting: an off-screen DC for the paint area, copied (or stretched)
// onto the real DC when the scope ends.
#ifndef VORNA_TOOLKIT_QVTPMEMDC_H
#define VORNA_TOOLKIT_QVTPMEMDC_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>
#include <uxtheme.h>

class CQVTPMemDC
{
public:
    CQVTPMemDC(CDC& dc, const CRect& rect, BYTE alpha = 0, double dblScale = 1.0);
    CQVTPMemDC(CDC& dc, CWnd* pWnd, BYTE alpha = 0, double dblScale = 1.0);
    virtual ~CQVTPMemDC();

    // The DC to paint on: the off-screen one while in use, else the target.
    CDC& GetDC() { return m_bInUse ? m_dcMem : *m_pDC; }
    BOOL IsMemDC() const { return m_bInUse; }
    BOOL IsBuffered() const { return m_hBufferedPaint != NULL; }

    // The compatible-DC path may be switched off process-wide (it never is by the toolkit).
    static BOOL m_bUseMemoryDC;

protected:
    void Start();

    CDC* m_pDC;
    BOOL m_bInUse;
    HPAINTBUFFER m_hBufferedPaint;
    CDC m_dcMem;
    CBitmap m_bmp;
    HGDIOBJ m_hOldBitmap;
    CRect m_rect;
    BYTE m_alpha;
    double m_dblScale;

private:
    CQVTPMemDC(const CQVTPMemDC&) = delete;
    CQVTPMemDC& operator=(const CQVTPMemDC&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPMEMDC_H
