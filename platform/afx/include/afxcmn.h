// Wrappers of the common controls: image lists, list views, headers, tree views, tabs,
// sliders, progress bars, spin buttons, date pickers, month calendars, rich edits and
// tooltips.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXCMN_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXCMN_H

#include "afxwin.h"

// Turns calls on C++ objects into the window messages and ImageList functions that drive the
// Windows common controls. A control class derives from CWnd and declares no data of its own: an
// inline method packs its arguments into WPARAM and LPARAM, sends them to m_hWnd and casts the
// result, so the state lives in the control and the window must exist first. CImageList differs in
// that it holds an HIMAGELIST, which the SetImageList methods hand to a control. Handles that come
// back from a control are wrapped through FromHandle. SendMessage returns after the control has
// handled the message, so a call can set off notifications to the parent before it returns.
class CHeaderCtrl;
// Declared ahead because CTabCtrl::GetToolTips returns a pointer to it before the class is
// defined; a pointer needs no more than the name.
class CToolTipCtrl;

// Wraps one HIMAGELIST. The Create overloads pass a fresh handle to AttachNew, while Attach takes
// over a handle that exists already; the difference shows on failure, where AttachNew destroys the
// list and Attach leaves it alone.
class CImageList : public CObject
{
    DECLARE_DYNCREATE(CImageList)
public:
    // DECLARE_DYNCREATE needs a default constructor to make objects at run time. The object starts
    // with a NULL handle and becomes usable after Create or Attach.
    CImageList() = default;
    ~CImageList() override;

    // A temporary wrapper for a handle the caller does not own (process-wide table).
    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);
    static CImageList* PASCAL FromHandlePermanent(HIMAGELIST hImageList);

    // cx and cy are the size of one image in pixels. nInitial is the number of images to reserve
    // room for, not a count of images present, and nGrow is how many the list adds room for when
    // it must be enlarged.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
    {
        return AttachNew(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
    }
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    // Makes an independent copy, so later changes to either list do not show in the other.
    // pImageList is dereferenced without a check and must not be NULL.
    BOOL Create(CImageList* pImageList) { return AttachNew(ImageList_Duplicate(pImageList->m_hImageList)); }
    // Takes hImageList: FALSE when this object holds a list already or another object
    // owns hImageList. Nothing is destroyed.
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    // Growing the list creates slots whose pictures are undefined until Replace fills them;
    // shrinking it drops the images at the end.
    BOOL SetImageCount(UINT uNewCount) { return ImageList_SetImageCount(m_hImageList, uNewCount); }
    // Returns the previous colour. CLR_NONE makes images draw transparently through their masks; a
    // solid colour is painted behind them instead.
    COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const { return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo); }
    BOOL GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
    // Returns the index of the first new image, or -1 on failure. A bitmap wider than one image
    // adds several: with cx 16, a 48 pixel wide bitmap adds three. The list copies the pixels, so
    // the caller still owns both bitmaps.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask)
    {
        return ImageList_Add(m_hImageList, (HBITMAP)AfxHandleOf(pbmImage), (HBITMAP)AfxHandleOf(pbmMask));
    }
    // Builds the mask from the picture: pixels of colour crMask become transparent. This needs a
    // list created with ILC_MASK.
    int Add(CBitmap* pbmImage, COLORREF crMask) { return ImageList_AddMasked(m_hImageList, (HBITMAP)AfxHandleOf(pbmImage), crMask); }
    // Index -1 tells ImageList_ReplaceIcon to append rather than overwrite. The icon is copied and
    // stays the caller's to destroy.
    int Add(HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
    // Images after nImage move down by one, so indexes stored in control items go stale. Passing
    // -1 removes all images.
    BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
    {
        return ImageList_Replace(m_hImageList, nImage, (HBITMAP)AfxHandleOf(pbmImage), (HBITMAP)AfxHandleOf(pbmMask));
    }
    // Unlike the bitmap overload, which returns a BOOL, this one returns the image index, or -1 on
    // failure. A successful replacement of image 0 therefore returns 0 and must not be tested as a
    // BOOL.
    int Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
    // Creates a new icon that the caller must release with DestroyIcon.
    HICON ExtractIcon(int nImage) { return ImageList_ExtractIcon(NULL, m_hImageList, nImage); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
    {
        return ImageList_Draw(m_hImageList, nImage, AfxHdcOf(pDC), pt.x, pt.y, nStyle);
    }
    // A size of 0 by 0 draws the whole image. clrBk and clrFg also accept CLR_NONE and
    // CLR_DEFAULT, and clrFg matters when nStyle asks for blending.
    BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
    {
        return ImageList_DrawEx(m_hImageList, nImage, AfxHdcOf(pDC), pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
    }
    // Fills in the structure size and the list handle, so the caller sets the remaining fields.
    // Both writes go to the caller's structure, and a different list put in himl beforehand is
    // replaced by this one.
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* pimldp)
    {
        pimldp->cbSize = sizeof(IMAGELISTDRAWPARAMS);
        pimldp->himl = m_hImageList;
        return ImageList_DrawIndirect(pimldp);
    }
    // nOverlay is a one-based overlay number, later selected in a draw style with
    // INDEXTOOVERLAYMASK; nImage is the usual zero-based image index.
    BOOL SetOverlayImage(int nImage, int nOverlay) { return ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay); }
    // Source and destination are the same list. ILCF_MOVE copies the image at iSrc over the one at
    // iDst, while ILCF_SWAP exchanges the two.
    BOOL Copy(int iDst, int iSrc, UINT uFlags = ILCF_MOVE) { return ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags); }
    // Starts a drag: ptHotSpot is the cursor position relative to the top left of the image. The
    // usual order is BeginDrag, DragEnter, a DragMove for each mouse move, DragLeave and EndDrag.
    BOOL BeginDrag(int nImage, CPoint ptHotSpot) { return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y); }
    // The drag functions from here on are static because the system tracks the current drag
    // itself, not per list; that is also why a second drag cannot run beside the first.
    static void PASCAL EndDrag() { ImageList_EndDrag(); }
    static BOOL PASCAL DragMove(CPoint pt) { return ImageList_DragMove(pt.x, pt.y); }
    // Shows the drag image and locks updates to the window until DragLeave. The point is relative
    // to the top left corner of the whole window, not of its client area, so borders and caption
    // have to be added to client coordinates.
    static BOOL PASCAL DragEnter(CWnd* pWndLock, CPoint point) { return ImageList_DragEnter(AfxHwndOf(pWndLock), point.x, point.y); }
    static BOOL PASCAL DragLeave(CWnd* pWndLock) { return ImageList_DragLeave(AfxHwndOf(pWndLock)); }
    // Hides or shows the drag image without touching the window lock. Hide it before repainting a
    // window under the image and show it afterwards, or traces of the image can remain.
    static BOOL PASCAL DragShowNolock(BOOL bShow) { return ImageList_DragShowNolock(bShow); }

    // NULL until a list is attached, and passed to the ImageList functions without a check.
    // Writing to it directly skips the ownership test in Attach and can leave two wrappers holding
    // one list.
    HIMAGELIST m_hImageList = NULL;

protected:
    // Attach for a list just made for this wrapper: one it cannot take is destroyed.
    BOOL AttachNew(HIMAGELIST hImageList);
};

// Items are addressed by zero-based index, and inserting, deleting or sorting changes the index of
// others. Code that must recognise an item afterwards should store a key with SetItemData.
class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    COLORREF GetBkColor() const { return (COLORREF)::SendMessage(m_hWnd, LVM_GETBKCOLOR, 0, 0); }
    BOOL SetBkColor(COLORREF cr) { return (BOOL)::SendMessage(m_hWnd, LVM_SETBKCOLOR, 0, cr); }
    COLORREF GetTextColor() const { return (COLORREF)::SendMessage(m_hWnd, LVM_GETTEXTCOLOR, 0, 0); }
    BOOL SetTextColor(COLORREF cr) { return (BOOL)::SendMessage(m_hWnd, LVM_SETTEXTCOLOR, 0, cr); }
    COLORREF GetTextBkColor() const { return (COLORREF)::SendMessage(m_hWnd, LVM_GETTEXTBKCOLOR, 0, 0); }
    BOOL SetTextBkColor(COLORREF cr) { return (BOOL)::SendMessage(m_hWnd, LVM_SETTEXTBKCOLOR, 0, cr); }
    CImageList* GetImageList(int nImageList) const
    {
        return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, LVM_GETIMAGELIST, nImageList, 0));
    }
    // Returns a wrapper of the list that was set before. A list view without LVS_SHAREIMAGELISTS
    // destroys its image lists when it is destroyed itself, so either use that style or make sure
    // pImageList no longer owns the handle. NULL removes the list.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType)
    {
        return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, LVM_SETIMAGELIST, nImageListType,
                                                                (LPARAM)(pImageList != NULL ? pImageList->m_hImageList : NULL)));
    }
    int GetItemCount() const { return (int)::SendMessage(m_hWnd, LVM_GETITEMCOUNT, 0, 0); }
    // For an LVS_OWNERDATA list this sets the number of virtual items. For other lists it reserves
    // memory ahead of many insertions and adds no items.
    void SetItemCount(int nItems) { ::SendMessage(m_hWnd, LVM_SETITEMCOUNT, nItems, 0); }
    // The caller fills mask, iItem and iSubItem, plus pszText and cchTextMax when asking for text.
    // The control may point pszText at its own storage instead of filling the buffer, so read the
    // text through pItem->pszText afterwards.
    BOOL GetItem(LVITEM* pItem) const { return (BOOL)::SendMessage(m_hWnd, LVM_GETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEM* pItem) { return (BOOL)::SendMessage(m_hWnd, LVM_SETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask, LPARAM lParam);
    UINT GetCallbackMask() const { return (UINT)::SendMessage(m_hWnd, LVM_GETCALLBACKMASK, 0, 0); }
    // Names the state bits that the application keeps itself. For those bits the control asks the
    // parent instead of storing a value.
    BOOL SetCallbackMask(UINT nMask) { return (BOOL)::SendMessage(m_hWnd, LVM_SETCALLBACKMASK, nMask, 0); }
    // The search starts after nItem, so -1 includes item 0. The result is -1 when nothing matches.
    int GetNextItem(int nItem, int nFlags) const { return (int)::SendMessage(m_hWnd, LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0)); }
    // A POSITION here is the item index plus one, so that item 0 differs from NULL, the end mark.
    // LVIS_SELECTED has the same value as the LVNI_SELECTED search flag.
    POSITION GetFirstSelectedItemPosition() const { return (POSITION)(INT_PTR)(1 + GetNextItem(-1, LVIS_SELECTED)); }
    // Returns the item that pos stands for and moves pos to the next selected one. With items 0
    // and 3 selected, pos starts at 1; the first call returns 0 and sets pos to 4, the second
    // returns 3 and sets pos to NULL. Check pos before calling: NULL yields -1 and restarts the
    // walk.
    int GetNextSelectedItem(POSITION& pos) const
    {
        int nOldPos = (int)(INT_PTR)pos - 1;
        // The next item is found before the current one is returned. Deleting the returned item
        // inside the loop shifts the later indexes, and pos then points one item too far.
        pos = (POSITION)(INT_PTR)(1 + GetNextItem(nOldPos, LVIS_SELECTED));
        return nOldPos;
    }
    int GetSelectionMark() const { return (int)::SendMessage(m_hWnd, LVM_GETSELECTIONMARK, 0, 0); }
    int SetSelectionMark(int iIndex) { return (int)::SendMessage(m_hWnd, LVM_SETSELECTIONMARK, 0, iIndex); }
    // The message reads the wanted part (LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL) from the left field
    // of the rectangle it will fill, so nCode has to be stored there before sending.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
    {
        lpRect->left = (LONG)nCode;
        return (BOOL)::SendMessage(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
    }
    // The rectangle carries input as well as output: top holds the one-based subitem index and
    // left the LVIR_ part. Both are overwritten by the result.
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
    {
        ref.top = iSubItem;
        ref.left = nArea;
        return (BOOL)::SendMessage(m_hWnd, LVM_GETSUBITEMRECT, iItem, (LPARAM)&ref);
    }
    // Uses the 32-bit form, which takes a pointer to the point. The older message packs both
    // coordinates into one LPARAM and so limits each to 16 bits.
    BOOL SetItemPosition(int nItem, POINT pt) { return (BOOL)::SendMessage(m_hWnd, LVM_SETITEMPOSITION32, nItem, (LPARAM)&pt); }
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const { return (BOOL)::SendMessage(m_hWnd, LVM_GETITEMPOSITION, nItem, (LPARAM)lpPoint); }
    // The width covers the text alone. A column set to exactly this width cuts the text off,
    // because the control adds padding inside the cell.
    int GetStringWidth(LPCTSTR lpsz) const { return (int)::SendMessage(m_hWnd, LVM_GETSTRINGWIDTH, 0, (LPARAM)lpsz); }
    // The edit control exists while a label is being edited. The cast does no run-time check: the
    // wrapper comes from CWnd::FromHandle and is merely treated as a CEdit.
    CEdit* GetEditControl() const { return (CEdit*)CWnd::FromHandle((HWND)::SendMessage(m_hWnd, LVM_GETEDITCONTROL, 0, 0)); }
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const { return (BOOL)::SendMessage(m_hWnd, LVM_GETCOLUMN, nCol, (LPARAM)pColumn); }
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) { return (BOOL)::SendMessage(m_hWnd, LVM_SETCOLUMN, nCol, (LPARAM)pColumn); }
    int GetColumnWidth(int nCol) const { return (int)::SendMessage(m_hWnd, LVM_GETCOLUMNWIDTH, nCol, 0); }
    // The low 16 bits of cx are sent. LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER may be passed to
    // fit the column to its items or its heading.
    BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)::SendMessage(m_hWnd, LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)); }
    BOOL GetViewRect(LPRECT lpRect) const { return (BOOL)::SendMessage(m_hWnd, LVM_GETVIEWRECT, 0, (LPARAM)lpRect); }
    int GetTopIndex() const { return (int)::SendMessage(m_hWnd, LVM_GETTOPINDEX, 0, 0); }
    // Counts fully visible rows in list and report view. In the icon views the result is the total
    // number of items.
    int GetCountPerPage() const { return (int)::SendMessage(m_hWnd, LVM_GETCOUNTPERPAGE, 0, 0); }
    BOOL GetOrigin(LPPOINT lpPoint) const { return (BOOL)::SendMessage(m_hWnd, LVM_GETORIGIN, 0, (LPARAM)lpPoint); }
    // The message reads state and stateMask from pItem and ignores its mask field. An nItem of -1
    // applies the change to all items.
    BOOL SetItemState(int nItem, LVITEM* pItem) { return (BOOL)::SendMessage(m_hWnd, LVM_SETITEMSTATE, nItem, (LPARAM)pItem); }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const { return (UINT)::SendMessage(m_hWnd, LVM_GETITEMSTATE, nItem, nMask); }
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    UINT GetSelectedCount() const { return (UINT)::SendMessage(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0); }
    BOOL GetItemSpacing(BOOL fSmall, int* pnHorzSpacing, int* pnVertSpacing) const;
    // Entry i of the array is the index of the column shown at position i from the left. With
    // three columns, {2, 0, 1} shows column 2 first; the column indexes used elsewhere stay the
    // same.
    BOOL SetColumnOrderArray(int iCount, LPINT piArray) { return (BOOL)::SendMessage(m_hWnd, LVM_SETCOLUMNORDERARRAY, iCount, (LPARAM)piArray); }
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1) const;
    // The previous spacing comes back packed in one DWORD, width in the low word and height in the
    // high word, which the CSize constructor takes apart.
    CSize SetIconSpacing(int cx, int cy) { return CSize((DWORD)::SendMessage(m_hWnd, LVM_SETICONSPACING, 0, MAKELONG(cx, cy))); }
    CHeaderCtrl* GetHeaderCtrl() const;
    HCURSOR GetHotCursor() const { return (HCURSOR)::SendMessage(m_hWnd, LVM_GETHOTCURSOR, 0, 0); }
    HCURSOR SetHotCursor(HCURSOR hc) { return (HCURSOR)::SendMessage(m_hWnd, LVM_SETHOTCURSOR, 0, (LPARAM)hc); }
    int GetHotItem() const { return (int)::SendMessage(m_hWnd, LVM_GETHOTITEM, 0, 0); }
    int SetHotItem(int iIndex) { return (int)::SendMessage(m_hWnd, LVM_SETHOTITEM, iIndex, 0); }
    DWORD GetExtendedStyle() const { return (DWORD)::SendMessage(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
    // The zero WPARAM is the mask and means that all extended styles are replaced. Setting
    // LVS_EX_GRIDLINES alone turns off LVS_EX_FULLROWSELECT; to add a style, combine it with
    // GetExtendedStyle first. Returns the previous styles.
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)::SendMessage(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle); }
    BOOL GetCheck(int nItem) const { return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) > 0; }
    // The check box is a state image held in bits 12 to 15: image 1 is unchecked and image 2
    // checked. Checking thus writes 2 << 12 = 0x2000 and clearing writes 0x1000, with the mask
    // leaving the other state bits alone. The images come from LVS_EX_CHECKBOXES.
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE) { return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK); }
    DWORD GetView() const { return (DWORD)::SendMessage(m_hWnd, LVM_GETVIEW, 0, 0); }
    int SetView(int iView) { return (int)::SendMessage(m_hWnd, LVM_SETVIEW, iView, 0); }

    // iSubItem must be 0, since subitems are filled afterwards with SetItem or SetItemText. Use
    // the returned index for that: in a sorted list it can differ from the requested one, and it
    // is -1 on failure.
    int InsertItem(const LVITEM* pItem) { return (int)::SendMessage(m_hWnd, LVM_INSERTITEM, 0, (LPARAM)pItem); }
    // The zeros stand for fields that LVIF_TEXT does not select, so the control ignores them.
    int InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage) { return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0); }
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return (BOOL)::SendMessage(m_hWnd, LVM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)::SendMessage(m_hWnd, LVM_DELETEALLITEMS, 0, 0); }
    // The search begins after nStart, so the default of -1 covers the whole list. Returns -1 when
    // nothing is found.
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const { return (int)::SendMessage(m_hWnd, LVM_FINDITEM, nStart, (LPARAM)pFindInfo); }
    // The caller sets pt in client coordinates; the control fills in flags and iItem. Returns -1
    // when no item lies there.
    int HitTest(LVHITTESTINFO* pHitTestInfo) const { return (int)::SendMessage(m_hWnd, LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    int HitTest(CPoint pt, UINT* pFlags = NULL) const;
    // Also fills in iSubItem, so it can tell which column of a report view was hit; HitTest does
    // not.
    int SubItemHitTest(LPLVHITTESTINFO pInfo) { return (int)::SendMessage(m_hWnd, LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo); }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return (BOOL)::SendMessage(m_hWnd, LVM_ENSUREVISIBLE, nItem, MAKELPARAM(bPartialOK, 0)); }
    // Both amounts are relative to the current position. In report view they are pixels, with the
    // vertical amount rounded to whole rows; in list view size.cx counts columns.
    BOOL Scroll(CSize size) { return (BOOL)::SendMessage(m_hWnd, LVM_SCROLL, size.cx, size.cy); }
    // Marks the range as needing a repaint. The drawing happens with the next WM_PAINT, so call
    // UpdateWindow to see it at once.
    BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)::SendMessage(m_hWnd, LVM_REDRAWITEMS, nFirst, nLast); }
    BOOL Arrange(UINT nCode) { return (BOOL)::SendMessage(m_hWnd, LVM_ARRANGE, nCode, 0); }
    // The list must have the focus before this call. The edit window it returns is destroyed when
    // editing ends, so the pointer should not be kept.
    CEdit* EditLabel(int nItem) { return (CEdit*)CWnd::FromHandle((HWND)::SendMessage(m_hWnd, LVM_EDITLABEL, nItem, 0)); }
    int InsertColumn(int nCol, const LVCOLUMN* pColumn) { return (int)::SendMessage(m_hWnd, LVM_INSERTCOLUMN, nCol, (LPARAM)pColumn); }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)::SendMessage(m_hWnd, LVM_DELETECOLUMN, nCol, 0); }
    BOOL Update(int nItem) { return (BOOL)::SendMessage(m_hWnd, LVM_UPDATE, nItem, 0); }
    // pfnCompare receives the lParam values of two items, not their indexes, plus dwData. Items
    // need distinct item data for the order to mean something.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) { return (BOOL)::SendMessage(m_hWnd, LVM_SORTITEMS, dwData, (LPARAM)pfnCompare); }

    // Owner-drawn lists (LVS_OWNERDRAWFIXED).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Item positions and item indexes differ once columns are dragged: an index names the item, while
// the order is its place from left to right.
class CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return (int)::SendMessage(m_hWnd, HDM_GETITEMCOUNT, 0, 0); }
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const { return (BOOL)::SendMessage(m_hWnd, HDM_GETITEM, nPos, (LPARAM)pHeaderItem); }
    BOOL SetItem(int nPos, HDITEM* pHeaderItem) { return (BOOL)::SendMessage(m_hWnd, HDM_SETITEM, nPos, (LPARAM)pHeaderItem); }
    CImageList* GetImageList() const { return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, HDM_GETIMAGELIST, 0, 0)); }
    CImageList* SetImageList(CImageList* pImageList)
    {
        return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, HDM_SETIMAGELIST, 0,
                                                                (LPARAM)(pImageList != NULL ? pImageList->m_hImageList : NULL)));
    }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return (BOOL)::SendMessage(m_hWnd, HDM_GETITEMRECT, nIndex, (LPARAM)lpRect); }
    // iCount is the capacity of piArray and must be at least GetItemCount, as the control writes
    // one entry per item.
    BOOL GetOrderArray(LPINT piArray, int iCount) const { return (BOOL)::SendMessage(m_hWnd, HDM_GETORDERARRAY, iCount, (LPARAM)piArray); }
    BOOL SetOrderArray(int iCount, LPINT piArray) { return (BOOL)::SendMessage(m_hWnd, HDM_SETORDERARRAY, iCount, (LPARAM)piArray); }
    // Maps a place on screen to an item index. If the order array is {2, 0, 1}, place 0 gives 2.
    int OrderToIndex(int nOrder) const { return (int)::SendMessage(m_hWnd, HDM_ORDERTOINDEX, nOrder, 0); }
    // The first message argument selects how the second is read: TRUE means a packed point in
    // client coordinates, FALSE in the next overload means a divider index.
    int SetHotDivider(CPoint pt) { return (int)::SendMessage(m_hWnd, HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y)); }
    int SetHotDivider(int nIndex) { return (int)::SendMessage(m_hWnd, HDM_SETHOTDIVIDER, FALSE, nIndex); }
    int InsertItem(int nPos, HDITEM* phdi) { return (int)::SendMessage(m_hWnd, HDM_INSERTITEM, nPos, (LPARAM)phdi); }
    BOOL DeleteItem(int nPos) { return (BOOL)::SendMessage(m_hWnd, HDM_DELETEITEM, nPos, 0); }
    // Computes without moving anything. The caller supplies the available rectangle and a
    // WINDOWPOS; the control fills in the position it wants and shrinks the rectangle by its
    // height. The caller then applies the result with SetWindowPos.
    BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)::SendMessage(m_hWnd, HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) { return (int)::SendMessage(m_hWnd, HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Items are addressed by HTREEITEM, which stays the same when siblings are inserted or sorted and
// becomes invalid once the item is deleted. Many methods are thin forms of GetNextItem, SetItem,
// InsertItem and Select, so a change to one of those reaches them all.
class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    UINT GetCount() const { return (UINT)::SendMessage(m_hWnd, TVM_GETCOUNT, 0, 0); }
    UINT GetIndent() const { return (UINT)::SendMessage(m_hWnd, TVM_GETINDENT, 0, 0); }
    void SetIndent(UINT nIndent) { ::SendMessage(m_hWnd, TVM_SETINDENT, nIndent, 0); }
    CImageList* GetImageList(int nImageList) const
    {
        return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, TVM_GETIMAGELIST, nImageList, 0));
    }
    // Returns a wrapper of the previous list. A tree view does not destroy its image lists, so the
    // caller must keep the list alive while the control uses it and free it afterwards.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType)
    {
        return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, TVM_SETIMAGELIST, nImageListType,
                                                                (LPARAM)(pImageList != NULL ? pImageList->m_hImageList : NULL)));
    }
    // nCode picks the relation to follow. hItem is ignored for codes that describe the control as
    // a whole, such as TVGN_ROOT or TVGN_CARET, which is why the methods below pass NULL for
    // those. NULL comes back when there is no such item.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const { return (HTREEITEM)::SendMessage(m_hWnd, TVM_GETNEXTITEM, nCode, (LPARAM)hItem); }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(NULL, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(NULL, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(NULL, TVGN_DROPHILITE); }
    HTREEITEM GetRootItem() const { return GetNextItem(NULL, TVGN_ROOT); }
    BOOL GetItem(TVITEM* pItem) const { return (BOOL)::SendMessage(m_hWnd, TVM_GETITEM, 0, (LPARAM)pItem); }
    CString GetItemText(HTREEITEM hItem) const;
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    // Returns the bits that nStateMask selects, without filling a TVITEM.
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const
    {
        return (UINT)::SendMessage(m_hWnd, TVM_GETITEMSTATE, (WPARAM)hItem, nStateMask);
    }
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItem(TVITEM* pItem) { return (BOOL)::SendMessage(m_hWnd, TVM_SETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask, LPARAM lParam);
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) { return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0); }
    // Sends both image flags, so nSelectedImage is written too; pass the same index twice for an
    // item whose picture should not change on selection.
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
    {
        return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, NULL, nImage, nSelectedImage, 0, 0, 0);
    }
    // Bits outside nStateMask keep their value. To turn bold off, pass nState 0 with nStateMask
    // TVIS_BOLD.
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) { return SetItem(hItem, TVIF_STATE, NULL, 0, 0, nState, nStateMask, 0); }
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData) { return SetItem(hItem, TVIF_PARAM, NULL, 0, 0, 0, 0, (LPARAM)dwData); }
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    CEdit* GetEditControl() const { return (CEdit*)CWnd::FromHandle((HWND)::SendMessage(m_hWnd, TVM_GETEDITCONTROL, 0, 0)); }
    UINT GetVisibleCount() const { return (UINT)::SendMessage(m_hWnd, TVM_GETVISIBLECOUNT, 0, 0); }
    BOOL GetCheck(HTREEITEM hItem) const { return ((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) - 1) > 0; }
    // Works as in the list view: state image 2 is checked and 1 unchecked, stored from bit 12 up.
    // The tree needs TVS_CHECKBOXES for the images to exist.
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE) { return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK); }
    COLORREF GetBkColor() const { return (COLORREF)::SendMessage(m_hWnd, TVM_GETBKCOLOR, 0, 0); }
    // Returns the previous colour. A value of -1 stands for the system window colour, both as the
    // argument and as the result.
    COLORREF SetBkColor(COLORREF clr) { return (COLORREF)::SendMessage(m_hWnd, TVM_SETBKCOLOR, 0, clr); }
    COLORREF GetTextColor() const { return (COLORREF)::SendMessage(m_hWnd, TVM_GETTEXTCOLOR, 0, 0); }
    COLORREF SetTextColor(COLORREF clr) { return (COLORREF)::SendMessage(m_hWnd, TVM_SETTEXTCOLOR, 0, clr); }
    SHORT GetItemHeight() const { return (SHORT)::SendMessage(m_hWnd, TVM_GETITEMHEIGHT, 0, 0); }
    // Without TVS_NONEVENHEIGHT an odd height is rounded down, so 17 becomes 16. Passing -1
    // restores the default height. Returns the previous height.
    SHORT SetItemHeight(SHORT cyHeight) { return (SHORT)::SendMessage(m_hWnd, TVM_SETITEMHEIGHT, cyHeight, 0); }

    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct) { return (HTREEITEM)::SendMessage(m_hWnd, TVM_INSERTITEM, 0, (LPARAM)lpInsertStruct); }
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask, LPARAM lParam,
                         HTREEITEM hParent, HTREEITEM hInsertAfter);
    // By default the item becomes the last root item. Pass TVI_SORT as hInsertAfter to place it
    // alphabetically among its siblings.
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST)
    {
        return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
    }
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST)
    {
        return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent, hInsertAfter);
    }
    // Removes the children of hItem as well. The parent gets TVN_DELETEITEM for each removed item,
    // which is the place to free data kept in lParam.
    BOOL DeleteItem(HTREEITEM hItem) { return (BOOL)::SendMessage(m_hWnd, TVM_DELETEITEM, 0, (LPARAM)hItem); }
    // The same message as DeleteItem, with TVI_ROOT standing for the whole tree.
    BOOL DeleteAllItems() { return (BOOL)::SendMessage(m_hWnd, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
    // TVE_COLLAPSE needs TVE_COLLAPSERESET beside it to delete the children too. Once an item
    // carries TVIS_EXPANDEDONCE this call sends no expand notifications, so code that fills
    // children on TVN_ITEMEXPANDING runs at the first expansion.
    BOOL Expand(HTREEITEM hItem, UINT nCode) { return (BOOL)::SendMessage(m_hWnd, TVM_EXPAND, nCode, (LPARAM)hItem); }
    BOOL Select(HTREEITEM hItem, UINT nCode) { return (BOOL)::SendMessage(m_hWnd, TVM_SELECTITEM, nCode, (LPARAM)hItem); }
    // Moves the selection, expanding collapsed parents if the item is hidden, and sends the
    // selection notifications. NULL clears the selection.
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    // Draws hItem as a drop target without changing the selection. Pass NULL when the drag ends,
    // or the highlight stays.
    BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
    CEdit* EditLabel(HTREEITEM hItem) { return (CEdit*)CWnd::FromHandle((HWND)::SendMessage(m_hWnd, TVM_EDITLABEL, 0, (LPARAM)hItem)); }
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = NULL) const;
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const { return (HTREEITEM)::SendMessage(m_hWnd, TVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    BOOL SortChildren(HTREEITEM hItem) { return (BOOL)::SendMessage(m_hWnd, TVM_SORTCHILDREN, 0, (LPARAM)hItem); }
    BOOL EnsureVisible(HTREEITEM hItem) { return (BOOL)::SendMessage(m_hWnd, TVM_ENSUREVISIBLE, 0, (LPARAM)hItem); }
    // The parent item, the compare function and its extra value are all in pSort. The function
    // receives the lParam values of two items, not their handles.
    BOOL SortChildrenCB(LPTVSORTCB pSort) { return (BOOL)::SendMessage(m_hWnd, TVM_SORTCHILDRENCB, 0, (LPARAM)pSort); }
};

// Draws the tabs and tracks the current one. The pages are separate windows that the application
// shows, hides and sizes itself, with AdjustRect giving their area.
class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    CImageList* GetImageList() const { return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, TCM_GETIMAGELIST, 0, 0)); }
    CImageList* SetImageList(CImageList* pImageList)
    {
        return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, TCM_SETIMAGELIST, 0,
                                                                (LPARAM)(pImageList != NULL ? pImageList->m_hImageList : NULL)));
    }
    int GetItemCount() const { return (int)::SendMessage(m_hWnd, TCM_GETITEMCOUNT, 0, 0); }
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const { return (BOOL)::SendMessage(m_hWnd, TCM_GETITEM, nItem, (LPARAM)pTabCtrlItem); }
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem) { return (BOOL)::SendMessage(m_hWnd, TCM_SETITEM, nItem, (LPARAM)pTabCtrlItem); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const { return (BOOL)::SendMessage(m_hWnd, TCM_GETITEMRECT, nItem, (LPARAM)lpRect); }
    int GetCurSel() const { return (int)::SendMessage(m_hWnd, TCM_GETCURSEL, 0, 0); }
    // Returns the previously selected tab, or -1. It sends neither TCN_SELCHANGING nor
    // TCN_SELCHANGE, so the caller has to switch the visible page itself.
    int SetCurSel(int nItem) { return (int)::SendMessage(m_hWnd, TCM_SETCURSEL, nItem, 0); }
    // With TCS_BUTTONS this moves the focus and leaves the selection alone. Without that style it
    // also selects the tab and sends the change notifications, unlike SetCurSel.
    void SetCurFocus(int nItem) { ::SendMessage(m_hWnd, TCM_SETCURFOCUS, nItem, 0); }
    int GetCurFocus() const { return (int)::SendMessage(m_hWnd, TCM_GETCURFOCUS, 0, 0); }
    CSize SetItemSize(CSize size) { return CSize((DWORD)::SendMessage(m_hWnd, TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy))); }
    void SetPadding(CSize size) { ::SendMessage(m_hWnd, TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
    int GetRowCount() const { return (int)::SendMessage(m_hWnd, TCM_GETROWCOUNT, 0, 0); }
    CToolTipCtrl* GetToolTips() const;
    int SetMinTabWidth(int cx) { return (int)::SendMessage(m_hWnd, TCM_SETMINTABWIDTH, 0, cx); }
    DWORD GetExtendedStyle() const { return (DWORD)::SendMessage(m_hWnd, TCM_GETEXTENDEDSTYLE, 0, 0); }
    // dwExMask names the styles to change; the others keep their value. The default of 0 means all
    // of them, so dwNewStyle then replaces the whole set.
    DWORD SetExtendedStyle(DWORD dwNewStyle, DWORD dwExMask = 0) { return (DWORD)::SendMessage(m_hWnd, TCM_SETEXTENDEDSTYLE, dwExMask, dwNewStyle); }
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem) { return (LONG)::SendMessage(m_hWnd, TCM_INSERTITEM, nItem, (LPARAM)pTabCtrlItem); }
    LONG InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage) { return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0); }
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return (BOOL)::SendMessage(m_hWnd, TCM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)::SendMessage(m_hWnd, TCM_DELETEALLITEMS, 0, 0); }
    // Converts in place. TRUE turns a wanted page area into the window rectangle needed to hold
    // it; FALSE turns the window rectangle into the area left for a page.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { ::SendMessage(m_hWnd, TCM_ADJUSTRECT, bLarger, (LPARAM)lpRect); }
    // The control lowers the image indexes of its tabs to match, so they need no update. Removing
    // the image directly from the CImageList skips that.
    void RemoveImage(int nImage) { ::SendMessage(m_hWnd, TCM_REMOVEIMAGE, nImage, 0); }
    int HitTest(TCHITTESTINFO* pHitTestInfo) const { return (int)::SendMessage(m_hWnd, TCM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    // Affects tabs drawn as buttons (TCS_BUTTONS). With fExcludeFocus TRUE the tab that has the
    // focus stays pressed.
    void DeselectAll(BOOL fExcludeFocus) { ::SendMessage(m_hWnd, TCM_DESELECTALL, fExcludeFocus, 0); }
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE) { return (BOOL)::SendMessage(m_hWnd, TCM_HIGHLIGHTITEM, idItem, MAKELPARAM(fHighlight, 0)); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetLineSize() const { return (int)::SendMessage(m_hWnd, TBM_GETLINESIZE, 0, 0); }
    int SetLineSize(int nSize) { return (int)::SendMessage(m_hWnd, TBM_SETLINESIZE, 0, nSize); }
    int GetPageSize() const { return (int)::SendMessage(m_hWnd, TBM_GETPAGESIZE, 0, 0); }
    int SetPageSize(int nSize) { return (int)::SendMessage(m_hWnd, TBM_SETPAGESIZE, 0, nSize); }
    int GetRangeMax() const { return (int)::SendMessage(m_hWnd, TBM_GETRANGEMAX, 0, 0); }
    int GetRangeMin() const { return (int)::SendMessage(m_hWnd, TBM_GETRANGEMIN, 0, 0); }
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { ::SendMessage(m_hWnd, TBM_SETRANGEMIN, bRedraw, nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { ::SendMessage(m_hWnd, TBM_SETRANGEMAX, bRedraw, nMax); }
    // Two messages are sent because TBM_SETRANGE packs both ends into 16 bits each. The first does
    // not redraw, so the control repaints at most once, with both ends in place.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        SetRangeMin(nMin, FALSE);
        SetRangeMax(nMax, bRedraw);
    }
    void GetSelection(int& nMin, int& nMax) const
    {
        nMin = (int)::SendMessage(m_hWnd, TBM_GETSELSTART, 0, 0);
        nMax = (int)::SendMessage(m_hWnd, TBM_GETSELEND, 0, 0);
    }
    // Needs TBS_ENABLESELRANGE. The redraw flag is FALSE for the start and TRUE for the end, so a
    // half-changed selection is not painted.
    void SetSelection(int nMin, int nMax)
    {
        ::SendMessage(m_hWnd, TBM_SETSELSTART, FALSE, nMin);
        ::SendMessage(m_hWnd, TBM_SETSELEND, TRUE, nMax);
    }
    void GetChannelRect(LPRECT lprc) const { ::SendMessage(m_hWnd, TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
    void GetThumbRect(LPRECT lprc) const { ::SendMessage(m_hWnd, TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
    int GetPos() const { return (int)::SendMessage(m_hWnd, TBM_GETPOS, 0, 0); }
    // TRUE redraws the slider at the new position. A value outside the range is moved to the
    // nearer end.
    void SetPos(int nPos) { ::SendMessage(m_hWnd, TBM_SETPOS, TRUE, nPos); }
    UINT GetNumTics() const { return (UINT)::SendMessage(m_hWnd, TBM_GETNUMTICS, 0, 0); }
    // Points at memory of the control, so do not free it or keep it across changes to the tick
    // marks. The first and last ticks are left out: if GetNumTics returns 5, the array has 3
    // entries.
    DWORD* GetTicArray() const { return (DWORD*)::SendMessage(m_hWnd, TBM_GETPTICS, 0, 0); }
    // Uses the same numbering as GetTicArray, so 0 is the first tick after the start of the range.
    // Returns the logical position, while GetTicPos returns client coordinates; both give -1 for
    // an invalid index.
    int GetTic(int nTic) const { return (int)::SendMessage(m_hWnd, TBM_GETTIC, nTic, 0); }
    int GetTicPos(int nTic) const { return (int)::SendMessage(m_hWnd, TBM_GETTICPOS, nTic, 0); }
    BOOL SetTic(int nTic) { return (BOOL)::SendMessage(m_hWnd, TBM_SETTIC, 0, nTic); }
    // Takes effect with TBS_AUTOTICKS. A range of 0 to 100 with frequency 10 gets a tick every ten
    // units.
    void SetTicFreq(int nFreq) { ::SendMessage(m_hWnd, TBM_SETTICFREQ, nFreq, 0); }
    void ClearSel(BOOL bRedraw = FALSE) { ::SendMessage(m_hWnd, TBM_CLEARSEL, bRedraw, 0); }
    void ClearTics(BOOL bRedraw = FALSE) { ::SendMessage(m_hWnd, TBM_CLEARTICS, bRedraw, 0); }
    // fLocation TRUE means the buddy to the left of a horizontal slider or above a vertical one;
    // FALSE means the right or below.
    CWnd* GetBuddy(BOOL fLocation = TRUE) const { return CWnd::FromHandle((HWND)::SendMessage(m_hWnd, TBM_GETBUDDY, fLocation, 0)); }
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE)
    {
        return CWnd::FromHandle((HWND)::SendMessage(m_hWnd, TBM_SETBUDDY, fLocation, (LPARAM)AfxHwndOf(pWndBuddy)));
    }
    int GetThumbLength() const { return (int)::SendMessage(m_hWnd, TBM_GETTHUMBLENGTH, 0, 0); }
    // The control accepts a new length if it has the TBS_FIXEDLENGTH style.
    void SetThumbLength(int nLength) { ::SendMessage(m_hWnd, TBM_SETTHUMBLENGTH, nLength, 0); }
};

class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Packs the lower limit into the low word and the upper into the high word, 16 bits each; use
    // SetRange32 for larger limits. The spin button packs its pair the other way round.
    void SetRange(short nLower, short nUpper) { ::SendMessage(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { ::SendMessage(m_hWnd, PBM_SETRANGE32, nLower, nUpper); }
    // The structure receives both limits at full 32-bit width. The FALSE argument chooses which
    // limit the message returns, and that result is not used.
    void GetRange(int& nLower, int& nUpper) const
    {
        PBRANGE range = {};
        ::SendMessage(m_hWnd, PBM_GETRANGE, FALSE, (LPARAM)&range);
        nLower = range.iLow;
        nUpper = range.iHigh;
    }
    int GetPos() const { return (int)::SendMessage(m_hWnd, PBM_GETPOS, 0, 0); }
    int SetPos(int nPos) { return (int)::SendMessage(m_hWnd, PBM_SETPOS, nPos, 0); }
    int OffsetPos(int nPos) { return (int)::SendMessage(m_hWnd, PBM_DELTAPOS, nPos, 0); }
    int SetStep(int nStep) { return (int)::SendMessage(m_hWnd, PBM_SETSTEP, nStep, 0); }
    // Advances by the SetStep amount, 10 by default. Passing the upper limit starts the bar again
    // from the lower one, unlike OffsetPos, which stops at the limit.
    int StepIt() { return (int)::SendMessage(m_hWnd, PBM_STEPIT, 0, 0); }
    COLORREF SetBkColor(COLORREF clrNew) { return (COLORREF)::SendMessage(m_hWnd, PBM_SETBKCOLOR, 0, clrNew); }
    COLORREF SetBarColor(COLORREF clrBar) { return (COLORREF)::SendMessage(m_hWnd, PBM_SETBARCOLOR, 0, clrBar); }
    // Needs the PBS_MARQUEE style. nInterval is the time between animation steps in milliseconds.
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval) { return (BOOL)::SendMessage(m_hWnd, PBM_SETMARQUEE, fMarqueeMode, nInterval); }
};

class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) { return (BOOL)::SendMessage(m_hWnd, UDM_SETACCEL, nAccel, (LPARAM)pAccel); }
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const { return (UINT)::SendMessage(m_hWnd, UDM_GETACCEL, nAccel, (LPARAM)pAccel); }
    int SetBase(int nBase) { return (int)::SendMessage(m_hWnd, UDM_SETBASE, nBase, 0); }
    UINT GetBase() const { return (UINT)::SendMessage(m_hWnd, UDM_GETBASE, 0, 0); }
    // The buddy is the window whose text the control shows and changes, given UDS_SETBUDDYINT.
    // Returns a wrapper of the previous buddy.
    CWnd* SetBuddy(CWnd* pWndBuddy) { return CWnd::FromHandle((HWND)::SendMessage(m_hWnd, UDM_SETBUDDY, (WPARAM)AfxHwndOf(pWndBuddy), 0)); }
    CWnd* GetBuddy() const { return CWnd::FromHandle((HWND)::SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0)); }
    int SetPos(int nPos) { return (int)::SendMessage(m_hWnd, UDM_SETPOS32, 0, nPos); }
    int GetPos() const { return (int)::SendMessage(m_hWnd, UDM_GETPOS32, 0, 0); }
    int SetPos32(int nPos) { return SetPos(nPos); }
    // With UDS_SETBUDDYINT the position is read from the text of the buddy, which may not be a
    // number. *lpbError is then nonzero; GetPos passes no flag and cannot report this.
    int GetPos32(LPBOOL lpbError = NULL) const { return (int)::SendMessage(m_hWnd, UDM_GETPOS32, 0, (LPARAM)lpbError); }
    // The message expects the upper limit in the low word, hence the swapped arguments.
    // SetRange(0, 100) sends 0x00000064. A lower limit above the upper one is allowed and reverses
    // what the arrows do.
    void SetRange(short nLower, short nUpper) { ::SendMessage(m_hWnd, UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    void SetRange32(int nLower, int nUpper) { ::SendMessage(m_hWnd, UDM_SETRANGE32, nLower, nUpper); }
    // Packed like SetRange: LOWORD is the upper limit and HIWORD the lower, each 16 bits. The
    // overload with references reads the full 32-bit limits.
    DWORD GetRange() const { return (DWORD)::SendMessage(m_hWnd, UDM_GETRANGE, 0, 0); }
    void GetRange(int& lower, int& upper) const { ::SendMessage(m_hWnd, UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper); }
    void GetRange32(int& lower, int& upper) const { GetRange(lower, upper); }
};

class CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    COLORREF GetMonthCalColor(int iColor) const { return (COLORREF)::SendMessage(m_hWnd, DTM_GETMCCOLOR, iColor, 0); }
    COLORREF SetMonthCalColor(int iColor, COLORREF ref) { return (COLORREF)::SendMessage(m_hWnd, DTM_SETMCCOLOR, iColor, ref); }
    // NULL returns to the default format for the current locale and style.
    BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)::SendMessage(m_hWnd, DTM_SETFORMAT, 0, (LPARAM)pstrFormat); }
    // The calendar exists while it is dropped down, between DTN_DROPDOWN and DTN_CLOSEUP, so fetch
    // it anew each time.
    CWnd* GetMonthCalCtrl() const { return CWnd::FromHandle((HWND)::SendMessage(m_hWnd, DTM_GETMONTHCAL, 0, 0)); }
    CFont* GetMonthCalFont() const { return CFont::FromHandle((HFONT)::SendMessage(m_hWnd, DTM_GETMCFONT, 0, 0)); }
    // The control does not take over hFont; keep the font alive for as long as it is in use.
    void SetMonthCalFont(HFONT hFont, BOOL bRedraw = TRUE) { ::SendMessage(m_hWnd, DTM_SETMCFONT, (WPARAM)hFont, bRedraw); }
    BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
    DWORD GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const;
    // GDT_VALID, or GDT_NONE when the control holds no date (DTS_SHOWNONE).
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const { return (DWORD)::SendMessage(m_hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest); }
    BOOL GetTime(COleDateTime& timeDest) const;
    // The default NULL sends GDT_NONE, which empties the date and needs the DTS_SHOWNONE style. A
    // given time is sent with GDT_VALID.
    BOOL SetTime(const SYSTEMTIME* pTimeNew = NULL)
    {
        return (BOOL)::SendMessage(m_hWnd, DTM_SETSYSTEMTIME, pTimeNew == NULL ? GDT_NONE : GDT_VALID, (LPARAM)pTimeNew);
    }
    BOOL SetTime(const COleDateTime& timeNew);
};

class CMonthCalCtrl : public CWnd
{
    DECLARE_DYNAMIC(CMonthCalCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Gives the smallest size that shows one full month in the current font. Size the window from
    // this, and ask again after a font change.
    BOOL GetMinReqRect(RECT* pRect) const { return (BOOL)::SendMessage(m_hWnd, MCM_GETMINREQRECT, 0, (LPARAM)pRect); }
    // Sets how many months an arrow click scrolls. Zero restores the default, the number of months
    // on display. Returns the previous value.
    int SetMonthDelta(int iDelta) { return (int)::SendMessage(m_hWnd, MCM_SETMONTHDELTA, iDelta, 0); }
    int GetMonthDelta() const { return (int)::SendMessage(m_hWnd, MCM_GETMONTHDELTA, 0, 0); }
    BOOL SetFirstDayOfWeek(int iDay, int* lpnOld = NULL);
    int GetFirstDayOfWeek(BOOL* pbLocal = NULL) const;
    COLORREF GetColor(int nRegion) const { return (COLORREF)::SendMessage(m_hWnd, MCM_GETCOLOR, nRegion, 0); }
    COLORREF SetColor(int nRegion, COLORREF ref) { return (COLORREF)::SendMessage(m_hWnd, MCM_SETCOLOR, nRegion, ref); }
    // Changes the date marked as today. NULL goes back to the system date.
    BOOL SetToday(const SYSTEMTIME* pDateTime) { return (BOOL)::SendMessage(m_hWnd, MCM_SETTODAY, 0, (LPARAM)pDateTime); }
    BOOL GetToday(SYSTEMTIME* pDateTime) const { return (BOOL)::SendMessage(m_hWnd, MCM_GETTODAY, 0, (LPARAM)pDateTime); }
    // Fails on a calendar with MCS_MULTISELECT, as does GetCurSel; use SetSelRange and GetSelRange
    // there.
    BOOL SetCurSel(const SYSTEMTIME* pDateTime) { return (BOOL)::SendMessage(m_hWnd, MCM_SETCURSEL, 0, (LPARAM)pDateTime); }
    BOOL GetCurSel(SYSTEMTIME* pDateTime) const { return (BOOL)::SendMessage(m_hWnd, MCM_GETCURSEL, 0, (LPARAM)pDateTime); }
    int GetMaxSelCount() const { return (int)::SendMessage(m_hWnd, MCM_GETMAXSELCOUNT, 0, 0); }
    // Needs MCS_MULTISELECT. nMax is the longest range, in days, that can be selected.
    BOOL SetMaxSelCount(int nMax) { return (BOOL)::SendMessage(m_hWnd, MCM_SETMAXSELCOUNT, nMax, 0); }
    BOOL SetSelRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
    BOOL GetSelRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const;
    BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
    DWORD GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const;
    // The caller must set cbSize and pt before the call; nothing is filled in here, unlike in
    // CImageList::DrawIndirect.
    DWORD HitTest(PMCHITTESTINFO pMCHitTest) { return (DWORD)::SendMessage(m_hWnd, MCM_HITTEST, 0, (LPARAM)pMCHitTest); }
};

// Text positions are zero-based character indexes. A range runs from its first character up to,
// but not including, its end.
class CRichEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    // Loads the rich edit library on first use (RICHEDIT50W, else RichEdit20W).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CanUndo() const { return (BOOL)::SendMessage(m_hWnd, EM_CANUNDO, 0, 0); }
    BOOL CanRedo() const { return (BOOL)::SendMessage(m_hWnd, EM_CANREDO, 0, 0); }
    int GetLineCount() const { return (int)::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0); }
    BOOL GetModify() const { return (BOOL)::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0); }
    void SetModify(BOOL bModified = TRUE) { ::SendMessage(m_hWnd, EM_SETMODIFY, bModified, 0); }
    void GetSel(CHARRANGE& cr) const { ::SendMessage(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&cr); }
    void GetSel(long& nStartChar, long& nEndChar) const;
    void SetSel(long nStartChar, long nEndChar);
    // A cpMin of 0 with a cpMax of -1 selects all the text.
    void SetSel(CHARRANGE& cr) { ::SendMessage(m_hWnd, EM_EXSETSEL, 0, (LPARAM)&cr); }
    // Sets cbSize itself, so the caller need not. That size is the basic CHARFORMAT: a CHARFORMAT2
    // passed here has its cbSize overwritten and its additional fields are not exchanged.
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const
    {
        cf.cbSize = sizeof(CHARFORMAT);
        return (DWORD)::SendMessage(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
    }
    // The returned mask tells which fields hold for the whole selection. If part of the text is
    // bold and part is not, CFM_BOLD is missing and the bold bit in cf says nothing.
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const
    {
        cf.cbSize = sizeof(CHARFORMAT);
        return (DWORD)::SendMessage(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
    }
    BOOL SetDefaultCharFormat(CHARFORMAT& cf)
    {
        cf.cbSize = sizeof(CHARFORMAT);
        return (BOOL)::SendMessage(m_hWnd, EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
    }
    // The caller sets dwMask to the attributes to change; the others keep their value in the text.
    // For bold alone, use CFM_BOLD in dwMask and CFE_BOLD in dwEffects.
    BOOL SetSelectionCharFormat(CHARFORMAT& cf)
    {
        cf.cbSize = sizeof(CHARFORMAT);
        return (BOOL)::SendMessage(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
    }
    DWORD GetEventMask() const { return (DWORD)::SendMessage(m_hWnd, EM_GETEVENTMASK, 0, 0); }
    // A new rich edit control sends none of the maskable notifications. EN_CHANGE, for one, needs
    // ENM_CHANGE set here. Returns the previous mask.
    DWORD SetEventMask(DWORD dwEventMask) { return (DWORD)::SendMessage(m_hWnd, EM_SETEVENTMASK, 0, dwEventMask); }
    long GetLimitText() const { return (long)::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0); }
    // Zero restores the default limit of about 64,000 characters; it does not mean unlimited. The
    // limit applies to typing and pasting, so longer text set by the program stays.
    void LimitText(long nChars = 0) { ::SendMessage(m_hWnd, EM_EXLIMITTEXT, 0, nChars); }
    long GetTextLength() const { return (long)::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0); }
    // A nonzero bSysColor selects the system window colour and cr is ignored. Returns the previous
    // colour.
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr) { return (COLORREF)::SendMessage(m_hWnd, EM_SETBKGNDCOLOR, bSysColor, cr); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)::SendMessage(m_hWnd, EM_SETREADONLY, bReadOnly, 0); }
    // With no selection the text goes in at the caret. Undo works for the replacement when
    // bCanUndo is TRUE, which is not the default.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) { ::SendMessage(m_hWnd, EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText); }
    // Gives the index of the first character of a line. The default of -1 means the line with the
    // caret.
    long LineIndex(int nLine = -1) const { return (long)::SendMessage(m_hWnd, EM_LINEINDEX, nLine, 0); }
    long LineFromChar(long nIndex) const { return (long)::SendMessage(m_hWnd, EM_EXLINEFROMCHAR, 0, nIndex); }
    int LineLength(int nLine = -1) const { return (int)::SendMessage(m_hWnd, EM_LINELENGTH, nLine, 0); }
    // The message wants the horizontal amount first, so the arguments change places.
    void LineScroll(int nLines, int nChars = 0) { ::SendMessage(m_hWnd, EM_LINESCROLL, nChars, nLines); }
    int GetFirstVisibleLine() const { return (int)::SendMessage(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0); }
    // Reads text through the callback in es until it reports no more data. SFF_SELECTION in
    // nFormat replaces the selection rather than the whole content. Returns the number of
    // characters read; es.dwError holds the callback's error.
    long StreamIn(int nFormat, EDITSTREAM& es) { return (long)::SendMessage(m_hWnd, EM_STREAMIN, nFormat, (LPARAM)&es); }
    long StreamOut(int nFormat, EDITSTREAM& es) { return (long)::SendMessage(m_hWnd, EM_STREAMOUT, nFormat, (LPARAM)&es); }
    BOOL Undo() { return (BOOL)::SendMessage(m_hWnd, EM_UNDO, 0, 0); }
    BOOL Redo() { return (BOOL)::SendMessage(m_hWnd, EM_REDO, 0, 0); }
    void EmptyUndoBuffer() { ::SendMessage(m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0); }
    void Clear() { ::SendMessage(m_hWnd, WM_CLEAR, 0, 0); }
    void Copy() { ::SendMessage(m_hWnd, WM_COPY, 0, 0); }
    void Cut() { ::SendMessage(m_hWnd, WM_CUT, 0, 0); }
    void Paste() { ::SendMessage(m_hWnd, WM_PASTE, 0, 0); }
    void HideSelection(BOOL bHide, BOOL bPerm) { ::SendMessage(m_hWnd, EM_HIDESELECTION, bHide, bPerm); }
    CString GetSelText() const;
    CString GetTextRange(int nFirst, int nLast) const;
};

// Serves several tools, each identified by a window together with an id. Tips appear after mouse
// messages reach the control, by way of RelayEvent or a tool that has TTF_SUBCLASS.
class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    // A tooltip window owned by pParentWnd.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);

    void Activate(BOOL bActivate) { ::SendMessage(m_hWnd, TTM_ACTIVATE, bActivate, 0); }
    // The default LPSTR_TEXTCALLBACK stores no text: the control asks for it with TTN_NEEDTEXT
    // when the tip is about to appear, which suits text that changes.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL GetToolInfo(TOOLINFO* pToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    // cbSize, hwnd and uId in the structure select the tool, so start from one filled by
    // GetToolInfo and change what is needed.
    void SetToolInfo(TOOLINFO* pToolInfo) { ::SendMessage(m_hWnd, TTM_SETTOOLINFO, 0, (LPARAM)pToolInfo); }
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    int GetToolCount() const { return (int)::SendMessage(m_hWnd, TTM_GETTOOLCOUNT, 0, 0); }
    int GetDelayTime(DWORD dwDuration) const { return (int)::SendMessage(m_hWnd, TTM_GETDELAYTIME, dwDuration, 0); }
    void SetDelayTime(UINT nDelay) { ::SendMessage(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOPOP, nDelay); }
    // The time in milliseconds goes into the low word, which limits it to 16 bits. dwDuration is
    // one of the TTDT_ values, and -1 as iTime restores the default.
    void SetDelayTime(DWORD dwDuration, int iTime) { ::SendMessage(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
    void GetMargin(LPRECT lprc) const { ::SendMessage(m_hWnd, TTM_GETMARGIN, 0, (LPARAM)lprc); }
    void SetMargin(LPRECT lprc) { ::SendMessage(m_hWnd, TTM_SETMARGIN, 0, (LPARAM)lprc); }
    int GetMaxTipWidth() const { return (int)::SendMessage(m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0); }
    // Setting a width lets the text break into lines, both at the width and at line breaks in the
    // text. -1 allows any width on a single line. Returns the previous value.
    int SetMaxTipWidth(int iWidth) { return (int)::SendMessage(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth); }
    COLORREF GetTipBkColor() const { return (COLORREF)::SendMessage(m_hWnd, TTM_GETTIPBKCOLOR, 0, 0); }
    void SetTipBkColor(COLORREF clr) { ::SendMessage(m_hWnd, TTM_SETTIPBKCOLOR, clr, 0); }
    COLORREF GetTipTextColor() const { return (COLORREF)::SendMessage(m_hWnd, TTM_GETTIPTEXTCOLOR, 0, 0); }
    void SetTipTextColor(COLORREF clr) { ::SendMessage(m_hWnd, TTM_SETTIPTEXTCOLOR, clr, 0); }
    BOOL SetTitle(UINT uIcon, LPCTSTR lpstrTitle) { return (BOOL)::SendMessage(m_hWnd, TTM_SETTITLE, uIcon, (LPARAM)lpstrTitle); }
    // Hides the tip now on display; it may come back with the next hover. Use Activate(FALSE) to
    // keep tips away.
    void Pop() { ::SendMessage(m_hWnd, TTM_POP, 0, 0); }
    void Popup() { ::SendMessage(m_hWnd, TTM_POPUP, 0, 0); }
    void Update() { ::SendMessage(m_hWnd, TTM_UPDATE, 0, 0); }
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    // Passes on a mouse message before it is dispatched, commonly from PreTranslateMessage. Tools
    // registered with TTF_SUBCLASS do not need it, because the control then intercepts the
    // messages itself.
    void RelayEvent(LPMSG lpMsg) { ::SendMessage(m_hWnd, TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const;
    void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXCMN_H
