// The ribbon's backstage view. Only its run-time class is declared so far: backstage
// pages look for it among their parents; the ribbon component completes it.
#pragma once

#include <afxwin.h>

class CQVTPRibbonBackstageView : public CWnd
{
    DECLARE_DYNAMIC(CQVTPRibbonBackstageView)
public:
    CQVTPRibbonBackstageView() {}
};
