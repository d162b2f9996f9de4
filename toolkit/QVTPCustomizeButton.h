// The options button (chevron) that ends a toolbar: it measures and draws itself and keeps
// the list of the bar's buttons that did not fit. Its pop-up lists those buttons and the
// bar's customize commands.
#ifndef VORNA_TOOLKIT_QVTPCUSTOMIZEBUTTON_H
#define VORNA_TOOLKIT_QVTPCUSTOMIZEBUTTON_H

#include "QVTPToolbarMenuButton.h"

class CQVTPPopupMenuBar;

class CCustomizeButton : public CQVTPToolbarMenuButton
{
    DECLARE_SERIAL(CCustomizeButton)
public:
    CCustomizeButton();
    CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText);
    ~CCustomizeButton() override;

    void CopyFrom(const CQVTPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    // 0 x 0 when collapsed or on a floating bar; else the glyph (twice in the large-icons
    // mode) plus the theme's margin on both sides, across the bar's default thickness.
    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    void SetParentBar(CWnd* pWndParent) override;
    void OnCancelMode() override;
    // The hidden buttons, then the customize item or the Add or Remove Buttons sub-menu;
    // none while the bars are customized.
    CQVTPPopupMenu* CreatePopupMenu() override;
    // The pop-up opens even when the button has no items of its own.
    BOOL OpenPopupWithoutItems() const override { return TRUE; }
    // A hidden button chosen on the pop-up runs as if clicked on the bar; FALSE when the
    // item is not one of them.
    virtual BOOL OnClickHiddenItem(CQVTPPopupMenuBar* pMenuBar, const CQVTPToolbarButton* pItem);

    // The bar makes its own chevron: it is neither dragged nor stored with the buttons.
    BOOL CanBeDragged() const override { return FALSE; }

    // What the bar adds to the button's invalidation rectangle; 0 x 0 when not used.
    CSize GetExtraSize() const { return m_bIsExtraSize ? m_sizeExtra : CSize(0, 0); }
    void SetExtraSize(int cx, int cy) { m_sizeExtra = CSize(cx, cy); }
    // The bar's buttons that did not fit, in bar order (not owned).
    CObList& GetInvisibleButtons() { return m_lstInvisibleButtons; }
    CQVTPToolBar* GetToolBar() const { return m_pWndParentToolbar; }
    int GetCustomizeCmdId() const { return m_iCustomizeCmdId; }
    void SetCustomizeCommand(int iCmdId, const CString& strText)
    {
        m_iCustomizeCmdId = iCmdId;
        m_strCustomizeText = strText;
    }
    const CString& GetCustomizeText() const { return m_strCustomizeText; }

    // The toolbar clears it while it measures the button.
    BOOL m_bIsEmpty;
    BOOL m_bIsPipeStyle; // set on every paint
    BOOL m_bIsExtraSize;
    BOOL m_bOnRebar;
    BOOL m_bMenuRightAlign;

protected:
    void Initialize();
    void InsertAddRemoveItem(CQVTPPopupMenu* pPopup, CQVTPToolBar* pBar);

    int m_iCustomizeCmdId;
    CString m_strCustomizeText;
    CQVTPToolBar* m_pWndParentToolbar;
    CSize m_sizeExtra;
    CObList m_lstInvisibleButtons;
};

#endif  // VORNA_TOOLKIT_QVTPCUSTOMIZEBUTTON_H
