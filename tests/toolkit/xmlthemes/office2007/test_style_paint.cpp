// Painting from a loaded style: renderer states by their code colours, the themed check box (also
// in the styles' test dialog), the bitmap cache, the colour tweaks and the framed separator lines.
#include "styles_fixture.h"

#include "QVTPBitmapCache.h"
#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPDrawOnGlass.h"
#include "QVTPVisualManagerCarbon.h"
#include "QVTPVisualManagerScenic.h"
#include "fake_uxtheme.h"
#include "stylesdlg.h"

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
