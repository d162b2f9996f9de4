// A top-level window registered with the shell as a desktop application bar: docked to a
// screen edge it reserves that strip of the work area; it may auto-hide, stay on top or
// float. Bodies in toolkit/frames/QVTPAppBarWnd.cpp.
#ifndef VORNA_TOOLKIT_QVTPAPPBARWND_H
#define VORNA_TOOLKIT_QVTPAPPBARWND_H

#include <afxwin.h>
#include <shellapi.h>

// The shell's application-bar protocol, replaceable: Wine answers ABM_NEW yet reserves
// nothing, so tests script the answers.
class CQVTPAppBarShell
{
public:
    virtual ~CQVTPAppBarShell() {}
    virtual UINT_PTR Message(DWORD dwMessage, APPBARDATA& abd) { return ::SHAppBarMessage(dwMessage, &abd); }

    static CQVTPAppBarShell& Get();
    // Set(NULL) goes back to the system shell.
    static void Set(CQVTPAppBarShell* pShell);
};

class CQVTPAppBarWnd : public CWnd
{
    DECLARE_DYNAMIC(CQVTPAppBarWnd)
public:
    enum
    {
        SideLeft = ABE_LEFT,
        SideTop = ABE_TOP,
        SideRight = ABE_RIGHT,
        SideBottom = ABE_BOTTOM,
        SideFloat = -2,
    };
    enum
    {
        OptionDockLeftRight = 0x01,
        OptionDockTopBottom = 0x02,
        OptionFloat = 0x04,
        OptionAutoHide = 0x10,
        OptionAlwaysOnTop = 0x20,
    };

    CQVTPAppBarWnd();
    ~CQVTPAppBarWnd() override;

    BOOL DockTo(int nSide);
    BOOL Float();
    BOOL SetAutoHide(BOOL bOn);
    BOOL SetAlwaysOnTop(BOOL bOn);

    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = 0);
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = 0);
    virtual void GetBorderSize(CRect& rect) const;
    virtual BOOL IsFloating() const { return !m_bRegistered; }
    virtual void GetScreenRect(CRect& rect) const;
    virtual void OnShellPosChanged();
    virtual void OnFullScreenApp(BOOL bOpening);
    virtual void OnWindowArrange(BOOL /*bBeginning*/) {}
    virtual void OnShellStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop);

    // Where a drag point puts the bar: an edge (its docked rectangle out) or SideFloat.
    // The screen is (0, 0, W, H); the work area is the monitor's.
    int ChooseDragSide(CPoint ptScreen, const CRect& rectWorkArea, BOOL bCtrl, CRect& rectDock) const;
    // The drag protocol, also for tests: button down, move, up (screen points).
    void BeginDrag(CPoint ptScreen);
    void DragTo(CPoint ptScreen, BOOL bCtrl);
    void EndDrag();
    void CancelDrag();
    // Auto-hide: the 500 ms check, and the mouse coming over the strip.
    void OnAutoHideTimer(CPoint ptCursor);
    void SlideIn();
    // To the 2-pixel strip of the docked rectangle's edge.
    void SlideOut();

    // Hit codes: the client, the caption strip (with the caption flag), and the sizing zones
    // of the borders (corners only while floating, each half a cursor in size).
    virtual LRESULT HitTest(CPoint ptScreen, BOOL bCaption) const;
    // What WM_NCHITTEST answers: a held primary button turns the caption into client, and
    // a docked bar keeps only its inner edge's sizing code.
    LRESULT NonClientHitTest(CPoint ptScreen, BOOL bPrimaryDown) const;
    // The client rectangle inside a window rectangle: borders off, the caption at the top.
    CRect CalcClientRect(const CRect& rectWindow) const;
    // Paints the border and the caption strip into a DC of the window's size.
    void DrawNonClient(CDC* pDC);
    virtual void OnDrawBorder(CDC* pDC);
    // The caption strip in window coordinates, between the borders.
    virtual void GetCaptionRect(CRect& rect) const;
    // The title window's text, or "SideBar" without one.
    virtual void GetCaptionText(CString& strText) const;
    virtual void OnDrawCaption(CDC* pDC);
    // After a move or size outside the size/move loop and drags: back onto the edge at the
    // window's present thickness.
    void ReDock();
    BOOL IsInSizeMove() const { return m_bInSizeMove; }

    // Stored values are outside input: sizes are kept between the caption plus borders
    // and half the screen, the float rectangle on a monitor, the side among the known.
    void SanitizeSettings();
    int GetMinThickness() const;

    BOOL m_bAutoHide;
    BOOL m_bAlwaysOnTop;
    int m_nSide;
    int m_DockSizes[4];
    CRect m_rectFloat;
    BOOL m_bNoAnimation;
    int m_nCaptionHeight;
    HWND m_hWndTitle;
    DWORD m_dwOptions;
    BOOL m_bRegistered;
    BOOL m_bAutoHideActive;
    BOOL m_bHidden;
    BOOL m_bDockedByDrag;
    BOOL m_bDragging;
    CRect m_rectDrag;
    CPoint m_ptDragStart;
    int m_nSideAtDragStart;
    // Not in the shell when the drag began: a cancelled drag leaves it again.
    BOOL m_bFloatingAtDragStart = FALSE;
    CRect m_rectDocked;
    // The window above the bar when a full-screen window opened; this bar's own.
    HWND m_hWndAboveFullScreen;

protected:
    BOOL Register();
    BOOL Unregister();
    void QueryPos(int nSide, CRect& rect);
    void SetPos(int nSide, CRect rect, BOOL bMove, BOOL bNoShellPos);
    void DockToSide(int nSide, BOOL bMove, BOOL bNoShellPos);
    BOOL SetAutoHideEdge(BOOL bOn, BOOL bMove, BOOL bNoShellPos);
    void Slide(const CRect& rectTarget);
    void SlideSteps(const CRect& rectTarget);
    UINT_PTR Shell(DWORD dwMessage, APPBARDATA& abd);
    APPBARDATA NewData() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bAdjusting;
    BOOL m_bSettingPos;
    BOOL m_bInSizeMove = FALSE;
    // Set while the bar moves its own window (placing, sliding).
    BOOL m_bMovingSelf = FALSE;
};

#endif  // VORNA_TOOLKIT_QVTPAPPBARWND_H
