// The outline a dragged bar or mini frame shows in standard docking mode: an XOR rectangle
// where the window would go, a thinner one where it would dock, a tab-shaped outline or a
// real temporary tab where it would join a tabbed pane.
#ifndef VORNA_TOOLKIT_QVTPDRAGFRAMEIMPL_H
#define VORNA_TOOLKIT_QVTPDRAGFRAMEIMPL_H

#include <afxwin.h>

#include "QVTPDockingControlBar.h"

class CQVTPDockManager;
class CQVTPBaseControlBar;

// The placeholder pane whose tab previews a drop into a tabbed pane.
class CQVTPDummyDockingControlBar : public CQVTPDockingControlBar
{
    DECLARE_DYNAMIC(CQVTPDummyDockingControlBar)
public:
    CQVTPDummyDockingControlBar() {}
};

class CQVTPDragFrameImpl
{
public:
    CQVTPDragFrameImpl();
    virtual ~CQVTPDragFrameImpl();

    void StartDrag(CWnd* pDragged);
    void MoveDragFrame(BOOL bForce = FALSE);
    void EraseDragFrame(BOOL bReset = TRUE);
    void RemoveTabPreview(CQVTPBaseControlBar* pTabbedPane = NULL);
    void ShowDockPreview(CQVTPBaseControlBar* pTarget);
    void ResetState();

    // XOR outline drawing (a new rectangle, and the previous one to erase); tests record it.
    static void (*DrawOutline)(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast);
    // Docking-pane tabs sit at the top of their pane (else at the bottom).
    static BOOL TabsOnTop;

    CPoint m_ptLast;
    CRect m_rectDrag;
    CRect m_rectExpectedDocked;
    CQVTPBaseControlBar* m_pFinalTargetBar;
    CQVTPBaseControlBar* m_pWndPreviewTabbedPane;
    BOOL m_bTabPreviewErased;
    BOOL m_bDragStarted;
    int m_nInsertedTabID;
    int m_nOldThickness;
    CQVTPDockManager* m_pDockManager;
    CWnd* m_pDraggedWnd;
    CQVTPBaseControlBar* m_pTargetBar;
    BOOL m_bFrameTabDrawn;
    CQVTPDummyDockingControlBar* m_pDummyPane;

protected:
    void DrawDragFrame(LPCRECT lpRectOld, LPCRECT lpRectNew, BOOL bFirst, int nWidth, int nOldWidth);
    void DrawTabbedDragFrame(CQVTPBaseControlBar* pPane, BOOL bErase);
    void PlaceTabPreview(CQVTPBaseControlBar* pTabbedPane, BOOL bNoErase);
    BOOL CreateDummyPane();
    BOOL SmartShown() const;
    BOOL CanShowRealTab(CQVTPBaseControlBar* pTarget) const;

private:
    CQVTPDragFrameImpl(const CQVTPDragFrameImpl&) = delete;
    CQVTPDragFrameImpl& operator=(const CQVTPDragFrameImpl&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPDRAGFRAMEIMPL_H
