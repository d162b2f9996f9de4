// The Office 2010 look, styled from resources. Only its place in the class tree and its
// style switch are declared so far; the theme's component completes it.
#pragma once

#include "QVTPVisualManager2007.h"

class CQVTPVisualManager2010 : public CQVTPVisualManager2007
{
    DECLARE_DYNCREATE(CQVTPVisualManager2010)
public:
    CQVTPVisualManager2010() {}

    // Stores the style the theme loads its colours from (the check of the style's
    // resource comes with the theme).
    static BOOL SetStyle(int nStyle, LPCTSTR lpszPath = NULL);
    static int GetStyle() { return s_nStyle; }

protected:
    static int s_nStyle;
};
