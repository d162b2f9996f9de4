// The tooltip manager: tooltip controls per type, their parameters, and the owners that
// rebuild their tooltips when the parameters change.
#include "QVTPTooltipManager.h"

#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolTipCtrl.h"

#include <string.h>

// Creates, fills and destroys tooltip controls by type, and keeps the class and settings that each
// type uses. MakeTooltipControl works through the global manager pointer, falls back to a plain
// CToolTipCtrl when no manager exists, and records the parent window as an owner. SetTypeParams
// changes the stored class and settings and then messages the recorded owners, so that they can
// build their tooltips again. Types arrive as single-bit flags and are turned into array indexes
// by TypeIndex.
IMPLEMENT_DYNAMIC(CQVTPTooltipManager, CObject)

CQVTPTooltipManager* g_pQVTPTooltipManager = NULL;

// The 10 is the block size by which the owner list grows, not a limit on owners.
CQVTPTooltipManager::CQVTPTooltipManager() : m_lstOwners(10)
{
    for (CRuntimeClass*& pClass : m_pClasses)
        pClass = NULL;
    // The most recently constructed manager becomes the one the methods use; the destructor clears
    // the pointer only if it still refers to the dying object.
    g_pQVTPTooltipManager = this;
}

CQVTPTooltipManager::~CQVTPTooltipManager()
{
    if (g_pQVTPTooltipManager == this)
        g_pQVTPTooltipManager = NULL;
}

// Accepts exactly one set bit: 4 gives index 2, while 0 or a combination such as 3 gives -1.
int CQVTPTooltipManager::TypeIndex(UINT nType)
{
    for (int i = 0; i < QVTP_TOOLTIP_TYPES; i++)
        if (nType == (1u << i))
            return i;
    return -1;
}

BOOL CQVTPTooltipManager::CreateTooltipForType(CToolTipCtrl*& pToolTip, int nIndex)
{
    if (nIndex < 0 || nIndex >= QVTP_TOOLTIP_TYPES)
        return FALSE;
    CToolTipCtrl* pNew = NULL;
    if (m_pClasses[nIndex] != NULL)
    {
        // A registered class that yields some other kind of object makes the call fail; there is
        // no fallback to the plain control here.
        CObject* pObject = m_pClasses[nIndex]->CreateObject();
        if (pObject != NULL && !pObject->IsKindOf(RUNTIME_CLASS(CToolTipCtrl)))
        {
            delete pObject;
            pObject = NULL;
        }
        pNew = static_cast<CToolTipCtrl*>(pObject);
    }
    else
        pNew = new CToolTipCtrl;
    if (pNew == NULL)
        return FALSE;
    if (pNew->IsKindOf(RUNTIME_CLASS(CQVTPToolTipCtrl)))
        static_cast<CQVTPToolTipCtrl*>(pNew)->SetParams(&m_Params[nIndex]);
    pToolTip = pNew;
    return TRUE;
}

BOOL CQVTPTooltipManager::MakeTooltipControl(CToolTipCtrl*& pToolTip, CWnd* pWndParent, UINT nType)
{
    int nIndex = TypeIndex(nType);
    if (nIndex < 0)
        return FALSE;
    // The reference must hold NULL or a heap-allocated control on entry, because an existing one
    // is destroyed and deleted first.
    if (pToolTip != NULL)
        DestroyTooltipControl(pToolTip);

    CQVTPTooltipManager* pManager = g_pQVTPTooltipManager;
    if (pManager == NULL)
        pToolTip = new CToolTipCtrl;
    else if (!pManager->CreateTooltipForType(pToolTip, nIndex))
    {
        pToolTip = NULL;
        return FALSE;
    }

    // On failure the object is deleted and the reference reset to NULL, so the caller never keeps
    // a control without a window.
    if (!pToolTip->Create(pWndParent, TTS_ALWAYSTIP | TTS_NOPREFIX))
    {
        delete pToolTip;
        pToolTip = NULL;
        return FALSE;
    }

    HWND hWndParent = AfxHwndOf(pWndParent);
    if (hWndParent != NULL && (::GetWindowLong(hWndParent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0)
        pToolTip->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    pToolTip->Activate(TRUE);
    if (qvtpGlobalData.MaxTooltipWidth != -1)
        pToolTip->SetMaxTipWidth(qvtpGlobalData.MaxTooltipWidth);

    // The Find keeps a parent from being listed twice, which would send it the update message
    // twice.
    if (pManager != NULL && hWndParent != NULL && pManager->m_lstOwners.Find(hWndParent) == NULL)
        pManager->m_lstOwners.AddTail(hWndParent);
    return TRUE;
}

void CQVTPTooltipManager::DestroyTooltipControl(CToolTipCtrl*& pToolTip)
{
    if (pToolTip == NULL)
        return;
    if (pToolTip->m_hWnd != NULL)
    {
        CQVTPTooltipManager* pManager = g_pQVTPTooltipManager;
        // The owner has to be read before DestroyWindow, while the tooltip's handle is still
        // valid.
        HWND hWndOwner = ::GetWindow(pToolTip->m_hWnd, GW_OWNER);
        if (pManager != NULL && hWndOwner != NULL)
        {
            POSITION pos = pManager->m_lstOwners.Find(hWndOwner);
            if (pos != NULL)
                pManager->m_lstOwners.RemoveAt(pos);
        }
        pToolTip->DestroyWindow();
    }
    delete pToolTip;
    pToolTip = NULL;
}

void CQVTPTooltipManager::SetToolTexts(TOOLINFO* pTI, CToolTipCtrl* pToolTip, UINT nType, const CString& strLabel,
                                       LPCTSTR lpszDescription)
{
    int nIndex = TypeIndex(nType);
    if (nIndex < 0 || pTI == NULL)
        return;
    CString strText = strLabel;
    CString strDescription = lpszDescription != NULL ? lpszDescription : _T("");
    CQVTPTooltipManager* pManager = g_pQVTPTooltipManager;
    if (pManager != NULL && pManager->m_Params[nIndex].m_bBalloonTooltip && pToolTip != NULL)
    {
        // A balloon shows the label as its title over the description.
        if (strDescription.IsEmpty())
            pToolTip->SetTitle(1, _T(""));
        else
        {
            // With label "Save" and description "Writes the file", the balloon's title is "Save"
            // and its text "Writes the file". Without a description the title is cleared and the
            // label stays as the text.
            pToolTip->SetTitle(1, strLabel);
            strText = strDescription;
        }
    }
    // Freed by the caller with free(), as texts of tool hit tests are.
    pTI->lpszText = _wcsdup(strText.GetString());
    if (pToolTip != NULL && pToolTip->IsKindOf(RUNTIME_CLASS(CQVTPToolTipCtrl)))
        static_cast<CQVTPToolTipCtrl*>(pToolTip)->SetDescription(strDescription);
}

namespace
{
// The owners rebuild their tooltips while we tell them, which changes the list: tell a
// copy of it.
void NotifyOwners(const CList<HWND, HWND>& owners, WPARAM nTypes)
{
    CArray<HWND, HWND> targets;
    for (POSITION pos = owners.GetHeadPosition(); pos != NULL;)
        targets.Add(owners.GetNext(pos));
    for (INT_PTR i = 0; i < targets.GetSize(); i++)
        if (::IsWindow(targets[i]))
            ::SendMessage(targets[i], QVTM_UPDATETOOLTIPS, nTypes, 0);
}
}

void CQVTPTooltipManager::SetTypeParams(UINT nTypes, CRuntimeClass* pClass, const CQVTPTooltipSettings* pParams)
{
    // Settings count only for classes derived from CQVTPToolTipCtrl. For NULL or another class the
    // type goes back to default settings, though the class itself is still stored.
    if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CQVTPToolTipCtrl)))
        pParams = NULL;
    for (int i = 0; i < QVTP_TOOLTIP_TYPES; i++)
    {
        if ((nTypes & (1u << i)) == 0)
            continue;
        m_Params[i] = pParams != NULL ? *pParams : CQVTPTooltipSettings();
        m_pClasses[i] = pClass;
    }
    NotifyOwners(m_lstOwners, nTypes);
}

void CQVTPTooltipManager::RefreshLiveTooltips() { NotifyOwners(m_lstOwners, QVTP_TOOLTIP_TYPE_ALL); }
