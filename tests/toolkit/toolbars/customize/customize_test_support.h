// Helpers of the customization tests and showcases: the texts of list and combo boxes, a
// message box hook that records the text and answers as told, and the showcases' loop.
#ifndef VORNA_TESTS_TOOLKIT_TOOLBARS_CUSTOMIZE_CUSTOMIZE_TEST_SUPPORT_H
#define VORNA_TESTS_TOOLKIT_TOOLBARS_CUSTOMIZE_CUSTOMIZE_TEST_SUPPORT_H

#include <afxwin.h>

#include <vector>

template <class Box, class TextOf> std::vector<CString> BoxItems(Box& box, TextOf textOf)
{
    std::vector<CString> v;
    for (int i = 0; i < box.GetCount(); i++)
        v.push_back(textOf(i));
    return v;
}

inline std::vector<CString> ListItems(CListBox& list)
{
    return BoxItems(list, [&list](int i) {
        CString s;
        list.GetText(i, s);
        return s;
    });
}

inline std::vector<CString> ComboItems(CComboBox& combo)
{
    return BoxItems(combo, [&combo](int i) {
        CString s;
        combo.GetLBText(i, s);
        return s;
    });
}

inline int g_nBoxes = 0;
inline CString g_strLastBox;
inline int g_nAnswer = IDYES;
inline int AFXAPI AnswerBox(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_nBoxes++;
    g_strLastBox = lpszText;
    return g_nAnswer;
}

// Runs the messages for the seconds, the sheet's dialog keys included.
inline void RunSheetFor(CWnd* pSheet, int nSeconds)
{
    const DWORD dwEnd = ::GetTickCount() + nSeconds * 1000;
    while (::GetTickCount() < dwEnd)
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (!::IsDialogMessage(pSheet->GetSafeHwnd(), &msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        ::Sleep(20);
    }
}

#endif  // VORNA_TESTS_TOOLKIT_TOOLBARS_CUSTOMIZE_CUSTOMIZE_TEST_SUPPORT_H
