// The toolkit's scroll bar: when the theme wants owner-drawn scroll bars it takes over
// painting and mouse handling of the native control (arrows, channel and thumb through
// the theme, or by the owner window through QVTM_ON_DRAW_SCROLLBAR).
#ifndef VORNA_TOOLKIT_QVTPSCROLLBAR_H
#define VORNA_TOOLKIT_QVTPSCROLLBAR_H

#include <afxwin.h>

class CQVTPScrollBar;

// lParam of QVTM_ON_DRAW_SCROLLBAR (wParam: the bar's control id).
struct QVTP_SCROLLBAR_DRAW
{
    CDC* pDC;
    CQVTPScrollBar* pScrollBar;
    int nPart; // 0 channel, 1 arrow button, 2 thumb
    RECT rect;
    BOOL bFirst;
    BOOL bHorz;
    BOOL bHighlighted;
    BOOL bPressed;
    BOOL bDisabled;
};

class CQVTPScrollBar : public CScrollBar
{
    DECLARE_DYNCREATE(CQVTPScrollBar)
public:
    enum Style
    {
        QVTP_SBSTYLE_DEFAULT = 0,
        QVTP_SBSTYLE_VISUAL_MANAGER = 1,
        QVTP_SBSTYLE_OWNER_DRAW = 3
    };
    enum Part
    {
        Part_None = 0,
        Part_FirstArrow = 1,
        Part_SecondArrow = 2,
        Part_Thumb = 3,
        Part_ChannelBefore = 4,
        Part_ChannelAfter = 5,
        Part_Channel = 6
    };
    static const UINT_PTR kDelayTimer = 1111;
    static const UINT_PTR kRepeatTimer = 2222;

    CQVTPScrollBar();

    // Slot order of the operations below is the toolkit's.
    virtual int HitTestPart(CPoint ptScreen);
    virtual void DrawScrollBar(CDC* pDC);
    virtual BOOL DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual BOOL DrawArrowButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                 BOOL bDisabled);
    virtual BOOL DrawBackground(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                BOOL bDisabled);
    virtual void SendScrollNotify();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL IsCustomHandling() const;
    BOOL IsHorz() const { return (GetStyle() & SBS_VERT) == 0; }
    int GetArrowSize(const CRect& rectClient) const;
    CRect GetThumbRect(const CRect& rectClient, BOOL bHorz);
    int GetHotPart() const { return m_nHotPart; }
    int GetPressedPart() const { return m_nPressedPart; }
    int GetTrackPos() const { return m_nTrackPos; }

    BOOL m_bAutoDelete;
    BOOL m_bOnGlass;
    int m_nVisualStyle;
    BOOL m_bTracked;
    int m_nHotPart;
    int m_nPressedPart;
    CWnd* m_pLastCapture;
    int m_nDisabledArrows;
    BOOL m_bDelayTimer;
    BOOL m_bRepeatTimer;
    CPoint m_ptDragStart;
    CRect m_rectTrackThumb;
    CRect m_rectTrackThumbStart;
    int m_nTrackPos;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void Redraw() { RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }
    void Notify(int nCode, int nPos = 0);
    void CancelPress();
    void OnPress(CPoint point);
    void OnRelease();
    void OnMove(UINT nFlags, CPoint point);
    BOOL IsDragging() const { return m_nPressedPart == Part_Thumb; }
    // Arrow, channel and thumb rectangles of the client rectangle.
    void GetParts(CRect& rectFirst, CRect& rectSecond, CRect& rectChannel);
    BOOL OwnerDraw(CDC* pDC, int nKind, CRect rect, BOOL bFirst, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                   BOOL bDisabled);
};

#endif  // VORNA_TOOLKIT_QVTPSCROLLBAR_H
