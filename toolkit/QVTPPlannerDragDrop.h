// OLE drag-and-drop of planner appointments: the drop target that a planner control or a
// linked month calendar registers on its window, and the control's drop source.
#ifndef VORNA_TOOLKIT_QVTPPLANNERDRAGDROP_H
#define VORNA_TOOLKIT_QVTPPLANNERDRAGDROP_H

#include <afxole.h>

class CQVTPCalendar;
class CQVTPPlannerManagerCtrl;

// Hands drags of planner data to its owner: a planner control or a calendar, never both.
// Data without the planner's format is refused before the owner is asked.
class CQVTPPlannerDropTarget : public COleDropTarget
{
public:
    CQVTPPlannerDropTarget() = default;

    // Remembers the owner and registers on its window.
    BOOL Register(CQVTPPlannerManagerCtrl* pPlanner);
    BOOL Register(CQVTPCalendar* pCalendar);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    // Scrolls the control's view near its edges (after the delay, then every interval).
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

    // The scroll code in effect, 0xFFFF when not scrolling.
    UINT GetScrollCode() const { return m_nTimerID; }

    CQVTPPlannerManagerCtrl* m_pPlanner = NULL;
    CQVTPCalendar* m_pCalendar = NULL;
};

// The control's drop source: its own copy and move cursors when it has them.
class CQVTPPlannerDropSource : public COleDropSource
{
public:
    // The toolkit's cursors of an appointment drag, which the control loads for each drag.
    enum { IdMoveCursor = 17063, IdCopyCursor = 17064 };

    CQVTPPlannerDropSource() = default;
    ~CQVTPPlannerDropSource() override { Reset(); }
    CQVTPPlannerDropSource(const CQVTPPlannerDropSource&) = delete;
    CQVTPPlannerDropSource& operator=(const CQVTPPlannerDropSource&) = delete;

    // Forgets the drag and destroys the cursors it holds.
    void Reset();
    // Copy (1) and move (2) show the control's cursor when it has one; otherwise the
    // system's cursors once the drag has started, and nothing to say before.
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    BOOL OnBeginDrag(CWnd* pWnd) override;
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;

    BOOL m_bEscapePressed = FALSE;
    HCURSOR m_hCursorCopy = NULL;
    HCURSOR m_hCursorMove = NULL;
};

#endif  // VORNA_TOOLKIT_QVTPPLANNERDRAGDROP_H
