// The button image editor: the magnified paint area, the palette of tools and the dialog.
#include "QVTPImageEditDlg.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPToolbarButton.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPVisualManager.h"

namespace
{
// Edits a toolbar button image in place at a magnified size, using pencil, fill, line, rectangle,
// ellipse and colour-picking tools. The dialog turns palette commands into a tool mode and a
// colour for the paint area, and both draw into the same CBitmap, so there is no working copy to
// discard. Changes to the bitmap invalidate the preview, which the dialog repaints pixel by pixel.
// GDI lets a bitmap be selected into only one DC at a time, so an operation selects it, works and
// restores the old one before control passes on. The paint area must have its final size before it
// receives the bitmap.
const UINT kCantPasteId = 16004;
// Pixels of this colour are left out when a picture is drawn over the image.
const COLORREF kTransparent = RGB(192, 192, 192);
const COLORREF kGridColor = RGB(128, 128, 128);

// The four standard colours and the system colours they stand for.
struct SysColorPair
{
    // A pointer to member, not a copied value, so each lookup reads the system colour that
    // qvtpGlobalData holds at that moment.
    COLORREF clrStandard;
    COLORREF CQVTPGlobalData::*pSystem;
};
// ScreenColor searches this table by system colour and StoredColor by standard colour. The first
// match wins, so where two system colours are equal the earlier entry decides what is shown.
const SysColorPair kSysColors[] = {
    {RGB(0, 0, 0), &CQVTPGlobalData::ColorBtnText},
    {RGB(128, 128, 128), &CQVTPGlobalData::ColorBtnShadow},
    {RGB(192, 192, 192), &CQVTPGlobalData::ColorBtnFace},
    {RGB(255, 255, 255), &CQVTPGlobalData::ColorBtnHilite},
};

// Gives (0, 0) for a null pointer, a bitmap without a handle or a failing GetBitmap, so callers
// can treat a zero size as "nothing to draw".
CSize BitmapSize(CBitmap* pBitmap)
{
    BITMAP bm = {};
    if (pBitmap == NULL || pBitmap->GetSafeHandle() == NULL || pBitmap->GetBitmap(&bm) == 0)
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

// Draws the source over the destination from (x, y), leaving out the transparent colour and
// whatever falls outside the destination size.
void DrawTransparent(CDC* pDest, CSize sizeDest, int x, int y, CDC* pSource, CSize sizeSource)
{
    // Works pixel by pixel because each one needs its own test. Source pixels that land outside
    // the destination are skipped, so x and y may be negative and the source may be the larger of
    // the two.
    for (int sy = 0; sy < sizeSource.cy; sy++)
        for (int sx = 0; sx < sizeSource.cx; sx++)
        {
            const int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= sizeDest.cx || dy >= sizeDest.cy)
                continue;
            const COLORREF clr = pSource->GetPixel(sx, sy);
            // GetPixel returns CLR_INVALID for a pixel it cannot read; that value must not be
            // drawn as a colour.
            if (clr != kTransparent && clr != CLR_INVALID)
                pDest->SetPixel(dx, dy, clr);
        }
}
} // namespace

// ==== the paint area ========================================================================

CImagePaintArea::CImagePaintArea(CQVTPImageEditDlg* pParentDlg)
    : m_rectParentPreviewArea(0, 0, 0, 0), m_bMapSysColors(TRUE), m_rgbColor(RGB(0, 0, 0)), m_iBitmapWidth(0),
      m_iBitmapHeight(0), m_pBitmap(NULL), m_Mode(ToolPencil), m_hcurPencil(NULL), m_hcurFill(NULL),
      m_hcurLine(NULL), m_hcurRect(NULL), m_hcurEllipse(NULL), m_hcurColor(NULL), m_sizeCell(0, 0),
      m_pParentDlg(pParentDlg), m_rectDraw(0, 0, 0, 0), m_bTracking(FALSE)
{
    // One memory DC serves the control for its whole life. The bitmap stays selected only during a
    // single operation, because the dialog selects the same bitmap into DCs of its own.
    m_memDC.CreateCompatibleDC(NULL);
    m_penDraw.CreatePen(PS_SOLID, 1, m_rgbColor);
}

CImagePaintArea::~CImagePaintArea() {}

// Runs when the dialog's DDX_Control attaches the control. The resource handle is read after scope
// is constructed, and that order must stay. A cursor that fails to load remains NULL, and
// WM_SETCURSOR then falls back to the default handling.
void CImagePaintArea::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    CQVTPLocalResource scope;
    HINSTANCE hInst = AfxGetResourceHandle();
    m_hcurPencil = ::LoadCursor(hInst, MAKEINTRESOURCE(CursorPencil));
    m_hcurFill = ::LoadCursor(hInst, MAKEINTRESOURCE(CursorFill));
    m_hcurLine = ::LoadCursor(hInst, MAKEINTRESOURCE(CursorLine));
    m_hcurRect = ::LoadCursor(hInst, MAKEINTRESOURCE(CursorRect));
    m_hcurEllipse = ::LoadCursor(hInst, MAKEINTRESOURCE(CursorEllipse));
    m_hcurColor = ::LoadCursor(hInst, MAKEINTRESOURCE(CursorColor));
}

// Keeps the pointer and edits that bitmap directly, so it must stay valid while the control uses
// it. The cell size is worked out here once from the client area, so a later resize of the control
// needs another call.
void CImagePaintArea::SetBitmap(CBitmap* pBitmap)
{
    m_pBitmap = pBitmap;
    const CSize size = BitmapSize(pBitmap);
    m_iBitmapWidth = size.cx;
    m_iBitmapHeight = size.cy;
    m_sizeCell = CSize(0, 0);
    if (GetSafeHwnd() != NULL && m_iBitmapWidth > 0 && m_iBitmapHeight > 0)
    {
        CRect rectClient;
        GetClientRect(&rectClient);
        rectClient.DeflateRect(1, 1);
        // Whole pixels per cell, after a 1-pixel margin on each side. A 102 x 102 client area and
        // a 16 x 15 image give 100 / 16 = 6 and 100 / 15 = 6. An image larger than the area gives
        // 0, which the other methods treat as "no grid".
        m_sizeCell = CSize(rectClient.Width() / m_iBitmapWidth, rectClient.Height() / m_iBitmapHeight);
    }
    // The rubber-band pen is as wide as the smaller side of a cell, so the band previews a
    // one-pixel stroke at the magnified scale. The lower limit of 1 covers a cell size of zero.
    m_penStretch.DeleteObject();
    m_penStretch.CreatePen(PS_SOLID, std::max<int>(1, std::min(m_sizeCell.cx, m_sizeCell.cy)),
                           qvtpGlobalData.ColorBtnText);
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

// The pen has its colour fixed at creation, so it is rebuilt here. Only m_rgbColor and m_penDraw
// change; the rubber band is drawn with m_penStretch and does not depend on the chosen colour.
void CImagePaintArea::SetColor(COLORREF color)
{
    m_rgbColor = color;
    m_penDraw.DeleteObject();
    m_penDraw.CreatePen(PS_SOLID, 1, color);
}

// The rectangle the cells really cover, which can be smaller than the client area because the cell
// size is rounded down. With 6-pixel cells, a 16 x 15 image in a 102 x 102 area gives (1, 1, 97,
// 91). A zero cell size gives an empty rectangle, so no point hits it.
CRect CImagePaintArea::GridRect() const
{
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(1, 1);
    rect.right = std::min<LONG>(rect.right, rect.left + (LONG)m_iBitmapWidth * m_sizeCell.cx);
    rect.bottom = std::min<LONG>(rect.bottom, rect.top + (LONG)m_iBitmapHeight * m_sizeCell.cy);
    return rect;
}

// Clamps to the nearest valid cell, because captured mouse moves can arrive from outside the grid.
// With 6-pixel cells, x = 50 gives (50 - 1) / 6 = 8, while x = -20 gives column 0.
CPoint CImagePaintArea::CellFromPoint(CPoint point) const
{
    if (m_sizeCell.cx <= 0 || m_sizeCell.cy <= 0)
        return CPoint(0, 0);
    const int x = std::max(0, std::min((int)(point.x - 1) / (int)m_sizeCell.cx, m_iBitmapWidth - 1));
    const int y = std::max(0, std::min((int)(point.y - 1) / (int)m_sizeCell.cy, m_iBitmapHeight - 1));
    return CPoint(x, y);
}

// The inverse of CellFromPoint, up to rounding: with 6-pixel cells, column 8 has its centre at 1 +
// 48 + 3 = 52, and that point maps back to column 8.
CPoint CImagePaintArea::CellCentre(CPoint cell) const
{
    return CPoint(1 + cell.x * m_sizeCell.cx + m_sizeCell.cx / 2, 1 + cell.y * m_sizeCell.cy + m_sizeCell.cy / 2);
}

// Turns a pixel of the bitmap into the colour shown in the grid. A pixel holding the current
// ColorBtnFace appears as RGB(192, 192, 192), the standard colour it stands for.
COLORREF CImagePaintArea::ScreenColor(COLORREF clrPixel) const
{
    for (const SysColorPair& pair : kSysColors)
        if (clrPixel == qvtpGlobalData.*pair.pSystem)
            return pair.clrStandard;
    return clrPixel;
}

// The reverse of ScreenColor, used by SetPixel. With mapping on, a pencil set to RGB(192, 192,
// 192) stores ColorBtnFace, and DrawItem later shows that pixel as RGB(192, 192, 192) again.
// Colours outside the table pass through unchanged.
COLORREF CImagePaintArea::StoredColor(COLORREF clrDrawn) const
{
    if (m_bMapSysColors)
        for (const SysColorPair& pair : kSysColors)
            if (clrDrawn == pair.clrStandard)
                return qvtpGlobalData.*pair.pSystem;
    return clrDrawn;
}

// No background erase is requested, since the dialog's OnPaint fills the preview frame itself and
// an erase would only add flicker. The rectangle is in the dialog's client coordinates and is set
// in OnInitDialog.
void CImagePaintArea::InvalidatePreview()
{
    if (m_pParentDlg != NULL && m_pParentDlg->GetSafeHwnd() != NULL)
        m_pParentDlg->InvalidateRect(m_rectParentPreviewArea, FALSE);
}

// Changes the bitmap and paints the one magnified cell straight away, so a pencil stroke does not
// repaint the whole grid on each mouse move.
void CImagePaintArea::SetPixel(CPoint cell)
{
    if (m_pBitmap == NULL)
        return;
    CBitmap* pOld = m_memDC.SelectObject(m_pBitmap);
    m_memDC.SetPixel(cell.x, cell.y, StoredColor(m_rgbColor));
    // Restored before the preview is invalidated, because the dialog selects the same bitmap to
    // paint it.
    m_memDC.SelectObject(pOld);

    CClientDC dc(this);
    CRect rectCell(CPoint(1 + cell.x * m_sizeCell.cx, 1 + cell.y * m_sizeCell.cy), m_sizeCell);
    // Shrinking the cell by a pixel on each side keeps the grid lines visible, just as DrawItem
    // does.
    rectCell.DeflateRect(1, 1);
    dc.FillSolidRect(rectCell, m_rgbColor);
    InvalidatePreview();
}

// Draws the current shape by inverting the screen, so a second call with the same m_rectDraw
// removes it. The bitmap is not touched until the button is released.
void CImagePaintArea::DrawRubberBand()
{
    CClientDC dc(this);
    const CRect rectGrid = GridRect();
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectGrid);
    // The wide pen would otherwise spill past the outer cells onto the frame, where later drawing
    // might not clean it up.
    dc.SelectClipRgn(&rgn);
    const int nOldRop = dc.SetROP2(R2_NOT);
    CPen* pOldPen = dc.SelectObject(&m_penStretch);
    CBrush* pOldBrush = (CBrush*)dc.SelectStockObject(NULL_BRUSH);
    // m_rectDraw is used as a pair of cells, not as a rectangle: the top left is where the drag
    // began and the bottom right is the current cell. It may therefore be un-normalized when the
    // drag goes up or left.
    const CPoint ptStart = CellCentre(m_rectDraw.TopLeft());
    const CPoint ptEnd = CellCentre(m_rectDraw.BottomRight());
    switch (m_Mode)
    {
    case ToolLine:
        dc.MoveTo(ptStart);
        dc.LineTo(ptEnd);
        break;
    case ToolRect:
        dc.Rectangle(CRect(ptStart, ptEnd));
        break;
    case ToolEllipse:
        dc.Ellipse(CRect(ptStart, ptEnd));
        break;
    default:
        break;
    }
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
    dc.SetROP2(nOldRop);
    dc.SelectClipRgn(NULL);
}

// Starts a drag only from inside the grid and only with a bitmap. Fill and colour picking do
// nothing yet; they act in OnButtonUp, at the cell where the button is released.
void CImagePaintArea::OnButtonDown(CPoint point)
{
    if (m_pBitmap == NULL || !GridRect().PtInRect(point))
        return;
    // Capture brings the moves and the button release here even when the mouse leaves the control.
    // Without it, tracking could stay on after a release elsewhere.
    SetCapture();
    m_bTracking = TRUE;
    const CPoint cell = CellFromPoint(point);
    m_rectDraw = CRect(cell, cell);
    switch (m_Mode)
    {
    case ToolPencil:
        SetPixel(cell);
        break;
    case ToolLine:
    case ToolRect:
    case ToolEllipse:
        DrawRubberBand();
        break;
    default:
        break;
    }
}

void CImagePaintArea::OnMove(CPoint point)
{
    if (!m_bTracking)
        return;
    const CPoint cell = CellFromPoint(point);
    switch (m_Mode)
    {
    case ToolPencil:
        SetPixel(cell);
        break;
    case ToolLine:
    case ToolRect:
    case ToolEllipse:
        // Moves within one cell change nothing, so the band is not redrawn and does not flicker.
        if (cell != m_rectDraw.BottomRight())
        {
            // The first call must run while m_rectDraw still holds the old end cell, since it
            // erases the old band by inverting it again. Updating the end cell first would leave
            // the old band on the screen.
            DrawRubberBand();
            m_rectDraw.right = cell.x;
            m_rectDraw.bottom = cell.y;
            DrawRubberBand();
        }
        break;
    default:
        break;
    }
}

// Completes the drag: fill, colour picking and the shapes take effect here, whereas pencil pixels
// are already in the bitmap. A release without a matching press in the grid is ignored.
void CImagePaintArea::OnButtonUp(CPoint point)
{
    if (!m_bTracking)
        return;
    m_bTracking = FALSE;
    ReleaseCapture();
    const CPoint cell = CellFromPoint(point);
    CBitmap* pOld = m_memDC.SelectObject(m_pBitmap);
    switch (m_Mode)
    {
    case ToolFill:
    {
        CBrush brush(m_rgbColor);
        CBrush* pOldBrush = m_memDC.SelectObject(&brush);
        // The colour under the cell is read first and passed as the surface colour, so the fill
        // spreads over the connected area of that colour and stops at any other.
        m_memDC.ExtFloodFill(cell.x, cell.y, m_memDC.GetPixel(cell.x, cell.y), FLOODFILLSURFACE);
        // The local brush must leave the DC before it is destroyed at the end of this block.
        m_memDC.SelectObject(pOldBrush);
        break;
    }
    case ToolColor:
    {
        const COLORREF clr = m_memDC.GetPixel(cell.x, cell.y);
        // The bitmap is released before the dialog is called. The early return skips the final
        // repaint, since picking a colour leaves the image as it was.
        m_memDC.SelectObject(pOld);
        if (m_pParentDlg != NULL)
            m_pParentDlg->OnPickColor(clr);
        return;
    }
    case ToolLine:
    case ToolRect:
    case ToolEllipse:
    {
        m_rectDraw.right = cell.x;
        m_rectDraw.bottom = cell.y;
        // A click without a drag sets one pixel whatever the shape, avoiding a line of zero length
        // or a degenerate outline.
        if (m_rectDraw.TopLeft() == m_rectDraw.BottomRight())
        {
            m_memDC.SetPixel(cell.x, cell.y, m_rgbColor);
            break;
        }
        CPen* pOldPen = m_memDC.SelectObject(&m_penDraw);
        CBrush* pOldBrush = (CBrush*)m_memDC.SelectStockObject(NULL_BRUSH);
        if (m_Mode == ToolLine)
        {
            m_memDC.MoveTo(m_rectDraw.TopLeft());
            m_memDC.LineTo(m_rectDraw.BottomRight());
            m_memDC.SetPixel(cell.x, cell.y, m_rgbColor); // LineTo stops before its end
        }
        else
        {
            // GDI leaves out the right and bottom edges. A drag from (5, 2) to (2, 6) normalizes
            // to (2, 2, 5, 6) and grows to (2, 2, 6, 7), which covers columns 2 to 5 and rows 2 to
            // 6.
            CRect rectShape = m_rectDraw;
            rectShape.NormalizeRect();
            rectShape.right++; // both end cells lie inside the shape
            rectShape.bottom++;
            if (m_Mode == ToolRect)
                m_memDC.Rectangle(rectShape);
            else
                m_memDC.Ellipse(rectShape);
        }
        m_memDC.SelectObject(pOldBrush);
        m_memDC.SelectObject(pOldPen);
        break;
    }
    default:
        break;
    }
    m_memDC.SelectObject(pOld);
    // The full repaint also removes the inverted rubber band, which exists only on the screen.
    Invalidate();
    InvalidatePreview();
}

void CImagePaintArea::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    qvtpGlobalData.PaintParentBackground(this, pDC);
    // Besides having nothing to draw, a zero cell size would keep the grid loops below from ever
    // advancing.
    if (m_pBitmap == NULL || m_sizeCell.cx <= 0 || m_sizeCell.cy <= 0)
        return;

    CRect rectGrid = GridRect();
    CRect rectFrame = rectGrid;
    rectFrame.InflateRect(1, 1);
    pDC->Draw3dRect(rectFrame, qvtpGlobalData.ColorBtnShadow, qvtpGlobalData.ColorBtnHilite);
    CPen penGrid(PS_SOLID, 1, kGridColor);
    CPen* pOldPen = pDC->SelectObject(&penGrid);
    // The limit is inclusive so that the closing line is drawn too: 16 columns need 17 lines.
    for (int x = rectGrid.left; x <= rectGrid.right; x += m_sizeCell.cx)
    {
        pDC->MoveTo(x, rectGrid.top);
        pDC->LineTo(x, rectGrid.bottom);
    }
    for (int y = rectGrid.top; y <= rectGrid.bottom; y += m_sizeCell.cy)
    {
        pDC->MoveTo(rectGrid.left, y);
        pDC->LineTo(rectGrid.right, y);
    }
    pDC->SelectObject(pOldPen);

    CBitmap* pOld = m_memDC.SelectObject(m_pBitmap);
    for (int y = 0; y < m_iBitmapHeight; y++)
        for (int x = 0; x < m_iBitmapWidth; x++)
        {
            CRect rectCell(CPoint(rectGrid.left + x * m_sizeCell.cx, rectGrid.top + y * m_sizeCell.cy), m_sizeCell);
            rectCell.DeflateRect(1, 1);
            pDC->FillSolidRect(rectCell, ScreenColor(m_memDC.GetPixel(x, y)));
        }
    m_memDC.SelectObject(pOld);
}

LRESULT CImagePaintArea::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign: while the mouse is captured, coordinates left of or above
    // the control are negative, and unsigned values would clamp to the wrong edge.
    const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (message)
    {
    // Mouse messages are not passed on to CButton, so its own push-button tracking and capture do
    // not interfere. A double-click counts as another press, so fast pencil clicks are not lost.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(point);
        return 0;
    case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON)
            OnMove(point);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(point);
        return 0;
    // Ends an interrupted drag without applying a shape; the repaint removes the band. Pencil
    // pixels set so far stay in the bitmap. The message still goes on to the base class.
    case WM_CANCELMODE:
        if (m_bTracking)
        {
            m_bTracking = FALSE;
            ReleaseCapture();
            Invalidate();
        }
        break;
    // DrawItem paints the background itself, so a separate erase would only cause flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_SETCURSOR:
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        // Indexed by m_Mode, so the order must follow the values of the Tool constants. A new tool
        // needs an entry here and a wider range check below.
        const HCURSOR hCursors[] = {m_hcurPencil, m_hcurFill, m_hcurLine, m_hcurRect, m_hcurEllipse, m_hcurColor};
        if (GridRect().PtInRect(ptCursor) && m_Mode >= 0 && m_Mode <= ToolColor && hCursors[m_Mode] != NULL)
        {
            ::SetCursor(hCursors[m_Mode]);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

// ==== the palette ==============================================================================

void CQVTPImageEditorPaletteBar::ArrangeButtons()
{
    // The base class does the layout first; afterwards non-empty button rectangles are given the
    // common button height, keeping their top edge. Empty rectangles are left alone.
    CQVTPToolBar::ArrangeButtons();
    const int nHeight = GetButtonSize().cy;
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPToolbarButton* pButton = GetButton(i);
        CRect rect = pButton->Rect();
        if (!rect.IsRectEmpty() && rect.Height() != nHeight)
        {
            rect.bottom = rect.top + nHeight;
            pButton->SetRect(rect);
        }
    }
}

// ==== the dialog ==============================================================================

CQVTPImageEditDlg::CQVTPImageEditDlg(CBitmap* pBitmap, CWnd* pParent, int nBitsPixel)
    : CQVTPDialog(IDD, pParent), m_wndLargeDrawArea(this), m_rectPreviewImage(0, 0, 0, 0),
      m_rectPreviewFrame(0, 0, 0, 0), m_pBitmap(pBitmap), m_nBitsPixel(nBitsPixel)
{
    // The image size is read once and used for clearing, copying, pasting and the preview, so the
    // bitmap must keep its dimensions while the dialog is open. Without a bitmap both sizes are 0.
    const CSize size = BitmapSize(pBitmap);
    m_iImageWidth = size.cx;
    m_iImageHeight = size.cy;
    // A depth of -1 means "use the bitmap's own". The result decides in OnInitDialog which set of
    // colours is offered.
    if (m_nBitsPixel == -1 && pBitmap != NULL && pBitmap->GetSafeHandle() != NULL)
    {
        BITMAP bm = {};
        pBitmap->GetBitmap(&bm);
        m_nBitsPixel = bm.bmBitsPixel;
    }
    EnableToolkitResources();
}

CQVTPImageEditDlg::~CQVTPImageEditDlg() {}

void CQVTPImageEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IdColors, m_wndColorPickerLocation);
    DDX_Control(pDX, IdTools, m_wndPaletteBarLocation);
    DDX_Control(pDX, IdPreview, m_wndPreview);
    DDX_Control(pDX, IdPaintArea, m_wndLargeDrawArea);
}

BOOL CQVTPImageEditDlg::OnInitDialog()
{
    // Must come first: the base class triggers DoDataExchange, which attaches the controls used
    // below.
    CQVTPDialog::OnInitDialog();
    if (CWnd* pMain = AfxGetMainWnd())
        if (pMain->GetExStyle() & WS_EX_LAYOUTRTL)
            ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CQVTPLocalResource scope;

    // The palette of tools takes the place of the Tools frame.
    CRect rectPalette;
    // The hidden static only marks a place. Its rectangle is mapped to dialog coordinates, because
    // the bar is created as a child of the dialog.
    m_wndPaletteBarLocation.GetClientRect(&rectPalette);
    m_wndPaletteBarLocation.MapWindowPoints(this, &rectPalette);
    rectPalette.DeflateRect(1, 1);
    m_wndPaletteBarLocation.ShowWindow(SW_HIDE);
    m_wndPaletteBar.CreateToolBarEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS,
                                    CRect(10, 5, 10, 5), IdPalette);
    m_wndPaletteBar.SetOwner(this);
    // The high-colour hot images are used only when they are enabled, the screen has at least 16
    // bits per pixel and no high-contrast scheme is active.
    const BOOL bHighColor = qvtpGlobalData.UseHighColorImages && qvtpGlobalData.BitsPerPixel >= 16 &&
                            !qvtpGlobalData.IsBlackHighContrast && !qvtpGlobalData.IsWhiteHighContrast;
    CQVTPToolBar::ImageIds ids;
    ids.uiHotResID = bHighColor ? IdPaletteHighColorRes : IdPaletteRes;
    m_wndPaletteBar.LoadToolBarEx(IdPaletteRes, ids, TRUE);
    m_wndPaletteBar.SetBarStyle(m_wndPaletteBar.GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY | CBRS_BORDER_3D));
    const CSize sizeButton = m_wndPaletteBar.GetButtonSize();
    // Wrapping at three button widths comes before the content size is calculated, because the
    // height depends on the number of rows.
    m_wndPaletteBar.WrapButtons(3 * sizeButton.cx);
    // The content and the 5-pixel borders above and below.
    const CSize sizePalette = m_wndPaletteBar.CalcContentSize(FALSE) + CSize(0, 10);
    m_wndPaletteBar.SetWindowPos(&wndTop, rectPalette.left, rectPalette.top,
                                 std::max<int>(rectPalette.Width(), sizePalette.cx), sizePalette.cy,
                                 SWP_NOACTIVATE);
    m_wndPaletteBar.ArrangeButtons();
    CRect rectTools;
    m_wndPaletteBarLocation.GetWindowRect(&rectTools);
    ScreenToClient(&rectTools);
    m_wndPaletteBarLocation.SetWindowPos(NULL, 0, 0, rectTools.Width(),
                                         std::max<int>(sizePalette.cy + 20, sizePalette.cy + 7),
                                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The colours take the place of the Colors frame.
    CRect rectColors;
    m_wndColorPickerLocation.GetClientRect(&rectColors);
    m_wndColorPickerLocation.MapWindowPoints(this, &rectColors);
    rectColors.DeflateRect(1, 1);
    m_wndColorPickerLocation.ShowWindow(SW_HIDE);
    if (m_nBitsPixel > 8)
    {
        m_wndColorPickerBar.m_nHorzMargin = 1;
        m_wndColorPickerBar.m_nVertMargin = 1;
        m_wndColorPickerBar.m_strOtherColor = _T("Other");
        m_wndColorPickerBar.CreateControl(this, rectColors, IdColors, 5);
    }
    else
    {
        // The sixteen colours of the system palette: entries 0-7 and 12-19.
        PALETTEENTRY entries[20] = {};
        ::GetPaletteEntries((HPALETTE)::GetStockObject(DEFAULT_PALETTE), 0, 20, entries);
        // LOGPALETTE already holds one entry, so 15 more directly after it make the 16 that
        // palNumEntries announces.
        struct
        {
            LOGPALETTE head;
            PALETTEENTRY more[15];
        } pal = {};
        pal.head.palVersion = 0x300;
        pal.head.palNumEntries = 16;
        PALETTEENTRY* pEntries = pal.head.palPalEntry;
        for (int i = 0; i < 8; i++)
            pEntries[i] = entries[i];
        // The second half skips entries 8 to 11: for i = 3, slot 11 receives entry 15.
        for (int i = 0; i < 8; i++)
            pEntries[8 + i] = entries[12 + i];
        m_palColorPicker.CreatePalette(&pal.head);
        m_wndColorPickerBar.CreateControl(this, rectColors, IdColors, 4, &m_palColorPicker);
    }
    m_wndColorPickerBar.SetOwner(this);
    // Black is also the paint area's initial colour, so the picker and the pencil agree from the
    // start.
    m_wndColorPickerBar.SetColor(RGB(0, 0, 0));

    // The paint area: square when taller than wide and the square still fits.
    CRect rectPaint;
    m_wndLargeDrawArea.GetWindowRect(&rectPaint);
    ScreenToClient(&rectPaint);
    // A 150 x 180 area at left 10 becomes 180 x 180 only if 10 + 180 + 10 = 200 is still left of
    // the colours.
    if (rectPaint.Height() > rectPaint.Width() && rectPaint.left + rectPaint.Height() + 10 < rectColors.left)
        m_wndLargeDrawArea.SetWindowPos(NULL, 0, 0, rectPaint.Height(), rectPaint.Height(),
                                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes after the resize, because SetBitmap derives the cell size from the current client
    // area.
    m_wndLargeDrawArea.SetBitmap(m_pBitmap);
    m_wndLargeDrawArea.ModifyStyle(WS_TABSTOP, 0);

    // The preview: the image at its size, centred in the preview static.
    CRect rectPreview;
    m_wndPreview.GetWindowRect(&rectPreview);
    ScreenToClient(&rectPreview);
    // With a preview 60 wide at left 200, a 16-pixel image starts at 200 + 44 / 2 = 222. An
    // 80-pixel image starts at 190 and extends past both sides.
    const CPoint ptImage(rectPreview.left + (rectPreview.Width() - m_iImageWidth) / 2,
                         rectPreview.top + (rectPreview.Height() - m_iImageHeight) / 2);
    m_rectPreviewImage = CRect(ptImage, CSize(m_iImageWidth, m_iImageHeight));
    m_rectPreviewFrame = m_rectPreviewImage;
    m_rectPreviewFrame.InflateRect(4, 4);
    // The paint area invalidates this larger frame, not just the image, so the repaint covers the
    // border drawn around it as well.
    m_wndLargeDrawArea.m_rectParentPreviewArea = m_rectPreviewFrame;
    UpdatePalette();
    return TRUE;
}

// Called by the paint area after a colour is picked. It keeps the picker and the drawing colour in
// step, then returns to the pencil so the next click draws with the new colour.
void CQVTPImageEditDlg::OnPickColor(COLORREF color)
{
    m_wndColorPickerBar.SetColor(color);
    m_wndLargeDrawArea.SetColor(color);
    m_wndLargeDrawArea.SetMode(CImagePaintArea::ToolPencil);
    UpdatePalette();
}

// For changes to the whole image, as after clearing or pasting: both the preview and the magnified
// grid need repainting.
void CQVTPImageEditDlg::InvalidateImage()
{
    InvalidateRect(m_rectPreviewFrame);
    m_wndLargeDrawArea.Invalidate();
}

// The text is loaded in an inner block, so this method's scope object is gone before the message
// box opens.
void CQVTPImageEditDlg::Message(UINT uiTextId)
{
    CString str;
    {
        CQVTPLocalResource scope;
        str.LoadString(uiTextId);
    }
    AfxMessageBox(str, MB_OK | MB_ICONSTOP);
}

void CQVTPImageEditDlg::OnClear()
{
    if (m_pBitmap == NULL)
        return;
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap* pOld = dc.SelectObject(m_pBitmap);
    dc.FillSolidRect(CRect(0, 0, m_iImageWidth, m_iImageHeight), qvtpGlobalData.ColorBtnFace);
    dc.SelectObject(pOld);
    InvalidateImage();
}

void CQVTPImageEditDlg::OnCopy()
{
    CQVTPLocalResource scope;
    try
    {
        CClientDC dcScreen(NULL);
        CBitmap bmpCopy;
        // The clipboard gets a separate screen-compatible copy, because it takes ownership of the
        // handle while the edited bitmap must stay with the dialog.
        BOOL bDone = m_pBitmap != NULL && bmpCopy.CreateCompatibleBitmap(&dcScreen, m_iImageWidth, m_iImageHeight);
        if (bDone)
        {
            CDC dcSource, dcCopy;
            dcSource.CreateCompatibleDC(&dcScreen);
            dcCopy.CreateCompatibleDC(&dcScreen);
            CBitmap* pOldSource = dcSource.SelectObject(m_pBitmap);
            CBitmap* pOldCopy = dcCopy.SelectObject(&bmpCopy);
            dcCopy.BitBlt(0, 0, m_iImageWidth, m_iImageHeight, &dcSource, 0, 0, SRCCOPY);
            // Both bitmaps leave their DCs before the hand-over; a bitmap still selected into a DC
            // must not be given to the clipboard.
            dcCopy.SelectObject(pOldCopy);
            dcSource.SelectObject(pOldSource);
            bDone = ::OpenClipboard(m_hWnd);
            if (bDone)
            {
                // The clipboard owns the bitmap once it took it.
                bDone = ::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, bmpCopy.GetSafeHandle()) != NULL;
                // Detach only after success: if the clipboard refused the handle, bmpCopy still
                // owns it and deletes it on leaving the block.
                if (bDone)
                    bmpCopy.Detach();
                ::CloseClipboard();
            }
        }
        if (!bDone)
            Message(kCantCopyId);
    }
    catch (...)
    {
        Message(kInternalErrorId);
    }
}

void CQVTPImageEditDlg::OnPaste()
{
    CQVTPLocalResource scope;
    if (m_pBitmap == NULL || !::OpenClipboard(m_hWnd))
    {
        Message(kCantPasteId);
        return;
    }
    // The handle still belongs to the clipboard. It is only read, never deleted, and the clipboard
    // stays open until its pixels have been copied.
    HBITMAP hbmClip = (HBITMAP)::GetClipboardData(CF_BITMAP);
    CSize sizeClip(0, 0);
    if (hbmClip != NULL)
    {
        BITMAP bm = {};
        if (::GetObject(hbmClip, sizeof(bm), &bm) != 0)
            sizeClip = CSize(bm.bmWidth, bm.bmHeight);
    }
    if (hbmClip == NULL || sizeClip.cx <= 0 || sizeClip.cy <= 0)
    {
        ::CloseClipboard();
        Message(kCantPasteId);
        return;
    }
    CDC dcImage, dcClip;
    dcImage.CreateCompatibleDC(NULL);
    dcClip.CreateCompatibleDC(NULL);
    CBitmap* pOldImage = dcImage.SelectObject(m_pBitmap);
    HGDIOBJ hOldClip = ::SelectObject(dcClip.GetSafeHdc(), hbmClip);
    const CSize sizeImage(m_iImageWidth, m_iImageHeight);
    // The old image is wiped first, so transparent pixels and the margins around a smaller picture
    // show the button face colour.
    dcImage.FillSolidRect(CRect(CPoint(0, 0), sizeImage), qvtpGlobalData.ColorBtnFace);
    // A smaller picture lands centred; a larger one keeps its top-left part.
    const int x = std::max(0, (int)(sizeImage.cx - sizeClip.cx) / 2);
    // An image 15 high and a picture 9 high give y = 3. A picture 21 high gives -3, raised to 0,
    // and DrawTransparent then drops rows 15 to 20.
    const int y = std::max(0, (int)(sizeImage.cy - sizeClip.cy) / 2);
    DrawTransparent(&dcImage, sizeImage, x, y, &dcClip, sizeClip);
    ::SelectObject(dcClip.GetSafeHdc(), hOldClip);
    dcImage.SelectObject(pOldImage);
    ::CloseClipboard();
    InvalidateImage();
}

// Shared by OnCommand and UpdatePalette, so the tool chosen by a button is also the one shown as
// checked. The result -1 marks commands that are not tools.
int CQVTPImageEditDlg::ToolOfCommand(UINT nCmd)
{
    switch (nCmd)
    {
    case CmdPencil:
        return CImagePaintArea::ToolPencil;
    case CmdFill:
        return CImagePaintArea::ToolFill;
    case CmdLine:
        return CImagePaintArea::ToolLine;
    case CmdRect:
        return CImagePaintArea::ToolRect;
    case CmdEllipse:
        return CImagePaintArea::ToolEllipse;
    case CmdPickColor:
        return CImagePaintArea::ToolColor;
    default:
        return -1;
    }
}

void CQVTPImageEditDlg::UpdatePalette()
{
    if (m_wndPaletteBar.GetSafeHwnd() == NULL)
        return;
    const int iMode = m_wndLargeDrawArea.GetMode();
    for (int i = 0; i < m_wndPaletteBar.GetCount(); i++)
    {
        CQVTPToolbarButton* pButton = m_wndPaletteBar.GetButton(i);
        // Clears just the two flags computed here and keeps the button's other style bits.
        UINT nStyle = pButton->m_nStyle & ~(UINT)(CQVTPToolbarButton::StyleChecked | CQVTPToolbarButton::StyleDisabled);
        const int iTool = ToolOfCommand(pButton->m_nID);
        if (pButton->m_nID == CmdPaste && !::IsClipboardFormatAvailable(CF_BITMAP))
            nStyle |= CQVTPToolbarButton::StyleDisabled;
        if (iTool >= 0 && iTool == iMode)
            nStyle |= CQVTPToolbarButton::StyleChecked;
        // This also runs at idle time, so buttons whose style is unchanged must not be repainted.
        if (nStyle != pButton->m_nStyle)
        {
            pButton->SetStyle(nStyle);
            m_wndPaletteBar.InvalidateButton(i);
        }
    }
}

BOOL CQVTPImageEditDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const int iTool = ToolOfCommand(nID);
    switch (nID)
    {
    case CmdCopy:
        OnCopy();
        // A successful copy puts a bitmap on the clipboard, which can make Paste available.
        UpdatePalette();
        return TRUE;
    case CmdPaste:
        OnPaste();
        return TRUE;
    case CmdClear:
        OnClear();
        return TRUE;
    case IdColors:
        // The hidden Colors frame has the same ID as the picker, so a notification that carries a
        // window handle is accepted only from the picker.
        if (lParam == 0 || (HWND)lParam == m_wndColorPickerBar.GetSafeHwnd())
        {
            m_wndLargeDrawArea.SetColor(m_wndColorPickerBar.GetColor());
            return TRUE;
        }
        break;
    default:
        break;
    }
    if (iTool >= 0)
    {
        m_wndLargeDrawArea.SetMode(iTool);
        UpdatePalette();
        return TRUE;
    }
    return CQVTPDialog::OnCommand(wParam, lParam);
}

// Replaces the base class's painting for WM_PAINT. The CPaintDC validates the update region;
// without it Windows would keep sending WM_PAINT.
void CQVTPImageEditDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.FillSolidRect(m_rectPreviewFrame, qvtpGlobalData.ColorBtnFace);
    if (m_pBitmap != NULL)
    {
        CDC dcImage;
        dcImage.CreateCompatibleDC(&dc);
        CBitmap* pOld = dcImage.SelectObject(m_pBitmap);
        const CSize sizeImage(m_iImageWidth, m_iImageHeight);
        CRect rectClient;
        GetClientRect(&rectClient);
        for (int y = 0; y < m_iImageHeight; y++)
            for (int x = 0; x < m_iImageWidth; x++)
            {
                const COLORREF clr = dcImage.GetPixel(x, y);
                // Skipped pixels let the button face fill above show through, as they would on a
                // button.
                if (clr != kTransparent)
                    dc.SetPixel(m_rectPreviewImage.left + x, m_rectPreviewImage.top + y, clr);
            }
        dcImage.SelectObject(pOld);
    }
    CRect rectFrame = m_rectPreviewImage;
    rectFrame.InflateRect(1, 1);
    dc.Draw3dRect(rectFrame, qvtpGlobalData.ColorBtnShadow, qvtpGlobalData.ColorBtnHilite);

    const COLORREF clrFrame = IsThemePaintingOn() ? CQVTPVisualManager::GetInstance()->GetImageEditorGridColor()
                                                  : qvtpGlobalData.ColorBtnShadow;
    // The frames are drawn by the dialog, one pixel outside each bar, because the bars' own
    // windows cover everything within their rectangles.
    for (CWnd* pWnd : {(CWnd*)&m_wndPaletteBar, (CWnd*)&m_wndColorPickerBar})
    {
        if (pWnd->GetSafeHwnd() == NULL)
            continue;
        CRect rect;
        pWnd->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.InflateRect(1, 1);
        dc.Draw3dRect(rect, clrFrame, clrFrame);
    }
}

LRESULT CQVTPImageEditDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        OnPaint();
        return 0;
    // MFC's modal loop sends this when idle, which keeps Paste in step with clipboard changes made
    // by other programs. Returning 0 ends the idle calls for this round.
    case WM_KICKIDLE:
        UpdatePalette();
        return 0;
    default:
        break;
    }
    return CQVTPDialog::WindowProc(message, wParam, lParam);
}
