// A scroll bar that is not a window: rectangles (bar, arrow buttons, track, thumb) drawn
// through the drawing interface by its owner, fed with the owner's mouse events, and
// reporting every position change to the owner's OnScroll. Positions are content units.
#ifndef VORNA_TOOLKIT_QVTPVISUALSCROLLBAR_H
#define VORNA_TOOLKIT_QVTPVISUALSCROLLBAR_H

#include "QVTPGraphicsManager.h"

class CQVTPBaseVisualObject;
class CQVTPVisualContainer;

class CQVTPVisualScrollBarColorTheme
{
public:
    // An empty colour gives the default greys; otherwise the brushes derive from it.
    explicit CQVTPVisualScrollBarColorTheme(const CQVTPColor& clrBase = CQVTPColor());
    virtual ~CQVTPVisualScrollBarColorTheme() {}
    virtual void CopyFrom(const CQVTPVisualScrollBarColorTheme& src);

    CQVTPBrush m_brFace;
    CQVTPBrush m_brBorder;
    CQVTPBrush m_brButton; // thumb and arrow buttons
};

class CQVTPVisualScrollBar : public CObject
{
    DECLARE_DYNAMIC(CQVTPVisualScrollBar)
public:
    // Auto-repeat ids of the two arrow buttons.
    enum { AUTOREPEAT_FIRST = 1001, AUTOREPEAT_SECOND = 1002 };

    CQVTPVisualScrollBar();
    virtual ~CQVTPVisualScrollBar() {}

    virtual void OnDraw(CQVTPGraphicsManager* pGM);
    virtual BOOL OnMouseDown(const CQVTPPoint& pt);
    virtual BOOL OnMouseMove(const CQVTPPoint& pt);
    virtual void ScrollLine(BOOL bForward);
    virtual void OnMouseUp() { m_bIsTracking = FALSE; }

    void SetHorizontal(BOOL bSet) { m_bIsHorizontal = bSet; }
    BOOL IsHorizontal() const { return m_bIsHorizontal; }
    void SetParentVisualObject(CQVTPBaseVisualObject* pObject) { m_pOwnerObject = pObject; }
    void SetParentContainer(CQVTPVisualContainer* pContainer) { m_pOwnerContainer = pContainer; }
    // Lays the bar out; an empty rectangle hides (resets) it.
    void SetRect(const CQVTPRect& rect);
    void RecalcThumb();
    void Reset();

    const CQVTPRect& GetRect() const { return m_rect; }
    const CQVTPRect& GetTrackRect() const { return m_rectTrack; }
    const CQVTPRect& GetThumbRect() const { return m_rectThumb; }
    const CQVTPRect& GetFirstButtonRect() const { return m_rectButton1; }
    const CQVTPRect& GetSecondButtonRect() const { return m_rectButton2; }
    BOOL IsTracking() const { return m_bIsTracking; }
    double GetTotal() const { return m_dblTotal; }
    void SetTotal(double dbl) { m_dblTotal = dbl; }
    double GetPos() const { return m_dblPos; }
    void SetPos(double dbl) { m_dblPos = dbl; }
    double GetStep() const { return m_dblStep; }
    void SetStep(double dbl) { m_dblStep = dbl; }
    double GetTrackLength() const;
    CQVTPVisualScrollBarColorTheme& GetColorTheme() { return m_ColorTheme; }

protected:
    double Clamp(double dblPos) const;
    // Moves to the position and tells the owner the change.
    void MoveTo(double dblPos);
    void NotifyScroll(double dblDelta);
    void NotifyAutoRepeat(const CQVTPRect& rect, int nID);
    void DrawButton(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, BOOL bFirst);

    BOOL m_bIsHorizontal;
    CQVTPBaseVisualObject* m_pOwnerObject;
    CQVTPVisualContainer* m_pOwnerContainer;
    CQVTPRect m_rect;
    CQVTPRect m_rectTrack;
    CQVTPRect m_rectThumb;
    CQVTPRect m_rectButton1;
    CQVTPRect m_rectButton2;
    CQVTPPoint m_ptTracking;
    BOOL m_bIsTracking;
    double m_dblTotal;
    double m_dblPos;
    double m_dblStep;
    CQVTPVisualScrollBarColorTheme m_ColorTheme;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALSCROLLBAR_H
