// Choosing a style: resource names, the style statics, SetStyle with and without an Office 2007
// instance, the module switch, forgetting a style, power resume and the instance's end.
#include "styles_fixture.h"

TEST_F(StylesTest, StyleNumbersNameTheirDocuments)
{
    const struct
    {
        int style;
        LPCTSTR name;
    } rows[] = {{0, _T("BLUE_IDX_QVT_OFFICE2007_STYLE")},
                {1, _T("BLACK_IDX_QVT_OFFICE2007_STYLE")},
                {2, _T("AQUA_IDX_QVT_OFFICE2007_STYLE")},
                {3, _T("SILVER_IDX_QVT_OFFICE2007_STYLE")},
                {7, _T("IDX_QVT_OFFICE2007_STYLE")},
                {-1, _T("IDX_QVT_OFFICE2007_STYLE")}};
    for (const auto& r : rows)
        EXPECT_EQ(CQVTPVisualManager2007::GetStyleResourceName(r.style), CString(r.name)) << r.style;
}

TEST_F(StylesTest, SetStyleWithoutAnOffice2007InstanceOnlyStores)
{
    // The running theme is the base look: nothing is looked up, even for a style without a document.
    for (int style : {0, 7, 3})
    {
        EXPECT_TRUE(CQVTPVisualManager2007::SetStyle(style));
        EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), style);
        EXPECT_EQ(CQVTPVisualManager2007::GetStyleModule(), (HINSTANCE)NULL);
    }
}

TEST_F(StylesTest, InstallingLoadsTheChosenStyle)
{
    CQVTPVisualManager2007* p = Install(2);
    EXPECT_TRUE(p->StyleLoaded);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), 2);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyleModule(), AfxGetResourceHandle());
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("AQUA_")));
    EXPECT_EQ(CQVTPVisualManager2007::MakeResourceID(_T("TB_BTN")), CString(_T("AQUA_TB_BTN")));
    EXPECT_EQ(p->StyleType, 20); // TYPE 2 of the generated documents
    // The aqua toolbar text of the generated palette.
    EXPECT_EQ(p->ColorToolBarText, RGB(20, 80, 76));
}

TEST_F(StylesTest, SetStyleWithAnInstance)
{
    CQVTPVisualManager2007* p = Install(2);
    // The same style with the module set: nothing reloads (a mark left in a field survives).
    p->StyleType = 99;
    EXPECT_TRUE(CQVTPVisualManager2007::SetStyle(2));
    EXPECT_EQ(p->StyleType, 99);

    // Another style reloads at once.
    EXPECT_TRUE(CQVTPVisualManager2007::SetStyle(1));
    EXPECT_EQ(p->StyleType, 20);
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("BLACK_")));
    EXPECT_EQ(p->ColorToolBarText, RGB(255, 255, 255));

    // 7 names the bare document, which no module holds: nothing changes.
    EXPECT_FALSE(CQVTPVisualManager2007::SetStyle(7));
    EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), 1);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyleModule(), AfxGetResourceHandle());
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("BLACK_")));
    EXPECT_TRUE(p->StyleLoaded);
}

TEST_F(StylesTest, ResourceHandleSwitchReloadsAndCleanStyleForgets)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    // A module without style documents: the reload finds nothing and falls back.
    HINSTANCE hKernel = ::GetModuleHandle(_T("kernel32.dll"));
    CQVTPVisualManager2007::SetResourceHandle(hKernel);
    EXPECT_FALSE(p->StyleLoaded);
    CQVTPVisualManager2007::SetResourceHandle(AfxGetResourceHandle());
    EXPECT_TRUE(p->StyleLoaded);

    CQVTPVisualManager2007::CleanStyle();
    EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), 0);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyleModule(), (HINSTANCE)NULL);
    EXPECT_EQ(CQVTPVisualManager2007::MakeResourceID(_T("TB_BTN")), CString(_T("TB_BTN")));
}

TEST_F(StylesTest, PowerResumeFindsTheStyleAgain)
{
    CQVTPVisualManager2007* p = Install(3);
    p->StyleType = 99;
    qvtpGlobalData.RebindAfterResume();
    EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), 3);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyleModule(), AfxGetResourceHandle());
    EXPECT_EQ(p->StyleType, 20); // reloaded
    EXPECT_TRUE(p->StyleLoaded);
}

TEST_F(StylesTest, DestroyingTheInstanceKeepsTheStyleNumberOnly)
{
    Install(1);
    CQVTPVisualManager::SetDefaultManager(NULL); // deletes the Office 2007 instance
    EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), 1);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyleModule(), (HINSTANCE)NULL);
    EXPECT_TRUE(CQVTPVisualManager2007::GetIdPrefix().IsEmpty());
    // The next instance finds its style again by itself.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
    CQVTPVisualManager2007* p = (CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance();
    EXPECT_TRUE(p->StyleLoaded);
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("BLACK_")));
}

TEST_F(StylesTest, LowColourAndHighContrastLoadNothing)
{
    const struct
    {
        const char* name;
        int bpp;
        BOOL black, white;
    } rows[] = {{"256 colours", 8, FALSE, FALSE}, {"black contrast", 32, TRUE, FALSE}, {"white contrast", 32, FALSE, TRUE}};
    CQVTPVisualManager2007* p = Install(0);
    for (const auto& r : rows)
    {
        qvtpGlobalData.BitsPerPixel = r.bpp;
        qvtpGlobalData.IsBlackHighContrast = r.black;
        qvtpGlobalData.IsWhiteHighContrast = r.white;
        p->OnUpdateSystemColors();
        EXPECT_FALSE(p->StyleLoaded) << r.name;
        EXPECT_FALSE(p->CtrlToolBarBtn.GetImages().GetImageWell() != NULL) << r.name;
    }
    qvtpGlobalData.BitsPerPixel = 32;
    qvtpGlobalData.IsBlackHighContrast = qvtpGlobalData.IsWhiteHighContrast = FALSE;
    p->OnUpdateSystemColors();
    EXPECT_TRUE(p->StyleLoaded);
}

// Every generated style loads and fills every renderer and strip the Office 2007 readers name.
TEST_F(StylesTest, EveryGeneratedStyleFillsEveryStyleItem)
{
    for (int style = 0; style < 4; style++)
    {
        CQVTPVisualManager2007* p = Install(style);
        ASSERT_TRUE(p->StyleLoaded) << style;
        ExpectEveryStyleItemFilled(p, std::to_string(style).c_str());
        CQVTPVisualManager::SetDefaultManager(NULL);
    }
}
