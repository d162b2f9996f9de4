// The colour menu button and the colour popup.
#include "QVTPColorMenuButton.h"

#include <afxdlgs.h>

#include "QVTPColorDialog.h"
#include "QVTPControlsSupport.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBarImages.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

// Implements a toolbar button that carries a current colour, and the popup that offers a colour
// bar to choose one. CreatePopupMenu passes the button's palette, labels, column counts and
// command ID to a CColorPopup, whose OnCreate builds the colour bar in place of a menu bar. The
// command ID ties things together: SetColor uses it to find the other buttons and colour bars that
// must show the same colour. CopyFrom and Serialize carry the settings over, but the archive holds
// no current colour, so a loaded button takes it from its siblings.
IMPLEMENT_SERIAL(CQVTPColorMenuButton, CQVTPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CColorPopup, CQVTPPopupMenu)

// ======== the button ==========================================================================

CQVTPColorMenuButton::CQVTPColorMenuButton()
{
    // The value -1 stands for no chosen colour: DrawButton then paints m_clrAutomatic, and
    // Serialize skips a sibling that still has it.
    m_Color = (COLORREF)-1;
    m_clrAutomatic = 0;
    m_nColumns = m_nVertDockColumns = m_nHorzDockRows = -1;
    m_bIsAutomaticButton = m_bIsOtherButton = m_bIsDocumentColors = FALSE;
    m_bStdColorDlg = FALSE;
    m_rectStrip.SetRectEmpty();
}

CQVTPColorMenuButton::~CQVTPColorMenuButton()
{
}

// Without bNotify just this button changes and repaints; with it the colour also goes to the
// buttons and bars that share the command ID.
void CQVTPColorMenuButton::SetColor(COLORREF clr, BOOL bNotify)
{
    m_Color = clr;
    if (m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL)
        m_pWndParent->InvalidateRect(m_rect);
    if (!bNotify)
        return;
    CObList lstButtons;
    if (CQVTPToolBar::GetCommandButtons(m_nID, lstButtons) > 0)
        for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPColorMenuButton* pOther = DYNAMIC_DOWNCAST(CQVTPColorMenuButton, lstButtons.GetNext(pos));
            // Siblings are called with FALSE so that they do not notify in turn; otherwise two
            // buttons of one command would call each other without end.
            if (pOther != NULL && pOther != this)
                pOther->SetColor(clr, FALSE);
        }
    for (POSITION pos = CQVTPToolBar::GetAllToolbars().GetHeadPosition(); pos != NULL;)
    {
        CQVTPColorBar* pBar = DYNAMIC_DOWNCAST(CQVTPColorBar, CQVTPToolBar::GetAllToolbars().GetNext(pos));
        // Torn-off bars are found here too, because CreateTearOffBar gives them the button's
        // command ID.
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL && pBar->GetCommandID() == m_nID)
            pBar->SetColor(clr);
    }
}

BOOL CQVTPColorMenuButton::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes)
{
    return QVTPRunColorDialog(m_bStdColorDlg, colorDefault, colorRes);
}

void CQVTPColorMenuButton::CopyFrom(const CQVTPToolbarButton& src)
{
    CQVTPToolbarMenuButton::CopyFrom(src);
    const CQVTPColorMenuButton* pSrc =
        DYNAMIC_DOWNCAST(CQVTPColorMenuButton, const_cast<CQVTPToolbarButton*>(&src));
    // A source of another button class supplies just the base part, and the colour settings of
    // this button stay as they were.
    if (pSrc == NULL)
        return;
    m_Color = pSrc->m_Color;
    // CArray has no usable assignment, so the elements are copied one by one into this button's
    // own array.
    m_Colors.Copy(pSrc->m_Colors);
    m_bIsAutomaticButton = pSrc->m_bIsAutomaticButton;
    m_bIsOtherButton = pSrc->m_bIsOtherButton;
    m_bIsDocumentColors = pSrc->m_bIsDocumentColors;
    m_clrAutomatic = pSrc->m_clrAutomatic;
    m_strAutomaticButtonLabel = pSrc->m_strAutomaticButtonLabel;
    m_strOtherButtonLabel = pSrc->m_strOtherButtonLabel;
    m_strDocumentColorsLabel = pSrc->m_strDocumentColorsLabel;
    m_nColumns = pSrc->m_nColumns;
    m_nVertDockColumns = pSrc->m_nVertDockColumns;
    m_nHorzDockRows = pSrc->m_nHorzDockRows;
    m_bStdColorDlg = pSrc->m_bStdColorDlg;
}

void CQVTPColorMenuButton::SetParentBar(CWnd* pWndParent)
{
    // This goes past CQVTPToolbarMenuButton to CQVTPToolbarButton, so the menu flags have to be
    // set below.
    CQVTPToolbarButton::SetParentBar(pWndParent);
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pWndParent);
    const BOOL bPopupBar = pWndParent != NULL && pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar));
    if (bPopupBar || (pBar != NULL && pBar->IsMenuBar()))
        m_bText = TRUE;
    // A menu bar gets the text but not menu mode; menu mode belongs to popup bars and keeps the
    // strip in DrawButton at the small height.
    m_bMenuMode = bPopupBar;
    m_bDrawDownArrow = TRUE;
}

// The base class must paint first: the strip is laid over the bottom of the image it has just
// drawn, whose place GetLastDrawRect reports.
void CQVTPColorMenuButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz,
                                      BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                      BOOL bGrayDisabledButtons)
{
    CQVTPToolbarMenuButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
    if (!m_bImage || GetImage() < 0 || pImages == NULL)
        return;

    CPalette* pOldPalette = NULL;
    if (qvtpGlobalData.BitsPerPixel == 8)
    {
        // The palette is made on first need at 8 bits per pixel and dropped again when the display
        // has another depth.
        if (m_Palette.GetSafeHandle() == NULL)
            CQVTPColorBar::CreatePalette(m_Colors, m_Palette);
        if (m_Palette.GetSafeHandle() != NULL)
        {
            pOldPalette = pDC->SelectPalette(&m_Palette, FALSE);
            pDC->RealizePalette();
        }
    }
    else if (m_Palette.GetSafeHandle() != NULL)
        m_Palette.DeleteObject();

    // With an image ending at y 20 and the small height of 5, the strip runs from 15 to 20 and is
    // then moved down to 16 to 21.
    const int h = CQVTPToolBar::IsLargeIcons() && !m_bMenuMode ? 10 : 5;
    CRect rectStrip = pImages->GetLastDrawRect();
    rectStrip.top = rectStrip.bottom - h;
    rectStrip.OffsetRect(0, 1);

    const BOOL bDisabled = (m_nStyle & StyleDisabled) != 0;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if (bHighlight && !bCustomizeMode && pTheme->ImageShadows && !qvtpGlobalData.InHighContrast() &&
        (m_nStyle & (StyleChecked | StylePressed | StyleDisabled)) == 0)
    {
        // A highlighted button gets a shadow first; the strip then moves one pixel up and left, so
        // the coloured part seems raised above it.
        pDC->FillSolidRect(rectStrip, qvtpGlobalData.ColorBarShadow);
        rectStrip.OffsetRect(-1, -1);
    }

    const COLORREF color =
        bDisabled ? qvtpGlobalData.ColorBarShadow : (m_Color == (COLORREF)-1 ? m_clrAutomatic : m_Color);
    {
        // The high byte 0x02 makes this a PALETTERGB value, which GDI matches against the palette
        // realized above. The mask clears any old high byte first, so 0x000000FF becomes
        // 0x020000FF.
        CBrush brush(0x02000000 | (color & 0xFFFFFF));
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
        // A null pen leaves out the right and bottom edge: one more each way.
        pDC->Rectangle(rectStrip.left, rectStrip.top, rectStrip.right + 1, rectStrip.bottom + 1);
        // Pen and brush are put back before the block ends, since the brush is destroyed there and
        // must not still be selected in the DC.
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    }
    if (pTheme->IsMenuFlatLook())
    {
        // The flat look draws a frame just for a colour equal to the bar face, which could not be
        // told from its surroundings otherwise.
        if (color == qvtpGlobalData.ColorBarFace)
            pDC->Draw3dRect(rectStrip, qvtpGlobalData.ColorBarDkShadow, qvtpGlobalData.ColorBarDkShadow);
    }
    else
        pDC->Draw3dRect(rectStrip, qvtpGlobalData.ColorBarShadow, qvtpGlobalData.ColorBarLight);
    m_rectStrip = rectStrip;

    if (pOldPalette != NULL)
        pDC->SelectPalette(pOldPalette, FALSE);
}

int CQVTPColorMenuButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const UINT nID = m_nID;
    // The base class draws the list entry with ID 0. An early return between the two assignments
    // would leave the button without its command.
    m_nID = 0;
    const int nResult = CQVTPToolbarMenuButton::DrawInCustomizeList(pDC, rect, bSelected);
    m_nID = nID;
    return nResult;
}

CQVTPPopupMenu* CQVTPColorMenuButton::CreatePopupMenu()
{
    CList<COLORREF, COLORREF> lstDocColors;
    // The frame fills the list during SendMessage, so passing the address of a local is fine here;
    // PostMessage would leave it dangling. With no frame or no answer the list stays empty.
    if (m_bIsDocumentColors && m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL)
        if (CFrameWnd* pFrame = QVTPTopFrameOf(m_pWndParent))
            pFrame->SendMessage(QVTTOOLBAR__GETDOCUMENTCOLORS, (WPARAM)m_nID, (LPARAM)&lstDocColors);

    // A NULL label tells the colour bar that a section is switched off, while an enabled section
    // passes its text even if that is empty.
    CColorPopup* pPopup = new CColorPopup(
        m_Colors, m_Color, m_bIsAutomaticButton ? (LPCTSTR)m_strAutomaticButtonLabel : NULL,
        m_bIsOtherButton ? (LPCTSTR)m_strOtherButtonLabel : NULL,
        m_bIsDocumentColors ? (LPCTSTR)m_strDocumentColorsLabel : NULL, lstDocColors, m_nColumns, m_nHorzDockRows,
        m_nVertDockColumns, m_clrAutomatic, m_nID);
    pPopup->GetColorBar().m_bStdColorDlg = m_bStdColorDlg;
    return pPopup;
}

// Reading must follow the writing order field by field. m_Color is not among the fields, so it is
// settled at the end from the other buttons of the command.
void CQVTPColorMenuButton::Serialize(CArchive& ar)
{
    CQVTPToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (int)m_Colors.GetSize();
        for (int i = 0; i < m_Colors.GetSize(); i++)
            ar << (DWORD)m_Colors[i];
        ar << (int)m_nColumns << (int)m_nVertDockColumns << (int)m_nHorzDockRows;
        ar << (int)m_bIsAutomaticButton << (int)m_bIsOtherButton << (int)m_bIsDocumentColors;
        ar << m_strAutomaticButtonLabel << m_strOtherButtonLabel << m_strDocumentColorsLabel;
        ar << (DWORD)m_clrAutomatic << (int)m_bStdColorDlg;
        return;
    }
    int nCount = 0;
    ar >> nCount;
    // Toolbar archives come from the registry: a count the bytes cannot hold is refused
    // before anything is allocated.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckAvailable((ULONGLONG)nCount, sizeof(DWORD));
    // Colours and column counts are read into locals first, so that a refused count throws before
    // the palette and columns of this button have changed.
    CArray<COLORREF, COLORREF> colors;
    colors.SetSize(nCount);
    DWORD dwValue = 0;
    for (int i = 0; i < nCount; i++)
    {
        ar >> dwValue;
        colors[i] = dwValue;
    }
    int nColumns = 0, nVertDockColumns = 0, nHorzDockRows = 0;
    ar >> nColumns >> nVertDockColumns >> nHorzDockRows;
    if (!CQVTPColorBar::IsStoredColumnCount(nColumns) || !CQVTPColorBar::IsStoredColumnCount(nVertDockColumns) ||
        !CQVTPColorBar::IsStoredColumnCount(nHorzDockRows))
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_Colors.Copy(colors);
    m_nColumns = nColumns;
    m_nVertDockColumns = nVertDockColumns;
    m_nHorzDockRows = nHorzDockRows;
    int nValue = 0;
    ar >> nValue;
    m_bIsAutomaticButton = nValue;
    ar >> nValue;
    m_bIsOtherButton = nValue;
    ar >> nValue;
    m_bIsDocumentColors = nValue;
    ar >> m_strAutomaticButtonLabel >> m_strOtherButtonLabel >> m_strDocumentColorsLabel;
    ar >> dwValue;
    m_clrAutomatic = dwValue;
    ar >> nValue;
    m_bStdColorDlg = nValue;

    // A loaded button takes the colour its siblings of the command show.
    CObList lstButtons;
    if (CQVTPToolBar::GetCommandButtons(m_nID, lstButtons) > 0)
        for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPColorMenuButton* pOther = DYNAMIC_DOWNCAST(CQVTPColorMenuButton, lstButtons.GetNext(pos));
            // The loop does not stop at the first match: if several siblings have a colour, the
            // last one in the list wins.
            if (pOther != NULL && pOther != this && pOther->m_Color != (COLORREF)-1)
                m_Color = pOther->m_Color;
        }
}

// ======== the popup ===========================================================================

BEGIN_MESSAGE_MAP(CColorPopup, CQVTPPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CColorPopup::CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                         LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, CList<COLORREF, COLORREF>& lstDocColors,
                         int nColumns, int nHorzDockRows, int nVertDockColumns, COLORREF colorAutomatic,
                         UINT uiCommandID)
    : m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors, nColumns,
                    nHorzDockRows, nVertDockColumns, colorAutomatic, uiCommandID, NULL)
{
    // OnCreate reads this flag and refuses to open the popup while toolbars are being customized.
    m_bEnabledInCustomizeMode = FALSE;
}

CColorPopup::~CColorPopup()
{
}

// Each return of -1 makes Windows abandon the popup's creation, so the colour bar is made after
// the frame itself has succeeded.
int CColorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPToolBar::IsCustomizeMode() && !m_bEnabledInCustomizeMode)
        return -1;
    // The popup window itself; the menu's own bar is not made, the colour bar stands in it.
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const BOOL bAnimate = GetAnimationType() != NoAnimation && !CQVTPToolBar::IsCustomizeMode();
    // With animation the bar starts hidden: 0x50402808 without WS_VISIBLE, which is 0x10000000,
    // gives 0x40402808.
    DWORD dwStyle = bAnimate ? (kPopupBarStyle & ~(DWORD)WS_VISIBLE) : kPopupBarStyle;
    dwStyle |= kBarTooltips | kBarFlyBy;
    if (!m_wndColorBar.Create(this, dwStyle, 1, NULL, 0, 0, 0))
        return -1;
    // The owner is the popup's parent rather than the popup, so the bar's notifications go past
    // this short-lived window.
    m_wndColorBar.SetOwner(GetParent());
    m_wndColorBar.SetBarStyle(m_wndColorBar.GetBarStyle() | kBarTooltips);
    ActivatePopupMenu(GetTopLevelFrame(), this);
    RecalcLayout();
    return 0;
}

// Makes a separate bar from the popup's colour bar under the parent button's command ID. The
// result is NULL if the parent is no colour button or the window fails.
CQVTPToolBar* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    CQVTPColorMenuButton* pColorButton = DYNAMIC_DOWNCAST(CQVTPColorMenuButton, GetParentButton());
    if (pColorButton == NULL)
        return NULL;
    CQVTPColorBar* pBar = new CQVTPColorBar(m_wndColorBar, pColorButton->m_nID);
    if (!pBar->Create(pWndMain, kPopupBarStyle, uiID, NULL, 0, 0, 0))
    {
        // No one else knows the bar yet when its window could not be made, so it is deleted here;
        // on success the pointer passes to the caller.
        delete pBar;
        return NULL;
    }
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | kBarTooltips | kBarFlyBy);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar;
}
