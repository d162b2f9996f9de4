// A list control's header in a toolkit frame on the screen, with the toolkit's look on, under
// each Office 2007 and Office 2010 style: an item at rest, hot under the pointer (a real mouse
// move, SendInput) and held down by a real press. Each state's fill is the style's, not black,
// and the item's label reads at 4.5:1 or more on it, both judged from the screen's pixels.
#include "styles_fixture.h"

#include "screen_probe.h"

#include "QVTPFrameWnd.h"
#include "QVTPListCtrl.h"
#include "QVTPRegisteredMessages.h"

namespace {

using namespace screen_probe;

// A toolkit frame filled by a report list of two columns, its header in the toolkit's look.
class ListInFrame
{
public:
    ListInFrame()
    {
        m_pFrame = new CQVTPFrameWnd;
        m_bCreated = m_pFrame->Create(NULL, _T("Coils"), WS_OVERLAPPEDWINDOW, CRect(80, 80, 480, 320)) &&
                     m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 10, 10), m_pFrame,
                                   AFX_IDW_PANE_FIRST);
        if (!m_bCreated)
            return;
        m_list.InsertColumn(0, _T("Coil"), LVCFMT_LEFT, kColumnWidth);
        m_list.InsertColumn(1, _T("Pass"), LVCFMT_LEFT, kColumnWidth);
        m_list.InsertItem(0, _T("C-1041"));
        m_list.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
        m_pFrame->RecalcLayout();
        m_pFrame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_pFrame->GetSafeHwnd());
        m_pFrame->UpdateWindow();
    }
    ~ListInFrame()
    {
        if (m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow(); // the frame deletes itself
        else
            delete m_pFrame;
    }
    bool Created() const { return m_bCreated; }
    CQVTPHeaderCtrl& Header() { return m_list.GetHeaderCtrl(); }
    // Whether the header has painted all it was asked to.
    bool Painted() { return ::GetUpdateRect(Header().GetSafeHwnd(), NULL, FALSE) == FALSE; }

    // A point on the first item's label, to point at and press.
    CPoint Label(int x) { return OnScreen(Item().left + x, Item().CenterPoint().y); }
    // The first item's label ("Coil", 5 pixels in from the item's left edge) on the screen, clear
    // of the item's frame lines; and a point of the item's fill right of it, in the middle row.
    CRect LabelBox()
    {
        const CRect item = Item();
        return CRect(OnScreen(item.left + 5, item.top + 1), OnScreen(item.left + 45, item.bottom - 2));
    }
    int FillX() { return OnScreen(Item().left + 70, 0).x; }
    CPoint Fill() { return CPoint(FillX(), LabelBox().CenterPoint().y); }
    // A point of the screen away from the frame, where the pointer rests between the states.
    CPoint Away()
    {
        CRect rect;
        m_pFrame->GetWindowRect(rect);
        return CPoint(rect.right + 40, rect.bottom + 40);
    }

    static const int kColumnWidth = 120;

private:
    CRect Item()
    {
        CRect rect;
        Header().GetItemRect(0, rect);
        return rect;
    }
    CPoint OnScreen(int x, int y)
    {
        CPoint pt(x, y);
        Header().ClientToScreen(&pt);
        return pt;
    }

    CQVTPFrameWnd* m_pFrame = nullptr;
    CQVTPListCtrl m_list;
    bool m_bCreated = false;
};

class HeaderOnScreenTest : public StylesTest
{
protected:
    void TearDown() override
    {
        SendMouse(MOUSEEVENTF_LEFTUP);
        StylesTest::TearDown();
    }
};

} // namespace

// At rest, hot and held down, in every style of both looks: the fill under the label is not
// black (the look takes a state's colours as the style gives them) and the label reads on it.
TEST_F(HeaderOnScreenTest, ItemReadsAtRestHotAndPressed)
{
    CWinApp app(_T("VornaHeaderOnScreenTest")); // frames look for the application
    const struct
    {
        const char* name;
        bool office2010;
        int style;
    } styles[] = {{"2007 blue", false, 0},  {"2007 black", false, 1},  {"2007 aqua", false, 2},
                  {"2007 silver", false, 3}, {"2010 blue", true, 0},    {"2010 silver", true, 1},
                  {"2010 black", true, 2}};
    int xPress = 12;
    for (const auto& s : styles)
    {
        SCOPED_TRACE(s.name);
        CQVTPVisualManager2007* pTheme = s.office2010 ? Install2010(s.style) : Install(s.style);
        ASSERT_TRUE(pTheme->StyleLoaded);
        ListInFrame l;
        ASSERT_TRUE(l.Created());
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, l.Away());
        ASSERT_TRUE(PumpUntil([&] { return l.Header().GetHotItem() == -1 && l.Painted(); }));

        const auto expectReadable = [&](const char* state) {
            const COLORREF clrFill = ScreenPixel(l.Fill());
            EXPECT_NE(clrFill, RGB(0, 0, 0)) << state << ": the item is filled black";
            EXPECT_GE(LabelContrast(l.LabelBox(), l.FillX()), 4.5) << state << ", on " << Hex(clrFill);
            return clrFill;
        };
        const COLORREF clrRest = expectReadable("at rest");

        // Hot: the pointer on the label; the header takes the item as hot and draws it so.
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, l.Label(xPress));
        ASSERT_TRUE(PumpUntil([&] { return l.Header().GetHotItem() == 0 && l.Painted(); }));
        EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(l.Fill()) != clrRest; })) << "drawn hot";
        const COLORREF clrHot = expectReadable("hot");

        // Pressed: held down on the same point; the header captures the pointer while held.
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == l.Header().GetSafeHwnd() && l.Painted(); }));
        EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(l.Fill()) != clrHot; })) << "drawn pressed";
        expectReadable("pressed");

        SendMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() != l.Header().GetSafeHwnd(); }));
        xPress += 7; // no double click with the next style's press
    }
}
