// Shared fixtures of the dialog tests: a test theme, a spy on child messages, message pumping.
#ifndef VORNA_TESTS_TOOLKIT_FOUNDATION_DIALOGS_TEST_SUPPORT_H
#define VORNA_TESTS_TOOLKIT_FOUNDATION_DIALOGS_TEST_SUPPORT_H

#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPVisualManager.h"
#include "dlgres.h"

#include <map>
#include <ostream>
#include <vector>

// Readable rectangles, points and sizes in failure messages.
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const CSize& s, std::ostream* os)
{
    *os << "(" << s.cx << " x " << s.cy << ")";
}
inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << (LPCSTR)CW2A(s, CP_UTF8);
}

// Runs the thread's pending messages.
void PumpMessages();

// The theme the tests install: a dialog brush of a known colour and switchable frame answers.
class CTestVisualManager : public CQVTPVisualManager
{
public:
    static constexpr COLORREF kDialogColor = RGB(200, 220, 240);
    static constexpr COLORREF kCaptionColor = RGB(40, 80, 160);

    CTestVisualManager();
    ~CTestVisualManager() override;

    BOOL IsOwnerDrawNonClientArea() override { return OwnerDrawNonClient; }
    BOOL IsOwnerDrawCaption() override { return OwnerDrawNonClient; }
    BOOL IsDwmCaptionEnabled() override { return FALSE; }
    CBrush& GetDlgBackBrush(CWnd*) override { return m_brDialog; }
    CSize GetNcBtnSize(CSize& size, BOOL) override
    {
        size = CSize(20, 14);
        return size;
    }
    BOOL OnSetWindowRegion(CWnd* pWnd, int nWidth, int nHeight) override;
    BOOL OnNcPaint(CWnd* pWnd, const CObList& buttons, CRect rectRedraw) override;
    COLORREF GetShadowColor(BOOL) override { return RGB(0, 0, 0); }

    BOOL OwnerDrawNonClient = FALSE;
    CSize LastRegionSize = CSize(0, 0);
    int NcPaints = 0;

private:
    CBrush m_brDialog;
};

// Installs a test theme for the scope of a test.
class ThemeScope
{
public:
    explicit ThemeScope(BOOL bOwnerDrawNonClient = FALSE);
    ~ThemeScope();
    CTestVisualManager* operator->() { return m_pTheme; }
    CTestVisualManager* m_pTheme;
};

// Records the QVTM_ONSETCONTROLVMMODE values sent to each spied window, whatever object
// handles the window later (the spy hears a message before the window procedure does).
void SpyOnChildren(HWND hParent);
std::vector<int> VmModesOf(HWND hWnd);
// ... the QVTM_ONSETCONTROLAERO values.
std::vector<int> AeroOf(HWND hWnd);
// ... and how many QVTM_CHANGEVISUALMANAGER messages it was sent.
int ThemeChangesOf(HWND hWnd);
void ClearSpy();

// A toolkit button bound with DDX_Control.
class CTestButton : public CQVTPButton
{
};

// The themed test dialog: one edit and one check box are bound with DDX_Control.
class CThemedTestDlg : public CQVTPDialog
{
public:
    explicit CThemedTestDlg(UINT nTemplate = IDD_THEMED) : CQVTPDialog(nTemplate) {}
    CEdit m_boundEdit;
    CTestButton m_boundCheck;
    BOOL m_bBind = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// Creates the dialog modeless, shown at a fixed place.
BOOL CreateShown(CQVTPDialog& dlg, UINT nTemplate, int x = 100, int y = 100);
COLORREF PixelAfterErase(HWND hWnd, CPoint pt);

#endif  // VORNA_TESTS_TOOLKIT_FOUNDATION_DIALOGS_TEST_SUPPORT_H
