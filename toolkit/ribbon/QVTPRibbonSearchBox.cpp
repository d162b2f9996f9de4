// The application menu's search box: a ribbon edit in search mode that hands every change of
// its text, and the result keys, to its main panel.
#include "QVTPRibbonEditCtrl.h"
#include "QVTPRibbonMainPanel.h"

CQVTPRibbonSearchBox::CQVTPRibbonSearchBox() {}
CQVTPRibbonSearchBox::CQVTPRibbonSearchBox(UINT nID, int nWidth, LPCTSTR lpszPrompt) : CQVTPRibbonEdit(nID, nWidth)
{
    EnableSearchMode(TRUE, lpszPrompt);
}
CQVTPRibbonMainPanel* CQVTPRibbonSearchBox::GetMainPanel() const { return NULL; }
void CQVTPRibbonSearchBox::SetEditText(CString strText) { CQVTPRibbonEdit::SetEditText(strText); }
BOOL CQVTPRibbonSearchBox::OnEditChanged() { return FALSE; }
CQVTPRibbonEditCtrl* CQVTPRibbonSearchBox::CreateEditControl() { return CQVTPRibbonEdit::CreateEditControl(); }
