// The ribbon edit element: sizes, the child windows' layout, painting, the text kept equal in
// every edit of the command, focus and key tips.
#include "QVTPRibbonEditCtrl.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Runs a text box inside a ribbon: an element without a window measures and paints itself and owns
// up to three child windows, the edit box, spin buttons and a clear button. Layout creates these
// windows lazily, once the element has a rectangle and a host window, and later only moves and
// shows them. The element's m_strEdit mirrors the box's text: typing updates this one element,
// while Enter, leaving the box and spinning go through SetEditText, which also writes the other
// edits with the same command ID, and then notify the command. Focus and key handling in the box
// and the painting in both classes share the element's flags, so the order in which these are set
// matters.
IMPLEMENT_DYNAMIC(CQVTPRibbonEditCtrl, CRichEditCtrl)
IMPLEMENT_DYNAMIC(CQVTPRibbonSpinButtonCtrl, CQVTPSpinButtonCtrl)
IMPLEMENT_DYNAMIC(CQVTPClearButton, CQVTPButton)

namespace
{
// Takes the pointer by reference and nulls it after the delete, so a second call on the same
// variable does nothing. The window is destroyed before its object is deleted, while the C++
// object can still receive the closing messages.
void DestroyOwned(CWnd*& pWnd)
{
    if (pWnd == NULL)
        return;
    if (pWnd->GetSafeHwnd() != NULL)
        pWnd->DestroyWindow();
    delete pWnd;
    pWnd = NULL;
}

// Tests the window's own WS_VISIBLE bit, not that of its parents, so a box in a hidden host still
// counts as shown. A null pointer or an object without a window counts as hidden.
BOOL IsShown(CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}
} // namespace

CQVTPRibbonEdit::CQVTPRibbonEdit()
{
    CommonEditInit();
}

CQVTPRibbonEdit::CQVTPRibbonEdit(UINT nID, int nWidth, LPCTSTR lpszLabel, int nSmallImageIndex)
    : CQVTPRibbonButton(nID, lpszLabel, nSmallImageIndex)
{
    // Both layouts start with the same width; SetWidth can part them later.
    m_nWidth = m_nWidthCompact = nWidth;
    CommonEditInit();
}

void CQVTPRibbonEdit::CommonEditInit()
{
    m_szMargin = CSize(2, 3);
    m_nMenuAlignment = 1;
}

// The child windows hold a reference or pointer to this element, so they have to go before it
// does.
CQVTPRibbonEdit::~CQVTPRibbonEdit()
{
    DestroyInnerWindows();
}

// ---- the edit's interface -------------------------------------------------------------------

void CQVTPRibbonEdit::SetWidth(int nWidth, BOOL bIsCompact)
{
    // Only stores the number. GetBoxWidth picks one of the two widths at the next measuring or
    // layout.
    if (bIsCompact)
        m_nWidthCompact = nWidth;
    else
        m_nWidth = nWidth;
}

// Sets the text here and in the other edits with the same ID on the bar. The text goes to
// m_strEdit first and then to the window if there is one; without a window it waits in m_strEdit
// until RepositionControls creates the box.
void CQVTPRibbonEdit::SetEditText(CString strText)
{
    // Equal text skips only the local window and repaint; the loop below still runs, because
    // another edit of the command may hold something different. The comparison is case-sensitive.
    if (m_strEdit.Compare(strText) != 0)
    {
        m_strEdit = strText;
        if (m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->SetWindowText(m_strEdit);
        Redraw();
    }
    // Set by the edit that started the change. Without this stop, each edit written to would write
    // back to the others and the calls would never end.
    if (m_bIsUpdating)
        return;
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL)
        return;
    CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> arElements;
    pBar->GetElementsByID(m_nID, arElements);
    for (int i = 0; i < arElements.GetSize(); i++)
    {
        CQVTPRibbonEdit* pOther = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, arElements[i]);
        if (pOther == NULL || pOther == this)
            continue;
        // Raised around this one call only, so the other edit takes the text without passing it
        // on, yet can spread its own changes afterwards.
        pOther->m_bIsUpdating = TRUE;
        pOther->SetEditText(strText);
        pOther->m_bIsUpdating = FALSE;
        pOther->m_nLastReason = m_nLastReason;
    }
}

// Call this before the first layout: the spin window is created only together with the edit box.
// Later calls change the range of an existing spin window but do not create one.
void CQVTPRibbonEdit::EnableSpinButtons(int nMin, int nMax)
{
    m_bHasSpinButtons = TRUE;
    m_nMin = nMin;
    m_nMax = nMax;
    if (m_pWndSpin->GetSafeHwnd() != NULL)
        m_pWndSpin->SendMessage(UDM_SETRANGE32, (WPARAM)nMin, (LPARAM)nMax);
}

// The clear button is likewise created together with the edit box, so the mode has to be on before
// the first layout for the button to exist. A null prompt is stored as empty text.
void CQVTPRibbonEdit::EnableSearchMode(BOOL bEnable, LPCTSTR lpszPrompt, HBITMAP hSearchImage)
{
    m_bSearchMode = bEnable;
    m_strSearchPrompt = lpszPrompt != NULL ? lpszPrompt : _T("");
    m_SearchImage.ResetStrip();
    if (bEnable && hSearchImage != NULL)
    {
        BITMAP bmp = {};
        ::GetObject(hSearchImage, sizeof(bmp), &bmp);
        // The cells are square, with the bitmap's height as their side: a bitmap 16 pixels high
        // gives cells of 16 x 16.
        m_SearchImage.SetImageSize(CSize(bmp.bmHeight, bmp.bmHeight));
        m_SearchImage.AppendBitmap(hSearchImage, TRUE);
    }
}

void CQVTPRibbonEdit::SetTextAlign(int nAlign)
{
    // ES_LEFT is zero, so only the centre and right bits can survive the mask, and 0 stands for
    // left. Other style bits passed in are dropped.
    m_nAlign = nAlign & (ES_LEFT | ES_CENTER | ES_RIGHT);
    if (m_pWndEdit->GetSafeHwnd() != NULL)
    {
        m_pWndEdit->ModifyStyle(ES_LEFT | ES_CENTER | ES_RIGHT, m_nAlign);
        // The rich edit reads its alignment from the paragraph, not the style.
        PARAFORMAT pf = {};
        pf.cbSize = sizeof(pf);
        pf.dwMask = PFM_ALIGNMENT;
        pf.wAlignment = m_nAlign == ES_CENTER ? PFA_CENTER : (m_nAlign == ES_RIGHT ? PFA_RIGHT : PFA_LEFT);
        // EM_SETPARAFORMAT works on the selected paragraphs, hence all the text is selected first.
        // The caret then returns to the start, so the user's selection is lost by this call.
        m_pWndEdit->SendMessage(EM_SETSEL, 0, -1);
        m_pWndEdit->SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&pf);
        m_pWndEdit->SendMessage(EM_SETSEL, 0, 0);
        m_pWndEdit->RedrawWindow();
    }
}

// ---- sizes ----------------------------------------------------------------------------------

int CQVTPRibbonEdit::GetBoxWidth() const
{
    int w = m_bIsRowLayout ? m_nWidthCompact : m_nWidth;
    const double dScale = qvtpGlobalData.ImageScale;
    // Scales only upwards, and not for a fixed width or plain text. The half rounds to the nearest
    // pixel: 75 at a scale of 1.25 is 93.75 and gives 94.
    if (qvtpGlobalData.IsImageScalingOn && dScale > 1.0 && !m_bIsFixedWidth && !m_bPlainText)
        w = (int)(w * dScale + 0.5);
    return w;
}

// Besides returning the size, this sets m_szMargin.cy, which the layout and painting use
// afterwards, so measuring comes before both. The width is the box plus image and label: box 100,
// image 16 and label 40 with a side margin of 2 give 100 + 20 + 44 = 164.
CSize CQVTPRibbonEdit::GetIntermediateSize(CDC* pDC)
{
    const int w = GetBoxWidth();
    TEXTMETRIC tm = {};
    if (pDC != NULL)
        pDC->GetTextMetrics(&tm);
    const int t = tm.tmHeight + (tm.tmHeight & 1); // rounded up to even
    // Fits the box height to the category's images, but keeps at least 2 pixels above and below
    // the text. Text 16 and image 16 give (16 - 16 + 6) / 2 = 3 and a height of 22; text 24 gives
    // -1, raised to 2, and a height of 28.
    if (m_pParentCategory != NULL)
        m_szMargin.cy = std::max(2, ((int)m_pParentCategory->GetImageSize(FALSE).cy - t + 6) / 2);
    int h = t + 2 * m_szMargin.cy;
    m_nLabelImageWidth = 0;
    // A menu copy and a row layout show the box alone, and DrawImageAndLabel skips image and label
    // under the same test. The two conditions have to stay alike, or painting would use room that
    // was not measured.
    if (!m_bIsMenuCopy && !m_bIsRowLayout)
    {
        const CSize sizeImage = GetImageSize(TRUE);
        if (sizeImage != CSize(0, 0))
        {
            m_nLabelImageWidth += sizeImage.cx + 2 * m_szMargin.cx;
            h = std::max<int>(h, sizeImage.cy);
        }
        if (!m_bCompactMode && !m_strText.IsEmpty() && pDC != NULL)
        {
            const CSize sizeLabel = pDC->GetTextExtent(m_strText);
            if (sizeLabel.cx > 0)
            {
                m_nLabelImageWidth += sizeLabel.cx + 2 * m_szMargin.cx;
                h = std::max<int>(h, sizeLabel.cy);
            }
        }
    }
    return CSize(w + m_nLabelImageWidth, m_sizePadding.cy + h - 1);
}

CSize CQVTPRibbonEdit::GetCompactSize(CDC* pDC)
{
    // The box and the image only: the label measures nothing in compact mode.
    const BOOL bCompact = m_bCompactMode;
    // The flag is only borrowed for this one measurement and put back, as painting reads it too.
    m_bCompactMode = TRUE;
    const CSize size = GetIntermediateSize(pDC);
    m_bCompactMode = bCompact;
    return size;
}

// ---- layout ---------------------------------------------------------------------------------

void CQVTPRibbonEdit::OnAfterChangeRect(CDC* pDC)
{
    // The base class goes first; RepositionControls then works from the final m_rect.
    CQVTPBaseRibbonElement::OnAfterChangeRect(pDC);
    RepositionControls();
}

// Makes the object only; its window comes from CreateBox, and RepositionControls owns the result
// and deletes it if that fails.
CQVTPRibbonEditCtrl* CQVTPRibbonEdit::CreateEditControl()
{
    return new CQVTPRibbonEditCtrl(*this);
}

// Brings the child windows in line with m_rect, creating them on the first call that has both a
// rectangle and a host window. An empty rectangle hides them but keeps them, with their text, for
// the next layout.
void CQVTPRibbonEdit::RepositionControls()
{
    if (m_rect.IsRectEmpty())
    {
        ShowInnerWindows(FALSE);
        return;
    }
    // m_rectMenu doubles as the memory of the last layout, so the old value is saved here for the
    // comparison further down.
    const CRect rectOld = m_rectMenu;
    m_rectMenu = m_rect;

    CWnd* pHost = GetHostWnd();
    if (m_pWndEdit == NULL && pHost != NULL && pHost->GetSafeHwnd() != NULL)
    {
        CQVTPRibbonEditCtrl* pEdit = CreateEditControl();
        const DWORD dwStyle = WS_CHILD | WS_TABSTOP | ES_WANTRETURN | ES_AUTOHSCROLL | m_nAlign;
        if (pEdit == NULL || !pEdit->CreateBox(dwStyle, CRect(0, 0, 0, 0), pHost, m_nID))
        {
            // Without a window the element paints its text itself.
            delete pEdit;
            // m_pWndEdit stays null, so the next layout tries again to create the box.
            return;
        }
        m_pWndEdit = pEdit;
        // A rich edit accepts a change of text mode only while it is empty, so this has to come
        // before SetWindowText.
        m_pWndEdit->SendMessage(EM_SETTEXTMODE, TM_PLAINTEXT);
        // A rich edit sends EN_CHANGE only when its event mask asks for it; without this line
        // typing would not reach OnChange.
        m_pWndEdit->SetEventMask(m_pWndEdit->GetEventMask() | ENM_CHANGE);
        CQVTPRibbonBar* pBar = GetRibbonBar();
        CWnd* pFontWnd = pBar != NULL && pBar->GetSafeHwnd() != NULL ? (CWnd*)pBar : pHost;
        HFONT hFont = (HFONT)pFontWnd->SendMessage(WM_GETFONT);
        // A bar without a font of its own measures its elements in the regular font; the box
        // would start in the system font.
        if (hFont == NULL)
            hFont = (HFONT)qvtpGlobalData.FontRegular.GetSafeHandle();
        m_pWndEdit->SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
        m_pWndEdit->SetWindowText(m_strEdit);
        // Runs after m_pWndEdit is set, because SetTextAlign works through that member. Left is
        // the default and needs no call.
        if (m_nAlign != 0)
            SetTextAlign(m_nAlign);

        if (m_bHasSpinButtons)
        {
            m_pWndSpin = new CQVTPRibbonSpinButtonCtrl(this);
            if (!m_pWndSpin->Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT,
                                    CRect(0, 0, 0, 0), pHost, m_nID))
            {
                // The edit works on without its spin buttons.
                delete m_pWndSpin;
                m_pWndSpin = NULL;
            }
            else
            {
                m_pWndSpin->SetBuddy(m_pWndEdit);
                m_pWndSpin->SendMessage(UDM_SETRANGE32, (WPARAM)m_nMin, (LPARAM)m_nMax);
            }
        }
        if (m_bSearchMode)
        {
            m_pBtnClear = new CQVTPClearButton(this);
            // The button gets the ID -1 and not the command's. It is created hidden; the end of
            // this method shows it when there is text.
            if (!m_pBtnClear->Create(_T(""), WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), pHost, (UINT)-1))
            {
                delete m_pBtnClear;
                m_pBtnClear = NULL;
            }
            else
                m_pBtnClear->SetImage(qvtpGlobalData.BitsPerPixel >= 16 ? 17139 : 17138);
        }
    }
    if (m_pWndEdit == NULL)
        return;
    // Nothing moved and the box is visible, so the windows are left alone. A box hidden earlier
    // fails the second test and is placed again even in the same rectangle.
    if (rectOld == m_rect && IsShown(m_pWndEdit))
        return;

    const int w = GetBoxWidth();
    CRect rectBox = m_rect;
    rectBox.DeflateRect(0, m_sizePadding.cy / 2);
    // The box takes the right end of the element; what is left over on its left belongs to the
    // image and label.
    rectBox.left = rectBox.right - w;
    if (m_pWndSpin != NULL)
    {
        rectBox.left += m_szMargin.cx;
        rectBox.top += m_szMargin.cy;
        rectBox.right -= 2;
        rectBox.bottom -= m_szMargin.cy;
    }
    else
        rectBox.DeflateRect(m_szMargin.cx, m_szMargin.cy);
    // Keeps a square as wide as the element is high free for the search image or the clear button.
    // With m_rect 100 x 22, a box width of 100, margins 2 and 3 and no padding, the edit spans 2
    // to 76 and the button 79 to 99.
    if (m_bSearchMode)
        rectBox.right -= m_rect.Height();
    m_rectEdit = rectBox;

    m_pWndEdit->SetWindowPos(NULL, rectBox.left, rectBox.top, rectBox.Width(), rectBox.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    if (m_pWndSpin != NULL)
    {
        m_pWndSpin->m_bQuickAccessMode = m_bIsMenuCopy;
        // Setting the buddy again makes the up-down control, created with UDS_ALIGNRIGHT, attach
        // itself to the box's new right edge and take its width from the box. It therefore has to
        // follow SetWindowPos.
        m_pWndSpin->SetBuddy(m_pWndEdit);
        m_pWndSpin->ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (m_pBtnClear != NULL)
    {
        const int nSide = m_rect.Height() - 2;
        m_pBtnClear->SetWindowPos(NULL, m_rect.right - m_rect.Height() + 1, m_rect.top + 1, nSide, nSide,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        m_pBtnClear->ShowWindow(m_strEdit.IsEmpty() ? SW_HIDE : SW_SHOWNOACTIVATE);
    }
}

// GetSafeHwnd returns NULL through a null pointer as well, so windows that were not created need
// no test of their own. The clear button appears only if there is text to clear.
void CQVTPRibbonEdit::ShowInnerWindows(BOOL bShow)
{
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (m_pWndSpin->GetSafeHwnd() != NULL)
        m_pWndSpin->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (m_pBtnClear->GetSafeHwnd() != NULL)
        m_pBtnClear->ShowWindow(bShow && !m_strEdit.IsEmpty() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CQVTPRibbonEdit::DestroyInnerWindows()
{
    CWnd* pEdit = m_pWndEdit;
    CWnd* pSpin = m_pWndSpin;
    CWnd* pClear = m_pBtnClear;
    // The members are cleared before any window is destroyed. Destroying a focused box runs
    // OnKillFocus, which calls back into this element; it then finds null pointers and not windows
    // that are half gone.
    m_pWndEdit = NULL;
    m_pWndSpin = NULL;
    m_pBtnClear = NULL;
    DestroyOwned(pSpin);
    DestroyOwned(pClear);
    DestroyOwned(pEdit);
}

// ---- copies ---------------------------------------------------------------------------------

void CQVTPRibbonEdit::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPRibbonButton::CopyFrom(src);
    const CQVTPRibbonEdit* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, (CObject*)&src);
    if (pSrc == NULL)
        return;
    // The existing windows were built for the old settings, so they are dropped and the next
    // layout creates new ones from the values copied below. The windows themselves are not shared
    // between copies.
    DestroyInnerWindows();
    m_strEdit = pSrc->m_strEdit;
    m_nWidth = pSrc->m_nWidth;
    m_nWidthCompact = pSrc->m_nWidthCompact;
    m_bHasSpinButtons = pSrc->m_bHasSpinButtons;
    m_nMin = pSrc->m_nMin;
    m_nMax = pSrc->m_nMax;
    m_bHasDropDownList = pSrc->m_bHasDropDownList;
    m_nAlign = pSrc->m_nAlign;
    m_bSearchMode = pSrc->m_bSearchMode;
    m_strSearchPrompt = pSrc->m_strSearchPrompt;
    // Emptied even if the source has no image, so that none of the old one stays behind.
    m_SearchImage.ResetStrip();
    if (pSrc->m_SearchImage.GetCount() > 0)
        pSrc->m_SearchImage.CloneInto(m_SearchImage);
    m_bIsFixedWidth = pSrc->m_bIsFixedWidth;
    m_bWindowColorBack = pSrc->m_bWindowColorBack;
}

// ---- painting -------------------------------------------------------------------------------

void CQVTPRibbonEdit::DrawImageAndLabel(CDC* pDC)
{
    if (m_bIsMenuCopy || m_bIsRowLayout)
        return;
    const CSize sizeImage = GetImageSize(TRUE);
    int xLabel = m_rect.left + m_szMargin.cx;
    if (sizeImage != CSize(0, 0))
    {
        // Centres the image vertically; one taller than the element starts at the top edge instead
        // of above it.
        const int y = m_rect.top + std::max(0, (m_rect.Height() - (int)sizeImage.cy) / 2);
        const CRect rectImage(CPoint(m_rect.left + m_szMargin.cx, y), sizeImage);
        DrawImage(pDC, TRUE, rectImage);
        xLabel = rectImage.right + m_szMargin.cx;
    }
    if (m_bCompactMode || m_strText.IsEmpty())
        return;
    const CRect rectLabel(xLabel, m_rect.top, m_rect.right, m_rect.bottom);
    const COLORREF clr = m_bIsDisabled ? CQVTPVisualManager::GetInstance()->GetDisabledTextColor() : (COLORREF)-1;
    DrawLabelText(pDC, m_strText, rectLabel, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, clr);
}

void CQVTPRibbonEdit::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    DrawImageAndLabel(pDC);

    // The visual manager is handed this element, so its rectangles and highlight are changed for
    // the calls below and restored at the end. An early return added in between would leave the
    // element with the wrong bounds.
    const BOOL bHighlighted = m_bIsHighlighted;
    const CRect rectSaved = m_rect, rectCommandSaved = m_rectCommand;
    if (m_bIsFocused)
        m_bIsHighlighted = TRUE;
    // Tested after the focus, so a disabled element is not drawn as highlighted even when it is
    // focused.
    if (m_bIsDisabled)
        m_bIsHighlighted = FALSE;
    const int w = GetBoxWidth();
    // Narrowed to the box, so that the fill and the border leave the image and label alone.
    m_rect.left = m_rect.right - w;
    m_rectCommand = m_rect;
    if (m_pWndEdit == NULL)
        m_rectEdit = m_rect;

    const COLORREF clrText = pVM->OnFillRibbonButton(pDC, this);
    if (m_pWndEdit == NULL)
    {
        CRect rectText = m_rect;
        rectText.DeflateRect(m_szMargin.cx, m_szMargin.cy);
        // A colour of -1 means that the visual manager has no wish, and the device context's
        // current colour is used. In that case restoring clrOld changes nothing.
        const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
        pDC->DrawText(m_strEdit, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SetTextColor(clrOld);
    }
    // The image and the clear button use the same corner but exclude each other: the image needs
    // empty text, the button needs some.
    if (m_bSearchMode && m_strEdit.IsEmpty() && m_SearchImage.GetCount() > 0)
    {
        const int nSide = m_rect.Height();
        const CRect rectImage(m_rect.right - nSide, m_rect.top, m_rect.right, m_rect.bottom);
        m_SearchImage.DrawInRect(pDC, rectImage, 0, 3, 3, CRect(), m_bIsDisabled ? 127 : 255);
    }
    pVM->OnDrawRibbonButtonBorder(pDC, this);

    m_rect = rectSaved;
    m_rectCommand = rectCommandSaved;
    m_bIsHighlighted = bHighlighted;
}

// Paints the element as a row in a menu: image, given text and a small picture of an edit box at
// the right end. The real box is not used; the element's rectangles are swapped for the picture's
// and put back afterwards.
void CQVTPRibbonEdit::DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect)
{
    if (pDC == NULL)
        return;
    const BOOL bDisabled = m_bIsDisabled;
    // The picture is drawn as enabled whatever the element's state; the real flag returns at the
    // end.
    m_bIsDisabled = FALSE;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();

    const CSize sizeImage = GetImageSize(TRUE);
    if (sizeImage != CSize(0, 0))
    {
        CRect rectImage(rect.left, rect.top, rect.left + nTextOffset, rect.bottom);
        rectImage.DeflateRect(1, 0);
        const CPoint pt(rectImage.left + (rectImage.Width() - sizeImage.cx) / 2,
                        rectImage.top + (rectImage.Height() - sizeImage.cy) / 2);
        DrawImage(pDC, TRUE, CRect(pt, sizeImage));
    }
    // The picture is twice as wide as the row is high: a row from 0 to 200, 22 high, gives 156 to
    // 200, and 157 to 199 after the deflation.
    CRect rectBox(rect.right - 2 * rect.Height(), rect.top, rect.right, rect.bottom);
    rectBox.DeflateRect(1, 1);
    CRect rectLabel(rect.left + nTextOffset, rect.top, rectBox.left, rect.bottom);
    rectLabel.DeflateRect(3, 0);
    pDC->DrawText(strText, rectLabel, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    const CRect rectSaved = m_rect, rectCommandSaved = m_rectCommand, rectEditSaved = m_rectEdit;
    m_rect = rectBox;
    m_rectCommand = rectBox;
    m_rectCommand.right -= 15;
    m_rectEdit = rectBox;
    pVM->OnFillRibbonButton(pDC, this);
    pVM->OnDrawRibbonButtonBorder(pDC, this);

    // A text cursor at the box's right end.
    CRect rectCursor(rectBox.right - 15, rectBox.top, rectBox.right, rectBox.bottom);
    rectCursor.DeflateRect(3, 3);
    rectCursor.bottom--;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int xMid = rectCursor.CenterPoint().x;
    // LineTo leaves out its end point, so -3 and +4 draw seven pixels centred on xMid. For a box
    // from 157 to 199 the cursor's rectangle is 187 to 196, xMid is 191 and the bars cover 188 to
    // 194.
    pDC->MoveTo(xMid - 3, rectCursor.top);
    pDC->LineTo(xMid + 4, rectCursor.top);
    pDC->MoveTo(xMid, rectCursor.top);
    pDC->LineTo(xMid, rectCursor.bottom);
    pDC->MoveTo(xMid - 3, rectCursor.bottom);
    pDC->LineTo(xMid + 4, rectCursor.bottom);
    // The pen has to leave the device context before its destructor runs at the end of the method.
    pDC->SelectObject(pOldPen);

    m_rect = rectSaved;
    m_rectCommand = rectCommandSaved;
    m_rectEdit = rectEditSaved;
    m_bIsDisabled = bDisabled;
}

void CQVTPRibbonEdit::Redraw()
{
    CQVTPRibbonButton::Redraw();
    // The child windows paint themselves, so redrawing the element's area does not refresh them.
    // RDW_UPDATENOW paints them before this call returns.
    CWnd* arWnd[] = {m_pWndEdit, m_pWndSpin, m_pBtnClear};
    for (CWnd* pWnd : arWnd)
        if (IsShown(pWnd))
            pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
}

// ---- states, focus, key tips --------------------------------------------------------------------

BOOL CQVTPRibbonEdit::IsHighlighted() const
{
    // The test for NULL matters: GetFocus returns NULL when no window of this thread has the
    // focus, which would otherwise equal a missing box.
    return m_bIsHighlighted || (m_pWndEdit->GetSafeHwnd() != NULL && ::GetFocus() == m_pWndEdit->GetSafeHwnd());
}

void CQVTPRibbonEdit::OnEnable(BOOL bEnable)
{
    CWnd* arWnd[] = {m_pWndEdit, m_pWndSpin, m_pBtnClear};
    for (CWnd* pWnd : arWnd)
        if (pWnd->GetSafeHwnd() != NULL)
            pWnd->EnableWindow(bEnable);
}

void CQVTPRibbonEdit::OnHighlight(BOOL bHighlight)
{
    if (!IsShown(m_pWndEdit))
        return;
    m_pWndEdit->m_bIsHighlighted = bHighlight;
    m_pWndEdit->RedrawWindow();
}

// Taking the focus selects all the text, and OnSetFocus in the box then records the state. Giving
// it up moves the keyboard focus to the bar, or to the parent of the menu bar that holds the box.
void CQVTPRibbonEdit::OnFocus(BOOL bFocused)
{
    if (!IsShown(m_pWndEdit))
        return;
    if (bFocused)
    {
        m_pWndEdit->SetFocus();
        m_pWndEdit->SetSel(0, -1);
    }
    else
    {
        CWnd* pParent = m_pWndEdit->GetParent();
        CQVTPRibbonBar* pBar = GetRibbonBar();
        if (pParent != NULL && pBar != NULL && pParent->GetSafeHwnd() == pBar->GetSafeHwnd())
            pBar->SetFocus();
        else if (m_pParentMenuBar != NULL && pParent == m_pParentMenuBar && m_pParentMenuBar->GetParent() != NULL)
            m_pParentMenuBar->GetParent()->SetFocus();
        // Cleared here as well as in OnKillFocus, since neither branch above may have moved the
        // focus.
        m_bHasFocus = FALSE;
        m_pWndEdit->SetSel(0, 0);
        Redraw();
    }
    m_pWndEdit->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CQVTPRibbonEdit::OnClickOutside(CPoint point)
{
    // Covers an element still marked as focused although the keyboard focus is already elsewhere;
    // while the box really has the focus, this method leaves it alone. TRUE reports that the focus
    // state was given up.
    if (!m_rect.PtInRect(point) && m_bIsFocused && m_pWndEdit->GetSafeHwnd() != NULL &&
        ::GetFocus() != m_pWndEdit->GetSafeHwnd())
    {
        OnFocus(FALSE);
        return TRUE;
    }
    return FALSE;
}

BOOL CQVTPRibbonEdit::OnKeyTipActivated(BOOL bIsMenuKey)
{
    if (IsDisabled())
        return FALSE;
    if (m_rect.IsRectEmpty())
        return CQVTPBaseRibbonElement::OnKeyTipActivated(bIsMenuKey);
    // An ordinary key tip puts the user into the box with its text selected, ready to be
    // overwritten. The menu key, or an element without a window, opens the drop-down instead.
    if (!bIsMenuKey && m_pWndEdit->GetSafeHwnd() != NULL)
    {
        m_pWndEdit->SetFocus();
        if (m_pWndEdit->GetWindowTextLength() > 0)
            m_pWndEdit->SetSel(0, -1);
        return TRUE;
    }
    OnDropDown();
    return TRUE;
}

void CQVTPRibbonEdit::OnRTLChanged(BOOL /*bIsRTL*/)
{
    m_rectCommand.SetRectEmpty();
    // Emptying m_rectMenu makes the next layout see a change; with an unchanged rectangle
    // RepositionControls would return early and not place the box anew.
    m_rectMenu.SetRectEmpty();
    CWnd* pHost = GetHostWnd();
    if (!m_rect.IsRectEmpty() && IsShown(m_pWndEdit) && pHost != NULL && pHost->GetSafeHwnd() != NULL)
    {
        CClientDC dc(pHost);
        OnAfterChangeRect(&dc);
    }
}

BOOL CQVTPRibbonEdit::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (!CQVTPRibbonButton::FillAccData(pParent, pData))
        return FALSE;
    pData->m_strValue = m_strEdit;
    pData->m_nRole = ROLE_SYSTEM_TEXT;
    if (IsMenuPartHighlighted())
    {
        pData->m_nRole = ROLE_SYSTEM_PUSHBUTTON;
        pData->m_nState = 0;
    }
    // Has to follow the branch above, which sets the state to 0 and would wipe out the focus flag.
    if (IsFocused())
        pData->m_nState |= STATE_SYSTEM_FOCUSED;
    return TRUE;
}

// ---- the edit window ----------------------------------------------------------------------------

namespace
{
// The open popup that holds the element's panel menu bar, or null.
CQVTPPopupMenu* GetPopupOfMenuBar(const CQVTPRibbonEdit& edit)
{
    CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu();
    CQVTPRibbonPanelMenuBar* pMenuBar = edit.GetParentMenuBar();
    if (pActive == NULL || pMenuBar == NULL || pMenuBar->GetSafeHwnd() == NULL)
        return NULL;
    // Only the active popup is considered, and it must be the direct parent of the menu bar's
    // window; a popup opened from elsewhere gives NULL.
    return ::GetParent(pMenuBar->GetSafeHwnd()) == pActive->GetSafeHwnd() ? pActive : NULL;
}

// The key state the system reports for this thread, as the edit control itself sees it.
BOOL IsSystemKeyDown(int nVirtKey)
{
    // The high bit of GetKeyState means that the key is down; the low bit is only the toggle
    // state.
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}
} // namespace

BEGIN_MESSAGE_MAP(CQVTPRibbonEditCtrl, CRichEditCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

BOOL CQVTPRibbonEditCtrl::CreateBox(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The 2.0 class by name: its plain-text mode and notifications are the ones relied on.
    static const HMODULE hRichEdit20 = ::LoadLibrary(_T("riched20.dll"));
    // The library is loaded once and its handle kept in a static, so a failed load is remembered
    // too and later calls also return FALSE.
    if (hRichEdit20 == NULL)
        return FALSE;
    // Goes straight to CWnd::Create, because CRichEditCtrl::Create would choose the window class
    // itself.
    return CWnd::Create(_T("RichEdit20W"), NULL, dwStyle, rect, pParentWnd, nID);
}

// Returns TRUE when the key was a clipboard shortcut and has been carried out, and the caller then
// swallows the message. Copy is tested first, so Ctrl+Shift+Insert copies and does not paste.
BOOL CQVTPRibbonEditCtrl::ProcessClipboardKeys(UINT nChar)
{
    const BOOL bCtrl = IsSystemKeyDown(VK_CONTROL), bShift = IsSystemKeyDown(VK_SHIFT);
    if (bCtrl && (nChar == 'C' || nChar == VK_INSERT))
    {
        Copy();
        return TRUE;
    }
    if ((bCtrl && nChar == 'V') || (bShift && nChar == VK_INSERT))
    {
        Paste();
        KeepFirstLine();
        if (m_edit.IsSearchMode())
            OnTextChanged();
        return TRUE;
    }
    if ((bCtrl && nChar == 'X') || (bShift && nChar == VK_DELETE))
    {
        Cut();
        if (m_edit.IsSearchMode())
            OnTextChanged();
        return TRUE;
    }
    return FALSE;
}

// Cuts the text at its first line break and puts the caret at the new end: "ab", a break and "cd"
// become "ab" with the caret at 2. Everything behind the break goes, even what was there before
// the paste, and a break at the very start leaves the box empty.
void CQVTPRibbonEditCtrl::KeepFirstLine()
{
    const CString strText = GetText();
    const int nBreak = strText.FindOneOf(_T("\r\n"));
    if (nBreak < 0)
        return;
    SetWindowText(strText.Left(nBreak));
    SetSel(nBreak, nBreak);
    m_edit.m_strEdit = strText.Left(nBreak);
}

// Updates this element alone. Other edits of the command get the text when Enter, a spin or the
// loss of focus calls SetEditText.
void CQVTPRibbonEditCtrl::OnTextChanged()
{
    m_edit.m_strEdit = GetText();
    if (m_edit.IsSearchMode() && m_edit.GetClearButton()->GetSafeHwnd() != NULL)
        m_edit.GetClearButton()->ShowWindow(m_edit.m_strEdit.IsEmpty() ? SW_HIDE : SW_SHOWNOACTIVATE);
    m_edit.OnEditChanged();
}

BOOL CQVTPRibbonEditCtrl::OnChange()
{
    OnTextChanged();
    return FALSE; // the host hears of it too
}

// Sees the box's messages before they are dispatched. TRUE swallows a message, FALSE lets it go on
// to the window, and the base class decides on what is not handled here.
BOOL CQVTPRibbonEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (m_bIsContextMenu || pMsg->hwnd != m_hWnd)
        return CRichEditCtrl::PreTranslateMessage(pMsg);
    CWnd* pHost = m_edit.GetHostWnd();
    switch (pMsg->message)
    {
    case WM_LBUTTONDOWN:
        if (::GetFocus() != m_hWnd)
        {
            // Gives the box the focus and selects its text. Swallowing the click afterwards keeps
            // that selection, as the control's own handling would set the caret at the mouse and
            // drop it.
            m_edit.OnFocus(TRUE);
            if (CQVTPPopupMenu::GetActiveMenu() != NULL && GetPopupOfMenuBar(m_edit) == NULL)
                return FALSE;
            return !m_edit.IsRowLayout();
        }
        break;

    case WM_MOUSEMOVE:
        if (m_edit.IsDisabled())
            break;
        // A drag with the left button that began outside this box must not start selecting or
        // highlighting here.
        if ((pMsg->wParam & MK_LBUTTON) && ::GetFocus() != m_hWnd)
            return TRUE;
        if (!m_bTracked)
        {
            // Tracking ends with one WM_MOUSELEAVE, so it is requested anew each time the mouse
            // enters; m_bTracked limits it to the first move.
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
            // Set before RedrawWindow, which paints at once, because OnPaint reads it to choose
            // the hot colours.
            m_bTracked = TRUE;
            RedrawWindow();
            if (pHost != NULL && pHost->GetSafeHwnd() != NULL)
            {
                CPoint pt;
                ::GetCursorPos(&pt);
                // The host does not get mouse moves that land on its child, so it is sent one in
                // its own client coordinates to let it update its highlight.
                pHost->ScreenToClient(&pt);
                pHost->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
            }
            m_bIsHighlighted = TRUE;
        }
        break;

    case WM_MOUSELEAVE:
        if (pHost != NULL && pHost->GetSafeHwnd() != NULL)
            pHost->SendMessage(WM_MOUSELEAVE);
        m_bIsHighlighted = FALSE;
        m_bTracked = FALSE;
        RedrawWindow();
        break;

    case WM_KEYDOWN:
        if (m_edit.IsDisabled())
            break;
        // Tested before the single keys, as the shortcuts would otherwise go on to the rich edit's
        // own handling, which does not call KeepFirstLine.
        if (ProcessClipboardKeys((UINT)pMsg->wParam))
            return TRUE;
        switch (pMsg->wParam)
        {
        case VK_TAB:
            if (!m_edit.IsFocused())
                return TRUE;
            break;
        case VK_RETURN:
            if (!m_edit.IsDroppedDown())
            {
                CWnd* pTopFrame = pHost != NULL && pHost->GetSafeHwnd() != NULL ? pHost->GetTopLevelFrame() : NULL;
                // The order counts: the text is stored and spread first and the reason set next,
                // so a handler run by NotifyCommand finds both.
                m_edit.SetEditText(GetText());
                m_edit.m_nLastReason = CQVTPRibbonEdit::ReasonEnter;
                m_edit.NotifyCommand();
                if (CQVTPPopupMenu* pPopup = GetPopupOfMenuBar(m_edit))
                {
                    // Destroying the popup here would destroy this window inside its own
                    // key handling: the popup closes when the message comes round.
                    pPopup->PostMessage(WM_CLOSE);
                    return TRUE;
                }
                // Moving the focus to the frame runs OnKillFocus, which would notify the command a
                // second time for the same text. OnSetFocus turns the flag on again at the next
                // visit.
                m_edit.m_bNotifyCommand = FALSE;
                if (pTopFrame != NULL && pTopFrame->GetSafeHwnd() != NULL)
                    pTopFrame->SetFocus();
                return TRUE;
            }
            break;
        case VK_ESCAPE:
            if (m_edit.IsDroppedDown() && CQVTPPopupMenu::GetActiveMenu() != NULL)
            {
                CQVTPPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
                return TRUE;
            }
            else
            {
                CWnd* pTopFrame = pHost != NULL && pHost->GetSafeHwnd() != NULL ? pHost->GetTopLevelFrame() : NULL;
                // Restores the text that OnSetFocus saved. The window is written directly because
                // SetEditText leaves it alone when m_strEdit already equals the old text; that
                // call is still needed for the element and the other edits.
                SetWindowText(m_strOldText);
                m_edit.SetEditText(m_strOldText);
                if (pTopFrame != NULL && pTopFrame->GetSafeHwnd() != NULL)
                    pTopFrame->SetFocus();
                return TRUE;
            }
        case VK_DOWN:
            // The first Down opens the list. Once it is open, Down joins the other navigation keys
            // below, which are passed to the popup while the box keeps the focus.
            if (m_edit.m_bHasDropDownList && !m_edit.IsDroppedDown())
            {
                m_edit.OnDropDown();
                return TRUE;
            }
            // fall through
        case VK_UP:
        case VK_PRIOR:
        case VK_NEXT:
            if (m_edit.IsDroppedDown() && CQVTPPopupMenu::GetActiveMenu() != NULL)
            {
                CQVTPPopupMenu::GetActiveMenu()->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
                return TRUE;
            }
            break;
        case VK_F4:
            if (m_edit.m_bHasDropDownList)
            {
                m_edit.OnDropDown();
                return TRUE;
            }
            if (m_edit.IsDroppedDown() && CQVTPPopupMenu::GetActiveMenu() != NULL)
            {
                CQVTPPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
                return TRUE;
            }
            break;
        }
        break;
    }
    return CRichEditCtrl::PreTranslateMessage(pMsg);
}

void CQVTPRibbonEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CRichEditCtrl::OnSetFocus(pOldWnd);
    m_edit.m_bHasFocus = TRUE;
    m_edit.m_bNotifyCommand = TRUE;
    m_edit.Redraw();
    // The starting point for Escape, taken anew each time the box gets the focus.
    m_strOldText = GetText();
}

// Leaving the box commits its text and notifies the command, unless Enter has just done so or the
// focus goes to the clear button.
void CQVTPRibbonEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CRichEditCtrl::OnKillFocus(pNewWnd);
    m_edit.m_bHasFocus = FALSE;
    m_edit.Redraw();
    SetSel(0, 0);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // The value the user leaves behind reaches every edit of the command, as with Enter.
    m_edit.SetEditText(GetText());
    const HWND hClear = m_edit.GetClearButton()->GetSafeHwnd();
    // Clicking the clear button is still part of editing, as OnClicked returns the focus to the
    // box. Without this test the command would run with the text that is about to be cleared.
    if (m_edit.m_bNotifyCommand && (pNewWnd == NULL || hClear == NULL || pNewWnd->GetSafeHwnd() != hClear))
    {
        m_edit.m_nLastReason = CQVTPRibbonEdit::ReasonFocusLost;
        m_edit.NotifyCommand();
    }
}

BOOL CQVTPRibbonEditCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the background as erased to avoid flicker; OnPaint covers the area, either by its own
    // fill or through the control's background colour.
    return TRUE;
}

void CQVTPRibbonEditCtrl::OnEnable(BOOL bEnable)
{
    CRichEditCtrl::OnEnable(bEnable);
    // Enabling needs no counterpart, since OnPaint sets the background before each paint by the
    // control.
    if (!bEnable)
    {
        const COLORREF clr = CQVTPVisualManager::GetInstance()->GetRibbonEditBackgroundColor(this, FALSE, FALSE, TRUE);
        SendMessage(EM_SETBKGNDCOLOR, 0, clr);
    }
}

void CQVTPRibbonEditCtrl::OnPaint()
{
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    const BOOL bDisabled = m_edit.IsDisabled();
    const BOOL bHot = m_edit.IsHighlighted() || m_edit.IsDroppedDown() || m_edit.IsFocused() || m_bTracked;
    CQVTPRibbonPanel* pPanel = m_edit.GetParentPanel();
    const BOOL bMenuPanel = pPanel != NULL && pPanel->IsMenuMode();
    const COLORREF clrBack = pVM->GetRibbonEditBackgroundColor(this, bHot, bMenuPanel, bDisabled);
    const COLORREF clrText = pVM->GetRibbonEditTextColor(this, bHot, bDisabled);
    // The last colour is remembered in the element, so the character format is sent only when the
    // colour changes and not at each paint.
    if (clrText != m_edit.m_clrText)
    {
        CHARFORMAT cf = {};
        cf.cbSize = sizeof(cf);
        cf.dwMask = CFM_COLOR;
        cf.crTextColor = clrText == (COLORREF)-1 ? qvtpGlobalData.ColorWindowText : clrText;
        SetDefaultCharFormat(cf);
        m_edit.m_clrText = clrText;
    }
    // The prompt stands in only for an enabled, empty box without the focus; once the user enters,
    // the control paints itself and shows its caret.
    if (m_edit.IsSearchMode() && GetWindowTextLength() == 0 && ::GetFocus() != m_hWnd && IsWindowEnabled())
    {
        // The paint device context exists only on this branch. Creating it before Default would
        // validate the update region, and the control would then find nothing to paint.
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        dc.FillSolidRect(rect, clrBack);
        rect.DeflateRect(m_edit.m_szMargin.cx + 1, 0);
        CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
        dc.SetTextColor(pVM->GetEditPromptColor());
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(m_edit.GetSearchPrompt(), rect, DT_SINGLELINE | DT_VCENTER);
        dc.SelectObject(pOldFont);
        return;
    }
    SendMessage(EM_SETBKGNDCOLOR, 0, clrBack);
    // Passes the current WM_PAINT on to the rich edit, which draws the text.
    Default();
}

// ---- the spin buttons and the clear button ---------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPRibbonSpinButtonCtrl, CQVTPSpinButtonCtrl)
    ON_NOTIFY_REFLECT_EX(UDN_DELTAPOS, OnDeltaPos)
END_MESSAGE_MAP()

BOOL CQVTPRibbonSpinButtonCtrl::OnDeltaPos(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    CQVTPRibbonEditCtrl* pEdit = m_pEdit != NULL ? m_pEdit->GetEditCtrl() : NULL;
    // Also ends the call when m_pEdit is null, because pEdit is then null and GetSafeHwnd returns
    // NULL; the lines below can use m_pEdit without a test.
    if (pEdit->GetSafeHwnd() == NULL)
        return FALSE;
    // Read before the spin control writes the new position into its buddy.
    m_pEdit->SetEditText(pEdit->GetText());
    m_pEdit->m_nLastReason = CQVTPRibbonEdit::ReasonSpin;
    m_pEdit->NotifyCommand();
    // FALSE lets the parent window see the notification as well, and the zero result allows the
    // control to change its position.
    return FALSE;
}

BEGIN_MESSAGE_MAP(CQVTPClearButton, CQVTPButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CQVTPClearButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    CQVTPVisualManager::GetInstance()->OnDrawClearButton(pDC, this, rectClient);
}

BOOL CQVTPClearButton::OnClicked()
{
    CQVTPRibbonEditCtrl* pEdit = m_pEdit != NULL ? m_pEdit->GetEditCtrl() : NULL;
    // The focus returns before the text is cleared. If the click had taken it away, OnSetFocus
    // saves the text as it was, and Escape can bring it back.
    if (pEdit->GetSafeHwnd() != NULL)
        pEdit->SetFocus();
    if (m_pEdit != NULL)
        m_pEdit->SetEditText(_T(""));
    return FALSE;
}
