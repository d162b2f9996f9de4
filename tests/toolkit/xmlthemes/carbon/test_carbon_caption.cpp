// The Carbon look's frame caption title over the generated Carbon style: the active and the
// inactive title take the style's title colours, and both stand out from the dark caption
// picture behind them (a contrast of at least 3:1, the least for large text).
#include "styles_fixture.h"

#include "QVTPGlobalUtils.h"
#include "QVTPVisualManagerCarbon.h"

#include <cmath>
#include <map>

namespace {

double Linear(int c)
{
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF clr)
{
    return 0.2126 * Linear(GetRValue(clr)) + 0.7152 * Linear(GetGValue(clr)) + 0.0722 * Linear(GetBValue(clr));
}

} // namespace

class CarbonCaptionTest : public StylesTest
{
};

TEST_F(CarbonCaptionTest, TitleTakesTheStyleColourAndStandsOutFromTheCaption)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
    CQVTPVisualManagerCarbon* p = (CQVTPVisualManagerCarbon*)CQVTPVisualManager::GetInstance();
    ASSERT_TRUE(p->StyleLoaded);
    // The system's caption font differs between machines and runs and may be smoothed, so that
    // no pixel takes the exact colour: the title is drawn in a crisp font of the test's own.
    p->FontCaption.DeleteObject();
    ASSERT_TRUE(p->FontCaption.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                                          0, _T("Tahoma")));

    const DWORD dwStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    CSize border(0, 0);
    qvtpGlobalUtils.GetFrameBorderSize(border, dwStyle);
    const CRect rect(0, 0, 300, border.cy + ::GetSystemMetrics(SM_CYCAPTION));
    const CObList noButtons;
    // The Carbon style's title colours (the generator's Carbon palette).
    const struct
    {
        const char* name;
        BOOL active;
        COLORREF title;
    } rows[] = {{"active", TRUE, RGB(228, 230, 234)}, {"inactive", FALSE, RGB(192, 196, 202)}};
    for (const auto& r : rows)
    {
        Surface blank(rect.Width(), rect.Height()), titled(rect.Width(), rect.Height());
        p->DrawNcCaption(blank.DC(), rect, dwStyle, 0, CString(), CString(), NULL, FALSE, r.active, FALSE, noButtons);
        p->DrawNcCaption(titled.DC(), rect, dwStyle, 0, _T("MMMM WWWW HHHH"), CString(), NULL, FALSE, r.active, FALSE,
                         noButtons);
        // The title's pixels are those the text changed; its colour is the one most of them take.
        std::map<COLORREF, int> inks;
        double behind = 0;
        int changed = 0;
        for (int y = 0; y < rect.Height(); y++)
            for (int x = 0; x < rect.Width(); x++)
                if (titled.At(x, y) != blank.At(x, y))
                {
                    inks[titled.At(x, y)]++;
                    behind += Luminance(blank.At(x, y));
                    changed++;
                }
        ASSERT_GT(changed, 20) << r.name << ": no title drawn";
        auto most = inks.begin();
        for (auto it = inks.begin(); it != inks.end(); ++it)
            if (it->second > most->second)
                most = it;
        EXPECT_EQ(most->first, r.title) << r.name;
        const double contrast = (Luminance(most->first) + 0.05) / (behind / changed + 0.05);
        EXPECT_GE(contrast, 3.0) << r.name;
    }
}
