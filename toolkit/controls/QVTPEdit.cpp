// The toolkit's edit with browse button and prompt.
#include "QVTPEdit.h"

#include "QVTPCalculator.h"
#include "QVTPDrawOnGlass.h"
#include "QVTPDropDownList.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShellManager.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager.h"

#include <afxdlgs.h>

#include <algorithm>

// Objects of this class can be made at run time through the default constructor, so the
// constructor must leave a working plain edit: browse mode none, no prompt, no tooltip and no
// popup.
IMPLEMENT_DYNCREATE(CQVTPEdit, CEdit)

namespace
{
const int kBrowseButtonWidth = 20;
// This is added to the image width when the strip is sized, so an image gets half of it as margin
// on either side.
const int kBrowseButtonSpacing = 8;
// The prompt registers one tooltip tool under this id. AddTool and UpdateTipText must use the same
// value, or the text update would miss the tool.
const UINT_PTR kPromptToolId = (UINT_PTR)-1;
} // namespace

BEGIN_MESSAGE_MAP(CQVTPEdit, CEdit)
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCMOUSEMOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_DESTROY()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, OnSetVMMode)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLAERO, OnSetAero)
END_MESSAGE_MAP()

CQVTPEdit::CQVTPEdit()
    : m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE), m_bIsButtonPressed(FALSE), m_bIsButtonHighlighted(FALSE),
      m_bIsButtonCaptured(FALSE), m_nBrowseMode(BrowseMode_None), m_bDefaultImage(TRUE), m_sizeImage(0, 0),
      m_nBrowseButtonWidth(kBrowseButtonWidth), m_bSearchMode(FALSE), m_bHasPrompt(FALSE),
      m_clrPrompt((COLORREF)-1), m_bTextIsEmpty(TRUE), m_pToolTip(NULL), m_bTooltipActive(FALSE),
      m_bInPrintClient(FALSE), m_pCalcPopup(NULL), m_pDropDownPopup(NULL), m_bUpdatingFromList(FALSE)
{
    // An empty rectangle contains no point, so hit tests against it fail until a layout or a frame
    // paint fills it in.
    m_rectBtn.SetRectEmpty();
    const double dScale = qvtpGlobalData.GetImageScaleFactor();
    // The width starts at the scaled default, for example 1.25 * 20 = 25, because a WM_NCCALCSIZE
    // may read it before any layout has run.
    if (dScale != 1.0)
        m_nBrowseButtonWidth = (int)(dScale * kBrowseButtonWidth);
}

CQVTPEdit::~CQVTPEdit()
{
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
}

// ---- set-up ------------------------------------------------------------------------------------

void CQVTPEdit::EnableBrowseButton(BOOL bEnable, LPCTSTR szLabel)
{
    // This mode draws the label and no image. The strip is emptied and m_sizeImage zeroed before
    // the layout, so the width falls back to the default: max(20, 0 + 8) = 20 at scale 1. The mode
    // has to be set first as well, because the frame change in the layout call reads it.
    m_nBrowseMode = bEnable ? BrowseMode_Default : BrowseMode_None;
    m_strLabel = szLabel != NULL ? szLabel : _T("");
    m_ImageBrowse.ResetStrip();
    m_sizeImage = CSize(0, 0);
    AdjustBrowseButtonLayout();
}

void CQVTPEdit::EnableFileBrowseButton(LPCTSTR lpszDefExt, LPCTSTR lpszFilter)
{
    // Mode, image and layout follow in this order: the layout needs m_sizeImage from the image
    // step, and the non-client calculation it triggers needs the mode. A NULL extension or filter
    // becomes an empty string, which OnBrowse turns back into NULL for the dialog.
    m_nBrowseMode = BrowseMode_File;
    m_strDefFileExt = lpszDefExt != NULL ? lpszDefExt : _T("");
    m_strFileFilter = lpszFilter != NULL ? lpszFilter : _T("");
    SetDefaultBrowseImage();
    AdjustBrowseButtonLayout();
}

void CQVTPEdit::EnableFolderBrowseButton(LPCTSTR lpszTitle)
{
    // An empty title stands for "none given"; OnBrowse then passes NULL to the shell manager.
    m_nBrowseMode = BrowseMode_Folder;
    m_strFolderBrowseTitle = lpszTitle != NULL ? lpszTitle : _T("");
    SetDefaultBrowseImage();
    AdjustBrowseButtonLayout();
}

void CQVTPEdit::EnableCalculatorButton(const CStringList* plstExtCommands, const CList<UINT, UINT>* plstAdditional,
                                       LPCTSTR lpszDisplayFormat)
{
    // Both command lists are copied into members, because the calculator is built later, on a
    // click in OnBrowse, when the caller's lists may be gone. Each is emptied first so that a
    // second call replaces the commands instead of adding to them.
    m_nBrowseMode = BrowseMode_Calculator;
    m_lstCalcExtCommands.RemoveAll();
    if (plstExtCommands != NULL)
        m_lstCalcExtCommands.AddTail(const_cast<CStringList*>(plstExtCommands));
    m_lstCalcAdditionalCommands.RemoveAll();
    if (plstAdditional != NULL)
        m_lstCalcAdditionalCommands.AddTail(const_cast<CList<UINT, UINT>*>(plstAdditional));
    m_strCalcDisplayFormat = lpszDisplayFormat != NULL ? lpszDisplayFormat : _T("");
    SetDefaultBrowseImage();
    AdjustBrowseButtonLayout();
}

void CQVTPEdit::SetDefaultBrowseImage()
{
    // Reloads the shared strip, which holds one image for each kind of browse button;
    // OnDrawBrowseButton picks the index from the mode. The size and the transparent colour are
    // set before Load.
    m_ImageBrowse.ResetStrip();
    m_sizeImage = CSize(16, 15);
    m_ImageBrowse.SetImageSize(m_sizeImage);
    m_ImageBrowse.SetTransparentColor(RGB(255, 0, 255));
    // The richer strip needs at least 16 bits per pixel and is left out in high contrast, where
    // the plain one is loaded.
    const BOOL bHighColour =
        qvtpGlobalData.UseHighColorImages && qvtpGlobalData.BitsPerPixel >= 16 && !qvtpGlobalData.InHighContrast();
    // The toolkit's browse strips; a program without them shows the label-less face.
    if (!m_ImageBrowse.Load(bHighColour ? 17049 : 17032))
        m_sizeImage = CSize(0, 0);
    m_bDefaultImage = TRUE;
}

// Works out the strip width and makes Windows recompute the frame. Without a window it returns at
// once and the width set by the constructor stays in force.
void CQVTPEdit::AdjustBrowseButtonLayout()
{
    if (GetSafeHwnd() == NULL)
        return;
    int nWidth = kBrowseButtonWidth;
    int nSpacing = kBrowseButtonSpacing;
    const double dScale = qvtpGlobalData.GetImageScaleFactor();
    if (dScale != 1.0)
    {
        nWidth = (int)(dScale * kBrowseButtonWidth);
        nSpacing = (int)(dScale * kBrowseButtonSpacing);
    }
    // The wider of default and image plus spacing wins. With a 16 pixel image at scale 1 that is
    // max(20, 16 + 8) = 24; at scale 1.5 it is max(30, 16 + 12) = 30.
    m_nBrowseButtonWidth = std::max(nWidth, (int)m_sizeImage.cx + nSpacing);
    // SWP_FRAMECHANGED sends WM_NCCALCSIZE although nothing moves, and OnNcCalcSize then takes the
    // new width off the client area. The width must therefore be stored before this call, and the
    // button rectangle read after it, when the client rectangle has its new right edge.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    if (m_nBrowseMode != BrowseMode_None)
        m_rectBtn = ButtonRectInClient();
    else
    {
        m_rectBtn.SetRectEmpty();
    }
}

void CQVTPEdit::SetPrompt(LPCTSTR lpszPrompt, COLORREF clrText, BOOL bRedraw)
{
    // The old values are kept to decide whether a repaint is needed at all: setting the same
    // prompt again on an unchanged text causes no flicker. A colour of -1 means that OnDrawPrompt
    // picks the default at paint time.
    const CString strOld = m_strPrompt;
    const COLORREF clrOld = m_clrPrompt;
    const BOOL bOldEmpty = m_bTextIsEmpty;
    m_strPrompt = lpszPrompt != NULL ? lpszPrompt : _T("");
    m_clrPrompt = clrText;
    m_bHasPrompt = !m_strPrompt.IsEmpty();
    if (GetSafeHwnd() == NULL)
        return;
    // The empty state is cached, and OnChange keeps it current just while a prompt is set, so it
    // has to be read afresh here.
    m_bTextIsEmpty = GetWindowTextLength() == 0;
    if (bRedraw && (clrOld != clrText || strOld != m_strPrompt || bOldEmpty != m_bTextIsEmpty))
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_FRAME);
}

// ---- non-client area: the browse button --------------------------------------------------------

void CQVTPEdit::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // The native edit takes off its border and scroll bars first, and the button strip then comes
    // off what is left. A client area of 200 pixels with a strip of 24 ends up 176 wide. rgrc[0]
    // lies at the start of the structure, so this works for both forms of the message, a lone
    // rectangle or the full set.
    Default();
    if (m_nBrowseMode != BrowseMode_None)
        lpncsp->rgrc[0].right -= m_nBrowseButtonWidth;
}

LRESULT CQVTPEdit::OnNcHitTest(CPoint point)
{
    if (m_nBrowseMode != BrowseMode_None)
    {
        // The point arrives in screen coordinates, whereas m_rectBtn is kept in client
        // coordinates, just beyond the right client edge. Answering HTBORDER makes moves over the
        // button arrive in OnNcMouseMove, where the highlight starts.
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        if (m_rectBtn.PtInRect(ptClient))
            return HTBORDER;
    }
    return Default();
}

void CQVTPEdit::OnNcPaint()
{
    const DWORD dwStyle = GetStyle();
    // The native painting is skipped when the border is themed or on glass, as it would draw its
    // own border first. With scroll bars it must run all the same, because nothing else here draws
    // them.
    if ((dwStyle & (WS_VSCROLL | WS_HSCROLL)) != 0 || !(m_bVisualManagerStyle || m_bOnGlass))
        Default();
    const BOOL bBorder = (dwStyle & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0;
    if (bBorder && (m_bVisualManagerStyle || m_bOnGlass))
    {
        CQVTPDrawOnGlass onGlass(m_bOnGlass);
        CQVTPVisualManager::GetInstance()->OnDrawControlNCBorder(this);
    }
    if (m_nBrowseMode != BrowseMode_None)
    {
        // The button lies outside the client area, so it needs a window DC; a client DC would clip
        // it away.
        CWindowDC dc(this);
        OnDrawFrame(&dc, FALSE);
    }
}

// Draws the button into a DC whose origin is the top left corner of the window. OnNcPaint calls it
// for the screen and OnPrint for a printed image, and both refresh m_rectBtn on the way, so hit
// testing follows the last painted position.
void CQVTPEdit::OnDrawFrame(CDC* pDC, BOOL bPrinting)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CPoint ptClientOrigin(0, 0);
    ClientToScreen(&ptClientOrigin);
    m_rectBtn = ButtonRectInClient();
    // In window-DC coordinates.
    CRect rectBtn = m_rectBtn;
    // Moves the rectangle from client to window coordinates by the distance between the two
    // origins. With a 2 pixel border, a button at client x 176 is drawn at x 178.
    rectBtn.OffsetRect(ptClientOrigin.x - rectWindow.left, ptClientOrigin.y - rectWindow.top);
    // The clip keeps theme drawing off the text area. When printing, the DC belongs to the caller,
    // and the reset below would wipe out the caller's own clip, so both steps are left out.
    if (!bPrinting)
        pDC->IntersectClipRect(rectBtn);
    OnDrawBrowseButton(pDC, rectBtn, m_bIsButtonPressed, m_bIsButtonHighlighted);
    if (!bPrinting)
        pDC->SelectClipRgn(NULL);
}

// The strip the non-client calculation took off the right of the client area, inside the
// border: painting and hit testing use the same rectangle.
CRect CQVTPEdit::ButtonRectInClient() const
{
    // The client rectangle has already lost the strip, so the strip begins at its right edge: a
    // client width of 176 and a strip of 24 give x from 176 to 200.
    CRect rectClient;
    GetClientRect(rectClient);
    return CRect(rectClient.right, rectClient.top, rectClient.right + m_nBrowseButtonWidth, rectClient.bottom);
}

void CQVTPEdit::OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot)
{
    // Pressed (1) wins over hot (2), since a button being pressed is normally highlighted too; 0
    // is the resting state.
    const int nState = bIsButtonPressed ? 1 : (bIsButtonHot ? 2 : 0);
    COLORREF clrText = m_bVisualManagerStyle ? qvtpGlobalData.ColorBarText : qvtpGlobalData.ColorBtnText;
    if (!IsWindowEnabled() && !qvtpGlobalData.InHighContrast())
        clrText = qvtpGlobalData.ColorGrayText;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // The theme draws the face first and its answer decides what follows: on FALSE neither image
    // nor label is drawn.
    if (!pTheme->OnDrawBrowseButton(pDC, rect, this, nState, clrText))
        return;
    if (m_ImageBrowse.GetCount() > 0)
    {
        int nImage = 0;
        // Index in the default strip: 2 for the calculator, 1 for a file, 0 for the rest, which in
        // practice is the folder.
        if (m_bDefaultImage)
            nImage = m_nBrowseMode == BrowseMode_Calculator ? 2 : (m_nBrowseMode == BrowseMode_File ? 1 : 0);
        CRect rectImage = rect;
        if (bIsButtonPressed && pTheme->IsEmbossDisabledImage())
            rectImage.OffsetRect(1, 1);
        if (m_bOnGlass)
            m_ImageBrowse.MakeAlphaBitmap();
        if (IsWindowEnabled())
        {
            m_ImageBrowse.DrawInRect(pDC, rectImage, nImage);
            return;
        }
        // The disabled image goes through the lower-level Draw, which does no centring, so the
        // position is worked out here: in a strip 24 wide, a 16 pixel image starts (24 - 16) / 2 =
        // 4 pixels in.
        const CSize size = m_ImageBrowse.GetImageSize();
        CQVTPImagesDrawState ds;
        if (m_ImageBrowse.BeginDrawSequence(ds))
        {
            m_ImageBrowse.Draw(pDC, rectImage.left + (rectImage.Width() - size.cx) / 2,
                               rectImage.top + (rectImage.Height() - size.cy) / 2, nImage, FALSE, TRUE);
            m_ImageBrowse.EndDrawSequence(ds);
        }
        return;
    }
    // Reached just when the strip holds no image, so an image takes precedence over the label.
    if (!m_strLabel.IsEmpty())
    {
        const HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
        CRect rectText = rect;
        rectText.DeflateRect(1, 2);
        rectText.OffsetRect(0, -2);
        if (bIsButtonPressed)
            rectText.OffsetRect(1, 1);
        if (m_bOnGlass)
        {
            pTheme->DrawTextOnGlass(pDC, m_strLabel, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, clrText);
        }
        else
        {
            const int nOldMode = pDC->SetBkMode(TRANSPARENT);
            const COLORREF clrOld = pDC->SetTextColor(clrText);
            pDC->DrawText(m_strLabel, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            pDC->SetTextColor(clrOld);
            pDC->SetBkMode(nOldMode);
        }
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    }
}

void CQVTPEdit::OnNcMouseMove(UINT, CPoint point)
{
    // Taking the capture on entry is what lets the edit notice the pointer leaving the button.
    // From then on moves come as WM_MOUSEMOVE in client coordinates, and a press comes as
    // WM_LBUTTONDOWN, even though the button lies outside the client area.
    if (!m_bIsButtonCaptured && m_nBrowseMode != BrowseMode_None)
    {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        if (m_rectBtn.PtInRect(ptClient))
        {
            SetCapture();
            m_bIsButtonHighlighted = TRUE;
            RedrawFrame();
        }
    }
    Default();
}

void CQVTPEdit::OnMouseMove(UINT, CPoint point)
{
    // During a press the button follows the pointer: it pops up when dragged off and goes down
    // again when dragged back. Comparing with the stored state limits repaints to real changes.
    // Nothing goes to the native edit, which would otherwise start selecting text.
    if (m_bIsButtonCaptured)
    {
        const BOOL bPressed = m_rectBtn.PtInRect(point);
        if (bPressed != m_bIsButtonPressed)
        {
            m_bIsButtonPressed = bPressed;
            RedrawFrame();
        }
        return;
    }
    // Ends the hover that OnNcMouseMove began. The capture must be given back here, or clicks
    // meant for other windows would keep coming to this one.
    if (m_bIsButtonHighlighted && !m_rectBtn.PtInRect(point))
    {
        m_bIsButtonHighlighted = FALSE;
        ::ReleaseCapture();
        RedrawFrame();
    }
    Default();
}

void CQVTPEdit::OnLButtonDown(UINT, CPoint point)
{
    // The coordinates can lie beyond the client area because the hover holds the capture.
    // m_bIsButtonCaptured marks a press, as opposed to the mere hover capture, and is what
    // OnMouseMove and OnLButtonUp go by.
    if (m_nBrowseMode != BrowseMode_None && m_rectBtn.PtInRect(point))
    {
        SetFocus();
        m_bIsButtonPressed = m_bIsButtonCaptured = TRUE;
        SetCapture();
        RedrawFrame();
        return;
    }
    Default();
}

void CQVTPEdit::OnLButtonUp(UINT, CPoint point)
{
    if (m_bIsButtonCaptured)
    {
        ::ReleaseCapture();
        // The capture and all three flags are cleared before OnBrowse, which may run a modal
        // dialog; otherwise the button would stay drawn as pressed and mouse input stay tied to
        // the edit for as long as the dialog is open. Letting go outside the button cancels the
        // click.
        m_bIsButtonPressed = m_bIsButtonCaptured = m_bIsButtonHighlighted = FALSE;
        RedrawFrame();
        if (m_rectBtn.PtInRect(point))
            OnBrowse();
        return;
    }
    Default();
}

void CQVTPEdit::OnCancelMode()
{
    Default();
    CloseAutocompleteList();
    if (IsWindowEnabled())
        ::ReleaseCapture();
    m_bIsButtonPressed = m_bIsButtonCaptured = m_bIsButtonHighlighted = FALSE;
    RedrawFrame();
}

// ---- the browse action -------------------------------------------------------------------------

CWnd* CQVTPEdit::NotifyTarget() const
{
    // Receives the change notifications and the request for suggestions. The result can still be
    // NULL, and the callers check for that.
    CWnd* pOwner = GetOwner();
    return pOwner != NULL ? pOwner : GetParent();
}

void CQVTPEdit::TakeBrowsedText(const CString& strText)
{
    CString strOld;
    GetWindowText(strOld);
    // Picking the value already shown counts as no change: no modify flag and no notifications.
    if (strText == strOld)
        return;
    SetWindowText(strText);
    // SetWindowText clears the edit's modify flag, so it is set again afterwards to make a browsed
    // value count as user input.
    SetModify(TRUE);
    OnAfterUpdate();
}

void CQVTPEdit::OnAfterUpdate()
{
    CWnd* pTarget = NotifyTarget();
    if (pTarget == NULL || GetSafeHwnd() == NULL)
        return;
    const int nId = GetDlgCtrlID();
    // The messages are posted, so the target handles them after the browse handler has returned.
    // They have the shape of a real edit notification: id in the low word, code in the high word,
    // window handle in lParam.
    pTarget->PostMessage(WM_COMMAND, MAKEWPARAM(nId, EN_CHANGE), (LPARAM)m_hWnd);
    pTarget->PostMessage(WM_COMMAND, MAKEWPARAM(nId, EN_UPDATE), (LPARAM)m_hWnd);
}

// Reports a bad name and returns FALSE, which makes OnBrowse give up. The name comes by reference,
// so an override can correct it and return TRUE to go on to the dialog with the corrected text.
BOOL CQVTPEdit::OnIllegalFileName(CString& strFileName)
{
    CString strMessage = _T("Incorrect filename.");
    CString strTitle;
    if (strTitle.LoadString(0xF100))
        strMessage = strTitle;
    EDITBALLOONTIP tip = {sizeof(EDITBALLOONTIP), strMessage, strFileName, TTI_ERROR};
    // The balloon can be refused, and then a message box shows the name and the message on two
    // lines.
    if (!SendMessage(EM_SHOWBALLOONTIP, 0, (LPARAM)&tip))
    {
        CString strText;
        strText.Format(_T("%s\r\n%s"), (LPCTSTR)strFileName, (LPCTSTR)strMessage);
        AfxMessageBox(strText, MB_ICONEXCLAMATION);
    }
    return FALSE;
}

// Runs the action of the current mode; a button click and Alt+Down or Alt+Right both end here. The
// calculator case returns early, because its popup stays open and takes the focus, while the
// dialog cases fall through to the end, where the edit gets the focus back.
void CQVTPEdit::OnBrowse()
{
    switch (m_nBrowseMode)
    {
    case BrowseMode_Calculator:
    {
        if (m_pCalcPopup != NULL)
        {
            // A second click closes the calculator.
            if (m_pCalcPopup->GetSafeHwnd() != NULL)
                m_pCalcPopup->SendMessage(WM_CLOSE);
            m_pCalcPopup = NULL;
            return;
        }
        CString strValue;
        GetWindowText(strValue);
        // A comma is accepted as decimal separator, so "12,5" is read as 12.5. Text that does not
        // start with a number leaves the value at 0.
        strValue.Replace(_T(','), _T('.'));
        double dblValue = 0.0;
        if (!strValue.IsEmpty())
            _stscanf(strValue, _T("%lf"), &dblValue);
        m_pCalcPopup = new CQVTPCalculatorPopup(dblValue, 0, this);
        CQVTPCalculator& calculator = m_pCalcPopup->GetCalculator();
        // The settings kept by EnableCalculatorButton are passed on before the window is created;
        // empty ones are left out so that the calculator keeps its own defaults.
        if (!m_lstCalcExtCommands.IsEmpty())
            calculator.SetExtendedCommands(m_lstCalcExtCommands);
        if (!m_lstCalcAdditionalCommands.IsEmpty())
            calculator.SetAdditionalCommands(m_lstCalcAdditionalCommands);
        if (!m_strCalcDisplayFormat.IsEmpty())
            calculator.SetFormat(m_strCalcDisplayFormat);
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // A failed popup has freed itself with its window.
        if (!m_pCalcPopup->CreateMenuWindow(this, rectWindow.left, rectWindow.bottom, NULL))
        {
            m_pCalcPopup = NULL;
            return;
        }
        calculator.SetFocus();
        m_pCalcPopup->UpdateShadow();
        return;
    }
    case BrowseMode_File:
    {
        CString strFile;
        GetWindowText(strFile);
        // None of these characters can stand in a file name. The hook is asked just when one is
        // found, and a TRUE from it lets the browse continue.
        if (strFile.FindOneOf(_T("*?<>|")) >= 0 && !OnIllegalFileName(strFile))
        {
            SetFocus();
            return;
        }
        CString strFolder;
        const DWORD dwAttr = strFile.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(strFile);
        // If the text names an existing folder, the dialog opens in that folder with an empty file
        // name. INVALID_FILE_ATTRIBUTES has all bits set, so it must be ruled out before the
        // directory bit is tested.
        if (dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_DIRECTORY) != 0)
        {
            strFolder = strFile;
            strFile.Empty();
        }
        else
        {
            const int nSlash = strFile.ReverseFind(_T('\\'));
            // Splits folder and name at the last backslash: in "C:\docs\a.txt" it is at index 7,
            // which gives "C:\docs" and "a.txt". A name without a backslash (-1) goes to the
            // dialog whole.
            if (nSlash > 1)
            {
                strFolder = strFile.Left(nSlash);
                strFile = strFile.Mid(nSlash + 1);
            }
        }
        CFileDialog dlg(TRUE, m_strDefFileExt.IsEmpty() ? NULL : (LPCTSTR)m_strDefFileExt, strFile,
                        OFN_HIDEREADONLY, m_strFileFilter.IsEmpty() ? NULL : (LPCTSTR)m_strFileFilter, GetParent());
        // The dialog stores just the pointer, so strFolder has to live, unchanged, until DoModal
        // returns.
        if (!strFolder.IsEmpty())
            dlg.m_ofn.lpstrInitialDir = strFolder;
        if (dlg.DoModal() == IDOK)
            TakeBrowsedText(dlg.GetPathName());
        break;
    }
    case BrowseMode_Folder:
        if (g_pQVTPShellManager != NULL)
        {
            CString strFolder;
            GetWindowText(strFolder);
            CString strResult;
            if (g_pQVTPShellManager->BrowseForFolder(strResult, this, strFolder,
                                                     m_strFolderBrowseTitle.IsEmpty() ? NULL
                                                                                      : (LPCTSTR)m_strFolderBrowseTitle,
                                                     BIF_RETURNONLYFSDIRS))
                TakeBrowsedText(strResult);
        }
        break;
    }
    // The edit may have been destroyed while a modal dialog was open.
    if (::IsWindow(m_hWnd))
        SetFocus();
}

// ---- calculator characters ---------------------------------------------------------------------

BOOL CQVTPEdit::CheckCalculatorChar(UINT nChar)
{
    // Decides whether a typed character may enter the text in calculator mode. Control characters
    // pass, since Backspace and the Ctrl shortcuts also arrive as WM_CHAR.
    if (!_istprint((TCHAR)nChar))
        return TRUE;
    if (nChar >= _T('0') && nChar <= _T('9'))
        return TRUE;
    CString strText;
    GetWindowText(strText);
    // One separator at most, of either kind: in "1.5" both a further point and a comma are
    // refused.
    if (nChar == _T('.') || nChar == _T(','))
        return strText.FindOneOf(_T(".,")) < 0;
    if (nChar == _T('-'))
    {
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        // A minus is accepted just at the very start and just once. With the caret at 0, "5" can
        // become "-5"; with the caret behind the 5 the key is refused.
        return nStart == 0 && strText.Find(_T('-')) < 0;
    }
    return FALSE;
}

BOOL CQVTPEdit::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message)
    {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        // The tooltip sees mouse messages just through this relay. It does not exist until a
        // prompt has once been too long for the edit.
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->RelayEvent(pMsg);
        break;
    case WM_CHAR:
        // Returning TRUE drops the character before it reaches the edit.
        if (m_nBrowseMode == BrowseMode_Calculator && !CheckCalculatorChar((UINT)pMsg->wParam))
            return TRUE;
        break;
    case WM_SYSKEYDOWN:
        if ((pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT) && m_nBrowseMode != BrowseMode_None)
        {
            OnBrowse();
            return TRUE;
        }
        break;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

// ---- client painting, prompt -------------------------------------------------------------------

BOOL CQVTPEdit::ShouldShowPrompt()
{
    // Uses the cached empty flag, so painting depends on SetPrompt and OnChange keeping it up to
    // date. The prompt gives way as soon as the edit has the focus.
    return m_bHasPrompt && m_bTextIsEmpty && ::GetFocus() != m_hWnd;
}

void CQVTPEdit::OnPaint()
{
    const BOOL bShow = ShouldShowPrompt();
    // Off glass and without a prompt the native edit paints. Default must then run before any
    // CPaintDC is made, because that would validate the update region and leave the native code
    // nothing to paint.
    if (!m_bOnGlass && !bShow)
    {
        Default();
        return;
    }
    CPaintDC dcPaint(this);
    CQVTPMemDC memDC(dcPaint, this, 255);
    OnDrawPrompt(&memDC.GetDC(), bShow);
}

LRESULT CQVTPEdit::OnPrintClient(WPARAM wp, LPARAM lp)
{
    // The flag breaks a loop: OnDrawPrompt sends this same message to get the native picture, and
    // the nested call must reach Default instead of coming back to OnDrawPrompt.
    if ((lp & PRF_CLIENT) != 0 && (m_bOnGlass || ShouldShowPrompt()) && !m_bInPrintClient)
    {
        OnDrawPrompt(CDC::FromHandle((HDC)wp), ShouldShowPrompt());
        return 0;
    }
    return Default();
}

void CQVTPEdit::OnDrawPrompt(CDC* pDC, BOOL bShowPrompt)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // The cached flag can say "empty" while the window does hold text. The native picture would
    // then show that text under the prompt, so the area is just filled with the matching
    // background brush.
    if (bShowPrompt && GetWindowTextLength() > 0)
    {
        HBRUSH hBrush;
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        if (m_bVisualManagerStyle && IsWindowEnabled())
            hBrush = (GetStyle() & ES_READONLY) != 0 ? (HBRUSH)pTheme->GetDlgBackBrush(GetParent()).GetSafeHandle()
                                                      : pTheme->GetEditCtrlBackgroundBrush(this);
        else
            hBrush = IsWindowEnabled() ? (HBRUSH)qvtpGlobalData.BrushWindow.GetSafeHandle()
                                       : (HBRUSH)qvtpGlobalData.BrushBtnFace.GetSafeHandle();
        ::FillRect(pDC->GetSafeHdc(), rectClient, hBrush);
    }
    else
    {
        // The native edit draws itself into the DC, with m_bInPrintClient set for exactly as long
        // as the nested message runs.
        m_bInPrintClient = TRUE;
        SendMessage(WM_PRINTCLIENT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT);
        m_bInPrintClient = FALSE;
    }
    if (!bShowPrompt)
        return;

    COLORREF clr = m_clrPrompt;
    // -1 is the "no colour given" mark of SetPrompt; the default is looked up at each paint and so
    // follows a change of theme.
    if (clr == (COLORREF)-1)
        clr = m_bVisualManagerStyle ? CQVTPVisualManager::GetInstance()->GetEditPromptColor()
                                    : qvtpGlobalData.ColorLightGrayText;
    pDC->SetBkMode(TRANSPARENT);
    const HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), (HGDIOBJ)SendMessage(WM_GETFONT));
    CRect rect = rectClient;
    // Starting at the edit's left margin, the low word of EM_GETMARGINS, lines the prompt up with
    // where typed text would begin.
    rect.left += LOWORD(SendMessage(EM_GETMARGINS));
    if ((GetStyle() & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0)
        rect.DeflateRect(1, 1);

    // A prompt wider than the edit is cut with an ellipsis, and the tooltip then shows it in full.
    // The tooltip is made on first need and afterwards switched on or off, so widening the edit
    // silences it at the next paint.
    const BOOL bTooLong = pDC->GetTextExtent(m_strPrompt).cx > rect.Width();
    if (bTooLong && m_pToolTip == NULL &&
        CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_DEFAULT))
        m_pToolTip->AddTool(this, m_strPrompt, rect, kPromptToolId);
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
    {
        m_pToolTip->UpdateTipText(m_strPrompt, this, kPromptToolId);
        m_pToolTip->Activate(bTooLong);
    }
    m_bTooltipActive = bTooLong;

    const UINT uiFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    if (m_bOnGlass)
        CQVTPVisualManager::GetInstance()->DrawTextOnGlass(pDC, m_strPrompt, rect, uiFormat, 0, clr);
    else
    {
        pDC->SetTextColor(clr);
        pDC->DrawText(m_strPrompt, rect, uiFormat);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

// Runs by reflection when the text changes. The final FALSE lets the parent receive its EN_CHANGE
// as well.
BOOL CQVTPEdit::OnChange()
{
    if (m_bOnGlass)
    {
        Invalidate(FALSE);
        UpdateWindow();
    }
    // Suggestions are offered for a plain edit and for the label button. m_bUpdatingFromList is
    // set while OnKillFocus copies a chosen entry, which must not open the list again.
    if ((m_nBrowseMode == BrowseMode_None || m_nBrowseMode == BrowseMode_Default) && !m_bUpdatingFromList)
    {
        CString strText;
        GetWindowText(strText);
        if (strText.IsEmpty() || (GetStyle() & ES_MULTILINE) != 0)
            CloseAutocompleteList();
        else
        {
            // 10 is the block size by which the list grows, not a limit on the suggestions.
            CStringList lst(10);
            if (!RequestAutocompleteList(strText, lst))
                CloseAutocompleteList();
            else if (!AutocompleteListShows(lst))
                ShowAutocompleteList(lst);
        }
    }
    if (m_bHasPrompt)
    {
        const BOOL bEmpty = GetWindowTextLength() == 0;
        // Repaints just when the text turns empty or stops being empty, not on each keystroke.
        if (bEmpty != m_bTextIsEmpty)
        {
            m_bTextIsEmpty = bEmpty;
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
        }
    }
    return FALSE;
}

BOOL CQVTPEdit::RequestAutocompleteList(const CString&, CStringList& lstResult)
{
    CWnd* pTarget = NotifyTarget();
    if (pTarget == NULL)
        return FALSE;
    // Sent and not posted, because the target fills the caller's local list during the call. The
    // text itself is not part of the message. A target that adds nothing leaves the list empty,
    // which means "no suggestions".
    pTarget->SendMessage(QVTM_EDIT_ON_FILL_AUTOCOMPLETE_LIST, (WPARAM)GetDlgCtrlID(), (LPARAM)&lstResult);
    return !lstResult.IsEmpty();
}

void CQVTPEdit::CloseAutocompleteList()
{
    CQVTPEditDropDownList* pList = m_pDropDownPopup;
    // The member is cleared before the window is destroyed, so code that runs during the
    // destruction finds no open list.
    m_pDropDownPopup = NULL;
    if (pList != NULL && pList->GetSafeHwnd() != NULL)
        pList->DestroyWindow();
}

BOOL CQVTPEdit::AutocompleteListShows(const CStringList& lst) const
{
    // The count is compared first, which also keeps every index passed to GetText below within the
    // shown entries.
    if (m_pDropDownPopup == NULL || m_pDropDownPopup->GetSafeHwnd() == NULL ||
        m_pDropDownPopup->GetCount() != (int)lst.GetCount())
        return FALSE;
    int i = 0;
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL; i++)
    {
        CString strShown;
        m_pDropDownPopup->GetText(i, strShown);
        if (strShown != lst.GetNext(pos))
            return FALSE;
    }
    return TRUE;
}

void CQVTPEdit::ShowAutocompleteList(const CStringList& lst)
{
    CloseAutocompleteList();
    CQVTPEditDropDownList* pList = new CQVTPEditDropDownList(this);
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        pList->AddString(lst.GetNext(pos));
    // At most about 15 lines of text high.
    pList->SetMaxHeight(15 * qvtpGlobalData.TextHeight);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CWnd* pOwner = NotifyTarget();
    // The popup frees itself with its window, also when it cannot be made.
    m_pDropDownPopup = pList;
    // Opens under the edit at its leading edge, which is the right one in a right-to-left layout.
    pList->Track(bRTL ? rectWindow.right : rectWindow.left, rectWindow.bottom, pOwner);
    // The popup may already have been freed, so the member is tested first: once it has been
    // cleared, pList is not touched.
    if (m_pDropDownPopup == NULL || pList->GetSafeHwnd() == NULL)
    {
        m_pDropDownPopup = NULL;
        return;
    }
    if (pList->GetMenuBar()->GetSafeHwnd() != NULL)
    {
        pList->RecalcLayout();
        pList->UpdateShadow();
    }
    // Shown while the edit handles its own text change, the list would otherwise keep the
    // screen it was mapped over (measured under Wine: a black box until something repaints).
    pList->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

HBRUSH CQVTPEdit::CtlColor(CDC* pDC, UINT)
{
    // A NULL brush hands the colour choice back to the parent's own handling.
    if (!m_bVisualManagerStyle)
        return NULL;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    const HBRUSH hBrush = pTheme->GetEditCtrlBackgroundBrush(this);
    LOGBRUSH lb = {};
    // The text background takes the colour of the brush, otherwise the characters would sit in
    // boxes of another colour.
    if (hBrush != NULL && ::GetObject(hBrush, sizeof(lb), &lb) != 0)
        pDC->SetBkColor(lb.lbColor);
    const BOOL bReadOnly = (GetStyle() & ES_READONLY) != 0;
    pDC->SetTextColor(IsWindowEnabled() && bReadOnly ? qvtpGlobalData.ColorBarText : pTheme->GetEditCtrlTextColor(this));
    return hBrush;
}

void CQVTPEdit::OnDestroy()
{
    CloseAutocompleteList();
    // The calculator holds this edit: it may not outlive it.
    if (m_pCalcPopup != NULL)
    {
        CQVTPCalculatorPopup* pPopup = m_pCalcPopup;
        m_pCalcPopup = NULL;
        // The link back to the edit is cut before the popup is destroyed, so the closing
        // calculator cannot call into an edit that is going away.
        pPopup->GetCalculator().m_pOwnerEdit = NULL;
        if (pPopup->GetSafeHwnd() != NULL)
            pPopup->DestroyWindow();
    }
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
    Default();
}

void CQVTPEdit::OnKillFocus(CWnd*)
{
    if (m_pDropDownPopup != NULL && m_pDropDownPopup->GetSafeHwnd() != NULL)
    {
        // Losing the focus accepts the highlighted suggestion. It must be read before
        // CloseAutocompleteList destroys the list; with nothing highlighted (-1) the typed text
        // stays.
        const int nSel = m_pDropDownPopup->GetCurSel();
        if (nSel >= 0)
        {
            CString strText;
            m_pDropDownPopup->GetText(nSel, strText);
            m_bUpdatingFromList = TRUE;
            SetWindowText(strText);
            m_bUpdatingFromList = FALSE;
        }
    }
    CloseAutocompleteList();
    Default();
    // The prompt comes back once the focus is gone.
    if (m_bHasPrompt && m_bTextIsEmpty)
        Invalidate();
}

void CQVTPEdit::OnSetFocus(CWnd*)
{
    // The native handling runs first, then a repaint removes the prompt, as ShouldShowPrompt is
    // false while the edit has the focus.
    Default();
    if (m_bHasPrompt && m_bTextIsEmpty)
        Invalidate();
}

void CQVTPEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    const BOOL bListOpen = m_pDropDownPopup != NULL && m_pDropDownPopup->GetSafeHwnd() != NULL;
    // The open list moves its highlight itself (a toolkit dialog hands it the key first).
    if (bListOpen && (nChar == VK_UP || nChar == VK_DOWN))
        return;
    // Down on a single-line edit asks for suggestions even when the text is empty, whereas
    // OnChange closes the list then. The <= test relies on the plain and default modes having the
    // lowest enum values.
    if (!bListOpen && nChar == VK_DOWN && (GetStyle() & ES_MULTILINE) == 0 && m_nBrowseMode <= BrowseMode_Default)
    {
        CString strText;
        GetWindowText(strText);
        CStringList lst(10);
        if (RequestAutocompleteList(strText, lst))
            ShowAutocompleteList(lst);
    }
    Default();
}

LRESULT CQVTPEdit::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

// A printed edit (window animations, print-outs) shows the themed border and the browse
// button as the screen does: they go over what the native edit printed.
LRESULT CQVTPEdit::OnPrint(WPARAM wp, LPARAM lp)
{
    // The native printing may leave its origin and clip in the DC.
    const int nSaved = wp != 0 ? ::SaveDC((HDC)wp) : 0;
    const LRESULT lResult = Default();
    if (nSaved != 0)
        ::RestoreDC((HDC)wp, nSaved);
    if ((lp & PRF_NONCLIENT) == 0 || wp == 0)
        return lResult;
    CDC* pDC = CDC::FromHandle((HDC)wp);
    const BOOL bBorder = (GetStyle() & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0;
    if (bBorder && (m_bVisualManagerStyle || m_bOnGlass))
    {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // Shifted to start at 0,0, because the DC given to WM_PRINT has the window's corner as its
        // origin, not the screen's.
        rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
        CQVTPVisualManager::GetInstance()->OnDrawControlBorder(pDC, rectWindow, this, m_bOnGlass);
    }
    if (m_nBrowseMode != BrowseMode_None)
        OnDrawFrame(pDC, TRUE);
    return lResult;
}

LRESULT CQVTPEdit::OnSetAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}

// On glass the caret area is repainted by the edit itself after every mouse or key
// message that may move the caret or the selection.
LRESULT CQVTPEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Off glass the messages pass straight through, without the extra selection queries.
    if (!m_bOnGlass)
        return CEdit::WindowProc(message, wParam, lParam);
    int nStartBefore = 0, nEndBefore = 0;
    GetSel(nStartBefore, nEndBefore);
    const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
    if (!::IsWindow(m_hWnd))
        return lResult;
    const BOOL bInput = (message >= WM_MOUSEFIRST && message <= 0x20E) || (message >= WM_KEYFIRST && message <= 0x109);
    if (bInput || message == EM_SETSEL)
    {
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        if (message == EM_SETSEL || nStart != nEnd || nStart != nStartBefore)
        {
            Invalidate(FALSE);
            UpdateWindow();
        }
    }
    return lResult;
}
