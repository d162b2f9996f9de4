// The pocket calculator bar: a display row and a grid of keys, double arithmetic with one
// pending operation, a memory register and keyboard shortcuts. A themed edit opens it in a
// popup; = writes the result back into that edit. The bar's window, layout and clicks come
// from the toolbar it stands on; this class holds the keys, the arithmetic and the keyboard.
#ifndef VORNA_TOOLKIT_QVTPCALCULATOR_H
#define VORNA_TOOLKIT_QVTPCALCULATOR_H

#include <afxcoll.h>

#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarButton.h"

class CQVTPCalculator;
class CQVTPEdit;

// One key of the calculator: a digit (digit >= 0) or a command (id).
class CCalculatorButton : public CQVTPToolbarButton
{
    DECLARE_DYNAMIC(CCalculatorButton)
public:
    CCalculatorButton(CQVTPCalculator* pCalculator, LPCTSTR lpszText, int nDigit, UINT uiCmd, int nKey = 0,
                      int nAltKey = 0, BOOL bKeyDown = FALSE, BOOL bNeedsCtrl = FALSE, BOOL bExtended = FALSE);

    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;

    int m_nDigit;      // -1 for command keys
    UINT m_uiCmd;      // 0 for digits
    int m_nKey;        // character, or virtual key with m_bKeyDown
    int m_nAltKey;
    CQVTPCalculator* m_pCalculator;
    BOOL m_bKeyDown;   // the keys are WM_KEYDOWN virtual keys, else WM_CHAR characters
    BOOL m_bNeedsCtrl;
    BOOL m_bExtended;  // an application key
};

// The display row: the number, and "M" while the memory is not 0.
class CCalculatorDisplay : public CQVTPToolbarButton
{
    DECLARE_DYNAMIC(CCalculatorDisplay)
public:
    explicit CCalculatorDisplay(CQVTPCalculator* pCalculator);

    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;

    CString m_strDisplay;
    BOOL m_bMem;
    CQVTPCalculator* m_pCalculator;
};

class CQVTPCalculator : public CQVTPPopupMenuBar
{
public:
    // Declared first so that the virtual table goes with the calculator's own source.
    ~CQVTPCalculator() override;

    DECLARE_SERIAL(CQVTPCalculator)

public:
    // Key ids: command keys below 50, scientific keys 50..59, application keys from 100.
    enum
    {
        IdCE = 1, IdC = 2, IdMC = 3, IdMR = 4, IdMPlus = 5, IdAdd = 6, IdSub = 7, IdMul = 8, IdDiv = 9, IdSign = 10,
        IdPoint = 11, IdSqrt = 12, IdPercent = 13, IdEqual = 14, IdInverse = 15, IdBackspace = 16, IdSin = 50,
        IdCos = 51, IdTan = 52, IdSquare = 53, IdCube = 54, IdExp = 55, IdPow10 = 56, IdLn = 57, IdLog = 58, IdPi = 59,
        IdFirstExtended = 100
    };

    CQVTPCalculator();
    CQVTPCalculator(double dblValue, UINT uiCmd, CQVTPEdit* pEdit);

    // A calculator in a rectangle of a dialog; FALSE when the window could not be made.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT uiCmd);
    virtual void OnUserCommand(UINT /*uiCmd*/) {}
    virtual BOOL DrawKey(CDC* pDC, const CRect& rect, CCalculatorButton* pKey, int nState, UINT uiCmd);
    virtual BOOL DrawDisplay(CDC* pDC, const CRect& rect, const CString& strText, BOOL bMem);
    virtual void Rebuild();
    virtual void AddDigit(int nDigit);
    virtual BOOL ProcessKey(int nKey, BOOL bKeyDown);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void Serialize(CArchive& ar) override;
    BOOL CreateToolBar(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                       UINT nID = AFX_IDW_TOOLBAR) override;
    void DoPaint(CDC* pDC) override;
    CSize CalcContentSize(BOOL bVertDock) override;
    CSize CalcMenuSize() override { return CalcContentSize(FALSE); }
    void ArrangeButtons() override;
    void ShowCommandMessageString(UINT uiCmdId) override;
    BOOL IsListedInCustomize() const override { return FALSE; }
    BOOL RestoresWidthOnLoad() const override { return FALSE; }
    BOOL IsMenuMode() const override { return FALSE; }

    // A key was pressed (a click or its keyboard shortcut); FALSE for no calculator key.
    BOOL OnButtonClicked(CQVTPToolbarButton* pButton);

    void SetValue(double dblValue);
    double GetValue() const { return m_dblValue; }
    void SetExtendedCommands(const CStringList& lstCommands);
    void SetAdditionalCommands(const CList<UINT, UINT>& lstCommands);
    void SetFormat(LPCTSTR lpszFormat);
    // The text the display shows ("Error" while the error state lasts).
    CString GetDisplayText() const;
    BOOL IsError() const { return m_bError; }
    double GetMemory() const { return m_dblMem; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    const CRect& GetDisplayRect() const { return m_rectDisplay; }
    UINT GetCommandID() const { return m_uiCmd; }
    const CStringList& GetExtendedCommands() const { return m_lstExtCommands; }
    const CList<UINT, UINT>& GetAdditionalCommands() const { return m_lstAdditionalCommands; }
    // The key with the id (digits: -1 - digit), or NULL.
    CCalculatorButton* FindKey(UINT uiCmd, int nDigit = -1) const;
    // Key ids to their names ("CE", "Sqrt", ...), built once.
    static CString GetKeyName(UINT uiCmd);
    // The size the keys need with the font of the DC.
    CSize CalcContentSize(CDC* pDC) const;

    CQVTPEdit* m_pOwnerEdit;

protected:
    void Init(double dblValue, UINT uiCmd, CQVTPEdit* pEdit);
    void RemoveKeys();
    void FormatValue();
    void ShowDisplay();
    void ApplyPendingOperation();
    void Finish();
    void Refresh();

    double m_dblValue;
    double m_dblOperand;
    double m_dblMem;
    CString m_strDisplay;
    UINT m_uiPendingOp;
    UINT m_uiCmd;
    int m_nVertMargin;
    int m_nHorzMargin;
    CRect m_rectDisplay;
    BOOL m_bNewNumber;
    BOOL m_bError;
    BOOL m_bAfterEqual;
    int m_nRows;
    int m_nColumns;
    CStringList m_lstExtCommands;
    CList<UINT, UINT> m_lstAdditionalCommands;
    CString m_strFormat;
    CCalculatorDisplay* m_pDisplay;

    friend class CQVTPCalculatorPopup;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()
};

// The popup an edit's calculator button opens: the calculator under the edit.
class CQVTPCalculatorPopup : public CQVTPPopupMenu
{
    DECLARE_DYNAMIC(CQVTPCalculatorPopup)
public:
    CQVTPCalculatorPopup(double dblValue, UINT uiCmd, CQVTPEdit* pEdit);
    ~CQVTPCalculatorPopup() override;

    CQVTPPopupMenuBar* GetMenuBar() override { return &m_wndCalculator; }
    CQVTPCalculator& GetCalculator() { return m_wndCalculator; }
    // A floating copy of the calculator (the caller owns it).
    CQVTPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;

    CQVTPCalculator m_wndCalculator;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPCALCULATOR_H
