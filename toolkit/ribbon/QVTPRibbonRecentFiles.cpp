// The application menu's recent files list: its caption, entries and pins.
#include "QVTPRibbonMainPanel.h"

#include <afxadv.h>

#include "QVTPGlobalData.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

// Builds and runs a menu list made of a bold caption, the pinned paths and then the application's
// recent files. The first layout of an empty list fills it, and the same pass stacks the members
// from top to bottom. A click or a digit key ends in an entry's command, which either goes the
// base button's way or opens the stored path directly. A press on an entry's pin changes the pin
// state in the workspace and keeps the menu open.
IMPLEMENT_DYNCREATE(CQVTPRibbonRecentFilesList, CQVTPRibbonButtonsGroup)
IMPLEMENT_DYNCREATE(CQVTPRecentFileButton, CQVTPRibbonRecentFilesItem)
IMPLEMENT_DYNCREATE(CQVTPRecentFileLabel, CQVTPRibbonLabel)

namespace
{
// The class library's first recent-file command.
const UINT kFirstRecentFileCommand = 57616;
// An entry that opens its path through the application (a pinned file).
const UINT kOpenPathCommand = (UINT)-2;
// Pin tooltips.
const UINT kIdsPinFile = 17238;
// GetToolTipWithShortcut picks this one for an entry that is already pinned.
const UINT kIdsUnpinFile = 17239;
// Width before image scaling; the entries' own widths play no part in it.
const int kListWidth = 300;

// The current directory with a trailing separator; empty when it cannot be read.
CString CurrentDirectoryPrefix()
{
    // Called without a buffer, the function returns the size needed including the terminating
    // null; the second call returns the length without it.
    const DWORD nNeeded = ::GetCurrentDirectory(0, NULL);
    if (nNeeded == 0)
        return CString();
    CString strDir;
    const DWORD nRead = ::GetCurrentDirectory(nNeeded, strDir.GetBuffer((int)nNeeded));
    // If the directory changed to a longer one between the two calls, nRead is the new size needed
    // and not a length, so the string is released as empty.
    strDir.ReleaseBuffer(nRead > 0 && nRead < nNeeded ? (int)nRead : 0);
    if (strDir.IsEmpty())
        return strDir;
    if (strDir[strDir.GetLength() - 1] != _T('\\'))
        strDir += _T('\\');
    return strDir;
}

// Compares full paths without regard to case. The caption is a member too, but fails the cast and
// is passed over.
BOOL IsListed(CQVTPRibbonRecentFilesList& list, const CString& strPath)
{
    for (int i = 0; i < list.GetCount(); i++)
    {
        CQVTPRecentFileButton* pButton = DYNAMIC_DOWNCAST(CQVTPRecentFileButton, list.GetButton(i));
        if (pButton != NULL && pButton->GetPath().CompareNoCase(strPath) == 0)
            return TRUE;
    }
    return FALSE;
}
} // namespace

// ---- the list ------------------------------------------------------------------------------------------

CQVTPRibbonRecentFilesList::CQVTPRibbonRecentFilesList(LPCTSTR lpszLabel)
{
    if (lpszLabel != NULL)
        m_strText = lpszLabel;
}

// Numbers the first ten entries for the keyboard. Index 0 with "R&D.txt" gives "&1 R&&D.txt",
// index 9 gets "1&0" so that the key is 0, and later entries carry no number.
CString CQVTPRibbonRecentFilesList::FormatEntryLabel(int nIndex, const CString& strName)
{
    // The label is drawn with mnemonics: an "&" of the file name stays a character.
    CString strShown = strName;
    strShown.Replace(_T("&"), _T("&&"));
    CString strLabel;
    if (nIndex < 9)
        strLabel.Format(_T("&%d %s"), nIndex + 1, (LPCTSTR)strShown);
    else if (nIndex == 9)
        strLabel.Format(_T("1&0 %s"), (LPCTSTR)strShown);
    else
        strLabel = strShown;
    return strLabel;
}

void CQVTPRibbonRecentFilesList::FillList()
{
    // Starting from an empty list lets the fill be repeated without doubling entries. The caption
    // is added even when there are no files, so OnAfterChangeRect does not find the list empty
    // again.
    RemoveAll();
    AddButton(new CQVTPRecentFileLabel(m_strText));

    const CString strDir = CurrentDirectoryPrefix();
    CString strDirUpper = strDir;
    strDirUpper.MakeUpper();
    // Counts across both loops, so with two pinned files the first recent one is labelled 3.
    // Skipped paths use up no number.
    int nEntry = 0;

    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace != NULL && m_bShowPins)
    {
        const CStringArray& arPinned = pWorkspace->GetPinnedPaths(TRUE);
        for (int i = 0; i < arPinned.GetSize(); i++)
        {
            const CString strPath = arPinned[i];
            // The settings store may hold blanks: they are no entries.
            if (strPath.IsEmpty())
                continue;
            CString strUpper = strPath;
            strUpper.MakeUpper();
            CString strName = strPath;
            if (!strDirUpper.IsEmpty() && strUpper.Left(strDirUpper.GetLength()) == strDirUpper)
                strName = strPath.Mid(strDir.GetLength());
            AddButton(new CQVTPRecentFileButton(kOpenPathCommand, FormatEntryLabel(nEntry++, strName), strPath, TRUE, TRUE));
        }
    }

    CWinApp* pApp = AfxGetApp();
    CRecentFileList* pRecent = pApp != NULL ? pApp->m_pRecentFileList : NULL;
    if (pRecent == NULL)
        return;
    for (int i = 0; i < pRecent->GetSize(); i++)
    {
        CString strName;
        // An unused slot of the recent file list leaves strName empty and is skipped.
        pRecent->GetDisplayName(strName, i, strDir, strDir.GetLength(), TRUE);
        if (strName.IsEmpty())
            continue;
        const CString strPath = (*pRecent)[i];
        // The pinned files went in first, so a file that is both pinned and recent appears once,
        // as the pinned entry.
        if (IsListed(*this, strPath))
            continue;
        // The command is derived from the slot i and not from the shown number, because the
        // framework turns the command back into an index into its own list. Skipped slots
        // therefore do not shift the commands.
        AddButton(new CQVTPRecentFileButton(kFirstRecentFileCommand + i, FormatEntryLabel(nEntry++, strName), strPath,
                                            m_bShowPins, FALSE));
    }
}

CSize CQVTPRibbonRecentFilesList::GetLargeModeSize(CDC* pDC)
{
    // Two pixels above and two below the members; OnAfterChangeRect starts at the same offset of
    // two.
    int nHeight = 4;
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPBaseRibbonElement* pMember = GetButton(i);
        pMember->CalcTextLayout(pDC);
        nHeight += pMember->GetCurrentModeSize(pDC).cy;
    }
    int nWidth = kListWidth;
    if (qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.ImageScale != 1.0)
        nWidth = (int)(nWidth * qvtpGlobalData.ImageScale);
    return CSize(nWidth, nHeight);
}

void CQVTPRibbonRecentFilesList::OnAfterChangeRect(CDC* pDC)
{
    if (GetCount() == 0)
        FillList();
    int y = m_rect.top + 2;
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPBaseRibbonElement* pMember = GetButton(i);
        // The members get the parent menu bar here, before they are drawn; the caption draws its
        // separator only when it has one.
        pMember->SetParentMenuBar(m_pParentMenuBar);
        pMember->CalcTextLayout(pDC);
        const int nHeight = pMember->GetCurrentModeSize(pDC).cy;
        pMember->m_rect = CRect(m_rect.left + 1, y, m_rect.right - 1, y + nHeight);
        pMember->OnAfterChangeRect(pDC);
        y += nHeight;
    }
}

void CQVTPRibbonRecentFilesList::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPRibbonButtonsGroup::CopyFrom(src);
    // The members are left to the base copy; only the pin setting is added here.
    if (const CQVTPRibbonRecentFilesList* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonRecentFilesList, const_cast<CQVTPBaseRibbonElement*>(&src)))
        m_bShowPins = pSrc->m_bShowPins;
}

void CQVTPRibbonRecentFilesList::Draw(CDC* pDC)
{
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPBaseRibbonElement* pMember = GetButton(i);
        if (!pMember->m_rect.IsRectEmpty())
            pMember->Draw(pDC);
    }
}

// Finds the entry whose mnemonic is the given key and clicks it; the first match wins. nChar has
// to be upper case, and digits work because their virtual key codes equal their characters.
BOOL CQVTPRibbonRecentFilesList::ProcessListKey(UINT nChar)
{
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPRibbonButton* pMember = DYNAMIC_DOWNCAST(CQVTPRibbonButton, GetButton(i));
        if (pMember == NULL || pMember->IsDisabled())
            continue;
        const CString& strLabel = pMember->m_strText;
        const int nAmp = strLabel.Find(_T('&'));
        if (nAmp < 0 || nAmp + 1 >= strLabel.GetLength())
            continue;
        // With a single character in place of a pointer, CharUpper returns the converted character
        // itself, hence the casts.
        const UINT nKey = (UINT)(UINT_PTR)::CharUpper((LPTSTR)(UINT_PTR)(TCHAR)strLabel[nAmp + 1]);
        if (nKey != nChar)
            continue;
        pMember->OnClick(pMember->m_rect.TopLeft());
        return TRUE;
    }
    return FALSE;
}

// ---- an entry ----------------------------------------------------------------------------------------

CQVTPRecentFileButton::CQVTPRecentFileButton(UINT nID, LPCTSTR lpszLabel, LPCTSTR lpszPath, BOOL bPinnable, BOOL bPinned)
    : m_bPinnable(bPinnable), m_bPinned(bPinned)
{
    m_nID = nID;
    SetLabel(lpszLabel);
    // The full path is kept as the tooltip, since the label may hold only a shortened name.
    SetToolTipText(lpszPath);
}

int CQVTPRecentFileButton::GetMenuTextOffset() const
{
    CSize size;
    CQVTPVisualManager::GetInstance()->GetPinSize(size, m_bPinned);
    // Follows the theme's pin size: a pin 16 wide gives an offset of 24.
    return size.cx + 8;
}

CSize CQVTPRecentFileButton::GetLargeModeSize(CDC* pDC)
{
    // The button's own large size is its one-line size here (an entry has no large image);
    // asked directly, as the button's large size would ask this class again.
    CSize size = CQVTPRibbonButton::GetIntermediateSize(pDC);
    // An ordinary entry has the caption's height: a text height of 16 gives 23.
    size.cy = m_bIsDefaultItemMode ? 100 : qvtpGlobalData.TextHeight + 7;
    return size;
}

COLORREF CQVTPRecentFileButton::FillButtonFace(CDC* pDC)
{
    if (!m_bPinnable)
        return CQVTPRibbonButton::FillButtonFace(pDC);
    BOOL bPinArea = m_bPinArea;
    return CQVTPVisualManager::GetInstance()->OnFillRibbonRecentFilesItem(pDC, this, bPinArea);
}

void CQVTPRecentFileButton::DrawButtonBorder(CDC* pDC)
{
    if (m_bPinnable)
        CQVTPVisualManager::GetInstance()->OnDrawRibbonRecentFilesSeparator(pDC, this);
    else
        CQVTPRibbonButton::DrawButtonBorder(pDC);
}

void CQVTPRecentFileButton::DrawDropDownArrow(CDC* pDC, CRect rect)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    CSize size;
    pTheme->GetPinSize(size, m_bPinned);
    // Centres the pin in the given area without stretching it, so a pin larger than the area
    // extends past it.
    CRect rectPin(CPoint(rect.CenterPoint().x - size.cx / 2, rect.CenterPoint().y - size.cy / 2), size);
    pTheme->OnDrawPin(pDC, rectPin, m_bPinned, m_bPinArea, IsMenuPartHighlighted(), m_bIsPressed, m_bIsDisabled);
}

void CQVTPRecentFileButton::Draw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    // The base class and the theme work from the member rectangles, so the entry is shrunk in
    // place while it is drawn. Both m_rect and the part rectangles must be put back at the end, or
    // IsOnPin would test against the smaller area.
    const CRect rectSaved = m_rect;
    m_rect.DeflateRect(1, 1);
    CalcPartRects();

    const COLORREF clrFace = FillButtonFace(pDC);
    // The fill returns the text colour, so it has to come before the label. A value of -1 means no
    // colour was chosen, and the current one is read so that the restore below changes nothing.
    const COLORREF clrOld = clrFace != (COLORREF)-1 ? pDC->SetTextColor(clrFace) : pDC->GetTextColor();
    CRect rectText = m_rect;
    rectText.DeflateRect(7, 0);
    // Keeps a long name clear of the pin area; the rest of it is cut with an ellipsis.
    rectText.right -= m_rectMenu.Width();
    DrawLabelText(pDC, m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    if (m_bPinnable && !m_rectMenu.IsRectEmpty())
        DrawDropDownArrow(pDC, m_rectMenu);
    DrawButtonBorder(pDC);
    pDC->SetTextColor(clrOld);

    m_rect = rectSaved;
    CalcPartRects();
}

CString CQVTPRecentFileButton::GetToolTipWithShortcut() const
{
    // Over the pin the tip tells what a click would do; elsewhere it is the entry's path.
    if (m_bPinnable && IsMenuPartHighlighted())
    {
        CString strTip;
        strTip.LoadString(m_bPinned ? kIdsUnpinFile : kIdsPinFile);
        return strTip;
    }
    return m_strToolTip;
}

// Both the mouse press and the closing of popups ask here, so they agree on what counts as a pin
// click.
BOOL CQVTPRecentFileButton::IsOnPin(CPoint point) const
{
    return m_bPinnable && m_rectMenu.PtInRect(point);
}

void CQVTPRecentFileButton::OnMouseDown(CPoint point)
{
    if (!IsOnPin(point))
    {
        CQVTPRibbonButton::OnMouseDown(point);
        return;
    }
    // The base class does not see a press on the pin, so it does not start a button press. The
    // entry keeps its place and its command; the order changes only when the list is filled again.
    m_bPinned = !m_bPinned;
    Redraw();
    if (CQVTPWorkspace* pWorkspace = QVTPGetWorkspace())
        pWorkspace->PinPath(GetPath(), TRUE, m_bPinned);
}

void CQVTPRecentFileButton::ClosePopups(CPoint point)
{
    // A pin click leaves the menu open.
    if (IsOnPin(point))
        return;
    CQVTPRibbonButton::ClosePopups(point);
}

BOOL CQVTPRecentFileButton::NotifyCommand(BOOL bPost)
{
    // Pinned entries have no slot in the recent file list, so their shared command cannot tell
    // which file is meant and the path is opened here. TRUE means the command was handled, whether
    // or not the document could be opened.
    if (m_nID != kOpenPathCommand)
        return CQVTPRibbonButton::NotifyCommand(bPost);
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return FALSE;
    pApp->OpenDocumentFile(GetPath());
    return TRUE;
}

void CQVTPRecentFileButton::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPRibbonButton::CopyFrom(src);
    if (const CQVTPRecentFileButton* pSrc = DYNAMIC_DOWNCAST(CQVTPRecentFileButton, const_cast<CQVTPBaseRibbonElement*>(&src)))
    {
        // Carries the pin state over, so that a copied entry draws and toggles the same way as its
        // source.
        m_bPinnable = pSrc->m_bPinnable;
        m_bPinned = pSrc->m_bPinned;
        m_bPinArea = pSrc->m_bPinArea;
    }
}

// ---- the caption ---------------------------------------------------------------------------------------

CSize CQVTPRecentFileLabel::GetIntermediateSize(CDC* pDC)
{
    CSize size = CQVTPRibbonLabel::GetIntermediateSize(pDC);
    // The same height as an ordinary entry, so the caption lines up with the rows below it.
    size.cy = qvtpGlobalData.TextHeight + 7;
    return size;
}

void CQVTPRecentFileLabel::Draw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    CRect rectText = m_rect;
    rectText.DeflateRect(8, 0);
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontBold);
    // Here an "&" is drawn as it stands, unlike in the entries, whose labels carry mnemonics.
    DrawLabelText(pDC, m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The bold font is shared by the whole toolkit, so it must not stay selected in the caller's
    // device context.
    pDC->SelectObject(pOldFont);
    if (m_pParentMenuBar != NULL)
    {
        CRect rectSeparator = m_rect;
        // The separator takes the bottom two pixels of the caption's own rectangle and needs no
        // extra height.
        rectSeparator.top = rectSeparator.bottom - 2;
        CQVTPVisualManager::GetInstance()->OnDrawSeparator(pDC, m_pParentMenuBar, rectSeparator, FALSE);
    }
}
