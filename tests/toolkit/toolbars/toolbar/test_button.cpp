// The toolbar button's data: images and the command manager, texts and mnemonics, copies,
// groups on a bar, customizable commands, the archive (golden bytes) and drag archives
// from outside (wrong class, cut short, null entry).
#include <gtest/gtest.h>

#include <afxarch.h>
#include <afxfile.h>
#include <afxole.h>

#include <memory>
#include <vector>

#include "QVTPCommandManager.h"
#include "QVTPToolBar.h"
#include "QVTPUserToolsManager.h"

namespace
{
struct ButtonTest : testing::Test
{
    void SetUp() override
    {
        CQVTPCommandManager::GetInstance()->ClearAllCmdImages();
        CQVTPToolBar::Statics().Reset();
    }
    void TearDown() override
    {
        CQVTPCommandManager::GetInstance()->ClearAllCmdImages();
        CQVTPToolBar::Statics().Reset();
        CQVTPToolbarButton::MenuHashBusy = FALSE;
    }
};

std::vector<BYTE> Archived(CQVTPToolbarButton& button)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
        ar.Close();
    }
    const ULONGLONG n = file.GetLength();
    std::vector<BYTE> bytes((size_t)n);
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)n);
    return bytes;
}

void Load(CQVTPToolbarButton& button, const std::vector<BYTE>& bytes)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    button.Serialize(ar);
}

std::vector<BYTE> DragBytes(CQVTPToolbarButton& button)
{
    CMemFile file;
    EXPECT_TRUE(button.WriteDragArchive(file));
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

CQVTPToolbarButton* FromDragBytes(std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    return CQVTPToolbarButton::ReadDragArchive(file);
}

// 4-byte little-endian values and the archive's wide string form.
void Put32(std::vector<BYTE>& v, DWORD x)
{
    for (int i = 0; i < 4; i++)
        v.push_back((BYTE)(x >> (8 * i)));
}
void PutWide(std::vector<BYTE>& v, const char* s)
{
    v.insert(v.end(), {0xFF, 0xFE, 0xFF, (BYTE)strlen(s)});
    for (; *s; s++)
        v.insert(v.end(), {(BYTE)*s, 0});
}
} // namespace

TEST_F(ButtonTest, ConstructionRecordsTheImageInTheCommandManager)
{
    CQVTPToolbarButton a(100, 4, _T("Open"));
    EXPECT_EQ(CQVTPCommandManager::GetInstance()->GetCmdImage(100, FALSE), 4);
    EXPECT_TRUE(a.m_bImage);
    EXPECT_FALSE(a.m_bText);
    // A later button of the same command without an image takes the recorded one.
    CQVTPToolbarButton b(100, -1);
    EXPECT_EQ(b.m_iImage, 4);
    EXPECT_FALSE(b.m_bUserButton);
    // Locked buttons leave the command manager alone.
    CQVTPToolbarButton locked(101, 2, NULL, FALSE, TRUE);
    EXPECT_EQ(CQVTPCommandManager::GetInstance()->GetCmdImage(101, FALSE), -1);
    EXPECT_EQ(locked.m_iImage, 2);
}

TEST_F(ButtonTest, ImageMinusOneTogglesTheUserKindWithoutAStandardImage)
{
    CQVTPToolbarButton b(200, 3);
    CQVTPCommandManager::GetInstance()->ClearAllCmdImages();
    b.SetImage(-1); // 200 has no standard image any more
    EXPECT_TRUE(b.m_bUserButton);
    EXPECT_EQ(b.GetImage(), -1);
    EXPECT_TRUE(b.m_bText); // it shows its text instead
    EXPECT_FALSE(b.m_bImage);
    b.SetImage(-1);
    EXPECT_FALSE(b.m_bUserButton); // set when clear, cleared when set
}

TEST_F(ButtonTest, SeparatorStoresItsWidth)
{
    CQVTPToolbarButton sep;
    sep.m_nStyle = CQVTPToolbarButton::StyleSeparator;
    sep.SetImage(0);
    EXPECT_EQ(sep.m_iImage, 0);
    EXPECT_TRUE(sep.m_bImage); // no text fallback for separators
}

TEST(ButtonText, Mnemonics)
{
    struct
    {
        LPCTSTR text, stripped, hidden;
        int pos;
    } cases[] = {
        {_T("&Save"), _T("Save"), _T("Save"), 0},
        {_T("Fish && &Chips"), _T("Fish & Chips"), _T("Fish && Chips"), 8},
        {_T("A&&B"), _T("A&B"), _T("A&&B"), -1},
        {_T("No mark"), _T("No mark"), _T("No mark"), -1},
        {_T("End&"), _T("End"), _T("End"), -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(CQVTPToolbarButton::StripMnemonics(c.text), c.stripped);
        int pos = 99;
        EXPECT_STREQ(CQVTPToolbarButton::HideMnemonicMarks(c.text, &pos), c.hidden);
        EXPECT_EQ(pos, c.pos);
    }
}

TEST(ButtonCommands, Customizable)
{
    struct
    {
        UINT id;
        BOOL customizable;
    } cases[] = {{0xE10F, TRUE}, {0xE110, FALSE}, {0xE11F, FALSE}, {0xE120, TRUE}, {0xE210, FALSE},
                 {0xF000, FALSE}, {0xF1EF, FALSE}, {0xF1F0, TRUE},  {0xFEFF, TRUE},  {0xFF00, FALSE},
                 {0xFFFFFFFF, TRUE} /* -1 as signed: below 0xFF00 */, {1000, TRUE}};
    for (const auto& c : cases)
    {
        CQVTPToolbarButton b;
        b.m_nID = c.id;
        EXPECT_EQ(b.IsCustomizableCommand(), c.customizable) << std::hex << c.id;
    }
    CQVTPToolbarButton b;
    b.m_nID = 1000;
    CQVTPToolbarButton::NonCustomizableCommands.AddTail(1000);
    EXPECT_FALSE(b.IsCustomizableCommand());
    CQVTPToolbarButton::NonCustomizableCommands.RemoveAll();
    {
        CQVTPUserToolsManager tools(1000, 2000, 2010);
        EXPECT_FALSE(b.IsCustomizableCommand()); // the tools entry command
    }
    EXPECT_TRUE(b.IsCustomizableCommand());
}

TEST_F(ButtonTest, CopyFromTakesTheFieldsAndClearsTheDragFlag)
{
    CQVTPToolbarButton src(300, 5, _T("&Print"));
    src.m_nStyle = CQVTPToolbarButton::StyleChecked;
    src.m_bText = TRUE;
    src.m_bWrap = TRUE;
    src.m_strTextCustom = _T("custom");
    src.m_bVisible = FALSE;
    src.m_dwdItemData = 77;
    src.m_bDragFromCollection = TRUE;
    src.m_rect = CRect(1, 2, 3, 4);
    CQVTPToolbarButton copy;
    copy.CopyFrom(src);
    EXPECT_EQ(copy.m_nID, 300u);
    EXPECT_EQ(copy.m_nStyle, (UINT)CQVTPToolbarButton::StyleChecked);
    EXPECT_EQ(copy.m_iImage, 5);
    EXPECT_STREQ(copy.m_strText, _T("&Print"));
    EXPECT_TRUE(copy.m_bText && copy.m_bImage && copy.m_bWrap);
    EXPECT_STREQ(copy.m_strTextCustom, _T("custom"));
    EXPECT_FALSE(copy.m_bVisible);
    EXPECT_EQ(copy.m_dwdItemData, 77u);
    EXPECT_FALSE(copy.m_bDragFromCollection);
    EXPECT_TRUE(copy.m_rect.IsRectEmpty()); // places come from the layout
    EXPECT_TRUE(copy.CompareWith(src));
}

TEST_F(ButtonTest, GroupsOnABar)
{
    // a b | c (wrap) d e [chevron]; the hidden x between d and e does not count.
    CQVTPToolBar bar;
    auto add = [&](UINT id, UINT style = 0, BOOL wrap = FALSE, BOOL visible = TRUE) {
        CQVTPToolbarButton* p = new CQVTPToolbarButton;
        p->m_nID = id;
        p->m_nStyle = style;
        p->m_bWrap = wrap;
        p->m_bVisible = visible;
        p->SetParentBar(&bar);
        bar.m_Buttons.AddTail(p);
        return p;
    };
    CQVTPToolbarButton* a = add(1);
    CQVTPToolbarButton* b = add(2);
    add(0, CQVTPToolbarButton::StyleSeparator);
    CQVTPToolbarButton* c = add(3, 0, TRUE);
    CQVTPToolbarButton* d = add(4);
    add(9, 0, FALSE, FALSE);
    CQVTPToolbarButton* e = add(5);
    CQVTPToolbarButton* chevron = add(6);
    bar.m_pCustomizeBtn = chevron;
    EXPECT_TRUE(a->m_bExtraSize); // a toolbar-style bar

    struct
    {
        CQVTPToolbarButton* p;
        BOOL first, last;
    } cases[] = {{a, TRUE, FALSE}, {b, FALSE, TRUE}, {c, TRUE, TRUE}, {d, TRUE, FALSE}, {e, FALSE, TRUE},
                 {chevron, FALSE, FALSE}};
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.p->m_nID);
        EXPECT_EQ(t.p->IsFirstInGroup(), t.first);
        EXPECT_EQ(t.p->IsLastInGroup(), t.last);
    }
    CQVTPToolbarButton loose;
    EXPECT_FALSE(loose.IsFirstInGroup()); // no bar
}

TEST_F(ButtonTest, ArchiveEightFieldsBeforeTheVisibleFlag)
{
    CQVTPToolbarButton b(100, 3, _T("Save"));
    b.m_nStyle = CQVTPToolbarButton::StyleDisabled;
    b.m_bText = TRUE;
    b.m_bVisible = FALSE;
    std::vector<BYTE> expected;
    Put32(expected, 100);
    Put32(expected, 0x40000);
    Put32(expected, 3);
    PutWide(expected, "Save");
    Put32(expected, 0); // user-image flag
    Put32(expected, 0); // dragged from the command list
    Put32(expected, 1); // text shown
    Put32(expected, 1); // image shown
    // No workspace with a newer state and no menu hash at work: eight fields.
    EXPECT_EQ(Archived(b), expected);

    CQVTPToolbarButton loaded;
    Load(loaded, expected);
    EXPECT_EQ(loaded.m_nID, 100u);
    EXPECT_EQ(loaded.m_nStyle, (UINT)CQVTPToolbarButton::StyleDisabled);
    EXPECT_EQ(loaded.m_iImage, 3);
    EXPECT_STREQ(loaded.m_strText, _T("Save"));
    EXPECT_TRUE(loaded.m_bText);
    EXPECT_TRUE(loaded.m_bVisible); // an old state leaves the button visible

    // The menu hash stores the ninth field.
    CQVTPToolbarButton::MenuHashBusy = TRUE;
    Put32(expected, 0);
    EXPECT_EQ(Archived(b), expected);
    CQVTPToolbarButton loaded9;
    Load(loaded9, expected);
    EXPECT_FALSE(loaded9.m_bVisible);
}

TEST_F(ButtonTest, LoadedImageGoesThroughSetImage)
{
    // A stored image of -1 for a command with a recorded image: the recorded one is used.
    CQVTPCommandManager::GetInstance()->SetCmdImage(120, 6, FALSE);
    std::vector<BYTE> bytes;
    Put32(bytes, 120);
    Put32(bytes, 0);
    Put32(bytes, (DWORD)-1);
    PutWide(bytes, "");
    for (DWORD v : {0, 0, 0, 1})
        Put32(bytes, v);
    CQVTPToolbarButton b;
    Load(b, bytes);
    EXPECT_EQ(b.m_iImage, 6);
    EXPECT_TRUE(b.m_bImage);
}

TEST_F(ButtonTest, DragArchiveRoundTrip)
{
    CQVTPToolbarButton b(130, 2, _T("Cut"));
    b.m_nStyle = CQVTPToolbarButton::StyleCheckBox;
    std::unique_ptr<CQVTPToolbarButton> copy(FromDragBytes(DragBytes(b)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CQVTPToolbarButton));
    EXPECT_EQ(copy->m_nID, 130u);
    EXPECT_EQ(copy->m_nStyle, (UINT)CQVTPToolbarButton::StyleCheckBox);
    EXPECT_STREQ(copy->m_strText, _T("Cut"));
}

TEST_F(ButtonTest, HostileDragArchivesGiveNoButton)
{
    CQVTPToolbarButton b(130, 2, _T("Cut"));
    const std::vector<BYTE> good = DragBytes(b);

    // Another class that the archive layer could create: refused before it is made.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteClass(RUNTIME_CLASS(CQVTPUserTool));
        CQVTPUserTool tool;
        tool.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> wrong((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(wrong.data(), (UINT)wrong.size());
    EXPECT_EQ(FromDragBytes(wrong), nullptr);

    // Cut short at every length.
    for (size_t n = 0; n < good.size(); n++)
        EXPECT_EQ(FromDragBytes(std::vector<BYTE>(good.begin(), good.begin() + n)), nullptr) << n;

    // The null tag instead of a class record.
    EXPECT_EQ(FromDragBytes({0, 0}), nullptr);
    // A class name nobody knows.
    std::vector<BYTE> unknown = {0xFF, 0xFF, 1, 0, 7, 0, 'C', 'N', 'o', 'S', 'u', 'c', 'h'};
    EXPECT_EQ(FromDragBytes(unknown), nullptr);
}

TEST(ButtonDragFormat, OneNamePerModule)
{
    const CLIPFORMAT cf = CQVTPToolbarButton::GetClipboardFormat();
    ASSERT_NE(cf, 0);
    TCHAR szName[64] = {0};
    ::GetClipboardFormatName(cf, szName, 64);
    CString expected;
    expected.Format(_T("QVTToolbarButton%lx"), (unsigned long)(ULONG_PTR)::GetModuleHandle(NULL));
    EXPECT_STREQ(szName, expected);
}

TEST_F(ButtonTest, DragDataThroughOle)
{
    // What a drop target would get: the source's data object read as a file.
    COleDataSource* pSource = new COleDataSource;
    CQVTPToolbarButton b(140, 1, _T("Paste"));
    ASSERT_TRUE(b.ExportToDataSource(pSource));
    LPDATAOBJECT lpData = NULL;
    ASSERT_EQ(pSource->InternalQueryInterface(&IID_IDataObject, (LPVOID*)&lpData), (DWORD)S_OK);
    {
        COleDataObject obj;
        obj.Attach(lpData, TRUE);
        EXPECT_TRUE(obj.IsDataAvailable(CQVTPToolbarButton::GetClipboardFormat()));
        std::unique_ptr<CQVTPToolbarButton> copy(CQVTPToolbarButton::CreateFromDataObject(&obj));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_nID, 140u);
        EXPECT_STREQ(copy->m_strText, _T("Paste"));
    }
    // A data object without the format gives no button.
    COleDataSource* pEmpty = new COleDataSource;
    LPDATAOBJECT lpEmpty = NULL;
    ASSERT_EQ(pEmpty->InternalQueryInterface(&IID_IDataObject, (LPVOID*)&lpEmpty), (DWORD)S_OK);
    {
        COleDataObject obj;
        obj.Attach(lpEmpty, TRUE);
        EXPECT_EQ(CQVTPToolbarButton::CreateFromDataObject(&obj), nullptr);
    }
    pSource->InternalRelease();
    pEmpty->InternalRelease();
}
