// The serial line from the mill's automatic gauge control: it only hands the
// received bytes to its observer (the main window parses the target frames).
#ifndef VORNA_STATION_CORE_DEVICES_AGCCONTROLER_H
#define VORNA_STATION_CORE_DEVICES_AGCCONTROLER_H

#include "serial/SerialPort.h"

class CAgcObserver
{
public:
    virtual ~CAgcObserver() {}
    virtual void OnAgcData(const char* bytes, int length) {}
    virtual void OnAgcIdle() {}
};

class CAGCControler : public CSerialPort
{
public:
    explicit CAGCControler(CAgcObserver* observer);
    ~CAGCControler() override;

    void OnReceive(const char* data, int length) override;
    void OnIdle() override;

private:
    CAgcObserver* m_pObserver;
};

#endif  // VORNA_STATION_CORE_DEVICES_AGCCONTROLER_H
