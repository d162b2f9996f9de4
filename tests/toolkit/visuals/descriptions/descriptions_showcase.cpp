// A host window whose container is built from a description resource, for looking at:
// resource 600 (the default) holds a frame, a title, three lamps with captions and a switch;
// 601 scaled gauges with a sub-gauge and diagram items with a connector; 602 a tag cloud, a
// tree map and a tile board. The container is a
// diagram container, so connectors meet their items. Closes itself after the given number of seconds (default 20).
//   descriptions_showcase.exe [seconds] [resource id]
#include "QVTPDiagramVisualContainer.h"
#include "QVTPVisualContainerCtrl.h"

#include <cstdlib>

namespace
{
// A host window whose container is a diagram container, so connectors meet their items.
class CDiagramHostCtrl : public CQVTPVisualContainerCtrl
{
public:
    CQVTPVisualContainer* GetVisualContainer() override
    {
        if (m_pContainer == NULL)
            m_pContainer = new CQVTPDiagramVisualContainer(NULL);
        return m_pContainer;
    }
};
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const UINT nResource = argc > 2 ? (UINT)atoi(argv[2]) : 600u;
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                   L"Visual description", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 520, 340), NULL, 0);
    CDiagramHostCtrl ctrl;
    if (!ctrl.GetVisualContainer()->LoadFromXML(nResource))
        return 1;
    ctrl.Create(CRect(8, 8, 488, 288), &frame, 1);
    ctrl.RedrawWindow();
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
