// Typed records in tagged text: points, sizes, rectangles, colours, graphics
// resources, renderer parameters, tooltip settings and grid colours.
#include "QVTPTagManager.h"

#include "QVTPDrawManager.h"
#include "QVTPGraphicsResources.h"
#include "QVTPGridColors.h"
#include "QVTPTooltipSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// Must stay a single character: SplitList is given the whole string, while ReadListInPlace looks
// for kSep[0] alone, and both have to cut a text at the same places.
const TCHAR kSep[] = _T(",");

// The largest font size text editors offer: a stored text format beyond it is damaged (a
// size of 11144 made one gauge's text take seconds to draw).
const double kLargestFontSize = 1638.0;

// Expects lo <= hi. The argument order matters for a double that is not a number: the comparison
// inside std::min is then false and hi comes back, so the result still lies within the range.
template <class T>
T Clamp(T v, T lo, T hi)
{
    return std::max(lo, std::min(hi, v));
}

// Values of a record: the named sub-elements when all are present, else the list
// left over in the content. TRUE only when exactly nTags values were found.
BOOL ReadValues(CQVTPTagManager& tm, const LPCTSTR* tags, int nTags, CStringArray& values)
{
    // nTags may be at most 4, the size of parts. The list is read from what stays in tm once the
    // named elements are taken out, so the lookups have to come first.
    values.RemoveAll();
    CString parts[4];
    bool all = true;
    for (int i = 0; i < nTags; i++)
    {
        tm.GetStringElement(tags[i], parts[i]);
        // One missing or empty element is enough to drop the named form: with X given and Y absent
        // the values found are discarded and the rest of the text is tried as a list.
        all = all && !parts[i].IsEmpty();
    }
    if (all)
    {
        for (int i = 0; i < nTags; i++)
            values.Add(parts[i]);
        return TRUE;
    }
    CQVTPTagManager::SplitList(tm.GetBuffer(), kSep, values, TRUE, FALSE);
    // The count must match exactly: "10, 20, 30" gives three items and is refused for a record of
    // two values.
    return values.GetSize() == nTags;
}

BOOL ReadValues(const CString& text, const LPCTSTR* tags, int nTags, CStringArray& values)
{
    CQVTPTagManager tm(text);
    return ReadValues(tm, tags, nTags, values);
}

int ToInt(const CString& s)
{
    // The zero stands when no number can be read, so a bad item becomes 0 in the record and does
    // not make the record fail.
    int n = 0;
    CQVTPTagManager::IntFromText(s, n);
    return n;
}

// The items of a comma list, as SplitList (trimmed, empty ones left out) gives them, read in
// place: each item is where it stands in the text. Only for a text without tags (the named
// forms of a record need "<"); FALSE for one with tags or with more than nMax items. Numbers
// are read where they stand: a number's reader stops at the comma or the space after it, as
// at the end of the item taken out.
struct ListView
{
    // Enough for the longest records read here, the four sides of a rectangle and a colour with
    // alpha.
    enum { MaxItems = 4 };
    // These point into the caller's string and hold only while that string lives unchanged. No
    // zero ends an item, so it must not be handed to code that expects a string of its own.
    const TCHAR* items[MaxItems];
    int nItems = 0;
    BOOL bSeparated = FALSE;      // the text holds a comma
    const TCHAR* pText = NULL;    // the text without white space at its ends
};

// TRUE says only that the text is a plain list, not that it makes a valid record: an empty text
// gives TRUE with no items, so callers must check nItems. For " 10 , ,20 " the items are 10 and
// 20, with bSeparated set. On FALSE the list may be half filled and must not be used.
BOOL ReadListInPlace(const CString& strText, ListView& list)
{
    const TCHAR* p = strText.GetString();
    const TCHAR* const pEnd = p + _tcslen(p); // a tag manager's text ends at its first zero
    // Checked before anything is stored, so that a text with named elements goes to the tag search
    // as a whole.
    if (std::find(p, pEnd, _T('<')) != pEnd)
        return FALSE;
    const TCHAR* pLast = pEnd;
    while (p < pLast && _istspace(*p))
        p++;
    while (pLast > p && _istspace(pLast[-1]))
        pLast--;
    list.nItems = 0;
    list.pText = p;
    list.bSeparated = std::find(p, pLast, kSep[0]) != pLast;
    // Without a comma the trimmed text is one item even with spaces inside: "10 20" is a single
    // item, and a number's reader takes the 10.
    if (!list.bSeparated)
    {
        if (p < pLast)
            list.items[list.nItems++] = p;
        return TRUE;
    }
    // The bound is inclusive so that a text ending in a comma gets one more pass; that pass finds
    // an empty item and drops it.
    while (p <= pLast)
    {
        const TCHAR* pComma = std::find(p, pLast, kSep[0]);
        const TCHAR* pItem = p;
        const TCHAR* pItemEnd = pComma;
        while (pItem < pItemEnd && _istspace(*pItem))
            pItem++;
        while (pItemEnd > pItem && _istspace(pItemEnd[-1]))
            pItemEnd--;
        if (pItem < pItemEnd)
        {
            // A fifth item sends the caller to the general path, which counts the items again and
            // decides by its own rules.
            if (list.nItems == ListView::MaxItems)
                return FALSE;
            list.items[list.nItems++] = pItem;
        }
        // std::find returns pLast when no comma is left, so the item just handled was the last
        // one.
        if (pComma == pLast)
            break;
        p = pComma + 1;
    }
    return TRUE;
}

// An item's integer, as ToInt reads the item.
int ItemInt(const TCHAR* pItem)
{
    // wcstol skips leading white space and stops at the first character that is no digit, so
    // "12.7" gives 12 and a text without digits gives 0. Numbers beyond the range of long end at
    // its nearest limit. It takes wide characters, so TCHAR must be wchar_t here.
    return (int)wcstol(pItem, NULL, 10);
}

// Colour values: R, G, B (and A) sub-elements, else a list, else one number.
void ReadColorValues(const CString& strText, CStringArray& values)
{
    // Gives the values in the order R, G, B and then A, the order of the list form, so that
    // callers can use one index for both. The number of values tells the callers which form they
    // have.
    CQVTPTagManager tm(strText);
    CString a, r, g, b;
    tm.GetStringElement(_T("A"), a);
    tm.GetStringElement(_T("R"), r);
    tm.GetStringElement(_T("G"), g);
    tm.GetStringElement(_T("B"), b);
    values.RemoveAll();
    // Alpha alone is optional. If R, G or B is missing, the named values found are dropped and
    // what is left of the text is read as a list.
    if (!r.IsEmpty() && !g.IsEmpty() && !b.IsEmpty())
    {
        values.Add(r);
        values.Add(g);
        values.Add(b);
        if (!a.IsEmpty())
            values.Add(a);
        return;
    }
    CQVTPTagManager::SplitList(tm.GetBuffer(), kSep, values, TRUE, FALSE);
    // Text that splits into nothing but is not blank, such as a lone comma, still counts as one
    // value. A blank text leaves values empty, which callers refuse.
    if (values.GetSize() == 0)
    {
        CString rest = tm.GetBuffer();
        rest.Trim();
        if (!rest.IsEmpty())
            values.Add(rest);
    }
}

} // namespace

// ---- element operations ---------------------------------------------------------------

#define QVTP_ELEMENT_READER(Name, Type)                                   \
    BOOL CQVTPTagManager::Get##Name##Element(LPCTSTR lpszTag, Type& value) \
    {                                                                     \
        return TakeValue(lpszTag) && Name##FromText(m_strValue, value);   \
    }

// Each reader takes the element's text into m_strValue and hands it to the parser for that type;
// the two Point readers differ only by overload. When the element is absent the parser is not
// called and value keeps what the caller put there, which is how the parsers below get their
// defaults. Parsers use tag managers of their own, so nested reads leave this m_strValue alone.
QVTP_ELEMENT_READER(Point, CPoint)
QVTP_ELEMENT_READER(Point, CQVTPPoint)
QVTP_ELEMENT_READER(Size, CSize)
QVTP_ELEMENT_READER(SizeF, CQVTPSize)
QVTP_ELEMENT_READER(Rect, CRect)
QVTP_ELEMENT_READER(Color, COLORREF)
QVTP_ELEMENT_READER(GraphicsColor, CQVTPColor)
QVTP_ELEMENT_READER(Brush, CQVTPBrush)
QVTP_ELEMENT_READER(StrokeStyle, CQVTPStrokeStyle)
QVTP_ELEMENT_READER(TextFormat, CQVTPTextFormat)
QVTP_ELEMENT_READER(TooltipSettings, CQVTPTooltipSettings)
QVTP_ELEMENT_READER(GridColorData, CQVTPGridColorData)
QVTP_ELEMENT_READER(GridColors, CQVTPGridColors)

// ---- two- and four-value records ----------------------------------------------------------

BOOL CQVTPTagManager::PointFromText(const CString& strText, CPoint& value)
{
    // Both "10, 20" and X and Y elements give the point (10, 20). The tag search runs only when
    // ReadListInPlace declines the text, and value is written only on success.
    ListView list;
    if (ReadListInPlace(strText, list))
    {
        if (list.nItems != 2 || !list.bSeparated)
            return FALSE;
        value = CPoint(ItemInt(list.items[0]), ItemInt(list.items[1]));
        return TRUE;
    }
    static const LPCTSTR tags[] = {_T("X"), _T("Y")};
    CStringArray v;
    if (!ReadValues(strText, tags, 2, v))
        return FALSE;
    value = CPoint(ToInt(v[0]), ToInt(v[1]));
    return TRUE;
}

BOOL CQVTPTagManager::PointFromText(const CString& strText, CQVTPPoint& value)
{
    static const LPCTSTR tags[] = {_T("X"), _T("Y")};
    CStringArray v;
    if (!ReadValues(strText, tags, 2, v))
        return FALSE;
    // Started at zero so that an item that is no number gives a defined coordinate.
    double x = 0.0, y = 0.0;
    DoubleFromText(v[0], x);
    DoubleFromText(v[1], y);
    value = CQVTPPoint(x, y);
    return TRUE;
}

BOOL CQVTPTagManager::SizeFromText(const CString& strText, CSize& value)
{
    // Same two steps as for CPoint, with WIDTH and HEIGHT as the names; a change in what one path
    // accepts has to be made in the other too.
    ListView list;
    if (ReadListInPlace(strText, list))
    {
        if (list.nItems != 2 || !list.bSeparated)
            return FALSE;
        value = CSize(ItemInt(list.items[0]), ItemInt(list.items[1]));
        return TRUE;
    }
    static const LPCTSTR tags[] = {_T("WIDTH"), _T("HEIGHT")};
    CStringArray v;
    if (!ReadValues(strText, tags, 2, v))
        return FALSE;
    value = CSize(ToInt(v[0]), ToInt(v[1]));
    return TRUE;
}

// The doubled F comes from the reader macro, which joins the name SizeF with FromText; renaming
// this breaks GetSizeFElement.
BOOL CQVTPTagManager::SizeFFromText(const CString& strText, CQVTPSize& value)
{
    static const LPCTSTR tags[] = {_T("WIDTH"), _T("HEIGHT")};
    CStringArray v;
    if (!ReadValues(strText, tags, 2, v))
        return FALSE;
    double cx = 0.0, cy = 0.0;
    DoubleFromText(v[0], cx);
    DoubleFromText(v[1], cy);
    value = CQVTPSize(cx, cy);
    return TRUE;
}

BOOL CQVTPTagManager::RectFromText(const CString& strText, CRect& value)
{
    // The common form, a list of four numbers, is read in place: the named forms were looked
    // for first, each search a string and an index of its own.
    ListView list;
    if (ReadListInPlace(strText, list))
    {
        if (list.nItems != 4)
            return FALSE;
        value = CRect(ItemInt(list.items[0]), ItemInt(list.items[1]), ItemInt(list.items[2]), ItemInt(list.items[3]));
        return TRUE;
    }
    // Tagged text is tried as OFFSET with SIZE, then as LEFTTOP with RIGHTBOTTOM, then as four
    // named sides or a list left in the text. The first form that is complete wins.
    CQVTPTagManager tm(strText);
    CPoint pt;
    CSize size;
    if (tm.GetPointElement(_T("OFFSET"), pt) && tm.GetSizeElement(_T("SIZE"), size))
    {
        // SIZE is an extent, not a corner: OFFSET 10, 20 with SIZE 30, 40 gives the rectangle 10,
        // 20, 40, 60.
        value = CRect(pt.x, pt.y, pt.x + size.cx, pt.y + size.cy);
        return TRUE;
    }
    // The test above may have taken OFFSET out before it failed on SIZE, so the full text is put
    // back before the next form is tried.
    tm.SetText(strText);
    CPoint pt2;
    if (tm.GetPointElement(_T("LEFTTOP"), pt) && tm.GetPointElement(_T("RIGHTBOTTOM"), pt2))
    {
        // Corners are stored as they come; CRect does not swap them, so a right side smaller than
        // the left one stays so.
        value = CRect(pt.x, pt.y, pt2.x, pt2.y);
        return TRUE;
    }
    tm.SetText(strText);
    static const LPCTSTR tags[] = {_T("LEFT"), _T("TOP"), _T("RIGHT"), _T("BOTTOM")};
    CStringArray v;
    if (!ReadValues(tm, tags, 4, v))
        return FALSE;
    value = CRect(ToInt(v[0]), ToInt(v[1]), ToInt(v[2]), ToInt(v[3]));
    return TRUE;
}

// ---- colours ------------------------------------------------------------------------------

COLORREF CQVTPTagManager::RecolorByTheme(COLORREF clr, COLORREF clrBase, COLORREF clrTarget)
{
    // (COLORREF)-1 stands for no colour. Without a base or a target there is nothing to shift by,
    // and a colour that is itself unset must stay unset.
    if (clr == (COLORREF)-1 || clrBase == (COLORREF)-1 || clrTarget == (COLORREF)-1)
        return clr;
    double hB, sB, lB, hT, sT, lT, h, s, l;
    CQVTPDrawManager::RgbToHls(clrBase, &hB, &sB, &lB);
    CQVTPDrawManager::RgbToHls(clrTarget, &hT, &sT, &lT);
    CQVTPDrawManager::RgbToHls(clr, &h, &s, &l);
    // Only colours whose hue lies near the base follow the theme; others, such as a warning red in
    // a blue theme, keep their look.
    if (fabs(h - hB) >= 0.2)
        return clr;
    // The colour moves by the distance from base to target, which keeps its own offset from the
    // base: with base hue 0.55 and target 0.60, a hue of 0.50 becomes 0.55. Clamping keeps the
    // sums within 0 to 1.
    h = Clamp(h + (hT - hB), 0.0, 1.0);
    s = Clamp(s + (sT - sB), 0.0, 1.0);
    // Lightness follows only for target hues in the lower half of the scale; for the others the
    // colour keeps its own.
    if (hT <= 0.5)
        l = Clamp(l + (lT - lB), 0.0, 1.0);
    // The order differs from the calls above: the variables go to RgbToHls as h, s, l and to
    // HlsToRgb as h, l, s.
    return CQVTPDrawManager::HlsToRgb(h, l, s);
}

// The number of values picks the form: one is a complete COLORREF, three are R, G, B and follow
// the theme, four carry an extra top byte and are taken as they are. Two values, or none, are
// refused.
BOOL CQVTPTagManager::ColorFromText(const CString& strText, COLORREF& value)
{
    ListView list;
    if (ReadListInPlace(strText, list))
    {
        // A list of nothing but commas is one value, as ReadColorValues takes it.
        if (list.nItems == 0 && list.bSeparated)
            list.items[list.nItems++] = list.pText;
        switch (list.nItems)
        {
        case 1:
            // The number is the COLORREF itself with red in the low byte, so "255" is pure red. It
            // is read unsigned so that 4294967295 arrives as (COLORREF)-1, the value for no
            // colour.
            value = (UINT)wcstoul(list.items[0], NULL, 10);
            return TRUE;
        case 3:
            // Components are cut to their low byte, not limited: 256 becomes 0 and 300 becomes 44.
            value = RecolorByTheme(RGB(ItemInt(list.items[0]) & 0xFF, ItemInt(list.items[1]) & 0xFF,
                                       ItemInt(list.items[2]) & 0xFF),
                                   s_clrRecolorBase, s_clrRecolorTarget);
            return TRUE;
        case 4:
            // The fourth value goes into the top byte: "255, 0, 0, 128" gives 0x800000FF.
            value = RGB(ItemInt(list.items[0]) & 0xFF, ItemInt(list.items[1]) & 0xFF, ItemInt(list.items[2]) & 0xFF) |
                    ((COLORREF)(ItemInt(list.items[3]) & 0xFF) << 24);
            return TRUE;
        default:
            return FALSE;
        }
    }
    CStringArray v;
    ReadColorValues(strText, v);
    // The same cases as for the list read in place. The two switches must agree, or a colour would
    // depend on whether it was written with tags.
    switch (v.GetSize())
    {
    case 1:
    {
        UINT n = 0;
        UIntFromText(v[0], n);
        value = n;
        return TRUE;
    }
    case 3:
        value = RecolorByTheme(RGB(ToInt(v[0]) & 0xFF, ToInt(v[1]) & 0xFF, ToInt(v[2]) & 0xFF),
                               s_clrRecolorBase, s_clrRecolorTarget);
        return TRUE;
    case 4:
        value = RGB(ToInt(v[0]) & 0xFF, ToInt(v[1]) & 0xFF, ToInt(v[2]) & 0xFF) |
                ((COLORREF)(ToInt(v[3]) & 0xFF) << 24);
        return TRUE;
    default:
        return FALSE;
    }
}

// Needs at least three components, so a single COLORREF number is refused here. The theme is not
// applied, and out-of-range components are limited, not cut to a byte: 300 gives 1.0.
BOOL CQVTPTagManager::GraphicsColorFromText(const CString& strText, CQVTPColor& value)
{
    ListView list;
    if (ReadListInPlace(strText, list))
    {
        if (list.nItems < 3)
            return FALSE;
        // Division by 255.0 keeps the fraction: 128 becomes about 0.502, where a whole-number
        // division would leave just 0 or 1.
        auto unit = [](const TCHAR* pItem) { return Clamp(ItemInt(pItem) / 255.0, 0.0, 1.0); };
        value = CQVTPColor(unit(list.items[0]), unit(list.items[1]), unit(list.items[2]),
                           list.nItems == 4 ? unit(list.items[3]) : 1.0);
        return TRUE;
    }
    CStringArray v;
    ReadColorValues(strText, v);
    if (v.GetSize() < 3)
        return FALSE;
    auto unit = [](const CString& s) { return Clamp(ToInt(s) / 255.0, 0.0, 1.0); };
    value = CQVTPColor(unit(v[0]), unit(v[1]), unit(v[2]), v.GetSize() == 4 ? unit(v[3]) : 1.0);
    return TRUE;
}

// ---- graphics resources -------------------------------------------------------------------

BOOL CQVTPTagManager::BrushFromText(const CString& strText, CQVTPBrush& value)
{
    // Returns TRUE for any text, as each element has a fallback. The colours must be set before
    // the texture, because SetTextureImage is given the brush's colour.
    CQVTPTagManager tm(strText);
    int nType = 0;
    tm.GetIntElement(_T("TYPE"), nType);
    // An unknown type is moved to the nearest end of the range: a negative one becomes 0, a plain
    // colour, and one too large becomes the last gradient.
    nType = Clamp(nType, 0, (int)CQVTPBrush::BRUSH_GRADIENT_LAST);
    int nOpacity = 255;
    tm.GetIntElement(_T("OPACITY"), nOpacity);
    const double dOpacity = Clamp(nOpacity / 255.0, 0.0, 1.0);

    if (nType != 0)
    {
        CString strColors;
        if (tm.TakeElement(_T("COLORS"), strColors))
        {
            CQVTPTagManager tc(strColors);
            CQVTPColor clr1, clr2;
            // Reading an element takes it out, so the same call made twice gives the first and
            // then the second colour. Their order in the text is the order of the gradient.
            tc.GetGraphicsColorElement(_T("COLOR"), clr1);
            tc.GetGraphicsColorElement(_T("COLOR"), clr2);
            value.SetColors(clr1, clr2, nType, dOpacity);
        }
    }
    else
    {
        CQVTPColor clr;
        tm.GetGraphicsColorElement(_T("COLOR"), clr);
        // Done even without a COLOR element; the brush then gets a default-constructed colour.
        value.SetColor(clr, dOpacity);
    }

    CString strTexture;
    if (tm.TakeElement(_T("TEXTURE"), strTexture))
    {
        CQVTPImage image;
        // The -1 has the resource id read from the text. A texture that names no image is skipped
        // and the brush keeps its colours alone.
        if (ImageFromText(strTexture, image, -1))
        {
            CQVTPTagManager tt(strTexture);
            BOOL bWatermark = FALSE;
            tt.GetBoolElement(_T("WATERMARK"), bWatermark);
            value.SetTextureImage(image, value.GetColor(), bWatermark);
        }
    }
    return TRUE;
}

// With nResourceId at -1 the id comes from RESOURCE_ID; any other value is used as given and the
// element is not looked at. TRUE says that the text named an image, not that Load succeeded, as
// its result is not passed on.
BOOL CQVTPTagManager::ImageFromText(const CString& strText, CQVTPImage& value, int nResourceId)
{
    CQVTPTagManager tm(strText);
    UINT nId = (UINT)nResourceId;
    if (nResourceId == -1)
    {
        nId = 0;
        tm.GetUIntElement(_T("RESOURCE_ID"), nId);
    }
    CString strPath;
    tm.GetTextElement(_T("PATH"), strPath);
    // Tested before value is touched, so a text that names no image leaves it unchanged.
    if (nId == 0 && strPath.IsEmpty())
        return FALSE;

    BOOL bMap = FALSE;
    if (tm.GetBoolElement(_T("MAPTO3D"), bMap))
        value.SetMapTo3DColors(bMap);
    double dRatio = 0.0;
    if (tm.GetDoubleElement(_T("LIGHT_RATIO"), dRatio) && dRatio > 0.0)
    {
        // One number holds three effects: up to 1 it darkens by the ratio itself, from 1 to 2 it
        // lightens by the part above 1, and beyond 2 it makes pale by the part above 2. So 1.4
        // calls MakeLighter with 0.4. Zero or less is ignored.
        if (dRatio <= 1.0)
            value.MakeDarker(dRatio);
        else if (dRatio <= 2.0)
            value.MakeLighter(dRatio - 1.0);
        else
            value.MakePale(dRatio - 2.0);
    }
    CQVTPColor clrTheme;
    if (tm.GetGraphicsColorElement(_T("COLOR_THEME"), clrTheme) && !clrTheme.IsEmpty())
        value.SetColorTheme(clrTheme);
    CQVTPSize sizeDest;
    if (tm.GetSizeFElement(_T("SIZE_DEST"), sizeDest) && !sizeDest.IsEmpty())
        value.Resize(sizeDest);

    // A resource id wins over a path when the text has both.
    if (nId != 0)
    {
        CString strType;
        tm.GetStringElement(_T("RESOURCE_TYPE"), strType);
        value.Load(nId, strType.IsEmpty() ? NULL : strType.GetString());
    }
    else
        value.SetPath(strPath);
    return TRUE;
}

BOOL CQVTPTagManager::StrokeStyleFromText(const CString& strText, CQVTPStrokeStyle& value)
{
    CQVTPTagManager tm(strText);
    int nStart = 0, nEnd = 0, nDash = 0, nJoin = 0, nDashStyle = 0;
    // These starting values must match the defaults in StrokeStyleToText, which leaves out any
    // field equal to its default: a missing MITERLIMIT means 10.
    double dMiter = 10.0, dOffset = 0.0;
    tm.GetIntElement(_T("STARTCAP"), nStart);
    tm.GetIntElement(_T("ENDCAP"), nEnd);
    tm.GetIntElement(_T("DASHCAP"), nDash);
    tm.GetIntElement(_T("LINEJOIN"), nJoin);
    tm.GetDoubleElement(_T("MITERLIMIT"), dMiter);
    tm.GetIntElement(_T("DASHSTYLE"), nDashStyle);
    tm.GetDoubleElement(_T("DASHOFFSET"), dOffset);
    value = CQVTPStrokeStyle(nStart, nEnd, nDash, nJoin, (float)dMiter, nDashStyle, (float)dOffset);
    return TRUE;
}

// Only FAMILY and SIZE are required. The format is built apart and assigned at the end, so a
// refused text leaves value as it was.
BOOL CQVTPTagManager::TextFormatFromText(const CString& strText, CQVTPTextFormat& value)
{
    CQVTPTagManager tm(strText);
    CString strFamily;
    // No font is named by a longer family: one of a megabyte once cost seconds to lay out.
    if (!tm.GetTextElement(_T("FAMILY"), strFamily) || strFamily.IsEmpty() || strFamily.GetLength() >= LF_FACESIZE)
        return FALSE;
    double dSize = 0.0;
    tm.GetDoubleElement(_T("SIZE"), dSize);
    // Written as a negated test so that a size that is not a number is refused too. A negative
    // size passes when its magnitude is within the limit.
    if (dSize == 0.0 || !(std::fabs(dSize) <= kLargestFontSize))
        return FALSE;
    int nWeight = 0, nStyle = 0;
    tm.GetIntElement(_T("WEIGHT"), nWeight);
    tm.GetIntElement(_T("STYLE"), nStyle);
    CString strLocale;
    tm.GetTextElement(_T("LOCALE"), strLocale);
    // The limit counts the closing zero, so a name of exactly that length is already too long.
    if (strLocale.GetLength() >= LOCALE_NAME_MAX_LENGTH)
        return FALSE;

    // Weight and style are brought into range, not refused: a text without WEIGHT reads as 0 and
    // becomes 100.
    CQVTPTextFormat format(strFamily, (float)dSize, Clamp(nWeight, 100, 900), Clamp(nStyle, 0, 2),
                           strLocale);
    int nHorz = 0, nVert = 0;
    tm.GetIntElement(_T("ALIGN_HORZ"), nHorz);
    tm.GetIntElement(_T("ALIGN_VERT"), nVert);
    format.m_nTextAlignment = Clamp(nHorz, 0, 2);
    format.m_nTextVertAlignment = Clamp(nVert, 0, 2);
    BOOL b = FALSE;
    // A flag is on only when its element is present and true; a missing one turns it off.
    format.SetUnderline(tm.GetBoolElement(_T("UNDERLINE"), b) && b);
    b = FALSE;
    format.SetStrikethrough(tm.GetBoolElement(_T("STRIKETHROUGH"), b) && b);
    b = FALSE;
    format.m_bWordWrap = tm.GetBoolElement(_T("WORD_WRAP"), b) && b;
    b = FALSE;
    format.m_bClipping = tm.GetBoolElement(_T("CLIPPING"), b) && b;
    double dAngle = 0.0;
    tm.GetDoubleElement(_T("ANGLE"), dAngle);
    format.m_dblDrawingAngle = dAngle;
    // This flag is not stored by AppendTextFormatText, so it is worked out from the angle.
    format.m_bDrawingAngleWasChanged = dAngle != 0.0;
    value = format;
    return TRUE;
}

// ---- tooltip settings and grid colours --------------------------------------------------------

BOOL CQVTPTagManager::TooltipSettingsFromText(const CString& strText, CQVTPTooltipSettings& value)
{
    // Elements missing from the text keep the defaults of a fresh settings object, not what value
    // held before. Always returns TRUE.
    CQVTPTooltipSettings settings;
    CQVTPTagManager tm(strText);
    // The tag's spelling is part of the text format: respelled, a text holding BALLON would
    // silently fall back to the default.
    tm.GetBoolElement(_T("BALLON"), settings.m_bBalloonTooltip);
    tm.GetBoolElement(_T("DRAW_ICON"), settings.m_bDrawIcon);
    tm.GetBoolElement(_T("DRAW_DESCRIPTION"), settings.m_bDrawDescription);
    tm.GetIntElement(_T("MAX_DESC_WIDTH"), settings.m_nMaxDescrWidth);
    tm.GetBoolElement(_T("ROUNDED_CORNERS"), settings.m_bRoundedCorners);
    tm.GetBoolElement(_T("BOLD_LABEL"), settings.m_bBoldLabel);
    // Colours go through ColorFromText, so one written as three values follows the theme while a
    // single number does not.
    tm.GetColorElement(_T("COLOR_FILL"), settings.m_clrFill);
    tm.GetColorElement(_T("COLOR_FILLGRADIENT"), settings.m_clrFillGradient);
    tm.GetIntElement(_T("GRADIENT_ANGLE"), settings.m_nGradientAngle);
    tm.GetColorElement(_T("COLOR_TEXT"), settings.m_clrText);
    tm.GetColorElement(_T("COLOR_BORDER"), settings.m_clrBorder);
    tm.GetBoolElement(_T("DRAW_SEPARATOR"), settings.m_bDrawSeparator);
    value = settings;
    return TRUE;
}

BOOL CQVTPTagManager::GridColorDataFromText(const CString& strText, CQVTPGridColorData& value)
{
    // The fields are read straight into value, so it is reset first; otherwise an element missing
    // from the text would leave a colour from an earlier use.
    value.Reset();
    CQVTPTagManager tm(strText);
    tm.GetColorElement(_T("COLOR_FILL"), value.m_clrBackground);
    tm.GetColorElement(_T("COLOR_TEXT"), value.m_clrText);
    tm.GetColorElement(_T("COLOR_FILLGRADIENT"), value.m_clrGradient);
    tm.GetIntElement(_T("GRADIENT_ANGLE"), value.m_nGradientAngle);
    tm.GetColorElement(_T("COLOR_BORDER"), value.m_clrBorder);
    return TRUE;
}

BOOL CQVTPTagManager::GridColorsFromText(const CString& strText, CQVTPGridColors& value)
{
    // Read into a fresh set and assigned as a whole, so an entry or colour missing from the text
    // takes its default and not the caller's earlier one.
    CQVTPGridColors colors;
    CQVTPTagManager tm(strText);
    // The entries first: their own COLOR_TEXT elements must not be taken for the set's.
    tm.GetGridColorDataElement(_T("EVEN_COLORS"), colors.m_EvenColors);
    tm.GetGridColorDataElement(_T("ODD_COLORS"), colors.m_OddColors);
    tm.GetGridColorDataElement(_T("GROUP_COLORS"), colors.m_GroupColors);
    tm.GetGridColorDataElement(_T("GROUP_SEL_COLORS"), colors.m_GroupSelColors);
    tm.GetGridColorDataElement(_T("SEL_COLORS"), colors.m_SelColors);
    tm.GetGridColorDataElement(_T("HEADER_COLORS"), colors.m_HeaderColors);
    tm.GetGridColorDataElement(_T("HEADER_SEL_COLORS"), colors.m_HeaderSelColors);
    tm.GetGridColorDataElement(_T("OFFSET_COLORS"), colors.m_LeftOffsetColors);
    tm.GetColorElement(_T("COLOR_BACKGROUND"), colors.m_clrBackground);
    tm.GetColorElement(_T("COLOR_TEXT"), colors.m_clrText);
    tm.GetColorElement(_T("COLOR_HEADER"), colors.m_clrHeader);
    tm.GetColorElement(_T("COLOR_H_LINE"), colors.m_clrHorzLine);
    tm.GetColorElement(_T("COLOR_V_LINE"), colors.m_clrVertLine);
    tm.GetColorElement(_T("COLOR_PREVIEW_TEXT"), colors.m_clrPreviewText);
    value = colors;
    return TRUE;
}

// ---- writers --------------------------------------------------------------------------------

CString CQVTPTagManager::PutSizeElement(LPCTSTR lpszTag, const CSize& value, const CSize& valueDefault)
{
    // A default value gives no text at all. On reading, the element is then absent and the
    // reader's starting value stands, so writer and reader must agree on the default.
    if (value == valueDefault)
        return CString();
    CString str;
    str.Format(_T("%d, %d"), value.cx, value.cy);
    return PutElement(lpszTag, str, NULL);
}

CString CQVTPTagManager::PutRectElement(LPCTSTR lpszTag, const CRect& value, const CRect& valueDefault)
{
    if (value == valueDefault)
        return CString();
    CString str;
    // Written as the four sides, the plain list that RectFromText reads in place without a tag
    // search.
    str.Format(_T("%d, %d, %d, %d"), value.left, value.top, value.right, value.bottom);
    return PutElement(lpszTag, str, NULL);
}

CString CQVTPTagManager::PutSizeFElement(LPCTSTR lpszTag, const CQVTPSize& value,
                                         const CQVTPSize& valueDefault)
{
    if (value == valueDefault)
        return CString();
    CString str;
    // %f keeps six decimals, so 0.1234567 is stored as 0.123457.
    str.Format(_T("%f, %f"), value.cx, value.cy);
    return PutElement(lpszTag, str, NULL);
}

CString CQVTPTagManager::PutColorElement(LPCTSTR lpszTag, const CQVTPColor& value,
                                         const CQVTPColor& valueDefault)
{
    if (value == valueDefault)
        return CString();
    return PutElement(lpszTag, ColorToText(value), NULL);
}

void CQVTPTagManager::AppendSizeElement(CString& strBuffer, LPCTSTR lpszTag, const CSize& value,
                                        const CSize& valueDefault)
{
    // The Append forms write straight into the caller's buffer instead of returning a string; a
    // default value leaves the buffer untouched.
    if (value == valueDefault)
        return;
    // Measured once, as both the opening and the closing tag need the length.
    const int nTag = (int)_tcslen(lpszTag);
    OpenValue(strBuffer, lpszTag, nTag);
    AppendNumber(strBuffer, value.cx);
    strBuffer.Append(_T(", "), 2);
    AppendNumber(strBuffer, value.cy);
    CloseValue(strBuffer, lpszTag, nTag);
}

void CQVTPTagManager::AppendRectElement(CString& strBuffer, LPCTSTR lpszTag, const CRect& value,
                                        const CRect& valueDefault)
{
    if (value == valueDefault)
        return;
    const int nTag = (int)_tcslen(lpszTag);
    OpenValue(strBuffer, lpszTag, nTag);
    // The order must be that of RectFromText: left, top, right, bottom.
    const LONG coords[] = {value.left, value.top, value.right, value.bottom};
    for (int i = 0; i < 4; i++)
    {
        if (i > 0)
            strBuffer.Append(_T(", "), 2);
        AppendNumber(strBuffer, coords[i]);
    }
    CloseValue(strBuffer, lpszTag, nTag);
}

void CQVTPTagManager::AppendSizeFElement(CString& strBuffer, LPCTSTR lpszTag, const CQVTPSize& value,
                                         const CQVTPSize& valueDefault)
{
    if (value == valueDefault)
        return;
    const int nTag = (int)_tcslen(lpszTag);
    OpenValue(strBuffer, lpszTag, nTag);
    AppendFixed(strBuffer, value.cx);
    strBuffer.Append(_T(", "), 2);
    AppendFixed(strBuffer, value.cy);
    CloseValue(strBuffer, lpszTag, nTag);
}

void CQVTPTagManager::AppendColorElement(CString& strBuffer, LPCTSTR lpszTag, const CQVTPColor& value,
                                         const CQVTPColor& valueDefault)
{
    if (value == valueDefault)
        return;
    const int nTag = (int)_tcslen(lpszTag);
    OpenValue(strBuffer, lpszTag, nTag);
    AppendColorText(strBuffer, value);
    CloseValue(strBuffer, lpszTag, nTag);
}

void CQVTPTagManager::AppendColorText(CString& strBuffer, const CQVTPColor& value)
{
    // The COLORREF supplies the three byte components; alpha is taken from value itself below.
    const COLORREF clr = value;
    AppendNumber(strBuffer, GetRValue(clr));
    strBuffer.Append(_T(", "), 2);
    AppendNumber(strBuffer, GetGValue(clr));
    strBuffer.Append(_T(", "), 2);
    AppendNumber(strBuffer, GetBValue(clr));
    // Full opacity is left out because GraphicsColorFromText assumes 1.0 when there is no fourth
    // value.
    if (value.a != 1.0)
    {
        strBuffer.Append(_T(", "), 2);
        // Adding 0.5 before floor rounds to the nearest step: alpha 0.5 gives 128, which reads
        // back as about 0.502. The clamp keeps an alpha outside 0 to 1 within a byte.
        AppendNumber(strBuffer, Clamp((int)floor(value.a * 255.0 + 0.5), 0, 255));
    }
}

CString CQVTPTagManager::ColorToText(const CQVTPColor& value)
{
    CString str;
    AppendColorText(str, value);
    return str;
}

CString CQVTPTagManager::BrushToText(const CQVTPBrush& value, BOOL bForce)
{
    CString str;
    // A gradient is written even when the brush counts as empty. PutBrushElement makes the same
    // test, and the two should change together.
    if (!bForce && value.IsEmpty() && value.GetGradientType() == 0)
        return str;
    AppendBrushText(str, value);
    return str;
}

void CQVTPTagManager::AppendBrushText(CString& str, const CQVTPBrush& value)
{
    AppendIntElement(str, _T("TYPE"), value.GetGradientType(), 0);
    // The colours are written whatever they are.
    auto color = [&str](const CQVTPColor& clr) {
        // If a default colour were left out, the second colour of a gradient would be read as the
        // first. The 5 is the length of the tag and must change with it.
        OpenValue(str, _T("COLOR"), 5);
        AppendColorText(str, clr);
        CloseValue(str, _T("COLOR"), 5);
    };
    if (value.GetGradientType() != 0)
    {
        CBlock colors(str, _T("COLORS"), TRUE);
        color(value.GetColor());
        color(value.GetGradientColor());
        // Closed before OPACITY is appended, as BrushFromText looks for that beside COLORS, not
        // inside it.
        colors.Close();
    }
    else
        color(value.GetColor());
    // Stored as a whole number from 0 to 255, and left out at 255, which is where BrushFromText
    // starts.
    AppendIntElement(str, _T("OPACITY"), Clamp((int)floor(value.GetOpacity() * 255.0 + 0.5), 0, 255), 255);
    if (!value.GetImage().IsEmpty())
    {
        CBlock texture(str, _T("TEXTURE"));
        // The id is included because BrushFromText passes -1 and so depends on finding it in the
        // text. WATERMARK goes into the same block, beside the image's own elements.
        str += ImageToText(value.GetImage(), TRUE, TRUE);
        AppendBoolElement(str, _T("WATERMARK"), value.IsWatermarkImage(), FALSE);
        texture.Close();
    }
}

void CQVTPTagManager::PutBrushElement(CString& strBuffer, LPCTSTR lpszTag, const CQVTPBrush& value,
                                      BOOL bForce)
{
    if (!bForce && value.IsEmpty() && value.GetGradientType() == 0)
        return;
    CBlock block(strBuffer, lpszTag);
    AppendBrushText(strBuffer, value);
    block.Close();
}

CString CQVTPTagManager::ImageToText(const CQVTPImage& value, BOOL bForce, BOOL bWithId)
{
    CString str;
    if (!bForce && value.IsEmpty())
        return str;
    // Without the id in the text, and with no path, ImageFromText needs the id from its caller
    // through nResourceId.
    if (bWithId)
        AppendUIntElement(str, _T("RESOURCE_ID"), value.GetResourceID(), 0);
    LPCTSTR lpszType = value.GetResourceType();
    // A resource type can be a small integer carried in the pointer, which must not be read as a
    // string. Such a type is passed as empty text, equal to the default.
    AppendElement(str, _T("RESOURCE_TYPE"), lpszType != NULL && !IS_INTRESOURCE(lpszType) ? lpszType : _T(""), _T(""));
    AppendTextElement(str, _T("PATH"), value.GetPath(), CString());
    AppendBoolElement(str, _T("MAPTO3D"), value.IsMapTo3DColors(), FALSE);
    // A ratio of 1.0 means no change and is the default; ImageFromText likewise adjusts nothing
    // when the element is missing.
    AppendDoubleElement(str, _T("LIGHT_RATIO"), value.GetLightRatio(), 1.0);
    AppendColorElement(str, _T("COLOR_THEME"), value.GetColorTheme(), CQVTPColor());
    AppendSizeFElement(str, _T("SIZE_DEST"), value.GetImageSize(), CQVTPSize());
    return str;
}

CString CQVTPTagManager::StrokeStyleToText(const CQVTPStrokeStyle& value)
{
    CString str;
    if (value.IsDefault())
        return str;
    // Each default here repeats the starting value of the same field in StrokeStyleFromText;
    // changing one side alone would alter styles whose fields were left out.
    AppendIntElement(str, _T("STARTCAP"), value.m_nStartCap, 0);
    AppendIntElement(str, _T("ENDCAP"), value.m_nEndCap, 0);
    AppendIntElement(str, _T("DASHCAP"), value.m_nDashCap, 0);
    AppendIntElement(str, _T("LINEJOIN"), value.m_nLineJoin, 0);
    AppendDoubleElement(str, _T("MITERLIMIT"), value.m_fMiterLimit, 10.0);
    AppendIntElement(str, _T("DASHSTYLE"), value.m_nDashStyle, 0);
    AppendDoubleElement(str, _T("DASHOFFSET"), value.m_fDashOffset, 0.0);
    return str;
}

void CQVTPTagManager::PutStrokeStyleElement(CString& strBuffer, LPCTSTR lpszTag,
                                            const CQVTPStrokeStyle& value)
{
    PutBlockElement(strBuffer, lpszTag, StrokeStyleToText(value), FALSE);
}

CString CQVTPTagManager::TextFormatToText(const CQVTPTextFormat& value)
{
    CString str;
    if (value.IsEmpty())
        return str;
    AppendTextFormatText(str, value);
    return str;
}

void CQVTPTagManager::AppendTextFormatText(CString& str, const CQVTPTextFormat& value)
{
    // Family and locale are free text: coded, so that a markup character or a line break in
    // them is neither read as markup nor indented by the block around them.
    AppendTextElement(str, _T("FAMILY"), value.m_strFamily, CString());
    // A size of 0 is left out, and TextFormatFromText refuses a text without a size, so such a
    // format does not survive being written and read.
    AppendDoubleElement(str, _T("SIZE"), value.m_fSize, 0.0);
    // The weight is written as it is but limited on reading: 400 comes back as 400, while 50 comes
    // back as 100.
    AppendIntElement(str, _T("WEIGHT"), value.m_nWeight, 0);
    AppendIntElement(str, _T("STYLE"), value.m_nStyle, 0);
    AppendTextElement(str, _T("LOCALE"), value.GetFontLocale(), CString());
    AppendIntElement(str, _T("ALIGN_HORZ"), value.m_nTextAlignment, 0);
    AppendIntElement(str, _T("ALIGN_VERT"), value.m_nTextVertAlignment, 0);
    AppendBoolElement(str, _T("UNDERLINE"), value.m_bUnderline, FALSE);
    AppendBoolElement(str, _T("STRIKETHROUGH"), value.m_bStrikethrough, FALSE);
    AppendBoolElement(str, _T("WORD_WRAP"), value.m_bWordWrap, FALSE);
    AppendBoolElement(str, _T("CLIPPING"), value.m_bClipping, FALSE);
    AppendDoubleElement(str, _T("ANGLE"), value.m_dblDrawingAngle, 0.0);
}

void CQVTPTagManager::PutTextFormatElement(CString& strBuffer, LPCTSTR lpszTag,
                                           const CQVTPTextFormat& value)
{
    // Tested before the block is made, so an empty format adds nothing to the buffer, not even an
    // empty element.
    if (value.IsEmpty())
        return;
    CBlock block(strBuffer, lpszTag);
    AppendTextFormatText(strBuffer, value);
    block.Close();
}

