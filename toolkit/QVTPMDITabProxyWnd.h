// The hidden top-level window that stands for one MDI child on the Windows 7 taskbar: the
// system asks it for the child's thumbnail and live preview, and its clicks activate, command
// or close the child.
#ifndef VORNA_TOOLKIT_QVTPMDITABPROXYWND_H
#define VORNA_TOOLKIT_QVTPMDITABPROXYWND_H

#include <afxwin.h>

class CQVTPMDIChildWnd;

// Sent to the preview window before the toolkit draws it (wParam the memory DC, lParam the
// record below); an answer other than 0 means the window drew itself.
struct CQVTPTaskbarPreviewInfo
{
    BOOL bThumbnail;
    RECT rectView;
    BOOL bDrawnAtSize; // set by a window that drew at the requested size
    int cx, cy;
};

class CQVTPMDITabProxyWnd : public CWnd
{
    DECLARE_DYNAMIC(CQVTPMDITabProxyWnd)
public:
    void SetRelatedMDIChild(CQVTPMDIChildWnd* pChild) { m_pRelatedMDIChild = pChild; }
    CQVTPMDIChildWnd* GetRelatedMDIChild() const { return m_pRelatedMDIChild; }
    // Off screen, never shown, captioned with the child's text.
    BOOL CreateFor(CQVTPMDIChildWnd* pChild);

    // The picture of the preview window at most cx x cy (its aspect kept; both sides at least
    // 5), or null without a window. The caller owns the bitmap.
    static HBITMAP GetPreviewBitmap(CWnd* pPreviewWnd, int cx, int cy, BOOL bThumbnail);
    // The requested size reduced to the view's aspect (both at least 5 first).
    static CSize FitPreviewSize(CSize sizeView, CSize sizeRequested);

protected:
    afx_msg LRESULT OnSendIconicThumbnail(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSendIconicLivePreview(WPARAM wParam, LPARAM lParam);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

    CQVTPMDIChildWnd* m_pRelatedMDIChild = NULL;
};

#endif  // VORNA_TOOLKIT_QVTPMDITABPROXYWND_H
