// The Office 2007 look over the generated styles linked into the test program: a fresh
// style state per test, and the code colours the style images carry.
#pragma once

#include "QVTPVisualManager2007.h"
#include "QVTPTagManager.h"
#include "style_codes.h"
#include "theme_fixture.h"

#include <cwchar>

class StylesTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        m_scale = qvtpGlobalData.ImageScale;
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2007::CleanStyle();
    }
    void TearDown() override
    {
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2007::CleanStyle();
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

    // The code number of a style image (0 when the generator knows no such image).
    static int CodeOf(const wchar_t* name)
    {
        for (const QVTPStyleImageCode& c : kStyleCodes_office2007)
        {
            if (wcscmp(c.name, name) == 0)
                return c.code;
        }
        return 0;
    }
    // The image code and state a code-coloured pixel carries.
    static int CodeIn(COLORREF clr) { return (GetRValue(clr) & 31) | ((GetGValue(clr) & 31) << 5); }
    static int StateIn(COLORREF clr) { return GetBValue(clr) & 31; }

    double m_scale = 1.0;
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

private:
    CDC m_dc;
    HBITMAP m_hbm;
    HGDIOBJ m_hOld;
    DWORD* m_bits = nullptr;
    int m_cx;
};
