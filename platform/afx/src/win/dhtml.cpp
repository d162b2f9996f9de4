// CDHtmlDialog: a page in the layer's own format (see docs/class-library.md, "Native
// pages"), parsed into a tree of boxes, laid out by pixel sizes and percentages, painted
// into a bitmap behind real controls for its inputs, check boxes and buttons.
#include "winstate.h"

#include <afxdhtml.h>

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <vector>

// Turns a page resource into a live dialog and keeps it in step with the window. BuildPage drives
// the load: it parses the text into nodes, resolves inherited fonts and colours, creates the child
// windows, then stores the finished page in m_pPage and calls LayoutPage. A size change runs
// LayoutPage again, and the paint and colour handlers draw from the bitmap and brush it leaves.
// Clicks arrive in OnCommand and go through FireClick to the external object and the event map.
// The DDX_DHtml functions do nothing until PageLoaded sets m_bPageLoaded.
IMPLEMENT_DYNAMIC(CDHtmlDialog, CDialog)

// ---- The page model -----------------------------------------------------------------------------
namespace
{
// The order matters in two places: the values index s_kindNames, and IsControl treats kInput and
// everything after it as a real window. A new control kind goes between kInput and kKindCount,
// with its name at the same position in the table.
enum NodeKind
{
    kCol,
    kRow,
    kSpace,
    kImage,
    kLabel,
    kInput,
    kPassword,
    kCheck,
    kButton,
    kKindCount
};

const wchar_t* const s_kindNames[kKindCount] = {L"col", L"row", L"space", L"image", L"label",
                                               L"input", L"password", L"check", L"button"};

// A width or height as the page gives it. n holds pixels for kPixels and 0 to 100 for kPercent;
// kNone (nothing given) and kRest (written "*") do not use it.
struct Length
{
    enum Type
    {
        kNone,
        kPixels,
        kPercent,
        kRest
    } type = kNone;
    int n = 0;
};

const UINT kFirstControlId = 0x6000; // the page's controls take ids from here
}

// One element of the page. The first fields hold what the page text says; those further down are
// filled by ResolveNode, LayoutNode and BuildPage. A parent owns its children through pointers, so
// a node keeps its address when the vectors grow, and the raw pointers in the page's ids and
// controls stay good as long as the tree does.
struct AFX_DHTML_NODE
{
    NodeKind kind = kCol;
    CString strId, strText, strValue, strExternal, strFont;
    Length w, h;
    // CLR_INVALID means not given: the text colour is then inherited, while a missing background
    // is not filled and lets the parent show.
    COLORREF clrBack = CLR_INVALID, clrText = CLR_INVALID;
    int nFontSize = 0; // pixels; 0 inherits
    int nBackImage = 0, nSource = 0;
    int nGap = 0;
    // In a row or col these place the children; in a label nHAlign places the text.
    int nHAlign = 0, nVAlign = 0; // 0 start, 1 centre, 2 end
    BOOL bChecked = FALSE;
    int nLine = 0;
    std::vector<std::unique_ptr<AFX_DHTML_NODE>> children;

    // Resolved while building the page.
    CString strFontUsed;
    int nFontSizeUsed = 12;
    COLORREF clrTextUsed = 0;
    HFONT hFont = NULL;
    // In client coordinates of the dialog. Besides placing the control, its corner gives the
    // offset that lines the page brush up behind it.
    CRect rect;
    HWND hWnd = NULL;
    UINT nCtlId = 0;
    std::unique_ptr<CWnd> pWndInput; // text inputs are attached (context menu)

    bool IsContainer() const { return kind == kCol || kind == kRow; }
    bool IsControl() const { return kind >= kInput; }
};

struct AFX_DHTML_PAGE
{
    CString strTitle;
    CString strFont = L"宋体";
    int nFontSize = 12;
    COLORREF clrText = RGB(0, 0, 0);
    COLORREF clrBack = RGB(255, 255, 255);
    std::unique_ptr<AFX_DHTML_NODE> pRoot;
    // Points into the tree under pRoot without owning anything.
    std::map<CString, AFX_DHTML_NODE*> ids;
    std::vector<AFX_DHTML_NODE*> controls; // page order
    // A null entry records that loading was tried and failed, so the image is not looked up again
    // for the next element that names it.
    std::map<int, std::unique_ptr<Gdiplus::Bitmap>> images;
    // Keyed by face and pixel height, and owned by the page. Controls are sent these handles, so
    // their windows have to go before the page does.
    std::map<std::pair<CString, int>, HFONT> fonts;
    HBITMAP hbmPage = NULL; // the rendered page behind the controls
    HBRUSH hbrPage = NULL;  // the same as a brush for the controls' backgrounds
    CSize sizePage;

    // Only the GDI handles need freeing by hand; the nodes and images go with their members.
    ~AFX_DHTML_PAGE()
    {
        for (auto& font : fonts)
            ::DeleteObject(font.second);
        if (hbrPage != NULL)
            ::DeleteObject(hbrPage);
        if (hbmPage != NULL)
            ::DeleteObject(hbmPage);
    }
};

// ---- Parser ---------------------------------------------------------------------------------------
namespace
{
struct Attr
{
    CString name, value;
};

// The attributes are kept as text and interpreted when an element names the style, so a wrong
// value in a style is reported with the line of the element that uses it.
struct Style
{
    std::vector<Attr> attrs;
};

class PageParser
{
public:
    explicit PageParser(AFX_DHTML_PAGE& page) : m_page(page) {}

    BOOL Parse(const char* pszText, size_t nLength, CString& strError);

private:
    BOOL Fail(const CString& strWhat)
    {
        m_strError.Format(L"line %d: %s", m_nLine, strWhat.GetString());
        return FALSE;
    }
    BOOL Tokenize(const CString& strLine, int nStart, CString& strWord, std::vector<Attr>& attrs);
    BOOL ApplyPage(const std::vector<Attr>& attrs);
    BOOL Apply(AFX_DHTML_NODE& node, const Attr& attr);
    BOOL ParseLength(const CString& str, Length& len);
    BOOL ParseColour(const CString& str, COLORREF& clr);
    BOOL ParseInt(const CString& str, int nMin, int nMax, int& n);

    AFX_DHTML_PAGE& m_page;
    std::map<CString, Style> m_styles;
    // Counts from 1, and blank and comment lines count too, so it matches what an editor shows.
    int m_nLine = 0;
    CString m_strError;
};

BOOL PageParser::ParseInt(const CString& str, int nMin, int nMax, int& n)
{
    // Nine digits at most: 999999999 still fits an int, so the loop cannot overflow. Signs and
    // blanks are refused as non-digits, and n is left alone on failure.
    if (str.IsEmpty() || str.GetLength() > 9)
        return FALSE;
    int v = 0;
    for (int i = 0; i < str.GetLength(); i++)
    {
        if (str[i] < L'0' || str[i] > L'9')
            return FALSE;
        v = v * 10 + (str[i] - L'0');
    }
    if (v < nMin || v > nMax)
        return FALSE;
    n = v;
    return TRUE;
}

BOOL PageParser::ParseLength(const CString& str, Length& len)
{
    if (str == L"*")
    {
        len.type = Length::kRest;
        return TRUE;
    }
    if (!str.IsEmpty() && str[str.GetLength() - 1] == L'%')
    {
        // "50%" becomes kPercent with n = 50. A lone "%" leaves an empty string, which ParseInt
        // refuses.
        len.type = Length::kPercent;
        return ParseInt(str.Left(str.GetLength() - 1), 0, 100, len.n);
    }
    len.type = Length::kPixels;
    return ParseInt(str, 0, 10000, len.n);
}

BOOL PageParser::ParseColour(const CString& str, COLORREF& clr)
{
    if (str.GetLength() != 7 || str[0] != L'#')
        return FALSE;
    int rgb[3];
    for (int c = 0; c < 3; c++)
    {
        int v = 0;
        for (int i = 0; i < 2; i++)
        {
            // Two hex digits for each channel, starting at 1, 3 and 5. In "#FF8000" the second
            // channel reads "80", which gives 8 * 16 + 0 = 128.
            wchar_t ch = (wchar_t)towlower(str[1 + c * 2 + i]);
            int d = ch >= L'0' && ch <= L'9' ? ch - L'0' : ch >= L'a' && ch <= L'f' ? ch - L'a' + 10 : -1;
            if (d < 0)
                return FALSE;
            v = v * 16 + d;
        }
        rgb[c] = v;
    }
    clr = RGB(rgb[0], rgb[1], rgb[2]);
    return TRUE;
}

// Splits one line into its leading word and a list of name=value pairs in the order written.
// Values may be bare or quoted: label text="Your name" w=120 gives the word label and two
// attributes. Only blanks separate, since Parse refuses tabs before calling.
BOOL PageParser::Tokenize(const CString& strLine, int nStart, CString& strWord, std::vector<Attr>& attrs)
{
    const int n = strLine.GetLength();
    int i = nStart;
    auto skipSpace = [&]() {
        while (i < n && strLine[i] == L' ')
            ++i;
    };
    auto readName = [&]() {
        int nFrom = i;
        // A quote ends a name too, so a quoted word in a name's place comes back empty and is
        // reported as an error.
        while (i < n && strLine[i] != L' ' && strLine[i] != L'=' && strLine[i] != L'"')
            ++i;
        return strLine.Mid(nFrom, i - nFrom);
    };
    strWord = readName();
    if (strWord.IsEmpty())
        return Fail(L"an element kind expected");
    for (;;)
    {
        skipSpace();
        if (i >= n)
            return TRUE;
        Attr attr;
        attr.name = readName();
        // No blank is allowed around the equals sign: "w = 10" reads the name w, finds a blank and
        // fails.
        if (attr.name.IsEmpty() || i >= n || strLine[i] != L'=')
            return Fail(L"name=value expected");
        ++i;
        if (i < n && strLine[i] == L'"')
        {
            ++i;
            bool bClosed = false;
            while (i < n)
            {
                wchar_t ch = strLine[i++];
                if (ch == L'"')
                {
                    bClosed = true;
                    break;
                }
                if (ch == L'\\' && i < n && (strLine[i] == L'"' || strLine[i] == L'\\'))
                    ch = strLine[i++];
                attr.value += ch;
            }
            if (!bClosed)
                return Fail(L"unterminated quoted value");
            // Without this, text="a"w=10 would pass as two attributes run together.
            if (i < n && strLine[i] != L' ')
                return Fail(L"a blank expected after a quoted value");
        }
        else
        {
            // A bare value runs to the next blank and may be empty or contain further equals
            // signs.
            int nFrom = i;
            while (i < n && strLine[i] != L' ')
                ++i;
            attr.value = strLine.Mid(nFrom, i - nFrom);
        }
        attrs.push_back(attr);
    }
}

// These values are the defaults at the top of the inheritance chain. Several page lines may follow
// one another, and a later value replaces an earlier one.
BOOL PageParser::ApplyPage(const std::vector<Attr>& attrs)
{
    for (const Attr& a : attrs)
    {
        if (a.name == L"title")
            m_page.strTitle = a.value;
        else if (a.name == L"font" && !a.value.IsEmpty())
            m_page.strFont = a.value;
        else if (a.name == L"size")
        {
            if (!ParseInt(a.value, 1, 200, m_page.nFontSize))
                return Fail(L"size: pixels from 1 to 200 expected");
        }
        else if (a.name == L"color")
        {
            if (!ParseColour(a.value, m_page.clrText))
                return Fail(L"color: #RRGGBB expected");
        }
        else if (a.name == L"bg")
        {
            if (!ParseColour(a.value, m_page.clrBack))
                return Fail(L"bg: #RRGGBB expected");
        }
        else
            return Fail(L"unknown page attribute \"" + a.name + L"\"");
    }
    return TRUE;
}

// Applies one attribute to a node whose kind is already set, since the kind decides which
// attributes are allowed. Attributes run in the order written, so the last one wins: with
// class=big size=12 the 12 replaces the size from the style, while size=12 class=big keeps the
// style's.
BOOL PageParser::Apply(AFX_DHTML_NODE& node, const Attr& a)
{
    const CString& v = a.value;
    const NodeKind k = node.kind;
    // Gives TRUE, or records the error and gives FALSE, so it can stand inside a condition.
    auto only = [&](bool bAllowed) -> BOOL {
        if (!bAllowed)
            return Fail(CString(L"\"") + a.name + L"\" does not apply to " + s_kindNames[k]);
        return TRUE;
    };
    if (a.name == L"class")
    {
        auto it = m_styles.find(v);
        if (it == m_styles.end())
            return Fail(L"unknown style \"" + v + L"\"");
        // The style's attributes go through the same checks as direct ones, so a style holding
        // "gap" cannot be used on a label.
        for (const Attr& sa : it->second.attrs)
            if (!Apply(node, sa))
                return FALSE;
        return TRUE;
    }
    if (a.name == L"id")
    {
        if (v.IsEmpty())
            return Fail(L"empty id");
        // Parse enters an id after its element has been accepted, so this finds ids of earlier
        // lines.
        if (m_page.ids.count(v) != 0)
            return Fail(L"id \"" + v + L"\" used twice");
        node.strId = v;
        return TRUE;
    }
    if (a.name == L"w" || a.name == L"h")
    {
        Length& len = a.name == L"w" ? node.w : node.h;
        if (!ParseLength(v, len))
            return Fail(a.name + L": pixels, N% or * expected");
        return TRUE;
    }
    if (a.name == L"bg" || a.name == L"color")
    {
        if (!ParseColour(v, a.name == L"bg" ? node.clrBack : node.clrText))
            return Fail(a.name + L": #RRGGBB expected");
        return TRUE;
    }
    if (a.name == L"bgimage" || a.name == L"src")
    {
        // Any element may have a bgimage, but src belongs to image elements. Both are numeric
        // resource ids and start at 1, because 0 in the node means no image.
        if (a.name == L"src" && !only(k == kImage))
            return FALSE;
        if (!ParseInt(v, 1, 65535, a.name == L"src" ? node.nSource : node.nBackImage))
            return Fail(a.name + L": a resource id expected");
        return TRUE;
    }
    if (a.name == L"font")
    {
        node.strFont = v;
        return TRUE;
    }
    if (a.name == L"size")
    {
        if (!ParseInt(v, 1, 200, node.nFontSize))
            return Fail(L"size: pixels from 1 to 200 expected");
        return TRUE;
    }
    if (a.name == L"halign" || a.name == L"valign")
    {
        // One branch serves both axes; only the words differ, and the stored values 0, 1 and 2
        // mean the same for both.
        const bool bH = a.name == L"halign";
        int& n = bH ? node.nHAlign : node.nVAlign;
        if (v == (bH ? L"left" : L"top"))
            n = 0;
        else if (v == (bH ? L"center" : L"middle"))
            n = 1;
        else if (v == (bH ? L"right" : L"bottom"))
            n = 2;
        else
            return Fail(bH ? L"halign: left, center or right expected" : L"valign: top, middle or bottom expected");
        return TRUE;
    }
    // The && and || chain reports one error at most: for the wrong kind of element the number is
    // not parsed at all.
    if (a.name == L"gap")
        return only(node.IsContainer()) && (ParseInt(v, 0, 1000, node.nGap) || Fail(L"gap: pixels expected"));
    if (a.name == L"text")
    {
        if (!only(k == kLabel || k == kCheck || k == kButton || k == kInput || k == kPassword))
            return FALSE;
        node.strText = v;
        return TRUE;
    }
    if (a.name == L"value")
    {
        if (!only(k == kCheck))
            return FALSE;
        node.strValue = v;
        return TRUE;
    }
    if (a.name == L"checked")
    {
        if (!only(k == kCheck))
            return FALSE;
        if (v != L"yes" && v != L"no")
            return Fail(L"checked: yes or no expected");
        node.bChecked = v == L"yes";
        return TRUE;
    }
    if (a.name == L"external")
    {
        if (!only(k == kButton || k == kCheck))
            return FALSE;
        bool bName = !v.IsEmpty() && !iswdigit(v[0]);
        // Restricted to ASCII letters, digits and the underscore. The test against 0x80 is needed
        // because iswalnum can accept letters of other scripts.
        for (int i = 0; i < v.GetLength(); i++)
            bName = bName && v[i] < 0x80 && (iswalnum(v[i]) || v[i] == L'_');
        if (!bName)
            return Fail(L"external: a method name expected");
        node.strExternal = v;
        return TRUE;
    }
    return Fail(L"unknown attribute \"" + a.name + L"\"");
}

// Reads the page line by line, with indentation showing which element encloses which, and stops at
// the first error. On failure the page object may be partly filled, so callers drop it and use
// strError only.
BOOL PageParser::Parse(const char* pszText, size_t nLength, CString& strError)
{
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first word.
    if (nLength >= 3 && memcmp(pszText, "\xEF\xBB\xBF", 3) == 0)
    {
        pszText += 3;
        nLength -= 3;
    }
    CString strText;
    if (nLength > 0)
    {
        int nChars = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, pszText, (int)nLength, NULL, 0);
        if (nChars == 0 || nLength > 0x7FFFFFF)
        {
            strError = L"line 1: the page is not UTF-8 text";
            return FALSE;
        }
        ::MultiByteToWideChar(CP_UTF8, 0, pszText, (int)nLength, strText.GetBufferSetLength(nChars), nChars);
        strText.ReleaseBuffer(nChars);
    }

    // The chain of open elements from the outermost down to the latest one, with indents that grow
    // towards the end.
    std::vector<std::pair<int, AFX_DHTML_NODE*>> stack; // indent, node
    int nPos = 0;
    BOOL bOK = TRUE;
    // The <= lets a last line without a line break be read, and runs the loop once for an empty
    // page. For "a\nb", of length 3, nPos goes 0, 2, 4 and the loop ends.
    while (bOK && nPos <= strText.GetLength())
    {
        int nEnd = strText.Find(L'\n', nPos);
        if (nEnd < 0)
            nEnd = strText.GetLength();
        CString strLine = strText.Mid(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        m_nLine++;
        // Takes off the carriage return of a CRLF line end together with trailing blanks.
        strLine.TrimRight(L"\r ");
        int nIndent = 0;
        while (nIndent < strLine.GetLength() && strLine[nIndent] == L' ')
            nIndent++;
        // Blank lines and lines whose first character is # are skipped. A # further along, as in a
        // colour, is ordinary text.
        if (nIndent == strLine.GetLength() || strLine[nIndent] == L'#')
            continue;
        // The whole line is searched, so a tab inside a quoted value is refused as well.
        if (strLine.Find(L'\t') >= 0)
        {
            bOK = Fail(L"tabs are not allowed; indent with blanks");
            break;
        }
        CString strKind;
        std::vector<Attr> attrs;
        // "style NAME attr=value...": the name stands where the attributes begin.
        const bool bStyle = strLine.Mid(nIndent, 6) == L"style ";
        if (!bStyle && !Tokenize(strLine, nIndent, strKind, attrs))
        {
            bOK = FALSE;
            break;
        }
        if (bStyle)
            strKind = L"style";
        if (strKind == L"page" || strKind == L"style")
        {
            // Styles and page defaults have to be known before the first element, because class is
            // looked up the moment an element is read.
            if (nIndent != 0 || m_page.pRoot)
            {
                bOK = Fail(strKind + L" lines come before the elements, unindented");
                break;
            }
            if (strKind == L"page")
            {
                bOK = ApplyPage(attrs);
                continue;
            }
            int nName = nIndent + 5;
            while (nName < strLine.GetLength() && strLine[nName] == L' ')
                nName++;
            // For "style big size=20" the rest is "big size=20", so Tokenize returns the style's
            // name as the leading word and the remainder as attributes.
            CString strRest = strLine.Mid(nName);
            CString strName;
            std::vector<Attr> styleAttrs;
            if (!Tokenize(strRest, 0, strName, styleAttrs))
            {
                bOK = FALSE;
                break;
            }
            if (strName.Find(L'=') >= 0)
            {
                bOK = Fail(L"style: a name expected");
                break;
            }
            // A second style of the same name replaces the first one entirely; the two are not
            // merged.
            m_styles[strName].attrs = styleAttrs;
            continue;
        }

        // Matching is exact, so "Label" with a capital is not known. The index found is the
        // NodeKind value.
        int nKind = 0;
        while (nKind < kKindCount && strKind != s_kindNames[nKind])
            nKind++;
        if (nKind == kKindCount)
        {
            bOK = Fail(L"unknown element \"" + strKind + L"\"");
            break;
        }
        auto pNode = std::make_unique<AFX_DHTML_NODE>();
        pNode->kind = (NodeKind)nKind;
        pNode->nLine = m_nLine;
        for (const Attr& a : attrs)
            if (!Apply(*pNode, a))
            {
                bOK = FALSE;
                break;
            }
        if (!bOK)
            break;

        // Closes elements that are not further out than this line. With indents 0, 2, 4, 2 the
        // last line removes the 4 and the earlier 2, and becomes a child of the element at 0. The
        // step between levels may have any width.
        while (!stack.empty() && stack.back().first >= nIndent)
            stack.pop_back();
        // Taken before the node moves into the tree, because pNode is empty afterwards.
        AFX_DHTML_NODE* pRaw = pNode.get();
        if (stack.empty())
        {
            // With a root present, the stack empties only when another line starts at column 0.
            if (m_page.pRoot)
            {
                bOK = Fail(L"a page has one outer element");
                break;
            }
            if (nIndent != 0)
            {
                bOK = Fail(L"the outer element is not indented");
                break;
            }
            m_page.pRoot = std::move(pNode);
        }
        else
        {
            AFX_DHTML_NODE* pParent = stack.back().second;
            // Indenting under a label or an image is an error here and not silently flattened.
            if (!pParent->IsContainer())
            {
                bOK = Fail(CString(L"only row and col hold elements, not ") + s_kindNames[pParent->kind]);
                break;
            }
            pParent->children.push_back(std::move(pNode));
        }
        if (!pRaw->strId.IsEmpty())
            m_page.ids[pRaw->strId] = pRaw;
        stack.emplace_back(nIndent, pRaw);
    }
    if (bOK && !m_page.pRoot)
    {
        m_nLine = std::max(m_nLine, 1);
        bOK = Fail(L"the page has no elements");
    }
    if (!bOK)
        strError = m_strError;
    return bOK;
}

// ---- Images, fonts ------------------------------------------------------------------------------
void StartGdiplusOnce()
{
    // Started once for the process and never shut down (the program's own start may have
    // started it too; GDI+ counts the starts).
    static ULONG_PTR s_token = 0;
    static BOOL s_bStarted = [] {
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&s_token, &input, NULL) == Gdiplus::Ok;
    }();
    (void)s_bStarted;
}

// The module set as resource handle is asked first and then the program itself, so a library can
// bring its own page. *phRes is written only on success, and the returned module is the one that
// holds the resource.
HINSTANCE FindPageResource(LPCTSTR lpszName, LPCTSTR lpszType, HRSRC* phRes)
{
    HINSTANCE hInsts[2] = {AfxGetResourceHandle(), ::GetModuleHandle(NULL)};
    for (HINSTANCE hInst : hInsts)
    {
        if (hInst == NULL)
            continue;
        HRSRC hRes = ::FindResource(hInst, lpszName, lpszType);
        if (hRes != NULL)
        {
            *phRes = hRes;
            return hInst;
        }
    }
    return NULL;
}

// A PNG (or any format GDI+ reads) from an HTML resource, else from a "PNG" one.
std::unique_ptr<Gdiplus::Bitmap> LoadImageResource(int nID)
{
    HRSRC hRes = NULL;
    HINSTANCE hInst = FindPageResource(MAKEINTRESOURCE(nID), RT_HTML, &hRes);
    if (hInst == NULL)
        hInst = FindPageResource(MAKEINTRESOURCE(nID), L"PNG", &hRes);
    if (hInst == NULL)
        return nullptr;
    DWORD cb = ::SizeofResource(hInst, hRes);
    const void* pData = ::LockResource(::LoadResource(hInst, hRes));
    if (pData == NULL || cb == 0)
        return nullptr;
    // The stream needs movable global memory, and resource memory is not that, so the bytes are
    // copied.
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, cb);
    if (hCopy == NULL)
        return nullptr;
    memcpy(::GlobalLock(hCopy), pData, cb);
    ::GlobalUnlock(hCopy);
    IStream* pStream = NULL;
    // TRUE hands the memory to the stream, which frees it on its last release. When the stream
    // cannot be created, the memory is still ours to free.
    if (FAILED(::CreateStreamOnHGlobal(hCopy, TRUE, &pStream)))
    {
        ::GlobalFree(hCopy);
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Bitmap> pResult;
    {
        // Decoded into a bitmap of its own: GDI+ reads a stream lazily.
        Gdiplus::Bitmap bmpStream(pStream, FALSE);
        if (bmpStream.GetLastStatus() == Gdiplus::Ok)
        {
            int cx = (int)bmpStream.GetWidth(), cy = (int)bmpStream.GetHeight();
            pResult = std::make_unique<Gdiplus::Bitmap>(cx, cy, PixelFormat32bppPARGB);
            Gdiplus::Graphics g(pResult.get());
            // Source copy carries the alpha values over as they are, without blending them with
            // the new bitmap's empty pixels.
            g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
            // The explicit size draws pixel for pixel; without it GDI+ would scale by the
            // resolution stored in the image.
            g.DrawImage(&bmpStream, 0, 0, cx, cy);
        }
    }
    pStream->Release();
    if (pResult && pResult->GetLastStatus() != Gdiplus::Ok)
        pResult.reset();
    return pResult;
}

HFONT PageFont(AFX_DHTML_PAGE& page, const CString& strFace, int nPixels)
{
    auto key = std::make_pair(strFace, nPixels);
    auto it = page.fonts.find(key);
    if (it != page.fonts.end())
        return it->second;
    // A negative height asks for the character height, without the internal leading, which makes
    // the number comparable to a pixel size in a browser.
    HFONT hFont = ::CreateFont(-nPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, strFace);
    // The stock font is returned but not cached, since the page's destructor deletes every font in
    // the map and stock objects are not the page's to delete.
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    else
        page.fonts[key] = hFont;
    return hFont;
}

// Fonts and colours are inherited from the enclosing element, then from the page.
void ResolveNode(AFX_DHTML_PAGE& page, AFX_DHTML_NODE& node, const AFX_DHTML_NODE* pParent)
{
    // The node's own value wins, then the parent's resolved value, then the page default. The
    // parent has to be finished first, which is why the recursion into the children comes last.
    node.strFontUsed = !node.strFont.IsEmpty() ? node.strFont : pParent ? pParent->strFontUsed : page.strFont;
    node.nFontSizeUsed = node.nFontSize != 0 ? node.nFontSize : pParent ? pParent->nFontSizeUsed : page.nFontSize;
    node.clrTextUsed = node.clrText != CLR_INVALID ? node.clrText : pParent ? pParent->clrTextUsed : page.clrText;
    node.hFont = PageFont(page, node.strFontUsed, node.nFontSizeUsed);
    for (int nID : {node.nBackImage, node.nSource})
        if (nID != 0 && page.images.count(nID) == 0)
        {
            // Stored even when loading fails, so the message below appears once per image and not
            // once per element using it.
            page.images[nID] = LoadImageResource(nID);
            if (!page.images[nID])
            {
                CString str;
                str.Format(L"VORNA class library: page image %d is missing or unreadable\n", nID);
                ::OutputDebugString(str);
            }
        }
    for (auto& child : node.children)
        ResolveNode(page, *child, &node);
}

Gdiplus::Bitmap* PageImage(AFX_DHTML_PAGE& page, int nID)
{
    auto it = page.images.find(nID);
    // Gives NULL both for an image that was not requested and for one that failed to load; the
    // callers draw nothing or take a size of 0.
    return it != page.images.end() ? it->second.get() : NULL;
}

// ---- Layout -------------------------------------------------------------------------------------
CSize TextExtent(HDC hDC, HFONT hFont, const CString& str)
{
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    SIZE size = {0, 0};
    TEXTMETRIC tm = {};
    ::GetTextMetrics(hDC, &tm);
    if (!str.IsEmpty())
        ::GetTextExtentPoint32(hDC, str, str.GetLength(), &size);
    ::SelectObject(hDC, hOld);
    // The line height is the lower bound, so an empty string still measures one line high.
    // BuildPage relies on this when it asks for a font's height with an empty string.
    return CSize(size.cx, std::max<LONG>(size.cy, tm.tmHeight));
}

const int kCheckBox = 13; // the check mark square and the gap after it
const int kCheckGap = 4;

// The size an element wants along one axis when the page gives it none.
int NaturalSize(AFX_DHTML_PAGE& page, HDC hDC, const AFX_DHTML_NODE& node, bool bHorz)
{
    const Length& len = bHorz ? node.w : node.h;
    if (len.type == Length::kPixels)
        return len.n;
    if (len.type != Length::kNone)
        return 0;
    switch (node.kind)
    {
    case kImage:
    {
        Gdiplus::Bitmap* pImage = PageImage(page, node.nSource);
        return pImage == NULL ? 0 : (int)(bHorz ? pImage->GetWidth() : pImage->GetHeight());
    }
    case kLabel:
    {
        CSize size = TextExtent(hDC, node.hFont, node.strText);
        return bHorz ? size.cx : size.cy;
    }
    case kCheck:
    {
        CSize size = TextExtent(hDC, node.hFont, node.strText);
        // A text 40 pixels wide gives 13 + 4 + 40 + 2 = 59. The height is that of the text or the
        // square, whichever is larger, plus 2.
        return bHorz ? kCheckBox + kCheckGap + size.cx + 2 : std::max<int>(size.cy, kCheckBox) + 2;
    }
    case kButton:
    {
        CSize size = TextExtent(hDC, node.hFont, node.strText);
        // Leaves 8 pixels at the left and right of the text and 4 above and below.
        return bHorz ? size.cx + 16 : size.cy + 8;
    }
    case kInput:
    case kPassword: return bHorz ? 150 : 22;
    case kCol:
    case kRow:
    {
        // True when the axis asked for is the one the children are lined up on. Along it sizes add
        // up with the gaps; across it the largest child counts. A row with gap 10 and children 100
        // and 50 wide is 160 wide, and as high as its highest child.
        bool bMain = (node.kind == kRow) == bHorz;
        int nTotal = 0;
        for (auto& child : node.children)
        {
            int n = NaturalSize(page, hDC, *child, bHorz);
            nTotal = bMain ? nTotal + n : std::max(nTotal, n);
        }
        if (bMain && node.children.size() > 1)
            nTotal += node.nGap * (int)(node.children.size() - 1);
        return nTotal;
    }
    default: return 0;
    }
}

// Percentages round down: 33% of 200 is 66, 50% of 301 is 150.
int Resolve(const Length& len, int nParent) { return len.type == Length::kPercent ? nParent * len.n / 100 : len.n; }

// Gives the node its rectangle, then places the children in three steps: fixed sizes, shares of
// the remaining space, positions. Row and col share the code by speaking of a main axis, along
// which children line up, and a cross axis.
void LayoutNode(AFX_DHTML_PAGE& page, HDC hDC, AFX_DHTML_NODE& node, const CRect& rect)
{
    node.rect = rect;
    if (!node.IsContainer() || node.children.empty())
        return;
    const bool bHorz = node.kind == kRow;
    const int nMain = bHorz ? rect.Width() : rect.Height();
    const int nCross = bHorz ? rect.Height() : rect.Width();
    const size_t nCount = node.children.size();

    std::vector<int> sizes(nCount);
    // The gaps lie between children, so there is one fewer than there are children.
    int nFixed = node.nGap * (int)(nCount - 1);
    int nRest = 0;
    for (size_t i = 0; i < nCount; i++)
    {
        const AFX_DHTML_NODE& child = *node.children[i];
        const Length& len = bHorz ? child.w : child.h;
        if (len.type == Length::kRest)
        {
            nRest++;
            continue;
        }
        // A percentage is taken of the full main size, with gaps and siblings not deducted first.
        sizes[i] = len.type == Length::kNone ? NaturalSize(page, hDC, child, bHorz) : Resolve(len, nMain);
        nFixed += sizes[i];
    }
    // "*" children share what is left, the last one taking the remainder.
    int nLeft = std::max(0, nMain - nFixed);
    for (size_t i = 0, nSeen = 0; i < nCount; i++)
    {
        const Length& len = bHorz ? node.children[i]->w : node.children[i]->h;
        if (len.type != Length::kRest)
            continue;
        nSeen++;
        // With 100 pixels left and three "*" children, the first two get 33 and the last gets 100
        // - 33 * 2 = 34, so no pixel is lost to rounding.
        sizes[i] = nSeen == (size_t)nRest ? nLeft - (nLeft / nRest) * (nRest - 1) : nLeft / nRest;
    }
    // The space actually used, which differs from the box only where no "*" child has taken up the
    // slack; with one, alignment along the main axis normally has no effect.
    int nGroup = node.nGap * (int)(nCount - 1);
    for (int n : sizes)
        nGroup += n;

    const int nMainAlign = bHorz ? node.nHAlign : node.nVAlign;
    const int nCrossAlign = bHorz ? node.nVAlign : node.nHAlign;
    // In a box 300 wide, a group of 200 starts at 50 when centred and at 100 when aligned to the
    // end. A group larger than its box gets a negative offset and sticks out at the start.
    int nPos = (bHorz ? rect.left : rect.top) +
               (nMainAlign == 0 ? 0 : nMainAlign == 1 ? (nMain - nGroup) / 2 : nMain - nGroup);
    for (size_t i = 0; i < nCount; i++)
    {
        AFX_DHTML_NODE& child = *node.children[i];
        const Length& lenCross = bHorz ? child.h : child.w;
        int nSize;
        // Across the line, a given size wins, then boxes, spaces and "*" fill the whole width, and
        // other elements take their natural size and are placed by the alignment.
        if (lenCross.type == Length::kPixels || lenCross.type == Length::kPercent)
            nSize = Resolve(lenCross, nCross);
        else if (child.IsContainer() || child.kind == kSpace || lenCross.type == Length::kRest)
            nSize = nCross; // boxes stretch across
        else
            nSize = NaturalSize(page, hDC, child, !bHorz);
        int nCrossPos = (bHorz ? rect.top : rect.left) +
                        (nCrossAlign == 0 ? 0 : nCrossAlign == 1 ? (nCross - nSize) / 2 : nCross - nSize);
        CRect rectChild = bHorz ? CRect(nPos, nCrossPos, nPos + sizes[i], nCrossPos + nSize)
                                : CRect(nCrossPos, nPos, nCrossPos + nSize, nPos + sizes[i]);
        LayoutNode(page, hDC, child, rectChild);
        nPos += sizes[i] + node.nGap;
    }
}

// ---- Painting -----------------------------------------------------------------------------------
void DrawImage(Gdiplus::Graphics& g, Gdiplus::Bitmap* pImage, const CRect& rect)
{
    if (pImage == NULL || rect.IsRectEmpty())
        return;
    // Slices are stretched without blending in their neighbours' pixels.
    Gdiplus::ImageAttributes attrs;
    // At the borders a stretched image samples beyond its edge. Mirrored tiling supplies its own
    // edge pixels there, so no transparent fringe appears.
    attrs.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    g.DrawImage(pImage, Gdiplus::Rect(rect.left, rect.top, rect.Width(), rect.Height()), 0, 0,
                (INT)pImage->GetWidth(), (INT)pImage->GetHeight(), Gdiplus::UnitPixel, &attrs);
}

// Shared by labels and owner-drawn buttons. The text is one line, centred vertically, and an & is
// drawn as itself and not as an underline.
void DrawText1(HDC hDC, const AFX_DHTML_NODE& node, const CRect& rect, UINT nFormat)
{
    HGDIOBJ hOld = ::SelectObject(hDC, node.hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, node.clrTextUsed);
    CRect r = rect;
    ::DrawText(hDC, node.strText, node.strText.GetLength(), &r, nFormat | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SelectObject(hDC, hOld);
}

void PaintNode(AFX_DHTML_PAGE& page, HDC hDC, Gdiplus::Graphics& g, const AFX_DHTML_NODE& node)
{
    // A node paints itself before its children, so inner elements lie on top. Backgrounds of
    // inputs and check boxes also go into the bitmap here and show through the controls by way of
    // the page brush.
    if (node.clrBack != CLR_INVALID)
    {
        HBRUSH hbr = ::CreateSolidBrush(node.clrBack);
        ::FillRect(hDC, &node.rect, hbr);
        ::DeleteObject(hbr);
    }
    // Buttons paint their face themselves (owner-drawn).
    if (node.nBackImage != 0 && node.kind != kButton)
        DrawImage(g, PageImage(page, node.nBackImage), node.rect);
    if (node.kind == kImage)
        DrawImage(g, PageImage(page, node.nSource), node.rect);
    if (node.kind == kLabel)
    {
        UINT nAlign = node.nHAlign == 1 ? DT_CENTER : node.nHAlign == 2 ? DT_RIGHT : DT_LEFT;
        DrawText1(hDC, node, node.rect, nAlign);
    }
    for (auto& child : node.children)
        PaintNode(page, hDC, g, *child);
}

// Visits a node before its children and those in order, which is the order of the lines in the
// page text.
void CollectControls(AFX_DHTML_NODE& node, std::vector<AFX_DHTML_NODE*>& controls)
{
    if (node.IsControl())
        controls.push_back(&node);
    for (auto& child : node.children)
        CollectControls(*child, controls);
}
}

// ---- A text input ------------------------------------------------------------------------------
// Its text sits in the middle of its height, as in a browser (a single-line edit draws at
// its top): the strip above and below is non-client area showing the page. Its right-click
// asks the page first.
class CDHtmlInputWnd : public CWnd
{
public:
    CDHtmlInputWnd(CDHtmlDialog* pDialog, AFX_DHTML_NODE* pNode, int nTextHeight)
        : m_pDialog(pDialog), m_pNode(pNode), m_nTextHeight(nTextHeight)
    {
    }

protected:
    afx_msg LRESULT HandleContextMenu(WPARAM, LPARAM lParam)
    {
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Both coordinates are -1 when the menu key was used; the menu position is then the
        // control's top left corner.
        if (pt.x == -1 && pt.y == -1) // from the keyboard
        {
            CRect rect;
            GetWindowRect(&rect);
            pt = rect.TopLeft();
        }
        // S_OK means the dialog dealt with the request. Otherwise the edit control goes on to show
        // its usual menu.
        if (m_pDialog->OnShowContextMenu(CONTEXT_MENU_CONTROL, &pt, NULL, NULL) == S_OK)
            return 0;
        return Default();
    }
    afx_msg LRESULT HandleNcCalcSize(WPARAM, LPARAM lParam)
    {
        LRESULT lResult = Default();
        // The message passes either a RECT or an NCCALCSIZE_PARAMS, depending on wParam; the
        // latter begins with the window rectangle, so one cast serves both.
        RECT* pRect = reinterpret_cast<RECT*>(lParam); // rgrc[0] either way
        // For a control 22 high and text 12 high the inset is 5, which leaves a client area 12
        // high in the middle. Text taller than the control gives an inset of 0.
        int nInset = std::max(0, (int)(pRect->bottom - pRect->top - m_nTextHeight) / 2);
        pRect->top += nInset;
        pRect->bottom = std::max(pRect->top, pRect->bottom - nInset);
        return lResult;
    }
    afx_msg LRESULT HandleNcPaint(WPARAM, LPARAM)
    {
        // The subclass is attached while BuildPage still holds the page in a local variable, so
        // m_pPage may be NULL when this runs; the default painting then takes over.
        HBRUSH hbrPage = m_pDialog->m_pPage ? m_pDialog->m_pPage->hbrPage : NULL;
        if (hbrPage == NULL)
            return Default();
        CRect rectWindow, rectClient;
        GetWindowRect(&rectWindow);
        GetClientRect(&rectClient);
        ClientToScreen(&rectClient);
        // A window DC has its origin at the window's corner, so both rectangles are moved there.
        // The client area is cut out of the clip region, leaving the strips. The brush origin is
        // shifted by the control's place in the page, so that the pattern continues the picture
        // around it.
        rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
        rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
        HDC hDC = ::GetWindowDC(m_hWnd);
        ::ExcludeClipRect(hDC, rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
        ::SetBrushOrgEx(hDC, -m_pNode->rect.left, -m_pNode->rect.top, NULL);
        ::FillRect(hDC, &rectWindow, hbrPage);
        ::ReleaseDC(m_hWnd, hDC);
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    CDHtmlDialog* m_pDialog;
    // Not owned. The node owns this object, so it is there as long as the object is.
    AFX_DHTML_NODE* m_pNode;
    int m_nTextHeight;
};

BEGIN_MESSAGE_MAP(CDHtmlInputWnd, CWnd)
    ON_MESSAGE(WM_CONTEXTMENU, &CDHtmlInputWnd::HandleContextMenu)
    ON_MESSAGE(WM_NCCALCSIZE, &CDHtmlInputWnd::HandleNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, &CDHtmlInputWnd::HandleNcPaint)
END_MESSAGE_MAP()

BOOL AFXAPI AfxCheckDHtmlPage(const char* pszText, size_t nLength, CString* pstrError)
{
    // Checks a page without showing it: the text is parsed into a temporary page, with no images
    // loaded and no windows created. On success the error string is empty.
    AFX_DHTML_PAGE page;
    CString strError;
    BOOL bOK = PageParser(page).Parse(pszText, nLength, strError);
    if (pstrError != NULL)
        *pstrError = strError;
    return bOK;
}

// ---- CDHtmlDialog -------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CDHtmlDialog, CDialog)
    ON_MESSAGE(WM_INITDIALOG, &CDHtmlDialog::HandleInitDialogPage)
    ON_MESSAGE(WM_SIZE, &CDHtmlDialog::HandleSize)
    ON_MESSAGE(WM_PAINT, &CDHtmlDialog::HandlePaint)
    ON_MESSAGE(WM_ERASEBKGND, &CDHtmlDialog::HandleEraseBkgnd)
    ON_MESSAGE(WM_CTLCOLOREDIT, &CDHtmlDialog::HandleCtlColor)
    ON_MESSAGE(WM_CTLCOLORSTATIC, &CDHtmlDialog::HandleCtlColor)
    ON_MESSAGE(WM_CTLCOLORBTN, &CDHtmlDialog::HandleCtlColor)
    ON_MESSAGE(WM_DRAWITEM, &CDHtmlDialog::HandleDrawItem)
    ON_MESSAGE(WM_CONTEXTMENU, &CDHtmlDialog::HandleContextMenu)
    ON_MESSAGE(DM_GETDEFID, &CDHtmlDialog::HandleGetDefID)
    ON_MESSAGE(WM_DESTROY, &CDHtmlDialog::HandleDestroy)
    ON_WM_NCDESTROY()
    ON_COMMAND(IDOK, &CDHtmlDialog::OnEnterCommand)
END_MESSAGE_MAP()

CDHtmlDialog::CDHtmlDialog() = default;

CDHtmlDialog::CDHtmlDialog(UINT nIDTemplate, UINT nHtmlResID, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nHtmlResID(nHtmlResID)
{
}

CDHtmlDialog::CDHtmlDialog(LPCTSTR lpszTemplateName, LPCTSTR szHtmlResID, CWnd* pParentWnd)
    : CDialog(lpszTemplateName, pParentWnd), m_szHtmlResID(szHtmlResID)
{
}

CDHtmlDialog::~CDHtmlDialog()
{
    // Destroyed here, while this class's handlers still run. HandleDestroy then drops the external
    // object and sets the pointer to NULL, so the release below does not happen twice.
    if (m_hWnd != NULL)
        DestroyWindow();
    if (m_pExternal != NULL)
        m_pExternal->Release();
}

const DHtmlEventMapEntry* CDHtmlDialog::GetDHtmlEventMap() const
{
    // An empty map is a terminator alone: FireClick stops at the entry whose pfn is NULL.
    static const DHtmlEventMapEntry s_none[] = {{NULL, 0, NULL}};
    return s_none;
}

void CDHtmlDialog::SetExternalDispatch(IDispatch* pdispExternal)
{
    // AddRef comes before Release, so setting the object that is already set cannot drop its last
    // reference in between.
    if (pdispExternal != NULL)
        pdispExternal->AddRef();
    if (m_pExternal != NULL)
        m_pExternal->Release();
    m_pExternal = pdispExternal;
}

BOOL CDHtmlDialog::CanAccessExternal() { return TRUE; }

// S_FALSE means not handled: an input then shows its own menu, while the rest of the page shows
// none.
HRESULT CDHtmlDialog::OnShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) { return S_FALSE; }

void CDHtmlDialog::OnDocumentComplete(LPDISPATCH, LPCTSTR) {}

BOOL CDHtmlDialog::LoadFromResource(UINT nRes)
{
    // Of the number and the name only one is in force, so setting one clears the other.
    m_nHtmlResID = nRes;
    m_szHtmlResID = NULL;
    return LoadNow();
}

BOOL CDHtmlDialog::LoadNow()
{
    // Before the window exists a load just remembers the resource and reports success; errors in
    // the page then come up while the dialog is initialised.
    if (m_hWnd == NULL)
        return TRUE; // OnInitDialog loads it
    if (!BuildPage())
        return FALSE;
    PageLoaded();
    return TRUE;
}

BOOL CDHtmlDialog::LoadFromResource(LPCTSTR lpszResource)
{
    // A name made with MAKEINTRESOURCE is a number in disguise and must not be read as a string.
    if (IS_INTRESOURCE(lpszResource))
        return LoadFromResource((UINT)LOWORD((DWORD_PTR)lpszResource));
    m_szHtmlResID = lpszResource;
    m_nHtmlResID = 0;
    return LoadNow();
}

BOOL CDHtmlDialog::BuildPage()
{
    // Away with the previous page and its controls.
    if (m_pPage)
    {
        // The windows go before the page, because they still use its fonts and the subclass
        // objects stored in its nodes. The parent test avoids destroying a foreign window that has
        // been given a reused handle.
        for (AFX_DHTML_NODE* pNode : m_pPage->controls)
            if (::IsWindow(pNode->hWnd) && ::GetParent(pNode->hWnd) == m_hWnd)
                ::DestroyWindow(pNode->hWnd);
        m_pPage.reset();
    }
    // From here until PageLoaded, the DDX_DHtml functions return without touching members or page.
    m_bPageLoaded = FALSE;
    LPCTSTR lpszName = m_nHtmlResID != 0 ? MAKEINTRESOURCE(m_nHtmlResID) : m_szHtmlResID;
    if (lpszName == NULL)
        return TRUE; // no page: an empty dialog

    CString strError;
    HRSRC hRes = NULL;
    HINSTANCE hInst = FindPageResource(lpszName, RT_HTML, &hRes);
    // Built in a local variable and moved to m_pPage only when complete, so a failed load leaves
    // the dialog with no page and not with half of one. The previous page is gone by then.
    auto pPage = std::make_unique<AFX_DHTML_PAGE>();
    const char* pData = hInst != NULL ? static_cast<const char*>(::LockResource(::LoadResource(hInst, hRes))) : NULL;
    if (pData == NULL)
        strError = L"the resource does not exist";
    else if (PageParser(*pPage).Parse(pData, ::SizeofResource(hInst, hRes), strError))
        strError.Empty();
    if (!strError.IsEmpty())
    {
        CString strMessage;
        if (IS_INTRESOURCE(lpszName))
            strMessage.Format(L"The page %u cannot be shown: %s.", (UINT)LOWORD((DWORD_PTR)lpszName), strError.GetString());
        else
            strMessage.Format(L"The page %s cannot be shown: %s.", lpszName, strError.GetString());
        AfxMessageBox(strMessage, MB_ICONSTOP);
        return FALSE;
    }

    StartGdiplusOnce();
    // Has to follow StartGdiplusOnce, as it decodes the images, and to come before the controls
    // are created, as they are sent the resolved fonts.
    ResolveNode(*pPage, *pPage->pRoot, NULL);
    CollectControls(*pPage->pRoot, pPage->controls);

    // The controls, in page order: that is the Tab order.
    HINSTANCE hInstApp = AfxGetInstanceHandle();
    UINT nID = kFirstControlId;
    for (AFX_DHTML_NODE* pNode : pPage->controls)
    {
        LPCTSTR lpszClass = L"BUTTON";
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        switch (pNode->kind)
        {
        case kInput: lpszClass = L"EDIT"; dwStyle |= ES_AUTOHSCROLL; break;
        case kPassword: lpszClass = L"EDIT"; dwStyle |= ES_AUTOHSCROLL | ES_PASSWORD; break;
        case kCheck: dwStyle |= BS_AUTOCHECKBOX; break;
        default: dwStyle |= BS_OWNERDRAW; break; // never a default button
        }
        pNode->nCtlId = nID++;
        // Created with size 0 at the origin; LayoutPage at the end gives each control its place.
        pNode->hWnd = ::CreateWindowEx(0, lpszClass, pNode->strText, dwStyle, 0, 0, 0, 0, m_hWnd,
                                       (HMENU)(UINT_PTR)pNode->nCtlId, hInstApp, NULL);
        if (pNode->hWnd == NULL)
        {
            AfxMessageBox(L"The page cannot create its controls.", MB_ICONSTOP);
            return FALSE;
        }
        ::SendMessage(pNode->hWnd, WM_SETFONT, (WPARAM)pNode->hFont, FALSE);
        if (pNode->kind == kCheck && pNode->bChecked)
            ::SendMessage(pNode->hWnd, BM_SETCHECK, BST_CHECKED, 0);
        if (pNode->kind == kInput || pNode->kind == kPassword)
        {
            // A small margin as in a browser's input.
            ::SendMessage(pNode->hWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(1, 1));
            HDC hDCScreen = ::GetDC(NULL);
            // Measures the empty string, which gives the height of one line in this font.
            int nTextHeight = TextExtent(hDCScreen, pNode->hFont, CString()).cy;
            ::ReleaseDC(NULL, hDCScreen);
            pNode->pWndInput = std::make_unique<CDHtmlInputWnd>(this, pNode, nTextHeight);
            pNode->pWndInput->SubclassWindow(pNode->hWnd);
        }
    }
    m_pPage = std::move(pPage);
    if (m_bUseHtmlTitle)
        SetWindowText(m_pPage->strTitle);
    TCHAR szModule[MAX_PATH] = {0};
    ::GetModuleFileName(hInst, szModule, MAX_PATH);
    // Names the module the page really came from, followed by the resource number or name.
    // OnDocumentComplete receives this string.
    if (IS_INTRESOURCE(lpszName))
        m_strCurrentUrl.Format(L"res://%s/%u", szModule, (UINT)LOWORD((DWORD_PTR)lpszName));
    else
        m_strCurrentUrl.Format(L"res://%s/%s", szModule, lpszName);
    LayoutPage();
    return TRUE;
}

// Computes all rectangles for the current client size, renders the page afresh and moves the
// controls. Called after each successful build and on each size message; without a page or a
// window it does nothing.
void CDHtmlDialog::LayoutPage()
{
    if (!m_pPage || m_hWnd == NULL)
        return;
    AFX_DHTML_PAGE& page = *m_pPage;
    CRect rectClient;
    GetClientRect(&rectClient);
    HDC hDCScreen = ::GetDC(NULL);
    LayoutNode(page, hDCScreen, *page.pRoot, rectClient);

    // The page behind the controls, once per size.
    if (page.hbrPage != NULL)
        ::DeleteObject(page.hbrPage);
    if (page.hbmPage != NULL)
        ::DeleteObject(page.hbmPage);
    // Cleared at once, since the new brush is made only if the new bitmap could be; the handlers
    // take NULL to mean the default look.
    page.hbrPage = NULL;
    // A minimised window has an empty client area, and a bitmap needs at least one pixel each way.
    page.sizePage = CSize(std::max(1, rectClient.Width()), std::max(1, rectClient.Height()));
    // Made to match the screen DC. A fresh memory DC holds a monochrome bitmap, and matching that
    // would give a black and white page.
    page.hbmPage = ::CreateCompatibleBitmap(hDCScreen, page.sizePage.cx, page.sizePage.cy);
    ::ReleaseDC(NULL, hDCScreen);
    if (page.hbmPage != NULL)
    {
        HDC hDC = ::CreateCompatibleDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hDC, page.hbmPage);
        HBRUSH hbr = ::CreateSolidBrush(page.clrBack);
        CRect rectAll(0, 0, page.sizePage.cx, page.sizePage.cy);
        ::FillRect(hDC, &rectAll, hbr);
        ::DeleteObject(hbr);
        {
            // The inner block ends the Graphics object before the bitmap is taken out of the DC
            // and the DC is deleted.
            Gdiplus::Graphics g(hDC);
            g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
            g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
            PaintNode(page, hDC, g, *page.pRoot);
        }
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        page.hbrPage = ::CreatePatternBrush(page.hbmPage);
    }

    // SWP_FRAMECHANGED makes each control calculate its client area again, which is when
    // CDHtmlInputWnd centres its text line, even if the size is unchanged.
    for (AFX_DHTML_NODE* pNode : page.controls)
        ::SetWindowPos(pNode->hWnd, NULL, pNode->rect.left, pNode->rect.top, pNode->rect.Width(), pNode->rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BOOL CDHtmlDialog::OnInitDialog()
{
    // HandlePaint copies the whole page bitmap over the client area; this style keeps that copy
    // off the child windows.
    ModifyStyle(0, WS_CLIPCHILDREN);
    // The page is built before the base class runs, so code in a derived OnInitDialog that calls
    // this first finds the elements in place. A page that cannot be shown ends the dialog with -1.
    if (!BuildPage())
    {
        EndDialog(-1);
        return FALSE;
    }
    return CDialog::OnInitDialog();
}

LRESULT CDHtmlDialog::HandleInitDialogPage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CDialog::HandleInitDialog(wParam, lParam);
    // Pages are shown maximised from OnInitDialog, while still hidden. Wine without a window
    // manager then keeps the maximised flag but puts back the template's size once the
    // window appears; maximising again from the shown, restored window holds.
    if (::IsWindow(m_hWnd) && ::IsZoomed(m_hWnd))
    {
        // The monitor is looked up before the restore, which may move the window. The work area
        // leaves out the task bar.
        MONITORINFO mi = {sizeof(MONITORINFO)};
        ::GetMonitorInfo(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
        ::ShowWindow(m_hWnd, SW_RESTORE);
        CRect r(mi.rcWork);
        ::SetWindowPos(m_hWnd, NULL, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER);
    }
    // The page-loaded step comes after OnInitDialog, which may have filled the members.
    if (::IsWindow(m_hWnd))
        PageLoaded();
    return lResult;
}

// The event map is live and the members go into the page.
void CDHtmlDialog::PageLoaded()
{
    if (!m_pPage)
        return;
    // Set before UpdateData, since the exchange functions test it; otherwise this first load would
    // change nothing on the page. OnDocumentComplete comes last and finds the members already
    // shown.
    m_bPageLoaded = TRUE;
    UpdateData(FALSE);
    OnDocumentComplete(NULL, m_strCurrentUrl);
}

LRESULT CDHtmlDialog::HandleSize(WPARAM, LPARAM)
{
    // The default handling runs first. Size messages that arrive before the page is built end in
    // LayoutPage's early return.
    Default();
    LayoutPage();
    return 0;
}

LRESULT CDHtmlDialog::HandlePaint(WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    if (m_pPage && m_pPage->hbmPage != NULL)
    {
        // The full bitmap is copied each time; BeginPaint has already clipped the DC to the part
        // that needs painting.
        HDC hDCMem = ::CreateCompatibleDC(hDC);
        HGDIOBJ hOld = ::SelectObject(hDCMem, m_pPage->hbmPage);
        ::BitBlt(hDC, 0, 0, m_pPage->sizePage.cx, m_pPage->sizePage.cy, hDCMem, 0, 0, SRCCOPY);
        ::SelectObject(hDCMem, hOld);
        ::DeleteDC(hDCMem);
    }
    else
        ::FillRect(hDC, &ps.rcPaint, ::GetSysColorBrush(COLOR_BTNFACE));
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

// With a page, erasing is reported as done, because HandlePaint covers the whole client area and a
// separate erase would flicker.
LRESULT CDHtmlDialog::HandleEraseBkgnd(WPARAM, LPARAM) { return m_pPage ? TRUE : Default(); }

LRESULT CDHtmlDialog::HandleCtlColor(WPARAM wParam, LPARAM lParam)
{
    AFX_DHTML_NODE* pNode = FindControl(reinterpret_cast<HWND>(lParam));
    // A node from FindControl implies that m_pPage is set, so testing the node first makes the
    // second access valid.
    if (pNode == NULL || m_pPage->hbrPage == NULL)
        return Default();
    // No border and no background: the page shows through the control.
    HDC hDC = reinterpret_cast<HDC>(wParam);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, pNode->clrTextUsed);
    ::SetBrushOrgEx(hDC, -pNode->rect.left, -pNode->rect.top, NULL);
    // The brush still belongs to the page; the caller uses it and does not delete it. Its origin
    // was shifted so that a control at (40, 100) shows the page from that point.
    return reinterpret_cast<LRESULT>(m_pPage->hbrPage);
}

LRESULT CDHtmlDialog::HandleDrawItem(WPARAM wParam, LPARAM lParam)
{
    LPDRAWITEMSTRUCT pDIS = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
    // Resolved by window handle, so owner-drawn items that are not page buttons go to the default
    // handling.
    AFX_DHTML_NODE* pNode = pDIS != NULL ? FindControl(pDIS->hwndItem) : NULL;
    if (pNode == NULL)
    {
        (void)wParam;
        return Default();
    }
    // An image button: the page behind, the face image stretched, the text centred.
    HDC hDC = pDIS->hDC;
    CRect rect = pDIS->rcItem;
    if (m_pPage->hbrPage != NULL)
    {
        ::SetBrushOrgEx(hDC, -pNode->rect.left, -pNode->rect.top, NULL);
        ::FillRect(hDC, &rect, m_pPage->hbrPage);
    }
    {
        Gdiplus::Graphics g(hDC);
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        // Draws nothing when the button has no image, which leaves the page background and the
        // text.
        DrawImage(g, PageImage(*m_pPage, pNode->nBackImage), rect);
    }
    CRect rectText = rect;
    // The text moves one pixel down and right while the button is held; the face image stays the
    // same.
    if (pDIS->itemState & ODS_SELECTED)
        rectText.OffsetRect(1, 1);
    DrawText1(hDC, *pNode, rectText, DT_CENTER);
    if ((pDIS->itemState & ODS_FOCUS) && !(pDIS->itemState & ODS_NOFOCUSRECT))
    {
        CRect rectFocus = rect;
        rectFocus.DeflateRect(3, 3);
        ::SetTextColor(hDC, RGB(0, 0, 0));
        ::SetBkColor(hDC, RGB(255, 255, 255));
        ::DrawFocusRect(hDC, &rectFocus);
    }
    return TRUE;
}

LRESULT CDHtmlDialog::HandleContextMenu(WPARAM wParam, LPARAM lParam)
{
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    HWND hWndFrom = reinterpret_cast<HWND>(wParam);
    if (m_pPage)
    {
        if (pt.x == -1 && pt.y == -1)
        {
            pt.x = pt.y = 0;
            ::ClientToScreen(m_hWnd, &pt);
        }
        // Tells the hook whether the click came from one of the page's controls or from the page
        // itself, whose labels and images have no windows.
        DWORD dwID = hWndFrom != m_hWnd && FindControl(hWndFrom) != NULL ? CONTEXT_MENU_CONTROL : CONTEXT_MENU_DEFAULT;
        OnShowContextMenu(dwID, &pt, NULL, NULL);
        return 0; // the page has no menu of its own
    }
    return Default();
}

// No default button: Enter never turns into IDOK.
LRESULT CDHtmlDialog::HandleGetDefID(WPARAM, LPARAM) { return m_pPage ? 0 : Default(); }

// IDOK as a command (dialog navigation) does not end the page; OnOK still does.
void CDHtmlDialog::OnEnterCommand()
{
    if (!m_pPage)
        OnOK();
}

LRESULT CDHtmlDialog::HandleDestroy(WPARAM, LPARAM)
{
    // Stops data exchange first and then releases the external object, while the window handle
    // still exists.
    m_bPageLoaded = FALSE;
    SetExternalDispatch(NULL);
    return Default();
}

// The controls are gone by now: the page goes with them (their handles may be reused),
// before the base may delete a self-deleting dialog.
void CDHtmlDialog::OnNcDestroy()
{
    // This has to come before the base call, after which the object may no longer exist.
    m_pPage.reset();
    CDialog::OnNcDestroy();
}

// FALSE means not translated, so the key is dispatched to the window with the focus. Key down, key
// up and the character are all covered; windows outside this dialog keep the normal treatment.
BOOL CDHtmlDialog::PreTranslateMessage(MSG* pMsg)
{
    // Enter goes to the focused element as it is; the dialog's navigation never sees it.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR) &&
        pMsg->wParam == VK_RETURN && m_pPage && m_hWnd != NULL &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CDHtmlDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // lParam is 0 for menus and accelerators, which have no control; those go to the base class.
    AFX_DHTML_NODE* pNode = lParam != 0 ? FindControl(reinterpret_cast<HWND>(lParam)) : NULL;
    if (pNode == NULL)
        return CDialog::OnCommand(wParam, lParam);
    switch (HIWORD(wParam))
    {
    // The node is not touched after FireClick, because a handler may have loaded another page or
    // closed the dialog. Commands of page controls end here with TRUE and do not reach the message
    // map.
    case BN_CLICKED:
        if (pNode->kind == kButton || pNode->kind == kCheck)
            FireClick(pNode);
        break;
    case EN_CHANGE:
        // A transparent edit repaints whole, so no old glyphs stay behind.
        ::InvalidateRect(pNode->hWnd, NULL, TRUE);
        break;
    default: break;
    }
    return TRUE;
}

// Calls a method of the external object by name, with no arguments and its result thrown away.
// Returns E_ACCESSDENIED when the dialog forbids it, E_FAIL when no object is set, and otherwise
// the result of the COM calls.
HRESULT CDHtmlDialog::CallExternal(LPCTSTR lpszName)
{
    if (!CanAccessExternal())
        return E_ACCESSDENIED;
    if (m_pExternal == NULL)
        return E_FAIL;
    IDispatch* pDisp = m_pExternal;
    pDisp->AddRef(); // the call may replace the external object
    LPOLESTR pszName = const_cast<LPOLESTR>(lpszName);
    DISPID dispid = DISPID_UNKNOWN;
    HRESULT hr = pDisp->GetIDsOfNames(IID_NULL, &pszName, 1, LOCALE_USER_DEFAULT, &dispid);
    if (SUCCEEDED(hr))
    {
        DISPPARAMS params = {NULL, NULL, 0, 0};
        VARIANT varResult;
        ::VariantInit(&varResult);
        EXCEPINFO excep = {};
        UINT nArgErr = 0;
        hr = pDisp->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &varResult, &excep, &nArgErr);
        ::VariantClear(&varResult);
        ::SysFreeString(excep.bstrSource);
        ::SysFreeString(excep.bstrDescription);
        ::SysFreeString(excep.bstrHelpFile);
    }
    pDisp->Release();
    return hr;
}

void CDHtmlDialog::FireClick(AFX_DHTML_NODE* pNode)
{
    // As in a browser: the element's own handler (its external call) runs first, then the
    // bindings of the event map, in map order. Both run even when the first ended the dialog.
    CString strId = pNode->strId;
    if (!pNode->strExternal.IsEmpty())
    {
        HRESULT hr = CallExternal(pNode->strExternal);
        if (FAILED(hr))
        {
            CString str;
            str.Format(L"VORNA class library: external.%s() failed (0x%08X)\n", pNode->strExternal.GetString(), (UINT)hr);
            ::OutputDebugString(str);
        }
    }
    // Event map entries are found by id, so an element without one can have an external call but
    // no bindings.
    if (strId.IsEmpty())
        return;
    // Runs to the entry whose pfn is NULL and does not stop at the first match, so several
    // handlers bound to the same id all get the click.
    for (const DHtmlEventMapEntry* pEntry = GetDHtmlEventMap(); pEntry != NULL && pEntry->pfn != NULL; ++pEntry)
    {
        if (pEntry->dispId == DISPID_HTMLELEMENTEVENTS_ONCLICK && pEntry->szName != NULL && strId == pEntry->szName)
            pEntry->pfn(this, NULL);
        if (!m_pPage)
            break; // a handler loaded another page
    }
}

AFX_DHTML_NODE* CDHtmlDialog::FindElement(LPCTSTR szId) const
{
    // Ids are compared exactly, with upper and lower case distinct. A NULL id or a missing page
    // gives NULL, not an error.
    if (!m_pPage || szId == NULL)
        return NULL;
    auto it = m_pPage->ids.find(CString(szId));
    return it != m_pPage->ids.end() ? it->second : NULL;
}

AFX_DHTML_NODE* CDHtmlDialog::FindControl(HWND hWndCtl) const
{
    if (!m_pPage || hWndCtl == NULL)
        return NULL;
    for (AFX_DHTML_NODE* pNode : m_pPage->controls)
        if (pNode->hWnd == hWndCtl)
            return pNode;
    return NULL;
}

BOOL CDHtmlDialog::HasElement(LPCTSTR szId) const { return FindElement(szId) != NULL; }

HWND CDHtmlDialog::GetElementWindow(LPCTSTR szId) const
{
    AFX_DHTML_NODE* pNode = FindElement(szId);
    // Labels, images and boxes exist only in the page bitmap, so for them the result is NULL just
    // as for an unknown id.
    return pNode != NULL ? pNode->hWnd : NULL;
}

// ---- Data exchange ------------------------------------------------------------------------------
namespace
{
[[noreturn]] void FailElement(CDataExchange* pDX, LPCTSTR szId, LPCTSTR lpszWhy)
{
    CString str;
    // lpszWhy is a format with one %s for the element's id; a NULL id is shown as empty text.
    str.Format(lpszWhy, szId != NULL ? szId : L"");
    AfxMessageBox(str, MB_ICONSTOP);
    pDX->Fail();
}

CDHtmlDialog* PageDialog(CDataExchange* pDX, LPCTSTR szId)
{
    // The cast checks the run-time class, so a page exchange called from an ordinary dialog ends
    // with a message and a failed UpdateData.
    CDHtmlDialog* pDlg = DYNAMIC_DOWNCAST(CDHtmlDialog, pDX->m_pDlgWnd);
    if (pDlg == NULL)
        FailElement(pDX, szId, L"The element \"%s\" is exchanged with a window that shows no page.");
    return pDlg;
}
}

void AFXAPI DDX_DHtml_ElementValue(CDataExchange* pDX, LPCTSTR szId, CString& value)
{
    CDHtmlDialog* pDlg = PageDialog(pDX, szId);
    // Leaves value as it is while no page is ready, in both directions, so an early UpdateData
    // does not wipe members.
    if (!pDlg->m_bPageLoaded)
        return;
    AFX_DHTML_NODE* pNode = pDlg->FindElement(szId);
    if (pNode == NULL)
        FailElement(pDX, szId, L"The page has no element \"%s\".");
    if (pNode->kind == kInput || pNode->kind == kPassword)
    {
        // Page controls are found by element id and not through PrepareEditCtrl, so the last
        // control is noted by hand. A DDV call that follows can then limit the text, or put the
        // focus back on a bad entry.
        pDX->m_idLastControl = pNode->hWnd;
        pDX->m_bEditLastControl = TRUE;
        if (pDX->m_bSaveAndValidate)
        {
            int nLen = ::GetWindowTextLength(pNode->hWnd);
            ::GetWindowText(pNode->hWnd, value.GetBufferSetLength(nLen), nLen + 1);
            value.ReleaseBuffer();
        }
        else
            ::SetWindowText(pNode->hWnd, value);
        return;
    }
    // Other elements: their value attribute.
    if (pDX->m_bSaveAndValidate)
        value = pNode->strValue;
    else
        pNode->strValue = value;
}

void AFXAPI DDX_DHtml_CheckBox(CDataExchange* pDX, LPCTSTR szId, int& value)
{
    CDHtmlDialog* pDlg = PageDialog(pDX, szId);
    if (!pDlg->m_bPageLoaded)
        return;
    AFX_DHTML_NODE* pNode = pDlg->FindElement(szId);
    if (pNode == NULL)
        FailElement(pDX, szId, L"The page has no element \"%s\".");
    if (pNode->kind != kCheck)
        FailElement(pDX, szId, L"The page element \"%s\" is not a check box.");
    pDX->m_idLastControl = pNode->hWnd;
    pDX->m_bEditLastControl = FALSE;
    // Reduced to 1 or 0 when saving, and when loading any value other than 0 checks the box.
    if (pDX->m_bSaveAndValidate)
        value = ::SendMessage(pNode->hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    else
        ::SendMessage(pNode->hWnd, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}
