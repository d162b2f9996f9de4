// The base theme's showcase window painted under one of this chain's themes:
// chain_showcase.exe xp|native|2003 [seconds]
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerXP.h"
#include "QVTPWinXPVisualManager.h"

#define main showcase_main
#include "theme_showcase.cpp"
#undef main

int main(int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : "xp";
    CRuntimeClass* pClass = RUNTIME_CLASS(CQVTPVisualManagerXP);
    if (strcmp(name, "native") == 0)
        pClass = RUNTIME_CLASS(CQVTPWinXPVisualManager);
    else if (strcmp(name, "2003") == 0)
        pClass = RUNTIME_CLASS(CQVTPVisualManager2003);
    CQVTPVisualManager::SetDefaultManager(pClass);
    char* args[2] = {argv[0], argc > 2 ? argv[2] : (char*)"20"};
    return showcase_main(2, args);
}
