// The themed tooltip control: its parameter record and description.
#include "QVTPToolTipCtrl.h"

IMPLEMENT_DYNCREATE(CQVTPToolTipCtrl, CToolTipCtrl)

namespace
{
BOOL HasDelays(const CQVTPTooltipSettings& p)
{
    return p.m_nAutoPopDelay != 0 || p.m_nInitialDelay != 0 || p.m_nReshowDelay != 0 || p.m_nAutomaticDelay != 0;
}
}

CQVTPToolTipCtrl::CQVTPToolTipCtrl(const CQVTPTooltipSettings* pParams) : m_bResetDelayTimes(FALSE)
{
    SetParams(pParams);
}

CQVTPToolTipCtrl::~CQVTPToolTipCtrl() {}

BOOL CQVTPToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    if (m_Params.m_bBalloonTooltip)
        dwStyle |= TTS_BALLOON;
    if (!CToolTipCtrl::Create(pParentWnd, dwStyle))
        return FALSE;
    ApplyDelayTimes();
    return TRUE;
}

void CQVTPToolTipCtrl::SetParams(const CQVTPTooltipSettings* pParams)
{
    BOOL bHadDelays = HasDelays(m_Params);
    BOOL bWasBalloon = m_Params.m_bBalloonTooltip;
    m_Params = pParams != NULL ? *pParams : CQVTPTooltipSettings();
    if (bHadDelays && (pParams == NULL || !HasDelays(m_Params)))
        m_bResetDelayTimes = TRUE;
    if (!bWasBalloon != !m_Params.m_bBalloonTooltip && m_hWnd != NULL)
        ModifyStyle(m_Params.m_bBalloonTooltip ? 0 : TTS_BALLOON, m_Params.m_bBalloonTooltip ? TTS_BALLOON : 0);
    ApplyDelayTimes();
}

void CQVTPToolTipCtrl::ApplyDelayTimes()
{
    if (m_hWnd == NULL)
        return;
    if (m_bResetDelayTimes)
    {
        // The common control's defaults, which -1 stands for; sent as the double-click
        // time they derive from because Wine reads -1 as 65535 ms.
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(::GetDoubleClickTime(), 0));
        m_bResetDelayTimes = FALSE;
        return;
    }
    if (m_Params.m_nAutomaticDelay != 0)
    {
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(m_Params.m_nAutomaticDelay, 0));
        return;
    }
    if (m_Params.m_nAutoPopDelay != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(m_Params.m_nAutoPopDelay, 0));
    if (m_Params.m_nInitialDelay != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(m_Params.m_nInitialDelay, 0));
    if (m_Params.m_nReshowDelay != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(m_Params.m_nReshowDelay, 0));
}

void CQVTPToolTipCtrl::SetDescription(const CString& strDescription)
{
    m_strDescription = strDescription;
    m_strDescription.Replace(_T("\t"), _T("    "));
}
