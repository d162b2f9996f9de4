// Themed static text.
#include "QVTPStatic.h"

#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

// Takes over the drawing of plain text statics and etched lines, and leaves other static types,
// such as icons and bitmaps, to the native control. Text is painted by DrawStaticText over the
// parent's background when the visual manager style or glass is on. Etched statics get their frame
// in the non-client paint if the theme asks for it. Registered messages set the modes, and changes
// of text or enabled state also repaint the parent area underneath, because the text itself is
// drawn transparently.
IMPLEMENT_DYNCREATE(CQVTPStatic, CStatic)

BEGIN_MESSAGE_MAP(CQVTPStatic, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLAERO, OnSetAero)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, OnSetVMMode)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROBACKSTAGEMMODE, OnSetBackstageMode)
END_MESSAGE_MAP()

// The dialog set the font before the toolkit took the window over.
void CQVTPStatic::PreSubclassWindow()
{
    // A font already stored by OnSetFont takes precedence over the one the window reports.
    if (m_hFont == NULL)
        m_hFont = (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0);
    CStatic::PreSubclassWindow();
}

CQVTPStatic::CQVTPStatic()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_bBackstageMode(FALSE), m_clrText((COLORREF)-1), m_hFont(NULL)
{
}

BOOL CQVTPStatic::IsTextStatic(DWORD dwStyle)
{
    // The static types are numbers within a mask, not separate bits, and SS_LEFT is zero, so they
    // must be compared whole. SS_RIGHT | SS_CENTERIMAGE is 0x202, which the mask reduces to 2,
    // that is SS_RIGHT.
    const DWORD dwType = dwStyle & SS_TYPEMASK;
    return dwType == SS_LEFT || dwType == SS_CENTER || dwType == SS_RIGHT;
}

BOOL CQVTPStatic::IsEtchedStatic(DWORD dwStyle)
{
    const DWORD dwType = dwStyle & SS_TYPEMASK;
    return dwType == SS_ETCHEDHORZ || dwType == SS_ETCHEDVERT || dwType == SS_ETCHEDFRAME;
}

UINT CQVTPStatic::TextFormat(DWORD dwStyle, const CString& strText)
{
    UINT uiFormat = DT_WORDBREAK;
    switch (dwStyle & SS_TYPEMASK)
    {
    case SS_CENTER:
        uiFormat |= DT_CENTER;
        break;
    case SS_RIGHT:
        uiFormat |= DT_RIGHT;
        break;
    }
    if ((dwStyle & SS_NOPREFIX) != 0)
        uiFormat |= DT_NOPREFIX;
    // DrawText honours DT_VCENTER only together with DT_SINGLELINE, so centred text is not wrapped
    // despite DT_WORDBREAK.
    if ((dwStyle & SS_CENTERIMAGE) != 0)
        uiFormat |= DT_SINGLELINE | DT_VCENTER;
    if (strText.Find(_T('\t')) >= 0)
        uiFormat |= DT_EXPANDTABS | DT_TABSTOP;
    return uiFormat;
}

void CQVTPStatic::DrawStaticText(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    // The handle is only borrowed, and its owner may have deleted the font since. GetObjectType
    // returns zero for a dead handle, in which case the cache is dropped and the stock GUI font is
    // used.
    if (m_hFont != NULL && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = NULL;
    const HGDIOBJ hOldFont =
        ::SelectObject(pDC->GetSafeHdc(), m_hFont != NULL ? (HGDIOBJ)m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    CString strText;
    GetWindowText(strText);
    const UINT uiFormat = TextFormat(GetStyle(), strText);
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    COLORREF clr = m_clrText;
    // The value -1 means that no colour was set. The default then depends on the backstage mode,
    // and a disabled window overrides even an explicit colour.
    if (clr == (COLORREF)-1)
        clr = m_bBackstageMode ? pTheme->GetStaticTextDefaultColor() : qvtpGlobalData.ColorBarText;
    const BOOL bEnabled = IsWindowEnabled();
    if (!bEnabled)
        clr = pTheme->GetDisabledTextColor();
    if (m_bOnGlass)
    {
        pTheme->DrawTextOnGlass(pDC, strText, rect, uiFormat, 6, bEnabled ? m_clrText : qvtpGlobalData.ColorGrayText);
    }
    else
    {
        const COLORREF clrOld = pDC->SetTextColor(clr);
        pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(strText, rect, uiFormat);
        pDC->SetTextColor(clrOld);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

BOOL CQVTPStatic::IsThemedFrameWanted()
{
    // Shared by OnNcPaint and OnPrint, so the screen and a printed image make the same choice of
    // frame.
    return IsEtchedStatic(GetStyle()) && CQVTPVisualManager::GetInstance()->IsOwnerDrawListBoxFrame(this);
}

void CQVTPStatic::DrawThemedFrame(CDC* pDC)
{
    CRect rect;
    GetWindowRect(rect);
    // A window DC has its origin at the window's corner, so the screen rectangle is moved there:
    // (300, 200, 420, 202) becomes (0, 0, 120, 2).
    rect.OffsetRect(-rect.left, -rect.top);
    CQVTPVisualManager::GetInstance()->OnDrawListBoxFrame(pDC, this, rect,
                                                          (GetStyle() & SS_TYPEMASK) != SS_ETCHEDVERT);
}

BOOL CQVTPStatic::OnEraseBkgnd(CDC*)
{
    if (m_bOnGlass)
        return TRUE;
    return (BOOL)Default();
}

void CQVTPStatic::OnPaint()
{
    // This must be decided before CPaintDC is constructed, since the native handler needs the
    // update region still intact.
    if (!IsTextStatic(GetStyle()) || !(m_bVisualManagerStyle || m_bOnGlass))
    {
        Default();
        return;
    }
    CPaintDC dcPaint(this);
    CQVTPMemDC memDC(dcPaint, this);
    CDC* pDC = &memDC.GetDC();
    qvtpGlobalData.PaintParentBackground(this, pDC);
    DrawStaticText(pDC);
}

void CQVTPStatic::OnNcPaint()
{
    if (!IsThemedFrameWanted())
    {
        Default();
        return;
    }
    CWindowDC dc(this);
    DrawThemedFrame(&dc);
}

LRESULT CQVTPStatic::OnPrint(WPARAM wp, LPARAM lp)
{
    const DWORD dwStyle = GetStyle();
    if (!IsTextStatic(dwStyle) && !IsEtchedStatic(dwStyle))
        return Default();
    CDC* pDC = CDC::FromHandle((HDC)wp);
    const BOOL bFrame = IsThemedFrameWanted();
    // In the backstage mode the text is drawn straight onto the supplied DC without any
    // background, so what the caller has already painted there stays visible.
    if (m_bBackstageMode && !bFrame)
    {
        if ((lp & PRF_CLIENT) != 0)
            DrawStaticText(pDC);
        return 0;
    }
    if ((lp & PRF_NONCLIENT) != 0 && bFrame)
        DrawThemedFrame(pDC);
    return Default();
}

void CQVTPStatic::RedrawParentUnder()
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    CRect rect;
    GetWindowRect(rect);
    // GetWindowRect yields screen coordinates, while RedrawWindow expects the parent's client
    // coordinates. RDW_ALLCHILDREN makes this control repaint as well, after the parent has erased
    // the old text beneath it.
    pParent->ScreenToClient(rect);
    pParent->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CQVTPStatic::OnEnable(BOOL)
{
    Default();
    RedrawParentUnder();
}

LRESULT CQVTPStatic::OnSetText(WPARAM, LPARAM)
{
    LRESULT lResult;
    if (m_bBackstageMode && !qvtpGlobalData.InHighContrast())
    {
        // A native static paints itself while handling WM_SETTEXT. Redrawing is turned off around
        // Default to suppress that, then one full repaint shows the new text.
        SendMessage(WM_SETREDRAW, FALSE);
        lResult = Default();
        SendMessage(WM_SETREDRAW, TRUE);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    else
    {
        lResult = Default();
    }
    RedrawParentUnder();
    return lResult;
}

LRESULT CQVTPStatic::OnSetFont(WPARAM wp, LPARAM)
{
    // Kept for DrawStaticText, which selects the font itself. Ownership stays with the sender, so
    // the handle is not deleted here.
    m_hFont = (HFONT)wp;
    return Default();
}

LRESULT CQVTPStatic::OnSetAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}

LRESULT CQVTPStatic::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CQVTPStatic::OnSetBackstageMode(WPARAM, LPARAM)
{
    // The message works as a one-way switch: wp is not read, and no handler here turns the mode
    // off again.
    m_bBackstageMode = TRUE;
    return 0;
}
