// A stand-in for the analog output card's library, KD2041.dll, with its ordinals (1 close,
// 2 open, 5 analog output). It records every analog output; the tests read the record
// and choose what open answers through two more exports.
#include <windows.h>

namespace
{
const int kMaxCalls = 256;
int g_openAnswer = 0x2041;
int g_calls = 0;
int g_channels[kMaxCalls];
int g_values[kMaxCalls];
int g_handles[kMaxCalls];
int g_closed = 0;
}

extern "C" {
__declspec(dllexport) int WINAPI FakeKD2041_CloseDevice(int)
{
    ++g_closed;
    return 0;
}

__declspec(dllexport) int WINAPI FakeKD2041_OpenDevice(int index)
{
    return index == 0 ? g_openAnswer : -1;
}

__declspec(dllexport) int WINAPI FakeKD2041_DA(int handle, int channel, int value)
{
    if (g_calls < kMaxCalls)
    {
        g_handles[g_calls] = handle;
        g_channels[g_calls] = channel;
        g_values[g_calls] = value;
        ++g_calls;
    }
    return 0;
}

// What OpenDevice answers from now on (-1: no card); clears the record.
__declspec(dllexport) void WINAPI FakeKD2041_Reset(int openAnswer)
{
    g_openAnswer = openAnswer;
    g_calls = 0;
    g_closed = 0;
}

// The n-th recorded output; the number of outputs (and of closes) as the result.
__declspec(dllexport) int WINAPI FakeKD2041_Output(int n, int* handle, int* channel, int* value, int* closed)
{
    if (n >= 0 && n < g_calls)
    {
        *handle = g_handles[n];
        *channel = g_channels[n];
        *value = g_values[n];
    }
    *closed = g_closed;
    return g_calls;
}
}
