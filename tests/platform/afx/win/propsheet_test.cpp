// Property sheets: a modal sheet with two pages, page activation and data exchange.
#include "testres.h"
#include "testutil.h"

#include <afxdlgs.h>

#include <gtest/gtest.h>

namespace
{
class ValuePage : public CPropertyPage
{
public:
    ValuePage() : CPropertyPage(IDD_PAGE1) {}
    int m_nValue = 3;
    int nSetActive = 0;
    int nApply = 0;

    BOOL OnSetActive() override
    {
        nSetActive++;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override
    {
        nApply++;
        return CPropertyPage::OnApply();
    }

    int nCreates = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The transfer comes first so that the range check sees the text just read. When the page
        // is left, 12 fails the range 0 to 9 and the sheet stays on it, while 7 and 8 pass.
        DDX_Text(pDX, IDC_PAGE_VALUE, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 0, 9);
    }
    // Pages are attached when their window is made, so their maps see its creation.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        nCreates++;
        return CPropertyPage::OnCreate(lpCreateStruct);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ValuePage, CPropertyPage)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class OptionPage : public CPropertyPage
{
public:
    OptionPage() : CPropertyPage(IDD_PAGE2) {}
    int m_nOption = 0;
    int nSetActive = 0;

    BOOL OnSetActive() override
    {
        nSetActive++;
        return CPropertyPage::OnSetActive();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_CHECK, m_nOption); }
};

// Runs one step per idle moment of its modal loop.
class ScriptedSheet : public CPropertySheet
{
public:
    ScriptedSheet() : CPropertySheet(_T("设置")) {}
    std::vector<std::function<void(ScriptedSheet&)>> steps;
    size_t nStep = 0;

protected:
    // DoModal does not return until the sheet ends, so the test's actions run from here, one per
    // WM_KICKIDLE. With three steps the results are 1, 1 and 0; with an empty list nothing runs
    // and the result is 0.
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        // nStep moves on before the step's body runs, so a message loop entered inside a step
        // would go on to the next step instead of repeating this one.
        if (nStep < steps.size())
            steps[nStep++](*this);
        return nStep < steps.size(); // more idle time wanted while steps remain
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScriptedSheet, CPropertySheet)
    ON_MESSAGE(WM_KICKIDLE, &ScriptedSheet::OnKickIdle)
END_MESSAGE_MAP()
}

TEST(Sheets, TwoPagesExchangeTheirDataAndEndWithOK)
{
    // Must be in place before DoModal: the refused page raises a message box, and a real one would
    // wait for a user inside the modal loop.
    MessageBoxRecorder boxes;
    ScriptedSheet sheet;
    ValuePage page1;
    OptionPage page2;
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);

    CString strInitial;
    int nActiveAfterRefusal = -1;
    bool bPagesAttached = false;
    // The lambdas hold references to the locals above and run inside DoModal, so what can be read
    // only while the windows exist is copied out and checked after it returns.
    sheet.steps = {
        [&](ScriptedSheet& s) {
            bPagesAttached = CWnd::FromHandlePermanent(page1.m_hWnd) == &page1 && s.GetActivePage() == &page1;
            page1.GetDlgItemText(IDC_PAGE_VALUE, strInitial);
            page1.SetDlgItemText(IDC_PAGE_VALUE, _T("12")); // out of range: the page stays
            s.SetActivePage(1);
        },
        [&](ScriptedSheet& s) {
            // Taken one step after the attempt: index 0 shows that 12 kept the sheet on page 1.
            // The second attempt, with 7, then succeeds.
            nActiveAfterRefusal = s.GetActiveIndex();
            page1.SetDlgItemText(IDC_PAGE_VALUE, _T("7"));
            s.SetActivePage(1);
        },
        [&](ScriptedSheet& s) {
            page2.CheckDlgButton(IDC_CHECK, BST_CHECKED);
            s.PressButton(PSBTN_OK);
        },
    };

    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_TRUE(bPagesAttached);
    EXPECT_EQ(CString(_T("3")), strInitial);
    EXPECT_EQ(0, nActiveAfterRefusal);
    // One text in all: only the attempt with 12 fails the check, neither 7 nor OK raises a box.
    EXPECT_EQ(std::vector<CString>{_T("请输入一个介于 0 和 9 之间的整数。")}, boxes.texts);
    EXPECT_EQ(7, page1.m_nValue);
    EXPECT_EQ(1, page2.m_nOption);
    EXPECT_EQ(1, page1.nSetActive);
    EXPECT_EQ(1, page2.nSetActive);
    EXPECT_EQ(1, page1.nApply);
    EXPECT_EQ(1, page1.nCreates);
    EXPECT_EQ(NULL, sheet.m_hWnd);
    EXPECT_EQ(NULL, page1.m_hWnd);
}

TEST(Sheets, CancelEndsWithIDCANCEL)
{
    ScriptedSheet sheet;
    ValuePage page1;
    sheet.AddPage(&page1);
    sheet.steps = {[](ScriptedSheet& s) { s.PressButton(PSBTN_CANCEL); }};
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_EQ(3, page1.m_nValue);
}

TEST(Sheets, ModelessSheetActivatesItsPages)
{
    TestFrame frame;
    CPropertySheet sheet(_T("设置"));
    ValuePage page1;
    OptionPage page2;
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    ASSERT_TRUE(sheet.Create(&frame));
    EXPECT_EQ(&sheet, CWnd::FromHandlePermanent(sheet.m_hWnd));
    EXPECT_EQ(&page1, sheet.GetActivePage());
    EXPECT_EQ(1, page1.nCreates);
    EXPECT_EQ(1, page1.nSetActive);

    // Leaving a page reads its controls; the next page is made on first activation.
    page1.SetDlgItemText(IDC_PAGE_VALUE, _T("8"));
    EXPECT_TRUE(sheet.SetActivePage(&page2));
    EXPECT_EQ(8, page1.m_nValue);
    EXPECT_EQ(1, sheet.GetActiveIndex());
    EXPECT_EQ(1, page2.nSetActive);
    EXPECT_EQ(&page2, CWnd::FromHandlePermanent(page2.m_hWnd));

    // Done by hand while the pages still exist: locals go in reverse order, which would end both
    // pages before the sheet.
    sheet.DestroyWindow();
    EXPECT_EQ(NULL, sheet.m_hWnd);
    EXPECT_EQ(NULL, page1.m_hWnd);
}
