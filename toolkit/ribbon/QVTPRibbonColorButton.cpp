// The colour button: colours of the palette and the document, the drop-down's rows, the
// colour strip on the button image, and the same colour on every button of the command.
#include "QVTPRibbonColorButton.h"

#include "QVTPColorBar.h"
#include "QVTPColorDialog.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Lets the user pick one colour from a palette drop-down and shows it as a strip under the
// button's image. Each opening rebuilds the content in OnShowPopupMenu: a group of fixed colours,
// document colours asked from the frame window, and optional rows for the automatic colour and the
// colour dialog. Clicks come in through OnClickIcon or OnClickMenuItem and lead to SetColor, which
// spreads the choice to the bar's other colour buttons with the same command ID. In m_Color the
// value (COLORREF)-1 stands for the automatic colour; from GetColorByIndex it means that there is
// no colour.
IMPLEMENT_DYNCREATE(CQVTPRibbonColorMenuButton, CQVTPRibbonButton)
IMPLEMENT_DYNCREATE(CQVTPRibbonColorButton, CQVTPRibbonPaletteButton)

namespace
{
const UINT kIconOtherColors = 17105;

// Writes colorResult only when the dialog ends with OK; on cancel the caller's value stays as it
// was.
BOOL RunToolkitColorDialog(COLORREF colorInit, CWnd* pParent, COLORREF& colorResult)
{
    CQVTPColorDialog dlg(colorInit, 0, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorResult = dlg.GetColor();
    return TRUE;
}

int ScaledBy(int nValue)
{
    const double dScale = qvtpGlobalData.ImageScale;
    return qvtpGlobalData.IsImageScalingOn && dScale != 1.0 ? (int)(nValue * dScale + 0.5) : nValue;
}
} // namespace

// The dialog is reached through this static pointer, so one assignment replaces it for all colour
// buttons. With NULL, OnClickMenuItem shows no dialog.
BOOL (*CQVTPRibbonColorButton::RunColorDialog)(COLORREF, CWnd*, COLORREF&) = RunToolkitColorDialog;

// ---- the colour button --------------------------------------------------------------------------

CQVTPRibbonColorButton::CQVTPRibbonColorButton()
{
    CommonColorInit();
}

CQVTPRibbonColorButton::CQVTPRibbonColorButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, COLORREF color)
    : CQVTPRibbonPaletteButton(nID, lpszText, nSmallImageIndex)
{
    CommonColorInit();
    m_Color = color;
}

// Shared by both constructors. The default box goes through SetColorBoxSize so that it is scaled
// like a size set from outside.
void CQVTPRibbonColorButton::CommonColorInit()
{
    m_bIsOwnerDraw = TRUE;
    m_bDefaultButtonStyle = FALSE;
    m_bIsButtonMode = TRUE;
    m_nIconsInRowDropDown = 5;
    m_bSmallIcons = TRUE;
    m_bIsDefaultCommand = TRUE;
    CQVTPColorBar::InitColors(NULL, m_Colors);
    SetColorBoxSize(CSize(22, 22));
}

void CQVTPRibbonColorButton::SetColorBoxSize(CSize sizeBox)
{
    m_sizeBox = CSize(ScaledBy(sizeBox.cx), ScaledBy(sizeBox.cy));
    m_imagesPalette.SetImageSize(m_sizeBox);
}

// Only stores the settings. The row is made from them in OnShowPopupMenu, so a change shows at the
// next opening.
void CQVTPRibbonColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable,
                                                   LPCTSTR lpszToolTip, BOOL bOnTop, BOOL bDrawBorder)
{
    m_bHasAutomaticButton = bEnable;
    m_strAutomaticButtonLabel = lpszLabel != NULL ? lpszLabel : _T("");
    // Falls back on the label, which therefore has to be stored first.
    m_strAutomaticButtonToolTip = lpszToolTip != NULL ? CString(lpszToolTip) : m_strAutomaticButtonLabel;
    m_ColorAutomatic = colorAutomatic;
    m_bAutomaticButtonOnTop = bOnTop;
    m_bAutomaticButtonBorder = bDrawBorder;
}

// A NULL label switches the row off; there is no separate flag for it.
void CQVTPRibbonColorButton::EnableOtherButton(LPCTSTR lpszLabel, LPCTSTR lpszToolTip)
{
    m_bHasOtherButton = lpszLabel != NULL;
    m_strOtherButtonLabel = lpszLabel != NULL ? lpszLabel : _T("");
    m_strOtherButtonToolTip = lpszToolTip != NULL ? CString(lpszToolTip) : m_strOtherButtonLabel;
}

// The frame is asked for colours only if bAskFrame is set and the caption is not empty;
// OnShowPopupMenu tests both.
void CQVTPRibbonColorButton::SetDocumentColors(LPCTSTR lpszCaption, BOOL bAskFrame)
{
    m_strDocumentColorsLabel = lpszCaption != NULL ? lpszCaption : _T("");
    m_bAskFrameForDocumentColors = bAskFrame;
}

// Indexes run through m_Colors and on into m_DocumentColors. With 40 palette colours and 3
// document colours, index 41 gives m_DocumentColors[1], while 43 or a negative index gives
// (COLORREF)-1.
COLORREF CQVTPRibbonColorButton::GetColorByIndex(int nIndex) const
{
    if (nIndex < 0)
        return (COLORREF)-1;
    if (nIndex < m_Colors.GetSize())
        return m_Colors[nIndex];
    nIndex -= (int)m_Colors.GetSize();
    return nIndex < m_DocumentColors.GetSize() ? m_DocumentColors[nIndex] : (COLORREF)-1;
}

// Sends no command itself; OnClickMenuItem calls NotifyCommand after it. Setting the present
// colour again returns at once, so it neither redraws nor closes a drop-down.
void CQVTPRibbonColorButton::SetColor(COLORREF color)
{
    if (m_Color == color)
        return;
    m_Color = color;
    if (CQVTPRibbonBar* pBar = GetRibbonBar())
    {
        CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> arElements;
        pBar->GetElementsByID(m_nID, arElements);
        for (int i = 0; i < arElements.GetSize(); i++)
        {
            CQVTPRibbonColorButton* pOther = DYNAMIC_DOWNCAST(CQVTPRibbonColorButton, arElements[i]);
            if (pOther != NULL && pOther != this)
            {
                // The member is set directly because calling SetColor here would walk the whole
                // list again for each button and could close its drop-down.
                pOther->m_Color = color;
                pOther->Redraw();
            }
        }
    }
    // On a drop-down the choice closes it; a floaty stays open.
    if (m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL)
    {
        CWnd* pOwnerFrame = m_pParentMenuBar->GetParent();
        const BOOL bFloaty = m_pParentMenuBar->IsFloatyBar() && pOwnerFrame != NULL &&
                             pOwnerFrame->IsKindOf(RUNTIME_CLASS(CQVTPRibbonFloaty));
        // Posted, not sent, so that the click being handled can finish before the window that
        // holds this element closes.
        if (pOwnerFrame != NULL && !bFloaty)
            pOwnerFrame->PostMessage(WM_CLOSE);
    }
    else
        Redraw();
}

CWnd* CQVTPRibbonColorButton::GetDocumentColorsFrame() const
{
    CWnd* pHost = GetHostWnd();
    return pHost != NULL && pHost->GetSafeHwnd() != NULL ? pHost->GetTopLevelFrame() : NULL;
}

// The order matters: old rows go first, then groups and rows are added, and the palette button's
// own OnShowPopupMenu runs only when the content is complete.
void CQVTPRibbonColorButton::OnShowPopupMenu()
{
    m_ColorHighlighted = (COLORREF)-1;
    CQVTPBaseRibbonElement::OnShowPopupMenu();

    // The rows of the last opening go; the content is built afresh each time.
    for (int i = (int)m_arSubItems.GetSize() - 1; i >= 0; i--)
        if (CQVTPRibbonColorMenuButton* pRow = DYNAMIC_DOWNCAST(CQVTPRibbonColorMenuButton, m_arSubItems[i]))
        {
            // The row leaves the array before it is deleted, and the loop runs backwards so that a
            // removal does not shift entries still to be visited.
            m_arSubItems.RemoveAt(i);
            delete pRow;
        }
    // Both may point to rows just deleted, and they stay NULL when their row is switched off.
    m_pOtherButton = m_pAutomaticButton = NULL;

    Clear();
    // The main colours have to be the first group, because GetColorByIndex counts them before the
    // document colours.
    AddGroup(_T(""), (int)m_Colors.GetSize());
    if (m_bAskFrameForDocumentColors && !m_strDocumentColorsLabel.IsEmpty())
    {
        m_DocumentColors.RemoveAll();
        CList<COLORREF, COLORREF> lstColors(10);
        // SendMessage returns only after the frame has handled the message, so the list on the
        // stack outlives its use and is read below in the order the frame filled it.
        if (CWnd* pFrame = GetDocumentColorsFrame())
            pFrame->SendMessage(QVTTOOLBAR__GETDOCUMENTCOLORS, (WPARAM)m_nID, (LPARAM)&lstColors);
        for (POSITION pos = lstColors.GetHeadPosition(); pos != NULL;)
            m_DocumentColors.Add(lstColors.GetNext(pos));
    }
    const int nDocumentColors = (int)m_DocumentColors.GetSize();
    if (nDocumentColors > 0)
        AddGroup(m_strDocumentColorsLabel, nDocumentColors);

    if (m_bHasOtherButton)
    {
        m_pOtherButton = new CQVTPRibbonColorMenuButton(this, CQVTPRibbonColorMenuButton::KindOther,
                                                        m_strOtherButtonLabel);
        m_pOtherButton->SetToolTipText(m_strOtherButtonToolTip);
        AddSubItemAt(m_pOtherButton, -1, FALSE);
    }
    if (m_bHasAutomaticButton)
    {
        m_pAutomaticButton = new CQVTPRibbonColorMenuButton(this, CQVTPRibbonColorMenuButton::KindAutomatic,
                                                            m_strAutomaticButtonLabel);
        m_pAutomaticButton->SetToolTipText(m_strAutomaticButtonToolTip);
        m_pAutomaticButton->m_nChecked = m_Color == (COLORREF)-1;
        AddSubItemAt(m_pAutomaticButton, m_bAutomaticButtonOnTop ? 0 : -1, m_bAutomaticButtonOnTop);
    }

    // CopyFrom takes over m_sizeBox without calling SetImageSize, so the palette images are
    // matched to it here, before the popup is built.
    m_imagesPalette.SetImageSize(m_sizeBox);
    CQVTPRibbonPaletteButton::OnShowPopupMenu();

    // The next opening starts from the main colours and asks the frame again.
    if (nDocumentColors > 0)
    {
        // The document group was added last, so its entries are at the end of both arrays.
        // m_DocumentColors itself is kept, since the icons of the open drop-down still find their
        // colours there.
        m_arGroupNames.RemoveAt(m_arGroupNames.GetSize() - 1);
        m_arGroupFirstItems.RemoveAt(m_arGroupFirstItems.GetSize() - 1);
        m_nItemCount -= nDocumentColors;
    }
}

// The test for (COLORREF)-1 keeps an index without a colour from being taken as a choice of the
// automatic colour. The colour is set before the base class handles the click, so code called from
// there sees the new one.
void CQVTPRibbonColorButton::OnClickIcon(CQVTPRibbonPaletteIcon* pIcon)
{
    if (pIcon != NULL && pIcon->IsItem())
    {
        const COLORREF color = GetColorByIndex(pIcon->GetIndex());
        if (color != (COLORREF)-1)
            SetColor(color);
    }
    CQVTPRibbonPaletteButton::OnClickIcon(pIcon);
}

// The highlighted colour is stored before the base class is called, so it is current during that
// call. A negative index resets it to (COLORREF)-1.
LRESULT CQVTPRibbonColorButton::NotifyHighlightListItem(int nIndex)
{
    m_ColorHighlighted = GetColorByIndex(nIndex);
    return CQVTPRibbonPaletteButton::NotifyHighlightListItem(nIndex);
}

// A colour missing from the name table is shown by its parts: RGB(255, 128, 0) gives
// Hex={FF,80,00}. Icons without a colour get the base class's text.
CString CQVTPRibbonColorButton::GetIconToolTip(const CQVTPRibbonPaletteIcon* pIcon) const
{
    const COLORREF color = pIcon != NULL && pIcon->IsItem() ? GetColorByIndex(pIcon->GetIndex()) : (COLORREF)-1;
    if (color == (COLORREF)-1)
        return CQVTPRibbonPaletteButton::GetIconToolTip(pIcon);
    CString strName;
    if (!CQVTPColorBar::m_ColorNames.Lookup(color, strName))
        strName.Format(_T("Hex={%02X,%02X,%02X}"), GetRValue(color), GetGValue(color), GetBValue(color));
    return strName;
}

// Returns TRUE only for the dialog row, even if the dialog is cancelled. The automatic row is
// carried out here too but returns FALSE, like an item that is not one of the colour rows.
BOOL CQVTPRibbonColorButton::OnClickMenuItem(CQVTPBaseRibbonElement* pItem, CQVTPRibbonPanelMenuBar* /*pMenuBar*/)
{
    // The clicked item may be a copy of the row, so its original is tried first and then the item
    // itself.
    CQVTPRibbonColorMenuButton* pRow = pItem != NULL ? DYNAMIC_DOWNCAST(CQVTPRibbonColorMenuButton, pItem->GetOriginal()) : NULL;
    if (pRow == NULL)
        pRow = DYNAMIC_DOWNCAST(CQVTPRibbonColorMenuButton, pItem);
    if (pRow == NULL)
        return FALSE;
    if (pRow->m_nKind == CQVTPRibbonColorMenuButton::KindOther)
    {
        ClosePopupMenu();
        // When this button is a copy, the dialog's colour and the command go to the original
        // button.
        CQVTPRibbonColorButton* pTarget = DYNAMIC_DOWNCAST(CQVTPRibbonColorButton, m_pOriginal);
        if (pTarget == NULL)
            pTarget = this;
        COLORREF color = (COLORREF)-1;
        if (RunColorDialog != NULL && RunColorDialog(m_Color, (CWnd*)GetRibbonBar(), color))
        {
            pTarget->SetColor(color);
            pTarget->NotifyCommand();
        }
        return TRUE;
    }
    if (pRow->m_nKind == CQVTPRibbonColorMenuButton::KindAutomatic)
    {
        SetColor((COLORREF)-1);
        NotifyCommand();
    }
    return FALSE;
}

// Without an icon this draws the automatic colour's box, checked while m_Color is (COLORREF)-1;
// the automatic row calls it that way with index -1.
void CQVTPRibbonColorButton::DrawIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CQVTPRibbonPaletteIcon* pIcon,
                                      COLORREF /*clrText*/)
{
    if (pDC == NULL)
        return;
    const COLORREF color = pIcon != NULL ? GetColorByIndex(nIconIndex) : m_ColorAutomatic;
    const BOOL bChecked = pIcon != NULL ? color == m_Color : m_Color == (COLORREF)-1;
    const BOOL bHighlighted = pIcon != NULL && pIcon->IsHighlighted();
    rectIcon.DeflateRect(2, 2);
    CQVTPVisualManager::GetInstance()->OnDrawRibbonColorPaletteBox(pDC, this, pIcon, color, rectIcon, TRUE, TRUE,
                                                                  bHighlighted, bChecked, FALSE);
}

// Draws the image one pixel higher and then the colour strip over its lower edge.
void CQVTPRibbonColorButton::DrawImage(CDC* pDC, BOOL bSmall, CRect rect)
{
    if (pDC == NULL)
        return;
    const int s = qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.ImageScale != 1.0
                      ? (int)(5 * qvtpGlobalData.ImageScale)
                      : 5;
    CRect rectImage = rect;
    rectImage.OffsetRect(0, -1);
    CQVTPRibbonPaletteButton::DrawImage(pDC, bSmall, rectImage);

    // The strip is s - 1 pixels high: 4 unscaled, and 6 at a scale of 1.5, where 7.5 is cut to 7.
    CRect rectStrip(rect.left, rect.bottom - s + 1, rect.right, rect.bottom);
    if (m_rect.Width() % 2 == 0)
        rectStrip.OffsetRect(1, 0);
    COLORREF color = m_bIsDisabled ? qvtpGlobalData.ColorBtnShadow
                                   : (m_Color != (COLORREF)-1 ? m_Color : m_ColorAutomatic);
    // Only the automatic colour gets a frame, and only if its border is switched on; (COLORREF)-1
    // means no frame.
    const COLORREF clrFrame = m_bAutomaticButtonBorder && m_Color == (COLORREF)-1 ? RGB(0xC5, 0xC5, 0xC5) : (COLORREF)-1;
    if (qvtpGlobalData.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        CRect rectInner = rectStrip;
        rectInner.DeflateRect(1, 1);
        dm.DrawRectPixels(rectInner, color, clrFrame);
        return;
    }
    CBrush brush(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)));
    pDC->FillRect(rectStrip, &brush);
    if (clrFrame != (COLORREF)-1)
    {
        CBrush brFrame(clrFrame);
        pDC->FrameRect(rectStrip, &brFrame);
    }
}

void CQVTPRibbonColorButton::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPRibbonPaletteButton::CopyFrom(src);
    const CQVTPRibbonColorButton* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonColorButton, (CObject*)&src);
    if (pSrc == NULL)
        return;
    m_Color = pSrc->m_Color;
    m_ColorAutomatic = pSrc->m_ColorAutomatic;
    m_Colors.Copy(pSrc->m_Colors);
    // A list that comes from the frame is fetched anew at each opening, so only a fixed list is
    // copied.
    if (!pSrc->m_bAskFrameForDocumentColors)
        m_DocumentColors.Copy(pSrc->m_DocumentColors);
    m_bHasAutomaticButton = pSrc->m_bHasAutomaticButton;
    m_bAutomaticButtonOnTop = pSrc->m_bAutomaticButtonOnTop;
    m_bAutomaticButtonBorder = pSrc->m_bAutomaticButtonBorder;
    m_bHasOtherButton = pSrc->m_bHasOtherButton;
    m_strAutomaticButtonLabel = pSrc->m_strAutomaticButtonLabel;
    m_strAutomaticButtonToolTip = pSrc->m_strAutomaticButtonToolTip;
    m_strOtherButtonLabel = pSrc->m_strOtherButtonLabel;
    m_strOtherButtonToolTip = pSrc->m_strOtherButtonToolTip;
    m_strDocumentColorsLabel = pSrc->m_strDocumentColorsLabel;
    m_sizeBox = pSrc->m_sizeBox;
    m_bAskFrameForDocumentColors = pSrc->m_bAskFrameForDocumentColors;
}

// ---- the drop-down's rows ------------------------------------------------------------------------

CQVTPRibbonColorMenuButton::CQVTPRibbonColorMenuButton(CQVTPRibbonColorButton* pOwner, int nKind, LPCTSTR lpszLabel)
    : CQVTPRibbonButton(0, lpszLabel), m_pOwner(pOwner), m_nKind(nKind)
{
}

// The copy points to the same colour button as its source. The kind must come along, since
// OnClickMenuItem and Draw choose by it.
void CQVTPRibbonColorMenuButton::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPRibbonButton::CopyFrom(src);
    const CQVTPRibbonColorMenuButton* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonColorMenuButton, (CObject*)&src);
    if (pSrc == NULL)
        return;
    m_pOwner = pSrc->m_pOwner;
    m_nKind = pSrc->m_nKind;
    m_nChecked = pSrc->m_nChecked;
}

void CQVTPRibbonColorMenuButton::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    // Width of the image column, which also sets where the text starts: an image 16 wide with a
    // margin of 3 gives 24.
    const int c = CQVTPToolBar::GetMenuImageSize().cx + 2 * pVM->GetMenuImageMargin() + 2;
    COLORREF clrText = pVM->OnFillRibbonButton(pDC, this);
    if (m_bIsDisabled && clrText == (COLORREF)-1)
        clrText = pVM->GetDisabledTextColor();
    // Either branch yields the colour now in the DC, so it can be restored below whether or not it
    // was changed.
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    CRect rectText = m_rect;
    rectText.left += c + 3;
    rectText.DeflateRect(m_szMargin.cx, m_szMargin.cx);
    pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);

    const CRect rectImage(m_rect.left, m_rect.top, m_rect.left + c, m_rect.bottom);
    if (m_nKind == KindOther)
    {
        // Loaded once, at the first drawing of such a row, and shared by later ones; a failed load
        // is kept as NULL and the row shows no icon.
        static const HICON hIcon =
            (HICON)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(kIconOtherColors), IMAGE_ICON, 16, 16, 0);
        if (hIcon != NULL)
            ::DrawIconEx(pDC->GetSafeHdc(), rectImage.CenterPoint().x - 8, rectImage.CenterPoint().y - 8, hIcon, 16,
                         16, 0, NULL, DI_NORMAL);
    }
    else if (m_nKind == KindAutomatic && m_pOwner != NULL)
    {
        CRect rectBox = rectImage;
        rectBox.DeflateRect(2, 2);
        // The largest centred square: a column of 24 by 20 shrinks to 20 by 16, so the side is 16
        // and the box moves 2 to the right.
        const int nSide = std::min(rectBox.Width(), rectBox.Height());
        const CPoint pt(rectBox.left + (rectBox.Width() - nSide) / 2, rectBox.top + (rectBox.Height() - nSide) / 2);
        m_pOwner->DrawIcon(pDC, CRect(pt, CSize(nSide, nSide)), -1, NULL, (COLORREF)-1);
    }
}
