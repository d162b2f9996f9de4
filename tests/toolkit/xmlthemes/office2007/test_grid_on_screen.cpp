// A grid in a toolkit frame on the screen under each Office 2007 and Office 2010 style: the sort
// arrows of its header in the style's sign colours, at rest and under a real press on the header
// (SendInput), for an ascending and a descending column alike; the header's labels and the
// select-all mark reading on their fills; and a user's style that gives no sign colours keeps
// the Office 2003 arrow.
#include "styles_fixture.h"

#include "screen_probe.h"

#include "QVTPFrameWnd.h"
#include "QVTPGridCtrl.h"

#include <algorithm>

namespace {

using namespace screen_probe;

// Whether a colour lies on the gradient between two others: each channel between theirs, a step
// of rounding either way.
bool Between(COLORREF clr, COLORREF a, COLORREF b)
{
    const auto within = [](int v, int x, int y) { return v >= std::min(x, y) - 1 && v <= std::max(x, y) + 1; };
    return within(GetRValue(clr), GetRValue(a), GetRValue(b)) && within(GetGValue(clr), GetGValue(a), GetGValue(b)) &&
           within(GetBValue(clr), GetBValue(a), GetBValue(b));
}

// The sign colours each Office 2007 and Office 2010 style gives its grid header (start and
// finish of the gradient, at rest and pressed), as the styles are drawn: dark enough for the
// select-all corner's back too, and in the Blacks on the light grey their headers press to.
struct StyleSign
{
    const char* name;
    bool office2010;
    int style;
    COLORREF normalStart, normalFinish, pressedStart, pressedFinish;
};
const StyleSign kStyles[] = {
    {"blue", false, 0, RGB(76, 115, 183), RGB(62, 106, 170), RGB(33, 75, 142), RGB(21, 66, 139)},
    {"black", false, 1, RGB(64, 64, 64), RGB(40, 40, 40), RGB(40, 40, 40), RGB(20, 20, 20)},
    {"aqua", false, 2, RGB(52, 128, 122), RGB(36, 104, 99), RGB(20, 80, 76), RGB(12, 60, 56)},
    {"silver", false, 3, RGB(112, 120, 134), RGB(88, 96, 108), RGB(60, 66, 76), RGB(40, 44, 50)},
    {"blue 2010", true, 0, RGB(84, 114, 153), RGB(62, 92, 130), RGB(44, 72, 108), RGB(30, 57, 91)},
    {"silver 2010", true, 1, RGB(108, 112, 118), RGB(84, 88, 94), RGB(59, 59, 59), RGB(40, 40, 40)},
    {"black 2010", true, 2, RGB(64, 64, 64), RGB(40, 40, 40), RGB(40, 40, 40), RGB(20, 20, 20)},
};

// A toolkit frame filled by a grid of two columns, the first sorted ascending, the second
// descending, with the row header and its select-all corner at the left.
class GridInFrame
{
public:
    GridInFrame()
    {
        m_pFrame = new CQVTPFrameWnd;
        m_bCreated = m_pFrame->Create(NULL, _T("Coils"), WS_OVERLAPPEDWINDOW, CRect(80, 80, 480, 320)) &&
                     m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame, AFX_IDW_PANE_FIRST);
        if (!m_bCreated)
            return;
        m_grid.SetRowHeight(20);
        m_grid.SetTreeMode(FALSE);
        m_grid.m_bRowHeader = TRUE;
        m_grid.InsertColumn(-1, _T("Coil"), kColumnWidth);
        m_grid.InsertColumn(-1, _T("Pass"), kColumnWidth);
        m_grid.SetSortColumn(0, TRUE);
        m_grid.SetSortColumn(1, FALSE, TRUE);
        m_pFrame->RecalcLayout();
        m_grid.AdjustLayout();
        m_pFrame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_pFrame->GetSafeHwnd());
        m_pFrame->UpdateWindow();
    }
    ~GridInFrame()
    {
        if (m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow(); // the frame deletes itself
        else
            delete m_pFrame;
    }
    bool Created() const { return m_bCreated; }
    CQVTPGridCtrl& Grid() { return m_grid; }

    // Points of a column's sort arrow on the screen. The arrow's box is 8 pixels square, 5 in
    // from the item's right edge and centred on the header; the sign fills its lower right
    // half. Inside: well below the diagonal; outside: its upper left corner, above it.
    CPoint ArrowInside(int nColumn) { return OnScreen(ColumnRight(nColumn) - 7, HeaderMiddle() + 2); }
    CPoint ArrowOutside(int nColumn) { return OnScreen(ColumnRight(nColumn) - 12, HeaderMiddle() - 3); }
    // A point on the first column's label, to press.
    CPoint Label(int x) { return OnScreen(m_grid.GetListRect().left + x, HeaderMiddle()); }
    // The first column's label ("Coil", 5 pixels in from the item's left edge) on the screen,
    // clear of the item's top and bottom lines; and a point of the item's fill right of it, left
    // of the sort arrow.
    CRect LabelBox()
    {
        const int x = m_grid.GetListRect().left + 5;
        return CRect(OnScreen(x, HeaderMiddle() - 6), OnScreen(x + 40, HeaderMiddle() + 7));
    }
    int LabelFillX() { return OnScreen(m_grid.GetListRect().left + 70, 0).x; }
    // The select-all corner on the screen.
    CRect SelectAll()
    {
        const CRect rect = m_grid.GetSelectAllRect();
        return CRect(OnScreen(rect.left, rect.top), OnScreen(rect.right, rect.bottom));
    }

    static const int kColumnWidth = 120;

private:
    int ColumnRight(int nColumn) { return m_grid.GetListRect().left + (nColumn + 1) * kColumnWidth; }
    int HeaderMiddle() { return m_grid.GetListRect().top / 2; }
    CPoint OnScreen(int x, int y)
    {
        CPoint pt(x, y);
        m_grid.ClientToScreen(&pt);
        return pt;
    }

    CQVTPFrameWnd* m_pFrame = nullptr;
    CQVTPGridCtrl m_grid;
    bool m_bCreated = false;
};

class GridOnScreenTest : public StylesTest
{
protected:
    void TearDown() override
    {
        SendMouse(MOUSEEVENTF_LEFTUP);
        StylesTest::TearDown();
    }
};

} // namespace

// Both columns' arrows (ascending and descending draw the same sign) in the style's sign
// gradient, reading at 3:1 or more on the header's fill beside them; the first column's arrow
// takes the pressed gradient while a press holds its header down, and the normal one after. The
// first column's label reads at 4.5:1 on its fill at rest and held down, and the select-all
// mark at 3:1 on the corner's back.
TEST_F(GridOnScreenTest, HeaderSignsAndLabelsReadAtRestAndPressed)
{
    CWinApp app(_T("VornaGridOnScreenTest")); // frames look for the application
    int xPress = 20;
    for (const StyleSign& s : kStyles)
    {
        SCOPED_TRACE(s.name);
        CQVTPVisualManager2007* pTheme = s.office2010 ? Install2010(s.style) : Install(s.style);
        ASSERT_TRUE(pTheme->StyleLoaded);
        GridInFrame g;
        ASSERT_TRUE(g.Created());

        const auto signAtRest = [&](int nColumn) {
            return Between(ScreenPixel(g.ArrowInside(nColumn)), s.normalStart, s.normalFinish);
        };
        for (int nColumn : {0, 1})
        {
            EXPECT_TRUE(PumpUntil([&] { return signAtRest(nColumn); }))
                << "column " << nColumn << " at rest: " << Hex(ScreenPixel(g.ArrowInside(nColumn)));
            const COLORREF fill = ScreenPixel(g.ArrowOutside(nColumn));
            EXPECT_FALSE(Between(fill, s.normalStart, s.normalFinish))
                << "column " << nColumn << ": the sign is the lower right half only, above its diagonal "
                << Hex(fill);
            EXPECT_GE(contrast::Ratio(ScreenPixel(g.ArrowInside(nColumn)), fill), 3.0)
                << "column " << nColumn << " on " << Hex(fill);
        }
        EXPECT_GE(LabelContrast(g.LabelBox(), g.LabelFillX()), 4.5) << "label at rest";

        // The mark fills the lower right half of the corner 5 pixels in; the back shows left of
        // it in the same row, inside the corner's two frame lines.
        const CRect corner = g.SelectAll();
        CRect mark = corner;
        mark.DeflateRect(5, 5);
        const ScreenShot shot(corner);
        for (int y = mark.CenterPoint().y; y < mark.bottom - 1; y++)
        {
            const COLORREF clrMark = shot.Color(mark.right - 2, y), clrBack = shot.Color(corner.left + 3, y);
            EXPECT_GE(contrast::Ratio(clrMark, clrBack), 3.0)
                << "select-all mark, row " << y - corner.top << ": " << Hex(clrMark) << " on " << Hex(clrBack);
        }

        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, g.Label(xPress));
        xPress += 7; // no double click with the last style's press
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(PumpUntil([&] { return g.Grid().GetPressedHeaderColumn() == 0; }));
        EXPECT_TRUE(PumpUntil([&] {
            return Between(ScreenPixel(g.ArrowInside(0)), s.pressedStart, s.pressedFinish);
        })) << "held: " << Hex(ScreenPixel(g.ArrowInside(0)));
        const COLORREF pressedFill = ScreenPixel(g.ArrowOutside(0));
        EXPECT_GE(contrast::Ratio(ScreenPixel(g.ArrowInside(0)), pressedFill), 3.0) << "held, on " << Hex(pressedFill);
        EXPECT_GE(LabelContrast(g.LabelBox(), g.LabelFillX()), 4.5) << "label held down";
        EXPECT_TRUE(signAtRest(1)) << "the other column stays at rest";

        SendMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([&] { return g.Grid().GetPressedHeaderColumn() == -1; }));
        EXPECT_TRUE(PumpUntil([&] { return signAtRest(0); }))
            << "released: " << Hex(ScreenPixel(g.ArrowInside(0)));
    }
}

// A user's style without sign colours of its own (the Office 2010 blue document with them taken
// out, in a module of its own) would leave the sign in the header's fill: its grid keeps the
// Office 2003 arrows, whose descending one points down from the box's top edge.
TEST_F(GridOnScreenTest, StyleWithoutSignColoursKeepsTheOffice2003Arrow)
{
    CWinApp app(_T("VornaGridOnScreenTest"));
    StyleModule module(_T("office2010_no_sign.dll"));
    ASSERT_TRUE(module.Get() != NULL);
    ResourceModuleScope scope(module.Get());
    CQVTPVisualManager2010* pTheme = Install2010(0);
    ASSERT_TRUE(pTheme->StyleLoaded);
    ASSERT_TRUE(CQVTPVisualManager2007::GetStyleModule() == module.Get()) << "the user's style is in force";
    {
        GridInFrame g;
        ASSERT_TRUE(g.Created());
        const COLORREF clrArrow = pTheme->ColorSeparator;
        EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(g.ArrowInside(0)) == clrArrow; }))
            << Hex(ScreenPixel(g.ArrowInside(0))) << " instead of " << Hex(clrArrow);
        EXPECT_EQ(ScreenPixel(g.ArrowOutside(1)), clrArrow) << "the descending arrow's top left";
    }
    CQVTPVisualManager::SetDefaultManager(NULL); // before the module goes
}

// The Office 2010 styles give the grid header fills of its own: the first column's
// label (the grid's black) reads at 4.5:1 on its fill at rest and under a real press, in Black
// too, whose header control presses to a dark grey.
TEST_F(GridOnScreenTest, Office2010LabelsReadAtRestAndPressed)
{
    CWinApp app(_T("VornaGridOnScreenTest"));
    const struct
    {
        const char* name;
        int style;
    } styles[] = {{"blue", 0}, {"silver", 1}, {"black", 2}};
    int xPress = 20;
    for (const auto& s : styles)
    {
        SCOPED_TRACE(s.name);
        CQVTPVisualManager2010* pTheme = Install2010(s.style);
        ASSERT_TRUE(pTheme->StyleLoaded);
        GridInFrame g;
        ASSERT_TRUE(g.Created());
        ASSERT_TRUE(PumpUntil([&] { return ::GetUpdateRect(g.Grid().GetSafeHwnd(), NULL, FALSE) == FALSE; }));
        EXPECT_GE(LabelContrast(g.LabelBox(), g.LabelFillX()), 4.5) << "label at rest";

        const COLORREF clrRest = ScreenPixel(CPoint(g.LabelFillX(), g.LabelBox().CenterPoint().y));
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, g.Label(xPress));
        xPress += 7; // no double click with the last style's press
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(PumpUntil([&] { return g.Grid().GetPressedHeaderColumn() == 0; }));
        EXPECT_TRUE(PumpUntil([&] {
            return ScreenPixel(CPoint(g.LabelFillX(), g.LabelBox().CenterPoint().y)) != clrRest;
        })) << "the held header is drawn pressed";
        EXPECT_GE(LabelContrast(g.LabelBox(), g.LabelFillX()), 4.5) << "label held down";

        SendMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([&] { return g.Grid().GetPressedHeaderColumn() == -1; }));
    }
}
