// The colour dialog, its two pages, the picture controls and the screen picker.
#include "QVTPColorDialog.h"

#include <afxdlgs.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPropertySheet.h"

// Lets the user choose a colour from hexagon cells, a hue and saturation field, number fields or
// any pixel on the screen. One button-derived control draws and edits all the pictures, and its
// type selects the behaviour. After each user pick it sends WM_COMMAND to its page, and the page
// passes the colour to the dialog, which updates the preview and the other page. The setters used
// for that update never notify, so changes don't run in circles. Both pages need the dialog's
// pointer and palette before their windows are created. Screen picking runs a message loop of its
// own until EndPicking clears the mode flag.
IMPLEMENT_DYNAMIC(CQVTPColorPickerCtrl, CButton)
IMPLEMENT_DYNAMIC(CQVTPColorDialog, CQVTPDialog)

namespace
{
const DWORD kStandardDialogFlags = 0x102;
const float kSin60 = 0.8660254f;
// Ratio of a regular hexagon's side to its width across the flat sides, 1/sqrt(3).
const double kHexRatio = 0.57735026;

double Clamp01(double v)
{
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

// Turns a fraction into a field value by rounding to the nearest step: 0.5 gives 127.5 + 0.5 =
// 128, and 1.0 gives 255. The upper limit catches fractions slightly above 1.
int ToField(double v)
{
    return std::min(255, (int)(v * 255.0 + 0.5));
}

// A colour for drawing: the nearest palette entry at 8 bits per pixel.
COLORREF DrawingColor(CPalette* pPalette, COLORREF color)
{
    // The high byte marks the value as an index into the logical palette, so it means the right
    // colour only on a device context that has this same palette selected. DrawItem selects it in
    // both of its contexts for that reason.
    if (pPalette != NULL && pPalette->GetSafeHandle() != NULL && qvtpGlobalData.BitsPerPixel <= 8)
        return 0x01000000 | pPalette->GetNearestPaletteIndex(color);
    return color;
}
} // namespace

// ======== cells ===============================================================================

BYTE CQVTPCellObj::Snap(BYTE c, int t)
{
    if (t == 0)
        return c;
    // The ranges are tested in this order and the first match wins. With a tolerance of 16, values
    // up to 15 become 0, values from 240 become 255, 113 to 143 become 128 and 177 to 207 become
    // 192. The rest pass unchanged.
    if (c < t)
        return 0;
    if (c > 255 - t)
        return 255;
    if (std::abs(c - 128) < t)
        return 128;
    if (std::abs(c - 192) < t)
        return 192;
    return c;
}

CQVTPCellObj::CQVTPCellObj(CPalette* pPalette, COLORREF rgb, int x, int y, int nSize, int nTolerance)
{
    // The snapped colour is the cell's real value: it is what a pick returns and what
    // GetSelectedCell compares with. m_DrawColor may be a palette index and must not be used for
    // comparing.
    m_Color = RGB(Snap(GetRValue(rgb), nTolerance), Snap(GetGValue(rgb), nTolerance), Snap(GetBValue(rgb), nTolerance));
    m_DrawColor = DrawingColor(pPalette, m_Color);
    m_X = x;
    m_Y = y;
    m_nSize = nSize;
    // The hexagon stands on a point, with its flat sides left and right. A size of 20 gives g = 10
    // and h = 11 / 2 = 5, so the corners are (-10,-5), (0,-10), (10,-5), (10,5), (0,10) and
    // (-10,5) from the centre.
    const int g = nSize / 2;
    const int h = (int)(nSize * kHexRatio) / 2;
    const POINT pts[6] = {{x - g, y - h}, {x, y - g}, {x + g, y - h}, {x + g, y + h}, {x, y + g}, {x - g, y + h}};
    std::copy(pts, pts + 6, m_Points);
}

// Tests against the real hexagon and not its bounding box, since the boxes of neighbouring rows
// overlap. If the region can't be created, the point counts as a miss.
BOOL CQVTPCellObj::HitTest(CPoint pt) const
{
    CRgn rgn;
    if (!rgn.CreatePolygonRgn(const_cast<POINT*>(m_Points), 6, ALTERNATE))
        return FALSE;
    return rgn.PtInRegion(pt);
}

void CQVTPCellObj::Draw(CDC* pDC) const
{
    CBrush brush(m_DrawColor);
    // The outline has the fill colour, so that a cell has no visible border of its own.
    CPen pen(PS_SOLID, 1, m_DrawColor);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(const_cast<POINT*>(m_Points), 6);
    // The old objects go back before the local pen and brush are destroyed, because GDI can't
    // delete an object that is still selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// Marks a cell with a light ring between two black outlines. For a corner at (10,-5) from the
// centre, the outer corner is (12,-8) and the inner one (9,-4). Corners straight above or below
// the centre move only vertically.
void CQVTPCellObj::DrawSelected(CDC* pDC, BOOL bFocused) const
{
    POINT outer[6], inner[6];
    for (int i = 0; i < 6; i++)
    {
        // Enlarged by 2 (moved up by 1) and shrunk by 1 around the centre.
        const int dx = m_Points[i].x - m_X, dy = m_Points[i].y - m_Y;
        outer[i].x = m_Points[i].x + (dx > 0 ? 2 : (dx < 0 ? -2 : 0));
        outer[i].y = m_Points[i].y + (dy > 0 ? 2 : (dy < 0 ? -2 : 0)) - 1;
        inner[i].x = m_Points[i].x - (dx > 0 ? 1 : (dx < 0 ? -1 : 0));
        inner[i].y = m_Points[i].y - (dy > 0 ? 1 : (dy < 0 ? -1 : 0));
    }
    // The empty brush keeps the cell's colour visible inside the outlines.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    CPen penSel(PS_SOLID, 2, bFocused ? RGB(255, 255, 255) : RGB(128, 128, 128));
    // This first replaced pen is the one to restore at the end. The pen returned when penBlack is
    // selected is only penSel, so it is ignored.
    CPen* pOldPen = pDC->SelectObject(&penSel);
    pDC->Polygon(outer, 6);
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    pDC->SelectObject(&penBlack);
    pDC->Polygon(outer, 6);
    pDC->Polygon(inner, 6);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// ======== picture control =====================================================================

BEGIN_MESSAGE_MAP(CQVTPColorPickerCtrl, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CQVTPColorPickerCtrl::CQVTPColorPickerCtrl()
{
    m_nType = Picker;
    m_colorNew = m_colorReference = RGB(0, 0, 0);
    CQVTPDrawManager::RgbToHls(m_colorNew, &m_dblHue, &m_dblSat, &m_dblLum);
    // Black converts to luminance 0, but the control starts at the middle value. Until a setter or
    // a pick runs, m_colorNew and the three HLS values therefore don't describe the same colour.
    m_dblLum = 0.5;
    m_nLumBarWidth = 20;
    m_pPalette = NULL;
    m_sizePicker = CSize(0, 0);
}

CQVTPColorPickerCtrl::~CQVTPColorPickerCtrl()
{
    ClearCells();
}

// The control owns its cells. After this call the array is empty, which makes the next GetCells
// build them again.
void CQVTPColorPickerCtrl::ClearCells()
{
    for (int i = 0; i < m_arCells.GetSize(); i++)
        delete m_arCells[i];
    m_arCells.RemoveAll();
}

void CQVTPColorPickerCtrl::PreSubclassWindow()
{
    // Owner draw makes Windows send the button's painting to DrawItem. The old type bits must be
    // cleared first because the button types are values of one field, not separate flags.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CQVTPColorPickerCtrl::SetPalette(CPalette* pPalette)
{
    // Only the pointer is kept, so the palette object must outlive its use here. The cached field
    // picture is dropped because at 8 bits per pixel it was painted with colours of the old
    // palette.
    m_pPalette = pPalette;
    if (m_bmpPicker.GetSafeHandle() != NULL)
        m_bmpPicker.DeleteObject();
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

// Sets the colour and its HLS values together and leaves the repaint to the next paint message. It
// doesn't notify the parent.
void CQVTPColorPickerCtrl::SetColorQuiet(COLORREF color)
{
    m_colorNew = color;
    // The outputs are in the order hue, saturation, luminance, while HlsToRgb takes hue,
    // luminance, saturation. All three are doubles, so the compiler won't catch a mix-up.
    CQVTPDrawManager::RgbToHls(color, &m_dblHue, &m_dblSat, &m_dblLum);
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

// Like SetColorQuiet, but paints at once, so the picture keeps up while the mouse is being
// dragged.
void CQVTPColorPickerCtrl::SetColor(COLORREF color)
{
    SetColorQuiet(color);
    if (GetSafeHwnd() != NULL)
        UpdateWindow();
}

// A value of -1 leaves that component as it is. SetHLS(-1, 0.3, -1, TRUE), for instance, changes
// the luminance alone and recomputes the colour from the kept hue and saturation. The parent isn't
// notified.
void CQVTPColorPickerCtrl::SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate)
{
    if (hue != -1)
        m_dblHue = hue;
    if (luminance != -1)
        m_dblLum = luminance;
    if (saturation != -1)
        m_dblSat = saturation;
    m_colorNew = CQVTPDrawManager::HlsToRgb(m_dblHue, m_dblLum, m_dblSat);
    if (bInvalidate && GetSafeHwnd() != NULL)
    {
        Invalidate();
        UpdateWindow();
    }
}

void CQVTPColorPickerCtrl::GetHLS(double* hue, double* luminance, double* saturation) const
{
    *hue = m_dblHue;
    *luminance = m_dblLum;
    *saturation = m_dblSat;
}

void CQVTPColorPickerCtrl::SetLuminanceBarWidth(int w)
{
    if (GetSafeHwnd() != NULL)
    {
        CRect rect;
        GetClientRect(&rect);
        // At least a quarter of the width stays free for the pointer to the right of the bar: a
        // control 16 pixels wide limits a requested 14 to 12. Without a window the width is taken
        // unchecked.
        w = std::min<int>(w, rect.Width() * 3 / 4);
    }
    m_nLumBarWidth = w;
}

// Sends the message a normal button would send. It is synchronous: the page has updated the dialog
// and the other pictures by the time this returns.
void CQVTPColorPickerCtrl::NotifyParent(UINT nCode)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), (LPARAM)m_hWnd);
}

// ---- cells ----------------------------------------------------------------------------------------

const CArray<CQVTPCellObj*, CQVTPCellObj*>& CQVTPColorPickerCtrl::GetCells()
{
    // Cells are built on first use, from the client size and palette of that moment, and kept
    // until ClearCells. Other types and a control without a window get an empty array, so callers
    // must allow for no cells.
    if (m_arCells.GetSize() == 0 && GetSafeHwnd() != NULL)
    {
        if (m_nType == Hex)
            BuildHexCells();
        else if (m_nType == HexGrey)
            BuildGreyCells();
    }
    return m_arCells;
}

void CQVTPColorPickerCtrl::BuildHexCells()
{
    // Lays out a white centre cell and six rings around it, 1 + 6 * (1 + 2 + ... + 6) = 127 cells.
    // The order in the array matters: index 0 is the centre and index 1 its right neighbour, which
    // the arrow keys of the grey strip rely on.
    CRect rect;
    GetClientRect(&rect);
    if (rect.Width() > rect.Height())
        rect.DeflateRect((rect.Width() - rect.Height()) / 2, 0);
    else
        rect.DeflateRect(0, (rect.Height() - rect.Width()) / 2);
    // Thirteen cells fit across the middle row: the centre and six on either side. A square of 130
    // pixels gives a size of 130 / 13 + 1 = 11.
    const int s = rect.Height() / 13 + 1;
    const int cx = rect.CenterPoint().x, cy = rect.CenterPoint().y;
    m_arCells.Add(new CQVTPCellObj(m_pPalette, RGB(255, 255, 255), cx, cy, s, 0));
    const float fs = (float)s;
    // Steps from one cell to the next along the six sides of a ring, starting at its rightmost
    // cell and going down and left first. Casting cuts towards zero, so opposite sides stay exact
    // opposites and each ring closes. A size of 11 gives (-5, 9) for the first side and (5, -9)
    // for the fourth.
    const int steps[6][2] = {{(int)(-0.5f * fs), (int)(kSin60 * fs)}, {(int)(-fs), 0},
                             {(int)(-0.5f * fs), (int)(-kSin60 * fs)}, {(int)(0.5f * fs), (int)(-kSin60 * fs)},
                             {(int)fs, 0}, {(int)(0.5f * fs), (int)(kSin60 * fs)}};
    for (int i = 1; i <= 6; i++)
    {
        int x = cx + i * s, y = cy;
        for (int side = 0; side < 6; side++)
            for (int j = 0; j < i; j++)
            {
                const int dx = x - cx, dy = y - cy;
                // The hue is the direction from the centre in whole degrees. Screen y grows
                // downwards, so positive angles lie below the middle row.
                int nHue = (int)(std::atan2((double)dy, (double)dx) * 180.0 / 3.14159265358979323846);
                // atan2 gives +180 for a cell straight to the left. It is turned into -180, so the
                // hues run from -180 to 179.
                if (dy == 0 && dx < 0)
                    nHue = -180;
                // Rings get darker outwards: ring 1 has 6/7 + 0.1, about 0.96, and ring 6 has 1/7
                // + 0.1, about 0.24.
                const double dblLum = (7 - i) / 7.0 + 0.1;
                const COLORREF color = CQVTPDrawManager::HlsDegToRgb(nHue, dblLum, 1.0);
                m_arCells.Add(new CQVTPCellObj(m_pPalette, color, x, y, s, 16));
                x += steps[side][0];
                y += steps[side][1];
            }
    }
}

void CQVTPColorPickerCtrl::BuildGreyCells()
{
    CRect rect;
    GetClientRect(&rect);
    // The strip is 13 units wide: two for the large white cell, two for the large black one, and
    // the rest for the small greys and the gaps. The unit is made even so that half a unit, the
    // shift between the two grey rows, is a whole number.
    int b = std::min<int>(rect.Height() / 2 - 2, rect.Width() / 13);
    if (b % 2 != 0)
        b++;
    // Rows of interlocking hexagons lie three quarters of a hexagon's height apart, which is 1.5
    // times the side. A unit of 20 gives 17 pixels.
    const int f = (int)(b * kHexRatio * 1.5);
    const int c = rect.CenterPoint().y;
    const int x0 = (rect.Width() - 13 * b) / 2;
    m_arCells.Add(new CQVTPCellObj(m_pPalette, RGB(255, 255, 255), x0 + b, c, 2 * b, 0));
    const int y1 = c - f / 2;
    for (int k = 0; k < 15; k++)
    {
        // Fifteen greys from 240 down to 30, alternating between the upper and the lower row. The
        // tolerance of 7 changes just one of them: 195 becomes 192.
        const int g = 240 - 15 * k;
        m_arCells.Add(
            new CQVTPCellObj(m_pPalette, RGB(g, g, g), x0 + 3 * b + k * b / 2, (k % 2 == 0) ? y1 : y1 + f, b, 7));
    }
    m_arCells.Add(new CQVTPCellObj(m_pPalette, RGB(0, 0, 0), x0 + 12 * b - 1, c, 2 * b, 0));
}

// The selection isn't stored but found by comparing m_colorNew with each cell exactly. A colour
// that no cell has gives -1, and if two cells share a colour the first one counts.
int CQVTPColorPickerCtrl::GetSelectedCell()
{
    const CArray<CQVTPCellObj*, CQVTPCellObj*>& cells = GetCells();
    for (int i = 0; i < cells.GetSize(); i++)
        if (cells[i]->m_Color == m_colorNew)
            return i;
    return -1;
}

void CQVTPColorPickerCtrl::SelectCell(int nIndex)
{
    const CArray<CQVTPCellObj*, CQVTPCellObj*>& cells = GetCells();
    // An index outside the array is ignored, so selecting cell 0 does nothing when there are no
    // cells.
    if (nIndex < 0 || nIndex >= cells.GetSize())
        return;
    SetColorQuiet(cells[nIndex]->m_Color);
    UpdateWindow();
    // The notification comes last, because the page reads the new colour back from this control
    // while handling it.
    NotifyParent();
}

// ---- mouse and keys ---------------------------------------------------------------------------------

CRect CQVTPColorPickerCtrl::CursorRect() const
{
    CRect rect;
    GetClientRect(&rect);
    if (m_nType == Picker)
    {
        // Hue runs from left to right and saturation from bottom to top. In a field of 200 by 100,
        // hue 0.25 and saturation 0.75 give the point (50, 25). The square around it covers the
        // whole cross that DrawCursor paints.
        const CPoint pt((int)(rect.Width() * m_dblHue), (int)((1.0 - m_dblSat) * rect.Height()));
        return CRect(pt.x - 10, pt.y - 10, pt.x + 10, pt.y + 10);
    }
    CRect rectBar = rect;
    rectBar.DeflateRect(0, 5);
    // The bar is inset by 5 pixels at the top and bottom. This formula must stay the same as the
    // one in DrawCursor and the inverse of the one in PickAt. In a height of 110 the bar runs from
    // 5 to 105, and luminance 0.5 gives y = 55.
    const int y = rectBar.bottom - (int)(m_dblLum * rectBar.Height());
    return CRect(m_nLumBarWidth, y - 5, m_nLumBarWidth + 12, y + 6);
}

// Turns a mouse position into a new value, by hit test for cells and by proportion for the other
// types. A click between or outside the cells changes nothing and sends nothing.
void CQVTPColorPickerCtrl::PickAt(CPoint point)
{
    CRect rect;
    GetClientRect(&rect);
    if (m_nType == Hex || m_nType == HexGrey)
    {
        const CArray<CQVTPCellObj*, CQVTPCellObj*>& cells = GetCells();
        for (int i = 0; i < cells.GetSize(); i++)
            if (cells[i]->HitTest(point))
            {
                SelectCell(i);
                return;
            }
        return;
    }
    // While the mouse is captured, positions can lie outside the window or be negative. They are
    // pulled to the nearest edge, so that dragging past the border gives the end value.
    point.x = std::max<int>(rect.left, std::min<int>(point.x, rect.right));
    point.y = std::max<int>(rect.top, std::min<int>(point.y, rect.bottom));
    // Must be taken before the values change, since it is where the old cursor has to be painted
    // over.
    const CRect rectOld = CursorRect();
    if (m_nType == Luminance)
    {
        CRect rectBar = rect;
        rectBar.DeflateRect(0, 5);
        if (rectBar.Height() <= 0)
            return;
        // With a bar from 5 to 105, y = 30 gives (105 - 30) / 100 = 0.75. In the 5 pixel margins
        // the quotient leaves the range, as y = 0 gives 1.05, hence the limit.
        m_dblLum = Clamp01((double)(rectBar.bottom - point.y) / rectBar.Height());
    }
    else if (m_nType == Picker)
    {
        if (rect.Width() <= 0 || rect.Height() <= 0)
            return;
        // Holding Ctrl keeps the hue and holding Shift keeps the saturation, so that one can be
        // dragged without the other.
        if ((::GetKeyState(VK_CONTROL) & 0x8000) == 0)
            m_dblHue = Clamp01((double)point.x / rect.Width());
        if ((::GetKeyState(VK_SHIFT) & 0x8000) == 0)
            m_dblSat = Clamp01(1.0 - (double)point.y / rect.Height());
    }
    else if (m_nType == HueBar)
    {
        if (rect.Width() <= 0)
            return;
        m_dblHue = Clamp01((double)point.x / rect.Width());
    }
    else
        return;
    m_colorNew = CQVTPDrawManager::HlsToRgb(m_dblHue, m_dblLum, m_dblSat);
    InvalidateRect(rectOld);
    InvalidateRect(CursorRect());
    UpdateWindow();
    NotifyParent();
}

void CQVTPColorPickerCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // The capture lets a drag go on outside the window. The base class isn't called, so the click
    // notification comes from PickAt and not from the button itself.
    SetCapture();
    SetFocus();
    PickAt(point);
}

void CQVTPColorPickerCtrl::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // Dragging works for the continuous pictures only. Cells are picked on the press alone.
    if (GetCapture() == this && m_nType != Hex && m_nType != HexGrey)
        PickAt(point);
}

void CQVTPColorPickerCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (GetCapture() == this)
        ReleaseCapture();
}

void CQVTPColorPickerCtrl::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    // Depends on the order of the type values: types numbered below Picker ignore double clicks.
    // Check this line when adding or reordering types.
    if (m_nType < Picker)
        return;
    // The parent first gets the ordinary notification with the new colour, then the double click,
    // which page one takes as OK.
    PickAt(point);
    NotifyParent(BN_DOUBLECLICKED);
}

UINT CQVTPColorPickerCtrl::OnGetDlgCode()
{
    // Without this the dialog would use the arrow keys to move the focus, and OnKeyDown wouldn't
    // see them.
    return DLGC_WANTARROWS;
}

// The reference must be to one of this control's own HLS members: the assignment below is what the
// colour and the new cursor position are then computed from. At the end of the range nothing
// changes, and the parent isn't told.
void CQVTPColorPickerCtrl::ChangeValue(double& value, double delta)
{
    const double dblNew = Clamp01(value + delta);
    if (dblNew == value)
        return;
    const CRect rectOld = CursorRect();
    value = dblNew;
    m_colorNew = CQVTPDrawManager::HlsToRgb(m_dblHue, m_dblLum, m_dblSat);
    InvalidateRect(rectOld);
    InvalidateRect(CursorRect());
    UpdateWindow();
    NotifyParent();
}

void CQVTPColorPickerCtrl::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    switch (m_nType)
    {
    case Luminance:
        if (nChar == VK_UP || nChar == VK_DOWN)
            ChangeValue(m_dblLum, nChar == VK_UP ? 0.05 : -0.05);
        return;
    case Picker:
        if (nChar == VK_RIGHT || nChar == VK_LEFT)
            ChangeValue(m_dblHue, nChar == VK_RIGHT ? 0.05 : -0.05);
        else if (nChar == VK_UP || nChar == VK_DOWN)
            ChangeValue(m_dblSat, nChar == VK_UP ? 0.05 : -0.05);
        return;
    case HueBar:
        if (nChar == VK_RIGHT || nChar == VK_LEFT)
            ChangeValue(m_dblHue, nChar == VK_RIGHT ? 0.05 : -0.05);
        return;
    default:
        break;
    }
    if (m_nType != Hex && m_nType != HexGrey)
        return;
    // The keys move from the cell that has the current colour. With no such cell they do nothing.
    // The call also builds the cells, so m_arCells can be used directly from here on.
    const int iSel = GetSelectedCell();
    if (iSel < 0)
        return;
    // NULL when the parent isn't page one. The keys then still work within this control, but the
    // jump to the other one is left out.
    CQVTPColorPage1* pPage = dynamic_cast<CQVTPColorPage1*>(GetParent());
    if (m_nType == Hex)
    {
        const CQVTPCellObj* pCell = m_arCells[iSel];
        CPoint pt(pCell->m_X, pCell->m_Y);
        const int s = pCell->m_nSize;
        switch (nChar)
        {
        case VK_LEFT: pt.x -= s; break;
        case VK_RIGHT: pt.x += s; break;
        // Moves by geometry, not by index: a target point is worked out and the cell under it is
        // selected. Up goes to the upper left and Down to the lower right, so the two undo each
        // other. A full size is a little more than the row distance but still lands in the next
        // row.
        case VK_UP: pt.Offset(-s / 2, -s); break;
        case VK_DOWN: pt.Offset(s / 2, s); break;
        default: return;
        }
        for (int i = 0; i < m_arCells.GetSize(); i++)
            if (m_arCells[i]->HitTest(pt))
            {
                SelectCell(i);
                Invalidate();
                return;
            }
        // When there is no cell below, Down moves on to the grey strip and selects its white cell.
        // The other keys stop at the edge.
        if (nChar == VK_DOWN && pPage != NULL && pPage->m_hexpicker_greyscale.GetSafeHwnd() != NULL)
        {
            pPage->m_hexpicker_greyscale.SetFocus();
            pPage->m_hexpicker_greyscale.SelectCell(0);
        }
        return;
    }
    int iNew = iSel;
    if (nChar == VK_LEFT || nChar == VK_UP)
    {
        if (iSel == 0)
        {
            if (pPage != NULL && pPage->m_hexpicker.GetSafeHwnd() != NULL)
            {
                pPage->m_hexpicker.SetFocus();
                // Going back from the white end of the strip selects the cell to the right of the
                // centre in the colour hexagon.
                pPage->m_hexpicker.SelectCell(1);
            }
            return;
        }
        iNew = iSel - 1;
    }
    else if (nChar == VK_RIGHT || nChar == VK_DOWN)
        iNew = std::min<int>(iSel + 1, (int)m_arCells.GetSize() - 1);
    else
        return;
    if (iNew != iSel)
    {
        SelectCell(iNew);
        Invalidate();
    }
}

void CQVTPColorPickerCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    // The cursor and the selection outline are painted in other colours when the control has the
    // focus.
    Invalidate();
}

void CQVTPColorPickerCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    Invalidate();
}

void CQVTPColorPickerCtrl::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // The cached field picture fits only one size. DrawPickerField makes a new one at the next
    // paint.
    if (m_bmpPicker.GetSafeHandle() != NULL)
        m_bmpPicker.DeleteObject();
}

// ---- painting ---------------------------------------------------------------------------------------

void CQVTPColorPickerCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Nothing is painted without a valid palette, at any colour depth. SetPalette must therefore
    // have been called with a created palette, even on true colour displays.
    if (m_pPalette == NULL || m_pPalette->GetSafeHandle() == NULL)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    CPalette* pOldPalette = pDC->SelectPalette(m_pPalette, FALSE);
    pDC->RealizePalette();

    CDC dcMem;
    CBitmap bmp;
    // The picture is painted into a bitmap first to avoid flicker, and only the part inside the
    // clip box is copied to the screen.
    if (dcMem.CreateCompatibleDC(pDC) && bmp.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height()))
    {
        CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
        CPalette* pOldMemPalette = dcMem.SelectPalette(m_pPalette, FALSE);
        dcMem.RealizePalette();
        dcMem.FillSolidRect(CRect(0, 0, rect.Width(), rect.Height()), qvtpGlobalData.ColorBtnFace);
        DrawPicture(&dcMem, CRect(0, 0, rect.Width(), rect.Height()));
        CRect rectClip;
        pDC->GetClipBox(&rectClip);
        rectClip.IntersectRect(rectClip, rect);
        pDC->BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem,
                    rectClip.left - rect.left, rectClip.top - rect.top, SRCCOPY);
        dcMem.SelectPalette(pOldMemPalette, FALSE);
        // The bitmap must leave the context here: bmp is destroyed before dcMem, and a selected
        // bitmap can't be deleted.
        dcMem.SelectObject(pOldBmp);
    }
    pDC->SelectPalette(pOldPalette, FALSE);
}

void CQVTPColorPickerCtrl::DrawPicture(CDC* pDC, const CRect& rect)
{
    switch (m_nType)
    {
    case Current:
    {
        CRect rectTop = rect, rectBottom = rect;
        // The new colour is on top and the reference colour below. With an odd height the lower
        // half gets the extra row.
        rectTop.bottom = rect.top + rect.Height() / 2;
        rectBottom.top = rectTop.bottom;
        CBrush brushNew(DrawingColor(m_pPalette, m_colorNew));
        CBrush brushRef(DrawingColor(m_pPalette, m_colorReference));
        pDC->FillRect(rectTop, &brushNew);
        pDC->FillRect(rectBottom, &brushRef);
        pDC->Draw3dRect(rect, qvtpGlobalData.ColorBtnDkShadow, qvtpGlobalData.ColorBtnDkShadow);
        break;
    }
    case Luminance:
        DrawLuminanceBar(pDC, rect);
        break;
    case Picker:
    case HueBar:
        DrawPickerField(pDC, rect);
        break;
    case Hex:
    case HexGrey:
        DrawHexagons(pDC);
        break;
    }
}

void CQVTPColorPickerCtrl::DrawLuminanceBar(CDC* pDC, const CRect& rect)
{
    CRect rectBar = rect;
    rectBar.DeflateRect(0, 5);
    if (rectBar.Height() <= 0 || m_nLumBarWidth <= 0)
        return;
    for (int y = rectBar.top; y < rectBar.bottom; y++)
    {
        // Each row shows the current hue and saturation at its own luminance, from 1.0 at the top
        // to one step above 0 at the bottom. The bar must be repainted whenever the hue or
        // saturation changes.
        const double dblLum = (double)(rectBar.bottom - y) / rectBar.Height();
        const COLORREF color = CQVTPDrawManager::HlsToRgb(m_dblHue, dblLum, m_dblSat);
        pDC->FillSolidRect(0, y, m_nLumBarWidth, 1, color);
    }
    DrawCursor(pDC, rect);
}

void CQVTPColorPickerCtrl::DrawPickerField(CDC* pDC, const CRect& rect)
{
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    // The field is always computed at luminance 0.5, so it doesn't depend on the current colour.
    // It is kept as a bitmap and made again only for a new size or after it was dropped.
    if (m_bmpPicker.GetSafeHandle() == NULL || m_sizePicker != rect.Size())
    {
        if (m_bmpPicker.GetSafeHandle() != NULL)
            m_bmpPicker.DeleteObject();
        CDC dcPic;
        dcPic.CreateCompatibleDC(pDC);
        // Must be compatible with pDC. The new dcPic still holds its default monochrome bitmap and
        // would give a black and white picture.
        m_bmpPicker.CreateCompatibleBitmap(pDC, w, h);
        CBitmap* pOld = dcPic.SelectObject(&m_bmpPicker);
        if (qvtpGlobalData.BitsPerPixel <= 8)
        {
            CPalette* pOldPal = dcPic.SelectPalette(m_pPalette, FALSE);
            dcPic.RealizePalette();
            // With a palette the field is filled in blocks of 4 by 4 pixels, each in the nearest
            // palette colour.
            for (int y = 0; y < h; y += 4)
                for (int x = 0; x < w; x += 4)
                {
                    const COLORREF color =
                        CQVTPDrawManager::HlsToRgb((double)x / w, 0.5, (double)(h - 1 - y) / h);
                    CBrush brush(DrawingColor(m_pPalette, color));
                    dcPic.FillRect(CRect(x, y, x + 4, y + 4), &brush);
                }
            dcPic.SelectPalette(pOldPal, FALSE);
        }
        else
        {
            std::vector<COLORREF> bits((size_t)w * h);
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                {
                    const COLORREF c = CQVTPDrawManager::HlsToRgb((double)x / w, 0.5, (double)(h - 1 - y) / h);
                    // A COLORREF has red in its lowest byte, while a 32 bit bitmap pixel has blue
                    // there. Red, 0x0000FF, must become 0xFF0000.
                    bits[(size_t)y * w + x] = RGB(GetBValue(c), GetGValue(c), GetRValue(c)); // BGRA order
                }
            BITMAPINFO bmi = {};
            bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bmi.bmiHeader.biWidth = w;
            // A negative height means that the first row of the buffer is the top one, as the loop
            // above fills it.
            bmi.bmiHeader.biHeight = -h;
            bmi.bmiHeader.biPlanes = 1;
            bmi.bmiHeader.biBitCount = 32;
            ::SetDIBitsToDevice(dcPic.GetSafeHdc(), 0, 0, w, h, 0, 0, 0, h, bits.data(), &bmi, DIB_RGB_COLORS);
        }
        // A bitmap can be selected into only one context at a time. It has to be released here
        // before the copy below can select it.
        dcPic.SelectObject(pOld);
        m_sizePicker = rect.Size();
    }
    CDC dcPic;
    dcPic.CreateCompatibleDC(pDC);
    CBitmap* pOld = dcPic.SelectObject(&m_bmpPicker);
    pDC->BitBlt(rect.left, rect.top, w, h, &dcPic, 0, 0, SRCCOPY);
    dcPic.SelectObject(pOld);
    if (m_nType == Picker)
        DrawCursor(pDC, rect);
    pDC->Draw3dRect(rect, qvtpGlobalData.ColorBtnDkShadow, qvtpGlobalData.ColorBtnHilite);
}

void CQVTPColorPickerCtrl::DrawHexagons(CDC* pDC)
{
    const CArray<CQVTPCellObj*, CQVTPCellObj*>& cells = GetCells();
    for (int i = 0; i < cells.GetSize(); i++)
        cells[i]->Draw(pDC);
    // The selected cell is drawn after all the others because its outline reaches into the
    // neighbouring cells, which would otherwise cover it.
    const int iSel = GetSelectedCell();
    if (iSel >= 0)
        cells[iSel]->DrawSelected(pDC, ::GetFocus() == m_hWnd);
}

void CQVTPColorPickerCtrl::DrawCursor(CDC* pDC, const CRect& rect)
{
    const BOOL bFocused = ::GetFocus() == m_hWnd;
    if (m_nType == Picker)
    {
        const CPoint pt(rect.left + (int)(rect.Width() * m_dblHue), rect.top + (int)((1.0 - m_dblSat) * rect.Height()));
        const COLORREF color = bFocused ? RGB(0, 0, 0) : RGB(255, 255, 255);
        // Four short bars around the point form a cross of 19 by 19 pixels. The middle 9 by 9
        // stays open, so the chosen colour can be seen.
        const CRect sq(pt.x - 9, pt.y - 9, pt.x + 10, pt.y + 10);
        pDC->FillSolidRect(pt.x - 1, sq.top, 3, 5, color);
        pDC->FillSolidRect(pt.x - 1, sq.bottom - 5, 3, 5, color);
        pDC->FillSolidRect(sq.left, pt.y - 1, 5, 3, color);
        pDC->FillSolidRect(sq.right - 5, pt.y - 1, 5, 3, color);
        return;
    }
    if (m_nType == Luminance)
    {
        CRect rectBar = rect;
        rectBar.DeflateRect(0, 5);
        const int y = rectBar.bottom - (int)(m_dblLum * rectBar.Height());
        const int x = m_nLumBarWidth + 6;
        // A small triangle whose tip points at the bar. It is filled in the text colour with the
        // focus and in the shadow colour without it.
        POINT pts[3] = {{x, y}, {x + 8, y - 4}, {x + 8, y + 4}};
        CPen pen(PS_SOLID, 1, qvtpGlobalData.ColorBtnText);
        CBrush brush(bFocused ? qvtpGlobalData.ColorBtnText : qvtpGlobalData.ColorBtnShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->Polygon(pts, 3);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
}

// ======== page one ============================================================================

CQVTPColorPage1::CQVTPColorPage1() : CQVTPPropertyPage(CQVTPColorDialog::IDD_PAGE1)
{
    m_pDialog = NULL;
}

void CQVTPColorPage1::DoDataExchange(CDataExchange* pDX)
{
    CQVTPPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, CQVTPColorDialog::IDC_HEX, m_hexpicker);
    DDX_Control(pDX, CQVTPColorDialog::IDC_GRAY, m_hexpicker_greyscale);
}

BOOL CQVTPColorPage1::OnInitDialog()
{
    CQVTPPropertyPage::OnInitDialog();
    // The dialog sets m_pDialog before it creates the page. Without it the pictures get no palette
    // and stay empty.
    CPalette* pPalette = m_pDialog != NULL ? m_pDialog->GetPalette() : NULL;
    m_hexpicker.SetPalette(pPalette);
    m_hexpicker.SetType(CQVTPColorPickerCtrl::Hex);
    m_hexpicker_greyscale.SetPalette(pPalette);
    m_hexpicker_greyscale.SetType(CQVTPColorPickerCtrl::HexGrey);
    return TRUE;
}

BOOL CQVTPColorPage1::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (m_pDialog != NULL && (nID == CQVTPColorDialog::IDC_HEX || nID == CQVTPColorDialog::IDC_GRAY) &&
        (nCode == BN_CLICKED || nCode == BN_DOUBLECLICKED))
    {
        CQVTPColorPickerCtrl& source = nID == CQVTPColorDialog::IDC_HEX ? m_hexpicker : m_hexpicker_greyscale;
        CQVTPColorPickerCtrl& other = nID == CQVTPColorDialog::IDC_HEX ? m_hexpicker_greyscale : m_hexpicker;
        double h, l, s;
        source.GetHLS(&h, &l, &s);
        // A colour cell gives its exact stored colour, while for a grey one the colour is computed
        // again from the HLS values.
        const COLORREF color = nID == CQVTPColorDialog::IDC_HEX ? source.GetColor() : CQVTPDrawManager::HlsToRgb(h, l, s);
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageTwo(GetRValue(color), GetGValue(color), GetBValue(color));
        // The three receivers are updated through setters that don't notify, so this handler isn't
        // entered again for its own changes.
        other.SetRGB(GetRValue(color), GetGValue(color), GetBValue(color));
        if (nCode == BN_DOUBLECLICKED)
            m_pDialog->EndDialog(IDOK);
        return TRUE;
    }
    return CQVTPPropertyPage::OnCommand(wParam, lParam);
}

// ======== page two ============================================================================

CQVTPColorPage2::CQVTPColorPage2() : CQVTPPropertyPage(CQVTPColorDialog::IDD_PAGE2)
{
    m_pDialog = NULL;
    m_r = m_g = m_b = m_l = m_h = m_s = 0;
    // Two flags guard the edit fields. m_bIsReady holds back change messages until the page is set
    // up, and m_bInUpdate those caused by the page's own writing.
    m_bIsReady = FALSE;
    m_bInUpdate = FALSE;
}

void CQVTPColorPage2::DoDataExchange(CDataExchange* pDX)
{
    CQVTPPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, CQVTPColorDialog::IDC_LUM, m_wndLum);
    DDX_Control(pDX, CQVTPColorDialog::IDC_COLOR, m_wndColor);
}

BOOL CQVTPColorPage2::OnInitDialog()
{
    CQVTPPropertyPage::OnInitDialog();
    CPalette* pPalette = m_pDialog != NULL ? m_pDialog->GetPalette() : NULL;
    m_wndColor.SetType(CQVTPColorPickerCtrl::Picker);
    m_wndColor.SetPalette(pPalette);
    m_wndLum.SetType(CQVTPColorPickerCtrl::Luminance);
    m_wndLum.SetPalette(pPalette);
    double h, l, s;
    m_wndColor.GetHLS(&h, &l, &s);
    // Both pictures must hold the same hue, luminance and saturation, as each draws from its own
    // copy. No repaint is asked for here.
    m_wndLum.SetHLS(h, l, s, FALSE);
    m_wndLum.SetLuminanceBarWidth(14);
    for (UINT nID = CQVTPColorDialog::IDC_SPIN_FIRST; nID <= CQVTPColorDialog::IDC_SPIN_LAST; nID++)
        SendDlgItemMessage(nID, UDM_SETRANGE32, 0, 255);
    m_bIsReady = TRUE;
    return TRUE;
}

void CQVTPColorPage2::ShowFields()
{
    if (GetSafeHwnd() == NULL)
        return;
    // SetDlgItemInt makes the edit control send EN_CHANGE before it returns. Without the flag each
    // field written would be read back as user input while the others still hold old numbers.
    m_bInUpdate = TRUE;
    const struct
    {
        UINT nID;
        int nValue;
    } fields[] = {{CQVTPColorDialog::IDC_RED, m_r},      {CQVTPColorDialog::IDC_GREEN, m_g},
                  {CQVTPColorDialog::IDC_BLUE, m_b},     {CQVTPColorDialog::IDC_LUM_EDIT, m_l},
                  {CQVTPColorDialog::IDC_HUE_EDIT, m_h}, {CQVTPColorDialog::IDC_SAT_EDIT, m_s}};
    for (const auto& field : fields)
        SetDlgItemInt(field.nID, (UINT)field.nValue, TRUE);
    m_bInUpdate = FALSE;
}

// Takes a colour from outside the page and brings both pictures and all six fields to it. It
// doesn't report back to the dialog, so the dialog can call it freely.
void CQVTPColorPage2::Setup(int R, int G, int B)
{
    double h, l, s;
    CQVTPDrawManager::RgbToHls(RGB(R, G, B), &h, &s, &l);
    m_wndLum.SetHLS(h, l, s, TRUE);
    m_wndColor.SetHLS(h, l, s, TRUE);
    m_r = R;
    m_g = G;
    m_b = B;
    m_h = ToField(h);
    m_l = ToField(l);
    m_s = ToField(s);
    ShowFields();
}

// Called after a pick in either picture. It reads m_wndColor only, so OnCommand must have copied a
// luminance change into it first.
void CQVTPColorPage2::FieldsFromPicker()
{
    double h, l, s;
    m_wndColor.GetHLS(&h, &l, &s);
    const COLORREF color = CQVTPDrawManager::HlsToRgb(h, l, s);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    // These fields come from the picture's own values, not from the RGB colour: a grey, black or
    // white has no hue left to convert back.
    m_h = ToField(h);
    m_l = ToField(l);
    m_s = ToField(s);
    if (m_pDialog != NULL)
    {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    }
    ShowFields();
}

// Leaves nValue alone and returns FALSE for an empty field or one that isn't a whole number, such
// as "12x" or a lone "-". The callers then wait for further typing instead of changing the colour.
BOOL CQVTPColorPage2::ReadField(UINT nID, int& nValue) const
{
    CString strText;
    GetDlgItemText(nID, strText);
    strText.Trim();
    if (strText.IsEmpty())
        return FALSE;
    TCHAR* pEnd = NULL;
    const long n = _tcstol(strText, &pEnd, 10);
    if (pEnd == NULL || *pEnd != 0)
        return FALSE;
    nValue = (int)n;
    return TRUE;
}

void CQVTPColorPage2::OnHLSChanged()
{
    int h, l, s;
    if (!ReadField(CQVTPColorDialog::IDC_HUE_EDIT, h) || !ReadField(CQVTPColorDialog::IDC_LUM_EDIT, l) ||
        !ReadField(CQVTPColorDialog::IDC_SAT_EDIT, s))
        return;
    // Read as unsigned numbers: a negative value is as large as any, and becomes 255.
    auto limit = [](int v) { return (UINT)v > 255u ? 255 : v; };
    // Remembers whether a number had to be corrected, as only then may the field being typed in be
    // rewritten.
    const BOOL bChanged = limit(h) != h || limit(l) != l || limit(s) != s;
    m_h = limit(h);
    m_l = limit(l);
    m_s = limit(s);
    // Uses the middle of a field step, (v + 0.5) / 255. For 255 that is just above 1, hence the
    // limit.
    const double dh = std::min(1.0, (m_h + 0.5) / 255.0);
    const double dl = std::min(1.0, (m_l + 0.5) / 255.0);
    const double ds = std::min(1.0, (m_s + 0.5) / 255.0);
    const COLORREF color = CQVTPDrawManager::HlsToRgb(dh, dl, ds);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    if (m_pDialog != NULL)
    {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    }
    m_wndLum.SetHLS(dh, dl, ds, TRUE);
    m_wndColor.SetHLS(dh, dl, ds, TRUE);
    if (bChanged)
        ShowFields();
    else
    {
        // Only the other group of fields is written. Replacing the text of the field being edited
        // would move the caret while the user types.
        m_bInUpdate = TRUE;
        SetDlgItemInt(CQVTPColorDialog::IDC_RED, (UINT)m_r);
        SetDlgItemInt(CQVTPColorDialog::IDC_GREEN, (UINT)m_g);
        SetDlgItemInt(CQVTPColorDialog::IDC_BLUE, (UINT)m_b);
        m_bInUpdate = FALSE;
    }
}

void CQVTPColorPage2::OnRGBChanged()
{
    int r, g, b;
    if (!ReadField(CQVTPColorDialog::IDC_RED, r) || !ReadField(CQVTPColorDialog::IDC_GREEN, g) ||
        !ReadField(CQVTPColorDialog::IDC_BLUE, b))
        return;
    // Negative values would keep their low byte (-10 as 246): they are taken as 0.
    auto limit = [](int v) { return std::max(0, std::min(255, v)); };
    // An entry of 300 becomes 255 and counts as changed, so all the fields are shown again with
    // the corrected number.
    const BOOL bChanged = limit(r) != r || limit(g) != g || limit(b) != b;
    m_r = limit(r);
    m_g = limit(g);
    m_b = limit(b);
    const COLORREF color = RGB(m_r, m_g, m_b);
    if (m_pDialog != NULL)
    {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    }
    double h, l, s;
    CQVTPDrawManager::RgbToHls(color, &h, &s, &l);
    m_h = ToField(h);
    m_l = ToField(l);
    m_s = ToField(s);
    m_wndLum.SetHLS(h, l, s, TRUE);
    m_wndColor.SetHLS(h, l, s, TRUE);
    if (bChanged)
        ShowFields();
    else
    {
        m_bInUpdate = TRUE;
        SetDlgItemInt(CQVTPColorDialog::IDC_HUE_EDIT, (UINT)m_h);
        SetDlgItemInt(CQVTPColorDialog::IDC_LUM_EDIT, (UINT)m_l);
        SetDlgItemInt(CQVTPColorDialog::IDC_SAT_EDIT, (UINT)m_s);
        m_bInUpdate = FALSE;
    }
}

BOOL CQVTPColorPage2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    // Change messages count only after set-up and when the page isn't writing the fields itself.
    if (nCode == EN_CHANGE && m_bIsReady && !m_bInUpdate)
    {
        if (nID == CQVTPColorDialog::IDC_HUE_EDIT || nID == CQVTPColorDialog::IDC_LUM_EDIT ||
            nID == CQVTPColorDialog::IDC_SAT_EDIT)
        {
            OnHLSChanged();
            return TRUE;
        }
        if (nID == CQVTPColorDialog::IDC_RED || nID == CQVTPColorDialog::IDC_GREEN || nID == CQVTPColorDialog::IDC_BLUE)
        {
            OnRGBChanged();
            return TRUE;
        }
    }
    if (nCode == BN_CLICKED || nCode == BN_DOUBLECLICKED)
    {
        if (nID == CQVTPColorDialog::IDC_COLOR)
        {
            double h, l, s;
            m_wndColor.GetHLS(&h, &l, &s);
            // The bar keeps its own luminance and is repainted in the new hue and saturation.
            m_wndLum.SetHLS(h, -1, s, TRUE);
            FieldsFromPicker();
            return TRUE;
        }
        if (nID == CQVTPColorDialog::IDC_LUM)
        {
            double h, l, s;
            m_wndLum.GetHLS(&h, &l, &s);
            // Passes on the luminance alone. The field keeps its hue and saturation, and
            // FieldsFromPicker then reads the complete colour from it.
            m_wndColor.SetHLS(-1, l, -1, TRUE);
            FieldsFromPicker();
            return TRUE;
        }
    }
    return CQVTPPropertyPage::OnCommand(wParam, lParam);
}

// ======== screen window =======================================================================

BEGIN_MESSAGE_MAP(CQVTPScreenWnd, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CQVTPScreenWnd::Create(HCURSOR hCursor)
{
    // The window is as large as the desktop window, so that clicks there reach this program and
    // not the windows underneath.
    CRect rect;
    ::GetWindowRect(::GetDesktopWindow(), &rect);
    const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, hCursor, (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    return CreateEx(WS_EX_TOOLWINDOW, strClass, _T(""), WS_POPUP | WS_VISIBLE, rect, NULL, 0);
}

void CQVTPScreenWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // OnPickMove expects the dialog's client coordinates, so the point is converted first.
    MapWindowPoints(m_pDialog, &point, 1);
    m_pDialog->OnPickMove(point);
}

void CQVTPScreenWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    MapWindowPoints(m_pDialog, &point, 1);
    // This ends the picking, which destroys and deletes this very object. Nothing after the call
    // may touch a member.
    m_pDialog->OnPickClick(point);
}

// ======== the dialog ==========================================================================

BEGIN_MESSAGE_MAP(CQVTPColorDialog, CQVTPDialog)
    ON_BN_CLICKED(CQVTPColorDialog::IDC_SELECT, &CQVTPColorDialog::OnSelectFromScreen)
    ON_WM_DESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CQVTPColorDialog::CQVTPColorDialog(COLORREF clrInit, DWORD /*dwFlags*/, CWnd* pParentWnd, HPALETTE hPal)
    : CQVTPDialog(IDD, pParentWnd)
{
    m_pPropSheet = NULL;
    m_pColourSheetOne = NULL;
    m_pColourSheetTwo = NULL;
    m_CurrentColor = m_NewColor = clrInit;
    m_pPalette = NULL;
    // Tells who owns the palette. With TRUE and no palette yet, OnInitDialog creates one. A
    // palette from the caller is used but never rebuilt or deleted here.
    m_bIsMyPalette = TRUE;
    if (hPal != NULL)
    {
        m_pPalette = CPalette::FromHandle(hPal);
        m_bIsMyPalette = FALSE;
    }
    m_bPickerMode = FALSE;
    m_hcurPicker = NULL;
    m_colorSavedPick = clrInit;
    m_pScreenWnd = NULL;
}

CQVTPColorDialog::~CQVTPColorDialog()
{
    delete m_pColourSheetOne;
    delete m_pColourSheetTwo;
    if (m_bIsMyPalette && m_pPalette != NULL)
        delete m_pPalette;
}

void CQVTPColorDialog::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT, m_btnColorSelect);
    DDX_Control(pDX, IDC_PLACEHOLDER, m_wndStaticPlaceHolder);
    DDX_Control(pDX, IDC_COLOR, m_wndColors);
}

// Shows the system's colour dialog in place of this one. The new colour is taken over only on OK,
// and the result is returned so that this dialog can end with the same one.
INT_PTR CQVTPColorDialog::RunSystemDialog()
{
    CColorDialog dlg(m_CurrentColor, kStandardDialogFlags, GetParent());
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK)
        m_NewColor = dlg.GetColor();
    return nResult;
}

void CQVTPColorDialog::CreateSystemPalette()
{
    CClientDC dc(this);
    const int nEntries = 256;
    // LOGPALETTE already contains one entry, so the buffer has room for one more than needed.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * nEntries);
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = (WORD)nEntries;
    ::GetSystemPaletteEntries(dc.GetSafeHdc(), 0, nEntries, pLog->palPalEntry);
    if (m_pPalette == NULL)
        m_pPalette = new CPalette;
    else
        m_pPalette->DeleteObject();
    m_pPalette->CreatePalette(pLog);
}

void CQVTPColorDialog::RebuildPalette()
{
    if (m_bIsMyPalette)
        CreateSystemPalette();
}

BOOL CQVTPColorDialog::OnInitDialog()
{
    CQVTPDialog::OnInitDialog();
    if (CWnd* pMain = AfxGetMainWnd())
        if (pMain->GetExStyle() & WS_EX_LAYOUTRTL)
            ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // Below 8 bits per pixel the system dialog takes over. The pages are then never created, which
    // is why SetPageOne and SetPageTwo check for NULL.
    if (qvtpGlobalData.BitsPerPixel < 8)
    {
        ShowWindow(SW_HIDE);
        EndDialog((int)RunSystemDialog());
        return TRUE;
    }
    // The palette must exist before the pages do, since they fetch it while they are being
    // created.
    if (m_pPalette == NULL)
        CreateSystemPalette();

    m_wndColors.SetType(CQVTPColorPickerCtrl::Current);
    m_wndColors.SetPalette(m_pPalette);
    m_wndColors.SetReferenceColor(m_CurrentColor);
    m_wndColors.SetColorQuiet(m_NewColor);

    m_pColourSheetOne = new CQVTPColorPage1;
    m_pColourSheetOne->m_pDialog = this;
    m_pColourSheetTwo = new CQVTPColorPage2;
    m_pColourSheetTwo->m_pDialog = this;
    m_pPropSheet = new CQVTPPropertySheetCtrl;
    m_pPropSheet->AddPage(m_pColourSheetOne);
    m_pPropSheet->AddPage(m_pColourSheetTwo);
    if (m_pPropSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0))
    {
        // The class library's sheet starts as a popup with a caption: it goes inside the
        // dialog, framed by its tabs alone.
        m_pPropSheet->ModifyStyle(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME, WS_CHILD);
        m_pPropSheet->SetParent(this);
        CRect rect;
        m_wndStaticPlaceHolder.GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_pPropSheet->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // A page's window is created when the page is first activated. Showing page two once and
        // then page one makes sure that both exist before the colours are set below.
        m_pPropSheet->SetActivePage(1);
        m_pPropSheet->SetActivePage(0);
        // The pages fill the tab's display area of the sheet's new size.
        if (CTabCtrl* pTab = m_pPropSheet->GetTabControl())
        {
            CRect rectPages;
            pTab->GetWindowRect(&rectPages);
            m_pPropSheet->ScreenToClient(&rectPages);
            pTab->AdjustRect(FALSE, &rectPages);
            for (CPropertyPage* pPage : {(CPropertyPage*)m_pColourSheetOne, (CPropertyPage*)m_pColourSheetTwo})
                if (pPage->GetSafeHwnd() != NULL)
                    pPage->SetWindowPos(NULL, rectPages.left, rectPages.top, rectPages.Width(), rectPages.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    else
    {
        // Without a sheet the page objects remain but have no windows. Their setters check for a
        // window, so the calls below still work.
        delete m_pPropSheet;
        m_pPropSheet = NULL;
    }
    SetPageOne(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));
    SetPageTwo(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));
    m_btnColorSelect.SetImage(IDB_SELECT);
    m_hcurPicker = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_PICKER_CURSOR));
    return TRUE;
}

void CQVTPColorDialog::SetNewColor(COLORREF rgb)
{
    // The exact colour is kept as the result. With 8 bits per pixel only the preview gets the
    // nearest palette colour, through the local copy.
    m_NewColor = rgb;
    if (m_pPalette != NULL && m_pPalette->GetSafeHandle() != NULL && qvtpGlobalData.BitsPerPixel == 8)
    {
        PALETTEENTRY entry = {};
        m_pPalette->GetPaletteEntries(m_pPalette->GetNearestPaletteIndex(rgb), 1, &entry);
        rgb = RGB(entry.peRed, entry.peGreen, entry.peBlue);
    }
    m_wndColors.SetColor(rgb);
}

void CQVTPColorDialog::SetPageOne(BYTE R, BYTE G, BYTE B)
{
    if (m_pColourSheetOne == NULL)
        return;
    m_pColourSheetOne->m_hexpicker.SetColor(RGB(R, G, B));
    m_pColourSheetOne->m_hexpicker_greyscale.SetColor(RGB(R, G, B));
}

void CQVTPColorDialog::SetPageTwo(BYTE R, BYTE G, BYTE B)
{
    if (m_pColourSheetTwo != NULL)
        m_pColourSheetTwo->Setup(R, G, B);
}

BOOL CQVTPColorDialog::CopyColorToClipboard()
{
    CString strText;
    strText.Format(_T("RGB (%d, %d, %d)"), GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    if (!::OpenClipboard(m_hWnd))
        return FALSE;
    ::EmptyClipboard();
    // Counts characters plus the final zero, in wide characters. The text is plain ASCII, so its
    // length is the same in either build.
    const size_t cb = ((size_t)strText.GetLength() + 1) * sizeof(WCHAR);
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, cb);
    BOOL bOk = FALSE;
    if (hMem != NULL)
    {
        CStringW strWide(strText);
        memcpy(::GlobalLock(hMem), (LPCWSTR)strWide, cb);
        ::GlobalUnlock(hMem);
        // After success the system owns the memory and it must not be freed. It stays ours only if
        // the call fails.
        bOk = ::SetClipboardData(CF_UNICODETEXT, hMem) != NULL;
        if (!bOk)
            ::GlobalFree(hMem);
    }
    ::CloseClipboard();
    return bOk;
}

BOOL CQVTPColorDialog::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+C and Ctrl+Insert copy the colour wherever the focus is. The message is swallowed, so
    // an edit field doesn't get to copy its own text.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT) &&
        (::GetKeyState(VK_CONTROL) & 0x8000))
    {
        CopyColorToClipboard();
        return TRUE;
    }
    return CQVTPDialog::PreTranslateMessage(pMsg);
}

// Runs a nested message loop until the colour is picked or the picking is ended, so the button's
// click handler doesn't return before then.
void CQVTPColorDialog::OnSelectFromScreen()
{
    if (m_bPickerMode || AfxGetApp() == NULL)
        return;
    m_bPickerMode = TRUE;
    if (m_hcurPicker != NULL)
        ::SetCursor(m_hcurPicker);
    m_pScreenWnd = new CQVTPScreenWnd(this);
    if (!m_pScreenWnd->Create(m_hcurPicker))
    {
        delete m_pScreenWnd;
        m_pScreenWnd = NULL;
        m_bPickerMode = FALSE;
        return;
    }
    SetForegroundWindow();
    BringWindowToTop();
    SetCapture();
    // Kept for a cancel, because moving the mouse overwrites m_NewColor. It must be saved before
    // the loop handles the first move.
    m_colorSavedPick = m_NewColor;

    CWinApp* pApp = AfxGetApp();
    while (m_bPickerMode)
    {
        MSG msg;
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            LONG lIdle = 0;
            while (pApp->OnIdle(lIdle++))
                ;
            // Idle work may have ended the mode. Waiting then would block until some unrelated
            // message arrived.
            if (m_bPickerMode)
                ::WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            ::PostQuitMessage((int)msg.wParam);
            // The quit message was taken out of the queue, so it is posted again for the outer
            // loops, and the picking is cancelled.
            EndPicking(TRUE);
            break;
        }
        if (msg.message == WM_KEYDOWN)
        {
            if (msg.wParam == VK_RETURN)
                EndPicking(FALSE);
            else if (msg.wParam == VK_ESCAPE)
                EndPicking(TRUE);
            // No key press is passed on during picking. Otherwise Enter or Escape would close the
            // dialog as well as end the picking.
            continue;
        }
        if (msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN)
        {
            EndPicking(FALSE);
            continue;
        }
        if (!pApp->PreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

// The single way out of picker mode, and harmless to call when it isn't active. A cancel restores
// the saved colour in the dialog and both pages, while any other end keeps the last one taken.
void CQVTPColorDialog::EndPicking(BOOL bCancel)
{
    if (!m_bPickerMode)
        return;
    if (bCancel)
    {
        SetNewColor(m_colorSavedPick);
        SetPageOne(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
        SetPageTwo(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    }
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_pScreenWnd != NULL)
    {
        m_pScreenWnd->DestroyWindow();
        delete m_pScreenWnd;
        m_pScreenWnd = NULL;
    }
    // Clears the loop's condition. It comes before the change of foreground window, so that an
    // activation message caused by that finds the mode already off.
    m_bPickerMode = FALSE;
    if (CWnd* pMain = AfxGetMainWnd())
        if (pMain->GetSafeHwnd() != NULL)
            pMain->SetForegroundWindow();
}

// Reads the pixel under the mouse. Only the preview and m_NewColor follow each move; the pages are
// updated on the click.
void CQVTPColorDialog::OnPickMove(CPoint point)
{
    if (!m_bPickerMode)
        return;
    ClientToScreen(&point);
    HDC hdc = ::GetDC(NULL);
    const COLORREF color = ::GetPixel(hdc, point.x, point.y);
    ::ReleaseDC(NULL, hdc);
    // GetPixel gives this value for a point it can't read. The last good colour is then kept.
    if (color != CLR_INVALID)
        SetNewColor(color);
}

void CQVTPColorDialog::OnPickClick(CPoint point)
{
    if (!m_bPickerMode)
        return;
    // The colour must be taken first, as both pages are set from m_NewColor.
    OnPickMove(point);
    SetPageOne(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    SetPageTwo(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    EndPicking(FALSE);
}

void CQVTPColorDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    // With the capture set, mouse messages come straight to the dialog, already in its client
    // coordinates. Those sent to the screen window end up in the same two methods.
    if (m_bPickerMode)
        OnPickMove(point);
    else
        CQVTPDialog::OnMouseMove(nFlags, point);
}

void CQVTPColorDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bPickerMode)
        OnPickClick(point);
    else
        CQVTPDialog::OnLButtonDown(nFlags, point);
}

BOOL CQVTPColorDialog::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bPickerMode && m_hcurPicker != NULL)
    {
        ::SetCursor(m_hcurPicker);
        return TRUE;
    }
    return CQVTPDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CQVTPColorDialog::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CQVTPDialog::OnActivateApp(bActive, dwThreadID);
    // Runs when the program gains or loses activation, as bActive isn't looked at. Either ends the
    // picking and keeps the colour.
    if (m_bPickerMode)
        EndPicking(FALSE);
}

void CQVTPColorDialog::OnSysColorChange()
{
    CQVTPDialog::OnSysColorChange();
    qvtpGlobalData.ReloadSysColors();
    // With the caller's palette there is nothing to rebuild, and the dialog stays as it is.
    if (!m_bIsMyPalette)
        return;
    if (qvtpGlobalData.BitsPerPixel >= 8)
    {
        RebuildPalette();
        Invalidate();
        return;
    }
    ShowWindow(SW_HIDE);
    EndDialog((int)RunSystemDialog());
}

void CQVTPColorDialog::OnDestroy()
{
    // Removes the screen window and ends the message loop before the dialog's own window is gone.
    EndPicking(FALSE);
    CQVTPDialog::OnDestroy();
}

// Shows either dialog modally. colorRes is written only when the user confirms, so on FALSE the
// caller's value is unchanged.
BOOL QVTPRunColorDialog(BOOL bStandard, COLORREF colorDefault, COLORREF& colorRes)
{
    if (bStandard)
    {
        CColorDialog dlg(colorDefault, kStandardDialogFlags);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        colorRes = dlg.GetColor();
        return TRUE;
    }
    CQVTPColorDialog dlg(colorDefault, 0, NULL, NULL);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorRes = dlg.GetColor();
    return TRUE;
}
