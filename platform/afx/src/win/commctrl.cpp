// Common control wrappers.
#include "handlemap.h"

#include <afxcmn.h>

// Wraps the Windows common controls and image lists in classes. Most control methods fill a native
// structure, send one message to m_hWnd and hand back the answer, so the window must exist first.
// Most Create methods go through CreateCommonControl, which registers the window class before
// creating the child; rich edit and tooltip windows do their own setup. Image lists are not
// windows: CImageList ties its handle to a handle map, and Attach, Detach and DeleteImageList keep
// the map entry and m_hImageList in step so that one object owns each list.
IMPLEMENT_DYNCREATE(CImageList, CObject)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace
{
// Creates one of the common controls, making sure its class is registered.
BOOL CreateCommonControl(CWnd* pWnd, DWORD dwICC, LPCTSTR lpszClass, DWORD dwExStyle, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID)
{
    // The result of the registration is not looked at; a class that is still unknown shows up as a
    // failed CreateEx below.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), dwICC};
    ::InitCommonControlsEx(&icc);
    // WS_CHILD is added here, so callers need not pass it; a popup such as the tooltip cannot use
    // this helper.
    return pWnd->CreateEx(dwExStyle, lpszClass, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Sets the handle directly instead of through Attach, so the wrapper gets no permanent map entry
// and does not own the list.
CImageList* NewTempImageList(HIMAGELIST h)
{
    CImageList* p = new CImageList;
    p->m_hImageList = h;
    return p;
}
void DeleteTempImageList(CImageList* p)
{
    // The destructor calls DeleteImageList, which would destroy a list that belongs to someone
    // else; with the handle cleared it returns at once.
    p->m_hImageList = NULL;
    delete p;
}
// A handle counts as live while an icon size can still be read from it; the sizes themselves are
// thrown away.
bool IsLiveImageList(HIMAGELIST h)
{
    int cx = 0;
    int cy = 0;
    return ImageList_GetIconSize(h, &cx, &cy) != FALSE;
}

CHandleMap<HIMAGELIST, CImageList>& ImageListMap()
{
    // The map lives on the heap and is never deleted, so a global CImageList destroyed at process
    // exit can still remove its entry from it.
    static CHandleMap<HIMAGELIST, CImageList>* pMap =
        new CHandleMap<HIMAGELIST, CImageList>(NewTempImageList, DeleteTempImageList, IsLiveImageList);
    return *pMap;
}
}

// ---- CImageList -------------------------------------------------------------------------------
CImageList::~CImageList() { DeleteImageList(); }

// For a list that no CImageList owns, the result can be a temporary wrapper, so callers should not
// store the pointer. FromHandlePermanent never makes one.
CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList) { return ImageListMap().FromHandle(hImageList); }
CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList) { return ImageListMap().LookupPermanent(hImageList); }

// cx is the width of one image; the bitmap is cut into as many images as fit. A failed load
// arrives at AttachNew as NULL and comes back as FALSE. If this object already holds a list, the
// newly loaded one is destroyed and the old one stays.
BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return AttachNew(ImageList_LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask, IMAGE_BITMAP,
                                      LR_CREATEDIBSECTION));
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // Overwriting a handle already held would leak that list, so the caller has to detach or
    // delete it first.
    if (hImageList == NULL || m_hImageList != NULL)
        return FALSE;
    // The first owner keeps the map entry; a second owner would destroy the list twice.
    if (!ImageListMap().SetPermanent(hImageList, this, false))
        return FALSE;
    // Set only once the map has accepted this object. After a refusal the member stays NULL, and
    // the destructor leaves the other owner's list alone.
    m_hImageList = hImageList;
    return TRUE;
}

// For a list that was just created for this object. Unlike Attach, which leaves a refused handle
// with the caller, this takes charge of it either way: if it cannot be attached it is destroyed,
// since nobody else would free it.
BOOL CImageList::AttachNew(HIMAGELIST hImageList)
{
    if (Attach(hImageList))
        return TRUE;
    if (hImageList != NULL)
        ImageList_Destroy(hImageList);
    return FALSE;
}

// Gives up ownership without destroying the list; the caller must free the returned handle. An
// empty object returns NULL.
HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    if (hImageList != NULL)
        ImageListMap().RemovePermanent(hImageList, this);
    m_hImageList = NULL;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL)
        return FALSE;
    // Detach runs first, so the map entry is gone before the handle dies. Otherwise a new list
    // given the same handle value would be looked up as this object.
    return ImageList_Destroy(Detach());
}

// ---- CListCtrl ------------------------------------------------------------------------------------
BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_LISTVIEW_CLASSES, WC_LISTVIEW, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_LISTVIEW_CLASSES, WC_LISTVIEW, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

// nMask decides which of the other arguments the control reads, so unused ones may be zero or
// NULL: SetItemData passes LVIF_PARAM alone and leaves text, image and state as they were.
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam)
{
    LVITEM lvi = {};
    lvi.mask = nMask;
    lvi.iItem = nItem;
    lvi.iSubItem = nSubItem;
    lvi.stateMask = nStateMask;
    lvi.state = nState;
    lvi.pszText = const_cast<LPTSTR>(lpszItem);
    lvi.iImage = nImage;
    lvi.lParam = lParam;
    return (BOOL)::SendMessage(m_hWnd, LVM_SETITEM, 0, (LPARAM)&lvi);
}

// Only the bits in nMask change. nState 0 with nMask LVIS_SELECTED deselects the item and keeps
// its focus bit.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM lvi = {};
    lvi.stateMask = nMask;
    lvi.state = nState;
    return (BOOL)::SendMessage(m_hWnd, LVM_SETITEMSTATE, nItem, (LPARAM)&lvi);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    LVITEM lvi = {};
    lvi.iSubItem = nSubItem;
    CString str;
    int nLen = 128;
    int nRes;
    // The message gives the number of characters copied, not the full length, so a nearly full
    // buffer is taken as cut off. The first round has 256 characters; a result of 255 or more
    // leads to another with 512, then 1024. A text of exactly 255 costs one extra round.
    do
    {
        nLen *= 2;
        lvi.cchTextMax = nLen;
        // Growing the string can move its buffer, so the pointer is fetched again in each round.
        lvi.pszText = str.GetBufferSetLength(nLen);
        nRes = (int)::SendMessage(m_hWnd, LVM_GETITEMTEXT, (WPARAM)nItem, (LPARAM)&lvi);
    } while (nRes >= nLen - 1);
    // Shortens the string from the buffer size to the terminating null.
    str.ReleaseBuffer();
    return str;
}

// Fills the caller's buffer in one try: text longer than nLen - 1 characters is cut, and the
// result is the number copied.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM lvi = {};
    lvi.iSubItem = nSubItem;
    lvi.cchTextMax = nLen;
    lvi.pszText = lpszText;
    return (int)::SendMessage(m_hWnd, LVM_GETITEMTEXT, (WPARAM)nItem, (LPARAM)&lvi);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM lvi = {};
    lvi.iSubItem = nSubItem;
    lvi.pszText = const_cast<LPTSTR>(lpszText);
    return (BOOL)::SendMessage(m_hWnd, LVM_SETITEMTEXT, nItem, (LPARAM)&lvi);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) { return SetItem(nItem, 0, LVIF_PARAM, NULL, 0, 0, 0, (LPARAM)dwData); }

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    // Zeroed so that a failed query returns 0, which a caller cannot tell from a stored 0.
    LVITEM lvi = {};
    lvi.iItem = nItem;
    lvi.mask = LVIF_PARAM;
    ::SendMessage(m_hWnd, LVM_GETITEM, 0, (LPARAM)&lvi);
    return (DWORD_PTR)lvi.lParam;
}

BOOL CListCtrl::GetItemSpacing(BOOL fSmall, int* pnHorzSpacing, int* pnVertSpacing) const
{
    // One reply carries both distances: 0x004B0050 means 80 across (low word) and 75 down (high
    // word). Both pointers must be valid, and the result is TRUE whatever the control answers.
    DWORD dwSpacing = (DWORD)::SendMessage(m_hWnd, LVM_GETITEMSPACING, fSmall, 0);
    *pnHorzSpacing = (int)LOWORD(dwSpacing);
    *pnVertSpacing = (int)HIWORD(dwSpacing);
    return TRUE;
}

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const
{
    // -1 asks for all columns, counted through the header control. piArray must have room for that
    // many entries, as its size is not passed separately. Without a header the count stays -1 and
    // the call fails.
    if (iCount == -1)
    {
        CHeaderCtrl* pCtrl = GetHeaderCtrl();
        if (pCtrl != NULL)
            iCount = pCtrl->GetItemCount();
    }
    if (iCount == -1)
        return FALSE;
    return (BOOL)::SendMessage(m_hWnd, LVM_GETCOLUMNORDERARRAY, (WPARAM)iCount, (LPARAM)piArray);
}

// A list may have no header window, so NULL is a normal answer that callers must check, as
// GetColumnOrderArray does.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    HWND hWnd = (HWND)::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0);
    return hWnd == NULL ? NULL : static_cast<CHeaderCtrl*>(CWnd::FromHandle(hWnd));
}

// nMask selects the valid arguments as in SetItem. In a sorted list the new item can land
// elsewhere than nItem, so use the returned index; -1 means failure.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam)
{
    LVITEM item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

// pt is in client coordinates. The result is -1 when no item is hit, and the flags then tell where
// the point lies instead.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO hti = {};
    hti.pt = pt;
    int nRes = (int)::SendMessage(m_hWnd, LVM_HITTEST, 0, (LPARAM)&hti);
    if (pFlags != NULL)
        *pFlags = hti.flags;
    return nRes;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // -1 means not given: the mask bit stays off and the control uses its own default. A width of
    // 0 is a real value and is passed on.
    if (nWidth != -1)
    {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1)
    {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

// Does nothing until a derived class overrides it; an owner-drawn list needs such an override to
// show its items.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The parent window receives WM_DRAWITEM and reflects it here. Returning TRUE marks it as
    // handled, even when DrawItem is the empty one above; all other messages go on to CWnd.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

// ---- CHeaderCtrl -----------------------------------------------------------------------------------
BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The list view flag also registers the header class, so the header has no flag of its own.
    return CreateCommonControl(this, ICC_LISTVIEW_CLASSES, WC_HEADER, 0, dwStyle, rect, pParentWnd, nID);
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

// ---- CTreeCtrl --------------------------------------------------------------------------------------
BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_TREEVIEW_CLASSES, WC_TREEVIEW, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *(HTREEITEM*)lpRect = hItem;
    // The message reads the item handle from the same memory in which it returns the rectangle,
    // which is why the handle was written over lpRect first. On failure lpRect therefore holds no
    // usable rectangle. bTextOnly narrows the result from the whole line to the label.
    return (BOOL)::SendMessage(m_hWnd, TVM_GETITEMRECT, (WPARAM)bTextOnly, (LPARAM)lpRect);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    CString str;
    int nLen = 128;
    int nRes;
    // Same doubling as in CListCtrl::GetItemText, from 256 characters up, until the text leaves
    // room to spare.
    do
    {
        nLen *= 2;
        item.pszText = str.GetBufferSetLength(nLen);
        item.cchTextMax = nLen;
        ::SendMessage(m_hWnd, TVM_GETITEM, 0, (LPARAM)&item);
        // TVM_GETITEM reports only success or failure, not a length, so the text is measured in
        // the buffer.
        nRes = lstrlen(item.pszText);
    } while (nRes >= nLen - 1);
    str.ReleaseBuffer();
    return str;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    BOOL bRes = (BOOL)::SendMessage(m_hWnd, TVM_GETITEM, 0, (LPARAM)&item);
    // On failure both references keep the caller's values.
    if (bRes)
    {
        nImage = item.iImage;
        nSelectedImage = item.iSelectedImage;
    }
    return bRes;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    // Zeroed, so an item that cannot be read gives 0.
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    ::SendMessage(m_hWnd, TVM_GETITEM, 0, (LPARAM)&item);
    return (DWORD_PTR)item.lParam;
}

// As in the list control, nMask names the arguments that count and the rest are ignored.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = nMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return (BOOL)::SendMessage(m_hWnd, TVM_SETITEM, 0, (LPARAM)&item);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    ::SendMessage(m_hWnd, TVM_GETITEM, 0, (LPARAM)&item);
    // This is the item's children flag, not a number of children; code that needs the count has to
    // walk the items.
    return item.cChildren;
}

// hInsertAfter is a sibling under hParent or one of the TVI_ constants, such as TVI_LAST or
// TVI_SORT. The result is NULL on failure.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                                LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = const_cast<LPTSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

// Takes client coordinates and returns NULL when the point hits no item; pFlags may be NULL.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO hti = {};
    hti.pt = pt;
    HTREEITEM h = (HTREEITEM)::SendMessage(m_hWnd, TVM_HITTEST, 0, (LPARAM)&hti);
    if (pFlags != NULL)
        *pFlags = hti.flags;
    return h;
}

// ---- CTabCtrl -----------------------------------------------------------------------------------------
BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_TAB_CLASSES, WC_TABCONTROL, 0, dwStyle, rect, pParentWnd, nID);
}

CToolTipCtrl* CTabCtrl::GetToolTips() const
{
    // A tab control made without the TCS_TOOLTIPS style normally has no tooltip window, hence the
    // NULL check.
    HWND hWnd = (HWND)::SendMessage(m_hWnd, TCM_GETTOOLTIPS, 0, 0);
    return hWnd == NULL ? NULL : static_cast<CToolTipCtrl*>(CWnd::FromHandle(hWnd));
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
{
    TCITEM item = {};
    item.mask = nMask;
    item.iImage = nImage;
    item.lParam = lParam;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return InsertItem(nItem, &item);
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Same reflection as in CListCtrl: drawing goes to DrawItem, the rest to CWnd.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

// ---- Slider, progress, spin ------------------------------------------------------------------------------
BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // ICC_BAR_CLASSES covers trackbars as well as toolbars and status bars.
    return CreateCommonControl(this, ICC_BAR_CLASSES, TRACKBAR_CLASS, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_PROGRESS_CLASS, PROGRESS_CLASS, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_UPDOWN_CLASS, UPDOWN_CLASS, 0, dwStyle, rect, pParentWnd, nID);
}

// ---- Dates ---------------------------------------------------------------------------------------------
BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_DATE_CLASSES, DATETIMEPICK_CLASS, 0, dwStyle, rect, pParentWnd, nID);
}

// The date picker and the month calendar take and give their ranges the same way.
static BOOL SendSetRange(HWND hWnd, UINT message, const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    // The slots are fixed, minimum first and maximum second, even when only one is given; wFlags
    // tells the control which to read. A NULL limit leaves that side open, so two NULLs remove the
    // range.
    SYSTEMTIME sysTimes[2] = {};
    WPARAM wFlags = 0;
    if (pMinRange != NULL)
    {
        sysTimes[0] = *pMinRange;
        wFlags |= GDTR_MIN;
    }
    if (pMaxRange != NULL)
    {
        sysTimes[1] = *pMaxRange;
        wFlags |= GDTR_MAX;
    }
    return (BOOL)::SendMessage(hWnd, message, wFlags, (LPARAM)sysTimes);
}

static DWORD SendGetRange(HWND hWnd, UINT message, SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange)
{
    SYSTEMTIME sysTimes[2] = {};
    // The result holds the GDTR_ flags of the limits that are set, and callers should test it
    // before using the times. With only a minimum set it is GDTR_MIN, and *pMaxRange is not a
    // meaningful date.
    DWORD dwResult = (DWORD)::SendMessage(hWnd, message, 0, (LPARAM)sysTimes);
    if (pMinRange != NULL)
        *pMinRange = sysTimes[0];
    if (pMaxRange != NULL)
        *pMaxRange = sysTimes[1];
    return dwResult;
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    return SendSetRange(m_hWnd, DTM_SETRANGE, pMinRange, pMaxRange);
}

DWORD CDateTimeCtrl::GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const
{
    return SendGetRange(m_hWnd, DTM_GETRANGE, pMinRange, pMaxRange);
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME sysTime = {};
    // A picker whose check box is cleared has no date and answers GDT_NONE; timeDest then keeps
    // its old value.
    if (GetTime(&sysTime) != GDT_VALID)
        return FALSE;
    timeDest = sysTime;
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    SYSTEMTIME sysTime = {};
    // A value that does not convert to a system time, such as a null date, clears the picker
    // instead of setting it. The cast selects the SYSTEMTIME overload, because a bare NULL does
    // not name one pointer type.
    if (!timeNew.GetAsSystemTime(sysTime))
        return SetTime((const SYSTEMTIME*)NULL);
    return SetTime(&sysTime);
}

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_DATE_CLASSES, MONTHCAL_CLASS, 0, dwStyle, rect, pParentWnd, nID);
}

// Returns the high word of the reply, which is not a success flag: it tells whether the previous
// first day differed from the locale's. The low word is that previous day, with 0 for Monday. A
// reply of 0x00010006 thus stores 6, Sunday, in *lpnOld and returns 1.
BOOL CMonthCalCtrl::SetFirstDayOfWeek(int iDay, int* lpnOld)
{
    DWORD dwResult = (DWORD)::SendMessage(m_hWnd, MCM_SETFIRSTDAYOFWEEK, 0, iDay);
    if (lpnOld != NULL)
        *lpnOld = (int)LOWORD(dwResult);
    return (BOOL)HIWORD(dwResult);
}

int CMonthCalCtrl::GetFirstDayOfWeek(BOOL* pbLocal) const
{
    // Same packing as in SetFirstDayOfWeek, but here the day is returned and the high word goes to
    // the optional pointer.
    DWORD dwResult = (DWORD)::SendMessage(m_hWnd, MCM_GETFIRSTDAYOFWEEK, 0, 0);
    if (pbLocal != NULL)
        *pbLocal = (BOOL)HIWORD(dwResult);
    return (int)LOWORD(dwResult);
}

BOOL CMonthCalCtrl::SetSelRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    // Both ends are copied without a check, so neither pointer may be NULL, unlike in SetRange.
    // The message works only in a calendar with the MCS_MULTISELECT style.
    SYSTEMTIME sysTimes[2] = {*pMinRange, *pMaxRange};
    return (BOOL)::SendMessage(m_hWnd, MCM_SETSELRANGE, 0, (LPARAM)sysTimes);
}

// Both outputs are written even if the query fails, so test the result first.
BOOL CMonthCalCtrl::GetSelRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const
{
    SYSTEMTIME sysTimes[2] = {};
    BOOL bResult = (BOOL)::SendMessage(m_hWnd, MCM_GETSELRANGE, 0, (LPARAM)sysTimes);
    *pMinRange = sysTimes[0];
    *pMaxRange = sysTimes[1];
    return bResult;
}

BOOL CMonthCalCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    return SendSetRange(m_hWnd, MCM_SETRANGE, pMinRange, pMaxRange);
}

DWORD CMonthCalCtrl::GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const
{
    return SendGetRange(m_hWnd, MCM_GETRANGE, pMinRange, pMaxRange);
}

// ---- CRichEditCtrl ---------------------------------------------------------------------------------------
BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Loaded once, on the first Create, and never freed: the window class lives in the module and
    // existing windows run its code. The older library is tried only when the newer one does not
    // load.
    static HMODULE hRichEdit = [] {
        HMODULE h = ::LoadLibrary(_T("msftedit.dll"));
        return h != NULL ? h : ::LoadLibrary(_T("riched20.dll"));
    }();
    WNDCLASS wc;
    // wc is only needed for the call; what counts is whether the loaded module registered the
    // newer class. If not, the older class name is used.
    LPCTSTR lpszClass = ::GetClassInfo(hRichEdit, _T("RICHEDIT50W"), &wc) ? _T("RICHEDIT50W") : RICHEDIT_CLASS;
    return CWnd::Create(lpszClass, NULL, dwStyle, rect, pParentWnd, nID);
}

// The EX message returns both positions in full through a structure, while the return value of
// EM_GETSEL has only 16 bits for each.
void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE cr = {};
    ::SendMessage(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

// 0 and -1 select the whole text.
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    CHARRANGE cr = {nStartChar, nEndChar};
    ::SendMessage(m_hWnd, EM_EXSETSEL, 0, (LPARAM)&cr);
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE cr = {};
    ::SendMessage(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&cr);
    CString str;
    // One more than the selection for the terminating null: a selection from 3 to 8 has five
    // characters and needs six.
    LPTSTR lpsz = str.GetBufferSetLength(cr.cpMax - cr.cpMin + 1);
    // Leaves an empty string if the control copies nothing.
    lpsz[0] = 0;
    ::SendMessage(m_hWnd, EM_GETSELTEXT, 0, (LPARAM)lpsz);
    str.ReleaseBuffer();
    return str;
}

CString CRichEditCtrl::GetTextRange(int nFirst, int nLast) const
{
    CString str;
    // An empty or reversed range gives an empty string and never reaches the size calculation
    // below. This includes an nLast of -1, so the end of the text must be given as a real
    // position.
    if (nLast <= nFirst)
        return str;
    TEXTRANGE textRange = {};
    textRange.chrg.cpMin = nFirst;
    textRange.chrg.cpMax = nLast;
    // Again one extra character for the null: 10 to 15 takes six.
    textRange.lpstrText = str.GetBufferSetLength(nLast - nFirst + 1);
    ::SendMessage(m_hWnd, EM_GETTEXTRANGE, 0, (LPARAM)&textRange);
    str.ReleaseBuffer();
    return str;
}

// ---- CToolTipCtrl -----------------------------------------------------------------------------------------
BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, 0); }

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    // A tooltip is a popup that must be able to reach beyond its parent, so it is created without
    // WS_CHILD, and the parent window is passed as its owner.
    BOOL bResult = CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASS, NULL, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, AfxHwndOf(pParentWnd), NULL, NULL);
    if (bResult)
        SetOwner(pParentWnd);
    return bResult;
}

// Builds the key by which the control finds a tool: the pair of hwnd and uId. With nIDTool 0 the
// tool is the whole window pWnd, named by its own handle and filed under its parent. Otherwise it
// is an area inside pWnd with the caller's number. Every later call must pass the same pWnd and
// nIDTool as AddTool did, or the control finds no such tool.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // Clears everything, so callers set the rectangle and text after this call, not before.
    memset(&ti, 0, sizeof(TOOLINFO));
    ti.cbSize = sizeof(TOOLINFO);
    HWND hwnd = AfxHwndOf(pWnd);
    if (nIDTool == 0)
    {
        ti.hwnd = ::GetParent(hwnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)hwnd;
    }
    else
    {
        ti.hwnd = hwnd;
        ti.uFlags = 0;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The rectangle matters only for a numbered tool; one that is a whole window needs none, and
    // the field stays empty.
    if (lpRectTool != NULL)
        ti.rect = *lpRectTool;
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    return (BOOL)::SendMessage(m_hWnd, TTM_ADDTOOL, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString strText;
    strText.LoadString(nIDText);
    return AddTool(pWnd, strText, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessage(m_hWnd, TTM_DELTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Zeroed, so a tool that is not found gives an empty string. The size must agree with the 1024
    // sent with the message; it includes the null, so at most 1023 characters come back.
    TCHAR szText[1024] = {0};
    ti.lpszText = szText;
    ::SendMessage(m_hWnd, TTM_GETTEXT, 1024, (LPARAM)&ti);
    str = szText;
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO* pToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // Wipes the caller's structure, including any text buffer set in lpszText, so the tip text
    // does not come back this way; GetText is the way to read it.
    FillInToolInfo(*pToolInfo, pWnd, nIDTool);
    return (BOOL)::SendMessage(m_hWnd, TTM_GETTOOLINFO, 0, (LPARAM)pToolInfo);
}

// Meant for numbered tools, whose area does not follow when the window's contents move or resize.
// lpRect must not be NULL.
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    ::SendMessage(m_hWnd, TTM_NEWTOOLRECT, 0, (LPARAM)&ti);
}

// Replaces the text of an existing tool only; it does not add one.
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString str;
    str.LoadString(nIDText);
    UpdateTipText(str, pWnd, nIDTool);
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const
{
    TTHITTESTINFO hti = {};
    // The control uses the size to tell which version of the structure it was given, so it must be
    // set before sending.
    hti.ti.cbSize = sizeof(TOOLINFO);
    hti.hwnd = AfxHwndOf(pWnd);
    hti.pt = pt;
    if (::SendMessage(m_hWnd, TTM_HITTEST, 0, (LPARAM)&hti))
    {
        // Copied only on a hit; after a FALSE result *lpToolInfo is as the caller left it.
        memcpy(lpToolInfo, &hti.ti, sizeof(TOOLINFO));
        return TRUE;
    }
    return FALSE;
}
