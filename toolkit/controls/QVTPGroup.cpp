// Themed group box.
#include "QVTPStatic.h"

#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <memory>

// Draws the group box frame and caption through the visual manager, or leaves painting to the
// native button when neither the themed nor the glass mode is on. Registered messages set the two
// mode flags, which OnPaint and OnPrintClient test before handing their DC to OnDraw. Background
// erasing is normally suppressed, so changes of text or enabled state ask the parent to repaint
// the area underneath.
IMPLEMENT_DYNCREATE(CQVTPGroup, CButton)

BEGIN_MESSAGE_MAP(CQVTPGroup, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_UPDATEUISTATE, OnUpdateUIState)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, OnSetVMMode)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLAERO, OnSetAero)
END_MESSAGE_MAP()

// The dialog set the font before the toolkit took the window over.
void CQVTPGroup::PreSubclassWindow()
{
    if (m_hFont == NULL)
        m_hFont = (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0);
    CButton::PreSubclassWindow();
}

CQVTPGroup::CQVTPGroup() : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_hFont(NULL)
{
}

void CQVTPGroup::OnDraw(CDC* pDCPaint)
{
    // Declared first so that the buffer outlives the font restore at the end of the method.
    std::unique_ptr<CQVTPMemDC> pMemDC;
    CDC* pDC = pDCPaint;
    if (m_bOnGlass)
    {
        pMemDC.reset(new CQVTPMemDC(*pDCPaint, this));
        pDC = &pMemDC->GetDC();
        qvtpGlobalData.PaintParentBackground(this, pDC);
    }
    CRect rect;
    GetClientRect(rect);
    CString strText;
    GetWindowText(strText);
    // WM_SETFONT does not transfer ownership, so the font may have been deleted since; OnDraw then
    // falls back to the stock GUI font.
    if (m_hFont != NULL && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = NULL;
    const HGDIOBJ hOldFont =
        ::SelectObject(pDC->GetSafeHdc(), m_hFont != NULL ? (HGDIOBJ)m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    pDC->SetBkMode(TRANSPARENT);
    // The theme's caption colour: dark text on light dialogs, light on the dark themes'
    // dialogs, where the bar text colour would be dark on dark.
    pDC->SetTextColor(CQVTPVisualManager::GetInstance()->GetNcCaptionTextColor(TRUE));
    CQVTPVisualManager::GetInstance()->OnDrawGroup(pDC, this, rect, strText);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

BOOL CQVTPGroup::OnEraseBkgnd(CDC*)
{
    if (qvtpGlobalData.IsWin9x)
        return (BOOL)Default();
    return TRUE;
}

void CQVTPGroup::OnPaint()
{
    // This choice must precede CPaintDC: its BeginPaint validates the update region and would
    // leave the native painting nothing to draw.
    if (qvtpGlobalData.IsWin9x || !(m_bVisualManagerStyle || m_bOnGlass))
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CQVTPGroup::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if ((lp & PRF_CLIENT) == 0)
        return 0;
    if (m_bVisualManagerStyle || m_bOnGlass)
    {
        OnDraw(CDC::FromHandle((HDC)wp));
        return 0;
    }
    return Default();
}

// Converts the window rectangle to parent coordinates and makes the parent erase and repaint it at
// once, since this control does not clear its old caption itself.
void CQVTPGroup::RedrawParentUnder()
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    CRect rect;
    GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    pParent->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQVTPGroup::OnEnable(BOOL)
{
    Default();
    RedrawParentUnder();
}

LRESULT CQVTPGroup::OnSetText(WPARAM, LPARAM)
{
    // The native button must store the new text first, because OnDraw reads it back with
    // GetWindowText.
    const LRESULT lResult = Default();
    RedrawParentUnder();
    return lResult;
}

LRESULT CQVTPGroup::OnSetFont(WPARAM wp, LPARAM)
{
    m_hFont = (HFONT)wp;
    return Default();
}

// The native group box would repaint itself over the themed one.
LRESULT CQVTPGroup::OnUpdateUIState(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CQVTPGroup::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CQVTPGroup::OnSetAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}
