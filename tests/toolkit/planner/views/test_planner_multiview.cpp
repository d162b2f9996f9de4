// The multi-resource day view: a column per resource in id order, the two caption rows,
// placement by resource, the current resource and its notification, drops on a resource
// caption; and the week view's boxes, scrolling and selection.
#include "planner_fixture.h"

#include <afxole.h>

#include "QVTPGlobalData.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

#include <algorithm>
#include <utility>

using namespace planner_views;

namespace
{
// Working and free time in two plain colours, and every caption text with its alignment.
class CPlainGridTheme : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(CPlainGridTheme)
public:
    static constexpr COLORREF kWorking = RGB(0, 200, 0);
    static constexpr COLORREF kFree = RGB(200, 0, 0);
    static std::vector<std::pair<CString, int>> s_captions;

    void OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView*, CRect rect, BOOL bWorkingArea) override
    {
        pDC->FillSolidRect(rect, bWorkingArea ? kWorking : kFree);
    }
    void OnDrawPlannerHeader(CDC* pDC, CQVTPPlannerView* pView, CRect rect, const CString& strText,
                             COLORREF clrText, int nAlign, BOOL bHighlightBox) override
    {
        s_captions.emplace_back(strText, nAlign);
        CQVTPVisualManager::OnDrawPlannerHeader(pDC, pView, rect, strText, clrText, nAlign, bHighlightBox);
    }
};
IMPLEMENT_DYNCREATE(CPlainGridTheme, CQVTPVisualManager)
std::vector<std::pair<CString, int>> CPlainGridTheme::s_captions;

class MultiView : public PlannerTest
{
protected:
    void TearDown() override
    {
        PlannerTest::TearDown();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    }
    // Paints the control as WM_PRINTCLIENT does, into a memory bitmap.
    void PaintInto(CDC& dc, CBitmap& bitmap)
    {
        CRect rect;
        m_pCtrl->GetClientRect(rect);
        CWindowDC screen(NULL);
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
        dc.SelectObject(&bitmap);
        m_pCtrl->SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    }
    // The rectangles of the control's tooltip tools.
    std::vector<CRect> ToolRects()
    {
        std::vector<CRect> rects;
        CToolTipCtrl* pTip = m_pCtrl->GetToolTip();
        if (pTip == NULL || pTip->GetSafeHwnd() == NULL)
            return rects;
        for (UINT i = 0;; i++)
        {
            TTTOOLINFOW info = {};
            info.cbSize = sizeof(info);
            if (!::SendMessageW(pTip->GetSafeHwnd(), TTM_ENUMTOOLSW, i, (LPARAM)&info))
                break;
            rects.push_back(CRect(info.rect));
        }
        std::sort(rects.begin(), rects.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
        return rects;
    }
    // A multi-resource control showing Wednesday 11 March; resources added by the caller.
    CQVTPPlannerManagerCtrl& MakeMulti(CSize size = CSize(600, 500))
    {
        Make(nullptr, size, RUNTIME_CLASS(CQVTPAppointmentMultiStorage));
        return *m_pCtrl;
    }
    void AddResource(UINT nId, const CString& strName, const COleDateTime& start = COleDateTime(),
                     const COleDateTime& finish = COleDateTime())
    {
        auto* pMulti = static_cast<CQVTPAppointmentBaseMultiStorage*>(m_pCtrl->GetStorage());
        ASSERT_TRUE(pMulti->AddResource(nId, new CQVTPAppointmentStorage,
                                        new CQVTPPlannerResourceInfo(strName, start, finish), TRUE));
    }
    CQVTPPlannerViewMulti& Show()
    {
        m_pCtrl->SetType(QVTP_PLANNER_TYPE_MULTI, FALSE);
        auto* pView = static_cast<CQVTPPlannerViewMulti*>(m_pCtrl->GetCurrentView());
        pView->UpdateResources();
        m_pCtrl->AdjustLayout(FALSE);
        return *pView;
    }
    CQVTPAppointment* AddFor(UINT nResource, const COleDateTime& start, const COleDateTime& finish,
                             BOOL bAllDay = FALSE)
    {
        CQVTPAppointment* pApp = NewAppointment(start, finish, _T("Shift"), bAllDay);
        pApp->SetResourceId(nResource);
        const BOOL bNotify = m_pCtrl->IsNotifyParent();
        m_pCtrl->SetNotifyParent(FALSE);
        EXPECT_TRUE(m_pCtrl->AddAppointment(pApp, TRUE, TRUE));
        m_pCtrl->SetNotifyParent(bNotify);
        return pApp;
    }
};
} // namespace

// Ids 7, 2 and 5 give the columns 2, 5, 7; a day 301 pixels wide splits into 100, 100, 101.
TEST_F(MultiView, ColumnsInIdOrderWithTheLastTakingTheRest)
{
    MakeMulti();
    AddResource(7, _T("Press"));
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    CQVTPPlannerViewMulti& view = Show();
    // Widen the control so that the day is 301 pixels wide.
    ASSERT_EQ(view.GetDayRects().GetSize(), 1);
    const int nGrow = 301 - view.GetDayRects()[0].Width();
    CRect rectCtrl;
    m_pCtrl->GetWindowRect(rectCtrl);
    m_pCtrl->SetWindowPos(NULL, 0, 0, rectCtrl.Width() + nGrow, rectCtrl.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_pCtrl->AdjustLayout(FALSE);
    const CRect day = view.GetDayRects()[0];
    ASSERT_EQ(day.Width(), 301);

    ASSERT_EQ(view.m_arResources.size(), 3u);
    const UINT ids[] = {2, 5, 7};
    const int widths[] = {100, 100, 101};
    int left = day.left;
    for (int j = 0; j < 3; j++)
    {
        EXPECT_EQ(view.m_arResources[j].id, ids[j]);
        const CRect column = view.m_arResources[j].dayRects[0];
        EXPECT_EQ(column.left, left) << j;
        EXPECT_EQ(column.Width(), widths[j]) << j;
        left = column.right;
    }
    EXPECT_EQ(view.m_arResources[1].name, CString(L"Saw"));
    EXPECT_EQ(view.FindResourceIndex(7), 2);
    EXPECT_EQ(view.FindResourceIndex(3), -1);

    // The header: day captions above, resource captions below.
    const int nHeader = view.m_nHeaderHeight;
    EXPECT_EQ(nHeader, 2 * view.GetRowHeight());
    const int x = view.m_arResources[2].dayRects[0].left + 5;
    EXPECT_EQ(view.HitTestArea(CPoint(x, nHeader / 2 - 1)), HitHeader);
    EXPECT_EQ(view.HitTestArea(CPoint(x, nHeader / 2)), HitResourceCaption);
    EXPECT_EQ(view.GetCurrentResourceId(CPoint(x, nHeader / 2)), 7);
    EXPECT_EQ(view.GetCurrentResourceId(CPoint(x, 1)), view.GetResourceId()) << "the day caption row";
}

// An appointment is placed in its own resource's column; without an entry, nowhere.
TEST_F(MultiView, AppointmentsStayInTheirResourceColumn)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    CQVTPAppointment* pMill = AddFor(2, At(2026, 3, 11, 10), At(2026, 3, 11, 11));
    CQVTPAppointment* pSaw = AddFor(5, At(2026, 3, 11, 10), At(2026, 3, 11, 11));
    CQVTPPlannerViewMulti& view = Show();
    const CRect mill = view.m_arResources[0].dayRects[0], saw = view.m_arResources[1].dayRects[0];
    const CRect rectMill = pMill->GetDrawRect(At(2026, 3, 11)), rectSaw = pSaw->GetDrawRect(At(2026, 3, 11));
    EXPECT_EQ(rectMill.left, mill.left);
    EXPECT_LE(rectMill.right, mill.right);
    EXPECT_EQ(rectSaw.left, saw.left);
    EXPECT_LE(rectSaw.right, saw.right);
    EXPECT_EQ(rectMill.top, rectSaw.top) << "same time, side by side only across resources";
    EXPECT_TRUE(pMill->IsVisible(At(2026, 3, 11)));
    EXPECT_TRUE(pSaw->IsVisible(At(2026, 3, 11)));

    // The time slot of the current resource's column.
    ASSERT_TRUE(view.SetResourceId(5, FALSE, FALSE));
    const CRect slot = view.GetRectFromDate(At(2026, 3, 11, 10));
    EXPECT_EQ(slot.left, saw.left);
    EXPECT_EQ(slot.right, saw.right);
}

// A long appointment's duration bar runs in its own resource's column, not in the day's first.
TEST_F(MultiView, DurationBarsInTheResourceColumn)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    const COLORREF clrBar = RGB(10, 200, 30);
    CQVTPAppointment* pApp = AddFor(5, At(2026, 3, 10, 8), At(2026, 3, 12, 16));
    pApp->SetDurationColor(clrBar);
    CQVTPPlannerViewMulti& view = Show();
    CRect rect;
    m_pCtrl->GetClientRect(rect);
    CWindowDC screen(NULL);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
    dc.SelectObject(&bitmap);
    m_pCtrl->SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    const int y = view.GetRect().CenterPoint().y;
    const CRect mill = view.m_arResources[0].dayRects[0], saw = view.m_arResources[1].dayRects[0];
    EXPECT_EQ(dc.GetPixel(saw.left + 3, y), clrBar);
    EXPECT_NE(dc.GetPixel(mill.left + 3, y), clrBar);
}

// Two resources with two overlapping all-day appointments each on one day: two rows, the
// most one resource needs, not the sum.
TEST_F(MultiView, AllDayRowsAreCountedPerResource)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    for (UINT nId : {2u, 5u})
        for (int i = 0; i < 2; i++)
            AddFor(nId, At(2026, 3, 11), At(2026, 3, 11), TRUE);
    CQVTPPlannerViewMulti& view = Show();
    EXPECT_EQ(view.GetAllDayRowCount(), 2);
}

// A click into another resource's time slots makes it current and tells the parent; the same
// id again tells nothing.
TEST_F(MultiView, ClickingAnotherColumnChangesTheResource)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    CQVTPPlannerViewMulti& view = Show();
    ASSERT_TRUE(view.SetResourceId(2, FALSE, FALSE));
    m_owner.notices.clear();
    const CRect saw = view.m_arResources[1].dayRects[0];
    const CPoint point(saw.left + 10, view.GetRect().top + 3 * view.GetRowHeight());
    m_pCtrl->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    m_pCtrl->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    EXPECT_EQ(view.GetResourceId(), 5);
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_RESOURCEID_CHANGED), 1);
    m_owner.notices.clear();
    EXPECT_TRUE(view.SetResourceId(5, FALSE, TRUE));
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_RESOURCEID_CHANGED), 0);
    EXPECT_EQ(view.GetViewName(), CString(L"Saw. Day View"));
}

// A press on a day caption or a resource caption selects that whole day but leaves the
// current resource as it is; a press in another resource's all-day area makes it current.
TEST_F(MultiView, CaptionClicksKeepTheCurrentResource)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    CQVTPPlannerViewMulti& view = Show();
    const CRect saw = view.m_arResources[1].dayRects[0];
    const int nHeader = view.m_nHeaderHeight;
    const struct
    {
        const char* where;
        CPoint point;
        int nArea;
        int nResource;
        int nNotices;
    } cases[] = {
        {"day caption", CPoint(saw.left + 10, nHeader / 4), HitHeader, 2, 0},
        {"resource caption", CPoint(saw.left + 10, nHeader * 3 / 4), HitResourceCaption, 2, 0},
        {"all-day area", CPoint(saw.left + 10, nHeader + 3), HitAllDayArea, 5, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(view.SetResourceId(2, FALSE, FALSE));
        view.SetSelection(At(2026, 3, 11, 9), At(2026, 3, 11, 9), FALSE);
        m_owner.notices.clear();
        ASSERT_EQ(view.HitTestArea(c.point), c.nArea);
        m_pCtrl->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.point.x, c.point.y));
        m_pCtrl->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.point.x, c.point.y));
        EXPECT_EQ(view.GetResourceId(), c.nResource);
        EXPECT_EQ(m_owner.Count(QVTP_PLANNER_RESOURCEID_CHANGED), c.nNotices);
        // The day is selected whichever the resource.
        EXPECT_EQ(Text(view.GetSelectionStart()), CString(L"2026-03-11 00:00:00"));
        EXPECT_EQ(Text(view.GetSelectionEnd()), CString(L"2026-03-11 23:59:59"));
    }
}

// Appointments dropped on a resource caption go to that resource.
TEST_F(MultiView, DropOnAResourceCaption)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    CQVTPPlannerViewMulti& view = Show();
    ASSERT_TRUE(view.SetResourceId(2, FALSE, FALSE));
    CQVTPAppointment* pSource = NewAppointment(At(2026, 3, 9, 10), At(2026, 3, 9, 11), _T("Moved"));
    CPlannerData data({pSource});
    delete pSource;
    const CRect saw = view.m_arResources[1].dayRects[0];
    const CPoint point(saw.left + 10, view.m_nHeaderHeight * 3 / 4);
    ASSERT_EQ(view.HitTestArea(point), HitResourceCaption);
    CQVTPPlannerDropTarget& target = m_pCtrl->GetDropTarget();
    target.OnDragEnter(m_pCtrl, data.Get(), 0, point);
    target.OnDragOver(m_pCtrl, data.Get(), 0, point);
    EXPECT_NE(target.OnDropEx(m_pCtrl, data.Get(), DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, point),
              (DROPEFFECT)DROPEFFECT_NONE);
    auto* pMulti = static_cast<CQVTPAppointmentBaseMultiStorage*>(m_pCtrl->GetStorage());
    CQVTPAppointmentArray arSaw, arMill;
    pMulti->GetResourceStorage(5)->QueryAllAppointments(arSaw);
    pMulti->GetResourceStorage(2)->QueryAllAppointments(arMill);
    ASSERT_EQ(arSaw.GetSize(), 1);
    EXPECT_EQ(arSaw[0]->GetResourceId(), 5u);
    EXPECT_EQ(arMill.GetSize(), 0);
    EXPECT_EQ(view.GetResourceId(), 5);
}

// Without resources there are no columns to fill: the view keeps the non-working ground it
// gets first, with no working hours, grid lines or selection on it; one resource fills its
// column.
TEST_F(MultiView, NoResourcesFillNoTimeGrid)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CPlainGridTheme));
    for (const bool bResource : {false, true})
    {
        SCOPED_TRACE(bResource ? "one resource" : "none");
        MakeMulti();
        if (bResource)
            AddResource(2, _T("Mill"));
        CQVTPPlannerViewMulti& view = Show();
        CDC dc;
        CBitmap bitmap;
        PaintInto(dc, bitmap);
        const CRect rect = view.GetRect();
        ASSERT_FALSE(rect.IsRectEmpty());
        int nSamples = 0, nWorking = 0, nFree = 0;
        for (int y = rect.top; y < rect.bottom; y += 2)
            for (int x = rect.left; x < rect.right; x += 2)
            {
                const COLORREF clr = dc.GetPixel(x, y);
                nSamples++;
                nWorking += clr == CPlainGridTheme::kWorking ? 1 : 0;
                nFree += clr == CPlainGridTheme::kFree ? 1 : 0;
            }
        if (bResource)
        {
            EXPECT_GT(nWorking, nSamples / 8);
        }
        else
        {
            EXPECT_EQ(nWorking, 0);
            EXPECT_EQ(nFree, nSamples);
        }
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
}

// The all-day area under the VS2012 light theme: a whole-day selection fills only the current
// resource's cell in the selection colour (the accent 0xCC7A00); today is framed once across all
// its resource columns in the strong accent (75 % of 0xCC7A00: 0x995B00), other days are not.
TEST_F(MultiView, TodaysAllDayAreaIsFramedAcrossItsResources)
{
    const COLORREF kSelection = 0xCC7A00, kTodayFrame = 0x995B00;
    CQVTPVisualManagerVS2012::Style = 0;
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    if (qvtpGlobalData.BitsPerPixel <= 8 || qvtpGlobalData.InHighContrast())
        GTEST_SKIP() << "low colour: the theme paints the system colours";
    const struct
    {
        const char* what;
        COleDateTime shown;
        bool framed;
    } cases[] = {
        {"today, Wednesday 11 March", At(2026, 3, 11, 10), true},
        {"Thursday 12 March", At(2026, 3, 12, 10), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MakeMulti();
        AddResource(2, _T("Mill"));
        AddResource(5, _T("Saw"));
        m_pCtrl->SetDate(c.shown, FALSE);
        CQVTPPlannerViewMulti& view = Show();
        ASSERT_EQ(view.GetDayCount(), 1);
        const CRect mill = view.m_arResources[0].dayRects[0], saw = view.m_arResources[1].dayRects[0];
        const int y = view.m_rectView.top - view.m_nHeaderAllDayHeight / 2;
        // A press in the saw's all-day cell selects the whole day for it.
        m_pCtrl->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(saw.left + 10, y));
        m_pCtrl->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(saw.left + 10, y));
        ASSERT_EQ(view.GetResourceId(), 5);
        CDC dc;
        CBitmap bitmap;
        PaintInto(dc, bitmap);
        EXPECT_EQ(dc.GetPixel(saw.CenterPoint().x, y), kSelection);
        EXPECT_NE(dc.GetPixel(mill.CenterPoint().x, y), kSelection);
        // The frame runs along the whole day's outer edges, not along the resource boundary.
        EXPECT_EQ(dc.GetPixel(mill.left, y) == kTodayFrame, c.framed);
        EXPECT_EQ(dc.GetPixel(saw.right - 1, y) == kTodayFrame, c.framed);
        EXPECT_NE(dc.GetPixel(mill.right - 1, y), kTodayFrame);
        EXPECT_NE(dc.GetPixel(saw.left + 1, y), kTodayFrame);
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = nullptr;
    }
}

// Each column shows its own resource's working hours, the others the control's: hours chosen
// here, read back from the painted rows. Working hours whose finish is not after their start
// count as none, and the current resource's hours stay in its own column.
TEST_F(MultiView, EachColumnShowsItsResourcesWorkingHours)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CPlainGridTheme));
    MakeMulti(CSize(700, 1300));
    m_pCtrl->SetWorkingHours(8.0, 17.0, FALSE);
    m_pCtrl->SetTimeScaleIndex(1, FALSE);  // 30-minute rows
    AddResource(2, _T("Mill"), At(2026, 3, 11, 10), At(2026, 3, 11, 16));
    AddResource(5, _T("Saw"));
    AddResource(7, _T("Press"), At(2026, 3, 11, 14), At(2026, 3, 11, 12));  // finish before start
    AddResource(9, _T("Shear"), At(2026, 3, 11, 6, 30), At(2026, 3, 11, 11, 30));
    CQVTPPlannerViewMulti& view = Show();
    ASSERT_TRUE(m_pCtrl->SetCurrentResourceId(2, FALSE));
    ASSERT_EQ(view.GetResourceId(), 2);
    ASSERT_EQ(m_pCtrl->GetWorkingStartHour(), 10) << "the control's own getter follows the current resource";
    ASSERT_EQ((int)view.GetTimeDelta().GetTotalMinutes(), 30);
    // The time selection away from the rows read.
    view.SetSelection(At(2026, 3, 11, 23, 30), At(2026, 3, 11, 23, 30), FALSE);
    m_pCtrl->AdjustLayout(FALSE);
    CDC dc;
    CBitmap bitmap;
    PaintInto(dc, bitmap);
    ASSERT_EQ(view.m_arResources.size(), 4u);

    // W: working, "-": free; columns Mill 10-16, Saw 8-17 (the control's), Press 8-17
    // (its own ignored), Shear 6:30-11:30.
    const struct
    {
        int nHour, nMinute;
        const char* work;
    } rows[] = {
        {6, 30, "---W"}, {7, 30, "---W"}, {8, 0, "-WWW"},  {9, 30, "-WWW"},  {10, 0, "WWWW"}, {11, 30, "WWW-"},
        {12, 0, "WWW-"}, {15, 30, "WWW-"}, {16, 0, "-WW-"}, {16, 30, "-WW-"}, {17, 0, "----"},
    };
    for (const auto& r : rows)
    {
        const CRect slot = view.GetRectFromDate(At(2026, 3, 11, r.nHour, r.nMinute));
        ASSERT_FALSE(slot.IsRectEmpty()) << r.nHour;
        const int y = slot.top + view.GetRowHeight() / 2;
        ASSERT_TRUE(view.GetRect().top <= y && y < view.GetRect().bottom) << r.nHour << ":" << r.nMinute;
        for (size_t j = 0; j < 4; j++)
        {
            const CRect& column = view.m_arResources[j].dayRects[0];
            const COLORREF expected = r.work[j] == 'W' ? CPlainGridTheme::kWorking : CPlainGridTheme::kFree;
            EXPECT_EQ(dc.GetPixel(column.CenterPoint().x, y), expected)
                << (LPCSTR)CStringA(view.m_arResources[j].name) << " at " << r.nHour << ":" << r.nMinute;
        }
    }
}

// A name too wide for its column is drawn left-aligned and gets a tooltip over each of its
// captions with the name as text; once the columns are wide enough it is centred again and
// the tooltips go.
TEST_F(MultiView, TruncatedResourceNamesGetTooltips)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CPlainGridTheme));
    const CString strLong = _T("Continuous annealing and pickling line");
    MakeMulti(CSize(600, 500));
    ASSERT_TRUE(m_pCtrl->IsToolTips());
    AddResource(2, _T("Saw"));
    AddResource(5, strLong);
    m_pCtrl->SetDateInterval(At(2026, 3, 11), At(2026, 3, 12));
    CQVTPPlannerViewMulti& view = Show();
    ASSERT_EQ(view.GetDayRects().GetSize(), 2);
    ASSERT_LT(view.m_arResources[1].dayRects[0].Width(), 150) << "four columns in about 550 pixels";

    auto paint = [&]() {
        CPlainGridTheme::s_captions.clear();
        m_pCtrl->AdjustLayout(FALSE);
        CDC dc;
        CBitmap bitmap;
        PaintInto(dc, bitmap);
        m_pCtrl->UpdateToolTips();
    };
    auto alignments = [](const CString& strName) {
        std::vector<int> result;
        for (const auto& caption : CPlainGridTheme::s_captions)
            if (caption.first == strName)
                result.push_back(caption.second);
        return result;
    };
    paint();
    EXPECT_FALSE(view.m_arResources[0].captionTruncated);
    EXPECT_TRUE(view.m_arResources[1].captionTruncated);
    EXPECT_EQ(alignments(_T("Saw")), std::vector<int>({1, 1})) << "centred on both days";
    EXPECT_EQ(alignments(strLong), std::vector<int>({0, 0})) << "left-aligned on both days";

    // One tooltip over the long name's caption on each day, in the lower half of the header.
    const int nHeader = view.m_nHeaderHeight;
    std::vector<CRect> expected;
    for (const CRect& day : view.m_arResources[1].dayRects)
        expected.push_back(CRect(day.left, nHeader / 2, day.right, nHeader));
    EXPECT_EQ(ToolRects(), expected);

    // The text: the resource's name over its caption, not over the day caption above it.
    for (int k = 0; k < 2; k++)
    {
        const CRect longDay = view.m_arResources[1].dayRects[k], sawDay = view.m_arResources[0].dayRects[k];
        EXPECT_EQ(view.GetToolTipText(CPoint(longDay.left + 5, nHeader * 3 / 4)), strLong) << k;
        EXPECT_EQ(view.GetToolTipText(CPoint(sawDay.left + 5, nHeader * 3 / 4)), CString(L"Saw")) << k;
        EXPECT_TRUE(view.GetToolTipText(CPoint(longDay.left + 5, nHeader / 4)).IsEmpty()) << k;
    }

    // One day in a wider control: the name fits, is centred, and has no tooltip.
    m_pCtrl->SetDateInterval(At(2026, 3, 11), At(2026, 3, 11));
    m_pCtrl->SetWindowPos(NULL, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);
    paint();
    ASSERT_GT(view.m_arResources[1].dayRects[0].Width(), 400);
    EXPECT_FALSE(view.m_arResources[1].captionTruncated);
    EXPECT_EQ(alignments(strLong), std::vector<int>({1}));
    EXPECT_TRUE(ToolRects().empty());
}

// ---- week view ----------------------------------------------------------------------------------------

namespace
{
class WeekView : public PlannerTest
{
protected:
    CQVTPPlannerViewWeek& MakeWeek()
    {
        Make(nullptr, CSize(600, 500));
        m_pCtrl->SetType(QVTP_PLANNER_TYPE_WEEK, FALSE);
        return *static_cast<CQVTPPlannerViewWeek*>(m_pCtrl->GetCurrentView());
    }
};
} // namespace

// Monday first in both locales (a Sunday start becomes Monday): Saturday over Sunday in the
// last box of the right column.
TEST_F(WeekView, SixBoxesWithTheWeekendSharingTheLast)
{
    CQVTPPlannerViewWeek& view = MakeWeek();
    EXPECT_EQ(Text(view.GetDateStart()), CString(L"2026-03-09 00:00:00"));
    EXPECT_EQ(Text(view.GetDateEnd()), CString(L"2026-03-15 23:59:59"));
    EXPECT_EQ(CQVTPPlannerViewWeek::GetSplitBox(), 5);
    const CRect v = view.GetRect();
    const int cw = v.Width() / 2, rh = v.Height() / 3;
    ASSERT_EQ(view.GetDayRects().GetSize(), 7);
    const CRect* d = view.GetDayRects().GetData();
    EXPECT_EQ(d[0], CRect(v.left, v.top, v.left + cw, v.top + rh));                       // Monday
    EXPECT_EQ(d[2], CRect(v.left, v.top + 2 * (rh + 1), v.left + cw, v.bottom));          // Wednesday
    EXPECT_EQ(d[3], CRect(v.left + cw + 1, v.top, v.right, v.top + rh));                  // Thursday
    const CRect box5(v.left + cw + 1, v.top + 2 * (rh + 1), v.right, v.bottom);
    EXPECT_EQ(d[5], CRect(box5.left, box5.top, box5.right, box5.top + box5.Height() / 2)); // Saturday
    EXPECT_EQ(d[6], CRect(box5.left, d[5].bottom + 1, box5.right, box5.bottom));           // Sunday
}

TEST_F(WeekView, ScrollsByWeeksOverFifty)
{
    CQVTPPlannerViewWeek& view = MakeWeek();
    EXPECT_EQ(view.m_nScrollTotal, 50);
    EXPECT_EQ(view.m_nScrollPage, 1);
    EXPECT_EQ(view.m_nScrollOffset, 25);
    const double first = view.GetDateStart().m_dt;
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(view.OnVScroll(SB_PAGEDOWN, 0, NULL));
    EXPECT_DOUBLE_EQ(view.GetDateStart().m_dt - first, 21.0);
    EXPECT_EQ(view.m_nScrollOffset, 28);
}

TEST_F(WeekView, SelectionCoversWholeDays)
{
    CQVTPPlannerViewWeek& view = MakeWeek();
    const struct
    {
        COleDateTime start, end;
        const wchar_t* selection;
    } cases[] = {
        {At(2026, 3, 10, 10), At(2026, 3, 11, 9), L"2026-03-10 00:00:00 - 2026-03-11 23:59:59"},
        {At(2026, 3, 12, 10), At(2026, 3, 12, 9), L"2026-03-12 00:00:00 - 2026-03-12 23:59:59"}, // one day
        {At(2026, 3, 12, 10), At(2026, 3, 10, 9), L"2026-03-12 23:59:59 - 2026-03-10 00:00:00"}, // backwards
    };
    for (const auto& c : cases)
    {
        view.SetSelection(c.start, c.end, FALSE);
        EXPECT_EQ(Text(view.GetSelectionStart()) + L" - " + Text(view.GetSelectionEnd()), CString(c.selection));
    }
    // Only the sides of an appointment resize.
    EXPECT_TRUE(view.CanResize(HitAppointmentLeft));
    EXPECT_TRUE(view.CanResize(HitAppointmentRight));
    EXPECT_FALSE(view.CanResize(HitAppointmentTop));
    EXPECT_FALSE(view.CanResize(HitAppointmentBottom));
}

TEST_F(WeekView, KeysMoveAcrossBoxesAndWeeks)
{
    CQVTPPlannerViewWeek& view = MakeWeek();
    const struct
    {
        COleDateTime day;
        UINT vk;
        const wchar_t* selected;
        double dFirstMoved;
    } cases[] = {
        {At(2026, 3, 11), VK_DOWN, L"2026-03-12", 0},
        {At(2026, 3, 10), VK_RIGHT, L"2026-03-13", 0},  // across the columns
        {At(2026, 3, 15), VK_LEFT, L"2026-03-11", 0},   // Sunday counts as Saturday
        {At(2026, 3, 13), VK_RIGHT, L"2026-03-16", 7},  // past the week
        {At(2026, 3, 9), VK_UP, L"2026-03-08", -7},
    };
    for (const auto& c : cases)
    {
        view.EnsureDateVisible(At(2026, 3, 11));
        view.SetDate(c.day);
        view.SetSelection(c.day, c.day, FALSE);
        const double first = view.GetDateStart().m_dt;
        EXPECT_TRUE(view.OnKeyDown(c.vk, 1, 0));
        EXPECT_EQ(view.GetSelectionEnd().Format(_T("%Y-%m-%d")), CString(c.selected)) << c.vk;
        EXPECT_EQ(view.GetDate().Format(_T("%Y-%m-%d")), CString(c.selected)) << c.vk;
        EXPECT_DOUBLE_EQ(view.GetDateStart().m_dt - first, c.dFirstMoved) << c.vk;
    }
}
