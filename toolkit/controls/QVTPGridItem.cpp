// One cell of the grid: value, text, painting, in-place editing and archive.
#include "QVTPGridCtrl.h"

#include "QVTPAccessibility.h"
#include "QVTPControlsSupport.h"
#include "QVTPDrawManager.h"
#include "QVTPEdit.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMaskEdit.h"
#include "QVTPSliderCtrl.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPVariantHelper.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

// Formats, parses, paints, prints, edits and archives the variant held by one grid cell. Text
// flows out through FormatValue, which GetLabel caches behind m_bValueChanged, and flows back from
// the in-place editor through OnUpdateValue and TextToValue. OnEdit creates the editor with its
// combo and spin, and OnEndEdit destroys them without saving, so OnUpdateValue has to run first if
// the typed text is to be kept. A cell in a merged range shows and edits the value of the range's
// top left cell. The owning row leads to the grid, which supplies colours, fonts and selection.
IMPLEMENT_SERIAL(CQVTPGridItem, CObject, VERSIONABLE_SCHEMA | 1)

const LPCTSTR CQVTPGridItem::m_strFormatChar = _T("%c");
const LPCTSTR CQVTPGridItem::m_strFormatShort = _T("%d");
const LPCTSTR CQVTPGridItem::m_strFormatLong = _T("%ld");
const LPCTSTR CQVTPGridItem::m_strFormatUShort = _T("%u");
const LPCTSTR CQVTPGridItem::m_strFormatULong = _T("%u");
// Floating-point cells show two decimals, while the variant keeps its full precision: 1.2345 is
// shown as 1.23. OnUpdateValue relies on comparing these texts to leave an unedited number alone.
const LPCTSTR CQVTPGridItem::m_strFormatFloat = _T("%.2f");
const LPCTSTR CQVTPGridItem::m_strFormatDouble = _T("%.2lf");
// The scan formats differ by type because scanf writes through a pointer: %f fills a float and %lf
// a double, and swapping them would write the wrong number of bytes.
const LPCTSTR CQVTPGridItem::m_strScanFloat = _T("%f");
const LPCTSTR CQVTPGridItem::m_strScanDouble = _T("%lf");

namespace
{
// Decimal text as a 64-bit number; FALSE when it does not fit.
BOOL ParseSigned(const CString& strText, LONGLONG& value)
{
    // The runtime sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // make a good number look too large.
    errno = 0;
    value = _tcstoi64(strText, NULL, 10);
    return errno != ERANGE;
}

// Unsigned counterpart of ParseSigned. A leading minus is accepted only when the number is zero,
// so "-0" gives 0 and "-5" returns FALSE.
BOOL ParseUnsigned(const CString& strText, ULONGLONG& value)
{
    // Works on a trimmed copy so that a minus sign after leading blanks is still found at index 0.
    CString str = strText;
    str.TrimLeft();
    // The runtime wraps a minus sign into a huge number; an unsigned cell refuses it.
    if (!str.IsEmpty() && str[0] == _T('-'))
    {
        LONGLONG n = 0;
        if (ParseSigned(str, n) && n == 0)
        {
            value = 0;
            return TRUE;
        }
        return FALSE;
    }
    errno = 0;
    value = _tcstoui64(str, NULL, 10);
    return errno != ERANGE;
}

BOOL InRange(LONGLONG n, LONGLONG lo, LONGLONG hi)
{
    return n >= lo && n <= hi;
}
} // namespace

CQVTPGridItem::CQVTPGridItem()
{
    // Init releases m_pMerged when it is not NULL, so the pointer must be cleared before the call;
    // otherwise Init would release through an uninitialised pointer.
    m_pMerged = NULL;
    Init();
    SetFlags();
    m_dwData = 0;
    m_bValueChanged = FALSE;
}

// Builds a cell with a value. Init leaves m_dwData and the mask strings alone, so the initialiser
// list survives it, but it clears m_bValueChanged, which is why that flag is set afterwards.
CQVTPGridItem::CQVTPGridItem(const COleVariant& varValue, DWORD_PTR dwData, LPCTSTR lpszEditMask,
                             LPCTSTR lpszEditTemplate, LPCTSTR lpszValidChars)
    : m_varValue(varValue), m_dwData(dwData), m_strEditMask(lpszEditMask), m_strEditTemplate(lpszEditTemplate),
      m_strValidChars(lpszValidChars)
{
    m_pMerged = NULL;
    Init();
    // Needs m_varValue to be filled already, since the flags are chosen from the variant's type.
    SetFlags();
    m_bValueChanged = TRUE;
    // A Boolean cell starts with editing off, so OnEdit refuses it until m_bAllowEdit is turned
    // on.
    if (m_varValue.vt == VT_BOOL)
        m_bAllowEdit = FALSE;
}

// Gives back the counted reference to the merged range and destroys any open editor. It calls
// DestroyInPlaceControls rather than OnEndEdit, so the grid is not notified about a cell that is
// going away.
CQVTPGridItem::~CQVTPGridItem()
{
    if (m_pMerged != NULL)
    {
        m_pMerged->Release();
        m_pMerged = NULL;
    }
    DestroyInPlaceControls();
}

void CQVTPGridItem::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        ReadFromArchive(ar, FALSE);
    else
        WriteToArchive(ar);
}

void CQVTPGridItem::Init()
{
    // Until SetOwnerRow supplies a row, GetOwnerGrid returns NULL, so the methods that need the
    // grid test for that first.
    m_pParentRow = NULL;
    m_nIdColumn = -1;
    m_bEnabled = TRUE;
    m_bAllowEdit = TRUE;
    m_bReadOnly = FALSE;
    m_bIsSelected = FALSE;
    m_bInPlaceEdit = FALSE;
    m_pWndInPlace = NULL;
    m_pWndCombo = NULL;
    m_pWndSpin = NULL;
    m_bButtonIsDown = FALSE;
    m_bValueIsTruncated = FALSE;
    m_nDropDownWidth = 50;
    m_nDropDownHeight = 400;
    m_rect.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    m_nMinValue = 0;
    m_nMaxValue = 0;
    // A colour of -1 means not set; OnFillBackground then takes the colour from the grid's theme,
    // the row colours or the visual manager.
    m_clrBackground = (COLORREF)-1;
    m_clrText = (COLORREF)-1;
    m_iImage = -1;
    if (m_pMerged != NULL)
        m_pMerged->Release();
    m_pMerged = NULL;
    // -1 switches off the data bar, the colour scale and the icon set. Values from 0 to 100 are
    // positions on each scale.
    m_nDataBarValue = -1;
    m_nColorScaleValue = -1;
    m_nIconSetValue = -1;
    m_bValueChanged = FALSE;
}

void CQVTPGridItem::SetFlags()
{
    m_dwFlags = m_varValue.vt == VT_BOOL ? 0x21 : 0x20;
}

CQVTPGridCtrl* CQVTPGridItem::GetOwnerGrid() const
{
    return m_pParentRow != NULL ? m_pParentRow->m_pWndList : NULL;
}

int CQVTPGridItem::GetAlign() const
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    return pGrid != NULL ? pGrid->GetColumnAlign(m_nIdColumn) : 0;
}

// Tells which value types are typed as plain text. PushChar, OnSetCursor and OnCtlColor share this
// list; Booleans, dates, currency and decimals are not in it.
BOOL CQVTPGridItem::IsTextEditedKind(VARTYPE vt)
{
    switch (vt)
    {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BSTR: case VT_UI1: case VT_UI2: case VT_UI4:
    case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
        return TRUE;
    }
    return FALSE;
}

// ---- value and text ------------------------------------------------------------------------

CString CQVTPGridItem::FormatValue()
{
    // A merged cell formats the main cell's value, so every cell of the range yields the same
    // text. The main cell itself, or a cell whose main item is not found, uses its own value.
    CQVTPGridItem* pMain = GetMergedMainItem();
    const COleVariant& var = pMain != NULL && pMain != this ? pMain->m_varValue : m_varValue;
    CString str;
    switch (var.vt)
    {
    case VT_I2: str.Format(m_strFormatShort, (int)var.iVal); break;
    case VT_I4: str.Format(m_strFormatLong, var.lVal); break;
    // The cast makes the argument match %ld, which expects a long.
    case VT_INT: str.Format(m_strFormatLong, (long)var.intVal); break;
    case VT_R4: str.Format(m_strFormatFloat, (double)var.fltVal); break;
    case VT_R8: str.Format(m_strFormatDouble, var.dblVal); break;
    case VT_CY: qvtpGlobalUtils.CurrencyToString(str, var.cyVal); break;
    case VT_DATE: str = COleDateTime(var.date).Format(0, 1024); break;
    case VT_BSTR: str = var.bstrVal; break;
    case VT_BOOL:
    {
        // The words for true and false belong to the grid; a cell without a grid falls back to the
        // English ones. TextToValue makes the same choice, so the text can be read back.
        const COleVariant varBool = VariantToTypeHelper(var, VT_BOOL);
        CQVTPGridCtrl* pGrid = GetOwnerGrid();
        const BOOL bTrue = varBool.vt == VT_BOOL && varBool.boolVal != VARIANT_FALSE;
        if (pGrid != NULL)
            str = bTrue ? pGrid->GetTrueText() : pGrid->GetFalseText();
        else
            str = bTrue ? _T("True") : _T("False");
        break;
    }
    case VT_DECIMAL: qvtpGlobalUtils.DecimalToString(str, var.decVal); break;
    // Widened to unsigned so that the byte is printed as a number, 65 and not the letter A.
    case VT_UI1: str.Format(m_strFormatUShort, (unsigned)var.bVal); break;
    case VT_UI2: str.Format(m_strFormatUShort, (unsigned)var.uiVal); break;
    case VT_UI4: str.Format(m_strFormatULong, (unsigned)var.ulVal); break;
    case VT_UINT: str.Format(m_strFormatULong, (unsigned)var.uintVal); break;
    case VT_I8:
    {
        // The longest 64-bit decimal, -9223372036854775808, takes 20 characters and the
        // terminator, so 32 are enough.
        TCHAR sz[32];
        _i64tot(var.llVal, sz, 10);
        str = sz;
        break;
    }
    case VT_UI8:
    {
        TCHAR sz[32];
        _ui64tot(var.ullVal, sz, 10);
        str = sz;
        break;
    }
    }
    return str;
}

// Parses text into the variant without changing its type. On FALSE the old value and the label
// flag stay as they were. Empty text stores 0 in the integer and floating-point kinds.
BOOL CQVTPGridItem::TextToValue(const CString& strText)
{
    // Integer kinds refuse text outside their range (and unsigned kinds a negative number)
    // instead of wrapping it into another value.
    LONGLONG n = 0;
    ULONGLONG u = 0;
    switch (m_varValue.vt)
    {
    case VT_I2:
        // Parsing in 64 bits first lets the range test see the real number: 40000 parses, exceeds
        // 32767 and is refused instead of wrapping to -25536.
        if (!ParseSigned(strText, n) || !InRange(n, SHRT_MIN, SHRT_MAX))
            return FALSE;
        m_varValue.iVal = (SHORT)n;
        break;
    case VT_I4:
    case VT_INT:
        if (!ParseSigned(strText, n) || !InRange(n, INT_MIN, INT_MAX))
            return FALSE;
        // VT_I4 and VT_INT can share this assignment because lVal and intVal occupy the same 32
        // bits of the variant's union.
        m_varValue.lVal = (LONG)n;
        break;
    case VT_R4:
    {
        // Starts at 0 because a scan that matches nothing leaves the variable untouched.
        float f = 0;
        if (!strText.IsEmpty())
            _stscanf(strText, m_strScanFloat, &f);
        m_varValue.fltVal = f;
        break;
    }
    case VT_R8:
    {
        double d = 0;
        if (!strText.IsEmpty())
            _stscanf(strText, m_strScanDouble, &d);
        m_varValue.dblVal = d;
        break;
    }
    case VT_CY:
    {
        // Converted into a local first, so a refused text cannot leave a half-written amount in
        // the cell.
        CURRENCY cy;
        if (!qvtpGlobalUtils.StringToCurrency(cy, strText))
            return FALSE;
        m_varValue.cyVal = cy;
        break;
    }
    case VT_BSTR:
        m_varValue.SetString(strText);
        break;
    case VT_BOOL:
    {
        CQVTPGridCtrl* pGrid = GetOwnerGrid();
        const CString strTrue = pGrid != NULL ? pGrid->GetTrueText() : CString(_T("True"));
        // Only an exact match with the true text, case included, gives true; any other text gives
        // false.
        m_varValue.boolVal = strText == strTrue ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    }
    case VT_DECIMAL:
    {
        DECIMAL dec;
        if (!qvtpGlobalUtils.StringToDecimal(dec, strText))
            return FALSE;
        const VARTYPE vt = m_varValue.vt;
        m_varValue.decVal = dec;
        m_varValue.vt = vt; // the decimal's first word is the variant's type
        break;
    }
    case VT_UI1:
        if (!ParseUnsigned(strText, u) || u > 255)
            return FALSE;
        m_varValue.bVal = (BYTE)u;
        break;
    case VT_UI2:
        if (!ParseUnsigned(strText, u) || u > USHRT_MAX)
            return FALSE;
        m_varValue.uiVal = (USHORT)u;
        break;
    case VT_UI4:
    case VT_UINT:
        // Same bound for both 32-bit unsigned kinds: 4294967295 is stored and 4294967296 is
        // refused.
        if (!ParseUnsigned(strText, u) || u > UINT_MAX)
            return FALSE;
        m_varValue.ulVal = (ULONG)u;
        break;
    case VT_I8:
        if (!ParseSigned(strText, n))
            return FALSE;
        m_varValue.llVal = n;
        break;
    case VT_UI8:
        if (!ParseUnsigned(strText, u))
            return FALSE;
        m_varValue.ullVal = u;
        break;
    // Dates and empty variants end here: they have no conversion from text, so the edit is
    // refused.
    default:
        return FALSE;
    }
    m_bValueChanged = TRUE;
    return TRUE;
}

// Returns the cached text and formats again only when m_bValueChanged is set. Code that changes
// the value, the owner row or the merged range has to set that flag, or the old text stays on
// screen.
const CString& CQVTPGridItem::GetLabel()
{
    if (m_bValueChanged)
    {
        m_strLabel = FormatValue();
        m_bValueChanged = FALSE;
    }
    return m_strLabel;
}

// Replaces the value but keeps the cell's type: once a cell holds a type, a value of another type
// is ignored without an error. Call EmptyValue first to store a different type, since an empty
// cell accepts any.
void CQVTPGridItem::SetValue(const VARIANT& varValue, BOOL bRedraw)
{
    // VariantCopyInd below follows the reference, so VT_BYREF is dropped before comparing: a
    // reference to a VT_I4 may go into a VT_I4 cell.
    const VARTYPE vtNew = (VARTYPE)(varValue.vt & ~VT_BYREF);
    if (m_varValue.vt != VT_EMPTY && m_varValue.vt != vtNew)
        return;
    // Remembered now because OnEndEdit clears m_bInPlaceEdit, and the end of the method must know
    // whether to return to the cell.
    const BOOL bWasEditing = m_bInPlaceEdit;
    if (bWasEditing)
        OnEndEdit();
    // Copied into a temporary, so a failed copy throws with the old value still in place.
    COleVariant varCopy;
    if (FAILED(::VariantCopyInd(&varCopy, const_cast<VARIANT*>(&varValue))))
        AfxThrowOleException(E_INVALIDARG);
    m_varValue = varCopy;
    m_bValueChanged = TRUE;
    if (bRedraw)
        Redraw();
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    // Ending the edit took the editor away, so the cell is made current and selected again, with a
    // flag telling the grid that the selection follows a new value.
    if (bWasEditing && pGrid != NULL)
    {
        pGrid->m_dwSelFlags = CQVTPGridCtrl::SelectAfterSetValue;
        pGrid->SetCurrentByPoint(m_pParentRow, m_rect.TopLeft());
        pGrid->SelectItem(GetId(), CQVTPGridCtrl::SelectAfterSetValue);
    }
}

// Sets the variant to VT_EMPTY, which also forgets its type, so the next SetValue may bring any
// type. An open editor is closed and its text dropped.
void CQVTPGridItem::EmptyValue(BOOL bRedraw)
{
    if (m_bInPlaceEdit)
        OnEndEdit();
    m_varValue.Clear();
    m_bValueChanged = TRUE;
    if (bRedraw)
        Redraw();
}

BOOL CQVTPGridItem::ResetItem(BOOL bRedraw)
{
    EmptyValue(bRedraw);
    m_dwData = 0;
    m_strEditMask.Empty();
    m_strEditTemplate.Empty();
    m_strValidChars.Empty();
    m_lstOptions.RemoveAll();
    m_nDropDownWidth = 50;
    m_nDropDownHeight = 400;
    m_bEnabled = TRUE;
    m_bAllowEdit = TRUE;
    m_dwFlags = 0;
    m_nMinValue = m_nMaxValue = 0;
    m_clrBackground = m_clrText = (COLORREF)-1;
    m_iImage = -1;
    NotifyChanged();
    return TRUE;
}

// Converts through a temporary: if the conversion fails, value and type remain unchanged and FALSE
// is returned.
BOOL CQVTPGridItem::ChangeType(VARTYPE vt)
{
    COleVariant var;
    if (FAILED(::VariantChangeType(&var, &m_varValue, 0, vt)))
        return FALSE;
    m_varValue = var;
    m_bValueChanged = TRUE;
    return TRUE;
}

void CQVTPGridItem::Redraw()
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    // An empty m_rect means the cell has no place on screen, so there is nothing to invalidate.
    if (pGrid == NULL || pGrid->GetSafeHwnd() == NULL || m_rect.IsRectEmpty())
        return;
    CRect rect = m_rect;
    // OnDrawBorders paints its lines on the right and bottom edges, one pixel outside the
    // half-open rectangle, so the invalid area has to reach one pixel further.
    rect.InflateRect(1, 1);
    pGrid->InvalidateRect(rect);
    // UpdateWindow paints at once; m_bNoUpdateWindow leaves the painting to the next WM_PAINT,
    // which lets many changes share one repaint.
    if (!pGrid->m_bNoUpdateWindow)
        pGrid->UpdateWindow();
}

// Records the selection and keeps a button rectangle only for the grid's current cell. In a
// selection of several cells the others get an empty one.
void CQVTPGridItem::Select(BOOL bSelect)
{
    m_bIsSelected = bSelect;
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (bSelect && HasButton() && pGrid != NULL && pGrid->GetCurrentId() == GetId())
        AdjustButtonRect();
    else
        m_rectButton.SetRectEmpty();
}

// A cell without a row reports row -1.
CQVTPGridItemID CQVTPGridItem::GetId() const
{
    return CQVTPGridItemID(m_pParentRow != NULL ? m_pParentRow->m_nIdRow : -1, m_nIdColumn);
}

// Attaches the cell to a row, which also gives it its grid. The label is marked stale because the
// grid's texts for true and false may now apply.
void CQVTPGridItem::SetOwnerRow(CQVTPGridRow* pRow)
{
    m_pParentRow = pRow;
    m_bValueChanged = TRUE;
    // A row of several lines word-wraps its items from the top.
    if (pRow != NULL && pRow->m_nLines > 1)
        m_dwFlags = (m_dwFlags & ~DefaultFlag) | AlignTop | MultiLine | WordWrap;
}

// Marks the label stale and passes the change up to the row with the cell's position.
// OnUpdateValue calls it after a successful edit.
void CQVTPGridItem::NotifyChanged()
{
    m_bValueChanged = TRUE;
    if (m_pParentRow != NULL)
        m_pParentRow->OnItemChanged(this, m_pParentRow->m_nIdRow, m_nIdColumn);
}

// Says whether the grid lets edits reach the cell's data. A cell without a grid may be updated.
BOOL CQVTPGridItem::CanUpdateData() const
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    return pGrid == NULL || pGrid->m_bUpdateItemData;
}

LRESULT CQVTPGridItem::QueryGrid()
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    return pGrid != NULL ? pGrid->QueryItem(this) : 0;
}

// Offers a tooltip only when the last OnDrawValue found the text cut short; otherwise the string
// is empty.
CString CQVTPGridItem::GetValueTooltip()
{
    return m_bValueIsTruncated ? FormatValue() : CString();
}

// ---- merged ranges -------------------------------------------------------------------------

void CQVTPGridItem::SetMergedRange(CQVTPGridMergedRange* pRange)
{
    if (m_pMerged != NULL)
        m_pMerged->Release();
    m_pMerged = pRange;
    if (m_pMerged != NULL)
        m_pMerged->AddRef();
    m_bValueChanged = TRUE;
}

CRect CQVTPGridItem::GetMergedRect() const
{
    return m_pMerged != NULL ? m_pMerged->m_rect : CRect(0, 0, 0, 0);
}

BOOL CQVTPGridItem::GetMergedIds(CQVTPGridRange& range) const
{
    if (m_pMerged == NULL)
        return FALSE;
    range = m_pMerged->m_range;
    return TRUE;
}

// Finds the cell at the range's top row and left column, which holds the value for the whole
// range. NULL comes back for an unmerged cell, a cell without a grid or a row that is not found,
// and the callers then use the cell itself.
CQVTPGridItem* CQVTPGridItem::GetMergedMainItem() const
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (m_pMerged == NULL || pGrid == NULL)
        return NULL;
    CQVTPGridRow* pRow = pGrid->FindRowById(m_pMerged->m_range.m_nTopRow);
    return pRow != NULL ? pRow->GetItem(m_pMerged->m_range.m_nLeftColumn) : NULL;
}

void CQVTPGridItem::OnMergedLayout()
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid != NULL)
        pGrid->RegisterMergedItem(m_rect, this);
}

void CQVTPGridItem::GetBorders(CRect& rect) const
{
    rect.SetRect(0, 0, 1, 1); // left 0, top 0, right 1, bottom 1
}

void CQVTPGridItem::GetBordersRect(CRect& rect) const
{
    CRect borders;
    GetBorders(borders);
    // Turns border widths into flags of 0 or 1, whatever widths an override of GetBorders returns.
    rect.SetRect(borders.left != 0, borders.top != 0, borders.right != 0, borders.bottom != 0);
}

// ---- painting ------------------------------------------------------------------------------

void CQVTPGridItem::OnDrawValue(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    const COLORREF clrText = OnFillBackground(pDC, rect);
    COLORREF clrOld = (COLORREF)-1;
    if (clrText != (COLORREF)-1)
        clrOld = pDC->SetTextColor(clrText);
    if (!m_bInPlaceEdit)
    {
        OnDrawColorScale(pDC, rect);
        if (!m_bInPlaceEdit)
            OnDrawDataBar(pDC, rect);
    }
    // Takes the rectangle by reference and moves its edges past the icons, so the text below
    // starts beside them.
    OnDrawImages(pDC, rect);
    rect.DeflateRect(3, 2);

    CQVTPGridItem* pMain = GetMergedMainItem();
    // Text, flags and alignment come from the main cell of a merged range, while background and
    // images are this cell's own.
    CQVTPGridItem* pSource = pMain != NULL ? pMain : this;
    const CString strText = pSource->GetLabel();
    const DWORD dwFlags = pSource->m_dwFlags;
    const int nAlign = pSource->GetAlign();
    UINT uiFormat = DT_END_ELLIPSIS | DT_NOPREFIX;
    uiFormat |= nAlign == 2 ? DT_CENTER : nAlign == 1 ? DT_RIGHT : DT_LEFT;
    if (!(dwFlags & AlignTop))
        uiFormat |= (dwFlags & AlignBottom) ? DT_BOTTOM : DT_VCENTER;
    if (dwFlags & MultiLine)
    {
        if (dwFlags & WordWrap)
            uiFormat |= DT_WORDBREAK;
    }
    else
        uiFormat |= DT_SINGLELINE;
    // DrawCellText reports whether the text was cut; GetValueTooltip depends on this result.
    if (pGrid != NULL)
        m_bValueIsTruncated = pGrid->DrawCellText(pDC, strText, rect, uiFormat);
    else
        pDC->DrawText(strText, rect, uiFormat);
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
}

void CQVTPGridItem::OnDrawImages(CDC* pDC, CRect& rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    const BOOL bIconSet = m_nIconSetValue >= 0 && m_nIconSetValue <= 100;
    if (m_iImage < 0 && !bIconSet)
        return;
    if (bIconSet && !m_bInPlaceEdit)
        OnDrawIconSet(pDC, rect);
    CImageList* pImages = pGrid != NULL ? pGrid->GetImageList() : NULL;
    if (m_iImage >= 0 && pImages != NULL && pImages->GetSafeHandle() != NULL)
    {
        IMAGEINFO info;
        if (pImages->GetImageInfo(m_iImage, &info))
        {
            const CSize size(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
            if (rect.Width() > size.cx)
            {
                // Centres the image vertically: with top 10, bottom 30 and a height of 16, (10 +
                // 30 - 16 + 1) / 2 gives 12, leaving 12 to 28 for the image. An image as wide as
                // the cell or wider is left out.
                pImages->Draw(pDC, m_iImage, CPoint(rect.left + 1, (rect.top + rect.bottom - size.cy + 1) / 2),
                              ILD_TRANSPARENT);
                rect.left += size.cx;
            }
        }
    }
}

void CQVTPGridItem::OnDrawIconSet(CDC* pDC, CRect& rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    const CQVTPGridIconSet* pSet = pGrid != NULL ? pGrid->GetIconSet(m_nIdColumn) : NULL;
    if (pSet == NULL || pSet->m_pImages == NULL || pSet->m_pImages->GetSafeHandle() == NULL)
        return;
    const int nCount = pSet->m_pImages->GetImageCount();
    if (nCount <= 0)
        return;
    // Splits 0 to 100 evenly over the icons. With three icons, 33 gives 99 / 100 = 0, 34 gives 1,
    // and 100 gives 3, which the limit brings back to the last index, 2.
    int nIndex = std::min<int>(nCount * std::max<int>(0, m_nIconSetValue) / 100, nCount - 1);
    if (pSet->m_bReverse)
        nIndex = nCount - 1 - nIndex;
    IMAGEINFO info;
    if (!pSet->m_pImages->GetImageInfo(nIndex, &info))
        return;
    const CSize size(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    CRect rectImage = rect;
    rectImage.DeflateRect(3, 1, 3, 0);
    // A cell too narrow for the icon lets it reach the cell's far edge.
    if (rectImage.Width() < size.cx)
    {
        if (pSet->m_bAtRight)
            rectImage.left = rect.left;
        else
            rectImage.right = rect.right;
    }
    const int x = pSet->m_bAtRight ? rectImage.right - size.cx : rectImage.left;
    const int y = rectImage.top + (rectImage.Height() - size.cy) / 2;
    pSet->m_pImages->Draw(pDC, nIndex, CPoint(x, y), ILD_NORMAL);
    // Takes the icon's width and a gap of 3 off the side it was drawn on, so the text does not run
    // over it.
    if (pSet->m_bAtRight)
        rect.right -= size.cx + 3;
    else
        rect.left += size.cx + 3;
}

// Fills the cell and returns the text colour, or -1 to leave the device's colour alone. The first
// case that applies wins: selection, focused cell with a frame, the cell's own background, even
// and odd row colours, then the visual manager.
COLORREF CQVTPGridItem::OnFillBackground(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    COLORREF clrText = m_clrText;
    if (clrText == (COLORREF)-1 && pGrid != NULL)
        clrText = pGrid->GetColorTheme().m_clrText;
    // Leaves the top pixel row unpainted by the fills below.
    rect.top++;
    if (pGrid == NULL)
    {
        if (m_clrBackground != (COLORREF)-1)
            pDC->FillSolidRect(rect, m_clrBackground);
        return clrText;
    }

    // The grid's own focus flag: asking the system for the focus window costs a round trip
    // per cell.
    const BOOL bGridFocus = pGrid->GetSafeHwnd() != NULL && pGrid->IsFocused();
    CQVTPGridItem* pCurrent = pGrid->GetCurrentItem();
    BOOL bFocused = pCurrent == this && bGridFocus;
    // The current cell may be any member of a merged range, so all cells of that range count as
    // focused with it.
    if (!bFocused && m_pMerged != NULL && pCurrent != NULL && pCurrent->m_pMerged == m_pMerged && bGridFocus)
        bFocused = TRUE;
    const BOOL bFrameMode = pGrid->m_bFrameFocusedCell && !pGrid->IsFrameSuppressed();

    BOOL bHighlight = AllowsSelectionFill() &&
                      (m_bIsSelected || (pGrid->m_bWholeRowSel && pGrid->m_bHighlightSel && m_pParentRow != NULL &&
                                         m_pParentRow->IsSelected()));
    // The selection fill gives way to the frame of the focused cell and to an open editor.
    if (bHighlight && m_pParentRow != NULL && m_pParentRow->ShowsItems() && !(bFocused && bFrameMode) &&
        !m_bInPlaceEdit)
    {
        CRect rectSel = rect;
        if (pGrid->m_bHighlightSel && pGrid->m_bWholeRowSel)
            rectSel.right++;
        COLORREF clr = pGrid->FillSelectedItem(pDC, rectSel, this);
        // The colour scale is painted over the selection fill afterwards, so a light text colour
        // meant for the selection could be hard to read on it. From a lightness of 0.7 up, the
        // button text colour is used instead.
        if (m_nColorScaleValue >= 0 && clr != (COLORREF)-1)
        {
            double h, s, l;
            CQVTPDrawManager::RgbToHls(clr, &h, &s, &l);
            if (l >= 0.7)
                clr = G.ColorBtnText;
        }
        return clr != (COLORREF)-1 ? clr : clrText;
    }
    if (bFocused && bFrameMode)
    {
        // Ends the fill at the button's left edge, so the frame goes round the value and not the
        // button.
        if (HasButton() && !m_rectButton.IsRectEmpty())
            rect.right = m_rectButton.left;
        if (pGrid->m_bFrameCell || pGrid->GetColumnsInfo().GetSortColumnCount() > 1 || pGrid->IsGrouping())
        {
            // Fills the whole area dark; the next fill covers it one pixel further in, and the rim
            // that remains is the frame.
            pDC->FillRect(rect, &G.BrushBtnDkShadow);
            rect.DeflateRect(1, 1);
        }
        if (pGrid->GetEditBackBrush() != NULL)
        {
            pDC->FillRect(rect, pGrid->GetEditBackBrush());
            return clrText;
        }
        const COLORREF clr = pVM->OnFillGridCaptionRow(pGrid, pDC, rect, bHighlight, TRUE, FALSE);
        return clrText == (COLORREF)-1 ? clr : clrText;
    }
    if (m_clrBackground != (COLORREF)-1)
    {
        pDC->FillSolidRect(rect, m_clrBackground);
        return clrText;
    }
    const CQVTPGridItemID id = GetId();
    BOOL bDrawn = FALSE;
    if (id.m_nRow >= 0 || id.m_nColumn >= 0 || (id.m_nRow == -2 && id.m_nColumn == -2))
    {
        CQVTPGridColors& colors = pGrid->GetColorTheme();
        CQVTPGridColorData& set = pGrid->IsEvenRow(id.m_nRow, id.m_nColumn) ? colors.m_EvenColors : colors.m_OddColors;
        bDrawn = set.Draw(pDC, rect);
        // The row's text colour applies only if the cell has none of its own.
        if (bDrawn && m_clrText == (COLORREF)-1 && set.m_clrText != (COLORREF)-1)
            clrText = set.m_clrText;
    }
    if (!bDrawn)
    {
        const BOOL bSorted = pGrid->m_bMarkSortedColumn && pGrid->GetColumnsInfo().IsSortColumn(m_nIdColumn);
        const COLORREF clr = pVM->OnFillGridCaptionRow(pGrid, pDC, rect, bHighlight, bFocused && bFrameMode, bSorted);
        if (clrText == (COLORREF)-1)
            clrText = clr;
    }
    return clrText;
}

// Draws a drop-down arrow for a cell with a list and a button with three dots for the others.
void CQVTPGridItem::OnDrawButton(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    pDC->FillRect(rect, pGrid != NULL && pGrid->m_bBarFaceLook ? &G.BrushBarFace : &G.BrushBtnFace);
    CQVTPToolbarComboBoxButton button;
    if (m_dwFlags & HasList)
    {
        pVM->OnDrawComboDropButton(pDC, rect, !m_bEnabled, m_bButtonIsDown, m_bButtonIsDown, &button);
        return;
    }
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(_T("..."), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pVM->OnDrawButtonBorder(pDC, &button, rect, m_bButtonIsDown ? 1 : 0);
}

void CQVTPGridItem::OnDrawBorders(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL || pGrid->GetSafeHwnd() == NULL || !pGrid->m_bGridLines)
        return;
    CRect borders;
    GetBorders(borders);
    // The lines are one pixel wide and solid: filled, not stroked with a selected pen, they
    // cost two calls a line instead of four.
    if (borders.bottom)
    {
        const COLORREF clr = pGrid->GetHorzLineColor();
        // One pixel wider than the cell, so the line also fills the corner where it meets the
        // vertical line at rect.right. From 10 to 50 it covers 41 pixels.
        pDC->FillSolidRect(rect.left, rect.bottom, rect.Width() + 1, 1, clr);
        if (!borders.top && rect.left < pGrid->GetFirstColumnEdge())
            pDC->FillSolidRect(rect.left, rect.top, rect.Width() + 1, 1, clr);
    }
    if (borders.right)
        pDC->FillSolidRect(rect.right, rect.top, 1, rect.Height(), pGrid->GetVertLineColor());
}

// Blends over two halves that meet at 50. At 75 the maximum and middle colours get weights 25 and
// 25; at 50 the weights are 0 and 50, pure middle; at 0 the minimum has all the weight.
COLORREF CQVTPGridItem::ColorScaleMix(int v, COLORREF clrMin, COLORREF clrMid, COLORREF clrMax)
{
    if (v > 100)
        v = 100;
    if (v >= 50)
        return CQVTPDrawManager::MixColorsWeighted(clrMax, clrMid, 1.0, v - 50, 100 - v);
    return CQVTPDrawManager::MixColorsWeighted(clrMin, clrMid, 1.0, 50 - v, v);
}

COLORREF CQVTPGridItem::GetColorScaleColor() const
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    COLORREF clrMin = (COLORREF)-1, clrMid = (COLORREF)-1, clrMax = (COLORREF)-1;
    if (pGrid != NULL)
        pGrid->GetColorScaleColors(clrMin, clrMid, clrMax);
    const BOOL bThemed = pGrid != NULL && pGrid->IsVisualManagerStyle();
    // Both ends are needed for a scale, so if either is unset the pair is replaced by the visual
    // manager's colours or the fixed red, yellow and green.
    if (clrMin == (COLORREF)-1 || clrMax == (COLORREF)-1)
    {
        if (bThemed)
        {
            COLORREF clrBar = 0;
            CQVTPVisualManager::GetInstance()->GetGridConditionalColors(pGrid, clrBar, clrMin, clrMax);
        }
        else
        {
            clrMin = RGB(250, 149, 150);
            clrMid = RGB(255, 235, 132);
            clrMax = RGB(99, 190, 123);
        }
    }
    // Without a middle colour, the halfway point between the two ends serves, which makes the
    // scale a plain two-colour blend.
    if (clrMid == (COLORREF)-1)
        clrMid = CQVTPDrawManager::InterpolateColors(clrMin, clrMax, 0.5);
    COLORREF clr = ColorScaleMix(m_nColorScaleValue, clrMin, clrMid, clrMax);
    if (G.IsBlackHighContrast && !bThemed)
        clr = CQVTPDrawManager::DarkenColor(clr, 0.5);
    // The scale covers the selection fill, so a selected cell is darkened a little to remain
    // recognisable.
    if (m_bIsSelected)
        clr = CQVTPDrawManager::DarkenColor(clr, 0.1);
    return clr;
}

void CQVTPGridItem::OnDrawColorScale(CDC* pDC, CRect rect)
{
    if (m_nColorScaleValue < 0)
        return;
    pDC->FillSolidRect(rect, GetColorScaleColor());
}

void CQVTPGridItem::OnDrawDataBar(CDC* pDC, CRect rect)
{
    if (m_nDataBarValue < 0 || m_nDataBarValue > 100)
        return;
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    CRect rectBar = rect;
    rectBar.DeflateRect(1, 1);
    // The share is taken from the width left after the one-pixel margin: 48 pixels at 25 give 12.
    // A value of 0 still shows a bar one pixel wide.
    rectBar.right = rectBar.left + std::max<int>(1, rectBar.Width() * m_nDataBarValue / 100);
    const CQVTPGridColorData* pColors = pGrid != NULL ? pGrid->GetColumnDataBarColors(m_nIdColumn) : NULL;
    if (pColors == NULL && pGrid != NULL)
        pColors = &pGrid->GetDataBarColors();
    if (pColors != NULL && pColors->m_clrBackground != (COLORREF)-1)
    {
        // Draws with a copy, so the colours shared by the column or grid are left as they are.
        CQVTPGridColorData colors = *pColors;
        colors.Draw(pDC, rectBar);
        return;
    }
    if (pGrid != NULL && pGrid->IsVisualManagerStyle())
    {
        CQVTPVisualManager::GetInstance()->OnDrawGridSelectionBorder(pGrid, pDC, rectBar);
        return;
    }
    pDC->FillSolidRect(rectBar, RGB(205, 221, 249));
    pDC->Draw3dRect(rectBar, RGB(156, 187, 243), RGB(156, 187, 243));
}

// Prints the text with the same alignment and wrapping rules as OnDrawValue, but in the printer's
// colour and clipped to the print area.
void CQVTPGridItem::OnPrintValue(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL)
        return;
    // The screen margin of 3 grows with the print scale: a scale of 4.5 gives 13, as the fraction
    // is cut off.
    const int nMargin = (int)(3 * pGrid->GetPrintScale());
    CRect rectText = rect;
    // Intersecting rectangles needs left before right and top before bottom, so swapped edges are
    // put in order first.
    rectText.NormalizeRect();
    CRect rectInter;
    if (!rectInter.IntersectRect(rectText, pGrid->GetPrintRect()))
        return;
    rectText.DeflateRect(nMargin, 0);
    CQVTPGridItem* pMain = GetMergedMainItem();
    CQVTPGridItem* pSource = pMain != NULL ? pMain : this;
    const int nAlign = pSource->GetAlign();
    UINT uiFormat = DT_END_ELLIPSIS | DT_NOPREFIX;
    uiFormat |= nAlign == 2 ? DT_CENTER : nAlign == 1 ? DT_RIGHT : DT_LEFT;
    if (!(pSource->m_dwFlags & AlignTop))
        uiFormat |= (pSource->m_dwFlags & AlignBottom) ? DT_BOTTOM : DT_VCENTER;
    if (pSource->m_dwFlags & MultiLine)
    {
        if (pSource->m_dwFlags & WordWrap)
            uiFormat |= DT_WORDBREAK;
    }
    else
        uiFormat |= DT_SINGLELINE;
    const COLORREF clrOld = pDC->SetTextColor(pGrid->GetPrintTextColor());
    pGrid->DrawCellText(pDC, pSource->GetLabel(), rectText, uiFormat, pGrid->GetPrintRect());
    pDC->SetTextColor(clrOld);
}

void CQVTPGridItem::OnPrintBorders(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL || pGrid->IsKindOf(RUNTIME_CLASS(CQVTPReportCtrl)))
        return;
    rect.NormalizeRect();
    const CRect& rectPrint = pGrid->GetPrintRect();
    CRect r;
    r.IntersectRect(rect, rectPrint);
    if (r.IsRectEmpty())
        return;
    // Each edge is drawn only if it lies inside the print area. A cell cut by the page's end
    // therefore gets no line at the cut, since its real edge is elsewhere.
    if (rect.top >= rectPrint.top && rect.top <= rectPrint.bottom)
    {
        pDC->MoveTo(r.left, rect.top);
        pDC->LineTo(r.right, rect.top);
    }
    if (rect.bottom >= rectPrint.top && rect.bottom <= rectPrint.bottom)
    {
        pDC->MoveTo(r.left, rect.bottom);
        pDC->LineTo(r.right, rect.bottom);
    }
    if (rect.left >= rectPrint.left && rect.left <= rectPrint.right)
    {
        pDC->MoveTo(rect.left, r.top);
        pDC->LineTo(rect.left, r.bottom);
    }
    if (rect.right >= rectPrint.left && rect.right <= rectPrint.right)
    {
        pDC->MoveTo(rect.right, r.top);
        pDC->LineTo(rect.right, r.bottom);
    }
}

// ---- in-place editing ----------------------------------------------------------------------

CString CQVTPGridItem::GetEditText() const
{
    CString str;
    if (m_pWndInPlace != NULL && m_pWndInPlace->GetSafeHwnd() != NULL)
        m_pWndInPlace->GetWindowText(str);
    return str;
}

void CQVTPGridItem::SetEditText(const CString& str)
{
    if (m_pWndInPlace != NULL && m_pWndInPlace->GetSafeHwnd() != NULL)
        m_pWndInPlace->SetWindowText(str);
}

void CQVTPGridItem::AdjustButtonRect()
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid != NULL && pGrid->m_bShowInPlaceButtons)
    {
        m_rectButton = m_rect;
        m_rectButton.top++;
        m_rectButton.left = m_rectButton.right - pGrid->GetButtonWidth() + 3;
    }
    else
        m_rectButton.SetRectEmpty();
}

// Works out where the editor and the spin go. The edit area starts as the cell or merged range, is
// cut to the visible list, and then gives up room for the image, the button and the spin, in that
// order.
void CQVTPGridItem::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    const CRect rectList = pGrid != NULL ? pGrid->GetListRect() : m_rect;
    if (m_pMerged != NULL)
    {
        // The merged rectangle can reach beyond the list, so it is also clipped vertically; a
        // single cell uses its own rectangle.
        rectEdit = GetMergedRect();
        rectEdit.top = std::max<int>(rectEdit.top, rectList.top);
        rectEdit.bottom = std::min<int>(rectEdit.bottom, rectList.bottom);
    }
    else
        rectEdit = m_rect;
    rectEdit.left = std::max<int>(rectEdit.left, rectList.left);
    rectEdit.right = std::min<int>(rectEdit.right, rectList.right);
    rectEdit.DeflateRect(0, 2);
    CImageList* pImages = pGrid != NULL ? pGrid->GetImageList() : NULL;
    if (m_iImage >= 0 && pImages != NULL && pImages->GetSafeHandle() != NULL)
    {
        IMAGEINFO info;
        if (pImages->GetImageInfo(m_iImage, &info))
            rectEdit.left += info.rcImage.right - info.rcImage.left;
    }
    rectEdit.left += 3 - (pGrid != NULL ? pGrid->GetLeftItemBorderOffset() : 0);
    if (HasButton())
    {
        AdjustButtonRect();
        rectEdit.right = m_rectButton.left - 1;
    }
    else
        rectEdit.right += (pGrid != NULL ? pGrid->GetRightItemBorderOffset() : 0) - 3;
    if (m_dwFlags & HasSpin)
    {
        rectSpin = m_rect;
        rectSpin.right = rectEdit.right;
        // The spin takes its width from the right end of the edit area, so this must follow the
        // button's adjustment.
        rectSpin.left = rectSpin.right - (pGrid != NULL ? pGrid->GetButtonWidth() : 16);
        rectSpin.top++;
        rectSpin.DeflateRect(0, 1);
        rectEdit.right = rectSpin.left;
    }
    else
        rectSpin.SetRectEmpty();
}

CQVTPEdit* CQVTPGridItem::NewEditControl()
{
    return new CQVTPEdit;
}

// Creates the editor, or returns NULL when there is no grid or the window cannot be created. The
// result belongs to the cell, and DestroyInPlaceControls deletes it. bDefaultFormat asks OnEdit to
// fill in the formatted value.
CWnd* CQVTPGridItem::CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL)
        return NULL;
    // An empty variant has no type to edit by, so the grid is asked for an editor. It must be
    // allocated with new, because the cell deletes it like its own.
    if (m_varValue.vt == VT_EMPTY)
    {
        const CQVTPGridItemID id = GetId();
        bDefaultFormat = TRUE;
        return pGrid->CreateCustomEditor(id.m_nRow, id.m_nColumn, this);
    }
    CQVTPEdit* pEdit = NULL;
    if (!m_strEditMask.IsEmpty() || !m_strEditTemplate.IsEmpty() || !m_strValidChars.IsEmpty())
    {
        // The masked edit sets a mask only when mask and template are equally long.
        CQVTPMaskEdit* pMaskEdit = new CQVTPMaskEdit;
        pMaskEdit->SetMask(m_strEditMask, m_strEditTemplate, _T(' '));
        if (!m_strValidChars.IsEmpty())
            pMaskEdit->SetValidChars(m_strValidChars);
        pMaskEdit->EnableGetMaskedCharsOnly(FALSE);
        pMaskEdit->EnableSetMaskedCharsOnly(FALSE);
        pEdit = pMaskEdit;
    }
    else
        pEdit = NewEditControl();

    DWORD dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOVSCROLL;
    // Horizontal scrolling would keep the text on one line, so wrapped and merged cells go without
    // it.
    if (!IsWordWrapOrMerged())
        dwStyle |= ES_AUTOHSCROLL;
    if (m_dwFlags & MultiLine)
        dwStyle |= ES_MULTILINE;
    const BOOL bReadOnly = !m_bEnabled || !m_bAllowEdit || m_bReadOnly;
    if (bReadOnly)
        dwStyle |= ES_READONLY;
    const int nAlign = GetAlign();
    if (nAlign == 1)
        dwStyle |= ES_RIGHT;
    else if (nAlign == 2)
        dwStyle |= ES_CENTER;
    if (!pEdit->Create(dwStyle, rectEdit, pGrid, 1))
    {
        delete pEdit;
        return NULL;
    }
    if (bReadOnly)
        pEdit->SendMessage(EM_SETREADONLY, TRUE);
    bDefaultFormat = TRUE;
    return pEdit;
}

void CQVTPGridItem::SetEditFont()
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (m_pWndInPlace != NULL && m_pWndInPlace->GetSafeHwnd() != NULL && pGrid != NULL)
        m_pWndInPlace->SetFont(pGrid->GetFont());
}

void CQVTPGridItem::SetComboFont()
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (m_pWndCombo != NULL && m_pWndCombo->GetSafeHwnd() != NULL && pGrid != NULL)
        m_pWndCombo->SetFont(pGrid->GetFont());
}

CComboBox* CQVTPGridItem::CreateCombo(CWnd* pParent, CRect rect)
{
    // The list is at least m_nDropDownWidth wide, and wider when the cell is. The height passed to
    // Create includes the drop-down list as well as the closed part.
    rect.right = std::max<int>(rect.right, rect.left + m_nDropDownWidth);
    rect.bottom = rect.top + m_nDropDownHeight;
    CComboBox* pCombo = new CComboBox;
    if (!pCombo->Create(WS_CHILD | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST, rect, pParent, 2))
    {
        delete pCombo;
        return NULL;
    }
    return pCombo;
}

CSpinButtonCtrl* CQVTPGridItem::CreateSpinControl(CRect rectSpin)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL)
        return NULL;
    CQVTPSpinButtonCtrl* pSpin = new CQVTPSpinButtonCtrl;
    if (!pSpin->Create(0x500000a2, rectSpin, pGrid, 3))
    {
        delete pSpin;
        return NULL;
    }
    // The spin is tied to the edit control, so the editor must exist before the spin is created.
    pSpin->SetBuddy(m_pWndInPlace);
    // A range of 0 to 0 means none was set, and the control keeps its default.
    if (m_nMinValue != 0 || m_nMaxValue != 0)
        pSpin->SetRange32(m_nMinValue, m_nMaxValue);
    return pSpin;
}

// Opens the editor. Returns FALSE, with the cell not in edit mode, if editing is off or no editor
// could be made. The rectangles come first, then the editor, the combo and the spin, which depend
// on them.
BOOL CQVTPGridItem::OnEdit(LPPOINT)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (!m_bAllowEdit || pGrid == NULL)
        return FALSE;
    // A read-only cell may still open when it has a list or options; only plain ones are turned
    // away under this flag.
    if (m_bReadOnly && (pGrid->m_dwSelFlags & CQVTPGridCtrl::ReadOnlyNoEdit) && !(m_dwFlags & HasList) &&
        m_lstOptions.IsEmpty())
        return FALSE;
    m_pWndInPlace = NULL;
    CRect rectEdit, rectSpin;
    AdjustInPlaceEditRect(rectEdit, rectSpin);
    BOOL bDefaultFormat = FALSE;
    m_pWndInPlace = CreateInPlaceEdit(rectEdit, bDefaultFormat);
    if (m_pWndInPlace == NULL)
        return FALSE;
    pGrid->OnInPlaceEditCreated(this, m_pWndInPlace);
    if (bDefaultFormat)
        m_pWndInPlace->SetWindowText(FormatValue());

    if (m_dwFlags & HasList)
    {
        CRect rectCombo = m_rect;
        rectCombo.left = rectEdit.left - 4;
        m_pWndCombo = CreateCombo(pGrid, rectCombo);
        if (m_pWndCombo != NULL)
        {
            SetComboFont();
            CRect rectWnd;
            // Measured after the font is set, because the font decides the closed height. For a
            // cell from 100 to 118 and a closed combo of 21, the new top is 118 + 200 - 100 - 121
            // + 1 = 98, so the combo ends at 119 and its list opens right below the cell.
            m_pWndCombo->GetWindowRect(rectWnd);
            pGrid->ScreenToClient(rectWnd);
            // The combo's closed part sits just below the cell so the list drops under it.
            m_pWndCombo->SetWindowPos(NULL, rectWnd.left, m_rect.bottom + 2 * rectWnd.top - m_rect.top - rectWnd.bottom + 1,
                                      -1, -1, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
            if (m_varValue.vt == VT_BOOL)
            {
                // The two Boolean texts are options only while the editor is open;
                // DestroyInPlaceControls removes them, or each edit would add them again.
                m_lstOptions.AddTail(pGrid->GetTrueText());
                m_lstOptions.AddTail(pGrid->GetFalseText());
            }
            for (POSITION pos = m_lstOptions.GetHeadPosition(); pos != NULL;)
                m_pWndCombo->AddString(m_lstOptions.GetNext(pos));
        }
    }
    if (m_dwFlags & HasSpin)
        m_pWndSpin = CreateSpinControl(rectSpin);
    SetEditFont();
    m_pWndInPlace->SetFocus();
    // Set last, so a failed attempt above never leaves the cell marked as being edited.
    m_bInPlaceEdit = TRUE;
    return TRUE;
}

// Destroys and deletes whichever controls exist and clears the pointers, so calling it twice does
// no harm.
void CQVTPGridItem::DestroyInPlaceControls()
{
    if (m_pWndCombo != NULL)
    {
        m_pWndCombo->DestroyWindow();
        delete m_pWndCombo;
        m_pWndCombo = NULL;
    }
    if (m_pWndInPlace != NULL)
    {
        m_pWndInPlace->DestroyWindow();
        delete m_pWndInPlace;
        m_pWndInPlace = NULL;
    }
    if (m_pWndSpin != NULL)
    {
        m_pWndSpin->DestroyWindow();
        delete m_pWndSpin;
        m_pWndSpin = NULL;
    }
    if (m_varValue.vt == VT_BOOL)
        m_lstOptions.RemoveAll();
}

// Closes the editor and discards its text. The flag and controls are cleared before the grid is
// told, so the grid finds a cell that is no longer being edited.
BOOL CQVTPGridItem::OnEndEdit()
{
    m_bInPlaceEdit = FALSE;
    DestroyInPlaceControls();
    NotifyEndEdit();
    return TRUE;
}

void CQVTPGridItem::NotifyEndEdit()
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid != NULL && pGrid->GetSafeHwnd() != NULL)
        pGrid->OnEndInPlaceEdit(this);
}

// Stores the editor's text. FALSE means only that the text could not be converted; no editor,
// unchanged text or a grid that blocks updates all return TRUE.
BOOL CQVTPGridItem::OnUpdateValue()
{
    if (m_pWndInPlace == NULL)
        return TRUE;
    const CString strText = GetEditText();
    // Unchanged text is not parsed, which protects hidden digits: 1.2345 shown as 1.23 would
    // otherwise be stored as 1.23.
    if (strText == FormatValue())
        return TRUE;
    CQVTPGridItem* pMain = GetMergedMainItem();
    // In a merged range the edit goes to the main cell, where FormatValue reads it.
    CQVTPGridItem* pTarget = pMain != NULL ? pMain : this;
    if (!pTarget->CanUpdateData())
        return TRUE;
    const BOOL bOk = pTarget->TextToValue(strText);
    if (bOk)
        pTarget->NotifyChanged();
    return bOk;
}

void CQVTPGridItem::OnClickButton(CPoint)
{
    if (m_pWndCombo == NULL)
        return;
    m_bButtonIsDown = TRUE;
    Redraw();
    const CString strText = GetEditText();
    // Selects the entry equal to the current text, so the list opens at it.
    for (int i = 0; i < m_pWndCombo->GetCount(); i++)
    {
        CString strEntry;
        m_pWndCombo->GetLBText(i, strEntry);
        if (strEntry == strText)
        {
            m_pWndCombo->SetCurSel(i);
            break;
        }
    }
    m_pWndCombo->SetFocus();
    m_pWndCombo->ShowDropDown();
}

void CQVTPGridItem::DoClickButton(CPoint point)
{
    // Compares the shown text before and after, so the row hears of a click only if that text
    // changed.
    const CString strBefore = FormatValue();
    OnClickButton(point);
    if (FormatValue() != strBefore)
        NotifyChanged();
}

// Passes a click on the grid to the control under it, the spin if the point is inside it and
// otherwise the editor, so the click that opens the editor can also place the caret.
BOOL CQVTPGridItem::OnClickValue(UINT uiMsg, CPoint point)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (m_pWndInPlace == NULL || pGrid == NULL)
        return FALSE;
    CWnd* pTarget = m_pWndInPlace;
    if (m_pWndSpin != NULL && m_pWndSpin->GetSafeHwnd() != NULL)
    {
        CRect rectSpin;
        m_pWndSpin->GetWindowRect(rectSpin);
        pGrid->ScreenToClient(rectSpin);
        if (rectSpin.PtInRect(point))
            pTarget = m_pWndSpin;
    }
    // The point is in grid coordinates, while the control expects its own.
    pGrid->MapWindowPoints(pTarget, &point, 1);
    pTarget->SendMessage(uiMsg, 0, MAKELPARAM(point.x, point.y));
    return TRUE;
}

// Steps to the next option, going from the last back to the first: with Red, Green and Blue, Blue
// is followed by Red. Text that is not among the options returns FALSE. With fewer than two
// options, the button is clicked if the cell has a list.
BOOL CQVTPGridItem::OnDblClk(CPoint point)
{
    if (m_pWndInPlace == NULL)
        return FALSE;
    if (m_lstOptions.GetCount() > 1)
    {
        const CString strText = GetEditText();
        POSITION pos = m_lstOptions.Find(strText);
        if (pos == NULL)
            return FALSE;
        m_lstOptions.GetNext(pos);
        SetEditText(pos != NULL ? m_lstOptions.GetAt(pos) : m_lstOptions.GetHead());
        OnUpdateValue();
        return TRUE;
    }
    if (!(m_dwFlags & HasList))
        return FALSE;
    DoClickButton(point);
    return TRUE;
}

// Puts the chosen entry into the editor and stores it through OnUpdateValue, the same path as
// typed text.
void CQVTPGridItem::OnSelectCombo()
{
    if (m_pWndCombo == NULL)
        return;
    const int nSel = m_pWndCombo->GetCurSel();
    if (nSel >= 0)
    {
        CString str;
        m_pWndCombo->GetLBText(nSel, str);
        SetEditText(str);
        OnUpdateValue();
    }
}

void CQVTPGridItem::OnCloseCombo()
{
    m_bButtonIsDown = FALSE;
    Redraw();
    if (m_pWndInPlace != NULL)
        m_pWndInPlace->SetFocus();
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid != NULL)
        pGrid->SelectItem(GetId(), CQVTPGridCtrl::SelectAfterCombo);
}

// Shows the text cursor over cells that a click would let the user type into; TRUE means the
// cursor has been set.
BOOL CQVTPGridItem::OnSetCursor() const
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (m_bInPlaceEdit || pGrid == NULL)
        return FALSE;
    if (pGrid->m_bAllowEdit && m_bAllowEdit && (pGrid->GetCurrentItem() == this || pGrid->IsEditOnClick()) &&
        IsTextEditedKind(m_varValue.vt))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_IBEAM));
        return TRUE;
    }
    return FALSE;
}

void CQVTPGridItem::CloseEditorAndCapture()
{
    OnEndEdit();
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    // Releases the mouse only if this grid holds it, so another window's capture is left alone.
    if (pGrid != NULL && pGrid->GetSafeHwnd() != NULL && ::GetCapture() == pGrid->GetSafeHwnd())
        ::ReleaseCapture();
}

// Handles a key typed on the cell. TRUE means an editable text cell took it; in the other cases
// the editor is closed and FALSE is returned.
BOOL CQVTPGridItem::PushChar(UINT nChar)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (IsTextEditedKind(m_varValue.vt) && m_bEnabled && m_bAllowEdit && !m_bReadOnly)
    {
        if (nChar == VK_RETURN)
        {
            if (pGrid != NULL && !pGrid->m_bEnterEndsEdit)
                pGrid->SelectItem(pGrid->GetNextItemId(this, CQVTPGridCtrl::NextItemBelow));
            return TRUE;
        }
        if (m_pWndInPlace != NULL && m_pWndInPlace->GetSafeHwnd() != NULL)
        {
            // Emptied first, so the typed character replaces the old text instead of being
            // inserted into it.
            m_pWndInPlace->SetWindowText(_T(""));
            m_pWndInPlace->SendMessage(WM_CHAR, nChar, 0);
        }
        return TRUE;
    }
    if (m_bAllowEdit && !m_bReadOnly)
    {
        CloseEditorAndCapture();
        return FALSE;
    }
    if (nChar == _T(' '))
        OnDblClk(CPoint(-1, -1));
    else if (!m_lstOptions.IsEmpty())
    {
        // The next option after the current text whose first letter is the typed one.
        const CString strText = GetEditText();
        // CharUpper converts a single character when the pointer's high part is zero and returns
        // it the same way, hence the casts.
        const TCHAR chTyped = (TCHAR)(UINT_PTR)::CharUpper((LPTSTR)(UINT_PTR)nChar);
        POSITION pos = m_lstOptions.Find(strText);
        POSITION posStart = pos;
        const INT_PTR nCount = m_lstOptions.GetCount();
        // Starts after the current option and wraps round at most once. With Red, Green and Rose
        // at Red, typing r skips Green and picks Rose; typing it again comes back to Red.
        for (INT_PTR i = 0; i < nCount; i++)
        {
            if (pos != NULL)
                m_lstOptions.GetNext(pos);
            if (pos == NULL)
                pos = m_lstOptions.GetHeadPosition();
            const CString& strOption = m_lstOptions.GetAt(pos);
            if (!strOption.IsEmpty() && (TCHAR)(UINT_PTR)::CharUpper((LPTSTR)(UINT_PTR)strOption[0]) == chTyped)
            {
                SetEditText(strOption);
                OnUpdateValue();
                break;
            }
            if (pos == posStart)
                break;
        }
    }
    CloseEditorAndCapture();
    return FALSE;
}

// Sets the editor's colours and returns the brush for its background. The cell does not give the
// brush away, and NULL means it has no choice of its own.
HBRUSH CQVTPGridItem::OnCtlColor(CDC* pDC)
{
    CQVTPGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == NULL)
        return NULL;
    const CQVTPGridColors& colors = pGrid->GetColorTheme();
    if (colors.m_clrText != (COLORREF)-1)
        pDC->SetTextColor(colors.m_clrText);
    CBrush* pBrush = pGrid->GetEditBackBrush();
    if (pBrush == NULL)
    {
        if ((!m_bEnabled || !m_bAllowEdit) && (IsTextEditedKind(m_varValue.vt) || m_varValue.vt == VT_BOOL))
        {
            pDC->SetBkColor(G.ColorBarWindow);
            return (HBRUSH)G.BrushWindow.GetSafeHandle();
        }
        return NULL;
    }
    if (colors.m_clrBackground != (COLORREF)-1)
        pDC->SetBkColor(colors.m_clrBackground);
    return (HBRUSH)pBrush->GetSafeHandle();
}

// ---- accessibility and archive -------------------------------------------------------------

BOOL CQVTPGridItem::GetAccessibilityData(CWnd* pParent, CQVTPAccessibilityData& data)
{
    data.Clear();
    const CString strText = FormatValue();
    data.m_strName = strText;
    data.m_strValue = strText;
    data.m_strDescription = strText;
    data.m_nRole = ROLE_SYSTEM_CELL;
    data.m_nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (m_bIsSelected)
        data.m_nState |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    if (!m_bEnabled || m_bReadOnly)
        data.m_nState |= STATE_SYSTEM_READONLY;
    data.m_rectLocation = m_rect;
    // The location is wanted in screen coordinates, so it is converted through the given parent,
    // or through the grid if there is none.
    CWnd* pWnd = pParent != NULL ? pParent : GetOwnerGrid();
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->ClientToScreen(data.m_rectLocation);
    return TRUE;
}

// Writes the fields in the order in which ReadFromArchive reads them; the two must be changed
// together. Read-only state, the merged range and the conditional formatting values are not
// stored.
void CQVTPGridItem::WriteToArchive(CArchive& ar)
{
    ar << m_varValue;
    ar << (DWORD)m_dwData;
    ar << m_strEditMask;
    ar << m_strEditTemplate;
    ar << m_strValidChars;
    ar << (int)m_lstOptions.GetCount();
    for (POSITION pos = m_lstOptions.GetHeadPosition(); pos != NULL;)
        ar << m_lstOptions.GetNext(pos);
    ar << m_nDropDownWidth;
    ar << m_nDropDownHeight;
    ar << m_bEnabled;
    ar << m_bAllowEdit;
    ar << m_dwFlags;
    ar << m_nMinValue;
    ar << m_nMaxValue;
    ar << (DWORD)m_clrBackground;
    ar << (DWORD)m_clrText;
    ar << m_iImage;
}

// Reads everything into locals first, so an exception part way leaves the cell as it was. With
// bSkip the fields are read and dropped, which moves the archive past this cell without changing
// it.
void CQVTPGridItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    COleVariant var;
    DWORD dwData = 0;
    CString strMask, strTemplate, strValid;
    int nOptions = 0;
    ar >> var;
    ar >> dwData;
    ar >> strMask;
    ar >> strTemplate;
    ar >> strValid;
    ar >> nOptions;
    CStringList lstOptions;
    for (int i = 0; i < nOptions; i++)
    {
        CString str;
        ar >> str;
        lstOptions.AddTail(str);
    }
    int nWidth = 0, nHeight = 0, nMin = 0, nMax = 0, iImage = -1;
    BOOL bEnabled = TRUE, bAllowEdit = TRUE;
    DWORD dwFlags = 0, clrBack = 0, clrText = 0;
    ar >> nWidth >> nHeight >> bEnabled >> bAllowEdit >> dwFlags >> nMin >> nMax >> clrBack >> clrText >> iImage;
    // The drop-down is a window: its size lies within a window's coordinates.
    if (nWidth < 0 || nWidth > 0x7FFF || nHeight < 0 || nHeight > 0x7FFF)
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (bSkip)
        return;
    // Assigned directly rather than through SetValue, so the archived value may have another type
    // than the cell held.
    m_varValue = var;
    m_bValueChanged = TRUE;
    m_dwData = dwData;
    m_strEditMask = strMask;
    m_strEditTemplate = strTemplate;
    m_strValidChars = strValid;
    m_lstOptions.RemoveAll();
    m_lstOptions.AddTail(&lstOptions);
    m_nDropDownWidth = nWidth;
    m_nDropDownHeight = nHeight;
    m_bEnabled = bEnabled;
    m_bAllowEdit = bAllowEdit;
    m_dwFlags = dwFlags;
    m_nMinValue = nMin;
    m_nMaxValue = nMax;
    m_clrBackground = clrBack;
    m_clrText = clrText;
    m_iImage = iImage;
}
