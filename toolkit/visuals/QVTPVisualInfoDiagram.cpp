// Description records of diagram items: identifiers, anchors, arrows, text data, and the
// connector, shape, table, image and custom item records.
#include "QVTPTagManager.h"
#include "QVTPVisualInfo.h"
#include "QVTPVisualInfoSupport.h"

#include <algorithm>

namespace
{
typedef CQVTPTagManager TM;
typedef CQVTPVisualInfo VI;

// Turns two integers into the "x, y" form in which points are stored, so (12, -4) becomes "12,
// -4". GetPointElement has to take the same form back, so the separator can only change together
// with that reader.
CString PairToText(int x, int y)
{
    CString str;
    str.Format(_T("%d, %d"), x, y);
    return str;
}
} // namespace

// ---- identifier, anchor, arrow, text data -----------------------------------------------------

BOOL CQVTPVisualInfo::XDiagramID::Read(CString strText)
{
    // The parameter is this method's own copy, so its buffer can be moved into the tag manager.
    // strText must not be used after this line; the other Read methods here follow the same
    // pattern.
    TM tm(std::move(strText));
    tm.GetIntElement(CQVTPBaseInfo::s_szTag_Value, m_nValue);
    tm.GetBoolElement(T(T_CONNECTOR), m_bConnector);
    return TRUE;
}

// A value equal to the last argument is left out of the text. An identifier of -1 that is not a
// connector therefore writes nothing, and the caller decides whether an empty block is still
// needed.
void CQVTPVisualInfo::XDiagramID::Write(CString& strText)
{
    TM::AppendIntElement(strText, CQVTPBaseInfo::s_szTag_Value, m_nValue, -1);
    TM::AppendBoolElement(strText, T(T_CONNECTOR), m_bConnector, FALSE);
}

BOOL CQVTPVisualInfo::XDiagramAnchorPoint::Read(CString strText)
{
    TM tm(std::move(strText));
    CString strID;
    // The identifier is a nested block, so it is cut out and parsed by its own Read. Without the
    // block m_idObject stays as it was.
    if (tm.TakeElement(T(T_OBJECT_ID), strID))
        m_idObject.Read(std::move(strID));
    tm.GetUIntElement(T(T_CONNECTION_ID), m_nConnectionID);
    tm.GetPointElement(T(T_POINT), m_Point);
    return TRUE;
}

void CQVTPVisualInfo::XDiagramAnchorPoint::Write(CString& strText)
{
    CString strID;
    // Written to a separate string first, so that PutBlockElement can leave out OBJECT_ID when the
    // identifier produced no text.
    m_idObject.Write(strID);
    TM::PutBlockElement(strText, T(T_OBJECT_ID), strID);
    TM::AppendUIntElement(strText, T(T_CONNECTION_ID), m_nConnectionID, 0);
    // The origin counts as "no point" and is not written; any other point, even (0, 5), is.
    if (m_Point != CPoint(0, 0))
        TM::AppendElement(strText, T(T_POINT), PairToText(m_Point.x, m_Point.y), NULL);
}

BOOL CQVTPVisualInfo::XDiagramArrow::Read(CString strText)
{
    TM tm(std::move(strText));
    // The three numbers are the value for a missing element, the lowest and the highest: a stored
    // 12 becomes 8, and a missing type becomes 0.
    m_nArrowType = ClampedInt(tm, T(T_ARROW_TYPE), 0, 0, 8);
    tm.GetDoubleElement(T(T_LENGTH), m_dLength);
    tm.GetDoubleElement(T(T_WIDTH), m_dWidth);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
    tm.GetBrushElement(T(T_FILL_OUTLINE), m_brOutline);
    return TRUE;
}

void CQVTPVisualInfo::XDiagramArrow::Write(CString& strText)
{
    TM::AppendIntElement(strText, T(T_ARROW_TYPE), m_nArrowType, 0);
    // The last argument is the value that is left out. It has to equal what a new arrow starts
    // with, or an omitted length or width would read back as something else.
    TM::AppendDoubleElement(strText, T(T_LENGTH), m_dLength, 11.0);
    TM::AppendDoubleElement(strText, T(T_WIDTH), m_dWidth, 3.0);
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill);
    TM::PutBrushElement(strText, T(T_FILL_OUTLINE), m_brOutline);
}

BOOL CQVTPVisualInfo::XDiagramTextData::Read(CString strText)
{
    TM tm(std::move(strText));
    GetBoundedText(tm, T(T_TEXT_VALUE), m_strText);
    tm.GetBrushElement(T(T_TEXT_BRUSH), m_brText);
    tm.GetTextFormatElement(T(T_TEXTFORMAT), m_TextFormat);
    // Whatever the lookups above have not taken goes to the base record, and its answer becomes
    // the answer of this Read.
    return XData::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XDiagramTextData::Write(CString& strText)
{
    // Write methods append to strText and do not clear it, so the base fields come first and the
    // derived ones follow in the same text.
    XData::Write(strText);
    TM::AppendTextElement(strText, T(T_TEXT_VALUE), m_strText, CString());
    TM::PutBrushElement(strText, T(T_TEXT_BRUSH), m_brText, TRUE);
    TM::PutTextFormatElement(strText, T(T_TEXTFORMAT), m_TextFormat);
}

// ---- element --------------------------------------------------------------------------------

CQVTPVisualInfo::XDiagramElement::XDiagramElement(const CString& strElementName)
    : XElement(strElementName), m_dThickness(1.0), m_StrokeStyle(0, 0, 0, 0, 10.0f)
{
}

CQVTPVisualInfo::XDiagramElement::~XDiagramElement()
{
    // The item owns its data objects: Read adds heap records to the array and they are released
    // here.
    for (INT_PTR i = 0; i < m_arDataObjects.GetSize(); i++)
        delete m_arDataObjects[i];
}

// Fills the fields common to diagram items and passes the rest to XElement. Without an ITEM_ID it
// stops with FALSE, and by then only the custom name and custom properties may have been filled.
BOOL CQVTPVisualInfo::XDiagramElement::Read(CString strText)
{
    TM tm(std::move(strText));
    tm.GetStringElement(T(T_CUSTOM_NAME), m_strCustomName);
    // The properties are kept as raw inner text and not parsed, so Write can put them back as a
    // block. Cutting them out also hides their tags from the lookups below.
    tm.TakeElement(T(T_CUSTOM_PROPS), m_strCustomProps);
    CString strID;
    if (!tm.TakeElement(T(T_ITEM_ID), strID))
        return FALSE;
    m_idItem.Read(std::move(strID));
    CString strObjects;
    // The whole block is removed before the brushes are looked up, so a tag inside a data object
    // cannot be mistaken for one of the item's own.
    if (tm.TakeElement(T(T_DATA_OBJECTS), strObjects))
    {
        TM tmObjects(std::move(strObjects));
        CString strObject;
        while (tmObjects.TakeElement(T(T_DATA_OBJECT), strObject))
        {
            // The record comes back as a heap object that this loop must either store or delete.
            // NULL means no record could be made; that object is skipped and the loop goes on.
            XData* pData = CreateDataFromBuffer(std::move(strObject));
            if (pData == NULL)
                continue;
            // Only diagram text records belong in this array; a valid record of another kind is
            // deleted.
            if (pData->GetName() == s_Tags[T_DataDiagramText])
                m_arDataObjects.Add(pData);
            else
                delete pData;
        }
    }
    tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
    tm.GetBrushElement(T(T_FILL_OUTLINE), m_brOutline);
    tm.GetBrushElement(T(T_SHADOW_BRUSH), m_brShadow);
    tm.GetDoubleElement(T(T_THICKNESS), m_dThickness);
    tm.GetStrokeStyleElement(T(T_STROKESTYLE), m_StrokeStyle);
    return XElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XDiagramElement::Write(CString& strText)
{
    XElement::Write(strText);
    // The identifier is written even when the item has no number: without it the reader
    // would drop every other field of the item.
    CString strID;
    m_idItem.Write(strID);
    TM::PutBlockElement(strText, T(T_ITEM_ID), strID, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_OUTLINE), m_brOutline, TRUE);
    TM::PutBrushElement(strText, T(T_SHADOW_BRUSH), m_brShadow);
    TM::AppendDoubleElement(strText, T(T_THICKNESS), m_dThickness, 1.0);
    // The same five values as in the constructor. The style is written only when it differs from
    // them, so both places must change together.
    if (!(m_StrokeStyle == CQVTPStrokeStyle(0, 0, 0, 0, 10.0f)))
        TM::PutStrokeStyleElement(strText, T(T_STROKESTYLE), m_StrokeStyle);
    TM::AppendElement(strText, T(T_CUSTOM_NAME), m_strCustomName, _T(""));
    TM::PutBlockElement(strText, T(T_CUSTOM_PROPS), m_strCustomProps);
    // The objects are written into the one text: an item may hold thousands of them.
    TM::CBlock objects(strText, T(T_DATA_OBJECTS));
    for (INT_PTR i = 0; i < m_arDataObjects.GetSize(); i++)
    {
        // Each object writes straight into strText between the opening of its block and Close. The
        // inner block has to be closed before the next one opens and before the outer one ends.
        TM::CBlock object(strText, T(T_DATA_OBJECT), TRUE);
        m_arDataObjects[i]->Write(strText);
        object.Close();
    }
    objects.Close();
}

// ---- connectors -------------------------------------------------------------------------------

CQVTPVisualInfo::XDiagramElementConnector::XDiagramElementConnector(const CString& strElementName)
    : XDiagramElement(strElementName), m_curveType(1)
{
    // The division is done in float and then widened, giving about 0.50196 for each channel of the
    // default grey outline.
    const double dGrey = (double)(128.0f / 255.0f);
    m_brOutline = CQVTPBrush(CQVTPColor(dGrey, dGrey, dGrey, 1.0));
}

CQVTPVisualInfo::XDiagramElementConnector::~XDiagramElementConnector()
{
    // Anchor points are owned here; the base destructor then releases the data objects.
    for (INT_PTR i = 0; i < m_arPoints.GetSize(); i++)
        delete m_arPoints[i];
}

BOOL CQVTPVisualInfo::XDiagramElementConnector::Read(CString strText)
{
    TM tm(std::move(strText));
    CString strAnchors;
    if (tm.TakeElement(T(T_ANCHORS), strAnchors))
    {
        TM tmAnchors(std::move(strAnchors));
        CString strAnchor;
        while (tmAnchors.TakeElement(T(T_ANCHOR), strAnchor))
        {
            // The limit is tested before a new anchor is allocated. One anchor too many marks the
            // description as damaged and ends the list, but the anchors already stored and the
            // rest of the connector are still used.
            if (m_arPoints.GetSize() >= MaxListItems)
            {
                MarkDescriptionDamaged();
                break;
            }
            XDiagramAnchorPoint* pAnchor = new XDiagramAnchorPoint;
            if (pAnchor->Read(std::move(strAnchor)))
                m_arPoints.Add(pAnchor);
            else
                delete pAnchor;
        }
    }
    // A missing curve type means 1, not 0, matching the constructor and the value that Write
    // leaves out.
    m_curveType = ClampedInt(tm, T(T_CURVE_TYPE), 1, 0, 1);
    CString strArrow;
    if (tm.TakeElement(T(T_START_ARROW), strArrow))
        m_beginArrow.Read(std::move(strArrow));
    if (tm.TakeElement(T(T_FINISH_ARROW), strArrow))
        m_endArrow.Read(std::move(strArrow));
    return XDiagramElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XDiagramElementConnector::Write(CString& strText)
{
    XDiagramElement::Write(strText);
    TM::AppendIntElement(strText, T(T_CURVE_TYPE), m_curveType, 1);
    CString strArrow;
    m_beginArrow.Write(strArrow);
    TM::PutBlockElement(strText, T(T_START_ARROW), strArrow);
    // Needed because Write appends: without it the finish arrow would also contain the start
    // arrow's elements.
    strArrow.Empty();
    m_endArrow.Write(strArrow);
    TM::PutBlockElement(strText, T(T_FINISH_ARROW), strArrow);
    TM::CBlock anchors(strText, T(T_ANCHORS));
    for (INT_PTR i = 0; i < m_arPoints.GetSize(); i++)
    {
        TM::CBlock anchor(strText, T(T_ANCHOR), TRUE);
        m_arPoints[i]->Write(strText);
        anchor.Close();
    }
    anchors.Close();
}

BOOL CQVTPVisualInfo::XElementDiagramConnectorShelf::Read(CString strText)
{
    TM tm(std::move(strText));
    // A stored offset below zero is raised to zero, so -4 becomes 0. A missing element leaves the
    // offset unchanged.
    if (tm.GetDoubleElement(T(T_OFFSET_SHELF), m_dShelfOffset) && m_dShelfOffset <= 0.0)
        m_dShelfOffset = 0.0;
    return XDiagramElementConnector::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementDiagramConnectorShelf::Write(CString& strText)
{
    XDiagramElementConnector::Write(strText);
    TM::AppendDoubleElement(strText, T(T_OFFSET_SHELF), m_dShelfOffset, 10.0);
}

BOOL CQVTPVisualInfo::XElementDiagramConnectorElbow::Read(CString strText)
{
    TM tm(std::move(strText));
    m_nOrientation = ClampedInt(tm, T(T_ORIENTATION), 0, 0, 2);
    // Starting from (0, 0) makes a missing handle read as the origin, which is the case Write
    // leaves out.
    CPoint pt(0, 0);
    tm.GetPointElement(T(T_RESIZE_HANDLE), pt);
    m_ptResizeHandle = CQVTPPoint((double)pt.x, (double)pt.y);
    return XDiagramElementConnector::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementDiagramConnectorElbow::Write(CString& strText)
{
    XDiagramElementConnector::Write(strText);
    TM::AppendIntElement(strText, T(T_ORIENTATION), m_nOrientation, 0);
    // The handle is stored in whole numbers and fractions are cut toward zero: 12.9 is written as
    // 12. A handle of (0.6, 0.3) becomes (0, 0) and is not written.
    const int x = (int)m_ptResizeHandle.x;
    const int y = (int)m_ptResizeHandle.y;
    if (x != 0 || y != 0)
        TM::AppendElement(strText, T(T_RESIZE_HANDLE), PairToText(x, y), NULL);
}

// ---- shapes and image -------------------------------------------------------------------------

BOOL CQVTPVisualInfo::XElementDiagramShape::Read(CString strText)
{
    TM tm(std::move(strText));
    m_shapeType = ClampedInt(tm, T(T_SHAPE_TYPE), 0, 0, 9);
    return XDiagramElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementDiagramShape::Write(CString& strText)
{
    XDiagramElement::Write(strText);
    TM::AppendIntElement(strText, T(T_SHAPE_TYPE), m_shapeType, 0);
}

BOOL CQVTPVisualInfo::XElementDiagramTable::Read(CString strText)
{
    TM tm(std::move(strText));
    tm.GetBoolElement(T(T_CAPTION), m_bCaption);
    tm.GetBrushElement(T(T_CAPTION_BRUSH), m_brCaptionFill);
    CString strCaption;
    // The loop removes all captions so that none reaches the shape reader. Several captions are
    // read into the same record one after another.
    while (tm.TakeElement(T(T_DATA_CAPTION), strCaption))
        m_captionData.Read(std::move(strCaption));
    return XElementDiagramShape::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementDiagramTable::Write(CString& strText)
{
    XElementDiagramShape::Write(strText);
    TM::AppendBoolElement(strText, T(T_CAPTION), m_bCaption, FALSE);
    TM::PutBrushElement(strText, T(T_CAPTION_BRUSH), m_brCaptionFill, TRUE);
    CString strCaption;
    m_captionData.Write(strCaption);
    // TRUE keeps the caption element even when its record wrote nothing.
    TM::PutBlockElement(strText, T(T_DATA_CAPTION), strCaption, TRUE);
}

BOOL CQVTPVisualInfo::XElementDiagramImage::Read(CString strText)
{
    TM tm(std::move(strText));
    CString strImage;
    // The picture block is parsed by the image record itself and is gone from the text before the
    // alignment fields are looked up.
    if (tm.TakeElement(T(T_IMAGE), strImage))
        m_Image.Read(std::move(strImage));
    m_nAlignHorz = ClampedInt(tm, T(T_ALIGN_HORZ), 0, 0, 3);
    m_nAlignVert = ClampedInt(tm, T(T_ALIGN_VERT), 0, 0, 3);
    tm.GetBoolElement(T(T_ASPECT_RATIO), m_bLockAspectRatio);
    return XDiagramElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementDiagramImage::Write(CString& strText)
{
    XDiagramElement::Write(strText);
    CString strImage;
    m_Image.Write(strImage);
    TM::PutBlockElement(strText, T(T_IMAGE), strImage);
    TM::AppendIntElement(strText, T(T_ALIGN_HORZ), m_nAlignHorz, 0);
    TM::AppendIntElement(strText, T(T_ALIGN_VERT), m_nAlignVert, 0);
    TM::AppendBoolElement(strText, T(T_ASPECT_RATIO), m_bLockAspectRatio, TRUE);
}
