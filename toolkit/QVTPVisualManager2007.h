// The Office 2007 look, styled from resources. Only its place in the class tree and its
// style switch are declared so far; the theme's component completes it.
#pragma once

#include "QVTPVisualManager2003.h"

class CQVTPVisualManager2007 : public CQVTPVisualManager2003
{
    DECLARE_DYNCREATE(CQVTPVisualManager2007)
public:
    CQVTPVisualManager2007() {}

    // Stores the style the theme loads its colours from (the check of the style's
    // resource comes with the theme).
    static BOOL SetStyle(int nStyle, LPCTSTR lpszPath = NULL);
    static int GetStyle() { return s_nStyle; }

protected:
    static int s_nStyle;
};
