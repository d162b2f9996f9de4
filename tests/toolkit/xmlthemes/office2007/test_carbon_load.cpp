// The Carbon look's load: the Office 2007 Black style first, the Carbon document over it, the
// Office 2007 style selection put back afterwards, and the failure exits. The generated styles
// are in the test program; two small style modules beside it hold Black without Carbon, and
// Black with a Carbon document of VERSION 2010.
#include "styles_fixture.h"

#include "QVTPVisualManagerCarbon.h"

#include <string>

namespace {

const COLORREF kUnset = (COLORREF)-1;

class CarbonLoadTest : public StylesTest
{
protected:
    void SetUp() override
    {
        StylesTest::SetUp();
        m_bpp = qvtpGlobalData.BitsPerPixel;
    }
    void TearDown() override
    {
        CQVTPVisualManager::SetDefaultManager(NULL);
        qvtpGlobalData.BitsPerPixel = m_bpp;
        StylesTest::TearDown();
    }
    static CQVTPVisualManagerCarbon* InstallCarbon()
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
        return (CQVTPVisualManagerCarbon*)CQVTPVisualManager::GetInstance();
    }
    static int CarbonCodeOf(const wchar_t* name) { return CodeOf(kStyleCodes_carbon, name); }
    // The code and state of the image a renderer draws at the centre of a 40 x 40 surface.
    static COLORREF CentreOf(CQVTPControlRenderer& ctrl, int nState)
    {
        Surface s(40, 40);
        ctrl.Draw(s.DC(), CRect(0, 0, 40, 40), nState);
        return s.At(20, 20);
    }
    int m_bpp = 32;
};

} // namespace

TEST_F(CarbonLoadTest, StyleNameAndSelection)
{
    EXPECT_EQ(CQVTPVisualManagerCarbon::GetStyleResourceName(), CString(_T("CARBON_IDX_QVT_STYLE")));
    {
        // A module without the document: FALSE, and the family's module stays unset.
        ResourceModuleScope module(::GetModuleHandle(_T("kernel32.dll")));
        EXPECT_FALSE(CQVTPVisualManagerCarbon::SetStyle());
        EXPECT_TRUE(CQVTPVisualManager2007::GetStyleModule() == NULL);
    }
    EXPECT_TRUE(CQVTPVisualManagerCarbon::SetStyle());
    EXPECT_TRUE(CQVTPVisualManager2007::GetStyleModule() == AfxGetResourceHandle());
}

// The generated Carbon style over the generated Black one: Carbon's own items come from the
// Carbon document, what it does not read stays Black's, and the Office 2007 style number is
// the one selected before.
TEST_F(CarbonLoadTest, LoadsBlackThenCarbon)
{
    CQVTPVisualManager2007::SetStyle(2); // no Office 2007 instance: only stored
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    ASSERT_TRUE(p->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerCarbon)));
    EXPECT_TRUE(p->StyleLoaded);
    EXPECT_FALSE(p->IsLoadingStyle);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), 2);
    EXPECT_EQ(p->StyleType, 20); // TYPE 2 of the Carbon document

    // Style copies as the generated Carbon document gives them.
    EXPECT_EQ(p->StyleColorBarFace, RGB(58, 60, 64));
    EXPECT_EQ(p->StyleColorMenuGutterLight, RGB(58, 60, 64));
    EXPECT_EQ(p->StyleColorMenuGutterDark, RGB(38, 40, 43));
    EXPECT_EQ(p->StyleColorToolBarSeparatorDark, RGB(22, 23, 25));
    EXPECT_EQ(p->StyleColorTab3D[3], RGB(22, 23, 25));
    EXPECT_EQ(p->ColorLinkText, RGB(96, 160, 224));
    EXPECT_EQ(p->ColorToolBarText, RGB(228, 230, 234)); // read directly, not linked
    EXPECT_TRUE(p->HasToolTipSettings == FALSE);

    // Images: Carbon's own, with the small-size suffix where the reader adds it, and Black's
    // where Carbon reads nothing (the default ribbon button).
    const struct
    {
        const char* field;
        CQVTPControlRenderer* ctrl;
        const wchar_t* image;
    } carbonImages[] = {
        {"CtrlMainBorderLeft", &p->CtrlMainBorderLeft, L"MAINBRD_L"},
        {"CtrlMiniBorderCaption", &p->CtrlMiniBorderCaption, L"MINIBRD_CAPTION"},
        {"CtrlMiniSysBtn", &p->CtrlMiniSysBtn, L"MINI_SYS_BTN"},
        {"CtrlSysBtnBackHot[0]", &p->CtrlSysBtnBackHot[0], L"SYS_BTN_BACK_H"},
        {"CtrlSysBtnBackHot[1]", &p->CtrlSysBtnBackHot[1], L"SYS_BTN_BACK_H"},
        {"CtrlSysBtnBackCloseLive[1]", &p->CtrlSysBtnBackCloseLive[1], L"SYS_BTN_BACK_C_S"},
        {"CtrlSysBtnBackCloseHot[1]", &p->CtrlSysBtnBackCloseHot[1], L"SYS_BTN_BACK_C_H_S"},
        {"CtrlToolBarBtn", &p->CtrlToolBarBtn, L"TB_BTN"},
        {"CtrlRibbonBtnPush", &p->CtrlRibbonBtnPush, L"RB_BTN_PUSH"},
    };
    for (const auto& c : carbonImages)
    {
        ASSERT_NE(CarbonCodeOf(c.image), 0) << c.field;
        EXPECT_EQ(CodeIn(CentreOf(*c.ctrl, 0)), CarbonCodeOf(c.image)) << c.field;
    }
    EXPECT_EQ(CodeIn(CentreOf(p->CtrlRibbonBtnDefault, 1)), CodeOf(L"RB_BTN_DEF"));
    EXPECT_NE(CodeOf(L"RB_BTN_DEF"), CarbonCodeOf(L"RB_BTN_DEF"));
    EXPECT_TRUE(p->CtrlOutlookBarBack.GetImages().GetImageWell() == NULL); // Black's, emptied
}

// Below 16 bits per pixel no style loads, and a failing load leaves no loading flag behind:
// with the style module at hand, the next colour change loads.
TEST_F(CarbonLoadTest, FailedLoadsChangeNothingAndTheNextChangeTriesAgain)
{
    {
        ResourceModuleScope module(::GetModuleHandle(_T("kernel32.dll"))); // no Black document
        CQVTPVisualManager2007::SetStyle(3);
        CQVTPVisualManagerCarbon* p = InstallCarbon();
        EXPECT_FALSE(p->StyleLoaded);
        EXPECT_FALSE(p->IsLoadingStyle);
        EXPECT_EQ(p->StyleColorBarFace, kUnset);
        EXPECT_TRUE(p->CtrlToolBarBtn.GetImages().GetImageWell() == NULL);
        EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), 3);
    }
    CQVTPVisualManagerCarbon* p = (CQVTPVisualManagerCarbon*)CQVTPVisualManager::GetInstance();
    p->OnUpdateSystemColors();
    EXPECT_TRUE(p->StyleLoaded);
    EXPECT_EQ(p->StyleColorBarFace, RGB(58, 60, 64));

    qvtpGlobalData.BitsPerPixel = 8;
    p->OnUpdateSystemColors();
    EXPECT_FALSE(p->StyleLoaded);
    EXPECT_FALSE(p->IsLoadingStyle);
    EXPECT_EQ(p->StyleColorBarFace, kUnset); // released through the Carbon release
}

TEST_F(CarbonLoadTest, BlackWithoutCarbonKeepsTheBlackLook)
{
    StyleModule module(_T("carbon_black_only.dll"));
    ASSERT_TRUE(module.Get() != NULL);
    ResourceModuleScope scope(module.Get());
    CQVTPVisualManager2007::SetStyle(3); // silver, which this module does not hold
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    EXPECT_TRUE(p->StyleLoaded); // by the Black document
    EXPECT_FALSE(p->IsLoadingStyle);
    EXPECT_EQ(qvtpGlobalData.ColorBarText, RGB(9, 8, 7));
    EXPECT_EQ(p->StyleType, 10); // the Black document's TYPE 1
    EXPECT_EQ(p->StyleColorBarFace, kUnset);
    EXPECT_EQ(CQVTPVisualManager2007::GetStyle(), 3);
    CQVTPVisualManager::SetDefaultManager(NULL); // before the module goes
}

TEST_F(CarbonLoadTest, CarbonDocumentOfAnotherVersionAfterAGoodBlackLoad)
{
    StyleModule module(_T("carbon_number2010.dll"));
    ASSERT_TRUE(module.Get() != NULL);
    ResourceModuleScope scope(module.Get());
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    EXPECT_TRUE(p->StyleLoaded);
    EXPECT_EQ(p->StyleType, 20); // TYPE 5 is not read under NUMBER 2010
    EXPECT_EQ(p->StyleColorBarFace, RGB(255, 0, 0));
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(255, 0, 0));
    EXPECT_EQ(p->StyleColorMenuLight, RGB(200, 40, 40));
    // Toolbar without separator keys: the light one is white; menu without gutter keys: both
    // gutter colours are the toolbar's light gradient colour.
    EXPECT_EQ(p->StyleColorToolBarSeparatorLight, RGB(255, 255, 255));
    EXPECT_EQ(p->StyleColorToolBarGradientLight, RGB(64, 64, 64));
    EXPECT_EQ(p->StyleColorMenuGutterLight, RGB(64, 64, 64));
    EXPECT_EQ(p->StyleColorMenuGutterDark, RGB(64, 64, 64));
    EXPECT_EQ(p->ColorMenuGutterDark, RGB(64, 64, 64));
    // Bars without a caption bar element: its colours start as the toolbar's.
    EXPECT_EQ(p->StyleColorCaptionBarGradientLight, RGB(64, 64, 64));
    // The popup gradient starts as the bars' default gradient.
    EXPECT_EQ(p->StyleColorPopupGradientLight, RGB(96, 96, 96));

    p->OnStyleColorsChanged(180, 0);
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(0, 255, 255));
    CQVTPVisualManager::SetDefaultManager(NULL);
}

// A style module handed over with SetResourceHandle is where the Carbon look loads from, both
// its Black and its Carbon document; a module that holds no usable style (its documents
// damaged in a copy of a real module, or no documents at all) leaves the look reporting no
// style, not one loaded from the program's own resources.
TEST_F(CarbonLoadTest, LoadsFromTheStyleModuleHandedOver)
{
    // A copy of a real style module with every document's root element renamed.
    TCHAR szDir[MAX_PATH] = {}, szPath[MAX_PATH] = {};
    ::GetTempPath(MAX_PATH, szDir);
    ::GetTempFileName(szDir, _T("qcs"), 0, szPath);
    ::DeleteFile(szPath);
    const CString strDamaged = CString(szPath) + _T(".dll");
    {
        CFile source(ProgramFolder() + _T("carbon_number2010.dll"), CFile::modeRead);
        std::string bytes((size_t)source.GetLength(), '\0');
        source.Read(&bytes[0], (UINT)bytes.size());
        int nRenamed = 0;
        for (size_t at = bytes.find("<STYLE>"); at != std::string::npos; at = bytes.find("<STYLE>", at))
        {
            bytes.replace(at, 7, "<STYLQ>");
            nRenamed++;
        }
        ASSERT_EQ(nRenamed, 2) << "the Black and the Carbon document";
        CFile damaged(strDamaged, CFile::modeCreate | CFile::modeWrite);
        damaged.Write(bytes.data(), (UINT)bytes.size());
    }

    const struct
    {
        const char* name;
        CString module;
        BOOL loaded;
        COLORREF barFace;
    } rows[] = {
        {"good module", _T("carbon_number2010.dll"), TRUE, RGB(255, 0, 0)},
        {"damaged documents", strDamaged, FALSE, kUnset},
        {"no documents", _T("kernel32.dll"), FALSE, kUnset},
    };
    for (const auto& r : rows)
    {
        // The program's own styles load first, as an application starts.
        CQVTPVisualManagerCarbon* p = InstallCarbon();
        ASSERT_TRUE(p->StyleLoaded) << r.name;
        ASSERT_EQ(p->StyleColorBarFace, RGB(58, 60, 64)) << r.name;
        {
            StyleModule module(r.module);
            ASSERT_TRUE(module.Get() != NULL) << r.name;
            CQVTPVisualManager2007::SetResourceHandle(module.Get());
            EXPECT_EQ(p->StyleLoaded, r.loaded) << r.name;
            EXPECT_FALSE(p->IsLoadingStyle) << r.name;
            EXPECT_EQ(p->StyleColorBarFace, r.barFace) << r.name;
            EXPECT_TRUE(CQVTPVisualManager2007::GetStyleModule() == module.Get()) << r.name;
            CQVTPVisualManager::SetDefaultManager(NULL); // before the module goes
            CQVTPVisualManager2007::CleanStyle();
        }
    }
    ::DeleteFile(strDamaged);
}
