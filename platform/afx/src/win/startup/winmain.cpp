// The program entry of applications built on the layer: runs the one application
// object (AfxWinMain). Linked into every program; programs with their own main (the
// test programs) simply never call it.
#include <afxwin.h>

namespace
{
// The command line after the program name, as the application expects it.
LPTSTR CommandLineArguments()
{
    LPTSTR psz = ::GetCommandLine();
    if (*psz == _T('"'))
    {
        ++psz;
        while (*psz != 0 && *psz != _T('"'))
            ++psz;
        if (*psz == _T('"'))
            ++psz;
    }
    else
    {
        while (*psz > _T(' '))
            ++psz;
    }
    while (*psz != 0 && *psz <= _T(' '))
        ++psz;
    return psz;
}

int StartupShowCommand(int nCmdShow)
{
    STARTUPINFO si = {sizeof(si)};
    ::GetStartupInfo(&si);
    return (si.dwFlags & STARTF_USESHOWWINDOW) ? si.wShowWindow : nCmdShow;
}
}

extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, CommandLineArguments(), StartupShowCommand(nCmdShow));
}

extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, CommandLineArguments(), StartupShowCommand(nCmdShow));
}
