// Toolbar buttons by OLE drag and drop: the bars' drop target and the drag's drop source.
#include "QVTPToolbarDropTarget.h"

#include "QVTPGlobalUtils.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarButton.h"

// ---- the drop target --------------------------------------------------------------------------

BOOL CQVTPToolbarDropTarget::AcceptsData(COleDataObject* pDataObject)
{
    // Enter, over and drop each run this test again, so a drag that began in customize mode is
    // refused as soon as that mode ends. The mode is checked first, so outside it the data object
    // is not queried at all.
    return CQVTPToolBar::IsCustomizeMode() && pDataObject != NULL &&
           pDataObject->IsDataAvailable(CQVTPToolbarButton::GetClipboardFormat());
}

DROPEFFECT CQVTPToolbarDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                               CPoint point)
{
    // A target without an owner, or data in a foreign format, answers "no drop" here, and the
    // owner sees only drags that carry a toolbar button.
    if (m_pOwner == NULL || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CQVTPToolbarDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                              CPoint point)
{
    if (m_pOwner == NULL || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragOver(pDataObject, dwKeyState, point);
}

// Leaving brings no data object to test, so the owner may be told of the end of a drag whose enter
// was refused here. Its handler must cope with a leave that had no enter.
void CQVTPToolbarDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    if (m_pOwner != NULL)
        m_pOwner->OnDragLeave();
}

BOOL CQVTPToolbarDropTarget::OnDrop(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                                    CPoint point)
{
    if (m_pOwner == NULL || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    // The owner answers yes or no. A yes returns the effect, which is nonzero for a copy or move
    // and so reads as TRUE; a no returns DROPEFFECT_NONE, which is zero.
    return m_pOwner->OnDrop(pDataObject, dropEffect, point) ? dropEffect : DROPEFFECT_NONE;
}

// ---- the drop source --------------------------------------------------------------------------

CQVTPToolbarDropSource::CQVTPToolbarDropSource() {}

CQVTPToolbarDropSource::~CQVTPToolbarDropSource() {}

// One source serves all callers, so the loaded cursors carry over from drag to drag, and so do the
// key and escape state of the last one.
CQVTPToolbarDropSource& CQVTPToolbarDropSource::Instance()
{
    static CQVTPToolbarDropSource s_source;
    return s_source;
}

// Each handle is tested on its own, so a cursor that failed to load is tried again at the next
// drag while the others are kept.
void CQVTPToolbarDropSource::LoadCursors()
{
    if (m_hcurRemove != NULL && m_hcurMove != NULL && m_hcurCopy != NULL)
        return;
    // Shared cursors of the module: kept for the life of the process.
    CQVTPLocalResource scope;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (m_hcurRemove == NULL)
        m_hcurRemove = ::LoadCursor(hInst, MAKEINTRESOURCE(IdRemoveCursor));
    if (m_hcurMove == NULL)
        m_hcurMove = ::LoadCursor(hInst, MAKEINTRESOURCE(IdMoveCursor));
    if (m_hcurCopy == NULL)
        m_hcurCopy = ::LoadCursor(hInst, MAKEINTRESOURCE(IdCopyCursor));
}

BOOL CQVTPToolbarDropSource::OnBeginDrag(CWnd* pWnd)
{
    // Loaded before the drag starts, so that the first GiveFeedback already finds the handles.
    LoadCursors();
    // Started only once the pointer left the start rectangle: a press released inside it
    // is a click, and the bar keeps its button.
    m_bDragStarted = COleDropSource::OnBeginDrag(pWnd);
    return m_bDragStarted;
}

SCODE CQVTPToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (m_bDragOutsideBars && m_hcurRemove != NULL)
        ::SetCursor(m_hcurRemove);
    // Stored before the base class decides, so the values of the call that ends the drag, by drop
    // or by cancel, can still be read afterwards.
    m_bEscapePressed = bEscapePressed;
    m_dwKeyState = dwKeyState;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CQVTPToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    // Remove is the starting choice: an effect that is neither copy nor move, such as
    // DROPEFFECT_NONE, shows that letting go here takes the button off.
    HCURSOR hCursor = m_hcurRemove;
    if (dropEffect == DROPEFFECT_COPY)
        hCursor = m_hcurCopy;
    else if (dropEffect == DROPEFFECT_MOVE)
        hCursor = m_hcurMove;
    if (hCursor == NULL)
        return COleDropSource::GiveFeedback(dropEffect);
    ::SetCursor(hCursor);
    // S_OK tells OLE that the cursor has been set. The base class call above instead asks for the
    // default cursors, which is the fallback when a handle is missing.
    return S_OK;
}
