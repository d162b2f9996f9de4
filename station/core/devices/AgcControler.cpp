/*
 * Forwards the serial line's received bytes and its silence to an optional observer, and closes
 * the line on destruction.
 */
#include "devices/AgcControler.h"

CAGCControler::CAGCControler(CAgcObserver* observer) : m_pObserver(observer)
{
}

CAGCControler::~CAGCControler()
{
    Close();
}

void CAGCControler::OnReceive(const char* data, int length)
{
    if (m_pObserver)
        m_pObserver->OnAgcData(data, length);
}

void CAGCControler::OnIdle()
{
    if (m_pObserver)
        m_pObserver->OnAgcIdle();
}
