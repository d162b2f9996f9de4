// The button appearance dialog and its grid of user images.
#include "QVTPButtonAppearanceDlg.h"

#include <afxframe.h>

#include <algorithm>

#include "QVTPCommandManager.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPImageEditDlg.h"
#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"

namespace
{
// The three identifiers are string resources that Message loads. The third serves twice in
// OnNewImage: when the bitmap cannot be made and when the image set refuses it.
const UINT kSelectImageId = 16001;
const UINT kEnterTextId = 16002;
const UINT kCantCreateImageId = 16003;
// The user images' transparent colour while an image is edited.
const COLORREF kEditBackground = RGB(192, 192, 192);
// The row gap is also part of the scroll step: RebuildLocations and OnScroll both add it to the
// button height, so the two must use the same value.
const int kRowGap = 5;
const int kColumnGap = 4;

// The text before a tab; the accelerator after it, when asked for.
CString SplitAtTab(const CString& str, CString* pAfter = NULL)
{
    // "&Open\tCtrl+O" gives "&Open" and puts "Ctrl+O" in pAfter. Without a tab the whole string is
    // returned and pAfter is emptied, so no stale accelerator survives.
    const int iTab = str.Find(_T('\t'));
    if (pAfter != NULL)
        *pAfter = iTab < 0 ? CString() : str.Mid(iTab + 1);
    return iTab < 0 ? str : str.Left(iTab);
}

// Every pixel of a 32-bit top-down DIB section gets full opacity.
void MakeOpaque(HBITMAP hbm)
{
    // GetObject fills a whole DIBSECTION only for DIB sections. For an ordinary device bitmap it
    // returns a smaller size, so such a bitmap is left untouched.
    DIBSECTION ds;
    if (::GetObject(hbm, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == NULL || ds.dsBm.bmBitsPixel != 32)
        return;
    DWORD* pBits = static_cast<DWORD*>(ds.dsBm.bmBits);
    // Rows of 32-bit pixels need no padding, so the bits can be walked as one flat array: a 16 x
    // 16 image is 256 values.
    const int nPixels = ds.dsBm.bmWidth * std::abs(ds.dsBm.bmHeight);
    for (int i = 0; i < nPixels; i++)
        pBits[i] |= 0xFF000000;
}
} // namespace

// ==== the list of user images ==============================================================

CButtonsList::CButtonsList()
    : m_pImages(NULL), m_sizeButton(0, 0), m_bInited(FALSE), m_pSelButton(NULL), m_iScrollOffset(0),
      m_iScrollTotal(0), m_iScrollPage(0), m_bEnableDragFromList(FALSE)
{
}

// Nothing is deleted here: the list only borrows its button pointers, and the dialog owns and
// frees the buttons.
CButtonsList::~CButtonsList() {}

// Changing the image set also empties the list, so the caller has to add its buttons again
// afterwards, as RebuildImageList does.
void CButtonsList::SetImages(CQVTPToolBarImages* pImages)
{
    m_pImages = pImages;
    const CSize sizeImage = pImages != NULL ? pImages->GetImageSize() : CSize(0, 0);
    // The margin around the image is part of the button: 16 x 15 images give 22 x 22 buttons, and
    // with the row gap a row height of 27.
    m_sizeButton = CSize(sizeImage.cx + 6, sizeImage.cy + 7);
    RemoveAllButtons();
}

// The pointer is stored, not owned, and must stay valid until RemoveAllButtons. The whole layout
// is redone for each added button, because one more button can start a new row or bring up the
// scroll bar.
void CButtonsList::AddButton(CQVTPToolbarButton* pButton)
{
    m_Buttons.AddTail(pButton);
    RebuildLocations();
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

// Drops the pointers without deleting the buttons, and clears the selection without notifying the
// parent. The scroll bar is destroyed too, so the next RebuildLocations creates one only if the
// new content needs it.
void CButtonsList::RemoveAllButtons()
{
    m_Buttons.RemoveAll();
    m_pSelButton = NULL;
    m_iScrollOffset = 0;
    m_iScrollTotal = 0;
    if (m_wndScrollBar.GetSafeHwnd() != NULL)
        m_wndScrollBar.DestroyWindow();
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

// Places the buttons from left to right in rows, then derives the scroll range. The rectangles are
// in content coordinates that ignore scrolling; HitTest, DrawItem and SelectButton each apply
// m_iScrollOffset themselves.
void CButtonsList::RebuildLocations()
{
    // Without a window or images there is nothing to measure. m_bInited then stays FALSE, and
    // DrawItem tries the layout again.
    if (GetSafeHwnd() == NULL || m_pImages == NULL)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    // The scroll bar's width is kept free even when no bar is shown, so its appearance does not
    // move the buttons into other rows.
    rectClient.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 1;
    rectClient.DeflateRect(4, 5);

    CClientDC dc(this);
    int x = rectClient.left, y = rectClient.top;
    int nRows = m_Buttons.IsEmpty() ? 0 : 1;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        CSize size = pButton->CalcButtonSize(&dc, m_sizeButton, TRUE);
        size.cx = std::min<int>(size.cx, rectClient.Width());
        // With a left edge of 4, a right edge of 79 and buttons 22 wide, buttons start at 4, 30
        // and 56; the next would start at 82 and wraps. The second condition keeps a button that
        // is first in its row from wrapping again and leaving an empty row.
        if (x + size.cx > rectClient.right && x > rectClient.left)
        {
            x = rectClient.left;
            y += m_sizeButton.cy + kRowGap;
            nRows++;
        }
        pButton->SetRect(CRect(CPoint(x, y), size));
        x += size.cx + kColumnGap;
    }

    CRect rectFull;
    GetClientRect(&rectFull);
    const int nRowHeight = m_sizeButton.cy + kRowGap;
    // A page is the number of whole rows that fit. With 10 rows of height 27 and a page of 4, the
    // largest offset is 27 * 6 = 162; if all rows fit, it is 0.
    m_iScrollPage = nRowHeight > 0 ? rectFull.Height() / nRowHeight : 0;
    m_iScrollTotal = nRows > m_iScrollPage ? nRowHeight * (nRows - m_iScrollPage) : 0;
    // The bar is created on first need. If a later layout needs no scrolling, the existing bar is
    // only disabled; RemoveAllButtons is what destroys it.
    if (m_iScrollTotal > 0 && m_wndScrollBar.GetSafeHwnd() == NULL)
    {
        CRect rectBar = rectFull;
        rectBar.left = rectBar.right - ::GetSystemMetrics(SM_CXVSCROLL);
        rectBar.DeflateRect(1, 1);
        m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectBar, this, 1);
    }
    if (m_wndScrollBar.GetSafeHwnd() != NULL)
    {
        // The range is set without redrawing, because SetScrollPos on the next line redraws the
        // bar anyway.
        m_wndScrollBar.SetScrollRange(0, m_iScrollTotal, FALSE);
        m_wndScrollBar.SetScrollPos(m_iScrollOffset);
        m_wndScrollBar.EnableWindow(m_iScrollTotal > 0);
    }
    m_bInited = TRUE;
}

CQVTPToolbarButton* CButtonsList::HitTest(CPoint point) const
{
    // The mouse position is relative to the visible client area, so the offset converts it to the
    // content coordinates of the button rectangles.
    point.y += m_iScrollOffset;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->Rect().PtInRect(point))
            return pButton;
    }
    return NULL;
}

// Moves the selection, scrolls it into view and tells the parent. Mouse, keyboard and program code
// all come through here, so the dialog hears of each real change in the same way.
void CButtonsList::SelectButton(CQVTPToolbarButton* pButton)
{
    // Selecting the current button again sends no notification. Callers that need one for the same
    // button must clear the selection first, as CButtonAppearanceDlg::OnUserImage does.
    if (m_pSelButton == pButton)
        return;
    auto invalidate = [this](CQVTPToolbarButton* p) {
        if (p == NULL || GetSafeHwnd() == NULL)
            return;
        CRect rect = p->Rect();
        rect.OffsetRect(0, -m_iScrollOffset);
        // The extra two pixels cover the focus rectangle, which DrawItem draws that far outside
        // the button.
        rect.InflateRect(2, 2);
        InvalidateRect(rect);
    };
    // Both rectangles are invalidated at the current scroll offset, before EnsureVisible may
    // change it. If it does scroll, it repaints the whole control.
    invalidate(m_pSelButton);
    m_pSelButton = pButton;
    invalidate(m_pSelButton);
    EnsureVisible(pButton);
    // SendMessage is synchronous: the dialog's OnImageListClick has already run when SelectButton
    // returns. A caller that keeps its own selected index must allow for it being overwritten
    // during this call.
    if (GetSafeHwnd() != NULL)
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

// The index is the position in the list, not the image index. An index out of range leaves the
// selection as it was.
void CButtonsList::SelectButton(int iIndex)
{
    POSITION pos = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : NULL;
    if (pos != NULL)
        SelectButton(static_cast<CQVTPToolbarButton*>(m_Buttons.GetAt(pos)));
}

// Searches by image index, since list positions differ from it when the dialog starts at a later
// image. A negative index clears the selection and counts as success; an image that is not found
// returns FALSE and keeps the selection.
BOOL CButtonsList::SelectImage(int iImage)
{
    if (iImage < 0)
    {
        // The cast picks the pointer overload; a plain zero would choose the one that takes an
        // index and select the first button.
        SelectButton((CQVTPToolbarButton*)NULL);
        return TRUE;
    }
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->GetImage() == iImage)
        {
            SelectButton(pButton);
            return TRUE;
        }
    }
    return FALSE;
}

void CButtonsList::EnsureVisible(CQVTPToolbarButton* pButton)
{
    if (pButton == NULL || GetSafeHwnd() == NULL || m_iScrollTotal <= 0)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    const CRect rect = pButton->Rect();
    int iOffset = m_iScrollOffset;
    // Scrolls just far enough and leaves a margin of 5. In a client area 100 high at offset 0, a
    // button from 86 to 108 gives the offset 108 - 100 + 5 = 13.
    if (rect.top - iOffset < rectClient.top)
        iOffset = rect.top - 5;
    else if (rect.bottom - iOffset > rectClient.bottom)
        iOffset = rect.bottom - rectClient.Height() + 5;
    iOffset = std::max(0, std::min(iOffset, m_iScrollTotal));
    if (iOffset != m_iScrollOffset)
    {
        m_iScrollOffset = iOffset;
        if (m_wndScrollBar.GetSafeHwnd() != NULL)
            m_wndScrollBar.SetScrollPos(m_iScrollOffset);
        Invalidate();
    }
}

void CButtonsList::OnKey(UINT nChar)
{
    if (m_Buttons.IsEmpty())
        return;
    const int nCount = (int)m_Buttons.GetCount();
    // The value stays -1 when nothing is selected, and any arrow key then selects the first
    // button.
    int iSel = -1;
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
        if (m_Buttons.GetNext(pos) == m_pSelButton)
            iSel = i;
    switch (nChar)
    {
    case VK_HOME:
        SelectButton(0);
        break;
    case VK_END:
        SelectButton(nCount - 1);
        break;
    case VK_LEFT:
    // Up and Down move by one button, like Left and Right, not by a row. The index is clamped at
    // both ends, so the selection does not wrap around.
    case VK_UP:
        SelectButton(iSel < 0 ? 0 : std::max(0, iSel - 1));
        break;
    case VK_RIGHT:
    case VK_DOWN:
        SelectButton(iSel < 0 ? 0 : std::min(nCount - 1, iSel + 1));
        break;
    default:
        break;
    }
}

void CButtonsList::OnScroll(UINT nSBCode, UINT nPos)
{
    const int nStep = m_sizeButton.cy + kRowGap;
    int iOffset = m_iScrollOffset;
    switch (nSBCode)
    {
    case SB_LINEUP:
        iOffset -= nStep;
        break;
    case SB_LINEDOWN:
        iOffset += nStep;
        break;
    case SB_PAGEUP:
        iOffset -= nStep * m_iScrollPage;
        break;
    case SB_PAGEDOWN:
        iOffset += nStep * m_iScrollPage;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Thumb positions snap to the nearest row start. With a step of 27, position 40 gives (40
        // + 13) / 27 = 1 row, so 27, while 41 gives two rows, so 54.
        iOffset = nStep > 0 ? ((int)nPos + nStep / 2) / nStep * nStep : (int)nPos;
        break;
    default:
        return;
    }
    iOffset = std::max(0, std::min(iOffset, m_iScrollTotal));
    if (iOffset == m_iScrollOffset)
        return;
    m_iScrollOffset = iOffset;
    m_wndScrollBar.SetScrollPos(m_iScrollOffset);
    Invalidate();
}

void CButtonsList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rectClient = lpDIS->rcItem;
    // Catches up on a layout that could not be made earlier, for instance because there was no
    // image set yet.
    if (!m_bInited)
        RebuildLocations();
    const BOOL bEnabled = IsWindowEnabled();
    pDC->FillSolidRect(rectClient, bEnabled ? ::GetSysColor(COLOR_WINDOW) : qvtpGlobalData.ColorBtnFace);

    if (m_pImages != NULL)
    {
        m_pImages->SetTransparentColor(qvtpGlobalData.ColorBtnFace);
        CQVTPImagesDrawState ds;
        if (m_pImages->BeginDrawSequence(ds))
        {
            CRgn rgn;
            rgn.CreateRectRgnIndirect(rectClient);
            pDC->SelectClipRgn(&rgn);
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
            {
                CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
                CRect rect = pButton->Rect();
                rect.OffsetRect(0, -m_iScrollOffset);
                // Buttons wholly above or below the visible area are skipped; those cut by the
                // edge are still drawn and clipped by the region.
                if (rect.bottom < rectClient.top || rect.top > rectClient.bottom)
                    continue;
                // The disabled look is borrowed for this one call and the saved style is put back,
                // so enabling the list again needs no change to the buttons.
                const UINT nSavedStyle = pButton->m_nStyle;
                if (!bEnabled)
                    pButton->m_nStyle |= CQVTPToolbarButton::StyleDisabled;
                pButton->DrawButton(pDC, rect, m_pImages, TRUE, FALSE, pButton == m_pSelButton && bEnabled);
                pButton->m_nStyle = nSavedStyle;
                if (pButton == m_pSelButton)
                {
                    CRect rectFocus = rect;
                    rectFocus.InflateRect(2, 2);
                    pDC->DrawFocusRect(rectFocus);
                }
            }
            pDC->SelectClipRgn(NULL);
            m_pImages->EndDrawSequence(ds);
        }
    }
    CQVTPVisualManager::GetInstance()->OnDrawComboBorder(pDC, rectClient, !bEnabled, FALSE, FALSE, NULL);
}

LRESULT CButtonsList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ERASEBKGND:
        // DrawItem fills the whole rectangle itself, so erasing first would only cause flicker.
        return 1;
    // Mouse messages are kept from CButton, which would otherwise run its push-button logic and
    // send its own BN_CLICKED on release. The parent thus gets that notification from SelectButton
    // only.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        SetFocus();
        // The coordinates are cast to short because they are signed and can be negative.
        if (CQVTPToolbarButton* pButton = HitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))))
            SelectButton(pButton);
        return 0;
    }
    case WM_LBUTTONUP:
        return 0;
    case WM_GETDLGCODE:
        // Without this the dialog would use the arrow keys to move the focus between controls, and
        // OnKey would not get them.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        OnKey((UINT)wParam);
        return 0;
    case WM_VSCROLL:
        OnScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_SIZE:
    {
        const LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        // Resizing can change the number of rows, so the old offset may no longer fit; the list
        // goes back to the top before the new layout is made.
        m_iScrollOffset = 0;
        RebuildLocations();
        return lResult;
    }
    case WM_SYSCOLORCHANGE:
    case WM_ENABLE:
    {
        const LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        Invalidate();
        return lResult;
    }
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

// ==== the dialog =============================================================================

CButtonAppearanceDlg::CButtonAppearanceDlg(CQVTPToolbarButton* pButton, CQVTPToolBarImages* pImages, CWnd* pParent,
                                           int iStartImage, BOOL bMenuMode)
    : CDialog(IDD, pParent), m_iSelImage(-1), m_bImage(pButton->m_bImage), m_bText(FALSE),
      m_bUserButton(FALSE), m_bMenuMode(bMenuMode), m_pUserTool(NULL), m_pButton(pButton), m_pImages(pImages),
      m_iStartImage(iStartImage), m_rectDefaultImage(0, 0, 0, 0)
{
    // A button keeps two image indices, and m_bUserButton tells which one is in use.
    m_iSelImage = pButton->m_bUserButton ? pButton->m_iUserImage : pButton->m_iImage;
    if (g_pQVTPUserToolsManager != NULL)
        m_pUserTool = g_pQVTPUserToolsManager->FindTool(pButton->m_nID);
    // A button that is neither a user tool nor has a default image starts in user image mode,
    // since there is no default to offer.
    m_bUserButton = pButton->m_bUserButton || (m_pUserTool == NULL && DefaultImage() < 0);
    if (m_bMenuMode)
    {
        // In menu mode the command manager decides whether the item shows an image, and the text
        // is always on. Otherwise both come from the button, and text below the image counts as
        // text.
        if (CQVTPCommandManager::GetInstance()->IsMenuItemWithoutImage(pButton->m_nID))
            m_bImage = FALSE;
        m_bText = TRUE;
    }
    else
        m_bText = pButton->m_bTextBelow ? TRUE : pButton->m_bText;
}

CButtonAppearanceDlg::~CButtonAppearanceDlg()
{
    // The dialog owns the buttons that it lent to the list control.
    while (!m_Buttons.IsEmpty())
        delete m_Buttons.RemoveHead();
}

int CButtonAppearanceDlg::DefaultImage() const
{
    return CQVTPToolBar::GetDefaultImage(m_pButton->m_nID);
}

void CButtonAppearanceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The first exchange, made by CDialog::OnInitDialog, attaches these members to their windows.
    // Before that the controls cannot be used.
    DDX_Control(pDX, IdDefaultImage, m_wndDefaultImageRadio);
    DDX_Control(pDX, IdUserImage, m_wndUserImageRadio);
    DDX_Control(pDX, IdPreview, m_wndDefaultImageArea);
    DDX_Control(pDX, IdText, m_wndButtonText);
    DDX_Control(pDX, IdNew, m_wndAddImage);
    DDX_Control(pDX, IdImages, m_wndButtonList);
    DDX_Control(pDX, IdEdit, m_wndEditImage);
    DDX_Text(pDX, IdText, m_strButtonText);
    DDX_Text(pDX, IdDescription, m_strButtonDescr);
}

void CButtonAppearanceDlg::RebuildImageList()
{
    // This comes before the deletion so that the list drops its pointers, the selected one
    // included, while the buttons still exist.
    m_wndButtonList.SetImages(m_pImages);
    while (!m_Buttons.IsEmpty())
        delete m_Buttons.RemoveHead();
    if (m_pImages == NULL)
        return;
    // Images below m_iStartImage are not offered. With a start of 3, the first button in the list
    // shows image 3.
    for (int iImage = m_iStartImage; iImage < m_pImages->GetCount(); iImage++)
    {
        CQVTPToolbarButton* pButton = new CQVTPToolbarButton;
        // The flag is set before the image, as in OnOK, because it tells which of the button's two
        // image indices is in use.
        pButton->m_bUserButton = TRUE;
        pButton->SetImage(iImage);
        m_Buttons.AddTail(pButton);
        m_wndButtonList.AddButton(pButton);
    }
}

BOOL CButtonAppearanceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pMain = AfxGetMainWnd())
        if (pMain->GetExStyle() & WS_EX_LAYOUTRTL)
            ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    if (m_pImages != NULL)
    {
        RebuildImageList();
        // An image found here sends a notification back into this dialog while it is still being
        // set up.
        m_wndButtonList.SelectImage(m_bUserButton ? m_iSelImage : -1);
    }
    else
    {
        m_wndButtonList.EnableWindow(FALSE);
        m_wndUserImageRadio.EnableWindow(FALSE);
        // With neither an image set nor an image of its own, the button can only show text.
        if (m_iSelImage < 0)
        {
            GetDlgItem(IdImageOnly)->EnableWindow(FALSE);
            GetDlgItem(IdImageAndText)->EnableWindow(FALSE);
        }
    }
    // SelectImage told us about the selection: the chosen image stays the button's.
    m_iSelImage = m_pButton->m_bUserButton ? m_pButton->m_iUserImage : m_pButton->m_iImage;

    // A locked button shows the default choice as checked, whatever m_bUserButton says.
    if (!m_bUserButton || m_pButton->IsLocked())
        m_wndDefaultImageRadio.SetCheck(BST_CHECKED);
    else
        m_wndUserImageRadio.SetCheck(BST_CHECKED);

    if (m_bImage)
        CheckDlgButton(m_bText ? IdImageAndText : IdImageOnly, BST_CHECKED);
    else
    {
        CheckDlgButton(IdTextOnly, BST_CHECKED);
        m_bText = TRUE;
        m_wndButtonList.EnableWindow(FALSE);
    }

    // The user edits only the text before the tab; the accelerator waits in m_strAccel until OnOK
    // joins it on again.
    m_strButtonText = SplitAtTab(m_pButton->m_strText, &m_strAccel);
    if (CFrameWnd* pFrame = GetParentFrame() != NULL ? GetParentFrame() : DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd()))
        pFrame->GetMessageString(m_pButton->m_nID, m_strButtonDescr);

    if (m_bMenuMode && m_pButton->m_bTextBelow)
        GetDlgItem(IdImageOnly)->EnableWindow(FALSE);

    // The preview: the static's area, no larger than the image size nor 16 x 16.
    m_wndDefaultImageArea.GetClientRect(&m_rectDefaultImage);
    // The dialog itself paints and invalidates the preview, so the rectangle is converted from the
    // static's coordinates to the dialog's.
    m_wndDefaultImageArea.MapWindowPoints(this, &m_rectDefaultImage);
    const CSize sizeImage = CQVTPToolBar::Statics().ImageSize;
    m_rectDefaultImage.right =
        m_rectDefaultImage.left + std::min<int>({m_rectDefaultImage.Width(), (int)sizeImage.cx, 16});
    m_rectDefaultImage.bottom =
        m_rectDefaultImage.top + std::min<int>({m_rectDefaultImage.Height(), (int)sizeImage.cy, 16});

    EnableControls();
    // The base class made its first exchange before the text and description were known, so they
    // are sent to the controls now.
    UpdateData(FALSE);
    return TRUE;
}

// Derives the enabled states from the current choices and repaints the preview. The handlers that
// change m_bImage, m_bText or m_bUserButton must call it afterwards.
void CButtonAppearanceDlg::EnableControls()
{
    const BOOL bLocked = m_pButton->IsLocked();
    const BOOL bList = m_bImage && m_pImages != NULL && m_bUserButton && !bLocked;
    const BOOL bNew = bList && !m_pImages->IsReadOnly();
    // In menu mode the text of a user tool cannot be edited here.
    m_wndButtonText.EnableWindow(m_bText && !(m_bMenuMode && m_pUserTool != NULL));
    m_wndButtonList.EnableWindow(bList);
    m_wndAddImage.EnableWindow(bNew);
    m_wndEditImage.EnableWindow(bNew && m_iSelImage >= 0);
    m_wndUserImageRadio.EnableWindow(m_bImage && m_pImages != NULL && !bLocked);
    // For a user tool the default choice stays available even in text-only mode, because its icon
    // comes from the tool and not from the default images.
    m_wndDefaultImageRadio.EnableWindow(m_pUserTool != NULL || (m_bImage && DefaultImage() >= 0 && !bLocked));
    InvalidateRect(m_rectDefaultImage);
}

void CButtonAppearanceDlg::OnImageOnly()
{
    m_bImage = TRUE;
    m_bText = FALSE;
    EnableControls();
}

void CButtonAppearanceDlg::OnTextOnly()
{
    // m_iSelImage is left alone, so going back to a mode with an image keeps the earlier choice.
    m_bImage = FALSE;
    m_bText = TRUE;
    EnableControls();
}

void CButtonAppearanceDlg::OnImageAndText()
{
    m_bImage = TRUE;
    m_bText = TRUE;
    EnableControls();
}

void CButtonAppearanceDlg::OnDefaultImage()
{
    m_iSelImage = m_pButton->GetImage();
    m_bUserButton = FALSE;
    // The two image source radio buttons are unchecked by hand, here and in OnUserImage.
    m_wndUserImageRadio.SetCheck(BST_UNCHECKED);
    EnableControls();
}

void CButtonAppearanceDlg::OnUserImage()
{
    // No image counts as chosen until the user picks one, and OnOK refuses to close with an image
    // mode and index -1.
    m_iSelImage = -1;
    m_bUserButton = TRUE;
    m_wndDefaultImageRadio.SetCheck(BST_UNCHECKED);
    // Clearing the list's selection makes a click on the previously selected image count as a
    // change, so that it is reported again.
    m_wndButtonList.SelectButton((CQVTPToolbarButton*)NULL);
    EnableControls();
}

// Runs inside CButtonsList::SelectButton, for clicks, keys and selections made by code alike. A
// cleared selection gives -1 and disables editing.
void CButtonAppearanceDlg::OnImageListClick()
{
    CQVTPToolbarButton* pSelected = m_wndButtonList.GetSelectedButton();
    m_iSelImage = pSelected != NULL ? pSelected->GetImage() : -1;
    m_wndEditImage.EnableWindow(m_iSelImage >= 0 && m_pImages != NULL && !m_pImages->IsReadOnly());
}

void CButtonAppearanceDlg::Message(UINT uiTextId)
{
    CString str;
    {
        CQVTPLocalResource scope;
        str.LoadString(uiTextId);
    }
    AfxMessageBox(str, MB_OK | MB_ICONSTOP);
}

// Edits the bitmap in place, through the customize sheet if one is open and otherwise in a modal
// dialog. On FALSE the callers drop the bitmap and leave the image set unchanged. m_pImages must
// not be NULL.
BOOL CButtonAppearanceDlg::EditImage(CBitmap& bitmap)
{
    const int nBitsPerPixel = m_pImages->GetBitsPerPixel();
    if (CQVTPToolbarCustomize* pSheet = CQVTPToolbarCustomize::GetCurrent())
        return pSheet->EditButtonImage(this, &bitmap, nBitsPerPixel);
    CQVTPImageEditDlg dlg(&bitmap, this, nBitsPerPixel);
    return dlg.DoModal() == IDOK;
}

BOOL CButtonAppearanceDlg::CreateImageBitmap(CBitmap& bitmap)
{
    const CSize sizeImage = m_pImages->GetImageSize();
    // 32-bit images need a DIB section, because MakeOpaque writes the alpha values directly into
    // the pixels. The CBitmap owns the handle once it is attached.
    if (m_pImages->GetBitsPerPixel() == 32)
    {
        LPVOID pBits = NULL;
        HBITMAP hbm = CQVTPDrawManager::CreateDib32(sizeImage, &pBits);
        return hbm != NULL && bitmap.Attach(hbm);
    }
    // The window's DC gives a colour bitmap; one compatible with a fresh memory DC would be
    // monochrome.
    CClientDC dcList(&m_wndButtonList);
    return bitmap.CreateCompatibleBitmap(&dcList, sizeImage.cx, sizeImage.cy);
}

// Draws an empty image in the button face colour, lets the user edit it and appends it to the set.
// The set changes at once, not when the dialog is closed with OK.
void CButtonAppearanceDlg::OnNewImage()
{
    if (m_pImages == NULL)
        return;
    CQVTPLocalResource scope;
    try
    {
        const CSize sizeImage = m_pImages->GetImageSize();
        const BOOL b32 = m_pImages->GetBitsPerPixel() == 32;
        CBitmap bitmap;
        if (!CreateImageBitmap(bitmap))
        {
            if (!b32) // the 32-bit path fails silently
                Message(kCantCreateImageId);
            return;
        }
        {
            CDC dcMem;
            dcMem.CreateCompatibleDC(NULL);
            CBitmap* pOld = dcMem.SelectObject(&bitmap);
            dcMem.FillRect(CRect(CPoint(0, 0), sizeImage), &qvtpGlobalData.BrushBtnFace);
            // A bitmap can be selected into only one DC at a time, so it is released here before
            // the editor gets it.
            dcMem.SelectObject(pOld);
        }
        // GDI fills leave the alpha byte at zero, so the new background would otherwise count as
        // fully transparent.
        if (b32)
            MakeOpaque((HBITMAP)bitmap.GetSafeHandle());
        if (!EditImage(bitmap))
            return;
        if (b32)
        {
            // Alpha is restored after the editor has drawn, and then pixels still in the button
            // face colour become transparent. In the other order MakeOpaque would undo the
            // transparency.
            MakeOpaque((HBITMAP)bitmap.GetSafeHandle());
            CQVTPDrawManager::MakeColorTransparent(CRect(CPoint(0, 0), sizeImage), (HBITMAP)bitmap.GetSafeHandle(),
                                                   qvtpGlobalData.ColorBtnFace);
        }
        const int iImage = m_pImages->AppendBitmap((HBITMAP)bitmap.GetSafeHandle());
        if (iImage < 0)
        {
            Message(kCantCreateImageId);
            return;
        }
        // The list buttons were made for the old image count, so they are rebuilt before the new
        // image can be selected. This deletes the previous button objects.
        RebuildImageList();
        m_wndButtonList.SelectImage(iImage);
        m_iSelImage = iImage;
        EnableControls();
    }
    catch (...)
    {
        Message(kInternalErrorId);
    }
}

void CButtonAppearanceDlg::OnEditImage()
{
    if (m_pImages == NULL || m_iSelImage < 0)
        return;
    CQVTPLocalResource scope;
    try
    {
        const CSize sizeImage = m_pImages->GetImageSize();
        const BOOL b32 = m_pImages->GetBitsPerPixel() == 32;
        CBitmap bitmap;
        if (!CreateImageBitmap(bitmap))
            return;
        {
            CDC dcMem;
            dcMem.CreateCompatibleDC(NULL);
            CBitmap* pOld = dcMem.SelectObject(&bitmap);
            dcMem.FillSolidRect(CRect(CPoint(0, 0), sizeImage), kEditBackground);
            // The set's transparent colour is changed only for this drawing and put back
            // afterwards, since the same set is used for other drawing.
            const COLORREF clrOld = m_pImages->SetTransparentColor(kEditBackground);
            CQVTPImagesDrawState ds;
            if (m_pImages->BeginDrawSequence(ds))
            {
                m_pImages->Draw(&dcMem, 0, 0, m_iSelImage);
                m_pImages->EndDrawSequence(ds);
            }
            m_pImages->SetTransparentColor(clrOld);
            dcMem.SelectObject(pOld);
        }
        if (!EditImage(bitmap))
            return;
        if (b32)
        {
            MakeOpaque((HBITMAP)bitmap.GetSafeHandle());
            CQVTPDrawManager::MakeColorTransparent(CRect(CPoint(0, 0), sizeImage), (HBITMAP)bitmap.GetSafeHandle(),
                                                   kEditBackground);
        }
        // The image keeps its index, so the list buttons stay valid and a repaint is enough.
        m_pImages->ReplaceImage(m_iSelImage, (HBITMAP)bitmap.GetSafeHandle());
        m_wndButtonList.Invalidate();
    }
    catch (...)
    {
        Message(kInternalErrorId);
    }
}

void CButtonAppearanceDlg::OnPaintPreview(CDC* pDC)
{
    // The order matters: a user tool draws its own icon, a locked button draws itself, and any
    // other button shows the default image of its command, or nothing if it has none.
    if (m_pUserTool != NULL)
    {
        m_pUserTool->DrawToolIcon(pDC, m_rectDefaultImage);
        return;
    }
    if (m_pButton->IsLocked())
    {
        // The button's flags are switched for this one call so that only the image is drawn, then
        // put back, because this is the live button and not a copy.
        const BOOL bSavedText = m_pButton->m_bText, bSavedImage = m_pButton->m_bImage;
        m_pButton->m_bText = FALSE;
        m_pButton->m_bImage = TRUE;
        m_pButton->DrawButton(pDC, m_rectDefaultImage, NULL, TRUE, FALSE, FALSE, FALSE);
        m_pButton->m_bText = bSavedText;
        m_pButton->m_bImage = bSavedImage;
        return;
    }
    const int iImage = DefaultImage();
    if (iImage < 0)
        return;
    CQVTPToolBarImages& images = CQVTPToolBar::Statics().Images;
    CQVTPImagesDrawState ds;
    if (!images.BeginDrawSequence(ds))
        return;
    const BOOL bGray = CQVTPVisualManager::GetInstance()->IsAutoGrayscaleImages();
    images.Draw(pDC, m_rectDefaultImage.left, m_rectDefaultImage.top, iImage, FALSE, bGray);
    images.EndDrawSequence(ds);
}

void CButtonAppearanceDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    int iImage = m_iSelImage;
    // A user tool has no image index to check, so 0 stands in and passes the test for a missing
    // image below.
    if (!m_bUserButton)
        iImage = m_pUserTool != NULL ? 0 : DefaultImage();

    // Both checks come before the first write to m_pButton, so a refused OK leaves the button as
    // it was. In text-only mode an index of -1 is accepted.
    if (m_bImage && iImage < 0)
    {
        Message(kSelectImageId);
        m_wndButtonList.SetFocus();
        return;
    }
    m_strButtonText.Trim();
    if (m_bText && m_strButtonText.IsEmpty())
    {
        Message(kEnterTextId);
        m_wndButtonText.SetFocus();
        return;
    }

    // With text below the image, the button's own text flag is left alone; the constructor had set
    // m_bText to TRUE for that case.
    if (!m_pButton->m_bTextBelow)
        m_pButton->m_bText = m_bText;
    // In menu mode the image setting goes to the command manager under the command's ID, with -1
    // when no user image is used, and the button's m_bImage stays unchanged.
    if (m_bMenuMode)
        CQVTPCommandManager::GetInstance()->EnableMenuItemImage(m_pButton->m_nID, m_bImage,
                                                                m_bUserButton ? iImage : -1);
    else
        m_pButton->m_bImage = m_bImage;
    m_pButton->m_bUserButton = m_bUserButton;
    m_pButton->SetImage(iImage);
    m_pButton->m_strText = m_strButtonText;
    // Puts the accelerator back: "Open" and "Ctrl+O" become "Open\tCtrl+O" again.
    if (!m_strAccel.IsEmpty())
        m_pButton->m_strText += _T("\t") + m_strAccel;
    CDialog::OnOK();
}

BOOL CButtonAppearanceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IdImageOnly:
            OnImageOnly();
            return TRUE;
        case IdTextOnly:
            OnTextOnly();
            return TRUE;
        case IdImageAndText:
            OnImageAndText();
            return TRUE;
        case IdDefaultImage:
            OnDefaultImage();
            return TRUE;
        case IdUserImage:
            OnUserImage();
            return TRUE;
        case IdImages:
            OnImageListClick();
            return TRUE;
        case IdNew:
            OnNewImage();
            return TRUE;
        case IdEdit:
            OnEditImage();
            return TRUE;
        default:
            break;
        }
    }
    // Everything else, OK and Cancel included, takes the normal route through the base class.
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CButtonAppearanceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        // The CPaintDC must be created even if nothing is drawn: it validates the window, and
        // without that Windows would keep sending WM_PAINT.
        CPaintDC dc(this);
        OnPaintPreview(&dc);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
