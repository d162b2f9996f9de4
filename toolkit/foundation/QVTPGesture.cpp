// Touch gestures: the gesture configuration record, the run-time bound entry points and
// the WM_GESTURE dispatch of toolkit windows.
#include "QVTPGestureConfig.h"

#include <uxtheme.h>

// ---- CQVTPGestureConfig ---------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CQVTPGestureConfig, CObject)

namespace
{
// The GC_PAN bit is left out on purpose of this mask: ConfigurePan reads it as a request for all
// four options and never stores it.
const DWORD kAllPanOptions = GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
                             GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA; // 0x1E
}

// Each entry starts with everything wanted except pan, which starts empty because ConfigurePan
// sorts its four options into want and block. Afterwards rotation is blocked and pan holds want
// 0x1A and block 0x04, so single-finger horizontal panning is off until someone asks for it.
CQVTPGestureConfig::CQVTPGestureConfig() : m_nCount(5), m_pConfigs(new GESTURECONFIG[5])
{
    const DWORD ids[5] = {GID_ZOOM, GID_PAN, GID_ROTATE, GID_TWOFINGERTAP, GID_PRESSANDTAP};
    for (int i = 0; i < m_nCount; i++)
    {
        m_pConfigs[i].dwID = ids[i];
        m_pConfigs[i].dwWant = ids[i] == GID_PAN ? 0 : GC_ALLGESTURES;
        m_pConfigs[i].dwBlock = 0;
    }
    EnableRotate(FALSE);
    ConfigurePan(TRUE, GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
}

CQVTPGestureConfig::~CQVTPGestureConfig() { delete[] m_pConfigs; }

// The result points into the array this object owns, so it is valid only as long as the object. An
// ID outside the five entries gives NULL.
const GESTURECONFIG* CQVTPGestureConfig::Find(DWORD dwID) const
{
    for (int i = 0; i < m_nCount; i++)
        if (m_pConfigs[i].dwID == dwID)
            return &m_pConfigs[i];
    return NULL;
}

// Merges the bits into the entry and keeps want and block disjoint. Bits named in neither argument
// keep their state, and a bit named in both ends up in neither. With pan at want 0x1A and block
// 0x04, Modify(GID_PAN, 0x04, 0x1A) first makes both 0x1E, then leaves want 0x04 and block 0x1A.
BOOL CQVTPGestureConfig::Modify(DWORD dwID, DWORD dwWant, DWORD dwBlock)
{
    GESTURECONFIG* pEntry = const_cast<GESTURECONFIG*>(Find(dwID));
    if (pEntry == NULL)
        return FALSE;
    pEntry->dwWant |= dwWant;
    pEntry->dwBlock |= dwBlock;
    pEntry->dwWant &= ~dwBlock;
    pEntry->dwBlock &= ~dwWant;
    return TRUE;
}

void CQVTPGestureConfig::EnableZoom(BOOL bEnable)
{
    // The two arguments mirror each other, so the bit moves from one side to the other and is
    // never left unset.
    Modify(GID_ZOOM, bEnable ? GC_ALLGESTURES : 0, bEnable ? 0 : GC_ALLGESTURES);
}

void CQVTPGestureConfig::EnableRotate(BOOL bEnable)
{
    Modify(GID_ROTATE, bEnable ? GC_ALLGESTURES : 0, bEnable ? 0 : GC_ALLGESTURES);
}

// Replaces the whole pan setting rather than adding to it: an option missing from dwFlags is
// blocked. Enabling with no flags therefore has the same effect as disabling.
void CQVTPGestureConfig::ConfigurePan(BOOL bEnable, DWORD dwFlags)
{
    if (!bEnable)
    {
        Modify(GID_PAN, 0, kAllPanOptions);
        return;
    }
    if (dwFlags & GC_PAN)
        dwFlags = kAllPanOptions;
    DWORD dwWant = 0, dwBlock = 0;
    for (DWORD option : {(DWORD)GC_PAN_WITH_SINGLE_FINGER_VERTICALLY, (DWORD)GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY,
                         (DWORD)GC_PAN_WITH_GUTTER, (DWORD)GC_PAN_WITH_INERTIA})
    {
        if (dwFlags & option)
            dwWant |= option;
        else
            dwBlock |= option;
    }
    Modify(GID_PAN, dwWant, dwBlock);
}

// ---- CQVTPGestureManager --------------------------------------------------------------------
CQVTPGestureManager qvtpGestureManager;

namespace
{
// A missing library or export leaves the pointer NULL. The wrappers below test for that, so a
// system without gesture support gets FALSE or no action instead of a failed program start.
template <typename F> void BindEntry(HMODULE hModule, F& pfn, const char* name)
{
    pfn = hModule != NULL ? reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(hModule, name))) : NULL;
}
}

CQVTPGestureManager::CQVTPGestureManager()
{
    hUser32 = ::LoadLibraryW(L"USER32.DLL");
    hUxTheme = ::LoadLibraryW(L"UxTheme.dll");
    BindEntry(hUser32, pfnGetGestureInfo, "GetGestureInfo");
    BindEntry(hUser32, pfnCloseGestureInfoHandle, "CloseGestureInfoHandle");
    BindEntry(hUser32, pfnSetGestureConfig, "SetGestureConfig");
    BindEntry(hUser32, pfnGetGestureConfig, "GetGestureConfig");
    BindEntry(hUxTheme, pfnBeginPanningFeedback, "BeginPanningFeedback");
    BindEntry(hUxTheme, pfnEndPanningFeedback, "EndPanningFeedback");
    BindEntry(hUxTheme, pfnUpdatePanningFeedback, "UpdatePanningFeedback");
}

BOOL CQVTPGestureManager::GetGestureInfo(HGESTUREINFO hGestureInfo, GESTUREINFO* pInfo)
{
    return pfnGetGestureInfo != NULL ? pfnGetGestureInfo(hGestureInfo, pInfo) : FALSE;
}

void CQVTPGestureManager::CloseGestureInfoHandle(HGESTUREINFO hGestureInfo)
{
    if (pfnCloseGestureInfoHandle != NULL)
        pfnCloseGestureInfoHandle(hGestureInfo);
}

BOOL CQVTPGestureManager::SetGestureConfig(HWND hWnd, const CQVTPGestureConfig& config)
{
    if (pfnSetGestureConfig == NULL)
        return FALSE;
    // The API takes a non-const array, hence the cast. All entries go over in one call, and the
    // last argument tells the system the size of one record.
    return pfnSetGestureConfig(hWnd, 0, (UINT)config.GetCount(), const_cast<PGESTURECONFIG>(config.GetEntries()),
                               sizeof(GESTURECONFIG));
}

BOOL CQVTPGestureManager::BeginPanningFeedback(HWND hWnd)
{
    return pfnBeginPanningFeedback != NULL ? pfnBeginPanningFeedback(hWnd) : FALSE;
}

void CQVTPGestureManager::EndPanningFeedback(HWND hWnd, BOOL bAnimateBack)
{
    if (pfnEndPanningFeedback != NULL)
        pfnEndPanningFeedback(hWnd, bAnimateBack);
}

void CQVTPGestureManager::UpdatePanningFeedback(HWND hWnd, int nOffsetX, int nOffsetY, BOOL bInInertia)
{
    if (pfnUpdatePanningFeedback != NULL)
        pfnUpdatePanningFeedback(hWnd, nOffsetX, nOffsetY, bInInertia);
}

// ---- CQVTPGestureBase -----------------------------------------------------------------------
CQVTPGestureBase::CQVTPGestureBase() : m_pGestureInfo(NULL), m_ptGestureLast(-1, -1), m_ullGestureLastArgs(0) {}

CQVTPGestureBase::~CQVTPGestureBase() { delete m_pGestureInfo; }

// These defaults answer FALSE, which makes DispatchGesture pass the message on. An override
// returns TRUE to claim the gesture.
BOOL CQVTPGestureBase::OnGestureZoom(const CPoint&, double) { return FALSE; }
BOOL CQVTPGestureBase::OnGesturePan(const CPoint&, const CPoint&, CSize&) { return FALSE; }
BOOL CQVTPGestureBase::OnGestureRotate(const CPoint&, double) { return FALSE; }
BOOL CQVTPGestureBase::OnGestureTwoFingerTap(const CPoint&) { return FALSE; }
BOOL CQVTPGestureBase::OnGesturePressAndTap(const CPoint&, long) { return FALSE; }

// Returns TRUE when the caller should hand the message to default processing, and FALSE when a
// handler took it and the gesture handle has been closed here. Positions reach the handlers in
// client coordinates if there is a window.
BOOL CQVTPGestureBase::DispatchGesture(CWnd* pWnd, WPARAM, LPARAM lParam)
{
    HGESTUREINFO hGestureInfo = (HGESTUREINFO)lParam;
    // The record is created on the first gesture, reused for later ones and freed by the
    // destructor.
    if (m_pGestureInfo == NULL)
        m_pGestureInfo = new GESTUREINFO;
    memset(m_pGestureInfo, 0, sizeof(GESTUREINFO));
    // The system requires cbSize to be set before the query, so it must follow the clearing.
    m_pGestureInfo->cbSize = sizeof(GESTUREINFO);
    if (!qvtpGestureManager.GetGestureInfo(hGestureInfo, m_pGestureInfo))
    {
        memset(m_pGestureInfo, 0, sizeof(GESTUREINFO));
        return TRUE;
    }

    const GESTUREINFO& gi = *m_pGestureInfo;
    HWND hWnd = AfxHwndOf(pWnd);
    CPoint pt(gi.ptsLocation.x, gi.ptsLocation.y);
    if (hWnd != NULL)
        ::ScreenToClient(hWnd, &pt);

    BOOL bHandled = FALSE;
    switch (gi.dwID)
    {
    case GID_BEGIN:
        // The default procedure closes the handle of a message we pass on; closing it here
        // as well would close it twice.
        m_ptGestureLast = pt;
        m_ullGestureLastArgs = gi.ullArguments;
        return TRUE;

    case GID_END:
        // Returning from here skips the store after the switch, which would overwrite this reset.
        m_ptGestureLast = CPoint(-1, -1);
        m_ullGestureLastArgs = 0;
        memset(m_pGestureInfo, 0, sizeof(GESTUREINFO));
        return TRUE;

    case GID_ZOOM:
        // The first zoom after begin has nothing to compare with.
        if ((LONG)(DWORD)m_ullGestureLastArgs != 0)
        {
            // The factor is relative to the previous message, not to the start of the gesture: a
            // finger distance going from 200 to 300 gives 1.5, and then 300 to 330 gives 1.1.
            double dblFactor = (double)(LONG)(DWORD)gi.ullArguments / (double)(LONG)(DWORD)m_ullGestureLastArgs;
            bHandled = OnGestureZoom(pt, dblFactor);
        }
        break;

    case GID_PAN:
    {
        if (gi.dwFlags & GF_BEGIN)
            qvtpGestureManager.BeginPanningFeedback(hWnd);
        else if (gi.dwFlags & GF_END)
            qvtpGestureManager.EndPanningFeedback(hWnd, TRUE);
        CSize sizeOverPan(0, 0);
        // The handler gets the previous and current points and reports through sizeOverPan how far
        // it was dragged past its limit. A size left at zero causes no feedback update.
        bHandled = OnGesturePan(m_ptGestureLast, pt, sizeOverPan);
        if (sizeOverPan != CSize(0, 0))
            qvtpGestureManager.UpdatePanningFeedback(hWnd, sizeOverPan.cx, sizeOverPan.cy,
                                                     (gi.dwFlags & GF_INERTIA) != 0);
        break;
    }

    case GID_ROTATE:
        // The opening message of a rotation calls no handler; its argument is only stored below,
        // for the next message to be compared with.
        if (!(gi.dwFlags & GF_BEGIN))
        {
            WORD wDiff = (WORD)((WORD)m_ullGestureLastArgs - (WORD)gi.ullArguments);
            double dblAngle = (double)wDiff / 65535.0 * 4.0 * 3.14159265 - 6.2831853;
            bHandled = OnGestureRotate(pt, dblAngle);
        }
        break;

    case GID_TWOFINGERTAP:
        bHandled = OnGestureTwoFingerTap(pt);
        break;

    case GID_PRESSANDTAP:
        // The low 32 bits are passed on unsplit, so the handler has to unpack them.
        bHandled = OnGesturePressAndTap(pt, (long)(DWORD)gi.ullArguments);
        break;

    default:
        break;
    }

    // Stored whether or not a handler claimed the gesture, so the next message is compared with
    // this one.
    m_ptGestureLast = pt;
    m_ullGestureLastArgs = gi.ullArguments;

    // The handle must be closed exactly once: by default processing when TRUE is returned, or by
    // the call below when the gesture was handled.
    if (!bHandled)
        return TRUE;
    qvtpGestureManager.CloseGestureInfoHandle(hGestureInfo);
    return FALSE;
}
