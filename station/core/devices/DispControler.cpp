#include "devices/DispControler.h"

#include <cmath>

namespace {

// Products such as 1.001 * 1000 land a hair below the whole number they mean;
// cutting them there would show 1.000. Far below a micrometre, far above rounding.
const double kCutTolerance = 1e-6;
const long kMaxMicrometres = 9999;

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
    long micrometres = 0;
    if (scaled >= static_cast<double>(kMaxMicrometres))
        micrometres = kMaxMicrometres;
    else if (scaled > 0)
        micrometres = static_cast<long>(scaled);
    int units = static_cast<int>(micrometres / 1000);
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
