// The editable list: caption row with image buttons, their keys and commands, an inner
// report-view list edited in place, and the hooks of a derived list.
#include "QVTPEditListBox.h"

#include "QVTPButton.h"
#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPListCtrl.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <algorithm>

namespace
{
// The inner list has id 1 and the buttons count up from 2. AddButton and OnCommand both rely on
// this offset.
const UINT kListId = 1;
// Stored as UINT in m_mapButtonIDs and cast back to int in OnClickButton, so the negative values
// survive the round trip.
const int kCmdNew = -11, kCmdDelete = -12, kCmdUp = -13, kCmdDown = -14;
const UINT kStrNew = 16017, kStrDelete = 16020, kStrUp = 16021, kStrDown = 16022;

// A caption button showing a bitmap of the toolkit's resources (magenta is transparent)
// over the themed button face.
class CEditListButton : public CQVTPButton
{
public:
    // The button owns the bitmap loaded in SetBitmap.
    ~CEditListButton() override
    {
        if (m_hBitmap != NULL)
            ::DeleteObject(m_hBitmap);
    }
    void SetBitmap(UINT uiResId)
    {
        // If loading fails, the size stays at the 16 x 16 default and OnDraw shows just the button
        // face, so the button remains usable. The DIB section keeps the bitmap's own colours,
        // which lets the exact match on magenta in OnDraw work.
        m_hBitmap = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiResId), IMAGE_BITMAP, 0, 0,
                                         LR_CREATEDIBSECTION);
        if (m_hBitmap != NULL)
        {
            BITMAP bm = {};
            ::GetObject(m_hBitmap, sizeof(bm), &bm);
            m_sizeBitmap = CSize(bm.bmWidth, bm.bmHeight);
        }
    }
    CSize SizeToContent(BOOL bCalcOnly = FALSE) override
    {
        // 3 pixels of margin on each side: a 16 x 16 bitmap gives a 22 x 22 button. With bCalcOnly
        // the size is computed and the window left alone.
        CSize size(m_sizeBitmap.cx + 6, m_sizeBitmap.cy + 6);
        if (!bCalcOnly && m_hWnd != NULL)
            SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return size;
    }
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override
    {
        // The base class draws the face first, as the bitmap goes over it.
        CQVTPButton::OnDraw(pDC, rect, uiState);
        if (m_hBitmap == NULL)
            return;
        CDC dcMem;
        dcMem.CreateCompatibleDC(pDC);
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hBitmap);
        CPoint pt(rect.left + (rect.Width() - m_sizeBitmap.cx) / 2, rect.top + (rect.Height() - m_sizeBitmap.cy) / 2);
        // Moving the bitmap by one pixel makes it sink with the pressed face.
        if (IsPressed())
            pt.Offset(1, 1);
        if (IsWindowEnabled())
        {
            ::TransparentBlt(pDC->GetSafeHdc(), pt.x, pt.y, m_sizeBitmap.cx, m_sizeBitmap.cy, dcMem.GetSafeHdc(), 0, 0,
                             m_sizeBitmap.cx, m_sizeBitmap.cy, RGB(255, 0, 255));
        }
        else
        {
            pDC->DrawState(pt, m_sizeBitmap, m_hBitmap, DST_BITMAP | DSS_DISABLED);
        }
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
    }

private:
    HBITMAP m_hBitmap = NULL;
    CSize m_sizeBitmap = CSize(16, 16);
};

// Returns the pressed modifiers as the same FCONTROL, FSHIFT and FALT bits that AddButton stores,
// so OnNotify can compare the two directly. GetKeyState returns a negative value while a key is
// down.
UINT CurrentModifiers()
{
    UINT uiFlags = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        uiFlags |= FCONTROL;
    if (::GetKeyState(VK_SHIFT) < 0)
        uiFlags |= FSHIFT;
    if (::GetKeyState(VK_MENU) < 0)
        uiFlags |= FALT;
    return uiFlags;
}
}

// ---- in-place edit -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPEditListEdit, CQVTPEdit)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

void CQVTPEditListEdit::OnBrowse()
{
    if (m_pParentList == NULL)
        return;
    // The handle is kept in a local because the list's browse handler may end the edit, after
    // which this object may no longer be attached to the window. The focus goes back just if the
    // window still exists.
    const HWND hWnd = m_hWnd;
    m_pParentList->OnBrowse();
    if (::IsWindow(hWnd))
        ::SetFocus(hWnd);
}

void CQVTPEditListEdit::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // The list would size the edit to the text; it keeps the width it was given.
    if (m_bIsEditing)
        lpwndpos->flags |= SWP_NOSIZE;
    CQVTPEdit::OnWindowPosChanging(lpwndpos);
}

void CQVTPEditListEdit::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (m_bIsEditing)
        return;
    CQVTPEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
}

// ---- base: caption, buttons, keys --------------------------------------------------------

IMPLEMENT_DYNAMIC(CQVTPEditListBase, CStatic)

BEGIN_MESSAGE_MAP(CQVTPEditListBase, CStatic)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQVTPEditListBase::OnPrintClient)
    ON_MESSAGE(WM_SETFONT, &CQVTPEditListBase::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CQVTPEditListBase::OnGetFont)
    ON_MESSAGE(WM_SETTEXT, &CQVTPEditListBase::OnSetText)
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, &CQVTPEditListBase::OnSetVMMode)
END_MESSAGE_MAP()

CQVTPEditListBase::CQVTPEditListBase()
    : m_sizeButton(0, 0), m_rectCaption(0, 0, 0, 0), m_uiStandardBtns(0), m_bNewItem(FALSE), m_bIsActualDelete(TRUE),
      m_nBrowseMode(0), m_bGrayDisabledButtons(FALSE), m_bDefaultCaption(TRUE), m_bVisualManagerStyle(FALSE),
      m_bCreating(FALSE)
{
}

// The list owns its buttons, which AddButton creates with new.
CQVTPEditListBase::~CQVTPEditListBase()
{
    while (!m_lstButtons.IsEmpty())
        delete m_lstButtons.RemoveHead();
}

CQVTPButton* CQVTPEditListBase::GetButton(int iButton) const
{
    // An index outside the list gives NULL.
    POSITION pos = m_lstButtons.FindIndex(iButton);
    return pos != NULL ? m_lstButtons.GetAt(pos) : NULL;
}

// Adds a button for each bit that is set, in table order. RecalcLayout places them from the right,
// so "New" ends up rightmost when all four are asked for. Buttons are added and never replaced: a
// second call with the same bit makes a second button.
BOOL CQVTPEditListBase::SetStandardButtons(UINT uiBtns)
{
    if (m_hWnd == NULL)
        return FALSE;
    const BOOL bHighColor = qvtpGlobalData.UseHighColorImages && qvtpGlobalData.BitsPerPixel >= 16 &&
                            !qvtpGlobalData.InHighContrast();
    struct Standard
    {
        UINT bit, imageHigh, imageLow, tooltip;
        WORD key;
        BYTE fVirt;
        int command;
        LPCTSTR text;
    } const buttons[] = {
        {QVTP_EDITLIST_NEW, 17053, 16929, kStrNew, VK_INSERT, 0, kCmdNew, _T("New")},
        {QVTP_EDITLIST_DELETE, 17054, 16930, kStrDelete, VK_DELETE, 0, kCmdDelete, _T("Delete")},
        {QVTP_EDITLIST_UP, 17055, 16931, kStrUp, VK_UP, FALT, kCmdUp, _T("Up")},
        {QVTP_EDITLIST_DOWN, 17057, 16932, kStrDown, VK_DOWN, FALT, kCmdDown, _T("Down")},
    };
    for (const Standard& b : buttons)
    {
        if ((uiBtns & b.bit) == 0)
            continue;
        CString strTooltip;
        strTooltip.LoadString(b.tooltip);
        AddButton(bHighColor ? b.imageHigh : b.imageLow, strTooltip, b.key, b.fVirt, (UINT)b.command, b.text);
    }
    // The mask does more than record the choice: OnClickButton ignores clicks while it is 0, and a
    // double click on empty space adds an item just when the "New" bit is in it.
    m_uiStandardBtns |= uiBtns;
    return TRUE;
}

// Creates one caption button and records it in three places by the same index: the button list,
// the key list and, if it has a command, the id map. The order of the calls thus fixes the index
// that OnClickButton receives.
BOOL CQVTPEditListBase::AddButton(UINT uiImageResId, LPCTSTR lpszTooltip, WORD wKeyAccelerator, BYTE fVirt,
                                  UINT uiButtonID, LPCTSTR lpszButtonText)
{
    if (m_hWnd == NULL)
        return FALSE;
    CEditListButton* pButton = new CEditListButton;
    // Offset by 2 because id 1 belongs to the list; OnCommand subtracts it again.
    const UINT nId = (UINT)m_lstButtons.GetCount() + 2;
    if (!pButton->Create(lpszButtonText != NULL ? lpszButtonText : _T(""), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                         CRect(0, 0, 0, 0), this, nId))
    {
        delete pButton;
        return FALSE;
    }
    pButton->m_nFlatStyle = CQVTPButton::BUTTONSTYLE_FLAT;
    pButton->m_bGrayDisabled = m_bGrayDisabledButtons;
    pButton->m_bDrawFocus = FALSE;
    pButton->m_bThemedInDialog = m_bVisualManagerStyle;
    pButton->SetDrawText(FALSE, FALSE);
    pButton->SetBitmap(uiImageResId);

    CString strTooltip = lpszTooltip != NULL ? lpszTooltip : _T("");
    if (wKeyAccelerator != 0)
    {
        // This accelerator serves just to produce the readable key name for the tooltip. The key
        // itself is matched in OnNotify.
        ACCEL accel = {(BYTE)(fVirt | FVIRTKEY), wKeyAccelerator, 0};
        CString strKey;
        CQVTPKeyHelper(&accel).Format(strKey);
        strTooltip += _T(" (") + strKey + _T(")");
    }
    pButton->SetTooltip(strTooltip);
    CSize size = pButton->SizeToContent(FALSE);
    // The first button sets the size for the whole row, since RecalcLayout gives m_sizeButton to
    // all of them.
    if (m_lstButtons.IsEmpty())
        m_sizeButton = size;

    const int iButton = (int)m_lstButtons.GetCount();
    m_lstButtons.AddTail(pButton);
    // Key code in the low word, modifiers from bit 16 up: Alt+Up is 0x10 << 16 | 0x26 = 0x100026.
    // A button without a key still adds a 0, because position in this list must equal position in
    // m_lstButtons.
    m_lstKeyAccell.AddTail(wKeyAccelerator == 0 ? 0 : (DWORD)((fVirt << 16) | wKeyAccelerator));
    if (uiButtonID != 0)
        m_mapButtonIDs.SetAt(iButton, uiButtonID);
    RecalcLayout();
    return TRUE;
}

// Blocks the buttons during an in-place edit and frees them afterwards. It leaves m_bGrayDisabled
// as it is, unlike OnEnable, which sets the grey look too.
void CQVTPEditListBase::EnableButtons(BOOL bEnable)
{
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPButton* pButton = m_lstButtons.GetNext(pos);
        if (pButton->GetSafeHwnd() != NULL)
            pButton->EnableWindow(bEnable);
    }
}

BOOL CQVTPEditListBase::PreCreateWindow(CREATESTRUCT& cs)
{
    // Tells the two ways of getting a window apart. A created window passes through here and is
    // set up in OnCreate; one subclassed from a dialog template never does, and is set up in
    // PreSubclassWindow.
    m_bCreating = TRUE;
    return CStatic::PreCreateWindow(cs);
}

void CQVTPEditListBase::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // While a window is being created, this hook runs before WM_CREATE, too early to make child
    // windows, so Init is left to OnCreate.
    if (!m_bCreating)
        Init();
}

int CQVTPEditListBase::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_bCreating = FALSE;
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    Init();
    return 0;
}

// Runs once the window exists, by either path. The list is created before the layout, which has to
// place it.
void CQVTPEditListBase::Init()
{
    ModifyStyle(0, SS_USERITEM);
    CreateListCtrl();
    if (GetListHwnd() != NULL)
        RecalcLayout();
}

// The control's own copy comes first, then the parent's font. The result can be NULL, and the
// callers then keep the font already in the DC.
CFont* CQVTPEditListBase::GetPaintFont()
{
    if (m_font.GetSafeHandle() != NULL)
        return &m_font;
    CWnd* pParent = GetParent();
    return pParent != NULL ? pParent->GetFont() : NULL;
}

// Places everything from the client size, the font and the button size: caption on top, buttons in
// it from the right, the list below. It must run again whenever one of these changes, as OnSize,
// OnSetFont and AddButton do.
void CQVTPEditListBase::RecalcLayout()
{
    if (m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);

    CFont* pFont = GetPaintFont();
    TEXTMETRIC tm = {};
    {
        CClientDC dc(this);
        CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
        dc.GetTextMetrics(&tm);
        if (pOld != NULL)
            dc.SelectObject(pOld);
    }
    m_rectCaption = rectClient;
    // The caption is as high as the button or four thirds of the text height, whichever is more. A
    // 22 pixel button and a text height of 13 give max(22, 17) = 22.
    m_rectCaption.bottom = m_rectCaption.top + std::max((int)m_sizeButton.cy, (int)(tm.tmHeight * 4 / 3));

    HWND hList = GetListHwnd();
    if (hList != NULL && pFont != NULL)
        ::SendMessage(hList, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), FALSE);

    // Buttons go leftwards from one pixel inside the right edge. In a client 200 wide with buttons
    // of 22, the first starts at 177 and the second at 155.
    int x = rectClient.right - 1 - m_sizeButton.cx;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPButton* pButton = m_lstButtons.GetNext(pos);
        pButton->MoveWindow(x, m_rectCaption.top + 1, m_sizeButton.cx, m_rectCaption.Height() - 2);
        x -= m_sizeButton.cx;
    }
    // The list gets the rest of the height. The maximum with 0 covers a control that is lower than
    // its caption.
    if (hList != NULL)
        ::MoveWindow(hList, rectClient.left, m_rectCaption.bottom, rectClient.Width(),
                     std::max(0, (int)(rectClient.bottom - m_rectCaption.bottom)), TRUE);
    // Called last, since a derived list sizes its contents to the finished layout.
    AdjustLayout();
}

void CQVTPEditListBase::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    RecalcLayout();
}

// Keeps a copy built from the font's description, so the caller may delete its own font
// afterwards. A zero handle removes the copy, and the parent's font is used again.
LRESULT CQVTPEditListBase::OnSetFont(WPARAM wp, LPARAM lp)
{
    m_font.DeleteObject();
    if (wp != 0)
    {
        LOGFONT lf = {};
        if (::GetObject((HFONT)wp, sizeof(lf), &lf))
            m_font.CreateFontIndirect(&lf);
    }
    RecalcLayout();
    if (lp)
        RedrawWindow();
    return 0;
}

LRESULT CQVTPEditListBase::OnGetFont(WPARAM, LPARAM)
{
    // Returns the control's own copy, or NULL while the parent's font is in use.
    return (LRESULT)m_font.GetSafeHandle();
}

LRESULT CQVTPEditListBase::OnSetText(WPARAM wp, LPARAM lp)
{
    // A given text becomes the caption; a NULL one makes OnDrawCaption go back to the text that
    // the window itself holds. The message is passed on in both cases, so the window's text is
    // updated too.
    if (lp != 0)
    {
        m_strCaption = (LPCTSTR)lp;
        m_bDefaultCaption = FALSE;
    }
    else
    {
        m_bDefaultCaption = TRUE;
    }
    LRESULT lr = DefWindowProc(WM_SETTEXT, wp, lp);
    RedrawWindow();
    return lr;
}

BOOL CQVTPEditListBase::OnEraseBkgnd(CDC* pDC)
{
    // Just the caption strip is filled, because the list covers the area below it. TRUE stops the
    // default erase.
    if (m_bVisualManagerStyle)
        pDC->FillRect(m_rectCaption, &CQVTPVisualManager::GetInstance()->GetDlgBackBrush(GetParent()));
    else
        pDC->FillRect(m_rectCaption, &qvtpGlobalData.BrushBtnFace);
    return TRUE;
}

void CQVTPEditListBase::OnPaint()
{
    CPaintDC dc(this);
    OnDrawCaption(&dc);
}

LRESULT CQVTPEditListBase::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if (lp & PRF_CLIENT)
        OnDrawCaption(CDC::FromHandle((HDC)wp));
    return 0;
}

void CQVTPEditListBase::OnDrawCaption(CDC* pDC)
{
    const COLORREF clrShadow = m_bVisualManagerStyle ? qvtpGlobalData.ColorBarShadow : qvtpGlobalData.ColorBtnShadow;
    const COLORREF clrHilite = m_bVisualManagerStyle ? qvtpGlobalData.ColorBarHilite : qvtpGlobalData.ColorBtnHilite;
    const COLORREF clrText = !IsWindowEnabled()       ? qvtpGlobalData.ColorGrayText
                             : m_bVisualManagerStyle ? qvtpGlobalData.ColorBarText
                                                     : qvtpGlobalData.ColorBtnText;
    pDC->Draw3dRect(m_rectCaption, clrShadow, clrHilite);

    CString strCaption = m_strCaption;
    if (m_bDefaultCaption)
    {
        // The window's own text, as the static keeps it.
        const int n = (int)DefWindowProc(WM_GETTEXTLENGTH, 0, 0);
        // The length leaves out the terminator, so one more character is reserved and asked for.
        CString str;
        DefWindowProc(WM_GETTEXT, n + 1, (LPARAM)str.GetBuffer(n + 1));
        str.ReleaseBuffer();
        strCaption = str;
    }
    CFont* pFont = GetPaintFont();
    CFont* pOldFont = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    CRect rectText = m_rectCaption;
    rectText.DeflateRect(5, 5);
    pDC->DrawText(strCaption, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

void CQVTPEditListBase::OnSetFocus(CWnd* pOldWnd)
{
    CStatic::OnSetFocus(pOldWnd);
    // The frame takes no keys itself. Passing the focus on matters because the button keys are
    // recognised from the list's LVN_KEYDOWN.
    if (GetListHwnd() != NULL)
        ::SetFocus(GetListHwnd());
}

void CQVTPEditListBase::OnEnable(BOOL bEnable)
{
    CStatic::OnEnable(bEnable);
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPButton* pButton = m_lstButtons.GetNext(pos);
        // With the whole control disabled the buttons are greyed regardless of the setting; once
        // it is enabled again, m_bGrayDisabledButtons decides.
        pButton->m_bGrayDisabled = !bEnable || m_bGrayDisabledButtons;
        pButton->EnableWindow(bEnable);
    }
    if (GetListHwnd() != NULL)
        ::EnableWindow(GetListHwnd(), bEnable);
    RedrawWindow();
}

LRESULT CQVTPEditListBase::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    // Passed on to the children that exist now. A list or button made later takes the mode from
    // m_bVisualManagerStyle when it is created.
    if (GetListHwnd() != NULL)
        ::SendMessage(GetListHwnd(), QVTM_ONSETCONTROLVMMODE, wp, 0);
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPButton* pButton = m_lstButtons.GetNext(pos);
        pButton->SendMessage(QVTM_ONSETCONTROLVMMODE, wp);
        pButton->RedrawWindow();
    }
    return 0;
}

BOOL CQVTPEditListBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = (int)LOWORD(wParam);
    const int iButton = nId - 2;
    // BN_CLICKED is 0, which a menu command also has in its high word; the non-zero lParam tells
    // that a control sent this. The upper limit keeps foreign ids from being taken for buttons.
    if (HIWORD(wParam) == BN_CLICKED && lParam != 0 && iButton >= 0 && iButton < GetButtonCount())
    {
        // The focus returns to the list before the command runs, so the keyboard keeps working
        // after a mouse click, and "New" can open its edit in a focused list.
        if (GetListHwnd() != NULL)
            ::SetFocus(GetListHwnd());
        OnClickButton(iButton);
        return TRUE;
    }
    return CStatic::OnCommand(wParam, lParam);
}

// Carries out a button's command, whether it came from a click or from its key. A button with no
// entry in the id map does nothing here, so an override has to handle it.
void CQVTPEditListBase::OnClickButton(int iButton)
{
    UINT uiCmd = 0;
    if (m_uiStandardBtns == 0 || !m_mapButtonIDs.Lookup(iButton, uiCmd))
        return;
    const int nCmd = (int)uiCmd;
    const int iSel = GetSelItem();
    switch (nCmd)
    {
    case kCmdDelete:
        // OnBeforeRemoveItem can veto the deletion.
        if (iSel >= 0 && OnBeforeRemoveItem(iSel))
            RemoveItem(iSel);
        break;
    case kCmdNew:
        AddNewItem();
        break;
    case kCmdUp:
    case kCmdDown:
    {
        const BOOL bUp = nCmd == kCmdUp;
        // The first item cannot go up nor the last one down: with 3 items, "Down" on index 2 stops
        // here.
        if (iSel < 0 || (bUp && iSel == 0) || (!bUp && iSel == GetCount() - 1))
            break;
        HWND hList = GetListHwnd();
        ::SendMessage(hList, WM_SETREDRAW, FALSE, 0);
        // A move is a removal followed by an insertion, so text and data must be read while the
        // item still exists.
        const CString strText = GetItemText(iSel);
        const DWORD_PTR dwData = GetItemData(iSel);
        // While this is FALSE, OnNotify does not report selection changes, and the removal inside
        // a move does not look like a deletion to the derived class.
        m_bIsActualDelete = FALSE;
        RemoveItem(iSel);
        m_bIsActualDelete = TRUE;
        // The target index counts positions after the removal. Moving A down in A, B, C leaves B,
        // C; inserting at 0 + 1 gives B, A, C.
        const int iNew = AddItem(strText, dwData, bUp ? iSel - 1 : iSel + 1);
        SelectItem(iNew);
        ::SendMessage(hList, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(hList, NULL, TRUE);
        if (bUp)
            OnAfterMoveItemUp(iNew);
        else
            OnAfterMoveItemDown(iNew);
        break;
    }
    default:
        break;
    }
}

void CQVTPEditListBase::OnKeyPress(UINT nChar, UINT uiFlags)
{
    // Just the bare keys count, so a combination such as Ctrl+Space does not open the edit.
    if (uiFlags != 0 || GetSelItem() < 0)
        return;
    if (nChar == VK_SPACE || nChar == VK_F2)
        EditItem(GetSelItem());
}

// Finishes an in-place edit. A NULL label means it was cancelled, and an empty one is treated the
// same way: an existing item keeps its text, and an item just added by AddNewItem is removed
// again.
void CQVTPEditListBase::OnEndEditLabel(LPCTSTR lpszLabel)
{
    const int iSel = GetSelItem();
    if (iSel >= 0 && lpszLabel != NULL && lpszLabel[0] != 0)
    {
        SetItemText(iSel, lpszLabel);
        // The flag from AddNewItem tells a first naming from a rename and is cleared on all paths,
        // so the next edit counts as a rename.
        if (m_bNewItem)
            OnAfterAddItem(iSel);
        else
            OnAfterRenameItem(iSel);
    }
    else if (m_bNewItem && iSel >= 0)
    {
        RemoveItem(iSel);
    }
    m_bNewItem = FALSE;
}

BOOL CQVTPEditListBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Notifications from other children go to the base class. The NULL test keeps a missing list
    // from matching a message without a sender.
    if (pNMHDR == NULL || pNMHDR->hwndFrom != GetListHwnd() || pNMHDR->hwndFrom == NULL)
        return CStatic::OnNotify(wParam, lParam, pResult);

    switch (pNMHDR->code)
    {
    case LVN_KEYDOWN:
    {
        const UINT nKey = reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey;
        const UINT uiModifiers = CurrentModifiers();
        int iButton = 0;
        for (POSITION pos = m_lstKeyAccell.GetHeadPosition(); pos != NULL; iButton++)
        {
            const DWORD dwKey = m_lstKeyAccell.GetNext(pos);
            // The modifiers must match exactly: with Insert stored as 0x2D, Ctrl+Insert gives
            // modifier bits 8 against 0 and is no match. A 0 entry is a button without a key;
            // iButton still advances past it, which keeps the index right.
            if (dwKey != 0 && LOWORD(dwKey) == nKey && ((dwKey >> 16) & 0xFF) == uiModifiers)
            {
                OnClickButton(iButton);
                *pResult = 0;
                return TRUE;
            }
        }
        OnKeyPress(nKey, uiModifiers);
        *pResult = 0;
        return TRUE;
    }
    case NM_DBLCLK:
    {
        const int iSel = GetSelItem();
        // A double click with nothing selected adds an item, provided there is a "New" button;
        // otherwise it edits the selected one.
        if (iSel < 0)
        {
            if (m_uiStandardBtns & QVTP_EDITLIST_NEW)
                AddNewItem();
        }
        else
        {
            EditItem(iSel);
        }
        *pResult = 0;
        return TRUE;
    }
    case LVN_GETDISPINFO:
    {
        NMLVDISPINFO* pInfo = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
        // AddItem inserts items with I_IMAGECALLBACK, so the list asks here for the image whenever
        // it needs one.
        if (pInfo->item.mask & LVIF_IMAGE)
            pInfo->item.iImage = GetItemImage(pInfo->item.iItem);
        *pResult = 0;
        return TRUE;
    }
    case LVN_ITEMCHANGED:
    {
        NMLISTVIEW* pNMLV = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        // The exclusive or leaves the bits that differ, so mere focus changes are ignored. Moving
        // the selection from one item to another reports twice, for the item that loses it and for
        // the one that gains it.
        if ((pNMLV->uChanged & LVIF_STATE) && ((pNMLV->uNewState ^ pNMLV->uOldState) & LVIS_SELECTED) &&
            m_bIsActualDelete)
            OnSelectionChanged();
        *pResult = 0;
        return TRUE;
    }
    case LVN_ENDLABELEDIT:
    {
        NMLVDISPINFO* pInfo = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
        // OnEndEditLabel stores the text itself, so the answer is 0 and the list does not take it
        // over on its own. The buttons that EditItem switched off come back here, after a
        // cancelled edit too.
        OnEndEditLabel(pInfo->item.pszText);
        EnableButtons(TRUE);
        *pResult = 0;
        return TRUE;
    }
    default:
        break;
    }
    return CStatic::OnNotify(wParam, lParam, pResult);
}

// ---- the list box over a list view -------------------------------------------------------

IMPLEMENT_DYNAMIC(CQVTPEditListBox, CQVTPEditListBase)

CQVTPEditListBox::CQVTPEditListBox() : m_pWndList(NULL), m_ptClick(-1, -1) {}

// The destructor frees the list object made in CreateListCtrl.
CQVTPEditListBox::~CQVTPEditListBox()
{
    delete m_pWndList;
}

HWND CQVTPEditListBox::GetListHwnd() const
{
    // NULL covers both a list object not yet made and one without a window; the other methods use
    // this as their guard.
    return m_pWndList != NULL ? m_pWndList->GetSafeHwnd() : NULL;
}

void CQVTPEditListBox::CreateListCtrl()
{
    // Calling this again with a living list does nothing. If creating the window fails, the object
    // is kept and used for the next try.
    if (GetListHwnd() != NULL)
        return;
    if (m_pWndList == NULL)
        m_pWndList = new CQVTPListCtrl;
    // LVS_EDITLABELS is needed for EditLabel to work. LVS_SINGLESEL ensures that GetSelItem, which
    // takes the first selected item, finds the whole selection.
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS |
                          LVS_NOCOLUMNHEADER;
    if (!m_pWndList->CreateEx(WS_EX_CLIENTEDGE, dwStyle, CRect(0, 0, 0, 0), this, kListId))
        return;
    m_pWndList->SendMessage(QVTM_ONSETCONTROLVMMODE, m_bVisualManagerStyle);
    m_pWndList->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // A report view shows no items without a column, so there is one with an empty title.
    m_pWndList->InsertColumn(0, _T(""));
}

void CQVTPEditListBox::AdjustLayout()
{
    if (GetListHwnd() == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Leaves room for the edges and a vertical scroll bar, so the column still fits when the bar
    // appears. With edges of 2 and a bar of 17, a width of 300 gives 279.
    m_pWndList->SetColumnWidth(0, rectClient.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) -
                                      ::GetSystemMetrics(SM_CXVSCROLL));
}

int CQVTPEditListBox::AddItem(const CString& strText, DWORD_PTR dwData, int iIndex)
{
    if (m_hWnd == NULL || GetListHwnd() == NULL)
        return -1;
    // A negative index appends the item.
    if (iIndex < 0)
        iIndex = m_pWndList->GetItemCount();
    const int iItem = m_pWndList->InsertItem(LVIF_TEXT | LVIF_IMAGE, iIndex, strText, 0, 0, I_IMAGECALLBACK, 0);
    if (iItem < 0)
        return -1;
    m_pWndList->SetItemData(iItem, dwData);
    // An item placed at index 0 is selected, so filling an empty list starts with a selection.
    if (iItem == 0)
        SelectItem(0);
    return iItem;
}

BOOL CQVTPEditListBox::RemoveItem(int iIndex)
{
    if (GetListHwnd() == NULL)
        return FALSE;
    // Read before the deletion, as the selection goes with the item.
    const BOOL bWasSelected = iIndex == GetSelItem();
    if (!m_pWndList->DeleteItem(iIndex))
        return FALSE;
    const int nCount = m_pWndList->GetItemCount();
    if (bWasSelected && nCount > 0)
    {
        // The item that moved up into the gap is selected, or the new last one: removing index 2
        // of 3 leaves 2 items and selects min(2, 1) = 1. TRUE thus tells that a neighbour took
        // over the selection.
        SelectItem(std::min(iIndex, nCount - 1));
        return TRUE;
    }
    return FALSE;
}

int CQVTPEditListBox::GetCount() const
{
    return GetListHwnd() != NULL ? m_pWndList->GetItemCount() : 0;
}

// -1 means no selection, or no list yet.
int CQVTPEditListBox::GetSelItem() const
{
    return GetListHwnd() != NULL ? m_pWndList->GetNextItem(-1, LVNI_SELECTED) : -1;
}

BOOL CQVTPEditListBox::SelectItem(int iItem)
{
    if (GetListHwnd() == NULL)
        return FALSE;
    // Selection and focus are set together, because PreTranslateMessage starts an edit just on an
    // item that has both.
    if (!m_pWndList->SetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
        return FALSE;
    return m_pWndList->EnsureVisible(iItem, FALSE);
}

CString CQVTPEditListBox::GetItemText(int iIndex) const
{
    return GetListHwnd() != NULL ? m_pWndList->GetItemText(iIndex, 0) : CString();
}

void CQVTPEditListBox::SetItemText(int iIndex, const CString& strText)
{
    if (GetListHwnd() != NULL)
        m_pWndList->SetItemText(iIndex, 0, strText);
}

DWORD_PTR CQVTPEditListBox::GetItemData(int iIndex) const
{
    return GetListHwnd() != NULL ? m_pWndList->GetItemData(iIndex) : 0;
}

void CQVTPEditListBox::SetItemData(int iIndex, DWORD_PTR dwData)
{
    if (GetListHwnd() != NULL)
        m_pWndList->SetItemData(iIndex, dwData);
}

// Opens the list view's own label edit and attaches m_wndEdit to it, which adds the browse button
// and the fixed width. It returns while the edit is still open; the result comes later through
// LVN_ENDLABELEDIT.
BOOL CQVTPEditListBox::EditItem(int iIndex)
{
    if (GetListHwnd() == NULL)
        return FALSE;
    // m_wndEdit serves one edit after another, so it must let go of an earlier window before it
    // can be attached to a new one.
    if (m_wndEdit.GetSafeHwnd() != NULL)
    {
        m_wndEdit.m_bIsEditing = FALSE;
        m_wndEdit.UnsubclassWindow();
    }
    // The list view requires the focus before EditLabel is called.
    m_pWndList->SetFocus();
    CEdit* pEdit = m_pWndList->EditLabel(iIndex);
    if (pEdit == NULL || pEdit->GetSafeHwnd() == NULL)
        return FALSE;
    const HWND hEdit = pEdit->GetSafeHwnd();
    // A window that already has a permanent MFC object must not be subclassed a second time.
    if (CWnd::FromHandlePermanent(hEdit) == NULL)
        m_wndEdit.SubclassWindow(hEdit);
    m_wndEdit.EnableBrowseButton(m_nBrowseMode != 0, _T("..."));
    m_wndEdit.m_bVisualManagerStyle = m_bVisualManagerStyle;

    CRect rectLabel;
    m_pWndList->GetItemRect(iIndex, rectLabel, LVIR_LABEL);
    CRect rectEditClient;
    m_wndEdit.GetClientRect(rectEditClient);
    // Widens the edit to the whole label cell. This has to come before m_bIsEditing is set,
    // because OnWindowPosChanging refuses size changes from then on.
    m_wndEdit.SetWindowPos(NULL, 0, 0, rectLabel.Width(), rectEditClient.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndEdit.m_pParentList = this;
    m_wndEdit.m_bIsEditing = TRUE;
    // The buttons stay off until the edit ends, so that no item is moved or deleted underneath it.
    EnableButtons(FALSE);
    return TRUE;
}

void CQVTPEditListBox::AddNewItem()
{
    const int iItem = AddItem(_T(""), 0, -1);
    if (iItem < 0)
        return;
    // OnEndEditLabel works on the selected item, so the new one must be selected before its edit
    // opens. m_bNewItem likewise has to be set beforehand, to let a cancelled edit remove the
    // item.
    SelectItem(iItem);
    m_bNewItem = TRUE;
    EditItem(iItem);
}

BOOL CQVTPEditListBox::PreTranslateMessage(MSG* pMsg)
{
    const HWND hList = GetListHwnd();
    if (hList != NULL && pMsg->hwnd == hList)
    {
        const BOOL bEditing = m_wndEdit.GetSafeHwnd() != NULL && m_wndEdit.m_bIsEditing;
        // Catches a press on the label of an item that is already selected and focused. The
        // message is kept from the list view, and the edit opens on release.
        if (pMsg->message == WM_LBUTTONDOWN && ::GetFocus() == hList && !bEditing)
        {
            LVHITTESTINFO hti = {};
            // The casts to short keep the sign: with the mouse captured, a point left of or above
            // the list has negative coordinates.
            hti.pt = CPoint((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
            const int iItem = m_pWndList->HitTest(&hti);
            if (iItem >= 0 && (hti.flags & LVHT_ONITEMLABEL) &&
                m_pWndList->GetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED))
            {
                // Remembers where the press began; (-1, -1) means that none is pending. The
                // capture ensures that the release arrives here even when the pointer has left the
                // list.
                m_ptClick = hti.pt;
                ::SetCapture(hList);
                return TRUE;
            }
        }
        if (pMsg->message == WM_LBUTTONUP && m_ptClick != CPoint(-1, -1))
        {
            ::ReleaseCapture();
            const CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
            const CPoint ptClick = m_ptClick;
            // Cleared before the edit opens, so a pending press is used once.
            m_ptClick = CPoint(-1, -1);
            LVHITTESTINFO hti = {};
            hti.pt = pt;
            const int iItem = m_pWndList->HitTest(&hti);
            // A release within the system's drag distance counts as a click. With a distance of 4,
            // a press at x 10 and a release at x 13 open the edit, while a release at x 15 does
            // not.
            if (iItem >= 0 && abs(pt.x - ptClick.x) <= ::GetSystemMetrics(SM_CXDRAG) &&
                abs(pt.y - ptClick.y) <= ::GetSystemMetrics(SM_CYDRAG))
                EditItem(iItem);
            return TRUE;
        }
    }
    return CQVTPEditListBase::PreTranslateMessage(pMsg);
}
