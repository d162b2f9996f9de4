// Themed controls, background, colours, glass, backstage mode, layout hook-up and
// placement saving of the dialog implementation.
#include "QVTPDlgImpl.h"

#include <algorithm>

#include "QVTPButton.h"
#include "QVTPCaptionButton.h"
#include "QVTPControlsLayout.h"
#include "QVTPDialog.h"
#include "QVTPGlobalData.h"
#include "QVTPPropertyPage.h"
#include "QVTPPropertySheet.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRegistry.h"
#include "QVTPShadowManager.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

// Does the work behind the message handlers of a themed window, m_Dlg: it replaces standard child
// controls with themed ones, supplies their colours, extends glass, drives the controls layout and
// saves the window's placement. Settings made before the window exists are only stored; OnCreate
// then connects the layout, and a repeated EnableThemePainting reaches the children. ReadPlacement
// restores the saved place, and OnDestroy releases the subclassed controls and saves the place
// while the window is still alive.
HHOOK CQVTPDlgImpl::m_hookMouse = NULL;
// Shared by all instances; the destructor and OnDestroy clear it when it points to the object that
// is going away.
CQVTPDlgImpl* CQVTPDlgImpl::m_pMenuDlgImpl = NULL;

CQVTPDlgImpl::CQVTPDlgImpl(CWnd& owner)
    : m_Dlg(owner), m_bVisualManagerStyle(FALSE), m_bVisualManagerNCArea(FALSE), m_GlassMargins{0, 0, 0, 0},
      m_bTransparentStaticCtrls(TRUE), m_nHotSysButton(0), m_nHitSysButton(0), m_bWindowPosChanging(FALSE),
      m_bHasWindowRegion(FALSE), m_bHasBorder(FALSE), m_bHasCaption(TRUE), m_bIsWhiteBackground(FALSE),
      m_bDragClientArea(FALSE), m_pLayout(NULL), m_sizeMinTrack(0, 0), m_bShowSizeGrip(FALSE),
      m_bBackstageMode(FALSE), m_bSavePlacement(FALSE), m_bPlacementRestored(FALSE), m_pShadow(NULL)
{
}

CQVTPDlgImpl::~CQVTPDlgImpl()
{
    DeleteCaptionButtons();
    delete m_pLayout;
    m_pLayout = NULL;
    delete m_pShadow;
    m_pShadow = NULL;
    // Usually empty, since OnDestroy has already deleted these controls; this covers an object
    // whose window never got WM_DESTROY.
    for (INT_PTR i = 0; i < m_arSubclassedCtrls.GetSize(); i++)
        delete m_arSubclassedCtrls[i];
    m_arSubclassedCtrls.RemoveAll();
    if (m_pMenuDlgImpl == this)
        m_pMenuDlgImpl = NULL;
}

void CQVTPDlgImpl::DeleteCaptionButtons()
{
    while (!m_lstCaptionSysButtons.IsEmpty())
        delete m_lstCaptionSysButtons.RemoveHead();
    // The hot and pressed codes refer to the deleted buttons and must not outlive them.
    m_nHotSysButton = m_nHitSysButton = 0;
}

// ---- themed controls ---------------------------------------------------------------------------

namespace
{
// Standard control classes and the themed class that takes each over, when registered.
struct ThemedControlRow
{
    LPCTSTR lpszWindowClass;
    int nButtonType; // -1 any; 7 only group boxes; -2 every button but group boxes
    LPCSTR lpszToolkitClass;
};

// Searched from the top, and the first row that fits ends the search. A group box, type 7, fits
// only the first Button row, and a push button, type 0, only the second.
const ThemedControlRow kThemedControls[] = {
    {_T("Static"), -1, "CQVTPStatic"},
    {_T("Button"), BS_GROUPBOX, "CQVTPGroup"},
    {_T("Button"), -2, "CQVTPButton"},
    {_T("msctls_progress32"), -1, "CQVTPProgressCtrl"},
    {_T("msctls_trackbar32"), -1, "CQVTPSliderCtrl"},
    {_T("Edit"), -1, "CQVTPEdit"},
    {_T("ComboBox"), -1, "CQVTPComboBox"},
    {_T("ScrollBar"), -1, "CQVTPScrollBar"},
    {_T("msctls_updown32"), -1, "CQVTPSpinButtonCtrl"},
};

BOOL IsInList(const CList<UINT, UINT>& list, UINT nId)
{
    return list.Find(nId) != NULL;
}

BOOL IsClassExcluded(const CStringList& list, LPCTSTR lpszClass)
{
    return list.Find(lpszClass) != NULL;
}

CString WindowClassName(HWND hWnd)
{
    TCHAR szClass[256] = {};
    ::GetClassName(hWnd, szClass, 255);
    return szClass;
}
} // namespace

// Switches themed painting for the window and its direct children. Without a window it keeps just
// the flags and the excluded ids, so it must be called again when the children exist. Children
// that are excluded by id are left as they are and get no message.
void CQVTPDlgImpl::EnableThemePainting(BOOL bEnable, BOOL bNonClientArea, const CList<UINT, UINT>* pExcludedIds)
{
    m_bVisualManagerStyle = bEnable;
    m_bVisualManagerNCArea = bNonClientArea;
    // Kept also before the window exists: owners pass their list from the constructor,
    // and the repeated call of the initialisation passes none.
    if (m_lstNonSubclassedItems.IsEmpty() && pExcludedIds != NULL)
        m_lstNonSubclassedItems.AddTail(pExcludedIds);
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return;

    for (HWND hChild = ::GetWindow(hOwner, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        const UINT nId = (UINT)::GetDlgCtrlID(hChild);
        if ((pExcludedIds != NULL && IsInList(*pExcludedIds, nId)) || IsInList(m_lstNonSubclassedItems, nId))
            continue;

        // A permanent object means the program already has its own C++ object attached to this
        // control. It cannot be subclassed a second time, so at most its flag is changed.
        CWnd* pPermanent = CWnd::FromHandlePermanent(hChild);
        // The button lives in the controls library, which builds on this one: found by name.
        const CRuntimeClass* pButtonClass = CRuntimeClass::FromName("CQVTPButton");
        if (pPermanent != NULL && pButtonClass != NULL && pPermanent->IsKindOf(pButtonClass))
            static_cast<CQVTPButton*>(pPermanent)->m_bThemedInDialog = bEnable;

        if (bEnable && pPermanent == NULL)
        {
            const CString strClass = WindowClassName(hChild);
            if (IsClassExcluded(m_lstNonSubclassedClasses, strClass))
                continue;
            const int nButtonType = (int)(::GetWindowLong(hChild, GWL_STYLE) & 0xF);
            for (const ThemedControlRow& row : kThemedControls)
            {
                if (strClass.Compare(row.lpszWindowClass) != 0)
                    continue;
                if ((row.nButtonType == BS_GROUPBOX && nButtonType != BS_GROUPBOX) ||
                    (row.nButtonType == -2 && nButtonType == BS_GROUPBOX))
                    continue;
                // Only classes that exist in this program take part: the themed controls
                // register their run-time classes when they are linked in.
                CRuntimeClass* pClass = CRuntimeClass::FromName(row.lpszToolkitClass);
                // The test for CWnd makes the cast below valid, and the creation function must be
                // there for CreateObject to work.
                if (pClass != NULL && pClass->m_pfnCreateObject != NULL && pClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
                {
                    CWnd* pControl = static_cast<CWnd*>(pClass->CreateObject());
                    // On success the array owns the object until OnDestroy or the destructor; on
                    // failure it is deleted at once and the control stays standard.
                    if (pControl != NULL && pControl->SubclassWindow(hChild))
                        m_arSubclassedCtrls.Add(pControl);
                    else
                        delete pControl;
                }
                // The class was recognised, so the search ends even if its themed class is not
                // linked in.
                break;
            }
        }
        ::SendMessage(hChild, QVTM_ONSETCONTROLVMMODE, bEnable, 0);
    }

    ReapplyTheme();
    if (::IsWindowVisible(hOwner))
        ::RedrawWindow(hOwner, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Picks text colour and brush for static texts and buttons. NULL means no opinion, and the caller
// goes on to its base class; excluded controls always get that answer.
HBRUSH CQVTPDlgImpl::OnCtlColor(CDC* pDC, CWnd* pControl, UINT nCtlColor)
{
    const HWND hControl = AfxHwndOf(pControl);
    if (m_bVisualManagerStyle && !m_lstNonSubclassedItems.IsEmpty() &&
        IsInList(m_lstNonSubclassedItems, (UINT)::GetDlgCtrlID(hControl)))
        return NULL;
    if (nCtlColor != CTLCOLOR_STATIC || hControl == NULL)
        return NULL;
    const CString strClass = WindowClassName(hControl);
    if (IsClassExcluded(m_lstNonSubclassedClasses, strClass))
        return NULL;

    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // The same test as in the dialog's OnEraseBkgnd: if the two differed, white boxes would show
    // around texts on a themed background.
    const BOOL bWhite = m_bIsWhiteBackground && !qvtpGlobalData.InHighContrast() && !pTheme->IsDarkTheme();
    const DWORD dwStyle = (DWORD)::GetWindowLong(hControl, GWL_STYLE);
    if (strClass.Compare(_T("Static")) == 0)
    {
        pDC->SetBkMode(TRANSPARENT);
        if (m_bVisualManagerStyle)
            pDC->SetTextColor(qvtpGlobalData.ColorBarText);
        // The null brush leaves the dialog's own background visible behind the text. Statics with
        // both low style bits set, or with transparency switched off, get a real brush below.
        if (m_bTransparentStaticCtrls && (dwStyle & 3) != 3)
            return (HBRUSH)::GetStockObject(NULL_BRUSH);
        if (bWhite)
            return (HBRUSH)::GetStockObject(WHITE_BRUSH);
        return (HBRUSH)pTheme->GetDlgBackBrush(&m_Dlg).GetSafeHandle();
    }
    if (strClass.Compare(_T("Button")) == 0)
    {
        // Push buttons, with 0 in these bits, do not come in here, nor do any buttons while
        // theming is off.
        if ((dwStyle & 7) != 0 && m_bVisualManagerStyle)
        {
            pDC->SetTextColor(qvtpGlobalData.ColorBarText);
            pDC->SetBkMode(TRANSPARENT);
            return (HBRUSH)pTheme->GetDlgBackBrush(&m_Dlg).GetSafeHandle();
        }
        if ((dwStyle & 2) == 0)
            pDC->SetBkMode(TRANSPARENT);
        return (HBRUSH)::GetStockObject(bWhite ? WHITE_BRUSH : NULL_BRUSH);
    }
    return NULL;
}

void CQVTPDlgImpl::DrawSizeGrip(CDC* pDC)
{
    // An empty box means that no grip is shown; UpdateSizeGrip sets and clears it.
    if (m_rectResizeBox.IsRectEmpty())
        return;
    if (qvtpGlobalData.InHighContrast())
        pDC->SetBkMode(TRANSPARENT);
    CQVTPVisualManager::GetInstance()->OnDrawDlgSizeBox(pDC, &m_Dlg, m_rectResizeBox);
}

BOOL CQVTPDlgImpl::HasGlassMargins() const
{
    return m_GlassMargins.cxLeftWidth != 0 || m_GlassMargins.cxRightWidth != 0 || m_GlassMargins.cyTopHeight != 0 ||
           m_GlassMargins.cyBottomHeight != 0;
}

namespace
{
// The margin strips of the client rectangle, left, right, top, bottom (empty when 0).
void GlassStrips(const CRect& client, const MARGINS& m, CRect strips[4])
{
    // In a 400 x 300 client, a left margin of 10 gives 0, 0, 10, 300 and a bottom margin of 40
    // gives 0, 260, 400, 300. The strips may overlap in the corners, which does no harm to filling
    // or testing.
    strips[0] = m.cxLeftWidth != 0 ? CRect(client.left, client.top, client.left + m.cxLeftWidth, client.bottom) : CRect();
    strips[1] =
        m.cxRightWidth != 0 ? CRect(client.right - m.cxRightWidth, client.top, client.right, client.bottom) : CRect();
    strips[2] = m.cyTopHeight != 0 ? CRect(client.left, client.top, client.right, client.top + m.cyTopHeight) : CRect();
    strips[3] = m.cyBottomHeight != 0
                    ? CRect(client.left, client.bottom - m.cyBottomHeight, client.right, client.bottom)
                    : CRect();
}
} // namespace

void CQVTPDlgImpl::FillGlassMargins(CDC* pDC)
{
    if (!qvtpGlobalData.IsGlassOn() || !HasGlassMargins() || m_Dlg.GetSafeHwnd() == NULL)
        return;
    CRect client;
    m_Dlg.GetClientRect(client);
    CRect strips[4];
    GlassStrips(client, m_GlassMargins, strips);
    // GDI writes black with an alpha of zero, and the desktop composition shows such pixels inside
    // the extended frame as glass.
    for (const CRect& r : strips)
        if (!r.IsRectEmpty())
            pDC->FillSolidRect(r, RGB(0, 0, 0));
}

// Stores the margins, extends the frame and tells each direct child whether it lies on glass.
// Without a window it returns TRUE with the margins merely stored, and the dialog's OnInitDialog
// calls it again.
BOOL CQVTPDlgImpl::ExtendGlass(const MARGINS& margins)
{
    m_GlassMargins = margins;
    // The glass strips are part of the themed background, so theming is switched on for the client
    // area if it was off.
    if (HasGlassMargins() && !m_bVisualManagerStyle)
        EnableThemePainting(TRUE, FALSE, NULL);
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return TRUE;
    const BOOL bResult = qvtpGlobalData.DwmExtendFrameIntoClientArea(hOwner, &m_GlassMargins);

    const BOOL bGlass = qvtpGlobalData.IsGlassOn() && HasGlassMargins();
    CRect client;
    ::GetClientRect(hOwner, &client);
    CRect strips[4];
    GlassStrips(client, m_GlassMargins, strips);
    for (HWND hChild = ::GetWindow(hOwner, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        // Touching one strip is enough: with a top margin of 40, a control from 30 to 60 counts as
        // on glass. FALSE is sent as well, so that controls leave their glass mode when
        // composition ends.
        BOOL bOnGlass = FALSE;
        if (bGlass)
        {
            CRect r;
            ::GetWindowRect(hChild, &r);
            ::MapWindowPoints(NULL, hOwner, reinterpret_cast<POINT*>(&r), 2);
            for (const CRect& strip : strips)
            {
                CRect inter;
                if (!strip.IsRectEmpty() && inter.IntersectRect(r, strip))
                    bOnGlass = TRUE;
            }
        }
        ::SendMessage(hChild, QVTM_ONSETCONTROLAERO, bOnGlass, 0);
    }
    if (::IsWindowVisible(hOwner))
        ::RedrawWindow(hOwner, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return bResult;
}

void CQVTPDlgImpl::OnDWMCompositionChanged()
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return;
    ReapplyTheme();
    // The system drops the extended frame when composition is switched, so the stored margins are
    // applied again.
    if (HasGlassMargins())
        ExtendGlass(m_GlassMargins);
    ::RedrawWindow(hOwner, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CQVTPDlgImpl::SetBackstageMode()
{
    m_bBackstageMode = TRUE;
    // Static texts then get a solid brush from OnCtlColor, white in the flat look and the theme's
    // otherwise.
    m_bTransparentStaticCtrls = FALSE;
    m_bIsWhiteBackground = CQVTPVisualManager::GetInstance()->IsRibbonBackstageFlat();
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return;
    // Reaches nobody if the window does not exist yet, which is why OnInitDialog repeats the call.
    for (HWND hChild = ::GetWindow(hOwner, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::SendMessage(hChild, QVTM_ONSETCONTROBACKSTAGEMMODE, 0, 0);
}

// ---- controls layout -----------------------------------------------------------------------------

void CQVTPDlgImpl::UseControlsLayout(BOOL bEnable, CRuntimeClass* pLayoutClass, BOOL bSizeGrip)
{
    // The old layout goes together with its anchors, so controls must be anchored again after each
    // call. The new one gets its host in OnCreate, so this belongs before the window's creation.
    delete m_pLayout;
    m_pLayout = NULL;
    if (!bEnable)
        return;
    if (pLayoutClass == NULL)
        pLayoutClass = RUNTIME_CLASS(CQVTPStaticLayout);
    // Guards the cast below; a class of another kind leaves the window without a layout.
    if (!pLayoutClass->IsDerivedFrom(RUNTIME_CLASS(CQVTPControlsLayout)))
        return;
    m_pLayout = static_cast<CQVTPControlsLayout*>(pLayoutClass->CreateObject());
    m_bShowSizeGrip = bSizeGrip;
}

// Moves the grip to the present corner and then lets the layout place the controls. A window
// without a layout gets neither.
void CQVTPDlgImpl::UpdateSizeGrip()
{
    if (m_pLayout == NULL)
        return;
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner != NULL)
    {
        if (m_bShowSizeGrip)
        {
            // Both the old and the new corner are invalidated, or a copy of the grip would stay
            // behind when the window grows.
            if (!m_rectResizeBox.IsRectEmpty())
                ::InvalidateRect(hOwner, m_rectResizeBox, TRUE);
            CRect client;
            ::GetClientRect(hOwner, &client);
            m_rectResizeBox = client;
            // As large as the crossing of two scroll bars: with 17 pixel bars in a 400 x 300
            // client, the box is 383, 283, 400, 300.
            m_rectResizeBox.left = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
            m_rectResizeBox.top = client.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
            ::InvalidateRect(hOwner, m_rectResizeBox, TRUE);
            ::UpdateWindow(hOwner);
        }
        else if (!m_rectResizeBox.IsRectEmpty())
        {
            m_rectResizeBox.SetRectEmpty();
            ::UpdateWindow(hOwner);
        }
    }
    m_pLayout->ApplyLayout();
}

int CQVTPDlgImpl::OnCreate()
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (qvtpGlobalData.IsRightToLeft)
        m_Dlg.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    const BOOL bChild = (m_Dlg.GetStyle() & WS_CHILD) != 0;
    // A child window is sized by its parent, so a grip would have nothing to drag.
    if (bChild)
        m_bShowSizeGrip = FALSE;
    if (m_pLayout == NULL)
        return 0;
    if (!m_pLayout->SetHost(&m_Dlg))
    {
        delete m_pLayout;
        m_pLayout = NULL;
        return -1;
    }

    const BOOL bDialog = m_Dlg.IsKindOf(RUNTIME_CLASS(CQVTPDialog));
    if (!bChild && (bDialog || m_Dlg.IsKindOf(RUNTIME_CLASS(CQVTPPropertySheet))))
    {
        // Measured before the style changes: the thicker frame would otherwise take its space from
        // the client area and cut off controls at the edges.
        CRect rect;
        ::GetClientRect(hOwner, &rect);
        m_Dlg.ModifyStyle(DS_MODALFRAME, WS_POPUP | WS_THICKFRAME);
        ::AdjustWindowRectEx(&rect, m_Dlg.GetStyle(), ::GetMenu(hOwner) != NULL, m_Dlg.GetExStyle());
        if (IsOwnerDrawCaptionActive() && !CQVTPVisualManager::GetInstance()->IsDwmCaptionEnabled())
        {
            // Adds one caption height in two halves that also add up for odd values: 23 becomes 11
            // above and 12 below. Only the size of the rectangle is used afterwards.
            const int cy = ::GetSystemMetrics(SM_CYCAPTION);
            rect.top -= cy / 2;
            rect.bottom += cy - cy / 2;
        }
        ::SetWindowPos(hOwner, NULL, 0, 0, rect.Width(), rect.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        if (bDialog)
            m_sizeMinTrack = rect.Size();
    }
    if (!m_Dlg.IsKindOf(RUNTIME_CLASS(CQVTPPropertyPage)))
    {
        CRect client;
        ::GetClientRect(hOwner, &client);
        // The client size at creation becomes the smallest area the layout works with. Property
        // pages are left out and get no minimum here.
        m_pLayout->SetMinimumHostSize(client.Size());
    }
    return 0;
}

void CQVTPDlgImpl::OnDestroy()
{
    for (INT_PTR i = 0; i < m_arSubclassedCtrls.GetSize(); i++)
    {
        CWnd* pControl = m_arSubclassedCtrls[i];
        // The control's window is still alive (children go after WM_DESTROY): let go first.
        if (pControl->GetSafeHwnd() != NULL)
            pControl->UnsubclassWindow();
        delete pControl;
    }
    m_arSubclassedCtrls.RemoveAll();
    if (m_pMenuDlgImpl == this)
        m_pMenuDlgImpl = NULL;
    // Comes before the window is gone, since the placement is read from its handle.
    SavePlacement(NULL);
}

// ---- placement -------------------------------------------------------------------------------------

BOOL CQVTPDlgImpl::BuildPlacementKey(LPCTSTR lpszSection, CString& strKey) const
{
    // The last part of the key tells windows apart: a dialog uses its template's number or name,
    // another window its run-time class name.
    CString strId;
    if (m_Dlg.IsKindOf(RUNTIME_CLASS(CQVTPDialog)))
    {
        LPCTSTR lpszTemplate = static_cast<const CQVTPDialog&>(m_Dlg).m_lpszTemplateName;
        if (lpszTemplate == NULL)
            return FALSE;
        if (IS_INTRESOURCE(lpszTemplate))
            strId.Format(_T("%d"), (int)(UINT_PTR)lpszTemplate);
        else
            strId = lpszTemplate;
    }
    else
    {
        strId = CString(m_Dlg.GetRuntimeClass()->m_lpszClassName);
        // These general classes can stand for many different windows, which would overwrite each
        // other's place under one name.
        if (strId.IsEmpty() || strId == _T("CQVTPDialog") || strId == _T("CQVTPPropertySheet"))
            return FALSE;
    }
    if (strId.IsEmpty())
        return FALSE;
    CString strPrefix;
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace != NULL)
        strPrefix = QVTPBuildRegistryPath(pWorkspace->m_strRegSection, lpszSection);
    if (strPrefix.IsEmpty())
    {
        // Without a workspace path the placement goes under the application's own key (and
        // the section given); without one there is no place for it: never a hive's root.
        CWinApp* pApp = AfxGetApp();
        if (pApp == NULL || pApp->m_pszRegistryKey == NULL || *pApp->m_pszRegistryKey == 0 ||
            pApp->m_pszProfileName == NULL || *pApp->m_pszProfileName == 0)
            return FALSE;
        strPrefix.Format(_T("SOFTWARE\\%s\\%s\\"), pApp->m_pszRegistryKey, pApp->m_pszProfileName);
        if (lpszSection != NULL)
            strPrefix += lpszSection;
    }
    // With the registry key Key, the profile App, no section and template 102, this gives
    // SOFTWARE\Key\App\QVTPDialog-102.
    strKey.Format(_T("%sQVTPDialog-%s"), (LPCTSTR)strPrefix, (LPCTSTR)strId);
    return TRUE;
}

// The size is cut first, so that moving the rectangle in from one edge cannot push it out over the
// other. In a work area from 0 to 1000, a window from 900 to 1200 fits by width and moves left by
// 200, to 700 to 1000.
CRect CQVTPDlgImpl::ClampToWorkArea(CRect rect, const CRect& rectWork)
{
    // Never larger than the work area, and wholly inside it.
    rect.right = rect.left + std::min<int>(rect.Width(), rectWork.Width());
    rect.bottom = rect.top + std::min<int>(rect.Height(), rectWork.Height());
    if (rect.right > rectWork.right)
        rect.OffsetRect(rectWork.right - rect.right, 0);
    if (rect.left < rectWork.left)
        rect.OffsetRect(rectWork.left - rect.left, 0);
    if (rect.bottom > rectWork.bottom)
        rect.OffsetRect(0, rectWork.bottom - rect.bottom);
    if (rect.top < rectWork.top)
        rect.OffsetRect(0, rectWork.top - rect.top);
    return rect;
}

namespace
{
BOOL IsTopLevel(CWnd& wnd)
{
    return wnd.GetSafeHwnd() != NULL && (wnd.GetStyle() & WS_CHILD) == 0;
}

// Work-area coordinates count from this corner: with a 40 pixel taskbar at the top of the screen
// it is 0, 40. If the query fails, both systems are taken as equal.
CPoint PrimaryWorkAreaOrigin()
{
    CRect work;
    if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0))
        return CPoint(0, 0);
    return work.TopLeft();
}
} // namespace

BOOL CQVTPDlgImpl::SavePlacement(LPCTSTR lpszSection)
{
    if (!m_bSavePlacement || !IsTopLevel(m_Dlg))
        return FALSE;
    CString strKey;
    if (!BuildPlacementKey(lpszSection, strKey))
        return FALSE;
    WINDOWPLACEMENT wp = {sizeof(WINDOWPLACEMENT)};
    if (!m_Dlg.GetWindowPlacement(&wp))
        return FALSE;
    CQVTPRegistryHolder holder;
    CQVTPRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(strKey))
        return FALSE;
    // Lets the same object restore its place again when its window is created anew.
    m_bPlacementRestored = FALSE;
    // The normal position is in work-area coordinates; the store keeps screen ones.
    CRect rect(wp.rcNormalPosition);
    // With the taskbar 40 pixels high at the top, a normal position with top 10 is stored as 50.
    rect.OffsetRect(PrimaryWorkAreaOrigin());
    const BOOL bRect = reg.WriteRect(_T("WindowRect"), rect);
    const BOOL bFlags = reg.WriteInt(_T("Flags"), (int)wp.flags);
    const BOOL bShow = reg.WriteInt(_T("ShowCmd"), (int)wp.showCmd);
    return bRect && bFlags && bShow;
}

BOOL CQVTPDlgImpl::ReadPlacement(LPCTSTR lpszSection)
{
    if (!m_bSavePlacement || m_bPlacementRestored || !IsTopLevel(m_Dlg))
        return FALSE;
    CString strKey;
    if (!BuildPlacementKey(lpszSection, strKey))
        return FALSE;
    // Starts from the window's present placement, so the fields not replaced below keep valid
    // values.
    WINDOWPLACEMENT wp = {sizeof(WINDOWPLACEMENT)};
    if (!m_Dlg.GetWindowPlacement(&wp))
        return FALSE;
    CQVTPRegistryHolder holder;
    CQVTPRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    CRect rect;
    int nFlags = 0, nShowCmd = SW_SHOWNORMAL;
    // All three values must be there; a partly written record is ignored.
    if (!reg.ReadRect(_T("WindowRect"), rect) || !reg.ReadInt(_T("Flags"), nFlags) ||
        !reg.ReadInt(_T("ShowCmd"), nShowCmd))
        return FALSE;

    // A damaged store must not give a giant, empty or minimised dialog. An empty or upside
    // down rectangle, one out of int range (its width would overflow) or one off every
    // monitor is refused whole: the dialog keeps its own place, size and state. Any other is
    // clamped to the work area of its monitor. Only the normal and the maximised state come
    // back.
    if (!CQVTPWorkspace::HasWindowSize(rect))
        return FALSE;
    // Returns NULL, not the nearest monitor, so a place on a monitor since removed is recognised.
    const HMONITOR hMonitor = ::MonitorFromRect(rect, MONITOR_DEFAULTTONULL);
    MONITORINFO mi = {sizeof(MONITORINFO)};
    if (hMonitor == NULL || !::GetMonitorInfo(hMonitor, &mi))
        return FALSE;
    const CRect work(mi.rcWork);
    CRect inter;
    if (!inter.IntersectRect(rect, work))
        return FALSE; // only on the taskbar's strip
    wp.rcNormalPosition = ClampToWorkArea(rect, work);
    // A dialog saved while minimised comes back in its normal state.
    wp.showCmd = nShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;

    BOOL bPlaced;
    if (m_Dlg.IsKindOf(RUNTIME_CLASS(CQVTPDialog)))
        bPlaced = static_cast<CQVTPDialog&>(m_Dlg).ApplyPlacement(&wp);
    else if (m_Dlg.IsKindOf(RUNTIME_CLASS(CQVTPPropertySheet)))
        bPlaced = static_cast<CQVTPPropertySheet&>(m_Dlg).ApplyPlacement(&wp);
    else
        bPlaced = PlaceWindow(wp);
    // Set only now, because PlaceWindow does nothing once the flag is TRUE.
    m_bPlacementRestored = bPlaced;
    return TRUE;
}

BOOL CQVTPDlgImpl::PlaceWindow(const WINDOWPLACEMENT& wp)
{
    if (m_bPlacementRestored)
        return TRUE;
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return FALSE;
    // SetWindowPos takes screen coordinates, which is what the store holds, and it does not show
    // the window early. The maximised state needs SetWindowPlacement, which sets the state
    // together with the normal rectangle.
    if (wp.showCmd == SW_SHOWNORMAL)
    {
        const CRect& r = reinterpret_cast<const CRect&>(wp.rcNormalPosition);
        ::SetWindowPos(hOwner, NULL, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOOWNERZORDER);
    }
    else
        ::SetWindowPlacement(hOwner, &wp);
    return TRUE;
}
