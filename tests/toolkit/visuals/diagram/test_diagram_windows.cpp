// Diagrams in real host windows as applications build them: a dialog that hosts one and
// hears what the user did (real mouse and keys), and connectors built before the window.
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualContainerCtrl.h"
#include "scene_input.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using scene::Input;

// A host window whose container is a diagram, as an application derives it.
class DiagramCtrl : public CQVTPVisualContainerCtrl
{
public:
    CQVTPVisualContainer* GetVisualContainer() override
    {
        if (m_pContainer == NULL)
            m_pContainer = new CQVTPDiagramVisualContainer(NULL);
        return m_pContainer;
    }
    CQVTPDiagramVisualContainer* Diagram() { return static_cast<CQVTPDiagramVisualContainer*>(GetVisualContainer()); }
};

// A modeless dialog (an in-memory template without controls) that keeps the diagram notices.
class ListeningDialog : public CDialog
{
public:
    BOOL Create()
    {
        struct
        {
            DLGTEMPLATE dlg;
            WORD menu, windowClass, title;
        } tmpl = {};
        tmpl.dlg.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        tmpl.dlg.cx = 300;
        tmpl.dlg.cy = 200;
        return CreateIndirect(&tmpl.dlg, NULL);
    }
    std::vector<int> editedIds; // QVTM_DIAGRAM_ITEM_CHANGED: the item ids
    int moves = 0;              // QVTM_DIAGRAM_POS_SIZE_CHANGED

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_DIAGRAM_ITEM_CHANGED)
            editedIds.push_back(reinterpret_cast<CQVTPDiagramItemChangedInfo*>(lParam)->nItemID);
        else if (message == QVTM_DIAGRAM_POS_SIZE_CHANGED)
            moves++;
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// A borderless top-level window for a host, and the host's diagram on white.
CQVTPDiagramVisualContainer* WhiteDiagramOnPopup(CWnd& frame, DiagramCtrl& ctrl, LPCWSTR lpszTitle, const CRect& rect)
{
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), lpszTitle, WS_POPUP | WS_VISIBLE, rect,
                   NULL, 0);
    CQVTPDiagramVisualContainer* c = ctrl.Diagram();
    c->SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    return c;
}

CPoint OnScreen(CWnd& wnd, double x, double y)
{
    CPoint pt((int)x, (int)y);
    wnd.ClientToScreen(&pt);
    return pt;
}

} // namespace

// The operator moves a pump on the dialog's diagram and renames it: the dialog hears both
// (the rename once reached only the host window).
TEST(DiagramInADialog, TheDialogHearsMovesAndEdits)
{
    ListeningDialog dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.MoveWindow(80, 80, 460, 360);
    DiagramCtrl ctrl;
    CQVTPDiagramVisualContainer* c = ctrl.Diagram();
    c->SetEditMode(TRUE);
    c->SetEditOnDblClick(TRUE);
    c->SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    CQVTPDiagramShape* pPump = new CQVTPDiagramShape;
    pPump->SetRect(CQVTPRect(20, 20, 140, 80));
    pPump->AddData(new CQVTPDiagramTextDataObject(L"Pump", CQVTPColor(0, 0, 0, 1)));
    const int nPump = c->AddItem(pPump).m_nID;
    ASSERT_TRUE(ctrl.Create(CRect(10, 10, 410, 290), &dlg, 7));
    c->SetRect(CQVTPRect(0, 0, 400, 280), FALSE, FALSE);
    dlg.UpdateWindow();
    Input::Park();
    scene::Activate(&dlg, &ctrl);

    // After each gesture the pointer goes away: while it rests on the window, the window
    // polls for its leaving and the queue never falls quiet.
    Input::Drag(OnScreen(ctrl, 80, 50), {OnScreen(ctrl, 180, 110)});
    Input::Park();
    EXPECT_EQ(pPump->GetRect(), CQVTPRect(120, 80, 240, 140));
    EXPECT_GT(dlg.moves, 0);

    Input::DoubleClick(OnScreen(ctrl, 180, 110));
    Input::Park();
    ASSERT_NE(pPump->GetInplaceEdit(), nullptr) << "the editor opens on the double click";
    Input::Sequence({{VK_END}, {'X'}, {VK_RETURN}});
    EXPECT_EQ(pPump->GetInplaceEdit(), nullptr);
    EXPECT_EQ(pPump->GetTextData(0)->GetText(), L"Pumpx");
    EXPECT_EQ(dlg.editedIds, std::vector<int>({nPump}));
    dlg.DestroyWindow();
}

// An elbow from a shape to a table row, built before its window exists (as the diagram
// showcase builds it): once the window has painted the table and measured its rows, the
// elbow ends on the row's port with a level last leg (it once kept a slanted last leg
// towards where the row was guessed before).
TEST(DiagramTableRows, AnElbowBuiltBeforeTheWindowEndsLevelOnItsRowAfterThePaint)
{
    CWnd frame;
    DiagramCtrl ctrl;
    CQVTPDiagramVisualContainer* c = WhiteDiagramOnPopup(frame, ctrl, L"rows", CRect(40, 40, 560, 320));
    CQVTPDiagramShape* pShape = new CQVTPDiagramShape;
    pShape->SetRect(CQVTPRect(20, 20, 140, 100));
    c->AddItem(pShape);
    CQVTPDiagramTableShape* pTable = new CQVTPDiagramTableShape;
    pTable->SetRect(CQVTPRect(300, 20, 480, 200));
    pTable->m_brCaption = CQVTPBrush(CQVTPColor(0.35, 0.5, 0.8, 1));
    pTable->m_bShowCaption = TRUE;
    pTable->m_Caption.SetText(L"Stand 3", CQVTPColor(1, 1, 1, 1), FALSE);
    for (LPCTSTR row : {L"roll gap", L"force", L"speed", L"temperature"})
        pTable->AddData(new CQVTPDiagramTextDataObject(row, CQVTPColor(0, 0, 0, 1)));
    c->AddItem(pTable);
    const UINT nRowPort = CQVTPDiagramTableShape::PORT_ROW_FIRST + 2 * 2; // the left end of "speed"
    CQVTPDiagramElbowConnector* pElbow = new CQVTPDiagramElbowConnector(1);
    pElbow->AddAnchor(CQVTPDiagramAnchorPoint(pShape->GetItemID().m_nID, FALSE, CQVTPBaseVisualObject::HT_RIGHT));
    pElbow->AddAnchor(CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint()));
    pElbow->AddAnchor(CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint()));
    pElbow->AddAnchor(CQVTPDiagramAnchorPoint(pTable->GetItemID().m_nID, FALSE, nRowPort));
    c->AddConnector(pElbow);
    pElbow->SetMiddlePoint(CQVTPPoint(220, 60));
    pElbow->SetRect(pElbow->CalcBoundingRect());

    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 520, 280), &frame, 1));
    c->SetRect(CQVTPRect(0, 0, 520, 280), FALSE, FALSE);
    ctrl.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CQVTPPoint ptRow;
    ASSERT_TRUE(PumpUntil([&] { return pTable->GetConnectionPoint(nRowPort, ptRow) && ptRow.y > 60.0; }));
    Input::WaitIdle();
    CQVTPPointsArray points;
    pElbow->GetPoints(points);
    ASSERT_GE(points.GetSize(), 2);
    const CQVTPPoint& end = points[points.GetSize() - 1];
    const CQVTPPoint& before = points[points.GetSize() - 2];
    EXPECT_EQ(end, ptRow) << "the port of the row, measured";
    EXPECT_EQ(before.y, end.y) << "a level last leg";
    frame.DestroyWindow();
}

// A diagram in a host window on each back end, read back from the screen: the shapes' fills
// where they are, and their shadows (3 units right and down, the shape's shadow brush: black
// at a quarter, so 255 x 3/4 = 191 on the white diagram) only where the back end draws with
// transparency (Direct2D). On Direct2D the shapes once cast none; and turning the host's
// manager to shadow mode to get them painted the whole diagram in the shadow brush (black).
TEST(DiagramInAWindow, ShapesShowTheirFillsAndCastShadowsOnDirect2D)
{
    struct Point
    {
        const char* what;
        int x, y;
        COLORREF gdi, d2d;
    };
    const COLORREF white = RGB(255, 255, 255), shadow = RGB(191, 191, 191);
    const COLORREF blue = RGB(170, 215, 255), pink = RGB(240, 190, 230);
    const Point points[] = {
        {"rectangle's fill", 60, 40, blue, blue},
        {"rectangle's shadow below its right end", 101, 62, white, shadow},
        {"diamond's fill", 60, 150, pink, pink},
        // 2.1 px out from the diamond's lower right edge, as far inside its shadow
        {"diamond's shadow", 81, 166, white, shadow},
        {"diagram beside both", 160, 100, white, white},
    };
    for (int kind : {CQVTPGraphicsManager::KIND_GDI, CQVTPGraphicsManager::KIND_D2D})
    {
        const bool gdi = kind == CQVTPGraphicsManager::KIND_GDI;
        SCOPED_TRACE(gdi ? "GDI" : "Direct2D");
        CQVTPGraphicsManager::ForceGDI(gdi);
        CWnd frame;
        DiagramCtrl ctrl;
        CQVTPDiagramVisualContainer* c = WhiteDiagramOnPopup(frame, ctrl, L"shadows", CRect(40, 40, 300, 260));
        const struct
        {
            int type;
            CQVTPRect rect;
            COLORREF fill;
        } shapes[] = {{CQVTPDiagramShape::SHAPE_RECT, CQVTPRect(20, 20, 100, 60), blue},
                      {CQVTPDiagramShape::SHAPE_DIAMOND, CQVTPRect(20, 120, 100, 180), pink}};
        for (const auto& s : shapes)
        {
            CQVTPDiagramShape* p = new CQVTPDiagramShape;
            p->m_nShapeType = s.type;
            p->SetRect(s.rect);
            p->SetFillBrush(CQVTPBrush(CQVTPColor(s.fill)));
            p->SetOutlineBrush(CQVTPBrush(CQVTPColor(0, 0, 0, 1)));
            p->m_brShadow = CQVTPBrush(CQVTPColor(0, 0, 0, 1), 0.25);
            c->AddItem(p);
        }
        ASSERT_TRUE(ctrl.Create(CRect(0, 0, 240, 200), &frame, 1));
        c->SetRect(CQVTPRect(0, 0, 240, 200), FALSE, FALSE);
        ctrl.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_EQ(ctrl.GetGraphicsManager()->GetType(), kind);
        CClientDC dc(&ctrl);
        for (const Point& pt : points)
        {
            const COLORREF want = gdi ? pt.gdi : pt.d2d, got = dc.GetPixel(pt.x, pt.y);
            const int off = (std::max)({std::abs(GetRValue(got) - GetRValue(want)),
                                        std::abs(GetGValue(got) - GetGValue(want)),
                                        std::abs(GetBValue(got) - GetBValue(want))});
            EXPECT_LE(off, 3) << pt.what << ": got " << std::hex << got << ", want " << want << " (0xBBGGRR)";
        }
        frame.DestroyWindow();
    }
    CQVTPGraphicsManager::ForceGDI(FALSE);
}
