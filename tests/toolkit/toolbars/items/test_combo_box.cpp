// The combo box button: its item lists, the selection and text kept in step across bars,
// Enter in the flat look's edit, the flat face painted in memory bitmaps and the archive.
#include "toolitems_fixture.h"

#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPToolbarFontCombo.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"
#include "theme_fixture.h"

#include <algorithm>
#include <functional>

using namespace toolitems;

namespace
{
// The combos in this file share this command id unless a test passes another; it is what ties the
// buttons of different bars together when a selection or text spreads.
const UINT kGrade = 32811;

// Fixture for combos on real bars. The toolbar statics and the flat look are process-wide, so both
// are set before and after each test and no test sees what an earlier one left.
class ComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        CQVTPToolbarComboBoxButton::SetFlatLook(TRUE);
        ASSERT_TRUE(owner.Make());
    }
    void TearDown() override
    {
        // The bars were made on the owner's window, so they go while it still exists.
        bars.clear();
        owner.DestroyWindow();
        CQVTPToolbarComboBoxButton::SetFlatLook(TRUE);
        CQVTPToolBar::Statics().Reset();
    }
    // Builds a new bar holding one combo with three grades. The returned pointer is the bar's own
    // copy, not the local prototype, and is good only until the bars are cleared.
    CQVTPToolbarComboBoxButton* AddBarWithCombo(DWORD dwStyle = CBS_DROPDOWNLIST, UINT id = kGrade)
    {
        CQVTPToolbarComboBoxButton proto(id, -1, dwStyle, 120);
        proto.AddItem(_T("S235"), 235);
        proto.AddItem(_T("S275"), 275);
        proto.AddItem(_T("S355"), 355);
        // The size is read before the new bar is pushed, so the first bar gets 0 and the second
        // 40.
        bars.push_back(MakeBar(owner, (int)bars.size() * 40));
        Bar* bar = bars.back().get();
        bar->InsertButtonCopy(proto);
        bar->AdjustLayout();
        return static_cast<CQVTPToolbarComboBoxButton*>(bar->GetButton(0));
    }

    CommandRecorder owner;
    std::vector<std::unique_ptr<Bar>> bars;
};

// Text pixels of the red prompt (smoothed edges included).
bool IsReddish(COLORREF c)
{
    // Pure prompt red (250, 0, 0) passes, and so does an edge pixel blended one quarter with
    // white, about (251, 64, 64). An even blend, about (252, 127, 127), no longer counts.
    return GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90;
}

std::vector<CString> Items(const CQVTPToolbarComboBoxButton& b)
{
    std::vector<CString> v;
    for (INT_PTR i = 0; i < b.GetCount(); i++)
        v.push_back(b.GetItem(i));
    return v;
}
} // namespace

TEST(ComboItems, AddInsertAndSelectWithoutAWindow)
{
    CQVTPToolbarComboBoxButton b(kGrade, -1);
    EXPECT_EQ(b.AddItem(_T("b"), 2), 0);
    EXPECT_STREQ(b.GetText(), _T("b")); // the first item becomes the text
    EXPECT_EQ(b.AddItem(_T("d"), 4), 1);
    EXPECT_EQ(b.AddItem(_T("b"), 99), 1); // present: not added again, the last index
    struct
    {
        LPCTSTR text;
        INT_PTR expected;
    } inserts[] = {
        {_T("a"), 0},  // before "b"
        {_T("c"), 2},  // between "b" and "d"
        {_T("e"), 4},  // appended: the last index
        {_T("B"), 0},  // ordinal: capitals sort before small letters
        {_T("c"), 5},  // present: the last index
    };
    // The rows run in order on one list, so each expected index depends on the rows before it: b
    // d, then a b d, a b c d, a b c d e, B a b c d e. The last row finds "c" at 3 but still
    // returns 5, the last index, so the result does not tell where a present item stands.
    for (const auto& c : inserts)
        EXPECT_EQ(b.InsertSortedItem(c.text, 7), c.expected) << CT2A(c.text);
    EXPECT_EQ(Items(b), (std::vector<CString>{_T("B"), _T("a"), _T("b"), _T("c"), _T("d"), _T("e")}));
    // Index 2 is "b" and still carries 2: the refused second "b" with 99 did not overwrite the
    // data.
    EXPECT_EQ(b.GetItemData(2), 2u);
    EXPECT_EQ(b.GetItemData(4), 4u);
    EXPECT_EQ(b.FindItem(_T("d")), 4);
    EXPECT_EQ(b.FindItem(_T("D")), -1);

    EXPECT_TRUE(b.SelectItem(3));
    EXPECT_EQ(b.GetCurSel(), 3);
    EXPECT_STREQ(b.GetItem(), _T("c"));
    EXPECT_EQ(b.GetItemData(), 7u);
    // With six items the valid indexes are 0 to 5. A refused index leaves the old selection
    // standing, while a negative one clears it and returns TRUE.
    EXPECT_FALSE(b.SelectItem(6)); // not below the count
    EXPECT_EQ(b.GetCurSel(), 3);
    EXPECT_TRUE(b.SelectItem(-5)); // any negative index: none
    EXPECT_EQ(b.GetCurSel(), -1);
    // Without an argument these calls mean the selected item; with none selected they give null
    // and 0 rather than the first item.
    EXPECT_EQ(b.GetItem(), nullptr);
    EXPECT_EQ(b.GetItemData(), 0u);
}

TEST_F(ComboTest, WindowGetsTheStoredItemsAndSelection)
{
    CQVTPToolbarComboBoxButton proto(kGrade, -1, CBS_DROPDOWNLIST, 120);
    proto.AddItem(_T("S235"), 235);
    proto.AddItem(_T("S355"), 355);
    // The selection is made before any combo window exists, so the window can only get it from the
    // lists and index that the button stores.
    proto.SelectItem(1);
    bars.push_back(MakeBar(owner));
    bars[0]->InsertButtonCopy(proto);
    auto* b = static_cast<CQVTPToolbarComboBoxButton*>(bars[0]->GetButton(0));
    CQVTPComboBox* combo = b->GetComboBox();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetItemData(1), 355u);
    EXPECT_STREQ(b->GetText(), _T("S355"));
    // The flat look keeps the real combo hidden: the button paints the face.
    bars[0]->AdjustLayout();
    EXPECT_FALSE(combo->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(b->GetEditWindow(), nullptr); // a drop-down list has no edit
}

TEST_F(ComboTest, SelectionReachesEveryComboOfTheCommandWithOneCommand)
{
    CQVTPToolbarComboBoxButton* a = AddBarWithCombo();
    CQVTPToolbarComboBoxButton* b = AddBarWithCombo();
    // Creating the bars may leave messages and commands behind; they are drained and forgotten so
    // that the count at the end covers the pick alone.
    Pump();
    owner.Clear();

    // The user picks the third grade in the first bar's list.
    a->GetComboBox()->SetCurSel(2);
    // SetCurSel called from code sends no notification, so the test sends the one a user's pick
    // would cause: the command id in the low word, the code in the high word and the combo's
    // handle as lParam.
    bars[0]->SendMessage(WM_COMMAND, MAKEWPARAM(kGrade, CBN_SELENDOK), (LPARAM)a->GetComboBox()->GetSafeHwnd());
    Pump();
    EXPECT_EQ(a->GetCurSel(), 2);
    EXPECT_STREQ(a->GetText(), _T("S355"));
    // The second bar received no message itself; its button and its real combo window follow
    // through the shared command id.
    EXPECT_EQ(b->GetCurSel(), 2);
    EXPECT_STREQ(b->GetText(), _T("S355"));
    EXPECT_EQ(b->GetComboBox()->GetCurSel(), 2);
    // Two combos changed, but the owner must hear of the choice once, or it would carry out the
    // command twice.
    EXPECT_EQ(owner.commands, std::vector<UINT>{kGrade});
}

TEST_F(ComboTest, TypedTextReachesTheOtherCombos)
{
    CQVTPToolbarComboBoxButton* a = AddBarWithCombo(CBS_DROPDOWN);
    CQVTPToolbarComboBoxButton* b = AddBarWithCombo(CBS_DROPDOWN);
    ASSERT_NE(a->GetEditWindow(), nullptr);
    // The edit's change reaches its button; a prefix of an item selects that item.
    a->GetEditWindow()->SetWindowText(_T("S27"));
    Pump();
    EXPECT_STREQ(a->GetText(), _T("S27"));
    // "S27" begins "S275", item 1. Only the list selection moves there; the text stays as typed
    // and is not completed.
    EXPECT_EQ(a->GetComboBox()->GetCurSel(), 1);
    EXPECT_STREQ(b->GetText(), _T("S27"));
}

TEST_F(ComboTest, EnterWithAClosedListSendsTheTypedText)
{
    CQVTPToolbarComboBoxButton* a = AddBarWithCombo(CBS_DROPDOWN);
    CQVTPComboEdit* edit = a->GetEditWindow();
    ASSERT_NE(edit, nullptr);
    Pump();
    owner.Clear();
    edit->SetWindowText(_T("S460"));
    Pump();
    // Setting the text may already have notified the owner. Clearing here leaves only what Enter
    // sends.
    owner.Clear();
    // The key goes straight to the edit's PreTranslateMessage, so the test needs neither the focus
    // nor a message loop. TRUE means the key was used up and is not dispatched further.
    MSG msg = {edit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(edit->PreTranslateMessage(&msg));
    Pump();
    EXPECT_STREQ(a->GetText(), _T("S460"));
    EXPECT_EQ(owner.commands, std::vector<UINT>{kGrade}) << ::testing::PrintToString(owner.codes);
}

TEST_F(ComboTest, StoredIndexBeyondTheItemsSelectsNothing)
{
    // The fields must stand in exactly the order the button reads them: width, style, selected
    // index, text, drop-down height, the strings, one data value for each string, then prompt and
    // prompt colour.
    std::vector<BYTE> bytes;
    PutButton(bytes, kGrade, 5);
    Put32(bytes, 100);
    Put32(bytes, 0x50200403);
    Put32(bytes, 7); // selected index past the two items
    PutWide(bytes, "typed");
    Put32(bytes, 150);
    PutCount(bytes, 2); // string list: count, then each string
    PutWide(bytes, "A");
    PutWide(bytes, "B");
    Put32(bytes, 10);
    Put32(bytes, 20);
    PutWide(bytes, "");
    Put32(bytes, (DWORD)-1);
    CQVTPToolbarComboBoxButton b;
    Load(b, bytes);
    EXPECT_EQ(b.GetCurSel(), -1);
    // The bad index drops only the selection. The stored text and both items are still taken over.
    EXPECT_STREQ(b.GetText(), _T("typed"));
    EXPECT_EQ(Items(b), (std::vector<CString>{_T("A"), _T("B")}));
    EXPECT_EQ(b.GetItemData(1), 20u);
}

TEST(ComboArchive, GoldenBytesWithAndWithoutPrompt)
{
    CQVTPToolbarComboBoxButton b(kGrade, 5, CBS_DROPDOWN, 100);
    b.AddItem(_T("A"), 10);
    b.AddItem(_T("B"), 20);
    b.SelectItem(1);
    // Builds the expected archive by hand. Only the prompt and its colour differ between the two
    // cases, so they are the parameters; without a prompt these are an empty string and -1.
    auto Expected = [](const char* prompt, DWORD clr) {
        std::vector<BYTE> v;
        PutButton(v, kGrade, 5);
        Put32(v, 100);
        Put32(v, 0x50200002); // the style with child, visible and vertical scroll bar
        Put32(v, 1);
        PutWide(v, "A"); // the text: the first item added
        Put32(v, 150);
        // No workspace: no context menu id.
        PutCount(v, 2);
        PutWide(v, "A");
        PutWide(v, "B");
        // The data values follow after all strings, not each behind its own string.
        Put32(v, 10);
        Put32(v, 20);
        PutWide(v, prompt);
        Put32(v, clr);
        return v;
    };
    EXPECT_EQ(Archived(b), Expected("", (DWORD)-1));
    b.SetPrompt(_T("Grade"), RGB(9, 8, 7));
    const std::vector<BYTE> withPrompt = Expected("Grade", RGB(9, 8, 7));
    EXPECT_EQ(Archived(b), withPrompt);

    CQVTPToolbarComboBoxButton loaded;
    Load(loaded, withPrompt);
    EXPECT_STREQ(loaded.GetPrompt(), _T("Grade"));
    EXPECT_EQ(loaded.GetPromptColor(), RGB(9, 8, 7));
    EXPECT_EQ(loaded.GetCurSel(), 1);
    EXPECT_EQ(loaded.m_dwStyle, 0x50200002u);
    EXPECT_EQ(loaded.m_rect.Width(), 100);
}

TEST(ComboArchive, DropDownHeightKeptBetweenOneRowAndTheScreen)
{
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    struct
    {
        // Read as a signed number: (DWORD)-40 must end at one text row. Taken as unsigned it would
        // be over four billion and end at the screen height instead.
        DWORD stored;
        int expected;
    } cases[] = {
        {200, 200},
        {0, qvtpGlobalData.TextHeight},
        {(DWORD)-40, qvtpGlobalData.TextHeight},
        {0x7FFFFFFF, cyScreen},
    };
    for (const auto& c : cases)
    {
        std::vector<BYTE> v;
        PutButton(v, kGrade, 5);
        Put32(v, 100);
        Put32(v, 0x50200403);
        Put32(v, (DWORD)-1);
        PutWide(v, "");
        Put32(v, c.stored);
        // With a count of 0 neither strings nor data values follow, so the prompt comes next.
        PutCount(v, 0);
        PutWide(v, "");
        Put32(v, (DWORD)-1);
        CQVTPToolbarComboBoxButton b;
        Load(b, v);
        EXPECT_EQ(b.GetDropDownHeight(), c.expected) << c.stored;
    }
}

// A control's stored width is a window's width: one no window could have (negative, or wider
// than the widest window, SM_CXMAXTRACK) makes the archive damaged. It was taken as the
// button's width: 2^31 - 1 pixels, whose right edge overflowed.
TEST(ToolbarControlArchive, AWidthNoWindowCanHaveIsDamaged)
{
    using Make = std::function<CQVTPToolbarButton*(int)>;
    const struct
    {
        // Names the kind in failure messages. The factory beside it is called with the marker
        // width to write an archive and with 77 to make the button that loads it.
        const char* name;
        Make make;
    } kinds[] = {
        {"edit box", [](int cx) { return new CQVTPToolbarEditBoxButton(kGrade, 5, ES_AUTOHSCROLL, cx); }},
        {"combo box", [](int cx) { return new CQVTPToolbarComboBoxButton(kGrade, 5, CBS_DROPDOWN, cx); }},
        {"font combo", [](int cx) {
             return new CQVTPToolbarFontCombo(kGrade, 5, TRUETYPE_FONTTYPE, DEFAULT_CHARSET, CBS_DROPDOWN, cx);
         }},
    };
    const DWORD cxMax = static_cast<DWORD>(::GetSystemMetrics(SM_CXMAXTRACK));
    const struct
    {
        DWORD stored;
        bool taken;
    } widths[] = {
        {100, true}, {0, true}, {cxMax, true}, {cxMax + 1, false}, {(DWORD)-1, false}, {0x7FFFFFFF, false}, {0x80000000, false},
    };
    // The width archived, to be found again in the bytes and replaced.
    const DWORD kMarker = 0x0001B2C3;
    const BYTE* pMarker = reinterpret_cast<const BYTE*>(&kMarker);
    for (const auto& kind : kinds)
    {
        std::unique_ptr<CQVTPToolbarButton> source(kind.make(static_cast<int>(kMarker)));
        const std::vector<BYTE> bytes = Archived(*source);
        const auto at = std::search(bytes.begin(), bytes.end(), pMarker, pMarker + sizeof(kMarker));
        ASSERT_NE(at, bytes.end()) << kind.name;
        // The marker must occur exactly once, otherwise the patch below could overwrite some other
        // field and the test would prove nothing about the width.
        ASSERT_EQ(std::search(at + 1, bytes.end(), pMarker, pMarker + sizeof(kMarker)), bytes.end()) << kind.name;
        // Kept as an offset because each width patches a fresh copy of the bytes, where an
        // iterator into the original would not apply.
        const size_t nAt = static_cast<size_t>(at - bytes.begin());
        for (const auto& w : widths)
        {
            std::vector<BYTE> damaged(bytes);
            memcpy(&damaged[nAt], &w.stored, sizeof(w.stored));
            // 77 is none of the widths tried, so a width that was taken shows as a change and a
            // refused one as the old rectangle.
            std::unique_ptr<CQVTPToolbarButton> loaded(kind.make(77));
            const CRect rectBefore = loaded->m_rect;
            // No archive exception has the cause -1, so it stands for a load that did not throw.
            int nCause = -1;
            try
            {
                Load(*loaded, damaged);
            }
            catch (CArchiveException* e)
            {
                // The cause is read before Delete, which frees the exception object.
                nCause = e->m_cause;
                e->Delete();
            }
            if (w.taken)
            {
                EXPECT_EQ(nCause, -1) << kind.name << " " << w.stored;
                EXPECT_EQ(loaded->m_rect.Width(), static_cast<int>(w.stored)) << kind.name << " " << w.stored;
            }
            else
            {
                // The exact cause matters: a load that merely ran out of bytes would report the
                // end of the file instead.
                EXPECT_EQ(nCause, CArchiveException::genericException) << kind.name << " " << w.stored;
                EXPECT_EQ(loaded->m_rect, rectBefore) << kind.name << " " << w.stored;
            }
        }
    }
}

TEST_F(ComboTest, ItemsAnApplicationPutIntoTheWindowAreStored)
{
    CQVTPToolbarComboBoxButton* a = AddBarWithCombo();
    // These calls go to the window and bypass the button's own lists, so archiving has to read the
    // items back from the window; the three grades must not reappear.
    a->GetComboBox()->ResetContent();
    a->GetComboBox()->SetItemData(a->GetComboBox()->AddString(_T("X1")), 11);
    a->GetComboBox()->SetItemData(a->GetComboBox()->AddString(_T("X2")), 12);
    const std::vector<BYTE> bytes = Archived(*a);
    CQVTPToolbarComboBoxButton loaded;
    Load(loaded, bytes);
    EXPECT_EQ(Items(loaded), (std::vector<CString>{_T("X1"), _T("X2")}));
    EXPECT_EQ(loaded.GetItemData(1), 12u);
}

TEST(ComboCopies, CreatedByRunTimeClassAndCopied)
{
    std::unique_ptr<CObject> obj(RUNTIME_CLASS(CQVTPToolbarComboBoxButton)->CreateObject());
    ASSERT_NE(obj, nullptr);
    auto* b = static_cast<CQVTPToolbarComboBoxButton*>(obj.get());
    // An object made by its run-time class starts with the default style, width and height;
    // CopyFrom below then has to replace them, the width going from 150 to 80.
    EXPECT_EQ(b->m_dwStyle, 0x50200403u);
    EXPECT_EQ(b->m_iWidth, 150);
    EXPECT_EQ(b->GetDropDownHeight(), 150);

    CQVTPToolbarComboBoxButton src(kGrade, -1, CBS_DROPDOWN, 80);
    src.AddItem(_T("one"), 1);
    src.SetPrompt(_T("p"), RGB(1, 1, 1));
    src.SetContextMenuID(77);
    b->CopyFrom(src);
    EXPECT_EQ(Items(*b), std::vector<CString>{_T("one")});
    EXPECT_EQ(b->GetItemData(0), 1u);
    EXPECT_EQ(b->m_iWidth, 80);
    EXPECT_EQ(b->GetContextMenuID(), 77u);
    EXPECT_STREQ(b->GetPrompt(), _T("p"));
}

// ---- the flat face --------------------------------------------------------------------------------

class ComboPaint : public ThemeTest
{
protected:
    void SetUp() override
    {
        // The theme is set up first and torn down last, so the bar and its owner live entirely
        // within it.
        ThemeTest::SetUp();
        CQVTPToolBar::Statics().Reset();
        ASSERT_TRUE(owner.Make());
        bar = MakeBar(owner);
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override
    {
        bar.reset();
        owner.DestroyWindow();
        CQVTPToolBar::Statics().Reset();
        ThemeTest::TearDown();
    }
    CommandRecorder owner;
    std::unique_ptr<Bar> bar;
};

TEST_F(ComboPaint, EmptyDropDownListShowsItsPromptInThePromptColour)
{
    const COLORREF kPrompt = RGB(250, 0, 0);
    CQVTPToolbarComboBoxButton proto(kGrade, -1, CBS_DROPDOWNLIST, 120);
    proto.SetPrompt(_T("MMMM"), kPrompt);
    bar->InsertButtonCopy(proto);
    bar->AdjustLayout();
    auto* b = static_cast<CQVTPToolbarComboBoxButton*>(bar->GetButton(0));
    const CRect rect = b->m_rect;
    ASSERT_FALSE(b->GetComboRect().IsRectEmpty());

    // The bitmap uses the bar's coordinates and reaches 4 pixels past the button. Its green fill
    // can't pass IsReddish, and a pixel still green after drawing was not painted.
    Canvas canvas(rect.right + 4, rect.bottom + 4, 0xFF00FF00);
    b->DrawButton(canvas.pdc(), rect, NULL, TRUE, FALSE, FALSE);
    int nPrompt = 0;
    const CRect& rc = b->GetComboRect();
    // Counts only left of the drop button, where the text stands.
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < b->GetDropButtonRect().left; x++)
            nPrompt += IsReddish(canvas.Color(x, y));
    EXPECT_GT(nPrompt, 10);
    // The face is filled: no background left inside the frame.
    EXPECT_NE(canvas.At(rc.left + 3, rc.top + 3), 0xFF00FF00u);
    // The drop button is drawn by the theme at its place on the right.
    const CRect& rd = b->GetDropButtonRect();
    EXPECT_EQ(rd.right, rc.right - 2);
    // This makes the drop button twice the glyph width less 4 pixels wide: 14 for a glyph of 9.
    EXPECT_EQ(rd.left, rc.right - 2 * CQVTPMenuGlyphs::Size().cx + 2);

    // With a text the prompt is gone.
    b->AddItem(_T("S235"));
    b->SelectItem(0);
    // A new bitmap, because red pixels left from the first drawing would fail the check.
    Canvas again(rect.right + 4, rect.bottom + 4, 0xFF00FF00);
    b->DrawButton(again.pdc(), rect, NULL, TRUE, FALSE, FALSE);
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rd.left; x++)
            ASSERT_FALSE(IsReddish(again.Color(x, y))) << x << "," << y;
}

TEST_F(ComboPaint, WithoutTheFlatLookTheComboWindowShows)
{
    CQVTPToolbarComboBoxButton::SetFlatLook(FALSE);
    CQVTPToolbarComboBoxButton proto(kGrade, -1, CBS_DROPDOWN, 120);
    bar->InsertButtonCopy(proto);
    bar->AdjustLayout();
    auto* b = static_cast<CQVTPToolbarComboBoxButton*>(bar->GetButton(0));
    EXPECT_TRUE(b->GetComboBox()->GetStyle() & WS_VISIBLE);
    // This combo style has an edit of its own, yet the result is null: GetEditWindow gives the
    // edit of the flat look only.
    EXPECT_EQ(b->GetEditWindow(), nullptr);
    EXPECT_TRUE(b->GetDropButtonRect().IsRectEmpty());
    // The look is static and this fixture's own set-up does not restore it, so the test does. It
    // uses no ASSERT that could return before this line.
    CQVTPToolbarComboBoxButton::SetFlatLook(TRUE);
}
