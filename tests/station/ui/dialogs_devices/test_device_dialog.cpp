// The device dialog's tab host and its probe page, driven hidden.
#include "dialog_test_support.h"

#include "devices/DeviceIds.h"
#include "devices/DlgAGC.h"
#include "devices/DlgDevice.h"
#include "devices/DlgLight.h"
#include "devices/DlgProbe.h"

namespace
{
// The dialog as the main window would run it, but modeless and hidden; Esc is recorded.
class HiddenDevice : public CDlgDevice
{
public:
    // The lists are filled during Create, so a test must seed its rows before it constructs this.
    // EXPECT is used because the fatal ASSERT macros return from the function and cannot stand in
    // a constructor.
    HiddenDevice()
    {
        EXPECT_TRUE(Create(IDD_DEVICE, nullptr));
    }
    // The window goes while the derived object is still whole, so messages sent during destruction
    // meet a complete dialog.
    ~HiddenDevice() override
    {
        if (GetSafeHwnd() != NULL)
            DestroyWindow();
    }
    CDlgProbe& Probe() { return *m_pProbePage; }
    // A program's SetCurSel raises no notification, unlike a click on the tab. The TCN_SELCHANGE
    // is therefore built and sent by hand, and the pages have been swapped when this returns.
    void SelectTab(int tab)
    {
        m_tab.SetCurSel(tab);
        NMHDR header = {m_tab.GetSafeHwnd(), IDC_DEVICE_TAB, (UINT)TCN_SELCHANGE};
        SendMessage(WM_NOTIFY, IDC_DEVICE_TAB, (LPARAM)&header);
    }
    int cancels = 0;

protected:
    // The base is not called, so the window survives Esc and the test can go on looking at its
    // pages.
    void OnCancel() override { ++cancels; }
};

// Reads the window's own style bit. IsWindowVisible would also ask the parents, and as the dialog
// is never shown it would answer false for every page.
bool Shown(CWnd* window)
{
    return (window->GetStyle() & WS_VISIBLE) != 0;
}

class DeviceDialogTest : public DialogTest
{
protected:
    // The ids 3, 5 and 9 leave gaps, so a row index used in place of an id finds the wrong probe
    // or none. The last probe has type 7, which the combo does not offer, and no port, to exercise
    // the blank cells.
    void SeedProbes()
    {
        Db().Exec("insert into vrx_probe (cp_id, cp_name, cp_type, cp_com, cp_points, cp_period, cp_desc,"
                  " cp_zero_threshold, cp_zero_period, cp_xray_vol, cp_xray_current, cp_xray_com) values"
                  " (3, 'gamma 1', 0, 'COM1,9600', 10, 0.2, '入口', 0.01, 300, 0, 0, null),"
                  " (5, 'xray 2', 1, 'COM2,19200', 20, 0.5, '出口', 0.05, 600, 60, 80.5, 'COM12,9600'),"
                  " (9, 'odd', 7, null, 0, 0, null, 0, 0, 0, 0, null)");
    }
    // Every edited column of the probe, '|'-joined as the fixture reads it.
    std::string StoredProbe(const std::string& where)
    {
        // In standard SQL a null joined with || makes the whole text null, so the x-ray port, null
        // for two seeded probes, is replaced by a visible mark.
        return Db().Text("select cp_name||'|'||cp_points||'|'||cp_period||'|'||cp_desc||'|'||cp_type||'|'||"
                         "cp_zero_threshold||'|'||cp_com||'|'||cp_zero_period||'|'||cp_xray_vol||'|'||"
                         "cp_xray_current||'|'||coalesce(cp_xray_com,'<null>') from vrx_probe where " + where);
    }
    // The values differ from those of seeded probe 3 in every column, so a column left out of an
    // update shows up in the comparison.
    void TypeProbe(CDlgProbe& page)
    {
        SetText(page, IDC_PROBE_NAME, _T("新探头"));
        SetText(page, IDC_PROBE_POINTS, _T("20"));
        SetText(page, IDC_PROBE_POSITION, _T("1#机架"));
        SetText(page, IDC_PROBE_PERIOD, _T("0.5"));
        SelectComboText(page.m_cbType, _T("X射线"));
        SetText(page, IDC_PROBE_ZERO_THRESHOLD, _T("0.05"));
        SetText(page, IDC_PROBE_COM, _T("COM3,115200"));
        SetText(page, IDC_PROBE_ZERO_PERIOD, _T("600"));
        SetText(page, IDC_PROBE_XRAY_VOLTAGE, _T("60"));
        SetText(page, IDC_PROBE_XRAY_CURRENT, _T("80.5"));
        SetText(page, IDC_PROBE_XRAY_COM, _T("COM13,9600"));
    }
};
}

TEST_F(DeviceDialogTest, ThreeTabsOverPagesPlacedInsideTheTabArea)
{
    HiddenDevice dlg;
    ASSERT_EQ(dlg.m_tab.GetItemCount(), 3);
    const LPCTSTR titles[] = {_T("探头配置"), _T("AGC配置"), _T("显示屏配置")};
    for (int tab = 0; tab < 3; ++tab)
    {
        TCHAR text[64] = {};
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        dlg.m_tab.GetItem(tab, &item);
        EXPECT_EQ(CString(text), CString(titles[tab]));
    }
    EXPECT_EQ(dlg.m_tab.GetCurSel(), 0);
    CRect tabItem;
    dlg.m_tab.GetItemRect(0, &tabItem);
    EXPECT_EQ(tabItem.Width(), 100);
    EXPECT_EQ(tabItem.Height(), 30);

    // The tab control's client area less 4 on each side and 30 more at the top.
    CRect client;
    dlg.m_tab.GetClientRect(&client);
    // For a client area of 600 by 400 the page must cover (4, 34) to (596, 396).
    const CRect expected(4, 34, client.right - 4, client.bottom - 4);
    CWnd* pages[] = {dlg.m_pProbePage, dlg.m_pAgcPage, dlg.m_pLightPage};
    for (CWnd* page : pages)
    {
        ASSERT_NE(page, nullptr);
        // The pages are children of the tab control, not of the dialog, so their positions are
        // relative to it. MFC returns the same CWnd object for an attached handle, which lets the
        // pointers be compared.
        EXPECT_EQ(page->GetParent(), &dlg.m_tab);
        CRect placed;
        page->GetWindowRect(&placed);
        // GetWindowRect answers in screen coordinates; they are turned into the tab's own before
        // the comparison.
        dlg.m_tab.ScreenToClient(&placed);
        EXPECT_EQ(placed, expected);
    }
    EXPECT_TRUE(Shown(dlg.m_pProbePage));
    EXPECT_FALSE(Shown(dlg.m_pAgcPage));
    EXPECT_FALSE(Shown(dlg.m_pLightPage));
}

TEST_F(DeviceDialogTest, SwitchingTabsShowsOnePageAndKeepsTheFields)
{
    HiddenDevice dlg;
    SetText(dlg.Probe(), IDC_PROBE_NAME, _T("半输入"));
    // Typed while this page is still hidden: the pages exist from the start, and switching merely
    // shows or hides them, so unfinished input must survive the round trip.
    SetText(*dlg.m_pAgcPage, IDC_LINK_NAME, _T("AGC x"));

    dlg.SelectTab(1);
    EXPECT_FALSE(Shown(dlg.m_pProbePage));
    EXPECT_TRUE(Shown(dlg.m_pAgcPage));
    EXPECT_FALSE(Shown(dlg.m_pLightPage));
    dlg.SelectTab(2);
    EXPECT_FALSE(Shown(dlg.m_pAgcPage));
    EXPECT_TRUE(Shown(dlg.m_pLightPage));
    dlg.SelectTab(0);
    EXPECT_TRUE(Shown(dlg.m_pProbePage));
    EXPECT_FALSE(Shown(dlg.m_pLightPage));

    EXPECT_EQ(GetText(dlg.Probe(), IDC_PROBE_NAME), CString(_T("半输入")));
    EXPECT_EQ(GetText(*dlg.m_pAgcPage, IDC_LINK_NAME), CString(_T("AGC x")));
}

TEST_F(DeviceDialogTest, EnterInAPageKeepsItAndEscClosesTheDialog)
{
    HiddenDevice dlg;
    // Enter reaches a page as IDOK. The default handler of a dialog would call EndDialog and hide
    // the page, leaving an empty tab.
    dlg.Probe().SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(Shown(dlg.m_pProbePage));
    EXPECT_EQ(dlg.cancels, 0);

    // Esc in a page has to be handed on to the dialog, which counts it once, while the page itself
    // stays visible.
    dlg.Probe().SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(Shown(dlg.m_pProbePage));
    EXPECT_EQ(dlg.cancels, 1);
}

TEST_F(DeviceDialogTest, ProbeListShowsNameTypeTextAndPortWithTheIdAsItemData)
{
    SeedProbes();
    HiddenDevice dlg;
    CListCtrl& list = dlg.Probe().m_list;
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(RowText(list, 0), CString(_T("gamma 1 | 伽玛射线 | COM1,9600")));
    EXPECT_EQ(RowText(list, 1), CString(_T("xray 2 | X射线 | COM2,19200")));
    // An unknown type and a null port both give an empty cell, not an error or a leftover from the
    // row before.
    EXPECT_EQ(RowText(list, 2), CString(_T("odd |  | ")));
    // The id travels as item data, which is what ties a row to its record when it is modified or
    // deleted.
    EXPECT_EQ(list.GetItemData(0), 3u);
    EXPECT_EQ(list.GetItemData(1), 5u);
    EXPECT_EQ(list.GetItemData(2), 9u);
    EXPECT_EQ(ComboItems(dlg.Probe().m_cbType), (std::vector<CString>{_T("伽玛射线"), _T("X射线")}));
    EXPECT_EQ(ComboText(dlg.Probe().m_cbType), CString(_T("伽玛射线")));
    EXPECT_EQ(dlg.Probe().SendDlgItemMessage(IDC_PROBE_NAME, EM_GETLIMITTEXT), 20);
    EXPECT_EQ(dlg.Probe().SendDlgItemMessage(IDC_PROBE_POSITION, EM_GETLIMITTEXT), 20);
}

TEST_F(DeviceDialogTest, SelectingAProbeShowsItsStoredFields)
{
    SeedProbes();
    HiddenDevice dlg;
    CDlgProbe& page = dlg.Probe();
    // Changing the item state makes the list notify its page, and that fills the fields; no
    // separate call is needed.
    SelectRow(page.m_list, 1);
    EXPECT_EQ(GetText(page, IDC_PROBE_NAME), CString(_T("xray 2")));
    EXPECT_EQ(GetText(page, IDC_PROBE_POINTS), CString(_T("20")));
    EXPECT_EQ(GetText(page, IDC_PROBE_POSITION), CString(_T("出口")));
    EXPECT_EQ(GetText(page, IDC_PROBE_PERIOD), CString(_T("0.5")));
    EXPECT_EQ(ComboText(page.m_cbType), CString(_T("X射线")));
    EXPECT_EQ(GetText(page, IDC_PROBE_ZERO_THRESHOLD), CString(_T("0.05")));
    EXPECT_EQ(GetText(page, IDC_PROBE_COM), CString(_T("COM2,19200")));
    EXPECT_EQ(GetText(page, IDC_PROBE_ZERO_PERIOD), CString(_T("600")));
    EXPECT_EQ(GetText(page, IDC_PROBE_XRAY_VOLTAGE), CString(_T("60")));
    EXPECT_EQ(GetText(page, IDC_PROBE_XRAY_CURRENT), CString(_T("80.5")));
    EXPECT_EQ(GetText(page, IDC_PROBE_XRAY_COM), CString(_T("COM12,9600")));

    // Going from an x-ray probe to one with a null x-ray port checks that the field is emptied and
    // does not keep "COM12,9600".
    SelectRow(page.m_list, 0);
    EXPECT_EQ(GetText(page, IDC_PROBE_NAME), CString(_T("gamma 1")));
    EXPECT_EQ(ComboText(page.m_cbType), CString(_T("伽玛射线")));
    EXPECT_EQ(GetText(page, IDC_PROBE_XRAY_COM), CString());
    EXPECT_TRUE(m_boxes.All().empty());
}

TEST_F(DeviceDialogTest, AddingAProbeStoresEveryFieldAndAppendsItsRow)
{
    SeedProbes();
    HiddenDevice dlg;
    CDlgProbe& page = dlg.Probe();
    TypeProbe(page);
    Click(page, IDC_PROBE_ADD);

    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("添加成功!")});
    // The combo's second entry is stored as type 1. The typed 600 and 60 come back as 600.0 and
    // 60.0 because those columns hold real numbers, while points stays a whole 20.
    EXPECT_EQ(StoredProbe("cp_name = '新探头'"),
              "新探头|20|0.5|1#机架|1|0.05|COM3,115200|600.0|60.0|80.5|COM13,9600");
    ASSERT_EQ(page.m_list.GetItemCount(), 4);
    EXPECT_EQ(RowText(page.m_list, 3), CString(_T("新探头 | X射线 | COM3,115200")));
    // The database assigns the id, so the page must learn it after the insert; without it the new
    // row could not be modified or deleted until the list is loaded again.
    EXPECT_EQ((long long)page.m_list.GetItemData(3), Db().Integer("select cp_id from vrx_probe where cp_name = '新探头'"));
}

// Names are compared after trimming: three blanks count as empty, and "  gamma 1 " repeats the
// stored "gamma 1". A refusal must leave both the table and the list at three rows.
TEST_F(DeviceDialogTest, AddingIsRefusedForAnEmptyOrRepeatedName)
{
    SeedProbes();
    struct Case
    {
        LPCTSTR name;
        LPCTSTR message;
    } cases[] = {
        {_T(""), _T("探头名称不能为空!")},
        {_T("   "), _T("探头名称不能为空!")},
        {_T("gamma 1"), _T("探头已存在,不可重复添加!")},
        {_T("  gamma 1 "), _T("探头已存在,不可重复添加!")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.name));
        // A new dialog per case starts with fresh fields and a freshly loaded list, so no case
        // depends on the one before.
        HiddenDevice dlg;
        m_boxes.Clear();
        SetText(dlg.Probe(), IDC_PROBE_NAME, c.name);
        Click(dlg.Probe(), IDC_PROBE_ADD);
        EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{c.message});
        EXPECT_EQ(Db().Integer("select count(*) from vrx_probe"), 3);
        EXPECT_EQ(dlg.Probe().m_list.GetItemCount(), 3);
    }
}

TEST_F(DeviceDialogTest, NamesWithQuotesAreStoredAsTypedAndStillFoundAsDuplicates)
{
    SeedProbes();
    // Pasted unescaped into a statement, this name would end the string literal early and change
    // the condition of the duplicate check.
    const LPCTSTR name = _T("x' or '1'='1");
    {
        // The inner block destroys the first dialog, so the second one starts anew and must
        // recognise the name from what was stored.
        HiddenDevice dlg;
        SetText(dlg.Probe(), IDC_PROBE_NAME, name);
        SetText(dlg.Probe(), IDC_PROBE_POSITION, _T("O'Hara"));
        Click(dlg.Probe(), IDC_PROBE_ADD);
        EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("添加成功!")});
    }
    // Inside an SQL literal each quote is doubled, so this looks for exactly the text typed above.
    EXPECT_EQ(Db().Text("select cp_desc from vrx_probe where cp_name = 'x'' or ''1''=''1'"), "O'Hara");
    EXPECT_EQ(Db().Integer("select count(*) from vrx_probe"), 4);

    m_boxes.Clear();
    HiddenDevice again;
    SetText(again.Probe(), IDC_PROBE_NAME, name);
    Click(again.Probe(), IDC_PROBE_ADD);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("探头已存在,不可重复添加!")});
    EXPECT_EQ(Db().Integer("select count(*) from vrx_probe"), 4);
}

TEST_F(DeviceDialogTest, ANumberFieldThatIsNoNumberStopsTheAdd)
{
    HiddenDevice dlg;
    SetText(dlg.Probe(), IDC_PROBE_NAME, _T("p"));
    // The field exchange fails on this text, so the add has to stop before it reaches the
    // database.
    SetText(dlg.Probe(), IDC_PROBE_PERIOD, _T("0,5s"));
    Click(dlg.Probe(), IDC_PROBE_ADD);
    // The class library's own prompt, and nothing after it.
    ASSERT_EQ(m_boxes.All().size(), 1u);
    // The wording of the prompt belongs to MFC, so the test checks that there is one box and that
    // it is not the success message.
    EXPECT_NE(m_boxes.All()[0].text, CString(_T("添加成功!")));
    EXPECT_EQ(Db().Integer("select count(*) from vrx_probe"), 0);
    EXPECT_EQ(dlg.Probe().m_list.GetItemCount(), 0);
}

TEST_F(DeviceDialogTest, ModifyingWritesTheFieldsAndRefreshesTheRow)
{
    SeedProbes();
    HiddenDevice dlg;
    CDlgProbe& page = dlg.Probe();
    // The selection fills the fields from the record, so it must come before TypeProbe; the other
    // way round it would overwrite the typed values.
    SelectRow(page.m_list, 0);
    TypeProbe(page);
    SetText(page, IDC_PROBE_NAME, _T("改名 'A'"));
    Click(page, IDC_PROBE_MODIFY);

    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("修改成功!")});
    // Looked up by id because the name itself changes. The quotes in the new name must arrive
    // unaltered.
    EXPECT_EQ(StoredProbe("cp_id = 3"), "改名 'A'|20|0.5|1#机架|1|0.05|COM3,115200|600.0|60.0|80.5|COM13,9600");
    EXPECT_EQ(RowText(page.m_list, 0), CString(_T("改名 'A' | X射线 | COM3,115200")));
    // The neighbouring row and its record are checked too, to catch an update that reaches beyond
    // the selected probe.
    EXPECT_EQ(RowText(page.m_list, 1), CString(_T("xray 2 | X射线 | COM2,19200")));
    EXPECT_EQ(Db().Text("select cp_name from vrx_probe where cp_id = 5"), "xray 2");
}

TEST_F(DeviceDialogTest, ModifyAndDeleteWithoutASelectedRowOnlyAskForOne)
{
    SeedProbes();
    HiddenDevice dlg;
    for (UINT button : {IDC_PROBE_MODIFY, IDC_PROBE_DELETE})
    {
        m_boxes.Clear();
        Click(dlg.Probe(), button);
        ASSERT_EQ(m_boxes.All().size(), 1u);
        EXPECT_EQ(m_boxes.All()[0].text, CString(_T("请选择一条记录")));
        // The mask strips the icon and default button bits, leaving the set of buttons to compare.
        EXPECT_EQ(m_boxes.All()[0].type & MB_TYPEMASK, (UINT)MB_OK);
    }
    EXPECT_EQ(Db().Integer("select count(*) from vrx_probe"), 3);
}

TEST_F(DeviceDialogTest, DeletingAsksFirstAndRemovesRowAndRecordOnlyOnOk)
{
    SeedProbes();
    HiddenDevice dlg;
    CDlgProbe& page = dlg.Probe();
    SelectRow(page.m_list, 1);

    m_boxes.Clear();
    // The recorder hands this answer back to the page, as if the operator had pressed Cancel.
    m_boxes.Answer(IDCANCEL);
    Click(page, IDC_PROBE_DELETE);
    ASSERT_EQ(m_boxes.All().size(), 1u);
    EXPECT_EQ(m_boxes.All()[0].text, CString(_T("删除不可恢复，是否确定删除?")));
    EXPECT_EQ(m_boxes.All()[0].caption, CString(_T("提示")));
    EXPECT_EQ(m_boxes.All()[0].type & MB_TYPEMASK, (UINT)MB_OKCANCEL);
    EXPECT_EQ(Db().Integer("select count(*) from vrx_probe"), 3);
    EXPECT_EQ(page.m_list.GetItemCount(), 3);

    m_boxes.Clear();
    m_boxes.Answer(IDOK);
    // The row is not selected again: the refused deletion must have left the selection in place.
    Click(page, IDC_PROBE_DELETE);
    EXPECT_EQ(m_boxes.Texts(), (std::vector<CString>{_T("删除不可恢复，是否确定删除?"), _T("删除用户成功!")}));
    EXPECT_EQ(Db().Integer("select count(*) from vrx_probe where cp_id = 5"), 0);
    EXPECT_EQ(Db().Integer("select count(*) from vrx_probe"), 2);
    ASSERT_EQ(page.m_list.GetItemCount(), 2);
    // The former third row has moved up to index 1, so the list lost the selected row and not the
    // last one.
    EXPECT_EQ(RowText(page.m_list, 1), CString(_T("odd |  | ")));
}

namespace
{
// Run modally as the main window runs it; closes itself once its pages are up.
class SelfClosingDevice : public CDlgDevice
{
public:
    // Stays -1 if OnInitDialog is never reached, which differs from an empty list.
    int probeRows = -1;

protected:
    BOOL OnInitDialog() override
    {
        // The base creates the pages and fills the lists, so it has to run before the rows are
        // counted.
        CDlgDevice::OnInitDialog();
        probeRows = m_pProbePage->m_list.GetItemCount();
        // Posted, so that the command arrives after initialisation, once the dialog is handling
        // messages.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    }
};
}

namespace
{
// A stand-in for the main window: a hidden top-level window that owns the dialog and
// counts the Esc commands that reach it.
class OwnerWindow : public CWnd
{
public:
    OwnerWindow()
    {
        EXPECT_TRUE(CreateEx(0, AfxRegisterWndClass(0), _T("owner"), WS_OVERLAPPED, CRect(0, 0, 200, 100), nullptr, 0));
    }
    ~OwnerWindow() override { DestroyWindow(); }
    int cancels = 0;

protected:
    // Counts the command and still passes it on, so the window behaves as it would without the
    // counter.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == IDCANCEL)
            ++cancels;
        return CWnd::OnCommand(wParam, lParam);
    }
};

// Lies in the WM_APP range, which Windows leaves to applications, and so clashes with no system
// message.
const UINT WM_GIVE_UP = WM_APP + 7;

// Owned by the main window as in the program; once up, Esc is pressed in the probe
// page's name field. Should the dialog still run afterwards, it ends with IDABORT.
class EscInProbeField : public CDlgDevice
{
public:
    explicit EscInProbeField(CWnd* owner) : CDlgDevice(owner) {}

protected:
    BOOL OnInitDialog() override
    {
        CDlgDevice::OnInitDialog();
        CWnd* field = m_pProbePage->GetDlgItem(IDC_PROBE_NAME);
        field->SetFocus();
        // Posted, not sent, so that the key passes through the modal loop's translation, where Esc
        // in a field becomes a cancel command; a sent message would skip that.
        field->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        // Posted messages of a thread are fetched in order, so this one follows the Esc key. It is
        // the way out that keeps a failing test from hanging.
        PostMessage(WM_GIVE_UP);
        // FALSE tells Windows that the focus is already set; TRUE would move it to the first
        // control.
        return FALSE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GIVE_UP)
        {
            EndDialog(IDABORT);
            return 0;
        }
        return CDlgDevice::WindowProc(message, wParam, lParam);
    }
};
}

TEST_F(DeviceDialogTest, EscInAPageFieldClosesTheDialogAndNotItsOwner)
{
    // Declared before the dialog, so the owner outlives the window it owns.
    OwnerWindow owner;
    EscInProbeField dlg(&owner);
    // IDCANCEL means that Esc ended the dialog; IDABORT would mean that the give-up message came
    // to it first.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(owner.cancels, 0);
    EXPECT_TRUE(::IsWindow(owner.GetSafeHwnd()));
}

TEST_F(DeviceDialogTest, RunsModallyFromTheProgramsResources)
{
    SeedProbes();
    SelfClosingDevice dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.probeRows, 3);
    // The page pointer is cleared when the dialog ends, which is why the rows are counted in
    // OnInitDialog and kept in a member.
    EXPECT_EQ(dlg.m_pProbePage, nullptr);
    EXPECT_TRUE(m_boxes.All().empty());
}
