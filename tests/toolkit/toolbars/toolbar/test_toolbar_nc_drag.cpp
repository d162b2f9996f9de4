// The toolbar's non-client area (borders, gripper, their painting through the theme) and
// button drag and drop while customizing (the drop target's checks, the drag cursors).
#include "theme_fixture.h"

#include "QVTPControlBarImpl.h"
#include "QVTPDockBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarButton.h"
#include "QVTPToolbarDropTarget.h"
#include "QVTPVisualManager.h"
#include "qvtp_test_frame.h"

#include <afxole.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Rectangles compared as text, for readable failures.
static std::string Str(const CRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

namespace
{
const DWORD kTop = CBRS_ALIGN_TOP;
const DWORD kLeft = CBRS_ALIGN_LEFT;
const DWORD kGripper = CQVTPControlBar::StyleGripper;
const DWORD kFloating = CQVTPControlBar::StyleFloating;

// A bar docked in the top dock bar of a hidden frame, 100 x 30, margins 2, 3, 4, 5.
class NcArea : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        CQVTPToolBar::Statics().Reset();
        ASSERT_TRUE(frame.CreateHidden(600, 200, 500));
        pRow = frame.m_dockTop.AddRow(0, 40);
        ASSERT_NE(pRow, nullptr);
        ASSERT_TRUE(bar.CreateToolBar(&frame.m_dockTop, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        CRect rect(0, 0, 100, 30);
        frame.m_dockTop.ClientToScreen(&rect);
        pRow->AddBar(&bar, &rect);
        ASSERT_EQ(bar.GetParentDockBar(), &frame.m_dockTop);
        bar.SetBorders(2, 3, 4, 5);
        SetStyle(kTop | kGripper);
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        frame.DestroyWindow();
        CQVTPToolBar::Statics().Reset();
        ThemeTest::TearDown();
    }
    // The bar style, then the window asked for its frame again at 100 x 30.
    void SetStyle(DWORD dwStyle)
    {
        bar.SetBarStyle(dwStyle);
        bar.SetWindowPos(NULL, 0, 0, 100, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // The client area within the window (window-relative).
    CRect ClientInWindow()
    {
        CRect rectWindow, rectClient;
        bar.GetWindowRect(&rectWindow);
        bar.GetClientRect(&rectClient);
        bar.ClientToScreen(&rectClient);
        rectClient.NormalizeRect();
        rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
        return rectClient;
    }

    qvtp_test::TestFrame frame;
    CQVTPDockBarRow* pRow = NULL;
    CQVTPToolBar bar;
};

// Records what the non-client painting asks of the theme, with the clip box at the time.
class SpyTheme : public CQVTPVisualManager
{
public:
    struct Call
    {
        char kind; // 'B' border, 'F' fill, 'G' gripper; lower case for other bars
        CRect rect;
        CRect clip;
        BOOL flag; // fill: non-client mode; gripper: horizontal
    };
    std::vector<Call> calls;

    CQVTPBaseControlBar* pWatched = NULL;

    void OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect) override
    {
        Add(pBar, 'B', pDC, rect, FALSE);
    }
    void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect /*rectClip*/,
                             BOOL bNCArea) override
    {
        Add(pBar, 'F', pDC, rectClient, bNCArea);
    }
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar) override
    {
        Add(pBar, 'G', pDC, rectGripper, bHorz);
    }
    CString Kinds() const
    {
        CString s;
        for (const Call& c : calls)
            s += (TCHAR)c.kind;
        return s;
    }

private:
    void Add(CQVTPBaseControlBar* pBar, char kind, CDC* pDC, const CRect& rect, BOOL flag)
    {
        if (pBar != pWatched)
            kind = (char)tolower(kind);
        CRect clip;
        pDC->GetClipBox(&clip);
        calls.push_back({kind, rect, clip, flag});
    }
};

class NcPaint : public NcArea
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::DestroyInstance(FALSE);
        pSpy = new SpyTheme;
        NcArea::SetUp();
        ASSERT_EQ(CQVTPVisualManager::GetInstance(), pSpy);
        pSpy->pWatched = &bar;
        // Shown, so that the window DC has something to clip to.
        frame.m_dockTop.ShowWindow(SW_SHOWNOACTIVATE);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        frame.UpdateWindow();
        pSpy->calls.clear();
    }
    void TearDown() override
    {
        NcArea::TearDown();
        CQVTPVisualManager::DestroyInstance(FALSE);
    }
    SpyTheme* pSpy = NULL;
};
} // namespace

// ---- borders and gripper --------------------------------------------------------------------

TEST_F(NcArea, BordersAndGripperLeaveTheClientArea)
{
    struct Case
    {
        const char* what;
        DWORD dwStyle;
        BOOL bRTL;
        CRect proposed;   // client rectangle before
        CRect expected;   // after: margins 2, 3, 4, 5, gripper 7, border bits 1
    };
    const CRect r(0, 0, 100, 30);
    const Case cases[] = {
        {"horizontal, gripper left", kTop | kGripper, FALSE, r, CRect(9, 3, 96, 25)},
        // Across a vertical bar the margins swap sides; the gripper is on top.
        {"vertical, gripper on top", kLeft | kGripper, FALSE, CRect(0, 0, 30, 100), CRect(3, 9, 25, 96)},
        {"floating: no gripper", kTop | kGripper | kFloating, FALSE, r, CRect(2, 3, 96, 25)},
        {"no gripper bit", kTop, FALSE, r, CRect(2, 3, 96, 25)},
        {"border bits take a pixel each", kTop | kGripper | CQVTPControlBar::StyleBorderAny, FALSE, r,
         CRect(10, 4, 95, 24)},
        // Right to left the gripper is at the right, once (not shifted a second time).
        {"right to left", kTop | kGripper, TRUE, r, CRect(2, 3, 89, 25)},
    };
    for (const Case& c : cases)
    {
        bar.ModifyStyleEx(c.bRTL ? 0 : WS_EX_LAYOUTRTL, c.bRTL ? WS_EX_LAYOUTRTL : 0);
        bar.SetBarStyle(c.dwStyle);
        RECT rect = c.proposed;
        bar.GetNcImpl().CalcNcSize(rect);
        EXPECT_EQ(CRect(rect), c.expected) << c.what;
    }
}

TEST_F(NcArea, TheWindowKeepsItsBordersOutsideTheClientArea)
{
    EXPECT_EQ(ClientInWindow(), CRect(9, 3, 96, 25));
    SetStyle(kLeft | kGripper);
    // Across: top margin left, bottom margin right; along: left margin and gripper on top.
    EXPECT_EQ(ClientInWindow(), CRect(3, 9, 95, 26));
}

TEST_F(NcArea, GripperStripAlongTheBarsAxis)
{
    CRect rect;
    bar.GetNcImpl().GetGripperRect(rect, FALSE);
    EXPECT_EQ(rect, CRect(0, 0, 9, 30));
    bar.GetNcImpl().GetGripperRect(rect, TRUE);
    EXPECT_EQ(rect, CRect(-9, -3, 0, 27));

    SetStyle(kLeft | kGripper);
    bar.GetNcImpl().GetGripperRect(rect, FALSE);
    EXPECT_EQ(rect, CRect(0, 0, 100, 9));

    // Outside a dock bar there is no gripper to draw.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 300, 100), NULL, 0));
    CQVTPToolBar loose;
    ASSERT_TRUE(loose.CreateToolBar(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    loose.SetWindowPos(NULL, 0, 0, 100, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    loose.GetNcImpl().GetGripperRect(rect, FALSE);
    EXPECT_TRUE(rect.IsRectEmpty());
    loose.DestroyWindow();
    parent.DestroyWindow();
}

// ---- painting through the theme -------------------------------------------------------------

TEST_F(NcPaint, BorderBackgroundThenGripper)
{
    bar.SendMessage(WM_NCPAINT, 1);
    ASSERT_STREQ(pSpy->Kinds(), _T("BFG"));
    EXPECT_EQ(pSpy->calls[0].rect, CRect(0, 0, 100, 30));
    EXPECT_EQ(pSpy->calls[1].rect, CRect(0, 0, 100, 30));
    EXPECT_TRUE(pSpy->calls[1].flag); // non-client mode
    EXPECT_EQ(pSpy->calls[2].rect, CRect(0, 0, 9, 30));
    EXPECT_TRUE(pSpy->calls[2].flag); // horizontal
    // Region 1 is the whole non-client area.
    EXPECT_EQ(Str(pSpy->calls[0].clip), Str(CRect(0, 0, 100, 30)));
}

TEST_F(NcPaint, AnUpdateRegionLimitsThePainting)
{
    CRect rectWindow;
    bar.GetWindowRect(&rectWindow);
    // The left five pixels, in screen coordinates as the system gives them.
    HRGN hRgn = ::CreateRectRgn(rectWindow.left, rectWindow.top, rectWindow.left + 5, rectWindow.bottom);
    bar.SendMessage(WM_NCPAINT, (WPARAM)hRgn);
    ASSERT_FALSE(pSpy->calls.empty());
    EXPECT_EQ(Str(pSpy->calls[0].clip), Str(CRect(0, 0, 5, 30)));
    // The caller's region is left as it was.
    CRect rectBox;
    ::GetRgnBox(hRgn, &rectBox);
    EXPECT_EQ(rectBox.left, rectWindow.left);
    ::DeleteObject(hRgn);
}

TEST_F(NcPaint, FloatingOrNoGripperBitDrawsNoGripper)
{
    SetStyle(kTop | kGripper | kFloating);
    pSpy->calls.clear();
    bar.SendMessage(WM_NCPAINT, 1);
    EXPECT_STREQ(pSpy->Kinds(), _T("BF"));
    SetStyle(kTop);
    pSpy->calls.clear();
    bar.SendMessage(WM_NCPAINT, 1);
    EXPECT_STREQ(pSpy->Kinds(), _T("BF"));
}

TEST_F(NcPaint, TransparentBordersShowTheParentInstead)
{
    bar.SetBorders(2, 3, 4, 5, 1);
    pSpy->calls.clear();
    bar.SendMessage(WM_NCPAINT, 1);
    // The parent paints its own background under the bar (lower case); the bar's border
    // and background are not drawn.
    const CString kinds = pSpy->Kinds();
    EXPECT_EQ(kinds.Find(_T('B')), -1) << std::wstring((LPCTSTR)kinds);
    EXPECT_EQ(kinds.Find(_T('F')), -1) << std::wstring((LPCTSTR)kinds);
    EXPECT_STREQ(kinds.Right(1), _T("G"));
}

// ---- drag and drop --------------------------------------------------------------------------

namespace
{
// A bar that takes every drop and counts what reaches it.
class DropBar : public CQVTPToolBar
{
public:
    int nEnter = 0, nOver = 0, nLeave = 0, nDrop = 0;
    BOOL bAccept = TRUE;
    DWORD OnDragEnter(COleDataObject* p, DWORD k, CPoint pt) override
    {
        nEnter++;
        CQVTPToolBar::OnDragEnter(p, k, pt);
        return DROPEFFECT_MOVE;
    }
    DWORD OnDragOver(COleDataObject*, DWORD dwKeyState, CPoint) override
    {
        nOver++;
        return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    void OnDragLeave() override
    {
        nLeave++;
        CQVTPToolBar::OnDragLeave();
    }
    BOOL OnDrop(COleDataObject*, DWORD, CPoint) override
    {
        nDrop++;
        return bAccept;
    }
};

// Data objects as a drop target gets them: from a button's export, or other data.
class DragData
{
public:
    explicit DragData(COleDataSource* pSource) : m_pSource(pSource)
    {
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

COleDataSource* ButtonSource(UINT nID)
{
    COleDataSource* pSource = new COleDataSource;
    CQVTPToolbarButton button(nID, 0, _T("Cut"));
    button.ExportToDataSource(pSource);
    return pSource;
}

// The same archive under the format name another instance of the program would register.
COleDataSource* ForeignSource()
{
    COleDataSource* pSource = new COleDataSource;
    CString strName;
    strName.Format(_T("QVTToolbarButton%lx"), (unsigned long)((ULONG_PTR)::GetModuleHandle(NULL) + 0x10000));
    const CLIPFORMAT cf = (CLIPFORMAT)::RegisterClipboardFormat(strName);
    COleDataSource* pOurs = ButtonSource(130);
    DragData ours(pOurs);
    pSource->CacheGlobalData(cf, ours.Get()->GetGlobalData(CQVTPToolbarButton::GetClipboardFormat()));
    return pSource;
}

class DragDrop : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        CQVTPToolBar::Statics().Reset();
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(parent.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 300, 100), NULL, 0));
        ASSERT_TRUE(bar.CreateToolBar(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        source.m_bDragOutsideBars = TRUE;
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        parent.DestroyWindow();
        CQVTPToolBar::Statics().Reset();
        ThemeTest::TearDown();
    }
    CQVTPToolbarDropTarget& Target() { return *bar.GetDropTarget(); }

    CWnd parent;
    DropBar bar;
    CQVTPToolbarDropSource& source = CQVTPToolbarDropSource::Instance();
};
} // namespace

TEST_F(DragDrop, TheBarRegistersItsTarget)
{
    ASSERT_NE(bar.GetDropTarget(), nullptr);
    EXPECT_EQ(Target().m_hWnd, bar.m_hWnd);
}

TEST_F(DragDrop, OutsideCustomizeModeEveryDropIsRefused)
{
    DragData data(ButtonSource(130));
    EXPECT_EQ(Target().OnDragEnter(&bar, data.Get(), 0, CPoint(5, 5)), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(Target().OnDragOver(&bar, data.Get(), 0, CPoint(5, 5)), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_FALSE(Target().OnDrop(&bar, data.Get(), DROPEFFECT_MOVE, CPoint(5, 5)));
    EXPECT_EQ(bar.nEnter + bar.nOver + bar.nDrop, 0);
    // Leaving is passed on without checks.
    Target().OnDragLeave(&bar);
    EXPECT_EQ(bar.nLeave, 1);
}

TEST_F(DragDrop, WhileCustomizingButtonDataReachesTheBar)
{
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    DragData data(ButtonSource(130));
    EXPECT_EQ(Target().OnDragEnter(&bar, data.Get(), 0, CPoint(5, 5)), (DROPEFFECT)DROPEFFECT_MOVE);
    EXPECT_FALSE(source.m_bDragOutsideBars); // over a bar now
    EXPECT_EQ(Target().OnDragOver(&bar, data.Get(), MK_CONTROL, CPoint(6, 5)), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_TRUE(Target().OnDrop(&bar, data.Get(), DROPEFFECT_COPY, CPoint(6, 5)));
    EXPECT_EQ(bar.nDrop, 1);
    // A bar that does not take the drop: no effect.
    bar.bAccept = FALSE;
    EXPECT_FALSE(Target().OnDrop(&bar, data.Get(), DROPEFFECT_COPY, CPoint(6, 5)));
    Target().OnDragLeave(&bar);
    EXPECT_TRUE(source.m_bDragOutsideBars);
    CQVTPToolBar::s_bCustomizeMode = FALSE;
}

TEST_F(DragDrop, DataOfAnotherInstanceOrKindIsRefused)
{
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    DragData foreign(ForeignSource());
    EXPECT_EQ(Target().OnDragEnter(&bar, foreign.Get(), 0, CPoint(5, 5)), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_FALSE(Target().OnDrop(&bar, foreign.Get(), DROPEFFECT_MOVE, CPoint(5, 5)));
    COleDataSource* pText = new COleDataSource;
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 8);
    pText->CacheGlobalData(CF_UNICODETEXT, hText);
    DragData text(pText);
    EXPECT_EQ(Target().OnDragOver(&bar, text.Get(), 0, CPoint(5, 5)), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(bar.nEnter + bar.nOver + bar.nDrop, 0);
    CQVTPToolBar::s_bCustomizeMode = FALSE;
}

TEST_F(DragDrop, CursorsByEffectAndTheRemoveCursorOutsideBars)
{
    // The three cursors are the toolkit's own resources.
    HINSTANCE hInst = AfxGetResourceHandle();
    for (UINT id : {16133u, 16146u, 16004u})
        EXPECT_NE(::LoadCursor(hInst, MAKEINTRESOURCE(id)), (HCURSOR)NULL) << id;

    // Before any drag a source has no cursors: the default ones are used.
    CQVTPToolbarDropSource fresh;
    EXPECT_EQ(fresh.GiveFeedback(DROPEFFECT_MOVE), DRAGDROP_S_USEDEFAULTCURSORS);

    source.m_bDragStarted = FALSE;
    source.m_rectStartDrag.SetRectEmpty(); // start at once
    EXPECT_TRUE(source.OnBeginDrag(&bar));
    EXPECT_TRUE(source.m_bDragStarted);
    ASSERT_NE(source.m_hcurRemove, (HCURSOR)NULL);
    ASSERT_NE(source.m_hcurMove, (HCURSOR)NULL);
    ASSERT_NE(source.m_hcurCopy, (HCURSOR)NULL);
    EXPECT_NE(source.m_hcurRemove, source.m_hcurMove);

    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), S_OK);
    EXPECT_EQ(::GetCursor(), source.m_hcurCopy);
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_MOVE), S_OK);
    EXPECT_EQ(::GetCursor(), source.m_hcurMove);
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_NONE), S_OK);
    EXPECT_EQ(::GetCursor(), source.m_hcurRemove);

    // Outside every bar the remove cursor shows; Esc is remembered and cancels.
    ::SetCursor(source.m_hcurMove);
    source.m_bDragOutsideBars = TRUE;
    EXPECT_EQ(source.QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_TRUE(source.m_bEscapePressed);
    EXPECT_EQ(::GetCursor(), source.m_hcurRemove);
    // Over a bar the cursor is left to the feedback.
    ::SetCursor(source.m_hcurMove);
    source.m_bDragOutsideBars = FALSE;
    source.QueryContinueDrag(FALSE, MK_LBUTTON);
    EXPECT_FALSE(source.m_bEscapePressed);
    EXPECT_EQ(::GetCursor(), source.m_hcurMove);
}
