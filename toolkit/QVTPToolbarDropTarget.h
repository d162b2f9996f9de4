// Moving and copying toolbar buttons by OLE drag and drop while the toolbars are being
// customized: the drop target every bar registers for its window, and the one drop source
// the bars and the customization dialog hand to DoDragDrop. The bars take the decisions.
#ifndef VORNA_TOOLKIT_QVTPTOOLBARDROPTARGET_H
#define VORNA_TOOLKIT_QVTPTOOLBARDROPTARGET_H

#include <afxole.h>

class CQVTPToolBar;

class CQVTPToolbarDropTarget : public COleDropTarget
{
public:
    explicit CQVTPToolbarDropTarget(CQVTPToolBar* pOwner = NULL) : m_pOwner(pOwner) {}
    void SetOwner(CQVTPToolBar* pOwner) { m_pOwner = pOwner; }

    // Outside customize mode, or for data without the button format, no drop effect.
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

    // Whether a drag may reach the bar at all.
    static BOOL AcceptsData(COleDataObject* pDataObject);

private:
    CQVTPToolBar* m_pOwner; // not owned
};

class CQVTPToolbarDropSource : public COleDropSource
{
public:
    CQVTPToolbarDropSource();
    ~CQVTPToolbarDropSource() override;
    // The one source of the process.
    static CQVTPToolbarDropSource& Instance();

    BOOL OnBeginDrag(CWnd* pWnd) override;
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;

    // Cursor resources of the drag.
    enum
    {
        IdRemoveCursor = 16133,
        IdMoveCursor = 16146,
        IdCopyCursor = 16004
    };

    BOOL m_bDragOutsideBars = TRUE; // the pointer is over no bar
    BOOL m_bEscapePressed = FALSE;  // the last escape value QueryContinueDrag saw
    BOOL m_bDragStarted = FALSE;    // the class library began the drag
    DWORD m_dwKeyState = 0;         // the last key state QueryContinueDrag saw (the press's before)
    HCURSOR m_hcurRemove = NULL;
    HCURSOR m_hcurMove = NULL;
    HCURSOR m_hcurCopy = NULL;

private:
    void LoadCursors();
};

#endif  // VORNA_TOOLKIT_QVTPTOOLBARDROPTARGET_H
