// Touch gestures of toolkit windows: which gestures a window wants, the run-time bound
// gesture and panning-feedback entry points, and the mix-in that turns WM_GESTURE into
// five callbacks.
#ifndef VORNA_TOOLKIT_QVTPGESTURECONFIG_H
#define VORNA_TOOLKIT_QVTPGESTURECONFIG_H

#include <afxwin.h>

// Which gestures a window wants and which it blocks; applied with SetGestureConfig.
class CQVTPGestureConfig : public CObject
{
    DECLARE_DYNAMIC(CQVTPGestureConfig)
public:
    // Zoom, two-finger tap and press-and-tap wanted; rotation blocked; single-finger
    // vertical pan with gutter and inertia.
    CQVTPGestureConfig();
    ~CQVTPGestureConfig() override;

    void EnableZoom(BOOL bEnable = TRUE);
    void EnableRotate(BOOL bEnable = TRUE);
    // dwFlags: GC_PAN_WITH_* options, or GC_PAN for all of them.
    void ConfigurePan(BOOL bEnable = TRUE, DWORD dwFlags = GC_PAN);
    // FALSE when no entry has the id. A bit given in both ends up in neither.
    BOOL Modify(DWORD dwID, DWORD dwWant, DWORD dwBlock);

    int GetCount() const { return m_nCount; }
    const GESTURECONFIG* GetEntries() const { return m_pConfigs; }
    // The entry of a gesture id, or null.
    const GESTURECONFIG* Find(DWORD dwID) const;

protected:
    int m_nCount;
    GESTURECONFIG* m_pConfigs;

private:
    CQVTPGestureConfig(const CQVTPGestureConfig&) = delete;
    CQVTPGestureConfig& operator=(const CQVTPGestureConfig&) = delete;
};

// The gesture functions of user32 and the panning feedback of UxTheme, bound at start-up
// so that the program runs where they are missing. Every member is public so that tests
// can put their own entry points in.
class CQVTPGestureManager
{
public:
    CQVTPGestureManager();
    ~CQVTPGestureManager() {}

    BOOL GetGestureInfo(HGESTUREINFO hGestureInfo, GESTUREINFO* pInfo);
    void CloseGestureInfoHandle(HGESTUREINFO hGestureInfo);
    BOOL SetGestureConfig(HWND hWnd, const CQVTPGestureConfig& config);
    BOOL BeginPanningFeedback(HWND hWnd);
    void EndPanningFeedback(HWND hWnd, BOOL bAnimateBack);
    void UpdatePanningFeedback(HWND hWnd, int nOffsetX, int nOffsetY, BOOL bInInertia);

    HMODULE hUser32;
    HMODULE hUxTheme;
    BOOL(WINAPI* pfnGetGestureInfo)(HGESTUREINFO, PGESTUREINFO);
    BOOL(WINAPI* pfnCloseGestureInfoHandle)(HGESTUREINFO);
    BOOL(WINAPI* pfnSetGestureConfig)(HWND, DWORD, UINT, PGESTURECONFIG, UINT);
    BOOL(WINAPI* pfnGetGestureConfig)(HWND, DWORD, DWORD, PUINT, PGESTURECONFIG, UINT);
    BOOL(WINAPI* pfnBeginPanningFeedback)(HWND);
    BOOL(WINAPI* pfnEndPanningFeedback)(HWND, BOOL);
    BOOL(WINAPI* pfnUpdatePanningFeedback)(HWND, LONG, LONG, BOOL);

private:
    CQVTPGestureManager(const CQVTPGestureManager&) = delete;
    CQVTPGestureManager& operator=(const CQVTPGestureManager&) = delete;
};

extern CQVTPGestureManager qvtpGestureManager;

// Mix-in of toolkit windows: WM_GESTURE to five callbacks (all unhandled here).
class CQVTPGestureBase
{
public:
    CQVTPGestureBase();
    virtual ~CQVTPGestureBase();

    // TRUE = handled. Points are in client coordinates.
    virtual BOOL OnGestureZoom(const CPoint& ptCenter, double dblFactor);
    // sizeOverPan is (0, 0) on entry; a handler that reaches the end of its range reports
    // the rest of the distance there (it drives the window bounce).
    virtual BOOL OnGesturePan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan);
    virtual BOOL OnGestureRotate(const CPoint& ptCenter, double dblAngle);
    virtual BOOL OnGestureTwoFingerTap(const CPoint& ptCenter);
    virtual BOOL OnGesturePressAndTap(const CPoint& ptPress, long lDelta);

    // TRUE when the message must still reach the default window procedure (which closes
    // the handle); FALSE when it was handled and the handle is closed.
    BOOL DispatchGesture(CWnd* pWnd, WPARAM wParam, LPARAM lParam);

    // The state carried between the messages of one gesture.
    const CPoint& GetGestureLastPoint() const { return m_ptGestureLast; }
    ULONGLONG GetGestureLastArguments() const { return m_ullGestureLastArgs; }

protected:
    GESTUREINFO* m_pGestureInfo; // allocated at the first gesture
    CPoint m_ptGestureLast;      // (-1, -1) when no gesture runs
    ULONGLONG m_ullGestureLastArgs;

private:
    CQVTPGestureBase(const CQVTPGestureBase&) = delete;
    CQVTPGestureBase& operator=(const CQVTPGestureBase&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPGESTURECONFIG_H
