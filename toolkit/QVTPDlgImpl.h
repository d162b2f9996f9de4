// The work behind every themed dialog, property page, property sheet and dialog bar:
// themed child controls, themed background and control colours, glass, backstage mode,
// the controls layout, placement saving, the owner-drawn caption and frame, and the
// cooperation with popup menus opened from the dialog.
#ifndef VORNA_TOOLKIT_QVTPDLGIMPL_H
#define VORNA_TOOLKIT_QVTPDLGIMPL_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP
#include <afxwin.h>
#include <afxcoll.h>
#include <uxtheme.h>

class CQVTPCaptionButton;
class CQVTPControlsLayout;
class CQVTPPopupMenu;
class CQVTPShadowManager;

// Hit codes of the themed caption buttons (the toolkit's own, not the system's HT values).
enum
{
    QVTP_HTCLOSE = 19,
    QVTP_HTMAXBUTTON = 26,
    QVTP_HTMINBUTTON = 27,
    QVTP_HTHELP = 28
};

class CQVTPDlgImpl
{
public:
    explicit CQVTPDlgImpl(CWnd& owner);
    virtual ~CQVTPDlgImpl();

    // ---- themed controls, background and colours ----------------------------------------
    void EnableThemePainting(BOOL bEnable, BOOL bNonClientArea, const CList<UINT, UINT>* pExcludedIds);
    BOOL IsThemePaintingOn() const { return m_bVisualManagerStyle; }
    BOOL IsNonClientAreaThemed() const { return m_bVisualManagerNCArea; }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pControl, UINT nCtlColor);
    void DrawSizeGrip(CDC* pDC);
    void FillGlassMargins(CDC* pDC);
    BOOL ExtendGlass(const MARGINS& margins);
    BOOL HasGlassMargins() const;
    void OnDWMCompositionChanged();
    void SetBackstageMode();
    BOOL IsBackstageMode() const { return m_bBackstageMode; }

    // ---- controls layout ------------------------------------------------------------------
    void UseControlsLayout(BOOL bEnable, CRuntimeClass* pLayoutClass, BOOL bSizeGrip);
    CQVTPControlsLayout* GetControlsLayout() const { return m_pLayout; }
    void UpdateSizeGrip();
    int OnCreate();
    void OnDestroy();

    // ---- placement -------------------------------------------------------------------------
    BOOL BuildPlacementKey(LPCTSTR lpszSection, CString& strKey) const;
    BOOL ReadPlacement(LPCTSTR lpszSection);
    BOOL SavePlacement(LPCTSTR lpszSection);
    BOOL PlaceWindow(const WINDOWPLACEMENT& wp);
    // The rectangle made no larger than the work area and moved wholly inside it.
    static CRect ClampToWorkArea(CRect rect, const CRect& rectWork);

    // ---- themed frame ----------------------------------------------------------------------
    void ReapplyTheme();
    BOOL IsOwnerDrawCaptionActive() const;
    int GetCaptionHeight() const;
    CRect GetCaptionRect() const;
    void RebuildCaptionButtons();
    void UpdateCaptionButtonStates();
    CQVTPCaptionButton* FindCaptionButton(UINT nHit) const;
    LRESULT OnNcHitTest(CPoint ptScreen);
    BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    BOOL OnNcPaint();
    void OnNcActivate(BOOL& bActive);
    void OnActivate(UINT nState, CWnd* pWndOther);
    void OnLButtonDown(CPoint ptClient);
    void OnLButtonUp(CPoint ptClient);
    void OnMouseMove(CPoint ptClient);
    void OnNcMouseMove(UINT nHitTest, CPoint ptScreen);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void UpdateShadowVisibility(BOOL bActive);
    // WM_SIZE steps 1 and 2 of the owners: region for the new size, caption buttons.
    void OnSizeFrame();

    // ---- popup menus and keys --------------------------------------------------------------
    void SetActivePopupMenu(CQVTPPopupMenu* pMenu);
    BOOL ClosePopupOnClick(CPoint ptScreen);
    BOOL OnPopupMouseMove(CPoint ptScreen);
    BOOL ProcessMessage(MSG* pMsg);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

    // ---- members ---------------------------------------------------------------------------
    CWnd& m_Dlg;
    BOOL m_bVisualManagerStyle;
    BOOL m_bVisualManagerNCArea;
    CArray<CWnd*, CWnd*> m_arSubclassedCtrls;
    MARGINS m_GlassMargins;
    BOOL m_bTransparentStaticCtrls;
    CObList m_lstCaptionSysButtons;
    UINT m_nHotSysButton;
    UINT m_nHitSysButton;
    CRect m_rectRedraw;
    BOOL m_bWindowPosChanging;
    BOOL m_bHasWindowRegion;
    BOOL m_bHasBorder;
    BOOL m_bHasCaption;
    BOOL m_bIsWhiteBackground;
    BOOL m_bDragClientArea;
    CList<UINT, UINT> m_lstNonSubclassedItems;
    CStringList m_lstNonSubclassedClasses;
    CQVTPControlsLayout* m_pLayout;
    CSize m_sizeMinTrack;
    CRect m_rectResizeBox;
    BOOL m_bShowSizeGrip;
    BOOL m_bBackstageMode;
    BOOL m_bSavePlacement;
    BOOL m_bPlacementRestored;
    CQVTPShadowManager* m_pShadow;

    static HHOOK m_hookMouse;
    static CQVTPDlgImpl* m_pMenuDlgImpl;

protected:
    void UpdateCaptionButtonsHover(CPoint ptScreen);
    void RedrawCaptionButton(CQVTPCaptionButton* pButton);
    void StopCaptionButtonsTracking();
    void SetWindowRegionFor(int cx, int cy);
    void DeleteCaptionButtons();

private:
    CQVTPDlgImpl(const CQVTPDlgImpl&) = delete;
    CQVTPDlgImpl& operator=(const CQVTPDlgImpl&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPDLGIMPL_H
