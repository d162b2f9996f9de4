// Tagged text: element reader and writers, entity coding, scalar values, lists,
// resource and UTF-8 loading.
#include "QVTPTagManager.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A numeric character reference at p ("&#13;", "&#x0A;"), as other writers code line breaks and
// other characters: its length, with its character in ch; 1 (ch untouched) when p holds none.
// A reference is never shorter than its character, so decoding still never lengthens a text.
int ReadCharReference(const TCHAR* p, const TCHAR* pEnd, TCHAR& ch)
{
    if (pEnd - p < 4 || p[1] != _T('#'))
        return 1;
    const BOOL bHex = p[2] == _T('x') || p[2] == _T('X');
    const TCHAR* q = p + (bHex ? 3 : 2);
    const TCHAR* const pDigits = q;
    unsigned int nCode = 0;
    for (; q < pEnd && q - pDigits < 8; q++)
    {
        int nDigit;
        if (*q >= _T('0') && *q <= _T('9'))
            nDigit = *q - _T('0');
        else if (bHex && *q >= _T('a') && *q <= _T('f'))
            nDigit = *q - _T('a') + 10;
        else if (bHex && *q >= _T('A') && *q <= _T('F'))
            nDigit = *q - _T('A') + 10;
        else
            break;
        nCode = nCode * (bHex ? 16 : 10) + nDigit;
    }
    // One UTF-16 unit, not zero (a zero would end the text where it is written).
    if (q == pDigits || q >= pEnd || *q != _T(';') || nCode == 0 || nCode > 0xFFFF)
        return 1;
    ch = (TCHAR)nCode;
    return (int)(q + 1 - p);
}

// The first ch in [p, pEnd), or NULL. Where the target has SSE2, eight characters are
// compared at once: the C library's search goes one by one, and finding the markers is most
// of a read's time. The 32-bit build (plain i686) takes the loop alone.
const TCHAR* FindChar(const TCHAR* p, const TCHAR* pEnd, TCHAR ch)
{
    static_assert(sizeof(TCHAR) == sizeof(short), "the search compares 16-bit characters");
#if defined(__SSE2__)
    const __m128i needle = _mm_set1_epi16((short)ch);
    for (; pEnd - p >= 8; p += 8)
    {
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128((const __m128i*)p), needle));
        if (mask != 0)
            return p + (__builtin_ctz((unsigned)mask) >> 1);
    }
#endif
    for (; p < pEnd; p++)
        if (*p == ch)
            return p;
    return NULL;
}

// The last ch in [pBegin, pEnd), or NULL; searched as FindChar searches, from the end.
const TCHAR* FindLastChar(const TCHAR* pBegin, const TCHAR* pEnd, TCHAR ch)
{
#if defined(__SSE2__)
    const __m128i needle = _mm_set1_epi16((short)ch);
    for (; pEnd - pBegin >= 8; pEnd -= 8)
    {
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128((const __m128i*)(pEnd - 8)), needle));
        if (mask != 0)
            return pEnd - 8 + ((31 - __builtin_clz((unsigned)mask)) >> 1);
    }
#endif
    while (pEnd > pBegin)
        if (*--pEnd == ch)
            return pEnd;
    return NULL;
}

inline bool SameChars(const TCHAR* a, const TCHAR* b, int n)
{
    for (int i = 0; i < n; i++)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

namespace {
// The work lists the readers of this thread let go, for the next readers.
template <typename Lists> std::vector<Lists>& SpareLists()
{
    static thread_local std::vector<Lists> spare;
    return spare;
}
} // namespace

CQVTPTagManager::CQVTPTagManager(LPCTSTR lpszText)
    : m_bBufferStale(FALSE), m_nCutLength(0), m_bKeepText(FALSE), m_nIndexes(0), m_nLongestTag(0)
{
    TakeSpareLists();
    SetText(lpszText);
}

CQVTPTagManager::CQVTPTagManager(CString&& strText)
    : m_bBufferStale(FALSE), m_nCutLength(0), m_bKeepText(FALSE), m_nIndexes(0), m_nLongestTag(0)
{
    TakeSpareLists();
    SetText(std::move(strText));
}

CQVTPTagManager::~CQVTPTagManager()
{
    GiveBackLists();
}

void CQVTPTagManager::TakeSpareLists()
{
    std::vector<XWorkLists>& spare = SpareLists<XWorkLists>();
    if (spare.empty())
        return;
    XWorkLists& lists = spare.back();
    m_index.swap(lists.index);
    m_cuts.swap(lists.cuts);
    m_oddTags.swap(lists.oddTags);
    m_strValue = std::move(lists.strValue);
    spare.pop_back();
}

void CQVTPTagManager::GiveBackLists()
{
    std::vector<XWorkLists>& spare = SpareLists<XWorkLists>();
    if (spare.size() >= MaxSpareLists)
        return;
    // What one long text made the lists grow to is not held on.
    if (m_index.size() > MaxSpareIndexes)
        m_index.resize(MaxSpareIndexes);
    for (TagIndex& index : m_index)
        if (index.opens.capacity() > MaxSpareEntries)
            std::vector<int>().swap(index.opens);
    if (m_cuts.capacity() > MaxSpareEntries)
        std::vector<CutRange>().swap(m_cuts);
    if (m_strValue.GetLength() > MaxKeptValue)
        m_strValue.Empty();
    try
    {
        spare.emplace_back();
    }
    catch (...)
    {
        return; // no room to keep them: they are freed with the reader
    }
    XWorkLists& lists = spare.back();
    lists.index.swap(m_index);
    lists.cuts.swap(m_cuts);
    lists.cuts.clear();
    lists.oddTags.swap(m_oddTags);
    lists.strValue = std::move(m_strValue);
}

void CQVTPTagManager::SetText(LPCTSTR lpszText)
{
    SetText(lpszText != NULL ? CString(lpszText) : CString());
}

void CQVTPTagManager::SetText(CString&& strText)
{
    // Emptied first: a short string moved in is copied into the buffer already there, which
    // would keep a long text's memory.
    m_text.Empty();
    m_text = std::move(strText);
    // The text ends at its first zero, as one given by pointer does.
    const int nLength = (int)_tcslen(m_text.GetString());
    if (nLength < m_text.GetLength())
        m_text.Truncate(nLength);
    // The joined copy is made only when someone asks for it.
    m_bBufferStale = TRUE;
    m_strBuffer.Empty();
    m_cuts.clear();
    m_nCutLength = 0;
    ClearIndex();
}

void CQVTPTagManager::ClearIndex()
{
    m_nIndexes = 0;
    m_oddTags.clear();
    m_nLongestTag = 0;
}

const CString& CQVTPTagManager::GetBuffer() const
{
    if (m_cuts.empty())
        return m_text;
    if (m_bBufferStale)
    {
        m_strBuffer.Empty();
        m_strBuffer = KeptText();
        m_bBufferStale = FALSE;
    }
    return m_strBuffer;
}

CString CQVTPTagManager::KeptText() const
{
    CString strKept;
    LPTSTR pOut = strKept.GetBuffer(std::max(TextLength() - m_nCutLength, 1));
    int nKept = 0;
    for (int nPos = 0, nRunEnd = 0; (nPos = SkipCut(nPos, nRunEnd)) < TextLength(); nPos = nRunEnd)
    {
        std::char_traits<TCHAR>::copy(pOut + nKept, Text() + nPos, nRunEnd - nPos);
        nKept += nRunEnd - nPos;
    }
    strKept.ReleaseBuffer(nKept);
    return strKept;
}

CString CQVTPTagManager::TakeRest()
{
    // The text's own buffer is handed on: a long text is neither copied nor allocated again.
    if (!m_cuts.empty())
        Compact();
    CString strRest = std::move(m_text);
    SetText(CString());
    return strRest;
}

BOOL CQVTPTagManager::PeekElement(CString& strText, LPCTSTR lpszTag, CString& strValue)
{
    CQVTPTagManager tm(std::move(strText));
    tm.m_bKeepText = TRUE;
    const BOOL bFound = tm.TakeElement(lpszTag, strValue);
    strText = std::move(tm.m_text);
    return bFound;
}

void CQVTPTagManager::Compact()
{
    // The kept runs are moved together in the text's own buffer: the fresh pages of a new
    // block for them cost more than the move (a reader of thousands of elements compacts its
    // text again and again as it halves).
    LPTSTR p = m_text.GetBuffer();
    int nKept = 0;
    for (int nPos = 0, nRunEnd = 0; (nPos = SkipCut(nPos, nRunEnd)) < TextLength(); nPos = nRunEnd)
    {
        std::char_traits<TCHAR>::move(p + nKept, p + nPos, nRunEnd - nPos);
        nKept += nRunEnd - nPos;
    }
    m_text.ReleaseBuffer(nKept);
    ForgetCuts();
}

void CQVTPTagManager::ForgetCuts()
{
    m_strBuffer.Empty();
    m_bBufferStale = TRUE;
    m_cuts.clear();
    m_nCutLength = 0;
    ClearIndex();
}

std::vector<CQVTPTagManager::CutRange>::const_iterator CQVTPTagManager::FirstCutAfter(int nPos) const
{
    return std::upper_bound(m_cuts.begin(), m_cuts.end(), nPos,
                            [](int n, const CutRange& cut) { return n < cut.first; });
}

int CQVTPTagManager::SkipCut(int nPos, int& nRunEnd) const
{
    auto it = FirstCutAfter(nPos);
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
    auto it = FirstCutAfter(p);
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
        if (std::char_traits<TCHAR>::compare(Text() + nPos, lpsz + i, k) != 0)
            return FALSE;
        i += k;
        nPos += k;
    }
    nAfter = nPos;
    return TRUE;
}

BOOL CQVTPTagManager::MarkerAt(int nPos, const TCHAR* pMarker, int nLength, int& nAfter) const
{
    int nRunEnd = 0;
    if (SkipCut(nPos, nRunEnd) != nPos || nPos >= TextLength())
        return FALSE;
    if (nPos + nLength > nRunEnd)
        return KeptStartsWith(nPos, pMarker, nLength, nAfter);
    if (std::char_traits<TCHAR>::compare(Text() + nPos, pMarker, nLength) != 0)
        return FALSE;
    nAfter = nPos + nLength;
    return TRUE;
}

BOOL CQVTPTagManager::MarkerInRun(int nPos, int nRunEnd, const TCHAR* pMarker, int nLength, int& nAfter) const
{
    if (nPos + nLength > nRunEnd)
        return KeptStartsWith(nPos, pMarker, nLength, nAfter);
    if (!SameChars(Text() + nPos, pMarker, nLength))
        return FALSE;
    nAfter = nPos + nLength;
    return TRUE;
}

CQVTPTagManager::TagIndex* CQVTPTagManager::FindIndex(const TCHAR* pName, int nLength)
{
    for (size_t i = 0; i < m_nIndexes; i++)
        if (m_index[i].IsNamed(pName, nLength))
            return &m_index[i];
    return NULL;
}

CQVTPTagManager::TagIndex& CQVTPTagManager::IndexOf(LPCTSTR lpszTag)
{
    const int nName = (int)_tcslen(lpszTag);
    if (TagIndex* pFound = FindIndex(lpszTag, nName))
        return *pFound;

    if (m_nIndexes == m_index.size())
    {
        if (m_index.empty())
            m_index.reserve(FirstIndexes);
        m_index.emplace_back();
    }
    // An index left by an earlier tag keeps its memory.
    TagIndex& index = m_index[m_nIndexes++];
    index.nName = nName;
    index.opens.clear();
    index.nFirstOpen = 0;
    index.strMarkers.clear();
    index.strMarkers.reserve(2 * nName + 5);
    index.strMarkers.append(L"<").append(lpszTag, nName).append(L"></").append(lpszTag, nName).append(L">");
    m_nLongestTag = std::max(m_nLongestTag, nName);
    if (_tcspbrk(lpszTag, _T("<>")) != NULL)
        m_oddTags.push_back(m_nIndexes - 1);

    // One pass over the kept runs; a marker may run on across a cut.
    const TCHAR* const pText = Text();
    for (int nPos = 0, nRunEnd = 0; (nPos = SkipCut(nPos, nRunEnd)) < TextLength(); nPos = nRunEnd)
        for (const TCHAR* pLt = pText + nPos; (pLt = FindChar(pLt, pText + nRunEnd, _T('<'))) != NULL; pLt++)
        {
            int nAfter = 0;
            if (MarkerInRun((int)(pLt - pText), nRunEnd, index.Open(), index.OpenLength(), nAfter))
                index.opens.push_back((int)(pLt - pText));
        }
    return index;
}

void CQVTPTagManager::AddOpen(TagIndex& index, int nPos)
{
    const auto it = std::lower_bound(index.opens.begin(), index.opens.end(), nPos);
    const size_t i = (size_t)(it - index.opens.begin());
    if (it == index.opens.end() || *it != nPos)
        index.opens.insert(it, nPos);
    index.nFirstOpen = std::min(index.nFirstOpen, i);
}

void CQVTPTagManager::Cut(int nStart, int nEnd)
{
    nStart = AddCut(nStart, nEnd);
    m_bBufferStale = TRUE;
    // Most of a long text read out: only the rest is kept (the index is made again, from
    // the rest, as tags are read). Halving each time, the copies add up to the text once.
    if (!m_bKeepText && m_nCutLength >= MinCompactLength && 2 * m_nCutLength >= TextLength())
        Compact();
    else
        CheckJoin(nStart);
}

int CQVTPTagManager::AddCut(int nStart, int nEnd)
{
    // Cuts inside the new one and cuts it touches become one; a cut that the new one
    // continues is widened in place.
    int nMerged = 0; // characters of the cuts the new one takes in
    const size_t iAfter = (size_t)(FirstCutAfter(nStart) - m_cuts.begin());
    const bool bWidened = iAfter > 0 && m_cuts[iAfter - 1].second >= nStart;
    if (bWidened)
    {
        const CutRange& prev = m_cuts[iAfter - 1];
        nMerged += prev.second - prev.first;
        nStart = prev.first;
        nEnd = std::max(nEnd, prev.second);
    }
    size_t iLast = iAfter;
    while (iLast < m_cuts.size() && m_cuts[iLast].first <= nEnd)
    {
        nMerged += m_cuts[iLast].second - m_cuts[iLast].first;
        nEnd = std::max(nEnd, m_cuts[iLast].second);
        iLast++;
    }
    m_cuts.erase(m_cuts.begin() + iAfter, m_cuts.begin() + iLast);
    if (bWidened)
        m_cuts[iAfter - 1].second = nEnd;
    else
        m_cuts.insert(m_cuts.begin() + iAfter, CutRange(nStart, nEnd));
    m_nCutLength += nEnd - nStart - nMerged;
    return nStart;
}

void CQVTPTagManager::CheckJoin(int nCutStart)
{
    if (m_nIndexes == 0)
        return;
    // A marker across the join: a "<" shortly before it with neither "<" nor ">" after it,
    // and a ">" shortly after it with neither before it.
    const int nLongestName = m_nLongestTag;
    std::wstring& strName = m_strJoinName;
    strName.clear();
    int nLt = -1;
    for (int p = PrevKept(nCutStart), n = 0; p >= 0 && n <= nLongestName; p = PrevKept(p), n++)
    {
        if (Text()[p] == _T('<'))
        {
            nLt = p;
            break;
        }
        if (Text()[p] == _T('>'))
            break;
        strName += Text()[p];
    }
    if (nLt >= 0)
    {
        std::reverse(strName.begin(), strName.end());
        int nRunEnd = 0;
        for (int q = SkipCut(nCutStart, nRunEnd); q < TextLength() && (int)strName.size() <= nLongestName;)
        {
            if (Text()[q] == _T('<'))
                break;
            if (Text()[q] == _T('>'))
            {
                if (TagIndex* pFound = FindIndex(strName.c_str(), (int)strName.size()))
                    AddOpen(*pFound, nLt);
                break;
            }
            strName += Text()[q];
            if (++q == nRunEnd)
                q = SkipCut(q, nRunEnd);
        }
    }

    // Names that hold "<" or ">" themselves: every start close enough before the join.
    for (size_t iOdd : m_oddTags)
    {
        TagIndex& index = m_index[iOdd];
        for (int p = PrevKept(nCutStart), n = 1; p >= 0 && n < index.OpenLength(); p = PrevKept(p), n++)
        {
            int nAfter = 0;
            if (Text()[p] == _T('<') && MarkerAt(p, index.Open(), index.OpenLength(), nAfter) && nAfter > nCutStart)
                AddOpen(index, p);
        }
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
    return TakeElementInto(lpszTag, strValue, FALSE);
}

BOOL CQVTPTagManager::TakeValue(LPCTSTR lpszTag)
{
    // A value left long (a hostile number of a megabyte) is not held on.
    if (m_strValue.GetLength() > MaxKeptValue)
        m_strValue.Empty();
    return TakeElementInto(lpszTag, m_strValue, TRUE);
}

BOOL CQVTPTagManager::TakeElementInto(LPCTSTR lpszTag, CString& strValue, BOOL bReuse)
{
    if (lpszTag == NULL || *lpszTag == 0)
        return FALSE;
    TagIndex& index = IndexOf(lpszTag);
    const std::vector<int>& opens = index.opens;

    // The first open marker still in the text.
    size_t iOpen = index.nFirstOpen;
    int nOpenEnd = 0;
    while (iOpen < opens.size() && !MarkerAt(opens[iOpen], index.Open(), index.OpenLength(), nOpenEnd))
        iOpen++;
    index.nFirstOpen = iOpen;
    if (iOpen == opens.size())
        return FALSE;
    const int nStart = opens[iOpen];

    // The close marker that balances it: the same tag nests. Each "<" of the content is
    // looked at once, a marker's own characters are not searched again.
    const TCHAR* const pText = Text();
    int depth = 1, nCloseStart = -1, nCloseEnd = -1, nRunEnd = 0;
    for (int nPos = SkipCut(nOpenEnd, nRunEnd); nCloseStart < 0 && nPos < TextLength();)
    {
        const TCHAR* pLt = FindChar(pText + nPos, pText + nRunEnd, _T('<'));
        if (pLt == NULL)
        {
            nPos = SkipCut(nRunEnd, nRunEnd);
            continue;
        }
        const int q = (int)(pLt - pText);
        int nAfter = 0;
        if (MarkerInRun(q, nRunEnd, index.Open(), index.OpenLength(), nAfter))
        {
            // Documents may come from a module the application was handed: an element
            // nested deeper than any reader goes is taken as malformed, not searched on.
            if (++depth > MaxNesting)
                return FALSE;
            nPos = nAfter;
        }
        else if (MarkerInRun(q, nRunEnd, index.Close(), index.CloseLength(), nAfter))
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
        if (nPos >= nRunEnd)
            nPos = SkipCut(nPos, nRunEnd);
    }
    if (nCloseStart < 0)
        return FALSE;

    // The content without white space at either end; most often it is one kept run.
    const TCHAR* pFirst = NULL;
    const TCHAR* pLast = NULL;
    const int nContent = SkipCut(nOpenEnd, nRunEnd);
    if (nContent >= nCloseStart || nRunEnd >= nCloseStart)
    {
        pFirst = Text() + std::min(nContent, nCloseStart);
        pLast = Text() + nCloseStart;
    }
    else
    {
        m_scratch.clear();
        for (int nPos = nContent; nPos < nCloseStart; nPos = SkipCut(nRunEnd, nRunEnd))
            m_scratch.insert(m_scratch.end(), Text() + nPos, Text() + std::min(nRunEnd, nCloseStart));
        pFirst = m_scratch.data();
        pLast = pFirst + m_scratch.size();
    }
    while (pLast > pFirst && iswspace(pLast[-1]))
        pLast--;
    while (pFirst < pLast && iswspace(*pFirst))
        pFirst++;
    if (bReuse)
        strValue.Truncate(0);
    else
        strValue.Empty(); // see SetText
    const int nValue = (int)(pLast - pFirst);
    if (!m_bKeepText && pFirst >= Text() && pLast <= Text() + TextLength() && nValue >= MinCompactLength &&
        2 * nValue >= TextLength())
    {
        // Most of the text is this element: its content keeps the text's buffer (moved to
        // its start) and what stays around it is copied out instead; a reader taking the
        // one block that holds everything below it allocates nothing of that size.
        const int nFirst = (int)(pFirst - Text());
        AddCut(nStart, nCloseEnd);
        CString strKept = KeptText();
        strValue = std::move(m_text);
        LPTSTR p = strValue.GetBuffer();
        std::char_traits<TCHAR>::move(p, p + nFirst, nValue);
        strValue.ReleaseBuffer(nValue);
        m_text = std::move(strKept);
        ForgetCuts();
        return TRUE;
    }
    if (pLast > pFirst && bReuse)
        strValue.Append(pFirst, nValue); // into the memory the last value left
    else if (pLast > pFirst)
        strValue = CString(pFirst, nValue);
    if (m_scratch.capacity() > 4096)
        std::vector<TCHAR>().swap(m_scratch); // a long content is not held twice
    index.nFirstOpen = iOpen + 1;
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
    strValue = std::move(str);
    return TRUE;
}

BOOL CQVTPTagManager::GetBoolElement(LPCTSTR lpszTag, BOOL& bValue)
{
    return TakeValue(lpszTag) && BoolFromText(m_strValue, bValue);
}

BOOL CQVTPTagManager::GetIntElement(LPCTSTR lpszTag, int& nValue)
{
    return TakeValue(lpszTag) && IntFromText(m_strValue, nValue);
}

BOOL CQVTPTagManager::GetUIntElement(LPCTSTR lpszTag, UINT& nValue)
{
    return TakeValue(lpszTag) && UIntFromText(m_strValue, nValue);
}

BOOL CQVTPTagManager::GetDoubleElement(LPCTSTR lpszTag, double& dValue)
{
    return TakeValue(lpszTag) && DoubleFromText(m_strValue, dValue);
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
    // A plain decimal number (what this writer writes) is read where it stands; the spellings
    // of infinities and of not-a-number need letters or "#".
    const TCHAR* p = strText.GetString();
    const TCHAR* pEnd = p + strText.GetLength();
    while (p < pEnd && _istspace(*p))
        p++;
    while (pEnd > p && _istspace(pEnd[-1]))
        pEnd--;
    if (p == pEnd)
        return FALSE;
    if (std::all_of(p, pEnd, [](TCHAR ch) { return (ch >= _T('0') && ch <= _T('9')) || ch == _T('.') || ch == _T('-') || ch == _T('+'); }))
    {
        dValue = wcstod(p, NULL);
        return TRUE;
    }
    CString str = strText;
    str.Trim();
    if (str.IsEmpty())
        return FALSE;
    // Infinities as this writer spells them, and as "%f" of the C run-time once spelled
    // them ("1.#INF00"), which the number reader took for 1.
    const BOOL bNegative = str[0] == L'-';
    CString strMagnitude = str.Mid(str[0] == L'-' || str[0] == L'+' ? 1 : 0);
    strMagnitude.MakeLower();
    if (strMagnitude == _T("inf") || strMagnitude == _T("infinity") || strMagnitude.Left(6) == _T("1.#inf"))
    {
        dValue = bNegative ? -HUGE_VAL : HUGE_VAL;
        return TRUE;
    }
    // Not a number, as this writer spells it and as the run-time once did ("1.#QNAN0",
    // "-1.#IND00"; read as 1 before).
    if (strMagnitude == _T("nan") || strMagnitude.Left(7) == _T("1.#qnan") || strMagnitude.Left(7) == _T("1.#snan") ||
        strMagnitude.Left(6) == _T("1.#ind"))
    {
        dValue = std::numeric_limits<double>::quiet_NaN();
        return TRUE;
    }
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
    // One pass by position: cutting the rest off after each item copied the whole rest
    // again, and a list of thousands of items cost seconds.
    const int nLength = str.GetLength();
    LPCTSTR p = str.GetString();
    int nFrom = 0, nFound;
    while ((nFound = str.Find(strSep, nFrom)) >= 0)
    {
        add(CString(p + nFrom, nFound - nFrom));
        nFrom = nFound + strSep.GetLength();
        if (bTrim)
            while (nFrom < nLength && _istspace(p[nFrom]))
                nFrom++;
    }
    add(CString(p + nFrom, nLength - nFrom));
    return items.GetSize() > 0;
}

void CQVTPTagManager::DecodeEntities(CString& str)
{
    const int n = str.GetLength();
    if (FindChar(str.GetString(), str.GetString() + n, _T('&')) == NULL)
        return;
    // One pass from left to right: a decoded character is never read again, so
    // "&amp;lt;" gives "&lt;" back. Decoding never lengthens the text, so it is written over
    // the text itself, behind the reading position.
    LPTSTR p = str.GetBuffer();
    int nOut = 0;
    for (int i = 0; i < n;)
    {
        // Plain runs are moved whole.
        const TCHAR* pAmp = FindChar(p + i, p + n, _T('&'));
        const int nRun = pAmp != NULL ? (int)(pAmp - (p + i)) : n - i;
        if (nOut != i)
            std::char_traits<TCHAR>::move(p + nOut, p + i, nRun);
        nOut += nRun;
        i += nRun;
        if (i >= n)
            break;
        TCHAR ch = p[i];
        int nLength = 1;
        for (const EntityRow& row : kEntities)
        {
            int k = 1;
            while (row.entity[k] != 0 && i + k < n && p[i + k] == row.entity[k])
                k++;
            if (row.entity[k] == 0)
            {
                ch = row.ch;
                nLength = k;
                break;
            }
        }
        if (nLength == 1)
            nLength = ReadCharReference(p + i, p + n, ch);
        p[nOut++] = ch;
        i += nLength;
    }
    str.ReleaseBuffer(nOut);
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
    if (strValue.IsEmpty() && !bForce)
        return str;
    // Appended in place of a formatted print: a description's save writes an element for
    // each of its values. Tag and value end at their first zero, as printed.
    const TCHAR* const pszValue = strValue.GetString();
    const int nTag = (int)_tcslen(lpszTag), nValue = (int)_tcslen(pszValue);
    str.Preallocate(2 * nTag + nValue + 5);
    str.AppendChar(_T('<'));
    str.Append(lpszTag, nTag);
    str.AppendChar(_T('>'));
    str.Append(pszValue, nValue);
    str.Append(_T("</"), 2);
    str.Append(lpszTag, nTag);
    str.AppendChar(_T('>'));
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
    if (&strBlock == &strBuffer)
    {
        const CString strOwn = strBlock;
        PutBlockElement(strBuffer, lpszTag, strOwn, bForce);
        return;
    }
    // Written straight into the buffer, indented on the way: the block of a whole container
    // is megabytes long, and each level of it once took several copies of it.
    const TCHAR* const pBlock = strBlock.GetString();
    const TCHAR* const pEnd = pBlock + _tcslen(pBlock);  // a text ends at its first zero
    const int nTag = (int)_tcslen(lpszTag);
    const BOOL bIndent = s_bFormatOutput && pEnd > pBlock;
    int nLines = 0;
    if (bIndent)
        for (const TCHAR* p = pBlock; p + 1 < pEnd; p++)
            if (p[0] == _T('\r') && p[1] == _T('\n'))
                nLines++;
    strBuffer.Preallocate(strBuffer.GetLength() + (int)(pEnd - pBlock) + nLines + 2 * nTag + 12);
    if (s_bFormatOutput && !strBuffer.IsEmpty())
        strBuffer += _T("\r\n");
    strBuffer.AppendChar(_T('<'));
    strBuffer.Append(lpszTag, nTag);
    strBuffer.AppendChar(_T('>'));
    if (bIndent)
    {
        strBuffer += _T("\r\n\t");
        const TCHAR* pRun = pBlock;
        for (const TCHAR* p = pBlock; p + 1 < pEnd; p++)
            if (p[0] == _T('\r') && p[1] == _T('\n'))
            {
                strBuffer.Append(pRun, (int)(p + 2 - pRun));
                strBuffer.AppendChar(_T('\t'));
                pRun = ++p + 1;
            }
        strBuffer.Append(pRun, (int)(pEnd - pRun));
        strBuffer += _T("\r\n");
    }
    else
        strBuffer.Append(pBlock, (int)(pEnd - pBlock));
    strBuffer += _T("</");
    strBuffer.Append(lpszTag, nTag);
    strBuffer.AppendChar(_T('>'));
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
    if (std::isinf(dValue))
        str = dValue < 0.0 ? _T("-inf") : _T("inf");
    else if (std::isnan(dValue))
        str = _T("nan");
    else
    {
        str.Format(_T("%f"), dValue);
        // A value the six decimals round to the default (1e-308 against 0) is left out like
        // the default: written, it read back as the default, which the next save left out.
        double dWritten = 0.0;
        if (DoubleFromText(str, dWritten) && dWritten == dDefault)
            return CString();
    }
    return PutElement(lpszTag, str, NULL);
}

CString CQVTPTagManager::PutTextElement(LPCTSTR lpszTag, const CString& strValue,
                                        const CString& strDefault, BOOL bForce)
{
    const CString strEncodedDefault = EncodeEntities(strDefault);
    return PutElement(lpszTag, EncodeEntities(strValue), strEncodedDefault, bForce);
}

// ---- writers into the buffer itself --------------------------------------------------------

void CQVTPTagManager::AppendNumber(CString& strBuffer, long long nValue)
{
    TCHAR szDigits[24];
    TCHAR* const pEnd = szDigits + _countof(szDigits);
    TCHAR* p = pEnd;
    unsigned long long n = nValue < 0 ? 0ull - (unsigned long long)nValue : (unsigned long long)nValue;
    do
    {
        *--p = (TCHAR)(_T('0') + n % 10);
        n /= 10;
    } while (n != 0);
    if (nValue < 0)
        *--p = _T('-');
    strBuffer.Append(p, (int)(pEnd - p));
}

void CQVTPTagManager::AppendFixed(CString& strBuffer, double dValue)
{
    // A save writes thousands of numbers, and printf is slow. Below 2^30 a value's millionths
    // (scaled within an eighth of a unit) lie within 0.3125 of the nearest whole one: far from a
    // half, so it is that one's digits that six rounded decimals show, whichever way the C
    // library rounds. Anything else, a minus zero and a decimal point of another locale go
    // through printf.
    const double dScaled = dValue * 1e6;
    const double dMillionths = std::floor(dScaled + 0.5);
    if (std::fabs(dValue) < 1073741824.0 && std::fabs(dScaled - dMillionths) < 0.25 &&
        !(dMillionths == 0.0 && std::signbit(dValue)) && *localeconv()->decimal_point == '.')
    {
        const long long n = (long long)dMillionths;
        const unsigned long long u = n < 0 ? 0ull - (unsigned long long)n : (unsigned long long)n;
        if (dValue < 0.0)
            strBuffer.AppendChar(_T('-'));
        AppendNumber(strBuffer, (long long)(u / 1000000));
        TCHAR szDecimals[7];
        unsigned long long nDecimals = u % 1000000;
        for (int i = 6; i > 0; i--)
        {
            szDecimals[i] = (TCHAR)(_T('0') + nDecimals % 10);
            nDecimals /= 10;
        }
        szDecimals[0] = _T('.');
        strBuffer.Append(szDecimals, 7);
        return;
    }
    strBuffer.AppendFormat(_T("%f"), dValue);
}

void CQVTPTagManager::OpenValue(CString& strBuffer, LPCTSTR lpszTag, int nTag)
{
    if (s_bFormatOutput && !strBuffer.IsEmpty())
        strBuffer.Append(_T("\r\n"), 2);
    strBuffer.AppendChar(_T('<'));
    strBuffer.Append(lpszTag, nTag);
    strBuffer.AppendChar(_T('>'));
}

void CQVTPTagManager::CloseValue(CString& strBuffer, LPCTSTR lpszTag, int nTag)
{
    strBuffer.Append(_T("</"), 2);
    strBuffer.Append(lpszTag, nTag);
    strBuffer.AppendChar(_T('>'));
}

void CQVTPTagManager::AppendElement(CString& strBuffer, LPCTSTR lpszTag, const CString& strValue, LPCTSTR lpszDefault,
                                    BOOL bForce)
{
    // As PutElement: the tag and the value end at their first zero.
    if (lpszDefault != NULL && strValue == lpszDefault)
        return;
    if (strValue.IsEmpty() && !bForce)
        return;
    const int nTag = (int)_tcslen(lpszTag);
    OpenValue(strBuffer, lpszTag, nTag);
    strBuffer.Append(strValue.GetString(), (int)_tcslen(strValue.GetString()));
    CloseValue(strBuffer, lpszTag, nTag);
}

void CQVTPTagManager::AppendBoolElement(CString& strBuffer, LPCTSTR lpszTag, BOOL bValue, BOOL bDefault)
{
    if ((bValue != FALSE) == (bDefault != FALSE))
        return;
    const int nTag = (int)_tcslen(lpszTag);
    OpenValue(strBuffer, lpszTag, nTag);
    if (bValue)
        strBuffer.Append(_T("TRUE"), 4);
    else
        strBuffer.Append(_T("FALSE"), 5);
    CloseValue(strBuffer, lpszTag, nTag);
}

void CQVTPTagManager::AppendIntElement(CString& strBuffer, LPCTSTR lpszTag, int nValue, int nDefault)
{
    if (nValue == nDefault)
        return;
    const int nTag = (int)_tcslen(lpszTag);
    OpenValue(strBuffer, lpszTag, nTag);
    AppendNumber(strBuffer, nValue);
    CloseValue(strBuffer, lpszTag, nTag);
}

void CQVTPTagManager::AppendUIntElement(CString& strBuffer, LPCTSTR lpszTag, UINT nValue, UINT nDefault)
{
    if (nValue == nDefault)
        return;
    const int nTag = (int)_tcslen(lpszTag);
    OpenValue(strBuffer, lpszTag, nTag);
    AppendNumber(strBuffer, nValue);
    CloseValue(strBuffer, lpszTag, nTag);
}

void CQVTPTagManager::AppendDoubleElement(CString& strBuffer, LPCTSTR lpszTag, double dValue, double dDefault)
{
    if (dValue == dDefault)
        return;
    const int nBefore = strBuffer.GetLength();
    const int nTag = (int)_tcslen(lpszTag);
    OpenValue(strBuffer, lpszTag, nTag);
    if (std::isinf(dValue))
        strBuffer += dValue < 0.0 ? _T("-inf") : _T("inf");
    else if (std::isnan(dValue))
        strBuffer += _T("nan");
    else
    {
        const int nValue = strBuffer.GetLength();
        AppendFixed(strBuffer, dValue);
        // Left out when the six decimals read back as the default, as PutDoubleElement does.
        // They lie within a millionth of the value: one further off never reads back as it.
        if (std::fabs(dValue - dDefault) <= 2e-6 + 1e-12 * std::fabs(dValue) &&
            wcstod(strBuffer.GetString() + nValue, NULL) == dDefault)
        {
            strBuffer.Truncate(nBefore);
            return;
        }
    }
    CloseValue(strBuffer, lpszTag, nTag);
}

void CQVTPTagManager::AppendTextElement(CString& strBuffer, LPCTSTR lpszTag, const CString& strValue,
                                        const CString& strDefault, BOOL bForce)
{
    // A text holding a zero goes the long way, which cuts the coded text there.
    if ((int)_tcslen(strValue.GetString()) != strValue.GetLength() ||
        (int)_tcslen(strDefault.GetString()) != strDefault.GetLength())
    {
        AppendElement(strBuffer, PutTextElement(lpszTag, strValue, strDefault, bForce));
        return;
    }
    // The coding is one to one: the coded texts are equal when the texts are.
    if (strValue == strDefault)
        return;
    if (strValue.IsEmpty() && !bForce)
        return;
    const int nTag = (int)_tcslen(lpszTag);
    OpenValue(strBuffer, lpszTag, nTag);
    LPCTSTR p = strValue.GetString();
    for (int i = 0, n = strValue.GetLength(); i < n; i++)
    {
        LPCTSTR entity = NULL;
        for (const EntityRow& row : kEntities)
            if (row.ch == p[i])
            {
                entity = row.entity;
                break;
            }
        if (entity != NULL)
            strBuffer += entity;
        else
            strBuffer.AppendChar(p[i]);
    }
    CloseValue(strBuffer, lpszTag, nTag);
}

namespace {
// The innermost block open on this thread.
thread_local CQVTPTagManager::CBlock* t_pOpenBlock = NULL;
} // namespace

CQVTPTagManager::CBlock::CBlock(CString& strBuffer, LPCTSTR lpszTag, BOOL bForce)
    : m_strBuffer(strBuffer), m_lpszTag(lpszTag), m_bForce(bForce), m_nBefore(strBuffer.GetLength()),
      m_bOpen(TRUE), m_pOuter(t_pOpenBlock), m_pRoot(this)
{
    if (m_pOuter != NULL && &m_pOuter->m_strBuffer == &m_strBuffer)
        m_pRoot = m_pOuter->m_pRoot;
    t_pOpenBlock = this;
    OpenValue(m_strBuffer, m_lpszTag, (int)_tcslen(m_lpszTag));
    m_nContent = m_strBuffer.GetLength();
}

CQVTPTagManager::CBlock::~CBlock()
{
    // A block left without Close (an exception on the way) still leaves the chain of open ones.
    if (m_bOpen)
        Unlink();
}

void CQVTPTagManager::CBlock::Unlink()
{
    m_bOpen = FALSE;
    if (t_pOpenBlock == this)
        t_pOpenBlock = m_pOuter;
}

void CQVTPTagManager::CBlock::Close()
{
    if (!m_bOpen)
        return;
    Unlink();
    const int nTag = (int)_tcslen(m_lpszTag);
    int nEnd = m_strBuffer.GetLength();
    if (nEnd == m_nContent)
    {
        if (m_bForce)
            CloseValue(m_strBuffer, m_lpszTag, nTag);
        else
            m_strBuffer.Truncate(m_nBefore);
        return;
    }
    if (!s_bFormatOutput)
    {
        CloseValue(m_strBuffer, m_lpszTag, nTag);
        return;
    }
    BreakLead(nEnd);
    // Each level of a description closes over all the levels inside it: indented level by
    // level, its text was moved once for each level around it.
    if (m_pRoot != this)
        m_pRoot->m_levels.emplace_back(m_nContent, nEnd);
    else
    {
        m_levels.emplace_back(m_nContent, nEnd);
        IndentLevels(nEnd);
        std::vector<std::pair<int, int>>().swap(m_levels);
    }
    m_strBuffer.Append(_T("\r\n</"), 4);
    m_strBuffer.Append(m_lpszTag, nTag);
    m_strBuffer.AppendChar(_T('>'));
}

void CQVTPTagManager::CBlock::BreakLead(int& nEnd)
{
    // The content was written after a line break, as the elements of a buffer that holds
    // text are; one written as the first of an empty buffer gets it here (and its tab with the
    // other breaks of the level).
    const TCHAR* p = m_strBuffer.GetString();
    if (nEnd - m_nContent >= 2 && p[m_nContent] == _T('\r') && p[m_nContent + 1] == _T('\n'))
        return;
    LPTSTR q = m_strBuffer.GetBuffer(nEnd + 2);
    std::char_traits<TCHAR>::move(q + m_nContent + 2, q + m_nContent, nEnd - m_nContent);
    q[m_nContent] = _T('\r');
    q[m_nContent + 1] = _T('\n');
    m_strBuffer.ReleaseBuffer(nEnd + 2);
    nEnd += 2;
    // The closed levels inside this one moved with its content.
    for (std::pair<int, int>& level : m_pRoot->m_levels)
        if (level.first >= m_nContent)
        {
            level.first += 2;
            level.second += 2;
        }
}

void CQVTPTagManager::CBlock::IndentLevels(int nEnd)
{
    // A break is the "\n" of a "\r\n"; it belongs to a level [start, end) when its "\r" is
    // inside: start + 1 <= the "\n"'s position < end. Its tabs are the levels it belongs to:
    // the levels started by then less those ended by then (a level ends after it starts).
    std::vector<int> starts, ends;
    starts.reserve(m_levels.size());
    ends.reserve(m_levels.size());
    for (const std::pair<int, int>& level : m_levels)
    {
        starts.push_back(level.first + 1);
        ends.push_back(level.second);
    }
    std::sort(starts.begin(), starts.end());
    std::sort(ends.begin(), ends.end());

    const TCHAR* p = m_strBuffer.GetString();
    const int nFirstNl = m_nContent + 1;
    long long nTabs = 0;
    size_t iStart = 0, iEnd = 0;
    for (const TCHAR* pNl = p + nFirstNl; (pNl = FindChar(pNl, p + nEnd, _T('\n'))) != NULL; pNl++)
    {
        if (pNl[-1] != _T('\r'))
            continue;
        const int nNl = (int)(pNl - p);
        while (iStart < starts.size() && starts[iStart] <= nNl)
            iStart++;
        while (iEnd < ends.size() && ends[iEnd] <= nNl)
            iEnd++;
        nTabs += (long long)(iStart - iEnd);
    }
    if (nTabs == 0)
        return;
    if (nEnd + nTabs > INT_MAX - 16)
        AfxThrowMemoryException();
    const int nNew = nEnd + (int)nTabs;
    LPTSTR q = m_strBuffer.GetBuffer(nNew);
    // [m_nContent, nRunEnd) is still where it was written; [nTo, nNew) is in its place. The
    // lines between the breaks are moved whole, from the end.
    int nRunEnd = nEnd, nTo = nNew, nSearch = nEnd;
    iStart = starts.size();
    iEnd = ends.size();
    while (nTo > nRunEnd)
    {
        const int nNl = (int)(FindLastChar(q + nFirstNl, q + nSearch, _T('\n')) - q);
        nSearch = nNl;
        if (q[nNl - 1] != _T('\r'))
            continue; // a "\n" of its own stays in its line
        while (iStart > 0 && starts[iStart - 1] > nNl)
            iStart--;
        while (iEnd > 0 && ends[iEnd - 1] > nNl)
            iEnd--;
        const int nLevels = (int)(iStart - iEnd);
        if (nLevels == 0)
            continue;
        const int nLine = nRunEnd - (nNl + 1);
        nTo -= nLine;
        std::char_traits<TCHAR>::move(q + nTo, q + nNl + 1, nLine);
        nTo -= nLevels;
        std::char_traits<TCHAR>::assign(q + nTo, nLevels, _T('\t'));
        nRunEnd = nNl + 1;
    }
    m_strBuffer.ReleaseBuffer(nNew);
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

