// Common dialogs: answers of the test hook (OK with values, cancel, a name too long for the
// buffer), the real colour and open dialogs closed from their hook, the layer's strings.
#include "testutil.h"

#include <afxdlgs.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Installs a hook for its lifetime; the test's function answers.
class HookScope
{
public:
    // The function is stored in a static shared by all scopes, so only one scope may be alive at a
    // time.
    explicit HookScope(std::function<INT_PTR(CCommonDialog*)> fn)
    {
        // The function is set before the hook goes in, and the destructor takes the hook out
        // before clearing it, so the hook never finds it empty.
        s_fn = std::move(fn);
        m_pfnOld = AfxSetCommonDialogHook(&Hook);
    }
    ~HookScope()
    {
        AfxSetCommonDialogHook(m_pfnOld);
        s_fn = nullptr;
    }

private:
    // The hook is a plain function pointer with no room for context, so this static function
    // passes the call on to the stored one.
    static INT_PTR AFXAPI Hook(CCommonDialog* pDlg) { return s_fn(pDlg); }
    static std::function<INT_PTR(CCommonDialog*)> s_fn;
    AFX_COMMONDIALOG_HOOK m_pfnOld;
};
std::function<INT_PTR(CCommonDialog*)> HookScope::s_fn;

// Builds a path of exactly nChars characters, for 12 or more: for 259 the loop pads up to 255 and
// ".csv" adds the last four.
CString LongName(int nChars)
{
    CString str = _T("C:\\data\\");
    while (str.GetLength() < nChars - 4)
        str += _T('x');
    return str + _T(".csv");
}
}

TEST(FileDialog, HookAnswersAsTheUserWould)
{
    struct Case
    {
        const wchar_t* name;
        INT_PTR nAnswer;
        CString strPath; // what the "user" chose; empty: nothing
        INT_PTR nResult;
        // NULL means that the path is expected to equal strPath; for the file name and the title
        // it means that they are not checked.
        const wchar_t* pathName;
        const wchar_t* fileName;
        const wchar_t* ext;
        const wchar_t* title;
        DWORD dwError;
    };
    // The extension starts at the last dot, so the first title keeps ".v1". Cancel leaves the
    // initial name in place. A buffer of 260 has to hold the terminator as well, and the row that
    // does not fit turns the user's OK into IDCANCEL with empty names and an error code.
    const Case cases[] = {
        {L"ok", IDOK, _T("C:\\数据\\报表.v1.csv"), IDOK, L"C:\\数据\\报表.v1.csv", L"报表.v1.csv", L"csv", L"报表.v1", 0},
        {L"ok without extension", IDOK, _T("D:\\VORNA_LOG"), IDOK, L"D:\\VORNA_LOG", L"VORNA_LOG", L"", L"VORNA_LOG", 0},
        {L"cancel", IDCANCEL, CString(), IDCANCEL, L"start.txt", L"start.txt", L"txt", L"start", 0},
        // 259 characters fit the 260-character buffer, 260 do not: never a cut path.
        {L"longest that fits", IDOK, LongName(259), IDOK, NULL, NULL, L"csv", NULL, 0},
        {L"too long", IDOK, LongName(260), IDCANCEL, L"", L"", L"", L"", FNERR_BUFFERTOOSMALL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFileDialog dlg(TRUE, _T("txt"), _T("start.txt"), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        _T("文本 (*.txt)|*.txt|所有文件 (*.*)|*.*||"));
        CString strFilterSeen, strDefExtSeen;
        DWORD dwFlagsSeen = 0;
        // Runs inside DoModal, when m_ofn is already filled in but the answer is not yet
        // processed. It captures locals by reference, and as hook is declared after them it is
        // destroyed first.
        HookScope hook([&](CCommonDialog* pDlg) -> INT_PTR {
            CFileDialog* pFile = DYNAMIC_DOWNCAST(CFileDialog, pDlg);
            EXPECT_EQ(&dlg, pFile);
            // The filter reaches the system in its own form: pairs ended by zeros.
            const TCHAR* p = pFile->m_ofn.lpstrFilter;
            // Each string ends with a zero and an empty string ends the list, so p moves past the
            // text and its own zero each time. The slashes only make the parts visible for the
            // comparison.
            while (*p != 0)
            {
                strFilterSeen += p;
                strFilterSeen += _T('/');
                p += wcslen(p) + 1;
            }
            strDefExtSeen = pFile->m_ofn.lpstrDefExt;
            dwFlagsSeen = pFile->m_ofn.Flags;
            if (!c.strPath.IsEmpty())
                pFile->SetResultPath(c.strPath);
            return c.nAnswer;
        });
        EXPECT_EQ(c.nResult, dlg.DoModal());
        EXPECT_EQ(CString(_T("文本 (*.txt)/*.txt/所有文件 (*.*)/*.*/")), strFilterSeen);
        EXPECT_EQ(CString(_T("txt")), strDefExtSeen);
        // The last two flags were not passed in by the test; the dialog class adds them itself.
        EXPECT_EQ((DWORD)(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLEHOOK), dwFlagsSeen);
        EXPECT_EQ(c.pathName != NULL ? CString(c.pathName) : c.strPath, dlg.GetPathName());
        if (c.fileName != NULL)
        {
            EXPECT_EQ(CString(c.fileName), dlg.GetFileName());
        }
        EXPECT_EQ(CString(c.ext), dlg.GetFileExt());
        if (c.title != NULL)
        {
            EXPECT_EQ(CString(c.title), dlg.GetFileTitle());
        }
        EXPECT_EQ(c.dwError, dlg.GetExtendedError());
    }
}

TEST(FileDialog, InitialNameTooLongIsRefusedNotCut)
{
    // 300 characters cannot fit the name buffer, so DoModal must fail before the hook is asked.
    // Otherwise the user could save under a shortened name.
    CString strLong = LongName(300);
    CFileDialog dlg(FALSE, NULL, strLong);
    int nAsked = 0;
    HookScope hook([&](CCommonDialog*) -> INT_PTR {
        nAsked++;
        return IDOK; // the user would press Save on the name shown
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(0, nAsked);
    EXPECT_EQ((DWORD)FNERR_BUFFERTOOSMALL, dlg.GetExtendedError());
    EXPECT_EQ(CString(), dlg.GetPathName());
}

TEST(ColorDialog, HookAnswersOKWithAColourOrCancel)
{
    for (INT_PTR nAnswer : {IDOK, IDCANCEL})
    {
        // Built anew for both answers, so the colour chosen with OK cannot carry over into the
        // cancel case.
        CColorDialog dlg(RGB(1, 2, 3), CC_FULLOPEN | CC_ANYCOLOR);
        DWORD dwFlagsSeen = 0;
        COLORREF clrSeen = 0;
        HookScope hook([&](CCommonDialog* pDlg) -> INT_PTR {
            CColorDialog* pColor = DYNAMIC_DOWNCAST(CColorDialog, pDlg);
            dwFlagsSeen = pColor->m_cc.Flags;
            clrSeen = pColor->m_cc.rgbResult;
            if (nAnswer == IDOK)
                pColor->SetResultColor(RGB(200, 100, 50));
            return nAnswer;
        });
        EXPECT_EQ(nAnswer, dlg.DoModal());
        // 0x102 is CC_FULLOPEN | CC_ANYCOLOR as passed in. CC_RGBINIT is added so that the initial
        // colour is used, and CC_ENABLEHOOK so that the dialog can be attached.
        EXPECT_EQ((DWORD)(0x102 | CC_RGBINIT | CC_ENABLEHOOK), dwFlagsSeen);
        EXPECT_EQ(RGB(1, 2, 3), clrSeen);
        // Cancel leaves the initial colour as the result.
        EXPECT_EQ(nAnswer == IDOK ? RGB(200, 100, 50) : RGB(1, 2, 3), dlg.GetColor());
    }
}

namespace
{
// Closes the real dialog from its WM_INITDIALOG by posting a button command to it.
template <class TBase>
class SelfClosing : public TBase
{
public:
    template <class... Args>
    explicit SelfClosing(UINT nButton, Args... args) : TBase(args...), m_nButton(nButton)
    {
    }
    // Stays false if OnInitDialog is not reached, so the tests also notice a dialog that never got
    // attached to its object.
    bool bAttached = false;

    BOOL OnInitDialog() override
    {
        // The real dialog, not the hook's child of the Explorer-style file dialog.
        bAttached = CWnd::FromHandlePermanent(this->m_hWnd) == this && ::IsWindow(this->m_hWnd) &&
                    !(::GetWindowLong(this->m_hWnd, GWL_STYLE) & WS_CHILD) &&
                    ::GetDlgItem(this->m_hWnd, m_nButton) != NULL;
        // Posted, not sent: the click waits in the queue until initialisation is over, and the
        // dialog then closes as it would for a real button press.
        this->PostMessage(WM_COMMAND, MAKEWPARAM(m_nButton, BN_CLICKED), (LPARAM)::GetDlgItem(this->m_hWnd, m_nButton));
        return TBase::OnInitDialog();
    }

private:
    UINT m_nButton;
};
}

TEST(ColorDialog, RealDialogClosedThroughItsHook)
{
    HookScope hook([](CCommonDialog*) -> INT_PTR { return 0; }); // the real dialog
    // The base arguments are deduced, so the casts are needed: a bare NULL would arrive as an
    // integer and not convert to a window pointer.
    SelfClosing<CColorDialog> dlg(IDOK, RGB(10, 20, 30), (DWORD)(CC_FULLOPEN | CC_ANYCOLOR), (CWnd*)NULL);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(dlg.bAttached);
    EXPECT_EQ(RGB(10, 20, 30), dlg.GetColor()); // OK on the initial colour
    // Once DoModal returns the window is gone, and the object must no longer hold its handle.
    EXPECT_EQ(NULL, dlg.m_hWnd);
    EXPECT_EQ(0u, dlg.GetExtendedError());
}

TEST(FileDialog, RealOpenDialogCancelledThroughItsHook)
{
    // No HookScope is installed here, so the system's dialog comes up.
    SelfClosing<CFileDialog> dlg(IDCANCEL, TRUE);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(dlg.bAttached);
    // Cancelling is not an error, so the extended code stays 0 and tells this case apart from a
    // failed dialog.
    EXPECT_EQ(0u, dlg.GetExtendedError());
    EXPECT_EQ(NULL, dlg.m_hWnd);
}

TEST(FileDialog, TheLayerStringsItsCallersLoad)
{
    struct
    {
        UINT nID;
        const wchar_t* text;
    } const strings[] = {{61440, L"Open"}, {61442, L"All Files (*.*)"}, {0xF100, L"Incorrect filename."}};
    for (const auto& s : strings)
    {
        CString str;
        // The id goes into the message because all rows share these checks.
        EXPECT_TRUE(str.LoadString(s.nID)) << s.nID;
        EXPECT_EQ(CString(s.text), str) << s.nID;
    }
}
