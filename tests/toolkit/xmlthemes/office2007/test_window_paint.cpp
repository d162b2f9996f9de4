// The Office 2007 look's window frames: when it owner-draws the non-client area, the window
// regions it sets, the activation map, the caption text split, the painted border by activity
// and the dialog background.
#include "styles_fixture.h"

#include "QVTPDialog.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalUtils.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"
#include "QVTPStatusBar.h"

namespace {

// File-level because the replacement below is a plain function pointer, which can carry no state
// of its own. CompositionScope writes the value here and the fake hands it back.
BOOL s_composition = FALSE;
HRESULT WINAPI FakeComposition(BOOL* pEnabled)
{
    *pEnabled = s_composition;
    // Success must be reported along with the value, since a failure code would let a caller
    // ignore what was written to pEnabled.
    return S_OK;
}

// Desktop composition as the test says, restored afterwards.
class CompositionScope
{
public:
    // The old pointer is saved in the initialiser, before the body overwrites it. Scopes in nested
    // blocks end in reverse order, so each puts back the pointer it found.
    explicit CompositionScope(BOOL bOn) : m_saved(qvtpGlobalData.pfnDwmIsCompositionEnabled)
    {
        s_composition = bOn;
        qvtpGlobalData.pfnDwmIsCompositionEnabled = FakeComposition;
    }
    ~CompositionScope() { qvtpGlobalData.pfnDwmIsCompositionEnabled = m_saved; }

private:
    HRESULT(WINAPI* m_saved)(BOOL*);
};

// A toolkit object given a plain top-level window, so that the theme sees its class.
template <class TWnd>
class Windowed
{
public:
    // The window belongs to the system's STATIC class whatever TWnd is. Attach only enters the
    // handle in MFC's map and does not subclass, so messages still go to the STATIC procedure and
    // TWnd's message handlers do not run; what the theme can see is the C++ class of the object.
    explicit Windowed(DWORD dwStyle = WS_OVERLAPPEDWINDOW, const CRect& rect = CRect(0, 0, 300, 200))
    {
        HWND hwnd = ::CreateWindowEx(0, _T("STATIC"), _T("w"), dwStyle, rect.left, rect.top, rect.Width(),
                                     rect.Height(), NULL, NULL, NULL, NULL);
        wnd.Attach(hwnd);
    }
    // Detach comes before DestroyWindow so that the object has let go of the handle when the
    // window dies, and the destructor of wnd, which runs after this body, finds no window left to
    // destroy.
    ~Windowed()
    {
        HWND hwnd = wnd.Detach();
        ::DestroyWindow(hwnd);
    }
    TWnd wnd;
};

// A frame on the stack: its window goes without deleting the object.
class StackFrame : public CFrameWnd
{
protected:
    // CFrameWnd's own version ends with "delete this", which must not happen to an object that
    // lives on the stack.
    void PostNcDestroy() override {}
};

// A toolkit frame on the stack.
class StackToolkitFrame : public CQVTPFrameWnd
{
protected:
    void PostNcDestroy() override {}
};

// The caption text the theme hands to its caption painter.
class CaptionRecorder : public CQVTPVisualManager2007
{
public:
    // Only records and paints nothing, so the caption text never reaches the DC. The values are
    // those of the latest call and stay until the next one.
    void DrawNcCaption(CDC*, CRect, DWORD, DWORD, const CString& strTitle, const CString& strDocument, HICON,
                       BOOL bDocumentFirst, BOOL bActive, BOOL, const CObList&) override
    {
        title = strTitle;
        document = strDocument;
        prefix = bDocumentFirst;
        active = bActive;
        calls++;
    }
    // The non-client painting into any DC in window coordinates.
    void PaintInto(CDC* pDC, CWnd* pWnd)
    {
        // Calls the painting step directly instead of going through OnNcPaint, so that the result
        // lands in a surface whose pixels a test can read back. The button list and the rectangle
        // are empty.
        CObList buttons;
        PaintNonClient(pDC, pWnd, buttons, CRect());
    }
    CString title, document;
    BOOL prefix = FALSE, active = FALSE;
    // Counts up over the recorder's whole life, so tests set it to 0 before the paint they
    // measure.
    int calls = 0;
};

} // namespace

class WindowPaintTest : public StylesTest
{
};

TEST_F(WindowPaintTest, OwnerDrawsTheNonClientAreaOnlyWithoutGlass)
{
    CQVTPVisualManager2007* p = Install(0);
    {
        CompositionScope glass(FALSE);
        EXPECT_TRUE(p->IsOwnerDrawNonClientArea());
    }
    {
        CompositionScope glass(TRUE);
        EXPECT_FALSE(p->IsOwnerDrawNonClientArea());
    }
    // Composition is off again here, so the refusal expected below can come only from the colour
    // depth.
    CompositionScope glass(FALSE);
    qvtpGlobalData.BitsPerPixel = 8;
    p->OnUpdateSystemColors();
    EXPECT_FALSE(p->IsOwnerDrawNonClientArea()) << "256 colours";
    // qvtpGlobalData is shared by the whole process, so the depth is put back for whatever runs
    // next. The theme itself is not refreshed here.
    qvtpGlobalData.BitsPerPixel = 32;
}

TEST_F(WindowPaintTest, WindowRegions)
{
    CQVTPVisualManager2007* p = Install(0);
    CompositionScope glass(FALSE);
    const int cx = 300, cy = 200;
    // The expected regions: round corners of 9 (3 for popup menus) over (0, 0, cx + 1, cy + 1),
    // with the rectangle below the corner added back for dialogs (top corners only).
    auto expect = [&](CWnd& wnd, int nCorner, BOOL bTopOnly, const char* name) {
        // An ASSERT inside the lambda leaves only the lambda: a window that fails here ends its
        // own checks, and the test goes on with the next window.
        ASSERT_TRUE(p->OnSetWindowRegion(&wnd, cx, cy)) << name;
        // The last two arguments are the full width and height of the corner ellipse, so 9 gives a
        // curve of radius 4.5, not 9.
        HRGN hExpected = ::CreateRoundRectRgn(0, 0, cx + 1, cy + 1, nCorner, nCorner);
        if (bTopOnly)
        {
            // Starting at row 9 leaves the top curves alone, as they end within the first five
            // rows, and squares off everything from there down to row 199.
            HRGN hBottom = ::CreateRectRgn(0, nCorner, cx, cy);
            ::CombineRgn(hExpected, hExpected, hBottom, RGN_OR);
            ::DeleteObject(hBottom);
        }
        // GetWindowRgn copies into a region that must already exist, hence the empty one. It
        // returns ERROR when the window has no region, which the later blocks use to detect that.
        HRGN hActual = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(::GetWindowRgn(wnd.GetSafeHwnd(), hActual), ERROR) << name;
        // Within the window, pixel by pixel near the four corners.
        int nDiffer = 0;
        // A 12 by 12 block is larger than either curve. Each (x, y) is mirrored into all four
        // corners: (0, 0) also tests (299, 0), (0, 199) and (299, 199), which makes 576 points in
        // all.
        for (int y = 0; y < 12; y++)
        {
            for (int x = 0; x < 12; x++)
            {
                for (const CPoint pt : {CPoint(x, y), CPoint(cx - 1 - x, y), CPoint(x, cy - 1 - y),
                                        CPoint(cx - 1 - x, cy - 1 - y)})
                {
                    if ((::PtInRegion(hActual, pt.x, pt.y) != FALSE) != (::PtInRegion(hExpected, pt.x, pt.y) != FALSE))
                        nDiffer++;
                }
            }
        }
        EXPECT_EQ(nDiffer, 0) << name;
        // The corner scan never looks at the middle, so the centre point (150, 100) is checked
        // separately.
        EXPECT_TRUE(::PtInRegion(hActual, cx / 2, cy / 2)) << name;
        // The corner pixel is cut; the bottom-left one only without the top-only rule.
        EXPECT_FALSE(::PtInRegion(hActual, 0, 0)) << name;
        EXPECT_EQ(::PtInRegion(hActual, 0, cy - 1) != FALSE, bTopOnly != FALSE) << name;
        ::DeleteObject(hActual);
        ::DeleteObject(hExpected);
    };
    {
        Windowed<CWnd> frame;
        expect(frame.wnd, 9, FALSE, "top-level window");
    }
    {
        Windowed<CQVTPDialog> dialog;
        // Same window class, style and size as the frame above; only the attached C++ type
        // differs, so the square bottom corners follow from that type.
        expect(dialog.wnd, 9, TRUE, "dialog");
    }
    {
        Windowed<CQVTPPopupMenu> menu(WS_POPUP);
        expect(menu.wnd, 3, FALSE, "popup menu");
    }
    {
        // A maximised window loses its region.
        Windowed<CWnd> frame;
        // A region is set first, so that finding none afterwards shows it was removed and not
        // merely never set.
        ASSERT_TRUE(p->OnSetWindowRegion(&frame.wnd, cx, cy));
        // Only the style bit changes. The window is not really maximised and keeps its size, so
        // the bit alone must make the theme drop the region.
        frame.wnd.ModifyStyle(0, WS_MAXIMIZE);
        EXPECT_TRUE(p->OnSetWindowRegion(&frame.wnd, cx, cy));
        HRGN hActual = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(::GetWindowRgn(frame.wnd.GetSafeHwnd(), hActual), ERROR) << "cleared";
        ::DeleteObject(hActual);
    }
    {
        Windowed<CQVTPRibbonBar> ribbon;
        EXPECT_FALSE(p->OnSetWindowRegion(&ribbon.wnd, cx, cy));
        HRGN hActual = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(::GetWindowRgn(ribbon.wnd.GetSafeHwnd(), hActual), ERROR) << "ribbon bar untouched";
        ::DeleteObject(hActual);
    }
    EXPECT_FALSE(p->OnSetWindowRegion(NULL, cx, cy));
}

TEST_F(WindowPaintTest, ActivationMap)
{
    CQVTPVisualManager2007* p = Install(0);
    CompositionScope glass(FALSE);
    Windowed<CWnd> w;
    const struct
    {
        const char* name;
        // "given" is passed to OnNcActivate and "expected" is what IsWindowActive reports
        // afterwards. One window serves all rows, so state carries over: the third row ends
        // inactive, and the TRUE of the fourth is a real change.
        BOOL enabled, stayActive, given, expected;
    } rows[] = {
        {"activated", TRUE, FALSE, TRUE, TRUE},
        {"deactivated", TRUE, FALSE, FALSE, FALSE},
        {"disabled, activated", FALSE, FALSE, TRUE, FALSE},
        {"stay-active flag, deactivated", TRUE, TRUE, FALSE, TRUE},
    };
    for (const auto& r : rows)
    {
        w.wnd.EnableWindow(r.enabled);
        // Set or cleared on each row, because the window is shared and a bit left over would
        // decide the next result.
        if (r.stayActive)
            w.wnd.m_nFlags |= 0x20;
        else
            w.wnd.m_nFlags &= ~0x20;
        // The return value says that the theme handled the message, not that the window is active:
        // it is TRUE even in the rows that end inactive.
        EXPECT_TRUE(p->OnNcActivate(&w.wnd, r.given)) << r.name;
        EXPECT_EQ(p->IsWindowActive(&w.wnd) != FALSE, r.expected != FALSE) << r.name;
    }
    w.wnd.m_nFlags &= ~0x20;
    // The last row left the window reported active, so the FALSE below shows that OnActivateApp
    // with TRUE does not keep a disabled window active once the flag is gone.
    w.wnd.EnableWindow(FALSE);
    p->OnActivateApp(&w.wnd, TRUE);
    EXPECT_FALSE(p->IsWindowActive(&w.wnd)) << "a disabled window stays inactive";
    w.wnd.EnableWindow(TRUE);
    p->OnActivateApp(&w.wnd, TRUE);
    EXPECT_TRUE(p->IsWindowActive(&w.wnd));
    {
        // With the desktop painting the caption the map is left alone.
        CompositionScope on(TRUE);
        // FALSE is passed while the window is recorded as active, so an update made by mistake
        // would show in the next check.
        EXPECT_FALSE(p->OnNcActivate(&w.wnd, FALSE));
        EXPECT_TRUE(p->IsWindowActive(&w.wnd));
    }
    EXPECT_FALSE(p->OnNcActivate(NULL, TRUE));
}

TEST_F(WindowPaintTest, CaptionTitleSplitFromTheFrameTitle)
{
    CompositionScope glass(FALSE);
    // The recorder is a local object and not the installed manager. SetStyle therefore only stores
    // the number, and the recorder's own OnUpdateSystemColors has to follow to load the style.
    CQVTPVisualManager2007::SetStyle(0);
    CaptionRecorder rec;
    rec.OnUpdateSystemColors();
    ASSERT_TRUE(rec.StyleLoaded);
    const struct
    {
        const char* name;
        DWORD style;
        // The separator stays with the application's part: "Doc - App" with frame title "App"
        // splits into title " - App" and document "Doc". When the frame title is not at the end
        // the style bits call for, the whole text becomes the title and the document is empty.
        const TCHAR *text, *app, *title, *document;
    } rows[] = {
        {"document first", FWS_ADDTOTITLE | FWS_PREFIXTITLE, _T("Doc - App"), _T("App"), _T(" - App"), _T("Doc")},
        {"application first", FWS_ADDTOTITLE, _T("App - Doc"), _T("App"), _T("App - "), _T("Doc")},
        {"no frame title", FWS_ADDTOTITLE, _T("Doc"), _T(""), _T(""), _T("Doc")},
        {"title not at the end", FWS_ADDTOTITLE | FWS_PREFIXTITLE, _T("App - Doc"), _T("App"), _T("App - Doc"), _T("")},
        {"no document in the title", 0, _T("Doc - App"), _T("App"), _T("Doc - App"), _T("")},
    };
    for (const auto& r : rows)
    {
        StackFrame frame;
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), r.text, WS_OVERLAPPEDWINDOW | r.style,
                                   CRect(0, 0, 300, 200), NULL, 0))
            << r.name;
        // The frame title is the part to look for and the window text is the whole caption.
        // Setting them separately lets a row pair any text with any title, even an empty one.
        frame.SetTitle(r.app);
        frame.SetWindowText(r.text);
        rec.calls = 0;
        CObList buttons;
        EXPECT_TRUE(rec.OnNcPaint(&frame, buttons, CRect()));
        EXPECT_EQ(rec.calls, 1) << r.name;
        EXPECT_STREQ((LPCTSTR)rec.title, r.title) << r.name;
        EXPECT_STREQ((LPCTSTR)rec.document, r.document) << r.name;
        // The order flag is expected from the style bit alone, not from the split: the "title not
        // at the end" row wants it set although its document is empty.
        EXPECT_EQ(rec.prefix != FALSE, (r.style & FWS_PREFIXTITLE) != 0) << r.name;
        frame.DestroyWindow();
    }
    // Style number and module are static, so they would outlive the local recorder.
    CQVTPVisualManager2007::CleanStyle();
}

TEST_F(WindowPaintTest, DisabledWindowIsPaintedInactive)
{
    CompositionScope glass(FALSE);
    CQVTPVisualManager2007::SetStyle(0);
    CaptionRecorder rec;
    rec.OnUpdateSystemColors();
    ASSERT_TRUE(rec.StyleLoaded);
    StackFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T("F"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), NULL, 0));
    CObList buttons;
    rec.OnNcActivate(&frame, TRUE);
    rec.OnNcPaint(&frame, buttons, CRect());
    EXPECT_TRUE(rec.active);
    frame.EnableWindow(FALSE);
    // The same TRUE as before is passed; only EnableWindow differs between the two paints, so the
    // disabled state must be what turns the caption inactive.
    rec.OnNcActivate(&frame, TRUE);
    rec.OnNcPaint(&frame, buttons, CRect());
    EXPECT_FALSE(rec.active);
    frame.DestroyWindow();
    CQVTPVisualManager2007::CleanStyle();
}

TEST_F(WindowPaintTest, NonClientPaintedOnlyWithTheStyle)
{
    CompositionScope glass(FALSE);
    CQVTPVisualManager2007* p = Install(0);
    StackFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T("F"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), NULL, 0));
    CObList buttons;
    EXPECT_TRUE(p->OnNcPaint(&frame, buttons, CRect()));
    EXPECT_FALSE(p->OnNcPaint(NULL, buttons, CRect()));
    qvtpGlobalData.BitsPerPixel = 8;
    p->OnUpdateSystemColors();
    EXPECT_FALSE(p->OnNcPaint(&frame, buttons, CRect())) << "256 colours: the system paints";
    qvtpGlobalData.BitsPerPixel = 32;
    frame.DestroyWindow();
}

TEST_F(WindowPaintTest, DialogBackground)
{
    CQVTPVisualManager2007* p = Install(0);
    // The CBrush must be empty before CreateSolidBrush can attach a new handle to it. The odd
    // colour makes the fill recognisable as coming from this brush.
    p->BrushDlgBack.DeleteObject();
    p->BrushDlgBack.CreateSolidBrush(RGB(31, 32, 33));
    Surface s(20, 20);
    EXPECT_TRUE(p->OnFillDialog(s.DC(), NULL, CRect(0, 0, 10, 10)));
    EXPECT_EQ(s.At(5, 5), RGB(31, 32, 33));
    // This point lies outside the 10 by 10 rectangle, so it must keep the colour the surface had
    // before the fill.
    EXPECT_EQ(s.At(15, 15), RGB(1, 2, 3));
    // Without the style the older look fills, whatever brush the style left.
    qvtpGlobalData.BitsPerPixel = 8;
    p->OnUpdateSystemColors();
    CQVTPVisualManager2003 office2003(TRUE);
    // Refreshed under the same 8-bit setting as p, so that both managers work from the same system
    // state and their surfaces can be compared byte by byte.
    office2003.OnUpdateSystemColors();
    Surface a(20, 20), b(20, 20);
    p->OnFillDialog(a.DC(), NULL, CRect(0, 0, 10, 10));
    office2003.OnFillDialog(b.DC(), NULL, CRect(0, 0, 10, 10));
    EXPECT_TRUE(a.Bytes() == b.Bytes());
    qvtpGlobalData.BitsPerPixel = 32;
}

TEST_F(WindowPaintTest, RibbonHoldsTheCaption)
{
    CompositionScope glass(FALSE);
    CQVTPVisualManager2007::SetStyle(0);
    CaptionRecorder rec;
    rec.OnUpdateSystemColors();
    ASSERT_TRUE(rec.StyleLoaded);
    ASSERT_EQ(rec.StyleType, 20);
    StackToolkitFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T("F"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 300, 200), NULL, 0));
    HWND hwndRibbon = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, 0, 0, 292, 60,
                                       frame.GetSafeHwnd(), NULL, NULL, NULL);
    ASSERT_TRUE(hwndRibbon != NULL);
    CQVTPRibbonBar ribbon;
    ribbon.Attach(hwndRibbon);
    // The attached STATIC window runs none of the ribbon's own layout, so the caption height, and
    // the frame's pointer to the ribbon below, are set by hand.
    ribbon.m_nCaptionHeight = 26;
    frame.m_Impl.m_pRibbonBar = &ribbon;
    CSize border(0, 0);
    // The border depends on the system's metrics, so the sample row is computed at run time: a
    // border of 8 gives (8 + 26) / 2 = 17, the middle of a band 34 pixels high.
    qvtpGlobalUtils.GetFrameBorderSize(border, frame.GetStyle());
    // The caption band: the frame border's height plus the ribbon's caption height, painted by the
    // caption border image in the state of the frame's activity.
    const int yMiddle = (border.cy + 26) / 2;
    const struct
    {
        const char* name;
        BOOL replace, active;
        // captionCalls is 1 when the frame paints its own caption and 0 when the ribbon holds it.
        // A state of -1 skips the pixel check; otherwise 0 stands for active and 1 for inactive.
        int captionCalls, state;
    } rows[] = {{"frame caption", FALSE, TRUE, 1, -1},
                {"ribbon caption, active", TRUE, TRUE, 0, 0},
                {"ribbon caption, inactive", TRUE, FALSE, 0, 1}};
    CObList buttons;
    for (const auto& r : rows)
    {
        ribbon.m_bReplaceFrameCaption = r.replace;
        rec.OnNcActivate(&frame, r.active);
        rec.calls = 0;
        EXPECT_TRUE(rec.OnNcPaint(&frame, buttons, CRect())) << r.name;
        EXPECT_EQ(rec.calls, r.captionCalls) << r.name;
        if (r.state < 0)
            continue;
        Surface s(300, 200);
        rec.PaintInto(s.DC(), &frame);
        // Half-way across the 300-pixel window, far from the ends of the band.
        const COLORREF clr = s.At(150, yMiddle);
        EXPECT_EQ(CodeIn(clr), CodeOf(L"MAINBRD_CAPTION")) << r.name;
        EXPECT_EQ(StateIn(clr), r.state) << r.name;
    }
    // Maximised: nothing more than the clipping, the frame's caption not drawn either.
    ribbon.m_bReplaceFrameCaption = TRUE;
    frame.ShowWindow(SW_MAXIMIZE);
    rec.calls = 0;
    EXPECT_TRUE(rec.OnNcPaint(&frame, buttons, CRect()));
    EXPECT_EQ(rec.calls, 0);
    // The frame must forget the ribbon before its window is destroyed, as the ribbon is a local
    // object no longer attached by then. The child window itself goes with its parent.
    frame.m_Impl.m_pRibbonBar = NULL;
    ribbon.Detach();
    frame.DestroyWindow();
    CQVTPVisualManager2007::CleanStyle();
}

TEST_F(WindowPaintTest, StatusBandCarriesTheExtendedArea)
{
    CompositionScope glass(FALSE);
    CQVTPVisualManager2007::SetStyle(0);
    CaptionRecorder rec;
    rec.OnUpdateSystemColors();
    ASSERT_TRUE(rec.StyleLoaded);
    StackFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T("F"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 300, 200), NULL, 0));
    CSize border(0, 0);
    qvtpGlobalUtils.GetFrameBorderSize(border, frame.GetStyle());
    // The row sampled below is 198. A border of at least 3 covers rows 197 to 199, so the sample
    // is sure to miss the client area.
    ASSERT_GE(border.cy, 3);
    CRect rectClient;
    frame.GetClientRect(rectClient);
    // 0xE801 is MFC's standard child id for a frame's status bar. The window sits in the last 22
    // rows of the client area, directly above the bottom border.
    HWND hwndStatus = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, 0, rectClient.bottom - 22,
                                       rectClient.Width(), 22, frame.GetSafeHwnd(), (HMENU)(UINT_PTR)0xE801, NULL,
                                       NULL);
    ASSERT_TRUE(hwndStatus != NULL);
    CQVTPStatusBar status;
    status.Attach(hwndStatus);
    // The bar's last 100 pixels are its extended area: in window coordinates from 200 - border
    // (the bar's right edge stands at the window's right border) to the window's right edge.
    const int back = CodeOf(L"SB_BACK"), ext = CodeOf(L"SB_BACK_EXT");
    const int y = 200 - 2; // in the bottom border, below the client area
    {
        // Given in the bar's own coordinates. With a border of 8 the client is 284 wide, so the
        // area starts at 184, which is 192 in the window: 100 and 180 fall before it and 250
        // inside.
        status.m_rectExtendedArea = CRect(rectClient.Width() - 100, 0, rectClient.Width(), 22);
        Surface s(300, 200);
        rec.PaintInto(s.DC(), &frame);
        EXPECT_EQ(CodeIn(s.At(100, y)), back);
        EXPECT_EQ(CodeIn(s.At(180, y)), back);
        EXPECT_EQ(CodeIn(s.At(250, y)), ext);
        EXPECT_EQ(StateIn(s.At(250, y)), 0) << "active";
    }
    {
        // The same point, x = 250, must now show the plain band, which proves that the rectangle
        // alone brought in the extended image.
        status.m_rectExtendedArea.SetRectEmpty();
        Surface s(300, 200);
        rec.PaintInto(s.DC(), &frame);
        EXPECT_EQ(CodeIn(s.At(250, y)), back) << "no area: one band";
    }
    // Detached before the window is destroyed, so the local status bar object holds no dead handle
    // when its destructor runs.
    status.Detach();
    ::DestroyWindow(hwndStatus);
    frame.DestroyWindow();
    CQVTPVisualManager2007::CleanStyle();
}
