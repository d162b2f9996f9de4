// The colour button: a gallery of colour boxes in five columns, with the colours of the
// current document and the automatic and other-colours rows in its drop-down; its image
// carries a strip in the current colour. Every colour button of one command shows the same
// colour.
#ifndef VORNA_TOOLKIT_QVTPRIBBONCOLORBUTTON_H
#define VORNA_TOOLKIT_QVTPRIBBONCOLORBUTTON_H

#include "QVTPRibbonElements.h"

class CQVTPRibbonColorButton;

// A command row of a colour drop-down: the automatic entry or the other-colours entry.
class CQVTPRibbonColorMenuButton : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonColorMenuButton)
public:
    enum { KindAutomatic = 1, KindOther = 2 };
    CQVTPRibbonColorMenuButton(CQVTPRibbonColorButton* pOwner = NULL, int nKind = 0, LPCTSTR lpszLabel = NULL);

    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void Draw(CDC* pDC) override;

    CQVTPRibbonColorButton* m_pOwner; // not owned
    int m_nKind;
};

class CQVTPRibbonColorButton : public CQVTPRibbonPaletteButton
{
    DECLARE_DYNCREATE(CQVTPRibbonColorButton)
public:
    CQVTPRibbonColorButton();
    CQVTPRibbonColorButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1, COLORREF color = (COLORREF)-1);

    // ---- the colour ---------------------------------------------------------------------------
    // Sets it on every colour button of the command; notifies nothing.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_Color; }
    COLORREF GetHighlightedColor() const { return m_ColorHighlighted; }
    COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
    // The main colours, then the document colours; -1 beyond them.
    COLORREF GetColorByIndex(int nIndex) const;
    int GetMainColorCount() const { return (int)m_Colors.GetSize(); }

    // ---- the drop-down's rows and colours ----------------------------------------------------------
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE,
                               LPCTSTR lpszToolTip = NULL, BOOL bOnTop = TRUE, BOOL bDrawBorder = FALSE);
    void EnableOtherButton(LPCTSTR lpszLabel, LPCTSTR lpszToolTip = NULL);
    // With a caption the frame is asked for the document's colours at each opening.
    void SetDocumentColors(LPCTSTR lpszCaption, BOOL bAskFrame = TRUE);
    void SetColorBoxSize(CSize sizeBox);
    CSize GetColorBoxSize() const { return m_sizeBox; }

    // The colour dialog of the other-colours row: answers TRUE and the colour on OK (tests
    // replace it).
    static BOOL (*RunColorDialog)(COLORREF colorInit, CWnd* pParent, COLORREF& colorResult);

    // ---- gallery and element operations the colour button replaces ---------------------------------
    void DrawImage(CDC* pDC, BOOL bSmall, CRect rect) override;
    BOOL HasMenu() const override { return TRUE; }
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    LRESULT NotifyHighlightListItem(int nIndex) override;
    void OnShowPopupMenu() override;
    void OnClickIcon(CQVTPRibbonPaletteIcon* pIcon) override;
    CString GetIconToolTip(const CQVTPRibbonPaletteIcon* pIcon) const override;
    BOOL OnClickMenuItem(CQVTPBaseRibbonElement* pItem, CQVTPRibbonPanelMenuBar* pMenuBar = NULL) override;
    int GetGroupSpacing() const override { return 2; }
    void DrawIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CQVTPRibbonPaletteIcon* pIcon, COLORREF clrText) override;

    COLORREF m_Color = (COLORREF)-1;
    COLORREF m_ColorHighlighted = (COLORREF)-1;
    COLORREF m_ColorAutomatic = 0;
    CArray<COLORREF, COLORREF> m_Colors;
    CArray<COLORREF, COLORREF> m_DocumentColors;
    BOOL m_bAskFrameForDocumentColors = TRUE;
    BOOL m_bHasAutomaticButton = FALSE;
    BOOL m_bAutomaticButtonOnTop = TRUE;
    BOOL m_bAutomaticButtonBorder = FALSE;
    BOOL m_bHasOtherButton = FALSE;
    CString m_strAutomaticButtonLabel, m_strAutomaticButtonToolTip;
    CString m_strOtherButtonLabel, m_strOtherButtonToolTip;
    CString m_strDocumentColorsLabel;
    CQVTPRibbonColorMenuButton* m_pOtherButton = NULL;     // a sub-item, owned there
    CQVTPRibbonColorMenuButton* m_pAutomaticButton = NULL; // a sub-item, owned there
    CSize m_sizeBox = CSize(22, 22);

private:
    void CommonColorInit();
    // The toolkit's active frame, else the top-level frame of the button's window.
    CWnd* GetDocumentColorsFrame() const;
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONCOLORBUTTON_H
