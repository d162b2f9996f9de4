// The ribbon bar in a frame, for looking at: ribbon_bar_showcase.exe [seconds] [newlook] [minimized]
// Two categories (their elements in one row: the category's own layout comes with its
// component), the application button, three quick-access commands, the minimise button.
#include <afxwin.h>

#include <vector>

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonBar.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManager2007.h"

namespace
{
enum { SmallStrip = 17371, LargeStrip = 17372, AppClassic = 17373, AppNewLook = 17374 };

// A category that lays its elements out in one row: large buttons, then a column of small ones.
class RowCategory : public CQVTPRibbonCategory
{
public:
    explicit RowCategory(LPCTSTR name)
    {
        m_strName = name;
        for (CQVTPToolBarImages* p : {&m_SmallImages, &m_LargeImages})
            p->SetTransparentColor(RGB(255, 0, 255));
        m_SmallImages.SetImageSize(CSize(16, 16));
        m_SmallImages.Load(SmallStrip, ::GetModuleHandle(NULL));
        m_LargeImages.SetImageSize(CSize(32, 32));
        m_LargeImages.Load(LargeStrip, ::GetModuleHandle(NULL));
    }
    ~RowCategory() override
    {
        for (CQVTPBaseRibbonElement* p : elements)
            delete p;
    }
    CQVTPBaseRibbonElement* Add(CQVTPBaseRibbonElement* p)
    {
        p->SetParentCategory(this);
        elements.push_back(p);
        return p;
    }
    void RecalcLayout(CDC* pDC) override
    {
        int x = m_rect.left + 4;
        int yColumn = m_rect.top + 3;
        for (CQVTPBaseRibbonElement* p : elements)
        {
            const BOOL bLarge = p->HasLargeImage();
            if (!bLarge)
                p->m_bCompactMode = FALSE, p->m_bIntermediateMode = TRUE;
            CSize size = p->GetCurrentModeSize(pDC);
            if (bLarge)
            {
                p->m_rect.SetRect(x, m_rect.top + 3, x + size.cx, m_rect.top + 3 + size.cy);
                x += size.cx + 2;
                yColumn = m_rect.top + 3;
            }
            else
            {
                if (yColumn + size.cy > m_rect.bottom - 20)
                {
                    x += 110;
                    yColumn = m_rect.top + 3;
                }
                p->m_rect.SetRect(x, yColumn, x + 108, yColumn + size.cy);
                yColumn += size.cy;
            }
            p->OnAfterChangeRect(pDC);
        }
    }
    void Draw(CDC* pDC) override
    {
        // Strip images draw inside a drawing sequence of their strip: large ones first.
        for (BOOL bLarge : {TRUE, FALSE})
        {
            CQVTPToolBarImages& images = bLarge ? m_LargeImages : m_SmallImages;
            CQVTPImagesDrawState ds;
            images.BeginDrawSequence(ds);
            for (CQVTPBaseRibbonElement* p : elements)
            {
                CQVTPRibbonButton* pButton = DYNAMIC_DOWNCAST(CQVTPRibbonButton, p);
                if ((pButton != NULL && pButton->IsLargeLayout()) == bLarge)
                    p->Draw(pDC);
            }
            images.EndDrawSequence(ds);
        }
        // The category's name where its panel caption would be.
        CRect rectCaption(m_rect.left, m_rect.bottom - 18, m_rect.right, m_rect.bottom - 2);
        pDC->DrawText(m_strName, rectCaption, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
    CQVTPBaseRibbonElement* HitTest(CPoint point, BOOL) const override
    {
        for (CQVTPBaseRibbonElement* p : elements)
            if (p->GetRect().PtInRect(point))
                return p;
        return NULL;
    }
    std::vector<CQVTPBaseRibbonElement*> elements;
};
} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 5;
    const BOOL bNewLook = argc > 2 && CString(argv[2]) == _T("newlook");
    const BOOL bMinimized = argc > 3;
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
    CQVTPMenuGlyphs::Initialize();

    CFrameWnd* pFrame = new CFrameWnd;
    if (!pFrame->Create(NULL, _T("Rolling mill station"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)))
        return 1;

    CQVTPRibbonBar bar;
    bar.Create(pFrame);
    bar.SetNewLook(bNewLook, FALSE);

    CQVTPRibbonMainButton mainButton;
    mainButton.SetImage(::LoadBitmap(::GetModuleHandle(NULL), MAKEINTRESOURCE(AppClassic)));
    mainButton.SetImage(::LoadBitmap(::GetModuleHandle(NULL), MAKEINTRESOURCE(AppNewLook)), TRUE);
    mainButton.GetImage().SetTransparentColor(RGB(255, 0, 255));
    mainButton.GetNewLookImage().SetTransparentColor(RGB(255, 0, 255));
    mainButton.UseNewLookImage(TRUE);
    mainButton.SetToolTipText(_T("Station"));
    bar.SetApplicationButton(&mainButton);

    RowCategory* pHome = new RowCategory(_T("Measure"));
    pHome->Add(new CQVTPRibbonButton(501, _T("Start Coil"), 0, 0));
    pHome->Add(new CQVTPRibbonButton(502, _T("Stop"), 1, 1));
    pHome->Add(new CQVTPRibbonButton(503, _T("Calibrate Gauge"), 2, 2));
    pHome->Add(new CQVTPRibbonButton(504, _T("Zero"), 3));
    pHome->Add(new CQVTPRibbonButton(505, _T("Reference"), 4));
    pHome->Add(new CQVTPRibbonCheckBox(506, _T("Hold Trend")));
    pHome->Add(new CQVTPRibbonButton(507, _T("Export"), 5));
    pHome->Add(new CQVTPRibbonLabel(_T("Strip 0.80 mm")));
    pHome->Add(new CQVTPRibbonRadioButton(508, _T("Millimetres")));
    RowCategory* pView = new RowCategory(_T("View"));
    pView->Add(new CQVTPRibbonButton(601, _T("Trends"), 6, 6));
    pView->Add(new CQVTPRibbonButton(602, _T("Alarms"), 7, 7));
    bar.AddCategory(pHome);
    bar.AddCategory(pView);

    for (int i = 0; i < 3; ++i)
    {
        static const LPCTSTR labels[] = {_T("Save"), _T("Undo"), _T("Print")};
        // Icons: strip images draw inside the toolbar's own drawing sequence.
        CQVTPRibbonButton* p = new CQVTPRibbonButton(700 + i, labels[i], pHome->m_SmallImages.MakeIcon(8 + i), TRUE);
        p->m_bSmallIconMode = TRUE;
        bar.AddToQuickAccess(p);
    }
    bar.EnableMinimizeButton(TRUE, FALSE);
    if (bMinimized)
        bar.UpdateActiveCategoryTabs();

    pFrame->ShowWindow(SW_SHOW);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    bar.SetWindowPos(NULL, 0, 0, rectClient.Width(), 10, SWP_NOZORDER);
    bar.SetWindowPos(NULL, 0, 0, rectClient.Width(), bar.CalcBarSize(rectClient.Size(), TRUE, TRUE).cy, SWP_NOZORDER);
    bar.ShowWindow(SW_SHOW);
    bar.RedrawWindow();

    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    MSG msg;
    while (::GetTickCount() < dwEnd && ::IsWindow(pFrame->GetSafeHwnd()))
    {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::Sleep(20);
    }
    bar.SetApplicationButton(NULL);
    bar.DestroyWindow();
    if (::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
    return 0;
}
