// Band layout of every toolkit rebar under a window, saved to and restored from
// the settings store (one key per rebar).
#include "QVTPRegistry.h"

#include "QVTPDockingControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPReBar.h"
#include "QVTPRegisteredMessages.h"

#include <commctrl.h>

#include <vector>

namespace {

// Band records are stored at the platform structure's stride.
const UINT kRecordSize = sizeof(REBARBANDINFOW);
// style, child, child size, size, id, ideal size, header size
const UINT kBandMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE |
                       RBBIM_HEADERSIZE;

BOOL CALLBACK CollectRebar(HWND hWnd, LPARAM lParam)
{
    CWnd* pChild = CWnd::FromHandlePermanent(hWnd);
    if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CQVTPReBar)))
        ((std::vector<CQVTPReBar*>*)lParam)->push_back(static_cast<CQVTPReBar*>(pChild));
    return TRUE;
}

std::vector<CQVTPReBar*> FindRebars(CWnd* pWnd)
{
    std::vector<CQVTPReBar*> bars;
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        ::EnumChildWindows(pWnd->GetSafeHwnd(), CollectRebar, (LPARAM)&bars);
    return bars;
}

// Stored bands are taken only with sizes a window can hold: each kind of size (widths,
// heights), summed over all bands as if they lay end to end, stays within half the largest
// window coordinate, the rest being room for the rebar's borders and row gaps. A damaged
// record would give the rebar bands and rows tens of thousands of pixels long.
bool AllHaveWindowSizes(const BYTE* pRecords, UINT n)
{
    const ULONGLONG kLargestSum = 16383;
    ULONGLONG sums[8] = {};
    for (UINT i = 0; i < n; i++)
    {
        REBARBANDINFOW band;
        memcpy(&band, pRecords + (size_t)i * kRecordSize, sizeof(band));
        const UINT sizes[8] = {band.cxMinChild, band.cyMinChild, band.cx,         band.cxIdeal,
                               band.cxHeader,   band.cyChild,    band.cyMaxChild, band.cyIntegral};
        // The variable heights count only for a band that uses them.
        const int nKinds = (band.fStyle & RBBS_VARIABLEHEIGHT) ? 8 : 5;
        for (int k = 0; k < nKinds; k++)
            if ((sums[k] += sizes[k]) > kLargestSum)
                return false;
    }
    return true;
}

CString RebarKey(LPCTSTR lpszBasePath, CQVTPReBar* pBar)
{
    CString key;
    key.Format(QVTP_REG_REBAR_FORMAT, (long)pBar->GetDlgCtrlID());
    return CString(lpszBasePath != NULL ? lpszBasePath : _T("")) + key;
}

} // namespace

BOOL QVTPSaveRebarStates(LPCTSTR lpszBasePath, CWnd* pWnd)
{
    for (CQVTPReBar* pBar : FindRebars(pWnd))
    {
        CQVTPRegistry reg(FALSE, FALSE);
        if (!reg.CreateKey(RebarKey(lpszBasePath, pBar)))
            return FALSE; // later rebars are not saved
        const HWND hRebar = pBar->GetReBarCtrl();
        const UINT n = (UINT)::SendMessage(hRebar, RB_GETBANDCOUNT, 0, 0);
        if (n == 0)
            continue;
        std::vector<BYTE> records((size_t)n * kRecordSize, 0);
        std::vector<UINT> ids(n, 0);
        for (UINT i = 0; i < n; i++)
        {
            REBARBANDINFOW* p = (REBARBANDINFOW*)&records[(size_t)i * kRecordSize];
            p->cbSize = qvtpGlobalData.GetRebarBandInfoSize();
            p->fMask = kBandMask;
            ::SendMessage(hRebar, RB_GETBANDINFOW, i, (LPARAM)p);
            if (p->fStyle & RBBS_FIXEDSIZE)
                p->cxMinChild += 4;
            ids[i] = p->hwndChild != NULL ? (UINT)::GetDlgCtrlID(p->hwndChild) : 0;
            p->fMask &= ~RBBIM_CHILD;
            p->hwndChild = NULL;
        }
        reg.WriteBinary(QVTP_REG_REBAR_BANDS, records.data(), (UINT)records.size());
        reg.WriteBinary(QVTP_REG_REBAR_IDS, ids.data(), n * sizeof(UINT));
        reg.WriteInt(QVTP_REG_REBAR_LOCKED, pBar->m_bLocked);
    }
    return TRUE;
}

BOOL QVTPLoadRebarStates(LPCTSTR lpszBasePath, CWnd* pWnd)
{
    for (CQVTPReBar* pBar : FindRebars(pWnd))
    {
        CQVTPRegistry reg(FALSE, TRUE);
        if (!reg.Open(RebarKey(lpszBasePath, pBar)))
            return FALSE; // later rebars are not restored
        LPBYTE pRecords = NULL, pIds = NULL;
        UINT cbRecords = 0, cbIds = 0;
        const BOOL bHave = reg.ReadBinary(QVTP_REG_REBAR_BANDS, &pRecords, &cbRecords) &&
                           reg.ReadBinary(QVTP_REG_REBAR_IDS, &pIds, &cbIds) && pRecords != NULL && pIds != NULL;
        const HWND hRebar = pBar->GetReBarCtrl();
        const UINT nBands = (UINT)::SendMessage(hRebar, RB_GETBANDCOUNT, 0, 0);
        const UINT n = cbIds / sizeof(UINT);
        // Stored data is outside input: the records must all be there, with sizes a window
        // can hold.
        if (bHave && n == nBands && (ULONGLONG)cbRecords >= (ULONGLONG)n * kRecordSize &&
            AllHaveWindowSizes(pRecords, n))
        {
            const UINT* ids = (const UINT*)pIds;
            for (UINT i = 0; i < n; i++)
            {
                int found = -1;
                for (UINT j = i; j < nBands && found < 0; j++)
                {
                    REBARBANDINFOW info = {};
                    info.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
                    info.fMask = RBBIM_CHILD;
                    ::SendMessage(hRebar, RB_GETBANDINFOW, j, (LPARAM)&info);
                    if (info.hwndChild != NULL && (UINT)::GetDlgCtrlID(info.hwndChild) == ids[i])
                        found = (int)j;
                }
                if (found < 0)
                    continue;
                REBARBANDINFOW record;
                memcpy(&record, pRecords + (size_t)i * kRecordSize, sizeof(record));
                // A docking pane in a band that was shown comes back visible with the layout.
                if (!(record.fStyle & RBBS_HIDDEN))
                {
                    REBARBANDINFOW info = {};
                    info.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
                    info.fMask = RBBIM_CHILD;
                    ::SendMessage(hRebar, RB_GETBANDINFOW, found, (LPARAM)&info);
                    CQVTPDockingControlBar* pPane =
                        DYNAMIC_DOWNCAST(CQVTPDockingControlBar, CWnd::FromHandlePermanent(info.hwndChild));
                    if (pPane != NULL)
                        pPane->m_bRecentVisibleState = TRUE;
                }
                if ((UINT)found != i)
                    ::SendMessage(hRebar, RB_MOVEBAND, found, i);
                // Only the stored layout fields: no handles or pointers from the store.
                record.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
                record.fMask &= kBandMask & ~RBBIM_CHILD;
                record.hwndChild = NULL;
                ::SendMessage(hRebar, RB_SETBANDINFOW, i, (LPARAM)&record);
            }
            int nLocked = 0;
            if (reg.ReadInt(QVTP_REG_REBAR_LOCKED, nLocked))
                pBar->m_bLocked = nLocked;
        }
        delete[] pRecords;
        delete[] pIds;
    }
    return TRUE;
}
