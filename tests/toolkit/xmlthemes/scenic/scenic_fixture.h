// The Scenic look over the generated styles linked into the test program: pinned system
// colours, the visual-style API answered by the stand-in binding (open or classic), the
// requested style mode and the system version put back after each test.
#ifndef VORNA_TESTS_TOOLKIT_XMLTHEMES_SCENIC_SCENIC_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_XMLTHEMES_SCENIC_SCENIC_FIXTURE_H

#include "QVTPVisualManagerScenic.h"
#include "QVTPTagManager.h"
#include "fake_uxtheme.h"
#include "styles_fixture.h"

class ScenicTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        m_win7 = qvtpGlobalData.IsWin7Plus;
        m_win8 = qvtpGlobalData.IsWin8Plus;
        m_win9x = qvtpGlobalData.IsWin9x;
        m_hinstRes = AfxGetResourceHandle();
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManagerScenic::StyleMode = 0;
        qvtpGlobalData.IsWin7Plus = TRUE;
        qvtpGlobalData.IsWin8Plus = FALSE; // automatic mode means styled
        qvtpGlobalData.IsWin9x = FALSE;
        fakeux::InstallClassic();
    }
    void TearDown() override
    {
        CQVTPVisualManager::SetDefaultManager(NULL);
        fakeux::Remove();
        CQVTPVisualManagerScenic::StyleMode = 0;
        qvtpGlobalData.IsWin7Plus = m_win7;
        qvtpGlobalData.IsWin8Plus = m_win8;
        qvtpGlobalData.IsWin9x = m_win9x;
        AfxSetResourceHandle(m_hinstRes);
        ThemeTest::TearDown();
    }

    // Installs the Scenic look; with the test program as the resource module it finds the
    // generated style there and loads it as it is made.
    static CQVTPVisualManagerScenic* Install()
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerScenic));
        return (CQVTPVisualManagerScenic*)CQVTPVisualManager::GetInstance();
    }

    // A document read over the clean slate, as a refresh reads it.
    static BOOL Read(CQVTPVisualManagerScenic* p, LPCTSTR lpszDocument)
    {
        p->ReleaseStyleResources();
        CQVTPTagManager tm(lpszDocument);
        return p->ReadStyleDocument(tm);
    }

    static int ScenicCodeOf(const wchar_t* name)
    {
        for (const QVTPStyleImageCode& c : kStyleCodes_scenic)
            if (wcscmp(c.name, name) == 0)
                return c.code;
        return 0;
    }
    static int CodeIn(COLORREF clr) { return (GetRValue(clr) & 31) | ((GetGValue(clr) & 31) << 5); }
    static int StateIn(COLORREF clr) { return GetBValue(clr) & 31; }

    // The image code and state a renderer draws at the centre of a surface.
    static COLORREF CentreOf(CQVTPControlRenderer& ctrl, int nState, int cx = 40, int cy = 40)
    {
        Surface s(cx, cy);
        ctrl.Draw(s.DC(), CRect(0, 0, cx, cy), nState);
        return s.At(cx / 2, cy / 2);
    }

    // Whether a menu glyph drawn in a colour state shows the colour.
    static bool GlyphShows(int nState, COLORREF clr)
    {
        Surface s(16, 16, RGB(1, 2, 3));
        CQVTPMenuGlyphs::DrawCentered(s.DC(), CQVTPMenuGlyphs::IdArrowDownLarge, CRect(0, 0, 16, 16), nState);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                if (s.At(x, y) == clr)
                    return true;
        return false;
    }

    BOOL m_win7 = TRUE, m_win8 = FALSE, m_win9x = FALSE;
    HINSTANCE m_hinstRes = NULL;
};

#endif  // VORNA_TESTS_TOOLKIT_XMLTHEMES_SCENIC_SCENIC_FIXTURE_H
