// The tile board's saved customisation in a test registry key, the classes a description
// may name for items and views, and a tile view loaded from its description resource.
#include "QVTPTagCloud.h"
#include "QVTPVisualContainer.h"
#include "QVTPVisualContainerCtrl.h"
#include "QVTPWinUITiles.h"
#include "description_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Checks how a tile board saves itself to the registry and loads itself back, which stored texts
// and class names it accepts, and how a tile opens its view. The state tests go through one
// registry value, written by SaveState or directly by CTestKey, and compare the board's getters or
// the raw text. CTestKey wipes the key at both ends of its life, so these tests must not run at
// the same time for one user. The last test needs real windows and description resources instead.
const wchar_t kProfile[] = L"Software\\VornaVisdescTest\\";
// The ending 4 is the number the tests pass to SaveState and LoadState; Read and Write open this
// path directly, so the two must agree.
const wchar_t kKey[] = L"Software\\VornaVisdescTest\\QVTPWinUITiles-4";

// The test key, removed before and after each use.
class CTestKey
{
public:
    CTestKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaVisdescTest"); }
    ~CTestKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaVisdescTest"); }

    // Gives "<missing>" when the key or value is absent, is not a string, or does not fit the
    // buffer, so that a test can tell this from an empty value.
    static CString Read()
    {
        wchar_t buf[16384] = {};
        // The size is in bytes, not characters: 16384 characters are 32768 bytes.
        DWORD cb = sizeof(buf);
        if (::RegGetValueW(HKEY_CURRENT_USER, kKey, L"CustomizationData", RRF_RT_REG_SZ, NULL, buf, &cb) != ERROR_SUCCESS)
            return L"<missing>";
        return buf;
    }
    // The stored length includes the closing null. A failed ASSERT_EQ leaves only this function,
    // not the calling test, and requires it to return void.
    static void Write(const CString& strValue)
    {
        HKEY hKey = NULL;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, NULL, 0, KEY_WRITE, NULL, &hKey, NULL), ERROR_SUCCESS);
        ::RegSetValueExW(hKey, L"CustomizationData", 0, REG_SZ, (const BYTE*)strValue.GetString(),
                         (DWORD)((strValue.GetLength() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(hKey);
    }
};

// A hidden top-level window to hold a host window.
class CHostWindows
{
public:
    CHostWindows() { top.CreateEx(0, AfxRegisterWndClass(0), L"top", WS_POPUP, CRect(0, 0, 600, 400), NULL, 0); }
    ~CHostWindows() { top.DestroyWindow(); }
    CWnd top;
};

// The board's own description of itself: what a later load must give back.
CString Text(CQVTPWinUITiles& board)
{
    // Blanks the value first, so a save that writes nothing gives an empty text and not the one
    // from an earlier save.
    CTestKey::Write(L"");
    board.SaveState(kProfile, 4);
    return CTestKey::Read();
}

// Returns the first board in the container's order, or NULL when it holds none; the container
// keeps ownership.
CQVTPWinUITiles* FindBoard(CQVTPVisualContainer& container)
{
    for (int i = 0; i < container.GetCount(); i++)
        if (CQVTPWinUITiles* pBoard = DYNAMIC_DOWNCAST(CQVTPWinUITiles, container.GetObject(i)))
            return pBoard;
    return NULL;
}

} // namespace

// Saves a board, changes it, loads it back and compares it with the original. The stored text is
// checked as well, since a matching pair of save and load errors would not show in the getters.
TEST(BoardState, SaveChangeLoad)
{
    CTestKey key;
    CQVTPWinUITiles board;
    board.SetID(4);
    board.SetCaption(L"Leitstand", 8.0);
    board.SetHorzMargin(6.0);
    board.SetSquareSize(CQVTPSize(100.0, 80.0));
    CQVTPWinUITilesCaptionButton* pButton = new CQVTPWinUITilesCaptionButton(33);
    pButton->SetName(L"Hilfe");
    board.AddCaptionButton(pButton);
    board.SetGroupCaption(1, L"Linie 2");
    // The tile of group 1 is added before the one of group 0, so the display order checked below
    // cannot come from the order of adding.
    board.AddTile(new CQVTPWinUITile(L"Temperatur", CQVTPWinUITile::TILE_WIDE), 1);
    board.AddTile(new CQVTPWinUITile(L"Dicke", CQVTPWinUITile::TILE_REGULAR), 0);
    // Shown on purpose: if it were saved, the exact match on the caption buttons below would fail.
    board.ShowBackButton(TRUE);

    {
        // Written on one line, whatever the switch; the switch is as it was afterwards.
        CFormatOutput format(TRUE);
        EXPECT_EQ(board.SaveState(kProfile, -1), 0); // -1: the board's id, 4
        EXPECT_TRUE(CQVTPTagManager::s_bFormatOutput);
    }
    const CString strSaved = CTestKey::Read();
    EXPECT_EQ(strSaved.Find(L'\n'), -1);
    // 14 characters of opening tag, 10 of name and 15 of closing tag make the 39, so the element
    // name must come first.
    EXPECT_EQ(strSaved.Left(39), L"<ELEMENT_NAME>WinUITiles</ELEMENT_NAME>");
    EXPECT_GE(strSaved.Find(L"<CAPTION>Leitstand</CAPTION><CAPTION_HEIGHT>8.000000</CAPTION_HEIGHT>"), 0);
    // The back button is not saved: one caption button, the application's.
    EXPECT_GE(strSaved.Find(L"<CAPTION_BUTTONS><CAPTION_BUTTON><TEXT_NAME>Hilfe</TEXT_NAME><ID_CMD>33</ID_CMD>"
                            L"</CAPTION_BUTTON></CAPTION_BUTTONS>"),
              0);
    // Tiles in display order: group 0 before group 1.
    EXPECT_LT(strSaved.Find(L"<TEXT_NAME>Dicke</TEXT_NAME>"), strSaved.Find(L"<TEXT_NAME>Temperatur</TEXT_NAME>"));

    // Clears or alters the board before loading, so that the values compared afterwards must come
    // from the stored text.
    board.RemoveAll();
    board.SetCaption(L"anders");
    board.SetHorzMargin(1.0);
    ASSERT_TRUE(board.LoadState(kProfile, 4));
    EXPECT_EQ(board.GetCaption(), L"Leitstand");
    EXPECT_EQ(board.GetHorzMargin(), 6.0);
    EXPECT_EQ(board.GetSquareSize(), CQVTPSize(100.0, 80.0));
    EXPECT_FALSE(board.IsBackButtonShown());
    // The count is asserted, not just expected, because the next line reads index 0.
    ASSERT_EQ(board.GetCaptionButtonCount(), 1);
    EXPECT_EQ(board.GetCaptionButton(0)->GetCommandID(), 33u);
    ASSERT_EQ(board.GetTileCount(), 2);
    EXPECT_EQ(board.GetTile(0)->GetName(), L"Dicke");
    EXPECT_EQ(board.GetTile(1)->GetName(), L"Temperatur");
    EXPECT_EQ(board.GetTile(1)->GetGroup(), 1);
    // Only group 1 was given a caption, so it sits at index 0: the index counts captions and is
    // not the group number.
    ASSERT_EQ(board.GetGroupCaptionCount(), 1);
    EXPECT_EQ(board.GetGroupCaption(0)->GetName(), L"Linie 2");
    // Saved again, the text is the same.
    EXPECT_EQ(Text(board), strSaved);
}

// A load that is refused must return FALSE and change nothing. Two of the cases carry a caption,
// and one of them tiles too, so a board that applied content before checking the element name
// would lose "bleibt" or its own tile.
TEST(BoardState, RefusedValuesLeaveTheBoard)
{
    const struct
    {
        const wchar_t* name;
        const wchar_t* value; // NULL: no key at all
    } cases[] = {
        {L"no key", NULL},
        {L"empty value", L""},
        {L"no tags", L"Walze 3"},
        {L"another kind of element", L"<ELEMENT_NAME>Knob</ELEMENT_NAME><CAPTION>fremd</CAPTION>"},
        {L"no element name", L"<CAPTION>fremd</CAPTION><TILES><TILE><TEXT_NAME>x</TEXT_NAME></TILE></TILES>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CStringA(c.name).GetString());
        // Made anew for each case, so no value is left over from the one before.
        CTestKey key;
        if (c.value != NULL)
            CTestKey::Write(c.value);
        CQVTPWinUITiles board;
        board.SetCaption(L"bleibt");
        board.AddTile(new CQVTPWinUITile(L"Dicke", 0));
        EXPECT_FALSE(board.LoadState(kProfile, 4));
        EXPECT_EQ(board.GetCaption(), L"bleibt");
        ASSERT_EQ(board.GetTileCount(), 1);
        EXPECT_EQ(board.GetTile(0)->GetName(), L"Dicke");
    }
}

// Runs each fragment through both ways of loading, as a class name must be judged alike whether it
// comes from the registry or from a container description.
TEST(BoardState, ClassesNamedFromOutside)
{
    // An item class must be a creatable class of the item's kind, a view class a creatable
    // window; anything else gives the toolkit's item class or no view.
    const struct
    {
        const wchar_t* name;
        const wchar_t* itemXml;
        // Narrow strings, because MFC keeps m_lpszClassName as char even in a Unicode build.
        const char* expectedClass;
        const char* expectedView; // NULL: no view
    } cases[] = {
        {L"a tile class", L"<TILES><TILE><RTC_NAME>CDescTestTile</RTC_NAME><TEXT_NAME>t</TEXT_NAME></TILE></TILES>",
         "CDescTestTile", NULL},
        {L"a visual object as a tile",
         L"<TILES><TILE><RTC_NAME>CQVTPTagCloud</RTC_NAME><TEXT_NAME>t</TEXT_NAME></TILE></TILES>", "CQVTPWinUITile", NULL},
        {L"a caption button as a tile",
         L"<TILES><TILE><RTC_NAME>CQVTPWinUITilesCaptionButton</RTC_NAME><TEXT_NAME>t</TEXT_NAME></TILE></TILES>",
         "CQVTPWinUITile", NULL},
        {L"a tile as a caption button",
         L"<CAPTION_BUTTONS><CAPTION_BUTTON><RTC_NAME>CQVTPWinUITile</RTC_NAME><TEXT_NAME>b</TEXT_NAME>"
         L"</CAPTION_BUTTON></CAPTION_BUTTONS>",
         "CQVTPWinUITilesCaptionButton", NULL},
        {L"an unknown class",
         L"<CAPTION_BUTTONS><CAPTION_BUTTON><RTC_NAME>CNoSuchButton</RTC_NAME><TEXT_NAME>b</TEXT_NAME>"
         L"</CAPTION_BUTTON></CAPTION_BUTTONS>",
         "CQVTPWinUITilesCaptionButton", NULL},
        {L"a window view",
         L"<TILES><TILE><TEXT_NAME>t</TEXT_NAME><VIEW><RTC_NAME>CQVTPVisualContainerCtrl</RTC_NAME></VIEW></TILE></TILES>",
         "CQVTPWinUITile", "CQVTPVisualContainerCtrl"},
        {L"a view that is no window",
         L"<TILES><TILE><TEXT_NAME>t</TEXT_NAME><VIEW><RTC_NAME>CQVTPWinUITile</RTC_NAME></VIEW></TILE></TILES>",
         "CQVTPWinUITile", NULL},
        {L"a window view that cannot be created",
         L"<TILES><TILE><TEXT_NAME>t</TEXT_NAME><VIEW><RTC_NAME>CQVTPBaseVisualCtrl</RTC_NAME></VIEW></TILE></TILES>",
         "CQVTPWinUITile", NULL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CStringA(c.name).GetString());
        // The element name goes in front because LoadState refuses a text without it, as the test
        // above shows.
        const CString strBoard = CString(L"<ELEMENT_NAME>WinUITiles</ELEMENT_NAME>") + c.itemXml;
        // From the settings store and from a container's description alike.
        CTestKey key;
        CTestKey::Write(strBoard);
        CQVTPWinUITiles board;
        ASSERT_TRUE(board.LoadState(kProfile, 4));
        CQVTPVisualContainer container;
        // The same board text, wrapped as the single element of a container, so the two boards can
        // differ only by their way of loading.
        ASSERT_TRUE(container.LoadFromBuffer(L"<QVTP_CONTAINER><HEADER></HEADER><CONTAINER><ELEMENTS><ELEMENT>" + strBoard +
                                             L"</ELEMENT></ELEMENTS></CONTAINER></QVTP_CONTAINER>"));
        CQVTPWinUITiles* pLoaded = FindBoard(container);
        ASSERT_NE(pLoaded, nullptr);
        for (CQVTPWinUITiles* pBoard : {&board, pLoaded})
        {
            // A case describes either one tile or one caption button, so the tile count tells
            // which to fetch. The casts give both branches a common base type.
            CQVTPWinUIBaseObject* pItem = pBoard->GetTileCount() > 0 ? (CQVTPWinUIBaseObject*)pBoard->GetTile(0)
                                                                     : (CQVTPWinUIBaseObject*)pBoard->GetCaptionButton(0);
            ASSERT_NE(pItem, nullptr);
            // An unsuitable name does not make the load fail; the item still exists, but with the
            // toolkit's own class.
            EXPECT_STREQ(pItem->GetRuntimeClass()->m_lpszClassName, c.expectedClass);
            if (c.expectedView == NULL)
                EXPECT_EQ(pItem->GetViewClass(), nullptr);
            else
            {
                ASSERT_NE(pItem->GetViewClass(), nullptr);
                EXPECT_STREQ(pItem->GetViewClass()->m_lpszClassName, c.expectedView);
            }
        }
    }
}

// Follows a tile from description 511 to the view it opens, whose content comes from a second
// description. The order matters: the container is loaded, its window is created under the hidden
// top window, and only then is the view opened.
TEST(BoardState, TileViewLoadsItsDescription)
{
    CHostWindows windows;
    ASSERT_TRUE(::IsWindow(windows.top.GetSafeHwnd()));
    CQVTPVisualContainerCtrl ctrl;
    ASSERT_TRUE(ctrl.GetVisualContainer()->LoadFromXML(511u));
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 480, 280), &windows.top, 2));
    CQVTPWinUITiles* pBoard = FindBoard(*ctrl.GetVisualContainer());
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetTileCount(), 3);
    CQVTPWinUITile* pTile = pBoard->GetTile(0);
    EXPECT_EQ(pTile->GetName(), L"Dicke");

    pBoard->OpenView(pTile);
    // The downcast gives NULL both when no view window exists and when it has another class, so
    // the next check covers both.
    CQVTPVisualContainerCtrl* pView = DYNAMIC_DOWNCAST(CQVTPVisualContainerCtrl, pBoard->GetViewWnd());
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(::IsWindow(pView->GetSafeHwnd()));
    // The view's container was built from description 512: one tag cloud with one tag.
    CQVTPVisualContainer* pViewContainer = pView->GetVisualContainer();
    ASSERT_EQ(pViewContainer->GetCount(), 1);
    const CQVTPTagCloud* pCloud = DYNAMIC_DOWNCAST(CQVTPTagCloud, pViewContainer->GetObject(0));
    ASSERT_NE(pCloud, nullptr);
    ASSERT_EQ(pCloud->GetCount(), 1);
    EXPECT_EQ(pCloud->GetDisplayElement(0)->GetLabel(), L"Dickenverlauf");
    // While the view is open, the board's caption reads "Dickenverlauf" and not the tile's name
    // "Dicke".
    EXPECT_EQ(pBoard->GetCaption(), L"Dickenverlauf");
    // Closed from the inside out: the view, then the control, and last the top window in the
    // destructor of windows.
    pBoard->CloseView();
    ctrl.DestroyWindow();
}
