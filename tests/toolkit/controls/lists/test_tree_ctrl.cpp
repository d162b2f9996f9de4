// The themed tree view: theme colours with the mode and on a theme change, and the item
// colours custom draw asks the theme for, per item state.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPRegisteredMessages.h"
#include "QVTPTreeCtrl.h"
#include "QVTPVisualManager.h"

#include <gtest/gtest.h>

namespace
{
const UINT kTreeId = 301;

// Colours that spell out the state the tree asked with: red for selected, green for
// focused, blue for disabled, on top of a base that tells the set apart.
class CTreeTheme : public CQVTPVisualManager
{
public:
    int base = 10;
    COLORREF StateColor(int nOffset, BOOL bSelected, BOOL bFocused, BOOL bDisabled) const
    {
        // With base 10, a selected item's fill is RGB(110, 10, 10) and its text, at offset 1,
        // RGB(111, 11, 11). With the bases used here the sums stay below 256, so no channel wraps.
        return RGB(base + nOffset + (bSelected ? 100 : 0), base + nOffset + (bFocused ? 100 : 0),
                   base + nOffset + (bDisabled ? 100 : 0));
    }
    COLORREF GetTreeControlFillColor(CWnd*, BOOL bSelected, BOOL bFocused, BOOL bDisabled) override
    {
        return StateColor(0, bSelected, bFocused, bDisabled);
    }
    COLORREF GetTreeControlTextColor(CWnd*, BOOL bSelected, BOOL bFocused, BOOL bDisabled) override
    {
        return StateColor(1, bSelected, bFocused, bDisabled);
    }
    // The line colour ignores the state and fills only the red channel, so it cannot be mistaken
    // for a fill or text colour.
    COLORREF GetTreeControlLineColor(CWnd*, BOOL, BOOL, BOOL) override { return RGB(base, 0, 0); }
    static void Install(CQVTPVisualManager* p) { qvtpVisualManager = p; }
};

class TreeCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldTheme = CQVTPVisualManager::GetInstance();
        // The theme is in place before the tree is created, so the tree can meet no other one
        // during the test.
        CTreeTheme::Install(&m_theme);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 300), NULL,
                                      0));
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES, CRect(0, 0, 200, 200), &m_parent,
                                  kTreeId));
        m_hItem = m_tree.InsertItem(_T("item"));
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        m_parent.DestroyWindow();
        // Last, after both windows are gone, and before the fixture destroys the theme object.
        CTreeTheme::Install(m_pOldTheme);
    }
    // Plays the part of the common control: it sends the custom draw notification to the parent,
    // from where MFC reflects it to the tree. The caller reads the answer from the colours in cd.
    LRESULT ItemPrePaint(NMTVCUSTOMDRAW& cd)
    {
        cd.nmcd.hdr.hwndFrom = m_tree.GetSafeHwnd();
        cd.nmcd.hdr.idFrom = kTreeId;
        cd.nmcd.hdr.code = NM_CUSTOMDRAW;
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        cd.nmcd.dwItemSpec = (DWORD_PTR)m_hItem;
        // Marker colours that the test theme does not produce, so an untouched field can be told
        // from one the tree has written.
        cd.clrText = RGB(7, 7, 7);
        cd.clrTextBk = RGB(8, 8, 8);
        return m_parent.SendMessage(WM_NOTIFY, kTreeId, (LPARAM)&cd);
    }
    COLORREF Back() { return (COLORREF)m_tree.SendMessage(TVM_GETBKCOLOR); }
    COLORREF Text() { return (COLORREF)m_tree.SendMessage(TVM_GETTEXTCOLOR); }
    COLORREF Line() { return (COLORREF)m_tree.SendMessage(TVM_GETLINECOLOR); }

    CQVTPVisualManager* m_pOldTheme = NULL;
    CTreeTheme m_theme;
    CWnd m_parent;
    CQVTPTreeCtrl m_tree;
    HTREEITEM m_hItem = NULL;
};

TEST_F(TreeCtrlTest, ThemeColoursFollowTheModeAndTheThemeChange)
{
    // Saved as read, since the test assumes no fixed value for it. For background and text the
    // control reports -1 as long as no colour has been set.
    const COLORREF clrDefaultLine = Line();
    EXPECT_EQ((COLORREF)-1, Back());
    EXPECT_EQ((COLORREF)-1, Text());

    m_tree.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    EXPECT_EQ(RGB(10, 10, 10), Back());
    EXPECT_EQ(RGB(11, 11, 11), Text());
    EXPECT_EQ(RGB(10, 0, 0), Line());

    // Changing the base stands for another theme. The tree takes over the new colours when the
    // message below arrives.
    m_theme.base = 40;
    m_tree.SendMessage(QVTM_CHANGEVISUALMANAGER);
    EXPECT_EQ(RGB(40, 40, 40), Back());
    EXPECT_EQ(RGB(41, 41, 41), Text());
    EXPECT_EQ(RGB(40, 0, 0), Line());

    // Leaving the mode must undo all three colours, not merely stop updating them.
    m_tree.SendMessage(QVTM_ONSETCONTROLVMMODE, FALSE);
    EXPECT_EQ((COLORREF)-1, Back());
    EXPECT_EQ((COLORREF)-1, Text());
    EXPECT_EQ(clrDefaultLine, Line());
}

TEST_F(TreeCtrlTest, OutsideTheModeCustomDrawChangesNothing)
{
    NMTVCUSTOMDRAW cd = {};
    // A selected item would get colours of its own in the mode, so the unchanged markers below
    // mean something.
    m_tree.SelectItem(m_hItem);
    EXPECT_EQ(0, ItemPrePaint(cd));
    EXPECT_EQ(RGB(7, 7, 7), cd.clrText);
    EXPECT_EQ(RGB(8, 8, 8), cd.clrTextBk);
}

TEST_F(TreeCtrlTest, ItemColoursPerState)
{
    m_tree.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    struct Case
    {
        const char* name;
        UINT state;
        BOOL showSelAlways, enabled;
        // The arguments the theme is expected to be asked with, not the item's real state. A
        // selected item in a tree without focus counts as plain unless the style shows the
        // selection always; a drop target counts as selected and focused; in a disabled window
        // only the disabled flag is left.
        BOOL selected, focused, disabled;
    } cases[] = {
        {"plain", 0, FALSE, TRUE, FALSE, FALSE, FALSE},
        {"selected, unfocused", TVIS_SELECTED, FALSE, TRUE, FALSE, FALSE, FALSE},
        {"selected, unfocused, shown always", TVIS_SELECTED, TRUE, TRUE, TRUE, FALSE, FALSE},
        {"drop target", TVIS_DROPHILITED, FALSE, TRUE, TRUE, TRUE, FALSE},
        {"disabled window", TVIS_SELECTED, TRUE, FALSE, FALSE, FALSE, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The mask names both bits, so a state left by the previous case is cleared as well.
        m_tree.SetItemState(m_hItem, c.state, TVIS_SELECTED | TVIS_DROPHILITED);
        // The first argument removes and the second adds, so each case sets the style one way or
        // the other whatever came before.
        m_tree.ModifyStyle(c.showSelAlways ? 0 : TVS_SHOWSELALWAYS, c.showSelAlways ? TVS_SHOWSELALWAYS : 0);
        m_tree.EnableWindow(c.enabled);
        NMTVCUSTOMDRAW cd = {};
        EXPECT_EQ(0, ItemPrePaint(cd));
        EXPECT_EQ(m_theme.StateColor(0, c.selected, c.focused, c.disabled), cd.clrTextBk);
        EXPECT_EQ(m_theme.StateColor(1, c.selected, c.focused, c.disabled), cd.clrText);
    }
    m_tree.EnableWindow(TRUE);

    NMTVCUSTOMDRAW cd = {};
    cd.nmcd.hdr.hwndFrom = m_tree.GetSafeHwnd();
    cd.nmcd.hdr.idFrom = kTreeId;
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    // The stage before any item is drawn. The answer has to ask for item notifications, or the
    // control would not send the item stage tested above.
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT, m_parent.SendMessage(WM_NOTIFY, kTreeId, (LPARAM)&cd));
}
}
