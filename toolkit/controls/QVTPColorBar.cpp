// The colour bar and its cells.
#include "QVTPColorBar.h"

#include <afxdlgs.h>

#include <algorithm>
#include <cmath>

#include "QVTPColorDialog.h"
#include "QVTPColorMenuButton.h"
#include "QVTPControlsSupport.h"
#include "QVTPGlobalData.h"
#include "QVTPGraphicsTypes.h"
#include "QVTPGridCtrl.h"
#include "QVTPPopupMenu.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

// Shows a set of colours as small cells, with optional automatic, document and "other colour"
// rows, and passes on the one chosen to a colour menu button, a grid control or the bar's owner.
// The bar's colour arrays and label strings are the source: Rebuild turns them into cells in a
// fixed order, ArrangeButtons gives the cells their rectangles in that same order, and each cell
// paints itself from its own flags. Sizes must be known before cells are placed, and cells exist
// only once the bar has a window. A selected colour of (COLORREF)-1 stands for the automatic
// choice throughout. A click ends in OnButtonClicked, which has a separate route for each kind of
// receiver.
IMPLEMENT_DYNCREATE(CQVTPToolBarColorButton, CQVTPToolbarButton)
IMPLEMENT_SERIAL(CQVTPColorBar, CQVTPPopupMenuBar, 1)

namespace
{
// The system colour dialog: full open, any colour.

int CeilDiv(int n, int d)
{
    // Rounds up, so a part-filled row counts as a full one: 20 cells in 8 columns give (20 + 7) /
    // 8 = 3 rows. A divisor of zero or less gives 0 instead of a division fault.
    return d <= 0 ? 0 : (n + d - 1) / d;
}

// A colour as a palette-relative value, so that 8-bit screens take the nearest palette entry.
COLORREF PaletteRgb(COLORREF color)
{
    // The mask drops whatever the top byte held, so (COLORREF)-1 becomes 0x02FFFFFF, which paints
    // as white.
    return 0x02000000 | (color & 0xFFFFFF);
}

// Two one-pixel frames with their light and dark sides swapped, the second shifted by one pixel,
// read as a groove. The rectangle comes by value, so the shift does not reach the caller.
void DrawEtchedFrame(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, qvtpGlobalData.ColorBarHilite, qvtpGlobalData.ColorBarShadow);
    rect.OffsetRect(1, 1);
    pDC->Draw3dRect(rect, qvtpGlobalData.ColorBarShadow, qvtpGlobalData.ColorBarHilite);
}
} // namespace

// ======== the cells ==========================================================================

CQVTPToolBarColorButton::CQVTPToolBarColorButton()
{
    // The state a cell has when the runtime class creates it: a plain black colour cell with no
    // flags set.
    m_Color = 0;
    m_bHighlight = m_bIsAutomatic = m_bIsOther = m_bIsLabel = m_bIsDocument = m_bIsOtherColor = FALSE;
    InitColorButton();
}

CQVTPToolBarColorButton::CQVTPToolBarColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther,
                                                 LPCTSTR lpszColorName, BOOL bHighlight, BOOL bIsDocument,
                                                 BOOL bIsOtherColor)
{
    // One constructor serves three kinds of cell: automatic, other, and plain colour, the last
    // when both flags are FALSE. The bIsOtherColor cell is a plain colour cell in how it draws;
    // only the bar treats it differently.
    m_Color = color;
    m_bHighlight = bHighlight;
    m_bIsAutomatic = bIsAutomatic;
    m_bIsOther = bIsOther;
    m_bIsLabel = FALSE;
    m_bIsDocument = bIsDocument;
    m_bIsOtherColor = bIsOtherColor;
    // Colour cells pass NULL for the name and get an empty text.
    m_strText = lpszColorName != NULL ? lpszColorName : _T("");
    InitColorButton();
}

CQVTPToolBarColorButton::CQVTPToolBarColorButton(LPCTSTR lpszColorName, BOOL bIsDocument)
{
    // A heading carries no colour, and m_bIsLabel keeps it from being drawn as a button or chosen.
    m_Color = (COLORREF)-1;
    m_bHighlight = m_bIsAutomatic = m_bIsOther = m_bIsOtherColor = FALSE;
    m_bIsLabel = TRUE;
    m_bIsDocument = bIsDocument;
    m_strText = lpszColorName != NULL ? lpszColorName : _T("");
    InitColorButton();
}

void CQVTPToolBarColorButton::InitColorButton()
{
    m_pParentBar = NULL;
    m_bLocked = TRUE;
    // Cells have no command of their own. The command that goes out is the bar's m_nCommandID or
    // the menu button's m_nID.
    m_nID = 0;
}

void CQVTPToolBarColorButton::SetParentBar(CWnd* pWndParent)
{
    CQVTPToolbarButton::SetParentBar(pWndParent);
    // Stays NULL when the parent is some other kind of window, so code that uses m_pParentBar has
    // to test it first.
    m_pParentBar = DYNAMIC_DOWNCAST(CQVTPColorBar, pWndParent);
}

void CQVTPToolBarColorButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* /*pImages*/, BOOL bHorz,
                                         BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                         BOOL /*bGrayDisabledButtons*/)
{
    // NULL means that nothing was selected, either because there is no colour bar or because the
    // screen needs no palette. The end of the method restores the palette only when this is set.
    CPalette* pOldPalette = m_pParentBar != NULL ? m_pParentBar->SelectPalette(pDC) : NULL;
    // The selection lives in m_bHighlight, not in the style. StyleChecked is added for the length
    // of this draw so that the theme paints the cell as chosen, and the saved style goes back at
    // the end.
    const UINT nStyleSaved = m_nStyle;
    if (m_bHighlight)
        m_nStyle |= StyleChecked;
    const BOOL bDisabled = (m_nStyle & StyleDisabled) != 0;

    CRect rectFrame = rect;
    if (m_bIsOther)
        rectFrame.DeflateRect(0, 1);
    if (!m_bIsLabel)
        FillInterior(pDC, rectFrame, bHighlight);

    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if (!bDisabled && !m_bIsLabel && HasHotBorder() && bDrawBorder && !bCustomizeMode)
    {
        // Pressed or chosen wins over hot: a chosen cell under the mouse keeps the pressed border.
        if (m_nStyle & (StyleChecked | StylePressed))
            pTheme->OnDrawButtonBorder(pDC, this, rectFrame, StatePressed);
        else if (bHighlight && (m_nStyle & (StyleChecked | StyleIndeterminate)) == 0)
            pTheme->OnDrawButtonBorder(pDC, this, rectFrame, StateHighlighted);
    }

    CRect rectInner = rectFrame;
    rectInner.DeflateRect(2, 2);

    // Plain colour cells are filled; the automatic, other and label cells take the text branch. A
    // disabled colour cell gets no fill at all, only the etched frame drawn further down.
    if (!m_bIsAutomatic && !m_bIsOther && !m_bIsLabel)
    {
        if (!bDisabled)
        {
            CBrush brush(PaletteRgb(m_Color));
            CBrush* pOldBrush = pDC->SelectObject(&brush);
            CPen* pOldPen = pDC->SelectObject(&qvtpGlobalData.PenBarShadow);
            pDC->Rectangle(rectInner.left, rectInner.top, rectInner.right - 1, rectInner.bottom - 1);
            // The old pen and brush go back before the local brush is destroyed, because GDI does
            // not delete an object that is still selected.
            pDC->SelectObject(pOldPen);
            pDC->SelectObject(pOldBrush);
        }
    }
    else
    {
        CRect rectText = rectInner;
        // An automatic cell whose colour is (COLORREF)-1 has no colour to show, so it gets no
        // swatch and its text is centred over the whole row.
        if (m_bIsAutomatic && m_Color != (COLORREF)-1)
        {
            CRect rectSwatch = rectInner;
            rectSwatch.DeflateRect(3, 3);
            // Makes the swatch square from its height: an inner height of 19 shrinks to 13, so the
            // swatch is 13 by 13 at the left edge. GetTextRowsWidth repeats this sum and has to
            // change with it.
            rectSwatch.right = rectSwatch.left + rectSwatch.Height();
            if (bDisabled)
                DrawEtchedFrame(pDC, rectSwatch);
            else
            {
                CBrush brush(PaletteRgb(m_Color));
                CPen pen(PS_SOLID, 1, qvtpGlobalData.ColorBarShadow);
                CBrush* pOldBrush = pDC->SelectObject(&brush);
                CPen* pOldPen = pDC->SelectObject(&pen);
                pDC->Rectangle(rectSwatch);
                pDC->SelectObject(pOldPen);
                pDC->SelectObject(pOldBrush);
            }
            // The text is centred in what is left beside the swatch, not in the whole row.
            rectText.left = rectSwatch.right + 2;
        }
        // Headings keep the normal text colour even while the bar is disabled, since they are not
        // choices.
        const COLORREF clrText = bDisabled && !m_bIsLabel ? qvtpGlobalData.ColorGrayText
                                                          : pTheme->GetToolbarButtonTextColor(this, StateNormal);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        CFont* pOldFont = NULL;
        // Only a bar that is not horizontal switches to the regular font; otherwise the font
        // already in the device context is used.
        if (m_pParentBar != NULL && !m_pParentBar->IsHorizontal())
            pOldFont = pDC->SelectObject(&qvtpGlobalData.FontRegular);
        const UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (m_bIsLabel ? DT_LEFT : DT_CENTER);
        pDC->DrawText(m_strText, rectText, uiFormat);
        if (pOldFont != NULL)
            pDC->SelectObject(pOldFont);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
    }

    // The frame comes last so that it lies over the edge of the fill. The automatic cell gets one
    // around its whole row, while the other button and headings have none.
    if (!m_bIsOther && !m_bIsLabel)
    {
        if (bDisabled)
            DrawEtchedFrame(pDC, rectInner);
        else
            pDC->Draw3dRect(rectInner, qvtpGlobalData.ColorBarShadow, qvtpGlobalData.ColorBarShadow);
    }

    // Takes back the StyleChecked bit added above. Left in place, it would keep a cell looking
    // chosen after SetColor had cleared its m_bHighlight.
    m_nStyle = nStyleSaved;
    m_bHorz = bHorz;
    if (pOldPalette != NULL)
        pDC->SelectPalette(pOldPalette, TRUE);
}

// Gives the hint as a malloc block that this method does not free; it passes to the caller through
// lpszText. FALSE means no hint: a disabled cell, hints turned off, or no memory.
BOOL CQVTPToolBarColorButton::FillToolTipInfo(CWnd* /*pParent*/, TOOLINFO* pTI)
{
    if (pTI == NULL || (m_nStyle & StyleDisabled) || !CQVTPToolBar::Statics().ShowTooltips)
        return FALSE;
    CString strTip = m_strText;
    // Colour cells have no name text, so the hint is built from the value: RGB(255, 128, 0) shows
    // as Hex={FF,80,00}. The text rows show their own label.
    if (!m_bIsAutomatic && !m_bIsOther && !m_bIsLabel)
        strTip.Format(_T("Hex={%02X,%02X,%02X}"), GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color));
    // One more than the length, so that the copy takes the closing zero with it.
    const size_t nChars = (size_t)strTip.GetLength() + 1;
    LPTSTR pszCopy = (LPTSTR)malloc(nChars * sizeof(TCHAR));
    if (pszCopy == NULL)
        return FALSE;
    memcpy(pszCopy, (LPCTSTR)strTip, nChars * sizeof(TCHAR));
    pTI->lpszText = pszCopy;
    return TRUE;
}

// ======== the bar ============================================================================

CMap<COLORREF, COLORREF, CString, LPCTSTR>& CQVTPColorBar::m_ColorNames = QVTPColorNameMap();

BEGIN_MESSAGE_MAP(CQVTPColorBar, CQVTPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_NCCALCSIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CQVTPColorBar::CQVTPColorBar()
{
    // Each constructor starts here, so a new field needs its default only in CommonInit.
    CommonInit();
    m_bIsTearOff = TRUE;
}

CQVTPColorBar::CQVTPColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                             LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, CList<COLORREF, COLORREF>& lstDocColors,
                             int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic,
                             UINT nCommandID, CQVTPColorMenuButton* /*pParentBtn*/)
{
    // The form made from a caller's colours. It is marked as not tear-off and as internal, and it
    // is the internal flag that lets the document colours show without the bar floating.
    CommonInit();
    m_nNumColumns = nColumns;
    m_nNumRowsHorz = nRowsDockHorz;
    m_nNumColumnsVert = nColDockVert;
    m_colors.Copy(colors);
    m_ColorSelected = color;
    m_ColorAutomatic = colorAutomatic;
    m_strAutoColor = lpszAutoColor != NULL ? lpszAutoColor : _T("");
    m_strOtherColor = lpszOtherColor != NULL ? lpszOtherColor : _T("");
    m_strDocColors = lpszDocColors != NULL ? lpszDocColors : _T("");
    // Copies the elements, so the bar does not depend on the caller's list afterwards.
    m_lstDocColors.AddTail(&lstDocColors);
    m_nCommandID = nCommandID;
    m_bIsTearOff = FALSE;
    m_bInternal = TRUE;
}

CQVTPColorBar::CQVTPColorBar(CQVTPColorBar& src, UINT uiCommandID)
{
    // Makes a separate bar with its own command from the colours and labels of another. The
    // internal flag is not carried over, so the copy shows the document colours only while it
    // floats. Margins and cell sizes start from the defaults again.
    CommonInit();
    m_nNumColumns = src.m_nNumColumns;
    m_nNumRowsHorz = src.m_nNumRowsHorz;
    m_nNumColumnsVert = src.m_nNumColumnsVert;
    m_colors.Copy(src.m_colors);
    m_ColorSelected = src.m_ColorSelected;
    m_ColorAutomatic = src.m_ColorAutomatic;
    m_strAutoColor = src.m_strAutoColor;
    m_strOtherColor = src.m_strOtherColor;
    m_strDocColors = src.m_strDocColors;
    m_lstDocColors.AddTail(&src.m_lstDocColors);
    m_bStdColorDlg = src.m_bStdColorDlg;
    m_nCommandID = uiCommandID;
    m_bIsTearOff = TRUE;
}

CQVTPColorBar::~CQVTPColorBar()
{
}

void CQVTPColorBar::CommonInit()
{
    // Zero in a column or row count means "not set", and GetColumnsAndRows then falls through to
    // its next rule.
    m_nNumColumns = m_nNumRowsHorz = m_nNumColumnsVert = 0;
    m_nCellWidth = m_nCellHeight = m_nRowHeight = 0;
    // With both at (COLORREF)-1 the selection is the automatic one, and there is no known colour
    // for it to show.
    m_ColorSelected = m_ColorAutomatic = (COLORREF)-1;
    m_nCommandID = 0;
    m_bStdColorDlg = FALSE;
    m_bIsEnabled = TRUE;
    m_bIsTearOff = TRUE;
    m_bInternal = FALSE;
    // Set only while the bar serves a grid control. It turns on the mouse capture, the closing
    // rules in PreTranslateMessage and the grid route in OnButtonClicked.
    m_pWndGridOwner = NULL;
    m_nHorzOffset = m_nVertOffset = 0;
    m_bAllowCustomizeMode = FALSE;
    m_nVertMargin = m_nHorzMargin = 4;
    m_bLocked = TRUE;
    m_bMenuMode = FALSE;
}

// ---- creation ---------------------------------------------------------------------------------

BOOL CQVTPColorBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette, int nColumns,
                           int nRowsDockHorz, int nColDockVert)
{
    // A bar that already has colours keeps them, and its column settings too: the palette and the
    // three counts passed in are then ignored.
    if (m_colors.GetSize() == 0)
    {
        m_nNumColumns = nColumns;
        m_nNumRowsHorz = nRowsDockHorz;
        m_nNumColumnsVert = nColDockVert;
        InitColors(pPalette, m_colors);
    }
    return CQVTPToolBar::CreateToolBar(pParentWnd, dwStyle, nID);
}

BOOL CQVTPColorBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns, CPalette* pPalette)
{
    SetLargeIconsMode(FALSE);
    if (nColumns <= 0)
    {
        // Without a usable palette InitColors falls back to the stock default palette, whose 20
        // entries are assumed here, since the colours are not loaded yet.
        const int n = pPalette != NULL && pPalette->GetSafeHandle() != NULL ? pPalette->GetEntryCount() : 20;
        const int W = rect.Width() - 2 * m_nHorzMargin;
        const int H = rect.Height() - 2 * m_nVertMargin;
        nColumns = -1;
        // Looks for the fewest columns whose square cells still fit the height, from many narrow
        // cells down to few wide ones. For 20 colours in 200 by 100 pixels, 6 columns give
        // 33-pixel cells in 3 counted rows, 99 high; 5 columns give 4 rows of 40, which is 160 and
        // too high, so the answer is 5 + 1 = 6. If no count is too high, -1 stays and the
        // square-root rule applies.
        for (int c = n; c >= 1; c--)
        {
            // More columns than pixels would give cells of width zero, so such counts are passed
            // over.
            if (W / c == 0)
                continue;
            if ((n / c) * (W / c) > H)
            {
                nColumns = c + 1;
                break;
            }
        }
    }
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID, pPalette, nColumns, 0, 0))
        return FALSE;
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    // The window must have its final size before FitCellsToClient, which measures the client area.
    SetWindowRect(rect);
    FitCellsToClient(TRUE, TRUE);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(pParentWnd);
    // Makes the control's own ID the command, so a choice reaches the parent, just made the owner,
    // as WM_COMMAND with that ID.
    m_nCommandID = nID;
    // Themed like the dialog it sits in.
    TakeOwnerValue(pParentWnd);
    return TRUE;
}

int CQVTPColorBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CSize sizeImage = GetMenuImageSize();
    // Cells start from the menu image size plus one pixel, and text rows are half as high again: a
    // cell height of 17 gives a row of 25 in whole numbers.
    m_nCellWidth = sizeImage.cx + 1;
    m_nCellHeight = sizeImage.cy + 1;
    m_nRowHeight = m_nCellHeight * 3 / 2;
    m_bTracksFocus = FALSE;
    // First point at which cells can be made, since Rebuild does nothing without a window. Colours
    // and a selection set earlier take effect here.
    Rebuild();
    // With the capture, a click outside the popup still arrives here, and PreTranslateMessage can
    // close the popup on it.
    if (m_pWndGridOwner != NULL)
        SetCapture();
    return 0;
}

void CQVTPColorBar::OnDestroy()
{
    if (m_pWndGridOwner != NULL)
    {
        // The grid is told first and then gets the focus back if it still has a window. The local
        // copy keeps the focus step from reading the member again after the callback.
        CQVTPGridCtrl* pGrid = m_pWndGridOwner;
        pGrid->OnColorPopupClosed();
        if (pGrid->GetSafeHwnd() != NULL)
            pGrid->SetFocus();
    }
    CQVTPPopupMenuBar::OnDestroy();
}

// ---- colours ----------------------------------------------------------------------------------

int CQVTPColorBar::InitColors(CPalette* pPalette, CArray<COLORREF, COLORREF>& arColors)
{
    // Replaces the array with the palette's entries and returns their number. A missing or empty
    // palette object means the stock default palette.
    HPALETTE hPalette = pPalette != NULL ? (HPALETTE)pPalette->GetSafeHandle() : NULL;
    if (hPalette == NULL)
        hPalette = (HPALETTE)::GetStockObject(DEFAULT_PALETTE);
    // Asked for no entries and given no buffer, the call returns the size of the palette.
    const int nCount = hPalette != NULL ? (int)::GetPaletteEntries(hPalette, 0, 0, NULL) : 0;
    arColors.SetSize(nCount);
    if (nCount > 0)
    {
        CArray<PALETTEENTRY, PALETTEENTRY&> entries;
        entries.SetSize(nCount);
        ::GetPaletteEntries(hPalette, 0, nCount, entries.GetData());
        for (int i = 0; i < nCount; i++)
            arColors[i] = RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
    }
    return nCount;
}

BOOL CQVTPColorBar::CreatePalette(const CArray<COLORREF, COLORREF>& arColors, CPalette& palette)
{
    // The old palette goes first in every case, so a FALSE return leaves the object without a
    // handle. SelectPalette relies on that to see that there is nothing to select.
    if (palette.GetSafeHandle() != NULL)
        palette.DeleteObject();
    if (qvtpGlobalData.BitsPerPixel != 8 || arColors.GetSize() == 0)
        return FALSE;
    // At most 100 colours go into the palette. Later ones are still drawn, through the nearest
    // entry that PaletteRgb asks for.
    const int nColors = std::min<int>((int)arColors.GetSize(), 100);
    // LOGPALETTE already holds one entry, so the buffer has room for one more than is filled.
    const size_t cb = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (size_t)nColors;
    std::vector<BYTE> buffer(cb);
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = (WORD)nColors;
    for (int i = 0; i < nColors; i++)
    {
        pLog->palPalEntry[i].peRed = GetRValue(arColors[i]);
        pLog->palPalEntry[i].peGreen = GetGValue(arColors[i]);
        pLog->palPalEntry[i].peBlue = GetBValue(arColors[i]);
        pLog->palPalEntry[i].peFlags = 0;
    }
    return palette.CreatePalette(pLog);
}

CPalette* CQVTPColorBar::SelectPalette(CDC* pDC)
{
    // The palette is built on first use and kept. When the screen is not at 8 bits it is dropped,
    // so a later return to 8 bits builds a new one.
    if (qvtpGlobalData.BitsPerPixel != 8)
    {
        if (m_Palette.GetSafeHandle() != NULL)
            m_Palette.DeleteObject();
        return NULL;
    }
    if (m_Palette.GetSafeHandle() == NULL)
        CreatePalette(m_colors, m_Palette);
    if (m_Palette.GetSafeHandle() == NULL)
        return NULL;
    // The caller gets the previous palette and must select it back when done, because m_Palette
    // belongs to the bar and not to the device context.
    CPalette* pOld = pDC->SelectPalette(&m_Palette, FALSE);
    pDC->RealizePalette();
    return pOld;
}

void CQVTPColorBar::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_ColorAutomatic = colorAutomatic;
    // An empty label is the only record that the button is off: Rebuild, GetExtraHeight and
    // ArrangeButtons all test the string. A NULL label therefore turns it off even with bEnable
    // set.
    m_strAutoColor = bEnable && lpszLabel != NULL ? lpszLabel : _T("");
    Rebuild();
    AdjustLayout();
}

void CQVTPColorBar::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    // Stored the other way round from the parameter: asking for the alternative dialog clears the
    // flag that OpenColorDialog hands on.
    m_bStdColorDlg = !bAltColorDlg;
    m_strOtherColor = bEnable && lpszLabel != NULL ? lpszLabel : _T("");
    Rebuild();
    AdjustLayout();
}

void CQVTPColorBar::SetHorzMargin(int nHorzMargin)
{
    // A margin only moves cells, so a new layout is enough and the cells need not be rebuilt.
    m_nHorzMargin = nHorzMargin;
    AdjustLayout();
}

void CQVTPColorBar::SetVertMargin(int nVertMargin)
{
    m_nVertMargin = nVertMargin;
    AdjustLayout();
}

void CQVTPColorBar::Rebuild()
{
    if (GetSafeHwnd() == NULL)
        return;
    // Starts from nothing each time. The order of insertion below is a rule for ArrangeButtons,
    // which places cells as it meets them: automatic, colours, heading and document colours, other
    // button, and last the swatch beside it.
    RemoveAllButtons();
    BOOL bFound = FALSE;
    if (!m_strAutoColor.IsEmpty())
    {
        // (COLORREF)-1 marks the automatic cell, whatever colour m_ColorAutomatic holds.
        const BOOL bSelected = m_ColorSelected == (COLORREF)-1;
        InsertButton(new CQVTPToolBarColorButton(m_ColorAutomatic, TRUE, FALSE, m_strAutoColor, bSelected));
        bFound = bSelected;
    }
    for (int i = 0; i < m_colors.GetSize(); i++)
    {
        // Equal colours in the array are all marked, since this test does not look at bFound.
        const BOOL bSelected = m_colors[i] == m_ColorSelected;
        InsertButton(new CQVTPToolBarColorButton(m_colors[i], FALSE, FALSE, NULL, bSelected));
        bFound = bFound || bSelected;
    }
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty())
    {
        InsertSeparator();
        InsertButton(new CQVTPToolBarColorButton(m_strDocColors, TRUE));
        for (POSITION pos = m_lstDocColors.GetHeadPosition(); pos != NULL;)
        {
            const COLORREF color = m_lstDocColors.GetNext(pos);
            // A document colour is marked only if nothing before it was, so a colour found in both
            // groups shows as chosen in the main one alone.
            const BOOL bSelected = !bFound && color == m_ColorSelected;
            InsertButton(new CQVTPToolBarColorButton(color, FALSE, FALSE, NULL, bSelected, TRUE));
            bFound = bFound || bSelected;
        }
    }
    if (!m_strOtherColor.IsEmpty())
    {
        InsertSeparator();
        InsertButton(new CQVTPToolBarColorButton((COLORREF)-1, FALSE, TRUE, m_strOtherColor));
        // This cell shows a selected colour that no other cell holds. It is always created next to
        // the other button, and ArrangeButtons gives it an empty rectangle when it is not needed.
        InsertButton(new CQVTPToolBarColorButton(m_ColorSelected, FALSE, FALSE, NULL, !bFound, FALSE, TRUE));
    }
}

void CQVTPColorBar::SetColor(COLORREF color)
{
    // Setting the same colour again does nothing. Before the window exists only the value is kept,
    // and OnCreate marks the cell through Rebuild.
    if (m_ColorSelected == color)
        return;
    m_ColorSelected = color;
    if (GetSafeHwnd() == NULL)
        return;

    // Starts by assuming that the swatch beside the other button is needed, except when the
    // automatic choice has a known colour. The loop clears it as soon as a cell holds the colour.
    BOOL bWantSwatch = !(m_ColorAutomatic != (COLORREF)-1 && color == (COLORREF)-1);
    BOOL bSwatchVisible = FALSE;
    m_iHighlighted = -1;
    // Counts every button, separators included, because InvalidateButton and m_iHighlighted use
    // positions in the whole list. The step stands in the loop header so that continue does not
    // skip it.
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CQVTPToolBarColorButton* pItem = DYNAMIC_DOWNCAST(CQVTPToolBarColorButton, m_Buttons.GetNext(pos));
        if (pItem == NULL || pItem->m_bIsOther || pItem->m_bIsLabel)
            continue;
        if (pItem->m_bHighlight)
        {
            pItem->m_bHighlight = FALSE;
            InvalidateButton(i);
        }
        if (pItem->m_bIsAutomatic)
        {
            if (color == (COLORREF)-1)
            {
                pItem->m_bHighlight = TRUE;
                m_iHighlighted = i;
                InvalidateButton(i);
            }
        }
        else if (pItem->m_bIsOtherColor)
        {
            // The swatch takes the colour even while hidden, so it is right when a later layout
            // shows it.
            pItem->m_Color = color;
            pItem->m_bHighlight = TRUE;
            InvalidateButton(i);
            // An empty rectangle means the last layout hid the swatch.
            bSwatchVisible = !pItem->Rect().IsRectEmpty();
        }
        else if (pItem->m_Color == color)
        {
            pItem->m_bHighlight = TRUE;
            m_iHighlighted = i;
            bWantSwatch = FALSE;
            InvalidateButton(i);
        }
    }
    // A new layout is needed only when the swatch has to appear or vanish. Going from one cell's
    // colour to another's just repaints the cells involved.
    if (bWantSwatch != bSwatchVisible)
    {
        ArrangeButtons();
        Invalidate();
    }
    UpdateWindow();
}

// ---- layout -----------------------------------------------------------------------------------

void CQVTPColorBar::GetColumnsAndRows(BOOL bVertDock, int& nColumns, int& nRows) const
{
    // Works out the grid shape from the docking state. With 40 colours and 5 rows set, a
    // horizontally docked bar gets 8 columns.
    const int n = (int)m_colors.GetSize();
    const BOOL bDocked = m_bIsTearOff && !IsFloating();
    if (bDocked && !bVertDock && m_nNumRowsHorz > 0)
    {
        nRows = m_nNumRowsHorz;
        nColumns = CeilDiv(n, nRows);
        return;
    }
    // Also reached by a horizontally docked bar that has no row count. With no count set at all
    // the shape is near square: 40 colours give 6 + 1 = 7 columns and 6 rows. The added one keeps
    // the divisor above zero for an empty set.
    if (bDocked && m_nNumColumnsVert > 0)
        nColumns = m_nNumColumnsVert;
    else if (m_nNumColumns > 0)
        nColumns = m_nNumColumns;
    else
        nColumns = (int)std::sqrt((double)n) + 1;
    nRows = CeilDiv(n, nColumns);
}

int CQVTPColorBar::GetExtraHeight(int nNumColumns) const
{
    // Height needed beyond the plain colour cells. With rows of 25, cells of 17, margins of 4,
    // both labels set and 10 document colours in 8 columns, it is 25 + 25 + (2 * 17 + 4 + 4 + 25)
    // = 117. The test for document colours has to agree with the one that hides them in
    // ArrangeButtons.
    int h = !m_strAutoColor.IsEmpty() ? m_nRowHeight : (!m_strOtherColor.IsEmpty() ? m_nVertMargin : 0);
    if (!m_strOtherColor.IsEmpty())
        h += m_nRowHeight;
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty() && (m_bInternal || IsFloating()))
        h += CeilDiv((int)m_lstDocColors.GetCount(), std::max(1, nNumColumns)) * m_nCellHeight + 4 + m_nVertMargin +
             m_nRowHeight;
    return h;
}

int CQVTPColorBar::GetTextRowsWidth() const
{
    // A screen device context will do for measuring, so the width does not depend on a paint in
    // progress.
    CWindowDC dc(NULL);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    auto textWidth = [&dc](const CString& str) { return str.IsEmpty() ? 0 : (int)dc.GetTextExtent(str).cx; };
    // Each row's frame (2 a side) and the text's own room, as the buttons draw them.
    const int nPad = 2 * 2 + 2 * 2;
    int nWidth = 0;
    if (!m_strAutoColor.IsEmpty())
    {
        // The swatch is as wide as the row is high, less its frame.
        const int nSwatch = std::max(0, m_nRowHeight - m_nVertMargin / 2 - 2 * 2 - 2 * 3);
        // With a row of 25 and a vertical margin of 4 the swatch is 25 - 2 - 4 - 6 = 13 wide, so
        // the row needs 8 + 3 + 13 + 2 = 26 pixels and the text.
        nWidth = std::max(nWidth, nPad + 3 + nSwatch + 2 + textWidth(m_strAutoColor));
    }
    if (!m_strOtherColor.IsEmpty())
        // Beside it the swatch cell of a colour no cell holds; shrunk by half the margins.
        nWidth = std::max(nWidth, nPad + m_nHorzMargin + m_nCellWidth + textWidth(m_strOtherColor));
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty() && (m_bInternal || IsFloating()))
        nWidth = std::max(nWidth, nPad + textWidth(m_strDocColors));
    // The shared font must be out of the device context before that is released at the end of the
    // method.
    dc.SelectObject(pOldFont);
    return nWidth;
}

CSize CQVTPColorBar::CalcContentSize(BOOL bVertDock)
{
    int nColumns = 0, nRows = 0;
    GetColumnsAndRows(bVertDock, nColumns, nRows);
    // As wide as its cells, or wider when a text row would otherwise be cut off.
    const int nWidth = std::max(m_nCellWidth * nColumns, GetTextRowsWidth());
    return CSize(nWidth + 2 * m_nHorzMargin, GetExtraHeight(nColumns) + m_nCellHeight * nRows + 2 * m_nVertMargin);
}

void CQVTPColorBar::FitCellsToClient(BOOL bSquareCells, BOOL bCenter)
{
    CRect rectClient;
    GetClientRect(&rectClient);

    // Grows or shrinks one cell side until the content meets the client side. The content
    // may not follow the cells at all (no colours, no text rows): a step that changes
    // nothing ends the search, and cells stay at least one pixel.
    auto fit = [this](int& nCell, int nClient, BOOL bHeight) {
        // Measures through CalcContentSize, so the search uses the same sums as the real layout,
        // for the vertical shape.
        auto measure = [this, bHeight]() {
            const CSize size = CalcContentSize(TRUE);
            return bHeight ? (int)size.cy : (int)size.cx;
        };
        auto setCell = [this, &nCell, bHeight](int nValue) {
            nCell = nValue;
            // Text rows take their height from the cells, so they must follow at each step or the
            // measured height would be wrong.
            if (bHeight)
                m_nRowHeight = m_nCellHeight * 3 / 2;
        };
        int nContent = measure();
        // The direction is fixed once, so the search cannot swing back and forth around a size it
        // can never meet exactly.
        const int nStep = nContent < nClient ? 1 : -1;
        while (nContent != nClient)
        {
            // Growing has gone one step too far, so the last size that fitted is put back. When
            // shrinking, the first size that fits is already the right one.
            if (nStep > 0 && nContent > nClient)
            {
                setCell(nCell - 1);
                break;
            }
            if (nStep < 0 && nContent < nClient)
                break;
            if (nStep < 0 && nCell <= 1)
                break;
            setCell(nCell + nStep);
            const int nNext = measure();
            if (nNext == nContent)
                break;
            nContent = nNext;
        }
    };
    // Height comes first, because the width of the automatic row depends on the row height through
    // its swatch.
    fit(m_nCellHeight, rectClient.Height(), TRUE);
    fit(m_nCellWidth, rectClient.Width(), FALSE);

    // Takes one pixel off each side of the fitted cell but never goes below one.
    m_nCellWidth = std::max(1, m_nCellWidth - 1);
    m_nCellHeight = std::max(1, m_nCellHeight - 1);
    if (bSquareCells)
    {
        // The smaller side wins, so the square still fits both ways: 20 by 17 becomes 17 by 17
        // with text rows of 25.
        m_nCellWidth = m_nCellHeight = std::min(m_nCellWidth, m_nCellHeight);
        m_nRowHeight = m_nCellHeight * 3 / 2;
    }
    if (bCenter)
    {
        // Measured again because the cells have just changed. Content of 180 in a client width of
        // 200 gives an offset of 10, which ArrangeButtons takes off at both sides.
        const CSize size = CalcContentSize(TRUE);
        m_nHorzOffset = (rectClient.Width() - size.cx) / 2;
        m_nVertOffset = (rectClient.Height() - size.cy) / 2;
    }
    else
        m_nHorzOffset = m_nVertOffset = 0;
    ArrangeButtons();
}

void CQVTPColorBar::ArrangeButtons()
{
    // Needs a client area to work in, and does nothing while m_bSuppressArrange is set.
    if (GetSafeHwnd() == NULL || m_bSuppressArrange)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    rectClient.DeflateRect(m_nHorzOffset + m_nHorzMargin, m_nVertOffset + m_nVertMargin);
    const int L = rectClient.left, T = rectClient.top, R = rectClient.right;
    int x = L, y = T;

    // Tells whether the selected colour still has no cell. It starts FALSE when the automatic row
    // stands for the selection, and the first placed cell with that colour clears it. By the time
    // the other button is reached it decides whether the swatch is shown.
    BOOL bSelectedToShow = !(!m_strAutoColor.IsEmpty() && m_ColorSelected == (COLORREF)-1);
    // Lets a separator appear only if something was placed since the one before it. With the
    // document group hidden, the two separators around it would otherwise stand together.
    BOOL bPlacedSinceSeparator = FALSE;
    const BOOL bHideDocument = !m_bInternal && !IsFloating();
    const CRect rectEmpty(0, 0, 0, 0);

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        CRect rect = pButton->Rect();
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator)
        {
            if (!bPlacedSinceSeparator)
                rect = rectEmpty;
            else
            {
                // x stays past the left edge even after a full row, since wrapping waits for the
                // next cell. Any started row is therefore closed here before the line is drawn.
                if (x > L)
                {
                    x = L;
                    y += m_nCellHeight + m_nVertMargin;
                }
                // The line is 2 pixels high and takes 4, which leaves a gap of 2 below it.
                rect = CRect(L, y, R, y + 2);
                y += 4;
                x = L;
            }
            bPlacedSinceSeparator = FALSE;
        }
        else if (CQVTPToolBarColorButton* pItem = DYNAMIC_DOWNCAST(CQVTPToolBarColorButton, pButton))
        {
            // Hidden document cells and their heading get an empty rectangle and leave x and y
            // alone, so they take no space.
            if (pItem->m_bIsDocument && bHideDocument)
                rect = rectEmpty;
            else if (pItem->m_bIsAutomatic || pItem->m_bIsLabel || pItem->m_bIsOther)
            {
                if (x > L)
                {
                    x = L;
                    y += m_nCellHeight + m_nVertMargin;
                }
                const int nRow = m_nRowHeight - m_nVertMargin / 2;
                // When the swatch is needed, the row stops one cell short of the right edge and x
                // moves there for the swatch, the next cell in the list. y is shifted to centre
                // it: a row of 23 and a cell of 17 give 3 pixels. The swatch ends exactly at the
                // right edge, so it does not wrap.
                if (pItem->m_bIsOther && bSelectedToShow)
                {
                    rect = CRect(x, y, R - m_nCellWidth, y + nRow);
                    x = R - m_nCellWidth;
                    y += (nRow - m_nCellHeight) / 2;
                }
                else
                {
                    rect = CRect(x, y, R, y + nRow);
                    y += nRow;
                    x = L;
                }
                // Only the other button is shrunk, and only after x and y have moved on, so its
                // smaller outline does not change the places of later cells.
                if (pItem->m_bIsOther)
                    rect.DeflateRect(m_nHorzMargin / 2, m_nVertMargin / 2);
                bPlacedSinceSeparator = TRUE;
            }
            else
            {
                // Wraps before placing, so a row is closed only when a further cell really needs
                // the space.
                if (x + m_nCellWidth > R)
                {
                    x = L;
                    y += m_nCellHeight;
                }
                if (pItem->m_bIsOtherColor && !bSelectedToShow)
                    rect = rectEmpty;
                else
                {
                    rect = CRect(x, y, x + m_nCellWidth, y + m_nCellHeight);
                    x += m_nCellWidth;
                    // The swatch itself is left out of this test, since it shows the selection
                    // without being one of the offered colours.
                    if (!pItem->m_bIsOtherColor && pItem->m_Color == m_ColorSelected)
                        bSelectedToShow = FALSE;
                    bPlacedSinceSeparator = TRUE;
                }
            }
        }
        else
            continue;
        // Cells that stay where they are are not touched, and the hints are brought into line
        // once, after all the cells have moved.
        if (rect != pButton->Rect())
            pButton->SetRect(rect);
    }
    UpdateTooltips();
}

// ---- painting and non-client area ------------------------------------------------------------

void CQVTPColorBar::DoPaint(CDC* pDC)
{
    // Keeps the palette selected over the whole paint, base class drawing included, and puts the
    // old one back afterwards.
    CPalette* pOld = SelectPalette(pDC);
    CQVTPPopupMenuBar::DoPaint(pDC);
    if (pOld != NULL)
        pDC->SelectPalette(pOld, FALSE);
}

BOOL CQVTPColorBar::OnQueryNewPalette()
{
    // The bar realises its palette while painting, so an immediate repaint is what applies it when
    // the window gets the focus.
    Invalidate();
    UpdateWindow();
    return CQVTPPopupMenuBar::OnQueryNewPalette();
}

void CQVTPColorBar::OnPaletteChanged(CWnd* pFocusWnd)
{
    CQVTPPopupMenuBar::OnPaletteChanged(pFocusWnd);
    // The bar's own realising of a palette also raises this message. Repainting for that one would
    // raise it again, so only changes by other windows count.
    if (pFocusWnd != NULL && pFocusWnd->GetSafeHwnd() != m_hWnd)
    {
        Invalidate();
        UpdateWindow();
    }
}

void CQVTPColorBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // A bar that is not tear-off skips the calculation, so its client area stays the whole window
    // and has no frame.
    if (m_bIsTearOff)
        CQVTPPopupMenuBar::OnNcCalcSize(bCalcValidRects, lpncsp);
}

// ---- mouse and keys -----------------------------------------------------------------------------

BOOL CQVTPColorBar::IgnoresMouse() const
{
    // In customize mode the cells stay dead to the mouse unless this bar has been told to allow
    // it.
    return IsCustomizeMode() && !m_bAllowCustomizeMode;
}

void CQVTPColorBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!IgnoresMouse())
        CQVTPPopupMenuBar::OnMouseMove(nFlags, point);
}

void CQVTPColorBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!IgnoresMouse())
        CQVTPPopupMenuBar::OnLButtonDblClk(nFlags, point);
}

void CQVTPColorBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on a cell does nothing: the release chooses.
    if (!IgnoresMouse() && HitTest(point) < 0)
        CQVTPPopupMenuBar::OnLButtonDown(nFlags, point);
}

void CQVTPColorBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IgnoresMouse())
        return;
    // The press on a cell was never passed on, so the pressed index is set here from the release
    // point. The toolbar's handler then sees the cell under the mouse as the pressed one, even if
    // the button went down elsewhere.
    m_iPressed = HitTest(point);
    CQVTPToolBar::OnLButtonUp(nFlags, point);
}

void CQVTPColorBar::OnMouseLeave()
{
    if (m_pWndGridOwner == NULL)
    {
        CQVTPPopupMenuBar::OnMouseLeave();
        return;
    }
    // The highlight stays while a mouse hook is installed or a drop-down menu is open.
    if (Statics().hMouseHook != NULL || CQVTPToolBar::GetDroppedDownMenu() != NULL)
        return;
    const int iOld = m_iHighlighted;
    // Cleared before the cell is invalidated, so the repaint already sees it as not highlighted.
    m_iHighlighted = -1;
    m_bTrackingMouse = FALSE;
    if (iOld >= 0)
        InvalidateButton(iOld);
    ShowCommandMessageString((UINT)-1);
}

BOOL CQVTPColorBar::OnKey(UINT nChar)
{
    if (nChar == VK_RETURN)
    {
        // Return chooses the highlighted cell as a click would. With no cell highlighted, the key
        // goes on to the base class.
        CQVTPToolbarButton* pButton = GetHighlightedButton();
        if (pButton == NULL)
            return CQVTPPopupMenuBar::OnKey(nChar);
        ShowCommandMessageString((UINT)-1);
        OnButtonClicked(pButton);
        return TRUE;
    }
    return CQVTPPopupMenuBar::OnKey(nChar);
}

BOOL CQVTPColorBar::PreTranslateMessage(MSG* pMsg)
{
    // These closing rules apply only to the popup of a grid control, and not while m_bInCommand is
    // set.
    if (m_pWndGridOwner != NULL && !m_bInCommand && GetSafeHwnd() != NULL)
    {
        BOOL bClose = FALSE;
        switch (pMsg->message)
        {
        case WM_CONTEXTMENU:
        case WM_SYSKEYDOWN:
            bClose = TRUE;
            break;
        case WM_KEYDOWN:
            bClose = pMsg->wParam == VK_ESCAPE;
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        {
            // The casts to short keep the sign: with the mouse captured, a point left of or above
            // the window has negative coordinates, and without the casts -5 would read as 65531.
            CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
            // The point is relative to the window the message was meant for, so it is converted
            // before it is compared with the bar's own client area.
            if (pMsg->hwnd != m_hWnd)
                ::MapWindowPoints(pMsg->hwnd, m_hWnd, &pt, 1);
            CRect rectClient;
            GetClientRect(&rectClient);
            bClose = !rectClient.PtInRect(pt);
            break;
        }
        }
        if (bClose)
        {
            // The parent is the popup window, and closing it may take the bar with it. The method
            // therefore returns at once and uses no member after this.
            if (CWnd* pParent = GetParent())
                pParent->SendMessage(WM_CLOSE);
            return TRUE;
        }
    }
    return CQVTPToolBar::PreTranslateMessage(pMsg);
}

void CQVTPColorBar::ShowCommandMessageString(UINT uiCmdId)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return;
    // Whichever cell is meant, the text shown is that of the bar's one command. A request of
    // (UINT)-1, or a bar with no command, brings back the idle text.
    const UINT uiShown = uiCmdId == (UINT)-1 || m_nCommandID == 0 || m_nCommandID == (UINT)-1 ? kIdleMessage
                                                                                             : m_nCommandID;
    pOwner->SendMessage(kSetMessageString, uiShown);
}

// ---- choosing ------------------------------------------------------------------------------------

CQVTPColorMenuButton* CQVTPColorBar::GetParentColorButton() const
{
    // Finds the menu button that opened the popup around this bar. NULL means the bar is docked,
    // floating, in a dialog or in a grid's popup.
    CQVTPPopupMenu* pPopup = GetSafeHwnd() != NULL ? DYNAMIC_DOWNCAST(CQVTPPopupMenu, GetParent()) : NULL;
    return pPopup != NULL ? DYNAMIC_DOWNCAST(CQVTPColorMenuButton, pPopup->GetParentButton()) : NULL;
}

BOOL CQVTPColorBar::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes)
{
    // A menu button runs the dialog itself, so its own settings apply rather than the bar's.
    if (CQVTPColorMenuButton* pColorButton = GetParentColorButton())
        return pColorButton->OpenColorDialog(colorDefault, colorRes);
    return QVTPRunColorDialog(m_bStdColorDlg, colorDefault, colorRes);
}

BOOL CQVTPColorBar::OnButtonClicked(CQVTPToolbarButton* pButton)
{
    CQVTPToolBarColorButton* pItem = DYNAMIC_DOWNCAST(CQVTPToolBarColorButton, pButton);
    if (pItem == NULL)
        return FALSE;
    // Capture taken in OnCreate is given up before a dialog opens or the popup closes; otherwise
    // the mouse would stay tied to the bar.
    if (m_pWndGridOwner != NULL && GetCapture() == this)
        ReleaseCapture();
    CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, GetParent());
    CQVTPColorMenuButton* pColorButton =
        pPopup != NULL ? DYNAMIC_DOWNCAST(CQVTPColorMenuButton, pPopup->GetParentButton()) : NULL;
    // A heading reports the click as not handled, while a disabled cell below reports it as
    // handled and does nothing.
    if (pItem->m_bIsLabel)
        return FALSE;
    if (pItem->m_nStyle & CQVTPToolbarButton::StyleDisabled)
        return TRUE;

    // The automatic cell sends (COLORREF)-1 and not the colour it shows, so the receiver can tell
    // "automatic" from an explicit choice of the same colour.
    COLORREF color = pItem->m_bIsAutomatic ? (COLORREF)-1 : pItem->m_Color;
    if (pItem->m_bIsOther)
    {
        // The handle is kept in a local because the dialog runs its own message loop, during which
        // the bar can be destroyed.
        const HWND hwndSelf = m_hWnd;
        SetInCommand(TRUE);
        if (pPopup != NULL)
        {
            pPopup->ShowWindow(SW_HIDE);
            CQVTPPopupMenu::ActivatePopupMenu(GetTopLevelFrame(), NULL);
        }
        InvalidateButton(ButtonToIndex(pItem));
        UpdateWindow();
        COLORREF colorChosen = 0;
        // The dialog opens on the current colour, or on the automatic one if that is the
        // selection.
        const BOOL bChosen =
            OpenColorDialog(m_ColorSelected == (COLORREF)-1 ? m_ColorAutomatic : m_ColorSelected, colorChosen);
        // Comes before any member is used. The second test covers a handle that the system has
        // since given to another window. If the bar is gone, the choice is dropped.
        if (!::IsWindow(hwndSelf) || CWnd::FromHandlePermanent(hwndSelf) != this)
            return TRUE;
        SetInCommand(FALSE);
        if (!bChosen)
        {
            // Cancelling still has to end the popup: the grid's popup is closed, a menu is ended
            // with command 0 so that no colour is sent, and a free bar returns the focus to the
            // frame.
            if (m_pWndGridOwner != NULL)
                GetParent()->SendMessage(WM_CLOSE);
            else if (pColorButton != NULL)
                InvokeMenuCommand(0, pColorButton);
            else if (CFrameWnd* pTop = QVTPTopFrameOf(this))
                pTop->SetFocus();
            return TRUE;
        }
        color = colorChosen;
    }

    if (pColorButton != NULL)
    {
        // The button gets the colour before its command goes out, so a handler that asks the
        // button finds the new value.
        pColorButton->SetColor(color, TRUE);
        InvokeMenuCommand(pColorButton->m_nID, pColorButton);
    }
    else if (m_pWndGridOwner != NULL)
    {
        // The grid takes the colour first, because closing the popup leads to OnDestroy and the
        // grid's closing call.
        m_pWndGridOwner->OnColorSelected(color);
        GetParent()->SendMessage(WM_CLOSE);
    }
    else
    {
        // A bar on its own marks the choice, passes the colour to the menu buttons with the same
        // command so they agree with it, and then sends that command to the owner. The message
        // carries only the command ID, so the colour must already be set.
        SetColor(color);
        CObList lstButtons;
        if (CQVTPToolBar::GetCommandButtons(m_nCommandID, lstButtons) > 0)
            for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
                if (CQVTPColorMenuButton* pOther = DYNAMIC_DOWNCAST(CQVTPColorMenuButton, lstButtons.GetNext(pos)))
                    pOther->SetColor(color, FALSE);
        if (CWnd* pOwner = GetOwner())
            pOwner->SendMessage(WM_COMMAND, m_nCommandID, 0);
        if (CFrameWnd* pTop = QVTPTopFrameOf(this))
            pTop->SetFocus();
    }
    return TRUE;
}

// ---- command update and archive -------------------------------------------------------------------

void CQVTPColorBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // The bar has one command for all its cells, so it is asked about once and the answer applies
    // to each cell.
    if (pTarget != NULL && m_nCommandID != 0 && m_nCommandID != (UINT)-1)
    {
        CQVTPColorCCmdUI state;
        state.m_pOther = this;
        state.m_nID = m_nCommandID;
        // If no update handler answered, the cells are enabled only if the command has a handler.
        // Passing an info structure makes OnCmdMsg look for that handler without running it.
        if (!state.DoUpdate(pTarget, FALSE) && bDisableIfNoHndler && !state.m_bEnableChanged)
        {
            AFX_CMDHANDLERINFO info = {};
            state.m_bEnabled = pTarget->OnCmdMsg(m_nCommandID, CN_COMMAND, NULL, &info);
        }
        // This runs on every idle update, so the cells are changed and repainted only when the
        // state really differs.
        if (state.m_bEnabled != m_bIsEnabled)
        {
            m_bIsEnabled = state.m_bEnabled;
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
                if (CQVTPToolBarColorButton* pItem = DYNAMIC_DOWNCAST(CQVTPToolBarColorButton, m_Buttons.GetNext(pos)))
                {
                    if (m_bIsEnabled)
                        pItem->m_nStyle &= ~(UINT)CQVTPToolbarButton::StyleDisabled;
                    else
                        pItem->m_nStyle |= CQVTPToolbarButton::StyleDisabled;
                }
            Invalidate();
        }
    }
    CQVTPPopupMenuBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

void CQVTPColorBar::Serialize(CArchive& ar)
{
    CQVTPPopupMenuBar::Serialize(ar);
    if (ar.IsStoring())
    {
        // The order and the fixed int and DWORD widths are the stored format, and the loading half
        // below must read in exactly this order. The selected colour and the document colours are
        // not stored.
        ar << (int)m_nNumColumns << (int)m_nNumRowsHorz << (int)m_nNumColumnsVert;
        ar << (DWORD)m_ColorAutomatic;
        ar << m_strAutoColor << m_strOtherColor << m_strDocColors;
        ar << (int)m_bIsTearOff << (int)m_nCommandID << (int)m_bStdColorDlg;
        ar << (int)m_colors.GetSize();
        for (int i = 0; i < m_colors.GetSize(); i++)
            ar << (DWORD)m_colors[i];
        return;
    }
    // Read into locals and checked first, so a refused count throws before any of the column
    // members change.
    int nColumns = 0, nRowsHorz = 0, nColumnsVert = 0;
    ar >> nColumns >> nRowsHorz >> nColumnsVert;
    if (!IsStoredColumnCount(nColumns) || !IsStoredColumnCount(nRowsHorz) || !IsStoredColumnCount(nColumnsVert))
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_nNumColumns = nColumns;
    m_nNumRowsHorz = nRowsHorz;
    m_nNumColumnsVert = nColumnsVert;
    int nValue = 0;
    DWORD dwValue = 0;
    ar >> dwValue;
    m_ColorAutomatic = dwValue;
    ar >> m_strAutoColor >> m_strOtherColor >> m_strDocColors;
    ar >> nValue;
    m_bIsTearOff = nValue;
    ar >> nValue;
    m_nCommandID = (UINT)nValue;
    ar >> nValue;
    m_bStdColorDlg = nValue;
    int nCount = 0;
    ar >> nCount;
    // The archive comes from the registry: a count the bytes cannot hold is refused before
    // anything is allocated.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckAvailable((ULONGLONG)nCount, sizeof(DWORD));
    // Filled on the side and copied at the end, so an exception while reading leaves the bar's
    // present colours as they were.
    CArray<COLORREF, COLORREF> colors;
    colors.SetSize(nCount);
    for (int i = 0; i < nCount; i++)
    {
        ar >> dwValue;
        colors[i] = dwValue;
    }
    m_colors.Copy(colors);
    // Builds the cells from the values just loaded and then places them. Without a window both
    // calls do nothing, and OnCreate makes the cells later.
    Rebuild();
    ArrangeButtons();
}
