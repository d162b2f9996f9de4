// The operator interface's side of the channel tiles: runs the real dialogs for
// them. The main window installs it at start-up, before it creates the channels.
#ifndef VORNA_STATION_UI_CHANNELS_CHANNELDIALOGRUNNER_H
#define VORNA_STATION_UI_CHANNELS_CHANNELDIALOGRUNNER_H

#include "channel/ChannelDialogs.h"

class CChannelDialogRunner : public CChannelDialogs
{
public:
    bool ChooseMaterial(CWnd* parent, int channel, CString& code) override;
    bool EnterTubeVoltage(CWnd* parent, int& kV) override;
    bool EnterTubeCurrent(CWnd* parent, double& microAmps) override;
    bool EnterTargetThickness(CWnd* parent, double& mm) override;
    bool EnterActualThickness(CWnd* parent, int channel, double& mm) override;
};

// Installs one runner for the whole process.
void InstallChannelDialogs();

#endif  // VORNA_STATION_UI_CHANNELS_CHANNELDIALOGRUNNER_H
