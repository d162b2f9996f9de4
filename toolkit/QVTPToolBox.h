// The toolbox's page: a grid of large icons (icon mode) or a list of icon-and-label rows,
// one of which can be selected. The panes that host pages (a docking toolbox with an
// outlook bar, a tasks-pane toolbox) are told of clicks; they come with the outlook bar and
// the tasks pane.
#ifndef VORNA_TOOLKIT_QVTPTOOLBOX_H
#define VORNA_TOOLKIT_QVTPTOOLBOX_H

#include "QVTPControlBar.h"
#include "QVTPOutlookBar.h"
#include "QVTPTasksPane.h"
#include "QVTPToolBarImages.h"

#include <afxcoll.h>

class CQVTPToolBox;
class CQVTPToolBoxEx;
class CQVTPToolBoxPage;
class CToolTipCtrl;

// One tool of a page.
class CQVTPToolBoxButton : public CObject
{
    DECLARE_DYNAMIC(CQVTPToolBoxButton)
public:
    CQVTPToolBoxButton() { m_rect.SetRectEmpty(); }

    // Paints the tool in its rectangle: the hot or selected face through the theme, the
    // image from the page's strip (centred in icon mode, at the left in list mode) and, in
    // list mode, the label. The page has begun the strip's drawing sequence.
    virtual void Draw(CDC* pDC);

    CString m_strLabel;
    int m_iImageIndex = -1;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsChecked = FALSE;
    CRect m_rect;
    int m_nExtra1 = 0;
    int m_nExtra2 = 0;
    int m_nID = 0;
    // The page that holds the tool (not owned).
    CQVTPToolBoxPage* m_pPage = NULL;
};

class CQVTPToolBoxPage : public CQVTPControlBar
{
    DECLARE_DYNCREATE(CQVTPToolBoxPage)
public:
    enum ToolBoxPageMode
    {
        ToolBoxPageMode_Default = 0,
        ToolBoxPageMode_Images = 1
    };

    CQVTPToolBoxPage();
    ~CQVTPToolBoxPage() override;

    // A page window (a child of pParent) in the given mode; the tools come with InitPage or
    // AddButton. The page frees itself with its window.
    BOOL Create(LPCTSTR lpszCaption, CWnd* pParent, const RECT& rect, UINT nID, ToolBoxPageMode mode = ToolBoxPageMode_Default);
    // Loads the strip (images nImageWidth pixels wide, as tall as the bitmap) and adds one
    // tool per label, image i for label i. FALSE when the bitmap cannot be loaded.
    BOOL InitPage(UINT uiBmpResID, int nImageWidth, const CStringList& lstLabels);
    // Adds a tool (image index into the page's strip) and answers its index.
    int AddButton(LPCTSTR lpszLabel, int iImageIndex);
    // Replaces the strip by a bitmap's images of the given width (not owned afterwards).
    BOOL SetImages(HBITMAP hBitmap, int nImageWidth, COLORREF clrTransparent = (COLORREF)-1);

    int GetToolCount() const { return static_cast<int>(m_arButtons.GetSize()); }
    CQVTPToolBoxButton* GetTool(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetToolCount() ? static_cast<CQVTPToolBoxButton*>(m_arButtons[nIndex]) : NULL;
    }
    int GetSelected() const { return m_nCheckedButton; }
    int GetHotTool() const { return m_nHighlightedButton; }
    int GetScrollRow() const { return m_nVertScrollOffset; }
    void SetScrollRow(int nRow);
    int GetRowsBelow() const { return m_nVertScrollSize; }
    int GetMode() const { return m_nMode; }
    CQVTPToolBarImages& GetImages() { return m_Images; }
    CSize GetImageSize() const { return CSize(m_sizeImage.cx, m_sizeImage.cy); }

    // The tool under a client point (only when the page itself is the window there), or -1.
    virtual int HitTest(CPoint point);
    // Selects a tool by the user: FALSE outside the tools; else the host is told.
    virtual BOOL OnClickTool(int nIndex);
    // Selects a tool (-1 none) without telling anybody; FALSE past the last tool.
    BOOL SelectTool(int nIndex);
    // Drops the hot tool (a host does so when a tool of another page is picked).
    void ClearHotTool()
    {
        m_nHighlightedButton = -1;
        if (GetSafeHwnd() != NULL)
            Invalidate();
    }
    // The vertical offset a tasks-pane host gives; above 0 it replaces the scroll row.
    void SetPixelOffset(int nOffset);
    // The height that shows every tool at the page's current width.
    int GetRequiredHeight();
    // Lays the tools out from the scroll row or pixel offset.
    void RepositionTools();
    // The row height and the cell width of the current mode.
    int GetRowHeight() const;

    void AdjustLayout() override;
    void DoPaint(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // In a docking toolbox a vertical pan scrolls the page a row per row height panned
    // (down when panning upwards); what cannot be scrolled is reported as over-pan.
    BOOL OnGesturePan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;

    // Hosts (not owned): set by the pane that holds the page.
    CQVTPToolBox* m_pToolBox = NULL;
    CQVTPToolBoxEx* m_pToolBoxEx = NULL;

    // Accessibility: a list whose items are the tools.
    // The accessible object of a window as the system hands it out (the caller releases
    // it); S_FALSE without one.
    static HRESULT AccessibleOfWindow(HWND hWnd, IDispatch** ppdisp);
    // A host's answer for one of its children: the page's object, E_INVALIDARG without a
    // page.
    static HRESULT AccessibleOfPage(CQVTPToolBoxPage* pPage, IDispatch** ppdisp);
    // The hosting toolbox, not the window the page sits in.
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnPageMouseMove(CPoint point);
    void OnPageLButtonDown(CPoint point);
    void OnPageContextMenu(CPoint ptScreen);
    void MakeTooltip();
    BOOL OnNeedToolText(NMHDR* pHdr);
    void InvalidateTool(int nIndex);
    // The tool of a 1-based accessibility child id, or null.
    CQVTPToolBoxButton* ToolOfChild(const VARIANT& varChild) const;

    CObArray m_arButtons;
    CSize m_sizeImage;
    int m_nCheckedButton = -1;
    int m_nHighlightedButton = -1;
    int m_nVertScrollOffset = 0;
    int m_nVertScrollSize = 0;
    int m_nVertPixelOffset = 0;
    CQVTPToolBarImages m_Images;
    UINT m_uiBmpResID = 0;
    int m_nMode = ToolBoxPageMode_Default;
    CToolTipCtrl* m_pToolTip = NULL;
    BOOL m_bAutoDelete = FALSE;
};

// A tasks pane in toolbox mode: every page is the embedded window of the single task of
// one group, the group caption being the page title; captions expand and collapse pages.
// Pages are added with AddToolsPage (made here, freed with their windows).
class CQVTPToolBoxEx : public CQVTPTasksPane
{
    DECLARE_DYNCREATE(CQVTPToolBoxEx)
public:
    CQVTPToolBoxEx();

    // A page of tools from a bitmap strip (images nImageWidth wide) and one label per tool;
    // answers its index, or -1 when the page cannot be made.
    int AddToolsPage(LPCTSTR lpszTitle, UINT uiBmpResID, int nImageWidth, const CStringList& lstLabels,
                     CQVTPToolBoxPage::ToolBoxPageMode mode = CQVTPToolBoxPage::ToolBoxPageMode_Default);
    // A page made by the caller (a child of this pane), named by the title; answers its index.
    int AddPageWindow(LPCTSTR lpszTitle, CQVTPToolBoxPage* pPage);

    CQVTPToolBoxPage* GetToolsPage(int nPage) const;
    int GetToolsPageCount() const { return GetGroupCount(); }
    int FindPage(CQVTPToolBoxPage* pPage) const;

    // A tool was picked: the owner (or parent) gets WM_COMMAND (control id, this window);
    // the other pages lose their selection and hot tool.
    virtual void OnClickTool(int nPage, int nIndex);
    virtual BOOL OnShowToolboxMenu(CPoint /*point*/, CQVTPToolBoxPage* /*pPage*/, int /*nIndex*/) { return FALSE; }

    BOOL IsToolBoxMode() const override { return TRUE; }
    // Screen readers see the pages as children (child i: page i - 1).
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    void OnFillBackground(CDC* pDC, CRect rectFill) override;
    void OnSetWindowOffset(HWND hwnd, int nOffset) override;
    void AdjustLayout() override;
    int GetDockingMode() const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- the docking toolbox ---------------------------------------------------------------------

// The outlook bar inside a docking toolbox: its tabs are the toolbox's pages.
class CQVTPToolBoxBar : public CQVTPOutlookBar
{
    DECLARE_DYNCREATE(CQVTPToolBoxBar)
public:
    void OnActivateTab(int nTab) override;
    void OnScroll(int nDirection) override;
    CQVTPToolBox* m_pToolBox = NULL;
};

// A docking pane of tool pages, one shown at a time under the outlook bar's page buttons;
// the scroll buttons on the page buttons scroll the active page by rows. Pages are added
// with AddToolsPage (made here, freed with their windows) or AddPageWindow.
class CQVTPToolBox : public CQVTPDockingControlBar
{
    DECLARE_DYNCREATE(CQVTPToolBox)
public:
    CQVTPToolBox();
    ~CQVTPToolBox() override;

    // A page of tools from a bitmap strip (images nImageWidth wide) and one label per tool;
    // answers its index, or -1 when the page cannot be made.
    int AddToolsPage(LPCTSTR lpszTitle, UINT uiBmpResID, int nImageWidth, const CStringList& lstLabels,
                     CQVTPToolBoxPage::ToolBoxPageMode mode = CQVTPToolBoxPage::ToolBoxPageMode_Default);
    // A page made by the caller (a child of the toolbox bar, GetToolBoxBar); its index.
    int AddPageWindow(LPCTSTR lpszTitle, CQVTPToolBoxPage* pPage);

    CQVTPToolBoxPage* GetPage(int nPage) const;
    int GetPageCount() const;
    // A virtual: pages ask it through their pointer.
    virtual int FindPage(CQVTPToolBoxPage* pPage) const;
    int GetActivePage() const;
    CQVTPToolBoxBar& GetToolBoxBar() { return m_wndToolBox; }

    // A tool was picked: the owner (or parent) gets WM_COMMAND (control id, this window).
    virtual void OnClickTool(int nPage, int nIndex);
    // The scroll buttons follow the page: up when scrolled, down when rows remain below.
    virtual void OnActivatePage(int nPage);
    virtual BOOL OnShowToolboxMenu(CPoint /*point*/, CQVTPToolBoxPage* /*pPage*/, int /*nIndex*/) { return FALSE; }
    // One row down or up on the active page.
    virtual void OnScroll(BOOL bDown);

    void AdjustLayout() override;

    // Screen readers see the pages as children (child i: page i - 1); a hit test answers
    // the toolbox itself or the object of the window under the point.
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    BOOL IsAccessibleRoot() override { return TRUE; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQVTPToolBoxBar m_wndToolBox;
};

#endif  // VORNA_TOOLKIT_QVTPTOOLBOX_H
