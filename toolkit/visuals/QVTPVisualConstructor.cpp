// The visual constructor: element creation by type name, the shared element fields, the
// image record, and the container record.
#include "QVTPVisualConstructor.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPStaticGauge.h"
#include "QVTPSwitch.h"
#include "QVTPVisualContainer.h"

#include <vector>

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
    if (!record.m_Rect.IsRectEmpty() && !pContainer->GetRect().IsRectEmpty())
        ptShift = pContainer->GetRect().TopLeft();
    auto place = [&ptShift](CQVTPBaseVisualObject* pObject) {
        if (ptShift.x == 0.0 && ptShift.y == 0.0)
            return;
        CQVTPRect rect = pObject->GetRect();
        rect.OffsetRect(ptShift.x, ptShift.y);
        pObject->SetRect(rect, FALSE);
    };

    CQVTPDiagramVisualContainer* pDiagram = DYNAMIC_DOWNCAST(CQVTPDiagramVisualContainer, pContainer);
    if (pDiagram != NULL)
    {
        // Every item first, so the connectors' anchors find the items they name.
        std::vector<CQVTPBaseVisualObject*> items, connectors;
        for (INT_PTR i = 0; i < record.m_arElements.GetSize(); i++)
        {
            if (record.m_arElements[i] == NULL)
                continue;
            CQVTPBaseVisualObject* pObject = CreateObject(*record.m_arElements[i], pContainer);
            if (pObject == NULL)
                continue;
            place(pObject);
            (pObject->IsKindOf(RUNTIME_CLASS(CQVTPDiagramConnector)) ? connectors : items).push_back(pObject);
        }
        for (CQVTPBaseVisualObject* pObject : items)
            pDiagram->AddItem(pObject, pObject->IsAutoDestroy());
        for (CQVTPBaseVisualObject* pObject : connectors)
            pDiagram->AddConnector(static_cast<CQVTPDiagramConnector*>(pObject), pObject->IsAutoDestroy());
    }
    else
    {
        for (INT_PTR i = 0; i < record.m_arElements.GetSize(); i++)
        {
            if (record.m_arElements[i] == NULL)
                continue;
            CQVTPBaseVisualObject* pObject = CreateObject(*record.m_arElements[i], pContainer);
            if (pObject == NULL)
                continue;
            place(pObject);
            pContainer->Add(pObject, TRUE);
        }
    }

    pContainer->SetDrawDynamicObjectsOnTop(record.m_bDrawDynamicObjectsOnTop);
    if (!record.m_Rect.IsRectEmpty())
        pContainer->SetRect(CQVTPRect(record.m_Rect), TRUE, FALSE);
    pContainer->SetFillBrush(record.m_brFill);
    pContainer->SetOutlineBrush(record.m_brOutline);
}

CQVTPBaseVisualObject* CQVTPVisualConstructor::CreateObject(const CQVTPVisualInfo::XElement& element,
                                                            CQVTPVisualContainer* pContainer)
{
    const CQVTPVisualInfo::XGaugeElement* pGauge = dynamic_cast<const CQVTPVisualInfo::XGaugeElement*>(&element);
    if (pGauge != NULL)
        return CreateGauge(*pGauge, pContainer);
    return NULL;
}

void CQVTPVisualConstructor::ApplyElement(CQVTPBaseVisualObject* pObject, const CQVTPVisualInfo::XElement& element)
{
    if (pObject == NULL)
        return;
    CQVTPGaugeImpl* pGauge = DYNAMIC_DOWNCAST(CQVTPGaugeImpl, pObject);
    const CQVTPVisualInfo::XGaugeElement* pGaugeRecord = dynamic_cast<const CQVTPVisualInfo::XGaugeElement*>(&element);
    if (pGauge != NULL && pGaugeRecord != NULL)
        ApplyGauge(pGauge, *pGaugeRecord);
}

CQVTPGaugeImpl* CQVTPVisualConstructor::CreateGauge(const CQVTPVisualInfo::XGaugeElement& element,
                                                    CQVTPVisualContainer* /*pContainer*/)
{
    const CString& strName = element.GetElementName();
    CQVTPGaugeImpl* pGauge = NULL;
    if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_ColorIndicator])
        pGauge = new CQVTPColorIndicatorImpl;
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_TextIndicator])
        pGauge = new CQVTPTextGaugeImpl(NULL, CQVTPColor(0.0, 0.0, 0.0, 1.0));
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_Image])
        pGauge = new CQVTPImageGaugeImpl(0);
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_Switch])
        pGauge = new CQVTPSwitchImpl;
    else if (strName == CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_Frame])
        pGauge = new CQVTPStaticFrameImpl;
    if (pGauge != NULL)
        ApplyGauge(pGauge, element);
    return pGauge;
}

void CQVTPVisualConstructor::ApplyGauge(CQVTPGaugeImpl* pGauge, const CQVTPVisualInfo::XGaugeElement& element)
{
    if (pGauge == NULL)
        return;
    ApplyElementBase(pGauge, element);
    pGauge->SetInteractiveMode(element.m_bIsInteractive);
    pGauge->SetToolTip(element.m_strToolTip, element.m_strDescription);
    pGauge->m_nFrameSize = element.m_nFrameSize;
    pGauge->SetDirty(TRUE, FALSE);

    CQVTPStaticGaugeImpl* pStatic = DYNAMIC_DOWNCAST(CQVTPStaticGaugeImpl, pGauge);
    const CQVTPVisualInfo::XStaticGaugeElement* pStaticRecord =
        dynamic_cast<const CQVTPVisualInfo::XStaticGaugeElement*>(&element);
    if (pStatic == NULL || pStaticRecord == NULL)
        return;
    pStatic->SetBackBrush(pStaticRecord->m_brFill);
    pStatic->SetBackOutlineBrush(pStaticRecord->m_brOutline);
    pStatic->SetOpacity(pStaticRecord->m_dblOpacity, FALSE);
    pStatic->SetDrawFlags(pStaticRecord->m_dwDefaultDrawFlags, FALSE);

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
    pObject->SetID((int)element.m_ID.m_Value);
    pObject->SetRect(CQVTPRect(element.m_Rect), FALSE);
    pObject->SetVisible(element.m_bIsVisible);
    pObject->SetAutoDestroy(element.m_bAutoDestroy);
}

void CQVTPVisualConstructor::ApplyImage(CQVTPImage& image, const CQVTPVisualInfo::XImage& record)
{
    image.SetMapTo3DColors(record.m_bMapTo3D);
    // One ratio of 0..3: darker up to 1, lighter up to 2, pale above.
    const double r = record.m_dblLightRatio;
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
    if (record.m_sizeDest.cx != 0.0 || record.m_sizeDest.cy != 0.0)
        image.Resize(record.m_sizeDest);
    if (record.m_ID.m_Value != 0)
        image.Load(record.m_ID.m_Value, record.m_strType.IsEmpty() ? NULL : (LPCTSTR)record.m_strType);
    else if (!record.m_strPath.IsEmpty())
        image.SetPath(record.m_strPath);
}
