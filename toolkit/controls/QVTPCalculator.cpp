// The calculator: its keys, arithmetic, display text and keyboard.
#include "QVTPCalculator.h"

#include "QVTPControlsSupport.h"
#include "QVTPEdit.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

// Runs a calculator as a toolbar whose buttons are the keys and a display. A mouse click or a
// matched keystroke ends in OnButtonClicked, which changes the current value, the stored operand
// and the pending operation, then formats the result and repaints the display. While a number is
// typed the text leads and the value is parsed from it; after a calculation the value leads and
// the text is made from it. With an owner edit the calculator captures the mouse, writes its
// result to the edit on "=" and asks its popup to close. Rebuild must run before layout or
// painting has keys to work on.
IMPLEMENT_SERIAL(CQVTPCalculator, CQVTPPopupMenuBar, 1)
IMPLEMENT_DYNAMIC(CQVTPCalculatorPopup, CQVTPPopupMenu)
IMPLEMENT_DYNAMIC(CCalculatorButton, CQVTPToolbarButton)
IMPLEMENT_DYNAMIC(CCalculatorDisplay, CQVTPToolbarButton)

namespace
{
// Turns the typed text into a number. _wtof stops at the first character it can't use and gives 0
// when nothing can be read, so a half-typed "12." counts as 12.
double ParseNumber(const CString& strText)
{
    return _wtof(strText);
}
} // namespace

// ---- keys ---------------------------------------------------------------------------------------

CCalculatorButton::CCalculatorButton(CQVTPCalculator* pCalculator, LPCTSTR lpszText, int nDigit, UINT uiCmd, int nKey,
                                     int nAltKey, BOOL bKeyDown, BOOL bNeedsCtrl, BOOL bExtended)
    : CQVTPToolbarButton(uiCmd, -1, lpszText), m_nDigit(nDigit), m_uiCmd(uiCmd), m_nKey(nKey), m_nAltKey(nAltKey),
      m_pCalculator(pCalculator), m_bKeyDown(bKeyDown), m_bNeedsCtrl(bNeedsCtrl), m_bExtended(bExtended)
{
    m_bText = TRUE;
    m_bImage = FALSE;
}

void CCalculatorButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* /*pImages*/, BOOL /*bHorz*/,
                                   BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                   BOOL /*bGrayDisabledButtons*/)
{
    if (m_pCalculator == NULL)
        return;
    int nState = CQVTPVisualManager::ButtonsIsRegular;
    // In customize mode a key stays in its regular look, whatever its style or the highlight says.
    // Otherwise pressed or checked wins over highlighted.
    if (!bCustomizeMode)
    {
        if ((m_nStyle & (StyleChecked | StylePressed)) != 0)
            nState = CQVTPVisualManager::ButtonsIsPressed;
        else if (bHighlight)
            nState = CQVTPVisualManager::ButtonsIsHighlighted;
    }
    // The calculator hands the key face to the visual manager. The caption is drawn here only when
    // that call returns TRUE, so a FALSE result leaves the key without text from this method.
    if (!m_pCalculator->DrawKey(pDC, rect, this, nState, m_uiCmd))
        return;
    const COLORREF clrOld =
        pDC->SetTextColor(CQVTPVisualManager::GetInstance()->GetCalculatorButtonTextColor(m_bExtended, m_uiCmd));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    pDC->DrawText(m_strText, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

CCalculatorDisplay::CCalculatorDisplay(CQVTPCalculator* pCalculator)
    : m_strDisplay(_T("0")), m_bMem(FALSE), m_pCalculator(pCalculator)
{
}

void CCalculatorDisplay::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* /*pImages*/, BOOL /*bHorz*/,
                                    BOOL /*bCustomizeMode*/, BOOL /*bHighlight*/, BOOL /*bDrawBorder*/,
                                    BOOL /*bGrayDisabledButtons*/)
{
    if (m_pCalculator == NULL || !m_pCalculator->DrawDisplay(pDC, rect, m_strDisplay, m_bMem))
        return;
    const COLORREF clrText = CQVTPVisualManager::GetInstance()->GetCalculatorDisplayTextColor();
    // A colour of -1 means that the visual manager has no preference, so the DC keeps its current
    // text colour. Reading that colour into clrOld lets the restore at the end serve both cases.
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    rectText.DeflateRect(4, 2);
    // The copy is taken before the left edge moves, so the M mark keeps the full area while the
    // number gives up the width of one "M" and can't run under it.
    CRect rectMem = rectText;
    if (m_bMem)
        rectText.left += pDC->GetTextExtent(_T("M")).cx;
    pDC->DrawText(m_strDisplay, rectText, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (m_bMem)
        pDC->DrawText(_T("M"), rectMem, DT_LEFT | DT_TOP | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// ---- construction -------------------------------------------------------------------------------

CQVTPCalculator::CQVTPCalculator()
{
    Init(0.0, 0, NULL);
}

CQVTPCalculator::CQVTPCalculator(double dblValue, UINT uiCmd, CQVTPEdit* pEdit)
{
    Init(dblValue, uiCmd, pEdit);
}

CQVTPCalculator::~CQVTPCalculator()
{
    RemoveKeys();
}

// Shared by both constructors. FormatValue comes last because it reads m_strFormat and, for an
// infinite or not-a-number start value, sets m_bError and calls ShowDisplay, which tests
// m_pDisplay. Those members must already hold their start values.
void CQVTPCalculator::Init(double dblValue, UINT uiCmd, CQVTPEdit* pEdit)
{
    m_pOwnerEdit = pEdit;
    m_dblValue = dblValue;
    m_dblOperand = 0.0;
    m_dblMem = 0.0;
    m_uiPendingOp = 0;
    m_uiCmd = uiCmd;
    m_nVertMargin = m_nHorzMargin = 3;
    m_rectDisplay.SetRectEmpty();
    m_bNewNumber = TRUE;
    m_bError = FALSE;
    m_bAfterEqual = FALSE;
    m_nRows = 5;
    m_nColumns = 5;
    m_strFormat = _T("%.16lf");
    m_pDisplay = NULL;
    FormatValue();
}

// The map is built on the first call and shared by all calculators. An id without an entry gives
// an empty string, so an additional command with an unknown id gets a key without a caption.
CString CQVTPCalculator::GetKeyName(UINT uiCmd)
{
    static const std::map<UINT, LPCTSTR> names = {
        {1, _T("CE")},   {2, _T("C")},    {3, _T("MC")},   {4, _T("MR")},   {5, _T("M+")},   {6, _T("+")},
        {7, _T("-")},    {8, _T("*")},    {9, _T("/")},    {10, _T("+/-")}, {11, _T(".")},   {12, _T("Sqrt")},
        {13, _T("%")},   {14, _T("=")},   {15, _T("1/x")}, {16, _T("<-")},  {50, _T("Sin")}, {51, _T("Cos")},
        {52, _T("Tan")}, {53, _T("X^2")}, {54, _T("X^3")}, {55, _T("Exp")}, {56, _T("10^x")}, {57, _T("Ln")},
        {58, _T("Log")}, {59, _T("Pi")}};
    auto it = names.find(uiCmd);
    return it == names.end() ? CString() : CString(it->second);
}

// m_Buttons owns the keys and the display alike, so the loop deletes the display too. m_pDisplay
// must then be cleared, or the next ShowDisplay would write to a deleted object.
void CQVTPCalculator::RemoveKeys()
{
    while (!m_Buttons.IsEmpty())
        delete m_Buttons.RemoveHead();
    m_pDisplay = NULL;
}

// Deletes the old buttons and makes new ones, so pointers got from FindKey don't survive this
// call. The order of the list is the layout: ArrangeButtons takes the first entry as the display
// and the second as the back key, and fills rows of five with the rest, starting with MC, MR, M+,
// C, CE.
void CQVTPCalculator::Rebuild()
{
    RemoveKeys();
    m_pDisplay = new CCalculatorDisplay(this);
    m_Buttons.AddTail(m_pDisplay);
    // The keyDown flag says which message the key code belongs to: a virtual key from WM_KEYDOWN
    // or a character from WM_CHAR. The two overlap, for example VK_DELETE and the character '.'
    // are both 0x2E, so without the flag Delete would be taken for the decimal point.
    auto command = [this](UINT id, int key, int altKey = 0, BOOL keyDown = FALSE, BOOL ctrl = FALSE) {
        m_Buttons.AddTail(new CCalculatorButton(this, GetKeyName(id), -1, id, key, altKey, keyDown, ctrl));
    };
    auto digit = [this](int d) {
        CString strText;
        strText.Format(_T("%d"), d);
        m_Buttons.AddTail(new CCalculatorButton(this, strText, d, 0, _T('0') + d));
    };
    command(IdBackspace, VK_BACK, 0, TRUE);
    command(IdMC, 0x4C, 0x6C, TRUE, TRUE);
    // R serves two keys. With Ctrl held the key-down is taken here as MR; without it the message
    // goes on and arrives as the character 'R' or 'r', which is 1/x.
    command(IdMR, 0x52, 0x72, TRUE, TRUE);
    command(IdMPlus, 0x50, 0x70, TRUE, TRUE);
    command(IdC, VK_ESCAPE, 0, TRUE);
    command(IdCE, VK_DELETE, 0, TRUE);
    digit(7), digit(8), digit(9);
    command(IdDiv, _T('/'));
    command(IdMul, _T('*'));
    digit(4), digit(5), digit(6);
    command(IdSign, VK_F9, 0, TRUE);
    command(IdSub, _T('-'));
    digit(1), digit(2), digit(3);
    command(IdSqrt, 0x40);
    command(IdAdd, _T('+'));
    digit(0);
    command(IdPoint, _T('.'), _T(','));
    command(IdEqual, VK_RETURN, 0, TRUE);
    command(IdPercent, _T('%'));
    command(IdInverse, _T('R'), _T('r'));

    for (POSITION pos = m_lstAdditionalCommands.GetHeadPosition(); pos != NULL;)
    {
        const UINT id = m_lstAdditionalCommands.GetNext(pos);
        m_Buttons.AddTail(new CCalculatorButton(this, GetKeyName(id), -1, id));
    }
    // Extended commands are numbered by their place in the list: the first is IdFirstExtended, the
    // next one more. These are the numbers the user command handler receives, so reordering the
    // list changes their meaning.
    UINT idExtended = IdFirstExtended;
    for (POSITION pos = m_lstExtCommands.GetHeadPosition(); pos != NULL;)
    {
        const CString strText = m_lstExtCommands.GetNext(pos);
        int nKey = 0;
        const int nAmp = strText.Find(_T('&'));
        // The letter after '&' becomes the key's character in lower case, so "&Tax" answers to
        // 't'. An '&' at the very end has no letter after it and leaves the code at 0, which
        // ProcessKey doesn't match. Standard keys stand earlier in the list and win: "&Rate" can't
        // be reached by 'r', which already means 1/x.
        if (nAmp >= 0 && nAmp < strText.GetLength() - 1)
            nKey = (int)(TCHAR)towlower(strText[nAmp + 1]);
        m_Buttons.AddTail(new CCalculatorButton(this, strText, -1, idExtended++, nKey, 0, FALSE, FALSE, TRUE));
    }

    m_nColumns = 5;
    m_nRows = 5;
    // The count includes the display and the back key, which are outside the grid, and rounding to
    // nearest makes up for those two. The standard 27 entries plus one more give 28 / 5 + 0.5 =
    // 6.1, so 6 rows for 26 grid keys; plus five give 6.9, still 6; plus six give 7.1, so 7.
    if (!m_lstAdditionalCommands.IsEmpty() || !m_lstExtCommands.IsEmpty())
        m_nRows = (int)(m_Buttons.GetCount() / 5.0 + 0.5);
    ShowDisplay();
}

// With nDigit of 0 or more the search goes by digit and ignores uiCmd. With a negative nDigit it
// goes by command and skips the digit keys, since they all carry command 0. Returns NULL when no
// key matches, and the list keeps ownership of the key returned.
CCalculatorButton* CQVTPCalculator::FindKey(UINT uiCmd, int nDigit) const
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CCalculatorButton* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, m_Buttons.GetNext(pos));
        if (pKey != NULL && (nDigit >= 0 ? pKey->m_nDigit == nDigit : (pKey->m_nDigit < 0 && pKey->m_uiCmd == uiCmd)))
            return pKey;
    }
    return NULL;
}

// All grid cells get the size that the largest caption needs, with a floor of 25 plus margins.
// With a margin of 3, a caption 30 wide asks for 30 + 6 + 8 = 44, and five columns make 226 with
// the outer margins. The captions are measured in the font the caller has selected into pDC.
CSize CQVTPCalculator::CalcContentSize(CDC* pDC) const
{
    if (m_Buttons.IsEmpty())
        return CSize(0, 0);
    int w = 25 + 2 * m_nHorzMargin;
    int h = 25 + 2 * m_nVertMargin;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton == m_pDisplay)
            continue;
        const CSize size = pDC->GetTextExtent(pButton->m_strText);
        w = std::max(w, (int)size.cx + 2 * m_nHorzMargin + 8);
        h = std::max(h, (int)size.cy + 2 * m_nVertMargin + 8);
    }
    TEXTMETRIC tm = {};
    CClientDC dcScreen(NULL);
    CFont* pOld = dcScreen.SelectObject(&qvtpGlobalData.FontRegular);
    dcScreen.GetTextMetrics(&tm);
    dcScreen.SelectObject(pOld);
    return CSize(w * m_nColumns + 2 * m_nHorzMargin, m_nRows * h + tm.tmHeight + 6 * m_nVertMargin);
}

// ---- values -------------------------------------------------------------------------------------

void CQVTPCalculator::FormatValue()
{
    // Infinity and not-a-number are errors, whatever text the run-time library gives them.
    if (!std::isfinite(m_dblValue))
    {
        m_bError = TRUE;
        ShowDisplay();
        return;
    }
    // Beyond this size the fixed format would give a very long row of digits, so exponent form is
    // used and the user's format is passed over.
    if (std::fabs(m_dblValue) > 1e22)
    {
        m_strDisplay.Format(_T("%le"), m_dblValue);
        return;
    }
    m_strDisplay.Format(m_strFormat, m_dblValue);
    // Strips trailing zeros and then a bare point: "2.5000000000000000" becomes "2.5" and
    // "3.0000000000000000" becomes "3". The test for a point protects whole numbers, since with a
    // format such as "%.0lf" the text "100" would otherwise shrink to "1".
    if (m_strDisplay.Find(_T('.')) >= 0)
    {
        while (!m_strDisplay.IsEmpty() && m_strDisplay[m_strDisplay.GetLength() - 1] == _T('0'))
            m_strDisplay.Delete(m_strDisplay.GetLength() - 1);
        if (!m_strDisplay.IsEmpty() && m_strDisplay[m_strDisplay.GetLength() - 1] == _T('.'))
            m_strDisplay.Delete(m_strDisplay.GetLength() - 1);
    }
}

CString CQVTPCalculator::GetDisplayText() const
{
    return m_bError ? CString(_T("Error")) : m_strDisplay;
}

// Copies the state into the display button and repaints it at once. m_rectDisplay is empty until
// ArrangeButtons has run, and until then only the button's data is updated.
void CQVTPCalculator::ShowDisplay()
{
    if (m_pDisplay == NULL)
        return;
    m_pDisplay->m_strDisplay = GetDisplayText();
    m_pDisplay->m_bMem = m_dblMem != 0.0;
    if (GetSafeHwnd() != NULL && !m_rectDisplay.IsRectEmpty())
    {
        InvalidateRect(m_rectDisplay);
        UpdateWindow();
    }
}

void CQVTPCalculator::SetValue(double dblValue)
{
    m_dblValue = dblValue;
    FormatValue();
    ShowDisplay();
}

// Before the window exists the list is merely stored, and OnCreate builds the keys from it. Don't
// pass the calculator's own list, since it is emptied before the argument is read.
void CQVTPCalculator::SetExtendedCommands(const CStringList& lstCommands)
{
    m_lstExtCommands.RemoveAll();
    m_lstExtCommands.AddTail(const_cast<CStringList*>(&lstCommands));
    if (GetSafeHwnd() != NULL)
    {
        Rebuild();
        RedrawWindow();
    }
}

void CQVTPCalculator::SetAdditionalCommands(const CList<UINT, UINT>& lstCommands)
{
    m_lstAdditionalCommands.RemoveAll();
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != NULL;)
        m_lstAdditionalCommands.AddTail(lstCommands.GetNext(pos));
    if (GetSafeHwnd() != NULL)
    {
        Rebuild();
        RedrawWindow();
    }
}

void CQVTPCalculator::SetFormat(LPCTSTR lpszFormat)
{
    // The format is used printf-style with one double, so it must hold exactly one floating-point
    // conversion.
    m_strFormat = lpszFormat;
    FormatValue();
    ShowDisplay();
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

// Combines the stored operand with the current value and leaves the result in m_dblValue. It keeps
// the operation and the operand, which is what lets a repeated "=" work again, and it doesn't
// refresh the display; callers do that.
void CQVTPCalculator::ApplyPendingOperation()
{
    switch (m_uiPendingOp)
    {
    case IdAdd:
        m_dblValue = m_dblOperand + m_dblValue;
        break;
    case IdMul:
        m_dblValue = m_dblOperand * m_dblValue;
        break;
    case IdSub:
        // Normally the operand is the left side. After "=" the operand holds the right side
        // instead, so the order turns round: 7 - 2 = gives 5, and a second "=" takes 5 - 2 = 3.
        // Addition and multiplication don't need this.
        m_dblValue = m_bAfterEqual ? m_dblValue - m_dblOperand : m_dblOperand - m_dblValue;
        break;
    case IdDiv:
        // Same change of sides as for subtraction: 8 / 2 = gives 4, and the next "=" gives 4 / 2 =
        // 2. In both orders a zero divisor sets the error flag and leaves the value alone.
        if (m_bAfterEqual)
        {
            if (m_dblOperand == 0.0)
                m_bError = TRUE;
            else
                m_dblValue = m_dblValue / m_dblOperand;
        }
        else if (m_dblValue == 0.0)
            m_bError = TRUE;
        else
            m_dblValue = m_dblOperand / m_dblValue;
        break;
    default:
        break;
    }
}

void CQVTPCalculator::AddDigit(int nDigit)
{
    if (m_bError)
        return;
    // The first digit after a finished number drops the old value and starts a new entry.
    if (m_bNewNumber)
    {
        m_dblValue = 0.0;
        m_strDisplay = _T("0");
        m_bNewNumber = FALSE;
    }
    // A lone "0" is replaced, so 0 then 5 reads "5" and not "05", while "0." is kept and goes on
    // to "0.5".
    if (m_strDisplay == _T("0"))
        m_strDisplay.Empty();
    CString strDigit;
    strDigit.Format(_T("%d"), nDigit);
    m_strDisplay += strDigit;
    m_dblValue = ParseNumber(m_strDisplay);
    ShowDisplay();
}

// Ends the current entry as well as showing the result: the next digit starts a new number.
// Refresh shows the value but leaves m_bNewNumber as it was.
void CQVTPCalculator::Finish()
{
    m_bNewNumber = TRUE;
    FormatValue();
    ShowDisplay();
}

void CQVTPCalculator::Refresh()
{
    FormatValue();
    ShowDisplay();
}

// ---- keys pressed -------------------------------------------------------------------------------

BOOL CQVTPCalculator::OnButtonClicked(CQVTPToolbarButton* pButton)
{
    CCalculatorButton* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, pButton);
    if (pKey == NULL)
        return FALSE;
    const UINT id = pKey->m_uiCmd;
    // Once in error, the calculator swallows keys until C or CE is pressed, so no arithmetic runs
    // on a failed result. TRUE still reports the click as handled.
    if (m_bError && id != IdCE && id != IdC)
        return TRUE;
    // The turned-round order of operands holds only for "=" pressed again, so another standard key
    // ends it. Digit keys pass this test too, as their command is 0.
    if (id != IdEqual && id < IdFirstExtended)
        m_bAfterEqual = FALSE;
    if (pKey->m_nDigit >= 0)
    {
        AddDigit(pKey->m_nDigit);
        return TRUE;
    }
    // The pending operation is worked out and shown first, so the handler finds the finished
    // value. An owner edit gets the command if there is one, otherwise the calculator's own
    // OnUserCommand. Finish then shows whatever value the handler has left.
    if (id >= IdFirstExtended)
    {
        ApplyPendingOperation();
        Refresh();
        if (m_pOwnerEdit != NULL)
            m_pOwnerEdit->OnCalculatorUserCommand(id);
        else
            OnUserCommand(id);
        Finish();
        return TRUE;
    }

    switch (id)
    {
    case IdC:
        m_dblOperand = 0.0;
        m_uiPendingOp = 0;
        // fall through: as CE
    case IdCE:
        m_dblValue = 0.0;
        m_strDisplay = _T("0");
        m_bError = FALSE;
        m_bAfterEqual = FALSE;
        Finish();
        break;
    case IdMC:
        m_dblMem = 0.0;
        ShowDisplay();
        break;
    case IdMR:
        m_dblValue = m_dblMem;
        Refresh();
        break;
    case IdMPlus:
        ApplyPendingOperation();
        m_dblMem += m_dblValue;
        Finish();
        break;
    case IdAdd:
    case IdSub:
    case IdMul:
    case IdDiv:
        // Operators chain from left to right without precedence: 2 + 3 * 4 = gives 20, because "*"
        // first turns 2 + 3 into 5. If no new number has been typed, the operator merely replaces
        // the pending one, so 2 + * 4 = gives 8.
        if (!m_bNewNumber)
        {
            ApplyPendingOperation();
            Refresh();
        }
        m_uiPendingOp = id;
        m_dblOperand = m_dblValue;
        m_bNewNumber = TRUE;
        break;
    case IdSign:
        m_dblValue = -m_dblValue;
        Finish();
        break;
    case IdPoint:
        if (m_bNewNumber)
        {
            m_dblValue = 0.0;
            m_strDisplay = _T("0.");
            m_bNewNumber = FALSE;
        }
        // A second point is ignored. The value needs no update here, since a trailing point
        // doesn't change the number.
        if (m_strDisplay.Find(_T('.')) < 0)
            m_strDisplay += _T('.');
        ShowDisplay();
        break;
    case IdSqrt:
        if (m_dblValue < 0.0)
        {
            m_bError = TRUE;
            Refresh();
        }
        else
        {
            m_dblValue = std::sqrt(m_dblValue);
            Finish();
        }
        break;
    case IdPercent:
        // Takes the percentage of the stored operand and leaves the operation pending: 200 + 10 %
        // shows 20, and "=" then gives 220.
        m_dblValue = m_dblOperand * m_dblValue / 100.0;
        Refresh();
        Finish();
        break;
    case IdEqual:
    {
        // The value typed last is saved because ApplyPendingOperation overwrites it. It becomes
        // the operand for a repeated "=": after 2 + 3 = 5 the operand is 3, and the next "=" gives
        // 8. When nothing was typed after the operator the operand stays, so 5 + = gives 10 and
        // then 15.
        const double dblValue = m_dblValue;
        const BOOL bWasNew = m_bNewNumber;
        ApplyPendingOperation();
        if (!bWasNew)
            m_dblOperand = dblValue;
        m_bNewNumber = TRUE;
        m_bAfterEqual = TRUE;
        if (m_pOwnerEdit != NULL && !m_bError)
        {
            FormatValue();
            // FormatValue can itself raise the error flag, for a result that overflowed, so the
            // flag is tested again before the edit is written.
            if (!m_bError && m_pOwnerEdit->GetSafeHwnd() != NULL)
            {
                CString strText;
                m_pOwnerEdit->GetWindowText(strText);
                // The edit is written and its OnAfterUpdate called only when the text really
                // differs, so an unchanged result causes no update.
                if (strText != m_strDisplay)
                {
                    m_pOwnerEdit->SetWindowText(m_strDisplay);
                    m_pOwnerEdit->OnAfterUpdate();
                }
            }
            if (GetSafeHwnd() != NULL && GetParent() != NULL)
                GetParent()->SendMessage(WM_CLOSE);
        }
        else
            Refresh();
        break;
    }
    case IdInverse:
        if (m_dblValue == 0.0)
        {
            m_bError = TRUE;
            Refresh();
        }
        else
        {
            m_dblValue = 1.0 / m_dblValue;
            Finish();
        }
        break;
    case IdBackspace:
        // Only a number being typed can be shortened; a calculated result is left alone. The text
        // goes from "12" to "1" to "0" and never becomes empty, and the value is parsed again
        // after each step.
        if (!m_bError && !m_bNewNumber)
        {
            if (m_strDisplay.GetLength() <= 1)
                m_strDisplay = _T("0");
            else
                m_strDisplay.Delete(m_strDisplay.GetLength() - 1);
            m_dblValue = ParseNumber(m_strDisplay);
            ShowDisplay();
        }
        break;
    case IdSin:
        m_dblValue = std::sin(m_dblValue);
        Finish();
        break;
    case IdCos:
        m_dblValue = std::cos(m_dblValue);
        Finish();
        break;
    case IdTan:
        m_dblValue = std::tan(m_dblValue);
        Finish();
        break;
    case IdSquare:
        m_dblValue = m_dblValue * m_dblValue;
        Finish();
        break;
    case IdCube:
        m_dblValue = m_dblValue * m_dblValue * m_dblValue;
        Finish();
        break;
    case IdExp:
        m_dblValue = std::exp(m_dblValue);
        Finish();
        break;
    case IdPow10:
        m_dblValue = std::pow(10.0, m_dblValue);
        Finish();
        break;
    case IdLn:
    case IdLog:
        // Zero is refused here. A negative value yields not-a-number from the logarithm, which
        // FormatValue turns into the error state.
        if (m_dblValue == 0.0)
        {
            m_bError = TRUE;
            Refresh();
        }
        else
        {
            m_dblValue = id == IdLn ? std::log(m_dblValue) : std::log10(m_dblValue);
            Finish();
        }
        break;
    case IdPi:
        m_dblValue = 3.141592653589793;
        Finish();
        break;
    default:
        Refresh();
        break;
    }
    return TRUE;
}

// Finds the first key in list order that fits the message and presses it through OnButtonClicked,
// so keyboard and mouse share one path. Returns FALSE for an unmatched key, and the message then
// goes on. Under an owner edit Escape closes the popup instead of acting as C.
BOOL CQVTPCalculator::ProcessKey(int nKey, BOOL bKeyDown)
{
    if (m_pOwnerEdit != NULL && nKey == VK_ESCAPE)
    {
        if (GetSafeHwnd() != NULL && GetParent() != NULL)
            GetParent()->SendMessage(WM_CLOSE);
        return TRUE;
    }
    const BOOL bCtrl = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CCalculatorButton* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, m_Buttons.GetNext(pos));
        if (pKey == NULL || pKey->m_bKeyDown != bKeyDown)
            continue;
        // Code 0 stands for "no key" in a button's alternative code, so a message with code 0 must
        // not match it.
        if (nKey == 0 || (pKey->m_nKey != nKey && pKey->m_nAltKey != nKey))
            continue;
        if (pKey->m_bNeedsCtrl && !bCtrl)
            continue;
        OnButtonClicked(pKey);
        return TRUE;
    }
    return FALSE;
}

BOOL CQVTPCalculator::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR && ProcessKey((int)pMsg->wParam, FALSE))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && ProcessKey((int)pMsg->wParam, TRUE))
        return TRUE;
    // Under an edit the calculator holds the mouse: a press outside it, a context menu or a
    // system key closes its popup.
    CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, GetParent());
    if (m_pOwnerEdit != NULL && pPopup != NULL && !pPopup->IsInCommand())
    {
        BOOL bClose = pMsg->message == WM_CONTEXTMENU || pMsg->message == WM_SYSKEYDOWN;
        if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_MBUTTONDOWN ||
            pMsg->message == WM_NCLBUTTONDOWN || pMsg->message == WM_NCRBUTTONDOWN ||
            pMsg->message == WM_NCMBUTTONDOWN)
        {
            CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
            const BOOL bClient = pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN ||
                                 pMsg->message == WM_MBUTTONDOWN;
            // Client mouse messages carry coordinates relative to the window they were sent to,
            // non-client ones carry screen coordinates. Both are brought into this window's client
            // area before the hit test.
            if (bClient)
                ::MapWindowPoints(pMsg->hwnd, m_hWnd, &pt, 1);
            else
                ScreenToClient(&pt);
            CRect rectClient;
            GetClientRect(rectClient);
            bClose = !rectClient.PtInRect(pt);
        }
        if (bClose)
        {
            pPopup->SendMessage(WM_CLOSE);
            return TRUE;
        }
    }
    return CQVTPPopupMenuBar::PreTranslateMessage(pMsg);
}

// ---- painting -----------------------------------------------------------------------------------

BOOL CQVTPCalculator::DrawKey(CDC* pDC, const CRect& rect, CCalculatorButton* /*pKey*/, int nState, UINT uiCmd)
{
    return CQVTPVisualManager::GetInstance()->OnDrawCalculatorButton(pDC, rect, NULL, (int)uiCmd, nState, this);
}

BOOL CQVTPCalculator::DrawDisplay(CDC* pDC, const CRect& rect, const CString& strText, BOOL bMem)
{
    return CQVTPVisualManager::GetInstance()->OnDrawCalculatorDisplay(pDC, rect, strText, bMem, this);
}

// ---- the window ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPCalculator, CQVTPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BOOL CQVTPCalculator::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT uiCmd)
{
    SetLargeIconsMode(FALSE);
    if (!CreateToolBar(pParentWnd, 0x50002000, AFX_IDW_TOOLBAR))
        return FALSE;
    // CreateToolBar must have succeeded by now, as the following calls work on the new window. The
    // z-order call raises the control without moving, resizing or activating it.
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    SetWindowRect(rect);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(pParentWnd);
    m_uiCmd = uiCmd;
    // Themed like the dialog it sits in.
    TakeOwnerValue(pParentWnd);
    return TRUE;
}

BOOL CQVTPCalculator::CreateToolBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_rectDisplay.SetRectEmpty();
    return CQVTPPopupMenuBar::CreateToolBar(pParentWnd, dwStyle, nID);
}

int CQVTPCalculator::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Rebuild uses the command lists set before creation. The mouse is captured only under an
    // owner edit, so that PreTranslateMessage also sees presses outside the calculator.
    m_bTracksFocus = FALSE;
    Rebuild();
    if (m_pOwnerEdit != NULL)
        SetCapture();
    return 0;
}

void CQVTPCalculator::OnDestroy()
{
    if (m_pOwnerEdit != NULL)
    {
        // The edit's pointer is cleared before the window goes, so the edit doesn't keep pointing
        // at a closed popup, and the focus returns to the edit if its window still exists.
        m_pOwnerEdit->m_pCalcPopup = NULL;
        if (m_pOwnerEdit->GetSafeHwnd() != NULL)
            m_pOwnerEdit->SetFocus();
    }
    CQVTPPopupMenuBar::OnDestroy();
}

void CQVTPCalculator::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Takes the focus so that typing after a click reaches PreTranslateMessage and the keys.
    SetFocus();
    CQVTPToolBar::OnLButtonDown(nFlags, point);
}

void CQVTPCalculator::OnSize(UINT nType, int cx, int cy)
{
    CQVTPToolBar::OnSize(nType, cx, cy);
    Invalidate();
}

void CQVTPCalculator::OnMouseLeave()
{
    if (m_pOwnerEdit == NULL)
    {
        CQVTPToolBar::OnMouseLeave();
        return;
    }
    // Under an owner edit the highlight stays while a mouse hook is set or a menu is dropped down.
    // Otherwise the index is cleared before the old key is invalidated, so that its repaint finds
    // it no longer highlighted.
    if (CQVTPToolBar::Statics().hMouseHook != NULL || CQVTPToolBar::GetDroppedDownMenu() != NULL)
        return;
    const int iOld = GetHighlightedIndex();
    m_iHighlighted = -1;
    if (iOld >= 0)
        InvalidateButton(iOld);
    ShowCommandMessageString((UINT)-1);
}

void CQVTPCalculator::DoPaint(CDC* pDC)
{
    CQVTPToolBar::DoPaint(pDC);
}

CSize CQVTPCalculator::CalcContentSize(BOOL /*bVertDock*/)
{
    if (GetSafeHwnd() == NULL)
        return CSize(0, 0);
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont() != NULL ? GetFont() : &qvtpGlobalData.FontRegular);
    const CSize size = CalcContentSize(&dc);
    dc.SelectObject(pOld);
    return size;
}

// Lays out the display row and the key grid from the client size. It relies on the list order made
// by Rebuild, and it sets m_rectDisplay, which ShowDisplay needs to repaint just the number.
void CQVTPCalculator::ArrangeButtons()
{
    if (GetSafeHwnd() == NULL || m_Buttons.IsEmpty())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const int s = rectClient.Width() < 150 || rectClient.Height() < 150 ? 1 : 3;
    m_nHorzMargin = m_nVertMargin = s;
    rectClient.DeflateRect(s, s);
    const int kw = std::max(25, (int)(rectClient.Width() / m_nColumns));

    TEXTMETRIC tm = {};
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(GetFont() != NULL ? GetFont() : &qvtpGlobalData.FontRegular);
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
    }
    CRect rectRow(rectClient.left, rectClient.top, rectClient.right, rectClient.top + tm.tmHeight + 4 * s + 2);
    CRect rectDisplay = rectRow;
    rectDisplay.DeflateRect(s, s);
    POSITION pos = m_Buttons.GetHeadPosition();
    CQVTPToolbarButton* pDisplay = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
    CQVTPToolbarButton* pBack = pos != NULL ? static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos)) : NULL;
    // A first placing from the right edge, corrected in the loop once a row is full. In a client
    // area 200 wide with s = 3, five keys of 194 / 5 = 38 end at x = 193, not 197, so the back key
    // moves to 158..190 to line up with the last column and the display ends at 152.
    CRect rectBack(rectRow.right - kw + s, rectDisplay.top, rectRow.right - s, rectDisplay.bottom);
    rectDisplay.right = rectBack.left - s;

    auto place = [](CQVTPToolbarButton* pButton, const CRect& rect) {
        if (pButton != NULL && pButton->Rect() != rect)
            pButton->SetRect(rect);
    };

    const int yFirst = rectDisplay.bottom + s;
    // The height left below the display is shared among the rows, but no key gets less than 25.
    // The inner max guards against division by zero.
    const int kh = std::max(25, (int)((rectClient.bottom - yFirst) / std::max(1, m_nRows)));
    int x = rectClient.left, y = yFirst, nInRow = 0;
    while (pos != NULL)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        CRect rect(x, y, x + kw, y + kh);
        rect.DeflateRect(s, s);
        place(pButton, rect);
        x += kw;
        if (++nInRow == m_nColumns)
        {
            // The back key sits over the last column; the display ends before it.
            rectBack.left = x - kw + s;
            rectBack.right = x - s;
            rectDisplay.right = rectBack.left - 2 * s;
            nInRow = 0;
            x = rectClient.left;
            y += kh;
        }
    }
    place(pDisplay, rectDisplay);
    place(pBack, rectBack);
    m_rectDisplay = rectDisplay;
    UpdateTooltips();
}

void CQVTPCalculator::ShowCommandMessageString(UINT uiCmdId)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return;
    // The owner is sent the calculator's own command and not the key's, since key ids have meaning
    // only inside the calculator. An id of -1 brings back the idle message.
    pOwner->SendMessage(kSetMessageString, uiCmdId == (UINT)-1 ? kIdleMessage : m_uiCmd);
}

void CQVTPCalculator::Serialize(CArchive& ar)
{
    CQVTPPopupMenuBar::Serialize(ar);
    if (ar.IsLoading())
    {
        // Rebuild replaces whatever buttons the base class has loaded with working keys tied to
        // this calculator. The value, the operand and the memory are not part of the archive here.
        Rebuild();
        ArrangeButtons();
    }
}

// ---- the popup -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPCalculatorPopup, CQVTPPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CQVTPCalculatorPopup::CQVTPCalculatorPopup(double dblValue, UINT uiCmd, CQVTPEdit* pEdit)
    : m_wndCalculator(dblValue, uiCmd, pEdit)
{
}

CQVTPCalculatorPopup::~CQVTPCalculatorPopup()
{
}

int CQVTPCalculatorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The popup window itself; the menu's own bar is not made, the calculator stands in it.
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CWnd* pParent = GetParent();
    if (pParent != NULL && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    const BOOL bAnimate = GetAnimationType() != NoAnimation && !CQVTPToolBar::IsCustomizeMode();
    // With animation the bar is created hidden. Without it the bar is visible from the start.
    const DWORD dwStyle = (bAnimate ? (kPopupBarStyle & ~(DWORD)WS_VISIBLE) : kPopupBarStyle) | kBarTooltips | kBarFlyBy;
    if (!m_wndCalculator.CreateToolBar(this, dwStyle, 1))
        return -1;
    m_wndCalculator.SetOwner(pParent);
    m_wndCalculator.SetBarStyle(m_wndCalculator.GetBarStyle() | kBarTooltips);
    ActivatePopupMenu(GetTopLevelFrame(), this);
    RecalcLayout();
    return 0;
}

// Makes an independent calculator bar with the popup's value, keys, operand and memory. The
// default constructor gives it no owner edit, so it neither captures the mouse nor closes on "=".
// Returns NULL after deleting the bar if its window can't be created; otherwise the caller
// receives the new object.
CQVTPToolBar* CQVTPCalculatorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    CQVTPCalculator* pBar = new CQVTPCalculator;
    if (!pBar->CreateToolBar(pWndMain, kPopupBarStyle, uiID))
    {
        delete pBar;
        return NULL;
    }
    pBar->m_uiCmd = m_wndCalculator.GetDlgCtrlID();
    pBar->SetValue(m_wndCalculator.m_dblValue);
    // The window already exists, so each of these two calls rebuilds the keys at once.
    pBar->SetAdditionalCommands(m_wndCalculator.m_lstAdditionalCommands);
    pBar->SetExtendedCommands(m_wndCalculator.m_lstExtCommands);
    pBar->m_dblOperand = m_wndCalculator.m_dblOperand;
    pBar->m_dblMem = m_wndCalculator.m_dblMem;
    pBar->m_strDisplay = m_wndCalculator.m_strDisplay;
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | kBarTooltips | kBarFlyBy);
    pBar->EnableDocking(0);
    return pBar;
}
