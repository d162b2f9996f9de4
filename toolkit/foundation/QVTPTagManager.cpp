// Tagged text: element reader and writers, entity coding, scalar values, lists,
// resource and UTF-8 loading.
#include "QVTPTagManager.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <cstdlib>
#include <iterator>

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

CQVTPTagManager::CQVTPTagManager(LPCTSTR lpszText) : m_bBufferStale(FALSE), m_nLongestTag(0)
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
    m_cuts.clear();
    m_noneBefore.clear();
    m_nLongestTag = 0;
}

const CString& CQVTPTagManager::GetBuffer() const
{
    if (m_bBufferStale)
    {
        std::vector<TCHAR> kept;
        kept.reserve(m_chars.size());
        for (int nPos = 0, nRunEnd = 0; (nPos = SkipCut(nPos, nRunEnd)) < TextLength(); nPos = nRunEnd)
            kept.insert(kept.end(), m_chars.begin() + nPos, m_chars.begin() + nRunEnd);
        if (kept.empty())
            m_strBuffer.Empty();
        else
            m_strBuffer = CString(kept.data(), (int)kept.size());
        m_bBufferStale = FALSE;
    }
    return m_strBuffer;
}

int CQVTPTagManager::SkipCut(int nPos, int& nRunEnd) const
{
    auto it = m_cuts.upper_bound(nPos);
    if (it != m_cuts.begin())
    {
        const auto prev = std::prev(it);
        if (prev->second > nPos)
            nPos = prev->second; // touching cuts are merged: the end is kept text
    }
    nRunEnd = it == m_cuts.end() ? TextLength() : it->first;
    return nPos;
}

int CQVTPTagManager::PrevKept(int nPos) const
{
    int p = nPos - 1;
    if (p < 0)
        return -1;
    auto it = m_cuts.upper_bound(p);
    if (it != m_cuts.begin())
    {
        const auto prev = std::prev(it);
        if (prev->first <= p && p < prev->second)
            p = prev->first - 1;
    }
    return p;
}

BOOL CQVTPTagManager::KeptStartsWith(int nPos, LPCTSTR lpsz, int nLength, int& nAfter) const
{
    for (int i = 0; i < nLength;)
    {
        int nRunEnd = 0;
        nPos = SkipCut(nPos, nRunEnd);
        if (nPos >= TextLength())
            return FALSE;
        const int k = std::min(nLength - i, nRunEnd - nPos);
        if (memcmp(m_chars.data() + nPos, lpsz + i, k * sizeof(TCHAR)) != 0)
            return FALSE;
        i += k;
        nPos += k;
    }
    nAfter = nPos;
    return TRUE;
}

int CQVTPTagManager::FindMarker(int nPos, LPCTSTR lpszMarker, int nLength, int& nAfter) const
{
    for (int nRunEnd = 0; (nPos = SkipCut(nPos, nRunEnd)) < TextLength();)
    {
        const TCHAR* pLt = (const TCHAR*)wmemchr(m_chars.data() + nPos, _T('<'), nRunEnd - nPos);
        if (pLt == NULL)
        {
            nPos = nRunEnd;
            continue;
        }
        const int q = (int)(pLt - m_chars.data());
        if (KeptStartsWith(q, lpszMarker, nLength, nAfter))
            return q;
        nPos = q + 1;
    }
    return -1;
}

void CQVTPTagManager::Cut(int nStart, int nEnd)
{
    // Cuts inside the new one and cuts it touches become one.
    auto it = m_cuts.upper_bound(nStart);
    if (it != m_cuts.begin())
    {
        const auto prev = std::prev(it);
        if (prev->second >= nStart)
        {
            nStart = prev->first;
            nEnd = std::max(nEnd, prev->second);
            it = m_cuts.erase(prev);
        }
    }
    while (it != m_cuts.end() && it->first <= nEnd)
    {
        nEnd = std::max(nEnd, it->second);
        it = m_cuts.erase(it);
    }
    m_cuts[nStart] = nEnd;
    m_bBufferStale = TRUE;
    CheckJoin(nStart);
}

void CQVTPTagManager::CheckJoin(int nCutStart)
{
    // A marker across the join: a "<" shortly before it with neither "<" nor ">" after it,
    // and a ">" shortly after it with neither before it. Only names as long as a read tag matter.
    std::wstring strBefore;
    int nLt = -1;
    for (int p = PrevKept(nCutStart); p >= 0 && (int)strBefore.size() <= m_nLongestTag; p = PrevKept(p))
    {
        if (m_chars[p] == _T('>'))
            return;
        if (m_chars[p] == _T('<'))
        {
            nLt = p;
            break;
        }
        strBefore.insert(strBefore.begin(), m_chars[p]);
    }
    if (nLt < 0)
        return;
    std::wstring strName = strBefore;
    int nRunEnd = 0;
    for (int q = SkipCut(nCutStart, nRunEnd); q < TextLength(); q = SkipCut(q + 1, nRunEnd))
    {
        if (m_chars[q] == _T('<') || (int)strName.size() > m_nLongestTag)
            return;
        if (m_chars[q] == _T('>'))
        {
            const auto it = m_noneBefore.find(strName);
            if (it != m_noneBefore.end() && it->second > nLt)
                it->second = nLt;
            return;
        }
        strName += m_chars[q];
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
    const std::wstring strTag(lpszTag);
    const std::wstring strOpen = L"<" + strTag + L">";
    const std::wstring strClose = L"</" + strTag + L">";
    const int nOpenLen = (int)strOpen.size(), nCloseLen = (int)strClose.size();

    // The search goes on where the last one of the tag stopped.
    auto itHint = m_noneBefore.find(strTag);
    if (itHint == m_noneBefore.end())
    {
        itHint = m_noneBefore.emplace(strTag, 0).first;
        m_nLongestTag = std::max<int>(m_nLongestTag, (int)strTag.size());
    }
    int nOpenEnd = 0;
    const int nStart = FindMarker(itHint->second, strOpen.c_str(), nOpenLen, nOpenEnd);
    if (nStart < 0)
    {
        itHint->second = TextLength();
        return FALSE;
    }
    itHint->second = nStart;

    // The close marker that balances it: the same tag nests.
    int depth = 1, nCloseStart = -1, nCloseEnd = -1;
    for (int nPos = nOpenEnd, nRunEnd = 0; nCloseStart < 0 && (nPos = SkipCut(nPos, nRunEnd)) < TextLength();)
    {
        const TCHAR* pLt = (const TCHAR*)wmemchr(m_chars.data() + nPos, _T('<'), nRunEnd - nPos);
        if (pLt == NULL)
        {
            nPos = nRunEnd;
            continue;
        }
        const int q = (int)(pLt - m_chars.data());
        int nAfter = 0;
        if (KeptStartsWith(q, strOpen.c_str(), nOpenLen, nAfter))
        {
            // Documents may come from a module the application was handed: an element
            // nested deeper than any reader goes is taken as malformed, not searched on.
            if (++depth > MaxNesting)
                return FALSE;
            nPos = nAfter;
        }
        else if (KeptStartsWith(q, strClose.c_str(), nCloseLen, nAfter))
        {
            if (--depth == 0)
            {
                nCloseStart = q;
                nCloseEnd = nAfter;
            }
            nPos = nAfter;
        }
        else
            nPos = q + 1;
    }
    if (nCloseStart < 0)
        return FALSE;

    // The content without white space at either end.
    std::vector<TCHAR> content;
    for (int nPos = nOpenEnd, nRunEnd = 0; (nPos = SkipCut(nPos, nRunEnd)) < nCloseStart; nPos = nRunEnd)
        content.insert(content.end(), m_chars.begin() + nPos, m_chars.begin() + std::min(nRunEnd, nCloseStart));
    size_t nFirst = 0, nLast = content.size();
    while (nLast > nFirst && iswspace(content[nLast - 1]))
        nLast--;
    while (nFirst < nLast && iswspace(content[nFirst]))
        nFirst++;
    if (nLast > nFirst)
        strValue = CString(content.data() + nFirst, (int)(nLast - nFirst));
    else
        strValue.Empty();
    Cut(nStart, nCloseEnd);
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
    // Written into one buffer of the input's length (decoding never lengthens the text):
    // appending character by character would reallocate again and again.
    const int n = str.GetLength();
    std::vector<TCHAR> out(n + 1);
    LPCTSTR p = str.GetString();
    int nOut = 0;
    for (int i = 0; i < n;)
    {
        // Plain runs are copied whole.
        const TCHAR* pAmp = (const TCHAR*)wmemchr(p + i, _T('&'), n - i);
        const int nRun = pAmp != NULL ? (int)(pAmp - (p + i)) : n - i;
        memcpy(out.data() + nOut, p + i, nRun * sizeof(TCHAR));
        nOut += nRun;
        i += nRun;
        if (i >= n)
            break;
        bool matched = false;
        for (const EntityRow& row : kEntities)
        {
            const int len = (int)_tcslen(row.entity);
            if (i + len <= n && _tcsncmp(p + i, row.entity, len) == 0)
            {
                out[nOut++] = row.ch;
                i += len;
                matched = true;
                break;
            }
        }
        if (!matched)
            out[nOut++] = p[i++];
    }
    str = CString(out.data(), nOut);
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
