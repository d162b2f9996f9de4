// A modeless sheet has no OK, Cancel, Apply or Help and no row for them: compared with the
// same sheet run modally, its window is shorter by that row and its tab control unchanged.
#include "dlgsres.h"
#include "testutil.h"

#include <afxdlgs.h>

#include <gtest/gtest.h>

namespace
{
class Page : public CPropertyPage
{
public:
    Page() : CPropertyPage(IDD_PAGE1) {}
};

struct SheetGeometry
{
    CRect rectWindow, rectClient, rectTab;
    bool bButtonsVisible[4] = {};
    bool bButtonsEnabled[4] = {};
    CRect rectOK;
};

const int s_buttons[4] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};

SheetGeometry Measure(CPropertySheet& sheet)
{
    SheetGeometry g;
    sheet.GetWindowRect(&g.rectWindow);
    sheet.GetClientRect(&g.rectClient);
    sheet.GetTabControl()->GetWindowRect(&g.rectTab);
    sheet.ScreenToClient(&g.rectTab);
    for (int i = 0; i < 4; i++)
    {
        HWND hWnd = ::GetDlgItem(sheet.m_hWnd, s_buttons[i]);
        g.bButtonsVisible[i] = hWnd != NULL && (::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
        g.bButtonsEnabled[i] = hWnd != NULL && ::IsWindowEnabled(hWnd);
    }
    ::GetWindowRect(::GetDlgItem(sheet.m_hWnd, IDOK), &g.rectOK);
    sheet.ScreenToClient(&g.rectOK);
    return g;
}

class MeasuringSheet : public CPropertySheet
{
public:
    MeasuringSheet() : CPropertySheet(_T("设置")) {}
    SheetGeometry geometry;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        geometry = Measure(*this);
        PressButton(PSBTN_CANCEL);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MeasuringSheet, CPropertySheet)
    ON_MESSAGE(WM_KICKIDLE, &MeasuringSheet::OnKickIdle)
END_MESSAGE_MAP()
}

TEST(ModelessSheet, HidesTheStandardButtonsAndGivesBackTheirRow)
{
    MeasuringSheet modal;
    Page modalPage;
    modal.AddPage(&modalPage);
    EXPECT_EQ(IDCANCEL, modal.DoModal());
    const SheetGeometry& m = modal.geometry;
    ASSERT_TRUE(m.bButtonsVisible[0] && m.bButtonsVisible[1]);
    ASSERT_GT(m.rectOK.top, m.rectTab.bottom); // the row lies below the tab control

    TestFrame frame;
    CPropertySheet sheet(_T("设置"));
    Page page;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(&frame));
    SheetGeometry s = Measure(sheet);
    for (int i = 0; i < 4; i++)
    {
        EXPECT_FALSE(s.bButtonsVisible[i]) << s_buttons[i];
        EXPECT_FALSE(s.bButtonsEnabled[i]) << s_buttons[i];
    }
    // The page area (tab control and page) keeps its size; below it stays the margin the
    // tab control has at its left, and the window lost the rest of the row.
    EXPECT_EQ(m.rectTab, s.rectTab);
    EXPECT_EQ(s.rectTab.bottom + s.rectTab.left, s.rectClient.bottom);
    const int nRow = m.rectClient.bottom - (m.rectTab.bottom + m.rectTab.left);
    EXPECT_GT(nRow, m.rectOK.Height());
    EXPECT_EQ(m.rectWindow.Height() - nRow, s.rectWindow.Height());
    EXPECT_EQ(m.rectWindow.Width(), s.rectWindow.Width());
    sheet.DestroyWindow();
}
