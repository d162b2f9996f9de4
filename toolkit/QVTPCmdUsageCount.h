// How often each command was run: menus hide the commands that are rarely used.
#ifndef VORNA_TOOLKIT_QVTPCMDUSAGECOUNT_H
#define VORNA_TOOLKIT_QVTPCMDUSAGECOUNT_H

#include <afx.h>
#include <afxcoll.h>

class CCmdUsageCount : public CObject
{
    DECLARE_SERIAL(CCmdUsageCount)
public:
    CCmdUsageCount();
    ~CCmdUsageCount() override;

    // int total, then the counts map (compact count, then command and count, 32 bits each).
    void Serialize(CArchive& ar) override;

    // Counts one use; not while customizing, not for no command, basic or standard commands.
    void AddCommand(UINT uiCmd);
    void ClearCounts();
    UINT GetCount(UINT uiCmd) const;
    int GetTotal() const { return m_nTotalUsage; }

    BOOL HasEnoughData() const;
    // Whether the command's share of all uses is above the frequent percent.
    BOOL IsFrequentlyUsed(UINT uiCmd) const;

    // The counts decide only from this total on (0); a command is frequent above this many
    // percent of all uses (5).
    static BOOL SetOptions(UINT nStartCount, UINT nMinUsagePercentage);
    static UINT GetStartCount() { return s_nStartCount; }
    static UINT GetMinUsagePercentage() { return s_nMinUsagePercentage; }

protected:
    CMap<UINT, UINT, UINT, UINT> m_CmdUsage;
    int m_nTotalUsage;

    static UINT s_nStartCount;
    static UINT s_nMinUsagePercentage;
};

#endif  // VORNA_TOOLKIT_QVTPCMDUSAGECOUNT_H
