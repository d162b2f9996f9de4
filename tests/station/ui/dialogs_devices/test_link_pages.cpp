// The gauge-control (AGC) and display pages of the device dialog, driven hidden. Both
// follow one pattern over their own tables; each case runs on both pages.
#include "dialog_test_support.h"

#include "devices/DeviceIds.h"
#include "devices/DlgAGC.h"
#include "devices/DlgDevice.h"
#include "devices/DlgLight.h"

namespace
{
// One run's parameters. The tests build their SQL from the table and prefix and pick the page by
// number, so covering another page takes a row in kPages and an answer for its number in
// HiddenDevice::Page.
struct PageCase
{
    const char* table;
    // Goes in front of each bare column name: "ca_" and "id" make ca_id.
    const char* prefix;
    int page; // 1 gauge control, 2 display
    // The one prompt the tests expect to differ between the two pages.
    LPCTSTR emptyNameMessage;
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of PageCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const PageCase& page, std::ostream* os)
{
    *os << page.table;
}

const PageCase kPages[] = {
    {"vrx_agc", "ca_", 1, _T("请输入AGC名称!")},
    {"vrx_disp", "cd_", 2, _T("请输入显示屏名称!")},
};

// The dialog created modeless, so that no modal loop holds up the test and its controls can be
// driven by messages straight after construction. Rows have to be seeded before an object of this
// class is made if they are to be listed on opening.
class HiddenDevice : public CDlgDevice
{
public:
    HiddenDevice() { EXPECT_TRUE(Create(IDD_DEVICE, nullptr)); }
    ~HiddenDevice() override
    {
        // The window is destroyed here, while the derived object is still whole; in the base
        // destructors the overrides would no longer be reached. The test for a handle covers a
        // creation that failed.
        if (GetSafeHwnd() != NULL)
            DestroyWindow();
    }
    // Every number but 1 gives the display page. The cast gives both branches a common type, since
    // the conditional operator cannot join two different page classes by itself.
    CLinkPage& Page(int page) { return page == 1 ? static_cast<CLinkPage&>(*m_pAgcPage) : *m_pLightPage; }
};

class LinkPagesTest : public DialogTest, public ::testing::WithParamInterface<PageCase>
{
protected:
    std::string Table() const { return GetParam().table; }
    std::string Col(const char* field) const { return std::string(GetParam().prefix) + field; }
    // Ids 4 and 6 differ from the row positions 0 and 1, so code that confuses an index with an id
    // fails. Channels are stored counting from 0: the 2 and 5 of the second row are shown as 通道三
    // and 通道六.
    void Seed()
    {
        const std::string p = GetParam().prefix;
        Db().Exec("insert into " + Table() + " (" + p + "id, " + p + "name, " + p + "status, " + p + "desc, " + p +
                  "refresh, " + p + "com, " + p + "channel1, " + p + "channel2) values"
                  " (4, '一号', 0, '主控室', 200, 'COM22,19200', 0, 1),"
                  " (6, '二号', 1, '出口', 5, 'COM21,9600', 2, 5)");
    }
    // Joins a row into one text to compare, for example "一号|主控室|0|200|COM22,19200|0|1" for id 4.
    // In SQL a null makes the whole concatenation null, so the description, which may be null, is
    // replaced by a marker.
    std::string Stored(int id)
    {
        const std::string p = GetParam().prefix;
        return Db().Text("select " + p + "name||'|'||coalesce(" + p + "desc,'<null>')||'|'||" + p + "status||'|'||" +
                         p + "refresh||'|'||" + p + "com||'|'||" + p + "channel1||'|'||" + p + "channel2 from " +
                         Table() + " where " + p + "id = " + std::to_string(id));
    }
    long long Count() { return Db().Integer("select count(*) from " + Table()); }
};
}

TEST_P(LinkPagesTest, ListAndChoicesAfterOpening)
{
    Seed();
    HiddenDevice dlg;
    CLinkPage& page = dlg.Page(GetParam().page);
    // An assertion rather than an expectation, because the lines below read both rows.
    ASSERT_EQ(page.m_list.GetItemCount(), 2);
    EXPECT_EQ(RowText(page.m_list, 0), CString(_T("一号 | 停用中 | 主控室")));
    EXPECT_EQ(RowText(page.m_list, 1), CString(_T("二号 | 启用中 | 出口")));
    EXPECT_EQ(page.m_list.GetItemData(0), 4u);
    EXPECT_EQ(page.m_list.GetItemData(1), 6u);
    EXPECT_EQ(ComboItems(page.m_cbStatus), (std::vector<CString>{_T("停用中"), _T("启用中")}));
    const std::vector<CString> channels = {_T("通道一"), _T("通道二"), _T("通道三"),
                                           _T("通道四"), _T("通道五"), _T("通道六")};
    EXPECT_EQ(ComboItems(page.m_cbChannel1), channels);
    EXPECT_EQ(ComboItems(page.m_cbChannel2), channels);
    EXPECT_EQ(ComboText(page.m_cbStatus), CString(_T("停用中")));
    EXPECT_EQ(ComboText(page.m_cbChannel1), CString(_T("通道一")));
    // Row 4 stores 1 for its second channel, which would read 通道二. The first choice here shows
    // that opening the page loads no row into the fields.
    EXPECT_EQ(ComboText(page.m_cbChannel2), CString(_T("通道一")));
    EXPECT_EQ(GetText(page, IDC_LINK_REFRESH), CString(_T("200")));
    EXPECT_EQ(page.SendDlgItemMessage(IDC_LINK_COM, EM_GETLIMITTEXT), 60);
}

TEST_P(LinkPagesTest, SelectingARowShowsItsFieldsAndChannels)
{
    Seed();
    HiddenDevice dlg;
    CLinkPage& page = dlg.Page(GetParam().page);
    SelectRow(page.m_list, 1);
    EXPECT_EQ(GetText(page, IDC_LINK_NAME), CString(_T("二号")));
    EXPECT_EQ(GetText(page, IDC_LINK_POSITION), CString(_T("出口")));
    EXPECT_EQ(GetText(page, IDC_LINK_REFRESH), CString(_T("5")));
    EXPECT_EQ(GetText(page, IDC_LINK_COM), CString(_T("COM21,9600")));
    EXPECT_EQ(ComboText(page.m_cbStatus), CString(_T("启用中")));
    EXPECT_EQ(ComboText(page.m_cbChannel1), CString(_T("通道三")));
    EXPECT_EQ(ComboText(page.m_cbChannel2), CString(_T("通道六")));
}

TEST_P(LinkPagesTest, AddingStoresTheFieldsAndTwoLinksMayShareAName)
{
    Seed();
    HiddenDevice dlg;
    CLinkPage& page = dlg.Page(GetParam().page);
    // The same input twice: the second round must be accepted as well. Every field is set again in
    // each round, so the test does not depend on what the page leaves in them after adding.
    for (int round = 0; round < 2; ++round)
    {
        // The outer blanks are expected to be trimmed, and the quotes here and in the position to
        // arrive in the table unchanged.
        SetText(page, IDC_LINK_NAME, _T("  三号 'B' "));
        SetText(page, IDC_LINK_POSITION, _T("O'Hara"));
        SelectComboText(page.m_cbStatus, _T("启用中"));
        // The largest value accepted; 100001 is refused in the test of the checks below.
        SetText(page, IDC_LINK_REFRESH, _T("100000"));
        SetText(page, IDC_LINK_COM, _T("COM5,38400"));
        SelectComboText(page.m_cbChannel1, _T("通道四"));
        SelectComboText(page.m_cbChannel2, _T("通道二"));
        Click(page, IDC_LINK_ADD);
    }
    EXPECT_EQ(m_boxes.Texts(), (std::vector<CString>{_T("添加成功!"), _T("添加成功!")}));
    EXPECT_EQ(Count(), 4);
    // The new ids are not fixed in advance: the first is the smallest above the seeded 6, and the
    // second is expected to follow it directly.
    const long long first = Db().Integer("select min(" + Col("id") + ") from " + Table() + " where " + Col("id") + " > 6");
    EXPECT_EQ(Stored((int)first), "三号 'B'|O'Hara|1|100000|COM5,38400|3|1");
    EXPECT_EQ(Stored((int)first + 1), "三号 'B'|O'Hara|1|100000|COM5,38400|3|1");
    ASSERT_EQ(page.m_list.GetItemCount(), 4);
    EXPECT_EQ(RowText(page.m_list, 2), CString(_T("三号 'B' | 启用中 | O'Hara")));
    EXPECT_EQ((long long)page.m_list.GetItemData(2), first);
    EXPECT_EQ((long long)page.m_list.GetItemData(3), first + 1);
}

TEST_P(LinkPagesTest, AddingRefusesAnEmptyNameAndFieldsThatFailTheirChecks)
{
    HiddenDevice dlg;
    CLinkPage& page = dlg.Page(GetParam().page);
    // Blanks alone count as an empty name.
    SetText(page, IDC_LINK_NAME, _T("   "));
    Click(page, IDC_LINK_ADD);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{GetParam().emptyNameMessage});

    // Out of 1 to 100000, or no number: the class library's prompt, and nothing stored.
    for (LPCTSTR refresh : {_T("0"), _T("100001"), _T("abc")})
    {
        SCOPED_TRACE(Utf8(refresh));
        m_boxes.Clear();
        // A valid name, so that only the refresh value can be the reason for a refusal.
        SetText(page, IDC_LINK_NAME, _T("AGC"));
        SetText(page, IDC_LINK_REFRESH, refresh);
        Click(page, IDC_LINK_ADD);
        // The number of boxes is asserted first, because the next line reads the first of them.
        // Its wording belongs to the class library, so the test only requires that it is not the
        // success message.
        ASSERT_EQ(m_boxes.All().size(), 1u);
        EXPECT_NE(m_boxes.All()[0].text, CString(_T("添加成功!")));
    }
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(page.m_list.GetItemCount(), 0);
}

TEST_P(LinkPagesTest, ModifyingWritesEveryFieldAndRefreshesTheRow)
{
    Seed();
    HiddenDevice dlg;
    CLinkPage& page = dlg.Page(GetParam().page);
    // Nothing is selected yet, so the page must ask for a record instead of writing one.
    Click(page, IDC_LINK_MODIFY);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("请选择一条记录！")});

    m_boxes.Clear();
    SelectRow(page.m_list, 0);
    SetText(page, IDC_LINK_NAME, _T("一号改"));
    // An emptied position is stored as null, not as an empty text: Stored gives <null> below,
    // while the last cell of the list row is blank.
    SetText(page, IDC_LINK_POSITION, _T(""));
    SelectComboText(page.m_cbStatus, _T("启用中"));
    // The smallest value accepted.
    SetText(page, IDC_LINK_REFRESH, _T("1"));
    SetText(page, IDC_LINK_COM, _T("COM6,9600"));
    SelectComboText(page.m_cbChannel1, _T("通道五"));
    SelectComboText(page.m_cbChannel2, _T("通道六"));
    Click(page, IDC_LINK_MODIFY);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("修改成功!")});
    EXPECT_EQ(Stored(4), "一号改|<null>|1|1|COM6,9600|4|5");
    // The neighbouring row must be untouched, which catches an update that is not limited to the
    // selected id.
    EXPECT_EQ(Stored(6), "二号|出口|1|5|COM21,9600|2|5");
    EXPECT_EQ(RowText(page.m_list, 0), CString(_T("一号改 | 启用中 | ")));
}

TEST_P(LinkPagesTest, DeletingAsksAndRemovesTheRow)
{
    Seed();
    HiddenDevice dlg;
    CLinkPage& page = dlg.Page(GetParam().page);
    Click(page, IDC_LINK_DELETE);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("请选择一条记录！")});

    m_boxes.Clear();
    SelectRow(page.m_list, 0);
    // No answer is set beforehand, and the deletion is still expected to go through after the
    // question.
    Click(page, IDC_LINK_DELETE);
    EXPECT_EQ(m_boxes.Texts(), (std::vector<CString>{_T("删除不可恢复，是否确定删除?"), _T("删除用户成功!")}));
    EXPECT_EQ(m_boxes.All()[0].caption, CString(_T("提示")));
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Db().Integer("select count(*) from " + Table() + " where " + Col("id") + " = 4"), 0);
    ASSERT_EQ(page.m_list.GetItemCount(), 1);
    // The row that moved up to position 0 must still carry its own id.
    EXPECT_EQ(page.m_list.GetItemData(0), 6u);
}

TEST_P(LinkPagesTest, ARecordTheDatabaseRefusesToWriteIsNeitherListedNorReportedAsWritten)
{
    Seed();
    HiddenDevice dlg;
    CLinkPage& page = dlg.Page(GetParam().page);
    // The triggers make the database itself reject the writes, while reading still works. They are
    // created after the dialog has opened and loaded its list.
    Db().Exec("create trigger refuse_add before insert on " + Table() + " begin select raise(abort, 'full'); end;"
              "create trigger refuse_edit before update on " + Table() + " begin select raise(abort, 'locked'); end;");
    SetText(page, IDC_LINK_NAME, _T("三号"));
    Click(page, IDC_LINK_ADD);
    SelectRow(page.m_list, 0);
    SetText(page, IDC_LINK_NAME, _T("一号改"));
    Click(page, IDC_LINK_MODIFY);
    // Dropped before the checks, so that a failed assertion cannot return early and leave them on
    // the table.
    Db().Exec("drop trigger refuse_add; drop trigger refuse_edit;");

    // No box is expected from either attempt, so neither success message may appear.
    EXPECT_TRUE(m_boxes.All().empty());
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Stored(4), "一号|主控室|0|200|COM22,19200|0|1");
    ASSERT_EQ(page.m_list.GetItemCount(), 2);
    EXPECT_EQ(RowText(page.m_list, 0), CString(_T("一号 | 停用中 | 主控室")));
}

INSTANTIATE_TEST_SUITE_P(GaugeControlAndDisplay, LinkPagesTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             // The suffix of the test names, which must be unique within the
                             // suite. A third page would also come out as "Display" and clash, so
                             // it needs its own name here.
                             return std::string(info.param.page == 1 ? "Agc" : "Display");
                         });

// Runs once on the plain fixture, because it uses controls of the gauge-control page alone.
TEST_F(DialogTest, TheGaugeControlTestGroupTakesInputAndDoesNothing)
{
    HiddenDevice dlg;
    CDlgAGC& page = *dlg.m_pAgcPage;
    const UINT edits[] = {IDC_AGC_TEST_DIFF1, IDC_AGC_TEST_DIFF6, IDC_AGC_TEST_DIFF7, IDC_AGC_TEST_DIFF12,
                          IDC_AGC_TEST_TARGET};
    for (UINT edit : edits)
    {
        SetText(page, edit, _T("1.5"));
        EXPECT_EQ(GetText(page, edit), CString(_T("1.5")));
    }
    const UINT checks[] = {IDC_AGC_TEST_DIFF_OUT1, IDC_AGC_TEST_DIFF_OUT6, IDC_AGC_TEST_DO_OUT1, IDC_AGC_TEST_DO_OUT6};
    for (UINT check : checks)
    {
        EXPECT_EQ(GetText(page, check), CString(_T("通道一")));
        Click(page, check);
    }
    // Pressed with all the inputs filled, so the lack of a box, a table row and a list entry is
    // not due to missing input.
    Click(page, IDC_AGC_TEST_START);
    EXPECT_TRUE(m_boxes.All().empty());
    EXPECT_EQ(Db().Integer("select count(*) from vrx_agc"), 0);
    EXPECT_EQ(page.m_list.GetItemCount(), 0);
}
