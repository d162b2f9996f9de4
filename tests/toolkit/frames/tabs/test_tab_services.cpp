// Tab windows: icons drawn grey when the theme asks, labels drawn as typed, the theme's extra tab height, the trailing new-tab
// item, screen-reader answers, the strip's drop target and the resize tracker outline.
#include "QVTPBaseTabWnd.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTabbedToolbar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarButton.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

#include <gtest/gtest.h>

#include <vector>

// A theme whose tab strips are 5 pixels taller.
class CTallTabsTheme : public CQVTPVisualManager
{
    // The runtime class lets RUNTIME_CLASS(CTallTabsTheme) be passed to SetDefaultManager. The
    // macro must stay paired with the IMPLEMENT_DYNCREATE below, with the same class and base.
    DECLARE_DYNCREATE(CTallTabsTheme)
public:
    // The strip argument is ignored, so the answer is 5 for whatever strip asks.
    // ThemeExtraHeightRaisesTheStrip compares against this exact number.
    int GetTabExtraHeight(const CQVTPBaseTabWnd*) override { return 5; }
};
IMPLEMENT_DYNCREATE(CTallTabsTheme, CQVTPVisualManager)

namespace
{
// A hidden window that keeps the tab notifications.
template <class Base>
struct Owner : Base
{
    // The wParam of the change notifications, that is the new tab's index, in order of arrival.
    // TabServices::Make empties it after the tabs are added.
    std::vector<int> changes;
    int newTabs = 0;

    BOOL Make()
    {
        // Base is a template parameter, so this-> is needed for the compiler to look CreateEx up
        // in it. Without WS_VISIBLE the popup stays hidden until a test shows it.
        return this->CreateEx(0, EnsureWindowClass(_T("QVTPTabSvcParent")), _T("p"), WS_POPUP, 0, 0, 400, 200, NULL,
                              NULL);
    }
    // Destroying the window here, before the base destructor runs, keeps the override of
    // WindowProc in force while the last messages arrive.
    ~Owner() override { this->DestroyWindow(); }
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Both notifications are only noted and still go on to Base, so the normal handling of the
        // message is unchanged.
        if (msg == QVTM_ONCHANGE_ACTIVE_TAB)
            changes.push_back((int)wp);
        if (msg == QVTM_NEW_TAB)
            newTabs++;
        return Base::WindowProc(msg, wp, lp);
    }
};

struct Page : CWnd
{
    BOOL Make(CWnd* pParent, UINT nID)
    {
        return Create(EnsureWindowClass(_T("QVTPTabSvcPage")), _T(""), WS_CHILD, CRect(0, 0, 10, 10), pParent, nID);
    }
};

class TabServices : public ::testing::Test
{
protected:
    Owner<CWnd> parent;
    CQVTPTabWnd tabs;
    Page pages[4];

    // Builds from the outside in: owner, strip, then pages as children of the strip. A failed
    // ASSERT leaves only this helper, not the test that called it. nTabs may be at most 4, the
    // size of pages and defaults, and labels, when given, needs at least nTabs entries.
    void Make(int nStyle, int nTabs, const LPCTSTR* labels = NULL)
    {
        ASSERT_TRUE(parent.Make());
        ASSERT_TRUE(tabs.Create(nStyle, CRect(0, 0, 380, 100), &parent, 10, CQVTPBaseTabWnd::LOCATION_TOP));
        static const LPCTSTR defaults[] = {_T("One"), _T("Two"), _T("Three"), _T("Four")};
        for (int i = 0; i < nTabs; i++)
        {
            ASSERT_TRUE(pages[i].Make(&tabs, 101 + i));
            tabs.AddTab(&pages[i], labels != NULL ? labels[i] : defaults[i], -1, FALSE);
        }
        // Drops whatever creating and adding tabs reported, so a test sees only the changes it
        // causes itself.
        parent.changes.clear();
    }
};
class QuietFrame : public CFrameWnd
{
protected:
    // CFrameWnd deletes itself here by default. The frame is a member of the fixture, so that
    // delete must not happen.
    void PostNcDestroy() override {}
};

// The strip of a real tabbed toolbar, in a hidden frame, holding three pages.
class TabbedToolbarTabs : public ::testing::Test
{
protected:
    QuietFrame frame;
    CQVTPTabbedToolbar bar;
    Page pages[3];
    CQVTPTabWnd* pTabs = NULL;

    void SetUp() override
    {
        ASSERT_TRUE(frame.Create(NULL, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        ASSERT_TRUE(bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 700, 0));
        // The strip belongs to the toolbar; the fixture only borrows the pointer, which must not
        // be used after bar is destroyed.
        pTabs = bar.GetTabWnd();
        ASSERT_NE(pTabs, (CQVTPTabWnd*)NULL);
        // Gives the strip room for three tabs, since the tests aim at the centres of their
        // rectangles.
        pTabs->SetWindowPos(NULL, 0, 0, 380, 100, SWP_NOZORDER | SWP_NOACTIVATE);
        static const LPCTSTR labels[] = {_T("One"), _T("Two"), _T("Three")};
        for (int i = 0; i < 3; i++)
        {
            ASSERT_TRUE(pages[i].Make(pTabs, 101 + i));
            pTabs->AddTab(&pages[i], labels[i], -1, FALSE);
        }
        // Starting on tab 0 makes the later switches to tabs 1 and 2 visible as changes.
        pTabs->SetActiveTab(0);
    }
    void TearDown() override
    {
        // The child goes before its frame, and both windows go while their C++ objects are still
        // alive.
        bar.DestroyWindow();
        frame.DestroyWindow();
    }
};

// The inked columns of a white bitmap: first and one past the last.
std::pair<int, int> InkedSpan(CDC& dc, const CRect& rect)
{
    // Scans column by column and leaves a column at its first pixel that is not white. Ink in
    // columns 6 to 40 gives {6, 41}; a blank bitmap gives {-1, 0}.
    int first = -1, last = -1;
    for (int x = rect.left; x < rect.right; x++)
        for (int y = rect.top; y < rect.bottom; y++)
            if (dc.GetPixel(x, y) != RGB(255, 255, 255))
            {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last + 1};
}

// A white bitmap selected into its own memory DC, for drawing without a window. Clear makes it
// reusable for a second drawing that is to be compared with the first.
struct MemoryCanvas
{
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = NULL;
    CRect rect;
    MemoryCanvas(int cx, int cy) : rect(0, 0, cx, cy)
    {
        CClientDC screen(NULL);
        dc.CreateCompatibleDC(&screen);
        // The bitmap is made compatible with the screen, not with dc: a new memory DC holds a
        // monochrome bitmap, and a bitmap made to match it would have no colours.
        bmp.CreateCompatibleBitmap(&screen, cx, cy);
        pOld = dc.SelectObject(&bmp);
        Clear();
    }
    // The old bitmap goes back first because GDI does not delete a bitmap that is still selected
    // into a DC. This body runs before the members bmp and dc are destroyed.
    ~MemoryCanvas() { dc.SelectObject(pOld); }
    void Clear() { dc.FillSolidRect(rect, RGB(255, 255, 255)); }
};
} // namespace

namespace
{
// A 16 x 16 icon of one colour.
HICON SolidIcon(COLORREF color)
{
    CClientDC screen(NULL);
    CBitmap bmColor;
    bmColor.CreateCompatibleBitmap(&screen, 16, 16);
    {
        // The block ends with the colour bitmap deselected, so that it is free when the icon is
        // built from it.
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* pOld = dc.SelectObject(&bmColor);
        dc.FillSolidRect(0, 0, 16, 16, color);
        dc.SelectObject(pOld);
    }
    CBitmap bmMask;
    bmMask.CreateBitmap(16, 16, 1, 1, NULL);
    ICONINFO ii = {TRUE, 0, 0, static_cast<HBITMAP>(bmMask.GetSafeHandle()),
                   static_cast<HBITMAP>(bmColor.GetSafeHandle())};
    // CreateIconIndirect copies both bitmaps, so the local ones may go at the end of the function.
    // The returned icon belongs to the caller, who has to destroy it.
    return ::CreateIconIndirect(&ii);
}
} // namespace

// A tab's icon shows on the screen in its colours, or grey while the theme draws images grey:
// red (200, 0, 0) becomes the grey of its luminance, 0.299 x 200 = 59.8, cut to 59.
TEST_F(TabServices, TabIconsShowGreyWhileTheThemeDrawsImagesGrey)
{
    const COLORREF kRed = RGB(200, 0, 0), kGrey = RGB(59, 59, 59);
    // The base theme runs with the grey flag on and still expects red, which shows that the flag
    // acts only through the VS2012 theme. The two VS2012 rows differ in nothing but the flag.
    const struct
    {
        const char* look;
        CRuntimeClass* pTheme;
        BOOL bGreyImages;
        COLORREF clrIcon;
    } cases[] = {
        {"base", RUNTIME_CLASS(CQVTPVisualManager), TRUE, kRed},
        {"VS2012, grey images", RUNTIME_CLASS(CQVTPVisualManagerVS2012), TRUE, kGrey},
        {"VS2012, colour images", RUNTIME_CLASS(CQVTPVisualManagerVS2012), FALSE, kRed},
    };
    Make(0, 2);
    HICON hRed = SolidIcon(kRed);
    ASSERT_TRUE(tabs.SetTabHicon(0, hRed));
    // The colours are read back from the screen, so the window must really be visible there and
    // lie above other windows.
    parent.SetWindowPos(&CWnd::wndTopMost, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The flag is static and outlives the test, so its value is kept here and put back at the end,
    // together with the base theme.
    const BOOL bSavedGrey = CQVTPVisualManagerVS2012::AutoGrayscaleImages;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.look);
        CQVTPVisualManagerVS2012::AutoGrayscaleImages = c.bGreyImages;
        CQVTPVisualManager::SetDefaultManager(c.pTheme);
        // The theme has just been replaced, so the layout is worked out anew before the tab's
        // rectangle is asked for.
        tabs.RecalcLayout();
        // RDW_UPDATENOW paints before the call returns; without it GetPixel could still read the
        // picture of the previous case.
        tabs.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CRect rectTab;
        ASSERT_TRUE(tabs.GetTabRect(0, rectTab));
        // The icon sits 4 pixels into the tab, centred in its height.
        CPoint ptIcon(rectTab.left + 4 + 8, rectTab.top + rectTab.Height() / 2);
        tabs.ClientToScreen(&ptIcon);
        CClientDC screen(NULL);
        EXPECT_EQ(screen.GetPixel(ptIcon), c.clrIcon);
        // The tab keeps its own icon; only the drawing is grey.
        EXPECT_NE(tabs.GetTabHicon(0), nullptr);
    }
    CQVTPVisualManagerVS2012::AutoGrayscaleImages = bSavedGrey;
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    ::DestroyIcon(hRed);
}

// "A&&B" as typed is four characters wide; read as a mnemonic it would shrink to "A&B".
TEST_F(TabServices, LabelsShowAmpersandsAsTyped)
{
    const LPCTSTR labels[] = {_T("A&&B")};
    Make(0, 1, labels);
    MemoryCanvas canvas(200, 30);
    CFont* pOldFont = canvas.dc.SelectObject(tabs.GetTabFont());
    // Calls the theme's drawing directly on the canvas, so no window has to be painted. The strip
    // is passed along because the label comes from its tab 0.
    CQVTPVisualManager::GetInstance()->OnDrawTabContent(&canvas.dc, canvas.rect, 0, FALSE, &tabs, RGB(0, 0, 0));
    const std::pair<int, int> drawn = InkedSpan(canvas.dc, canvas.rect);

    // Draws the text the plain way and measures it. The tab font is still selected into the
    // canvas, so the spans can be compared pixel for pixel. DT_NOPREFIX keeps each ampersand as a
    // character.
    auto Reference = [&](LPCTSTR text) {
        canvas.Clear();
        CRect r = canvas.rect;
        r.left += 6; // the text starts 6 pixels in on a tab without image
        canvas.dc.SetTextColor(RGB(0, 0, 0));
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.DrawText(text, -1, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        return InkedSpan(canvas.dc, canvas.rect);
    };
    EXPECT_EQ(drawn, Reference(_T("A&&B")));
    // Guards the check above: if both texts had the same span, a label shortened to one ampersand
    // would pass unnoticed.
    EXPECT_NE(drawn, Reference(_T("A&B")));
    canvas.dc.SelectObject(pOldFont);
}

// Measures styles 0 and 5 under the base theme first, then again under the taller theme.
// SetTabsHeight follows each change of style so that the height read next belongs to that style.
TEST_F(TabServices, ThemeExtraHeightRaisesTheStrip)
{
    Make(0, 1);
    const int nPlain = tabs.GetTabsHeight();
    tabs.ModifyTabStyle(5);
    tabs.SetTabsHeight();
    const int nPlainStyle5 = tabs.GetTabsHeight();
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CTallTabsTheme));
    tabs.ModifyTabStyle(0);
    tabs.SetTabsHeight();
    EXPECT_EQ(tabs.GetTabsHeight(), nPlain + 5);
    // The 5 pixels show in full only if the text part is the larger one both times. With parts of
    // 20 for the image and 18 for the text, the extra 5 would give 23, a gain of just 3.
    tabs.ModifyTabStyle(5); // max(image + 7, extra + text - margin + 6): the text part grows
    tabs.SetTabsHeight();
    EXPECT_EQ(tabs.GetTabsHeight(), nPlainStyle5 + 5);
    // The default theme is shared by the whole process, so later tests need the base theme back.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
}

TEST_F(TabServices, NewTabItemClosesTheStripAndAsksForNewTabs)
{
    Make(0, 2);
    // Only the address of this variable is used, as a non-null object to hand to the strip.
    int marker = 0;
    tabs.SetNewTabObject(&marker);
    // The item counts as a tab: two pages and the item make 3, with the item at index 2. It has no
    // window, so GetTabWnd gives null for it.
    ASSERT_EQ(tabs.GetTabsNum(), 3);
    EXPECT_TRUE(tabs.IsNewTabItem(2));
    EXPECT_EQ(tabs.GetTabWnd(2), nullptr);

    // An appended tab goes in front of the item.
    ASSERT_TRUE(pages[2].Make(&tabs, 103));
    tabs.AddTab(&pages[2], _T("Three"), -1, FALSE);
    ASSERT_EQ(tabs.GetTabsNum(), 4);
    EXPECT_EQ(tabs.GetTabWnd(2), &pages[2]);
    EXPECT_TRUE(tabs.IsNewTabItem(3));

    // Labels from the string table ("Scroll Left"); the index is the tab's, not the item's.
    ASSERT_TRUE(pages[3].Make(&tabs, 104));
    // The new page takes index 3 and pushes the item on to 4. Removing that page below brings the
    // item back to 3, the index used by the rest of the test.
    EXPECT_EQ(tabs.AddTabFromResource(&pages[3], 16034), 3);
    CString strLabel;
    tabs.GetTabLabel(3, strLabel);
    EXPECT_EQ(strLabel, CString(_T("Scroll Left")));
    EXPECT_TRUE(tabs.IsNewTabItem(4));
    tabs.RemoveTab(3);

    // The item never becomes active; clicking it asks the owners for a new tab.
    EXPECT_TRUE(tabs.SetActiveTab(3));
    // SetActiveTab(3) reported success although index 3 is the item; the active tab is 2, the last
    // page before it.
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    CRect rectItem;
    ASSERT_TRUE(tabs.GetTabRect(3, rectItem));
    // The mouse messages take client coordinates, as GetTabRect gives them. Press and release
    // together make the single request counted below.
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rectItem.CenterPoint().x, rectItem.CenterPoint().y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rectItem.CenterPoint().x, rectItem.CenterPoint().y));
    EXPECT_EQ(parent.newTabs, 1);
    EXPECT_EQ(tabs.GetActiveTab(), 2);

    // Setting the same object again adds nothing; clearing it takes the item away.
    tabs.SetNewTabObject(&marker);
    EXPECT_EQ(tabs.GetTabsNum(), 4);
    tabs.SetNewTabObject(NULL);
    EXPECT_EQ(tabs.GetTabsNum(), 3);
    EXPECT_FALSE(tabs.IsNewTabItem(2));
}

TEST_F(TabServices, ScreenReadersSeePageTabs)
{
    Make(0, 3);
    // Children are numbered from 1 over the visible tabs. With tab 1 hidden, child 1 is tab 0 and
    // child 2 is tab 2.
    tabs.ShowTab(1, FALSE); // hidden: no child
    tabs.SetActiveTab(2);
    VARIANT self, child, bad, out;
    self.vt = VT_I4, self.lVal = CHILDID_SELF;
    child.vt = VT_I4;
    // A variant of the wrong type, kept for the refusals at the end of the test.
    bad.vt = VT_BSTR, bad.bstrVal = NULL;

    long nCount = -1;
    ASSERT_EQ(tabs.get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);

    ASSERT_EQ(tabs.get_accRole(self, &out), S_OK);
    EXPECT_EQ(out.lVal, 60); // page-tab list
    BSTR bstr = NULL;
    // For the strip itself the value is the label of the active tab, here tab 2.
    ASSERT_EQ(tabs.get_accValue(self, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"Three");
    ::SysFreeString(bstr);

    // Child 2 is the second visible tab, "Three", the active one.
    child.lVal = 2;
    ASSERT_EQ(tabs.get_accName(child, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"Three");
    ::SysFreeString(bstr);
    ASSERT_EQ(tabs.get_accDefaultAction(child, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"Switch");
    ::SysFreeString(bstr);
    ASSERT_EQ(tabs.get_accRole(child, &out), S_OK);
    EXPECT_EQ(out.lVal, 37); // page tab
    ASSERT_EQ(tabs.get_accState(child, &out), S_OK);
    EXPECT_EQ(out.lVal, STATE_SYSTEM_SELECTED);
    child.lVal = 1;
    ASSERT_EQ(tabs.get_accState(child, &out), S_OK);
    EXPECT_EQ(out.lVal, 0);

    // child still holds 1, so this asks for tab 0. accLocation answers in screen coordinates with
    // a width and a height, hence the conversion of the tab's rectangle and the sums x + cx and y
    // + cy.
    long x = 0, y = 0, cx = 0, cy = 0;
    CRect rectTab;
    tabs.GetTabRect(0, rectTab);
    tabs.ClientToScreen(rectTab);
    ASSERT_EQ(tabs.accLocation(&x, &y, &cx, &cy, child), S_OK);
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), rectTab);

    // Navigation over the two children.
    ASSERT_EQ(tabs.accNavigate(NAVDIR_LASTCHILD, self, &out), S_OK);
    EXPECT_EQ(out.lVal, 2);
    ASSERT_EQ(tabs.accNavigate(NAVDIR_NEXT, child, &out), S_OK);
    EXPECT_EQ(out.lVal, 2);
    // Child 1 is the first, so there is nothing before it and the answer is S_FALSE, not an error.
    EXPECT_EQ(tabs.accNavigate(NAVDIR_PREVIOUS, child, &out), S_FALSE);

    // Hit test: the tab's index + 1.
    const CPoint ptThird = [&] {
        CRect r;
        tabs.GetTabRect(2, r);
        tabs.ClientToScreen(r);
        return r.CenterPoint();
    }();
    // The hidden tab counts here: "Three" has index 2 and answers 3, while the calls above knew
    // the same tab as child 2.
    ASSERT_EQ(tabs.accHitTest(ptThird.x, ptThird.y, &out), S_OK);
    EXPECT_EQ(out.lVal, 3);

    // The default action switches to the child's tab and announces it.
    ASSERT_EQ(tabs.accDoDefaultAction(child), S_OK);
    // child is 1 again, which stands for tab 0. The active tab was 2 before, so this is a real
    // switch.
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    ASSERT_FALSE(parent.changes.empty());
    EXPECT_EQ(parent.changes.back(), 0);

    // Anything but a VT_I4 is refused.
    EXPECT_EQ(tabs.get_accRole(bad, &out), E_INVALIDARG);
    EXPECT_EQ(tabs.get_accState(bad, &out), E_INVALIDARG);
    EXPECT_EQ(tabs.get_accValue(bad, &bstr), E_INVALIDARG);
    EXPECT_EQ(tabs.accNavigate(NAVDIR_NEXT, bad, &out), E_INVALIDARG);
    EXPECT_EQ(tabs.accDoDefaultAction(bad), E_INVALIDARG);
    child.lVal = 3; // only two children
    EXPECT_EQ(tabs.accDoDefaultAction(child), E_INVALIDARG);
}

namespace
{
struct WinEvent
{
    DWORD event;
    HWND hwnd;
    LONG idObject, idChild;
};
// The callback is a plain function without a context argument, so its records have to live in a
// global. A test clears it before it starts.
std::vector<WinEvent> g_events;
void WINAPI RecordEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    g_events.push_back({event, hwnd, idObject, idChild});
}
} // namespace

TEST_F(TabServices, ActivationRaisesTheSelectionEventWhileReadersListen)
{
    Make(0, 3);
    const BOOL bWasOn = qvtpGlobalData.IsAccessibilityOn;
    auto* pfnWas = qvtpGlobalData.pfnNotifyWinEvent;
    // Replacing the pointer catches the events inside the test instead of passing them to the
    // system. Pointer and switch are global and are restored at the end.
    qvtpGlobalData.pfnNotifyWinEvent = &RecordEvent;
    g_events.clear();

    qvtpGlobalData.IsAccessibilityOn = FALSE;
    tabs.FireChangeActiveTab(1);
    EXPECT_TRUE(g_events.empty());

    qvtpGlobalData.IsAccessibilityOn = TRUE;
    tabs.FireChangeActiveTab(1);
    tabs.FireChangeActiveTab(-1); // no tab: nothing to announce
    // Three calls were made, but only the one with the switch on and a real tab leaves an event.
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].event, (DWORD)EVENT_OBJECT_SELECTION);
    EXPECT_EQ(g_events[0].hwnd, tabs.GetSafeHwnd());
    EXPECT_EQ(g_events[0].idObject, (LONG)OBJID_CLIENT);
    // Tab index 1 is announced as child 2, since child 0 means the object itself.
    EXPECT_EQ(g_events[0].idChild, 2);

    qvtpGlobalData.IsAccessibilityOn = bWasOn;
    qvtpGlobalData.pfnNotifyWinEvent = pfnWas;
}

namespace
{
// A data object offering a toolbar button (or nothing).
struct DragData
{
    // COleDataSource counts its references and deletes itself when the last one goes, so it is
    // made with new and given up through InternalRelease.
    COleDataSource* pSource = new COleDataSource;
    COleDataObject object;
    explicit DragData(BOOL bButton)
    {
        if (bButton)
        {
            // The block is left unfilled: what matters to the test is that the button format is on
            // offer, not what the data says.
            HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 4);
            // From here on the data source owns the memory block, so it is not freed in this
            // struct.
            pSource->CacheGlobalData(CQVTPToolbarButton::GetClipboardFormat(), h);
        }
        // GetInterface adds no reference, and FALSE tells the data object not to release one, so
        // the count stays right.
        object.Attach((LPDATAOBJECT)pSource->GetInterface(&IID_IDataObject), FALSE);
    }
    ~DragData()
    {
        // The data object lets go of the interface before the source behind it is released.
        object.Release();
        pSource->InternalRelease();
    }
};

// Switches customization for one scope. The initializer of bWas runs before the constructor body,
// so it still sees the old value that the destructor puts back.
struct CustomizeMode
{
    BOOL bWas = CQVTPToolBar::Statics().CustomizeMode;
    explicit CustomizeMode(BOOL bOn) { CQVTPToolBar::Statics().CustomizeMode = bOn; }
    ~CustomizeMode() { CQVTPToolBar::Statics().CustomizeMode = bWas; }
};

CPoint CentreOf(CQVTPBaseTabWnd& tabs, int iTab)
{
    CRect r;
    tabs.GetTabRect(iTab, r);
    return r.CenterPoint();
}
} // namespace

TEST_F(TabServices, DraggedObjectsShowTheTabUnderThemAndCannotDrop)
{
    Make(0, 3);
    // The target is not registered with OLE; the test sets its owner by hand and calls its methods
    // as OLE would during a drag.
    CQVTPTabDropTarget target;
    ASSERT_TRUE(::OleInitialize(NULL) >= 0);
    target.m_pOwner = &tabs;
    DragData plain(FALSE);
    EXPECT_EQ(target.OnDragEnter(&tabs, &plain.object, 0, CentreOf(tabs, 1)), DROPEFFECT_NONE);
    EXPECT_EQ(target.OnDragOver(&tabs, &plain.object, 0, CentreOf(tabs, 1)), DROPEFFECT_NONE);
    // The effect is "none", yet the tab under the cursor has become active: showing a tab does not
    // depend on accepting the object.
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    EXPECT_FALSE(target.OnDrop(&tabs, &plain.object, DROPEFFECT_MOVE, CentreOf(tabs, 1)));

    // A toolbar button outside customization is just another object.
    DragData button(TRUE);
    EXPECT_EQ(target.OnDragOver(&tabs, &button.object, MK_CONTROL, CentreOf(tabs, 2)), DROPEFFECT_NONE);
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    // During customization the strip answers: outside a tabbed toolbar it takes nothing.
    CustomizeMode on(TRUE);
    EXPECT_EQ(target.OnDragOver(&tabs, &button.object, MK_CONTROL, CentreOf(tabs, 0)), DROPEFFECT_NONE);
    // The cursor was over tab 0, but tab 2 stays active: a button the strip does not take during
    // customization does not switch tabs either.
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    ::OleUninitialize();
}

TEST_F(TabbedToolbarTabs, ToolbarButtonsDraggedDuringCustomizationPickTheirTab)
{
    CQVTPTabWnd& tabs = *pTabs;
    ASSERT_TRUE(::OleInitialize(NULL) >= 0);
    CQVTPTabDropTarget target;
    target.m_pOwner = &tabs;
    DragData button(TRUE);
    DragData plain(FALSE);
    CustomizeMode on(TRUE);
    // With Ctrl held the button is copied; the next call, without Ctrl, gives a move. Both also
    // activate the tab under the cursor.
    EXPECT_EQ(target.OnDragEnter(&tabs, &button.object, MK_CONTROL, CentreOf(tabs, 1)), DROPEFFECT_COPY);
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    EXPECT_EQ(target.OnDragOver(&tabs, &button.object, 0, CentreOf(tabs, 2)), DROPEFFECT_MOVE);
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    // The base strip does not take the button itself.
    EXPECT_FALSE(target.OnDrop(&tabs, &button.object, DROPEFFECT_MOVE, CentreOf(tabs, 2)));
    // Other objects still only show their tab.
    EXPECT_EQ(target.OnDragOver(&tabs, &plain.object, 0, CentreOf(tabs, 0)), DROPEFFECT_NONE);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    ::OleUninitialize();
}

namespace
{
// One call to the outline drawing. The rectangles are copied, because the pointers passed in need
// not outlive the call; the flags tell a null pointer from an empty rectangle.
struct Outline
{
    BOOL bNew, bOld;
    CRect rectNew, rectOld;
    CSize size;
};
std::vector<Outline> g_outlines;
// A null lpRect means erase only, a null lpRectLast means there is nothing to erase yet. The
// previous thickness is not recorded.
void RecordOutline(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE)
{
    g_outlines.push_back({lpRect != NULL, lpRectLast != NULL, lpRect != NULL ? CRect(*lpRect) : CRect(),
                          lpRectLast != NULL ? CRect(*lpRectLast) : CRect(), size});
}

struct BoundsOwner : CWnd
{
    RECT bounds = {0, 0, 0, 0};
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Fills in the rectangle the sender passed through lParam and returns 1 without handing
        // the message on.
        if (msg == QVTM_GETDRAGBOUNDS)
        {
            *(RECT*)lp = bounds;
            return 1;
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
};
} // namespace

// The tracker is 5 pixels wide: its outline is 5 / 2 + 1 = 3 pixels thick.
TEST(TabResizeTracker, DrawsErasesAndFollowsTheCursor)
{
    BoundsOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, EnsureWindowClass(_T("QVTPTabSvcParent")), _T("p"), WS_POPUP, 0, 0, 400, 200, NULL,
                               NULL));
    CQVTPTabWnd tabs;
    ASSERT_TRUE(tabs.Create(0, CRect(0, 0, 300, 100), &owner, 10, CQVTPBaseTabWnd::LOCATION_TOP));
    tabs.SetResizeMode(1);
    CRect rectScreen;
    owner.GetWindowRect(rectScreen);
    // In screen coordinates, from 100 to 350 pixels right of the owner's left edge. The drag to
    // 200 stays inside, so the limits do not alter the expected outline.
    owner.bounds = CRect(rectScreen.left + 100, rectScreen.top, rectScreen.left + 350, rectScreen.bottom);

    auto* pWas = CQVTPDragFrameImpl::DrawOutline;
    CQVTPDragFrameImpl::DrawOutline = &RecordOutline;
    g_outlines.clear();
    // The strip is 300 wide and the tracker covers its last 5 pixels, 295 to 300, so a press at
    // 297 grabs it.
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(297, 50));
    tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 50));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 50));
    // Put back before the checks, so that a failing ASSERT cannot leave the recorder installed for
    // later tests.
    CQVTPDragFrameImpl::DrawOutline = pWas;

    const CRect start = CRect(295, 0, 300, 100) + rectScreen.TopLeft();
    // The cursor went from 297 to 200, 97 to the left, and the outline goes with it: 295 - 97 =
    // 198 and 300 - 97 = 203.
    const CRect moved = CRect(198, 0, 203, 100) + rectScreen.TopLeft();
    // One call each for press, move and release: draw, erase and draw again, erase.
    ASSERT_EQ(g_outlines.size(), 3u);
    EXPECT_TRUE(g_outlines[0].bNew);
    EXPECT_FALSE(g_outlines[0].bOld);
    EXPECT_EQ(g_outlines[0].rectNew, start);
    EXPECT_EQ(g_outlines[0].size, CSize(3, 3));
    EXPECT_EQ(g_outlines[1].rectNew, moved);
    EXPECT_EQ(g_outlines[1].rectOld, start);
    EXPECT_FALSE(g_outlines[2].bNew); // erase only
    EXPECT_EQ(g_outlines[2].rectOld, moved);
    // Takes the strip's window down as well, while both C++ objects still exist.
    owner.DestroyWindow();
}
