// The toolkit's colour dialog: a hexagon palette with a row of greys on one page, a
// hue/saturation field, a luminance bar and six number fields on the other, a preview of the
// new over the current colour and a button that picks a colour from the screen. Below
// 8 bits per pixel the system's colour dialog runs instead.
#ifndef VORNA_TOOLKIT_QVTPCOLORDIALOG_H
#define VORNA_TOOLKIT_QVTPCOLORDIALOG_H

#include <afxcmn.h>

#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPPropertyPage.h"

class CQVTPColorDialog;
class CQVTPPropertySheetCtrl;

// One hexagon of the palette or the grey row.
class CQVTPCellObj : public CObject
{
public:
    // The colour's bytes are snapped to 0, 128, 192 or 255 when within the tolerance.
    CQVTPCellObj(CPalette* pPalette, COLORREF rgb, int x, int y, int nSize, int nTolerance);

    BOOL HitTest(CPoint pt) const;
    void Draw(CDC* pDC) const;
    // The 2-pixel selection frame (white with the focus, grey without) and its black rims.
    void DrawSelected(CDC* pDC, BOOL bFocused) const;

    POINT m_Points[6];
    COLORREF m_Color;      // snapped
    COLORREF m_DrawColor;  // the colour, or the nearest palette entry at 8 bits per pixel
    int m_X, m_Y, m_nSize;

    static BYTE Snap(BYTE c, int nTolerance);
};

// An owner-drawn button that shows one picture of the dialog.
class CQVTPColorPickerCtrl : public CButton
{
    DECLARE_DYNAMIC(CQVTPColorPickerCtrl)
public:
    enum Kind { Current = 0, Luminance = 1, Picker = 2, Hex = 3, HexGrey = 4, HueBar = 5 };

    CQVTPColorPickerCtrl();
    ~CQVTPColorPickerCtrl() override;

    void SetType(int nType) { m_nType = nType; }
    int GetType() const { return m_nType; }
    void SetPalette(CPalette* pPalette);
    void SetReferenceColor(COLORREF color) { m_colorReference = color; }
    void SetColor(COLORREF color);
    void SetRGB(BYTE r, BYTE g, BYTE b) { SetColor(RGB(r, g, b)); }
    void SetColorQuiet(COLORREF color);
    // -1 leaves a value; the colour follows the three.
    void SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate = TRUE);
    void GetHLS(double* hue, double* luminance, double* saturation) const;
    COLORREF GetColor() const { return m_colorNew; }
    void SetLuminanceBarWidth(int w);
    virtual void DrawCursor(CDC* pDC, const CRect& rect);

    // The cells of kinds 3 and 4, made on first need for the client size.
    const CArray<CQVTPCellObj*, CQVTPCellObj*>& GetCells();
    // The first cell that holds the current colour, or -1.
    int GetSelectedCell();
    // Selects a cell: colour, hue, luminance and saturation from it; redraw; the parent told.
    void SelectCell(int nIndex);
    // Picks at a client point as the mouse would (kinds 1, 2, 5 and 3, 4).
    void PickAt(CPoint point);

    double m_dblLum, m_dblSat, m_dblHue;
    int m_nLumBarWidth;

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void PreSubclassWindow() override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

    void DrawPicture(CDC* pDC, const CRect& rect);
    void DrawLuminanceBar(CDC* pDC, const CRect& rect);
    void DrawPickerField(CDC* pDC, const CRect& rect);
    void DrawHexagons(CDC* pDC);
    void BuildHexCells();
    void BuildGreyCells();
    void ClearCells();
    void NotifyParent(UINT nCode = BN_CLICKED);
    // The marker's square in client coordinates (kinds 1 and 2).
    CRect CursorRect() const;
    void ChangeValue(double& value, double delta);

    int m_nType;
    COLORREF m_colorNew;
    COLORREF m_colorReference;
    CPalette* m_pPalette;
    CBitmap m_bmpPicker;
    CSize m_sizePicker;
    CArray<CQVTPCellObj*, CQVTPCellObj*> m_arCells;
};

class CQVTPColorPage1 : public CQVTPPropertyPage
{
public:
    CQVTPColorPage1();
    CQVTPColorDialog* m_pDialog;
    CQVTPColorPickerCtrl m_hexpicker;
    CQVTPColorPickerCtrl m_hexpicker_greyscale;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CQVTPColorPage2 : public CQVTPPropertyPage
{
public:
    CQVTPColorPage2();
    void Setup(int R, int G, int B);

    CQVTPColorDialog* m_pDialog;
    CQVTPColorPickerCtrl m_wndLum;
    CQVTPColorPickerCtrl m_wndColor;
    int m_r, m_b, m_g, m_l, m_h, m_s;
    BOOL m_bIsReady;
    BOOL m_bInUpdate;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The six fields from the field's hue, luminance and saturation.
    void FieldsFromPicker();
    void OnHLSChanged();
    void OnRGBChanged();
    // Reads an edit as an integer; FALSE when empty or not a number.
    BOOL ReadField(UINT nID, int& nValue) const;
    void ShowFields();
};

// The full-screen window under the cursor while a colour is picked from the screen.
class CQVTPScreenWnd : public CWnd
{
public:
    explicit CQVTPScreenWnd(CQVTPColorDialog* pDialog) : m_pDialog(pDialog) {}
    BOOL Create(HCURSOR hCursor);

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
    CQVTPColorDialog* m_pDialog;
};

class CQVTPColorDialog : public CQVTPDialog
{
    DECLARE_DYNAMIC(CQVTPColorDialog)
public:
    // Template, control and image ids.
    enum
    {
        IDD = 16961,
        IDD_PAGE1 = 16962,
        IDD_PAGE2 = 16963,
        IDC_SELECT = 17045,
        IDC_PLACEHOLDER = 16970,
        IDC_COLOR = 16662,
        IDC_HEX = 16974,
        IDC_GRAY = 16972,
        IDC_LUM = 16973,
        IDC_RED = 16964,
        IDC_GREEN = 16965,
        IDC_BLUE = 16966,
        IDC_LUM_EDIT = 16967,
        IDC_SAT_EDIT = 16968,
        IDC_HUE_EDIT = 16969,
        IDC_SPIN_FIRST = 16976,
        IDC_SPIN_LAST = 16981,
        IDB_SELECT = 17046,
        IDC_PICKER_CURSOR = 16145
    };

    CQVTPColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL, HPALETTE hPal = NULL);
    ~CQVTPColorDialog() override;

    void SetCurrentColor(COLORREF rgb) { m_CurrentColor = rgb; }
    void SetNewColor(COLORREF rgb);
    COLORREF GetColor() const { return m_NewColor; }
    void SetPageOne(BYTE R, BYTE G, BYTE B);
    void SetPageTwo(BYTE R, BYTE G, BYTE B);
    void UpdateStandardPage(BYTE R, BYTE G, BYTE B) { SetPageOne(R, G, B); }
    void UpdateCustomPage(BYTE R, BYTE G, BYTE B) { SetPageTwo(R, G, B); }
    CPalette* GetPalette() const { return m_pPalette; }
    BOOL IsPicking() const { return m_bPickerMode; }
    // Ends screen picking; Esc (bCancel) goes back to the colour that was new when it began.
    void EndPicking(BOOL bCancel);
    // The new colour as "RGB (r, g, b)" on the clipboard.
    BOOL CopyColorToClipboard();
    // The mouse moved over the screen while picking (dialog client coordinates).
    void OnPickMove(CPoint point);
    void OnPickClick(CPoint point);


    CQVTPButton m_btnColorSelect;
    CStatic m_wndStaticPlaceHolder;
    CQVTPColorPickerCtrl m_wndColors;
    CQVTPPropertySheetCtrl* m_pPropSheet;
    CQVTPColorPage1* m_pColourSheetOne;
    CQVTPColorPage2* m_pColourSheetTwo;
    COLORREF m_CurrentColor;
    COLORREF m_NewColor;
    CPalette* m_pPalette;
    BOOL m_bIsMyPalette;
    BOOL m_bPickerMode;
    HCURSOR m_hcurPicker;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RebuildPalette();
    void CreateSystemPalette();
    // Below 8 bits per pixel: the system's dialog decides.
    INT_PTR RunSystemDialog();

    afx_msg void OnSelectFromScreen();
    afx_msg void OnDestroy();
    afx_msg void OnSysColorChange();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

    COLORREF m_colorSavedPick;
    CQVTPScreenWnd* m_pScreenWnd;
};

// Asks for a colour in the system's colour dialog (bStandard) or the toolkit's; FALSE when
// the user cancels.
BOOL QVTPRunColorDialog(BOOL bStandard, COLORREF colorDefault, COLORREF& colorRes);

#endif  // VORNA_TOOLKIT_QVTPCOLORDIALOG_H
