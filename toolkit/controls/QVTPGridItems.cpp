// The grid's check, colour and date-time cells.
#include "QVTPGridCtrl.h"

#include "QVTPAccessibility.h"
#include "QVTPColorBar.h"
#include "QVTPColorMenuButton.h"
#include "QVTPControlsSupport.h"
#include "QVTPDateTimeCtrl.h"
#include "QVTPGlobalData.h"
#include "QVTPMaskEdit.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVariantHelper.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <cmath>

// Each of the three grid cells here keeps its value in the variant inherited from the base item,
// turns it into text or a drawing, and edits it in place. A check cell has no editor of its own
// and flips its value on a click or the space key. The colour and date-time cells place a control
// over the cell, and OnUpdateValue reads that control back into the value and notifies when it
// changed. The colour cell also mirrors its variant in m_Color, so later colour changes go through
// SetColor to keep both in step. Archive methods call the base first, then handle their own fields
// in one fixed order.
IMPLEMENT_SERIAL(CQVTPGridCheckItem, CQVTPGridItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CQVTPGridColorItem, CQVTPGridItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CQVTPGridDateTimeItem, CQVTPGridItem, VERSIONABLE_SCHEMA | 1)

namespace
{
// Rounds to the nearest whole pixel: 4 at a factor of 1.25 gives 5. With scaling off the number is
// returned as it came.
int ScaledByImageScale(int n)
{
    return G.IsImageScalingOn ? (int)std::lround(n * G.GetImageScaleFactor()) : n;
}
} // namespace

// ---- check item ----------------------------------------------------------------------------

CQVTPGridCheckItem::CQVTPGridCheckItem() : CQVTPGridItem(COleVariant(false))
{
    // The value is toggled directly, so the cell offers neither a list nor text editing.
    m_dwFlags &= ~HasList;
    m_bAllowEdit = FALSE;
}

CQVTPGridCheckItem::CQVTPGridCheckItem(bool bValue, LPCTSTR lpszLabel)
    : CQVTPGridItem(COleVariant(bValue)), m_strLabel2(lpszLabel)
{
    m_dwFlags &= ~HasList;
    m_bAllowEdit = FALSE;
}

BOOL CQVTPGridCheckItem::IsChecked() const
{
    // The stored variant may have another type, so it is converted first. A result that is not
    // VT_BOOL counts as unchecked.
    const COleVariant var = VariantToTypeHelper(m_varValue, VT_BOOL);
    return var.vt == VT_BOOL && var.boolVal != VARIANT_FALSE;
}

// Reserves a slot one button width wide, at the left when there is a label and centred otherwise,
// then centres a square in it that also fits the row height. For a cell 100 wide and 14 high with
// a 16 pixel button and no label, the height shrinks to 10, the slot is 42 to 58, and the box is
// 45 to 55 across and 2 to 12 down.
CRect CQVTPGridCheckItem::GetCheckRect(CRect rect) const
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    const int nSide = pGrid != NULL ? pGrid->GetButtonWidth() : 16;
    rect.DeflateRect(0, 2);
    CRect rectBox = rect;
    if (m_strLabel2.IsEmpty())
        rectBox.left = rect.left + (rect.Width() - nSide) / 2;
    rectBox.right = rectBox.left + nSide;
    const CPoint ptCenter = rectBox.CenterPoint();
    const int nSize = rect.Height() < nSide ? rect.Height() : nSide;
    rectBox.left = ptCenter.x - nSize / 2;
    rectBox.right = rectBox.left + nSize;
    rectBox.top = rect.top + (rect.Height() - nSize) / 2;
    rectBox.bottom = rectBox.top + nSize;
    return rectBox;
}

void CQVTPGridCheckItem::OnDrawValue(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    // A result of -1 means there is no special text colour. The DC's colour is then left alone,
    // and clrOld stays -1 so that nothing is restored at the end.
    const COLORREF clrText = OnFillBackground(pDC, rect);
    COLORREF clrOld = (COLORREF)-1;
    if (clrText != (COLORREF)-1)
        clrOld = pDC->SetTextColor(clrText);
    const CRect rectBox = GetCheckRect(rect);
    CQVTPVisualManager::GetInstance()->OnDrawCheckBox(pDC, rectBox, FALSE, IsChecked(), m_bEnabled);
    if (!m_strLabel2.IsEmpty())
    {
        CRect rectLabel = rect;
        rectLabel.DeflateRect(0, 2);
        rectLabel.left = rectBox.right + ScaledByImageScale(4);
        const UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
        // The grid's drawing call reports whether the label was cut off, and GetValueTooltip
        // depends on that result. Without a grid the label is drawn but the flag keeps its earlier
        // value.
        if (pGrid != NULL)
            m_bValueIsTruncated = pGrid->DrawCellText(pDC, m_strLabel2, rectLabel, uiFormat);
        else
            pDC->DrawText(m_strLabel2, rectLabel, uiFormat);
    }
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
}

// Prints a tick for a checked item and nothing at all for an unchecked one. The box comes from the
// grid's print metrics, not from GetCheckRect, and is clipped to the print area, so a cell wholly
// outside it draws nothing.
void CQVTPGridCheckItem::OnPrintValue(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL || !IsChecked())
        return;
    CRect rectCheck = rect;
    rectCheck.right = rectCheck.left + pGrid->GetPrintCheckWidth();
    const CSize units = pGrid->GetPrintUnits();
    rectCheck.DeflateRect(units.cx, units.cy);
    rectCheck.IntersectRect(rectCheck, pGrid->GetPrintRect());
    if (!rectCheck.IsRectEmpty())
        CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdCheck, rectCheck);
}

void CQVTPGridCheckItem::Toggle()
{
    // The value is set before the notification, so a handler that calls IsChecked sees the new
    // state.
    SetValue(COleVariant(!IsChecked()), TRUE);
    NotifyChanged();
}

BOOL CQVTPGridCheckItem::OnClickValue(UINT uiMsg, CPoint point)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    // The edit permission tested here is the grid's, because the constructors turn the item's own
    // m_bAllowEdit off.
    if ((uiMsg == WM_LBUTTONDOWN || uiMsg == WM_RBUTTONDOWN) && m_pWndInPlace == NULL && pGrid != NULL &&
        pGrid->m_bAllowEdit && !m_bReadOnly)
    {
        // Without a label the whole cell toggles. With one, only the slot used by GetCheckRect
        // does: for a cell starting at x = 100 and a 16 pixel button, 100 to 115 toggle, while 116
        // onwards goes to the base class.
        if (m_strLabel2.IsEmpty() || (point.x >= m_rect.left && point.x < m_rect.left + pGrid->GetButtonWidth()))
        {
            Toggle();
            return TRUE;
        }
    }
    return CQVTPGridItem::OnClickValue(uiMsg, point);
}

// Returns TRUE only when the space key was used to toggle, so the caller can tell that other keys
// were not handled.
BOOL CQVTPGridCheckItem::PushChar(UINT nChar)
{
    if (nChar == _T(' ') && m_bEnabled && !m_bReadOnly)
    {
        Toggle();
        return TRUE;
    }
    return FALSE;
}

// Offers the label as a tooltip only when the last drawing had to shorten it.
CString CQVTPGridCheckItem::GetValueTooltip()
{
    return m_bValueIsTruncated ? m_strLabel2 : CString();
}

CRect CQVTPGridCheckItem::GetTooltipRect() const
{
    if (m_strLabel2.IsEmpty())
        return CQVTPGridItem::GetTooltipRect();
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    CRect rect = m_rect;
    // The tooltip covers the label, so it starts after the check box slot.
    rect.left += pGrid != NULL ? pGrid->GetButtonWidth() : 0;
    return rect;
}

void CQVTPGridCheckItem::WriteToArchive(CArchive& ar)
{
    CQVTPGridItem::WriteToArchive(ar);
    ar << m_strLabel2;
}

void CQVTPGridCheckItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    CQVTPGridItem::ReadFromArchive(ar, bSkip);
    CString strLabel;
    // The label is read even when skipping, because the archive must advance past it for whatever
    // follows to load correctly.
    ar >> strLabel;
    if (!bSkip)
        m_strLabel2 = strLabel;
}

BOOL CQVTPGridCheckItem::GetAccessibilityData(CWnd* pParent, CQVTPAccessibilityData& data)
{
    // The base fills the data first; the label and the checked state are then laid over it.
    CQVTPGridItem::GetAccessibilityData(pParent, data);
    if (!m_strLabel2.IsEmpty())
        data.m_strName = m_strLabel2;
    if (IsChecked())
        data.m_nState |= STATE_SYSTEM_CHECKED;
    return TRUE;
}

// ---- colour item ---------------------------------------------------------------------------

CQVTPGridColorItem::CQVTPGridColorItem()
    : m_Color((COLORREF)-1), m_ColorAutomatic(0), m_bStdColorDlg(0), m_pPopup(NULL), m_nColumnsNumber(5),
      m_bDrawingAutoText(FALSE)
{
    // Stored as a long so that the variant is VT_I4, which lets the other constructor write lVal
    // directly.
    m_varValue = COleVariant((long)-1);
    m_dwFlags = 0x21;
}

CQVTPGridColorItem::CQVTPGridColorItem(COLORREF color) : CQVTPGridColorItem()
{
    m_Color = color;
    m_varValue.lVal = (LONG)color;
    m_bValueChanged = TRUE;
}

// Stores the colour in m_Color and in the variant, keeping the variant's type where it can hold
// the colour. A boolean variant keeps only whether the colour is non-zero, while m_Color still
// holds the full value. The cell is repainted at once, and an open editor gets the new text.
void CQVTPGridColorItem::SetColor(COLORREF color)
{
    m_Color = color;
    if (m_varValue.vt == VT_BOOL)
        m_varValue.boolVal = color != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    else if (m_varValue.vt == VT_I4 || m_varValue.vt == VT_ERROR)
        m_varValue.lVal = (LONG)color;
    else
        m_varValue = COleVariant((long)color);
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid != NULL && pGrid->GetSafeHwnd() != NULL)
    {
        CRect rect = m_rect;
        rect.DeflateRect(0, 1);
        pGrid->InvalidateRect(rect);
        pGrid->UpdateWindow();
    }
    m_bValueChanged = TRUE;
    if (m_bInPlaceEdit)
        SetEditText(GetLabel());
}

// Writes red, green and blue as two hex digits each, so RGB(255, 128, 0) becomes ff8000. An
// automatic colour gives its name only while OnDrawValue is running; at other times it gives an
// empty string, which is why the editor opens blank and shows its prompt.
CString CQVTPGridColorItem::FormatValue()
{
    CString str;
    if (m_Color != (COLORREF)-1)
        str.Format(_T("%02x%02x%02x"), GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color));
    else if (m_bDrawingAutoText)
        str = m_strAutoColor;
    return str;
}

void CQVTPGridColorItem::OnDrawValue(CDC* pDC, CRect rect)
{
    const BOOL bAuto = m_Color == (COLORREF)-1;
    if (bAuto)
    {
        m_bDrawingAutoText = TRUE;
        // The text depends on m_bDrawingAutoText, so the value is marked changed whenever that
        // flag flips, here and again after drawing. Otherwise text formatted under the other
        // setting could be reused.
        m_bValueChanged = TRUE;
    }
    CRect rectText = rect;
    // A square as wide as the row is high is kept for the swatch. In a 20 pixel row the text
    // starts 20 pixels in and the swatch fills 2 to 19 both ways.
    rectText.left += rect.Height();
    CQVTPGridItem::OnDrawValue(pDC, rectText);

    CRect rectSwatch(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
    rectSwatch.DeflateRect(1, 1);
    rectSwatch.left++;
    rectSwatch.top++;
    pDC->FillSolidRect(rectSwatch, bAuto ? m_ColorAutomatic : m_Color);
    pDC->Draw3dRect(rectSwatch, 0, 0);
    if (bAuto)
    {
        m_bDrawingAutoText = FALSE;
        m_bValueChanged = TRUE;
    }
}

void CQVTPGridColorItem::OnPrintValue(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL)
        return;
    CRect rectText = rect;
    rectText.left += rect.Height();
    CQVTPGridItem::OnPrintValue(pDC, rectText);
    CRect rectSwatch(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
    const CSize units = pGrid->GetPrintUnits();
    // The margin is taken in the grid's print units, since a fixed pixel count would not suit the
    // printer's resolution.
    rectSwatch.DeflateRect(units.cx, units.cy);
    rectSwatch.IntersectRect(rectSwatch, pGrid->GetPrintRect());
    if (rectSwatch.IsRectEmpty())
        return;
    CBrush brush(m_Color == (COLORREF)-1 ? m_ColorAutomatic : m_Color);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pGrid->GetVertLinePen());
    pDC->Rectangle(rectSwatch);
    // The old pen and brush go back before the local brush is destroyed, because a GDI object must
    // not be deleted while it is selected. The pen belongs to the grid.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

CRect CQVTPGridColorItem::GetTooltipRect() const
{
    CRect rect = m_rect;
    rect.left += m_rect.Height();
    return rect;
}

void CQVTPGridColorItem::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    rectEdit = m_rect;
    if (pGrid != NULL)
        rectEdit.right = std::min<int>(rectEdit.right, pGrid->GetListRect().right);
    rectEdit.DeflateRect(0, 2);
    rectEdit.left += m_rect.Height() - (pGrid != NULL ? pGrid->GetLeftItemBorderOffset() : 0) + 4;
    // Must run before m_rectButton is read, because the edit ends one pixel to the left of the
    // button.
    AdjustButtonRect();
    rectEdit.right = m_rectButton.left - 1;
    rectSpin.SetRectEmpty();
}

BOOL CQVTPGridColorItem::OnEdit(LPPOINT)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL)
        return FALSE;
    // Cleared first, so that a failed creation does not leave a pointer to an earlier editor.
    m_pWndInPlace = NULL;
    CRect rectEdit, rectSpin;
    AdjustInPlaceEditRect(rectEdit, rectSpin);
    CQVTPMaskEdit* pEdit = new CQVTPMaskEdit;
    // The mask takes up to six characters from the hex digits, the same form that FormatValue
    // writes and OnUpdateValue reads.
    pEdit->SetMask(_T("AAAAAA"), _T("______"), _T(' '), _T("01234567890ABCDEFabcdef"));
    pEdit->SetPrompt(m_strAutoColor, (COLORREF)-1, TRUE);
    DWORD dwStyle = WS_VISIBLE | WS_CHILD;
    if (!m_bEnabled)
        dwStyle |= ES_READONLY;
    if (!pEdit->Create(dwStyle, rectEdit, pGrid, 1))
    {
        delete pEdit;
        return FALSE;
    }
    m_pWndInPlace = pEdit;
    pEdit->SetWindowText(FormatValue());
    pEdit->SetFont(pGrid->GetFont());
    pEdit->SetFocus();
    // From here on SetColor also writes its text into the editor.
    m_bInPlaceEdit = TRUE;
    return TRUE;
}

BOOL CQVTPGridColorItem::OnUpdateValue()
{
    const CString strText = GetEditText();
    unsigned r = 0, g = 0, b = 0;
    // All three pairs must parse. ff8000 gives RGB(255, 128, 0), while an empty or unreadable text
    // gives the automatic colour, -1.
    const COLORREF color = _stscanf(strText, _T("%2x%2x%2x"), &r, &g, &b) == 3 ? RGB(r, g, b) : (COLORREF)-1;
    if (CanUpdateData())
    {
        const COLORREF colorOld = m_Color;
        SetColor(color);
        // Notifies only on a real change, so leaving the editor without altering the colour raises
        // no event.
        if (m_Color != colorOld)
            NotifyChanged();
    }
    return TRUE;
}

void CQVTPGridColorItem::OnClickButton(CPoint)
{
    // Set and redrawn before the popup is built, so the button already looks pressed when the
    // colours appear.
    m_bButtonIsDown = TRUE;
    Redraw();
    m_pPopup = NULL;
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL || pGrid->GetSafeHwnd() == NULL)
        return;
    // The bar reports the chosen colour and its closing to the grid, not to a menu button.
    CList<COLORREF, COLORREF> lstDocColors;
    CColorPopup* pPopup = new CColorPopup(m_Colors, m_Color, NULL, NULL, NULL, lstDocColors, m_nColumnsNumber, -1, -1,
                                          m_ColorAutomatic, (UINT)-1);
    CQVTPColorBar& bar = pPopup->GetColorBar();
    bar.SetGridOwner(pGrid);
    // The extra buttons appear only when they have a caption.
    if (!m_strOtherColor.IsEmpty())
        bar.EnableOtherButton(m_strOtherColor, !m_bStdColorDlg, TRUE);
    if (!m_strAutoColor.IsEmpty())
        bar.EnableAutomaticButton(m_strAutoColor, m_ColorAutomatic, TRUE);
    CPoint pt(m_rect.left + 1, m_rectButton.bottom + 1);
    // The popup is placed in screen coordinates, just below the button and lined up with the left
    // edge of the item.
    pGrid->ClientToScreen(&pt);
    m_pPopup = pPopup; // known before the focus moves, so the edit's focus loss keeps editing
    if (!pPopup->CreateMenuWindow(pGrid, pt.x, pt.y, NULL, FALSE, TRUE))
    {
        m_pPopup = NULL; // the popup freed itself with its window
        return;
    }
    if (bar.GetSafeHwnd() != NULL)
        bar.SetFocus();
}

BOOL CQVTPGridColorItem::CanEndEditOnFocus(CWnd* pWnd)
{
    // With a popup recorded, the answer is FALSE only when the focus goes to that popup itself.
    // Without one, it is FALSE only when no window is given.
    if (m_pPopup != NULL)
        return pWnd == NULL || (CWnd*)m_pPopup != pWnd;
    return pWnd != NULL;
}

void CQVTPGridColorItem::WriteToArchive(CArchive& ar)
{
    CQVTPGridItem::WriteToArchive(ar);
    ar << (DWORD)m_Color << (DWORD)m_ColorAutomatic << m_strAutoColor << m_bStdColorDlg << m_strOtherColor
       << m_nColumnsNumber;
}

void CQVTPGridColorItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    CQVTPGridItem::ReadFromArchive(ar, bSkip);
    DWORD dwColor = 0, dwAuto = 0;
    CString strAuto, strOther;
    int nStd = 0, nColumns = 0;
    // Everything goes into locals in the order WriteToArchive used, so this class's own fields
    // stay untouched if the data is rejected or skipped.
    ar >> dwColor >> dwAuto >> strAuto >> nStd >> strOther >> nColumns;
    // Checked before the skip test, so an invalid column count raises an archive exception even
    // for an item that is being skipped.
    if (!CQVTPColorBar::IsStoredColumnCount(nColumns))
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (bSkip)
        return;
    m_Color = dwColor;
    m_ColorAutomatic = dwAuto;
    m_strAutoColor = strAuto;
    m_bStdColorDlg = nStd;
    m_strOtherColor = strOther;
    m_nColumnsNumber = nColumns;
    m_bValueChanged = TRUE;
}

// ---- date-time item ------------------------------------------------------------------------

CQVTPGridDateTimeItem::CQVTPGridDateTimeItem() : CQVTPGridItem(COleVariant(0.0, VT_DATE)), m_nMode(0)
{
    m_dwFlags = 0x20;
}

CQVTPGridDateTimeItem::CQVTPGridDateTimeItem(const COleDateTime& date, UINT nMode)
    : CQVTPGridItem(COleVariant((DATE)date, VT_DATE)), m_nMode(nMode)
{
    m_dwFlags = 0x20;
}

// Formats the value with the user's locale. A value that cannot be converted to a date gives an
// empty string. With only one mode bit set that part is returned alone; with both or neither, date
// and time are joined by a space. Seconds are left out of the text but remain in the value.
CString CQVTPGridDateTimeItem::FormatValue()
{
    const COleVariant var = VariantToTypeHelper(m_varValue, VT_DATE);
    SYSTEMTIME st = {};
    if (var.vt != VT_DATE || !::VariantTimeToSystemTime(var.date, &st))
        return CString();
    TCHAR szDate[128] = {}, szTime[128] = {};
    ::GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, NULL, szDate, 128);
    ::GetTimeFormat(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, NULL, szTime, 128);
    const UINT nParts = m_nMode & (ModeDate | ModeTime);
    if (nParts == ModeDate)
        return szDate;
    if (nParts == ModeTime)
        return szTime;
    CString str = szDate;
    if (szTime[0] != 0)
    {
        str += _T(" ");
        str += szTime;
    }
    return str;
}

// Gives NULL when no editor is open or when it is of another class, so callers must test the
// result.
CQVTPDateTimeCtrl* CQVTPGridDateTimeItem::GetDateTimeCtrl() const
{
    return DYNAMIC_DOWNCAST(CQVTPDateTimeCtrl, m_pWndInPlace);
}

void CQVTPGridDateTimeItem::ApplyMode(CQVTPDateTimeCtrl& wndDateTime)
{
    UINT nMode = m_nMode & (ModeDate | ModeTime);
    // No mode bits means both parts, matching how FormatValue treats a mode of 0.
    if (nMode == 0)
        nMode = ModeDate | ModeTime;
    UINT uiFlags = 0;
    if (nMode & ModeDate)
        uiFlags |= 0x12;
    if (nMode & ModeTime)
        uiFlags |= 0x84;
    wndDateTime.SetState(uiFlags, 0xBF);
}

void CQVTPGridDateTimeItem::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    CQVTPGridItem::AdjustInPlaceEditRect(rectEdit, rectSpin);
    rectEdit.bottom++;
}

CWnd* CQVTPGridDateTimeItem::CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL)
        return NULL;
    CQVTPDateTimeCtrl* pCtrl = new CQVTPDateTimeCtrl;
    // Done before creation so the control keeps the cell's rectangle instead of choosing its own
    // size.
    pCtrl->SetAutoSize(FALSE);
    if (!pCtrl->Create(_T(""), 0x50000000, rectEdit, pGrid, 1))
    {
        delete pCtrl;
        return NULL;
    }
    pCtrl->SetFont(pGrid->GetFont());
    TCHAR szPicture[261] = {};
    ::GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, szPicture, 260);
    const CString strPicture = szPicture;
    // The long form is looked for first, because MMMM also contains MMM. A picture of d MMMM yyyy
    // gives 1, dd-MMM-yy gives 0 and M/d/yyyy gives 2. If the locale query fails the buffer stays
    // empty, which also gives 2.
    pCtrl->m_nMonthDisplay = strPicture.Find(_T("MMMM")) >= 0 ? 1 : strPicture.Find(_T("MMM")) >= 0 ? 0 : 2;
    ApplyMode(*pCtrl);
    const COleVariant var = VariantToTypeHelper(m_varValue, VT_DATE);
    pCtrl->SetDate(var.vt == VT_DATE ? var.date : 0.0);
    if (pGrid->IsVisualManagerStyle())
        pCtrl->SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    const CQVTPGridColors& colors = pGrid->GetColorTheme();
    // A theme colour of -1 means it is not set, so the global window colours are used instead.
    pCtrl->SetTextColor(colors.m_clrText != (COLORREF)-1 ? colors.m_clrText : G.ColorWindowText, FALSE);
    pCtrl->SetBackgroundColor(colors.m_clrBackground != (COLORREF)-1 ? colors.m_clrBackground : G.ColorBarWindow,
                              FALSE);
    bDefaultFormat = FALSE;
    return pCtrl;
}

BOOL CQVTPGridDateTimeItem::OnUpdateValue()
{
    CQVTPDateTimeCtrl* pCtrl = GetDateTimeCtrl();
    if (pCtrl == NULL || !CanUpdateData())
        return TRUE;
    const DATE dateNew = pCtrl->GetDate();
    const COleVariant var = VariantToTypeHelper(m_varValue, VT_DATE);
    // The old date is taken before m_varValue is overwritten, since the comparison below needs
    // both.
    const DATE dateOld = var.vt == VT_DATE ? var.date : 0.0;
    m_varValue = COleVariant(dateNew, VT_DATE);
    m_bValueChanged = TRUE;
    // Half a second, in days: closer values count as unchanged.
    if (std::fabs(dateNew - dateOld) >= 5.787037037037037e-6)
        NotifyChanged();
    return TRUE;
}

BOOL CQVTPGridDateTimeItem::PushChar(UINT nChar)
{
    CQVTPDateTimeCtrl* pCtrl = GetDateTimeCtrl();
    if (m_bEnabled && m_bAllowEdit && pCtrl != NULL)
    {
        // The character is passed on as a key press, and virtual key codes for letters match the
        // capitals, so a is sent as A. CharUpper converts a single character when the pointer's
        // high part is zero, which is why the character is cast to a pointer.
        pCtrl->SendMessage(WM_KEYDOWN, (WPARAM)(UINT_PTR)::CharUpper((LPTSTR)(UINT_PTR)nChar), 0);
        return TRUE;
    }
    // With no date-time editor to take the key, or with editing disabled, any open editing ends
    // and the key is reported as not handled.
    CloseEditorAndCapture();
    return FALSE;
}

void CQVTPGridDateTimeItem::WriteToArchive(CArchive& ar)
{
    CQVTPGridItem::WriteToArchive(ar);
    ar << (DWORD)m_nMode;
}

void CQVTPGridDateTimeItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    CQVTPGridItem::ReadFromArchive(ar, bSkip);
    DWORD dwMode = 0;
    // Read even when skipping, to keep the archive position right; only the assignment is left
    // out.
    ar >> dwMode;
    if (!bSkip)
        m_nMode = dwMode;
}
