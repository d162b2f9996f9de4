// The backstage pages' watermark following the theme: the key colour takes the colour the
// theme gives the application button, and the page draws the plain picture again under a
// theme without one.
#include "frames_fixture.h"

#include "QVTPDialog.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRibbonBar.h"
#include "QVTPVisualManager.h"

namespace
{
using qvtp_frames_test::FrameTest;

const UINT kOwnPage = 17381;   // the fixture page of the backstage resources
const UINT kWatermark = 17380; // 96 x 96, rings of blue-grey on magenta
const COLORREF kTheme = RGB(200, 40, 40);

// A theme that colours the application button (and so the watermarks).
class ColouredTheme : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(ColouredTheme)
public:
    ColouredTheme() { RibbonMainButtonColor = kTheme; }
};
IMPLEMENT_DYNCREATE(ColouredTheme, CQVTPVisualManager)

// The page's picture, which the dialog keeps for its painting.
struct PageImage : CQVTPDialog
{
    using CQVTPDialog::m_pBackstageImages;
};

COLORREF PixelOf(CQVTPToolBarImages& images, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), images.GetImageWell());
    const COLORREF clr = dc.GetPixel(x, y);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return clr;
}

class WatermarkThemeTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        m_pFrame->m_bAutoMenuEnable = FALSE;
        m_pRibbon = new CQVTPRibbonBar;
        ASSERT_TRUE(m_pRibbon->Create(m_pFrame));
        m_pFrame->AddControlBar(m_pRibbon);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        if (m_hView != NULL && ::IsWindow(m_hView))
            ::DestroyWindow(m_hView);
        FrameTest::TearDown();
        delete m_pRibbon;
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    }

    // A view over the panel, laid out over its client area: the form of its first item, whose
    // page is then made (null when the view failed).
    CQVTPRibbonBackstageViewItemForm* OpenView()
    {
        for (int i = 0; i < m_panel.GetElementCount(); i++)
            m_panel.GetElement(i)->SetParentRibbonBar(m_pRibbon);
        CQVTPRibbonBackstageView* pView = new CQVTPRibbonBackstageView(m_pRibbon, &m_panel);
        if (!pView->Create())
            return NULL;
        m_hView = pView->GetSafeHwnd();
        CRect rect;
        pView->GetClientRect(rect);
        CClientDC dc(pView);
        pView->GetBackstagePanel()->Reposition(&dc, rect);
        return CQVTPRibbonBackstageViewPanel::GetForm(pView->GetBackstagePanel()->GetElement(0));
    }

    CQVTPRibbonBar* m_pRibbon = NULL;
    CQVTPRibbonBackstageViewPanel m_panel;
    HWND m_hView = NULL;
};
} // namespace

TEST_F(WatermarkThemeTest, AThemeChangeRecoloursTheKeyOfAnOpenPagesWatermark)
{
    // The innermost ring of the coil: shade 200 of the fixture art, (190, 195, 200).
    const COLORREF clrKey = RGB(190, 195, 200);
    CQVTPRibbonBackstageViewItemForm* pForm = m_panel.AddView(0xE201, _T("Mill"), kOwnPage, NULL, CSize(96, 96));
    pForm->SetWatermarkImage(kWatermark, clrKey);
    ASSERT_EQ(PixelOf(pForm->GetWatermark(), 67, 47), clrKey);
    // The plain theme has no colour for it.
    EXPECT_EQ(pForm->GetColoredWatermark().GetCount(), 0);

    CQVTPRibbonBackstageViewItemForm* pShown = OpenView();
    ASSERT_NE(pShown, (CQVTPRibbonBackstageViewItemForm*)NULL);
    CQVTPDialog* pPage = pShown->GetPage();
    ASSERT_NE(pPage, (CQVTPDialog*)NULL);
    CQVTPToolBarImages* CQVTPDialog::*pDrawn = &PageImage::m_pBackstageImages;
    EXPECT_EQ(pPage->*pDrawn, &pShown->GetWatermark());

    // A theme with a colour: only the key's pixels take it, the page draws the coloured copy.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(ColouredTheme));
    ASSERT_EQ(pShown->GetColoredWatermark().GetCount(), 1);
    const struct
    {
        int x, y;
        COLORREF clr;
    } pixels[] = {
        {67, 47, kTheme},               // the key
        {78, 47, RGB(187, 202, 212)},   // a ring further out: another shade, kept
        {0, 0, RGB(255, 0, 255)},       // the transparent background
    };
    for (const auto& px : pixels)
        EXPECT_EQ(PixelOf(pShown->GetColoredWatermark(), px.x, px.y), px.clr) << px.x << ", " << px.y;
    EXPECT_EQ(PixelOf(pShown->GetWatermark(), 67, 47), clrKey);
    EXPECT_EQ(pPage->*pDrawn, &pShown->GetColoredWatermark());

    // Back to a theme without a colour: the plain picture again.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    EXPECT_EQ(pShown->GetColoredWatermark().GetCount(), 0);
    EXPECT_EQ(pPage->*pDrawn, &pShown->GetWatermark());
}

TEST_F(WatermarkThemeTest, AViewOpenedAfterAThemeChangeShowsTheNewColour)
{
    // Coloured under one theme; the theme changes while no view is open.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(ColouredTheme));
    const COLORREF clrKey = RGB(190, 195, 200);
    CQVTPRibbonBackstageViewItemForm* pForm = m_panel.AddView(0xE201, _T("Mill"), kOwnPage, NULL, CSize(96, 96));
    pForm->SetWatermarkImage(kWatermark, clrKey);
    ASSERT_EQ(PixelOf(pForm->GetColoredWatermark(), 67, 47), kTheme);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));

    CQVTPRibbonBackstageViewItemForm* pShown = OpenView();
    ASSERT_NE(pShown, (CQVTPRibbonBackstageViewItemForm*)NULL);
    ASSERT_NE(pShown->GetPage(), (CQVTPDialog*)NULL);
    // The page shows the plain picture of the theme in force, not the old colour.
    CQVTPToolBarImages* CQVTPDialog::*pDrawn = &PageImage::m_pBackstageImages;
    EXPECT_EQ(pShown->GetColoredWatermark().GetCount(), 0);
    EXPECT_EQ(pShown->GetPage()->*pDrawn, &pShown->GetWatermark());
}
