// The themed dialog: subclassing of standard children, the theme mode message, the
// background and control colours, placement saving.
#include "test_support.h"

#include "QVTPSliderCtrl.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRegistry.h"
#include "QVTPWorkspace.h"
#include "QVTPComboBox.h"
#include "QVTPEdit.h"
#include "QVTPScrollBar.h"
#include "QVTPStatic.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
CString RuntimeName(HWND hWnd)
{
    CWnd* p = CWnd::FromHandlePermanent(hWnd);
    return p == NULL ? CString(_T("(none)")) : CString(p->GetRuntimeClass()->m_lpszClassName);
}

class ThemedDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearSpy();
    }
    ThemeScope theme;
};
} // namespace

namespace
{
// The theme mode a toolkit control keeps, or -1 for a window that is none of them.
template <class Control>
int VmStyleOf(CWnd* pWnd)
{
    const Control* p = dynamic_cast<const Control*>(pWnd);
    return p != NULL ? p->m_bVisualManagerStyle : -1;
}

int KeptVmMode(CWnd* pWnd)
{
    if (CQVTPButton* p = DYNAMIC_DOWNCAST(CQVTPButton, pWnd))
        return p->m_bThemedInDialog;
    for (int (*fnKept)(CWnd*) : {&VmStyleOf<CQVTPStatic>, &VmStyleOf<CQVTPGroup>, &VmStyleOf<CQVTPEdit>,
                                 &VmStyleOf<CQVTPComboBox>, &VmStyleOf<CQVTPProgressCtrl>,
                                 &VmStyleOf<CQVTPSliderCtrl>, &VmStyleOf<CQVTPSpinButtonCtrl>})
        if (const int nKept = fnKept(pWnd); nKept != -1)
            return nKept;
    return -1;
}
} // namespace

TEST_F(ThemedDialogTest, StandardChildrenBecomeTheRegisteredThemedClassesAndAllHearTheMode)
{
    CThemedTestDlg dlg;
    dlg.EnableThemePainting(TRUE, FALSE);
    ASSERT_TRUE(CreateShown(dlg, IDD_THEMED));

    // What each child is after initialisation: the toolkit class the dialog looks up for its
    // system class (the program links every one of them: they are named here), the object
    // bound by DDX_Control, or nothing (no themed class exists for it).
    static const struct
    {
        int id;
        CRuntimeClass* pExpected;
    } kCases[] = {
        {IDC_LABEL, RUNTIME_CLASS(CQVTPStatic)},
        {IDC_EDIT, RUNTIME_CLASS(CQVTPEdit)},
        {IDC_BOUND_EDIT, RUNTIME_CLASS(CEdit)},
        {IDC_GROUP, RUNTIME_CLASS(CQVTPGroup)},
        {IDC_CHECK, RUNTIME_CLASS(CQVTPButton)},
        {IDC_BOUND_CHECK, NULL}, // the bound object itself (below)
        {IDC_COMBO, RUNTIME_CLASS(CQVTPComboBox)},
        {IDC_SCROLL, RUNTIME_CLASS(CQVTPScrollBar)},
        {IDC_LISTVIEW, NULL},
        {IDC_EXCLUDED, RUNTIME_CLASS(CQVTPStatic)},
        {IDC_PROGRESS, RUNTIME_CLASS(CQVTPProgressCtrl)},
        {IDC_TRACKBAR, RUNTIME_CLASS(CQVTPSliderCtrl)},
        {IDC_UPDOWN, RUNTIME_CLASS(CQVTPSpinButtonCtrl)},
        {IDC_PUSH, RUNTIME_CLASS(CQVTPButton)},
    };
    for (const auto& c : kCases)
    {
        HWND hChild = ::GetDlgItem(dlg.m_hWnd, c.id);
        ASSERT_NE(hChild, (HWND)NULL) << c.id;
        CWnd* pObject = CWnd::FromHandlePermanent(hChild);
        if (c.id == IDC_BOUND_CHECK)
            EXPECT_TRUE(pObject == &dlg.m_boundCheck);
        else if (c.pExpected == NULL)
            EXPECT_EQ(pObject, (CWnd*)NULL) << c.id;
        else
        {
            ASSERT_NE(pObject, (CWnd*)NULL) << c.id;
            // The class object itself, not merely one of the same name.
            EXPECT_EQ(pObject->GetRuntimeClass(), c.pExpected) << c.id;
        }
        // Every child was told the mode once; the toolkit's controls also keep it.
        EXPECT_EQ(VmModesOf(hChild), std::vector<int>({1})) << c.id;
        const int nKept = KeptVmMode(pObject);
        if (nKept != -1)
        {
            EXPECT_EQ(nKept, 1) << c.id;
        }
    }
    EXPECT_TRUE(dlg.m_boundCheck.m_bThemedInDialog);
    EXPECT_EQ(dlg.GetImpl().m_arSubclassedCtrls.GetSize(), 11);

    // A theme change reaches the themed objects.
    const HWND hLabel = ::GetDlgItem(dlg.m_hWnd, IDC_LABEL);
    CQVTPStatic* pLabel = DYNAMIC_DOWNCAST(CQVTPStatic, CWnd::FromHandlePermanent(hLabel));
    ASSERT_NE(pLabel, (CQVTPStatic*)NULL);
    const int nChanges = ThemeChangesOf(hLabel);
    dlg.SendMessage(QVTM_CHANGEVISUALMANAGER);
    EXPECT_EQ(ThemeChangesOf(hLabel), nChanges + 1);

    // Switching off does not unsubclass: the objects stay and hear the new mode.
    dlg.EnableThemePainting(FALSE);
    EXPECT_EQ(CWnd::FromHandlePermanent(hLabel), pLabel);
    EXPECT_EQ(RuntimeName(hLabel), CString(_T("CQVTPStatic")));
    EXPECT_FALSE(pLabel->m_bVisualManagerStyle);
    EXPECT_EQ(VmModesOf(hLabel), std::vector<int>({1, 0}));
    EXPECT_FALSE(dlg.m_boundCheck.m_bThemedInDialog);
    EXPECT_EQ(VmModesOf(::GetDlgItem(dlg.m_hWnd, IDC_LISTVIEW)), std::vector<int>({1, 0}));

    dlg.DestroyWindow();
    EXPECT_EQ(dlg.GetImpl().m_arSubclassedCtrls.GetSize(), 0);
}

TEST_F(ThemedDialogTest, ExcludedIdsAndClassesGetNeitherSubclassingNorTheMessage)
{
    CThemedTestDlg dlg;
    CList<UINT, UINT> excluded;
    excluded.AddTail(IDC_EXCLUDED);
    dlg.EnableThemePainting(TRUE, FALSE, &excluded);
    dlg.GetImpl().m_lstNonSubclassedClasses.AddTail(_T("Edit"));
    ASSERT_TRUE(CreateShown(dlg, IDD_THEMED));

    const HWND hExcluded = ::GetDlgItem(dlg.m_hWnd, IDC_EXCLUDED);
    EXPECT_EQ(RuntimeName(hExcluded), CString(_T("(none)")));
    EXPECT_TRUE(VmModesOf(hExcluded).empty());
    const HWND hEdit = ::GetDlgItem(dlg.m_hWnd, IDC_EDIT);
    EXPECT_EQ(RuntimeName(hEdit), CString(_T("(none)")));
    EXPECT_TRUE(VmModesOf(hEdit).empty());
    // A bound edit has an object already: the class list does not apply, the message does.
    EXPECT_EQ(VmModesOf(::GetDlgItem(dlg.m_hWnd, IDC_BOUND_EDIT)), std::vector<int>({1}));

    // A second call with another list keeps the first one.
    CList<UINT, UINT> other;
    other.AddTail(IDC_LABEL);
    dlg.GetImpl().EnableThemePainting(TRUE, FALSE, &other);
    EXPECT_EQ(dlg.GetImpl().m_lstNonSubclassedItems.GetCount(), 1);
    EXPECT_EQ(dlg.GetImpl().m_lstNonSubclassedItems.GetHead(), (UINT)IDC_EXCLUDED);
    // The passed list still applies to that call.
    EXPECT_EQ(VmModesOf(::GetDlgItem(dlg.m_hWnd, IDC_LABEL)), std::vector<int>({1}));
    // Colour answers leave excluded ids to the class library.
    HDC hdc = ::GetDC(dlg.m_hWnd);
    EXPECT_NE((HBRUSH)dlg.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)hExcluded),
              (HBRUSH)::GetStockObject(NULL_BRUSH));
    ::ReleaseDC(dlg.m_hWnd, hdc);
    dlg.DestroyWindow();
}

TEST_F(ThemedDialogTest, BackgroundIsFilledByTheThemeTheBrushOrATiledBitmap)
{
    CThemedTestDlg plain;
    ASSERT_TRUE(CreateShown(plain, IDD_THEMED));
    // Theme painting off, no brush or bitmap: the plain dialog erase.
    EXPECT_EQ(PixelAfterErase(plain.m_hWnd, CPoint(3, 3)), ::GetSysColor(COLOR_BTNFACE));
    plain.DestroyWindow();

    CThemedTestDlg dlg;
    dlg.EnableThemePainting(TRUE, FALSE);
    ASSERT_TRUE(CreateShown(dlg, IDD_THEMED));
    EXPECT_EQ(PixelAfterErase(dlg.m_hWnd, CPoint(3, 3)), CTestVisualManager::kDialogColor);

    dlg.SetBackgroundColor(RGB(10, 120, 30));
    EXPECT_EQ(PixelAfterErase(dlg.m_hWnd, CPoint(3, 3)), RGB(10, 120, 30));

    // A 4 x 4 tiled bitmap covers everything; nothing else is filled.
    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 4, 4);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            ::SetPixel(hdc, x, y, x < 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    dlg.SetBackgroundImage(hbm, 0, TRUE);
    CRect client;
    dlg.GetClientRect(client);
    EXPECT_EQ(PixelAfterErase(dlg.m_hWnd, CPoint(41, 3)), RGB(255, 0, 0));
    EXPECT_EQ(PixelAfterErase(dlg.m_hWnd, CPoint(42, 3)), RGB(0, 0, 255));
    EXPECT_EQ(PixelAfterErase(dlg.m_hWnd, CPoint(client.right - 1, client.bottom - 1)),
              ((client.right - 1) % 4) < 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));

    // A child that has its parent paint the background under it (a transparent label)
    // gets the tiles where the dialog has them, not started again at its own corner.
    CWnd* pLabel = dlg.GetDlgItem(IDC_LABEL);
    ASSERT_NE(pLabel, (CWnd*)NULL);
    pLabel->SetWindowPos(NULL, 41, 30, 20, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    HDC hdcLabel = ::GetDC(pLabel->m_hWnd);
    HDC hdcMem = ::CreateCompatibleDC(hdcLabel);
    HBITMAP hbmLabel = ::CreateCompatibleBitmap(hdcLabel, 20, 10);
    HGDIOBJ hOldLabel = ::SelectObject(hdcMem, hbmLabel);
    ::ReleaseDC(pLabel->m_hWnd, hdcLabel);
    EXPECT_TRUE(qvtpGlobalData.PaintParentBackground(pLabel, CDC::FromHandle(hdcMem), NULL));
    for (int x = 0; x < 4; x++)
        EXPECT_EQ(::GetPixel(hdcMem, x, 5), ((41 + x) % 4) < 2 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << "label column " << x;
    ::SelectObject(hdcMem, hOldLabel);
    ::DeleteObject(hbmLabel);
    ::DeleteDC(hdcMem);
    dlg.DestroyWindow();
}

TEST_F(ThemedDialogTest, ControlColoursPutLabelsAndCheckBoxesOnTheThemedBackground)
{
    CThemedTestDlg dlg;
    dlg.EnableThemePainting(TRUE, FALSE);
    ASSERT_TRUE(CreateShown(dlg, IDD_THEMED));
    HDC hdc = ::GetDC(dlg.m_hWnd);
    const HBRUSH hDialogBrush = (HBRUSH)theme->GetDlgBackBrush(&dlg).GetSafeHandle();

    ::SetBkMode(hdc, OPAQUE);
    ::SetTextColor(hdc, RGB(1, 2, 3));
    EXPECT_EQ((HBRUSH)dlg.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)::GetDlgItem(dlg.m_hWnd, IDC_LABEL)),
              (HBRUSH)::GetStockObject(NULL_BRUSH));
    EXPECT_EQ(::GetBkMode(hdc), TRANSPARENT);
    EXPECT_EQ(::GetTextColor(hdc), qvtpGlobalData.ColorBarText);

    // Check boxes (and every button type but the push button) get the theme's brush.
    EXPECT_EQ((HBRUSH)dlg.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)::GetDlgItem(dlg.m_hWnd, IDC_CHECK)),
              hDialogBrush);
    // The rule for a native push button (the toolkit's button is owner-drawn and paints its
    // own face, so its type is made native again here).
    const HWND hPush = ::GetDlgItem(dlg.m_hWnd, IDC_PUSH);
    ::SetWindowLong(hPush, GWL_STYLE, (::GetWindowLong(hPush, GWL_STYLE) & ~0xF) | BS_PUSHBUTTON);
    EXPECT_EQ((HBRUSH)dlg.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)hPush),
              (HBRUSH)::GetStockObject(NULL_BRUSH));
    // Not a static-colour message: the class library answers.
    EXPECT_NE((HBRUSH)dlg.SendMessage(WM_CTLCOLOREDIT, (WPARAM)hdc, (LPARAM)::GetDlgItem(dlg.m_hWnd, IDC_EDIT)),
              hDialogBrush);

    // Backstage mode: statics are no longer transparent; the base answer of a flat
    // backstage is white.
    dlg.SetBackstageMode();
    EXPECT_EQ((HBRUSH)dlg.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)::GetDlgItem(dlg.m_hWnd, IDC_LABEL)),
              (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::ReleaseDC(dlg.m_hWnd, hdc);

    // Backstage: OnOK does nothing.
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    dlg.DestroyWindow();
}

TEST_F(ThemedDialogTest, GlassMarginsSwitchThemePaintingOnAndTellTheChildren)
{
    CThemedTestDlg dlg;
    ASSERT_TRUE(CreateShown(dlg, IDD_THEMED));
    EXPECT_FALSE(dlg.IsThemePaintingOn());
    MARGINS margins = {12, 0, 0, 0};
    dlg.ExtendGlass(margins);
    EXPECT_TRUE(dlg.IsThemePaintingOn());
    EXPECT_TRUE(dlg.GetImpl().HasGlassMargins());
    // No desktop composition here: no child lies on glass, and no strip is painted black.
    EXPECT_FALSE(qvtpGlobalData.IsGlassOn());
    EXPECT_EQ(AeroOf(::GetDlgItem(dlg.m_hWnd, IDC_LABEL)), std::vector<int>({0}));
    EXPECT_EQ(AeroOf(::GetDlgItem(dlg.m_hWnd, IDC_LISTVIEW)), std::vector<int>({0}));
    EXPECT_EQ(PixelAfterErase(dlg.m_hWnd, CPoint(3, 40)), CTestVisualManager::kDialogColor);
    dlg.DestroyWindow();

    // Before the window exists only the margins are kept.
    CThemedTestDlg early;
    EXPECT_TRUE(early.ExtendGlass(margins));
    EXPECT_TRUE(early.IsThemePaintingOn());
}

namespace
{
// A modal run that ends itself; it looks at the dialog when initialisation is over.
class CModalProbe : public CThemedTestDlg
{
public:
    BOOL bScopeDuringCreate = FALSE;
    BOOL bScopeAtInit = TRUE;
    CString strLabelClass;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        bScopeDuringCreate = m_pLocalResource != NULL;
        return CThemedTestDlg::OnCreate(lpcs);
    }
    BOOL OnInitDialog() override
    {
        bScopeAtInit = m_pLocalResource != NULL;
        const BOOL bResult = CThemedTestDlg::OnInitDialog();
        CWnd* p = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_LABEL));
        strLabelClass = p != NULL ? CString(p->GetRuntimeClass()->m_lpszClassName) : CString();
        PostMessage(WM_COMMAND, IDCANCEL);
        return bResult;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalProbe, CThemedTestDlg)
    ON_WM_CREATE()
END_MESSAGE_MAP()
} // namespace

TEST_F(ThemedDialogTest, ModalRunThemesItsControlsAndHoldsTheResourceScopeUntilInit)
{
    CModalProbe dlg;
    dlg.EnableThemePainting(TRUE, FALSE);
    dlg.EnableToolkitResources();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.strLabelClass, CString(_T("CQVTPStatic")));
    // The scope lives while the template is loaded and created, and goes before OnInitDialog.
    EXPECT_TRUE(dlg.bScopeDuringCreate);
    EXPECT_FALSE(dlg.bScopeAtInit);
}

// ---- placement ------------------------------------------------------------------------------------

namespace
{
class CNamedDlg : public CQVTPDialog
{
public:
    CNamedDlg() : CQVTPDialog(_T("STATION_SETUP")) {}
};

void DeleteKey(LPCTSTR lpszKey)
{
    ::RegDeleteTree(HKEY_CURRENT_USER, lpszKey);
}
} // namespace

namespace
{
// The application the placement keys live under.
class PlacementApp : public CWinApp
{
public:
    PlacementApp() : CWinApp(_T("DialogsTest")) { SetRegistryKey(_T("VORNA-Tests")); }
};
const LPCTSTR kAppKey = _T("SOFTWARE\\VORNA-Tests\\DialogsTest\\");
const LPCTSTR kDlgKey = _T("SOFTWARE\\VORNA-Tests\\DialogsTest\\QVTPDialog-102");
} // namespace

TEST(DialogPlacement, KeysFollowTheTemplate)
{
    CString key;
    CThemedTestDlg byId;
    CNamedDlg byName;
    // Without the application's registry key there is no place: nothing at a hive's root.
    EXPECT_FALSE(byId.GetImpl().BuildPlacementKey(NULL, key));
    {
        CWinApp bare(_T("DialogsTest"));
        EXPECT_FALSE(byName.GetImpl().BuildPlacementKey(NULL, key));
    }
    PlacementApp app;
    EXPECT_TRUE(byId.GetImpl().BuildPlacementKey(NULL, key));
    EXPECT_EQ(key, CString(kDlgKey));
    EXPECT_TRUE(byName.GetImpl().BuildPlacementKey(NULL, key));
    EXPECT_EQ(key, CString(kAppKey) + _T("QVTPDialog-STATION_SETUP"));
    // Without a workspace a section goes under the application's key.
    EXPECT_TRUE(byName.GetImpl().BuildPlacementKey(_T("Section\\"), key));
    EXPECT_EQ(key, CString(kAppKey) + _T("Section\\QVTPDialog-STATION_SETUP"));
    {
        // With one, a given section is the prefix, else the workspace's own path.
        CQVTPWorkspace workspace;
        EXPECT_TRUE(byName.GetImpl().BuildPlacementKey(_T("Section\\"), key));
        EXPECT_EQ(key, CString(_T("Section\\QVTPDialog-STATION_SETUP")));
        EXPECT_TRUE(byName.GetImpl().BuildPlacementKey(NULL, key));
        EXPECT_EQ(key, CString(kAppKey) + _T("QVTWorkspace\\QVTPDialog-STATION_SETUP"));
    }
    CQVTPDialog none;
    EXPECT_FALSE(none.GetImpl().BuildPlacementKey(NULL, key));
}

TEST(DialogPlacement, ClampsToTheWorkArea)
{
    const CRect work(0, 0, 1280, 1000);
    const struct
    {
        CRect stored;
        CRect placed;
    } cases[] = {
        {CRect(300, 200, 700, 500), CRect(300, 200, 700, 500)},      // inside: as stored
        {CRect(0, 0, 32767, 32767), CRect(0, 0, 1280, 1000)},        // giant: the work area
        {CRect(1100, 900, 1500, 1200), CRect(880, 700, 1280, 1000)}, // sticks out right and down
        {CRect(-100, -50, 300, 250), CRect(0, 0, 400, 300)},         // sticks out left and up
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPDlgImpl::ClampToWorkArea(c.stored, work), c.placed) << c.stored.left;
}

TEST(DialogPlacement, SavedOnDestroyAndRestoredWhenShown)
{
    ThemeScope theme;
    PlacementApp app;
    DeleteKey(kDlgKey);
    {
        CThemedTestDlg dlg;
        dlg.EnableThemePainting(TRUE, FALSE);
        dlg.EnableSavePlacement();
        ASSERT_TRUE(CreateShown(dlg, IDD_THEMED, 123, 77));
        CRect rect;
        dlg.GetWindowRect(rect);
        dlg.DestroyWindow();

        // The work area of a screen without taskbar starts at 0, 0: the rectangle is stored as is.
        CQVTPRegistry reg(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(kDlgKey));
        CRect stored;
        int nShow = 0, nFlags = -1;
        ASSERT_TRUE(reg.ReadRect(_T("WindowRect"), stored));
        ASSERT_TRUE(reg.ReadInt(_T("ShowCmd"), nShow));
        ASSERT_TRUE(reg.ReadInt(_T("Flags"), nFlags));
        EXPECT_EQ(stored, rect);
        EXPECT_EQ(nShow, SW_SHOWNORMAL);
        EXPECT_EQ(nFlags, 0);
    }
    {
        // A stored rectangle elsewhere on the screen is applied when the dialog is shown.
        {
            CQVTPRegistry reg(FALSE, FALSE);
            ASSERT_TRUE(reg.CreateKey(kDlgKey));
            reg.WriteRect(_T("WindowRect"), CRect(300, 200, 700, 500));
        }
        CThemedTestDlg dlg;
        dlg.EnableSavePlacement();
        ASSERT_TRUE(dlg.Create(IDD_THEMED, NULL));
        dlg.ShowWindow(SW_SHOW);
        PumpMessages();
        CRect rect;
        dlg.GetWindowRect(rect);
        EXPECT_EQ(rect, CRect(300, 200, 700, 500));
        EXPECT_TRUE(dlg.GetImpl().m_bPlacementRestored);
        dlg.GetImpl().m_bSavePlacement = FALSE;
        dlg.DestroyWindow();
    }
    {
        // Off every monitor: the stored rectangle is not applied.
        {
            CQVTPRegistry reg(FALSE, FALSE);
            ASSERT_TRUE(reg.CreateKey(kDlgKey));
            reg.WriteRect(_T("WindowRect"), CRect(5000, 5000, 5400, 5300));
        }
        CThemedTestDlg dlg;
        dlg.EnableSavePlacement();
        ASSERT_TRUE(dlg.Create(IDD_THEMED, NULL));
        dlg.SetWindowPos(NULL, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dlg.ShowWindow(SW_SHOW);
        PumpMessages();
        CRect rect;
        dlg.GetWindowRect(rect);
        EXPECT_EQ(rect.TopLeft(), CPoint(50, 60));
        dlg.GetImpl().m_bSavePlacement = FALSE;
        dlg.DestroyWindow();
    }
    {
        // A missing value abandons the restore.
        DeleteKey(kDlgKey);
        {
            CQVTPRegistry reg(FALSE, FALSE);
            ASSERT_TRUE(reg.CreateKey(kDlgKey));
            reg.WriteRect(_T("WindowRect"), CRect(300, 200, 700, 500));
        }
        CThemedTestDlg dlg;
        dlg.EnableSavePlacement();
        ASSERT_TRUE(dlg.Create(IDD_THEMED, NULL));
        dlg.SetWindowPos(NULL, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_FALSE(dlg.GetImpl().ReadPlacement(NULL));
        dlg.GetImpl().m_bSavePlacement = FALSE;
        dlg.DestroyWindow();
    }
    {
        // A damaged store: a giant rectangle and the minimised state. The dialog opens
        // normal, no larger than the work area and inside it.
        {
            CQVTPRegistry reg(FALSE, FALSE);
            ASSERT_TRUE(reg.CreateKey(kDlgKey));
            reg.WriteRect(_T("WindowRect"), CRect(0, 0, 32767, 32767));
            reg.WriteInt(_T("Flags"), 0);
            reg.WriteInt(_T("ShowCmd"), SW_SHOWMINIMIZED);
        }
        CRect work;
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        CThemedTestDlg dlg;
        dlg.EnableSavePlacement();
        ASSERT_TRUE(dlg.Create(IDD_THEMED, NULL));
        dlg.ShowWindow(SW_SHOW);
        PumpMessages();
        EXPECT_FALSE(dlg.IsIconic());
        EXPECT_FALSE(dlg.IsZoomed());
        CRect rect;
        dlg.GetWindowRect(rect);
        EXPECT_EQ(rect, work);
        dlg.GetImpl().m_bSavePlacement = FALSE;
        dlg.DestroyWindow();
    }
    DeleteKey(kDlgKey);
}

// A stored placement that is empty, upside down, off every monitor or out of int range is
// damage: the dialog keeps the place and size it was given and opens normal (one such store
// left a dialog at 32767, 32767, 0 x 0). A good rectangle is taken, clamped to the work area.
TEST(DialogPlacement, DamagedPlacementsKeepTheDialogsOwnPlace)
{
    ThemeScope theme;
    PlacementApp app;
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    ASSERT_GE(work.Width(), 800);
    ASSERT_GE(work.Height(), 600);
    const CRect kOwn(50, 60, 0, 0); // the dialog's own top-left; its size is the template's
    const struct
    {
        const char* what;
        CRect stored;
        int nShowCmd;
        bool ownPlace;  // else the expected rectangle follows
        CRect placed;
    } cases[] = {
        {"empty", CRect(300, 200, 300, 500), SW_SHOWNORMAL, true, CRect()},
        {"zero", CRect(0, 0, 0, 0), SW_SHOWNORMAL, true, CRect()},
        {"upside down", CRect(700, 500, 300, 200), SW_SHOWNORMAL, true, CRect()},
        {"at 32767", CRect(32767, 32767, 32767, 32767), SW_SHOWNORMAL, true, CRect()},
        {"off every monitor", CRect(5000, 5000, 5400, 5300), SW_SHOWNORMAL, true, CRect()},
        {"left of every monitor", CRect(-900, 100, -500, 400), SW_SHOWNORMAL, true, CRect()},
        {"wider than int", CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), SW_SHOWNORMAL, true, CRect()},
        {"empty, maximized", CRect(300, 200, 300, 500), SW_SHOWMAXIMIZED, true, CRect()},
        {"off, maximized", CRect(5000, 5000, 5400, 5300), SW_SHOWMAXIMIZED, true, CRect()},
        {"off, minimized", CRect(32767, 32767, 32767, 32767), SW_SHOWMINIMIZED, true, CRect()},
        {"good", CRect(300, 200, 700, 500), SW_SHOWNORMAL, false, CRect(300, 200, 700, 500)},
        {"good, minimized", CRect(300, 200, 700, 500), SW_SHOWMINIMIZED, false, CRect(300, 200, 700, 500)},
        {"half off the right edge", CRect(work.right - 100, 200, work.right + 300, 500), SW_SHOWNORMAL, false,
         CRect(work.right - 400, 200, work.right, 500)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DeleteKey(kDlgKey);
        {
            CQVTPRegistry reg(FALSE, FALSE);
            ASSERT_TRUE(reg.CreateKey(kDlgKey));
            reg.WriteRect(_T("WindowRect"), c.stored);
            reg.WriteInt(_T("Flags"), 0);
            reg.WriteInt(_T("ShowCmd"), c.nShowCmd);
        }
        CThemedTestDlg dlg;
        dlg.EnableSavePlacement();
        ASSERT_TRUE(dlg.Create(IDD_THEMED, NULL));
        dlg.SetWindowPos(NULL, kOwn.left, kOwn.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        CRect rectOwn;
        dlg.GetWindowRect(rectOwn);
        ASSERT_EQ(rectOwn.TopLeft(), kOwn.TopLeft());
        ASSERT_GT(rectOwn.Width(), 0);
        dlg.ShowWindow(SW_SHOW);
        PumpMessages();
        CRect rect;
        dlg.GetWindowRect(rect);
        EXPECT_FALSE(dlg.IsIconic());
        EXPECT_FALSE(dlg.IsZoomed());
        EXPECT_EQ(rect, c.ownPlace ? rectOwn : c.placed);
        dlg.GetImpl().m_bSavePlacement = FALSE;
        dlg.DestroyWindow();
    }
    DeleteKey(kDlgKey);
}
