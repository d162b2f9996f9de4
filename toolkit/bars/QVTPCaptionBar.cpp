/*
 * Runs a caption bar holding one image, one text and one button, plus a close box in message bar
 * mode. Setters store a value and call AdjustLayout, which lets the owner frame lay out and then
 * runs RecalcLayout; that turns the stored values into element rectangles. Painting, mouse
 * handling and tooltips read those rectangles, so they are valid only after a layout with a
 * non-empty client area. Hyperlink rectangles are the exception: OnDrawText records them while
 * painting, so a link can be hit only once it has been drawn. WindowProc feeds mouse messages to
 * the OnBar handlers, which report clicks to the owner.
 */
#include "QVTPCaptionBar.h"

#include "QVTPCaptionButton.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPTooltipManager.h"
#include "QVTPTrackMouse.h"
#include "QVTPVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQVTPCaptionBar, CQVTPControlBar)

namespace
{
// Divides a text into parts. It stays in m_strText between the parts, so code that shows the whole
// text elsewhere has to strip it, as GetToolLabel does.
const TCHAR kPartSeparator = _T('\b');

CQVTPVisualManager* Theme()
{
    return CQVTPVisualManager::GetInstance();
}

// "<a>text</a>" and "<b>text</b>" mark a part; anything else is plain.
int TakePartKind(CString& strPart)
{
    // The kind to report when a part both starts with open and ends with close, compared without
    // regard to case.
    struct Tag
    {
        LPCTSTR open;
        LPCTSTR close;
        int kind;
    };
    static const Tag tags[] = {{_T("<a>"), _T("</a>"), CQVTPCaptionBar::PartHyperlink},
                               {_T("<b>"), _T("</b>"), CQVTPCaptionBar::PartBold}};
    for (const Tag& tag : tags)
    {
        const int nOpen = lstrlen(tag.open);
        const int nClose = lstrlen(tag.close);
        // The length test keeps the two tags from sharing characters. "<b>Hi</b>" has 9
        // characters, 3 + 4 of them tags, so Mid(3, 2) leaves "Hi"; "<a></a>" passes with exactly
        // 7 and leaves an empty part.
        if (strPart.GetLength() >= nOpen + nClose && strPart.Left(nOpen).CompareNoCase(tag.open) == 0 &&
            strPart.Right(nClose).CompareNoCase(tag.close) == 0)
        {
            strPart = strPart.Mid(nOpen, strPart.GetLength() - nOpen - nClose);
            return tag.kind;
        }
    }
    return CQVTPCaptionBar::PartPlain;
}

BOOL IsLeftButtonDown(WPARAM wParam)
{
    return (wParam & MK_LBUTTON) != 0;
}
} // namespace

// Only the rectangles are cleared here; an empty rectangle is how the painting, hit-testing and
// tooltip code recognises an element that is not on display.
CQVTPCaptionBar::CQVTPCaptionBar()
{
    m_rectImage.SetRectEmpty();
    m_rectText.SetRectEmpty();
    m_rectDrawText.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    m_rectClose.SetRectEmpty();
}

CQVTPCaptionBar::~CQVTPCaptionBar()
{
    // The tooltip goes with the window; a bar destroyed without one still frees it.
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
}

// Creates the child window. Of the caller's window style only WS_VISIBLE and WS_DISABLED survive;
// the alignment and orientation bits go to m_dwBarStyle instead. Without an alignment the bar goes
// to the top.
BOOL CQVTPCaptionBar::Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight, BOOL bIsMessageBarMode)
{
    // Both values are set before CreateEx because messages sent during creation, such as
    // WM_NCCALCSIZE, already read the mode.
    m_nDefaultHeight = nHeight;
    m_bIsMessageBarMode = bIsMessageBarMode;
    // Not movable, not closable, not floating: the bar stays along its edge.
    if ((dwStyle & CBRS_ALIGN_ANY) == 0)
        dwStyle |= CBRS_TOP;
    m_dwBarStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_ORIENT_ANY);
    // A bar on the top or bottom edge is marked horizontal even if the caller gave no orientation.
    if ((dwStyle & CBRS_ALIGN_ANY) & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))
        m_dwBarStyle |= CBRS_ORIENT_HORZ;
    const DWORD dwWindowStyle = (dwStyle & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CQVTPControlBar::CreateEx(0, NULL, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, uID, 0);
}

// ---- elements ----

void CQVTPCaptionBar::ParseText(const CString& strText)
{
    // Splits the text at the separator and strips the tags. "See \b<a>here</a>\b now" gives the
    // parts "See ", "here" and " now" with kinds plain, hyperlink and plain, and m_strText becomes
    // "See \bhere\b now". The two arrays stay the same length, since drawing indexes them
    // together.
    m_arTextParts.RemoveAll();
    m_arPartKinds.RemoveAll();
    CString strStored;
    int nStart = 0;
    for (;;)
    {
        const int nEnd = strText.Find(kPartSeparator, nStart);
        CString strPart = nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
        const int nKind = TakePartKind(strPart);
        m_arTextParts.Add(strPart);
        m_arPartKinds.Add(nKind);
        // nStart is 0 only for the first part, so a separator is put back between parts but not in
        // front. A text that begins with a separator gets an empty first part and keeps its
        // separator.
        if (nStart > 0)
            strStored += kPartSeparator;
        strStored += strPart;
        if (nEnd < 0)
            break;
        nStart = nEnd + 1;
    }
    // An empty text has no part at all.
    if (strText.IsEmpty())
    {
        // The loop adds one empty part even for an empty text; it is dropped so that a part count
        // of 0 means there is nothing to measure or draw.
        m_arTextParts.RemoveAll();
        m_arPartKinds.RemoveAll();
    }
    m_strText = strStored;
}

// Link indices and rectangles belong to one particular text, so they must be dropped before it
// changes; otherwise a pending click could be matched against a link of the new text.
void CQVTPCaptionBar::ResetHyperlinkState()
{
    m_nHotHyperlink = -1;
    m_nClickedHyperlink = -1;
    m_arHyperlinkRects.RemoveAll();
}

void CQVTPCaptionBar::SetText(const CString& strText, BarElementAlignment alignment)
{
    ResetHyperlinkState();
    ParseText(strText);
    m_nTextAlignment = alignment;
    AdjustLayout();
}

void CQVTPCaptionBar::RemoveText()
{
    ResetHyperlinkState();
    m_strText.Empty();
    m_arTextParts.RemoveAll();
    m_arPartKinds.RemoveAll();
    AdjustLayout();
}

// Replaces a bitmap if there was one, so icon and bitmap are not both set. The bar stores the
// handle and never destroys it, so the icon has to live as long as the bar shows it.
void CQVTPCaptionBar::SetIcon(HICON hIcon, BarElementAlignment alignment)
{
    m_Bitmap.ResetStrip();
    m_hIcon = hIcon;
    m_nImageAlignment = alignment;
    AdjustLayout();
}

void CQVTPCaptionBar::SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch, BarElementAlignment alignment)
{
    m_hIcon = NULL;
    // The old strip is cleared before the handle is checked, so a NULL or invalid bitmap leaves
    // the bar without an image rather than with the previous one.
    m_Bitmap.ResetStrip();
    BITMAP bmp = {};
    if (hBitmap != NULL && ::GetObject(hBitmap, sizeof(bmp), &bmp) != 0)
    {
        // Image size and transparent colour are set before the bitmap is appended, the size being
        // taken from the bitmap itself so that the strip holds it as a single image.
        m_Bitmap.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
        m_Bitmap.SetTransparentColor(clrTransparent);
        m_Bitmap.AppendBitmap(hBitmap);
    }
    m_bStretchImage = bStretch;
    m_nImageAlignment = alignment;
    AdjustLayout();
}

// Loads the bitmap from the resources and hands it to the other overload. A failed load passes
// NULL on, which clears the image.
void CQVTPCaptionBar::SetBitmap(UINT uiBmpResID, COLORREF clrTransparent, BOOL bStretch, BarElementAlignment alignment)
{
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiBmpResID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    SetBitmap(hBitmap, clrTransparent, bStretch, alignment);
    // This function owns the loaded handle and frees it at once, so it relies on the strip not
    // needing the handle after SetBitmap returns.
    if (hBitmap != NULL)
        ::DeleteObject(hBitmap);
}

void CQVTPCaptionBar::RemoveIcon()
{
    m_hIcon = NULL;
    AdjustLayout();
}

void CQVTPCaptionBar::RemoveBitmap()
{
    m_Bitmap.ResetStrip();
    AdjustLayout();
}

// NULL becomes an empty string, and an empty tooltip text makes UpdateTooltips give the image tool
// an empty rectangle, so no tip appears. The button's version works the same way.
void CQVTPCaptionBar::SetImageToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription)
{
    m_strImageToolTip = lpszToolTip != NULL ? lpszToolTip : _T("");
    m_strImageDescription = lpszDescription != NULL ? lpszDescription : _T("");
    AdjustLayout();
}

// An empty label means no button at all, as far as layout and painting go. With uiCmdUI at 0 the
// label is still drawn, but it has no border or arrow and ignores the mouse.
void CQVTPCaptionBar::SetButton(LPCTSTR lpszLabel, UINT uiCmdUI, BarElementAlignment alignment, BOOL bHasDropDownArrow)
{
    m_strBtnText = lpszLabel != NULL ? lpszLabel : _T("");
    m_uiBtnID = uiCmdUI;
    m_nButtonAlignment = alignment;
    m_bBtnHasDropDownArrow = bHasDropDownArrow;
    // Mouse state left over from the previous button must not carry over to the new one.
    m_bBtnPressed = m_bBtnHilite = FALSE;
    AdjustLayout();
}

void CQVTPCaptionBar::SetButtonToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription)
{
    m_strButtonToolTip = lpszToolTip != NULL ? lpszToolTip : _T("");
    m_strButtonDescription = lpszDescription != NULL ? lpszDescription : _T("");
    AdjustLayout();
}

void CQVTPCaptionBar::EnableButton(BOOL bEnable)
{
    m_bBtnEnabled = bEnable;
    // Mouse moves stop updating these flags once the button is disabled, so a highlight or press
    // present at that moment is cleared here.
    if (!bEnable)
        m_bBtnPressed = m_bBtnHilite = FALSE;
    AdjustLayout();
}

// Keeps the button looking pressed whatever the mouse does. It is separate from m_bBtnPressed,
// which the mouse handlers reset, and the two are merged only when drawing.
void CQVTPCaptionBar::SetButtonPressed(BOOL bPressed)
{
    m_bIsBtnForcePressed = bPressed;
    AdjustLayout();
}

void CQVTPCaptionBar::SetButtonText(LPCTSTR lpszLabel)
{
    m_strBtnText = lpszLabel != NULL ? lpszLabel : _T("");
    AdjustLayout();
}

void CQVTPCaptionBar::RemoveButton()
{
    // The empty label is what removes the button; RecalcLayout then leaves m_rectButton empty.
    m_strBtnText.Empty();
    m_uiBtnID = 0;
    m_bBtnPressed = m_bBtnHilite = FALSE;
    AdjustLayout();
}

void CQVTPCaptionBar::SetBorderSize(int nSize)
{
    m_nBorderSize = std::max(0, nSize);
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, where the border is taken out of the
    // client area. This has to come before AdjustLayout, which measures the client area.
    if (m_hWnd != NULL)
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    AdjustLayout();
}

void CQVTPCaptionBar::SetMargin(int nMargin)
{
    m_nMargin = std::max(0, nMargin);
    AdjustLayout();
}

void CQVTPCaptionBar::SetElementOffset(int nOffset)
{
    m_nHorzElementOffset = std::max(0, nOffset);
    AdjustLayout();
}

void CQVTPCaptionBar::SetFixedHeight(int nHeight)
{
    // RecalcLayout tests for exactly -1 to compute the height from the content, so any negative
    // value is mapped to it. Zero is a real fixed height.
    m_nDefaultHeight = nHeight < 0 ? -1 : nHeight;
    AdjustLayout();
}

void CQVTPCaptionBar::SetFlatBorder(BOOL bFlat)
{
    m_bFlatBorder = bFlat;
    AdjustLayout();
}

void CQVTPCaptionBar::SetTextColor(COLORREF clr)
{
    // The value -1 selects the theme's text colour when the bar is painted.
    m_clrBarText = clr;
    AdjustLayout();
}

void CQVTPCaptionBar::SetBackgroundColor(COLORREF clr)
{
    m_clrBarBackground = clr;
    AdjustLayout();
}

void CQVTPCaptionBar::SetBorderColor(COLORREF clr)
{
    m_clrBarBorder = clr;
    AdjustLayout();
}

void CQVTPCaptionBar::SetMessageBarMode(BOOL bMessageBarMode)
{
    m_bIsMessageBarMode = bMessageBarMode;
    // Message bar mode has no non-client border, so switching it changes the client area and the
    // frame must be recomputed, as in SetBorderSize.
    if (m_hWnd != NULL)
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    AdjustLayout();
}

// Size of the current image, or 0 by 0 if there is none or it cannot be queried. A bitmap is asked
// first, then the icon.
CSize CQVTPCaptionBar::GetImageSize() const
{
    if (m_Bitmap.GetCount() > 0)
        return m_Bitmap.GetImageSize();
    if (m_hIcon == NULL)
        return CSize(0, 0);
    ICONINFO info = {};
    if (!::GetIconInfo(m_hIcon, &info))
        return CSize(0, 0);
    CSize size(0, 0);
    BITMAP bmp = {};
    if (info.hbmColor != NULL && ::GetObject(info.hbmColor, sizeof(bmp), &bmp) != 0)
        size = CSize(bmp.bmWidth, bmp.bmHeight);
    // GetIconInfo creates both bitmaps for the caller, so each must be deleted here; layout calls
    // this often and would otherwise leak GDI objects each time.
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != NULL)
        ::DeleteObject(info.hbmMask);
    return size;
}

// Returns the index of the link under a client point, or -1. The index counts the non-empty
// hyperlink parts from left to right, not all parts, and it is the number sent to the owner on a
// click.
int CQVTPCaptionBar::HitTestHyperlink(CPoint point) const
{
    for (int i = 0; i < static_cast<int>(m_arHyperlinkRects.GetSize()); ++i)
    {
        if (m_arHyperlinkRects[i].PtInRect(point))
            return i;
    }
    return -1;
}

// ---- layout ----

void CQVTPCaptionBar::AdjustLayout()
{
    // Lets the setters be called before the window exists; the stored values take effect at the
    // first layout.
    if (m_hWnd == NULL)
        return;
    // The frame goes first because the bar's height may have changed. The bar then lays itself out
    // again, which covers changes that leave its size alone and so bring no WM_SIZE.
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, QVTPFindOwnerFrame(this)))
        pFrame->RecalcLayout(TRUE);
    RecalcLayout();
    Invalidate();
}

CSize CQVTPCaptionBar::CalcBarSize(CSize /*size*/, BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    // Runs the layout just to refresh m_nCurrentHeight. The width of 32767 asks for all the room
    // along the edge. Without a window the layout does nothing and the last known height is
    // returned.
    RecalcLayout();
    return CSize(32767, m_nCurrentHeight);
}

// Keeps a rectangle inside the bounds less the margin, either by moving it (bPreserveSize) or by
// cutting it. With margin 4 and bounds 0 to 100, -6 to 30 becomes 4 to 40 when moved and 4 to 30
// when cut.
void CQVTPCaptionBar::ClampRect(CRect& rect, const CRect& rectBounds, BOOL bPreserveSize) const
{
    const int nLeft = rectBounds.left + m_nMargin;
    const int nRight = rectBounds.right - m_nMargin;
    if (rect.left < nLeft)
    {
        if (bPreserveSize)
            rect.right += nLeft - rect.left;
        rect.left = nLeft;
    }
    // Runs after the left edge was fixed, so a moved rectangle that is too wide is pushed out on
    // the left: 0 to 120 becomes 4 to 124, then -24 to 96. RecalcLayout uses this to detect an
    // image that cannot fit.
    if (rect.right > nRight)
    {
        if (bPreserveSize)
            rect.left -= rect.right - nRight;
        rect.right = nRight;
    }
}

// Cuts rect so that it keeps clear of an obstacle plus the element offset, keeping the part left
// or right of it. With offset 8, obstacle 50 to 80 counts as 42 to 88, so 10 to 200 becomes 10 to
// 42 with bKeepLeft and 88 to 200 without.
void CQVTPCaptionBar::TrimRect(CRect& rect, CRect rectObstacle, BOOL bKeepLeft) const
{
    // An element that is absent has an empty rectangle and so takes no room.
    if (rect.IsRectEmpty() || rectObstacle.IsRectEmpty())
        return;
    rectObstacle.InflateRect(m_nHorzElementOffset, m_nHorzElementOffset);
    const BOOL bLeftInside = rect.left >= rectObstacle.left && rect.left < rectObstacle.right;
    const BOOL bRightInside = rect.right > rectObstacle.left && rect.right <= rectObstacle.right;
    // Both edges fall within the widened obstacle, so nothing is left to show and the width
    // becomes 0.
    if (bLeftInside && bRightInside)
        rect.right = rect.left;
    else if (bLeftInside)
        rect.left = rectObstacle.right;
    else if (bRightInside)
        rect.right = rectObstacle.left;
    else if (rect.left <= rectObstacle.left && rect.right >= rectObstacle.right)
    {
        if (bKeepLeft)
            rect.right = rectObstacle.left;
        else
            rect.left = rectObstacle.right;
    }
    // Whatever now lies wholly on the wrong side is emptied. That includes a rectangle whose left
    // edge was just moved to the obstacle's right although the left part was wanted.
    if (bKeepLeft ? rect.left >= rectObstacle.right : rect.right <= rectObstacle.left)
        rect.right = rect.left;
}

// Computes the bar height and then places the elements. Side-aligned items use up room from the
// cursors L and R, centred ones share X, and the text is finally trimmed around the image and
// button. The order matters: each step reads the cursors and rectangles left by the earlier ones.
void CQVTPCaptionBar::RecalcLayout()
{
    if (m_hWnd == NULL)
        return;
    CClientDC dc(this);
    // Text is measured with the same font that DoPaint selects; a different one would give widths
    // that do not match what is drawn.
    CFont* pOldFont = dc.SelectObject(m_hFont != NULL ? CFont::FromHandle(m_hFont) : &qvtpGlobalData.FontRegular);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);

    const CSize sizeImage = GetImageSize();
    const BOOL bImage = IsImagePresent();
    const BOOL bButton = !m_strBtnText.IsEmpty();
    const int g = Theme()->GetCaptionBarMargin();
    const int nTopBorder = m_bIsMessageBarMode ? 0 : m_nBorderSize;

    // The height is found before the client area is looked at, so a bar still sized zero can
    // already report what it needs. In message bar mode with a button, text height 16, theme
    // margin 2, m_nMargin 4 and an image 20 high: 18 + 4 = 22, plus 8 is 30, and the step below
    // makes it 34.
    if (m_nDefaultHeight == -1)
    {
        int t = tm.tmHeight + 2;
        if (m_bIsMessageBarMode && bButton)
            t += 2 * g;
        m_nCurrentHeight = std::max<int>(t, sizeImage.cy) + nTopBorder + 2 * m_nMargin;
    }
    else
        m_nCurrentHeight = m_nDefaultHeight;
    // Added to a fixed height too: 30 with a theme margin of 2 gives 34.
    if (m_bIsMessageBarMode)
        m_nCurrentHeight += 2 * g;

    CRect rectClient;
    GetClientRect(rectClient);
    // The element rectangles keep their old values here, as there is nothing to place them in.
    if (rectClient.IsRectEmpty())
    {
        dc.SelectObject(pOldFont);
        return;
    }

    if (m_bIsMessageBarMode)
    {
        // The close box takes its place first and the other elements get the rest. With a client
        // width of 400 and a glyph 9 wide, the box spans 383 to 399 and the remaining area runs
        // from 4 to 380.
        const CSize s = CQVTPMenuGlyphs::Size();
        m_rectClose.SetRect(rectClient.right - s.cx - 8, rectClient.top + 4, rectClient.right - 1,
                            rectClient.top + s.cy + 12);
        rectClient.DeflateRect(4, 4);
        rectClient.right -= m_rectClose.Width();
    }
    else
        m_rectClose.SetRectEmpty();

    // L and R are the next free positions from either side. X starts at the centre, and each
    // centred item pulls it left by half its own width before any centred item is placed.
    int L = rectClient.left + m_nMargin;
    int R = rectClient.right - m_nMargin;
    int X = (rectClient.left + rectClient.right) / 2;
    const int Y = (rectClient.top + rectClient.bottom) / 2;
    // These flags say on which side of an obstacle an element belongs, and become the bKeepLeft
    // argument of TrimRect.
    BOOL bButtonLeftOfImage = FALSE;
    BOOL bTextLeftOfImage = FALSE;
    BOOL bTextLeftOfButton = FALSE;

    // The image.
    m_rectImage.SetRectEmpty();
    if (bImage)
    {
        // An image lower than the bar is centred vertically; a taller one starts at the top
        // margin, except in message bar mode, where it is centred regardless.
        m_rectImage.top = (sizeImage.cy < rectClient.Height() || m_bIsMessageBarMode) ? Y - sizeImage.cy / 2
                                                                                      : rectClient.top + m_nMargin;
        m_rectImage.bottom = m_bStretchImage ? rectClient.bottom - m_nMargin : m_rectImage.top + sizeImage.cy;
        switch (m_nImageAlignment)
        {
        case ALIGN_LEFT:
            m_rectImage.left = L;
            m_rectImage.right = L + sizeImage.cx;
            L = m_rectImage.right + m_nHorzElementOffset;
            break;
        case ALIGN_RIGHT:
            m_rectImage.left = R - sizeImage.cx;
            m_rectImage.right = R;
            R = m_rectImage.left - m_nHorzElementOffset;
            bButtonLeftOfImage = TRUE;
            bTextLeftOfImage = TRUE;
            break;
        default:
            X -= sizeImage.cx / 2;
            bButtonLeftOfImage = m_nButtonAlignment == ALIGN_LEFT;
            bTextLeftOfImage = m_nTextAlignment == ALIGN_LEFT;
            break;
        }
    }

    // The button.
    m_rectButton.SetRectEmpty();
    int nButtonWidth = 0;
    BOOL bButtonFollowsText = FALSE;
    if (bButton)
    {
        // These allowances must match what OnDrawButton takes off again. A label 50 wide with
        // offset 8 in message bar mode with an arrow needs 50 + 16 + 20 + 10 = 96.
        nButtonWidth = dc.GetTextExtent(m_strBtnText).cx + 2 * m_nHorzElementOffset;
        if (m_bIsMessageBarMode)
            nButtonWidth += 20;
        if (m_uiBtnID != 0 && m_bBtnEnabled && m_bBtnHasDropDownArrow)
            nButtonWidth += 10;
        m_rectButton.top = rectClient.top;
        m_rectButton.bottom = rectClient.bottom;
        if (m_bIsMessageBarMode)
        {
            m_rectButton.top += g;
            m_rectButton.bottom -= g;
        }
        switch (m_nButtonAlignment)
        {
        case ALIGN_LEFT:
            // In a message bar with both left-aligned, the button goes after the text, so it can
            // be placed only when the text width is known.
            if (m_bIsMessageBarMode && m_nTextAlignment == ALIGN_LEFT)
                bButtonFollowsText = TRUE;
            else
            {
                m_rectButton.left = L;
                m_rectButton.right = L + nButtonWidth;
                L = m_rectButton.right + m_nHorzElementOffset;
            }
            break;
        case ALIGN_RIGHT:
            m_rectButton.left = R - nButtonWidth;
            m_rectButton.right = R;
            R = m_rectButton.left - m_nHorzElementOffset;
            bTextLeftOfButton = TRUE;
            break;
        default:
            X -= nButtonWidth / 2;
            bTextLeftOfButton = m_nTextAlignment == ALIGN_LEFT;
            break;
        }
    }

    // The text.
    m_rectText.SetRectEmpty();
    // m_rectText is where the text would go on its own; m_rectDrawText starts as a copy and is
    // then trimmed to the part that is really free.
    m_rectDrawText.SetRectEmpty();
    CSize sizeText(0, 0);
    const BOOL bText = !m_strText.IsEmpty();
    if (bText)
    {
        sizeText = GetTextSize(&dc, m_strText);
        m_rectText.top = Y - sizeText.cy / 2;
        m_rectText.bottom = m_rectText.top + sizeText.cy;
        switch (m_nTextAlignment)
        {
        case ALIGN_LEFT:
            m_rectText.left = L;
            // Only the button that follows the text still reads L after this.
            L += sizeText.cx + 2 * m_nMargin;
            break;
        case ALIGN_RIGHT:
            m_rectText.left = R - sizeText.cx;
            break;
        default:
            X -= sizeText.cx / 2;
            break;
        }
        if (m_nTextAlignment != ALIGN_CENTER)
        {
            m_rectText.right = m_rectText.left + sizeText.cx;
            ClampRect(m_rectText, rectClient, FALSE);
            m_rectDrawText = m_rectText;
        }
    }

    // Centred items, left to right from the centre cursor.
    if (bImage && m_nImageAlignment == ALIGN_CENTER)
    {
        m_rectImage.left = X;
        m_rectImage.right = X + sizeImage.cx;
        X = m_rectImage.right + m_nHorzElementOffset;
    }
    if (bButton && bButtonFollowsText)
    {
        m_rectButton.left = L;
        m_rectButton.right = L + nButtonWidth;
        // A button pushed past the right edge by a long text is moved back at full width; the text
        // is cut to make room for it further down.
        if (m_rectButton.right + m_nMargin > rectClient.right)
        {
            m_rectButton.right = rectClient.right - m_nMargin;
            m_rectButton.left = m_rectButton.right - nButtonWidth;
        }
    }
    else if (bButton && m_nButtonAlignment == ALIGN_CENTER)
    {
        m_rectButton.left = X;
        m_rectButton.right = X + nButtonWidth;
        X = m_rectButton.right + m_nHorzElementOffset;
    }
    if (bText && m_nTextAlignment == ALIGN_CENTER)
    {
        m_rectText.left = X;
        m_rectText.right = X + sizeText.cx;
        ClampRect(m_rectText, rectClient, FALSE);
        m_rectDrawText = m_rectText;
    }

    // An image that cannot fit is not shown.
    if (bImage)
    {
        // A stretched image may be cut to size, any other keeps its size and is moved. One wider
        // than the client area still sticks out after that and is dropped.
        ClampRect(m_rectImage, rectClient, !m_bStretchImage);
        if (m_rectImage.left < rectClient.left || m_rectImage.right > rectClient.right)
            m_rectImage.SetRectEmpty();
    }

    // The button's working copy makes room for the image; a button that cannot fit beside
    // the image is not shown.
    CRect rectButtonRoom = m_rectButton;
    if (bButton && bImage)
        TrimRect(rectButtonRoom, m_rectImage, bButtonLeftOfImage);
    if (bButton)
    {
        ClampRect(rectButtonRoom, rectClient, FALSE);
        // The real button is either shown at full width or not at all. Button 96, image 32 and
        // margin 4 need 96 + 32 + 8 = 136 of client width.
        if (nButtonWidth + m_rectImage.Width() + 2 * m_nMargin > rectClient.Width())
            m_rectButton.SetRectEmpty();
    }

    if (bText)
    {
        // The text gives way last, to the image and then to the button, so it is the element that
        // gets shortened when space runs out.
        TrimRect(m_rectDrawText, m_rectImage, bTextLeftOfImage);
        TrimRect(m_rectDrawText, rectButtonRoom, bTextLeftOfButton || bButtonFollowsText);
    }
    // Lets UpdateTooltips offer the full text as a tip. Without text both sides are 0 and the flag
    // stays false.
    m_bTextIsTruncated = m_rectDrawText.Width() < sizeText.cx;

    // The font has to be out of the device context before dc is destroyed. The tooltips come last
    // because they copy the finished rectangles.
    dc.SelectObject(pOldFont);
    UpdateTooltips();
}

// ---- text ----

CSize CQVTPCaptionBar::GetTextSize(CDC* pDC, const CString& strText)
{
    // Measures the text as OnDrawText lays it out: widths add up and the tallest part gives the
    // height. The caller must have selected the bar font, which plain parts and a single-part text
    // are measured in.
    const int nParts = static_cast<int>(m_arTextParts.GetSize());
    if (nParts == 0 || pDC == NULL)
        return CSize(0, 0);
    if (nParts == 1)
        return pDC->GetTextExtent(strText);
    CSize size(0, 0);
    for (int i = 0; i < nParts; ++i)
    {
        const CString& strPart = m_arTextParts[i];
        if (strPart.IsEmpty())
            continue;
        CFont* pOld = NULL;
        if (m_arPartKinds[i] == PartHyperlink)
            pOld = pDC->SelectObject(&qvtpGlobalData.FontUnderline);
        else if (m_arPartKinds[i] == PartBold)
            pOld = pDC->SelectObject(&qvtpGlobalData.FontBold);
        const CSize sizePart = pDC->GetTextExtent(strPart);
        if (pOld != NULL)
            pDC->SelectObject(pOld);
        size.cx += sizePart.cx;
        size.cy = std::max(size.cy, sizePart.cy);
    }
    return size;
}

void CQVTPCaptionBar::OnDrawText(CDC* pDC, CRect rect, const CString& strText)
{
    // Draws the parts one after another from the left and records a rectangle for each non-empty
    // hyperlink part. A single part takes the short way with one DrawText call.
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    const int nParts = static_cast<int>(m_arTextParts.GetSize());
    if (nParts == 0 || pDC == NULL)
        return;
    if (nParts == 1)
    {
        CString strDraw = strText;
        pDC->DrawText(strDraw, rect, nFormat);
        return;
    }
    // The list is rebuilt on each paint, so its entries follow the current layout and text.
    m_arHyperlinkRects.RemoveAll();
    int x = rect.left;
    int nLink = 0;
    for (int i = 0; i < nParts; ++i)
    {
        // Parts are drawn from a local copy, and empty ones are skipped here as in GetTextSize, so
        // they do not use up a link index.
        CString strPart = m_arTextParts[i];
        if (strPart.IsEmpty())
            continue;
        const int nKind = m_arPartKinds[i];
        CFont* pOld = NULL;
        // The link under the mouse is drawn without its underline, which is its hover effect.
        if (nKind == PartBold)
            pOld = pDC->SelectObject(&qvtpGlobalData.FontBold);
        else if (nKind == PartHyperlink && nLink != m_nHotHyperlink)
            pOld = pDC->SelectObject(&qvtpGlobalData.FontUnderline);
        // Measured while the part's own font is still selected, since this width sets the hit
        // rectangle and where the next part starts.
        const int cx = pDC->GetTextExtent(strPart).cx;
        CRect rectPart(x, rect.top, rect.right, rect.bottom);
        pDC->DrawText(strPart, rectPart, nFormat);
        if (pOld != NULL)
            pDC->SelectObject(pOld);
        if (nKind == PartHyperlink)
        {
            m_arHyperlinkRects.Add(CRect(x, rect.top, x + cx, rect.bottom));
            ++nLink;
        }
        x += cx;
    }
}

// ---- painting ----

void CQVTPCaptionBar::OnDrawBackground(CDC* pDC, CRect rect)
{
    CQVTPVisualManager* pTheme = Theme();
    pTheme->OnFillBarBackground(pDC, this, rect, rect, FALSE);
    if (m_bIsMessageBarMode)
    {
        // The message panel lies inside the bar by the theme margin and stops short of the close
        // box, whose width RecalcLayout has set.
        const int g = pTheme->GetCaptionBarMargin();
        CRect rectInfo = rect;
        rectInfo.DeflateRect(g, g);
        rectInfo.right -= m_rectClose.Width();
        pTheme->OnFillCaptionBarBackground(pDC, this, rectInfo);
    }
}

void CQVTPCaptionBar::OnDrawBorder(CDC* pDC, CRect rect)
{
    // Widening by 2 on each side puts the ends of the border beyond the window, so only its long
    // edges can show.
    rect.InflateRect(2, 0);
    Theme()->OnDrawCaptionBarBorder(pDC, this, rect, m_clrBarBorder, m_bFlatBorder);
}

// Draws a small triangle midway between the end of the label and the button's right edge. For a
// button from 0 to 80 and 0 to 22 with the label ending at 62, the points are (68, 10), (74, 10)
// and (71, 13).
void CQVTPCaptionBar::DrawDropDownArrow(CDC* pDC, const CRect& rectButton, int nTextRight)
{
    const int cy = (rectButton.top + rectButton.bottom) / 2;
    const int cx = nTextRight + (rectButton.right - nTextRight) / 2;
    POINT pts[3] = {{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}};
    const COLORREF clr = qvtpGlobalData.InHighContrast() ? qvtpGlobalData.ColorWindowText : pDC->GetTextColor();
    CBrush brush(clr);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    const int nOldMode = pDC->SetPolyFillMode(WINDING);
    pDC->Polygon(pts, 3);
    // The old objects go back before the local brush is destroyed, because a brush must not be
    // deleted while it is selected.
    pDC->SetPolyFillMode(nOldMode);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CQVTPCaptionBar::OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled)
{
    CQVTPVisualManager* pTheme = Theme();
    const BOOL bPressed = m_bBtnPressed || m_bIsBtnForcePressed;
    // The theme fills the button and returns the colour for the label; -1 means keep the current
    // one.
    const COLORREF clrText = pTheme->OnFillCaptionBarButton(pDC, this, rect, bPressed, m_bBtnHilite, !m_bBtnEnabled,
                                                            m_bBtnHasDropDownArrow, FALSE);
    // Without a command ID, or when disabled, the button gets neither arrow nor border.
    const BOOL bActive = m_uiBtnID != 0 && bEnabled;
    CRect rectText = rect;
    // Takes off the same allowances that RecalcLayout added to the width, so the label gets
    // exactly its measured width: 96 - 16 - 20 - 10 = 50.
    rectText.DeflateRect(m_nHorzElementOffset, 0);
    if (m_bIsMessageBarMode)
        rectText.DeflateRect(10, 0);
    if (bActive && m_bBtnHasDropDownArrow)
        rectText.right -= 10;
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    CString strDraw = strButton;
    pDC->DrawText(strDraw, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    if (bActive)
    {
        if (m_bBtnHasDropDownArrow)
            DrawDropDownArrow(pDC, rect, rectText.right);
        pTheme->OnDrawCaptionBarButtonBorder(pDC, this, rect, bPressed, m_bBtnHilite, !m_bBtnEnabled,
                                             m_bBtnHasDropDownArrow, FALSE);
    }
    pDC->SetTextColor(clrOld);
}

void CQVTPCaptionBar::OnDrawImage(CDC* pDC, CRect rect)
{
    // The icon is scaled to the rectangle, so a stretched layout rectangle stretches it as well.
    if (m_hIcon != NULL)
    {
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, rect.Width(), rect.Height(), 0, NULL, DI_NORMAL);
        return;
    }
    if (m_Bitmap.GetCount() > 0)
        m_Bitmap.DrawInRect(pDC, rect, 0, 3, 3, CRect(), 255);
}

// Paints the client area through memDC: background first, then button, text, image and close box.
// Colour, font and background mode are set once for all of them and put back before memDC goes out
// of scope.
void CQVTPCaptionBar::DoPaint(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CQVTPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CQVTPVisualManager* pTheme = Theme();

    OnDrawBackground(pDC, rectClient);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld =
        pDC->SetTextColor(m_clrBarText != (COLORREF)-1 ? m_clrBarText : pTheme->GetCaptionBarTextColor(this));
    CFont* pOldFont = pDC->SelectObject(m_hFont != NULL ? CFont::FromHandle(m_hFont) : &qvtpGlobalData.FontRegular);

    if (!m_strBtnText.IsEmpty() && !m_rectButton.IsRectEmpty())
    {
        CRect rectButton = m_rectButton;
        // Keeps the button one pixel away from the top and bottom of the client area, although its
        // layout rectangle may fill the whole height.
        rectButton.top = std::max(rectButton.top, rectClient.top + 1);
        rectButton.bottom = std::min(rectButton.bottom, rectClient.bottom - 1);
        OnDrawButton(pDC, rectButton, m_strBtnText, m_bBtnEnabled);
    }
    // Also refreshes the hyperlink rectangles that the mouse code tests against.
    OnDrawText(pDC, m_rectDrawText, m_strText);
    if (!m_rectImage.IsRectEmpty())
        OnDrawImage(pDC, m_rectImage);
    if (m_bIsMessageBarMode && !m_rectClose.IsRectEmpty())
    {
        const COLORREF clrClose = pTheme->OnFillCaptionBarButton(pDC, this, m_rectClose, m_bIsCloseBtnPressed,
                                                                 m_bCloseTracked, FALSE, FALSE, TRUE);
        pTheme->OnDrawCaptionBarInfoArea(pDC, this, m_rectClose, m_bIsCloseBtnPressed, m_bCloseTracked, clrClose);
        pTheme->OnDrawCaptionBarButtonBorder(pDC, this, m_rectClose, m_bIsCloseBtnPressed, m_bCloseTracked, FALSE,
                                             FALSE, TRUE);
    }

    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// Paints the border strips outside the client area. WM_NCPAINT passes the window rectangle moved
// to the origin, since a window DC starts at the window's own corner.
void CQVTPCaptionBar::DrawCaption(CDC* pDC, CRect rect)
{
    if (m_hWnd == NULL || pDC == NULL)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Turns the client rectangle into window coordinates: with the window top at 200 on screen and
    // the client top at 202, it starts at 2. Excluding it keeps the border drawing off the
    // content.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    pDC->ExcludeClipRect(rectClient);
    const int nBorder = m_bIsMessageBarMode ? 0 : m_nBorderSize;
    OnDrawBorder(pDC, CRect(rect.left, rect.bottom - nBorder, rect.right, rect.bottom));
    OnDrawBorder(pDC, CRect(rect.left, rect.top, rect.right, rect.top + nBorder));
}

// ---- tooltips ----

void CQVTPCaptionBar::MakeTooltip()
{
    if (!CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_CAPTIONBAR))
        return;
    m_pToolTip->SetMaxTipWidth(640);
    // Adds one tool per element with an empty rectangle; UpdateTooltips fills in the real ones.
    // The loop needs the tool constants from ToolClose to ToolButton to be consecutive. The
    // callback text makes the tooltip ask through TTN_NEEDTEXT.
    for (UINT nTool = ToolClose; nTool <= ToolButton; ++nTool)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), nTool);
}

// Moves each tool to its element. An empty rectangle switches a tool off: the text has a tip only
// when it is cut off, image and button only when a tip text was set, and the close box only while
// it is laid out.
void CQVTPCaptionBar::UpdateTooltips()
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL)
        return;
    const CRect rectNone(0, 0, 0, 0);
    m_pToolTip->SetToolRect(this, ToolClose, m_rectClose);
    m_pToolTip->SetToolRect(this, ToolText, m_bTextIsTruncated ? m_rectDrawText : rectNone);
    m_pToolTip->SetToolRect(this, ToolImage, m_strImageToolTip.IsEmpty() ? rectNone : m_rectImage);
    m_pToolTip->SetToolRect(this, ToolButton, m_strButtonToolTip.IsEmpty() ? rectNone : m_rectButton);
}

// Returns the tip for a tool and, if asked, its description. An unknown tool gives empty strings,
// which OnNeedToolText treats as nothing to show.
CString CQVTPCaptionBar::GetToolLabel(UINT nTool, CString* pDescription) const
{
    CString strLabel;
    CString strDescription;
    switch (nTool)
    {
    case ToolClose:
        strLabel.LoadString(16032);
        break;
    case ToolText:
        strLabel = m_strText;
        strLabel.Remove(kPartSeparator);
        break;
    case ToolImage:
        strLabel = m_strImageToolTip;
        strDescription = m_strImageDescription;
        break;
    case ToolButton:
        strLabel = m_strButtonToolTip;
        strDescription = m_strButtonDescription;
        break;
    default:
        break;
    }
    if (pDescription != NULL)
        *pDescription = strDescription;
    return strLabel;
}

BOOL CQVTPCaptionBar::OnNeedToolText(NMHDR* pHdr)
{
    // Answers only the bar's own tooltip, and not while a popup menu is open.
    if (pHdr == NULL || pHdr->code != TTN_NEEDTEXTW || m_pToolTip == NULL ||
        pHdr->hwndFrom != m_pToolTip->GetSafeHwnd() || CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    CString strDescription;
    // Static because the tooltip reads the text through the pointer after this function has
    // returned; a local string would be gone by then. All caption bars share it, each request
    // overwriting the last.
    static CString strTip;
    strTip = GetToolLabel(static_cast<UINT>(pHdr->idFrom), &strDescription);
    if (strTip.IsEmpty())
        return FALSE;
    if (!strDescription.IsEmpty())
    {
        if (CQVTPToolTipCtrl* pTip = DYNAMIC_DOWNCAST(CQVTPToolTipCtrl, m_pToolTip))
            pTip->SetDescription(strDescription);
    }
    NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pHdr);
    pInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(strTip));
    return TRUE;
}

// The tooltip control learns of mouse activity from here, before the message is dispatched.
BOOL CQVTPCaptionBar::PreTranslateMessage(MSG* pMsg)
{
    QVTPRelayTooltipEvent(m_pToolTip, pMsg, FALSE);
    return CQVTPControlBar::PreTranslateMessage(pMsg);
}

// ---- mouse ----

void CQVTPCaptionBar::RepaintRect(const CRect& rect)
{
    // Repaints at once rather than with the next WM_PAINT, so a button's new look is on screen
    // before the owner starts handling the command.
    InvalidateRect(rect);
    UpdateWindow();
}

// Sends to the owner window, or to the parent if the owner has no window. The call waits until the
// target has handled the message.
void CQVTPCaptionBar::SendToOwner(UINT message, WPARAM wParam)
{
    CWnd* pTarget = GetOwner();
    if (pTarget == NULL || pTarget->GetSafeHwnd() == NULL)
        pTarget = GetParent();
    if (pTarget != NULL && pTarget->GetSafeHwnd() != NULL)
        pTarget->SendMessage(message, wParam, 0);
}

// Updates the hover state of button, close box and link, repainting only what changed.
// m_wParamMouse must hold the current message's key flags, so WindowProc stores them first.
void CQVTPCaptionBar::OnBarMouseMove(CPoint point)
{
    BOOL bNewHighlight = FALSE;
    if (m_uiBtnID != 0 && m_bBtnEnabled)
    {
        const BOOL bInside = m_rectButton.PtInRect(point);
        if (bInside != m_bBtnHilite)
        {
            m_bBtnHilite = bInside;
            // Entering with the left button held shows the button as pressed; moving out clears
            // the press, so releasing outside sends no command.
            m_bBtnPressed = bInside && IsLeftButtonDown(m_wParamMouse);
            RepaintRect(m_rectButton);
            bNewHighlight = bNewHighlight || bInside;
        }
    }
    if (!m_rectClose.IsRectEmpty())
    {
        const BOOL bInside = m_rectClose.PtInRect(point);
        if (bInside != m_bCloseTracked)
        {
            m_bCloseTracked = bInside;
            m_bIsCloseBtnPressed = bInside && IsLeftButtonDown(m_wParamMouse);
            RepaintRect(m_rectClose);
            bNewHighlight = bNewHighlight || bInside;
        }
    }
    const int nLink = HitTestHyperlink(point);
    BOOL bLinkChanged = FALSE;
    if (nLink != m_nHotHyperlink)
    {
        // A paint in between may have left fewer links, so the old index is checked before use.
        if (m_nHotHyperlink >= 0 && m_nHotHyperlink < static_cast<int>(m_arHyperlinkRects.GetSize()))
            InvalidateRect(m_arHyperlinkRects[m_nHotHyperlink]);
        if (nLink >= 0)
            InvalidateRect(m_arHyperlinkRects[nLink]);
        // Set before UpdateWindow, because the paint it triggers reads this index to decide which
        // link loses its underline.
        m_nHotHyperlink = nLink;
        UpdateWindow();
        bLinkChanged = TRUE;
    }
    // Windows delivers one WM_MOUSELEAVE per request, so m_bTracked prevents repeated requests and
    // OnBarMouseLeave clears it to allow the next one.
    if ((bNewHighlight || bLinkChanged) && !m_bTracked)
    {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        if (QVTPTrackMouse(&tme))
            m_bTracked = TRUE;
    }
}

// Drops all hover and press state. With no hot link left, a link click begun inside the bar cannot
// complete until the mouse is over that link again.
void CQVTPCaptionBar::OnBarMouseLeave()
{
    m_bTracked = FALSE;
    if (m_bBtnPressed || m_bBtnHilite)
    {
        m_bBtnPressed = m_bBtnHilite = FALSE;
        RepaintRect(m_rectButton);
    }
    if (m_bIsCloseBtnPressed || m_bCloseTracked)
    {
        m_bIsCloseBtnPressed = m_bCloseTracked = FALSE;
        RepaintRect(m_rectClose);
    }
    if (m_nHotHyperlink != -1)
    {
        if (m_nHotHyperlink < static_cast<int>(m_arHyperlinkRects.GetSize()))
            InvalidateRect(m_arHyperlinkRects[m_nHotHyperlink]);
        m_nHotHyperlink = -1;
        UpdateWindow();
    }
}

// Relies on the hover flags set by the preceding mouse moves instead of testing the button and
// close box rectangles again.
void CQVTPCaptionBar::OnBarLButtonDown(CPoint point)
{
    if (m_uiBtnID != 0 && m_bBtnEnabled && m_bBtnHilite)
    {
        m_bBtnPressed = TRUE;
        RepaintRect(m_rectButton);
        // A drop-down button acts on the press, so its menu opens under the cursor.
        if (m_bBtnHasDropDownArrow)
            SendToOwner(WM_COMMAND, m_uiBtnID);
    }
    if (m_bCloseTracked)
    {
        m_bIsCloseBtnPressed = TRUE;
        RepaintRect(m_rectClose);
    }
    // Only remembered here; the click counts if the mouse is released over the same link.
    m_nClickedHyperlink = HitTestHyperlink(point);
}

// Completes one action at most, trying the button first, then the close box, then a link.
void CQVTPCaptionBar::OnBarLButtonUp(CPoint /*point*/)
{
    if (m_bBtnPressed)
    {
        m_bBtnPressed = FALSE;
        RepaintRect(m_rectButton);
        // A drop-down button has already sent its command on the press, so the release only
        // restores its look.
        if (!m_bBtnHasDropDownArrow)
            SendToOwner(WM_COMMAND, m_uiBtnID);
    }
    else if (m_bIsCloseBtnPressed)
    {
        m_bIsCloseBtnPressed = FALSE;
        RepaintRect(m_rectClose);
        if (CanCloseMessageBar())
            ShowControlBar(FALSE, FALSE, FALSE);
    }
    else if (m_nClickedHyperlink != -1 && m_nClickedHyperlink == m_nHotHyperlink)
    {
        // The index is copied and the pending click cleared before sending, so the owner may set a
        // new text in its handler without leaving a stale click behind.
        const int nLink = m_nClickedHyperlink;
        m_nClickedHyperlink = -1;
        SendToOwner(QVTM_ON_CLICK_CAPTIONBAR_HYPERLINK, static_cast<WPARAM>(nLink));
    }
    m_nClickedHyperlink = -1;
}

// ---- window messages ----

LRESULT CQVTPCaptionBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The identifier is a run-time value. The test against 0 keeps WM_NULL, which is 0, from being
    // taken for it if no message was registered.
    if (message == QVTM_UPDATETOOLTIPS && QVTM_UPDATETOOLTIPS != 0)
    {
        if ((wParam & QVTP_TOOLTIP_TYPE_CAPTIONBAR) != 0)
        {
            MakeTooltip();
            UpdateTooltips();
        }
        return 0;
    }
    switch (message)
    {
    case WM_CREATE:
    {
        // The base class handles creation first, and if it fails the tooltip is not created.
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        MakeTooltip();
        SetWindowText(_T("Caption Bar"));
        return lResult;
    }
    case WM_DESTROY:
        CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
        break;
    case WM_SIZE:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        // Lays out only the bar itself. AdjustLayout would call on the frame again, which could
        // resize the bar from within its own size message.
        RecalcLayout();
        Invalidate();
        return lResult;
    }
    case WM_ERASEBKGND:
        // DoPaint fills the whole client area, so erasing first would only cause flicker.
        return TRUE;
    case WM_SYSCOLORCHANGE:
        return 0;
    case WM_NCCALCSIZE:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        if (!m_bIsMessageBarMode && lParam != 0)
        {
            // The first rectangle sits at the start of lParam's data in both forms of this
            // message, so the cast works for either. A window 30 high with border 2 keeps 26 of
            // client height.
            RECT& rc = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
            rc.top += m_nBorderSize;
            rc.bottom -= m_nBorderSize;
            // A bar lower than its two borders gets a client height of 0 instead of a negative
            // one.
            if (rc.bottom < rc.top)
                rc.bottom = rc.top;
        }
        return lResult;
    }
    case WM_NCPAINT:
    {
        CWindowDC dc(this);
        CRect rect;
        GetWindowRect(rect);
        rect.OffsetRect(-rect.left, -rect.top);
        DrawCaption(&dc, rect);
        return 0;
    }
    case WM_MOUSEMOVE:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        m_wParamMouse = wParam;
        OnBarMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return lResult;
    }
    case WM_MOUSELEAVE:
        OnBarMouseLeave();
        return 0;
    case WM_LBUTTONDOWN:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        OnBarLButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return lResult;
    }
    case WM_LBUTTONUP:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        OnBarLButtonUp(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return lResult;
    }
    case WM_RBUTTONUP:
    {
        // While toolbars are being customised, the bar offers no context menu of its own.
        if (CQVTPToolBar::IsCustomizeMode())
            return DefWindowProc(message, wParam, lParam);
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // The message carries client coordinates, but the menu is placed in screen coordinates.
        ClientToScreen(&pt);
        CWnd* pTarget = GetOwner();
        if (pTarget == NULL || pTarget->GetSafeHwnd() == NULL)
            pTarget = GetParent();
        OnShowContextMenu(pTarget, pt);
        return 0;
    }
    case WM_SETCURSOR:
    {
        // WM_SETCURSOR carries no position, so the cursor is asked for and converted to client
        // coordinates for the hit test.
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (HitTestHyperlink(pt) >= 0)
        {
            ::SetCursor(qvtpGlobalData.LoadHandCursor());
            // Returning TRUE ends the processing, so the base class cannot replace the hand with
            // another cursor.
            return TRUE;
        }
        break;
    }
    case WM_SETFONT:
        // Only the handle is stored, so whoever set the font must keep it alive while the bar uses
        // it. NULL returns the bar to the shared regular font.
        m_hFont = reinterpret_cast<HFONT>(wParam);
        AdjustLayout();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_NOTIFY:
        if (OnNeedToolText(reinterpret_cast<NMHDR*>(lParam)))
            return TRUE;
        break;
    default:
        break;
    }
    return CQVTPControlBar::WindowProc(message, wParam, lParam);
}
