// The masked edit: mask and template, character input by position and group, deletion
// inside groups, navigation over input positions, cut, clear, paste and text messages.
#include "QVTPMaskEdit.h"

#include <wctype.h>

#include <algorithm>

// Keeps the value in m_str, literals and placeholders included, and makes the edit control show
// it. Positions holding '_' in the input template take characters; m_strMask says which kind, and
// m_strValid can narrow that further. In masked mode typing and deleting change m_str directly and
// ShowValue writes it out, while cut, paste and unmasked editing let the control work first and
// then run the result through SetValue, putting m_str back if it is refused. m_bPasteProcessing
// marks such internal traffic: while it is set, the text messages bypass the mask and reach the
// plain control.
IMPLEMENT_DYNAMIC(CQVTPMaskEdit, CQVTPEdit)

BEGIN_MESSAGE_MAP(CQVTPMaskEdit, CQVTPEdit)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_CUT, &CQVTPMaskEdit::OnCut)
    ON_MESSAGE(WM_CLEAR, &CQVTPMaskEdit::OnClear)
    ON_MESSAGE(WM_PASTE, &CQVTPMaskEdit::OnPaste)
    ON_MESSAGE(WM_SETTEXT, &CQVTPMaskEdit::OnSetText)
    ON_MESSAGE(WM_GETTEXT, &CQVTPMaskEdit::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &CQVTPMaskEdit::OnGetTextLength)
    ON_CONTROL_REFLECT_EX(EN_SETFOCUS, &CQVTPMaskEdit::OnSetFocusReflect)
END_MESSAGE_MAP()

namespace
{
// Sets a flag for the lifetime of the scope and restores it after.
class CFlagScope
{
public:
    explicit CFlagScope(BOOL& bFlag) : m_bFlag(bFlag), m_bOld(bFlag) { m_bFlag = TRUE; }
    // Puts back the earlier value rather than FALSE, so a scope nested in another leaves the flag
    // set for the outer one.
    ~CFlagScope() { m_bFlag = m_bOld; }

private:
    BOOL& m_bFlag;
    BOOL m_bOld;
};

BOOL IsCtrlDown()
{
    return ::GetKeyState(VK_CONTROL) < 0;
}

BOOL IsShiftDown()
{
    return ::GetKeyState(VK_SHIFT) < 0;
}
}

// By default reading and writing differ: WM_GETTEXT leaves the literals out, so "12-34" under
// template "__-__" reads as "1234", while WM_SETTEXT expects them.
CQVTPMaskEdit::CQVTPMaskEdit()
    : m_chMaskInputTemplate(_T('_')), m_bGetMaskedCharsOnly(TRUE), m_bSetMaskedCharsOnly(FALSE), m_bSelectByGroup(TRUE),
      m_bPasteProcessing(FALSE), m_bSetTextProcessing(FALSE), m_bCaretAtStart(FALSE)
{
}

CQVTPMaskEdit::~CQVTPMaskEdit() {}

// ---- mask and value ----------------------------------------------------------------------

void CQVTPMaskEdit::SetMask(LPCTSTR lpszMask, LPCTSTR lpszInputTemplate, TCHAR chMaskInputTemplate, LPCTSTR lpszValid)
{
    const CString strMask = lpszMask != NULL ? lpszMask : _T("");
    const CString strTemplate = lpszInputTemplate != NULL ? lpszInputTemplate : _T("");
    m_chMaskInputTemplate = chMaskInputTemplate;
    m_strValid = lpszValid != NULL ? lpszValid : _T("");
    // Every position is read in both strings: masks of another length (item archives
    // carry them) set no mask rather than reading past one of them.
    if (strMask.GetLength() != strTemplate.GetLength())
    {
        m_strMask.Empty();
        m_strInputTemplate.Empty();
        return;
    }
    m_strMask = strMask;
    m_strInputTemplate = strTemplate;
    // An entered value is dropped. With template "__-__" and placeholder '*' it becomes "**-**".
    // The window text is not updated here.
    m_str = EmptyValue();
}

void CQVTPMaskEdit::SetValidChars(LPCTSTR lpszValid)
{
    m_strValid = lpszValid != NULL ? lpszValid : _T("");
}

// Capital codes are strict, and their lower-case forms also take white space: 'D' wants a digit,
// 'd' a digit or a space. A code outside this list accepts nothing, so its position cannot be
// typed into.
BOOL CQVTPMaskEdit::IsMaskedChar(TCHAR ch, TCHAR chMask) const
{
    const wint_t c = (wint_t)ch;
    switch (chMask)
    {
    case _T('D'): return iswdigit(c);
    case _T('d'): return iswdigit(c) || iswspace(c);
    case _T('+'): return ch == _T('+') || ch == _T('-') || iswspace(c);
    case _T('C'): return iswalpha(c);
    case _T('c'): return iswalpha(c) || iswspace(c);
    case _T('A'): return iswalpha(c) || iswdigit(c);
    case _T('a'): return iswalpha(c) || iswdigit(c) || iswspace(c);
    case _T('*'): return iswprint(c);
    default: return FALSE;
    }
}

BOOL CQVTPMaskEdit::IsValidChar(TCHAR ch, int nPos) const
{
    if (HasMask())
    {
        if (!IsInputPos(nPos) || !IsMaskedChar(ch, m_strMask[nPos]))
            return FALSE;
    }
    // The list in m_strValid applies on top of the mask, and also without one; an empty list sets
    // no limit.
    return m_strValid.IsEmpty() || m_strValid.Find(ch) >= 0;
}

BOOL CQVTPMaskEdit::ShouldShowPrompt()
{
    // Placeholders are left out of this text, so a masked edit showing just its unfilled template
    // still counts as empty.
    return m_bHasPrompt && ::GetFocus() != m_hWnd && GetInputText(FALSE).IsEmpty();
}

// The template itself keeps its '_' marks because IsInputPos relies on them; the chosen
// placeholder goes into this copy.
CString CQVTPMaskEdit::EmptyValue() const
{
    CString str = m_strInputTemplate;
    for (int i = 0; i < str.GetLength(); i++)
        if (str[i] == _T('_'))
            str.SetAt(i, m_chMaskInputTemplate);
    return str;
}

// Drops the literals and, unless bWithDefaultChars is set, the unfilled positions: "12-3_" gives
// "123_" or "123". A typed character equal to the placeholder cannot be told from a blank.
CString CQVTPMaskEdit::GetInputText(BOOL bWithDefaultChars) const
{
    if (!HasMask())
        return m_str;
    CString str;
    const int n = std::min(m_str.GetLength(), m_strInputTemplate.GetLength());
    for (int i = 0; i < n; i++)
    {
        if (!IsInputPos(i))
            continue;
        if (m_str[i] == m_chMaskInputTemplate && !bWithDefaultChars)
            continue;
        str += m_str[i];
    }
    return str;
}

// Stores the value after the last check, so FALSE leaves m_str as it was. With template "__-__",
// "12-3" with delimiters and "123" without them both give "12-3_"; positions the text does not
// reach keep the placeholder.
BOOL CQVTPMaskEdit::SetValue(LPCTSTR lpszString, BOOL bWithDelimiters)
{
    const CString strText = lpszString != NULL ? lpszString : _T("");
    if (HasMask())
    {
        int nInputs = 0;
        for (int i = 0; i < m_strInputTemplate.GetLength(); i++)
            if (IsInputPos(i))
                nInputs++;
        if (strText.GetLength() > (bWithDelimiters ? m_strMask.GetLength() : nInputs))
            return FALSE;
    }
    if (!m_strValid.IsEmpty())
    {
        const BOOL bAllChars = m_strInputTemplate.IsEmpty() || !bWithDelimiters;
        for (int i = 0; i < strText.GetLength(); i++)
        {
            // With delimiters, a text index is also a template position, so literals can be
            // skipped here and need not appear in m_strValid.
            if (!bAllChars && !IsInputPos(i))
                continue;
            const TCHAR ch = strText[i];
            if (ch != m_chMaskInputTemplate && m_strValid.Find(ch) < 0)
                return FALSE;
        }
    }
    if (!HasMask())
    {
        m_str = strText;
        return TRUE;
    }
    CString strNew = EmptyValue();
    int j = 0;
    for (int i = 0; i < m_strInputTemplate.GetLength() && j < strText.GetLength(); i++)
    {
        if (!IsInputPos(i))
        {
            if (bWithDelimiters)
            {
                // A literal must match exactly and uses up one character of the text. Without
                // delimiters the text index stays put and the literal comes from the template.
                if (strText[j] != m_strInputTemplate[i])
                    return FALSE;
                j++;
            }
            continue;
        }
        const TCHAR ch = strText[j++];
        // The placeholder passes without a mask check, which lets a partly filled value read from
        // the window be stored again.
        if (ch != m_chMaskInputTemplate && !IsMaskedChar(ch, m_strMask[i]))
            return FALSE;
        strNew.SetAt(i, ch);
    }
    m_str = strNew;
    return TRUE;
}

// ---- positions ---------------------------------------------------------------------------

BOOL CQVTPMaskEdit::IsInputPos(int nPos) const
{
    // Checks both ends, so callers can probe nPos - 1 at the start or walk past the last position
    // without a test of their own.
    return nPos >= 0 && nPos < m_strInputTemplate.GetLength() && nPos < m_strMask.GetLength() &&
           m_strInputTemplate[nPos] == _T('_');
}

int CQVTPMaskEdit::FirstInputAtOrAfter(int nPos) const
{
    for (int i = std::max(nPos, 0); i < m_strInputTemplate.GetLength(); i++)
        if (IsInputPos(i))
            return i;
    return -1;
}

int CQVTPMaskEdit::LastInputBefore(int nPos) const
{
    for (int i = std::min(nPos, m_strInputTemplate.GetLength()) - 1; i >= 0; i--)
        if (IsInputPos(i))
            return i;
    return -1;
}

// Finds the unbroken run of input positions, with nStart inside and nEnd just behind it. In
// "__-__" position 1 gives 0..2, the literal at 2 gives the next run, 3..5, and position 5 gives
// FALSE with nStart at -1.
BOOL CQVTPMaskEdit::RangeAtOrAfter(int nPos, int& nStart, int& nEnd) const
{
    if (IsInputPos(nPos))
    {
        nStart = nPos;
        while (IsInputPos(nStart - 1))
            nStart--;
    }
    else
    {
        nStart = FirstInputAtOrAfter(nPos);
        if (nStart < 0)
            return FALSE;
    }
    nEnd = nStart;
    while (IsInputPos(nEnd))
        nEnd++;
    return TRUE;
}

// Differs from RangeAtOrAfter when nPos is not an input position: 2 in "__-__" gives the run
// before it, 0..2. On FALSE the outputs are left alone.
BOOL CQVTPMaskEdit::RangeAtOrBefore(int nPos, int& nStart, int& nEnd) const
{
    if (IsInputPos(nPos))
        return RangeAtOrAfter(nPos, nStart, nEnd);
    int i = LastInputBefore(nPos);
    if (i < 0)
        return FALSE;
    nEnd = i + 1;
    nStart = i;
    while (nStart > 0 && IsInputPos(nStart - 1))
        nStart--;
    return TRUE;
}

// A caret stands between characters, so one right behind a run still belongs to it: caret 2 in
// "__-__" gives 0..2. FALSE means it touches no input position on either side.
BOOL CQVTPMaskEdit::CaretRange(int nPos, int& nStart, int& nEnd) const
{
    if (IsInputPos(nPos))
        return RangeAtOrAfter(nPos, nStart, nEnd);
    if (IsInputPos(nPos - 1))
        return RangeAtOrBefore(nPos, nStart, nEnd);
    return FALSE;
}

// Narrows a run to neighbours with the same mask code, so characters can shift inside it and still
// fit. For mask "DDCC" and template "____", position 2 gives 2..4 although the run is 0..4. A
// literal gives an empty group.
void CQVTPMaskEdit::GroupAt(int nPos, int& nStart, int& nEnd) const
{
    nStart = nEnd = nPos;
    if (!IsInputPos(nPos))
        return;
    const TCHAR chMask = m_strMask[nPos];
    while (nStart > 0 && IsInputPos(nStart - 1) && m_strMask[nStart - 1] == chMask)
        nStart--;
    while (IsInputPos(nEnd) && m_strMask[nEnd] == chMask)
        nEnd++;
}

// ---- window text -------------------------------------------------------------------------

void CQVTPMaskEdit::OnRefuse()
{
    ::MessageBeep((UINT)-1);
}

CString CQVTPMaskEdit::GetRealText()
{
    CFlagScope scope(m_bPasteProcessing);
    CString str;
    GetWindowText(str);
    return str;
}

void CQVTPMaskEdit::ShowValue(int nCaretStart, int nCaretEnd)
{
    {
        // Without the flag OnSetText would check the value again, and with m_bSetMaskedCharsOnly
        // set it would refuse "12-34" as too long for four input positions.
        CFlagScope scope(m_bPasteProcessing);
        SetWindowText(m_str);
    }
    SetSel(nCaretStart, nCaretEnd);
}

void CQVTPMaskEdit::ValidateText(int nStart, int nEnd)
{
    if (m_bPasteProcessing)
        return;
    CFlagScope scope(m_bPasteProcessing);
    CString str;
    GetWindowText(str);
    // SetValue leaves m_str alone when it refuses, so the last accepted value can be written back
    // together with the selection from before the edit.
    if (!SetValue(str, TRUE))
    {
        OnRefuse();
        SetWindowText(m_str);
        SetSel(nStart, nEnd);
        SendMessage(EM_SCROLLCARET);
    }
}

int CQVTPMaskEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    CFlagScope scope(m_bPasteProcessing);
    SetWindowText(m_str);
    return 0;
}

LRESULT CQVTPMaskEdit::OnSetText(WPARAM, LPARAM lp)
{
    // Lets internal updates and the nested SetWindowText below through to the control without
    // another check.
    if (m_bSetTextProcessing || m_bPasteProcessing)
        return Default();
    CFlagScope scope(m_bSetTextProcessing);
    const CString strText = lp != 0 ? (LPCTSTR)lp : _T("");
    if (!SetValue(strText, !m_bSetMaskedCharsOnly))
        return FALSE;
    // The stored value can differ from the text sent, such as "12-3" stored as "12-3_". The
    // control must show the stored one, so that is sent instead.
    if (m_str != strText)
        return ::SetWindowText(m_hWnd, m_str);
    return Default();
}

LRESULT CQVTPMaskEdit::OnGetText(WPARAM wp, LPARAM lp)
{
    if (m_bPasteProcessing)
        return Default();
    if (wp == 0 || lp == 0)
        return 0;
    const CString str = m_bGetMaskedCharsOnly ? GetInputText(TRUE) : m_str;
    // The size in wp counts the terminating null, so a buffer of 4 gets at most 3 characters. The
    // returned count leaves the null out.
    const int n = std::min(str.GetLength(), (int)wp - 1);
    LPTSTR pBuffer = (LPTSTR)lp;
    memcpy(pBuffer, (LPCTSTR)str, n * sizeof(TCHAR));
    pBuffer[n] = 0;
    return n;
}

LRESULT CQVTPMaskEdit::OnGetTextLength(WPARAM, LPARAM)
{
    if (m_bPasteProcessing)
        return Default();
    // Must make the same choice as OnGetText, since callers size their buffer by this length.
    return m_bGetMaskedCharsOnly ? GetInputText(TRUE).GetLength() : m_str.GetLength();
}

// ---- characters --------------------------------------------------------------------------

void CQVTPMaskEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (GetStyle() & ES_READONLY)
    {
        CQVTPEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    const TCHAR ch = (TCHAR)nChar;
    if (iswprint((wint_t)ch) && !IsCtrlDown())
    {
        OnCharInput(ch);
        return;
    }
    // In masked mode OnKeyDown has already carried out Backspace; passing its WM_CHAR on would
    // make the control delete once more.
    if (HasMask() && (ch == _T('.') || ch == VK_BACK))
        return;
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    CQVTPEdit::OnChar(nChar, nRepCnt, nFlags);
    ValidateText(nStart, nEnd);
}

void CQVTPMaskEdit::OnCharInput(TCHAR ch)
{
    const DWORD dwStyle = GetStyle();
    if (dwStyle & ES_UPPERCASE)
        ch = (TCHAR)towupper((wint_t)ch);
    else if (dwStyle & ES_LOWERCASE)
        ch = (TCHAR)towlower((wint_t)ch);

    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    int nRangeStart = 0, nRangeEnd = 0;
    // Limits the selection to the run at its start: in "__-__" a selection of 1..4 becomes 1..2,
    // and a caret on the literal at 2 moves to 3.
    if (HasMask() && RangeAtOrAfter(nStart, nRangeStart, nRangeEnd))
    {
        if (nStart < nRangeStart)
            nStart = nRangeStart;
        if (nEnd > nRangeEnd)
            nEnd = nRangeEnd;
        nEnd = std::max(nEnd, nStart);
    }

    if (nStart != nEnd)
    {
        if (!IsValidChar(ch, nStart))
        {
            OnRefuse();
            return;
        }
        if (m_strInputTemplate.IsEmpty())
        {
            // Goes past OnChar to the window procedure, so the case-converted character is used
            // and this method is not entered again.
            CQVTPEdit::DefWindowProc(WM_CHAR, ch, 0);
            ValidateText(nStart, nEnd);
            return;
        }
        int nGroupStart = 0, nGroupEnd = 0;
        GroupAt(nStart, nGroupStart, nGroupEnd);
        const int nGroupLen = nGroupEnd - nStart;
        // A selection reaching beyond the group is refused and the group selected instead, because
        // closing the gap would move characters under a different mask code.
        if (nGroupLen < nEnd - nStart)
        {
            OnRefuse();
            SetSel(nGroupStart, nGroupEnd);
            return;
        }
        // The character replaces the selection, the rest of the group closes up and placeholders
        // fill its end. With mask "DDDD" and value "1234", typing 9 over 1..3 builds "94_", so the
        // value becomes "194_".
        CString strGroup = CString(ch) + m_str.Mid(nEnd, nGroupEnd - nEnd);
        while (strGroup.GetLength() < nGroupLen)
            strGroup += m_chMaskInputTemplate;
        m_str = m_str.Left(nStart) + strGroup + m_str.Mid(nGroupEnd);
        ShowValue(nStart + 1, nStart + 1);
        return;
    }

    if (!HasMask())
    {
        if (IsValidChar(ch, nStart))
        {
            CQVTPEdit::DefWindowProc(WM_CHAR, ch, 0);
            ValidateText(nStart, nEnd);
        }
        else
        {
            OnRefuse();
        }
        return;
    }

    int nPos = nStart;
    if (!IsInputPos(nPos))
    {
        nPos = FirstInputAtOrAfter(nPos);
        if (nPos < 0)
        {
            OnRefuse();
            return;
        }
    }
    if (!IsValidChar(ch, nPos))
    {
        OnRefuse();
        return;
    }
    m_str.SetAt(nPos, ch);
    int nCaret = nPos + 1;
    // Skips literals for the next key: after position 1 in "__-__" the caret goes to 3. With no
    // input position left it stays behind the character just typed.
    if (!IsInputPos(nCaret))
    {
        const int nNext = FirstInputAtOrAfter(nCaret);
        if (nNext >= 0)
            nCaret = nNext;
    }
    ShowValue(nCaret, nCaret);
}

// ---- keys ----------------------------------------------------------------------------------

void CQVTPMaskEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL bReadOnly = (GetStyle() & ES_READONLY) != 0;
    if (bReadOnly || !HasMask())
    {
        if (!bReadOnly && ((nChar == VK_DELETE && !IsShiftDown()) || nChar == VK_BACK))
        {
            int nStart = 0, nEnd = 0;
            GetSel(nStart, nEnd);
            CQVTPEdit::OnKeyDown(nChar, nRepCnt, nFlags);
            ValidateText(nStart, nEnd);
            return;
        }
        CQVTPEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    switch (nChar)
    {
    case VK_DELETE:
        // Shift+Delete is the edit control's shortcut for cut, so it is left to the control.
        if (IsShiftDown())
            break;
        DeleteChars(FALSE);
        return;
    case VK_BACK:
        DeleteChars(TRUE);
        return;
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        Navigate(nChar);
        return;
    case VK_INSERT:
        // Ctrl+Insert and Shift+Insert copy and paste, so they go on to the control; Insert alone
        // is swallowed.
        if (!IsCtrlDown() && !IsShiftDown())
            return;
        break;
    default:
        break;
    }
    CQVTPEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CQVTPMaskEdit::DeleteChars(BOOL bBackspace)
{
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    const int nLength = m_str.GetLength();
    // A full selection may span several runs, which the range check below would refuse, so it is
    // handled first.
    if (nStart == 0 && nEnd == nLength && nEnd > 0)
    {
        m_str = EmptyValue();
        const int nFirst = std::max(FirstInputAtOrAfter(0), 0);
        ShowValue(nFirst, nFirst);
        return;
    }

    int nRangeStart = 0, nRangeEnd = 0;
    if (!CaretRange(nStart, nRangeStart, nRangeEnd) || nEnd > nRangeEnd)
    {
        OnRefuse();
        if (RangeAtOrAfter(nStart, nRangeStart, nRangeEnd) || RangeAtOrBefore(nStart, nRangeStart, nRangeEnd))
            SetSel(nRangeStart, nRangeEnd);
        return;
    }

    if (nStart == nEnd)
    {
        int nPos = nStart;
        if (bBackspace)
        {
            // Steps back over literals: in "12-34" with mask "DD DD" and the caret at 3, Backspace
            // clears position 1 and gives "1_-34".
            nPos = LastInputBefore(nStart);
            if (nPos < 0)
            {
                OnRefuse();
                return;
            }
        }
        else if (!IsInputPos(nPos))
        {
            OnRefuse();
            return;
        }
        int nGroupStart = 0, nGroupEnd = 0;
        GroupAt(nPos, nGroupStart, nGroupEnd);
        // Works on a copy, so a refusal midway leaves m_str whole. Characters behind nPos move
        // left within the group: Delete at 1 in "1234" with mask "DDDD" gives "134_".
        CString strNew = m_str;
        for (int i = nPos; i < nGroupEnd - 1; i++)
        {
            const TCHAR ch = m_str[i + 1];
            if (ch != m_chMaskInputTemplate && !IsMaskedChar(ch, m_strMask[i]))
            {
                OnRefuse();
                return;
            }
            strNew.SetAt(i, ch);
        }
        strNew.SetAt(nGroupEnd - 1, m_chMaskInputTemplate);
        m_str = strNew;
        ShowValue(nPos, nPos);
        return;
    }

    int nGroupStart = 0, nGroupEnd = 0;
    GroupAt(nStart, nGroupStart, nGroupEnd);
    if (nGroupEnd - nStart < nEnd - nStart)
    {
        OnRefuse();
        SetSel(nGroupStart, nGroupEnd);
        return;
    }
    // Closes up as typing does, without a new character: deleting 1..3 from "1234" under "DDDD"
    // keeps "4", pads it to "4__" and gives "14__".
    CString strGroup = m_str.Mid(nEnd, nGroupEnd - nEnd);
    while (strGroup.GetLength() < nGroupEnd - nStart)
        strGroup += m_chMaskInputTemplate;
    m_str = m_str.Left(nStart) + strGroup + m_str.Mid(nGroupEnd);
    ShowValue(nStart, nStart);
}

// Home and End look for the run at the caret before trying others, so they do not jump to the ends
// of the whole text. nNew stays -1 when there is nowhere to go, which ends in OnRefuse.
void CQVTPMaskEdit::Navigate(UINT nChar)
{
    if (FirstInputAtOrAfter(0) < 0)
    {
        OnRefuse();
        return;
    }
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // The caret is the end the last move left; the anchor the other one.
    const BOOL bCaretAtStart = m_bCaretAtStart && nStart != nEnd;
    int nCaret = bCaretAtStart ? nStart : nEnd;
    const int nAnchor = bCaretAtStart ? nEnd : nStart;
    const BOOL bCtrl = IsCtrlDown();
    int nRangeStart = 0, nRangeEnd = 0;
    int nNew = -1;

    switch (nChar)
    {
    case VK_HOME:
        if (RangeAtOrBefore(nCaret, nRangeStart, nRangeEnd) || RangeAtOrAfter(0, nRangeStart, nRangeEnd))
            nNew = nRangeStart;
        break;
    case VK_END:
        if (CaretRange(nCaret, nRangeStart, nRangeEnd) || RangeAtOrAfter(nCaret, nRangeStart, nRangeEnd) ||
            RangeAtOrBefore(m_strInputTemplate.GetLength(), nRangeStart, nRangeEnd))
            nNew = nRangeEnd;
        break;
    case VK_LEFT:
    case VK_UP:
        if (!CaretRange(nCaret, nRangeStart, nRangeEnd) && !RangeAtOrAfter(nCaret, nRangeStart, nRangeEnd))
            RangeAtOrBefore(nCaret, nRangeStart, nRangeEnd);
        if (!bCtrl && nCaret > nRangeStart && nCaret <= nRangeEnd)
        {
            nNew = nCaret - 1;
        }
        else if (bCtrl && nCaret > nRangeStart && nCaret <= nRangeEnd)
        {
            nNew = nRangeStart;
        }
        else
        {
            int nPrevStart = 0, nPrevEnd = 0;
            const int nPrevPos = LastInputBefore(std::min(nCaret, (int)nRangeStart));
            // Plain Left lands behind the previous run and Ctrl+Left at its start: from 3 in
            // "__-__" that is 2 or 0.
            if (nPrevPos >= 0 && RangeAtOrAfter(nPrevPos, nPrevStart, nPrevEnd))
                nNew = bCtrl ? nPrevStart : nPrevEnd;
        }
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (!CaretRange(nCaret, nRangeStart, nRangeEnd))
            RangeAtOrAfter(nCaret, nRangeStart, nRangeEnd);
        if (!bCtrl && nCaret >= nRangeStart && nCaret < nRangeEnd)
        {
            nNew = nCaret + 1;
        }
        else
        {
            int nNextStart = 0, nNextEnd = 0;
            // From the end of a run, Right jumps over the literals: caret 2 in "__-__" goes to 3.
            if (RangeAtOrAfter(std::max(nCaret, nRangeEnd), nNextStart, nNextEnd) && nNextStart >= nRangeEnd &&
                nNextStart > nCaret)
                nNew = nNextStart;
            else if (nCaret < nRangeStart)
                nNew = nRangeStart;
        }
        break;
    default:
        break;
    }
    if (nNew < 0)
    {
        OnRefuse();
        return;
    }
    if (IsShiftDown())
    {
        // The control reports a selection in ascending order without saying which end is moving,
        // so that is remembered for the next move.
        m_bCaretAtStart = nNew < nAnchor;
        SetSel(std::min(nNew, nAnchor), std::max(nNew, nAnchor));
    }
    else
    {
        m_bCaretAtStart = FALSE;
        SetSel(nNew, nNew);
    }
}

void CQVTPMaskEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (HasMask())
    {
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        int nRangeStart = 0, nRangeEnd = 0;
        if (CaretRange(nStart, nRangeStart, nRangeEnd) || RangeAtOrAfter(nStart, nRangeStart, nRangeEnd) ||
            RangeAtOrBefore(nStart, nRangeStart, nRangeEnd))
        {
            // Pulls both ends into one run: in "12-34" with template "__-__", a mouse selection of
            // 1..4 becomes 1..2.
            const int nNewStart = std::min(std::max(nStart, nRangeStart), nRangeEnd);
            const int nNewEnd = std::min(std::max(nEnd, nNewStart), nRangeEnd);
            if (nNewStart != nStart || nNewEnd != nEnd)
                SetSel(nNewStart, nNewEnd);
        }
    }
    CQVTPEdit::OnLButtonUp(nFlags, point);
}

BOOL CQVTPMaskEdit::OnSetFocusReflect()
{
    int nRangeStart = 0, nRangeEnd = 0;
    if (HasMask() && RangeAtOrAfter(0, nRangeStart, nRangeEnd))
        SetSel(nRangeStart, nRangeEnd);
    // FALSE lets the parent receive the focus notification as well.
    return FALSE;
}

// ---- clipboard -----------------------------------------------------------------------------

LRESULT CQVTPMaskEdit::OnCut(WPARAM, LPARAM)
{
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    CString strText;
    {
        CFlagScope scope(m_bPasteProcessing);
        // Default repeats the message being handled, so the control cuts for WM_CUT and just
        // deletes when OnClear led here.
        Default();
        GetWindowText(strText);
    }
    if (!SetValue(strText, TRUE))
        OnRefuse();
    int nRangeStart = nStart, nRangeEnd = nStart;
    if (HasMask())
        RangeAtOrAfter(nStart, nRangeStart, nRangeEnd);
    // Shows m_str in either case: the shortened text fitted back into the mask, such as "12-4" as
    // "12-4_", or the old value after a refusal.
    ShowValue(nRangeStart, nRangeStart);
    return 0;
}

LRESULT CQVTPMaskEdit::OnClear(WPARAM wp, LPARAM lp)
{
    return OnCut(wp, lp);
}

LRESULT CQVTPMaskEdit::OnPaste(WPARAM, LPARAM)
{
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    CString strText;
    int nNewStart = 0, nNewEnd = 0;
    {
        CFlagScope scope(m_bPasteProcessing);
        // The control pastes into its own raw text, which is read back to pick out what was
        // inserted; ShowValue replaces that text at the end.
        Default();
        GetWindowText(strText);
        GetSel(nNewStart, nNewEnd);
    }
    const int nPastedEnd = std::max(nEnd, nNewEnd);
    const CString strPasted = strText.Mid(nStart, std::max(nPastedEnd - nStart, 0));

    BOOL bOk;
    if (m_bSetMaskedCharsOnly)
    {
        const CString strBase = GetInputText(TRUE);
        int nInputStart = 0;
        // Turns the caret position into a count of input characters: 3 in "__-__" has 2 before it.
        for (int i = 0; i < nStart; i++)
            if (!HasMask() || IsInputPos(i))
                nInputStart++;
        CString strNew = strBase.Left(nInputStart) + strPasted;
        strNew += HasMask() ? strBase.Mid(nInputStart + strPasted.GetLength()) : strBase.Mid(nInputStart);
        bOk = SetValue(strNew, FALSE);
    }
    else
    {
        CString strNew = m_str.Left(nStart) + strPasted;
        // Under a mask the pasted text overwrites: "56" at 0 in "12-34" gives "56-34". Without one
        // it takes the place of the selection.
        strNew += HasMask() ? m_str.Mid(nStart + strPasted.GetLength()) : m_str.Mid(nEnd);
        bOk = SetValue(strNew, TRUE);
    }
    if (!bOk)
        OnRefuse();
    int nRangeStart = nStart, nRangeEnd = nStart;
    if (HasMask())
        RangeAtOrAfter(nStart, nRangeStart, nRangeEnd);
    ShowValue(nRangeStart, nRangeStart);
    return 0;
}
