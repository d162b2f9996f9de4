// The ribbon bar window: its content, layout, painting, mouse and keyboard handling, and
// the operations frames, panels, categories and elements call.
#include "QVTPRibbonBar.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRibbonPanelMenu.h"

#include <afxcmn.h>

#include <algorithm>

#include "QVTPContextMenuManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRibbonSupport.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManager.h"

// Runs the ribbon window. WindowProc hands messages to the mouse, keyboard, timer and menu
// methods, which mark elements as highlighted, pressed or focused. Changes of content or state
// lead to LayoutBar, which turns them into rectangles; painting, hit testing and key navigation
// then go by those rectangles, an empty one meaning that the element is not shown. RecalcLayout
// resets the categories first and makes the frame lay itself out afterwards, while a mere
// m_bLayoutNeeded waits for the next CalcBarSize. Two small parts serve the status bar.
IMPLEMENT_DYNAMIC(CQVTPRibbonStatusBar, CQVTPControlBar)
IMPLEMENT_DYNAMIC(CQVTPRibbonBar, CQVTPControlBar)

BOOL CQVTPRibbonStatusBar::HasElementInList(const CQVTPBaseRibbonElement* pElement) const
{
    // The test for NULL sits in the loop condition, so a NULL element is never found, even if the
    // array holds a NULL.
    for (INT_PTR i = 0; pElement != NULL && i < m_arExElements.GetSize(); i++)
    {
        if (m_arExElements[i] == pElement)
            return TRUE;
    }
    return FALSE;
}

// Finds the strip from the leftmost extended element to the right edge of the client area. With a
// client width of 500 and elements starting at 380 and 430, it is 380 to 500. On FALSE the
// rectangle is left empty.
BOOL CQVTPRibbonStatusBar::GetExtendedArea(CRect& rect) const
{
    rect.SetRectEmpty();
    if (GetSafeHwnd() == NULL || m_arExElements.GetSize() == 0)
        return FALSE;
    CRect rectClient;
    GetClientRect(rectClient);
    int nLeft = rectClient.right;
    for (INT_PTR i = 0; i < m_arExElements.GetSize(); i++)
    {
        if (m_arExElements[i] != NULL)
            nLeft = std::min<int>(nLeft, m_arExElements[i]->GetRect().left);
    }
    // An element that starts left of the client area must not widen the strip beyond it.
    rectClient.left = std::max<int>(nLeft, rectClient.left);
    if (rectClient.IsRectEmpty())
        return FALSE;
    rect = rectClient;
    return TRUE;
}

namespace
{
typedef CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> ElementArray;

// The quick-access and element menus' strings and commands.
enum
{
    IdsShowBelow = 17081, IdsShowAbove = 17082, IdsAddToQAT = 17083, IdsRemoveFromQAT = 17084,
    IdsCustomizeQATDots = 17085, IdsMinimize = 17086, IdsRestore = 17095, IdsCustomizeQAT = 17096,
    IdsMoreCommands = 17097, IdsShowBelowShort = 17098, IdsShowAboveShort = 17099
};

BOOL IsKeyDown(int nVirtKey)
{
    // The high bit of the key state says that the key is down; the low bit is the toggle state and
    // is masked out.
    return (CQVTPInputSource::Get().GetKeyState(nVirtKey) & 0x8000) != 0;
}

void ClearFocus(CQVTPBaseRibbonElement* pElement)
{
    if (pElement != NULL && pElement->m_bIsFocused)
    {
        pElement->m_bIsFocused = FALSE;
        pElement->Redraw();
    }
}
} // namespace

CQVTPRibbonBar::CQVTPRibbonBar()
{
    m_QAToolbar.SetParentRibbonBar(this);
    m_CaptionButtons.SetParentRibbonBar(this);
}

CQVTPRibbonBar::~CQVTPRibbonBar()
{
    // Key tips are taken down before the elements are deleted below.
    DestroyKeyTips();
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
        delete m_arCategories[i];
    m_arCategories.RemoveAll();
    for (int i = 0; i < m_arQuickAccess.GetSize(); ++i)
        delete m_arQuickAccess[i];
    m_arQuickAccess.RemoveAll();
    // These are the caption buttons and, if enabled, the minimise button, which stands in the same
    // array.
    for (int i = 0; i < m_CaptionButtons.m_arButtons.GetSize(); ++i)
        delete m_CaptionButtons.GetButton(i);
    m_CaptionButtons.m_arButtons.RemoveAll();
    for (int i = 0; i < m_arTabElements.GetSize(); ++i)
        delete m_arTabElements[i];
    m_arTabElements.RemoveAll();
    // The tooltip's window went in WM_DESTROY; what is left here is the object. Deleting NULL is
    // harmless when the bar never had a window.
    delete m_pToolTip;
}

BOOL CQVTPRibbonBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The top alignment alone: with the bottom bit too, the dock manager would not know the
    // edge and leave the bar without width.
    m_dwBarStyle = CBRS_ALIGN_TOP;
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK, which WindowProc handles; without it a double
    // click would arrive as two single presses.
    const CString strClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    // Of the caller's style just WS_VISIBLE and WS_DISABLED are taken over; the rest is fixed.
    const DWORD dwWindowStyle = (dwStyle & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!CQVTPControlBar::CreateEx(0, strClass, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID, 0))
        return FALSE;
    SetWindowText(_T("Ribbon"));
    return TRUE;
}

// ---- content ------------------------------------------------------------------------------------

void CQVTPRibbonBar::SetApplicationButton(CQVTPRibbonMainButton* pButton, CSize sizeButton)
{
    // The bar keeps the pointer, but its destructor does not delete the button: it stays the
    // caller's and must live as long as the bar uses it. A size of zero or less makes LayoutBar
    // choose one.
    m_pMainButton = pButton;
    m_sizeMainButton = sizeButton;
    if (pButton != NULL)
        pButton->SetParentRibbonBar(this);
}

// Takes the category over; the destructor deletes it. The links to the bar are set before
// SetActiveCategory can run, as that may lay out the whole bar.
CQVTPRibbonCategory* CQVTPRibbonBar::AddCategory(CQVTPRibbonCategory* pCategory)
{
    if (pCategory == NULL)
        return NULL;
    pCategory->m_pParentRibbonBar = this;
    pCategory->m_Tab.SetParentRibbonBar(this);
    pCategory->m_Tab.SetParentCategory(pCategory);
    // A tab that already has a label keeps it; otherwise the category's name is shown.
    if (pCategory->m_Tab.m_strText.IsEmpty())
        pCategory->m_Tab.SetLabel(pCategory->GetName());
    m_arCategories.Add(pCategory);
    // The first visible category becomes the active one, so a bar being filled does not stay
    // without one.
    if (m_pActiveCategory == NULL && pCategory->IsVisible())
        SetActiveCategory(pCategory);
    return pCategory;
}

CQVTPRibbonCategory* CQVTPRibbonBar::GetCategory(int nIndex) const
{
    // An index out of range gives NULL. SetPrintPreviewMode counts on that when it goes through
    // its remembered indices.
    if (nIndex < 0 || nIndex >= m_arCategories.GetSize())
        return NULL;
    return m_arCategories[nIndex];
}

// FALSE means that nothing changed: there was no category, or it was active already.
BOOL CQVTPRibbonBar::SetActiveCategory(CQVTPRibbonCategory* pCategory)
{
    if (pCategory == NULL || pCategory == m_pActiveCategory)
        return FALSE;
    // The old category is switched off before the pointer changes, so that no two are active at a
    // time.
    if (m_pActiveCategory != NULL)
        m_pActiveCategory->SetActive(FALSE);
    m_pActiveCategory = pCategory;
    pCategory->SetActive(TRUE);
    if (GetSafeHwnd() != NULL)
    {
        LayoutBar();
        RedrawWindow();
        // Sent after layout and painting, so the parent finds the new category in its place when
        // it reacts.
        if (GetParent() != NULL)
            GetParent()->SendMessage(QVTM_ON_CHANGE_RIBBON_CATEGORY, 0, (LPARAM)pCategory);
    }
    return TRUE;
}

void CQVTPRibbonBar::SetPrintPreviewCategory(CQVTPRibbonCategory* pCategory)
{
    // This category is kept apart from m_arCategories, so the loops over that array do not meet
    // it. It stays hidden until SetPrintPreviewMode shows it.
    m_pPrintPreviewCategory = pCategory;
    if (pCategory == NULL)
        return;
    pCategory->m_pParentRibbonBar = this;
    pCategory->m_Tab.SetParentRibbonBar(this);
    pCategory->m_Tab.SetParentCategory(pCategory);
    pCategory->SetVisible(FALSE);
}

void CQVTPRibbonBar::AddToQuickAccess(CQVTPBaseRibbonElement* pElement)
{
    if (pElement == NULL)
        return;
    pElement->SetParentRibbonBar(this);
    // The bar keeps the command; the toolbar shows a copy of it before its customise button.
    m_arQuickAccess.Add(pElement);
    m_QAToolbar.AddElement(pElement);
    // The layout is only marked as outdated here. A caller that wants the command to show at once
    // calls RecalcLayout, as ShowElementMenu does.
    m_bLayoutNeeded = TRUE;
}

void CQVTPRibbonBar::AddToTabs(CQVTPBaseRibbonElement* pElement)
{
    if (pElement == NULL)
        return;
    pElement->SetParentRibbonBar(this);
    m_arTabElements.Add(pElement);
}

CQVTPRibbonContextCaption* CQVTPRibbonBar::FindContextCaption(UINT uiID) const
{
    // An ID of 0 marks a category without context, so it must not match anything.
    if (uiID == 0)
        return NULL;
    // Several categories can share a context; the caption of the first one stands for them all.
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
        if ((UINT)m_arCategories[i]->GetContextID() == uiID)
            return &m_arCategories[i]->GetContextCaption();
    return NULL;
}

// Gives one entry for each run of neighbouring categories with the same context. If all are
// visible, the IDs 0, 5, 5, 0, 5 give two entries, and both point to the caption of the first
// category with ID 5.
void CQVTPRibbonBar::GetVisibleContextCaptions(
    CArray<CQVTPRibbonContextCaption*, CQVTPRibbonContextCaption*>& arCaptions) const
{
    arCaptions.RemoveAll();
    UINT uiRun = 0;
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
    {
        const UINT uiID = m_arCategories[i]->GetContextID();
        if (uiID != 0 && uiID != uiRun && m_arCategories[i]->IsVisible())
            if (CQVTPRibbonContextCaption* pCaption = FindContextCaption(uiID))
                arCaptions.Add(pCaption);
        uiRun = uiID;
    }
}

// ---- finding elements ---------------------------------------------------------------------------------

CQVTPBaseRibbonElement* CQVTPRibbonBar::FindByCommandId(UINT uiCmdID, BOOL bVisibleOnly, BOOL bExcludeQAT,
                                                        BOOL bInactiveToo)
{
    // The order of the searches decides which element wins when several carry the command. The
    // quick access toolbar comes first and holds copies, so callers that want the original exclude
    // it.
    if (!bExcludeQAT)
        for (int i = 0; i < m_QAToolbar.GetCount(); ++i)
            if (CQVTPBaseRibbonElement* pFound = m_QAToolbar.GetButton(i)->FindByCommandId(uiCmdID))
                return pFound;
    if (m_pMainCategory != NULL)
        if (CQVTPBaseRibbonElement* pFound = m_pMainCategory->FindByCommandId(uiCmdID, bVisibleOnly, TRUE))
            return pFound;
    if (m_pBackstageCategory != NULL)
        if (CQVTPBaseRibbonElement* pFound = m_pBackstageCategory->FindByCommandId(uiCmdID, bVisibleOnly, TRUE))
            return pFound;
    for (int i = 0; i < m_arTabElements.GetSize(); ++i)
    {
        // For an element in the tab row, visible means that the last layout gave it a rectangle.
        if (bVisibleOnly && m_arTabElements[i]->GetRect().IsRectEmpty())
            continue;
        if (CQVTPBaseRibbonElement* pFound = m_arTabElements[i]->FindByCommandId(uiCmdID))
            return pFound;
    }
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
    {
        CQVTPRibbonCategory* pCategory = m_arCategories[i];
        if (bVisibleOnly && (!pCategory->IsVisible() || pCategory->IsHiddenByCustomization()))
            continue;
        if (CQVTPBaseRibbonElement* pFound = pCategory->FindByCommandId(uiCmdID, bVisibleOnly, bInactiveToo))
            return pFound;
    }
    for (int i = 0; i < m_CaptionButtons.GetCount(); ++i)
        if (CQVTPBaseRibbonElement* pFound = m_CaptionButtons.GetButton(i)->FindByCommandId(uiCmdID))
            return pFound;
    return NULL;
}

void CQVTPRibbonBar::GetElementsByID(UINT uiCmdID, ElementArray& arElements, BOOL bIncludeBackstage)
{
    // The array is emptied first, so results of an earlier search do not mix in. Unlike
    // FindByCommandId, this goes on after the first match.
    arElements.RemoveAll();
    if (m_pMainCategory != NULL)
        m_pMainCategory->CollectByCommandId(uiCmdID, arElements);
    if (m_pBackstageCategory != NULL)
        m_pBackstageCategory->CollectByCommandId(uiCmdID, arElements);
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
        m_arCategories[i]->CollectByCommandId(uiCmdID, arElements);
    for (int i = 0; i < m_QAToolbar.GetCount(); ++i)
        if (CQVTPBaseRibbonElement* pFound = m_QAToolbar.GetButton(i)->FindByCommandId(uiCmdID))
            arElements.Add(pFound);
    for (int i = 0; i < m_CaptionButtons.GetCount(); ++i)
        if (CQVTPBaseRibbonElement* pFound = m_CaptionButtons.GetButton(i)->FindByCommandId(uiCmdID))
            arElements.Add(pFound);
    // The open view shows copies of the backstage panel's elements.
    if (bIncludeBackstage && m_pBackstageView != NULL && m_pBackstageView->GetSafeHwnd() != NULL)
        if (CQVTPRibbonPanel* pPanel = m_pBackstageView->GetPanel())
            pPanel->CollectByCommandId(uiCmdID, arElements);
}

void CQVTPRibbonBar::GetElementsByName(LPCTSTR lpszName, ElementArray& arElements, DWORD /*dwFlags*/)
{
    arElements.RemoveAll();
    // The elements collect themselves into an array of CObject pointers, which are cast back to
    // elements at the end.
    CObArray arFound;
    if (m_pMainCategory != NULL)
        m_pMainCategory->CollectMatchingText(lpszName, arFound);
    if (m_pBackstageCategory != NULL)
        m_pBackstageCategory->CollectMatchingText(lpszName, arFound);
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
        m_arCategories[i]->CollectMatchingText(lpszName, arFound);
    for (int i = 0; i < m_QAToolbar.GetCount(); ++i)
        m_QAToolbar.GetButton(i)->CollectMatchingText(lpszName, arFound);
    for (int i = 0; i < m_CaptionButtons.GetCount(); ++i)
        m_CaptionButtons.GetButton(i)->CollectMatchingText(lpszName, arFound);
    for (int i = 0; i < arFound.GetSize(); ++i)
        arElements.Add((CQVTPBaseRibbonElement*)arFound[i]);
}

void CQVTPRibbonBar::GetTopLevelElements(ElementArray& arElements)
{
    // The order matters: HitTest takes the first element under the point, and the Tab key walks
    // the list in this order. Only visible categories add their tab.
    arElements.RemoveAll();
    if (m_pMainButton != NULL)
        arElements.Add(m_pMainButton);
    for (int i = 0; i < m_QAToolbar.GetCount(); ++i)
        arElements.Add(m_QAToolbar.GetButton(i));
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
        if (m_arCategories[i]->IsVisible())
            arElements.Add(&m_arCategories[i]->GetTab());
    for (int i = 0; i < m_arTabElements.GetSize(); ++i)
        arElements.Add(m_arTabElements[i]);
    for (int i = 0; i < m_CaptionButtons.GetCount(); ++i)
        arElements.Add(m_CaptionButtons.GetButton(i));
}

CQVTPBaseRibbonElement* CQVTPRibbonBar::HitTest(CPoint point, BOOL bCheckActiveCategory, BOOL bCheckPanelCaption)
{
    ElementArray arElements;
    GetTopLevelElements(arElements);
    // The first top-level element under the point settles the matter: if its own HitTest answers
    // NULL, the category below is not asked.
    for (int i = 0; i < arElements.GetSize(); ++i)
        if (arElements[i]->GetRect().PtInRect(point))
            return arElements[i]->HitTest(point);
    // While the ribbon is minimised the active category has no area of its own on the bar, so it
    // is not asked.
    if (bCheckActiveCategory && m_pActiveCategory != NULL && !IsMinimized() &&
        m_pActiveCategory->GetRect().PtInRect(point))
        return m_pActiveCategory->HitTest(point, bCheckPanelCaption);
    return NULL;
}

// Puts one question, given as a member function pointer, to each top-level element in turn and
// returns the first answer that is not NULL. GetFocused and GetDroppedDown differ just in the
// question.
CQVTPBaseRibbonElement* CQVTPRibbonBar::FindTopLevel(CQVTPBaseRibbonElement* (CQVTPBaseRibbonElement::*pfnAsk)())
{
    ElementArray arElements;
    GetTopLevelElements(arElements);
    for (int i = 0; i < arElements.GetSize(); ++i)
        if (CQVTPBaseRibbonElement* pFound = (arElements[i]->*pfnAsk)())
            return pFound;
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonBar::GetFocused()
{
    if (CQVTPBaseRibbonElement* pFocused = FindTopLevel(&CQVTPBaseRibbonElement::GetFocusedElement))
        return pFocused;
    // The top-level elements had no focus, so it can only be inside the category, if that is
    // showing.
    return m_pActiveCategory != NULL && !IsMinimized() ? m_pActiveCategory->GetFocusedElement() : NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonBar::GetDroppedDown()
{
    return FindTopLevel(&CQVTPBaseRibbonElement::GetDroppedDownElement);
}

void CQVTPRibbonBar::ClosePopup()
{
    if (CQVTPBaseRibbonElement* pDropped = GetDroppedDown())
        pDropped->ClosePopupMenu();
}

UINT CQVTPRibbonBar::MapEditCommand(UINT uiCmd)
{
    // Translates the toolkit's four edit commands to the standard MFC IDs; any other command
    // passes through unchanged.
    switch (uiCmd)
    {
    case CmdCut: return ID_EDIT_CUT;
    case CmdCopy: return ID_EDIT_COPY;
    case CmdPaste: return ID_EDIT_PASTE;
    case CmdSelectAll: return ID_EDIT_SELECT_ALL;
    }
    return uiCmd;
}

// Borrows the image of the element with this command for a button or menu item drawn elsewhere.
// FALSE means that nothing was drawn, because no element was found, it has no image or the image
// is larger than the rectangle.
BOOL CQVTPRibbonBar::DrawCommandImage(CDC* pDC, UINT uiCmd, DWORD dwButtonStyle, CRect rect)
{
    if (pDC == NULL)
        return FALSE;
    // Looks at hidden and inactive elements as well, since the image is wanted and not the place
    // on the bar. Toolbar copies are left out.
    CQVTPBaseRibbonElement* pElement = FindByCommandId(MapEditCommand(uiCmd), FALSE, TRUE, TRUE);
    if (pElement == NULL)
        return FALSE;
    const BOOL bScaling = qvtpGlobalData.IsImageScalingOn;
    // Scaling is off for both the measuring and the drawing, so that the two agree, and is put
    // back at the end on either path.
    qvtpGlobalData.IsImageScalingOn = FALSE;
    const CSize sizeImage = pElement->GetImageSize(TRUE);
    BOOL bDrawn = FALSE;
    if (sizeImage != CSize(0, 0) && sizeImage.cx <= rect.Width() && sizeImage.cy <= rect.Height())
    {
        // The element's own state is replaced for a single drawing by that of the button style,
        // then restored, so the ribbon itself shows no change.
        const BOOL bDisabled = pElement->m_bIsDisabled;
        const int nChecked = pElement->m_nChecked;
        pElement->m_bIsDisabled = (dwButtonStyle & 0x40000) != 0;
        pElement->m_nChecked = (dwButtonStyle & 0x10000) != 0;
        // Centres the image: one of 16 x 16 in a rectangle of 22 x 22 starts 3 pixels in on both
        // axes.
        const CPoint pt(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + (rect.Height() - sizeImage.cy) / 2);
        bDrawn = pElement->DrawImageInList(pDC, CRect(pt, sizeImage));
        pElement->m_bIsDisabled = bDisabled;
        pElement->m_nChecked = nChecked;
    }
    qvtpGlobalData.IsImageScalingOn = bScaling;
    return bDrawn;
}

BOOL CQVTPRibbonBar::DrawMenuImage(CDC* pDC, const CQVTPToolbarMenuButton* pMenuItem, const CRect& rectImage)
{
    if (pMenuItem == NULL)
        return FALSE;
    return DrawCommandImage(pDC, pMenuItem->m_nID, pMenuItem->m_nStyle, rectImage);
}

// ---- state ------------------------------------------------------------------------------------------

void CQVTPRibbonBar::SetInputMode(int nMode)
{
    // An unchanged mode costs no layout. Without a window the mode is just stored, for the first
    // layout to use.
    if (nMode == m_nInputMode)
        return;
    m_nInputMode = nMode;
    if (GetSafeHwnd() != NULL)
        RecalcLayout();
}

void CQVTPRibbonStatusBar::SetInputMode(int nMode)
{
    if (nMode == m_nInputMode)
        return;
    m_nInputMode = nMode;
    if (GetSafeHwnd() != NULL)
    {
        RecalcLayout();
        Invalidate();
    }
}

BOOL CQVTPRibbonBar::IsStatusBarMode() const
{
    return m_bStatusBarMode;
}

void CQVTPRibbonBar::SetNewLook(BOOL bForce, BOOL bRecalc)
{
    const BOOL bChanged = m_bForceNewLook != bForce;
    m_bForceNewLook = bForce;
    // A caller that changes several settings can pass FALSE for bRecalc and lay the bar out once
    // at the end.
    if (bChanged && bRecalc && GetSafeHwnd() != NULL)
        RecalcLayout();
}

BOOL CQVTPRibbonBar::IsNewLook() const
{
    // The new look applies when it is forced here or when the current theme has it as its default.
    return m_bForceNewLook || CQVTPVisualManager::GetInstance()->GetRibbonStyleDefault();
}

void CQVTPRibbonBar::EnableMinimizeButton(BOOL bEnable, BOOL bRecalc)
{
    if (m_bMinimizeButton == bEnable)
        return;
    m_bMinimizeButton = bEnable;
    if (bEnable)
    {
        CQVTPRibbonMinimizeButton* pButton = new CQVTPRibbonMinimizeButton(this);
        pButton->SetParentRibbonBar(this);
        pButton->m_pParentGroup = &m_CaptionButtons;
        // The minimise button takes index 0. The removal below and DeleteCaptionButtons both
        // depend on that: the frame's buttons are added and removed at the other end.
        m_CaptionButtons.m_arButtons.InsertAt(0, pButton);
    }
    else if (m_CaptionButtons.GetCount() > 0)
    {
        CQVTPBaseRibbonElement* pFirst = m_CaptionButtons.GetButton(0);
        // The mouse handlers keep pointers to elements, so these are cleared before the button is
        // deleted.
        if (pFirst == m_pHighlighted)
            m_pHighlighted = NULL;
        if (pFirst == m_pPressed)
            m_pPressed = NULL;
        m_CaptionButtons.m_arButtons.RemoveAt(0);
        delete pFirst;
    }
    if (bRecalc && GetSafeHwnd() != NULL)
        RecalcLayout();
}

void CQVTPRibbonBar::SetReplaceFrameCaption(BOOL bReplace)
{
    m_bReplaceFrameCaption = bReplace;
    if (GetSafeHwnd() != NULL)
        RecalcLayout();
}

BOOL CQVTPRibbonBar::IsTransparentCaption() const
{
    return m_bReplaceFrameCaption && m_bIsCaptionOnGlass;
}

void CQVTPRibbonBar::RecalcLayout()
{
    // Set before the check for a window, so that a call made before creation still leads to a
    // layout later.
    m_bLayoutNeeded = TRUE;
    if (m_pMainCategory != NULL)
        m_pMainCategory->ResetLayout();
    if (m_pBackstageCategory != NULL)
        m_pBackstageCategory->ResetLayout();
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
        m_arCategories[i]->ResetLayout();
    if (GetSafeHwnd() == NULL)
        return;
    qvtpGlobalData.RebuildFonts();
    // A category hidden by customisation cannot stay active; the first one that is visible and not
    // hidden takes over.
    if (m_pActiveCategory != NULL && m_pActiveCategory->IsHiddenByCustomization())
    {
        m_pActiveCategory->SetActive(FALSE);
        // Cleared first, so that SetActiveCategory does not switch the old category off again, and
        // so that the bar has no active category when no other qualifies.
        m_pActiveCategory = NULL;
        for (int i = 0; i < m_arCategories.GetSize(); ++i)
            if (m_arCategories[i]->IsVisible() && !m_arCategories[i]->IsHiddenByCustomization())
            {
                SetActiveCategory(m_arCategories[i]);
                break;
            }
    }
    LayoutBar();
    // The bar's height may have changed, so the frame has to place its other bars and its view
    // again.
    if (CFrameWnd* pFrame = GetParentFrame())
    {
        pFrame->RecalcLayout();
        pFrame->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    }
}

int CQVTPRibbonBar::GetBarHeight() const
{
    // In a frame below the minimum size the ribbon takes no height at all.
    if ((m_dwHideFlags & HideBySize) != 0)
        return 0;
    // The backstage view takes the frame from the tab row down.
    if (m_bBackstageMode)
        return GetBackstageTopOffset();
    // The toolbar's row lies under the category. If the category ends at 140 and the row at 162,
    // the bar is 162 high.
    if (m_bQuickAccessBelow && !m_rectQAT.IsRectEmpty())
        return std::max<int>(m_rectCategory.bottom, m_rectQAT.bottom);
    return m_rectCategory.bottom;
}

CSize CQVTPRibbonBar::CalcBarSize(CSize /*size*/, BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    // Picks up a layout that was only marked as needed, because GetBarHeight reads rectangles set
    // by LayoutBar.
    if (m_bLayoutNeeded)
        LayoutBar();
    // 32767 is the usual MFC width for a bar that takes all the width its frame has.
    return CSize(32767, GetBarHeight());
}

void CQVTPRibbonBar::UpdateHiddenBySize(int cx, int cy)
{
    const BOOL bHide = cy < MinFrameHeight || cx < MinFrameWidth;
    // Both sides are 0 or 1, so they can be compared directly. Without a change of state nothing
    // is posted, which matters because frames are sized in many small steps.
    if (bHide == ((m_dwHideFlags & HideBySize) != 0))
        return;
    if (bHide)
    {
        m_dwHideFlags |= HideBySize;
        // LayoutBar places no application button while this flag is set; emptying the rectangle
        // takes it out of hit testing at once.
        if (m_pMainButton != NULL)
            m_pMainButton->m_rect.SetRectEmpty();
    }
    else
        m_dwHideFlags &= ~HideBySize;
    // Posted, so that the layout runs after the frame's present sizing and not inside it.
    if (GetSafeHwnd() != NULL)
        PostMessage(QVTM_POSTRECALCLAYOUT, 0, 0);
}

void CQVTPRibbonBar::SetMinimized(BOOL bMinimized)
{
    // The two reasons for hiding are separate bits, so minimising the ribbon does not disturb the
    // state set by UpdateHiddenBySize.
    if (bMinimized)
        m_dwHideFlags |= HideMinimized;
    else
        m_dwHideFlags &= ~HideMinimized;
    m_bLayoutNeeded = TRUE;
    if (GetSafeHwnd() != NULL)
    {
        LayoutBar();
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        RedrawWindow();
    }
}

void CQVTPRibbonBar::UpdateActiveCategoryTabs()
{
    // Toggling makes no sense while the bar has no height or the backstage view covers it, so the
    // call is ignored.
    if ((m_dwHideFlags & HideBySize) != 0 || m_bBackstageMode)
        return;
    // The minimise button and Ctrl+F1 toggle between the two states.
    SetMinimized(!IsMinimized());
    // HideBySize was ruled out above, so the category is made inactive when the ribbon has just
    // been minimised and active when it has just been restored.
    if (m_pActiveCategory != NULL)
        m_pActiveCategory->SetActive(m_dwHideFlags != HideMinimized);
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

void CQVTPRibbonBar::SetCaptionButtonsTarget(CWnd* pWnd)
{
    for (int i = 0; i < m_CaptionButtons.GetCount(); ++i)
        if (CQVTPRibbonCaptionButton* pButton = DYNAMIC_DOWNCAST(CQVTPRibbonCaptionButton, m_CaptionButtons.GetButton(i)))
            pButton->SetTarget(pWnd);
}

void CQVTPRibbonBar::RedrawWithState(BOOL bActive)
{
    // Repaints whether or not the state changed, the frame included. RedrawAreaWithState is the
    // lighter form: it acts on a change and repaints the caption alone.
    m_bActiveState = bActive;
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

void CQVTPRibbonBar::RedrawAreaWithState(BOOL bActive)
{
    if (m_bActiveState == bActive)
        return;
    m_bActiveState = bActive;
    // Without a caption row of its own the whole bar is repainted.
    if (GetSafeHwnd() != NULL)
        RedrawWindow(m_rectCaption.IsRectEmpty() ? NULL : &m_rectCaption);
}

void CQVTPRibbonBar::DeleteCaptionButtons()
{
    // Removes from the end as many buttons as ShowCaptionButtons added there, which leaves the
    // minimise button at index 0 alone.
    for (int i = 0; i < m_nCaptionButtons && m_CaptionButtons.GetCount() > 0; ++i)
    {
        const int nLast = m_CaptionButtons.GetCount() - 1;
        delete m_CaptionButtons.GetButton(nLast);
        m_CaptionButtons.m_arButtons.RemoveAt(nLast);
    }
    m_nCaptionButtons = 0;
}

void CQVTPRibbonBar::ShowCaptionButtons(BOOL bShow, CWnd* pFrame)
{
    if (m_bCaptionButtonsShown == bShow)
        return;
    m_bCaptionButtonsShown = bShow;
    // The old buttons go in both cases. When showing, a new set is built from the frame's present
    // style.
    DeleteCaptionButtons();
    CMenu* pSysMenu = pFrame != NULL && pFrame->GetSafeHwnd() != NULL ? pFrame->GetSystemMenu(FALSE) : NULL;
    if (bShow && pSysMenu != NULL && (pFrame->GetStyle() & WS_SYSMENU) != 0)
    {
        const DWORD dwStyle = pFrame->GetStyle();
        CArray<UINT, UINT> arCommands;
        // The buttons are added from left to right in their order on screen; LayoutBar places them
        // from the right edge, beginning with the last.
        if (dwStyle & WS_MINIMIZEBOX)
            arCommands.Add(SC_MINIMIZE);
        if (dwStyle & WS_MAXIMIZEBOX)
            arCommands.Add(SC_RESTORE);
        arCommands.Add(SC_CLOSE);
        for (int i = 0; i < arCommands.GetSize(); ++i)
        {
            CQVTPRibbonCaptionButton* pButton = new CQVTPRibbonCaptionButton(arCommands[i], pFrame);
            pButton->SetParentRibbonBar(this);
            pButton->m_pParentGroup = &m_CaptionButtons;
            if (arCommands[i] == SC_CLOSE)
            {
                // GetMenuState answers (UINT)-1 when the menu has no close command; the button
                // then stays enabled. The state is read once, at the time the button is made.
                const UINT uiState = pSysMenu->GetMenuState(SC_CLOSE, MF_BYCOMMAND);
                pButton->m_bIsDisabled = uiState != (UINT)-1 && (uiState & (MF_GRAYED | MF_DISABLED)) != 0;
            }
            m_CaptionButtons.m_arButtons.Add(pButton);
            ++m_nCaptionButtons;
        }
    }
    // Either pointer may refer to a button that was just deleted.
    m_pHighlighted = m_pPressed = NULL;
    if (GetSafeHwnd() != NULL)
    {
        LayoutBar();
        RedrawWindow();
    }
}

void CQVTPRibbonBar::SetActiveMDIChild(CWnd* pWnd)
{
    SetCaptionButtonsTarget(pWnd);
}

void CQVTPRibbonBar::OnDwmCompositionChanged()
{
    if (GetSafeHwnd() == NULL)
        return;
    // LayoutBar asks the theme again whether the caption lies on glass, so the new composition
    // state takes effect through this call.
    RecalcLayout();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Swaps all visible categories for the print preview one and back. Calls go in pairs, since TRUE
// starts a new list of hidden categories and FALSE uses it up.
void CQVTPRibbonBar::SetPrintPreviewMode(BOOL bSet)
{
    if (m_pPrintPreviewCategory == NULL || !m_bPrintPreviewEnabled)
        return;
    m_bPrintPreviewMode = bSet;
    if (bSet)
    {
        m_arHiddenCategories.RemoveAll();
        for (int i = 0; i < m_arCategories.GetSize(); ++i)
        {
            CQVTPRibbonCategory* pCategory = m_arCategories[i];
            // Only the categories that show now are remembered, so those already hidden stay
            // hidden when the preview ends.
            if (pCategory->IsVisible() && !pCategory->IsHiddenByCustomization())
            {
                pCategory->SetVisible(FALSE);
                m_arHiddenCategories.Add(i);
            }
        }
        if (m_pActiveCategory != NULL)
            m_pActiveCategory->SetActive(FALSE);
        // Kept for the way back. It may be NULL, if the bar had no active category.
        m_pPrevActiveCategory = m_pActiveCategory;
        m_pPrintPreviewCategory->SetVisible(TRUE);
        m_pActiveCategory = m_pPrintPreviewCategory;
        m_pPrintPreviewCategory->SetActive(TRUE);
    }
    else
    {
        if (m_pActiveCategory != NULL)
            m_pActiveCategory->SetActive(FALSE);
        for (int i = 0; i < m_arHiddenCategories.GetSize(); ++i)
            if (CQVTPRibbonCategory* pCategory = GetCategory(m_arHiddenCategories[i]))
                pCategory->SetVisible(TRUE);
        m_arHiddenCategories.RemoveAll();
        m_pPrintPreviewCategory->SetVisible(FALSE);
        m_pActiveCategory = m_pPrevActiveCategory;
        m_pPrevActiveCategory = NULL;
        // Without an earlier category to return to, the choice is left open and just noted in
        // m_bChooseActiveLater.
        if (m_pActiveCategory != NULL)
            m_pActiveCategory->SetActive(TRUE);
        else
            m_bChooseActiveLater = TRUE;
    }
    m_bLayoutNeeded = TRUE;
    if (GetSafeHwnd() != NULL)
    {
        LayoutBar();
        RedrawWindow();
    }
}

void CQVTPRibbonBar::ShowSysMenu(CPoint ptScreen)
{
    CWnd* pFrame = GetParentFrame();
    CMenu* pMenu = pFrame != NULL ? pFrame->GetSystemMenu(FALSE) : NULL;
    if (pMenu == NULL)
        return;
    // Close is the default item, shown in bold as in the standard system menu.
    pMenu->SetDefaultItem(SC_CLOSE);
    const DWORD dwStyle = pFrame->GetStyle();
    const BOOL bZoomed = pFrame->IsZoomed();
    const UINT uiOn = MF_BYCOMMAND | MF_ENABLED, uiOff = MF_BYCOMMAND | MF_GRAYED;
    // A maximised window can be restored but not moved, sized or maximised again; otherwise it is
    // the other way round. The states are set at each opening because the frame may have changed
    // since.
    pMenu->EnableMenuItem(SC_SIZE, bZoomed ? uiOff : uiOn);
    pMenu->EnableMenuItem(SC_MOVE, bZoomed ? uiOff : uiOn);
    pMenu->EnableMenuItem(SC_MAXIMIZE, bZoomed ? uiOff : uiOn);
    pMenu->EnableMenuItem(SC_RESTORE, bZoomed ? uiOn : uiOff);
    // GetSystemMenu(FALSE) returns the window's own copy of the menu, so items deleted here stay
    // deleted for later openings. Deleting one that is already gone does nothing.
    if ((dwStyle & WS_MAXIMIZEBOX) == 0)
    {
        pMenu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
        pMenu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
    }
    if ((dwStyle & WS_MINIMIZEBOX) == 0)
        pMenu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
    if (g_pQVTPContextMenuManager != NULL)
        g_pQVTPContextMenuManager->ShowPopupMenu(pMenu->GetSafeHmenu(), ptScreen.x, ptScreen.y, pFrame, TRUE);
    else
        ::TrackPopupMenu(pMenu->GetSafeHmenu(), TPM_CENTERALIGN | TPM_LEFTBUTTON, ptScreen.x, ptScreen.y, 0,
                         GetOwner() != NULL ? GetOwner()->GetSafeHwnd() : pFrame->GetSafeHwnd(), NULL);
}

void CQVTPRibbonBar::SetBackstageMode(BOOL bOn, CQVTPRibbonBackstageView* pView)
{
    // The flag goes before the layout calls that follow in ShowFrameContent, because GetBarHeight
    // and DoPaint both depend on it.
    m_bBackstageMode = bOn;
    // The view deletes itself after it closes, so the pointer must not outlive the mode.
    m_pBackstageView = bOn ? pView : NULL;
    if (bOn)
        return;
    m_nBackstageHorzOffset = 0;
    m_bBackstageCancelPress = FALSE;
    // The application button's "open" look ends with the view.
    if (m_pMainButton != NULL)
        m_pMainButton->m_bIsDroppedDown = FALSE;
}

// ---- keyboard -----------------------------------------------------------------------------------------

BOOL CQVTPRibbonBar::IsFocusInFrame() const
{
    CWnd* pFocus = GetFocus();
    CWnd* pFrame = GetParentFrame();
    // A bar that does not sit in a frame window uses its direct parent instead.
    if (pFrame == NULL)
        pFrame = GetParent();
    return pFocus != NULL && pFrame != NULL && (pFocus == pFrame || pFrame->IsChild(pFocus));
}

// Handles a key that goes down while Alt may be involved; TRUE means that the key is dealt with.
// The outcome of an Alt tap is decided in ProcessAltKeyUp, which reads the flags set here.
BOOL CQVTPRibbonBar::ProcessAltKey(CWnd* pFrame, UINT nKey, LPARAM lFlags)
{
    const BOOL bOurKey = nKey == VK_MENU || nKey == VK_F10;
    if (GetSafeHwnd() == NULL || !IsWindowVisible())
        return FALSE;
    // With the backstage view open or the key tips turned off, Alt and F10 are reported as dealt
    // with although nothing is done, and other keys are left alone.
    if (m_bBackstageMode || !m_bKeyTipsEnabled)
        return bOurKey;
    // Bit 30 of lParam tells that the key was already down, so this message is a repeat.
    const BOOL bRepeat = (lFlags & (1 << 30)) != 0;
    if (!bOurKey)
    {
        KillTimer(TimerKeyTips);
        // Alt pressed with another key is a chord, no tap.
        m_bAltTapPending = FALSE;
        if (CQVTPPopupMenu::GetActiveMenu() != NULL || (m_dwHideFlags & HideBySize) != 0)
            return FALSE;
        // With key tips on screen the key is matched against them, whether Alt is still held or
        // not.
        if (m_nKeyTipLevel >= 0)
            return ProcessKeyTipKey(nKey);
        // Alt+letter goes straight to the element of that top-level key tip.
        return IsKeyDown(VK_MENU) && ProcessAltChord(nKey);
    }
    if (CQVTPPopupMenu::GetActiveMenu() != NULL || (m_dwHideFlags & HideBySize) != 0)
        return FALSE;
    // Combinations with Ctrl or Shift are left alone; Shift+F10, for one, is the standard key for
    // a context menu.
    if (nKey == VK_F10 && (IsKeyDown(VK_CONTROL) || IsKeyDown(VK_SHIFT)))
        return FALSE;
    if (bRepeat)
        return TRUE; // a held key changes nothing
    if (nKey == VK_F10)
    {
        // F10 shows the key tips; on the ribbon it hands the focus back to the frame.
        if (m_nKeyTipLevel >= 0 || GetFocus() == this)
        {
            StopKeyboardNavigation(FALSE);
            if (pFrame != NULL)
                pFrame->SetFocus();
        }
        else
            ShowKeyTips(NULL, TRUE);
        return TRUE;
    }
    m_bAltTapPending = TRUE;
    // Remembers whether the key tips were showing before this press, because the release has to
    // tell a first tap from a second one.
    m_bKeyTipsBeforeAlt = m_nKeyTipLevel >= 0;
    // Holding Alt shows the key tips after the delay; a quicker tap shows them on release.
    if (m_nKeyTipLevel < 0)
        SetTimer(TimerKeyTips, KeyTipsDelay, NULL);
    return TRUE;
}

BOOL CQVTPRibbonBar::ProcessAltChord(UINT nKey)
{
    // The top-level key tips are matched without being shown; no match leaves everything as it was.
    BuildTopLevelKeyTips();
    // The virtual key is turned into the character used in key tips, then compared with the first
    // character of each tip.
    const TCHAR ch = (TCHAR)TranslateKeyTipKey(nKey);
    BOOL bMatch = FALSE;
    for (int i = 0; i < m_arKeyTips.GetSize() && !bMatch; ++i)
    {
        const CString strKeys = m_arKeyTips[i]->GetKeys();
        bMatch = !strKeys.IsEmpty() && strKeys[0] == ch;
    }
    // Takes down the key tips built above and reports the key as unused. The same goes for a match
    // while the focus is outside the frame.
    if (!bMatch || !IsFocusInFrame())
    {
        StopKeyboardNavigation(FALSE);
        return FALSE;
    }
    SetFocus();
    // If the level is still 0 or more after the key, the navigation goes on, for example because a
    // tip has a second character, so the remaining tips are brought up to date and shown.
    if (ProcessKeyTipKey(nKey) && m_nKeyTipLevel >= 0)
    {
        UpdateKeyTips(FALSE);
        RedrawWindow();
    }
    return TRUE;
}

BOOL CQVTPRibbonBar::ProcessAltKeyUp(CWnd* pFrame, UINT nKey, LPARAM /*lFlags*/)
{
    const BOOL bOurKey = nKey == VK_MENU || nKey == VK_F10;
    if (GetSafeHwnd() == NULL || !IsWindowVisible())
        return FALSE;
    if (m_bBackstageMode || !m_bKeyTipsEnabled)
        return bOurKey;
    // Whatever key was released, a delayed showing of the key tips is no longer wanted.
    KillTimer(TimerKeyTips);
    // F10 did its work on the way down; its release must not open the system menu.
    if (nKey == VK_F10)
        return !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_SHIFT);
    if (nKey != VK_MENU)
        return FALSE;
    // The flag is cleared at once, so that one press counts as one tap at most.
    const BOOL bTap = m_bAltTapPending;
    m_bAltTapPending = FALSE;
    if (!bTap)
        return TRUE; // the end of a chord
    if (m_bKeyTipsBeforeAlt)
    {
        // A second tap ends the keyboard navigation.
        StopKeyboardNavigation(FALSE);
        if (pFrame != NULL && CQVTPPopupMenu::GetActiveMenu() == NULL)
            pFrame->SetFocus();
    }
    else if (m_nKeyTipLevel < 0)
        ShowKeyTips(NULL, TRUE); // a quick tap: the timer has not run yet
    else if (GetFocus() != this)
        SetFocus(); // held: the key tips stay and the letters come to the bar
    RedrawWindow();
    return TRUE;
}

void CQVTPRibbonBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CQVTPRibbonCmdUI state;
    state.m_pOther = this; // the bar repaints the changed element
    // Minimised, the category shows in a popup that updates its own elements.
    if (m_pActiveCategory != NULL && !IsMinimized())
        m_pActiveCategory->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
    // The toolbar and the tab row stay visible on a minimised ribbon, so their elements are
    // updated in either state.
    m_QAToolbar.OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
    for (int i = 0; i < m_arTabElements.GetSize(); ++i)
        m_arTabElements[i]->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
}

void CQVTPRibbonBar::StopKeyboardNavigation(BOOL bSetFocus)
{
    // The key tips, the pending character and the focus mark are cleared even when no navigation
    // is under way, as the focus can sit on an element without key tips showing.
    DestroyKeyTips();
    m_chPendingKey = 0;
    ClearFocus(GetFocused());
    // A negative level means that there are no key tips. Returning here spares ordinary mouse
    // presses a change of focus and a full repaint.
    if (m_nKeyTipLevel < 0)
        return;
    m_nKeyTipLevel = -1;
    m_pKeyTipParent = m_pKeyTipOwner = NULL;
    if (GetSafeHwnd() == NULL)
        return;
    if (bSetFocus)
        if (CWnd* pFrame = GetParentFrame())
            pFrame->SetFocus();
    RedrawWindow();
}

void CQVTPRibbonBar::CancelModes()
{
    StopKeyboardNavigation(FALSE);
    if (GetSafeHwnd() != NULL)
        KillTimer(TimerAutoRepeat);
    // With m_bTracked off, the next mouse move asks Windows for the leave message again.
    m_bAutoRepeat = FALSE;
    m_bTracked = FALSE;
    if (m_pCompanion != NULL && m_pCompanion->GetSafeHwnd() != NULL)
        m_pCompanion->SendMessage(RecalcMessage, 0, 0);
    if (m_pActiveCategory != NULL)
        m_pActiveCategory->CancelMode();
    if (m_pHighlighted != NULL)
    {
        // The marks are taken off the element before the pointer to it is dropped; afterwards
        // nothing would find the element to reset it.
        m_pHighlighted->m_bIsHighlighted = FALSE;
        m_pHighlighted->m_bIsPressed = FALSE;
        Invalidate(m_pHighlighted);
        m_pHighlighted = NULL;
    }
    if (m_pPressed != NULL)
    {
        m_pPressed->m_bIsPressed = FALSE;
        Invalidate(m_pPressed);
        m_pPressed = NULL;
    }
}

// Finds the element a key leads to, or NULL. At a stop nOut tells where the walk left the bounds:
// 1 past the end and -1 before the start, each with a stop there; -2 past the end with a stop at
// the start alone, 2 before the start with a stop at the end alone. With neither stop the walk
// wraps round. A bShift of -1 means that the keyboard is asked.
CQVTPBaseRibbonElement* CQVTPRibbonBar::NavigateByKeys(UINT nKey, const ElementArray& arAll, CRect rectBounds,
                                                       CQVTPBaseRibbonElement* pCurrent, BOOL bStopAtStart,
                                                       BOOL bStopAtEnd, int& nOut, BOOL bShift)
{
    nOut = 0;
    ElementArray arElements;
    // Elements that are no tab stop or have no place on screen cannot be reached by key.
    for (int i = 0; i < arAll.GetSize(); ++i)
        if (arAll[i]->IsTabStop() && !arAll[i]->GetRect().IsRectEmpty())
            arElements.Add(arAll[i]);
    int nCurrent = -1;
    for (int i = 0; i < arElements.GetSize(); ++i)
        if (arElements[i] == pCurrent)
            nCurrent = i;
    // The walk needs a starting point, so an element that is not among the candidates leads
    // nowhere.
    if (nCurrent < 0)
        return NULL;
    const int nCount = (int)arElements.GetSize();
    const BOOL bFromTab = pCurrent->IsKindOf(RUNTIME_CLASS(CQVTPRibbonTab));

    if (nKey == VK_TAB)
    {
        if (bShift == -1)
            bShift = IsKeyDown(VK_SHIFT);
        const int nStep = bShift ? -1 : 1;
        int i = nCurrent;
        for (;;)
        {
            i += nStep;
            if (i < 0)
            {
                if (bStopAtStart)
                {
                    nOut = -1;
                    return NULL;
                }
                if (bStopAtEnd)
                {
                    nOut = 2;
                    return NULL;
                }
                i = nCount - 1;
            }
            else if (i >= nCount)
            {
                if (bStopAtEnd)
                {
                    nOut = 1;
                    return NULL;
                }
                if (bStopAtStart)
                {
                    nOut = -2;
                    return NULL;
                }
                i = 0;
            }
            // Once round without finding another element: the focus stays where it is.
            if (i == nCurrent)
                return NULL;
            // From a category tab, Tab jumps over the other tabs: with tabs A and B followed by a
            // button, it goes from A to the button. The arrow keys still move between tabs.
            if (bFromTab && arElements[i]->IsKindOf(RUNTIME_CLASS(CQVTPRibbonTab)))
                continue;
            return arElements[i];
        }
    }

    const CRect rectCurrent = pCurrent->GetRect();
    if (nKey == VK_DOWN || nKey == VK_UP)
    {
        const int nDir = nKey == VK_DOWN ? 1 : -1;
        const int xCenter = rectCurrent.CenterPoint().x;
        // Scans rows outward from the element in two columns that spread from its centre by 5
        // pixels a pass. With the centre at 100 it probes 100, then 95 and 105, then 90 and 110.
        // An element in line is thus found before a nearer one to the side.
        for (int nWiden = 0;; nWiden += 5)
        {
            const int x1 = xCenter - nWiden, x2 = xCenter + nWiden;
            // Both columns have left the bounds, so no element lies in this direction.
            if (nWiden > 0 && x1 < rectBounds.left && x2 >= rectBounds.right)
                return NULL;
            for (int y = nDir > 0 ? rectCurrent.bottom + 1 : rectCurrent.top - 1;
                 y >= rectBounds.top && y < rectBounds.bottom; y += 5 * nDir)
            {
                for (int i = 0; i < nCount; ++i)
                {
                    if (arElements[i] == pCurrent)
                        continue;
                    const CRect rect = arElements[i]->GetRect();
                    // A column that has left the bounds on its side is no longer probed, while the
                    // other one goes on.
                    if ((x1 >= rectBounds.left && rect.PtInRect(CPoint(x1, y))) ||
                        (x2 < rectBounds.right && rect.PtInRect(CPoint(x2, y))))
                        return arElements[i];
                }
            }
            if (x1 < rectBounds.left && x2 >= rectBounds.right)
                return NULL;
        }
    }

    if (nKey == VK_RIGHT || nKey == VK_LEFT)
    {
        // Left and right push a box 5 pixels wide sideways, as high as the current element, until
        // it touches another one.
        CRect rectStrip(0, rectCurrent.top, 5, rectCurrent.bottom);
        if (pCurrent->IsLargeMode() && !pCurrent->IsCompactMode())
        {
            // A large button spans several rows of small ones, so just its middle third is used:
            // from a height of 66 the strip keeps rows 22 to 44. It then meets the middle row
            // first and not the top one.
            const int nThird = rectCurrent.Height() / 3;
            rectStrip.DeflateRect(0, nThird);
        }
        const BOOL bRight = nKey == VK_RIGHT;
        // The box starts just outside the element, on the right at its edge + 1, on the left at
        // its edge - 6 so that its 5 pixels end before the edge.
        int x = bRight ? rectCurrent.right + 1 : rectCurrent.left - 6;
        // The walk can wrap at both edges, so the number of steps is limited to make sure that it
        // ends.
        for (int nSteps = 0; nSteps < 10000; ++nSteps)
        {
            if (x >= rectBounds.right)
            {
                if (bStopAtEnd) { nOut = 1; return NULL; }
                if (bStopAtStart) { nOut = -2; return NULL; }
                x = rectBounds.left;
            }
            else if (x + 5 <= rectBounds.left)
            {
                if (bStopAtStart) { nOut = -1; return NULL; }
                if (bStopAtEnd) { nOut = 2; return NULL; }
                x = rectBounds.right - 5;
            }
            CRect rectProbe(x, rectStrip.top, x + 5, rectStrip.bottom);
            for (int i = 0; i < nCount; ++i)
            {
                CRect rectInter;
                // Coming round to the current element means that there is no other in this strip.
                if (rectInter.IntersectRect(arElements[i]->GetRect(), rectProbe))
                    return arElements[i] == pCurrent ? NULL : arElements[i];
            }
            x += bRight ? 5 : -5;
        }
    }
    return NULL;
}

// ---- mouse ----------------------------------------------------------------------------------------------

void CQVTPRibbonBar::Invalidate(CQVTPBaseRibbonElement* pElement)
{
    if (pElement == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rect = pElement->GetRect();
    // One pixel more on each side takes in borders drawn just outside the rectangle.
    rect.InflateRect(1, 1);
    InvalidateRect(rect);
}

void CQVTPRibbonBar::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // A second press on the tab whose category is open as a popup only closes it.
    CQVTPBaseRibbonElement* pWasOpen = GetDroppedDown();
    // Keyboard navigation and an open popup end before the press is looked at. The focus goes back
    // to the frame if key tips were showing.
    StopKeyboardNavigation(TRUE);
    ClosePopup();
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    // A press on the icon area opens the system menu at the lower left of the caption and does
    // nothing else.
    if (((m_dwHideFlags & HideBySize) != 0 || IsNewLook()) && !m_bBackstageMode && !pVM->IsRibbonSmallCaption() &&
        m_rectSysIcon.PtInRect(point))
    {
        CPoint pt(m_rectCaption.left, m_rectCaption.bottom);
        ClientToScreen(&pt);
        ShowSysMenu(pt);
        return;
    }
    CQVTPBaseRibbonElement* pElement = HitTest(point);
    if (pElement != NULL)
    {
        if (CQVTPRibbonButton* pButton = DYNAMIC_DOWNCAST(CQVTPRibbonButton, pElement))
            pButton->ClosePopups(point);
        else if (CQVTPRibbonTab* pTab = DYNAMIC_DOWNCAST(CQVTPRibbonTab, pElement))
        {
            // Activating the category that is already active does nothing, so a minimised ribbon
            // still needs the popup call below to show it.
            SetActiveCategory(pTab->GetParentCategory());
            if (IsMinimized() && pWasOpen != pTab)
                CQVTPRibbonPanelMenu::ShowCategoryPopup(pTab->GetParentCategory());
        }
        // The element is remembered as pressed; OnMouseMove lets no other element light up while
        // the button is down, and OnLButtonUp clears the mark.
        pElement->m_bIsPressed = TRUE;
        Invalidate(pElement);
        m_pPressed = pElement;
    }
    else
    {
        CRect rectCaption = m_rectCaption;
        // Under these looks the caption reaches one more caption height down, so a press there
        // counts as one on the caption too.
        if (pVM->IsRibbonPanelBorderFlat() || (m_bBackstageMode && pVM->IsRibbonSmallCaption()))
            rectCaption.bottom += m_nCaptionHeight;
        if (rectCaption.PtInRect(point))
        {
            if (CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu())
                pMenu->SendMessage(WM_CLOSE);
            // An empty part of the caption acts as the frame's title bar: the press is passed on
            // as a non-client one, so that the frame can be dragged. That message carries screen
            // coordinates, hence the conversion.
            if (!m_rectQAT.PtInRect(point))
            {
                CPoint pt = point;
                ClientToScreen(&pt);
                if (CWnd* pFrame = GetParentFrame())
                    pFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
            }
            return;
        }
        // Whatever lies in neither an element nor the caption is offered to the active category.
        if (m_pActiveCategory != NULL && !IsMinimized())
            m_pPressed = m_pActiveCategory->OnLButtonDown(point);
    }
    int nDelay = 100;
    // A scroll button repeats while it is held. The timer leads to OnTimer, which checks the
    // element again at each tick.
    if (m_pPressed != NULL && m_pPressed->IsScrollItem(nDelay))
    {
        SetTimer(TimerAutoRepeat, nDelay, NULL);
        m_bAutoRepeat = TRUE;
    }
}

void CQVTPRibbonBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    // The handle is kept in a local because the command run below may destroy the bar; it can then
    // be tested without touching a member.
    const HWND hWnd = GetSafeHwnd();
    if (hWnd != NULL)
        KillTimer(TimerAutoRepeat);
    m_bAutoRepeat = FALSE;
    if (CQVTPBaseRibbonElement* pElement = HitTest(point))
    {
        // The element acts on release, and OnMouseDown is the call that makes it do so, whatever
        // its name suggests.
        pElement->OnMouseDown(point);
        if (!::IsWindow(hWnd))
            return;
        pElement->m_bIsPressed = FALSE;
        Invalidate(pElement);
    }
    if (m_pActiveCategory != NULL)
        m_pActiveCategory->OnLButtonUp(point);
    if (m_pPressed != NULL)
    {
        m_pPressed->m_bIsPressed = FALSE;
        Invalidate(m_pPressed);
        m_pPressed = NULL;
    }
    // The command may have moved or hidden elements, so the highlight is worked out again from
    // where the cursor is now.
    CPoint ptCursor = CQVTPInputSource::Get().GetCursorPos();
    ScreenToClient(&ptCursor);
    OnMouseMove(0, ptCursor);
}

void CQVTPRibbonBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // The point (-1, -1) stands for a mouse that has left the bar; WindowProc passes it for
    // WM_MOUSELEAVE.
    if (point == CPoint(-1, -1))
        m_bTracked = FALSE;
    else if (!m_bTracked && GetSafeHwnd() != NULL)
    {
        // Windows sends WM_MOUSELEAVE once per request, so the request is renewed at the first
        // move after each leave.
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        tme.dwHoverTime = HOVER_DEFAULT;
        m_bTracked = ::TrackMouseEvent(&tme);
    }
    CQVTPBaseRibbonElement* pHit = point == CPoint(-1, -1) ? NULL : HitTest(point);
    if (pHit != m_pHighlighted)
    {
        if (m_pHighlighted != NULL)
        {
            m_pHighlighted->m_bIsHighlighted = FALSE;
            Invalidate(m_pHighlighted);
        }
        m_pHighlighted = NULL;
        // With swapped buttons the main one is the physical right button, so that is the key to
        // look at.
        const BOOL bButtonDown = IsKeyDown(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON);
        // While the button is held only the element it was pressed on lights up again; dragging
        // across others leaves them plain.
        if (pHit != NULL && (!bButtonDown || pHit->m_bIsPressed))
        {
            m_pHighlighted = pHit;
            pHit->m_bIsHighlighted = TRUE;
            Invalidate(pHit);
            pHit->OnMouseMove(point);
        }
        UpdateToolTips();
        // Paints the changed highlight at once, without waiting until the message queue is empty.
        if (GetSafeHwnd() != NULL)
            UpdateWindow();
    }
    else if (pHit != NULL)
    {
        pHit->m_bIsHighlighted = TRUE;
        pHit->OnMouseMove(point);
    }
    if (m_pActiveCategory != NULL)
        m_pActiveCategory->OnMouseMove(point);
}

void CQVTPRibbonBar::UpdateToolTips()
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL)
        return;
    m_pToolTip->Pop();
    CString strText = m_pHighlighted != NULL ? m_pHighlighted->GetToolTipWithShortcut() : CString();
    // An element without a tooltip text of its own shows its label, with the prefix marks
    // resolved.
    if (strText.IsEmpty() && m_pHighlighted != NULL)
        strText = CQVTPBaseRibbonElement::ResolvePrefixes(m_pHighlighted->GetText());
    CRect rect = m_pHighlighted != NULL ? m_pHighlighted->GetRect() : CRect(0, 0, 0, 0);
    if (CQVTPToolTipCtrl* pTip = DYNAMIC_DOWNCAST(CQVTPToolTipCtrl, m_pToolTip))
    {
        pTip->SetDescription(m_pHighlighted != NULL && m_bToolTipDescrAllowed ? m_pHighlighted->GetDescription() : CString());
        pTip->SetRibbonElement(m_pHighlighted);
    }
    // The bar has a single tool, number 1 from WM_CREATE. Its rectangle is moved to whichever
    // element is highlighted, and an empty text switches the tip off.
    m_pToolTip->SetToolRect(this, 1, rect);
    m_pToolTip->UpdateTipText(strText, this, 1);
    m_pToolTip->Activate(!strText.IsEmpty());
}

// ---- menus ---------------------------------------------------------------------------------------------

UINT CQVTPRibbonBar::TrackRibbonMenu(CMenu& menu, UINT uiBelowText, UINT uiAboveText, CPoint ptScreen)
{
    // Both menus end with the toolbar's place and the minimised state.
    if (m_bQuickAccessBelow)
        menu.AppendMenu(MF_STRING, MenuAbove, LoadText(uiAboveText));
    else
        menu.AppendMenu(MF_STRING, MenuBelow, LoadText(uiBelowText));
    // The place of the toolbar was added above as the one choice that would change something: the
    // menu offers below when it is on top, and the reverse.
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | (IsMinimized() ? MF_CHECKED : 0), MenuMinimize, LoadText(IdsMinimize));
    // Through the context-menu manager when there is one, so the menu has the look's colours.
    const UINT nCmd = g_pQVTPContextMenuManager != NULL
                          ? g_pQVTPContextMenuManager->TrackPopupMenu(menu.GetSafeHmenu(), ptScreen.x, ptScreen.y, this)
                          : ::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON,
                                             ptScreen.x, ptScreen.y, 0, GetSafeHwnd(), NULL);
    // Commands common to both menus are carried out here and answered with 0. Anything else goes
    // back to the caller, which in ShowElementMenu means adding or removing; 0 also stands for a
    // menu closed without a choice.
    return OnRibbonMenuCommand(nCmd) ? 0 : nCmd;
}

BOOL CQVTPRibbonBar::OnRibbonMenuCommand(UINT nCmd)
{
    switch (nCmd)
    {
    case MenuBelow:
    case MenuAbove:
        // Both cases share one line: MenuAbove gives TRUE and MenuBelow gives FALSE.
        SetQuickAccessToolbarOnTop(nCmd == MenuAbove);
        return TRUE;
    case MenuMinimize:
        UpdateActiveCategoryTabs();
        return TRUE;
    case MenuCustomize:
    case MenuMore:
        // The application offers its customisation of the toolbar and the ribbon.
        if (GetSafeHwnd() != NULL)
            if (CWnd* pFrame = GetParentFrame() != NULL ? (CWnd*)GetParentFrame() : GetParent())
                pFrame->SendMessage(QVTM_ON_RIBBON_CUSTOMIZE, 0, (LPARAM)this);
        return TRUE;
    }
    // Not one of the common commands, so TrackRibbonMenu passes it on to its caller.
    return FALSE;
}

void CQVTPRibbonBar::SetQuickAccessToolbarOnTop(BOOL bOnTop)
{
    // The negations bring both values to 0 or 1, so that a BOOL of another non-zero value still
    // compares correctly. If the toolbar is already in the wanted place, nothing is laid out.
    if (!m_bQuickAccessBelow == !!bOnTop)
        return;
    m_bQuickAccessBelow = !bOnTop;
    RecalcLayout();
}

void CQVTPRibbonBar::ShowElementMenu(CQVTPBaseRibbonElement* pElement, CPoint ptScreen)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // The element itself is compared, not its command: a button on the ribbon is not on the
    // toolbar even if a copy of it is.
    BOOL bInQAT = FALSE;
    for (int i = 0; i < m_QAToolbar.GetCount(); ++i)
        if (m_QAToolbar.GetButton(i) == pElement)
            bInQAT = TRUE;
    // An element of the toolbar can be removed, and another one added if it allows this and has a
    // command. The entry is greyed when the toolbar already has that command.
    if (bInQAT)
        menu.AppendMenu(MF_STRING, MenuRemove, LoadText(IdsRemoveFromQAT));
    else if (pElement != NULL && pElement->CanAddToQuickAccess() && pElement->GetID() != 0)
        menu.AppendMenu(MF_STRING | (FindByCommandId(pElement->GetID(), FALSE) != NULL &&
                                             m_QAToolbar.FindByCommandId(pElement->GetID()) != NULL ? MF_GRAYED : 0),
                        MenuAdd, LoadText(IdsAddToQAT));
    // The separator is added only when there is an entry above it.
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, MenuCustomize, LoadText(IdsCustomizeQATDots));
    switch (TrackRibbonMenu(menu, IdsShowBelow, IdsShowAbove, ptScreen))
    {
    case MenuAdd:
        // This command is offered only for an element that is not NULL, so the pointer needs no
        // test here. The toolbar gets a copy, linked to its original, and the ribbon's element
        // stays where it is.
        if (CQVTPBaseRibbonElement* pCopy = pElement->CreateQuickAccessCopy())
        {
            pCopy->SetOriginal(pElement);
            AddToQuickAccess(pCopy);
            RecalcLayout();
        }
        break;
    case MenuRemove:
        // The toolbar's copies stand in the order of the bar's commands.
        for (int i = 0; i < m_QAToolbar.GetCount() && i < m_arQuickAccess.GetSize(); ++i)
            if (m_QAToolbar.GetButton(i) == pElement)
            {
                // Both arrays lose the same index, so that they stay in step for the next removal,
                // and the two objects are deleted separately.
                m_QAToolbar.m_arButtons.RemoveAt(i);
                delete m_arQuickAccess[i];
                m_arQuickAccess.RemoveAt(i);
                // The highlight must not go on pointing to the deleted element, since the next
                // mouse move would write to it.
                if (m_pHighlighted == pElement)
                    m_pHighlighted = NULL;
                delete pElement;
                m_QAToolbar.RebuildKeyTips();
                RecalcLayout();
                // The element no longer exists, so the loop must not compare with it again.
                break;
            }
        break;
    }
}

void CQVTPRibbonBar::ShowQuickAccessMenu(CPoint ptScreen)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // The greyed first entry serves as a heading; it cannot be chosen.
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0, LoadText(IdsCustomizeQAT));
    // Each command on the toolbar gets its own number, counted from MenuFirstCommand by its
    // position.
    for (int i = 0; i < m_QAToolbar.GetCount(); ++i)
        menu.AppendMenu(MF_STRING | MF_CHECKED, MenuFirstCommand + i,
                        CQVTPBaseRibbonElement::ResolvePrefixes(m_QAToolbar.GetButton(i)->GetText()));
    menu.AppendMenu(MF_STRING, MenuMore, LoadText(IdsMoreCommands));
    TrackRibbonMenu(menu, IdsShowBelowShort, IdsShowAboveShort, ptScreen);
}

// ---- layout and painting ---------------------------------------------------------------------------------

void CQVTPRibbonBar::LayoutBar()
{
    // Cleared at the start, even without a window. WM_SIZE runs a layout by itself, so the first
    // one follows as soon as the window gets its size.
    m_bLayoutNeeded = FALSE;
    if (GetSafeHwnd() == NULL)
        return;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    CRect rectClient;
    GetClientRect(rectClient);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    const int nText = tm.tmHeight;
    const BOOL bNewLook = IsNewLook();
    // Worked out at each layout, because the theme and the system's composition can both change
    // while the bar exists.
    m_bIsCaptionOnGlass = m_bReplaceFrameCaption && pVM->IsDwmCaptionEnabled();

    // The top row: the frame's caption when the ribbon draws it, else the quick access
    // toolbar's own row when it has commands.
    const int nRow = std::max<int>(nText + 8, 22);
    // The classic application button stands over the top row and the tabs: it keeps the
    // top row even without quick access commands, so that it neither covers the first
    // panel nor is cut when the ribbon is minimised.
    const BOOL bClassicButton = m_pMainButton != NULL && !bNewLook && (m_dwHideFlags & HideBySize) == 0;
    // When the ribbon draws the frame's caption, the row is at least the system caption's height +
    // 4. For a text height of 16, nRow is 16 + 8 = 24; for one of 12 the minimum of 22 applies.
    if (m_bReplaceFrameCaption)
        m_nCaptionHeight = std::max<int>(::GetSystemMetrics(SM_CYCAPTION) + 4, nRow);
    else
        m_nCaptionHeight = (m_arQuickAccess.GetSize() > 0 && !m_bQuickAccessBelow) || bClassicButton ? nRow : 0;
    m_rectCaption.SetRect(rectClient.left, 0, rectClient.right, m_nCaptionHeight);
    // The tab row starts where the top row ends, and it moves up to the top when that row has no
    // height.
    m_nTabsHeight = nText + pVM->GetRibbonTabTopMargin() + 8;
    m_rectTabs.SetRect(rectClient.left, m_nCaptionHeight, rectClient.right, m_nCaptionHeight + m_nTabsHeight);
    // Room for the tallest panel of any category (panels sit 3 pixels below the category's
    // top and 4 above its bottom), at least a large image and three text lines.
    m_nCategoryHeight = 32 + 3 * nText + 20;
    // The 7 is the 3 pixels above and the 4 below a panel. With a text height of 16 the minimum is
    // 32 + 48 + 20 = 100; a panel 110 high raises it to 117. Taking all categories into account
    // keeps the height the same when the tab changes.
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
        if (m_arCategories[i]->GetPanelCount() > 0)
            m_nCategoryHeight = std::max<int>(m_nCategoryHeight, m_arCategories[i]->GetPanelHeight(&dc) + 7);
    // Minimised, the category has no height, but its bottom still lies at the end of the tabs,
    // where GetBarHeight and the toolbar's row take it from.
    m_rectCategory.SetRect(rectClient.left, m_rectTabs.bottom, rectClient.right,
                           IsMinimized() ? m_rectTabs.bottom : m_rectTabs.bottom + m_nCategoryHeight);

    // The application button: a square over caption and tabs, or a tab-like button.
    int xQAT = rectClient.left + 4, xTabs = rectClient.left + 4;
    // At first the icon area is a square at the left of the caption; the code below empties it or
    // widens it.
    m_rectSysIcon = m_rectCaption;
    m_rectSysIcon.right = m_rectSysIcon.left + m_rectSysIcon.Height();
    if (m_pMainButton != NULL && (m_dwHideFlags & HideBySize) == 0)
    {
        // The text is measured first, ahead of the size and rectangle that are set for the button
        // below.
        m_pMainButton->CalcTextLayout(&dc);
        if (bNewLook)
        {
            const CSize sizeImage = m_pMainButton->GetImageSize(FALSE);
            // The button is its image + 24 wide and at least 56; the tabs start 4 pixels after it.
            const int cx = std::max<int>(sizeImage.cx + 24, 56);
            m_pMainButton->m_rect.SetRect(rectClient.left, m_rectTabs.top + 1, rectClient.left + cx, m_rectTabs.bottom);
            xTabs = m_pMainButton->m_rect.right + 4;
        }
        else
        {
            CSize size = m_sizeMainButton;
            if (size.cx <= 0 || size.cy <= 0)
            {
                // Without a given size the button is a square that fits over both rows. If the
                // tabs end at 50, the side is 46 and the button spans 2 to 48.
                const int nSide = m_rectTabs.bottom - 4;
                size = CSize(nSide, nSide);
            }
            size.cy = std::min<int>(size.cy, m_rectTabs.bottom - 2); // never into the category
            m_pMainButton->m_rect.SetRect(rectClient.left + 2, 2, rectClient.left + 2 + size.cx, 2 + size.cy);
            // The classic button stands in both rows, so the toolbar and the tabs both begin to
            // its right; in the new look it stands in the tab row and moves the tabs alone.
            xQAT = xTabs = m_pMainButton->m_rect.right + 6;
        }
        // The classic button covers the place of the icon, so no press may open the system menu
        // there.
        if (m_bReplaceFrameCaption && !bNewLook)
            m_rectSysIcon.SetRectEmpty();
    }
    // In the new look the caption draws the frame's small icon, at most half the application
    // button's width (or half the icon margin) + 2 from the left: the toolbar starts after it.
    if (bNewLook && m_bReplaceFrameCaption && (m_dwHideFlags & HideBySize) == 0)
    {
        // With a button 56 wide, an icon margin of 0 and a small icon of 16, the icon is reckoned
        // at 2 + 28 = 30 and the toolbar starts at 30 + 16 + 4 = 50.
        const int cxButton = m_pMainButton != NULL ? m_pMainButton->m_rect.Width() : 0;
        const int xIcon = rectClient.left + 2 + std::max<int>(cxButton, m_nCaptionIconMargin) / 2;
        xQAT = std::max<int>(xQAT, xIcon + ::GetSystemMetrics(SM_CXSMICON) + 4);
    }

    // The caption buttons at the right of the top row, then the quick access commands: what
    // does not fit before the caption buttons (or in the bar's width, below the ribbon) goes
    // to the customise button's overflow.
    int xRight = rectClient.right;
    // Goes from the last button to the first, as the places are given out from the right edge.
    // Afterwards xRight is the limit for the toolbar.
    for (int i = m_CaptionButtons.GetCount() - 1; i >= 0; --i)
    {
        CQVTPBaseRibbonElement* pElement = m_CaptionButtons.GetButton(i);
        const BOOL bCaptionButton = pElement->IsKindOf(RUNTIME_CLASS(CQVTPRibbonCaptionButton));
        // The minimise button shares this array but belongs in the tab row, so it is passed over
        // here and placed further down.
        if (!bCaptionButton)
            continue;
        CSize size = pElement->GetCompactSize(&dc);
        // When the frame draws its own caption it has its own buttons, so these get no size and
        // are neither hit nor visible.
        if (!m_bReplaceFrameCaption)
            size = CSize(0, 0);
        pElement->m_rect.SetRect(xRight - size.cx, (m_nCaptionHeight - size.cy) / 2, xRight,
                                 (m_nCaptionHeight - size.cy) / 2 + size.cy);
        xRight -= size.cx;
    }

    // The toolbar places its commands and its customise button itself.
    if (m_arQuickAccess.GetSize() > 0 && m_bQuickAccessBelow)
    {
        // A row of its own under the category (under the tabs while minimised).
        m_QAToolbar.m_bOnCaption = FALSE;
        CSize size = m_QAToolbar.GetLargeModeSize(&dc);
        // The width is limited to the bar less 4 pixels on each side, and it cannot fall below 0
        // in a very narrow bar.
        size.cx = std::min<int>(size.cx, std::max<int>(0, rectClient.Width() - 8));
        size.cy = std::min<int>(size.cy, nRow - 2);
        const int yRow = m_rectCategory.bottom;
        const int y = yRow + (nRow - size.cy) / 2;
        m_QAToolbar.m_rect.SetRect(rectClient.left + 4, y, rectClient.left + 4 + size.cx, y + size.cy);
        // This call makes the toolbar place its commands inside the rectangle just set, so the
        // rectangle has to be final.
        m_QAToolbar.OnAfterChangeRect(&dc);
        // m_rectQAT is the whole row and the toolbar's own rectangle just the part it fills.
        // GetBarHeight adds the row through its bottom edge.
        m_rectQAT.SetRect(rectClient.left, yRow, rectClient.right, yRow + nRow);
    }
    else if (m_arQuickAccess.GetSize() > 0 && m_nCaptionHeight > 0)
    {
        // This bar keeps the toolbar in its top row.
        m_QAToolbar.m_bOnCaption = TRUE;
        CSize size = m_QAToolbar.GetLargeModeSize(&dc);
        // The toolbar ends at the caption buttons at the latest. If they leave no room, its width
        // is 0 and not negative.
        size.cx = std::min<int>(size.cx, std::max<int>(0, xRight - xQAT));
        size.cy = std::min<int>(size.cy, m_nCaptionHeight - 2);
        const int y = (m_nCaptionHeight - size.cy) / 2;
        m_QAToolbar.m_rect.SetRect(xQAT, y, xQAT + size.cx, y + size.cy);
        m_QAToolbar.OnAfterChangeRect(&dc);
        m_rectQAT.SetRect(xQAT, 0, xQAT + size.cx, m_nCaptionHeight);
        // The system-menu area then reaches up to the toolbar.
        if (!m_rectSysIcon.IsRectEmpty())
            m_rectSysIcon.right = m_rectQAT.left;
    }
    else
    {
        // Emptied, so that places from an earlier layout can neither be hit nor counted in
        // GetBarHeight.
        m_QAToolbar.m_rect.SetRectEmpty();
        m_rectQAT.SetRectEmpty();
    }
    // The tab row: category tabs from the left, further elements and the minimise button
    // from the right.
    int xTabRight = rectClient.right - 2;
    // The minimise button takes the right end of the tab row. Each element placed from the right
    // moves xTabRight, which is in the end the limit for the category tabs.
    for (int i = 0; i < m_CaptionButtons.GetCount(); ++i)
    {
        CQVTPBaseRibbonElement* pElement = m_CaptionButtons.GetButton(i);
        if (!pElement->IsKindOf(RUNTIME_CLASS(CQVTPRibbonMinimizeButton)))
            continue;
        const CSize sizeImage = pElement->GetImageSize(TRUE);
        const CSize size(sizeImage.cx + 8, std::min<int>(sizeImage.cy + 8, m_nTabsHeight));
        const int y = m_rectTabs.top + (m_nTabsHeight - size.cy) / 2;
        pElement->m_rect.SetRect(xTabRight - size.cx, y, xTabRight, y + size.cy);
        xTabRight -= size.cx + 2;
    }
    // Runs backwards, so that the elements stand from left to right in the order in which they
    // were added.
    for (int i = (int)m_arTabElements.GetSize() - 1; i >= 0; --i)
    {
        CQVTPBaseRibbonElement* pElement = m_arTabElements[i];
        pElement->m_bCompactMode = TRUE;
        const CSize size = pElement->GetCompactSize(&dc);
        // The element is centred in the tab row and cut to the row's height, so that it reaches
        // into neither the caption nor the category.
        const int y = m_rectTabs.top + (m_nTabsHeight - std::min<int>(size.cy, m_nTabsHeight)) / 2;
        pElement->m_rect.SetRect(xTabRight - size.cx, y, xTabRight, y + std::min<int>(size.cy, m_nTabsHeight));
        pElement->OnAfterChangeRect(&dc);
        xTabRight -= size.cx + 2;
    }
    int x = xTabs;
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
    {
        CQVTPRibbonCategory* pCategory = m_arCategories[i];
        CQVTPRibbonTab& tab = pCategory->GetTab();
        // The empty rectangle is what keeps a hidden category's tab from being painted or hit.
        if (!pCategory->IsVisible() || pCategory->IsHiddenByCustomization())
        {
            tab.m_rect.SetRectEmpty();
            continue;
        }
        // The text as the tab draws it (upper case where the theme hides prefixes).
        const CSize sizeText = dc.GetTextExtent(CQVTPBaseRibbonElement::ResolvePrefixes(pCategory->GetDisplayName(TRUE)));
        // A text 40 wide gives a tab of 64. If less room is left the tab is cut to that, and once
        // there is none the remaining tabs get a width of 0.
        const int cx = std::min<int>(sizeText.cx + 24, std::max<int>(xTabRight - x, 0));
        tab.m_rect.SetRect(x, m_rectTabs.top + 1, x + cx, m_rectTabs.bottom);
        x += cx;
    }
    // This category is not in m_arCategories, so its tab is placed separately. In preview mode the
    // others are hidden, x has not moved and the tab stands at the start of the row.
    if (m_pPrintPreviewCategory != NULL && m_pPrintPreviewCategory->IsVisible())
    {
        CQVTPRibbonTab& tab = m_pPrintPreviewCategory->GetTab();
        const CSize sizeText = dc.GetTextExtent(m_pPrintPreviewCategory->GetName());
        tab.m_rect.SetRect(x, m_rectTabs.top + 1, x + sizeText.cx + 24, m_rectTabs.bottom);
    }

    if (m_pActiveCategory != NULL)
    {
        // Minimised, the category gets an empty rectangle on the bar and is not laid out here.
        m_pActiveCategory->SetRect(IsMinimized() ? CRect(0, 0, 0, 0) : m_rectCategory);
        if (!IsMinimized())
            m_pActiveCategory->RecalcLayout(&dc);
    }
    // The old font goes back before the DC is released, as a shared font must not stay selected in
    // it.
    dc.SelectObject(pOldFont);
}

void CQVTPRibbonBar::OnDrawCaption(CDC* pDC)
{
    // When the frame draws its own caption there is nothing to paint here, even if the top row
    // holds the toolbar.
    if (!m_bReplaceFrameCaption || m_rectCaption.IsRectEmpty())
        return;
    CString strTitle;
    if (CWnd* pFrame = GetParentFrame())
        pFrame->GetWindowText(strTitle);
    CRect rectText = m_rectCaption;
    rectText.left = m_rectQAT.right + 8;
    CQVTPVisualManager::GetInstance()->OnDrawRibbonCaption(pDC, this, m_rectCaption, rectText);
}

void CQVTPRibbonBar::DoPaint(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // The whole bar is drawn through one memory DC, so the overlapping layers below do not flicker
    // on screen.
    CQVTPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    pVM->OnFillBarBackground(pDC, this, rectClient, rectClient);
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontRegular);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    // Under an open backstage view the tab row is the band that joins the caption to the view;
    // the theme draws it before the caption, which some looks paint it into.
    if (m_bBackstageMode && !m_rectTabs.IsRectEmpty())
        pVM->OnDrawRibbonBackstageTopLine(pDC, this, m_rectTabs);
    OnDrawCaption(pDC);
    // The category comes after the background and the caption, and its panels are drawn over its
    // own background.
    if (m_pActiveCategory != NULL && !IsMinimized() && !m_rectCategory.IsRectEmpty())
    {
        pVM->OnDrawRibbonCategory(pDC, m_pActiveCategory, m_rectCategory);
        m_pActiveCategory->Draw(pDC);
    }
    // Under an open backstage view the tab row belongs to the top line: no category tabs.
    if (!m_bBackstageMode)
    {
        // Tabs without a rectangle belong to hidden categories or found no room.
        for (int i = 0; i < m_arCategories.GetSize(); ++i)
            if (!m_arCategories[i]->GetTab().GetRect().IsRectEmpty())
                m_arCategories[i]->GetTab().Draw(pDC);
        if (m_pPrintPreviewCategory != NULL && m_pPrintPreviewCategory->IsVisible())
            m_pPrintPreviewCategory->GetTab().Draw(pDC);
    }
    // The toolbar draws its frame and separators; its commands draw themselves.
    m_QAToolbar.Draw(pDC);
    for (int i = 0; i < m_arTabElements.GetSize(); ++i)
        m_arTabElements[i]->Draw(pDC);
    for (int i = 0; i < m_CaptionButtons.GetCount(); ++i)
        m_CaptionButtons.GetButton(i)->Draw(pDC);
    // Painted last because the classic button lies over both the caption and the tab row; anything
    // drawn later would cover it.
    if (m_pMainButton != NULL && !m_pMainButton->GetRect().IsRectEmpty())
        m_pMainButton->Draw(pDC);

    // The mode and font are put back in the reverse order of their setting, before the memory DC
    // goes.
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

// ---- messages ---------------------------------------------------------------------------------------------

void CQVTPRibbonBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerKeyTips)
    {
        // A Windows timer repeats until it is killed, but the key tips are to appear once per
        // press.
        KillTimer(TimerKeyTips);
        ShowKeyTips(NULL, TRUE);
        return;
    }
    if (nIDEvent == TimerAutoRepeat)
    {
        int nDelay = 100;
        // The repeat ends by itself when the element is gone, is no longer pressed or has stopped
        // being a scroll item, for instance because the end was reached.
        if (m_pPressed == NULL || !m_pPressed->IsPressed() || !m_pPressed->IsScrollItem(nDelay))
        {
            KillTimer(TimerAutoRepeat);
            m_bAutoRepeat = FALSE;
            return;
        }
        m_pPressed->OnAutoRepeat();
    }
}

// The delayed half of UpdateHiddenBySize. By now the frame has its new size, so the bar's new
// height can be passed on.
void CQVTPRibbonBar::OnPostRecalcLayout()
{
    m_bLayoutNeeded = TRUE;
    LayoutBar();
    // Without a frame the parent is told that its size changed, which gives it a reason to place
    // its children again.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
    else if (GetParent() != NULL)
        GetParent()->SendMessage(WM_SIZE);
    RedrawWindow();
}

LRESULT CQVTPRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The number is registered at run time. 0 is excluded because WM_NULL has that value and would
    // otherwise set off a layout.
    if (message == QVTM_POSTRECALCLAYOUT && message != 0)
    {
        OnPostRecalcLayout();
        return 0;
    }
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL &&
        (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP))
    {
        // The tooltip has to see the mouse messages itself to time its appearance. They are
        // relayed before the bar acts on them.
        MSG msg = {GetSafeHwnd(), message, wParam, lParam, 0, {0, 0}};
        m_pToolTip->RelayEvent(&msg);
    }
    // Taken as signed values, since client coordinates can be negative. For messages without a
    // position the point is simply not used.
    const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (message)
    {
    case WM_CREATE:
    {
        // The base runs first, and if it refuses the creation no tooltip is made.
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        // The toolkit's tooltip shows the element's description under its name.
        m_pToolTip = new CQVTPToolTipCtrl;
        // Number 1 with an empty rectangle is the tool that UpdateToolTips later moves about.
        if (m_pToolTip->Create(this, TTS_ALWAYSTIP))
            m_pToolTip->AddTool(this, _T(""), CRect(0, 0, 0, 0), 1);
        return lResult;
    }
    case WM_DESTROY:
        // Key tips, timers and the tooltip's window are ended while the bar's handle is still
        // valid; the tooltip object itself stays for the destructor.
        DestroyKeyTips();
        KillTimer(TimerAutoRepeat);
        KillTimer(TimerKeyTips);
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->DestroyWindow();
        break;
    case WM_SIZE:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        // After the base has seen the new size the whole bar is placed and repainted, since nearly
        // everything depends on its width.
        LayoutBar();
        InvalidateRect(NULL);
        return lResult;
    }
    case RecalcMessage:
        RecalcLayout();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        // CWnd's procedure is called directly, which passes over that of CQVTPControlBar for this
        // message. The ribbon's own handling follows.
        CWnd::WindowProc(message, wParam, lParam);
        OnLButtonDown((UINT)wParam, point);
        return 0;
    case WM_LBUTTONUP:
        CWnd::WindowProc(message, wParam, lParam);
        OnLButtonUp((UINT)wParam, point);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (CQVTPBaseRibbonElement* pElement = HitTest(point))
            pElement->OnMouseUp(point);
        return 0;
    case WM_MOUSEMOVE:
        CWnd::WindowProc(message, wParam, lParam);
        OnMouseMove((UINT)wParam, point);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseMove(0, CPoint(-1, -1));
        return 0;
    case WM_RBUTTONUP:
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CQVTPBaseRibbonElement* pElement = HitTest(point);
        // An element gets its own menu; an empty spot in the toolbar's area gets the menu for the
        // toolbar as a whole.
        if (pElement != NULL)
            ShowElementMenu(pElement, ptScreen);
        else if (m_rectQAT.PtInRect(point))
            ShowQuickAccessMenu(ptScreen);
        return 0;
    }
    case WM_CANCELMODE:
        // The bar drops its own state first and then lets the base see the message too.
        CancelModes();
        break;
    case WM_GETDLGCODE:
        // Keeps Tab, the arrows, Enter and Escape from being taken for dialog navigation, so that
        // they reach WM_KEYDOWN below.
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The order decides who gets the key: first the key tips, then the focus inside the
        // category, then the focused top-level element. A key that none of them uses goes on to
        // the base.
        if (m_nKeyTipLevel >= 0)
        {
            if (wParam == VK_ESCAPE)
            {
                // One level up: from a panel to its category, else to the top.
                if (m_nKeyTipLevel > 0)
                    ShowKeyTips(m_pKeyTipParent, FALSE);
                else
                    StopKeyboardNavigation(TRUE);
                return 0;
            }
            if (ProcessKeyTipKey((UINT)wParam))
                return 0;
        }
        // The focus inside the category walks among its panels' elements.
        if (m_pActiveCategory != NULL && !IsMinimized() && m_pActiveCategory->GetFocusedElement() != NULL)
        {
            // If the category does not use the key it goes to the base; the top-level elements are
            // not asked while the focus is inside the category.
            if (m_pActiveCategory->ProcessKey((UINT)wParam))
                return 0;
        }
        else if (CQVTPBaseRibbonElement* pFocused = GetFocused())
        {
            if (wParam == VK_RETURN || wParam == VK_SPACE)
            {
                // The key tips go before the element acts, as its action may open a popup or
                // change the ribbon.
                DestroyKeyTips();
                pFocused->OnKeyTipActivated(FALSE);
                return 0;
            }
            ElementArray arElements;
            GetTopLevelElements(arElements);
            int nOut = 0;
            CRect rectBounds;
            GetClientRect(rectBounds);
            // With both stops FALSE the walk wraps round at the ends, so nOut stays 0 and needs no
            // test.
            if (CQVTPBaseRibbonElement* pNext =
                    NavigateByKeys((UINT)wParam, arElements, rectBounds, pFocused, FALSE, FALSE, nOut))
            {
                DestroyKeyTips();
                // The focus mark is moved by hand from one element to the next, because the
                // elements are no windows and the bar itself keeps the Windows focus.
                ClearFocus(pFocused);
                pNext->m_bIsFocused = TRUE;
                Invalidate(pNext);
                return 0;
            }
        }
        break;
    }
    return CQVTPControlBar::WindowProc(message, wParam, lParam);
}
