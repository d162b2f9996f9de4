// Animated change from one page window to another inside a host window: the pages are
// printed into a strip once, the real page is hidden, and a 10 ms thread timer steps
// through frames that slide, zoom or fade between the snapshots.
#ifndef VORNA_TOOLKIT_QVTPPAGETRANSITION_H
#define VORNA_TOOLKIT_QVTPPAGETRANSITION_H

#include <afxwin.h>
#include <afxcoll.h>

#include "QVTPToolBarImages.h"

enum QVTPPageTransitionEffect
{
    QVTP_PAGE_TRANSITION_NONE = 0,
    QVTP_PAGE_TRANSITION_SLIDE = 1,          // horizontally, through every page given
    QVTP_PAGE_TRANSITION_SLIDE_FARTHEST = 2, // horizontally, first to last page only
    QVTP_PAGE_TRANSITION_POP = 3,            // the new page zooms out of the centre
    QVTP_PAGE_TRANSITION_FADE = 4,
    QVTP_PAGE_TRANSITION_SLIDE_VERT = 5,
    QVTP_PAGE_TRANSITION_SLIDE_VERT_FARTHEST = 6,
};

class CQVTPPageTransitionManager
{
public:
    CQVTPPageTransitionManager();
    virtual ~CQVTPPageTransitionManager();

    void SetPageTransitionEffect(int nEffect, int nDuration = 300)
    {
        m_nEffect = nEffect;
        m_nDuration = nDuration;
    }
    int GetPageTransitionEffect() const { return m_nEffect; }
    int GetPageTransitionDuration() const { return m_nDuration; }
    // -1: none; otherwise each snapshot is filled with it before its page is printed.
    void SetPageTransitionBackground(COLORREF clr) { m_clrBackground = clr; }

    BOOL StartTransition(HWND hwndHost, CWnd* pWndFrom, CWnd* pWndTo, BOOL bBackward = FALSE,
                         const CSize& sizeMargins = CSize(0, 0), const CSize& sizeOverride = CSize(0, 0));
    BOOL StartTransitionWithPages(HWND hwndHost, const CArray<CWnd*>& pages, BOOL bBackward = FALSE,
                                  const CSize& sizeMargins = CSize(0, 0), const CSize& sizeOverride = CSize(0, 0));
    // Paints the current frame over the page rectangle (host coordinates), or at (0, 0)
    // in a DC of page size.
    void DrawTransition(CDC* pDC, BOOL bAtOrigin);
    // Stops the animation and forgets the snapshots; OnTransitionDone is not called.
    void EndTransition();

    BOOL IsTransitionRunning() const { return m_nTimerID != 0; }
    const CRect& GetPageRect() const { return m_rectPage; }
    int GetPosition() const { return m_nPos; }
    int GetStep() const { return m_nStep; }
    int GetEndPosition() const { return m_nEndPos; }
    const CQVTPToolBarImages& GetSnapshots() const { return m_Snapshots; }

    // One tick: advance, finish at the end, redraw the page rectangle of the host.
    virtual void OnTransitionStep();
    // Derived classes show the new page here.
    virtual void OnTransitionDone() {}

protected:
    BOOL BeginTransition(BOOL bBackward);
    static void CALLBACK TimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    int m_nEffect;
    int m_nDuration; // milliseconds
    CQVTPToolBarImages m_Snapshots;
    CRect m_rectPage; // host client coordinates; empty when idle
    int m_nPos;
    int m_nStep;
    int m_nEndPos;
    int m_nImageFrom;
    int m_nImageTo;
    UINT_PTR m_nTimerID;
    HWND m_hwndHost;
    COLORREF m_clrBackground;

private:
    CQVTPPageTransitionManager(const CQVTPPageTransitionManager&) = delete;
    CQVTPPageTransitionManager& operator=(const CQVTPPageTransitionManager&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPPAGETRANSITION_H
