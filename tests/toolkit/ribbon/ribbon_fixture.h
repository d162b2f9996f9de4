// A memory DC with a font of known height, icons and a window that records the commands
// an element sends.
#ifndef VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_FIXTURE_H

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPToolBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

// A hidden window that keeps the ids of the WM_COMMAND messages it gets.
class CommandRecorder : public CWnd
{
public:
    BOOL CreateHidden()
    {
        return CreateEx(0, AfxRegisterWndClass(0), _T("recorder"), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0);
    }
    // Delivers what was posted.
    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, GetSafeHwnd(), 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    std::vector<UINT> commands;
    // The registered messages sent to the window (lParam kept), for example the ribbon's
    // customisation request.
    std::vector<std::pair<UINT, LPARAM>> registered;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
        {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        if (message >= 0xC000 && message <= 0xFFFF)
            registered.emplace_back(message, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class RibbonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::GetInstance();
        CQVTPMenuGlyphs::Initialize();
        m_bScaling = qvtpGlobalData.IsImageScalingOn;
        m_dScale = qvtpGlobalData.ImageScale;
        qvtpGlobalData.ImageScale = 1.0;
        m_dc.CreateCompatibleDC(NULL);
        m_font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma"));
        m_smallFont.CreateFont(-8, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma"));
        m_pOldFont = m_dc.SelectObject(&m_font);
        m_hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
        // Drop-downs open at once and without shadow windows.
        m_nMenuAnimation = CQVTPToolBar::Statics().MenuAnimation;
        m_bMenuShadows = CQVTPToolBar::Statics().MenuShadows;
        CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
        CQVTPToolBar::Statics().MenuShadows = FALSE;
    }
    void TearDown() override
    {
        m_dc.SelectObject(m_pOldFont);
        qvtpGlobalData.IsImageScalingOn = m_bScaling;
        qvtpGlobalData.ImageScale = m_dScale;
        CQVTPPopupMenu::SetAnimationType(m_nMenuAnimation);
        CQVTPToolBar::Statics().MenuShadows = m_bMenuShadows;
    }
    int TextHeight()
    {
        TEXTMETRIC tm = {};
        m_dc.GetTextMetrics(&tm);
        return tm.tmHeight;
    }
    CSize Extent(LPCTSTR text) { return m_dc.GetTextExtent(CString(text)); }
    static int Glyph() { return CQVTPMenuGlyphs::Size().cx; }

    CDC m_dc;
    CFont m_font, m_smallFont;
    CFont* m_pOldFont = nullptr;
    HICON m_hIcon = NULL;
    BOOL m_bScaling = FALSE;
    double m_dScale = 1.0;
    int m_nMenuAnimation = 0;
    BOOL m_bMenuShadows = FALSE;
};

#endif  // VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_FIXTURE_H
