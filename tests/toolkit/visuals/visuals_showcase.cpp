// A window with two container windows of labelled test objects, for looking at: on the
// left the GDI back end, on the right the factory's default (Direct2D when it starts).
// Both containers are in edit mode with the grid on; one object is selected (handles),
// one is hidden below the right edge so that the scroll bar shows. Closes itself after the
// given number of seconds (default 20).
#include "QVTPGlobalData.h"
#include "QVTPVisualContainerCtrl.h"

#include <cstdlib>

namespace
{

CQVTPColor Rgb(int r, int g, int b) { return CQVTPColor(r / 255.0, g / 255.0, b / 255.0, 1.0); }

class CLabelBox : public CQVTPBaseVisualObject
{
public:
    CLabelBox(const CQVTPRect& rect, const CQVTPColor& clr, LPCTSTR lpszName, CQVTPVisualContainer* pContainer)
        : m_brFill(clr), m_brText(Rgb(20, 20, 20)), m_format(L"Arial", 13.0f)
    {
        m_rect = rect;
        m_strName = lpszName;
        pContainer->Add(this);
    }
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags) override
    {
        if ((dwFlags & DRAW_STATIC) == 0)
            return;
        pGM->FillRectangle(m_rect, m_brFill);
        pGM->DrawRectangle(m_rect, m_brText, 1.0);
        CQVTPRect rectText = m_rect;
        rectText.DeflateRect(4, 4);
        pGM->DrawText(m_strName, rectText, m_format, m_brText);
    }

private:
    CQVTPBrush m_brFill, m_brText;
    CQVTPTextFormat m_format;
};

void Fill(CQVTPVisualContainer* c, const CString& strKind)
{
    c->SetFillBrush(CQVTPBrush(Rgb(252, 252, 250)));
    c->SetOutlineBrush(CQVTPBrush(Rgb(120, 120, 120)));
    c->EnableScrollBars(TRUE);
    c->SetEditMode(TRUE);
    c->SetOptions(CQVTPVisualContainer::OPT_DRAW_GRID | CQVTPVisualContainer::OPT_ARROW_KEYS);
    new CLabelBox(CQVTPRect(20, 40, 150, 110), Rgb(255, 200, 120), strKind, c);
    CLabelBox* pSelected = new CLabelBox(CQVTPRect(60, 140, 230, 230), Rgb(160, 210, 255), L"selected", c);
    new CLabelBox(CQVTPRect(200, 30, 320, 100), Rgb(180, 230, 170), L"third", c);
    new CLabelBox(CQVTPRect(260, 250, 420, 300), Rgb(230, 180, 230), L"beyond", c);
    c->Select(pSelected, FALSE);
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                   L"Visual containers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 770, 380), NULL, 0);
    CQVTPVisualContainerCtrl left, right;
    const BOOL bForced = CQVTPGraphicsManager::IsGDIForced();
    CQVTPGraphicsManager::ForceGDI(TRUE);
    Fill(left.GetVisualContainer(), L"GDI");
    left.Create(CRect(8, 8, 368, 318), &frame, 1);
    left.GetGraphicsManager(); // made while GDI is forced
    CQVTPGraphicsManager::ForceGDI(bForced);
    right.Create(CRect(378, 8, 738, 318), &frame, 2);
    CQVTPGraphicsManager* pGM = right.GetGraphicsManager();
    Fill(right.GetVisualContainer(), pGM != NULL && pGM->GetType() == 2 ? L"Direct2D" : L"GDI (fallback)");
    right.GetVisualContainer()->InvalidateCache();
    right.RedrawWindow();
    frame.SetTimer(1, seconds * 1000, NULL);
    MSG msg;
    while (::GetMessage(&msg, NULL, 0, 0) > 0)
    {
        if (msg.message == WM_TIMER && msg.hwnd == frame.GetSafeHwnd())
            break;
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    frame.DestroyWindow();
    return 0;
}
