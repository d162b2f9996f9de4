// The planner control and the clipboard: copy, cut and paste of appointments in the planner's
// private format, with a plain-text companion holding their descriptions.
#include "QVTPPlannerManagerCtrl.h"

#include "QVTPAppointment.h"
#include "QVTPPlannerView.h"
#include "QVTPToolBarImages.h"

#include <afxole.h>

#include <cstring>

namespace
{
// Descriptions of the selected editable appointments, one a line.
CString SelectedDescriptions(const CQVTPPlannerManagerCtrl::XAppointmentList& lstSelected)
{
    CString strText;
    for (POSITION pos = lstSelected.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPAppointment* pApp = lstSelected.GetNext(pos);
        if (pApp == NULL || !pApp->IsEditable())
            continue;
        const CString strDescription = pApp->GetDescription();
        if (strDescription.IsEmpty())
            continue;
        // The break goes in front of each further line, so the text does not end with one.
        if (!strText.IsEmpty())
            strText += _T("\r\n");
        strText += strDescription;
    }
    return strText;
}

// A shareable copy of the file's bytes from its start; NULL when memory runs out.
HGLOBAL CopyToGlobal(CFile& file)
{
    const ULONGLONG nLength = file.GetLength();
    HGLOBAL hData = ::GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, (SIZE_T)nLength);
    if (hData == NULL)
        return NULL;
    void* pData = ::GlobalLock(hData);
    if (pData == NULL)
    {
        ::GlobalFree(hData);
        return NULL;
    }
    // Writing has left the position at the end of the file.
    file.SeekToBegin();
    const UINT nRead = file.Read(pData, (UINT)nLength);
    ::GlobalUnlock(hData);
    // A short read frees the block, so the clipboard is not given half an archive.
    if (nRead != nLength)
    {
        ::GlobalFree(hData);
        return NULL;
    }
    return hData;
}

HGLOBAL TextToGlobal(const CString& strText)
{
    // One more character for the terminating zero: "abc" needs 4 characters, or 8 bytes.
    const SIZE_T nBytes = ((SIZE_T)strText.GetLength() + 1) * sizeof(WCHAR);
    HGLOBAL hText = ::GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, nBytes);
    if (hText == NULL)
        return NULL;
    if (void* pText = ::GlobalLock(hText))
    {
        memcpy(pText, (LPCWSTR)strText, nBytes);
        ::GlobalUnlock(hText);
        return hText;
    }
    ::GlobalFree(hText);
    return NULL;
}

HWND ClipboardOwner(const CWnd* pCtrl)
{
    // Without a main window the control owns what it puts there.
    CWnd* pMain = AfxGetMainWnd();
    return pMain != NULL && pMain->GetSafeHwnd() != NULL ? pMain->GetSafeHwnd() : pCtrl->GetSafeHwnd();
}
} // namespace

// Finds the edit box as a child window. While it exists, copy, cut and paste act on its text and
// not on appointments.
CWnd* CQVTPPlannerManagerCtrl::GetEditor() const
{
    return GetSafeHwnd() != NULL ? GetDlgItem(IdEditor) : NULL;
}

BOOL CQVTPPlannerManagerCtrl::CanCopy() const
{
    if (GetEditor() != NULL)
        return TRUE;
    return s_nClipboardFormat != 0 && !m_lstSelected.IsEmpty();
}

BOOL CQVTPPlannerManagerCtrl::CanCut() const
{
    return CanCopy() && !m_bReadOnly;
}

// Read-only rules out pasting even with an editor open. After that the editor needs text, and the
// planner its own registered format.
BOOL CQVTPPlannerManagerCtrl::CanPaste() const
{
    if (m_bReadOnly)
        return FALSE;
    if (GetEditor() != NULL)
        return ::IsClipboardFormatAvailable(CF_TEXT);
    return s_nClipboardFormat != 0 && ::IsClipboardFormatAvailable(s_nClipboardFormat);
}

// TRUE means that appointments are on the clipboard. A copy handed to the editor returns FALSE,
// because no appointment was copied.
BOOL CQVTPPlannerManagerCtrl::Copy()
{
    if (CWnd* pEditor = GetEditor())
    {
        pEditor->SendMessage(WM_COPY);
        return FALSE;
    }
    if (!CanCopy())
        return FALSE;
    BOOL bResult = FALSE;
    try
    {
        // The block is written before the clipboard is emptied, so a selection with nothing
        // editable leaves the clipboard as it was.
        CSharedFile file(GMEM_MOVEABLE, 4096);
        if (!WriteSelectedAppointments(&file))
            return FALSE;
        // The text and the data block are both made before the clipboard is opened, which keeps
        // the time it is held short.
        const CString strText = SelectedDescriptions(m_lstSelected);
        HGLOBAL hData = CopyToGlobal(file);
        file.Close();
        if (hData == NULL)
            return FALSE;
        if (!::OpenClipboard(ClipboardOwner(this)))
        {
            ::GlobalFree(hData);
            return FALSE;
        }
        if (!::EmptyClipboard())
        {
            ::CloseClipboard();
            ::GlobalFree(hData);
            return FALSE;
        }
        // Once this succeeds the system owns the block, so it is freed here just on the failure
        // branch.
        if (::SetClipboardData(s_nClipboardFormat, hData) != NULL)
        {
            bResult = TRUE;
            ::SetClipboardData(CF_OWNERDISPLAY, NULL);
            HGLOBAL hText = strText.IsEmpty() ? NULL : TextToGlobal(strText);
            // A refused text block is still ours to free. The result stays TRUE, because the
            // appointments are already in place.
            if (::SetClipboardData(CF_UNICODETEXT, hText) == NULL && hText != NULL)
                ::GlobalFree(hText);
        }
        else
            ::GlobalFree(hData);
        ::CloseClipboard();
    }
    catch (CException* e)
    {
        // MFC exceptions caught by pointer are released with Delete.
        e->Delete();
        AfxMessageBox(CQVTPToolBarImages::IDS_QVTP_INTERLAL_ERROR);
        return FALSE;
    }
    return bResult;
}

BOOL CQVTPPlannerManagerCtrl::Cut()
{
    if (CWnd* pEditor = GetEditor())
    {
        pEditor->SendMessage(WM_CUT);
        return FALSE;
    }
    // ChangeOperation can refuse the cut. Once it has agreed, the matching call with
    // QVTP_PLANNER_CHANGE_NONE below must follow, whether the cut worked or not.
    if (!CanCut() || !ChangeOperation(QVTP_PLANNER_CHANGE_CUT))
        return FALSE;
    const BOOL bResult = Copy();
    // The appointments are removed after the copy has succeeded, so a failed copy loses nothing.
    if (bResult)
        RemoveSelectedAppointments(TRUE, TRUE);
    ChangeOperation(QVTP_PLANNER_CHANGE_NONE, bResult);
    return bResult;
}

BOOL CQVTPPlannerManagerCtrl::Paste(const COleDateTime& date)
{
    if (CWnd* pEditor = GetEditor())
    {
        pEditor->SendMessage(WM_PASTE);
        return FALSE;
    }
    if (!CanPaste() || !ChangeOperation(QVTP_PLANNER_CHANGE_PASTE))
        return FALSE;
    BOOL bResult = FALSE;
    // Kept outside the try block, so the clipboard is closed after an exception as well.
    BOOL bOpen = FALSE;
    try
    {
        bOpen = ::OpenClipboard(ClipboardOwner(this));
        HGLOBAL hData = bOpen ? ::GetClipboardData(s_nClipboardFormat) : NULL;
        // The block belongs to the clipboard: it is locked for reading and unlocked again, not
        // freed.
        BYTE* pData = hData != NULL ? static_cast<BYTE*>(::GlobalLock(hData)) : NULL;
        if (pData != NULL)
        {
            COleDateTime target = date;
            // A zero date means that the caller named no target, and the paste goes to the start
            // of the view's selection.
            if (CQVTPPlannerView::IsSameDate(target, CQVTPPlannerView::ZeroDate()) && m_pCurrentView != NULL)
                target = m_pCurrentView->GetSelectionStart();
            // Reads straight from the clipboard's memory without a copy. The grow size of 0 keeps
            // the file from trying to enlarge a block it does not own.
            CMemFile file(pData, (UINT)::GlobalSize(hData), 0);
            bResult = PasteFromFile(&file, target);
            ::GlobalUnlock(hData);
            if (bResult)
                UpdateCalendarMarks();
        }
    }
    catch (CException* e)
    {
        e->Delete();
        AfxMessageBox(CQVTPToolBarImages::IDS_QVTP_INTERLAL_ERROR);
    }
    if (bOpen)
        ::CloseClipboard();
    ChangeOperation(QVTP_PLANNER_CHANGE_NONE, bResult);
    return bResult;
}

// Reads the appointments, adds them one by one and then refreshes the view once for the lot. It
// returns TRUE when the data could be read, even if some of the appointments were refused.
BOOL CQVTPPlannerManagerCtrl::PasteFromFile(CFile* pFile, const COleDateTime& target)
{
    XAppointmentArray arApps;
    if (!ReadAppointments(pFile, arApps, m_nType, target))
        return FALSE;
    BOOL bFullLayout = FALSE;
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
    {
        CQVTPAppointment* pApp = arApps[i];
        // A pasted occurrence becomes a plain appointment; still flagged, it would be recorded as
        // an exception to its series and not added as a new entry.
        if (pApp->IsOccurrence())
            pApp->RemoveRecurrence();
        // With id 0 the resource storage puts it in the current resource and not in the one it was
        // copied from.
        pApp->SetResourceId(0);
        // Asked before the add, because a refused appointment is deleted right after. One
        // appointment that needs the full layout is enough for the whole paste.
        bFullLayout = bFullLayout || NeedsFullLayout(pApp);
        // What the owner or the storage refuses is ours to free.
        if (!AddAppointment(pApp, FALSE, FALSE))
            delete pApp;
    }
    // During a drag the selection, the query and the redraw are left alone.
    if (!m_bDragging)
    {
        ClearAppointmentSelection(FALSE);
        QueryAppointments();
        if (m_pCurrentView != NULL)
        {
            if (bFullLayout)
                m_pCurrentView->AdjustLayout(FALSE);
            else
                m_pCurrentView->AdjustAppointments();
        }
        if (GetSafeHwnd() != NULL)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return TRUE;
}

BOOL CQVTPPlannerManagerCtrl::WriteSelectedAppointments(CFile* pFile) const
{
    XAppointmentArray arApps;
    for (POSITION pos = m_lstSelected.GetHeadPosition(); pos != NULL;)
        arApps.Add(m_lstSelected.GetNext(pos));
    return WriteAppointments(pFile, arApps);
}

BOOL CQVTPPlannerManagerCtrl::WriteAppointments(CFile* pFile, const XAppointmentArray& arApps)
{
    if (pFile == NULL || arApps.GetSize() == 0)
        return FALSE;
    try
    {
        CArchive ar(pFile, CArchive::store, 4096);
        const BOOL bWritten = WriteAppointmentsArchive(ar, arApps);
        // Closed inside the try block because closing writes out the buffer and can throw; a
        // failure there then returns FALSE as well.
        ar.Close();
        return bWritten;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}

// Writes the number of editable appointments and then the objects. With three selected and one of
// them not editable, the count is 2. The test here and the one in the writing loop must stay the
// same, or the count would not match the objects that follow.
BOOL CQVTPPlannerManagerCtrl::WriteAppointmentsArchive(CArchive& ar, const XAppointmentArray& arApps)
{
    int nCount = 0;
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        nCount += arApps[i] != NULL && arApps[i]->IsEditable() ? 1 : 0;
    // Returns before anything is written, which is how Copy learns that there is nothing to put on
    // the clipboard.
    if (nCount == 0)
        return FALSE;
    try
    {
        ar << nCount;
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
            if (arApps[i] != NULL && arApps[i]->IsEditable())
                ar.WriteObject(arApps[i]);
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CQVTPPlannerManagerCtrl::IsClipboardFormatAvailable(COleDataObject* pDataObject)
{
    // Without a registered format the answer is no, and a NULL data object is allowed.
    return pDataObject != NULL && s_nClipboardFormat != 0 && pDataObject->IsDataAvailable((CLIPFORMAT)s_nClipboardFormat);
}
