// The ribbon panel menu and its bar: construction, the content's size, layout, painting and
// command-UI update. The bar's input is in QVTPRibbonPanelMenuInput.cpp.
#include "QVTPRibbonPanelMenu.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager.h"

IMPLEMENT_DYNAMIC(CQVTPRibbonPanelMenuBar, CQVTPPopupMenuBar)
IMPLEMENT_DYNAMIC(CQVTPRibbonPanelMenu, CQVTPPopupMenu)

CQVTPBaseRibbonElement* CQVTPRibbonPanelMenuBar::AskCategory(CQVTPRibbonCategory* pCategory,
                                            CQVTPBaseRibbonElement* (CQVTPRibbonPanel::*pfnAsk)())
{
    for (int i = 0; pCategory != NULL && i < pCategory->GetPanelCount(); i++)
        if (CQVTPBaseRibbonElement* pElement = (pCategory->GetPanel(i)->*pfnAsk)())
            return pElement;
    return NULL;
}

// ---- the bar: construction ----------------------------------------------------------------------

void CQVTPRibbonPanelMenuBar::CommonInit()
{
    m_pPanel = NULL;
    m_pCategory = NULL;
    m_pSourcePanel = NULL;
    m_pRibbonBar = NULL;
    m_ptStartCursor = CPoint(-1, -1);
    m_bContextMenuAllowed = TRUE;
}

CQVTPRibbonPanelMenuBar::CQVTPRibbonPanelMenuBar()
{
    CommonInit();
    m_pPanel = new CQVTPRibbonPanel;
    m_pPanel->m_pParentMenuBar = this;
    m_pOwnedContent = m_pPanel;
}

CQVTPRibbonPanelMenuBar::CQVTPRibbonPanelMenuBar(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements,
                                                 BOOL bIsListMode)
{
    CommonInit();
    m_pPanel = new CQVTPRibbonPanel;
    m_pPanel->m_pParentMenuBar = this;
    m_pOwnedContent = m_pPanel;
    SetElements(pRibbonBar, arElements, bIsListMode);
}

CQVTPRibbonPanelMenuBar::CQVTPRibbonPanelMenuBar(CQVTPRibbonPaletteButton* pPaletteButton)
{
    CommonInit();
    m_pPanel = new CQVTPRibbonPanel(pPaletteButton);
    m_pPanel->m_pParentMenuBar = this;
    m_pOwnedContent = m_pPanel;
    CQVTPRibbonElementArray arElements;
    if (pPaletteButton != NULL)
    {
        CObArray arMenu;
        pPaletteButton->GetMenuElements(arMenu);
        for (int i = 0; i < arMenu.GetSize(); i++)
            arElements.Add(static_cast<CQVTPBaseRibbonElement*>(arMenu[i]));
    }
    SetElements(pPaletteButton != NULL ? pPaletteButton->GetRibbonBar() : NULL, arElements, FALSE);
}

CQVTPRibbonPanelMenuBar::CQVTPRibbonPanelMenuBar(CQVTPRibbonPanel* pPanel)
{
    CommonInit();
    ASSERT_VALID(pPanel);
    CRuntimeClass* pClass = pPanel->GetRuntimeClass();
    CObject* pObject = pClass != NULL && pClass->m_pfnCreateObject != NULL ? pClass->CreateObject() : NULL;
    m_pPanel = DYNAMIC_DOWNCAST(CQVTPRibbonPanel, pObject);
    if (m_pPanel == NULL)
    {
        delete pObject;
        m_pPanel = new CQVTPRibbonPanel;
    }
    m_pOwnedContent = m_pPanel;
    m_pPanel->CopyFrom(*pPanel);
    m_pSourcePanel = pPanel;
    m_pPanel->m_pParentMenuBar = this;
    m_pPanel->GetLaunchButton().SetParentMenuBar(this);
    for (int i = 0; i < m_pPanel->GetElementCount(); i++)
        m_pPanel->GetElement(i)->SetParentMenuBar(this);
    CQVTPRibbonCategory* pCategory = pPanel->GetParentCategory();
    m_pRibbonBar = pCategory != NULL ? pCategory->GetParentRibbonBar() : NULL;
}

CQVTPRibbonPanelMenuBar::CQVTPRibbonPanelMenuBar(CQVTPRibbonCategory* pCategory, CSize size)
{
    CommonInit();
    m_pCategory = pCategory;
    m_pOwnedContent = pCategory;
    m_nCategoryWidth = size.cx;
    m_nCategoryHeight = size.cy;
    if (pCategory != NULL)
    {
        pCategory->m_pParentMenuBar = this;
        m_pRibbonBar = pCategory->GetParentRibbonBar();
    }
}

CQVTPRibbonPanelMenuBar::~CQVTPRibbonPanelMenuBar()
{
    if (m_pOwnedContent == m_pPanel)
        delete m_pPanel;
    else if (m_pOwnedContent == m_pCategory)
        delete m_pCategory;
    else
        delete m_pOwnedContent;
}

void CQVTPRibbonPanelMenuBar::SetElements(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements,
                                          BOOL bIsListMode)
{
    m_pRibbonBar = pRibbonBar;
    m_bIsElementList = TRUE;
    if (m_pPanel == NULL)
        return;
    m_pPanel->m_bIsListMode = bIsListMode;
    m_pPanel->m_nXMargin = 2;
    m_pPanel->m_nYMargin = 2;
    m_pPanel->RemoveAll();
    for (int i = 0; i < arElements.GetSize(); i++)
    {
        CQVTPBaseRibbonElement* pSrc = arElements[i];
        if (pSrc == NULL)
            continue;
        CQVTPBaseRibbonElement* pCopy = pSrc->CreateEmpty();
        if (pCopy == NULL)
            continue;
        pCopy->CopyFrom(*pSrc);
        pCopy->SetOriginal(pSrc);
        pCopy->m_bCompactMode = TRUE;
        pCopy->m_bIntermediateMode = FALSE;
        pCopy->SetParentMenuBar(this);
        m_pPanel->AddElement(pCopy);
    }
}

// ---- the bar: queries ---------------------------------------------------------------------------

CQVTPRibbonBar* CQVTPRibbonPanelMenuBar::GetRibbonBar() const
{
    if (m_pRibbonBar != NULL)
        return m_pRibbonBar;
    if (m_pSourcePanel != NULL && m_pSourcePanel->GetParentCategory() != NULL)
        return m_pSourcePanel->GetParentCategory()->GetParentRibbonBar();
    return NULL;
}

void CQVTPRibbonPanelMenuBar::SetFixedSize(int nWidth, int nHeight) {}

CQVTPBaseRibbonElement* CQVTPRibbonPanelMenuBar::HitTestElement(CPoint point)
{
    if (m_pCategory != NULL)
        return m_pCategory->HitTest(point, TRUE);
    return m_pPanel != NULL ? m_pPanel->HitTest(point) : NULL;
}

CQVTPRibbonButton* CQVTPRibbonPanelMenuBar::GetDroppedDownButton()
{
    CQVTPBaseRibbonElement* pElement = NULL;
    if (m_pCategory != NULL)
        pElement = AskCategory(m_pCategory, &CQVTPRibbonPanel::GetDroppedDownElement);
    else if (m_pPanel != NULL)
        pElement = m_pPanel->GetDroppedDownElement();
    return DYNAMIC_DOWNCAST(CQVTPRibbonButton, pElement);
}

CQVTPBaseRibbonElement* CQVTPRibbonPanelMenuBar::GetFocusedElement()
{
    if (m_pCategory != NULL)
        return AskCategory(m_pCategory, &CQVTPRibbonPanel::GetFocusedElement);
    return m_pPanel != NULL ? m_pPanel->GetFocusedElement() : NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonPanelMenuBar::FindCopyOf(CQVTPBaseRibbonElement* pSrc)
{
    if (m_pPanel == NULL || pSrc == NULL)
        return NULL;
    for (int i = 0; i < m_pPanel->GetElementCount(); i++)
        if (CQVTPBaseRibbonElement* pFound = m_pPanel->GetElement(i)->FindByOriginal(pSrc))
            return pFound;
    return NULL;
}

CQVTPRibbonPanelMenu* CQVTPRibbonPanelMenuBar::GetPanelMenu() const
{
    return GetSafeHwnd() != NULL ? DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenu, GetParent()) : NULL;
}

CQVTPRibbonPanelMenuBar* CQVTPRibbonPanelMenuBar::GetParentPanelMenuBar() const
{
    CQVTPRibbonPanelMenu* pMenu = GetPanelMenu();
    CQVTPPopupMenu* pParent = pMenu != NULL ? pMenu->GetParentPopupMenu() : NULL;
    return pParent != NULL ? DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenuBar, pParent->GetMenuBar()) : NULL;
}

BOOL CQVTPRibbonPanelMenuBar::IsBackstage() const { return IsBackstageView(); }

void CQVTPRibbonPanelMenuBar::DrawHook(CDC* pDC)
{
    // The category's own hook draws nothing.
    if (m_pCategory == NULL && m_pPanel != NULL)
        m_pPanel->DrawExtra(pDC);
}

// ---- the bar: size, layout, painting ------------------------------------------------------------

CSize CQVTPRibbonPanelMenuBar::CalcContentSize(BOOL /*bVertical*/) { return CSize(10, 10); }

void CQVTPRibbonPanelMenuBar::ArrangeButtons() {}

void CQVTPRibbonPanelMenuBar::DoPaint(CDC* pDC) { CQVTPPopupMenuBar::DoPaint(pDC); }

void CQVTPRibbonPanelMenuBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {}

// ---- the popup ------------------------------------------------------------------------------------

CQVTPRibbonPanelMenu::CQVTPRibbonPanelMenu() {}

CQVTPRibbonPanelMenu::CQVTPRibbonPanelMenu(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements,
                                           BOOL bIsListMode)
    : m_wndRibbonBar(pRibbonBar, arElements, bIsListMode)
{
}

CQVTPRibbonPanelMenu::CQVTPRibbonPanelMenu(CQVTPRibbonPaletteButton* pPaletteButton) : m_wndRibbonBar(pPaletteButton)
{
    InitElementForm(pPaletteButton);
}

CQVTPRibbonPanelMenu::CQVTPRibbonPanelMenu(CQVTPRibbonPanel* pPanel) : m_wndRibbonBar(pPanel) {}

CQVTPRibbonPanelMenu::CQVTPRibbonPanelMenu(CQVTPRibbonCategory* pCategory, CSize size)
    : m_wndRibbonBar(pCategory, size)
{
}

CQVTPRibbonPanelMenu::~CQVTPRibbonPanelMenu() {}

void CQVTPRibbonPanelMenu::InitElementForm(CQVTPRibbonPaletteButton* /*pPaletteButton*/) { m_bScrollable = TRUE; }

BOOL CQVTPRibbonPanelMenu::InitMenuItems() { return TRUE; }

BOOL CQVTPRibbonPanelMenu::IsRibbonPanelMenu() const
{
    return m_bForceRibbonPanelMenu || (GetPanel() != NULL && GetPanel()->IsMainPanel());
}

BOOL CQVTPRibbonPanelMenu::AllowsParentClick() const
{
    return m_wndRibbonBar.IsFloatyBar() && !m_wndRibbonBar.m_bScreenWidth;
}

BOOL CQVTPRibbonPanelMenu::CanScrollUp() const { return m_wndRibbonBar.GetOffset() > 0; }

BOOL CQVTPRibbonPanelMenu::CanScrollDown() const { return GetPanel() == NULL || GetPanel()->m_bNeedsScroll; }

void CQVTPRibbonPanelMenu::DrawMenu(CDC* pDC)
{
    CQVTPPopupMenu::DrawMenu(pDC);
    m_wndRibbonBar.DrawHook(pDC);
}

int CQVTPRibbonPanelMenu::GetBorderSize() const
{
    if (m_wndRibbonBar.IsMenuLook())
        return CQVTPPopupMenu::GetBorderSize();
    return CQVTPVisualManager::GetInstance()->GetRibbonPopupBorderSize(this);
}
