#include "app/AnalogOutput.h"

#include <cmath>

CCardLibrary::CCardLibrary(LPCTSTR path)
    : m_hModule(::LoadLibraryW(path)), m_pfnOpen(nullptr), m_pfnClose(nullptr), m_pfnDA(nullptr)
{
    if (m_hModule == NULL)
        return;
    m_pfnOpen = reinterpret_cast<OneArg>(::GetProcAddress(m_hModule, MAKEINTRESOURCEA(kOrdinalOpenDevice)));
    m_pfnClose = reinterpret_cast<OneArg>(::GetProcAddress(m_hModule, MAKEINTRESOURCEA(kOrdinalCloseDevice)));
    m_pfnDA = reinterpret_cast<DAFn>(::GetProcAddress(m_hModule, MAKEINTRESOURCEA(kOrdinalDA)));
}

CCardLibrary::~CCardLibrary()
{
    if (m_hModule != NULL)
        ::FreeLibrary(m_hModule);
}

int CCardLibrary::OpenDevice(int index)
{
    return m_pfnOpen ? m_pfnOpen(index) : -1;
}

int CCardLibrary::DA(int handle, int channel, int value)
{
    return m_pfnDA ? m_pfnDA(handle, channel, value) : -1;
}

int CCardLibrary::CloseDevice(int handle)
{
    return m_pfnClose ? m_pfnClose(handle) : -1;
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
    int code = static_cast<int>(dev * 1000 * 2048 / 10000 + 2048);
    if (code > 4095)
        code = 4095;
    return code;
}

int ChannelOutputCode(double thicknessMm, double targetMm, bool calibrating)
{
    if (calibrating || !(thicknessMm > 0))
        return kDeviationCodeZero;
    return DeviationCode(thicknessMm, targetMm);
}
