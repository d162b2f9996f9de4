// Records the accessibility events the toolkit raises through its global data while a test
// runs: the recorder turns the toolkit's event switch on or off as asked, takes the place of
// the bound NotifyWinEvent and puts both back when it goes.
#ifndef VORNA_TESTS_SUPPORT_WIN_EVENT_RECORDER_H
#define VORNA_TESTS_SUPPORT_WIN_EVENT_RECORDER_H

#include "QVTPGlobalData.h"

#include <vector>

class CWinEventRecorder
{
public:
    struct Event
    {
        DWORD event;
        HWND hwnd;
        LONG idObject;
        LONG idChild;
        bool operator==(const Event& o) const
        {
            return event == o.event && hwnd == o.hwnd && idObject == o.idObject && idChild == o.idChild;
        }
    };

    explicit CWinEventRecorder(BOOL bEventsOn = TRUE)
        : m_bWasOn(qvtpGlobalData.IsAccessibilityOn), m_pfnWas(qvtpGlobalData.pfnNotifyWinEvent)
    {
        Events().clear();
        qvtpGlobalData.pfnNotifyWinEvent = &Record;
        qvtpGlobalData.IsAccessibilityOn = bEventsOn;
    }
    ~CWinEventRecorder()
    {
        qvtpGlobalData.IsAccessibilityOn = m_bWasOn;
        qvtpGlobalData.pfnNotifyWinEvent = m_pfnWas;
    }
    CWinEventRecorder(const CWinEventRecorder&) = delete;
    CWinEventRecorder& operator=(const CWinEventRecorder&) = delete;

    void SetEventsOn(BOOL bOn) { qvtpGlobalData.IsAccessibilityOn = bOn; }
    // The events raised since the last call.
    std::vector<Event> Take()
    {
        std::vector<Event> out;
        out.swap(Events());
        return out;
    }

private:
    static std::vector<Event>& Events()
    {
        static std::vector<Event> events;
        return events;
    }
    static void WINAPI Record(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
    {
        Events().push_back({event, hwnd, idObject, idChild});
    }

    BOOL m_bWasOn;
    void(WINAPI* m_pfnWas)(DWORD, HWND, LONG, LONG);
};

#endif
