// Diagram item records: written texts, clamps, the identifier written for unnumbered items,
// and round trips through a diagram container (connectors after the items they link).
#include "QVTPDiagramConnector.h"
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPVisualCollector.h"
#include "QVTPVisualConstructor.h"
#include "description_fixtures.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>

// An application's own diagram item: it names itself and keeps one setting in its custom
// properties.
class CPumpItem : public CQVTPDiagramVisualObject
{
    DECLARE_DYNCREATE(CPumpItem)
public:
    // The name and the property text are the two things a description keeps of such an item:
    // CreateCustomItem picks the class by the name, and SetCustomProperties has to be able to
    // parse the text written here. With m_nSpeed at 5 the text is "speed=5".
    void GetCustomProperties(CString& strName, CString& strProps) override
    {
        strName = _T("Pump");
        strProps.Format(_T("speed=%d"), m_nSpeed);
    }
    // swscanf returns how many fields it converted, so the answer is TRUE just when "speed="
    // matches and a number follows. On any other text m_nSpeed keeps its value. The format has to
    // stay in step with the one in GetCustomProperties.
    BOOL SetCustomProperties(const CString& strProps) override
    {
        return swscanf((LPCWSTR)strProps, L"speed=%d", &m_nSpeed) == 1;
    }
    // Starts at 0, so a 5 found after loading can only have come from the saved properties.
    int m_nSpeed = 0;
};
IMPLEMENT_DYNCREATE(CPumpItem, CQVTPDiagramVisualObject)

// The application's diagram container, which makes its own items by name.
class CPumpDiagram : public CQVTPDiagramVisualContainer
{
public:
    // NULL tells the loader that the container has no item for this name. The comparison is exact,
    // so it must match what CPumpItem reports in GetCustomProperties.
    CQVTPDiagramVisualObject* CreateCustomItem(const CString& strCustomName) override
    {
        return strCustomName == _T("Pump") ? new CPumpItem : NULL;
    }
};

namespace {

typedef CQVTPVisualInfo VI;

template <class TRecord> CString Written(TRecord& record)
{
    CString str;
    record.Write(str);
    return str;
}

// Turns a live container into one comparable text: the collector is bound to info, Collect fills
// info from the container, and info then writes itself. Two containers are taken as equal when
// their texts are equal.
CString Describe(const CQVTPVisualContainer& container)
{
    // Declared first so that it is still alive when info.Write runs. The literals searched for in
    // these tests have each tag directly against the next, which needs output without layout
    // between the tags.
    CFormatOutput format(FALSE);
    CQVTPVisualInfo info;
    CQVTPVisualCollector collector(info, CQVTPVisualCollector::OPT_ALL);
    collector.Collect(&container);
    CString str;
    info.Write(str);
    return str;
}

// CreateElementFromBuffer hands back a raw pointer that the caller has to delete, which the
// unique_ptr takes over. It can be empty, so callers test it before use.
std::unique_ptr<VI::XElement> FromText(const CString& strText)
{
    return std::unique_ptr<VI::XElement>(VI::CreateElementFromBuffer(strText));
}

} // namespace

// Covers the three states of the identifier: present but empty, missing, and numbered. Reading the
// other fields depends on the ITEM_ID tag being there, not on it holding a number.
TEST(DiagramRecords, UnnumberedItemsSurviveSaveAndLoad)
{
    CFormatOutput format(FALSE);
    // An item with no number: its identifier is still written, so its fields come back.
    VI::XElementDiagramShape shape;
    shape.m_Rect = CRect(10, 20, 110, 80);
    shape.m_dThickness = 2.5;
    shape.m_shapeType = 4;
    const CString strShape = Written(shape);
    // An item number of -1 stands for no number and gives an empty ITEM_ID block rather than a
    // VALUE of -1 or no block at all. The empty block is what lets the Read below succeed.
    EXPECT_GE(strShape.Find(L"<ITEM_ID></ITEM_ID>"), 0);
    VI::XElementDiagramShape back;
    EXPECT_TRUE(back.Read(strShape));
    EXPECT_EQ(back.m_idItem.m_nValue, -1);
    EXPECT_EQ(back.m_Rect, CRect(10, 20, 110, 80));
    EXPECT_EQ(back.m_dThickness, 2.5);
    EXPECT_EQ(back.m_shapeType, 4);

    // Text without any ITEM_ID (as older writers left it): the reader says so and keeps
    // the defaults.
    VI::XElementDiagramShape bare;
    // RECT and THICKNESS are well formed here, yet neither is stored: the result is FALSE, the
    // thickness remains 1.0 and the rectangle empty. A FALSE therefore also means that the
    // record's own fields were not filled in.
    EXPECT_FALSE(bare.Read(L"<RECT>10, 20, 110, 80</RECT><THICKNESS>2.5</THICKNESS>"));
    EXPECT_EQ(bare.m_dThickness, 1.0);
    EXPECT_EQ(bare.m_Rect, CRect(0, 0, 0, 0));

    // A numbered connector item: value and connector flag.
    VI::XElementDiagramConnector connector;
    connector.m_idItem.m_nValue = 3;
    connector.m_idItem.m_bConnector = TRUE;
    const CString strConnector = Written(connector);
    // One unbroken search string also fixes the order, VALUE before CONNECTOR, and that nothing
    // stands between them.
    EXPECT_GE(strConnector.Find(L"<ITEM_ID><VALUE>3</VALUE><CONNECTOR>TRUE</CONNECTOR></ITEM_ID>"), 0);
    // Its outline starts grey (128 of 255).
    EXPECT_GE(strConnector.Find(L"<FILL_OUTLINE><COLOR>128, 128, 128</COLOR></FILL_OUTLINE>"), 0);
}

// Each case is a named check run by the loop at the end. Most feed a value outside the allowed
// range to Read and look at the field it leaves; the others look at what Write puts out.
TEST(DiagramRecords, ClampsAndDefaults)
{
    CFormatOutput format(FALSE);
    // Put into each text that is read as a diagram record, because without an ITEM_ID the reader
    // keeps the defaults and a clamp would never be reached.
    const CString strID = L"<ITEM_ID><VALUE>1</VALUE></ITEM_ID>";
    struct Case
    {
        const wchar_t* name;
        // Returns void because the ASSERT macros of GoogleTest may only stand in functions that
        // return nothing. A failed ASSERT leaves just the lambda, so the remaining cases still
        // run.
        std::function<void()> check;
    };
    const Case cases[] = {
        {L"arrow types",
         [&] {
             VI::XElementDiagramConnector c;
             // Arrow types are held to 0 through 8: 12 comes down to 8 and -3 goes up to 0. The
             // LENGTH of 20 beside the bad type is still read, so clamping one field does not give
             // up the block.
             c.Read(strID + L"<START_ARROW><ARROW_TYPE>12</ARROW_TYPE></START_ARROW>"
                            L"<FINISH_ARROW><ARROW_TYPE>-3</ARROW_TYPE><LENGTH>20</LENGTH></FINISH_ARROW>");
             EXPECT_EQ(c.m_beginArrow.m_nArrowType, 8);
             EXPECT_EQ(c.m_endArrow.m_nArrowType, 0);
             EXPECT_EQ(c.m_endArrow.m_dLength, 20.0);
         }},
        {L"shape type",
         [&] {
             VI::XElementDiagramShape s;
             // The highest shape type is 9, so 10 is pulled back by one.
             s.Read(strID + L"<SHAPE_TYPE>10</SHAPE_TYPE>");
             EXPECT_EQ(s.m_shapeType, 9);
         }},
        {L"orientation and curve type",
         [&] {
             VI::XElementDiagramConnectorElbow e;
             // The upper bounds differ: orientation stops at 2, so 5 becomes 2, and curve type
             // stops at 1, so 7 becomes 1.
             e.Read(strID + L"<ORIENTATION>5</ORIENTATION><CURVE_TYPE>7</CURVE_TYPE>");
             EXPECT_EQ(e.m_nOrientation, 2);
             EXPECT_EQ(e.m_curveType, 1);
         }},
        {L"shelf offsets not above 0",
         [&] {
             VI::XElementDiagramConnectorShelf a, b;
             a.Read(strID + L"<OFFSET_SHELF>-4.5</OFFSET_SHELF>");
             b.Read(strID + L"<OFFSET_SHELF>0</OFFSET_SHELF>");
             EXPECT_EQ(a.m_dShelfOffset, 0.0);
             EXPECT_EQ(b.m_dShelfOffset, 0.0);
             // A record nobody has changed writes no offset. The search leaves out the angle
             // brackets so that it would find an opening or a closing tag.
             VI::XElementDiagramConnectorShelf d;
             EXPECT_EQ(Written(d).Find(L"OFFSET_SHELF"), -1);
         }},
        {L"resize handle truncated",
         [&] {
             VI::XElementDiagramConnectorElbow e;
             // The handle is written as whole numbers cut towards zero. Rounding would give 13, -4
             // and rounding down 12, -4, so these two values tell the three ways apart.
             e.m_ptResizeHandle = CQVTPPoint(12.7, -3.9);
             const CString str = Written(e);
             EXPECT_GE(str.Find(L"<RESIZE_HANDLE>12, -3</RESIZE_HANDLE>"), 0);
             VI::XElementDiagramConnectorElbow back;
             back.Read(str);
             // The fraction is lost when writing, so the point read back is 12, -3 and differs
             // from the one set above.
             EXPECT_EQ(back.m_ptResizeHandle, CQVTPPoint(12.0, -3.0));
         }},
        {L"a later caption block overwrites what it holds",
         [&] {
             VI::XElementDiagramTable t;
             // The record has a single caption, so the second block is read into the same one:
             // "Walze" is replaced by "Ofen", neither joined to it nor kept beside it.
             t.Read(strID + L"<DATA_CAPTION><TEXT_VALUE>Walze</TEXT_VALUE></DATA_CAPTION>"
                            L"<DATA_CAPTION><TEXT_VALUE>Ofen</TEXT_VALUE></DATA_CAPTION>");
             EXPECT_EQ(t.m_captionData.m_strText, L"Ofen");
         }},
        {L"a pointer among the data objects is dropped",
         [&] {
             VI::XElementDiagramShape s;
             // PointerKnob names a gauge's pointer, which a diagram item cannot hold. It stands
             // first on purpose: the text object behind it must still be read and must move up to
             // index 0.
             s.Read(strID + L"<DATA_OBJECTS><DATA_OBJECT><DATA_NAME>PointerKnob</DATA_NAME></DATA_OBJECT>"
                            L"<DATA_OBJECT><DATA_NAME>DataDiagramText</DATA_NAME><TEXT_VALUE>a &amp; b</TEXT_VALUE>"
                            L"</DATA_OBJECT></DATA_OBJECTS>");
             // Has to stop the case when the count is wrong, since the next statement indexes
             // element 0.
             ASSERT_EQ(s.m_arDataObjects.GetSize(), 1);
             const auto* pText = dynamic_cast<const VI::XDiagramTextData*>(s.m_arDataObjects[0]);
             ASSERT_NE(pText, nullptr);
             EXPECT_EQ(pText->m_strText, L"a & b");
         }},
        {L"short type names",
         [&] {
             // The identifier comes after RECT here, so the reader finds ITEM_ID wherever it
             // stands among the fields.
             const CString strBody = L"<RECT>1, 2, 3, 4</RECT>" + strID;
             auto a = FromText(L"<ELEMENT_NAME>Connector</ELEMENT_NAME>" + strBody);
             auto b = FromText(L"<ELEMENT_NAME>DiagramConnector</ELEMENT_NAME>" + strBody);
             auto t = FromText(L"<ELEMENT_NAME>Table</ELEMENT_NAME>" + strBody);
             ASSERT_TRUE(a && b && t);
             // Comparing the written texts covers the element name and the fields together:
             // "Connector" and "DiagramConnector" have to end in the same kind of record with the
             // same content.
             EXPECT_EQ(Written(*a), Written(*b));
             EXPECT_EQ(t->GetElementName(), L"DiagramTable");
         }},
        {L"brushes written when empty",
         [&] {
             VI::XElementDiagramTable t;
             const CString str = Written(t);
             for (LPCWSTR tag : {L"<FILL_BRUSH>", L"<FILL_OUTLINE>", L"<CAPTION_BRUSH>", L"<DATA_CAPTION>", L"<TEXT_BRUSH>"})
                 EXPECT_GE(str.Find(tag), 0) << tag;
         }},
    };
    for (const Case& c : cases)
    {
        // Adds the case name to any failure reported inside the check. The trace ends with the
        // loop body, so each case carries its own name. The name is narrowed because GoogleTest
        // takes narrow text.
        SCOPED_TRACE(CStringA(c.name).GetString());
        c.check();
    }
}

TEST(DiagramRecords, RoundTripThroughADiagramContainer)
{
    CScratchFolder folder;
    const CString strFile = folder.File(_T("diagram.xml"));
    CString strFirst;
    // Declared outside the block because the loaded container is searched by these numbers after
    // the first container is gone.
    CQVTPDiagramItemID idShape, idTable, idConnector;
    {
        CQVTPDiagramVisualContainer c;
        c.SetRect(CQVTPRect(0, 0, 500, 400), FALSE, FALSE);
        CQVTPDiagramShape* pShape = new CQVTPDiagramShape;
        pShape->SetRect(CQVTPRect(20, 20, 140, 80));
        pShape->m_nShapeType = CQVTPDiagramShape::SHAPE_ELLIPSE;
        pShape->m_dblThickness = 2.0;
        pShape->SetFillBrush(CQVTPBrush(CQVTPColor(RGB(200, 220, 255))));
        // The text holds a letter outside ASCII and the characters < and >, so it comes back
        // unchanged only if both the file's encoding and the escaping of markup work in each
        // direction.
        pShape->AddData(new CQVTPDiagramTextDataObject(_T("Walzgerüst <1>"), CQVTPColor(RGB(0, 0, 0))));
        idShape = c.AddItem(pShape);
        CQVTPDiagramTableShape* pTable = new CQVTPDiagramTableShape;
        pTable->SetRect(CQVTPRect(250, 150, 400, 260));
        pTable->m_bShowCaption = TRUE;
        pTable->m_Caption.SetText(_T("Messwerte"), CQVTPBrush(CQVTPColor(RGB(255, 255, 255))), FALSE);
        pTable->AddData(new CQVTPDiagramTextDataObject(_T("Dicke"), CQVTPColor(RGB(0, 0, 0))));
        idTable = c.AddItem(pTable);
        CQVTPDiagramImageObject* pImage = new CQVTPDiagramImageObject;
        pImage->SetRect(CQVTPRect(20, 300, 84, 364));
        // The image has no field checks of its own further down. Its rectangle and alignment are
        // covered by comparing the two descriptions.
        pImage->SetImageAlign(1, 2, FALSE);
        c.AddItem(pImage);
        CQVTPDiagramElbowConnector* pElbow = new CQVTPDiagramElbowConnector;
        // An anchor names its target by number and connector flag, not by pointer. That is why the
        // shape and the table are added first: their numbers are known only once AddItem has
        // returned.
        pElbow->AddAnchor(CQVTPDiagramAnchorPoint(idShape.m_nID, FALSE, 0));
        pElbow->AddAnchor(CQVTPDiagramAnchorPoint(idTable.m_nID, FALSE, 1));
        pElbow->SetEndArrow(CQVTPDiagramArrow::TRIANGLE_FILLED, 14.0, 6.0);
        pElbow->SetOrientation(1);
        idConnector = c.AddConnector(pElbow);
        // Three items went in before the connector, so it gets number 4, with TRUE marking it as a
        // connector.
        EXPECT_EQ(idConnector, CQVTPDiagramItemID(4, TRUE));
        pElbow->SetMiddlePoint(CQVTPPoint(200.0, 120.0));
        // Taken from the live container before the block ends, as the text the loaded container
        // has to reproduce.
        strFirst = Describe(c);
        ASSERT_TRUE(c.SaveToXML(strFile));
    }
    CQVTPDiagramVisualContainer back;
    ASSERT_TRUE(back.LoadFromFile(strFile));
    ASSERT_EQ(back.GetCount(), 4);
    // The connector keeps the number it was saved with.
    EXPECT_EQ(std::wstring(Describe(back).GetString()), std::wstring(strFirst.GetString()));

    // DYNAMIC_DOWNCAST gives NULL for a missing item as well as for one of another class, so the
    // check for NULL below covers both.
    CQVTPDiagramShape* pShape = DYNAMIC_DOWNCAST(CQVTPDiagramShape, back.FindItem(idShape.m_nID, FALSE));
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->m_nShapeType, (int)CQVTPDiagramShape::SHAPE_ELLIPSE);
    EXPECT_EQ(pShape->m_dblThickness, 2.0);
    ASSERT_NE(pShape->GetTextData(0), nullptr);
    EXPECT_EQ(pShape->GetTextData(0)->GetText(), _T("Walzgerüst <1>"));
    CQVTPDiagramTableShape* pTable = DYNAMIC_DOWNCAST(CQVTPDiagramTableShape, back.FindItem(idTable.m_nID, FALSE));
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->m_Caption.GetText(), _T("Messwerte"));
    EXPECT_TRUE(pTable->m_bShowCaption);
    CQVTPDiagramElbowConnector* pElbow = DYNAMIC_DOWNCAST(CQVTPDiagramElbowConnector, back.FindConnector(4, TRUE));
    ASSERT_NE(pElbow, nullptr);
    EXPECT_EQ(pElbow->GetOrientation(), 1);
    EXPECT_EQ(pElbow->GetMiddlePoint(), CQVTPPoint(200.0, 120.0));
    double dblLength = 0.0;
    // The arrow type is the return value and the length comes back through the pointer, so this
    // call has to run before dblLength is compared.
    EXPECT_EQ(pElbow->GetEndArrow(&dblLength), (int)CQVTPDiagramArrow::TRIANGLE_FILLED);
    EXPECT_EQ(dblLength, 14.0);
    ASSERT_EQ(pElbow->GetAnchorCount(), 2);
    // Anchors keep their order: index 1 is the one added second, which leads to the table at port
    // 1.
    EXPECT_EQ(pElbow->GetAnchorPoint(1).m_idObject, idTable);
    EXPECT_EQ(pElbow->GetAnchorPoint(1).m_nConnectionPort, 1u);
}

// An item class the toolkit does not know is described under one general element name plus the
// application's own name. Loading asks the container to make it, so the outcome depends on the
// class of container that loads the file.
TEST(DiagramRecords, ApplicationItemsRoundTripThroughTheirContainer)
{
    CScratchFolder folder;
    const CString strFile = folder.File(_T("pumps.xml"));
    CQVTPDiagramItemID idPump;
    {
        CPumpDiagram c;
        c.SetRect(CQVTPRect(0, 0, 300, 200), FALSE, FALSE);
        CPumpItem* pPump = new CPumpItem;
        // Must differ from the starting value 0, or a lost setting would go unnoticed.
        pPump->m_nSpeed = 5;
        pPump->SetRect(CQVTPRect(10, 20, 60, 70));
        pPump->SetFillBrush(CQVTPBrush(CQVTPColor(RGB(0, 128, 255))));
        idPump = c.AddItem(pPump);
        const CString strText = Describe(c);
        EXPECT_GE(strText.Find(L"<ELEMENT_NAME>DiagramCustom</ELEMENT_NAME>"), 0) << strText.GetString();
        EXPECT_GE(strText.Find(L"<CUSTOM_NAME>Pump</CUSTOM_NAME>"), 0) << strText.GetString();
        EXPECT_GE(strText.Find(L"speed=5"), 0) << strText.GetString();
        ASSERT_TRUE(c.SaveToXML(strFile));
    }

    // The application's container makes its item again, with the saved setting and fields.
    CPumpDiagram back;
    ASSERT_TRUE(back.LoadFromFile(strFile));
    ASSERT_EQ(back.GetCount(), 1);
    CPumpItem* pPump = DYNAMIC_DOWNCAST(CPumpItem, back.GetObject(0));
    ASSERT_NE(pPump, nullptr);
    EXPECT_EQ(pPump->m_nSpeed, 5);
    EXPECT_EQ(pPump->GetRect(), CQVTPRect(10, 20, 60, 70));
    EXPECT_EQ(pPump->GetFillBrush().GetColor(), CQVTPColor(RGB(0, 128, 255)));
    EXPECT_EQ(pPump->GetItemID(), idPump);

    // Containers that make no such items leave it out.
    CQVTPDiagramVisualContainer toolkitDiagram;
    // Loading still succeeds: an item that cannot be made is skipped and is no error for the
    // document.
    ASSERT_TRUE(toolkitDiagram.LoadFromFile(strFile));
    EXPECT_EQ(toolkitDiagram.GetCount(), 0);
    CQVTPVisualContainer plain;
    ASSERT_TRUE(plain.LoadFromFile(strFile));
    EXPECT_EQ(plain.GetCount(), 0);
}

TEST(VisualConstructor, DiagramSpecifics)
{
    // A connector described before the shapes it links still finds them; auto destroy FALSE
    // is kept in a diagram container and becomes TRUE in a plain one.
    const CString strText =
        L"<QVTP_CONTAINER><HEADER></HEADER><CONTAINER><ELEMENTS>"
        L"<ELEMENT><ELEMENT_NAME>DiagramConnector</ELEMENT_NAME><ITEM_ID><VALUE>9</VALUE><CONNECTOR>TRUE</CONNECTOR></ITEM_ID>"
        L"<ANCHORS><ANCHOR><OBJECT_ID><VALUE>5</VALUE></OBJECT_ID></ANCHOR>"
        L"<ANCHOR><OBJECT_ID><VALUE>6</VALUE></OBJECT_ID><CONNECTION_ID>2</CONNECTION_ID></ANCHOR></ANCHORS></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Shape</ELEMENT_NAME><RECT>10, 10, 60, 60</RECT><AUTO_DESTROY>FALSE</AUTO_DESTROY>"
        L"<ITEM_ID><VALUE>5</VALUE></ITEM_ID></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>DiagramShape</ELEMENT_NAME><RECT>200, 10, 260, 60</RECT><ITEM_ID><VALUE>6</VALUE></ITEM_ID></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>DiagramShape</ELEMENT_NAME><CUSTOM_NAME>Pump</CUSTOM_NAME><ITEM_ID><VALUE>7</VALUE></ITEM_ID></ELEMENT>"
        L"</ELEMENTS></CONTAINER></QVTP_CONTAINER>";
    CQVTPDiagramVisualContainer diagram;
    // The text lists four elements, with connector 9 ahead of the shapes 5 and 6 it links. The
    // fourth is a shape with the custom name Pump, which this container cannot make, so three
    // remain.
    ASSERT_TRUE(diagram.LoadFromBuffer(strText));
    // The custom item is made by the diagram container, which makes none here.
    ASSERT_EQ(diagram.GetCount(), 3);
    CQVTPBaseVisualObject* pFirst = diagram.FindItem(5, FALSE);
    CQVTPBaseVisualObject* pSecond = diagram.FindItem(6, FALSE);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pFirst->GetRect(), CQVTPRect(10, 10, 60, 60));
    EXPECT_FALSE(pFirst->IsAutoDestroy());
    // The number read from its record (9).
    CQVTPDiagramConnector* pConnector = diagram.FindConnector(9, TRUE);
    ASSERT_NE(pConnector, nullptr);
    ASSERT_EQ(pConnector->GetAnchorCount(), 2);
    // Looks the anchor's target up by its identifier and compares pointers, so the anchor must
    // lead to the very object found by number above.
    EXPECT_EQ(diagram.FindItem(pConnector->GetAnchorPoint(0).m_idObject), pFirst);
    EXPECT_EQ(diagram.FindItem(pConnector->GetAnchorPoint(1).m_idObject), pSecond);
    EXPECT_EQ(pConnector->GetAnchorPoint(1).m_nConnectionPort, 2u);
    // Item 5 was described with auto destroy FALSE, so removing it does not delete it and the test
    // has to. Removing comes first so that the container holds no pointer to the object when it is
    // deleted.
    diagram.RemoveAll();
    delete pFirst;

    CQVTPVisualContainer plain;
    ASSERT_TRUE(plain.LoadFromBuffer(strText));
    ASSERT_EQ(plain.GetCount(), 3);
    // The objects include the shape described with FALSE. A plain container takes ownership of it
    // as well, so nothing is deleted by hand here.
    for (int i = 0; i < plain.GetCount(); i++)
        EXPECT_TRUE(plain.GetObject(i)->IsAutoDestroy()) << i;
}

// Two connectors, one of them anchored to the other's end: saving what was loaded gives the
// same document, byte for byte, load after load (the connectors once swapped places and took
// new numbers each time, and the anchored one then named a connector that was gone).
TEST(DiagramRecords, ConnectorsKeepTheirNumbersAndOrderThroughSaveAndLoad)
{
    CScratchFolder folder;
    const CString strSaved = folder.File(_T("saved.xml"));
    {
        CQVTPDiagramVisualContainer c;
        c.SetRect(CQVTPRect(0, 0, 400, 300), FALSE, FALSE);
        // The second rectangle gives the expected end point further down: its left side is at x
        // 200 and its middle height is (20 + 60) / 2 = 40.
        const CQVTPRect shapes[] = {CQVTPRect(20, 20, 100, 60), CQVTPRect(200, 20, 280, 60), CQVTPRect(200, 150, 280, 190)};
        CQVTPDiagramItemID ids[3];
        for (int i = 0; i < 3; i++)
        {
            CQVTPDiagramShape* pShape = new CQVTPDiagramShape;
            pShape->SetRect(shapes[i]);
            ids[i] = c.AddItem(pShape);
        }
        CQVTPDiagramConnector* pFirst = new CQVTPDiagramConnector;
        pFirst->AddAnchor(CQVTPDiagramAnchorPoint(ids[0].m_nID, FALSE, CQVTPBaseVisualObject::HT_RIGHT));
        pFirst->AddAnchor(CQVTPDiagramAnchorPoint(ids[1].m_nID, FALSE, CQVTPBaseVisualObject::HT_LEFT));
        const CQVTPDiagramItemID idFirst = c.AddConnector(pFirst);
        CQVTPDiagramConnector* pSecond = new CQVTPDiagramConnector;
        pSecond->AddAnchor(CQVTPDiagramAnchorPoint(ids[2].m_nID, FALSE, CQVTPBaseVisualObject::HT_TOP));
        // TRUE makes this anchor name a connector, and HANDLE_END picks that connector's end as
        // the port. The first connector must already be added, because its number comes from
        // AddConnector.
        pSecond->AddAnchor(CQVTPDiagramAnchorPoint(idFirst.m_nID, TRUE, CQVTPDiagramConnector::HANDLE_END));
        c.AddConnector(pSecond);
        ASSERT_TRUE(c.SaveToXML(strSaved));
    }
    const std::string first = ReadBytes(strSaved);
    // Makes sure the saved file really holds a connector; without one the byte comparison below
    // would show nothing about their order or numbers.
    ASSERT_NE(first.find("<CONNECTOR>TRUE</CONNECTOR>"), std::string::npos);
    // Each pass loads the file and saves over it, so the second pass works on the output of the
    // first. Both are compared with the original bytes, which catches a change that shows only
    // after another load.
    for (int cycle = 1; cycle <= 2; cycle++)
    {
        CQVTPDiagramVisualContainer back;
        ASSERT_TRUE(back.LoadFromFile(strSaved));
        ASSERT_TRUE(back.SaveToXML(strSaved));
        ASSERT_EQ(ReadBytes(strSaved), first) << "after load and save number " << cycle;
        // The anchored connector still ends where the other connector ends.
        CQVTPDiagramConnector* pSecond = NULL;
        for (int i = 0; i < back.GetCount(); i++)
        {
            CQVTPDiagramConnector* p = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, back.GetObject(i));
            // The flag on the second anchor singles out the anchored connector. The first
            // connector's anchors both name shapes, so the search does not rely on position or
            // number.
            if (p != NULL && p->GetAnchorCount() == 2 && p->GetAnchorPoint(1).m_idObject.m_bConnector)
                pSecond = p;
        }
        ASSERT_NE(pSecond, nullptr);
        ASSERT_NE(back.FindItem(pSecond->GetAnchorPoint(1).m_idObject), nullptr) << "the connector it names";
        CQVTPPointsArray points;
        pSecond->GetPoints(points);
        ASSERT_GE(points.GetSize(), 2);
        // The path runs through two links: the second connector ends at the first one's end, which
        // sits on the left port of the second shape, at 200, 40.
        EXPECT_EQ(points[points.GetSize() - 1], CQVTPPoint(200, 40)) << "the left port of the second shape";
    }

    // A plain container holds the connectors below its other objects too, in the described
    // order: each one added at the front, they came back reversed at every load.
    CQVTPDiagramVisualContainer diagram;
    ASSERT_TRUE(diagram.LoadFromFile(strSaved));
    const CString strPlain = folder.File(_T("plain.xml"));
    {
        CQVTPVisualContainer plain;
        ASSERT_TRUE(plain.LoadFromFile(strSaved));
        ASSERT_EQ(plain.GetCount(), diagram.GetCount());
        for (int i = 0; i < diagram.GetCount(); i++)
        {
            CQVTPDiagramConnector* pDescribed = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, diagram.GetObject(i));
            CQVTPDiagramConnector* pLoaded = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, plain.GetObject(i));
            // Shapes give NULL on both sides. Requiring the two to agree also means that pLoaded
            // may be used below whenever pDescribed is not NULL.
            ASSERT_EQ(pLoaded != NULL, pDescribed != NULL) << i;
            if (pDescribed != NULL)
                EXPECT_EQ(pLoaded->GetItemID().m_nID, pDescribed->GetItemID().m_nID) << i;
        }
        ASSERT_TRUE(plain.SaveToXML(strPlain));
    }
    const std::string plainFirst = ReadBytes(strPlain);
    CQVTPVisualContainer plainBack;
    ASSERT_TRUE(plainBack.LoadFromFile(strPlain));
    // The plain container's file is measured against its own first save, not against the diagram's
    // file, so the check asks only that a further load and save changes nothing.
    ASSERT_TRUE(plainBack.SaveToXML(strPlain));
    EXPECT_EQ(ReadBytes(strPlain), plainFirst);
}
