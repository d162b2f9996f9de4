// A fake visual-style binding for the chain's themes: every class opens, colours are
// answered from a table, and every background draw is recorded (and paints its top row red,
// so a flip shows in the pixels).
#ifndef VORNA_TESTS_TOOLKIT_THEMES_CHAIN_OFFICE_FAKE_UXTHEME_H
#define VORNA_TESTS_TOOLKIT_THEMES_CHAIN_OFFICE_FAKE_UXTHEME_H

#include "QVTPVisualManager.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace fakeux
{
struct DrawCall
{
    std::wstring cls;
    int part, state;
    RECT rect;
};

struct State
{
    std::vector<std::wstring> opened;
    std::vector<DrawCall> draws;
    std::wstring file = L"luna.msstyles", color = L"normalcolor";
    // (class, part, state, property) -> colour
    std::map<std::tuple<std::wstring, int, int, int>, COLORREF> colors;
    std::map<int, COLORREF> sysColors;
    std::wstring refuse;
};

inline State& S()
{
    static State s;
    return s;
}

inline HTHEME WINAPI Open(HWND, LPCWSTR cls)
{
    if (S().refuse == cls)
        return NULL;
    S().opened.push_back(cls);
    return (HTHEME)(INT_PTR)S().opened.size();
}
inline HRESULT WINAPI Close(HTHEME) { return S_OK; }
inline HRESULT WINAPI Draw(HTHEME h, HDC hdc, int part, int state, const RECT* r, const RECT*)
{
    S().draws.push_back({S().opened[(INT_PTR)h - 1], part, state, *r});
    RECT top = *r;
    top.bottom = top.top + 1;
    HBRUSH br = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(hdc, &top, br);
    ::DeleteObject(br);
    return S_OK;
}
inline HRESULT WINAPI Color(HTHEME h, int part, int state, int prop, COLORREF* pclr)
{
    auto it = S().colors.find(std::make_tuple(S().opened[(INT_PTR)h - 1], part, state, prop));
    if (it == S().colors.end())
        return E_FAIL;
    *pclr = it->second;
    return S_OK;
}
inline COLORREF WINAPI SysColor(HTHEME, int index)
{
    auto it = S().sysColors.find(index);
    return it != S().sysColors.end() ? it->second : ::GetSysColor(index);
}
inline HRESULT WINAPI Name(LPWSTR file, int cf, LPWSTR color, int cc, LPWSTR, int)
{
    lstrcpynW(file, S().file.c_str(), cf);
    lstrcpynW(color, S().color.c_str(), cc);
    return S_OK;
}

const CQVTPUxThemeBinding kBinding = {Open, Close, Draw, Color, SysColor, Name, NULL, NULL};
// No visual style at all (the classic look): nothing bound.
const CQVTPUxThemeBinding kClassic = {NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL};

inline void Install()
{
    S() = State();
    // A standard style reports an accent colour hint for its push button.
    S().colors[std::make_tuple(std::wstring(L"BUTTON"), 1, 0, 3823)] = RGB(200, 100, 50);
    CQVTPWinXPThemeManager::SetBindingOverride(&kBinding);
}
inline void InstallClassic() { CQVTPWinXPThemeManager::SetBindingOverride(&kClassic); }
inline void Remove() { CQVTPWinXPThemeManager::SetBindingOverride(NULL); }
} // namespace fakeux

#endif  // VORNA_TESTS_TOOLKIT_THEMES_CHAIN_OFFICE_FAKE_UXTHEME_H
