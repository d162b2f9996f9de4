// A frame's full-screen record: what the frame remembers while it covers the whole screen.
// Declared with its fields and what the theme reads (whether full screen is on); completed
// by its own component, the frames.
#pragma once

#include <afxwin.h>

class CQVTPFrameImpl;
class CQVTPToolBar;

class CQVTPFullScreenImpl
{
public:
    explicit CQVTPFullScreenImpl(CQVTPFrameImpl* pImpl) : m_pImpl(pImpl) {}
    virtual ~CQVTPFullScreenImpl() {}

    BOOL IsFullScreen() const { return m_bFullScreen; }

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
