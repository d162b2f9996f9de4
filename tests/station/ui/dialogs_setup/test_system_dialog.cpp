// The system dialog: its one settings page on the tab control, the page's first
// choices each time it opens, and the test button's report.
#include "dialog_support.h"

#include "system/DlgSysSetup.h"
#include "system/SystemDialogsRes.h"

#include <gtest/gtest.h>

TEST(SystemDialog, OnePageOfFirstChoicesEachTimeItOpens)
{
    TestDatabase::Get();
    for (int opening = 0; opening < 2; ++opening)
    {
        CDlgSysSetup dialog;
        ASSERT_TRUE(dialog.Create(IDD_SYSTEM, NULL));
        ASSERT_NE(nullptr, dialog.m_pSetup);
        ASSERT_TRUE(::IsWindow(dialog.m_pSetup->m_hWnd));
        EXPECT_EQ(dialog.m_tab.m_hWnd, ::GetParent(dialog.m_pSetup->m_hWnd));
        EXPECT_EQ(1, dialog.m_tab.GetItemCount());
        wchar_t label[16] = {};
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = label;
        item.cchTextMax = 16;
        dialog.m_tab.SendMessage(TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(L"设置", label);
        EXPECT_EQ(0, dialog.m_tab.GetCurSel());
        EXPECT_TRUE(dialog.m_pSetup->GetStyle() & WS_VISIBLE);

        // The page lies inside the tab control: 4 pixels in, 30 more at the top.
        CRect tab, page;
        dialog.m_tab.GetClientRect(&tab);
        dialog.m_pSetup->GetWindowRect(&page);
        dialog.m_tab.ScreenToClient(&page);
        EXPECT_EQ(CRect(4, 34, tab.right - 4, tab.bottom - 4), page);

        CDlgSetup& setup = *dialog.m_pSetup;
        const struct
        {
            int id;
            int items;
            const wchar_t* first;
        } combos[] = {
            {IDC_SETUP_LANGUAGE, 2, L"中文"}, {IDC_SETUP_LINK_TYPE, 3, L"串口"}, {IDC_SETUP_TYPE1, 2, L"Gamma"},
            {IDC_SETUP_SOURCE4, 2, L"OFF"},   {IDC_SETUP_FAULT8, 2, L"NO"},      {IDC_SETUP_TYPE5, 2, L"Gamma"},
        };
        for (const auto& c : combos)
        {
            CComboBox* combo = static_cast<CComboBox*>(setup.GetDlgItem(c.id));
            EXPECT_EQ(c.items, combo->GetCount()) << c.id;
            CString text;
            combo->GetWindowText(text);
            EXPECT_EQ(c.first, text) << c.id;
        }
        int selected = 0;
        for (CComboBox& combo : setup.m_combos)
            selected += combo.GetCurSel() == 0;
        EXPECT_EQ(CDlgSetup::kCombos, selected);
        CString refresh;
        setup.GetDlgItemText(IDC_SETUP_REFRESH, refresh);
        EXPECT_EQ(L"", refresh);

        // Whatever is chosen is gone the next time.
        setup.m_combos[0].SetCurSel(1);
        setup.SetDlgItemText(IDC_SETUP_REFRESH, L"500");
        {
            MessageBoxes boxes;
            Click(setup, IDC_SETUP_TEST);
            EXPECT_EQ(std::vector<CString>{L"设备打开失败！"}, boxes.texts);
        }
        dialog.DestroyWindow();
        EXPECT_EQ(nullptr, dialog.m_pSetup);
    }
}

namespace
{
const UINT WM_GIVE_UP = WM_APP + 7;

// Run modally as the main window runs it; once up, Enter and then Esc are pressed in
// the page's refresh field. Should the dialog still run afterwards, it ends with
// IDABORT, and the page's visibility after Enter is kept for the test.
class KeysInSetupField : public CDlgSysSetup
{
public:
    bool pageShownAfterEnter = false;

protected:
    BOOL OnInitDialog() override
    {
        CDlgSysSetup::OnInitDialog();
        CWnd* field = m_pSetup->GetDlgItem(IDC_SETUP_REFRESH);
        field->SetFocus();
        field->PostMessage(WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PostMessage(WM_GIVE_UP, 1);
        field->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessage(WM_GIVE_UP, 2);
        return FALSE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_GIVE_UP)
            return CDlgSysSetup::WindowProc(message, wParam, lParam);
        if (wParam == 1)
            pageShownAfterEnter = (m_pSetup->GetStyle() & WS_VISIBLE) != 0;
        else
            EndDialog(IDABORT);
        return 0;
    }
};
}

TEST(SystemDialog, EnterInThePageKeepsItAndEscClosesTheDialog)
{
    TestDatabase::Get();
    KeysInSetupField dialog;
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(dialog.pageShownAfterEnter);
}
