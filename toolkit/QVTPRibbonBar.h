// The ribbon bar and its application button. Declared with what the theme switch sets and
// the theme painters read; the ribbon component completes them.
#pragma once

#include <afxcoll.h>

#include "QVTPControlBar.h"
#include "QVTPRibbonCustomizationData.h"

class CQVTPBaseRibbonElement;

class CQVTPRibbonMainButton
{
public:
    void SetButtonText(LPCTSTR lpszText) { m_strText = lpszText != NULL ? lpszText : _T(""); }
    const CString& GetButtonText() const { return m_strText; }

private:
    CString m_strText;
};

class CQVTPRibbonBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPRibbonBar)
public:
    CQVTPRibbonBar() {}

    void SetNewLook(BOOL bForce = TRUE, BOOL bRedraw = TRUE);
    BOOL IsNewLookForced() const { return m_bForceNewLook; }
    void EnableMinimizeButton(BOOL bEnable = TRUE, BOOL bRedraw = TRUE);
    BOOL HasMinimizeButton() const { return m_bMinimizeButton; }
    // Null when the bar has no application button.
    CQVTPRibbonMainButton* GetMainButton() const { return m_pMainButton; }
    virtual void RecalcLayout();
    // The height the ribbon gives the frame caption it draws (completed by its own component).
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int m_nCaptionHeight = 0;

    // State flags: 1 minimized, 2 hidden because the frame is too small.
    enum { HideMinimized = 1, HideBySize = 2 };
    DWORD GetHideFlags() const { return m_dwHideFlags; }
    BOOL IsCaptionOnGlass() const { return m_bIsCaptionOnGlass; }
    // The ribbon paints the frame's caption.
    BOOL IsReplaceFrameCaption() const { return m_bReplaceFrameCaption; }
    // 0: no separators between category tabs.
    int GetTabSeparatorValue() const { return m_nTabSeparator; }
    // The horizontal room in front of the caption icon.
    int GetCaptionIconMargin() const { return m_nCaptionIconMargin; }

    CQVTPRibbonMainButton* m_pMainButton = NULL;
    BOOL m_bForceNewLook = FALSE;
    BOOL m_bMinimizeButton = FALSE;
    DWORD m_dwHideFlags = 0;
    BOOL m_bIsCaptionOnGlass = FALSE;
    BOOL m_bReplaceFrameCaption = FALSE;
    int m_nTabSeparator = 0;
    int m_nCaptionIconMargin = 0;
    // The fade value of the category tabs (0 none) and how far context captions reach
    // down into the tab row (completed by its own component).
    int m_nFadeValue = 0;
    int m_nCaptionExtension = 0;
    // The backstage view is open (completed by its own component).
    BOOL IsBackstageMode() const { return m_bBackstageMode; }
    BOOL m_bBackstageMode = FALSE;

    // (declared for ribbon categories; completed by its own component)
    CQVTPRibbonCustomizationData* GetCustomizationData() { return &m_CustomizationData; }
    BOOL IsMinimized() const { return (m_dwHideFlags & HideMinimized) != 0; }
    CQVTPRibbonCustomizationData m_CustomizationData;

    // (declared for the ribbon edit and colour button; completed by its own component)
    // Every element of the bar with the command id (the array is emptied first).
    virtual void GetElementsByID(UINT uiCmdID, CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements,
                                 BOOL bIncludeBackstage = FALSE)
    {
        (void)uiCmdID;
        (void)bIncludeBackstage;
        arElements.RemoveAll();
    }
};

// The ribbon's status bar (completed by its own component).
class CQVTPRibbonStatusBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPRibbonStatusBar)
public:
    CQVTPRibbonStatusBar() {}
    // The extended status bar reaches over the frame's whole bottom border.
    BOOL IsExtendedStatusBar() const { return m_bExtendedStatusBar; }
    BOOL m_bExtendedStatusBar = FALSE;
};
