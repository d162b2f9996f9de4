// A printer page without a printer: a 32-bit DIB memory DC (A4 at 300 ppi unless told
// otherwise), the printer density reader replaced (the memory DC reports the screen's), and
// the control's print steps driven as a view's printing would.
#ifndef VORNA_TESTS_TOOLKIT_PLANNER_VIEWS_PRINT_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_PLANNER_VIEWS_PRINT_FIXTURE_H

#include "planner_fixture.h"

#include "QVTPPlannerPrint.h"
#include "QVTPPngImage.h"

#include <afxprint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace planner_views
{
class CPage
{
public:
    explicit CPage(CSize size = CSize(2480, 3508)) : m_size(size)
    {
        HDC hScreen = ::GetDC(NULL);
        m_dc.Attach(::CreateCompatibleDC(hScreen));
        ::ReleaseDC(NULL, hScreen);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = size.cx;
        bmi.bmiHeader.biHeight = -size.cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        m_hBitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, (void**)&m_pBits, NULL, 0);
        m_hOld = (HBITMAP)::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
        m_info.m_rectDraw = CRect(CPoint(0, 0), size);
    }
    ~CPage()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hBitmap);
        m_dc.DeleteDC();
    }
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    COLORREF Pixel(int x, int y) const
    {
        const DWORD v = m_pBits[(size_t)y * m_size.cx + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Pixels in the rectangle that are not white.
    int Ink(const CRect& rect) const
    {
        int n = 0;
        for (int y = std::max(0L, rect.top); y < std::min((LONG)m_size.cy, rect.bottom); y++)
            for (int x = std::max(0L, rect.left); x < std::min((LONG)m_size.cx, rect.right); x++)
                n += Pixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        return n;
    }
    // Saved beside the test program, in "planner_pages", named by the locale of the run.
    void Save(const CString& strName) const
    {
        wchar_t szPath[MAX_PATH] = {};
        ::GetModuleFileNameW(NULL, szPath, MAX_PATH);
        CString strDir(szPath);
        strDir = strDir.Left(strDir.ReverseFind(L'\\') + 1) + L"planner_pages";
        ::CreateDirectoryW(strDir, NULL);
        wchar_t szLang[16] = {};
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, szLang, 16);
        // Opaque for the file (the page's drawing leaves the alpha byte 0).
        for (size_t i = 0; i < (size_t)m_size.cx * m_size.cy; i++)
            m_pBits[i] |= 0xFF000000;
        // A copy of the page: the image takes the bitmap it saves.
        HBITMAP hCopy = (HBITMAP)::CopyImage(m_hBitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        CQVTPPngImage png;
        png.Attach(hCopy);
        EXPECT_TRUE(png.SaveToFile(strDir + L"\\" + szLang + L"_" + strName + L".png")) << (LPCWSTR)strName;
    }

    CDC m_dc;
    CPrintInfo m_info;

private:
    CSize m_size;
    HBITMAP m_hBitmap = NULL;
    HBITMAP m_hOld = NULL;
    DWORD* m_pBits = NULL;
};

class PlannerPrintTest : public PlannerTest
{
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        SetDensities(CSize(300, 300), CSize(96, 96));
    }
    void TearDown() override
    {
        CQVTPPlannerPrint::SetDensityReader(nullptr);
        PlannerTest::TearDown();
    }
    static void SetDensities(CSize printer, CSize screen)
    {
        CQVTPPlannerPrint::SetDensityReader([printer, screen](CDC*, CSize& p, CSize& s) {
            p = printer;
            s = screen;
        });
    }
    // The control's steps up to the first page; the printout stays for inspection.
    CQVTPPlannerPrint* PrintFirstPage(CPage& page, CRuntimeClass* pClass = NULL)
    {
        m_pCtrl->OnPreparePrinting(&page.m_info, pClass);
        m_pCtrl->OnBeginPrinting(&page.m_dc, &page.m_info, pClass);
        m_pCtrl->OnPrint(&page.m_dc, &page.m_info);
        return m_pCtrl->GetPrintout();
    }
};
} // namespace planner_views

#endif  // VORNA_TESTS_TOOLKIT_PLANNER_VIEWS_PRINT_FIXTURE_H
