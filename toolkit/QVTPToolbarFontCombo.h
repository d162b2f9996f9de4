// Font selection on toolbars: a combo box button listing the installed font families (the
// list enumerated once per process and shared by every font combo), a combo box button for
// font sizes, and the owner-drawn combo window both use, which a dialog can also use alone
// (it then fills itself).
#ifndef VORNA_TOOLKIT_QVTPTOOLBARFONTCOMBO_H
#define VORNA_TOOLKIT_QVTPTOOLBARFONTCOMBO_H

#include "QVTPComboBox.h"
#include "QVTPToolBarImages.h"
#include "QVTPToolbarComboBoxButton.h"

// One font family as the enumeration reported it.
class CQVTPFontDesc : public CObject
{
public:
    enum { Raster = 1, Device = 2, TrueType = 4 };
    enum { PostScriptOpenType = 0x10000, TrueTypeOpenType = 0x20000, Type1 = 0x40000 };

    CQVTPFontDesc(LPCTSTR lpszName, LPCTSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType,
                  int nOutlineFlags);
    CQVTPFontDesc(const CQVTPFontDesc& src);

    // The name, and the script in brackets when there is one.
    CString GetFullName() const;
    // The glyph of the font's technology; -1 for a font that is neither a device nor a
    // TrueType-like font.
    int GetImageIndex() const;

    CString m_strName;
    CString m_strScript;
    BYTE m_nCharSet;
    BYTE m_nPitchAndFamily;
    int m_nType;
    int m_nOutlineFlags;
};

typedef CList<CQVTPFontDesc*, CQVTPFontDesc*> CQVTPFontDescList;

class CQVTPToolbarFontCombo : public CQVTPToolbarComboBoxButton
{
    DECLARE_SERIAL(CQVTPToolbarFontCombo)
public:
    CQVTPToolbarFontCombo();
    CQVTPToolbarFontCombo(UINT uiID, int iImage, int nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE,
                          BYTE nCharSet = DEFAULT_CHARSET, DWORD dwStyle = CBS_DROPDOWN, int iWidth = 0,
                          BYTE nPitchAndFamily = 0);
    ~CQVTPToolbarFontCombo() override;

    virtual BOOL AddFont(ENUMLOGFONT* pelf, int nType, LPCTSTR lpszScript);

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQVTPToolbarButton& src) override;
    CQVTPComboBox* CreateComboWindow(CWnd* pWndParent, const CRect& rect) override;

    // Enumerates the screen's fonts (and the default printer's) into the shared list.
    void RebuildFontList();
    // The combo's items from the shared list.
    void FillFromFontList();

    // ---- process-wide --------------------------------------------------------------------------
    static const CQVTPFontDescList& GetFontList() { return s_lstFonts; }
    static int GetFontComboCount() { return s_nCount; }
    static void ClearFontList();
    // Replaces the enumeration (tests; a null hook restores the system's). The hook calls
    // AddFont on the combo for each font it reports.
    typedef void (*EnumerateHook)(CQVTPToolbarFontCombo& combo);
    static inline EnumerateHook s_pfnEnumerate = NULL;

    int m_nFontType;
    BYTE m_nCharSet;
    BYTE m_nPitchAndFamily;

protected:
    void EnumerateOn(HDC hdc, BOOL bPrinter);

    static CQVTPFontDescList s_lstFonts;
    static int s_nCount;
};

class CQVTPToolbarFontSizeCombo : public CQVTPToolbarComboBoxButton
{
    DECLARE_SERIAL(CQVTPToolbarFontSizeCombo)
public:
    CQVTPToolbarFontSizeCombo() {}
    CQVTPToolbarFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWN, int iWidth = 0)
        : CQVTPToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth)
    {
    }

    CQVTPComboBox* CreateComboWindow(CWnd* pWndParent, const CRect& rect) override;
};

// The owner-drawn font combo window: a glyph for the font's technology before each name.
class CQVTPFontComboBox : public CQVTPComboBox
{
    DECLARE_DYNAMIC(CQVTPFontComboBox)
public:
    CQVTPFontComboBox();
    ~CQVTPFontComboBox() override;

    // Fills a standalone combo with the fonts of the given kinds; nothing on a toolbar.
    BOOL Setup(int nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE,
               BYTE nCharSet = DEFAULT_CHARSET, BYTE nPitchAndFamily = 0);
    // The description of an item (null for none).
    CQVTPFontDesc* GetFontDesc(int iIndex) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    static inline BOOL s_bDrawUsingFont = FALSE;
    static inline int s_nFontHeight = 0;

    CQVTPToolBarImages m_Images;
    BOOL m_bToolBarMode;

protected:
    void PreSubclassWindow() override;
    void CheckParent();
    void Clear();
    void LoadGlyphs();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPTOOLBARFONTCOMBO_H
