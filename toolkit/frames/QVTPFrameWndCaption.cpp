// The SDI and MDI frames' non-client handlers: the frame implementation answers for an
// owner-drawn caption, the class library's default for the system's.
#include "QVTPFrameWnd.h"

#include "QVTPRibbonBar.h"
#include "QVTPVisualManager.h"

namespace
{
// Over the caption of a maximised frame the system would draw its own caption buttons.
BOOL SkipDefaultNcMouseMove(const CQVTPFrameImpl& impl, CWnd* pFrame, UINT nHitTest)
{
    // Each test guards the next: the ribbon pointer, then its window handle, and only then the
    // visibility call, which needs a real window. A ribbon that is hidden or leaves the caption
    // alone counts as no ribbon caption, so the maximised frame is then handled as one with a
    // plain themed caption.
    const BOOL bRibbonCaption = impl.m_pRibbonBar != NULL && impl.m_pRibbonBar->GetSafeHwnd() != NULL &&
                                impl.m_pRibbonBar->IsWindowVisible() && impl.m_pRibbonBar->IsReplaceFrameCaption();
    // All four conditions must hold before the default is skipped. Over HTCAPTION of a maximised,
    // themed frame without a ribbon caption the result is TRUE. Over HTCLOSE, or on a frame that
    // is not maximised, it is FALSE and the class library sees the move as usual. The visual
    // manager is asked last, after the cheaper tests have passed.
    return nHitTest == HTCAPTION && pFrame->IsZoomed() && !bRibbonCaption &&
           CQVTPVisualManager::GetInstance()->IsOwnerDrawNonClientArea();
}
} // namespace

// Stamps the same eight handlers into a frame class that has an m_Impl member. For size, hit test,
// paint and activation the implementation answers first, and Base runs only when it declines with
// FALSE or 0. A hit code of 0 is HTNOWHERE, so the implementation cannot give that as an answer of
// its own. The client mouse handlers are notifications: m_Impl sees the event first and Base still
// gets it. Inside the macro every line but the last needs its backslash, and a comment begun with
// two slashes would swallow the lines joined after it.
#define QVTP_FRAME_CAPTION_HANDLERS(Frame, Base)                                                                     \
    void Frame::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)                                        \
    {                                                                                                                \
        if (!m_Impl.OnNcCalcSize(bCalcValidRects, lpncsp))                                                           \
            Base::OnNcCalcSize(bCalcValidRects, lpncsp);                                                             \
    }                                                                                                                \
    LRESULT Frame::OnNcHitTest(CPoint point)                                                                         \
    {                                                                                                                \
        const UINT nHit = m_Impl.OnNcHitTest(point);                                                                 \
        return nHit != 0 ? nHit : Base::OnNcHitTest(point);                                                          \
    }                                                                                                                \
    void Frame::OnNcPaint()                                                                                          \
    {                                                                                                                \
        if (!m_Impl.OnNcPaint())                                                                                     \
            Base::OnNcPaint();                                                                                       \
    }                                                                                                                \
    BOOL Frame::OnNcActivate(BOOL bActive)                                                                           \
    {                                                                                                                \
        if (m_Impl.OnNcActivate(bActive))                                                                            \
            return TRUE;                                                                                             \
        return Base::OnNcActivate(bActive);                                                                          \
    }                                                                                                                \
    void Frame::OnNcMouseMove(UINT nHitTest, CPoint point)                                                           \
    {                                                                                                                \
        m_Impl.OnNcMouseMove(nHitTest, point);                                                                       \
        if (!SkipDefaultNcMouseMove(m_Impl, this, nHitTest))                                                         \
            Base::OnNcMouseMove(nHitTest, point);                                                                    \
    }                                                                                                                \
    void Frame::OnMouseMove(UINT nFlags, CPoint point)                                                               \
    {                                                                                                                \
        m_Impl.OnMouseMove(point);                                                                                   \
        Base::OnMouseMove(nFlags, point);                                                                            \
    }                                                                                                                \
    void Frame::OnLButtonDown(UINT nFlags, CPoint point)                                                             \
    {                                                                                                                \
        m_Impl.OnLButtonDown(point);                                                                                 \
        Base::OnLButtonDown(nFlags, point);                                                                          \
    }                                                                                                                \
    void Frame::OnLButtonUp(UINT nFlags, CPoint point)                                                               \
    {                                                                                                                \
        m_Impl.OnLButtonUp(point);                                                                                   \
        Base::OnLButtonUp(nFlags, point);                                                                            \
    }

// Base has to be the class the frame really derives from, because the handlers call it by name for
// the default. No semicolon follows, as each expansion ends with a function body. The MDI child
// frame writes its handlers out by hand instead, since its answers also depend on the main frame's
// tabs.
QVTP_FRAME_CAPTION_HANDLERS(CQVTPFrameWnd, CFrameWnd)
QVTP_FRAME_CAPTION_HANDLERS(CQVTPMDIFrameWnd, CMDIFrameWnd)
