/*
 * Checks the image button and the editable list in real windows, partly by reading back pixels.
 * The button tests put a red image on a blue parent, so a pixel's colour tells whether the image
 * or the background is seen there; one of them drives the real mouse pointer and therefore needs a
 * desktop that takes input. The list tests give single cells an editor, open it by a double click
 * or EditCell, and move the focus back to the list, which is what writes the value into the cell.
 */
#include "widget_host.h"

#include "widgets/SButton.h"
#include "widgets/SListCtrl.h"

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);

// Handles what is queued and returns. Unlike LoopUntil it skips the windows' PreTranslateMessage
// filters.
void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

class ImageButton : public ::testing::Test
{
protected:
    // GDI+ has to run before the first bitmap is loaded and until the last one is gone, so it is
    // started once for the whole suite.
    static void SetUpTestSuite()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&s_token, &input, NULL);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_token); }

    void SetUp() override
    {
        // The blue brush makes the parent erase itself in a colour that the image does not use.
        const LPCTSTR blueClass = AfxRegisterWndClass(0, NULL, ::CreateSolidBrush(kBlue));
        ASSERT_TRUE(parent.CreateEx(0, blueClass, L"", WS_CHILD | WS_VISIBLE, 600, 400, 100, 100,
                                    host.Window()->m_hWnd, NULL));
    }
    void TearDown() override { parent.DestroyWindow(); }

    WidgetHost host;
    CWnd parent;
    static ULONG_PTR s_token;
};
ULONG_PTR ImageButton::s_token = 0;

TEST_F(ImageButton, LoadsPngResourcesOnly)
{
    SGdiPlusBitmapResource image;
    EXPECT_TRUE(image.Load(101));
    ASSERT_NE(nullptr, image.m_pBitmap);
    EXPECT_EQ(20u, image.m_pBitmap->GetWidth());
    EXPECT_NE(nullptr, image.m_hBuffer);
    // A failed load also drops the image loaded before: both the bitmap and its buffer are null
    // afterwards, so a caller cannot fall back on the old picture.
    EXPECT_FALSE(image.Load(999));
    EXPECT_EQ(nullptr, image.m_pBitmap);
    EXPECT_EQ(nullptr, image.m_hBuffer);
}

TEST_F(ImageButton, PreparesThreeLooksOverTheParentsBackground)
{
    SButton button;
    ASSERT_TRUE(button.Create(L"任务", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 34, 34), &parent, 1));
    EXPECT_TRUE(button.GetStyle() & BS_OWNERDRAW);
    SGdiPlusBitmapResource* image = new SGdiPlusBitmapResource;
    ASSERT_TRUE(image->Load(101));
    button.m_pImage = image;
    // The looks are checked only after a full repaint. Erasing and painting the parent together
    // with its children gives the button a blue background to take over.
    parent.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    ASSERT_TRUE(button.m_bImagesReady);
    EXPECT_EQ(&button.m_dcNormal, button.m_pCurrent);

    // Normal: the image at its own size; its transparent corner and the rest of the
    // button show the parent.
    EXPECT_EQ(kRed, ::GetPixel(button.m_dcNormal.m_hDC, 10, 10));
    // The probes at column 19 and 18 find the right edge. The 20 pixel image covers columns 0 to
    // 19 in the normal look, 1 to 18 when pressed and 2 to 17 on hover, so column 19 turns blue
    // when pressed and column 18 is already blue on hover.
    EXPECT_EQ(kRed, ::GetPixel(button.m_dcNormal.m_hDC, 19, 10));
    EXPECT_EQ(kBlue, ::GetPixel(button.m_dcNormal.m_hDC, 1, 1));
    EXPECT_EQ(kBlue, ::GetPixel(button.m_dcNormal.m_hDC, 22, 22));
    // Pressed: one pixel smaller on each side.
    EXPECT_EQ(kRed, ::GetPixel(button.m_dcPressed.m_hDC, 10, 10));
    EXPECT_EQ(kBlue, ::GetPixel(button.m_dcPressed.m_hDC, 19, 10));
    // Hover: two smaller, brightened.
    EXPECT_TRUE(Near(RGB(255, 13, 13), ::GetPixel(button.m_dcHover.m_hDC, 10, 10), 12));
    EXPECT_EQ(kBlue, ::GetPixel(button.m_dcHover.m_hDC, 18, 10));
}

TEST_F(ImageButton, TooltipKeepsItsTextAgainstAnEmptyOne)
{
    SButton button;
    ASSERT_TRUE(button.Create(L"设备", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 34, 34), &parent, 2));
    // An empty text creates no tooltip window; the first real text does.
    button.SetTooltip(L"", TRUE);
    EXPECT_EQ(nullptr, button.m_pTooltip);
    button.SetTooltip(L"设备", TRUE);
    ASSERT_NE(nullptr, button.m_pTooltip);
    EXPECT_EQ(1, button.m_pTooltip->GetToolCount());
    button.SetTooltip(L"", TRUE);
    EXPECT_EQ(L"设备", button.m_strTooltip);
    // A new text replaces the old one on the same tool, so the count stays at 1.
    button.SetTooltip(L"用户", TRUE);
    EXPECT_EQ(1, button.m_pTooltip->GetToolCount());

    // The filter is called directly, without a message loop. It has to change the message in
    // place, since a loop goes on to dispatch that same structure.
    MSG message = {button.m_hWnd, WM_LBUTTONDBLCLK, 0, 0};
    button.PreTranslateMessage(&message);
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDOWN), message.message) << "a quick second click is a click";
}

// Counts the notifications of its child buttons.
class NotifiedParent : public CWnd
{
public:
    int clicks = 0;
    int doubleClicks = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The high word of wParam carries the notification code. The base class still gets each
        // command afterwards, so normal routing goes on.
        if (HIWORD(wParam) == BN_CLICKED)
            ++clicks;
        else if (HIWORD(wParam) == BN_DOUBLECLICKED)
            ++doubleClicks;
        return CWnd::OnCommand(wParam, lParam);
    }
};

// The mouse as a user moves and presses it, through the system's input queue.
void SendMouse(DWORD flags, CPoint screen = CPoint())
{
    // The event only enters the input queue here; the windows see it once messages are pumped, so
    // each use is followed by LoopUntil. Without a move flag the button event happens wherever the
    // pointer is.
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_MOVE)
    {
        input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        // Absolute moves use a scale of 0 to 65535 across the primary screen. On a screen 1920
        // wide, x = 960 becomes 960 * 65535 / 1919, rounded to 32785, and the last column, 1919,
        // becomes 65535.
        input.mi.dx = ::MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = ::MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    ::SendInput(1, &input, sizeof input);
}

// Runs this thread's message loop as the application's does (the windows' own message
// filters first) until the state is reached; false when it never came.
bool LoopUntil(const std::function<bool()>& reached, DWORD maxMs = 5000)
{
    const DWORD start = ::GetTickCount();
    for (;;)
    {
        MSG msg;
        // The message is only looked at, because AfxPumpMessage fetches it itself and would block
        // on an empty queue. It also runs PreTranslateMessage, where the button turns a double
        // click into a click.
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE))
            AfxPumpMessage();
        if (reached())
            return true;
        // Tested after the state, so the state is checked at least once. The wait that follows
        // ends on new input or after 20 ms, which also catches a state reached without a message.
        if (::GetTickCount() - start > maxMs)
            return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
}

TEST_F(ImageButton, MouseShowsHoverAndPressedLooksAndAQuickSecondClickIsAClick)
{
    // The fixture's parent does not count notifications, so this test has its own.
    NotifiedParent owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0, NULL, ::CreateSolidBrush(kBlue)), L"",
                               WS_CHILD | WS_VISIBLE, 400, 400, 100, 100, host.Window()->m_hWnd, NULL));
    SButton button;
    ASSERT_TRUE(button.Create(L"标定", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 34, 34), &owner, 3));
    SGdiPlusBitmapResource* image = new SGdiPlusBitmapResource;
    ASSERT_TRUE(image->Load(101));
    button.m_pImage = image;
    owner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CRect onScreen;
    button.GetWindowRect(&onScreen);
    const CPoint centre = onScreen.CenterPoint();
    // The button ends at 34 in the owner's 100 x 100 client area, so this point lies at 74, 74,
    // still inside the owner.
    const CPoint away(onScreen.right + 40, onScreen.bottom + 40); // on the owner, off the button

    SendMouse(MOUSEEVENTF_MOVE, away);
    // The pointer may start anywhere, even on the button. Waiting for the state without hover
    // gives the next move a known start.
    ASSERT_TRUE(LoopUntil([&] { return button.m_bImagesReady && !button.m_bHover; }));

    // Resting on the button: the hover look.
    SendMouse(MOUSEEVENTF_MOVE, centre);
    EXPECT_TRUE(LoopUntil([&] { return button.m_bHover && button.m_pCurrent == &button.m_dcHover; }))
        << "no hover look";

    // Held down: the pressed look.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(LoopUntil([&] { return button.m_pCurrent == &button.m_dcPressed; })) << "no pressed look";
    SendMouse(MOUSEEVENTF_LEFTUP);
    // The first click must be through before the second is sent; otherwise the count could not
    // tell the two apart.
    ASSERT_TRUE(LoopUntil([&] { return owner.clicks == 1; }));

    // A second click at once, within the double-click time: a click again.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(LoopUntil([&] { return owner.clicks == 2; })) << owner.clicks << " clicks";
    // Had the second press stayed a double click, the owner could have received BN_DOUBLECLICKED
    // instead.
    EXPECT_EQ(0, owner.doubleClicks);

    // Leaving it: the normal look.
    SendMouse(MOUSEEVENTF_MOVE, away);
    EXPECT_TRUE(LoopUntil([&] { return !button.m_bHover && button.m_pCurrent == &button.m_dcNormal; }))
        << "the hover look stays";
    owner.DestroyWindow();
}

class ListListener : public SListCtrlListener
{
public:
    // Row and column are packed into one number: row 3, column 2 gives 32. This stays unambiguous
    // with the three columns used here.
    void OnCellDblClick(UINT, int row, int column) override { cells.push_back(row * 10 + column); }
    void OnListVScroll(UINT, UINT, UINT) override {}
    std::vector<int> cells;
};

class EditableList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), host.Window(), 500));
        for (int c = 0; c < 3; ++c)
            list.InsertColumn(c, L"列", LVCFMT_LEFT, 120);
        for (int r = 0; r < 4; ++r)
            ASSERT_EQ(r, list.InsertItem(r, L"行"));
        // Set last, so the listener hears nothing of the filling of the list.
        list.m_pListener = &listener;
    }

    CPoint CellCentre(int row, int column)
    {
        CRect cell;
        // The label rectangle is used because the full bounds of column 0 would cover the whole
        // row. It is in client coordinates, as mouse messages expect.
        list.GetSubItemRect(row, column, LVIR_LABEL, cell);
        return cell.CenterPoint();
    }

    WidgetHost host;
    SListCtrl list;
    ListListener listener;
};

TEST_F(EditableList, TextCellsEditInPlace)
{
    ASSERT_NE(nullptr, list.GetRowEdits(0));
    // A row gets its edit records when it is inserted, one for each of the three columns that
    // exist by then. The columns must therefore come first.
    EXPECT_EQ(3, list.GetRowEdits(0)->GetCount());
    (*list.GetRowEdits(0))[1].m_nEditor = CellEditInfo::Text;
    (*list.GetRowEdits(2))[2].m_nEditor = CellEditInfo::Text;
    list.SetItemText(0, 1, L"2.000");

    const CPoint centre = CellCentre(0, 1);
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    ASSERT_NE(nullptr, list.m_pEdit);
    EXPECT_TRUE(list.m_pEdit->IsWindowVisible());
    // The listener hears of the double click even though the list opens its own editor; row 0,
    // column 1 is recorded as 1.
    EXPECT_EQ(std::vector<int>{1}, listener.cells);
    CString text;
    list.m_pEdit->GetWindowText(text);
    EXPECT_EQ(L"2.000", text);

    list.m_pEdit->SetWindowText(L"2.500");
    // Taking the focus away from the box commits it: the text goes to the cell, and the box is
    // hidden and emptied.
    list.SetFocus();
    EXPECT_EQ(L"2.500", list.GetItemText(0, 1));
    EXPECT_FALSE(list.m_pEdit->IsWindowVisible());
    list.m_pEdit->GetWindowText(text);
    EXPECT_EQ(L"", text);

    // Another cell reuses the box, and a long text comes in whole.
    CEdit* box = list.m_pEdit;
    // 300 characters are more than a 260 character buffer holds, so a cut on the way into the box
    // or back into the cell would show.
    CString longText(L'7', 300);
    list.SetItemText(2, 2, longText);
    list.EditCell(2, 2);
    EXPECT_EQ(box, list.m_pEdit);
    list.m_pEdit->GetWindowText(text);
    EXPECT_EQ(300, text.GetLength());
    list.SetFocus();
    EXPECT_EQ(longText, list.GetItemText(2, 2));
}

TEST_F(EditableList, ChoiceCellsOfferTheirChoicesAndTheCellText)
{
    CellEditInfo& cell = (*list.GetRowEdits(1))[0];
    cell.m_nEditor = CellEditInfo::Choice;
    cell.m_choices = {L"Q235", L"SUS304"};
    list.SetItemText(1, 0, L"AL5052");
    list.EditCell(1, 0);
    ASSERT_NE(nullptr, list.m_pCombo);
    // Two choices plus the cell's own text, which is not among them, make three entries.
    EXPECT_EQ(3, static_cast<int>(list.m_pCombo->SendMessage(CB_GETCOUNT)));
    CString text;
    list.m_pCombo->GetWindowText(text);
    EXPECT_EQ(L"AL5052", text);
    // Entry 1 is still the second choice, so the added cell text does not push the choices down.
    // The cell is written only when the focus leaves.
    list.m_pCombo->SetCurSel(1);
    list.SetFocus();
    EXPECT_EQ(L"SUS304", list.GetItemText(1, 0));
    EXPECT_FALSE(list.m_pCombo->IsWindowVisible());
}

TEST_F(EditableList, CellsWithoutEditorAndClicksBelowTheRowsOpenNothing)
{
    list.EditCell(3, 2);
    EXPECT_EQ(nullptr, list.m_pEdit);
    EXPECT_EQ(nullptr, list.m_pCombo);
    EXPECT_EQ(std::vector<int>{32}, listener.cells) << "the listener is told all the same";
    // The point is near the bottom of the 200 pixel high list, below its four rows. No cell is
    // hit, so the listener's count stays at 1.
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 190));
    EXPECT_EQ(1u, listener.cells.size());
}

TEST_F(EditableList, DateCellsWriteTheDate)
{
    (*list.GetRowEdits(0))[2].m_nEditor = CellEditInfo::Date;
    list.EditCell(0, 2);
    ASSERT_NE(nullptr, list.m_pDate);
    // The third field of SYSTEMTIME is the day of the week, so 14 is the day of the month and the
    // 0 before it is a filler.
    SYSTEMTIME date = {2026, 3, 0, 14};
    list.m_pDate->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
    list.SetFocus();
    EXPECT_EQ(L"2026-03-14", list.GetItemText(0, 2));
}

TEST_F(EditableList, RowRecordsGoWithTheirRows)
{
    // Taken while the four rows exist, so the checks count down from here: one record goes with
    // the deleted row, the other three with the window.
    const int live = CellEditRow::GetLiveCount();
    list.DeleteItem(0);
    EXPECT_EQ(live - 1, CellEditRow::GetLiveCount());
    list.DestroyWindow();
    EXPECT_EQ(live - 4, CellEditRow::GetLiveCount());
}

TEST_F(EditableList, EvenRowsAreTinted)
{
    // Both cells are emptied so that no letter lies under the pixels read below.
    list.SetItemText(0, 1, L"");
    list.SetItemText(1, 1, L"");
    // Painted at once, so the pixels are on the screen before they are read.
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect even, odd;
    list.GetSubItemRect(0, 1, LVIR_LABEL, even);
    list.GetSubItemRect(1, 1, LVIR_LABEL, odd);
    HDC dc = ::GetDC(list.m_hWnd);
    const COLORREF evenColour = ::GetPixel(dc, even.left + 10, even.CenterPoint().y);
    const COLORREF oddColour = ::GetPixel(dc, odd.left + 10, odd.CenterPoint().y);
    ::ReleaseDC(list.m_hWnd, dc);
    // Rows count from 0, so row 0 is an even row and takes the tint; row 1 only has to differ from
    // it.
    EXPECT_EQ(list.m_crEvenRow, evenColour);
    EXPECT_NE(list.m_crEvenRow, oddColour);
}

} // namespace
