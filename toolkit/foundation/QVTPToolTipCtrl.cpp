// The themed tooltip control: parameter record, delays, measuring, placing and painting.
#include "QVTPToolTipCtrl.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Sizes, places and paints a tooltip with an optional icon, label and description. When the tip is
// about to show, the parameters are refreshed, the button under the cursor is looked up, and the
// content is measured and positioned; painting then relies on the icon size and margins stored at
// that point. Hiding the tip clears what belongs to that one showing, so the description, position
// and ribbon element must be set anew each time. Balloon tips are left to the common control. A
// free function at the end relays mouse and key messages to a tip.
IMPLEMENT_DYNCREATE(CQVTPToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CQVTPToolTipCtrl, CToolTipCtrl)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_NOTIFY_REFLECT_EX(TTN_SHOW, &CQVTPToolTipCtrl::OnShow)
    ON_NOTIFY_REFLECT_EX(TTN_POP, &CQVTPToolTipCtrl::OnPop)
END_MESSAGE_MAP()

namespace
{
// A delay of 0 means that it is not set, so one value other than 0 is enough.
BOOL HasDelays(const CQVTPTooltipSettings& p)
{
    return p.m_nAutoPopDelay != 0 || p.m_nInitialDelay != 0 || p.m_nReshowDelay != 0 || p.m_nAutomaticDelay != 0;
}

// Takes its own copy of the string, so the caller's text stays as it was.
CString WithoutTabs(CString str)
{
    str.Replace(_T("\t"), _T("    "));
    return str;
}

double ImageScale()
{
    return qvtpGlobalData.IsImageScalingOn ? qvtpGlobalData.GetImageScaleFactor() : 1.0;
}
}

// SetParams can run here although there is no window yet: both it and ApplyDelayTimes test m_hWnd,
// and OnCreate applies the delays later.
CQVTPToolTipCtrl::CQVTPToolTipCtrl(const CQVTPTooltipSettings* pParams)
    : m_pToolBar(NULL), m_pToolBarImages(NULL), m_pHotButton(NULL), m_pRibbonElement(NULL),
      m_nRibbonImageType(0), m_sizeImage(0, 0), m_sizeCornerRadius(0, 0), m_nTextMargin(0), m_nVertMargin(0),
      m_ptLocation(-1, -1), m_nFixedWidthRegular(0), m_nFixedWidthLarge(0), m_bResetDelayTimes(FALSE)
{
    SetParams(pParams);
}

CQVTPToolTipCtrl::~CQVTPToolTipCtrl() {}

// The balloon style comes from the parameters, so a caller need not pass it in dwStyle.
BOOL CQVTPToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    if (m_Params.m_bBalloonTooltip)
        dwStyle |= TTS_BALLOON;
    return CToolTipCtrl::Create(pParentWnd, dwStyle);
}

int CQVTPToolTipCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolTipCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The window the tip was created for: Windows makes the top-level window the owner of a
    // popup, so GetParent would miss a toolbar that is a child window.
    m_pToolBar = DYNAMIC_DOWNCAST(CQVTPToolBar, CWnd::FromHandlePermanent(lpCreateStruct->hwndParent));
    // The standard border goes because OnDrawBorder paints its own outline inside the client area.
    ModifyStyle(WS_BORDER, m_Params.m_bBalloonTooltip ? TTS_BALLOON : 0);
    // The first chance to send delays that were set before the window existed.
    ApplyDelayTimes();
    return 0;
}

// Replaces the whole parameter record; NULL restores the defaults. It may be called before or
// after the window is created.
void CQVTPToolTipCtrl::SetParams(const CQVTPTooltipSettings* pParams)
{
    // The old values are read before the record is overwritten, as both are compared with the new
    // ones below.
    BOOL bHadDelays = HasDelays(m_Params);
    BOOL bWasBalloon = m_Params.m_bBalloonTooltip;
    m_Params = pParams != NULL ? *pParams : CQVTPTooltipSettings();
    // Dropping the delays must be recorded, since a value of 0 is never sent and the control would
    // keep the old times. The flag waits until there is a window.
    if (bHadDelays && (pParams == NULL || !HasDelays(m_Params)))
        m_bResetDelayTimes = TRUE;
    // The negations reduce both values to 0 or 1, so that two different non-zero BOOLs count as
    // equal.
    if (!bWasBalloon != !m_Params.m_bBalloonTooltip && m_hWnd != NULL)
        ModifyStyle(m_Params.m_bBalloonTooltip ? 0 : TTS_BALLOON, m_Params.m_bBalloonTooltip ? TTS_BALLOON : 0);
    ApplyDelayTimes();
}

// A pending reset goes first and ends the call; otherwise the automatic delay wins over the three
// separate ones.
void CQVTPToolTipCtrl::ApplyDelayTimes()
{
    if (m_hWnd == NULL)
        return;
    if (m_bResetDelayTimes)
    {
        // The common control's defaults, which -1 stands for; sent as the double-click
        // time they derive from because Wine reads -1 as 65535 ms.
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(::GetDoubleClickTime(), 0));
        m_bResetDelayTimes = FALSE;
        return;
    }
    // The automatic delay makes the control derive the other three times from it, so the separate
    // values are not sent.
    if (m_Params.m_nAutomaticDelay != 0)
    {
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(m_Params.m_nAutomaticDelay, 0));
        return;
    }
    // Values of 0 leave the control's own time in place. MAKELPARAM keeps 16 bits, so a delay has
    // to fit in one word.
    if (m_Params.m_nAutoPopDelay != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(m_Params.m_nAutoPopDelay, 0));
    if (m_Params.m_nInitialDelay != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(m_Params.m_nInitialDelay, 0));
    if (m_Params.m_nReshowDelay != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(m_Params.m_nReshowDelay, 0));
}

// Looks up the button under the cursor as well. OnPopTip empties the text, so it has to be set
// again for each showing.
void CQVTPToolTipCtrl::SetDescription(const CString& strDescription)
{
    FindHotButton();
    m_strDescription = WithoutTabs(strDescription);
}

CString CQVTPToolTipCtrl::GetLabel()
{
    CString str;
    if (m_hWnd != NULL)
        GetWindowText(str);
    return str;
}

// Chosen by the width of the icon, so m_sizeImage must be set first. The limit grows with the
// image scale: 32 pixels at 1.0 and 48 at 1.5.
int CQVTPToolTipCtrl::GetFixedWidth()
{
    if (m_sizeImage.cx > (int)(32 * ImageScale()))
        return m_nFixedWidthLarge;
    return m_nFixedWidthRegular;
}

// Returns an empty size when there is no icon. For toolbars it relies on the button and images
// found by FindHotButton.
CSize CQVTPToolTipCtrl::GetIconSize()
{
    if (m_pRibbonElement != NULL)
    {
        // A ribbon element shows its large image when it has one, else its small one; the
        // choice is kept for the drawing.
        const CSize sizeLarge = m_pRibbonElement->HasLargeImage() ? m_pRibbonElement->GetImageSize(FALSE) : CSize(0, 0);
        m_nRibbonImageType = sizeLarge != CSize(0, 0) ? 1 : 0;
        return m_nRibbonImageType == 1 ? sizeLarge : m_pRibbonElement->GetImageSize(TRUE);
    }
    if (m_pHotButton == NULL || m_pToolBarImages == NULL || m_pToolBarImages->GetCount() <= 0)
        return CSize(0, 0);
    // A negative index means that the button has no image.
    if (m_pHotButton->GetImage() < 0)
        return CSize(0, 0);
    CSize size = m_pToolBarImages->GetImageSize();
    const double dScale = ImageScale();
    // Rounded to the nearest pixel: 16 at a scale of 1.1 is 17.6 and becomes 18.
    if (size != CSize(0, 0) && dScale > 1.0)
        size = CSize((int)(size.cx * dScale + 0.5), (int)(size.cy * dScale + 0.5));
    return size;
}

// Returns FALSE when there is nothing to draw. A ribbon element draws itself, in the size that
// GetIconSize picked.
BOOL CQVTPToolTipCtrl::OnDrawIcon(CDC* pDC, CRect rectImage)
{
    if (m_pRibbonElement != NULL)
    {
        m_pRibbonElement->DrawImage(pDC, m_nRibbonImageType != 1, rectImage);
        return TRUE;
    }
    if (m_pHotButton == NULL)
        return FALSE;
    // A local pointer, so that a choice made by the toolbar for this button does not change the
    // member.
    CQVTPToolBarImages* pImages = m_pToolBarImages;
    if (m_pToolBar != NULL)
        m_pToolBar->OnSelectButtonImages(m_pHotButton, pImages);
    if (pImages == NULL)
        return FALSE;

    CQVTPImagesDrawState ds;
    pImages->BeginDrawSequence(ds, 0, 0, CQVTPVisualManager::GetInstance()->IsAutoGrayscaleImages());

    // The button is drawn as an image-only, plain button at small size, then put back.
    CQVTPToolbarButton& button = *m_pHotButton;
    // The button belongs to the toolbar and LargeIcons is shared by toolbars, so an early return
    // before these are put back would change how they look.
    const UINT nStyle = button.m_nStyle;
    const BOOL bText = button.m_bText;
    const BOOL bImage = button.m_bImage;
    const BOOL bLargeIcons = CQVTPToolBar::Statics().LargeIcons;
    button.m_nStyle = 0;
    button.m_bText = FALSE;
    button.m_bImage = TRUE;
    CQVTPToolBar::Statics().LargeIcons = FALSE;

    button.DrawButton(pDC, rectImage, pImages, TRUE, FALSE, FALSE, TRUE, TRUE);

    CQVTPToolBar::Statics().LargeIcons = bLargeIcons;
    button.m_bImage = bImage;
    button.m_bText = bText;
    button.m_nStyle = nStyle;
    pImages->EndDrawSequence(ds);
    return TRUE;
}

// Both pointers are cleared first, so a miss leaves nothing from an earlier button. A ribbon
// element takes precedence and no button is looked up then.
void CQVTPToolTipCtrl::FindHotButton()
{
    m_pHotButton = NULL;
    m_pToolBarImages = NULL;
    if (m_pRibbonElement != NULL || m_pToolBar == NULL || m_pToolBar->GetSafeHwnd() == NULL)
        return;

    CPoint pt = GetCursorPosition();
    m_pToolBar->ScreenToClient(&pt);
    m_pHotButton = m_pToolBar->GetButton(m_pToolBar->HitTest(pt));
    if (m_pHotButton == NULL)
        return;

    CQVTPToolBarStatics& statics = CQVTPToolBar::Statics();
    // The order decides which set the button's image index is looked up in: locked toolbar images
    // first, then the user's, then the menu images if there are any.
    if (m_pToolBar->IsLocked())
        m_pToolBarImages = m_pToolBar->GetLockedMenuImages();
    else if (m_pHotButton->m_bUserButton)
        m_pToolBarImages = statics.pUserImages;
    else
        m_pToolBarImages = statics.MenuImages.GetCount() > 0 ? &statics.MenuImages : &statics.Images;
}

CPoint CQVTPToolTipCtrl::GetCursorPosition()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    return pt;
}

// Measures or paints, so that both use the same font and text. The rectangle is passed by value,
// so DT_CALCRECT changes only the local copy.
CSize CQVTPToolTipCtrl::OnDrawLabel(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    CString strLabel = WithoutTabs(GetLabel());
    // The label is bold only when a description follows it.
    CFont* pOldFont = pDC->SelectObject(m_Params.m_bBoldLabel && WillDrawDescription() ? &qvtpGlobalData.FontBold
                                                                                         : &qvtpGlobalData.FontTooltip);
    CSize size;
    // Text with line breaks needs DrawText for measuring, as GetTextExtent handles a single line
    // only.
    if (strLabel.Find(_T('\n')) >= 0)
    {
        UINT nFormat = DT_NOPREFIX;
        if (bCalcOnly)
            nFormat |= DT_CALCRECT;
        int nHeight = pDC->DrawText(strLabel, rect, nFormat);
        size = CSize(rect.Width(), nHeight);
    }
    else if (bCalcOnly)
    {
        size = pDC->GetTextExtent(strLabel);
    }
    else
    {
        UINT nFormat = DT_SINGLELINE | DT_NOCLIP;
        // A label on its own is centred vertically, for instance beside a taller icon; with a
        // description it stays at the top.
        if (!WillDrawDescription())
            nFormat |= DT_VCENTER;
        // For ribbon elements an ampersand is shown as it is and not taken as an underline prefix.
        if (m_pRibbonElement != NULL)
            nFormat |= DT_NOPREFIX;
        int nHeight = pDC->DrawText(strLabel, rect, nFormat);
        size = CSize(rect.Width(), nHeight);
    }
    pDC->SelectObject(pOldFont);
    return size;
}

// Wraps the text at a width that does not depend on the rectangle passed in, so measuring and
// painting break the lines alike.
CSize CQVTPToolTipCtrl::OnDrawDescription(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    if (!m_Params.m_bDrawDescription)
        return CSize(0, 0);
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontTooltip);
    int nFixedWidth = GetFixedWidth();
    if (nFixedWidth > 0 && m_sizeImage.cx <= 32)
    {
        // The fixed width covers the icon too: 210 with an icon of 32 and a margin of 6 leaves 172
        // for the text.
        rect.right = rect.left + nFixedWidth;
        if (m_sizeImage.cx > 0 && m_Params.m_bDrawIcon)
            rect.right -= m_sizeImage.cx + m_nTextMargin;
    }
    else
    {
        rect.right = rect.left + m_Params.m_nMaxDescrWidth;
    }
    UINT nFormat = DT_WORDBREAK;
    if (bCalcOnly)
        nFormat |= DT_CALCRECT;
    int nHeight = pDC->DrawText(m_strDescription, rect, nFormat);
    pDC->SelectObject(pOldFont);
    return CSize(rect.Width(), nHeight);
}

// A fill colour of -1 means not set, and the visual manager paints. Only in that case can the text
// and line colours change, so DrawTip reads them after this call.
void CQVTPToolTipCtrl::OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrLine)
{
    if (m_Params.m_clrFill == (COLORREF)-1)
    {
        CQVTPVisualManager::GetInstance()->OnFillToolTip(pDC, this, rect, clrText, clrLine);
    }
    else if (m_Params.m_clrFillGradient == (COLORREF)-1)
    {
        CBrush brush(m_Params.m_clrFill);
        pDC->FillRect(rect, &brush);
    }
    else
    {
        CQVTPDrawManager dm(*pDC);
        dm.FillAngleGradient(rect, m_Params.m_clrFillGradient, m_Params.m_clrFill,
                             m_Params.m_nGradientAngle == -1 ? 90 : m_Params.m_nGradientAngle);
    }
}

// The cut corners are drawn with the pen selected by the caller, the plain rectangle with clrLine.
void CQVTPToolTipCtrl::OnDrawBorder(CDC* pDC, CRect rect, COLORREF clrLine)
{
    // A corner size of 1 halves to 0 and gives the plain rectangle; 6 cuts 3 pixels off each
    // corner.
    const int hx = m_sizeCornerRadius.cx / 2;
    const int hy = m_sizeCornerRadius.cy / 2;
    if (hx != 0 && hy != 0)
    {
        // The outline with each corner cut diagonally.
        const POINT pts[] = {{rect.left + hx, rect.top},
                             {rect.right - hx - 1, rect.top},
                             {rect.right - 1, rect.top + hy},
                             {rect.right - 1, rect.bottom - hy - 1},
                             {rect.right - hx - 1, rect.bottom - 1},
                             {rect.left + hx, rect.bottom - 1},
                             {rect.left, rect.bottom - hy - 1},
                             {rect.left, rect.top + hy},
                             {rect.left + hx, rect.top}};
        // Polyline does not close the shape, so the first point is repeated at the end. Right and
        // bottom lie outside the rectangle, hence the minus one in the points.
        pDC->Polyline(pts, (int)(sizeof(pts) / sizeof(pts[0])));
    }
    else
    {
        pDC->Draw3dRect(rect, clrLine, clrLine);
    }
}

// Uses the pen selected in the DC. LineTo leaves out the pixel at x2.
void CQVTPToolTipCtrl::OnDrawSeparator(CDC* pDC, int x1, int x2, int y)
{
    pDC->MoveTo(x1, y);
    pDC->LineTo(x2, y);
}

// Returns TRUE if the position was set here. OnShow passes this on as the answer to TTN_SHOW,
// which tells the control to leave the window where it is.
BOOL CQVTPToolTipCtrl::OnShowTip()
{
    if (m_Params.m_bFromVisualManager)
    {
        CQVTPVisualManager::GetInstance()->GetToolTipInfo(m_Params, (UINT)-1);
        // The call above may overwrite the whole record; without the flag the next showing would
        // not ask the theme again.
        m_Params.m_bFromVisualManager = TRUE;
    }
    if (m_Params.m_bBalloonTooltip)
        return FALSE;

    const CPoint ptCursor = GetCursorPosition();
    // The order matters: the button gives the icon size, and the icon size and margins are used by
    // the measuring below and later by DrawTip.
    FindHotButton();
    m_sizeImage = m_Params.m_bDrawIcon ? GetIconSize() : CSize(0, 0);
    m_nTextMargin = 6 + m_Params.m_nExtraMarginX;
    m_nVertMargin = 4 + m_Params.m_nExtraMarginY;

    CSize size;
    CSize sizeDescr(0, 0);
    {
        // The inner block releases the DC before the window is resized.
        CClientDC dc(this);
        CRect rectClient;
        GetClientRect(rectClient);
        CSize sizeLabel = OnDrawLabel(&dc, rectClient, TRUE);
        if (WillDrawDescription())
        {
            sizeDescr = OnDrawDescription(&dc, rectClient, TRUE);
            size.cx = std::max(sizeLabel.cx, sizeDescr.cx);
            // Two vertical margins are kept for the gap between the texts. A label of 16 and a
            // description of 32 with a margin of 4 give 56, or the icon height if that is larger.
            size.cy = std::max((int)(sizeLabel.cy + sizeDescr.cy + 2 * m_nVertMargin), (int)m_sizeImage.cy);
        }
        else
        {
            size.cx = sizeLabel.cx;
            size.cy = std::max((int)sizeLabel.cy, (int)m_sizeImage.cy);
        }
    }
    if (m_sizeImage.cx > 0 && m_Params.m_bDrawIcon)
        size.cx += m_sizeImage.cx + m_nTextMargin;
    size.cx += 2 * m_nTextMargin;
    size.cy += 2 * m_nVertMargin;

    // The fixed width acts as a minimum, and only when there is a description; wider content still
    // widens the tip.
    const int nFixedWidth = GetFixedWidth();
    if (nFixedWidth > 0 && sizeDescr != CSize(0, 0))
        size.cx = std::max((int)size.cx, nFixedWidth);

    CRect rectWindow;
    GetWindowRect(rectWindow);
    int x = rectWindow.left;
    int y = rectWindow.top;
    BOOL bPlaced = FALSE;
    // A position of (-1, -1) means that none was given; one coordinate may still be -1.
    if (m_ptLocation.x != -1 || m_ptLocation.y != -1)
    {
        x = m_ptLocation.x;
        y = m_ptLocation.y;
        bPlaced = TRUE;
    }

    CRect rectWork;
    // GetMonitorInfo needs the structure size filled in. If it fails, the work area of the primary
    // monitor is used.
    MONITORINFO mi = {sizeof(MONITORINFO)};
    HMONITOR hMonitor = ::MonitorFromPoint(rectWindow.TopLeft(), MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);

    // Takes the lower of two bottom edges. With a height of 60, y at 700 gives 762, while a cursor
    // at 720 with a height of 32 gives 812. If the work area ends at 800, the tip moves up to 720
    // - 60 - 1 = 659.
    const int nLowest = std::max(y + (int)size.cy + 2, (int)ptCursor.y + ::GetSystemMetrics(SM_CYCURSOR) + (int)size.cy);
    if (nLowest > rectWork.bottom)
    {
        y = ptCursor.y - size.cy - 1;
        if (m_pRibbonElement != NULL && bPlaced)
        {
            // With a given position the tip goes above the whole ribbon bar, so that it does not
            // cover it.
            CWnd* pRibbon = (CWnd*)m_pRibbonElement->GetParentRibbonBar();
            if (pRibbon != NULL && pRibbon->GetSafeHwnd() != NULL)
            {
                CRect rectRibbon;
                pRibbon->GetWindowRect(rectRibbon);
                y = rectRibbon.top - size.cy;
            }
        }
        bPlaced = TRUE;
    }
    if (x + size.cx + 2 > rectWork.right)
    {
        // A tip that already has its position moves to the left of the cursor; otherwise it is
        // just pushed back from the right edge.
        if (bPlaced)
        {
            x = ptCursor.x - size.cx - 1;
        }
        else
        {
            x = rectWork.right - size.cx - 1;
            bPlaced = TRUE;
        }
    }

    if (bPlaced)
        SetWindowPos(NULL, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // OnDrawBorder reads the corner size, so it is fetched before painting but after the window
    // has its final size.
    CQVTPVisualManager::GetInstance()->GetToolTipExtraSize(m_sizeCornerRadius, this);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return bPlaced;
}

// Drops what belongs to one showing. The pointers are not owned and must not outlive it, as the
// button or element may be gone by the next one.
void CQVTPToolTipCtrl::OnPopTip()
{
    m_pHotButton = NULL;
    m_pToolBarImages = NULL;
    m_strDescription.Empty();
    m_pRibbonElement = NULL;
    m_nRibbonImageType = 0;
    m_ptLocation = CPoint(-1, -1);
}

BOOL CQVTPToolTipCtrl::OnShow(NMHDR*, LRESULT* pResult)
{
    *pResult = OnShowTip();
    // TRUE marks the notification as handled, so the parent window does not get it.
    return TRUE;
}

BOOL CQVTPToolTipCtrl::OnPop(NMHDR*, LRESULT* pResult)
{
    OnPopTip();
    *pResult = 0;
    // FALSE lets the notification go on to the parent window.
    return FALSE;
}

BOOL CQVTPToolTipCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    // The colours are needed only for the call; DrawTip works out its own.
    COLORREF clrText = 0, clrLine = 0;
    OnFillBackground(pDC, rect, clrText, clrLine);
    return TRUE;
}

void CQVTPToolTipCtrl::OnPaint()
{
    if (m_Params.m_bBalloonTooltip)
    {
        // Balloons are painted by the common control, which did not get a size or position from
        // here either.
        Default();
        return;
    }
    CPaintDC dcPaint(this);
    CQVTPMemDC memDC(dcPaint, this);
    DrawTip(&memDC.GetDC());
}

// Has to use the same margins and icon size as OnShowTip, or the text would not fit the measured
// window.
void CQVTPToolTipCtrl::DrawTip(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectMargin(0, 0, 0, 0);
    SendMessage(TTM_GETMARGIN, 0, (LPARAM)&rectMargin);
    CRect rectText = rectClient;
    rectText.DeflateRect(rectMargin.left, rectMargin.top, rectMargin.right, rectMargin.bottom);
    rectText.DeflateRect(m_nTextMargin, m_nVertMargin);

    // Colours that are not set start as the system's tooltip text colour, and the theme may still
    // replace them during the fill.
    COLORREF clrLine = m_Params.m_clrBorder == (COLORREF)-1 ? ::GetSysColor(COLOR_INFOTEXT) : m_Params.m_clrBorder;
    COLORREF clrText = m_Params.m_clrText == (COLORREF)-1 ? ::GetSysColor(COLOR_INFOTEXT) : m_Params.m_clrText;

    OnFillBackground(pDC, rectClient, clrText, clrLine);
    // Created after the background is filled, because the fill can change clrLine.
    CPen pen(PS_SOLID, 1, clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    OnDrawBorder(pDC, rectClient, clrLine);

    if (m_sizeImage != CSize(0, 0) && m_Params.m_bDrawIcon)
    {
        CRect rectImage(rectText.TopLeft(), m_sizeImage);
        OnDrawIcon(pDC, rectImage);
        rectText.left += m_sizeImage.cx + m_nTextMargin;
    }

    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    CSize sizeLabel = OnDrawLabel(pDC, rectText, FALSE);

    if (WillDrawDescription())
    {
        CRect rectDescr = rectText;
        // One and a half margins below the label: with a margin of 4 the description starts 6
        // pixels down and the separator lies 2 above it. OnShowTip has reserved 8.
        rectDescr.top = rectText.top + sizeLabel.cy + (3 * m_nVertMargin) / 2;
        if (m_Params.m_bDrawSeparator)
            OnDrawSeparator(pDC, rectDescr.left, rectDescr.right, rectDescr.top - m_nVertMargin / 2);
        OnDrawDescription(pDC, rectDescr, FALSE);
    }
    // The pen is a local object and must be out of the DC before it is destroyed.
    pDC->SelectObject(pOldPen);
}

// Passes on only the messages listed here. Those from the non-client area need bNonClient, and a
// missing tip or one without a window is skipped.
void QVTPRelayTooltipEvent(CToolTipCtrl* pToolTip, MSG* pMsg, BOOL bNonClient)
{
    switch (pMsg->message)
    {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        if (bNonClient && pToolTip != NULL && pToolTip->GetSafeHwnd() != NULL)
            pToolTip->RelayEvent(pMsg);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (pToolTip != NULL && pToolTip->GetSafeHwnd() != NULL)
            pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
}
