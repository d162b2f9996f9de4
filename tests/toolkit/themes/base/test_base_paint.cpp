// What the base theme paints into 32-bit memory bitmaps with pinned system colours: fills,
// 3-D frames, separators, check marks, glyph states and the on-glass variants.
#include "theme_fixture.h"

#include "QVTPBaseControlBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPCaptionBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPGridColors.h"
#include "QVTPOutlookBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPStatic.h"
#include "QVTPStatusBar.h"
#include "QVTPTasksPane.h"
#include "QVTPToolBar.h"
#include "canvas.h"

namespace
{
// Opaque ARGB value the canvases start with. At() compares all 32 bits with it, so a pixel still
// equal to kBlank shows no sign of having been painted.
const DWORD kBlank = 0xFF123456;
// The same colour as a COLORREF, for comparisons through Color(). A COLORREF keeps red in the low
// byte, so the two constants are different numbers.
const COLORREF kBlankColor = RGB(0x12, 0x34, 0x56);
// Expected fill of a checked toolbar button. The three channels differ, so swapping red and blue
// would be noticed.
const COLORREF kLight = RGB(230, 231, 232);

// Gives each test a theme object of its own. Tests may therefore change its fields, such as
// Look2000 or ShadowWindowColor, without putting them back.
class BasePaint : public ThemeTest
{
protected:
    void SetUp() override
    {
        // The base fixture is prepared first and torn down last, so its set-up is in force for the
        // whole life of the theme.
        ThemeTest::SetUp();
        m_theme = new CQVTPVisualManager(TRUE);
    }
    void TearDown() override
    {
        delete m_theme;
        ThemeTest::TearDown();
    }
    CQVTPVisualManager* m_theme = nullptr;
};

// Colours of the four edges of a one-pixel frame at rect.
void ExpectFrame(const Canvas& c, const CRect& r, COLORREF topLeft, COLORREF bottomRight, const char* what)
{
    // Samples the middle of each edge, so corners are not covered. Right and bottom are exclusive
    // in a CRect, hence the -1: for (1, 1, 11, 11) the points are (1, 6), (6, 1), (10, 6) and (6,
    // 10).
    EXPECT_EQ(c.Color(r.left, r.top + r.Height() / 2), topLeft) << what << " left";
    EXPECT_EQ(c.Color(r.left + r.Width() / 2, r.top), topLeft) << what << " top";
    EXPECT_EQ(c.Color(r.right - 1, r.top + r.Height() / 2), bottomRight) << what << " right";
    EXPECT_EQ(c.Color(r.left + r.Width() / 2, r.bottom - 1), bottomRight) << what << " bottom";
}
} // namespace

// One bar and one canvas go through all the steps, with flags added and never cleared. Each later
// step expects a colour different from the one before it, so a fill that did nothing would fail.
TEST_F(BasePaint, BarBackgroundByKindOfBar)
{
    Canvas canvas(20, 10, kBlank);
    CQVTPBaseControlBar bar;
    m_theme->OnFillBarBackground(canvas.pdc(), &bar, CRect(0, 0, 20, 10), CRect(0, 0, 10, 10));
    EXPECT_EQ(canvas.Color(5, 5), pinned::BarFace);
    EXPECT_EQ(canvas.At(15, 5), kBlank) << "only the clip rect";
    bar.m_bIsDlgControl = TRUE;
    m_theme->OnFillBarBackground(canvas.pdc(), &bar, CRect(0, 0, 20, 10), CRect());
    EXPECT_EQ(canvas.Color(15, 5), pinned::BtnFace) << "dialog control, empty clip: the whole client";
    // The dialog flag is still set here, so the return to the bar face shows that this flag
    // outweighs it.
    bar.m_bVisualManagerStyle = TRUE;
    m_theme->OnFillBarBackground(canvas.pdc(), &bar, CRect(0, 0, 20, 10), CRect());
    EXPECT_EQ(canvas.Color(15, 5), pinned::BarFace);
    // The clip is only 5 x 5, yet the point checked is at x 15: on glass the clip does not limit
    // the fill.
    bar.m_bOnGlass = TRUE;
    m_theme->OnFillBarBackground(canvas.pdc(), &bar, CRect(0, 0, 20, 10), CRect(0, 0, 5, 5));
    EXPECT_EQ(canvas.Color(15, 5), RGB(0, 0, 0)) << "on glass: black over the client";
}

// State 1 is the sunken look, dark at the top left, and state 2 the raised one with the same two
// colours exchanged. State 0 must leave the canvas alone.
TEST_F(BasePaint, ButtonBorderByState)
{
    // An outlook button's page is filled with the button shadow: its frame takes the dark
    // shadow so that the shaded edges stand out.
    CQVTPToolbarButton button;
    CQVTPOutlookButton outlook;
    struct Case
    {
        CQVTPToolbarButton* pButton;
        int state;
        COLORREF tl, br;
    } cases[] = {{&button, 1, pinned::BarShadow, pinned::BarHilite},
                 {&button, 2, pinned::BarHilite, pinned::BarShadow},
                 {&outlook, 1, pinned::BarDkShadow, pinned::BarHilite},
                 {&outlook, 2, pinned::BarHilite, pinned::BarDkShadow}};
    for (const Case& c : cases)
    {
        // A fresh canvas for each case, so the frame of the previous state cannot satisfy the
        // check. The inside must stay blank too: the border painter does not fill.
        Canvas canvas(12, 12, kBlank);
        m_theme->OnDrawButtonBorder(canvas.pdc(), c.pButton, CRect(1, 1, 11, 11), c.state);
        ExpectFrame(canvas, CRect(1, 1, 11, 11), c.tl, c.br,
                    c.pButton == &outlook ? "outlook button border" : "toolbar button border");
        EXPECT_EQ(canvas.At(5, 5), kBlank);
    }
    Canvas idle(12, 12, kBlank);
    m_theme->OnDrawButtonBorder(idle.pdc(), &button, CRect(1, 1, 11, 11), 0);
    EXPECT_EQ(idle.At(1, 5), kBlank) << "regular state: no frame";
}

// The canvas starts fully transparent and whole 32-bit values are compared. Plain GDI drawing
// leaves alpha at 0, so a frame with the right colour but without alpha would fail.
TEST_F(BasePaint, ButtonBorderOnGlassIsAnOpaqueShadowFrame)
{
    qvtpGlobalData.IsDrawOnGlass = TRUE;
    Canvas canvas(12, 12, 0x00000000);
    CQVTPToolbarButton button;
    m_theme->OnDrawButtonBorder(canvas.pdc(), &button, CRect(1, 1, 11, 11), 1);
    EXPECT_EQ(canvas.At(1, 5), Argb(pinned::BarShadow));
    EXPECT_EQ(canvas.At(10, 5), Argb(pinned::BarShadow));
    EXPECT_EQ(canvas.At(5, 5), 0x00000000u);
}

// The light fill needs three things together: the checked style, a regular state and customize
// mode off. Each later canvas breaks one of them, and the last one swaps in an outlook button.
TEST_F(BasePaint, CheckedButtonInteriorOutsideHighlightAndCustomizeMode)
{
    CQVTPToolbarButton button;
    button.m_nStyle = 0x10000; // checked
    Canvas canvas(12, 12, kBlank);
    m_theme->OnFillButtonInterior(canvas.pdc(), &button, CRect(0, 0, 12, 12), 0);
    // The 12 x 12 rectangle loses 2 pixels on each side, so (2, 2) is the first filled pixel and
    // (1, 1) still lies outside.
    EXPECT_EQ(canvas.Color(2, 2), kLight);
    EXPECT_EQ(canvas.At(1, 1), kBlank) << "shrunk by twice the border";
    Canvas hot(12, 12, kBlank);
    m_theme->OnFillButtonInterior(hot.pdc(), &button, CRect(0, 0, 12, 12), 2);
    EXPECT_EQ(hot.At(5, 5), kBlank) << "highlighted: no light fill";
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    Canvas customize(12, 12, kBlank);
    m_theme->OnFillButtonInterior(customize.pdc(), &button, CRect(0, 0, 12, 12), 0);
    // The flag is static and shared by all toolbars, so it is cleared right after the paint and
    // before the check.
    CQVTPToolBar::s_bCustomizeMode = FALSE;
    EXPECT_EQ(customize.At(5, 5), kBlank) << "customize mode";
    button.m_nStyle = 0;
    Canvas plain(12, 12, kBlank);
    m_theme->OnFillButtonInterior(plain.pdc(), &button, CRect(0, 0, 12, 12), 0);
    EXPECT_EQ(plain.At(5, 5), kBlank);
    CQVTPOutlookButton outlook;
    outlook.m_nStyle = 0x10000;
    Canvas page(12, 12, kBlank);
    m_theme->OnFillButtonInterior(page.pdc(), &outlook, CRect(0, 0, 12, 12), 0);
    EXPECT_EQ(page.At(5, 5), kBlank) << "a checked outlook button keeps its page's background";
}

// A checked button of a real outlook page, painted by the page: a sunken frame whose shaded
// edges are the dark shadow, and the page's own background (no light fill) through the
// transparent parts of the image.
TEST_F(BasePaint, CheckedOutlookPageButtonShowsThePageThroughItsImage)
{
    // The page paints itself with the installed manager and not with m_theme, so the expected
    // colours hold only if that manager is exactly the base class.
    ASSERT_EQ(CQVTPVisualManager::GetInstance()->GetRuntimeClass(), RUNTIME_CLASS(CQVTPVisualManager));
    // Starts from an empty image list, so that the image added below gets index 0 as asserted.
    CQVTPOutlookBarPane::ClearAll();
    const CString strClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    CWnd site;
    ASSERT_TRUE(site.CreateEx(0, strClass, _T("Site"), WS_POPUP, 0, 0, 200, 200, NULL, NULL));
    CQVTPOutlookBarPane page;
    ASSERT_TRUE(page.Create(&site, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 501));
    // A 32 x 32 image in the transparent magenta with a black square in the middle.
    const int kImage = 32;
    CClientDC dcScreen(NULL);
    CBitmap bmpImage;
    // Painted through a memory DC in an inner scope: the bitmap must be selected out again before
    // others use it, as GDI lets a bitmap be in only one DC at a time.
    bmpImage.CreateCompatibleBitmap(&dcScreen, kImage, kImage);
    {
        CDC dcImage;
        dcImage.CreateCompatibleDC(&dcScreen);
        CBitmap* pOld = dcImage.SelectObject(&bmpImage);
        dcImage.FillSolidRect(0, 0, kImage, kImage, RGB(255, 0, 255));
        dcImage.FillSolidRect(12, 12, 8, 8, RGB(0, 0, 0));
        dcImage.SelectObject(pOld);
    }
    const int iImage = page.AddImage(bmpImage);
    ASSERT_EQ(iImage, 0);
    ASSERT_TRUE(page.AddButtonWithImage(iImage, _T(""), 40000));
    ASSERT_TRUE(page.AddButtonWithImage(iImage, _T(""), 40001));
    // Four times 42 is 168 pixels of height, which gives both buttons room to lie fully inside the
    // page.
    page.SetWindowPos(NULL, 0, 0, 100, 4 * (kImage + 10), SWP_NOZORDER | SWP_NOACTIVATE);
    // Only the first button is checked; the second has the same image and serves as the
    // comparison.
    page.SetButtonStyle(0, CQVTPToolbarButton::StyleChecked);
    CRect rectClient;
    page.GetClientRect(rectClient);
    Canvas canvas(rectClient.Width(), rectClient.Height(), kBlank);
    // Paints straight into the canvas, so the result does not depend on the window being shown or
    // on a paint message.
    page.DoPaint(canvas.pdc());

    // Each button's image is centred in its column, 5 pixels below its top; the frame lies
    // 2 pixels around the image.
    struct Case
    {
        // For the plain button the expected frame colours equal the page background, which states
        // that there is no frame at all.
        int iButton;
        COLORREF inImage, frameTopLeft, frameBottomRight;
    } cases[] = {{0, pinned::BtnShadow, pinned::BarDkShadow, pinned::BarHilite},
                 {1, pinned::BtnShadow, pinned::BtnShadow, pinned::BtnShadow}};
    for (const Case& c : cases)
    {
        // For a button 100 wide starting at x 0 the image begins at (100 - 32) / 2 = 34, and the
        // frame, 2 pixels larger on each side, covers x 32 to 67.
        const CRect rect = page.GetButton(c.iButton)->Rect();
        const CPoint ptImage(rect.left + (rect.Width() - kImage) / 2, rect.top + 5);
        CRect rectFrame(ptImage, CSize(kImage, kImage));
        rectFrame.InflateRect(2, 2);
        // Makes sure the whole frame is on the canvas before pixels are read. One is taken off the
        // corner because a CRect excludes its right and bottom edges.
        ASSERT_TRUE(CRect(0, 0, canvas.width(), canvas.height()).PtInRect(rectFrame.BottomRight() - CSize(1, 1)))
            << "button " << c.iButton;
        // Offset 2 falls in the magenta border, where the page has to show through; offset 14
        // falls in the black square, which covers 12 to 19.
        EXPECT_EQ(canvas.Color(ptImage.x + 2, ptImage.y + 2), c.inImage) << "button " << c.iButton;
        EXPECT_EQ(canvas.Color(ptImage.x + 14, ptImage.y + 14), RGB(0, 0, 0)) << "button " << c.iButton;
        ExpectFrame(canvas, rectFrame, c.frameTopLeft, c.frameBottomRight, c.iButton == 0 ? "checked" : "plain");
    }
    // The page is a child of the site, so it goes first.
    page.DestroyWindow();
    site.DestroyWindow();
}

// The line is two pixels across, shadow then highlight, on either side of the middle: in a width
// of 10 they are columns 4 and 5. TRUE gives the upright line and FALSE the level one.
TEST_F(BasePaint, SeparatorIsASunkenLineThroughTheMiddle)
{
    Canvas canvas(10, 20, kBlank);
    CQVTPBaseControlBar bar;
    m_theme->OnDrawSeparator(canvas.pdc(), &bar, CRect(0, 0, 10, 20), TRUE);
    EXPECT_EQ(canvas.Color(4, 10), pinned::BarShadow);
    EXPECT_EQ(canvas.Color(5, 10), pinned::BarHilite);
    EXPECT_EQ(canvas.At(3, 10), kBlank);
    bar.m_bIsDlgControl = TRUE;
    Canvas horz(20, 10, kBlank);
    m_theme->OnDrawSeparator(horz.pdc(), &bar, CRect(0, 0, 20, 10), FALSE);
    EXPECT_EQ(horz.Color(10, 4), pinned::BtnShadow) << "dialog control bar: button colours";
    EXPECT_EQ(horz.Color(10, 5), pinned::BtnHilite);
}

// TRUE asks for the upright gripper. With the centre at 5 the two ridges cover x 3 to 5 and 7 to
// 9, each with a light left edge, an untouched middle and a dark right edge.
TEST_F(BasePaint, GripperRidges)
{
    Canvas canvas(10, 20, kBlank);
    m_theme->OnDrawBarGripper(canvas.pdc(), CRect(0, 0, 10, 20), TRUE, NULL);
    // Two ridges 3 pixels wide from the centre minus 2, rows 2 to 17.
    EXPECT_EQ(canvas.Color(3, 8), pinned::BarHilite);
    EXPECT_EQ(canvas.Color(5, 8), pinned::BarShadow);
    EXPECT_EQ(canvas.At(4, 8), kBlank);
    EXPECT_EQ(canvas.Color(7, 8), pinned::BarHilite);
    EXPECT_EQ(canvas.Color(9, 8), pinned::BarShadow);
    EXPECT_EQ(canvas.Color(3, 17), pinned::BarHilite) << "highlight pixel at the ridge's bottom-left";
    EXPECT_EQ(canvas.Color(4, 17), pinned::BarShadow);
    EXPECT_EQ(canvas.At(4, 1), kBlank);
    // The flat look draws one ridge at x 4 to 6, so x 8, which belonged to the second ridge, must
    // now be blank. The row range shrinks too: row 2 is no longer touched.
    m_theme->Look2000 = TRUE;
    Canvas flat(10, 20, kBlank);
    m_theme->OnDrawBarGripper(flat.pdc(), CRect(0, 0, 10, 20), TRUE, NULL);
    EXPECT_EQ(flat.Color(4, 8), pinned::BarHilite) << "one ridge from the centre minus 1";
    EXPECT_EQ(flat.Color(6, 8), pinned::BarShadow);
    EXPECT_EQ(flat.At(8, 8), kBlank);
    EXPECT_EQ(flat.At(4, 2), kBlank) << "shrunk by 3";
}

// The outermost ring of the 13 x 13 box stays free. The outer frame covers 1 to 11, the inner one
// 2 to 10, and the fill takes the 7 x 7 pixels from 3 to 9.
TEST_F(BasePaint, CheckBoxFramesFillAndIndeterminateDither)
{
    Canvas canvas(13, 13, kBlank);
    m_theme->OnDrawCheckBoxEx(canvas.pdc(), CRect(0, 0, 13, 13), 0, FALSE, FALSE, TRUE);
    ExpectFrame(canvas, CRect(1, 1, 12, 12), pinned::BarDkShadow, pinned::BarHilite, "outer");
    ExpectFrame(canvas, CRect(2, 2, 11, 11), pinned::BarShadow, pinned::BarLight, "inner");
    EXPECT_EQ(canvas.Color(6, 6), pinned::Window);
    EXPECT_EQ(canvas.At(0, 0), kBlank);
    Canvas disabled(13, 13, kBlank);
    m_theme->OnDrawCheckBoxEx(disabled.pdc(), CRect(0, 0, 13, 13), 0, FALSE, FALSE, FALSE);
    EXPECT_EQ(disabled.Color(6, 6), pinned::BarFace);
    Canvas mixed(13, 13, kBlank);
    // Two plainly different DC colours, from which a monochrome pattern takes its set and clear
    // bits, so that the dither can be told apart.
    mixed.dc().SetTextColor(RGB(0, 0, 0));
    mixed.dc().SetBkColor(RGB(255, 255, 255));
    m_theme->OnDrawCheckBoxEx(mixed.pdc(), CRect(0, 0, 13, 13), 2, FALSE, FALSE, TRUE);
    EXPECT_NE(mixed.Color(5, 5), mixed.Color(6, 5)) << "dither alternates";
    // Neighbours in a row differ while diagonal neighbours agree, which is what a checkerboard
    // looks like.
    EXPECT_EQ(mixed.Color(5, 5), mixed.Color(6, 6));
}

// The boxes are painted one after another in the same state, so a painter that keeps a finished
// picture for repeats is held to the same pixels as one that draws each box anew.
TEST_F(BasePaint, CheckedBoxesRepeatTheirPixelsAndFollowColourChanges)
{
    // Three checked boxes side by side, the first highlighted: the focus ring dots only the
    // first one's outer ring; the inside is the same picture each time: frames, window fill
    // and a black check mark (9 x 9, centred at (2, 2) in the 11 x 11 inside).
    Canvas canvas(60, 13, kBlank);
    for (int i = 0; i < 3; i++)
        m_theme->OnDrawCheckBoxEx(canvas.pdc(), CRect(20 * i, 0, 20 * i + 13, 13), 1, i == 0, FALSE, TRUE);
    EXPECT_NE(canvas.At(0, 0), kBlank) << "focus dots";
    // These are outer-ring corners of the second and third box, which have no focus and must keep
    // their ring blank.
    EXPECT_EQ(canvas.At(20, 0), kBlank);
    EXPECT_EQ(canvas.At(40, 12), kBlank);
    int nMark = 0;
    for (int i = 0; i < 3; i++)
    {
        ExpectFrame(canvas, CRect(20 * i + 1, 1, 20 * i + 12, 12), pinned::BarDkShadow, pinned::BarHilite, "outer");
        ExpectFrame(canvas, CRect(20 * i + 2, 2, 20 * i + 11, 11), pinned::BarShadow, pinned::BarLight, "inner");
    }
    // Walks the inside of the first box and compares the same spots 20 and 40 pixels to the right,
    // which belong to the other two boxes.
    for (int y = 3; y < 10; y++)
        for (int x = 3; x < 10; x++)
        {
            const COLORREF clr = canvas.Color(x, y);
            EXPECT_TRUE(clr == pinned::Window || clr == RGB(0, 0, 0)) << x << "," << y;
            // Counted because an inside filled with nothing but the window colour would pass the
            // check above.
            nMark += clr == RGB(0, 0, 0);
            EXPECT_EQ(canvas.Color(x + 20, y), clr) << x << "," << y;
            EXPECT_EQ(canvas.Color(x + 40, y), clr) << x << "," << y;
        }
    EXPECT_GT(nMark, 0) << "the check mark shows";
    // A new window colour is painted at once, not an earlier box's copy.
    const COLORREF clrOld = qvtpGlobalData.ColorWindow;
    // Changed directly in the global data, without telling the theme. A picture kept under the old
    // colour would show up as pinned::Window pixels in the loop below.
    qvtpGlobalData.ColorWindow = RGB(240, 250, 200);
    Canvas recoloured(13, 13, kBlank);
    m_theme->OnDrawCheckBoxEx(recoloured.pdc(), CRect(0, 0, 13, 13), 1, FALSE, FALSE, TRUE);
    int nNewFill = 0;
    for (int y = 3; y < 10; y++)
        for (int x = 3; x < 10; x++)
        {
            EXPECT_NE(recoloured.Color(x, y), pinned::Window) << x << "," << y;
            nNewFill += recoloured.Color(x, y) == RGB(240, 250, 200);
        }
    EXPECT_GT(nNewFill, 0);
    // Put back before the unchecked box, which expects the pinned window colour again and no trace
    // of the check mark painted earlier.
    qvtpGlobalData.ColorWindow = clrOld;
    Canvas unchecked(13, 13, kBlank);
    m_theme->OnDrawCheckBoxEx(unchecked.pdc(), CRect(0, 0, 13, 13), 0, FALSE, FALSE, TRUE);
    for (int y = 3; y < 10; y++)
        for (int x = 3; x < 10; x++)
            EXPECT_EQ(unchecked.Color(x, y), pinned::Window) << x << "," << y;
}

// State 1 sinks the upper half and state 2 the lower one. With both bits set the table expects
// both halves raised, so the bits cannot simply be tested half by half.
TEST_F(BasePaint, SpinHalvesPressedByTheLowBits)
{
    struct Case
    {
        int state;
        COLORREF top, bottom;
    } cases[] = {{1, pinned::BarShadow, pinned::BarHilite},
                 {2, pinned::BarHilite, pinned::BarShadow},
                 {3, pinned::BarHilite, pinned::BarHilite}};
    for (const Case& c : cases)
    {
        Canvas canvas(16, 20, kBlank);
        m_theme->OnDrawSpinButtons(canvas.pdc(), CRect(0, 0, 16, 20), c.state, FALSE, NULL);
        // Halves (1, 1, 15, 10) and (1, 11, 15, 19): their top-left pixels.
        EXPECT_EQ(canvas.Color(1, 5), c.top) << c.state;
        EXPECT_EQ(canvas.Color(1, 15), c.bottom) << c.state;
        EXPECT_EQ(canvas.At(0, 0), kBlank);
    }
}

// The numbers after the rectangle are the total and then the current position; the last flag asks
// for the text. A total of 0 has to end early, since the bar width is found by dividing by it.
TEST_F(BasePaint, StatusBarProgress)
{
    Canvas canvas(100, 10, kBlank);
    m_theme->OnDrawStatusBarProgress(canvas.pdc(), NULL, CRect(0, 0, 100, 10), 0, 5, RGB(0, 200, 0), (COLORREF)-1,
                                     (COLORREF)-1, TRUE);
    EXPECT_EQ(canvas.At(0, 0), kBlank) << "total 0: nothing";
    // 15000000 of 60000000 is a quarter, so of the 100 columns 0 to 24 are filled and 25 is the
    // first left blank.
    m_theme->OnDrawStatusBarProgress(canvas.pdc(), NULL, CRect(0, 0, 100, 10), 60000000, 15000000, RGB(0, 200, 0),
                                     (COLORREF)-1, (COLORREF)-1, FALSE);
    EXPECT_EQ(canvas.Color(24, 5), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(25, 5), kBlank) << "a quarter of the width, computed in 64 bits";
    // An unlikely text colour is set beforehand, so that a painter which leaves its own colour in
    // the DC is found out. The earlier colour is kept and restored at the end.
    const COLORREF clrText = canvas.dc().SetTextColor(RGB(1, 2, 3));
    m_theme->OnDrawStatusBarProgress(canvas.pdc(), NULL, CRect(0, 0, 100, 10), 4, 1, RGB(0, 200, 0), (COLORREF)-1,
                                     (COLORREF)-1, TRUE);
    EXPECT_EQ(canvas.dc().GetTextColor(), RGB(1, 2, 3)) << "text colour restored";
    canvas.dc().SetTextColor(clrText);
}

// The steps share one canvas, so their order matters: the borderless style comes first, while
// every pixel is still blank, and each later frame has to overwrite the one before with the
// colours exchanged.
TEST_F(BasePaint, StatusPaneBorderByStyle)
{
    Canvas canvas(12, 12, kBlank);
    m_theme->OnDrawStatusBarPaneBorder(canvas.pdc(), NULL, CRect(0, 0, 12, 12), 0, 0x100);
    EXPECT_EQ(canvas.At(0, 5), kBlank);
    m_theme->OnDrawStatusBarPaneBorder(canvas.pdc(), NULL, CRect(0, 0, 12, 12), 0, 0x200);
    ExpectFrame(canvas, CRect(0, 0, 12, 12), pinned::BarHilite, pinned::BarShadow, "pop-out");
    m_theme->OnDrawStatusBarPaneBorder(canvas.pdc(), NULL, CRect(0, 0, 12, 12), 0, 0);
    ExpectFrame(canvas, CRect(0, 0, 12, 12), pinned::BarShadow, pinned::BarHilite, "sunken");
}

// The line straddles the left edge of the rectangle: for left 10 the shadow is in column 9 and the
// highlight in column 10. The long form begins one row below the top, the short one at row 4.
TEST_F(BasePaint, MenuSeparatorLineLongAndShort)
{
    Canvas canvas(30, 30, kBlank);
    m_theme->OnDrawMenuItemSeparatorLine(canvas.pdc(), NULL, CRect(10, 0, 20, 30), TRUE);
    EXPECT_EQ(canvas.Color(9, 5), pinned::BarShadow);
    EXPECT_EQ(canvas.Color(10, 5), pinned::BarHilite);
    EXPECT_EQ(canvas.At(9, 0), kBlank);
    EXPECT_EQ(canvas.Color(9, 1), pinned::BarShadow);
    Canvas shortLine(30, 30, kBlank);
    m_theme->OnDrawMenuItemSeparatorLine(shortLine.pdc(), NULL, CRect(10, 0, 20, 30), FALSE);
    EXPECT_EQ(shortLine.At(9, 3), kBlank);
    EXPECT_EQ(shortLine.Color(9, 4), pinned::BarShadow);
}

// The lit dot has a different green in 8 bits than in 32, while the disabled grey must be the same
// in both. The loop ends with 32, so the depth is not left at 8.
TEST_F(BasePaint, IndicatorDotIsGreyWhenDisabledAtEveryDepth)
{
    for (int bpp : {8, 32})
    {
        qvtpGlobalData.BitsPerPixel = bpp;
        Canvas canvas(20, 20, kBlank);
        m_theme->OnDrawIndicatorDot(canvas.pdc(), CRect(0, 0, 20, 20), TRUE);
        EXPECT_EQ(canvas.Color(10, 10), pinned::GrayText) << bpp;
        EXPECT_EQ(canvas.At(1, 1), kBlank);
        Canvas on(20, 20, kBlank);
        m_theme->OnDrawIndicatorDot(on.pdc(), CRect(0, 0, 20, 20), FALSE);
        EXPECT_EQ(on.Color(10, 10), bpp == 8 ? RGB(0, 127, 0) : RGB(0xA0, 0xD0, 0x80)) << bpp;
    }
}

// The third flag is the highlight. With it the frame is raised; without it all four edges take the
// highlight colour, which gives a flat outline.
TEST_F(BasePaint, ComboDropButtonRaisedWhenHighlighted)
{
    Canvas canvas(16, 16, kBlank);
    m_theme->OnDrawComboDropButton(canvas.pdc(), CRect(0, 0, 16, 16), FALSE, FALSE, TRUE, NULL);
    ExpectFrame(canvas, CRect(0, 0, 16, 16), pinned::BarHilite, pinned::BarShadow, "raised");
    EXPECT_EQ(canvas.Color(1, 1), pinned::BarFace);
    Canvas idle(16, 16, kBlank);
    m_theme->OnDrawComboDropButton(idle.pdc(), CRect(0, 0, 16, 16), FALSE, FALSE, FALSE, NULL);
    ExpectFrame(idle, CRect(0, 0, 16, 16), pinned::BarHilite, pinned::BarHilite, "highlight frame only");
}

// An unsupported command must leave the canvas untouched, and the same canvas then takes the close
// button. For that one the test asks only that something was painted.
TEST_F(BasePaint, SystemButtonOnlyForItsThreeCommands)
{
    Canvas canvas(16, 16, kBlank);
    m_theme->OnDrawMenuSystemButton(canvas.pdc(), CRect(0, 0, 16, 16), SC_MAXIMIZE, 0, FALSE);
    EXPECT_EQ(canvas.At(8, 8), kBlank);
    m_theme->OnDrawMenuSystemButton(canvas.pdc(), CRect(0, 0, 16, 16), SC_CLOSE, 0, FALSE);
    EXPECT_NE(canvas.At(1, 1), kBlank);
}

// Three unrelated painters share one canvas, which is refilled before the border check because
// that check looks for untouched pixels.
TEST_F(BasePaint, DialogFillAutoHideStripsAndCheckedBackground)
{
    Canvas canvas(20, 20, kBlank);
    EXPECT_TRUE(m_theme->OnFillDialog(canvas.pdc(), NULL, CRect(0, 0, 20, 20)));
    EXPECT_EQ(canvas.Color(10, 10), pinned::BarFace);
    canvas.Fill(kBlank);
    // The widths 2, 0, 1, 3 stand for left, top, right and bottom. In the 20 x 20 area they cover
    // columns 0 and 1, no row at the top, column 19 and rows 17 to 19.
    m_theme->OnDrawAutoHideButtonBorder(canvas.pdc(), 0, 0, 20, 20, 2, 0, 1, 3, NULL);
    EXPECT_EQ(canvas.Color(1, 10), pinned::BarShadow);
    EXPECT_EQ(canvas.At(2, 10), kBlank);
    EXPECT_EQ(canvas.At(10, 0), kBlank) << "top width 0";
    EXPECT_EQ(canvas.Color(19, 10), pinned::BarShadow);
    EXPECT_EQ(canvas.Color(10, 17), pinned::BarShadow);
    EXPECT_EQ(canvas.At(10, 16), kBlank);
    // The return value is the text colour that fits the background just filled, so both are
    // checked together for the plain and the highlighted form.
    EXPECT_EQ(m_theme->OnFillCheckedButtonBackground(canvas.pdc(), CRect(0, 0, 20, 20), FALSE), pinned::BarText);
    EXPECT_EQ(canvas.Color(10, 10), pinned::BarFace);
    EXPECT_EQ(m_theme->OnFillCheckedButtonBackground(canvas.pdc(), CRect(0, 0, 20, 20), TRUE), pinned::TextHilite);
    EXPECT_EQ(canvas.Color(10, 10), pinned::Hilite);
}

// Style bit 0x40000 turns the text grey even in the highlighted state 2. For menu items the first
// flag is the highlight and the second disabled; with both set the text takes the button face, not
// grey.
TEST_F(BasePaint, TextColoursOfButtonsAndMenuItems)
{
    CQVTPToolbarButton button;
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&button, 0), pinned::BarText);
    button.m_nStyle = 0x40000;
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&button, 2), pinned::GrayText);
    EXPECT_EQ(m_theme->GetMenuItemTextColor(NULL, TRUE, TRUE), pinned::BtnFace);
    EXPECT_EQ(m_theme->GetMenuItemTextColor(NULL, TRUE, FALSE), pinned::TextHilite);
    EXPECT_EQ(m_theme->GetMenuItemTextColor(NULL, FALSE, TRUE), pinned::GrayText);
    button.m_nStyle = 0x100000;
    // Bit 0x100000 takes a button out of the default style, while 0x40000, which greys its text,
    // does not.
    EXPECT_FALSE(m_theme->IsButtonStyleDefault(&button, 0));
    button.m_nStyle = 0x40000;
    EXPECT_TRUE(m_theme->IsButtonStyleDefault(&button, 0));
}

// Looks only at whether the pointers were found, and calls none of them. It uses the binding the
// theme made by itself, so it depends on the system's theme library being there.
TEST_F(BasePaint, RealBindingBindsTheEntryPointsByName)
{
    const CQVTPUxThemeBinding& api = m_theme->GetBinding();
    EXPECT_NE(api.pfnOpenThemeData, nullptr);
    EXPECT_NE(api.pfnDrawThemeBackground, nullptr);
    EXPECT_NE(api.pfnGetCurrentThemeName, nullptr);
    EXPECT_NE(api.pfnGetThemePartSize, nullptr);
}

namespace
{
// A strip of three tabs of 40 x 20 at the top of the window.
void MakeTabs(CQVTPBaseTabWnd& tabs, int styleCode)
{
    tabs.m_nStyleCode = styleCode;
    tabs.m_tabs.resize(3);
    tabs.m_nTabsHeight = 20;
    tabs.m_rectTabs = CRect(0, 0, 120, 20);
    tabs.m_nActiveTab = 0;
}
} // namespace

// Tab 1 spans x 40 to 79, so its two dark columns at the trailing side are 79 and 78. Its corner
// pixel is left out, and without a fill the inside keeps the blank colour.
TEST_F(BasePaint, ClassicTabOutlineAndActiveMerge)
{
    CQVTPBaseTabWnd tabs;
    MakeTabs(tabs, 0);
    Canvas canvas(120, 20, kBlank);
    m_theme->OnDrawTab(canvas.pdc(), CRect(40, 0, 80, 20), 1, FALSE, &tabs);
    EXPECT_EQ(canvas.Color(40, 10), pinned::BarHilite) << "leading edge light";
    EXPECT_EQ(canvas.Color(60, 0), pinned::BarHilite) << "far edge light";
    EXPECT_EQ(canvas.Color(79, 10), pinned::BarDkShadow) << "trailing edge dark";
    EXPECT_EQ(canvas.Color(78, 10), pinned::BarShadow) << "inner shadow line";
    EXPECT_EQ(canvas.At(40, 0), kBlank) << "cut corner";
    EXPECT_EQ(canvas.At(60, 10), kBlank) << "no fill without FillTabs or a colour";
    // Checks the bottom row, where the tab touches the page: the face colour there leaves no line
    // between the two.
    m_theme->OnDrawTab(canvas.pdc(), CRect(0, 0, 40, 20), 0, TRUE, &tabs);
    EXPECT_EQ(canvas.Color(20, 19), pinned::BarFace) << "the active tab merges with the page";
}

// The tab starts at x 110 and the strip ends at 120, so only 10 of its 40 pixels are inside. That
// is too little to show, and neither outline nor label may appear.
TEST_F(BasePaint, TabAlmostScrolledOutDrawsNothing)
{
    CQVTPBaseTabWnd tabs;
    MakeTabs(tabs, 0);
    tabs.m_tabs[2].label = _T("WWWW");
    Canvas canvas(140, 20, kBlank);
    m_theme->OnDrawTab(canvas.pdc(), CRect(110, 0, 150, 20), 2, FALSE, &tabs); // 10 pixels inside the strip
    // Uses ASSERT so that the test stops at the first painted pixel instead of reporting up to 200
    // of them.
    for (int x = 110; x < 120; x++)
        for (int y = 0; y < 20; y++)
            ASSERT_EQ(canvas.At(x, y), kBlank) << x << "," << y;
}

// Style 4 fills a tab even if it has no colour of its own, unlike style 0: the window colour for
// the active tab, the button face for the others.
TEST_F(BasePaint, OneNoteTabFillsAndStyle8ColourStrip)
{
    CQVTPBaseTabWnd tabs;
    MakeTabs(tabs, 4);
    Canvas canvas(120, 20, kBlank);
    m_theme->OnDrawTab(canvas.pdc(), CRect(0, 0, 40, 20), 0, TRUE, &tabs);
    EXPECT_EQ(canvas.Color(20, 10), pinned::Window) << "active one-note tab without a colour";
    m_theme->OnDrawTab(canvas.pdc(), CRect(60, 0, 100, 20), 2, FALSE, &tabs);
    EXPECT_EQ(canvas.Color(85, 10), pinned::BtnFace) << "inactive: button face";

    CQVTPBaseTabWnd coloured;
    MakeTabs(coloured, 8);
    coloured.m_tabs[1].clrBack = RGB(0, 160, 0);
    Canvas strip(120, 20, kBlank);
    // A sixth of the height 20 is 3 in whole numbers, so the strip takes rows 17 to 19. With 2
    // pixels off each end of 40 to 80 it covers x 42 to 77.
    m_theme->OnDrawTab(strip.pdc(), CRect(40, 0, 80, 20), 1, FALSE, &coloured);
    // No shape; a colour strip of a sixth of the height (3 pixels) along the page edge.
    EXPECT_EQ(strip.Color(60, 18), RGB(0, 160, 0));
    EXPECT_EQ(strip.At(60, 16), kBlank);
    EXPECT_EQ(strip.At(41, 18), kBlank) << "two pixels shorter at each end";
    EXPECT_EQ(strip.At(40, 10), kBlank) << "no outline";
    // Tab 1 was given a back colour above and counts as coloured; tab 0 kept the default and does
    // not.
    EXPECT_TRUE(m_theme->IsTabColored(&coloured, 1));
    EXPECT_FALSE(m_theme->IsTabColored(&coloured, 0));
}

// Each painter acts on certain codes only. The frame and fill painters also return the code they
// were given, whether or not they drew anything.
TEST_F(BasePaint, StatePaintersDrawOnlyForTheirCodes)
{
    const COLORREF clr = RGB(10, 200, 30);
    Canvas canvas(20, 10, kBlank);
    // Code 2 is not one the frame reacts to, code 64 is. The two can share a canvas because the
    // first must leave it blank.
    EXPECT_EQ(m_theme->OnDrawStateFrame(canvas.pdc(), NULL, NULL, CRect(0, 0, 20, 10), 2, clr), 2);
    EXPECT_EQ(canvas.At(5, 5), kBlank);
    EXPECT_EQ(m_theme->OnDrawStateFrame(canvas.pdc(), NULL, NULL, CRect(0, 0, 20, 10), 64, clr), 64);
    EXPECT_EQ(canvas.Color(18, 5), clr);
    EXPECT_EQ(canvas.At(19, 5), kBlank) << "one pixel less at the right";
    canvas.Fill(kBlank);
    // Code 2048 leaves the area unfilled, while code 1 fills it out to the last column, without
    // the pixel the frame gives up.
    EXPECT_EQ(m_theme->OnFillStateArea(canvas.pdc(), NULL, CRect(0, 0, 20, 10), 2048, clr), 2048);
    EXPECT_EQ(canvas.At(5, 5), kBlank);
    m_theme->OnFillStateArea(canvas.pdc(), NULL, CRect(0, 0, 20, 10), 1, clr);
    EXPECT_EQ(canvas.Color(19, 5), clr);
    canvas.Fill(kBlank);
    m_theme->OnDrawStateBorder(canvas.pdc(), NULL, NULL, CRect(0, 0, 20, 10), 1, clr);
    EXPECT_EQ(canvas.At(0, 5), kBlank) << "one pixel less at the left";
    EXPECT_EQ(canvas.Color(1, 5), clr);
}

// The colours go in and out through the same variables. 0xFF000000 on the way in means no colour,
// and the painter replaces it; a real fill colour is kept unless the selection overrides it.
TEST_F(BasePaint, AppointmentColours)
{
    // Own colours and no colour anywhere: the yellow working colour, a white background.
    COLORREF fill = 0xFF000000, back = 0, border = 0, border2 = 0, text = 0xFF000000;
    m_theme->GetPlannerAppointmentColors(NULL, FALSE, FALSE, 1, fill, back, border, border2, text);
    EXPECT_EQ(fill, RGB(255, 255, 0));
    EXPECT_EQ(back, RGB(255, 255, 255));
    EXPECT_EQ(text, qvtpGlobalData.ColorWindowText);
    // Blended 75 % with black: (255 x 0.25, 255 x 0.25, 0).
    EXPECT_NEAR(GetRValue(border), 64, 1);
    EXPECT_EQ(GetBValue(border), 0);
    EXPECT_EQ(border2, border);
    // Selected, but flag bit 2: the normal colours stay.
    COLORREF fill2 = RGB(0, 0, 200), back2 = 0, b1 = 0, b2 = 0, text2 = 0xFF000000;
    m_theme->GetPlannerAppointmentColors(NULL, TRUE, FALSE, 1 | 4, fill2, back2, b1, b2, text2);
    EXPECT_EQ(fill2, RGB(0, 0, 200));
    EXPECT_NE(text2, pinned::TextHilite);
    // Selected without bit 2: the highlight.
    COLORREF fill3 = RGB(0, 0, 200), back3 = 0, c1 = 0, c2 = 0, text3 = 0xFF000000;
    m_theme->GetPlannerAppointmentColors(NULL, TRUE, FALSE, 1, fill3, back3, c1, c2, text3);
    EXPECT_EQ(fill3, pinned::Hilite);
    EXPECT_EQ(text3, pinned::TextHilite);
}

// The constants are COLORREFs with blue in the high byte: 0xF9DDCD is red 205, green 221, blue
// 249. A dark window colour must switch both the fill and the border to the deeper pair.
TEST_F(BasePaint, GridSelectionBorderLightAndDarkWindows)
{
    Canvas canvas(20, 10, kBlank);
    m_theme->OnDrawGridSelectionBorder(NULL, canvas.pdc(), CRect(0, 0, 20, 10));
    EXPECT_EQ(canvas.Color(10, 5), (COLORREF)0xF9DDCD);
    EXPECT_EQ(canvas.Color(0, 5), (COLORREF)0xF3BB9C);
    qvtpGlobalData.ColorWindow = RGB(30, 30, 30);
    // Paints over the first result. All four expected values differ, so a leftover pixel from the
    // light version would fail.
    m_theme->OnDrawGridSelectionBorder(NULL, canvas.pdc(), CRect(0, 0, 20, 10));
    EXPECT_EQ(canvas.Color(10, 5), (COLORREF)0xAF4B14);
    EXPECT_EQ(canvas.Color(0, 5), (COLORREF)0xE9834C);
}

// The strokes cross at the centre (4, 4). Point (2, 4) lies on the level stroke of both signs, and
// (4, 2) only on the upright stroke of the plus.
TEST_F(BasePaint, ExpandingBoxPlusAndMinus)
{
    Canvas canvas(9, 9, kBlank);
    m_theme->OnDrawExpandingBox(canvas.pdc(), CRect(0, 0, 9, 9), FALSE, RGB(1, 2, 3));
    EXPECT_EQ(canvas.Color(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Color(2, 4), pinned::BarText);
    EXPECT_EQ(canvas.Color(4, 2), pinned::BarText) << "closed: plus";
    Canvas open(9, 9, kBlank);
    m_theme->OnDrawExpandingBox(open.pdc(), CRect(0, 0, 9, 9), TRUE, RGB(1, 2, 3));
    EXPECT_EQ(open.At(4, 2), kBlank) << "open: minus";
}

// Valid indexes run from 1 to 7; 0 and 8, just outside on each side, give -1 for no colour.
TEST_F(BasePaint, RibbonContextColoursByDepth)
{
    EXPECT_EQ(m_theme->GetRibbonContextCategoryColor(0), (COLORREF)-1);
    EXPECT_EQ(m_theme->GetRibbonContextCategoryColor(8), (COLORREF)-1);
    EXPECT_EQ(m_theme->GetRibbonContextCategoryColor(1), (COLORREF)0xA0A0FF);
    EXPECT_EQ(m_theme->GetRibbonContextCategoryColor(7), (COLORREF)0xD1B2D6);
    // At 8 bits a second, stronger set is used: index 2 gives red 255, green 128, blue 0.
    qvtpGlobalData.BitsPerPixel = 8;
    EXPECT_EQ(m_theme->GetRibbonContextCategoryColor(2), (COLORREF)0x0080FF);
    // The depth goes back to 32 before high contrast is switched on, so the dark blue that index 6
    // then gives can only come from the contrast flag.
    qvtpGlobalData.BitsPerPixel = 32;
    qvtpGlobalData.IsBlackHighContrast = TRUE;
    EXPECT_EQ(m_theme->GetRibbonContextCategoryColor(6), (COLORREF)0x800000);
}

// The caption bar's background follows an order of precedence: message mode beats a colour of its
// own, and that beats the bar shadow. The colour stays set while message mode is tested.
TEST_F(BasePaint, MessageAndOutlookBarBackgrounds)
{
    Canvas canvas(20, 10, kBlank);
    CQVTPCaptionBar message;
    m_theme->OnFillBarBackground(canvas.pdc(), &message, CRect(0, 0, 20, 10), CRect(0, 0, 20, 10));
    EXPECT_EQ(canvas.Color(5, 5), pinned::BarShadow) << "no colour of its own";
    message.m_clrBarBackground = RGB(1, 100, 200);
    m_theme->OnFillBarBackground(canvas.pdc(), &message, CRect(0, 0, 20, 10), CRect(0, 0, 20, 10));
    EXPECT_EQ(canvas.Color(5, 5), RGB(1, 100, 200));
    message.m_bIsMessageBarMode = TRUE;
    m_theme->OnFillBarBackground(canvas.pdc(), &message, CRect(0, 0, 20, 10), CRect(0, 0, 20, 10));
    EXPECT_EQ(canvas.Color(5, 5), pinned::BarFace) << "message mode";
    CQVTPOutlookBarPane pane;
    // The clip ends at 5, yet the point checked is (15, 8): this pane is filled over its whole
    // client rectangle.
    m_theme->OnFillBarBackground(canvas.pdc(), &pane, CRect(0, 0, 20, 10), CRect(0, 0, 5, 5));
    EXPECT_EQ(canvas.Color(15, 8), pinned::BtnShadow) << "the whole client";

    // A message bar without its own colour: the info-tip background in a double frame.
    CQVTPCaptionBar plain;
    Canvas info(20, 10, kBlank);
    m_theme->OnFillCaptionBarBackground(info.pdc(), &plain, CRect(0, 0, 20, 10));
    EXPECT_EQ(info.Color(10, 5), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(info.Color(0, 5), pinned::BarShadow);
    EXPECT_EQ(info.Color(1, 5), pinned::BarHilite);
    // Outside message mode the button painter returns -1, so the caller gets no text colour from
    // it.
    EXPECT_EQ(m_theme->OnFillCaptionBarButton(info.pdc(), &plain, CRect(0, 0, 5, 5), FALSE, FALSE, FALSE, FALSE, FALSE),
              (COLORREF)-1)
        << "outside message mode";
}

// Pane 0 keeps its defaults and gets the button text colour. Pane 1 is both disabled and coloured,
// which shows that the disabled bit is looked at before the colour.
TEST_F(BasePaint, StatusPaneTextColours)
{
    CQVTPStatusBar bar;
    bar.m_panes.resize(3);
    bar.m_panes[1].nStyle = 0x4000000;
    bar.m_panes[1].clrText = RGB(200, 0, 0);
    bar.m_panes[2].clrText = RGB(0, 0, 200);
    EXPECT_EQ(m_theme->GetStatusBarPaneTextColor(&bar, 0), qvtpGlobalData.ColorBtnText);
    EXPECT_EQ(m_theme->GetStatusBarPaneTextColor(&bar, 1), pinned::GrayText) << "disabled wins";
    EXPECT_EQ(m_theme->GetStatusBarPaneTextColor(&bar, 2), RGB(0, 0, 200));
}

// The last flag of the caption painter asks for the expanding box. Its centre is (10, 12), so (10,
// 10) is reached only by the upright stroke and (8, 12) by the level one.
TEST_F(BasePaint, TasksSpecialGroupBoxAndSeparatorTask)
{
    CQVTPTasksGroup group;
    group.m_bIsSpecial = TRUE;
    group.m_bIsCollapsed = TRUE;
    group.m_rect = CRect(0, 0, 100, 25);
    Canvas canvas(100, 25, kBlank);
    m_theme->OnDrawTasksGroupCaption(canvas.pdc(), &group, FALSE, FALSE, TRUE);
    EXPECT_EQ(canvas.Color(50, 2), pinned::BarShadow) << "special caption";
    EXPECT_EQ(canvas.At(0, 2), kBlank) << "one pixel in at the left";
    // The 9-pixel box at x 6..14, rows 8..16: collapsed shows a plus (vertical stroke at x 10).
    EXPECT_EQ(canvas.Color(10, 10), pinned::BarText);
    group.m_bIsCollapsed = FALSE;
    Canvas open(100, 25, kBlank);
    m_theme->OnDrawTasksGroupCaption(open.pdc(), &group, FALSE, FALSE, TRUE);
    EXPECT_EQ(open.Color(10, 10), pinned::BarFace) << "expanded: minus only";
    EXPECT_EQ(open.Color(8, 12), pinned::BarText);

    CQVTPTask separator;
    separator.m_bIsSeparator = TRUE;
    // A name is given on purpose: if the separator drew it, its pixels would be counted below.
    separator.m_strName = _T("never drawn");
    separator.m_rect = CRect(0, 0, 100, 10);
    Canvas line(100, 10, kBlank);
    m_theme->OnDrawTask(line.pdc(), &separator, NULL, FALSE, FALSE);
    // Counting the whole canvas catches stray pixels that single samples would miss. One full row
    // is exactly 100.
    int drawn = 0;
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 100; x++)
            drawn += line.At(x, y) != kBlank;
    EXPECT_EQ(drawn, 100) << "one line across the middle and nothing else";
}

// The grid preview set: the shades of the base colour (the window colour when none is given),
// then the window, bar, highlight and accent colours in their words; the grid record takes the
// named part.
TEST_F(BasePaint, GridPreviewColoursFromTheBaseColourAndTheSystemColours)
{
    // A value no other system colour is expected to have, so that word 9 can be traced back to
    // this field.
    m_theme->ShadowWindowColor = RGB(1, 2, 3);
    // Every word starts with the same odd colour, so a word the painter skips keeps it and does
    // not match the table.
    COLORREF set[12];
    for (COLORREF& c : set)
        c = RGB(9, 9, 9);
    // Pure red: hue 0, saturation 1, lightness 0.5 -> lightness 0.85 for the first shade,
    // 0.80 for the second: (255, 178.5, 178.5) and (255, 153, 153).
    m_theme->GetGridPreviewColorSet(NULL, set, RGB(255, 0, 0));
    EXPECT_EQ(GetRValue(set[1]), 255);
    EXPECT_NEAR(GetGValue(set[1]), 178, 1);
    EXPECT_NEAR(GetGValue(set[2]), 153, 1);
    EXPECT_NEAR(GetBValue(set[2]), 153, 1);
    const struct
    {
        int nWord;
        COLORREF clr;
    } written[] = {{0, pinned::Window},   {4, pinned::Window},   {3, RGB(0, 0, 255)}, {5, RGB(0, 255, 0)},
                   {6, pinned::BarShadow}, {7, pinned::BarLight}, {9, RGB(1, 2, 3)},   {10, pinned::Hilite},
                   {11, pinned::Hilite}};
    for (const auto& w : written)
        EXPECT_EQ(set[w.nWord], w.clr) << "word " << w.nWord;

    // No base colour: the shades are the window colour's, whose lightness is above 0.85, so
    // the first shade is the window colour itself.
    m_theme->GetGridPreviewColorSet(NULL, set, 0xFF000000);
    EXPECT_NEAR(GetRValue(set[1]), 255, 1);
    EXPECT_NEAR(GetGValue(set[1]), 254, 1);
    EXPECT_NEAR(GetBValue(set[1]), 253, 1);

    CQVTPGridColors record;
    // The record takes only part of the set: the window, highlight, shadow and light colours land
    // in named fields, and the text colour keeps its -1.
    m_theme->GetGridPreviewColors(NULL, record, RGB(255, 0, 0));
    EXPECT_EQ(record.m_clrBackground, pinned::Window);
    EXPECT_EQ(record.m_SelColors.m_clrBackground, pinned::Hilite);
    EXPECT_EQ(record.m_clrHorzLine, pinned::BarShadow);
    EXPECT_EQ(record.m_clrVertLine, pinned::BarLight);
    EXPECT_EQ(record.m_clrText, (COLORREF)-1) << "not part of the preview";
}

// Border lines of a docked bar by its border bits, in the colour set of its host; a bar that
// cannot float also gets a sunken groove (shadow over highlight) along its top.
TEST_F(BasePaint, BarBorderLinesByBitsHostGlassAndFloating)
{
    const COLORREF black = RGB(0, 0, 0);
    struct Case
    {
        // left and right are read at half height, row0, row1 and bottom in the middle column, and
        // after is the rectangle once the painter has shrunk it.
        const char* name;
        // For a fixed bar the groove takes rows 0 and 1 in place of the one-pixel top line, so the
        // top moves by 2 and not by 3. It appears even if only the left bit is set, but not when
        // there are no border bits.
        DWORD bits;
        BOOL canFloat, dialog, glass;
        COLORREF left, row0, row1, right, bottom;
        CRect after;
    } cases[] = {
        {"all four", 0xF00, TRUE, FALSE, FALSE, pinned::BarHilite, pinned::BarHilite, kBlankColor, pinned::BarShadow,
         pinned::BarShadow, CRect(1, 1, 29, 19)},
        {"dialog control", 0xF00, TRUE, TRUE, FALSE, pinned::BtnHilite, pinned::BtnHilite, kBlankColor,
         pinned::BtnShadow, pinned::BtnShadow, CRect(1, 1, 29, 19)},
        {"on glass", 0xF00, TRUE, FALSE, TRUE, black, black, kBlankColor, black, black, CRect(1, 1, 29, 19)},
        {"fixed bar", 0xF00, FALSE, FALSE, FALSE, pinned::BarHilite, pinned::BarShadow, pinned::BarHilite,
         pinned::BarShadow, pinned::BarShadow, CRect(1, 2, 29, 19)},
        {"fixed bar, left border only", 0x100, FALSE, FALSE, FALSE, pinned::BarHilite, pinned::BarShadow,
         pinned::BarHilite, kBlankColor, kBlankColor, CRect(1, 2, 30, 20)},
        {"no border bits", 0, FALSE, FALSE, FALSE, kBlankColor, kBlankColor, kBlankColor, kBlankColor, kBlankColor,
         CRect(0, 0, 30, 20)},
    };
    for (const Case& c : cases)
    {
        CQVTPBaseControlBar bar;
        // The bar is built without a window, so the painter has only these fields to go by. A new
        // one for each case keeps flags from carrying over.
        bar.m_dwBarStyle = CBRS_ALIGN_TOP | c.bits;
        bar.SetControlBarStyle(c.canFloat ? CQVTPBaseControlBar::BarCanFloat : 0);
        bar.m_bIsDlgControl = c.dialog;
        bar.m_bOnGlass = c.glass;
        Canvas canvas(30, 20, kBlank);
        CRect rect(0, 0, 30, 20);
        m_theme->OnDrawBarBorder(canvas.pdc(), &bar, rect);
        EXPECT_EQ(canvas.Color(0, 10), c.left) << c.name;
        EXPECT_EQ(canvas.Color(15, 0), c.row0) << c.name;
        EXPECT_EQ(canvas.Color(15, 1), c.row1) << c.name;
        EXPECT_EQ(canvas.Color(29, 10), c.right) << c.name;
        EXPECT_EQ(canvas.Color(15, 19), c.bottom) << c.name;
        EXPECT_EQ(rect, c.after) << c.name;
    }

    // A bar inside a mini frame floats: the mini frame draws its frame, the bar none.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    CQVTPMiniFrameWnd mini;
    // The cast selects the plain CWnd CreateEx, so a bare window is made with just a class, a
    // parent and a size.
    ASSERT_TRUE(static_cast<CWnd&>(mini).CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD, 0, 0, 80, 80,
                                                  host.GetSafeHwnd(), NULL));
    CQVTPBaseControlBar floating;
    floating.m_dwBarStyle = CBRS_ALIGN_TOP | 0xF00;
    floating.SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat);
    ASSERT_TRUE(static_cast<CWnd&>(floating).CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD, 0, 0, 30, 20,
                                                      mini.GetSafeHwnd(), NULL));
    // Without this the checks below would say nothing about floating bars. All four border bits
    // are set, so only the floating state can explain a blank canvas and an unchanged rectangle.
    ASSERT_TRUE(floating.IsFloating());
    Canvas canvas(30, 20, kBlank);
    CRect rect(0, 0, 30, 20);
    m_theme->OnDrawBarBorder(canvas.pdc(), &floating, rect);
    EXPECT_EQ(canvas.At(0, 10), kBlank);
    EXPECT_EQ(canvas.At(15, 0), kBlank);
    EXPECT_EQ(rect, CRect(0, 0, 30, 20));
    // Destroyed from the innermost child outwards, each while its parent still exists.
    floating.DestroyWindow();
    mini.DestroyWindow();
    host.DestroyWindow();
}

namespace
{
// Plain sum of the channels, from 0 to 765. It is good for telling which of two edges is darker,
// not as a measure of perceived brightness.
int Brightness(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}
} // namespace

// The edit's clear button and the tab strip's scroll buttons look pushed in only while the
// mouse holds them down over the button.
TEST_F(BasePaint, ClearAndTabStripButtonsSinkOnlyWhilePressed)
{
    struct Case
    {
        BOOL pushed, hot, sunken;
    } cases[] = {{FALSE, FALSE, FALSE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE}, {TRUE, TRUE, TRUE}};
    for (const Case& c : cases)
    {
        CQVTPButton button;
        button.m_bPushed = c.pushed;
        button.m_bHighlighted = c.hot;
        const std::string name = std::string("pushed ") + (c.pushed ? "1" : "0") + " hot " + (c.hot ? "1" : "0");

        Canvas clear(20, 20, kBlank);
        m_theme->OnDrawClearButton(clear.pdc(), &button, CRect(0, 0, 20, 20));
        // The inner edge one pixel in: its top-left darker than its bottom-right when sunken.
        const bool darkTopLeft = Brightness(clear.Color(1, 10)) < Brightness(clear.Color(18, 10));
        EXPECT_EQ(darkTopLeft, c.sunken == TRUE) << "clear button, " << name;
        EXPECT_EQ(clear.Color(0, 10), pinned::BtnFace) << name;

        Canvas strip(24, 24, kBlank);
        CRect rect(0, 0, 20, 20);
        m_theme->OnDrawTabsButtonBorder(strip.pdc(), rect, &button, 0, NULL);
        EXPECT_EQ(strip.Color(0, 10), c.sunken ? pinned::BarDkShadow : pinned::BarHilite) << "tab button, " << name;
        // The tab button painter returns the room left for the image: 2 pixels in on each side,
        // and the same 16 x 16 area moved 2 pixels right and down when sunken, from (2, 2) to (4,
        // 4).
        EXPECT_EQ(rect, c.sunken ? CRect(4, 4, 20, 20) : CRect(2, 2, 18, 18)) << name;
    }
}

namespace
{
// Records the captions that go through the glass text painter.
class GlassTextTheme : public CQVTPVisualManager
{
public:
    GlassTextTheme() : CQVTPVisualManager(TRUE) {}
    int DrawTextOnGlass(CDC*, CString strText, CRect, DWORD, int nGlowSize, COLORREF clrText) override
    {
        m_text = strText;
        m_glow = nGlowSize;
        m_color = clrText;
        return 0;
    }
    CString m_text;
    int m_glow = -1;
    COLORREF m_color = 0;
};
} // namespace

// The group box frame runs half a line below the top, text or not; on glass the frame is the
// opaque dark line and the caption is glowing glass text in the bar text colour.
TEST_F(BasePaint, GroupBoxFrameAndCaptionOnAndOffGlass)
{
    GlassTextTheme theme;
    Canvas canvas(80, 40, kBlank);
    TEXTMETRIC tm = {};
    GetTextMetrics(canvas.dc(), &tm);
    // Taken from the font actually selected in the canvas, so the sample rows follow the text
    // height. With a height of 16 the top line would be expected at row 8.
    const int half = tm.tmHeight / 2;

    CQVTPGroup group;
    group.m_bOnGlass = TRUE;
    theme.OnDrawGroup(canvas.pdc(), &group, CRect(0, 0, 80, 40), _T("Rolls"));
    EXPECT_EQ(theme.m_text, CString(_T("Rolls")));
    EXPECT_EQ(theme.m_glow, 10);
    EXPECT_EQ(theme.m_color, pinned::BarText);
    EXPECT_EQ(canvas.Color(0, 30), pinned::BarDkShadow) << "left side of the frame";
    EXPECT_EQ(canvas.Color(70, half), pinned::BarDkShadow) << "top line half a line down, right of the caption";
    // Just inside the gap for the caption. It stays blank because the recording theme does not
    // draw the text itself.
    EXPECT_EQ(canvas.At(half + 2, half), kBlank) << "the caption's room is left out of the frame";

    // Cleared so that an empty value afterwards proves there was no second call, and not merely a
    // call that left the old text.
    theme.m_text.Empty();
    group.m_bOnGlass = FALSE;
    canvas.Fill(kBlank);
    theme.OnDrawGroup(canvas.pdc(), &group, CRect(0, 0, 80, 40), CString());
    EXPECT_TRUE(theme.m_text.IsEmpty()) << "off glass no glass text";
    EXPECT_NE(canvas.At(half + 2, half), kBlank) << "without a text the top line runs through";
    EXPECT_EQ(canvas.At(40, half - 1), kBlank) << "nothing above the line of half an \"A\"";
}

// The small state marks of owner-drawn lists: a filled arrow down or right, a double chevron
// two pixels thick moved one pixel right and down for the down direction; and the area with
// a dark top line over the bar shadow.
TEST_F(BasePaint, StateArrowsChevronsAndTheAreaWithATopLine)
{
    const COLORREF clr = RGB(200, 30, 40);
    const CRect rect(0, 0, 20, 20); // centre (10, 10)
    struct Case
    {
        const char* name;
        // Chooses the painter: true is the double chevron, false the filled arrow. For both,
        // direction 0 points right and 1 points down.
        bool glyph;
        int direction;
        CPoint on[3], off[2];
    } cases[] = {
        {"arrow down", false, 1, {{9, 10}, {12, 10}, {11, 12}}, {{11, 9}, {11, 14}}},
        {"arrow right", false, 0, {{9, 7}, {9, 13}, {10, 10}}, {{8, 10}, {13, 10}}},
        {"chevron right", true, 0, {{8, 8}, {9, 8}, {6, 10}}, {{10, 8}, {11, 8}}},
        {"chevron down", true, 1, {{9, 9}, {10, 9}, {7, 11}}, {{8, 8}, {11, 9}}},
    };
    for (const Case& c : cases)
    {
        Canvas canvas(20, 20, kBlank);
        if (c.glyph)
            m_theme->OnDrawStateGlyph(canvas.pdc(), NULL, rect, c.direction, clr);
        else
            m_theme->OnDrawStateArrow(canvas.pdc(), NULL, NULL, rect, c.direction, clr);
        for (const CPoint& p : c.on)
            EXPECT_EQ(canvas.Color(p.x, p.y), clr) << c.name << " at " << p.x << "," << p.y;
        for (const CPoint& p : c.off)
            EXPECT_EQ(canvas.At(p.x, p.y), kBlank) << c.name << " at " << p.x << "," << p.y;
    }

    // The dark line must reach the last column, 19, and below it the bar shadow fills the rest.
    Canvas area(20, 10, kBlank);
    m_theme->OnFillAreaWithTopLine(area.pdc(), NULL, CRect(0, 0, 20, 10));
    EXPECT_EQ(area.Color(10, 0), pinned::BarDkShadow);
    EXPECT_EQ(area.Color(19, 0), pinned::BarDkShadow);
    EXPECT_EQ(area.Color(10, 5), pinned::BarShadow);
}

// Docking caption buttons: a double raised frame when idle in the classic look, nothing but the
// glyph when idle in the flat "2000" look, one raised frame when hot there, and a sunken
// frame one pixel right and down while pushed under the mouse.
TEST_F(BasePaint, CaptionButtonFramesByLookAndState)
{
    struct Case
    {
        const char* name;
        BOOL look2000, focused, pushed;
        // In the idle classic look both columns are painted, the sign of a double frame. Pushed,
        // the frame has moved by one, so column 0 goes blank and column 1 holds its dark edge.
        COLORREF edge0, edge1;
    } cases[] = {
        {"classic idle", FALSE, FALSE, FALSE, pinned::BarLight, pinned::BarHilite},
        {"flat idle", TRUE, FALSE, FALSE, kBlankColor, kBlankColor},
        {"flat hot", TRUE, TRUE, FALSE, pinned::BarHilite, kBlankColor},
        {"classic pushed under the mouse", FALSE, TRUE, TRUE, kBlankColor, pinned::BarDkShadow},
        {"flat pushed under the mouse", TRUE, TRUE, TRUE, kBlankColor, pinned::BarDkShadow},
    };
    for (const Case& c : cases)
    {
        // Set anew for each case, since the theme object lives through the whole loop and would
        // otherwise keep the look of the previous one.
        m_theme->Look2000 = c.look2000;
        CQVTPCaptionButton button;
        button.SetRect(CRect(0, 0, 20, 16));
        button.m_bFocused = c.focused;
        button.m_bPushed = c.pushed;
        // Four pixels wider and higher than the button, which leaves room for the pushed frame
        // after its move right and down.
        Canvas canvas(24, 20, kBlank);
        m_theme->OnDrawCaptionButton(canvas.pdc(), &button, TRUE, TRUE, FALSE, FALSE, CQVTPMenuGlyphs::IdClose);
        EXPECT_EQ(canvas.Color(0, 8), c.edge0) << c.name;
        EXPECT_EQ(canvas.Color(1, 8), c.edge1) << c.name;
    }
}
