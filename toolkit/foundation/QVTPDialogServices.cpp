// Run-time classes and the small known parts of the toolkit classes that themed dialogs
// call before their own components exist: buttons, toolbar usage counts,
// drop-down lists, the property sheet, the dialog bar and the backstage view. Their
// components complete them and take these definitions over.
#include "QVTPButton.h"
#include "QVTPDialogBar.h"
#include "QVTPDropDownList.h"
#include "QVTPPopupMenu.h"
#include "QVTPPropertySheet.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPVisualManager.h"

#include <afxcoll.h>

IMPLEMENT_DYNAMIC(CQVTPDropDownList, CQVTPPopupMenu)
IMPLEMENT_DYNAMIC(CQVTPPropertySheet, CPropertySheet)

// ---- toolbar ---------------------------------------------------------------------------------

// The customize mode and the command usage counts live with the toolbar statics
// (toolbars/QVTPToolBarStatics.cpp, toolbars/QVTPCmdUsageCount.cpp).

BOOL CQVTPDropDownList::IsEditFocused() const
{
    const HWND hFocus = ::GetFocus();
    return m_pEditCtrl != NULL && m_pEditCtrl->m_hWnd != NULL ? hFocus == m_pEditCtrl->m_hWnd : hFocus == NULL;
}

