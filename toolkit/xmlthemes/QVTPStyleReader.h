// The tagged-text reader as the style documents use it: an empty colour element is black
// there (the general reader refuses it, which its other users rely on).
#ifndef VORNA_TOOLKIT_XMLTHEMES_QVTPSTYLEREADER_H
#define VORNA_TOOLKIT_XMLTHEMES_QVTPSTYLEREADER_H

#include "QVTPTagManager.h"

class CQVTPStyleReader : public CQVTPTagManager
{
public:
    explicit CQVTPStyleReader(LPCTSTR lpszText = NULL) : CQVTPTagManager(lpszText) {}

    BOOL GetColorElement(LPCTSTR lpszTag, COLORREF& value)
    {
        CString str;
        if (!TakeElement(lpszTag, str))
            return FALSE;
        if (str.IsEmpty())
        {
            value = 0;
            return TRUE;
        }
        return ColorFromText(str, value);
    }

    enum IdPrefix
    {
        IdPrefixAbsent,
        IdPrefixRead,
        IdPrefixDamaged,
    };
    // The VERSION section's image-name prefix, trimmed at both ends. A prefix is a few
    // characters ("BLUE_"); one longer than kMaxIdPrefix names no image a style module holds,
    // and every image of the style would be looked up under a copy of it: a document that
    // holds one is damaged.
    static const int kMaxIdPrefix = 256;
    IdPrefix GetIdPrefixElement(CString& strPrefix)
    {
        CString str;
        if (!GetStringElement(_T("ID_PREFIX"), str))
            return IdPrefixAbsent;
        str.Trim();
        if (str.GetLength() > kMaxIdPrefix)
            return IdPrefixDamaged;
        strPrefix = str;
        return IdPrefixRead;
    }
};

// The menu glyph colours of a MENU section: the COLORS block's states (Black, Black2, Gray,
// LtGray, White, DkGray), or the one ImagesColor for Black and Black2; clrGlyph is the colour
// Black and Black2 take when the section names none.
void QVTPReadMenuGlyphColors(CQVTPStyleReader& tm, COLORREF clrGlyph);

// A loaded colour replaces a theme's brush or one-pixel pen.
inline void QVTPRebuildBrush(CBrush& brush, COLORREF clr)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(clr);
}

inline void QVTPRebuildPen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

#endif  // VORNA_TOOLKIT_XMLTHEMES_QVTPSTYLEREADER_H
