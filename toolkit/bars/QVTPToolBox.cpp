/*
 * Draws a page of labelled tools in an icon grid or a list and handles its mouse, touch, tooltip
 * and accessibility input. The page owns heap-allocated button objects. RepositionTools gives each
 * button its client rectangle, or an empty one when its row is scrolled out, and painting, hit
 * testing and tooltips all work from those rectangles. A click goes from WindowProc through
 * OnClickTool, which checks the tool and then tells whichever toolbox hosts the page. Two scroll
 * positions exist, a row number and a pixel offset, and a positive pixel offset wins. Once its
 * window is created, the page deletes itself when that window is destroyed.
 */
#include "QVTPToolBox.h"

#include "QVTPCaptionButton.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CQVTPToolBoxButton, CObject)
IMPLEMENT_DYNCREATE(CQVTPToolBoxPage, CQVTPControlBar)

namespace
{
// Total padding per icon cell in both directions, so a 32-pixel image gets a 44-pixel cell with 6
// pixels on each side.
const int kCellPadding = 12;
const int kListRowPadding = 4;
const int kTopGap = 4;
// Must be at least kTopGap: rows start that far down, and RepositionTools hides a row whose bottom
// passes the client area. With 8 against 4, the last row of a page of the required height ends 4
// pixels above the edge.
const int kBottomGap = 8;

// The caller owns the returned string and frees it with SysFreeString, as the accessibility
// getters expect.
BSTR MakeBstr(const CString& str)
{
    return ::SysAllocString(static_cast<LPCWSTR>(str));
}
} // namespace

// ---- one tool ----

void CQVTPToolBoxButton::Draw(CDC* pDC)
{
    // An empty rectangle is how RepositionTools marks a tool that is scrolled out of view, so such
    // a tool draws nothing.
    if (pDC == NULL || m_pPage == NULL || m_rect.IsRectEmpty())
        return;
    CRect rect = m_rect;
    rect.DeflateRect(1, 1);
    // The checked fill comes first because the frame, image and label are drawn over it.
    if (m_bIsChecked)
    {
        pDC->FillSolidRect(rect, qvtpGlobalData.ColorHilite);
        pDC->SetTextColor(qvtpGlobalData.ColorTextHilite);
    }
    if (m_bIsHighlighted || m_bIsChecked)
        pDC->Draw3dRect(rect, qvtpGlobalData.ColorBtnDkShadow, qvtpGlobalData.ColorBtnDkShadow);

    CQVTPToolBarImages& images = m_pPage->GetImages();
    const CSize sizeImage = m_pPage->GetImageSize();
    const BOOL bIconMode = m_pPage->GetMode() == CQVTPToolBoxPage::ToolBoxPageMode_Images;
    // A tool may have an index without an image, for example when there are more labels than
    // images in the strip. It then shows just its frame and label.
    if (m_iImageIndex >= 0 && m_iImageIndex < images.GetCount())
    {
        const int x = bIconMode ? rect.left + (rect.Width() - sizeImage.cx) / 2 : rect.left + 2;
        const int y = rect.top + (rect.Height() - sizeImage.cy) / 2;
        images.Draw(pDC, x, y, m_iImageIndex);
    }
    if (!bIconMode)
    {
        CRect rectText = rect;
        // The image starts 2 pixels in, so 6 leaves a gap of 4: with a 16-pixel image the text
        // begins 22 pixels from the left edge.
        rectText.left += sizeImage.cx + 6;
        CString strLabel = m_strLabel;
        pDC->DrawText(strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // Puts back the colour DoPaint set for the whole pass; otherwise the tools drawn after a
    // checked one would get the highlight text colour.
    if (m_bIsChecked)
        pDC->SetTextColor(qvtpGlobalData.ColorWindowText);
}

// ---- the page ----

CQVTPToolBoxPage::CQVTPToolBoxPage() : m_sizeImage(0, 0)
{
}

// The array holds plain pointers, so the buttons are deleted one by one before it is emptied.
CQVTPToolBoxPage::~CQVTPToolBoxPage()
{
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        delete m_arButtons[i];
    m_arButtons.RemoveAll();
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
}

// Makes the window and, if that fails, returns FALSE with the object still belonging to the
// caller. No images or tools exist yet; InitPage or SetImages and AddButton supply them.
BOOL CQVTPToolBoxPage::Create(LPCTSTR lpszCaption, CWnd* pParent, const RECT& rect, UINT nID, ToolBoxPageMode mode)
{
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    // Set before the window exists, because messages sent during creation can already run the
    // layout, which depends on the mode.
    m_nMode = mode;
    if (!CQVTPControlBar::CreateEx(0, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, pParent, nID, 0))
        return FALSE;
    if (lpszCaption != NULL)
        SetWindowText(lpszCaption);
    return TRUE;
}

// Replaces the image strip with a bitmap of images side by side, each nImageWidth wide and as tall
// as the bitmap. The old strip is dropped before the input is checked, so a failed call leaves the
// page without its former images. The caller keeps ownership of hBitmap.
BOOL CQVTPToolBoxPage::SetImages(HBITMAP hBitmap, int nImageWidth, COLORREF clrTransparent)
{
    m_Images.ResetStrip();
    BITMAP bmp = {};
    if (hBitmap == NULL || nImageWidth <= 0 || ::GetObject(hBitmap, sizeof(bmp), &bmp) == 0)
        return FALSE;
    m_sizeImage = CSize(nImageWidth, bmp.bmHeight);
    m_Images.SetImageSize(m_sizeImage);
    m_Images.SetTransparentColor(clrTransparent);
    if (m_Images.AppendBitmap(hBitmap) < 0)
        return FALSE;
    // Cell and row sizes derive from the image size, so the tools must be placed again.
    AdjustLayout();
    return TRUE;
}

// Fills a new page from a bitmap resource and a list of labels. Pure magenta marks the transparent
// pixels.
BOOL CQVTPToolBoxPage::InitPage(UINT uiBmpResID, int nImageWidth, const CStringList& lstLabels)
{
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiBmpResID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hBitmap == NULL)
        return FALSE;
    const BOOL bLoaded = SetImages(hBitmap, nImageWidth, RGB(255, 0, 255));
    ::DeleteObject(hBitmap);
    if (!bLoaded)
        return FALSE;
    // Remembered after a successful load so that WM_SYSCOLORCHANGE can load the same bitmap again;
    // while it is 0, that message leaves the images alone.
    m_uiBmpResID = uiBmpResID;
    int i = 0;
    // Labels and images pair up by position: the first label gets image 0, the second image 1, and
    // so on.
    for (POSITION pos = lstLabels.GetHeadPosition(); pos != NULL; ++i)
        AddButton(lstLabels.GetNext(pos), i);
    return TRUE;
}

// Appends a tool and returns its zero-based index. The page owns the new button until its
// destructor runs. A NULL label becomes an empty one.
int CQVTPToolBoxPage::AddButton(LPCTSTR lpszLabel, int iImageIndex)
{
    CQVTPToolBoxButton* pButton = new CQVTPToolBoxButton;
    pButton->m_strLabel = lpszLabel != NULL ? lpszLabel : _T("");
    pButton->m_iImageIndex = iImageIndex;
    pButton->m_pPage = this;
    const int nIndex = static_cast<int>(m_arButtons.Add(pButton));
    // Tool IDs are the index plus one, so the first tool has ID 1. The tooltip control knows the
    // tool by this ID, and OnNeedToolText looks it up again.
    pButton->m_nID = nIndex + 1;
    // The empty rectangle is a placeholder that the layout below fills in. Without a tooltip
    // control nothing is lost, since MakeTooltip registers the existing tools when it creates one.
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), static_cast<UINT_PTR>(pButton->m_nID));
    AdjustLayout();
    return nIndex;
}

// Clamps at the top but not at the bottom; CQVTPToolBox::OnScroll checks GetRowsBelow before it
// moves down.
void CQVTPToolBoxPage::SetScrollRow(int nRow)
{
    m_nVertScrollOffset = std::max(0, nRow);
    RepositionTools();
}

// RepositionTools and OnGesturePan both use this height, so one pan step equals one row. In list
// mode the taller of image and text decides: a 16-pixel image with 14-pixel text gives 16 + 4 =
// 20.
int CQVTPToolBoxPage::GetRowHeight() const
{
    if (m_nMode == ToolBoxPageMode_Images)
        return m_sizeImage.cy + kCellPadding;
    return std::max<int>(m_sizeImage.cy, qvtpGlobalData.TextHeight) + kListRowPadding;
}

// Returns the index of the tool at a client point, or -1.
int CQVTPToolBoxPage::HitTest(CPoint point)
{
    if (m_hWnd == NULL)
        return -1;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // While the page holds the capture it also gets mouse moves that happen over other windows. A
    // point covered by another window must count as a miss, or the highlight would stay on.
    if (::WindowFromPoint(ptScreen) != m_hWnd)
        return -1;
    for (int i = 0; i < GetToolCount(); ++i)
        if (GetTool(i)->m_rect.PtInRect(point))
            return i;
    return -1;
}

void CQVTPToolBoxPage::InvalidateTool(int nIndex)
{
    CQVTPToolBoxButton* pTool = GetTool(nIndex);
    if (pTool != NULL && m_hWnd != NULL)
        InvalidateRect(pTool->m_rect);
}

// Moves the check mark without telling the host. A negative index clears the selection, an index
// past the end fails, and choosing the checked tool again succeeds without a repaint.
BOOL CQVTPToolBoxPage::SelectTool(int nIndex)
{
    if (nIndex >= GetToolCount())
        return FALSE;
    if (nIndex == m_nCheckedButton)
        return TRUE;
    if (CQVTPToolBoxButton* pOld = GetTool(m_nCheckedButton))
    {
        pOld->m_bIsChecked = FALSE;
        InvalidateTool(m_nCheckedButton);
    }
    // All negative values are stored as -1, the one value that means no checked tool.
    m_nCheckedButton = nIndex < 0 ? -1 : nIndex;
    if (CQVTPToolBoxButton* pNew = GetTool(m_nCheckedButton))
    {
        pNew->m_bIsChecked = TRUE;
        InvalidateTool(m_nCheckedButton);
    }
    // Paints the old and the new tool at once instead of waiting for the next paint message.
    if (m_hWnd != NULL)
        UpdateWindow();
    return TRUE;
}

// The shared path for mouse clicks and the accessibility default action. The tool is checked
// before the host is told, and the host hears of it even if the tool was checked already.
// Out-of-range indexes, such as -1 from a click on empty space, leave the selection as it is.
BOOL CQVTPToolBoxPage::OnClickTool(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetToolCount())
        return FALSE;
    SelectTool(nIndex);
    if (m_pToolBoxEx != NULL)
        m_pToolBoxEx->OnClickTool(m_pToolBoxEx->FindPage(this), nIndex);
    else if (m_pToolBox != NULL)
        m_pToolBox->OnClickTool(m_pToolBox->FindPage(this), nIndex);
    return TRUE;
}

// Used by the tasks-pane host, which scrolls by pixels. While the offset is positive, the row
// offset is ignored.
void CQVTPToolBoxPage::SetPixelOffset(int nOffset)
{
    m_nVertPixelOffset = nOffset;
    RepositionTools();
}

// Computes the height that shows every tool without scrolling; the tasks-pane host sizes its
// groups by it. In images mode the result depends on the current client width, so it must be asked
// for again after a resize.
int CQVTPToolBoxPage::GetRequiredHeight()
{
    const int nTools = GetToolCount();
    if (m_nMode == ToolBoxPageMode_Images)
    {
        CRect rectClient(0, 0, 0, 0);
        if (m_hWnd != NULL)
            GetClientRect(rectClient);
        // The padding keeps the divisor above zero even before images are set. With 32-pixel
        // images and a width of 200 this gives 200 / 44 = 4 columns; ten tools then need (10 + 3)
        // / 4 = 3 rows and 3 * 44 + 8 = 140 pixels.
        const int nColumns = rectClient.Width() / (m_sizeImage.cx + kCellPadding);
        int nRows = nColumns > 0 ? (nTools + nColumns - 1) / nColumns : 0;
        if (nColumns == 0 && nTools > 0)
            nRows = 1;
        return nRows * (m_sizeImage.cy + kCellPadding) + kBottomGap;
    }
    // Five tools with rows of 20 pixels need 5 * 20 + 8 = 108.
    return nTools * (std::max<int>(m_sizeImage.cy, qvtpGlobalData.TextHeight) + kListRowPadding) + kBottomGap;
}

// Lays the tools out from left to right and top to bottom, gives each its rectangle or an empty
// one, keeps the tooltip rectangles in step, and counts the rows that run past the bottom. It must
// run after any change of size, mode, images, tools or offset, because drawing and hit testing
// trust the stored rectangles.
void CQVTPToolBoxPage::RepositionTools()
{
    m_nVertScrollSize = 0;
    if (m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bIconMode = m_nMode == ToolBoxPageMode_Images;
    // A list cell is as wide as the client area, so the wrap test below starts a new row after
    // each tool.
    const int nCellWidth = bIconMode ? m_sizeImage.cx + kCellPadding : rectClient.Width();
    const int nRowHeight = GetRowHeight();
    const int nOffset = m_nVertPixelOffset > 0 ? m_nVertPixelOffset : m_nVertScrollOffset * nRowHeight;
    int y = rectClient.top - nOffset + kTopGap;
    int x = rectClient.left;
    for (int i = 0; i < GetToolCount(); ++i)
    {
        CQVTPToolBoxButton* pTool = GetTool(i);
        const CRect rectCell(x, y, x + nCellWidth, y + nRowHeight);
        // With pixel scrolling, a row cut by the top edge stays visible until its bottom has left
        // the client area. With row scrolling, a row that starts above the top is hidden whole.
        const int nTopEdge = m_nVertPixelOffset > 0 ? rectCell.bottom : rectCell.top;
        const BOOL bHidden = nTopEdge < rectClient.top || rectCell.bottom > rectClient.bottom;
        pTool->m_rect = bHidden ? CRect(0, 0, 0, 0) : rectCell;
        // A hidden tool gets an empty rectangle here too, so no tip appears for it.
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->SetToolRect(this, static_cast<UINT_PTR>(pTool->m_nID), pTool->m_rect);
        x += nCellWidth;
        if (x + nCellWidth > rectClient.right)
        {
            x = rectClient.left;
            y += nRowHeight;
            // Counts as each row ends. In a list 100 pixels high with six 20-pixel rows and no
            // offset, y after the rows is 24, 44, 64, 84, 104 and 124. The last two are past the
            // bottom, which gives 2 for the two hidden rows.
            if (y >= rectClient.bottom)
                ++m_nVertScrollSize;
        }
    }
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Lays the page out afresh after its size, images or tools change. Unless a pixel offset is in
// force, this also scrolls the page back to the first row.
void CQVTPToolBoxPage::AdjustLayout()
{
    if (m_nVertPixelOffset <= 0)
        m_nVertScrollOffset = 0;
    m_nVertScrollSize = 0;
    // Must come before the host is told, since the state of the scroll buttons depends on the row
    // count worked out here.
    RepositionTools();
    // The shown page of a docking toolbox sets its scroll buttons.
    if (m_pToolBox != NULL && m_hWnd != NULL && (GetStyle() & WS_VISIBLE) != 0)
        m_pToolBox->OnActivatePage(m_pToolBox->FindPage(this));
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Paints into a memory DC, so background and tools reach the screen together.
void CQVTPToolBoxPage::DoPaint(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CQVTPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    pTheme->OnFillBarBackground(pDC, this, rectClient, rectClient, FALSE);

    CSize sizeDraw = m_Images.GetImageSize();
    const double dblScale = qvtpGlobalData.GetImageScaleFactor();
    // Adding 0.5 before the cast rounds to the nearest pixel: 15 at a scale of 1.25 is 18.75 and
    // becomes 19.
    if (dblScale != 1.0)
        sizeDraw = CSize(static_cast<int>(sizeDraw.cx * dblScale + 0.5), static_cast<int>(sizeDraw.cy * dblScale + 0.5));
    CQVTPImagesDrawState ds;
    // One drawing sequence covers all the tools. EndDrawSequence may run only if it was begun,
    // which bSequence records.
    const BOOL bSequence = m_Images.GetCount() > 0 && m_Images.BeginDrawSequence(ds, sizeDraw.cx, sizeDraw.cy);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(qvtpGlobalData.ColorWindowText);
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontRegular);
    for (int i = 0; i < GetToolCount(); ++i)
        GetTool(i)->Draw(pDC);
    if (bSequence)
        m_Images.EndDrawSequence(ds);
    // The old font goes back before memDC leaves scope, so the shared font is not left selected in
    // a DC that is going away.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// ---- mouse ----

void CQVTPToolBoxPage::OnPageMouseMove(CPoint point)
{
    // Moves within the same tool end here, which avoids a repaint for each mouse message.
    const int nHot = HitTest(point);
    if (nHot == m_nHighlightedButton)
        return;
    const int nOld = m_nHighlightedButton;
    if (CQVTPToolBoxButton* pOld = GetTool(nOld))
    {
        pOld->m_bIsHighlighted = FALSE;
        InvalidateTool(nOld);
    }
    if (CQVTPToolBoxButton* pNew = GetTool(nHot))
    {
        pNew->m_bIsHighlighted = TRUE;
        InvalidateTool(nHot);
    }
    m_nHighlightedButton = nHot;
    UpdateWindow();
    // The capture tells when the mouse leaves the hot tool's page.
    if (nOld == -1 && nHot != -1)
        SetCapture();
    else if (nHot == -1 && GetCapture() == this)
        ReleaseCapture();
}

// Drops the highlight and the capture before the click is handled, so the host is not called while
// the page holds the mouse. The next mouse move finds the hot tool and takes the capture again.
void CQVTPToolBoxPage::OnPageLButtonDown(CPoint point)
{
    SetFocus();
    if (GetCapture() == this)
        ReleaseCapture();
    if (CQVTPToolBoxButton* pHot = GetTool(m_nHighlightedButton))
    {
        pHot->m_bIsHighlighted = FALSE;
        InvalidateTool(m_nHighlightedButton);
    }
    m_nHighlightedButton = -1;
    OnClickTool(HitTest(point));
}

void CQVTPToolBoxPage::OnPageContextMenu(CPoint ptScreen)
{
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    // The context menu checks the tool under the pointer but, unlike a click, sends the host no
    // command. A point on empty space clears the selection.
    SelectTool(HitTest(pt));
    if (GetCapture() == this)
        ReleaseCapture();
    m_nHighlightedButton = -1;
    // No host menu: the bar's own context handling.
    CWnd* pTarget = GetOwner();
    if (pTarget == NULL || pTarget->GetSafeHwnd() == NULL)
        pTarget = GetParent();
    OnShowContextMenu(pTarget, ptScreen);
}

// ---- tooltips ----

void CQVTPToolBoxPage::MakeTooltip()
{
    if (!CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_TOOLBOX))
        return;
    for (int i = 0; i < GetToolCount(); ++i)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), static_cast<UINT_PTR>(GetTool(i)->m_nID));
    // The tools were registered with empty rectangles; the layout supplies the real ones.
    RepositionTools();
}

// Answers the tooltip control's request for text, which LPSTR_TEXTCALLBACK causes. It does so only
// in images mode, as a list already shows its labels, and not while a popup menu is open.
BOOL CQVTPToolBoxPage::OnNeedToolText(NMHDR* pHdr)
{
    if (pHdr == NULL || pHdr->code != TTN_NEEDTEXTW || m_nMode != ToolBoxPageMode_Images || m_pToolTip == NULL ||
        pHdr->hwndFrom != m_pToolTip->GetSafeHwnd() || CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    // Static because the control reads the text through the pointer after this function returns; a
    // local string would be gone by then. Each request overwrites the text of the last one.
    static CString strTip;
    strTip.Empty();
    for (int i = 0; i < GetToolCount(); ++i)
        if (static_cast<UINT_PTR>(GetTool(i)->m_nID) == pHdr->idFrom)
            strTip = GetTool(i)->m_strLabel;
    if (strTip.IsEmpty())
        return FALSE;
    reinterpret_cast<NMTTDISPINFOW*>(pHdr)->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(strTip));
    return TRUE;
}

BOOL CQVTPToolBoxPage::PreTranslateMessage(MSG* pMsg)
{
    QVTPRelayTooltipEvent(m_pToolTip, pMsg);
    return CQVTPControlBar::PreTranslateMessage(pMsg);
}

// ---- window messages ----

void CQVTPToolBoxPage::PostNcDestroy()
{
    CQVTPControlBar::PostNcDestroy();
    // Nothing may touch the object after this line. The flag is set only once WM_CREATE succeeded,
    // so a page whose creation failed there still belongs to its creator.
    if (m_bAutoDelete)
        delete this;
}

LRESULT CQVTPToolBoxPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message number is known only at run time, so it cannot be a case label. The
    // test for 0 keeps an unregistered message from matching WM_NULL.
    if (QVTM_UPDATETOOLTIPS != 0 && message == QVTM_UPDATETOOLTIPS)
    {
        if ((wParam & QVTP_TOOLTIP_TYPE_TOOLBOX) != 0)
            MakeTooltip();
        return 0;
    }
    switch (message)
    {
    case WM_CREATE:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        // A page with a window frees itself with it.
        m_bAutoDelete = TRUE;
        MakeTooltip();
        return lResult;
    }
    // The tooltip control goes while the page window still exists; the base class then handles the
    // message as usual.
    case WM_DESTROY:
        CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
        break;
    case WM_SIZE:
    {
        // The base class handles the new size first, then the tools are placed within it.
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        AdjustLayout();
        return lResult;
    }
    case WM_MOUSEMOVE:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        OnPageMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return lResult;
    }
    case WM_LBUTTONDOWN:
        DefWindowProc(message, wParam, lParam);
        OnPageLButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    // Swallows the second press of a double click, so a quick double click triggers the tool once.
    case WM_LBUTTONDBLCLK:
        return 0;
    // DoPaint fills the whole background, so erasing here would only cause flicker.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_CONTEXTMENU:
        OnPageContextMenu(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_SYSCOLORCHANGE:
        if (m_uiBmpResID != 0)
        {
            HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(m_uiBmpResID),
                                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            if (hBitmap != NULL)
            {
                // Reuses the width of the current images, as the resource itself does not tell how
                // wide one image is.
                SetImages(hBitmap, m_sizeImage.cx, RGB(255, 0, 255));
                ::DeleteObject(hBitmap);
            }
        }
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
        return 0;
    case WM_NOTIFY:
        if (OnNeedToolText(reinterpret_cast<NMHDR*>(lParam)))
            return TRUE;
        break;
    default:
        break;
    }
    return CQVTPControlBar::WindowProc(message, wParam, lParam);
}

// ---- touch ----

BOOL CQVTPToolBoxPage::OnGesturePan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    // Row panning applies to the docking toolbox alone; a page in a tasks pane, or without a host,
    // leaves the gesture to the base class.
    if (m_pToolBox == NULL || m_pToolBoxEx != NULL)
        return CQVTPControlBar::OnGesturePan(ptFrom, ptTo, sizeOverPan);
    const int H = GetRowHeight();
    const int d = ptTo.y - ptFrom.y;
    // A movement shorter than one row is taken as handled but scrolls nothing.
    if (H <= 0 || std::abs(d) < H)
        return TRUE;
    // The content follows the finger: an upward drag has a negative d and brings up the rows
    // below.
    const BOOL bDown = d < 0;
    const int nSteps = std::abs(d) / H;
    for (int i = 0; i < nSteps; i++)
    {
        const BOOL bCanScroll = bDown ? GetRowsBelow() > 0 : GetScrollRow() > 0;
        if (!bCanScroll)
        {
            // Reports the distance left over when the rows run out. With H = 20 and d = -50 there
            // are two steps; if only the first can scroll, i is 1 and the rest is -50 + 20 = -30.
            sizeOverPan.cy = d + (bDown ? i * H : -i * H);
            break;
        }
        m_pToolBox->OnScroll(bDown);
    }
    return TRUE;
}

// ---- accessibility: a list of tools ----

CQVTPToolBoxButton* CQVTPToolBoxPage::ToolOfChild(const VARIANT& varChild) const
{
    if (varChild.vt != VT_I4 || varChild.lVal == CHILDID_SELF)
        return NULL;
    // Accessibility child IDs start at 1 because 0 is CHILDID_SELF, so child 1 is tool 0.
    return GetTool(static_cast<int>(varChild.lVal) - 1);
}

// Gets the accessible object of any window's client area. On success the caller owns one
// reference; otherwise the result is S_FALSE with a NULL pointer.
HRESULT CQVTPToolBoxPage::AccessibleOfWindow(HWND hWnd, IDispatch** ppdisp)
{
    if (ppdisp == NULL)
        return E_INVALIDARG;
    *ppdisp = NULL;
    IAccessible* pAcc = NULL;
    if (hWnd == NULL || FAILED(::AccessibleObjectFromWindow(hWnd, (DWORD)OBJID_CLIENT, __uuidof(IAccessible),
                                                            reinterpret_cast<void**>(&pAcc))) ||
        pAcc == NULL)
        return S_FALSE;
    *ppdisp = pAcc;
    return S_OK;
}

// A missing page is an invalid argument, whereas a page without a window gives S_FALSE.
HRESULT CQVTPToolBoxPage::AccessibleOfPage(CQVTPToolBoxPage* pPage, IDispatch** ppdisp)
{
    if (ppdisp == NULL)
        return E_INVALIDARG;
    *ppdisp = NULL;
    if (pPage == NULL)
        return E_INVALIDARG;
    return AccessibleOfWindow(pPage->GetSafeHwnd(), ppdisp);
}

HRESULT CQVTPToolBoxPage::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    // Same order as in OnClickTool: the tasks-pane host is preferred, then the docking toolbox.
    CWnd* pHost = m_pToolBoxEx != NULL ? static_cast<CWnd*>(m_pToolBoxEx) : static_cast<CWnd*>(m_pToolBox);
    if (pHost == NULL)
        return CQVTPControlBar::get_accParent(ppdispParent);
    return AccessibleOfWindow(pHost->GetSafeHwnd(), ppdispParent);
}

HRESULT CQVTPToolBoxPage::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = GetToolCount();
    return S_OK;
}

HRESULT CQVTPToolBoxPage::get_accChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL)
        return E_INVALIDARG;
    // The tools are simple elements without objects of their own.
    *ppdispChild = NULL;
    return S_FALSE;
}

HRESULT CQVTPToolBoxPage::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        // This default is used only while the page has no window; otherwise the window text, which
        // the hosts set to the page title, is the name.
        CString strName = _T("Toolbox Page");
        if (m_hWnd != NULL)
            GetWindowText(strName);
        *pszName = MakeBstr(strName);
        return S_OK;
    }
    CQVTPToolBoxButton* pTool = ToolOfChild(varChild);
    if (pTool == NULL)
        return E_INVALIDARG;
    *pszName = MakeBstr(pTool->m_strLabel);
    return S_OK;
}

HRESULT CQVTPToolBoxPage::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == NULL)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        *pszDescription = MakeBstr(_T("Toolbox Page"));
        return S_OK;
    }
    if (ToolOfChild(varChild) == NULL)
        return E_INVALIDARG;
    *pszDescription = MakeBstr(_T("Toolbox Item"));
    return S_OK;
}

HRESULT CQVTPToolBoxPage::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        pvarRole->lVal = ROLE_SYSTEM_LIST;
        return S_OK;
    }
    if (ToolOfChild(varChild) == NULL)
        return E_INVALIDARG;
    pvarRole->lVal = ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CQVTPToolBoxPage::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarState);
    pvarState->vt = VT_I4;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        pvarState->lVal = 0;
        return S_OK;
    }
    CQVTPToolBoxButton* pTool = ToolOfChild(varChild);
    if (pTool == NULL)
        return E_INVALIDARG;
    pvarState->lVal = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // The checked tool is reported as both selected and focused, since the page keeps no separate
    // focus per tool.
    if (varChild.lVal - 1 == m_nCheckedButton)
        pvarState->lVal |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    return S_OK;
}

HRESULT CQVTPToolBoxPage::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    if (ToolOfChild(varChild) == NULL)
        return S_FALSE;
    *pszDefaultAction = MakeBstr(_T("Double-click"));
    return S_OK;
}

HRESULT CQVTPToolBoxPage::accDoDefaultAction(VARIANT varChild)
{
    if (ToolOfChild(varChild) == NULL)
        return E_INVALIDARG;
    // Takes the same path as a mouse click, so the host gets its command as well.
    OnClickTool(static_cast<int>(varChild.lVal) - 1);
    return S_OK;
}

HRESULT CQVTPToolBoxPage::accSelect(long flagsSelect, VARIANT varChild)
{
    if (ToolOfChild(varChild) == NULL)
        return E_INVALIDARG;
    // Only marks the tool and sends no command, unlike the default action. Other selection flags
    // succeed without any effect.
    if ((flagsSelect & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) != 0)
        SelectTool(static_cast<int>(varChild.lVal) - 1);
    return S_OK;
}

HRESULT CQVTPToolBoxPage::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL || m_hWnd == NULL)
        return E_INVALIDARG;
    CRect rect;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
        GetWindowRect(rect);
    else
    {
        CQVTPToolBoxButton* pTool = ToolOfChild(varChild);
        if (pTool == NULL)
            return E_INVALIDARG;
        // A tool scrolled out of view has an empty rectangle and is therefore reported with zero
        // width and height.
        rect = pTool->m_rect;
        ClientToScreen(rect);
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CQVTPToolBoxPage::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL || m_hWnd == NULL)
        return E_INVALIDARG;
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    ::VariantInit(pvarChild);
    pvarChild->vt = VT_I4;
    // The page itself is the answer unless a tool contains the point. Unlike HitTest, this does
    // not ask which window lies on top.
    pvarChild->lVal = CHILDID_SELF;
    for (int i = 0; i < GetToolCount(); ++i)
        if (GetTool(i)->m_rect.PtInRect(pt))
            pvarChild->lVal = i + 1;
    return S_OK;
}
