// The visual collector: the container record, the shared element fields and the image record.
#include "QVTPVisualCollector.h"
#include "QVTPStaticGauge.h"
#include "QVTPSwitch.h"
#include "QVTPVisualContainer.h"

int CQVTPVisualCollector::Collect(const CQVTPVisualContainer* pContainer)
{
    return CollectContainer(pContainer, m_Info.GetContainer());
}

CQVTPVisualInfo::XElement* CQVTPVisualCollector::CollectElement(const CQVTPBaseVisualObject* pObject)
{
    if (pObject == NULL)
        return NULL;
    if (pObject->IsKindOf(RUNTIME_CLASS(CQVTPGaugeImpl)))
        return CollectGauge(static_cast<const CQVTPGaugeImpl*>(pObject));
    return NULL;
}

CQVTPVisualInfo::XGaugeElement* CQVTPVisualCollector::CollectGauge(const CQVTPGaugeImpl* pGauge)
{
    if (pGauge == NULL || !pGauge->IsKindOf(RUNTIME_CLASS(CQVTPStaticGaugeImpl)))
        return NULL;
    const CQVTPStaticGaugeImpl* pStatic = static_cast<const CQVTPStaticGaugeImpl*>(pGauge);
    CQVTPVisualInfo::XStaticGaugeElement* pRecord = NULL;

    if (const CQVTPColorIndicatorImpl* pColor = DYNAMIC_DOWNCAST(CQVTPColorIndicatorImpl, const_cast<CQVTPGaugeImpl*>(pGauge)))
    {
        auto* p = new CQVTPVisualInfo::XElementColor;
        CollectGaugeBase(pGauge, *p);
        p->m_Colors = pColor->GetColors();
        p->m_nStyle = pColor->GetShape();
        p->m_bStretched = pColor->IsStretched();
        pRecord = p;
    }
    else if (const CQVTPTextGaugeImpl* pText = DYNAMIC_DOWNCAST(CQVTPTextGaugeImpl, const_cast<CQVTPGaugeImpl*>(pGauge)))
    {
        auto* p = new CQVTPVisualInfo::XElementText;
        CollectGaugeBase(pGauge, *p);
        p->m_brText = pText->GetTextBrush();
        p->m_fmtText = pText->GetTextFormat();
        p->m_strText = pText->GetText();
        pRecord = p;
    }
    else if (const CQVTPImageGaugeImpl* pImage = DYNAMIC_DOWNCAST(CQVTPImageGaugeImpl, const_cast<CQVTPGaugeImpl*>(pGauge)))
    {
        auto* p = new CQVTPVisualInfo::XElementImage;
        CollectGaugeBase(pGauge, *p);
        p->m_nAlignHorz = pImage->GetHorzAlign();
        p->m_nAlignVert = pImage->GetVertAlign();
        p->m_bLockAspectRatio = pImage->IsAspectRatioLocked();
        CollectImage(pImage->GetImage(), p->m_Image);
        pRecord = p;
    }
    else if (const CQVTPSwitchImpl* pSwitch = DYNAMIC_DOWNCAST(CQVTPSwitchImpl, const_cast<CQVTPGaugeImpl*>(pGauge)))
    {
        auto* p = new CQVTPVisualInfo::XElementSwitch;
        CollectGaugeBase(pGauge, *p);
        p->m_Colors = pSwitch->GetColors();
        p->m_nStyle = pSwitch->GetStyle();
        p->m_fmtLabel = pSwitch->GetTextFormat();
        p->m_strLabelOff = pSwitch->GetLabelOff();
        p->m_strLabelOn = pSwitch->GetLabelOn();
        p->m_bDrawLabel = pSwitch->IsDrawLabel();
        p->m_bValue = pSwitch->IsOn();
        pRecord = p;
    }
    else if (const CQVTPStaticFrameImpl* pFrame = DYNAMIC_DOWNCAST(CQVTPStaticFrameImpl, const_cast<CQVTPGaugeImpl*>(pGauge)))
    {
        auto* p = new CQVTPVisualInfo::XElementFrame;
        CollectGaugeBase(pGauge, *p);
        p->m_StrokeStyle = pFrame->GetStrokeStyle();
        p->m_dblFrameWidth = pFrame->GetFrameWidth();
        p->m_dblCornerRadius = pFrame->GetCornerRadius();
        pRecord = p;
    }
    if (pRecord == NULL)
        return NULL;
    pRecord->m_brFill = pStatic->GetBackBrush();
    pRecord->m_brOutline = pStatic->GetBackOutlineBrush();
    pRecord->m_dblOpacity = pStatic->GetOpacity();
    pRecord->m_dwDefaultDrawFlags = pStatic->GetDrawFlags();
    return pRecord;
}

void CQVTPVisualCollector::CollectGaugeBase(const CQVTPGaugeImpl* pGauge, CQVTPVisualInfo::XGaugeElement& element)
{
    if (pGauge == NULL)
        return;
    CollectElementBase(pGauge, element);
    element.m_nFrameSize = pGauge->m_nFrameSize;
    element.m_nPos = pGauge->m_nSubGaugePos;
    element.m_ptOffset = CPoint((int)pGauge->m_ptSubGaugeOffset.x, (int)pGauge->m_ptSubGaugeOffset.y);
    element.m_bIsInteractive = pGauge->IsInteractiveMode();
    element.m_strToolTip = pGauge->GetToolTip();
    element.m_strDescription = pGauge->GetToolTipDescription();
}

void CQVTPVisualCollector::CollectElementBase(const CQVTPBaseVisualObject* pObject, CQVTPVisualInfo::XElement& element)
{
    if (pObject == NULL)
        return;
    element.m_ID.m_Name = pObject->GetName();
    element.m_ID.m_Value = (UINT)pObject->GetID();
    element.m_bIsVisible = pObject->IsVisible();
    element.m_bAutoDestroy = pObject->IsAutoDestroy();
    element.m_Rect = (CRect)pObject->GetRect();
}

int CQVTPVisualCollector::CollectContainer(const CQVTPVisualContainer* pContainer, CQVTPVisualInfo::XContainer& container)
{
    if (pContainer == NULL)
        return 0;
    container.m_bDrawDynamicObjectsOnTop = pContainer->IsDrawDynamicObjectsOnTop();
    container.m_Rect = (CRect)pContainer->GetRect();
    container.m_brFill = pContainer->GetFillBrush();
    container.m_brOutline = pContainer->GetOutlineBrush();

    // Element rectangles are kept relative to the container.
    const CPoint ptOrigin = container.m_Rect.IsRectEmpty() ? CPoint(0, 0) : container.m_Rect.TopLeft();
    int i = 0;
    for (; i < pContainer->GetCount(); i++)
    {
        const CQVTPBaseVisualObject* pObject = pContainer->GetObject(i);
        if (pObject == NULL)
            continue;
        CQVTPVisualInfo::XElement* pElement = CollectElement(pObject);
        if (pElement == NULL)
            continue;
        pElement->m_Rect.OffsetRect(-ptOrigin.x, -ptOrigin.y);
        container.m_arElements.Add(pElement);
    }
    return pContainer->GetCount();
}

void CQVTPVisualCollector::CollectImage(const CQVTPImage& image, CQVTPVisualInfo::XImage& record)
{
    if ((m_nOptions & OPT_NODES_IMAGES) == 0)
        return;
    record.m_ID.m_Value = image.GetResourceID();
    LPCTSTR lpszType = image.GetResourceType();
    record.m_strType = lpszType != NULL && !IS_INTRESOURCE(lpszType) ? CString(lpszType) : CString();
    record.m_strPath = image.GetPath();
    record.m_sizeIcon = image.GetIconSize();
    record.m_bAlphaIcon = image.IsIconAlpha();
    record.m_bIgnoreAlphaBitmap = image.IsIgnoreAlpha();
    record.m_bMapTo3D = image.IsMapTo3DColors();
    record.m_dblLightRatio = image.GetLightRatio();
    record.m_clrTheme = image.GetColorTheme();
    record.m_sizeDest = image.GetImageSize();
}
