// Key tips: quick-access numbering, the box size and place, clamping to the screen, the
// two-character filter, matching, and the half-transparent box of a disabled element.
#include "ribbon_bar_fixture.h"

#include <algorithm>
#include <cmath>

namespace
{
// Differs from the stock manager in one answer, that key tips are themed, and inherits all the
// drawing. The tests install it by runtime class and not as an object, which is why it has to
// support dynamic creation.
class KeyTipsThemed : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(KeyTipsThemed)
public:
    BOOL IsRibbonKeyTipsThemed() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(KeyTipsThemed, CQVTPVisualManager)

class KeyTipTest : public RibbonBarTest
{
protected:
    // The default manager is shared by all tests, and the themed test leaves the one of its last
    // case installed. Resetting it here, and not at the end of that test, also covers a run that a
    // failed ASSERT cut short.
    void TearDown() override
    {
        CQVTPVisualManager::SetDefaultManager(NULL);
        RibbonBarTest::TearDown();
    }
    // Quick access commands numbered as the toolbar numbers them, laid out in the bar.
    void AddNumberedCommands(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            CString label;
            label.Format(_T("Command %d"), i);
            // The id follows the index, so a recorded id tells which command ran: index 18, keyed
            // 0a, reports 1018.
            CQVTPRibbonButton* p = new CQVTPRibbonButton(1000 + i, label);
            p->SetKeyTipKeys(CQVTPRibbonKeyTip::GetQuickAccessKeys(i));
            m_bar.AddToQuickAccess(p);
        }
        // SendMessage returns only once the bar has handled the message, so the layout is done
        // before a test asks for key tips.
        m_bar.SendMessage(CQVTPRibbonBar::RecalcMessage);
    }
    // Tests lay the bar out with RecalcMessage before they call this.
    void ShowKeyTips()
    {
        ShowSite();
        m_bar.ShowKeyTips(NULL, TRUE);
    }
    // The keys of the boxes on screen, in order.
    std::vector<CString> VisibleKeys()
    {
        std::vector<CString> keys;
        for (int i = 0; i < m_bar.GetKeyTips().GetSize(); ++i)
        {
            CQVTPRibbonKeyTip* p = m_bar.GetKeyTips()[i];
            // The handle is tested first because a box in the array may have no window, and MFC
            // asserts when IsWindowVisible is called without one. Such a box counts as not shown.
            if (p->GetSafeHwnd() != NULL && p->IsWindowVisible())
                keys.push_back(p->GetKeys());
        }
        return keys;
    }
};

// Three ranges follow each other. Index 0 to 8 gives the digits 1 to 9. Index 9 to 17 gives 0 and
// a falling digit, 18 minus the index, so 10 gives 08. Index 18 to 43 gives 0 and a letter, so 43,
// which is 18 + 25, gives 0z. An index outside 0 to 43 gives no keys.
TEST_F(KeyTipTest, QuickAccessNumbering)
{
    const struct
    {
        int index;
        LPCTSTR keys;
    } cases[] = {{0, _T("1")}, {8, _T("9")}, {9, _T("09")}, {10, _T("08")}, {17, _T("01")},
                 {18, _T("0a")}, {19, _T("0b")}, {43, _T("0z")}, {44, _T("")}, {-1, _T("")}};
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPRibbonKeyTip::GetQuickAccessKeys(c.index), CString(c.keys)) << c.index;
}

// Clamping moves the box and never shrinks it. In the last row the right edge is 1040 - 1024 = 16
// too far and the bottom 746 - 740 = 6 too low, so the box moves by (-16, -6) to (1004, 724) and
// stays 20 x 16.
TEST_F(KeyTipTest, ClampKeepsTheBoxOnTheWorkArea)
{
    const CRect work(0, 0, 1024, 740);
    const struct
    {
        const char* what;
        CRect in, out;
    } cases[] = {
        {"inside", CRect(100, 100, 120, 116), CRect(100, 100, 120, 116)},
        {"off the left edge", CRect(-8, 100, 12, 116), CRect(0, 100, 20, 116)},
        {"off the right edge", CRect(1014, 100, 1034, 116), CRect(1004, 100, 1024, 116)},
        {"off the top", CRect(50, -5, 70, 11), CRect(50, 0, 70, 16)},
        {"off the bottom and right", CRect(1020, 730, 1040, 746), CRect(1004, 724, 1024, 740)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPRibbonKeyTip::ClampToWorkArea(c.in, work), c.out) << c.what;
}

TEST_F(KeyTipTest, SizeIsTheKeysOrOPlusMargins)
{
    const CSize sizeO = Extent(_T("O"));
    const CSize sizeW = Extent(_T("WW"));
    const struct
    {
        LPCTSTR keys;
        CSize expected;
    } cases[] = {
        {_T(""), CSize(0, 0)},
        {_T("I"), CSize(sizeO.cx + 10, sizeO.cy + 2)},
        {_T("WW"), CSize(std::max(sizeO.cx, sizeW.cx) + 10, std::max(sizeO.cy, sizeW.cy) + 2)},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton b(1, _T("Bold"));
        b.SetKeyTipKeys(c.keys);
        EXPECT_EQ(b.GetKeyTipSize(&m_dc), c.expected) << (LPCTSTR)c.keys;
    }
}

// On a menu bar the character after a single ampersand replaces keys of no or one character, while
// two-character keys stay. A doubled ampersand is a literal one and an ampersand at the end has
// nothing after it, so neither gives a key. Without a menu bar the label is not looked at.
TEST_F(KeyTipTest, MenuRowTakesTheCharacterAfterAmpersand)
{
    CQVTPRibbonPanelMenuBar menuBar;
    const struct
    {
        LPCTSTR label, keys;
        BOOL onMenuBar;
        LPCTSTR expected;
    } cases[] = {
        {_T("Pa&ste"), _T(""), TRUE, _T("s")},
        {_T("Pa&ste"), _T("V"), TRUE, _T("s")},
        {_T("Pa&ste"), _T("PV"), TRUE, _T("PV")},
        {_T("Save && Close"), _T(""), TRUE, _T("")},
        {_T("Close&"), _T(""), TRUE, _T("")},
        {_T("Pa&ste"), _T(""), FALSE, _T("")},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton b(1, NULL);
        // The text goes straight into the member, so the ampersands arrive as written whatever the
        // constructor does with a label.
        b.m_strText = c.label;
        b.SetKeyTipKeys(c.keys);
        if (c.onMenuBar)
            b.SetParentMenuBar(&menuBar);
        // The keys are read after a size has been asked for, so the expected values describe the
        // state after measuring. The size itself is not needed.
        b.GetKeyTipSize(&m_dc);
        EXPECT_EQ(b.GetKeys(), CString(c.expected)) << (LPCTSTR)c.label << " / " << (LPCTSTR)c.keys;
    }
}

// A button's box without a panel: size w x h.
TEST_F(KeyTipTest, ButtonBoxPlaces)
{
    CQVTPRibbonButton probe(1, _T("x"));
    probe.SetKeyTipKeys(_T("B"));
    // This size serves all the rows below. The menu row is expected to have it too, although its
    // own keys are BM and not B.
    const CSize s = probe.GetKeyTipSize(&m_dc);
    const CRect r(100, 10, 160, 76); // centre (130, 43)
    const int w = s.cx, h = s.cy;
    struct Case
    {
        const char* what;
        BOOL large, besideImage, barItem, menu, copy;
        CRect expected;
    };
    // With a box of 20 x 16 the small button gives (110, 68, 130, 84), the menu key (150, 68, 170,
    // 84) and the large one with text beside (84, 56, 104, 72). The 0 in that last row is the
    // right edge of an image that was never laid out. Far edges are written as near edge plus
    // size, so an odd w or h loses no pixel to the halving.
    const Case cases[] = {
        {"small button: left + 10, copy-less, bottom - h/2", FALSE, FALSE, FALSE, FALSE, FALSE,
         CRect(110, 76 - h / 2, 110 + w, 76 - h / 2 + h)},
        {"bar item moves down 2", FALSE, FALSE, TRUE, FALSE, FALSE,
         CRect(110, 78 - h / 2, 110 + w, 78 - h / 2 + h)},
        {"large: centred horizontally", TRUE, FALSE, FALSE, FALSE, FALSE,
         CRect(130 - w / 2, 76 - h / 2, 130 - w / 2 + w, 76 - h / 2 + h)},
        {"large with text beside: image right - w + 4, bottom - h - 4", TRUE, TRUE, FALSE, FALSE, FALSE,
         CRect(100 + 0 - w + 4, 76 - h - 4, 100 + 0 - w + 4 + w, 76 - 4)},
        {"menu key: right - w/2", FALSE, FALSE, FALSE, TRUE, FALSE,
         CRect(160 - w / 2, 76 - h / 2, 160 - w / 2 + w, 76 - h / 2 + h)},
        {"copy: centred, top at the vertical centre", FALSE, FALSE, FALSE, FALSE, TRUE,
         CRect(130 - w / 2, 43, 130 - w / 2 + w, 43 + h)},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton b(1, _T("Bold"));
        b.SetKeyTipKeys(_T("B"), _T("BM"));
        b.m_rect = r;
        b.m_bIsLargeImage = c.large;
        b.m_bTextBesideImage = c.besideImage;
        b.m_bIsBarItem = c.barItem;
        b.m_bIsMenuCopy = c.copy;
        EXPECT_EQ(b.GetKeyTipRect(&m_dc, c.menu), c.expected) << c.what;
    }
    // The application button's box is centred both ways.
    CQVTPRibbonMainButton main;
    main.SetKeyTipKeys(_T("F"));
    main.m_rect = r;
    EXPECT_EQ(main.GetKeyTipRect(&m_dc, FALSE), CRect(130 - w / 2, 43 - h / 2, 130 - w / 2 + w, 43 - h / 2 + h));
    // Without a place or keys there is no box.
    CQVTPRibbonButton none(1, _T("x"));
    // This button has keys but no rectangle, so the missing place alone makes the result empty.
    none.SetKeyTipKeys(_T("N"));
    EXPECT_TRUE(none.GetKeyTipRect(&m_dc, FALSE).IsRectEmpty());
}

TEST_F(KeyTipTest, NumberedCommandsMatchByTwoKeys)
{
    AddNumberedCommands(20);
    ShowKeyTips();
    ASSERT_EQ(m_bar.GetKeyboardNavigationLevel(), 0);
    // The toolbar's customise button has a box as well, but without keys it is not shown, so the
    // count is 20 and not 21.
    EXPECT_EQ(VisibleKeys().size(), 20u);

    // 0 keeps only the two-character boxes that start with it; A then runs the nineteenth.
    EXPECT_TRUE(m_bar.ProcessKeyTipKey('0'));
    EXPECT_EQ(m_bar.GetPendingKey(), _T('0'));
    // The numbering yields 0a and 0b while the boxes report 0A and 0B. CString compares with case,
    // so the capitals are part of what is checked. Nine digit pairs and two letter pairs remain of
    // the twenty.
    const std::vector<CString> expected = {_T("09"), _T("08"), _T("07"), _T("06"), _T("05"), _T("04"),
                                           _T("03"), _T("02"), _T("01"), _T("0A"), _T("0B")};
    EXPECT_EQ(VisibleKeys(), expected);
    EXPECT_FALSE(m_bar.ProcessKeyTipKey('Z')); // no "0Z": the pending key stays
    EXPECT_EQ(m_bar.GetPendingKey(), _T('0'));
    EXPECT_TRUE(m_bar.ProcessKeyTipKey('A'));
    // The queue is emptied before the commands are counted, so that a posted command has arrived
    // too.
    m_site.Pump();
    ASSERT_EQ(m_site.commands.size(), 1u);
    EXPECT_EQ(m_site.commands[0], 1018u);
    // The command ended keyboard navigation.
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), -1);
    EXPECT_EQ(m_bar.GetKeyTips().GetSize(), 0);
}

// List order decides between a key and a longer one that starts with it. With F before FA, typing
// F runs F at once. With FA before F, the F is held as pending and the next A runs FA.
TEST_F(KeyTipTest, FilterAndMatchTwoCharacterKeys)
{
    const struct
    {
        const char* what;
        std::vector<LPCTSTR> keys;
        std::vector<UINT> typed;
        // The id of the command expected to run, which is its position in keys plus one. Ids start
        // at 1, so 0 is free to mean that no command runs.
        UINT runs; // 0: nothing
    } cases[] = {
        {"FA and FB: F then B runs the one with FB", {_T("FA"), _T("X"), _T("FB")}, {'F', 'B'}, 3},
        {"a one-character key first wins", {_T("F"), _T("FA")}, {'F'}, 1},
        {"a two-character key first waits", {_T("FA"), _T("F")}, {'F', 'A'}, 1},
        {"lower-case keys match", {_T("x"), _T("y")}, {'Y'}, 2},
        {"Down is no key-tip key", {_T("1")}, {VK_DOWN}, 0},
    };
    for (const auto& c : cases)
    {
        // The site outlives the cases, so a command left from the row before would break the count
        // of one.
        m_site.commands.clear();
        CQVTPRibbonBar bar;
        ASSERT_TRUE(bar.Create(&m_site));
        bar.SetWindowPos(NULL, 0, 0, 800, 150, SWP_NOZORDER | SWP_NOACTIVATE);
        for (size_t i = 0; i < c.keys.size(); ++i)
        {
            CQVTPRibbonButton* p = new CQVTPRibbonButton((UINT)(i + 1), _T("Cmd"));
            p->SetKeyTipKeys(c.keys[i]);
            bar.AddToTabs(p); // the quick access toolbar numbers its own
        }
        bar.SendMessage(CQVTPRibbonBar::RecalcMessage);
        m_site.ShowWindow(SW_SHOWNOACTIVATE);
        m_site.SetFocus();
        bar.ShowKeyTips(NULL, TRUE);
        for (UINT key : c.typed)
            bar.ProcessKeyTipKey(key);
        m_site.Pump();
        if (c.runs == 0)
            EXPECT_TRUE(m_site.commands.empty()) << c.what;
        else
        {
            ASSERT_EQ(m_site.commands.size(), 1u) << c.what;
            EXPECT_EQ(m_site.commands[0], c.runs) << c.what;
        }
        // The window goes before the next row creates its own bar on the same site.
        bar.DestroyWindow();
    }
}

// Function and control keys share their codes with characters (F4 is 0x73, "s"; F1 "p"):
// they match no key tip, while the letter does.
TEST_F(KeyTipTest, FunctionKeysAreNoKeyTipKeys)
{
    // The letters are picked to collide: a match that ignored case and took the raw key code would
    // run S for F4 and P for F1.
    const LPCTSTR keys[] = {_T("S"), _T("P")};
    for (int i = 0; i < 2; ++i)
    {
        CQVTPRibbonButton* p = new CQVTPRibbonButton(20 + i, _T("Cmd"));
        p->SetKeyTipKeys(keys[i]);
        m_bar.AddToTabs(p);
    }
    m_bar.SendMessage(CQVTPRibbonBar::RecalcMessage);
    ShowKeyTips();
    for (UINT nKey : {(UINT)VK_F4, (UINT)VK_F1, (UINT)VK_ESCAPE, (UINT)VK_SPACE})
        EXPECT_FALSE(m_bar.ProcessKeyTipKey(nKey)) << nKey;
    // Refused keys leave the level alone, Escape included: ProcessKeyTipKey does not end the
    // navigation for it.
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), 0);
    EXPECT_TRUE(m_bar.ProcessKeyTipKey('S'));
    m_bar.StopKeyboardNavigation(FALSE);
}

TEST_F(KeyTipTest, PendingKeyHidesTheOthers)
{
    // FA has to come before F. The other way round, typing F would run the F command at once and
    // there would be no pending key to look at.
    const LPCTSTR keys[] = {_T("FA"), _T("X"), _T("FB"), _T("F")};
    for (int i = 0; i < 4; ++i)
    {
        CQVTPRibbonButton* p = new CQVTPRibbonButton(10 + i, _T("Cmd"));
        p->SetKeyTipKeys(keys[i]);
        m_bar.AddToTabs(p);
    }
    m_bar.SendMessage(CQVTPRibbonBar::RecalcMessage);
    ShowKeyTips();
    // The four commands, and the quick access toolbar's customise button without keys.
    const INT_PTR nBoxes = m_bar.GetKeyTips().GetSize();
    EXPECT_EQ(nBoxes, 5);
    EXPECT_TRUE(m_bar.ProcessKeyTipKey('F'));
    // The one-character F goes as well as X, since it has no second character left to type.
    EXPECT_EQ(VisibleKeys(), (std::vector<CString>{_T("FA"), _T("FB")}));
    // Hiding keeps the boxes; Escape-like stop destroys them.
    m_bar.HideKeyTips();
    EXPECT_EQ(m_bar.GetKeyTips().GetSize(), nBoxes);
    EXPECT_TRUE(VisibleKeys().empty());
    m_bar.StopKeyboardNavigation(FALSE);
    EXPECT_EQ(m_bar.GetKeyTips().GetSize(), 0);
    EXPECT_EQ(m_bar.GetPendingKey(), 0);
}

TEST_F(KeyTipTest, TopLevelHasApplicationButtonTabsAndToolbar)
{
    // This button lives on the stack while the bar belongs to the fixture, so the bar has to let
    // go of it at the end of the test.
    CQVTPRibbonMainButton main;
    main.SetKeyTipKeys(_T("F"));
    m_bar.SetApplicationButton(&main);
    CQVTPRibbonCategory* home = new CQVTPRibbonCategory;
    home->m_strName = _T("Home");
    home->GetTab().SetKeyTipKeys(_T("H"));
    CQVTPRibbonCategory* hidden = new CQVTPRibbonCategory;
    hidden->m_strName = _T("Hidden");
    hidden->GetTab().SetKeyTipKeys(_T("D"));
    hidden->SetVisible(FALSE);
    m_bar.AddCategory(home);
    m_bar.AddCategory(hidden);
    AddNumberedCommands(2);
    ShowKeyTips();
    std::vector<CString> keys;
    for (int i = 0; i < m_bar.GetKeyTips().GetSize(); ++i)
        if (!m_bar.GetKeyTips()[i]->GetKeys().IsEmpty()) // the toolbar's customise button has none
            keys.push_back(m_bar.GetKeyTips()[i]->GetKeys());
    // The order is application button, tabs, then toolbar. D is absent because its category is
    // hidden, which means that it gets no box at all, not just an unseen one.
    EXPECT_EQ(keys, (std::vector<CString>{_T("F"), _T("H"), _T("1"), _T("2")}));
    // The active category's tab has the focus while key tips show.
    EXPECT_TRUE(home->GetTab().IsFocused());
    m_bar.StopKeyboardNavigation(FALSE);
    EXPECT_FALSE(home->GetTab().IsFocused());
    m_bar.SetApplicationButton(NULL);
}

TEST_F(KeyTipTest, DisabledElementBoxIsHalfTransparentOnlyWhenThemed)
{
    // Both conditions are needed for a layered window: the second row drops the disabled state and
    // the third drops the theme.
    const struct
    {
        BOOL themed, disabled, layered;
    } cases[] = {{TRUE, TRUE, TRUE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE}};
    for (const auto& c : cases)
    {
        // The manager is swapped before the key tip is made and shown, so the box gets its style
        // under the manager of its own row.
        CQVTPVisualManager::SetDefaultManager(c.themed ? RUNTIME_CLASS(KeyTipsThemed) : RUNTIME_CLASS(CQVTPVisualManager));
        CQVTPRibbonButton button(1, _T("Cmd"));
        button.SetKeyTipKeys(_T("C"));
        // The parent bar is the host of the box. Without one Show returns FALSE, as the next test
        // checks.
        button.SetParentRibbonBar(&m_bar);
        button.m_rect = CRect(10, 10, 40, 30);
        button.m_bIsDisabled = c.disabled;
        CQVTPRibbonKeyTip tip(&button, FALSE);
        ASSERT_TRUE(tip.Show(TRUE));
        const DWORD dwExStyle = tip.GetExStyle();
        EXPECT_TRUE((dwExStyle & WS_EX_TOOLWINDOW) && (dwExStyle & WS_EX_TOPMOST));
        EXPECT_EQ((tip.GetStyle() & WS_POPUP) != 0, TRUE);
        EXPECT_EQ((dwExStyle & WS_EX_LAYERED) != 0, c.layered) << c.themed << c.disabled;
        if (c.layered)
        {
            BYTE alpha = 0;
            DWORD dwFlags = 0;
            // Windows fails this call for a layered window whose attributes were never set, so
            // success already shows that an alpha was applied. The value 128 is about half of 255.
            ASSERT_TRUE(::GetLayeredWindowAttributes(tip.GetSafeHwnd(), NULL, &alpha, &dwFlags));
            EXPECT_EQ(alpha, 128);
            EXPECT_EQ(dwFlags, (DWORD)LWA_ALPHA);
        }
        // The box: the larger of "O" and the keys in the global regular font, grown by
        // 10 x 2; a button outside a panel puts it 10 pixels in from its left edge, centred
        // on its bottom edge; the bar's client coordinates become screen ones.
        CClientDC dcBar(&m_bar);
        CFont* pOldFont = dcBar.SelectObject(&qvtpGlobalData.FontRegular);
        const CSize sizeO = dcBar.GetTextExtent(CString(_T("O"))), sizeC = dcBar.GetTextExtent(CString(_T("C")));
        dcBar.SelectObject(pOldFont);
        const CSize sizeBox(std::max(sizeO.cx, sizeC.cx) + 10, std::max(sizeO.cy, sizeC.cy) + 2);
        // With a box of 20 x 16 this is (20, 22, 40, 38) in the bar's client coordinates: 10 in
        // from the left edge at 10, and 8 above the bottom edge at 30.
        CRect rectExpected(CPoint(10 + 10, 30 - sizeBox.cy / 2), sizeBox);
        m_bar.ClientToScreen(rectExpected);
        CRect rectShown;
        tip.GetWindowRect(rectShown);
        EXPECT_EQ(rectShown, rectExpected);
        tip.Hide();
        EXPECT_FALSE(tip.IsWindowVisible());
    }
}

// The button has keys and a rectangle and lacks only a parent. Show then reports failure and
// creates no window.
TEST_F(KeyTipTest, ElementWithoutHostShowsNoBox)
{
    CQVTPRibbonButton button(1, _T("Cmd"));
    button.SetKeyTipKeys(_T("C"));
    button.m_rect = CRect(10, 10, 40, 30);
    CQVTPRibbonKeyTip tip(&button, FALSE);
    EXPECT_FALSE(tip.Show(TRUE));
    EXPECT_EQ(tip.GetSafeHwnd(), (HWND)NULL);
}

// Both buttons have menu keys, but only the second has a sub item and is a default command, so
// only that one gets a second box. AddKeyTips appends, so one array can collect the boxes of
// several elements in call order.
TEST_F(KeyTipTest, AddKeyTipsAddsMenuBoxOnlyWithMenuKeysAndMenu)
{
    CQVTPRibbonButton plain(1, _T("A")), withMenu(2, _T("B"));
    plain.SetKeyTipKeys(_T("A"), _T("AM"));
    withMenu.SetKeyTipKeys(_T("B"), _T("BM"));
    withMenu.AddSubItem(new CQVTPRibbonButton(3, _T("Sub")));
    withMenu.m_bIsDefaultCommand = TRUE;
    CArray<CQVTPRibbonKeyTip*, CQVTPRibbonKeyTip*> ar;
    plain.AddKeyTips(ar);
    withMenu.AddKeyTips(ar);
    std::vector<CString> keys;
    for (int i = 0; i < ar.GetSize(); ++i)
    {
        keys.push_back(ar[i]->GetKeys());
        // The boxes belong to the caller of AddKeyTips, and the array holds bare pointers, so each
        // is deleted here after its keys are copied.
        delete ar[i];
    }
    EXPECT_EQ(keys, (std::vector<CString>{_T("A"), _T("B"), _T("BM")}));
}
} // namespace

namespace
{
// The contrast ratio of two colours by their relative luminances (1 to 21).
double Contrast(COLORREF a, COLORREF b)
{
    // Each channel is made linear before weighting: values up to 10 of 255 take the straight part
    // of the curve, larger ones the power. The weights add up to 1, so white has luminance 1 and
    // black 0, and their ratio is 1.05 / 0.05 = 21. Two equal colours give 1.
    auto lum = [](COLORREF c) {
        auto ch = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(GetRValue(c)) + 0.7152 * ch(GetGValue(c)) + 0.0722 * ch(GetBValue(c));
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

// A key tip box reads well: its letter stands out from its background (contrast 4.5 or
// more) and so does its border (3 or more), with the theme the display has.
TEST_F(KeyTipTest, BoxTextAndBorderStandOut)
{
    CDC dc;
    CClientDC screen(NULL);
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with that would have no colours to measure.
    bitmap.CreateCompatibleBitmap(&screen, 40, 24);
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    dc.FillSolidRect(0, 0, 40, 24, RGB(128, 128, 128));
    CQVTPRibbonButton button(1, _T("Measure"));
    button.SetKeyTipKeys(_T("M"));
    const CRect rect(4, 2, 36, 22);
    CQVTPVisualManager::GetInstance()->OnDrawRibbonKeyTip(&dc, &button, rect, _T("M"));

    // Two pixels in from the corner, at (6, 4), lies inside the border and is taken as clear of
    // the letter.
    const COLORREF clrBack = dc.GetPixel(rect.left + 2, rect.top + 2);
    // Starts at the lowest possible ratio. The strongest pixel counts, because smoothed letter
    // edges blend into the background and would pull an average down. The scan stays two pixels
    // inside the box so that the border cannot pass for text.
    double best = 1.0;
    for (int y = rect.top + 2; y < rect.bottom - 2; y++)
        for (int x = rect.left + 2; x < rect.right - 2; x++)
            best = std::max(best, Contrast(dc.GetPixel(x, y), clrBack));
    EXPECT_GE(best, 4.5) << "text against background " << std::hex << clrBack;
    EXPECT_GE(Contrast(dc.GetPixel(rect.left, rect.CenterPoint().y), clrBack), 3.0) << "left border";
    // The bottom of a CRect is exclusive, so the last drawn row is 21 and not 22.
    EXPECT_GE(Contrast(dc.GetPixel(rect.CenterPoint().x, rect.bottom - 1), clrBack), 3.0) << "bottom border";
    // The bitmap is declared after the DC and so is destroyed first. GDI does not delete a bitmap
    // that is still selected, hence the old objects go back before the scope ends.
    dc.SelectObject(pOldFont);
    dc.SelectObject(pOldBitmap);
}
