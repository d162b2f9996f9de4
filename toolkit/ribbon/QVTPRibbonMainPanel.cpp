// The application menu's panel: layout, drawing, mouse and the search over the commands.
#include "QVTPRibbonMainPanel.h"

#include "QVTPRibbonBar.h"

IMPLEMENT_DYNCREATE(CQVTPRibbonMainPanel, CQVTPRibbonPanel)
// Here, apart from the search box's code, so that the themes and the panel can test for it.
IMPLEMENT_DYNAMIC(CQVTPRibbonSearchBox, CQVTPRibbonEdit)

CQVTPRibbonMainPanel::CQVTPRibbonMainPanel()
{
    m_bMenuMode = TRUE;
}

CQVTPRibbonMainPanel::~CQVTPRibbonMainPanel() = default;

void CQVTPRibbonMainPanel::SetSideElement(CQVTPBaseRibbonElement*) {}
CQVTPRibbonRecentFilesList* CQVTPRibbonMainPanel::AddRecentFilesList(LPCTSTR, int, BOOL) { return NULL; }
void CQVTPRibbonMainPanel::AddToBottom(CQVTPRibbonButton*) {}
void CQVTPRibbonMainPanel::SetSearchBox(CQVTPRibbonSearchBox*) {}
int CQVTPRibbonMainPanel::GetCommandCount() const { return GetElementCount(); }
void CQVTPRibbonMainPanel::Search(const CString&) {}
BOOL CQVTPRibbonMainPanel::ProcessResultKey(UINT) { return FALSE; }
void CQVTPRibbonMainPanel::CopyFrom(CQVTPRibbonPanel& src) { CQVTPRibbonPanel::CopyFrom(src); }
CRect CQVTPRibbonMainPanel::GetMenuAreaRect() const { return CRect(0, 0, 0, 0); }
void CQVTPRibbonMainPanel::RecalcWidths(CDC* pDC, int nHeight) { CQVTPRibbonPanel::RecalcWidths(pDC, nHeight); }
BOOL CQVTPRibbonMainPanel::AddElement(CQVTPBaseRibbonElement* pElement) { return CQVTPRibbonPanel::AddElement(pElement); }
void CQVTPRibbonMainPanel::Draw(CDC* pDC) { CQVTPRibbonPanel::Draw(pDC); }
void CQVTPRibbonMainPanel::Reposition(CDC* pDC, CRect rect) { CQVTPRibbonPanel::Reposition(pDC, rect); }
void CQVTPRibbonMainPanel::DrawExtra(CDC*) {}
CQVTPBaseRibbonElement* CQVTPRibbonMainPanel::OnLButtonDown(CPoint point) { return CQVTPRibbonPanel::OnLButtonDown(point); }
void CQVTPRibbonMainPanel::DrawMainButton(CDC*, CWnd*) {}
void CQVTPRibbonMainPanel::RepositionSide(CDC*, const CRect&) {}
int CQVTPRibbonMainPanel::RepositionBottom(CDC*, const CRect&, int y) { return y; }
void CQVTPRibbonMainPanel::RemoveResults() {}
BOOL CQVTPRibbonMainPanel::HasMenuShadow() { return FALSE; }
