/*
 * Implements one page of an outlook-style bar: a vertical column of buttons, image above label,
 * that scrolls when it outgrows its window and can be dragged out to float and docked back.
 * Adding, removing, resizing and scrolling all lead to ArrangeButtons, which turns m_iScrollOffset
 * into button rectangles, sets m_bScrollDown and shows or hides the two scroll buttons; DoPaint
 * then draws from those rectangles. The image strip and image size are static, so pages share them
 * and the first image fixes the size for the rest. Buttons measure and draw themselves, asking
 * their page for colours and shading.
 */
#include "QVTPOutlookBar.h"

#include "QVTPBarsSupport.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPVisualManager.h"

#include <algorithm>

IMPLEMENT_SERIAL(CQVTPOutlookButton, CQVTPToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(CQVTPOutlookBarPane, CQVTPToolBar)

CSize CQVTPOutlookBarPane::s_csImage(0, 0);

CQVTPToolBarImages& CQVTPOutlookBarPane::Images()
{
    // Built on the first call and shared by the pages, so image indexes are valid across them and
    // order of static initialization between source files does not matter.
    static CQVTPToolBarImages images;
    return images;
}

namespace
{
const UINT_PTR kTimerScrollUp = 1;
const UINT_PTR kTimerScrollDown = 2;
const int kScrollButtonMargin = 5;
// What the page keeps of a toolbar's style: no gripper, no borders.
const DWORD kPageStyleMask = 0xFFBFF0FF;
// The commands of a button's customization menu a page greys (Delete stays).
const UINT kGreyedWhileCustomizing[] = {16914 /* Image */,         16915 /* Text */,
                                        16916 /* Image and Text */, 16913 /* Button Appearance */,
                                        16917 /* Start Group */,    16910 /* Reset to Default */,
                                        16911 /* Copy Button Image */};

// The outlook bar a window stands for: the bar itself, or the bar holding its outlook window.
CQVTPOutlookBar* OutlookBarOf(CWnd* pWnd)
{
    if (pWnd == NULL)
        return NULL;
    if (CQVTPOutlookBar* pBar = DYNAMIC_DOWNCAST(CQVTPOutlookBar, pWnd))
        return pBar;
    // GetParent may give NULL here; DYNAMIC_DOWNCAST accepts that and yields NULL, which callers
    // must expect.
    return DYNAMIC_DOWNCAST(CQVTPOutlookBar, pWnd->GetParent());
}
} // namespace

// ---- one button -------------------------------------------------------------------------------

BOOL CQVTPOutlookButton::CanBeDroppedOn(CQVTPToolBar* pToolbar)
{
    // The button's half of the rule that outlook buttons and outlook pages go together; the page's
    // half is in CreateDroppedButton and OnDragOver.
    return pToolbar != NULL && pToolbar->IsKindOf(RUNTIME_CLASS(CQVTPOutlookBarPane));
}

void CQVTPOutlookButton::SetParentBar(CWnd* pWndParent)
{
    CQVTPToolbarButton::SetParentBar(pWndParent);
    // The downcast leaves NULL when the parent is another kind of window, which is why DrawButton
    // tests m_pWndParentBar before using it.
    m_pWndParentBar = DYNAMIC_DOWNCAST(CQVTPOutlookBarPane, pWndParent);
}

SIZE CQVTPOutlookButton::CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz)
{
    const CString strLabel = GetDisplayText();
    if (bHorz)
    {
        // Pages never lay out horizontally: the label beside the image, one measure.
        CRect rectText(0, 0, 1, 1);
        const int nLabelHeight = pDC->DrawText(strLabel, rectText, DT_CALCRECT | DT_WORDBREAK);
        m_bLabelFits = TRUE;
        return CSize(sizeDefault.cx + 11, std::max((int)m_nImageHeight, std::min(nLabelHeight, (int)sizeDefault.cy)));
    }
    const int cxSpaces = pDC->GetTextExtent(_T("   ")).cx;
    // The label wraps in the column width less three spaces. DT_CALCRECT grows the height, and
    // widens the rectangle only when a single word is too long for it; that is how m_bLabelFits
    // can turn out FALSE.
    CRect rectText(0, 0, sizeDefault.cx - cxSpaces, 1);
    int nTextHeight = 0;
    if (m_bText && !strLabel.IsEmpty())
        nTextHeight = pDC->DrawText(strLabel, rectText, DT_CALCRECT | DT_WORDBREAK);
    else
        rectText.right = 0;
    const int cxText = rectText.Width();
    m_bLabelFits = cxText <= sizeDefault.cx;
    // With a 32 by 32 image, a default size of 98 by 32 and a label measured as 50 by 13, the
    // result is 50 by 55: 50 beats 32 + 4, and the height is 32 + 10 + 13. The default width caps
    // the label but not the image.
    return CSize(std::max(m_nImageWidth + 4, std::min(cxText, (int)sizeDefault.cx)), sizeDefault.cy + 10 + nTextHeight);
}

void CQVTPOutlookButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/, BOOL /*bGrayDisabled*/)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    const BOOL bDisabled = (m_nStyle & StyleDisabled) != 0;
    const BOOL bPressed = (m_nStyle & StylePressed) != 0;
    const BOOL bChecked = (m_nStyle & StyleChecked) != 0;
    // The image shifts by one pixel only while the button is both pressed and highlighted, so it
    // springs back when the pointer leaves with the mouse button held.
    const CPoint ptOffset = (!bCustomizeMode && bHighlight && bPressed) ? CPoint(1, 1) : CPoint(0, 0);

    CRect rectFrame = rect;
    CRect rectText = rect;
    CSize sizeExtra(0, 0);
    if (IsOnToolbarStyleBar())
    {
        pTheme->GetButtonExtraBorder(sizeExtra);
        rectFrame.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
        rectText.OffsetRect(bHorz ? sizeExtra.cx : 0, bHorz ? 0 : sizeExtra.cy);
    }
    // This margin and the shift above last only for horizontal buttons and those without an image;
    // a vertical button with an image gets a fresh text top below.
    rectText.top += 5;

    CRect rectHighlight = rect;
    const int iImage = GetImage();
    const BOOL bHasImage = pImages != NULL && iImage >= 0;
    CPoint ptImage;
    if (bHasImage)
    {
        const int w = m_nImageWidth, h = m_nImageHeight;
        if (bHorz)
        {
            ptImage = CPoint(rect.left + 5, rect.top + (rect.Height() - h) / 2);
            rectText.left += w + 10;
        }
        else
        {
            ptImage = CPoint(rect.left + (rect.Width() - w) / 2, rect.top + 5);
            // An image 32 high starts 5 below the top and ends at 37, so the label starts at 39,
            // two pixels under it.
            rectText.top = rect.top + h + 7;
        }
        rectHighlight = CRect(ptImage, CSize(w, h));
        rectHighlight.InflateRect(2, 2);
    }

    // With shading on, the interior is not filled, so the page's background stays visible and is
    // only brightened under a highlighted button.
    const BOOL bShaded = m_pWndParentBar != NULL && m_pWndParentBar->IsShadedHighlight();
    if (!bShaded)
    {
        CRect rectFill = rectHighlight;
        if (IsOnToolbarStyleBar())
            rectFill.InflateRect(sizeExtra.cx / 2 - 1, sizeExtra.cy / 2 - 1);
        FillInterior(pDC, rectFill, bHighlight);
    }
    else if (bHighlight && !bCustomizeMode)
    {
        CQVTPDrawManager dm(*pDC);
        dm.BrightenRect(bHasImage ? rectHighlight : rect, 85);
    }

    if (bHasImage)
        pImages->Draw(pDC, ptImage.x + ptOffset.x, ptImage.y + ptOffset.y, iImage, FALSE, bDisabled);

    // A checked button keeps the pressed frame without the pointer. A pressed one has it only
    // while highlighted and otherwise falls back to the highlighted frame.
    if (!bCustomizeMode && (bHighlight || bChecked || bPressed))
        pTheme->OnDrawButtonBorder(pDC, this, rectHighlight,
                                   (bPressed && bHighlight) || bChecked ? StatePressed : StateHighlighted);

    const CString strLabel = GetDisplayText();
    if (!m_bText || strLabel.IsEmpty())
        return;
    // Highlight wins here, unlike in the border above: a checked button under the pointer has a
    // pressed frame with highlighted text.
    const int state = bHighlight ? StateHighlighted : (bChecked || bPressed) ? StatePressed : StateNormal;
    COLORREF clrText;
    const BOOL bBackImage = m_pWndParentBar != NULL && m_pWndParentBar->HasBackImage();
    // Disabled comes first, so a text colour set on the page never hides that state. After it
    // comes the page's own colour, and last a default: a system colour over a background image,
    // the theme's colour otherwise.
    if (bDisabled)
        clrText = bBackImage ? qvtpGlobalData.ColorGrayText : pTheme->GetToolbarButtonTextColor(this, state);
    else if (m_pWndParentBar != NULL && m_pWndParentBar->GetTextColor() != (COLORREF)-1)
        clrText = m_pWndParentBar->GetTextColor();
    else
        clrText = bBackImage ? qvtpGlobalData.ColorWindow : pTheme->GetToolbarButtonTextColor(this, state);
    pDC->SetTextColor(clrText);
    CString strCopy = strLabel;
    // A label with a word wider than the column is drawn from the left and ends in an ellipsis,
    // since centring it would push both ends out of view.
    if (m_bLabelFits)
        pDC->DrawText(strCopy, rectText, DT_CENTER | DT_WORDBREAK);
    else
        pDC->DrawText(strCopy, rectText, DT_WORDBREAK | DT_END_ELLIPSIS);
}

// ---- the page -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPOutlookBarPane, CQVTPToolBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONUP()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CQVTPOutlookBarPane::CQVTPOutlookBarPane()
{
    // Pages are not edited by dragging buttons in customization.
    m_bLocked = TRUE;
    // The strip is shared, so it is set up once, by the first page constructed.
    static BOOL s_bFirst = TRUE;
    if (s_bFirst)
    {
        s_bFirst = FALSE;
        Images().SetTransparentColor(RGB(255, 0, 255));
        Images().CreateVariant(0);
        Images().CreateVariant(1);
    }
}

CQVTPOutlookBarPane::~CQVTPOutlookBarPane() {}

void CQVTPOutlookBarPane::ClearAll()
{
    // This reaches every page at once. With the strip empty, the next image added by AddImage or
    // AddButton sets the common size anew.
    Images().ResetStrip();
    s_csImage = CSize(0, 0);
}

BOOL CQVTPOutlookBarPane::Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID, DWORD dwControlBarStyle)
{
    if (!CreateToolBar(pParentWnd, dwStyle, uiID))
        return FALSE;
    m_dwControlBarStyle = dwControlBarStyle;
    return TRUE;
}

int CQVTPOutlookBarPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetBarStyle(GetBarStyle() & kPageStyleMask);
    SetBorders(0, 0, 0, 0);
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    const CRect rectButton(CPoint(0, 0), CSize(sizeGlyph.cx + 6, sizeGlyph.cy + 6));
    // The scroll buttons are created without WS_VISIBLE and stay hidden until ArrangeButtons
    // places them. Returning -1 when one fails makes the creation of the page itself fail.
    struct
    {
        CQVTPButton* pButton;
        int nGlyph;
    } buttons[] = {{&m_btnUp, kGlyphUp}, {&m_btnDown, kGlyphDown}};
    for (auto& b : buttons)
    {
        if (!b.pButton->Create(_T(""), WS_CHILD, rectButton, this, (UINT)-1))
            return -1;
        b.pButton->SetStdImage(b.nGlyph);
    }
    return 0;
}

CSize CQVTPOutlookBarPane::CalcBarSize(CSize /*size*/, BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    // The requested size is ignored: the page reports the client area it already has, and
    // ArrangeButtons fits the buttons into that.
    CRect rectClient;
    GetClientRect(rectClient);
    return rectClient.Size();
}

int CQVTPOutlookBarPane::AddImage(HBITMAP hBitmap)
{
    // Returns the index of the new image, or -1 for a NULL handle or one that is not a bitmap.
    // Only the first image sets the common size; later ones are appended under that size.
    BITMAP bmp = {};
    if (hBitmap == NULL || ::GetObject(hBitmap, sizeof(bmp), &bmp) == 0)
        return -1;
    if (Images().GetCount() == 0)
    {
        s_csImage = CSize(bmp.bmWidth, bmp.bmHeight);
        Images().SetImageSize(s_csImage);
    }
    return Images().AppendBitmap(hBitmap);
}

BOOL CQVTPOutlookBarPane::AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt, BOOL bAlphaBlend)
{
    ICONINFO info = {};
    // GetIconInfo creates new bitmaps that belong to the caller, so every path after this point
    // must reach the two DeleteObject calls below.
    if (hIcon == NULL || !::GetIconInfo(hIcon, &info))
        return FALSE;
    BITMAP bmp = {};
    ::GetObject(info.hbmColor != NULL ? info.hbmColor : info.hbmMask, sizeof(bmp), &bmp);
    // An icon without a colour bitmap keeps both its masks stacked in hbmMask, so a mask 64 high
    // means an icon 32 high.
    const CSize sizeIcon(bmp.bmWidth, info.hbmColor != NULL ? bmp.bmHeight : bmp.bmHeight / 2);
    int iImage = -1;
    if (bAlphaBlend)
    {
        // AppendIcon bypasses AddImage, so the rule that the first image fixes the common size is
        // repeated here.
        if (Images().GetCount() == 0)
        {
            s_csImage = sizeIcon;
            Images().SetImageSize(s_csImage);
        }
        iImage = Images().AppendIcon(hIcon, TRUE);
    }
    else
    {
        // The icon on the page's transparent colour, as a bitmap of its size.
        CWindowDC dcScreen(NULL);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcScreen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcScreen, sizeIcon.cx, sizeIcon.cy);
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        if (m_clrTransparentColor != (COLORREF)-1)
            dcMem.FillSolidRect(0, 0, sizeIcon.cx, sizeIcon.cy, m_clrTransparentColor);
        ::DrawIconEx(dcMem.GetSafeHdc(), 0, 0, hIcon, sizeIcon.cx, sizeIcon.cy, 0, NULL, DI_NORMAL);
        // The bitmap must leave the memory DC before it is handed on, because a bitmap can be
        // selected into only one DC at a time.
        dcMem.SelectObject(pOld);
        iImage = AddImage((HBITMAP)bitmap.GetSafeHandle());
    }
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != NULL)
        ::DeleteObject(info.hbmMask);
    return AddButtonWithImage(iImage, lpszLabel, iIdCommand, iInsertAt);
}

BOOL CQVTPOutlookBarPane::AddButtonWithImage(int iImage, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt)
{
    // The button belongs to this method until InsertButton accepts it; on refusal it is deleted
    // here. AdjustLayout runs only after a successful insert. A NULL label becomes an empty one,
    // which both measuring and drawing skip.
    CQVTPOutlookButton* pButton = new CQVTPOutlookButton;
    pButton->m_nID = iIdCommand;
    pButton->m_strText = lpszLabel == NULL ? _T("") : lpszLabel;
    pButton->SetImage(iImage);
    pButton->m_bText = TRUE; // page buttons always show their labels
    if (InsertButton(pButton, iInsertAt) < 0)
    {
        delete pButton;
        return FALSE;
    }
    AdjustLayout();
    return TRUE;
}

BOOL CQVTPOutlookBarPane::ClientFitsScrollButton(const CRect& rectClient, CSize sizeButton) const
{
    // A scroll button of 20 by 20 needs a client area of at least 25 by 25. In anything smaller
    // ArrangeButtons hides both scroll buttons.
    return rectClient.Height() >= sizeButton.cy + kScrollButtonMargin &&
           rectClient.Width() >= sizeButton.cx + kScrollButtonMargin;
}

void CQVTPOutlookBarPane::ArrangeButtons()
{
    // Lays out the whole column from the scroll offset and the first visible index. It reads both
    // but changes neither, so callers must set them first. It does not repaint the page either;
    // callers do that, or use AdjustLayout. Without a window it does nothing.
    if (GetSafeHwnd() == NULL)
        return;
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    const CSize sizeScroll(sizeGlyph.cx + 6, sizeGlyph.cy + 6);
    CRect rectClient;
    GetClientRect(rectClient);

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);

    CSize sizeDefault(rectClient.Width() - 2, s_csImage.cy);
    if (IsToolbarStyle())
    {
        CSize sizeExtra(0, 0);
        CQVTPVisualManager::GetInstance()->GetButtonExtraBorder(sizeExtra);
        sizeDefault += sizeExtra;
    }
    // A scrolled column starts above the client area: with an offset of 60 and a spacing of 4 the
    // first button's top is at -56.
    int y = rectClient.top - m_iScrollOffset + m_nExtraSpace;

    const BOOL bRoom = ClientFitsScrollButton(rectClient, sizeScroll);
    if (m_iFirstVisibleButton > 0 && bRoom)
        m_btnUp.SetWindowPos(NULL, rectClient.right - sizeScroll.cx - kScrollButtonMargin,
                             rectClient.top + kScrollButtonMargin, sizeScroll.cx, sizeScroll.cy,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else
        m_btnUp.ShowWindow(SW_HIDE);

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (CQVTPOutlookButton* pOutlook = DYNAMIC_DOWNCAST(CQVTPOutlookButton, pButton))
        {
            // Set again on each layout, because s_csImage is shared and may have been filled in
            // after this button was created.
            pOutlook->m_nImageWidth = s_csImage.cx;
            pOutlook->m_nImageHeight = s_csImage.cy;
        }
        const CSize size = pButton->CalcButtonSize(&dc, sizeDefault, FALSE);
        const int w = std::min((int)size.cx, rectClient.Width() - 1);
        // Centres the button in the client width less one pixel: a width of 100 and a button of 50
        // give (99 - 50) / 2 = 24.
        const int x = rectClient.left + (rectClient.Width() - 1 - w) / 2;
        const CRect rect(x, y, x + w, y + size.cy);
        y = rect.bottom + m_nExtraSpace;
        // Buttons that did not move are left alone, which saves repositioning their controls.
        if (rect != pButton->Rect())
        {
            pButton->SetRect(rect);
            pButton->RepositionControl();
        }
    }

    // y already includes the spacing after the last button. With a client bottom of 300, a last
    // button ending at 298 and a spacing of 4, y is 302 and scrolling down is still allowed.
    m_bScrollDown = rectClient.bottom < y;
    if (m_bScrollDown && bRoom)
        m_btnDown.SetWindowPos(&CWnd::wndTop, rectClient.right - sizeScroll.cx - kScrollButtonMargin,
                               rectClient.bottom - sizeScroll.cy - kScrollButtonMargin, sizeScroll.cx, sizeScroll.cy,
                               SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else
        m_btnDown.ShowWindow(SW_HIDE);

    dc.SelectObject(pOldFont);
    RedrawScrollButtons();
    OnMouseLeave();
    // Has to follow the loop, since the tooltips depend on the final button rectangles.
    UpdateTooltips();
}

void CQVTPOutlookBarPane::AdjustLayout()
{
    if (GetSafeHwnd() == NULL)
        return;
    // Use this after a change of content or size: it lays out and then repaints immediately, frame
    // included.
    ArrangeButtons();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CQVTPOutlookBarPane::RedrawScrollButtons()
{
    // The handles are tested because a layout can be asked for before OnCreate has made both
    // buttons.
    for (CQVTPButton* pButton : {&m_btnUp, &m_btnDown})
        if (pButton->GetSafeHwnd() != NULL)
            pButton->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQVTPOutlookBarPane::RemoveAllButtons()
{
    CQVTPToolBar::RemoveAllButtons();
    // The scroll state is cleared before the layout; otherwise ArrangeButtons would still see a
    // first visible index above zero and show the up button over an empty page.
    m_iScrollOffset = 0;
    m_iFirstVisibleButton = 0;
    ArrangeButtons();
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

// ---- scrolling ----------------------------------------------------------------------------

void CQVTPOutlookBarPane::ScrollDown()
{
    // Moves on by one button: the offset grows by the height of the button leaving at the top plus
    // the spacing, so a button 55 high with a spacing of 4 adds 59. When nothing more lies below,
    // or the last button is already first, the repeat timer is stopped instead.
    if (m_bScrollDown && m_iFirstVisibleButton + 1 < GetCount())
    {
        m_iScrollOffset += GetButton(m_iFirstVisibleButton)->Rect().Height() + m_nExtraSpace;
        m_iFirstVisibleButton++;
        ArrangeButtons();
        RedrawWindow();
    }
    else
        KillTimer(kTimerScrollDown);
}

void CQVTPOutlookBarPane::ScrollUp()
{
    if (m_iScrollOffset > 0 && m_iFirstVisibleButton > 0)
    {
        // The index goes down first, so the height subtracted is that of the button coming back
        // into view.
        m_iFirstVisibleButton--;
        m_iScrollOffset -= GetButton(m_iFirstVisibleButton)->Rect().Height() + m_nExtraSpace;
        // ScrollChildren can leave an offset that is not on a button boundary. With an offset of
        // 70, a first index of 1 and a step of 59, the subtraction leaves 11, and this sets it to
        // 0 so that the first button is fully shown.
        if (m_iFirstVisibleButton == 0 || m_iScrollOffset < 0)
            m_iScrollOffset = 0;
        ArrangeButtons();
        RedrawWindow();
    }
    else
    {
        // Clears any leftover in either value, so offset and index agree again at the top.
        m_iScrollOffset = 0;
        m_iFirstVisibleButton = 0;
        KillTimer(kTimerScrollUp);
    }
}

void CQVTPOutlookBarPane::ScrollPageDown()
{
    if (GetCount() == 0)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The height of the first visible button stands for all rows; the index is limited to the last
    // button in case it is out of range.
    const int nRow = m_nExtraSpace + GetButton(std::min(m_iFirstVisibleButton, GetCount() - 1))->Rect().Height();
    // A client height of 300 with rows of 59 gives five steps. A client lower than one row gives
    // zero, which is raised to one so that a click still moves the page. Steps past the end change
    // nothing.
    for (int i = 0, n = nRow > 0 ? rectClient.Height() / nRow : 1; i < std::max(n, 1); ++i)
        ScrollDown();
}

void CQVTPOutlookBarPane::ScrollPageUp()
{
    if (GetCount() == 0)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Same row estimate as in ScrollPageDown, so both directions move by about the same amount.
    const int nRow = m_nExtraSpace + GetButton(std::min(m_iFirstVisibleButton, GetCount() - 1))->Rect().Height();
    for (int i = 0, n = nRow > 0 ? rectClient.Height() / nRow : 1; i < std::max(n, 1); ++i)
        ScrollUp();
}

void CQVTPOutlookBarPane::ScrollChildren(int nDelta, int& nOverPan)
{
    // Scrolls by pixels rather than whole buttons. A positive nDelta moves the buttons down,
    // towards the start of the column; a negative one moves them up. nOverPan receives the part of
    // the movement that could not be used, or zero.
    nOverPan = 0;
    if (!m_bScrollDown && nDelta < 0)
    {
        nOverPan = nDelta;
        return;
    }
    // With an offset of 30 and a delta of 50 the new offset would be -20, so 20 is reported as
    // over-pan and the page stops at 0.
    int nOffset = m_iScrollOffset - nDelta;
    if (nOffset < 0)
    {
        nOverPan = -nOffset;
        nOffset = 0;
    }
    if (nOffset == m_iScrollOffset)
        return;
    const int nShift = m_iScrollOffset - nOffset; // how far the buttons move down
    m_iScrollOffset = nOffset;
    CRect rectClient;
    GetClientRect(rectClient);
    m_iFirstVisibleButton = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        // The rectangles are still those of the old layout, so the shift is added to get the new
        // tops. This must run before ArrangeButtons, which rewrites the rectangles and needs the
        // index to decide on the up button.
        if (pButton->Rect().top + nShift < rectClient.top - 1)
            m_iFirstVisibleButton++;
    }
    ArrangeButtons();
    RedrawWindow();
}

BOOL CQVTPOutlookBarPane::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    int nOverPan = 0;
    // Multiplying before dividing keeps partial wheel steps: a delta of 60 with rows 40 high
    // scrolls 20 pixels. Wheel forward is positive and goes towards the top.
    ScrollChildren(GetRowHeight() * zDelta / WHEEL_DELTA, nOverPan);
    return TRUE;
}

BOOL CQVTPOutlookBarPane::PreTranslateMessage(MSG* pMsg)
{
    // Catches mouse messages before dispatch so that the scroll buttons can drive the page. A
    // message over a visible scroll button ends here with TRUE; the rest goes to the base class.
    switch (pMsg->message)
    {
    case WM_LBUTTONUP:
        // Done for every button release, wherever the pointer is, so that a repeat timer cannot
        // outlive the press.
        KillTimer(kTimerScrollUp);
        KillTimer(kTimerScrollDown);
        [[fallthrough]];
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    {
        // Screen coordinates are used because the message may be meant for a child window, whose
        // client coordinates differ from the page's.
        CPoint pt;
        ::GetCursorPos(&pt);
        for (CQVTPButton* pButton : {&m_btnUp, &m_btnDown})
        {
            if (pButton->GetSafeHwnd() == NULL || (pButton->GetStyle() & WS_VISIBLE) == 0)
                continue;
            CRect rect;
            pButton->GetWindowRect(rect);
            if (!rect.PtInRect(pt))
                continue;
            pButton->SendMessage(pMsg->message, pMsg->wParam, pMsg->wParam);
            if (pMsg->message == WM_LBUTTONDOWN)
            {
                const BOOL bUp = pButton == &m_btnUp;
                // The first step happens at once below, and the timer repeats it every 200 ms
                // while the button is held.
                SetTimer(bUp ? kTimerScrollUp : kTimerScrollDown, 200, NULL);
                if (bUp)
                    m_bPageScrollMode ? ScrollPageUp() : ScrollUp();
                else
                    m_bPageScrollMode ? ScrollPageDown() : ScrollDown();
            }
            return TRUE;
        }
        break;
    }
    }
    return CQVTPToolBar::PreTranslateMessage(pMsg);
}

void CQVTPOutlookBarPane::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerScrollUp && nIDEvent != kTimerScrollDown)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    CQVTPButton& button = nIDEvent == kTimerScrollUp ? m_btnUp : m_btnDown;
    // Stops the repeat once the scroll button is no longer pressed, which also covers a release
    // that PreTranslateMessage did not see.
    if (!(button.IsPressed()))
    {
        KillTimer(nIDEvent);
        return;
    }
    if (nIDEvent == kTimerScrollUp)
        m_bPageScrollMode ? ScrollPageUp() : ScrollUp();
    else
        m_bPageScrollMode ? ScrollPageDown() : ScrollDown();
}

void CQVTPOutlookBarPane::OnSize(UINT nType, int cx, int cy)
{
    CQVTPToolBar::OnSize(nType, cx, cy);
    if (m_bDontAdjustLayout)
        ArrangeButtons();
    else
        AdjustLayout();
    // The column sticks to the bottom: no empty space stays below the last button.
    while (m_iScrollOffset > 0 && GetCount() > 0 && GetButton(GetCount() - 1)->Rect().bottom < cy)
    {
        // With an offset of 118, a last button ending at 240 and a height of 300, ScrollUp runs
        // until that button reaches the bottom edge or the offset is 0. A step that leaves the
        // offset unchanged, as with rows of no height, would otherwise loop forever.
        const int nBefore = m_iScrollOffset;
        ScrollUp();
        if (m_iScrollOffset == nBefore)
            break;
    }
}

void CQVTPOutlookBarPane::OnLButtonUp(UINT nFlags, CPoint point)
{
    CQVTPToolBar::OnLButtonUp(nFlags, point);
    // The handle is tested again because handling the click in the base class may have cost the
    // page its window.
    if (GetSafeHwnd() != NULL)
        OnMouseLeave();
}

// ---- dropping buttons ---------------------------------------------------------------------

CQVTPToolbarButton* CQVTPOutlookBarPane::CreateDroppedButton(COleDataObject* pDataObject)
{
    // Other button classes are deleted and refused with NULL. A button that is returned belongs to
    // the caller.
    CQVTPToolbarButton* pButton = CQVTPToolbarButton::CreateFromDataObject(pDataObject);
    if (pButton != NULL && !pButton->IsKindOf(RUNTIME_CLASS(CQVTPOutlookButton)))
    {
        delete pButton;
        return NULL;
    }
    return pButton;
}

DWORD CQVTPOutlookBarPane::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // A temporary button is built from the data just to learn its class, and deleted at once. It
    // is needed on each call, as the data object alone does not tell the type here.
    CQVTPToolbarButton* pButton = CQVTPToolbarButton::CreateFromDataObject(pDataObject);
    const BOOL bOutlook = pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CQVTPOutlookButton));
    delete pButton;
    if (!bOutlook)
        return DROPEFFECT_NONE;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    for (CQVTPButton* pScroll : {&m_btnUp, &m_btnDown})
    {
        CRect rect;
        if (pScroll->GetSafeHwnd() == NULL || (pScroll->GetStyle() & WS_VISIBLE) == 0)
            continue;
        pScroll->GetWindowRect(rect);
        if (rect.PtInRect(ptScreen))
        {
            // Holding a dragged button over a scroll button scrolls the page one step per call. No
            // drop is offered there, since the scroll button covers the place.
            pScroll == &m_btnUp ? ScrollUp() : ScrollDown();
            return DROPEFFECT_NONE;
        }
    }
    return CQVTPToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

// ---- painting -----------------------------------------------------------------------------

void CQVTPOutlookBarPane::SetBackImage(UINT uiImageID)
{
    // Zero removes the image. Asking for the current image returns early, so a forced reload has
    // to clear m_uiBackImageId first, as OnSysColorChange does.
    if (uiImageID == m_uiBackImageId)
        return;
    m_bmpBack.ResetStrip();
    m_bDrawShadedHighlight = FALSE;
    // Stays zero when loading fails, so a later call with the same ID tries again.
    m_uiBackImageId = 0;
    if (uiImageID != 0)
    {
        HBITMAP hbm = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiImageID), IMAGE_BITMAP, 0, 0,
                                           LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
        if (hbm != NULL)
        {
            BITMAP bmp = {};
            ::GetObject(hbm, sizeof(bmp), &bmp);
            m_bmpBack.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
            m_bmpBack.AppendBitmap(hbm);
            ::DeleteObject(hbm);
            m_uiBackImageId = uiImageID;
        }
        m_bDrawShadedHighlight = qvtpGlobalData.BitsPerPixel > 8;
    }
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

void CQVTPOutlookBarPane::OnSysColorChange()
{
    CQVTPToolBar::OnSysColorChange();
    if (m_uiBackImageId != 0)
    {
        // Reload so the mapped 3-D colours follow the system.
        const UINT uiID = m_uiBackImageId;
        // Without this SetBackImage would see the same ID and return before reloading.
        m_uiBackImageId = 0;
        SetBackImage(uiID);
    }
    else
        Invalidate();
}

void CQVTPOutlookBarPane::DoPaint(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CQVTPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();

    if (m_bmpBack.GetCount() == 0)
    {
        if (m_clrBackColor == (COLORREF)-1)
            CQVTPVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectClient, rectClient);
        else
            pDC->FillSolidRect(rectClient, m_clrBackColor);
    }
    else
    {
        const CSize sizeTile = m_bmpBack.GetImageSize();
        CQVTPImagesDrawState ds;
        // A tile with no width or height would keep the loops below from ever advancing. For a
        // client width of 150, a tile 64 wide is drawn at 0, 64 and 128.
        if (sizeTile.cx > 0 && sizeTile.cy > 0 && m_bmpBack.BeginDrawSequence(ds))
        {
            for (int x = rectClient.left; x < rectClient.right; x += sizeTile.cx)
                for (int y = rectClient.top; y < rectClient.bottom; y += sizeTile.cy)
                    m_bmpBack.Draw(pDC, x, y, 0);
            m_bmpBack.EndDrawSequence(ds);
        }
    }
    OnEraseWorkArea(pDC, rectClient);

    if (m_Buttons.IsEmpty())
        return;
    pDC->SetTextColor(qvtpGlobalData.ColorBarText);
    pDC->SetBkMode(TRANSPARENT);
    CQVTPImagesDrawState ds;
    const BOOL bImages = Images().GetCount() > 0 && Images().BeginDrawSequence(ds);
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontRegular);
    const BOOL bCustomizing = IsCustomizeMode() && !m_bLocked;
    int iButton = 0;
    // iButton advances in the loop header, so it stays in step with the list even when a button
    // outside the client area is skipped.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; ++iButton)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        CRect rectInter;
        if (!rectInter.IntersectRect(pButton->Rect(), rectClient))
            continue;
        // Highlighting is dropped only when the page can really be edited. Pages are locked by the
        // constructor, so theirs goes on during customization.
        const BOOL bHighlight = !bCustomizing && (iButton == m_iHighlighted || iButton == m_iPressed);
        pButton->DrawButton(pDC, pButton->Rect(), bImages ? &Images() : NULL, FALSE, IsCustomizeMode(), bHighlight);
    }
    if (IsCustomizeMode() && m_iSelected >= 0 && m_iSelected < GetCount())
    {
        CQVTPToolbarButton* pSelected = GetButton(m_iSelected);
        if (pSelected->CanBeDragged())
        {
            CRect rectDrag = pSelected->Rect();
            if (pSelected->HasControlWindow())
                rectDrag.InflateRect(0, 1);
            pDC->DrawDragRect(rectDrag, CSize(2, 2), NULL, CSize(2, 2));
        }
    }
    pDC->SelectObject(pOldFont);
    if (bImages)
        Images().EndDrawSequence(ds);
}

// ---- docking: a page dragged out of its outlook window and back ---------------------------

BOOL CQVTPOutlookBarPane::HitTestDockTarget(int /*nTolerance*/, CQVTPBaseControlBar*& pTarget)
{
    // Only an outlook bar under the cursor can take a page back; the tolerance passed in is not
    // used.
    pTarget = FindBarAtPoint(CQVTPInputSource::Get().GetCursorPos(), 0, FALSE, RUNTIME_CLASS(CQVTPOutlookBar));
    return pTarget != NULL;
}

BOOL CQVTPOutlookBarPane::OnBeforeFloat(const CRect& /*rect*/, int nMethod)
{
    if (nMethod != 1)
        return TRUE;
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return TRUE;
    CRect rectParent;
    pParent->GetWindowRect(rectParent);
    // Still over the outlook window: the drag moves inside it.
    if (rectParent.PtInRect(CQVTPInputSource::Get().GetCursorPos()))
        return FALSE;
    // Remembers the bar the page leaves, so DockToDockBar can send it back. A handle is kept
    // rather than a pointer because the bar may be destroyed while the page floats.
    if (CQVTPOutlookBar* pBar = OutlookBarOf(pParent))
        m_hRecentOutlookWnd = pBar->GetSafeHwnd();
    return TRUE;
}

BOOL CQVTPOutlookBarPane::DockToDockBar(CQVTPDockBar* /*pDockBar*/, LPCRECT /*lpRect*/, int nMethod)
{
    if (nMethod != 2)
        return FALSE;
    // FromHandlePermanent finds only windows that still have an MFC object, so a destroyed bar
    // gives NULL and DockToOutlookBar refuses.
    return DockToOutlookBar(OutlookBarOf(m_hRecentOutlookWnd != NULL ? CWnd::FromHandlePermanent(m_hRecentOutlookWnd) : NULL));
}

BOOL CQVTPOutlookBarPane::DockToTarget(CQVTPBaseControlBar* pTarget)
{
    return DockToOutlookBar(DYNAMIC_DOWNCAST(CQVTPOutlookBar, pTarget));
}

BOOL CQVTPOutlookBarPane::DockToOutlookBar(CQVTPOutlookBar* pBar)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || m_hWnd == NULL || pBar->GetTabWnd() == NULL)
        return FALSE;
    // The old parent and the mini frame are noted before anything moves, because the failure
    // branch needs both to put the page back.
    CWnd* pOldParent = GetParent();
    CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != NULL)
        pMiniFrame->RemoveControlBar(this);
    if (!pBar->AddTab(this, TRUE, TRUE, TRUE))
    {
        // Refused: the page stays where it was, in the frame it floats in (whose pending
        // empty check then finds it back).
        if (pOldParent != NULL && ::IsWindow(pOldParent->GetSafeHwnd()) && GetParent() != pOldParent)
            SetParent(pOldParent);
        if (pMiniFrame != NULL && ::IsWindow(pMiniFrame->GetSafeHwnd()))
            pMiniFrame->AddControlBar(this);
        return FALSE;
    }
    CQVTPBaseTabWnd* pTabs = pBar->GetTabWnd();
    // The new page is taken to be the last tab. It receives the page's window text as label and
    // becomes active.
    const int nTab = pTabs->GetTabsNum() - 1;
    CString strLabel;
    GetWindowText(strLabel);
    pTabs->SetTabLabel(nTab, strLabel);
    pTabs->SetActiveTab(nTab);
    return TRUE;
}

// ---- customization --------------------------------------------------------------------------

void CQVTPOutlookBarPane::CopyButtons(const CObList& lstSource)
{
    // The page is emptied first, so lstSource must not be its own button list.
    RemoveAllButtons();
    for (POSITION pos = lstSource.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* pSource = static_cast<const CQVTPToolbarButton*>(lstSource.GetNext(pos));
        // Creating from the runtime class keeps each button's real type. A class that cannot be
        // created dynamically gives NULL and is left out of the copy.
        CQVTPToolbarButton* pCopy = DYNAMIC_DOWNCAST(CQVTPToolbarButton, pSource->GetRuntimeClass()->CreateObject());
        if (pCopy == NULL)
            continue;
        pCopy->CopyFrom(*pSource);
        if (InsertButton(pCopy) < 0)
            delete pCopy;
    }
}

BOOL CQVTPOutlookBarPane::RestoreOriginalState()
{
    // Zero means there is no original set to return to, and the current buttons stay as they are.
    if (m_uiOriginalResID == 0)
        return FALSE;
    CopyButtons(m_OrigButtons);
    AdjustLayout();
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
    return TRUE;
}

BOOL CQVTPOutlookBarPane::MergeOriginalItems(const CObList& lstStored)
{
    if (m_uiOriginalResID == 0)
        return FALSE;
    m_bOriginalItemsChanged = FALSE;
    // Only the number of buttons and their command IDs, in order, are compared; changed labels or
    // images do not count. On a difference the original buttons replace the current ones and the
    // result is TRUE.
    BOOL bSame = lstStored.GetCount() == m_OrigButtons.GetCount();
    for (POSITION posStored = lstStored.GetHeadPosition(), posOrig = m_OrigButtons.GetHeadPosition();
         bSame && posStored != NULL && posOrig != NULL;)
    {
        const CQVTPToolbarButton* pStored = static_cast<const CQVTPToolbarButton*>(lstStored.GetNext(posStored));
        const CQVTPToolbarButton* pOrig = static_cast<const CQVTPToolbarButton*>(m_OrigButtons.GetNext(posOrig));
        bSame = pStored->m_nID == pOrig->m_nID;
    }
    if (bSame)
        return FALSE;
    RestoreOriginalState();
    return TRUE;
}

BOOL CQVTPOutlookBarPane::PrepareCustomizeMenu(CQVTPToolbarButton* pButton, CMenu* pMenu)
{
    // The entries are greyed before the base class prepares the menu, so the base class has the
    // last word on their state.
    if (pMenu != NULL && IsCustomizeMode())
        for (UINT nID : kGreyedWhileCustomizing)
            pMenu->EnableMenuItem(nID, MF_BYCOMMAND | MF_GRAYED);
    CQVTPToolBar::PrepareCustomizeMenu(pButton, pMenu);
    return TRUE;
}
