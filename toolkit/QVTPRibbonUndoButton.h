// The undo button: a gallery whose items are the names of undoable actions, one text row
// each; hovering a row chooses every action from the top down to it and the label row under
// the list counts them.
#ifndef VORNA_TOOLKIT_QVTPRIBBONUNDOBUTTON_H
#define VORNA_TOOLKIT_QVTPRIBBONUNDOBUTTON_H

#include "QVTPRibbonElements.h"

// The counting row under the actions; clicking it closes the drop-down.
class CQVTPRibbonUndoLabel : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonUndoLabel)
public:
    explicit CQVTPRibbonUndoLabel(LPCTSTR lpszText = NULL) : CQVTPRibbonButton(0, lpszText) {}
    BOOL IsTabStop() const override { return FALSE; }
    void Draw(CDC* pDC) override;
};

class CQVTPRibbonUndoButton : public CQVTPRibbonPaletteButton
{
    DECLARE_DYNCREATE(CQVTPRibbonUndoButton)
public:
    CQVTPRibbonUndoButton();
    CQVTPRibbonUndoButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1);

    // The owner keeps the list: the newest action first.
    void AddUndoAction(LPCTSTR lpszLabel);
    void CleanUpUndoList();
    int GetActionCount() const { return (int)m_arLabels.GetSize(); }
    // -1: one action (the command part); N >= 1: the N actions from the top.
    int GetActionNumber() const { return m_nActionNumber; }
    CQVTPRibbonUndoLabel* GetLabelRow() const { return m_pLabel; }
    // The text of the label row for a number of chosen actions.
    CString GetLabelText(int nActions) const;

    CSize GetItemImageSize() const override { return m_sizeMaxText; }
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    LRESULT NotifyHighlightListItem(int nIndex) override;
    void OnClick(CPoint point) override;
    BOOL OnClickMenuItem(CQVTPBaseRibbonElement* pItem, CQVTPRibbonPanelMenuBar* pMenuBar = NULL) override;
    void DrawIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CQVTPRibbonPaletteIcon* pIcon, COLORREF clrText) override;
    void OnShowPopupMenu() override;

    CString m_strCancel;
    CString m_strUndoOne;
    CString m_strUndoN;
    int m_nActionNumber = -1;
    CStringArray m_arLabels;
    CSize m_sizeMaxText = CSize(0, 0);

private:
    void CommonUndoInit();
    CQVTPRibbonUndoLabel* m_pLabel = NULL; // a sub-item, owned there
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONUNDOBUTTON_H
