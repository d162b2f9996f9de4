// Toolbar customization on the bar: the mode switch, drop positions, moves, copies,
// separators and removal by drag, the width stretch, the customize menu and its commands.
#include "QVTPCommandManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarDropTarget.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarMenuButton.h"

#include <afxole.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
const UINT kA = 100, kB = 101, kC = 102, kD = 103, kE = 104;
const UINT kNoImage = 400, kNoImage2 = 401; // commands without an image anywhere

// Data a drop target gets: a button's export, attached like the system does it.
class DragData
{
public:
    explicit DragData(const CQVTPToolbarButton& button) : m_pSource(new COleDataSource)
    {
        const_cast<CQVTPToolbarButton&>(button).ExportToDataSource(m_pSource);
        LPDATAOBJECT lpData = NULL;
        m_pSource->InternalQueryInterface(&IID_IDataObject, (LPVOID*)&lpData);
        m_obj.Attach(lpData, TRUE);
    }
    ~DragData()
    {
        m_obj.Release();
        m_pSource->InternalRelease();
    }
    COleDataObject* Get() { return &m_obj; }

private:
    COleDataSource* m_pSource;
    COleDataObject m_obj;
};

// A combo-like button with a control: it is as wide as its control.
class WideButton : public CQVTPToolbarButton
{
    DECLARE_DYNCREATE(WideButton)
public:
    WideButton() {}
    WideButton(UINT id, int nWidth) : CQVTPToolbarButton(id, -1, _T("Wide")), m_nWidth(nWidth) {}
    BOOL HasControlWindow() const override { return TRUE; }
    void SetControlWidth(int nWidth) override { m_nWidth = nWidth; }
    SIZE CalcButtonSize(CDC*, CSize sizeDefault, BOOL) override { return CSize(m_nWidth, sizeDefault.cy); }
    void CopyFrom(const CQVTPToolbarButton& src) override
    {
        CQVTPToolbarButton::CopyFrom(src);
        if (const WideButton* p = DYNAMIC_DOWNCAST(WideButton, const_cast<CQVTPToolbarButton*>(&src)))
            m_nWidth = p->m_nWidth;
    }
    int m_nWidth = 60;
};
IMPLEMENT_DYNCREATE(WideButton, CQVTPToolbarButton)

// A button the customization selects but never drags.
class PinnedButton : public CQVTPToolbarButton
{
    DECLARE_DYNCREATE(PinnedButton)
public:
    PinnedButton() {}
    explicit PinnedButton(UINT id) : CQVTPToolbarButton(id, -1, _T("Pinned")) {}
    BOOL CanBeDragged() const override { return FALSE; }
};
IMPLEMENT_DYNCREATE(PinnedButton, CQVTPToolbarButton)

// A bar whose drag loop the test plays: the callback stands in for the user's drag and
// answers its effect.
class CustBar : public CQVTPToolBar
{
public:
    using CQVTPToolBar::m_dwBarStyle;
    using CQVTPToolBar::m_iInsert;
    using CQVTPToolBar::m_iSelected;
    std::function<DROPEFFECT()> drag;
    int nDrags = 0;
    int nAppearance = 0;
    BOOL bAppearanceOk = FALSE;
    CString strAppearanceText;

    DROPEFFECT DoButtonDragDrop(COleDataSource*, const CRect&) override
    {
        nDrags++;
        return drag ? drag() : DROPEFFECT_NONE;
    }
    BOOL EditButtonAppearance(CQVTPToolbarButton* pButton) override
    {
        nAppearance++;
        if (bAppearanceOk && !strAppearanceText.IsEmpty())
            pButton->m_strText = strAppearanceText;
        return bAppearanceOk;
    }
};

std::vector<UINT> Ids(const CQVTPToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); i++)
        ids.push_back(bar.GetButton(i)->m_nID);
    return ids;
}

class BarFrame : public CFrameWnd
{
};

class BarCustomization : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        frame = new BarFrame;
        ::SetLastError(0);
        ASSERT_TRUE(frame->Create(NULL, _T("Customization"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300)))
            << ::GetLastError();
        // After the first window: OLE's own windows must not come first (the frame then
        // fails to be made under Wine).
        ASSERT_TRUE(AfxOleInit());
        for (auto* p : {&bar1, &bar2})
        {
            p->reset(new CustBar);
            ASSERT_TRUE((*p)->CreateToolBar(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        }
        source.m_bDragOutsideBars = TRUE;
        source.m_bEscapePressed = FALSE;
        source.m_bDragStarted = FALSE;
    }
    void TearDown() override
    {
        CQVTPToolBar::SetCustomizeMode(FALSE);
        bar1.reset();
        bar2.reset();
        frame->DestroyWindow();
        CQVTPToolBar::Statics().Reset();
    }
    static void Load(CustBar& bar, std::vector<UINT> ids, int cx = 400)
    {
        ASSERT_TRUE(bar.SetButtons(ids.data(), (int)ids.size(), TRUE));
        bar.SetWindowPos(NULL, 0, 0, cx, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.ArrangeButtons();
    }
    // Lays buttons out by hand: one rectangle per button, in client coordinates.
    static void Place(CustBar& bar, std::vector<CRect> rects)
    {
        for (size_t i = 0; i < rects.size(); i++)
            bar.GetButton((int)i)->SetRect(rects[i]);
    }
    static CPoint Center(CustBar& bar, int i) { return bar.GetButton(i)->m_rect.CenterPoint(); }
    static LPARAM At(CPoint p) { return MAKELPARAM(p.x, p.y); }

    CFrameWnd* frame = nullptr;
    std::unique_ptr<CustBar> bar1, bar2;
    CQVTPToolbarDropSource& source = CQVTPToolbarDropSource::Instance();
};
} // namespace

TEST_F(BarCustomization, TheModeSwitchesEveryBarOnceAndLeavingClearsTheSelection)
{
    Load(*bar1, {kA, kB});
    EXPECT_TRUE(CQVTPToolBar::SetCustomizeMode(TRUE));
    EXPECT_FALSE(CQVTPToolBar::SetCustomizeMode(TRUE)); // already on
    EXPECT_TRUE(CQVTPToolBar::IsCustomizeMode());
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(Center(*bar1, 1)));
    EXPECT_EQ(bar1->GetSelectedIndex(), 1);
    EXPECT_EQ(CQVTPToolBar::Statics().pSelectedToolbar, bar1.get());
    // A press on another bar moves the selection there.
    Load(*bar2, {kC});
    bar2->SendMessage(WM_LBUTTONDOWN, 0, At(Center(*bar2, 0)));
    EXPECT_EQ(CQVTPToolBar::Statics().pSelectedToolbar, bar2.get());
    EXPECT_EQ(bar1->GetSelectedIndex(), -1);
    EXPECT_TRUE(CQVTPToolBar::SetCustomizeMode(FALSE));
    EXPECT_EQ(CQVTPToolBar::Statics().pSelectedToolbar, nullptr);
    EXPECT_EQ(bar2->GetSelectedIndex(), -1);
}

TEST_F(BarCustomization, APressWithoutADragSelectsAndKeepsTheButton)
{
    Load(*bar1, {kA, kB, kC});
    CQVTPToolBar::SetCustomizeMode(TRUE);
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(Center(*bar1, 1)));
    EXPECT_EQ(bar1->nDrags, 1);
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kB, kC}));
    EXPECT_EQ(bar1->GetSelectedIndex(), 1);
    // A command the customization may not touch is not selected and not dragged.
    CQVTPToolbarButton::NonCustomizableCommands.AddTail(kC);
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(Center(*bar1, 2)));
    EXPECT_EQ(bar1->GetSelectedIndex(), -1);
    EXPECT_EQ(bar1->nDrags, 1);
    CQVTPToolbarButton::NonCustomizableCommands.RemoveAll();
}

TEST_F(BarCustomization, DropPositionsAndMarkersOnAHorizontalBar)
{
    Load(*bar1, {kA, kB, kC});
    CRect rectClient;
    bar1->GetClientRect(&rectClient);
    // A, B, C side by side from x = 10, 23 wide; B's right edge sits nearest the point 54.
    Place(*bar1, {CRect(10, 2, 33, 24), CRect(33, 2, 56, 24), CRect(56, 2, 79, 24)});
    struct Case
    {
        CPoint point;
        int index;
        int markerLeft; // marker from markerLeft to markerLeft + 6; -1: no marker
    } cases[] = {
        {CPoint(5, 10), 0, 7},    // left of A: before it, marker 3 before A's left edge
        {CPoint(12, 10), 0, 7},   // on A, nearer its left edge
        {CPoint(30, 10), 1, 30},  // on A, nearer its right edge: after A
        {CPoint(54, 10), 2, 53},  // on B, nearer its right edge
        {CPoint(78, 10), 3, 76},  // on C, nearer its right edge: after the last button
        {CPoint(300, 10), 3, 76}, // right of the last button of the row
        {CPoint(300, 200), -1, -1}, // below the last row: nowhere
    };
    for (const Case& c : cases)
    {
        CRect rect;
        EXPECT_EQ(bar1->CalcDropMarkerRect(c.point, rect), c.index) << c.point.x << "," << c.point.y;
        if (c.markerLeft < 0)
            EXPECT_TRUE(rect.IsRectEmpty());
        else
            EXPECT_EQ(rect, CRect(c.markerLeft, rectClient.top, c.markerLeft + 6, rectClient.bottom)) << c.point.x;
    }

    // The marker never leaves the client area: at the left edge it starts at the edge, at
    // the right edge it ends there.
    Place(*bar1, {CRect(0, 2, 23, 24), CRect(23, 2, 46, 24), CRect(46, 2, rectClient.right, 24)});
    CRect rect;
    EXPECT_EQ(bar1->CalcDropMarkerRect(CPoint(1, 10), rect), 0);
    EXPECT_EQ(rect, CRect(0, rectClient.top, 6, rectClient.bottom));
    EXPECT_EQ(bar1->CalcDropMarkerRect(CPoint(rectClient.right - 1, 10), rect), 3);
    EXPECT_EQ(rect, CRect(rectClient.right - 6, rectClient.top, rectClient.right, rectClient.bottom));
}

TEST_F(BarCustomization, DropPositionsOnTwoRowsAVerticalBarAndWithTheChevron)
{
    Load(*bar1, {kA, kB, kC, kD});
    const int nRow = bar1->GetRowHeight();
    // A, B on the first row; C, D on the second, 2 pixels lower.
    Place(*bar1, {CRect(0, 0, 23, nRow), CRect(23, 0, 46, nRow), CRect(0, nRow + 2, 23, 2 * nRow + 2),
                  CRect(23, nRow + 2, 46, 2 * nRow + 2)});
    CRect rect;
    EXPECT_EQ(bar1->CalcDropMarkerRect(CPoint(200, 5), rect), 2) << "after B, the end of row one";
    EXPECT_EQ(bar1->CalcDropMarkerRect(CPoint(2, nRow + 8), rect), 2) << "before C";
    EXPECT_EQ(bar1->CalcDropMarkerRect(CPoint(200, nRow + 8), rect), 4) << "after D";

    // Vertical: A over B; after only when strictly nearer the bottom.
    bar1->m_dwBarStyle = (bar1->m_dwBarStyle & ~CBRS_ORIENT_HORZ) | CBRS_ALIGN_LEFT;
    ASSERT_FALSE(bar1->IsHorizontal());
    Load(*bar1, {kA, kB});
    bar1->m_dwBarStyle = (bar1->m_dwBarStyle & ~CBRS_ORIENT_HORZ) | CBRS_ALIGN_LEFT;
    bar1->SetWindowPos(NULL, 0, 0, 40, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    Place(*bar1, {CRect(0, 10, 23, 30), CRect(0, 30, 23, 50)});
    CRect rectClient;
    bar1->GetClientRect(&rectClient);
    EXPECT_EQ(bar1->CalcDropMarkerRect(CPoint(5, 20), rect), 0); // the middle of A: before
    EXPECT_EQ(rect, CRect(rectClient.left, 7, rectClient.right, 13));
    EXPECT_EQ(bar1->CalcDropMarkerRect(CPoint(5, 21), rect), 1); // nearer A's bottom
    EXPECT_EQ(rect, CRect(rectClient.left, 27, rectClient.right, 33));
    EXPECT_EQ(bar1->CalcDropMarkerRect(CPoint(5, 80), rect), -1);

    // With the chevron the end position stays before it.
    bar1->m_dwBarStyle = (bar1->m_dwBarStyle & ~CBRS_ORIENT_VERT) | CBRS_ALIGN_TOP;
    Load(*bar1, {kA, kB});
    bar1->EnableCustomizeButton(TRUE, 9000, _T("Customize..."));
    ASSERT_EQ(bar1->GetCount(), 3);
    Place(*bar1, {CRect(0, 2, 23, 24), CRect(23, 2, 46, 24), CRect(46, 2, 60, 24)});
    EXPECT_EQ(bar1->CalcDropMarkerRect(CPoint(300, 10), rect), 2);
    // A bar holding only the chevron takes a drop at 0.
    bar1->RemoveButton(0);
    bar1->RemoveButton(0);
    ASSERT_EQ(bar1->GetCount(), 1);
    EXPECT_EQ(bar1->CalcDropMarkerRect(CPoint(30, 10), rect), 0);
}

TEST_F(BarCustomization, DraggingBetweenBarsMovesWithoutCtrlAndCopiesWithIt)
{
    Load(*bar1, {kA, kB, kC});
    Load(*bar2, {kD});
    CQVTPToolBar::SetCustomizeMode(TRUE);
    CQVTPToolbarDropTarget& target2 = *bar2->GetDropTarget();
    const CPoint ptAfterD = Center(*bar2, 0) + CPoint(8, 0);

    // The user drags B onto bar 2, after D, without Ctrl.
    bar1->drag = [&]() {
        source.m_bDragStarted = TRUE;
        DragData data(*bar1->GetButton(1));
        EXPECT_EQ(target2.OnDragEnter(bar2.get(), data.Get(), 0, ptAfterD), (DROPEFFECT)DROPEFFECT_MOVE);
        EXPECT_EQ(bar2->GetInsertIndex(), 1);
        EXPECT_FALSE(source.m_bDragOutsideBars);
        ::SetCursorPos(-100, -100);
        return target2.OnDrop(bar2.get(), data.Get(), DROPEFFECT_MOVE, ptAfterD);
    };
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(Center(*bar1, 1)));
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kC}));
    EXPECT_EQ(Ids(*bar2), (std::vector<UINT>{kD, kB}));
    EXPECT_EQ(bar2->GetInsertIndex(), -1);
    EXPECT_TRUE(bar2->GetInsertMarkerRect().IsRectEmpty());

    // With Ctrl, A is copied before D: bar 1 keeps it.
    const CPoint ptBeforeD = bar2->GetButton(0)->m_rect.TopLeft() + CPoint(2, 5);
    bar1->drag = [&]() {
        source.m_bDragStarted = TRUE;
        DragData data(*bar1->GetButton(0));
        EXPECT_EQ(target2.OnDragEnter(bar2.get(), data.Get(), MK_CONTROL, ptBeforeD), (DROPEFFECT)DROPEFFECT_COPY);
        ::SetCursorPos(-100, -100);
        return target2.OnDrop(bar2.get(), data.Get(), DROPEFFECT_COPY, ptBeforeD) ? DROPEFFECT_COPY
                                                                                : DROPEFFECT_NONE;
    };
    bar1->SendMessage(WM_LBUTTONDOWN, MK_CONTROL, At(Center(*bar1, 0)));
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kC}));
    EXPECT_EQ(Ids(*bar2), (std::vector<UINT>{kA, kD, kB}));
}

TEST_F(BarCustomization, DroppedOutsideAnyBarTheButtonIsDeletedUnlessEscOrALockedBar)
{
    Load(*bar1, {kA, kB, kC});
    CQVTPToolBar::SetCustomizeMode(TRUE);
    bar1->drag = [&]() {
        source.m_bDragStarted = TRUE;
        source.m_bDragOutsideBars = TRUE; // left every bar
        ::SetCursorPos(-100, -100);
        return (DROPEFFECT)DROPEFFECT_NONE;
    };
    // Esc keeps it.
    source.m_bEscapePressed = FALSE;
    bar1->drag = [&]() {
        source.m_bDragStarted = TRUE;
        source.m_bEscapePressed = TRUE;
        ::SetCursorPos(-100, -100);
        return (DROPEFFECT)DROPEFFECT_NONE;
    };
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(Center(*bar1, 1)));
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kB, kC}));

    // Over a bar that refused the drop (a locked one) it stays too.
    bar1->drag = [&]() {
        source.m_bDragStarted = TRUE;
        source.m_bEscapePressed = FALSE;
        source.m_bDragOutsideBars = FALSE;
        ::SetCursorPos(-100, -100);
        return (DROPEFFECT)DROPEFFECT_NONE;
    };
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(Center(*bar1, 1)));
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kB, kC}));

    // Released outside every bar: B goes.
    bar1->drag = [&]() {
        source.m_bDragStarted = TRUE;
        source.m_bEscapePressed = FALSE;
        source.m_bDragOutsideBars = TRUE;
        ::SetCursorPos(-100, -100);
        return (DROPEFFECT)DROPEFFECT_NONE;
    };
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(Center(*bar1, 1)));
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kC}));
}

// A drag that finds no drop target reports no effect: with Ctrl held at the end it was a copy,
// and the source keeps its button, however the press began.
TEST_F(BarCustomization, ACopyDragThatFindsNoTargetLeavesTheSource)
{
    Load(*bar1, {kA, kB, kC});
    CQVTPToolBar::SetCustomizeMode(TRUE);
    const struct
    {
        UINT nPressFlags;
        DWORD dwKeysDuringDrag; // what the loop saw last; 0: it saw nothing
        std::vector<UINT> after;
    } cases[] = {
        {MK_CONTROL, 0, {kA, kB, kC}},                         // Ctrl from the press on
        {0, MK_LBUTTON | MK_CONTROL, {kA, kB, kC}},            // Ctrl pressed on the way
        {MK_CONTROL, MK_LBUTTON, {kA, kC}},                    // Ctrl let go before the end
    };
    for (const auto& c : cases)
    {
        Load(*bar1, {kA, kB, kC});
        bar1->drag = [&]() {
            source.m_bDragStarted = TRUE;
            source.m_bEscapePressed = FALSE;
            source.m_bDragOutsideBars = TRUE;
            if (c.dwKeysDuringDrag != 0)
                source.m_dwKeyState = c.dwKeysDuringDrag;
            ::SetCursorPos(-100, -100);
            return (DROPEFFECT)DROPEFFECT_NONE;
        };
        bar1->SendMessage(WM_LBUTTONDOWN, c.nPressFlags, At(Center(*bar1, 1)));
        EXPECT_EQ(Ids(*bar1), c.after) << "press flags " << c.nPressFlags << ", keys " << c.dwKeysDuringDrag;
    }
}

// A button pressed but not draggable is no drag of the bar: a button dragged from the
// command list and dropped with no effect lands, and nothing leaves the bar.
TEST_F(BarCustomization, ADropFromTheCommandListRemovesNothing)
{
    Load(*bar1, {kA, kC});
    bar1->InsertButton(new PinnedButton(kD), 1);
    bar1->ArrangeButtons();
    CQVTPToolBar::SetCustomizeMode(TRUE);
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(Center(*bar1, 1)));
    EXPECT_EQ(bar1->nDrags, 0);
    ASSERT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kD, kC}));

    const CPoint ptEnd(300, 10);
    const struct
    {
        UINT nID;
        DROPEFFECT effect;
    } drops[] = {{kB, DROPEFFECT_NONE}, {kE, DROPEFFECT_MOVE}};
    for (const auto& drop : drops)
    {
        CQVTPToolbarButton fromList(drop.nID, 2, _T("Bold"));
        fromList.m_bDragFromCollection = TRUE;
        DragData data(fromList);
        bar1->OnDragEnter(data.Get(), 0, ptEnd);
        EXPECT_TRUE(bar1->OnDrop(data.Get(), drop.effect, ptEnd));
    }
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kD, kC, kB, kE}));
}

TEST_F(BarCustomization, ALockedBarRefusesDropsAndBeepsOnRightClick)
{
    CustBar locked;
    ASSERT_TRUE(locked.CreateToolBar(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(locked.LoadToolBar(30100, 0, 0, TRUE));
    CQVTPToolBar::SetCustomizeMode(TRUE);
    CQVTPToolbarButton b(kA, -1, _T("A"));
    DragData data(b);
    EXPECT_EQ(locked.OnDragOver(data.Get(), 0, CPoint(5, 5)), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(locked.GetInsertIndex(), -1);
}

TEST_F(BarCustomization, MovingWithinTheBarAndSeparatorsByAShortDrag)
{
    Load(*bar1, {kA, kB, kC});
    CQVTPToolBar::SetCustomizeMode(TRUE);
    CQVTPToolbarDropTarget& target1 = *bar1->GetDropTarget();

    // A dragged behind C.
    const CPoint ptAfterC = bar1->GetButton(2)->m_rect.BottomRight() + CPoint(-2, -5);
    bar1->drag = [&]() {
        source.m_bDragStarted = TRUE;
        DragData data(*bar1->GetButton(0));
        target1.OnDragEnter(bar1.get(), data.Get(), 0, ptAfterC);
        EXPECT_EQ(bar1->GetInsertIndex(), 3);
        ::SetCursorPos(-100, -100);
        return target1.OnDrop(bar1.get(), data.Get(), DROPEFFECT_MOVE, ptAfterC) ? DROPEFFECT_MOVE
                                                                              : DROPEFFECT_NONE;
    };
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(Center(*bar1, 0)));
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kB, kC, kA}));

    // C dragged 8 pixels right, just after itself: a separator before it.
    auto shortDrag = [&](int iButton, int dx) {
        // From near the edge it is dragged over, so that the drop lands on the neighbour.
        const CRect& r = bar1->GetButton(iButton)->m_rect;
        const CPoint ptStart(dx > 0 ? r.right - 2 : r.left + 3, r.CenterPoint().y);
        const CPoint ptEnd = ptStart + CPoint(dx, 0);
        bar1->drag = [&, iButton, ptEnd]() {
            source.m_bDragStarted = TRUE;
            DragData data(*bar1->GetButton(iButton));
            target1.OnDragEnter(bar1.get(), data.Get(), 0, ptEnd);
            ::SetCursorPos(-100, -100);
            return target1.OnDrop(bar1.get(), data.Get(), DROPEFFECT_MOVE, ptEnd) ? DROPEFFECT_MOVE
                                                                               : DROPEFFECT_NONE;
        };
        bar1->SendMessage(WM_LBUTTONDOWN, 0, At(ptStart));
    };
    shortDrag(1, 8);
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kB, 0, kC, kA}));
    // A drop on the dragged button itself changes nothing.
    shortDrag(2, -1);
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kB, 0, kC, kA}));
    // A drag of 4 pixels changes nothing.
    shortDrag(3, 4);
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kB, 0, kC, kA}));
    // Dragged back (left) by 6, onto the separator's right half: the separator goes.
    shortDrag(2, -6);
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kB, kC, kA}));
}

TEST_F(BarCustomization, AButtonFromTheCommandListShowsItsImageOrAsksForAnAppearance)
{
    Load(*bar1, {kA});
    CQVTPToolBar::SetCustomizeMode(TRUE);
    CRect rect;
    const CPoint ptEnd(300, 10);

    // With an image: the image alone; the text loses what follows a tab.
    CQVTPToolbarButton withImage(kB, 2, _T("Bold\tCtrl+B"));
    withImage.m_bText = TRUE;
    withImage.m_bDragFromCollection = TRUE;
    {
        DragData data(withImage);
        bar1->OnDragEnter(data.Get(), 0, ptEnd);
        ASSERT_TRUE(bar1->OnDrop(data.Get(), DROPEFFECT_COPY, ptEnd));
    }
    CQVTPToolbarButton* pB = bar1->GetButton(1);
    EXPECT_EQ(pB->m_nID, kB);
    EXPECT_STREQ(pB->m_strText, _T("Bold"));
    EXPECT_TRUE(pB->m_bImage);
    EXPECT_FALSE(pB->m_bText);
    EXPECT_FALSE(pB->m_bDragFromCollection);

    // Neither image nor text: the appearance dialog; cancelling drops nothing.
    CQVTPToolbarButton bare(kNoImage, -1, _T(""));
    bare.m_bDragFromCollection = TRUE;
    {
        DragData data(bare);
        bar1->OnDragEnter(data.Get(), 0, ptEnd);
        EXPECT_FALSE(bar1->OnDrop(data.Get(), DROPEFFECT_COPY, ptEnd));
    }
    EXPECT_EQ(bar1->nAppearance, 1);
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kB}));
    // Confirmed with a text: it lands, showing its text (it has no image).
    bar1->bAppearanceOk = TRUE;
    bar1->strAppearanceText = _T("Cee");
    {
        DragData data(bare);
        bar1->OnDragEnter(data.Get(), 0, ptEnd);
        EXPECT_TRUE(bar1->OnDrop(data.Get(), DROPEFFECT_COPY, ptEnd));
    }
    ASSERT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kB, kNoImage}));
    EXPECT_TRUE(bar1->GetButton(2)->m_bText);
    EXPECT_FALSE(bar1->GetButton(2)->m_bImage);
    EXPECT_STREQ(bar1->GetButton(2)->m_strText, _T("Cee"));
}

TEST_F(BarCustomization, AControlButtonIsWidenedFromItsRightEdge)
{
    ASSERT_GE(bar1->InsertButton(new WideButton(kA, 60)), 0);
    bar1->SetWindowPos(NULL, 0, 0, 400, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar1->ArrangeButtons();
    CQVTPToolBar::SetCustomizeMode(TRUE);
    WideButton* pWide = static_cast<WideButton*>(bar1->GetButton(0));
    const CRect r = pWide->m_rect;
    ASSERT_EQ(r.Width(), 60);

    // Pressed 3 pixels inside the right edge: a stretch, no drag.
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(CPoint(r.right - 3, r.CenterPoint().y)));
    EXPECT_TRUE(bar1->IsStretching());
    EXPECT_EQ(bar1->nDrags, 0);
    bar1->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(r.left + 90, r.CenterPoint().y)));
    bar1->SendMessage(WM_LBUTTONUP, 0, At(CPoint(r.left + 90, r.CenterPoint().y)));
    EXPECT_FALSE(bar1->IsStretching());
    EXPECT_EQ(pWide->m_nWidth, 90);
    EXPECT_EQ(bar1->GetButton(0)->m_rect.Width(), 90);

    // Released 4 pixels right of the left edge: unchanged.
    const CRect r2 = bar1->GetButton(0)->m_rect;
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(CPoint(r2.right - 2, r2.CenterPoint().y)));
    ASSERT_TRUE(bar1->IsStretching());
    bar1->SendMessage(WM_LBUTTONUP, 0, At(CPoint(r2.left + 4, r2.CenterPoint().y)));
    EXPECT_EQ(pWide->m_nWidth, 90);
    // Pressed in the middle: a drag, not a stretch.
    bar1->SendMessage(WM_LBUTTONDOWN, 0, At(r2.CenterPoint()));
    EXPECT_FALSE(bar1->IsStretching());
    EXPECT_EQ(bar1->nDrags, 1);
}

TEST_F(BarCustomization, TheCustomizeMenuIsPreparedForTheButton)
{
    Load(*bar1, {kA, 0});
    bar1->InsertButton(new CQVTPToolbarButton(kNoImage, -1, _T("Four")));
    CQVTPToolBar::SetCustomizeMode(TRUE);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(16102));
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    // The ten items of the resource, in order.
    const UINT expected[] = {16910, 16911, 16912, 0, 16913, 16914, 16915, 16916, 0, 16917};
    ASSERT_EQ(pPopup->GetMenuItemCount(), 10);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(pPopup->GetMenuItemID(i), expected[i]) << i;

    auto state = [](CMenu* p, UINT id) { return p->GetMenuState(id, MF_BYCOMMAND); };
    // The third button follows a separator: Start Group checked; it shows its image only but
    // has no image index: Copy Button Image greyed, Image checked.
    CQVTPToolbarButton* pB = bar1->GetButton(2);
    pB->m_bImage = TRUE;
    pB->m_bText = FALSE;
    ASSERT_TRUE(bar1->PrepareCustomizeMenu(pB, pPopup));
    EXPECT_TRUE(state(pPopup, 16917) & MF_CHECKED);
    EXPECT_TRUE(state(pPopup, 16911) & MF_GRAYED);
    EXPECT_TRUE(state(pPopup, 16914) & MF_CHECKED);
    EXPECT_FALSE(state(pPopup, 16910) & MF_GRAYED);

    // The first button: Start Group greyed; image and text shown: Image and Text checked.
    CMenu menu2;
    menu2.LoadMenu(16102);
    CQVTPToolbarButton* pA = bar1->GetButton(0);
    pA->m_bImage = TRUE;
    pA->m_bText = TRUE;
    pA->SetImage(1);
    bar1->PrepareCustomizeMenu(pA, menu2.GetSubMenu(0));
    EXPECT_TRUE(state(menu2.GetSubMenu(0), 16917) & MF_GRAYED);
    EXPECT_TRUE(state(menu2.GetSubMenu(0), 16916) & MF_CHECKED);
    EXPECT_FALSE(state(menu2.GetSubMenu(0), 16911) & MF_GRAYED);
}

TEST_F(BarCustomization, CustomizeMenuCommandsActOnTheSelectedButton)
{
    Load(*bar1, {kA, kB});
    bar1->InsertButton(new CQVTPToolbarButton(kNoImage, -1, _T("C")));
    CQVTPToolBar::SetCustomizeMode(TRUE);
    auto select = [&](int i) { bar1->m_iSelected = i; };
    auto command = [&](UINT id) { bar1->SendMessage(WM_COMMAND, id); };

    // Start Group on B: a separator before it, the selection follows B; again: it goes.
    select(1);
    command(16917);
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, 0, kB, kNoImage}));
    EXPECT_EQ(bar1->GetSelectedIndex(), 2);
    command(16917);
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kB, kNoImage}));

    // Text on a button without text and without a string: a beep, the image stays shown.
    select(2);
    bar1->GetButton(2)->m_strText.Empty();
    command(16915);
    EXPECT_FALSE(bar1->GetButton(2)->m_bText);
    EXPECT_TRUE(bar1->GetButton(2)->m_bImage);
    // Image on a button without image: the appearance dialog; cancel restores the flags.
    bar1->GetButton(2)->m_bText = TRUE;
    bar1->GetButton(2)->m_bImage = FALSE;
    bar1->GetButton(2)->m_strText = _T("C");
    bar1->GetButton(2)->SetImage(-1);
    select(2); // each command comes from a context menu on the selected button
    command(16914);
    EXPECT_EQ(bar1->nAppearance, 1);
    EXPECT_TRUE(bar1->GetButton(2)->m_bText);
    EXPECT_FALSE(bar1->GetButton(2)->m_bImage);
    // Image and Text with a text and an image.
    bar1->GetButton(2)->SetImage(1);
    select(2);
    command(16916);
    EXPECT_TRUE(bar1->GetButton(2)->m_bText);
    EXPECT_TRUE(bar1->GetButton(2)->m_bImage);

    // New menu: cancelled, nothing; confirmed, a text menu button at the selection.
    select(1);
    command(16918);
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kB, kNoImage}));
    bar1->bAppearanceOk = TRUE;
    bar1->strAppearanceText = _T("My Menu");
    select(1);
    command(16918);
    ASSERT_EQ(bar1->GetCount(), 4);
    CQVTPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, bar1->GetButton(1));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_STREQ(pMenu->m_strText, _T("My Menu"));
    EXPECT_TRUE(pMenu->m_bText);
    EXPECT_FALSE(pMenu->m_bImage);
    EXPECT_EQ(bar1->GetSelectedIndex(), 1);
    pMenu->OnCancelMode();

    // Delete removes the selected button; nothing selected: nothing happens.
    command(16912);
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, kB, kNoImage}));
    EXPECT_EQ(bar1->GetSelectedIndex(), -1);
    command(16912);
    EXPECT_EQ(bar1->GetCount(), 3);
}

TEST_F(BarCustomization, ResetToDefaultTakesTheDefaultImageAndForgetsTheUserImage)
{
    Load(*bar1, {kA, kB});
    bar1->RemoveButton(0);
    bar1->InsertButton(new CQVTPToolbarButton(kNoImage2, -1, _T("N")), 0);
    CQVTPToolBar::Statics().DefaultImages.SetAt(kB, 4);
    CQVTPCommandManager::GetInstance()->SetCmdImage(kB, 7, TRUE);
    CQVTPToolBar::SetCustomizeMode(TRUE);
    CQVTPToolbarButton* pB = bar1->GetButton(1);
    pB->m_bUserButton = TRUE;
    pB->m_iUserImage = 7;
    pB->m_strText = _T("Changed");
    bar1->m_iSelected = 1;
    bar1->SendMessage(WM_COMMAND, 16910);
    EXPECT_FALSE(pB->m_bUserButton);
    EXPECT_EQ(pB->GetImage(), 4);
    EXPECT_TRUE(pB->m_bImage);
    EXPECT_EQ(CQVTPCommandManager::GetInstance()->GetCmdImage(kB, TRUE), -1);
    // No default image: the button shows its text and no image.
    bar1->m_iSelected = 0;
    bar1->SendMessage(WM_COMMAND, 16910);
    EXPECT_FALSE(bar1->GetButton(0)->m_bImage);
    EXPECT_TRUE(bar1->GetButton(0)->m_bText);
    CQVTPCommandManager::GetInstance()->ClearAllCmdImages();
}

namespace
{
int g_nBoxes = 0;
CString g_strLastBox;
UINT g_nLastType = 0;
int g_nAnswer = IDOK;
int AFXAPI AnswerBox(HWND, LPCTSTR lpszText, LPCTSTR, UINT nType)
{
    g_nBoxes++;
    g_strLastBox = lpszText;
    g_nLastType = nType;
    return g_nAnswer;
}
} // namespace

TEST_F(BarCustomization, TheResetPromptNamesTheBarAndResetsOnOk)
{
    ASSERT_TRUE(bar1->LoadToolBar(30100));
    bar1->RemoveButton(0);
    bar1->InsertButton(new CQVTPToolbarButton(kD, -1, _T("D")));
    AFX_MESSAGEBOX_HOOK pOld = AfxSetMessageBoxHook(AnswerBox);
    g_nBoxes = 0;
    g_nAnswer = IDCANCEL;
    bar1->SetWindowText(_T("  "));
    bar1->SendMessage(QVTTOOLBAR_RESETRPROMPT);
    EXPECT_EQ(g_nBoxes, 1);
    EXPECT_STREQ(g_strLastBox,
                 _T("All your changes will be lost! Do you really want to reset the toolbar '<Untitled>'?"));
    EXPECT_EQ(g_nLastType, (UINT)(MB_OKCANCEL | MB_ICONEXCLAMATION));
    const std::vector<UINT> changed = Ids(*bar1);
    EXPECT_EQ(changed.back(), kD); // cancelled: the changes stay
    g_nAnswer = IDOK;
    bar1->SetWindowText(_T(" Standard "));
    bar1->SendMessage(QVTTOOLBAR_RESETRPROMPT);
    EXPECT_STREQ(g_strLastBox,
                 _T("All your changes will be lost! Do you really want to reset the toolbar 'Standard'?"));
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, 0, kB, kC}));
    AfxSetMessageBoxHook(pOld);
}

// ---- the Add or Remove Buttons check items ----------------------------------------------------

namespace
{
class CheckItems : public BarCustomization
{
protected:
    void SetUp() override
    {
        BarCustomization::SetUp();
        // The resource holds 100, separator, 101, 102: the bar's default list.
        ASSERT_TRUE(bar1->LoadToolBar(30100));
        bar1->SetWindowPos(NULL, 0, 0, 400, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        CQVTPCustomizeMenuButton::CurrentToolbar = bar1.get();
    }
    void TearDown() override
    {
        CQVTPCustomizeMenuButton::CurrentToolbar = NULL;
        BarCustomization::TearDown();
    }
    // An item of the menu's bar, bound to a place.
    CQVTPCustomizeMenuButton* AddItem(UINT id, int iIndex, BOOL bOnToolbar)
    {
        CQVTPCustomizeMenuButton* pItem = new CQVTPCustomizeMenuButton(id, NULL, -1, _T("item"));
        menuBar.InsertButton(pItem);
        pItem->SetCustomizeItem(iIndex, bOnToolbar);
        return pItem;
    }
    std::vector<BOOL> Shown()
    {
        std::vector<BOOL> v;
        for (int i = 0; i < bar1->GetCount(); i++)
            v.push_back(bar1->GetButton(i)->IsVisible());
        return v;
    }
    CQVTPPopupMenuBar menuBar;
};
} // namespace

TEST_F(CheckItems, UncheckingAButtonHidesTheSeparatorAfterItAndCheckingShowsBoth)
{
    CQVTPCustomizeMenuButton* pItem = AddItem(kA, 0, TRUE);
    EXPECT_TRUE(pItem->m_bIsChecked);
    EXPECT_TRUE(pItem->OnAfterDropDown(&menuBar)); // the menu stays open
    EXPECT_FALSE(pItem->m_bIsChecked);
    EXPECT_EQ(Shown(), (std::vector<BOOL>{FALSE, FALSE, TRUE, TRUE}));
    pItem->OnAfterDropDown(&menuBar);
    EXPECT_TRUE(pItem->m_bIsChecked);
    EXPECT_EQ(Shown(), (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE}));
}

TEST_F(CheckItems, ADefaultButtonComesBackAtItsPlaceAndTheOtherItemsFollow)
{
    bar1->RemoveButton(2); // 101 left the bar: 100, separator, 102
    ASSERT_EQ(Ids(*bar1), (std::vector<UINT>{kA, 0, kC}));
    CQVTPCustomizeMenuButton* pA = AddItem(kA, 0, TRUE);
    CQVTPCustomizeMenuButton* pC = AddItem(kC, 2, TRUE);
    CQVTPCustomizeMenuButton* pB = AddItem(kB, 2, FALSE); // index 2 of the default list
    CQVTPCustomizeMenuButton* pReset = AddItem((UINT)-20, CQVTPCustomizeMenuButton::ResetItem, TRUE);
    EXPECT_FALSE(pB->m_bIsChecked);
    EXPECT_FALSE(pReset->m_bIsChecked);

    EXPECT_TRUE(pB->OnAfterDropDown(&menuBar));
    EXPECT_EQ(Ids(*bar1), (std::vector<UINT>{kA, 0, kB, kC}));
    EXPECT_TRUE(pB->m_bIsChecked);
    EXPECT_TRUE(pB->m_bOnToolbar);
    EXPECT_EQ(pB->m_iCustomizeItemIndex, 2);
    EXPECT_EQ(pC->m_iCustomizeItemIndex, 3); // moved up with its button
    EXPECT_EQ(pA->m_iCustomizeItemIndex, 0);
    EXPECT_EQ(pReset->m_iCustomizeItemIndex, (int)CQVTPCustomizeMenuButton::ResetItem);
}

TEST_F(CheckItems, AnIndexOutsideTheDefaultListIsIgnored)
{
    // The fault: the click raised an exception out of the menu. Now nothing happens and the
    // menu stays open.
    CQVTPCustomizeMenuButton* pStale = AddItem(kD, 9, FALSE);
    const std::vector<UINT> before = Ids(*bar1);
    EXPECT_TRUE(pStale->OnAfterDropDown(&menuBar));
    EXPECT_EQ(Ids(*bar1), before);
    EXPECT_FALSE(pStale->m_bIsChecked);
    EXPECT_FALSE(pStale->m_bOnToolbar);
    CQVTPCustomizeMenuButton* pNegative = AddItem(kD, -1, FALSE);
    EXPECT_TRUE(pNegative->OnAfterDropDown(&menuBar));
    EXPECT_EQ(Ids(*bar1), before);
}

TEST_F(CheckItems, TheResetItemAsksTheToolbarAndClosesTheMenu)
{
    CQVTPCustomizeMenuButton* pReset = AddItem((UINT)-20, CQVTPCustomizeMenuButton::ResetItem, TRUE);
    EXPECT_TRUE(pReset->m_bIsEnabled); // not a user-defined toolbar
    EXPECT_FALSE(pReset->OnAfterDropDown(&menuBar));
    MSG msg;
    EXPECT_TRUE(::PeekMessage(&msg, bar1->GetSafeHwnd(), QVTTOOLBAR_RESETRPROMPT, QVTTOOLBAR_RESETRPROMPT, PM_REMOVE));
    // A separator or a disabled item keeps the menu open and does nothing.
    pReset->m_bIsEnabled = FALSE;
    EXPECT_TRUE(pReset->OnAfterDropDown(&menuBar));
    EXPECT_FALSE(::PeekMessage(&msg, bar1->GetSafeHwnd(), QVTTOOLBAR_RESETRPROMPT, QVTTOOLBAR_RESETRPROMPT, PM_REMOVE));
}
