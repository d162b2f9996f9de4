// Every loader of stored state and outside data against mutated inputs: each input is loaded
// into a live object, which is then used (laid out, painted into a memory bitmap, saved
// again) and destroyed. VORNA_HOSTILE_COUNT and VORNA_HOSTILE_SEED choose the run
// (scripts/fuzz); CI runs the default, a fixed seed and a bounded count.
#include "hostile_harness.h"
#include "hostile_support.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>

#include "QVTPAppointment.h"
#include "QVTPCalendarBar.h"
#include "QVTPCalendarMenuButton.h"
#include "QVTPColorBar.h"
#include "QVTPColorMenuButton.h"
#include "QVTPAppBarWnd.h"
#include "QVTPAutoHideToolBar.h"
#include "QVTPDialog.h"
#include "QVTPDlgImpl.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPGridCtrl.h"
#include "QVTPKeyboardManager.h"
#include "QVTPAppointmentStorage.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPrintPreviewView.h"
#include "QVTPMouseManager.h"
#include "QVTPRecurrence.h"
#include "QVTPRecurrenceRule.h"
#include "QVTPRegistry.h"
#include "QVTPTagManager.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPSwitch.h"
#include "QVTPUserToolsManager.h"
#include "QVTPGraphicsManagerGDI.h"
#include "QVTPVisualContainer.h"
#include "QVTPVisualContainerCtrl.h"
#include "QVTPVisualInfo.h"
#include "QVTPCircularGauge.h"
#include "QVTPDiagramConnector.h"
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPKnob.h"
#include "QVTPLinearGauge.h"
#include "QVTPNumericIndicator.h"
#include "QVTPTagCloud.h"
#include "QVTPTreeMap.h"
#include "QVTPWinUITiles.h"
#include "QVTPVisualManager2007.h"
#include "QVTPVisualManager2010.h"
#include "QVTPVisualManagerCarbon.h"
#include "QVTPVisualManagerScenic.h"
#include "QVTPWorkspace.h"
#include "qvtp_test_frame.h"

using hostile::Bytes;
using hostile::Outcome;
using hostile::Canvas;
using hostile::ExpectClean;
using hostile::SavedTree;
using hostile::StoredValue;
using hostile::ReadValue;
using hostile::WriteValue;

namespace
{
const TCHAR kProfile[] = _T("Software\\VornaHostile\\");

// Hidden host windows: showing windows costs seconds under Wine without a window manager.
class HostWnd : public CWnd
{
public:
    HostWnd() { VERIFY(CreateEx(0, AfxRegisterWndClass(0), _T("hostile"), WS_POPUP, CRect(0, 0, 800, 200), NULL, 0)); }
    ~HostWnd() override { DestroyWindow(); }
};

// A stored list of owned objects: each object once, none inside itself.
void CheckOwnedTree(const CObList& list, std::set<const CObject*>& seen, int nDepth)
{
    if (nDepth > 64)
    {
        hostile::Fail("menu items nested deeper than 64");
        return;
    }
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        const CObject* p = list.GetNext(pos);
        if (p == NULL)
        {
            hostile::Fail("a null entry in a list of owned objects");
            continue;
        }
        if (!seen.insert(p).second)
        {
            hostile::Fail("an object owned twice");
            continue;
        }
        if (const CQVTPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, const_cast<CObject*>(p)))
            CheckOwnedTree(pMenu->GetCommands(), seen, nDepth + 1);
    }
}

// ---- seeds -------------------------------------------------------------------------------------

// Values a campaign saved its seeds with, all of one width: ids, counts, sizes, coordinates.
std::vector<hostile::Known> Ints(BYTE width, std::initializer_list<long long> values)
{
    std::vector<hostile::Known> known;
    for (long long v : values)
        known.push_back(hostile::Known::Int(width, v));
    return known;
}

std::vector<hostile::Known> Joined(std::initializer_list<std::vector<hostile::Known>> lists)
{
    std::vector<hostile::Known> known;
    for (const std::vector<hostile::Known>& list : lists)
        known.insert(known.end(), list.begin(), list.end());
    return known;
}

// What the toolbar seeds hold: the buttons' and menu items' ids, the colour button's colours.
std::vector<hostile::Known> ToolbarFields()
{
    return Joined({Ints(4, {100, 101, 102, 103, 201, 202, 210, 211, 300}), Ints(4, {RGB(255, 0, 0), RGB(0, 255, 0)})});
}

// A menu with a sub-menu, for menu buttons with stored item lists.
HMENU MakeMenu()
{
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenu(hSub, MF_STRING, 210, _T("Inner &one"));
    ::AppendMenu(hSub, MF_STRING, 211, _T("Inner &two"));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 201, _T("&Open"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub, _T("&More"));
    ::AppendMenu(hMenu, MF_STRING, 202, _T("&Close"));
    return hMenu;
}

// The menu of the toolbars' menu button, made once: a button copies the items of the menu it
// is given, and each menu call is a trip to the Wine server (a tenth of a toolbar input).
HMENU ToolbarMenu()
{
    static const struct SharedMenu
    {
        HMENU hMenu = MakeMenu();
        ~SharedMenu() { ::DestroyMenu(hMenu); }
    } menu;
    return menu.hMenu;
}

// A customized toolbar: plain buttons, a separator, a text button, a menu button with a
// nested menu and a colour menu button.
void Customize(CQVTPToolBar& bar, int nVariant)
{
    bar.InsertButton(new CQVTPToolbarButton(100, -1, _T("New")));
    bar.InsertSeparator();
    bar.InsertButton(new CQVTPToolbarButton(101, -1, _T("Save")));
    bar.InsertButton(new CQVTPToolbarMenuButton(102, ToolbarMenu(), -1, _T("Menu")));
    if (nVariant > 0)
    {
        CQVTPColorMenuButton* pColor = new CQVTPColorMenuButton;
        pColor->m_nID = 103;
        pColor->m_Colors.Add(RGB(255, 0, 0));
        pColor->m_Colors.Add(RGB(0, 255, 0));
        pColor->m_nColumns = 2;
        bar.InsertButton(pColor);
        bar.EnableTextLabels(TRUE);
    }
    bar.SetWindowText(nVariant > 0 ? _T("Standard") : _T("Format"));
}

// Uses a loaded bar as the user would see it: laid out, painted, saved again.
void UseBar(CQVTPToolBar& bar, Canvas& canvas)
{
    std::set<const CObject*> seen;
    CheckOwnedTree(bar.m_Buttons, seen, 0);
    bar.AdjustLayout();
    CRect rect;
    bar.GetClientRect(&rect);
    CDC* pDC = canvas.Fit(rect.Width(), rect.Height());
    const int nSaved = pDC->SaveDC();
    bar.DoPaint(pDC);
    pDC->RestoreDC(nSaved);
    hostile::StoreArchive([&](CArchive& ar) { bar.Serialize(ar); });
}

// A toolbar made once for a whole campaign (creating and destroying its window cost more
// than an input's load and use). Each input starts it as a bar just made and customized
// would start: Customize(bar, 0)'s buttons, no stored lists, no text labels, and the style,
// visibility and width it had when it was created.
class CampaignBar : public CQVTPToolBar
{
public:
    BOOL Make(CWnd* pHost)
    {
        if (!CreateToolBar(pHost, WS_CHILD | WS_VISIBLE | CBRS_TOP, 300))
            return FALSE;
        m_dwNewStyle = m_dwBarStyle;
        m_bNewVisible = m_bRecentVisibleState;
        m_nNewWidth = m_nMRUWidth;
        return TRUE;
    }
    void Restart()
    {
        RemoveAllButtons();
        CObList none;
        ReplaceOriginalItems(none);
        while (!m_OrigResetButtons.IsEmpty())
            delete m_OrigResetButtons.RemoveHead();
        m_bTextLabels = FALSE;
        m_dwBarStyle = m_dwNewStyle;
        m_bRecentVisibleState = m_bNewVisible;
        m_nMRUWidth = m_nNewWidth;
        Customize(*this, 0);
    }

private:
    DWORD m_dwNewStyle = 0;
    BOOL m_bNewVisible = FALSE;
    int m_nNewWidth = 0;
};

class Hostile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaHostile");
    }
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaHostile");
        CQVTPToolBar::Statics().Reset();
    }
};
} // namespace

// ---- toolbars ---------------------------------------------------------------------------------

TEST_F(Hostile, ToolbarArchive)
{
    HostWnd host;
    std::vector<Bytes> seeds;
    for (int v = 0; v < 2; v++)
    {
        CQVTPToolBar bar;
        ASSERT_TRUE(bar.CreateToolBar(&host, WS_CHILD | WS_VISIBLE | CBRS_TOP, 300));
        Customize(bar, v);
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) { bar.Serialize(ar); }));
        bar.DestroyWindow();
    }
    CampaignBar bar;
    ASSERT_TRUE(bar.Make(&host));
    Canvas canvas;
    ExpectClean(hostile::Run("toolbar-archive", seeds, [&](const Bytes& input) {
        bar.Restart();
        const Outcome outcome = hostile::LoadArchive(input, [&](CArchive& ar) { bar.Serialize(ar); });
        UseBar(bar, canvas);
        return outcome;
    }, hostile::ArchiveCampaign(seeds, ToolbarFields())));
    bar.DestroyWindow();
}

// The bar's values in the settings store: "Buttons", "OriginalItems", "OrigResetItems".
TEST_F(Hostile, ToolbarSettingsStore)
{
    HostWnd host;
    // The stored original items are read only where the workspace asks for the merge.
    CQVTPWorkspace workspace;
    workspace.m_bResourceSmartUpdate = TRUE;
    const CString strKey = _T("Software\\VornaHostile\\QVTToolBar-300");
    LPCTSTR names[] = {_T("Buttons"), _T("OriginalItems"), _T("OrigResetItems")};
    std::vector<Bytes> values[3];
    {
        CQVTPToolBar bar;
        ASSERT_TRUE(bar.CreateToolBar(&host, WS_CHILD | WS_VISIBLE | CBRS_TOP, 300));
        Customize(bar, 1);
        CObList originals;
        originals.AddTail(new CQVTPToolbarButton(100, -1));
        originals.AddTail(new CQVTPToolbarButton(101, -1));
        bar.ReplaceOriginalItems(originals);
        ASSERT_TRUE(bar.SaveState(_T("Software\\VornaHostile\\")));
        CQVTPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(strKey));
        ASSERT_TRUE(reg.Write(names[1], const_cast<CObList&>(bar.GetOriginalItems())));
        ASSERT_TRUE(reg.Write(names[2], const_cast<CObList&>(bar.GetOriginalItems())));
        bar.DestroyWindow();
    }
    // One seed per value: the value's own bytes, tagged by its first byte.
    std::vector<Bytes> seeds;
    for (int i = 0; i < 3; i++)
    {
        Bytes b = ReadValue(strKey, names[i]);
        ASSERT_FALSE(b.empty()) << i;
        values[i].push_back(b);
        b.insert(b.begin(), (BYTE)i);
        seeds.push_back(b);
    }
    Bytes held[3] = {values[0][0], values[1][0], values[2][0]};
    CampaignBar bar;
    ASSERT_TRUE(bar.Make(&host));
    Canvas canvas;
    ExpectClean(hostile::Run("toolbar-settings-store", seeds, [&](const Bytes& input) {
        if (input.empty())
            return hostile::Refused;
        // Only the values that differ from what the key holds are written (the load reads, it
        // does not write): the damaged one, and the one the input before damaged.
        const int nValue = input[0] % 3;
        for (int i = 0; i < 3; i++)
        {
            const Bytes want = i == nValue ? Bytes(input.begin() + 1, input.end()) : values[i][0];
            if (want != held[i])
            {
                WriteValue(strKey, names[i], want);
                held[i] = want;
            }
        }
        bar.Restart();
        const BOOL bLoaded = bar.LoadState(_T("Software\\VornaHostile\\"));
        std::set<const CObject*> seen;
        CheckOwnedTree(bar.GetResetItems(), seen, 0);
        UseBar(bar, canvas);
        return bLoaded ? hostile::Taken : hostile::Refused;
    }, hostile::ArchiveCampaign(seeds, ToolbarFields())));
    bar.DestroyWindow();
}

TEST_F(Hostile, MenuButtonItems)
{
    std::vector<Bytes> seeds;
    {
        HMENU hMenu = MakeMenu();
        CQVTPToolbarMenuButton button(102, hMenu, -1, _T("Menu"));
        ::DestroyMenu(hMenu);
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) { ar.WriteObject(&button); }));
        CQVTPColorMenuButton color;
        color.m_nID = 103;
        color.m_Colors.Add(RGB(1, 2, 3));
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) { ar.WriteObject(&color); }));
    }
    ExpectClean(hostile::Run("menu-button-items", seeds, [&](const Bytes& input) {
        std::unique_ptr<CObject> pLoaded;
        const Outcome outcome = hostile::LoadArchive(
            input, [&](CArchive& ar) { pLoaded.reset(ar.ReadObject(RUNTIME_CLASS(CQVTPToolbarMenuButton))); });
        if (CQVTPToolbarMenuButton* pButton = static_cast<CQVTPToolbarMenuButton*>(pLoaded.get()))
        {
            std::set<const CObject*> seen{pButton};
            CheckOwnedTree(pButton->GetCommands(), seen, 0);
            CQVTPToolbarMenuButton copy;
            copy.CopyFrom(*pButton);
            copy.CompareWith(*pButton);
            hostile::StoreArchive([&](CArchive& ar) { ar.WriteObject(pButton); });
        }
        return outcome;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {102, 103, 201, 202, 210, 211, RGB(1, 2, 3)}))));
}

// The drag-and-drop and clipboard archive of a toolbar button.
TEST_F(Hostile, ToolbarButtonDragArchive)
{
    std::vector<Bytes> seeds;
    auto dragged = [](CQVTPToolbarButton& button) {
        CMemFile file;
        EXPECT_TRUE(button.WriteDragArchive(file));
        Bytes bytes((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(bytes.data(), (UINT)bytes.size());
        return bytes;
    };
    CQVTPToolbarButton plain(100, 3, _T("Save"));
    seeds.push_back(dragged(plain));
    HMENU hMenu = MakeMenu();
    CQVTPToolbarMenuButton menu(102, hMenu, -1, _T("Menu"));
    ::DestroyMenu(hMenu);
    seeds.push_back(dragged(menu));
    // Controls on a bar store their width.
    CQVTPToolbarEditBoxButton edit(104, -1, ES_AUTOHSCROLL, 120);
    seeds.push_back(dragged(edit));
    CQVTPToolbarComboBoxButton combo(105, -1, CBS_DROPDOWN, 140);
    combo.AddItem(_T("Steel"), 1);
    combo.AddItem(_T("Copper"), 2);
    seeds.push_back(dragged(combo));
    const int cxWidest = ::GetSystemMetrics(SM_CXMAXTRACK);
    ExpectClean(hostile::Run("toolbar-button-drag-archive", seeds, [&](const Bytes& input) {
        CMemFile file(const_cast<BYTE*>(input.data()), (UINT)input.size());
        std::unique_ptr<CQVTPToolbarButton> pButton(CQVTPToolbarButton::ReadDragArchive(file));
        if (pButton == nullptr)
            return hostile::Refused;
        if (pButton->m_rect.Width() < 0 || pButton->m_rect.Width() > cxWidest)
            hostile::Fail("a button wider than any window, or inverted");
        CMemFile again;
        pButton->WriteDragArchive(again);
        return hostile::Taken;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {100, 102, 104, 105, 120, 140, ES_AUTOHSCROLL, CBS_DROPDOWN}))));
}

// ---- user tools, keyboard and mouse -----------------------------------------------------------

TEST_F(Hostile, UserTools)
{
    std::vector<Bytes> seeds;
    {
        CQVTPUserToolsManager m(90, 100, 109);
        CQVTPUserTool* a = m.CreateNewTool();
        a->m_strLabel = _T("Calculator");
        a->SetCommand(_T("c:\\calc.exe"));
        a->m_strArguments = _T("/q");
        m.CreateNewTool()->m_strLabel = _T("Site");
        ASSERT_TRUE(m.SaveState(kProfile));
    }
    const CString strPath = QVTPBuildRegistryPath(_T("UserToolsManager"), kProfile);
    seeds.push_back(ReadValue(strPath, _T("Tools")));
    ASSERT_FALSE(seeds[0].empty());
    ExpectClean(hostile::Run("user-tools", seeds, [&](const Bytes& input) {
        WriteValue(strPath, _T("Tools"), input);
        CQVTPUserToolsManager m(90, 100, 109);
        const BOOL bLoaded = m.LoadState(kProfile);
        std::set<const CObject*> seen;
        std::set<UINT> ids;
        for (POSITION pos = m.GetUserTools().GetHeadPosition(); pos != NULL;)
        {
            CQVTPUserTool* pTool = static_cast<CQVTPUserTool*>(m.GetUserTools().GetNext(pos));
            if (!seen.insert(pTool).second || !ids.insert(pTool->GetCommandId()).second)
                hostile::Fail("a tool or its id twice in the list");
            pTool->GetIcon();
        }
        m.SaveState(kProfile);
        return bLoaded ? hostile::Taken : hostile::Refused;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {100, 101}))));
}

TEST_F(Hostile, KeyboardTable)
{
    const CString strPath = _T("Software\\VornaHostile\\Keyboard\\");
    ACCEL accels[] = {{FCONTROL | FVIRTKEY, 'S', 101}, {FALT | FSHIFT | FVIRTKEY, VK_F5, 102}, {FVIRTKEY, VK_DELETE, 103}};
    HACCEL hAccel = ::CreateAcceleratorTable(accels, 3);
    CQVTPKeyboardManager manager;
    ASSERT_TRUE(manager.WriteAcceleratorTable(strPath, 0, hAccel));
    ::DestroyAcceleratorTable(hAccel);
    const CString strKey = strPath + _T("QVTKeyboard-0");
    std::vector<Bytes> seeds{ReadValue(strKey, _T("Accelerators"))};
    ASSERT_FALSE(seeds[0].empty());
    ExpectClean(hostile::Run("keyboard-table", seeds, [&](const Bytes& input) {
        WriteValue(strKey, _T("Accelerators"), input);
        HACCEL hRead = NULL;
        if (!manager.ReadAcceleratorTable(strPath, 0, hRead))
            return hostile::Refused;
        if (hRead != NULL)
        {
            const int n = ::CopyAcceleratorTable(hRead, NULL, 0);
            std::vector<ACCEL> table(std::max(n, 0));
            if (n > 0)
                ::CopyAcceleratorTable(hRead, table.data(), n);
            for (ACCEL& a : table)
            {
                CString strName;
                CQVTPKeyHelper(&a).Format(strName);
            }
            manager.WriteAcceleratorTable(strPath, 1, hRead);
            ::DestroyAcceleratorTable(hRead);
        }
        return hostile::Taken;
    }, hostile::ArchiveCampaign(seeds, Ints(2, {'S', VK_F5, VK_DELETE, 101, 102, 103}))));
}

TEST_F(Hostile, MouseBindings)
{
    std::vector<Bytes> seeds;
    {
        CQVTPMouseManager m;
        m.AddView(1, _T("Chart"));
        m.AddView(2, _T("Table"));
        m.SetDoubleClickCommand(1, 301);
        m.SetDoubleClickCommand(2, 302);
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) { m.Serialize(ar); }));
    }
    ExpectClean(hostile::Run("mouse-bindings", seeds, [&](const Bytes& input) {
        CQVTPMouseManager m;
        m.AddView(1, _T("Chart"));
        m.AddView(2, _T("Table"));
        const Outcome outcome = hostile::LoadArchive(input, [&](CArchive& ar) { m.Serialize(ar); });
        m.GetDoubleClickCommand(1);
        m.GetDoubleClickCommand(2);
        hostile::StoreArchive([&](CArchive& ar) { m.Serialize(ar); });
        return outcome;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {1, 2, 301, 302}))));
}

// ---- docking layout ---------------------------------------------------------------------------

namespace
{
class Pane : public CQVTPDockingControlBar
{
public:
    Pane() { SetControlBarStyle(BarCanFloat); }
    ~Pane() override { DestroyWindow(); }
    BOOL Make(CWnd* pParent, UINT nID)
    {
        return CWnd::CreateEx(0, qvtp_test::PlainWindowClass(), _T(""), WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                              pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
    }
};
} // namespace

// The dock manager's pane tree: panes, floating frames, auto-hidden and closed panes.
TEST_F(Hostile, DockingLayout)
{
    HostWnd frame;
    Pane a, b, closed;
    ASSERT_TRUE(a.Make(&frame, 55));
    ASSERT_TRUE(b.Make(&frame, 66));
    ASSERT_TRUE(closed.Make(&frame, 77));
    std::vector<Bytes> seeds;
    {
        CQVTPDockManager manager;
        manager.AddControlBar(&a);
        manager.AddControlBar(&b);
        manager.AddHiddenPane(&closed);
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) { manager.Serialize(ar); }));
    }
    ExpectClean(hostile::Run("docking-layout", seeds, [&](const Bytes& input) {
        CQVTPDockManager manager;
        manager.AddControlBar(&a);
        manager.AddControlBar(&b);
        const Outcome outcome = hostile::LoadArchive(input, [&](CArchive& ar) { manager.Serialize(ar); });
        std::set<const CObject*> seen;
        CheckOwnedTree(manager.GetLoadedMiniFrames(), seen, 0);
        hostile::StoreArchive([&](CArchive& ar) { manager.Serialize(ar); });
        manager.RemoveControlBar(&a);
        manager.RemoveControlBar(&b);
        return outcome;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {55, 66, 77}))));
}

namespace
{
// A hidden toolkit frame whose layout is its dock manager's.
class PaneFrame : public CQVTPFrameWnd
{
public:
    void RecalcLayout(BOOL bNotify = TRUE) override { m_dockManager.RecalcLayout(bNotify); }

protected:
    void PostNcDestroy() override {}
};

BOOL MakeDockingPane(CQVTPDockingControlBar& pane, CFrameWnd& frame, UINT nID)
{
    return pane.CreateWithRect(_T("Pane"), &frame, CRect(300, 100, 450, 300), TRUE, nID,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CQVTPDockingControlBar::TabStyleTabbed, 0xF);
}

// The frame the layout campaigns start from: its dock manager, a left auto-hide dock bar and
// five docking panes (ids 201 to 205), none of them docked yet.
BOOL MakePaneFrame(PaneFrame& frame, LPCTSTR title, CQVTPAutoHideDockBar& autoHideLeft,
                   std::initializer_list<CQVTPDockingControlBar*> panes)
{
    if (!frame.Create(NULL, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 400)))
        return FALSE;
    CQVTPDockManager& dm = frame.m_dockManager;
    dm.SetFrame(&frame);
    dm.m_bEnableAdjustLayout = TRUE;
    if (!autoHideLeft.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 24, 300), &frame, 0xE900))
        return FALSE;
    dm.AddControlBar(&autoHideLeft, FALSE);
    UINT nID = 201;
    for (CQVTPDockingControlBar* pPane : panes)
        if (!MakeDockingPane(*pPane, frame, nID++))
            return FALSE;
    return TRUE;
}

// MakePaneFrame's frame with its five panes, taken down in order however the test ends.
struct PaneFrameSet
{
    PaneFrame frame;
    CQVTPAutoHideDockBar autoHideLeft;
    CQVTPDockingControlBar a, b, c, d, e;
    CQVTPDockManager& dm = frame.m_dockManager;

    BOOL Make(LPCTSTR title) { return MakePaneFrame(frame, title, autoHideLeft, {&a, &b, &c, &d, &e}); }

    ~PaneFrameSet()
    {
        // Auto-hidden panes leave their strips before any window goes.
        for (CQVTPDockingControlBar* p : {&a, &b, &c, &d, &e})
            if (p->IsAutoHideMode())
                p->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE);
        for (CQVTPDockingControlBar* p : {&a, &b, &c, &d, &e})
            p->DestroyWindow();
        dm.RemoveControlBar(&autoHideLeft);
        autoHideLeft.DestroyWindow();
        frame.DestroyWindow();
    }
};

// The frame of the floating-layout campaign: pane 201 docked on the left with 202 below it
// (202 then floated alone), 203 and 204 tabbed together in a floating frame, 205 auto-hidden
// on the left.
struct FloatingLayoutFrame : PaneFrameSet
{
    const CString strKey = CString(kProfile) + _T("QVTPDockManager-0");

    ::testing::AssertionResult Arrange()
    {
        if (!Make(_T("Panes")))
            return ::testing::AssertionFailure() << "frame or panes not made";
        if (!a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE) || !b.InsertNextToPane(&a, CBRS_ALIGN_BOTTOM) ||
            !c.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE))
            return ::testing::AssertionFailure() << "panes not docked";
        CQVTPDockingControlBar* pTabbed = NULL;
        if (d.AttachToTabWnd(&c, 0, TRUE, &pTabbed) != &d || pTabbed == NULL ||
            !pTabbed->FloatControlBar(CRect(650, 100, 850, 300), 0, FALSE))
            return ::testing::AssertionFailure() << "tabbed pane not floated";
        if (!e.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE) ||
            e.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE) == NULL)
            return ::testing::AssertionFailure() << "pane not auto-hidden";
        if (!b.FloatControlBar(CRect(650, 350, 850, 550), 0, FALSE))
            return ::testing::AssertionFailure() << "pane not floated";
        dm.LayoutDockedBars(NULL);
        return ::testing::AssertionSuccess();
    }

    // Loads a stored layout as the frame would at start, applies it and saves it again.
    BOOL LoadApplySave(const Bytes& stored)
    {
        WriteValue(strKey, _T("DockingCBAndSliders"), stored);
        const BOOL bLoaded = dm.LoadState(kProfile, 0);
        std::set<const CObject*> seen;
        CheckOwnedTree(dm.GetLoadedMiniFrames(), seen, 0);
        dm.ApplyLoadedState();
        dm.LayoutDockedBars(NULL);
        dm.SaveState(kProfile, 0);
        return bLoaded;
    }
};

// What the pane frame's saved layouts hold: the panes' ids and the floating frames' places.
std::vector<hostile::Known> PaneFields()
{
    return Ints(4, {201, 202, 203, 204, 205, 650, 850, 350, 550});
}

// An input a campaign found, kept as a resource of this program.
Bytes KeptInput(LPCTSTR lpszName)
{
    HRSRC hRes = ::FindResource(NULL, lpszName, RT_RCDATA);
    HGLOBAL hData = hRes != NULL ? ::LoadResource(NULL, hRes) : NULL;
    const BYTE* p = hData != NULL ? static_cast<const BYTE*>(::LockResource(hData)) : NULL;
    return p != NULL ? Bytes(p, p + ::SizeofResource(NULL, hRes)) : Bytes();
}
} // namespace

// The whole layout of a frame as its settings store keeps it: docked panes in a slider, two
// panes tabbed in a floating frame, a pane alone in another and an auto-hidden pane. Each
// loaded layout is applied to the frame's panes, laid out and saved again.
TEST_F(Hostile, DockingLayoutFloatingAndAutoHidden)
{
    FloatingLayoutFrame f;
    ASSERT_TRUE(f.Arrange());
    ASSERT_NE(f.c.GetParentMiniFrame(), nullptr);
    ASSERT_NE(f.b.GetParentMiniFrame(), nullptr);
    ASSERT_TRUE(f.e.IsAutoHideMode());
    ASSERT_TRUE(f.dm.SaveState(kProfile, 0));
    std::vector<Bytes> seeds{ReadValue(f.strKey, _T("DockingCBAndSliders"))};
    ASSERT_GT(seeds[0].size(), 100u);
    // A second seed: everything docked again except the auto-hidden pane.
    f.b.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
    f.dm.LayoutDockedBars(NULL);
    ASSERT_TRUE(f.dm.SaveState(kProfile, 0));
    seeds.push_back(ReadValue(f.strKey, _T("DockingCBAndSliders")));

    ExpectClean(hostile::Run("docking-layout-floating", seeds, [&](const Bytes& input) {
        return f.LoadApplySave(input) ? hostile::Taken : hostile::Refused;
    }, hostile::ArchiveCampaign(seeds, PaneFields())));
}

// A find of the campaign above (seed 717173, input 44558), on the layout its frame had
// reached by then (22 sliders, most of them naming panes that are not there). The input puts
// pane 202 both in a loaded slider's tree and in a loaded floating frame: the frame takes the
// pane, the emptied slider goes with its window, and the apply then used the freed slider.
TEST_F(Hostile, DockingLayoutSliderEmptiedByALoadedFloatingFrame)
{
    FloatingLayoutFrame f;
    ASSERT_TRUE(f.Arrange());
    const Bytes reached = KeptInput(_T("KEPT_FLOATING_LAYOUT_REACHED"));
    const Bytes found = KeptInput(_T("KEPT_FLOATING_LAYOUT_44558"));
    ASSERT_EQ(reached.size(), 2311u);
    ASSERT_EQ(found.size(), 871u);
    ASSERT_TRUE(f.LoadApplySave(reached));
    ASSERT_TRUE(f.LoadApplySave(found));

    // The floating frame holds pane 202; every pane keeps its window.
    ASSERT_EQ(f.b.GetDlgCtrlID(), 202);
    EXPECT_NE(f.b.GetParentMiniFrame(), nullptr);
    for (CQVTPDockingControlBar* p : {&f.a, &f.b, &f.c, &f.d, &f.e})
        EXPECT_TRUE(::IsWindow(p->GetSafeHwnd())) << p->GetDlgCtrlID();
    EXPECT_EQ(f.dm.GetLoadedBars().GetCount(), 0);
    // The layout saved from it loads again.
    EXPECT_TRUE(f.LoadApplySave(ReadValue(f.strKey, _T("DockingCBAndSliders"))));
}

namespace
{
// The application whose key the workspace keeps its state under.
class HostileApp : public CWinApp
{
public:
    HostileApp() : CWinApp(_T("Station")) { SetRegistryKey(_T("VornaHostile")); }
};
} // namespace

// The application's whole saved state (the workspace: version, toolbar and command state, the
// frame's input mode, placement and docking layout, each pane's and floating frame's own
// values) of a frame with docked, tabbed floating, floating and auto-hidden panes. Each input
// damages one stored value; the state is loaded into the frame (which applies the layout),
// laid out and saved again.
TEST_F(Hostile, Workspace)
{
    HostileApp app;
    CQVTPWorkspace workspace;
    const std::wstring kRoot = L"Software\\VornaHostile\\Station";
    PaneFrameSet panes;
    ASSERT_TRUE(panes.Make(_T("Station")));
    PaneFrame& frame = panes.frame;
    CQVTPDockManager& dm = panes.dm;
    CQVTPDockingControlBar &a = panes.a, &b = panes.b, &c = panes.c, &d = panes.d, &e = panes.e;
    for (CQVTPDockingControlBar* p : {&a, &b, &c, &d, &e})
        ASSERT_TRUE(p->DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    CQVTPDockingControlBar* pTabbed = NULL;
    ASSERT_EQ(&d, d.AttachToTabWnd(&c, 0, TRUE, &pTabbed));
    ASSERT_NE(pTabbed, nullptr);
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(650, 100, 850, 300), 0, TRUE));
    ASSERT_TRUE(e.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE) != NULL);
    ASSERT_TRUE(b.FloatControlBar(CRect(650, 350, 850, 550), 0, TRUE));
    dm.LayoutDockedBars(NULL);
    ASSERT_TRUE(workspace.SaveState(NULL, &frame.m_Impl));
    SavedTree tree(kRoot);
    const std::vector<StoredValue>& saved = tree.Values();
    std::vector<Bytes> seeds = hostile::TaggedSeeds(saved);
    ASSERT_GT(seeds.size(), 5u);
    CRect work;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));

    ExpectClean(hostile::Run("workspace", seeds, [&](const Bytes& input) {
        const size_t nDamaged = input.empty() ? saved.size() : input[0];
        tree.Restore(nDamaged, input.empty() ? Bytes() : Bytes(input.begin() + 1, input.end()));
        workspace.LoadState(NULL, &frame.m_Impl);
        // Whatever the stored placement says, the frame stays where a user sees and reaches it.
        CRect rectFrame, rectSeen;
        frame.GetWindowRect(rectFrame);
        if (frame.IsIconic() || !rectSeen.IntersectRect(rectFrame, work))
            hostile::Fail("the frame was placed where no one sees it");
        std::set<const CObject*> seen;
        CheckOwnedTree(dm.GetLoadedMiniFrames(), seen, 0);
        dm.LayoutDockedBars(NULL);
        workspace.SaveState(NULL, &frame.m_Impl);
        // The workspace keeps what it can read: a damaged value counts as refused when it
        // failed the layout.
        return dm.IsRestoreFailed() ? hostile::Refused : hostile::Taken;
    }, hostile::ArchiveCampaign(seeds, PaneFields())));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaHostile");
}

// ---- the frame's own bars -----------------------------------------------------------------------

namespace
{
// The windows inside the frame (at any depth: docked bars sit in dock bars) that carry a
// control id.
int WindowsWithId(CWnd& frame, int nID)
{
    struct Count
    {
        int nID;
        int nFound;
    } count = {nID, 0};
    ::EnumChildWindows(frame.GetSafeHwnd(), [](HWND h, LPARAM lParam) -> BOOL {
        Count* pCount = reinterpret_cast<Count*>(lParam);
        if (::GetDlgCtrlID(h) == pCount->nID)
            pCount->nFound++;
        return TRUE;
    }, reinterpret_cast<LPARAM>(&count));
    return count.nFound;
}
} // namespace

// The bars whose existence a frame saves: two user-defined toolbars (their own values under the
// user toolbars section) and two bars torn off menus ("ControlBars-TearOff-%d": "ID", "Name",
// "State" as a toolbar object, then the bar's own values). Each input damages or removes one
// stored value; the frame, kept for the whole campaign, loads both kinds as at a start, lays the
// bars out, paints and saves them. A loaded bar never takes an id another window of the frame
// holds, and a user toolbar only an id of its range.
TEST_F(Hostile, FrameBars)
{
    HostileApp app;
    CQVTPWorkspace workspace;
    const std::wstring kRoot = L"Software\\VornaHostile\\Station";
    PaneFrame frame;
    ASSERT_TRUE(frame.Create(NULL, _T("Bars"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 400)));
    std::vector<std::unique_ptr<CQVTPDockBar>> dockBars;
    qvtp_test::AddDockBars(&frame, dockBars);
    CQVTPFrameImpl& impl = frame.m_Impl;
    impl.InitUserToolbars(NULL, 1000, 1003);
    for (int v = 0; v < 2; v++)
    {
        CQVTPToolBar* pUser = impl.CreateUserToolbar(v == 0 ? _T("Format") : _T("Standard"));
        ASSERT_NE(pUser, nullptr);
        Customize(*pUser, v);
        CQVTPToolBar* pTorn = new CQVTPToolBar;
        ASSERT_TRUE(pTorn->CreateToolBar(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 7001 + v));
        Customize(*pTorn, v);
        impl.AddTearOffBar(pTorn);
    }
    ASSERT_TRUE(impl.SaveUserToolbars(TRUE));
    ASSERT_TRUE(impl.SaveTearOffBars(TRUE));
    SavedTree tree(kRoot);
    const std::vector<Bytes> seeds = hostile::TaggedSeeds(tree.Values());
    ASSERT_GT(seeds.size(), 8u);

    Canvas canvas;
    auto useBars = [&](const CObList& bars, UINT nFirst, UINT nLast) {
        for (POSITION pos = bars.GetHeadPosition(); pos != NULL;)
        {
            CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(bars.GetNext(pos));
            const int nID = pBar->GetDlgCtrlID();
            if (nID < (int)nFirst || nID > (int)nLast)
                hostile::Fail("a loaded bar took an id out of its range");
            if (WindowsWithId(frame, nID) > 1)
                hostile::Fail("a loaded bar took an id another window of the frame holds");
            UseBar(*pBar, canvas);
        }
    };
    // A program loads its user toolbars once: those the input before brought go first (their
    // windows only; their stored values are the next input's).
    auto dropUserToolbars = [&] {
        while (!impl.m_lstUserToolbars.IsEmpty())
        {
            CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(impl.m_lstUserToolbars.RemoveHead());
            if (CQVTPDockBar* pDockBar = pBar->GetParentDockBar())
                pDockBar->RemoveControlBar(pBar);
            frame.m_dockManager.RemoveControlBar(pBar);
            pBar->DestroyWindow();
            delete pBar;
        }
    };
    ExpectClean(hostile::Run("frame-bars", seeds, [&](const Bytes& input) {
        dropUserToolbars();
        if (!hostile::PutBackDamaged(tree, input))
            return hostile::Refused;
        impl.LoadUserToolbars();
        const BOOL bTornTaken = impl.LoadTearOffBars();
        useBars(impl.GetUserToolbars(), 1000, 1003);
        useBars(impl.GetTearOffBars(), 1, 0xFFFF);
        frame.RecalcLayout();
        impl.SaveUserToolbars(TRUE);
        impl.SaveTearOffBars(TRUE);
        return bTornTaken ? hostile::Taken : hostile::Refused;
    }, hostile::ArchiveCampaign(seeds, Joined({ToolbarFields(), Ints(4, {7001, 7002, 1000, 1001})}))));
    dropUserToolbars();
    frame.DestroyWindow();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaHostile");
}

// ---- dialog placement -------------------------------------------------------------------------

namespace
{
bool Inside(const CRect& rect, const CRect& area)
{
    return rect.Width() > 0 && rect.Height() > 0 && rect.left >= area.left && rect.top >= area.top &&
           rect.right <= area.right && rect.bottom <= area.bottom;
}
} // namespace

// A dialog's stored place ("WindowRect", "Flags", "ShowCmd" under the application's key). Each
// input damages or removes one of the values; the dialog, kept for the whole campaign, is put
// back at its own place, reads the placement, is painted and saves its place again.
TEST_F(Hostile, DialogPlacement)
{
    HostileApp app;
    const std::wstring kKey = L"Software\\VornaHostile\\Station\\QVTPDialog-HOSTILE_PLACED";
    CRect work;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    CQVTPDialog dlg(_T("HOSTILE_PLACED"));
    ASSERT_TRUE(dlg.Create(_T("HOSTILE_PLACED"), NULL));
    dlg.EnableSavePlacement();
    const CRect own = [&] {
        CRect rect;
        dlg.GetWindowRect(rect);
        return CRect(CPoint(120, 90), rect.Size());
    }();
    WINDOWPLACEMENT wpOwn = {sizeof(WINDOWPLACEMENT)};
    ASSERT_TRUE(dlg.GetWindowPlacement(&wpOwn));
    wpOwn.showCmd = SW_HIDE;
    wpOwn.rcNormalPosition = own;
    // Back at its own place, hidden and normal (a hidden window keeps being maximized).
    auto putBack = [&] {
        if (dlg.IsZoomed() || dlg.IsIconic())
            dlg.ShowWindow(SW_RESTORE);
        return dlg.SetWindowPlacement(&wpOwn);
    };

    // The seeds: the place of the dialog where it was made, and of the dialog maximized, one
    // seed per value tagged by its index in `names`.
    const wchar_t* const names[] = {L"WindowRect", L"Flags", L"ShowCmd"};
    auto indexOf = [](const std::vector<StoredValue>& values, const wchar_t* name) {
        return (size_t)(std::find_if(values.begin(), values.end(),
                                     [&](const StoredValue& v) { return v.name == name; }) -
                        values.begin());
    };
    ASSERT_TRUE(putBack());
    ASSERT_TRUE(dlg.GetImpl().SavePlacement(NULL));
    SavedTree tree(kKey);
    const std::vector<StoredValue>& saved = tree.Values();
    ASSERT_EQ(saved.size(), 3u);
    ASSERT_TRUE(putBack());
    dlg.ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(dlg.GetImpl().SavePlacement(NULL));
    const SavedTree maximized(kKey);
    ASSERT_EQ(maximized.Values().size(), 3u);
    std::vector<Bytes> seeds;
    for (const std::vector<StoredValue>* pState : {&saved, &maximized.Values()})
        for (int i = 0; i < 3; i++)
        {
            const size_t nValue = indexOf(*pState, names[i]);
            ASSERT_LT(nValue, pState->size()) << i;
            ASSERT_FALSE((*pState)[nValue].bytes.empty()) << i;
            Bytes seed((*pState)[nValue].bytes);
            seed.insert(seed.begin(), (BYTE)i);
            seeds.push_back(seed);
        }
    Canvas canvas;
    ExpectClean(hostile::Run("dialog-placement", seeds, [&](const Bytes& input) {
        if (input.empty())
            return hostile::Refused;
        // The damaged value keeps the type it was saved with; an input of its tag alone
        // removes it.
        const size_t nValue = indexOf(saved, names[input[0] % 3]);
        if (input.size() == 1)
            tree.RestoreWithout(nValue);
        else
            tree.Restore(nValue, Bytes(input.begin() + 1, input.end()));

        putBack();
        dlg.GetImpl().m_bPlacementRestored = FALSE;
        const BOOL bRead = dlg.GetImpl().ReadPlacement(NULL);
        // The place the dialog has when it is not maximized (a hidden window's placement
        // does not follow a move).
        CRect normal;
        dlg.GetWindowRect(normal);
        if (dlg.IsZoomed())
        {
            WINDOWPLACEMENT wp = {sizeof(WINDOWPLACEMENT)};
            dlg.GetWindowPlacement(&wp);
            normal = wp.rcNormalPosition;
        }
        if (dlg.IsIconic())
            hostile::Fail("a minimized dialog");
        else if (!bRead && normal != own)
            hostile::Fail("a refused placement moved the dialog");
        else if (bRead && !Inside(normal, work))
            hostile::Fail("a placement outside the work area");
        CRect rect;
        dlg.GetWindowRect(rect);
        CDC* pDC = canvas.Fit(std::min(rect.Width(), work.Width()), std::min(rect.Height(), work.Height()));
        dlg.SendMessage(WM_PRINT, (WPARAM)pDC->GetSafeHdc(), PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
        if (!dlg.GetImpl().SavePlacement(NULL))
            hostile::Fail("the placement was not saved again");
        return bRead ? hostile::Taken : hostile::Refused;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {own.left, own.top, own.right, own.bottom, SW_SHOWNORMAL,
                                                 SW_SHOWMAXIMIZED, SW_HIDE, WPF_RESTORETOMAXIMIZED}))));
    dlg.GetImpl().m_bSavePlacement = FALSE;
    dlg.DestroyWindow();
}

// ---- desktop application bar -------------------------------------------------------------------

namespace
{
// The shell's side of an application bar, answered here: the campaign must not reserve
// screen edges of the session's real desktop.
class QuietShell : public CQVTPAppBarShell
{
public:
    QuietShell() { CQVTPAppBarShell::Set(this); }
    ~QuietShell() override { CQVTPAppBarShell::Set(NULL); }
    UINT_PTR Message(DWORD dwMessage, APPBARDATA& /*abd*/) override { return dwMessage == ABM_GETAUTOHIDEBAR ? 0 : 1; }
};

class HostileAppBar : public CQVTPAppBarWnd
{
public:
    HostileAppBar() { m_bNoAnimation = TRUE; }
    ~HostileAppBar() override { DestroyWindow(); }
};
} // namespace

// An application bar's settings ("IsAutoHide", "IsAlwaysOnTop", "Side", "RectFloat",
// "DimsDock0".."DimsDock3"), one damaged or removed per input, read by a live bar that then
// docks or floats by them, is painted and saves them again.
TEST_F(Hostile, AppBarSettings)
{
    QuietShell shell;
    const CString strSection = CString(kProfile) + _T("AppBars\\");
    const std::wstring kKey = std::wstring(L"Software\\VornaHostile\\AppBars\\QVTPAppBar-0");
    HostileAppBar bar;
    ASSERT_TRUE(bar.CreateEx(WS_EX_TOOLWINDOW, qvtp_test::PlainWindowClass(), _T("bar"), WS_POPUP, 100, 100, 200, 150,
                             NULL, NULL));
    bar.m_nCaptionHeight = 18;
    CRect screen;
    bar.GetScreenRect(screen);
    // Two saved states: floating with a place of its own, and docked on the right, hiding.
    bar.m_rectFloat.SetRect(300, 200, 520, 380);
    ASSERT_TRUE(bar.Float());
    ASSERT_TRUE(bar.SaveState(strSection, 0));
    const SavedTree floating(kKey);
    bar.m_bAutoHide = TRUE;
    bar.m_DockSizes[ABE_RIGHT] = 90;
    ASSERT_TRUE(bar.DockTo(ABE_RIGHT));
    ASSERT_TRUE(bar.SaveState(strSection, 0));
    SavedTree tree(kKey);
    const std::vector<StoredValue>& saved = tree.Values();
    ASSERT_EQ(saved.size(), floating.Values().size());
    ASSERT_GE(saved.size(), 8u);
    std::vector<Bytes> seeds;
    for (const std::vector<StoredValue>* pState : {&floating.Values(), &saved})
    {
        const std::vector<Bytes> tagged = hostile::TaggedSeeds(*pState);
        seeds.insert(seeds.end(), tagged.begin(), tagged.end());
    }
    Canvas canvas;
    ExpectClean(hostile::Run("app-bar-settings", seeds, [&](const Bytes& input) {
        if (!hostile::PutBackDamaged(tree, input))
            return hostile::Refused;
        const BOOL bRead = bar.LoadState(strSection, 0);
        CRect rect;
        bar.GetWindowRect(rect);
        CRect rectSeen;
        if (rect.IsRectEmpty() || !rectSeen.IntersectRect(rect, screen))
            hostile::Fail("the bar was placed where no one sees it");
        else if (rect.Width() > screen.Width() || rect.Height() > screen.Height())
            hostile::Fail("the bar is larger than the screen");
        CDC* pDC = canvas.Fit(std::max(1, std::min(rect.Width(), screen.Width())), std::max(1, std::min(rect.Height(), screen.Height())));
        bar.DrawNonClient(pDC);
        bar.SendMessage(WM_PRINT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
        if (!bar.SaveState(strSection, 0))
            hostile::Fail("the settings were not saved again");
        return bRead ? hostile::Taken : hostile::Refused;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {300, 200, 520, 380, 90, ABE_RIGHT, TRUE}))));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaHostile\\AppBars");
}

// ---- grid and colour bar ----------------------------------------------------------------------

TEST_F(Hostile, GridRowsAndItems)
{
    std::vector<Bytes> seeds;
    {
        CQVTPGridRow row(0, 0x1234);
        row.SetLinesNumber(3);
        CQVTPGridItem item(COleVariant(_T("value")), 77, _T("AA"), _T("__"), _T("xyz"));
        item.AddOption(_T("one"));
        item.AddOption(_T("two"));
        CQVTPGridColorItem color(RGB(9, 8, 7));
        CQVTPGridCaptionRow caption(_T("Stand 3"));
        CQVTPGridCheckItem check(true, _T("Zeroed"));
        CQVTPGridDateTimeItem date(COleDateTime(2024, 5, 4, 14, 30, 0), 0x2);
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) {
            row.Serialize(ar);
            item.Serialize(ar);
            color.Serialize(ar);
            caption.Serialize(ar);
            check.Serialize(ar);
            date.Serialize(ar);
        }));
    }
    ExpectClean(hostile::Run("grid-rows-and-items", seeds, [&](const Bytes& input) {
        CQVTPGridRow row(0, 0);
        CQVTPGridItem item;
        CQVTPGridColorItem color;
        CQVTPGridCaptionRow caption;
        CQVTPGridCheckItem check;
        CQVTPGridDateTimeItem date;
        const Outcome outcome = hostile::LoadArchive(input, [&](CArchive& ar) {
            row.Serialize(ar);
            item.Serialize(ar);
            color.Serialize(ar);
            caption.Serialize(ar);
            check.Serialize(ar);
            date.Serialize(ar);
        });
        if (row.GetLinesNumber() < 1 || row.GetLinesNumber() > 0x7FFF)
            hostile::Fail("a row of " + std::to_string(row.GetLinesNumber()) + " lines");
        if (item.m_nDropDownWidth < 0 || item.m_nDropDownHeight < 0)
            hostile::Fail("a negative drop-down size");
        item.FormatValue();
        color.FormatValue();
        check.FormatValue();
        date.FormatValue();
        hostile::StoreArchive([&](CArchive& ar) {
            row.Serialize(ar);
            item.Serialize(ar);
            color.Serialize(ar);
            caption.Serialize(ar);
            check.Serialize(ar);
            date.Serialize(ar);
        });
        return outcome;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {0x1234, 3, 77, RGB(9, 8, 7), 0x2}))));
}

namespace
{
// A colour bar whose window stays for the whole campaign (creating and destroying it cost
// most of an input's time). Each input starts it as a bar just made would be: the values the
// archive holds back at their defaults, the bar's style and visibility as created.
class CampaignColorBar : public CQVTPColorBar
{
public:
    BOOL Make(CWnd* pHost)
    {
        if (!Create(pHost, WS_CHILD | CBRS_ALIGN_TOP, 1))
            return FALSE;
        m_dwNewStyle = m_dwBarStyle;
        m_bNewVisible = m_bRecentVisibleState;
        return TRUE;
    }
    void Restart()
    {
        const CQVTPColorBar fresh;
        m_nNumColumns = fresh.m_nNumColumns;
        m_nNumRowsHorz = fresh.m_nNumRowsHorz;
        m_nNumColumnsVert = fresh.m_nNumColumnsVert;
        m_ColorAutomatic = fresh.m_ColorAutomatic;
        m_strAutoColor = fresh.m_strAutoColor;
        m_strOtherColor = fresh.m_strOtherColor;
        m_strDocColors = fresh.m_strDocColors;
        m_bIsTearOff = fresh.m_bIsTearOff;
        m_nCommandID = fresh.m_nCommandID;
        m_bStdColorDlg = fresh.m_bStdColorDlg;
        m_colors.RemoveAll();
        m_dwBarStyle = m_dwNewStyle;
        m_bRecentVisibleState = m_bNewVisible;
        RemoveAllButtons();
    }

private:
    DWORD m_dwNewStyle = 0;
    BOOL m_bNewVisible = FALSE;
};

// Sizes a loaded bar to its content; a size no window can take fails the input (false).
bool FitToContent(CQVTPToolBar& bar, const char* what, CSize& size)
{
    size = bar.CalcContentSize(FALSE);
    if (size.cx < 0 || size.cy < 0 || size.cx > 0x7FFF || size.cy > 0x7FFF)
    {
        hostile::Fail(std::string(what) + " of " + std::to_string(size.cx) + " x " + std::to_string(size.cy));
        return false;
    }
    bar.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// Paints a bar, then what `more` adds, into the canvas at the bar's size.
void PaintBar(CQVTPToolBar& bar, CSize size, Canvas& canvas, const std::function<void(CDC*)>& more = nullptr)
{
    CDC* pDC = canvas.Fit(size.cx, size.cy);
    const int nSaved = pDC->SaveDC();
    bar.DoPaint(pDC);
    if (more)
        more(pDC);
    pDC->RestoreDC(nSaved);
}

// A loaded colour bar as the user sees it: sized to its content, laid out, painted, saved.
void UseColorBar(CQVTPColorBar& bar, Canvas& canvas)
{
    CSize size;
    if (FitToContent(bar, "a colour bar", size))
    {
        bar.ArrangeButtons();
        PaintBar(bar, size, canvas);
    }
    hostile::StoreArchive([&](CArchive& ar) { bar.Serialize(ar); });
}
} // namespace

// The colour bar's archive, loaded two ways: into the campaign's live bar (which rebuilds
// its buttons at once), and every eighth input into a new bar whose window is created from
// the loaded values.
TEST_F(Hostile, ColorBar)
{
    HostWnd host;
    std::vector<Bytes> seeds;
    CArray<COLORREF, COLORREF> colors;
    for (int i = 0; i < 12; i++)
        colors.Add(RGB(20 * i, 255 - 20 * i, 0));
    CList<COLORREF, COLORREF> docColors;
    docColors.AddTail(RGB(1, 2, 3));
    {
        CQVTPColorBar bar(colors, RGB(20, 235, 0), _T("Automatic"), _T("More Colors..."), _T("Document Colors"),
                          docColors, 4, 2, 3, RGB(0, 0, 0), 500, NULL);
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) { bar.Serialize(ar); }));
    }
    CampaignColorBar live;
    ASSERT_TRUE(live.Make(&host));
    Canvas canvas;
    long long nInput = 0;
    ExpectClean(hostile::Run("color-bar", seeds, [&](const Bytes& input) {
        if (nInput++ % 8 != 0)
        {
            live.Restart();
            const Outcome outcome = hostile::LoadArchive(input, [&](CArchive& ar) { live.Serialize(ar); });
            UseColorBar(live, canvas);
            return outcome;
        }
        CQVTPColorBar bar;
        const Outcome outcome = hostile::LoadArchive(input, [&](CArchive& ar) { bar.Serialize(ar); });
        if (bar.Create(&host, WS_CHILD | CBRS_ALIGN_TOP, 1))
        {
            UseColorBar(bar, canvas);
            bar.DestroyWindow();
        }
        return outcome;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {4, 2, 3, 12, 500, RGB(20, 235, 0), RGB(1, 2, 3)}))));
    live.DestroyWindow();
}

// ---- calendars ---------------------------------------------------------------------------------

namespace
{
const UINT kCalendarCommand = 4711;

// A calendar bar as a torn-off popup or a dialog's calendar is used after its load: sized to
// its content, laid out, painted, a day picked (its command and selection sent to the owner),
// saved again.
void UseCalendarBar(CQVTPCalendarBar& bar, Canvas& canvas)
{
    CSize size;
    if (FitToContent(bar, "a calendar bar", size))
    {
        bar.AdjustLayout();
        PaintBar(bar, size, canvas, [&](CDC* pDC) {
            bar.GetCalendar().SendMessage(WM_PRINTCLIENT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT);
        });
    }
    bar.OnSelectDate(COleDateTime(2024, 3, 14, 0, 0, 0));
    bar.NotifySelChanged();
    bar.ShowCommandMessageString(bar.GetCommandID());
    hostile::StoreArchive([&](CArchive& ar) { bar.Serialize(ar); });
}
} // namespace

// The calendar bar's archive (a torn-off calendar's state in the workspace), loaded two ways:
// into the campaign's live bar, and every eighth input into a new bar whose window is
// created after the load.
TEST_F(Hostile, CalendarBar)
{
    HostWnd host;
    std::vector<Bytes> seeds;
    for (BOOL bMultiple : {FALSE, TRUE})
    {
        CQVTPCalendarBar bar(COleDateTime(2024, 3, 14, 0, 0, 0), kCalendarCommand);
        ASSERT_TRUE(bar.Create(&host, WS_CHILD | CBRS_ALIGN_TOP, 1, bMultiple));
        bar.SetWindowText(_T("Calendar"));
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) { bar.Serialize(ar); }));
        bar.DestroyWindow();
    }
    CQVTPCalendarBar live;
    ASSERT_TRUE(live.Create(&host, WS_CHILD | CBRS_ALIGN_TOP, 1));
    live.SetOwner(&host);
    Canvas canvas;
    long long nInput = 0;
    ExpectClean(hostile::Run("calendar-bar", seeds, [&](const Bytes& input) {
        CQVTPCalendarMenuButton::DatesByCommand().clear();
        if (nInput++ % 8 != 0)
        {
            live.RemoveAllButtons();
            live.SetCommandID(0);
            const Outcome outcome = hostile::LoadArchive(input, [&](CArchive& ar) { live.Serialize(ar); });
            UseCalendarBar(live, canvas);
            return outcome;
        }
        CQVTPCalendarBar bar;
        const Outcome outcome = hostile::LoadArchive(input, [&](CArchive& ar) { bar.Serialize(ar); });
        if (bar.Create(&host, WS_CHILD | CBRS_ALIGN_TOP, 1))
        {
            bar.SetOwner(&host);
            UseCalendarBar(bar, canvas);
            bar.DestroyWindow();
        }
        return outcome;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {kCalendarCommand, 1}))));
    live.DestroyWindow();
    CQVTPCalendarMenuButton::DatesByCommand().clear();
}

// A calendar menu button's archive: alone (a button dragged or copied), and on a toolbar that
// is loaded, laid out and painted (the first byte of an input says which).
TEST_F(Hostile, CalendarMenuButton)
{
    HostWnd host;
    std::vector<Bytes> seeds;
    {
        CQVTPCalendarMenuButton button;
        button.m_nID = kCalendarCommand;
        button.m_strText = _T("Date");
        button.m_nLayoutValue1 = 3001;
        button.m_nLayoutValue2 = 3002;
        button.m_nLayoutValue3 = 3003;
        button.m_nLayoutFlag = 1;
        Bytes alone = hostile::StoreArchive([&](CArchive& ar) { ar.WriteObject(&button); });
        alone.insert(alone.begin(), 0);
        seeds.push_back(alone);
        CQVTPToolBar bar;
        ASSERT_TRUE(bar.CreateToolBar(&host, WS_CHILD | WS_VISIBLE | CBRS_TOP, 300));
        bar.InsertButton(new CQVTPToolbarButton(100, -1, _T("New")));
        bar.InsertButtonCopy(button);
        bar.EnableTextLabels(TRUE);
        Bytes onBar = hostile::StoreArchive([&](CArchive& ar) { bar.Serialize(ar); });
        onBar.insert(onBar.begin(), 1);
        seeds.push_back(onBar);
        bar.DestroyWindow();
    }
    CampaignBar bar;
    ASSERT_TRUE(bar.Make(&host));
    Canvas canvas;
    ExpectClean(hostile::Run("calendar-menu-button", seeds, [&](const Bytes& input) {
        if (input.empty())
            return hostile::Refused;
        CQVTPCalendarMenuButton::DatesByCommand().clear();
        const Bytes archive(input.begin() + 1, input.end());
        if (input[0] % 2 == 1)
        {
            bar.Restart();
            const Outcome outcome = hostile::LoadArchive(archive, [&](CArchive& ar) { bar.Serialize(ar); });
            UseBar(bar, canvas);
            return outcome;
        }
        std::unique_ptr<CObject> pLoaded;
        const Outcome outcome = hostile::LoadArchive(
            archive, [&](CArchive& ar) { pLoaded.reset(ar.ReadObject(RUNTIME_CLASS(CQVTPCalendarMenuButton))); });
        if (CQVTPCalendarMenuButton* pButton = static_cast<CQVTPCalendarMenuButton*>(pLoaded.get()))
        {
            CQVTPCalendarMenuButton copy;
            copy.CopyFrom(*pButton);
            CDC* pDC = canvas.Fit(120, 40);
            const int nSaved = pDC->SaveDC();
            pButton->DrawButton(pDC, CRect(0, 0, 120, 40), NULL);
            pDC->RestoreDC(nSaved);
            hostile::StoreArchive([&](CArchive& ar) { ar.WriteObject(pButton); });
        }
        return outcome;
    }, hostile::ArchiveCampaign(seeds, Ints(4, {kCalendarCommand, 100, 3001, 3002, 3003}))));
    bar.DestroyWindow();
    CQVTPCalendarMenuButton::DatesByCommand().clear();
}

// ---- text --------------------------------------------------------------------------------------

namespace
{
CString TextOf(const Bytes& input)
{
    // The bytes as the resource loader takes them: up to the first zero, in the ANSI page.
    size_t n = 0;
    while (n < input.size() && input[n] != 0)
        n++;
    CString str;
    if (n > 0)
    {
        const int cch = ::MultiByteToWideChar(CP_ACP, 0, (LPCSTR)input.data(), (int)n, NULL, 0);
        if (cch > 0)
        {
            ::MultiByteToWideChar(CP_ACP, 0, (LPCSTR)input.data(), (int)n, str.GetBuffer(cch), cch);
            str.ReleaseBuffer(cch);
        }
    }
    return str;
}

Bytes BytesOf(const char* text) { return Bytes(text, text + strlen(text)); }

// A campaign of text inputs: byte and text value mutations, a second and 64 MB an input. None
// of these readers writes its text again: what they took is checked by what they answer.
hostile::Campaign TextCampaign()
{
    hostile::Campaign campaign;
    campaign.format = hostile::Campaign::Text;
    return campaign;
}
} // namespace

TEST_F(Hostile, TaggedText)
{
    std::vector<Bytes> seeds{
        BytesOf("<TOOLTIP><TEXT>Hint</TEXT><COLOR>255, 0, 0</COLOR><SIZE>20, 30</SIZE>"
                "<RECT><OFFSET>5, 6</OFFSET><SIZE>10, 20</SIZE></RECT><POINT>3, 4</POINT>"
                "<BOOL>TRUE</BOOL><INT>-17</INT><DOUBLE>2.5</DOUBLE></TOOLTIP>"),
        BytesOf("<A><B><C><R>10</R><G>20</G><B>30</B></C></B><S><WIDTH>5</WIDTH><HEIGHT>6</HEIGHT></S>"
                "<R><LEFTTOP><X>1</X><Y>2</Y></LEFTTOP><RIGHTBOTTOM>7, 8</RIGHTBOTTOM></R></A>"),
    };
    ExpectClean(hostile::Run("tagged-text", seeds, [&](const Bytes& input) {
        CQVTPTagManager tm(TextOf(input));
        CString str;
        BOOL b = FALSE;
        int n = 0;
        double d = 0;
        CSize size;
        CRect rect;
        CPoint pt;
        COLORREF clr = 0;
        BOOL bAny = FALSE;
        for (LPCTSTR tag : {_T("TOOLTIP"), _T("A"), _T("B")})
        {
            CString strInner;
            if (!tm.TakeElement(tag, strInner))
                continue;
            bAny = TRUE;
            CQVTPTagManager inner(strInner);
            inner.GetTextElement(_T("TEXT"), str);
            inner.GetColorElement(_T("COLOR"), clr);
            inner.GetColorElement(_T("C"), clr);
            inner.GetSizeElement(_T("SIZE"), size);
            inner.GetSizeElement(_T("S"), size);
            inner.GetRectElement(_T("RECT"), rect);
            inner.GetRectElement(_T("R"), rect);
            inner.GetPointElement(_T("POINT"), pt);
            inner.GetBoolElement(_T("BOOL"), b);
            inner.GetIntElement(_T("INT"), n);
            inner.GetDoubleElement(_T("DOUBLE"), d);
            inner.GetStringElement(_T("B"), str);
        }
        return bAny ? hostile::Taken : hostile::Refused;
    }, TextCampaign()));
}

// Records read from a list left in their content: an element nested in its own bare tags
// 10,000 times (the campaign's finds, 1.0 to 1.4 s each) leaves 10,000 values, and a colour
// of 10,000 values as a damaged file holds it. Each is refused, and costs copies of the text
// in proportion to it; the list was once cut off item by item, every cut copying the rest
// again (gigabytes for a 300 KB text).
TEST_F(Hostile, TaggedTextListsCostLinearWork)
{
    auto repeated = [](const char* text, int n) {
        std::string s;
        for (int i = 0; i < n; i++)
            s += text;
        return s;
    };
    const std::string offsets = "<RECT><OFFSET>5, 6" + repeated("<OFFSET>5, 6", 10000) + repeated("</OFFSET>", 10001) +
                                "<SIZE>10, 20</SIZE></RECT>";
    const std::string corners = "<R><LEFTTOP><X>1</X><Y>2</Y></LEFTTOP><RIGHTBOTTOM>7, 8" +
                                repeated("<RIGHTBOTTOM>7, 8", 10000) + repeated("</RIGHTBOTTOM>", 10001) + "</R>";
    const std::string colour = "<COLOR>255" + repeated(", 0", 10000) + "</COLOR>";
    // A rectangle read from the element of the tag: left as it was.
    auto rectangle = [](LPCTSTR lpszTag) {
        return [lpszTag](CQVTPTagManager& tm) {
            CRect rect(1, 2, 3, 4);
            const BOOL bRead = tm.GetRectElement(lpszTag, rect);
            EXPECT_EQ(rect, CRect(1, 2, 3, 4));
            return bRead;
        };
    };
    const struct
    {
        const char* what;
        const std::string& text;
        std::function<BOOL(CQVTPTagManager&)> read;
    } cases[] = {
        {"a rectangle's offset nested", offsets, rectangle(_T("RECT"))},
        {"a rectangle's corner nested", corners, rectangle(_T("R"))},
        {"a colour of 10,001 values", colour,
         [](CQVTPTagManager& tm) {
             COLORREF clr = RGB(1, 2, 3);
             const BOOL bRead = tm.GetColorElement(_T("COLOR"), clr);
             EXPECT_EQ(clr, RGB(1, 2, 3));
             return bRead;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CQVTPTagManager tm(TextOf(Bytes(c.text.begin(), c.text.end())));
        BOOL bRead = TRUE;
        const long long copied = hostile::AllocatedDuring([&] { bRead = c.read(tm); });
        EXPECT_FALSE(bRead);
        // The text is 2 bytes a character here; a few copies of it, and the items of the list.
        const long long textBytes = (long long)c.text.size() * (long long)sizeof(TCHAR);
        EXPECT_LE(copied, 40 * textBytes) << "the text is " << textBytes << " bytes";
    }
}

namespace
{
BOOL CALLBACK CollectStyle(HMODULE hModule, LPCTSTR lpszType, LPTSTR lpszName, LONG_PTR lParam)
{
    HRSRC hRes = ::FindResource(hModule, lpszName, lpszType);
    HGLOBAL hData = hRes != NULL ? ::LoadResource(hModule, hRes) : NULL;
    const BYTE* p = hData != NULL ? (const BYTE*)::LockResource(hData) : NULL;
    if (p != NULL)
        reinterpret_cast<std::vector<Bytes>*>(lParam)->push_back(Bytes(p, p + ::SizeofResource(hModule, hRes)));
    return TRUE;
}

// The style documents of the XML-styled looks, as they are linked into the program.
std::vector<Bytes> LinkedStyleDocuments()
{
    std::vector<Bytes> seeds;
    ::EnumResourceNames(AfxGetResourceHandle(), _T("STYLE_XML"), CollectStyle, (LONG_PTR)&seeds);
    return seeds;
}
} // namespace

namespace
{
// The style documents through the Office 2007 reader.
void ReadStylesAs2007(const char* loader, const std::vector<Bytes>& seeds)
{
    CQVTPVisualManager2007::SetStyle(0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
    CQVTPVisualManager2007* pManager = (CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance();
    ASSERT_NE(pManager, nullptr);
    ExpectClean(hostile::Run(loader, seeds, [&](const Bytes& input) {
        CQVTPTagManager tm(TextOf(input));
        return pManager->LoadStyleSections(tm) ? hostile::Taken : hostile::Refused;
    }, TextCampaign()));
    CQVTPVisualManager::SetDefaultManager(NULL);
    CQVTPVisualManager2007::CleanStyle();
}

// Through the Office 2010 reader, whose ribbon section reads more (full panel backs, the
// backstage, the context categories' glow, separator and panel images).
void ReadStylesAs2010(const char* loader, const std::vector<Bytes>& seeds)
{
    CQVTPVisualManager2010::SetStyle(0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2010));
    CQVTPVisualManager2010* pManager = (CQVTPVisualManager2010*)CQVTPVisualManager::GetInstance();
    ASSERT_TRUE(pManager->IsKindOf(RUNTIME_CLASS(CQVTPVisualManager2010)));
    ExpectClean(hostile::Run(loader, seeds, [&](const Bytes& input) {
        CQVTPTagManager tm(TextOf(input));
        return pManager->LoadStyleSections(tm) ? hostile::Taken : hostile::Refused;
    }, TextCampaign()));
    CQVTPVisualManager::SetDefaultManager(NULL);
    CQVTPVisualManager2010::CleanStyle();
}

// Through the Carbon look's reader, over a loaded Carbon style.
void ReadStylesAsCarbon(const char* loader, const std::vector<Bytes>& seeds)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
    CQVTPVisualManagerCarbon* pManager = (CQVTPVisualManagerCarbon*)CQVTPVisualManager::GetInstance();
    ASSERT_TRUE(pManager->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerCarbon)));
    ExpectClean(hostile::Run(loader, seeds, [&](const Bytes& input) {
        CQVTPTagManager tm(TextOf(input));
        pManager->StyleLoaded = FALSE; // as after a failed Black load: the version decides
        return pManager->ReadCarbonDocument(tm) ? hostile::Taken : hostile::Refused;
    }, TextCampaign()));
    CQVTPVisualManager::SetDefaultManager(NULL);
    CQVTPVisualManager2007::CleanStyle();
}

// Through the Scenic look's one-pass reader, each over a clean slate.
void ReadStylesAsScenic(const char* loader, const std::vector<Bytes>& seeds)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerScenic));
    CQVTPVisualManagerScenic* pManager = (CQVTPVisualManagerScenic*)CQVTPVisualManager::GetInstance();
    ASSERT_TRUE(pManager->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerScenic)));
    ExpectClean(hostile::Run(loader, seeds, [&](const Bytes& input) {
        CQVTPTagManager tm(TextOf(input));
        pManager->ReleaseStyleResources();
        return pManager->ReadStyleDocument(tm) ? hostile::Taken : hostile::Refused;
    }, TextCampaign()));
    CQVTPVisualManager::SetDefaultManager(NULL);
}
} // namespace

// The style documents of the XML-styled looks, through each look's reader.
TEST_F(Hostile, StyleDocuments)
{
    const std::vector<Bytes> seeds = LinkedStyleDocuments();
    ASSERT_FALSE(seeds.empty());
    ReadStylesAs2007("style-documents", seeds);
}

TEST_F(Hostile, Office2010StyleDocuments)
{
    const std::vector<Bytes> seeds = LinkedStyleDocuments();
    ASSERT_FALSE(seeds.empty());
    ReadStylesAs2010("office2010-style-documents", seeds);
}

TEST_F(Hostile, CarbonStyleDocuments)
{
    const std::vector<Bytes> seeds = LinkedStyleDocuments();
    ASSERT_FALSE(seeds.empty());
    ReadStylesAsCarbon("carbon-style-documents", seeds);
}

TEST_F(Hostile, ScenicStyleDocuments)
{
    const std::vector<Bytes> seeds = LinkedStyleDocuments();
    ASSERT_FALSE(seeds.empty());
    ReadStylesAsScenic("scenic-style-documents", seeds);
}

// Finds of the campaigns above. Seed 20261217, inputs 27301 and 223246: a linked style
// document whose image-name prefix a value mutation made a megabyte of "W"; every reader
// looked each image up under a copy of it (over 10 s). Kept as that mutation makes it, from
// every linked document.
TEST_F(Hostile, StyleDocumentsKept)
{
    hostile::ScopedEnv count(L"VORNA_HOSTILE_COUNT", L"0");
    const std::string strPrefixOpen = "<ID_PREFIX>", strPrefixClose = "</ID_PREFIX>";
    std::vector<Bytes> kept;
    for (const Bytes& seed : LinkedStyleDocuments())
    {
        std::string text(seed.begin(), seed.end());
        const size_t at = text.find(strPrefixOpen);
        const size_t end = at == std::string::npos ? at : text.find(strPrefixClose, at);
        ASSERT_NE(end, std::string::npos);
        text.replace(at + strPrefixOpen.size(), end - at - strPrefixOpen.size(), std::string(1 << 20, 'W'));
        kept.push_back(Bytes(text.begin(), text.end()));
    }
    ASSERT_FALSE(kept.empty());
    ReadStylesAs2007("style-documents-kept", kept);
    ReadStylesAs2010("office2010-style-documents-kept", kept);
    ReadStylesAsCarbon("carbon-style-documents-kept", kept);
    ReadStylesAsScenic("scenic-style-documents-kept", kept);
}

// ---- page descriptions ------------------------------------------------------------------------

namespace
{
// A frame whose status line keeps the last text it was given.
class StatusFrame : public CFrameWnd
{
public:
    CString m_strShown;

protected:
    void PostNcDestroy() override {}
    afx_msg LRESULT OnSetMessageString(WPARAM, LPARAM lParam)
    {
        m_strShown = lParam != 0 ? reinterpret_cast<LPCTSTR>(lParam) : _T("");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(StatusFrame, CFrameWnd)
ON_MESSAGE(WM_SETMESSAGESTRING, &StatusFrame::OnSetMessageString)
END_MESSAGE_MAP()

// The preview of a printed document, which tells the page shown from the print information's
// page description.
class DescribedPreview : public CQVTPPrintPreviewView
{
public:
    DescribedPreview() { m_pPreviewInfo = new CPrintInfo; }

protected:
    void PostNcDestroy() override {}
};

CString Utf8Text(const Bytes& input)
{
    CString str;
    const int cch = ::MultiByteToWideChar(CP_UTF8, 0, (LPCSTR)input.data(), (int)input.size(), NULL, 0);
    if (cch > 0)
    {
        ::MultiByteToWideChar(CP_UTF8, 0, (LPCSTR)input.data(), (int)input.size(), str.GetBuffer(cch), cch);
        str.ReleaseBuffer(cch);
    }
    return str;
}
} // namespace

// The print preview's page description ("one page\ntwo pages\n", each a format of the page
// numbers), as a resource module or an application hands it over: each input is the
// description, shown for one page and for two as the preview pages through a document. The
// status line then holds the description's text with at most two page numbers of bounded
// width in it.
TEST_F(Hostile, PageDescriptions)
{
    StatusFrame frame;
    ASSERT_TRUE(frame.Create(NULL, _T("Preview"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    DescribedPreview preview;
    ASSERT_TRUE(preview.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 400, 300), &frame, AFX_IDW_PANE_FIRST, NULL));
    CPrintInfo* pInfo = preview.GetPrintInfo();
    ASSERT_NE(pInfo, nullptr);
    const CStringA strDefault(CW2A(pInfo->m_strPageDesc, CP_UTF8));
    const std::vector<Bytes> seeds{Bytes(strDefault.GetString(), strDefault.GetString() + strDefault.GetLength()),
                                   BytesOf("Page %u of the roll report\nPages %u-%u\n")};
    ASSERT_GT(seeds[0].size(), 4u);
    const struct
    {
        UINT nPage, nShown;
    } pages[] = {{1, 1}, {7, 2}, {4294967294u, 2}};
    ExpectClean(hostile::Run("page-descriptions", seeds, [&](const Bytes& input) {
        pInfo->m_strPageDesc = Utf8Text(input);
        for (const auto& page : pages)
        {
            frame.m_strShown = _T("(nothing shown)");
            preview.OnDisplayPageNumber(page.nPage, page.nShown);
            // Each of two numbers at most 10 digits in a field of at most 32.
            hostile::CheckRange("the length of the page text", frame.m_strShown.GetLength(), 0,
                                pInfo->m_strPageDesc.GetLength() + 64);
        }
        return hostile::Taken;
    }, TextCampaign()));
    preview.DestroyWindow();
    frame.DestroyWindow();
}

// ---- planner ----------------------------------------------------------------------------------

namespace
{
// What a read appointment answers must be one an appointment can hold: an interval that does
// not end before it starts. A series' rule may run past midnight, so its day's times are not
// compared. An occurrence is read as a copied occurrence is written, without its series: it
// names a valid day of the series and holds no rule of its own.
void CheckReadAppointment(const CQVTPAppointment& app)
{
    hostile::CheckInterval("a loaded appointment", app.GetStart().m_dt, app.GetFinish().m_dt);
    if (app.IsOccurrence() &&
        (app.GetRecurrence() != NULL || app.GetOccurrenceDate().GetStatus() != COleDateTime::valid))
        hostile::Fail("a loaded occurrence holds a rule or no valid day of its series");
}

// Stored, an appointment may not be an occurrence of a series that was not stored with it.
void CheckStoredAppointment(const CQVTPAppointment& app)
{
    CheckReadAppointment(app);
    if (app.IsOccurrence())
        hostile::Fail("a stored appointment is an occurrence of a series that was not stored");
}

// The seed's dates, counts and identifiers, where the archive holds them.
std::vector<hostile::Known> PlannerFields(std::initializer_list<const CQVTPAppointment*> apps)
{
    std::vector<hostile::Known> known;
    for (const CQVTPAppointment* pApp : apps)
    {
        known.push_back(hostile::Known::Real(pApp->GetStart().m_dt));
        known.push_back(hostile::Known::Real(pApp->GetFinish().m_dt));
        known.push_back(hostile::Known::Int(2, pApp->GetImages().GetCount()));
        known.push_back(hostile::Known::Int(4, (long long)pApp->GetResourceId()));
    }
    return known;
}
} // namespace

// An appointment archive as the planner's storages and the clipboard keep one. Checked whole:
// a taken appointment saved, loaded and saved again gives the first save. Budget: a second of
// processor time for the load, a week of its occurrences and a save; 64 MB.
TEST_F(Hostile, PlannerArchives)
{
    std::vector<Bytes> seeds;
    hostile::Campaign campaign;
    {
        CQVTPAppointment plain;
        plain.SetInterval(COleDateTime(2024, 6, 3, 9, 0, 0), COleDateTime(2024, 6, 4, 10, 0, 0));
        plain.SetDescription(_T("Two days"));
        plain.SetResourceId(42);
        plain.GetImages().AddTail(7);
        plain.GetImages().AddTail(8);
        plain.GetImages().AddTail(9);
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) { ar.WriteObject(&plain); }));
        campaign.fields.push_back(hostile::FindFields(seeds.back(), PlannerFields({&plain})));

        CQVTPRecurrenceRuleDaily rule;
        rule.SetStartDate(COleDateTime(2024, 3, 1, 0, 0, 0));
        rule.SetStartTime(COleDateTimeSpan(0.375));
        rule.SetFinishTime(COleDateTimeSpan(0.5));
        rule.SetRuleId(CQVTPRecurrenceBaseRule::RuleDaily);
        CQVTPAppointment series;
        series.SetDescription(_T("Series"));
        CQVTPRecurrence* pRecurrence = new CQVTPRecurrence;
        pRecurrence->SetRule(&rule);
        series.SetRecurrence(pRecurrence);
        series.SetRecurrenceId(5);
        CQVTPAppointmentPropertyList none;
        series.GetRecurrence()->SetException(COleDateTime(2024, 3, 2, 0, 0, 0), none, TRUE);
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) { ar.WriteObject(&series); }));
        std::vector<hostile::Known> known = PlannerFields({&series});
        for (double dt : {rule.GetStartDate().m_dt, 0.375, 0.5, COleDateTime(2024, 3, 2, 0, 0, 0).m_dt})
            known.push_back(hostile::Known::Real(dt));
        campaign.fields.push_back(hostile::FindFields(seeds.back(), known));

        // An occurrence as a copy of it is written: without its series.
        const COleDateTime day(2024, 3, 4, 0, 0, 0);
        std::unique_ptr<CQVTPAppointment> pOccurrence(CQVTPAppointment::CreateOccurrence(&series, day));
        ASSERT_NE(pOccurrence, nullptr);
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) { ar.WriteObject(pOccurrence.get()); }));
        known = PlannerFields({pOccurrence.get()});
        known.push_back(hostile::Known::Real(day.m_dt));
        campaign.fields.push_back(hostile::FindFields(seeds.back(), known));
    }
    ExpectClean(hostile::Run(
        "planner-archives", seeds,
        [&](const Bytes& input) {
            std::unique_ptr<CQVTPAppointment> pLoaded;
            const Outcome outcome = hostile::LoadArchive(
                input, [&](CArchive& ar) { pLoaded.reset(CQVTPAppointment::ReadAppointment(ar)); });
            if (pLoaded == nullptr)
                return hostile::Refused;
            CheckReadAppointment(*pLoaded);
            CQVTPAppointmentPropertyList props;
            pLoaded->StoreProperties(props);
            if (CQVTPRecurrence* pRecurrence = pLoaded->GetRecurrence())
            {
                CArray<CQVTPAppointment*, CQVTPAppointment*> occurrences;
                pRecurrence->QueryOccurrences(occurrences, COleDateTime(2024, 3, 1, 0, 0, 0),
                                              COleDateTime(2024, 3, 8, 0, 0, 0));
                for (INT_PTR i = 0; i < occurrences.GetSize(); i++)
                    if (occurrences[i]->IsOccurrence())
                        delete occurrences[i];
            }
            const Bytes saved = hostile::StoreArchive([&](CArchive& ar) { ar.WriteObject(pLoaded.get()); });
            if (outcome == hostile::Taken)
                hostile::CheckRoundTrip("an appointment", saved, [](const Bytes& first) {
                    std::unique_ptr<CQVTPAppointment> pAgain;
                    hostile::LoadArchive(first, [&](CArchive& ar) { pAgain.reset(CQVTPAppointment::ReadAppointment(ar)); });
                    return pAgain == nullptr ? Bytes()
                                             : hostile::StoreArchive([&](CArchive& ar) { ar.WriteObject(pAgain.get()); });
                });
            return outcome;
        },
        campaign));
}

namespace
{
// A block of appointments read as the planner reads a drop or a paste; the appointments
// read, FALSE for a refused block.
BOOL ReadBlock(const Bytes& bytes, CQVTPPlannerManagerCtrl::XAppointmentArray& apps)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
    return CQVTPPlannerManagerCtrl::ReadAppointments(&file, apps, QVTP_PLANNER_TYPE_DAY,
                                                     COleDateTime(2024, 6, 10, 14, 0, 0));
}

Bytes WriteBlock(const CQVTPPlannerManagerCtrl::XAppointmentArray& apps)
{
    return hostile::StoreArchive(
        [&](CArchive& ar) { CQVTPPlannerManagerCtrl::WriteAppointmentsArchive(ar, apps); });
}

void DeleteAll(CQVTPPlannerManagerCtrl::XAppointmentArray& apps)
{
    for (INT_PTR i = 0; i < apps.GetSize(); i++)
        delete apps[i];
    apps.RemoveAll();
}

// A block carries occurrences as the user copied them, without their series; a paste or a drop
// hands them to a storage (the drag feedback's own, when the series is elsewhere). Stored there,
// each must answer as an appointment can, and the query callers' freeing of the occurrences they
// receive must free no stored object.
void StoreBlock(CQVTPPlannerManagerCtrl::XAppointmentArray& apps)
{
    CQVTPAppointmentStorage storage;
    for (INT_PTR i = 0; i < apps.GetSize(); i++)
        if (!storage.AddAppointment(apps[i]))
            delete apps[i];
    apps.RemoveAll();
    CQVTPAppointmentArray stored;
    storage.QueryAllAppointments(stored);
    for (INT_PTR i = 0; i < stored.GetSize(); i++)
        CheckStoredAppointment(*stored[i]);
    CQVTPAppointmentArray queried;
    storage.QueryAppointments(queried, COleDateTime(2024, 6, 1, 0, 0, 0), COleDateTime(2024, 7, 1, 0, 0, 0));
    for (INT_PTR i = 0; i < queried.GetSize(); i++)
        if (queried[i]->IsOccurrence())
            delete queried[i];
}
} // namespace

// A block of appointments as a drag or the clipboard brings it: a count, then the objects.
// A taken block holds as many appointments as its count says, each one an appointment can
// be once stored, and survives being written and read again (the paste moves the block to
// the target time; a block already there stays). Budget: a second, 64 MB.
TEST_F(Hostile, PlannerDragBlocks)
{
    std::vector<Bytes> seeds;
    hostile::Campaign campaign;
    {
        CQVTPAppointment first, second;
        first.SetInterval(COleDateTime(2024, 6, 3, 9, 0, 0), COleDateTime(2024, 6, 3, 10, 30, 0));
        first.SetDescription(_T("Rolls"));
        first.GetImages().AddTail(1);
        first.GetImages().AddTail(2);
        first.GetImages().AddTail(3);
        second.SetInterval(COleDateTime(2024, 6, 4, 0, 0, 0), COleDateTime(2024, 6, 5, 0, 0, 0));
        second.SetAllDay(TRUE);
        second.SetDescription(_T("Stand 3 service"));
        second.SetResourceId(17);
        seeds.push_back(hostile::StoreArchive([&](CArchive& ar) {
            ar << 2;
            ar << &first;
            ar << &second;
        }));
        std::vector<hostile::Known> known = PlannerFields({&first, &second});
        known.push_back(hostile::Known::Int(4, 2)); // the block's count
        campaign.fields.push_back(hostile::FindFields(seeds.back(), known));
    }
    ExpectClean(hostile::Run(
        "planner-drag-blocks", seeds,
        [&](const Bytes& input) {
            CQVTPPlannerManagerCtrl::XAppointmentArray apps;
            const BOOL bRead = ReadBlock(input, apps);
            for (INT_PTR i = 0; i < apps.GetSize(); i++)
            {
                hostile::CheckInterval("a read appointment", apps[i]->GetStart().m_dt, apps[i]->GetFinish().m_dt);
                CQVTPAppointmentPropertyList props;
                apps[i]->StoreProperties(props);
            }
            if (bRead)
            {
                int nCount = 0;
                memcpy(&nCount, input.data(), std::min<size_t>(4, input.size()));
                if (nCount != apps.GetSize())
                    hostile::Fail("a block of " + std::to_string(nCount) + " appointments taken with " +
                                  std::to_string(apps.GetSize()));
                hostile::CheckRoundTrip("a block", WriteBlock(apps), [](const Bytes& first) {
                    CQVTPPlannerManagerCtrl::XAppointmentArray again;
                    ReadBlock(first, again);
                    const Bytes bytes = WriteBlock(again);
                    DeleteAll(again);
                    return bytes;
                });
            }
            StoreBlock(apps);
            return bRead ? hostile::Taken : hostile::Refused;
        },
        campaign));
}

// ---- visual descriptions ------------------------------------------------------------------------

namespace
{
CString ScratchFile(LPCTSTR lpszName)
{
    TCHAR szTemp[MAX_PATH + 1] = {};
    ::GetTempPath(MAX_PATH, szTemp);
    CString str;
    str.Format(_T("%shostile_%lu_%s"), szTemp, ::GetCurrentProcessId(), lpszName);
    return str;
}

void WriteFileBytes(const CString& strFile, const Bytes& bytes)
{
    CFile file(strFile, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    if (!bytes.empty())
        file.Write(bytes.data(), (UINT)bytes.size());
}

// A loaded container used as a view uses it: laid out and painted at a fixed size (the loaded
// rectangle may be anything), then saved.
void UseContainer(CQVTPVisualContainer& container, const CString& strOut)
{
    container.SetRect(CQVTPRect(0, 0, 320, 240), TRUE, FALSE);
    CQVTPGraphicsManagerGDI gdi;
    HBITMAP hbmp = container.ExportToBitmap(&gdi, FALSE);
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
    container.SaveToXML(strOut);
}

// The tag of an element in a container's element list.
const char kElementTag[] = "<ELEMENT>";

// Whether a description's container lists an element of a kind the reader builds: only such
// a description must not load as an empty container (an element of a kind no reader knows
// is left out by design).
bool ListsKnownElements(const Bytes& input)
{
    CString strRoot, strContainer, strElements, strElement;
    CQVTPTagManager tm(Utf8Text(input));
    if (!tm.TakeElement(_T("QVTP_CONTAINER"), strRoot))
        return false;
    CQVTPTagManager root(strRoot);
    if (!root.TakeElement(_T("CONTAINER"), strContainer))
        return false;
    CQVTPTagManager container(strContainer);
    if (!container.TakeElement(_T("ELEMENTS"), strElements))
        return false;
    CQVTPTagManager list(strElements);
    while (list.TakeElement(_T("ELEMENT"), strElement))
    {
        CQVTPTagManager element(strElement);
        CString strName;
        if (!element.GetStringElement(_T("ELEMENT_NAME"), strName))
            continue;
        std::unique_ptr<CQVTPVisualInfo::XElement> pKnown(CQVTPVisualInfo::CreateElementFromName(strName));
        if (pKnown != nullptr)
            return true;
    }
    return false;
}

// A file's bytes; none when it cannot be opened (a save that wrote nothing).
Bytes FileBytes(const CString& strFile)
{
    CFile file;
    if (!file.Open(strFile, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
        return Bytes();
    Bytes bytes((size_t)file.GetLength());
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// The copies of the knob and of the circular gauge in the kept descriptions of the two
// repeats: about a tenth of the finds.
const int kKeptRepeatedKnobs = 70;
const int kKeptRepeatedCircular = 38;

// Scaled gauges as the campaign's second seed holds them: a circular gauge (scales, pointers,
// a range and a sub-gauge), a knob and a linear gauge; the circular gauge and the knob come
// 1 + nMoreCircular and 1 + nMoreKnobs times, each copy right after the first at its place,
// as a repeat of an element in place makes them. Saved through the scratch file.
Bytes ScaledGaugesDescription(const CString& strFile, int nMoreCircular = 0, int nMoreKnobs = 0)
{
    CQVTPVisualContainer c;
    c.SetRect(CQVTPRect(0, 0, 300, 200), FALSE, FALSE);
    for (int i = 0; i <= nMoreCircular; i++)
    {
        CQVTPCircularGaugeImpl* pCircular = new CQVTPCircularGaugeImpl(&c);
        pCircular->SetRect(CQVTPRect(10, 10, 150, 150));
        const int nScale = pCircular->AddScale();
        pCircular->SetClosedRange(0.0, 12.0, 90.0, TRUE, TRUE, nScale);
        // Values other than the defaults, so that the description holds them for the value
        // mutations: the scale's start, step and label format.
        pCircular->SetRange(-2.0, 12.0, nScale);
        pCircular->SetStep(0.5, nScale);
        pCircular->SetTextLabelFormat(_T("%.1f"), nScale);
        pCircular->AddPointer(CQVTPCircularGaugePointer(CQVTPCircularGaugePointer::ARROW, 0.5, 3.0), nScale);
        pCircular->AddColoredRange(80.0, 100.0, CQVTPBrush(CQVTPColor(1, 0, 0, 1)));
        pCircular->AddSubGauge(new CQVTPNumericIndicatorImpl(CQVTPNumericIndicatorImpl::STYLE_DIGITAL), 2);
    }
    for (int i = 0; i <= nMoreKnobs; i++)
        (new CQVTPKnob(&c))->SetRect(CQVTPRect(160, 10, 200, 50));
    CQVTPLinearGaugeImpl* pLinear = new CQVTPLinearGaugeImpl(&c);
    pLinear->SetRect(CQVTPRect(160, 60, 290, 100));
    pLinear->AddPointer(CQVTPLinearGaugePointer(CQVTPLinearGaugePointer::DIAMOND, 0.3, 2.0, 1));
    if (!c.SaveToXML(strFile))
        return Bytes();
    return FileBytes(strFile);
}

// The visual descriptions campaign's loader: a description as a file brings it, read into a
// plain container and into a diagram container (where connectors meet their items), each
// painted and saved, and the save checked whole.
class VisualDescriptionFeed
{
public:
    VisualDescriptionFeed()
        : m_strIn(ScratchFile(_T("in.xml"))), m_strOut(ScratchFile(_T("out.xml"))),
          m_strAgain(ScratchFile(_T("again.xml")))
    {
    }
    ~VisualDescriptionFeed()
    {
        ::DeleteFile(m_strAgain);
        ::DeleteFile(m_strIn);
        ::DeleteFile(m_strOut);
    }
    // The scratch file a seed is saved to before it is read.
    const CString& SeedFile() const { return m_strIn; }

    hostile::Outcome operator()(const Bytes& input)
    {
        WriteFileBytes(m_strIn, input);
        const bool bNamesElements =
            std::search(input.begin(), input.end(), kElementTag, kElementTag + strlen(kElementTag)) != input.end();
        CQVTPVisualContainer plain;
        CQVTPDiagramVisualContainer diagram;
        for (CQVTPVisualContainer* pContainer : {&plain, static_cast<CQVTPVisualContainer*>(&diagram)})
        {
            if (!pContainer->LoadFromFile(m_strIn))
                return hostile::Refused;
            if (bNamesElements && pContainer->GetCount() == 0 && ListsKnownElements(input))
                hostile::Fail("a description that lists elements loaded as an empty container");
            UseContainer(*pContainer, m_strOut);
            const bool bDiagram = pContainer == &diagram;
            hostile::CheckRoundTrip(bDiagram ? "a diagram container" : "a container", FileBytes(m_strOut),
                                    [&](const Bytes& first) {
                                        WriteFileBytes(m_strAgain, first);
                                        CQVTPVisualContainer plainAgain;
                                        CQVTPDiagramVisualContainer diagramAgain;
                                        CQVTPVisualContainer& again = bDiagram ? diagramAgain : plainAgain;
                                        if (!again.LoadFromFile(m_strAgain))
                                            return Bytes();
                                        UseContainer(again, m_strAgain);
                                        return FileBytes(m_strAgain);
                                    });
        }
        return hostile::Taken;
    }

private:
    const CString m_strIn, m_strOut, m_strAgain;
};

// Text value mutations; two seconds of processor time for the two loads, 64 MB.
hostile::Campaign VisualDescriptionCampaign()
{
    hostile::Campaign campaign;
    campaign.format = hostile::Campaign::Text;
    campaign.budgetMs = 2000;
    return campaign;
}
} // namespace

// Container descriptions as files bring them: read, built into a container, painted and
// saved again. Text value mutations. Budget: two seconds of processor time for the two loads
// (a plain and a diagram container), each painted and saved once; 64 MB. A taken description
// is checked whole: the container's save, loaded and saved again, is the same save (the
// writer puts every value in its own form, so the input itself is not compared), and a
// description whose element list names elements does not load as an empty container.
TEST_F(Hostile, VisualDescriptions)
{
    VisualDescriptionFeed feed;
    const CString& strIn = feed.SeedFile();
    std::vector<Bytes> seeds;
    {
        CQVTPVisualContainer c;
        c.SetRect(CQVTPRect(0, 0, 300, 200), FALSE, FALSE);
        (new CQVTPColorIndicatorImpl(&c))->SetRect(CQVTPRect(10, 10, 40, 40));
        CQVTPTextGaugeImpl* pText = new CQVTPTextGaugeImpl(_T("Walze & <Stand>"), CQVTPColor(0, 0, 1, 1), &c);
        pText->SetRect(CQVTPRect(50, 10, 150, 30));
        pText->SetToolTip(_T("Tip"), _T("Description"));
        CQVTPSwitchImpl* pSwitch = new CQVTPSwitchImpl(&c);
        pSwitch->SetRect(CQVTPRect(10, 50, 70, 80));
        pSwitch->SetLabels(_T(""), _T("Aus"));
        CQVTPStaticFrameImpl* pFrame = new CQVTPStaticFrameImpl(&c);
        pFrame->SetRect(CQVTPRect(0, 0, 300, 200));
        pFrame->SetFrameWidth(2.5);
        CQVTPImageGaugeImpl* pImage = new CQVTPImageGaugeImpl(0, &c);
        CQVTPImage image;
        image.SetPath(_T("C:\\no such folder\\roll.png"));
        pImage->SetImage(image);
        ASSERT_TRUE(c.SaveToXML(strIn));
        seeds.push_back(FileBytes(strIn));
    }
    seeds.push_back(ScaledGaugesDescription(strIn));
    ASSERT_FALSE(seeds.back().empty());
    {
        // Diagram items and a connector between two of them.
        CQVTPDiagramVisualContainer c;
        c.SetRect(CQVTPRect(0, 0, 300, 200), FALSE, FALSE);
        CQVTPDiagramShape* pShape = new CQVTPDiagramShape;
        pShape->SetRect(CQVTPRect(10, 10, 90, 60));
        pShape->AddData(new CQVTPDiagramTextDataObject(_T("Ofen"), CQVTPColor(0, 0, 0, 1)));
        const CQVTPDiagramItemID idShape = c.AddItem(pShape);
        CQVTPDiagramTableShape* pTable = new CQVTPDiagramTableShape;
        pTable->SetRect(CQVTPRect(150, 100, 280, 190));
        const CQVTPDiagramItemID idTable = c.AddItem(pTable);
        CQVTPDiagramShelfConnector* pShelf = new CQVTPDiagramShelfConnector;
        pShelf->AddAnchor(CQVTPDiagramAnchorPoint(idShape.m_nID, FALSE, 0));
        pShelf->AddAnchor(CQVTPDiagramAnchorPoint(idTable.m_nID, FALSE, 1));
        c.AddConnector(pShelf);
        ASSERT_TRUE(c.SaveToXML(strIn));
        seeds.push_back(FileBytes(strIn));
    }
    {
        // A tag cloud, a tree map with nested groups, and a tile board with every kind of
        // item, a view and custom badge glyphs.
        CQVTPVisualContainer c;
        c.SetRect(CQVTPRect(0, 0, 300, 200), FALSE, FALSE);
        CQVTPTagCloud* pCloud = new CQVTPTagCloud(&c);
        pCloud->SetRect(CQVTPRect(0, 0, 150, 100));
        pCloud->AddElement(new CQVTPTagCloudElement(_T("Walze & <Stand>"), 4.0, CQVTPColor(1, 0, 0, 1)));
        pCloud->AddElement(new CQVTPTagCloudElement(_T("Ofen"), 9.0));
        pCloud->SetMaxWeight(7);
        CQVTPTreeMap* pMap = new CQVTPTreeMap(&c);
        pMap->SetRect(CQVTPRect(0, 100, 150, 200));
        CQVTPTreeMapGroup* pGroup = new CQVTPTreeMapGroup(CQVTPBrush(CQVTPColor(0, 0, 1, 1)), _T("Gerüst"),
                                                          CQVTPColor(1, 1, 1, 1));
        CQVTPTreeMapGroup* pInner = new CQVTPTreeMapGroup(CQVTPBrush(CQVTPColor(0, 1, 0, 1)), _T("Oben"),
                                                          CQVTPColor(1, 1, 1, 1));
        pInner->AddChild(new CQVTPTreeMapNode(3.0, _T("a")));
        pGroup->AddChild(pInner);
        pGroup->AddChild(new CQVTPTreeMapNode(5.0, _T("b")));
        pMap->AddNode(pGroup);
        CQVTPWinUITiles* pBoard = new CQVTPWinUITiles(&c);
        pBoard->SetRect(CQVTPRect(150, 0, 300, 200));
        pBoard->SetCaption(_T("Leitstand"));
        pBoard->AddCaptionButton(new CQVTPWinUITilesCaptionButton(7));
        pBoard->SetGroupCaption(1, _T("Linie"), CQVTPColor(1, 1, 1, 1), TRUE);
        CQVTPWinUITile* pTile = new CQVTPWinUITile(_T("Dicke"), CQVTPWinUITile::TILE_WIDE);
        pTile->SetBadgeNumber(7);
        pTile->SetView(RUNTIME_CLASS(CQVTPVisualContainerCtrl), 501);
        pBoard->AddTile(pTile, 1);
        pBoard->AddTile(new CQVTPWinUITile(_T("Ofen"), CQVTPWinUITile::TILE_LARGE), 0);
        CQVTPImage badges;
        badges.SetPath(_T("C:\\no such folder\\badges.png"));
        pBoard->SetCustomBadgeGlyphs(badges);
        ASSERT_TRUE(c.SaveToXML(strIn));
        seeds.push_back(FileBytes(strIn));
    }
    ExpectClean(hostile::Run("visual-descriptions", seeds, std::ref(feed), VisualDescriptionCampaign()));
}

// Finds of the campaign above. Seed 20261213, input 1947, kept whole: a circular pointer's
// width of 1e-308, which the first save wrote as "0.000000" and the second left out. Seed
// 20261217, inputs 961 and 1373: the second seed with its knob repeated 710 times in place
// (2 MB), and with its circular gauge and sub-gauge repeated 384 times, which cost seconds to
// paint; kept as smaller descriptions of the same shape, within the campaign's budget.
// Seed 20261217, inputs 26907, 69297 and 72080, kept whole: a text format's family and
// locale holding line breaks and markup (one locale holding a brush's lines), which each
// save indented once more, and a family that grew past the longest font name that way, so
// the second load lost the text format. Seed 20261217, input 523597, kept whole: a knob whose
// rectangle runs 6,000 pixels wide, in a 320 x 240 window: its face's angle gradient painted
// a bitmap of 6,038 x 6,038 pixels at every paint, over ten seconds. Input 518828, kept whole:
// a colour indicator 2,147,483,607 pixels tall, whose ring the paint stepped over row by row
// once it painted only the part shown; input 524514, kept whole: a knob 2,147,483,808 pixels
// wide, whose face's gradient bands then ran past what a coordinate holds. Input 607751, kept
// whole: a knob from x = 2147483647 to 200, whose face is wider than an int holds, so that its
// width measured in an int passed the bound on the area a gradient paints. Input 688165, kept
// whole: a table's name spliced into a connector's, so that a plain container held two
// connectors, which came back in reversed order at every load.
TEST_F(Hostile, VisualDescriptionsKept)
{
    hostile::ScopedEnv count(L"VORNA_HOSTILE_COUNT", L"0");
    VisualDescriptionFeed feed;
    const std::vector<Bytes> kept{KeptInput(_T("KEPT_VISUAL_DESCRIPTIONS_1947")),
                                  ScaledGaugesDescription(feed.SeedFile(), 0, kKeptRepeatedKnobs),
                                  ScaledGaugesDescription(feed.SeedFile(), kKeptRepeatedCircular, 0),
                                  KeptInput(_T("KEPT_VISUAL_DESCRIPTIONS_26907")),
                                  KeptInput(_T("KEPT_VISUAL_DESCRIPTIONS_69297")),
                                  KeptInput(_T("KEPT_VISUAL_DESCRIPTIONS_72080")),
                                  KeptInput(_T("KEPT_VISUAL_DESCRIPTIONS_523597")),
                                  KeptInput(_T("KEPT_VISUAL_DESCRIPTIONS_518828")),
                                  KeptInput(_T("KEPT_VISUAL_DESCRIPTIONS_524514")),
                                  KeptInput(_T("KEPT_VISUAL_DESCRIPTIONS_607751")),
                                  KeptInput(_T("KEPT_VISUAL_DESCRIPTIONS_688165"))};
    ASSERT_EQ(kept[0].size(), 11404u);
    for (const Bytes& input : kept)
        ASSERT_FALSE(input.empty());
    ExpectClean(hostile::Run("visual-descriptions-kept", kept, std::ref(feed), VisualDescriptionCampaign()));
}
