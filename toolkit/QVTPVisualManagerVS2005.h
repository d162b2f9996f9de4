// The VS2005 look: tabs and auto-hide buttons with a side-dependent outline, docking
// captions in the system highlight colours, flatter toolbar colours and its own reading of
// the Windows colour scheme (blue and olive are treated as other schemes by the Office 2003
// derivations; only this class's adjustments are scheme-specific).
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGERVS2005_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGERVS2005_H

#include "QVTPVisualManager2003.h"

class CQVTPVisualManagerVS2005 : public CQVTPVisualManager2003
{
    DECLARE_DYNCREATE(CQVTPVisualManagerVS2005)
public:
    explicit CQVTPVisualManagerVS2005(BOOL bIsPrivate = FALSE);
    virtual ~CQVTPVisualManagerVS2005();

    // The grouped, rounded auto-hide buttons; nothing in the system turns it on.
    static BOOL RoundedAutoHideButtons;

    // ---- the operation this class adds -------------------------------------------------------
    // The outline of a tab or auto-hide button hanging from the side in nAlign & 0xF000
    // (0x1000 left, 0x2000 top, 0x4000 right, 0x8000 bottom): six points, the two corners
    // away from the docking side bevelled by 2 pixels. The caller frees *ppPoints (delete[]).
    virtual int BuildTabShapePoints(CRect rect, UINT nAlign, POINT** ppPoints);

    // ---- overrides ----------------------------------------------------------------------------
    virtual void OnUpdateSystemColors();
    // A toolbar's separator over the buttons' extent, in the Office XP look.
    virtual void OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    virtual COLORREF OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                          CRect rectButtons);
    virtual void OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    // The VS2005 captions are not Office 2003's gradients: glyphs follow the Office XP rule.
    virtual void DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bPushed,
                                        BOOL bDisabled, CRect rectGlyph);
    virtual int GetDockingCaptionExtraHeight() const { return -2; }
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    virtual void GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual int GetMDITabsBordersSize() { return 1; }
    virtual int GetDockingTabsBordersSize() { return TabbedPaneTabStyle == 6 ? 0 : 3; }
    virtual void OnDrawTasksPaneBorder(CDC* pDC, CRect& rect);
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                            BOOL bActive);
    virtual COLORREF GetItemListGroupColor(CQVTPItemList* pList);
    virtual BOOL IsAutoHideButtonsGrouped() { return RoundedAutoHideButtons; }
    virtual void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CQVTPAutoHideButton* pButton);
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);
    // The outline of BuildTabShapePoints for the button's side, in its border colour; the
    // button itself stays unfilled.
    virtual void OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                            int nBorderLeft, int nBorderTop, int nBorderRight, int nBorderBottom,
                                            CQVTPAutoHideButton* pButton);
    // On the blue and olive schemes a checked menu item and a dropped menu-bar button take
    // this look's own brushes.
    virtual void FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton = NULL);

    // ---- members, in declaration order -----------------------------------------------------
    COLORREF ColorTabHighlightVS2005;
    CPen PenTabHighlightVS2005;
    CBrush BrushMenuButtonDroppedVS2005;
    CBrush BrushMenuItemCheckedVS2005;
    int WindowsSchemeVS2005;

    // The tab style of tabbed panes (the docking globals); 6 has no tab borders.
    static int TabbedPaneTabStyle;

protected:
    // The refresh of this class over the Office 2003 one.
    void UpdateVS2005Colors();
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGERVS2005_H
