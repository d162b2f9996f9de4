// The toolbars' common base: docking mode, minimum size and repaint after a stretch.
#include "QVTPBaseToolBar.h"

IMPLEMENT_DYNAMIC(CQVTPBaseToolBar, CQVTPControlBar)

void CQVTPBaseToolBar::GetMinSize(CSize& size) const
{
    size = IsHorizontal() ? CSize(40, 16) : CSize(16, 40);
}

void CQVTPBaseToolBar::OnSizeChangedRedraw(int /*nDelta*/)
{
    if (m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    if (rectClient.Width() != m_rectStored.Width())
    {
        Invalidate();
        UpdateWindow();
    }
}
