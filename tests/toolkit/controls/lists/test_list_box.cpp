// The themed list box: row heights from the font, pins, caption rows under the keyboard
// and caption rows that stay with their row when rows are inserted and deleted.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPListBox.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Comes back as the first value of a recorded pin click, which shows that the message names its
// list.
const UINT kListId = 101;

// A hidden parent that records the pin clicks it is told about.
class CPinParent : public CWnd
{
public:
    // Each pair is the list's control id and the row index, as they arrive in wParam and lParam.
    std::vector<std::pair<WPARAM, LPARAM>> pins;
    LRESULT OnPin(WPARAM wp, LPARAM lp)
    {
        pins.push_back(std::make_pair(wp, lp));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPinParent, CWnd)
    ON_REGISTERED_MESSAGE(QVTM_ON_CLICK_LISTBOX_PIN, &CPinParent::OnPin)
END_MESSAGE_MAP()

class CClickList : public CQVTPListBox
{
public:
    // Filled by the hook in place of the base handling, so a test can tell an item click from a
    // pin click.
    std::vector<int> clicks;
    void OnClickItem(int nIndex) override { clicks.push_back(nIndex); }
};

class ListBoxTest : public ::testing::Test
{
protected:
    // Creates only the parent. Each test creates the list itself through CreateList, because the
    // row style is fixed at creation.
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 300), NULL,
                                      0));
    }
    void TearDown() override
    {
        // One test destroys its list itself, and a test that fails early may have none.
        if (m_list.GetSafeHwnd() != NULL)
            m_list.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void CreateList(DWORD dwStyle = 0)
    {
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | dwStyle, CRect(0, 0, 200, 200),
                                  &m_parent, kListId));
    }
    // Takes client coordinates and sends both messages directly, so neither the real cursor nor a
    // visible window is needed. The up message carries no button flag, as the button is released
    // by then.
    void Click(CPoint pt)
    {
        m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    void Key(UINT vk) { m_list.SendMessage(WM_KEYDOWN, vk, 0); }

    CPinParent m_parent;
    CClickList m_list;
};

TEST_F(ListBoxTest, TextHeightFollowsTheFont)
{
    CreateList();
    // The text height does not grow evenly with the font: from cell height 14 to 15 it jumps from
    // 16 to 20.
    struct Case
    {
        int cellHeight, textHeight;
    } cases[] = {{13, 15}, {14, 16}, {15, 20}, {16, 21}};
    for (const Case& c : cases)
    {
        CFont font;
        // A positive height asks for the cell height, the value that tmHeight reports, so the two
        // can be compared.
        font.CreateFont(c.cellHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma"));
        {
            CWindowDC dc(NULL);
            CFont* pOld = dc.SelectObject(&font);
            TEXTMETRIC tm;
            dc.GetTextMetrics(&tm);
            // The font must not stay selected in the DC, since it is deleted at the end of this
            // pass.
            dc.SelectObject(pOld);
            // If the font mapper delivers another height, the expected values mean nothing, so the
            // test stops here.
            ASSERT_EQ(c.cellHeight, tm.tmHeight);
        }
        m_list.SetFont(&font);
        EXPECT_EQ(c.textHeight, m_list.GetTextHeight());
        // Fixed rows with strings: a margin of 4 above the text.
        EXPECT_EQ(c.textHeight + 4, m_list.GetItemHeight(0));
        // Takes the font away from the list before the CFont object deletes it at the end of the
        // pass.
        m_list.SendMessage(WM_SETFONT, 0, 0);
    }
}

TEST_F(ListBoxTest, PinClickGoesToTheParentOtherClicksToTheItem)
{
    CreateList();
    m_list.AddString(_T("first"));
    m_list.AddString(_T("second"));
    m_list.EnablePins();
    CRect rect;
    m_list.GetItemRect(1, rect);
    // Three pixels in from the right edge is inside the pin area, and the same point is used again
    // below with pins switched off.
    Click(CPoint(rect.right - 3, rect.CenterPoint().y));
    ASSERT_EQ(1u, m_parent.pins.size());
    EXPECT_EQ((WPARAM)kListId, m_parent.pins[0].first);
    EXPECT_EQ(1, m_parent.pins[0].second);
    // A click is reported in one place only: the pin click must not reach OnClickItem as well.
    EXPECT_TRUE(m_list.clicks.empty());

    Click(CPoint(rect.left + 10, rect.CenterPoint().y));
    EXPECT_EQ(1u, m_parent.pins.size());
    ASSERT_EQ(1u, m_list.clicks.size());
    EXPECT_EQ(1, m_list.clicks[0]);

    // Without pins the right edge is part of the row.
    m_list.EnablePins(FALSE);
    Click(CPoint(rect.right - 3, rect.CenterPoint().y));
    EXPECT_EQ(1u, m_parent.pins.size());
    // The same point now counts as an item click, while the parent's count stays at one.
    EXPECT_EQ(2u, m_list.clicks.size());
}

TEST_F(ListBoxTest, KeysStepOverCaptionRows)
{
    CreateList();
    m_list.AddCaption(_T("Group one"));
    m_list.AddString(_T("a"));
    m_list.AddCaption(_T("Group two"));
    m_list.AddString(_T("b"));

    // Captions are rows 0 and 2, so Down from "a" at 1 must pass over 2 and land on "b" at 3.
    m_list.SetCurSel(1);
    Key(VK_DOWN);
    EXPECT_EQ(3, m_list.GetCurSel());
    Key(VK_UP);
    EXPECT_EQ(1, m_list.GetCurSel());
    // Up onto the first caption: nothing selectable before it, the selection stays.
    Key(VK_UP);
    EXPECT_EQ(1, m_list.GetCurSel());
}

TEST_F(ListBoxTest, CaptionsStayWithTheirRowsOnInsertAndDelete)
{
    CreateList();
    m_list.AddString(_T("a"));
    m_list.AddCaption(_T("Group"));
    m_list.AddString(_T("b"));
    // Marks "b", so the test can follow the row when its index changes.
    m_list.SetItemData(2, 0x1234);
    ASSERT_TRUE(m_list.IsCaptionItem(1));

    // Everything moves down by one: "a" to 1, Group to 2, "b" to 3. The caption mark and the item
    // data have to move with their rows.
    m_list.InsertString(0, _T("new first"));
    EXPECT_FALSE(m_list.IsCaptionItem(1));
    EXPECT_TRUE(m_list.IsCaptionItem(2));
    EXPECT_EQ((DWORD_PTR)0x1234, m_list.GetItemData(3));

    // A click on the caption row is swallowed, one on a row below it is not.
    CRect rect;
    m_list.GetItemRect(2, rect);
    // Selects a row other than the caption, so an unchanged selection proves that the click had no
    // effect.
    m_list.SetCurSel(0);
    Click(rect.CenterPoint());
    EXPECT_EQ(0, m_list.GetCurSel());
    EXPECT_EQ(-1, m_list.HitTest(rect.CenterPoint()));

    // The first call removes "new first", the second "a", which leaves Group at 0 and "b" at 1.
    m_list.DeleteString(0);
    m_list.DeleteString(0);
    EXPECT_TRUE(m_list.IsCaptionItem(0));
    EXPECT_FALSE(m_list.IsCaptionItem(1));
    EXPECT_EQ((DWORD_PTR)0x1234, m_list.GetItemData(1));

    // Deleting the caption row itself must also drop its mark, or "b" would take it over at index
    // 0.
    m_list.DeleteString(0);
    EXPECT_FALSE(m_list.HasCaptions());
    m_list.AddCaption(_T("Again"));
    // Emptying the list has to forget the captions too; otherwise rows added later could inherit a
    // mark.
    m_list.ResetContent();
    EXPECT_FALSE(m_list.HasCaptions());
}

TEST_F(ListBoxTest, VariableRowsGiveCaptionsTenMorePixelsAndSeparatorsTen)
{
    CreateList(LBS_OWNERDRAWVARIABLE);
    m_list.AddString(_T("row"));
    m_list.AddSeparator();
    m_list.AddCaption(_T("Caption"));
    // Variable rows measure the text part as 9/5 of the text height.
    const int nRow = m_list.GetTextHeight() * 9 / 5;
    // Integer arithmetic: a text height of 15 gives 15 * 9 / 5 = 27 for a row and 37 for a
    // caption, while a separator has 10 whatever the font.
    EXPECT_EQ(nRow, m_list.GetItemHeight(0));
    EXPECT_EQ(10, m_list.GetItemHeight(1));
    EXPECT_EQ(nRow + 10, m_list.GetItemHeight(2));
}

// Fills selected rows in a set colour and records the pin glyphs it is asked for.
class CPinTheme : public CQVTPVisualManager
{
public:
    COLORREF clrSelected = RGB(255, 255, 255);
    std::vector<BOOL> darkArguments;
    // Returns black text for each fill, so the pin's background flag can only vary with the fill
    // colour.
    COLORREF OnFillSelectedListBoxItem(CDC* pDC, CWnd*, int, CRect rect, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, clrSelected);
        return RGB(0, 0, 0);
    }
    // Draws nothing; only the flag passed for the background matters to the test.
    void OnDrawPin(CDC*, CRect&, BOOL, BOOL, BOOL, BOOL, BOOL bIsDarkBackground) override
    {
        darkArguments.push_back(bIsDarkBackground);
    }
    // Swaps just the pointer and leaves the previous manager alive, so the caller can put it back.
    static void Install(CQVTPVisualManager* p) { qvtpVisualManager = p; }
};

TEST_F(ListBoxTest, PinOverALightFillIsDrawnForALightBackground)
{
    CQVTPVisualManager* pOldTheme = CQVTPVisualManager::GetInstance();
    CPinTheme theme;
    CPinTheme::Install(&theme);
    CreateList();
    m_list.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    m_list.AddString(_T("first"));
    m_list.EnablePins();
    CRect rect;
    m_list.GetItemRect(0, rect);
    // Makes row 0 the hot row without selecting it, which gets the row its highlighted fill and
    // its pin.
    m_list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rect.right - 3, rect.CenterPoint().y));
    ASSERT_EQ(0, m_list.GetHotItem());

    CClientDC screen(&m_list);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // Made from the list's DC: a bitmap compatible with a fresh memory DC would be monochrome and
    // could not hold the fill colours.
    bmp.CreateCompatibleBitmap(&screen, 200, 200);
    CBitmap* pOld = dc.SelectObject(&bmp);
    // In these cases a fill with 193 in all three channels counts as light, while a single channel
    // at 192 is enough for dark, even in a pale yellow.
    struct Case
    {
        COLORREF fill;
        BOOL dark;
    } cases[] = {{RGB(255, 255, 255), FALSE}, {RGB(193, 193, 193), FALSE}, {RGB(255, 255, 192), TRUE},
                 {RGB(0, 120, 215), TRUE}};
    for (const Case& c : cases)
    {
        theme.clrSelected = c.fill;
        theme.darkArguments.clear();
        // Paints into the memory DC before returning, so the hidden parent does not matter. One
        // row gives exactly one pin call per pass.
        m_list.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
        ASSERT_EQ(1u, theme.darkArguments.size());
        EXPECT_EQ(c.dark, theme.darkArguments[0]);
    }
    dc.SelectObject(pOld);
    // The list goes while the theme is still installed, and the old manager returns before the
    // local theme object ends, so the global pointer never outlives its target.
    m_list.DestroyWindow();
    CPinTheme::Install(pOldTheme);
}
}
