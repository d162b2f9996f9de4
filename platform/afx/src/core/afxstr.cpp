// CStringT for wide (CString) and narrow (CStringA) text.
#include "afxstr.h"
#include "afxexcept.h"

#include <algorithm>
#include <cctype>
#include <cwctype>

namespace
{
// What differs between the two character types: the CRT and platform functions.
template <typename C> struct Chars;

// Lets the CStringT members be written once, with the wide or narrow function picked at compile
// time. The length, comparison and span functions stop at the first zero character, so they do not
// see text after an embedded one.
template <> struct Chars<wchar_t>
{
    static size_t Length(const wchar_t* p) { return std::wcslen(p); }
    static size_t LengthMax(const wchar_t* p, size_t n) { return wcsnlen(p, n); }
    static int Compare(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
    static int CompareNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
    static int Collate(const wchar_t* a, const wchar_t* b) { return std::wcscoll(a, b); }
    static int CollateNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicoll(a, b); }
    static size_t Span(const wchar_t* p, const wchar_t* set) { return std::wcsspn(p, set); }
    static size_t SpanNot(const wchar_t* p, const wchar_t* set) { return std::wcscspn(p, set); }
    static bool IsSpace(wchar_t c) { return std::iswspace(c) != 0; }
    // The CRT's own printf (platform semantics: %s is wide here).
    static int FormatLength(const wchar_t* fmt, va_list args) { return _vscwprintf(fmt, args); }
    static int FormatInto(wchar_t* buf, size_t n, const wchar_t* fmt, va_list args)
    {
        // Gives a negative result when the text does not fit, and writes no terminator when it
        // fills the buffer exactly. AppendFormatV has to allow for both.
        return _vsnwprintf(buf, n, fmt, args);
    }
    // Works in place on a counted buffer, so characters after an embedded zero are converted too.
    static void Upper(wchar_t* p, DWORD n) { ::CharUpperBuffW(p, n); }
    static void Lower(wchar_t* p, DWORD n) { ::CharLowerBuffW(p, n); }
};

template <> struct Chars<char>
{
    static size_t Length(const char* p) { return std::strlen(p); }
    static size_t LengthMax(const char* p, size_t n) { return strnlen(p, n); }
    static int Compare(const char* a, const char* b) { return std::strcmp(a, b); }
    static int CompareNoCase(const char* a, const char* b) { return _stricmp(a, b); }
    static int Collate(const char* a, const char* b) { return std::strcoll(a, b); }
    static int CollateNoCase(const char* a, const char* b) { return _stricoll(a, b); }
    static size_t Span(const char* p, const char* set) { return std::strspn(p, set); }
    static size_t SpanNot(const char* p, const char* set) { return std::strcspn(p, set); }
    // isspace accepts only unsigned char values and EOF. Where char is signed, the byte 0xE9 would
    // arrive as -23 without the cast.
    static bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    static int FormatLength(const char* fmt, va_list args) { return _vscprintf(fmt, args); }
    static int FormatInto(char* buf, size_t n, const char* fmt, va_list args)
    {
        return _vsnprintf(buf, n, fmt, args);
    }
    static void Upper(char* p, DWORD n) { ::CharUpperBuffA(p, n); }
    static void Lower(char* p, DWORD n) { ::CharLowerBuffA(p, n); }
};

template <typename C> const C* EmptyIfNull(const C* p)
{
    // Static, so the returned pointer stays valid after the call. Callers can then treat a null
    // argument as an empty string.
    static const C empty[1] = {0};
    return p ? p : empty;
}

// Replaces out with the converted text, using the system ANSI code page. A negative n means p is
// zero-terminated; otherwise exactly n characters are read.
void ConvertInto(CStringW::StringType& out, const char* p, int n)
{
    CStringW text = AfxNarrowToWide(p, n, CP_ACP);
    out.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
}

void ConvertInto(CStringA::StringType& out, const wchar_t* p, int n)
{
    CStringA text = AfxWideToNarrow(p, n, CP_ACP);
    out.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// A string table entry: blocks of 16 counted strings, block id = id / 16 + 1.
bool LoadResourceString(HINSTANCE hInstance, UINT nID, const WORD* pLanguage, std::wstring& out)
{
    // For id 1000 the block is 1000 / 16 + 1 = 63, and the string is entry 1000 & 15 = 8 within
    // it.
    LPCWSTR block = MAKEINTRESOURCEW((nID >> 4) + 1);
    HRSRC hResource = pLanguage ? ::FindResourceExW(hInstance, RT_STRING, block, *pLanguage)
                                : ::FindResourceW(hInstance, block, RT_STRING);
    if (hResource == NULL)
        return false;
    HGLOBAL hGlobal = ::LoadResource(hInstance, hResource);
    auto p = static_cast<const WCHAR*>(::LockResource(hGlobal));
    if (p == NULL)
        return false;
    // The resource size is in bytes, so it is turned into WCHARs to bound the walk.
    const WCHAR* end = p + ::SizeofResource(hInstance, hResource) / sizeof(WCHAR);
    for (UINT i = 0; i < (nID & 15); ++i)
    {
        if (p >= end)
            return false;
        // An entry is a length word followed by that many characters. Skipping "OK" moves on 3
        // WCHARs, and skipping an empty entry moves on 1.
        p += 1 + *p;
    }
    // An empty entry is an unused id in the block, so it counts as not found. An entry that claims
    // to run past the end of the resource is refused as well.
    if (p >= end || *p == 0 || p + 1 + *p > end)
        return false;
    // Entries have no terminator, so the count must be used for the copy.
    out.assign(p + 1, *p);
    return true;
}

[[noreturn]] void ThrowOnFormatFailure() { AfxThrowInvalidArgException(); }
}

// ---- Conversions ----------------------------------------------------------------------
CStringA AFXAPI AfxWideToNarrow(const wchar_t* psz, int nLength, UINT nCodePage)
{
    // Null and zero-length input both give an empty string. The zero case must return before the
    // conversion call, which rejects a length of 0.
    if (psz == NULL)
        return CStringA();
    // The measured length leaves out the terminator, so the converted count leaves it out too.
    if (nLength < 0)
        nLength = static_cast<int>(std::wcslen(psz));
    if (nLength == 0)
        return CStringA();
    // The first call has no buffer and only returns the number of bytes needed. That can exceed
    // nLength: one accented letter takes 2 bytes in UTF-8.
    int n = ::WideCharToMultiByte(nCodePage, 0, psz, nLength, NULL, 0, NULL, NULL);
    CStringA result;
    // A count of 0 means the conversion failed, and the result stays empty.
    if (n > 0)
    {
        // The length is set to exactly n here, so no ReleaseBuffer call is needed after the second
        // pass.
        char* buffer = result.GetBufferSetLength(n);
        ::WideCharToMultiByte(nCodePage, 0, psz, nLength, buffer, n, NULL, NULL);
    }
    return result;
}

// The counterpart of AfxWideToNarrow, with the same two passes and the same handling of null,
// negative and zero lengths. A failed conversion gives an empty string.
CStringW AFXAPI AfxNarrowToWide(const char* psz, int nLength, UINT nCodePage)
{
    if (psz == NULL)
        return CStringW();
    if (nLength < 0)
        nLength = static_cast<int>(std::strlen(psz));
    if (nLength == 0)
        return CStringW();
    int n = ::MultiByteToWideChar(nCodePage, 0, psz, nLength, NULL, 0);
    CStringW result;
    if (n > 0)
    {
        wchar_t* buffer = result.GetBufferSetLength(n);
        ::MultiByteToWideChar(nCodePage, 0, psz, nLength, buffer, n);
    }
    return result;
}

// ---- Construction -----------------------------------------------------------------------
template <typename XCHAR> CStringT<XCHAR>::CStringT(PCXSTR psz)
{
    // A pointer value below 65536 is a string table id made by MAKEINTRESOURCE, not an address, so
    // it must be caught before anything reads through it. If the id is not found, the string is
    // left empty.
    if (psz != NULL && IS_INTRESOURCE(psz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
    else if (psz != NULL)
        m_str = psz;
}

template <typename XCHAR> CStringT<XCHAR>::CStringT(PCYSTR psz)
{
    // Resource ids are handled as in the constructor for the string's own character type; real
    // text goes through the ANSI code page.
    if (psz != NULL && IS_INTRESOURCE(psz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
    else if (psz != NULL)
        ConvertInto(m_str, psz, -1);
}

template <typename XCHAR> CStringT<XCHAR>::CStringT(PCXSTR pch, int nLength)
{
    // Copies exactly nLength characters, embedded zeros included, so the caller must supply that
    // many. Append differs: it stops at the first zero.
    if (pch != NULL && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

template <typename XCHAR> CStringT<XCHAR>::CStringT(PCYSTR pch, int nLength)
{
    // The test for a positive length also keeps a negative nLength from reaching ConvertInto,
    // where it would mean "up to the terminator".
    if (pch != NULL && nLength > 0)
        ConvertInto(m_str, pch, nLength);
}

template <typename XCHAR> CStringT<XCHAR>::CStringT(XCHAR ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

template <typename XCHAR> CStringT<XCHAR>::CStringT(const CStringT<YCHAR>& str)
{
    // Passing the length keeps text that follows an embedded zero.
    ConvertInto(m_str, str.GetString(), str.GetLength());
}

// Goes through the constructor, so null empties the string and a resource id loads its text. If
// building the copy throws, this string is unchanged.
template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::operator=(PCXSTR psz)
{
    CStringT copy(psz);  // psz may point into this string
    m_str.swap(copy.m_str);
    return *this;
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::operator=(PCYSTR psz)
{
    CStringT copy(psz);
    m_str.swap(copy.m_str);
    return *this;
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::operator=(XCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::operator=(const CStringT<YCHAR>& str)
{
    ConvertInto(m_str, str.GetString(), str.GetLength());
    return *this;
}

// ---- Elements and buffer ------------------------------------------------------------------
template <typename XCHAR> XCHAR CStringT<XCHAR>::GetAt(int iChar) const
{
    if (iChar < 0 || iChar >= GetLength())
        AfxThrowInvalidArgException();
    return m_str[static_cast<size_t>(iChar)];
}

template <typename XCHAR> void CStringT<XCHAR>::SetAt(int iChar, XCHAR ch)
{
    if (iChar < 0 || iChar >= GetLength())
        AfxThrowInvalidArgException();
    m_str[static_cast<size_t>(iChar)] = ch;
}

template <typename XCHAR> XCHAR CStringT<XCHAR>::CharAtOrEnd(long long iChar) const
{
    // Unlike GetAt, an index equal to the length is allowed and reads the terminator. The wide
    // parameter lets an index outside the int range be refused instead of wrapped.
    if (iChar < 0 || iChar > GetLength())
        AfxThrowInvalidArgException();
    return m_str.c_str()[iChar];
}

template <typename XCHAR> void CStringT<XCHAR>::Truncate(int nNewLength)
{
    // Can shorten but not lengthen. A negative length empties the string, and one at or past the
    // current length does nothing.
    if (nNewLength < 0)
        nNewLength = 0;
    if (nNewLength < GetLength())
        m_str.resize(static_cast<size_t>(nNewLength));
}

// Gives access to the existing text only. The caller must stay within the current length, and a
// later change to the string may move the buffer.
template <typename XCHAR> typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBuffer()
{
    return &m_str[0];
}

template <typename XCHAR> typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBuffer(int nMinBufferLength)
{
    // Until ReleaseBuffer is called, GetLength counts the padding. With "abc", GetBuffer(10) makes
    // the length 10, and ReleaseBuffer(-1) brings it back to 3 if nothing was written.
    if (nMinBufferLength < 0)
        AfxThrowInvalidArgException();
    // The characters beyond the text are zero, so ReleaseBuffer(-1) finds the end.
    if (static_cast<size_t>(nMinBufferLength) > m_str.size())
        m_str.resize(static_cast<size_t>(nMinBufferLength));
    return &m_str[0];
}

template <typename XCHAR> typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBufferSetLength(int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    // Unlike GetBuffer, this also shortens the string, and the length it sets is final unless
    // ReleaseBuffer is called.
    m_str.resize(static_cast<size_t>(nLength));
    return &m_str[0];
}

template <typename XCHAR> void CStringT<XCHAR>::ReleaseBuffer(int nNewLength)
{
    // A negative length means up to the first zero, or the whole buffer if there is none. A given
    // length is capped at the buffer size, so after GetBuffer(10) a value of 20 keeps 10
    // characters.
    size_t n = nNewLength < 0 ? Chars<XCHAR>::LengthMax(m_str.c_str(), m_str.size())
                              : std::min(static_cast<size_t>(nNewLength), m_str.size());
    m_str.resize(n);
}

template <typename XCHAR> void CStringT<XCHAR>::Preallocate(int nLength)
{
    // Reserves room only; the text and its length do not change.
    if (nLength > 0)
        m_str.reserve(static_cast<size_t>(nLength));
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::operator+=(PCXSTR psz)
{
    if (psz != NULL)
        m_str.append(psz);
    return *this;
}

template <typename XCHAR> void CStringT<XCHAR>::Append(PCXSTR psz, int nLength)
{
    // Stops at the first zero or after nLength characters, whichever comes first: appending "ab"
    // with length 5 adds 2.
    if (psz != NULL && nLength > 0)
        m_str.append(psz, Chars<XCHAR>::LengthMax(psz, static_cast<size_t>(nLength)));
}

// ---- Comparison -----------------------------------------------------------------------------
template <typename XCHAR> int CStringT<XCHAR>::Compare(PCXSTR psz) const
{
    // Null compares as an empty string, so it equals an empty CStringT. The other three
    // comparisons treat it the same way.
    return Chars<XCHAR>::Compare(GetString(), EmptyIfNull(psz));
}

template <typename XCHAR> int CStringT<XCHAR>::CompareNoCase(PCXSTR psz) const
{
    return Chars<XCHAR>::CompareNoCase(GetString(), EmptyIfNull(psz));
}

template <typename XCHAR> int CStringT<XCHAR>::Collate(PCXSTR psz) const
{
    // Orders by the CRT's current locale, so the result can differ from that of Compare.
    return Chars<XCHAR>::Collate(GetString(), EmptyIfNull(psz));
}

template <typename XCHAR> int CStringT<XCHAR>::CollateNoCase(PCXSTR psz) const
{
    return Chars<XCHAR>::CollateNoCase(GetString(), EmptyIfNull(psz));
}

// ---- Extraction --------------------------------------------------------------------------------
template <typename XCHAR> CStringT<XCHAR> CStringT<XCHAR>::Mid(int iFirst, int nCount) const
{
    const int nLength = GetLength();
    // A negative start moves to 0 without reducing nCount, so Mid(-2, 3) of "abcdef" gives "abc".
    if (iFirst < 0)
        iFirst = 0;
    if (nCount < 0 || iFirst >= nLength)
        return CStringT();
    // Comparing with the remaining length avoids adding iFirst and nCount, which could overflow.
    // Mid(4, INT_MAX) of "abcdef" takes min(INT_MAX, 2) characters, "ef".
    nCount = std::min(nCount, nLength - iFirst);
    CStringT result;
    result.m_str.assign(m_str, static_cast<size_t>(iFirst), static_cast<size_t>(nCount));
    return result;
}

template <typename XCHAR> CStringT<XCHAR> CStringT<XCHAR>::Left(int nCount) const
{
    // Mid does the limiting: a negative count gives an empty string and a large one the whole
    // text.
    return Mid(0, nCount);
}

template <typename XCHAR> CStringT<XCHAR> CStringT<XCHAR>::Right(int nCount) const
{
    if (nCount <= 0)
        return CStringT();
    // Capping the count keeps the start at 0 or above. Right(2) of "abcde" becomes Mid(3, 2),
    // which is "de".
    nCount = std::min(nCount, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

template <typename XCHAR> CStringT<XCHAR> CStringT<XCHAR>::SpanIncluding(PCXSTR pszCharSet) const
{
    // Takes the leading run of characters found in the set; a null set gives an empty string.
    return Left(static_cast<int>(Chars<XCHAR>::Span(GetString(), EmptyIfNull(pszCharSet))));
}

template <typename XCHAR> CStringT<XCHAR> CStringT<XCHAR>::SpanExcluding(PCXSTR pszCharSet) const
{
    // Takes the text before the first character found in the set; a null set gives the text up to
    // the first zero.
    return Left(static_cast<int>(Chars<XCHAR>::SpanNot(GetString(), EmptyIfNull(pszCharSet))));
}

// Returns the next token and moves iStart on for the following call; -1 marks the end. With "a,,b"
// and ",", start 0 gives "a" and sets 2, start 2 skips the second comma, gives "b" and sets 5, and
// start 5 sets -1. Runs of delimiters yield no empty tokens.
template <typename XCHAR> CStringT<XCHAR> CStringT<XCHAR>::Tokenize(PCXSTR pszTokens, int& iStart) const
{
    const int nLength = GetLength();
    if (iStart < 0 || iStart >= nLength)
    {
        iStart = -1;
        return CStringT();
    }
    if (pszTokens == NULL || *pszTokens == 0)
    {
        // No delimiters: the rest is one token, and the next call ends the loop.
        CStringT rest = Mid(iStart);
        iStart = nLength;
        return rest;
    }
    const XCHAR* p = GetString() + iStart;
    const int nSkip = static_cast<int>(Chars<XCHAR>::Span(p, pszTokens));
    // Only delimiters were left, so this is the end and not an empty token.
    if (iStart + nSkip >= nLength)
    {
        iStart = -1;
        return CStringT();
    }
    const int iFrom = iStart + nSkip;
    const int nToken = static_cast<int>(Chars<XCHAR>::SpanNot(p + nSkip, pszTokens));
    // The extra 1 steps over the delimiter. After the last token it can pass the length, which the
    // first test of the next call takes as the end.
    iStart = iFrom + nToken + 1;
    return Mid(iFrom, nToken);
}

// ---- Searching -------------------------------------------------------------------------------
template <typename XCHAR> int CStringT<XCHAR>::Find(XCHAR ch, int iStart) const
{
    // A start equal to the length is refused here, since no character is left to match.
    if (iStart < 0 || iStart >= GetLength())
        return -1;
    size_t pos = m_str.find(ch, static_cast<size_t>(iStart));
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <typename XCHAR> int CStringT<XCHAR>::Find(PCXSTR pszSub, int iStart) const
{
    // A start equal to the length is allowed, unlike in the single-character search: an empty
    // pszSub is found there, so searching "abc" from 3 returns 3.
    if (pszSub == NULL || iStart < 0 || iStart > GetLength())
        return -1;
    size_t pos = m_str.find(pszSub, static_cast<size_t>(iStart));
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <typename XCHAR> int CStringT<XCHAR>::ReverseFind(XCHAR ch) const
{
    size_t pos = m_str.rfind(ch);
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <typename XCHAR> int CStringT<XCHAR>::FindOneOf(PCXSTR pszCharSet) const
{
    if (pszCharSet == NULL)
        return -1;
    // The lowest position in the string wins, whatever the order of the set: "a-b+c" with "+-"
    // gives 1.
    size_t pos = m_str.find_first_of(pszCharSet);
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

// ---- Modification -------------------------------------------------------------------------------
template <typename XCHAR> int CStringT<XCHAR>::Replace(XCHAR chOld, XCHAR chNew)
{
    int nCount = 0;
    for (XCHAR& c : m_str)
    {
        if (c == chOld)
        {
            c = chNew;
            ++nCount;
        }
    }
    return nCount;
}

template <typename XCHAR> int CStringT<XCHAR>::Replace(PCXSTR pszOld, PCXSTR pszNew)
{
    // An empty pszOld would match at every position without moving forward, so it is refused.
    if (pszOld == NULL || *pszOld == 0)
        return 0;
    const size_t nOld = Chars<XCHAR>::Length(pszOld);
    size_t pos = m_str.find(pszOld, 0, nOld);
    if (pos == StringType::npos)
        return 0;
    // Built aside: pszOld/pszNew may point into this string.
    StringType result;
    result.reserve(m_str.size());
    // A null replacement acts as an empty one, so the matches are deleted.
    const XCHAR* pNew = EmptyIfNull(pszNew);
    size_t from = 0;
    int nCount = 0;
    // The search resumes after the match in the original text, so replacements are not searched
    // again. Replacing "aa" with "a" in "aaa" matches once at 0, then copies the last "a", giving
    // "aa" and a count of 1.
    for (; pos != StringType::npos; pos = m_str.find(pszOld, from, nOld))
    {
        result.append(m_str, from, pos - from);
        result.append(pNew);
        from = pos + nOld;
        ++nCount;
    }
    // Copies what follows the last match; without it the tail would be lost.
    result.append(m_str, from, StringType::npos);
    m_str.swap(result);
    return nCount;
}

template <typename XCHAR> int CStringT<XCHAR>::Remove(XCHAR chRemove)
{
    const size_t before = m_str.size();
    // std::remove moves the kept characters to the front and returns their new end; erase then
    // cuts off the leftovers.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), chRemove), m_str.end());
    return static_cast<int>(before - m_str.size());
}

template <typename XCHAR> int CStringT<XCHAR>::Insert(int iIndex, XCHAR ch)
{
    // An index outside the string is moved to the nearest end: inserting 'x' at 99 in "abc" gives
    // "abcx" and returns 4.
    iIndex = std::max(0, std::min(iIndex, GetLength()));
    m_str.insert(static_cast<size_t>(iIndex), 1, ch);
    return GetLength();
}

template <typename XCHAR> int CStringT<XCHAR>::Insert(int iIndex, PCXSTR psz)
{
    iIndex = std::max(0, std::min(iIndex, GetLength()));
    if (psz != NULL)
    {
        StringType text(psz);  // psz may point into this string
        m_str.insert(static_cast<size_t>(iIndex), text);
    }
    return GetLength();
}

template <typename XCHAR> int CStringT<XCHAR>::Delete(int iIndex, int nCount)
{
    if (iIndex < 0)
        iIndex = 0;
    // The count is limited to what follows iIndex. Delete(2, 10) on "abcde" removes min(10, 3)
    // characters, leaves "ab" and returns 2. An index at or past the end removes nothing.
    if (nCount > 0 && iIndex < GetLength())
        m_str.erase(static_cast<size_t>(iIndex), static_cast<size_t>(std::min(nCount, GetLength() - iIndex)));
    return GetLength();
}

namespace
{
// Counts the matching characters first and erases them together, so the remaining text is shifted
// once.
template <typename S, typename Pred> void TrimLeftWhere(S& s, Pred remove)
{
    size_t n = 0;
    while (n < s.size() && remove(s[n]))
        ++n;
    s.erase(0, n);
}

template <typename S, typename Pred> void TrimRightWhere(S& s, Pred remove)
{
    size_t n = s.size();
    // n is unsigned, so it must be tested before n - 1 is used as an index; otherwise a string
    // made up of removable characters would wrap below 0.
    while (n > 0 && remove(s[n - 1]))
        --n;
    s.resize(n);
}

// The terminator ends the set, so a zero character is never a member, and a null set has no
// members.
template <typename C> bool InSet(C c, const C* set)
{
    for (; set != NULL && *set != 0; ++set)
    {
        if (*set == c)
            return true;
    }
    return false;
}
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft()
{
    TrimLeftWhere(m_str, [](XCHAR c) { return Chars<XCHAR>::IsSpace(c); });
    return *this;
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft(XCHAR chTarget)
{
    TrimLeftWhere(m_str, [chTarget](XCHAR c) { return c == chTarget; });
    return *this;
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft(PCXSTR pszTargets)
{
    // Null becomes an empty set, which trims nothing.
    StringType targets(EmptyIfNull(pszTargets));
    TrimLeftWhere(m_str, [&targets](XCHAR c) { return InSet(c, targets.c_str()); });
    return *this;
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::TrimRight()
{
    TrimRightWhere(m_str, [](XCHAR c) { return Chars<XCHAR>::IsSpace(c); });
    return *this;
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::TrimRight(XCHAR chTarget)
{
    TrimRightWhere(m_str, [chTarget](XCHAR c) { return c == chTarget; });
    return *this;
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::TrimRight(PCXSTR pszTargets)
{
    StringType targets(EmptyIfNull(pszTargets));
    TrimRightWhere(m_str, [&targets](XCHAR c) { return InSet(c, targets.c_str()); });
    return *this;
}

// Trimming the right end first leaves TrimLeft fewer characters to shift.
template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::Trim() { return TrimRight().TrimLeft(); }
template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::Trim(XCHAR chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}
template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::Trim(PCXSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::MakeUpper()
{
    if (!m_str.empty())
        Chars<XCHAR>::Upper(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::MakeLower()
{
    if (!m_str.empty())
        Chars<XCHAR>::Lower(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

template <typename XCHAR> CStringT<XCHAR>& CStringT<XCHAR>::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

// ---- Formatting ---------------------------------------------------------------------------------
template <typename XCHAR> void CStringT<XCHAR>::FormatImpl(bool bAppend, PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    // bAppend decides whether the formatted text is added to the string or replaces it.
    if (bAppend)
        AppendFormatV(pszFormat, args);
    else
        FormatV(pszFormat, args);
    va_end(args);
}

// The string changes only at the swap, so it keeps its text if formatting throws.
template <typename XCHAR> void CStringT<XCHAR>::FormatV(PCXSTR pszFormat, va_list args)
{
    CStringT result;
    result.AppendFormatV(pszFormat, args);  // the arguments may point into this string
    m_str.swap(result.m_str);
}

template <typename XCHAR> void CStringT<XCHAR>::AppendFormatV(PCXSTR pszFormat, va_list args)
{
    if (pszFormat == NULL)
        AfxThrowInvalidArgException();
    // Most records are short: one pass into a stack buffer, a counted pass otherwise.
    XCHAR local[256];
    va_list first;
    // A pass uses up the list it is given, so all three passes work on their own copy of args.
    va_copy(first, args);
    int n = Chars<XCHAR>::FormatInto(local, _countof(local), pszFormat, first);
    va_end(first);
    // Up to 255 characters finish here. A text of exactly 256 fills the buffer, and a longer one
    // gives a negative count; both go on to the counted pass.
    if (n >= 0 && n < static_cast<int>(_countof(local)))
    {
        m_str.append(local, static_cast<size_t>(n));
        return;
    }
    va_list counting;
    va_copy(counting, args);
    n = Chars<XCHAR>::FormatLength(pszFormat, counting);
    va_end(counting);
    // In the first pass a negative count could just mean "too long"; here it means the format
    // itself failed.
    if (n < 0)
        ThrowOnFormatFailure();
    // One extra character leaves room for the terminator, and the resize below drops it again. For
    // 300 characters, 301 are allocated and 300 kept.
    StringType text(static_cast<size_t>(n) + 1, XCHAR(0));
    va_list writing;
    va_copy(writing, args);
    Chars<XCHAR>::FormatInto(&text[0], text.size(), pszFormat, writing);
    va_end(writing);
    text.resize(static_cast<size_t>(n));
    // Appended last, so arguments that point into this string stay valid while they are being
    // formatted.
    m_str += text;
}

template <typename XCHAR> void CStringT<XCHAR>::FormatMessageImpl(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatMessageV(pszFormat, &args);
    va_end(args);
}

namespace
{
DWORD FormatMessageText(const wchar_t* pszFormat, va_list* pArgList, CStringW::StringType& out)
{
    LPWSTR buffer = NULL;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the buffer
    // parameter. That is why the address of the pointer is cast to a string pointer, and why
    // LocalFree must release it.
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, pszFormat,
                               0, 0, reinterpret_cast<LPWSTR>(&buffer), 0, pArgList);
    if (buffer != NULL)
    {
        out.assign(buffer, n);
        ::LocalFree(buffer);
    }
    return n;
}

DWORD FormatMessageText(const char* pszFormat, va_list* pArgList, CStringA::StringType& out)
{
    LPSTR buffer = NULL;
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, pszFormat,
                               0, 0, reinterpret_cast<LPSTR>(&buffer), 0, pArgList);
    if (buffer != NULL)
    {
        out.assign(buffer, n);
        ::LocalFree(buffer);
    }
    return n;
}
}

template <typename XCHAR> void CStringT<XCHAR>::FormatMessageV(PCXSTR pszFormat, va_list* pArgList)
{
    if (pszFormat == NULL)
        AfxThrowInvalidArgException();
    StringType result;
    // An empty format skips the call, because a result of 0 would look like a failure. For other
    // formats, 0 can mean either a failure or an empty message, so the last error decides.
    if (*pszFormat != 0 && FormatMessageText(pszFormat, pArgList, result) == 0)
    {
        DWORD dwError = ::GetLastError();
        if (dwError == ERROR_NOT_ENOUGH_MEMORY || dwError == ERROR_OUTOFMEMORY)
            AfxThrowMemoryException();
        // Zero characters with no error is accepted as an empty message.
        if (dwError != NO_ERROR)
            AfxThrowInvalidArgException();
    }
    // Reached only on success, so a throw leaves the old text in place, and arguments may point
    // into this string.
    m_str.swap(result);
}

// ---- Resources and BSTR ---------------------------------------------------------------------------
namespace
{
void AssignWide(CStringW::StringType& out, const std::wstring& text) { out.assign(text.data(), text.size()); }
void AssignWide(CStringA::StringType& out, const std::wstring& text)
{
    // Resource text is wide, so a narrow string receives it through the ANSI code page. Empty text
    // clears out.
    ConvertInto(out, text.c_str(), static_cast<int>(text.size()));
}

BSTR AllocBstr(const wchar_t* p, size_t n, BSTR* pbstr)
{
    // With pbstr the BSTR it refers to is reallocated and stays with the caller; without it a new
    // BSTR is returned, which the caller must free. Both forms pass the length, so embedded zeros
    // are kept.
    if (pbstr != NULL)
    {
        if (!::SysReAllocStringLen(pbstr, p, static_cast<UINT>(n)))
            AfxThrowMemoryException();
        return *pbstr;
    }
    BSTR bstr = ::SysAllocStringLen(p, static_cast<UINT>(n));
    if (bstr == NULL)
        AfxThrowMemoryException();
    return bstr;
}

BSTR ToBstr(const CStringW::StringType& s, BSTR* pbstr) { return AllocBstr(s.data(), s.size(), pbstr); }
BSTR ToBstr(const CStringA::StringType& s, BSTR* pbstr)
{
    // A BSTR holds wide text, so narrow text is converted first; the temporary lives until
    // AllocBstr has copied it.
    CStringW wide = AfxNarrowToWide(s.data(), static_cast<int>(s.size()), CP_ACP);
    return AllocBstr(wide.GetString(), static_cast<size_t>(wide.GetLength()), pbstr);
}
}

template <typename XCHAR> BOOL CStringT<XCHAR>::LoadString(UINT nID)
{
    return LoadString(AfxGetResourceHandle(), nID);
}

template <typename XCHAR> BOOL CStringT<XCHAR>::LoadString(HINSTANCE hInstance, UINT nID)
{
    // Stays empty when the id is not found, so a failed load clears the previous text as well as
    // returning FALSE.
    std::wstring text;
    bool found = LoadResourceString(hInstance, nID, NULL, text);
    AssignWide(m_str, text);
    return found;
}

template <typename XCHAR> BOOL CStringT<XCHAR>::LoadString(HINSTANCE hInstance, UINT nID, WORD wLanguageID)
{
    std::wstring text;
    // Passing a language makes LoadResourceString search for that language's block instead of
    // using the default search.
    bool found = LoadResourceString(hInstance, nID, &wLanguageID, text);
    AssignWide(m_str, text);
    return found;
}

// The caller owns the returned BSTR and must release it with SysFreeString.
template <typename XCHAR> BSTR CStringT<XCHAR>::AllocSysString() const { return ToBstr(m_str, NULL); }

template <typename XCHAR> BSTR CStringT<XCHAR>::SetSysString(BSTR* pbstr) const
{
    // Null must be refused here, because AllocBstr would take it as a request for a new string
    // that the caller does not expect to own.
    if (pbstr == NULL)
        AfxThrowInvalidArgException();
    return ToBstr(m_str, pbstr);
}

// The member templates are defined in this file, so other files can link only against the two
// character types instantiated here. Each member must therefore compile for both.
template class CStringT<wchar_t>;
template class CStringT<char>;
