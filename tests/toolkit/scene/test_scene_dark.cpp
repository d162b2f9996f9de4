// The dark look of the scene's frames as the screen shows it: popup menus, the Strip toolbar's
// edit box and combo box, the ribbon's context menu. Texts must be readable on their fill
// (contrast 4.5:1 at least) and nothing may fall back to the light system colours.
#include "scene_case.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "QVTPComboBox.h"
#include "QVTPDialog.h"
#include "QVTPDlgImpl.h"
#include "QVTPMenuBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarEditBoxButton.h"
#include "contrast.h"

using namespace scene;

namespace
{
using contrast::Luminance;
using contrast::Ratio;

// The pixels of a screen rectangle, read once.
class ScreenPixels
{
public:
    explicit ScreenPixels(const CRect& rect) : m_rect(rect)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = rect.Width();
        bi.bmiHeader.biHeight = -rect.Height();
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        HDC hdcScreen = ::GetDC(NULL);
        HDC hdcCopy = ::CreateCompatibleDC(hdcScreen);
        void* pBits = NULL;
        HBITMAP hbm = ::CreateDIBSection(hdcScreen, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
        HGDIOBJ hOld = ::SelectObject(hdcCopy, hbm);
        ::BitBlt(hdcCopy, 0, 0, rect.Width(), rect.Height(), hdcScreen, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
        const BYTE* p = static_cast<const BYTE*>(pBits);
        for (int i = 0; p != NULL && i < rect.Width() * rect.Height(); i++, p += 4)
            m_pixels.push_back(RGB(p[2], p[1], p[0]));
        ::SelectObject(hdcCopy, hOld);
        ::DeleteObject(hbm);
        ::DeleteDC(hdcCopy);
        ::ReleaseDC(NULL, hdcScreen);
    }
    COLORREF At(int x, int y) const { return m_pixels[(y - m_rect.top) * m_rect.Width() + (x - m_rect.left)]; }
    // The colour most pixels have: the fill.
    COLORREF Fill() const
    {
        std::map<COLORREF, int> counts;
        for (COLORREF clr : m_pixels)
            counts[clr]++;
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    }
    // The highest contrast of any pixel against the colour (text and lines on their fill).
    double MostRatio(COLORREF clr) const
    {
        double most = 1.0;
        for (COLORREF one : m_pixels)
            most = std::max(most, Ratio(one, clr));
        return most;
    }

private:
    CRect m_rect;
    std::vector<COLORREF> m_pixels;
};

class SceneDarkTest : public SceneCase
{
protected:
    static CRect ItemOnScreen(CQVTPToolBar* pBar, int nIndex)
    {
        CRect rect;
        pBar->GetItemRect(nIndex, rect);
        pBar->ClientToScreen(rect);
        return rect;
    }
    static CQVTPToolbarButton* ButtonOf(CQVTPToolBar* pBar, UINT nID, int* pIndex)
    {
        for (int i = 0; i < pBar->GetCount(); i++)
            if (pBar->GetButton(i)->m_nID == nID)
            {
                if (pIndex != NULL)
                    *pIndex = i;
                return pBar->GetButton(i);
            }
        return NULL;
    }
    // What the screen shows of an open popup menu: its fill, and per row its kind and the
    // highest contrast of its pixels on that fill. Read on any thread.
    struct MenuRow
    {
        BOOL bSeparator, bDisabled;
        double contrast;
    };
    struct MenuShot
    {
        COLORREF clrFill = 0;
        std::vector<MenuRow> rows;
    };
    static MenuShot Shoot(CQVTPPopupMenu* pMenu)
    {
        MenuShot shot;
        CQVTPPopupMenuBar* pRows = pMenu->GetMenuBar();
        shot.clrFill = ScreenPixels(ScreenRect(pRows)).Fill();
        for (int i = 0; i < pRows->GetCount(); i++)
        {
            const CRect rect = ItemOnScreen(pRows, i);
            const UINT nStyle = pRows->GetButton(i)->m_nStyle;
            if (!rect.IsRectEmpty())
                shot.rows.push_back({(nStyle & CQVTPToolbarButton::StyleSeparator) != 0,
                                     (nStyle & CQVTPToolbarButton::StyleDisabled) != 0,
                                     ScreenPixels(rect).MostRatio(shot.clrFill)});
        }
        return shot;
    }
    // The menu is dark; a separator is a line close to the fill (no bright line on the dark
    // menu); a command's text is readable on it (3:1 for a disabled one).
    static void ExpectDark(const MenuShot& shot, const char* what)
    {
        EXPECT_LT(Luminance(shot.clrFill), 0.05) << what << ": the menu is not dark";
        int nSeparators = 0;
        for (size_t i = 0; i < shot.rows.size(); i++)
        {
            const double most = shot.rows[i].contrast;
            if (shot.rows[i].bSeparator)
            {
                nSeparators++;
                EXPECT_GT(most, 1.05) << what << ": separator " << i << " cannot be seen";
                EXPECT_LT(most, 1.8) << what << ": separator " << i << " glares on the dark menu";
            }
            else
                EXPECT_GE(most, shot.rows[i].bDisabled ? 3.0 : 4.5) << what << ": row " << i << " text on its fill";
        }
        EXPECT_GT(nSeparators, 0) << what << ": the case needs a separator";
    }
    // The open popup menu, shown and painted (asked from the input thread while a modal menu runs).
    static CQVTPPopupMenu* PaintedMenu()
    {
        CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
        if (pMenu == NULL || pMenu->GetMenuBar() == NULL)
            return NULL;
        for (HWND hWnd : {pMenu->GetSafeHwnd(), pMenu->GetMenuBar()->GetSafeHwnd()})
            if (!::IsWindowVisible(hWnd) || ::GetUpdateRect(hWnd, NULL, FALSE))
                return NULL;
        return pMenu;
    }
};
} // namespace

// The File menu (a separator above Recent Strips) in the dark look.
TEST_F(SceneDarkTest, PopupMenuSeparatorsStayDark)
{
    Build(Scene::Kind::Menus);
    CQVTPMenuBar* pBar = Frame()->m_Impl.GetMenuBar();
    Input::Click(ItemOnScreen(pBar, 0).CenterPoint());
    ASSERT_TRUE(WaitFor([] { return PaintedMenu() != NULL; })) << "File opened no menu";
    ExpectDark(Shoot(PaintedMenu()), "File menu");
    Input::Tap(VK_ESCAPE);
    Input::Tap(VK_ESCAPE);
}

// The Strip toolbar's edit box stands out from the bar (a frame and a fill of its own) and the
// number typed in it reads well; the combo box's dropped list is dark with readable rows.
TEST_F(SceneDarkTest, TheStripEditBoxAndComboListAreSeenAndRead)
{
    Build(Scene::Kind::Menus);
    CQVTPToolBar* pStrip = m_scene->m_pStrip.get();
    int nEdit = -1;
    CQVTPToolbarEditBoxButton* pEdit = DYNAMIC_DOWNCAST(CQVTPToolbarEditBoxButton, ButtonOf(pStrip, CmdStripNumber, &nEdit));
    ASSERT_NE(pEdit, nullptr);
    CRect rectBar = ScreenRect(pStrip);
    const CRect rectItems = ItemOnScreen(pStrip, pStrip->GetCount() - 1);
    const COLORREF clrBar = ScreenPixel(CPoint((rectItems.right + rectBar.right) / 2, rectItems.CenterPoint().y));

    // Typed into, as a user does.
    Input::Click(ScreenRect(pEdit->GetEditBox()).CenterPoint());
    Input::Sequence({{'4'}, {'7'}, {'1'}, {'1'}});
    const CRect rectEdit = ScreenRect(pEdit->GetEditBox());
    const ScreenPixels edit(rectEdit);
    const COLORREF clrEdit = edit.Fill();
    EXPECT_NE(clrEdit, clrBar) << "the edit box has the bar's fill";
    EXPECT_GE(edit.MostRatio(clrEdit), 4.5) << "typed text on the edit box's fill";
    // A frame around the box: the ring of pixels just outside the edit window stands out.
    CRect rectRing = rectEdit;
    rectRing.InflateRect(2, 2);
    const ScreenPixels ring(rectRing);
    int nFramed = 0, nRing = 0;
    for (int x = rectRing.left; x < rectRing.right; x++)
        for (int y : {rectRing.top, rectRing.top + 1, rectRing.bottom - 2, rectRing.bottom - 1})
        {
            nRing++;
            if (Ratio(ring.At(x, y), clrBar) > 1.3)
                nFramed++;
        }
    EXPECT_GT(nFramed * 3, nRing) << "no frame around the edit box";

    int nCombo = -1;
    CQVTPToolbarComboBoxButton* pCombo = DYNAMIC_DOWNCAST(CQVTPToolbarComboBoxButton, ButtonOf(pStrip, CmdGauge, &nCombo));
    ASSERT_NE(pCombo, nullptr);
    const CRect rectCombo = ItemOnScreen(pStrip, nCombo);
    Input::Click(CPoint(rectCombo.right - 6, rectCombo.CenterPoint().y));
    CQVTPComboBox* pBox = pCombo->GetComboBox();
    ASSERT_TRUE(WaitFor([pBox] { return pBox->GetDroppedState(); })) << "the combo box did not drop";
    COMBOBOXINFO info = {sizeof(COMBOBOXINFO)};
    ASSERT_TRUE(::GetComboBoxInfo(pBox->GetSafeHwnd(), &info));
    CRect rectList;
    ::GetWindowRect(info.hwndList, rectList);
    rectList.DeflateRect(1, 1);
    const ScreenPixels list(rectList);
    const COLORREF clrList = list.Fill();
    EXPECT_LT(Luminance(clrList), 0.1) << "the dropped list is light";
    // The rows below the selected first one, on the list's own fill.
    const int nRow = pBox->GetItemHeight(0);
    CRect rectRows(rectList.left, rectList.top + nRow, rectList.right, rectList.bottom);
    EXPECT_GE(ScreenPixels(rectRows).MostRatio(clrList), 4.5) << "the list's rows on its fill";
    Input::Click(CPoint(rectCombo.right - 6, rectCombo.CenterPoint().y));
    EXPECT_TRUE(WaitFor([pBox] { return !pBox->GetDroppedState(); }));
}

// The ribbon's context menu, in an application that made its context-menu manager at start,
// is one of the look's menus: dark, its separator dark, its rows readable.
TEST_F(SceneDarkTest, TheRibbonContextMenuHasTheDarkLook)
{
    ASSERT_TRUE(m_app->InitContextMenuManager());
    Build(Scene::Kind::Ribbon);
    CQVTPBaseRibbonElement* pMeasure = m_scene->RibbonElement(CmdMeasure);
    ASSERT_NE(pMeasure, nullptr);
    CRect rect = pMeasure->GetRect();
    m_scene->m_pRibbon->ClientToScreen(rect);
    // The menu runs its own loop until a key closes it: it is read once painted, then closed.
    BOOL bShown = FALSE;
    MenuShot shot;
    Input::RightClickMenu(rect.CenterPoint(),
                          [&] {
                              CQVTPPopupMenu* pMenu = PaintedMenu();
                              if (pMenu != NULL && !bShown)
                              {
                                  shot = Shoot(pMenu);
                                  bShown = TRUE;
                              }
                              return bShown;
                          },
                          {{VK_ESCAPE}});
    ASSERT_TRUE(bShown) << "the context menu is not one of the look's menus";
    ExpectDark(shot, "ribbon context menu");
    EXPECT_TRUE(WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() == NULL; }));
}

// Esc in the Strip toolbar's dropped combo list, in the dark and the light style: the list
// closes, the combo box keeps its value, also when the pointer went over another row (that
// row was not chosen), and the focus goes back to where it was before the click, as Esc in
// the bar's edit boxes gives it back.
TEST_F(SceneDarkTest, EscClosesTheStripComboListAndKeepsItsValue)
{
    for (Look look : {Look::Dark, Look::Light})
    {
        const char* what = look == Look::Dark ? "dark" : "light";
        ApplyLook(look);
        Build(Scene::Kind::Menus);
        CQVTPToolBar* pStrip = m_scene->m_pStrip.get();
        int nCombo = -1;
        CQVTPToolbarComboBoxButton* pCombo = DYNAMIC_DOWNCAST(CQVTPToolbarComboBoxButton, ButtonOf(pStrip, CmdGauge, &nCombo));
        ASSERT_NE(pCombo, nullptr);
        CQVTPComboBox* pBox = pCombo->GetComboBox();
        CWnd* pFocusBefore = CWnd::GetFocus();
        ASSERT_NE(pFocusBefore, nullptr);
        ASSERT_NE(pFocusBefore, pBox);
        const auto shown = [pBox] {
            CString str;
            pBox->GetWindowText(str);
            return std::string(CT2A(str));
        };
        ASSERT_EQ(shown(), "Gauge 1");

        const CRect rectCombo = ItemOnScreen(pStrip, nCombo);
        Input::Click(CPoint(rectCombo.right - 6, rectCombo.CenterPoint().y));
        ASSERT_TRUE(WaitFor([pBox] { return pBox->GetDroppedState(); })) << what << ": the combo box did not drop";
        COMBOBOXINFO info = {sizeof(COMBOBOXINFO)};
        ASSERT_TRUE(::GetComboBoxInfo(pBox->GetSafeHwnd(), &info));
        CRect rectList;
        ::GetWindowRect(info.hwndList, rectList);
        const int nRow = pBox->GetItemHeight(0);
        Input::MoveTo(CPoint(rectList.CenterPoint().x, rectList.top + nRow * 5 / 2)); // over the third row

        Input::Tap(VK_ESCAPE);
        EXPECT_TRUE(WaitFor([pBox] { return !pBox->GetDroppedState(); })) << what << ": Esc left the list open";
        EXPECT_FALSE(::IsWindowVisible(info.hwndList)) << what;
        EXPECT_EQ(shown(), "Gauge 1") << what << ": Esc changed the value";
        EXPECT_EQ(pBox->GetCurSel(), 0) << what;
        EXPECT_EQ(pCombo->GetCurSel(), 0) << what;
        EXPECT_TRUE(WaitFor([pFocusBefore] { return CWnd::GetFocus() == pFocusBefore; }))
            << what << ": Esc left the focus in the toolbar";
        EXPECT_TRUE(pStrip->IsWindowVisible()) << what;
    }
}

// The list boxes of the scene's panes follow the look as the rest of the frame does: in the dark
// style a dark fill with rows readable on it, in the light style a light one.
TEST_F(SceneDarkTest, PaneListsFollowTheLook)
{
    for (Look look : {Look::Dark, Look::Light})
    {
        const BOOL bDark = look == Look::Dark;
        ApplyLook(look);
        Build(Scene::Kind::Menus);
        int nSeen = 0;
        for (ListPane* pPane : {m_scene->m_pStation.get(), m_scene->m_pProperties.get(), m_scene->m_pOutput.get(),
                                m_scene->m_pAlarms.get()})
        {
            CListBox& list = pPane->m_list;
            if (!list.IsWindowVisible())
                continue;
            CString strPane;
            pPane->GetWindowText(strPane);
            const std::string what = std::string(bDark ? "dark, " : "light, ") + std::string(CT2A(strPane));
            ASSERT_TRUE(WaitFor([&] { return !::GetUpdateRect(list.GetSafeHwnd(), NULL, FALSE); })) << what;
            CRect rectList = ScreenRect(&list);
            rectList.DeflateRect(2, 2);
            const COLORREF clrFill = ScreenPixels(rectList).Fill();
            if (bDark)
                EXPECT_LT(Luminance(clrFill), 0.1) << what << ": the list is light";
            else
                EXPECT_GT(Luminance(clrFill), 0.8) << what << ": the list is dark";
            ASSERT_GT(list.GetCount(), 0) << what;
            CRect rectRows;
            list.GetItemRect(0, rectRows);
            list.ClientToScreen(rectRows);
            rectRows.IntersectRect(rectRows, rectList);
            EXPECT_GE(ScreenPixels(rectRows).MostRatio(clrFill), 4.5) << what << ": the first row on the list's fill";
            nSeen++;
        }
        EXPECT_GE(nSeen, 2) << "the case needs the docked panes shown";
    }
}

namespace
{
// A dialog with the dark look's own caption (close and minimise, no maximise) over the frame,
// made from a template in memory; it keeps the system commands that reach it.
class CaptionDialog : public CQVTPDialog
{
public:
    BOOL Make(CWnd* pOwner)
    {
        // DLGTEMPLATE, then no menu, the default class and the title (WORD aligned).
        m_template.assign(64, 0);
        DLGTEMPLATE* pTemplate = reinterpret_cast<DLGTEMPLATE*>(m_template.data());
        pTemplate->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        pTemplate->cx = 160;
        pTemplate->cy = 80;
        WORD* pWords = reinterpret_cast<WORD*>(pTemplate + 1);
        pWords[0] = 0; // no menu
        pWords[1] = 0; // the dialog class
        const wchar_t szTitle[] = L"Gauge";
        memcpy(&pWords[2], szTitle, sizeof(szTitle));
        EnableThemePainting(TRUE, TRUE);
        if (!CreateIndirect(pTemplate, pOwner))
            return FALSE;
        SetWindowPos(NULL, 300, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        return TRUE;
    }
    std::vector<UINT> m_sysCommands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND)
            m_sysCommands.push_back((UINT)(wParam & 0xFFF0));
        return CQVTPDialog::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<BYTE> m_template;
};
} // namespace

// A right click on a themed dialog caption opens the system menu where the pointer is, and
// the command chosen there (Close, by its letter) reaches the dialog as a system command.
TEST_F(SceneDarkTest, RightClickOnAThemedCaptionOpensTheSystemMenu)
{
    Build(Scene::Kind::Menus);
    CaptionDialog dlg;
    ASSERT_TRUE(dlg.Make(Frame()));
    Activate(&dlg);
    Input::WaitIdle();
    ASSERT_TRUE(dlg.GetImpl().IsOwnerDrawCaptionActive()) << "the look does not draw the dialog's caption";
    CRect rectWindow;
    dlg.GetWindowRect(rectWindow);
    const CRect caption = dlg.GetImpl().GetCaptionRect() + rectWindow.TopLeft();
    // Past the icon, clear of the buttons at the right.
    const CPoint pt(caption.left + 60, caption.CenterPoint().y);
    ASSERT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), (LRESULT)HTCAPTION);

    CRect rectMenu;
    auto systemMenuShown = [&rectMenu] {
        const HWND hMenu = ::FindWindow(_T("#32768"), NULL);
        if (hMenu == NULL || !::IsWindowVisible(hMenu))
            return FALSE;
        ::GetWindowRect(hMenu, rectMenu);
        return TRUE;
    };
    Input::RightClickMenu(pt, systemMenuShown, {{'C'}});
    ASSERT_TRUE(WaitFor([&] { return !dlg.m_sysCommands.empty(); })) << "no system command reached the dialog";
    EXPECT_EQ(rectMenu.TopLeft(), pt) << "the menu did not open at the click";
    EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{SC_CLOSE});
    if (dlg.GetSafeHwnd() != NULL)
        dlg.DestroyWindow();
}
