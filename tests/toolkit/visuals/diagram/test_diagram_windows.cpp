// Diagrams in real host windows as applications build them: a dialog that hosts one and
// hears what the user did (real mouse and keys), and connectors built before the window.
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualContainerCtrl.h"
#include "scene_input.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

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
