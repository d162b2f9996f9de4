// The Office 2010 look of the ribbon's caption (the caption picture whatever the style type, the
// quick access picture only for a toolbar with commands, the icon always and lower under the
// desktop's composition, the title centred on request), the backstage view's top line, the
// window-coloured ribbon edit, and the category tabs' pictures and text colours shared with the
// Office 2007 look. Which picture and state was drawn is read from the style images' code colours.
#include "styles_fixture.h"

#include "QVTPRibbonBar.h"
#include "QVTPRibbonEdit.h"
#include "QVTPRibbonEditCtrl.h"
#include "QVTPRibbonElements.h"

#include <utility>
#include <vector>

namespace {

const COLORREF kBack = RGB(1, 2, 3);
const std::pair<int, int> kNothing(-1, -1);

// A ribbon bar whose quick access toolbar place and commands a test sets.
class CaptionBar : public CQVTPRibbonBar
{
public:
    using CQVTPRibbonBar::m_QAToolbar;
    using CQVTPRibbonBar::m_rectQAT;
};

BOOL g_bComposition = FALSE;

HRESULT WINAPI FakeComposition(BOOL* pEnabled)
{
    *pEnabled = g_bComposition;
    return S_OK;
}

} // namespace

class Office2010CaptionTest : public StylesTest
{
protected:
    static int Code(const wchar_t* name) { return CodeOf(kStyleCodes_office2010, name); }
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        if (clr == kBack)
            return kNothing;
        return {CodeIn(clr), StateIn(clr)};
    }
};

// A shown borderless frame 280 x 240 under a ribbon bar that replaces its caption; the quick
// access toolbar's place is 40-99 on rows 3-22, and the title is handed from 108 on.
class Office2010RibbonCaptionTest : public Office2010CaptionTest
{
protected:
    void SetUp() override
    {
        Office2010CaptionTest::SetUp();
        m_composition = qvtpGlobalData.pfnDwmIsCompositionEnabled;
        g_bComposition = FALSE;
        qvtpGlobalData.pfnDwmIsCompositionEnabled = FakeComposition;
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(30, 30, 310, 270), NULL, 0));
        ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 60),
                                   &m_frame, 1));
        m_bar.m_bReplaceFrameCaption = TRUE;
        m_bar.m_rectQAT = CRect(40, 3, 100, 23);
        m_frame.ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        qvtpGlobalData.pfnDwmIsCompositionEnabled = m_composition;
        Office2010CaptionTest::TearDown();
    }
    void AddCommands(int nCount)
    {
        for (int i = 0; i < nCount; i++)
            m_bar.m_QAToolbar.AddButton(new CQVTPRibbonButton(700 + i, _T("Save")));
    }
    void Paint(CQVTPVisualManager* p, Surface& s)
    {
        p->OnDrawRibbonCaption(s.DC(), &m_bar, CRect(0, 0, 280, 26), CRect(108, 0, 280, 26));
    }

    CWnd m_frame;
    CaptionBar m_bar;
    decltype(qvtpGlobalData.pfnDwmIsCompositionEnabled) m_composition = NULL;
};

// The caption picture (state 0 active, 1 inactive) over the whole band, also for the style types
// below 20 for which the Office 2007 look fills the caption with its gradient colours.
TEST_F(Office2010RibbonCaptionTest, CaptionPictureWhateverTheStyleType)
{
    CQVTPVisualManager2010* p = Install2010(0);
    ASSERT_TRUE(p->StyleLoaded);
    const int band = Code(L"MAINBRD_CAPTION");
    for (int type : {30, 10})
    {
        p->StyleType = type;
        p->ColorCaptionActiveStart = p->ColorCaptionActiveFinish = RGB(10, 20, 30);
        p->ActiveStates[m_frame.GetSafeHwnd()] = TRUE;
        Surface active(280, 30);
        Paint(p, active);
        EXPECT_EQ(CodeAt(active, 20, 13), std::make_pair(band, 0)) << type;
        EXPECT_EQ(CodeAt(active, 260, 13), std::make_pair(band, 0)) << type;
        p->ActiveStates[m_frame.GetSafeHwnd()] = FALSE;
        Surface inactive(280, 30);
        Paint(p, inactive);
        EXPECT_EQ(CodeAt(inactive, 20, 13), std::make_pair(band, 1)) << type;
    }
    // On glass the desktop shows through: no caption picture (right of the icon, the title
    // empty).
    m_bar.m_bIsCaptionOnGlass = TRUE;
    Surface glass(280, 30);
    Paint(p, glass);
    EXPECT_EQ(glass.At(150, 13), kBack);
    EXPECT_EQ(glass.At(260, 13), kBack);
}

// The quick access picture stands only under a toolbar that holds a command besides its
// customize button (the Office 2007 look's exception for style type 10 does not exist), in the
// new look too; its place is the toolbar's grown by one pixel on every side (39-100), raised to
// the picture's 26 rows ending at row 23.
TEST_F(Office2010RibbonCaptionTest, QuickAccessPictureOnlyWithCommands)
{
    CQVTPVisualManager2010* p = Install2010(0);
    m_frame.SetWindowText(_T(""));
    const std::pair<int, int> band(Code(L"MAINBRD_CAPTION"), 0);
    const int qa = Code(L"RB_CAPTION_QA");
    ASSERT_EQ(m_bar.m_QAToolbar.GetCount(), 1) << "the customize button";
    const struct
    {
        const char* name;
        int type, commands;
        DWORD hide;
        BOOL replacing, newLook;
        bool picture;
    } rows[] = {
        {"customize button only", 30, 0, 0, TRUE, FALSE, false},
        {"customize button only, type 10", 10, 0, 0, TRUE, FALSE, false},
        {"a command", 30, 1, 0, TRUE, FALSE, true},
        {"a command, new look", 30, 1, 0, TRUE, TRUE, true},
        {"a command, hidden for lack of room", 30, 1, CQVTPRibbonBar::HideBySize, TRUE, FALSE, false},
        {"a command, caption not replaced", 30, 1, 0, FALSE, FALSE, false},
    };
    for (const auto& r : rows)
    {
        p->StyleType = r.type;
        while (m_bar.m_QAToolbar.GetCount() < 1 + r.commands)
            AddCommands(1);
        m_bar.m_dwHideFlags = r.hide;
        m_bar.m_bReplaceFrameCaption = r.replacing;
        m_bar.m_bForceNewLook = r.newLook;
        Surface s(280, 30);
        Paint(p, s);
        if (!r.picture)
        {
            EXPECT_EQ(CodeAt(s, 70, 12), band) << r.name;
            continue;
        }
        EXPECT_EQ(CodeAt(s, 70, 12).first, qa) << r.name;
        EXPECT_EQ(CodeAt(s, 38, 12), band) << r.name;
        EXPECT_NE(CodeAt(s, 39, 12).first, band.first) << r.name;
        EXPECT_NE(CodeAt(s, 100, 12).first, band.first) << r.name;
        EXPECT_EQ(CodeAt(s, 101, 12), band) << r.name;
        // 26 rows ending at row 23 (the grown bottom): its interior (corners 4) ends at row 19.
        EXPECT_EQ(CodeAt(s, 70, 19).first, qa) << r.name;
        EXPECT_NE(CodeAt(s, 70, 20).first, qa) << r.name;
        // No line pairs of the Office 2007 new look beside the toolbar and the title.
        for (int x : {102, 103})
            EXPECT_EQ(CodeAt(s, x, 12), band) << r.name << " column " << x;
    }
}

// The frame's icon is always shown (the bar is in the new look unless it says otherwise), at
// x = 2 and centred in the 26 rows; 2 pixels lower while the desktop composes the frame. The icon
// is an opaque square of one colour, so its place reads from the pixels.
TEST_F(Office2010RibbonCaptionTest, IconAlwaysAndLowerUnderComposition)
{
    CQVTPVisualManager2010* p = Install2010(0);
    m_frame.SetWindowText(_T(""));
    const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
    ASSERT_LT(cy, 22);
    const COLORREF ink = RGB(250, 0, 250);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    DWORD* bits = nullptr;
    HBITMAP hbmColor = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&bits, NULL, 0);
    ASSERT_TRUE(hbmColor != NULL);
    for (int i = 0; i < cx * cy; i++)
        bits[i] = 0xFFFA00FA;
    std::vector<BYTE> maskBits((size_t)((cx + 15) / 16 * 2) * cy, 0); // all opaque
    HBITMAP hbmMask = ::CreateBitmap(cx, cy, 1, 1, maskBits.data());
    ICONINFO ii = {TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hbmColor);
    ::DeleteObject(hbmMask);
    ASSERT_TRUE(hIcon != NULL);
    m_frame.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hIcon);

    const int top = (26 - cy) / 2;
    for (BOOL composition : {FALSE, TRUE})
    {
        g_bComposition = composition;
        ASSERT_EQ(qvtpGlobalData.IsGlassOn(), composition);
        Surface s(280, 30);
        Paint(p, s);
        const int expectedTop = top + (composition ? 2 : 0);
        for (int y = 0; y < 30; y++)
        {
            const bool inRows = y >= expectedTop && y < expectedTop + cy;
            EXPECT_EQ(s.At(2, y) == ink, inRows) << composition << " row " << y;
            EXPECT_EQ(s.At(1 + cx, y) == ink, inRows) << composition << " row " << y;
            EXPECT_NE(s.At(1, y), ink) << composition << " row " << y;
            EXPECT_NE(s.At(2 + cx, y), ink) << composition << " row " << y;
        }
    }
    m_frame.SendMessage(WM_SETICON, ICON_SMALL, 0);
    ::DestroyIcon(hIcon);
}

// The title is centred whenever the style asks for it, in the new look too (the Office 2007 look
// keeps it at the left there).
TEST_F(Office2010RibbonCaptionTest, TitleCentredOnRequestInTheNewLook)
{
    CQVTPVisualManager2010* p = Install2010(0);
    p->ColorCaptionActiveTitleText = RGB(200, 0, 0);
    // The system's caption font differs between machines and runs and may be smoothed, which
    // leaves no pixel of the exact ink: the title is drawn in a crisp font of the test's own.
    p->FontCaption.DeleteObject();
    ASSERT_TRUE(p->FontCaption.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                                          0, _T("Tahoma")));
    m_frame.SetWindowText(_T("WWWWWW"));
    p->ActiveStates[m_frame.GetSafeHwnd()] = TRUE;
    for (BOOL centre : {FALSE, TRUE})
    {
        p->CaptionTextCenter = centre;
        m_bar.m_bForceNewLook = TRUE;
        Surface s(280, 30, RGB(255, 255, 255));
        Paint(p, s);
        int first = -1;
        for (int x = 100; x < 280 && first < 0; x++)
            for (int y = 0; y < 26; y++)
                if (s.At(x, y) == RGB(200, 0, 0))
                {
                    first = x;
                    break;
                }
        ASSERT_GE(first, 108) << centre;
        if (centre)
            EXPECT_GT(first, 130);
        else
            EXPECT_LT(first, 116);
    }
}

// ---- the backstage view's top line ---------------------------------------------------------------

// On glass: the 6-row tab frame picture along the bottom of the rectangle. Otherwise only a frame
// the theme knows to be inactive gets the inactive caption's face (its interior, state 1); an
// active or unknown frame, or an owner that is no ribbon bar, gets nothing.
TEST_F(Office2010RibbonCaptionTest, BackstageTopLine)
{
    CQVTPVisualManager2010* p = Install2010(0);
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    CaptionBar bar;
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 60), &frame,
                             1));
    const CRect rect(0, 0, 60, 20);
    const int tabFrame = Code(L"RB_CAT_TAB_FRAME"), caption = Code(L"MAINBRD_CAPTION");

    bar.m_bIsCaptionOnGlass = TRUE;
    {
        Surface s(60, 24);
        p->OnDrawRibbonBackstageTopLine(s.DC(), &bar, rect);
        EXPECT_EQ(CodeAt(s, 30, 17), std::make_pair(tabFrame, 0));
        EXPECT_NE(s.At(30, 14), kBack) << "the picture's top row";
        EXPECT_EQ(s.At(30, 13), kBack) << "above the 6 rows";
        EXPECT_EQ(s.At(30, 20), kBack) << "below the rectangle";
    }

    bar.m_bIsCaptionOnGlass = FALSE;
    const struct
    {
        const char* name;
        int recorded; // -1 unknown
        bool face;
    } rows[] = {{"unknown frame", -1, false}, {"active frame", TRUE, false}, {"inactive frame", FALSE, true}};
    for (const auto& r : rows)
    {
        p->ActiveStates.RemoveKey(frame.GetSafeHwnd());
        if (r.recorded >= 0)
            p->ActiveStates[frame.GetSafeHwnd()] = r.recorded;
        Surface s(60, 24);
        p->OnDrawRibbonBackstageTopLine(s.DC(), &bar, rect);
        if (r.face)
        {
            // The interior stretched over the whole rectangle, corners and all.
            EXPECT_EQ(CodeAt(s, 30, 10), std::make_pair(caption, 1)) << r.name;
            EXPECT_EQ(CodeAt(s, 0, 0), std::make_pair(caption, 1)) << r.name;
            EXPECT_EQ(CodeAt(s, 59, 19), std::make_pair(caption, 1)) << r.name;
            EXPECT_EQ(s.At(30, 20), kBack) << r.name;
        }
        else
            EXPECT_TRUE(s.Bytes() == Surface(60, 24).Bytes()) << r.name;
    }

    // An owner that is no ribbon bar.
    Surface other(60, 24);
    p->OnDrawRibbonBackstageTopLine(other.DC(), &frame, rect);
    EXPECT_TRUE(other.Bytes() == Surface(60, 24).Bytes());
    bar.DestroyWindow();
    frame.DestroyWindow();
}

// ---- edits ---------------------------------------------------------------------------------------

// An edit whose element asks for the window colour: the bar window colour, the button face while
// disabled; any other edit keeps the style's edit colours.
TEST_F(Office2010CaptionTest, EditBackgroundInTheWindowColourOnRequest)
{
    CQVTPVisualManager2010* p = Install2010(0);
    qvtpGlobalData.ColorBarWindow = RGB(250, 251, 252);
    qvtpGlobalData.ColorBtnFace = RGB(240, 241, 242);
    p->ColorRibbonEdit = RGB(1, 0, 1);
    p->ColorRibbonEditHighlighted = RGB(1, 0, 2);
    p->ColorRibbonEditDisabled = RGB(1, 0, 3);
    CQVTPRibbonEdit edit;
    CQVTPRibbonEditCtrl box(edit);
    const struct
    {
        const char* name;
        BOOL window, highlighted, disabled;
        COLORREF expected;
    } rows[] = {
        {"style colour", FALSE, FALSE, FALSE, RGB(1, 0, 1)},
        {"style colour, highlighted", FALSE, TRUE, FALSE, RGB(1, 0, 2)},
        {"style colour, disabled", FALSE, FALSE, TRUE, RGB(1, 0, 3)},
        {"window colour", TRUE, FALSE, FALSE, RGB(250, 251, 252)},
        {"window colour, highlighted", TRUE, TRUE, FALSE, RGB(250, 251, 252)},
        {"window colour, disabled", TRUE, FALSE, TRUE, RGB(240, 241, 242)},
    };
    for (const auto& r : rows)
    {
        edit.m_bWindowColorBack = r.window;
        EXPECT_EQ(p->GetRibbonEditBackgroundColor(&box, r.highlighted, FALSE, r.disabled), r.expected) << r.name;
    }
    // No edit control at all: the style's colours.
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(NULL, FALSE, FALSE, FALSE), RGB(1, 0, 1));
    // A copy of the element (the quick access toolbar's, a menu's) asks the same.
    edit.m_bWindowColorBack = TRUE;
    CQVTPRibbonEdit copy;
    copy.CopyFrom(edit);
    EXPECT_TRUE(copy.m_bWindowColorBack);
}

// ---- category tabs ---------------------------------------------------------------------------------

// Both looks take a category tab's picture and text colours from the same place: the context
// colour's set for a context category, the plain tab's otherwise. A selected tab answers the
// active text colour.
TEST_F(Office2010CaptionTest, CategoryTabPictureAndTextFromTheContextSet)
{
    const struct
    {
        const char* name;
        int colorIndex;
        const wchar_t* picture;
    } rows[] = {{"plain", 0, L"RB_CAT_TAB"}, {"yellow context", 3, L"RB_CTX_Y_CAT_TAB"},
                {"violet context", 7, L"RB_CTX_V_CAT_TAB"}};
    for (bool office2010 : {false, true})
    {
        CQVTPVisualManager2007* p = office2010 ? Install2010(0) : Install(0);
        for (int i = 0; i < 7; i++)
            p->RibbonContextSet[i].ColorTabActive = RGB(2, 0, 10 + i);
        p->ColorRibbonCategoryTextActive = RGB(2, 0, 1);
        for (const auto& r : rows)
        {
            CQVTPRibbonBar bar;
            CQVTPRibbonCategory category;
            category.m_pParentRibbonBar = &bar;
            category.m_nColorIndex = r.colorIndex;
            CQVTPRibbonTab& tab = category.m_Tab;
            tab.SetParentCategory(&category);
            tab.SetParentRibbonBar(&bar);
            tab.m_rect = CRect(10, 20, 90, 42);
            Surface s(100, 50);
            const COLORREF clr = p->OnDrawRibbonCategoryTab(s.DC(), &tab, TRUE);
            const std::string name = std::string(r.name) + (office2010 ? " (2010)" : " (2007)");
            const int code =
                office2010 ? CodeOf(kStyleCodes_office2010, r.picture) : CodeOf(kStyleCodes_office2007, r.picture);
            ASSERT_NE(code, 0) << name;
            EXPECT_EQ(CodeIn(s.At(50, 32)), code) << name;
            EXPECT_EQ(clr, r.colorIndex == 0 ? RGB(2, 0, 1) : RGB(2, 0, 10 + r.colorIndex - 1)) << name;
        }
        CQVTPVisualManager::SetDefaultManager(NULL);
    }
}
