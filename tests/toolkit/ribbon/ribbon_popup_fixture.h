// Ribbon popups on a hidden ribbon bar: elements of fixed size that can be copied, a bar
// that records its element context menu instead of tracking one, and helpers to open and
// close popups.
#ifndef VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_POPUP_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_POPUP_FIXTURE_H

#include "QVTPPopupMenu.h"
#include "QVTPRibbonPanelMenu.h"
#include "ribbon_bar_fixture.h"

// A button of fixed size in every layout mode; copies keep the size.
class SizedButton : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(SizedButton)
public:
    SizedButton() {}
    SizedButton(UINT nID, CSize size) : CQVTPRibbonButton(nID, _T("Sized")), m_size(size) {}
    CSize GetLargeModeSize(CDC*) override { return m_size; }
    CSize GetIntermediateSize(CDC*) override { return m_size; }
    CSize GetCompactSize(CDC*) override { return m_size; }
    void CopyFrom(const CQVTPBaseRibbonElement& src) override
    {
        CQVTPRibbonButton::CopyFrom(src);
        if (src.IsKindOf(RUNTIME_CLASS(SizedButton)))
            m_size = static_cast<const SizedButton&>(src).m_size;
    }
    CSize m_size = CSize(0, 0);
};

// Records the context menu requests of popups.
class RecordingRibbonBar : public CQVTPRibbonBar
{
public:
    BOOL OnShowRibbonContextMenu(CWnd* pWnd, int x, int y, CQVTPBaseRibbonElement* pHit) override
    {
        menuWnd = pWnd;
        menuPoint = CPoint(x, y);
        menuElement = pHit;
        menus++;
        return TRUE;
    }
    CWnd* menuWnd = nullptr;
    CPoint menuPoint = CPoint(0, 0);
    CQVTPBaseRibbonElement* menuElement = nullptr;
    int menus = 0;
};

class RibbonPopupTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        CQVTPPopupMenu::ResetStatics();
        CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
        CQVTPPopupMenuBar::SetMenuShowDelay(400);
        ASSERT_TRUE(m_site.CreateHidden());
        m_site.SetWindowPos(NULL, 100, 100, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(m_bar.Create(&m_site));
        m_bar.SetWindowPos(NULL, 0, 0, 800, 150, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pCategory = m_bar.AddCategory(new CQVTPRibbonCategory(&m_bar, _T("Measure"), 0, 0));
    }
    void TearDown() override
    {
        CloseAll();
        if (m_bar.GetSafeHwnd() != NULL)
            m_bar.DestroyWindow();
        if (m_site.GetSafeHwnd() != NULL)
            m_site.DestroyWindow();
        CQVTPPopupMenuBar::SetMenuShowDelay(-1);
        CQVTPPopupMenu::ResetStatics();
        RibbonTest::TearDown();
    }
    // Opens the popup at a screen point; it frees itself when its window goes.
    CQVTPRibbonPanelMenu* Open(CQVTPRibbonPanelMenu* pMenu, CPoint pt = CPoint(200, 300))
    {
        if (!pMenu->CreateMenuWindow(&m_site, pt.x, pt.y, NULL, FALSE, TRUE))
            return nullptr;
        m_open.push_back(pMenu->GetSafeHwnd());
        return pMenu;
    }
    // The rows (given the category) as an open menu-look popup, its bar laid out and taking
    // every move as a hover.
    CQVTPRibbonPanelMenu* OpenMenuOf(CQVTPRibbonElementArray& rows)
    {
        for (int i = 0; i < rows.GetSize(); i++)
            rows[i]->SetParentCategory(m_pCategory);
        CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(&m_bar, rows);
        pMenu->SetMenuMode(TRUE);
        if (Open(pMenu) == nullptr)
            return nullptr;
        pMenu->GetRibbonMenuBar()->m_ptStartCursor = CPoint(-1, -1);
        pMenu->GetRibbonMenuBar()->ArrangeButtons();
        return pMenu;
    }
    void CloseAll()
    {
        for (HWND h : m_open)
            if (::IsWindow(h))
                ::DestroyWindow(h);
        m_open.clear();
    }
    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    static void Sized(CQVTPRibbonElementArray& ar, int nCount, CSize size, UINT nFirstId = 0x7100)
    {
        for (int i = 0; i < nCount; i++)
            ar.Add(new SizedButton(nFirstId + i, size));
    }
    static void Free(CQVTPRibbonElementArray& ar)
    {
        for (int i = 0; i < ar.GetSize(); i++)
            delete ar[i];
        ar.RemoveAll();
    }
    static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }

    CommandRecorder m_site;
    RecordingRibbonBar m_bar;
    CQVTPRibbonCategory* m_pCategory = nullptr;
    std::vector<HWND> m_open;
};

#endif  // VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_POPUP_FIXTURE_H
