// The ribbon's own small buttons: the application button, the caption buttons of a caption
// the ribbon draws, the minimise button; and the scope that switches menu animation off.
#include "QVTPRibbonBar.h"

#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonSupport.h"
#include "QVTPVisualManager.h"

namespace
{
// Implements the buttons that act on the window or the ribbon as a whole, and a scope object that
// suspends menu animation. The application button chooses between two looks by asking the bar each
// time, and sends clicks, keys and commands to the bar's main menu when there is a category to
// show. Caption buttons post system commands to a target window, and the minimise button calls the
// bar directly. The animation scope saves a setting shared by all popup menus when it is created
// and puts it back when it ends, so it belongs on the stack.
const UINT kMinimizeTextId = 17086; // "Minimize the Ribbon"
} // namespace

// ---- application button ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVTPRibbonMainButton, CQVTPRibbonButton)

CQVTPRibbonMainButton::CQVTPRibbonMainButton()
{
}

// The old images are dropped before the new bitmap is checked, so a null or unreadable bitmap
// leaves that look without an image and returns FALSE.
BOOL CQVTPRibbonMainButton::SetImage(HBITMAP hBitmap, BOOL bNewLook)
{
    CQVTPToolBarImages& images = bNewLook ? m_ImageNewLook : m_Image;
    images.ResetStrip();
    if (hBitmap == NULL)
        return FALSE;
    BITMAP bmp = {};
    if (::GetObject(hBitmap, sizeof(bmp), &bmp) == 0)
        return FALSE;
    // One image as wide as the bitmap is high, the rest of the strip beside it.
    images.SetImageSize(CSize(bmp.bmHeight, bmp.bmHeight));
    return images.AppendBitmap(hBitmap) >= 0;
}

BOOL CQVTPRibbonMainButton::IsBarNewLook() const
{
    CQVTPRibbonBar* pBar = GetRibbonBar();
    // Without a bar the classic look applies.
    return pBar != NULL && pBar->IsNewLook();
}

CSize CQVTPRibbonMainButton::GetImageSize(BOOL /*bSmall*/) const
{
    const BOOL bNewLook = IsBarNewLook();
    // The order of choices must match DrawImage: text first, then the new look's image, then the
    // classic one. The size is the same for small and large.
    if (bNewLook && !m_strText.IsEmpty())
        return m_sizeText;
    if (bNewLook && m_bUseNewLookImage)
        return m_ImageNewLook.GetImageSize();
    return m_Image.GetImageSize();
}

void CQVTPRibbonMainButton::CalcTextLayout(CDC* pDC)
{
    // Resetting first keeps an old text size from surviving a change of look or an emptied text.
    m_sizeText = CSize(0, 0);
    if (pDC != NULL && IsBarNewLook() && !m_strText.IsEmpty())
        m_sizeText = pDC->GetTextExtent(m_strText);
}

void CQVTPRibbonMainButton::DrawImage(CDC* pDC, BOOL /*bSmall*/, CRect rect)
{
    if (pDC == NULL)
        return;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    const BOOL bNewLook = IsBarNewLook();
    if (bNewLook && !m_strText.IsEmpty())
    {
        CString strText = m_strText;
        if (pVM->IsMenuTextPrefixHidden())
            strText.MakeUpper();
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        // The glow is switched off for both text passes, as the shadow already sets the text off
        // from the background, and restored before the return.
        const int nGlow = m_nGlowSize;
        m_nGlowSize = 0;
        const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (!qvtpGlobalData.InHighContrast())
        {
            // The grey copy, one pixel lower and to the right, must be drawn before the white text
            // to lie beneath it. High contrast has no shadow and uses the system's button text
            // colour.
            CRect rectShadow = rect;
            rectShadow.OffsetRect(1, 1);
            DrawLabelText(pDC, strText, rectShadow, uiFormat, RGB(0x64, 0x64, 0x64));
            DrawLabelText(pDC, strText, rect, uiFormat, RGB(0xFF, 0xFF, 0xFF));
        }
        else
            DrawLabelText(pDC, strText, rect, uiFormat, qvtpGlobalData.ColorBtnText);
        m_nGlowSize = nGlow;
        pDC->SetBkMode(nOldMode);
        return;
    }

    CQVTPToolBarImages& images = bNewLook && m_bUseNewLookImage ? m_ImageNewLook : m_Image;
    if (images.GetCount() <= 0)
        return;
    CSize sizeImage = images.GetImageSize();
    if (bNewLook)
    {
        // The image sits in a 16 x 16 square, the menu glyph right of it.
        const int nSide = (int)(16 * ImageScale() + 0.5);
        const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
        // Square and arrow are centred as one group. At a scale of 1.5 the side is 24; with an
        // arrow 8 wide in a rectangle 56 wide, the total is 32 and the image starts 12 pixels in.
        const int nTotal = nSide + sizeGlyph.cx;
        const int x = rect.left + (rect.Width() - nTotal) / 2;
        const int y = rect.top + (rect.Height() - nSide) / 2;
        images.DrawInRect(pDC, CRect(x, y, x + nSide, y + nSide), 0);
        CRect rectGlyph(x + nSide, rect.top, x + nTotal, rect.bottom);
        CRect rectShadow = rectGlyph;
        rectShadow.OffsetRect(0, 1);
        // The white arrow, one pixel lower, goes first so that the dark one covers most of it and
        // leaves a light edge.
        CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rectShadow, CQVTPMenuGlyphs::ImageWhite);
        CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rectGlyph,
                                      m_pParentMenuBar != NULL ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
        return;
    }
    const double f = ImageScale();
    // Images of at least 32 x 32 keep their size; smaller ones grow with the scale, rounded to the
    // nearest pixel: 24 at 1.25 becomes 30.
    if (f != 1.0 && (sizeImage.cx < 32 || sizeImage.cy < 32))
        sizeImage = CSize((int)(sizeImage.cx * f + 0.5), (int)(sizeImage.cy * f + 0.5));
    const CPoint ptOffset = pVM->MainButtonImageOffset;
    const int x = rect.left + (rect.Width() - sizeImage.cx) / 2 + ptOffset.x;
    const int y = rect.top + (rect.Height() - sizeImage.cy) / 2 + ptOffset.y;
    images.DrawInRect(pDC, CRect(x, y, x + sizeImage.cx, y + sizeImage.cy), 0);
}

void CQVTPRibbonMainButton::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    CQVTPVisualManager::GetInstance()->OnDrawRibbonApplicationButton(pDC, this);
    DrawImage(pDC, FALSE, m_rect);
}

BOOL CQVTPRibbonMainButton::OnKeyTipActivated(BOOL bIsMenuKey)
{
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL)
        return FALSE;
    // At the top level the boxes go before the menu opens. ProcessKeyTipKey has already copied
    // what it needs from the matching box.
    if (pBar->GetKeyboardNavigationLevel() == 0)
        pBar->DestroyKeyTips();
    if (pBar->GetMainCategory() == NULL && pBar->GetBackstageCategory() == NULL)
        return CQVTPRibbonButton::OnKeyTipActivated(bIsMenuKey);
    pBar->ShowMainMenu();
    if (m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL)
        m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    // FALSE keeps ProcessKeyTipKey from ending keyboard navigation, so the keys go on working in
    // the opened menu.
    return FALSE;
}

void CQVTPRibbonMainButton::ClosePopups(CPoint point)
{
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar != NULL && (pBar->GetMainCategory() != NULL || pBar->GetBackstageCategory() != NULL))
    {
        // An open popup is closed before the main menu is asked for. If the button ends up dropped
        // down the work is done; otherwise it is treated as an ordinary button.
        ClosePopupMenu();
        pBar->ShowMainMenu();
        if (m_bIsDroppedDown)
            return;
    }
    CQVTPRibbonButton::ClosePopups(point);
}

void CQVTPRibbonMainButton::OnMouseUp(CPoint /*point*/)
{
    // A double click on the classic button closes the frame, as on a system-menu icon.
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsNewLook())
        return;
    if (CWnd* pFrame = pBar->GetParentFrame())
        pFrame->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
}

BOOL CQVTPRibbonMainButton::ExecuteNow()
{
    if (CQVTPRibbonBar* pBar = GetRibbonBar())
        pBar->ShowMainMenu();
    return TRUE;
}

BOOL CQVTPRibbonMainButton::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (!CQVTPRibbonButton::FillAccData(pParent, pData))
        return FALSE;
    pData->m_strName = m_strText.IsEmpty() ? CString(_T("Application menu")) : m_strText;
    pData->m_nRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    // The state is rebuilt from scratch instead of extending the base's. A highlighted button is
    // reported as focused too, so pointing at it has the same effect for a reader as moving there
    // by keyboard.
    pData->m_nState = STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_FOCUSABLE;
    if (m_bIsHighlighted || m_bIsFocused)
        pData->m_nState |= STATE_SYSTEM_FOCUSED;
    return TRUE;
}

HRESULT CQVTPRibbonMainButton::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarEndUpAt);
    CQVTPRibbonBar* pBar = GetRibbonBar();
    // Right and next lead from the button itself to the quick access toolbar if that has items.
    // Other directions return S_FALSE with an empty result, which means there is nothing that way.
    if (varStart.vt == VT_I4 && varStart.lVal == CHILDID_SELF && (navDir == NAVDIR_RIGHT || navDir == NAVDIR_NEXT) &&
        pBar != NULL && pBar->GetSafeHwnd() != NULL && pBar->GetQuickAccessToolbar().GetCount() > 0)
    {
        pvarEndUpAt->vt = VT_DISPATCH;
        pvarEndUpAt->pdispVal = pBar->GetQuickAccessToolbar().GetAccessible(TRUE);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT CQVTPRibbonMainButton::get_accParent(IDispatch** ppdispParent)
{
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL)
        return CQVTPRibbonButton::get_accParent(ppdispParent);
    // Button and toolbar report the same parent and so appear as siblings, which fits the
    // navigation between them.
    return pBar->GetQuickAccessToolbar().get_accParent(ppdispParent);
}

// ---- caption buttons -----------------------------------------------------------------------------

CQVTPRibbonCaptionButton::CQVTPRibbonCaptionButton(UINT uiCmd, CWnd* pTarget)
{
    // The command ID is sent as the parameter of WM_SYSCOMMAND, so it has to be a system command
    // such as SC_CLOSE.
    m_nID = uiCmd;
    SetTarget(pTarget);
}

CSize CQVTPRibbonCaptionButton::GetCompactSize(CDC* /*pDC*/)
{
    // The system's caption menu button metrics keep the size in step with the user's settings; no
    // DC is needed.
    return CSize(m_sizePadding.cx + ::GetSystemMetrics(SM_CXMENUSIZE),
                 m_sizePadding.cy + ::GetSystemMetrics(SM_CYMENUSIZE));
}

void CQVTPRibbonCaptionButton::Draw(CDC* pDC)
{
    if (pDC != NULL && !m_rect.IsRectEmpty())
        CQVTPVisualManager::GetInstance()->OnDrawRibbonCaptionButton(pDC, this);
}

void CQVTPRibbonCaptionButton::OnMouseDown(CPoint /*point*/)
{
    // Acts only while the button is both pressed and highlighted, so a press that has slid off the
    // button does nothing.
    if (!m_bIsPressed || !m_bIsHighlighted)
        return;
    CWnd* pTarget = GetTarget();
    HWND hTarget = pTarget != NULL ? pTarget->GetSafeHwnd() : NULL;
    // Without an explicit target the command goes to the bar's parent window, whatever GetTarget
    // returned.
    if (m_pTarget == NULL)
    {
        CQVTPRibbonBar* pBar = GetRibbonBar();
        hTarget = pBar != NULL && pBar->GetSafeHwnd() != NULL ? ::GetParent(pBar->GetSafeHwnd()) : NULL;
    }
    if (hTarget != NULL && ::IsWindow(hTarget))
        ::PostMessage(hTarget, WM_SYSCOMMAND, m_nID, 0);
    m_bIsHighlighted = FALSE;
}

// ---- minimise button -----------------------------------------------------------------------------

CQVTPRibbonMinimizeButton::CQVTPRibbonMinimizeButton(CQVTPRibbonBar* pBar) : m_pBar(pBar)
{
    m_bIsBarItem = TRUE;
    m_nID = (UINT)-1;
    CString strText;
    strText.LoadString(kMinimizeTextId);
    // The tooltip takes its shortcut text from a real accelerator record, Ctrl+F1 here, so the key
    // names are formatted by the helper and not written into the string.
    ACCEL accel = {FCONTROL | FVIRTKEY, VK_F1, 0};
    CString strKey;
    CQVTPKeyHelper(&accel).Format(strKey);
    m_strToolTip = strText + _T(" (") + strKey + _T(")");
}

CSize CQVTPRibbonMinimizeButton::GetImageSize(BOOL /*bSmall*/) const
{
    CSize size(0, 0);
    return CQVTPVisualManager::GetInstance()->GetRibbonMinimizeButtonSize(size);
}

void CQVTPRibbonMinimizeButton::DrawImage(CDC* pDC, BOOL /*bSmall*/, CRect /*rect*/)
{
    // The state is read from the bar at each drawing, so the glyph cannot lag behind a change made
    // elsewhere.
    const BOOL bMinimized = m_pBar != NULL && (m_pBar->GetHideFlags() & CQVTPRibbonBar::HideMinimized) != 0;
    CQVTPVisualManager::GetInstance()->OnDrawRibbonMinimizeButton(pDC, this, bMinimized);
}

void CQVTPRibbonMinimizeButton::OnClick(CPoint /*point*/)
{
    if (m_pBar != NULL)
        m_pBar->UpdateActiveCategoryTabs();
}

// ---- menu animation ------------------------------------------------------------------------------

int CQVTPDisableMenuAnimation::ResolveSystemDefault(BOOL bMenuAnimation, BOOL bMenuFade)
{
    // Switching off menu animation overrules the fade setting; with animation on, fade is chosen
    // over slide.
    if (!bMenuAnimation)
        return CQVTPPopupMenu::NoAnimation;
    return bMenuFade ? CQVTPPopupMenu::Fade : CQVTPPopupMenu::Slide;
}

CQVTPDisableMenuAnimation::CQVTPDisableMenuAnimation()
{
    m_nSavedAnimation = CQVTPPopupMenu::GetAnimationType();
    if (m_nSavedAnimation == CQVTPPopupMenu::SystemDefault)
    {
        // Both start as FALSE, so a failed system query ends in no animation. The setting is
        // resolved here because the destructor sets back a concrete type.
        BOOL bAnimation = FALSE, bFade = FALSE;
        ::SystemParametersInfo(SPI_GETMENUANIMATION, 0, &bAnimation, 0);
        ::SystemParametersInfo(SPI_GETMENUFADE, 0, &bFade, 0);
        m_nSavedAnimation = ResolveSystemDefault(bAnimation, bFade);
    }
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
}

CQVTPDisableMenuAnimation::~CQVTPDisableMenuAnimation()
{
    // Scopes can be nested: an inner one saves "no animation" and puts that back, and the
    // outermost restores the earlier type. This holds as long as they end in reverse order, as
    // stack objects do.
    CQVTPPopupMenu::SetAnimationType(m_nSavedAnimation);
}
