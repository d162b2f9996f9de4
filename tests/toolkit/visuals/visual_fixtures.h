// Small visual objects for the tests: a filled box that counts its drawings, a message
// pump that passes messages through the pre-translation as an application's loop does,
// and a GDI manager that counts the images it draws.
#ifndef VORNA_TESTS_TOOLKIT_VISUALS_VISUAL_FIXTURES_H
#define VORNA_TESTS_TOOLKIT_VISUALS_VISUAL_FIXTURES_H

#include "QVTPGraphicsManagerGDI.h"
#include "QVTPVisualContainer.h"

#include <vector>

class CTestBox : public CQVTPBaseVisualObject
{
    DECLARE_DYNCREATE(CTestBox)
public:
    CTestBox() : m_brFill(CQVTPColor(1, 0, 0, 1)) {}
    CTestBox(const CQVTPRect& rect, const CQVTPColor& clr, CQVTPVisualContainer* pContainer = NULL)
        : m_brFill(clr)
    {
        m_rect = rect; // placed before it joins, so that the container lays out its scroll bars by it
        if (pContainer != NULL)
            pContainer->Add(this);
    }

    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags) override
    {
        draws++;
        lastFlags.push_back(dwFlags);
        if ((dwFlags & DRAW_STATIC) != 0)
            pGM->FillRectangle(m_rect, m_brFill);
    }
    double GetValueRange(int) override { return range; }
    CQVTPSize GetDefaultSize() override { return sizeDefault; }
    BOOL OnMouseDown(int nButton, const CQVTPPoint& pt) override
    {
        downs.push_back(pt);
        lastButton = nButton;
        return handlesDown;
    }
    void OnMouseUp(int, const CQVTPPoint& pt) override { ups.push_back(pt); }
    BOOL OnMouseWheel(const CQVTPPoint&, short zDelta) override
    {
        wheel += zDelta;
        return TRUE;
    }
    BOOL OnGetToolTip(const CQVTPPoint&, CString& strText, CString& strDescr) override
    {
        strText = tooltip;
        strDescr = L"";
        return !tooltip.IsEmpty();
    }
    BOOL OnKeyboardDown(UINT nChar, BOOL bShift, BOOL bCtrl) override
    {
        keys.push_back({nChar, bShift != FALSE, bCtrl != FALSE});
        return FALSE;
    }
    BOOL OnGestureZoom(const CQVTPPoint&, double dblFactor) override
    {
        zoom = dblFactor;
        return TRUE;
    }
    CQVTPBaseVisualObject* CreateCopy() const override
    {
        CTestBox* pCopy = new CTestBox;
        pCopy->CopyFrom(*this);
        pCopy->m_brFill = m_brFill;
        return pCopy;
    }

    CQVTPBrush m_brFill;
    double range = 0.0;
    CQVTPSize sizeDefault;
    int draws = 0;
    std::vector<DWORD> lastFlags;
    BOOL handlesDown = FALSE;
    std::vector<CQVTPPoint> downs, ups;
    int lastButton = -1;
    int wheel = 0;
    double zoom = 0.0;
    CString tooltip;
    struct Key
    {
        UINT vk;
        bool shift, ctrl;
    };
    std::vector<Key> keys;
};

// A GDI manager that counts image drawings and the off-screen managers it hands out.
class CCountingGDI : public CQVTPGraphicsManagerGDI
{
public:
    explicit CCountingGDI(CDC* pDC = NULL) : CQVTPGraphicsManagerGDI(pDC, FALSE) {}
    void DrawImage(const CQVTPImage& image, const CQVTPPoint& pt, const CQVTPSize& size, double opacity, int mode,
                   const CQVTPRect& rectSrc) override
    {
        images++;
        CQVTPGraphicsManagerGDI::DrawImage(image, pt, size, opacity, mode, rectSrc);
    }
    CQVTPGraphicsManager* CreateManagerForImage(const CQVTPRect& rect, CQVTPImage* pImage) override
    {
        caches++;
        return CQVTPGraphicsManagerGDI::CreateManagerForImage(rect, pImage);
    }
    int images = 0;
    int caches = 0;
};

// Runs the thread's messages (and its thread timers) for a while, through the
// pre-translation as an application's message loop does.
inline void PumpFor(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    do
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (!AfxPreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        ::Sleep(1);
    } while (::GetTickCount() - start < ms);
}

// Pumps until the condition holds or the time runs out; returns the condition.
template <class F> bool PumpUntil(F cond, DWORD msMax = 5000)
{
    const DWORD start = ::GetTickCount();
    while (!cond())
    {
        if (::GetTickCount() - start > msMax)
            return false;
        PumpFor(2);
    }
    return true;
}

// Message boxes are answered at once and counted (the whole program installs this).
struct MessageBoxLog
{
    static int& Count()
    {
        static int n = 0;
        return n;
    }
    static CString& Last()
    {
        static CString s;
        return s;
    }
    static int AFXAPI Answer(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
    {
        Count()++;
        Last() = lpszText;
        return IDOK;
    }
};

// Holds a key down (through the input queue, so the asynchronous key state sees it).
class HeldKey
{
public:
    explicit HeldKey(WORD vk) : m_vk(vk) { Send(0); }
    ~HeldKey() { Send(KEYEVENTF_KEYUP); }

private:
    void Send(DWORD flags)
    {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = m_vk;
        in.ki.dwFlags = flags;
        ::SendInput(1, &in, sizeof(in));
        for (int i = 0; i < 50 && ((::GetAsyncKeyState(m_vk) & 0x8000) != 0) != (flags == 0); i++)
            ::Sleep(2);
        MSG msg;
        while (::PeekMessage(&msg, NULL, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        {
        }
    }
    WORD m_vk;
};

#endif  // VORNA_TESTS_TOOLKIT_VISUALS_VISUAL_FIXTURES_H
