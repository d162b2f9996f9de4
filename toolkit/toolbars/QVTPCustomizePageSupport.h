// What the customization pages share: their sheet, the toolkit's strings, a command's
// prompt and the list of document types.
#ifndef VORNA_TOOLKIT_TOOLBARS_QVTPCUSTOMIZEPAGESUPPORT_H
#define VORNA_TOOLKIT_TOOLBARS_QVTPCUSTOMIZEPAGESUPPORT_H

#include <afxdoc.h>
#include <afxframe.h>

#include "QVTPGlobalUtils.h"
#include "QVTPToolbarCustomize.h"

// The sheet the page lives in, or null.
inline CQVTPToolbarCustomize* QVTPSheetOf(const CWnd* pPage)
{
    return DYNAMIC_DOWNCAST(CQVTPToolbarCustomize, pPage->GetParent());
}

inline CString QVTPLoadToolkitString(UINT uiId)
{
    CQVTPLocalResource scope;
    CString str;
    str.LoadString(uiId);
    return str;
}

// The status-bar prompt of a command, as the frame that owns the page gives it.
inline CString QVTPCommandPrompt(CWnd* pPage, UINT uiCmd)
{
    CString str;
    CFrameWnd* pFrame = pPage->GetParentFrame();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL && uiCmd != 0)
        pFrame->GetMessageString(uiCmd, str);
    return str;
}

// Adds every multi-document template that has a shared menu (bMenus) or accelerator table,
// or that pfnListedWithout answers TRUE for, once by resource id, under its file-new name
// with the template as data. Answers the item of the template whose handle is hCurrent, or -1.
inline int QVTPAddDocTemplates(CComboBox& wndCombo, BOOL bMenus, HANDLE hCurrent,
                               BOOL (*pfnListedWithout)(CMultiDocTemplate*) = NULL)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return -1;
    int iCurrent = -1;
    CArray<UINT, UINT> arListed;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
    {
        CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
        const HANDLE hHandle = pTemplate == NULL ? NULL
                               : bMenus          ? (HANDLE)pTemplate->m_hMenuShared
                                                 : (HANDLE)pTemplate->m_hAccelTable;
        if (hHandle == NULL && (pTemplate == NULL || pfnListedWithout == NULL || !pfnListedWithout(pTemplate)))
            continue;
        BOOL bListed = FALSE;
        for (INT_PTR i = 0; i < arListed.GetSize() && !bListed; i++)
            bListed = arListed[i] == pTemplate->m_nIDResource;
        if (bListed)
            continue;
        arListed.Add(pTemplate->m_nIDResource);
        CString strName;
        pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
        const int iItem = wndCombo.AddString(strName);
        wndCombo.SetItemDataPtr(iItem, pTemplate);
        if (hHandle == hCurrent)
            iCurrent = iItem;
    }
    return iCurrent;
}

#endif  // VORNA_TOOLKIT_TOOLBARS_QVTPCUSTOMIZEPAGESUPPORT_H
