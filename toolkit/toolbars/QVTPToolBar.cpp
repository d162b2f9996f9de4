// The toolbar window: creation, loading from toolbar resources and image strips, and the
// operations on its list of buttons.
#include "QVTPToolBar.h"

#include <algorithm>

#include "QVTPCustomizeButton.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBarImages.h"
#include "QVTPToolbarDropTarget.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManager.h"

#include "QVTPToolbarsSupport.h"
#include "QVTPTooltipManager.h"

#include <afxcmn.h>
#include <commctrl.h>

// With VERSIONABLE_SCHEMA an archive written under another schema number reaches Serialize instead
// of being rejected while the object is read.
IMPLEMENT_SERIAL(CQVTPToolBar, CQVTPBaseToolBar, VERSIONABLE_SCHEMA | 1)

COLORREF CQVTPToolBar::s_clrTextHot = (COLORREF)-1;

BEGIN_MESSAGE_MAP(CQVTPToolBar, CQVTPControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_NCHITTEST()
ON_WM_NCCALCSIZE()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_SYSCOLORCHANGE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_WINDOWPOSCHANGING()
ON_WM_SETTINGCHANGE()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
ON_WM_SETCURSOR()
ON_WM_SHOWWINDOW()
ON_COMMAND_RANGE(16910, 16918, OnCustomizeCommand)
ON_REGISTERED_MESSAGE(QVTTOOLBAR_RESETRPROMPT, OnResetPrompt)
END_MESSAGE_MAP()

CQVTPToolBar::CQVTPToolBar() : m_pDropTarget(NULL)
{
    m_sizeMin = CSize(40, 16);
}

CQVTPToolBar::~CQVTPToolBar()
{
    // A bar deleted with its window still alive never sees its own WM_DESTROY: forget it
    // here, or the list of all toolbars keeps a dead pointer.
    CQVTPToolBarStatics& statics = Statics();
    if (statics.pSelectedToolbar == this)
        statics.pSelectedToolbar = NULL;
    if (statics.pHookLastBar == this)
        statics.pHookLastBar = NULL;
    // An Add or Remove Buttons list still open must not reach a bar that is gone.
    if (CQVTPCustomizeMenuButton::CurrentToolbar == this)
        CQVTPCustomizeMenuButton::CurrentToolbar = NULL;
    if (POSITION pos = statics.AllToolbars.Find(this))
        statics.AllToolbars.RemoveAt(pos);
    SetSiblingToolBar(NULL);
    // The two lists hold copies that belong to this bar alone. The live buttons go through
    // RemoveAllButtons instead, which also cancels each one and resets the tracked indexes and the
    // chevron pointer.
    DeleteButtons(m_OrigButtons);
    DeleteButtons(m_OrigResetButtons);
    RemoveAllButtons();
    delete m_pDropTarget;
}

COLORREF CQVTPToolBar::GetHotTextColor()
{
    // The value -1 means that no hot colour was set. The fallback is read on each call, so it
    // follows a later change of the global colours.
    return s_clrTextHot == (COLORREF)-1 ? qvtpGlobalData.ColorBtnText : s_clrTextHot;
}

// There are three cases: an existing chevron is changed in place, a missing one is added, and a
// FALSE bEnable removes it. m_pCustomizeBtn only points at a button that m_Buttons owns, so the
// two must change together.
void CQVTPToolBar::EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                         BOOL bQuickCustomize)
{
    m_bQuickCustomize = bQuickCustomize;
    CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeBtn);
    if (bEnable && pChevron != NULL)
    {
        // Only the command and text change.
        pChevron->SetCustomizeCommand((int)uiCustomizeCmd, strCustomizeText);
        if (GetSafeHwnd() != NULL)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        return;
    }
    if (bEnable)
    {
        // The chevron always ends the bar.
        CCustomizeButton chevron((int)uiCustomizeCmd, strCustomizeText);
        // The bar keeps a copy and the local chevron ends with this block, which is why the
        // pointer is fetched by index afterwards. A refused insertion leaves m_bHasCustomizeButton
        // as it was.
        const int iAt = InsertButtonCopy(chevron, -1);
        if (iAt < 0)
            return;
        m_pCustomizeBtn = GetButton(iAt);
    }
    else
    {
        if (m_pCustomizeBtn == NULL)
            return;
        // The list is changed directly because RemoveButton refuses to remove the chevron.
        if (POSITION pos = m_Buttons.Find(m_pCustomizeBtn))
            m_Buttons.RemoveAt(pos);
        m_pCustomizeBtn->OnCancelMode();
        delete m_pCustomizeBtn;
        m_pCustomizeBtn = NULL;
    }
    m_bHasCustomizeButton = bEnable;
    if (GetSafeHwnd() != NULL)
    {
        AdjustLayout();
        if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        {
            // Nothing moves or changes size here; SWP_FRAMECHANGED makes the window work out its
            // non-client area again before the new layout.
            pMiniFrame->SetWindowPos(NULL, 0, 0, 0, 0,
                                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            pMiniFrame->RecalcLayout();
        }
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

// ---- creation -------------------------------------------------------------------------------

BOOL CQVTPToolBar::CreateToolBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateToolBarEx(pParentWnd, 0x800 /* TBSTYLE_FLAT */, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CQVTPToolBar::CreateToolBarEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    // Each border is at least 1, so a rectangle of zeros still gives a margin of 1 on every side.
    SetBorders(std::max<int>(rcBorders.left, 1), std::max<int>(rcBorders.top, 1), std::max<int>(rcBorders.right, 1), std::max<int>(rcBorders.bottom, 1));
    dwStyle |= StyleGripper;
    // The masks 0x40FFFF and 0xFFBF0000 split the style without overlap: the low word and bit
    // 0x400000 go to the bar style, the other high bits to the window style. A new style bit lands
    // on one side only.
    DWORD dwBarStyle = dwStyle & 0x40FFFF;
    if (nID == AFX_IDW_TOOLBAR)
        dwBarStyle |= CBRS_HIDE_INPLACE;
    // Bit 0x2 is cleared last, so it is off even when dwCtrlStyle brings it in; of the constant
    // 0x4E, 0x4C remains.
    const DWORD dwWndStyle = ((dwStyle & 0xFFBF0000) | dwCtrlStyle | 0x4E) & ~(DWORD)0x2;
    // Create runs OnCreate and the first frame calculation before it returns, and both start from
    // a bar style of 0. This is why the frame is calculated once more after the real value is set.
    m_dwBarStyle = 0;
    if (!Create(EnsureWindowClass(_T("QVTPToolBar")), dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID, 0))
        return FALSE;
    // The window style bits the creation joined in are no bar style.
    m_dwBarStyle = dwBarStyle;
    // The borders and gripper follow the bar style, known only now.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

// Returning -1 makes the creation of the window fail. The base class must succeed first, because
// the steps after it use the window handle.
int CQVTPToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Images are mirrored when the frame lays out right to left.
    if (CFrameWnd* pFrame = GetTopFrame())
        CQVTPToolBarImages::SetRightToLeft((pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    // A pen object can take a new handle only after it has let go of the old one. On a pen without
    // a handle DeleteObject does nothing, so this also serves the first creation.
    m_penMarker.DeleteObject();
    m_penMarker.CreatePen(PS_SOLID, 1, qvtpGlobalData.ColorBarText);
    m_bRoundShape = CQVTPVisualManager::GetInstance()->IsToolbarRoundShape(this);
    UpdateRegion();
    CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_TOOLBAR);
    // Buttons are dropped on the bar only where OLE runs in this thread; the target is made
    // only then (the class library's drop target needs the threads library at once).
    if (AfxOleThreadInitialized())
    {
        // The target outlives the window and is deleted in the destructor, so a bar whose window
        // is created a second time registers the same one again.
        if (m_pDropTarget == NULL)
            m_pDropTarget = new CQVTPToolbarDropTarget(this);
        m_pDropTarget->Register(this);
    }
    // The bar joins the list as the last step, when its window is set up. GetCommandButtons walks
    // this list to find buttons across the bars.
    Statics().AllToolbars.AddTail(this);
    return 0;
}

// Only what depends on the window is undone here; the buttons stay with the object until its
// destructor. That destructor repeats the list removal for a bar that never got this message, and
// Find simply returns NULL when the bar is already out.
void CQVTPToolBar::OnDestroy()
{
    m_penMarker.DeleteObject();
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
    // The tools went with the tooltip control, so the count must start from 0 for a new one.
    m_nToolCount = 0;
    CQVTPControlBar::OnDestroy();
    CQVTPToolBarStatics& statics = Statics();
    if (statics.pSelectedToolbar == this)
        statics.pSelectedToolbar = NULL;
    // The context help hook goes on after a bar (a menu's) went from under the mouse.
    if (statics.pHookLastBar == this)
        statics.pHookLastBar = NULL;
    if (CQVTPCustomizeMenuButton::CurrentToolbar == this)
        CQVTPCustomizeMenuButton::CurrentToolbar = NULL;
    // An Add or Remove Buttons list still open must not reach a bar that is gone.
    if (CQVTPCustomizeMenuButton::CurrentToolbar == this)
        CQVTPCustomizeMenuButton::CurrentToolbar = NULL;
    if (POSITION pos = statics.AllToolbars.Find(this))
        statics.AllToolbars.RemoveAt(pos);
}

BOOL CQVTPToolBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE; // DoPaint paints the whole client area
}

// Every point counts as client area, the gripper and margins included, so the mouse there arrives
// as ordinary client messages and not as their non-client forms.
LRESULT CQVTPToolBar::OnNcHitTest(CPoint /*point*/)
{
    return HTCLIENT;
}

// ---- non-client area, drag and drop ---------------------------------------------------------

void CQVTPToolBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The window's own frame (a border style) first, then the bar's margins and gripper.
    CQVTPControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    // rgrc[0] comes in as the proposed window rectangle and goes out as the client area. Both
    // steps work on the same rectangle in turn, so their order decides which margin lies outside.
    m_Impl.CalcNcSize(lpncsp->rgrc[0]);
}

void CQVTPToolBar::EnableDocking(DWORD dwAlignment)
{
    m_dwEnabledAlignment = dwAlignment;
    m_dwControlBarStyle = BarCanFloat;
}

// ---- loading --------------------------------------------------------------------------------

BOOL CQVTPToolBar::LoadBitmapEx(const ImageIds& ids, BOOL bLocked)
{
    // The flag is set before any strip loads and stays set when one fails. It decides from then on
    // whether sizes and images come from this bar or from the shared statics.
    m_bLocked = bLocked;
    CQVTPToolBarStatics& s = Statics();
    struct Load
    {
        UINT uiResID;
        CQVTPToolBarImages* pStrip;
    };
    // The two tables pair the same ids with different strips. A locked bar fills strips of its
    // own, while the others share one set in the statics.
    const Load locked[] = {{ids.uiHotResID, &m_LockedImages},
                           {ids.uiColdResID, &m_LockedColdImages},
                           {ids.uiDisabledResID, &m_LockedDisabledImages},
                           {ids.uiLargeHotResID, &m_LockedLargeImages},
                           {ids.uiLargeColdResID, &m_LockedLargeColdImages},
                           {ids.uiLargeDisabledResID, &m_LockedLargeDisabledImages},
                           {ids.uiMenuResID, &m_LockedMenuImages},
                           {ids.uiMenuDisabledResID, &m_LockedDisabledMenuImages}};
    const Load shared[] = {{ids.uiHotResID, &s.Images},
                           {ids.uiColdResID, &s.ColdImages},
                           {ids.uiMenuResID, &s.MenuImages},
                           {ids.uiDisabledResID, &s.DisabledImages},
                           {ids.uiMenuDisabledResID, &s.DisabledMenuImages},
                           {ids.uiLargeHotResID, &s.LargeImages},
                           {ids.uiLargeColdResID, &s.LargeColdImages},
                           {ids.uiLargeDisabledResID, &s.LargeDisabledImages}};
    // The conditional yields an array that the loop can walk only because both tables have the
    // same length. An entry added to one needs its counterpart in the other, or this no longer
    // compiles.
    for (const Load& load : bLocked ? locked : shared)
    {
        // An id of 0 means that this kind of strip is not supplied. The first strip that fails
        // ends the loading, and those loaded before it stay loaded.
        if (load.uiResID == 0)
            continue;
        if (!load.pStrip->Load(load.uiResID, NULL, TRUE))
            return FALSE;
        // Several bars can place their pictures in the shared strip, so the bar notes where its
        // own begin. A locked bar leaves the offset alone.
        if (!bLocked && load.pStrip == &s.Images)
            m_iImagesOffset = s.Images.GetResourceOffset(load.uiResID);
    }
    return TRUE;
}

// uiResID names the toolbar resource with the button list. It is not put among the image ids here;
// LoadToolBarEx uses it for the hot strip when uiHotResID is 0.
BOOL CQVTPToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                               UINT uiMenuDisabledResID, UINT uiHotResID)
{
    ImageIds ids;
    ids.uiColdResID = uiColdResID;
    ids.uiHotResID = uiHotResID;
    ids.uiMenuResID = uiMenuResID;
    ids.uiDisabledResID = uiDisabledResID;
    ids.uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadToolBarEx(uiResID, ids, bLocked);
}

// Here uiResID is the hot image strip itself. No toolbar resource is read, so the buttons on the
// bar stay as they are.
BOOL CQVTPToolBar::LoadBitmapByIds(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                                   UINT uiDisabledResID, UINT uiMenuDisabledResID)
{
    ImageIds ids;
    ids.uiHotResID = uiResID;
    ids.uiColdResID = uiColdResID;
    ids.uiMenuResID = uiMenuResID;
    ids.uiDisabledResID = uiDisabledResID;
    ids.uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadBitmapEx(ids, bLocked);
}

// The steps depend on their order: the resource is checked, the sizes are set before the strips
// load, the strips give the image offset, and only then are the buttons built. Each failure before
// SetButtons leaves the present buttons in place.
BOOL CQVTPToolBar::LoadToolBarEx(UINT uiResID, const ImageIds& idsIn, BOOL bLocked)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRsrc = ::FindResource(hInst, MAKEINTRESOURCE(uiResID), MAKEINTRESOURCE(ToolbarResourceType));
    if (hRsrc == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const WORD* pData = hGlobal != NULL ? static_cast<const WORD*>(::LockResource(hGlobal)) : NULL;
    // Four words come first, with the image width, image height and item count in the second to
    // fourth, then one command id for each item. Five items therefore need (4 + 5) * 2 = 18 bytes.
    const DWORD cbData = ::SizeofResource(hInst, hRsrc);
    // The item count must fit the resource: it is read from the module, but a wrong count
    // would read past it.
    if (pData == NULL || cbData < 4 * sizeof(WORD) || cbData < (4 + (DWORD)pData[3]) * sizeof(WORD))
        return FALSE;

    const CSize sizeImage(pData[1], pData[2]);
    // A button is 6 pixels larger than its image each way, so a 16 by 15 image gives a button of
    // 22 by 21.
    CSize sizeButton(sizeImage.cx + 6, sizeImage.cy + 6);
    // The images are drawn at the screen scale, so the buttons grow with them; only a locked
    // bar may keep its images unscaled.
    const BOOL bExemptFromScale = bLocked && m_bLockedNoScale;
    if (!bExemptFromScale && qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.ImageScale != 1.0)
        sizeButton = Scaled(sizeButton, qvtpGlobalData.ImageScale);
    if (bLocked)
        SetLockedSizes(sizeButton, sizeImage, FALSE);
    else if (Statics().Images.GetScale() == 1.0)
        SetSizes(sizeButton, sizeImage);

    ImageIds ids = idsIn;
    // The toolbar resource and its bitmap usually share one id, so that id serves when no hot
    // strip is named.
    if (ids.uiHotResID == 0)
        ids.uiHotResID = uiResID;
    // A bar loaded again (back to its resource) keeps the images it has; a bar whose strips
    // do not load reports the failure instead of standing there without buttons.
    if (m_uiOriginalResID == 0 && !LoadBitmapEx(ids, bLocked))
        return FALSE;

    const int nCount = pData[3];
    CArray<UINT, UINT> arrIds;
    arrIds.SetSize(nCount);
    int iImage = m_iImagesOffset;
    for (int i = 0; i < nCount; i++)
    {
        arrIds[i] = pData[4 + i];
        // Id 0 is a separator and uses up no image. With an offset of 20 the ids 101, 0, 102 map
        // 101 to image 20 and 102 to image 21.
        if (!bLocked && arrIds[i] != 0)
            Statics().DefaultImages.SetAt(arrIds[i], iImage++);
    }
    // The id is stored first because SetButtons sends it along with its reset message. On failure
    // it goes back to 0, so that the next load reads the strips again.
    m_uiOriginalResID = uiResID;
    if (!SetButtons(nCount > 0 ? arrIds.GetData() : NULL, nCount, TRUE))
    {
        m_uiOriginalResID = 0;
        return FALSE;
    }
    return TRUE;
}

// ---- the button list ----------------------------------------------------------------------

CQVTPToolbarButton* CQVTPToolBar::CopyButton(const CQVTPToolbarButton& button)
{
    // The copy is made through the runtime class, so a derived button stays what it is. The class
    // must support dynamic creation; CreateObject returns NULL otherwise, and so does this method.
    // The caller owns the copy.
    CRuntimeClass* pClass = button.GetRuntimeClass();
    CObject* pObject = pClass != NULL ? pClass->CreateObject() : NULL;
    CQVTPToolbarButton* pCopy = DYNAMIC_DOWNCAST(CQVTPToolbarButton, pObject);
    if (pCopy == NULL)
    {
        delete pObject;
        return NULL;
    }
    pCopy->CopyFrom(button);
    return pCopy;
}

// The list holds CObject pointers, whose virtual destructor makes the delete reach the real button
// class.
void CQVTPToolBar::DeleteButtons(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// The bar is emptied and rebuilt from the ids, where 0 means a separator. With bRemapImages the
// images are numbered in the order of the commands; without it they come from the DefaultImages
// map.
BOOL CQVTPToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages)
{
    // The copy must be taken first, because RemoveAllButtons deletes the chevron and clears its
    // pointer. With that pointer NULL, the buttons inserted below go to the true end of the list.
    CQVTPToolbarButton* pChevronCopy = m_pCustomizeBtn != NULL ? CopyButton(*m_pCustomizeBtn) : NULL;
    RemoveAllButtons();
    DeleteButtons(m_OrigButtons);

    if (lpIDArray == NULL)
    {
        while (nIDCount-- > 0)
            InsertSeparator();
        delete pChevronCopy;
        return TRUE;
    }

    int iImage = m_iImagesOffset;
    for (int i = 0; i < nIDCount; i++)
    {
        const UINT uiCmd = lpIDArray[i];
        // The original list records each id that was asked for, including those that get no button
        // on the bar.
        m_OrigButtons.AddTail(new CQVTPToolbarButton(uiCmd, -1));
        if (uiCmd == 0)
        {
            // The result is ignored on purpose: a separator at the start of the bar is refused,
            // and the loop just goes on.
            InsertSeparator();
            continue;
        }
        if (bRemapImages)
        {
            CQVTPToolbarButton button(uiCmd, iImage, NULL, FALSE, m_bLocked);
            if (InsertButtonCopy(button) >= 0 && !m_bLocked)
                Statics().DefaultImages.SetAt(uiCmd, iImage);
            // The number moves on even when the button was refused, so the commands after it still
            // get their own pictures.
            iImage++;
        }
        else
        {
            int iDefault = -1;
            // A command without an entry in the map gets no button at all.
            if (Statics().DefaultImages.Lookup(uiCmd, iDefault))
                InsertButtonCopy(CQVTPToolbarButton(uiCmd, iDefault, NULL, FALSE, m_bLocked));
        }
    }

    if (pChevronCopy != NULL)
    {
        // The chevron goes straight to the tail, past the permission check in InsertButton.
        m_Buttons.AddTail(pChevronCopy);
        pChevronCopy->SetParentBar(this);
        m_pCustomizeBtn = pChevronCopy;
    }

    if (GetSafeHwnd() != NULL)
    {
        OnButtonsReset();
        static const UINT s_msgReset = ::RegisterWindowMessage(_T("QVTTOOLBAR_RESETTOOLBAR"));
        // The dock site gets the message if there is one, otherwise the parent window.
        CWnd* pTarget = GetDockSite() != NULL ? static_cast<CWnd*>(GetDockSite()) : GetParent();
        if (pTarget != NULL)
            pTarget->SendMessage(s_msgReset, (WPARAM)m_uiOriginalResID, 0);
        // SendMessage returns only after the receiver has finished, so the copies taken now
        // include whatever it changed on the bar. They record the state after the reset, while
        // m_OrigButtons keeps the bare ids.
        DeleteButtons(m_OrigResetButtons);
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPToolbarButton* pButton = DYNAMIC_DOWNCAST(CQVTPToolbarButton, m_Buttons.GetNext(pos));
            if (pButton != NULL)
                if (CQVTPToolbarButton* pCopy = CopyButton(*pButton))
                    m_OrigResetButtons.AddTail(pCopy);
        }
    }
    return TRUE;
}

// The bar owns the button only when the result is an index; on -1 it still belongs to the caller.
// Nothing is laid out or drawn here, so a caller that changes a visible bar must do that itself,
// as EnableCustomizeButton does.
int CQVTPToolBar::InsertButton(CQVTPToolbarButton* pButton, int iInsertAt)
{
    if (pButton == NULL || !IsCommandPermitted(pButton->m_nID))
        return -1;
    const int nCount = GetCount();
    // Valid places are -1 for the end and 0 up to the count.
    if (iInsertAt != -1 && (iInsertAt < 0 || iInsertAt > nCount))
        return -1;
    if (iInsertAt == -1 || iInsertAt == nCount)
    {
        // Appended buttons go before the chevron that ends the bar.
        if (m_pCustomizeBtn != NULL && !m_Buttons.IsEmpty() && m_Buttons.GetTail() == m_pCustomizeBtn)
        {
            m_Buttons.InsertBefore(m_Buttons.GetTailPosition(), pButton);
            // With five buttons, the chevron at index 4, the new one takes index 4 and the chevron
            // moves to 5.
            iInsertAt = nCount - 1;
        }
        else
        {
            m_Buttons.AddTail(pButton);
            iInsertAt = nCount;
        }
    }
    else
        m_Buttons.InsertBefore(m_Buttons.FindIndex(iInsertAt), pButton);
    pButton->SetParentBar(this);
    return iInsertAt;
}

// The caller keeps its own button in every case, and a copy that the bar refuses is deleted here.
int CQVTPToolBar::InsertButtonCopy(const CQVTPToolbarButton& button, int iInsertAt)
{
    CQVTPToolbarButton* pCopy = CopyButton(button);
    if (pCopy == NULL)
        return -1;
    const int iIndex = InsertButton(pCopy, iInsertAt);
    if (iIndex < 0)
        delete pCopy;
    return iIndex;
}

int CQVTPToolBar::InsertSeparator(int iInsertAt)
{
    // A bar neither starts with a separator nor is only one.
    if (m_Buttons.IsEmpty() || iInsertAt == 0)
        return -1;
    CQVTPToolbarButton* pSeparator = new CQVTPToolbarButton;
    pSeparator->m_nStyle = CQVTPToolbarButton::StyleSeparator;
    const int iIndex = InsertButton(pSeparator, iInsertAt);
    if (iIndex < 0)
        delete pSeparator;
    return iIndex;
}

// The chevron cannot be removed this way. One call may remove more than one button, because
// separators left without purpose go too, so a caller must not count on the total falling by
// exactly one.
BOOL CQVTPToolBar::RemoveButton(int iIndex)
{
    POSITION pos = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : NULL;
    if (pos == NULL)
        return FALSE;
    CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetAt(pos));
    if (pButton == m_pCustomizeBtn)
        return FALSE;
    m_Buttons.RemoveAt(pos);
    pButton->OnCancelMode();
    delete pButton;

    // After button 2 is removed, a tracked 2 becomes -1, a 5 becomes 4 and a 1 stays.
    auto follow = [iIndex](int& iTracked) {
        if (iTracked == iIndex)
            iTracked = -1;
        else if (iTracked > iIndex)
            iTracked--;
    };
    follow(m_iSelected);
    follow(m_iPressed);
    // The new value is worked out in a local copy, so that SetHighlightedButton still finds the
    // old index in the field when the change is passed to it.
    int iHighlighted = m_iHighlighted;
    follow(iHighlighted);
    if (iHighlighted != m_iHighlighted)
    {
        m_iHotRequest = -1;
        SetHighlightedButton(iHighlighted);
    }

    // No separator may end the bar (before the chevron) ... The last place is read again after
    // each removal: removing a separator tidies the end as well, and may take more than one.
    for (;;)
    {
        // With six buttons including the chevron, this gives 6 - 1 - 1 = 4, the last one before
        // the chevron. Index 0 is left alone by the test below.
        const int iLast = GetCount() - (m_pCustomizeBtn != NULL ? 1 : 0) - 1;
        CQVTPToolbarButton* pLast = iLast > 0 ? GetButton(iLast) : NULL;
        if (pLast == NULL || (pLast->m_nStyle & CQVTPToolbarButton::StyleSeparator) == 0)
            break;
        RemoveButton(iLast);
    }
    // ... nor stand next to another one where the button was.
    CQVTPToolbarButton* pBefore = GetButton(iIndex - 1);
    // GetButton returns NULL for -1 and past the end, so removal at either end needs no case of
    // its own. When B goes from A, separator, B, separator, C, the separators meet at 1 and 2, and
    // the one at 2 is removed.
    CQVTPToolbarButton* pAt = GetButton(iIndex);
    if (pBefore != NULL && pAt != NULL && pAt != m_pCustomizeBtn &&
        (pBefore->m_nStyle & CQVTPToolbarButton::StyleSeparator) != 0 &&
        (pAt->m_nStyle & CQVTPToolbarButton::StyleSeparator) != 0)
        RemoveButton(iIndex);
    BuildMnemonicMap();
    return TRUE;
}

void CQVTPToolBar::RemoveAllButtons()
{
    // The indexes are cleared before the first delete, so none of them can point at a button that
    // is going away.
    m_iPressed = m_iHighlighted = m_iSelected = -1;
    while (!m_Buttons.IsEmpty())
    {
        // Each button leaves the list before it is cancelled, so code that OnCancelMode reaches no
        // longer finds it on the bar.
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.RemoveHead());
        pButton->OnCancelMode();
        delete pButton;
    }
    m_pCustomizeBtn = NULL;
}

// A negative index or one past the end gives NULL. FindIndex walks the list from its head, so the
// loops in this class go by position and not by index. The unchecked cast relies on m_Buttons
// holding toolbar buttons only.
CQVTPToolbarButton* CQVTPToolBar::GetButton(int iIndex) const
{
    POSITION pos = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : NULL;
    return pos != NULL ? static_cast<CQVTPToolbarButton*>(m_Buttons.GetAt(pos)) : NULL;
}

// To find the next button with the same command, pass the last result plus one.
int CQVTPToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        const CQVTPToolbarButton* pButton = static_cast<const CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (i >= iIndexFirst && pButton->m_nID == nIDFind)
            return i;
    }
    return -1;
}

// The pointers themselves are compared, so a copy of a button on the bar gives -1.
int CQVTPToolBar::ButtonToIndex(const CQVTPToolbarButton* pButton) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
        if (m_Buttons.GetNext(pos) == pButton)
            return i;
    return -1;
}

UINT CQVTPToolBar::GetButtonStyle(int nIndex) const
{
    const CQVTPToolbarButton* pButton = GetButton(nIndex);
    return pButton != NULL ? pButton->m_nStyle : 0;
}

// A NULL text empties the caption. The bar is neither laid out nor redrawn here.
BOOL CQVTPToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    CQVTPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL)
        return FALSE;
    pButton->m_strText = lpszText != NULL ? lpszText : _T("");
    return TRUE;
}

void CQVTPToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CQVTPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL || pButton->m_nStyle == nStyle)
        return;
    const BOOL bWasPressed = (pButton->m_nStyle & CQVTPToolbarButton::StylePressed) != 0;
    // A disabled button cannot stay pressed, so the pressed bit is dropped before the style is
    // set.
    if (nStyle & CQVTPToolbarButton::StyleDisabled)
        nStyle &= ~(UINT)CQVTPToolbarButton::StylePressed;
    pButton->SetStyle(nStyle);
    const BOOL bPressed = (nStyle & CQVTPToolbarButton::StylePressed) != 0;
    // A button that was pressed and still is gets no redraw; each other change of style
    // invalidates its rectangle.
    if (!(bWasPressed && bPressed) && GetSafeHwnd() != NULL)
        InvalidateRect(pButton->GetInvalidateRect());
}

void CQVTPToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const CQVTPToolbarButton* pButton = GetButton(nIndex);
    *lpRect = pButton != NULL ? pButton->m_rect : CRect(0, 0, 0, 0);
}

void CQVTPToolBar::GetInvalidateItemRect(int nIndex, LPRECT lpRect) const
{
    const CQVTPToolbarButton* pButton = GetButton(nIndex);
    *lpRect = pButton != NULL ? pButton->GetInvalidateRect() : CRect(0, 0, 0, 0);
}

BOOL CQVTPToolBar::SetButtonTextAndMode(int nIndex, LPCTSTR lpszText, BOOL bShowText, BOOL bShowImage)
{
    CQVTPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL)
        return FALSE;
    // With a NULL text the caption comes from the command's string resource, and the old one stays
    // if that gives nothing. When the text is to be hidden, the stored caption is left alone for
    // later.
    if (bShowText)
    {
        if (lpszText != NULL)
            pButton->m_strText = lpszText;
        else
            SetButtonTextFromResource(pButton);
    }
    pButton->m_bText = bShowText;
    pButton->m_bImage = bShowImage;
    return TRUE;
}

// The first open menu button in bar order wins. The index is optional and is set to -1 when no
// menu is open.
CQVTPToolbarMenuButton* CQVTPToolBar::GetDroppedDownMenu(int* pIndex) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, m_Buttons.GetNext(pos));
        if (pMenuButton != NULL && pMenuButton->IsDroppedDown())
        {
            if (pIndex != NULL)
                *pIndex = i;
            return pMenuButton;
        }
    }
    if (pIndex != NULL)
        *pIndex = -1;
    return NULL;
}

void CQVTPToolBar::NotifyButtonsFontChanged()
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos))->OnGlobalFontChanged();
}

int CQVTPToolBar::CountVisibleButtons() const
{
    int n = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        if (static_cast<const CQVTPToolbarButton*>(m_Buttons.GetNext(pos))->IsShownOnBar())
            n++;
    return n;
}

int CQVTPToolBar::HitTest(CPoint point)
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        const CQVTPToolbarButton* pButton = static_cast<const CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        // A separator ends the search with -1, as empty space does. The index counts the hidden
        // buttons passed on the way, so it can go straight to GetButton.
        if (pButton->IsVisible() && !pButton->m_bIsHidden && pButton->m_rect.PtInRect(point))
            return (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) ? -1 : i;
    }
    return -1;
}

// A pressed button takes the highlight from the others: with 3 pressed and 5 under the highlight,
// only 3 counts. In menu mode the pressed button plays no part, and while customizing an unlocked
// bar shows no highlight.
BOOL CQVTPToolBar::IsButtonHighlighted(int iButton) const
{
    if (IsCustomizeMode() && !m_bLocked)
        return FALSE;
    if (m_bMenuMode)
        return iButton == m_iHighlighted;
    if (iButton != m_iHighlighted && iButton != m_iPressed)
        return FALSE;
    return m_iPressed == -1 || iButton == m_iPressed;
}

// ---- sizes ----------------------------------------------------------------------------------

CSize CQVTPToolBar::GetButtonSize() const
{
    const CQVTPToolBarStatics& s = Statics();
    // The size comes from one of four places, by whether the bar is locked and whether it follows
    // the large icon setting. The extra border of the visual manager is added for the toolbar
    // style only, and GetImageSize leaves it out.
    CSize size = m_bLocked ? (m_bFollowsLargeIcons ? m_sizeLockedCurButton : m_sizeLockedButton)
                           : (m_bFollowsLargeIcons ? s.CurButtonSize : s.ButtonSize);
    if (IsToolbarStyle())
    {
        CSize sizeExtra;
        size += CQVTPVisualManager::GetInstance()->GetButtonExtraBorder(sizeExtra);
    }
    return size;
}

CSize CQVTPToolBar::GetImageSize() const
{
    const CQVTPToolBarStatics& s = Statics();
    return m_bLocked ? (m_bFollowsLargeIcons ? m_sizeLockedCurImage : m_sizeLockedImage)
                     : (m_bFollowsLargeIcons ? s.CurImageSize : s.ImageSize);
}

void CQVTPToolBar::SetLockedSizes(CSize sizeButton, CSize sizeImage, BOOL bDontScale)
{
    const CQVTPToolBarStatics& s = Statics();
    m_bLockedNoScale = bDontScale;
    // Normal and current size start out equal, and the current one changes below only while large
    // icons are on. The large strips get the scaled image size in both cases, so they are ready if
    // the setting is turned on.
    m_sizeLockedButton = m_sizeLockedCurButton = sizeButton;
    m_sizeLockedImage = m_sizeLockedCurImage = sizeImage;
    for (CQVTPToolBarImages* pStrip : {&m_LockedImages, &m_LockedColdImages, &m_LockedDisabledImages,
                                       &m_LockedMenuImages, &m_LockedDisabledMenuImages})
        pStrip->SetImageSize(sizeImage);
    for (CQVTPToolBarImages* pStrip : {&m_LockedLargeImages, &m_LockedLargeColdImages, &m_LockedLargeDisabledImages})
        pStrip->SetImageSize(Scaled(sizeImage, s.LargeIconScale));
    if (s.LargeIcons)
    {
        m_sizeLockedCurButton = Scaled(sizeButton, s.LargeIconScale);
        m_sizeLockedCurImage = Scaled(sizeImage, s.LargeIconScale);
    }
}

// ---- shown buttons, commands, texts ---------------------------------------------------------

CQVTPToolbarButton* CQVTPToolBar::GetVisibleButton(int nOrdinal) const
{
    // Ordinals start at 1 and count the shown buttons only. On a bar with A, a hidden B and C,
    // ordinal 2 is C.
    int n = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->IsShownOnBar() && ++n == nOrdinal)
            return pButton;
    }
    return NULL;
}

// This is the reverse of GetVisibleButton: the index counts hidden buttons, the result does not.
// In the same bar index 2 gives ordinal 2, and the hidden index 1 gives 0, which no shown button
// has.
int CQVTPToolBar::GetVisibleOrdinal(int iIndex) const
{
    const CQVTPToolbarButton* pTarget = GetButton(iIndex);
    if (pTarget == NULL || !pTarget->IsShownOnBar())
        return 0;
    int n = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* pButton = static_cast<const CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->IsShownOnBar())
            n++;
        if (pButton == pTarget)
            return n;
    }
    return 0;
}

// The list is filled with borrowed pointers that still belong to their bars. The caller must not
// delete them, nor keep them past a change to any of those bars.
int CQVTPToolBar::GetCommandButtons(UINT uiCmd, CObList& listButtons)
{
    listButtons.RemoveAll();
    if (uiCmd == 0)
        return 0;
    CObList& bars = GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, bars.GetNext(pos));
        // A bar object without a live window is passed over.
        if (pBar == NULL || !::IsWindow(pBar->GetSafeHwnd()))
            continue;
        for (POSITION posButton = pBar->m_Buttons.GetHeadPosition(); posButton != NULL;)
        {
            CObject* pButton = pBar->m_Buttons.GetNext(posButton);
            if (static_cast<CQVTPToolbarButton*>(pButton)->m_nID == uiCmd)
                listButtons.AddTail(pButton);
        }
    }
    return (int)listButtons.GetCount();
}

// The caption is the part after the first newline, up to the next one: "Open a document\nOpen"
// gives "Open". In each case that returns FALSE the button keeps the text it has.
BOOL CQVTPToolBar::SetButtonTextFromResource(CQVTPToolbarButton* pButton)
{
    if (pButton == NULL || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
        return FALSE;
    TCHAR szBuf[257] = {0};
    if (::LoadString(AfxGetResourceHandle(), pButton->m_nID, szBuf, 256) == 0)
        return FALSE;
    const CString strRes(szBuf);
    const int iNewline = strRes.Find(_T('\n'));
    if (iNewline < 0)
        return FALSE;
    const CString strText = strRes.Mid(iNewline + 1).SpanExcluding(_T("\n"));
    if (strText.IsEmpty())
        return FALSE;
    pButton->m_strText = strText;
    return TRUE;
}

// ---- images and the theme -------------------------------------------------------------------

void CQVTPToolBar::ResetAllImages()
{
    // A locked bar draws from its own strips, so a change to the shared images does not concern
    // its buttons.
    if (m_bLocked)
        return;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos))->ResetImage();
    if (IsFloating())
        AdjustLayout();
}

void CQVTPToolBar::ReloadAllImages()
{
    // The shared strips are reloaded along with this bar's own, so a call on one bar also renews
    // the pictures that other bars draw from.
    CQVTPToolBarStatics& s = Statics();
    for (CQVTPToolBarImages* pStrip :
         {&s.Images, &s.ColdImages, &s.DisabledImages, &m_LockedImages, &m_LockedColdImages, &s.MenuImages,
          &s.DisabledMenuImages, &m_LockedMenuImages, &m_LockedDisabledImages, &m_LockedDisabledMenuImages,
          &s.LargeImages, &s.LargeColdImages, &s.LargeDisabledImages, &m_LockedLargeImages, &m_LockedLargeColdImages,
          &m_LockedLargeDisabledImages})
        pStrip->ReloadFromSources();
}

void CQVTPToolBar::OnVisualManagerChanged()
{
    // The shape flag is read again before UpdateRegion, in the same order as in OnCreate.
    m_bRoundShape = CQVTPVisualManager::GetInstance()->IsToolbarRoundShape(this);
    UpdateRegion();
    if (!m_bLocked && !IsTabbed() && GetSafeHwnd() != NULL)
        UpdateSizeToLayout(TRUE);
    ReloadAllImages();
    m_penMarker.DeleteObject();
    m_penMarker.CreatePen(PS_SOLID, 1, qvtpGlobalData.ColorBarText);
}

CFrameWnd* CQVTPToolBar::GetTopFrame() const
{
    // While an object is active in place, its frame counts.
    CWinThread* pThread = AfxGetThread();
    // Three sources are tried in turn: the frame of an object active in place, the dock site's
    // top-level frame, and this window's own. The result is NULL for a bar with neither a dock
    // site nor a window, so callers test it.
    if (pThread != NULL && pThread->m_pActiveWnd != NULL && pThread->m_pActiveWnd->GetSafeHwnd() != NULL &&
        pThread->m_pActiveWnd->IsKindOf(RUNTIME_CLASS(COleIPFrameWnd)))
        return static_cast<CFrameWnd*>(pThread->m_pActiveWnd);
    if (CFrameWnd* pDockSite = GetDockSite())
        return pDockSite->GetTopLevelFrame() != NULL ? pDockSite->GetTopLevelFrame() : pDockSite;
    return GetSafeHwnd() != NULL ? GetTopLevelFrame() : NULL;
}

BOOL CQVTPToolBar::IsUserDefined() const
{
    CFrameWnd* pFrame = GetTopFrame();
    const CQVTPFrameImpl* pImpl = NULL;
    if (CQVTPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pFrame))
        pImpl = &pMDIFrame->m_Impl;
    else if (CQVTPFrameWnd* pMainFrame = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pFrame))
        pImpl = &pMainFrame->m_Impl;
    // A first id of -1 means that the frame set no range for user toolbars. Otherwise both ends of
    // the range count as user-defined.
    if (pImpl == NULL || pImpl->m_uiUserToolbarFirst == (UINT)-1)
        return FALSE;
    const UINT uiID = GetDlgCtrlID();
    return uiID >= pImpl->m_uiUserToolbarFirst && uiID <= pImpl->m_uiUserToolbarLast;
}

HBRUSH CQVTPToolBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base class runs first in every case, so there is always a brush to fall back on: for
    // windows that belong to no button, and for a button that returns NULL.
    HBRUSH hbrDefault = CQVTPControlBar::OnCtlColor(pDC, pWnd, nCtlColor);
    const BOOL bCustomizing = IsCustomizeMode() && !m_bLocked;
    if (pWnd == NULL || (!CQVTPVisualManager::GetInstance()->IsToolbarCtlColorThemed() && !bCustomizing))
        return hbrDefault;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->IsOwnerOf(pWnd->GetSafeHwnd()))
        {
            HBRUSH hbr = pButton->OnControlColor(pDC, nCtlColor);
            return hbr != NULL ? hbr : hbrDefault;
        }
    }
    return hbrDefault;
}

void CQVTPToolBar::OnSysColorChange()
{
    CQVTPControlBar::OnSysColorChange();
    // The order matters: the colours are read again first, then the visual manager and the images
    // are brought up to date, and the redraw comes last so that it shows the new state.
    qvtpGlobalData.ReloadSysColors();
    CQVTPVisualManager::GetInstance()->OnUpdateSystemColors();
    ReloadAllImages();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

// ---- the toolbar-control messages -----------------------------------------------------------

LRESULT CQVTPToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case TB_GETBUTTON:
    {
        const CQVTPToolbarButton* pButton = GetButton((int)wParam);
        TBBUTTON* pInfo = reinterpret_cast<TBBUTTON*>(lParam);
        if (pButton == NULL || pInfo == NULL)
            return FALSE;
        *pInfo = TBBUTTON();
        // The low byte of the style becomes fsStyle and bits 16 to 23 become fsState, so
        // 0x00040001 gives style 1 and state 4.
        pInfo->fsStyle = (BYTE)(pButton->m_nStyle & 0xFF);
        pInfo->fsState = (BYTE)((pButton->m_nStyle >> 16) & 0xFF);
        pInfo->idCommand = (int)pButton->m_nID;
        return TRUE;
    }
    case TB_BUTTONCOUNT:
        return GetCount();
    case WM_NCPAINT:
        // The margins and gripper are drawn here in full, and the message is not passed to the
        // base class.
        m_Impl.DrawNcArea((HRGN)wParam);
        return 0;
    default:
        // The test against 0 keeps WM_NULL, whose number is 0, from matching an id that has no
        // value yet.
        if (message == QVTM_ONSETCONTROLAERO && message != 0)
        {
            // The bar's on-glass flag (the control bar's, which the window base's handler
            // does not reach); the buttons' controls follow it.
            CQVTPControlBar::WindowProc(message, wParam, lParam);
            CQVTPBaseControlBar::m_bOnGlass = (BOOL)wParam;
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
                static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos))->SetOnGlass(m_bOnGlass);
            return 0;
        }
        if (message == QVTM_UPDATETOOLTIPS && message != 0)
        {
            // The toolbars' tooltip settings changed: a new control, the tools again.
            if ((wParam & QVTP_TOOLTIP_TYPE_TOOLBAR) != 0)
            {
                CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
                // The new control has no tools yet, so the count must be 0 before UpdateTooltips
                // adds them.
                m_nToolCount = 0;
                CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_TOOLBAR);
                UpdateTooltips();
            }
            return 0;
        }
        break;
    case WM_HELPHITTEST:
    {
        // The help id of the button under the point: system commands by their own range.
        SendMessage(WM_CANCELMODE);
        // A miss and a separator both give -1 from HitTest, which GetButton turns into NULL, so
        // one test covers both.
        CQVTPToolbarButton* pButton = GetButton(HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))));
        if (pButton == NULL)
        {
            ::MessageBeep((UINT)-1);
            return -1;
        }
        // A button that opens a menu opens it: the mode goes on into the menu's rows.
        if (pButton->OnMenuActivate())
            return -1;
        // System command ids lie 16 apart, hence the shift by 4: 0xF060 gives 6, which is added to
        // the two base values. Other buttons get their id from GetButtonHelpId.
        const LRESULT nHelpId = pButton->m_nID >= 0xF000 && pButton->m_nID <= 0xF1EF
                                    ? HID_BASE_COMMAND + ((pButton->m_nID - 0xF000) >> 4) + AFX_IDS_SCFIRST
                                    : GetButtonHelpId(pButton, lParam);
        // The mode ends: every bar is cancelled, and a menu open from one closes with this
        // bar when it is the menu's (the bar is gone then; only the answer is left).
        if (nHelpId > 0)
            InstallMouseHook(FALSE);
        return nHelpId;
    }
    case TB_GETITEMRECT:
        if (lParam == 0)
            return FALSE;
        GetItemRect((int)wParam, reinterpret_cast<LPRECT>(lParam));
        return TRUE;
    case TB_GETBUTTONTEXTW:
    {
        // wParam is a command id here and not an index, and the first button with that command
        // answers. With an lParam of 0 only the length is returned, without the terminator; an
        // unknown command gives 0.
        const CQVTPToolbarButton* pButton = GetButton(CommandToIndex((UINT)wParam));
        const CString strText = pButton != NULL ? pButton->m_strText : CString();
        if (lParam != 0)
            lstrcpyW(reinterpret_cast<LPWSTR>(lParam), strText);
        return strText.GetLength();
    }
    }
    return CQVTPControlBar::WindowProc(message, wParam, lParam);
}

LRESULT CQVTPToolBar::GetButtonHelpId(const CQVTPToolbarButton* /*pButton*/, LPARAM lParamPoint)
{
    // The base class is called directly. Sending the message to this window would come back to the
    // WM_HELPHITTEST case above and never end.
    return CQVTPControlBar::WindowProc(WM_HELPHITTEST, 0, lParamPoint);
}
