// The theme instance: creation, switching, destruction, the colour refresh and the
// redraw of every toolkit window after a switch.
#include "QVTPVisualManager.h"

#include <algorithm>

#include "QVTPControlBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPDrawManager.h"
#include "QVTPFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPToolBar.h"
#include "QVTPTooltipManager.h"

using std::max;
using std::min;

IMPLEMENT_DYNCREATE(CQVTPVisualManager, CObject)

CQVTPVisualManager* CQVTPVisualManager::qvtpVisualManager = NULL;
CRuntimeClass* CQVTPVisualManager::qvtpVisualManagerClass = NULL;

namespace
{
BOOL IsLiveWindow(CObject* pObj)
{
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pObj);
    return pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd());
}
} // namespace

CQVTPVisualManager::CQVTPVisualManager(BOOL bIsPrivate)
    : Look2000(FALSE), MenuShadowDepth(6), FlatBorderLook(FALSE), ImageShadows(FALSE), EmbossDisabledImages(TRUE),
      ToolbarPaintFlag(FALSE), FillCheckedOutsideMenus(TRUE), MarkCheckedMenuItems(FALSE), MenuButtonFlag(FALSE), IsPrivate(bIsPrivate),
      TasksPaneVertMargin(12), TasksPaneHorzMargin(12), TasksGroupSpacing(15), TasksGroupCaptionHeight(25),
      TasksGroupCaptionHorzOffset(13), TasksGroupCaptionVertOffset(7), TasksSpacingA(0), TasksSpacingB(0),
      TasksSpacingC(12), TasksIconTextGap(5), TasksLastA(4), TasksLastB(1), ReportRowHighlightColor(0),
      MenuShadowOn(FALSE), PopupMenuBorderSize(2), FillTabs(FALSE), Tab3DEdge(TRUE), DockingCaptionButtonSize(0),
      ShadowWindowColor((COLORREF)-1), ShadowColorActive((COLORREF)-1), ShadowColorInactive((COLORREF)-1),
      PlannerWorkingColor(0), PlannerNonWorkingColor(0), PlannerColorStateA(0), PlannerColorStateB(0),
      PlannerViewType(0), RibbonValueA(0), RibbonValueB(0), MenuSelectionColor(0), MenuSelectionTextColor(0),
      MenuSelectionColorLight(0), MenuSelectionTextColorLight(0), RibbonMainButtonColor((COLORREF)-1),
      FlatRibbonTabs(FALSE), DrawingTabIndex(-1), ThemeValue(0), ShadowImageFactor(1.0), ActiveStates(10),
      IsAutoCreated(FALSE)
{
    ActiveStates.InitHashTable(17);
    if (!IsPrivate && qvtpVisualManager == NULL)
        qvtpVisualManager = this;
    if (!IsPrivate)
    {
        // A new theme starts from the base look of the docking panes and smart docking.
        CQVTPDockingControlBar::VS2005Look = FALSE;
        CQVTPDockManager::RebuildMarkersOnNextUse = TRUE;
        CQVTPDockingControlBar::AutoHideButtonsMode = 1;
        qvtpGlobalData.ReloadSysColors();
    }
    // Not through the virtual table: a derived theme is not built yet.
    UpdateBaseColors();
}

CQVTPVisualManager::~CQVTPVisualManager()
{
    if (!IsPrivate && qvtpVisualManager == this)
        qvtpVisualManager = NULL;
}

CQVTPVisualManager* CQVTPVisualManager::GetInstance()
{
    if (qvtpVisualManager != NULL)
        return qvtpVisualManager;
    CQVTPVisualManager* pTheme = NULL;
    if (qvtpVisualManagerClass != NULL)
    {
        CObject* pObj = qvtpVisualManagerClass->CreateObject();
        pTheme = DYNAMIC_DOWNCAST(CQVTPVisualManager, pObj);
        if (pTheme == NULL)
            delete pObj;
    }
    if (pTheme == NULL)
        pTheme = new CQVTPVisualManager(FALSE);
    qvtpVisualManager = pTheme;
    pTheme->IsAutoCreated = TRUE;
    pTheme->OnUpdateSystemColors();
    return pTheme;
}

void CQVTPVisualManager::SetDefaultManager(CRuntimeClass* pThemeClass)
{
    if (pThemeClass != NULL && !pThemeClass->IsDerivedFrom(RUNTIME_CLASS(CQVTPVisualManager)))
        return;
    qvtpVisualManagerClass = pThemeClass;
    if (qvtpVisualManager != NULL)
    {
        CQVTPVisualManager* pOld = qvtpVisualManager;
        qvtpVisualManager = NULL;
        delete pOld;
    }
    qvtpGlobalData.ReloadSysColors();
    CQVTPDockManager::SetDockingMode(2, 0);
    CQVTPTabbedControlBar::ResetAllTabStyles();
    BroadcastChange();
    ResetToolbars();
    RedrawAll();
    if (g_pQVTPTooltipManager != NULL)
        g_pQVTPTooltipManager->RefreshLiveTooltips();
}

void CQVTPVisualManager::DestroyInstance(BOOL bOnlyIfAutoCreated)
{
    if (qvtpVisualManager == NULL || (bOnlyIfAutoCreated && !qvtpVisualManager->IsAutoCreated))
        return;
    CQVTPVisualManager* pOld = qvtpVisualManager;
    qvtpVisualManager = NULL;
    delete pOld;
}

void CQVTPVisualManager::BroadcastChange()
{
    CObList& frames = CQVTPFrameImpl::GetFrameList();
    for (POSITION pos = frames.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = frames.GetNext(pos);
        if (IsLiveWindow(pObj))
            static_cast<CWnd*>(pObj)->SendMessage(QVTM_CHANGEVISUALMANAGER, 0, 0);
    }
}

void CQVTPVisualManager::ResetToolbars()
{
    CObList& bars = CQVTPToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = bars.GetNext(pos);
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pObj);
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
            pBar->OnVisualManagerChanged();
    }
}

void CQVTPVisualManager::RedrawAll()
{
    CWinApp* pApp = AfxGetApp();
    CWnd* pMainWnd = pApp != NULL ? pApp->m_pMainWnd : NULL;
    BOOL bMainSeen = FALSE;
    CObList& frames = CQVTPFrameImpl::GetFrameList();
    for (POSITION pos = frames.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = frames.GetNext(pos);
        if (!IsLiveWindow(pObj))
            continue;
        CWnd* pWnd = static_cast<CWnd*>(pObj);
        pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        if (pWnd == pMainWnd)
            bMainSeen = TRUE;
    }
    if (!bMainSeen && pMainWnd != NULL && ::IsWindow(pMainWnd->GetSafeHwnd()))
        pMainWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    CObList& bars = CQVTPToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, bars.GetNext(pos));
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
            pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    CQVTPMiniFrameWnd::RedrawAll();
}

void CQVTPVisualManager::SetLook2000(BOOL bLook2000)
{
    Look2000 = bLook2000;
    CWnd* pMainWnd = AfxGetApp() != NULL ? AfxGetApp()->m_pMainWnd : NULL;
    if (pMainWnd != NULL && ::IsWindow(pMainWnd->GetSafeHwnd()))
        pMainWnd->RedrawWindow(NULL, NULL, 0x781);
    RedrawAll();
}

BOOL CQVTPVisualManager::IsWindowActive(CWnd* pWnd) const
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    BOOL bActive = TRUE;
    if (ActiveStates.Lookup(pWnd->GetSafeHwnd(), bActive))
        return bActive;
    return TRUE;
}

CQVTPRibbonBar* CQVTPVisualManager::GetFrameRibbonBar(CWnd* pWnd) const
{
    if (pWnd == NULL)
        pWnd = AfxGetApp() != NULL ? AfxGetApp()->m_pMainWnd : NULL;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    if (CQVTPFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pWnd))
        return pFrame->m_Impl.m_pRibbonBar;
    if (CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pWnd))
        return pFrame->m_Impl.m_pRibbonBar;
    return NULL;
}

void CQVTPVisualManager::OnUpdateSystemColors()
{
    UpdateBaseColors();
}

void CQVTPVisualManager::UpdateBaseColors()
{
    PlannerWorkingColor = RGB(255, 255, 0);
    PlannerNonWorkingColor = RGB(128, 128, 128);
    ReportRowHighlightColor = MenuSelectionColor = MenuSelectionColorLight = qvtpGlobalData.ColorHilite;
    MenuSelectionTextColor = MenuSelectionTextColorLight = qvtpGlobalData.ColorTextHilite;
    if (qvtpGlobalData.BitsPerPixel > 8 && !qvtpGlobalData.InHighContrast())
    {
        double h, s, l;
        CQVTPDrawManager::RgbToHls(MenuSelectionColorLight, &h, &s, &l);
        MenuSelectionColorLight = CQVTPDrawManager::HlsToRgb(h, min(1.0, l * 1.1), min(1.0, s * 1.1));
        const COLORREF t = MenuSelectionTextColorLight;
        MenuSelectionTextColorLight = RGB(min(255, GetRValue(t) * 110 / 100), min(255, GetGValue(t) * 110 / 100),
                                          min(255, GetBValue(t) * 110 / 100));
    }
    BarShadowBrush.DeleteObject();
    BarShadowBrush.CreateSolidBrush(qvtpGlobalData.ColorBarShadow);
}

BOOL CQVTPVisualManager::IsDwmCaptionEnabled()
{
    return qvtpGlobalData.IsGlassOn();
}

COLORREF CQVTPVisualManager::GetImageShadowBaseColor() const
{
    return qvtpGlobalData.ColorBarFace;
}
