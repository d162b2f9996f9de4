// The font combos: the rules of the shared font list, its life with the combos, the
// archive without items, the descriptions and the standalone font combo window.
#include "toolitems_fixture.h"

#include "QVTPToolbarFontCombo.h"
#include "canvas.h"

#include <set>

using namespace toolitems;

namespace
{
// The tests that need a second combo use kFont + 1.
const UINT kFont = 32821;

// One row of the made-up system. The type field may carry outline flags above the font type bits,
// as in TRUETYPE_FONTTYPE | 0x20000.
struct FakeFont
{
    LPCTSTR face;
    BYTE charset;
    BYTE pitch;
    int type;
    LPCTSTR script;
};

// What the replaced enumeration reports, and how often it ran.
std::vector<FakeFont> g_fonts;
int g_runs = 0;

// Stands in for the system enumeration through s_pfnEnumerate. It reports rows in table order, so
// a test can tell which of two equal faces came first.
void Enumerate(CQVTPToolbarFontCombo& combo)
{
    g_runs++;
    for (const FakeFont& f : g_fonts)
    {
        ENUMLOGFONT elf = {};
        // Copies at most LF_FACESIZE - 1 characters and always ends the name with a zero.
        lstrcpyn(elf.elfLogFont.lfFaceName, f.face, LF_FACESIZE);
        elf.elfLogFont.lfCharSet = f.charset;
        elf.elfLogFont.lfPitchAndFamily = f.pitch;
        combo.AddFont(&elf, f.type, f.script);
    }
}

// The font list and the combo count are static, so they pass from test to test. The fixture gives
// each test a known table and relies on the previous one having destroyed its combos.
class FontComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A combo still alive would keep its list, and the next constructor would then reuse that
        // instead of running Enumerate.
        ASSERT_EQ(CQVTPToolbarFontCombo::GetFontComboCount(), 0);
        CQVTPToolbarFontCombo::s_pfnEnumerate = Enumerate;
        g_runs = 0;
        savedDbcs = qvtpGlobalData.IsDoubleByteSystem;
        // Filled again for each test, because the archive test replaces the table. With no pitch
        // filter on a single-byte system the seven rows come down to five names: Verdana appears
        // twice and Chicago is dropped.
        g_fonts = {
            {_T("Verdana"), ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, TRUETYPE_FONTTYPE, _T("Western")},
            {_T("Courier"), ANSI_CHARSET, FIXED_PITCH | FF_MODERN, RASTER_FONTTYPE, _T("")},
            {_T("Verdana"), RUSSIAN_CHARSET, VARIABLE_PITCH | FF_SWISS, TRUETYPE_FONTTYPE, _T("Cyrillic")},
            {_T("Chicago"), 77, VARIABLE_PITCH, TRUETYPE_FONTTYPE, _T("Mac")},
            {_T("@MS Mincho"), SHIFTJIS_CHARSET, FIXED_PITCH, TRUETYPE_FONTTYPE, _T("Japanese")},
            {_T("arial"), ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, TRUETYPE_FONTTYPE | 0x20000, _T("Western")},
            {_T("Line Printer"), ANSI_CHARSET, FIXED_PITCH, DEVICE_FONTTYPE, _T("")},
        };
    }
    void TearDown() override
    {
        // NULL brings back the enumeration of the real system fonts, which FontComboSystem relies
        // on.
        CQVTPToolbarFontCombo::s_pfnEnumerate = NULL;
        qvtpGlobalData.IsDoubleByteSystem = savedDbcs;
    }
    // Walks the shared list from head to tail and keeps its order, since the order is itself under
    // test. It finds names only while some combo is alive.
    static std::vector<CString> Names()
    {
        std::vector<CString> v;
        const CQVTPFontDescList& list = CQVTPToolbarFontCombo::GetFontList();
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
            v.push_back(list.GetNext(pos)->m_strName);
        return v;
    }
    BOOL savedDbcs = FALSE;
};

// Reads the items of one button, which its font types may narrow, where Names reads the list that
// all the combos share.
std::vector<CString> Items(const CQVTPToolbarComboBoxButton& b)
{
    std::vector<CString> v;
    for (INT_PTR i = 0; i < b.GetCount(); i++)
        v.push_back(b.GetItem(i));
    return v;
}
} // namespace

// Each case builds its own combo and drops it at the end of the pass. That frees the shared list,
// so the next case enumerates again under its own settings.
TEST_F(FontComboTest, ListRulesAndOrder)
{
    struct
    {
        const char* name;
        BOOL dbcs;
        // 0 means no filter. With FIXED_PITCH, Courier must still pass although it is reported as
        // FIXED_PITCH | FF_MODERN, so the family bits must not count.
        BYTE pitchFilter;
        std::vector<CString> expected;
    } cases[] = {
        // The Macintosh set never; the second Verdana is a duplicate; ordinal order puts
        // capitals first.
        {"single-byte system", FALSE, 0,
         {_T("@MS Mincho"), _T("Courier"), _T("Line Printer"), _T("Verdana"), _T("arial")}},
        {"double-byte system: no vertical faces", TRUE, 0,
         {_T("Courier"), _T("Line Printer"), _T("Verdana"), _T("arial")}},
        {"fixed pitch only", FALSE, FIXED_PITCH, {_T("@MS Mincho"), _T("Courier"), _T("Line Printer")}},
    };
    for (const auto& c : cases)
    {
        // Has to be set before the combo is built, because the constructor enumerates.
        qvtpGlobalData.IsDoubleByteSystem = c.dbcs;
        // 7 is RASTER_FONTTYPE (1), DEVICE_FONTTYPE (2) and TRUETYPE_FONTTYPE (4) together. The
        // filter acts on the shared list itself, which is why Names shows its effect.
        CQVTPToolbarFontCombo combo(kFont, -1, 7, DEFAULT_CHARSET, CBS_DROPDOWN, 0, c.pitchFilter);
        EXPECT_EQ(Names(), c.expected) << c.name;
        const CQVTPFontDescList& list = CQVTPToolbarFontCombo::GetFontList();
        // The fixed pitch list has neither Verdana nor arial. In the other two Verdana is last but
        // one: index 3 of five names, index 2 of four.
        if (!c.pitchFilter)
        {
            // A face seen with several character sets keeps the first one enumerated.
            const CQVTPFontDesc* verdana = list.GetAt(list.FindIndex(c.expected.size() - 2));
            EXPECT_EQ(verdana->m_nCharSet, ANSI_CHARSET) << c.name;
            EXPECT_STREQ(verdana->m_strScript, _T("Western"));
            const CQVTPFontDesc* arial = list.GetTail();
            // The type was reported as 0x20004 and is stored in two parts: 4 as the type, 0x20000
            // as the outline flags.
            EXPECT_EQ(arial->m_nType, TRUETYPE_FONTTYPE);
            EXPECT_EQ(arial->m_nOutlineFlags, 0x20000);
        }
    }
}

// Both combos draw on one list, and each takes the fonts whose type shares a bit with its own
// mask. The outline flag on arial does not keep it out of the TrueType items.
TEST_F(FontComboTest, ItemsByFontType)
{
    CQVTPToolbarFontCombo truetype(kFont, -1, TRUETYPE_FONTTYPE);
    EXPECT_EQ(Items(truetype), (std::vector<CString>{_T("@MS Mincho"), _T("Verdana"), _T("arial")}));
    CQVTPToolbarFontCombo printer(kFont, -1, DEVICE_FONTTYPE | RASTER_FONTTYPE);
    EXPECT_EQ(Items(printer), (std::vector<CString>{_T("Courier"), _T("Line Printer")}));
    // Each item carries its description.
    const CQVTPFontDesc* desc = (const CQVTPFontDesc*)printer.GetItemData(1);
    ASSERT_NE(desc, nullptr);
    EXPECT_STREQ(desc->m_strName, _T("Line Printer"));
}

TEST_F(FontComboTest, ListSharedAndFreedWithTheLastCombo)
{
    {
        CQVTPToolbarFontCombo first(kFont, -1);
        CQVTPToolbarFontCombo second(kFont + 1, -1);
        // The second constructor finds the list already there and does not enumerate.
        EXPECT_EQ(g_runs, 1);
        EXPECT_EQ(CQVTPToolbarFontCombo::GetFontComboCount(), 2);
        // The default constructor (archives, drag data) counts but does not enumerate.
        std::unique_ptr<CObject> loaded(RUNTIME_CLASS(CQVTPToolbarFontCombo)->CreateObject());
        EXPECT_EQ(CQVTPToolbarFontCombo::GetFontComboCount(), 3);
        EXPECT_EQ(g_runs, 1);
    }
    // The three combos are gone at the end of the block, and the last one to go takes the list
    // with it.
    EXPECT_EQ(CQVTPToolbarFontCombo::GetFontComboCount(), 0);
    EXPECT_TRUE(CQVTPToolbarFontCombo::GetFontList().IsEmpty());
    CQVTPToolbarFontCombo again(kFont, -1);
    // With the list freed, a new combo has to enumerate afresh: one run before, one now.
    EXPECT_EQ(g_runs, 2);
    EXPECT_EQ(Names().size(), 5u);
}

// Saves a combo, lets it and the list go, changes the installed fonts and loads the bytes. The
// loaded combo must show the new fonts under the old settings.
TEST_F(FontComboTest, ArchiveHoldsNoItemsAndLoadsTheCurrentList)
{
    std::vector<BYTE> bytes;
    {
        CQVTPToolbarFontCombo combo(kFont, 5, TRUETYPE_FONTTYPE, ANSI_CHARSET, CBS_DROPDOWN, 140);
        // The TrueType items are @MS Mincho, Verdana and arial, so index 1 is Verdana.
        combo.SelectItem(1);
        std::vector<BYTE> expected;
        PutButton(expected, kFont, 5);
        Put32(expected, 140);
        Put32(expected, 0x50200002);
        Put32(expected, 1);
        PutWide(expected, "@MS Mincho"); // the text: the first item
        Put32(expected, 150);
        Put32(expected, TRUETYPE_FONTTYPE);
        // The character set takes a single byte, while the numbers before it take four.
        PutByte(expected, ANSI_CHARSET);
        bytes = Archived(combo);
        EXPECT_EQ(bytes, expected);
    }
    // If the old list were still there, loading would show its faces instead of the new table.
    ASSERT_TRUE(CQVTPToolbarFontCombo::GetFontList().IsEmpty());
    // The next run has other fonts.
    g_fonts = {
        {_T("Tahoma"), ANSI_CHARSET, VARIABLE_PITCH, TRUETYPE_FONTTYPE, _T("")},
        {_T("Georgia"), ANSI_CHARSET, VARIABLE_PITCH, TRUETYPE_FONTTYPE, _T("")},
        {_T("Fixedsys"), ANSI_CHARSET, FIXED_PITCH, RASTER_FONTTYPE, _T("")},
    };
    CQVTPToolbarFontCombo loaded;
    Load(loaded, bytes);
    // One run for the saved combo and one during Load, as the default constructor does not
    // enumerate.
    EXPECT_EQ(g_runs, 2);
    // Fixedsys is left out because the archived type mask allows TrueType only.
    EXPECT_EQ(Items(loaded), (std::vector<CString>{_T("Georgia"), _T("Tahoma")}));
    // The selection comes back as an index, not as a face: 1 meant Verdana when saved and means
    // Tahoma now.
    EXPECT_EQ(loaded.GetCurSel(), 1);
    EXPECT_EQ(loaded.m_nCharSet, ANSI_CHARSET);
    EXPECT_EQ(loaded.m_iWidth, 140);
}

// The device bit wins over the TrueType bit, and a raster font has no image (-1). Plain TrueType
// gives 1, and each outline flag has an image of its own.
TEST(FontDesc, FullNameAndImage)
{
    struct
    {
        int type, outline, image;
    } cases[] = {
        {DEVICE_FONTTYPE, 0, 0},
        {DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, 0, 0},
        {RASTER_FONTTYPE, 0, -1},
        {TRUETYPE_FONTTYPE, 0, 1},
        {TRUETYPE_FONTTYPE, 0x10000, 2},
        {TRUETYPE_FONTTYPE, 0x20000, 3},
        {TRUETYPE_FONTTYPE, 0x40000, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPFontDesc(_T("f"), _T(""), 0, 0, c.type, c.outline).GetImageIndex(), c.image)
            << c.type << " " << c.outline;
    EXPECT_STREQ(CQVTPFontDesc(_T("Arial"), _T("Greek"), 0, 0, 4, 0).GetFullName(), _T("Arial (Greek)"));
    // An empty script leaves out the parentheses as well.
    EXPECT_STREQ(CQVTPFontDesc(_T("Arial"), _T(""), 0, 0, 4, 0).GetFullName(), _T("Arial"));
}

TEST_F(FontComboTest, StandaloneComboBoxFillsItselfWithAllTypes)
{
    CommandRecorder dialog;
    ASSERT_TRUE(dialog.Make());
    {
        CQVTPFontComboBox box;
        // CBS_HASSTRINGS makes an owner-drawn box keep the strings, which GetLBText needs below.
        // CBS_SORT leaves the order to the window.
        ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT |
                                   WS_VSCROLL,
                               CRect(0, 0, 200, 200), &dialog, 1));
        EXPECT_FALSE(box.m_bToolBarMode);
        ASSERT_EQ(box.GetCount(), 5);
        // Its own copies of the descriptions: the shared list went with the temporary combo.
        EXPECT_TRUE(CQVTPToolbarFontCombo::GetFontList().IsEmpty());
        // Sorted without regard to case by the window.
        CString first, last;
        box.GetLBText(0, first);
        box.GetLBText(4, last);
        EXPECT_STREQ(first, _T("@MS Mincho"));
        EXPECT_STREQ(last, _T("Verdana"));
        // arial stands last in the shared list but second here: @MS Mincho, arial, Courier, Line
        // Printer, Verdana. GetFontDesc must follow the window's order.
        EXPECT_STREQ(box.GetFontDesc(1)->m_strName, _T("arial"));
        box.DestroyWindow();
    }
    dialog.DestroyWindow();
}

// Calls DrawItem directly on a canvas, so the box need not be visible, and checks one telling
// pixel of the glyph for each case.
TEST_F(FontComboTest, DrawsTheTechnologyGlyphBeforeTheName)
{
    CommandRecorder dialog;
    ASSERT_TRUE(dialog.Make());
    const BOOL savedHighColor = qvtpGlobalData.UseHighColorImages;
    const int savedBits = qvtpGlobalData.BitsPerPixel;
    struct
    {
        const char* name;
        BOOL highColor;
        LPCTSTR face;
        int glyphX, glyphY; // a pixel of the glyph, from the item's left and the glyph's top
        COLORREF expected;
    } cases[] = {
        // The five-glyph strip: TrueType OpenType is a green ring.
        {"high colour, TrueType OpenType", TRUE, _T("arial"), 1, 5, RGB(40, 140, 60)},
        {"high colour, printer font", TRUE, _T("Line Printer"), 4, 1, RGB(40, 40, 40)},
        // The two-glyph strip on white: printer and TrueType only.
        {"classic, printer font", FALSE, _T("Line Printer"), 4, 1, RGB(40, 40, 40)},
        {"classic, TrueType", FALSE, _T("Verdana"), 5, 5, RGB(40, 40, 40)},
    };
    for (const auto& c : cases)
    {
        qvtpGlobalData.UseHighColorImages = c.highColor;
        qvtpGlobalData.BitsPerPixel = 32;
        CQVTPFontComboBox box;
        ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL,
                               CRect(0, 0, 200, 200), &dialog, 1));
        // No CBS_SORT here, so the item is looked up by its whole name rather than by a fixed
        // position.
        const int i = box.FindStringExact(-1, c.face);
        ASSERT_GE(i, 0) << c.name;
        const COLORREF kBack = RGB(1, 2, 3);
        // The same colour as kBack: the canvas takes red first (0x010203), while RGB(1, 2, 3)
        // stores it last. Untouched pixels and pixels filled with the background colour therefore
        // compare equal.
        Canvas canvas(200, 20, 0xFF010203);
        canvas.dc().SetBkColor(kBack);
        // Zeroed, so itemState says neither selected nor focused and no highlight colour comes
        // into play.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = i;
        dis.itemData = box.GetItemData(i);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = box.GetSafeHwnd();
        dis.hDC = canvas.dc().GetSafeHdc();
        dis.rcItem = CRect(0, 0, 200, 19);
        box.DrawItem(&dis);
        // The glyph starts 2 pixels below the item's top: glyphY 5 is read from row 7.
        EXPECT_EQ(canvas.Color(c.glyphX, 2 + c.glyphY), c.expected) << c.name;
        // The name begins 22 pixels in: nothing but background between glyph and text.
        for (int y = 0; y < 19; y++)
            for (int x = 16; x < 22; x++)
                ASSERT_EQ(canvas.Color(x, y), kBack) << c.name << " " << x << "," << y;
        box.DestroyWindow();
    }
    qvtpGlobalData.UseHighColorImages = savedHighColor;
    qvtpGlobalData.BitsPerPixel = savedBits;
    dialog.DestroyWindow();
}

TEST_F(FontComboTest, OnAToolbarTheComboIsOwnerDrawnAndDoesNotFillItself)
{
    CommandRecorder owner;
    ASSERT_TRUE(owner.Make());
    {
        std::unique_ptr<Bar> bar = MakeBar(owner);
        bar->InsertButton(new CQVTPToolbarFontCombo(kFont, -1));
        bar->AdjustLayout();
        auto* b = static_cast<CQVTPToolbarFontCombo*>(bar->GetButton(0));
        // Gives NULL for a missing window as well as for one of another class, so the next check
        // covers both.
        auto* box = DYNAMIC_DOWNCAST(CQVTPFontComboBox, b->GetComboBox());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->m_bToolBarMode);
        // Compared with the full mask because both bits must be set; a non-zero result could come
        // from just one.
        EXPECT_EQ(box->GetStyle() & (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS), (DWORD)(CBS_OWNERDRAWFIXED | CBS_HASSTRINGS));
        // A box that also filled itself would hold more than the button's five.
        EXPECT_EQ(box->GetCount(), 5); // the button's items, once
    }
    owner.DestroyWindow();
}

// Runs against the fonts of the machine, so it checks only rules that hold for whatever is
// installed.
TEST(FontComboSystem, RealEnumerationIsSortedAndUnique)
{
    CQVTPToolbarFontCombo::s_pfnEnumerate = NULL;
    CQVTPToolbarFontCombo combo(kFont, -1);
    const CQVTPFontDescList& list = CQVTPToolbarFontCombo::GetFontList();
    ASSERT_FALSE(list.IsEmpty());
    std::set<CString> seen;
    // Starts empty, which sorts before any name, so the first face passes the order check.
    CString previous;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        const CString name = list.GetNext(pos)->m_strName;
        EXPECT_TRUE(seen.insert(name).second) << CT2A(name);
        // Strictly less, by character code and with regard to case: "Verdana" comes before
        // "arial".
        EXPECT_LT(::wcscmp(previous, name), 0) << CT2A(name);
        previous = name;
    }
}
