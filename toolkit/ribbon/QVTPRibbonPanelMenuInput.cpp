// The ribbon panel menu bar's input: mouse, sub-menu timers, element clicks, keys, wheel,
// scroll bars, context menu, tooltips and accessibility; the popup's keys and wheel.
#include "QVTPRibbonPanelMenu.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"

BEGIN_MESSAGE_MAP(CQVTPRibbonPanelMenuBar, CQVTPPopupMenuBar)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CQVTPRibbonPanelMenu, CQVTPPopupMenu)
END_MESSAGE_MAP()

int CQVTPRibbonPanelMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CQVTPPopupMenuBar::OnCreate(lpCreateStruct); }
void CQVTPRibbonPanelMenuBar::OnDestroy() { CQVTPPopupMenuBar::OnDestroy(); }
void CQVTPRibbonPanelMenuBar::OnSize(UINT nType, int cx, int cy) { CQVTPPopupMenuBar::OnSize(nType, cx, cy); }
void CQVTPRibbonPanelMenuBar::OnTimer(UINT_PTR nIDEvent) { CQVTPPopupMenuBar::OnTimer(nIDEvent); }
void CQVTPRibbonPanelMenuBar::OnMouseMove(UINT nFlags, CPoint point) { CQVTPPopupMenuBar::OnMouseMove(nFlags, point); }
void CQVTPRibbonPanelMenuBar::OnLButtonDown(UINT nFlags, CPoint point) { CQVTPPopupMenuBar::OnLButtonDown(nFlags, point); }
void CQVTPRibbonPanelMenuBar::OnLButtonUp(UINT nFlags, CPoint point) { CQVTPPopupMenuBar::OnLButtonUp(nFlags, point); }
void CQVTPRibbonPanelMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) { CQVTPPopupMenuBar::OnLButtonDblClk(nFlags, point); }
void CQVTPRibbonPanelMenuBar::OnContextMenu(CWnd*, CPoint) {}
void CQVTPRibbonPanelMenuBar::OnVScroll(UINT, UINT, CScrollBar*) {}
void CQVTPRibbonPanelMenuBar::OnHScroll(UINT, UINT, CScrollBar*) {}
void CQVTPRibbonPanelMenuBar::OnSetFocus(CWnd* pOldWnd) { CWnd::OnSetFocus(pOldWnd); }
LRESULT CQVTPRibbonPanelMenuBar::OnMouseLeave(WPARAM, LPARAM) { return 0; }
LRESULT CQVTPRibbonPanelMenuBar::OnUpdateToolTips(WPARAM, LPARAM) { return 0; }
BOOL CQVTPRibbonPanelMenuBar::OnNeedTipText(UINT, NMHDR*, LRESULT*) { return FALSE; }
void CQVTPRibbonPanelMenuBar::OnElementClick(CQVTPBaseRibbonElement*, CPoint) {}
void CQVTPRibbonPanelMenuBar::OnHotElementChanged(CQVTPBaseRibbonElement*) {}
void CQVTPRibbonPanelMenuBar::CloseDelayedSubMenu() {}
void CQVTPRibbonPanelMenuBar::OpenDelayedSubMenu() {}
void CQVTPRibbonPanelMenuBar::StopOpenTimer() {}
void CQVTPRibbonPanelMenuBar::PopTooltip() {}
BOOL CQVTPRibbonPanelMenuBar::ProcessKey(UINT) { return FALSE; }
int CQVTPRibbonPanelMenuBar::GetNextButtonIndexByKey(UINT nChar) { return ProcessKey(nChar); }
BOOL CQVTPRibbonPanelMenuBar::PreTranslateMessage(MSG* pMsg) { return CQVTPPopupMenuBar::PreTranslateMessage(pMsg); }
void CQVTPRibbonPanelMenuBar::GetAccElements(CQVTPRibbonElementArray&) {}
BOOL CQVTPRibbonPanelMenuBar::FillItemAccData(LPARAM) { return FALSE; }
HRESULT CQVTPRibbonPanelMenuBar::get_accChildCount(long* pcountChildren) { return CQVTPPopupMenuBar::get_accChildCount(pcountChildren); }
HRESULT CQVTPRibbonPanelMenuBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild) { return CQVTPPopupMenuBar::accHitTest(xLeft, yTop, pvarChild); }
void CQVTPRibbonPanelMenuBar::CreateToolTipControl() {}
void CQVTPRibbonPanelMenuBar::EndRepeat() {}
CScrollBar* CQVTPRibbonPanelMenuBar::MakeScrollBar(BOOL, UINT) { return NULL; }
void CQVTPRibbonPanelMenuBar::ShowContextMenu(CPoint) {}

void CQVTPRibbonPanelMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CQVTPPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags); }
BOOL CQVTPRibbonPanelMenu::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { return CQVTPPopupMenu::OnMouseWheel(nFlags, zDelta, pt); }
void CQVTPRibbonPanelMenu::OnLButtonDown(UINT nFlags, CPoint point) { CQVTPPopupMenu::OnLButtonDown(nFlags, point); }
void CQVTPRibbonPanelMenu::OnDestroy() { CQVTPPopupMenu::OnDestroy(); }
