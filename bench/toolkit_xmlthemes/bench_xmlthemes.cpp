// Figures of the Office 2007 look over the generated styles: installing it in the blue style
// (document and images) against installing the Office 2003 look; a reload after a colour
// change against the first load; a ribbon button drawn from the bitmap cache against its
// nine-grid stretch; the Carbon look's retint (its colour links applied with a new shift)
// against a full Carbon load; the repaint of a toolbar of 50 buttons under Office 2007 (cache
// warm) against the same repaint under the base theme; installing the Scenic look with its
// style against installing the native Windows look; a ribbon panel repainted under Scenic
// (panel background cache warm) against the same repaint under the native look; the Office
// 2010 application button's first paint in a new colour (which recolours its picture) against
// its later paints in that colour.
#include "bench_timing.h"
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPDrawManager.h"
#include "QVTPVisualManager2007.h"
#include "QVTPVisualManager2010.h"
#include "QVTPVisualManagerCarbon.h"
#include "QVTPRibbonElements.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarButton.h"
#include "QVTPVisualManagerScenic.h"

#include <chrono>
#include <cstdio>
#include <functional>

namespace
{
void InstallTheme(CRuntimeClass* pClass)
{
    CQVTPVisualManager::SetDefaultManager(pClass);
    CQVTPVisualManager::GetInstance();
}

// What copying an item's finished pixels costs: the painter draws the item once into a 32-bit
// image (its pixels made opaque), which is then AlphaBlend-ed onto the target as a cache of the
// finished item would be.
double MillisecondsOfFinishedCopy(CDC* pTarget, CSize size, const std::function<void(CDC*)>& paint, int runs)
{
    DWORD* pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(size.cx, -size.cy), (LPVOID*)&pBits); // top-down
    CDC dc;
    dc.CreateCompatibleDC(pTarget);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    paint(&dc);
    ::GdiFlush();
    for (int i = 0; i < size.cx * size.cy; i++)
        pBits[i] |= 0xFF000000;
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const double ms = MillisecondsPerRun(runs, [&] {
        ::AlphaBlend(pTarget->GetSafeHdc(), 0, 0, size.cx, size.cy, dc.GetSafeHdc(), 0, 0, size.cx, size.cy, blend);
    });
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hbm);
    return ms;
}

void PrintAgainstCopy(const char* what, double msPainter, double msCopy)
{
    printf("%s: painter %.4f ms, AlphaBlend of its finished pixels %.4f ms, ratio %.1f (goal 3)\n", what, msPainter,
           msCopy, msPainter / msCopy);
}
} // namespace

int main()
{
    const double ms2003 = MillisecondsPerRun(20, [] { InstallTheme(RUNTIME_CLASS(CQVTPVisualManager2003)); });
    const double ms2007 = MillisecondsPerRun(20, [] {
        CQVTPVisualManager2007::SetStyle(0);
        InstallTheme(RUNTIME_CLASS(CQVTPVisualManager2007));
    });
    printf("installing Office 2007 blue: %.2f ms, the Office 2003 look: %.2f ms, ratio %.1f\n", ms2007, ms2003,
           ms2007 / ms2003);

    // A toolbar of 50 buttons (every fifth checked, one hot) painted as the bar paints itself:
    // the background, then each button's face and border.
    {
        CWindowDC screen(NULL);
        CDC dcBar;
        dcBar.CreateCompatibleDC(&screen);
        CBitmap bmpBar;
        bmpBar.CreateCompatibleBitmap(&screen, 50 * 24, 26);
        CBitmap* pOldBar = dcBar.SelectObject(&bmpBar);
        CQVTPToolBar toolBar;
        CList<CQVTPToolbarButton*, CQVTPToolbarButton*> buttons;
        for (int i = 0; i < 50; i++)
        {
            CQVTPToolbarButton* pButton = new CQVTPToolbarButton(100 + i, -1, _T("B"));
            if (i % 5 == 0)
                pButton->m_nStyle = CQVTPToolbarButton::StyleChecked;
            buttons.AddTail(pButton);
        }
        auto paintBar = [&](CDC* pDC) {
            CQVTPVisualManager* v = CQVTPVisualManager::GetInstance();
            const CRect rectBar(0, 0, 50 * 24, 26);
            v->OnFillBarBackground(pDC, &toolBar, rectBar, rectBar);
            int i = 0;
            for (POSITION pos = buttons.GetHeadPosition(); pos != NULL; i++)
            {
                CQVTPToolbarButton* pButton = buttons.GetNext(pos);
                const CRect rect(i * 24, 2, i * 24 + 23, 24);
                const int state = i == 7 ? 2 : (pButton->m_nStyle & CQVTPToolbarButton::StyleChecked) ? 1 : 0;
                v->OnFillButtonInterior(pDC, pButton, rect, state);
                v->OnDrawButtonBorder(pDC, pButton, rect, state);
            }
        };
        auto repaint = [&] { paintBar(&dcBar); };
        InstallTheme(RUNTIME_CLASS(CQVTPVisualManager));
        const double msBase = MillisecondsPerRun(50, repaint);
        CQVTPVisualManager2007::SetStyle(0);
        InstallTheme(RUNTIME_CLASS(CQVTPVisualManager2007));
        const double ms2007Bar = MillisecondsPerRun(50, repaint);
        printf("toolbar of 50 buttons repainted: Office 2007 blue %.3f ms, base theme %.3f ms, ratio %.2f\n",
               ms2007Bar, msBase, ms2007Bar / msBase);
        const CSize sizeBar(50 * 24, 26);
        PrintAgainstCopy("toolbar of 50 buttons, Office 2007 blue", ms2007Bar,
                         MillisecondsOfFinishedCopy(&dcBar, sizeBar, paintBar, 50));
        {
            CQVTPVisualManager* v = CQVTPVisualManager::GetInstance();
            const CRect rectBar(CPoint(0, 0), sizeBar);
            const double msBack =
                MillisecondsPerRun(50, [&] { v->OnFillBarBackground(&dcBar, &toolBar, rectBar, rectBar); });
            printf("  of which the bar's background %.3f ms\n", msBack);
        }
        while (!buttons.IsEmpty())
            delete buttons.RemoveHead();
        dcBar.SelectObject(pOldBar);
    }

    CQVTPVisualManager2007* p = (CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance();
    if (!p->StyleLoaded)
    {
        printf("the blue style did not load\n");
        return 1;
    }
    const double msReload = MillisecondsPerRun(20, [p] { p->OnUpdateSystemColors(); });
    printf("reload on a colour change: %.2f ms, first load (installing): %.2f ms, ratio %.2f\n", msReload, ms2007,
           msReload / ms2007);

    CWindowDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 64, 96);
    CBitmap* pOld = dc.SelectObject(&bmp);
    const CRect rect(0, 0, 46, 80);
    const double msStretch = MillisecondsPerRun(2000, [&] { p->CtrlRibbonBtnDefault.Draw(&dc, rect, 1); });
    p->CacheRibbonBtnDefault.Cache(rect.Size(), p->CtrlRibbonBtnDefault);
    const int nItem = p->CacheRibbonBtnDefault.FindSize(rect.Size());
    const double msCached =
        MillisecondsPerRun(2000, [&] { p->CacheRibbonBtnDefault.GetItem(nItem)->Draw(&dc, rect, 1); });
    printf("ribbon button 46 x 80: nine-grid %.4f ms, from the bitmap cache %.4f ms, ratio %.1f\n", msStretch,
           msCached, msStretch / msCached);
    PrintAgainstCopy("ribbon button 46 x 80 (nine-grid)", msStretch,
                     MillisecondsOfFinishedCopy(&dc, rect.Size(),
                                                [&](CDC* pDC) { p->CtrlRibbonBtnDefault.Draw(pDC, rect, 1); }, 2000));
    dc.SelectObject(pOld);

    InstallTheme(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
    CQVTPVisualManagerCarbon* pCarbon = (CQVTPVisualManagerCarbon*)CQVTPVisualManager::GetInstance();
    if (!pCarbon->StyleLoaded)
    {
        printf("the Carbon style did not load\n");
        return 1;
    }
    const double msCarbonLoad = MillisecondsPerRun(20, [pCarbon] { pCarbon->OnUpdateSystemColors(); });
    int nTurn = 0;
    const double msRetint = MillisecondsPerRun(20, [pCarbon, &nTurn] {
        pCarbon->OnStyleColorsChanged((++nTurn % 2) ? 120.0 : 240.0, 0.0); // a new shift each time
    });
    printf("Carbon retint (colour links): %.3f ms, full Carbon load: %.2f ms, ratio %.4f\n", msRetint,
           msCarbonLoad, msRetint / msCarbonLoad);

    const double msNative = MillisecondsPerRun(20, [] { InstallTheme(RUNTIME_CLASS(CQVTPWinXPVisualManager)); });
    const double msScenic = MillisecondsPerRun(20, [] { InstallTheme(RUNTIME_CLASS(CQVTPVisualManagerScenic)); });
    if (!((CQVTPVisualManagerScenic*)CQVTPVisualManager::GetInstance())->StyleLoaded)
    {
        printf("the Scenic style did not load\n");
        return 1;
    }
    printf("installing Scenic with its style: %.2f ms, the native look: %.2f ms, ratio %.1f\n", msScenic, msNative,
           msScenic / msNative);

    // A ribbon panel 120 x 90 with its caption, repainted as the panel paints its frame.
    {
        CDC dcPanel;
        dcPanel.CreateCompatibleDC(&screen);
        CBitmap bmpPanel;
        bmpPanel.CreateCompatibleBitmap(&screen, 120, 90);
        CBitmap* pOldPanel = dcPanel.SelectObject(&bmpPanel);
        CQVTPRibbonPanel panel(_T("Panel"));
        const CRect rectPanel(0, 0, 120, 90), rectCaption(0, 74, 120, 90);
        auto repaint = [&] {
            CQVTPVisualManager* v = CQVTPVisualManager::GetInstance();
            v->OnDrawRibbonPanel(&dcPanel, &panel, rectPanel, rectCaption);
            v->OnFillRibbonPanelCaption(&dcPanel, &panel, rectCaption);
        };
        repaint(); // the cache takes the panel's height once
        const double msScenicPanel = MillisecondsPerRun(500, repaint);
        InstallTheme(RUNTIME_CLASS(CQVTPWinXPVisualManager));
        const double msNativePanel = MillisecondsPerRun(500, repaint);
        printf("ribbon panel 120 x 90 repainted: Scenic (cache warm) %.4f ms, the native look %.4f ms, ratio %.2f\n",
               msScenicPanel, msNativePanel, msScenicPanel / msNativePanel);
        InstallTheme(RUNTIME_CLASS(CQVTPVisualManagerScenic));
        PrintAgainstCopy("ribbon panel 120 x 90, Scenic", msScenicPanel,
                         MillisecondsOfFinishedCopy(&dcPanel, rectPanel.Size(), [&](CDC* pDC) {
                             CQVTPVisualManager* v = CQVTPVisualManager::GetInstance();
                             v->OnDrawRibbonPanel(pDC, &panel, rectPanel, rectCaption);
                             v->OnFillRibbonPanelCaption(pDC, &panel, rectCaption);
                         }, 500));
        dcPanel.SelectObject(pOldPanel);
    }

    // The Office 2010 application button, 38 x 38: the first paint after a colour change builds
    // the recoloured copy; later paints draw that copy.
    {
        CQVTPVisualManager2010::SetStyle(0);
        InstallTheme(RUNTIME_CLASS(CQVTPVisualManager2010));
        CQVTPVisualManager2010* p2010 = (CQVTPVisualManager2010*)CQVTPVisualManager::GetInstance();
        if (!p2010->StyleLoaded)
        {
            printf("the Office 2010 blue style did not load\n");
            return 1;
        }
        CDC dcButton;
        dcButton.CreateCompatibleDC(&screen);
        CBitmap bmpButton;
        bmpButton.CreateCompatibleBitmap(&screen, 38, 38);
        CBitmap* pOldButton = dcButton.SelectObject(&bmpButton);
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 0, 38, 38);
        int nColour = 0;
        const double msFirst = MillisecondsPerRun(200, [&] {
            p2010->SetRibbonMainButtonMode((++nColour % 2) ? RGB(192, 0, 0) : RGB(0, 128, 0)); // a new colour
            p2010->OnDrawRibbonApplicationButton(&dcButton, &button);
        });
        const double msLater = MillisecondsPerRun(2000, [&] { p2010->OnDrawRibbonApplicationButton(&dcButton, &button); });
        printf("Office 2010 application button: first paint in a colour (recolouring) %.4f ms, later paints %.4f ms, "
               "ratio %.1f\n",
               msFirst, msLater, msFirst / msLater);
        dcButton.SelectObject(pOldButton);
    }
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
