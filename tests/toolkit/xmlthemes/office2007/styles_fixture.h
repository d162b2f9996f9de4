// The Office 2007 family over the generated styles linked into the test program: a fresh
// style state per test, and the code colours the style images carry.
#ifndef VORNA_TESTS_TOOLKIT_XMLTHEMES_OFFICE2007_STYLES_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_XMLTHEMES_OFFICE2007_STYLES_FIXTURE_H

#include "QVTPVisualManager2007.h"
#include "QVTPVisualManager2010.h"
#include "QVTPTagManager.h"
#include "style_codes.h"
#include "theme_fixture.h"

#include <cwchar>
#include <string>
#include <vector>

class StylesTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        m_scale = qvtpGlobalData.ImageScale;
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle(); // the Office 2007 style too
    }
    void TearDown() override
    {
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
        qvtpGlobalData.ImageScale = m_scale;
        ThemeTest::TearDown();
    }

    // Installs the Office 2007 look in a style; the instance loads it as it is made.
    static CQVTPVisualManager2007* Install(int nStyle)
    {
        CQVTPVisualManager2007::SetStyle(nStyle);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
        return (CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance();
    }

    // Installs the Office 2010 look in one of its styles.
    static CQVTPVisualManager2010* Install2010(int nStyle)
    {
        CQVTPVisualManager2010::SetStyle(nStyle);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2010));
        return (CQVTPVisualManager2010*)CQVTPVisualManager::GetInstance();
    }

    // Runs check(p, office2003, condition) once with 256 colours and once with high contrast:
    // p is the Office 2007 look installed in the blue style and then refreshed under the
    // condition (its style loaded but not in force), office2003 an Office 2003 look refreshed
    // under the same condition, to compare with. The depth and contrast come back after each.
    template <class Check>
    void ForEachNoStyleCondition(Check check)
    {
        const struct
        {
            const char* name;
            int bpp;
            BOOL contrast;
        } conditions[] = {{"256 colours", 8, FALSE}, {"high contrast", 32, TRUE}};
        for (const auto& c : conditions)
        {
            CQVTPVisualManager2007* p = Install(0);
            ASSERT_TRUE(p->StyleLoaded) << c.name;
            qvtpGlobalData.BitsPerPixel = c.bpp;
            qvtpGlobalData.IsBlackHighContrast = c.contrast;
            p->OnUpdateSystemColors();
            {
                CQVTPVisualManager2003 office2003(TRUE);
                office2003.OnUpdateSystemColors();
                check(p, office2003, c.name);
            }
            CQVTPVisualManager::SetDefaultManager(NULL);
            CQVTPVisualManager2007::CleanStyle();
            qvtpGlobalData.BitsPerPixel = 32;
            qvtpGlobalData.IsBlackHighContrast = FALSE;
        }
    }

    // The code number of a style image in a look's table (0 when the generator knows no such
    // image); the Office 2007 look's by default.
    template <size_t N>
    static int CodeOf(const QVTPStyleImageCode (&table)[N], const wchar_t* name)
    {
        for (const QVTPStyleImageCode& c : table)
        {
            if (wcscmp(c.name, name) == 0)
                return c.code;
        }
        return 0;
    }
    static int CodeOf(const wchar_t* name) { return CodeOf(kStyleCodes_office2007, name); }
    // The image code and state a code-coloured pixel carries.
    static int CodeIn(COLORREF clr) { return (GetRValue(clr) & 31) | ((GetGValue(clr) & 31) << 5); }
    static int StateIn(COLORREF clr) { return GetBValue(clr) & 31; }

    double m_scale = 1.0;
};

// The folder of the test program, with its closing backslash.
inline CString ProgramFolder()
{
    TCHAR szPath[MAX_PATH] = {};
    ::GetModuleFileName(NULL, szPath, MAX_PATH);
    const CString strPath(szPath);
    return strPath.Left(strPath.ReverseFind(_T('\\')) + 1);
}

// A module loaded for one test: a bare name beside the test program (or, when there is none
// there, the system's), a path as it is.
class StyleModule
{
public:
    explicit StyleModule(LPCTSTR lpszName)
    {
        CString strPath(lpszName);
        if (strPath.Find(_T('\\')) < 0 && ::GetFileAttributes(ProgramFolder() + lpszName) != INVALID_FILE_ATTRIBUTES)
            strPath = ProgramFolder() + lpszName;
        m_hModule = ::LoadLibrary(strPath);
    }
    ~StyleModule()
    {
        if (m_hModule != NULL)
            ::FreeLibrary(m_hModule);
    }
    HINSTANCE Get() const { return m_hModule; }

private:
    HINSTANCE m_hModule;
};

// The current resource module for one test.
class ResourceModuleScope
{
public:
    explicit ResourceModuleScope(HINSTANCE hinst) : m_hOld(AfxGetResourceHandle()) { AfxSetResourceHandle(hinst); }
    ~ResourceModuleScope() { AfxSetResourceHandle(m_hOld); }

private:
    HINSTANCE m_hOld;
};

// A 32-bit memory surface filled with one colour, to draw into and read back.
class Surface
{
public:
    Surface(int cx, int cy, COLORREF clrFill = RGB(1, 2, 3))
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&m_bits, NULL, 0);
        m_dc.CreateCompatibleDC(NULL);
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbm);
        m_cx = cx;
        m_cy = cy;
        CBrush br(clrFill);
        m_dc.FillRect(CRect(0, 0, cx, cy), &br);
    }
    ~Surface()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hbm);
    }
    CDC* DC() { return &m_dc; }
    COLORREF At(int x, int y)
    {
        ::GdiFlush();
        const DWORD v = m_bits[y * m_cx + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    BYTE AlphaAt(int x, int y)
    {
        ::GdiFlush();
        return (BYTE)(m_bits[y * m_cx + x] >> 24);
    }
    // Every byte of the surface, for comparing two drawings.
    std::vector<BYTE> Bytes()
    {
        ::GdiFlush();
        const BYTE* p = (const BYTE*)m_bits;
        return std::vector<BYTE>(p, p + (size_t)m_cx * m_cy * sizeof(DWORD));
    }

private:
    CDC m_dc;
    HBITMAP m_hbm;
    HGDIOBJ m_hOld;
    DWORD* m_bits = nullptr;
    int m_cx;
    int m_cy;
};

// Where in the area a pixel carries the image code (a caption glyph carries it on one pixel of its
// ink, nearest its middle); (-1, -1) when none does.
inline CPoint FindCode(Surface& s, const CRect& area, int code)
{
    for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++)
        {
            const COLORREF clr = s.At(x, y);
            if (((GetRValue(clr) & 31) | ((GetGValue(clr) & 31) << 5)) == code)
                return CPoint(x, y);
        }
    return CPoint(-1, -1);
}

// Every renderer and strip the Office 2007 readers fill has an image (CtrlRibbonBtnDefaultQATIcon
// is read only when the QAT default button has none).
inline void ExpectEveryStyleItemFilled(CQVTPVisualManager2007* p, const char* style)
{
    typedef CQVTPVisualManager2007 V;
    struct RendererField
    {
        const char* name;
        CQVTPControlRenderer* ctrl;
    };
    std::vector<RendererField> renderers = {
        {"CtrlStatusBarBack", &p->CtrlStatusBarBack}, {"CtrlStatusBarBackExt", &p->CtrlStatusBarBackExt},
        {"CtrlComboBoxBtn", &p->CtrlComboBoxBtn}, {"CtrlMainBorder", &p->CtrlMainBorder},
        {"CtrlMDIChildBorder", &p->CtrlMDIChildBorder}, {"CtrlDialogBorder", &p->CtrlDialogBorder},
        {"CtrlMainBorderCaption", &p->CtrlMainBorderCaption},
        {"CtrlMainBorderAppCaption", &p->CtrlMainBorderAppCaption}, {"CtrlPopupBorder", &p->CtrlPopupBorder},
        {"CtrlPopupResizeBar", &p->CtrlPopupResizeBar}, {"CtrlMenuBarBtn", &p->CtrlMenuBarBtn},
        {"CtrlMenuItemBack", &p->CtrlMenuItemBack}, {"CtrlMenuItemShowAll", &p->CtrlMenuItemShowAll},
        {"CtrlMenuButtonBorder", &p->CtrlMenuButtonBorder}, {"CtrlToolBarBtn", &p->CtrlToolBarBtn},
        {"CtrlTaskScrollBtn", &p->CtrlTaskScrollBtn}, {"CtrlOutlookBarBack", &p->CtrlOutlookBarBack},
        {"CtrlOutlookPageButton", &p->CtrlOutlookPageButton}, {"CtrlOutlookSplitter", &p->CtrlOutlookSplitter},
        {"CtrlRibbonCaptionQA", &p->CtrlRibbonCaptionQA}, {"CtrlRibbonCaptionQAGlass", &p->CtrlRibbonCaptionQAGlass},
        {"CtrlRibbonCategoryBack", &p->CtrlRibbonCategoryBack}, {"CtrlRibbonCategoryTab", &p->CtrlRibbonCategoryTab},
        {"CtrlRibbonCategoryTabSep", &p->CtrlRibbonCategoryTabSep},
        {"CtrlRibbonPanelBackTop", &p->CtrlRibbonPanelBackTop},
        {"CtrlRibbonPanelBackBottom", &p->CtrlRibbonPanelBackBottom}, {"CtrlRibbonPanelQAT", &p->CtrlRibbonPanelQAT},
        {"CtrlRibbonMainBack", &p->CtrlRibbonMainBack}, {"CtrlRibbonMainBorder", &p->CtrlRibbonMainBorder},
        {"CtrlRibbonMainBtn", &p->CtrlRibbonMainBtn}, {"CtrlRibbonBtnGroupS", &p->CtrlRibbonBtnGroupS},
        {"CtrlRibbonBtnGroupF", &p->CtrlRibbonBtnGroupF}, {"CtrlRibbonBtnGroupM", &p->CtrlRibbonBtnGroupM},
        {"CtrlRibbonBtnGroupL", &p->CtrlRibbonBtnGroupL}, {"CtrlRibbonBtnLaunch", &p->CtrlRibbonBtnLaunch},
        {"CtrlRibbonBtnMain", &p->CtrlRibbonBtnMain}, {"CtrlRibbonBtnDefault", &p->CtrlRibbonBtnDefault},
        {"CtrlRibbonBtnDefaultIcon", &p->CtrlRibbonBtnDefaultIcon},
        {"CtrlRibbonBtnDefaultQAT", &p->CtrlRibbonBtnDefaultQAT}, {"CtrlRibbonBtnCheck", &p->CtrlRibbonBtnCheck},
        {"CtrlRibbonBtnRadio", &p->CtrlRibbonBtnRadio}, {"CtrlRibbonBtnPush", &p->CtrlRibbonBtnPush},
        {"CtrlRibbonBtnGroup", &p->CtrlRibbonBtnGroup}, {"CtrlRibbonBtnStatusPane", &p->CtrlRibbonBtnStatusPane},
        {"CtrlRibbonSliderThumb", &p->CtrlRibbonSliderThumb},
        {"CtrlRibbonSliderBtnPlus", &p->CtrlRibbonSliderBtnPlus},
        {"CtrlRibbonSliderBtnMinus", &p->CtrlRibbonSliderBtnMinus},
        {"CtrlRibbonProgressBack", &p->CtrlRibbonProgressBack},
        {"CtrlRibbonProgressNormal", &p->CtrlRibbonProgressNormal},
        {"CtrlRibbonProgressNormalExt", &p->CtrlRibbonProgressNormalExt},
        {"CtrlRibbonProgressInfinity", &p->CtrlRibbonProgressInfinity},
        {"CtrlRibbonProgressBackV", &p->CtrlRibbonProgressBackV},
        {"CtrlRibbonProgressNormalV", &p->CtrlRibbonProgressNormalV},
        {"CtrlRibbonProgressNormalExtV", &p->CtrlRibbonProgressNormalExtV},
        {"CtrlRibbonProgressInfinityV", &p->CtrlRibbonProgressInfinityV},
        {"CtrlRibbonBorderQAT", &p->CtrlRibbonBorderQAT}, {"CtrlRibbonBorderFloaty", &p->CtrlRibbonBorderFloaty},
        {"CtrlRibbonBorderPanel", &p->CtrlRibbonBorderPanel}, {"CtrlRibbonKeyTip", &p->CtrlRibbonKeyTip},
        {"CtrlRibbonComboBoxBtn", &p->CtrlRibbonComboBoxBtn},
        {"CtrlRibbonContextPanelBackTop", &p->CtrlRibbonContextPanelBackTop},
        {"CtrlRibbonContextPanelBackBottom", &p->CtrlRibbonContextPanelBackBottom},
        {"CtrlRibbonContextSeparator", &p->CtrlRibbonContextSeparator},
        {"CtrlCalculatorBtn", &p->CtrlCalculatorBtn},
    };
    auto add = [&renderers](const char* name, CQVTPControlRenderer* a, int n) {
        for (int i = 0; i < n; i++)
            renderers.push_back({name, a + i});
    };
    add("CtrlSysBtnBack", p->CtrlSysBtnBack, 2);
    add("CtrlSysBtnBackClose", p->CtrlSysBtnBackClose, 2);
    add("CtrlMenuHighlighted", p->CtrlMenuHighlighted, 2);
    add("CtrlMenuScrollBtn", p->CtrlMenuScrollBtn, 2);
    add("CtrlTab3D", p->CtrlTab3D, 2);
    add("CtrlTabFlat", p->CtrlTabFlat, 2);
    add("CtrlScrollBarBack", p->CtrlScrollBarBack, 4);
    add("CtrlScrollBarItem", p->CtrlScrollBarItem, 4);
    add("CtrlScrollBarThumbBack", p->CtrlScrollBarThumbBack, 4);
    add("CtrlScrollBarThumbIcon", p->CtrlScrollBarThumbIcon, 4);
    add("CtrlSliderThumb", p->CtrlSliderThumb, 6);
    add("CtrlRibbonBtnPage", p->CtrlRibbonBtnPage, 2);
    add("CtrlRibbonBtnGroupMenuF", p->CtrlRibbonBtnGroupMenuF, 2);
    add("CtrlRibbonBtnGroupMenuM", p->CtrlRibbonBtnGroupMenuM, 2);
    add("CtrlRibbonBtnGroupMenuL", p->CtrlRibbonBtnGroupMenuL, 2);
    add("CtrlRibbonBtnNormal", p->CtrlRibbonBtnNormal, 2);
    add("CtrlRibbonBtnMenuH", p->CtrlRibbonBtnMenuH, 2);
    add("CtrlRibbonBtnMenuV", p->CtrlRibbonBtnMenuV, 2);
    add("CtrlRibbonBtnPalette", p->CtrlRibbonBtnPalette, 3);
    add("CtrlRibbonSliderThumbA", p->CtrlRibbonSliderThumbA, 5);
    for (V::RibbonContextColorSet& set : p->RibbonContextSet)
    {
        renderers.push_back({"RibbonContextSet.CtrlCaption", &set.CtrlCaption});
        renderers.push_back({"RibbonContextSet.CtrlBack", &set.CtrlBack});
        renderers.push_back({"RibbonContextSet.CtrlTab", &set.CtrlTab});
        renderers.push_back({"RibbonContextSet.CtrlBtnDefault", &set.CtrlBtnDefault});
    }
    // CtrlRibbonBtnDefaultQATIcon is read only when the QAT default button has no image. The
    // Office 2010 look reads one full panel background instead of the top and bottom ones, which
    // stay empty there.
    for (const RendererField& f : renderers)
    {
        if (p->IsStyle2010Look() && (f.ctrl == &p->CtrlRibbonPanelBackTop || f.ctrl == &p->CtrlRibbonPanelBackBottom))
        {
            EXPECT_TRUE(f.ctrl->GetImages().GetImageWell() == NULL) << f.name << " in style " << style;
            continue;
        }
        EXPECT_TRUE(f.ctrl->GetImages().GetImageWell() != NULL && f.ctrl->GetStateCount() > 0)
            << f.name << " in style " << style;
    }

    std::vector<std::pair<const char*, CQVTPToolBarImages*>> strips = {
        {"ImagesGripper", &p->ImagesGripper}, {"ImagesTear", &p->ImagesTear},
        {"ImagesStatusBarPaneBorder", &p->ImagesStatusBarPaneBorder},
        {"ImagesStatusBarSizeBox", &p->ImagesStatusBarSizeBox},
        {"ImagesRibbonPanelSeparator", &p->ImagesRibbonPanelSeparator},
        {"ImagesRibbonBtnLaunch", &p->ImagesRibbonBtnLaunch},
        {"ImagesRibbonBtnDefaultImage", &p->ImagesRibbonBtnDefaultImage}};
    for (int i = 0; i < 2; i++)
    {
        for (CQVTPToolBarImages* s : {&p->ImagesSysBtnClose[i], &p->ImagesSysBtnRestore[i],
                                      &p->ImagesSysBtnMaximize[i], &p->ImagesSysBtnMinimize[i],
                                      &p->ImagesSysBtnHelp[i]})
            strips.push_back({"ImagesSysBtn*", s});
    }
    for (int i = 0; i < 3; i++)
    {
        strips.push_back({"ImagesPopupResizeBarIcon", &p->ImagesPopupResizeBarIcon[i]});
        strips.push_back({"ImagesMenuItemMarker", &p->ImagesMenuItemMarker[i]});
    }
    for (const auto& s : strips)
        EXPECT_GT(s.second->GetCount(), 0) << s.first << " in style " << style;

    // The Office 2010 look's own items: the tab frame, the full panel background, the minimize
    // icon, the group separator, three more pictures per context colour and the backstage view.
    if (!p->IsKindOf(RUNTIME_CLASS(CQVTPVisualManager2010)))
        return;
    CQVTPVisualManager2010* q = (CQVTPVisualManager2010*)p;
    std::vector<RendererField> renderers2010 = {
        {"CtrlRibbonCategoryTabFrame", &q->CtrlRibbonCategoryTabFrame},
        {"CtrlRibbonPanelBack", &q->CtrlRibbonPanelBack},
        {"CtrlRibbonBtnGroupSeparator", &q->CtrlRibbonBtnGroupSeparator},
        {"CtrlBackstageBtnNormal", &q->CtrlBackstageBtnNormal}, {"CtrlBackstageBtnView", &q->CtrlBackstageBtnView},
        {"CtrlBackstagePanelBack", &q->CtrlBackstagePanelBack}, {"CtrlBackstageBtnPush", &q->CtrlBackstageBtnPush},
    };
    for (CQVTPVisualManager2010::ContextSet2010& set : q->RibbonContextSet2010)
    {
        renderers2010.push_back({"RibbonContextSet2010.CtrlCategorySeparator", &set.CtrlCategorySeparator});
        renderers2010.push_back({"RibbonContextSet2010.CtrlCategoryPanel", &set.CtrlCategoryPanel});
        renderers2010.push_back({"RibbonContextSet2010.CtrlCategoryTabGlow", &set.CtrlCategoryTabGlow});
    }
    for (const RendererField& f : renderers2010)
        EXPECT_TRUE(f.ctrl->GetImages().GetImageWell() != NULL && f.ctrl->GetStateCount() > 0)
            << f.name << " in style " << style;
    const std::pair<const char*, CQVTPToolBarImages*> strips2010[] = {
        {"ImagesRibbonBtnMinimize", &q->ImagesRibbonBtnMinimize},
        {"ImagesBackstageBtnViewIcon", &q->ImagesBackstageBtnViewIcon},
        {"ImagesBackstageBtnListIcon", &q->ImagesBackstageBtnListIcon},
        {"ImagesBackstageSeparatorHorz", &q->ImagesBackstageSeparatorHorz},
        {"ImagesBackstageSeparatorVert", &q->ImagesBackstageSeparatorVert}};
    for (const auto& s : strips2010)
        EXPECT_GT(s.second->GetCount(), 0) << s.first << " in style " << style;
}

#endif  // VORNA_TESTS_TOOLKIT_XMLTHEMES_OFFICE2007_STYLES_FIXTURE_H
