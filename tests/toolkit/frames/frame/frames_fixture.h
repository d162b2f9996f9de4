// Toolkit frames under a test application (its workspace keeps state under a test key), with
// dock bars on all four edges as an application's frame has them.
#ifndef VORNA_TESTS_TOOLKIT_FRAMES_FRAME_FRAMES_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_FRAMES_FRAME_FRAMES_FIXTURE_H

#include <gtest/gtest.h>

#include "QVTPDockBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPRegistry.h"
#include "QVTPToolBar.h"
#include "QVTPWinApp.h"
#include "qvtp_test_frame.h"

#include <memory>
#include <vector>

#define FRAMES_TEST_ROOT _T("SOFTWARE\\VORNA-Tests\\VornaFramesTest")
#define FRAMES_TEST_SECTION FRAMES_TEST_ROOT _T("\\QVTWorkspace\\")

namespace qvtp_frames_test
{
class TestApp : public CQVTPWinApp
{
public:
    TestApp() : CQVTPWinApp(_T("VornaFramesTest")) {}
};

// Message boxes answer at once; the last text is kept.
struct MessageBoxSpy
{
    MessageBoxSpy() { s_pOld = AfxSetMessageBoxHook(Hook); s_strText.Empty(); s_nCount = 0; }
    ~MessageBoxSpy() { AfxSetMessageBoxHook(s_pOld); }
    static int AFXAPI Hook(HWND, LPCTSTR lpszText, LPCTSTR, UINT nType)
    {
        s_strText = lpszText;
        s_nType = nType;
        s_nCount++;
        return IDOK;
    }
    static inline AFX_MESSAGEBOX_HOOK s_pOld = NULL;
    static inline CString s_strText;
    static inline UINT s_nType = 0;
    static inline int s_nCount = 0;
};

using qvtp_test::AddDockBars;

inline CRect WorkArea()
{
    CRect rect;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

// Each test gets a fresh application over an empty key and a hidden SDI frame.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeleteKey(FRAMES_TEST_ROOT);
        m_app.reset(new TestApp);
        m_app->SetRegistryKey(_T("VORNA-Tests"));
        m_pFrame = new CQVTPFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Frame test"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                     CRect(10, 10, 610, 410)));
        AddDockBars(m_pFrame, m_dockBars);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_dockBars.clear();
        m_app.reset();
        DeleteKey(FRAMES_TEST_ROOT);
    }
    static void DeleteKey(LPCTSTR lpszPath)
    {
        CQVTPRegistry reg;
        reg.DeleteKey(lpszPath);
    }
    // A toolbar of the frame with buttons for the commands, created hidden or visible.
    CQVTPToolBar* NewToolBar(CWnd* pParent, UINT nID, std::initializer_list<UINT> commands, LPCTSTR lpszName,
                             BOOL bVisible = TRUE)
    {
        CQVTPToolBar* pBar = new CQVTPToolBar;
        if (!pBar->CreateToolBar(pParent, (WS_CHILD | CBRS_TOP) | (bVisible ? WS_VISIBLE : 0), nID))
        {
            delete pBar;
            return NULL;
        }
        for (UINT uiCmd : commands)
        {
            CString strText;
            strText.Format(_T("C%u"), uiCmd);
            pBar->InsertButton(new CQVTPToolbarButton(uiCmd, -1, strText));
        }
        pBar->SetWindowText(lpszName);
        return pBar;
    }
    static std::vector<UINT> Commands(CQVTPToolBar* pBar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < pBar->GetCount(); i++)
            ids.push_back(pBar->GetButton(i)->m_nID);
        return ids;
    }

    std::unique_ptr<TestApp> m_app;
    CQVTPFrameWnd* m_pFrame = NULL; // deletes itself with its window
    std::vector<std::unique_ptr<CQVTPDockBar>> m_dockBars;
};
} // namespace qvtp_frames_test

#endif  // VORNA_TESTS_TOOLKIT_FRAMES_FRAME_FRAMES_FIXTURE_H
