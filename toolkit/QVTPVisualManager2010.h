// The Office 2010 look, styled from resources like the Office 2007 look it derives from. It has
// style numbers and documents of its own ("IDX_QVT_OFFICE2010_STYLE", VERSION NUMBER 2010) and
// shares the Office 2007 family's style module and ID prefix. Its ribbon keys and painting come
// with the theme's component.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGER2010_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGER2010_H

#include "QVTPVisualManager2007.h"

class CQVTPVisualManager2010 : public CQVTPVisualManager2007
{
    DECLARE_DYNCREATE(CQVTPVisualManager2010)
public:
    CQVTPVisualManager2010() {}
    virtual ~CQVTPVisualManager2010();

    // ---- style selection --------------------------------------------------------------------
    // Styles: 0 blue, 1 silver (the initial one), 2 black; another number names the bare
    // document. The second argument is not read.
    static BOOL SetStyle(int nStyle, LPCTSTR lpszPath = NULL);
    static int GetStyle() { return s_nStyle2010; }
    static void SetResourceHandle(HINSTANCE hinstRes);
    // Forgets the family's style (CQVTPVisualManager2007::CleanStyle); the Office 2010 style
    // becomes 1.
    static void CleanStyle();
    static CString GetStyleResourceName(int nStyle);

    // ---- refresh ---------------------------------------------------------------------------
    virtual void OnUpdateSystemColors();
    virtual BOOL ReadVersionSection(const CString& strSection);

protected:
    static int s_nStyle2010;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGER2010_H
