// Tear-off menu ids: the id range with its use counters, and the id carried in a text.
#include "QVTPTearOffRegistry.h"

CQVTPTearOffRegistry* g_pQVTPTearOffRegistry = NULL;

namespace
{
// Character 1 stands on both sides of the id, and a leading one is what tells a marked text from a
// plain one.
const TCHAR kMark = 1;
}

// Both ends belong to the range: 100 to 109 gives ten counters, all 0. A first id of 0 or a
// reversed range leaves 0 to 0 and no counters, so GetFreeId then returns 0. The registry built
// last becomes the global one.
CQVTPTearOffRegistry::CQVTPTearOffRegistry(UINT uiFirstId, UINT uiLastId)
    : m_uiFirstId(uiFirstId), m_uiLastId(uiLastId)
{
    if (m_uiFirstId != 0 && m_uiLastId >= m_uiFirstId)
    {
        m_UseCount.SetSize((INT_PTR)(m_uiLastId - m_uiFirstId + 1));
        for (INT_PTR i = 0; i < m_UseCount.GetSize(); i++)
            m_UseCount[i] = 0;
    }
    else
        m_uiFirstId = m_uiLastId = 0;
    g_pQVTPTearOffRegistry = this;
}

CQVTPTearOffRegistry::~CQVTPTearOffRegistry()
{
    // A registry built later may have taken over the pointer, and it must survive the end of an
    // older one.
    if (g_pQVTPTearOffRegistry == this)
        g_pQVTPTearOffRegistry = NULL;
}

void CQVTPTearOffRegistry::BuildMarkedText(UINT uiId, CString& strText)
{
    CString strMarked;
    // Id 105 with "Colors" becomes mark, 105, mark, Colors. The result goes to a second string
    // because strText is itself an argument of the Format call.
    strMarked.Format(_T("%c%d%c%s"), kMark, (int)uiId, kMark, (LPCTSTR)strText);
    strText = strMarked;
}

UINT CQVTPTearOffRegistry::ParseMarkedText(CString& strText)
{
    if (strText.IsEmpty() || strText[0] != kMark)
        return 0;
    const int iLast = strText.ReverseFind(kMark);
    if (iLast <= 0)
        return 0; // no closing mark: the text stays as it is
    // _ttoi stops at the closing mark, the first character that is no digit.
    const UINT uiId = (UINT)_ttoi(strText.Mid(1));
    strText = strText.Mid(iLast + 1);
    return uiId;
}

// -1 means outside the range, while 0 means a free id.
int CQVTPTearOffRegistry::GetUseCount(UINT uiId) const
{
    return InRange(uiId) ? m_UseCount[(INT_PTR)(uiId - m_uiFirstId)] : -1;
}

UINT CQVTPTearOffRegistry::GetFreeId()
{
    for (INT_PTR i = 0; i < m_UseCount.GetSize(); i++)
        if (m_UseCount[i] == 0)
        {
            // The id is taken at once, so the next call cannot hand it out again.
            m_UseCount[i] = 1;
            return m_uiFirstId + (UINT)i;
        }
    return 0;
}

void CQVTPTearOffRegistry::SetUsed(UINT uiId, BOOL bUsed)
{
    if (!InRange(uiId))
        return;
    int& nCount = m_UseCount[(INT_PTR)(uiId - m_uiFirstId)];
    if (bUsed)
        nCount++;
    else if (nCount > 0)
        nCount--;
}

void CQVTPTearOffRegistry::PrepareMenu(HMENU hMenu)
{
    PrepareMenuItems(hMenu);
}

// FALSE means the ids ran out, and it ends the walk at every level; items marked before that keep
// their marks. A handle that is no menu counts as success.
BOOL CQVTPTearOffRegistry::PrepareMenuItems(HMENU hMenu)
{
    if (!::IsMenu(hMenu))
        return TRUE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        HMENU hSubMenu = ::GetSubMenu(hMenu, i);
        if (hSubMenu == NULL)
            continue;
        const UINT uiState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        CString strText;
        const int nLen = ::GetMenuString(hMenu, i, NULL, 0, MF_BYPOSITION);
        ::GetMenuString(hMenu, i, strText.GetBuffer(nLen + 1), nLen + 1, MF_BYPOSITION);
        strText.ReleaseBuffer();
        // The test for a leading mark lets a menu be prepared again without spending a second id
        // on the same item.
        if ((uiState & MF_MENUBARBREAK) && (strText.IsEmpty() || strText[0] != kMark))
        {
            const UINT uiId = GetFreeId();
            if (uiId == 0)
                return FALSE;
            BuildMarkedText(uiId, strText);
            MENUITEMINFO mii = {sizeof(MENUITEMINFO)};
            mii.fMask = MIIM_STRING;
            mii.dwTypeData = const_cast<LPTSTR>((LPCTSTR)strText);
            ::SetMenuItemInfo(hMenu, i, TRUE, &mii);
        }
        if (!PrepareMenuItems(hSubMenu))
            return FALSE;
    }
    return TRUE;
}

void CQVTPTearOffRegistry::ReleaseMenu(HMENU hMenu)
{
    if (hMenu == NULL)
    {
        for (INT_PTR i = 0; i < m_UseCount.GetSize(); i++)
            m_UseCount[i] = 0;
        return;
    }
    if (!::IsMenu(hMenu))
        return;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        CString strText;
        const int nLen = ::GetMenuString(hMenu, i, NULL, 0, MF_BYPOSITION);
        ::GetMenuString(hMenu, i, strText.GetBuffer(nLen + 1), nLen + 1, MF_BYPOSITION);
        strText.ReleaseBuffer();
        const UINT uiId = ParseMarkedText(strText);
        // The counter drops to 0 whatever it was, unlike SetUsed, which goes down by one. Only the
        // local copy of the text was stripped, so the menu keeps its mark.
        if (InRange(uiId))
            m_UseCount[(INT_PTR)(uiId - m_uiFirstId)] = 0;
        if (HMENU hSubMenu = ::GetSubMenu(hMenu, i))
            ReleaseMenu(hSubMenu);
    }
}
