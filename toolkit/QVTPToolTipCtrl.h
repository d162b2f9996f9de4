// The toolkit's themed tooltip control. Declared with what the tooltip manager hands it
// (its parameter record and the tool's description); the themed controls component
// completes its drawing.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPTooltipSettings.h"

class CQVTPToolTipCtrl : public CToolTipCtrl
{
    DECLARE_DYNCREATE(CQVTPToolTipCtrl)
public:
    explicit CQVTPToolTipCtrl(const CQVTPTooltipSettings* pParams = NULL);
    ~CQVTPToolTipCtrl() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0) override;

    // Copies the record (null: the defaults); switches the balloon style and the delays.
    void SetParams(const CQVTPTooltipSettings* pParams);
    const CQVTPTooltipSettings& GetParams() const { return m_Params; }
    // The description shown under the label; tabs become four spaces.
    virtual void SetDescription(const CString& strDescription);
    const CString& GetDescription() const { return m_strDescription; }

protected:
    void ApplyDelayTimes();

    CString m_strDescription;
    BOOL m_bResetDelayTimes;
    CQVTPTooltipSettings m_Params;
};
