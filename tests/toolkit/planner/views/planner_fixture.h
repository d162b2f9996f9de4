// A planner control in an owner window that records the planner notifications it receives
// and answers them as told; "now" pinned to Wednesday 11 March 2026, 10:30.
#ifndef VORNA_TESTS_TOOLKIT_PLANNER_VIEWS_PLANNER_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_PLANNER_VIEWS_PLANNER_FIXTURE_H

#include <afx.h>
#include <afxwin.h>
#include <afxdisp.h>
#include <afxole.h>

#include "QVTPAppointment.h"
#include "QVTPAppointmentStorage.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPRegisteredMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace planner_views
{
inline COleDateTime At(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return COleDateTime(y, m, d, h, min, s);
}

// Wednesday.
inline COleDateTime Now()
{
    return At(2026, 3, 11, 10, 30);
}

inline CString Text(const COleDateTime& date)
{
    return date.Format(_T("%Y-%m-%d %H:%M:%S"));
}

inline CQVTPAppointment* NewAppointment(const COleDateTime& start, const COleDateTime& finish,
                                        const CString& strDescription = _T("Meeting"), BOOL bAllDay = FALSE)
{
    auto* pApp = new CQVTPAppointment;
    pApp->SetInterval(start, finish);
    pApp->SetDescription(strDescription);
    pApp->SetAllDay(bAllDay);
    return pApp;
}

// A data object offering planner data: the block a drag or the clipboard carries (a count,
// then the appointments as archive objects), or any bytes given.
class CPlannerData
{
public:
    explicit CPlannerData(const std::vector<CQVTPAppointment*>& apps, int nCount = -1)
    {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        {
            CArchive ar(&file, CArchive::store);
            ar << (nCount >= 0 ? nCount : (int)apps.size());
            for (CQVTPAppointment* pApp : apps)
                ar << pApp;
            ar.Close();
        }
        m_source.CacheGlobalData((CLIPFORMAT)CQVTPPlannerManagerCtrl::GetClipboardFormat(), file.Detach());
        m_data.Attach(static_cast<IDataObject*>(m_source.GetInterface(&IID_IDataObject)), FALSE);
    }
    // Text only: no planner format.
    CPlannerData()
    {
        HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 6);
        memcpy(::GlobalLock(hText), "text", 5);
        ::GlobalUnlock(hText);
        m_source.CacheGlobalData(CF_TEXT, hText);
        m_data.Attach(static_cast<IDataObject*>(m_source.GetInterface(&IID_IDataObject)), FALSE);
    }
    COleDataObject* Get() { return &m_data; }

private:
    COleDataSource m_source;
    COleDataObject m_data;
};

struct Notice
{
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};

// The owner: records every planner notification and answers from a table (0 otherwise).
class COwner : public CWnd
{
public:
    std::vector<Notice> notices;
    std::map<UINT, LRESULT> answers;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (IsPlannerMessage(message))
        {
            notices.push_back({message, wParam, lParam});
            auto it = answers.find(message);
            return it != answers.end() ? it->second : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT nMessage) const
    {
        int n = 0;
        for (const Notice& notice : notices)
            n += notice.nMessage == nMessage ? 1 : 0;
        return n;
    }
    static BOOL IsPlannerMessage(UINT message)
    {
        const UINT ids[] = {QVTP_PLANNER_ADD_APPOINTMENT, QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT,
                            QVTP_PLANNER_UPDATE_APPOINTMENT, QVTP_PLANNER_UPDATED_ALL_APPOINTMENTS,
                            QVTP_PLANNER_REMOVE_APPOINTMENT, QVTP_PLANNER_REMOVE_ALL_APPOINTMENTS,
                            QVTP_PLANNER_BEFORE_SELECT_APPOINTMENT, QVTP_PLANNER_SELECT_APPOINTMENT,
                            QVTP_PLANNER_TYPE_CHANGED, QVTP_PLANNER_DATE_CHANGED, QVTP_PLANNER_KEYDOWN,
                            QVTP_PLANNER_BEGIN_CHANGE_OPERATION, QVTP_PLANNER_END_CHANGE_OPERATION,
                            QVTP_PLANNER_DAYCAPTION_CLICK, QVTP_PLANNER_WEEKCAPTION_CLICK,
                            QVTP_PLANNER_ICONUPDOWN_CLICK, QVTP_PLANNER_RESOURCEID_CHANGED};
        for (UINT id : ids)
            if (id != 0 && id == message)
                return TRUE;
        return FALSE;
    }
};

class PlannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPPlannerManagerCtrl::SetClock(&Now);
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), _T("owner"), WS_POPUP, CRect(0, 0, 900, 700), NULL, 0));
    }
    void TearDown() override
    {
        if (m_pCtrl != NULL)
        {
            if (m_pCtrl->GetSafeHwnd() != NULL)
                m_pCtrl->DestroyWindow();
            delete m_pCtrl;
            m_pCtrl = NULL;
        }
        m_owner.DestroyWindow();
        CQVTPPlannerManagerCtrl::SetClock(nullptr);
    }

    // A control with its own draw flags (the theme's are tested with the themes), set up
    // by the caller before its window is made.
    // The control as a child of the owner window, or of the given host (a hosting view).
    CQVTPPlannerManagerCtrl& Make(const std::function<void(CQVTPPlannerManagerCtrl&)>& setUp = nullptr,
                                  CSize size = CSize(600, 500), CRuntimeClass* pStorage = NULL, CWnd* pHost = NULL)
    {
        m_pCtrl = new CQVTPPlannerManagerCtrl(pStorage);
        m_pCtrl->SetDrawFlags(0, FALSE);
        if (setUp)
            setUp(*m_pCtrl);
        EXPECT_TRUE(m_pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), size),
                                    pHost != NULL ? pHost : static_cast<CWnd*>(&m_owner), 7));
        return *m_pCtrl;
    }
    // A host window made by the test: the control goes first, then its host.
    void DestroyWithHost(CWnd& host)
    {
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
        host.DestroyWindow();
    }

    CQVTPPlannerViewDay& DayView() { return *static_cast<CQVTPPlannerViewDay*>(m_pCtrl->GetCurrentView()); }

    // Adds without asking the owner and lays out again.
    CQVTPAppointment* Add(const COleDateTime& start, const COleDateTime& finish, BOOL bAllDay = FALSE,
                          const CString& strText = _T("Meeting"))
    {
        CQVTPAppointment* pApp = NewAppointment(start, finish, strText, bAllDay);
        const BOOL bNotify = m_pCtrl->IsNotifyParent();
        m_pCtrl->SetNotifyParent(FALSE);
        EXPECT_TRUE(m_pCtrl->AddAppointment(pApp, TRUE, TRUE));
        m_pCtrl->SetNotifyParent(bNotify);
        return pApp;
    }

    COwner m_owner;
    CQVTPPlannerManagerCtrl* m_pCtrl = NULL;
};
} // namespace planner_views

#endif  // VORNA_TESTS_TOOLKIT_PLANNER_VIEWS_PLANNER_FIXTURE_H
