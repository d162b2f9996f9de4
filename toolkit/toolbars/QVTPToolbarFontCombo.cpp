// The font combos, the shared font list and the font combo window.
#include "QVTPToolbarFontCombo.h"

#include <afxframe.h>

#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPVisualManager.h"

// Keeps one sorted list of installed fonts for the whole program and shows it in toolbar buttons
// and combo box windows. Enumeration feeds AddFont, which filters and sorts into s_lstFonts; a
// button then puts the names and the description pointers into its own items. The last living
// button frees the list, so a pointer into it must not outlive the buttons. A combo window on a
// toolbar borrows those pointers, while one on another parent makes copies in Setup and deletes
// them in Clear. m_bToolBarMode tells the two cases apart and decides who owns the item data.
IMPLEMENT_SERIAL(CQVTPToolbarFontCombo, CQVTPToolbarComboBoxButton, 1)
IMPLEMENT_SERIAL(CQVTPToolbarFontSizeCombo, CQVTPToolbarComboBoxButton, 1)
IMPLEMENT_DYNAMIC(CQVTPFontComboBox, CQVTPComboBox)

CQVTPFontDescList CQVTPToolbarFontCombo::s_lstFonts;
// The number of living font buttons, temporary ones included; the shared list is freed when it
// falls back to zero.
int CQVTPToolbarFontCombo::s_nCount = 0;

namespace
{
// The glyph strips of the font technologies.
const UINT kGlyphsClassic = 17000;
const UINT kGlyphsHighColor = 17294;
const CSize kGlyphSize(16, 15);
const BYTE kMacCharset = 77;
// The print dialog's flags for the default printer (return DC, no warning, return default).
const DWORD kDefaultPrinterFlags = 0x14000C;
} // namespace

// ---- descriptions --------------------------------------------------------------------------------

CQVTPFontDesc::CQVTPFontDesc(LPCTSTR lpszName, LPCTSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType,
                             int nOutlineFlags)
    : m_strName(lpszName), m_strScript(lpszScript), m_nCharSet(nCharSet), m_nPitchAndFamily(nPitchAndFamily),
      m_nType(nType), m_nOutlineFlags(nOutlineFlags)
{
}

CQVTPFontDesc::CQVTPFontDesc(const CQVTPFontDesc& src)
    : CObject(), m_strName(src.m_strName), m_strScript(src.m_strScript), m_nCharSet(src.m_nCharSet),
      m_nPitchAndFamily(src.m_nPitchAndFamily), m_nType(src.m_nType), m_nOutlineFlags(src.m_nOutlineFlags)
{
}

CString CQVTPFontDesc::GetFullName() const
{
    if (m_strScript.IsEmpty())
        return m_strName;
    return m_strName + _T(" (") + m_strScript + _T(")");
}

// The tests run from the strongest claim to the weakest: a device font gets glyph 0 even if it
// also carries the TrueType bit, and a plain TrueType face with no outline flag ends at glyph 1. A
// raster font gives -1, which DrawItem takes as no glyph.
int CQVTPFontDesc::GetImageIndex() const
{
    if (m_nType & Device)
        return 0;
    if ((m_nType & TrueType) == 0)
        return -1;
    if (m_nOutlineFlags & PostScriptOpenType)
        return 2;
    if (m_nOutlineFlags & TrueTypeOpenType)
        return 3;
    if (m_nOutlineFlags & Type1)
        return 4;
    return 1;
}

// ---- the font combo button -------------------------------------------------------------------------

CQVTPToolbarFontCombo::CQVTPToolbarFontCombo()
    : m_nFontType(DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE), m_nCharSet(DEFAULT_CHARSET),
      m_nPitchAndFamily(0)
{
    // This constructor counts the button but enumerates nothing; a button read from an archive
    // gets its fonts in Serialize.
    s_nCount++;
}

CQVTPToolbarFontCombo::CQVTPToolbarFontCombo(UINT uiID, int iImage, int nFontType, BYTE nCharSet, DWORD dwStyle,
                                             int iWidth, BYTE nPitchAndFamily)
    : CQVTPToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth), m_nFontType(nFontType), m_nCharSet(nCharSet),
      m_nPitchAndFamily(nPitchAndFamily)
{
    // The first button pays for the enumeration, and later ones reuse the list. That list carries
    // the charset and pitch filter of the button that built it; FillFromFontList narrows it
    // further by font type only.
    if (s_nCount++ == 0)
        RebuildFontList();
    FillFromFontList();
}

CQVTPToolbarFontCombo::~CQVTPToolbarFontCombo()
{
    if (--s_nCount == 0)
        ClearFontList();
}

void CQVTPToolbarFontCombo::ClearFontList()
{
    // The list owns its descriptions, so the items of a button hold dangling pointers once this
    // has run.
    while (!s_lstFonts.IsEmpty())
        delete s_lstFonts.RemoveHead();
}

// Takes one enumerated face into the shared list and returns TRUE only if it was added. The name
// is compared exactly, so a face reported again for another charset, style or device is dropped
// and the first description stays.
BOOL CQVTPToolbarFontCombo::AddFont(ENUMLOGFONT* pelf, int nType, LPCTSTR lpszScript)
{
    const LOGFONT& lf = pelf->elfLogFont;
    if (lf.lfCharSet == kMacCharset)
        return FALSE;
    // A zero m_nPitchAndFamily means no filter; otherwise one common bit is enough to pass.
    if (m_nPitchAndFamily != 0 && (lf.lfPitchAndFamily & m_nPitchAndFamily) == 0)
        return FALSE;
    for (POSITION pos = s_lstFonts.GetHeadPosition(); pos != NULL;)
        if (s_lstFonts.GetNext(pos)->m_strName == lf.lfFaceName)
            return FALSE;
    // Vertical faces of double-byte systems.
    if (qvtpGlobalData.IsDoubleByteSystem && lf.lfFaceName[0] == L'@')
        return FALSE;
    // nType carries two things: the low three bits are the raster, device and TrueType bits of the
    // enumeration, and bits 16 to 18 are the outline flags that EnumFamProc mixed in.
    CQVTPFontDesc* pDesc = new CQVTPFontDesc(lf.lfFaceName, lpszScript != NULL ? lpszScript : _T(""), lf.lfCharSet,
                                             lf.lfPitchAndFamily, nType & 7, nType & 0x70000);
    // Walks from the tail to the last name that sorts before the new one and inserts behind it, so
    // the list stays in order without a separate sort. With Arial and Tahoma in the list, Courier
    // passes Tahoma, meets Arial and lands between them. wcscmp goes by character code, so upper
    // case sorts before lower case.
    for (POSITION pos = s_lstFonts.GetTailPosition(); pos != NULL;)
    {
        const POSITION posHere = pos;
        if (::wcscmp(s_lstFonts.GetPrev(pos)->m_strName, pDesc->m_strName) < 0)
        {
            s_lstFonts.InsertAfter(posHere, pDesc);
            return TRUE;
        }
    }
    // No name sorts before the new one, or the list is empty: it becomes the head.
    s_lstFonts.AddHead(pDesc);
    return TRUE;
}

namespace
{
struct EnumContext
{
    CQVTPToolbarFontCombo* pCombo;
    BOOL bPrinter;
};

int CALLBACK EnumFamProc(const LOGFONT* plf, const TEXTMETRIC* ptm, DWORD dwType, LPARAM lParam)
{
    EnumContext& ctx = *reinterpret_cast<EnumContext*>(lParam);
    ENUMLOGFONTEX* pelf = (ENUMLOGFONTEX*)plf;
    int nType = (int)dwType;
    // Only screen fonts have their outline flags read. A PostScript OpenType or Type 1 face is
    // counted as TrueType here even without the TrueType bit, since GetImageIndex looks at the
    // outline flags only behind that bit. Printer fonts keep the type as reported.
    if (!ctx.bPrinter)
    {
        const DWORD dwFlags = ((const NEWTEXTMETRICEX*)ptm)->ntmTm.ntmFlags;
        const BOOL bPS = (dwFlags & NTM_PS_OPENTYPE) != 0, bTT = (dwFlags & NTM_TT_OPENTYPE) != 0,
                   bT1 = (dwFlags & NTM_TYPE1) != 0;
        if ((dwType & TRUETYPE_FONTTYPE) || bPS || bTT || bT1)
            nType = TRUETYPE_FONTTYPE | (bPS ? CQVTPFontDesc::PostScriptOpenType : 0) |
                    (bTT ? CQVTPFontDesc::TrueTypeOpenType : 0) | (bT1 ? CQVTPFontDesc::Type1 : 0);
    }
    ctx.pCombo->AddFont((ENUMLOGFONT*)pelf, nType, (LPCTSTR)pelf->elfScript);
    // A nonzero result keeps the enumeration going, also after AddFont has refused a face.
    return 1;
}
} // namespace

void CQVTPToolbarFontCombo::EnumerateOn(HDC hdc, BOOL bPrinter)
{
    // The zeroed face name asks for all faces of the charset, not for the styles of one family.
    LOGFONT lf = {};
    lf.lfCharSet = m_nCharSet;
    EnumContext ctx = {this, bPrinter};
    ::EnumFontFamiliesEx(hdc, &lf, (FONTENUMPROC)EnumFamProc, (LPARAM)&ctx, 0);
}

void CQVTPToolbarFontCombo::RebuildFontList()
{
    // An installed s_pfnEnumerate replaces both system enumerations, screen and printer.
    if (s_pfnEnumerate != NULL)
    {
        s_pfnEnumerate(*this);
        return;
    }
    // The screen goes first on purpose of order: a face known to both devices keeps the screen's
    // description, because AddFont refuses the second one. The printer pass therefore adds only
    // names the screen lacks.
    HDC hdcScreen = ::GetDC(NULL);
    EnumerateOn(hdcScreen, FALSE);
    ::ReleaseDC(NULL, hdcScreen);

    // The default printer's own fonts; without a printer there is no DC.
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    PRINTDLG pd = {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = kDefaultPrinterFlags;
    if (!pApp->GetPrinterDeviceDefaults(&pd))
        return;
    CDC dcPrinter;
    if (!pApp->CreatePrinterDC(dcPrinter))
        return;
    EnumerateOn(dcPrinter.GetSafeHdc(), TRUE);
    dcPrinter.DeleteDC();
}

// Appends to the items without clearing them, so Serialize empties both lists first. The item data
// is a borrowed pointer into s_lstFonts.
void CQVTPToolbarFontCombo::FillFromFontList()
{
    for (POSITION pos = s_lstFonts.GetHeadPosition(); pos != NULL;)
    {
        CQVTPFontDesc* pDesc = s_lstFonts.GetNext(pos);
        if ((pDesc->m_nType & m_nFontType) == 0)
            continue;
        int nSameName = 0;
        for (POSITION pos2 = s_lstFonts.GetHeadPosition(); pos2 != NULL;)
            if (s_lstFonts.GetNext(pos2)->m_strName == pDesc->m_strName)
                nSameName++;
        AddItem(nSameName > 1 ? pDesc->GetFullName() : pDesc->m_strName, (DWORD_PTR)pDesc);
    }
}

void CQVTPToolbarFontCombo::CopyFrom(const CQVTPToolbarButton& s)
{
    CQVTPToolbarComboBoxButton::CopyFrom(s);
    // The cast is unchecked: the source has to be a font combo button too.
    const CQVTPToolbarFontCombo& src = static_cast<const CQVTPToolbarFontCombo&>(s);
    m_nFontType = src.m_nFontType;
    m_nCharSet = src.m_nCharSet;
    m_nPitchAndFamily = src.m_nPitchAndFamily;
}

void CQVTPToolbarFontCombo::Serialize(CArchive& ar)
{
    // The items are this run's fonts, so only the button's own fields are stored.
    CQVTPToolbarButton::Serialize(ar);
    if (ar.IsStoring())
    {
        // The loading branch below reads these fields in the same order, so a change here needs
        // the same change there. The pitch filter is not part of the archive.
        ar << m_iWidth << (DWORD)m_dwStyle << (int)m_iSelIndex << m_strEdit << m_nDropDownHeight << m_nFontType
           << m_nCharSet;
        return;
    }
    DWORD dwStyle = 0;
    int iSel = -1, nHeight = 0;
    m_iWidth = ReadControlWidth(ar);
    ar >> dwStyle >> iSel >> m_strEdit >> nHeight >> m_nFontType >> m_nCharSet;
    m_dwStyle = dwStyle;
    m_rect.right = m_rect.left + m_iWidth;
    SetDropDownHeight(nHeight);
    // A button made by the default constructor may be the first one, so the list can still be
    // empty here.
    if (s_lstFonts.IsEmpty())
        RebuildFontList();
    // Called while the old item data is still in the lists; after RemoveAll there would be nothing
    // left to release. The selection comes last, as its index refers to the refilled items.
    OnItemDataReleasing();
    m_lstItems.RemoveAll();
    m_lstItemData.RemoveAll();
    FillFromFontList();
    SelectItem(iSel, TRUE);
}

CQVTPComboBox* CQVTPToolbarFontCombo::CreateComboWindow(CWnd* pWndParent, const CRect& rect)
{
    CQVTPFontComboBox* pCombo = new CQVTPFontComboBox;
    // Owner drawing is what brings DrawItem into play, and CBS_HASSTRINGS makes the control keep
    // the names, which DrawItem and CompareItem fetch with GetLBText.
    if (!pCombo->Create(m_dwStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect, pWndParent, m_nID))
    {
        delete pCombo;
        return NULL;
    }
    return pCombo;
}

CQVTPComboBox* CQVTPToolbarFontSizeCombo::CreateComboWindow(CWnd* pWndParent, const CRect& rect)
{
    CQVTPFontComboBox* pCombo = new CQVTPFontComboBox;
    // The same window class, but no owner-draw styles are added here, so the sizes do not ask for
    // font glyphs.
    if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID))
    {
        delete pCombo;
        return NULL;
    }
    return pCombo;
}

// ---- the font combo window --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPFontComboBox, CQVTPComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVTPFontComboBox::CQVTPFontComboBox() : m_bToolBarMode(FALSE) {}

CQVTPFontComboBox::~CQVTPFontComboBox() {}

// Decides who owns the item data. On a toolbar the button fills the window with shared
// descriptions; under another parent the window fills itself through Setup.
void CQVTPFontComboBox::CheckParent()
{
    CWnd* pParent = GetParent();
    m_bToolBarMode = pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPToolBar));
    if (!m_bToolBarMode)
        Setup();
}

int CQVTPFontComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    CheckParent();
    return 0;
}

void CQVTPFontComboBox::PreSubclassWindow()
{
    CQVTPComboBox::PreSubclassWindow();
    // A window in creation has no combo data yet: WM_CREATE checks the parent then.
    COMBOBOXINFO cbi = {};
    cbi.cbSize = sizeof(cbi);
    // A combo that already exists when it is subclassed gets no WM_CREATE, so this is the place
    // where its parent is checked.
    if (::GetComboBoxInfo(m_hWnd, &cbi))
        CheckParent();
}

void CQVTPFontComboBox::OnDestroy()
{
    // Must come before the base call: Clear reads the descriptions out of the control, which needs
    // a living window.
    Clear();
    CQVTPComboBox::OnDestroy();
}

CQVTPFontDesc* CQVTPFontComboBox::GetFontDesc(int iIndex) const
{
    // CB_ERR for a bad index becomes NULL, which Clear can delete without harm.
    const DWORD_PTR dw = GetItemData(iIndex);
    return dw == (DWORD_PTR)CB_ERR ? NULL : (CQVTPFontDesc*)dw;
}

void CQVTPFontComboBox::Clear()
{
    // On a toolbar the descriptions belong to the shared list.
    if (m_bToolBarMode || GetSafeHwnd() == NULL)
        return;
    for (int i = 0; i < GetCount(); i++)
        delete GetFontDesc(i);
    ResetContent();
}

// Fills the window from a temporary button, which brings in the shared list if it is not there
// yet. On a toolbar it changes nothing and still returns TRUE.
BOOL CQVTPFontComboBox::Setup(int nFontType, BYTE nCharSet, BYTE nPitchAndFamily)
{
    if (m_bToolBarMode)
        return TRUE;
    Clear();
    CQVTPToolbarFontCombo combo(0, -1, nFontType, nCharSet, CBS_DROPDOWN, 0, nPitchAndFamily);
    POSITION posData = combo.m_lstItemData.GetHeadPosition();
    // Names and data sit in two parallel lists, so both positions have to advance together, also
    // for names that are skipped.
    for (POSITION pos = combo.m_lstItems.GetHeadPosition(); pos != NULL;)
    {
        const CString& str = combo.m_lstItems.GetNext(pos);
        CQVTPFontDesc* pDesc = (CQVTPFontDesc*)combo.m_lstItemData.GetNext(posData);
        if (FindStringExact(-1, str) != CB_ERR)
            continue;
        // The item data goes to the index AddString returns, because a sorted control may place
        // the name elsewhere than at the end. The description is copied, since the temporary
        // button may free the shared list when this method ends.
        const int iIndex = AddString(str);
        if (iIndex >= 0)
            SetItemData(iIndex, (DWORD_PTR) new CQVTPFontDesc(*pDesc));
    }
    return TRUE;
}

int CQVTPFontComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCIS)
{
    // An ID of -1 stands for no list item and is compared as an empty string, which sorts first.
    CString str1, str2;
    if (lpCIS->itemID1 != (UINT)-1)
        GetLBText(lpCIS->itemID1, str1);
    if (lpCIS->itemID2 != (UINT)-1)
        GetLBText(lpCIS->itemID2, str2);
    return str1.CompareNoCase(str2);
}

void CQVTPFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CRect rect;
    GetWindowRect(rect);
    lpMIS->itemWidth = rect.Width();
    // At least 15 pixels, the height of a glyph. A text height of 13 and a font height of 20 give
    // 20; with a font height of 0 the result is 15.
    lpMIS->itemHeight = std::max(15, std::max((int)qvtpGlobalData.TextHeight, s_nFontHeight));
}

void CQVTPFontComboBox::LoadGlyphs()
{
    CQVTPLocalResource localRes;
    // The size is set before loading, so that the strip is cut into 16 by 15 glyphs.
    m_Images.SetImageSize(kGlyphSize);
    if (qvtpGlobalData.UseHighColorImages && qvtpGlobalData.BitsPerPixel >= 16 && !qvtpGlobalData.InHighContrast())
    {
        m_Images.Load(kGlyphsHighColor);
        return;
    }
    m_Images.SetTransparentColor(RGB(255, 255, 255));
    m_Images.Load(kGlyphsClassic);
}

void CQVTPFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // The glyphs are loaded at the first paint and kept for later ones.
    if (m_Images.GetCount() == 0)
        LoadGlyphs();
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rc = lpDIS->rcItem;
    if (lpDIS->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(rc);
    // Paired with RestoreDC at the end, so the text colour and background mode set here do not
    // reach the next item.
    const int nSaved = pDC->SaveDC();

    const int iItem = (int)lpDIS->itemID;
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    if (m_bVisualManagerStyle)
    {
        const COLORREF clr = CQVTPVisualManager::GetInstance()->OnFillComboBoxItem(
            pDC, this, iItem, rc, (lpDIS->itemState & ODS_FOCUS) != 0, bSelected);
        pDC->SetTextColor(clr);
    }
    else if (bSelected)
    {
        pDC->FillSolidRect(rc, ::GetSysColor(COLOR_HIGHLIGHT));
        pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    else if (!m_bToolBarMode || (lpDIS->itemState & ODS_COMBOBOXEDIT) == 0)
        pDC->FillSolidRect(rc, pDC->GetBkColor()); // a toolbar's face is the theme's
    pDC->SetBkMode(TRANSPARENT);

    // An ID of -1 means there is no item, as in an empty edit part: only the background is
    // painted.
    if (iItem >= 0)
    {
        // The item data of the list, or the stored description for the face drawn by a flat
        // toolbar combo.
        CQVTPFontDesc* pDesc = (CQVTPFontDesc*)lpDIS->itemData;
        if (pDesc == (CQVTPFontDesc*)(DWORD_PTR)CB_ERR)
            pDesc = NULL;
        CString strText;
        GetLBText(iItem, strText);
        CFont font;
        if (pDesc != NULL)
        {
            if (pDesc->m_nType & (CQVTPFontDesc::Device | CQVTPFontDesc::TrueType))
            {
                const int iImage = pDesc->GetImageIndex();
                if (iImage >= 0 && iImage < m_Images.GetCount())
                {
                    CQVTPImagesDrawState ds;
                    if (m_Images.BeginDrawSequence(ds))
                    {
                        m_Images.Draw(pDC, rc.left, rc.top + (rc.Height() - kGlyphSize.cy) / 2, iImage);
                        m_Images.EndDrawSequence(ds);
                    }
                }
            }
            // 16 pixels of glyph plus a gap of 6. Raster fonts move as well, so that all names
            // start in one column.
            rc.left += 22;
            // A symbol font would turn its own name into pictures, so it keeps the regular font.
            if (s_bDrawUsingFont && pDesc->m_nCharSet != SYMBOL_CHARSET)
            {
                LOGFONT lf = {};
                qvtpGlobalData.FontRegular.GetLogFont(&lf);
                lstrcpyn(lf.lfFaceName, pDesc->m_strName, LF_FACESIZE);
                if (pDesc->m_nCharSet != DEFAULT_CHARSET)
                    lf.lfCharSet = pDesc->m_nCharSet;
                // Makes the sample 4 units larger whichever sign the height has: -11 becomes -15,
                // and 12 becomes 16.
                lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - 4 : lf.lfHeight + 4;
                if (font.CreateFontIndirect(&lf))
                    pDC->SelectObject(&font);
            }
        }
        pDC->DrawText(strText, rc, DT_SINGLELINE | DT_VCENTER);
    }
    pDC->RestoreDC(nSaved);
}

BOOL CQVTPFontComboBox::PreTranslateMessage(MSG* pMsg)
{
    // Handles the keys a dialog would otherwise handle, for a combo on a toolbar without the flat
    // look. Tab and Escape are swallowed even if there is no window to take the focus.
    if (m_bToolBarMode && !CQVTPToolbarComboBoxButton::IsFlatLook() && pMsg->message == WM_KEYDOWN)
    {
        switch (pMsg->wParam)
        {
        case VK_TAB:
            if (CWnd* pParent = GetParent())
                if (CWnd* pNext = pParent->GetNextDlgTabItem(this))
                    pNext->SetFocus();
            return TRUE;
        case VK_ESCAPE:
            if (CFrameWnd* pFrame = GetTopLevelFrame())
                pFrame->SetFocus();
            return TRUE;
        case VK_UP:
        case VK_DOWN:
            // A plain arrow key opens a closed list instead of changing the selection. With Alt or
            // Ctrl held, or with the list open, the key goes on to the base class.
            if ((::GetKeyState(VK_MENU) & 0x8000) == 0 && (::GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
                !GetDroppedState())
            {
                ShowDropDown();
                return TRUE;
            }
            break;
        }
    }
    return CQVTPComboBox::PreTranslateMessage(pMsg);
}
