// Ribbon buttons in the Office 2007 look, blue style (or the style number given), for looking at:
// plain buttons at rest, hot, pressed, checked and focused; split buttons side by side and one
// above the other with the command part hot, the menu part hot, pressed and dropped down; a
// buttons group laid out by its own layout with a hot, a pressed and a checked member; and the
// small pieces: indicator dots, list check and radio marks, a ribbon menu's frame background and
// the quick access toolbar's band. The showcase places the elements and calls the look's
// operations for them. ribbon_buttons_showcase.exe [seconds] [style]
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager2007.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
const int kWidth = 640, kHeight = 420;

struct Shown
{
    CQVTPRibbonButton* button;
    LPCTSTR label;
};

class ShowcaseWnd : public CWnd
{
public:
    ShowcaseWnd()
    {
        // Plain buttons.
        int x = 8;
        for (int i = 0; i < 6; i++, x += 100)
        {
            CQVTPRibbonButton* b = Add(CRect(x, 8, x + 92, 30), nullptr);
            switch (i)
            {
            case 0: m_shown.back().label = _T("rest"); break;
            case 1: b->m_bIsHighlighted = TRUE; m_shown.back().label = _T("hot"); break;
            case 2: b->m_bIsHighlighted = b->m_bIsPressed = TRUE; m_shown.back().label = _T("pressed"); break;
            case 3: b->m_nChecked = TRUE; m_shown.back().label = _T("checked"); break;
            case 4: b->m_nChecked = b->m_bIsHighlighted = TRUE; m_shown.back().label = _T("checked hot"); break;
            case 5: b->m_bIsDisabled = b->m_bIsFocused = TRUE; m_shown.back().label = _T("disabled focus"); break;
            }
        }
        // Split buttons side by side: command 0-70, menu 70-92.
        x = 8;
        for (int i = 0; i < 5; i++, x += 100)
        {
            CQVTPRibbonButton* b = Add(CRect(x, 52, x + 92, 74), nullptr);
            b->m_rectCommand = CRect(x, 52, x + 70, 74);
            b->m_rectMenu = CRect(x + 70, 52, x + 92, 74);
            switch (i)
            {
            case 0: b->m_bIsHighlighted = b->m_bIsCommandHighlighted = TRUE; m_shown.back().label = _T("cmd hot"); break;
            case 1: b->m_bIsHighlighted = b->m_bIsMenuHighlighted = TRUE; m_shown.back().label = _T("menu hot"); break;
            case 2:
                b->m_bIsHighlighted = b->m_bIsCommandHighlighted = b->m_bIsPressed = TRUE;
                m_shown.back().label = _T("cmd pressed");
                break;
            case 3: b->m_bIsDroppedDown = TRUE; m_shown.back().label = _T("dropped"); break;
            case 4: b->m_nChecked = TRUE; m_shown.back().label = _T("checked"); break;
            }
        }
        // Split buttons one above the other: command 0-40, menu 40-66.
        x = 8;
        for (int i = 0; i < 3; i++, x += 70)
        {
            CQVTPRibbonButton* b = Add(CRect(x, 96, x + 60, 162), nullptr);
            b->m_bMenuOnBottom = TRUE;
            b->m_rectCommand = CRect(x, 96, x + 60, 136);
            b->m_rectMenu = CRect(x, 136, x + 60, 162);
            switch (i)
            {
            case 0: b->m_bIsHighlighted = b->m_bIsCommandHighlighted = TRUE; m_shown.back().label = _T("cmd hot"); break;
            case 1: b->m_bIsHighlighted = b->m_bIsMenuHighlighted = TRUE; m_shown.back().label = _T("menu hot"); break;
            case 2: b->m_bIsDroppedDown = TRUE; m_shown.back().label = _T("dropped"); break;
            }
        }
        // A buttons group of four laid out by the group.
        for (int i = 0; i < 4; i++)
            m_group.AddButton(new CQVTPRibbonButton(100 + i, _T("Grp")));
        CQVTPRibbonButton* pMembers[4];
        for (int i = 0; i < 4; i++)
            pMembers[i] = static_cast<CQVTPRibbonButton*>(m_group.GetButton(i));
        pMembers[1]->m_bIsHighlighted = TRUE;
        pMembers[2]->m_bIsHighlighted = pMembers[2]->m_bIsPressed = TRUE;
        pMembers[3]->m_nChecked = TRUE;
        // The quick access toolbar's band and the menu frame sit to the right.
        m_qat.SetParentRibbonBar(&m_bar);
        m_qat.m_rect = CRect(230, 200, 400, 222);
    }

    void LayOutGroup(CDC* pDC)
    {
        // The members' text laid out first, as a panel does before placing the group.
        const CSize size = m_group.GetLargeModeSize(pDC);
        m_group.m_rect = CRect(230, 100, 230 + size.cx, 100 + std::max<int>(size.cy, 22));
        m_group.OnAfterChangeRect(pDC);
    }

protected:
    CQVTPRibbonButton* Add(const CRect& rect, LPCTSTR label)
    {
        m_buttons.emplace_back(new CQVTPRibbonButton);
        CQVTPRibbonButton* b = m_buttons.back().get();
        b->m_rect = rect;
        m_shown.push_back({b, label});
        return b;
    }

    void DrawLabel(CDC* pDC, CQVTPVisualManager2007* p, CQVTPRibbonButton* b, COLORREF clr, LPCTSTR label)
    {
        pDC->SetTextColor(clr != (COLORREF)-1 ? clr : p->ColorRibbonBtnText);
        CRect rect = b->GetRect();
        pDC->DrawText(label, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return CWnd::WindowProc(message, wParam, lParam);
        CPaintDC dc(this);
        CQVTPVisualManager2007* p = static_cast<CQVTPVisualManager2007*>(CQVTPVisualManager::GetInstance());
        CRect rect;
        GetClientRect(rect);
        CQVTPRibbonCategory category;
        p->OnDrawRibbonCategory(&dc, &category, rect);
        dc.SetBkMode(TRANSPARENT);
        CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
        for (const Shown& s : m_shown)
            DrawLabel(&dc, p, s.button, p->OnFillRibbonButton(&dc, s.button), s.label);
        LayOutGroup(&dc);
        for (int i = 0; i < m_group.GetCount(); i++)
        {
            CQVTPRibbonButton* b = static_cast<CQVTPRibbonButton*>(m_group.GetButton(i));
            DrawLabel(&dc, p, b, p->OnFillRibbonButton(&dc, b), _T("Grp"));
        }

        // Row of small pieces.
        p->OnDrawIndicatorDot(&dc, CRect(8, 200, 30, 222), FALSE);
        p->OnDrawIndicatorDot(&dc, CRect(40, 200, 62, 222), TRUE);
        p->OnDrawRibbonCheckBoxOnList(&dc, NULL, CRect(80, 200, 102, 222));
        p->OnDrawRibbonRadioButtonOnList(&dc, NULL, CRect(110, 200, 132, 222));
        p->GetRibbonButtonsGroupTextColor(&dc, &m_qat);
        p->OnFillRibbonMenuFrameBackground(&dc, NULL, CRect(420, 200, 600, 300));
        dc.SelectObject(pOldFont);
        return 0;
    }

    std::vector<std::unique_ptr<CQVTPRibbonButton>> m_buttons;
    std::vector<Shown> m_shown;
    CQVTPRibbonButtonsGroup m_group;
    CQVTPRibbonBar m_bar;
    CQVTPRibbonQuickAccessToolbar m_qat;
};
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int style = argc > 2 ? atoi(argv[2]) : 0;
    CQVTPVisualManager2007::SetStyle(style);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
    CQVTPVisualManager::GetInstance();

    ShowcaseWnd wnd;
    CRect rect(0, 0, kWidth, kHeight);
    ::AdjustWindowRect(rect, WS_OVERLAPPEDWINDOW, FALSE);
    wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Office 2007 ribbon buttons"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                 rect.Width(), rect.Height(), NULL, NULL);
    wnd.UpdateWindow();
    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    wnd.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
