// The channel-count dialog and the four one-value inputs: what they show, what they
// take and what they refuse with the class library's prompts.
#include "dialog_support.h"

#include "channels/ChannelDialogsRes.h"
#include "channels/DlgChannel.h"
#include "config/Config.h"

#include <gtest/gtest.h>

namespace
{
// Reads what the control shows, so the tests compare the formatted text: a value of 60.0 has to
// appear as "60".
CString ItemText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

// Types the text into the value field and presses OK; true when OK ended the dialog
// (no prompt came up).
template <typename Dialog> bool TypeAndConfirm(Dialog& dialog, const wchar_t* text, std::vector<CString>& prompts)
{
    MessageBoxes boxes;
    // The voltage and the current dialog use the same id for their value field, which lets one
    // template serve both.
    dialog.SetDlgItemText(IDC_CHANNEL_TUBE_VALUE, text);
    // SendMessage returns after the OK handler has finished, so the collected prompts are complete
    // when they are copied.
    dialog.SendMessage(WM_COMMAND, IDOK);
    prompts = boxes.texts;
    return boxes.texts.empty();
}
} // namespace

TEST(ChannelCountDialog, PreselectsTheShownCountAndTakesTheChoice)
{
    TestDatabase::Get();
    CDlgChannel dialog;
    // Set before Create(), because the preselection is made from it while the dialog opens.
    dialog.m_nCount = 3;
    ASSERT_TRUE(dialog.Create(IDD_CHANNEL_COUNT, NULL));
    CComboBox* combo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CHANNEL_COUNT_COMBO));
    // The choices are the counts 2 to 6, so the item index is the count less 2.
    ASSERT_EQ(5, combo->GetCount());
    CString items;
    for (int i = 0; i < combo->GetCount(); ++i)
    {
        CString item;
        combo->GetLBText(i, item);
        items += item;
    }
    EXPECT_EQ(L"23456", items);
    ASSERT_NE(CB_ERR, combo->GetCurSel());
    CString selected;
    combo->GetLBText(combo->GetCurSel(), selected);
    EXPECT_EQ(L"3", selected);

    combo->SetCurSel(3); // "5"
    // OK hands back the number in the list and not its index: item 3 gives 5.
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(5, dialog.m_nCount);
    // OK on a dialog opened with Create() does not destroy its window, so the test does it.
    dialog.DestroyWindow();
}

TEST(ChannelCountDialog, TwoIsFoundThoughTheSearchStartsAfterTheFirstItem)
{
    TestDatabase::Get();
    CDlgChannel dialog;
    // 2 is item 0. A combo box search that starts after item 0 reaches that item last, after
    // wrapping round at the end of the list.
    dialog.m_nCount = 2;
    ASSERT_TRUE(dialog.Create(IDD_CHANNEL_COUNT, NULL));
    EXPECT_EQ(0, static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CHANNEL_COUNT_COMBO))->GetCurSel());
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(2, dialog.m_nCount);
    dialog.DestroyWindow();
}

TEST(TubeDialogs, VoltageMustLieBetween60And80)
{
    TestDatabase::Get();
    const CString prompt = L"请输入一个介于 60 和 80 之间的整数。";
    // The pairs 59/60 and 80/81 fix both ends as inclusive. A refused case has no value to
    // compare, a taken one no prompt. "7x" is refused as not being a number, with a different
    // prompt from the range one.
    const struct
    {
        const wchar_t* typed;
        bool taken;
        int value;
        const wchar_t* prompt;
    } cases[] = {
        {L"59", false, 0, prompt.GetString()},     {L"60", true, 60, nullptr}, {L"80", true, 80, nullptr},
        {L"81", false, 0, prompt.GetString()},     {L"75", true, 75, nullptr},
        {L"7x", false, 0, L"请输入一个整数。"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << CStringA(c.typed).GetString());
        // A new dialog for each case, so no value taken earlier can carry over into the next.
        CDlgSetVoltage dialog;
        dialog.m_nVoltage = 60;
        ASSERT_TRUE(dialog.Create(IDD_CHANNEL_SET_VOLTAGE, NULL));
        EXPECT_EQ(L"60", ItemText(dialog, IDC_CHANNEL_TUBE_VALUE));
        std::vector<CString> prompts;
        EXPECT_EQ(c.taken, TypeAndConfirm(dialog, c.typed, prompts));
        if (c.taken)
            EXPECT_EQ(c.value, dialog.m_nVoltage);
        else
            EXPECT_EQ(std::vector<CString>{c.prompt}, prompts);
        dialog.DestroyWindow();
    }
}

TEST(TubeDialogs, CurrentsWholePartMustLieBetween30And100)
{
    TestDatabase::Get();
    const CString prompt = L"请输入一个介于 30 和 100 之间的整数。";
    // The range applies to the number with its fraction cut off, while the full value is kept:
    // 100.5 counts as 100 and is taken as 100.5, but 29.5 counts as 29 and is refused.
    const struct
    {
        const wchar_t* typed;
        bool taken;
        double value;
    } cases[] = {
        {L"30.9", true, 30.9}, {L"29.5", false, 0}, {L"101", false, 0},
        {L"100.5", true, 100.5}, {L"30", true, 30.0}, {L"-35", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << CStringA(c.typed).GetString());
        CDlgSetDC dialog;
        dialog.m_dCurrent = 60.0;
        ASSERT_TRUE(dialog.Create(IDD_CHANNEL_SET_DC, NULL));
        EXPECT_EQ(L"60", ItemText(dialog, IDC_CHANNEL_TUBE_VALUE));
        std::vector<CString> prompts;
        EXPECT_EQ(c.taken, TypeAndConfirm(dialog, c.typed, prompts));
        if (c.taken)
            EXPECT_EQ(c.value, dialog.m_dCurrent);
        else
            EXPECT_EQ(std::vector<CString>{prompt}, prompts);
        dialog.DestroyWindow();
    }
}

TEST(ThicknessDialogs, ActualOpensWithTheTargetAndSetWithTheCallersValue)
{
    TestDatabase::Get();
    CConfig::GetInstance()->m_dTarget[2] = 5.0;
    CDlgInputReal actual;
    actual.m_dValue = 3.5; // the stored actual thickness, replaced by the target
    // Needed before Create(), which uses the channel to look up the target.
    actual.m_nChannel = 2;
    ASSERT_TRUE(actual.Create(IDD_CHANNEL_INPUT_REAL, NULL));
    EXPECT_EQ(L"5", ItemText(actual, IDC_CHANNEL_INPUT_VALUE));
    // The member is replaced as soon as the dialog opens, not only on OK: the caller's 3.5 is
    // already gone here.
    EXPECT_EQ(5.0, actual.m_dValue);
    actual.SetDlgItemText(IDC_CHANNEL_INPUT_VALUE, L"4.985");
    actual.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(4.985, actual.m_dValue);
    actual.DestroyWindow();

    CDlgInputSet target;
    // This dialog is given no channel; it starts from the value the caller puts in.
    target.m_dValue = 3.5;
    ASSERT_TRUE(target.Create(IDD_CHANNEL_INPUT_SET, NULL));
    EXPECT_EQ(L"3.5", ItemText(target, IDC_CHANNEL_INPUT_VALUE));
    {
        MessageBoxes boxes;
        target.SetDlgItemText(IDC_CHANNEL_INPUT_VALUE, L"abc");
        target.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(std::vector<CString>{L"请输入一个数字。"}, boxes.texts);
        // A refused text leaves the member as it was.
        EXPECT_EQ(3.5, target.m_dValue);
    }
    // "abc" is still in the field. Cancel does not take the field over, so the value stays 3.5.
    target.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(3.5, target.m_dValue);
    target.DestroyWindow();
}
