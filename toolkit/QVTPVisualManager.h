// The theme interface of the toolkit. Only the answers the foundation's image strips
// read are declared so far; the theme layer completes the class.
#pragma once

#include <afx.h>

class CQVTPVisualManager : public CObject
{
    DECLARE_DYNCREATE(CQVTPVisualManager)

public:
    CQVTPVisualManager();
    virtual ~CQVTPVisualManager();

    // The installed theme; the base theme is created on first use.
    static CQVTPVisualManager* GetInstance();
    // Deletes the installed theme (with the flag only one GetInstance created).
    static void DestroyInstance(BOOL bOnlyIfAutoCreated = FALSE);

    virtual COLORREF GetToolbarDisabledColor() const { return (COLORREF)-1; }
    virtual double GetSpareMetric() const { return ShadowImageFactor; }
    virtual COLORREF GetImageShadowBaseColor() const;

    BOOL ImageShadows;
    BOOL EmbossDisabledImages;
    double ShadowImageFactor;
    // Created by GetInstance rather than by the application.
    BOOL IsAutoCreated;

protected:
    static CQVTPVisualManager* s_pInstance;
};
