// The application menu's search (what it finds, how its results are laid out and walked with
// the keys), the search box's clear button image, and the backstage watermark following the
// theme.
#include "ribbon_elements_bar.h"
#include "ribbon_fixture.h"

#include "QVTPGlobalData.h"
#include "QVTPRibbonEditCtrl.h"

namespace
{
// Paints a button window's face into a 24-bit bitmap of its client size, as the system
// does when it asks the button to draw itself.
std::vector<COLORREF> PaintButton(CQVTPButton& button, CSize& size)
{
    CRect rect;
    button.GetClientRect(rect);
    size = rect.Size();
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = size.cx;
    bi.bmiHeader.biHeight = -size.cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = dc.SelectObject(hbm);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = button.GetSafeHwnd();
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = rect;
    button.DrawItem(&dis);
    ::GdiFlush();
    std::vector<COLORREF> pixels;
    const DWORD* p = static_cast<const DWORD*>(pBits);
    for (int i = 0; i < size.cx * size.cy; i++)
        pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    dc.SelectObject(hOld);
    ::DeleteObject(hbm);
    return pixels;
}
} // namespace

// ---- the search box's clear button ------------------------------------------------------------

class ClearButtonTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        m_nBits = qvtpGlobalData.BitsPerPixel;
        ASSERT_TRUE(m_bar.CreateHidden());
    }
    void TearDown() override
    {
        delete m_pEdit;
        m_bar.DestroyWindow();
        qvtpGlobalData.BitsPerPixel = m_nBits;
        RibbonTest::TearDown();
    }
    ListRibbonBar m_bar;
    CQVTPRibbonEdit* m_pEdit = NULL;
    int m_nBits = 0;
};

TEST_F(ClearButtonTest, TheCrossIsDrawnOnTheButtonFaceWithoutItsKeyColourInBothDepths)
{
    // 16 colours take the 4-bit image, 16 bits and more the 24-bit one. The 4-bit cross is the
    // standard dark grey, which loading turns into the system's shadow colour.
    const struct
    {
        int nBits;
        COLORREF clrInk;
    } cases[] = {{4, ::GetSysColor(COLOR_BTNSHADOW)}, {24, RGB(96, 96, 96)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nBits);
        qvtpGlobalData.BitsPerPixel = c.nBits;
        delete m_pEdit;
        m_pEdit = new CQVTPRibbonEdit(3101, 100);
        m_bar.Add(m_pEdit);
        m_pEdit->EnableSearchMode(TRUE, _T("Search"));
        m_pEdit->m_rect = CRect(0, 0, 200, 22);
        m_pEdit->OnAfterChangeRect(&m_dc);
        CQVTPClearButton* pClear = m_pEdit->GetClearButton();
        ASSERT_NE(pClear->GetSafeHwnd(), (HWND)NULL);
        ASSERT_EQ(pClear->m_nImageWidth, 16);

        CSize size;
        const std::vector<COLORREF> pixels = PaintButton(*pClear, size);
        ASSERT_EQ(size, CSize(20, 20));
        // The 16 x 16 image sits in the middle of the 20 x 20 face: its corner keeps the face
        // the theme painted, its centre is the cross.
        const COLORREF clrFace = qvtpGlobalData.ColorBtnFace;
        EXPECT_EQ(pixels[2 * 20 + 2], clrFace);
        EXPECT_EQ(pixels[17 * 20 + 17], clrFace);
        EXPECT_EQ(pixels[(2 + 7) * 20 + (2 + 7)], c.clrInk);
        for (int i = 0; i < (int)pixels.size(); i++)
            ASSERT_NE(pixels[i], RGB(255, 0, 255)) << "magenta at " << i % 20 << ", " << i / 20;
    }
}
