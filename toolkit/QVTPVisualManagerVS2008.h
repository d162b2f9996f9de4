// The VS2008 look: the VS2005 painting plus a Windows Vista look when the system is Vista
// or later, the EXPLORERBAR visual-style class is open and the screen is in full colour:
// bar colours from that class, docking captions in the system caption gradients, classic
// tabs through the TAB class and the light Vista menu highlight.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGERVS2008_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGERVS2008_H

#include "QVTPVisualManagerVS2005.h"

class CQVTPVisualManagerVS2008 : public CQVTPVisualManagerVS2005
{
    DECLARE_DYNCREATE(CQVTPVisualManagerVS2008)
public:
    explicit CQVTPVisualManagerVS2008(BOOL bIsPrivate = FALSE);
    virtual ~CQVTPVisualManagerVS2008();

    virtual void OnUpdateSystemColors();
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    virtual void OnEraseTabsFrame(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect,
                                  CBrush* pBrush, CPen* pPen);
    virtual COLORREF OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                          CRect rectButtons);
    virtual void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect);
    virtual COLORREF OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted);
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    virtual void GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual BOOL OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual BOOL IsTabHotTracking() const { return TRUE; }
    virtual int GetMDITabsBordersSize() { return 4; }
    virtual BOOL IsMDITabsSeparatorVisible() { return FALSE; }
    virtual int GetSmartDockingTheme();
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);
    virtual CQVTPMenuImageSize& GetMenuItemImageSize(CQVTPMenuImageSize& size);
    // Menu-bar buttons stop 2 pixels above the bar's bottom; a dropped one reads as its menu.
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab);
    // Through the TAB class when it is open: the tab item turned to the button's side.
    virtual void OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                            int nBorderLeft, int nBorderTop, int nBorderRight, int nBorderBottom,
                                            CQVTPAutoHideButton* pButton);

    // The menu highlight: with the Vista look white over the Office XP highlight framed in
    // the pressed colour; on the blue scheme fixed blues; else the Office 2003 gradient.
    void GetVistaMenuColors(COLORREF& clrBottom, COLORREF& clrTop, COLORREF& clrBorder);

    BOOL UseVistaLook;

protected:
    // The frame-wide bar gradient of style-5 tab strips, clipped to rectClip of pWnd.
    void FillFrameGradient(CDC* pDC, CWnd* pWnd, CRect rectClip);
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGERVS2008_H
