// User tools: ids of the range, order, runs through a replaced shell call, icons, removal
// from toolbars, and the stored list (including lists from outside).
#include <gtest/gtest.h>

#include <afxarch.h>
#include <afxfile.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "QVTPGlobalData.h"
#include "QVTPRegistry.h"
#include "QVTPToolBar.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"

namespace
{
const TCHAR kPath[] = _T("Software\\VornaToolbarsTest\\Tools\\");

struct ShellCall
{
    CString file, params, dir;
    int show = 0;
};
std::vector<ShellCall> g_calls;
INT_PTR g_result = 42;

HINSTANCE WINAPI FakeShellExecute(HWND, LPCTSTR, LPCTSTR lpFile, LPCTSTR lpParams, LPCTSTR lpDir, INT nShow)
{
    ShellCall c;
    c.file = lpFile;
    c.params = lpParams;
    c.dir = lpDir;
    c.show = nShow;
    g_calls.push_back(c);
    return (HINSTANCE)g_result;
}

struct UserTools : testing::Test
{
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaToolbarsTest");
        g_calls.clear();
        g_result = 42;
        CQVTPUserTool::s_pfnShellExecute = FakeShellExecute;
    }
    void TearDown() override
    {
        CQVTPUserTool::s_pfnShellExecute = ::ShellExecute;
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaToolbarsTest");
    }
    static std::vector<UINT> Ids(const CQVTPUserToolsManager& m)
    {
        std::vector<UINT> v;
        for (POSITION pos = m.GetUserTools().GetHeadPosition(); pos != NULL;)
            v.push_back(static_cast<CQVTPUserTool*>(m.GetUserTools().GetNext(pos))->GetCommandId());
        return v;
    }
};
} // namespace

TEST_F(UserTools, IdsComeFromTheRange)
{
    CQVTPUserToolsManager m(90, 100, 102);
    EXPECT_EQ(g_pQVTPUserToolsManager, &m);
    CQVTPUserTool* a = m.CreateNewTool();
    CQVTPUserTool* b = m.CreateNewTool();
    CQVTPUserTool* c = m.CreateNewTool();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(Ids(m), (std::vector<UINT>{100, 101, 102}));
    EXPECT_EQ(m.CreateNewTool(), nullptr); // the range is used up
    EXPECT_TRUE(m.RemoveTool(a));
    CQVTPUserTool* d = m.CreateNewTool();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetCommandId(), 100u); // the lowest free id again
    EXPECT_EQ(m.FindTool(101), b);
    EXPECT_EQ(m.FindTool(103), nullptr);
    CQVTPUserTool stranger;
    EXPECT_FALSE(m.RemoveTool(&stranger));

    CQVTPUserToolsManager empty(0, 5, 4);
    EXPECT_EQ(empty.CreateNewTool(), nullptr);
}

TEST_F(UserTools, MovesWithinTheList)
{
    CQVTPUserToolsManager m(90, 100, 109);
    CQVTPUserTool* a = m.CreateNewTool();
    CQVTPUserTool* b = m.CreateNewTool();
    CQVTPUserTool* c = m.CreateNewTool();
    EXPECT_FALSE(m.MoveToolUp(a));
    EXPECT_FALSE(m.MoveToolDown(c));
    EXPECT_TRUE(m.MoveToolUp(c));
    EXPECT_EQ(Ids(m), (std::vector<UINT>{100, 102, 101}));
    EXPECT_TRUE(m.MoveToolDown(a));
    EXPECT_EQ(Ids(m), (std::vector<UINT>{102, 100, 101}));
    CQVTPUserTool stranger;
    EXPECT_FALSE(m.MoveToolUp(&stranger));
    (void)b;
}

TEST_F(UserTools, RunsThroughTheShell)
{
    CQVTPUserToolsManager m(90, 100, 109);
    CQVTPUserTool* t = m.CreateNewTool();
    EXPECT_FALSE(m.InvokeTool(100)); // no command: nothing runs
    EXPECT_TRUE(g_calls.empty());
    t->SetCommand(_T("c:\\tools\\calc.exe"));
    t->m_strArguments = _T("-x 1");
    t->m_strInitialDirectory = _T("c:\\work");
    EXPECT_TRUE(m.InvokeTool(100));
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_STREQ(g_calls[0].file, _T("c:\\tools\\calc.exe"));
    EXPECT_STREQ(g_calls[0].params, _T("-x 1"));
    EXPECT_STREQ(g_calls[0].dir, _T("c:\\work"));
    EXPECT_EQ(g_calls[0].show, SW_SHOWNORMAL);
    g_result = 31; // a shell failure
    EXPECT_FALSE(m.InvokeTool(100));
    g_result = 32;
    EXPECT_TRUE(m.InvokeTool(100));
    EXPECT_FALSE(m.InvokeTool(101)); // no such tool
}

TEST_F(UserTools, IconsByCommand)
{
    CQVTPUserToolsManager m(90, 100, 109);
    CQVTPUserTool* web = m.CreateNewTool();
    CQVTPUserTool* missing = m.CreateNewTool();
    CQVTPUserTool* program = m.CreateNewTool();
    web->SetCommand(_T("HTTPS://example.org"));
    missing->SetCommand(_T("no_such_program_here.exe"));
    const HICON hWeb = web->GetIcon(), hTool = missing->GetIcon();
    ASSERT_NE(hWeb, nullptr);
    ASSERT_NE(hTool, nullptr);
    EXPECT_NE(hWeb, hTool);
    // The shared icons are the toolkit's resources 17100 and 16931.
    EXPECT_EQ(hWeb, (HICON)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(17100), IMAGE_ICON,
                                       ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    EXPECT_EQ(hTool, (HICON)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(16931), IMAGE_ICON,
                                        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    // A change of letter case only keeps the icon.
    web->SetCommand(_T("https://EXAMPLE.org"));
    EXPECT_EQ(web->GetIcon(), hWeb);
    // A bare program name is found on the search path and gets an icon of its own.
    program->SetCommand(_T("notepad.exe"));
    EXPECT_NE(program->GetIcon(), nullptr);
    EXPECT_NE(program->GetIcon(), hTool);
}

TEST_F(UserTools, RemovingAToolRemovesItsButtons)
{
    CQVTPToolBar bar;
    CQVTPToolBar::GetAllToolbars().AddTail(&bar);
    auto add = [&](UINT id) { bar.m_Buttons.AddTail(new CQVTPToolbarButton(id, -1, _T("x"), FALSE, TRUE)); };
    {
        CQVTPUserToolsManager m(90, 100, 109);
        CQVTPUserTool* a = m.CreateNewTool();
        CQVTPUserTool* b = m.CreateNewTool();
        add(100);
        add(5);
        add(100);
        add(101);
        m.RemoveTool(a);
        EXPECT_EQ(bar.m_Buttons.GetCount(), 2);
        m.m_bKeepButtons = TRUE;
        m.RemoveTool(b);
        EXPECT_EQ(bar.m_Buttons.GetCount(), 2);
    }
    CQVTPToolBar::GetAllToolbars().RemoveAt(CQVTPToolBar::GetAllToolbars().Find(&bar));
}

TEST_F(UserTools, SavedListReadsBack)
{
    {
        CQVTPUserToolsManager m(90, 100, 109);
        CQVTPUserTool* a = m.CreateNewTool();
        a->m_strLabel = _T("Calculator");
        a->SetCommand(_T("c:\\calc.exe"));
        a->m_strArguments = _T("/q");
        CQVTPUserTool* b = m.CreateNewTool();
        b->m_strLabel = _T("Site");
        b->SetCommand(_T("http://example.org"));
        ASSERT_TRUE(m.SaveState(kPath));
    }
    CQVTPUserToolsManager m(90, 100, 109);
    m.CreateNewTool(); // replaced by the load
    ASSERT_TRUE(m.LoadState(kPath));
    ASSERT_EQ(Ids(m), (std::vector<UINT>{100, 101}));
    CQVTPUserTool* a = m.FindTool(100);
    EXPECT_STREQ(a->m_strLabel, _T("Calculator"));
    EXPECT_STREQ(a->GetCommand(), _T("c:\\calc.exe"));
    EXPECT_STREQ(a->m_strArguments, _T("/q"));
    EXPECT_NE(m.FindTool(101)->GetIcon(), nullptr);
}

TEST_F(UserTools, StoredListsFromOutside)
{
    // Tools whose ids are outside the range or used twice, and a null entry, are dropped.
    CObList list;
    for (UINT id : {100u, 300u, 100u, 101u})
    {
        CQVTPUserTool* t = new CQVTPUserTool;
        t->m_uiCmdId = id;
        list.AddTail(t);
    }
    list.AddTail((CObject*)NULL);
    {
        CQVTPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kPath));
        ASSERT_TRUE(reg.Write(_T("Tools"), list));
    }
    while (!list.IsEmpty())
        delete list.RemoveHead();
    CQVTPUserToolsManager m(90, 100, 109);
    ASSERT_TRUE(m.LoadState(kPath));
    EXPECT_EQ(Ids(m), (std::vector<UINT>{100, 101}));

    // A damaged list is refused as a whole and the tools the user had stay: here one holding
    // another class.
    CObList wrong;
    wrong.AddTail(new CQVTPToolbarButton);
    {
        CQVTPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kPath));
        ASSERT_TRUE(reg.Write(_T("Tools"), wrong));
    }
    delete wrong.RemoveHead();
    EXPECT_FALSE(m.LoadState(kPath));
    EXPECT_EQ(Ids(m), (std::vector<UINT>{100, 101}));
    // A list naming one tool twice is damaged as a whole (before, the second mention freed
    // the tool the first had kept).
    CQVTPUserTool* pTwice = new CQVTPUserTool;
    pTwice->m_uiCmdId = 102;
    CObList twice;
    twice.AddTail(pTwice);
    twice.AddTail(pTwice);
    {
        CQVTPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kPath));
        ASSERT_TRUE(reg.Write(_T("Tools"), twice));
    }
    delete pTwice;
    CQVTPUserTool* pKept = m.CreateNewTool();
    ASSERT_TRUE(pKept != NULL);
    pKept->m_strLabel = _T("Kept");
    EXPECT_FALSE(m.LoadState(kPath));
    EXPECT_EQ(Ids(m), (std::vector<UINT>{100, 101, 102}));
    EXPECT_STREQ(m.FindTool(102)->m_strLabel, _T("Kept"));
    // A list cut short keeps them too.
    {
        CQVTPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kPath));
        const BYTE cut[] = {3, 0};
        ASSERT_TRUE(reg.WriteBinary(_T("Tools"), cut, sizeof(cut)));
    }
    EXPECT_FALSE(m.LoadState(kPath));
    EXPECT_EQ(Ids(m), (std::vector<UINT>{100, 101, 102}));
    // No stored value: FALSE, empty.
    CQVTPUserToolsManager fresh(90, 100, 109);
    fresh.CreateNewTool();
    EXPECT_FALSE(fresh.LoadState(_T("Software\\VornaToolbarsTest\\Nothing\\")));
    EXPECT_TRUE(fresh.GetUserTools().IsEmpty());
}

namespace
{
const COLORREF kIconColor = RGB(200, 30, 40);

// An opaque icon of one colour.
HICON SolidIcon(int cx, int cy)
{
    CWindowDC screen(NULL);
    CBitmap color, mask;
    color.CreateCompatibleBitmap(&screen, cx, cy);
    {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* pOld = dc.SelectObject(&color);
        dc.FillSolidRect(0, 0, cx, cy, kIconColor);
        dc.SelectObject(pOld);
    }
    std::vector<BYTE> zeros((size_t)((cx + 15) / 16 * 2 * cy), 0);
    mask.CreateBitmap(cx, cy, 1, 1, zeros.data());
    ICONINFO ii = {TRUE, 0, 0, (HBITMAP)mask.GetSafeHandle(), (HBITMAP)color.GetSafeHandle()};
    return ::CreateIconIndirect(&ii);
}

// A tool whose command always shows an opaque icon of one colour of the given size.
class SolidIconTool : public CQVTPUserTool
{
public:
    explicit SolidIconTool(int size) : m_size(size) {}
    HICON LoadToolIcon() override { return SolidIcon(m_size, m_size); }

private:
    int m_size;
};

// A look that draws images grey.
class GrayingTheme : public CQVTPVisualManager
{
public:
    BOOL IsAutoGrayscaleImages() override { return TRUE; }
};

// A 32-bit white canvas whose pixels can be read back.
struct Canvas
{
    Canvas(int cx, int cy) : cx(cx), cy(cy)
    {
        BITMAPINFO bmi = {{sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB}};
        hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), NULL, 0);
        dc.CreateCompatibleDC(NULL);
        old = ::SelectObject(dc.GetSafeHdc(), hbm);
        dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    }
    ~Canvas()
    {
        ::SelectObject(dc.GetSafeHdc(), old);
        ::DeleteObject(hbm);
    }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const DWORD p = bits[y * cx + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The rectangle around every pixel that is not white.
    CRect Ink() const
    {
        CRect r(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 0; y < cy; y++)
            for (int x = 0; x < cx; x++)
                if (At(x, y) != RGB(255, 255, 255))
                    r = CRect(std::min((int)r.left, x), std::min((int)r.top, y), std::max((int)r.right, x + 1),
                              std::max((int)r.bottom, y + 1));
        return r;
    }
    int cx, cy;
    DWORD* bits = NULL;
    HBITMAP hbm = NULL;
    HGDIOBJ old = NULL;
    CDC dc;
};
} // namespace

// The tool's icon is drawn at its own size, centred in the cell; a cell smaller than the
// icon in one direction has the icon start at its left or top edge.
TEST_F(UserTools, IconIsCentredInItsCellAtItsOwnSize)
{
    const struct
    {
        CRect cell;
        CRect ink; // worked out by hand for a 16 x 16 icon
    } cases[] = {
        {CRect(0, 0, 40, 40), CRect(12, 12, 28, 28)},
        {CRect(10, 0, 40, 20), CRect(17, 2, 33, 18)},
        {CRect(5, 7, 15, 13), CRect(5, 7, 21, 23)},   // narrower and lower than the icon
        {CRect(2, 20, 12, 40), CRect(2, 22, 18, 38)}, // narrower only
    };
    SolidIconTool tool(16);
    tool.SetCommand(_T("c:\\tools\\gauge.exe"));
    ASSERT_NE(tool.GetIcon(), nullptr);
    for (const auto& c : cases)
    {
        Canvas canvas(40, 40);
        tool.DrawToolIcon(&canvas.dc, c.cell);
        EXPECT_EQ(canvas.Ink(), c.ink) << c.cell.left << "," << c.cell.top;
        EXPECT_EQ(canvas.At(c.ink.left, c.ink.top), kIconColor);
    }

    // A look that greys images gets a grey copy at the same place.
    CQVTPVisualManager::DestroyInstance(FALSE);
    GrayingTheme* theme = new GrayingTheme;
    ASSERT_EQ(CQVTPVisualManager::GetInstance(), theme);
    {
        Canvas canvas(40, 40);
        tool.DrawToolIcon(&canvas.dc, CRect(0, 0, 40, 40));
        EXPECT_EQ(canvas.Ink(), CRect(12, 12, 28, 28));
        const COLORREF clr = canvas.At(20, 20);
        EXPECT_LE(std::abs(GetRValue(clr) - GetGValue(clr)), 2) << std::hex << clr;
        EXPECT_LE(std::abs(GetGValue(clr) - GetBValue(clr)), 2) << std::hex << clr;
    }
    CQVTPVisualManager::DestroyInstance(FALSE);
}

// Copying a tool's image puts a bitmap of the small-icon size on the clipboard: the icon
// centred on the button face.
TEST_F(UserTools, CopiedImageIsTheIconOnTheButtonFace)
{
    CWinApp app(_T("UserToolsClipboardTest"));
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), _T("main"), WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
    app.m_pMainWnd = &main;

    SolidIconTool tool(8);
    tool.SetCommand(_T("c:\\tools\\gauge.exe"));
    ASSERT_TRUE(tool.CopyIconToClipboard());
    app.m_pMainWnd = NULL;

    ASSERT_TRUE(::OpenClipboard(main.m_hWnd));
    const HBITMAP hbm = (HBITMAP)::GetClipboardData(CF_BITMAP);
    ASSERT_NE(hbm, nullptr);
    const int cx = qvtpGlobalData.SmallIconWidth, cy = qvtpGlobalData.SmallIconHeight;
    BITMAP bm = {};
    ASSERT_TRUE(::GetObject(hbm, sizeof(bm), &bm));
    EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(cx, cy));
    Canvas canvas(cx, cy);
    {
        CDC src;
        src.CreateCompatibleDC(NULL);
        HGDIOBJ old = ::SelectObject(src.GetSafeHdc(), hbm);
        canvas.dc.BitBlt(0, 0, cx, cy, &src, 0, 0, SRCCOPY);
        ::SelectObject(src.GetSafeHdc(), old);
    }
    ::EmptyClipboard();
    ::CloseClipboard();
    const int x0 = (cx - 8) / 2, y0 = (cy - 8) / 2;
    EXPECT_EQ(canvas.At(x0, y0), kIconColor);
    EXPECT_EQ(canvas.At(x0 + 7, y0 + 7), kIconColor);
    LOGBRUSH face = {};
    ASSERT_TRUE(qvtpGlobalData.BrushBtnFace.GetLogBrush(&face));
    EXPECT_EQ(canvas.At(0, 0), face.lbColor);
    EXPECT_EQ(canvas.At(cx - 1, cy - 1), face.lbColor);
    main.DestroyWindow();
}
