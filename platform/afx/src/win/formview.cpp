// CFormView (a scroll view that is a child dialog) and CCtrlView (a view that is a control).
#include <afxext.h>

#include <vector>

IMPLEMENT_DYNAMIC(CFormView, CScrollView)
IMPLEMENT_DYNAMIC(CCtrlView, CView)

// ---- CFormView ------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_PRINT, &CFormView::OnPrint)
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)) {}

CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}

namespace
{
// The resource module first, then the program itself.
HINSTANCE FindTemplateModule(LPCTSTR lpszName)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    if (hInst != NULL && ::FindResource(hInst, lpszName, RT_DIALOG) != NULL)
        return hInst;
    hInst = ::GetModuleHandle(NULL);
    return ::FindResource(hInst, lpszName, RT_DIALOG) != NULL ? hInst : NULL;
}

// The template as a child window without caption or frame, whatever its author gave it.
void MakeChildTemplate(std::vector<BYTE>& data)
{
    const DWORD dwRemove = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE |
                           WS_DISABLED | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    const bool bEx = data.size() >= 4 && reinterpret_cast<const WORD*>(data.data())[1] == 0xFFFF;
    // DLGTEMPLATEEX: style after version, signature and help id; DLGTEMPLATE: first.
    const size_t offset = bEx ? 12 : 0;
    if (data.size() < offset + sizeof(DWORD))
        return;
    DWORD dwStyle;
    memcpy(&dwStyle, data.data() + offset, sizeof(dwStyle));
    dwStyle = (dwStyle & ~dwRemove) | WS_CHILD;
    memcpy(data.data() + offset, &dwStyle, sizeof(dwStyle));
}
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwRequestedStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    HINSTANCE hInst = FindTemplateModule(m_lpszTemplateName);
    HRSRC hResource = hInst != NULL ? ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG) : NULL;
    HGLOBAL hTemplate = hResource != NULL ? ::LoadResource(hInst, hResource) : NULL;
    const void* pTemplate = hTemplate != NULL ? ::LockResource(hTemplate) : NULL;
    if (pTemplate == NULL)
    {
        PostNcDestroy(); // as a failed window creation: the view is gone
        return FALSE;
    }
    std::vector<BYTE> data(static_cast<const BYTE*>(pTemplate),
                           static_cast<const BYTE*>(pTemplate) + ::SizeofResource(hInst, hResource));
    MakeChildTemplate(data);

    HookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(hInst, reinterpret_cast<LPCDLGTEMPLATE>(data.data()),
                                            AfxHwndOf(pParentWnd), AfxDlgProc, 0);
    if (!UnhookWindowCreate() || hWnd == NULL)
    {
        if (m_hWnd != NULL)
            DestroyWindow(); // deletes the view
        else
            PostNcDestroy();
        return FALSE;
    }
    // The dialog's size is the form's: scrolled when the pane is smaller.
    CRect rectTemplate;
    ::GetWindowRect(hWnd, &rectTemplate);
    SetScrollSizes(MM_TEXT, rectTemplate.Size());

    ::SetWindowLongPtr(hWnd, GWLP_ID, (LONG_PTR)nID);
    // The frame's border style becomes the view's edge, as for other views.
    if (dwRequestedStyle & WS_BORDER)
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    ModifyStyle(0, WS_CLIPSIBLINGS | (dwRequestedStyle & (WS_HSCROLL | WS_VSCROLL)));
    SetWindowPos(NULL, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (pContext != NULL && pContext->m_pCurrentDoc != NULL)
        pContext->m_pCurrentDoc->AddView(this);
    if (dwRequestedStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

int CFormView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The dialog's creation parameter is no creation context: Create joins the document.
    return CWnd::OnCreate(lpCreateStruct);
}

void CFormView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    UpdateData(FALSE);
}

void CFormView::OnPaint()
{
    // The dialog paints its background; the controls paint themselves.
    Default();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    // The frame's accelerators come first, then the dialog keyboard.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        HACCEL hAccel = pFrame->GetDefaultAccelerator();
        if (hAccel != NULL && ::TranslateAccelerator(pFrame->m_hWnd, hAccel, pMsg))
            return TRUE;
    }
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

void CFormView::OnSetFocus(CWnd*)
{
    // The control that had the focus gets it back (else the first tab stop).
    if (m_hWndFocus != NULL && ::IsWindow(m_hWndFocus) && ::IsChild(m_hWnd, m_hWndFocus))
    {
        ::SetFocus(m_hWndFocus);
        return;
    }
    HWND hWndFirst = ::GetNextDlgTabItem(m_hWnd, NULL, FALSE);
    if (hWndFirst != NULL)
        ::SetFocus(hWndFirst);
}

void CFormView::OnKillFocus(CWnd* pNewWnd)
{
    HWND hWndNew = AfxHwndOf(pNewWnd);
    if (hWndNew != NULL && ::IsChild(m_hWnd, hWndNew))
        return;
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus != NULL && ::IsChild(m_hWnd, hWndFocus))
        m_hWndFocus = hWndFocus;
    Default();
}

LRESULT CFormView::OnPrint(WPARAM wParam, LPARAM lParam)
{
    // The form itself, then its controls where they lie: the children are printed here
    // rather than left to the system, which does not print them everywhere.
    HDC hDC = reinterpret_cast<HDC>(wParam);
    const LRESULT result = DefWindowProc(WM_PRINT, wParam, lParam & ~(LPARAM)PRF_CHILDREN);
    if (!(lParam & PRF_CHILDREN) || hDC == NULL)
        return result;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CPoint ptClient(0, 0);
    ClientToScreen(&ptClient);
    // Children sit in client coordinates; the DC starts at the window's or the client's corner.
    const CPoint ptBase = (lParam & PRF_NONCLIENT) ? CPoint(ptClient.x - rectWindow.left, ptClient.y - rectWindow.top)
                                                   : CPoint(0, 0);
    // Bottom of the z-order first, so that the top child is printed last.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD) != NULL ? ::GetWindow(::GetWindow(m_hWnd, GW_CHILD), GW_HWNDLAST)
                                                               : NULL;
         hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDPREV))
    {
        // Its own visibility: a form printed while its frame is hidden still shows its controls.
        if (!(::GetWindowLong(hChild, GWL_STYLE) & WS_VISIBLE))
            continue;
        CRect rectChild;
        ::GetWindowRect(hChild, &rectChild);
        const int nSaved = ::SaveDC(hDC);
        POINT ptOld;
        ::OffsetViewportOrgEx(hDC, ptBase.x + rectChild.left - ptClient.x, ptBase.y + rectChild.top - ptClient.y,
                              &ptOld);
        ::SendMessage(hChild, WM_PRINT, wParam, (lParam & ~(LPARAM)PRF_CHECKVISIBLE) | PRF_NONCLIENT);
        ::RestoreDC(hDC, nSaved);
    }
    return result;
}

// ---- CCtrlView ------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR lpszClass, DWORD dwStyle) : m_strClass(lpszClass), m_dwDefaultStyle(dwStyle) {}

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = m_strClass;
    cs.style |= m_dwDefaultStyle;
    return CView::PreCreateWindow(cs);
}

void CCtrlView::OnPaint()
{
    // The control draws itself.
    Default();
}
