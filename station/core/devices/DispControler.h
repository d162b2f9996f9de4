// The serial line to the LED screens beside the mill, shared by channels 0 and 1.
// A message is an address byte sent with mark parity and two BCD data bytes sent
// with space parity (9-bit multidrop on an 8-bit line).
#ifndef VORNA_STATION_CORE_DEVICES_DISPCONTROLER_H
#define VORNA_STATION_CORE_DEVICES_DISPCONTROLER_H

#include "serial/SerialPort.h"

#include <mutex>

class CDispControler : public CSerialPort
{
public:
    static const BYTE kAddressBase = 0xA0;
    static const int kCalibrationCode = 8;
    static const DWORD kByteGapMs = 20;

    CDispControler() {}
    ~CDispControler() override;

    // Waits for a message being sent, so no write reaches a released handle.
    void Close() override;

    // code 0..8: 0 and 1 the channels, 8 a calibration countdown. A thickness that
    // is not a number sends nothing: the screens keep the last value they showed.
    void SendThickness(int code, double thickness);

    // The two data bytes: integer part and tenths, hundredths and thousandths, the
    // thickness cut (not rounded) to whole micrometres. From 10 mm on the first
    // nibble holds the integer part's low 4 bits (12.5 -> C5 00); below 0 all
    // digits are 0. False for a non-number.
    static bool EncodeThickness(double thickness, BYTE data[2]);

private:
    bool SetParity(BYTE parity);

    std::mutex m_sendLock;
};

#endif  // VORNA_STATION_CORE_DEVICES_DISPCONTROLER_H
