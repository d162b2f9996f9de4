// One set of tooltip parameters and one tooltip control class per tooltip type; makes and
// destroys the tooltip controls of toolkit windows and tells their owners to rebuild them
// when the parameters change. Without a manager windows get plain tooltip controls.
#ifndef VORNA_TOOLKIT_QVTPTOOLTIPMANAGER_H
#define VORNA_TOOLKIT_QVTPTOOLTIPMANAGER_H

#include <afxwin.h>
#include <afxcmn.h>
#include <afxcoll.h>

#include "QVTPTooltipSettings.h"

// Tooltip types: single bits, 14 of them; masks combine them.
#define QVTP_TOOLTIP_TYPE_DEFAULT 0x0001
#define QVTP_TOOLTIP_TYPE_TOOLBAR 0x0002
#define QVTP_TOOLTIP_TYPE_TAB 0x0004
#define QVTP_TOOLTIP_TYPE_MINIFRAME 0x0008
#define QVTP_TOOLTIP_TYPE_DOCKBAR 0x0010
#define QVTP_TOOLTIP_TYPE_EDIT 0x0020
#define QVTP_TOOLTIP_TYPE_BUTTON 0x0040
#define QVTP_TOOLTIP_TYPE_TOOLBOX 0x0080
#define QVTP_TOOLTIP_TYPE_PLANNER 0x0100
#define QVTP_TOOLTIP_TYPE_RIBBON 0x0200
#define QVTP_TOOLTIP_TYPE_CAPTIONBAR 0x0400
#define QVTP_TOOLTIP_TYPE_ALL 0xFFFF
#define QVTP_TOOLTIP_TYPES 14

class CQVTPTooltipManager : public CObject
{
    DECLARE_DYNAMIC(CQVTPTooltipManager)
public:
    CQVTPTooltipManager();
    ~CQVTPTooltipManager() override;

    // A new tooltip control of the type (one bit) for pWndParent in pToolTip; a control
    // already there is destroyed first. FALSE (and pToolTip null) when anything fails.
    static BOOL MakeTooltipControl(CToolTipCtrl*& pToolTip, CWnd* pWndParent, UINT nType);
    // Destroys the control's window and object; pToolTip becomes null.
    static void DestroyTooltipControl(CToolTipCtrl*& pToolTip);
    // Puts the label (or, with balloon tips, the description under the label as title)
    // into pTI as a newly allocated text the caller owns.
    static void SetToolTexts(TOOLINFO* pTI, CToolTipCtrl* pToolTip, UINT nType, const CString& strLabel,
                             LPCTSTR lpszDescription = NULL);

    // The parameters and control class of every type in the mask; owners are told to
    // rebuild. Parameters of a class that is not a toolkit tooltip are ignored.
    void SetTypeParams(UINT nTypes, CRuntimeClass* pClass = NULL, const CQVTPTooltipSettings* pParams = NULL);
    // Tells every owner to rebuild all its tooltips (the theme changed).
    void RefreshLiveTooltips();
    // A control object for the type index (0..13), not yet created.
    BOOL CreateTooltipForType(CToolTipCtrl*& pToolTip, int nIndex);

    const CQVTPTooltipSettings& GetTypeParams(int nIndex) const { return m_Params[nIndex]; }
    CRuntimeClass* GetTypeClass(int nIndex) const { return m_pClasses[nIndex]; }
    const CList<HWND, HWND>& GetOwners() const { return m_lstOwners; }

    // The type index of a single-bit type, or -1.
    static int TypeIndex(UINT nType);

protected:
    CQVTPTooltipSettings m_Params[QVTP_TOOLTIP_TYPES];
    CRuntimeClass* m_pClasses[QVTP_TOOLTIP_TYPES];
    CList<HWND, HWND> m_lstOwners;
};

// The instance while it exists, else null.
extern CQVTPTooltipManager* g_pQVTPTooltipManager;

#endif  // VORNA_TOOLKIT_QVTPTOOLTIPMANAGER_H
