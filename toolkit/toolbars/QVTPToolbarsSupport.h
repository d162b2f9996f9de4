// What several toolbar and menu sources share: the frame's status-text messages, the ids of
// the toolkit's strings and of the customization context menu, the marker ids of menu rows,
// and small helpers on buttons, menus and accessibility variants. Sources of the area are
// compiled together in batches, so a helper lives here once rather than in each of them.
#ifndef VORNA_TOOLKIT_TOOLBARS_QVTPTOOLBARSSUPPORT_H
#define VORNA_TOOLKIT_TOOLBARS_QVTPTOOLBARSSUPPORT_H

#include <afxwin.h>

#include <afxdoc.h>
#include <oleacc.h>

#include "QVTPGlobalData.h"
#include "QVTPToolbarButton.h"
#include "QVTPVisualManager.h"

namespace
{
// The frame's messages: show a status text; the id of the idle prompt string.
const UINT kSetMessageString = 0x0362;
const UINT kIdleMessage = 0xE001;

// Command ids that mark menu rows which open a submenu or only show a label.
const UINT kSubMenu = (UINT)-1;
const UINT kLabel = (UINT)-2;

// The toolkit's strings.
const UINT kInternalErrorId = 16008;
const UINT kCantCopyId = 16010;
const UINT kUntitledId = 16104;
const UINT kResetToolbarPromptId = 16111;

// The commands of the context menu of a button in customization mode.
enum : UINT
{
    CmdResetToDefault = 16910,
    CmdCopyImage = 16911,
    CmdDelete = 16912,
    CmdAppearance = 16913,
    CmdImage = 16914,
    CmdText = 16915,
    CmdImageAndText = 16916,
    CmdStartGroup = 16917,
    CmdNewMenu = 16918,
};

// The registry section of toolbars and the command manager.
const TCHAR kToolBarsSection[] = _T("QVTToolBars");

inline CQVTPVisualManager* Theme()
{
    return CQVTPVisualManager::GetInstance();
}

inline BOOL IsSeparator(const CQVTPToolbarButton* pButton)
{
    return pButton != NULL && (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) != 0;
}

// The text of a command's string resource; empty for no command and for submenus.
inline CString CommandString(UINT uiCmd)
{
    CString str;
    if (uiCmd != 0 && uiCmd != (UINT)-1)
        str.LoadString(uiCmd);
    return str;
}

// A menu item's text up to its accelerator ("Open\tCtrl+O" -> "Open").
inline CString BeforeTab(const CString& str)
{
    const int iTab = str.Find(_T('\t'));
    return iTab < 0 ? str : str.Left(iTab);
}

inline CString MenuItemText(HMENU hMenu, int iPos)
{
    CString str;
    const int nLen = ::GetMenuString(hMenu, iPos, NULL, 0, MF_BYPOSITION);
    if (nLen > 0)
    {
        ::GetMenuString(hMenu, iPos, str.GetBuffer(nLen + 1), nLen + 1, MF_BYPOSITION);
        str.ReleaseBuffer();
    }
    return str;
}

// Runs fn on every multi-document template of the application that has a shared menu.
template <class Fn> void ForEachDocMenu(Fn fn)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
    {
        CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
        if (pTemplate != NULL && pTemplate->m_hMenuShared != NULL)
            fn(pTemplate);
    }
}

// Scalings round half up.
inline CSize Scaled(CSize size, double dFactor)
{
    return CSize((int)(size.cx * dFactor + 0.5), (int)(size.cy * dFactor + 0.5));
}

// The factor images are drawn at: the screen's scale while image scaling is on, else 1.
inline double ActiveImageScale()
{
    return qvtpGlobalData.IsImageScalingOn ? qvtpGlobalData.GetImageScaleFactor() : 1.0;
}

// Accessibility: a child id that names the object itself; an integer variant.
inline BOOL IsSelf(const VARIANT& var)
{
    return var.vt == VT_I4 && var.lVal == CHILDID_SELF;
}

inline void SetI4(VARIANT* pvar, LONG lValue)
{
    ::VariantInit(pvar);
    pvar->vt = VT_I4;
    pvar->lVal = lValue;
}
} // namespace

#endif  // VORNA_TOOLKIT_TOOLBARS_QVTPTOOLBARSSUPPORT_H
