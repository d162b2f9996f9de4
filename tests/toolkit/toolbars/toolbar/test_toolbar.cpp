// The toolbar window: loading from toolbar resources (type 241) and strips, the button
// list, layout as rectangles (wrap, chevron, vertical, text labels, stretch) and painting in
// 32-bit memory bitmaps in the base theme and VS2012. The test strips hold one solid colour
// per image (tools/qvtp_resources/make_test_toolbars.py), so image pixels are known.
#include "theme_fixture.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPCustomizeButton.h"
#include "QVTPDockBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPToolBar.h"
#include "QVTPReBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBarImages.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"
#include "qvtp_test_frame.h"
#include "taller_menu_font.h"

#include <climits>
#include <commctrl.h>
#include <memory>
#include <vector>

namespace
{
const UINT kBar = 30100;       // 100, 0, 101, 102
const UINT kCold = 30101;      // dark red, dark green, dark blue
const UINT kDisabled = 30102;  // teal
const UINT kNoStrip = 30110;   // its strip does not exist
const UINT kTruncated = 30120; // the item count runs past the resource
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
const COLORREF kDarkRed = RGB(128, 0, 0), kTeal = RGB(0, 128, 128);

// The bar with its protected state reachable.
class TestBar : public CQVTPToolBar
{
public:
    using CQVTPToolBar::m_bLabelsTooHigh;
    using CQVTPToolBar::m_iPressed;
    using CQVTPToolBar::m_iSelected;
    using CQVTPToolBar::m_LockedColdImages;
    using CQVTPToolBar::m_LockedDisabledImages;
    using CQVTPToolBar::m_penMarker;
    void Highlight(int i) { SetHighlightedButton(i); }
};

class ToolBarTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        CQVTPToolBar::Statics().Reset();
        ASSERT_TRUE(parent.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 400, 200), NULL, 0));
        bar.reset(new TestBar);
        ASSERT_TRUE(bar->CreateToolBar(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    }
    void TearDown() override
    {
        bar->DestroyWindow();
        bar.reset();
        parent.DestroyWindow();
        CQVTPToolBar::s_bCustomizeMode = FALSE;
        CQVTPToolBar::Statics().Reset();
        ThemeTest::TearDown();
    }
    // Plain buttons of the ids (0 = separator), no images.
    void SetIds(std::vector<UINT> ids) { ASSERT_TRUE(bar->SetButtons(ids.data(), (int)ids.size(), TRUE)); }
    void Resize(int cx, int cy) { bar->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }
    std::vector<BOOL> Wraps()
    {
        std::vector<BOOL> v;
        for (int i = 0; i < bar->GetCount(); i++)
            v.push_back(bar->GetButton(i)->m_bWrap);
        return v;
    }
    CRect RectOf(int i) { return bar->GetButton(i)->m_rect; }
    int RowHeight() const { return std::max(qvtpGlobalData.TextHeight, 22); }

    CWnd parent;
    std::unique_ptr<TestBar> bar;
};

} // namespace

// ---- loading ----------------------------------------------------------------------------------

TEST_F(ToolBarTest, LoadsResourceButtonsAndSharedImages)
{
    ASSERT_TRUE(bar->LoadToolBar(kBar));
    ASSERT_EQ(bar->GetCount(), 4);
    const UINT ids[] = {100, 0, 101, 102};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(bar->GetButton(i)->m_nID, ids[i]) << i;
    EXPECT_TRUE(bar->GetButtonStyle(1) & CQVTPToolbarButton::StyleSeparator);
    EXPECT_EQ(bar->GetButton(0)->m_iImage, 0);
    EXPECT_EQ(bar->GetButton(2)->m_iImage, 1);
    EXPECT_EQ(bar->GetButton(3)->m_iImage, 2);
    EXPECT_EQ(CQVTPToolBar::GetDefaultImage(100), 0);
    EXPECT_EQ(CQVTPToolBar::GetDefaultImage(101), 1);
    EXPECT_EQ(CQVTPToolBar::GetDefaultImage(102), 2);
    // 16 x 15 images make 22 x 21 buttons.
    EXPECT_EQ(CQVTPToolBar::Statics().ButtonSize, CSize(22, 21));
    EXPECT_EQ(CQVTPToolBar::Statics().ImageSize, CSize(16, 15));
    EXPECT_EQ(CQVTPToolBar::Statics().Images.GetCount(), 3);
    EXPECT_EQ(bar->GetResourceID(), kBar);
    EXPECT_EQ(bar->GetOriginalItems().GetCount(), 4);
    EXPECT_TRUE(bar->CanBeRestored());

    // A second bar of other images continues the shared strip.
    TestBar second;
    ASSERT_TRUE(second.LoadToolBar(30130));
    EXPECT_EQ(second.GetImagesOffset(), 3);
    EXPECT_EQ(CQVTPToolBar::GetDefaultImage(200), 3);
    EXPECT_EQ(CQVTPToolBar::GetDefaultImage(207), 10);
    EXPECT_EQ(CQVTPToolBar::Statics().Images.GetCount(), 11);
}

TEST_F(ToolBarTest, ABarDeletedWithItsWindowAliveLeavesTheListOfAllToolbars)
{
    TestBar* pBar = new TestBar;
    ASSERT_TRUE(pBar->CreateToolBar(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE900));
    CObList& all = CQVTPToolBar::GetAllToolbars();
    ASSERT_NE(all.Find(pBar), nullptr);
    CQVTPToolBar::Statics().pSelectedToolbar = pBar;
    delete pBar; // no DestroyWindow first
    EXPECT_EQ(all.Find(pBar), nullptr);
    EXPECT_EQ(CQVTPToolBar::Statics().pSelectedToolbar, nullptr);
    EXPECT_NE(all.Find(bar.get()), nullptr); // the fixture's bar stays listed
}

TEST_F(ToolBarTest, RestoringDoesNotLoadImagesAgain)
{
    ASSERT_TRUE(bar->LoadToolBar(kBar));
    bar->RemoveButton(0);
    ASSERT_TRUE(bar->RestoreOriginalState());
    EXPECT_EQ(bar->GetCount(), 4);
    EXPECT_EQ(CQVTPToolBar::Statics().Images.GetCount(), 3);
}

TEST_F(ToolBarTest, FailedLoadsReportFailureAndMakeNoButtons)
{
    ASSERT_TRUE(bar->InsertButton(new CQVTPToolbarButton(7, -1)) == 0);
    // The strips do not load: a failure, not an empty success.
    EXPECT_FALSE(bar->LoadToolBar(kNoStrip));
    EXPECT_EQ(bar->GetCount(), 1);
    EXPECT_EQ(bar->GetResourceID(), 0u);
    // An item count past the resource's end, and no resource at all.
    EXPECT_FALSE(bar->LoadToolBar(kTruncated));
    EXPECT_FALSE(bar->LoadToolBar(31999));
    EXPECT_EQ(bar->GetCount(), 1);
}

TEST_F(ToolBarTest, LockedBarKeepsItsOwnStrips)
{
    ASSERT_TRUE(bar->LoadToolBar(kBar, kCold, 0, TRUE, kDisabled));
    EXPECT_TRUE(bar->IsLocked());
    EXPECT_EQ(bar->GetLockedImages()->GetCount(), 3);
    EXPECT_EQ(bar->m_LockedColdImages.GetCount(), 3);
    EXPECT_EQ(bar->m_LockedDisabledImages.GetCount(), 3);
    EXPECT_EQ(CQVTPToolBar::Statics().Images.GetCount(), 0);
    EXPECT_EQ(CQVTPToolBar::GetDefaultImage(100), -1);
    EXPECT_TRUE(bar->GetButton(0)->IsLocked());
    // The shared sizes stay; the bar's own follow the resource.
    EXPECT_EQ(CQVTPToolBar::Statics().ButtonSize, CSize(23, 22));
    EXPECT_EQ(bar->GetImageSize(), CSize(16, 15));
}

TEST_F(ToolBarTest, StripsAloneMakeNoButtons)
{
    ASSERT_TRUE(bar->LoadBitmapByIds(kBar, kCold, 0, FALSE, kDisabled));
    EXPECT_EQ(bar->GetCount(), 0);
    EXPECT_EQ(CQVTPToolBar::Statics().Images.GetCount(), 3);
    EXPECT_EQ(CQVTPToolBar::Statics().ColdImages.GetCount(), 3);
    EXPECT_EQ(CQVTPToolBar::Statics().DisabledImages.GetCount(), 3);
    EXPECT_EQ(bar->GetImagesOffset(), 0);
    // A second strip continues the shared one.
    ASSERT_TRUE(bar->LoadBitmapByIds(30130));
    EXPECT_EQ(bar->GetImagesOffset(), 3);
    EXPECT_FALSE(bar->LoadBitmapByIds(kNoStrip));
}

// ---- the button list --------------------------------------------------------------------------

TEST_F(ToolBarTest, InsertingKeepsTheChevronLast)
{
    SetIds({1, 2});
    bar->EnableCustomizeButton(TRUE, 9000, _T("Customize..."));
    ASSERT_EQ(bar->GetCount(), 3);
    EXPECT_EQ(bar->InsertButton(new CQVTPToolbarButton(3, -1)), 2);
    EXPECT_EQ(bar->GetButton(3), bar->m_pCustomizeBtn);
    EXPECT_FALSE(bar->RemoveButton(3)); // the chevron stays
    EXPECT_EQ(bar->InsertButton(new CQVTPToolbarButton(4, -1), 0), 0);
    EXPECT_EQ(bar->CommandToIndex(1), 1);

    // Out of range, and a command that may not be placed on a bar.
    CQVTPToolbarButton refused(5, -1);
    EXPECT_EQ(bar->InsertButton(&refused, 9), -1);
    CQVTPToolBar::Statics().NonPermittedCommands.AddTail(6);
    EXPECT_EQ(bar->InsertButtonCopy(CQVTPToolbarButton(6, -1)), -1);
    EXPECT_EQ(bar->InsertSeparator(0), -1);
    EXPECT_EQ(bar->GetCount(), 5);

    // Reloading keeps a copy of the chevron at the end.
    SetIds({7});
    ASSERT_EQ(bar->GetCount(), 2);
    EXPECT_TRUE(bar->GetButton(1)->IsKindOf(RUNTIME_CLASS(CCustomizeButton)));
    EXPECT_EQ(bar->GetButton(1), bar->m_pCustomizeBtn);
}

namespace
{
// A button that records what the bar tells it and owns one control window.
class SpyButton : public CQVTPToolbarButton
{
public:
    SpyButton(UINT nID, HWND hwndControl = NULL, HBRUSH hbr = NULL) : CQVTPToolbarButton(nID, -1), m_hwnd(hwndControl), m_hbr(hbr) {}
    int nFontChanged = 0;
    int nOnGlass = -1;
    void OnGlobalFontChanged() override { nFontChanged++; }
    LRESULT SetOnGlass(BOOL bOnGlass) override
    {
        nOnGlass = bOnGlass;
        return 0;
    }
    BOOL IsOwnerOf(HWND hwnd) const override { return hwnd != NULL && hwnd == m_hwnd; }
    HBRUSH OnControlColor(CDC* /*pDC*/, UINT /*nCtlColor*/) override { return m_hbr; }
    HWND m_hwnd;
    HBRUSH m_hbr;
};

// A menu button whose popup is open.
class OpenMenuButton : public CQVTPToolbarMenuButton
{
public:
    BOOL IsDroppedDown() const override { return TRUE; }
};

// A theme that colours the controls of toolbar buttons.
class CtlColorTheme : public CQVTPVisualManager
{
public:
    BOOL IsToolbarCtlColorThemed() override { return TRUE; }
};
} // namespace

TEST_F(ToolBarTest, ButtonsHearOfFontsAndGlass)
{
    SpyButton* pA = new SpyButton(1);
    SpyButton* pB = new SpyButton(2);
    bar->InsertButton(pA);
    bar->InsertButton(pB);
    bar->NotifyButtonsFontChanged();
    EXPECT_EQ(pA->nFontChanged, 1);
    EXPECT_EQ(pB->nFontChanged, 1);
    ASSERT_NE(QVTM_ONSETCONTROLAERO, 0u);
    bar->SendMessage(QVTM_ONSETCONTROLAERO, TRUE);
    EXPECT_TRUE(bar->IsOnGlass());
    EXPECT_EQ(pA->nOnGlass, 1);
    EXPECT_EQ(pB->nOnGlass, 1);
    bar->SendMessage(QVTM_ONSETCONTROLAERO, FALSE);
    EXPECT_EQ(pB->nOnGlass, 0);
}

TEST_F(ToolBarTest, ControlColoursComeFromTheOwningButtonUnderColouringThemes)
{
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, _T("STATIC"), _T(""), WS_CHILD, CRect(0, 0, 10, 10), bar.get(), 5));
    HBRUSH hbrButton = ::CreateSolidBrush(RGB(1, 2, 3));
    bar->InsertButton(new SpyButton(1));
    bar->InsertButton(new SpyButton(2, edit.m_hWnd, hbrButton));
    CClientDC dc(&edit);
    auto ask = [&]() { return (HBRUSH)bar->SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc.GetSafeHdc(), (LPARAM)edit.m_hWnd); };
    // The base theme leaves the colours alone; customizing or a colouring theme asks the button.
    EXPECT_NE(ask(), hbrButton);
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    EXPECT_EQ(ask(), hbrButton);
    CQVTPToolBar::s_bCustomizeMode = FALSE;
    CQVTPVisualManager::DestroyInstance(FALSE);
    new CtlColorTheme;
    EXPECT_EQ(ask(), hbrButton);
    CQVTPVisualManager::DestroyInstance(FALSE);
    edit.DestroyWindow();
    ::DeleteObject(hbrButton);
}

TEST_F(ToolBarTest, OpenMenusAndInvalidateRectangles)
{
    SetIds({1, 2});
    int iIndex = 5;
    EXPECT_EQ(bar->GetDroppedDownMenu(&iIndex), nullptr);
    EXPECT_EQ(iIndex, -1);
    OpenMenuButton* pMenu = new OpenMenuButton;
    bar->InsertButton(pMenu);
    EXPECT_EQ(bar->GetDroppedDownMenu(&iIndex), pMenu);
    EXPECT_EQ(iIndex, 2);

    bar->GetButton(0)->m_rect = CRect(1, 2, 24, 24);
    CRect rect;
    bar->GetInvalidateItemRect(0, &rect);
    EXPECT_EQ(rect, CRect(1, 2, 24, 24));
    bar->GetInvalidateItemRect(7, &rect);
    EXPECT_TRUE(rect.IsRectEmpty());
}

TEST_F(ToolBarTest, ToolbarsOnlyFloatOrDock)
{
    bar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    EXPECT_EQ(bar->GetEnabledAlignment(), (DWORD)(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT));
    EXPECT_EQ(bar->GetControlBarStyle(), (DWORD)CQVTPBaseControlBar::BarCanFloat);
    EXPECT_FALSE(bar->AllowsFloatToggle());
}

TEST_F(ToolBarTest, RemovingTidiesSeparators)
{
    struct Case
    {
        std::vector<UINT> ids;
        int iRemove;
        std::vector<UINT> left;
    } cases[] = {
        {{1, 0, 2, 0, 3}, 2, {1, 0, 3}}, // between two separators: one stays
        {{1, 0, 2}, 2, {1}},             // the last real button: no trailing separator
        {{1, 2, 0, 3}, 0, {2, 0, 3}},
        // Two or three separators left at the end: the last place was read once, and after the
        // first separator took the next with it, the place past the end was read.
        {{1, 2, 0, 0}, 1, {1}},
        {{1, 2, 0, 0, 0}, 1, {1}},
    };
    for (const Case& c : cases)
    {
        SetIds(c.ids);
        ASSERT_TRUE(bar->RemoveButton(c.iRemove));
        std::vector<UINT> left;
        for (int i = 0; i < bar->GetCount(); i++)
            left.push_back(bar->GetButton(i)->m_nID);
        EXPECT_EQ(left, c.left) << c.iRemove;
    }
    EXPECT_FALSE(bar->RemoveButton(-1));
    EXPECT_FALSE(bar->RemoveButton(bar->GetCount()));
}

TEST_F(ToolBarTest, RemovingFollowsPressedAndSelectedIndexes)
{
    SetIds({1, 2, 3, 4});
    bar->m_iPressed = 3;
    bar->m_iSelected = 1;
    bar->Highlight(2);
    ASSERT_TRUE(bar->RemoveButton(1));
    EXPECT_EQ(bar->m_iPressed, 2);
    EXPECT_EQ(bar->m_iSelected, -1);
    EXPECT_EQ(bar->GetHighlightedIndex(), 1);
}

TEST_F(ToolBarTest, DisablingClearsPressed)
{
    SetIds({1});
    bar->SetButtonStyle(0, CQVTPToolbarButton::StylePressed);
    EXPECT_EQ(bar->GetButtonStyle(0), (UINT)CQVTPToolbarButton::StylePressed);
    bar->SetButtonStyle(0, CQVTPToolbarButton::StylePressed | CQVTPToolbarButton::StyleDisabled);
    EXPECT_EQ(bar->GetButtonStyle(0), (UINT)CQVTPToolbarButton::StyleDisabled);
    bar->SetButtonStyle(5, 0); // out of range: nothing
}

// ---- layout -----------------------------------------------------------------------------------

TEST_F(ToolBarTest, WrapsButtonsToAWidth)
{
    ASSERT_EQ(bar->GetButtonSize(), CSize(23, 22));
    const BOOL T = TRUE, F = FALSE;
    struct Case
    {
        std::vector<UINT> ids;
        int nWidth;
        int nRows;
        std::vector<BOOL> wraps;
    } cases[] = {
        {{1, 2, 3, 4, 5}, 0x7FFF, 1, {F, F, F, F, F}},
        {{1, 2, 3, 4, 5}, 50, 3, {F, T, F, T, F}}, // 23 + 23 fit in 50, a third does not
        {{1, 2, 3, 4, 5}, 46, 3, {F, T, F, T, F}}, // x + w may equal the width
        {{1, 2, 3, 4, 5}, 0, 5, {T, T, T, T, F}},
        // A separator never starts a wrap: it stays at the end of the row.
        {{1, 2, 0, 3}, 0, 3, {T, F, T, F}},
    };
    for (const Case& c : cases)
    {
        SetIds(c.ids);
        EXPECT_EQ(bar->WrapButtons(c.nWidth), c.nRows) << c.nWidth;
        EXPECT_EQ(Wraps(), c.wraps) << c.nWidth;
    }
}

TEST_F(ToolBarTest, ContentSizeOfWrappedRows)
{
    SetIds({1, 2, 3, 4, 5});
    bar->WrapButtons(50);
    const int h = RowHeight();
    // Three rows of at most two 23-pixel buttons after the start offset of 1; rows 5 apart.
    EXPECT_EQ(bar->CalcContentSize(FALSE), CSize(47, 3 * h + 2 * 5));
    bar->WrapButtons(0x7FFF);
    EXPECT_EQ(bar->CalcContentSize(FALSE), CSize(1 + 5 * 23, h));
}

TEST_F(ToolBarTest, WrapToLengthFindsTheNarrowestWidthOfTheRows)
{
    SetIds({1, 2, 3, 4, 5});
    // 100 pixels hold four buttons: two rows; the narrowest width with two rows holds three.
    bar->WrapToLength(100, FALSE);
    EXPECT_EQ(Wraps(), (std::vector<BOOL>{FALSE, FALSE, TRUE, FALSE, FALSE}));
}

TEST_F(ToolBarTest, ArrangesARowAndSkipsDoubleSeparators)
{
    SetIds({1, 0, 0, 2});
    Resize(200, 30);
    CRect rectClient;
    bar->GetClientRect(&rectClient);
    bar->ArrangeButtons();
    const int h = rectClient.Height();
    EXPECT_EQ(RectOf(0), CRect(1, 0, 24, h));
    EXPECT_EQ(RectOf(1), CRect(24, 0, 32, h)); // a separator is 8 wide
    EXPECT_TRUE(RectOf(2).IsRectEmpty());      // right after another one: no room, not drawn
    EXPECT_EQ(RectOf(3), CRect(32, 0, 55, h));
}

// Wrapped rows start five below the row height; each button is as high as its row, so a
// click on the second row finds the button there and not the one above it.
TEST_F(ToolBarTest, WrappedRowsStartFiveBelowTheRowHeightAndKeepToIt)
{
    SetIds({1, 2, 3});
    Resize(60, 100);
    bar->WrapButtons(50);
    bar->ArrangeButtons();
    const int h = RowHeight();
    EXPECT_EQ(RectOf(1).left, 24);
    EXPECT_EQ(RectOf(2).TopLeft(), CPoint(1, h + 5));
    EXPECT_EQ(RectOf(0), CRect(1, 0, 24, h));
    EXPECT_EQ(RectOf(1), CRect(24, 0, 47, h));
    EXPECT_EQ(RectOf(2), CRect(1, h + 5, 24, 2 * h + 5));
    EXPECT_EQ(bar->HitTest(CPoint(12, h + 10)), 2);
    EXPECT_EQ(bar->HitTest(CPoint(12, h + 2)), -1); // the gap between the rows
}

TEST_F(ToolBarTest, VerticalBarStacksButtons)
{
    bar->SetAlignment(CBRS_ALIGN_LEFT);
    ASSERT_FALSE(bar->IsHorizontal());
    SetIds({1, 2});
    Resize(30, 200);
    CRect rectClient;
    bar->GetClientRect(&rectClient);
    bar->ArrangeButtons();
    const int h = std::max(qvtpGlobalData.VertTextHeight, 22);
    EXPECT_EQ(RectOf(0), CRect(0, 1, rectClient.right, 1 + h));
    EXPECT_EQ(RectOf(1), CRect(0, 1 + h, rectClient.right, 1 + 2 * h));
    CSize sizeMin;
    bar->GetMinSize(sizeMin);
    EXPECT_EQ(sizeMin, CSize(16, 40));
}

TEST_F(ToolBarTest, ChevronHidesWhatDoesNotFit)
{
    SetIds({1, 2, 3, 4, 5, 6});
    bar->EnableCustomizeButton(TRUE, 9000, _T("Customize..."));
    Resize(100, 30);
    CRect rectClient;
    bar->GetClientRect(&rectClient);
    bar->ArrangeButtons();
    CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, bar->m_pCustomizeBtn);
    ASSERT_NE(pChevron, nullptr);
    const CRect rectChevron = pChevron->m_rect;
    EXPECT_EQ(rectChevron.right, rectClient.right - 1);
    EXPECT_EQ(rectChevron.top, 0);
    EXPECT_EQ(rectChevron.bottom, rectClient.bottom);
    const int cxChevron = rectClient.right - rectChevron.left;
    ASSERT_GT(cxChevron, 0);
    // Button i ends at 1 + 23 (i + 1); it stays when that is not past 100 - chevron width.
    int nShown = 0;
    for (int i = 0; i < 6; i++)
    {
        const BOOL bFits = 1 + 23 * (i + 1) <= rectClient.right - cxChevron;
        EXPECT_EQ(bar->GetButton(i)->m_bIsHidden, !bFits) << i;
        nShown += bFits;
    }
    EXPECT_EQ(pChevron->GetInvisibleButtons().GetCount(), 6 - nShown);
    EXPECT_EQ(pChevron->GetInvisibleButtons().GetHead(), bar->GetButton(nShown));
}

TEST_F(ToolBarTest, ChevronWithoutCommandGivesWayWhenNothingIsHidden)
{
    // Four buttons end at 93: the last may use the chevron's place, and the chevron, with
    // no command and nothing hidden, disappears. The window is 104 wide for a client area
    // 95 wide (borders 1 and 1, gripper 7).
    SetIds({1, 2, 3, 4});
    bar->EnableCustomizeButton(TRUE, 0, _T(""));
    Resize(104, 30);
    CRect rectClient;
    bar->GetClientRect(&rectClient);
    ASSERT_EQ(rectClient.Width(), 95);
    bar->ArrangeButtons();
    for (int i = 0; i < 4; i++)
        EXPECT_FALSE(bar->GetButton(i)->m_bIsHidden) << i;
    EXPECT_TRUE(bar->m_pCustomizeBtn->m_rect.IsRectEmpty());
    EXPECT_TRUE(bar->m_pCustomizeBtn->m_bIsHidden);
}

TEST_F(ToolBarTest, InARebarTheBandTakesTheBarsSizes)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&icc);
    CQVTPReBar rebar;
    ASSERT_TRUE(rebar.CWnd::CreateEx(0, REBARCLASSNAME, _T(""), WS_CHILD | WS_VISIBLE, 0, 0, 300, 40, parent.m_hWnd,
                                     reinterpret_cast<HMENU>(50)));
    TestBar banded;
    ASSERT_TRUE(banded.CreateToolBar(&rebar, WS_CHILD | WS_VISIBLE | CBRS_TOP, 51));
    const UINT ids[] = {1, 2, 3};
    ASSERT_TRUE(banded.SetButtons(ids, 3));
    REBARBANDINFO info = {};
    info.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
    info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE;
    info.hwndChild = banded.m_hWnd;
    info.cxMinChild = 10;
    info.cyMinChild = 10;
    ASSERT_TRUE(rebar.SendMessage(RB_INSERTBAND, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)));

    banded.AdjustLayout();
    info = {};
    info.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
    info.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
    ASSERT_TRUE(rebar.SendMessage(RB_GETBANDINFO, 0, reinterpret_cast<LPARAM>(&info)));
    // The global button width; three 23-pixel buttons after the 1-pixel start, with the
    // margins (1 each) and the 7-pixel gripper; a row high with the margins and the
    // bottom border line of CBRS_TOP.
    EXPECT_EQ(info.cxMinChild, 23u);
    EXPECT_EQ(info.cxIdeal, 1u + 3 * 23 + 1 + 1 + 7);
    EXPECT_EQ(info.cyMinChild, (UINT)RowHeight() + 3);
    banded.DestroyWindow();
    rebar.DestroyWindow();
}

TEST_F(ToolBarTest, TextLabelsMakeTallerRows)
{
    SetIds({1, 0, 2});
    bar->GetButton(0)->m_strText = _T("Cut");
    bar->GetButton(2)->m_strText = _T("Copy");
    bar->EnableTextLabels(TRUE);
    EXPECT_TRUE(bar->GetButton(0)->m_bTextBelow);
    EXPECT_FALSE(bar->GetButton(1)->m_bTextBelow);
    // The label's line below a 22-pixel button and one pixel between.
    CClientDC dc(bar.get());
    CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
    CRect rectText(0, 0, 200, 50);
    dc.DrawText(_T("Cut"), rectText, DT_CALCRECT | DT_CENTER);
    dc.SelectObject(pOld);
    const int nExpected = 22 + rectText.Height() + 1;
    EXPECT_EQ(bar->CalcMaxButtonHeight(), nExpected);
    EXPECT_TRUE(bar->m_bLabelsTooHigh);
    bar->CalcLayoutSize(-1, CQVTPToolBar::LayoutHorz);
    EXPECT_EQ(bar->GetRowHeight(), nExpected);
}

TEST_F(ToolBarTest, StretchedBarTakesItsParentsLengthUpToTheLimit)
{
    SetIds({1, 2});
    EXPECT_GE(bar->CalcLayoutSize(-1, CQVTPToolBar::LayoutHorz | CQVTPToolBar::LayoutStretch).cx, 0x7FFF);
    // Not in a dock bar: the bar stretches over its parent (400 wide).
    bar->AdjustLayout();
    CRect rect;
    bar->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 400);
    bar->SetMaxStretchLength(300);
    bar->AdjustLayout();
    bar->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 300);
}

// ---- painting ---------------------------------------------------------------------------------

namespace
{
class ToolBarPaint : public ToolBarTest
{
protected:
    // Paints the bar into a bitmap of its client size.
    std::unique_ptr<Canvas> Paint()
    {
        CRect rect;
        bar->GetClientRect(&rect);
        std::unique_ptr<Canvas> c(new Canvas(rect.Width(), rect.Height()));
        bar->DoPaint(c->pdc());
        return c;
    }
    COLORREF CentreOf(const Canvas& c, int i)
    {
        const CPoint p = RectOf(i).CenterPoint();
        return c.Color(p.x, p.y);
    }
    void Load(UINT uiCold, UINT uiDisabled)
    {
        ASSERT_TRUE(bar->LoadToolBar(kBar, uiCold, 0, FALSE, uiDisabled));
        Resize(200, 30);
        bar->ArrangeButtons();
    }
};
} // namespace

TEST_F(ToolBarPaint, IdleButtonsUseTheColdStripHotOnesTheNormal)
{
    Load(kCold, kDisabled);
    bar->Highlight(2);
    auto c = Paint();
    EXPECT_EQ(CentreOf(*c, 0), kDarkRed);
    EXPECT_EQ(CentreOf(*c, 2), kGreen);
    EXPECT_EQ(CentreOf(*c, 3), RGB(0, 0, 128));
}

TEST_F(ToolBarPaint, DisabledButtonsUseTheDisabledStrip)
{
    Load(kCold, kDisabled);
    bar->SetButtonStyle(3, CQVTPToolbarButton::StyleDisabled);
    auto c = Paint();
    EXPECT_EQ(CentreOf(*c, 3), kTeal);
    // In customization mode nothing is disabled.
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    auto c2 = Paint();
    EXPECT_EQ(CentreOf(*c2, 3), RGB(0, 0, 128));
}

TEST_F(ToolBarPaint, WithoutDisabledStripDisabledButtonsAreGrayed)
{
    Load(0, 0);
    bar->SetButtonStyle(3, CQVTPToolbarButton::StyleDisabled);
    auto c = Paint();
    EXPECT_EQ(CentreOf(*c, 0), kRed); // no cold strip: the normal one
    EXPECT_NE(CentreOf(*c, 3), kBlue);
    EXPECT_NE(CentreOf(*c, 3), pinned::BarFace);
    bar->m_bGrayDisabled = FALSE;
    auto c2 = Paint();
    EXPECT_EQ(CentreOf(*c2, 3), kBlue);
}

// A disabled, idle button of a bar with a cold strip but no disabled strip is drawn from the
// cold strip (grayed when the bar grays disabled images).
TEST_F(ToolBarPaint, WithoutDisabledStripADisabledButtonTakesTheColdStrip)
{
    Load(kCold, 0);
    bar->SetButtonStyle(3, CQVTPToolbarButton::StyleDisabled);
    bar->m_bGrayDisabled = FALSE;
    auto c = Paint();
    EXPECT_EQ(CentreOf(*c, 3), RGB(0, 0, 128)) << "the cold image, not the normal blue";
}

TEST_F(ToolBarPaint, LockedBarDrawsFromItsOwnStrips)
{
    ASSERT_TRUE(bar->LoadToolBar(kBar, kCold, 0, TRUE, kDisabled));
    Resize(200, 30);
    bar->ArrangeButtons();
    bar->SetButtonStyle(2, CQVTPToolbarButton::StyleDisabled);
    auto c = Paint();
    EXPECT_EQ(CentreOf(*c, 0), kDarkRed);
    EXPECT_EQ(CentreOf(*c, 2), kTeal);
}

// On a screen drawn at 150 % the images are drawn half as large again, and the buttons grow
// with them: a (16 + 6) x (15 + 6) button becomes 33 x 32 (22 x 1.5 + 0.5 and 21 x 1.5 + 0.5,
// truncated) and its 24 x 23 image stands inside it, for a bar with its own strips as for a
// bar on the shared ones.
TEST_F(ToolBarPaint, AtAScreenScaleTheButtonsGrowWithTheirImages)
{
    const double dOldScale = qvtpGlobalData.ImageScale;
    const BOOL bOldScaling = qvtpGlobalData.IsImageScalingOn;
    qvtpGlobalData.ImageScale = 1.5;
    qvtpGlobalData.IsImageScalingOn = TRUE;
    for (const BOOL bLocked : {TRUE, FALSE})
    {
        SCOPED_TRACE(bLocked ? "own strips" : "shared strips");
        TestBar scaled;
        ASSERT_TRUE(scaled.CreateToolBar(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        ASSERT_TRUE(scaled.LoadToolBar(kBar, 0, 0, bLocked, 0));
        scaled.SetWindowPos(NULL, 0, 0, 200, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        scaled.ArrangeButtons();
        EXPECT_EQ(scaled.GetButtonSize(), CSize(33, 32));

        Canvas c(200, 40);
        scaled.DoPaint(c.pdc());
        CRect rectRed(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 200; x++)
                if (c.Color(x, y) == kRed)
                    rectRed = CRect(std::min<int>(rectRed.left, x), std::min<int>(rectRed.top, y),
                                    std::max<int>(rectRed.right, x + 1), std::max<int>(rectRed.bottom, y + 1));
        const CRect rectButton = scaled.GetButton(0)->m_rect;
        EXPECT_EQ(rectButton.Width(), 33);
        EXPECT_EQ(rectRed.Size(), CSize(24, 23));
        CRect rectInside;
        rectInside.IntersectRect(rectRed, rectButton);
        EXPECT_EQ(rectInside, rectRed) << "the image stands inside its button";
        scaled.DestroyWindow();
    }
    qvtpGlobalData.ImageScale = dOldScale;
    qvtpGlobalData.IsImageScalingOn = bOldScaling;
}

TEST_F(ToolBarPaint, BackgroundAndSeparatorComeFromTheTheme)
{
    Load(0, 0);
    auto c = Paint();
    // The base theme fills the bar face and draws the separator as a shadow line.
    EXPECT_EQ(c->Color(150, 2), pinned::BarFace);
    const CRect rectSep = RectOf(1);
    bool bShadow = false;
    for (int x = rectSep.left; x < rectSep.right; x++)
        bShadow |= c->Color(x, rectSep.CenterPoint().y) == pinned::BarShadow;
    EXPECT_TRUE(bShadow);
}

TEST_F(ToolBarPaint, ChevronIsNotFramedInCustomizationButASelectedButtonIs)
{
    Load(0, 0);
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    CQVTPToolBar::Statics().pSelectedToolbar = bar.get();
    bar->m_iSelected = 2;
    auto c = Paint();
    const CRect r = RectOf(2);
    EXPECT_EQ(c->Color(r.left, r.top), pinned::BarText);
    EXPECT_EQ(c->Color(r.left + 1, r.top + 1), pinned::BarText);
    EXPECT_EQ(c->Color(r.right - 1, r.bottom - 1), pinned::BarText);
}

namespace
{
class ToolBarPaintVS2012 : public ToolBarPaint
{
protected:
    void SetUp() override
    {
        ToolBarPaint::SetUp();
        CQVTPVisualManager::DestroyInstance(FALSE);
        CQVTPVisualManagerVS2012::Style = 1; // dark
        theme = new CQVTPVisualManagerVS2012;
    }
    void TearDown() override
    {
        CQVTPVisualManagerVS2012::Style = 0;
        ToolBarPaint::TearDown();
    }
    CQVTPVisualManagerVS2012* theme = nullptr;
};
} // namespace

TEST_F(ToolBarPaintVS2012, StripsAndThemeBackground)
{
    ASSERT_EQ(CQVTPVisualManager::GetInstance(), theme);
    Load(kCold, kDisabled);
    bar->SetButtonStyle(2, CQVTPToolbarButton::StyleDisabled);
    auto c = Paint();
    EXPECT_EQ(CentreOf(*c, 0), kDarkRed);
    EXPECT_EQ(CentreOf(*c, 2), kTeal);
    // The dark bar background is not the base theme's face and is dark.
    const COLORREF bg = c->Color(150, 2);
    EXPECT_NE(bg, pinned::BarFace);
    EXPECT_LT(GetRValue(bg) + GetGValue(bg) + GetBValue(bg), 3 * 128);
}

// ---- in a dock row ------------------------------------------------------------------------

TEST(ToolBarInARow, TheRowTakesTheBarsThickness)
{
    CQVTPToolBar::Statics().Reset();
    qvtp_test::TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(600, 200, 500));
    CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 40);
    ASSERT_NE(pRow, nullptr);
    CQVTPToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(&frame.m_dockTop, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    const UINT ids[] = {1, 2, 3};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    CRect rect(0, 0, 100, 40);
    frame.m_dockTop.ClientToScreen(&rect);
    pRow->AddBar(&bar, &rect);
    ASSERT_EQ(bar.GetDockBarRow(), pRow);
    bar.AdjustLayout();
    // The buttons' row, the top and bottom margins (1 each) and the bottom border line.
    EXPECT_EQ(pRow->GetRowHeight(), std::max(qvtpGlobalData.TextHeight, 22) + 3);
    bar.DestroyWindow();
    CQVTPToolBar::Statics().Reset();
}

namespace
{
// A theme that asks for round toolbars.
class RoundTheme : public CQVTPVisualManager
{
public:
    BOOL IsToolbarRoundShape(CQVTPToolBar* /*pToolBar*/) override { return TRUE; }
};
} // namespace

TEST(ToolBarInARow, RoundThemesGiveDockedBarsRoundCorners)
{
    CQVTPToolBar::Statics().Reset();
    CQVTPVisualManager::DestroyInstance(FALSE);
    new RoundTheme;
    ASSERT_NE(dynamic_cast<RoundTheme*>(CQVTPVisualManager::GetInstance()), nullptr);
    qvtp_test::TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(600, 200, 500));
    CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 40);
    CQVTPToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(&frame.m_dockTop, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    const UINT ids[] = {1, 2, 3};
    ASSERT_TRUE(bar.SetButtons(ids, 3));

    // Not in a dock bar yet: no region.
    bar.OnVisualManagerChanged();
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(bar.m_hWnd, hRgn), ERROR);

    CRect rect(0, 0, 100, 40);
    frame.m_dockTop.ClientToScreen(&rect);
    pRow->AddBar(&bar, &rect);
    bar.OnVisualManagerChanged();
    ASSERT_NE(::GetWindowRgn(bar.m_hWnd, hRgn), ERROR);
    CRect rectWindow;
    bar.GetWindowRect(&rectWindow);
    // The corner pixel is cut off, the middle of the edge is not.
    EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
    EXPECT_TRUE(::PtInRegion(hRgn, rectWindow.Width() / 2, 0));
    EXPECT_FALSE(::PtInRegion(hRgn, rectWindow.Width() - 1, rectWindow.Height() - 1));
    ::DeleteObject(hRgn);
    bar.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    CQVTPToolBar::Statics().Reset();
}

// ---- the bar in its hosts, and what creation takes from the frame --------------------------------

namespace
{
CSize WindowSize(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect.Size();
}

CSize ClientSize(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetClientRect(&rect);
    return rect.Size();
}

struct ToolBarHosts : testing::Test
{
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        site = new CQVTPFrameWnd; // frees itself with its window
        ASSERT_TRUE(site->Create(NULL, _T("Site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
    }
    void TearDown() override
    {
        site->DestroyWindow();
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        docks.clear();
        CQVTPToolBarImages::s_bRightToLeft = FALSE;
        CQVTPToolBar::Statics().Reset();
    }
    // A new bar made inside a mini frame of the site; the mini frame frees itself with its window.
    CQVTPMiniFrameWnd* FloatInAMiniFrame(CQVTPToolBar& bar)
    {
        CQVTPMiniFrameWnd* pMini = new CQVTPMiniFrameWnd;
        if (!pMini->CreateEx(0, _T(""), WS_POPUP, CRect(400, 300, 600, 420), site))
            return nullptr;
        bar.SetDockSite(site);
        if (!bar.CreateToolBar(pMini, WS_CHILD | WS_VISIBLE | CBRS_TOP))
            return nullptr;
        pMini->AddControlBar(&bar);
        return pMini;
    }
    // The site's top dock bar (id 0xE81B), where DockControlBarToEdge puts bars.
    bool AddTopDockBar()
    {
        docks.emplace_back(new CQVTPDockBar);
        if (!docks.back()->Create(CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), site, 0xE81B))
            return false;
        site->m_dockManager.AddControlBar(docks.back().get());
        site->RecalcLayout();
        return true;
    }
    CQVTPFrameWnd* site = nullptr;
    std::vector<std::unique_ptr<CQVTPDockBar>> docks; // outlive the frame's window
};
} // namespace

TEST_F(ToolBarHosts, APageOfATabWindowFillsThePageArea)
{
    CQVTPTabWnd tabs;
    ASSERT_TRUE(tabs.Create(0, CRect(0, 0, 300, 200), site, 1, CQVTPBaseTabWnd::LOCATION_BOTTOM));
    ASSERT_FALSE(tabs.m_rectWndArea.IsRectEmpty());
    TestBar bar;
    ASSERT_TRUE(bar.CreateToolBar(&tabs, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    const UINT ids[] = {1, 2};
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    bar.AdjustLayout();
    // Not the two buttons' length: the page area's size.
    EXPECT_EQ(WindowSize(&bar), tabs.m_rectWndArea.Size());
    bar.DestroyWindow();
    tabs.DestroyWindow();
}

TEST_F(ToolBarHosts, AFloatingBarsFrameFollowsItsSize)
{
    TestBar bar;
    CQVTPMiniFrameWnd* pMini = FloatInAMiniFrame(bar);
    ASSERT_NE(pMini, nullptr);
    const UINT ids[] = {1, 2, 3};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    bar.AdjustLayout();
    const CSize sizePlain = WindowSize(&bar);
    EXPECT_EQ(ClientSize(pMini), sizePlain);
    // Text labels make the bar taller; the frame's client area takes the new size.
    for (int i = 0; i < 3; i++)
        bar.GetButton(i)->m_strText = _T("Label");
    bar.EnableTextLabels(TRUE);
    EXPECT_GT(WindowSize(&bar).cy, sizePlain.cy);
    EXPECT_EQ(ClientSize(pMini), WindowSize(&bar));
    pMini->DestroyWindow();
}

// A floating bar wrapped into one button a row: the short labels sit in the middle of the
// row the longest label makes; docked, the same rows start at the left.
TEST_F(ToolBarHosts, FloatingLabelRowsAreCentredDockedOnesAreNot)
{
    TestBar bar;
    CQVTPMiniFrameWnd* pMini = FloatInAMiniFrame(bar);
    ASSERT_NE(pMini, nullptr);
    const UINT ids[] = {1, 2};
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    bar.GetButton(0)->m_strText = _T("A much longer label");
    bar.GetButton(1)->m_strText = _T("B");
    bar.EnableTextLabels(TRUE);
    bar.WrapToLength(0, FALSE);
    ASSERT_TRUE(bar.GetButton(0)->m_bWrap) << "one button a row";
    const CRect rectLong = bar.GetButton(0)->m_rect;
    bar.SetWindowPos(NULL, 0, 0, rectLong.right + 1, rectLong.Height() * 2 + 10, SWP_NOMOVE | SWP_NOZORDER);
    bar.ArrangeButtons();
    ASSERT_TRUE(bar.IsFloating());
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    const CRect rectShort = bar.GetButton(1)->m_rect;
    ASSERT_LT(rectShort.Width(), rectLong.Width() / 2);
    const int nLeftGap = rectShort.left - rectClient.left, nRightGap = rectClient.right - rectShort.right;
    EXPECT_LE(abs(nLeftGap - nRightGap), 2) << "left " << nLeftGap << ", right " << nRightGap;

    // The same bar in a row of the frame's top dock bar: no centring.
    ASSERT_TRUE(AddTopDockBar());
    bar.EnableDocking(CBRS_ALIGN_ANY);
    site->DockControlBarToEdge(&bar, 0xE81B, NULL);
    ASSERT_FALSE(bar.IsFloating());
    bar.GetButton(0)->m_bWrap = TRUE;
    bar.ArrangeButtons();
    EXPECT_EQ(bar.GetButton(1)->m_rect.left, 1) << "the start offset only";
    bar.DestroyWindow();
}

TEST_F(ToolBarHosts, UserDefinedBarsHaveIdsInTheFramesRange)
{
    site->m_Impl.m_uiUserToolbarFirst = 0xE828 + 10;
    site->m_Impl.m_uiUserToolbarLast = 0xE828 + 19;
    struct Case
    {
        UINT uiID;
        BOOL bUserDefined;
    } cases[] = {{0xE828 + 9, FALSE}, {0xE828 + 10, TRUE}, {0xE828 + 19, TRUE}, {0xE828 + 20, FALSE}};
    for (const Case& c : cases)
    {
        TestBar bar;
        ASSERT_TRUE(bar.CreateToolBar(site, WS_CHILD | CBRS_TOP, c.uiID));
        EXPECT_EQ(bar.IsUserDefined(), c.bUserDefined) << std::hex << c.uiID;
        bar.DestroyWindow();
    }
    // Without user toolbars in the frame, and without a toolkit frame, none is.
    site->m_Impl.m_uiUserToolbarFirst = site->m_Impl.m_uiUserToolbarLast = (UINT)-1;
    TestBar bar;
    ASSERT_TRUE(bar.CreateToolBar(site, WS_CHILD | CBRS_TOP, 0xE828 + 10));
    EXPECT_FALSE(bar.IsUserDefined());
    bar.DestroyWindow();
    CFrameWnd* pPlain = new CFrameWnd;
    ASSERT_TRUE(pPlain->Create(NULL, _T("Plain"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    TestBar lone;
    ASSERT_TRUE(lone.CreateToolBar(pPlain, WS_CHILD | CBRS_TOP, 0xE828 + 10));
    EXPECT_FALSE(lone.IsUserDefined());
    lone.DestroyWindow();
    pPlain->DestroyWindow();
}

// The Add or Remove Buttons menu's "Reset Toolbar" item: a user-defined bar has no resource to
// go back to, so its item is greyed; a bar of the application keeps it.
TEST_F(ToolBarHosts, TheResetItemOfAUserDefinedBarIsGreyed)
{
    site->m_Impl.m_uiUserToolbarFirst = 0xE828 + 10;
    site->m_Impl.m_uiUserToolbarLast = 0xE828 + 19;
    struct Case
    {
        UINT uiID;
        BOOL bEnabled;
    } cases[] = {{0xE828 + 9, TRUE}, {0xE828 + 10, FALSE}};
    for (const Case& c : cases)
    {
        TestBar bar;
        ASSERT_TRUE(bar.CreateToolBar(site, WS_CHILD | CBRS_TOP, c.uiID));
        CQVTPCustomizeMenuButton::CurrentToolbar = &bar;
        CQVTPCustomizeMenuButton reset((UINT)-20, NULL, -1, _T("&Reset Toolbar"));
        reset.SetCustomizeItem(CQVTPCustomizeMenuButton::ResetItem, TRUE);
        EXPECT_EQ(reset.m_bIsEnabled, c.bEnabled) << std::hex << c.uiID;
        EXPECT_FALSE(reset.m_bIsChecked);
        CQVTPCustomizeMenuButton::CurrentToolbar = NULL;
        bar.DestroyWindow();
    }
    site->m_Impl.m_uiUserToolbarFirst = site->m_Impl.m_uiUserToolbarLast = (UINT)-1;
}

TEST_F(ToolBarHosts, StripsMirrorWhenTheFrameLaysOutRightToLeft)
{
    for (BOOL bRTL : {TRUE, FALSE})
    {
        if (bRTL)
            site->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        else
            site->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
        CQVTPToolBarImages::s_bRightToLeft = !bRTL;
        TestBar bar;
        ASSERT_TRUE(bar.CreateToolBar(site, WS_CHILD | CBRS_TOP));
        EXPECT_EQ(CQVTPToolBarImages::s_bRightToLeft, bRTL);
        bar.DestroyWindow();
    }
}

TEST_F(ToolBarHosts, TheMarkerPenTakesTheBarTextColour)
{
    const COLORREF clrSaved = qvtpGlobalData.ColorBarText;
    qvtpGlobalData.ColorBarText = RGB(10, 20, 30);
    TestBar bar;
    ASSERT_TRUE(bar.CreateToolBar(site, WS_CHILD | CBRS_TOP));
    LOGPEN lp = {};
    ASSERT_TRUE(bar.m_penMarker.GetLogPen(&lp));
    EXPECT_EQ(lp.lopnStyle, (UINT)PS_SOLID);
    EXPECT_EQ(lp.lopnWidth.x, 1);
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));
    // A new theme: the pen is made again in the colour of now.
    qvtpGlobalData.ColorBarText = RGB(200, 100, 50);
    bar.OnVisualManagerChanged();
    ASSERT_TRUE(bar.m_penMarker.GetLogPen(&lp));
    EXPECT_EQ(lp.lopnColor, RGB(200, 100, 50));
    bar.DestroyWindow();
    EXPECT_EQ(bar.m_penMarker.GetSafeHandle(), nullptr);
    qvtpGlobalData.ColorBarText = clrSaved;
}

namespace
{
// The rows of a button's rectangle in which its label leaves ink on the bar's face.
int LabelInkRows(CQVTPToolBar& bar, const CRect& rectButton)
{
    CRect rect;
    bar.GetClientRect(&rect);
    Canvas c(rect.Width(), rect.Height());
    bar.DoPaint(c.pdc());
    CRect rectSeen;
    rectSeen.IntersectRect(rectButton, rect);
    int rows = 0;
    for (int y = rectSeen.top; y < rectSeen.bottom; y++)
    {
        const COLORREF face = c.Color(rectSeen.left + 1, y);
        for (int x = rectSeen.left + 2; x < rectSeen.right - 2; x++)
            if (c.Color(x, y) != face)
            {
                rows++;
                break;
            }
    }
    return rows;
}

int LabelHeight(LPCTSTR lpszText)
{
    CWindowDC dc(NULL);
    CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
    CRect rectText(0, 0, 200, 50);
    dc.DrawText(lpszText, rectText, DT_CALCRECT | DT_CENTER);
    dc.SelectObject(pOld);
    return rectText.Height();
}
} // namespace

// The user picks a larger menu font: the system tells the frame, the frame tells its bars, and
// a bar's labels are measured and painted with the toolkit's fonts made again from it.
TEST_F(ToolBarHosts, ANewMenuFontReachesTheLabelsOfABarInTheFrame)
{
    ASSERT_TRUE(AddTopDockBar());
    TestBar bar;
    ASSERT_TRUE(bar.CreateToolBar(site, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    const UINT ids[] = {1, 2};
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    for (int i = 0; i < 2; i++)
        bar.GetButton(i)->m_strText = _T("Label");
    bar.EnableDocking(CBRS_ALIGN_ANY);
    site->DockControlBarToEdge(&bar, 0xE81B, NULL);
    bar.EnableTextLabels(TRUE);
    ASSERT_NE(bar.GetDockBarRow(), nullptr);
    const int nHeightBefore = bar.GetButton(0)->m_rect.Height();
    const int nInkBefore = LabelInkRows(bar, bar.GetButton(0)->m_rect);
    ASSERT_GT(nInkBefore, 0) << "the label is painted";
    LOGFONT lfBefore = {};
    qvtpGlobalData.FontRegular.GetLogFont(&lfBefore);

    qvtp_test::TallerMenuFont taller(6);
    ASSERT_TRUE(taller.IsSet());
    site->SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, reinterpret_cast<LPARAM>(_T("WindowMetrics")));

    LOGFONT lfAfter = {};
    qvtpGlobalData.FontRegular.GetLogFont(&lfAfter);
    EXPECT_GT(abs(lfAfter.lfHeight), abs(lfBefore.lfHeight)) << "the toolkit's fonts are made again";
    // A 22-pixel button, one pixel, then the label's line in the new font.
    const CRect rectButton = bar.GetButton(0)->m_rect;
    EXPECT_EQ(rectButton.Height(), 22 + LabelHeight(_T("Label")) + 1);
    EXPECT_GT(rectButton.Height(), nHeightBefore);
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    EXPECT_GE(rectClient.bottom, rectButton.bottom) << "the bar grows to hold its buttons";
    EXPECT_GT(LabelInkRows(bar, rectButton), nInkBefore) << "the label is painted in the taller font";
    bar.DestroyWindow();
}
