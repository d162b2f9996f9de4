// The lists, tree, header, list box, editable list and masked edit in a themed dialog,
// and a list-look property sheet or an Aero wizard, for looking at (not run by CTest):
// lists_showcase.exe [seconds] [style] [dialog|list|wizard]
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPEditListBox.h"
#include "QVTPListBox.h"
#include "QVTPListCtrl.h"
#include "QVTPMaskEdit.h"
#include "QVTPPropertyPage.h"
#include "QVTPPropertySheet.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTreeCtrl.h"
#include "QVTPVisualManagerVS2012.h"
#include "lists_showcase.h"
#include "listsres.h"

#include <cstdlib>
#include <string>

namespace
{
// Sorts by the numbers kept as item data: with 3 and 1 the difference is 2, so the row holding 1
// goes first. The column argument is ignored, so each column sorts in channel order, and a row's
// data must be set before the list is sorted.
class CNumberList : public CQVTPListCtrl
{
public:
    int CompareItems(LPARAM l1, LPARAM l2, int) override { return (int)(l1 - l2); }
};

class CListsDialog : public CQVTPDialog
{
public:
    CListsDialog() : CQVTPDialog(IDD_LISTS) {}

    BOOL OnInitDialog() override
    {
        // The dialog template creates the controls; these calls attach the member objects to the
        // existing windows by id.
        m_list.SubclassDlgItem(IDC_LIST, this);
        m_tree.SubclassDlgItem(IDC_TREE, this);
        m_listBox.SubclassDlgItem(IDC_LISTBOX, this);
        m_editList.SubclassDlgItem(IDC_EDITLIST, this);
        // The mask is set while the object still has no window; the text that has to fit it
        // follows at the end of this method.
        m_mask.SetMask(_T("DD-DD"), _T("__-__"), _T('_'));
        m_mask.SubclassDlgItem(IDC_MASK, this);
        CQVTPDialog::OnInitDialog();

        m_list.InsertColumn(0, _T("Probe"), LVCFMT_LEFT, 110);
        m_list.InsertColumn(1, _T("Channel"), LVCFMT_RIGHT, 80);
        const LPCTSTR names[] = {_T("Probe A"), _T("Probe C"), _T("Probe B"), _T("Probe D")};
        const int channels[] = {3, 1, 2, 4};
        for (int i = 0; i < 4; i++)
        {
            // InsertItem returns the row actually used, which may differ from i in a list that
            // sorts itself, so the text and the data go to n.
            int n = m_list.InsertItem(i, names[i]);
            CString str;
            str.Format(_T("%d"), channels[i]);
            m_list.SetItemText(n, 1, str);
            // The channel number is stored twice: as text for display and as item data for
            // CompareItems.
            m_list.SetItemData(n, channels[i]);
        }
        m_list.EnableMarkSortedColumn(TRUE, FALSE);
        m_list.Sort(1, TRUE);
        // The row is chosen by index, so this follows the sort. In ascending channel order row 1
        // is Probe B (channel 2); before sorting it was Probe C.
        m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

        HTREEITEM hRoot = m_tree.InsertItem(_T("Stand 1"));
        m_tree.InsertItem(_T("Channel 0"), hRoot);
        HTREEITEM hSel = m_tree.InsertItem(_T("Channel 1"), hRoot);
        m_tree.InsertItem(_T("Stand 2"));
        // Expanding has an effect only on an item with children, so both channels are inserted
        // first.
        m_tree.Expand(hRoot, TVE_EXPAND);
        m_tree.SelectItem(hSel);

        m_listBox.AddCaption(_T("Recent"));
        m_listBox.AddString(_T("Alloy 1"));
        m_listBox.AddString(_T("Alloy 2"));
        m_listBox.AddCaption(_T("Older"));
        m_listBox.AddString(_T("Alloy 3"));
        m_listBox.EnablePins();
        // Captions use up row indices. In the order added, Recent is 0, Alloy 1 is 1, Alloy 2 is
        // 2, Older is 3 and Alloy 3 is 4, so Alloy 1 gets the pin and Alloy 2 the selection.
        m_listBox.SetItemPinned(1, TRUE);
        m_listBox.SetCurSel(2);

        m_editList.SetStandardButtons();
        m_editList.AddItem(_T("Tool one"));
        m_editList.AddItem(_T("Tool two"));
        m_editList.AddItem(_T("Tool three"));
        m_editList.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
        m_mask.SetWindowText(_T("12-34"));
        return TRUE;
    }

    CNumberList m_list;
    CQVTPTreeCtrl m_tree;
    CQVTPListBox m_listBox;
    CQVTPEditListBox m_editList;
    CQVTPMaskEdit m_mask;
};
}

namespace
{
// Keeps the windows alive for the given time by emptying the message queue, then sleeping 20 ms so
// that waiting does not occupy a processor. The end time is checked only between two rounds, and 0
// seconds returns without dispatching anything.
void Pump(int seconds)
{
    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
}

// Returns the process exit code: 0 once the sheet was shown and destroyed, 1 if its window could
// not be created.
int ShowSheet(int seconds, BOOL bWizard)
{
    // The sheet is given the addresses of these pages, so the array is declared before it and is
    // destroyed after it.
    CQVTPPropertyPage pages[] = {CQVTPPropertyPage(IDD_PAGE_GENERAL), CQVTPPropertyPage(IDD_PAGE_CHANNELS),
                                 CQVTPPropertyPage(IDD_PAGE_DISPLAY), CQVTPPropertyPage(IDD_PAGE_USERS)};
    CQVTPPropertySheet sheet(bWizard ? _T("New stand") : _T("Settings"));
    if (bWizard)
        sheet.SetLook(CQVTPPropertySheet::PropSheetLook_AeroWizard);
    else
        sheet.SetLook(CQVTPPropertySheet::PropSheetLook_List, -1);
    // Captions and positions are parallel arrays and must grow in pairs. Positions 0 and 2 put
    // General and Channels under Stand, Display and Users under Station.
    sheet.m_arGroupCaptions.Add(_T("Stand"));
    sheet.m_arGroupPositions.Add(0);
    sheet.m_arGroupCaptions.Add(_T("Station"));
    sheet.m_arGroupPositions.Add(2);
    sheet.EnableVisualManagerStyle(TRUE, TRUE);
    // Iterates by reference, because AddPage needs the address of the array element and not that
    // of a copy that ends with each pass.
    for (CQVTPPropertyPage& page : pages)
        sheet.AddPage(&page);
    // The style leaves out WS_VISIBLE, so the active page and the position are settled before the
    // sheet appears.
    if (!sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT))
        return 1;
    sheet.SetActivePage(1);
    sheet.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
    sheet.ShowWindow(SW_SHOW);
    // RDW_UPDATENOW paints the frame and the children before the call returns, without waiting for
    // Pump to deliver paint messages.
    sheet.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    Pump(seconds);
    sheet.DestroyWindow();
    return 0;
}
}

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, and then the window closes almost at once.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int style = argc > 2 ? atoi(argv[2]) : 1;
    // Any word other than list or wizard ends up at the dialog.
    const std::string mode = argc > 3 ? argv[3] : "dialog";
    QVTPLinkThemedControls();
    // Style and default manager are set before the first window is created, so that the windows
    // start with this look.
    CQVTPVisualManagerVS2012::SetStyle(style);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    if (mode == "list" || mode == "wizard")
    {
        const int nResult = ShowSheet(seconds, mode == "wizard");
        // ShowSheet has destroyed its window by now, so the manager goes after the window that
        // used it.
        CQVTPVisualManager::DestroyInstance(FALSE);
        return nResult;
    }

    CListsDialog dlg;
    dlg.EnableThemePainting(TRUE, TRUE);
    // Modeless creation: OnInitDialog has already filled the controls when Create returns, and the
    // loop below does the message handling.
    if (!dlg.Create(IDD_LISTS, NULL))
        return 1;
    dlg.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
    dlg.ShowWindow(SW_SHOW);
    dlg.UpdateWindow();

    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    dlg.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
