// Caption buttons of toolkit frames and themed dialogs. Declared with what the themed
// dialog frame uses (hit code, rectangle, state flags); the control bars component
// completes them (drawing, tooltips).
#pragma once

#include <afxwin.h>

class CQVTPCaptionButton : public CObject
{
public:
    explicit CQVTPCaptionButton(UINT nHit = 0) : m_nHit(nHit), m_bEnabled(TRUE), m_bFocused(FALSE), m_bPushed(FALSE) {}
    virtual ~CQVTPCaptionButton() {}

    UINT GetHit() const { return m_nHit; }
    virtual CRect GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    UINT m_nHit;
    CRect m_rect;     // window coordinates of the frame
    BOOL m_bEnabled;
    BOOL m_bFocused;  // highlighted (hot)
    BOOL m_bPushed;
    BOOL m_bDroppedDown = FALSE; // its menu is open
    // A small button of a compact pane caption (completed by its own component).
    BOOL m_bCompact = FALSE;
    // A colour of its own (-1: none): the glyph state follows it.
    COLORREF m_clrForeground = (COLORREF)-1;
    // The menu glyph the button shows.
    virtual int GetIconID() const { return 5; }
};

class CQVTPFrameCaptionButton : public CQVTPCaptionButton
{
public:
    explicit CQVTPFrameCaptionButton(UINT nHit) : CQVTPCaptionButton(nHit) {}
};
