// The container host window on both back ends: painting (WM_PAINT, WM_PRINTCLIENT, redraw
// requests), mouse input through the pre-translation (capture, popup menus, wheel),
// tooltips, gestures, screen readers, popup mode, the layered update and printing in its
// three forms.
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualContainerCtrl.h"
#include "visual_fixtures.h"

#include "canvas.h"

#include <afxprint.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

int g_ncActivates = 0;
BOOL g_lastNcActive = FALSE;

// A popup host that records the activation look it is told to show.
class SyncPopup : public CQVTPVisualContainerCtrl
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCACTIVATE)
        {
            g_ncActivates++;
            g_lastNcActive = (BOOL)wParam;
            EXPECT_EQ(GetStyle() & MFS_SYNCACTIVE, 0u); // removed for the duration
        }
        return CQVTPVisualContainerCtrl::WindowProc(message, wParam, lParam);
    }
};

const CQVTPColor kRed(1, 0, 0, 1);
const CQVTPColor kBlue(0, 0, 1, 1);
const CQVTPColor kWhite(1, 1, 1, 1);

// A top-level window holding one container window (200 x 100 at 10, 10) with two boxes.
struct Host
{
    explicit Host(BOOL bTooltips = FALSE)
    {
        parent.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), L"visuals", WS_POPUP | WS_VISIBLE,
                        CRect(100, 100, 340, 240), NULL, 0);
        ctrl.m_bIsTooltip = bTooltips;
        c = ctrl.GetVisualContainer();
        c->SetFillBrush(CQVTPBrush(kWhite));
        red = new CTestBox(CQVTPRect(20, 20, 80, 60), kRed, c);
        blue = new CTestBox(CQVTPRect(100, 30, 180, 90), kBlue, c);
        ctrl.Create(CRect(10, 10, 210, 110), &parent, 1);
        parent.UpdateWindow();
    }
    ~Host() { parent.DestroyWindow(); }
    CPoint Screen(int x, int y)
    {
        CPoint pt(x, y);
        ctrl.ClientToScreen(&pt);
        return pt;
    }
    void Post(UINT msg, int x, int y, WPARAM wp = 0)
    {
        ctrl.PostMessage(msg, wp, MAKELPARAM(x, y));
        PumpFor(20);
    }
    CWnd parent;
    CQVTPVisualContainerCtrl ctrl;
    CQVTPVisualContainer* c = nullptr;
    CTestBox* red = nullptr;
    CTestBox* blue = nullptr;
};

// Every test here runs once on GDI and once on Direct2D.
class VisualCtrl : public testing::TestWithParam<int>
{
protected:
    void SetUp() override { CQVTPGraphicsManager::ForceGDI(GetParam() == CQVTPGraphicsManager::KIND_GDI); }
    void TearDown() override { CQVTPGraphicsManager::ForceGDI(FALSE); }
    bool IsGDI() const { return GetParam() == CQVTPGraphicsManager::KIND_GDI; }
};

COLORREF WindowPixel(CWnd& wnd, int x, int y)
{
    CClientDC dc(&wnd);
    return dc.GetPixel(x, y);
}

// A popup menu stand-in: a plain window that counts the WM_CLOSE it is sent.
class FakeMenu : public CQVTPPopupMenu
{
public:
    int closes = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE)
        {
            closes++;
            return 0;
        }
        return ::DefWindowProc(m_hWnd, message, wParam, lParam);
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(BackEnds, VisualCtrl,
                         testing::Values((int)CQVTPGraphicsManager::KIND_GDI, (int)CQVTPGraphicsManager::KIND_D2D),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == CQVTPGraphicsManager::KIND_GDI ? "GDI" : "D2D");
                         });

TEST_P(VisualCtrl, CreationAndPaint)
{
    Host h;
    EXPECT_EQ(h.ctrl.GetVisualContainer()->GetRect(), CQVTPRect(0, 0, 200, 100)); // the client rect
    CString cls;
    ::GetClassNameW(h.ctrl.GetSafeHwnd(), cls.GetBuffer(256), 256);
    cls.ReleaseBuffer();
    EXPECT_EQ(cls.Left(15), CString(L"QVTPVisualCtrl:"));
    EXPECT_EQ(h.ctrl.GetVisualContainer()->GetOwner(), &h.ctrl);
    h.ctrl.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_NE(h.ctrl.GetGraphicsManager(), nullptr);
    EXPECT_EQ(h.ctrl.GetGraphicsManager()->GetType(), GetParam());
    EXPECT_EQ(WindowPixel(h.ctrl, 50, 40), RGB(255, 0, 0));
    EXPECT_EQ(WindowPixel(h.ctrl, 140, 60), RGB(0, 0, 255));
    EXPECT_EQ(WindowPixel(h.ctrl, 90, 80), RGB(255, 255, 255));
    EXPECT_FALSE(h.c->IsDirty());

    // Exporting the whole content leaves the window's picture and the container as they were.
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    const CString path = CString(dir) + L"qvtp_visual_ctrl.png";
    EXPECT_TRUE(h.ctrl.ExportToFileFull(path));
    EXPECT_NE(::GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
    ::DeleteFileW(path);
    EXPECT_EQ(h.c->GetRect(), CQVTPRect(0, 0, 200, 100));
    EXPECT_EQ(h.red->GetRect(), CQVTPRect(20, 20, 80, 60));
    EXPECT_EQ(WindowPixel(h.ctrl, 50, 40), RGB(255, 0, 0));
    EXPECT_EQ(WindowPixel(h.ctrl, 90, 80), RGB(255, 255, 255));
}

TEST_P(VisualCtrl, PrintClientAndPostRedraw)
{
    Host h;
    Canvas canvas(200, 100, 0xFF808080);
    h.ctrl.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.dc().GetSafeHdc(), PRF_CHECKVISIBLE); // no PRF_CLIENT
    EXPECT_EQ(canvas.Color(50, 40), RGB(128, 128, 128));
    h.ctrl.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.dc().GetSafeHdc(), PRF_CLIENT);
    EXPECT_EQ(canvas.Color(50, 40), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Color(140, 60), RGB(0, 0, 255));
    EXPECT_FALSE(CQVTPBaseVisualCtrl::IsPainting());

    // A redraw request with wParam 0 only repaints; a non-zero one marks dirty first.
    const int draws = h.red->draws;
    h.ctrl.SendMessage(QVTM_POSTREDRAW, 0, 0);
    EXPECT_GT(h.red->draws, draws);
    h.red->SetDirty(FALSE, FALSE);
    h.red->PostRedraw(1);
    PumpFor(30);
    EXPECT_FALSE(h.red->IsDirty()); // marked, then painted
    EXPECT_EQ(WindowPixel(h.ctrl, 50, 40), RGB(255, 0, 0));
}

TEST_P(VisualCtrl, ClickCaptureAndPopupMenu)
{
    Host h;
    h.red->handlesDown = TRUE;
    FakeMenu* menu = new FakeMenu; // a closed popup frees itself; this one is left to the process
    ASSERT_TRUE(menu->CWnd::CreateEx(0, AfxRegisterWndClass(0), L"menu", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    CQVTPPopupMenu* pOldActive = CQVTPPopupMenu::m_pActivePopupMenu;
    CQVTPPopupMenu::m_pActivePopupMenu = menu;

    h.Post(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    ASSERT_EQ(h.red->downs.size(), 1u);
    EXPECT_EQ(h.red->downs[0], CQVTPPoint(30, 30));
    EXPECT_EQ(menu->closes, 1);
    EXPECT_TRUE(h.ctrl.IsCaptured());
    EXPECT_EQ(CWnd::GetCapture(), &h.ctrl);
    EXPECT_EQ(CWnd::GetFocus(), &h.ctrl);

    // The release outside the container still reaches it while captured.
    h.Post(WM_LBUTTONUP, 250, 150);
    ASSERT_EQ(h.red->ups.size(), 0u); // nothing under (250, 150)...
    EXPECT_FALSE(h.ctrl.IsCaptured());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // A press the visual declines captures nothing and closes no menu.
    h.Post(WM_LBUTTONDOWN, 150, 95);
    EXPECT_FALSE(h.ctrl.IsCaptured());
    EXPECT_EQ(menu->closes, 1);
    h.Post(WM_LBUTTONUP, 150, 95);

    // Right button: button 1.
    h.Post(WM_RBUTTONDOWN, 40, 40, MK_RBUTTON);
    EXPECT_EQ(h.red->lastButton, 1);
    h.Post(WM_RBUTTONUP, 40, 40);
    EXPECT_EQ(h.red->ups.size(), 1u);

    CQVTPPopupMenu::m_pActivePopupMenu = pOldActive;
    menu->DestroyWindow();
}

TEST_P(VisualCtrl, ClickOutsideTheContainerRect)
{
    Host h;
    h.c->SetRect(CQVTPRect(0, 0, 100, 100), FALSE, FALSE);
    h.blue->handlesDown = TRUE;
    h.blue->MoveRectTo(CQVTPRect(50, 10, 150, 90)); // reaches beyond the container's rect
    h.Post(WM_LBUTTONDOWN, 120, 50, MK_LBUTTON);
    EXPECT_TRUE(h.blue->downs.empty());
    EXPECT_FALSE(h.ctrl.IsCaptured());
    h.Post(WM_LBUTTONUP, 120, 50);
    EXPECT_TRUE(h.blue->ups.empty());
}

TEST_P(VisualCtrl, WheelAndCancelMode)
{
    Host h;
    const CPoint pt = h.Screen(50, 40);
    h.ctrl.PostMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), MAKELPARAM(pt.x, pt.y));
    PumpFor(20);
    EXPECT_EQ(h.red->wheel, -120);

    h.red->handlesDown = TRUE;
    h.Post(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    ASSERT_TRUE(h.ctrl.IsCaptured());
    h.Post(WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(h.ctrl.IsCaptured());
}

// A key reaches the objects with the modifiers held at the time, not the repeat count and
// scan flags of the window message (a repeat count of 1 once read as Shift held).
TEST_P(VisualCtrl, KeysCarryTheModifierState)
{
    Host h;
    h.Post(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON); // keys go to the box clicked last
    h.Post(WM_LBUTTONUP, 30, 30);
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    const BYTE saved[2] = {state[VK_SHIFT], state[VK_CONTROL]};
    struct Case
    {
        bool shift, ctrl;
        LPARAM lParam; // repeat count 1 with the extended-key flag, as a held arrow sends it
    } cases[] = {{false, false, 0x01000001}, {true, false, 0x01000001}, {false, true, 0x41000003}};
    for (const Case& k : cases)
    {
        state[VK_SHIFT] = k.shift ? 0x80 : 0;
        state[VK_CONTROL] = k.ctrl ? 0x80 : 0;
        ::SetKeyboardState(state);
        h.ctrl.SendMessage(WM_KEYDOWN, VK_RIGHT, k.lParam);
        ASSERT_FALSE(h.red->keys.empty());
        EXPECT_EQ(h.red->keys.back().vk, (UINT)VK_RIGHT);
        EXPECT_EQ(h.red->keys.back().shift, k.shift) << "lParam " << std::hex << k.lParam;
        EXPECT_EQ(h.red->keys.back().ctrl, k.ctrl) << "lParam " << std::hex << k.lParam;
    }
    state[VK_SHIFT] = saved[0];
    state[VK_CONTROL] = saved[1];
    ::SetKeyboardState(state);
}

TEST_P(VisualCtrl, Tooltips)
{
    Host h(TRUE);
    ASSERT_NE(h.ctrl.GetToolTip(), nullptr);
    EXPECT_TRUE(::IsWindow(h.ctrl.GetToolTip()->GetSafeHwnd()));
    h.red->tooltip = L"Red box";

    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = h.ctrl.GetToolTip()->GetSafeHwnd();
    info.hdr.idFrom = 1;
    info.hdr.code = TTN_NEEDTEXTW;
    const CPoint onRed = h.Screen(50, 40);
    ::SetCursorPos(onRed.x, onRed.y);
    h.ctrl.SendMessage(WM_NOTIFY, 1, (LPARAM)&info);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(CString(info.lpszText), CString(L"Red box"));

    const CPoint onNothing = h.Screen(150, 10);
    ::SetCursorPos(onNothing.x, onNothing.y);
    info.lpszText = NULL;
    h.ctrl.SendMessage(WM_NOTIFY, 1, (LPARAM)&info);
    EXPECT_EQ(info.lpszText, nullptr);

    // The tooltip manager's refresh makes the control again.
    h.ctrl.SendMessage(QVTM_UPDATETOOLTIPS, 0xFFFF);
    ASSERT_NE(h.ctrl.GetToolTip(), nullptr);
    EXPECT_TRUE(::IsWindow(h.ctrl.GetToolTip()->GetSafeHwnd()));
}

TEST_P(VisualCtrl, GesturesAndScreenReaders)
{
    Host h;
    EXPECT_TRUE(h.ctrl.OnGestureZoom(CPoint(50, 40), 2.0));
    EXPECT_EQ(h.red->zoom, 2.0);
    EXPECT_FALSE(h.ctrl.OnGestureZoom(CPoint(250, 40), 3.0)); // outside the rect
    EXPECT_EQ(h.red->zoom, 2.0);
    EXPECT_EQ(h.ctrl.SendMessage(0x02CC /* WM_TABLET_QUERYSYSTEMGESTURESTATUS */), 1);

    const BOOL bOld = qvtpGlobalData.IsAccessibilityOn;
    qvtpGlobalData.IsAccessibilityOn = TRUE;
    const LRESULT lr = h.ctrl.SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT);
    ASSERT_NE(lr, 0);
    IAccessible* pAcc = NULL;
    ASSERT_EQ(::ObjectFromLresult(lr, __uuidof(IAccessible), 0, (void**)&pAcc), S_OK);
    long n = 0;
    EXPECT_EQ(pAcc->get_accChildCount(&n), S_OK);
    EXPECT_EQ(n, 2);
    pAcc->Release();
    EXPECT_EQ(h.ctrl.SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_WINDOW), 0);
    qvtpGlobalData.IsAccessibilityOn = FALSE;
    EXPECT_EQ(h.ctrl.SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT), 0);
    qvtpGlobalData.IsAccessibilityOn = bOld;
}

TEST_P(VisualCtrl, PopupMode)
{
    Host h;
    // An ordinary window ignores the application's deactivation.
    h.ctrl.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    PumpFor(20);
    EXPECT_TRUE(::IsWindow(h.ctrl.GetSafeHwnd()));

    CQVTPVisualContainerCtrl* popup = new SyncPopup;
    popup->m_bIsPopup = TRUE;
    ASSERT_TRUE(popup->Create(CRect(0, 0, 80, 60), &h.parent, 2, WS_POPUP | MFS_SYNCACTIVE));
    const HWND hPopup = popup->GetSafeHwnd();
    // Floating status: show and hide without activation; the sync answer.
    EXPECT_EQ(popup->SendMessage(WM_FLOATSTATUS, FS_SHOW), 0); // no FS_SYNCACTIVE asked
    EXPECT_TRUE(::IsWindowVisible(hPopup));
    popup->SendMessage(WM_FLOATSTATUS, FS_HIDE);
    EXPECT_FALSE(::IsWindowVisible(hPopup));
    EXPECT_EQ(popup->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 1);
    popup->SendMessage(WM_FLOATSTATUS, FS_DISABLE);
    EXPECT_FALSE(::IsWindowEnabled(hPopup));
    popup->SendMessage(WM_FLOATSTATUS, FS_ENABLE);
    EXPECT_TRUE(::IsWindowEnabled(hPopup));
    EXPECT_EQ(h.ctrl.SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 0); // not a popup: default
    // The owner's activation: the caption look follows.
    g_ncActivates = 0;
    popup->SendMessage(WM_FLOATSTATUS, FS_ACTIVATE);
    EXPECT_EQ(g_ncActivates, 1);
    EXPECT_TRUE(g_lastNcActive);
    popup->SendMessage(WM_FLOATSTATUS, FS_DEACTIVATE);
    EXPECT_EQ(g_ncActivates, 2);
    EXPECT_FALSE(g_lastNcActive);
    EXPECT_NE(popup->GetStyle() & MFS_SYNCACTIVE, 0u);

    // Losing the application closes the popup, which deletes its window object.
    popup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    PumpFor(30);
    EXPECT_FALSE(::IsWindow(hPopup));
}

TEST_P(VisualCtrl, LayeredUpdateFillsItsBitmap)
{
    static DWORD s_center = 0, s_corner = 0;
    static int s_calls = 0;
    static SIZE s_size = {};
    struct Spy
    {
        static BOOL WINAPI Update(HWND, HDC, POINT*, SIZE* psize, HDC hdcSrc, POINT*, COLORREF, BLENDFUNCTION* pBlend,
                                  DWORD flags)
        {
            s_calls++;
            s_size = *psize;
            BITMAP bm = {};
            ::GetObject(::GetCurrentObject(hdcSrc, OBJ_BITMAP), sizeof(bm), &bm);
            ::GdiFlush();
            const DWORD* px = (const DWORD*)bm.bmBits;
            auto at = [&](int x, int y) { return px[(bm.bmHeight - 1 - y) * bm.bmWidth + x]; };
            s_center = at(50, 40);
            s_corner = at(190, 95);
            return flags == ULW_ALPHA && pBlend->SourceConstantAlpha == 200 && pBlend->AlphaFormat == AC_SRC_ALPHA;
        }
    };
    auto* pOld = qvtpGlobalData.pfnUpdateLayeredWindow;
    qvtpGlobalData.pfnUpdateLayeredWindow = Spy::Update;
    {
        CQVTPVisualContainerCtrl layered;
        layered.m_nLayeredAlpha = 200;
        CQVTPVisualContainer* c = layered.GetVisualContainer();
        c->SetFillBrush(CQVTPBrush(kWhite));
        new CTestBox(CQVTPRect(20, 20, 80, 60), kRed, c);
        ASSERT_TRUE(layered.CWnd::CreateEx(WS_EX_LAYERED, EnsureWindowClass(L"QVTPVisualCtrl"), L"", WS_POPUP,
                                           CRect(0, 0, 200, 100), NULL, 0));
        s_calls = 0;
        c->Redraw(); // a layered host repaints through its update
        EXPECT_EQ(s_calls, 1);
        EXPECT_EQ(s_size.cx, 200);
        EXPECT_EQ(s_size.cy, 100);
        EXPECT_EQ(s_center & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(s_corner & 0xFFFFFF, 0xFFFFFFu);
        layered.DestroyWindow();
    }
    qvtpGlobalData.pfnUpdateLayeredWindow = pOld;
}

// ---- printing ---------------------------------------------------------------------------------

namespace {

// A 32-bit DIB the size of the device's page, selected into the DC the stand-in printer hands out.
struct PaperSheet
{
    PaperSheet()
    {
        HDC hScreen = ::GetDC(NULL);
        w = ::GetDeviceCaps(hScreen, HORZRES);
        h = ::GetDeviceCaps(hScreen, VERTRES);
        ::ReleaseDC(NULL, hScreen);
        bmp = CQVTPDrawManager::CreateDib32(CSize(w, h), (void**)&bits);
        for (int i = 0; i < w * h; i++)
            bits[i] = 0xFF00FF00; // green paper
    }
    ~PaperSheet() { ::DeleteObject(bmp); }
    DWORD At(int x, int y) const
    {
        ::GdiFlush();
        return bits[(h - 1 - y) * w + x] & 0xFFFFFF;
    }
    int w = 0, h = 0;
    HBITMAP bmp = NULL;
    DWORD* bits = nullptr;
};

PaperSheet* g_sheet = nullptr;
int g_dialogs = 0;
INT_PTR g_answer = IDOK;

HDC AFXAPI MakeSheetDC(void*)
{
    HDC hdc = ::CreateCompatibleDC(NULL);
    ::SelectObject(hdc, g_sheet->bmp);
    return hdc;
}

INT_PTR AFXAPI AnswerPrintDialog(CCommonDialog* pDialog)
{
    g_dialogs++;
    return pDialog->IsKindOf(RUNTIME_CLASS(CPrintDialog)) ? g_answer : IDCANCEL;
}

} // namespace

TEST_P(VisualCtrl, PrintWithoutPrinter)
{
    Host h;
    AfxSetPrinterStandIn(NULL);
    DWORD needed = 0, count = 0;
    ::EnumPrintersW(PRINTER_ENUM_LOCAL, NULL, 2, NULL, 0, &needed, &count);
    if (needed != 0)
        GTEST_SKIP() << "this machine has a printer";
    const int boxes = MessageBoxLog::Count();
    EXPECT_FALSE(h.ctrl.DoPrint());
    EXPECT_EQ(MessageBoxLog::Count(), boxes + 1); // "no printer" said once
    EXPECT_EQ(h.c->GetRect(), CQVTPRect(0, 0, 200, 100));
}

TEST_P(VisualCtrl, PrintOwnJob)
{
    Host h;
    PaperSheet sheet;
    g_sheet = &sheet;
    const AFX_PRINTER_STANDIN standIn = {L"Sheet", L"winspool", L"NUL:", MakeSheetDC, NULL, NULL};
    AfxSetPrinterStandIn(&standIn);
    AFX_COMMONDIALOG_HOOK pOldHook = AfxSetCommonDialogHook(AnswerPrintDialog);

    g_answer = IDCANCEL;
    g_dialogs = 0;
    EXPECT_FALSE(h.ctrl.DoPrint());
    EXPECT_EQ(g_dialogs, 1);
    EXPECT_EQ(sheet.At(10, 10), 0x00FF00u); // nothing printed

    g_answer = IDOK;
    EXPECT_TRUE(h.ctrl.DoPrint());
    // The page is the device's; the 200 x 100 visual scales by the smaller ratio.
    const double scale = std::min(sheet.w / 200.0, sheet.h / 100.0);
    const int outW = std::min((int)(scale * 200), sheet.w), outH = std::min((int)(scale * 100), sheet.h);
    EXPECT_EQ(sheet.At((int)(50 * scale), (int)(40 * scale)), 0xFF0000u);
    EXPECT_EQ(sheet.At((int)(140 * scale), (int)(60 * scale)), 0x0000FFu);
    EXPECT_EQ(sheet.At((int)(90 * scale), (int)(80 * scale)), 0xFFFFFFu);
    if (outH < sheet.h)
    {
        EXPECT_EQ(sheet.At(outW / 2, outH + 1), 0x00FF00u); // below the output: the paper
    }
    // The visual is back as it was, and dirty.
    EXPECT_EQ(h.c->GetRect(), CQVTPRect(0, 0, 200, 100));
    EXPECT_EQ(h.c->GetScaleRatio(), CQVTPSize(1, 1));
    EXPECT_EQ(h.red->GetRect(), CQVTPRect(20, 20, 80, 60));
    EXPECT_TRUE(h.c->IsDirty());

    AfxSetCommonDialogHook(pOldHook);
    AfxSetPrinterStandIn(NULL);
    g_sheet = nullptr;
}

TEST_P(VisualCtrl, PrintOnTheCallersDC)
{
    Host h;
    HDC hEmf = ::CreateEnhMetaFileW(NULL, NULL, NULL, NULL);
    ASSERT_NE(hEmf, (HDC)NULL);
    CDC dc;
    dc.Attach(hEmf);
    dc.m_bPrinting = TRUE;
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, 1000, 1000);
    EXPECT_TRUE(h.ctrl.DoPrint(&dc, &info));
    dc.Detach();
    HENHMETAFILE hPicture = ::CloseEnhMetaFile(hEmf);
    ASSERT_NE(hPicture, (HENHMETAFILE)NULL);

    // Scale 5: an output of 1000 x 500 at the page's top-left, played back unscaled.
    ENHMETAHEADER header = {};
    ::GetEnhMetaFileHeader(hPicture, sizeof(header), &header);
    Canvas page(1000, 1000, 0xFF00FF00);
    const RECT bounds = {header.rclBounds.left, header.rclBounds.top, header.rclBounds.right + 1,
                         header.rclBounds.bottom + 1};
    ::PlayEnhMetaFile(page.dc().GetSafeHdc(), hPicture, &bounds);
    ::DeleteEnhMetaFile(hPicture);
    EXPECT_EQ(page.Color(250, 200), RGB(255, 0, 0));   // red box 20..80 x 20..60, times 5
    EXPECT_EQ(page.Color(700, 300), RGB(0, 0, 255));   // blue box 100..180 x 30..90
    EXPECT_EQ(page.Color(995, 495), RGB(255, 255, 255));
    EXPECT_EQ(page.Color(500, 600), RGB(0, 255, 0)); // below the output
    EXPECT_EQ(h.c->GetRect(), CQVTPRect(0, 0, 200, 100));
    EXPECT_EQ(h.blue->GetRect(), CQVTPRect(100, 30, 180, 90));
    EXPECT_EQ(h.c->GetScaleRatio(), CQVTPSize(1, 1));
    EXPECT_TRUE(h.c->IsDirty());

    // A memory DC the same way.
    Canvas mem(1000, 1000, 0xFF00FF00);
    mem.dc().m_bPrinting = TRUE;
    EXPECT_TRUE(h.ctrl.DoPrint(mem.pdc(), &info));
    EXPECT_EQ(mem.Color(250, 200), RGB(255, 0, 0));
    EXPECT_EQ(mem.Color(500, 600), RGB(0, 255, 0));
    mem.dc().m_bPrinting = FALSE;
}

TEST_P(VisualCtrl, HeldArrowRepeats)
{
    Host h;
    new CTestBox(CQVTPRect(0, 0, 20, 400), kRed, h.c);
    h.c->EnableScrollBars(TRUE);
    h.c->AdjustScrollBars();
    CQVTPVisualScrollBar& bar = h.c->GetVertScrollBar();
    ASSERT_FALSE(bar.GetRect().IsRectEmpty());
    const CQVTPPoint arrow = bar.GetSecondButtonRect().CenterPoint();
    const CPoint screen = h.Screen((int)arrow.x, (int)arrow.y);
    ::SetCursorPos(screen.x, screen.y);
    h.Post(WM_LBUTTONDOWN, (int)arrow.x, (int)arrow.y, MK_LBUTTON);
    const double afterClick = bar.GetPos();
    ASSERT_GT(afterClick, 0.0);
    EXPECT_TRUE(h.ctrl.IsCaptured());
    // The 200 ms timer repeats the step while the button is held over the arrow.
    EXPECT_TRUE(PumpUntil([&] { return bar.GetPos() > afterClick; }, 3000));
    h.Post(WM_LBUTTONUP, (int)arrow.x, (int)arrow.y);
    const double released = bar.GetPos();
    PumpFor(450);
    EXPECT_EQ(bar.GetPos(), released); // the timer stopped with the release
}

// An object reaching beyond both edges lies under the scroll bars; nothing of it shows
// between a bar and the container's border, or between the horizontal bar and the corner
// (on GDI a red column and a red pixel once showed there, Direct2D was flush).
TEST_P(VisualCtrl, ScrollBarsCoverTheObjectsUpToTheBorder)
{
    Host h;
    new CTestBox(CQVTPRect(120, 0, 260, 300), kRed, h.c);
    h.c->EnableScrollBars(TRUE);
    h.c->SetOutlineBrush(CQVTPBrush(CQVTPColor(0, 0.5, 0, 1)));
    h.c->AdjustScrollBars();
    h.ctrl.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const CQVTPRect& vert = h.c->GetVertScrollBar().GetRect();
    const CQVTPRect& horz = h.c->GetHorzScrollBar().GetRect();
    ASSERT_FALSE(vert.IsRectEmpty());
    ASSERT_FALSE(horz.IsRectEmpty());
    // The bands the bars stand in, from their first pixel to the border (at 199 and 99).
    const CRect bands[] = {CRect((int)vert.left, 1, 199, 99), CRect(1, (int)horz.top, 199, 99)};
    for (const CRect& band : bands)
    {
        int red = 0;
        for (int y = band.top; y < band.bottom; y++)
            for (int x = band.left; x < band.right; x++)
                red += WindowPixel(h.ctrl, x, y) == RGB(255, 0, 0) ? 1 : 0;
        EXPECT_EQ(red, 0) << "red pixels in " << band.left << "," << band.top << " - " << band.right << ","
                          << band.bottom;
    }
    // The border itself stays where it was, right of and below the bars.
    EXPECT_EQ(WindowPixel(h.ctrl, 199, 40), RGB(0, 128, 0));
    EXPECT_EQ(WindowPixel(h.ctrl, 40, 99), RGB(0, 128, 0));
}
