// The theme interface of the toolkit. Only the answers the foundation's image strips
// read are declared so far; the theme layer completes the class.
#pragma once

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP
#include <afxwin.h>

class CQVTPVisualManager : public CObject
{
    DECLARE_DYNCREATE(CQVTPVisualManager)

public:
    CQVTPVisualManager();
    virtual ~CQVTPVisualManager();

    // The installed theme; the base theme is created on first use.
    static CQVTPVisualManager* GetInstance();
    // The theme class the next GetInstance creates (null: the base theme); the running
    // theme is deleted at once. A class that is not a theme changes nothing.
    static void SetDefaultManager(CRuntimeClass* pThemeClass);
    // Deletes the installed theme (with the flag only one GetInstance created).
    static void DestroyInstance(BOOL bOnlyIfAutoCreated = FALSE);

    virtual COLORREF GetToolbarDisabledColor() const { return (COLORREF)-1; }
    virtual double GetSpareMetric() const { return ShadowImageFactor; }
    virtual COLORREF GetImageShadowBaseColor() const;

    // ---- dialogs and themed frames: the base theme's answers ---------------------------
    virtual BOOL IsDarkTheme() const { return FALSE; }
    virtual BOOL IsDwmCaptionEnabled() const;
    virtual BOOL IsOwnerDrawCaption() const { return FALSE; }
    virtual BOOL IsOwnerDrawNonClientArea() const { return FALSE; }
    virtual BOOL IsRibbonBackstageFlat() const { return TRUE; }
    // FALSE: the base theme sets no region for dialogs (its main-frame rounding is the
    // theme layer's).
    virtual BOOL OnSetWindowRegion(CWnd* pWnd, CSize sizeWindow);
    // pButtons holds the frame's caption buttons; FALSE leaves painting/layout to the caller.
    virtual BOOL OnNcPaint(CWnd* pWnd, const CObList& buttons, CRect rectRedraw);
    virtual BOOL OnNcActivate(CWnd* pWnd, BOOL bActive);
    virtual CSize GetNcBtnSize(BOOL bSmall) const;
    virtual BOOL OnUpdateNcButtons(CWnd* pWnd, const CObList& buttons, CRect rectCaption);
    virtual BOOL OnFillDialog(CDC* pDC, CWnd* pDlg, CRect rect);
    virtual CBrush& GetDlgBackBrush(CWnd* pDlg);
    virtual void OnDrawDlgSizeBox(CDC* pDC, CWnd* pDlg, CRect rect);
    virtual void OnDrawStatusBarSizeBox(CDC* pDC, CWnd* pStatusBar, CRect rect);
    virtual BOOL OnFillDlgBackstageBackground(CDC* pDC, CWnd* pDlg, CRect rect);
    virtual COLORREF GetShadowColor(BOOL bActive) const { return bActive ? ShadowColorActive : ShadowColorInactive; }

    BOOL ImageShadows;
    BOOL EmbossDisabledImages;
    double ShadowImageFactor;
    COLORREF ShadowColorActive;
    COLORREF ShadowColorInactive;
    // Created by GetInstance rather than by the application.
    BOOL IsAutoCreated;

protected:
    static CQVTPVisualManager* s_pInstance;
};

// The theme class the next GetInstance creates, or null for the base theme.
extern CRuntimeClass* qvtpVisualManagerClass;
