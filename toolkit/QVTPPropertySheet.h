// The toolkit's property sheet. Declared with the settings and notifications that its
// themed pages and the controls layout use; the toolkit controls component completes it.
#pragma once

#include <afxdlgs.h>

class CQVTPControlsLayout;

class CQVTPPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CQVTPPropertySheet)
public:
    CQVTPPropertySheet();

    // A page becomes active / applied its changes (posts 2026 to a themed sheet or one
    // that draws the page headers).
    virtual void OnActivatePage(CPropertyPage* pPage);
    virtual void OnPageApplied(CPropertyPage* pPage);
    // Paints the header strip of the page with that index.
    virtual void OnDrawPageHeader(CDC* pDC, int nPage, CRect rectHeader);
    // The sheet's slot for applying a stored placement.
    virtual BOOL ApplyPlacement(const WINDOWPLACEMENT* pPlacement);

    int m_nNavigationWidth;       // added to the left of the page area
    int m_nHeaderHeight;          // page-header height
    int m_nPageHeaderSetting;     // > 0: pages show a header
    BOOL m_bDrawPageHeaders;      // the sheet draws headers inside its own area
    int m_nLook;                  // 0, or the looks 1, 2, 4 ...
    CQVTPControlsLayout* m_pLayout; // the sheet's page layout object (null: none)
    BOOL m_bPagesLayOutThemselves;  // pages run their layout on WM_SIZE
    BOOL m_bDragByPage;           // a press on a page's background drags the sheet
    BOOL m_bIsThemed;
    // The wizard's header band at the top of the client area (look 6; 0: none; completed by
    // its own component).
    int m_nCaptionAreaHeight = 0;
};
