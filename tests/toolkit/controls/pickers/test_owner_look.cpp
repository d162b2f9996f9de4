// The colour bar, the calculator and the calendar bar placed in a dialog take the dialog's
// theme switch: themed in a themed dialog, plain in a plain one, and unchanged under an
// owner that has no such switch.
#include <gtest/gtest.h>

#include "QVTPCalculator.h"
#include "QVTPCalendarBar.h"
#include "QVTPColorBar.h"
#include "QVTPDialog.h"

#include <functional>

namespace
{
// Reads and presets the bar's themed-in-dialog flag.
template <class TBar> class LookProbe : public TBar
{
public:
    // The explicit this-> is required: the flag is a member of a base class that depends on the
    // template parameter, and a bare name would not be looked up there.
    BOOL Themed() const { return this->m_bVisualManagerStyle; }
    void Preset(BOOL b) { this->m_bVisualManagerStyle = b; }
};

// An empty modeless dialog from a template in memory.
BOOL CreateEmptyDialog(CQVTPDialog& dlg)
{
    // DLGTEMPLATE must start on a 4-byte boundary and be followed directly by the menu, class and
    // title entries. Three zero words mean no menu, the standard dialog class and an empty title.
    struct alignas(4) Template
    {
        DLGTEMPLATE head;
        WORD menu, windowClass, title;
    } t = {};
    // Without WS_VISIBLE the dialog stays hidden, and a control count of zero means that no child
    // templates follow. The sizes are in dialog units.
    t.head.style = WS_POPUP;
    t.head.cx = 200;
    t.head.cy = 120;
    return dlg.CreateIndirect(&t.head, NULL);
}

using Make = std::function<BOOL(CWnd* pOwner, BOOL bPreset, BOOL& bThemed)>;

// The creation call is an argument, so it has finished before this body runs. The flag is read
// while the window still exists, and the creation result is handed back for the caller's
// assertion.
template <class TBar> BOOL Read(LookProbe<TBar>& bar, BOOL bMade, BOOL& bThemed)
{
    bThemed = bar.Themed();
    bar.DestroyWindow();
    return bMade;
}

// Each maker presets the flag before creating the bar, so a value taken from the owner has to
// overwrite the preset. The bar lives on the maker's stack and is gone when it returns.
const struct
{
    const char* name;
    Make make;
} kBars[] = {
    {"colour bar",
     [](CWnd* pOwner, BOOL bPreset, BOOL& bThemed) {
         LookProbe<CQVTPColorBar> bar;
         bar.Preset(bPreset);
         return Read(bar, bar.CreateControl(pOwner, CRect(0, 0, 100, 80), 77), bThemed);
     }},
    {"calculator",
     [](CWnd* pOwner, BOOL bPreset, BOOL& bThemed) {
         LookProbe<CQVTPCalculator> bar;
         bar.Preset(bPreset);
         return Read(bar, bar.CreateControl(pOwner, CRect(0, 0, 150, 150), 78), bThemed);
     }},
    {"calendar bar",
     [](CWnd* pOwner, BOOL bPreset, BOOL& bThemed) {
         LookProbe<CQVTPCalendarBar> bar;
         bar.Preset(bPreset);
         return Read(bar, bar.CreateControl(pOwner, CRect(0, 0, 200, 180), 79, FALSE, WS_CHILD | WS_VISIBLE),
                     bThemed);
     }},
};
} // namespace

TEST(OwnerLook, BarsInADialogTakeItsThemeSwitch)
{
    CQVTPDialog themed, plain;
    ASSERT_TRUE(CreateEmptyDialog(themed));
    ASSERT_TRUE(CreateEmptyDialog(plain));
    // The switches are set after the dialogs exist but before any bar is created, since the bars
    // look at their owner during creation.
    themed.EnableThemePainting(TRUE);
    plain.EnableThemePainting(FALSE);
    ASSERT_TRUE(themed.IsThemePaintingOn());
    ASSERT_FALSE(plain.IsThemePaintingOn());
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), _T("plain window"), WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));

    // For the dialogs the preset is the opposite of the expected flag, so a bar that ignores its
    // owner fails. For the plain window preset and expectation agree, in both values, so a bar
    // that forces either one fails.
    const struct
    {
        const char* owner;
        CWnd* pOwner;
        BOOL preset;
        BOOL themed;
    } cases[] = {
        {"themed dialog", &themed, FALSE, TRUE},  {"plain dialog", &plain, TRUE, FALSE},
        {"plain window", &window, TRUE, TRUE},    {"plain window", &window, FALSE, FALSE},
    };
    for (const auto& bar : kBars)
        for (const auto& c : cases)
        {
            // Starts at -1, which equals neither TRUE nor FALSE, so a maker that left it untouched
            // would be noticed.
            BOOL bThemed = -1;
            ASSERT_TRUE(bar.make(c.pOwner, c.preset, bThemed)) << bar.name << " in a " << c.owner;
            EXPECT_EQ(bThemed, c.themed) << bar.name << " in a " << c.owner << ", preset " << c.preset;
        }
    window.DestroyWindow();
    themed.DestroyWindow();
    plain.DestroyWindow();
}
