// The toolkit's print preview: the class library's preview view with a toolkit toolbar in
// place of the library's button bar, the page text in the frame's status line, the one/two
// page button's image following the preview, and the background through the theme.
#ifndef VORNA_TOOLKIT_QVTPPRINTPREVIEWVIEW_H
#define VORNA_TOOLKIT_QVTPPRINTPREVIEWVIEW_H

#include <afxext.h>

#include "QVTPToolBar.h"

class CQVTPRibbonBar;
class CQVTPStatusBar;

class CQVTPPrintPreviewToolBar : public CQVTPToolBar
{
    DECLARE_DYNCREATE(CQVTPPrintPreviewToolBar)
public:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CQVTPPrintPreviewView : public CPreviewView
{
    DECLARE_DYNCREATE(CQVTPPrintPreviewView)
public:
    // The commands of the preview toolbar; 16959 is the one-page image's stand-in button.
    enum : UINT
    {
        ToolBarResId = 16960,
        HotBitmapResId = 16957,
        OnePageImageId = 16959,
        ToolBarId = 0xE800,
        StatusBarId = 59393,
        RibbonBarId = 59398,
        CmdClose = 58112,
        CmdNumPage = 58113,
        CmdNext = 58114,
        CmdPrev = 58115,
        CmdPrint = 58116,
        CmdZoomIn = 58117,
        CmdZoomOut = 58118,
    };

    CQVTPPrintPreviewView();
    ~CQVTPPrintPreviewView() override;

    // The preview view that lives now, or null.
    static CQVTPPrintPreviewView* GetActive() { return s_pActive; }
    CQVTPPrintPreviewToolBar* GetToolBar() { return m_wndToolBar.GetSafeHwnd() != NULL ? &m_wndToolBar : NULL; }
    CFrameWnd* GetPreviewFrame() const { return m_pPreviewFrame; }

    void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) override;

    CQVTPPrintPreviewToolBar m_wndToolBar;
    int m_iTwoPageImage = -1;
    int m_iOnePageImage = -1;
    int m_iPagesButton = -1;
    CQVTPStatusBar* m_pWndStatusBar = NULL;
    CQVTPRibbonBar* m_pWndRibbonBar = NULL;
    CSize m_sizeRecentToolbar;

protected:
    // The toolbar from its resource; none when the resource cannot be loaded.
    void CreatePreviewToolBar(CFrameWnd* pFrame);
    // The library's bar keeps the room, the toolbar lies over it.
    void LayoutToolBar();
    void SetStatusText(LPCTSTR lpszText);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnUpdatePreviewNumPage(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CFrameWnd* m_pPreviewFrame = NULL;

private:
    static CQVTPPrintPreviewView* s_pActive;
};

#endif  // VORNA_TOOLKIT_QVTPPRINTPREVIEWVIEW_H
