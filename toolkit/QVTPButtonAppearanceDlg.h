// The button appearance dialog of toolbar customization: image only, text only or both; the
// command's default image or a user-defined one (made and edited with the image editor);
// the button text. CButtonsList is its owner-drawn grid of the user images.
#ifndef VORNA_TOOLKIT_QVTPBUTTONAPPEARANCEDLG_H
#define VORNA_TOOLKIT_QVTPBUTTONAPPEARANCEDLG_H

#include "QVTPToolbarButton.h"

class CQVTPToolBarImages;
class CQVTPUserTool;

class CButtonsList : public CButton
{
public:
    CButtonsList();
    ~CButtonsList() override;

    // Sets the button size from the strip's image size and removes all buttons.
    void SetImages(CQVTPToolBarImages* pImages);
    void AddButton(CQVTPToolbarButton* pButton);
    void RemoveAllButtons();
    void SelectButton(CQVTPToolbarButton* pButton);
    // Selects the button showing the image (-1: none); FALSE when no button has it.
    BOOL SelectImage(int iImage);
    CQVTPToolbarButton* GetSelectedButton() const { return m_pSelButton; }
    const CObList& GetButtons() const { return m_Buttons; }
    CSize GetButtonSize() const { return m_sizeButton; }
    int GetScrollOffset() const { return m_iScrollOffset; }
    int GetScrollTotal() const { return m_iScrollTotal; }

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RebuildLocations();
    void SelectButton(int iIndex);
    void OnKey(UINT nChar);
    void OnScroll(UINT nSBCode, UINT nPos);
    void EnsureVisible(CQVTPToolbarButton* pButton);
    CQVTPToolbarButton* HitTest(CPoint point) const;

    CObList m_Buttons; // not owned
    CQVTPToolBarImages* m_pImages;
    CSize m_sizeButton;
    BOOL m_bInited;
    CQVTPToolbarButton* m_pSelButton;
    int m_iScrollOffset;
    int m_iScrollTotal;
    int m_iScrollPage;
    CScrollBar m_wndScrollBar;
    BOOL m_bEnableDragFromList;
};

class CButtonAppearanceDlg : public CDialog
{
public:
    enum { IDD = 16132 };
    enum
    {
        IdText = 16500, IdImageOnly = 16505, IdTextOnly = 16506, IdImageAndText = 16507, IdImages = 16508,
        IdNew = 16509, IdEdit = 16510, IdUserImage = 16529, IdDefaultImage = 16530, IdPreview = 16531,
        IdDescription = 16603
    };

    CButtonAppearanceDlg(CQVTPToolbarButton* pButton, CQVTPToolBarImages* pImages, CWnd* pParent = NULL,
                         int iStartImage = 0, BOOL bMenuMode = FALSE);
    ~CButtonAppearanceDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strButtonText;
    CString m_strButtonDescr;
    int m_iSelImage;
    BOOL m_bImage;
    BOOL m_bText;
    BOOL m_bUserButton;
    BOOL m_bMenuMode;
    CString m_strAccel;
    CQVTPUserTool* m_pUserTool;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void EnableControls();
    void RebuildImageList();
    void OnImageOnly();
    void OnTextOnly();
    void OnImageAndText();
    void OnDefaultImage();
    void OnUserImage();
    void OnImageListClick();
    void OnNewImage();
    void OnEditImage();
    void OnPaintPreview(CDC* pDC);
    // The image the command has in the toolbars' default strip, -1 when none.
    int DefaultImage() const;
    // A bitmap of the user images' size: a 32-bit DIB section for a 32-bit strip, else
    // compatible with the list.
    BOOL CreateImageBitmap(CBitmap& bitmap);
    // Runs the image editor on the bitmap (the open sheet's, else a modal one of its own).
    BOOL EditImage(CBitmap& bitmap);
    void Message(UINT uiTextId);

    CButton m_wndDefaultImageRadio;
    CButton m_wndUserImageRadio;
    CStatic m_wndDefaultImageArea;
    CEdit m_wndButtonText;
    CButton m_wndAddImage;
    CButtonsList m_wndButtonList;
    CButton m_wndEditImage;

    CQVTPToolbarButton* m_pButton;
    CQVTPToolBarImages* m_pImages;
    int m_iStartImage;
    CObList m_Buttons; // the list's buttons, owned
    CRect m_rectDefaultImage;
};

#endif  // VORNA_TOOLKIT_QVTPBUTTONAPPEARANCEDLG_H
