// The analog output card that carries the thickness deviation of channels 0 and 1 to
// the mill's gauge control: its access library (loaded at run time, so a station
// without the card or its library still runs), the board record and the code table.
#pragma once

#include <afx.h>

// One card access library (KD2041.dll or KD2042.dll), its exports taken by ordinal.
class CCardLibrary
{
public:
    static const WORD kOrdinalCloseDevice = 1;
    static const WORD kOrdinalOpenDevice = 2;
    static const WORD kOrdinalDA = 5;

    // Loads the library; the operations answer -1 when it could not be loaded.
    explicit CCardLibrary(LPCTSTR path);
    ~CCardLibrary();
    CCardLibrary(const CCardLibrary&) = delete;
    CCardLibrary& operator=(const CCardLibrary&) = delete;

    bool IsLoaded() const { return m_hModule != NULL; }
    int OpenDevice(int index);
    int DA(int handle, int channel, int value);
    int CloseDevice(int handle);

private:
    typedef int(WINAPI* OneArg)(int);
    typedef int(WINAPI* DAFn)(int, int, int);
    HMODULE m_hModule;
    OneArg m_pfnOpen;
    OneArg m_pfnClose;
    DAFn m_pfnDA;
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

// What one channel sends: the neutral code while it has no valid reading (no thickness
// above 0 yet) or while it runs a calibration, else the deviation code.
int ChannelOutputCode(double thicknessMm, double targetMm, bool calibrating);
