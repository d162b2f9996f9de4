// The customization sheet: its pages, the modeless window, customization mode for the
// frame, and the command catalogue built from menus, toolbars and user tools.
#include "QVTPToolbarCustomize.h"

#include "QVTPButton.h"
#include "QVTPContextMenuManager.h"
#include "QVTPFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPDockBar.h"
#include "QVTPImageEditDlg.h"
#include "QVTPKeyboardManager.h"
#include "QVTPKeyboardPage.h"
#include "QVTPMenuBar.h"
#include "QVTPMenuPage.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPMouseManager.h"
#include "QVTPMousePage.h"
#include "QVTPReBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTearOffRegistry.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarCustomizePages.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

#include <afxdoc.h>

// Runs the modeless property sheet for customizing a frame's toolbars and keeps the catalogue of
// commands its pages offer. The constructor creates the pages and, when asked, walks the
// application's menus into named categories. ShowModeless then creates the window and puts the
// frame in customization mode; PostNcDestroy leaves that mode and deletes the sheet. The catalogue
// maps a category name to a list of button copies owned by the sheet, with a lookup index beside
// each list, and what goes into a named category is also filed in a combined list under the
// all-commands name.
IMPLEMENT_DYNAMIC(CQVTPToolbarCustomize, CPropertySheet)

BEGIN_MESSAGE_MAP(CQVTPToolbarCustomize, CPropertySheet)
ON_WM_CREATE()
ON_MESSAGE(WM_HELP, OnHelp)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace
{
const UINT kTitleId = 16103;
const UINT kAllCommandsId = 16110;
const UINT kNewMenuId = 16014;
const UINT kCloseId = 16105;
const UINT kHelpBitmapId = 16131;
const UINT kHelpBitmapHiColorId = 17067;
// Added to a control id to form its help context id, by the help message handler and the
// right-click table alike: control 16601 gives 266240 + 16601 = 282841.
const UINT kHelpIdBase = 0x41000;
const LPCTSTR kNewMenuCategory = _T("New Menu");

// The sheet whose window exists at the moment: set in OnCreate, cleared in PostNcDestroy.
// ShowModeless refuses to open a second sheet while it is set, and a sheet that was constructed
// but not shown is not recorded here.
CQVTPToolbarCustomize* g_pCurrentSheet = NULL;

// The tooltip part of a command's string resource (after the first line feed).
CString TooltipOfCommand(UINT uiCmd)
{
    CString str;
    // Ids 0 and -1 stand for separators and sub-menus, which have no string resource to load.
    if (uiCmd == 0 || uiCmd == (UINT)-1 || !str.LoadString(uiCmd))
        return CString();
    // For "Opens a document\nOpen" the result is "Open"; a string without a line feed has no
    // tooltip part and gives an empty result.
    const int iNewLine = str.Find(_T('\n'));
    return iNewLine < 0 ? CString() : str.Mid(iNewLine + 1);
}

// "File open\tCtrl+O" under the path "File " gives "FileOpen": a character after a space is
// upper-cased, spaces go, the tab and what follows go.
CString MenuPathName(const CString& strPathAndText)
{
    CString str;
    BOOL bUpper = FALSE;
    for (int i = 0; i < strPathAndText.GetLength(); i++)
    {
        TCHAR ch = strPathAndText[i];
        if (ch == _T('\t'))
            break;
        if (ch == _T(' '))
        {
            bUpper = TRUE;
            continue;
        }
        // CharUpper converts a single character when it is passed in place of the pointer, and
        // returns it the same way, hence the double casts.
        if (bUpper)
            ch = (TCHAR)(UINT_PTR)::CharUpper((LPTSTR)(UINT_PTR)ch);
        bUpper = FALSE;
        str += ch;
    }
    return str;
}

// A copy of a button by its run-time class, so that menu, combo and other kinds keep their kind.
CQVTPToolbarButton* CopyOf(const CQVTPToolbarButton& button)
{
    CRuntimeClass* pClass = button.GetRuntimeClass();
    // A class without dynamic creation has no factory function, so its buttons cannot be copied
    // and the caller gets NULL.
    CObject* pObject = pClass != NULL && pClass->m_pfnCreateObject != NULL ? pClass->CreateObject() : NULL;
    CQVTPToolbarButton* pCopy = DYNAMIC_DOWNCAST(CQVTPToolbarButton, pObject);
    // The created object may be NULL or of an unrelated class; in the second case nobody else
    // holds it, so it is deleted here. A copy that is returned belongs to the caller.
    if (pCopy == NULL)
    {
        delete pObject;
        return NULL;
    }
    pCopy->CopyFrom(button);
    return pCopy;
}

// Tells SetCustomizationMode which children of the frame stay enabled: the bars the user must
// still reach in order to drag and drop buttons while the rest of the frame is blocked.
BOOL IsFrameChildKept(CWnd* pWnd)
{
    // The outlook bar lives with the ready-made panes: told by class name.
    CRuntimeClass* pOutlook = CRuntimeClass::FromName("CQVTPOutlookBar");
    // The class lookup gives NULL in a program that does not link the outlook bar, so the pointer
    // is tested before use.
    return pWnd->IsKindOf(RUNTIME_CLASS(CDockBar)) || pWnd->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)) ||
           (pOutlook != NULL && pWnd->IsKindOf(pOutlook)) || pWnd->IsKindOf(RUNTIME_CLASS(CQVTPReBar)) ||
           pWnd->IsKindOf(RUNTIME_CLASS(CQVTPToolBar));
}
} // namespace

// ---- construction ------------------------------------------------------------------------

CQVTPToolbarCustomize::CQVTPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                             CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages)
    : m_pParentFrame(pWndParentFrame), m_bAutoSetFromMenus(bAutoSetFromMenus), m_uiFlags(uiFlags),
      m_ButtonsByCategory(10), m_lstCategories(10), m_pCustomizePage(NULL), m_pToolbarsPage(NULL),
      m_pKeyboardPage(NULL), m_pMenuPage(NULL), m_pMousePage(NULL), m_pOptionsPage(NULL), m_pToolsPage(NULL),
      m_lstCustomPages(10), m_bSaveMenuAmps((uiFlags & FlagKeepAmpersands) != 0), m_pHelpButton(new CQVTPButton),
      m_uiControlbarsMenuEntryID(0)
{
    // The caller passes classes, not pages: the sheet creates one object of each and owns it until
    // the destructor. An object that is not a property page is discarded at once.
    if (plistCustomPages != NULL)
        for (POSITION pos = plistCustomPages->GetHeadPosition(); pos != NULL;)
        {
            CRuntimeClass* pClass = plistCustomPages->GetNext(pos);
            CObject* pObject = pClass != NULL ? pClass->CreateObject() : NULL;
            if (CPropertyPage* pPage = DYNAMIC_DOWNCAST(CPropertyPage, pObject))
                m_lstCustomPages.AddTail(pPage);
            else
                delete pObject;
        }

    // Only the plain theme draws the Look2000 variant.
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // The comparison is for the exact class, so a theme derived from the plain one loses the flag
    // as well.
    if (pTheme == NULL || pTheme->GetRuntimeClass() != RUNTIME_CLASS(CQVTPVisualManager))
        m_uiFlags &= ~(UINT)FlagLook2000;
    m_uiFlags &= ~(UINT)FlagUnused;

    CQVTPLocalResource scope;
    CQVTPFrameImpl* pImpl = CQVTPFrameImpl::FromFrame(m_pParentFrame);
    const BOOL bHasMenuBar = pImpl != NULL && pImpl->GetMenuBar() != NULL &&
                             (m_pParentFrame->IsKindOf(RUNTIME_CLASS(CQVTPMDIFrameWnd)) ||
                              m_pParentFrame->IsKindOf(RUNTIME_CLASS(CQVTPFrameWnd)));
    // Has to be read before the menus are walked, because AddToCategory uses this id to keep the
    // control bar entry out of the catalogue.
    if (pImpl != NULL && (m_pParentFrame->IsKindOf(RUNTIME_CLASS(CQVTPMDIFrameWnd)) ||
                          m_pParentFrame->IsKindOf(RUNTIME_CLASS(CQVTPFrameWnd))))
        m_uiControlbarsMenuEntryID = pImpl->m_uiControlbarsMenuEntryID;

    // These five pages are created even if the conditions below leave some of them out of the
    // sheet. Later code relies on that: the keyboard page, for one, is given the all-commands name
    // without a test for NULL.
    m_pCustomizePage = new CQVTPCustomizePage;
    m_pToolbarsPage = new CQVTPToolbarsPage(m_pParentFrame);
    m_pKeyboardPage = new CQVTPKeyboardPage(m_pParentFrame, m_bAutoSetFromMenus);
    m_pMenuPage = new CQVTPMenuPage(m_pParentFrame, m_bAutoSetFromMenus);
    m_pMousePage = new CQVTPMousePage;
    AddPage(m_pCustomizePage);
    AddPage(m_pToolbarsPage);
    if (!(m_uiFlags & FlagNoTools))
    {
        // The Tools page lives with the controls: found by name when the program links it.
        CRuntimeClass* pToolsClass = CRuntimeClass::FromName("CQVTPToolsPage");
        CObject* pObject = pToolsClass != NULL ? pToolsClass->CreateObject() : NULL;
        m_pToolsPage = DYNAMIC_DOWNCAST(CPropertyPage, pObject);
        if (m_pToolsPage == NULL)
            delete pObject;
    }
    // A Tools page that is not added, for want of a tools manager, stays in m_pToolsPage and is
    // still deleted by the destructor.
    if (m_pToolsPage != NULL && g_pQVTPUserToolsManager != NULL)
        AddPage(m_pToolsPage);
    // A frame whose every key the user removed has no table but keeps its page.
    if (g_pQVTPKeyboardManager != NULL && m_pParentFrame != NULL &&
        (m_pParentFrame->m_hAccelTable != NULL || g_pQVTPKeyboardManager->LostEveryKey(NULL, m_pParentFrame)))
        AddPage(m_pKeyboardPage);
    if (g_pQVTPContextMenuManager != NULL || bHasMenuBar)
        AddPage(m_pMenuPage);
    if (g_pQVTPMouseManager != NULL)
        AddPage(m_pMousePage);
    // Custom pages come after the standard ones but before Options, which stays last. The order
    // matters to the frame, since help requests send it the index of the active page.
    for (POSITION pos = m_lstCustomPages.GetHeadPosition(); pos != NULL;)
        AddPage(static_cast<CPropertyPage*>(m_lstCustomPages.GetNext(pos)));
    m_pOptionsPage = new CQVTPOptionsPage(bHasMenuBar);
    AddPage(m_pOptionsPage);

    CString strTitle;
    strTitle.LoadString(kTitleId);
    // Must be loaded before anything is added to the catalogue: this text is the key of the
    // combined list, and AddToCategory compares category names with it to know when to stop
    // recursing.
    m_strAllCommands.LoadString(kAllCommandsId);
    m_pCustomizePage->SetAllCommandsName(m_strAllCommands);
    m_pKeyboardPage->SetAllCategory(m_strAllCommands);
    SetTitle(strTitle);

    // Without this flag the catalogue starts with no menu commands, and the owner of the sheet
    // fills it through calls such as AddMenuItems and AddToCategory.
    if (m_bAutoSetFromMenus)
        BuildCategoriesFromMenus();

    CString strNewMenu;
    strNewMenu.LoadString(kNewMenuId);
    // The entry has command 0, which HasRealCommand does not count. Its category therefore shows
    // in the page lists only when the caller asks for empty categories too.
    CQVTPToolbarMenuButton newMenu(0, NULL, -1, strNewMenu);
    AddToCategory(kNewMenuCategory, newMenu);
}

// Frees the catalogue and the pages, including those that were created but not added to the sheet.
// A sheet that was shown gets here from PostNcDestroy, so its window is already gone.
CQVTPToolbarCustomize::~CQVTPToolbarCustomize()
{
    if (g_pCurrentSheet == this)
        g_pCurrentSheet = NULL;
    // The map holds untyped pointers, so removing its entries frees nothing. Each list and the
    // button copies in it have to be deleted by hand first.
    for (POSITION pos = m_ButtonsByCategory.GetStartPosition(); pos != NULL;)
    {
        CString strName;
        void* pValue = NULL;
        m_ButtonsByCategory.GetNextAssoc(pos, strName, pValue);
        CObList* pList = static_cast<CObList*>(pValue);
        while (!pList->IsEmpty())
            delete pList->RemoveHead();
        delete pList;
    }
    m_ButtonsByCategory.RemoveAll();
    delete m_pCustomizePage;
    delete m_pToolbarsPage;
    delete m_pKeyboardPage;
    delete m_pMenuPage;
    delete m_pMousePage;
    delete m_pOptionsPage;
    delete m_pToolsPage;
    while (!m_lstCustomPages.IsEmpty())
        delete m_lstCustomPages.RemoveHead();
    delete m_pHelpButton;
}

CQVTPToolbarCustomize* CQVTPToolbarCustomize::GetCurrent()
{
    return g_pCurrentSheet;
}

void CQVTPToolbarCustomize::EnableUserDefinedToolbars(BOOL bEnable)
{
    m_bUserToolbars = bEnable;
    m_pToolbarsPage->EnableUserDefinedToolbars(bEnable);
}

// ---- the catalogue ---------------------------------------------------------------------------

CString CQVTPToolbarCustomize::CleanText(const CString& str) const
{
    CString strClean = str;
    // Turns "&Open" into "Open" unless the sheet was created with FlagKeepAmpersands.
    if (!m_bSaveMenuAmps)
        strClean.Remove(_T('&'));
    return strClean;
}

// Returns the sheet's own list, or NULL for a category that was never filled. Callers may read it
// but must not delete it or its buttons, and adding or removing entries directly would bypass the
// index that FindInCategory searches.
CObList* CQVTPToolbarCustomize::GetCategoryButtons(LPCTSTR lpszCategory) const
{
    void* pValue = NULL;
    return m_ButtonsByCategory.Lookup(lpszCategory, pValue) ? static_cast<CObList*>(pValue) : NULL;
}

// Files a copy of the button in one category and then, by a single recursive call, in the combined
// list. The caller keeps its own button. Commands that may not be customized, the control bar menu
// entry, user tools that no longer exist and buttons with no text to show are silently left out.
void CQVTPToolbarCustomize::AddToCategory(LPCTSTR lpszCategory, const CQVTPToolbarButton& button, int iInsertBefore)
{
    const UINT uiCmd = button.m_nID;
    if (m_uiControlbarsMenuEntryID != 0 && uiCmd == m_uiControlbarsMenuEntryID)
        return;
    if (!button.IsCustomizableCommand() || !CQVTPToolBar::IsCommandPermitted(uiCmd))
        return;

    CString strText = button.m_strText;
    strText.Trim();
    BOOL bUserTool = FALSE;
    // For a user tool the manager's label replaces whatever text the button carries, so the
    // catalogue shows the name the user gave it. An id in the tools range with no tool behind it
    // is dropped.
    if (g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->IsUserToolCmd(uiCmd))
    {
        CQVTPUserTool* pTool = g_pQVTPUserToolsManager->FindTool(uiCmd);
        if (pTool == NULL)
            return;
        strText = pTool->m_strLabel;
        bUserTool = TRUE;
    }

    const BOOL bAll = m_strAllCommands == lpszCategory;
    if (!strText.IsEmpty())
    {
        // The catalogue stores the bare label: "&Open...\tCtrl+O" becomes "Open...", without the
        // shortcut text after the tab.
        strText = CleanText(strText);
        const int iTab = strText.Find(_T('\t'));
        if (iTab >= 0)
            strText = strText.Left(iTab);
    }
    else
    {
        // A button that shows only an image has no text, so the tooltip of its command names it
        // instead. If there is none either, the button is not listed.
        strText = TooltipOfCommand(uiCmd);
        if (strText.IsEmpty() && bAll)
            return;
    }
    if (strText.IsEmpty())
        return;

    CObList* pList = GetCategoryButtons(lpszCategory);
    if (pList != NULL)
    {
        // A command is listed once in a category and the first text filed wins. Adding the same id
        // again under another text changes nothing, and the combined list needs no second visit
        // because the first addition already made it.
        if (CQVTPToolbarButton* pEntry = FindInCategory(pList, uiCmd, strText))
        {
            if (pEntry->m_strText.IsEmpty())
                pEntry->m_strText = button.m_strText;
            return;
        }
    }
    else
    {
        // The first entry creates the category. Names are kept in order of first use; the combined
        // list stays out of m_lstCategories so that FillCategories can add it separately at the
        // end.
        pList = new CObList(10);
        m_ButtonsByCategory.SetAt(lpszCategory, pList);
        if (!bAll)
            m_lstCategories.AddTail(lpszCategory);
    }

    CQVTPToolbarButton* pCopy = CopyOf(button);
    if (pCopy == NULL)
        return;
    // Set after copying, so that the cleaned label replaces the raw menu text, ampersands and
    // shortcut included.
    pCopy->m_strText = strText;
    if (bUserTool)
        pCopy->SetImage(0);
    // FindIndex gives NULL for a position past the end, so a negative index and one that is too
    // large both append the button.
    POSITION posBefore = iInsertBefore >= 0 ? pList->FindIndex(iInsertBefore) : NULL;
    if (posBefore != NULL)
        pList->InsertBefore(posBefore, pCopy);
    else
        pList->AddTail(pCopy);
    // The index is keyed by the address of the list and does not own the buttons. Sub-menus share
    // the id -1 and can be told apart only by text, so they get a table of their own; emplace
    // keeps the first entry if a key is already present.
    CategoryIndex& index = m_categoryIndex[pList];
    if (uiCmd == (UINT)-1)
        index.subMenusByText.emplace((LPCTSTR)strText, pCopy);
    else
        index.byCommand.emplace(uiCmd, pCopy);
    // The combined list gets a copy of its own, made from the original button, so that each list
    // can delete its buttons independently. In that call bAll is true, which ends the recursion.
    if (!bAll)
        AddToCategory(m_strAllCommands, button);
    pCopy->SyncFromSameCommand();
}

// Finds an entry through the index instead of walking the list. The id or text is compared again
// with the button itself, so an entry changed since it was indexed is not returned under its old
// key.
CQVTPToolbarButton* CQVTPToolbarCustomize::FindInCategory(const CObList* pList, UINT uiCmd, const CString& strText) const
{
    const auto itIndex = m_categoryIndex.find(pList);
    if (itIndex == m_categoryIndex.end())
        return NULL;
    const CategoryIndex& index = itIndex->second;
    if (uiCmd != (UINT)-1)
    {
        const auto it = index.byCommand.find(uiCmd);
        if (it != index.byCommand.end() && it->second->m_nID == uiCmd)
            return it->second;
    }
    // Reached for sub-menus and also for a command whose id was not found. A command with the same
    // text as a sub-menu already in the list therefore yields that sub-menu, which is why
    // GetCommandName checks the id of the result.
    const auto it = index.subMenusByText.find((LPCTSTR)strText);
    if (it != index.subMenusByText.end() && it->second->m_nID == (UINT)-1 && it->second->m_strText == strText)
        return it->second;
    return NULL;
}

// Adds the user's tools one by one; AddToCategory skips those already in the category, so
// repeating the call does not duplicate them.
void CQVTPToolbarCustomize::AddUserToolItems(LPCTSTR lpszCategory)
{
    if (g_pQVTPUserToolsManager == NULL)
        return;
    const CObList& lstTools = g_pQVTPUserToolsManager->GetUserTools();
    for (POSITION pos = lstTools.GetHeadPosition(); pos != NULL;)
    {
        CQVTPUserTool* pTool = static_cast<CQVTPUserTool*>(lstTools.GetNext(pos));
        CQVTPToolbarButton button(pTool->GetCommandId(), 0, pTool->m_strLabel);
        AddToCategory(lpszCategory, button);
    }
}

// Walks a menu recursively and files its commands. With no category given, the text of each
// top-level sub-menu names one, and deeper levels inherit it: what lies under File > Recent goes
// to "File". lpszPath collects the sub-menu texts passed on the way down and serves to build the
// long names shown by ListAllCommands.
void CQVTPToolbarCustomize::AddMenuItems(CMenu* pMenu, BOOL bMakeMenuButtons, LPCTSTR lpszCategory, LPCTSTR lpszPath)
{
    if (pMenu == NULL)
        return;
    BOOL bWindowMenu = FALSE;
    const int nCount = pMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiCmd = pMenu->GetMenuItemID(i);
        CString strText;
        pMenu->GetMenuString(i, strText, MF_BYPOSITION);
        if (!m_bSaveMenuAmps)
            strText.Remove(_T('&'));

        // Separators report id 0. A sub-menu reports -1 and is handled in the second half of the
        // loop.
        if (uiCmd == 0)
            continue;
        if (uiCmd != (UINT)-1)
        {
            // An id in this range marks the menu as the window menu, which may get one more
            // command after the loop.
            if (bMakeMenuButtons && uiCmd >= 0xE130 && uiCmd <= 0xE13F)
                bWindowMenu = TRUE;
            // The tools entry is a placeholder in the menu: the user's own tools are filed in its
            // place and the entry itself is not.
            if (lpszCategory != NULL && g_pQVTPUserToolsManager != NULL &&
                uiCmd == g_pQVTPUserToolsManager->GetToolsEntryCmd())
            {
                AddUserToolItems(lpszCategory);
                continue;
            }
            CQVTPToolbarButton button(uiCmd, -1, strText);
            // With the path "File" and the item "Save as" the joined text is "FileSave as", which
            // becomes "FileSaveAs". Items outside any sub-menu have no path and keep their plain
            // text.
            if (lpszPath != NULL)
                button.m_strTextCustom = MenuPathName(CString(lpszPath) + strText);
            AddToCategory(lpszCategory != NULL ? lpszCategory : (LPCTSTR)m_strAllCommands, button);
            continue;
        }

        CMenu* pSubMenu = pMenu->GetSubMenu(i);
        if (pSubMenu == NULL)
            continue;
        UINT uiTearOff = 0;
        if (g_pQVTPTearOffRegistry != NULL)
            uiTearOff = CQVTPTearOffRegistry::ParseMarkedText(strText);
        // Ampersands are removed even under FlagKeepAmpersands, so that "&File" in one menu and
        // "File" in another fill the same category.
        CString strCategory = lpszCategory != NULL ? CString(lpszCategory) : strText;
        strCategory.Remove(_T('&'));
        if (m_bAutoSetFromMenus)
        {
            // The sub-menu itself becomes a button, with id -1 and its menu handle, only for
            // callers that ask for it. BuildCategoriesFromMenus does not, so its categories hold
            // plain commands.
            if (bMakeMenuButtons)
            {
                CQVTPToolbarMenuButton menuButton((UINT)-1, pSubMenu->GetSafeHmenu(), -1, strText);
                menuButton.SetTearOff(uiTearOff);
                AddToCategory(strCategory, menuButton);
            }
            // The path grows by plain joining: "File" followed by "Recent" is passed down as
            // "FileRecent".
            AddMenuItems(pSubMenu, bMakeMenuButtons, strCategory,
                         CString(lpszPath != NULL ? lpszPath : _T("")) + strText);
        }
        else
            AddMenuItems(pSubMenu, bMakeMenuButtons, NULL, NULL);
    }

    // The command that opens the windows dialog is added last, and only for an MDI frame that has
    // an id for it and shows it always. It need not be an item of the menu, so the walk alone
    // could miss it.
    if (bWindowMenu && lpszCategory != NULL)
        if (CQVTPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, m_pParentFrame))
            if (pMDIFrame->m_uiWindowsDlgMenuId != 0 && pMDIFrame->m_bShowWindowsDlgAlways)
            {
                CQVTPToolbarButton button(pMDIFrame->m_uiWindowsDlgMenuId, -1, pMDIFrame->m_strWindowsDlgMenuText);
                AddToCategory(lpszCategory, button);
            }
}

// Collects the shared menus of the MDI document templates first and the frame's own menu after
// them. Commands found in several menus are not repeated within a category, because AddToCategory
// drops duplicates. Needs the all-commands name to be loaded.
void CQVTPToolbarCustomize::BuildCategoriesFromMenus()
{
    if (CWinApp* pApp = AfxGetApp())
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
        {
            CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
            if (pTemplate != NULL && pTemplate->m_hMenuShared != NULL)
                AddMenuItems(CMenu::FromHandle(pTemplate->m_hMenuShared), FALSE);
        }
    if (m_pParentFrame == NULL)
        return;
    HMENU hMenu = m_pParentFrame->m_hMenuDefault;
    // A frame whose menu was taken over by the menu bar may have no default menu handle of its
    // own; the menu bar's default menu is used then.
    if (hMenu == NULL)
        if (CQVTPFrameImpl* pImpl = CQVTPFrameImpl::FromFrame(m_pParentFrame))
            if (pImpl->GetMenuBar() != NULL)
                hMenu = pImpl->GetMenuBar()->GetDefaultMenu();
    if (hMenu != NULL)
        AddMenuItems(CMenu::FromHandle(hMenu), FALSE);
}

// Looks the name up in the combined list, or returns NULL if the command is not there. The pointer
// refers to the text inside the catalogue entry: the caller must not free it, nor keep it once
// that entry changes or the sheet is deleted.
LPCTSTR CQVTPToolbarCustomize::GetCommandName(UINT uiCmd) const
{
    CObList* pAll = GetCategoryButtons(m_strAllCommands);
    if (pAll == NULL)
        return NULL;
    if (uiCmd != (UINT)-1)
        if (CQVTPToolbarButton* pEntry = FindInCategory(pAll, uiCmd, CString()))
            if (pEntry->m_nID == uiCmd)
                return pEntry->m_strText;
    // Covers what the index cannot answer: the id -1, for which the first sub-menu is taken, and
    // buttons whose id changed after they were filed.
    for (POSITION pos = pAll->GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(pAll->GetNext(pos));
        if (pButton->m_nID == uiCmd)
            return pButton->m_strText;
    }
    return NULL;
}

int CQVTPToolbarCustomize::CountButtonsWithText(const CString& strText, const CObList& lstButtons)
{
    int nCount = 0;
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
        if (static_cast<CQVTPToolbarButton*>(lstButtons.GetNext(pos))->m_strText == strText)
            nCount++;
    return nCount;
}

namespace
{
// Whether a category shows in the lists: any entry with a real command.
BOOL HasRealCommand(const CObList* pList)
{
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        const UINT uiCmd = static_cast<CQVTPToolbarButton*>(pList->GetNext(pos))->m_nID;
        if (uiCmd != 0 && uiCmd != (UINT)-1)
            return TRUE;
    }
    return FALSE;
}

// A template because the list box and combo box classes offer the same two calls but share no base
// class that declares them. Each item carries a pointer to the sheet's own list, so the control
// must not outlive the catalogue or free that data.
template <class Control>
void FillCategories(const CQVTPToolbarCustomize& sheet, Control& wnd, BOOL bIncludeEmpty)
{
    const CStringList& lstNames = sheet.GetCategories();
    for (POSITION pos = lstNames.GetHeadPosition(); pos != NULL;)
    {
        const CString& strName = lstNames.GetNext(pos);
        CObList* pList = sheet.GetCategoryButtons(strName);
        if (pList == NULL || (!bIncludeEmpty && !HasRealCommand(pList)))
            continue;
        // In a sorted control the new item need not be the last, so the returned index is used to
        // attach the list.
        const int iItem = wnd.AddString(strName);
        wnd.SetItemDataPtr(iItem, pList);
    }
    if (CObList* pAll = sheet.GetCategoryButtons(sheet.GetAllCommandsName()))
    {
        const int iItem = wnd.AddString(sheet.GetAllCommandsName());
        wnd.SetItemDataPtr(iItem, pAll);
    }
}
} // namespace

void CQVTPToolbarCustomize::FillCategoryList(CListBox& wndList, BOOL bIncludeEmpty) const
{
    FillCategories(*this, wndList, bIncludeEmpty);
}

void CQVTPToolbarCustomize::FillCategoryCombo(CComboBox& wndCombo, BOOL bIncludeEmpty) const
{
    FillCategories(*this, wndCombo, bIncludeEmpty);
}

// Shows the path name, such as "FileSaveAs", where an entry has one and its plain text otherwise.
// Here the item data is the command id, not a list pointer as in FillCategories.
void CQVTPToolbarCustomize::ListAllCommands(CListBox& wndListOfCommands) const
{
    wndListOfCommands.ResetContent();
    CObList* pAll = GetCategoryButtons(m_strAllCommands);
    if (pAll == NULL)
        return;
    for (POSITION pos = pAll->GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(pAll->GetNext(pos));
        const int iItem = wndListOfCommands.AddString(pButton->m_strTextCustom.IsEmpty() ? pButton->m_strText
                                                                                          : pButton->m_strTextCustom);
        wndListOfCommands.SetItemData(iItem, pButton->m_nID);
    }
}

// ---- customization mode --------------------------------------------------------------------

void CQVTPToolbarCustomize::SetCustomizationMode(BOOL bCustomize)
{
    // With no live frame there are no windows to block or notify, so just the toolbars' shared
    // mode is switched.
    if (m_pParentFrame == NULL || !::IsWindow(m_pParentFrame->GetSafeHwnd()))
    {
        CQVTPToolBar::SetCustomizeMode(bCustomize);
        return;
    }
    CWaitCursor wait;
    if (bCustomize)
    {
        // Only windows enabled now are disabled, and so only they are enabled again: a
        // window the application had disabled stays disabled afterwards.
        m_lstDisabled.RemoveAll();
        for (CWnd* pChild = m_pParentFrame->GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetNextWindow())
        {
            // The class test needs the real C++ object. GetWindow may hand back a temporary CWnd
            // that knows nothing of the actual class, so the permanent map is asked instead.
            CWnd* pPermanent = CWnd::FromHandlePermanent(pChild->GetSafeHwnd());
            if (pPermanent != NULL && IsFrameChildKept(pPermanent))
                continue;
            if (pChild->IsWindowEnabled())
            {
                // The handle is recorded for the way back. Entering and leaving must alternate: a
                // second entry would clear the list and then find these windows already disabled,
                // so nothing would enable them again.
                pChild->EnableWindow(FALSE);
                m_lstDisabled.AddTail(pChild->GetSafeHwnd());
            }
        }
        // Floating frames of other panes, owned by the frame.
        for (HWND hwnd = ::GetTopWindow(NULL); hwnd != NULL; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        {
            // The loop passes over the top-level windows of the whole desktop. Those without a
            // permanent object of the mini frame class give NULL here, and the owner test then
            // leaves out floating frames of other main windows.
            CQVTPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, CWnd::FromHandlePermanent(hwnd));
            if (pMiniFrame == NULL || ::GetWindow(hwnd, GW_OWNER) != m_pParentFrame->GetSafeHwnd())
                continue;
            // Floating toolbars stay enabled, as they too are places to drop buttons.
            CQVTPBaseControlBar* pBar = pMiniFrame->GetControlBar();
            if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseToolBar)))
                continue;
            if (pMiniFrame->IsWindowEnabled())
            {
                pMiniFrame->EnableWindow(FALSE);
                m_lstDisabled.AddTail(hwnd);
            }
        }
    }
    else
    {
        // Handles are stored rather than objects because a window may be destroyed while the sheet
        // is open; IsWindow filters those out.
        while (!m_lstDisabled.IsEmpty())
        {
            const HWND hwnd = m_lstDisabled.RemoveHead();
            if (::IsWindow(hwnd))
                ::EnableWindow(hwnd, TRUE);
        }
    }

    // Holds back painting while the bars change over. Windows lets just one window be locked at a
    // time, so the call can fail, and only a lock obtained here is released below.
    const BOOL bLocked = m_pParentFrame->LockWindowUpdate();
    // The mode is switched before the frame gets the message, so its handler already sees the
    // toolbars in their new state.
    CQVTPToolBar::SetCustomizeMode(bCustomize ? 1 : 0);
    m_pParentFrame->SendMessage(QVTTOOLBAR_CUSTOMIZE, bCustomize ? 1 : 0);
    if (bLocked)
        m_pParentFrame->UnlockWindowUpdate();

    // The message is posted, not sent, so the active frame handles it after the present call has
    // finished with the closing sheet.
    if (!bCustomize)
        if (CFrameWnd* pActive = m_pParentFrame->GetActiveFrame())
            pActive->PostMessage(WM_SETFOCUS);
}

void CQVTPToolbarCustomize::OnToolbarShowChanged(CQVTPToolBar* pBar, BOOL bShow)
{
    m_pToolbarsPage->SetToolbarCheck(pBar, bShow);
}

// ---- the window ---------------------------------------------------------------------------------

BOOL CQVTPToolbarCustomize::ShowModeless()
{
    // The sheet belongs to a frame window: without one there is nothing to customize.
    if (m_pParentFrame == NULL || !::IsWindow(m_pParentFrame->GetSafeHwnd()) || g_pCurrentSheet != NULL)
        return FALSE;
    CQVTPLocalResource scope;
    // The sheet takes over the right-to-left layout of its frame.
    const DWORD dwExStyle =
        m_pParentFrame != NULL && (m_pParentFrame->GetExStyle() & WS_EX_LAYOUTRTL) ? WS_EX_LAYOUTRTL : 0;
    // A style of -1 asks CPropertySheet for its default modeless style.
    if (!Create(m_pParentFrame, (DWORD)-1, dwExStyle))
        return FALSE;
    // Entered only once the window exists, because it is the destruction of that window that ends
    // the mode. From here on the sheet deletes itself, so the caller must not.
    SetCustomizationMode(TRUE);
    return TRUE;
}

int CQVTPToolbarCustomize::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPropertySheet::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_uiFlags & FlagContextHelp)
        ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    g_pCurrentSheet = this;
    return 0;
}

BOOL CQVTPToolbarCustomize::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();

    // MFC hides the standard buttons of a modeless sheet and shrinks it to fit. The Cancel button
    // is brought back as Close, and the sheet has to grow again to make room for it.
    CWnd* pClose = GetDlgItem(IDCANCEL);
    CRect rectClose(0, 0, 0, 0);
    if (pClose != NULL)
    {
        CQVTPLocalResource scope;
        pClose->ShowWindow(SW_SHOW);
        pClose->EnableWindow(TRUE);
        // The default style moves from the hidden OK button to Close, so that only one button is
        // marked as default.
        if (CWnd* pOk = GetDlgItem(IDOK))
            pOk->ModifyStyle(BS_DEFPUSHBUTTON, 0);
        pClose->ModifyStyle(0, BS_DEFPUSHBUTTON);
        CString strClose;
        strClose.LoadString(kCloseId);
        pClose->SetWindowText(strClose);

        pClose->GetWindowRect(&rectClose);
        ScreenToClient(&rectClose);
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        // Adds the button's height and a margin: a button 23 pixels high makes the sheet 39 pixels
        // taller. The growth is at the bottom, so rectClose, measured before it, still holds a
        // valid top.
        SetWindowPos(NULL, 0, 0, rectWindow.Width(), rectWindow.Height() + rectClose.Height() + 16,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rectClient;
        GetClientRect(&rectClient);
        // Puts the button 8 pixels from the right edge: with a client width of 400 and a button 75
        // wide, its left side is at 317.
        pClose->SetWindowPos(NULL, rectClient.right - rectClose.Width() - 8, rectClose.top + 4, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CWnd* pHelp = GetDlgItem(IDHELP);
    if (pHelp != NULL)
    {
        if (m_uiFlags & FlagNoHelp)
        {
            pHelp->ShowWindow(SW_HIDE);
            pHelp->EnableWindow(FALSE);
        }
        else
        {
            // The existing help button is taken over by the sheet's own button object, which can
            // show an image. That object is deleted in the destructor, after the window has gone.
            m_pHelpButton->SubclassWindow(pHelp->GetSafeHwnd());
            m_pHelpButton->ShowWindow(SW_SHOW);
            m_pHelpButton->EnableWindow(TRUE);
            CQVTPLocalResource scope;
            const BOOL bHiColor = qvtpGlobalData.UseHighColorImages && qvtpGlobalData.BitsPerPixel >= 16 && !qvtpGlobalData.InHighContrast();
            m_pHelpButton->SetImage(bHiColor ? kHelpBitmapHiColorId : kHelpBitmapId);
            m_pHelpButton->SetWindowText(_T(""));
            // Has to follow the image and the emptied text, since the size is worked out from
            // both.
            m_pHelpButton->SizeToContent();
            CRect rectClient;
            GetClientRect(&rectClient);
            m_pHelpButton->SetWindowPos(NULL, rectClient.left + 8, rectClose.top, 0, 0,
                                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Centred on its frame at its final size, before it is shown: the frame's menu bar and
    // toolbars, where the Commands page drops, stay in sight.
    if (m_pParentFrame != NULL && ::IsWindow(m_pParentFrame->GetSafeHwnd()))
        CenterWindow(m_pParentFrame);
    return bResult;
}

BOOL CQVTPToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDCANCEL:
        // The sheet does not close while the user's tools fail validation. The Tools page is
        // brought to the front instead, so the user can correct the entry.
        if (g_pQVTPUserToolsManager != NULL && m_pToolsPage != NULL &&
            !ValidateTools(g_pQVTPUserToolsManager->GetUserTools()))
        {
            if (GetActivePage() != m_pToolsPage)
                SetActivePage(m_pToolsPage);
            return TRUE;
        }
        // Ends in PostNcDestroy, which deletes this object; no member may be used after this call.
        DestroyWindow();
        return TRUE;
    case IDHELP:
        // The frame answers help requests itself: it receives the index of the active page and a
        // pointer to the sheet.
        if (m_pParentFrame != NULL)
            m_pParentFrame->SendMessage(QVTTOOLBAR_CUSTOMIZEHELP, GetActiveIndex(), (LPARAM)this);
        return TRUE;
    default:
        return CPropertySheet::OnCommand(wParam, lParam);
    }
}

// The last message of the window: ends customization mode and deletes the sheet, which must
// therefore have been allocated with new if it is to be shown.
void CQVTPToolbarCustomize::PostNcDestroy()
{
    // Cleared before the mode ends, so that code run by the frame's notification gets NULL from
    // GetCurrent instead of a sheet about to be deleted.
    if (g_pCurrentSheet == this)
        g_pCurrentSheet = NULL;
    SetCustomizationMode(FALSE);
    CPropertySheet::PostNcDestroy();
    delete this;
}

LRESULT CQVTPToolbarCustomize::OnHelp(WPARAM /*wParam*/, LPARAM lParam)
{
    const HELPINFO* pInfo = reinterpret_cast<const HELPINFO*>(lParam);
    // With context help on, a request for a control opens the popup for that control's id. Other
    // requests go to the frame, as with the Help button.
    if ((m_uiFlags & FlagContextHelp) && pInfo != NULL && pInfo->iContextType == HELPINFO_WINDOW)
    {
        if (CWinApp* pApp = AfxGetApp())
            pApp->WinHelp(pInfo->iCtrlId + kHelpIdBase, HELP_CONTEXTPOPUP);
        return TRUE;
    }
    if (m_pParentFrame != NULL)
        m_pParentFrame->SendMessage(QVTTOOLBAR_CUSTOMIZEHELP, GetActiveIndex(), (LPARAM)this);
    return TRUE;
}

void CQVTPToolbarCustomize::OnContextMenu(CWnd* pWnd, CPoint /*point*/)
{
    if (!(m_uiFlags & FlagContextHelp))
        return;
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace == NULL)
        return;
    static const DWORD kIds[] = {16601, 16602, 16603, 16611, 16612, 16613, 16614, 16615, 16616, 16617,
                                 16621, 16622, 16623, 16624, 16625, 16626, 16631, 16632, 16633, 16634,
                                 16601, 16641, 16642, 16643, 16644, 16645, 16646, 16647, 16651, 16652,
                                 16653, 16654, 16655, 16656, 16657};
    // Holds pairs of control id and help id, for example 16601 and 282841. The array has two
    // elements more than the ids need, and these stay zero to end the table. Being static, it
    // remains valid after the handler returns.
    static DWORD s_table[2 * (sizeof(kIds) / sizeof(kIds[0])) + 2] = {0};
    for (size_t i = 0; i < sizeof(kIds) / sizeof(kIds[0]); i++)
    {
        s_table[2 * i] = kIds[i];
        s_table[2 * i + 1] = kIds[i] + kHelpIdBase;
    }
    pWorkspace->ShowContextHelp(pWnd, (DWORD_PTR)s_table);
}

// Returns TRUE only if the user closes the image editor with OK; without a bitmap no dialog opens.
// The caller keeps ownership of the bitmap.
BOOL CQVTPToolbarCustomize::EditButtonImage(CWnd* pParent, CBitmap* pBitmap, int nBitsPerPixel)
{
    if (pBitmap == NULL)
        return FALSE;
    CQVTPImageEditDlg dlg(pBitmap, pParent, nBitsPerPixel);
    return dlg.DoModal() == IDOK;
}
