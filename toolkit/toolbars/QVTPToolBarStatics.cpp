// The toolbars' process-wide state and the process-wide operations on it.
#include "QVTPToolBar.h"

#include "QVTPGlobalData.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPUserToolsManager.h"

// Brings the shared state back to its starting values. The list of toolbars is emptied without
// deleting the bars, and the image strips are reset in place.
void CQVTPToolBarStatics::Reset()
{
    AllToolbars.RemoveAll();
    for (CQVTPToolBarImages* pStrip : {&Images, &ColdImages, &MenuImages, &DisabledImages, &DisabledMenuImages,
                                       &LargeImages, &LargeColdImages, &LargeDisabledImages})
        pStrip->ResetStrip();
    // Only the pointer is cleared; the strip it named is not deleted here.
    pUserImages = NULL;
    DefaultImages.RemoveAll();
    BasicCommands.RemoveAll();
    NonPermittedCommands.RemoveAll();
    CommandUsage.ClearCounts();
    ButtonSize = CurButtonSize = CSize(23, 22);
    ImageSize = CurImageSize = CSize(16, 15);
    // A width of -1 marks a menu size as unset; the menu size getters then fall back to the
    // toolbar sizes.
    MenuButtonSize = MenuImageSize = CSize(-1, -1);
    LargeIconScale = 2.0;
    TextColor = (COLORREF)-1;
    ShowTooltips = TRUE;
    ShowShortcutKeys = TRUE;
    LargeIcons = FALSE;
    MenuAnimation = 0;
    RecentlyUsedMenus = TRUE;
    MenuShadows = TRUE;
    ShowAllMenusAfterDelay = TRUE;
    CustomizeMode = FALSE;
    AltCustomizing = FALSE;
    pSelectedToolbar = NULL;
    hMouseHook = NULL;
    pHookLastBar = NULL;
}

CQVTPToolBarStatics& CQVTPToolBar::Statics()
{
    // Built on the first call, so a static initialiser, such as the one that binds
    // s_bCustomizeMode below, can use it whatever order the source files are initialised in.
    static CQVTPToolBarStatics s_statics;
    return s_statics;
}

// An alias, not a copy: a write through either name changes the same flag.
BOOL& CQVTPToolBar::s_bCustomizeMode = CQVTPToolBar::Statics().CustomizeMode;

CObList& CQVTPToolBar::GetAllToolbars()
{
    return Statics().AllToolbars;
}

void CQVTPToolBar::AddBasicCommand(UINT uiCmd)
{
    if (Statics().BasicCommands.Find(uiCmd) == NULL)
        Statics().BasicCommands.AddTail(uiCmd);
}

CSize CQVTPToolBar::GetMenuImageSize()
{
    const CQVTPToolBarStatics& s = Statics();
    // Only cx is tested, so a size with cx -1 counts as unset whatever its cy. The scale below
    // applies to either choice, while GetMenuButtonSize returns its size unscaled.
    CSize size = s.MenuImageSize.cx == -1 ? s.ImageSize : s.MenuImageSize;
    const double dScale = ActiveImageScale();
    if (dScale != 1.0)
        size = Scaled(size, dScale);
    return size;
}

CSize CQVTPToolBar::GetMenuButtonSize()
{
    const CQVTPToolBarStatics& s = Statics();
    return s.MenuButtonSize.cx == -1 ? s.ButtonSize : s.MenuButtonSize;
}

void CQVTPToolBar::SetMenuSizes(SIZE sizeButton, SIZE sizeImage)
{
    Statics().MenuButtonSize = sizeButton;
    Statics().MenuImageSize = sizeImage;
}

// Stores the base sizes and derives the others from them. The current sizes follow the LargeIcons
// switch, but the large strips take the scaled size in both modes, because SetLargeIcons does not
// resize strips. No toolbar is laid out here.
void CQVTPToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    CQVTPToolBarStatics& s = Statics();
    s.ButtonSize = sizeButton;
    s.ImageSize = sizeImage;
    s.CurButtonSize = s.LargeIcons ? Scaled(s.ButtonSize, s.LargeIconScale) : s.ButtonSize;
    s.CurImageSize = s.LargeIcons ? Scaled(s.ImageSize, s.LargeIconScale) : s.ImageSize;
    for (CQVTPToolBarImages* pStrip : {&s.Images, &s.ColdImages, &s.DisabledImages})
        pStrip->SetImageSize(s.ImageSize);
    const CSize sizeLarge = Scaled(s.ImageSize, s.LargeIconScale);
    for (CQVTPToolBarImages* pStrip : {&s.LargeImages, &s.LargeColdImages, &s.LargeDisabledImages})
        pStrip->SetImageSize(sizeLarge);
    // User images loaded from a resource follow the screen scale, else the image size.
    if (s.pUserImages != NULL && !s.pUserImages->IsFromFile())
    {
        const double dScale = ActiveImageScale();
        if (dScale != 1.0)
            s.pUserImages->ResampleStrip(dScale);
        else
            s.pUserImages->SetImageSize(s.ImageSize);
    }
}

void CQVTPToolBar::SetLargeIcons(BOOL bLargeIcons)
{
    CQVTPToolBarStatics& s = Statics();
    s.LargeIcons = bLargeIcons;
    // Computed from the base size and not from the current one, so calling this twice with TRUE
    // does not enlarge twice.
    s.CurButtonSize = bLargeIcons ? Scaled(s.ButtonSize, s.LargeIconScale) : s.ButtonSize;
    s.CurImageSize = bLargeIcons ? Scaled(s.ImageSize, s.LargeIconScale) : s.ImageSize;
    for (POSITION pos = s.AllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, s.AllToolbars.GetNext(pos));
        // A listed bar without a window is passed over.
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
            pBar->AdjustLayout();
    }
}

// Takes a strip with at least one image. A strip of another image size is refused unless bAdjust
// is set, and then the caller's own strip is resized. The pointer is kept as it is, so the strip
// must outlive its use here.
BOOL CQVTPToolBar::SetUserImages(CQVTPToolBarImages* pUserImages, BOOL bAdjust)
{
    if (pUserImages == NULL || pUserImages->GetCount() <= 0)
        return FALSE;
    const CSize sizeImage = Statics().ImageSize;
    if (pUserImages->GetImageSize() != sizeImage)
    {
        if (!bAdjust)
            return FALSE;
        pUserImages->SetImageSize(sizeImage);
    }
    Statics().pUserImages = pUserImages;
    return TRUE;
}

CQVTPToolBarImages* CQVTPToolBar::GetUserImages()
{
    return Statics().pUserImages;
}

COLORREF CQVTPToolBar::GetDefaultTextColor()
{
    const COLORREF clr = Statics().TextColor;
    // The value -1 means that no colour was set; the global colour is then read at each call, so a
    // change there shows up.
    return clr == (COLORREF)-1 ? qvtpGlobalData.ColorBtnText : clr;
}

void CQVTPToolBar::CleanUpImages()
{
    CQVTPToolBarStatics& s = Statics();
    for (CQVTPToolBarImages* pStrip : {&s.Images, &s.ColdImages, &s.MenuImages, &s.DisabledImages,
                                       &s.DisabledMenuImages, &s.LargeImages, &s.LargeColdImages,
                                       &s.LargeDisabledImages})
        pStrip->ResetStrip();
    // The map from commands to image indexes goes together with the strips, or its indexes would
    // point at images that are gone.
    s.DefaultImages.RemoveAll();
    s.CommandUsage.ClearCounts();
    CQVTPToolBarImages::FreeSharedResources();
}

int CQVTPToolBar::GetDefaultImage(UINT uiCmd)
{
    // Stays -1 for a command without a default image; ResetImage takes a negative index as "none".
    int iImage = -1;
    Statics().DefaultImages.Lookup(uiCmd, iImage);
    return iImage;
}

BOOL CQVTPToolBar::IsStandardCommand(UINT uiCmd)
{
    // The ranges include both ends: 0xE11F matches and 0xE120 does not. The last test starts at
    // 0xFF00.
    if ((uiCmd >= 0xE110 && uiCmd <= 0xE11F) || (uiCmd >= 0xE210 && uiCmd <= 0xE21F) ||
        (uiCmd >= 0xF000 && uiCmd <= 0xF1EF) || uiCmd > 0xFEFF)
        return TRUE;
    return g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->GetToolsEntryCmd() == uiCmd;
}
