// The Office 2010 look: its run-time class and the style the theme numbers choose.
#include "QVTPVisualManager2010.h"

IMPLEMENT_DYNCREATE(CQVTPVisualManager2010, CQVTPVisualManager2007)

int CQVTPVisualManager2010::s_nStyle = 0;

BOOL CQVTPVisualManager2010::SetStyle(int nStyle, LPCTSTR /*lpszPath*/)
{
    s_nStyle = nStyle;
    return TRUE;
}
