// Dialogs from templates: a modal dialog driven by posted messages, data exchange and
// validation, init data, PreTranslateMessage inside the modal loop, modeless dialogs.
#include "testres.h"
#include "testutil.h"

#include <gtest/gtest.h>

namespace
{
const UINT_PTR IDT_GIVE_UP = 99;

// A dialog that plays the user against itself: the test fills steps, the modal loop's idle calls
// run them in turn, and the results are read from the members and counters after DoModal returns.
// The same class also serves modeless tests, which leave steps empty and call UpdateData directly.
class DataDlg : public CDialog
{
public:
    DataDlg() : CDialog(IDD_DATA) {}

    // The starting values satisfy the checks in DoDataExchange, and the modal test sets each
    // control to something else, so a member that was not written back shows up there.
    int m_nCount = 5;
    double m_dRatio = 0.5;
    CString m_strName = _T("abc");
    int m_nCheck = 1;
    int m_nType = 1;
    int m_nRadio = 1;
    CComboBox m_combo;

    // One step per idle moment of the modal loop; each step posts what the user would do.
    std::vector<std::function<void(DataDlg&)>> steps;
    size_t nStep = 0;
    int nF5 = 0;

protected:
    // Runs in both directions: members to controls when the dialog opens, controls to members on
    // OK or UpdateData(TRUE). Each DDV call must directly follow the DDX call for its control,
    // because a failed check puts the focus on the control exchanged last. A failure leaves the
    // function by an exception, so later fields are not looked at, while earlier members already
    // hold their new values.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // The first pass ties m_combo to the control, which lets the steps call it directly.
        DDX_Control(pDX, IDC_TYPE, m_combo);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 100);
        DDX_Text(pDX, IDC_RATIO, m_dRatio);
        DDV_MinMaxDouble(pDX, m_dRatio, 0.0, 1.0);
        DDX_Text(pDX, IDC_NAME, m_strName);
        // On the way in this sets the edit control's typing limit to 8. That limit does not apply
        // to text set by the program, so the check on the way out still has work to do.
        DDV_MaxChars(pDX, m_strName, 8);
        DDX_Check(pDX, IDC_CHECK, m_nCheck);
        DDX_CBIndex(pDX, IDC_TYPE, m_nType);
        // The value is a zero-based position in the radio group that starts at IDC_RADIO1: 1 is
        // the second button, 0 the first.
        DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
    }

    BOOL OnInitDialog() override
    {
        // The base call makes the first exchange, so the controls show the members before any step
        // runs.
        CDialog::OnInitDialog();
        SetTimer(IDT_GIVE_UP, 15000, NULL); // a broken test must not hang the run
        return TRUE;
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // The test posts the key to the edit control, yet it arrives here because a queued message
        // is offered to the target's parent windows too. A sent message would skip this path.
        // Returning TRUE keeps the key from being dispatched.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5)
        {
            nF5++;
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

    // The modal loop sends this message when its queue is empty, so what one step posted has been
    // handled before the next step starts. With four steps the calls return 1, 1, 1 and 0, and the
    // 0 stops further idle calls until another message arrives.
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        // The index moves on before the step's body runs, so a nested idle call could not start
        // the same step again.
        if (nStep < steps.size())
            steps[nStep++](*this);
        return nStep < steps.size(); // more idle time wanted while steps remain
    }

    // -2 is neither IDOK, IDCANCEL nor the -1 of a failed DoModal, so a run that timed out fails
    // its result check.
    afx_msg void OnTimer(UINT_PTR) { EndDialog(-2); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DataDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &DataDlg::OnKickIdle)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CString Text(CWnd& dlg, int nID)
{
    CString str;
    dlg.GetDlgItemText(nID, str);
    return str;
}

// Posted, not sent, so that the step returns first and the modal loop then handles OK as it would
// a real click.
void PressOK(DataDlg& dlg) { dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(dlg.m_hWnd, IDOK)); }
}

TEST(Dialog, ModalDialogExchangesAndValidatesItsData)
{
    MessageBoxRecorder boxes;
    DataDlg dlg;
    // The steps keep what they see in these locals, because the controls are gone once DoModal has
    // returned.
    HWND hCountAtFailure = NULL;
    HWND hFocusAtFailure = NULL;
    UINT nLimitText = 0;
    int nComboItems = 0;
    CString strSecondItem;
    CString strInitialCount;
    dlg.steps = {
        [&](DataDlg& d) {
            // The members are in the controls; the combo items came from the init data.
            strInitialCount = Text(d, IDC_COUNT);
            nComboItems = d.m_combo.GetCount();
            d.m_combo.GetLBText(1, strSecondItem);
            nLimitText = (UINT)d.SendDlgItemMessage(IDC_NAME, EM_GETLIMITTEXT);
            d.SetDlgItemText(IDC_COUNT, _T("abc"));
            PressOK(d);
        },
        [&](DataDlg& d) {
            // The first OK has failed by now: "abc" is not an integer, so the dialog stayed open
            // and the focus went to the count.
            hCountAtFailure = ::GetDlgItem(d.m_hWnd, IDC_COUNT);
            hFocusAtFailure = ::GetFocus();
            // 500 parses as an integer but lies above 100, so this OK fails in the range check and
            // gives the second prompt.
            d.SetDlgItemText(IDC_COUNT, _T("500"));
            PressOK(d);
        },
        [&](DataDlg& d) {
            // The blanks around 7 are accepted. Count and ratio pass, and the nine characters of
            // the name cause the third prompt.
            d.SetDlgItemText(IDC_COUNT, _T(" 7 "));
            d.SetDlgItemText(IDC_RATIO, _T("0.25"));
            d.SetDlgItemText(IDC_NAME, _T("123456789")); // one more than the limit
            PressOK(d);
        },
        [&](DataDlg& d) {
            d.SetDlgItemText(IDC_NAME, _T("好名字"));
            d.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
            d.CheckRadioButton(IDC_RADIO1, IDC_RADIO2, IDC_RADIO1);
            d.m_combo.SetCurSel(0);
            ::PostMessage(::GetDlgItem(d.m_hWnd, IDC_COUNT), WM_KEYDOWN, VK_F5, 0);
            // Posted after the F5 key, so the key passes through the loop before OK closes the
            // dialog.
            PressOK(d);
        },
    };

    EXPECT_EQ(IDOK, dlg.DoModal());

    EXPECT_EQ(CString(_T("5")), strInitialCount);
    EXPECT_EQ(2, nComboItems);
    EXPECT_EQ(CString(_T("伽玛")), strSecondItem);
    EXPECT_EQ(8u, nLimitText);
    // One prompt for each of the three refused OKs, in order; the fourth OK adds none.
    std::vector<CString> expectedPrompts = {_T("请输入一个整数。"), _T("请输入一个介于 1 和 100 之间的整数。"),
                                            _T("请输入不超过 8 个字符。")};
    EXPECT_EQ(expectedPrompts, boxes.texts);
    EXPECT_EQ(hCountAtFailure, hFocusAtFailure);
    EXPECT_EQ(1, dlg.nF5); // the key went through PreTranslateMessage inside the modal loop

    EXPECT_EQ(7, dlg.m_nCount);
    EXPECT_DOUBLE_EQ(0.25, dlg.m_dRatio);
    EXPECT_EQ(CString(_T("好名字")), dlg.m_strName);
    EXPECT_EQ(0, dlg.m_nCheck);
    EXPECT_EQ(0, dlg.m_nType);
    EXPECT_EQ(0, dlg.m_nRadio);
    EXPECT_EQ(NULL, dlg.m_hWnd);
    EXPECT_EQ(NULL, dlg.m_combo.m_hWnd);
}

TEST(Dialog, CancelLeavesTheMembersAlone)
{
    MessageBoxRecorder boxes;
    DataDlg dlg;
    dlg.steps = {[](DataDlg& d) {
        // 99 would pass validation, so the unchanged 5 shows that Cancel makes no exchange at all.
        d.SetDlgItemText(IDC_COUNT, _T("99"));
        d.PostMessage(WM_COMMAND, IDCANCEL);
    }};
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(5, dlg.m_nCount);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(Dialog, RealNumbersRejectTrailingGarbage)
{
    MessageBoxRecorder boxes;
    DataDlg dlg;
    // Starts as true so that the test also fails if the step never runs.
    bool bFirstOk = true;
    dlg.steps = {
        [&](DataDlg& d) {
            d.SetDlgItemText(IDC_RATIO, _T("0.5x"));
            bFirstOk = d.UpdateData(TRUE) != FALSE;
            d.PostMessage(WM_COMMAND, IDCANCEL);
        },
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_FALSE(bFirstOk);
    EXPECT_EQ(std::vector<CString>{_T("请输入一个数字。")}, boxes.texts);
}

TEST(Dialog, RangesTakeTheirBoundsAndRefuseJustOutside)
{
    // The count must lie in 1..100, the ratio in 0..1.
    struct
    {
        // Each refused row breaks only one of the two fields, so exactly one prompt is expected
        // for it.
        const TCHAR* count;
        const TCHAR* ratio;
        bool accepted;
        const TCHAR* prompt;
    } cases[] = {
        {_T("1"), _T("0.5"), true, NULL},
        {_T("100"), _T("0.5"), true, NULL},
        {_T("0"), _T("0.5"), false, _T("请输入一个介于 1 和 100 之间的整数。")},
        {_T("101"), _T("0.5"), false, _T("请输入一个介于 1 和 100 之间的整数。")},
        {_T("5"), _T("0"), true, NULL},
        {_T("5"), _T("1"), true, NULL},
        {_T("5"), _T("-1"), false, _T("请输入一个介于 0 和 1 之间的数字。")},
        {_T("5"), _T("2"), false, _T("请输入一个介于 0 和 1 之间的数字。")},
        {_T("5"), _T("1.000001"), false, _T("请输入一个介于 0 和 1 之间的数字。")},
    };
    TestFrame frame;
    for (const auto& c : cases)
    {
        // A new recorder and dialog for each row keep prompts and members of one case out of the
        // next.
        MessageBoxRecorder boxes;
        DataDlg dlg;
        ASSERT_TRUE(dlg.Create(MAKEINTRESOURCE(IDD_DATA), &frame));
        dlg.SetDlgItemText(IDC_COUNT, c.count);
        dlg.SetDlgItemText(IDC_RATIO, c.ratio);
        EXPECT_EQ(c.accepted, dlg.UpdateData(TRUE) != FALSE) << c.count << " " << c.ratio;
        if (c.accepted)
        {
            EXPECT_TRUE(boxes.texts.empty());
            EXPECT_EQ(_ttoi(c.count), dlg.m_nCount);
            EXPECT_DOUBLE_EQ(_tstof(c.ratio), dlg.m_dRatio);
        }
        else
        {
            EXPECT_EQ(std::vector<CString>{c.prompt}, boxes.texts) << c.count << " " << c.ratio;
        }
        dlg.DestroyWindow();
    }
}

TEST(Dialog, ModelessDialogFromATemplateName)
{
    TestFrame frame;
    DataDlg dlg;
    ASSERT_TRUE(dlg.Create(MAKEINTRESOURCE(IDD_DATA), &frame));
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(dlg.m_hWnd));
    EXPECT_EQ(CString(_T("0.5")), Text(dlg, IDC_RATIO));
    // Create fills the combo box from the template's init data just as DoModal does.
    EXPECT_EQ(2, dlg.m_combo.GetCount());
    dlg.SetDlgItemText(IDC_COUNT, _T("12"));
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(12, dlg.m_nCount);
    dlg.DestroyWindow();
    EXPECT_EQ(NULL, dlg.m_hWnd);
}

namespace
{
// Moves itself in OnInitDialog when given a place.
class PlacedDlg : public CDialog
{
public:
    PlacedDlg() : CDialog(IDD_DATA) {}
    bool bPlaceItself = false;

protected:
    BOOL OnInitDialog() override
    {
        // The base call comes first; the move after it is the dialog's own choice of place, which
        // centring must respect.
        CDialog::OnInitDialog();
        if (bPlaceItself)
            SetWindowPos(NULL, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
};
}

TEST(Dialog, PopupDialogsOpenCentredUnlessTheyPlaceThemselves)
{
    TestFrame frame; // hidden: the dialog centres on the work area instead
    MONITORINFO mi = {sizeof(mi)};
    ::GetMonitorInfo(::MonitorFromWindow(frame.m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
    const CRect rcWork(mi.rcWork);
    for (bool bPlaceItself : {false, true})
    {
        PlacedDlg dlg;
        dlg.bPlaceItself = bPlaceItself;
        ASSERT_TRUE(dlg.Create(IDD_DATA, &frame));
        CRect rc;
        dlg.GetWindowRect(&rc);
        if (bPlaceItself)
        {
            EXPECT_EQ(CPoint(10, 20), rc.TopLeft());
        }
        else
        {
            // Halving whole pixels can shift the centre by one: in an area 1920 wide, a dialog 301
            // wide with its left edge at 809 has its centre at (809 + 1110) / 2 = 959, not 960.
            EXPECT_NEAR(rcWork.CenterPoint().x, rc.CenterPoint().x, 1);
            EXPECT_NEAR(rcWork.CenterPoint().y, rc.CenterPoint().y, 1);
        }
        dlg.DestroyWindow();
    }
}

TEST(Dialog, MissingTemplateFailsCleanly)
{
    CDialog dlg(4711);
    EXPECT_EQ(-1, dlg.DoModal());
}

// ---- Parsing of numbers in DDX_Text ------------------------------------------------------------
namespace
{
// A modeless dialog whose exchange is given by the test.
class ExchangeDlg : public CDialog
{
public:
    std::function<void(CDataExchange*)> exchange;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Create already makes an exchange before the test has set the function, and calling an
        // empty std::function throws.
        if (exchange)
            exchange(pDX);
    }
};

struct ParseCase
{
    const TCHAR* pszText;
    bool bAccepted;
};
}

TEST(DataExchange, NumbersAreParsedStrictly)
{
    MessageBoxRecorder boxes;
    ExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA, NULL));

    int nInt = 0;
    UINT nUInt = 0;
    double dReal = 0;
    // 2147483647 is the largest int and the next number must be refused, not wrapped. Empty text
    // is an error, not 0.
    const ParseCase intCases[] = {{_T("42"), true}, {_T(" -7 "), true}, {_T("2147483647"), true},
                                  {_T("2147483648"), false}, {_T("4x"), false}, {_T(""), false}, {_T("1.5"), false}};
    for (const ParseCase& c : intCases)
    {
        dlg.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_COUNT, nInt); };
        dlg.SetDlgItemText(IDC_COUNT, c.pszText);
        EXPECT_EQ(c.bAccepted, dlg.UpdateData(TRUE) != FALSE) << "int: " << (LPSTR)CW2A(c.pszText, CP_UTF8);
    }
    // The C library's unsigned parsing would turn "-1" into 4294967295, so the minus sign has to
    // be refused separately. A plus sign is allowed.
    const ParseCase uintCases[] = {{_T("4294967295"), true}, {_T("-1"), false}, {_T("+3"), true}};
    for (const ParseCase& c : uintCases)
    {
        dlg.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_COUNT, nUInt); };
        dlg.SetDlgItemText(IDC_COUNT, c.pszText);
        EXPECT_EQ(c.bAccepted, dlg.UpdateData(TRUE) != FALSE) << "UINT: " << (LPSTR)CW2A(c.pszText, CP_UTF8);
    }
    const ParseCase realCases[] = {{_T("0.125"), true}, {_T("-1e3"), true}, {_T("1,5"), false}, {_T("abc"), false}};
    for (const ParseCase& c : realCases)
    {
        dlg.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_RATIO, dReal); };
        dlg.SetDlgItemText(IDC_RATIO, c.pszText);
        EXPECT_EQ(c.bAccepted, dlg.UpdateData(TRUE) != FALSE) << "double: " << (LPSTR)CW2A(c.pszText, CP_UTF8);
    }
    // The last accepted texts were "-1e3" and "+3"; the refused "1,5" and "abc" after the former
    // left dReal alone.
    EXPECT_EQ(-1000.0, dReal);
    EXPECT_EQ(3u, nUInt);

    // Doubles go into the control with 15 significant digits.
    dReal = 0.1;
    // With 17 digits the double nearest to 0.1 would show as 0.10000000000000001; 15 digits give
    // 0.1.
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_RATIO, dReal); };
    dlg.UpdateData(FALSE);
    CString strText;
    dlg.GetDlgItemText(IDC_RATIO, strText);
    EXPECT_EQ(CString(_T("0.1")), strText);
    dlg.DestroyWindow();
}

TEST(DataExchange, ComboTextSelectsOrShowsTheText)
{
    ExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA, NULL));
    CString strValue = _T("伽玛");
    dlg.exchange = [&](CDataExchange* pDX) { DDX_CBString(pDX, IDC_TYPE, strValue); };
    dlg.UpdateData(FALSE);
    EXPECT_EQ(1, (int)dlg.SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL));
    // Emptied so that the text found afterwards can only have come from the control.
    strValue.Empty();
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(CString(_T("伽玛")), strValue);
    dlg.DestroyWindow();
}
