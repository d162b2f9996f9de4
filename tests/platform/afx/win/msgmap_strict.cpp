// Message maps that must not compile. Built only with -fsyntax-only by CTest, once per
// case: -DCASE=0 has every handler right and must compile; each other case puts one wrong
// handler or a wrong base into an otherwise correct map and must fail (see CMakeLists).
#include <afxwin.h>

#ifndef CASE
#define CASE 0
#endif

#define WM_TEST_MSG (WM_APP + 1)
#define ID_TEST_CMD 0x8101
#define IDC_TEST_LIST 0x8102

// ---- A window whose map is right ------------------------------------------------------
class CGoodWnd : public CWnd
{
public:
    afx_msg LRESULT OnTestMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTestVoid();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnTestCmd();
    afx_msg BOOL OnTestCmdEx(UINT nID);
    afx_msg void OnUpdateTestCmd(CCmdUI* pCmdUI);
    afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGoodWnd, CWnd)
    ON_MESSAGE(WM_TEST_MSG, &CGoodWnd::OnTestMsg)
    ON_MESSAGE_VOID(WM_TEST_MSG + 1, &CGoodWnd::OnTestVoid)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_CREATE() // CWnd's own handler, reached through the derived class
    ON_COMMAND(ID_TEST_CMD, &CGoodWnd::OnTestCmd)
    ON_COMMAND_EX(ID_TEST_CMD + 1, &CGoodWnd::OnTestCmdEx)
    ON_UPDATE_COMMAND_UI(ID_TEST_CMD, &CGoodWnd::OnUpdateTestCmd)
    ON_NOTIFY(NM_CLICK, IDC_TEST_LIST, &CGoodWnd::OnListClick)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A dialog, a class without a map of its own below it, and a class below that.
class CGoodDlg : public CDialog
{
public:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CGoodDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CNoMapDlg : public CGoodDlg
{
};

class CGrandDlg : public CNoMapDlg
{
public:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
// Naming the class without a map, or the nearest one with a map, skips no entries.
#if CASE == 0
BEGIN_MESSAGE_MAP(CGrandDlg, CNoMapDlg)
#elif CASE == 6
BEGIN_MESSAGE_MAP(CGrandDlg, CDialog) // skips CGoodDlg's map
#elif CASE == 7
BEGIN_MESSAGE_MAP(CGrandDlg, CGrandDlg) // its own map as its base: an endless chain
#else
BEGIN_MESSAGE_MAP(CGrandDlg, CGoodDlg)
#endif
    ON_WM_PAINT()
END_MESSAGE_MAP()

template <class TBase>
class CTemplateWnd : public TBase
{
public:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
#if CASE == 8
BEGIN_TEMPLATE_MESSAGE_MAP(CTemplateWnd, TBase, CWnd)
#else
BEGIN_TEMPLATE_MESSAGE_MAP(CTemplateWnd, TBase, TBase)
#endif
    ON_WM_PAINT()
END_MESSAGE_MAP()
template class CTemplateWnd<CGoodDlg>;

// ---- One wrong thing per case ---------------------------------------------------------
class CUnrelated : public CWnd
{
public:
    afx_msg void OnTestCmd();
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CUnrelated, CWnd)
END_MESSAGE_MAP()

class CBadWnd : public CWnd
{
public:
    afx_msg LRESULT OnShortMsg(UINT wParam, LONG lParam); // cuts wParam and lParam on x64
    afx_msg HWND OnHandleMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT nIDEvent);                  // cuts the timer id on x64
    afx_msg int OnPaint();
    afx_msg BOOL OnTestCmd();
    afx_msg UINT OnNcHitTest(CPoint point);               // HTERROR (-2) would not survive
    afx_msg void OnListClick(NMHDR* pNMHDR, LONG* pResult);
    DECLARE_MESSAGE_MAP()
};

class CBadDlg : public CDialog
{
public:
    DECLARE_MESSAGE_MAP()
};

#if CASE == 5
BEGIN_MESSAGE_MAP(CBadDlg, CWnd) // CDialog's entries would be skipped
#elif CASE == 9
BEGIN_MESSAGE_MAP(CBadDlg, CUnrelated) // not a base at all
#else
BEGIN_MESSAGE_MAP(CBadDlg, CDialog)
#endif
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CBadWnd, CWnd)
#if CASE == 1
    ON_MESSAGE(WM_TEST_MSG, &CBadWnd::OnShortMsg)
#elif CASE == 2
    ON_MESSAGE(WM_TEST_MSG, &CBadWnd::OnHandleMsg)
#elif CASE == 3
    ON_WM_TIMER()
#elif CASE == 4
    ON_WM_PAINT()
#elif CASE == 10
    ON_COMMAND(ID_TEST_CMD, &CBadWnd::OnTestCmd)
#elif CASE == 11
    ON_WM_NCHITTEST()
#elif CASE == 12
    ON_NOTIFY(NM_CLICK, IDC_TEST_LIST, &CBadWnd::OnListClick)
#elif CASE == 13
    ON_COMMAND(ID_TEST_CMD, &CUnrelated::OnTestCmd) // another class's member
#endif
END_MESSAGE_MAP()
