// The Carbon look's ribbon buttons: the Office 2007 drawing of the button pictures of the Office
// 2007 Black style the Carbon style is loaded over (which picture and state is read from the
// images' code colours), with Carbon's text colours on top: the toolbar's highlighted text for a hot enabled or focused button, the status bar's text
// on a status bar, else the Office 2007 answer.
#include "styles_fixture.h"

#include "QVTPRibbonElements.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPVisualManagerCarbon.h"

#include <utility>

namespace {

const COLORREF kBack = RGB(1, 2, 3);
const std::pair<int, int> kNothing(-1, -1);

} // namespace

class CarbonRibbonButtonsTest : public StylesTest
{
protected:
    void TearDown() override
    {
        CQVTPVisualManager::SetDefaultManager(NULL);
        qvtpGlobalData.BitsPerPixel = 32;
        StylesTest::TearDown();
    }
    static CQVTPVisualManagerCarbon* InstallCarbon()
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
        return (CQVTPVisualManagerCarbon*)CQVTPVisualManager::GetInstance();
    }
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        if (clr == kBack)
            return kNothing;
        return {CodeIn(clr), StateIn(clr)};
    }
    static std::pair<int, int> Image(const wchar_t* name, int state)
    {
        // The Carbon loader reads no ribbon button picture but the push button's: these are the
        // Black style's.
        return name == nullptr ? kNothing : std::make_pair(CodeOf(kStyleCodes_office2007, name), state);
    }
    // Text colours no style uses, to tell the answers apart.
    static void MarkTextColours(CQVTPVisualManagerCarbon* p)
    {
        p->ColorRibbonBtnText = RGB(1, 0, 10);
        p->ColorRibbonBtnTextHighlighted = RGB(1, 0, 20);
        p->ColorRibbonBtnTextDisabled = RGB(1, 0, 30);
        p->ColorStatusBarText = RGB(1, 0, 40);
        p->ColorToolBarTextHighlighted = RGB(1, 0, 50);
    }
};

TEST_F(CarbonRibbonButtonsTest, StylePicturesWithCarbonTextColours)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    ASSERT_TRUE(p->StyleLoaded);
    MarkTextColours(p);
    const COLORREF text = RGB(1, 0, 10), hiText = RGB(1, 0, 20), disText = RGB(1, 0, 30), barText = RGB(1, 0, 40),
                   toolHi = RGB(1, 0, 50);
    const struct
    {
        const char* name;
        BOOL highlighted, pressed, checked, disabled, focused, statusBar;
        const wchar_t* image;
        int state;
        COLORREF text;
    } rows[] = {
        {"quiet: nothing", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, nullptr, 0, text},
        {"quiet on a status bar", FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, nullptr, 0, barText},
        {"hot", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_NORMAL_S", 0, toolHi},
        {"hot on a status bar", TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, L"RB_BTN_NORMAL_S", 0, toolHi},
        {"pressed and hot", TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_NORMAL_S", 1, toolHi},
        {"checked", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, L"RB_BTN_NORMAL_S", 2, hiText},
        {"checked and hot", TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, L"RB_BTN_NORMAL_S", 3, toolHi},
        {"disabled and hot", TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, nullptr, 0, disText},
        {"disabled and focused: drawn as enabled", FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, L"RB_BTN_NORMAL_S", 0,
         toolHi},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 0, 40, 22);
        button.m_bIsHighlighted = r.highlighted;
        button.m_bIsPressed = r.pressed;
        button.m_nChecked = r.checked;
        button.m_bIsDisabled = r.disabled;
        button.m_bIsFocused = r.focused;
        button.m_bIsOnStatusBar = r.statusBar;
        Surface s(44, 30);
        EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &button), r.text) << r.name;
        EXPECT_EQ(CodeAt(s, 20, 11), Image(r.image, r.state)) << r.name;
        EXPECT_EQ(s.At(20, 22), kBack) << r.name;
    }

    // A hot button alone in a buttons group: the group's single picture, hot.
    CQVTPRibbonButtonsGroup group;
    CQVTPRibbonButton grouped;
    grouped.m_rect = CRect(0, 0, 40, 22);
    grouped.m_nGroupPos = 1;
    grouped.m_pParentGroup = &group;
    grouped.m_bVisibleInGroup = TRUE; // as the group's layout leaves it
    grouped.m_bIsHighlighted = TRUE;
    Surface s(44, 30);
    EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &grouped), toolHi);
    EXPECT_EQ(CodeAt(s, 20, 11), Image(L"RB_BTN_GRP_S", 1));
}

// Without the style (256 colours) the Office 2007 answer and drawing, whatever the button's state.
TEST_F(CarbonRibbonButtonsTest, WithoutStyleTheOffice2007Button)
{
    CQVTPVisualManagerCarbon* p = InstallCarbon();
    ASSERT_TRUE(p->StyleLoaded);
    qvtpGlobalData.BitsPerPixel = 8;
    p->OnUpdateSystemColors();
    for (BOOL hot : {FALSE, TRUE})
    {
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 0, 40, 22);
        button.m_bIsHighlighted = hot;
        button.m_bIsOnStatusBar = !hot;
        Surface a(44, 30), b(44, 30);
        const COLORREF clr = p->OnFillRibbonButton(a.DC(), &button);
        EXPECT_EQ(clr, p->CQVTPVisualManager2007::OnFillRibbonButton(b.DC(), &button)) << hot;
        EXPECT_TRUE(a.Bytes() == b.Bytes()) << hot;
    }
}
