/*
 * Turns a channel's thickness and target into a 12-bit card code centred on 2048, and passes open,
 * write and close calls on to the KD2041 import library, whose answers go back to the caller
 * unchanged.
 */
#include "app/AnalogOutput.h"

#include <cmath>

extern "C" {
__declspec(dllimport) int WINAPI KD2041_CloseDevice(int handle);
__declspec(dllimport) int WINAPI KD2041_OpenDevice(int index);
__declspec(dllimport) int WINAPI KD2041_DA(int handle, int channel, int value);
}

int CCardLibrary::OpenDevice(int index)
{
    return KD2041_OpenDevice(index);
}

int CCardLibrary::DA(int handle, int channel, int value)
{
    return KD2041_DA(handle, channel, value);
}

int CCardLibrary::CloseDevice(int handle)
{
    return KD2041_CloseDevice(handle);
}

void ADBoard::Close()
{
    if (m_bOpen && m_pLibrary != nullptr)
        m_pLibrary->CloseDevice(m_hDevice);
    m_bOpen = FALSE;
}

int DeviationCode(double thicknessMm, double targetMm)
{
    if (!std::isfinite(thicknessMm) || !std::isfinite(targetMm))
        return kDeviationCodeZero;
    double dev = (thicknessMm - targetMm) * 100;
    if (dev > 10)
        dev = 10;
    if (dev < -10)
        dev = -10;
    // 1.0625 mm against 1.0 gives dev 6.25 and code 3328; -10 gives 0, while +10 gives 4096, one
    // above the 12-bit range, hence the limit below.
    int code = static_cast<int>(dev * 1000 * 2048 / 10000 + 2048);
    if (code > 4095)
        code = 4095;
    return code;
}

int ChannelOutputCode(bool hasReading, double thicknessMm, double targetMm, bool calibrating)
{
    if (!hasReading || calibrating || !(thicknessMm > 0))
        return kDeviationCodeZero;
    return DeviationCode(thicknessMm, targetMm);
}
