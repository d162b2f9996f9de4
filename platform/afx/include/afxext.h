// Views beyond the plain CView: scrolling views (CScrollView), views made from a dialog
// template (CFormView), views that are a control (CCtrlView); static splitter windows
// (CSplitterWnd); and the print preview (CPreviewView with its bar and saved frame state).
// Included by afxdoc.h.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXEXT_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXEXT_H

#include "afxdoc.h"

// ---- CScrollView --------------------------------------------------------------------------------
// A view larger than its window: a total size in logical units of a mapping mode, scroll
// bars that appear when the window is smaller, and OnPrepareDC that moves the viewport by
// the scroll position on the screen (never on a printer or in a preview).
class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView() = default;

    static const SIZE sizeDefault; // (0, 0): page a tenth of the total, line a tenth of the page

    // nMapMode: MM_TEXT, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH or MM_TWIPS.
    // Sizes in logical units (positive); the bars follow at once.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // The whole of sizeTotal (logical units) is squeezed into the window: no scroll bars.
    void SetScaleToFitSize(SIZE sizeTotal);
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    CSize GetTotalSize() const { return m_totalLog; }
    int GetMapMode() const { return m_nMapMode; }

    // The logical point at the window's top-left corner.
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const { return m_ptDevPos; }
    // Scrolls so that logical point pt is at the top-left corner (as far as the size lets).
    void ScrollToPosition(POINT pt);
    // Scrolls so that client point ptCenter is in the middle of the window.
    void CenterOnPoint(CPoint ptCenter);
    // Fills the part of the window outside the total size (call from OnEraseBkgnd).
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    // The parent frame is sized to show the whole view (bShrinkOnly: never larger).
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    // The mapping of the screen, logical to device, for a size.
    CSize LogicalToDevice(CSize size) const;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;

    // nScrollCode: LOBYTE horizontal, HIBYTE vertical bar code (SB_xxx, 0xFF none).
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    // Device units; FALSE when nothing moved.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
    // Bars shown/hidden, ranges and pages set from the client size, position kept in range.
    void UpdateBars();
    // The client size with the bars that are shown given back.
    CSize GetFullClientSize() const;
    void ScrollToDevicePosition(POINT ptDev);

    int m_nMapMode = 0; // 0: no sizes set yet
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    CPoint m_ptDevPos;          // the scroll position in device units
    BOOL m_bCenter = FALSE;     // a view smaller than the window is centred
    BOOL m_bInsideUpdate = FALSE;
    BOOL m_bHasHorz = FALSE;    // bars shown by the last update
    BOOL m_bHasVert = FALSE;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()
};

#ifndef MM_SCALETOFIT
#define MM_SCALETOFIT (-1)
#endif

// ---- CFormView ----------------------------------------------------------------------------------
// A scroll view whose window is a child dialog made from a template: its controls, data
// exchange (DoDataExchange, UpdateData) and the dialog keyboard (Tab, arrows, mnemonics).
class CFormView : public CScrollView
{
    DECLARE_DYNAMIC(CFormView)
public:
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = NULL) override;
    // The controls are filled from the data (UpdateData(FALSE)).
    void OnInitialUpdate() override;
    // Keyboard messages for the form's controls are dialog messages.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDraw(CDC*) override {}
    LPCTSTR GetTemplateName() const { return m_lpszTemplateName; }

protected:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);

    LPCTSTR m_lpszTemplateName;
    HWND m_hWndFocus = NULL; // the control that had the focus when the view lost it

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// ---- CCtrlView ----------------------------------------------------------------------------------
// A view whose window is a control of the given class ("EDIT", WC_LISTVIEW…): the control
// paints itself.
class CCtrlView : public CView
{
    DECLARE_DYNAMIC(CCtrlView)
public:
    CCtrlView(LPCTSTR lpszClass, DWORD dwStyle);
    void OnDraw(CDC*) override {}

    CString m_strClass;
    DWORD m_dwDefaultStyle;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// ---- CSplitterWnd (static panes) -----------------------------------------------------------------
// Rows and columns of panes with bars between them; a bar dragged with the mouse resizes
// the panes beside it. Pane (row, col) is child IdFromRowCol(row, col). Every row and
// column but the last has an ideal size; the last takes the room left.
class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    enum
    {
        maxRows = 16,
        maxCols = 16
    };

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // A view of pViewClass as pane (row, col); sizeInit is its ideal width and height.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    // TRUE when pWnd is one of the panes; its row and column.
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    // The pane of the parent frame's active view (or NULL).
    virtual CWnd* GetActivePane(int* pRow = NULL, int* pCol = NULL);
    virtual void SetActivePane(int row, int col, CWnd* pWnd = NULL);
    // Places the panes from the ideal sizes.
    virtual void RecalcLayout();

    // Width of a bar between two columns (height between rows), pixels.
    int m_cxSplitter = 6;
    int m_cySplitter = 6;

protected:
    struct CRowColInfo
    {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    // Sizes of the rows or columns in a length, the last taking the rest.
    static void LayoutRowCol(CRowColInfo* pInfo, int nMax, int nSize, int nSizeSplitter);
    // The bar under a client point: 1 + column index (vertical bar), -(1 + row index)
    // (horizontal bar), 0 none.
    int HitTest(CPoint pt) const;
    void GetBarRect(int nBar, CRect& rect) const;
    void DrawTracker(const CRect& rect);

    int m_nRows = 0;
    int m_nCols = 0;
    CRowColInfo* m_pRowInfo = NULL;
    CRowColInfo* m_pColInfo = NULL;
    // Dragging a bar.
    BOOL m_bTracking = FALSE;
    int m_nTrackBar = 0;
    CPoint m_ptTrackOffset; // from the bar's top-left to the mouse
    CRect m_rectTracker;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()
};

// ---- Print preview --------------------------------------------------------------------------------
class CPreviewView;

// What a frame gives up for the preview and gets back after it.
struct CPrintPreviewState
{
    UINT nIDMainPane = AFX_IDW_PANE_FIRST; // the pane the preview takes the place of
    HMENU hMenu = NULL;                     // the frame's menu
    DWORD dwStates = 0;                     // bars visible before: bit (id - 0xE800)
    HWND hWndFocus = NULL;
    HACCEL hAccelTable = NULL;
    // Called instead of closing the frame while the preview lasts (it ends the preview).
    BOOL(CALLBACK* lpfnCloseProc)(CFrameWnd* pFrameWnd) = NULL;
    CView* pViewActiveOld = NULL;           // the frame's active view before
};

// The bit of a control bar in CPrintPreviewState::dwStates.
#define AFX_CONTROLBAR_MASK(nIDC) (1L << ((nIDC) - AFX_IDW_CONTROLBAR_FIRST))

// The row of preview buttons along the top of the frame (child AFX_IDW_PREVIEW_BAR).
class CPreviewBar : public CControlBar
{
    DECLARE_DYNAMIC(CPreviewBar)
public:
    CPreviewBar() = default;

    BOOL Create(CFrameWnd* pParentFrame);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Buttons are enabled (and the one/two-page text chosen) by the frame's handlers.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CSize m_sizeDefault; // the bar's height is m_sizeDefault.cy

protected:
    // Buttons from the left, centred in the bar's height.
    void LayoutButtons();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// The view that shows printer pages in place of the frame's main pane.
class CPreviewView : public CScrollView
{
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    enum ZoomState
    {
        ZOOM_OUT = 0,    // the pages fit the window
        ZOOM_MIDDLE = 1, // half way to actual size, one page
        ZOOM_IN = 2      // actual size, one page
    };

    // Prepares printing of pPrintView as a preview; FALSE (said already) without a printer.
    BOOL SetPrintView(CView* pPrintView);
    // The page (first of those shown) and how many are shown (1 or 2, fewer at the end).
    void SetCurrentPage(UINT nPage, BOOL bClearRatios);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPagesShown() const { return m_nPages; }
    UINT GetPagesDisplayed() const;
    void SetZoomState(UINT nNewState, UINT nPage, CPoint point);
    UINT GetZoomState() const { return m_nZoomState; }
    // Screen rectangle (client coordinates, unscrolled) of the i-th page shown and its
    // scale (screen pixels per printer pixel = cx / cy).
    CRect GetPageRect(UINT nIndex) const;
    CSize GetPageScale(UINT nIndex) const;
    CPrintInfo* GetPrintInfo() const { return m_pPreviewInfo; }
    CView* GetPrintView() const { return m_pPrintView; }
    CPreviewBar* GetPreviewBar() const { return m_pToolBar; }

    // Shows "page n" or "pages n-m" (the preview's page description) in the status bar.
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);
    void OnDraw(CDC* pDC) override;
    // Commands stop at the preview: the document and the printing view are not asked
    // (the pages shown could not follow a change), so their menu items are unavailable.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CPrintPreviewState* m_pPreviewState = NULL; // owned while the preview lasts
    CPreviewBar* m_pToolBar = NULL;
    CView* m_pOrigView = NULL;  // the view that asked for the preview
    CView* m_pPrintView = NULL; // the view that prints

    // Margin around the pages and gap between them, screen pixels.
    static const int kMargin = 8;
    static const int kGap = 8;

protected:
    // Page places and scales from the window, zoom and page count.
    void PositionPages();

    CPreviewDC* m_pPreviewDC = NULL;
    CDC m_dcPrint;               // the printer's DC (owned by the print information)
    CPrintInfo* m_pPreviewInfo = NULL;
    UINT m_nZoomState = ZOOM_OUT;
    UINT m_nPages = 1;           // pages shown when zoomed out (1 or 2)
    UINT m_nCurrentPage = 1;
    CSize m_sizePage;            // the printer page, printer pixels
    CSize m_sizePrinterPPI;
    struct PageInfo
    {
        CRect rectScreen;
        CSize sizeScale; // num / den
    };
    PageInfo m_pageInfo[2];
    BOOL m_bPositioning = FALSE; // the bars' appearance resizes the window

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // Esc closes; Page Up/Down turn pages (zoomed out) or scroll; arrows scroll.
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnPreviewClose();
    afx_msg void OnNumPageChange();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnPreviewPrint();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    friend class CView;
};

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXEXT_H
