// The Office 2007 look: its run-time class and the style the theme numbers choose.
#include "QVTPVisualManager2007.h"

IMPLEMENT_DYNCREATE(CQVTPVisualManager2007, CQVTPVisualManager2003)

int CQVTPVisualManager2007::s_nStyle = 0;

BOOL CQVTPVisualManager2007::SetStyle(int nStyle, LPCTSTR /*lpszPath*/)
{
    s_nStyle = nStyle;
    return TRUE;
}
