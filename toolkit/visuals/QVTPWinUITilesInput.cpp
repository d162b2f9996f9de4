// The tile board with the user: hit testing, hot and pressed items, clicks and the messages
// they post, views opened in place of the tiles, dragging tiles to a new place, keyboard
// and Tab order, wheel and pan scrolling, tips, screen readers and the settings key.
#include "QVTPWinUITiles.h"
#include "QVTPGestureConfig.h"
#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRegistry.h"
#include "QVTPTagManager.h"
#include "QVTPVisualCollector.h"
#include "QVTPVisualConstructor.h"
#include "QVTPVisualContainerCtrl.h"
#include "QVTPVisualsSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

// ---- views ---------------------------------------------------------------------------------

CWnd* CQVTPWinUIBaseObject::CreateView(CQVTPWinUITiles* pBoard)
{
    // A class that is not a window makes no view (and no object is made for it).
    if (m_pViewClass == NULL || pBoard == NULL || !m_pViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return NULL;
    // The view will be a child of the board's owner window, so a live owner is required. This is
    // checked before the object is made, which leaves nothing to free on the early return.
    CWnd* pHost = pBoard->GetOwner();
    if (pHost == NULL || !::IsWindow(pHost->GetSafeHwnd()))
        return NULL;
    CObject* pObject = m_pViewClass->CreateObject();
    // CreateObject gives NULL for a class that cannot be created dynamically. The downcast passes
    // that on, and deleting a NULL object below does nothing.
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pObject);
    if (pWnd == NULL)
    {
        delete pObject;
        return NULL;
    }
    const CRect rect = (CRect)pBoard->GetTilesArea();
    if (CQVTPVisualContainerCtrl* pCtrl = DYNAMIC_DOWNCAST(CQVTPVisualContainerCtrl, pWnd))
    {
        // The description is loaded before the window is created, so the container already has its
        // content when Create runs. A resource ID of 0 means that no description is loaded.
        if (m_nViewResID != 0)
            pCtrl->GetVisualContainer()->LoadFromXML(m_nViewResID);
    }
    if (CQVTPBaseVisualCtrl* pCtrl = DYNAMIC_DOWNCAST(CQVTPBaseVisualCtrl, pWnd))
    {
        // The style has no WS_VISIBLE: the view stays hidden until OpenView has told the target
        // about it and then shows it.
        if (!pCtrl->Create(rect, pHost, 1, WS_CHILD))
        {
            delete pWnd;
            return NULL;
        }
        return pWnd;
    }
    // Any other window class gets no window here; OnCreateCustomView has to make it. The result is
    // not checked at this point, because OpenView tests for a window and deletes the object if
    // there is none.
    pBoard->OnCreateCustomView(pWnd, this);
    return pWnd;
}

// The member is cleared before the window goes, so code that runs during DestroyWindow already
// finds a board without a view. The board owns the CWnd object and deletes it here, so a view
// class must not delete itself when its window is destroyed.
void CQVTPWinUITiles::DestroyViewWindow()
{
    CWnd* pWnd = m_pWndView;
    m_pWndView = NULL;
    if (pWnd == NULL)
        return;
    if (::IsWindow(pWnd->GetSafeHwnd()))
        pWnd->DestroyWindow();
    delete pWnd;
}

BOOL CQVTPWinUITiles::OpenView(CQVTPWinUIBaseObject* pItem)
{
    if (pItem == NULL)
        return FALSE;
    // At most one view is open. Asking for the item that is already shown keeps its window and
    // sends no message; for another item the old view is destroyed before the new one is made.
    if (m_pWndView != NULL)
    {
        if (m_pViewItem == pItem)
            return TRUE;
        DestroyViewWindow();
    }
    m_pViewItem = NULL;
    CWnd* pWnd = pItem->CreateView(this);
    if (pWnd == NULL)
        return FALSE;
    if (!::IsWindow(pWnd->GetSafeHwnd()))
    {
        delete pWnd; // a custom view that made no window is not kept
        return FALSE;
    }
    m_pWndView = pWnd;
    m_pViewItem = pItem;
    // Remembered for CloseView, which moves the focus back to this item only if the view was
    // opened from the focused one.
    m_bViewFromFocused = pItem == m_pFocused;
    // Hidden tiles are skipped by HitTestTile and by the searches for the first and last tile, so
    // neither the mouse nor the keyboard finds them behind the view.
    for (INT_PTR i = 0; i < m_lstTiles.GetSize(); i++)
        m_lstTiles[i]->SetVisible(FALSE);
    // A board without a caption stays without one while the view is open. Otherwise the view's own
    // caption is used, or the item's name if that is empty; CloseView puts m_strSavedCaption back.
    if (!m_strCaption.IsEmpty())
        m_strCaption = pItem->m_strViewCaption.IsEmpty() ? pItem->m_strName : pItem->m_strViewCaption;
    ShowBackButton(TRUE, NULL);
    pWnd->SetFocus();
    // This is sent, not posted, so the target can set up the view while it is still hidden. Its
    // handler may also close the view, which deletes pWnd; that is why the member, and not the
    // local pointer, is tested before the window is shown.
    SendToTarget(QVTM_ON_CREATE_WINUI_VIEW, (LPARAM)pWnd);
    if (m_pWndView != NULL && ::IsWindow(m_pWndView->GetSafeHwnd()))
        m_pWndView->ShowWindow(SW_SHOWNOACTIVATE);
    SetDirty(TRUE, TRUE);
    return TRUE;
}

void CQVTPWinUITiles::CloseView()
{
    DestroyViewWindow();
    for (INT_PTR i = 0; i < m_lstTiles.GetSize(); i++)
        m_lstTiles[i]->SetVisible(TRUE);
    m_strCaption = m_strSavedCaption;
    ShowBackButton(FALSE, NULL);
    // The target is told after the view window is gone and the tiles are visible again.
    // m_pViewItem is still set during the call because the focus step below needs it.
    SendToTarget(QVTM_ON_CLOSE_WINUI_VIEW, 0);
    if (m_bViewFromFocused && m_pViewItem != NULL)
        SetFocusedItem(m_pViewItem);
    m_pViewItem = NULL;
    SetDirty(TRUE, TRUE);
    if (m_bViewFromFocused)
    {
        // The item the view was opened from may lie outside the visible area of the restored
        // board, so it is scrolled into view. The flag is then cleared, so that a later close does
        // not move the focus by mistake.
        EnsureVisible(m_pFocused);
        m_bViewFromFocused = FALSE;
    }
}

// ---- messages to the owner -----------------------------------------------------------------

CWnd* CQVTPWinUITiles::GetMessageTarget() const
{
    // The target is the window that owns the host, as with a popup, or else the host's parent. The
    // host itself is not used. With neither, the result is NULL: messages are dropped without
    // notice and OnClickTile does nothing.
    if (!HasOwnerWindow())
        return NULL;
    HWND hHost = m_pWndOwner->GetSafeHwnd();
    HWND hTarget = ::GetWindow(hHost, GW_OWNER);
    if (hTarget == NULL)
        hTarget = ::GetParent(hHost);
    return hTarget != NULL && ::IsWindow(hTarget) ? CWnd::FromHandle(hTarget) : NULL;
}

void CQVTPWinUITiles::PostToTarget(UINT nMessage, LPARAM lParam)
{
    // The message is queued and handled after the click code has returned, so an item passed in
    // lParam must still exist by then. The WPARAM carries the board's ID, by which one target can
    // tell several boards apart.
    CWnd* pTarget = GetMessageTarget();
    if (pTarget != NULL)
        pTarget->PostMessage(nMessage, (WPARAM)GetID(), lParam);
}

void CQVTPWinUITiles::SendToTarget(UINT nMessage, LPARAM lParam)
{
    // The call returns only after the target has handled the message, so the handler may change
    // the board before the caller goes on. The WPARAM is 0 here, not the board's ID as in
    // PostToTarget.
    CWnd* pTarget = GetMessageTarget();
    if (pTarget != NULL)
        pTarget->SendMessage(nMessage, 0, lParam);
}

// ---- clicks --------------------------------------------------------------------------------

BOOL CQVTPWinUITiles::OnClickItem(CQVTPWinUIBaseObject* pItem)
{
    // The result says that the item is of one of the three kinds, not that the click had an
    // effect: a tile on a board without a message target still gives TRUE. The keyboard and
    // accDoDefaultAction rely on this result.
    if (CQVTPWinUITile* pTile = DYNAMIC_DOWNCAST(CQVTPWinUITile, pItem))
        OnClickTile(pTile);
    else if (CQVTPWinUITilesGroupCaption* pCaption = DYNAMIC_DOWNCAST(CQVTPWinUITilesGroupCaption, pItem))
        OnClickGroupCaption(pCaption);
    else if (CQVTPWinUITilesCaptionButton* pButton = DYNAMIC_DOWNCAST(CQVTPWinUITilesCaptionButton, pItem))
        OnClickCaptionButton(pButton);
    else
        return FALSE;
    return TRUE;
}

void CQVTPWinUITiles::OnClickTile(CQVTPWinUITile* pTile)
{
    // Without a message target a tile ignores the click even if it has a view class, since nobody
    // could be told about the view.
    if (pTile == NULL || GetMessageTarget() == NULL)
        return;
    // The click moves the focus only if another item already has it. On a board without a focused
    // item, clicking a tile does not start keyboard focus here.
    if (m_pFocused != NULL && m_pFocused != pTile)
        FocusItem(pTile);
    if (pTile->m_pViewClass != NULL)
        OpenView(pTile);
    else
        PostToTarget(QVTM_ON_CLICK_WINUI_UI_TILE, (LPARAM)pTile);
}

void CQVTPWinUITiles::OnClickGroupCaption(CQVTPWinUITilesGroupCaption* pCaption)
{
    PostToTarget(QVTM_ON_CLICK_WINUI_GROUP_CAPTION, (LPARAM)pCaption);
}

void CQVTPWinUITiles::OnClickCaptionButton(CQVTPWinUITilesCaptionButton* pButton)
{
    if (pButton == NULL)
        return;
    // The navigation button is handled before the view class is looked at. With a view open it
    // closes the view and posts nothing; otherwise the target decides what going back means.
    if (pButton->IsKindOf(RUNTIME_CLASS(CQVTPWinUITilesNavigationButton)))
    {
        if (m_pWndView != NULL)
            CloseView();
        else
            PostToTarget(QVTM_ON_CLICK_WINUI_NAV_BACK_BUTTON, 0);
        return;
    }
    if (pButton->m_pViewClass != NULL)
        OpenView(pButton);
    else
        PostToTarget(QVTM_ON_CLICK_WINUI_CAPTION_BUTTON, (LPARAM)pButton);
}

// ---- hit testing and the mouse -------------------------------------------------------------

CQVTPWinUITile* CQVTPWinUITiles::HitTestTile(const CQVTPPoint& pt) const
{
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
    {
        CQVTPWinUITile* pTile = m_lstDisplay[i];
        // An empty rectangle marks a tile that has no place in the current layout. Tiles are tried
        // in display order, so the first match wins.
        if (pTile->m_bIsVisible && !pTile->m_rect.IsRectEmpty() && pTile->m_rect.PtInRect(pt))
            return pTile;
    }
    return NULL;
}

CQVTPWinUIBaseObject* CQVTPWinUITiles::HitTest(const CQVTPPoint& pt) const
{
    // The order of the tests follows what lies on top. The scroll bar and the caption area give
    // NULL, so items scrolled beneath them cannot be hit, and the caption buttons come before the
    // caption area because that area would otherwise swallow them.
    const CQVTPRect& rectBar = const_cast<CQVTPVisualScrollBar&>(m_ScrollBar).GetRect();
    if (!rectBar.IsRectEmpty() && rectBar.PtInRect(pt))
        return NULL;
    for (INT_PTR i = 0; i < m_lstCaptionButtons.GetSize(); i++)
    {
        const CQVTPRect& r = m_lstCaptionButtons[i]->m_rect;
        if (!r.IsRectEmpty() && r.PtInRect(pt))
            return m_lstCaptionButtons[i];
    }
    if (!m_rectCaption.IsRectEmpty() && m_rectCaption.PtInRect(pt))
        return NULL;
    for (INT_PTR i = 0; i < m_lstGroupCaptions.GetSize(); i++)
    {
        const CQVTPRect& r = m_lstGroupCaptions[i]->m_rect;
        // A caption that is not clickable ends the search with NULL; it does not let the point
        // through to a tile.
        if (!r.IsRectEmpty() && r.PtInRect(pt))
            return m_lstGroupCaptions[i]->m_bIsClickable ? m_lstGroupCaptions[i] : NULL;
    }
    return HitTestTile(pt);
}

void CQVTPWinUITiles::RedrawItem(CQVTPWinUIBaseObject* pItem)
{
    if (pItem == NULL || !HasOwnerWindow())
        return;
    const CQVTPRect& r = pItem->m_rect;
    // The edges are rounded outwards so that partly covered pixels are repainted too: an item from
    // 10.4 to 50.2 redraws pixels 10 to 51.
    CRect rect((int)std::floor(r.left), (int)std::floor(r.top), (int)std::ceil(r.right), (int)std::ceil(r.bottom));
    m_pWndOwner->RedrawWindow(rect, NULL, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

BOOL CQVTPWinUITiles::OnMouseDown(int nButton, const CQVTPPoint& pt)
{
    if (nButton != 0 || CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    if (m_ScrollBar.OnMouseDown(pt))
    {
        // Without this, an item pressed earlier could still be taken as pressed when the scroll
        // bar is released.
        m_pPressed = NULL;
        return TRUE;
    }
    m_pPressed = HitTest(pt);
    m_bMovedDuringDrag = FALSE;
    CQVTPWinUITile* pTile = DYNAMIC_DOWNCAST(CQVTPWinUITile, m_pPressed);
    if (m_bTilesDragAndDrop && pTile != NULL)
    {
        // Setting m_ptDrag starts the drag; EndDrag puts (-1, -1) back. The point is the tile's
        // top-left corner, and the offset is where the tile was gripped. With a tile at (100, 40)
        // pressed at (130, 55) the offset is (30, 15), so moving the pointer to (180, 75) puts the
        // corner at (150, 60).
        m_ptDrag = CQVTPPoint(pTile->m_rect.left, pTile->m_rect.top, 0.0);
        m_ptDragOffset = CQVTPPoint(pt.x - m_ptDrag.x, pt.y - m_ptDrag.y, 0.0);
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        return TRUE;
    }
    return FALSE;
}

void CQVTPWinUITiles::OnMouseMove(const CQVTPPoint& pt)
{
    if (CQVTPPopupMenu::GetActiveMenu() != NULL)
        return;
    if (m_ScrollBar.IsTracking())
    {
        m_ScrollBar.OnMouseMove(pt);
        Redraw();
        return;
    }
    if (!IsDragging())
    {
        CQVTPWinUIBaseObject* pHot = HitTest(pt);
        if (pHot != m_pHot)
        {
            CQVTPWinUIBaseObject* pOld = m_pHot;
            // RedrawItem paints at once, so m_pHot must already hold the new item; otherwise the
            // old one would be painted as hot again.
            m_pHot = pHot;
            RedrawItem(pOld);
            RedrawItem(pHot);
        }
        return;
    }

    CQVTPWinUITile* pTile = DYNAMIC_DOWNCAST(CQVTPWinUITile, m_pPressed);
    if (pTile == NULL)
        return;
    // Outside the board each mouse move scrolls by one line, so scrolling stops when the pointer
    // rests. No scrolling takes place if the scroll bar has an empty rectangle.
    if (!m_ScrollBar.GetRect().IsRectEmpty() && !m_rect.PtInRect(pt))
    {
        const BOOL bForward = m_bIsHorizontalLayout ? pt.x > m_rect.right : pt.y > m_rect.bottom;
        m_ScrollBar.ScrollLine(bForward);
    }
    const CQVTPSize size = pTile->m_rect.Size();
    const CQVTPRect rectOld(CQVTPPoint(m_ptDrag.x, m_ptDrag.y), size);
    m_ptDrag = CQVTPPoint(pt.x - m_ptDragOffset.x, pt.y - m_ptDragOffset.y, 0.0);
    const CQVTPRect rectNew(CQVTPPoint(m_ptDrag.x, m_ptDrag.y), size);
    // Only m_ptDrag follows the pointer; m_rect stays the tile's place in the layout. While the
    // pointer is still inside that place, releasing the button counts as a click. Once it has
    // left, the flag stays set even if the pointer comes back.
    if (!pTile->m_rect.PtInRect(pt))
        m_bMovedDuringDrag = TRUE;
    if (HasOwnerWindow())
    {
        // The old place has to be erased and the new one drawn. Both are widened by 5 pixels on
        // each side.
        for (const CQVTPRect& r : {rectOld, rectNew})
        {
            CRect rect = (CRect)r;
            rect.InflateRect(5, 5);
            m_pWndOwner->RedrawWindow(rect, NULL, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        }
        m_pWndOwner->UpdateWindow();
    }
}

void CQVTPWinUITiles::OnMouseUp(int nButton, const CQVTPPoint& /*pt*/)
{
    if (nButton != 0)
        return;
    // Read before EndDrag, which clears the flag. Without the copy, the check below could not tell
    // a drop from a click.
    const BOOL bMoved = m_bMovedDuringDrag;
    if (IsDragging())
        EndDrag(bMoved);
    CQVTPWinUIBaseObject* pHot = m_pHot;
    CQVTPWinUIBaseObject* pPressed = m_pPressed;
    // Both are cleared before the click is carried out, because its handlers may open or close a
    // view or run other code. The redraw then shows the item at rest, and the click works with the
    // local copies.
    m_pHot = m_pPressed = NULL;
    m_ScrollBar.OnMouseUp();
    if (pHot != NULL && pHot == pPressed && !bMoved)
    {
        RedrawItem(pHot);
        OnClickItem(pHot);
    }
}

void CQVTPWinUITiles::OnMouseLeave()
{
    // A drag goes on outside the board, and OnMouseMove and EndDrag both need m_pPressed to find
    // the tile.
    if (IsDragging())
        return;
    CQVTPWinUIBaseObject* pHot = m_pHot;
    CQVTPWinUIBaseObject* pPressed = m_pPressed;
    m_pHot = m_pPressed = NULL;
    RedrawItem(pHot);
    RedrawItem(pPressed);
}

void CQVTPWinUITiles::OnCancelMode()
{
    // This must come first: EndDrag finds the dragged tile through m_pPressed, which is cleared
    // just below. With no drag under way it does nothing.
    EndDrag(FALSE);
    CQVTPWinUIBaseObject* pHot = m_pHot;
    CQVTPWinUIBaseObject* pPressed = m_pPressed;
    m_pHot = m_pPressed = NULL;
    m_ScrollBar.OnMouseUp();
    RedrawItem(pHot);
    RedrawItem(pPressed);
}

BOOL CQVTPWinUITiles::OnSetMouseCursor(const CQVTPPoint& pt)
{
    if (CQVTPPopupMenu::GetActiveMenu() == NULL && HitTest(pt) != NULL)
    {
        ::SetCursor(qvtpGlobalData.LoadHandCursor());
        return TRUE;
    }
    return CQVTPBaseVisualObject::OnSetMouseCursor(pt);
}

BOOL CQVTPWinUITiles::OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr)
{
    if (IsDragging() || CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    CQVTPWinUIBaseObject* pItem = HitTest(pt);
    if (pItem == NULL)
        return FALSE;
    // An item's own tip text comes first. An item that has only a description uses its name as the
    // tip, and one with neither shows no tip.
    if (!pItem->m_strToolTip.IsEmpty())
        strToolTip = pItem->m_strToolTip;
    else if (!pItem->m_strDescription.IsEmpty())
        strToolTip = pItem->m_strName;
    else
        return FALSE;
    strDescr = pItem->m_strDescription;
    return TRUE;
}

void CQVTPWinUITiles::EndDrag(BOOL bCommit)
{
    if (!IsDragging())
        return;
    CQVTPWinUITile* pTile = DYNAMIC_DOWNCAST(CQVTPWinUITile, m_pPressed);
    // A drag that is cancelled or never left its place changes no list, so the tile keeps its
    // position. m_pPressed is left alone on this path because OnMouseUp still compares it with the
    // hot item to detect a click.
    if (pTile == NULL || !bCommit || !m_bMovedDuringDrag)
    {
        if (pTile != NULL && HasOwnerWindow())
        {
            CRect rect = (CRect)CQVTPRect(CQVTPPoint(m_ptDrag.x, m_ptDrag.y), pTile->m_rect.Size());
            m_pWndOwner->RedrawWindow(rect, NULL, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        }
        m_ptDrag = CQVTPPoint(-1.0, -1.0, 0.0);
        m_bMovedDuringDrag = FALSE;
        RedrawItem(pTile);
        return;
    }

    // The tile leaves the display list first, so that it cannot be chosen as its own target.
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
        if (m_lstDisplay[i] == pTile)
        {
            m_lstDisplay.RemoveAt(i);
            break;
        }
    // The target is the tile whose top-left corner is nearest to the drop (the first on a tie).
    INT_PTR nTarget = -1;
    double best = 0.0;
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
    {
        const CQVTPRect& r = m_lstDisplay[i]->m_rect;
        // With a drop at (205, 10) and corners at (0, 0) and (210, 0), the distances are about
        // 205.2 and 11.2, so the second tile becomes the target.
        const double d = std::hypot(r.left - m_ptDrag.x, r.top - m_ptDrag.y);
        if (nTarget < 0 || d < best)
        {
            nTarget = i;
            best = d;
        }
    }
    if (nTarget < 0)
        m_lstDisplay.Add(pTile);
    else
    {
        CQVTPWinUITile* pTarget = m_lstDisplay[nTarget];
        // The dropped tile joins the target's group, so a drag can move a tile between groups as
        // well as within one.
        pTile->SetGroup(pTarget->m_nGroup, TRUE);
        const CQVTPRect& rt = pTarget->m_rect;
        const CQVTPSize size = pTile->m_rect.Size();
        // The centres are compared along the scrolling direction. In a vertical layout, a tile 100
        // high dropped at y 80 has its centre at 130; a target from 40 to 140 has its centre at
        // 90, so the tile goes after it. With equal centres it goes before.
        const BOOL bAfter = m_bIsHorizontalLayout ? m_ptDrag.x + size.cx / 2.0 > (rt.left + rt.right) / 2.0
                                                  : m_ptDrag.y + size.cy / 2.0 > (rt.top + rt.bottom) / 2.0;
        m_lstDisplay.InsertAt(bAfter ? nTarget + 1 : nTarget, pTile);
    }
    m_ptDrag = CQVTPPoint(-1.0, -1.0, 0.0);
    m_bMovedDuringDrag = FALSE;
    // OnMouseUp reads these after EndDrag, so clearing them also keeps a drop from ending as a
    // click.
    m_pHot = m_pPressed = NULL;
    SetDirty(TRUE, TRUE);
    EnsureVisible(pTile);
}

// ---- scrolling -----------------------------------------------------------------------------

void CQVTPWinUITiles::OnScroll(CQVTPVisualScrollBar* /*pScrollBar*/, double dblDelta)
{
    if (dblDelta == 0.0)
        return;
    // Scrolling forward moves the content back: a delta of 30 takes a tile from y 200 to y 170.
    // The rectangles themselves are moved, without a new layout, so hit testing and painting need
    // no separate scroll offset.
    const double dx = m_bIsHorizontalLayout ? -dblDelta : 0.0;
    const double dy = m_bIsHorizontalLayout ? 0.0 : -dblDelta;
    for (INT_PTR i = 0; i < m_lstTiles.GetSize(); i++)
        if (m_lstTiles[i]->m_bIsVisible && !m_lstTiles[i]->m_rect.IsRectEmpty())
            m_lstTiles[i]->m_rect.OffsetRect(dx, dy);
    for (INT_PTR i = 0; i < m_lstGroupCaptions.GetSize(); i++)
    {
        CQVTPWinUITilesGroupCaption* pCaption = m_lstGroupCaptions[i];
        // Empty rectangles mark captions without a place and are left as they are. The caption and
        // its group area are tested apart, since either can be empty alone.
        if (!pCaption->m_rect.IsRectEmpty())
            pCaption->m_rect.OffsetRect(dx, dy);
        if (!pCaption->m_rectGroup.IsRectEmpty())
            pCaption->m_rectGroup.OffsetRect(dx, dy);
    }
    Redraw();
}

void CQVTPWinUITiles::ScrollLines(BOOL bForward, int nLines)
{
    for (int i = 0; i < nLines; i++)
        m_ScrollBar.ScrollLine(bForward);
}

BOOL CQVTPWinUITiles::OnMouseWheel(const CQVTPPoint& /*pt*/, short zDelta)
{
    // An empty scroll bar rectangle means that there is nothing to scroll, and the wheel message
    // is reported as not handled.
    if (m_ScrollBar.GetRect().IsRectEmpty())
        return FALSE;
    // One wheel notch is 120 and scrolls one line; a negative delta goes forward. So -240 scrolls
    // two lines forward, while a delta smaller than a notch scrolls nothing.
    ScrollLines(zDelta < 0, std::abs((int)zDelta) / 120);
    return TRUE;
}

void CQVTPWinUITiles::OnAutoRepeat(UINT /*nID*/, const CQVTPPoint& pt)
{
    // The direction is taken from the pointer on each repeat: forward over the second button,
    // backward anywhere else.
    m_ScrollBar.ScrollLine(m_ScrollBar.GetSecondButtonRect().PtInRect(pt));
}

BOOL CQVTPWinUITiles::GetGestureConfig(CQVTPGestureConfig& config)
{
    config.ConfigurePan(TRUE, 0x1E);
    return TRUE;
}

BOOL CQVTPWinUITiles::OnGesturePan(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo, CQVTPSize& sizeOverPan)
{
    if (m_ScrollBar.GetRect().IsRectEmpty() || m_ScrollBar.GetStep() == 0.0)
        return FALSE;
    // The content follows the finger, so the position changes the opposite way. Panning from y 300
    // to y 260 gives d = -40, and a position of 100 becomes 140 if the end of the range allows it.
    const double d = m_bIsHorizontalLayout ? ptTo.x - ptFrom.x : ptTo.y - ptFrom.y;
    const double pos = m_ScrollBar.GetPos();
    double posNew = std::min(pos - d, m_ScrollBar.GetTotal() - m_ScrollBar.GetTrackLength());
    // The lower limit is applied last, so content shorter than the track, whose upper limit is
    // negative, ends at 0.
    posNew = std::max(0.0, posNew);
    if (posNew != pos)
    {
        m_ScrollBar.SetPos(posNew);
        m_ScrollBar.RecalcThumb();
        // OnScroll gets the change that was really made after limiting, not d; otherwise the items
        // would drift away from the scroll bar position at the ends.
        OnScroll(&m_ScrollBar, posNew - pos);
    }
    else if (m_bIsHorizontalLayout)
        sizeOverPan.cx = d;
    else
        sizeOverPan.cy = d;
    return TRUE;
}

BOOL CQVTPWinUITiles::IsItemVisibleOnAxis(const CQVTPRect& r) const
{
    const double start = m_bIsHorizontalLayout ? r.left : r.top;
    const double end = m_bIsHorizontalLayout ? r.right : r.bottom;
    const double areaStart = m_bIsHorizontalLayout ? m_rectTiles.left : m_rectTiles.top;
    const double areaEnd = m_bIsHorizontalLayout ? m_rectTiles.right : m_rectTiles.bottom;
    // An item must start inside the area and also end there, unless it is longer than the area.
    // For an area from 100 to 400, an item from 350 to 450 is not visible, but one from 150 to 600
    // is. Without that exception EnsureVisible would scroll past a long item.
    if (start < areaStart || start > areaEnd)
        return FALSE;
    return end - start > areaEnd - areaStart || end <= areaEnd;
}

BOOL CQVTPWinUITiles::IsItemVisible(CQVTPWinUIBaseObject* pItem) const
{
    return pItem != NULL && !pItem->m_rect.IsRectEmpty() && IsItemVisibleOnAxis(pItem->m_rect);
}

void CQVTPWinUITiles::RecalcLayoutFromHost()
{
    // The layout needs a graphics manager, which is obtained only from an owner of this control
    // class. With any other owner nothing is laid out, and the board stays dirty until a later
    // layout.
    CQVTPBaseVisualCtrl* pHost = DYNAMIC_DOWNCAST(CQVTPBaseVisualCtrl, m_pWndOwner);
    CQVTPGraphicsManager* pGM = pHost != NULL ? pHost->GetGraphicsManager() : NULL;
    if (pGM == NULL)
        return;
    RecalcLayout(pGM);
    // Marks the layout as done, so that the next paint does not repeat it and lose the scrolling
    // that follows.
    SetDirty(FALSE, FALSE);
}

void CQVTPWinUITiles::EnsureVisible(CQVTPWinUIBaseObject* pItem)
{
    if (pItem == NULL || IsItemVisible(pItem) || !HasOwnerWindow())
        return;
    // Keeps the intermediate scroll steps off the screen. The lock must be released on every way
    // out, so the loop below is left only by break and no return may be added to it.
    m_pWndOwner->LockWindowUpdate();
    SetDirty(TRUE, TRUE);
    // A later layout would start unscrolled again: lay out now, then scroll from there.
    RecalcLayoutFromHost();
    for (;;)
    {
        // The board was just laid out unscrolled, so scrolling forward is enough to reach any
        // item. The loop also ends when a step no longer changes the position, which stops it at
        // the end of the range for an item that never becomes visible, such as one with an empty
        // rectangle.
        if (IsItemVisible(pItem))
            break;
        const double pos = m_ScrollBar.GetPos();
        m_ScrollBar.ScrollLine(TRUE);
        if (m_ScrollBar.GetPos() == pos)
            break;
    }
    m_pWndOwner->UnlockWindowUpdate();
    Redraw();
}

// ---- keyboard ------------------------------------------------------------------------------

CQVTPWinUITile* CQVTPWinUITiles::FirstVisibleTile(BOOL bNonEmpty, int nGroup) const
{
    for (INT_PTR i = 0; i < m_lstDisplay.GetSize(); i++)
    {
        CQVTPWinUITile* pTile = m_lstDisplay[i];
        if (!pTile->m_bIsVisible || (bNonEmpty && pTile->m_rect.IsRectEmpty()))
            continue;
        // INT_MIN stands for any group. With bNonEmpty, a tile must also have a place in the
        // current layout.
        if (nGroup == INT_MIN || pTile->m_nGroup == nGroup)
            return pTile;
    }
    return NULL;
}

CQVTPWinUITile* CQVTPWinUITiles::LastVisibleTile() const
{
    for (INT_PTR i = m_lstDisplay.GetSize() - 1; i >= 0; i--)
        if (m_lstDisplay[i]->m_bIsVisible)
            return m_lstDisplay[i];
    return NULL;
}

CQVTPWinUIBaseObject* CQVTPWinUITiles::ProbeTile(double x, double y) const
{
    // The focused tile counts as no hit, so the arrow key loops go on past it. Only tiles are
    // probed, so the arrows do not reach captions or caption buttons; Tab does.
    CQVTPWinUITile* pTile = HitTestTile(CQVTPPoint(x, y));
    return pTile != m_pFocused ? pTile : NULL;
}

BOOL CQVTPWinUITiles::OnKeyboardDown(UINT nChar, BOOL bShift, BOOL /*bCtrl*/)
{
    // Other keys are ignored during a drag, so the focus and the scroll position cannot change
    // under it.
    if (IsDragging())
    {
        if (nChar != VK_ESCAPE)
            return FALSE;
        OnCancelMode();
        Redraw();
        return FALSE;
    }
    const double cx = m_sizeSquare.cx, cy = m_sizeSquare.cy;
    CQVTPWinUIBaseObject* pNew = NULL;
    CQVTPWinUIBaseObject* pFocused = m_pFocused;
    switch (nChar)
    {
    case VK_TAB:
        if (pFocused == NULL)
            pNew = FirstVisibleTile();
        else if (CQVTPWinUITile* pTile = DYNAMIC_DOWNCAST(CQVTPWinUITile, pFocused))
        {
            // A group's caption comes before its tiles. From a tile in group 2, Tab looks for the
            // caption of group 3 and Shift+Tab for that of group 2. If it is missing or not
            // clickable, Tab goes to the last caption button and Shift+Tab to the first. With no
            // buttons either, the focus stays and the key is not handled.
            CQVTPWinUITilesGroupCaption* pCaption = FindGroupCaption(bShift ? pTile->m_nGroup : pTile->m_nGroup + 1);
            if (pCaption != NULL && pCaption->m_bIsClickable)
            {
                EnsureVisible(pCaption);
                pNew = pCaption;
            }
            else if (m_lstCaptionButtons.GetSize() > 0)
                pNew = bShift ? m_lstCaptionButtons[0] : m_lstCaptionButtons[m_lstCaptionButtons.GetSize() - 1];
        }
        else if (CQVTPWinUITilesGroupCaption* pCaption = DYNAMIC_DOWNCAST(CQVTPWinUITilesGroupCaption, pFocused))
        {
            // Tab enters the caption's own group and Shift+Tab goes back to the group before it.
            // Only a tile with a place in the layout is accepted.
            CQVTPWinUITile* pTile = FirstVisibleTile(TRUE, bShift ? pCaption->m_nGroup - 1 : pCaption->m_nGroup);
            EnsureVisible(pTile);
            pNew = pTile;
        }
        else
        {
            INT_PTR n = -1;
            for (INT_PTR i = 0; i < m_lstCaptionButtons.GetSize(); i++)
                if (m_lstCaptionButtons[i] == pFocused)
                    n = i;
            // Tab walks the buttons from the highest index down: with three buttons it goes 2, 1,
            // 0, and Shift+Tab goes the other way. Past either end the focus moves to the first
            // group caption if it is clickable, or else to the first visible tile.
            const INT_PTR next = bShift ? n + 1 : n - 1;
            if (n >= 0 && next >= 0 && next < m_lstCaptionButtons.GetSize())
                pNew = m_lstCaptionButtons[next];
            else if (m_lstGroupCaptions.GetSize() > 0 && m_lstGroupCaptions[0]->m_bIsClickable)
                pNew = m_lstGroupCaptions[0];
            else
            {
                pNew = FirstVisibleTile();
                EnsureVisible(pNew);
            }
        }
        break;
    case VK_RETURN:
    case VK_SPACE:
        // An item that is hidden or has no place in the layout cannot be clicked by key, for
        // example a tile that kept the focus while a view covers the board.
        if (pFocused != NULL && pFocused->m_bIsVisible && !pFocused->m_rect.IsRectEmpty() && OnClickItem(pFocused))
            return TRUE;
        break;
    case VK_HOME:
        pNew = FirstVisibleTile();
        EnsureVisible(pNew);
        break;
    case VK_END:
        pNew = LastVisibleTile();
        EnsureVisible(pNew);
        break;
    case VK_LEFT:
    case VK_RIGHT:
    {
        if (pFocused == NULL)
        {
            pNew = FirstVisibleTile();
            break;
        }
        const BOOL bLeft = nChar == VK_LEFT;
        // Within one square of the edge the board scrolls two lines first, so that the next tiles
        // come within reach of the probe. With cx 120 and an area ending at 600, a right edge at
        // 500 is past 480 and scrolls. The focused rectangle is used only after this, as scrolling
        // moves it.
        if (m_bIsHorizontalLayout && (bLeft ? pFocused->m_rect.left <= m_rectTiles.left + cx
                                            : pFocused->m_rect.right >= m_rectTiles.right - cx))
            ScrollLines(!bLeft, 2);
        const CQVTPRect& r = pFocused->m_rect;
        double y = (r.top + r.bottom) / 2.0;
        // A tile two squares high has its middle on the border between two rows. Raising the probe
        // by half a square puts it in the upper row: with cy 100 and top 0, the probe runs at y 50
        // and not at 100.
        if (pFocused->IsLarge() && m_bIsHorizontalLayout)
            y -= cy / 2.0;
        // The probe starts just outside the tile and steps by a quarter of a square, so it crosses
        // gaps without jumping over a tile of normal width. The first tile hit is the nearest; if
        // the edge of the board is reached, the focus stays.
        if (bLeft)
            for (double x = r.left - 1.0; x > m_rect.left && pNew == NULL; x -= cx / 4.0)
                pNew = ProbeTile(x, y);
        else
            for (double x = r.right + 1.0; x < m_rect.right && pNew == NULL; x += cx / 4.0)
                pNew = ProbeTile(x, y);
        break;
    }
    case VK_UP:
    case VK_DOWN:
    {
        if (pFocused == NULL)
        {
            pNew = FirstVisibleTile();
            break;
        }
        const BOOL bUp = nChar == VK_UP;
        if (!m_bIsHorizontalLayout && (bUp ? pFocused->m_rect.top <= m_rectTiles.top + cy
                                           : pFocused->m_rect.bottom >= m_rectTiles.bottom - cy))
            ScrollLines(!bUp, 2);
        const CQVTPRect& r = pFocused->m_rect;
        // The probe goes through the first square of the tile, not its middle. A tile from 0 to
        // 200 with cx 100 is probed at x 50, so a wide tile leads to the one above or below its
        // left half.
        const double x = r.left + cx / 2.0;
        if (bUp)
            for (double y = r.top - 1.0; y > m_rect.top && pNew == NULL; y -= cy / 4.0)
                pNew = ProbeTile(x, y);
        else
            for (double y = r.bottom + 1.0; y < m_rect.bottom && pNew == NULL; y += cy / 4.0)
                pNew = ProbeTile(x, y);
        break;
    }
    default:
        break;
    }
    // TRUE means that the focus moved. Home on the first tile, or an arrow key with no tile in its
    // way, gives FALSE even if the board has scrolled.
    if (pNew == NULL || pNew == m_pFocused)
        return FALSE;
    SetFocusedItem(pNew);
    return TRUE;
}

void CQVTPWinUITiles::SetFocusedItem(CQVTPWinUIBaseObject* pItem)
{
    if (pItem == m_pFocused)
        return;
    CQVTPWinUIBaseObject* pOld = m_pFocused;
    // The new focus is stored before the redraws because they paint at once. A NULL item removes
    // the focus: the redraw and the notification both ignore NULL.
    m_pFocused = pItem;
    RedrawItem(pOld);
    RedrawItem(pItem);
    NotifyAccessibleFocus(pItem);
}

// ---- accessibility -------------------------------------------------------------------------

int CQVTPWinUITiles::GetAccChildId(CQVTPWinUIBaseObject* pItem) const
{
    // The value 0 equals CHILDID_SELF, so an item that is hidden or not listed is reported as the
    // board itself.
    if (pItem == NULL || !pItem->m_bIsVisible)
        return 0;
    // Child IDs are positions in m_lstAccItems shifted by FirstItemChild, and ItemFromChild
    // reverses this. An ID is therefore good only until that list changes.
    for (INT_PTR i = 0; i < m_lstAccItems.GetSize(); i++)
        if (m_lstAccItems[i] == pItem)
            return (int)i + FirstItemChild();
    return 0;
}

CQVTPWinUIBaseObject* CQVTPWinUITiles::ItemFromChild(const VARIANT& varChild) const
{
    if (varChild.vt != VT_I4)
        return NULL;
    const long n = varChild.lVal - FirstItemChild();
    return n >= 0 && n < m_lstAccItems.GetSize() ? m_lstAccItems[n] : NULL;
}

void CQVTPWinUITiles::NotifyAccessibleFocus(CQVTPWinUIBaseObject* pItem)
{
    if (!qvtpGlobalData.IsAccessibilityOn || pItem == NULL || !HasOwnerWindow())
        return;
    qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pWndOwner->GetSafeHwnd(), OBJID_CLIENT, GetAccChildId(pItem));
}

HRESULT CQVTPWinUITiles::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = (long)m_lstAccItems.GetSize() + (m_pWndView != NULL ? 1 : 0);
    return S_OK;
}

HRESULT CQVTPWinUITiles::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    *ppdispChild = NULL;
    // While a view is open, child 1 is its window, the only child with an accessible object of its
    // own. For the items S_FALSE tells the client that they are simple elements, to be asked about
    // through the board with their child ID.
    if (varChild.lVal == 1 && m_pWndView != NULL && ::IsWindow(m_pWndView->GetSafeHwnd()))
        return ::AccessibleObjectFromWindow(m_pWndView->GetSafeHwnd(), (DWORD)OBJID_CLIENT, IID_IDispatch,
                                            (void**)ppdispChild);
    return S_FALSE;
}

HRESULT CQVTPWinUITiles::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF)
    {
        // The caption changes with an open view, and so does the name read out. Without a caption
        // the owner's window text is used, and a fixed text if that is empty too.
        CString str = m_strCaption;
        if (str.IsEmpty())
            m_pWndOwner->GetWindowText(str);
        if (str.IsEmpty())
            str = L"WinUITiles";
        return PutText(str, pszName);
    }
    CQVTPWinUIBaseObject* pItem = ItemFromChild(varChild);
    return pItem != NULL ? PutText(pItem->GetAccName(), pszName) : S_FALSE;
}

HRESULT CQVTPWinUITiles::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    CQVTPWinUIBaseObject* pItem = ItemFromChild(varChild);
    if (pItem == NULL)
        return S_FALSE;
    CString str = pItem->GetAccValue();
    CQVTPWinUITile* pTile = DYNAMIC_DOWNCAST(CQVTPWinUITile, pItem);
    // The badge number is used only if the item gives no value of its own. A negative number means
    // no badge, so 0 is still read out.
    if (str.IsEmpty() && pTile != NULL && pTile->m_nBadgeNumber >= 0)
        str.Format(L"%d", pTile->m_nBadgeNumber);
    return PutText(str, pszValue);
}

HRESULT CQVTPWinUITiles::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF)
        return PutText(L"WinUITiles Table", pszDescription);
    CQVTPWinUIBaseObject* pItem = ItemFromChild(varChild);
    if (pItem == NULL)
        return S_FALSE;
    CString str = pItem->GetAccDescription();
    CQVTPWinUITile* pTile = DYNAMIC_DOWNCAST(CQVTPWinUITile, pItem);
    if (str.IsEmpty() && pTile != NULL)
        str = pTile->m_strText;
    return PutText(str, pszDescription);
}

HRESULT CQVTPWinUITiles::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF)
    {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_TABLE;
        return S_OK;
    }
    CQVTPWinUIBaseObject* pItem = ItemFromChild(varChild);
    if (pItem == NULL)
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = pItem->GetAccRole();
    return S_OK;
}

HRESULT CQVTPWinUITiles::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    pvarState->vt = VT_I4;
    // Set before the item is looked up, so that the result is valid even when S_FALSE is returned.
    // For the board itself, 0 means no special state.
    pvarState->lVal = 0;
    if (varChild.lVal == CHILDID_SELF)
        return S_OK;
    CQVTPWinUIBaseObject* pItem = ItemFromChild(varChild);
    if (pItem == NULL)
        return S_FALSE;
    pvarState->lVal = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // The board has no selection apart from the focus, so the focused item is reported as both.
    // For the same reason accSelect treats taking the selection as taking the focus.
    if (pItem == m_pFocused)
        pvarState->lVal |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    return S_OK;
}

HRESULT CQVTPWinUITiles::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    CQVTPWinUIBaseObject* pItem = ItemFromChild(varChild);
    return pItem != NULL ? PutText(pItem->GetAccDefaultAction(), pszDefaultAction) : S_FALSE;
}

HRESULT CQVTPWinUITiles::accSelect(long flagsSelect, VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    CQVTPWinUIBaseObject* pItem = ItemFromChild(varChild);
    if (pItem == NULL || (flagsSelect & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) == 0)
        return S_FALSE;
    SetFocusedItem(pItem);
    return S_OK;
}

HRESULT CQVTPWinUITiles::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    CRect rect;
    if (varChild.lVal == CHILDID_SELF)
        m_pWndOwner->GetWindowRect(&rect);
    else
    {
        CQVTPWinUIBaseObject* pItem = ItemFromChild(varChild);
        if (pItem == NULL)
            return S_FALSE;
        // Item rectangles are in the owner's client coordinates, while accessibility clients
        // expect screen coordinates; hence the conversion. The board itself uses the whole window
        // rectangle.
        const CQVTPRect& r = pItem->m_rect;
        rect = CRect((int)std::lround(r.left), (int)std::lround(r.top), (int)std::lround(r.right),
                     (int)std::lround(r.bottom));
        m_pWndOwner->ClientToScreen(&rect);
    }
    return QVTPAcc::PutLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CQVTPWinUITiles::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    // An open view is a window of its own and answers with its own object, whose reference passes
    // to the caller. A point over any other window than the owner is not the board's.
    HWND hWnd = ::WindowFromPoint(CPoint(xLeft, yTop));
    if (m_pWndView != NULL && hWnd == m_pWndView->GetSafeHwnd())
    {
        IDispatch* pDisp = NULL;
        if (FAILED(::AccessibleObjectFromWindow(hWnd, (DWORD)OBJID_CLIENT, IID_IDispatch, (void**)&pDisp)) ||
            pDisp == NULL)
            return S_FALSE;
        pvarChild->vt = VT_DISPATCH;
        pvarChild->pdispVal = pDisp;
        return S_OK;
    }
    if (hWnd != m_pWndOwner->GetSafeHwnd())
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    m_pWndOwner->ScreenToClient(&pt);
    pvarChild->vt = VT_I4;
    // A point where HitTest finds nothing, such as the empty space between tiles, gives 0, which
    // is the board itself.
    pvarChild->lVal = GetAccChildId(HitTest(CQVTPPoint(pt.x, pt.y)));
    return S_OK;
}

HRESULT CQVTPWinUITiles::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    CQVTPWinUIBaseObject* pItem = ItemFromChild(varChild);
    // This is the same path as a mouse click or the Return key, so views open and messages are
    // posted in the same way.
    return pItem != NULL && OnClickItem(pItem) ? S_OK : S_FALSE;
}

// ---- the saved customisation ---------------------------------------------------------------

CString CQVTPWinUITiles::GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const CString strPath = QVTPBuildRegistryPath(QVTP_REG_WINUI_TILES, lpszProfileName);
    // An index of -1 stands for the board's own ID. A uiID other than -1 is added in hexadecimal:
    // key 5 with uiID 31 ends in "-51f". Loading must use the same arguments as saving, or it
    // looks under another key.
    const int nKey = nIndex == -1 ? GetID() : nIndex;
    CString strKey;
    if (uiID == (UINT)-1)
        strKey.Format(L"%sQVTPWinUITiles-%d", (LPCTSTR)strPath, nKey);
    else
        strKey.Format(L"%sQVTPWinUITiles-%d%x", (LPCTSTR)strPath, nKey, uiID);
    return strKey;
}

namespace
{
const TCHAR kCustomizationValue[] = _T("CustomizationData");

// The tag writer's line-break switch, off for one scope and restored after it.
class CLineBreaksOff
{
public:
    CLineBreaksOff() : m_bSaved(CQVTPTagManager::s_bFormatOutput) { CQVTPTagManager::s_bFormatOutput = FALSE; }
    ~CLineBreaksOff() { CQVTPTagManager::s_bFormatOutput = m_bSaved; }

private:
    // Copies are forbidden because each one would restore the switch, possibly at the wrong time.
    CLineBreaksOff(const CLineBreaksOff&) = delete;
    CLineBreaksOff& operator=(const CLineBreaksOff&) = delete;
    BOOL m_bSaved;
};
} // namespace

BOOL CQVTPWinUITiles::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CString strText;
    {
        CQVTPRegistryHolder holder;
        CQVTPRegistry& reg = holder.Create(FALSE, TRUE);
        if (!reg.Open(GetStateKey(lpszProfileName, nIndex, uiID)))
            return FALSE;
        if (!reg.ReadString(kCustomizationValue, strText) || strText.IsEmpty())
            return FALSE;
    }
    // Text that is too long is refused before any parsing, and the board has not been touched yet.
    if (strText.GetLength() > (int)CQVTPBaseInfoLoader::MaxTextBytes)
        return FALSE;
    // Only a board's record is taken, and only when it reads whole; otherwise the board
    // stays as it is.
    CString strName;
    {
        CQVTPTagManager tm(strText);
        tm.GetStringElement(CQVTPBaseInfo::s_szTag_ElementName, strName);
    }
    if (strName != CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_WinUITiles])
        return FALSE;
    // The record is read into an object apart from the board, so a record that fails halfway
    // leaves no partly loaded board behind.
    std::unique_ptr<CQVTPVisualInfo::XElementWinUITiles> pRecord(new CQVTPVisualInfo::XElementWinUITiles);
    if (!pRecord->Read(strText))
        return FALSE;

    RemoveAll();
    // The old content is gone from here on, so every check that can reject the record has to stay
    // above.
    CQVTPVisualInfo info;
    CQVTPVisualConstructor constructor(info);
    constructor.ApplyElement(this, *pRecord);
    return TRUE;
}

BOOL CQVTPWinUITiles::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    // The owned list follows the display order, as the saved description does.
    m_lstTiles.RemoveAll();
    // EndDrag changes only m_lstDisplay, so without this copy a tile moved by the user would be
    // saved in its old place.
    m_lstTiles.Append(m_lstDisplay);

    CQVTPVisualInfo info;
    CQVTPVisualCollector collector(info, CQVTPVisualCollector::OPT_ALL);
    std::unique_ptr<CQVTPVisualInfo::XElement> pRecord(collector.CollectElement(this));
    if (pRecord == NULL)
        return 0;
    CString strText;
    {
        // The switch is static and shared by other writers, so it is off only inside this block,
        // for the text that goes into the registry value.
        CLineBreaksOff lineBreaksOff;
        pRecord->Write(strText);
    }
    // Failures of the store are not reported.
    CQVTPRegistryHolder holder;
    CQVTPRegistry& reg = holder.Create(FALSE, FALSE);
    if (reg.CreateKey(GetStateKey(lpszProfileName, nIndex, uiID)))
        reg.WriteString(kCustomizationValue, strText);
    return 0;
}
