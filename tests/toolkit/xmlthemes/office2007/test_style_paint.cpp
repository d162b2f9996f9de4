// Painting from a loaded style: renderer states by their code colours, the themed check box (also
// in the styles' test dialog), the bitmap cache, the colour tweaks and the framed separator lines.
#include "styles_fixture.h"

#include "QVTPBitmapCache.h"
#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPDrawOnGlass.h"
#include "QVTPVisualManagerCarbon.h"
#include "QVTPVisualManagerScenic.h"
#include "contrast.h"
#include "fake_uxtheme.h"
#include "stylesdlg.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>

TEST_F(StylesTest, RendererStatesShowTheirCodeColours)
{
    CQVTPVisualManager2007* p = Install(0);
    for (int state = 0; state < 6; state++)
    {
        Surface s(40, 40);
        p->CtrlToolBarBtn.Draw(s.DC(), CRect(0, 0, 40, 40), state);
        const COLORREF clr = s.At(20, 20);
        EXPECT_EQ(CodeIn(clr), CodeOf(L"TB_BTN")) << state;
        EXPECT_EQ(StateIn(clr), state);
    }
}

TEST_F(StylesTest, CheckBoxDrawsTheStateImageCentred)
{
    CQVTPVisualManager2007* p = Install(1);
    const struct
    {
        int check;
        BOOL enabled, highlighted, pressed;
        int image;
    } rows[] = {{0, TRUE, FALSE, FALSE, 0}, {1, TRUE, TRUE, TRUE, 6}, {1, TRUE, TRUE, FALSE, 5},
                {2, FALSE, TRUE, TRUE, 11}, {2, TRUE, FALSE, TRUE, 8}};
    for (const auto& r : rows)
    {
        Surface s(31, 31);
        EXPECT_TRUE(p->DrawThemeCheckBox(s.DC(), CRect(8, 8, 23, 23), r.highlighted, r.check, r.enabled, r.pressed));
        const COLORREF clr = s.At(15, 15);
        EXPECT_EQ(CodeIn(clr), CodeOf(L"RB_BTN_CHECK")) << r.image;
        EXPECT_EQ(StateIn(clr), r.image);
        EXPECT_EQ(s.At(2, 2), RGB(1, 2, 3)) << "nothing outside the box";
    }
}

TEST_F(StylesTest, CheckBoxWithoutAStyleIsTheSystemThemes)
{
    fakeux::Install();
    CQVTPVisualManager2007* p = Install(0);
    p->ReleaseStyleResources();
    fakeux::S().draws.clear();
    Surface s(20, 20);
    p->DrawThemeCheckBox(s.DC(), CRect(2, 2, 15, 15), FALSE, 1, TRUE, FALSE);
    ASSERT_EQ(fakeux::S().draws.size(), 1u);
    EXPECT_EQ(fakeux::S().draws[0].cls, std::wstring(L"BUTTON"));
    fakeux::Remove();
}

TEST_F(StylesTest, BitmapCacheKeepsOneItemPerSize)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPBitmapCache cache;
    EXPECT_EQ(cache.Cache(CSize(30, 30), p->CtrlToolBarBtn), 0);
    EXPECT_EQ(cache.Cache(CSize(30, 30), p->CtrlToolBarBtn), -1);
    EXPECT_EQ(cache.GetCount(), 1);
    // One state's width (22) and the given height.
    EXPECT_EQ(cache.CacheY(30, p->CtrlToolBarBtn), 1);
    EXPECT_EQ(cache.FindSize(CSize(22, 30)), 1);
    EXPECT_EQ(cache.GetItem(0)->Images.GetCount(), 6);

    // The cached states draw at the rectangle's corner, at their size, with their codes.
    for (int state : {0, 3, 5})
    {
        Surface s(50, 50);
        cache.GetItem(0)->Draw(s.DC(), CRect(10, 10, 11, 11), state);
        EXPECT_EQ(CodeIn(s.At(25, 25)), CodeOf(L"TB_BTN")) << state;
        EXPECT_EQ(StateIn(s.At(25, 25)), state);
        EXPECT_EQ(s.At(45, 45), RGB(1, 2, 3)) << "the item is 30 x 30";
    }

    cache.Clear();
    EXPECT_EQ(cache.FindSize(CSize(30, 30)), -1);
    EXPECT_EQ(cache.FindSize(CSize(22, 30)), -1);
    EXPECT_EQ(cache.GetCount(), 0);
}

TEST_F(StylesTest, BitmapCacheCountsStackedStates)
{
    // One 22 x 88 picture with a 22-high image rectangle holds four stacked states.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 22;
    bmi.bmiHeader.biHeight = 88;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    DWORD* bits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&bits, NULL, 0);
    ASSERT_TRUE(hbm != NULL);
    for (int i = 0; i < 22 * 88; i++)
        bits[i] = 0xFF808080;
    CQVTPControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(CQVTPControlRendererParams(hbm, (COLORREF)-1, CRect(0, 0, 22, 22), CRect())));
    CQVTPBitmapCache cache;
    ASSERT_EQ(cache.Cache(CSize(16, 16), renderer), 0);
    EXPECT_EQ(cache.GetItem(0)->Images.GetCount(), 4);
    ::DeleteObject(hbm);
}

TEST_F(StylesTest, ColourTweaks)
{
    typedef CQVTPVisualManager2007 V;
    // Red: S 1 -> 0.2, V 1 (limited): 255, 204, 204.
    EXPECT_EQ(V::AdjustColorLightness(RGB(255, 0, 0), TRUE, FALSE), RGB(255, 204, 204));
    EXPECT_EQ(V::AdjustColorLightness(RGB(255, 0, 0), TRUE), RGB(255, 204, 204));
    // Flag B wins: S 0.77 -> 255, 59, 59 (255 * 0.23 = 58.65).
    EXPECT_EQ(V::AdjustColorLightness(RGB(255, 0, 0), TRUE, TRUE), V::AdjustColorLightness(RGB(255, 0, 0), FALSE));
    EXPECT_EQ(V::AdjustColorLightness(RGB(255, 0, 0), FALSE), RGB(255, 59, 59));
    // Grey keeps its hue-less grey and darkens to 85 %: 200 -> 170.
    EXPECT_EQ(V::MakeMediumColor(RGB(200, 200, 200)), RGB(170, 170, 170));
    // MakeLightColor: V x 0.56 of a grey 100 -> 56.
    EXPECT_EQ(V::MakeLightColor(RGB(100, 100, 100)), RGB(56, 56, 56));
    EXPECT_EQ(V::GetTextColorWhite(RGB(1, 2, 3)), RGB(255, 255, 255));
}

namespace {

// The rows of a surface that hold pen colours, from the left column.
struct FramedCase
{
    const char* name;
    CRect rect;
    BOOL horz;
    int first; // y (horizontal) or x (vertical) of the line in pen 1
};

} // namespace

TEST_F(StylesTest, FramedRectLines)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPVisualManagerScenic scenic;
    CPen red(PS_SOLID, 1, RGB(255, 0, 0)), blue(PS_SOLID, 1, RGB(0, 0, 255));
    const FramedCase cases[] = {{"horizontal 5 high", CRect(0, 0, 10, 5), TRUE, 1},
                                {"horizontal 4 high", CRect(0, 0, 10, 4), TRUE, 1},
                                {"vertical 7 wide", CRect(0, 0, 7, 10), FALSE, 2},
                                {"offset", CRect(4, 6, 14, 16), TRUE, 10}};
    for (int glass = 0; glass < 2; glass++)
    {
        for (int who = 0; who < 2; who++)
        {
            for (const FramedCase& c : cases)
            {
                Surface s(20, 20);
                {
                    CQVTPDrawOnGlass onGlass(glass != 0);
                    if (who == 0)
                        p->DrawFramedRect(s.DC(), c.rect, red, blue, c.horz);
                    else
                        scenic.DrawFramedRect(s.DC(), c.rect, red, blue, c.horz);
                }
                const CString what = CString(c.name) + (glass ? _T(" on glass") : _T(""));
                for (int i = 0; i < 20; i++)
                {
                    for (int j = 0; j < 20; j++)
                    {
                        // i runs across the lines, j along them.
                        const int x = c.horz ? j : i, y = c.horz ? i : j;
                        // GDI lines leave out their end point; the pixel lines on glass reach it.
                        const int from = c.horz ? c.rect.left : c.rect.top,
                                  to = (c.horz ? c.rect.right : c.rect.bottom) + (glass ? 1 : 0);
                        COLORREF expected = RGB(1, 2, 3);
                        if (j >= from && j < to && i == c.first)
                            expected = RGB(255, 0, 0);
                        if (j >= from && j < to && i == c.first + 1)
                            expected = RGB(0, 0, 255);
                        ASSERT_EQ(s.At(x, y), expected) << CStringA(what).GetString() << " at " << x << "," << y;
                        if (glass && expected != RGB(1, 2, 3))
                        {
                            ASSERT_EQ(s.AlphaAt(x, y), 255) << CStringA(what).GetString();
                        }
                    }
                }
            }
        }
    }
}

// The styles' test dialog: its toolkit check boxes are painted from the style's check-box
// images, each in the state of its box (unchecked 0, checked 4, indeterminate 8, disabled
// checked 7), in every Office 2007 style. Read back from the screen.
TEST_F(StylesTest, TestDialogCheckBoxesShowTheStyleImages)
{
    QVTPLinkThemedControls();
    ::SetCursorPos(0, 0); // away from the dialog, so no box is hot
    const struct
    {
        UINT id;
        int check;
        int image;
    } boxes[] = {{IDC_STYLES_CHECK, BST_UNCHECKED, 0},
                 {IDC_STYLES_CHECKED, BST_CHECKED, 4},
                 {IDC_STYLES_3STATE, BST_INDETERMINATE, 8},
                 {IDC_STYLES_DISABLED, BST_CHECKED, 7}};
    for (int style = 0; style < 4; style++)
    {
        CQVTPVisualManager2007* p = Install(style);
        ASSERT_TRUE(p->StyleLoaded);
        CQVTPDialog dlg(IDD_STYLES_DIALOG);
        dlg.EnableThemePainting(TRUE, TRUE);
        ASSERT_TRUE(dlg.Create(IDD_STYLES_DIALOG, NULL));
        for (const auto& b : boxes)
            dlg.CheckDlgButton(b.id, b.check);
        dlg.SetWindowPos(&CWnd::wndTopMost, 200, 200, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        dlg.UpdateWindow();
        for (const auto& b : boxes)
        {
            CWnd* pBox = dlg.GetDlgItem(b.id);
            ASSERT_TRUE(pBox != NULL && pBox->IsKindOf(RUNTIME_CLASS(CQVTPButton)));
            pBox->UpdateWindow();
            CRect rect;
            pBox->GetClientRect(rect);
            Surface s(rect.Width(), rect.Height());
            CClientDC dc(pBox);
            s.DC()->BitBlt(0, 0, rect.Width(), rect.Height(), &dc, 0, 0, SRCCOPY);
            int nFound = -1;
            for (int y = 0; y < rect.Height() && nFound < 0; y++)
                for (int x = 0; x < rect.Width() && nFound < 0; x++)
                    if (CodeIn(s.At(x, y)) == CodeOf(L"RB_BTN_CHECK"))
                        nFound = StateIn(s.At(x, y));
            EXPECT_EQ(nFound, b.image) << "style " << style << ", box " << b.id;
        }
        dlg.DestroyWindow();
        CQVTPVisualManager::SetDefaultManager(NULL);
    }
}

// The test dialog's push buttons wear the style's push-button face: the default button (OK),
// neither focused nor hot, its default image 5; Cancel the normal image 0. In every Office 2007
// style, in Office 2010 and in Carbon. Read back from the screen.
TEST_F(StylesTest, TestDialogPushButtonsShowTheirFaces)
{
    QVTPLinkThemedControls();
    ::SetCursorPos(0, 0); // away from the dialog, so no button is hot
    const struct
    {
        UINT id;
        int image;
    } buttons[] = {{IDOK, 5}, {IDCANCEL, 0}};
    for (int look = 0; look < 6; look++)
    {
        int nCode = CodeOf(L"RB_BTN_PUSH");
        if (look == 4)
        {
            ASSERT_TRUE(Install2010(0)->StyleLoaded);
            nCode = CodeOf(kStyleCodes_office2010, L"RB_BTN_PUSH");
        }
        else if (look == 5)
        {
            CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
            ASSERT_TRUE(((CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance())->StyleLoaded);
            nCode = CodeOf(kStyleCodes_carbon, L"RB_BTN_PUSH");
        }
        else
            ASSERT_TRUE(Install(look)->StyleLoaded);
        CQVTPDialog dlg(IDD_STYLES_DIALOG);
        dlg.EnableThemePainting(TRUE, TRUE);
        ASSERT_TRUE(dlg.Create(IDD_STYLES_DIALOG, NULL));
        dlg.SetWindowPos(&CWnd::wndTopMost, 200, 200, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        dlg.GetDlgItem(IDC_STYLES_EDIT)->SetFocus(); // the default button keeps its default look
        dlg.UpdateWindow();
        for (const auto& b : buttons)
        {
            CWnd* pButton = dlg.GetDlgItem(b.id);
            ASSERT_TRUE(pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CQVTPButton)));
            ASSERT_EQ(static_cast<CQVTPButton*>(pButton)->IsDefaultButton(), b.id == IDOK);
            pButton->RedrawWindow();
            CRect rect;
            pButton->GetClientRect(rect);
            Surface s(rect.Width(), rect.Height());
            CClientDC dc(pButton);
            s.DC()->BitBlt(0, 0, rect.Width(), rect.Height(), &dc, 0, 0, SRCCOPY);
            int nFound = -1;
            for (int y = 0; y < rect.Height() && nFound < 0; y++)
                for (int x = 0; x < rect.Width() && nFound < 0; x++)
                    if (CodeIn(s.At(x, y)) == nCode)
                        nFound = StateIn(s.At(x, y));
            EXPECT_EQ(nFound, b.image) << "look " << look << ", button " << b.id;
        }
        dlg.DestroyWindow();
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
    }
}

namespace {

// A control's client area as the screen shows it.
std::unique_ptr<Surface> Grab(CWnd* pWnd)
{
    pWnd->RedrawWindow();
    CRect rect;
    pWnd->GetClientRect(rect);
    auto s = std::make_unique<Surface>(rect.Width(), rect.Height());
    CClientDC dc(pWnd);
    s->DC()->BitBlt(0, 0, rect.Width(), rect.Height(), &dc, 0, 0, SRCCOPY);
    return s;
}

// The centre of the pixels carrying a picture's code and state (the picture's centre: its
// centre pixel carries them), or (-1, -1).
CPoint FindCode(Surface& s, CSize size, int nCode, int nState)
{
    CRect found(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
        {
            const COLORREF c = s.At(x, y);
            if (((GetRValue(c) & 31) | ((GetGValue(c) & 31) << 5)) == nCode && (GetBValue(c) & 31) == nState)
                found = CRect(std::min<int>(found.left, x), std::min<int>(found.top, y),
                              std::max<int>(found.right, x), std::max<int>(found.bottom, y));
        }
    return found.left > found.right ? CPoint(-1, -1) : found.CenterPoint();
}

} // namespace

// Radio buttons are round and show their dot; a disabled, checked check box shows its mark. In
// every look that draws them from its style, on the styles' test dialog, read back from the
// screen: the corners of a radio's 15-pixel picture are the ground beside the control, the
// pixels next to a checked radio's centre stand out from an unchecked one's at 3:1, and the
// disabled check box checked differs from itself unchecked at 3:1 in a mark of several pixels.
TEST_F(StylesTest, RadioButtonsAreRoundAndADisabledCheckShowsItsMark)
{
    QVTPLinkThemedControls();
    ::SetCursorPos(0, 0); // away from the dialog, so nothing is hot
    const struct
    {
        const char* name;
        const QVTPStyleImageCode* codes;
        size_t count;
    } looks[] = {
        {"2007 blue", kStyleCodes_office2007, std::size(kStyleCodes_office2007)},
        {"2007 black", kStyleCodes_office2007, std::size(kStyleCodes_office2007)},
        {"2007 aqua", kStyleCodes_office2007, std::size(kStyleCodes_office2007)},
        {"2007 silver", kStyleCodes_office2007, std::size(kStyleCodes_office2007)},
        {"2010 blue", kStyleCodes_office2010, std::size(kStyleCodes_office2010)},
        {"2010 silver", kStyleCodes_office2010, std::size(kStyleCodes_office2010)},
        {"2010 black", kStyleCodes_office2010, std::size(kStyleCodes_office2010)},
        // Carbon draws them with the pictures of the Black style it loads first.
        {"Carbon", kStyleCodes_office2007, std::size(kStyleCodes_office2007)},
        {"Scenic", kStyleCodes_scenic, std::size(kStyleCodes_scenic)},
    };
    const BOOL bWin7 = qvtpGlobalData.IsWin7Plus, bWin8 = qvtpGlobalData.IsWin8Plus;
    for (int look = 0; look < (int)std::size(looks); look++)
    {
        const auto& l = looks[look];
        auto codeOf = [&l](const wchar_t* name) {
            for (size_t i = 0; i < l.count; i++)
                if (wcscmp(l.codes[i].name, name) == 0)
                    return l.codes[i].code;
            return 0;
        };
        if (look < 4)
            ASSERT_TRUE(Install(look)->StyleLoaded) << l.name;
        else if (look < 7)
            ASSERT_TRUE(Install2010(look - 4)->StyleLoaded) << l.name;
        else if (look == 7)
        {
            CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
            ASSERT_TRUE(((CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance())->StyleLoaded) << l.name;
        }
        else
        {
            // The Scenic look is styled on Windows 7 with the system's theme at hand.
            qvtpGlobalData.IsWin7Plus = TRUE;
            qvtpGlobalData.IsWin8Plus = FALSE;
            CQVTPVisualManagerScenic::StyleMode = 0;
            fakeux::InstallClassic();
            CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerScenic));
            ASSERT_TRUE(((CQVTPVisualManagerScenic*)CQVTPVisualManager::GetInstance())->StyleLoaded) << l.name;
        }
        CQVTPDialog dlg(IDD_STYLES_DIALOG);
        dlg.EnableThemePainting(TRUE, TRUE);
        ASSERT_TRUE(dlg.Create(IDD_STYLES_DIALOG, NULL));
        dlg.SetWindowPos(&CWnd::wndTopMost, 200, 200, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        dlg.GetDlgItem(IDC_STYLES_EDIT)->SetFocus();
        dlg.CheckRadioButton(IDC_STYLES_RADIO1, IDC_STYLES_RADIO2, IDC_STYLES_RADIO2);
        dlg.CheckDlgButton(IDC_STYLES_DISABLED, BST_CHECKED);
        dlg.UpdateWindow();

        // The radios: unchecked (image 0) and checked (image 4).
        const int nRadio = codeOf(L"RB_BTN_RADIO");
        CWnd* pPlain = dlg.GetDlgItem(IDC_STYLES_RADIO1);
        CWnd* pChecked = dlg.GetDlgItem(IDC_STYLES_RADIO2);
        CRect rectPlain, rectChecked;
        pPlain->GetClientRect(rectPlain);
        pChecked->GetClientRect(rectChecked);
        auto plain = Grab(pPlain);
        auto checked = Grab(pChecked);
        const CPoint cPlain = FindCode(*plain, rectPlain.Size(), nRadio, 0);
        const CPoint cChecked = FindCode(*checked, rectChecked.Size(), nRadio, 4);
        ASSERT_GE(cPlain.x, 7) << l.name;
        ASSERT_GE(cChecked.x, 7) << l.name;
        for (auto* r : {&cPlain, &cChecked})
        {
            Surface& s = r == &cPlain ? *plain : *checked;
            const CSize size = r == &cPlain ? rectPlain.Size() : rectChecked.Size();
            ASSERT_TRUE(r->y >= 7 && r->y + 7 < size.cy) << l.name;
            const COLORREF ground = s.At(size.cx - 1, r->y);
            for (const CPoint& d : {CPoint(-7, -7), CPoint(7, -7), CPoint(-7, 7), CPoint(7, 7)})
                EXPECT_EQ(s.At(r->x + d.x, r->y + d.y), ground)
                    << l.name << (r == &cPlain ? ", unchecked" : ", checked") << ": corner " << d.x << ", " << d.y;
        }
        for (const CPoint& d : {CPoint(-1, 0), CPoint(1, 0), CPoint(0, -1), CPoint(0, 1)})
            EXPECT_GE(contrast::Ratio(checked->At(cChecked.x + d.x, cChecked.y + d.y), plain->At(cPlain.x + d.x, cPlain.y + d.y)),
                      3.0)
                << l.name << ": the dot beside the centre, " << d.x << ", " << d.y;

        // The disabled check box, checked (image 7) and unchecked (image 3).
        const int nCheck = codeOf(L"RB_BTN_CHECK");
        CWnd* pBox = dlg.GetDlgItem(IDC_STYLES_DISABLED);
        CRect rectBox;
        pBox->GetClientRect(rectBox);
        auto on = Grab(pBox);
        dlg.CheckDlgButton(IDC_STYLES_DISABLED, BST_UNCHECKED);
        auto off = Grab(pBox);
        const CPoint cOn = FindCode(*on, rectBox.Size(), nCheck, 7);
        const CPoint cOff = FindCode(*off, rectBox.Size(), nCheck, 3);
        ASSERT_EQ(cOn, cOff) << l.name;
        ASSERT_TRUE(cOn.x >= 7 && cOn.y >= 7 && cOn.y + 7 < rectBox.Height()) << l.name;
        int nMark = 0;
        for (int y = -7; y <= 7; y++)
            for (int x = -7; x <= 7; x++)
                if (contrast::Ratio(on->At(cOn.x + x, cOn.y + y), off->At(cOn.x + x, cOn.y + y)) >= 3.0)
                    nMark++;
        EXPECT_GE(nMark, 6) << l.name << ": mark pixels of the disabled, checked check box";

        dlg.DestroyWindow();
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
        if (look == 8)
        {
            fakeux::Remove();
            CQVTPVisualManagerScenic::StyleMode = 0;
            qvtpGlobalData.IsWin7Plus = bWin7;
            qvtpGlobalData.IsWin8Plus = bWin8;
        }
    }
}
