// Shared by the toolbar item tests: a hidden window that records the commands posted to it,
// toolbars on it, archive bytes built by hand, and a message pump.
#ifndef VORNA_TESTS_TOOLKIT_TOOLBARS_ITEMS_TOOLITEMS_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_TOOLBARS_ITEMS_TOOLITEMS_FIXTURE_H

#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QVTPGlobalData.h"
#include "QVTPToolBar.h"

namespace toolitems
{
// The commands posted to the window (a bar's button commands); the notifications a bar
// hands on to its owner are sent, not posted, and are not recorded.
class CommandRecorder : public CWnd
{
public:
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), _T("items"), WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 600, 120),
                        NULL, 0);
    }
    void Clear()
    {
        commands.clear();
        codes.clear();
    }
    std::vector<UINT> commands;
    std::vector<UINT> codes; // the notification codes, for messages of failures
};

// Dispatches the queue; posted commands of recorder windows are recorded first.
inline void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_COMMAND)
            if (CommandRecorder* pRecorder = dynamic_cast<CommandRecorder*>(CWnd::FromHandlePermanent(msg.hwnd)))
            {
                pRecorder->commands.push_back(LOWORD(msg.wParam));
                pRecorder->codes.push_back(HIWORD(msg.wParam));
                continue;
            }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

class Bar : public CQVTPToolBar
{
public:
    using CQVTPToolBar::m_bRouteToFrame;
};


// A toolbar on the recorder whose commands go to the recorder.
inline std::unique_ptr<Bar> MakeBar(CommandRecorder& owner, int y = 0)
{
    std::unique_ptr<Bar> bar(new Bar);
    bar->m_bRouteToFrame = FALSE;
    if (!bar->CreateToolBar(&owner, WS_CHILD | WS_VISIBLE | CBRS_TOP))
        return nullptr;
    bar->SetOwner(&owner);
    bar->SetWindowPos(NULL, 0, y, 580, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    return bar;
}

inline void Put32(std::vector<BYTE>& v, DWORD x)
{
    for (int i = 0; i < 4; i++)
        v.push_back((BYTE)(x >> (8 * i)));
}

inline void PutByte(std::vector<BYTE>& v, BYTE b) { v.push_back(b); }

// The class library's short count (string lists).
inline void PutCount(std::vector<BYTE>& v, WORD n)
{
    v.push_back((BYTE)n);
    v.push_back((BYTE)(n >> 8));
}

// The class library's archive of a wide string: the wide marker, then the length and the
// UTF-16 units.
inline void PutWide(std::vector<BYTE>& v, const char* s)
{
    const size_t n = strlen(s);
    v.push_back(0xFF);
    v.push_back(0xFE);
    v.push_back(0xFF);
    v.push_back((BYTE)n);
    for (size_t i = 0; i < n; i++)
    {
        v.push_back((BYTE)s[i]);
        v.push_back(0);
    }
}

// A plain button's eight fields before those of the kind (no workspace, no menu hash).
inline void PutButton(std::vector<BYTE>& v, UINT id, int image)
{
    Put32(v, id);
    Put32(v, 0);          // style
    Put32(v, (DWORD)image);
    PutWide(v, "");       // text
    for (DWORD x : {0, 0, 0, 1}) // user image, dragged, text shown, image shown
        Put32(v, x);
}

inline std::vector<BYTE> Archived(CObject& obj)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

inline void Load(CObject& obj, const std::vector<BYTE>& bytes)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    obj.Serialize(ar);
}

inline CString TextOf(CWnd* pWnd)
{
    CString s;
    pWnd->GetWindowText(s);
    return s;
}
} // namespace toolitems

#endif  // VORNA_TESTS_TOOLKIT_TOOLBARS_ITEMS_TOOLITEMS_FIXTURE_H
