// The button image editor: a pixel editor for one toolbar image. The caller's bitmap is
// edited in place on a magnified grid (CImagePaintArea) with the tools of a palette toolbar
// (CQVTPImageEditorPaletteBar) and the colours of a colour bar; a preview shows the image at
// its real size. There is no undo.
#ifndef VORNA_TOOLKIT_QVTPIMAGEEDITDLG_H
#define VORNA_TOOLKIT_QVTPIMAGEEDITDLG_H

#include "QVTPColorBar.h"
#include "QVTPDialog.h"
#include "QVTPToolBar.h"

class CQVTPImageEditDlg;

class CImagePaintArea : public CButton
{
public:
    enum Tool { ToolPencil = 0, ToolFill = 1, ToolLine = 2, ToolRect = 3, ToolEllipse = 4, ToolColor = 5 };
    enum { CursorRect = 16140, CursorEllipse = 16141, CursorFill = 16142, CursorLine = 16143, CursorPencil = 16144,
           CursorColor = 16145 };

    explicit CImagePaintArea(CQVTPImageEditDlg* pParentDlg);
    ~CImagePaintArea() override;

    // Stores the bitmap (or none), reads its size and fits the cells to the client area.
    void SetBitmap(CBitmap* pBitmap);
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_rgbColor; }
    void SetMode(int iMode) { m_Mode = iMode; }
    int GetMode() const { return m_Mode; }
    CSize GetCellSize() const { return CSize(m_sizeCell.cx, m_sizeCell.cy); }
    // The grid's cell under a client point, clamped to the image.
    CPoint CellFromPoint(CPoint point) const;
    // The grid: the client area less one pixel, cut to whole cells.
    CRect GridRect() const;

    CRect m_rectParentPreviewArea;
    BOOL m_bMapSysColors; // standard colours stand for the current system colours

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

    void OnButtonDown(CPoint point);
    void OnMove(CPoint point);
    void OnButtonUp(CPoint point);
    // Writes one image pixel and paints its cell.
    void SetPixel(CPoint cell);
    void DrawRubberBand();
    void InvalidatePreview();
    // Cell centre in client coordinates.
    CPoint CellCentre(CPoint cell) const;
    COLORREF ScreenColor(COLORREF clrPixel) const;
    COLORREF StoredColor(COLORREF clrDrawn) const;

    COLORREF m_rgbColor;
    CDC m_memDC;
    int m_iBitmapWidth, m_iBitmapHeight;
    CBitmap* m_pBitmap;
    int m_Mode;
    HCURSOR m_hcurPencil, m_hcurFill, m_hcurLine, m_hcurRect, m_hcurEllipse, m_hcurColor;
    CSize m_sizeCell;
    CQVTPImageEditDlg* m_pParentDlg;
    CPen m_penDraw;
    CPen m_penStretch;
    CRect m_rectDraw; // start cell (left, top) and current cell (right, bottom)
    BOOL m_bTracking;
};

class CQVTPImageEditorPaletteBar : public CQVTPToolBar
{
public:
    int GetRowHeight() const override { return GetButtonSize().cy; }
    BOOL IsToolbarStyle() const override { return FALSE; }
    // The palette wraps into rows: each button keeps its own height instead of the bar's.
    void ArrangeButtons() override;
};

class CQVTPImageEditDlg : public CQVTPDialog
{
public:
    enum { IDD = 16133 };
    enum
    {
        IdColors = 16516, IdPaintArea = 16513, IdPreview = 16519, IdTools = 16533, IdPalette = 0xE800,
        IdPaletteRes = 16138, IdPaletteHighColorRes = 16139
    };
    enum
    {
        CmdFill = 16901, CmdPencil = 16902, CmdPickColor = 16903, CmdLine = 16904, CmdRect = 16905,
        CmdEllipse = 16906, CmdCopy = 16907, CmdPaste = 16908, CmdClear = 16909
    };

    CQVTPImageEditDlg(CBitmap* pBitmap, CWnd* pParent = NULL, int nBitsPixel = -1);
    ~CQVTPImageEditDlg() override;

    BOOL OnInitDialog() override;
    // The colour bar and the paint area take the colour; the pencil is the tool again.
    void OnPickColor(COLORREF color);
    void OnClear();
    void OnCopy();
    void OnPaste();
    CImagePaintArea& GetPaintArea() { return m_wndLargeDrawArea; }
    CQVTPImageEditorPaletteBar& GetPaletteBar() { return m_wndPaletteBar; }
    CQVTPColorBar& GetColorBar() { return m_wndColorPickerBar; }
    const CRect& GetPreviewRect() const { return m_rectPreviewImage; }
    int GetBitsPerPixel() const { return m_nBitsPixel; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void UpdatePalette();
    // The paint area's tool a palette command chooses, -1 for the other commands.
    static int ToolOfCommand(UINT nCmd);
    void Message(UINT uiTextId);
    void InvalidateImage();

    CStatic m_wndColorPickerLocation;
    CStatic m_wndPaletteBarLocation;
    CStatic m_wndPreview;
    CImagePaintArea m_wndLargeDrawArea;
    CRect m_rectPreviewImage;
    CRect m_rectPreviewFrame;
    int m_iImageWidth;
    int m_iImageHeight;
    CQVTPImageEditorPaletteBar m_wndPaletteBar;
    CQVTPColorBar m_wndColorPickerBar;
    CBitmap* m_pBitmap;
    int m_nBitsPixel;
    CPalette m_palColorPicker;
};

#endif  // VORNA_TOOLKIT_QVTPIMAGEEDITDLG_H
