// Buttons groups and the quick access toolbar: member places and positions, overflow into the
// customise button, key-tip numbering, backstage painting and accessibility.
#include "ribbon_fixture.h"

#include "QVTPDrawManager.h"
#include "QVTPRibbonBar.h"
#include "canvas.h"

#include <memory>
#include <oleacc.h>

namespace
{
using GroupTest = RibbonTest;

// A member of a fixed size that records how it was painted.
struct Block : CQVTPBaseRibbonElement
{
    // The fixed size lets a test compute each expected rectangle by hand. The image flag decides
    // whether the group paints the member with its label or without.
    explicit Block(CSize size, BOOL bSmallImage = FALSE) : m_size(size), m_bImage(bSmallImage) {}
    CSize GetLargeModeSize(CDC* /*pDC*/) override { return m_size; }
    BOOL HasSmallImage() const override { return m_bImage; }
    void Draw(CDC* /*pDC*/) override
    {
        // The group changes a member's state and label only for the time of painting and then
        // restores them, so they must be noted here; after Draw returns the change can no longer
        // be seen.
        m_bDrawn = TRUE;
        m_bDrawnDisabled = m_bIsDisabled;
        m_strDrawnText = m_strText;
    }
    CSize m_size;
    BOOL m_bImage;
    BOOL m_bDrawn = FALSE;
    BOOL m_bDrawnDisabled = FALSE;
    CString m_strDrawnText;
};

// Puts a member in front of the customise button, as the bar's commands are.
template <class T> T* Insert(CQVTPRibbonQuickAccessToolbar& qat, T* pMember)
{
    // Inserts the member itself, where AddElement would insert a copy, so the caller's pointer
    // stays the one laid out and drawn. The parent is set by hand because the array is filled
    // directly. The last entry must already be the customise button, as the new member goes just
    // before it.
    pMember->m_pParentGroup = &qat;
    qat.m_arButtons.InsertAt(qat.GetCount() - 1, pMember);
    return pMember;
}

TEST_F(GroupTest, MembersSideBySideWithTheirPositions)
{
    // The table shows the position codes: 1 for a sole member, 2 for the first, 3 for the last and
    // 4 for those between.
    const struct
    {
        std::vector<int> widths;
        std::vector<int> positions;
    } cases[] = {
        {{20}, {1}},
        {{20, 30}, {2, 3}},
        {{20, 30, 25}, {2, 4, 3}},
        {{20, 30, 25, 10}, {2, 4, 4, 3}},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButtonsGroup group;
        int total = 0;
        for (size_t i = 0; i < c.widths.size(); i++)
        {
            // Only the second member is 24 high, so the group's height must be the largest of its
            // members: 24 as soon as there are two, 22 for one alone.
            group.AddButton(new Block(CSize(c.widths[i], i == 1 ? 24 : 22)));
            total += c.widths[i];
        }
        const CSize size = group.GetLargeModeSize(&m_dc);
        EXPECT_EQ(size, CSize(total, c.widths.size() > 1 ? 24 : 22));
        group.m_rect = CRect(10, 20, 10 + size.cx, 20 + size.cy);
        group.OnAfterChangeRect(&m_dc);
        int x = 10;
        for (size_t i = 0; i < c.widths.size(); i++)
        {
            CQVTPBaseRibbonElement* pMember = group.GetButton((int)i);
            // Members stand without gaps and are stretched to the group's height. Widths 20, 30
            // and 25 from x = 10 give 10-30, 30-60 and 60-85, each from y = 20 to 44, the 22 high
            // ones included.
            EXPECT_EQ(pMember->GetRect(), CRect(x, 20, x + c.widths[i], 20 + size.cy)) << i;
            EXPECT_EQ(pMember->m_nGroupPos, c.positions[i]) << i;
            EXPECT_EQ(pMember->GetParentGroup(), &group);
            x += c.widths[i];
        }
        // A hidden group hides its members.
        group.m_rect.SetRectEmpty();
        group.OnAfterChangeRect(&m_dc);
        EXPECT_TRUE(group.GetButton(0)->GetRect().IsRectEmpty());
    }
}

// A button placed in a group takes the group look with the group's layout, even one that
// overflowed; it has none before, and a copy made for a menu does not carry it.
TEST_F(GroupTest, LaidOutMembersTakeTheGroupLook)
{
    CQVTPRibbonButtonsGroup group;
    group.AddButton(new CQVTPRibbonButton(7, _T("Seven")));
    group.AddButton(new Block(CSize(40, 22)));
    group.AddButton(new Block(CSize(40, 22)));
    for (int i = 0; i < group.GetCount(); i++)
        EXPECT_FALSE(group.GetButton(i)->IsVisibleInGroup()) << "before the layout " << i;

    const CSize size = group.GetLargeModeSize(&m_dc);
    // Taking 30 pixels away leaves only 10 for the last member, which needs 40. It gets an empty
    // rectangle rather than a narrower one.
    group.m_rect = CRect(0, 0, size.cx - 30, size.cy); // the last member does not fit
    group.OnAfterChangeRect(&m_dc);
    ASSERT_TRUE(group.GetButton(2)->GetRect().IsRectEmpty());
    for (int i = 0; i < group.GetCount(); i++)
        EXPECT_TRUE(group.GetButton(i)->IsVisibleInGroup()) << "after the layout " << i;

    std::unique_ptr<CQVTPBaseRibbonElement> copy(group.GetButton(0)->CreateCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsVisibleInGroup());
}

TEST_F(GroupTest, FindingMembers)
{
    CQVTPRibbonButtonsGroup group;
    CQVTPRibbonButton* a = new CQVTPRibbonButton(0x100, _T("A"));
    CQVTPRibbonButton* b = new CQVTPRibbonButton(0x200, _T("B"));
    group.AddButton(a);
    group.AddButton(b);
    // The members' rectangles are set without a layout, and the group's own stays unset, so the
    // hit test has to find members by their rectangles alone.
    a->m_rect = CRect(0, 0, 20, 20);
    b->m_rect = CRect(20, 0, 50, 20);
    EXPECT_EQ(group.HitTest(CPoint(25, 5)), b);
    EXPECT_EQ(group.HitTest(CPoint(60, 5)), nullptr);
    EXPECT_EQ(group.FindByCommandId(0x200), b);
    EXPECT_EQ(group.IndexOf(b), 1);
    EXPECT_EQ(group.IndexOf(&group), -1);
    // Two members have the indexes 0 and 1, so 2 is out of range and GetButton throws instead of
    // returning null. Searches such as HitTest and IndexOf report a miss by their return value.
    EXPECT_ANY_THROW(group.GetButton(2));
    b->m_bIsHighlighted = TRUE;
    EXPECT_EQ(group.GetHighlightedElement(), b);

    // The replacement takes over the old member's content and place.
    CQVTPRibbonButton* c = new CQVTPRibbonButton(0, _T(""));
    // The new button starts with id 0 and no text, so the id and label checked below can only have
    // come from the member it replaces.
    EXPECT_TRUE(group.ReplaceByCommandId(0x200, c));
    EXPECT_EQ(group.GetButton(1), c);
    EXPECT_EQ(c->GetID(), 0x200u);
    EXPECT_EQ(c->GetText(), CString(_T("B")));
    EXPECT_FALSE(group.ReplaceByCommandId(0x999, new CQVTPRibbonButton));

    // A copy has members of its own.
    CQVTPRibbonButtonsGroup copy;
    copy.CopyFrom(group);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_NE(copy.GetButton(0), a);
    EXPECT_EQ(copy.GetButton(0)->GetText(), CString(_T("A")));
    EXPECT_EQ(copy.GetButton(1)->GetParentGroup(), &copy);
    // The originals are assigned member by member at equal index, so the copy's second button now
    // points to the group's second, which is the replacement and no longer b.
    copy.SetOriginal(&group);
    EXPECT_EQ(copy.GetButton(1)->GetOriginal(), c);
}

// An 8 x 8 strip of one opaque colour (0xRRGGBB).
void FillStrip(CQVTPToolBarImages& strip, DWORD rgb)
{
    // Receives the address of the bitmap's pixels, so the loop can write the colour straight into
    // it.
    DWORD* pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(8, 8), (LPVOID*)&pBits);
    for (int i = 0; i < 64; i++)
        pBits[i] = 0xFF000000 | rgb;
    // With an image size of 8 x 8 the appended bitmap counts as one image, index 0, which the
    // drawing test gives to its button.
    strip.SetImageSize(CSize(8, 8));
    strip.AppendBitmap(hbm, TRUE);
    ::DeleteObject(hbm);
}

TEST_F(GroupTest, MembersDrawFromTheStripOfTheirState)
{
    const COLORREF kBack = RGB(0x10, 0x20, 0x30);
    // The disabled state wins over the highlight. Without a hot strip the normal one is used
    // unchanged, while without a disabled strip the normal image is drawn greyed.
    const struct
    {
        const char* what;
        BOOL hotStrip, disabledStrip, highlighted, disabled;
        COLORREF pixel; // -1: greyed from the normal strip
    } cases[] = {
        {"normal", TRUE, TRUE, FALSE, FALSE, RGB(255, 0, 0)},
        {"highlighted", TRUE, TRUE, TRUE, FALSE, RGB(0, 255, 0)},
        {"disabled", TRUE, TRUE, FALSE, TRUE, RGB(0, 0, 255)},
        {"highlighted and disabled", TRUE, TRUE, TRUE, TRUE, RGB(0, 0, 255)},
        {"highlighted without a hot strip", FALSE, FALSE, TRUE, FALSE, RGB(255, 0, 0)},
        {"disabled without a disabled strip", FALSE, FALSE, FALSE, TRUE, (COLORREF)-1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CQVTPRibbonButtonsGroup group;
        // The strip value has red in its high colour byte and a COLORREF has it in the low one, so
        // 0xFF0000 here is the RGB(255, 0, 0) of the table.
        FillStrip(group.m_Images, 0xFF0000);
        if (c.hotStrip)
            FillStrip(group.m_HotImages, 0x00FF00);
        if (c.disabledStrip)
            FillStrip(group.m_DisabledImages, 0x0000FF);
        CQVTPRibbonButton* pButton = new CQVTPRibbonButton(0x400, _T("Zoom"), 0);
        group.AddButton(pButton);
        // The strips belong to the group, so the button, once added, takes its image size from its
        // parent.
        EXPECT_EQ(pButton->GetImageSize(TRUE), CSize(8, 8));
        pButton->m_bIsHighlighted = c.highlighted;
        pButton->m_bIsDisabled = c.disabled;

        Canvas canvas(30, 30, Argb(kBack));
        // The image stands one pixel in from the rectangle's left, at its top.
        pButton->DrawImage(canvas.pdc(), TRUE, CRect(5, 5, 25, 25));
        // The image covers x 6 to 13 and y 5 to 12, and (10, 9) lies in its middle. The two checks
        // below read the columns just outside it, 5 and 14, which must keep the background.
        const COLORREF inside = canvas.Color(6 + 4, 5 + 4);
        EXPECT_EQ(canvas.Color(5, 9), kBack);
        EXPECT_EQ(canvas.Color(6 + 8, 9), kBack);
        if (c.pixel != (COLORREF)-1)
        {
            EXPECT_EQ(inside, c.pixel);
        }
        else
        {
            // The exact grey is left open: the pixel must only have been painted and must differ
            // from the normal image.
            EXPECT_NE(inside, RGB(255, 0, 0));
            EXPECT_NE(inside, kBack);
        }
    }
}

TEST_F(GroupTest, QuickAccessOverflowGoesToTheCustomiseButton)
{
    const int cw = Glyph() + 4; // the customise button's width
    // The numbers below need this bound. Commands end at 63 - cw, which is then above 40, so the
    // last command ending at 34 fits and so does the customise button from 40, while the 40 wide
    // one would end at 64 and cannot.
    ASSERT_LT(cw, 23);
    CQVTPRibbonQuickAccessToolbar qat;
    Block* a = Insert(qat, new Block(CSize(22, 22)));
    Block* b = Insert(qat, new Block(CSize(40, 22)));
    CQVTPRibbonSeparator* sep = Insert(qat, new CQVTPRibbonSeparator);
    Block* c = Insert(qat, new Block(CSize(10, 22)));
    CQVTPRibbonQuickAccessCustomizeButton* pCustomize = qat.GetCustomizeButton();
    ASSERT_NE(pCustomize, nullptr);
    EXPECT_EQ(pCustomize->GetCompactSize(&m_dc), CSize(cw, 2 * CQVTPMenuGlyphs::Size().cy));

    // Commands end at 63 - cw; under the ribbon they start 2 pixels in and down, 23 high.
    qat.m_rect = CRect(0, 0, 63, 26);
    qat.OnAfterChangeRect(&m_dc);
    // 22 wide from x = 2 ends at 24. The next member takes no room when it overflows, so the later
    // command starts at 24 as well.
    EXPECT_EQ(a->GetRect(), CRect(2, 2, 24, 25));
    EXPECT_TRUE(b->GetRect().IsRectEmpty());
    // The separator would fit after the overflow started: hidden all the same.
    EXPECT_TRUE(sep->GetRect().IsRectEmpty());
    // A later command that fits keeps its place.
    EXPECT_EQ(c->GetRect(), CRect(24, 2, 34, 25));
    // The customise button follows at the top, then moves 6 right and grows by one.
    EXPECT_EQ(pCustomize->GetRect(), CRect(40, 0, 40 + cw, 23));
    // The rectangle for the commands ends with the last visible one at 34 and keeps the toolbar's
    // full height, leaving out the customise button.
    EXPECT_EQ(qat.GetCommandsRect(), CRect(0, 0, 34, 26));

    // The hidden items keep their order in the toolbar, the separator included, and the customise
    // button itself closes the list although it is visible.
    ASSERT_EQ(pCustomize->GetHiddenItemCount(), 3);
    EXPECT_EQ(pCustomize->GetHiddenItem(0), b);
    EXPECT_EQ(pCustomize->GetHiddenItem(1), sep);
    EXPECT_EQ(pCustomize->GetHiddenItem(2), pCustomize);
    EXPECT_EQ(pCustomize->GetToolTipWithShortcut(), CString(_T("More Buttons")));
    // The key is checked after Draw because painting is what sets it. The same holds further down,
    // where the second Draw has to remove it.
    pCustomize->Draw(&m_dc);
    EXPECT_EQ(pCustomize->m_strKeys, CString(_T("00")));

    // With room for everything nothing is hidden and the keys go.
    qat.m_rect = CRect(0, 0, 300, 26);
    qat.OnAfterChangeRect(&m_dc);
    EXPECT_FALSE(b->GetRect().IsRectEmpty());
    // When no command overflows the list is empty: the customise button is not entered on its own
    // account.
    EXPECT_FALSE(pCustomize->HasHiddenItems());
    pCustomize->Draw(&m_dc);
    EXPECT_TRUE(pCustomize->m_strKeys.IsEmpty());
    EXPECT_NE(pCustomize->GetToolTipWithShortcut(), CString(_T("More Buttons")));
}

TEST_F(GroupTest, BackstageGreysTheQuickAccessCommandsOnlyWhileDrawing)
{
    CQVTPRibbonBar bar;
    bar.m_bBackstageMode = TRUE;
    // The quick access toolbar greys its members in backstage mode by its own nature, with the
    // flag off. A plain group does so only with the flag set.
    const struct
    {
        const char* what;
        BOOL quickAccess, backstage, disableFlag, drawnDisabled;
    } cases[] = {
        {"quick access, backstage", TRUE, TRUE, FALSE, TRUE},
        {"quick access, no backstage", TRUE, FALSE, FALSE, FALSE},
        {"group, backstage", FALSE, TRUE, FALSE, FALSE},
        {"group with the flag, backstage", FALSE, TRUE, TRUE, TRUE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bar.m_bBackstageMode = c.backstage;
        // Both kinds are held through the base class so that the rest of the loop is the same for
        // them. The cast further down relies on the same condition that chose the type here.
        std::unique_ptr<CQVTPRibbonButtonsGroup> group(c.quickAccess ? new CQVTPRibbonQuickAccessToolbar
                                                                     : new CQVTPRibbonButtonsGroup);
        Block* pImage = new Block(CSize(22, 22), TRUE);
        Block* pText = new Block(CSize(40, 22), FALSE);
        for (Block* p : {pImage, pText})
        {
            p->m_strText = _T("Save");
            if (c.quickAccess)
                Insert(*(CQVTPRibbonQuickAccessToolbar*)group.get(), p);
            else
                group->AddButton(p);
        }
        group->m_bDisableInBackstage = c.disableFlag;
        // The group reads the backstage mode from this bar, which needs no window for the test.
        group->m_pRibbonBar = &bar;
        // 200 pixels hold both members, 62 wide together, so neither overflows and both are
        // painted.
        group->m_rect = CRect(0, 0, 200, 26);
        group->OnAfterChangeRect(&m_dc);
        group->Draw(&m_dc);
        ASSERT_TRUE(pImage->m_bDrawn);
        EXPECT_EQ(pImage->m_bDrawnDisabled, c.drawnDisabled);
        // A member with an image shows only the image.
        EXPECT_TRUE(pImage->m_strDrawnText.IsEmpty());
        EXPECT_EQ(pText->m_strDrawnText, CString(_T("Save")));
        // Label and state are given back.
        EXPECT_FALSE(pImage->m_bIsDisabled);
        // The label was blank while the member was drawn, so this shows that it was put back and
        // not lost.
        EXPECT_EQ(pImage->m_strText, CString(_T("Save")));
    }
}

TEST_F(GroupTest, QuickAccessKeyTipNumbering)
{
    CQVTPRibbonQuickAccessToolbar qat;
    CQVTPRibbonButton original(0x300, _T("Open"));
    // The same button is added 46 times: duplicates are accepted, and each call makes a separate
    // copy with a key of its own.
    for (int i = 0; i < 46; i++)
        qat.AddElement(&original);
    // Indexes 0 to 8 get "1" to "9", 9 to 17 count down from "09" to "01", so index 10 gives 18 -
    // 10 = 8, and 18 to 43 get "0a" to "0z". That makes 9 + 9 + 26 = 44 keys, and later commands
    // have none.
    const struct
    {
        int index;
        LPCTSTR keys;
    } cases[] = {
        {0, _T("1")},   {8, _T("9")},   {9, _T("09")},  {10, _T("08")}, {17, _T("01")},
        {18, _T("0a")}, {19, _T("0b")}, {43, _T("0z")}, {44, _T("")},   {45, _T("")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qat.GetButton(c.index)->m_strKeys, CString(c.keys)) << c.index;
    // The copies stand before the customise button and point to the original.
    EXPECT_EQ(qat.GetButton(5)->GetOriginal(), &original);
    EXPECT_EQ(qat.GetCustomizeButton(), qat.GetButton(46));
}

TEST_F(GroupTest, QuickAccessAccessibility)
{
    CommandRecorder recorder;
    ASSERT_TRUE(recorder.CreateHidden());
    CQVTPRibbonButton open(0x301, _T("Open")), save(0x302, _T("Save")), print(0x303, _T("Print"));
    CQVTPRibbonQuickAccessToolbar qat;
    for (CQVTPRibbonButton* p : {&open, &save, &print})
    {
        // The target is set on the originals, not on the copies in the toolbar, so a command
        // reaching the recorder shows that the copy went through its original.
        p->m_pCommandTarget = &recorder;
        qat.AddElement(p);
    }
    qat.GetLargeModeSize(&m_dc);
    qat.m_rect = CRect(0, 0, 400, 26);
    qat.OnAfterChangeRect(&m_dc);

    long count = 0;
    ASSERT_EQ(qat.get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 4); // three commands and the customise button

    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // Child 0 is the toolbar itself and its members count from 1, so 4 is the customise button.
    // Left equals previous and right equals next. A step past either end, a child asked for its
    // own children, and other directions give S_FALSE.
    const struct
    {
        long start, dir;
        HRESULT hr;
        long target;
    } cases[] = {
        {0, NAVDIR_FIRSTCHILD, S_OK, 1}, {0, NAVDIR_LASTCHILD, S_OK, 4}, {2, NAVDIR_PREVIOUS, S_OK, 1},
        {2, NAVDIR_LEFT, S_OK, 1},       {2, NAVDIR_NEXT, S_OK, 3},      {3, NAVDIR_RIGHT, S_OK, 4},
        {1, NAVDIR_LEFT, S_FALSE, 0},    {4, NAVDIR_NEXT, S_FALSE, 0},   {2, NAVDIR_FIRSTCHILD, S_FALSE, 0},
        {0, NAVDIR_UP, S_FALSE, 0},      {0, 9, S_FALSE, 0},
    };
    for (const auto& c : cases)
    {
        VARIANT start, end;
        start.vt = VT_I4;
        start.lVal = c.start;
        EXPECT_EQ(qat.accNavigate(c.dir, start, &end), c.hr) << c.start << " " << c.dir;
        // The end value is not initialised before the call, so it is read only when the call
        // reports success.
        if (c.hr == S_OK)
        {
            EXPECT_EQ(end.lVal, c.target) << c.start << " " << c.dir;
        }
    }

    // The second command runs its original's command.
    VARIANT child;
    child.vt = VT_I4;
    // Child 2 is the member at index 1, the copy of the Save button, hence command 0x302 below.
    child.lVal = 2;
    EXPECT_EQ(qat.accDoDefaultAction(child), S_OK);
    recorder.Pump();
    EXPECT_EQ(recorder.commands, std::vector<UINT>{0x302});
    // The toolbar itself is a valid target without an action, so it answers S_FALSE. A child
    // number beyond the four members or a variant that is not VT_I4 is a wrong argument and gives
    // E_INVALIDARG.
    EXPECT_EQ(qat.accDoDefaultAction(self), S_FALSE);
    child.lVal = 9;
    EXPECT_EQ(qat.accDoDefaultAction(child), E_INVALIDARG);
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = NULL;
    EXPECT_EQ(qat.accDoDefaultAction(text), E_INVALIDARG);

    CQVTPAccessibilityData data;
    ASSERT_TRUE(qat.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_strName, CString(_T("Quick Access Toolbar")));
    EXPECT_EQ(data.m_strValue, CString(_T("Quick Access Toolbar")));
    EXPECT_EQ(data.m_nRole, 22);
    EXPECT_EQ(data.m_nState, 0);

    // Without the bar's window there is no parent and no hit testing.
    IDispatch* pParent = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(qat.get_accParent(&pParent), S_FALSE);
    EXPECT_EQ(pParent, nullptr);
    VARIANT hit;
    EXPECT_EQ(qat.accHitTest(5, 5, &hit), S_FALSE);
    // A missing result pointer is reported as a wrong argument even without a window, where a
    // valid pointer gives S_FALSE.
    EXPECT_EQ(qat.accHitTest(5, 5, NULL), E_INVALIDARG);
    recorder.DestroyWindow();
}
} // namespace
