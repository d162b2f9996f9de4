// Command usage counts and the rarely-used test of menu items.
#include "QVTPCmdUsageCount.h"

#include "QVTPToolBar.h"

// Counts how often commands are reported to it and judges from that which menu items are rarely
// used. AddCommand raises a command's count and the total together, and IsFrequentlyUsed compares
// the two as a percentage. The toolbar functions at the end work on one shared counter object, and
// IsCommandRarelyUsed asks it for a verdict only after ruling out the cases that do not count as
// rare.
IMPLEMENT_SERIAL(CCmdUsageCount, CObject, 1)

UINT CCmdUsageCount::s_nStartCount = 0;
UINT CCmdUsageCount::s_nMinUsagePercentage = 5;

CCmdUsageCount::CCmdUsageCount() : m_CmdUsage(10), m_nTotalUsage(0) {}

CCmdUsageCount::~CCmdUsageCount() {}

void CCmdUsageCount::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_nTotalUsage;
        m_CmdUsage.Serialize(ar);
        return;
    }
    // A loaded state replaces the counts whole; a damaged one leaves them as they were.
    int nTotal = 0;
    ar >> nTotal;
    CMap<UINT, UINT, UINT, UINT> counts(10);
    // Serialize throws on a bad archive, which leaves the function before RemoveAll touches the
    // live map.
    counts.Serialize(ar);
    m_CmdUsage.RemoveAll();
    for (POSITION pos = counts.GetStartPosition(); pos != NULL;)
    {
        UINT uiCmd, nCount;
        counts.GetNextAssoc(pos, uiCmd, nCount);
        m_CmdUsage.SetAt(uiCmd, nCount);
    }
    m_nTotalUsage = nTotal;
}

void CCmdUsageCount::AddCommand(UINT uiCmd)
{
    if (CQVTPToolBar::IsCustomizeMode() || uiCmd == 0 || uiCmd == (UINT)-1 || CQVTPToolBar::IsBasicCommand(uiCmd) ||
        CQVTPToolBar::IsStandardCommand(uiCmd))
        return;
    UINT nCount = 0;
    m_CmdUsage.Lookup(uiCmd, nCount);
    m_CmdUsage.SetAt(uiCmd, nCount + 1);
    m_nTotalUsage++;
}

void CCmdUsageCount::ClearCounts()
{
    m_CmdUsage.RemoveAll();
    m_nTotalUsage = 0;
}

UINT CCmdUsageCount::GetCount(UINT uiCmd) const
{
    UINT nCount = 0;
    m_CmdUsage.Lookup(uiCmd, nCount);
    return nCount;
}

BOOL CCmdUsageCount::HasEnoughData() const
{
    // The sign is tested first, because a negative total cast to UINT would become huge and pass.
    return m_nTotalUsage >= 0 && (UINT)m_nTotalUsage >= s_nStartCount;
}

BOOL CCmdUsageCount::IsFrequentlyUsed(UINT uiCmd) const
{
    if (m_nTotalUsage <= 0)
        return FALSE;
    const UINT nCount = GetCount(uiCmd);
    // Whole-number division drops the fraction, and the limit must be exceeded: with a limit of 5
    // and a total of 200, 11 uses give 5 and fail, 12 give 6 and pass.
    if (s_nMinUsagePercentage > 0)
        return s_nMinUsagePercentage < nCount * 100 / (UINT)m_nTotalUsage;
    return nCount > 0;
}

BOOL CCmdUsageCount::SetOptions(UINT nStartCount, UINT nMinUsagePercentage)
{
    // Counting cannot bring a share above 100 percent, so such a limit would let no command pass;
    // both settings then stay unchanged.
    if (nMinUsagePercentage >= 100)
        return FALSE;
    s_nStartCount = nStartCount;
    s_nMinUsagePercentage = nMinUsagePercentage;
    return TRUE;
}

// ---- the toolbars' counts --------------------------------------------------------------------

CCmdUsageCount& CQVTPToolBar::GetCommandUsageCounts()
{
    return Statics().CommandUsage;
}

void CQVTPToolBar::AddCommandUsage(UINT nCommand)
{
    GetCommandUsageCounts().AddCommand(nCommand);
}

UINT CQVTPToolBar::GetCommandUsage(UINT nCommand)
{
    return GetCommandUsageCounts().GetCount(nCommand);
}

BOOL CQVTPToolBar::IsCommandRarelyUsed(UINT uiCmd)
{
    // The task pane's own commands stay in every menu.
    if (uiCmd == 17020 || uiCmd == 17021 || uiCmd == 17024)
        return FALSE;
    const CCmdUsageCount& usage = GetCommandUsageCounts();
    if (IsCustomizeMode() || !Statics().RecentlyUsedMenus || !usage.HasEnoughData() || uiCmd == 0 ||
        uiCmd == (UINT)-1 || IsStandardCommand(uiCmd) || IsBasicCommand(uiCmd) || Statics().BasicCommands.IsEmpty())
        return FALSE;
    return !usage.IsFrequentlyUsed(uiCmd);
}
