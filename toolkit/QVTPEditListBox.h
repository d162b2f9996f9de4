// A list of single-line items under a caption row that carries small image buttons
// (New, Delete, Move Item Up, Move Item Down and any a caller adds). Items are edited in
// place; buttons and keys insert, delete and reorder them, and hooks tell a derived class
// what happened.
#ifndef VORNA_TOOLKIT_QVTPEDITLISTBOX_H
#define VORNA_TOOLKIT_QVTPEDITLISTBOX_H

#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>
#include <afxcoll.h>

#include "QVTPEdit.h"

// Splits an editable list into an abstract base and one concrete list. The base holds the caption,
// the image buttons and the state flags, and reaches the items through pure virtual methods, so it
// does not depend on how they are stored. The concrete class supplies those methods over a list
// control and contains the edit object used on a label. That edit has a plain pointer back to the
// base.
class CQVTPButton;
class CQVTPListCtrl;
class CQVTPEditListBase;

// Bits of the standard buttons.
#define QVTP_EDITLIST_NEW 0x0001
// The four values are separate bits, so they can be combined with OR: 0x0001 | 0x0002 | 0x0004 |
// 0x0008 gives 0x000F, the default of SetStandardButtons.
#define QVTP_EDITLIST_DELETE 0x0002
#define QVTP_EDITLIST_UP 0x0004
#define QVTP_EDITLIST_DOWN 0x0008

// The in-place edit of an item label.
class CQVTPEditListEdit : public CQVTPEdit
{
public:
    CQVTPEditListEdit() : m_bIsEditing(FALSE), m_pParentList(NULL) {}

    void OnBrowse() override;

    BOOL m_bIsEditing;
    // Starts as null and has to be set from outside. The edit declares no destructor, so it does
    // not delete the list.
    CQVTPEditListBase* m_pParentList;

protected:
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    // lpncsp holds three valid rectangles only when bCalcValidRects is TRUE; otherwise only the
    // first may be used.
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    DECLARE_MESSAGE_MAP()
};

class CQVTPEditListBase : public CStatic
{
    DECLARE_DYNAMIC(CQVTPEditListBase)
public:
    CQVTPEditListBase();
    ~CQVTPEditListBase() override;

    BOOL SetStandardButtons(UINT uiBtns = QVTP_EDITLIST_NEW | QVTP_EDITLIST_DELETE | QVTP_EDITLIST_UP |
                                          QVTP_EDITLIST_DOWN);
    BOOL AddButton(UINT uiImageResId, LPCTSTR lpszTooltip = NULL, WORD wKeyAccelerator = 0, BYTE fVirt = 0,
                   UINT uiButtonID = 0, LPCTSTR lpszButtonText = NULL);
    int GetButtonCount() const { return (int)m_lstButtons.GetCount(); }
    CQVTPButton* GetButton(int iButton) const;
    // Only records the mode, as 1 for any nonzero argument and 0 for FALSE; nothing is redrawn or
    // rebuilt here.
    void EnableBrowseButton(BOOL bEnable = TRUE) { m_nBrowseMode = bEnable ? 1 : 0; }
    BOOL IsNewItem() const { return m_bNewItem; }

    virtual int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) = 0;
    virtual BOOL RemoveItem(int iIndex) = 0;
    virtual int GetCount() const = 0;
    virtual int GetSelItem() const = 0;
    virtual BOOL SelectItem(int iItem) = 0;
    virtual CString GetItemText(int iIndex) const = 0;
    virtual void SetItemText(int iIndex, const CString& strText) = 0;
    virtual DWORD_PTR GetItemData(int iIndex) const = 0;
    virtual void SetItemData(int iIndex, DWORD_PTR dwData) = 0;
    virtual BOOL EditItem(int iIndex) = 0;
    virtual void OnClickButton(int iButton);
    virtual void OnKeyPress(UINT nChar, UINT uiFlags);
    virtual void OnEndEditLabel(LPCTSTR lpszLabel);
    virtual int GetItemImage(int iIndex) const { return -1; }
    virtual void OnSelectionChanged() {}
    // The base answers TRUE for every index; a derived class overrides this to answer otherwise.
    virtual BOOL OnBeforeRemoveItem(int iItem) { return TRUE; }
    // This and the other empty hooks do nothing in the base, so an override need not call it.
    virtual void OnAfterAddItem(int iItem) {}
    virtual void OnAfterRenameItem(int iItem) {}
    virtual void OnAfterMoveItemUp(int iItem) {}
    virtual void OnAfterMoveItemDown(int iItem) {}
    virtual void OnBrowse() {}
    virtual void AddNewItem() = 0;
    virtual HWND GetListHwnd() const = 0;
    // Pure virtual, so the base's constructor and destructor must not call it: the derived part
    // does not exist at those times.
    virtual void CreateListCtrl() = 0;
    virtual void AdjustLayout() = 0;
    virtual void OnDrawCaption(CDC* pDC);

protected:
    void Init();
    void RecalcLayout();
    void EnableButtons(BOOL bEnable);
    CFont* GetPaintFont();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Runs for a newly created window and for an existing one that is subclassed, such as a dialog
    // control. The latter gets neither PreCreateWindow nor OnCreate.
    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetText(WPARAM wp, LPARAM lp);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

protected:
    // The list stores plain pointers: emptying it frees its nodes but not the buttons, which need
    // their own delete.
    CList<CQVTPButton*, CQVTPButton*> m_lstButtons;
    CList<DWORD, DWORD> m_lstKeyAccell;
    CMap<int, int, UINT, UINT> m_mapButtonIDs;
    CSize m_sizeButton;
    CRect m_rectCaption;
    UINT m_uiStandardBtns;
    BOOL m_bNewItem;
    CFont m_font;
    BOOL m_bIsActualDelete;
    int m_nBrowseMode;
    BOOL m_bGrayDisabledButtons;
    CString m_strCaption;
    BOOL m_bDefaultCaption;
    BOOL m_bVisualManagerStyle;
    BOOL m_bCreating;
};

// Overrides every pure virtual method of the base, so it can be instantiated.
class CQVTPEditListBox : public CQVTPEditListBase
{
    DECLARE_DYNAMIC(CQVTPEditListBox)
public:
    CQVTPEditListBox();
    ~CQVTPEditListBox() override;

    int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) override;
    BOOL RemoveItem(int iIndex) override;
    int GetCount() const override;
    int GetSelItem() const override;
    BOOL SelectItem(int iItem) override;
    CString GetItemText(int iIndex) const override;
    void SetItemText(int iIndex, const CString& strText) override;
    DWORD_PTR GetItemData(int iIndex) const override;
    void SetItemData(int iIndex, DWORD_PTR dwData) override;
    BOOL EditItem(int iIndex) override;
    void AddNewItem() override;
    HWND GetListHwnd() const override;
    void CreateListCtrl() override;
    void AdjustLayout() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CQVTPListCtrl* GetListCtrl() const { return m_pWndList; }
    CQVTPEditListEdit& GetInPlaceEdit() { return m_wndEdit; }

protected:
    CQVTPListCtrl* m_pWndList;
    CPoint m_ptClick;
    // Held by value and declared last, so it is destroyed before the other members and the base
    // part.
    CQVTPEditListEdit m_wndEdit;
};

#endif  // VORNA_TOOLKIT_QVTPEDITLISTBOX_H
