// The drop-down toolbar button: the default command and its image, a short click against
// press and hold, choosing in the frame, the frame at the work-area edges, the timer and the
// frame outliving neither the button nor the source toolbar, and the archive.
#include "toolitems_fixture.h"

#include <algorithm>
#include <string>

#include "canvas.h"

#include "QVTPDropDownToolbarButton.h"
#include "QVTPMenuBar.h"

using namespace toolitems;

namespace
{
const UINT kPen = 32901, kBrush = 32902, kFill = 32903, kSpray = 32904;

class Owner : public CommandRecorder
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        sent.push_back(LOWORD(wParam));
        return CommandRecorder::OnCommand(wParam, lParam);
    }
    std::vector<UINT> sent;
};

class Source : public CQVTPDropDownToolBar
{
public:
    void SetResourceID(UINT uiID) { m_uiOriginalResID = uiID; }
};

CRect s_work(0, 0, 800, 600);
CRect TestWorkArea(CPoint)
{
    return s_work;
}

class DropDownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        ASSERT_TRUE(owner.Make());
        ASSERT_TRUE(source.CreateToolBar(&owner, WS_CHILD | CBRS_ALIGN_TOP, 0xE900));
        source.SetOwner(&owner);
        const UINT ids[] = {kPen, 0, kBrush, kFill};
        source.SetButtons(ids, 4);
        source.SetResourceID(555);
        m_pOldWorkArea = CQVTPDropDownFrame::WorkAreaProvider;
        CQVTPDropDownFrame::WorkAreaProvider = TestWorkArea;
        s_work = CRect(0, 0, 800, 600);
    }
    void TearDown() override
    {
        if (bar && bar->GetSafeHwnd() != NULL)
            bar->DestroyWindow();
        bar.reset();
        if (source.GetSafeHwnd() != NULL)
            source.DestroyWindow();
        Pump();
        owner.DestroyWindow();
        CQVTPDropDownFrame::WorkAreaProvider = m_pOldWorkArea;
        CQVTPToolBar::Statics().Reset();
    }
    CQVTPDropDownToolbarButton* AddButton()
    {
        bar = MakeBar(owner);
        EXPECT_TRUE(bar);
        CQVTPDropDownToolbarButton proto(_T("Tools"), &source);
        proto.SetDefaultCommand(kPen);
        bar->InsertButtonCopy(proto);
        bar->AdjustLayout();
        return static_cast<CQVTPDropDownToolbarButton*>(bar->GetButton(0));
    }
    void Press(CQVTPDropDownToolbarButton* p, UINT message)
    {
        const CPoint pt = p->Rect().CenterPoint();
        bar->SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y));
    }
    Owner owner;
    Source source;
    std::unique_ptr<Bar> bar;
    CRect (*m_pOldWorkArea)(CPoint) = NULL;
};
} // namespace

TEST_F(DropDownTest, DefaultCommandTakesTheImageOfItsPlaceAmongTheButtons)
{
    CQVTPDropDownToolbarButton button(_T("Tools"), &source);
    struct
    {
        UINT cmd;
        int image;
    } cases[] = {{kPen, 0}, {kBrush, 1}, {kFill, 2}, {kSpray, 0}}; // the separator is not counted
    for (const auto& c : cases)
    {
        button.SetDefaultCommand(c.cmd);
        EXPECT_EQ(button.m_nID, c.cmd);
        EXPECT_EQ(button.GetCurrentImage(), c.image) << c.cmd;
    }
}

TEST_F(DropDownTest, ShortClickSendsTheDefaultCommand)
{
    CQVTPDropDownToolbarButton* p = AddButton();
    ASSERT_NE(p, nullptr);
    Press(p, WM_LBUTTONDOWN);
    EXPECT_TRUE(p->IsTimerRunning());
    EXPECT_EQ(CQVTPDropDownToolbarButton::TimerButton(), p);
    // Not the menu bar's own timer: a drop-down on the menu bar would replace it.
    EXPECT_NE(p->m_uiTimer, (UINT_PTR)CQVTPMenuBar::TimerShowAll);
    Press(p, WM_LBUTTONUP);
    EXPECT_FALSE(p->IsTimerRunning());
    EXPECT_EQ(CQVTPDropDownToolbarButton::TimerButton(), nullptr);
    EXPECT_EQ(owner.sent, std::vector<UINT>{kPen});
    EXPECT_EQ(p->GetFrame(), nullptr);
}

TEST_F(DropDownTest, HoldingOpensTheFrameAndChoosingMakesTheNewDefault)
{
    CQVTPDropDownToolbarButton* p = AddButton();
    Press(p, WM_LBUTTONDOWN);
    CQVTPDropDownToolbarButton::OnPressAndHoldTimer(bar->GetSafeHwnd(), WM_TIMER, p->m_uiTimer, 0);
    EXPECT_FALSE(p->IsTimerRunning());
    CQVTPDropDownFrame* pFrame = p->GetFrame();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pFrame->GetSafeHwnd(), (HWND)NULL);
    EXPECT_TRUE(owner.sent.empty());
    CQVTPDropDownToolBar* pList = pFrame->GetBar();
    ASSERT_EQ(pList->GetCount(), 4);
    EXPECT_EQ(pList->GetButton(3), source.GetButton(3)); // the source's own buttons

    EXPECT_TRUE(pList->OnButtonClicked(pList->GetButton(3)));
    Pump();
    EXPECT_EQ(p->GetFrame(), nullptr);
    EXPECT_EQ(p->m_nID, kFill);
    EXPECT_EQ(p->GetCurrentImage(), 2);
    EXPECT_EQ(owner.commands, std::vector<UINT>{kFill});
    EXPECT_EQ(source.GetCount(), 4); // the buttons stay with the source
}

// Frames that would leave the work area: at the right edge they move left, at the bottom they
// open above the button.
TEST_F(DropDownTest, FrameStaysInsideTheWorkArea)
{
    CQVTPDropDownToolbarButton* p = AddButton();
    CRect rectButton = p->Rect();
    bar->ClientToScreen(&rectButton);
    struct
    {
        const char* name;
        CRect work;
        BOOL bMovedLeft, bAbove;
    } cases[] = {
        {"room enough", CRect(0, 0, 2000, 2000), FALSE, FALSE},
        {"bottom edge", CRect(0, 0, 2000, rectButton.bottom + 10), FALSE, TRUE},
        {"right edge", CRect(0, 0, rectButton.left + 10, 2000), TRUE, FALSE},
    };
    for (const auto& c : cases)
    {
        s_work = c.work;
        ASSERT_TRUE(p->DropDownToolbar(bar.get())) << c.name;
        CRect rect;
        p->GetFrame()->GetWindowRect(&rect);
        if (c.bAbove)
            EXPECT_EQ(rect.bottom, rectButton.bottom - rectButton.Height() - 4) << c.name;
        else
            EXPECT_EQ(rect.top, rectButton.bottom) << c.name;
        if (c.bMovedLeft)
            EXPECT_EQ(rect.right, c.work.right - 1) << c.name;
        else
            EXPECT_EQ(rect.left, rectButton.left - 1) << c.name;
        p->CloseFrame();
    }
}

// The timer's record and an open frame go with the button; a source toolbar that goes closes
// the frame that lists its buttons.
TEST_F(DropDownTest, NeitherTimerNorFrameOutlivesButtonOrSource)
{
    CQVTPDropDownToolbarButton* p = AddButton();
    Press(p, WM_LBUTTONDOWN);
    ASSERT_EQ(CQVTPDropDownToolbarButton::TimerButton(), p);
    bar->RemoveButton(0);
    EXPECT_EQ(CQVTPDropDownToolbarButton::TimerButton(), nullptr);
    CQVTPDropDownToolbarButton::OnPressAndHoldTimer(bar->GetSafeHwnd(), WM_TIMER,
                                                    CQVTPDropDownToolbarButton::TimerPressAndHold, 0);
    bar->SendMessage(WM_LBUTTONUP, 0, 0);

    CQVTPDropDownToolbarButton proto(_T("Tools"), &source);
    bar->InsertButtonCopy(proto);
    bar->AdjustLayout();
    p = static_cast<CQVTPDropDownToolbarButton*>(bar->GetButton(0));
    ASSERT_TRUE(p->DropDownToolbar(bar.get()));
    const HWND hwndFrame = p->GetFrame()->GetSafeHwnd();
    source.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hwndFrame));
    EXPECT_EQ(p->GetFrame(), nullptr);
}

TEST_F(DropDownTest, ArchiveFindsItsSourceByResourceId)
{
    CQVTPDropDownToolbarButton src(_T("Tools"), &source);
    src.SetDefaultCommand(kBrush);
    const std::vector<BYTE> bytes = Archived(src);
    // The own fields end the archive: resource id, the name, the image.
    const size_t nOwn = 4 + (4 + 2 * 5) + 4;
    ASSERT_GT(bytes.size(), nOwn);
    EXPECT_EQ(*(const DWORD*)(bytes.data() + bytes.size() - nOwn), 555u);
    EXPECT_EQ(*(const int*)(bytes.data() + bytes.size() - 4), 1);

    CQVTPDropDownToolbarButton found;
    Load(found, bytes);
    EXPECT_EQ(found.GetSourceToolbar(), &source);
    EXPECT_EQ(found.m_strName, CString(_T("Tools")));
    EXPECT_EQ(found.GetCurrentImage(), 1);

    source.SetResourceID(556);
    CQVTPDropDownToolbarButton lost;
    Load(lost, bytes);
    EXPECT_EQ(lost.GetSourceToolbar(), nullptr);
    // Without a source it draws as a plain button with its arrow.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(40, 30, 1, 32, NULL));
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 40, 30, RGB(255, 255, 255));
    lost.DrawButton(&dc, CRect(0, 0, 30, 25), NULL);
    // The triangle's corner at (right - m, bottom - m) with m = 7 / 2 + 1 = 4.
    EXPECT_EQ(dc.GetPixel(30 - 4, 25 - 4), qvtpGlobalData.ColorBarText);
    dc.SelectObject(pOld);
}

// The triangle grows with the images: at the screen's scale while image scaling is on, at its
// own 7 pixels while it is off whatever the screen's scale. Its right column and bottom row
// lie m = a / 2 + 1 in from the button's corner, and its bottom row reaches left to
// right - a - 1 (a: the arrow size, 7 x the scale truncated).
TEST_F(DropDownTest, ArrowFollowsTheScreenScaleOnlyWhileImageScalingIsOn)
{
    CQVTPDropDownToolbarButton* p = AddButton();
    ASSERT_NE(p, nullptr);
    const double dOldScale = qvtpGlobalData.ImageScale;
    const BOOL bOldScaling = qvtpGlobalData.IsImageScalingOn;
    struct
    {
        double dScale;
        BOOL bScaling;
        int a;
    } cases[] = {{1.0, TRUE, 7}, {1.5, FALSE, 7}, {1.5, TRUE, 10}, {2.0, FALSE, 7}, {2.0, TRUE, 14}};
    const int R = 40, B = 36;
    for (const auto& c : cases)
    {
        qvtpGlobalData.ImageScale = c.dScale;
        qvtpGlobalData.IsImageScalingOn = c.bScaling;
        Canvas canvas(R, B, 0xFFFFFFFF);
        p->DrawButton(canvas.pdc(), CRect(0, 0, R, B), NULL, TRUE, FALSE, FALSE, FALSE, FALSE);
        const int m = c.a / 2 + 1;
        const COLORREF ink = qvtpGlobalData.ColorBarText;
        int right = -1, bottom = -1, left = R;
        for (int y = 0; y < B; y++)
            for (int x = R / 2; x < R; x++)
                if (canvas.Color(x, y) == ink)
                {
                    right = (std::max)(right, x);
                    bottom = (std::max)(bottom, y);
                }
        for (int x = 0; x < R && bottom >= 0; x++)
            if (canvas.Color(x, bottom) == ink)
            {
                left = x;
                break;
            }
        const std::string name = "scale " + std::to_string(c.dScale) + (c.bScaling ? ", scaling on" : ", scaling off");
        EXPECT_EQ(right, R - m) << name;
        EXPECT_EQ(bottom, B - m) << name;
        EXPECT_NEAR(left, R - c.a - 1, 1) << name;
    }
    qvtpGlobalData.ImageScale = dOldScale;
    qvtpGlobalData.IsImageScalingOn = bOldScaling;
}
