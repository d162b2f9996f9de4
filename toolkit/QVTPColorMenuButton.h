// A toolbar or menu item that drops down a colour bar instead of a menu, shows its colour
// as a strip under its image and keeps the picker's settings in the toolbar archive; and
// the popup that hosts the colour bar (a grid's colour item opens it too).
#ifndef VORNA_TOOLKIT_QVTPCOLORMENUBUTTON_H
#define VORNA_TOOLKIT_QVTPCOLORMENUBUTTON_H

#include "QVTPColorBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPToolbarMenuButton.h"

class CQVTPColorMenuButton : public CQVTPToolbarMenuButton
{
    DECLARE_SERIAL(CQVTPColorMenuButton)
public:
    CQVTPColorMenuButton();
    ~CQVTPColorMenuButton() override;

    virtual void SetColor(COLORREF clr, BOOL bNotify = TRUE);
    // TRUE and the colour when the user confirmed a colour dialog.
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);
    COLORREF GetColor() const { return m_Color; }

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQVTPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    void SetParentBar(CWnd* pWndParent) override;
    int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    CQVTPPopupMenu* CreatePopupMenu() override;
    BOOL OpenPopupWithoutItems() const override { return TRUE; }

    // The strip of the last painting (parent client coordinates), empty before one.
    const CRect& GetStripRect() const { return m_rectStrip; }

    // ---- fields, in the order the button was defined -----------------------------------------
    COLORREF m_Color;          // -1: automatic
    COLORREF m_clrAutomatic;   // what automatic stands for on the strip
    CArray<COLORREF, COLORREF> m_Colors; // empty: the system's 20 default colours
    CPalette m_Palette;
    int m_nColumns, m_nVertDockColumns, m_nHorzDockRows;
    BOOL m_bIsAutomaticButton, m_bIsOtherButton, m_bIsDocumentColors;
    CString m_strAutomaticButtonLabel, m_strOtherButtonLabel, m_strDocumentColorsLabel;
    BOOL m_bStdColorDlg;
    CRect m_rectStrip;

};

class CColorPopup : public CQVTPPopupMenu
{
    DECLARE_DYNAMIC(CColorPopup)
public:
    CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, CList<COLORREF, COLORREF>& lstDocColors,
                int nColumns, int nHorzDockRows, int nVertDockColumns, COLORREF colorAutomatic, UINT uiCommandID);
    ~CColorPopup() override;

    CQVTPPopupMenuBar* GetMenuBar() override { return &m_wndColorBar; }
    CQVTPColorBar& GetColorBar() { return m_wndColorBar; }
    // A torn-off copy of the bar, for a colour menu button's popup only (the caller owns it).
    CQVTPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;

    CQVTPColorBar m_wndColorBar;
    BOOL m_bEnabledInCustomizeMode;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPCOLORMENUBUTTON_H
