// Tagged text: element reader and writers, entity coding, scalar values, lists,
// resource and UTF-8 loading.
#include "QVTPTagManager.h"

#include <algorithm>
#include <cwctype>
#include <cstdlib>

BOOL CQVTPTagManager::s_bFormatOutput = TRUE;
COLORREF CQVTPTagManager::s_clrRecolorBase = (COLORREF)-1;
COLORREF CQVTPTagManager::s_clrRecolorTarget = (COLORREF)-1;

namespace {

struct EntityRow
{
    LPCTSTR entity;
    TCHAR ch;
};

// "&#0A;" stands for CR and "&#0D;" for LF: stored descriptions use this pairing.
const EntityRow kEntities[] = {
    {_T("&amp;"), _T('&')},   {_T("&lt;"), _T('<')},    {_T("&gt;"), _T('>')},
    {_T("&quot;"), _T('"')},  {_T("&apos;"), _T('\'')}, {_T("&circ;"), _T('^')},
    {_T("&tilde;"), _T('~')}, {_T("&#09;"), _T('\t')},  {_T("&#0A;"), _T('\r')},
    {_T("&#0D;"), _T('\n')},
};

} // namespace

CQVTPTagManager::CQVTPTagManager(LPCTSTR lpszText)
    : m_bBufferStale(FALSE), m_nGapStart(0), m_nGapEnd(0), m_nHints(0), m_nNextHint(0)
{
    SetText(lpszText);
}

CQVTPTagManager::~CQVTPTagManager()
{
}

void CQVTPTagManager::SetText(LPCTSTR lpszText)
{
    // The joined copy is made only when someone asks for it.
    m_bBufferStale = TRUE;
    const int n = lpszText != NULL ? (int)_tcslen(lpszText) : 0;
    m_chars.resize(n + 1);
    if (n > 0)
        memcpy(m_chars.data(), lpszText, n * sizeof(TCHAR));
    m_chars[n] = 0;
    m_nGapStart = m_nGapEnd = 0;
    m_nHints = 0;
    m_nNextHint = 0;
}

const CString& CQVTPTagManager::GetBuffer() const
{
    if (m_bBufferStale)
    {
        const int n = TextLength();
        LPTSTR p = m_strBuffer.GetBuffer(n);
        memcpy(p, m_chars.data(), m_nGapStart * sizeof(TCHAR));
        memcpy(p + m_nGapStart, m_chars.data() + m_nGapEnd, (n - m_nGapStart) * sizeof(TCHAR));
        m_strBuffer.ReleaseBuffer(n);
        m_bBufferStale = FALSE;
    }
    return m_strBuffer;
}

// Puts the gap before text position nPos.
void CQVTPTagManager::MoveGap(int nPos)
{
    TCHAR* p = m_chars.data();
    if (nPos < m_nGapStart)
    {
        const int n = m_nGapStart - nPos;
        memmove(p + m_nGapEnd - n, p + nPos, n * sizeof(TCHAR));
        m_nGapStart -= n;
        m_nGapEnd -= n;
    }
    else if (nPos > m_nGapStart)
    {
        const int n = nPos - m_nGapStart;
        memmove(p + m_nGapStart, p + m_nGapEnd, n * sizeof(TCHAR));
        m_nGapStart += n;
        m_nGapEnd += n;
    }
}

// Removes text positions nStart to nEnd (exclusive) by widening the gap.
void CQVTPTagManager::CutText(int nStart, int nEnd)
{
    MoveGap(nStart);
    m_nGapEnd += nEnd - nStart;
    m_bBufferStale = TRUE;
    // Text before nStart is unchanged; a marker may now start across the cut.
    for (int i = 0; i < m_nHints; i++)
    {
        SearchHint& hint = m_hints[i];
        hint.nNoneBefore = std::min(hint.nNoneBefore, std::max(0, nStart - (hint.nTagLen + 2) + 1));
    }
}

BOOL CQVTPTagManager::LoadFromResource(LPCTSTR lpszName, LPCTSTR lpszType)
{
    if (lpszName == NULL || lpszType == NULL)
        return FALSE;
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResource(hInst, lpszName, lpszType);
    if (hRes == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
    if (hGlobal == NULL)
        return FALSE;
    const char* pData = (const char*)::LockResource(hGlobal);
    const DWORD cbSize = ::SizeofResource(hInst, hRes);
    if (pData == NULL)
    {
        ::FreeResource(hGlobal);
        return FALSE;
    }
    // The text ends at the first zero byte or at the resource's end, whichever comes first.
    int cb = 0;
    while ((DWORD)cb < cbSize && pData[cb] != 0)
        cb++;
    CString str;
    if (cb > 0)
    {
        const int cch = ::MultiByteToWideChar(CP_ACP, 0, pData, cb, NULL, 0);
        if (cch > 0)
        {
            LPWSTR p = str.GetBuffer(cch);
            ::MultiByteToWideChar(CP_ACP, 0, pData, cb, p, cch);
            str.ReleaseBuffer(cch);
        }
    }
    ::FreeResource(hGlobal);
    SetText(str);
    return TRUE;
}

BOOL CQVTPTagManager::TakeElement(LPCTSTR lpszTag, CString& strValue)
{
    if (lpszTag == NULL || *lpszTag == 0)
        return FALSE;
    // The markers "<tag>" and "</tag>", built by hand: formatting them would cost more
    // than reading a small element.
    const int nTagLen = (int)_tcslen(lpszTag);
    const int nOpenLen = nTagLen + 2;
    const int nCloseLen = nTagLen + 3;
    TCHAR szMarkers[2 * (MaxHintTag + 1) + 8];
    std::vector<TCHAR> longMarkers;
    TCHAR* pOpen = szMarkers;
    if (nTagLen > MaxHintTag)
    {
        longMarkers.resize(2 * nTagLen + 8);
        pOpen = longMarkers.data();
    }
    pOpen[0] = _T('<');
    memcpy(pOpen + 1, lpszTag, nTagLen * sizeof(TCHAR));
    pOpen[nTagLen + 1] = _T('>');
    TCHAR* pClose = pOpen + nOpenLen;
    pClose[0] = _T('<');
    pClose[1] = _T('/');
    memcpy(pClose + 2, lpszTag, nTagLen * sizeof(TCHAR));
    pClose[nTagLen + 2] = _T('>');

    // Where the search may start: earlier reads of the tag found nothing before it.
    SearchHint* pHint = NULL;
    for (int i = 0; i < m_nHints && pHint == NULL; i++)
    {
        if (m_hints[i].nTagLen == nTagLen && _tcscmp(m_hints[i].szTag, lpszTag) == 0)
            pHint = &m_hints[i];
    }
    if (pHint == NULL && nTagLen <= MaxHintTag)
    {
        if (m_nHints < MaxHints)
            pHint = &m_hints[m_nHints++];
        else
        {
            pHint = &m_hints[m_nNextHint];
            m_nNextHint = (m_nNextHint + 1) % MaxHints;
        }
        memcpy(pHint->szTag, lpszTag, (nTagLen + 1) * sizeof(TCHAR));
        pHint->nTagLen = nTagLen;
        pHint->nNoneBefore = 0;
    }
    const int nFrom = pHint != NULL ? pHint->nNoneBefore : 0;

    // With the gap at the search start, the text from there on lies in one piece:
    // text position i is p[i].
    MoveGap(nFrom);
    const TCHAR* p = m_chars.data() + (m_nGapEnd - m_nGapStart);
    const int nLength = TextLength();

    int nStart = -1;
    for (const TCHAR* q = p + nFrom; (q = _tcschr(q, _T('<'))) != NULL && q - p <= nLength - nOpenLen; q++)
    {
        if (_tcsncmp(q, pOpen, nOpenLen) == 0)
        {
            nStart = (int)(q - p);
            break;
        }
    }
    if (nStart < 0)
    {
        if (pHint != NULL)
            pHint->nNoneBefore = std::max(nFrom, nLength - nOpenLen + 1);
        return FALSE;
    }
    if (pHint != NULL)
        pHint->nNoneBefore = nStart;

    const int nLastPos = nLength - nCloseLen;
    int depth = 1;
    int nEnd = -1;
    for (int i = nStart + nOpenLen; i <= nLastPos; i++)
    {
        if (p[i] != _T('<'))
            continue;
        if (i < nLastPos && i + nOpenLen <= nLength && _tcsncmp(p + i, pOpen, nOpenLen) == 0)
        {
            // Documents may come from a module the application was handed: an element
            // nested deeper than any reader goes is taken as malformed, not searched on.
            if (++depth > MaxNesting)
                return FALSE;
            i += nOpenLen - 1;
        }
        else if (_tcsncmp(p + i, pClose, nCloseLen) == 0)
        {
            if (--depth == 0)
            {
                nEnd = i;
                break;
            }
            i += nCloseLen - 1;
        }
    }
    if (nEnd < 0)
        return FALSE;

    // The content without white space at either end.
    int nFirst = nStart + nOpenLen, nLast = nEnd;
    while (nLast > nFirst && iswspace(p[nLast - 1]))
        nLast--;
    while (nFirst < nLast && iswspace(p[nFirst]))
        nFirst++;
    strValue = CString(p + nFirst, nLast - nFirst);
    CutText(nStart, nEnd + nCloseLen);
    return TRUE;
}

BOOL CQVTPTagManager::GetStringElement(LPCTSTR lpszTag, CString& strValue)
{
    return TakeElement(lpszTag, strValue);
}

BOOL CQVTPTagManager::GetTextElement(LPCTSTR lpszTag, CString& strValue)
{
    CString str;
    if (!GetStringElement(lpszTag, str))
        return FALSE;
    DecodeEntities(str);
    strValue = str;
    return TRUE;
}

BOOL CQVTPTagManager::GetBoolElement(LPCTSTR lpszTag, BOOL& bValue)
{
    CString str;
    return TakeElement(lpszTag, str) && BoolFromText(str, bValue);
}

BOOL CQVTPTagManager::GetIntElement(LPCTSTR lpszTag, int& nValue)
{
    CString str;
    return TakeElement(lpszTag, str) && IntFromText(str, nValue);
}

BOOL CQVTPTagManager::GetUIntElement(LPCTSTR lpszTag, UINT& nValue)
{
    CString str;
    return TakeElement(lpszTag, str) && UIntFromText(str, nValue);
}

BOOL CQVTPTagManager::GetDoubleElement(LPCTSTR lpszTag, double& dValue)
{
    CString str;
    return TakeElement(lpszTag, str) && DoubleFromText(str, dValue);
}

// ---- scalar conversions -------------------------------------------------------------

BOOL CQVTPTagManager::BoolFromText(const CString& strText, BOOL& bValue)
{
    if (strText.IsEmpty())
        return FALSE;
    bValue = strText.CompareNoCase(_T("TRUE")) == 0;
    return TRUE;
}

BOOL CQVTPTagManager::IntFromText(const CString& strText, int& nValue)
{
    if (strText.IsEmpty())
        return FALSE;
    nValue = (int)wcstol(strText.GetString(), NULL, 10);
    return TRUE;
}

BOOL CQVTPTagManager::UIntFromText(const CString& strText, UINT& nValue)
{
    if (strText.IsEmpty())
        return FALSE;
    // The unsigned conversion keeps values above 2147483647 (colours with alpha) and
    // reads "-1" as 4294967295.
    nValue = (UINT)wcstoul(strText.GetString(), NULL, 10);
    return TRUE;
}

BOOL CQVTPTagManager::DoubleFromText(const CString& strText, double& dValue)
{
    CString str = strText;
    str.Trim();
    if (str.IsEmpty())
        return FALSE;
    dValue = wcstod(str.GetString(), NULL);
    return TRUE;
}

BOOL CQVTPTagManager::SplitList(const CString& strText, LPCTSTR lpszSeparator, CStringArray& items,
                                BOOL bTrim, BOOL bKeepEmpty)
{
    items.RemoveAll();
    if (strText.IsEmpty())
        return FALSE;
    CString str = strText;
    if (bTrim)
        str.Trim();
    const CString strSep = lpszSeparator != NULL ? lpszSeparator : _T("");
    if (str.IsEmpty() || strSep.IsEmpty() || str.Find(strSep) < 0)
        return FALSE;

    auto add = [&](CString item) {
        if (bTrim)
            item.Trim();
        if (!item.IsEmpty() || bKeepEmpty)
            items.Add(item);
    };
    int nPos;
    while ((nPos = str.Find(strSep)) >= 0)
    {
        add(str.Left(nPos));
        str = str.Mid(nPos + strSep.GetLength());
        if (bTrim)
            str.TrimLeft();
    }
    add(str);
    return items.GetSize() > 0;
}

void CQVTPTagManager::DecodeEntities(CString& str)
{
    if (str.Find(_T('&')) < 0)
        return;
    // One pass from left to right: a decoded character is never read again, so
    // "&amp;lt;" gives "&lt;" back.
    CString out;
    LPCTSTR p = str.GetString();
    const int n = str.GetLength();
    for (int i = 0; i < n;)
    {
        bool matched = false;
        if (p[i] == _T('&'))
        {
            for (const EntityRow& row : kEntities)
            {
                const int len = (int)_tcslen(row.entity);
                if (i + len <= n && _tcsncmp(p + i, row.entity, len) == 0)
                {
                    out += row.ch;
                    i += len;
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            out += p[i++];
    }
    str = out;
}

CString CQVTPTagManager::EncodeEntities(const CString& str)
{
    CString out;
    LPCTSTR p = str.GetString();
    for (int i = 0; i < str.GetLength(); i++)
    {
        LPCTSTR entity = NULL;
        for (const EntityRow& row : kEntities)
        {
            if (row.ch == p[i])
            {
                entity = row.entity;
                break;
            }
        }
        if (entity != NULL)
            out += entity;
        else
            out += p[i];
    }
    return out;
}

// ---- writers --------------------------------------------------------------------------

CString CQVTPTagManager::PutElement(LPCTSTR lpszTag, const CString& strValue, LPCTSTR lpszDefault,
                                    BOOL bForce)
{
    CString str;
    if (lpszDefault != NULL && strValue == lpszDefault)
        return str;
    if (!strValue.IsEmpty() || bForce)
        str.Format(_T("<%s>%s</%s>"), lpszTag, strValue.GetString(), lpszTag);
    return str;
}

void CQVTPTagManager::AppendElement(CString& strBuffer, const CString& strElement)
{
    if (strElement.IsEmpty())
        return;
    if (s_bFormatOutput && !strBuffer.IsEmpty())
        strBuffer += _T("\r\n");
    strBuffer += strElement;
}

void CQVTPTagManager::PutBlockElement(CString& strBuffer, LPCTSTR lpszTag, const CString& strBlock,
                                      BOOL bForce)
{
    if (strBlock.IsEmpty() && !bForce)
        return;
    CString block = strBlock;
    if (s_bFormatOutput)
    {
        if (!block.IsEmpty())
        {
            block.Replace(_T("\r\n"), _T("\r\n\t"));
            block = _T("\r\n\t") + block + _T("\r\n");
        }
        if (!strBuffer.IsEmpty())
            strBuffer += _T("\r\n");
    }
    strBuffer += PutElement(lpszTag, block, NULL, TRUE);
}

CString CQVTPTagManager::PutBoolElement(LPCTSTR lpszTag, BOOL bValue, BOOL bDefault)
{
    if ((bValue != FALSE) == (bDefault != FALSE))
        return CString();
    return PutElement(lpszTag, bValue ? _T("TRUE") : _T("FALSE"), NULL);
}

CString CQVTPTagManager::PutIntElement(LPCTSTR lpszTag, int nValue, int nDefault)
{
    if (nValue == nDefault)
        return CString();
    CString str;
    str.Format(_T("%d"), nValue);
    return PutElement(lpszTag, str, NULL);
}

CString CQVTPTagManager::PutUIntElement(LPCTSTR lpszTag, UINT nValue, UINT nDefault)
{
    if (nValue == nDefault)
        return CString();
    CString str;
    str.Format(_T("%u"), nValue);
    return PutElement(lpszTag, str, NULL);
}

CString CQVTPTagManager::PutDWordElement(LPCTSTR lpszTag, DWORD nValue, DWORD nDefault)
{
    return PutUIntElement(lpszTag, nValue, nDefault);
}

CString CQVTPTagManager::PutDoubleElement(LPCTSTR lpszTag, double dValue, double dDefault)
{
    if (dValue == dDefault)
        return CString();
    CString str;
    str.Format(_T("%f"), dValue);
    return PutElement(lpszTag, str, NULL);
}

CString CQVTPTagManager::PutTextElement(LPCTSTR lpszTag, const CString& strValue,
                                        const CString& strDefault, BOOL bForce)
{
    const CString strEncodedDefault = EncodeEntities(strDefault);
    return PutElement(lpszTag, EncodeEntities(strValue), strEncodedDefault, bForce);
}

// ---- UTF-8 ------------------------------------------------------------------------------

int QVTPWideToUTF8(LPCWSTR lpszText, LPSTR& pOut, int nLength)
{
    if (lpszText == NULL || nLength == 0 || nLength < -1)
        return 0;
    const int cb = ::WideCharToMultiByte(CP_UTF8, 0, lpszText, nLength, NULL, 0, NULL, NULL);
    // With -1 the count holds the terminator; an empty text allocates nothing.
    const int cbText = nLength == -1 ? cb - 1 : cb;
    if (cbText <= 0)
        return 0;
    pOut = new char[cbText + 1];
    memset(pOut, 0, cbText + 1);
    ::WideCharToMultiByte(CP_UTF8, 0, lpszText, nLength, pOut, cbText + 1, NULL, NULL);
    pOut[cbText] = 0;
    return cbText;
}

int QVTPUTF8ToWide(LPCSTR lpszText, LPWSTR& pOut, int nLength)
{
    if (lpszText == NULL || nLength == 0 || nLength < -1)
        return 0;
    const int cch = ::MultiByteToWideChar(CP_UTF8, 0, lpszText, nLength, NULL, 0);
    const int cchText = nLength == -1 ? cch - 1 : cch;
    if (cchText <= 0)
        return 0;
    pOut = new WCHAR[cchText + 1];
    memset(pOut, 0, (cchText + 1) * sizeof(WCHAR));
    ::MultiByteToWideChar(CP_UTF8, 0, lpszText, nLength, pOut, cchText + 1);
    pOut[cchText] = 0;
    return cchText;
}
