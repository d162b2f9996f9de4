// The keyboard manager's stored tables (raw records in the settings store), the tables it
// puts in place and destroys, and the edit that captures a shortcut.
#include <gtest/gtest.h>

#include <afxdoc.h>
#include <afxframe.h>

#include "QVTPFrameWnd.h"
#include "QVTPKeyboardManager.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPToolBar.h"
#include "menubar_res.h"

#include <vector>

namespace
{
const TCHAR kProfile[] = _T("Software\\VornaKeyboardTest\\");
const WCHAR kRoot[] = L"Software\\VornaKeyboardTest";

std::vector<ACCEL> Records(HACCEL hAccel)
{
    const int n = hAccel != NULL ? ::CopyAcceleratorTable(hAccel, NULL, 0) : 0;
    std::vector<ACCEL> v(n > 0 ? (size_t)n : 0);
    if (n > 0)
        ::CopyAcceleratorTable(hAccel, v.data(), n);
    return v;
}

bool Same(const std::vector<ACCEL>& a, const std::vector<ACCEL>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].fVirt != b[i].fVirt || a[i].key != b[i].key || a[i].cmd != b[i].cmd)
            return false;
    return true;
}

std::vector<BYTE> StoredBytes(int iIndex)
{
    CStringW key;
    key.Format(L"%sQVTKeyboard-%d", L"Software\\VornaKeyboardTest\\", iIndex);
    BYTE buffer[256];
    DWORD cb = sizeof(buffer);
    if (::RegGetValueW(HKEY_CURRENT_USER, key, L"Accelerators", RRF_RT_REG_BINARY, NULL, buffer, &cb) != ERROR_SUCCESS)
        return {};
    return std::vector<BYTE>(buffer, buffer + cb);
}

bool StoredValueExists(int iIndex)
{
    CStringW key;
    key.Format(L"%sQVTKeyboard-%d", L"Software\\VornaKeyboardTest\\", iIndex);
    DWORD cb = 0;
    return ::RegGetValueW(HKEY_CURRENT_USER, key, L"Accelerators", RRF_RT_REG_BINARY, NULL, NULL, &cb) == ERROR_SUCCESS;
}

void Store(int iIndex, const std::vector<BYTE>& bytes)
{
    CStringW key;
    key.Format(L"%sQVTKeyboard-%d", L"Software\\VornaKeyboardTest\\", iIndex);
    HKEY hKey = NULL;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL), ERROR_SUCCESS);
    ::RegSetValueExW(hKey, L"Accelerators", 0, REG_BINARY, bytes.data(), (DWORD)bytes.size());
    ::RegCloseKey(hKey);
}

bool Alive(HACCEL hAccel)
{
    return ::CopyAcceleratorTable(hAccel, NULL, 0) > 0;
}

struct KeyboardManager : testing::Test
{
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
        CQVTPToolBar::Statics().Reset();
    }
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
        CQVTPToolBar::Statics().Reset();
        CQVTPKeyboardManager::FreeCaches();
        frame.m_hAccelTable = NULL; // resource tables are not destroyed; made ones leak here
    }
    CQVTPKeyboardManager manager;
    CFrameWnd frame; // only its table is used
};
} // namespace

TEST_F(KeyboardManager, RegistersItselfProcessWide)
{
    EXPECT_EQ(g_pQVTPKeyboardManager, &manager);
    {
        CQVTPKeyboardManager second;
        EXPECT_EQ(g_pQVTPKeyboardManager, &second);
    }
    EXPECT_EQ(g_pQVTPKeyboardManager, nullptr);
}

TEST_F(KeyboardManager, SavesRawSixByteRecords)
{
    ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'N', 0x7D01}, {FVIRTKEY | FALT | FSHIFT, VK_F4, 0x1234}};
    manager.InstallAcceleratorTable(NULL, accel, 2, &frame);
    EXPECT_TRUE(manager.SaveState(kProfile, &frame));
    EXPECT_EQ(StoredBytes(0),
              (std::vector<BYTE>{0x09, 0, 'N', 0, 0x01, 0x7D, 0x15, 0, VK_F4, 0, 0x34, 0x12}));
}

TEST_F(KeyboardManager, SaveSkipsAFrameWithoutTable)
{
    EXPECT_TRUE(manager.SaveState(kProfile, &frame));
    EXPECT_FALSE(StoredValueExists(0)); // it never had keys: nothing to remember
    EXPECT_FALSE(manager.WriteAcceleratorTable(_T("Software\\VornaKeyboardTest\\"), 0, NULL));
}

// The application makes the frame's table in code, with no resource behind it. The user
// adds a key, the end saves; the user removes every key, the end saves again; the next start
// makes the application's table again and loads: no keys at all.
TEST_F(KeyboardManager, RemovingEveryKeyOfATableMadeInCodeSurvivesARestart)
{
    ACCEL appKeys[] = {{FVIRTKEY | FCONTROL, 'N', 0x7D01}};
    const HACCEL hAppFirst = ::CreateAcceleratorTable(appKeys, 1);
    frame.m_hAccelTable = hAppFirst;
    ACCEL userKeys[] = {{FVIRTKEY | FCONTROL, 'N', 0x7D01}, {FVIRTKEY, VK_F5, 0x7D02}};
    manager.InstallAcceleratorTable(NULL, userKeys, 2, &frame);
    EXPECT_TRUE(manager.SaveState(kProfile, &frame));
    ASSERT_EQ(StoredBytes(0), (std::vector<BYTE>{0x09, 0, 'N', 0, 0x01, 0x7D, 0x01, 0, VK_F5, 0, 0x02, 0x7D}));

    manager.InstallAcceleratorTable(NULL, (HACCEL)NULL, &frame); // as the keyboard page does
    EXPECT_TRUE(manager.SaveState(kProfile, &frame));
    EXPECT_TRUE(StoredValueExists(0));
    EXPECT_TRUE(StoredBytes(0).empty());

    const HACCEL hAppNext = ::CreateAcceleratorTable(appKeys, 1);
    {
        CQVTPKeyboardManager nextManager;
        CFrameWnd nextFrame;
        nextFrame.m_hAccelTable = hAppNext;
        EXPECT_TRUE(nextManager.LoadState(kProfile, &nextFrame));
        EXPECT_EQ(nextFrame.m_hAccelTable, nullptr);
        CString strKeys;
        EXPECT_FALSE(CQVTPKeyboardManager::FindKeysForCommand(0x7D02, strKeys, &nextFrame));
        EXPECT_TRUE(Alive(hAppNext)); // the application's own table is the application's
    }
    ::DestroyAcceleratorTable(hAppFirst);
    ::DestroyAcceleratorTable(hAppNext);
}

TEST_F(KeyboardManager, LoadReplacesTheResourceTableWithoutDestroyingIt)
{
    const HACCEL hResource = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TEST_MAIN));
    ASSERT_NE(hResource, nullptr);
    frame.m_hAccelTable = hResource;
    // Ctrl+O for 0x7D02, then a record of a command that may not be customized, then a
    // half record that is dropped.
    CQVTPToolBar::Statics().NonPermittedCommands.AddTail(0x7D03);
    Store(0, {0x09, 0, 'O', 0, 0x02, 0x7D, 0x01, 0, 'Q', 0, 0x03, 0x7D, 0x09, 0, 'Z'});
    EXPECT_TRUE(manager.LoadState(kProfile, &frame));

    ASSERT_NE(frame.m_hAccelTable, hResource);
    EXPECT_TRUE(Same(Records(frame.m_hAccelTable), {{FVIRTKEY | FCONTROL, 'O', 0x7D02}, {FVIRTKEY, 'Q', 0}}));
    EXPECT_TRUE(Alive(hResource)); // the platform forbids destroying resource tables
    EXPECT_FALSE(CQVTPKeyboardManager::IsCreatedTable(hResource));
}

TEST_F(KeyboardManager, NothingStoredLeavesTheTable)
{
    const HACCEL hResource = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TEST_MAIN));
    frame.m_hAccelTable = hResource;
    EXPECT_TRUE(manager.LoadState(kProfile, &frame));
    EXPECT_EQ(frame.m_hAccelTable, hResource);
    HACCEL hRead = (HACCEL)1;
    EXPECT_FALSE(manager.ReadAcceleratorTable(_T("Software\\VornaKeyboardTest\\"), 5, hRead));
    EXPECT_EQ(hRead, nullptr);
}

TEST_F(KeyboardManager, InstallDestroysOnlyTablesItMade)
{
    ACCEL first[] = {{FVIRTKEY, VK_F2, 10}};
    ACCEL second[] = {{FVIRTKEY, VK_F3, 11}};
    // Installed where there was no table: answers 0 but stays installed.
    EXPECT_FALSE(manager.InstallAcceleratorTable(NULL, first, 1, &frame));
    const HACCEL hFirst = frame.m_hAccelTable;
    ASSERT_NE(hFirst, nullptr);
    EXPECT_TRUE(manager.InstallAcceleratorTable(NULL, second, 1, &frame));
    EXPECT_TRUE(Same(Records(frame.m_hAccelTable), {{FVIRTKEY, VK_F3, 11}}));
    EXPECT_FALSE(Alive(hFirst)); // made by the manager: destroyed

    // A table the caller made itself is the caller's to destroy.
    const HACCEL hOwn = ::CreateAcceleratorTable(first, 1);
    frame.m_hAccelTable = hOwn;
    EXPECT_TRUE(manager.InstallAcceleratorTable(NULL, second, 1, &frame));
    EXPECT_TRUE(Alive(hOwn));
    ::DestroyAcceleratorTable(hOwn);
}

TEST_F(KeyboardManager, InstallWithoutAnyFrameInstallsNothing)
{
    ACCEL accel[] = {{FVIRTKEY, VK_F2, 10}};
    EXPECT_FALSE(manager.InstallAcceleratorTable(NULL, accel, 1, NULL)); // no application window
    EXPECT_FALSE(manager.InstallAcceleratorTable(NULL, accel, 0, &frame)); // no records: no table
    EXPECT_EQ(frame.m_hAccelTable, nullptr);
}

TEST_F(KeyboardManager, LookupsSeeTheNewTable)
{
    ACCEL first[] = {{FVIRTKEY | FCONTROL, 'A', 77}};
    ACCEL second[] = {{FVIRTKEY | FCONTROL, 'B', 77}};
    manager.InstallAcceleratorTable(NULL, first, 1, &frame);
    CString strKey;
    ASSERT_TRUE(CQVTPKeyboardManager::FindKeysForCommand(77, strKey, &frame));
    EXPECT_EQ(strKey.Right(2), CString(_T("+A")));
    manager.InstallAcceleratorTable(NULL, second, 1, &frame);
    ASSERT_TRUE(CQVTPKeyboardManager::FindKeysForCommand(77, strKey, &frame));
    EXPECT_EQ(strKey.Right(2), CString(_T("+B")));
}

// ---- templates -----------------------------------------------------------------------------------

namespace
{
class PlainView : public CView
{
public:
    void OnDraw(CDC*) override {}
    void PostNcDestroy() override {} // on the stack here
};

struct TemplateTables : KeyboardManager
{
    void SetUp() override
    {
        KeyboardManager::SetUp();
        pTemplate = new CMultiDocTemplate(IDR_TEST_DOC, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CFrameWnd),
                                          RUNTIME_CLASS(CView));
        app.AddDocTemplate(pTemplate);
        hResource = pTemplate->m_hAccelTable;
        ASSERT_NE(hResource, nullptr);
    }
    void TearDown() override
    {
        // The template destroys its table when the application goes: give it back its own.
        pTemplate->m_hAccelTable = NULL;
        KeyboardManager::TearDown();
    }
    CWinApp app{_T("VornaKeyboardTest")};
    CMultiDocTemplate* pTemplate = NULL;
    HACCEL hResource = NULL;
};
} // namespace

TEST_F(TemplateTables, StoredUnderTheResourceIdAndLoadedBack)
{
    EXPECT_TRUE(manager.SaveState(kProfile, &frame));
    EXPECT_EQ(StoredBytes(IDR_TEST_DOC),
              (std::vector<BYTE>{0x09, 0, 'C', 0, 0x05, 0x7D, 0x09, 0, 'V', 0, 0x06, 0x7D}));
    Store(IDR_TEST_DOC, {0x0D, 0, 'V', 0, 0x06, 0x7D});
    EXPECT_TRUE(manager.LoadState(kProfile, &frame));
    EXPECT_TRUE(Same(Records(pTemplate->m_hAccelTable), {{FVIRTKEY | FCONTROL | FSHIFT, 'V', ID_TEST_PASTE}}));
    EXPECT_TRUE(Alive(hResource));
}

// The user removed the template's last key (the keyboard page leaves it no table): saving
// stores that over the keys saved before, and the next start (the resource table in place
// again) loads it back as no table at all.
TEST_F(TemplateTables, RemovingTheLastKeySurvivesARestart)
{
    Store(IDR_TEST_DOC, {0x09, 0, 'C', 0, 0x05, 0x7D}); // saved at an earlier end
    manager.InstallAcceleratorTable(pTemplate, (HACCEL)NULL, NULL);
    EXPECT_TRUE(manager.SaveState(kProfile, &frame));
    EXPECT_TRUE(StoredValueExists(IDR_TEST_DOC));
    EXPECT_TRUE(StoredBytes(IDR_TEST_DOC).empty());

    pTemplate->m_hAccelTable = hResource; // the next start
    EXPECT_TRUE(manager.LoadState(kProfile, &frame));
    EXPECT_EQ(pTemplate->m_hAccelTable, nullptr);
    EXPECT_TRUE(Alive(hResource));
    // A stored value too short for one record is no table: the resource's stays.
    pTemplate->m_hAccelTable = hResource;
    Store(IDR_TEST_DOC, {0x09, 0, 'C'});
    EXPECT_TRUE(manager.LoadState(kProfile, &frame));
    EXPECT_EQ(pTemplate->m_hAccelTable, hResource);
}

TEST_F(TemplateTables, FramesOfTheTemplatesDocumentsFollow)
{
    CFrameWnd* pShowing = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pShowing->Create(NULL, _T("doc"), WS_OVERLAPPEDWINDOW));
    PlainView view;
    ASSERT_TRUE(view.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 10, 10), pShowing, AFX_IDW_PANE_FIRST));
    CDocument doc;
    doc.m_bAutoDelete = FALSE;
    pTemplate->AddDocument(&doc);
    doc.AddView(&view);
    pShowing->m_hAccelTable = hResource;
    frame.m_hAccelTable = NULL;

    ACCEL accel[] = {{FVIRTKEY, VK_F9, ID_TEST_COPY}};
    EXPECT_TRUE(manager.InstallAcceleratorTable(pTemplate, accel, 1, NULL));
    EXPECT_EQ(pShowing->m_hAccelTable, pTemplate->m_hAccelTable);
    EXPECT_TRUE(Alive(hResource));

    manager.ResetAllTables();
    const HACCEL hReset = pTemplate->m_hAccelTable;
    EXPECT_TRUE(Same(Records(hReset), {{FVIRTKEY | FCONTROL, 'C', ID_TEST_COPY}, {FVIRTKEY | FCONTROL, 'V', ID_TEST_PASTE}}));
    EXPECT_EQ(pShowing->m_hAccelTable, hReset);

    doc.RemoveView(&view);
    pTemplate->RemoveDocument(&doc);
    pShowing->m_hAccelTable = NULL;
    view.DestroyWindow();
    pShowing->DestroyWindow();
}

// A template destroys a run-time table it holds when it goes: the manager forgets that
// table (it would otherwise destroy the handle again, or take a later table for its own).
TEST_F(TemplateTables, ATableItsTemplateDestroyedIsForgotten)
{
    CMultiDocTemplate* pOther =
        new CMultiDocTemplate(IDR_TEST_DOC, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CView));
    const HACCEL hOtherResource = pOther->m_hAccelTable;
    ASSERT_NE(hOtherResource, nullptr);
    ACCEL accel[] = {{FVIRTKEY, VK_F9, ID_TEST_COPY}};
    EXPECT_TRUE(manager.InstallAcceleratorTable(pOther, accel, 1, NULL));
    const HACCEL hMade = pOther->m_hAccelTable;
    ASSERT_TRUE(CQVTPKeyboardManager::IsCreatedTable(hMade));
    delete pOther;
    EXPECT_FALSE(Alive(hMade));
    EXPECT_FALSE(CQVTPKeyboardManager::IsCreatedTable(hMade));
    // Destroying it through the manager now does nothing (the handle is no table of its).
    CQVTPKeyboardManager::DestroyCreatedTable(hMade);
    EXPECT_TRUE(Alive(hResource));
}

// ---- the capture edit ----------------------------------------------------------------------------

namespace
{
CString LayoutName(UINT vk)
{
    const UINT scan = ::MapVirtualKey(vk, MAPVK_VK_TO_VSC);
    TCHAR sz[50] = {0};
    ::GetKeyNameText((LONG)((scan << 16) + 1), sz, 50);
    CString s(sz);
    s.MakeLower();
    if (!s.IsEmpty() && s[0] >= 'a' && s[0] <= 'z')
        s.SetAt(0, (TCHAR)(s[0] - 'a' + 'A'));
    return s;
}

enum Step
{
    Click,
    Down,
    Up,
    Repeat,
    LoseFocus
};
struct Input
{
    Step step;
    UINT vk;
};

struct KeyCapture : testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 200, 50), NULL, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 20), &parent, 100));
    }
    void TearDown() override
    {
        edit.DestroyWindow();
        parent.DestroyWindow();
    }
    // Feeds the inputs; answers whether the last one was swallowed.
    BOOL Feed(std::initializer_list<Input> inputs)
    {
        BOOL bSwallowed = FALSE;
        for (const Input& in : inputs)
        {
            if (in.step == LoseFocus)
            {
                edit.SendMessage(WM_KILLFOCUS, 0, 0);
                continue;
            }
            MSG msg = {edit.m_hWnd, 0, in.vk, 1, 0, {0, 0}};
            switch (in.step)
            {
            case Click:
                msg.message = WM_LBUTTONDOWN;
                msg.wParam = 0;
                break;
            case Down:
                msg.message = in.vk == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN;
                break;
            case Repeat:
                msg.message = WM_KEYDOWN;
                msg.lParam |= 0x40000000;
                break;
            default:
                msg.message = WM_KEYUP;
                msg.lParam |= 0xC0000000;
                break;
            }
            bSwallowed = edit.PreTranslateMessage(&msg);
        }
        return bSwallowed;
    }
    CString Text()
    {
        CString s;
        edit.GetWindowText(s);
        return s;
    }
    CWnd parent;
    CKeyAssign edit;
};
} // namespace

TEST_F(KeyCapture, CombinationsTyped)
{
    const CString ctrl = LayoutName(VK_CONTROL) + _T("+"), shift = LayoutName(VK_SHIFT) + _T("+"),
                  alt = LayoutName(VK_MENU) + _T("+");
    struct Case
    {
        const char* name;
        std::initializer_list<Input> inputs;
        CString text;
        BOOL complete;
        BYTE fVirt;
    } cases[] = {
        {"ctrl shift K", {{Click, 0}, {Down, VK_CONTROL}, {Down, VK_SHIFT}, {Down, 'K'}}, ctrl + shift + _T("K"), TRUE,
         FVIRTKEY | FCONTROL | FSHIFT},
        {"ctrl released before K",
         {{Click, 0}, {Down, VK_CONTROL}, {Down, VK_SHIFT}, {Up, VK_CONTROL}, {Down, 'K'}},
         shift + _T("K"), TRUE, FVIRTKEY | FSHIFT},
        {"modifiers alone", {{Click, 0}, {Down, VK_CONTROL}, {Down, VK_MENU}}, ctrl + alt, FALSE, FCONTROL | FALT},
        {"not armed: first key swallowed", {{Down, 'K'}}, _T(""), FALSE, 0},
        {"armed by the first key", {{Down, 'K'}, {Up, 'K'}, {Down, 'J'}}, _T("J"), TRUE, FVIRTKEY},
        {"a new key starts over", {{Click, 0}, {Down, VK_CONTROL}, {Down, 'K'}, {Up, 'K'}, {Up, VK_CONTROL}, {Down, 'J'}},
         _T("J"), TRUE, FVIRTKEY},
        {"auto-repeat keeps the key", {{Click, 0}, {Down, VK_CONTROL}, {Down, 'K'}, {Repeat, 'K'}}, ctrl + _T("K"),
         TRUE, FVIRTKEY | FCONTROL},
        {"leaving disarms", {{Click, 0}, {LoseFocus, 0}, {Down, 'K'}}, _T(""), FALSE, 0},
    };
    for (const Case& c : cases)
    {
        edit.ClearKey();
        edit.m_bIsFocused = FALSE;
        EXPECT_TRUE(Feed(c.inputs)) << c.name;
        EXPECT_STREQ(Text(), c.text) << c.name;
        EXPECT_EQ(edit.IsKeyDefined(), c.complete) << c.name;
        EXPECT_EQ(edit.GetAccel()->fVirt, c.fVirt) << c.name;
        EXPECT_EQ(edit.GetAccel()->cmd, 0) << c.name;
    }
}

TEST_F(KeyCapture, TabMovesOnAndEscapeClears)
{
    // Tab alone: the capture is reset and the dialog gets the key to move the focus.
    EXPECT_FALSE(Feed({{Click, 0}, {Down, VK_TAB}}));
    EXPECT_STREQ(Text(), _T(""));
    EXPECT_FALSE(edit.IsKeyDefined());
    // Esc alone clears what was typed and is swallowed.
    EXPECT_TRUE(Feed({{Down, 'K'}, {Up, 'K'}}));
    EXPECT_STREQ(Text(), _T("K"));
    EXPECT_TRUE(Feed({{Down, VK_ESCAPE}}));
    EXPECT_STREQ(Text(), _T(""));
    EXPECT_FALSE(edit.IsKeyDefined());
    // With a modifier both are ordinary keys.
    Feed({{Down, VK_CONTROL}, {Down, VK_TAB}});
    EXPECT_TRUE(edit.IsKeyDefined());
    EXPECT_EQ(edit.GetAccel()->key, VK_TAB);
}

namespace
{
// The main window's accelerators go back to the resource the frame was loaded from: a
// toolkit frame window, an MDI frame or an in-place frame names it; any other frame keeps the
// table it has.
struct MainFrameReset : KeyboardManager
{
    CWinApp app{_T("VornaKeyboardTest")};
};
} // namespace

TEST_F(MainFrameReset, TheMainFrameGetsTheTableOfItsResource)
{
    const HACCEL hResource = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TEST_MAIN));
    ASSERT_NE(hResource, nullptr);
    const std::vector<ACCEL> resourceKeys = Records(hResource);
    ASSERT_FALSE(resourceKeys.empty());
    const struct
    {
        const char* what;
        CRuntimeClass* pClass;
        bool bReset;
    } cases[] = {{"toolkit frame window", RUNTIME_CLASS(CQVTPFrameWnd), true},
                 {"toolkit MDI frame", RUNTIME_CLASS(CQVTPMDIFrameWnd), true},
                 {"in-place frame", RUNTIME_CLASS(CQVTPOleIPFrameWnd), true},
                 {"plain frame", RUNTIME_CLASS(CFrameWnd), false}};
    for (const auto& c : cases)
    {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(c.pClass->CreateObject()); // frees itself with its window
        ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_MAIN, WS_OVERLAPPEDWINDOW)) << c.what;
        app.m_pMainWnd = pFrame;
        ACCEL user[] = {{FVIRTKEY, VK_F9, ID_TEST_NEW}};
        ASSERT_TRUE(manager.InstallAcceleratorTable(NULL, user, 1, pFrame)) << c.what;

        manager.ResetAllTables();
        EXPECT_TRUE(Same(Records(pFrame->m_hAccelTable), c.bReset ? resourceKeys : std::vector<ACCEL>(user, user + 1)))
            << c.what;
        app.m_pMainWnd = NULL;
        pFrame->DestroyWindow();
    }
}
