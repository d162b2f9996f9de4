// The operator dialogs behind a channel's tiles. They belong to the operator
// interface, which the measuring core does not know: the interface installs its
// implementation once at start-up, before the channels are created. Without one the
// tiles that open a dialog do nothing.
#ifndef VORNA_STATION_CORE_CHANNEL_CHANNELDIALOGS_H
#define VORNA_STATION_CORE_CHANNEL_CHANNELDIALOGS_H

#include <afx.h>

class CWnd;

class CChannelDialogs
{
public:
    virtual ~CChannelDialogs() {}

    // Each runs its dialog modally over the parent and answers true when the operator
    // confirmed; the value is the dialog's starting value and, after true, its result.

    // The material of the channel. The dialog has put the chosen id into the channel's
    // configuration; `code` is the material's code to show.
    virtual bool ChooseMaterial(CWnd* parent, int channel, CString& code) = 0;
    // X-ray tube set-points: kV, and µA.
    virtual bool EnterTubeVoltage(CWnd* parent, int& kV) = 0;
    virtual bool EnterTubeCurrent(CWnd* parent, double& microAmps) = 0;
    // Thicknesses in mm: the target, and the measured actual thickness of the strip.
    virtual bool EnterTargetThickness(CWnd* parent, double& mm) = 0;
    virtual bool EnterActualThickness(CWnd* parent, int channel, double& mm) = 0;
};

// Installs the dialogs (null removes them). Not owned: they must outlive the channels.
void SetChannelDialogs(CChannelDialogs* dialogs);
CChannelDialogs* GetChannelDialogs();

#endif  // VORNA_STATION_CORE_CHANNEL_CHANNELDIALOGS_H
