// Helpers of the board, cloud and tree map tests: a drawing manager whose text measures do
// not depend on fonts (8 units a character, 20 high) and which logs texts and images, and a
// receiver window that is the parent of a host window and keeps the messages it is sent.
#ifndef VORNA_TESTS_TOOLKIT_VISUALS_TILES_TILES_FIXTURES_H
#define VORNA_TESTS_TOOLKIT_VISUALS_TILES_TILES_FIXTURES_H

#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "recording_manager.h"

#include <string>
#include <utility>
#include <vector>

class MeasuringManager : public RecordingManager
{
public:
    static std::string Narrow(const CString& s)
    {
        std::string out;
        for (int i = 0; i < s.GetLength(); i++)
            out += (char)s[i];
        return out;
    }
    CQVTPSize GetTextSize(const CString& s, const CQVTPTextFormat&, double, BOOL) override
    {
        return s.IsEmpty() ? CQVTPSize() : CQVTPSize(8.0 * s.GetLength(), 20.0);
    }
    void DrawText(const CString& s, const CQVTPRect& r, const CQVTPTextFormat&, const CQVTPBrush&) override
    {
        Log("DrawText " + Narrow(s) + " " + Rect(r));
    }
    void DrawImage(const CQVTPImage& image, const CQVTPPoint& pt, const CQVTPSize& size, double opacity, int,
                   const CQVTPRect& src) override
    {
        Log("DrawImage " + std::to_string(image.GetResourceID()) + " " + Pt(pt) + " " + Num(size.cx) + "x" +
            Num(size.cy) + " o" + Num(opacity) + " src" + Rect(src));
    }
    CQVTPSize GetImageSize(CQVTPImage& image) override { return image.GetImageSize(); }
};

// Logs each fill, frame, line and text with the colour it is given, as "R,G,B" in 0..255.
class ColourManager : public MeasuringManager
{
public:
    static std::string Colour(const CQVTPBrush& br)
    {
        const COLORREF c = br.GetColor();
        return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c));
    }
    void FillRectangle(const CQVTPRect& r, const CQVTPBrush& br) override
    {
        Log("FillRectangle " + Rect(r) + " " + Colour(br));
    }
    void DrawRectangle(const CQVTPRect& r, const CQVTPBrush& br, double w, const CQVTPStrokeStyle*) override
    {
        Log("DrawRectangle " + Rect(r) + " " + Colour(br) + " w" + Num(w));
    }
    void DrawLine(const CQVTPPoint& a, const CQVTPPoint& b, const CQVTPBrush& br, double w,
                  const CQVTPStrokeStyle*) override
    {
        Log("DrawLine " + Pt(a) + " " + Pt(b) + " " + Colour(br) + " w" + Num(w));
    }
    void DrawText(const CString& s, const CQVTPRect& r, const CQVTPTextFormat&, const CQVTPBrush& br) override
    {
        Log("DrawText " + Narrow(s) + " " + Rect(r) + " " + Colour(br));
    }
};

// A hidden top-level window with a child host window: the objects draw in the host and tell
// the receiver (the host's parent) about clicks.
class CMessageReceiver : public CWnd
{
public:
    CMessageReceiver()
    {
        CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP, CRect(0, 0, 800, 600), NULL, 0);
        host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), this, 1);
    }
    ~CMessageReceiver() override
    {
        host.DestroyWindow();
        DestroyWindow();
    }

    // Posted messages of one kind, taken from the queue in order: (wParam, lParam).
    std::vector<std::pair<WPARAM, LPARAM>> Posted(UINT message)
    {
        std::vector<std::pair<WPARAM, LPARAM>> out;
        MSG msg;
        while (::PeekMessage(&msg, m_hWnd, message, message, PM_REMOVE))
            out.push_back(std::make_pair(msg.wParam, msg.lParam));
        return out;
    }

    struct Sent
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        HWND hParentOfView;
    };
    std::vector<Sent> sent;
    CWnd host;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_ON_CREATE_WINUI_VIEW || message == QVTM_ON_CLOSE_WINUI_VIEW)
        {
            CWnd* pView = (CWnd*)lParam;
            sent.push_back({message, wParam, lParam,
                            pView != NULL && ::IsWindow(pView->GetSafeHwnd()) ? ::GetParent(pView->GetSafeHwnd()) : NULL});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// While alive, a popup menu of the toolkit counts as open.
class CActivePopupMenu
{
public:
    CActivePopupMenu()
    {
        m_hWnd = ::CreateWindowEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
        m_menu.Attach(m_hWnd);
        CQVTPPopupMenu::m_pActivePopupMenu = &m_menu;
    }
    ~CActivePopupMenu()
    {
        CQVTPPopupMenu::m_pActivePopupMenu = NULL;
        m_menu.Detach();
        ::DestroyWindow(m_hWnd);
    }

private:
    HWND m_hWnd;
    CQVTPPopupMenu m_menu;
};

#endif  // VORNA_TESTS_TOOLKIT_VISUALS_TILES_TILES_FIXTURES_H
