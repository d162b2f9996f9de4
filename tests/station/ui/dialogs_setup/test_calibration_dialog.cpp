// The calibration dialog against the table: what it shows for a channel and material,
// how it saves (all or nothing), how starting a run resets the factor, and what the
// plot gets.
#include "dialog_support.h"

#include "calibration/CalibrationRes.h"
#include "calibration/DlgCalib.h"
#include "config/Config.h"
#include "widgets/SMemDC.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Each test starts from a cleared database with two materials and with calibrations of material 1
// for channels 0 and 1, and the dialog is opened over them without a modal loop, so the test keeps
// control. The tests type into the list and fields, send the button messages, then compare three
// places: what the dialog shows, what the table holds and what CConfig holds. The point rows name
// calibrations 1 and 2 by number, so the ids have to start again at 1 after Clear().
class CalibrationDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase& db = TestDatabase::Get();
        db.Clear();
        db.Exec("insert into vrx_material (cm_name, cm_code) values ('钢', 'Q235'), ('铝', 'AL');"
                "insert into vrx_calibration (cc_channel, cc_cm_id, cc_zero, cc_times, cc_mf, cc_finished)"
                "  values (0, 1, 8.0, 30, 0.9, 1), (1, 1, 7.0, 15, 1.0, 1);"
                "insert into vrx_calibration_test values (1, 0.0, 8.0), (1, 1.0, 6.0), (1, 2.0, 4.5), (1, 3.0, 0.0),"
                "  (2, 0.0, 7.0);");
        // These values differ on purpose from the table's row for channel 0 (zero 8.5 against 8.0,
        // factor 0.7 against 0.9, time 0 against 30), so a test can tell which of the two a shown
        // or stored value came from.
        ChannelConfig& channel = CConfig::GetInstance()->m_channels[0];
        channel.m_dZero = 8.5;
        channel.m_dFactor = 0.7;
        channel.m_nCalibTimes = 0;
        // Opened last, because the dialog fills its fields from the rows when it is created.
        ASSERT_TRUE(dialog.Create(IDD_CALIB, NULL));
    }
    void TearDown() override
    {
        // TearDown also runs when Create() failed in SetUp, and then there is no window to
        // destroy.
        if (dialog.m_hWnd != NULL)
            dialog.DestroyWindow();
    }

    // Column 1 and 2 of the first rows, "thickness/voltage;" each.
    CString Points(int rows = 5)
    {
        // An empty row gives "/;". The seeded calibration has four points, so the default of five
        // rows also shows where the points end.
        CString text;
        for (int row = 0; row < rows; ++row)
            text += dialog.m_list.GetItemText(row, 1) + L"/" + dialog.m_list.GetItemText(row, 2) + L";";
        return text;
    }
    CString Field(int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    void Select(CComboBox& combo, int item)
    {
        // SetCurSel() sends no CBN_SELCHANGE, so the notification a user's choice would cause is
        // sent by hand. Without it the dialog would keep showing the previous points.
        combo.SetCurSel(item);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo.m_hWnd));
    }
    void Type(int row, const wchar_t* thickness, const wchar_t* voltage)
    {
        // Writes the cells directly, without opening a cell editor. The table does not change
        // until a button saves the list.
        dialog.m_list.SetItemText(row, 1, thickness);
        dialog.m_list.SetItemText(row, 2, voltage);
    }
    // The stored points of a calibration row, "distance/voltage;" in row order.
    std::string Stored(int ccId)
    {
        // The inner select puts the rows in order before group_concat joins them. The fixed three
        // decimals make the text comparable: 9.1 becomes "9.100".
        return TestDatabase::Get().Scalar(
            "select group_concat(printf('%.3f/%.3f', cct_distance, cct_voltage), ';') from "
            "(select * from vrx_calibration_test where cct_cc_id = " + std::to_string(ccId) + " order by rowid)");
    }
    int RedPixels()
    {
        // Looks at the drawn image and not at the curve's data, so it shows whether a line was
        // painted. Only pure red counts; the grid has to use other colours for the zero checks to
        // hold.
        SCurve& curve = *dialog.m_pCurve;
        int red = 0;
        for (int y = 0; y < curve.m_rcClient.Height(); ++y)
            for (int x = 0; x < curve.m_rcClient.Width(); ++x)
                if (curve.GetImagePixel(x, y) == RGB(255, 0, 0))
                    ++red;
        return red;
    }

    CDlgCalib dialog;
};
} // namespace

TEST_F(CalibrationDialog, OpensOnTheFirstChannelAndMaterial)
{
    // All six channels are offered, although only two have a calibration. The item data is the
    // channel index from 0, while the text counts from one.
    ASSERT_EQ(6, dialog.m_cbChannel.GetCount());
    CString channels;
    for (int i = 0; i < 6; ++i)
    {
        CString item;
        dialog.m_cbChannel.GetLBText(i, item);
        channels.AppendFormat(L"%s=%d ", item.GetString(), static_cast<int>(dialog.m_cbChannel.GetItemData(i)));
    }
    EXPECT_EQ(L"通道一=0 通道二=1 通道三=2 通道四=3 通道五=4 通道六=5 ", channels);
    // The materials of the table only: the standard material is not calibrated here.
    ASSERT_EQ(2, dialog.m_cbMaterial.GetCount());
    // The item data is the material's cm_id, not its position: item 0 carries id 1.
    EXPECT_EQ(1, static_cast<int>(dialog.m_cbMaterial.GetItemData(0)));
    EXPECT_EQ(0, dialog.m_cbChannel.GetCurSel());
    EXPECT_EQ(0, dialog.m_cbMaterial.GetCurSel());

    ASSERT_EQ(CDlgCalib::kRows, dialog.m_list.GetItemCount());
    EXPECT_EQ(L"1", dialog.m_list.GetItemText(0, 0));
    EXPECT_EQ(L"30", dialog.m_list.GetItemText(29, 0));
    // The voltage column is editable down to the last row, while the row number in column 0 is
    // not.
    EXPECT_EQ(CellEditInfo::Text, (*dialog.m_list.GetRowEdits(29))[2].m_nEditor);
    EXPECT_EQ(CellEditInfo::None, (*dialog.m_list.GetRowEdits(0))[0].m_nEditor);
    // A plate without a measured voltage shows an empty voltage cell.
    EXPECT_EQ(L"0.000/8.000;1.000/6.000;2.000/4.500;3.000/;/;", Points());
    // Time and factor come from the calibration row (30 and 0.9), not from the configuration,
    // which holds 0 and 0.7 here.
    EXPECT_EQ(L"30", Field(IDC_CALIB_SECONDS));
    EXPECT_EQ(L"0.9", Field(IDC_CALIB_FACTOR));
    EXPECT_EQ(RGB(199, 211, 235), dialog.m_list.m_crEvenRow);
}

TEST_F(CalibrationDialog, PlotsThePointsWithAPositiveVoltage)
{
    SCurve& curve = *dialog.m_pCurve;
    EXPECT_EQ(IDC_CALIB_CURVE, curve.GetDlgCtrlID());
    EXPECT_EQ(RGB(255, 255, 255), curve.m_crBackground);
    EXPECT_EQ(0.0, curve.m_dXMin);
    EXPECT_EQ(5.0, curve.m_dXMax);
    EXPECT_EQ(5, curve.m_nXDivisions);
    EXPECT_EQ(10, curve.m_nYDivisions);
    // The 3 mm plate has no voltage yet: three points, the y axis from the last to
    // the first of them, ln(4.5 / 10) = -0.7985, ln(8 / 10) = -0.2231.
    ASSERT_EQ(3u, curve.m_lineX.size());
    EXPECT_NEAR(-0.798508, curve.m_dYMin, 1e-6);
    EXPECT_NEAR(-0.223144, curve.m_dYMax, 1e-6);
    // The axis runs in logarithms, but its labels keep the measured voltages, 4.5 at the bottom
    // and 8.0 at the top.
    EXPECT_EQ(4.5, curve.m_dYLabelMin);
    EXPECT_EQ(8.0, curve.m_dYLabelMax);
    // The middle point is the 1 mm plate with 6.0: ln(6.0 / 10) = ln(0.6).
    EXPECT_NEAR(-0.510826, curve.m_lineY[1], 1e-6); // ln(0.6)
    // A loose lower bound: it asks for a visible line without fixing its exact path or width.
    EXPECT_GT(RedPixels(), 20);

    // One point, or none with a voltage: the grid without a curve, finite axes.
    for (int channel : {1, 2})
    {
        // Channel 1 has the single point 0.0/7.0, channel 2 has no calibration row at all.
        Select(dialog.m_cbChannel, channel);
        EXPECT_TRUE(curve.m_lineX.empty()) << channel;
        // With a single point the first and last values are equal, so a range taken from them
        // would have no height. The axis must still get finite ends with the upper one above the
        // lower.
        EXPECT_TRUE(std::isfinite(curve.m_dYMin) && std::isfinite(curve.m_dYMax) && curve.m_dYMax > curve.m_dYMin);
        EXPECT_EQ(0, RedPixels()) << channel;
    }
    // Now the calibration has four points but no voltage. The logarithm of 0 is not finite, so
    // none of them may reach the plot.
    TestDatabase::Get().Exec("update vrx_calibration_test set cct_voltage = 0 where cct_cc_id = 1");
    // The update went past the dialog; choosing the channel makes it read the table again.
    Select(dialog.m_cbChannel, 0);
    EXPECT_TRUE(curve.m_lineX.empty());
    EXPECT_EQ(0, RedPixels());
}

TEST_F(CalibrationDialog, ChangingChannelOrMaterialShowsItsPoints)
{
    Select(dialog.m_cbChannel, 1);
    // The four points of channel 0 must be gone, not just overwritten in the first row.
    EXPECT_EQ(L"0.000/7.000;/;/;/;/;", Points());
    EXPECT_EQ(L"15", Field(IDC_CALIB_SECONDS));
    EXPECT_EQ(L"1", Field(IDC_CALIB_FACTOR));
    Select(dialog.m_cbMaterial, 1); // no calibration row
    EXPECT_EQ(L"/;/;/;/;/;", Points());
    // Without a row the time shows 0, which lies outside the 1 to 120 that saving accepts, so a
    // new calibration needs a time typed in first. The factor falls back to 1.
    EXPECT_EQ(L"0", Field(IDC_CALIB_SECONDS));
    EXPECT_EQ(L"1", Field(IDC_CALIB_FACTOR));
}

TEST_F(CalibrationDialog, SaveCreatesTheRowOnceAndReplacesThePoints)
{
    Select(dialog.m_cbMaterial, 1); // channel 0, material 2: no row yet
    Type(0, L"0", L"9.1");
    // Blanks around a number are accepted: this is stored as 1.500.
    Type(1, L" 1.5 ", L"7");
    Type(2, L"2", L"");   // no voltage yet: stored as 0
    Type(3, L"3", L"4.25");
    Type(5, L"5", L"2"); // after the empty row 5: not a point
    dialog.SetDlgItemText(IDC_CALIB_SECONDS, L"25");
    dialog.SetDlgItemText(IDC_CALIB_FACTOR, L"1.1");
    {
        // A new collector for each click, so the list holds the messages of that click alone.
        MessageBoxes boxes;
        Click(dialog, IDC_CALIB_SAVE);
        EXPECT_EQ(std::vector<CString>{L"保存成功!"}, boxes.texts);
    }
    EXPECT_EQ(1, TestDatabase::Get().Count("vrx_calibration", "cc_channel = 0 and cc_cm_id = 2"));
    // The new row's id is read back instead of assumed, and the later checks use it.
    const int id = std::atoi(
        TestDatabase::Get().Scalar("select cc_id from vrx_calibration where cc_channel = 0 and cc_cm_id = 2").c_str());
    // Time and factor are the typed ones, and a newly saved calibration is marked as not finished.
    EXPECT_EQ("25|0|1.1", TestDatabase::Get().Scalar("select cc_times || '|' || cc_finished || '|' || cc_mf from "
                                                     "vrx_calibration where cc_id = " + std::to_string(id)));
    EXPECT_EQ("0.000/9.100;1.500/7.000;2.000/0.000;3.000/4.250", Stored(id));
    // A save also updates the channel's configuration, here from 0 to 25 seconds and from 0.7 to
    // 1.1.
    EXPECT_EQ(25, CConfig::GetInstance()->m_channels[0].m_nCalibTimes);
    EXPECT_EQ(1.1, CConfig::GetInstance()->m_channels[0].m_dFactor);

    // Saved again: the same row, its zero from the channel's configuration, the
    // points replaced.
    Type(1, L"1.5", L"6.5");
    // Clearing the fourth row makes it the end of the list, so the 3 mm plate goes and three
    // points remain.
    Type(3, L"", L"");
    {
        MessageBoxes boxes;
        Click(dialog, IDC_CALIB_SAVE);
        EXPECT_EQ(std::vector<CString>{L"保存成功!"}, boxes.texts);
    }
    EXPECT_EQ(1, TestDatabase::Get().Count("vrx_calibration", "cc_channel = 0 and cc_cm_id = 2"));
    EXPECT_EQ("0.000/9.100;1.500/6.500;2.000/0.000", Stored(id));
    // The zero is the configured 8.5, not the 9.1 typed for the plate of thickness 0.
    EXPECT_EQ("8.5", TestDatabase::Get().Scalar("select cc_zero from vrx_calibration where cc_id = " +
                                                std::to_string(id)));
    // Shown again after reopening: the voltage of the 2 mm plate as an empty cell.
    dialog.DestroyWindow();
    // A reopened dialog starts on the first channel and material again, so the material has to be
    // chosen once more.
    ASSERT_TRUE(dialog.Create(IDD_CALIB, NULL));
    Select(dialog.m_cbMaterial, 1);
    EXPECT_EQ(L"0.000/9.100;1.500/6.500;2.000/;/;/;", Points());
    // The other calibrations are untouched.
    EXPECT_EQ("0.000/8.000;1.000/6.000;2.000/4.500;3.000/0.000", Stored(1));
}

TEST_F(CalibrationDialog, StartingARunSavesAndResetsTheFactor)
{
    Select(dialog.m_cbChannel, 1);
    Type(1, L"2", L"5");
    MessageBoxes boxes;
    // IDOK is the button that starts the run. It saves first, and a successful start shows no
    // message.
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(boxes.texts.empty());
    // These members tell the caller what to run: the channel index from 0, and the material's id
    // 1, not its list position 0.
    EXPECT_EQ(1, dialog.m_nChannel);
    EXPECT_EQ(1, dialog.m_nMaterialId);
    // The first point was loaded by the dialog and the second was typed; both are saved, since the
    // whole list replaces the stored points.
    EXPECT_EQ("0.000/7.000;2.000/5.000", Stored(2));
    EXPECT_EQ("1.0", TestDatabase::Get().Scalar("select cc_mf from vrx_calibration where cc_id = 2"));
    EXPECT_EQ(1.0, CConfig::GetInstance()->m_channels[1].m_dFactor);
    // The 15 seconds were never typed: they came from the row into the field and from there into
    // the configuration.
    EXPECT_EQ(15, CConfig::GetInstance()->m_channels[1].m_nCalibTimes);
}

TEST_F(CalibrationDialog, AFailureOnTheWayKeepsTheOldPointsAndIsReported)
{
    // The table refuses the 3 mm plate: the third insert fails after the old points
    // were deleted and two new ones written.
    TestDatabase::Get().Exec("create trigger refuse_plate before insert on vrx_calibration_test "
                             "when new.cct_distance = 3.0 begin select raise(abort, 'refused'); end;");
    Type(0, L"0", L"9");
    Type(1, L"1", L"7");
    Type(2, L"3", L"5");
    Type(3, L"", L"");
    dialog.SetDlgItemText(IDC_CALIB_SECONDS, L"45");
    // Both buttons save and must fail alike. The second pass also shows that the first failure
    // left nothing behind that changes the outcome.
    for (int button : {IDC_CALIB_SAVE, IDOK})
    {
        MessageBoxes boxes;
        Click(dialog, button);
        EXPECT_EQ(std::vector<CString>{L"保存失败!"}, boxes.texts);
        EXPECT_EQ("0.000/8.000;1.000/6.000;2.000/4.500;3.000/0.000", Stored(1));
        // The row's time and factor are part of the same unit as the points: the typed 45 must not
        // remain once a point is refused.
        EXPECT_EQ("30|0.9", TestDatabase::Get().Scalar("select cc_times || '|' || cc_mf from vrx_calibration "
                                                       "where cc_id = 1"));
        // The configuration keeps the values from SetUp. It may change only after the table has
        // accepted everything, and that includes the factor reset to 1 when a run is started.
        EXPECT_EQ(0, CConfig::GetInstance()->m_channels[0].m_nCalibTimes);
        EXPECT_EQ(0.7, CConfig::GetInstance()->m_channels[0].m_dFactor);
    }
    TestDatabase::Get().Exec("drop trigger refuse_plate");
    // The connection is usable again afterwards.
    MessageBoxes boxes;
    // The typed cells are still in the list, so with the trigger gone the same save goes through,
    // the 3 mm plate included.
    Click(dialog, IDC_CALIB_SAVE);
    EXPECT_EQ(std::vector<CString>{L"保存成功!"}, boxes.texts);
    EXPECT_EQ("0.000/9.000;1.000/7.000;3.000/5.000", Stored(1));
}

TEST_F(CalibrationDialog, ASettlingTimeOutOfRangeSavesNothing)
{
    // Changed so that a save slipping through would show up as 9.900 in the stored points.
    Type(0, L"0", L"9.9");
    // One below the range, one above it, and a text that is no number.
    for (const wchar_t* seconds : {L"0", L"121", L"abc"})
    {
        dialog.SetDlgItemText(IDC_CALIB_SECONDS, seconds);
        for (int button : {IDC_CALIB_SAVE, IDOK})
        {
            MessageBoxes boxes;
            Click(dialog, button);
            // Fatal on a mismatch, because the next line reads the first entry.
            ASSERT_EQ(1u, boxes.texts.size());
            // The prompt differs between a number out of range and no number at all, so the loop
            // only demands that it is not the success message. The exact range prompt is checked
            // after the loop.
            EXPECT_NE(L"保存成功!", boxes.texts[0]);
            EXPECT_EQ("0.000/8.000;1.000/6.000;2.000/4.500;3.000/0.000", Stored(1));
        }
    }
    MessageBoxes boxes;
    dialog.SetDlgItemText(IDC_CALIB_SECONDS, L"121");
    Click(dialog, IDC_CALIB_SAVE);
    EXPECT_EQ(std::vector<CString>{L"请输入一个介于 1 和 120 之间的整数。"}, boxes.texts);
}

TEST_F(CalibrationDialog, MaterialsAddedFromTheDialogAreOfferedWhenItOpensAgain)
{
    MessageBoxes boxes;
    // The click does not return while the material editor is open, so the callback works on the
    // editor in the meantime: it fills in name and code, presses the add button, then posts
    // Cancel. Posting lets the callback return before the editor closes.
    WhileModal(
        L"合金种类编辑",
        [](HWND editor) {
            ::SetDlgItemTextW(editor, 1051, L"铜");
            ::SetDlgItemTextW(editor, 1024, L"CU");
            ::SendMessageW(editor, WM_COMMAND, MAKEWPARAM(1022, BN_CLICKED), (LPARAM)::GetDlgItem(editor, 1022));
            ::PostMessageW(editor, WM_COMMAND, IDCANCEL, 0);
        },
        [&] { Click(dialog, IDC_CALIB_MATERIALS); });
    EXPECT_EQ(std::vector<CString>{L"添加材料成功！"}, boxes.texts);
    EXPECT_EQ(3, TestDatabase::Get().Count("vrx_material"));
    // The open dialog keeps its old list of two although the table already holds three; the list
    // is filled when the dialog is created.
    EXPECT_EQ(2, dialog.m_cbMaterial.GetCount());
    dialog.DestroyWindow();
    ASSERT_TRUE(dialog.Create(IDD_CALIB, NULL));
    EXPECT_EQ(3, dialog.m_cbMaterial.GetCount());
}
