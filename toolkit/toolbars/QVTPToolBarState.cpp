// The toolbar's saved layout: its archive, the settings-store values it is kept in, and the
// merge of a changed toolbar resource into a stored layout. Stored layouts are outside
// input: only toolbar buttons are created from them, and a layout that does not read back
// whole leaves the bar with its resource's buttons.
#include "QVTPToolBar.h"

#include "QVTPOwnedObjects.h"
#include "QVTPRegistry.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPWorkspace.h"

#include <algorithm>

namespace
{
// The first stored-state version whose archives end with the floating length.
const int kFloatingLengthVersion = 0x60200;

void DeleteAll(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

BOOL ContainsMatch(const CObList& list, const CQVTPToolbarButton& item)
{
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        if (static_cast<const CQVTPToolbarButton*>(list.GetNext(pos))->CompareWith(item))
            return TRUE;
    return FALSE;
}

BOOL OriginalItemsOptionOn()
{
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    return pWorkspace != NULL && pWorkspace->m_bResourceSmartUpdate;
}
} // namespace

CString CQVTPToolBar::StateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const int nID = uiID == (UINT)-1 ? (GetSafeHwnd() != NULL ? GetDlgCtrlID() : 0) : (int)uiID;
    const CString strPath = QVTPBuildRegistryPath(kToolBarsSection, lpszProfileName);
    CString strKey;
    if (nIndex == -1)
        strKey.Format(_T("%sQVTToolBar-%d"), static_cast<LPCTSTR>(strPath), nID);
    else
        strKey.Format(_T("%sQVTToolBar-%d%x"), static_cast<LPCTSTR>(strPath), nID, nIndex);
    return strKey;
}

// ---- the archive ----------------------------------------------------------------------------

void CQVTPToolBar::Serialize(CArchive& ar)
{
    CQVTPControlBar::Serialize(ar); // an error here leaves to the caller
    if (m_bLocked)
        return;

    if (ar.IsStoring())
    {
        CObList lstDraggable;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
            if (pButton->CanBeDragged())
                lstDraggable.AddTail(pButton);
        }
        ar.WriteCount((DWORD_PTR)lstDraggable.GetCount());
        for (POSITION pos = lstDraggable.GetHeadPosition(); pos != NULL;)
            ar.WriteObject(lstDraggable.GetNext(pos));
        CString strName;
        if (GetSafeHwnd() != NULL)
            GetWindowText(strName);
        ar << (DWORD)m_bTextLabels;
        ar << strName;
        ar << (DWORD)m_nMRUWidth;
        return;
    }

    // The buttons go into a list of their own; the bar takes them only when all were read.
    // Buttons this build never stores (a chevron, say) are not taken from it; they are
    // deleted once the list is read, so that a reference to one stays refused.
    CObList lstRead;
    CObList lstSkipped;
    BOOL bListRead = FALSE;
    try
    {
        CQVTPOwnedObjectReader reader(ar, this);
        const DWORD_PTR nCount = ar.ReadCount();
        for (DWORD_PTR i = 0; i < nCount; i++)
        {
            CObject* pObject = reader.Read(RUNTIME_CLASS(CQVTPToolbarButton));
            if (pObject == NULL)
                break; // a null entry: the layout is damaged
            if (!static_cast<CQVTPToolbarButton*>(pObject)->CanBeDragged())
                lstSkipped.AddTail(pObject);
            else
                lstRead.AddTail(pObject);
        }
        bListRead = (DWORD_PTR)(lstRead.GetCount() + lstSkipped.GetCount()) == nCount;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    DeleteAll(lstSkipped);
    if (!bListRead)
    {
        DeleteAll(lstRead);
        if (CanBeRestored())
            RestoreOriginalState();
        ArrangeButtons();
        return;
    }

    CQVTPToolbarButton* pChevronCopy = m_pCustomizeBtn != NULL ? CopyButton(*m_pCustomizeBtn) : NULL;
    RemoveAllButtons();
    while (!lstRead.IsEmpty())
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(lstRead.RemoveHead());
        pButton->m_nStyle &= ~(UINT)(CQVTPToolbarButton::StyleChecked | CQVTPToolbarButton::StylePressed);
        m_Buttons.AddTail(pButton);
        pButton->SetParentBar(this);
    }
    if (pChevronCopy != NULL)
    {
        m_Buttons.AddTail(pChevronCopy);
        pChevronCopy->SetParentBar(this);
        m_pCustomizeBtn = pChevronCopy;
    }
    // Commands banned since the layout was stored leave it.
    for (POSITION pos = Statics().NonPermittedCommands.GetHeadPosition(); pos != NULL;)
    {
        const int iIndex = CommandToIndex(Statics().NonPermittedCommands.GetNext(pos));
        if (iIndex >= 0)
            RemoveButton(iIndex);
    }
    ArrangeButtons();

    // What follows the list is applied as far as it reads.
    try
    {
        DWORD dwTextLabels = 0;
        ar >> dwTextLabels;
        if (AllowShowTextLabels())
            m_bTextLabels = dwTextLabels != 0;
        CString strName;
        ar >> strName;
        if (GetSafeHwnd() != NULL)
            SetWindowText(strName);
        // Older stored states end before the floating length.
        CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
        const int nVersion = pWorkspace != NULL ? pWorkspace->GetStateVersion() : -1;
        if (nVersion == -1 || nVersion >= kFloatingLengthVersion)
        {
            DWORD dwLength = 0;
            ar >> dwLength;
            if (RestoresWidthOnLoad())
                m_nMRUWidth = (int)dwLength;
        }
    }
    catch (CException* e)
    {
        e->Delete();
    }
}

// ---- the settings store ---------------------------------------------------------------------

BOOL CQVTPToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const int nID = uiID == (UINT)-1 ? -1 : (int)uiID;
    {
        CQVTPRegistry reg(FALSE, FALSE);
        if (reg.CreateKey(StateKey(lpszProfileName, nIndex, uiID)))
        {
            if (GetSafeHwnd() != NULL)
            {
                CString strName;
                GetWindowText(strName);
                reg.WriteString(_T("Name"), strName);
            }
            if (reg.WriteSerialized(_T("Buttons"), *this) && OriginalItemsOptionOn())
                SaveOriginalItems(reg);
            SaveResetItems(reg);
        }
    }
    return CQVTPControlBar::SaveState(lpszProfileName, nID, nIndex);
}

BOOL CQVTPToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const int nID = uiID == (UINT)-1 ? -1 : (int)uiID;
    {
        CQVTPRegistry reg(FALSE, TRUE);
        if (!reg.Open(StateKey(lpszProfileName, nIndex, uiID)) || !reg.ValueExists(_T("Buttons")))
            return FALSE;
        const BOOL bRead = reg.ReadSerialized(_T("Buttons"), *this);
        if (!bRead)
        {
            // Not even the base part read back.
            RemoveAllButtons();
            if (CanBeRestored())
                RestoreOriginalState();
        }
        LoadResetItems(reg);
        if (bRead && OriginalItemsOptionOn())
            LoadOriginalItems(reg);
    }
    const BOOL bResult = CQVTPControlBar::LoadState(lpszProfileName, nID, nIndex);
    AdjustLayout();
    if (GetParentDockBar() != NULL)
        FitRowToBar(CalcBarSize(CSize(0, 0), TRUE, IsHorizontal()));
    return bResult;
}

BOOL CQVTPToolBar::RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CQVTPRegistry reg(FALSE, FALSE);
    return reg.DeleteKey(StateKey(lpszProfileName, nIndex, uiID));
}

BOOL CQVTPToolBar::SaveOriginalItems(CQVTPRegistry& reg)
{
    return m_OrigButtons.IsEmpty() || reg.Write(_T("OriginalItems"), m_OrigButtons);
}

BOOL CQVTPToolBar::LoadOriginalItems(CQVTPRegistry& reg)
{
    CObList lstStored;
    if (!reg.ReadObList(_T("OriginalItems"), lstStored, RUNTIME_CLASS(CQVTPToolbarButton)))
        return FALSE;
    // A null entry in the stored list cannot be compared: the list is not used.
    BOOL bWhole = TRUE;
    for (POSITION pos = lstStored.GetHeadPosition(); pos != NULL && bWhole;)
        bWhole = lstStored.GetNext(pos) != NULL;
    if (bWhole)
        MergeOriginalItems(lstStored);
    DeleteAll(lstStored);
    return bWhole;
}

BOOL CQVTPToolBar::SaveResetItems(CQVTPRegistry& reg)
{
    return m_OrigResetButtons.IsEmpty() || reg.Write(_T("OrigResetItems"), m_OrigResetButtons);
}

BOOL CQVTPToolBar::LoadResetItems(CQVTPRegistry& reg)
{
    CObList lstStored;
    if (!reg.ReadObList(_T("OrigResetItems"), lstStored, RUNTIME_CLASS(CQVTPToolbarButton)))
        return FALSE;
    if (!lstStored.IsEmpty())
    {
        DeleteAll(m_OrigResetButtons);
        while (!lstStored.IsEmpty())
            if (CObject* pObject = lstStored.RemoveHead())
                m_OrigResetButtons.AddTail(pObject);
    }
    return TRUE;
}

int CQVTPToolBar::InsertResetItem(const CQVTPToolbarButton& button, int iInsertAt)
{
    const int nCount = (int)m_OrigResetButtons.GetCount();
    if (iInsertAt != -1 && (iInsertAt < 0 || iInsertAt > nCount))
        return -1;
    CQVTPToolbarButton* pCopy = CopyButton(button);
    if (pCopy == NULL)
        return -1;
    if (iInsertAt == -1 || iInsertAt == nCount)
    {
        m_OrigResetButtons.AddTail(pCopy);
        return nCount;
    }
    m_OrigResetButtons.InsertBefore(m_OrigResetButtons.FindIndex(iInsertAt), pCopy);
    return iInsertAt;
}

BOOL CQVTPToolBar::RemoveResetItem(UINT uiCmdId)
{
    for (POSITION pos = m_OrigResetButtons.GetHeadPosition(); pos != NULL;)
    {
        const POSITION posThis = pos;
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_OrigResetButtons.GetNext(pos));
        if (pButton->m_nID == uiCmdId)
        {
            m_OrigResetButtons.RemoveAt(posThis);
            delete pButton;
            return TRUE;
        }
    }
    return FALSE;
}

// ---- the resource against the stored layout -------------------------------------------------

BOOL CQVTPToolBar::MergeOriginalItems(const CObList& lstStored)
{
    m_bOriginalItemsChanged = FALSE;

    // Items that left the resource leave the bar.
    for (POSITION pos = lstStored.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* pStored = static_cast<const CQVTPToolbarButton*>(lstStored.GetNext(pos));
        if (ContainsMatch(m_OrigButtons, *pStored))
            continue;
        m_bOriginalItemsChanged = TRUE;
        const int iIndex = CommandToIndex(pStored->m_nID);
        if (iIndex >= 0)
            RemoveButton(iIndex);
        if (m_bQuickCustomize)
            RemoveResetItem(pStored->m_nID);
    }

    // New items join at their resource position (clamped to the end).
    int i = 0;
    for (POSITION pos = m_OrigButtons.GetHeadPosition(); pos != NULL; i++)
    {
        const CQVTPToolbarButton* pItem = static_cast<const CQVTPToolbarButton*>(m_OrigButtons.GetNext(pos));
        if (ContainsMatch(lstStored, *pItem))
            continue;
        m_bOriginalItemsChanged = TRUE;
        const int iAt = std::min(i, GetCount());
        if (pItem->m_nID == 0)
        {
            InsertSeparator(iAt);
            continue;
        }
        int iImage = -1;
        if (!Statics().DefaultImages.Lookup(pItem->m_nID, iImage))
            iImage = -1;
        const CQVTPToolbarButton button(pItem->m_nID, iImage, NULL, FALSE, m_bLocked);
        InsertButtonCopy(button, iAt);
        if (m_bQuickCustomize)
            InsertResetItem(button, std::min(iAt, (int)m_OrigResetButtons.GetCount()));
    }

    // The same items in another order count as a change too.
    BOOL bSame = lstStored.GetCount() == m_OrigButtons.GetCount();
    for (POSITION posS = lstStored.GetHeadPosition(), posO = m_OrigButtons.GetHeadPosition();
         bSame && posS != NULL && posO != NULL;)
    {
        const CQVTPToolbarButton* pS = static_cast<const CQVTPToolbarButton*>(lstStored.GetNext(posS));
        const CQVTPToolbarButton* pO = static_cast<const CQVTPToolbarButton*>(m_OrigButtons.GetNext(posO));
        bSame = pO->CompareWith(*pS);
    }
    if (!bSame)
        m_bOriginalItemsChanged = TRUE;
    return m_bOriginalItemsChanged;
}

void CQVTPToolBar::ReplaceOriginalItems(CObList& lstItems)
{
    DeleteAll(m_OrigButtons);
    m_OrigButtons.AddTail(&lstItems);
    lstItems.RemoveAll();
}
