// The tooltip manager (controls per type, their parameters, owners told to rebuild), the
// toolkit tooltip's record, and the shell manager.
#include <gtest/gtest.h>

#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShellManager.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPTooltipManager.h"
#include "test_support.h"

#include <string.h>

#include <string>
#include <vector>

using namespace qvtp_test;

namespace
{
// A tooltip class that is not the toolkit's.
class PlainTip : public CToolTipCtrl
{
    // DECLARE_DYNCREATE gives the class a runtime class that can create objects, so a test can
    // register RUNTIME_CLASS(PlainTip) and have the manager build one without knowing the type.
    DECLARE_DYNCREATE(PlainTip)
};
IMPLEMENT_DYNCREATE(PlainTip, CToolTipCtrl)

// A toolkit tooltip that records the titles it is given (Wine answers no TTM_GETTITLE).
class TitledTip : public CQVTPToolTipCtrl
{
    DECLARE_DYNCREATE(TitledTip)
public:
    // Records first and then lets Default() pass the message on with its original parameters, so
    // the control still gets its title and icon.
    LRESULT OnSetTitle(WPARAM wParam, LPARAM lParam)
    {
        icons.push_back((UINT)wParam);
        // A null title is kept as a marker so that it can't be taken for an empty one; ToolTexts
        // relies on this when it expects an empty string for a cleared title.
        titles.push_back(lParam != 0 ? (LPCWSTR)lParam : L"<null>");
        return Default();
    }
    // Grows in step with titles: the same index in both belongs to the same message.
    std::vector<UINT> icons;
    std::vector<std::wstring> titles;
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TitledTip, CQVTPToolTipCtrl)
BEGIN_MESSAGE_MAP(TitledTip, CQVTPToolTipCtrl)
    ON_MESSAGE(TTM_SETTITLEW, &TitledTip::OnSetTitle)
END_MESSAGE_MAP()

// An owner that rebuilds its tooltip when told, as toolkit windows do.
class Owner : public CWnd
{
public:
    // The tip goes before the window that owns it, because Windows destroys owned windows together
    // with their owner. In tests that keep the tip in a local variable pTip is still NULL here.
    // Tests with a manager declare it ahead of their owners, so it still exists when this runs.
    ~Owner() override
    {
        CQVTPTooltipManager::DestroyTooltipControl(pTip);
        DestroyWindow();
    }
    // wParam is a mask of the types that changed. Each message is recorded, but the tip is rebuilt
    // only if the owner's own type bit is in the mask; MakeTooltipControl then replaces the
    // control that pTip holds.
    LRESULT OnUpdateTooltips(WPARAM wParam, LPARAM)
    {
        masks.push_back((UINT)wParam);
        if (wParam & nType)
            CQVTPTooltipManager::MakeTooltipControl(pTip, this, nType);
        return 0;
    }
    CToolTipCtrl* pTip = NULL;
    // Must be a single type bit, since it is also passed to MakeTooltipControl.
    UINT nType = QVTP_TOOLTIP_TYPE_TOOLBAR;
    std::vector<UINT> masks;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Owner, CWnd)
    ON_REGISTERED_MESSAGE(QVTM_UPDATETOOLTIPS, &Owner::OnUpdateTooltips)
END_MESSAGE_MAP()

BOOL MakeOwner(Owner& w, DWORD dwExStyle = 0)
{
    // The popup has no WS_VISIBLE, so the owner never appears on screen; the tests need just its
    // handle and its extended style.
    return w.CreateEx(dwExStyle, EnsureWindowClass(_T("QVTPTipOwner")), _T("owner"), WS_POPUP, 10, 10, 200, 100, NULL,
                      NULL);
}

// MaxTooltipWidth is global state that outlives a test. Restoring it in TearDown works even when a
// failed ASSERT leaves the test body early.
class TooltipTest : public ::testing::Test
{
protected:
    void SetUp() override { savedWidth = qvtpGlobalData.MaxTooltipWidth; }
    void TearDown() override { qvtpGlobalData.MaxTooltipWidth = savedWidth; }
    int savedWidth = -1;
};
} // namespace

TEST(TooltipSettings, NineteenFieldsWithTheirDefaults)
{
    // The record is read as a plain run of 32-bit values, so this table fixes the order of the
    // fields as well as their defaults. Moving or inserting a field in CQVTPTooltipSettings fails
    // here even if each default stays the same.
    const int expected[19] = {0, 1, 1, 200, 0, 1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    CQVTPTooltipSettings s;
    int fields[19];
    memcpy(fields, &s, sizeof(fields));
    for (int i = 0; i < 19; i++)
        EXPECT_EQ(expected[i], fields[i]) << "field " << i + 1;

    // Copied as a whole, the untagged fields too.
    s.m_nAutomaticDelay = 700;
    s.m_bFromVisualManager = TRUE;
    s.m_nMaxDescrWidth = 33;
    CQVTPTooltipSettings t;
    t = s;
    EXPECT_EQ(0, memcmp(&s, &t, sizeof(s)));
}

TEST_F(TooltipTest, WithoutManagerPlainControls)
{
    // The rest of the test holds only without a manager: one that is still alive could supply
    // another tooltip class.
    ASSERT_EQ(nullptr, g_pQVTPTooltipManager);
    Owner owner;
    ASSERT_TRUE(MakeOwner(owner));
    qvtpGlobalData.MaxTooltipWidth = -1;

    // Starts as NULL because MakeTooltipControl takes the pointer by reference and treats a
    // control already in it as one to be replaced.
    CToolTipCtrl* pTip = NULL;
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(pTip, &owner, QVTP_TOOLTIP_TYPE_BUTTON));
    ASSERT_NE(nullptr, pTip);
    EXPECT_FALSE(pTip->IsKindOf(RUNTIME_CLASS(CQVTPToolTipCtrl)));
    EXPECT_TRUE(::IsWindow(pTip->m_hWnd));
    EXPECT_EQ(owner.m_hWnd, ::GetWindow(pTip->m_hWnd, GW_OWNER));
    EXPECT_EQ((DWORD)(TTS_ALWAYSTIP | TTS_NOPREFIX), pTip->GetStyle() & (TTS_ALWAYSTIP | TTS_NOPREFIX));
    EXPECT_EQ(-1, pTip->GetMaxTipWidth());

    // The handle is saved because the second call puts a new control in pTip, leaving no other way
    // to ask about the old window.
    HWND hOld = pTip->m_hWnd;
    qvtpGlobalData.MaxTooltipWidth = 250;
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(pTip, &owner, QVTP_TOOLTIP_TYPE_BUTTON));
    EXPECT_FALSE(::IsWindow(hOld)); // the old control went first
    EXPECT_EQ(250, pTip->GetMaxTipWidth());

    CQVTPTooltipManager::DestroyTooltipControl(pTip);
    EXPECT_EQ(nullptr, pTip);
}

TEST_F(TooltipTest, OnlySingleTypeBits)
{
    Owner owner;
    ASSERT_TRUE(MakeOwner(owner));
    // Covers no bit at all, two bits (3 is bits 0 and 1), the bit just past the last type, and a
    // full mask. Such masks may name several types when parameters are set or owners are told, but
    // a control is made for exactly one.
    for (UINT nType : {0u, 3u, 1u << 14, 0xFFFFu})
    {
        CToolTipCtrl* pTip = NULL;
        EXPECT_FALSE(CQVTPTooltipManager::MakeTooltipControl(pTip, &owner, nType)) << nType;
        EXPECT_EQ(nullptr, pTip) << nType;
    }
    // No tooltip window was made for the owner.
    EXPECT_EQ(NULL, ::FindWindowEx(NULL, NULL, TOOLTIPS_CLASS, NULL) != NULL &&
                        ::GetWindow(::FindWindowEx(NULL, NULL, TOOLTIPS_CLASS, NULL), GW_OWNER) == owner.m_hWnd);
    CToolTipCtrl* pTip = NULL;
    EXPECT_TRUE(CQVTPTooltipManager::MakeTooltipControl(pTip, &owner, 1u << 13)); // the last type
    CQVTPTooltipManager::DestroyTooltipControl(pTip);
}

TEST_F(TooltipTest, ManagerMakesTheRegisteredClassWithItsParameters)
{
    CQVTPTooltipManager manager;
    EXPECT_EQ(&manager, g_pQVTPTooltipManager);
    CQVTPTooltipSettings params;
    params.m_nMaxDescrWidth = 321;
    params.m_bFromVisualManager = TRUE;
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CQVTPToolTipCtrl), &params);
    // SetTypeParams takes a mask of type bits, while GetTypeParams and GetTypeClass take an index
    // from 0 to QVTP_TOOLTIP_TYPES - 1.
    for (int i = 0; i < QVTP_TOOLTIP_TYPES; i++)
    {
        EXPECT_EQ(321, manager.GetTypeParams(i).m_nMaxDescrWidth) << i;
        EXPECT_EQ(RUNTIME_CLASS(CQVTPToolTipCtrl), manager.GetTypeClass(i)) << i;
    }

    Owner owner;
    ASSERT_TRUE(MakeOwner(owner));
    CToolTipCtrl* pTip = NULL;
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(pTip, &owner, QVTP_TOOLTIP_TYPE_TAB));
    // An ASSERT rather than an EXPECT, since the casts below are valid only for this class.
    ASSERT_TRUE(pTip->IsKindOf(RUNTIME_CLASS(CQVTPToolTipCtrl)));
    EXPECT_EQ(321, static_cast<CQVTPToolTipCtrl*>(pTip)->GetParams().m_nMaxDescrWidth);
    EXPECT_TRUE(static_cast<CQVTPToolTipCtrl*>(pTip)->GetParams().m_bFromVisualManager);

    // The owner is listed once however many controls it gets; destroying takes it out.
    CToolTipCtrl* pSecond = NULL;
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(pSecond, &owner, QVTP_TOOLTIP_TYPE_TOOLBAR));
    ASSERT_EQ(1, (int)manager.GetOwners().GetCount());
    EXPECT_EQ(owner.m_hWnd, manager.GetOwners().GetHead());
    CQVTPTooltipManager::DestroyTooltipControl(pSecond);
    CQVTPTooltipManager::DestroyTooltipControl(pTip);
    // Checked after both controls are gone; the test says nothing about the list between the two
    // calls.
    EXPECT_EQ(0, (int)manager.GetOwners().GetCount());

    // A type outside the mask keeps its record.
    CQVTPTooltipSettings other;
    other.m_nMaxDescrWidth = 99;
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_TAB | QVTP_TOOLTIP_TYPE_RIBBON, RUNTIME_CLASS(CQVTPToolTipCtrl), &other);
    EXPECT_EQ(99, manager.GetTypeParams(2).m_nMaxDescrWidth);
    EXPECT_EQ(99, manager.GetTypeParams(9).m_nMaxDescrWidth);
    EXPECT_EQ(321, manager.GetTypeParams(1).m_nMaxDescrWidth);
}

TEST_F(TooltipTest, ForeignClassesGetDefaultParametersOrFail)
{
    CQVTPTooltipManager manager;
    CQVTPTooltipSettings params;
    params.m_nMaxDescrWidth = 321;
    // Registers a toolkit class with 321 first, so that the 200 found below proves the record was
    // reset to its default and not merely left unset.
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_TOOLBAR, RUNTIME_CLASS(CQVTPToolTipCtrl), &params);

    // Not a toolkit tooltip: the parameters given are ignored, the class is registered.
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_TOOLBAR, RUNTIME_CLASS(PlainTip), &params);
    EXPECT_EQ(200, manager.GetTypeParams(1).m_nMaxDescrWidth);
    EXPECT_EQ(RUNTIME_CLASS(PlainTip), manager.GetTypeClass(1));
    Owner owner;
    ASSERT_TRUE(MakeOwner(owner));
    CToolTipCtrl* pTip = NULL;
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(pTip, &owner, QVTP_TOOLTIP_TYPE_TOOLBAR));
    EXPECT_TRUE(pTip->IsKindOf(RUNTIME_CLASS(PlainTip)));
    CQVTPTooltipManager::DestroyTooltipControl(pTip);

    // A class that makes no tooltip control at all: failure, nothing left behind.
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_TOOLBAR, RUNTIME_CLASS(CWnd), NULL);
    // CWnd can be created dynamically, so the failure comes from the object not being a tooltip
    // control. The owner must not be listed after a failed call.
    EXPECT_FALSE(CQVTPTooltipManager::MakeTooltipControl(pTip, &owner, QVTP_TOOLTIP_TYPE_TOOLBAR));
    EXPECT_EQ(nullptr, pTip);
    EXPECT_EQ(0, (int)manager.GetOwners().GetCount());
}

TEST_F(TooltipTest, OwnersAreToldToRebuild)
{
    CQVTPTooltipManager manager;
    Owner a, b, gone;
    ASSERT_TRUE(MakeOwner(a));
    ASSERT_TRUE(MakeOwner(b));
    ASSERT_TRUE(MakeOwner(gone));
    b.nType = QVTP_TOOLTIP_TYPE_TAB;
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(a.pTip, &a, a.nType));
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(b.pTip, &b, b.nType));
    // Kept outside the Owner so that its destructor doesn't pass this tip to
    // DestroyTooltipControl; the test deletes the object itself.
    CToolTipCtrl* pGoneTip = NULL;
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(pGoneTip, &gone, QVTP_TOOLTIP_TYPE_TAB));
    // Destroyed without DestroyTooltipControl: stays listed, skipped.
    gone.DestroyWindow();
    // The tip's window went with its owner, but the C++ object is still there and has to be freed.
    delete pGoneTip;
    EXPECT_EQ(3, (int)manager.GetOwners().GetCount());

    // a rebuilds its toolbar tip while being told: the list changes under the loop.
    HWND hOldTip = a.pTip->m_hWnd;
    CQVTPTooltipSettings params;
    params.m_nMaxDescrWidth = 77;
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_TOOLBAR, RUNTIME_CLASS(CQVTPToolTipCtrl), &params);
    // Exactly one message, although the rebuild takes a out of the list and puts it back while the
    // owners are being told: a must not be visited twice.
    ASSERT_EQ(1u, a.masks.size());
    EXPECT_EQ((UINT)QVTP_TOOLTIP_TYPE_TOOLBAR, a.masks[0]);
    // b is told as well, because the message goes to the listed owners whatever their type. Its
    // handler finds no common bit between the toolbar mask and its tab type and leaves its tip
    // alone.
    ASSERT_EQ(1u, b.masks.size());
    EXPECT_EQ((UINT)QVTP_TOOLTIP_TYPE_TOOLBAR, b.masks[0]);
    EXPECT_NE(hOldTip, a.pTip->m_hWnd);
    ASSERT_TRUE(a.pTip->IsKindOf(RUNTIME_CLASS(CQVTPToolTipCtrl)));
    EXPECT_EQ(77, static_cast<CQVTPToolTipCtrl*>(a.pTip)->GetParams().m_nMaxDescrWidth);
    EXPECT_FALSE(b.pTip->IsKindOf(RUNTIME_CLASS(CQVTPToolTipCtrl))); // b's type was not touched

    manager.RefreshLiveTooltips();
    ASSERT_EQ(2u, b.masks.size());
    // A refresh names all 16 low bits, so b's tab type matches this time and its tip is rebuilt,
    // again as a plain control.
    EXPECT_EQ(0xFFFFu, b.masks[1]);
    EXPECT_TRUE(b.pTip->IsKindOf(RUNTIME_CLASS(CToolTipCtrl)));
}

TEST_F(TooltipTest, RightToLeftOwnerGetsRightToLeftTip)
{
    Owner rtl, ltr;
    ASSERT_TRUE(MakeOwner(rtl, WS_EX_LAYOUTRTL));
    ASSERT_TRUE(MakeOwner(ltr));
    // No manager exists in this test, so the tip has to follow its owner's layout without one.
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(rtl.pTip, &rtl, QVTP_TOOLTIP_TYPE_DEFAULT));
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(ltr.pTip, &ltr, QVTP_TOOLTIP_TYPE_DEFAULT));
    EXPECT_TRUE((rtl.pTip->GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    EXPECT_FALSE((ltr.pTip->GetExStyle() & WS_EX_LAYOUTRTL) != 0);
}

TEST_F(TooltipTest, ToolTexts)
{
    CQVTPTooltipManager manager;
    CQVTPTooltipSettings balloon;
    balloon.m_bBalloonTooltip = TRUE;
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CQVTPToolTipCtrl), NULL);
    // Comes after the call for all types, which would otherwise overwrite the ribbon record. The
    // ribbon type is now a balloon and the others have default records.
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_RIBBON, RUNTIME_CLASS(TitledTip), &balloon);
    Owner owner;
    ASSERT_TRUE(MakeOwner(owner));
    CToolTipCtrl* pTip = NULL;
    ASSERT_TRUE(CQVTPTooltipManager::MakeTooltipControl(pTip, &owner, QVTP_TOOLTIP_TYPE_RIBBON));
    ASSERT_TRUE(pTip->IsKindOf(RUNTIME_CLASS(TitledTip)));
    TitledTip* pOurs = static_cast<TitledTip*>(pTip);
    EXPECT_TRUE((pTip->GetStyle() & TTS_BALLOON) != 0);

    // Plain type: the label is the text; the description goes to the control.
    TOOLINFO ti = {};
    // The type passed here, not the one the control was made for, decides how the texts are split.
    // That lets one ribbon control serve for both the plain and the balloon case.
    CQVTPTooltipManager::SetToolTexts(&ti, pTip, QVTP_TOOLTIP_TYPE_TOOLBAR, _T("保存"), _T("Save\tthe file"));
    ASSERT_NE(nullptr, ti.lpszText);
    EXPECT_STREQ(L"保存", ti.lpszText);
    // The text is a heap copy that belongs to the caller and is released with free(). It has to go
    // before the next call, which stores a new pointer in ti.
    free(ti.lpszText);
    // The tab is turned into four spaces, so the 13 characters passed in become 16.
    EXPECT_EQ(CString(_T("Save    the file")), pOurs->GetDescription());
    EXPECT_TRUE(pOurs->titles.empty());

    // Balloon type: label as title, description as text.
    CQVTPTooltipManager::SetToolTexts(&ti, pTip, QVTP_TOOLTIP_TYPE_RIBBON, _T("保存"), _T("Save the file"));
    EXPECT_STREQ(L"Save the file", ti.lpszText);
    free(ti.lpszText);
    ASSERT_EQ(1u, pOurs->titles.size());
    EXPECT_EQ(std::wstring(L"保存"), pOurs->titles[0]);
    EXPECT_EQ(1u, pOurs->icons[0]);

    // Balloon without description: the title is cleared, the label is the text.
    CQVTPTooltipManager::SetToolTexts(&ti, pTip, QVTP_TOOLTIP_TYPE_RIBBON, _T("打开"), _T(""));
    EXPECT_STREQ(L"打开", ti.lpszText);
    free(ti.lpszText);
    ASSERT_EQ(2u, pOurs->titles.size());
    EXPECT_EQ(std::wstring(), pOurs->titles[1]);
    EXPECT_EQ(1u, pOurs->icons[1]);

    // Not a single type: nothing is touched.
    ti.lpszText = NULL;
    CQVTPTooltipManager::SetToolTexts(&ti, pTip, 3, _T("x"), NULL);
    EXPECT_EQ(nullptr, ti.lpszText);
    CQVTPTooltipManager::DestroyTooltipControl(pTip);
}

TEST_F(TooltipTest, ToolkitTooltipDelaysAndBalloon)
{
    Owner owner;
    ASSERT_TRUE(MakeOwner(owner));
    CQVTPToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner, TTS_ALWAYSTIP));
    // Read before any record is applied, as the value to which the control must later return.
    const int nDefaultInitial = tip.GetDelayTime(TTDT_INITIAL);

    CQVTPTooltipSettings p;
    p.m_nInitialDelay = 1234;
    p.m_nAutoPopDelay = 4321;
    tip.SetParams(&p);
    EXPECT_EQ(1234, tip.GetDelayTime(TTDT_INITIAL));
    EXPECT_EQ(4321, tip.GetDelayTime(TTDT_AUTOPOP));

    // The automatic delay wins over the three others.
    p.m_nAutomaticDelay = 600;
    tip.SetParams(&p);
    EXPECT_EQ(600, tip.GetDelayTime(TTDT_INITIAL));
    EXPECT_EQ(6000, tip.GetDelayTime(TTDT_AUTOPOP));

    // Back to a record without delays: the control's own defaults return.
    CQVTPTooltipSettings balloon;
    balloon.m_bBalloonTooltip = TRUE;
    // The control keeps delays once they are set, so a record without any has to reset them
    // actively.
    tip.SetParams(&balloon);
    EXPECT_EQ(nDefaultInitial, tip.GetDelayTime(TTDT_INITIAL));
    EXPECT_TRUE((tip.GetStyle() & TTS_BALLOON) != 0);
    // NULL stands for a default record, which takes the balloon style off the live window again.
    tip.SetParams(NULL);
    EXPECT_FALSE((tip.GetStyle() & TTS_BALLOON) != 0);
    tip.DestroyWindow();
}

// ---- Shell manager -----------------------------------------------------------------------------
namespace
{
// Confirms the folder dialog once it shows the selection; records the selection's text.
int g_browseAnswer = IDOK;
LPITEMIDLIST g_browseSelect = NULL; // selected before the answer when set
// Runs on the test's thread from the message loop of the modal dialog, which is how a test blocked
// in BrowseForFolder can still answer it. Until a visible dialog is found it returns with the
// timer running and tries again at the next tick. Once found, the timer is stopped first so that
// the dialog is answered once.
void CALLBACK ConfirmBrowse(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hDlg = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(),
                        [](HWND h, LPARAM lp) -> BOOL {
                            TCHAR cls[32] = {};
                            ::GetClassName(h, cls, 32);
                            // #32770 is the window class of standard Windows dialogs. Hidden ones
                            // are passed over, so the answer waits until the dialog is shown.
                            if (::IsWindowVisible(h) && lstrcmp(cls, _T("#32770")) == 0)
                            {
                                *(HWND*)lp = h;
                                return FALSE;
                            }
                            return TRUE;
                        },
                        (LPARAM)&hDlg);
    if (hDlg == NULL)
        return;
    ::KillTimer(NULL, idEvent);
    // FALSE in wParam says that lParam is an item list and not a path string. The selection is
    // sent and the button click is posted, so the selection is in place before the click is
    // handled.
    if (g_browseSelect != NULL)
        ::SendMessage(hDlg, BFFM_SETSELECTION, FALSE, (LPARAM)g_browseSelect);
    ::PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(g_browseAnswer, BN_CLICKED), 0);
}
} // namespace

TEST(ShellManager, AllocatorAndGlobalPointer)
{
    // Declared before the manager so that COM is ready first and is shut down after the manager is
    // gone.
    ComScope com;
    EXPECT_EQ(nullptr, g_pQVTPShellManager);
    {
        // The inner block ends the manager's life before the test does, so that the reset of the
        // global pointer can be checked.
        CQVTPShellManager shell;
        EXPECT_EQ(&shell, g_pQVTPShellManager);
        ASSERT_NE(nullptr, shell.GetAllocator());
        shell.FreeItemList(NULL); // ignored
        LPITEMIDLIST pidl = NULL;
        ASSERT_EQ(S_OK, ::SHGetSpecialFolderLocation(NULL, CSIDL_WINDOWS, &pidl));
        // The list was allocated by the shell, so this also checks that the manager's allocator
        // fits memory handed out by shell calls.
        shell.FreeItemList(pidl);
    }
    EXPECT_EQ(nullptr, g_pQVTPShellManager);
}

TEST(ShellManager, BrowseStartsAtTheInitialFolder)
{
    ComScope com;
    CQVTPShellManager shell;
    TCHAR szWindows[MAX_PATH];
    ::GetWindowsDirectory(szWindows, MAX_PATH);

    struct Case
    {
        int answer;
        BOOL result;
    } cases[] = {{IDOK, TRUE}, {IDCANCEL, FALSE}};
    for (const Case& c : cases)
    {
        g_browseAnswer = c.answer;
        // Must be set before BrowseForFolder, which doesn't return until the dialog is closed. No
        // window is given, so the tick reaches ConfirmBrowse directly from the dialog's message
        // loop.
        UINT_PTR timer = ::SetTimer(NULL, 0, 100, ConfirmBrowse);
        // The folder and the image start with values that the dialog wouldn't return, so a
        // cancelled call can be seen to leave both untouched.
        CString strFolder = _T("unchanged");
        int nImage = -7;
        BOOL bResult = shell.BrowseForFolder(strFolder, NULL, szWindows, _T("选择文件夹"),
                                             BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, &nImage);
        ::KillTimer(NULL, timer);
        EXPECT_EQ(c.result, bResult) << c.answer;
        if (c.result)
        {
            // Paths are compared without case, since the shell may spell the same folder
            // differently. g_browseSelect is NULL here, so the folder returned is the one the
            // dialog started with.
            EXPECT_EQ(0, CString(szWindows).CompareNoCase(strFolder)) << CStringA(strFolder).GetString();
            EXPECT_NE(-7, nImage);
        }
        else
        {
            EXPECT_EQ(CString(_T("unchanged")), strFolder);
            EXPECT_EQ(-7, nImage);
        }
        // The initial folder is held just for the length of the call and must be gone after OK as
        // well as after Cancel.
        EXPECT_EQ(nullptr, shell.GetInitialFolder());
    }
}

TEST(ShellManager, FolderWithoutPathIsRefused)
{
    ComScope com;
    CQVTPShellManager shell;
    // "My Computer" is a shell folder without a file-system path.
    ASSERT_EQ(S_OK, ::SHGetSpecialFolderLocation(NULL, CSIDL_DRIVES, &g_browseSelect));
    g_browseAnswer = IDOK;
    UINT_PTR timer = ::SetTimer(NULL, 0, 100, ConfirmBrowse);
    CString strFolder = _T("unchanged");
    // With flags of 0, BIF_RETURNONLYFSDIRS is absent; it would grey out OK for such a folder. The
    // dialog is therefore confirmed, and the refusal has to come from BrowseForFolder finding no
    // path.
    BOOL bResult = shell.BrowseForFolder(strFolder, NULL, NULL, NULL, 0);
    ::KillTimer(NULL, timer);
    shell.FreeItemList(g_browseSelect);
    // Reset after freeing, because ConfirmBrowse would send a stale list to the next dialog.
    g_browseSelect = NULL;
    EXPECT_FALSE(bResult);
    EXPECT_EQ(CString(_T("unchanged")), strFolder);
}
