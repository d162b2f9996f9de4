// The integration scene's frames at a named state, for taking a screenshot of it:
// scene_showcase.exe [menus|ribbon]
//                    [dark|light|2007blue|2007black|2007aqua|2007silver|2010blue|2010silver|2010black|carbon]
//                    [seconds] [state]
// States, reached by the same real input the cases use: "" (the frame as built), "file" (the
// File menu open, the pointer on "Recent Strips"), "keytips" (an Alt tap), "backstage" (a
// click on the application button), "caption" (the pointer on the frame's close button),
// "hottool" (the pointer on a Standard toolbar button), "hotpanel" (the pointer on the
// ribbon's first panel), "noquick" (the ribbon without quick access commands),
// "minimized" (that ribbon minimised), "drag" (the Output pane torn off by its caption and held
// over the frame's left edge, the button still down), "restored" (a layout with the Output and
// Alarms panes floating beside the frame, saved, and loaded into a frame built anew), "tabout"
// (the Station and Properties tabs floated together, Properties dragged out of that frame),
// "combo" (the Strip toolbar's combo box dropped), "context" (the ribbon's context menu on Measure).
#include <afxwin.h>

#include <cstdlib>

#include "scene_frames.h"
#include "scene_input.h"

#include "QVTPCaptionButton.h"
#include "QVTPMenuBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonCategory.h"
#include "QVTPRibbonPanel.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPVisualManager2007.h"
#include "QVTPVisualManager2010.h"
#include "QVTPVisualManagerCarbon.h"

using namespace scene;

int main(int argc, char** argv)
{
    const CString strKind = argc > 1 ? CString(argv[1]) : CString(_T("menus"));
    const CString strLook = argc > 2 ? CString(argv[2]) : CString(_T("dark"));
    const int nSeconds = argc > 3 ? atoi(argv[3]) : 5;
    const CString strState = argc > 4 ? CString(argv[4]) : CString();
    App app;
    if (strLook == _T("2007blue") || strLook == _T("2007black") || strLook == _T("2007aqua") ||
        strLook == _T("2007silver"))
    {
        // The Office 2007 look in one of its styles (0 blue, 1 black, 2 aqua, 3 silver), from the
        // styles linked in.
        CQVTPVisualManager2007::SetStyle(strLook == _T("2007blue")    ? 0
                                         : strLook == _T("2007black") ? 1
                                         : strLook == _T("2007aqua")  ? 2
                                                                      : 3);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
        CQVTPVisualManager::GetInstance();
    }
    else if (strLook == _T("2010blue") || strLook == _T("2010silver") || strLook == _T("2010black"))
    {
        // The Office 2010 look in one of its styles (0 blue, 1 silver, 2 black).
        CQVTPVisualManager2010::SetStyle(strLook == _T("2010blue") ? 0 : strLook == _T("2010silver") ? 1 : 2);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2010));
        CQVTPVisualManager::GetInstance();
    }
    else if (strLook == _T("carbon"))
    {
        // The Carbon look over the Office 2007 Black style, both linked in.
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
        CQVTPVisualManager::GetInstance();
    }
    else
        ApplyLook(strLook == _T("light") ? Look::Light : Look::Dark);
    Input::Park();
    if (strState == _T("restored"))
    {
        // The user's layout: Output floated below the frame, Alarms' frame moved right of it.
        Scene first;
        if (!first.Build(Scene::Kind::Menus))
            return 1;
        CRect rectFrame;
        first.m_pFrame->GetWindowRect(rectFrame);
        first.m_pOutput->FloatControlBar(CRect(CPoint(rectFrame.left + 40, rectFrame.bottom - 200), CSize(420, 150)), 0,
                                         TRUE);
        if (CQVTPMiniFrameWnd* pAlarms = first.m_pAlarms->GetParentMiniFrame())
            pAlarms->SetWindowPos(NULL, rectFrame.right - 260, rectFrame.top + 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Input::WaitIdle();
        if (!first.m_pFrame->m_dockManager.SaveState(_T("SOFTWARE\\VORNA-Tests\\SceneShowcase\\Layout\\"), 0))
            return 1;
    }
    {
        Scene scene;
        scene.m_bQuickAccess = strState != _T("noquick") && strState != _T("minimized");
        if (!scene.Build(strKind == _T("ribbon") ? Scene::Kind::Ribbon : Scene::Kind::Menus))
            return 1;
        if (strState == _T("restored"))
        {
            if (!scene.m_pFrame->m_dockManager.LoadState(_T("SOFTWARE\\VORNA-Tests\\SceneShowcase\\Layout\\"), 0))
                return 1;
            scene.m_pFrame->m_dockManager.ApplyLoadedState();
        }
        Activate(scene.m_pFrame);
        if (strState == _T("file") && scene.m_pFrame->m_Impl.GetMenuBar() != NULL)
        {
            CQVTPMenuBar* pBar = scene.m_pFrame->m_Impl.GetMenuBar();
            CRect rect;
            pBar->GetItemRect(0, rect);
            pBar->ClientToScreen(rect);
            Input::Click(rect.CenterPoint());
            if (CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu())
            {
                CQVTPPopupMenuBar* pRows = pMenu->GetMenuBar();
                for (int i = 0; i < pRows->GetCount(); i++)
                    if (pRows->GetButton(i)->m_strText.Find(_T("Recent")) >= 0)
                    {
                        pRows->GetItemRect(i, rect);
                        pRows->ClientToScreen(rect);
                        Input::MoveTo(rect.CenterPoint());
                        Input::PumpFor(800);
                    }
            }
        }
        else if (strState == _T("caption"))
        {
            // The pointer on the frame's own close button, below its glyph.
            if (CQVTPCaptionButton* pClose = scene.m_pFrame->m_Impl.FindCaptionButton(CQVTPFrameImpl::HitClose))
            {
                CRect rectWindow;
                scene.m_pFrame->GetWindowRect(rectWindow);
                const CRect rect = pClose->GetRect();
                Input::MoveTo(rectWindow.TopLeft() + CPoint(rect.CenterPoint().x, rect.bottom - 2));
            }
        }
        else if (strState == _T("combo") && scene.m_pStrip)
        {
            // The Gauge combo box's list dropped by a click on its arrow.
            CRect rect;
            for (int i = 0; i < scene.m_pStrip->GetCount(); i++)
                if (scene.m_pStrip->GetButton(i)->m_nID == CmdGauge)
                    scene.m_pStrip->GetItemRect(i, rect);
            scene.m_pStrip->ClientToScreen(rect);
            Input::Click(CPoint(rect.right - 6, rect.CenterPoint().y));
        }
        else if (strState == _T("context") && scene.m_pRibbon)
        {
            // The ribbon's context menu on Measure, shown as an application shows menus.
            app.InitContextMenuManager();
            if (CQVTPBaseRibbonElement* pMeasure = scene.RibbonElement(CmdMeasure))
            {
                CRect rect = pMeasure->GetRect();
                scene.m_pRibbon->ClientToScreen(rect);
                Input::RightClickMenu(rect.CenterPoint(), [] { return FALSE; }, {});
            }
        }
        else if (strState == _T("keytips"))
            Input::Tap(VK_MENU);
        else if (strState == _T("hottool") && scene.m_pStandard)
        {
            // The pointer resting on the Standard toolbar's second button.
            CRect rect;
            scene.m_pStandard->GetItemRect(1, rect);
            scene.m_pStandard->ClientToScreen(rect);
            Input::MoveTo(rect.CenterPoint());
            Input::PumpFor(800);
        }
        else if (strState == _T("hotpanel") && scene.m_pRibbon)
        {
            // The pointer resting on the active category's first panel, below its buttons.
            CQVTPRibbonCategory* pCategory = scene.m_pRibbon->GetActiveCategory();
            if (CQVTPRibbonPanel* pPanel = pCategory != NULL ? pCategory->GetPanel(0) : NULL)
            {
                CRect rect = pPanel->GetRect();
                scene.m_pRibbon->ClientToScreen(rect);
                Input::MoveTo(CPoint(rect.right - 4, rect.bottom - 6));
                Input::PumpFor(800);
            }
        }
        else if (strState == _T("minimized") && scene.m_pRibbon)
            scene.m_pRibbon->SetMinimized(TRUE);
        else if (strState == _T("backstage") && scene.m_pMainButton)
        {
            CRect rect = scene.m_pMainButton->GetRect();
            scene.m_pRibbon->ClientToScreen(rect);
            Input::Click(rect.CenterPoint());
        }
        else if (strState == _T("drag"))
        {
            CRect rect;
            scene.m_pOutput->GetWindowRect(rect);
            CRect rectFrame;
            scene.m_pFrame->GetWindowRect(rectFrame);
            const CPoint ptCaption(rect.left + 60, rect.top + 8);
            Input::Press(ptCaption, {CPoint(ptCaption.x + 40, ptCaption.y - 80),
                                     CPoint(rectFrame.left + 30, rectFrame.CenterPoint().y)});
        }
        else if (strState == _T("tabout"))
        {
            // Station and Properties float together below the frame; Properties' tab is
            // dragged out of that floating frame to the right.
            CQVTPBaseTabbedBar* pTabbed = scene.m_pStation->GetParentTabbedBar();
            CRect rectFrame;
            scene.m_pFrame->GetWindowRect(rectFrame);
            if (pTabbed != NULL &&
                pTabbed->FloatControlBar(CRect(CPoint(rectFrame.left + 20, rectFrame.bottom + 20), CSize(260, 220)), 0, TRUE))
            {
                Input::WaitIdle();
                CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
                CRect rectTab;
                if (pTabs->GetTabRect(pTabs->GetTabFromHwnd(scene.m_pProperties->GetSafeHwnd()), rectTab))
                {
                    pTabs->ClientToScreen(rectTab);
                    const CPoint ptFrom = rectTab.CenterPoint();
                    Input::Drag(ptFrom, {CPoint(ptFrom.x, ptFrom.y - 60), CPoint(ptFrom.x + 420, ptFrom.y - 60)});
                }
            }
        }
        Input::PumpFor(static_cast<DWORD>(nSeconds) * 1000);
        if (strState == _T("drag"))
            Input::Release();
    }
    return 0;
}
