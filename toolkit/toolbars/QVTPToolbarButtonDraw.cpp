// How a plain toolbar button measures itself, paints face, image and text, and draws itself
// as a row of the customization command list. Colours, borders and fills come from the
// current theme.
#include "QVTPToolBar.h"

#include "QVTPGlobalData.h"
#include "QVTPToolBarImages.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerXP.h"
#include "QVTPWorkspace.h"

#include <algorithm>

namespace
{
// Highlighted images stand raised over their shadow.
BOOL ThemeShadowsHighlightedImages()
{
    return Theme()->ImageShadows;
}

// Images of buttons that are not highlighted are drawn faded (the Office XP family's switch).
BOOL ThemeFadesInactiveImages()
{
    const CQVTPVisualManagerXP* pXP = DYNAMIC_DOWNCAST(CQVTPVisualManagerXP, Theme());
    return pXP != NULL && pXP->FadeInactiveImages;
}

// Pressed or checked buttons move their content one pixel right and down; not in the
// Office 2003 look.
BOOL ThemeShiftsPressedContent()
{
    return !Theme()->IsKindOf(RUNTIME_CLASS(CQVTPVisualManager2003));
}

// The size covers both sides together: DrawButton takes half of it off each edge, so an extent of
// 4 leaves 2 pixels on either side.
CSize ExtraBorder()
{
    CSize size;
    return Theme()->GetButtonExtraBorder(size);
}

// Looks up the user tool with the button's command ID, so that the tool can paint its own icon
// instead of one from the image strip. Gives NULL while there is no manager and for buttons with
// m_bUserButton set.
CQVTPUserTool* UserToolOf(const CQVTPToolbarButton* pButton)
{
    if (g_pQVTPUserToolsManager == NULL || pButton->m_bUserButton)
        return NULL;
    return g_pQVTPUserToolsManager->FindTool(pButton->m_nID);
}
} // namespace

// Starts from the default size, takes away the image's share when no image is shown, and adds room
// for the text. It also stores m_sizeText, which DrawButton needs to centre text below the image,
// so such a button has to be measured again after its text or font changes.
SIZE CQVTPToolbarButton::CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz)
{
    if (!m_bVisible)
        return CSize(0, 0);
    if (m_nStyle & StyleSeparator)
    {
        // For a separator m_iImage holds the width on a horizontal bar: 12 gives 12 pixels, while
        // 0 or a negative value gives 8. On a vertical bar the height is 8 regardless.
        if (bHorz)
            return CSize(m_iImage > 0 ? m_iImage : 8, sizeDefault.cy);
        return CSize(sizeDefault.cx, 8);
    }

    CSize size = sizeDefault;
    const BOOL bImageShown = m_bImage && GetImage() >= 0;
    if (!bImageShown)
    {
        // Without an image just the extra border is left along the bar, and the text length is
        // added further down. The extent across the bar keeps its default.
        const CSize extra = m_bExtraSize ? ExtraBorder() : CSize(0, 0);
        if (bHorz)
            size.cx = extra.cx;
        else
            size.cy = extra.cy;
    }

    m_sizeText = CSize(0, 0);
    if (m_strText.IsEmpty())
        return size;

    if (m_bTextBelow && bHorz)
    {
        // DT_CALCRECT measures without drawing, and wrapped text may use three default widths.
        // With a default of 23 by 22 and a measured text of 50 by 13, m_sizeText becomes 56 by 13
        // and the button 68 by 36: max(23, 56) + 12 and 22 + 13 + 1.
        CRect rectText(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
        UINT uiFormat = DT_CALCRECT | DT_CENTER;
        if (WrapTextBelow)
            uiFormat |= DT_WORDBREAK;
        pDC->DrawText(GetDisplayText(), rectText, uiFormat);
        m_sizeText = CSize(rectText.Width() + 6, rectText.Height());
        size.cx = std::max(sizeDefault.cx, m_sizeText.cx) + 12;
        size.cy = sizeDefault.cy + m_sizeText.cy + 1;
    }
    else if (m_bText)
    {
        // The '&' marks are taken out because they use no room on screen. Text 40 pixels long
        // makes a 23 pixel button with an image 23 + 40 + 6 = 69 wide; without image and extra
        // border it is 0 + 40 + 9 = 49. On a vertical bar the same length goes into the height.
        const int nExtent = pDC->GetTextExtent(StripMnemonics(m_strText)).cx + (bImageShown ? 6 : 9);
        if (bHorz)
            size.cx += nExtent;
        else
            size.cy += nExtent;
    }
    return size;
}

void CQVTPToolbarButton::FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight, BOOL bMenuImage)
{
    if (m_bDisableFill)
        return;
    int state = StateNormal;
    // In customization mode an unlocked button is filled as normal whatever its state, except in
    // the Alt variant. Otherwise highlight is tested before pressed, so a pressed button that is
    // also highlighted gets the highlighted fill.
    if (CQVTPToolBar::IsCustomizeMode() && !CQVTPToolBar::IsAltCustomizeMode() && !m_bLocked)
        state = StateNormal;
    else if (bHighlight)
        state = StateHighlighted;
    else if (m_nStyle & (StylePressed | StyleChecked))
        state = StatePressed;
    if (bMenuImage)
        Theme()->OnFillMenuButtonInterior(pDC, this, rect, state);
    else
        Theme()->OnFillButtonInterior(pDC, this, rect, state);
}

// Works in layers: interior, image, text and last the border, so that nothing is painted over the
// border.
void CQVTPToolbarButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                    BOOL bGrayDisabledButtons)
{
    m_bHorz = bHorz;
    FillInterior(pDC, rect, bHighlight, FALSE);

    CSize sizeImage = pImages != NULL ? pImages->GetImageSize() : CSize(0, 0);
    CQVTPUserTool* pTool = UserToolOf(this);

    // Fill and border use the whole rect; image and text are laid out in this smaller one.
    CRect rectInternal = rect;
    if (m_bExtraSize)
    {
        const CSize extra = ExtraBorder();
        rectInternal.DeflateRect(extra.cx / 2, extra.cy / 2);
    }

    const CString strPlain = StripMnemonics(m_strText);
    const CSize sizeText = pDC->GetTextExtent(strPlain);
    const BOOL bImageShown = m_bImage && GetImage() >= 0;
    const BOOL bTextBelowHorz = m_bTextBelow && bHorz;

    int nTextLength = 0;
    if (m_bText && !m_strText.IsEmpty() && !bTextBelowHorz)
        nTextLength = sizeText.cx + (bImageShown ? 0 : 3);

    // The image is centred in what the text leaves free. A 69 by 22 button with 40 pixels of text
    // and a 16 by 16 image has 29 by 22 free, so xImage is 6 and yImage 3. The next step moves
    // xImage to 3, and the text later starts at 3 + 3 + 16 = 22.
    CSize sizeFree;
    if (bTextBelowHorz)
        sizeFree = CSize(rectInternal.Width(), sizeImage.cy + 6);
    else if (bHorz)
        sizeFree = CSize(rectInternal.Width() - nTextLength, rectInternal.Height());
    else
        sizeFree = CSize(rectInternal.Width(), rectInternal.Height() - nTextLength);

    int xImage = (sizeFree.cx - sizeImage.cx) / 2;
    int yImage = (sizeFree.cy - sizeImage.cy) / 2;
    int xText = 3, yText = 3;

    if (m_bText && !m_strText.IsEmpty() && !bTextBelowHorz)
    {
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        if (bHorz)
        {
            xImage -= 3;
            yText = (sizeFree.cy - tm.tmHeight - 1) / 2;
        }
        else
        {
            yImage -= 3;
            xText = (sizeFree.cx - tm.tmHeight + 1) / 2;
        }
    }

    const UINT nStyle = m_nStyle;
    const BOOL bPressedOrChecked = (nStyle & (StylePressed | StyleChecked)) != 0;
    // Raising needs a theme with image shadows and a button that is just hot: one that is dropped
    // down, pressed, checked or disabled stays flat, and high contrast rules the effect out.
    const BOOL bRaised = bHighlight && !bCustomizeMode && !IsDroppedDown() && ThemeShadowsHighlightedImages() &&
                         !qvtpGlobalData.InHighContrast() &&
                         (nStyle & (StylePressed | StyleChecked | StyleDisabled)) == 0;
    // Themes that raise hot images do not shift pressed ones, so the two offsets never add up.
    if (bPressedOrChecked && !bCustomizeMode && !ThemeShadowsHighlightedImages() && ThemeShiftsPressedContent())
    {
        xImage++;
        yImage++;
        yText++;
        xText += bHorz ? 1 : -1;
    }
    const BOOL bFaded = !bHighlight && ThemeFadesInactiveImages();
    const BOOL bDisabledImage =
        (nStyle & StyleDisabled) && !(nStyle & StylePressed) && !bCustomizeMode && bGrayDisabledButtons;
    const BOOL bIndeterminate = (nStyle & StyleIndeterminate) != 0;

    if (bImageShown && pImages != NULL)
    {
        const int x = rectInternal.left + xImage, y = rectInternal.top + yImage;
        if (pTool != NULL)
            pTool->DrawToolIcon(pDC, CRect(CPoint(x, y), sizeImage));
        else if (bRaised)
        {
            // The shadow goes first, one pixel right and down, then the highlighted image one
            // pixel left and up. In the other order the shadow would cover the image.
            pImages->Draw(pDC, x + 1, y + 1, GetImage(), FALSE, FALSE, FALSE, TRUE);
            pImages->Draw(pDC, x - 1, y - 1, GetImage(), TRUE);
        }
        else
            pImages->Draw(pDC, x, y, GetImage(), bHighlight && !bCustomizeMode, bDisabledImage, bIndeterminate, FALSE,
                          bFaded);
    }

    if (bTextBelowHorz || (m_bText && !m_strText.IsEmpty()))
    {
        const int state = bHighlight ? StateHighlighted : (bPressedOrChecked ? StatePressed : StateNormal);
        const COLORREF clrText = Theme()->GetToolbarButtonTextColor(this, state);
        pDC->SetTextColor(clrText);
        const CString strDisplay = GetDisplayText();

        CRect rectText = rectInternal;
        UINT uiFormat = DT_SINGLELINE;
        const int nLargeGap = CQVTPToolBar::IsLargeIcons() ? 6 : 0;
        if (bTextBelowHorz)
        {
            yText += sizeImage.cy + 3;
            uiFormat = DT_CENTER;
            if (WrapTextBelow)
                uiFormat |= DT_WORDBREAK;
            // Centres the width measured by CalcButtonSize. With m_sizeText.cx at 56 in a button
            // from 0 to 68, the text runs from (68 - 56) / 2 + 3 = 9 to 62.
            rectText.left = (rectInternal.left + rectInternal.right - m_sizeText.cx) / 2 + xText;
            rectText.right = (rectInternal.left + rectInternal.right + m_sizeText.cx) / 2;
        }
        else if (bImageShown)
        {
            if (bHorz)
                rectText.left = rectInternal.left + 3 + xText + sizeImage.cx + nLargeGap;
            else
            {
                rectText.left = rectInternal.left + 3 + xText;
                yText += sizeImage.cy + nLargeGap;
            }
        }
        else
            rectText.left = rectInternal.left + 4;

        const BOOL bShowCues = qvtpGlobalData.ShowKeyboardCues && !CQVTPToolBar::IsCustomizeMode();
        if (bHorz)
        {
            rectText.top += yText;
            if (bTextBelowHorz && m_bExtraSize)
                rectText.OffsetRect(0, ExtraBorder().cy / 2);
            // DrawText underlines the character after a single '&', so with keyboard cues off the
            // marks have to leave the text first. Customization mode keeps them.
            CString strOut = strDisplay;
            if (!qvtpGlobalData.ShowKeyboardCues && !CQVTPToolBar::IsCustomizeMode())
                strOut = strDisplay.Find(_T("&&")) >= 0 ? HideMnemonicMarks(strDisplay) : StripMnemonics(strDisplay);
            DrawButtonText(pDC, strOut, rectText, uiFormat, clrText, state);
        }
        else
        {
            // Vertical text is drawn by the bar's vertical font, top to bottom.
            TEXTMETRIC tm;
            pDC->GetTextMetrics(&tm);
            const int nMiddle = (rect.left + rect.right) / 2;
            // The rectangle is mirrored: its left side lies one font height to the right of its
            // right side, because text turned downwards has its top on the right. DT_NOCLIP below
            // keeps such a rectangle from clipping the text away.
            rectText.right = nMiddle - tm.tmHeight / 2;
            rectText.left = rectText.right + tm.tmHeight;
            const int nTop = rectInternal.top + yText;
            // Centres the text in the room below the image. With nTop at 20, the bottom at 100 and
            // 40 pixels of text it starts at 20 + 20 = 40; text too long for the room starts at
            // nTop.
            rectText.top = nTop + std::max(0, (int)(rectInternal.bottom - sizeText.cx - nTop) / 2);

            int nMnemonic = -1;
            const CString strOut = HideMnemonicMarks(strDisplay, &nMnemonic);
            const UINT uiVertFormat = DT_SINGLELINE | DT_NOCLIP;
            if (nMnemonic >= 0 && bShowCues)
            {
                // Extents of the text before the marked character and with it, as DrawText
                // shows them ("&&" as one "&").
                CRect rectBefore(0, 0, 0, 0), rectWith(0, 0, 0, 0);
                pDC->DrawText(strOut.Left(nMnemonic), rectBefore, DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP);
                pDC->DrawText(strOut.Left(nMnemonic + 1), rectWith, DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP);
                DrawButtonText(pDC, strOut, rectText, uiVertFormat, clrText, state);
                CPen pen(PS_SOLID, 1, pDC->GetTextColor());
                // A new DC already has a black pen, so this one is selected just for other
                // colours. It has to be put back before it goes out of scope, as a selected pen
                // cannot be deleted.
                CPen* pOldPen = pDC->GetTextColor() != RGB(0, 0, 0) ? pDC->SelectObject(&pen) : NULL;
                // The underline runs down the left side of the turned text. Extents of 12 before
                // the marked character and 19 with it draw the line from 12 to 19 pixels below the
                // top of the text.
                const int x = (rect.left + rect.right) / 2 - tm.tmHeight / 2;
                pDC->MoveTo(x, rectText.top + rectBefore.Width());
                pDC->LineTo(x, rectText.top + rectWith.Width());
                if (pOldPen != NULL)
                    pDC->SelectObject(pOldPen);
            }
            else
                DrawButtonText(pDC, strOut, rectText, uiVertFormat, clrText, state);
        }
    }

    // Pressed or checked wins over highlighted, and a disabled or indeterminate button gets no
    // highlighted border.
    if (!bCustomizeMode && HasHotBorder() && bDrawBorder)
    {
        if (bPressedOrChecked)
            Theme()->OnDrawButtonBorder(pDC, this, rect, StatePressed);
        else if (bHighlight && (nStyle & (StyleChecked | StyleDisabled | StyleIndeterminate)) == 0)
            Theme()->OnDrawButtonBorder(pDC, this, rect, StateHighlighted);
    }
}

// Off the glass the text colour already set in pDC counts and clrText is ignored, so callers have
// to provide both. On glass the theme draws the text in the colour worked out here.
void CQVTPToolbarButton::DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat,
                                        COLORREF clrText, int state)
{
    if (!qvtpGlobalData.IsDrawOnGlass)
    {
        pDC->DrawText(strText, rect, uiFormat);
        return;
    }
    COLORREF clr = clrText;
    if (!UsesGivenTextColor())
    {
        const BOOL bDisabled = (m_nStyle & StyleDisabled) != 0;
        clr = bDisabled ? RGB(128, 128, 128) : RGB(0, 0, 0);
        // Before Windows 7 the glass of a maximised frame is dark: light text.
        CFrameWnd* pFrame = m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL
                                ? QVTPTopFrameOf(m_pWndParent)
                                : NULL;
        if (!qvtpGlobalData.IsWin7Plus && pFrame != NULL && pFrame->IsZoomed() &&
            Theme()->IsButtonStyleDefault(this, state))
            clr = bDisabled ? RGB(192, 192, 192) : RGB(255, 255, 255);
    }
    Theme()->DrawTextOnGlass(pDC, strText, rect, uiFormat, 10, clr);
}

// Returns the width used up to the end of the text; the combo box button takes it to find room for
// its sample.
int CQVTPToolbarButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    // The text is drawn separately here, so m_bText is off while the theme calls work with this
    // button. It is put back at the end, and a new early return would have to restore it as well.
    const BOOL bText = m_bText;
    m_bText = FALSE;

    CQVTPToolBarStatics& statics = CQVTPToolBar::Statics();
    CQVTPToolBarImages* pImages = NULL;
    if (m_bUserButton)
        pImages = CQVTPToolBar::GetUserImages();
    else if (statics.MenuImages.GetCount() == statics.Images.GetCount())
        pImages = &statics.MenuImages;
    else
        pImages = &statics.Images;
    if (pImages != NULL && pImages->GetCount() == 0)
        pImages = NULL;
    CQVTPUserTool* pTool = UserToolOf(this);

    const CSize sizeMenuImage = CQVTPToolBar::GetMenuImageSize();
    // Leaves three pixels on both sides: a 16 pixel image gives a cell of 22 and starts at
    // rect.left + 3.
    const int nCellWidth = sizeMenuImage.cx + 6;
    CRect rectRow = rect;
    const CRect rectCell(rect.left, rect.top, rect.left + nCellWidth, rect.bottom);

    CQVTPVisualManager* pTheme = Theme();
    // When the theme does not highlight the whole row, the image cell looks like a highlighted
    // button and the row fill starts to its right.
    if (bSelected && !pTheme->IsHighlightWholeMenuItem() && GetImage() >= 0 && (pImages != NULL || pTool != NULL))
    {
        pTheme->OnFillButtonInterior(pDC, this, rectCell, StateHighlighted);
        pTheme->OnDrawButtonBorder(pDC, this, rectCell, StateHighlighted);
        rectRow.left = rectCell.right;
    }
    const COLORREF clrText = pTheme->OnFillCheckedButtonBackground(pDC, rectRow, bSelected);

    if (GetImage() >= 0 && (pImages != NULL || pTool != NULL))
    {
        if (pTool != NULL)
            pTool->DrawToolIcon(pDC, rectCell);
        else
        {
            const CSize sizeStrip = pImages->GetImageSize();
            CQVTPImagesDrawState ds;
            // Zeros are passed when the strip already has the menu size. EndDrawSequence has to
            // follow the last Draw with the same state object.
            pImages->BeginDrawSequence(ds, sizeMenuImage != sizeStrip ? sizeMenuImage.cx : 0,
                                       sizeMenuImage != sizeStrip ? sizeMenuImage.cy : 0);
            int x = rect.left + 3, y = rect.top + 3;
            if (ActiveImageScale() != 1.0)
            {
                x = rectCell.left + (rectCell.Width() - sizeMenuImage.cx) / 2;
                y = rectCell.top + (rectCell.Height() - sizeMenuImage.cy) / 2;
            }
            if (bSelected && ThemeShadowsHighlightedImages() && !qvtpGlobalData.InHighContrast())
            {
                pImages->Draw(pDC, x + 1, y + 1, GetImage(), FALSE, FALSE, FALSE, TRUE);
                pImages->Draw(pDC, x - 1, y - 1, GetImage(), TRUE);
            }
            else
                pImages->Draw(pDC, x, y, GetImage(), FALSE, FALSE, FALSE, FALSE,
                              !bSelected && ThemeFadesInactiveImages());
            pImages->EndDrawSequence(ds);
        }
    }

    int nWidth = nCellWidth;
    if (!m_strText.IsEmpty())
    {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        CRect rectText = rect;
        rectText.left = rect.left + 10 + sizeMenuImage.cx;
        const CString strText = GetDisplayText();
        pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER);
        // Text counts as far as it fits: 80 pixels of text in a column of 60 add 60.
        nWidth += std::min((int)pDC->GetTextExtent(StripMnemonics(strText)).cx, rectText.Width());
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
    m_bText = bText;
    return nWidth;
}
