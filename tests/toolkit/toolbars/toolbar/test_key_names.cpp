// Key names of accelerators and the lookups of a command's keys in a frame's table. Key
// names come from the keyboard layout (Wine names Page Up "Prior"), so the expected texts
// are built from GetKeyNameText, not written out.
#include <gtest/gtest.h>

#include <afxframe.h>

#include "QVTPKeyboardManager.h"

namespace
{
// The layout's name of a key as a menu shows it: first letter capital, the rest lower case
// (the names of this layout are plain ASCII words).
CString LayoutName(UINT vk, bool extended = false)
{
    const UINT scan = ::MapVirtualKey(vk, MAPVK_VK_TO_VSC);
    TCHAR sz[50] = {0};
    ::GetKeyNameText((LONG)((scan << 16) + 1) | (extended ? 0x1000000 : 0), sz, 50);
    CString s(sz);
    s.MakeLower();
    if (!s.IsEmpty() && s[0] >= 'a' && s[0] <= 'z')
        s.SetAt(0, (TCHAR)(s[0] - 'a' + 'A'));
    return s;
}

CString Formatted(BYTE fVirt, WORD key)
{
    ACCEL a = {fVirt, key, 0};
    CString s;
    CQVTPKeyHelper(&a).Format(s);
    return s;
}

// A frame object without a window: the lookups read only its table.
struct FrameWithTable : testing::Test
{
    void Use(std::initializer_list<ACCEL> entries)
    {
        std::vector<ACCEL> v(entries);
        if (frame.m_hAccelTable != NULL)
            ::DestroyAcceleratorTable(frame.m_hAccelTable);
        frame.m_hAccelTable = ::CreateAcceleratorTable(v.data(), (int)v.size());
    }
    void TearDown() override
    {
        CQVTPKeyboardManager::SetAllKeysListed(FALSE);
        CQVTPKeyboardManager::FreeCaches();
        if (frame.m_hAccelTable != NULL)
            ::DestroyAcceleratorTable(frame.m_hAccelTable);
        frame.m_hAccelTable = NULL;
    }
    CFrameWnd frame;
};
} // namespace

TEST(KeyHelper, FormatsModifiersThenKey)
{
    const CString ctrl = LayoutName(VK_CONTROL), shift = LayoutName(VK_SHIFT), alt = LayoutName(VK_MENU);
    ASSERT_FALSE(ctrl.IsEmpty());
    struct
    {
        BYTE fVirt;
        WORD key;
        CString expected;
    } cases[] = {
        {FVIRTKEY | FCONTROL | FSHIFT, VK_F5, ctrl + _T("+") + shift + _T("+") + LayoutName(VK_F5)},
        {FVIRTKEY | FALT, 'X', alt + _T("+X")},
        // Modifiers always in the order Ctrl, Shift, Alt.
        {FVIRTKEY | FALT | FSHIFT | FCONTROL, VK_F2, ctrl + _T("+") + shift + _T("+") + alt + _T("+") + LayoutName(VK_F2)},
        // A character accelerator shows the character itself.
        {FCONTROL, 'a', ctrl + _T("+a")},
        // The Escape character has no printable form.
        {0, 27, _T("")},
        {FVIRTKEY, VK_PAUSE, _T("Pause")},
        // Page Up … Help are named as extended keys (not the numeric keypad's twins).
        {FVIRTKEY, VK_PRIOR, LayoutName(VK_PRIOR, true)},
        {FVIRTKEY, VK_DELETE, LayoutName(VK_DELETE, true)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<LPCTSTR>(c.expected));
        EXPECT_STREQ(Formatted(c.fVirt, c.key), c.expected);
    }
    CString s = _T("old");
    CQVTPKeyHelper().Format(s);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(KeyHelper, NameCapitalisesOnlyTheFirstLetter)
{
    // "CTRL"-style layout names come out as "Ctrl"; a non-final part ends in "+".
    CString name = CQVTPKeyHelper::KeyName(VK_CONTROL, FALSE);
    ASSERT_GE(name.GetLength(), 2);
    EXPECT_EQ(name.Right(1), CString(_T("+")));
    EXPECT_TRUE(_istupper(name[0]));
    for (int i = 1; i < name.GetLength() - 1; i++)
        EXPECT_FALSE(_istupper(name[i])) << i;
}

TEST_F(FrameWithTable, FindsTheFirstKeyOfACommand)
{
    Use({{FVIRTKEY | FCONTROL, 'S', 100}, {FVIRTKEY, VK_F12, 100}, {FVIRTKEY | FCONTROL, 'O', 101}});
    const CString ctrl = LayoutName(VK_CONTROL);
    CString s;
    EXPECT_TRUE(CQVTPKeyboardManager::FindKeysForCommand(100, s, &frame, TRUE));
    EXPECT_STREQ(s, ctrl + _T("+S"));
    EXPECT_TRUE(CQVTPKeyboardManager::FindKeysForCommand(101, s, &frame, TRUE));
    EXPECT_STREQ(s, ctrl + _T("+O"));
    s = _T("stale");
    EXPECT_FALSE(CQVTPKeyboardManager::FindKeysForCommand(102, s, &frame, TRUE));
    EXPECT_TRUE(s.IsEmpty());

    // Listing every key puts "; " between them.
    CQVTPKeyboardManager::SetAllKeysListed(TRUE);
    EXPECT_TRUE(CQVTPKeyboardManager::FindKeysForCommand(100, s, &frame, FALSE));
    EXPECT_STREQ(s, ctrl + _T("+S; ") + LayoutName(VK_F12));
}

TEST_F(FrameWithTable, ANewTableReplacesTheCachedCopy)
{
    Use({{FVIRTKEY, VK_F3, 7}});
    CString s;
    EXPECT_TRUE(CQVTPKeyboardManager::FindKeysForCommand(7, s, &frame, TRUE));
    Use({{FVIRTKEY, VK_F4, 8}});
    EXPECT_FALSE(CQVTPKeyboardManager::FindKeysForCommand(7, s, &frame, TRUE));
    EXPECT_TRUE(CQVTPKeyboardManager::FindKeysForCommand(8, s, &frame, TRUE));
    EXPECT_STREQ(s, LayoutName(VK_F4));
}

TEST_F(FrameWithTable, NoFrameOrNoTableFindsNothing)
{
    CString s = _T("x");
    EXPECT_FALSE(CQVTPKeyboardManager::FindKeysForCommand(1, s, NULL, TRUE));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(CQVTPKeyboardManager::FindKeysForCommand(1, s, &frame, TRUE)); // no table
    EXPECT_FALSE(CQVTPKeyboardManager::IsKeyInTable(FVIRTKEY, VK_F1, &frame, TRUE));
    EXPECT_FALSE(CQVTPKeyboardManager::IsKeyInTable(FVIRTKEY, VK_F1, NULL, TRUE));
}

TEST_F(FrameWithTable, KeyInTableNeedsTheExactModifiers)
{
    Use({{FVIRTKEY | FCONTROL, 'K', 5}});
    EXPECT_TRUE(CQVTPKeyboardManager::IsKeyInTable(FVIRTKEY | FCONTROL, 'K', &frame, FALSE));
    EXPECT_FALSE(CQVTPKeyboardManager::IsKeyInTable(FVIRTKEY | FCONTROL | FSHIFT, 'K', &frame, FALSE));
    EXPECT_FALSE(CQVTPKeyboardManager::IsKeyInTable(FVIRTKEY, 'K', &frame, FALSE));
    EXPECT_FALSE(CQVTPKeyboardManager::IsKeyInTable(FVIRTKEY | FCONTROL, 'L', &frame, FALSE));
}

TEST(KeyCharacters, PrintableKeys)
{
    EXPECT_TRUE(CQVTPKeyboardManager::IsKeyPrintable('A'));
    EXPECT_TRUE(CQVTPKeyboardManager::IsKeyPrintable('7'));
    EXPECT_FALSE(CQVTPKeyboardManager::IsKeyPrintable(VK_F5));
    EXPECT_FALSE(CQVTPKeyboardManager::IsKeyPrintable(VK_SHIFT));
}

TEST(KeyCharacters, UpperCaseOfMnemonicKeys)
{
    // Alt is up in the test process.
    EXPECT_EQ(CQVTPKeyboardManager::TranslateCharToUpper('Q'), (UINT)'Q');
    EXPECT_EQ(CQVTPKeyboardManager::TranslateCharToUpper('5'), (UINT)'5');
    EXPECT_EQ(CQVTPKeyboardManager::TranslateCharToUpper('z'), (UINT)'Z');
    EXPECT_EQ(CQVTPKeyboardManager::TranslateCharToUpper(';'), (UINT)';');
}

#include "QVTPToolBar.h"

TEST_F(FrameWithTable, ButtonShortcutFromTheMainFrame)
{
    // A button without a bar asks the application's main frame.
    Use({{FVIRTKEY | FCONTROL, 'P', 300}});
    CWinApp app(_T("ShortcutTest"));
    app.m_pMainWnd = &frame;
    CQVTPToolbarButton print(300, -1, _T("Print"), FALSE, TRUE);
    CString key;
    EXPECT_TRUE(print.FindShortcutKey(key));
    EXPECT_STREQ(key, LayoutName(VK_CONTROL) + _T("+P"));
    CQVTPToolbarButton other(301, -1, _T("Other"), FALSE, TRUE);
    EXPECT_FALSE(other.FindShortcutKey(key));
    EXPECT_TRUE(key.IsEmpty());
    app.m_pMainWnd = NULL;
    EXPECT_FALSE(print.FindShortcutKey(key)); // no frame at all
}

#include "QVTPOleFrameWnd.h"

// While an OLE item is active in place, its frame's keys name the shortcut (not the main
// frame's), and it is gone with the item.
TEST_F(FrameWithTable, ButtonShortcutFromTheInPlaceItemsFrame)
{
    Use({{FVIRTKEY | FCONTROL, 'P', 300}});
    CWinApp app(_T("ShortcutTest"));
    app.m_pMainWnd = &frame;
    CFrameWnd inPlace;
    ACCEL itemKeys[] = {{FVIRTKEY | FSHIFT, VK_F7, 300}};
    inPlace.m_hAccelTable = ::CreateAcceleratorTable(itemKeys, 1);
    CQVTPToolbarButton print(300, -1, _T("Print"), FALSE, TRUE);
    CString key;
    g_pQVTPActiveInPlaceFrame = &inPlace;
    EXPECT_TRUE(print.FindShortcutKey(key));
    EXPECT_STREQ(key, LayoutName(VK_SHIFT) + _T("+") + LayoutName(VK_F7));
    g_pQVTPActiveInPlaceFrame = NULL;
    EXPECT_TRUE(print.FindShortcutKey(key));
    EXPECT_STREQ(key, LayoutName(VK_CONTROL) + _T("+P"));
    ::DestroyAcceleratorTable(inPlace.m_hAccelTable);
    inPlace.m_hAccelTable = NULL;
    app.m_pMainWnd = NULL;
}

#include "QVTPAccessibility.h"

TEST_F(FrameWithTable, ButtonAccessibilityData)
{
    Use({{FVIRTKEY | FCONTROL, 'P', 300}});
    CWinApp app(_T("AccTest"));
    app.m_pMainWnd = &frame;
    CQVTPToolbarButton b(300, -1, _T("&Print && preview"), FALSE, TRUE);
    b.m_rect = CRect(5, 6, 28, 28);
    struct
    {
        UINT style;
        int state;
    } cases[] = {
        {0, 0x100000 | 0x80},
        {CQVTPToolbarButton::StyleChecked | CQVTPToolbarButton::StyleDisabled, 0x100000 | 0x10 | 0x1 | 0x80},
        {CQVTPToolbarButton::StylePressed, 0x100000 | 0x4},
    };
    for (const auto& c : cases)
    {
        b.m_nStyle = c.style;
        CQVTPAccessibilityData data;
        EXPECT_TRUE(b.FillAccData(NULL, data));
        EXPECT_EQ(data.m_nState, c.state) << std::hex << c.style;
        EXPECT_EQ(data.m_nRole, 43);
        EXPECT_STREQ(data.m_strName, _T("Print  preview")); // every "&" goes
        EXPECT_STREQ(data.m_strDefaultAction, _T("Press"));
        EXPECT_STREQ(data.m_strShortcut, LayoutName(VK_CONTROL) + _T("+P"));
        EXPECT_EQ(data.m_rectLocation, CRect(5, 6, 28, 28));
    }
    app.m_pMainWnd = NULL;
}
