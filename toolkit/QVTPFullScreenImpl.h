// A frame's full-screen record: what the frame remembers while it covers the whole screen,
// and how the frame comes back when full screen ends. Whoever turns full screen on fills the
// fields (normal rectangle, bar layout name, toolbar and its id).
#ifndef VORNA_TOOLKIT_QVTPFULLSCREENIMPL_H
#define VORNA_TOOLKIT_QVTPFULLSCREENIMPL_H

#include <afxwin.h>

class CQVTPFrameImpl;
class CQVTPToolBar;

class CQVTPFullScreenImpl
{
public:
    explicit CQVTPFullScreenImpl(CQVTPFrameImpl* pImpl) : m_pImpl(pImpl) {}
    virtual ~CQVTPFullScreenImpl() {}

    BOOL IsFullScreen() const { return m_bFullScreen; }
    // While full screen is on, the frame may grow to the full-screen rectangle.
    void OnGetMinMaxInfo(MINMAXINFO* pMMI) const;
    // Ends full screen: toolbar gone, frame back at its normal rectangle, bar layout reloaded.
    // Nothing when full screen was never entered.
    void RestoreState(CFrameWnd* pFrame);

    CRect m_rectFullScreenWindow;
    CQVTPToolBar* m_pwndFullScreenBar = NULL;
    BOOL m_bFullScreen = FALSE;
    BOOL m_bShowMenu = TRUE;
    BOOL m_bMenuBarWasVisible = FALSE;
    CRect m_rectFramePrev;
    CQVTPFrameImpl* m_pImpl;
    int m_uiFullScreenID = -1;
    BOOL m_bShowFullScreenBar = TRUE;
    CString m_strRegSection;
    BOOL m_bReserved = FALSE;

private:
    CQVTPFullScreenImpl(const CQVTPFullScreenImpl&) = delete;
    CQVTPFullScreenImpl& operator=(const CQVTPFullScreenImpl&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPFULLSCREENIMPL_H
