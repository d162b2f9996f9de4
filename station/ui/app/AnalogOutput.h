// The analog output card that carries the thickness deviation of channels 0 and 1 to
// the mill's gauge control: its access library, the board record and the code table.
#ifndef VORNA_STATION_UI_APP_ANALOGOUTPUT_H
#define VORNA_STATION_UI_APP_ANALOGOUTPUT_H

#include <afx.h>

// The card access library KD2041.dll, linked through the import table by ordinal (1
// close, 2 open, 5 analog output). It ships beside the program and answers "no card"
// (-1) by itself on a station without one.
class CCardLibrary
{
public:
    int OpenDevice(int index);
    int DA(int handle, int channel, int value);
    int CloseDevice(int handle);
};

// The handle of the open card and the library it belongs to.
struct ADBoard
{
    int m_hDevice = -1;
    BOOL m_bOpen = FALSE;
    int m_nType = 1; // 0 KD2041, 1 KD2042
    CCardLibrary* m_pLibrary = nullptr;

    // Closes the handle through its model's library when it is open.
    void Close();
};

// Code of the neutral output: no deviation.
const int kDeviationCodeZero = 2048;

// The 12-bit output code of a thickness against its target, both in mm: the deviation
// in hundredths of a millimetre limited to +-10, scaled to 0..4095 around 2048. A
// thickness or target that is not a number gives the neutral code.
int DeviationCode(double thicknessMm, double targetMm);

// What one channel sends: the neutral code while it has no live reading (none yet, or
// its probe lost: silent, or no valid frame), no thickness above 0, or while it runs a
// calibration, else the deviation code.
int ChannelOutputCode(bool hasReading, double thicknessMm, double targetMm, bool calibrating);

#endif  // VORNA_STATION_UI_APP_ANALOGOUTPUT_H
