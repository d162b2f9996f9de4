// The drop-downs of the gallery, the colour button and the undo button: the palette laid out
// between its menu rows, its size, scrolling and scroll bar, the gallery's key tip and the
// highlight notices of its items.
#include "ribbon_elements_bar.h"
#include "ribbon_fixture.h"

#include "QVTPRegisteredMessages.h"
#include "QVTPRibbonColorButton.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPRibbonUndoButton.h"

#include <memory>
#include <ostream>

inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CSize& s, std::ostream* os)
{
    *os << s.cx << " x " << s.cy;
}

namespace
{
const UINT kGalleryCmd = 3501;
const UINT kColorCmd = 3502;
const UINT kGalleryArt = 17160; // 20 images of 32 x 32

// The panel a drop-down shows, made by its menu bar (no window needed): copies of the
// elements the gallery hands over, linked to them.
struct DropDown
{
    explicit DropDown(CQVTPRibbonPaletteButton& gallery) : bar(&gallery) {}
    CQVTPRibbonPanel* operator->() { return bar.GetPanel(); }
    CQVTPRibbonPanel& operator*() { return *bar.GetPanel(); }
    CQVTPRibbonPanelMenuBar bar;
};

DropDown DropDownPanel(CQVTPRibbonPaletteButton& gallery)
{
    return DropDown(gallery);
}

CQVTPRibbonPaletteIcon* IconAt(CQVTPRibbonPanel& panel, int nItem)
{
    for (int i = 0; i < panel.GetElementCount(); i++)
    {
        CQVTPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, panel.GetElement(i));
        if (pIcon != NULL && pIcon->GetIndex() == nItem)
            return pIcon;
    }
    return NULL;
}

// The up and down arrows of a scroll bar control are both unavailable.
bool ArrowsDisabled(HWND hScroll)
{
    SCROLLBARINFO sbi = {sizeof(SCROLLBARINFO)};
    if (!::GetScrollBarInfo(hScroll, OBJID_CLIENT, &sbi))
        return false;
    return (sbi.rgstate[1] & STATE_SYSTEM_UNAVAILABLE) && (sbi.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
}
} // namespace

class RibbonDropDownTest : public RibbonTest
{
protected:
    void TearDown() override
    {
        CQVTPRibbonPaletteButton::PaletteSelectionMap.RemoveAll();
        RibbonTest::TearDown();
    }
    void LoadArt(CQVTPRibbonPaletteButton& gallery, int nItems)
    {
        CQVTPToolBarImages art;
        art.SetImageSize(CSize(32, 32));
        ASSERT_TRUE(art.Load(kGalleryArt));
        gallery.SetPalette(art);
        gallery.m_nItemCount = nItems;
    }
};

// ---- the palette between its menu rows ----------------------------------------------------------

TEST_F(RibbonDropDownTest, TheTwentyDefaultColoursFlowInFiveColumnsOfBoxes)
{
    CQVTPRibbonColorButton button(kColorCmd, _T("Colour"));
    button.AddGroup(_T(""), button.GetMainColorCount()); // what an opening sets up
    auto pPanel = DropDownPanel(button);
    // A measuring call: five boxes wide, unbounded; no scroll bar column for a fixed menu.
    pPanel->Reposition(&m_dc, CRect(0, 0, 5 * 22, 0));
    EXPECT_EQ(pPanel->GetRect(), CRect(0, 0, 110, 88));
    struct Case
    {
        int nItem;
        CRect rect;
        bool bFirstInRow, bLastInRow, bFirstInColumn, bLastInColumn;
    };
    const Case cases[] = {
        {0, CRect(0, 0, 22, 22), true, false, true, false},     {4, CRect(88, 0, 110, 22), false, true, true, false},
        {5, CRect(0, 22, 22, 44), true, false, false, false},   {12, CRect(44, 44, 66, 66), false, false, false, false},
        {15, CRect(0, 66, 22, 88), true, false, false, true},   {19, CRect(88, 66, 110, 88), false, true, false, true},
    };
    for (const Case& c : cases)
    {
        CQVTPRibbonPaletteIcon* pIcon = IconAt(*pPanel, c.nItem);
        ASSERT_NE(pIcon, nullptr);
        EXPECT_EQ(pIcon->m_rect, c.rect) << c.nItem;
        EXPECT_EQ(pIcon->m_bIsFirstInRow != FALSE, c.bFirstInRow) << c.nItem;
        EXPECT_EQ(pIcon->m_bIsLastInRow != FALSE, c.bLastInRow) << c.nItem;
        EXPECT_EQ(pIcon->m_bIsFirstInColumn != FALSE, c.bFirstInColumn) << c.nItem;
        EXPECT_EQ(pIcon->m_bIsLastInColumn != FALSE, c.bLastInColumn) << c.nItem;
    }
    // The empty caption of the first group takes no room.
    EXPECT_TRUE(pPanel->GetElement(0)->m_rect.IsRectEmpty());
    EXPECT_TRUE(pPanel->GetPaletteArea() == pPanel->GetRect());
}

TEST_F(RibbonDropDownTest, ASecondGroupStartsUnderItsCaptionAndEmptyCaptionsAtTheEndAddNothing)
{
    CQVTPRibbonColorButton button(kColorCmd, _T("Colour"));
    button.AddGroup(_T(""), 20);
    button.AddGroup(_T("Document"), 3);
    button.AddGroup(_T(""), 0); // a last group without name and items
    auto pPanel = DropDownPanel(button);
    pPanel->Reposition(&m_dc, CRect(0, 0, 110, 0));

    CQVTPBaseRibbonElement* pCaption = pPanel->GetElement(21);
    ASSERT_TRUE(pCaption->IsKindOf(RUNTIME_CLASS(CQVTPRibbonLabel)));
    EXPECT_EQ(pCaption->GetText(), CString(_T("   Document")));
    // One pixel under the last full row, across the usable width.
    EXPECT_EQ(pCaption->m_rect.top, 89);
    EXPECT_EQ(pCaption->m_rect.left, 0);
    EXPECT_EQ(pCaption->m_rect.right, 110);
    EXPECT_GT(pCaption->m_rect.Height(), 0);
    // The colour button's group spacing of 2 separates the caption from its boxes.
    const int yDoc = pCaption->m_rect.bottom + 2;
    EXPECT_EQ(IconAt(*pPanel, 20)->m_rect, CRect(0, yDoc, 22, yDoc + 22));
    EXPECT_EQ(IconAt(*pPanel, 22)->m_rect, CRect(44, yDoc, 66, yDoc + 22));
    // The trailing empty caption leaves the panel at the bottom of that last row.
    EXPECT_EQ(pPanel->GetRect().bottom, yDoc + 22);
}

TEST_F(RibbonDropDownTest, MenuRowsGoAboveOrBelowThePaletteByTheirOnTopFlag)
{
    CQVTPRibbonColorButton button(kColorCmd, _T("Colour"));
    button.AddGroup(_T(""), 20);
    button.AddSubItemAt(new CQVTPRibbonButton(0, _T("Automatic")), 0, TRUE);
    button.AddSubItemAt(new CQVTPRibbonButton(0, _T("More Colours...")), -1, FALSE);
    auto pPanel = DropDownPanel(button);
    pPanel->Reposition(&m_dc, CRect(0, 0, 110, 0));

    CQVTPBaseRibbonElement* pTop = pPanel->GetElement(0);
    CQVTPBaseRibbonElement* pBottom = pPanel->GetElement(1);
    ASSERT_EQ(pTop->GetText(), CString(_T("Automatic")));
    const int h = pTop->m_rect.Height();
    ASSERT_GT(h, 0);
    // Rows span the panel; the boxes start a pixel under the top row (the group's empty
    // caption is not the panel's first element).
    EXPECT_EQ(pTop->m_rect, CRect(0, 0, 110, h));
    EXPECT_EQ(IconAt(*pPanel, 0)->m_rect, CRect(0, h + 1, 22, h + 23));
    EXPECT_EQ(IconAt(*pPanel, 19)->m_rect.bottom, h + 89);
    // The bottom row 4 pixels under the palette, the same height as the tallest row.
    EXPECT_EQ(pBottom->m_rect, CRect(0, h + 89 + 4, 110, h + 89 + 4 + h));
    EXPECT_EQ(pPanel->GetRect().bottom, pBottom->m_rect.bottom);
    EXPECT_EQ(pPanel->GetPaletteArea(), CRect(0, h, 110, h + 89 + 4));
}

TEST_F(RibbonDropDownTest, ABoundedPaletteScrollsThroughItsScrollBar)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T("host"), WS_POPUP, CRect(0, 0, 400, 300), NULL, 0));
    CScrollBar scroll;
    ASSERT_TRUE(scroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 10, 10), &host, 1));
    const int m = ::GetSystemMetrics(SM_CXVSCROLL);

    struct Case
    {
        int nItems;
        int nHeight;
        bool bScrolls;
    };
    // Large icons: cells of 40 x 40, six to a row of 240.
    const Case cases[] = {{12, 50, true}, {3, 100, false}};
    for (const Case& c : cases)
    {
        CQVTPRibbonPaletteButton gallery(kGalleryCmd, _T("Art"));
        LoadArt(gallery, c.nItems);
        gallery.GetLargeModeSize(&m_dc); // settles small or large icons
        ASSERT_FALSE(gallery.HasSmallIcons());
        auto pPanel = DropDownPanel(gallery);
        pPanel->m_pScrollBar = &scroll;
        pPanel->Reposition(&m_dc, CRect(0, 0, 240, c.nHeight));
        // The scroll bar column is added to the right of the palette.
        EXPECT_EQ(pPanel->GetRect().right, 240 + m) << c.nItems;
        CRect rectScroll;
        scroll.GetWindowRect(rectScroll);
        host.ScreenToClient(rectScroll);
        EXPECT_EQ(rectScroll.left, 240) << c.nItems;
        EXPECT_EQ(rectScroll.Width(), m) << c.nItems;
        if (c.bScrolls)
        {
            // Two rows (80) seen through 50 pixels.
            SCROLLINFO si = {sizeof(SCROLLINFO), SIF_ALL};
            ASSERT_TRUE(scroll.GetScrollInfo(&si));
            EXPECT_EQ(si.nMin, 0);
            EXPECT_EQ(si.nMax, 80);
            EXPECT_EQ(si.nPage, 50u);
            EXPECT_EQ(si.nPos, 0);
            EXPECT_EQ(IconAt(*pPanel, 6)->m_rect, CRect(0, 40, 40, 80));
            // Absolute, then relative.
            pPanel->ScrollPalette(30, FALSE);
            EXPECT_EQ(pPanel->GetScrollPosition(), 30);
            EXPECT_EQ(IconAt(*pPanel, 6)->m_rect, CRect(0, 10, 40, 50));
            EXPECT_EQ(IconAt(*pPanel, 0)->m_rect, CRect(0, -30, 40, 10));
            pPanel->ScrollPalette(10, TRUE);
            EXPECT_EQ(pPanel->GetScrollPosition(), 20);
            EXPECT_EQ(IconAt(*pPanel, 6)->m_rect.top, 20);
            // Bringing the first item back scrolls to the top; the last one to the bottom.
            pPanel->ScrollElementIntoView(IconAt(*pPanel, 0));
            EXPECT_EQ(pPanel->GetScrollPosition(), 0);
            EXPECT_EQ(scroll.GetScrollPos(), 0);
            pPanel->ScrollElementIntoView(IconAt(*pPanel, 11));
            EXPECT_EQ(pPanel->GetScrollPosition(), 30);
            EXPECT_EQ(IconAt(*pPanel, 11)->m_rect.bottom, 50);
            EXPECT_EQ(scroll.GetScrollPos(), 30);
        }
        else
        {
            EXPECT_EQ(pPanel->GetRect().bottom, 40);
            EXPECT_TRUE(ArrowsDisabled(scroll.GetSafeHwnd()));
        }
        pPanel->m_pScrollBar = NULL;
    }
    host.DestroyWindow();
}

TEST_F(RibbonDropDownTest, ThePaletteMenuSizeIsOneItemBesideTheScrollBarAndTheRowsAboveIt)
{
    const int m = ::GetSystemMetrics(SM_CXVSCROLL);
    CQVTPRibbonPaletteButton gallery(kGalleryCmd, _T("Art"));
    LoadArt(gallery, 12);
    auto pPanel = DropDownPanel(gallery);
    EXPECT_EQ(pPanel->GetPaletteMenuSize(), CSize(32 + m, 32));

    CQVTPRibbonPanel plain;
    EXPECT_EQ(plain.GetPaletteMenuSize(), CSize(-1, -1));
}

// ---- the gallery in the ribbon --------------------------------------------------------------------

TEST_F(RibbonDropDownTest, TheGallerysKeyTipSitsOnItsMenuIconInTheGridAndAsAButtonOtherwise)
{
    CQVTPRibbonPaletteButton gallery(kGalleryCmd, _T("Art"));
    LoadArt(gallery, 12);
    gallery.SetKeyTipKeys(_T("G"));
    gallery.GetLargeModeSize(&m_dc);
    const int b = Glyph() + 6;
    gallery.m_rect = CRect(0, 0, 240 + b + 3, 60);
    gallery.OnAfterChangeRect(&m_dc);
    ASSERT_FALSE(gallery.IsButtonMode());
    const CRect rectMenu = gallery.FindIcon(CQVTPRibbonPaletteIcon::IndexMenu)->m_rect;
    ASSERT_FALSE(rectMenu.IsRectEmpty());
    const CSize size = gallery.GetKeyTipSize(&m_dc);
    ASSERT_NE(size, CSize(0, 0));
    EXPECT_EQ(gallery.GetKeyTipRect(&m_dc, FALSE),
              CRect(CPoint(rectMenu.CenterPoint().x, rectMenu.bottom - 3), size));

    // A gallery without items is a plain button.
    CQVTPRibbonPaletteButton empty(kGalleryCmd + 1, _T("Empty"));
    empty.SetKeyTipKeys(_T("E"));
    empty.m_rect = CRect(0, 0, 40, 60);
    CQVTPRibbonButton plain(kGalleryCmd + 1, _T("Empty"));
    plain.SetKeyTipKeys(_T("E"));
    plain.m_rect = empty.m_rect;
    EXPECT_TRUE(empty.IsButtonMode());
    EXPECT_EQ(empty.GetKeyTipRect(&m_dc, FALSE), plain.GetKeyTipRect(&m_dc, FALSE));
}

TEST_F(RibbonDropDownTest, ItemsTellTheirGalleryWhenTheyGainAndLoseTheHighlight)
{
    CQVTPRibbonColorButton button(kColorCmd, _T("Colour"));
    button.AddGroup(_T(""), 20);
    auto pPanel = DropDownPanel(button);
    // Item 13 of the default palette is pure red.
    IconAt(*pPanel, 13)->OnHighlight(TRUE);
    EXPECT_EQ(button.GetHighlightedColor(), RGB(255, 0, 0));
    // Leaving the drop-down (no item under the cursor) tells -1.
    IconAt(*pPanel, 13)->OnHighlight(FALSE);
    EXPECT_EQ(button.GetHighlightedColor(), (COLORREF)-1);
}

// ---- the drop-downs opened for real ---------------------------------------------------------------

namespace
{
// A hidden frame that answers the document-colours question with two colours and counts.
class ColorsFrame : public CFrameWnd
{
public:
    BOOL CreateHidden() { return Create(NULL, _T("frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)); }
    int nAsked = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTTOOLBAR__GETDOCUMENTCOLORS && message != 0)
        {
            nAsked++;
            CList<COLORREF, COLORREF>* pList = (CList<COLORREF, COLORREF>*)lParam;
            pList->AddTail(RGB(1, 2, 3));
            pList->AddTail(RGB(4, 5, 6));
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {}
};
} // namespace

class RibbonOpenDropDownTest : public RibbonDropDownTest
{
protected:
    void SetUp() override
    {
        RibbonDropDownTest::SetUp();
        ASSERT_TRUE(m_frame.CreateHidden());
        ASSERT_TRUE(m_bar.CreateHidden(&m_frame));
    }
    void TearDown() override
    {
        for (CQVTPRibbonPaletteButton* p : m_owned)
            Close(p);
        for (CQVTPRibbonPaletteButton* p : m_owned)
            delete p;
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        RibbonDropDownTest::TearDown();
    }
    template <class T> T* Add(T* p, CRect rect = CRect(10, 10, 60, 80))
    {
        m_owned.push_back(p);
        m_bar.Add(p);
        p->m_rect = rect;
        p->m_pCommandTarget = &m_frame;
        return p;
    }
    // Opens the drop-down and lays its panel out at the width the gallery asked for.
    CQVTPRibbonPanel* Open(CQVTPRibbonPaletteButton* p)
    {
        p->OnShowPopupMenu();
        CQVTPRibbonPanelMenu* pMenu = p->GetDropDownMenu();
        if (pMenu == NULL || pMenu->GetPanel() == NULL)
            return NULL;
        pMenu->GetPanel()->Reposition(&m_dc, CRect(0, 0, pMenu->GetMenuBar()->m_nMinWidth, 0));
        ParkCursorAwayFrom(*pMenu);
        return pMenu->GetPanel();
    }
    // Leaving an item asks where the mouse went: keep the real cursor off the popup, whatever
    // earlier tests left it on.
    static void ParkCursorAwayFrom(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        const CPoint corners[] = {CPoint(0, 0), CPoint(::GetSystemMetrics(SM_CXSCREEN) - 1, 0),
                                  CPoint(0, ::GetSystemMetrics(SM_CYSCREEN) - 1)};
        for (const CPoint& pt : corners)
        {
            if (!rect.PtInRect(pt))
            {
                ::SetCursorPos(pt.x, pt.y);
                return;
            }
        }
    }
    // Twelve pictures of 32, six to a row, in the gallery's own drop-down.
    CQVTPRibbonPaletteButton* AddSixColumnGallery()
    {
        CQVTPRibbonPaletteButton* p = Add(new CQVTPRibbonPaletteButton(kGalleryCmd, _T("Art")));
        LoadArt(*p, 12);
        p->m_bIsButtonMode = TRUE;
        p->SetIconsInRow(6);
        p->GetLargeModeSize(&m_dc);
        return p;
    }
    // The choice may have closed it already.
    static void Close(CQVTPRibbonPaletteButton* p)
    {
        if (CQVTPRibbonPanelMenu* pMenu = p->GetDropDownMenu())
            pMenu->DestroyWindow();
    }
    ColorsFrame m_frame;
    ListRibbonBar m_bar;
    std::vector<CQVTPRibbonPaletteButton*> m_owned;
};

TEST_F(RibbonOpenDropDownTest, TwelveItemsOpenInSixColumnsUnderTheButton)
{
    CQVTPRibbonPaletteButton* p = AddSixColumnGallery();
    CQVTPRibbonPanel* pPanel = Open(p);
    ASSERT_NE(pPanel, nullptr);
    CQVTPRibbonPanelMenu* pMenu = p->GetDropDownMenu();
    // The button itself holds the drop-down (button mode), which opens under it.
    EXPECT_TRUE(p->IsDroppedDown());
    EXPECT_EQ(pMenu->GetParentRibbonElement(), p);
    CRect rectMenu;
    pMenu->GetWindowRect(rectMenu);
    CPoint ptBottomLeft(10, 80);
    m_bar.ClientToScreen(&ptBottomLeft);
    EXPECT_EQ(rectMenu.TopLeft(), ptBottomLeft);
    // Six cells of 40 (32 + 8) wide.
    EXPECT_EQ(pMenu->GetMenuBar()->m_nMinWidth, 240);
    struct Case
    {
        int nItem;
        CRect rect;
    };
    const Case cases[] = {{0, CRect(0, 0, 40, 40)}, {5, CRect(200, 0, 240, 40)}, {6, CRect(0, 40, 40, 80)},
                          {11, CRect(200, 40, 240, 80)}};
    for (const Case& c : cases)
    {
        CQVTPRibbonPaletteIcon* pIcon = IconAt(*pPanel, c.nItem);
        ASSERT_NE(pIcon, nullptr) << c.nItem;
        EXPECT_EQ(pIcon->m_rect, c.rect) << c.nItem;
        EXPECT_EQ(pIcon->GetOriginal(), p->FindIcon(c.nItem)) << c.nItem;
    }
    EXPECT_EQ(IconAt(*pPanel, CQVTPRibbonPaletteIcon::IndexMenu), nullptr); // no scroll icons
}

// The popup as the window laid it out (the test lays nothing out again): as large as the
// columns the gallery asked for beside the scroll bar, inside the border; the rows fit, so the
// scroll bar's arrows are off.
TEST_F(RibbonOpenDropDownTest, TheOpenPopupIsAsLargeAsItsColumnsAndPlacesThemItself)
{
    CQVTPRibbonPaletteButton* pGallery = AddSixColumnGallery();
    CQVTPRibbonColorButton* pColour = Add(new CQVTPRibbonColorButton(kColorCmd, _T("Colour")), CRect(100, 10, 150, 80));
    struct Case
    {
        const char* what;
        CQVTPRibbonPaletteButton* p;
        int nColumns, nRows, nCell;
    };
    // Twelve pictures of 32 in cells of 40, six to a row; the twenty default colours in boxes
    // of 22, five to a row.
    const Case cases[] = {{"gallery", pGallery, 6, 2, 40}, {"colour", pColour, 5, 4, 22}};
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    for (const Case& c : cases)
    {
        c.p->OnShowPopupMenu();
        CQVTPRibbonPanelMenu* pMenu = c.p->GetDropDownMenu();
        ASSERT_NE(pMenu, nullptr) << c.what;
        ParkCursorAwayFrom(*pMenu);
        // Scrolled inside, the layout keeps a gap of 4 below the last row when no menu row
        // follows.
        const CSize sizeClient(c.nColumns * c.nCell + cxScroll, c.nRows * c.nCell + 4);
        const int nBorder = pMenu->GetBorderSize();
        CRect rectWindow;
        pMenu->GetWindowRect(rectWindow);
        EXPECT_EQ(rectWindow.Size(), sizeClient + CSize(2 * nBorder, 2 * nBorder)) << c.what;
        CRect rectClient;
        pMenu->GetMenuBar()->GetClientRect(rectClient);
        EXPECT_EQ(rectClient, CRect(CPoint(0, 0), sizeClient)) << c.what;

        CQVTPRibbonPanel& panel = *pMenu->GetPanel();
        const int nLast = c.nColumns * c.nRows - 1;
        const struct
        {
            int nItem, nColumn, nRow;
        } cells[] = {{0, 0, 0}, {c.nColumns - 1, c.nColumns - 1, 0}, {c.nColumns, 0, 1}, {nLast, c.nColumns - 1, c.nRows - 1}};
        for (const auto& cell : cells)
        {
            CQVTPRibbonPaletteIcon* pIcon = IconAt(panel, cell.nItem);
            ASSERT_NE(pIcon, nullptr) << c.what << " " << cell.nItem;
            EXPECT_EQ(pIcon->m_rect, CRect(CPoint(cell.nColumn * c.nCell, cell.nRow * c.nCell), CSize(c.nCell, c.nCell)))
                << c.what << " " << cell.nItem;
        }
        EXPECT_EQ(IconAt(panel, nLast + 1), nullptr) << c.what;

        // The scroll bar stands right of the columns, its arrows off.
        CScrollBar* pScroll = pMenu->GetRibbonMenuBar()->m_pScrollBarVert;
        ASSERT_TRUE(pScroll != nullptr && pScroll->GetSafeHwnd() != NULL) << c.what;
        CRect rectScroll;
        pScroll->GetWindowRect(rectScroll);
        pMenu->GetMenuBar()->ScreenToClient(rectScroll);
        EXPECT_EQ(rectScroll.left, c.nColumns * c.nCell) << c.what;
        EXPECT_EQ(rectScroll.Width(), cxScroll) << c.what;
        EXPECT_TRUE(ArrowsDisabled(pScroll->GetSafeHwnd())) << c.what;
        Close(c.p);
    }
}

TEST_F(RibbonOpenDropDownTest, TheSelectionIsSharedWithCopiesAndTheQuickAccessToolbar)
{
    CQVTPRibbonPaletteButton* p = Add(new CQVTPRibbonPaletteButton(kGalleryCmd, _T("Art")));
    LoadArt(*p, 12);
    p->m_bIsButtonMode = TRUE;
    CQVTPRibbonPanel* pPanel = Open(p);
    ASSERT_NE(pPanel, nullptr);
    // A click on the copy of item 7 in the drop-down selects the original's item 7.
    IconAt(*pPanel, 7)->OnClick(IconAt(*pPanel, 7)->m_rect.CenterPoint());
    EXPECT_EQ(p->GetSelectedItem(), 7);
    EXPECT_TRUE(p->FindIcon(7)->IsChecked());
    EXPECT_FALSE(p->FindIcon(0)->IsChecked());
    EXPECT_EQ(CQVTPRibbonPaletteButton::GetRememberedSelection(kGalleryCmd), 7);
    Close(p);

    // A quick-access copy made before the choice opens with item 7 checked.
    CQVTPRibbonPaletteButton* pQuick = Add((CQVTPRibbonPaletteButton*)p->CreateQuickAccessCopy(), CRect(100, 0, 122, 22));
    ASSERT_NE(pQuick, nullptr);
    pQuick->SelectItem(0); // as it was when copied
    CQVTPRibbonPaletteButton::PaletteSelectionMap.SetAt(kGalleryCmd, 7);
    CQVTPRibbonPanel* pQuickPanel = Open(pQuick);
    ASSERT_NE(pQuickPanel, nullptr);
    EXPECT_EQ(pQuick->GetSelectedItem(), 7);
    EXPECT_TRUE(IconAt(*pQuickPanel, 7)->IsChecked());
    EXPECT_FALSE(IconAt(*pQuickPanel, 0)->IsChecked());
}

TEST_F(RibbonOpenDropDownTest, TheColourDropDownLaysOutItsTwentyBoxesInFiveColumnsAndAsksForDocumentColoursEachTime)
{
    CQVTPRibbonColorButton* p = Add(new CQVTPRibbonColorButton(kColorCmd, _T("Colour")));
    CQVTPRibbonPanel* pPanel = Open(p);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(p->GetDropDownMenu()->GetMenuBar()->m_nMinWidth, 5 * 22);
    EXPECT_EQ(pPanel->GetRect(), CRect(0, 0, 110, 88));
    EXPECT_EQ(IconAt(*pPanel, 19)->m_rect, CRect(88, 66, 110, 88));
    EXPECT_EQ(IconAt(*pPanel, 20), nullptr);
    EXPECT_EQ(m_frame.nAsked, 0);
    Close(p);

    // With a caption the frame is asked at each opening; its two colours follow the palette.
    p->SetDocumentColors(_T("Document"));
    for (int nOpening = 1; nOpening <= 2; nOpening++)
    {
        pPanel = Open(p);
        ASSERT_NE(pPanel, nullptr);
        EXPECT_EQ(m_frame.nAsked, nOpening);
        ASSERT_NE(IconAt(*pPanel, 21), nullptr);
        EXPECT_EQ(p->GetColorByIndex(21), RGB(4, 5, 6));
        EXPECT_EQ(IconAt(*pPanel, 22), nullptr);
        // After the opening the button is back at its main colours.
        EXPECT_EQ(p->GetItemCount(), 20);
        Close(p);
    }
}

TEST_F(RibbonOpenDropDownTest, HoveringTheThirdUndoRowCountsThreeActionsInTheOpenLabelRow)
{
    CQVTPRibbonUndoButton* p = Add(new CQVTPRibbonUndoButton(kGalleryCmd + 2, _T("Undo")));
    for (LPCTSTR lpsz : {_T("Typing"), _T("Paste"), _T("Delete"), _T("Format")})
        p->AddUndoAction(lpsz);
    CQVTPRibbonPanel* pPanel = Open(p);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(p->GetActionNumber(), -1);
    // The label row's copy is the drop-down's first element, under the single column of rows.
    CQVTPBaseRibbonElement* pLabel = pPanel->GetElement(0);
    ASSERT_TRUE(pLabel->IsKindOf(RUNTIME_CLASS(CQVTPRibbonUndoLabel)));
    EXPECT_GT(pLabel->m_rect.top, IconAt(*pPanel, 3)->m_rect.top);
    EXPECT_EQ(IconAt(*pPanel, 1)->m_rect.left, IconAt(*pPanel, 0)->m_rect.left);

    struct Case
    {
        int nItem;
        BOOL bHighlight;
        LPCTSTR lpszLabel;
        int nActions;
    };
    const Case cases[] = {{2, TRUE, _T("Undo 3 Actions"), 3}, {0, TRUE, _T("Undo 1 Action"), 1},
                          {0, FALSE, _T("Cancel"), 0}};
    for (const Case& c : cases)
    {
        IconAt(*pPanel, c.nItem)->OnHighlight(c.bHighlight);
        EXPECT_EQ(pLabel->GetText(), CString(c.lpszLabel)) << c.nItem;
        EXPECT_EQ(p->GetActionNumber(), c.nActions) << c.nItem;
    }
    // The next opening starts again at "Cancel" with nothing chosen.
    IconAt(*pPanel, 2)->OnHighlight(TRUE);
    Close(p);
    pPanel = Open(p);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetElement(0)->GetText(), CString(_T("Cancel")));
    EXPECT_EQ(p->GetActionNumber(), -1);
}
