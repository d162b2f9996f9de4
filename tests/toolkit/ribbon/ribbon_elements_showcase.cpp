// A window whose client area shows ribbon elements painting themselves: a large split
// button with a two-line label, buttons in the intermediate and compact modes (one with a
// menu, one highlighted), a separator, labels (one line, wrapped, heading) and check boxes
// and radio buttons in their states; a gallery's in-ribbon palette, a colour button with the
// boxes of its palette, an undo button with three rows chosen, edits (one with a label, one
// focused) and progress bars (half full, a marquee chunk, vertical); below them a scrolled
// category under its tab and a quick access toolbar whose last commands overflow; at the
// bottom ribbon panels: expanded with a large button, three small ones and a dialog launcher,
// the same highlighted with a hot element, and one shown collapsed. Closes itself after the
// given number of seconds (default 20); a second argument "vs2012" installs the flat theme,
// "dropdowns" shows instead the contents of two drop-downs: a gallery's twelve items in six
// columns under a group caption with a menu row below, and a colour button's automatic row,
// twenty boxes in five columns, three document colours under their caption and the
// other-colours row; "popup" and "popupcolour" open the gallery's (resizable, a row with an
// image above the palette) or the colour button's drop-down for real over a ribbon bar window.
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonColorButton.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonProgressBar.h"
#include "QVTPRibbonUndoButton.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>
#include <memory>

namespace
{
void Lay(CDC& dc, CQVTPBaseRibbonElement& e, CPoint pt)
{
    e.CalcTextLayout(&dc);
    const CSize size = e.GetCurrentModeSize(&dc);
    e.m_rect = CRect(pt, size);
    e.OnAfterChangeRect(&dc);
    e.Draw(&dc);
}

const int kPanelHeight = 96;

std::unique_ptr<CQVTPRibbonPanel> MakePanel(LPCTSTR lpszName, CQVTPRibbonCategory& category, HICON hIcon)
{
    std::unique_ptr<CQVTPRibbonPanel> pPanel(new CQVTPRibbonPanel(lpszName, NULL, FALSE));
    pPanel->m_pParent = &category;
    CQVTPRibbonButton* pLarge = new CQVTPRibbonButton(1001, _T("Strip Profile"));
    pLarge->m_hIcon = hIcon;
    pPanel->AddElement(pLarge);
    const LPCTSTR labels[] = {_T("Measure"), _T("Calibrate"), _T("Export")};
    for (int i = 0; i < 3; i++)
    {
        CQVTPRibbonButton* pSmall = new CQVTPRibbonButton(1002 + i, labels[i]);
        pSmall->m_hSmallIcon = hIcon;
        pSmall->m_bSmallIconMode = TRUE;
        pPanel->AddElement(pSmall);
    }
    pPanel->GetLaunchButton().SetCommandId(1100);
    return pPanel;
}

// Panels below the elements: expanded with a launcher, highlighted with a hot element, and
// collapsed into its button.
void PaintPanels(CDC& dc, HICON hIcon)
{
    CQVTPRibbonCategory category;
    category.m_LargeImages.SetImageSize(CSize(32, 32));
    category.m_SmallImages.SetImageSize(CSize(16, 16));
    const int top = 200;
    int x = 8;
    auto place = [&](CQVTPRibbonPanel& panel) {
        panel.RecalcWidths(&dc, kPanelHeight);
        // A step of the ladder is the content width: the margins come on top.
        panel.Reposition(&dc, CRect(x, top, x + panel.GetWidths()[0] + 2 * panel.m_nXMargin, top + kPanelHeight));
        panel.ShowElementsWindows(&dc);
    };

    std::unique_ptr<CQVTPRibbonPanel> plain = MakePanel(_T("Gauge"), category, hIcon);
    place(*plain);
    plain->Draw(&dc);
    x = plain->GetRect().right + 6;

    std::unique_ptr<CQVTPRibbonPanel> hot = MakePanel(_T("Highlighted"), category, hIcon);
    place(*hot);
    hot->OnMouseMove(TRUE, hot->GetElement(2)->GetRect().CenterPoint());
    hot->Draw(&dc);
    x = hot->GetRect().right + 6;

    std::unique_ptr<CQVTPRibbonPanel> collapsed = MakePanel(_T("Collapsed"), category, hIcon);
    collapsed->RecalcWidths(&dc, kPanelHeight);
    collapsed->CollapseFully();
    collapsed->Reposition(&dc, CRect(x, top, x + 200, top + kPanelHeight));
    collapsed->ShowElementsWindows(&dc);
    collapsed->Draw(&dc);
}

bool g_bDropDowns = false;
int g_nPopup = 0; // 1 the gallery's drop-down, 2 the colour button's

// A ribbon bar window at the top of the showcase and a gallery or colour button on it whose
// drop-down opens.
void OpenPopup(HWND hWnd)
{
    static CQVTPRibbonBar bar;
    if (!bar.CreateEx(0, AfxRegisterWndClass(0), _T("ribbon"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 560, 90),
                      CWnd::FromHandle(hWnd), 0))
        return;
    static CQVTPRibbonPaletteButton gallery(4201, _T("Shapes"));
    static CQVTPRibbonColorButton color(4202, _T("Fill"), -1, RGB(0, 128, 0));
    CQVTPRibbonPaletteButton* p = &gallery;
    if (g_nPopup == 2)
    {
        color.EnableAutomaticButton(_T("Automatic"), RGB(0, 0, 0));
        color.EnableOtherButton(_T("More Colours..."));
        p = &color;
    }
    else
    {
        gallery.SetPalette(17160, 32);
        gallery.m_nItemCount = 12;
        gallery.m_bIsButtonMode = TRUE;
        gallery.SetIconsInRow(6);
        gallery.SelectItem(4);
        gallery.AddSubItemAt(new CQVTPRibbonButton(4203, _T("More Shapes...")), -1, FALSE);
        // A row with an image above the palette sets the rows' image column; the user may
        // resize the drop-down.
        gallery.AddSubItemAt(new CQVTPRibbonButton(4204, _T("Recent Shapes"), ::LoadIcon(NULL, IDI_INFORMATION)), 0,
                             TRUE);
        gallery.EnableMenuResize(TRUE);
    }
    p->SetParentRibbonBar(&bar);
    p->m_rect = CRect(20, 10, 70, 80);
    CClientDC dc(&bar);
    p->GetLargeModeSize(&dc);
    p->OnShowPopupMenu();
}

// The panel a drop-down shows, laid out at the given width and painted at its place.
void PaintDropDown(CDC& dc, CQVTPRibbonPaletteButton& gallery, CPoint pt, int nWidth)
{
    CQVTPRibbonPanelMenuBar bar(&gallery); // makes the panel of copies, no window needed
    CQVTPRibbonPanel& panel = *bar.GetPanel();
    dc.SetViewportOrg(pt);
    panel.Reposition(&dc, CRect(0, 0, nWidth, 0));
    CRect rectFrame = panel.GetRect();
    rectFrame.InflateRect(1, 1);
    dc.FillSolidRect(rectFrame, qvtpGlobalData.ColorWindow);
    dc.Draw3dRect(rectFrame, qvtpGlobalData.ColorBtnShadow, qvtpGlobalData.ColorBtnShadow);
    if (CQVTPBaseRibbonElement* pHot = panel.GetElementCount() > 3 ? panel.GetElement(3) : NULL)
        pHot->m_bIsHighlighted = TRUE;
    panel.Draw(&dc);
    dc.SetViewportOrg(0, 0);
}

void PaintDropDowns(CDC& dc)
{
    CQVTPRibbonPaletteButton gallery(4101, _T("Shapes"));
    gallery.SetPalette(17160, 32);
    gallery.m_nItemCount = 12;
    gallery.SelectItem(4);
    gallery.AddSubItemAt(new CQVTPRibbonButton(4102, _T("More Shapes...")), -1, FALSE);
    gallery.GetLargeModeSize(&dc);
    PaintDropDown(dc, gallery, CPoint(10, 10), 6 * 40);

    CQVTPRibbonColorButton color(4103, _T("Fill"), -1, RGB(255, 0, 0));
    color.EnableAutomaticButton(_T("Automatic"), RGB(0, 0, 0));
    color.EnableOtherButton(_T("More Colours..."));
    // What an opening sets up, without asking a frame.
    color.Clear();
    color.SetColorBoxSize(CSize(22, 22));
    color.AddGroup(_T(""), color.GetMainColorCount());
    color.m_DocumentColors.Add(RGB(0, 90, 160));
    color.m_DocumentColors.Add(RGB(200, 120, 0));
    color.m_DocumentColors.Add(RGB(60, 160, 60));
    color.AddGroup(_T("Document Colours"), 3);
    color.AddSubItemAt(new CQVTPRibbonColorMenuButton(&color, CQVTPRibbonColorMenuButton::KindAutomatic,
                                                      _T("Automatic")), 0, TRUE);
    color.AddSubItemAt(new CQVTPRibbonColorMenuButton(&color, CQVTPRibbonColorMenuButton::KindOther,
                                                      _T("More Colours...")), -1, FALSE);
    PaintDropDown(dc, color, CPoint(300, 10), 5 * 22);
}

void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    CDC dc;
    dc.Attach(hdc);
    RECT rc;
    GetClientRect(hWnd, &rc);
    dc.FillSolidRect(&rc, qvtpGlobalData.ColorBarFace);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(qvtpGlobalData.ColorBarText);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    if (g_bDropDowns)
    {
        PaintDropDowns(dc);
        dc.SelectObject(pOldFont);
        dc.Detach();
        EndPaint(hWnd, &ps);
        return;
    }

    HICON hIcon = ::LoadIcon(NULL, IDI_INFORMATION);
    HMENU hMenu = ::CreatePopupMenu();
    CQVTPRibbonCategory category;
    category.m_LargeImages.SetImageSize(CSize(32, 32));

    CQVTPRibbonButton large(1001, _T("Strip Profile"));
    large.m_hIcon = hIcon;
    large.m_pParentCategory = &category;
    large.SetMenu(hMenu, TRUE);
    large.m_bIsHighlighted = TRUE;
    large.m_bIsMenuHighlighted = TRUE;
    Lay(dc, large, CPoint(10, 10));

    CQVTPRibbonButton middle(1002, _T("Measure"));
    middle.m_hIcon = hIcon;
    middle.m_bIntermediateMode = TRUE;
    Lay(dc, middle, CPoint(90, 10));
    CQVTPRibbonButton hot(1003, _T("Calibrate"));
    hot.m_hIcon = hIcon;
    hot.m_bIntermediateMode = TRUE;
    hot.m_bIsHighlighted = TRUE;
    Lay(dc, hot, CPoint(90, 36));
    CQVTPRibbonButton menu(1004, _T("Export"));
    menu.m_hIcon = hIcon;
    menu.m_bIntermediateMode = TRUE;
    menu.SetMenu(hMenu, FALSE);
    Lay(dc, menu, CPoint(90, 62));

    CQVTPRibbonButton compact(1005, _T("Zero"));
    compact.m_hIcon = hIcon;
    compact.m_bCompactMode = TRUE;
    Lay(dc, compact, CPoint(200, 10));
    CQVTPRibbonButton disabled(1006, _T("Reset"));
    disabled.m_hIcon = hIcon;
    disabled.m_bCompactMode = TRUE;
    disabled.m_bIsDisabled = TRUE;
    Lay(dc, disabled, CPoint(200, 36));

    CQVTPRibbonLabel label(_T("Gauge 2"));
    Lay(dc, label, CPoint(240, 10));
    CQVTPRibbonLabel wrapped(_T("Thickness over the last coil, in microns"), TRUE);
    wrapped.m_pParentCategory = &category;
    Lay(dc, wrapped, CPoint(240, 30));
    CQVTPRibbonLabel heading(_T("Recent coils"));
    heading.m_bIsHeading = TRUE;
    Lay(dc, heading, CPoint(10, 100));

    CQVTPRibbonCheckBox boxes[3] = {CQVTPRibbonCheckBox(2001, _T("Auto zero")), CQVTPRibbonCheckBox(2002, _T("Hold")),
                                    CQVTPRibbonCheckBox(2003, _T("Mixed"))};
    for (int i = 0; i < 3; i++)
    {
        boxes[i].m_nChecked = i;
        Lay(dc, boxes[i], CPoint(10 + i * 100, 130));
    }
    CQVTPRibbonRadioButton radios[2] = {CQVTPRibbonRadioButton(3001, _T("Metric")),
                                        CQVTPRibbonRadioButton(3002, _T("Imperial"))};
    radios[0].m_nChecked = 1;
    radios[1].m_bIsFocused = TRUE;
    for (int i = 0; i < 2; i++)
        Lay(dc, radios[i], CPoint(10 + i * 100, 160));
    CQVTPRibbonCheckBox off(2004, _T("Disabled"));
    off.m_bIsDisabled = TRUE;
    off.m_nChecked = 1;
    Lay(dc, off, CPoint(210, 160));

    // A gallery of twelve pictures, six columns and one row in the ribbon, the first picked.
    CQVTPRibbonPaletteButton gallery(4001, _T("Profiles"));
    gallery.SetPalette(17160, 32);
    gallery.m_nItemCount = 12;
    gallery.GetLargeModeSize(&dc);
    gallery.m_rect = CRect(CPoint(10, 190), CSize(240 + CQVTPMenuGlyphs::Size().cx + 6, 56));
    gallery.OnAfterChangeRect(&dc);
    gallery.FindIcon(2)->m_bIsHighlighted = TRUE;
    gallery.Draw(&dc);

    // A colour button (a split button whose image carries the colour) and its palette's boxes
    // as the drop-down shows them: five columns, the current colour checked.
    CQVTPRibbonColorButton color(4002, _T("Fill"), -1, RGB(255, 0, 0));
    color.m_hIcon = hIcon;
    color.m_bSmallIconMode = TRUE;
    color.m_bIntermediateMode = TRUE;
    Lay(dc, color, CPoint(290, 190));
    CObArray arBoxes;
    color.OnShowPopupMenu();
    color.GetMenuElements(arBoxes);
    const CSize sizeBox = color.GetColorBoxSize();
    for (int i = 0; i < color.GetMainColorCount(); i++)
    {
        CQVTPRibbonPaletteIcon* pBox = color.FindIcon(i);
        const CPoint pt(290 + (i % 5) * sizeBox.cx, 220 + (i / 5) * sizeBox.cy);
        pBox->m_rect = CRect(pt, sizeBox);
        pBox->m_bIsHighlighted = i == 9;
        pBox->Draw(&dc);
    }

    // An undo button and its rows with the third one hovered.
    CQVTPRibbonUndoButton undo(4003, _T("Undo"));
    undo.m_hIcon = hIcon;
    undo.m_bSmallIconMode = TRUE;
    undo.m_bIntermediateMode = TRUE;
    for (LPCTSTR lpsz : {_T("Typing \"0.35\""), _T("Set gauge 2"), _T("Zero all"), _T("Delete coil 118")})
        undo.AddUndoAction(lpsz);
    Lay(dc, undo, CPoint(420, 190));
    CObArray arRows;
    undo.GetMenuElements(arRows);
    undo.m_bIsDroppedDown = TRUE;
    undo.NotifyHighlightListItem(2);
    for (int i = 0; i < undo.GetActionCount(); i++)
    {
        CQVTPRibbonPaletteIcon* pRow = undo.FindIcon(i);
        pRow->m_rect = CRect(420, 220 + 20 * i, 540, 240 + 20 * i);
        undo.DrawIcon(&dc, pRow->m_rect, i, pRow, (COLORREF)-1);
    }
    CQVTPRibbonUndoLabel* pUndoLabel = undo.GetLabelRow();
    pUndoLabel->m_rect = CRect(420, 300, 540, 320);
    pUndoLabel->Draw(&dc);
    undo.m_bIsDroppedDown = FALSE;

    // Edits painting their own text, the second one focused.
    CQVTPRibbonEdit edit(4004, 70, _T("Gauge:"));
    edit.SetEditText(_T("0.350"));
    edit.m_bIntermediateMode = TRUE;
    Lay(dc, edit, CPoint(10, 260));
    CQVTPRibbonEdit focused(4005, 90);
    focused.SetEditText(_T("1250 mm"));
    focused.m_bIntermediateMode = TRUE;
    focused.m_bIsFocused = TRUE;
    Lay(dc, focused, CPoint(10, 290));

    // Progress bars: half full, a marquee chunk in the middle, vertical at a quarter.
    CQVTPRibbonProgressBar half(4006, 150, 22);
    half.SetPos(50, FALSE);
    Lay(dc, half, CPoint(150, 260));
    CQVTPRibbonProgressBar marquee(4007, 150, 22);
    marquee.SetInfiniteMode(TRUE);
    marquee.SetPos(50, FALSE);
    Lay(dc, marquee, CPoint(150, 290));
    CQVTPRibbonProgressBar vertical(4008, 22, 80, TRUE);
    vertical.SetPos(25, FALSE);
    Lay(dc, vertical, CPoint(250, 320));

    // Below the rest: the category and the quick access toolbar.
    dc.SetViewportOrg(0, 230);
    // A category too narrow for its three panels, scrolled once, under its active tab.
    CQVTPRibbonCategory page(NULL, _T("&Measure"), 0, 0);
    page.m_bIsActive = TRUE;
    for (int i = 0; i < 3; i++)
    {
        CQVTPRibbonPanel* pPanel = page.AddPanel(new CQVTPRibbonPanel);
        pPanel->m_arWidths.Add(120);
        pPanel->m_arWidths.Add(60);
        pPanel->m_bNeverCollapse = TRUE;
    }
    page.GetTab().m_rect = CRect(10, 194, 90, 216);
    page.SetRect(CRect(10, 216, 170, 310));
    page.RecalcLayout(&dc);
    page.Scroll(FALSE);
    page.Draw(&dc);
    page.GetTab().Draw(&dc);

    // A quick access toolbar with more commands than room: the last ones overflow.
    CQVTPRibbonQuickAccessToolbar qat;
    CQVTPRibbonButton commands[5] = {CQVTPRibbonButton(4001, _T("Open")), CQVTPRibbonButton(4002, _T("Save")),
                                     CQVTPRibbonButton(4003, _T("Print")), CQVTPRibbonButton(4004, _T("Undo")),
                                     CQVTPRibbonButton(4005, _T("Redo"))};
    for (CQVTPRibbonButton& command : commands)
    {
        command.m_hIcon = hIcon;
        qat.AddElement(&command);
    }
    const CSize sizeQat = qat.GetLargeModeSize(&dc);
    qat.m_rect = CRect(200, 200, 290, 200 + sizeQat.cy);
    qat.OnAfterChangeRect(&dc);
    qat.Draw(&dc);
    dc.SetViewportOrg(0, 0);

    // At the bottom: the panels.
    dc.SetViewportOrg(0, 360);
    PaintPanels(dc, hIcon);
    dc.SetViewportOrg(0, 0);

    ::DestroyMenu(hMenu);
    dc.SelectObject(pOldFont);
    dc.Detach();
    EndPaint(hWnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg)
    {
    case WM_PAINT:
        Paint(hWnd);
        return 0;
    case WM_TIMER:
        if (wp == 2)
        {
            KillTimer(hWnd, 2);
            OpenPopup(hWnd);
            return 0;
        }
        DestroyWindow(hWnd);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hWnd, msg, wp, lp);
}
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    for (int i = 2; i < argc; i++)
    {
        if (CString(argv[i]) == _T("vs2012"))
            CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
        g_bDropDowns = g_bDropDowns || CString(argv[i]) == _T("dropdowns");
        if (CString(argv[i]) == _T("popup"))
            g_nPopup = 1;
        else if (CString(argv[i]) == _T("popupcolour"))
            g_nPopup = 2;
    }
    WNDCLASS wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("QVTPRibbonElementsShowcase");
    RegisterClass(&wc);
    HWND hWnd = CreateWindow(wc.lpszClassName, _T("Ribbon elements"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 580,
                             720, NULL, NULL, wc.hInstance, NULL);
    SetTimer(hWnd, 1, seconds * 1000, NULL);
    if (g_nPopup != 0)
        SetTimer(hWnd, 2, 300, NULL);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
