// CString (UTF-16) and CStringA (narrow, code page text), both from CStringT.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXSTR_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXSTR_H

#include "afxbase.h"

#include <cstdint>
#include <new>
#include <type_traits>

template <typename XCHAR> class CStringT;

namespace afx_detail
{
// A string that cannot get its memory raises CMemoryException, which the system's
// handlers catch like every other failure of the class library.
template <typename T> struct CStringAllocator
{
    typedef T value_type;
    CStringAllocator() noexcept = default;
    template <typename U> CStringAllocator(const CStringAllocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        void* p = n > static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(T) ? nullptr
                                                              : ::operator new(n * sizeof(T), std::nothrow);
        if (p == nullptr)
            AfxThrowMemoryException();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { ::operator delete(p); }
    template <typename U> bool operator==(const CStringAllocator<U>&) const noexcept { return true; }
    template <typename U> bool operator!=(const CStringAllocator<U>&) const noexcept { return false; }
};

// Format arguments: a CString passed to Format stands for its text, as in the
// platform's class library, where the object itself is the character pointer.
template <typename T> inline const T& FormatArg(const T& value)
{
    // Any other object would reach printf as raw bytes (std::wstring, _bstr_t, COleDateTime...).
    static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value || std::is_pointer<T>::value ||
                      std::is_array<T>::value || std::is_null_pointer<T>::value,
                  "printf arguments are numbers, pointers or CStrings");
    return value;
}
template <typename C> inline const C* FormatArg(const CStringT<C>& value) { return value.GetString(); }
}

template <typename XCHAR> class CStringT
{
public:
    // The other character type (narrow for CString, wide for CStringA).
    typedef typename std::conditional<std::is_same<XCHAR, wchar_t>::value, char, wchar_t>::type YCHAR;
    typedef XCHAR* PXSTR;
    typedef const XCHAR* PCXSTR;
    typedef YCHAR* PYSTR;
    typedef const YCHAR* PCYSTR;
    typedef std::basic_string<XCHAR, std::char_traits<XCHAR>, afx_detail::CStringAllocator<XCHAR>> StringType;

    // ---- Construction (narrow <-> wide conversions use the ANSI code page) ---------
    CStringT() = default;
    CStringT(const CStringT&) = default;
    CStringT(CStringT&&) noexcept = default;
    // A MAKEINTRESOURCE value loads the string resource of that id.
    CStringT(PCXSTR psz);
    CStringT(PCYSTR psz);
    CStringT(PCXSTR pch, int nLength);
    CStringT(PCYSTR pch, int nLength);
    explicit CStringT(XCHAR ch, int nRepeat = 1);
    CStringT(const CStringT<YCHAR>& str);
    ~CStringT() = default;

    CStringT& operator=(const CStringT&) = default;
    CStringT& operator=(CStringT&&) noexcept = default;
    CStringT& operator=(PCXSTR psz);
    CStringT& operator=(PCYSTR psz);
    CStringT& operator=(XCHAR ch);
    CStringT& operator=(const CStringT<YCHAR>& str);

    // ---- Size and elements ---------------------------------------------------------
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    // Gives the buffer back: a reader that lets go of a long text frees it.
    void Empty() { StringType().swap(m_str); }
    // Bad indexes raise CInvalidArgException.
    XCHAR GetAt(int iChar) const;
    void SetAt(int iChar, XCHAR ch);
    // Index GetLength() is allowed and yields the terminating zero.
    template <typename I, typename = typename std::enable_if<std::is_integral<I>::value>::type>
    XCHAR operator[](I iChar) const
    {
        return CharAtOrEnd(static_cast<long long>(iChar));
    }
    PCXSTR GetString() const { return m_str.c_str(); }
    operator PCXSTR() const { return m_str.c_str(); }
    void Truncate(int nNewLength);

    // ---- Direct buffer access ------------------------------------------------------
    // The buffer holds at least nMinBufferLength characters plus a terminator. After
    // writing, ReleaseBuffer(-1) takes the length up to the first zero.
    PXSTR GetBuffer();
    PXSTR GetBuffer(int nMinBufferLength);
    PXSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void Preallocate(int nLength);
    void FreeExtra() { m_str.shrink_to_fit(); }
    int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }
    PXSTR LockBuffer() { return GetBuffer(); }
    void UnlockBuffer() {}

    // ---- Concatenation -------------------------------------------------------------
    CStringT& operator+=(const CStringT& str) { m_str += str.m_str; return *this; }
    CStringT& operator+=(PCXSTR psz);
    CStringT& operator+=(PCYSTR psz) { return *this += CStringT(psz); }
    CStringT& operator+=(XCHAR ch) { m_str += ch; return *this; }
    CStringT& operator+=(const CStringT<YCHAR>& str) { return *this += CStringT(str); }
    void Append(PCXSTR psz) { *this += psz; }
    void Append(PCXSTR psz, int nLength);
    void Append(const CStringT& str) { *this += str; }
    void AppendChar(XCHAR ch) { m_str += ch; }

    friend CStringT operator+(const CStringT& a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, PCXSTR b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(PCXSTR a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, XCHAR b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(XCHAR a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(CStringT&& a, const CStringT& b) { a += b; return std::move(a); }
    friend CStringT operator+(CStringT&& a, PCXSTR b) { a += b; return std::move(a); }
    friend CStringT operator+(CStringT&& a, XCHAR b) { a += b; return std::move(a); }

    // ---- Comparison (ordinal, as wcscmp/strcmp) -------------------------------------
    int Compare(PCXSTR psz) const;
    int CompareNoCase(PCXSTR psz) const;
    int Collate(PCXSTR psz) const;        // by the current locale
    int CollateNoCase(PCXSTR psz) const;

    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
    friend bool operator==(PCXSTR a, const CStringT& b) { return b.Compare(a) == 0; }
    friend bool operator==(const CStringT& a, XCHAR b) { return a.GetLength() == 1 && a.m_str[0] == b; }
    friend bool operator==(XCHAR a, const CStringT& b) { return b == a; }
    friend bool operator!=(const CStringT& a, const CStringT& b) { return !(a == b); }
    friend bool operator!=(const CStringT& a, PCXSTR b) { return !(a == b); }
    friend bool operator!=(PCXSTR a, const CStringT& b) { return !(a == b); }
    friend bool operator!=(const CStringT& a, XCHAR b) { return !(a == b); }
    friend bool operator!=(XCHAR a, const CStringT& b) { return !(a == b); }
    friend bool operator<(const CStringT& a, const CStringT& b) { return a.Compare(b) < 0; }
    friend bool operator<(const CStringT& a, PCXSTR b) { return a.Compare(b) < 0; }
    friend bool operator<(PCXSTR a, const CStringT& b) { return b.Compare(a) > 0; }
    friend bool operator>(const CStringT& a, const CStringT& b) { return a.Compare(b) > 0; }
    friend bool operator>(const CStringT& a, PCXSTR b) { return a.Compare(b) > 0; }
    friend bool operator>(PCXSTR a, const CStringT& b) { return b.Compare(a) < 0; }
    friend bool operator<=(const CStringT& a, const CStringT& b) { return a.Compare(b) <= 0; }
    friend bool operator<=(const CStringT& a, PCXSTR b) { return a.Compare(b) <= 0; }
    friend bool operator<=(PCXSTR a, const CStringT& b) { return b.Compare(a) >= 0; }
    friend bool operator>=(const CStringT& a, const CStringT& b) { return a.Compare(b) >= 0; }
    friend bool operator>=(const CStringT& a, PCXSTR b) { return a.Compare(b) >= 0; }
    friend bool operator>=(PCXSTR a, const CStringT& b) { return b.Compare(a) <= 0; }

    // ---- Extraction (counts and positions out of range are clamped) ---------------
    CStringT Mid(int iFirst) const { return Mid(iFirst, GetLength()); }
    CStringT Mid(int iFirst, int nCount) const;
    CStringT Left(int nCount) const;
    CStringT Right(int nCount) const;
    CStringT SpanIncluding(PCXSTR pszCharSet) const;
    CStringT SpanExcluding(PCXSTR pszCharSet) const;
    // Next token after iStart, skipping leading delimiters; iStart becomes -1 (and the
    // result empty) once no token is left.
    CStringT Tokenize(PCXSTR pszTokens, int& iStart) const;

    // ---- Searching (-1 when not found) ---------------------------------------------
    int Find(XCHAR ch, int iStart = 0) const;
    int Find(PCXSTR pszSub, int iStart = 0) const;
    int ReverseFind(XCHAR ch) const;
    int FindOneOf(PCXSTR pszCharSet) const;

    // ---- Modification ----------------------------------------------------------------
    int Replace(XCHAR chOld, XCHAR chNew);           // returns the number replaced
    int Replace(PCXSTR pszOld, PCXSTR pszNew);
    int Remove(XCHAR chRemove);                      // returns the number removed
    int Insert(int iIndex, XCHAR ch);                // returns the new length
    int Insert(int iIndex, PCXSTR psz);
    int Delete(int iIndex, int nCount = 1);          // returns the new length
    CStringT& Trim();                                // white space
    CStringT& Trim(XCHAR chTarget);
    CStringT& Trim(PCXSTR pszTargets);
    CStringT& TrimLeft();
    CStringT& TrimLeft(XCHAR chTarget);
    CStringT& TrimLeft(PCXSTR pszTargets);
    CStringT& TrimRight();
    CStringT& TrimRight(XCHAR chTarget);
    CStringT& TrimRight(PCXSTR pszTargets);
    CStringT& MakeUpper();
    CStringT& MakeLower();
    CStringT& MakeReverse();

    // ---- Formatting --------------------------------------------------------------------
    // printf formats with the platform's semantics: in a wide format %s is wide and %S
    // narrow; in a narrow format the reverse. CString arguments may be passed directly.
    template <typename... Args> void Format(PCXSTR pszFormat, const Args&... args)
    {
        FormatImpl(false, pszFormat, afx_detail::FormatArg(args)...);
    }
    template <typename... Args> void Format(UINT nFormatID, const Args&... args)
    {
        CStringT format;
        format.LoadString(nFormatID);
        FormatImpl(false, format.GetString(), afx_detail::FormatArg(args)...);
    }
    template <typename... Args> void AppendFormat(PCXSTR pszFormat, const Args&... args)
    {
        FormatImpl(true, pszFormat, afx_detail::FormatArg(args)...);
    }
    template <typename... Args> void AppendFormat(UINT nFormatID, const Args&... args)
    {
        CStringT format;
        format.LoadString(nFormatID);
        FormatImpl(true, format.GetString(), afx_detail::FormatArg(args)...);
    }
    void FormatV(PCXSTR pszFormat, va_list args);
    void AppendFormatV(PCXSTR pszFormat, va_list args);

    // FormatMessage inserts (%1, %2!d!...), through the platform's FormatMessage.
    template <typename... Args> void FormatMessage(PCXSTR pszFormat, const Args&... args)
    {
        FormatMessageImpl(pszFormat, afx_detail::FormatArg(args)...);
    }
    template <typename... Args> void FormatMessage(UINT nFormatID, const Args&... args)
    {
        CStringT format;
        format.LoadString(nFormatID);
        FormatMessageImpl(format.GetString(), afx_detail::FormatArg(args)...);
    }
    void FormatMessageV(PCXSTR pszFormat, va_list* pArgList);

    // ---- Resources and the platform --------------------------------------------------
    // From the current resource module (AfxGetResourceHandle); FALSE (and the string
    // emptied) when there is no such string.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID, WORD wLanguageID);
    BSTR AllocSysString() const;         // caller frees with SysFreeString
    BSTR SetSysString(BSTR* pbstr) const;

private:
    XCHAR CharAtOrEnd(long long iChar) const;
    void FormatImpl(bool bAppend, PCXSTR pszFormat, ...);
    void FormatMessageImpl(PCXSTR pszFormat, ...);

    StringType m_str;
};

extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

typedef CStringT<wchar_t> CStringW;
typedef CStringT<char> CStringA;
typedef CStringW CString;

// ---- Code page conversions ------------------------------------------------------------
// Converted copies of a string, e.g. CW2A(text, CP_UTF8); the text lives as long as the
// converter object.
CStringA AFXAPI AfxWideToNarrow(const wchar_t* psz, int nLength, UINT nCodePage);
CStringW AFXAPI AfxNarrowToWide(const char* psz, int nLength, UINT nCodePage);

class CW2A
{
public:
    explicit CW2A(const wchar_t* psz, UINT nCodePage = CP_ACP)
        : m_str(psz ? AfxWideToNarrow(psz, -1, nCodePage) : CStringA()), m_bNull(psz == NULL) {}
    operator LPSTR() const { return m_bNull ? NULL : const_cast<LPSTR>(m_str.GetString()); }
private:
    CStringA m_str;
    bool m_bNull;
};

class CA2W
{
public:
    explicit CA2W(const char* psz, UINT nCodePage = CP_ACP)
        : m_str(psz ? AfxNarrowToWide(psz, -1, nCodePage) : CStringW()), m_bNull(psz == NULL) {}
    operator LPWSTR() const { return m_bNull ? NULL : const_cast<LPWSTR>(m_str.GetString()); }
private:
    CStringW m_str;
    bool m_bNull;
};

// Same-type "conversions", so CT2W/CW2T read alike in wide builds.
class CW2W
{
public:
    explicit CW2W(const wchar_t* psz, UINT = CP_ACP) : m_psz(psz) {}
    operator LPWSTR() const { return const_cast<LPWSTR>(m_psz); }
private:
    const wchar_t* m_psz;
};

typedef CW2A CT2A;
typedef CW2A CT2CA;
typedef CA2W CA2T;
typedef CA2W CA2CT;
typedef CW2W CT2W;
typedef CW2W CT2CW;
typedef CW2W CW2T;
typedef CW2W CW2CT;

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXSTR_H
