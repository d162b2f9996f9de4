// A ribbon bar in a hidden window that records the commands it gets.
#ifndef VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_BAR_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_BAR_FIXTURE_H

#include "QVTPRibbonBar.h"
#include "ribbon_fixture.h"

class RibbonBarTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        ASSERT_TRUE(m_site.CreateHidden());
        m_site.SetWindowPos(NULL, 100, 100, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(m_bar.Create(&m_site));
        m_bar.SetWindowPos(NULL, 0, 0, 800, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override
    {
        if (m_bar.GetSafeHwnd() != NULL)
            m_bar.DestroyWindow();
        if (m_site.GetSafeHwnd() != NULL)
            m_site.DestroyWindow();
        RibbonTest::TearDown();
    }
    // The site shown and focused: key tips and Alt need a visible bar in the focus frame.
    void ShowSite()
    {
        m_site.ShowWindow(SW_SHOWNOACTIVATE);
        m_site.SetForegroundWindow();
        m_site.SetFocus();
    }

    CommandRecorder m_site;
    CQVTPRibbonBar m_bar;
};

#endif  // VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_BAR_FIXTURE_H
