// The panel menu bar's remaining pieces: the closing mark of a sub-menu whose close is
// pending, what keeps the element context menu off a popup, the floaty's hold on the context
// menu manager, a resizable gallery drop-down's smallest size and its fixed width, the
// element drop-down mark and the pending layout, the menu rows' image column, and the
// gallery's image strip (greyed images made again, mirrored for right to left).
#include "ribbon_popup_fixture.h"

#include "QVTPContextMenuManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRibbonUndoButton.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"
#include "ribbon_theme_swap.h"

namespace
{
// A button whose popups show no element context menu.
class BlockingButton : public SizedButton
{
public:
    BlockingButton() : SizedButton(0x7601, CSize(60, 20)) {}
    BOOL BlocksContextMenu() const override { return TRUE; }
};

// A 24-bit strip of two images of 16 x 16: each image's left half in one colour, its right
// half in the other.
HBITMAP TwoColourStrip(COLORREF clrLeft, COLORREF clrRight)
{
    BITMAPINFO bmi = {{sizeof(BITMAPINFOHEADER), 32, 16, 1, 24, BI_RGB}};
    void* pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    for (int x = 0; x < 32; x += 8)
    {
        RECT rect = {x, 0, x + 8, 16};
        HBRUSH hBrush = ::CreateSolidBrush(x % 16 == 0 ? clrLeft : clrRight);
        ::FillRect(hdc, &rect, hBrush);
        ::DeleteObject(hBrush);
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hbm;
}

COLORREF PixelOf(HBITMAP hbm, int x, int y)
{
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    const COLORREF clr = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return clr;
}

class PanelMenuBarTest : public RibbonPopupTest
{
protected:
    void TearDown() override
    {
        CloseAll();
        for (CQVTPRibbonPaletteButton* p : m_galleries)
            delete p;
        m_galleries.clear();
        CQVTPRibbonPaletteButton::PaletteSelectionMap.RemoveAll();
        RibbonPopupTest::TearDown();
    }
    // A gallery of the 32 x 32 fixture art on the hidden ribbon bar.
    CQVTPRibbonPaletteButton* Gallery(int nItems = 12)
    {
        CQVTPRibbonPaletteButton* p = new CQVTPRibbonPaletteButton(0x7650, _T("Art"));
        m_galleries.push_back(p);
        CQVTPToolBarImages art;
        art.SetImageSize(CSize(32, 32));
        EXPECT_TRUE(art.Load(17160));
        p->SetPalette(art);
        p->m_nItemCount = nItems;
        p->SetParentRibbonBar(&m_bar);
        p->m_rect = CRect(10, 10, 60, 80);
        return p;
    }
    // A gallery of two 16 x 16 images made of two colours.
    CQVTPRibbonPaletteButton* TwoColourGallery(COLORREF clrLeft, COLORREF clrRight)
    {
        CQVTPRibbonPaletteButton* pGallery = Gallery();
        CQVTPToolBarImages strip;
        strip.SetImageSize(CSize(16, 16));
        HBITMAP hbm = TwoColourStrip(clrLeft, clrRight);
        EXPECT_GE(strip.AppendBitmap(hbm), 0);
        ::DeleteObject(hbm);
        EXPECT_EQ(strip.GetCount(), 2);
        pGallery->SetPalette(strip);
        return pGallery;
    }
    std::vector<CQVTPRibbonPaletteButton*> m_galleries;
};

// ---- the closing mark ------------------------------------------------------------------------------

class ClosingMarkTest : public RibbonPopupTest
{
protected:
    void SetUp() override
    {
        RibbonPopupTest::SetUp();
        // A row with a sub-menu over a plain row.
        m_pWithMenu = new SizedButton(0x7611, CSize(100, 22));
        m_pWithMenu->AddSubItem(new SizedButton(0x7612, CSize(100, 22)));
        m_rows.Add(m_pWithMenu);
        m_rows.Add(new SizedButton(0x7613, CSize(100, 22)));
        m_pMenu = OpenMenuOf(m_rows);
        ASSERT_NE(m_pMenu, nullptr);
        m_pBar = m_pMenu->GetRibbonMenuBar();
        // Painting splits the row into its command and menu parts; the window is hidden.
        Opener()->CalcPartRects();
        ASSERT_FALSE(Opener()->GetMenuRect().IsRectEmpty());
        // Open the sub-menu as the hover does.
        Move(m_pBar, Opener()->GetRect().CenterPoint());
        m_pBar->SendMessage(WM_TIMER, CQVTPRibbonPanelMenuBar::TimerOpenMenu);
        ASSERT_TRUE(Opener()->IsDroppedDown());
        m_hSub = Opener()->m_pPopupMenu->GetSafeHwnd();
    }
    void TearDown() override
    {
        CloseAll();
        Free(m_rows);
        RibbonPopupTest::TearDown();
    }
    CQVTPRibbonButton* Opener() { return static_cast<CQVTPRibbonButton*>(m_pMenu->GetPanel()->GetElement(0)); }
    CQVTPBaseRibbonElement* Plain() { return m_pMenu->GetPanel()->GetElement(1); }
    static void Move(CWnd* pBar, CPoint pt) { pBar->SendMessage(WM_MOUSEMOVE, 0, At(pt)); }
    // Onto the plain row: the open sub-menu's close is scheduled.
    void LeaveTheOpener()
    {
        Move(m_pBar, Plain()->GetRect().CenterPoint());
        ASSERT_EQ(m_pBar->m_pPendingClose, Opener());
    }

    SizedButton* m_pWithMenu = nullptr;
    CQVTPRibbonElementArray m_rows;
    CQVTPRibbonPanelMenu* m_pMenu = nullptr;
    CQVTPRibbonPanelMenuBar* m_pBar = nullptr;
    HWND m_hSub = NULL;
};

TEST_F(ClosingMarkTest, GoingBackToTheMenuPartCancelsTheCloseAndClearsTheMark)
{
    EXPECT_FALSE(Opener()->m_bClosePending);
    LeaveTheOpener();
    EXPECT_TRUE(Opener()->m_bClosePending);
    EXPECT_TRUE(::IsWindow(m_hSub));

    // Back on the row's menu part: no change of the open element, the close is cancelled.
    Move(m_pBar, Opener()->GetMenuRect().CenterPoint());
    EXPECT_EQ(m_pBar->m_pPendingClose, nullptr);
    EXPECT_FALSE(Opener()->m_bClosePending);
    EXPECT_TRUE(::IsWindow(m_hSub));
}

TEST_F(ClosingMarkTest, MovingIntoTheSubMenuKeepsItOpenAndClearsTheMark)
{
    LeaveTheOpener();
    ASSERT_TRUE(Opener()->m_bClosePending);
    CQVTPRibbonPanelMenu* pSub = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenu, Opener()->m_pPopupMenu);
    ASSERT_NE(pSub, nullptr);
    m_open.push_back(m_hSub);
    CQVTPRibbonPanelMenuBar* pSubBar = pSub->GetRibbonMenuBar();
    pSubBar->m_ptStartCursor = CPoint(-1, -1);
    pSubBar->ArrangeButtons();
    Move(pSubBar, pSub->GetPanel()->GetElement(0)->GetRect().CenterPoint());
    EXPECT_EQ(m_pBar->m_pPendingClose, nullptr);
    EXPECT_FALSE(Opener()->m_bClosePending);
    EXPECT_TRUE(::IsWindow(m_hSub));
}

TEST_F(ClosingMarkTest, TheCloseTimerClosesTheSubMenuAndClearsTheMark)
{
    LeaveTheOpener();
    // The cursor is off the row when the timer fires (the popup is hidden, nowhere on screen).
    ::SetCursorPos(0, 0);
    m_pBar->SendMessage(WM_TIMER, CQVTPRibbonPanelMenuBar::TimerCloseMenu);
    Pump();
    EXPECT_FALSE(::IsWindow(m_hSub));
    EXPECT_FALSE(Opener()->IsDroppedDown());
    EXPECT_FALSE(Opener()->m_bClosePending);
    EXPECT_EQ(m_pBar->m_pPendingClose, nullptr);
}

// ---- the element context menu ------------------------------------------------------------------------

TEST_F(PanelMenuBarTest, AGalleryOrTheOpenerCanKeepTheElementContextMenuOff)
{
    BlockingButton blocker;
    const struct
    {
        const char* name;
        BOOL galleryForbids;
        BOOL openedByBlocker;
        int menus;
    } cases[] = {{"gallery allows", FALSE, FALSE, 1},
                 {"gallery forbids", TRUE, FALSE, 0},
                 {"opener blocks", FALSE, TRUE, 0}};
    for (const auto& c : cases)
    {
        CQVTPRibbonPaletteButton* pGallery = Gallery();
        pGallery->m_bNoContextMenu = c.galleryForbids;
        CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(pGallery);
        if (c.openedByBlocker)
            pMenu->SetParentRibbonElement(&blocker);
        ASSERT_NE(Open(pMenu), nullptr) << c.name;
        CQVTPRibbonPanelMenuBar* pBar = pMenu->GetRibbonMenuBar();
        pBar->ArrangeButtons();
        CPoint pt = pMenu->GetPanel()->GetElement(0)->GetRect().CenterPoint();
        pBar->ClientToScreen(&pt);
        m_bar.menus = 0;
        pBar->SendMessage(WM_CONTEXTMENU, (WPARAM)pBar->GetSafeHwnd(), At(pt));
        EXPECT_EQ(m_bar.menus, c.menus) << c.name;
        CloseAll();
    }

    // A copy (the quick access toolbar's) forbids it too.
    CQVTPRibbonPaletteButton* pForbids = Gallery();
    pForbids->m_bNoContextMenu = TRUE;
    CQVTPRibbonPaletteButton copy;
    copy.CopyFrom(*pForbids);
    EXPECT_TRUE(copy.BlocksContextMenu());
}

TEST_F(PanelMenuBarTest, AFloatyShownWithAContextMenuHoldsTheMenuManagerUntilItGoes)
{
    CQVTPRibbonElementArray elements;
    Sized(elements, 2, CSize(24, 22), 0x7620);
    for (int i = 0; i < elements.GetSize(); i++)
        elements[i]->SetParentCategory(m_pCategory);
    CQVTPContextMenuManager manager;
    const struct
    {
        const char* name;
        BOOL contextMode;
        BOOL switchToFading;
    } cases[] = {{"fading floaty", FALSE, FALSE}, {"context floaty", TRUE, FALSE}, {"context, then fading", TRUE, TRUE}};
    for (const auto& c : cases)
    {
        manager.SetDontCloseActiveMenu(FALSE);
        CQVTPRibbonFloaty* pFloaty = CQVTPRibbonFloaty::Show(&m_bar, elements, CPoint(300, 300), c.contextMode, &m_site);
        ASSERT_NE(pFloaty, nullptr) << c.name;
        // The context menu that comes with it must leave it open.
        EXPECT_EQ(manager.IsDontCloseActiveMenu(), c.contextMode) << c.name;
        if (c.switchToFading)
        {
            CQVTPPopupMenu::m_pActivePopupMenu = pFloaty;
            pFloaty->SwitchToFading();
            EXPECT_FALSE(pFloaty->IsContextMode()) << c.name;
        }
        // Gone, it lets later context menus close open popups again.
        pFloaty->DestroyWindow();
        EXPECT_FALSE(manager.IsDontCloseActiveMenu()) << c.name;
        CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    }
    Free(elements);
}

// ---- a gallery drop-down's size -------------------------------------------------------------------------

TEST_F(PanelMenuBarTest, AResizableGalleryDropDownCannotShrinkBelowItsPalette)
{
    // The palette of one 32 x 32 item beside the scroll bar, plus the popup's border twice;
    // the resize bar adds 12 when both directions resize.
    const int m = ::GetSystemMetrics(SM_CXVSCROLL);
    const struct
    {
        const char* name;
        BOOL resize, verticalOnly;
        BOOL resizable;
        int cx, cyExtra;
    } cases[] = {{"fixed", FALSE, FALSE, FALSE, 0, 0},
                 {"both ways", TRUE, FALSE, TRUE, 32 + m, 12},
                 {"height only", TRUE, TRUE, TRUE, 0, 0}};
    for (const auto& c : cases)
    {
        CQVTPRibbonPaletteButton* pGallery = Gallery();
        pGallery->EnableMenuResize(c.resize, c.verticalOnly);
        CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(pGallery);
        const int b = pMenu->GetBorderSize();
        EXPECT_TRUE(pMenu->IsScrollable()) << c.name;
        EXPECT_EQ(pMenu->m_bIsResizable, c.resizable) << c.name;
        if (c.resizable)
        {
            EXPECT_EQ(pMenu->m_sizeMinResize, CSize(c.cx == 0 ? 0 : c.cx + 2 * b, 32 + 2 * b + c.cyExtra)) << c.name;
        }
        delete pMenu;
    }
}

TEST_F(PanelMenuBarTest, AGalleryDropDownsFixedWidthIsAtLeastItsPaletteWithoutTheScrollBar)
{
    // The palette is 32 + scroll bar wide: without the scroll bar and 2 more, 30.
    CQVTPRibbonPanelMenuBar bar(Gallery());
    const struct
    {
        CSize asked, fixed;
    } cases[] = {{CSize(10, 0), CSize(30, 0)}, {CSize(100, 40), CSize(100, 40)}, {CSize(30, 5), CSize(30, 5)}};
    for (const auto& c : cases)
    {
        bar.SetFixedSize(c.asked.cx, c.asked.cy);
        EXPECT_EQ(CSize(bar.m_nFixedWidth, bar.m_nFixedHeight), c.fixed) << c.asked.cx;
    }
    // Other content takes the width as asked, never below 0.
    CQVTPRibbonPanelMenuBar plain;
    plain.SetFixedSize(-5, 7);
    EXPECT_EQ(CSize(plain.m_nFixedWidth, plain.m_nFixedHeight), CSize(0, 7));
}

// ---- the element drop-down and its pending layout ---------------------------------------------------------

TEST_F(PanelMenuBarTest, TheGallerysDropDownIsMarkedAndRunsALayoutSkippedDuringAResize)
{
    CQVTPRibbonPaletteButton* pGallery = Gallery();
    pGallery->m_bIsButtonMode = TRUE;
    pGallery->OnShowPopupMenu();
    CQVTPRibbonPanelMenu* pMenu = pGallery->GetDropDownMenu();
    ASSERT_NE(pMenu, nullptr);
    m_open.push_back(pMenu->GetSafeHwnd());
    CQVTPRibbonPanelMenuBar* pBar = pMenu->GetRibbonMenuBar();
    EXPECT_TRUE(pBar->m_bIsElementDropDown);
    EXPECT_FALSE(pMenu->IsLayoutPending());

    // A layout asked for while the bar is busy (a shadow redraw moves it) waits.
    pBar->ArrangeButtons();
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    ASSERT_EQ(pMenu->GetPanel()->GetRect(), rectClient);
    CRect rectWindow;
    pBar->GetWindowRect(rectWindow);
    pBar->m_bShadowUpdate = TRUE;
    pBar->SetWindowPos(NULL, 0, 0, rectWindow.Width() + 40, rectWindow.Height() + 20,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->ArrangeButtons();
    pBar->m_bShadowUpdate = FALSE;
    EXPECT_EQ(pMenu->GetPanel()->GetRect(), rectClient);
    EXPECT_TRUE(pBar->m_bLayoutPending);

    // Outside a resize the popup reports nothing pending and leaves it.
    EXPECT_FALSE(pMenu->IsLayoutPending());
    pMenu->RefreshLayout();
    EXPECT_EQ(pMenu->GetPanel()->GetRect(), rectClient);

    // While it is resized the popup runs it: the panel fills the new client area, and both
    // flags are down again.
    pMenu->m_bIsResizing = TRUE;
    EXPECT_TRUE(pMenu->IsLayoutPending());
    pMenu->RefreshLayout();
    CRect rectNew;
    pBar->GetClientRect(rectNew);
    EXPECT_EQ(pMenu->GetPanel()->GetRect(), rectNew);
    EXPECT_EQ(rectNew.Width(), rectClient.Width() + 40);
    EXPECT_FALSE(pMenu->m_bIsResizing);
    EXPECT_FALSE(pBar->m_bLayoutPending);

    // A button's own sub-item menu is no element drop-down.
    CQVTPRibbonButton button(0x7630, _T("Export"));
    button.AddSubItem(new SizedButton(0x7631, CSize(80, 20)));
    button.SetParentRibbonBar(&m_bar);
    button.m_rect = CRect(100, 10, 150, 80);
    CQVTPRibbonPanelMenu* pSub = CQVTPRibbonPanelMenu::ShowSubItems(&button);
    ASSERT_NE(pSub, nullptr);
    m_open.push_back(pSub->GetSafeHwnd());
    EXPECT_FALSE(pSub->GetRibbonMenuBar()->m_bIsElementDropDown);
    CloseAll();
}

// ---- the menu rows' image column -----------------------------------------------------------------------------

TEST_F(PanelMenuBarTest, TheDropDownsMenuRowsGetTheImageColumnOfTheirWidestImage)
{
    CQVTPToolBar::SetMenuSizes(CSize(23, 22), CSize(16, 16));
    const int nMargin = CQVTPVisualManager::GetInstance()->GetMenuImageMargin();
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    const struct
    {
        const char* name;
        BOOL undo, withImage;
        int column;
    } cases[] = {{"rows without images", FALSE, FALSE, 2 * nMargin + 16},
                 {"a row with a small image", FALSE, TRUE, 16},
                 {"an undo list", TRUE, FALSE, 0}};
    for (const auto& c : cases)
    {
        CQVTPRibbonPaletteButton* pGallery = c.undo ? new CQVTPRibbonUndoButton(0x7640, _T("Undo")) : Gallery();
        if (c.undo)
        {
            m_galleries.push_back(pGallery);
            pGallery->SetParentRibbonBar(&m_bar);
            pGallery->AddGroup(_T(""), 3);
        }
        else
            pGallery->AddSubItemAt(c.withImage ? new CQVTPRibbonButton(0x7641, _T("Pick"), hIcon)
                                               : new CQVTPRibbonButton(0x7641, _T("Pick")),
                                   0, TRUE);
        pGallery->AddSubItemAt(new CQVTPRibbonButton(0x7642, _T("More...")), -1, FALSE);
        CQVTPRibbonPanelMenuBar bar(pGallery);
        bar.GetPanel()->Reposition(&m_dc, CRect(0, 0, 200, 0));
        int nRows = 0;
        for (int i = 0; i < bar.GetPanel()->GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pElement = bar.GetPanel()->GetElement(i);
            if (pElement->IsKindOf(RUNTIME_CLASS(CQVTPRibbonPaletteIcon)) || pElement->IsKindOf(RUNTIME_CLASS(CQVTPRibbonLabel)))
                continue;
            EXPECT_EQ(pElement->m_nMenuImageColumn, c.column) << c.name << " " << (LPCSTR)CStringA(pElement->GetText());
            nRows++;
        }
        EXPECT_GT(nRows, 0) << c.name;
    }

    // A menu-look list gives every row the menu image width.
    CQVTPRibbonElementArray rows;
    Sized(rows, 2, CSize(70, 20), 0x7645);
    CQVTPRibbonPanelMenuBar list(&m_bar, rows);
    list.SetMenuMode(TRUE);
    list.SetImageColumn(TRUE);
    list.CalcContentSize(FALSE);
    list.GetPanel()->Reposition(&m_dc, CRect(0, 0, 120, 40));
    EXPECT_EQ(list.GetPanel()->GetElement(1)->m_nMenuImageColumn, 16);
    Free(rows);
    CQVTPToolBar::SetMenuSizes(CSize(-1, -1), CSize(-1, -1));
}

// The leftmost column of a 200 x 24 row that holds a dark pixel after the button painted
// itself on white; -1 when none.
int LeftmostInk(CQVTPRibbonButton& row)
{
    BITMAPINFO bmi = {{sizeof(BITMAPINFOHEADER), 200, 24, 1, 32, BI_RGB}};
    DWORD* pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    HGDIOBJ hOldBitmap = ::SelectObject(dc.GetSafeHdc(), hbm);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    dc.FillSolidRect(0, 0, 200, 24, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    row.m_rect = CRect(0, 0, 200, 24);
    row.Draw(&dc);
    ::GdiFlush();
    int nLeft = -1;
    for (int x = 0; x < 200 && nLeft < 0; x++)
        for (int y = 0; y < 24; y++)
            if (GetGValue(pBits[y * 200 + x]) < 128)
            {
                nLeft = x;
                break;
            }
    dc.SelectObject(pOldFont);
    ::SelectObject(dc.GetSafeHdc(), hOldBitmap);
    ::DeleteObject(hbm);
    return nLeft;
}

TEST_F(PanelMenuBarTest, AMenuRowWithoutImageStartsItsTextPastTheImageColumn)
{
    // The label follows the image box after the 3-pixel margins: at 3 without a column, at
    // 3 + 16 + 3 = 22 past a 16-pixel column (the glyph's own bearing adds a pixel or two).
    CQVTPRibbonButton row(0x7660, _T("More Shapes..."));
    row.m_bIsInMenuStylePanel = TRUE;
    const struct
    {
        int column, from, to;
    } cases[] = {{0, 3, 6}, {16, 22, 25}};
    for (const auto& c : cases)
    {
        row.m_nMenuImageColumn = c.column;
        const int x = LeftmostInk(row);
        EXPECT_GE(x, c.from) << c.column;
        EXPECT_LE(x, c.to) << c.column;
    }
}

// ---- the gallery's image strip -------------------------------------------------------------------------------

TEST_F(PanelMenuBarTest, GreyedImagesAreMadeAgainWhenTheButtonFaceColourChanged)
{
    // Pixels of the button face colour stay as they are in the greyed images; a red image
    // made against a red face keeps its red until the face changes.
    const COLORREF clrSavedFace = qvtpGlobalData.ColorBtnFace;
    CQVTPRibbonPaletteButton* pGallery = TwoColourGallery(RGB(255, 0, 0), RGB(255, 0, 0));
    pGallery->m_rect = CRect(0, 0, 120, 70);
    pGallery->OnAfterChangeRect(&m_dc);

    qvtpGlobalData.ColorBtnFace = RGB(255, 0, 0);
    pGallery->Draw(&m_dc);
    HBITMAP hGray = pGallery->m_imagesPalette.GetVariant(CQVTPToolBarImages::Gray);
    ASSERT_NE(hGray, (HBITMAP)NULL);
    EXPECT_EQ(PixelOf(hGray, 3, 3), RGB(255, 0, 0));

    // A new face: the next drawing greys the red (0.299 x 255 in every channel, scaled by the
    // theme's factor: whatever the level, no longer red and equal in all three).
    qvtpGlobalData.ColorBtnFace = RGB(0, 0, 255);
    pGallery->Draw(&m_dc);
    hGray = pGallery->m_imagesPalette.GetVariant(CQVTPToolBarImages::Gray);
    ASSERT_NE(hGray, (HBITMAP)NULL);
    const COLORREF clr = PixelOf(hGray, 3, 3);
    EXPECT_NE(clr, RGB(255, 0, 0));
    EXPECT_EQ(GetRValue(clr), GetGValue(clr));
    EXPECT_EQ(GetGValue(clr), GetBValue(clr));
    qvtpGlobalData.ColorBtnFace = clrSavedFace;
}

// A theme whose greyscale setting and grey level the test sets.
class GreyscaleTheme : public SwappedTheme
{
public:
    BOOL IsAutoGrayscaleImages() override { return m_bGrayscale; }
    double GetSpareMetric() const override { return m_dLevel; }
    BOOL m_bGrayscale = FALSE;
    double m_dLevel = 1.0;
};

TEST_F(PanelMenuBarTest, TheDropDownMakesGreyedImagesAgainWhenTheThemesGreyscaleSettingChanged)
{
    // Red greyed at level f is 0.299 x 255 x f in every channel: 76 at 1, 38 at 0.5.
    GreyscaleTheme theme;
    CQVTPRibbonPaletteButton* pGallery = TwoColourGallery(RGB(255, 0, 0), RGB(255, 0, 0));
    pGallery->m_rect = CRect(0, 0, 120, 70);
    pGallery->OnAfterChangeRect(&m_dc);
    CQVTPRibbonPanelMenuBar bar(pGallery);
    CQVTPRibbonPanel* pDropDown = bar.GetPanel();
    pDropDown->Reposition(&m_dc, CRect(0, 0, 120, 0));
    auto Grey = [&]() { return PixelOf(pGallery->m_imagesPalette.GetVariant(CQVTPToolBarImages::Gray), 3, 3); };

    pDropDown->Draw(&m_dc);
    ASSERT_EQ(Grey(), RGB(76, 76, 76));
    theme.m_bGrayscale = TRUE;
    theme.m_dLevel = 0.5;
    // The gallery in the ribbon does not look at the setting; its drop-down does.
    pGallery->Draw(&m_dc);
    EXPECT_EQ(Grey(), RGB(76, 76, 76));
    pDropDown->Draw(&m_dc);
    EXPECT_EQ(Grey(), RGB(38, 38, 38));
    // Unchanged since, nothing is made again.
    theme.m_dLevel = 1.0;
    pDropDown->Draw(&m_dc);
    EXPECT_EQ(Grey(), RGB(38, 38, 38));
}

TEST_F(PanelMenuBarTest, ARightToLeftChangeMirrorsEveryImageOfTheStrip)
{
    CQVTPRibbonPaletteButton* pGallery = TwoColourGallery(RGB(255, 0, 0), RGB(0, 0, 255));
    const struct
    {
        int x;
        COLORREF before, after;
    } cases[] = {{1, RGB(255, 0, 0), RGB(0, 0, 255)},
                 {14, RGB(0, 0, 255), RGB(255, 0, 0)},
                 {17, RGB(255, 0, 0), RGB(0, 0, 255)},
                 {30, RGB(0, 0, 255), RGB(255, 0, 0)}};
    for (const auto& c : cases)
        EXPECT_EQ(PixelOf(pGallery->m_imagesPalette.GetImageWell(), c.x, 5), c.before) << c.x;
    pGallery->OnRTLChanged(TRUE);
    for (const auto& c : cases)
        EXPECT_EQ(PixelOf(pGallery->m_imagesPalette.GetImageWell(), c.x, 5), c.after) << c.x;
    // Back to left to right: as before.
    pGallery->OnRTLChanged(FALSE);
    for (const auto& c : cases)
        EXPECT_EQ(PixelOf(pGallery->m_imagesPalette.GetImageWell(), c.x, 5), c.before) << c.x;
}
} // namespace
