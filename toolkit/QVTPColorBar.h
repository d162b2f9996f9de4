// The grid of colour cells: the content of a colour popup (opened by a colour menu button or
// a grid's colour item), a torn-off copy of it floating or docked, or a palette control in a
// dialog. Top to bottom: an automatic button, the cells, the document colours under their
// title and an other button that opens a colour dialog, with a swatch of a colour no cell
// holds beside it.
#ifndef VORNA_TOOLKIT_QVTPCOLORBAR_H
#define VORNA_TOOLKIT_QVTPCOLORBAR_H

#include <afxcoll.h>

#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarButton.h"

class CQVTPColorBar;
class CQVTPColorMenuButton;
class CQVTPGridCtrl;

// One item of a colour bar: a cell, the automatic or other button, the document title or
// the swatch of the current colour.
class CQVTPToolBarColorButton : public CQVTPToolbarButton
{
    DECLARE_DYNCREATE(CQVTPToolBarColorButton)
public:
    CQVTPToolBarColorButton();
    CQVTPToolBarColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther, LPCTSTR lpszColorName,
                            BOOL bHighlight = FALSE, BOOL bIsDocument = FALSE, BOOL bIsOtherColor = FALSE);
    // The title of the document colours.
    CQVTPToolBarColorButton(LPCTSTR lpszColorName, BOOL bIsDocument);

    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    void SetParentBar(CWnd* pWndParent) override;
    // The text, or "Hex={RR,GG,BB}" for a plain cell.
    BOOL FillToolTipInfo(CWnd* pParent, TOOLINFO* pTI) override;
    BOOL CanBeDragged() const override { return FALSE; }

    COLORREF m_Color;         // -1 for the title and the other button
    BOOL m_bHighlight;        // drawn checked
    BOOL m_bIsAutomatic;
    BOOL m_bIsOther;
    BOOL m_bIsLabel;          // the document colours' title (not clickable)
    BOOL m_bIsDocument;       // a document colour or their title
    BOOL m_bIsOtherColor;     // the swatch beside the other button
    CQVTPColorBar* m_pParentBar;

protected:
    void InitColorButton();
};

// The command update of a colour bar: it only records the state.
class CQVTPColorCCmdUI : public CCmdUI
{
public:
    CQVTPColorCCmdUI() { m_bEnabled = TRUE; }
    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    BOOL m_bEnabled;
};

class CQVTPColorBar : public CQVTPPopupMenuBar
{
    DECLARE_SERIAL(CQVTPColorBar)
public:
    // Stored column and row counts lie in -1 (automatic) .. MaxColumns: a bar of more
    // cells across than this would be wider than any screen. Out of range is damage.
    static const int MaxColumns = 256;
    static BOOL IsStoredColumnCount(int n) { return n >= -1 && n <= MaxColumns; }

    CQVTPColorBar();
    // The bar of a popup: empty other text or title for null.
    CQVTPColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                  LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, CList<COLORREF, COLORREF>& lstDocColors,
                  int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic, UINT nCommandID,
                  CQVTPColorMenuButton* pParentBtn);
    // The tear-off copy of a popup's bar.
    CQVTPColorBar(CQVTPColorBar& src, UINT uiCommandID);
    ~CQVTPColorBar() override;

    // ---- creation ----------------------------------------------------------------------------
    // Fills the colours from the palette when the bar has none yet, then makes the window.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette = NULL, int nColumns = 0,
                        int nRowsDockHorz = 0, int nColDockVert = 0);
    // A palette control in a rectangle of a dialog, its cells fitted to the rectangle.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns = -1,
                               CPalette* pPalette = NULL);
    // TRUE and the colour when the user confirmed a colour dialog.
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);
    // Makes all buttons again from the data.
    virtual void Rebuild();

    // ---- colours ------------------------------------------------------------------------------
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_ColorSelected; }
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void SetHorzMargin(int nHorzMargin);
    void SetVertMargin(int nVertMargin);
    int GetHorzMargin() const { return m_nHorzMargin; }
    int GetVertMargin() const { return m_nVertMargin; }
    // One colour per palette entry (20 of the system's default palette without one).
    static int InitColors(CPalette* pPalette, CArray<COLORREF, COLORREF>& arColors);
    // A logical palette of at most 100 of the colours, only at 8 bits per pixel.
    static BOOL CreatePalette(const CArray<COLORREF, COLORREF>& arColors, CPalette& palette);
    // At 8 bits per pixel: the bar's palette selected and realised (the previous one is
    // answered for selecting back); otherwise the palette is dropped and null answered.
    CPalette* SelectPalette(CDC* pDC);
    // The grid whose colour item opened the bar (not owned).
    void SetGridOwner(CQVTPGridCtrl* pGrid) { m_pWndGridOwner = pGrid; }
    CQVTPGridCtrl* GetGridOwner() const { return m_pWndGridOwner; }

    // ---- layout ----------------------------------------------------------------------------------
    // Columns and rows for the colours; a docked tear-off uses its docked counts.
    void GetColumnsAndRows(BOOL bVertDock, int& nColumns, int& nRows) const;
    // The height of the rows besides the cells.
    int GetExtraHeight(int nNumColumns) const;
    // The width the automatic, other and document-colours rows need to show their whole text.
    int GetTextRowsWidth() const;
    // Grows or shrinks the cells until the content fills the client area.
    void FitCellsToClient(BOOL bSquareCells, BOOL bCenter);
    CSize CalcContentSize(BOOL bVertDock) override;
    CSize CalcMenuSize() override { return CalcContentSize(FALSE); }
    void ArrangeButtons() override;
    CSize GetCellSize() const { return CSize(m_nCellWidth, m_nCellHeight); }
    int GetRowHeight() const override { return m_nRowHeight; }

    // ---- toolbar overrides -----------------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    BOOL OnButtonClicked(CQVTPToolbarButton* pButton) override;
    BOOL OnKey(UINT nChar) override;
    void ShowCommandMessageString(UINT uiCmdId) override;
    BOOL IsListedInCustomize() const override { return FALSE; }
    BOOL RestoresWidthOnLoad() const override { return FALSE; }
    BOOL IsMenuMode() const override { return FALSE; }
    BOOL IsTearOff() const { return m_bIsTearOff; }
    BOOL IsEnabled() const { return m_bIsEnabled; }

    // Names of colours, read by the graphics layer when it turns a colour into text; empty
    // at start-up (the station names none).
    // The shared colour-name table (QVTPColorNameMap).
    static CMap<COLORREF, COLORREF, CString, LPCTSTR>& m_ColorNames;
    UINT GetCommandID() const { return m_nCommandID; }
    void SetCommandID(UINT nCommandID) { m_nCommandID = nCommandID; }

    // ---- fields, in the order the bar was defined ---------------------------------------------------
    int m_nNumColumns;
    int m_nNumRowsHorz;
    int m_nNumColumnsVert;
    CArray<COLORREF, COLORREF> m_colors;
    CPalette m_Palette;
    int m_nCellWidth, m_nCellHeight;
    int m_nRowHeight;       // automatic, other and title rows: 3 x cell height / 2
    COLORREF m_ColorSelected;  // -1: automatic
    COLORREF m_ColorAutomatic; // -1: none
    CString m_strAutoColor, m_strOtherColor, m_strDocColors;
    CList<COLORREF, COLORREF> m_lstDocColors;
    UINT m_nCommandID;
    BOOL m_bStdColorDlg;
    BOOL m_bIsEnabled;
    BOOL m_bIsTearOff;
    BOOL m_bInternal;       // built for a popup: document colours shown even when not floating
    CQVTPGridCtrl* m_pWndGridOwner;
    int m_nHorzOffset, m_nVertOffset;
    BOOL m_bAllowCustomizeMode; // reacts to the mouse while toolbars are customized
    int m_nVertMargin, m_nHorzMargin;


protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    void CommonInit();
    // The mouse is ignored while toolbars are customized, unless allowed.
    BOOL IgnoresMouse() const;
    // The popup that hosts the bar and its colour menu button, or null.
    CQVTPColorMenuButton* GetParentColorButton() const;
};

#endif  // VORNA_TOOLKIT_QVTPCOLORBAR_H
