// The drop-down list popup: a plain list of strings under a control (an edit's auto-complete
// list, a ribbon combo's list). Keys other than the list's own go on to the control.
#ifndef VORNA_TOOLKIT_QVTPDROPDOWNLIST_H
#define VORNA_TOOLKIT_QVTPDROPDOWNLIST_H

#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"

class CQVTPDropDownList;
class CQVTPEdit;

// The list's bar: its rows' texts are painted by the list.
class CQVTPDropDownListBar : public CQVTPPopupMenuBar
{
public:
    explicit CQVTPDropDownListBar(CQVTPDropDownList* pList) : m_pList(pList) {}
    BOOL DrawButton(CDC* pDC, CQVTPToolbarButton* pButton, CQVTPToolBarImages* pImages, BOOL bHighlighted,
                    BOOL bDrawDisabledImages) override;
    // Moves the highlight to the button (no menu opens from a list row).
    void HighlightRow(int iButton) { CQVTPToolBar::SetHighlightedButton(iButton); }

private:
    CQVTPDropDownList* m_pList;
};

class CQVTPDropDownList : public CQVTPPopupMenu
{
public:
    // Declared first so that the virtual table goes with the list's own source.
    ~CQVTPDropDownList() override;

    DECLARE_DYNAMIC(CQVTPDropDownList)

public:
    // Item i has the command id -(i + 200).
    enum { FirstItemId = 200 };

    explicit CQVTPDropDownList(CWnd* pEditCtrl = NULL);

    // Draws an item's text; answers the height drawn.
    virtual int OnDrawItem(CDC* pDC, CQVTPToolbarMenuButton* pItem, BOOL bHighlight);
    // An item's size; the proposed size unless an owner element sizes items.
    virtual CSize OnGetItemSize(CDC* pDC, CQVTPToolbarMenuButton* pItem, CSize sizeDefault);

    void AddString(LPCTSTR lpszText);
    int GetCount() const;
    int GetCurSel();
    void SetCurSel(int nIndex);
    void GetText(int nIndex, CString& strText) const;
    // Opens the list at (x, y) under the owner control.
    void Track(int x, int y, CWnd* pWndOwner);

    static int IndexOfCommand(UINT uiCmd) { return -(int)uiCmd - FirstItemId; }

    CQVTPPopupMenuBar* GetMenuBar() override { return &m_wndListBar; }
    BOOL AllowsParentClick() const override { return TRUE; }

    // Whether the associated control has the keyboard focus (no control: no focus at all).
    BOOL IsEditFocused() const;

    CWnd* m_pEditCtrl;

protected:
    CQVTPToolbarButton* ItemAt(int nIndex) const;

    CQVTPDropDownListBar m_wndListBar;
    HMENU m_hListMenu;
    int m_nCurSel;

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// An edit's auto-complete list: a chosen row becomes the edit's text, caret at its end.
class CQVTPEditDropDownList : public CQVTPDropDownList
{
    DECLARE_DYNAMIC(CQVTPEditDropDownList)
public:
    explicit CQVTPEditDropDownList(CQVTPEdit* pEdit);
    ~CQVTPEditDropDownList() override;

    void OnSelectItem(UINT uiCmd) override;

    CQVTPEdit* m_pEdit;
};

#endif  // VORNA_TOOLKIT_QVTPDROPDOWNLIST_H
