// Toolbar customization on the bar: the mode switch, selecting and dragging buttons, the
// insertion marker, widening control buttons, the customize context menu and its commands,
// the reset of a bar to its resource.
#include "QVTPToolBar.h"

#include <algorithm>

#include "QVTPBaseTabWnd.h"
#include "QVTPButtonAppearanceDlg.h"
#include "QVTPCommandManager.h"
#include "QVTPCustomizeButton.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolbarDropTarget.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPUserToolsManager.h"

#include <afxole.h>

namespace
{
const UINT kCustomizeMenuId = 16102;
const int kStretchZone = 6;   // pixels left of a control button's right edge
const int kMarkerWidth = 6;
// In pixels along the bar, measured between press and drop; anything shorter leaves the separators
// as they are.
const int kSeparatorDrag = 6; // shortest drag that adds or removes a separator

// The bar list holds plain CObject pointers and may include bars whose window doesn't exist. The
// loops below cast with static_cast only after this test has confirmed both the type and the
// window.
BOOL IsLiveBar(CObject* pObject)
{
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pObject);
    return pBar != NULL && ::IsWindow(pBar->GetSafeHwnd());
}

HCURSOR StretchCursor()
{
    return ::LoadCursor(NULL, IDC_SIZEWE);
}
} // namespace

// ---- the mode ----------------------------------------------------------------------------

BOOL CQVTPToolBar::SetCustomizeMode(BOOL bCustomize)
{
    // Switches all bars at once, since the mode is a shared static. The order matters: first the
    // controls of every live bar are switched, then the mode flag changes, then unlocked bars are
    // laid out under the new mode, and last the visible ones are repainted.
    CQVTPToolBarStatics& s = Statics();
    // Both sides are negated so that they compare as truth values; two different nonzero BOOLs
    // count as the same mode. FALSE tells the caller that nothing changed.
    if (!bCustomize == !s.CustomizeMode)
        return FALSE;

    // A bar may create or destroy bars while its controls change: the pass starts again.
    for (BOOL bRestart = TRUE; bRestart;)
    {
        bRestart = FALSE;
        // The count is the sign that the list changed during the pass. The saved position may then
        // point at a removed entry, so the loop is left at once and starts from the head. Bars
        // already handled are simply handled again, which EnableButtonControls must tolerate.
        const INT_PTR nCount = s.AllToolbars.GetCount();
        for (POSITION pos = s.AllToolbars.GetHeadPosition(); pos != NULL;)
        {
            CObject* pObject = s.AllToolbars.GetNext(pos);
            if (IsLiveBar(pObject))
                static_cast<CQVTPToolBar*>(pObject)->EnableButtonControls(bCustomize);
            if (s.AllToolbars.GetCount() != nCount)
            {
                bRestart = TRUE;
                break;
            }
        }
    }

    s.CustomizeMode = bCustomize;
    // The selection has meaning only while customizing, so no bar stays selected after the mode
    // ends.
    if (!bCustomize)
        s.pSelectedToolbar = NULL;

    for (POSITION pos = s.AllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObject = s.AllToolbars.GetNext(pos);
        if (IsLiveBar(pObject) && !static_cast<CQVTPToolBar*>(pObject)->m_bLocked)
            static_cast<CQVTPToolBar*>(pObject)->AdjustLayout();
    }

    BOOL bFrameDone = FALSE;
    for (POSITION pos = s.AllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObject = s.AllToolbars.GetNext(pos);
        if (!IsLiveBar(pObject))
            continue;
        CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(pObject);
        if (!pBar->IsWindowVisible())
            continue;
        // Only the first visible bar that has a dock site triggers a frame layout; one pass per
        // switch is enough to avoid repeating it for each bar.
        if (!bFrameDone)
            if (CFrameWnd* pSite = pBar->GetDockSite())
            {
                pSite->RecalcLayout();
                bFrameDone = TRUE;
            }
        // The window is tested again because a frame layout may just have run.
        if (::IsWindow(pBar->GetSafeHwnd()))
            pBar->RedrawWindow(NULL, NULL,
                               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
    return TRUE;
}

// Drops all pressed, hot and selected indexes before touching the buttons, so none of them refers
// to a state from the previous mode. It runs in both directions: entering the mode disables the
// controls inside buttons, leaving it enables them again.
void CQVTPToolBar::EnableButtonControls(BOOL bCustomizing)
{
    m_iPressed = m_iHighlighted = m_iSelected = -1;
    m_iHotRequest = -1;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        pButton->OnCancelMode();
        // A button that is disabled by its own style is left out in both directions; otherwise
        // leaving the mode would enable a control that belongs to a disabled command.
        if ((pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) == 0)
            pButton->EnableControl(!bCustomizing);
    }
}

// ---- selecting, dragging, widening ----------------------------------------------------------

void CQVTPToolBar::MakeSelectedToolbar()
{
    // Keeps a single selection across all bars: this bar becomes the selected one and the previous
    // bar loses its selected button and is repainted.
    CQVTPToolBarStatics& s = Statics();
    CQVTPToolBar* pOld = s.pSelectedToolbar;
    s.pSelectedToolbar = this;
    // The old pointer may outlive its bar, so it is looked up in the list of bars before it is
    // dereferenced. Selecting the same bar again must not clear its own selected button.
    if (pOld != NULL && pOld != this && s.AllToolbars.Find(pOld) != NULL)
    {
        pOld->m_iSelected = -1;
        if (::IsWindow(pOld->GetSafeHwnd()))
            pOld->Invalidate();
    }
}

// Lays the bar out after its set of buttons changed. When the bar sits in a tab window, the
// control bar holding the tabs is laid out as well, because the size this bar needs may have
// changed.
void CQVTPToolBar::AfterButtonsChanged()
{
    AdjustLayout();
    HWND hwndTab = NULL;
    if (CQVTPBaseTabWnd* pTabWnd = GetParentTabWnd(hwndTab))
        if (CQVTPBaseControlBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pTabWnd->GetParent()))
            pTabbed->RecalcLayout();
}

// Runs the modal OLE drag loop and returns its effect. The rectangle must be in screen
// coordinates: the drag proper starts once the mouse leaves it, so small movements inside the
// button still count as a click.
DROPEFFECT CQVTPToolBar::DoButtonDragDrop(COleDataSource* pSource, const CRect& rectStart)
{
    return pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectStart, &CQVTPToolbarDropSource::Instance());
}

// Handles a press in customize mode in one of four ways: on empty space it clears the selection
// and lets the base class take the mouse; on a button that can't be customized it selects nothing;
// near the right edge of a control button it starts widening; elsewhere it runs a complete drag,
// which is over by the time this method returns.
void CQVTPToolBar::OnCustomizeLButtonDown(UINT nFlags, CPoint point)
{
    MakeSelectedToolbar();
    const int iButton = HitTest(point);
    CQVTPToolbarButton* pButton = GetButton(iButton);
    if (pButton == NULL)
    {
        m_iPressed = -1;
        m_iHotRequest = -1;
        SetHighlightedButton(-1);
        const int iOld = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(iOld);
        if (CanFloat())
            ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
        CQVTPControlBar::OnLButtonDown(nFlags, point);
        return;
    }

    const int iOld = m_iSelected;
    m_iSelected = iButton;
    InvalidateButton(iOld);
    // Records Ctrl at the press; OnDragOver updates it while the mouse moves over the bar, and
    // OnDrop reads it.
    m_bDragCopy = (nFlags & MK_CONTROL) != 0;
    m_pDragButton = pButton;
    // Without a drag button the method ends below, after the repaint that removes the previous
    // selection mark.
    if (!pButton->IsCustomizableCommand())
    {
        m_pDragButton = NULL;
        m_iSelected = -1;
    }
    InvalidateButton(iButton);
    // Paints the new selection now, because the drag loop further down doesn't return until the
    // drag is over.
    UpdateWindow();
    if (m_pDragButton == NULL)
        return;

    // The last 6 pixels of a control button widen it instead of dragging it: for a button from 100
    // to 180 that is x from 174 to 180. This test comes before the drag test, so a button that
    // can't be dragged can still be widened.
    if (pButton->HasControlWindow() && point.x >= pButton->m_rect.right - kStretchZone &&
        point.x <= pButton->m_rect.right)
    {
        m_bStretching = TRUE;
        m_rectStretch = pButton->m_rect;
        // The tracking frame is drawn just outside the control, so the control's own window
        // doesn't cover it.
        if (pButton->GetControlHwnd() != NULL)
            m_rectStretch.InflateRect(2, 2);
        // With the mouse captured, moves and the button release reach this bar even when the
        // pointer leaves it. EndStretch gives the capture back.
        SetCapture();
        ::SetCursor(StretchCursor());
        return;
    }

    if (!pButton->CanBeDragged() || !pButton->ClosePopupMenu())
    {
        // No drag runs: a later drop (from the command list, say) must not take this
        // button for the one being moved.
        m_pDragButton = NULL;
        return;
    }

    CQVTPToolbarDropSource& dropSource = CQVTPToolbarDropSource::Instance();
    COleDataSource* pSource = new COleDataSource;
    pButton->ExportToDataSource(pSource);
    ShowCommandMessageString(pButton->m_nID);
    // The drop source is a single shared object, so its flags still hold the last drag's results
    // and must be set anew before each drag. m_bDragOutsideBars starts as TRUE; OnDragEnter and
    // OnDragLeave of the bars under the mouse switch it.
    dropSource.m_bDragStarted = FALSE;
    dropSource.m_bEscapePressed = FALSE;
    dropSource.m_bDragOutsideBars = TRUE;
    dropSource.m_dwKeyState = nFlags;
    // Kept in client coordinates like the drop point, since AdjustSeparatorByDrag subtracts one
    // from the other.
    m_ptDragStart = point;
    CRect rectStart = pButton->m_rect;
    ClientToScreen(&rectStart);

    // The handle is copied to a local variable because the member can't be read once the bar
    // object is gone. The check after the drag looks the handle up and compares the result with
    // this pointer, which doesn't touch the object.
    const HWND hwndSelf = m_hWnd;
    const DROPEFFECT effect = DoButtonDragDrop(pSource, rectStart);
    // Gives up the reference held since the object was created. It must come before the early
    // return below, or the data source would leak when the bar is destroyed during the drag.
    pSource->InternalRelease();
    // The drag may have destroyed the bar: nothing more is touched then.
    if (!::IsWindow(hwndSelf) || CWnd::FromHandlePermanent(hwndSelf) != this)
        return;

    // A drop on this bar itself took the button over (and cleared the drag button).
    const BOOL bStillHere = m_pDragButton == pButton && ButtonToIndex(pButton) >= 0;
    CPoint ptNow;
    ::GetCursorPos(&ptNow);
    if (bStillHere && (!dropSource.m_bDragStarted || rectStart.PtInRect(ptNow)))
    {
        // A click, or a drag that came back: the button stays and becomes the hot one.
        m_iHotRequest = -1;
        SetHighlightedButton(ButtonToIndex(pButton));
        m_iSelected = ButtonToIndex(pButton);
        InvalidateButton(m_iSelected);
    }
    // A drag that found no drop target reports no effect (and under Wine the loop may report
    // nothing else at all): Ctrl held at the end still makes it a copy, which leaves the
    // source alone.
    else if (!bStillHere || effect == DROPEFFECT_COPY ||
             (effect == DROPEFFECT_NONE && (dropSource.m_dwKeyState & MK_CONTROL) != 0))
        Invalidate();
    else if (!dropSource.m_bEscapePressed && (effect == DROPEFFECT_MOVE || dropSource.m_bDragOutsideBars) &&
             AllowRemoveDraggedButton(pButton, effect))
    {
        // Moved to another bar, or dropped outside every bar: it leaves this one.
        RemoveButton(ButtonToIndex(pButton));
        // The indexes after the removed button have shifted, so the old selection would point at
        // another button.
        m_iSelected = -1;
        ArrangeButtons();
        Invalidate();
        UpdateSizeToLayout(TRUE);
        if (CWnd* pParent = GetParent())
            pParent->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        AfterButtonsChanged();
    }
    // Reached on each path that leaves the bar alive, so that a later drop from elsewhere isn't
    // taken for a move of this button.
    m_pDragButton = NULL;
    m_ptDragStart = CPoint(0, 0);
}

void CQVTPToolBar::OnCustomizeMouseMove(CPoint point)
{
    if (!m_bStretching || m_pDragButton == NULL)
        return;
    // Narrower than 5 pixels is refused: the frame stays where it was last drawn.
    // OnCustomizeLButtonUp applies the same minimum with its test for more than 4.
    if (point.x - m_pDragButton->m_rect.left >= 5)
    {
        CRect rectNew = m_rectStretch;
        rectNew.right = point.x;
        CClientDC dc(this);
        const CSize sizeFrame(2, 2);
        // Takes the previous frame as well, to erase it before drawing the new one, so
        // m_rectStretch must hold exactly what was drawn last.
        dc.DrawDragRect(rectNew, sizeFrame, m_rectStretch, sizeFrame);
        m_rectStretch = rectNew;
    }
    ::SetCursor(StretchCursor());
}

void CQVTPToolBar::OnCustomizeLButtonUp(CPoint point)
{
    if (!m_bStretching)
        return;
    CQVTPToolbarButton* pButton = m_pDragButton;
    if (pButton != NULL)
    {
        const int nWidth = point.x - pButton->m_rect.left;
        // The width is applied only when the edge really moved. For a button from 100 to 180, a
        // release at 200 gives a width of 100, while a release at 184 is only 4 pixels off and
        // changes nothing, so a plain click on the edge keeps the old width.
        if (nWidth > 4 && abs(point.x - pButton->m_rect.right) > kStretchZone)
        {
            pButton->SetControlWidth(nWidth);
            AdjustLayout();
        }
    }
    // Runs whether or not a width was applied, because the frame and the capture must go in either
    // case.
    EndStretch();
    UpdateSizeToLayout(TRUE);
}

// Resets the stretch state first, so that it is also correct for a bar without a window. The full
// repaint then removes the tracking frame from the screen.
void CQVTPToolBar::EndStretch()
{
    m_rectStretch.SetRectEmpty();
    m_pDragButton = NULL;
    m_bStretching = FALSE;
    if (GetSafeHwnd() == NULL)
        return;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    // Releases the capture only if this bar holds it, so that another window's capture isn't taken
    // away. The release itself sends a capture message, and by then the stretch flag is already
    // off.
    if (GetCapture() == this)
        ReleaseCapture();
}

BOOL CQVTPToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // During a stretch the cursor keeps its shape wherever the mouse is, even away from the
    // button's edge.
    if (m_bStretching)
    {
        ::SetCursor(StretchCursor());
        return TRUE;
    }
    // Outside a stretch the sizing cursor appears only over the right edge zone of the selected
    // control button. Returning TRUE stops further handling, which would otherwise set the cursor
    // back.
    if (IsCustomizeMode() && !m_bLocked)
    {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        CQVTPToolbarButton* pSelected = GetButton(m_iSelected);
        if (pSelected != NULL && pSelected->HasControlWindow() && pSelected->m_rect.PtInRect(point) &&
            point.x >= pSelected->m_rect.right - kStretchZone)
        {
            ::SetCursor(StretchCursor());
            return TRUE;
        }
    }
    return CQVTPControlBar::OnSetCursor(pWnd, nHitTest, message);
}

void CQVTPToolBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CQVTPControlBar::OnShowWindow(bShow, nStatus);
    if (!IsCustomizeMode() || m_bLocked)
        return;
    if (CQVTPToolbarCustomize* pSheet = CQVTPToolbarCustomize::GetCurrent())
        pSheet->OnToolbarShowChanged(this, bShow);
    // A hidden bar can't keep the selection, since its selected button would no longer be seen.
    if (!bShow && Statics().pSelectedToolbar == this)
    {
        Statics().pSelectedToolbar = NULL;
        m_iSelected = -1;
    }
}

// ---- drops --------------------------------------------------------------------------------

DWORD CQVTPToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // No insertion point is known yet; the call to OnDragOver below computes the first one.
    // Clearing the flag tells the drag source that the mouse is over a bar, so a release here
    // doesn't count as a drop outside all bars.
    m_iInsert = -1;
    CQVTPToolbarDropSource::Instance().m_bDragOutsideBars = FALSE;
    return OnDragOver(pDataObject, dwKeyState, point);
}

DWORD CQVTPToolBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bLocked)
        return DROPEFFECT_NONE;
    // A temporary button is built from the data just to ask whether it accepts this bar, and it is
    // deleted right after. This happens for each mouse move, so CanBeDroppedOn must not keep the
    // pointer.
    CQVTPToolbarButton* pButton = CQVTPToolbarButton::CreateFromDataObject(pDataObject);
    if (pButton == NULL)
        return DROPEFFECT_NONE;
    const BOOL bAllowed = pButton->CanBeDroppedOn(this);
    delete pButton;
    if (!bAllowed)
        return DROPEFFECT_NONE;

    m_bDragCopy = (dwKeyState & MK_CONTROL) != 0;
    // A drag from another bar (or the sheet) takes this bar's selection away.
    if (m_pDragButton == NULL && m_iSelected >= 0)
    {
        const int iOld = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(iOld);
    }

    CRect rectMarker;
    const int iInsert = CalcDropMarkerRect(point, rectMarker);
    // Repaints only when the marker has moved, which avoids flicker while the mouse travels within
    // one half of a button.
    if (rectMarker != m_rectInsertMarker)
    {
        CRect rectOld = m_rectInsertMarker;
        rectOld.InflateRect(2, 2);
        // Set before UpdateWindow, so that the paint it causes draws the marker at its new place.
        m_iInsert = iInsert;
        m_rectInsertMarker = rectMarker;
        InvalidateRect(rectOld);
        InvalidateRect(rectMarker);
        UpdateWindow();
    }
    // Stored even when the marker stays put, because one edge can stand for two indexes. With
    // buttons 0 and 2 touching at x = 40 and a hidden button 1 between them, x = 35 gives index 1
    // and x = 45 gives index 2, both with the marker at 40.
    m_iInsert = iInsert;

    const int iHot = HitTest(point);
    if (iHot != m_iHighlighted)
    {
        m_iHotRequest = -1;
        SetHighlightedButton(iHot);
    }
    if (m_iInsert < 0)
        return DROPEFFECT_NONE;
    return m_bDragCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CQVTPToolBar::OnDragLeave()
{
    CRect rectOld = m_rectInsertMarker;
    rectOld.InflateRect(2, 2);
    // Emptied before the repaint, because DrawInsertMarker draws nothing for an empty rectangle
    // and the old marker vanishes. OnDrop calls this method too, for the same cleanup.
    m_rectInsertMarker.SetRectEmpty();
    if (GetSafeHwnd() != NULL)
    {
        InvalidateRect(rectOld);
        UpdateWindow();
    }
    m_iInsert = -1;
    CQVTPToolbarDropSource::Instance().m_bDragOutsideBars = TRUE;
}

BOOL CQVTPToolBar::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    // Copied first, as OnDragLeave below sets the member back to -1. A negative index means the
    // last position offered no place to insert, and the drop is refused.
    int iInsert = m_iInsert;
    if (iInsert < 0)
        return FALSE;
    // Non-NULL only when the drag began on this same bar. Clearing the member tells
    // OnCustomizeLButtonDown, still waiting in its drag loop, that the drop was dealt with here
    // and that it must not remove the button itself.
    CQVTPToolbarButton* pDragged = m_pDragButton;
    m_pDragButton = NULL;
    OnDragLeave();

    // Dropped onto itself: nothing moves (and the source leaves the button alone, as the
    // drag button is cleared).
    if (pDragged != NULL && HitTest(point) == ButtonToIndex(pDragged) && ButtonToIndex(pDragged) >= 0)
        return FALSE;

    CQVTPToolbarButton* pButton = CreateDroppedButton(pDataObject);
    if (pButton == NULL)
        return FALSE;
    // The button may refuse the insertion. The drop still counts as handled, and the new object is
    // deleted here because no bar has taken it.
    if (!pButton->OnBeforeDrop(this))
    {
        delete pButton;
        return TRUE;
    }
    // A button from the sheet's command list moves nothing; otherwise a drop that reports no
    // effect is a move unless Ctrl was held over the bar.
    const BOOL bFromCommandList = pButton->m_bDragFromCollection;
    // The mark belongs to the drag only; once on the bar, the button is like any other and a later
    // drag of it must be able to move it.
    pButton->m_bDragFromCollection = FALSE;
    const BOOL bMove = dropEffect == DROPEFFECT_MOVE || (dropEffect == DROPEFFECT_NONE && !m_bDragCopy);

    // The drop arrives as a new button object, so moving within the bar means removing the old
    // button and inserting the new one. A copy, or a command from the list, skips this and only
    // inserts.
    if (pDragged != NULL && !bFromCommandList && bMove)
    {
        const int iDragged = ButtonToIndex(pDragged);
        if (iDragged >= 0 && (iInsert == iDragged || iInsert == iDragged + 1))
        {
            // Right before or after itself: a separator before it comes or goes.
            delete pButton;
            AdjustSeparatorByDrag(pDragged, m_ptDragStart, point);
            return TRUE;
        }
        if (iDragged >= 0)
        {
            RemoveButton(iDragged);
            // Removing an earlier button shifts the target down by one. Moving A in A B C D to
            // just before D starts with index 3; after the removal it becomes 2, which gives B C A
            // D.
            if (iDragged < iInsert)
                iInsert--;
            iInsert = std::min(iInsert, GetCount());
        }
    }

    // A negative result means the bar didn't take the button, so it is still owned here and must
    // be deleted.
    if (InsertButton(pButton, iInsert) < 0)
    {
        delete pButton;
        return FALSE;
    }
    AfterButtonsChanged();
    m_iSelected = -1;
    Invalidate();
    if (CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, GetParent()))
        pPopup->Invalidate();
    return TRUE;
}

// Returns a new button that the caller owns, or NULL when the data holds no button or the user
// cancels the appearance dialog. OnDrop then inserts it or deletes it.
CQVTPToolbarButton* CQVTPToolBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    CQVTPToolbarButton* pButton = CQVTPToolbarButton::CreateFromDataObject(pDataObject);
    if (pButton == NULL)
        return NULL;
    pButton->m_strText = BeforeTab(pButton->m_strText);
    if (pButton->m_bDragFromCollection)
    {
        // From the sheet's command list: the image alone, or the appearance dialog first
        // when there is neither an image nor a text.
        pButton->m_bImage = TRUE;
        pButton->m_bText = FALSE;
        if (pButton->GetImage() == -1 && pButton->m_strText.IsEmpty() && !EditButtonAppearance(pButton))
        {
            delete pButton;
            return NULL;
        }
    }
    // Checked last, because the dialog above may have given the button an image. A button with
    // neither a standard nor a user image shows its text, as an image-only button would appear
    // blank.
    if (pButton->m_iImage < 0 && pButton->m_iUserImage < 0)
    {
        pButton->m_bText = TRUE;
        pButton->m_bImage = FALSE;
    }
    return pButton;
}

// Runs the dialog modally and reports TRUE only for OK. The callers rely on that to delete a new
// button or to restore the old flags after a cancel.
BOOL CQVTPToolBar::EditButtonAppearance(CQVTPToolbarButton* pButton)
{
    if (pButton == NULL)
        return FALSE;
    CButtonAppearanceDlg dlg(pButton, GetUserImages(), this, 0, UsesGlobalButtonSize(pButton));
    return dlg.DoModal() == IDOK;
}

// Finds the index at which a drop at the given client point would insert, and the marker rectangle
// for it. Returns -1 with an empty rectangle when the point matches no place. The point is tied to
// the nearer edge of the button under it, and the marker is centred on that edge.
int CQVTPToolBar::CalcDropMarkerRect(CPoint point, CRect& rectMarker)
{
    rectMarker.SetRectEmpty();
    CRect rectClient;
    GetClientRect(&rectClient);
    const BOOL bHorz = IsHorizontal();
    const int nCount = GetCount();
    // A bar that holds nothing but the customize button is treated as empty: the insertion goes to
    // index 0, ahead of that button.
    const BOOL bOnlyChevron = nCount == 1 && m_pCustomizeBtn != NULL;

    // These buttons can't serve as a reference for the marker. They still keep their index, which
    // is why the loops below advance i for them as well.
    auto skipped = [this, bHorz](const CQVTPToolbarButton* pButton) -> BOOL {
        if (pButton == m_pCustomizeBtn)
            return TRUE;
        return bHorz && (!pButton->IsVisible() || pButton->m_bIsHidden || pButton->m_rect.IsRectEmpty()) ? TRUE : FALSE;
    };

    int iIndex = -1;
    int nEdge = 0; // the edge the marker sits on (x for horizontal bars, y for vertical ones)
    if (nCount == 0 || bOnlyChevron)
    {
        iIndex = 0;
        nEdge = bHorz ? rectClient.left : rectClient.top;
    }
    else if (bHorz)
    {
        const int nRowHeight = GetRowHeight();
        // The row pitch: the row height plus the gap to the first button wholly below another.
        int nPitch = 2 * nRowHeight;
        const CQVTPToolbarButton* pFirstShown = NULL;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL && nPitch == 2 * nRowHeight;)
        {
            const CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
            if (skipped(pButton))
                continue;
            if (pFirstShown == NULL)
            {
                pFirstShown = pButton;
                continue;
            }
            for (POSITION pos2 = m_Buttons.GetHeadPosition(); pos2 != NULL;)
            {
                const CQVTPToolbarButton* pAbove = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos2));
                if (pAbove == pButton)
                    break;
                if (!skipped(pAbove) && pButton->m_rect.top >= pAbove->m_rect.bottom)
                {
                    nPitch = nRowHeight + pButton->m_rect.top - pAbove->m_rect.bottom;
                    break;
                }
            }
        }
        // Points above the client area count as row 0, and the lower limit of 1 prevents a
        // division by zero when the row height is 0.
        const int nPointRow = std::max<int>(point.y, 0) / std::max(nPitch, 1);

        int nRow = 0;
        const CQVTPToolbarButton* pPrev = NULL;
        int iPrev = -1;
        int i = 0;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
        {
            const CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
            if (skipped(pButton))
                continue;
            // A button that starts at or below the bottom of the one before it opens a new row;
            // button heights within a row needn't be equal.
            if (pPrev != NULL && pButton->m_rect.top >= pPrev->m_rect.bottom)
            {
                // A new row: a point right of the last button of its row goes after it.
                if (nRow == nPointRow)
                {
                    iIndex = iPrev + 1;
                    nEdge = pPrev->m_rect.right;
                    break;
                }
                nRow++;
            }
            if (nRow == nPointRow)
            {
                const CRect& r = pButton->m_rect;
                // The point lies in a gap before this button, so the insertion goes in front of
                // it.
                if (r.left > point.x)
                {
                    iIndex = i;
                    nEdge = r.left;
                    break;
                }
                if (point.x >= r.left && point.x < r.right)
                {
                    // For a button from 20 to 40, x = 31 is 9 from the right edge and 11 from the
                    // left, so the insertion goes after it. At x = 30 the distances are equal and
                    // it goes before.
                    if (r.right - point.x < point.x - r.left)
                    {
                        iIndex = i + 1;
                        nEdge = r.right;
                    }
                    else
                    {
                        iIndex = i;
                        nEdge = r.left;
                    }
                    break;
                }
            }
            pPrev = pButton;
            iPrev = i;
        }
        // The last row has no row after it to trigger the check inside the loop, so a point to the
        // right of its last button is handled here.
        if (iIndex < 0 && pPrev != NULL && nRow == nPointRow)
        {
            iIndex = iPrev + 1;
            nEdge = pPrev->m_rect.right;
        }
    }
    else
    {
        int i = 0;
        BOOL bAny = FALSE;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
        {
            const CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
            if (pButton == m_pCustomizeBtn)
                continue;
            bAny = TRUE;
            const CRect& r = pButton->m_rect;
            if (r.top > point.y)
            {
                iIndex = i;
                nEdge = r.top;
                break;
            }
            if (point.y >= r.top && point.y < r.bottom)
            {
                if (r.bottom - point.y < point.y - r.top)
                {
                    iIndex = i + 1;
                    nEdge = r.bottom;
                }
                else
                {
                    iIndex = i;
                    nEdge = r.top;
                }
                break;
            }
        }
        (void)bAny;
    }

    if (iIndex < 0)
        return -1;
    // Nothing is inserted behind the customize button: with 5 buttons including it, index 5
    // becomes 4. Only the index changes; the marker keeps the edge found above.
    if (m_pCustomizeBtn != NULL && iIndex == nCount)
        iIndex = std::max(nCount - 1, 0);

    rectMarker = rectClient;
    if (bHorz)
    {
        // Centres the 6 pixel marker on the edge: an edge at 50 gives 47 to 53. At the ends of the
        // bar it is shifted inwards as a whole, so it keeps its full width.
        rectMarker.left = std::max<int>(nEdge - kMarkerWidth / 2, rectClient.left);
        rectMarker.right = rectMarker.left + kMarkerWidth;
        if (rectMarker.right > rectClient.right)
            rectMarker.OffsetRect(rectClient.right - rectMarker.right, 0);
    }
    else
    {
        rectMarker.top = std::max<int>(nEdge - kMarkerWidth / 2, rectClient.top);
        rectMarker.bottom = rectMarker.top + kMarkerWidth;
        if (rectMarker.bottom > rectClient.bottom)
            rectMarker.OffsetRect(0, rectClient.bottom - rectMarker.bottom);
    }
    return iIndex;
}

// Draws an I-shaped marker, two pixels thick, across the bar. Each pass adds one line to the stem
// and one to each end piece, and the second line of an end piece is one pixel shorter on both
// sides, which gives slanted ends.
void CQVTPToolBar::DrawInsertMarker(CDC* pDC)
{
    if (m_rectInsertMarker.IsRectEmpty())
        return;
    const CRect& r = m_rectInsertMarker;
    CPen* pOldPen = pDC->SelectObject(&m_penMarker);
    for (int i = 0; i < 2; i++)
    {
        if (IsHorizontal())
        {
            // For a marker from 47 to 53 the two passes draw the stem at x = 49 and x = 50.
            const int x = (r.left + r.right) / 2 + i - 1;
            pDC->MoveTo(x, r.top);
            pDC->LineTo(x, r.bottom);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.right - i, r.top + i);
            pDC->MoveTo(r.left + i, r.bottom - i - 1);
            pDC->LineTo(r.right - i, r.bottom - i - 1);
        }
        else
        {
            const int y = (r.top + r.bottom) / 2 + i - 1;
            pDC->MoveTo(r.left, y);
            pDC->LineTo(r.right, y);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.left + i, r.bottom - i);
            pDC->MoveTo(r.right - i - 1, r.top + i);
            pDC->LineTo(r.right - i - 1, r.bottom - i);
        }
    }
    // The pen is a member of the bar, so it has to be selected out of the caller's device context
    // again.
    pDC->SelectObject(pOldPen);
}

// Turns a short drag of a button, which doesn't change its place, into a separator change: towards
// the start of the bar removes the separator before it, towards the end adds one. From x = 100, a
// drop at 93 removes, one at 107 adds and one at 105 does nothing.
void CQVTPToolBar::AdjustSeparatorByDrag(CQVTPToolbarButton* pButton, CPoint ptStart, CPoint ptEnd)
{
    const int iButton = ButtonToIndex(pButton);
    // The first button has nothing before it to separate from, and -1 means the button isn't on
    // this bar.
    if (iButton < 1)
        return;
    const int nDelta = IsHorizontal() ? ptEnd.x - ptStart.x : ptEnd.y - ptStart.y;
    if (abs(nDelta) < kSeparatorDrag)
        return;
    CQVTPToolbarButton* pBefore = GetButton(iButton - 1);
    if (nDelta < 0)
    {
        if (IsSeparator(pBefore) && pBefore->IsVisible())
            RemoveButton(iButton - 1);
    }
    else if (!IsSeparator(pBefore))
        InsertSeparator(iButton);
    AdjustLayout();
    m_iSelected = -1;
    Invalidate();
}

// ---- the customize context menu ---------------------------------------------------------------

void CQVTPToolBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // Outside customize mode the base class shows its own menu. In the mode, the button under the
    // point is selected first and then gets the customize menu, whose commands work on that
    // selection.
    const BOOL bCustomizing = IsCustomizeMode();
    if (bCustomizing && m_bLocked)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    if (m_bDragging || m_bStretching)
        return;
    m_iHotRequest = -1;
    SetHighlightedButton(-1);

    // Windows sends -1, -1 when the menu was asked for by keyboard. The menu then opens 5 pixels
    // inside the bar's top left corner, and that corner also decides which button is meant.
    const BOOL bFromKeyboard = point.x == -1 && point.y == -1;
    if (!bCustomizing)
    {
        if (bFromKeyboard && m_iHighlighted >= 0)
        {
            CancelButtonPress();
            RestoreFocus();
        }
        CQVTPControlBar::OnContextMenu(pWnd, point);
        return;
    }

    SetFocus();
    CPoint ptClient = point;
    if (bFromKeyboard)
    {
        CRect rectClient;
        GetClientRect(&rectClient);
        ptClient = rectClient.TopLeft();
        point = ptClient + CPoint(5, 5);
        ClientToScreen(&point);
    }
    else
        ScreenToClient(&ptClient);

    const int iOld = m_iSelected;
    const int iButton = HitTest(ptClient);
    // Must be set before the menu opens, because OnCustomizeCommand knows its button only through
    // m_iSelected.
    m_iSelected = iButton;
    InvalidateButton(iOld);
    InvalidateButton(iButton);
    MakeSelectedToolbar();
    CQVTPToolbarButton* pButton = GetButton(iButton);
    if (pButton == NULL)
        return;
    if (!pButton->IsCustomizableCommand())
    {
        m_iSelected = -1;
        InvalidateButton(iButton);
        return;
    }
    if (!pButton->CanBeDragged())
        return;

    CMenu menu;
    if (!menu.LoadMenu(kCustomizeMenuId))
        return;
    // The submenu belongs to the loaded menu, which is destroyed with the local object.
    // TrackPopupMenu returns only after the menu has closed, so the submenu lives long enough.
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == NULL)
        return;
    if (pButton->IsLocked())
        pPopup->EnableMenuItem(CmdResetToDefault, MF_BYCOMMAND | MF_GRAYED);
    PrepareCustomizeMenu(pButton, pPopup);
    CQVTPToolbarButton* pPrev = GetButton(iButton - 1);
    // A hidden neighbour can't show the start of a group, so the command is not offered.
    if (pPrev != NULL && !pPrev->IsVisible())
        pPopup->EnableMenuItem(CmdStartGroup, MF_BYCOMMAND | MF_GRAYED);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Sets the checks and grayed items to match the button. A button that returns TRUE from
// OnPrepareCustomizeMenu has arranged the image and text items itself; the group item at the end
// is set for all buttons.
BOOL CQVTPToolBar::PrepareCustomizeMenu(CQVTPToolbarButton* pButton, CMenu* pMenu)
{
    if (pButton == NULL || pMenu == NULL)
        return FALSE;
    if (!pButton->OnPrepareCustomizeMenu(pMenu))
    {
        if (!pButton->m_bImage || pButton->GetImage() < 0)
            pMenu->EnableMenuItem(CmdCopyImage, MF_BYCOMMAND | MF_GRAYED);
        if (pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
            pMenu->EnableMenuItem(CmdResetToDefault, MF_BYCOMMAND | MF_GRAYED);
        // Text below the image counts only on a horizontal bar. There the button is shown as image
        // with text, and the choice of image alone is grayed.
        const BOOL bTextBelow = pButton->m_bTextBelow && IsHorizontal();
        UINT uiChecked = CmdImage;
        if ((pButton->m_bText || bTextBelow) && pButton->m_bImage)
            uiChecked = CmdImageAndText;
        else if (pButton->m_bText)
            uiChecked = CmdText;
        pMenu->CheckMenuItem(uiChecked, MF_BYCOMMAND | MF_CHECKED);
        if (bTextBelow)
            pMenu->EnableMenuItem(CmdImage, MF_BYCOMMAND | MF_GRAYED);
        // In menu mode items always carry text, so the three display choices are grayed. The flag
        // is also set on the button itself, not just reflected in the menu.
        if (m_bMenuMode)
        {
            pMenu->EnableMenuItem(CmdImage, MF_BYCOMMAND | MF_GRAYED);
            pMenu->EnableMenuItem(CmdText, MF_BYCOMMAND | MF_GRAYED);
            pMenu->EnableMenuItem(CmdImageAndText, MF_BYCOMMAND | MF_GRAYED);
            pButton->m_bText = TRUE;
        }
    }
    const int iButton = ButtonToIndex(pButton);
    if (iButton == 0)
        pMenu->EnableMenuItem(CmdStartGroup, MF_BYCOMMAND | MF_GRAYED);
    else if (IsSeparator(GetButton(iButton - 1)))
        pMenu->CheckMenuItem(CmdStartGroup, MF_BYCOMMAND | MF_CHECKED);
    return TRUE;
}

// Applies a command of the customize menu to the selected button. The changes are made in place,
// and the layout is redone afterwards because a different image, text or separator alters the
// sizes.
void CQVTPToolBar::OnCustomizeCommand(UINT nID)
{
    CQVTPToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == NULL)
        return;
    CQVTPToolBarStatics& s = Statics();
    const BOOL bUserTool = g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->IsUserToolCmd(pButton->m_nID);

    // The text from the resource when the button has none; FALSE when it stays empty.
    auto ensureText = [this, pButton]() -> BOOL {
        if (pButton->m_strText.IsEmpty())
            SetButtonTextFromResource(pButton);
        return !pButton->m_strText.IsEmpty();
    };

    switch (nID)
    {
    case CmdResetToDefault:
        // The entry of a user tool doesn't come from a resource, so there is no default to return
        // to.
        if (bUserTool)
            break;
        {
            int iDefault = -1;
            if (s.DefaultImages.Lookup(pButton->m_nID, iDefault))
            {
                pButton->m_bUserButton = FALSE;
                pButton->SetImage(iDefault);
                pButton->m_bImage = TRUE;
            }
            else
                pButton->m_bImage = FALSE;
            // Text is turned on when there is no default image, since the button would otherwise
            // show nothing, and in menu mode regardless.
            if (m_bMenuMode || !pButton->m_bImage)
                pButton->m_bText = TRUE;
            // Emptied before loading, so a text typed by the user is gone whatever the resource
            // provides.
            pButton->m_strText.Empty();
            SetButtonTextFromResource(pButton);
            AdjustLayout();
            CQVTPCommandManager::GetInstance()->ClearCmdImage(pButton->m_nID);
            Invalidate();
        }
        break;

    case CmdCopyImage:
        if (bUserTool)
        {
            if (CQVTPUserTool* pTool = g_pQVTPUserToolsManager->FindTool(pButton->m_nID))
                pTool->CopyIconToClipboard();
        }
        else
        {
            // The image index is only meaningful within its own list, so the flag picks between
            // the user's images and the shared ones. The user list may not exist.
            CQVTPToolBarImages* pImages = pButton->m_bUserButton ? s.pUserImages : &s.Images;
            if (pImages != NULL)
                pImages->CopyOneToClipboard(pButton->GetImage());
        }
        break;

    case CmdDelete:
        // The button must not be used after this call; the code that follows works on the bar
        // only.
        RemoveButton(m_iSelected);
        m_iSelected = -1;
        RecalcLayoutNow();
        break;

    case CmdAppearance:
        ensureText();
        if (EditButtonAppearance(pButton))
        {
            AdjustLayout();
            UpdateSizeToLayout(TRUE);
            Invalidate();
        }
        break;

    case CmdImage:
    {
        // Kept for the case that the button has no image and the user cancels the dialog for
        // choosing one; the button then looks as it did before.
        const BOOL bOldText = pButton->m_bText, bOldImage = pButton->m_bImage;
        pButton->m_bImage = TRUE;
        pButton->m_bText = FALSE;
        if (pButton->GetImage() < 0 && !EditButtonAppearance(pButton))
        {
            pButton->m_bText = bOldText;
            pButton->m_bImage = bOldImage;
        }
        AdjustLayout();
        UpdateSizeToLayout(TRUE);
        break;
    }

    case CmdText:
        pButton->m_bText = TRUE;
        pButton->m_bImage = FALSE;
        // A button without any text, not even in the resource, can't be shown as text. The beep
        // reports it and the button goes to image only.
        if (!ensureText())
        {
            ::MessageBeep((UINT)-1);
            pButton->m_bText = FALSE;
            pButton->m_bImage = TRUE;
        }
        AdjustLayout();
        UpdateSizeToLayout(TRUE);
        break;

    case CmdImageAndText:
    {
        const BOOL bOldText = pButton->m_bText, bOldImage = pButton->m_bImage;
        pButton->m_bText = TRUE;
        pButton->m_bImage = TRUE;
        // Both parts are needed: a missing image leads to the dialog, with the old flags restored
        // on cancel, and a missing text leaves the image alone.
        if (pButton->GetImage() < 0 && !EditButtonAppearance(pButton))
        {
            pButton->m_bText = bOldText;
            pButton->m_bImage = bOldImage;
        }
        else if (!ensureText())
        {
            ::MessageBeep((UINT)-1);
            pButton->m_bText = FALSE;
            pButton->m_bImage = TRUE;
        }
        AdjustLayout();
        break;
    }

    case CmdStartGroup:
    {
        CQVTPToolbarButton* pPrev = GetButton(m_iSelected - 1);
        if (pPrev == NULL)
            break;
        // The command works as a toggle: without a separator before the button it inserts one,
        // otherwise it removes the one that is there.
        if (!IsSeparator(pPrev))
        {
            if (InsertSeparator(m_iSelected) >= 0)
                m_iSelected++;
        }
        else if (pPrev->IsVisible())
            RemoveButton(m_iSelected - 1);
        AdjustLayout();
        break;
    }

    case CmdNewMenu:
    {
        CQVTPToolbarMenuButton* pMenuButton = new CQVTPToolbarMenuButton;
        pMenuButton->m_bText = TRUE;
        pMenuButton->m_bImage = FALSE;
        // The new button belongs to this method until the bar accepts it, so both a cancelled
        // dialog and a failed insertion delete it.
        if (!EditButtonAppearance(pMenuButton))
        {
            delete pMenuButton;
            break;
        }
        const int iAt = InsertButton(pMenuButton, m_iSelected);
        if (iAt < 0)
        {
            delete pMenuButton;
            break;
        }
        m_iSelected = iAt;
        AdjustLayout();
        Invalidate();
        // Opens the new menu at once, after the layout has given the button its place on the bar.
        pMenuButton->OnClick(this, FALSE);
        m_iSelected = ButtonToIndex(pMenuButton); // the opening menu moved the hot button
        break;
    }
    }
}

// ---- the reset ------------------------------------------------------------------------------

BOOL CQVTPToolBar::RestoreOriginalState()
{
    // An ID of 0 means the bar has no resource to go back to, and FALSE is returned with the bar
    // unchanged.
    if (m_uiOriginalResID == 0)
        return FALSE;
    // The current lock state is passed along, so that a reset doesn't lock or unlock the bar.
    const BOOL bLoaded = LoadToolBarEx(m_uiOriginalResID, ImageIds(), m_bLocked);
    if (GetSafeHwnd() != NULL)
    {
        AdjustLayout();
        // A floating bar may have a different size after the reset, so its frame is laid out again
        // to fit.
        if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
            pMiniFrame->RecalcLayout();
        Invalidate();
    }
    return bLoaded;
}

LRESULT CQVTPToolBar::OnResetPrompt(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    CQVTPLocalResource scope;
    CString strName;
    GetWindowText(strName);
    strName.Trim();
    // A bar without a title, or with only blanks, gets a substitute name so that the question
    // still reads properly.
    if (strName.IsEmpty())
        strName.LoadString(kUntitledId);
    CString strFormat, strPrompt;
    strFormat.LoadString(kResetToolbarPromptId);
    // The format string from the resource must contain exactly one string placeholder, for the
    // bar's name.
    strPrompt.Format(strFormat, (LPCTSTR)strName);
    // The bar is rebuilt only after the user confirms with OK, because the changes made to its
    // buttons are lost.
    if (AfxMessageBox(strPrompt, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK)
        RestoreOriginalState();
    return 0;
}
