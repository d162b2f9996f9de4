// The visual constructor: element creation by type name, the shared element fields, the
// image record, and the container record.
#include "QVTPVisualConstructor.h"
#include "QVTPAnalogClock.h"
#include "QVTPCircularGauge.h"
#include "QVTPDiagramConnector.h"
#include "QVTPDiagramShape.h"
#include "QVTPKnob.h"
#include "QVTPLinearGauge.h"
#include "QVTPNumericIndicator.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPStaticGauge.h"
#include "QVTPSwitch.h"
#include "QVTPTagCloud.h"
#include "QVTPTreeMap.h"
#include "QVTPVisualContainer.h"
#include "QVTPWinUITiles.h"

#include <vector>

namespace {
// How many connectors lie at the front of the container's list, below its other objects.
int LeadingConnectors(const CQVTPVisualContainer* pContainer)
{
    // The walk stops at the first object that is not a connector, or when GetObject gives NULL.
    // For connector, connector, shape, connector the result is 2, which is also the index at which
    // a further connector joins the front group.
    int n = 0;
    while (pContainer->GetObject(n) != NULL && pContainer->GetObject(n)->IsKindOf(RUNTIME_CLASS(CQVTPDiagramConnector)))
        n++;
    return n;
}
} // namespace

void CQVTPVisualConstructor::Construct(CQVTPVisualContainer* pContainer)
{
    if (pContainer == NULL)
        return;
    const CQVTPVisualInfo::XContainer& record = m_Info.GetContainer();
    // Element rectangles are relative to the container's top-left corner. The SetRect below
    // moves every object by the change of that corner, so a new object starts out relative
    // to the corner the container has now; otherwise a container already at the described
    // place would keep its new objects at the relative positions.
    CQVTPPoint ptShift;
    // The shift is needed when the SetRect near the end will move the objects. If the record has
    // no rectangle that call is skipped, and if either rectangle is empty the shift stays zero.
    if (!record.m_Rect.IsRectEmpty() && !pContainer->GetRect().IsRectEmpty())
        ptShift = pContainer->GetRect().TopLeft();
    // With the container's corner at (100, 50), an element described at (10, 20) is placed at
    // (110, 70). If the container then moves to (300, 50), the change of 200 across takes the
    // object to (310, 70), which is again (10, 20) from the corner.
    auto place = [&ptShift](CQVTPBaseVisualObject* pObject) {
        if (ptShift.x == 0.0 && ptShift.y == 0.0)
            return;
        CQVTPRect rect = pObject->GetRect();
        rect.OffsetRect(ptShift.x, ptShift.y);
        pObject->SetRect(rect, FALSE);
    };

    // A diagram container needs several passes because its connectors refer to other items by ID.
    // Another container is filled in a single pass.
    CQVTPDiagramVisualContainer* pDiagram = DYNAMIC_DOWNCAST(CQVTPDiagramVisualContainer, pContainer);
    if (pDiagram != NULL)
    {
        // Every item first, so the connectors' anchors find the items they name.
        std::vector<CQVTPBaseVisualObject*> items, connectors;
        // This list runs parallel to connectors: both are extended together, so one index gives a
        // connector and the record it was made from. The last pass depends on that.
        std::vector<const CQVTPVisualInfo::XElement*> connectorRecords;
        for (INT_PTR i = 0; i < record.m_arElements.GetSize(); i++)
        {
            if (record.m_arElements[i] == NULL)
                continue;
            // The object comes back with its record applied but in no container yet. NULL means
            // that no class fits the record, and the element is then left out.
            CQVTPBaseVisualObject* pObject = CreateObject(*record.m_arElements[i], pContainer);
            if (pObject == NULL)
                continue;
            // The move comes before the object is added, while its rectangle is still the relative
            // one from the record.
            place(pObject);
            if (pObject->IsKindOf(RUNTIME_CLASS(CQVTPDiagramConnector)))
            {
                connectors.push_back(pObject);
                connectorRecords.push_back(record.m_arElements[i]);
            }
            else
                items.push_back(pObject);
        }
        // The auto-destroy flag handed over here is the one ApplyElementBase set from the record.
        for (CQVTPBaseVisualObject* pObject : items)
            pDiagram->AddItem(pObject, pObject->IsAutoDestroy());
        // Connectors lie below everything else, after those the container holds already, in
        // the described order (each added at the front, they came back reversed).
        const int nConnectorsBefore = LeadingConnectors(pDiagram);
        // The index grows with i, so the described order is kept. With two connectors already in
        // front and three new ones, the new ones go in at 2, 3 and 4.
        for (size_t i = 0; i < connectors.size(); i++)
            pDiagram->InsertObject(connectors[i], nConnectorsBefore + (int)i, connectors[i]->IsAutoDestroy());
        // This has to be a separate loop after the inserts: a connector can be anchored to one
        // that comes later in the record, and that one is not in the container until the loop
        // above has ended.
        for (size_t i = 0; i < connectors.size(); i++)
        {
            // Adding placed each connector on its anchors; one anchored to a connector that
            // came after it is registered and placed again now that every one is there.
            CQVTPDiagramConnector* pConnector = static_cast<CQVTPDiagramConnector*>(connectors[i]);
            // Registering comes first, so that the bounding rectangle computed on the next line
            // can take account of the anchors' targets.
            pConnector->OnAddedToContainer(pDiagram);
            pConnector->SetRect(pConnector->CalcBoundingRect(), FALSE);
            // An elbow's bend moves with its rectangle, which changed on the way in: the
            // described bend is set again now that the rectangle stands.
            CQVTPDiagramElbowConnector* pElbow = DYNAMIC_DOWNCAST(CQVTPDiagramElbowConnector, pConnector);
            // The cast gives NULL for straight and shelf connectors, so they keep the rectangle
            // just set and have no bend to restore.
            const auto* pElbowRecord = dynamic_cast<const CQVTPVisualInfo::XElementDiagramConnectorElbow*>(connectorRecords[i]);
            if (pElbow != NULL && pElbowRecord != NULL)
                pElbow->SetMiddlePoint(pElbowRecord->m_ptResizeHandle);
        }
    }
    else
    {
        // A plain container holds connectors below its other objects too, in the same order.
        int nConnectorAt = LeadingConnectors(pContainer);
        // Connectors and other objects are mixed in the record and sorted out as they come. With
        // one connector already in front, the records connector A, shape, connector B put A at 1
        // and B at 2, while the shape goes through Add.
        for (INT_PTR i = 0; i < record.m_arElements.GetSize(); i++)
        {
            if (record.m_arElements[i] == NULL)
                continue;
            CQVTPBaseVisualObject* pObject = CreateObject(*record.m_arElements[i], pContainer);
            if (pObject == NULL)
                continue;
            place(pObject);
            // The counter advances for connectors alone, so it keeps pointing just past the front
            // group however many other objects come between them.
            if (pObject->IsKindOf(RUNTIME_CLASS(CQVTPDiagramConnector)))
                pContainer->InsertObject(pObject, nConnectorAt++, TRUE);
            else
                pContainer->Add(pObject, TRUE);
        }
    }

    pContainer->SetDrawDynamicObjectsOnTop(record.m_bDrawDynamicObjectsOnTop);
    // This comes after all objects are added, because the call moves the objects the container
    // holds along with its corner. A record without a rectangle leaves the container where it is.
    if (!record.m_Rect.IsRectEmpty())
        pContainer->SetRect(CQVTPRect(record.m_Rect), TRUE, FALSE);
    // The brushes are set outside the rectangle test, so a record with no rectangle still
    // recolours the container.
    pContainer->SetFillBrush(record.m_brFill);
    pContainer->SetOutlineBrush(record.m_brOutline);
}

CQVTPBaseVisualObject* CQVTPVisualConstructor::CreateObject(const CQVTPVisualInfo::XElement& element,
                                                            CQVTPVisualContainer* pContainer)
{
    // The record's type chooses the route: tag clouds, tree maps and tile boards are created here
    // and filled by ApplyElement, while gauges and diagram items go to methods that pick the class
    // by element name and fill the object themselves.
    CQVTPBaseVisualObject* pObject = NULL;
    if (dynamic_cast<const CQVTPVisualInfo::XElementTagCloud*>(&element) != NULL)
        pObject = new CQVTPTagCloud;
    else if (dynamic_cast<const CQVTPVisualInfo::XElementTreeMap*>(&element) != NULL)
        pObject = new CQVTPTreeMap;
    else if (dynamic_cast<const CQVTPVisualInfo::XElementWinUITiles*>(&element) != NULL)
        pObject = new CQVTPWinUITiles;
    if (pObject != NULL)
    {
        // ApplyElement tests the record's type again and reaches the matching method, since the
        // object was created from the same test.
        ApplyElement(pObject, element);
        return pObject;
    }
    const CQVTPVisualInfo::XGaugeElement* pGauge = dynamic_cast<const CQVTPVisualInfo::XGaugeElement*>(&element);
    if (pGauge != NULL)
        return CreateGauge(*pGauge, pContainer);
    const CQVTPVisualInfo::XDiagramElement* pDiagram = dynamic_cast<const CQVTPVisualInfo::XDiagramElement*>(&element);
    if (pDiagram != NULL)
        return CreateDiagramItem(*pDiagram, pContainer);
    // A record of another kind has no object here. Construct takes the NULL as a sign to skip it.
    return NULL;
}

void CQVTPVisualConstructor::ApplyElement(CQVTPBaseVisualObject* pObject, const CQVTPVisualInfo::XElement& element)
{
    // Applies a record to an object that exists already. It looks at the record's type first and
    // then at the object's class, so the two must be of the same kind for the settings to arrive.
    if (pObject == NULL)
        return;
    if (const auto* pCloudRecord = dynamic_cast<const CQVTPVisualInfo::XElementTagCloud*>(&element))
    {
        ApplyTagCloud(DYNAMIC_DOWNCAST(CQVTPTagCloud, pObject), *pCloudRecord);
        return;
    }
    if (const auto* pMapRecord = dynamic_cast<const CQVTPVisualInfo::XElementTreeMap*>(&element))
    {
        ApplyTreeMap(DYNAMIC_DOWNCAST(CQVTPTreeMap, pObject), *pMapRecord);
        return;
    }
    if (const auto* pBoardRecord = dynamic_cast<const CQVTPVisualInfo::XElementWinUITiles*>(&element))
    {
        ApplyWinUITiles(DYNAMIC_DOWNCAST(CQVTPWinUITiles, pObject), *pBoardRecord);
        return;
    }
    // Both casts must succeed. A gauge paired with a record that is not a gauge record falls
    // through to the diagram test, which does not accept it either unless both sides are diagram
    // types.
    CQVTPGaugeImpl* pGauge = DYNAMIC_DOWNCAST(CQVTPGaugeImpl, pObject);
    const CQVTPVisualInfo::XGaugeElement* pGaugeRecord = dynamic_cast<const CQVTPVisualInfo::XGaugeElement*>(&element);
    if (pGauge != NULL && pGaugeRecord != NULL)
    {
        ApplyGauge(pGauge, *pGaugeRecord);
        return;
    }
    CQVTPDiagramVisualObject* pItem = DYNAMIC_DOWNCAST(CQVTPDiagramVisualObject, pObject);
    const auto* pDiagramRecord = dynamic_cast<const CQVTPVisualInfo::XDiagramElement*>(&element);
    if (pItem != NULL && pDiagramRecord != NULL)
        ApplyDiagramItem(pItem, *pDiagramRecord);
}

CQVTPGaugeImpl* CQVTPVisualConstructor::CreateGauge(const CQVTPVisualInfo::XGaugeElement& element,
                                                    CQVTPVisualContainer* /*pContainer*/)
{
    // The class follows from the element's name, compared with the tag table, not from the
    // record's C++ type. A name that matches no tag leaves pGauge NULL, and the caller leaves the
    // element out.
    const CString& strName = element.GetElementName();
    CQVTPGaugeImpl* pGauge = NULL;
    if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_CircularGauge])
        pGauge = new CQVTPCircularGaugeImpl;
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_Knob])
        pGauge = new CQVTPKnob;
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_AnalogClock])
        pGauge = new CQVTPAnalogClock;
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_LinearGauge])
        pGauge = new CQVTPLinearGaugeImpl;
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_NumericIndicator])
        pGauge = new CQVTPNumericIndicatorImpl(CQVTPNumericIndicatorImpl::STYLE_TEXT);
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_ColorIndicator])
        pGauge = new CQVTPColorIndicatorImpl;
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_TextIndicator])
        pGauge = new CQVTPTextGaugeImpl(NULL, CQVTPColor(0.0, 0.0, 0.0, 1.0));
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_Image])
        pGauge = new CQVTPImageGaugeImpl(0);
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_Switch])
        pGauge = new CQVTPSwitchImpl;
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_Frame])
        pGauge = new CQVTPStaticFrameImpl;
    // The record is applied before the gauge is returned. For a circular gauge this creates its
    // sub-gauges too, since ApplyDynamicGauge calls CreateGauge for them.
    if (pGauge != NULL)
        ApplyGauge(pGauge, element);
    return pGauge;
}

void CQVTPVisualConstructor::ApplyGauge(CQVTPGaugeImpl* pGauge, const CQVTPVisualInfo::XGaugeElement& element)
{
    // Applies the settings in layers: the fields every object has, those every gauge has, then
    // those of the static or dynamic kind, and last those of one gauge class.
    if (pGauge == NULL)
        return;
    ApplyElementBase(pGauge, element);
    pGauge->SetInteractiveMode(element.m_bIsInteractive);
    pGauge->SetToolTip(element.m_strToolTip, element.m_strDescription);
    // The frame size is written straight into the field, with no setter to notice the change, so
    // the gauge is marked dirty right after it.
    pGauge->m_nFrameSize = element.m_nFrameSize;
    pGauge->SetDirty(TRUE, FALSE);

    CQVTPStaticGaugeImpl* pStatic = DYNAMIC_DOWNCAST(CQVTPStaticGaugeImpl, pGauge);
    const CQVTPVisualInfo::XStaticGaugeElement* pStaticRecord =
        dynamic_cast<const CQVTPVisualInfo::XStaticGaugeElement*>(&element);
    // Object and record must both be static to go on below. In other cases ApplyDynamicGauge takes
    // over and makes its own tests on both.
    if (pStatic == NULL || pStaticRecord == NULL)
    {
        ApplyDynamicGauge(pGauge, element);
        return;
    }
    pStatic->SetBackBrush(pStaticRecord->m_brFill);
    pStatic->SetBackOutlineBrush(pStaticRecord->m_brOutline);
    pStatic->SetOpacity(pStaticRecord->m_dblOpacity, FALSE);
    pStatic->SetDrawFlags(pStaticRecord->m_dwDefaultDrawFlags, FALSE);

    // The record type picks one branch, and the gauge's class is tested again inside it. If the
    // two do not match, the gauge keeps the shared static settings applied above and gets nothing
    // more.
    if (const auto* pColor = dynamic_cast<const CQVTPVisualInfo::XElementColor*>(&element))
    {
        CQVTPColorIndicatorImpl* pIndicator = DYNAMIC_DOWNCAST(CQVTPColorIndicatorImpl, pGauge);
        if (pIndicator != NULL)
        {
            pIndicator->SetColors(pColor->m_Colors);
            pIndicator->SetShape(pColor->m_nStyle);
            pIndicator->SetStretched(pColor->m_bStretched);
        }
    }
    else if (const auto* pText = dynamic_cast<const CQVTPVisualInfo::XElementText*>(&element))
    {
        CQVTPTextGaugeImpl* pIndicator = DYNAMIC_DOWNCAST(CQVTPTextGaugeImpl, pGauge);
        if (pIndicator != NULL)
        {
            pIndicator->SetTextBrush(pText->m_brText);
            // An empty format in the record means none was described, so the gauge keeps the one
            // it has. The circular, linear and numeric gauges follow the same rule.
            if (!pText->m_fmtText.IsEmpty())
                pIndicator->SetTextFormat(pText->m_fmtText);
            pIndicator->SetText(pText->m_strText, pText->m_brText, FALSE);
        }
    }
    else if (const auto* pImage = dynamic_cast<const CQVTPVisualInfo::XElementImage*>(&element))
    {
        CQVTPImageGaugeImpl* pImageGauge = DYNAMIC_DOWNCAST(CQVTPImageGaugeImpl, pGauge);
        if (pImageGauge != NULL)
        {
            pImageGauge->SetImageAlign(pImage->m_nAlignHorz, pImage->m_nAlignVert, pImage->m_bLockAspectRatio, FALSE);
            // The work is done on a local image built from the gauge's present one and then set
            // back. What the record leaves out, such as a theme or a size, is therefore carried
            // over from the present image.
            CQVTPImage image(pImageGauge->GetImage());
            ApplyImage(image, pImage->m_Image);
            pImageGauge->SetImage(image, FALSE);
        }
    }
    else if (const auto* pSwitch = dynamic_cast<const CQVTPVisualInfo::XElementSwitch*>(&element))
    {
        CQVTPSwitchImpl* pSwitchGauge = DYNAMIC_DOWNCAST(CQVTPSwitchImpl, pGauge);
        if (pSwitchGauge != NULL)
        {
            pSwitchGauge->SetColors(pSwitch->m_Colors, FALSE);
            pSwitchGauge->SetStyle(pSwitch->m_nStyle, FALSE);
            pSwitchGauge->SetTextFormat(pSwitch->m_fmtLabel, FALSE);
            pSwitchGauge->SetLabels(pSwitch->m_strLabelOn, pSwitch->m_strLabelOff, FALSE);
            pSwitchGauge->SetDrawLabel(pSwitch->m_bDrawLabel, FALSE);
            // The on or off state comes from the record's m_bValue and is set after the colours,
            // style and labels.
            pSwitchGauge->SetOn(pSwitch->m_bValue, FALSE);
        }
    }
    else if (const auto* pFrame = dynamic_cast<const CQVTPVisualInfo::XElementFrame*>(&element))
    {
        CQVTPStaticFrameImpl* pFrameGauge = DYNAMIC_DOWNCAST(CQVTPStaticFrameImpl, pGauge);
        if (pFrameGauge != NULL)
        {
            pFrameGauge->SetStrokeStyle(pFrame->m_StrokeStyle, FALSE);
            pFrameGauge->SetFrameWidth(pFrame->m_dblFrameWidth, FALSE);
            pFrameGauge->SetCornerRadius(pFrame->m_dblCornerRadius, FALSE);
        }
    }
}

void CQVTPVisualConstructor::ApplyElementBase(CQVTPBaseVisualObject* pObject, const CQVTPVisualInfo::XElement& element)
{
    if (pObject == NULL)
        return;
    pObject->SetName(element.m_ID.m_Name);
    // The record's numeric ID is narrowed to int to fit SetID.
    pObject->SetID((int)element.m_ID.m_Value);
    // The rectangle is stored as described, relative to the container's corner. Construct adds the
    // corner afterwards, so a caller that applies a record to an object already in a container has
    // to account for that offset.
    pObject->SetRect(CQVTPRect(element.m_Rect), FALSE);
    pObject->SetVisible(element.m_bIsVisible);
    // The diagram branch of Construct reads this flag back through IsAutoDestroy when it adds the
    // object.
    pObject->SetAutoDestroy(element.m_bAutoDestroy);
}

void CQVTPVisualConstructor::ApplyImage(CQVTPImage& image, const CQVTPVisualInfo::XImage& record)
{
    image.SetMapTo3DColors(record.m_bMapTo3D);
    // One ratio of 0..3: darker up to 1, lighter up to 2, pale above.
    const double r = record.m_dblLightRatio;
    // Zero or less means no change of lightness. Within a band the distance from its lower end is
    // the amount: 0.4 gives MakeDarker(0.4), 1.3 gives MakeLighter(0.3) and 2.25 gives
    // MakePale(0.25). The upper ends belong to the lower band, so exactly 2.0 is MakeLighter(1.0).
    if (r > 0.0)
    {
        if (r <= 1.0)
            image.MakeDarker(r);
        else if (r <= 2.0)
            image.MakeLighter(r - 1.0);
        else
            image.MakePale(r - 2.0);
    }
    if (!record.m_clrTheme.IsEmpty())
        image.SetColorTheme(record.m_clrTheme);
    // One dimension other than zero is enough to resize, so a size such as 32 by 0 is passed on as
    // it is. Zero in both leaves the image's size alone.
    if (record.m_sizeDest.cx != 0.0 || record.m_sizeDest.cy != 0.0)
        image.Resize(record.m_sizeDest);
    // A resource ID takes precedence over a path, and the path is used when the ID is 0. With
    // neither, the image keeps its present source and takes just the settings above. An empty type
    // is passed as NULL.
    if (record.m_ID.m_Value != 0)
        image.Load(record.m_ID.m_Value, record.m_strType.IsEmpty() ? NULL : (LPCTSTR)record.m_strType);
    else if (!record.m_strPath.IsEmpty())
        image.SetPath(record.m_strPath);
}

namespace
{
typedef CQVTPVisualInfo VI;

// The settings every scale record carries, for circular and linear gauges alike.
void ApplyScaleSteps(CQVTPGaugeImpl* pGauge, const VI::XGaugeScale& scale, int nScale)
{
    // Every call names nScale, so the scale has to exist already: callers pass 0 for the first
    // scale or the number AddScale returned.
    pGauge->SetStep(scale.m_dblStep, nScale);
    pGauge->SetTextLabelFormat(scale.m_strLabelFormat, nScale);
    // The boolean after the style selects the tick marks meant: FALSE for the minor ones and TRUE
    // for the major ones. The brush calls below use it the same way.
    pGauge->SetTickMarkStyle(scale.m_nMinorTickMarkStyle, FALSE, scale.m_dblMinorTickMarkSize, nScale);
    pGauge->SetTickMarkStyle(scale.m_nMajorTickMarkStyle, TRUE, scale.m_dblMajorTickMarkSize, nScale);
    pGauge->SetMinorTickMarkPosition(scale.m_nMinorTickMarkPosition, nScale);
    pGauge->SetMajorTickMarkStep(scale.m_dblMajorTickMarkStep, nScale);
    pGauge->SetScaleFillBrush(scale.m_brFill, nScale);
    pGauge->SetScaleOutlineBrush(scale.m_brOutline, nScale);
    pGauge->SetScaleTextBrush(scale.m_brText, nScale);
    pGauge->SetScaleTickMarkBrush(scale.m_brTickMarkMinor, FALSE, nScale);
    pGauge->SetScaleTickMarkOutlineBrush(scale.m_brTickMarkMinorOutline, FALSE, nScale);
    pGauge->SetScaleTickMarkBrush(scale.m_brTickMarkMajor, TRUE, nScale);
    pGauge->SetScaleTickMarkOutlineBrush(scale.m_brTickMarkMajorOutline, TRUE, nScale);
    pGauge->SetScaleOffset(scale.m_dblOffsetFromFrame, nScale);
}

void ApplyRanges(CQVTPGaugeImpl* pGauge, const VI::XScaledGaugeElement& element)
{
    // A range names the scale it lies on by number. Both callers therefore run this after their
    // scale loops, when the scales the record describes have been added.
    for (INT_PTR i = 0; i < element.m_arRanges.GetSize(); i++)
    {
        const VI::XGaugeColoredRange& r = *element.m_arRanges[i];
        pGauge->AddColoredRange(r.m_dblStartValue, r.m_dblFinishValue, r.m_brFill, r.m_brOutline, r.m_nScale,
                                r.m_dblStartWidth, r.m_dblFinishWidth, r.m_dblOffsetFromFrame, r.m_brTextLabel,
                                r.m_brTickMarkOutline, r.m_brTickMarkFill, FALSE);
    }
}
} // namespace

void CQVTPVisualConstructor::ApplyDynamicGauge(CQVTPGaugeImpl* pGauge, const CQVTPVisualInfo::XGaugeElement& element)
{
    // Handles circular, linear and numeric gauges in turn. A branch runs when both record and
    // gauge are of its kind; if none fits, the gauge keeps what ApplyGauge has set.
    const CString& strName = element.GetElementName();
    const auto* pCircularRecord = dynamic_cast<const VI::XElementCircular*>(&element);
    CQVTPCircularGaugeImpl* pCircular = DYNAMIC_DOWNCAST(CQVTPCircularGaugeImpl, pGauge);
    if (pCircularRecord != NULL && pCircular != NULL)
    {
        pCircular->SetColors(pCircularRecord->m_Colors);
        if (!pCircularRecord->m_fmtText.IsEmpty())
            pCircular->SetTextFormat(pCircularRecord->m_fmtText);
        pCircular->SetCapSize(pCircularRecord->m_dblCapSize);
        // Clocks and knobs reach this branch as circular gauges too. The name test excludes
        // records with their tags, and the class test excludes a knob paired with a plain circular
        // record.
        if (strName == VI::s_Tags[VI::T_CircularGauge] && !pCircular->IsKindOf(RUNTIME_CLASS(CQVTPKnob)))
        {
            pCircular->m_bShapeByTicksArea = pCircularRecord->m_bShapeByTicksArea;
            pCircular->SetDirty(TRUE, FALSE);
        }

        for (INT_PTR i = 0; i < pCircularRecord->m_arScales.GetSize(); i++)
        {
            const auto* pScale = dynamic_cast<const VI::XCircularScale*>(pCircularRecord->m_arScales[i]);
            if (pScale == NULL)
                continue;
            // The first record describes scale 0, which the gauge has from the start, and later
            // ones get a new scale. Three usable records thus fill scale 0 and two added scales. A
            // negative number from AddScale means there is no scale to fill.
            const int nScale = i == 0 ? 0 : pCircular->AddScale();
            if (nScale < 0)
                continue;
            // A closed scale is given by its start angle alone, so the record's finish angle goes
            // unused. An open one needs the value range and both angles, set by two calls.
            if (pScale->m_bIsClosed)
                pCircular->SetClosedRange(pScale->m_dblStart, pScale->m_dblFinish, pScale->m_dblStartAngle,
                                          pScale->m_bDrawLastTickMark, pScale->m_bAnimationThroughStart, nScale);
            else
            {
                pCircular->SetRange(pScale->m_dblStart, pScale->m_dblFinish, nScale);
                pCircular->SetTicksAreaAngles(pScale->m_dblStartAngle, pScale->m_dblFinishAngle, nScale);
            }
            ApplyScaleSteps(pCircular, *pScale, nScale);
            pCircular->EnableLabelsRotation(pScale->m_bRotateLabels, nScale);
        }

        const INT_PTR nPointers = pCircularRecord->m_arPointers.GetSize();
        // A knob has a single pointer, so the first record sets its look and value and further
        // ones are ignored. With no pointer records the knob keeps the pointer it was built with.
        if (CQVTPKnob* pKnob = DYNAMIC_DOWNCAST(CQVTPKnob, pCircular))
        {
            const auto* pRecord = nPointers > 0 ? dynamic_cast<const VI::XKnobPointer*>(pCircularRecord->m_arPointers[0]) : NULL;
            if (pRecord != NULL)
            {
                CQVTPKnobPointer pointer(pRecord->m_brFill, pRecord->m_brOutline, pRecord->m_nStyle,
                                         pRecord->m_dblOffsetFromCenter, pRecord->m_dblWidth);
                pKnob->SetPointer(pointer, FALSE);
                pKnob->SetValue(pRecord->m_dblValue, 0, 0, FALSE);
            }
        }
        else
        {
            CQVTPAnalogClock* pClock = DYNAMIC_DOWNCAST(CQVTPAnalogClock, pCircular);
            // This is the number of pointers to change in place; records past it are added. An
            // ordinary gauge has one pointer to start with, so of three records the first modifies
            // pointer 0 and the other two are added.
            INT_PTR nModified = 1;
            if (pClock != NULL)
            {
                // A clock's hands exist already, so all the records change hands in place and none
                // is added.
                nModified = nPointers;
                // Two hands described means a clock without its second hand: a new clock
                // has it on, and leaving it so would bring back what was switched off.
                if (nPointers == 3)
                    pClock->EnableSecondHand(TRUE);
                else if (nPointers == 2)
                    pClock->EnableSecondHand(FALSE);
            }
            for (INT_PTR i = 0; i < nPointers; i++)
            {
                const auto* pRecord = dynamic_cast<const VI::XCircularPointer*>(pCircularRecord->m_arPointers[i]);
                if (pRecord == NULL)
                    continue;
                CQVTPCircularGaugePointer pointer(pRecord->m_brFill, pRecord->m_brOutline, pRecord->m_nStyle,
                                                  pRecord->m_dblSize, pRecord->m_dblWidth, pRecord->m_bExtraLen);
                // The index is the record's own position when a pointer is modified, and the one
                // AddPointer returns when it is added. The value below goes to that index.
                int nIndex = (int)i;
                if (i < nModified)
                    pCircular->ModifyPointer(nIndex, pointer, FALSE);
                else
                    nIndex = pCircular->AddPointer(pointer, pRecord->m_nScale, FALSE);
                // A clock's hands take their look from the record but not a value. For other
                // gauges a negative index means the pointer was not added, so there is nothing to
                // set.
                if (pClock == NULL && nIndex >= 0)
                    pCircular->SetValue(pRecord->m_dblValue, nIndex, 0, FALSE);
            }
        }

        ApplyRanges(pCircular, *pCircularRecord);

        const auto* pClockRecord = dynamic_cast<const VI::XElementAnalogClock*>(pCircularRecord);
        CQVTPAnalogClock* pClock = DYNAMIC_DOWNCAST(CQVTPAnalogClock, pCircular);
        for (INT_PTR i = 0; i < pCircularRecord->m_arSubElements.GetSize(); i++)
        {
            const VI::XGaugeElement* pSubRecord = pCircularRecord->m_arSubElements[i];
            if (pSubRecord == NULL)
                continue;
            // This is a recursion: a sub-gauge that is itself circular builds its own sub-gauges
            // in the same way. It gets no container, as it belongs to the gauge around it.
            CQVTPGaugeImpl* pSub = CreateGauge(*pSubRecord, NULL);
            if (pSub == NULL)
                continue;
            // Just the size is taken from this rectangle; the place comes from m_nPos and the
            // offset. A rectangle from (5, 5) to (45, 25) gives a sub-gauge of 40 by 20.
            const CRect& rect = pSubRecord->m_Rect;
            pCircular->AddSubGauge(pSub, pSubRecord->m_nPos, CQVTPSize((double)rect.Width(), (double)rect.Height()),
                                   CQVTPPoint((double)pSubRecord->m_ptOffset.x, (double)pSubRecord->m_ptOffset.y), TRUE);
            // The date index counts records, not gauges created, so a record skipped above does
            // not shift the match. The sub-gauge must be a numeric indicator to become the clock's
            // date display.
            if (pClock != NULL && pClockRecord != NULL && i == pClockRecord->m_nDateIndex)
            {
                CQVTPNumericIndicatorImpl* pDate = DYNAMIC_DOWNCAST(CQVTPNumericIndicatorImpl, pSub);
                if (pDate != NULL)
                    pClock->SetDateIndicator(pDate);
            }
        }
        return;
    }

    const auto* pLinearRecord = dynamic_cast<const VI::XElementLinear*>(&element);
    CQVTPLinearGaugeImpl* pLinear = DYNAMIC_DOWNCAST(CQVTPLinearGaugeImpl, pGauge);
    if (pLinearRecord != NULL && pLinear != NULL)
    {
        pLinear->SetColors(pLinearRecord->m_Colors);
        if (!pLinearRecord->m_fmtText.IsEmpty())
            pLinear->SetTextFormat(pLinearRecord->m_fmtText);
        pLinear->SetVerticalOrientation(pLinearRecord->m_bIsVertical);
        for (INT_PTR i = 0; i < pLinearRecord->m_arScales.GetSize(); i++)
        {
            const VI::XGaugeScale* pScale = pLinearRecord->m_arScales[i];
            // The scale is added before the record is tested, so a NULL record still uses up a
            // scale number. With records A, NULL, C, the settings of C go to the third scale,
            // where pointers and ranges that name it expect them.
            const int nScale = i == 0 ? 0 : pLinear->AddScale();
            if (pScale == NULL || nScale < 0)
                continue;
            pLinear->SetRange(pScale->m_dblStart, pScale->m_dblFinish, nScale);
            ApplyScaleSteps(pLinear, *pScale, nScale);
        }
        for (INT_PTR i = 0; i < pLinearRecord->m_arPointers.GetSize(); i++)
        {
            const auto* pRecord = dynamic_cast<const VI::XLinearPointer*>(pLinearRecord->m_arPointers[i]);
            if (pRecord == NULL)
                continue;
            CQVTPLinearGaugePointer pointer(pRecord->m_brFill, pRecord->m_brOutline, pRecord->m_nStyle,
                                            pRecord->m_dblSize, pRecord->m_dblWidth, pRecord->m_nPosition);
            // The pointer is created on the scale its record names, so the scale loop has to run
            // first. The returned index then directs the value to this pointer.
            const int nIndex = pLinear->AddPointer(pointer, pRecord->m_nScale, FALSE);
            if (nIndex >= 0)
                pLinear->SetValue(pRecord->m_dblValue, nIndex, 0, FALSE);
        }
        ApplyRanges(pLinear, *pLinearRecord);
        return;
    }

    const auto* pNumericRecord = dynamic_cast<const VI::XElementNumeric*>(&element);
    CQVTPNumericIndicatorImpl* pNumeric = DYNAMIC_DOWNCAST(CQVTPNumericIndicatorImpl, pGauge);
    if (pNumericRecord != NULL && pNumeric != NULL)
    {
        // The style brings its palette; the record's own colours then win.
        pNumeric->SetStyle(pNumericRecord->m_nStyle);
        pNumeric->SetColors(pNumericRecord->m_Colors);
        // The format is applied after the style and colours, and an empty one leaves in place
        // whatever format the indicator has by then.
        if (!pNumericRecord->m_fmtText.IsEmpty())
            pNumeric->SetTextFormat(pNumericRecord->m_fmtText);
        pNumeric->SetCells(pNumericRecord->m_nCells);
        pNumeric->SetDecimals(pNumericRecord->m_nDecimals);
        pNumeric->SetSeparatorWidth(pNumericRecord->m_nSeparatorWidth);
        pNumeric->SetDrawSign(pNumericRecord->m_bDrawSign);
        pNumeric->SetDrawDecimalPoint(pNumericRecord->m_bDrawDecimalPoint);
        pNumeric->SetDrawLeadingZeros(pNumericRecord->m_bDrawLeadingZeros);
        pNumeric->SetIndicatorValue(pNumericRecord->m_dblValue, FALSE);
    }
}

// ---- diagram items ----------------------------------------------------------------------------

CQVTPDiagramVisualObject* CQVTPVisualConstructor::CreateDiagramItem(const CQVTPVisualInfo::XDiagramElement& element,
                                                                     CQVTPVisualContainer* pContainer)
{
    const CString& strName = element.GetElementName();
    CQVTPDiagramVisualObject* pItem = NULL;
    // A custom name takes precedence over the element's tag: a record tagged as a plain shape but
    // with the custom name "Valve" is created by CreateCustomItem("Valve").
    if (strName == VI::s_Tags[VI::T_DiagramCustom] || !element.m_strCustomName.IsEmpty())
    {
        // Items of an application's own classes come from its diagram container.
        CQVTPDiagramVisualContainer* pDiagram = DYNAMIC_DOWNCAST(CQVTPDiagramVisualContainer, pContainer);
        // Without a diagram container there is nothing that can create the application's class, so
        // the result is NULL and Construct leaves the item out.
        if (pDiagram == NULL)
            return NULL;
        pItem = pDiagram->CreateCustomItem(element.m_strCustomName);
    }
    else if (strName == VI::s_Tags[VI::T_DiagramConnector])
        pItem = new CQVTPDiagramConnector;
    else if (strName == VI::s_Tags[VI::T_DiagramConnectorShelf])
    {
        CQVTPDiagramShelfConnector* pShelf = new CQVTPDiagramShelfConnector;
        // This is a starting value. ApplyDiagramItem replaces it with the record's offset when the
        // record is a shelf connector record, and otherwise it stands.
        pShelf->SetOffset(10.0);
        pItem = pShelf;
    }
    else if (strName == VI::s_Tags[VI::T_DiagramConnectorElbow])
    {
        CQVTPDiagramElbowConnector* pElbow = new CQVTPDiagramElbowConnector;
        // The orientation is a starting value as well, replaced in ApplyDiagramItem by that of an
        // elbow record.
        pElbow->SetOrientation(0);
        pItem = pElbow;
    }
    else if (strName == VI::s_Tags[VI::T_DiagramShape])
        pItem = new CQVTPDiagramShape;
    else if (strName == VI::s_Tags[VI::T_DiagramTable])
        pItem = new CQVTPDiagramTableShape;
    else if (strName == VI::s_Tags[VI::T_DiagramImage])
        pItem = new CQVTPDiagramImageObject;
    // The test covers a name that matches no tag as well as a container that returns no item for
    // the custom name.
    if (pItem != NULL)
        ApplyDiagramItem(pItem, element);
    return pItem;
}

void CQVTPVisualConstructor::ApplyDiagramItem(CQVTPDiagramVisualObject* pItem, const CQVTPVisualInfo::XDiagramElement& element)
{
    if (pItem == NULL)
        return;
    // Sets the fields common to all diagram items, then adds the texts, then the settings of the
    // particular kind, and finishes with the custom properties.
    ApplyElementBase(pItem, element);
    // An item is identified by a number together with a flag that says whether it is a connector.
    // Anchors name their targets by the same pair, so it has to match for a connector to find its
    // item.
    pItem->SetItemID(CQVTPDiagramItemID(element.m_idItem.m_nValue, element.m_idItem.m_bConnector));
    pItem->SetFillBrush(element.m_brFill);
    pItem->SetOutlineBrush(element.m_brOutline);
    pItem->m_brShadow = element.m_brShadow;
    pItem->m_dblThickness = element.m_dThickness;
    pItem->m_strokeStyle = element.m_StrokeStyle;
    for (INT_PTR i = 0; i < element.m_arDataObjects.GetSize(); i++)
    {
        const auto* pText = dynamic_cast<const VI::XDiagramTextData*>(element.m_arDataObjects[i]);
        // A data record is used when it is a text record and also carries the text tag; others are
        // skipped. The text object created below is passed to the item through AddData.
        if (pText == NULL || pText->GetName() != VI::s_Tags[VI::T_DataDiagramText])
            continue;
        CQVTPDiagramTextDataObject* pData = new CQVTPDiagramTextDataObject(pText->m_strText, pText->m_brText);
        pData->SetTextFormat(pText->m_TextFormat);
        pItem->AddData(pData);
    }

    if (CQVTPDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, pItem))
    {
        const auto* pRecord = dynamic_cast<const VI::XDiagramElementConnector*>(&element);
        if (pRecord == NULL)
            return;
        pConnector->SetCurveType(pRecord->m_curveType);
        // An arrow is set in three steps: its type with length and width, then the fill, then the
        // outline. The end arrow below follows the same steps.
        pConnector->SetBeginArrow(pRecord->m_beginArrow.m_nArrowType, pRecord->m_beginArrow.m_dLength,
                                  pRecord->m_beginArrow.m_dWidth);
        pConnector->SetBeginArrowFillBrush(pRecord->m_beginArrow.m_brFill);
        pConnector->SetBeginArrowOutlineBrush(pRecord->m_beginArrow.m_brOutline);
        pConnector->SetEndArrow(pRecord->m_endArrow.m_nArrowType, pRecord->m_endArrow.m_dLength, pRecord->m_endArrow.m_dWidth);
        pConnector->SetEndArrowFillBrush(pRecord->m_endArrow.m_brFill);
        pConnector->SetEndArrowOutlineBrush(pRecord->m_endArrow.m_brOutline);
        for (INT_PTR i = 0; i < pRecord->m_arPoints.GetSize(); i++)
        {
            const VI::XDiagramAnchorPoint& r = *pRecord->m_arPoints[i];
            // An anchor holds both a target, given by item ID and connection ID, and a point of
            // its own. Both are filled from the record, and the anchors are added in the record's
            // order.
            CQVTPDiagramAnchorPoint anchor(r.m_idObject.m_nValue, r.m_idObject.m_bConnector, r.m_nConnectionID);
            anchor.m_ptNullAnchor = CQVTPPoint((double)r.m_Point.x, (double)r.m_Point.y);
            pConnector->AddAnchor(anchor);
        }
        // The rectangle stands on the anchors as read: against the described one, the layout
        // would move the free anchors into it, away from the points written.
        pConnector->SetRect(pConnector->CalcBoundingRect(), FALSE);
        // The settings of shelf and elbow connectors come after the anchors and the rectangle. For
        // an elbow this order matters, because its bend moves with the rectangle and would be lost
        // if set earlier.
        if (CQVTPDiagramShelfConnector* pShelf = DYNAMIC_DOWNCAST(CQVTPDiagramShelfConnector, pConnector))
        {
            if (const auto* pShelfRecord = dynamic_cast<const VI::XElementDiagramConnectorShelf*>(&element))
                pShelf->SetOffset(pShelfRecord->m_dShelfOffset);
        }
        else if (CQVTPDiagramElbowConnector* pElbow = DYNAMIC_DOWNCAST(CQVTPDiagramElbowConnector, pConnector))
        {
            if (const auto* pElbowRecord = dynamic_cast<const VI::XElementDiagramConnectorElbow*>(&element))
            {
                pElbow->SetOrientation(pElbowRecord->m_nOrientation);
                // In a diagram container this point is set once more by Construct, after the
                // connector has been inserted and its rectangle computed again.
                pElbow->SetMiddlePoint(pElbowRecord->m_ptResizeHandle);
            }
        }
    }
    else if (CQVTPDiagramTableShape* pTable = DYNAMIC_DOWNCAST(CQVTPDiagramTableShape, pItem))
    {
        // The table is tested before the plain shape, so an item that is both takes this branch
        // and gets its caption settings along with the shape type.
        if (const auto* pRecord = dynamic_cast<const VI::XElementDiagramTable*>(&element))
        {
            pTable->m_nShapeType = pRecord->m_shapeType;
            pTable->m_bShowCaption = pRecord->m_bCaption;
            pTable->m_brCaption = pRecord->m_brCaptionFill;
            pTable->m_Caption.SetText(pRecord->m_captionData.m_strText, pRecord->m_captionData.m_brText, FALSE);
            pTable->m_Caption.SetTextFormat(pRecord->m_captionData.m_TextFormat);
        }
    }
    else if (CQVTPDiagramShape* pShape = DYNAMIC_DOWNCAST(CQVTPDiagramShape, pItem))
    {
        if (const auto* pRecord = dynamic_cast<const VI::XElementDiagramShape*>(&element))
            pShape->m_nShapeType = pRecord->m_shapeType;
    }
    else if (CQVTPDiagramImageObject* pImageItem = DYNAMIC_DOWNCAST(CQVTPDiagramImageObject, pItem))
    {
        if (const auto* pRecord = dynamic_cast<const VI::XElementDiagramImage*>(&element))
        {
            pImageItem->SetImageAlign(pRecord->m_nAlignHorz, pRecord->m_nAlignVert, pRecord->m_bLockAspectRatio, FALSE);
            // ApplyImage is given the result of GetImage directly, without the local image and the
            // SetImage call that the image gauge uses.
            ApplyImage(pImageItem->GetImage(), pRecord->m_Image);
        }
    }
    // These come last, when the item has its built-in settings. An empty string makes no call, so
    // the item's custom properties stay as they are.
    if (!element.m_strCustomProps.IsEmpty())
        pItem->SetCustomProperties(element.m_strCustomProps);
}
