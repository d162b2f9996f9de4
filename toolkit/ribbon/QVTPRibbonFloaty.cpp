// The floaty: a ribbon panel menu of element copies that fades with the pointer's distance.
#include "QVTPRibbonPanelMenu.h"

#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"

IMPLEMENT_DYNAMIC(CQVTPRibbonFloaty, CQVTPRibbonPanelMenu)

BEGIN_MESSAGE_MAP(CQVTPRibbonFloaty, CQVTPRibbonPanelMenu)
END_MESSAGE_MAP()

CQVTPRibbonFloaty* CQVTPRibbonFloaty::s_pCurrent = NULL;

CQVTPRibbonFloaty::CQVTPRibbonFloaty(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements)
    : CQVTPRibbonPanelMenu(pRibbonBar, arElements)
{
    m_wndRibbonBar.m_bIsFloaty = TRUE;
}

CQVTPRibbonFloaty::~CQVTPRibbonFloaty()
{
    if (s_pCurrent == this)
        s_pCurrent = NULL;
}

CQVTPRibbonFloaty* CQVTPRibbonFloaty::Show(CQVTPRibbonBar*, const CQVTPRibbonElementArray&, CPoint, BOOL, CWnd*) { return NULL; }
void CQVTPRibbonFloaty::SwitchToFading() {}
BOOL CQVTPRibbonFloaty::UpdateOpacity(const CRect&, CPoint, BOOL* pbClose) { if (pbClose) *pbClose = FALSE; return FALSE; }
int CQVTPRibbonFloaty::OpacityForDistance(int, BOOL) { return 255; }
HRESULT CQVTPRibbonFloaty::get_accName(VARIANT varChild, BSTR* pszName) { return CQVTPRibbonPanelMenu::get_accName(varChild, pszName); }
void CQVTPRibbonFloaty::ApplyOpacity() {}
int CQVTPRibbonFloaty::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CQVTPRibbonPanelMenu::OnCreate(lpCreateStruct); }
void CQVTPRibbonFloaty::OnTimer(UINT_PTR nIDEvent) { CQVTPRibbonPanelMenu::OnTimer(nIDEvent); }
