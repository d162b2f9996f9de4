#include "devices/DispControler.h"

#include <cmath>

namespace {

// Products such as 1.001 * 1000 land a hair below the whole number they mean;
// cutting them there would show 1.000. Far below a micrometre, far above rounding.
const double kCutTolerance = 1e-6;
// The integer part has 4 bits: thousandths repeat every 16 mm.
const long kUnitsWrap = 16000;

} // namespace

CDispControler::~CDispControler()
{
    Close();
}

void CDispControler::Close()
{
    StopReceiveThread();
    std::lock_guard<std::mutex> hold(m_sendLock);
    ReleasePort();
}

bool CDispControler::EncodeThickness(double thickness, BYTE data[2])
{
    if (!std::isfinite(thickness))
        return false;
    double scaled = std::floor(thickness * 1000.0 + kCutTolerance);
    // The integer part keeps its low 4 bits on the line, as the screens expect it
    // (12.5 goes out as C5 00); a value cut to 9.999 would look like a real reading.
    long micrometres = 0;
    if (scaled > 0)
        micrometres = static_cast<long>(std::fmod(scaled, static_cast<double>(kUnitsWrap)));
    int units = static_cast<int>(micrometres / 1000 & 0x0F);
    int tenths = static_cast<int>(micrometres / 100 % 10);
    int hundredths = static_cast<int>(micrometres / 10 % 10);
    int thousandths = static_cast<int>(micrometres % 10);
    data[0] = static_cast<BYTE>(units << 4 | tenths);
    data[1] = static_cast<BYTE>(hundredths << 4 | thousandths);
    return true;
}

bool CDispControler::SetParity(BYTE parity)
{
    DCB dcb = {};
    dcb.DCBlength = sizeof(dcb);
    if (!GetLineSettings(dcb))
        return false;
    dcb.Parity = parity;
    return SetLineSettings(dcb) != FALSE;
}

void CDispControler::SendThickness(int code, double thickness)
{
    BYTE data[2];
    if (!EncodeThickness(thickness, data))
        return;
    std::lock_guard<std::mutex> hold(m_sendLock);
    if (SetParity(MARKPARITY)) {
        BYTE address = static_cast<BYTE>(kAddressBase + code);
        Write(&address, 1);
    }
    Sleep(kByteGapMs);
    if (SetParity(SPACEPARITY))
        Write(data, 2);
    Sleep(kByteGapMs);
}
