// The application menu's panel: a column of commands, a side element (normally the recent
// files list), a bottom row of buttons with an optional search box whose matches replace the
// commands while the menu is open.
#ifndef VORNA_TOOLKIT_QVTPRIBBONMAINPANEL_H
#define VORNA_TOOLKIT_QVTPRIBBONMAINPANEL_H

#include "QVTPRibbonEdit.h"
#include "QVTPRibbonElements.h"

class CQVTPRibbonMainButton;
class CQVTPRibbonSearchBox;
class CQVTPRibbonRecentFilesList;

class CQVTPRibbonMainPanel : public CQVTPRibbonPanel
{
    DECLARE_DYNCREATE(CQVTPRibbonMainPanel)
public:
    CQVTPRibbonMainPanel();
    ~CQVTPRibbonMainPanel() override;

    // ---- building the menu ------------------------------------------------------------------
    // The application button painted over the menu where it overlaps it (not owned).
    void SetMainButton(CQVTPRibbonMainButton* pButton) { m_pMainButton = pButton; }
    CQVTPRibbonMainButton* GetMainButton() const { return m_pMainButton; }
    // Shown right of the commands (owned as one of the elements); replaces an earlier one.
    void SetSideElement(CQVTPBaseRibbonElement* pElement);
    CQVTPBaseRibbonElement* GetSideElement() const { return m_pSideElement; }
    // A recent files list as the side element; the list is answered.
    CQVTPRibbonRecentFilesList* AddRecentFilesList(LPCTSTR lpszLabel, int nSideWidth = 300, BOOL bShowPins = FALSE);
    // Appended to the bottom row (owned); the row fills from the right.
    void AddToBottom(CQVTPRibbonButton* pButton);
    // The search box on the left of the bottom row (owned); replaces an earlier one.
    void SetSearchBox(CQVTPRibbonSearchBox* pSearchBox);
    CQVTPRibbonSearchBox* GetSearchBox() const { return m_pSearchBox; }
    void SetTopMargin(int nMargin) { m_nTopMargin = nMargin; }
    int GetTopMargin() const { return m_nTopMargin; }
    void SetMinCommandsWidth(int nWidth) { m_nMinCommandsWidth = nWidth; }
    int GetMinCommandsWidth() const { return m_nMinCommandsWidth; }
    // Minimum width of the side area, before scaling.
    void SetSideWidth(int nWidth) { m_nSideWidth = nWidth; }
    int GetSideWidth() const { return m_nSideWidth; }
    // Search results are updated through the command UI first; disabled ones are dropped.
    void SetFilterResultsByState(BOOL bFilter = TRUE) { m_bFilterByState = bFilter; }
    BOOL IsFilterResultsByState() const { return m_bFilterByState; }

    // ---- queries -------------------------------------------------------------------------------
    // Commands only: not the side element, the bottom row or search results.
    virtual int GetCommandCount() const;
    int GetBottomCount() const { return m_nBottomCount; }
    int GetResultCount() const { return m_nResultCount; }
    BOOL AreResultsShown() const { return m_bResultsShown; }
    CRect GetCommandsRect() const { return m_rectCommands; }
    int GetContentHeight() const { return m_nContentHeight; }

    // ---- search --------------------------------------------------------------------------------
    // Run at every text change of the search box: two or more characters show the matching
    // commands instead of the command column.
    virtual void Search(const CString& strText);
    // Up, Down and Enter typed in the search box while results are shown; TRUE when used.
    virtual BOOL ProcessResultKey(UINT nChar);

    // ---- the panel's operations ----------------------------------------------------------------
    void CopyFrom(CQVTPRibbonPanel& src) override;
    BOOL IsMainPanel() const override { return TRUE; }
    CRect GetMenuAreaRect() const override;
    void RecalcWidths(CDC* pDC, int nHeight) override;
    BOOL AddElement(CQVTPBaseRibbonElement* pElement) override;
    BOOL HasMenuLook() const override { return TRUE; }
    void Draw(CDC* pDC) override;
    void Reposition(CDC* pDC, CRect rect) override;
    void DrawExtra(CDC* pDC) override;
    CQVTPBaseRibbonElement* OnLButtonDown(CPoint point) override;

    // Paints the application button into the window where it overlaps the menu.
    virtual void DrawMainButton(CDC* pDC, CWnd* pWnd);

protected:
    // The side element right of the commands; answers the width it adds to the panel.
    virtual int RepositionSide(CDC* pDC, const CRect& rect);
    // The bottom row below the commands (y: the column's end); answers the content height.
    virtual int RepositionBottom(CDC* pDC, const CRect& rect, int y, int nPanelWidth);
    // Removes the search results from the end of the elements.
    void RemoveResults();
    // Whether a match of the ribbon's walk becomes a result (ids of those taken so far kept).
    virtual BOOL AcceptsMatch(CQVTPBaseRibbonElement* pMatch, CMap<UINT, UINT, BOOL, BOOL>& mapAccepted);
    // Whether the theme draws menu shadows.
    static BOOL HasMenuShadow();

    int m_nBottomCount = 0;
    CRect m_rectCommands;
    int m_nTopMargin = 0;
    CQVTPRibbonMainButton* m_pMainButton = NULL;
    CQVTPBaseRibbonElement* m_pSideElement = NULL;
    CQVTPRibbonSearchBox* m_pSearchBox = NULL;
    int m_nMinCommandsWidth = 0;
    BOOL m_bFilterByState = FALSE;
    int m_nSideWidth = 0;
    int m_nResultCount = 0;
    BOOL m_bResultsShown = FALSE;
    BOOL m_bKeepFrame = FALSE;
    int m_nContentHeight = 0;
    // Filled white when not empty (the corner between two scroll bars).
    CRect m_rectCorner;
};

// The side list of the application menu: a caption, the pinned files and the class library's
// recent files, numbered as menu entries.
class CQVTPRibbonRecentFilesList : public CQVTPRibbonButtonsGroup
{
    DECLARE_DYNCREATE(CQVTPRibbonRecentFilesList)
public:
    explicit CQVTPRibbonRecentFilesList(LPCTSTR lpszLabel = NULL);

    // Rebuilds the members from the workspace's pinned files and the recent-file list.
    virtual void FillList();
    void SetShowPins(BOOL bShow = TRUE) { m_bShowPins = bShow; }
    BOOL IsShowPins() const { return m_bShowPins; }
    // "&1 name" ... "&9 name", "1&0 name", then the bare name (nIndex counts from 0).
    static CString FormatEntryLabel(int nIndex, const CString& strName);

    CSize GetLargeModeSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void Draw(CDC* pDC) override;
    BOOL ProcessListKey(UINT nChar) override;

protected:
    BOOL m_bShowPins = FALSE;
};

// One entry of the recent files list; the full path is its tooltip, the menu part its pin.
class CQVTPRecentFileButton : public CQVTPRibbonRecentFilesItem
{
    DECLARE_DYNCREATE(CQVTPRecentFileButton)
public:
    CQVTPRecentFileButton() {}
    CQVTPRecentFileButton(UINT nID, LPCTSTR lpszLabel, LPCTSTR lpszPath, BOOL bPinnable, BOOL bPinned);

    CString GetPath() const { return m_strToolTip; }
    BOOL IsPinnable() const { return m_bPinnable; }
    BOOL IsPinned() const { return m_bPinned; }

    BOOL ReservesMenuArrow() const override { return m_bPinnable; }
    int GetMenuTextOffset() const override;
    BOOL IsDroppedDown() const override { return FALSE; }
    BOOL CanAddToQuickAccess() const override { return FALSE; }
    CSize GetLargeModeSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override { return GetLargeModeSize(pDC); }
    COLORREF FillButtonFace(CDC* pDC) override;
    void DrawButtonBorder(CDC* pDC) override;
    void DrawDropDownArrow(CDC* pDC, CRect rect) override;
    void Draw(CDC* pDC) override;
    CString GetToolTipWithShortcut() const override;
    void OnMouseDown(CPoint point) override;
    void ClosePopups(CPoint point) override;
    BOOL NotifyCommand(BOOL bPost = FALSE) override;
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;

protected:
    // Whether the point lies on the pin of a pinnable entry.
    BOOL IsOnPin(CPoint point) const;

    BOOL m_bPinnable = FALSE;
    BOOL m_bPinned = FALSE;
    BOOL m_bPinArea = TRUE;
};

// The caption row of the recent files list.
class CQVTPRecentFileLabel : public CQVTPRibbonLabel
{
    DECLARE_DYNCREATE(CQVTPRecentFileLabel)
public:
    CQVTPRecentFileLabel() {}
    explicit CQVTPRecentFileLabel(LPCTSTR lpszText) : CQVTPRibbonLabel(lpszText) {}

    CSize GetIntermediateSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
};

// The search box of the application menu: each change of its text searches the commands.
class CQVTPRibbonSearchBox : public CQVTPRibbonEdit
{
    DECLARE_DYNAMIC(CQVTPRibbonSearchBox)
public:
    CQVTPRibbonSearchBox();
    CQVTPRibbonSearchBox(UINT nID, int nWidth, LPCTSTR lpszPrompt);

    CQVTPRibbonMainPanel* GetMainPanel() const;

    BOOL OnEditChanged() override;
    BOOL NavigateByKey(UINT nChar) override;
    CQVTPRibbonEditCtrl* CreateEditControl() override;
    CQVTPBaseRibbonElement* CreateEmpty() const override { return new CQVTPRibbonSearchBox; }
    BOOL CanAddToQuickAccess() const override { return FALSE; }
    void CollectMatchingText(LPCTSTR /*lpszText*/, CObArray& /*arElements*/) override {}
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONMAINPANEL_H
