// The class library's shell manager and its own visual manager, as far as a program's
// start-up uses them. Both are honest no-ops here: the layer draws nothing through a
// visual manager (the toolkit has its own), and folder browsing lives in the toolkit's
// shell manager.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXCONTROLBARS_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXCONTROLBARS_H

#include "afxwin.h"

// Created by the start-up and deleted at its end; holds nothing and does nothing.
class CShellManager : public CObject
{
    DECLARE_DYNAMIC(CShellManager)
public:
    CShellManager() = default;
    ~CShellManager() override = default;
};

class CMFCVisualManager : public CObject
{
    DECLARE_DYNCREATE(CMFCVisualManager)
public:
    // Remembers the class and creates nothing: no window of the layer asks it to draw.
    static void AFXAPI SetDefaultManager(CRuntimeClass* pRTI);
    static CRuntimeClass* AFXAPI GetDefaultManager();
};

// The Windows look.
class CMFCVisualManagerWindows : public CMFCVisualManager
{
    DECLARE_DYNCREATE(CMFCVisualManagerWindows)
};

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXCONTROLBARS_H
