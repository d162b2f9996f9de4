// The base theme's painting of the tasks pane: group captions with their icon and collapse
// button, tasks as links or plain texts, and the pane border.
#include "QVTPVisualManager.h"
#include "QVTPPaintSupport.h"

#include <algorithm>
#include <afxcmn.h>
#include <commctrl.h>

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPTasksPane.h"

// Paints the tasks pane straight from the fields of its groups and tasks. Positions come from
// their own rectangles, spacing from the owning pane or a class default, and brushes, pens, fonts
// and fallback colours from the shared global data. A colour or offset of -1 means "not set" and
// is replaced at painting time. The DC belongs to the caller, so fonts, pens, text colours and
// background modes selected here are put back before a method returns.
#define G qvtpGlobalData

void CQVTPVisualManager::OnDrawTasksPaneBorder(CDC* pDC, CRect& rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    pDC->Draw3dRect(rect, G.ColorBarFace, G.ColorBarFace);
}

// Works from back to front: background, expanding box or icon, text, then the button. On the way
// xText moves from the plain offset to the first free pixel after whatever was drawn at the left,
// so the text must come after those steps.
void CQVTPVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted, BOOL,
                                                 BOOL bCanCollapse)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pGroup == NULL)
        return;
    const CRect rect = pGroup->m_rect;
    const CQVTPTasksPane* pPane = pGroup->m_pPane;
    const int nHorzOffset = pPane != NULL && pPane->m_nGroupCaptionHorzOffset != -1 ? pPane->m_nGroupCaptionHorzOffset
                                                                                    : TasksGroupCaptionHorzOffset;
    const int nVertOffset = pPane != NULL && pPane->m_nGroupCaptionVertOffset != -1 ? pPane->m_nGroupCaptionVertOffset
                                                                                    : TasksGroupCaptionVertOffset;
    int xText = rect.left + nHorzOffset;
    if (pGroup->m_bIsSpecial)
    {
        // FillSolidRect leaves its fill colour behind as the DC's background colour, hence the
        // save and restore around it.
        const COLORREF clrOld = pDC->GetBkColor();
        pDC->FillSolidRect(CRect(rect.left + 1, rect.top, rect.right - 1, rect.bottom - 1), G.ColorBarShadow);
        pDC->SetBkColor(clrOld);
        if (bCanCollapse)
        {
            // A plus or minus box in front of the text instead of the button at the right.
            int n = 9;
            // The product is cut to whole pixels: at a scale of 1.5 the box becomes 13 wide, not
            // 13.5.
            if (G.IsImageScalingOn)
                n = (int)(n * G.ImageScale);
            const int top = rect.top + (rect.Height() - n) / 2;
            const CRect rectBox(rect.left + 6, top, rect.left + 6 + n, top + n);
            pDC->FillRect(rectBox, &G.BrushBarFace);
            OnDrawExpandingBox(pDC, rectBox, !pGroup->m_bIsCollapsed, G.ColorBarText);
            xText = rectBox.right + 6;
        }
    }
    else
        pDC->FillRect(rect, pGroup->m_bHighlightCaption ? &G.BrushHilite : &G.BrushBarFace);
    // An icon as wide as the caption or wider is skipped, since no room would be left for the
    // name. Otherwise there are 5 pixels on each side of it: a 16-pixel icon puts the text at
    // rect.left + 26.
    if (pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cx < rect.Width())
    {
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bIsHighlighted, FALSE, bCanCollapse);
        xText = rect.left + 5 + pGroup->m_sizeIcon.cx + 5;
    }
    COLORREF clrText;
    if (pGroup->m_bIsSpecial)
        clrText = G.ColorWindow;
    else
    {
        // The hot colour needs a caption that reacts to a click, so a group that can't collapse
        // keeps its normal colour under the mouse.
        clrText = bCanCollapse && bIsHighlighted ? pGroup->m_clrTextHot : pGroup->m_clrText;
        if (clrText == (COLORREF)-1)
            clrText = pGroup->m_bHighlightCaption ? G.ColorWindow : G.ColorWindowText;
    }
    // A special group already has its box at the left, and a caption without a name gets no
    // button.
    const BOOL bButton = bCanCollapse && !pGroup->m_bIsSpecial && !pGroup->m_strName.IsEmpty();
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    // The offset moves just the top edge while the text is centred in what remains, so an offset
    // of 4 lowers the text by about 2 pixels.
    CRect rectText(xText, rect.top + nVertOffset, rect.right, rect.bottom);
    if (bButton)
        rectText.right -= sizeGlyph.cx + 4;
    CFont* pOldFont = pDC->SelectObject(&G.FontBold);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
    if (bButton)
    {
        // Ends 4 pixels before the caption's right edge, in the strip the text gave up above.
        const int top = rect.top + (rect.Height() - sizeGlyph.cy) / 2;
        const CRect rectButton(rect.right - sizeGlyph.cx - 4, top, rect.right - 4, top + sizeGlyph.cy);
        if (bIsHighlighted)
            pDC->Draw3dRect(rectButton, G.ColorWindow, G.ColorBarShadow);
        CQVTPMenuGlyphs::DrawCentered(pDC, pGroup->m_bIsCollapsed ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowUp,
                                      rectButton);
    }
}

void CQVTPVisualManager::OnDrawTasksGroupIcon(CDC* pDC, CQVTPTasksGroup* pGroup, int nIconHOffset, BOOL, BOOL, BOOL)
{
    if (pGroup == NULL || pGroup->m_hIcon == NULL)
        return;
    const CRect& rect = pGroup->m_rect;
    const int cy = pGroup->m_sizeIcon.cy;
    // Space left over is shared above and below: a 16-pixel icon in a 25-pixel caption leaves 9,
    // so 4 go below and 5 above. A taller icon gives 0 instead of a negative number and stands on
    // the caption's bottom edge, sticking out at the top.
    const int free = std::max(0, (int)rect.Height() - cy);
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left + nIconHOffset, rect.bottom - cy - free / 2, pGroup->m_hIcon,
                 pGroup->m_sizeIcon.cx, cy, 0, NULL, DI_NORMAL);
}

void CQVTPVisualManager::OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted, BOOL)
{
    if (pTask == NULL)
        return;
    CRect rect = pTask->m_rect;
    if (pTask->m_bIsSeparator)
    {
        CPen* pOldPen = pDC->SelectObject(&G.PenBarFace);
        const int y = rect.CenterPoint().y;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
        pDC->SelectObject(pOldPen);
        return;
    }
    int cxImage = 0;
    HIMAGELIST hImages = pIcons != NULL ? (HIMAGELIST)pIcons->GetSafeHandle() : NULL;
    if (hImages != NULL && pTask->m_nIcon >= 0)
    {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(hImages, &cx, &cy);
        ::ImageList_Draw(hImages, pTask->m_nIcon, pDC->GetSafeHdc(), rect.left, rect.top, ILD_TRANSPARENT);
        cxImage = cx;
    }
    const CQVTPTasksPane* pPane = pTask->m_pGroup != NULL ? pTask->m_pGroup->m_pPane : NULL;
    const int nGap = pPane != NULL && pPane->m_nTasksIconHorzOffset != -1 ? pPane->m_nTasksIconHorzOffset
                                                                          : TasksIconTextGap;
    // The gap is added without an icon too, so the text of such a task is still indented by it.
    rect.left += cxImage + nGap;
    CFont* pFont = &G.FontRegular;
    COLORREF clrText = pTask->m_clrText;
    // A command ID makes the task a link, where the disabled state wins over the highlight. Bold
    // applies to plain texts alone.
    if (pTask->m_uiCommandID != 0)
    {
        if (!pTask->m_bEnabled)
            clrText = G.ColorGrayText;
        else if (bIsHighlighted)
        {
            pFont = &G.FontUnderline;
            clrText = pTask->m_clrTextHot;
        }
    }
    else if (pTask->m_bIsBold)
        pFont = &G.FontBold;
    if (clrText == (COLORREF)-1)
        clrText = G.ColorWindowText;
    CFont* pOldFont = pDC->SelectObject(pFont);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // A copy, because the single-line case strips the line breaks while the task's own name must
    // keep them for wrapped painting.
    CString strText = pTask->m_strName;
    if (pPane != NULL && pPane->IsTextWrapped(pTask))
        pDC->DrawText(strText, rect, DT_WORDBREAK);
    else
    {
        strText.Remove(_T('\n'));
        strText.Remove(_T('\r'));
        pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}
