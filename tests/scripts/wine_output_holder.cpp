// Starts a process that keeps the program's output open after the program has ended, as the
// desktop's explorer.exe does for the first program that opens a window on a desktop.
//   wine_output_holder TOKEN           starts "wine_output_holder --linger TOKEN", exits with 3
//   wine_output_holder --linger TOKEN  lives for a minute at most (the token names it)
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 2 && strcmp(argv[1], "--linger") == 0)
    {
        ::Sleep(60000);
        return 0;
    }
    if (argc != 2)
        return 2;
    char self[MAX_PATH];
    ::GetModuleFileNameA(NULL, self, MAX_PATH);
    char command[2 * MAX_PATH];
    _snprintf(command, sizeof(command) - 1, "\"%s\" --linger %s", self, argv[1]);
    command[sizeof(command) - 1] = 0;
    // Started the way Wine starts the desktop's process: detached, no handles inherited.
    STARTUPINFOA si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(NULL, command, NULL, NULL, FALSE, DETACHED_PROCESS, NULL, NULL, &si, &pi))
        return 2;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    printf("holder started\n");
    fflush(stdout);
    return 3;
}
