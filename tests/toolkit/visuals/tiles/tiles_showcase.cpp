// A window with three host windows, for looking at: a tile board (caption strip with the
// back button and a command, two captioned groups, regular, wide and large tiles, badges as
// numbers and glyphs, one focused tile), a tag cloud and a tree map of two labelled groups.
// Closes itself after the given number of seconds (default 20).
#include "QVTPTagCloud.h"
#include "QVTPTreeMap.h"
#include "QVTPVisualContainerCtrl.h"
#include "QVTPWinUITiles.h"

#include <cstdlib>

namespace
{
// The library takes colour channels from 0 to 1, so 200 becomes about 0.784. The divisor must stay
// floating point, since the integer division 200 / 255 would give 0. Alpha is fixed at 1.0, so
// these colours are opaque.
CQVTPColor Rgb(int r, int g, int b) { return CQVTPColor(r / 255.0, g / 255.0, b / 255.0, 1.0); }

// Creates a tile, puts it into the given group of the board and returns it, so that the caller can
// still set header, text or badge on a tile that has already joined. The pointer is not for the
// caller to delete.
CQVTPWinUITile* Tile(CQVTPWinUITiles* pBoard, LPCTSTR name, int type, int group, const CQVTPColor& fill)
{
    CQVTPWinUITile* p = new CQVTPWinUITile(name, type, CQVTPColor(), CQVTPBrush(fill), Rgb(255, 255, 255));
    p->SetBorderWidth(0);
    pBoard->AddTile(p, group);
    return p;
}

// The rectangle is in the container's own coordinates, so it starts at 0, 0 wherever the host
// window sits in the frame.
void FillBoard(CQVTPVisualContainer* c, const CQVTPRect& rect)
{
    CQVTPWinUITiles* pBoard = new CQVTPWinUITiles;
    pBoard->SetRect(rect);
    pBoard->SetSquareSize(CQVTPSize(110, 80));
    pBoard->SetCaption(L"Mill line 2");
    pBoard->ShowBackButton(TRUE);
    CQVTPWinUITilesCaptionButton* pUser = new CQVTPWinUITilesCaptionButton(100);
    pUser->SetName(L"Operator");
    pUser->SetTextDescription(L"shift B");
    pBoard->AddCaptionButton(pUser);
    pBoard->SetGroupCaption(0, L"Measuring");
    pBoard->SetGroupCaption(1, L"Archive", CQVTPColor(), TRUE);

    CQVTPWinUITile* pThick = Tile(pBoard, L"Thickness", CQVTPWinUITile::TILE_WIDE, 0, Rgb(0, 120, 60));
    pThick->SetHeader(L"2.41 mm");
    pThick->SetText(L"within tolerance");
    CQVTPWinUITile* pAlarms = Tile(pBoard, L"Alarms", CQVTPWinUITile::TILE_REGULAR, 0, Rgb(200, 60, 40));
    pAlarms->SetBadgeNumber(3);
    CQVTPWinUITile* pCards = Tile(pBoard, L"Cards", CQVTPWinUITile::TILE_REGULAR, 0, Rgb(40, 90, 170));
    pCards->SetBadgeGlyph(2);
    CQVTPWinUITile* pProfile = Tile(pBoard, L"Profile", CQVTPWinUITile::TILE_LARGE, 0, Rgb(110, 60, 150));
    pProfile->SetHeader(L"Crown");
    pProfile->SetText(L"Width profile of the last coil, measured across the strip.");
    CQVTPWinUITile* pCoils = Tile(pBoard, L"Coils", CQVTPWinUITile::TILE_REGULAR, 1, Rgb(0, 128, 128));
    pCoils->SetBadgeGlyph(5);
    CQVTPWinUITile* pReports = Tile(pBoard, L"Reports", CQVTPWinUITile::TILE_REGULAR, 1, Rgb(190, 120, 0));
    pReports->SetBadgeGlyph(9);
    Tile(pBoard, L"Export", CQVTPWinUITile::TILE_WIDE, 1, Rgb(80, 80, 80));
    c->Add(pBoard);
    pBoard->SetFocusedItem(pAlarms);
}

void FillCloud(CQVTPVisualContainer* c, const CQVTPRect& rect)
{
    CQVTPTagCloud* pCloud = new CQVTPTagCloud;
    pCloud->SetRect(rect);
    pCloud->SetSortOrder(CQVTPTagCloud::SORT_BY_LABEL);
    // Label and weight stay paired in one table; the weights run from 1 to 9, and equal ones such
    // as "width" and "profile" (both 6) are intended to occur.
    const struct
    {
        LPCTSTR label;
        double weight;
    } tags[] = {{L"thickness", 9}, {L"width", 6}, {L"crown", 4}, {L"wedge", 2}, {L"flatness", 5},
                {L"temperature", 7}, {L"speed", 3}, {L"coil", 8}, {L"alarm", 1}, {L"profile", 6},
                {L"calibration", 2}, {L"KD2041", 4}, {L"KD2042", 3}, {L"archive", 1}, {L"shift", 5}};
    for (const auto& t : tags)
        pCloud->AddElement(new CQVTPTagCloudElement(t.label, t.weight));
    // Added outside the table because it uses the longer constructor, which gives this one element
    // its own text, fill and further colour.
    pCloud->AddElement(new CQVTPTagCloudElement(L"boxed", 5, Rgb(255, 255, 255), CQVTPBrush(Rgb(70, 130, 180)),
                                                Rgb(20, 60, 110)));
    c->Add(pCloud);
}

void FillTreeMap(CQVTPVisualContainer* c, const CQVTPRect& rect)
{
    CQVTPTreeMap* pMap = new CQVTPTreeMap;
    pMap->SetRect(rect);
    CQVTPTreeMapGroup* pHot = new CQVTPTreeMapGroup(CQVTPBrush(Rgb(200, 70, 40)), L"Hot mill", Rgb(255, 255, 255));
    // Tree map areas follow the node values: this group adds up to 80 and the cold mill to 62, so
    // the hot mill takes about 56 percent of the map.
    pHot->AddChild(new CQVTPTreeMapNode(40, L"Roughing"));
    pHot->AddChild(new CQVTPTreeMapNode(25, L"Finishing"));
    pHot->AddChild(new CQVTPTreeMapNode(10, L"Coiler"));
    pHot->AddChild(new CQVTPTreeMapNode(5, L"Shear"));
    CQVTPTreeMapGroup* pCold = new CQVTPTreeMapGroup(CQVTPBrush(Rgb(40, 100, 190)), L"Cold mill", Rgb(255, 255, 255));
    pCold->AddChild(new CQVTPTreeMapNode(30, L"Stand 1"));
    pCold->AddChild(new CQVTPTreeMapNode(20, L"Stand 2"));
    pCold->AddChild(new CQVTPTreeMapNode(12, L"Stand 3"));
    pMap->AddNode(pHot);
    pMap->AddNode(pCold);
    pMap->SetGroupMargin(CQVTPSize(3, 3));
    c->Add(pMap);
}
} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number makes atoi return 0, and the window then closes almost at once.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                   L"Tiles", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 1010, 750), NULL, 0);
    CQVTPVisualContainerCtrl board, cloud, map;
    FillBoard(board.GetVisualContainer(), CQVTPRect(0, 0, 640, 420));
    // The child window has the size of the content filled in before: 648 - 8 = 640 wide and 428 -
    // 8 = 420 high. Change both rectangles together; the cloud and the map follow the same rule.
    board.Create(CRect(8, 8, 648, 428), &frame, 1);
    FillCloud(cloud.GetVisualContainer(), CQVTPRect(0, 0, 320, 420));
    cloud.Create(CRect(656, 8, 976, 428), &frame, 2);
    FillTreeMap(map.GetVisualContainer(), CQVTPRect(0, 0, 968, 260));
    map.Create(CRect(8, 436, 976, 696), &frame, 3);
    // Without a callback the timer arrives as a WM_TIMER message for the frame, which the loop
    // below waits for.
    frame.SetTimer(1, seconds * 1000, NULL);
    MSG msg;
    // Comparing with > 0 ends the loop on WM_QUIT (0) as well as on an error (-1).
    while (::GetMessage(&msg, NULL, 0, 0) > 0)
    {
        // The window is compared too, because timers of other windows on this thread pass through
        // the same loop and must not end it.
        if (msg.message == WM_TIMER && msg.hwnd == frame.GetSafeHwnd())
            break;
        // A message consumed by the pre-translation must not be dispatched a second time.
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // Destroys the three child windows along with the frame, while their C++ objects are still
    // alive.
    frame.DestroyWindow();
    return 0;
}
