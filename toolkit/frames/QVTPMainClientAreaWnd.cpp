// The MDI client area: placed by the frame's layout, minimised children kept at the bottom.
#include "QVTPMainClientAreaWnd.h"

#include <afxframe.h>

#include <algorithm>
#include <cmath>

#include "QVTPFrameWnd.h"

IMPLEMENT_DYNCREATE(CQVTPMainClientAreaWnd, CWnd)

void CQVTPMainClientAreaWnd::EnableMDITabs(BOOL bEnable, BOOL bGroups)
{
    m_bTabsEnabled = bEnable && !bGroups;
    m_bGroupsEnabled = bEnable && bGroups;
    m_bTabsVisible = bEnable;
}

void CQVTPMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    if (m_bSuspended || m_hWnd == NULL)
        return;
    CRect rectOld;
    GetWindowRect(rectOld);
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->ScreenToClient(rectOld);
    const CRect rectNew(lpClientRect);
    // Below the bars and panes that share the frame's client area with it.
    SetWindowPos(&CWnd::wndBottom, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(), SWP_NOACTIVATE);
    if (CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pParent))
        pFrame->OnClientAreaResized(rectOld, rectNew);

    if (!m_bTabsVisible)
    {
        // Minimised children keep their distance from the bottom edge.
        const int nDelta = rectNew.Height() - rectOld.Height();
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL && nDelta != 0;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            const DWORD dwStyle = (DWORD)::GetWindowLong(hChild, GWL_STYLE);
            if (dwStyle & WS_MAXIMIZE)
                break;
            if ((dwStyle & WS_MINIMIZE) == 0)
                continue;
            CRect rect;
            ::GetWindowRect(hChild, rect);
            ::MapWindowPoints(NULL, m_hWnd, (LPPOINT)&rect, 2);
            ::SetWindowPos(hChild, NULL, rect.left, std::max(0, (int)(rect.top + nDelta)), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}

std::vector<int> CQVTPMainClientAreaWnd::DivideGroupSizes(const std::vector<int>& sizes, int nAvailable,
                                                          int nMinimum)
{
    const int nCount = (int)sizes.size();
    std::vector<int> result(nCount, 0);
    if (nCount == 0)
        return result;
    long long nTotal = 0;
    for (int nSize : sizes)
        nTotal += std::max(0, nSize);

    auto equalShares = [&]() {
        int nOffset = 0;
        for (int i = 0; i < nCount; i++)
        {
            result[i] = i == nCount - 1 ? nAvailable - nOffset : nAvailable / nCount;
            nOffset += result[i];
        }
    };
    // Groups restored empty have no sizes to keep.
    if (nTotal == 0)
    {
        equalShares();
        return result;
    }
    int nOffset = 0;
    for (int i = 0; i < nCount; i++)
    {
        int nNew;
        if (i == nCount - 1)
            nNew = nAvailable - nOffset;
        else
        {
            const int nShare = (int)std::ceil((double)std::max(0, sizes[i]) / (double)nTotal * 100.0);
            nNew = (int)((long long)nShare * nAvailable / 100);
        }
        if (nNew < nMinimum)
        {
            // The last group would start past the end or be squeezed: equal shares instead.
            if (i == nCount - 1)
            {
                equalShares();
                return result;
            }
            nNew = nMinimum;
        }
        result[i] = nNew;
        nOffset += nNew;
    }
    return result;
}
