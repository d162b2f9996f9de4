// Themed progress bar, drawn through the theme's ribbon progress painter.
#include "QVTPSliderCtrl.h"

#include "QVTPDrawOnGlass.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRibbonProgressBar.h"
#include "QVTPVisualManager.h"

// Paints the progress bar through the theme while the common control keeps the range, position and
// style. OnPaint and OnPrintClient both reach OnDraw through a memory DC, and OnDraw reads the
// control's values afresh each time. In marquee mode a timer advances m_nMarqueeStep and repaints,
// and the glass message stores a flag that the next paint uses.
IMPLEMENT_DYNCREATE(CQVTPProgressCtrl, CProgressCtrl)

namespace
{
const UINT_PTR kMarqueeTimer = 1001;
const UINT kDefaultMarqueeMs = 30;
} // namespace

BEGIN_MESSAGE_MAP(CQVTPProgressCtrl, CProgressCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(PBM_SETMARQUEE, OnSetMarquee)
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, OnSetVMMode)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLAERO, OnSetAero)
END_MESSAGE_MAP()

CQVTPProgressCtrl::CQVTPProgressCtrl() : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_nMarqueeStep(0)
{
}

void CQVTPProgressCtrl::OnDraw(CDC* pDC)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if (!pTheme->FillParentWindowBackground(this, pDC))
        qvtpGlobalData.PaintParentBackground(this, pDC);
    const DWORD dwStyle = GetStyle();
    const BOOL bMarquee = (dwStyle & PBS_MARQUEE) != 0;
    // A marquee has no position of its own, so the timer's step serves as one on a fixed range of
    // 0 to 100.
    int nMin = 0, nMax = 100, nPos = m_nMarqueeStep;
    if (!bMarquee)
    {
        PBRANGE range = {};
        SendMessage(PBM_GETRANGE, TRUE, (LPARAM)&range);
        nMin = range.iLow;
        nMax = range.iHigh;
        nPos = (int)SendMessage(PBM_GETPOS);
    }
    CRect rectClient;
    GetClientRect(rectClient);
    CQVTPRibbonProgressBar bar(0, 0, 0, (dwStyle & PBS_VERTICAL) != 0);
    bar.SetRange(nMin, nMax);
    bar.SetPos(nPos, FALSE);
    bar.SetInfiniteMode(bMarquee);
    CRect rectChunk;
    bar.GetProgressRect(rectClient, rectChunk);
    CQVTPDrawOnGlass onGlass(m_bOnGlass);
    pTheme->OnDrawRibbonProgressBar(pDC, &bar, rectClient, rectChunk, bMarquee);
}

// Nothing is erased because OnDraw fills the background itself, which avoids flicker.
BOOL CQVTPProgressCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// No non-client border: the theme paints the whole bar.
void CQVTPProgressCtrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
}

void CQVTPProgressCtrl::OnNcPaint()
{
}

void CQVTPProgressCtrl::OnPaint()
{
    CPaintDC dc(this);
    CQVTPMemDC memDC(dc, this);
    OnDraw(&memDC.GetDC());
}

LRESULT CQVTPProgressCtrl::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if ((lp & PRF_CLIENT) != 0)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        CQVTPMemDC memDC(*CDC::FromHandle((HDC)wp), rectClient);
        OnDraw(&memDC.GetDC());
    }
    return 0;
}

LRESULT CQVTPProgressCtrl::OnSetMarquee(WPARAM wp, LPARAM lp)
{
    // A zero interval means the 30 ms default. Starting again with the same timer ID replaces the
    // running timer instead of adding one.
    if (wp)
        SetTimer(kMarqueeTimer, lp != 0 ? (UINT)lp : kDefaultMarqueeMs, NULL);
    else
        KillTimer(kMarqueeTimer);
    return Default();
}

void CQVTPProgressCtrl::OnTimer(UINT_PTR nIDEvent)
{
    Default();
    if (nIDEvent != kMarqueeTimer)
        return;
    // The step runs from 0 to 100 and wraps, so a sweep at 30 ms takes 101 ticks, about three
    // seconds.
    if (++m_nMarqueeStep > 100)
        m_nMarqueeStep = 0;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CQVTPProgressCtrl::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CQVTPProgressCtrl::OnSetAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}
