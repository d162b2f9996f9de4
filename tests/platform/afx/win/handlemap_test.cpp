// The handle map: permanent and temporary objects, from the UI thread and others.
#include "testutil.h"

#include <win/handlemap.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(HandleMap, PermanentObjectsWinOverTemporaries)
{
    TestFrame frame;
    HWND hChild = ::CreateWindow(_T("STATIC"), _T("x"), WS_CHILD, 0, 0, 10, 10, frame.m_hWnd, NULL, NULL, NULL);
    ASSERT_TRUE(::IsWindow(hChild));

    EXPECT_EQ(&frame, CWnd::FromHandle(frame.m_hWnd));
    EXPECT_EQ(&frame, CWnd::FromHandlePermanent(frame.m_hWnd));

    CWnd* pTemp = CWnd::FromHandle(hChild);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hChild, pTemp->m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hChild));
    EXPECT_EQ(pTemp, CWnd::FromHandle(hChild)); // the same wrapper every time
    EXPECT_EQ(&frame, pTemp->GetParent());

    CWnd attached;
    ASSERT_TRUE(attached.Attach(hChild));
    EXPECT_EQ(&attached, CWnd::FromHandle(hChild));
    CWnd other;
    EXPECT_FALSE(other.Attach(hChild)); // one owner per handle
    EXPECT_EQ(hChild, attached.Detach());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hChild));
    EXPECT_EQ(nullptr, CWnd::FromHandle(NULL));
}

TEST(HandleMap, DestroyedWindowsLeaveTheMap)
{
    TestFrame frame;
    CWnd* pWnd = new CWnd;
    ASSERT_TRUE(pWnd->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 5, 5), &frame, 1));
    HWND hWnd = pWnd->m_hWnd;
    delete pWnd; // the object goes first: it destroys its window
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));

    CWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 5, 5), &frame, 2));
    hWnd = wnd.m_hWnd;
    ::DestroyWindow(hWnd); // the window goes first: the object lets go of it
    EXPECT_EQ(NULL, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(HandleMap, OtherThreadsSeeTheSameObjects)
{
    TestFrame frame;
    HWND hChild = ::CreateWindow(_T("STATIC"), _T("x"), WS_CHILD, 0, 0, 10, 10, frame.m_hWnd, NULL, NULL, NULL);
    ASSERT_TRUE(::IsWindow(hChild));
    CWnd* pTempOnUiThread = CWnd::FromHandle(hChild);

    CWnd* pFrameSeen = nullptr;
    CWnd* pChildSeen = nullptr;
    CWnd* pParentSeen = nullptr;
    std::thread worker([&] {
        pFrameSeen = CWnd::FromHandlePermanent(frame.m_hWnd);
        pChildSeen = CWnd::FromHandle(hChild);
        pParentSeen = pChildSeen->GetParent();
    });
    worker.join();
    EXPECT_EQ(&frame, pFrameSeen);
    EXPECT_EQ(pTempOnUiThread, pChildSeen); // one table for the whole process
    EXPECT_EQ(&frame, pParentSeen);
}

TEST(HandleMap, ConcurrentUseFromManyThreadsIsSafe)
{
    TestFrame frame;
    ASSERT_TRUE(::IsWindow(frame.m_hWnd));
    std::atomic<int> nWrong{0};
    std::atomic<bool> bStop{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; i++)
    {
        workers.emplace_back([&] {
            HDC hdc = ::CreateCompatibleDC(NULL);
            while (!bStop)
            {
                if (CWnd::FromHandle(frame.m_hWnd) != &frame)
                    nWrong++;
                // Temporary GDI wrappers from a worker thread.
                CGdiObject* pBrush = CGdiObject::FromHandle(::GetStockObject(BLACK_BRUSH));
                if (pBrush == nullptr || !pBrush->IsKindOf(RUNTIME_CLASS(CBrush)))
                    nWrong++;
                CDC* pDC = CDC::FromHandle(hdc);
                if (pDC->GetSafeHdc() != hdc)
                    nWrong++;
            }
            ::DeleteDC(hdc);
        });
    }
    // Meanwhile the UI thread creates and destroys windows and sweeps the temporaries.
    for (int i = 0; i < 200; i++)
    {
        CWnd wnd;
        wnd.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 5, 5), &frame, 10);
        CWnd::FromHandle(::CreateWindow(_T("STATIC"), NULL, WS_CHILD, 0, 0, 1, 1, wnd.m_hWnd, NULL, NULL, NULL));
        wnd.DestroyWindow();
        AfxSweepTempMaps();
    }
    bStop = true;
    for (auto& t : workers)
        t.join();
    EXPECT_EQ(0, nWrong.load());
}

TEST(HandleMap, GdiTemporariesHaveTheirObjectsClass)
{
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(&pen, CGdiObject::FromHandle(pen.m_hObject));
    CGdiObject* pFont = CGdiObject::FromHandle(::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_TRUE(pFont->IsKindOf(RUNTIME_CLASS(CFont)));
    HGDIOBJ hPen = pen.m_hObject;
    pen.DeleteObject();
    EXPECT_EQ(NULL, pen.m_hObject);
    EXPECT_NE(static_cast<CGdiObject*>(&pen), CGdiObject::FromHandle(hPen)); // no dead object handed out
}

TEST(WindowTree, OwnerFallsBackToTheParent)
{
    TestFrame frame;
    TestFrame other;
    CWnd child;
    CWnd grandChild;
    ASSERT_TRUE(child.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 50, 50), &frame, 1));
    ASSERT_TRUE(grandChild.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 5, 5), &child, 2));
    EXPECT_EQ(&child, grandChild.GetOwner());
    grandChild.SetOwner(&other);
    EXPECT_EQ(&other, grandChild.GetOwner());
    EXPECT_EQ(&child, grandChild.GetParent()); // the parent stays
    EXPECT_EQ(&frame, grandChild.GetTopLevelParent());
    EXPECT_EQ(nullptr, grandChild.GetParentFrame()); // no frame windows in this tree
    EXPECT_EQ(&grandChild, frame.GetDescendantWindow(2));
    EXPECT_EQ(&grandChild, CWnd::FromHandle(::GetDlgItem(child.m_hWnd, 2)));

    // A popup owned by the frame: its controls' top level is the owner's.
    CWnd popup;
    CWnd control;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), NULL, WS_POPUP, 0, 0, 20, 20, frame.m_hWnd, NULL));
    ASSERT_TRUE(control.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 5, 5), &popup, 3));
    EXPECT_EQ(&frame, control.GetTopLevelParent());
    EXPECT_EQ(&popup, control.GetParentOwner());
}

namespace
{
// A hidden window that runs one step per idle period of its own modal loop.
class IdleStepsWnd : public CWnd
{
public:
    std::vector<std::function<void()>> steps;
    size_t nStep = 0;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        if (nStep < steps.size())
            steps[nStep++]();
        else
            EndModalLoop(IDOK);
        ::Sleep(300);
        PostMessage(WM_NULL); // ends this idle period; the next one starts a new sweep
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleStepsWnd, CWnd)
    ON_MESSAGE(WM_KICKIDLE, &IdleStepsWnd::OnKickIdle)
END_MESSAGE_MAP()
}

// A dialog-based program lives in modal loops: dead temporaries must go there too.
TEST(HandleMap, ModalLoopsReclaimDeadTemporaries)
{
    TestFrame frame;
    IdleStepsWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 5, 5), &frame, 1));
    HGDIOBJ hPen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    bool bTemporaryMade = false;
    bool bKeptAfterOneSweep = false;
    wnd.steps = {
        [&] {
            bTemporaryMade = CGdiObject::FromHandle(hPen) == AfxGdiMap().LookupTemporary(hPen);
            ::DeleteObject(hPen);
        },
        [&] { bKeptAfterOneSweep = AfxGdiMap().LookupTemporary(hPen) != nullptr; },
    };
    EXPECT_EQ(IDOK, wnd.RunModalLoop(0));
    EXPECT_TRUE(bTemporaryMade);
    EXPECT_TRUE(bKeptAfterOneSweep); // a second thread may still hold it
    EXPECT_EQ(nullptr, AfxGdiMap().LookupTemporary(hPen));
}
