// The themed controls painted into memory bitmaps: button images (bitmaps, icons, the
// checked set, BM_SETIMAGE), the tooltip made again on QVTM_UPDATETOOLTIPS, the global
// draw-on-glass flag around the theme calls of glass controls, the edit's browse images,
// and the controls in the station's dark VS2012 theme.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPButton.h"
#include "QVTPComboBox.h"
#include "QVTPEdit.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPScrollBar.h"
#include "QVTPSliderCtrl.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Chosen to differ from the colours the tests look for, so a pixel no painter touched cannot pass
// as an expected one.
const COLORREF kBack = RGB(1, 2, 3);

// A 32-bit memory bitmap with a DC, filled with one colour.
class Bitmap32
{
public:
    // Makes the DIB and the DC, selects one into the other and fills it. The bitmap stays selected
    // until the destructor, so painters and At() work on the same surface.
    Bitmap32(int w, int h, COLORREF clr = kBack) : m_w(w), m_h(h)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = NULL;
        m_hbm = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        m_dc.Attach(::CreateCompatibleDC(NULL));
        // Keeps the DC's initial bitmap, which the destructor needs to get m_hbm out of the DC
        // again.
        m_old = ::SelectObject(m_dc, m_hbm);
        CBrush br(clr);
        m_dc.FillRect(CRect(0, 0, w, h), &br);
    }
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first. The DC itself is deleted afterwards by the destructor of m_dc, which runs after this
    // body.
    ~Bitmap32()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_hbm);
    }
    CDC* pdc() { return &m_dc; }
    // The mask leaves the three colour bytes, so the result compares directly with an RGB() value.
    // Outside the bitmap GetPixel gives CLR_INVALID, which reads as white here; Count() clips its
    // rectangle for that reason.
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y) & 0xFFFFFF; }
    // Counts exact matches only; a blended or slightly different shade is not counted. The default
    // rectangle is just larger than the bitmaps used here and is cut down to the whole bitmap.
    int Count(COLORREF clr, CRect r = CRect(0, 0, 10000, 10000))
    {
        // The right and bottom edges are exclusive. A rectangle wholly outside the bitmap becomes
        // empty and gives 0.
        r.IntersectRect(r, CRect(0, 0, m_w, m_h));
        int n = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                n += At(x, y) == clr ? 1 : 0;
        return n;
    }

private:
    int m_w, m_h;
    HBITMAP m_hbm;
    CDC m_dc;
    HGDIOBJ m_old;
};

// A 24-bit bitmap of one colour, the right half silver when asked (the colour a 24-bit
// button image treats as transparent).
HBITMAP MakeBitmap24(int w, int h, COLORREF clr, BOOL bSilverRightHalf = FALSE)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height stores the rows from the top down, so row y starts at y * pitch in the
    // loop below.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    BYTE* bits = NULL;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&bits, NULL, 0);
    // DIB rows are padded to a multiple of 4 bytes. Width 16 needs 48 bytes and gets no padding;
    // width 10 would need 30 and get 32.
    const int pitch = (w * 3 + 3) & ~3;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            // For a width of 16 the columns 0 to 7 take clr and 8 to 15 the silver.
            const COLORREF c = bSilverRightHalf && x >= w / 2 ? RGB(192, 192, 192) : clr;
            BYTE* p = bits + y * pitch + x * 3;
            // A 24-bit DIB stores blue first, then green, then red, the reverse of the byte order
            // in a COLORREF.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    // The handle goes to the caller along with its ownership; nothing here keeps it.
    return hbm;
}

// Installs a theme for the test and gives the previous one back afterwards.
class ThemeSwap : public CQVTPVisualManager
{
public:
    // Only exchanges the pointer: neither theme is deleted or told about it. The caller has to
    // keep the result and call Swap again with it, since nothing puts it back by itself. NULL
    // leaves no theme installed.
    static CQVTPVisualManager* Swap(CQVTPVisualManager* p)
    {
        CQVTPVisualManager* pOld = qvtpVisualManager;
        qvtpVisualManager = p;
        return pOld;
    }
};

// Records the global draw-on-glass flag as each glass-aware painter sees it.
class CGlassRecordingTheme : public CQVTPVisualManager
{
public:
    CGlassRecordingTheme() : CQVTPVisualManager(TRUE) {}
    // Declares the scroll bar to be drawn by the theme, so that its thumb comes through
    // OnScrollBarDrawThumb below and can be recorded.
    BOOL IsOwnerDrawScrollBar() const override { return TRUE; }
    void OnDrawSpinButtons(CDC* pDC, CRect rect, int nState, BOOL bHorz, CQVTPSpinButtonCtrl* pSpin) override
    {
        // Read before the base class paints, so the entry is the flag as the control left it for
        // the call. The other overrides that go on to the base do it in the same order.
        Seen.push_back(qvtpGlobalData.IsDrawOnGlass);
        CQVTPVisualManager::OnDrawSpinButtons(pDC, rect, nState, bHorz, pSpin);
    }
    void OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pBar, CRect rect, CRect rectChunk,
                                 BOOL bInfinite) override
    {
        Seen.push_back(qvtpGlobalData.IsDrawOnGlass);
        CQVTPVisualManager::OnDrawRibbonProgressBar(pDC, pBar, rect, rectChunk, bInfinite);
    }
    void OnDrawSliderChannelCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, BOOL bVert, CRect rect, BOOL bGlass) override
    {
        Seen.push_back(qvtpGlobalData.IsDrawOnGlass);
        CQVTPVisualManager::OnDrawSliderChannelCtrl(pDC, pSlider, bVert, rect, bGlass);
    }
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                               CQVTPToolbarComboBoxButton* pButton) override
    {
        Seen.push_back(qvtpGlobalData.IsDrawOnGlass);
        CQVTPVisualManager::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
    }
    // Records without calling the base: the test looks at the flag only, so no thumb needs to be
    // painted.
    void OnScrollBarDrawThumb(CDC*, CQVTPScrollBar*, CRect, BOOL, BOOL, BOOL, BOOL) override
    {
        Seen.push_back(qvtpGlobalData.IsDrawOnGlass);
    }
    // One entry per painter call, in the order of the calls; the test below uses the index to tell
    // which control failed.
    std::vector<BOOL> Seen;
};

// A hidden top-level window the controls of a test live on (nothing is shown).
class ControlsPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QVTPLinkThemedControls();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on having
        // a parent window.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("host"), WS_POPUP, CRect(0, 0, 400, 200), NULL, 0));
    }
    // TearDown runs even when SetUp failed; CWnd::DestroyWindow just returns FALSE when there is
    // no window.
    void TearDown() override { m_parent.DestroyWindow(); }
    CWnd m_parent;
};
} // namespace

// ---- button images -------------------------------------------------------------------------------

TEST_F(ControlsPaint, ButtonImagesByStateAndTheSilverOfA24BitImageIsTransparent)
{
    CQVTPButton button;
    ASSERT_TRUE(button.Create(_T(""), WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 60, 30), &m_parent, 10));
    // Without borders, what gets painted at the sampled points is the image or the face behind it.
    button.m_nFlatStyle = CQVTPButton::BUTTONSTYLE_NOBORDERS;
    // Blue is in none of the images, so finding it inside the image area means the image let the
    // face through.
    button.m_clrFace = RGB(0, 0, 255);
    // Three images with a colour each: red with a silver right half for the normal state, green
    // for hot, yellow for disabled. One pixel is then enough to tell which image was drawn.
    button.SetImageFromBitmaps(MakeBitmap24(16, 16, RGB(255, 0, 0), TRUE), TRUE, MakeBitmap24(16, 16, RGB(0, 255, 0)),
                               FALSE, FALSE, MakeBitmap24(16, 16, RGB(255, 255, 0)));
    EXPECT_EQ(button.m_nImageWidth, 16);
    EXPECT_EQ(button.m_nImageHeight, 16);
    // Image centred: (60 - 16) / 2 = 22 .. 38 across, (30 - 16) / 2 = 7 .. 23 down.
    {
        Bitmap32 bmp(60, 30);
        button.OnDraw(bmp.pdc(), CRect(0, 0, 60, 30), 0);
        // x = 24 is image column 24 - 22 = 2, in the red half.
        EXPECT_EQ(bmp.At(24, 15), RGB(255, 0, 0)) << "normal image";
        // x = 35 is image column 35 - 22 = 13, in the silver half, which covers columns 8 to 15.
        EXPECT_EQ(bmp.At(35, 15), RGB(0, 0, 255)) << "its silver half shows the face";
        EXPECT_EQ(bmp.Count(RGB(192, 192, 192)), 0);
    }
    // The hot state is set through the member, so the test depends on no mouse position or
    // message.
    button.m_bHighlighted = TRUE;
    {
        Bitmap32 bmp(60, 30);
        button.OnDraw(bmp.pdc(), CRect(0, 0, 60, 30), 0);
        EXPECT_EQ(bmp.At(30, 15), RGB(0, 255, 0)) << "hot image";
    }
    button.m_bHighlighted = FALSE;
    {
        Bitmap32 bmp(60, 30);
        button.OnDraw(bmp.pdc(), CRect(0, 0, 60, 30), ODS_DISABLED);
        EXPECT_EQ(bmp.At(30, 15), RGB(255, 255, 0)) << "own disabled image";
    }
    // The checked set replaces the normal one while the button is checked.
    button.SetImageFromBitmaps(MakeBitmap24(16, 16, RGB(255, 0, 255)), TRUE, NULL, FALSE, TRUE);
    // The normal set from before is still in the button, so magenta at the centre shows that the
    // checked set took precedence and not that it was the only image.
    button.m_bChecked = TRUE;
    button.m_bHighlightChecked = FALSE;
    {
        Bitmap32 bmp(60, 30);
        button.OnDraw(bmp.pdc(), CRect(0, 0, 60, 30), 0);
        EXPECT_EQ(bmp.At(30, 15), RGB(255, 0, 255)) << "checked image";
    }
    button.DestroyWindow();
}

TEST_F(ControlsPaint, ThirtyTwoBitImagesWithMappedColoursKeepTheirSilverTransparent)
{
    // A screen-compatible bitmap (32 bits under the test display, alpha 0) with a silver half.
    HDC hdcScreen = ::GetDC(NULL);
    // The default bitmap of a fresh memory DC is monochrome, so the bitmap is made compatible with
    // the screen DC to get its colour depth.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    ::ReleaseDC(NULL, hdcScreen);
    {
        // The block ends before the bitmap is used: a bitmap can be selected into one DC at a
        // time, so it has to be free again when the button gets it.
        CDC dc;
        dc.Attach(::CreateCompatibleDC(NULL));
        HGDIOBJ hOld = ::SelectObject(dc, hbm);
        dc.FillSolidRect(0, 0, 8, 16, RGB(255, 0, 0));
        dc.FillSolidRect(8, 0, 8, 16, RGB(192, 192, 192));
        ::SelectObject(dc, hOld);
    }
    CQVTPButton button;
    ASSERT_TRUE(button.Create(_T(""), WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 60, 30), &m_parent, 10));
    button.m_nFlatStyle = CQVTPButton::BUTTONSTYLE_NOBORDERS;
    button.m_clrFace = RGB(0, 0, 255);
    // The fourth argument turns on the colour mapping the test is about. Mapping must not change
    // the silver before it has been recognised as transparent, or the right half would show up as
    // a solid colour.
    button.SetImageFromBitmaps(hbm, TRUE, NULL, TRUE);
    Bitmap32 bmp(60, 30);
    button.OnDraw(bmp.pdc(), CRect(0, 0, 60, 30), 0);
    // The image is centred as in the test before, from x = 22: x = 24 is column 2 (red) and x = 35
    // is column 13 (silver).
    EXPECT_EQ(bmp.At(24, 15), RGB(255, 0, 0));
    EXPECT_EQ(bmp.At(35, 15), RGB(0, 0, 255)) << "the silver half shows the face";
    button.DestroyWindow();
}

TEST_F(ControlsPaint, ADisabledImageGivenWithoutAHotOneIsKept)
{
    CQVTPButton button;
    ASSERT_TRUE(button.Create(_T(""), WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 60, 30), &m_parent, 10));
    button.m_nFlatStyle = CQVTPButton::BUTTONSTYLE_NOBORDERS;
    // NULL stands in the place of the hot image; the disabled image after it has to be stored all
    // the same.
    button.SetImageFromBitmaps(MakeBitmap24(16, 16, RGB(255, 0, 0)), TRUE, NULL, FALSE, FALSE,
                               MakeBitmap24(16, 16, RGB(255, 255, 0)));
    Bitmap32 bmp(60, 30);
    button.OnDraw(bmp.pdc(), CRect(0, 0, 60, 30), ODS_DISABLED);
    // Yellow rather than red: the button uses the given disabled image and not one based on the
    // normal image.
    EXPECT_EQ(bmp.At(30, 15), RGB(255, 255, 0));
    button.DestroyWindow();
}

TEST_F(ControlsPaint, SetImageAndGetImageMessagesAndIcons)
{
    CQVTPButton button;
    ASSERT_TRUE(button.Create(_T(""), WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 60, 30), &m_parent, 10));
    button.m_nFlatStyle = CQVTPButton::BUTTONSTYLE_NOBORDERS;
    // Nothing has been set yet, so there is no image to return.
    EXPECT_EQ(button.SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0);
    HBITMAP hbm = MakeBitmap24(12, 10, RGB(0, 128, 0));
    // BM_SETIMAGE returns the image that was there before, which is none for the first one.
    EXPECT_EQ(button.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hbm), 0);
    EXPECT_EQ(button.m_nImageWidth, 12);
    EXPECT_EQ(button.m_nImageHeight, 10);
    EXPECT_NE(button.SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0);
    BITMAP bm = {};
    // GetObject succeeds only on a live handle, so this shows that the button has not deleted the
    // bitmap. It is deleted right after, and the painting below must then work from the button's
    // own copy.
    EXPECT_TRUE(::GetObject(hbm, sizeof(bm), &bm)) << "the caller's bitmap is not taken";
    ::DeleteObject(hbm);
    {
        Bitmap32 bmp(60, 30);
        button.OnDraw(bmp.pdc(), CRect(0, 0, 60, 30), 0);
        // The 12 x 10 image is centred at x 24 to 36 and y 10 to 20, so (30, 15) lies inside it.
        EXPECT_EQ(bmp.At(30, 15), RGB(0, 128, 0));
    }

    // An icon: a 16 x 16 icon of one colour.
    HBITMAP hColor = MakeBitmap24(16, 16, RGB(0, 0, 200));
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, NULL);
    // TRUE asks for an icon and not a cursor; the hot spot zeros have no effect for an icon.
    ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
    // CreateIconIndirect copies both bitmaps, so they can be deleted at once, before the result is
    // checked.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    ASSERT_TRUE(hIcon != NULL);
    button.SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon);
    // The width goes from 12 to 16: the icon has replaced the bitmap.
    EXPECT_EQ(button.m_nImageWidth, 16);
    {
        Bitmap32 bmp(60, 30);
        button.OnDraw(bmp.pdc(), CRect(0, 0, 60, 30), 0);
        EXPECT_EQ(bmp.At(30, 15), RGB(0, 0, 200));
    }
    // The handle received here is destroyed by the test, and destroying hIcon further down still
    // succeeds, so the two are separate icons.
    HICON hCopy = (HICON)button.SendMessage(BM_GETIMAGE, IMAGE_ICON);
    EXPECT_TRUE(hCopy != NULL);
    if (hCopy != NULL)
        ::DestroyIcon(hCopy);
    EXPECT_TRUE(::DestroyIcon(hIcon)) << "a not-owned icon stays the caller's";
    button.SetImage(0);
    EXPECT_EQ(button.m_nImageWidth, 0) << "a zero id only clears";
    button.DestroyWindow();
}

// A button sized to its content: margins of 10 pixels across and 5 up and down round the
// image and the caption, one more margin between the two (across beside the image, down
// under it); the caption measured in the button's font.
TEST_F(ControlsPaint, SizeToContentLeavesTheMarginsRoundImageAndCaption)
{
    // One font for the buttons and for the measuring, as the expected sizes hold only if both use
    // the same. Declared outside the loop, it outlives the buttons that refer to it.
    CFont font;
    font.CreatePointFont(90, _T("Tahoma"));
    struct
    {
        const char* name;
        LPCTSTR caption;
        int image; // square image size, 0: none
        BOOL top;
        // Total extra pixels, not per side. The 16-pixel image alone gives 16 + 10 = 26 each way;
        // with the caption under it the height is 16 + the text height + 15.
        int extraW, extraH; // besides the image and the caption
    } cases[] = {
        {"caption only", _T("Zero"), 0, FALSE, 20, 10},
        {"image only", _T(""), 16, FALSE, 10, 10},
        {"image left of the caption", _T("Zero"), 16, FALSE, 20, 10},
        {"image only, on top", _T(""), 16, TRUE, 10, 10},
        {"image above the caption", _T("Zero"), 16, TRUE, 20, 15},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CQVTPButton button;
        ASSERT_TRUE(button.Create(c.caption, WS_CHILD | BS_PUSHBUTTON, CRect(5, 5, 45, 25), &m_parent, 11));
        button.SetFont(&font);
        if (c.image > 0)
            button.SetImageFromBitmaps(MakeBitmap24(c.image, c.image, RGB(255, 0, 0)), TRUE);
        button.m_bTopImage = c.top;
        // Stays zero for an empty caption, so that such a button is sized by its image alone.
        CSize sizeText(0, 0);
        {
            CClientDC dc(&button);
            CFont* pOld = dc.SelectObject(&font);
            if (*c.caption != 0)
                sizeText = dc.GetTextExtent(c.caption);
            dc.SelectObject(pOld);
        }
        // With the image on top the wider part sets the width and the heights add up; with the
        // image at the side the widths add up and the taller part sets the height. max<int> is
        // spelled out because the CSize members are LONG and the image size is int.
        const CSize expected =
            c.top ? CSize(std::max<int>(c.image, sizeText.cx) + c.extraW, c.image + sizeText.cy + c.extraH)
                  : CSize(c.image + sizeText.cx + c.extraW, std::max<int>(c.image, sizeText.cy) + c.extraH);
        // With TRUE the button only returns the size. The window must still have its 40 x 20
        // pixels from Create (45 - 5 by 25 - 5), which is checked before the second call resizes
        // it.
        EXPECT_EQ(button.SizeToContent(TRUE), expected);
        CRect rectBefore;
        button.GetWindowRect(rectBefore);
        EXPECT_EQ(rectBefore.Size(), CSize(40, 20)) << "calculated only";
        button.SizeToContent();
        CRect rectAfter;
        button.GetWindowRect(rectAfter);
        EXPECT_EQ(rectAfter.Size(), expected);
        // Resizing keeps the top left corner where it was; the button grows or shrinks to the
        // right and down.
        EXPECT_EQ(rectAfter.TopLeft(), rectBefore.TopLeft());
        button.DestroyWindow();
    }
}

// ---- tooltips -------------------------------------------------------------------------------------

TEST_F(ControlsPaint, TheTooltipIsMadeAgainWithItsTextForTheButtonType)
{
    CQVTPButton button;
    ASSERT_TRUE(button.Create(_T(""), WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 60, 30), &m_parent, 10));
    // Sent before there is a tooltip: the update must not create one.
    button.SendMessage(QVTM_UPDATETOOLTIPS, QVTP_TOOLTIP_TYPE_BUTTON);
    EXPECT_TRUE(button.m_pToolTip == NULL) << "nothing without a tooltip";
    button.SetTooltip(_T("Zero the gauge"));
    ASSERT_TRUE(button.m_pToolTip != NULL);
    // Kept to tell a new tooltip window from the old one.
    const HWND hFirst = button.m_pToolTip->GetSafeHwnd();
    // The parameter is a set of type bits. Without the button's bit the tooltip must stay the same
    // window.
    button.SendMessage(QVTM_UPDATETOOLTIPS, 1); // another tooltip type
    EXPECT_EQ(button.m_pToolTip->GetSafeHwnd(), hFirst);
    // The button's bit together with another one has to count too, so the button must test the bit
    // and not compare the whole value.
    button.SendMessage(QVTM_UPDATETOOLTIPS, QVTP_TOOLTIP_TYPE_BUTTON | 1);
    ASSERT_TRUE(button.m_pToolTip != NULL && button.m_pToolTip->GetSafeHwnd() != NULL);
    EXPECT_NE(button.m_pToolTip->GetSafeHwnd(), hFirst);
    // The first window must be destroyed, not merely replaced.
    EXPECT_FALSE(::IsWindow(hFirst));
    CString strText;
    // The text is looked up for the button as the tool, so the new window must have the button
    // registered again along with its text.
    button.m_pToolTip->GetText(strText, &button);
    EXPECT_EQ(strText, CString(_T("Zero the gauge")));
    button.DestroyWindow();
}

// ---- the draw-on-glass flag -----------------------------------------------------------------------

TEST_F(ControlsPaint, GlassControlsSetTheGlobalFlagAroundTheirThemeCallsOnly)
{
    // The theme is a local object, so the previous one has to be installed again before the test
    // ends.
    CGlassRecordingTheme theme;
    CQVTPVisualManager* pOld = ThemeSwap::Swap(&theme);
    qvtpGlobalData.IsDrawOnGlass = FALSE;

    CQVTPSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD, CRect(0, 0, 16, 30), &m_parent, 11));
    CQVTPProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD, CRect(0, 0, 100, 12), &m_parent, 12));
    CQVTPSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | TBS_HORZ, CRect(0, 0, 100, 30), &m_parent, 13));
    CQVTPScrollBar scroll;
    ASSERT_TRUE(scroll.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 120, 16), &m_parent, 14));
    // A range of 0 to 99 with a page of 20 leaves something to scroll, so the bar has a thumb to
    // draw.
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 30};
    scroll.SetScrollInfo(&si, FALSE);
    CQVTPComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &m_parent, 15));
    combo.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);

    // Calls the drawing functions directly, as the window is hidden and gets no paint messages to
    // rely on. The order gives the index in Seen: 0 spin, 1 progress, 2 slider, 3 scroll bar, 4
    // combo.
    auto paintAll = [&]() {
        Bitmap32 bmp(120, 40);
        spin.OnDraw(bmp.pdc());
        progress.OnDraw(bmp.pdc());
        slider.OnDraw(bmp.pdc());
        scroll.DrawScrollBar(bmp.pdc());
        combo.OnDrawCombo(bmp.pdc(), FALSE);
    };
    paintAll();
    // Exactly one recorded call per control. A control that skipped its theme call, or made it
    // twice, would shift the indexes and is caught here first.
    ASSERT_EQ(theme.Seen.size(), 5u);
    for (size_t i = 0; i < theme.Seen.size(); i++)
        EXPECT_FALSE(theme.Seen[i]) << "not on glass: painter " << i;

    for (CWnd* p : std::vector<CWnd*>{&spin, &progress, &slider, &scroll, &combo})
        p->SendMessage(QVTM_ONSETCONTROLAERO, TRUE);
    // Drops the entries of the first round, so that the count of five holds for the second one
    // alone.
    theme.Seen.clear();
    paintAll();
    ASSERT_EQ(theme.Seen.size(), 5u);
    for (size_t i = 0; i < theme.Seen.size(); i++)
        EXPECT_TRUE(theme.Seen[i]) << "on glass: painter " << i;
    // The flag is shared by all painters, so a control that left it set would make the next one
    // paint as if on glass.
    EXPECT_FALSE(qvtpGlobalData.IsDrawOnGlass) << "given back after each paint";

    for (CWnd* p : std::vector<CWnd*>{&spin, &progress, &slider, &scroll, &combo})
        p->DestroyWindow();
    ThemeSwap::Swap(pOld);
}

// ---- the edit's browse images ---------------------------------------------------------------------

TEST_F(ControlsPaint, BrowseImagesOfEachModeInBothDepths)
{
    // Both values are global and outlive the test, so they are saved here and written back at the
    // end.
    const int bppSaved = qvtpGlobalData.BitsPerPixel;
    const BOOL bHighSaved = qvtpGlobalData.UseHighColorImages;
    qvtpGlobalData.UseHighColorImages = TRUE;
    struct Case
    {
        int bpp;
        COLORREF fileLines;  // the text lines of the file image
        // The two images share neither colour, and the colours also differ between the depths, so
        // a match identifies both the image and the depth it was made for.
        COLORREF folderFill; // the folder's body
    } cases[] = {{32, RGB(64, 96, 160), RGB(240, 196, 64)}, {8, RGB(0, 0, 128), RGB(255, 255, 0)}};
    for (const Case& c : cases)
    {
        // Set before the edit is created, so that its images are chosen for this depth. The edit
        // is a new one in each round for the same reason.
        qvtpGlobalData.BitsPerPixel = c.bpp;
        CQVTPEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_BORDER, CRect(0, 0, 120, 22), &m_parent, 16));
        edit.EnableFileBrowseButton();
        ASSERT_EQ(edit.m_ImageBrowse.GetCount(), 3) << "folder, file, calculator";
        EXPECT_EQ(edit.m_ImageBrowse.GetImageSize(), CSize(16, 15));
        {
            Bitmap32 bmp(24, 22);
            edit.OnDrawBrowseButton(bmp.pdc(), CRect(0, 0, 24, 22), FALSE, FALSE);
            // A lower limit instead of an exact count: it proves that the image is there without
            // tying the test to its precise shape.
            EXPECT_GT(bmp.Count(c.fileLines), 10) << c.bpp << " bits: file image";
            EXPECT_EQ(bmp.Count(RGB(255, 0, 255)), 0) << "magenta is transparent";
        }
        edit.EnableFolderBrowseButton();
        {
            Bitmap32 bmp(24, 22);
            edit.OnDrawBrowseButton(bmp.pdc(), CRect(0, 0, 24, 22), FALSE, FALSE);
            EXPECT_GT(bmp.Count(c.folderFill), 20) << c.bpp << " bits: folder image";
            // Switching the mode must replace the file image; none of its line colour may be left
            // in the button.
            EXPECT_EQ(bmp.Count(c.fileLines, CRect(0, 0, 24, 22)), 0);
        }
        edit.DestroyWindow();
    }
    qvtpGlobalData.BitsPerPixel = bppSaved;
    qvtpGlobalData.UseHighColorImages = bHighSaved;
}

TEST_F(ControlsPaint, APrintedEditShowsItsThemedBorderAndBrowseButton)
{
    const BOOL bHighSaved = qvtpGlobalData.UseHighColorImages;
    qvtpGlobalData.UseHighColorImages = TRUE;
    CQVTPEdit edit;
    // As a dialog makes a bordered edit.
    ASSERT_TRUE(
        edit.CreateEx(WS_EX_CLIENTEDGE, _T("EDIT"), _T(""), WS_CHILD, CRect(0, 0, 120, 22), &m_parent, 17));
    // Switches the edit to the themed look; the border colours checked below are the theme's.
    edit.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    edit.EnableFileBrowseButton();
    Bitmap32 bmp(120, 22);
    // WM_PRINT paints into the given DC, which works for a hidden window. PRF_NONCLIENT is needed
    // for the border, which lies outside the client area.
    edit.SendMessage(WM_PRINT, (WPARAM)bmp.pdc()->GetSafeHdc(), PRF_NONCLIENT | PRF_CLIENT);
    // Left edge at half height in the dark shadow, right edge in the light colour: the border
    // looks sunken.
    EXPECT_EQ(bmp.At(0, 11), qvtpGlobalData.ColorBarDkShadow) << "the theme's border";
    EXPECT_EQ(bmp.At(119, 11), qvtpGlobalData.ColorBarLight);
    // Only the 30 rightmost columns count. The colour is the one the 32-bit images have in the
    // test above; this test does not set BitsPerPixel, so it goes by the depth of the display.
    const int nFileLines = bmp.Count(RGB(64, 96, 160), CRect(90, 0, 120, 22));
    EXPECT_GT(nFileLines, 10) << "the file image on the right";
    edit.DestroyWindow();
    qvtpGlobalData.UseHighColorImages = bHighSaved;
}

// ---- the station's dark theme ---------------------------------------------------------------------

namespace
{
// The station's start-up order: the dark style first, then the theme class.
class DarkControls : public ControlsPaint
{
protected:
    void SetUp() override
    {
        ControlsPaint::SetUp();
        // Takes the current theme out without deleting it, so the calls below start with none
        // installed; TearDown puts it back.
        m_pOld = ThemeSwap::Swap(NULL);
        CQVTPVisualManagerVS2012::SetStyle(1);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
        // Fetches the instance and makes sure it is of the dark theme's class, since the colours
        // expected by the tests belong to that theme.
        ASSERT_TRUE(CQVTPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerVS2012)));
    }
    void TearDown() override
    {
        // Undoes SetUp step by step: first the dark theme goes, then the registered class and the
        // style, so that later tests do not get it again.
        delete CQVTPVisualManager::GetInstance();
        CQVTPVisualManager::qvtpVisualManagerClass = NULL;
        CQVTPVisualManagerVS2012::Style = 0;
        // The global colours still hold the dark values at this point. They are read from the
        // system again, and then the previous theme, once it is back in place, may adjust them.
        qvtpGlobalData.ReloadSysColors();
        ThemeSwap::Swap(m_pOld);
        if (m_pOld != NULL)
            m_pOld->OnUpdateSystemColors();
        ControlsPaint::TearDown();
    }
    // NULL when no theme was installed before the test, hence the check in TearDown.
    CQVTPVisualManager* m_pOld = nullptr;
};

// Dark bar colours: dark shadow (190, 190, 190), shadow (120, 120, 120), highlight
// (104, 104, 104); the strong accent is the blue accent (0, 122, 204) x 1.4, capped.
const COLORREF kDarkShadow = RGB(190, 190, 190);
const COLORREF kShadow = RGB(120, 120, 120);
// By channel: 0 stays 0, 122 x 1.4 = 170.8 is cut to 170, and 204 x 1.4 = 285.6 is capped at 255.
const COLORREF kStrongAccent = RGB(0, 170, 255);
} // namespace

TEST_F(DarkControls, PushButtonsFramedInDarkShadowAndTheDefaultOneInTheStrongAccent)
{
    struct Case
    {
        DWORD style;
        COLORREF frame;
    } cases[] = {{BS_PUSHBUTTON, kDarkShadow}, {BS_DEFPUSHBUTTON, kStrongAccent}};
    for (const Case& c : cases)
    {
        CQVTPButton button;
        ASSERT_TRUE(button.Create(_T("OK"), WS_CHILD | c.style, CRect(0, 0, 70, 24), &m_parent, 20));
        button.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
        Bitmap32 bmp(70, 24);
        button.OnDraw(bmp.pdc(), CRect(0, 0, 70, 24), 0);
        // The frame is sampled in the middle of the left, top and right edges; x = 69 is the last
        // column of a button 70 wide. The caption does not reach any of these points.
        EXPECT_EQ(bmp.At(0, 12), c.frame) << c.style;
        EXPECT_EQ(bmp.At(35, 0), c.frame) << c.style;
        EXPECT_EQ(bmp.At(69, 12), c.frame) << c.style;
        // Five pixels in, the colour must be another one, so a button filled entirely with the
        // frame colour would fail.
        EXPECT_NE(bmp.At(5, 12), c.frame) << c.style << ": filled inside";
        button.DestroyWindow();
    }
}

// The station's look draws no focus rectangle on a push button in its mode: painted with and
// without the focus state, the button is the same to the pixel. A check box still frames its
// caption when focused.
TEST_F(DarkControls, FocusedPushButtonsShowNoFocusRectangleCheckBoxesFrameTheirCaption)
{
    struct Case
    {
        DWORD style;
        bool framed;
    } cases[] = {{BS_PUSHBUTTON, false}, {BS_DEFPUSHBUTTON, false}, {BS_AUTOCHECKBOX, true}};
    for (const Case& c : cases)
    {
        CQVTPButton button;
        ASSERT_TRUE(button.Create(_T("OK"), WS_CHILD | c.style, CRect(0, 0, 70, 24), &m_parent, 21));
        button.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
        // Both bitmaps start with the same fill, so pixels that neither painting touches compare
        // as equal.
        Bitmap32 plain(70, 24), focused(70, 24);
        button.OnDraw(plain.pdc(), CRect(0, 0, 70, 24), 0);
        button.OnDraw(focused.pdc(), CRect(0, 0, 70, 24), ODS_FOCUS);
        int nDiffer = 0;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 70; x++)
                nDiffer += plain.At(x, y) != focused.At(x, y) ? 1 : 0;
        // One check for both outcomes: a push button must have no differing pixel at all, the
        // check box at least one.
        EXPECT_EQ(c.framed, nDiffer > 0) << c.style << ": " << nDiffer << " pixels differ";
        button.DestroyWindow();
    }
}

TEST_F(DarkControls, CheckBoxSliderAndScrollThumbInTheDarkColours)
{
    CQVTPButton check;
    ASSERT_TRUE(check.Create(_T("Alarm"), WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 100, 20), &m_parent, 21));
    check.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    {
        Bitmap32 bmp(100, 20);
        check.OnDraw(bmp.pdc(), CRect(0, 0, 100, 20), 0);
        CSize size;
        CQVTPVisualManager::GetInstance()->GetCheckRadioDefaultSize(size);
        // Counts only the columns of the box, without the caption. The limit is about two sides of
        // the frame, each allowed 3 pixels less: a box 13 wide needs at least 2 * 10 = 20.
        EXPECT_GE(bmp.Count(kDarkShadow, CRect(0, 0, size.cx, 20)), 2 * (size.cx - 3)) << "the box frame";
    }
    check.DestroyWindow();

    CQVTPSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | TBS_HORZ | TBS_NOTICKS, CRect(0, 0, 120, 30), &m_parent, 22));
    {
        Bitmap32 bmp(120, 30);
        slider.OnDraw(bmp.pdc());
        CRect rectChannel;
        // The slider is asked for its channel, so the test does not depend on where a
        // 30-pixel-high slider puts it.
        slider.SendMessage(TBM_GETCHANNELRECT, 0, (LPARAM)&rectChannel);
        // Half the width is enough, as the thumb may cover part of the line.
        EXPECT_GT(bmp.Count(kDarkShadow, rectChannel), rectChannel.Width() / 2) << "the channel line";
    }
    slider.DestroyWindow();

    CQVTPScrollBar scroll;
    ASSERT_TRUE(scroll.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 160, 17), &m_parent, 23));
    // Position 0 puts the thumb at the start of its track, directly after the left arrow button,
    // where the sample is taken.
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 25, 0};
    scroll.SetScrollInfo(&si, FALSE);
    {
        Bitmap32 bmp(160, 17);
        scroll.DrawScrollBar(bmp.pdc());
        // The thumb starts after the first arrow button, shrunk by 4 across the bar.
        const int xThumb = ::GetSystemMetrics(SM_CXHSCROLL) + 4;
        // With arrow buttons 17 wide the sample is at x = 21; y = 8 is the middle row of the
        // 17-pixel bar.
        EXPECT_EQ(bmp.At(xThumb, 8), kShadow) << "an idle thumb";
        // Row 1 lies in the 4-pixel strip (rows 0 to 3) left free above the thumb, so the thumb's
        // colour must not appear there.
        EXPECT_NE(bmp.At(xThumb, 1), kShadow) << "4 pixels in from the edge";
    }
    scroll.DestroyWindow();
}
