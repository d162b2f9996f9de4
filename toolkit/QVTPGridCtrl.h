// The toolkit's grid window, its rows and its items. Items hold one value each and edit it in
// place; rows own their items and form a tree of groups; the grid holds the rows, the column
// list, the selection, the layout and the services items and rows ask of it. The members the
// theme painters read (theme-look flag, focus and selection display, header style, own
// colours) are grouped at the end of the grid class.
#ifndef VORNA_TOOLKIT_QVTPGRIDCTRL_H
#define VORNA_TOOLKIT_QVTPGRIDCTRL_H

#include <afxwin.h>
#include <afxcmn.h>
#include <afxdisp.h>
#include <afxcoll.h>

#include "QVTPGridColors.h"

#include <map>

class CQVTPGridCtrl;
class CQVTPGridRow;
class CQVTPGridItem;
class CQVTPEdit;
class CQVTPSpinButtonCtrl;
class CQVTPDateTimeCtrl;
class CQVTPAccessibilityData;
class CColorPopup;
class CComboBox;
class CSpinButtonCtrl;
class CImageList;

// (row id, column) of an item; (-1, -1) for none.
struct CQVTPGridItemID
{
    CQVTPGridItemID(int nRow = -1, int nColumn = -1) : m_nRow(nRow), m_nColumn(nColumn) {}
    BOOL IsNull() const { return m_nRow == -1 && m_nColumn == -1; }
    BOOL operator==(const CQVTPGridItemID& other) const { return m_nRow == other.m_nRow && m_nColumn == other.m_nColumn; }
    BOOL operator!=(const CQVTPGridItemID& other) const { return !(*this == other); }
    int m_nRow;
    int m_nColumn;
};

// A rectangle of items: first and last column, first and last row id.
struct CQVTPGridRange
{
    CQVTPGridRange() : m_nTopRow(-1), m_nLeftColumn(-1), m_nBottomRow(-1), m_nRightColumn(-1) {}
    CQVTPGridRange(int nLeftColumn, int nTopRow, int nRightColumn, int nBottomRow)
        : m_nTopRow(nTopRow), m_nLeftColumn(nLeftColumn), m_nBottomRow(nBottomRow), m_nRightColumn(nRightColumn)
    {
    }
    BOOL ContainsRow(int nRow) const { return nRow >= m_nTopRow && nRow <= m_nBottomRow; }
    int m_nTopRow;
    int m_nLeftColumn;
    int m_nBottomRow;
    int m_nRightColumn;
};

// A merged area of cells, shared by the items it covers and counted by them.
class CQVTPGridMergedRange
{
public:
    CQVTPGridMergedRange() : m_bLaidOut(FALSE), m_bPaintPending(FALSE), m_nReferences(0), m_bAutoDelete(TRUE) {}
    virtual ~CQVTPGridMergedRange() {}

    void AddRef() { m_nReferences++; }
    void Release()
    {
        m_nReferences--;
        if (m_bAutoDelete && m_nReferences <= 0)
            delete this;
    }

    CRect m_rect;
    CQVTPGridRange m_range;
    CQVTPGridItemID m_idFirst;
    BOOL m_bLaidOut;
    BOOL m_bPaintPending;
    int m_nReferences;
    BOOL m_bAutoDelete;
};

// ---------------------------------------------------------------------------------------
// One cell.
class CQVTPGridItem : public CObject
{
    DECLARE_SERIAL(CQVTPGridItem)
public:
    enum Flags
    {
        HasList = 0x001, HasEllipsis = 0x002, HasSpin = 0x004, AlignTop = 0x010, DefaultFlag = 0x020,
        AlignBottom = 0x040, MultiLine = 0x200, WordWrap = 0x400
    };

    CQVTPGridItem();
    CQVTPGridItem(const COleVariant& varValue, DWORD_PTR dwData = 0, LPCTSTR lpszEditMask = NULL,
                  LPCTSTR lpszEditTemplate = NULL, LPCTSTR lpszValidChars = NULL);
    ~CQVTPGridItem() override;
    void Serialize(CArchive& ar) override;

    virtual void Init();
    virtual void SetFlags();
    virtual int GetAlign() const;
    virtual void OnDrawValue(CDC* pDC, CRect rect);
    virtual void OnDrawImages(CDC* pDC, CRect& rect);
    virtual void OnDrawIconSet(CDC* pDC, CRect& rect);
    virtual COLORREF OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect);
    virtual void OnDrawBorders(CDC* pDC, CRect rect);
    virtual void OnDrawColorScale(CDC* pDC, CRect rect);
    virtual void OnDrawDataBar(CDC* pDC, CRect rect);
    virtual void OnPrintValue(CDC* pDC, CRect rect);
    virtual void OnPrintBorders(CDC* pDC, CRect rect);
    virtual BOOL IsAllowedFor(int, int) { return TRUE; }
    virtual CString FormatValue();
    virtual BOOL OnUpdateValue();
    virtual void NotifyChanged();
    virtual BOOL OnEdit(LPPOINT lptClick);
    virtual CWnd* CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat);
    virtual void SetEditFont();
    virtual void SetComboFont();
    virtual CSpinButtonCtrl* CreateSpinControl(CRect rectSpin);
    virtual BOOL OnEndEdit();
    virtual LRESULT QueryGrid();
    virtual void NotifyEndEdit();
    virtual void DoClickButton(CPoint point);
    virtual void OnClickButton(CPoint point);
    virtual BOOL OnClickValue(UINT uiMsg, CPoint point);
    virtual BOOL OnDblClk(CPoint point);
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    virtual BOOL OnSetCursor() const;
    virtual BOOL PushChar(UINT nChar);
    virtual CString GetValueTooltip();
    virtual CRect GetTooltipRect() const { return m_rect; }
    virtual void OnClickItem(CPoint, int) {}
    virtual void OnPosSizeChanged(CRect) {}
    virtual void OnWndHookA(CWnd*) {}
    virtual void OnWndHookB(CWnd*) {}
    virtual void AdjustButtonRect();
    virtual void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin);
    virtual void SetMergedRange(CQVTPGridMergedRange* pRange);
    virtual CQVTPGridMergedRange* GetMergedRange() const { return m_pMerged; }
    virtual CRect GetMergedRect() const;
    virtual BOOL GetMergedIds(CQVTPGridRange& range) const;
    virtual CQVTPGridItem* GetMergedMainItem() const;
    virtual void OnMergedLayout();
    virtual void GetBordersRect(CRect& rect) const;
    virtual void GetBorders(CRect& rect) const;
    virtual BOOL HasButton() const { return (m_dwFlags & (HasList | HasEllipsis)) != 0; }
    virtual BOOL IsShownHook() { return TRUE; }
    virtual BOOL TextToValue(const CString& strText);
    virtual BOOL CanUpdateData() const;
    virtual void ReadFromArchive(CArchive& ar, BOOL bSkip);
    virtual void WriteToArchive(CArchive& ar);
    virtual BOOL ResetItem(BOOL bRedraw = TRUE);
    virtual BOOL ChangeType(VARTYPE vt);
    virtual BOOL GetAccessibilityData(CWnd* pParent, CQVTPAccessibilityData& data);
    virtual void OnIdleHook() {}
    virtual HBRUSH OnCtlColor(CDC* pDC);
    virtual CComboBox* CreateCombo(CWnd* pParent, CRect rect);
    virtual CQVTPEdit* NewEditControl();
    virtual void DestroyInPlaceControls();
    virtual BOOL CanEndEditOnFocus(CWnd*) { return TRUE; }
    virtual BOOL CanEndEdit() { return TRUE; }
    virtual BOOL AllowsSelectionFill() const { return TRUE; }

    void SetValue(const VARIANT& varValue, BOOL bRedraw = TRUE);
    void EmptyValue(BOOL bRedraw = TRUE);
    const COleVariant& GetValue() const { return m_varValue; }
    const CString& GetLabel();
    void Redraw();
    void Select(BOOL bSelect);
    CQVTPGridItemID GetId() const;
    void SetOwnerRow(CQVTPGridRow* pRow);
    BOOL IsWordWrapOrMerged() const { return (m_dwFlags & WordWrap) != 0 || m_pMerged != NULL; }
    CQVTPGridRow* GetParentRow() const { return m_pParentRow; }
    CQVTPGridCtrl* GetOwnerGrid() const;
    // Options of the drop-down list; with options a double click cycles through them.
    void AddOption(LPCTSTR lpszOption) { m_lstOptions.AddTail(lpszOption); }
    void RemoveAllOptions() { m_lstOptions.RemoveAll(); }
    const CStringList& GetOptions() const { return m_lstOptions; }
    // A kind that is edited by typing.
    static BOOL IsTextEditedKind(VARTYPE vt);

    // The class-wide formats of values and of parsing.
    static const LPCTSTR m_strFormatChar;
    static const LPCTSTR m_strFormatShort;
    static const LPCTSTR m_strFormatLong;
    static const LPCTSTR m_strFormatUShort;
    static const LPCTSTR m_strFormatULong;
    static const LPCTSTR m_strFormatFloat;
    static const LPCTSTR m_strFormatDouble;
    static const LPCTSTR m_strScanFloat;
    static const LPCTSTR m_strScanDouble;

    COleVariant m_varValue;
    CString m_strLabel;
    BOOL m_bValueChanged; // the label must be rebuilt
    CQVTPGridRow* m_pParentRow;
    DWORD_PTR m_dwData;
    CString m_strEditMask;
    CString m_strEditTemplate;
    CString m_strValidChars;
    CStringList m_lstOptions;
    int m_nDropDownWidth;
    int m_nDropDownHeight;
    BOOL m_bInPlaceEdit;
    CWnd* m_pWndInPlace;
    CComboBox* m_pWndCombo;
    CSpinButtonCtrl* m_pWndSpin;
    CRect m_rect;
    CRect m_rectButton;
    BOOL m_bButtonIsDown;
    BOOL m_bIsSelected;
    BOOL m_bEnabled;
    BOOL m_bAllowEdit;
    BOOL m_bReadOnly;
    DWORD m_dwFlags;
    BOOL m_bValueIsTruncated;
    int m_nMinValue;
    int m_nMaxValue;
    int m_nIdColumn;
    COLORREF m_clrBackground;
    COLORREF m_clrText;
    int m_iImage;
    CQVTPGridMergedRange* m_pMerged;
    int m_nDataBarValue;
    int m_nColorScaleValue;
    int m_nIconSetValue;

protected:
    // The colour of a colour scale at v (0..100) between the three scale colours.
    static COLORREF ColorScaleMix(int v, COLORREF clrMin, COLORREF clrMid, COLORREF clrMax);
    // Closes an open editor and hands the grid's mouse capture back (read-only typing).
    void CloseEditorAndCapture();
    CString GetEditText() const;
    void SetEditText(const CString& str);

public:
    // The colour of the item's colour scale, as it fills the cell.
    COLORREF GetColorScaleColor() const;
};

// A boolean shown as a check box, with an optional label.
class CQVTPGridCheckItem : public CQVTPGridItem
{
    DECLARE_SERIAL(CQVTPGridCheckItem)
public:
    CQVTPGridCheckItem();
    explicit CQVTPGridCheckItem(bool bValue, LPCTSTR lpszLabel = NULL);

    void OnDrawValue(CDC* pDC, CRect rect) override;
    void OnPrintValue(CDC* pDC, CRect rect) override;
    CString FormatValue() override { return CString(); }
    BOOL OnClickValue(UINT uiMsg, CPoint point) override;
    BOOL OnDblClk(CPoint point) override { return CQVTPGridItem::OnDblClk(point); }
    BOOL PushChar(UINT nChar) override;
    CString GetValueTooltip() override;
    CRect GetTooltipRect() const override;
    void ReadFromArchive(CArchive& ar, BOOL bSkip) override;
    void WriteToArchive(CArchive& ar) override;
    BOOL GetAccessibilityData(CWnd* pParent, CQVTPAccessibilityData& data) override;

    // The check box's rectangle inside the cell (the rectangle of the last paint's layout).
    CRect GetCheckRect(CRect rectCell) const;
    BOOL IsChecked() const;

    CString m_strLabel2;

protected:
    void Toggle();
};

// A colour with a swatch, its hexadecimal text and a colour popup.
class CQVTPGridColorItem : public CQVTPGridItem
{
    DECLARE_SERIAL(CQVTPGridColorItem)
public:
    CQVTPGridColorItem();
    explicit CQVTPGridColorItem(COLORREF color);

    void OnDrawValue(CDC* pDC, CRect rect) override;
    void OnPrintValue(CDC* pDC, CRect rect) override;
    CString FormatValue() override;
    BOOL OnUpdateValue() override;
    BOOL OnEdit(LPPOINT lptClick) override;
    void OnClickButton(CPoint point) override;
    CRect GetTooltipRect() const override;
    void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin) override;
    void ReadFromArchive(CArchive& ar, BOOL bSkip) override;
    void WriteToArchive(CArchive& ar) override;
    BOOL CanEndEditOnFocus(CWnd* pWnd) override;
    BOOL CanEndEdit() override { return m_pPopup == NULL; }

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_Color; }

    COLORREF m_Color;
    COLORREF m_ColorAutomatic;
    CString m_strAutoColor;
    int m_bStdColorDlg;
    CString m_strOtherColor;
    CColorPopup* m_pPopup;
    CArray<COLORREF, COLORREF> m_Colors;
    int m_nColumnsNumber;
    BOOL m_bDrawingAutoText;
};

// A date and/or time in the user's locale, edited with the toolkit's date-time control.
class CQVTPGridDateTimeItem : public CQVTPGridItem
{
    DECLARE_SERIAL(CQVTPGridDateTimeItem)
public:
    enum Mode { ModeBoth = 0, ModeDate = 0x2, ModeTime = 0x4 };

    CQVTPGridDateTimeItem();
    explicit CQVTPGridDateTimeItem(const COleDateTime& date, UINT nMode = 0);

    CString FormatValue() override;
    BOOL OnUpdateValue() override;
    CWnd* CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat) override;
    BOOL PushChar(UINT nChar) override;
    void OnWndHookA(CWnd*) override { Redraw(); }
    void OnWndHookB(CWnd*) override { Redraw(); }
    void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin) override;
    void ReadFromArchive(CArchive& ar, BOOL bSkip) override;
    void WriteToArchive(CArchive& ar) override;

    void ApplyMode(CQVTPDateTimeCtrl& wndDateTime);
    CQVTPDateTimeCtrl* GetDateTimeCtrl() const;

    UINT m_nMode;
};

// ---------------------------------------------------------------------------------------
// One row: the items of the columns and the tree of sub-rows.
class CQVTPGridRow : public CObject
{
    DECLARE_SERIAL(CQVTPGridRow)
public:
    enum { StyleGridCaption = 0x100 };

    CQVTPGridRow(int nColumnsNum = 0, DWORD_PTR dwData = 0, int nBlockSize = 10);
    CQVTPGridRow(const CString& strGroupName, DWORD_PTR dwData = 0, int nBlockSize = 10);
    ~CQVTPGridRow() override;
    void Serialize(CArchive& ar) override;

    virtual LRESULT AskGrid(WPARAM a, LPARAM b);
    virtual BOOL CanReplaceItem(int nColumn, CQVTPGridItem* pNewItem);
    virtual BOOL ReplaceItem(int nColumn, CQVTPGridItem* pNewItem, BOOL bRedraw = FALSE, BOOL bRepos = FALSE);
    virtual void OnItemChanged(CQVTPGridItem* pItem, int nRow, int nColumn);
    virtual void OnDrawName(CDC* pDC, CRect rect);
    virtual void OnDrawNameHook(CDC*, CRect) {}
    virtual void OnDrawExpandBox(CDC* pDC, CRect rect);
    virtual void OnDrawRowMarker(CDC* pDC, CRect rect);
    virtual void OnDrawItems(CDC* pDC, CRect rect);
    virtual void OnPrintName(CDC* pDC, CRect rect);
    virtual void OnPrintItems(CDC* pDC, CRect rect);
    virtual int GetLevel() const;
    virtual void OnExpand(BOOL) {}
    virtual CString GetItemsText() const;
    virtual CString GetName();
    virtual void OnRowHookA(int) {}
    virtual BOOL OnUpdateValue();
    virtual BOOL OnEdit(LPPOINT lptClick);
    virtual BOOL OnEndEdit();
    virtual void OnRowHookB(int) {}
    virtual BOOL OnClickValue(UINT uiMsg, CPoint point);
    virtual BOOL OnDblClk(CPoint point);
    virtual void OnRowHookC(int) {}
    virtual void OnRowHookD(int) {}
    virtual void OnClickItem(CPoint point, int nFlag);
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    virtual BOOL PushChar(UINT nChar);
    virtual CString GetNameTooltip();
    virtual CString GetValueTooltip() { return CString(); }
    virtual CRect GetNameRect() const;
    virtual void OnPosSizeChanged(CRect) {}
    virtual void OnRowHookE(int) {}
    virtual void OnRowHookF(int) {}
    virtual void ReadFromArchive(CArchive& ar, BOOL bSkip);
    virtual void WriteToArchive(CArchive& ar);
    virtual BOOL CanSelect() const { return TRUE; }
    virtual BOOL GetAccessibilityData(CWnd* pParent, CQVTPAccessibilityData& data);
    virtual HBRUSH OnCtlColor(CDC* pDC);
    virtual BOOL CanEndEditOnFocus(CWnd* pWnd);
    virtual BOOL CanEndEdit();
    virtual BOOL ShowsItems() const { return TRUE; }
    virtual BOOL IsVisible() const;
    virtual void GetExtraText(CString& str) const { str.Empty(); }
    virtual void OnAdjustRowRect(CRect&) {}
    virtual void OnAdjustItemRect(CRect&, CQVTPGridItem*) {}

    void Init();
    void ClearStyle() { m_dwRowStyle = 0; }
    BOOL AddSubRow(CQVTPGridRow* pRow, BOOL bRedraw = TRUE);
    void SetGroup(BOOL bGroup = TRUE) { m_bGroup = bGroup; }
    BOOL IsGroup() const { return m_bGroup; }
    void Expand(BOOL bExpand = TRUE);
    BOOL IsExpanded() const { return m_bExpanded; }
    CQVTPGridRow* GetSubRow(int nIndex) const;
    int GetSubRowCount(BOOL bRecursive = FALSE) const;
    CQVTPGridRow* FindSubRowById(int nId) const;
    void SetOwnerGrid(CQVTPGridCtrl* pGrid);
    CQVTPGridCtrl* GetOwnerList() const { return m_pWndList; }
    void SetParentRow(CQVTPGridRow* pParent);
    CQVTPGridRow* GetParent() const { return m_pParent; }
    BOOL IsSelected() const;
    void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }
    BOOL AreParentsExpanded() const;
    BOOL IsFilteredByGrid() const;
    void Reposition(int& y);
    // The height the row takes in the list (0 when hidden by a collapsed parent or a filter).
    int GetLayoutHeight() const;

    // Items: one per column, owned by the row.
    int AddItem(CQVTPGridItem* pItem);
    CQVTPGridItem* GetItem(int nColumn) const;
    int GetItemCount() const { return (int)m_arrRowItems.GetSize(); }
    int GetRowId() const { return m_nIdRow; }
    const CRect& GetRect() const { return m_rect; }
    int GetLinesNumber() const { return m_nLines; }
    // More than one line of text: items word-wrap, the grid counts the extra lines.
    void SetLinesNumber(int nLines);

    CArray<CQVTPGridItem*, CQVTPGridItem*> m_arrRowItems;
    CQVTPGridCtrl* m_pWndList;
    DWORD_PTR m_dwData;
    CRect m_rect;
    BOOL m_bInPlaceEdit;
    BOOL m_bGroup;
    BOOL m_bExpanded;
    BOOL m_bSelected;
    BOOL m_bEnabled;
    BOOL m_bRowFlag;
    DWORD m_dwRowStyle;
    BOOL m_bNameIsTrancated;
    CQVTPGridRow* m_pParent;
    CList<CQVTPGridRow*, CQVTPGridRow*> m_lstSubRows;
    BOOL m_bOwnsSubRows;
    int m_nMultiLineSubRows;
    int m_nIdRow;
    int m_nLines;
};

// A row that shows one caption across the row (a section header).
class CQVTPGridCaptionRow : public CQVTPGridRow
{
    DECLARE_SERIAL(CQVTPGridCaptionRow)
public:
    CQVTPGridCaptionRow();
    explicit CQVTPGridCaptionRow(const CString& strCaption);

    void OnDrawName(CDC* pDC, CRect rect) override;
    void OnPrintName(CDC* pDC, CRect rect) override;
    CString GetName() override { return m_strCaption; }
    BOOL OnEdit(LPPOINT) override { return FALSE; }
    BOOL PushChar(UINT) override { return FALSE; }
    BOOL CanSelect() const override { return FALSE; }
    void ReadFromArchive(CArchive& ar, BOOL bSkip) override;
    void WriteToArchive(CArchive& ar) override;

    CString m_strCaption;
};

// Images a cell's icon-set value (0..100) picks from: n images share the range evenly. The
// image list is the caller's.
struct CQVTPGridIconSet
{
    CImageList* m_pImages = NULL;
    BOOL m_bReverse = FALSE; // the last image for the lowest values
    BOOL m_bAtRight = FALSE; // the icon stands at the cell's right edge
};

// ---------------------------------------------------------------------------------------
// The grid's column list.
class CQVTPGridColumnsInfo
{
public:
    struct Column
    {
        CString m_strName;
        int m_nWidth = 0;
        int m_nAltWidth = 0;
        int m_nFormat = 0; // 0 left, 1 right, 2 centre
        BOOL m_bVisible = TRUE;
        BOOL m_bFixedWidth = FALSE;
        int m_nSortState = 0; // 0 none, 1 ascending, -1 descending
    };

    CQVTPGridColumnsInfo() : m_nFrozenColumns(0), m_bAltWidth(FALSE) {}

    int InsertColumn(int nPos, LPCTSTR lpszName, int nWidth, int nFormat = 0);
    void DeleteAllColumns();
    int GetColumnCount(BOOL bVisibleOnly = FALSE) const;
    int GetColumnAlign(int nColumn) const;
    BOOL GetColumnVisible(int nColumn) const;
    void SetColumnVisible(int nColumn, BOOL bVisible);
    int GetColumnWidth(int nColumn) const;
    void SetColumnWidth(int nColumn, int nWidth);
    CString GetColumnName(int nColumn) const;
    // The visible columns in display order (the explicit order when set, else index order).
    void GetVisibleOrder(CArray<int, int>& order) const;
    BOOL SetColumnOrderArray(int nCount, const int* pOrder);
    int IndexToOrder(int nColumn) const;
    int OrderToIndex(int nPos) const;
    BOOL IsFreezeColumn(int nColumn) const;
    int GetFrozenColumnCount() const { return m_nFrozenColumns; }
    void SetFrozenColumnCount(int nCount) { m_nFrozenColumns = nCount < 0 ? 0 : nCount; }
    int GetFrozenWidth() const;
    int GetTotalWidth() const;
    BOOL IsSortColumn(int nColumn) const;
    int GetColumnState(int nColumn) const;
    void SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd = FALSE);
    void RemoveSortColumn(int nColumn);
    int GetSortColumnCount() const;
    int GetGroupColumnCount() const;

protected:
    CArray<Column, const Column&> m_arColumns;
    CArray<int, int> m_arOrder;
    int m_nFrozenColumns;
    BOOL m_bAltWidth;
};

// ---------------------------------------------------------------------------------------
// The grid window.
class CQVTPGridCtrl : public CWnd
{
    DECLARE_DYNAMIC(CQVTPGridCtrl)
public:
    // Direction codes of GetNextItemId and the selection flags of SelectItem.
    enum { NextItemBelow = 16, SelectAfterCombo = 0x80000, SelectAfterSetValue = 0x4000, ReadOnlyNoEdit = 0x20000 };

    CQVTPGridCtrl();
    ~CQVTPGridCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- columns --------------------------------------------------------------------
    int InsertColumn(int nPos, LPCTSTR lpszColumn, int nWidth, int nFormat = 0);
    void DeleteAllColumns() { m_Columns.DeleteAllColumns(); }
    int GetColumnCount() const { return m_Columns.GetColumnCount(); }
    int GetColumnAlign(int nColumn) const { return m_Columns.GetColumnAlign(nColumn); }
    CQVTPGridColumnsInfo& GetColumnsInfo() { return m_Columns; }
    const CQVTPGridColumnsInfo& GetColumnsInfo() const { return m_Columns; }
    void FreezeColumns(int nCount) { m_Columns.SetFrozenColumnCount(nCount); AdjustLayout(); }
    void SetSortColumn(int nColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);

    // ---- rows -----------------------------------------------------------------------
    virtual CQVTPGridRow* CreateRow(int nColumns);
    CQVTPGridRow* CreateRow() { return CreateRow(GetColumnCount()); }
    CQVTPGridRow* CreateMultiLineRow(int nLines);
    virtual CQVTPGridRow* CreateVirtualRow(int nIndex);
    int AddRow(CQVTPGridRow* pRow, BOOL bRecalcLayout = TRUE);
    int InsertRowAfter(int nPos, CQVTPGridRow* pRow, BOOL bRecalcLayout = TRUE);
    void RemoveAll();
    int GetRowCount(BOOL bIncludeAutoGroups = FALSE) const;
    CQVTPGridRow* GetRow(int nPos) const;
    CQVTPGridRow* FindRowById(int nId) const;
    CQVTPGridRow* GetVirtualRow(int nIndex);

    // ---- modes ----------------------------------------------------------------------
    void SetTreeMode(BOOL bTree = TRUE) { m_bTreeMode = bTree; }
    BOOL IsTreeMode() const { return m_bTreeMode; }
    BOOL IsFlatMode() const { return !m_bTreeMode; }
    // Virtual mode: rows come from CreateVirtualRow (or the callback) and live in a page cache.
    typedef CQVTPGridRow* (*VirtualRowCallback)(CQVTPGridCtrl* pGrid, int nIndex, LPARAM lParam);
    void EnableVirtualMode(VirtualRowCallback pCallback = NULL, LPARAM lParam = 0);
    BOOL IsVirtualMode() const { return m_bVirtualMode; }
    void SetVirtualRows(int nRows);
    int GetVirtualRowCount() const { return m_nVirtualRows; }
    void SetVirtualCachePages(int nPageSize, int nPageLimit);
    int GetCachePageCount() const { return (int)m_lstCachePages.GetCount(); }
    int GetCachedRowCount() const;
    BOOL IsGrouping() const { return m_Columns.GetGroupColumnCount() > 0; }
    virtual BOOL IsRowFiltered(CQVTPGridRow*) const { return FALSE; }

    // ---- layout ---------------------------------------------------------------------
    virtual void AdjustLayout();
    void SetRowHeight(int nHeight) { m_nRowHeight = m_nGroupRowHeight = nHeight; }
    int GetGroupRowHeight() const { return m_nGroupRowHeight; }
    int GetIndent() const { return m_nIndent; }
    int GetExpandBoxWidth() const { return m_bTreeMode ? m_nRowHeight : 0; }
    int GetTreeColumnExtraWidth() const { return 0; }
    int GetButtonWidth() const { return m_nButtonWidth; }
    int GetLeftItemBorderOffset() const { return m_nLeftTextMargin; }
    int GetRightItemBorderOffset() const { return m_nRightTextMargin; }
    int GetFirstColumnEdge() const;
    CRect GetListRect() const { return m_rectList; }
    // The strip of row headers left of the rows (empty without the row-header option) and
    // the corner above it.
    CRect GetRowHeaderRect() const { return m_rectRowHeader; }
    CRect GetSelectAllRect() const { return m_rectSelectAll; }
    // The row whose header holds the point, or null.
    CQVTPGridRow* HitTestRowHeader(CPoint point) const;
    // Makes the row current and selects all its visible columns as one range.
    void SelectRow(CQVTPGridRow* pRow);
    int GetHorzScrollOffset() const { return m_nHorzScrollOffset; }
    int GetVertScrollOffset() const { return m_nVertScrollOffset; }
    int GetTreeColumn() const { return m_nTreeColumn; }
    void SetTreeColumn(int nColumn) { m_nTreeColumn = nColumn; }
    int GetExtraLines() const { return m_nRowsExtraLines; }
    BOOL IsLayoutMessagePending() const { return m_bPostAdjustLayout; }
    BOOL IsRebuildPending() const { return m_bRebuildTerminalItems; }
    CImageList* GetImageList() const { return m_pImages; }
    void SetImageList(CImageList* pImages) { m_pImages = pImages; }
    CFont* GetFont() const;
    CFont* GetCaptionFont() const;
    TCHAR GetSeparatorChar() const { return m_chSeparator; }
    const CString& GetTrueText() const { return m_strTrue; }
    const CString& GetFalseText() const { return m_strFalse; }
    int GetLayoutCounter() const { return m_nLayoutCounter; }
    void EnsureVisible(CQVTPGridRow* pRow);

    // ---- cell text and merged ranges ------------------------------------------------
    virtual BOOL DrawCellText(CDC* pDC, CString strText, CRect rect, UINT uiFormat, LPCRECT lpClip = NULL,
                              BOOL bMeasure = FALSE);
    void RegisterMergedItem(CRect rect, CQVTPGridItem* pItem);
    void QueueMergedItem(CQVTPGridItem* pItem);
    // Merges the items of the range (first row id..last, first column..last) into one area.
    BOOL MergeRange(const CQVTPGridRange& range);

    // ---- colours --------------------------------------------------------------------
    CQVTPGridColors& GetColorTheme() { return m_ColorData; }
    // Takes the colours and makes the brushes and pens from them.
    void SetColorTheme(const CQVTPGridColors& colors);
    const CQVTPGridColors& GetColorTheme() const { return m_ColorData; }
    CQVTPGridColorData& GetSelectionColors2() { return m_SelColors2; }
    CQVTPGridColorData& GetDataBarColors() { return m_DataBarColors; }
    // Data-bar colours of one column (-1: the grid's own set); none stored for a column
    // means the grid's set.
    void SetColumnDataBarColors(int nColumn, const CQVTPGridColorData& colors);
    const CQVTPGridColorData* GetColumnDataBarColors(int nColumn) const;
    // Icon sets by column; the set of column -1 is the grid's default for the others.
    void SetIconSet(int nColumn, CImageList* pImages, BOOL bReverse = FALSE, BOOL bAtRight = FALSE);
    // The column's set, else the default set, else null.
    const CQVTPGridIconSet* GetIconSet(int nColumn) const;
    void GetColorScaleColors(COLORREF& clrMin, COLORREF& clrMid, COLORREF& clrMax) const;
    void SetColorScaleColors(COLORREF clrMin, COLORREF clrMid, COLORREF clrMax);
    CBrush* GetEditBackBrush() { return m_brBackground.GetSafeHandle() != NULL ? &m_brBackground : NULL; }
    CBrush* GetGroupBrush() { return m_brGroupBackground.GetSafeHandle() != NULL ? &m_brGroupBackground : NULL; }
    CPen& GetHorzLinePen();
    CPen& GetVertLinePen();
    // The colours of those pens.
    COLORREF GetHorzLineColor() const;
    COLORREF GetVertLineColor() const;
    // Applies the running theme's grid colours (theme look) or the grid's own.
    void UpdateColors();

    // ---- selection and editing ------------------------------------------------------
    CQVTPGridRow* GetCurrentRow() const;
    CQVTPGridItem* GetCurrentItem(CQVTPGridRow* pRow = NULL) const;
    CQVTPGridItemID GetCurrentId() const { return m_idActive; }
    virtual BOOL SetCurSel(CQVTPGridRow* pRow, CQVTPGridItem* pItem, BOOL bRedraw = TRUE);
    virtual void SelectItem(const CQVTPGridItemID& id, DWORD dwFlags = 0);
    void SetCurrentByPoint(CQVTPGridRow* pRow, CPoint point);
    CQVTPGridItemID GetNextItemId(CQVTPGridItem* pItem, int nDirection) const;
    void SelectRangeInRow(CQVTPGridRow* pRow, const CQVTPGridRange& range, BOOL bSelect, BOOL bRedraw);
    void AddSelectionRange(const CQVTPGridRange& range) { m_lstSel.AddTail(range); }
    // Deselects the items of the ranges (rows that exist) and forgets the ranges.
    void ClearSelectionRanges(BOOL bRedraw = FALSE);
    const CList<CQVTPGridRange, const CQVTPGridRange&>& GetSelectionRanges() const { return m_lstSel; }
    BOOL SetSelectionFlags(DWORD dwBase, BOOL bFlag1, BOOL bFlag2);
    DWORD GetSelectionFlags() const { return m_dwSelFlags; }
    virtual BOOL EditItem(CQVTPGridRow* pRow, LPPOINT lptClick = NULL);
    virtual BOOL EndEditItem(BOOL bUpdateData = TRUE);
    BOOL IsEditing() const { return m_pEditRow != NULL; }
    BOOL IsActive() const;
    BOOL IsEditOnClick() const { return m_bEditOnClick; }
    BOOL IsEvenRow(int nRow, int nColumn) const;
    BOOL HasRowHeader() const { return m_bRowHeader; }
    // The focused cell's frame is held back (a derived grid may answer TRUE while it draws
    // its own focus); the frame-the-focused-cell mode only applies when it is not.
    virtual BOOL IsFrameSuppressed() const { return FALSE; }
    virtual COLORREF FillSelectedItem(CDC* pDC, CRect rect, CQVTPGridItem* pItem);
    CQVTPGridRow* HitTest(CPoint point, CQVTPGridItem** ppItem = NULL) const;
    // The column whose header holds the point (-1: none); *pbDivider tells whether the point
    // is on the column's right divider, where a drag resizes it.
    int HitTestHeader(CPoint point, BOOL* pbDivider = NULL) const;
    // The column whose header item the left button holds down, -1 when none.
    int GetPressedHeaderColumn() const { return m_nPressedColumn; }
    // Selects whole rows nFrom..nTo (ids, either order) as one range, keeping the current item;
    // bAdd keeps the ranges selected before.
    void SelectRows(int nFrom, int nTo, BOOL bAdd = FALSE);
    // Ctrl+click: the row joins the selection, or leaves it when it was selected.
    void ToggleRowSelection(CQVTPGridRow* pRow);
    // The tip over a cell whose value is cut off shows the whole value (the cell's
    // GetValueTooltip); the cell it is for, or null.
    CToolTipCtrl& GetValueTip() { return m_wndValueTip; }
    CQVTPGridItem* GetTipItem() const { return m_pTipItem; }
    // Rows a wheel notch scrolls.
    enum { WheelRows = 3, DividerZone = 3, MinColumnWidth = 8 };

    // ---- notifications and queries from items and rows ------------------------------
    virtual void OnItemChanged(CQVTPGridItem* pItem, int nRow, int nColumn);
    virtual void OnInPlaceEditCreated(CQVTPGridItem* pItem, CWnd* pWnd);
    virtual void OnEndInPlaceEdit(CQVTPGridItem* pItem);
    virtual CWnd* CreateCustomEditor(int nRow, int nColumn, CQVTPGridItem* pItem);
    virtual LRESULT QueryItem(CQVTPGridItem*) { return 0; }
    virtual LRESULT QueryRow(WPARAM, LPARAM) { return 0; }
    virtual BOOL CanReplaceItem(int, int, CRuntimeClass*) { return TRUE; }
    virtual BOOL GetGroupCaption(CQVTPGridRow*, CString&) { return FALSE; }
    // The colour bar's chosen colour, for the current colour item, and the popup's closing.
    virtual void OnColorSelected(COLORREF color);
    virtual void OnColorPopupClosed();

    // ---- printing -------------------------------------------------------------------
    // The number of pages of rectPage the grid prints on: whole rows down a page and whole
    // columns across (a row or column larger than a page gets one of its own).
    int GetPrintPageCount(CDC* pDC, CRect rectPage);
    // Lays the rows of one page out in the (printer or memory) DC and draws them; pages run
    // down the rows first, then over to the next columns.
    virtual void Print(CDC* pDC, CRect rectPage, int nPage = 0);
    // The horizontal offset of the page's first column while printing.
    int GetPrintScrollOffset() const { return m_PrintParams.m_nHorzOffset; }
    BOOL IsPrinting() const { return m_bIsPrinting; }
    CDC* GetPrintDC() const { return m_pPrintDC; }
    // The grid's font scaled for the printer, while printing a page; null otherwise.
    CFont* GetPrintFont() const { return m_PrintParams.m_pFont; }
    CSize GetPrintUnits() const { return m_PrintParams.m_sizeUnits; }
    int GetPrintRowHeight() const { return m_PrintParams.m_nRowHeight; }
    const CRect& GetPrintRect() const { return m_PrintParams.m_rectPrint; }
    COLORREF GetPrintTextColor() const { return m_PrintParams.m_clrText; }
    int GetPrintCheckWidth() const { return m_PrintParams.m_nCheckWidth; }
    int GetPrintFirstColumn() const { return m_PrintParams.m_nFirstColumn; }
    int GetPrintLastColumn() const { return m_PrintParams.m_nLastColumn; }
    // The printer over screen horizontal resolution (1 on screen).
    double GetPrintScale() const { return m_bIsPrinting ? m_PrintParams.m_dScale : 1.0; }

    // ---- options (public: the grid's users and tests set them) ----------------------
    BOOL m_bTreeMode;
    BOOL m_bEditOnClick;
    BOOL m_bAllowEdit;     // in-place editing
    BOOL m_bShowInPlaceButtons;
    BOOL m_bGridLines;
    BOOL m_bGridItemBorders; // lines drawn inside the cells
    BOOL m_bMarkSortedColumn;
    BOOL m_bTrimTextLeft;
    BOOL m_bWholeRowSel;
    BOOL m_bHighlightSel; // second whole-row option
    BOOL m_bFrameFocusedCell;
    BOOL m_bFrameCell;
    BOOL m_bEnterEndsEdit;
    BOOL m_bUpdateItemData;
    BOOL m_bNoUpdateWindow; // hold updates back
    BOOL m_bFreeHeight;
    BOOL m_bRowHeader;
    BOOL m_bBarFaceLook;
    BOOL m_bRowMarker;
    int m_nRowHeaderWidth; // with m_bRowHeader
    int m_nVirtualPageSize;
    int m_nVirtualPageLimit;

    // ---- read by the theme painters -------------------------------------------------
    // Painted with the bar colour set instead of the button set.
    BOOL IsControlBarColors() const { return m_bControlBarColors; }
    // The grid has the focus: its selection shows in the highlight colour.
    BOOL IsFocused() const { return m_bFocused; }
    BOOL IsSelectionShown() const { return m_bShowSelection; }
    COLORREF GetSortedColumnColor() const { return m_clrSortedColumn; }
    COLORREF GetGroupColor() const { return m_clrGroup; }
    // The caption row's line down the right edge and its lines along the top and bottom.
    COLORREF GetCaptionRowRightLineColor() const { return m_clrCaptionRightLine; }
    COLORREF GetCaptionRowHorzLineColor() const { return m_clrCaptionHorzLine; }

    // Painted in the running theme's look rather than in the grid's own plain colours.
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    // Group rows drawn flat: a line under the caption instead of a filled row.
    BOOL IsFlatGroupLook() const { return m_bFlatGroupLook; }
    BOOL IsHighlightGroups() const { return m_bHighlightGroups; }

    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bFlatGroupLook = FALSE;
    BOOL m_bHighlightGroups = FALSE;
    // The header's style bits; 0x100: flat separators (full height).
    DWORD m_dwHeaderStyle = 0;
    enum { HeaderFlatSeparators = 0x100 };

    // The header item being painted is under the mouse.
    BOOL m_bHeaderItemHot = FALSE;
    // Items of the lower header rows are set off by a line along their top.
    BOOL m_bHeaderRowLines = FALSE;
    // The items write in grey.
    BOOL m_bGrayText = FALSE;
    // The height of one row in pixels; 0 until the grid lays itself out.
    int GetRowHeight() const { return m_nRowHeight; }
    int m_nRowHeight = 0;

    BOOL m_bControlBarColors = FALSE;
    BOOL m_bFocused = TRUE;
    BOOL m_bShowSelection = TRUE;
    COLORREF m_clrSortedColumn = (COLORREF)-1;
    COLORREF m_clrGroup = (COLORREF)-1;
    COLORREF m_clrCaptionRightLine = (COLORREF)-1;
    COLORREF m_clrCaptionHorzLine = (COLORREF)-1;

protected:
    struct CachePage
    {
        int m_nFirst = 0;
        int m_nCount = 0;
        CQVTPGridRow** m_pRows = NULL;
        BOOL m_bUsed = FALSE;
    };
    struct PrintParams
    {
        CSize m_sizeUnits = CSize(1, 1);
        int m_nRowHeight = 0;
        CRect m_rectPrint;
        COLORREF m_clrText = 0;
        int m_nCheckWidth = 0;
        int m_nFirstColumn = 0;
        int m_nLastColumn = -1;
        double m_dScale = 1.0;
        int m_nHorzOffset = 0;
        CFont* m_pFont = NULL;
    };
    // Columns of one page across: display positions first..last from a pixel offset.
    struct PrintColumnBand
    {
        int m_nFirst = 0;
        int m_nLast = -1;
        int m_nOffset = 0;
        int m_nWidth = 0;
    };
    struct PrintPages
    {
        CArray<int, int> m_arRowStarts;  // first row position of each page down, then the end
        CArray<int, int> m_arRowHeights; // printed height of each page down
        CArray<PrintColumnBand, const PrintColumnBand&> m_arColumnBands;
    };
    void BeginPrint(CDC* pDC, CRect rectPage);
    void EndPrint();
    void PaginatePrint(const CRect& rectPage);
    int GetPrintRowPositionCount() const;
    CQVTPGridRow* GetPrintRowAt(int nPos);
    void UniteMergedRanges(const CArray<CQVTPGridRow*, CQVTPGridRow*>& rows);

    CQVTPGridRow* CacheLookup(int nIndex);
    void CacheStore(int nIndex, CQVTPGridRow* pRow);
    void CacheFreePage(CachePage* pPage);
    void CacheClear();
    void ReposRows();
    // Measures every row once (its top in the list and its height) after a change of rows,
    // widths or fonts; scrolling only lays out the rows that come into view.
    void MeasureRows();
    // The first row at or below the content offset y (binary search over the measured tops).
    int FindRowAtOffset(int y) const;
    void LayOutVisibleRows();
    // The row takes room in the list (not under a collapsed parent, not filtered), in view or not.
    BOOL IsRowShown(int nRow) const;
    void UpdateScrollBars();
    void SetScrollOffsets(int nHorz, int nVert);
    void PostAdjustLayout();
    void OnDrawHeader(CDC* pDC);
    void OnDrawList(CDC* pDC);
    void OnDrawMergedItems(CDC* pDC);
    void OnDrawRow(CDC* pDC, CQVTPGridRow* pRow, CRect rectClip);
    void OnDrawRowHeader(CDC* pDC);
    void OnDrawRowHeaderItem(CDC* pDC, CQVTPGridRow* pRow);
    // Every row that is laid out: the row list, or the cached rows in virtual mode.
    template <class F> void ForEachLaidOutRow(F f) const;
    void MeasureMetrics();
    CQVTPGridItem* FindItemById(const CQVTPGridItemID& id) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAdjustLayoutMessage(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

public:
    // Enter and Escape in an in-place editor end editing (with and without its text).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Called when the focus moved from an in-place window to pNewWnd.
    void OnInPlaceFocusLost(CWnd* pNewWnd);

protected:
    CQVTPGridColumnsInfo m_Columns;
    CArray<CQVTPGridRow*, CQVTPGridRow*> m_arRows;
    CList<CQVTPGridRange, const CQVTPGridRange&> m_lstSel;
    CList<CQVTPGridItem*, CQVTPGridItem*> m_lstMergedLayout;
    CList<CQVTPGridItem*, CQVTPGridItem*> m_lstMergedPaint;
    CList<CachePage*, CachePage*> m_lstCachePages;
    BOOL m_bVirtualMode;
    VirtualRowCallback m_pfnVirtualRow;
    LPARAM m_lParamVirtual;
    int m_nVirtualRows;
    CQVTPGridRow* m_pSelRow;
    CQVTPGridItem* m_pSelItem;
    CQVTPGridItemID m_idActive;
    CQVTPGridRow* m_pEditRow;
    DWORD m_dwSelFlags;
    BOOL m_bRebuildTerminalItems;
    BOOL m_bPostAdjustLayout;
    int m_nLayoutCounter;
    int m_nPrintCounter;
    int m_nRowsExtraLines;
    int m_nGroupRowHeight;
    int m_nHeaderHeight;
    int m_nIndent;
    int m_nButtonWidth;
    int m_nLeftTextMargin;
    int m_nRightTextMargin;
    int m_nTreeColumn;
    int m_nHorzScrollOffset;
    int m_nVertScrollOffset;
    int m_nTotalHeight;
    // Row tops in the list (content offsets) and heights, measured by MeasureRows; valid while
    // m_bRowsMeasured. Rows m_nFirstLaidOut..m_nLastLaidOut carry rectangles.
    CArray<int, int> m_arRowTops;
    CArray<int, int> m_arRowHeights;
    BOOL m_bRowsMeasured = FALSE;
    int m_nWheelRemainder = 0;   // wheel delta short of a notch
    int m_nResizeColumn = -1;    // the column whose divider is dragged
    int m_nResizeStartX = 0;
    int m_nResizeStartWidth = 0;
    int m_nPressedColumn = -1;   // the column whose header is held down
    int m_nSelAnchorRow = -1;    // where Shift selections start
    CToolTipCtrl m_wndValueTip;
    CQVTPGridItem* m_pTipItem = NULL;
    // Follows the pointer to the cell under it and gives the tip that cell's text.
    void UpdateValueTip(CPoint point);
    int m_nFirstLaidOut = 0;
    int m_nLastLaidOut = -1;
    CRect m_rectList;
    CRect m_rectHeader;
    CRect m_rectRowHeader;
    CRect m_rectSelectAll;
    CImageList* m_pImages;
    HFONT m_hFont;
    CFont m_fontCaption;
    TCHAR m_chSeparator;
    CString m_strTrue;
    CString m_strFalse;
    CQVTPGridColors m_ColorData;
    CQVTPGridColorData m_SelColors2;
    CQVTPGridColorData m_DataBarColors;
    std::map<int, CQVTPGridColorData> m_mapColumnDataBarColors;
    std::map<int, CQVTPGridIconSet> m_mapIconSets;
    COLORREF m_clrScaleMin, m_clrScaleMid, m_clrScaleMax;
    CBrush m_brBackground;
    CBrush m_brGroupBackground;
    CPen m_penHLine;
    CPen m_penVLine;
    BOOL m_bIsPrinting;
    CDC* m_pPrintDC;
    PrintParams m_PrintParams;
    PrintPages m_PrintPages;
    friend class CQVTPGridRow;
    friend class CQVTPGridItem;
};

// The report view built on the grid; a run-time class only so far.
class CQVTPReportCtrl : public CQVTPGridCtrl
{
    DECLARE_DYNAMIC(CQVTPReportCtrl)
public:
    CQVTPReportCtrl() {}
};

#endif  // VORNA_TOOLKIT_QVTPGRIDCTRL_H
