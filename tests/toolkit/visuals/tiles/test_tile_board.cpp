// The tile board: layout in both orientations (a table of hand-computed cells), the caption
// strip and its buttons, badges, tile drawing and focus marks, the fade-in tick, clicks against drags, dropping tiles,
// the wheel, Tab order, views opened and closed, popup menus, the back button's class and
// screen-reader children.
#include "QVTPVisualContainerCtrl.h"
#include "QVTPWinUITiles.h"
#include "tiles_fixtures.h"
#include "win_event_recorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A board 600 x 400 at the origin, margins 10, tiles of 100 x 80 (so tiles are 90 x 70 with
// the gaps, and the tile area runs from (20, 10) to (580, 390) without a caption).
void Prepare(CQVTPWinUITiles& board, BOOL bHorizontal = TRUE)
{
    board.SetRect(CQVTPRect(0, 0, 600, 400));
    board.SetSquareSize(CQVTPSize(100, 80));
    board.SetHorizontalLayout(bHorizontal);
}

void Layout(CQVTPWinUITiles& board)
{
    MeasuringManager gm;
    board.RecalcLayout(&gm);
    board.SetDirty(FALSE, FALSE);
}

CQVTPWinUITile* AddTile(CQVTPWinUITiles& board, LPCTSTR name, int nType = CQVTPWinUITile::TILE_REGULAR, int nGroup = 0)
{
    CQVTPWinUITile* p = new CQVTPWinUITile(name, nType);
    board.AddTile(p, nGroup);
    return p;
}

CQVTPPoint Centre(const CQVTPWinUIBaseObject* p) { return p->GetRect().CenterPoint(); }

std::vector<std::string> Order(const CQVTPWinUITiles& board)
{
    std::vector<std::string> out;
    for (int i = 0; i < board.GetDisplayCount(); i++)
        out.push_back(MeasuringManager::Narrow(board.GetDisplayTile(i)->GetName()));
    return out;
}

const int R = CQVTPWinUITile::TILE_REGULAR, W = CQVTPWinUITile::TILE_WIDE, L = CQVTPWinUITile::TILE_LARGE;
} // namespace

TEST(TileBoard, LayoutPlacesTilesInColumnsOrRows)
{
    struct TileSpec
    {
        int type, group;
    };
    struct Case
    {
        const char* what;
        BOOL horizontal;
        std::vector<TileSpec> tiles;
        LPCTSTR caption0; // caption of group 0 (8 per character x 20)
        std::vector<CQVTPRect> expected;
    };
    const Case cases[] = {
        {"two regular tiles share a row of a column", TRUE, {{R, 0}, {R, 0}, {R, 0}}, NULL,
         {CQVTPRect(20, 10, 110, 80), CQVTPRect(120, 10, 210, 80), CQVTPRect(20, 90, 110, 160)}},
        {"a wide tile in the right half moves to the next row", TRUE, {{R, 0}, {W, 0}, {R, 0}}, NULL,
         {CQVTPRect(20, 10, 110, 80), CQVTPRect(20, 90, 210, 160), CQVTPRect(20, 170, 110, 240)}},
        {"a large tile is two squares each way", TRUE, {{L, 0}, {R, 0}}, NULL,
         {CQVTPRect(20, 10, 210, 160), CQVTPRect(20, 170, 110, 240)}},
        {"a full column starts the next one", TRUE, {{L, 0}, {L, 0}, {L, 0}}, NULL,
         {CQVTPRect(20, 10, 210, 160), CQVTPRect(20, 170, 210, 320), CQVTPRect(220, 10, 410, 160)}},
        {"vertical: a large tile is as high as a regular one", FALSE, {{L, 0}, {R, 0}}, NULL,
         {CQVTPRect(20, 10, 210, 80), CQVTPRect(220, 10, 310, 80)}},
        {"vertical: a full row wraps", FALSE, {{W, 0}, {W, 0}, {W, 0}}, NULL,
         {CQVTPRect(20, 10, 210, 80), CQVTPRect(220, 10, 410, 80), CQVTPRect(20, 90, 210, 160)}},
        {"horizontal: a first group other than 0 starts after 2 tiles + 4 margins", TRUE, {{R, 1}}, NULL,
         {CQVTPRect(260, 10, 350, 80)}},
        {"vertical: a first group other than 0 starts 2 tiles + 4 margins down", FALSE, {{R, 1}}, NULL,
         {CQVTPRect(20, 210, 110, 280)}},
        {"horizontal: the next group starts 4 margins after the content", TRUE, {{R, 0}, {R, 1}}, NULL,
         {CQVTPRect(20, 10, 110, 80), CQVTPRect(160, 10, 250, 80)}},
        {"vertical: the next group starts 2 margins below the content", FALSE, {{R, 0}, {R, 1}}, NULL,
         {CQVTPRect(20, 10, 110, 80), CQVTPRect(20, 110, 110, 180)}},
        {"a group caption pushes its tiles down by its height and a margin", TRUE, {{R, 0}}, L"Main",
         {CQVTPRect(20, 40, 110, 110)}},
    };
    for (const Case& c : cases)
    {
        CQVTPWinUITiles board;
        Prepare(board, c.horizontal);
        if (c.caption0 != NULL)
            board.SetGroupCaption(0, c.caption0);
        std::vector<CQVTPWinUITile*> tiles;
        for (const TileSpec& t : c.tiles)
            tiles.push_back(AddTile(board, L"t", t.type, t.group));
        Layout(board);
        ASSERT_EQ(tiles.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < tiles.size(); i++)
            EXPECT_EQ(tiles[i]->GetRect(), c.expected[i]) << c.what << ", tile " << i;
    }
}

TEST(TileBoard, GroupCaptionsSpanTheirTilesAndGroupZerosHidesWithoutTiles)
{
    CQVTPWinUITiles board;
    Prepare(board);
    CQVTPWinUITilesGroupCaption* c0 = board.SetGroupCaption(0, L"Main");
    CQVTPWinUITilesGroupCaption* c1 = board.SetGroupCaption(1, L"Tools", CQVTPColor(), TRUE);
    AddTile(board, L"a", R, 0);
    AddTile(board, L"b", R, 0);
    CQVTPWinUITile* c = AddTile(board, L"c", R, 1);
    Layout(board);
    // The caption grows from its left to the right of the last tile of its group.
    EXPECT_EQ(c0->GetRect(), CQVTPRect(20, 10, 210, 30));
    EXPECT_EQ(c0->GetGroupRect(), CQVTPRect(20, 10, 210, 110));
    // Group 1 starts 4 margins after the content (220): at 260, below its caption.
    EXPECT_EQ(c1->GetRect(), CQVTPRect(260, 10, 350, 30));
    EXPECT_EQ(c->GetRect(), CQVTPRect(260, 40, 350, 110));
    EXPECT_EQ(board.HitTest(CQVTPPoint(300, 20)), c1);
    EXPECT_EQ(board.HitTest(CQVTPPoint(100, 20)), nullptr); // not clickable

    // Without a visible tile in group 0 its caption is not shown.
    board.GetDisplayTile(0)->SetVisible(FALSE);
    board.GetDisplayTile(1)->SetVisible(FALSE);
    Layout(board);
    EXPECT_TRUE(c0->GetRect().IsRectEmpty());
    EXPECT_EQ(board.SetGroupCaption(1, NULL), nullptr);
    EXPECT_EQ(board.FindGroupCaption(1), nullptr);
}

TEST(TileBoard, CaptionStripWithTextAndButtons)
{
    {
        CQVTPWinUITiles board; // no text, no buttons: no strip
        Prepare(board);
        AddTile(board, L"a");
        Layout(board);
        EXPECT_TRUE(board.GetCaptionArea().IsRectEmpty());
        EXPECT_EQ(board.GetTilesArea(), CQVTPRect(20, 10, 580, 390));
    }
    {
        CQVTPWinUITiles board; // text: margin + 20 + extra 5
        Prepare(board);
        board.SetCaption(L"Start", 5);
        AddTile(board, L"a");
        Layout(board);
        EXPECT_EQ(board.GetCaptionArea(), CQVTPRect(0, 0, 600, 35));
        EXPECT_EQ(board.GetTilesArea(), CQVTPRect(20, 45, 580, 390));
    }
    {
        CQVTPWinUITiles board; // a right button (42 x 30) makes the strip 40 high
        Prepare(board);
        board.SetCaption(L"Start");
        CQVTPWinUITilesCaptionButton* pExit = new CQVTPWinUITilesCaptionButton(7);
        pExit->SetName(L"Exit");
        board.AddCaptionButton(pExit);
        Layout(board);
        EXPECT_EQ(board.GetCaptionArea(), CQVTPRect(0, 0, 600, 40));
        EXPECT_EQ(pExit->GetRect(), CQVTPRect(557, 5, 599, 35));
        // The button's text: the name centred in the inner box.
        MeasuringManager gm;
        board.OnDraw(&gm, board.GetRect(), CQVTPBaseVisualObject::DRAW_ALL);
        EXPECT_EQ(gm.Calls("DrawText Exit"), (std::vector<std::string>{"DrawText Exit 562,10,594,30"}));
        // The title stops before the button, less a margin each side.
        EXPECT_EQ(gm.Calls("DrawText Start"), (std::vector<std::string>{"DrawText Start 10,0,546,40"}));
    }
    {
        CQVTPWinUITiles board; // a right button that would overlap the back button gets no room
        Prepare(board);
        board.SetRect(CQVTPRect(0, 0, 200, 300));
        board.ShowBackButton(TRUE);
        CQVTPWinUITilesCaptionButton* pLong = new CQVTPWinUITilesCaptionButton(8);
        pLong->SetName(L"A very long command");
        board.AddCaptionButton(pLong);
        Layout(board);
        CQVTPWinUITilesCaptionButton* pBack = board.GetCaptionButton(0);
        EXPECT_TRUE(pBack->IsKindOf(RUNTIME_CLASS(CQVTPWinUITilesNavigationButton)));
        EXPECT_EQ(pBack->GetRect(), CQVTPRect(20, 5, 54, 39));
        EXPECT_EQ(pBack->GetToolTip(), CString(L"Back"));
        EXPECT_TRUE(pLong->GetRect().IsRectEmpty());
        EXPECT_EQ(board.GetCaptionArea(), CQVTPRect(0, 0, 200, 44));
    }
}

TEST(TileBoard, CaptionButtonWithImageAndDescription)
{
    CQVTPWinUITiles board;
    Prepare(board);
    CQVTPWinUITilesCaptionButton* pExit = new CQVTPWinUITilesCaptionButton(7);
    pExit->SetName(L"Exit");              // 32 x 20
    pExit->SetTextDescription(L"Leave"); // 40 x 20, and a quarter margin below
    CQVTPImage picture(17286);
    picture.Resize(CQVTPSize(16, 16));
    pExit->SetImage(picture);
    board.AddCaptionButton(pExit);
    Layout(board);
    // 2.5 margins + 16 + the wider text (40) by 2 margins + the text block (20 + 22.5).
    const CQVTPRect rc = pExit->GetRect();
    ASSERT_EQ(rc.Size(), CQVTPSize(81, 62.5));

    // Inside half a margin all round: the image half a margin further in, the texts a margin
    // right of the image, the name at the top of the block centred in the button and the
    // description under it down to the inner bottom.
    MeasuringManager gm;
    board.OnDraw(&gm, board.GetRect(), CQVTPBaseVisualObject::DRAW_ALL);
    auto at = [&](double l, double t, double r, double b) {
        return MeasuringManager::Rect(CQVTPRect(rc.left + l, rc.top + t, rc.left + r, rc.top + b));
    };
    EXPECT_EQ(gm.Calls("DrawImage"),
              (std::vector<std::string>{"DrawImage 17286 " + MeasuringManager::Pt(CQVTPPoint(rc.left + 10, rc.top + 10)) +
                                        " 0x0 o1 src0,0,0,0"}));
    EXPECT_EQ(gm.Calls("DrawText Exit"), (std::vector<std::string>{"DrawText Exit " + at(31, 10, 76, 31)}));
    EXPECT_EQ(gm.Calls("DrawText Leave"), (std::vector<std::string>{"DrawText Leave " + at(31, 31, 76, 57.5)}));
}

TEST(TileBoard, BackButtonFadesWhenHotAndMoreWhenPressed)
{
    CMessageReceiver receiver;
    CQVTPWinUITiles board;
    board.SetOwner(&receiver.host);
    Prepare(board);
    board.ShowBackButton(TRUE);
    AddTile(board, L"a");
    Layout(board);
    CQVTPWinUITilesCaptionButton* pBack = board.GetCaptionButton(0);
    ASSERT_EQ(pBack->GetRect(), CQVTPRect(20, 5, 54, 39));
    // The second 32 x 32 cell of the strip (a copy with its key colour made clear), centred in
    // the 34 x 34 button.
    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* opacity;
    };
    const Case cases[] = {
        {"resting", [] {}, "o1"},
        {"hot", [&] { board.OnMouseMove(CQVTPPoint(30, 20)); }, "o0.8"},
        {"pressed", [&] { board.OnMouseDown(0, CQVTPPoint(30, 20)); }, "o0.5"},
    };
    for (const Case& k : cases)
    {
        k.act();
        MeasuringManager gm;
        board.OnDraw(&gm, board.GetRect(), CQVTPBaseVisualObject::DRAW_ALL);
        std::vector<std::string> drawn = gm.Calls("DrawImage");
        for (std::string& line : drawn)
            line.erase(0, line.find(' ', 10)); // the copy's own number does not matter
        EXPECT_EQ(drawn, (std::vector<std::string>{std::string(" 21,6 32x32 ") + k.opacity + " src32,0,64,32"}))
            << k.what;
    }
}

TEST(TileBoard, BackButtonOfAnotherClassFallsBackToTheStandardOne)
{
    struct Case
    {
        const char* what;
        CRuntimeClass* cls;
    };
    const Case cases[] = {
        {"no class", NULL},
        {"a tile class", RUNTIME_CLASS(CQVTPWinUITile)},
        {"a plain caption button", RUNTIME_CLASS(CQVTPWinUITilesCaptionButton)},
        {"not an item at all", RUNTIME_CLASS(CQVTPVisualContainerCtrl)},
    };
    for (const Case& c : cases)
    {
        CQVTPWinUITiles board;
        board.ShowBackButton(TRUE, c.cls);
        ASSERT_EQ(board.GetCaptionButtonCount(), 1) << c.what;
        EXPECT_EQ(board.GetCaptionButton(0)->GetRuntimeClass(), RUNTIME_CLASS(CQVTPWinUITilesNavigationButton))
            << c.what;
        board.ShowBackButton(TRUE, c.cls); // already there: not twice
        EXPECT_EQ(board.GetCaptionButtonCount(), 1) << c.what;
        board.ShowBackButton(FALSE);
        EXPECT_EQ(board.GetCaptionButtonCount(), 0) << c.what;
    }
}

TEST(TileBoard, ZoomScalesMarginsSquaresAndTileTextsButNotTheCaptions)
{
    CQVTPWinUITiles board;
    Prepare(board);
    CQVTPWinUITile* pTile = AddTile(board, L"a");
    const float nameSize = board.GetTileNameTextFormat().m_fSize;
    const float captionSize = board.GetCaptionTextFormat().m_fSize;
    ASSERT_NE(nameSize, 0.0f);

    struct Step
    {
        CQVTPSize ratio;
        double hGap, vGap, radius;
        CQVTPSize square;
        float nameScale;
        CQVTPRect tile;
    } steps[] = {
        // Margins, squares and the corner radius by the ratio of their direction, the tile
        // texts by the vertical one; the first tile two margins in and one down.
        {CQVTPSize(2, 1.5), 20, 15, 40, CQVTPSize(200, 120), 1.5f, CQVTPRect(40, 15, 220, 120)},
        {CQVTPSize(1, 1), 10, 10, 20, CQVTPSize(100, 80), 1.0f, CQVTPRect(20, 10, 110, 80)},
    };
    for (const Step& k : steps)
    {
        board.SetScaleRatio(k.ratio);
        Layout(board);
        EXPECT_EQ(board.GetHorzMargin(), k.hGap) << k.ratio.cx;
        EXPECT_EQ(board.GetVertMargin(), k.vGap) << k.ratio.cx;
        EXPECT_EQ(board.GetCornerRadius(), k.radius) << k.ratio.cx;
        EXPECT_EQ(board.GetSquareSize(), k.square) << k.ratio.cx;
        EXPECT_FLOAT_EQ(board.GetTileNameTextFormat().m_fSize, nameSize * k.nameScale) << k.ratio.cx;
        EXPECT_FLOAT_EQ(board.GetCaptionTextFormat().m_fSize, captionSize) << k.ratio.cx;
        EXPECT_EQ(pTile->GetRect(), k.tile) << k.ratio.cx;
    }
}

TEST(TileBoard, BadgeRulesAndDrawing)
{
    CQVTPWinUITile tile(L"Mail", R);
    tile.SetBadgeGlyph(3);
    tile.SetBadgeNumber(5); // a number clears the glyph
    EXPECT_EQ(tile.GetBadgeNumber(), 5);
    EXPECT_EQ(tile.GetBadgeGlyph(), -1);
    tile.SetBadgeGlyph(-1); // an invalid glyph leaves the number
    EXPECT_EQ(tile.GetBadgeNumber(), 5);
    tile.SetCustomBadgeGlyph(2);
    EXPECT_EQ(tile.GetBadgeNumber(), -1);
    EXPECT_EQ(tile.GetCustomBadgeGlyph(), 2);
    tile.SetBadgeGlyph(3);
    EXPECT_EQ(tile.GetCustomBadgeGlyph(), -1);

    CQVTPWinUITiles board;
    Prepare(board);
    CQVTPWinUITile* pTile = AddTile(board, L"Mail");
    pTile->SetBadgeGlyph(3);
    Layout(board);
    ASSERT_EQ(pTile->GetRect(), CQVTPRect(20, 10, 110, 80));
    MeasuringManager gm;
    pTile->OnDraw(&board, &gm, FALSE, FALSE);
    // Content box (35, 15)-(95, 75); border 2: the glyph's corner is 15 + 1 in from it.
    EXPECT_EQ(gm.Calls("DrawImage"), (std::vector<std::string>{"DrawImage 17278 79,59 15x15 o1 src45,0,60,15"}));
    EXPECT_EQ(gm.Calls("DrawText Mail"), (std::vector<std::string>{"DrawText Mail 35,55,95,75"}));

    pTile->SetBadgeNumber(12);
    gm.log.clear();
    pTile->OnDraw(&board, &gm, FALSE, FALSE);
    EXPECT_TRUE(gm.Calls("DrawImage").empty());
    EXPECT_EQ(gm.Calls("DrawText 12"), (std::vector<std::string>{"DrawText 12 78,54,94,74"}));
}

// One tile "Mail" with a red border, alone on a board: its cell is (20, 10)-(110, 80) and the
// inner margins 15 and 5 leave the content box (35, 15)-(95, 75), the name at its foot.
struct TileDrawing : testing::Test
{
    TileDrawing()
    {
        Prepare(board);
        pTile = new CQVTPWinUITile(L"Mail", R, CQVTPColor(), CQVTPBrush(), CQVTPColor(RGB(200, 0, 0)));
        board.AddTile(pTile, 0);
        Layout(board);
    }
    CQVTPWinUITiles board;
    CQVTPWinUITile* pTile = nullptr;
    const std::string fill = "FillRectangle 20,10,110,80 0,128,0";
    const std::string name = "DrawText Mail 35,55,95,75 255,255,255";
    // 2 wide, half its width inside the cell.
    const std::string border = "DrawRectangle 21,11,109,79 200,0,0 w2";
};

TEST_F(TileDrawing, TextsBorderAndFocusInsideTheCell)
{
    ASSERT_EQ(pTile->GetRect(), CQVTPRect(20, 10, 110, 80));
    // The header at the head of the content box and the text between it and the name, all in
    // the board's white; the focus mark half a border width inside the border.
    const std::string focus =
        "DrawRectangle 22,12,108,78 " + ColourManager::Colour(CQVTPBrush(pTile->GetFocusBorderColor())) + " w2";
    const std::string hotFill = "FillRectangle 20,10,110,80 " + ColourManager::Colour(board.GetTileHotFillBrush());
    struct Case
    {
        const char* what;
        LPCTSTR header, text;
        BOOL focused, hot;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"header and text", L"Hi", L"abc", FALSE, FALSE,
         {fill, name, "DrawText Hi 35,15,95,35 255,255,255", "DrawText abc 35,35,95,55 255,255,255", border}},
        {"hot: the darker fill", L"Hi", L"abc", FALSE, TRUE,
         {hotFill, name, "DrawText Hi 35,15,95,35 255,255,255", "DrawText abc 35,35,95,55 255,255,255", border}},
        {"focused: the darker fill and the focus mark", L"Hi", L"abc", TRUE, FALSE,
         {hotFill, name, "DrawText Hi 35,15,95,35 255,255,255", "DrawText abc 35,35,95,55 255,255,255", border,
          focus}},
        {"no header: the text starts two inner margins down", L"", L"abc", FALSE, FALSE,
         {fill, name, "DrawText abc 35,25,95,55 255,255,255", border}},
        {"no text: the header reaches down to the name", L"Hi", L"", FALSE, FALSE,
         {fill, name, "DrawText Hi 35,15,95,55 255,255,255", border}},
    };
    for (const Case& k : cases)
    {
        pTile->SetHeader(k.header);
        pTile->SetText(k.text);
        ColourManager gm;
        pTile->OnDraw(&board, &gm, k.focused, k.hot);
        EXPECT_EQ(gm.log, k.expected) << k.what;
    }
    EXPECT_NE(hotFill, fill);

    // Rounded shapes fill and frame the rounded cell instead.
    board.SetRoundedShapes(TRUE);
    ColourManager gm;
    pTile->OnDraw(&board, &gm, FALSE, FALSE);
    EXPECT_EQ(gm.Calls("FillRoundedRectangle").size(), 1u);
    EXPECT_EQ(gm.Calls("DrawRoundedRectangle").size(), 1u);
    EXPECT_TRUE(gm.Calls("FillRectangle").empty());
    EXPECT_TRUE(gm.Calls("DrawRectangle").empty());
}

TEST_F(TileDrawing, ImageBesideTheTextsOrOverTheWholeCell)
{
    // An image narrower than the content box and lower than the texts' room (15..55) sits
    // beside the texts, centred in its own column; one as wide as the box or as high as that
    // room covers the cell, hides the border and puts a fill under the badge.
    const std::string image = "DrawImage 17286 ";
    struct Case
    {
        const char* what;
        CQVTPSize size;
        LPCTSTR header, text;
        int badge;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"beside the header and text", CQVTPSize(20, 20), L"Hi", L"abc", -1,
         {fill, image + "35,25", name, "DrawText Hi 70,15,95,35 255,255,255", "DrawText abc 70,35,95,55 255,255,255",
          border}},
        {"alone: centred over the texts' room", CQVTPSize(20, 20), L"", L"", -1, {fill, image + "55,25", name, border}},
        {"as wide as the box: over the whole cell", CQVTPSize(60, 20), L"", L"", 7,
         {fill, image + "35,35", name, "FillRectangle 82,51,98,77 0,128,0", "DrawText 7 86,54,94,74 255,255,255"}},
        {"as high as the texts' room: over the whole cell", CQVTPSize(20, 40), L"Hi", L"", -1,
         {fill, image + "55,25", name, "DrawText Hi 35,15,95,55 255,255,255"}},
    };
    for (const Case& k : cases)
    {
        CQVTPImage picture(17286);
        picture.Resize(k.size);
        pTile->SetImage(picture);
        pTile->SetHeader(k.header);
        pTile->SetText(k.text);
        pTile->SetBadgeNumber(k.badge);
        ColourManager gm;
        pTile->OnDraw(&board, &gm, FALSE, FALSE);
        std::vector<std::string> log = gm.log;
        for (std::string& line : log)
            if (line.compare(0, image.size(), image) == 0)
                line = line.substr(0, line.find(' ', image.size())); // the position is what counts
        EXPECT_EQ(log, k.expected) << k.what;
    }
}

TEST(TileBoard, FocusMarksOfCaptionsTakeTheColourOppositeTheBoardFill)
{
    CQVTPWinUITiles board;
    Prepare(board);
    CQVTPWinUITilesGroupCaption* pCaption = board.SetGroupCaption(0, L"Main", CQVTPColor(), TRUE);
    AddTile(board, L"a");
    Layout(board);
    board.SetFocusedItem(pCaption);
    const CQVTPRect& rc = pCaption->GetRect();
    ASSERT_FALSE(rc.IsRectEmpty());
    const std::string mark = "DrawRectangle " + ColourManager::Rect(CQVTPRect(rc.left + 1, rc.top + 1, rc.right - 1,
                                                                                  rc.bottom - 1));
    struct Case
    {
        const char* what;
        COLORREF fill;
        const char* opposite;
    } cases[] = {
        {"steel blue board", RGB(70, 130, 180), " 185,125,75 w1"},
        {"green board", RGB(0, 128, 0), " 255,127,255 w1"},
    };
    for (const Case& k : cases)
    {
        board.SetFillBrush(CQVTPBrush(CQVTPColor(k.fill)));
        ColourManager gm;
        board.OnDraw(&gm, board.GetRect(), CQVTPBaseVisualObject::DRAW_ALL);
        EXPECT_EQ(gm.Calls("DrawRectangle"), (std::vector<std::string>{mark + k.opposite})) << k.what;
    }
}

TEST(TileBoard, FadeInTicksEveryFiftyMilliseconds)
{
    CQVTPWinUITiles board;
    CQVTPWinUITile* pTile = AddTile(board, L"a");
    struct Case
    {
        int time;
        double step;
        double afterOneTick;
        bool running;
    };
    const Case cases[] = {{40, 1.0, 1.0, false}, {50, 1.0, 1.0, false}, {200, 0.25, 0.25, true}};
    for (const Case& c : cases)
    {
        pTile->SetImage(CQVTPImage(17286), TRUE, c.time);
        const UINT_PTR id = pTile->GetFadeTimerID();
        ASSERT_NE(id, 0u) << c.time;
        EXPECT_EQ(CQVTPWinUITile::FindByFadeTimer(id), pTile);
        EXPECT_EQ(pTile->GetImageOpacity(), 0.0);
        EXPECT_EQ(pTile->GetOpacityStep(), c.step) << c.time;
        CQVTPWinUITile::FadeTimerProc(NULL, WM_TIMER, id, 0);
        EXPECT_EQ(pTile->GetImageOpacity(), c.afterOneTick) << c.time;
        EXPECT_EQ(pTile->GetFadeTimerID() != 0, c.running) << c.time;
        EXPECT_EQ(CQVTPWinUITile::FindByFadeTimer(id) != nullptr, c.running) << c.time;
    }
    // A tile deleted while fading leaves no timer behind.
    const UINT_PTR id = pTile->GetFadeTimerID();
    ASSERT_NE(id, 0u);
    board.RemoveAll();
    EXPECT_EQ(CQVTPWinUITile::FindByFadeTimer(id), nullptr);
    CQVTPWinUITile::FadeTimerProc(NULL, WM_TIMER, id, 0); // a stale tick finds nothing

    // Without fading, or without a board, the image shows at once.
    CQVTPWinUITile loose(L"b", R);
    loose.SetImage(CQVTPImage(17286), TRUE, 500);
    EXPECT_EQ(loose.GetFadeTimerID(), 0u);
    EXPECT_EQ(loose.GetImageOpacity(), 1.0);
}

TEST(TileBoard, ClicksNeedPressAndReleaseOnTheSameItem)
{
    CMessageReceiver receiver;
    CQVTPWinUITiles board;
    board.SetID(42);
    board.SetOwner(&receiver.host);
    Prepare(board);
    CQVTPWinUITile* a = AddTile(board, L"a");
    CQVTPWinUITile* b = AddTile(board, L"b");
    Layout(board);

    struct Case
    {
        const char* what;
        BOOL dnd;
        CQVTPPoint down, up;
        CQVTPWinUITile* clicked;
    };
    const Case cases[] = {
        {"press and release on one tile", FALSE, Centre(a), Centre(a), a},
        {"release elsewhere", FALSE, Centre(a), Centre(b), NULL},
        {"release outside every tile", FALSE, Centre(a), CQVTPPoint(300, 300), NULL},
        {"dragging on, release without leaving the tile", TRUE, Centre(a), Centre(a) , a},
        {"dragging on, a drag away is no click", TRUE, Centre(a), Centre(b), NULL},
    };
    for (const Case& c : cases)
    {
        board.m_bTilesDragAndDrop = c.dnd;
        board.OnMouseMove(c.down);
        board.OnMouseDown(0, c.down);
        board.OnMouseMove(c.up);
        board.OnMouseUp(0, c.up);
        auto posted = receiver.Posted(QVTM_ON_CLICK_WINUI_UI_TILE);
        if (c.clicked == NULL)
            EXPECT_TRUE(posted.empty()) << c.what;
        else
        {
            ASSERT_EQ(posted.size(), 1u) << c.what;
            EXPECT_EQ(posted[0].first, (WPARAM)42) << c.what;
            EXPECT_EQ(posted[0].second, (LPARAM)c.clicked) << c.what;
        }
        EXPECT_EQ(board.GetPressedItem(), nullptr) << c.what;
        EXPECT_FALSE(board.IsDragging()) << c.what;
        Layout(board); // a drop re-orders; start each case from the laid-out board
    }

    // While a popup menu is open, the board ignores presses, moves and tips.
    b->SetToolTip(L"tip of b");
    {
        CActivePopupMenu menu;
        board.OnMouseMove(Centre(b));
        EXPECT_EQ(board.GetHotItem(), nullptr);
        EXPECT_FALSE(board.OnMouseDown(0, Centre(b)));
        EXPECT_EQ(board.GetPressedItem(), nullptr);
        CString tip, descr;
        EXPECT_FALSE(board.OnGetToolTip(Centre(b), tip, descr));
    }
    CString tip, descr;
    ASSERT_TRUE(board.OnGetToolTip(Centre(b), tip, descr));
    EXPECT_EQ(tip, CString(L"tip of b"));
}

TEST(TileBoard, DroppedTileGoesBeforeOrAfterTheNearestTile)
{
    struct Case
    {
        const char* what;
        BOOL horizontal;
        CQVTPPoint offsetFromTarget; // where the dragged tile's corner is dropped, from b's corner
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"horizontal, exactly on the corner: before", TRUE, CQVTPPoint(0, 0), {"a", "d", "b", "c"}},
        {"horizontal, a little to the right: after", TRUE, CQVTPPoint(5, 0), {"a", "b", "d", "c"}},
        {"horizontal, lower but level: before", TRUE, CQVTPPoint(0, 6), {"a", "d", "b", "c"}},
        {"vertical, level with it: before", FALSE, CQVTPPoint(3, 0), {"a", "d", "b", "c"}},
        {"vertical, a little lower: after", FALSE, CQVTPPoint(0, 5), {"a", "b", "d", "c"}},
    };
    for (const Case& c : cases)
    {
        CMessageReceiver receiver;
        CQVTPWinUITiles board;
        board.SetOwner(&receiver.host);
        Prepare(board, c.horizontal);
        board.m_bTilesDragAndDrop = TRUE;
        AddTile(board, L"a");
        CQVTPWinUITile* b = AddTile(board, L"b");
        AddTile(board, L"c");
        CQVTPWinUITile* d = AddTile(board, L"d", R, 2);
        b->SetGroup(1);
        Layout(board);
        const CQVTPPoint grip(d->GetRect().left + 5, d->GetRect().top + 5);
        const CQVTPPoint drop(b->GetRect().left + 5 + c.offsetFromTarget.x, b->GetRect().top + 5 + c.offsetFromTarget.y);
        board.OnMouseMove(grip);
        ASSERT_TRUE(board.OnMouseDown(0, grip)) << c.what;
        ASSERT_TRUE(board.IsDragging()) << c.what;
        board.OnMouseMove(drop);
        EXPECT_EQ(board.GetDragPos(), CQVTPPoint(drop.x - 5, drop.y - 5)) << c.what;
        board.OnMouseUp(0, drop);
        EXPECT_EQ(Order(board), c.expected) << c.what;
        EXPECT_EQ(d->GetGroup(), 1) << c.what << ": takes the target's group";
        EXPECT_FALSE(board.IsDragging()) << c.what;
        EXPECT_TRUE(receiver.Posted(QVTM_ON_CLICK_WINUI_UI_TILE).empty()) << c.what;
    }

    // Escape during a drag puts the tile back.
    CQVTPWinUITiles board;
    Prepare(board);
    board.m_bTilesDragAndDrop = TRUE;
    CQVTPWinUITile* a = AddTile(board, L"a");
    CQVTPWinUITile* b = AddTile(board, L"b");
    Layout(board);
    board.OnMouseDown(0, Centre(a));
    board.OnMouseMove(Centre(b));
    EXPECT_FALSE(board.OnKeyboardDown(VK_RIGHT, FALSE, FALSE)); // ignored while dragging
    board.OnKeyboardDown(VK_ESCAPE, FALSE, FALSE);
    EXPECT_FALSE(board.IsDragging());
    board.OnMouseUp(0, Centre(b));
    EXPECT_EQ(Order(board), (std::vector<std::string>{"a", "b"}));
}

TEST(TileBoard, WheelScrollsWholeNotchesAlongTheLayout)
{
    CQVTPWinUITiles board;
    Prepare(board);
    CQVTPWinUITile* first = AddTile(board, L"first");
    for (int i = 1; i < 40; i++)
        AddTile(board, L"t");
    Layout(board);
    // Four rows of two per column, five columns: the content reaches 1020 > 600.
    EXPECT_EQ(board.GetContentExtent(), 1020.0);
    ASSERT_FALSE(board.GetScrollBar().GetRect().IsRectEmpty());
    EXPECT_EQ(board.GetScrollBar().GetStep(), 100.0);

    EXPECT_TRUE(board.OnMouseWheel(CQVTPPoint(), 60)); // less than a notch: handled, no move
    EXPECT_EQ(board.GetScrollBar().GetPos(), 0.0);
    EXPECT_EQ(first->GetRect().left, 20.0);
    EXPECT_TRUE(board.OnMouseWheel(CQVTPPoint(), -120));
    EXPECT_EQ(board.GetScrollBar().GetPos(), 100.0);
    EXPECT_EQ(first->GetRect(), CQVTPRect(-80, 10, 10, 80));
    EXPECT_TRUE(board.OnMouseWheel(CQVTPPoint(), 240)); // back, clamped at the start
    EXPECT_EQ(board.GetScrollBar().GetPos(), 0.0);
    EXPECT_EQ(first->GetRect().left, 20.0);

    // A pan past the start reports what it could not apply.
    CQVTPSize over;
    EXPECT_TRUE(board.OnGesturePan(CQVTPPoint(100, 50), CQVTPPoint(130, 50), over));
    EXPECT_EQ(over.cx, 30.0);
    over = CQVTPSize();
    EXPECT_TRUE(board.OnGesturePan(CQVTPPoint(130, 50), CQVTPPoint(100, 50), over));
    EXPECT_EQ(board.GetScrollBar().GetPos(), 30.0);
    EXPECT_EQ(over.cx, 0.0);

    // Without a scroll bar the wheel is not the board's.
    CQVTPWinUITiles small;
    Prepare(small);
    AddTile(small, L"only");
    Layout(small);
    EXPECT_FALSE(small.OnMouseWheel(CQVTPPoint(), -120));
}

TEST(TileBoard, TabOrderRunsThroughTilesCaptionsAndButtons)
{
    CQVTPWinUITiles board;
    Prepare(board);
    board.ShowBackButton(TRUE);
    CQVTPWinUITilesCaptionButton* pExit = new CQVTPWinUITilesCaptionButton(1);
    pExit->SetName(L"Exit");
    board.AddCaptionButton(pExit);
    CQVTPWinUITilesCaptionButton* pBack = board.GetCaptionButton(0);
    CQVTPWinUITile* a = AddTile(board, L"a", R, 0);
    CQVTPWinUITile* b = AddTile(board, L"b", R, 1);
    Layout(board);

    struct Step
    {
        BOOL shift;
        CQVTPWinUIBaseObject* focused;
    };
    // Without a clickable caption: a tile goes to the last button, buttons walk back, and
    // Tab from the head of the list comes back to the first visible tile.
    const Step steps[] = {{FALSE, a}, {FALSE, pExit}, {FALSE, pBack}, {FALSE, a}, {TRUE, pBack}, {TRUE, pExit}};
    for (const Step& s : steps)
    {
        EXPECT_TRUE(board.OnKeyboardDown(VK_TAB, s.shift, FALSE));
        EXPECT_EQ(board.GetFocusedItem(), s.focused);
    }
    // A clickable caption of the next group takes Tab from a tile, and gives it to its tiles.
    board.SetGroupCaption(1, L"Next", CQVTPColor(), TRUE);
    Layout(board);
    board.SetFocusedItem(a);
    EXPECT_TRUE(board.OnKeyboardDown(VK_TAB, FALSE, FALSE));
    EXPECT_EQ(board.GetFocusedItem(), board.FindGroupCaption(1));
    EXPECT_TRUE(board.OnKeyboardDown(VK_TAB, FALSE, FALSE));
    EXPECT_EQ(board.GetFocusedItem(), b);
    // Arrows probe beside the focused tile.
    board.SetFocusedItem(a);
    EXPECT_FALSE(board.OnKeyboardDown(VK_LEFT, FALSE, FALSE));
    EXPECT_TRUE(board.OnKeyboardDown(VK_RIGHT, FALSE, FALSE));
    EXPECT_EQ(board.GetFocusedItem(), b);
    EXPECT_TRUE(board.OnKeyboardDown(VK_HOME, FALSE, FALSE));
    EXPECT_EQ(board.GetFocusedItem(), a);
    EXPECT_TRUE(board.OnKeyboardDown(VK_END, FALSE, FALSE));
    EXPECT_EQ(board.GetFocusedItem(), b);
}

TEST(TileBoard, ArrowsInTheVerticalLayoutFindTheTileBesideAndScrollItIntoView)
{
    // Rows of five tiles 100 x 80 apart from (20, 10); six rows, the last (y 410) below the
    // board's 400.
    CQVTPWinUITiles board;
    Prepare(board, FALSE);
    std::vector<CQVTPWinUITile*> t;
    for (int i = 0; i < 30; i++)
        t.push_back(AddTile(board, L"t"));
    Layout(board);
    ASSERT_EQ(t[5]->GetRect(), CQVTPRect(20, 90, 110, 160));
    ASSERT_EQ(t[25]->GetRect(), CQVTPRect(20, 410, 110, 480));

    struct Step
    {
        UINT key;
        bool moved;
        int focused;
    } steps[] = {
        {VK_DOWN, true, 0}, // nothing focused: the first tile
        {VK_DOWN, true, 5},  {VK_DOWN, true, 10}, {VK_UP, true, 5},   {VK_RIGHT, true, 6},
        {VK_LEFT, true, 5},  {VK_UP, true, 0},    {VK_UP, false, 0},  {VK_LEFT, false, 0},
    };
    for (const Step& k : steps)
    {
        EXPECT_EQ(board.OnKeyboardDown(k.key, FALSE, FALSE) != FALSE, k.moved) << k.key << " to " << k.focused;
        EXPECT_EQ(board.GetFocusedItem(), t[k.focused]) << k.key << " to " << k.focused;
    }

    // Down from the last whole row scrolls forward first, so the row below comes into view.
    board.SetFocusedItem(t[20]);
    EXPECT_TRUE(board.OnKeyboardDown(VK_DOWN, FALSE, FALSE));
    EXPECT_EQ(board.GetFocusedItem(), t[25]);
    EXPECT_LT(t[0]->GetRect().top, 10.0);
    EXPECT_LE(t[25]->GetRect().bottom, 400.0);
}

TEST(TileBoard, ViewsReplaceTheTilesUntilTheBackButton)
{
    CMessageReceiver receiver;
    CQVTPWinUITiles board;
    board.SetID(9);
    board.SetOwner(&receiver.host);
    Prepare(board);
    board.SetCaption(L"Start");
    CQVTPWinUITile* a = AddTile(board, L"Reports");
    a->SetView(RUNTIME_CLASS(CQVTPVisualContainerCtrl), 0, L"Report view");
    CQVTPWinUITile* b = AddTile(board, L"b");
    CQVTPWinUITile* hidden = AddTile(board, L"hidden");
    hidden->SetVisible(FALSE);
    CQVTPWinUITile* notAWindow = AddTile(board, L"odd");
    notAWindow->SetView(RUNTIME_CLASS(CQVTPWinUITile));
    Layout(board);

    // The back button while no view is open tells the owner, with lParam 0.
    board.ShowBackButton(TRUE);
    board.OnClickItem(board.GetCaptionButton(0));
    auto posted = receiver.Posted(QVTM_ON_CLICK_WINUI_NAV_BACK_BUTTON);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], std::make_pair((WPARAM)9, (LPARAM)0));
    board.ShowBackButton(FALSE);

    // A view class that is not a window opens nothing and makes nothing.
    board.OnClickItem(notAWindow);
    EXPECT_EQ(board.GetViewWnd(), nullptr);
    EXPECT_TRUE(receiver.sent.empty());
    EXPECT_TRUE(receiver.Posted(QVTM_ON_CLICK_WINUI_UI_TILE).empty());

    board.OnClickItem(a);
    CWnd* pView = board.GetViewWnd();
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(::IsWindow(pView->GetSafeHwnd()));
    ASSERT_EQ(receiver.sent.size(), 1u);
    EXPECT_EQ(receiver.sent[0].message, QVTM_ON_CREATE_WINUI_VIEW);
    EXPECT_EQ(receiver.sent[0].lParam, (LPARAM)pView);
    EXPECT_EQ(receiver.sent[0].hParentOfView, receiver.host.GetSafeHwnd());
    EXPECT_EQ(board.GetViewItem(), a);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    EXPECT_EQ(board.GetCaption(), CString(L"Report view"));
    ASSERT_TRUE(board.IsBackButtonShown());
    Layout(board);
    CRect rectView;
    pView->GetWindowRect(&rectView);
    receiver.host.ScreenToClient(&rectView);
    EXPECT_EQ(rectView, (CRect)board.GetTilesArea());
    long n = 0;
    board.get_accChildCount(&n);
    EXPECT_EQ(n, board.GetAccItemCount() + 1); // the view counts as child 1

    const HWND hView = pView->GetSafeHwnd();
    board.OnClickItem(board.GetCaptionButton(0)); // back
    EXPECT_EQ(board.GetViewWnd(), nullptr);
    EXPECT_FALSE(::IsWindow(hView));
    ASSERT_EQ(receiver.sent.size(), 2u);
    EXPECT_EQ(receiver.sent[1].message, QVTM_ON_CLOSE_WINUI_VIEW);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(hidden->IsVisible()); // every tile shows again
    EXPECT_EQ(board.GetCaption(), CString(L"Start"));
    EXPECT_FALSE(board.IsBackButtonShown());
    EXPECT_EQ(board.GetCaptionButtonCount(), 0);
    EXPECT_TRUE(receiver.Posted(QVTM_ON_CLICK_WINUI_NAV_BACK_BUTTON).empty());
}

TEST(TileBoard, ScreenReaderChildrenAreTheItemsLastToFirst)
{
    CMessageReceiver receiver;
    CQVTPWinUITiles board;
    board.SetOwner(&receiver.host);
    Prepare(board);
    CQVTPWinUITilesCaptionButton* pExit = new CQVTPWinUITilesCaptionButton(1);
    pExit->SetName(L"Exit");
    board.AddCaptionButton(pExit);
    CQVTPWinUITilesGroupCaption* pCaption = board.SetGroupCaption(0, L"Main");
    CQVTPWinUITile* a = AddTile(board, L"a");
    CQVTPWinUITile* b = AddTile(board, L"b");
    b->SetBadgeNumber(3);
    b->SetText(L"three new");
    Layout(board);
    // Tiles last to first, then the captions, then the buttons.
    ASSERT_EQ(board.GetAccItemCount(), 4);
    EXPECT_EQ(board.GetAccItem(0), b);
    EXPECT_EQ(board.GetAccItem(1), a);
    EXPECT_EQ(board.GetAccItem(2), pCaption);
    EXPECT_EQ(board.GetAccItem(3), pExit);
    EXPECT_EQ(board.GetAccChildId(a), 2);
    a->SetVisible(FALSE);
    EXPECT_EQ(board.GetAccChildId(a), 0);
    a->SetVisible(TRUE);
    Layout(board);

    VARIANT self, one, three;
    self.vt = one.vt = three.vt = VT_I4;
    self.lVal = 0;
    one.lVal = 1;
    three.lVal = 3;
    BSTR bstr = NULL;
    ASSERT_EQ(board.get_accName(self, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"WinUITiles");
    ::SysFreeString(bstr);
    ASSERT_EQ(board.get_accValue(one, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"3");
    ::SysFreeString(bstr);
    ASSERT_EQ(board.get_accDescription(one, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"three new");
    ::SysFreeString(bstr);
    ASSERT_EQ(board.get_accDescription(self, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"WinUITiles Table");
    ::SysFreeString(bstr);
    VARIANT role;
    ASSERT_EQ(board.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TABLE);
    ASSERT_EQ(board.get_accRole(three, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_GROUPING);
    ASSERT_EQ(board.get_accDefaultAction(one, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"Open");
    ::SysFreeString(bstr);

    const HWND hHost = receiver.host.GetSafeHwnd();
    using Events = std::vector<CWinEventRecorder::Event>;
    CWinEventRecorder events;
    ASSERT_EQ(board.accSelect(SELFLAG_TAKEFOCUS, one), S_OK);
    EXPECT_EQ(board.GetFocusedItem(), b);
    EXPECT_EQ(events.Take(), (Events{{EVENT_OBJECT_FOCUS, hHost, OBJID_CLIENT, 1}}));
    // Keys move the focus and tell the reader the item's child id.
    EXPECT_TRUE(board.OnKeyboardDown(VK_HOME, FALSE, FALSE));
    EXPECT_EQ(events.Take(), (Events{{EVENT_OBJECT_FOCUS, hHost, OBJID_CLIENT, 2}}));
    events.SetEventsOn(FALSE);
    ASSERT_EQ(board.accSelect(SELFLAG_TAKEFOCUS, one), S_OK);
    EXPECT_TRUE(events.Take().empty());
    VARIANT state;
    ASSERT_EQ(board.get_accState(one, &state), S_OK);
    EXPECT_EQ(state.lVal, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED);

    long x, y, w, h;
    ASSERT_EQ(board.accLocation(&x, &y, &w, &h, one), S_OK);
    CPoint origin(0, 0);
    receiver.host.ClientToScreen(&origin);
    EXPECT_EQ(CRect(x, y, x + w, y + h), CRect(origin.x + 120, origin.y + 80, origin.x + 210, origin.y + 150));
    EXPECT_EQ(board.get_accName(self, NULL), E_INVALIDARG);
    CQVTPWinUITiles orphan;
    EXPECT_EQ(orphan.get_accName(self, &bstr), S_FALSE);
}

TEST(TileBoard, StateIsNotReadOrWrittenYetAndTheKeyFollowsTheNumber)
{
    CQVTPWinUITiles board;
    board.SetID(12);
    AddTile(board, L"z", R, 5);
    AddTile(board, L"y", R, 1);
    // The board's key starts and ends empty: a run that kept it would be read by the next.
    const CString strKey = board.GetStateKey(L"Software\\Vorna\\Test\\", -1, (UINT)-1);
    struct KeyGone
    {
        explicit KeyGone(const CString& str) : strKey(str) { ::RegDeleteTreeW(HKEY_CURRENT_USER, strKey); }
        ~KeyGone() { ::RegDeleteTreeW(HKEY_CURRENT_USER, strKey); }
        const CString strKey;
    } keyGone(strKey);
    EXPECT_FALSE(board.LoadState(L"Software\\Vorna\\Test\\", -1));
    EXPECT_EQ(board.SaveState(L"Software\\Vorna\\Test\\", -1), 0);
    // Saving lines the owned tiles up in display order.
    EXPECT_EQ(MeasuringManager::Narrow(board.GetTile(0)->GetName()), "y");
    // Key number -1 is the object's id; a sub id is appended in hexadecimal.
    EXPECT_EQ(board.GetStateKey(L"P\\", -1, (UINT)-1), board.GetStateKey(L"P\\", 12, (UINT)-1));
    EXPECT_EQ(board.GetStateKey(L"P\\", -1, (UINT)-1).Right(17), CString(L"QVTPWinUITiles-12"));
    EXPECT_EQ(board.GetStateKey(L"P\\", 3, 0x1F).Right(18), CString(L"QVTPWinUITiles-31f"));
}

// Keys reach the board through its host window as the keyboard sends them: a repeat count
// of 1 and scan-code flags are not Shift and Ctrl, so Tab goes forward.
TEST(TileBoard, HostWindowKeysKeepTheirShiftState)
{
    CMessageReceiver receiver;
    CQVTPVisualContainerCtrl ctrl;
    CQVTPWinUITiles* pBoard = new CQVTPWinUITiles;
    pBoard->SetRect(CQVTPRect(0, 0, 400, 300));
    pBoard->ShowBackButton(TRUE);
    CQVTPWinUITilesCaptionButton* pExit = new CQVTPWinUITilesCaptionButton(1);
    pExit->SetName(L"Exit");
    pBoard->AddCaptionButton(pExit);
    CQVTPWinUITile* a = AddTile(*pBoard, L"a");
    ctrl.GetVisualContainer()->Add(pBoard);
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 400, 300), &receiver, 2));

    const LPARAM lKeyDown = 1 | (0x0F << 16); // repeat 1, Tab's scan code
    ctrl.SendMessage(WM_KEYDOWN, VK_TAB, lKeyDown);
    EXPECT_EQ(pBoard->GetFocusedItem(), a);
    ctrl.SendMessage(WM_KEYDOWN, VK_TAB, lKeyDown);
    EXPECT_EQ(pBoard->GetFocusedItem(), pExit); // forward: the last button (Shift+Tab: the first)
    ctrl.SendMessage(WM_KEYDOWN, VK_TAB, lKeyDown);
    EXPECT_EQ(pBoard->GetFocusedItem(), pBoard->GetCaptionButton(0));
    ctrl.DestroyWindow();
}
