// The diagram container in a window: dragging a connector end onto ports (attached ends,
// notifications, cancelling), removing elements and connectors, and the in-place editor
// driven by key messages.
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPRegisteredMessages.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window that keeps what the diagram notices told it: text changes and which container
// said it changed.
class ListenerWnd : public CWnd
{
public:
    std::vector<CQVTPDiagramItemChangedInfo> changes;
    // Runs parallel to changes: entry i is the wParam that came with changes[i].
    std::vector<WPARAM> changeIds;
    // The wParam of a position or size notice, which is the address of the container that sent it.
    std::vector<WPARAM> posSizeFrom;

protected:
    // The two diagram notices are recorded and answered with 0 without reaching CWnd. Everything
    // else takes the normal way.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_DIAGRAM_ITEM_CHANGED)
        {
            // Copied right away, as lParam points at the sender's structure and the tests read the
            // entry after the message has returned.
            changes.push_back(*reinterpret_cast<CQVTPDiagramItemChangedInfo*>(lParam));
            changeIds.push_back(wParam);
            return 0;
        }
        if (message == QVTM_DIAGRAM_POS_SIZE_CHANGED)
        {
            posSizeFrom.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A text that refuses to become empty.
class NonEmptyText : public CQVTPDiagramTextDataObject
{
public:
    NonEmptyText(const CString& str) : CQVTPDiagramTextDataObject(str, CQVTPColor(0, 0, 0, 1)) {}
    // Asked when the edit is to be stored, not for each key: the field itself may be empty for a
    // while. FALSE keeps the editor open and the stored text as it was.
    BOOL ValidateText(const CString& str) override { return !str.IsEmpty(); }
};

// Shapes A (10,10)-(60,60) = 1, B (200,10)-(260,60) = 2, C (100,100)-(160,160) = 3, a table
// T (300,100)-(380,200) = 4 and D (120,120)-(180,180) = 5 overlapping C; a connector = 6 from
// A's right side (60,35) to B's left side (200,35).
struct Diagram
{
    // Ids are handed out in the order of adding, and the tests use them as plain numbers. A new
    // element belongs after the connector, or the numbers 1 to 6 shift.
    Diagram()
    {
        parent.CreateEx(0, AfxRegisterWndClass(0), L"diagram", WS_POPUP, CRect(0, 0, 400, 300), NULL, 0);
        // The child id 7 comes back as the wParam of the text notices.
        host.Create(AfxRegisterWndClass(CS_DBLCLKS), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 7);
        c.reset(new CQVTPDiagramVisualContainer(&host));
        c->SetRect(CQVTPRect(0, 0, 400, 300), FALSE, FALSE);
        c->SetEditMode(TRUE);
        A = Add(new CQVTPDiagramShape, CQVTPRect(10, 10, 60, 60));
        B = Add(new CQVTPDiagramShape, CQVTPRect(200, 10, 260, 60));
        C = Add(new CQVTPDiagramShape, CQVTPRect(100, 100, 160, 160));
        T = Add(new CQVTPDiagramTableShape, CQVTPRect(300, 100, 380, 200));
        D = Add(new CQVTPDiagramShape, CQVTPRect(120, 120, 180, 180));
        conn = new CQVTPDiagramConnector;
        // Elements 1 and 2 are A and B; they have to be in the container already, so that the ends
        // can be registered with them.
        conn->AddAnchor(CQVTPDiagramAnchorPoint(1, FALSE, 11));
        conn->AddAnchor(CQVTPDiagramAnchorPoint(2, FALSE, 10));
        c->AddConnector(conn);
        // Drops whatever notices the building itself caused, so a test sees just those of its own
        // actions.
        parent.posSizeFrom.clear();
    }
    // The container was given a pointer to host, so it goes first. Destroying the parent then
    // takes the host window along.
    ~Diagram()
    {
        c.reset();
        parent.DestroyWindow();
    }
    // Returns the pointer in its own type, so that T stays a table and needs no cast.
    template <class T> T* Add(T* p, const CQVTPRect& rect)
    {
        p->SetRect(rect);
        c->AddItem(p);
        return p;
    }
    // The ends as they are now, worked out from the places of the attached elements. They change
    // when A or B moves.
    std::vector<CQVTPPoint> Points()
    {
        CQVTPPointsArray arr;
        conn->GetPoints(arr);
        return std::vector<CQVTPPoint>(arr.GetData(), arr.GetData() + arr.GetSize());
    }
    // Presses on the connector's last end, moves to the point and lets go there.
    void DragEndTo(const CQVTPPoint& pt)
    {
        c->OnMouseDown(0, CQVTPPoint(200, 35));
        c->OnMouseMove(pt);
        c->OnMouseUp(0, pt);
    }

    ListenerWnd parent; // where the application listens
    ListenerWnd host;
    std::unique_ptr<CQVTPDiagramVisualContainer> c;
    CQVTPDiagramShape *A, *B, *C, *D;
    CQVTPDiagramTableShape* T;
    CQVTPDiagramConnector* conn;
};

// Elements and connectors share one count: after five elements the connector gets 6. TRUE marks
// the id as that of a connector.
const CQVTPDiagramItemID kConn(6, TRUE);

TEST(DiagramContainer, AddedConnectorRegistersItsEndsAndFollowsTheElements)
{
    Diagram d;
    EXPECT_EQ(d.conn->GetItemID(), kConn);
    EXPECT_TRUE(d.A->HasIncidentEdge(11));
    EXPECT_TRUE(d.B->HasIncidentEdge(10));
    EXPECT_EQ(d.Points(), (std::vector<CQVTPPoint>{CQVTPPoint(60, 35), CQVTPPoint(200, 35)}));
    // The line is level at y = 35, so its box is widened to 34..36.
    EXPECT_EQ(d.conn->GetRect(), CQVTPRect(60, 34, 200, 36));

    // Moving B moves the end and refits the connector; the parent hears of the change.
    d.B->SetRect(CQVTPRect(200, 110, 260, 160));
    // Port 10 is the middle of B's left side: x = 200, y = (110 + 160) / 2 = 135. The line now has
    // a height, and its box is no longer widened.
    EXPECT_EQ(d.Points(), (std::vector<CQVTPPoint>{CQVTPPoint(60, 35), CQVTPPoint(200, 135)}));
    EXPECT_EQ(d.conn->GetRect(), CQVTPRect(60, 35, 200, 135));
    ASSERT_FALSE(d.parent.posSizeFrom.empty());
    EXPECT_EQ(d.parent.posSizeFrom.back(), (WPARAM)d.c.get());

    // Unknown ids resolve to the origin.
    EXPECT_EQ(d.c->ResolveAnchor(CQVTPDiagramAnchorPoint(99, FALSE, 1)), CQVTPPoint());
}

// A port under the pointer wins, then the element around it, attached at its centre as port 1.
// Where elements overlap, the one added first is taken. A table is not attached to away from its
// ports, so the end stays free there.
TEST(DiagramContainer, DroppingAnEndAttachesItWhereThePortsSay)
{
    struct Case
    {
        const char* name;
        // (130,100) is the middle of C's top side. (115,145) lies in C but left of D, which starts
        // at x = 120; (150,150) lies in both.
        CQVTPPoint drop;
        CQVTPDiagramAnchorPoint attached;
    } cases[] = {
        {"on C's top port", CQVTPPoint(130, 100), CQVTPDiagramAnchorPoint(3, FALSE, 12)},
        {"inside C, off its ports: the centre", CQVTPPoint(115, 145), CQVTPDiagramAnchorPoint(3, FALSE, 1)},
        {"over C and D: the earlier one", CQVTPPoint(150, 150), CQVTPDiagramAnchorPoint(3, FALSE, 1)},
        {"inside the table: free at the drop", CQVTPPoint(340, 150),
         CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(340, 150))},
        {"on empty ground: free at the drop", CQVTPPoint(350, 20),
         CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(350, 20))},
    };
    for (const Case& k : cases)
    {
        // A new diagram for each case, because the drop changes the ends and the edge lists.
        Diagram d;
        d.c->OnMouseDown(0, CQVTPPoint(200, 35));
        EXPECT_TRUE(d.c->IsAnchorTracking()) << k.name;
        d.c->OnMouseMove(k.drop);
        EXPECT_EQ(d.conn->GetTrackedAnchor(), k.attached) << k.name; // shown while dragging
        EXPECT_EQ(d.conn->GetAnchorPoint(1), CQVTPDiagramAnchorPoint(2, FALSE, 10)) << k.name; // not yet
        d.c->OnMouseUp(0, k.drop);
        EXPECT_FALSE(d.c->IsAnchorTracking()) << k.name;
        EXPECT_EQ(d.conn->GetAnchorPoint(1), k.attached) << k.name;
        // The old element must forget the connector even when the new end is free.
        EXPECT_FALSE(d.B->HasIncidentEdge(10)) << k.name;
        // A free end has no element to check. The attached cases all end at C, which must list the
        // connector exactly once.
        if (!k.attached.IsNull())
        {
            CQVTPDiagramItemIDList ids;
            d.C->GetIncidentConnectors(ids);
            ASSERT_EQ(ids.GetCount(), 1) << k.name;
            EXPECT_EQ(ids.GetHead(), kConn) << k.name;
        }
        EXPECT_TRUE(d.D->GetIncidentEdges().IsEmpty()) << k.name;
        EXPECT_TRUE(d.T->GetIncidentEdges().IsEmpty()) << k.name;
    }
}

// A press on an end handle replaces the selection by the connector, unless the connector is
// selected already.
TEST(DiagramContainer, PressingAnEndSelectsItsConnectorAlone)
{
    Diagram d;
    d.c->Select(d.A);
    d.c->OnMouseDown(0, CQVTPPoint(200, 35));
    ASSERT_EQ(d.c->GetSelectedCount(), 1);
    EXPECT_EQ(d.c->GetSelected(0), d.conn);
    d.c->OnMouseUp(0, CQVTPPoint(200, 35));
    // Already selected (with A): the selection stays as it is.
    d.c->Select(d.A, TRUE);
    // (60,35) is the first end, at A's right side, hence index 0 below.
    d.c->OnMouseDown(0, CQVTPPoint(60, 35));
    EXPECT_EQ(d.c->GetSelectedCount(), 2);
    EXPECT_EQ(d.conn->GetTrackedAnchorIndex(), 0);
}

// While dragging, the new end is held apart from the real anchors and is taken over on release. A
// cancel has to reset that copy too, or a later change of the connector's box could still store
// the dropped end.
TEST(DiagramContainer, ACancelledDragLeavesNothingForALaterSetRectToCommit)
{
    Diagram d;
    d.c->OnMouseDown(0, CQVTPPoint(200, 35));
    d.c->OnMouseMove(CQVTPPoint(130, 100)); // over C's top port
    d.c->OnMouseLeave();
    EXPECT_FALSE(d.c->IsAnchorTracking());
    EXPECT_EQ(d.conn->GetTrackedAnchorIndex(), -1);
    // The copy is back at B's left port, although the pointer was last over C.
    EXPECT_EQ(d.conn->GetTrackingAnchors()[1], CQVTPDiagramAnchorPoint(2, FALSE, 10));

    // Still selected: a move of the connector keeps both ends where they belong.
    ASSERT_TRUE(d.conn->IsSelected());
    // The box it has already, so the call can reveal a leftover end without moving anything.
    d.conn->SetRect(CQVTPRect(60, 34, 200, 36));
    EXPECT_EQ(d.conn->GetAnchorPoint(1), CQVTPDiagramAnchorPoint(2, FALSE, 10));
    EXPECT_TRUE(d.B->HasIncidentEdge(10));
    // Port 12 is C's top, where the cancelled drag had been.
    EXPECT_FALSE(d.C->HasIncidentEdge(12));
    EXPECT_EQ(d.Points(), (std::vector<CQVTPPoint>{CQVTPPoint(60, 35), CQVTPPoint(200, 35)}));

    // The drag is over: a later move does not resize the connector by the end's code.
    d.c->OnMouseMove(CQVTPPoint(300, 250));
    d.c->OnMouseUp(0, CQVTPPoint(300, 250));
    EXPECT_EQ(d.conn->GetRect(), CQVTPRect(60, 34, 200, 36));

    // A layout change cancels the same way.
    d.c->OnMouseDown(0, CQVTPPoint(200, 35));
    d.c->OnMouseMove(CQVTPPoint(130, 100));
    d.c->AdjustLayout();
    EXPECT_EQ(d.conn->GetAnchorPoint(1), CQVTPDiagramAnchorPoint(2, FALSE, 10));
    EXPECT_EQ(d.conn->GetTrackingAnchors()[1], CQVTPDiagramAnchorPoint(2, FALSE, 10));
}

// An end must not keep the id of an element that is gone, as unknown ids resolve to the origin and
// the line would jump there.
TEST(DiagramContainer, RemovingFreesAttachedEndsAndConnectorsLeaveNoEdges)
{
    Diagram d;
    d.c->OnRemoveObject(d.B);
    // Free at (200,35), the place the end had on B's side, so the picture of the line does not
    // change.
    EXPECT_EQ(d.conn->GetAnchorPoint(1), CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(200, 35)));
    EXPECT_EQ(d.c->FindItem(2, FALSE), nullptr);
    // B is read after its removal, so the test relies on OnRemoveObject leaving the object itself
    // alive.
    EXPECT_TRUE(d.B->GetIncidentEdges().IsEmpty());

    d.c->RemoveAllConnectors(TRUE);
    // A's list must be emptied as well, or it would go on naming a connector that no longer
    // exists.
    EXPECT_TRUE(d.A->GetIncidentEdges().IsEmpty());
    EXPECT_EQ(d.c->FindItem(6, TRUE), nullptr);
    EXPECT_EQ(d.c->GetObject(0), d.A); // the connector's place is gone
}

// ---- the in-place editor ----------------------------------------------------------------------

struct EditScene : Diagram
{
    // The default argument makes a new text for each scene. The Diagram part is built first, so A
    // exists when the text is added.
    explicit EditScene(CQVTPDiagramTextDataObject* pText = new CQVTPDiagramTextDataObject(L"Pump", CQVTPColor(0, 0, 0, 1)))
    {
        A->AddData(pText);
    }
    // Ask again after every key: it is null once the editor has closed.
    CWnd* Edit() { return A->GetInplaceEdit(); }
    // A closed editor gives an empty string too, so tests that care check Edit() separately.
    CString EditText()
    {
        CString str;
        if (Edit() != nullptr)
            Edit()->GetWindowText(str);
        return str;
    }
    // Needs an open editor. With selectAll the first character replaces the old text; without it
    // the characters go in at the caret. They are sent straight to the edit window, so neither the
    // focus nor the message queue plays a part.
    void Type(const wchar_t* psz, bool selectAll = true)
    {
        if (selectAll)
            Edit()->SendMessage(EM_SETSEL, 0, -1);
        for (; *psz != 0; psz++)
            Edit()->SendMessage(WM_CHAR, *psz, 1);
    }
    // Sends just the key press. No WM_CHAR follows, as there is no TranslateMessage on this way.
    void Key(UINT vk) { Edit()->SendMessage(WM_KEYDOWN, vk, 1); }
    // The text stored in the element, which differs from EditText while typing is under way.
    CString Text() { return A->GetTextData(0)->GetText(); }
};

TEST(DiagramEditor, EnterStoresTheTextAndTellsTheWindowEscapeDoesNot)
{
    EditScene s;
    ASSERT_TRUE(s.c->BeginInplaceEdit(s.A, CQVTPPoint(20, 20)));
    ASSERT_NE(s.Edit(), nullptr);
    EXPECT_EQ(s.EditText(), L"Pump");
    EXPECT_EQ(s.Edit()->GetParent(), &s.host);
    // GetWindowRect gives screen coordinates; they are turned into those of host to compare with
    // the element's box.
    CRect rect;
    s.Edit()->GetWindowRect(&rect);
    s.host.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(12, 12, 58, 58)); // the element less 2 on every side

    s.Type(L"Fan");
    s.Key(VK_RETURN);
    EXPECT_EQ(s.Edit(), nullptr);
    EXPECT_EQ(s.c->GetEditedElement(), nullptr);
    EXPECT_EQ(s.Text(), L"Fan");
    ASSERT_EQ(s.parent.changes.size(), 1u);
    EXPECT_EQ(s.parent.changes[0].pElement, s.A);
    EXPECT_EQ(s.parent.changes[0].nItemID, 1);
    EXPECT_EQ(s.parent.changes[0].bConnector, FALSE);
    EXPECT_EQ(s.parent.changes[0].nDataIndex, 0);
    // The id of the host window, not the item's; that one is in nItemID.
    EXPECT_EQ(s.parent.changeIds[0], 7u);
    EXPECT_TRUE(s.host.changes.empty()) << "told where the moves are told, and there only";

    // Escape drops what was typed; Enter on an unchanged text tells nobody.
    ASSERT_TRUE(s.c->BeginInplaceEdit(s.A, CQVTPPoint(20, 20)));
    s.Type(L"Valve");
    s.Key(VK_ESCAPE);
    EXPECT_EQ(s.Edit(), nullptr);
    EXPECT_EQ(s.Text(), L"Fan");
    ASSERT_TRUE(s.c->BeginInplaceEdit(s.A, CQVTPPoint(20, 20)));
    s.Key(VK_RETURN);
    EXPECT_EQ(s.Edit(), nullptr);
    // Still the one notice from storing "Fan".
    EXPECT_EQ(s.parent.changes.size(), 1u);

    // A click anywhere ends the edit and keeps the text.
    ASSERT_TRUE(s.c->BeginInplaceEdit(s.A, CQVTPPoint(20, 20)));
    s.Type(L"Tank");
    s.c->OnMouseDown(0, CQVTPPoint(390, 290));
    EXPECT_EQ(s.Edit(), nullptr);
    EXPECT_EQ(s.Text(), L"Tank");
}

TEST(DiagramEditor, ShiftEnterBreaksTheLineInAWrappingText)
{
    CQVTPDiagramTextDataObject* pText = new CQVTPDiagramTextDataObject(L"", CQVTPColor(0, 0, 0, 1));
    CQVTPTextFormat format;
    format.m_bWordWrap = TRUE;
    pText->SetTextFormat(format);
    EditScene s(pText);
    ASSERT_TRUE(s.c->BeginInplaceEdit(s.A, CQVTPPoint(20, 20)));
    // Word wrap in the text format is what makes the edit window a multi-line one.
    EXPECT_NE(s.Edit()->GetStyle() & ES_MULTILINE, 0u);
    s.Type(L"in");
    {
        // The inner braces limit how long Shift is held, so the last Enter below is a plain one
        // and stores the text.
        HeldKey shift(VK_SHIFT);
        s.Key(VK_RETURN);
        ASSERT_NE(s.Edit(), nullptr); // still open
        // The character a keyboard would deliver after the key press. The edit window turns it
        // into \r\n; selecting everything first would have wiped out "in".
        s.Type(L"\r", false);
    }
    s.Type(L"out", false);
    s.Key(VK_RETURN);
    EXPECT_EQ(s.Edit(), nullptr);
    EXPECT_EQ(s.Text(), L"in\r\nout");
}

TEST(DiagramEditor, ARefusedTextKeepsTheEditorOpenUntilItIsAccepted)
{
    EditScene s(new NonEmptyText(L"Pump"));
    ASSERT_TRUE(s.c->BeginInplaceEdit(s.A, CQVTPPoint(20, 20)));
    // With the whole text selected, one backspace empties the field.
    s.Type(L"\b");
    EXPECT_EQ(s.EditText(), L"");
    s.Key(VK_RETURN);
    ASSERT_NE(s.Edit(), nullptr);
    EXPECT_EQ(s.c->GetEditedElement(), s.A);
    EXPECT_EQ(s.Text(), L"Pump");
    EXPECT_TRUE(s.parent.changes.empty());
    // Another element cannot be opened meanwhile.
    s.B->AddData(new CQVTPDiagramTextDataObject(L"B", CQVTPColor(0, 0, 0, 1)));
    // B has a text of its own, so the refusal comes from A's editor, which cannot be closed while
    // its text is not accepted.
    EXPECT_FALSE(s.c->BeginInplaceEdit(s.B, CQVTPPoint(220, 20)));

    s.Type(L"Pipe");
    s.Key(VK_RETURN);
    EXPECT_EQ(s.Edit(), nullptr);
    EXPECT_EQ(s.Text(), L"Pipe");
    EXPECT_EQ(s.parent.changes.size(), 1u);
}

TEST(DiagramEditor, OpensOnDoubleClickOnlyWhenAllowedAndOnlyWithAText)
{
    EditScene s;
    // (30,30) is inside A, which has a text; the double click does nothing because editing by
    // double click is off until it is switched on.
    EXPECT_FALSE(s.c->OnMouseDblClick(0, CQVTPPoint(30, 30)));
    EXPECT_EQ(s.Edit(), nullptr);
    s.c->SetEditOnDblClick(TRUE);
    EXPECT_TRUE(s.c->OnMouseDblClick(0, CQVTPPoint(30, 30)));
    EXPECT_NE(s.Edit(), nullptr);
    // FALSE ends the edit without storing, and leaves no open editor to disturb the next check.
    EXPECT_TRUE(s.c->EndInplaceEdit(FALSE));
    // C carries no text.
    EXPECT_FALSE(s.c->OnMouseDblClick(0, CQVTPPoint(110, 110)));
    EXPECT_EQ(s.C->GetInplaceEdit(), nullptr);
    EXPECT_EQ(s.c->GetEditedElement(), nullptr);
}

} // namespace
