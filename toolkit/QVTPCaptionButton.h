// Caption buttons: the small glyph buttons of pane captions, mini frames, the tasks pane and
// themed frames and dialogs. They are not windows: the owner keeps them, lays them out, sets
// their state from its own mouse handling and asks them to draw through the theme.
#ifndef VORNA_TOOLKIT_QVTPCAPTIONBUTTON_H
#define VORNA_TOOLKIT_QVTPCAPTIONBUTTON_H

#include <afxwin.h>

class CQVTPCaptionButton : public CObject
{
public:
    // The margins around the glyph on each side.
    enum
    {
        MarginX = 3,
        MarginY = 4
    };

    CQVTPCaptionButton() : CQVTPCaptionButton(0, 0) {}
    explicit CQVTPCaptionButton(UINT nHit, int nPlacement = 0) : m_nHit(nHit), m_nPlacement(nPlacement) {}
    virtual ~CQVTPCaptionButton() {}

    UINT GetHit() const { return m_nHit; }
    // The glyph's size plus the margins and the theme's extra border; empty when hidden.
    CSize GetSize() const;
    // Where the button is in the owner's caption: its position with its size. A rectangle set
    // with SetRect stands instead of the position (frames and themed dialogs place theirs).
    virtual CRect GetRect() const;
    void SetRect(const CRect& rect) { m_rect = rect; }
    void Move(const CPoint& ptTo) { m_ptOrigin = ptTo; }
    // Draws through the theme; a hidden button draws nothing. The third argument is unused.
    virtual void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE);
    // The menu glyph for the hit code and the two theme flags, -1 for none.
    virtual int GetIconID(BOOL bHorz, BOOL bMaximized = TRUE) const;
    // What the themes ask when they are given no glyph.
    virtual int GetIconID() const { return GetIconID(FALSE, FALSE); }
    virtual BOOL IsMenuButtonHook() const { return FALSE; }

    UINT m_nHit;
    int m_nPlacement;           // 1 for the back and forward buttons of task panes, else 0
    CRect m_rect;               // a rectangle set by the owner (SetRect)
    CPoint m_ptOrigin;          // top-left in the owner's caption coordinates
    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE;    // highlighted: the mouse is over it
    BOOL m_bHidden = FALSE;     // takes no room and is not drawn
    BOOL m_bEnabled = TRUE;
    BOOL m_bHeld = FALSE;       // looks sunken while pressed even when the mouse left it
    BOOL m_bDroppedDown = FALSE; // its menu is open
    // A small button of a compact pane caption (completed by its own component).
    BOOL m_bCompact = FALSE;
    // The background the glyph is drawn on (-1: none): the glyph state follows it.
    COLORREF m_clrForeground = (COLORREF)-1;
    // Kept for the owners.
    int m_nValue1 = 0, m_nValue2 = 0, m_nValue3 = 0;
};

// A button whose rectangle its frame sets.
class CQVTPFrameCaptionButton : public CQVTPCaptionButton
{
public:
    explicit CQVTPFrameCaptionButton(UINT nHit) : CQVTPCaptionButton(nHit) {}
    CRect GetRect() const override { return m_rect; }
};

// The scroll arrows of a docking pane caption (hit codes 29-32).
class CQVTPDockingBarScrollButton : public CQVTPCaptionButton
{
public:
    explicit CQVTPDockingBarScrollButton(UINT nHit) : CQVTPCaptionButton(nHit) {}
    CRect GetRect() const override { return m_rect; }
    void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled) override;
    int GetIconID(BOOL bHorz, BOOL bMaximized) const override;
    using CQVTPCaptionButton::GetIconID;
};

// A button that drops a popup menu below itself (the window-position menu, the tasks pane's
// list of other panes).
class CQVTPCaptionMenuButton : public CQVTPCaptionButton
{
public:
    CQVTPCaptionMenuButton() {}
    explicit CQVTPCaptionMenuButton(UINT nHit, int nPlacement = 0) : CQVTPCaptionButton(nHit, nPlacement) {}
    void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled) override;
    // Tracks the menu modally at the button's bottom-right corner; the command chosen, 0 when
    // dismissed, is kept in m_nMenuResult.
    void ShowMenu(HMENU hMenu, CWnd* pWndOwner);

    UINT m_nMenuResult = 0;
    BOOL m_bOSMenu = TRUE; // track with the system's menu instead of the context menu manager

private:
    void Repaint(CWnd* pWndOwner);
};

class CToolTipCtrl;


#endif  // VORNA_TOOLKIT_QVTPCAPTIONBUTTON_H
