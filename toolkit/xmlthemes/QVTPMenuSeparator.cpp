// The popup menu separator's rectangle, shared by the XML-styled looks.
#include "QVTPMenuSeparator.h"

#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManagerXP.h"

// Moves the separator's left end past the image gutter and stretches its right end to the client
// edge when the gap is under 50 pixels, with later rules overriding earlier ones.
CRect QVTPMenuSeparatorRect(CQVTPPopupMenuBar* pMenuBar, CRect rect, int nImageMargin)
{
    CQVTPRibbonPanelMenuBar* pPanelMenuBar = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenuBar, pMenuBar);
    if ((pPanelMenuBar != NULL && !pPanelMenuBar->IsMenuLook()) ||
        CQVTPVisualManagerXP::IsKindOfNamed(pMenuBar, "CQVTPColorBar") ||
        CQVTPVisualManagerXP::IsKindOfNamed(pMenuBar, "CQVTPCalculator") ||
        CQVTPVisualManagerXP::IsKindOfNamed(pMenuBar, "CQVTPCalendarBar"))
        return rect;
    const int cxImage = CQVTPToolBar::GetMenuImageSize().cx;
    const int nSeparatorLeft = rect.left;
    // A left of 2, a margin of 3 and images 16 wide put the line's start at 22.
    rect.left = nSeparatorLeft + 1 + nImageMargin + cxImage;
    if (pMenuBar->GetSafeHwnd() != NULL)
    {
        // A separator that nearly reaches the edge runs on to it.
        CRect rectClient;
        pMenuBar->GetClientRect(rectClient);
        if (rectClient.right - rect.right < 50)
            rect.right = rectClient.right;
    }
    if (pMenuBar->m_bNoImageGutter)
        rect.left = 0;
    CQVTPPopupMenu* pPopup =
        pMenuBar->GetSafeHwnd() != NULL ? DYNAMIC_DOWNCAST(CQVTPPopupMenu, pMenuBar->GetParent()) : NULL;
    // Comes last, so it wins even over m_bNoImageGutter. It counts from the original left, since
    // rect.left has moved: 2 + 9 + 34 = 45 with the same numbers.
    if (pPopup != NULL && pPopup->m_iMenuKind == 0) // the add-or-remove list's doubled gutter
        rect.left = nSeparatorLeft + 3 * nImageMargin + 2 * (cxImage + 1);
    return rect;
}
