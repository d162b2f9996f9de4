// The application menu's recent files list: its caption, entries and pins.
#include "QVTPRibbonMainPanel.h"

IMPLEMENT_DYNCREATE(CQVTPRibbonRecentFilesList, CQVTPRibbonButtonsGroup)
IMPLEMENT_DYNCREATE(CQVTPRecentFileButton, CQVTPRibbonRecentFilesItem)
IMPLEMENT_DYNCREATE(CQVTPRecentFileLabel, CQVTPRibbonLabel)

CQVTPRibbonRecentFilesList::CQVTPRibbonRecentFilesList(LPCTSTR lpszLabel)
{
    if (lpszLabel != NULL)
        m_strText = lpszLabel;
}
void CQVTPRibbonRecentFilesList::FillList() {}
CString CQVTPRibbonRecentFilesList::FormatEntryLabel(int, const CString& strName) { return strName; }
CSize CQVTPRibbonRecentFilesList::GetLargeModeSize(CDC*) { return CSize(300, 4); }
void CQVTPRibbonRecentFilesList::OnAfterChangeRect(CDC* pDC) { CQVTPRibbonButtonsGroup::OnAfterChangeRect(pDC); }
void CQVTPRibbonRecentFilesList::CopyFrom(const CQVTPBaseRibbonElement& src) { CQVTPRibbonButtonsGroup::CopyFrom(src); }
void CQVTPRibbonRecentFilesList::Draw(CDC* pDC) { CQVTPRibbonButtonsGroup::Draw(pDC); }
BOOL CQVTPRibbonRecentFilesList::ProcessListKey(UINT) { return FALSE; }

CQVTPRecentFileButton::CQVTPRecentFileButton(UINT nID, LPCTSTR lpszLabel, LPCTSTR lpszPath, BOOL bPinnable, BOOL bPinned)
    : m_bPinnable(bPinnable), m_bPinned(bPinned)
{
    m_nID = nID;
    SetLabel(lpszLabel);
    SetToolTipText(lpszPath);
}
int CQVTPRecentFileButton::GetMenuTextOffset() const { return 0; }
CSize CQVTPRecentFileButton::GetLargeModeSize(CDC* pDC) { return CQVTPRibbonButton::GetLargeModeSize(pDC); }
COLORREF CQVTPRecentFileButton::FillButtonFace(CDC* pDC) { return CQVTPRibbonButton::FillButtonFace(pDC); }
void CQVTPRecentFileButton::DrawButtonBorder(CDC* pDC) { CQVTPRibbonButton::DrawButtonBorder(pDC); }
void CQVTPRecentFileButton::DrawDropDownArrow(CDC*, CRect) {}
void CQVTPRecentFileButton::Draw(CDC* pDC) { CQVTPRibbonButton::Draw(pDC); }
CString CQVTPRecentFileButton::GetToolTipWithShortcut() const { return m_strToolTip; }
void CQVTPRecentFileButton::OnMouseDown(CPoint point) { CQVTPRibbonButton::OnMouseDown(point); }
void CQVTPRecentFileButton::ClosePopups(CPoint point) { CQVTPRibbonButton::ClosePopups(point); }
BOOL CQVTPRecentFileButton::NotifyCommand(BOOL bPost) { return CQVTPRibbonButton::NotifyCommand(bPost); }
void CQVTPRecentFileButton::CopyFrom(const CQVTPBaseRibbonElement& src) { CQVTPRibbonButton::CopyFrom(src); }
BOOL CQVTPRecentFileButton::IsOnPin(CPoint) const { return FALSE; }

CSize CQVTPRecentFileLabel::GetIntermediateSize(CDC* pDC) { return CQVTPRibbonLabel::GetIntermediateSize(pDC); }
void CQVTPRecentFileLabel::Draw(CDC* pDC) { CQVTPRibbonLabel::Draw(pDC); }
