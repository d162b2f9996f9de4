// Control wrappers on a dialog: the check list box, list view, slider and progress bar.
// With VORNA_AFXWIN_HOLD_MS set the dialog stays on screen that long (for a screenshot).
#include "testres.h"
#include "testutil.h"

#include <afxcmn.h>

#include <gtest/gtest.h>

namespace
{
class ControlsDlg : public CDialog
{
public:
    ControlsDlg() : CDialog(IDD_CONTROLS) {}
    CCheckListBox m_checks;
    CListCtrl m_list;
    CSliderCtrl m_slider;
    CProgressCtrl m_progress;
    CDateTimeCtrl m_date;
    std::vector<int> checkChanges;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_LIST, m_checks); }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_checks.AddString(_T("探头 1"));
        m_checks.AddString(_T("探头 2"));
        m_checks.SetCheck(1, 1);
        CRect rect(200, 40, 500, 150);
        m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, rect, this, 2001);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        m_list.InsertColumn(0, _T("名称"), LVCFMT_LEFT, 100);
        m_list.InsertColumn(1, _T("类型"), LVCFMT_LEFT, 100);
        m_list.InsertItem(0, _T("探头 A"));
        m_list.SetItemText(0, 1, _T("X射线"));
        m_list.SetItemData(0, 42);
        m_slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(10, 160, 200, 190), this, 2002);
        m_slider.SetRange(0, 100);
        m_slider.SetPos(40);
        m_progress.Create(WS_CHILD | WS_VISIBLE, CRect(210, 165, 500, 185), this, 2003);
        m_progress.SetRange32(0, 100);
        m_progress.SetPos(60);
        m_date.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT, CRect(10, 200, 200, 225), this, 2004);
        return TRUE;
    }

    // The row selected when the parent hears of a check change (the row it acts on).
    afx_msg void OnCheckChange() { checkChanges.push_back(m_checks.GetCurSel()); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ControlsDlg, CDialog)
    ON_CONTROL(CLBN_CHKCHANGE, IDC_LIST, &ControlsDlg::OnCheckChange)
END_MESSAGE_MAP()
}

TEST(Controls, WrappersDriveTheirControls)
{
    ControlsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS, NULL));

    EXPECT_EQ(2, dlg.m_checks.GetCount());
    EXPECT_EQ(0, dlg.m_checks.GetCheck(0));
    EXPECT_EQ(1, dlg.m_checks.GetCheck(1));
    dlg.m_checks.SetItemData(0, 77); // the caller's data is kept beside the check state
    EXPECT_EQ(77u, dlg.m_checks.GetItemData(0));
    EXPECT_EQ(1, dlg.m_checks.GetCheck(1));

    // A click on the check box of item 0 ticks it and tells the dialog.
    CRect rectItem;
    dlg.m_checks.GetItemRect(0, &rectItem);
    dlg.m_checks.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rectItem.left + 4, rectItem.top + rectItem.Height() / 2));
    dlg.m_checks.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rectItem.left + 4, rectItem.top + rectItem.Height() / 2));
    EXPECT_EQ(1, dlg.m_checks.GetCheck(0));
    EXPECT_EQ(1u, dlg.checkChanges.size());

    EXPECT_EQ(1, dlg.m_list.GetItemCount());
    EXPECT_EQ(CString(_T("X射线")), dlg.m_list.GetItemText(0, 1));
    EXPECT_EQ(42u, dlg.m_list.GetItemData(0));
    EXPECT_EQ(2, dlg.m_list.GetHeaderCtrl()->GetItemCount());
    EXPECT_EQ(40, dlg.m_slider.GetPos());
    EXPECT_EQ(60, dlg.m_progress.GetPos());
    SYSTEMTIME st = {};
    EXPECT_EQ((DWORD)GDT_VALID, dlg.m_date.GetTime(&st));

    // A real click on the check box of a row that is not selected: the row is selected before
    // the parent hears of the change, so the parent acts on the clicked row.
    struct
    {
        int nSelected, nClicked, nCheckAfter;
    } clicks[] = {{0, 1, 0}, {1, 0, 0}, {0, 1, 1}}; // never twice on one spot: that is a double click
    dlg.SetForegroundWindow();
    dlg.m_checks.SetFocus();
    for (const auto& c : clicks)
    {
        dlg.m_checks.SetCurSel(c.nSelected);
        const size_t nBefore = dlg.checkChanges.size();
        dlg.m_checks.GetItemRect(c.nClicked, &rectItem);
        dlg.m_checks.ClientToScreen(&rectItem);
        ClickScreen(CPoint(rectItem.left + 4, rectItem.CenterPoint().y));
        ASSERT_TRUE(PumpUntil([&] { return dlg.checkChanges.size() > nBefore && ::GetAsyncKeyState(VK_LBUTTON) >= 0; }))
            << "no check change for row " << c.nClicked;
        EXPECT_EQ(c.nClicked, dlg.checkChanges.back()) << "row selected when the parent was told";
        EXPECT_EQ(c.nCheckAfter, dlg.m_checks.GetCheck(c.nClicked));
        EXPECT_EQ(c.nClicked, dlg.m_checks.GetCurSel());
    }

    const char* pszHold = getenv("VORNA_AFXWIN_HOLD_MS");
    if (pszHold != NULL)
        PumpFor((DWORD)atoi(pszHold));
    dlg.DestroyWindow();
}
