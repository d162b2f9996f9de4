/*
 * Runs each channel input as a modal dialog that lives on the stack for one call. The result is
 * copied to the caller's variable only after IDOK, so any other ending returns false and leaves
 * that variable untouched. The runner keeps no state between calls.
 */
#include "channels/ChannelDialogRunner.h"

#include "channels/DlgChannel.h"
#include "materials/DlgMaterial.h"

bool CChannelDialogRunner::ChooseMaterial(CWnd* parent, int channel, CString& code)
{
    CDlgSetMaterial dialog(parent);
    dialog.m_nChannel = channel;
    if (dialog.DoModal() != IDOK)
        return false;
    code = dialog.m_strMaterial;
    return true;
}

bool CChannelDialogRunner::EnterTubeVoltage(CWnd* parent, int& kV)
{
    CDlgSetVoltage dialog(parent);
    dialog.m_nVoltage = kV;
    if (dialog.DoModal() != IDOK)
        return false;
    kV = dialog.m_nVoltage;
    return true;
}

bool CChannelDialogRunner::EnterTubeCurrent(CWnd* parent, double& microAmps)
{
    CDlgSetDC dialog(parent);
    dialog.m_dCurrent = microAmps;
    if (dialog.DoModal() != IDOK)
        return false;
    microAmps = dialog.m_dCurrent;
    return true;
}

bool CChannelDialogRunner::EnterTargetThickness(CWnd* parent, double& mm)
{
    CDlgInputSet dialog(parent);
    dialog.m_dValue = mm;
    if (dialog.DoModal() != IDOK)
        return false;
    mm = dialog.m_dValue;
    return true;
}

bool CChannelDialogRunner::EnterActualThickness(CWnd* parent, int channel, double& mm)
{
    CDlgInputReal dialog(parent);
    // For a channel from 0 to kChannelCount - 1 the dialog replaces this value with the channel's
    // target as it opens.
    dialog.m_dValue = mm;
    dialog.m_nChannel = channel;
    if (dialog.DoModal() != IDOK)
        return false;
    mm = dialog.m_dValue;
    return true;
}

void InstallChannelDialogs()
{
    // Static because its address is handed out and must outlive this call.
    static CChannelDialogRunner runner;
    SetChannelDialogs(&runner);
}
