// The ribbon label, check box and radio button.
#include "QVTPRibbonElements.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPVisualManager.h"

// Draws and measures the ribbon's text-only element and its two toggles, and describes them to
// accessibility clients. Each class lets the button base do the common work and then replaces
// size, drawing or role. Measuring comes before drawing: the size methods store the margin, and
// the label's text layout the text size, that Draw later relies on. The radio button reuses the
// check box's layout and drawing, and changes the glyph and the role. Colours, glyph sizes and
// backgrounds come from the visual manager.
IMPLEMENT_DYNCREATE(CQVTPRibbonLabel, CQVTPRibbonButton)
IMPLEMENT_DYNCREATE(CQVTPRibbonCheckBox, CQVTPRibbonButton)
IMPLEMENT_DYNCREATE(CQVTPRibbonRadioButton, CQVTPRibbonCheckBox)

// ---- label ----------------------------------------------------------------------------------

CQVTPRibbonLabel::CQVTPRibbonLabel(LPCTSTR lpszText, BOOL bIsMultiLine)
{
    // A null text becomes an empty one, and the multi-line choice is kept in m_bIsAlwaysLarge.
    m_strText = lpszText != NULL ? lpszText : _T("");
    m_bIsAlwaysLarge = bIsMultiLine;
}

void CQVTPRibbonLabel::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPRibbonButton::CopyFrom(src);
    // MFC's downcast takes a non-const object, hence the cast; nothing is modified through it. A
    // source that is no label leaves the heading flag as it was.
    if (const CQVTPRibbonLabel* pLabel = DYNAMIC_DOWNCAST(CQVTPRibbonLabel, const_cast<CQVTPBaseRibbonElement*>(&src)))
        m_bIsHeading = pLabel->m_bIsHeading;
}

BOOL CQVTPRibbonLabel::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    // The base goes first because its role, state and default action are then overwritten: a label
    // is static text with nothing to press.
    CQVTPRibbonButton::FillAccData(pParent, pData);
    if (pData == NULL)
        return FALSE;
    pData->m_nRole = ROLE_SYSTEM_STATICTEXT;
    pData->m_nState = 0;
    pData->m_strDefaultAction.Empty();
    return TRUE;
}

CSize CQVTPRibbonLabel::GetIntermediateSize(CDC* pDC)
{
    // Draw uses the margin again, so it is stored and not just added. A normal text of 60 x 13
    // without padding gives 64 x 21: 2 pixels on each side, 4 above and below.
    m_szMargin = IsHeading() ? CSize(3, 3) : CSize(2, 4);
    CalcTextLayout(pDC);
    return CSize(m_sizeTextRight.cx + 2 * m_szMargin.cx, m_sizeTextRight.cy + 2 * m_szMargin.cy + m_sizePadding.cy);
}

void CQVTPRibbonLabel::CalcTextLayout(CDC* pDC)
{
    if (pDC == NULL)
        return;
    // Without a category there is no image height to wrap to: one line then.
    if (IsHeading() || !IsMultiLine() || m_pParentCategory == NULL)
    {
        // Headings are measured in the bold font that Draw uses; the null pointer marks that no
        // font needs putting back.
        CFont* pOldFont = IsHeading() ? pDC->SelectObject(&qvtpGlobalData.FontBold) : NULL;
        CQVTPRibbonButton::CalcTextLayout(pDC);
        if (pOldFont != NULL)
            pDC->SelectObject(pOldFont);
        return;
    }
    const CSize sizeImage = m_pParentCategory->GetImageSize(TRUE);
    // Without a large image size there is no height limit to wrap to, and the previous text size
    // stays.
    if (sizeImage == CSize(0, 0))
        return;
    const int nMaxHeight = 2 * sizeImage.cy;
    CRect rectText;
    // Looks for the narrowest width, in steps of 10, at which the text is at most two images high
    // and no taller than wide. With images 32 high the limit is 64: five lines of 13 make 65 and
    // fail, four make 52 but fail when 48 wide, three make 39 and pass when 58 wide. If nothing
    // passes, the result for 190 stands.
    for (int cx = 10; cx < 200; cx += 10)
    {
        // DT_CALCRECT writes its result into the rectangle, so each try needs a fresh one.
        rectText.SetRect(0, 0, cx, 10000);
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK);
        if (rectText.Height() <= nMaxHeight && rectText.Width() >= rectText.Height())
            break;
    }
    m_sizeTextRight = rectText.Size();
}

void CQVTPRibbonLabel::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    CRect rectText = m_rect;
    rectText.DeflateRect(m_szMargin.cx, 0);
    const COLORREF clrOld = pDC->GetTextColor();
    CFont* pOldFont = NULL;
    UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (IsHeading())
    {
        rectText.bottom -= 2;
        const COLORREF clrText = pVM->OnDrawMenuLabel(pDC, m_rect);
        // The value -1 means the visual manager has no colour of its own, and the DC keeps its
        // current one.
        if (clrText != (COLORREF)-1)
            pDC->SetTextColor(clrText);
        pOldFont = pDC->SelectObject(&qvtpGlobalData.FontBold);
    }
    else
    {
        pVM->OnDrawRibbonLabel(pDC, this, m_rect);
        if (IsMultiLine() && m_pParentCategory != NULL)
        {
            // DT_VCENTER works for single lines only, so wrapped text is centred by hand: a height
            // of 66 with text 39 high gives an inset of 13. Text taller than the rectangle starts
            // at its top.
            uiFormat = DT_WORDBREAK | DT_NOPREFIX;
            const int nInset = (rectText.Height() - m_sizeTextRight.cy) / 2;
            if (nInset > 0)
                rectText.DeflateRect(0, nInset);
        }
    }
    DrawLabelText(pDC, m_strText, rectText, uiFormat);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    // Font and colour go back because the same DC draws the elements that follow.
    pDC->SetTextColor(clrOld);
}

// ---- check box and radio button ---------------------------------------------------------

BOOL CQVTPRibbonCheckBox::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    // The default action names what a click would do next, hence "Uncheck" for a checked box. The
    // radio button keeps it and replaces just the role.
    if (!CQVTPRibbonButton::FillAccData(pParent, pData))
        return FALSE;
    pData->m_nRole = ROLE_SYSTEM_CHECKBUTTON;
    pData->m_strDefaultAction = IsChecked() ? _T("Uncheck") : _T("Check");
    return TRUE;
}

CSize CQVTPRibbonCheckBox::GetIntermediateSize(CDC* /*pDC*/)
{
    // Relies on m_sizeTextRight being measured already, as the DC is not used here. A glyph of 13
    // x 13 and a text of 50 x 13 without padding give 13 + 50 + 2 + 10 = 75 by 13 + 6 = 19; Draw
    // starts the text 20 pixels in, which leaves 5 after it.
    m_szMargin = CSize(2, 3);
    CSize sizeGlyph;
    CQVTPVisualManager::GetInstance()->GetCheckRadioDefaultSize(sizeGlyph);
    return CSize(m_sizePadding.cx + sizeGlyph.cx + m_sizeTextRight.cx + m_szMargin.cx + 10,
                 m_sizePadding.cy + std::max<int>(m_sizeTextRight.cy, sizeGlyph.cy) + 2 * m_szMargin.cy);
}

void CQVTPRibbonCheckBox::DrawCheckBox(CDC* pDC, CRect rect)
{
    // A disabled box is never hot and so never shown as pressed. Pressing an unchecked one already
    // draws it checked, as a preview of the result, while the value 2 keeps its own state.
    const BOOL bHot = (IsHighlighted() || IsFocused()) && !IsDisabled();
    const BOOL bPressedHot = IsPressed() && bHot;
    const int nState = IsChecked() == 2 ? 2 : (IsChecked() || bPressedHot ? 1 : 0);
    CQVTPVisualManager::GetInstance()->OnDrawCheckBoxEx(pDC, rect, nState, bHot, bPressedHot, !IsDisabled());
}

void CQVTPRibbonRadioButton::DrawCheckBox(CDC* pDC, CRect rect)
{
    // Same rules as for the check box, but with on and off only.
    const BOOL bHot = (IsHighlighted() || IsFocused()) && !IsDisabled();
    const BOOL bPressedHot = IsPressed() && bHot;
    CQVTPVisualManager::GetInstance()->OnDrawRadioButton(pDC, rect, IsChecked() || bPressedHot, bHot, bPressedHot,
                                                         !IsDisabled());
}

void CQVTPRibbonCheckBox::DrawCheckBoxOnList(CDC* pDC, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed)
{
    CQVTPVisualManager::GetInstance()->OnDrawRibbonCheckBoxOnList(pDC, this, rect, bIsHighlighted, bIsPressed);
}

void CQVTPRibbonRadioButton::DrawCheckBoxOnList(CDC* pDC, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed)
{
    CQVTPVisualManager::GetInstance()->OnDrawRibbonRadioButtonOnList(pDC, this, rect, bIsHighlighted, bIsPressed);
}

BOOL CQVTPRibbonRadioButton::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (!CQVTPRibbonCheckBox::FillAccData(pParent, pData))
        return FALSE;
    pData->m_nRole = ROLE_SYSTEM_RADIOBUTTON;
    return TRUE;
}

void CQVTPRibbonCheckBox::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    CSize sizeGlyph;
    pVM->GetCheckRadioDefaultSize(sizeGlyph);
    CRect rectContent = m_rect;
    rectContent.DeflateRect(m_szMargin);
    const int yTop = (rectContent.top + rectContent.bottom) / 2 - sizeGlyph.cx / 2;
    // The glyph starts 1 pixel inside the margin, and the label 4 pixels after the glyph.
    const CRect rectGlyph(rectContent.left + 1, yTop, rectContent.left + 1 + sizeGlyph.cx, yTop + sizeGlyph.cy);
    DrawCheckBox(pDC, rectGlyph);

    const COLORREF clrOld = pDC->GetTextColor();
    COLORREF clrOverride = (COLORREF)-1;
    if (IsDisabled())
    {
        const COLORREF clr = m_bIsMenuCopy ? pVM->GetRibbonEditDisabledTextColor(TRUE)
                                           : pVM->GetRibbonCheckBoxDisabledTextColor(TRUE);
        if (clr != (COLORREF)-1)
            pDC->SetTextColor(clr);
        // On glass the disabled colour is also handed to DrawLabelText explicitly; elsewhere -1
        // leaves the choice to the DC's text colour.
        if (qvtpGlobalData.IsDrawOnGlass)
            clrOverride = m_bIsMenuCopy ? pVM->GetRibbonEditDisabledTextColor(TRUE) : pVM->GetDisabledTextColor();
    }
    CRect rectLabel = m_rect;
    rectLabel.left = rectGlyph.right + 4;
    DrawLabelText(pDC, m_strText, rectLabel, DT_SINGLELINE | DT_VCENTER, clrOverride);
    pDC->SetTextColor(clrOld);

    if (IsFocused())
    {
        // The focus frame surrounds the label, not the glyph, moved 2 pixels left to stand clear
        // of the first letter.
        CRect rectFocus = rectLabel;
        rectFocus.OffsetRect(-2, 0);
        rectFocus.DeflateRect(0, 2);
        pDC->DrawFocusRect(rectFocus);
    }
}

void CQVTPRibbonCheckBox::DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect)
{
    const BOOL bDisabled = m_bIsDisabled;
    // The flag is cleared while drawing so that the visual manager sees an enabled element. It is
    // restored at the end, so no return may be added in between.
    m_bIsDisabled = FALSE;
    CRect rectGlyph;
    // The glyph is a square as large as both the row height and the text offset allow, centred
    // along the longer one. With an offset of 24, a row 20 high gives a 20-pixel square 2 in from
    // the left, and a row 30 high a 24-pixel square 3 down from the top.
    if (rect.Height() < nTextOffset)
    {
        const int x = rect.left + (nTextOffset - rect.Height()) / 2;
        rectGlyph.SetRect(x, rect.top, x + rect.Height(), rect.bottom);
    }
    else
    {
        const int y = rect.top + (rect.Height() - nTextOffset) / 2;
        rectGlyph.SetRect(rect.left, y, rect.left + nTextOffset, y + nTextOffset);
    }
    DrawCheckBoxOnList(pDC, rectGlyph, IsHighlighted(), IsPressed());
    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.DeflateRect(3, 0);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    m_bIsDisabled = bDisabled;
}
