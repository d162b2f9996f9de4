// Dialog data exchange and validation.
#include "winstate.h"

#include <cerrno>
#include <cfloat>
#include <cwchar>
#include <cwctype>

// ---- UpdateData ---------------------------------------------------------------------------
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // The exchange object lives for one pass and carries the direction and the last control
    // touched. The first DDX or DDV call that fails throws out of DoDataExchange, so when saving,
    // members exchanged before that point already hold their new values.
    CDataExchange dx(this, bSaveAndValidate);
    AFX_THREAD_WND_STATE& state = AfxThreadWndState();
    // The old handle is put back at the end instead of NULL, so an UpdateData nested inside
    // another on this thread leaves the outer window's entry as it was.
    HWND hWndOldLockout = state.hLockoutNotifyWindow;
    state.hLockoutNotifyWindow = m_hWnd;

    BOOL bOK = FALSE;
    try
    {
        DoDataExchange(&dx);
        // Reached only when DoDataExchange returns normally; a throw skips it and leaves FALSE for
        // the caller.
        bOK = TRUE;
    }
    catch (CUserException* e)
    {
        // CUserException derives from CException, so this handler has to stand first. Behind the
        // general one, a failed validation would bring up a second message box.
        e->Delete(); // the user was told already
    }
    catch (CException* e)
    {
        // The text is copied into a local buffer because the exception object is deleted before
        // the box opens.
        TCHAR szText[512] = {0};
        if (!e->GetErrorMessage(szText, 512))
            lstrcpyn(szText, AfxLoadLayerString(AFX_IDP_INTERNAL_FAILURE), 512);
        e->Delete();
        AfxMessageBox(szText, MB_ICONSTOP);
    }
    state.hLockoutNotifyWindow = hWndOldLockout;
    return bOK;
}

// A window without an override exchanges nothing, so UpdateData on it returns TRUE.
void CWnd::DoDataExchange(CDataExchange*) {}

// ---- CDataExchange ----------------------------------------------------------------------------
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// Besides finding the control, this records its handle as the last control. Fail sets the focus
// there and DDV_MaxChars limits its text, so a DDV call belongs directly after the DDX call for
// the same control.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // The throw ends the whole exchange: UpdateData shows the exception's message and returns
    // FALSE.
    if (hWndCtrl == NULL)
        AfxThrowNotSupportedException(); // no control with that id
    m_idLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag for every control.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // The focus moves only when saving, where the user has to correct an entry. For an edit
    // control the whole text is selected as well, so typing replaces it.
    if (m_bSaveAndValidate && m_idLastControl != NULL)
    {
        ::SetFocus(m_idLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_idLastControl, EM_SETSEL, 0, -1);
    }
    // Throws in both directions, so Fail does not return and code after a call to it is not
    // reached.
    AfxThrowUserException();
}

// ---- Helpers ---------------------------------------------------------------------------------------
namespace
{
CString WindowText(HWND hWnd)
{
    CString str;
    // The buffer holds nLen characters plus the terminator: "abc" gives 3 and the read asks for 4.
    // The reported length may exceed the real one, so ReleaseBuffer counts the characters again.
    int nLen = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, str.GetBufferSetLength(nLen), nLen + 1);
    str.ReleaseBuffer();
    return str;
}

[[noreturn]] void FailWithPrompt(CDataExchange* pDX, UINT nIDPrompt)
{
    // The box has to come first, since Fail leaves by throwing.
    AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// The whole text must be the number, white space around it allowed.
bool OnlySpaceLeft(const wchar_t* psz)
{
    while (*psz != 0 && iswspace(*psz))
        ++psz;
    return *psz == 0;
}

bool ParseSigned(const CString& str, long long nMin, long long nMax, long long& value)
{
    const wchar_t* psz = str.GetString();
    wchar_t* pszEnd = NULL;
    // wcstoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    long long n = wcstoll(psz, &pszEnd, 10);
    // pszEnd equal to psz means no digits, as with empty text. " 12 " passes, "12a" stops at the
    // "a" and fails, and "40000" fails for a short because nMax is 32767. The output value is
    // written only on success.
    if (pszEnd == psz || errno == ERANGE || !OnlySpaceLeft(pszEnd) || n < nMin || n > nMax)
        return false;
    value = n;
    return true;
}

bool ParseUnsigned(const CString& str, unsigned long long nMax, unsigned long long& value)
{
    const wchar_t* psz = str.GetString();
    // Leading space is skipped by hand so that the sign test sees the first real character.
    // wcstoull accepts a minus and wraps: "-1" would come back as the largest 64-bit value and
    // pass for a ULONGLONG.
    while (*psz != 0 && iswspace(*psz))
        ++psz;
    if (*psz == L'-')
        return false; // no wrap-around of negative numbers
    wchar_t* pszEnd = NULL;
    errno = 0;
    unsigned long long n = wcstoull(psz, &pszEnd, 10);
    if (pszEnd == psz || errno == ERANGE || !OnlySpaceLeft(pszEnd) || n > nMax)
        return false;
    value = n;
    return true;
}

bool ParseReal(const CString& str, double& value)
{
    const wchar_t* psz = str.GetString();
    wchar_t* pszEnd = NULL;
    errno = 0;
    // wcstod also reads exponents, so "1e3" gives 1000. A number too large for a double sets
    // ERANGE and is refused.
    double d = wcstod(psz, &pszEnd);
    if (pszEnd == psz || errno == ERANGE || !OnlySpaceLeft(pszEnd))
        return false;
    value = d;
    return true;
}

// T may be any signed integer type whose limits are passed as nMin and nMax. Those limits make the
// narrowing cast after parsing lossless. When parsing fails, the prompt is shown and value keeps
// its old content.
template <typename T> void TextSigned(CDataExchange* pDX, int nIDC, T& value, long long nMin, long long nMax, UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        long long n = 0;
        if (!ParseSigned(WindowText(hWndCtrl), nMin, nMax, n))
            FailWithPrompt(pDX, nIDPrompt);
        value = (T)n;
    }
    else
    {
        CString str;
        // Widening to 64 bits lets one format string serve all the signed types.
        str.Format(_T("%I64d"), (long long)value);
        ::SetWindowText(hWndCtrl, str);
    }
}

template <typename T> void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long nMax, UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        unsigned long long n = 0;
        if (!ParseUnsigned(WindowText(hWndCtrl), nMax, n))
            FailWithPrompt(pDX, nIDPrompt);
        value = (T)n;
    }
    else
    {
        CString str;
        // The cast also makes a BYTE print as a number: 65 appears as "65" and not as a letter.
        str.Format(_T("%I64u"), (unsigned long long)value);
        ::SetWindowText(hWndCtrl, str);
    }
}

void TextReal(CDataExchange* pDX, int nIDC, double& value, int nDigits)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        double d = 0;
        if (!ParseReal(WindowText(hWndCtrl), d))
            FailWithPrompt(pDX, AFX_IDP_PARSE_REAL);
        value = d;
    }
    else
    {
        CString str;
        // nDigits counts significant digits, not decimals. With 6, the value 1234567 is shown as
        // 1.23457e+06, so loading and then saving can round a member.
        str.Format(_T("%.*g"), nDigits, value);
        ::SetWindowText(hWndCtrl, str);
    }
}
}

// ---- DDX_Text ------------------------------------------------------------------------------------
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        ::SetWindowText(hWndCtrl, value);
}

// nMaxLen counts the terminator: with 10, at most nine characters are stored and longer text is
// cut without a prompt.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        ::GetWindowText(hWndCtrl, value, nMaxLen);
    else
        ::SetWindowText(hWndCtrl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { TextUnsigned(pDX, nIDC, value, 255, AFX_IDP_PARSE_BYTE); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value) { TextSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextUnsigned(pDX, nIDC, value, UINT_MAX, AFX_IDP_PARSE_UINT); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) { TextUnsigned(pDX, nIDC, value, ULONG_MAX, AFX_IDP_PARSE_UINT); }
// The limits are those of long long itself, so overflow shows up only through errno, not through
// the range test in ParseSigned.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value) { TextSigned(pDX, nIDC, value, LLONG_MIN, LLONG_MAX, AFX_IDP_PARSE_INT); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value) { TextUnsigned(pDX, nIDC, value, ULLONG_MAX, AFX_IDP_PARSE_UINT); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, DBL_DIG); }

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    // The work is done in a double, shown with FLT_DIG digits so that 0.1f appears as 0.1 and not
    // with the extra digits of its double form. The member is written back only when saving.
    double d = value;
    TextReal(pDX, nIDC, d, FLT_DIG);
    if (pDX->m_bSaveAndValidate)
        value = (float)d;
}

// ---- Buttons -------------------------------------------------------------------------------------
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    // The button state passes through unchanged, so a three-state box can also give 2 for the
    // indeterminate state.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0);
    else
        ::SendMessage(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
}

// nIDC is the first radio button of its group; value is the index of the checked one, -1 for none.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // Counts radio buttons only. In a group of radio, radio, static text, radio, the last button
    // has index 2 because the text is passed over without counting.
    int iButton = 0;
    do
    {
        if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        {
            if (pDX->m_bSaveAndValidate)
            {
                if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = iButton;
            }
            else
            {
                ::SendMessage(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            iButton++;
        }
        // Steps in Z order, which for dialog controls is normally the tab order. The WS_GROUP test
        // comes after the step because the first button carries that style itself; testing it
        // earlier would end the walk at once.
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != NULL && !(::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

// ---- List and combo boxes ----------------------------------------------------------------------------
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    // When loading, LB_SELECTSTRING takes the first item that begins with the text, so "Re"
    // selects "Red". If nothing matches, the selection is cleared.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        int nIndex = (int)::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
        // Emptied first, so a list without a selection yields an empty string and not the member's
        // old text.
        value.Empty();
        if (nIndex != LB_ERR)
        {
            int nLen = (int)::SendMessage(hWndCtrl, LB_GETTEXTLEN, nIndex, 0);
            ::SendMessage(hWndCtrl, LB_GETTEXT, nIndex, (LPARAM)value.GetBufferSetLength(nLen));
            value.ReleaseBuffer(nLen);
        }
    }
    else if (::SendMessage(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)value.GetString()) == LB_ERR)
    {
        ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)-1, 0);
    }
}

void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        // Saving needs no exact variant, since the selected item's full text is read either way.
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    // LB_ERR is -1, the same index that clears the selection, so a missing string needs no branch
    // of its own.
    int i = (int)::SendMessage(hWndCtrl, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)value.GetString());
    ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)i, 0);
}

// Without a selection the list reports LB_ERR, so index becomes -1; loading -1 clears the
// selection again.
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
    else
        ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        int nLen = ::GetWindowTextLength(hWndCtrl);
        // Window text comes first because it also covers text typed into the edit part; the list
        // selection is asked only when that text is empty.
        if (nLen > 0)
        {
            value = WindowText(hWndCtrl);
        }
        else
        {
            // A drop-down list may not report its selection as window text.
            value.Empty();
            int nIndex = (int)::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0);
            if (nIndex != CB_ERR)
            {
                nLen = (int)::SendMessage(hWndCtrl, CB_GETLBTEXTLEN, nIndex, 0);
                ::SendMessage(hWndCtrl, CB_GETLBTEXT, nIndex, (LPARAM)value.GetBufferSetLength(nLen));
                value.ReleaseBuffer(nLen);
            }
        }
    }
    else if (::SendMessage(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)value.GetString()) == CB_ERR)
    {
        ::SetWindowText(hWndCtrl, value); // not in the list: shown as typed text
    }
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    int i = (int)::SendMessage(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)value.GetString());
    // Unlike the list box version, a miss is not sent as an index: the string goes into the edit
    // part as typed text.
    if (i == CB_ERR)
        ::SetWindowText(hWndCtrl, value);
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, (WPARAM)i, 0);
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0);
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(hWndCtrl, SB_CTL);
    else
        ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessage(hWndCtrl, TBM_GETPOS, 0, 0);
    else
        ::SendMessage(hWndCtrl, TBM_SETPOS, TRUE, value);
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Tested before anything else, because UpdateData runs this many times over a dialog's life
    // while subclassing is to happen once. The later passes also leave the last control unchanged.
    if (rControl.m_hWnd != NULL)
        return; // bound on the first exchange
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException(); // the control belongs to another object
}

// ---- Validation ---------------------------------------------------------------------------------------
namespace
{
void FailRange(CDataExchange* pDX, UINT nIDPrompt, const CString& strMin, const CString& strMax)
{
    // This is why the function can return, unlike FailWithPrompt: when loading, an out-of-range
    // member goes to the screen as it is, and the test bites when the user saves.
    if (!pDX->m_bSaveAndValidate)
        return; // the members are out of range before the dialog shows: nothing to ask
    CString strPrompt;
    AfxFormatString2(strPrompt, nIDPrompt, strMin, strMax);
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// Both limits are inclusive. They are turned into text only after the test has failed, so a valid
// value costs two comparisons.
template <typename T> void CheckSigned(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (value >= minVal && value <= maxVal)
        return;
    CString strMin;
    CString strMax;
    strMin.Format(_T("%I64d"), (long long)minVal);
    strMax.Format(_T("%I64d"), (long long)maxVal);
    FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, strMin, strMax);
}

template <typename T> void CheckUnsigned(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (value >= minVal && value <= maxVal)
        return;
    CString strMin;
    CString strMax;
    strMin.Format(_T("%I64u"), (unsigned long long)minVal);
    strMax.Format(_T("%I64u"), (unsigned long long)maxVal);
    FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, strMin, strMax);
}

void CheckReal(CDataExchange* pDX, double value, double minVal, double maxVal, int nDigits)
{
    // A NaN fails both comparisons and so counts as out of range.
    if (value >= minVal && value <= maxVal)
        return;
    CString strMin;
    CString strMax;
    strMin.Format(_T("%.*g"), nDigits, minVal);
    strMax.Format(_T("%.*g"), nDigits, maxVal);
    FailRange(pDX, AFX_IDP_PARSE_REAL_RANGE, strMin, strMax);
}
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    // When saving, the length of the member is tested, which the DDX call before it has just
    // filled: with a limit of 5, "abcde" passes and "abcdef" prompts.
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars)
    {
        CString strChars;
        strChars.Format(_T("%d"), nChars);
        CString strPrompt;
        AfxFormatString1(strPrompt, AFX_IDP_PARSE_STRING_SIZE, strChars);
        AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        pDX->Fail();
    }
    else if (!pDX->m_bSaveAndValidate && pDX->m_idLastControl != NULL)
    {
        // Typing stops at the limit too.
        TCHAR szClass[16] = {0};
        ::GetClassName(pDX->m_idLastControl, szClass, 16);
        // A combo box takes its own limit message; the other classes are treated as edit controls.
        // The class name is compared without regard to case.
        UINT nMsg = lstrcmpi(szClass, _T("ComboBox")) == 0 ? CB_LIMITTEXT : EM_LIMITTEXT;
        ::SendMessage(pDX->m_idLastControl, nMsg, (WPARAM)nChars, 0);
    }
}

void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) { CheckUnsigned(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) { CheckSigned(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { CheckSigned(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) { CheckSigned(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) { CheckUnsigned(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) { CheckUnsigned(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal) { CheckSigned(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal) { CheckUnsigned(pDX, value, minVal, maxVal); }
// The limits in the prompt are printed with the same number of digits DDX_Text uses for a float,
// so both read alike on the screen.
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) { CheckReal(pDX, value, minVal, maxVal, FLT_DIG); }
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) { CheckReal(pDX, value, minVal, maxVal, DBL_DIG); }
void AFXAPI DDV_MinMaxSlider(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) { CheckUnsigned(pDX, value, minVal, maxVal); }
