// The colour-name table: filled by the colour bar, read by the graphics layer's colour texts.
#include "QVTPGraphicsTypes.h"

CMap<COLORREF, COLORREF, CString, LPCTSTR>& QVTPColorNameMap()
{
    static CMap<COLORREF, COLORREF, CString, LPCTSTR> s_names;
    return s_names;
}
