// The visual collector: the container record, the shared element fields and the image record.
#include "QVTPVisualCollector.h"
#include "QVTPAnalogClock.h"
#include "QVTPCircularGauge.h"
#include "QVTPDiagramConnector.h"
#include "QVTPDiagramShape.h"
#include "QVTPKnob.h"
#include "QVTPLinearGauge.h"
#include "QVTPNumericIndicator.h"
#include "QVTPStaticGauge.h"
#include "QVTPSwitch.h"
#include "QVTPTagCloud.h"
#include "QVTPTreeMap.h"
#include "QVTPVisualContainer.h"
#include "QVTPWinUITiles.h"

#include <climits>
#include <cmath>

namespace {
// A rectangle as a description stores it, in whole units with each edge taken down, so that
// a whole-unit size stays whole wherever it stands. Taken toward zero, a rectangle across 0
// lost a unit on every save and load.
int StoredEdge(double v)
{
    // The span from -0.5 to 9.5 becomes -1 to 9 and keeps its width of 10, where a plain cast
    // would give 0 to 9.
    const double edge = std::floor(v);
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined. The test is written negated since a comparison with NaN is false, which sends NaN
    // to INT_MIN.
    if (!(edge > (double)INT_MIN)) // NaN as well
        return INT_MIN;
    return edge < (double)INT_MAX ? (int)edge : INT_MAX;
}

CRect StoredRect(const CQVTPRect& rect)
{
    return CRect(StoredEdge(rect.left), StoredEdge(rect.top), StoredEdge(rect.right), StoredEdge(rect.bottom));
}
} // namespace

int CQVTPVisualCollector::Collect(const CQVTPVisualContainer* pContainer)
{
    // Fills the container record inside m_Info. The result is the number of objects in the
    // container, or 0 for NULL; objects that gave no record are counted too.
    return CollectContainer(pContainer, m_Info.GetContainer());
}

// Picks the collector by runtime class, and each IsKindOf test is what makes the static_cast after
// it valid. The new record is handed to the caller. NULL means that the object has no record type,
// and CollectContainer then leaves it out.
CQVTPVisualInfo::XElement* CQVTPVisualCollector::CollectElement(const CQVTPBaseVisualObject* pObject)
{
    if (pObject == NULL)
        return NULL;
    if (pObject->IsKindOf(RUNTIME_CLASS(CQVTPTagCloud)))
        return CollectTagCloud(static_cast<const CQVTPTagCloud*>(pObject));
    if (pObject->IsKindOf(RUNTIME_CLASS(CQVTPTreeMap)))
        return CollectTreeMap(static_cast<const CQVTPTreeMap*>(pObject));
    if (pObject->IsKindOf(RUNTIME_CLASS(CQVTPWinUITiles)))
        return CollectWinUITiles(static_cast<const CQVTPWinUITiles*>(pObject));
    if (pObject->IsKindOf(RUNTIME_CLASS(CQVTPGaugeImpl)))
        return CollectGauge(static_cast<const CQVTPGaugeImpl*>(pObject));
    if (pObject->IsKindOf(RUNTIME_CLASS(CQVTPDiagramVisualObject)))
        return CollectDiagramItem(static_cast<const CQVTPDiagramVisualObject*>(pObject));
    return NULL;
}

// Static gauges are recorded here, the rest in CollectDynamicGauge. Each branch creates the record
// for its class and fills the fields special to it, while the background fields common to static
// gauges are filled once at the end.
CQVTPVisualInfo::XGaugeElement* CQVTPVisualCollector::CollectGauge(const CQVTPGaugeImpl* pGauge)
{
    if (pGauge == NULL)
        return NULL;
    if (!pGauge->IsKindOf(RUNTIME_CLASS(CQVTPStaticGaugeImpl)))
        return CollectDynamicGauge(pGauge);
    const CQVTPStaticGaugeImpl* pStatic = static_cast<const CQVTPStaticGaugeImpl*>(pGauge);
    CQVTPVisualInfo::XStaticGaugeElement* pRecord = NULL;

    // DYNAMIC_DOWNCAST yields a non-const pointer, or NULL if the class does not match, so
    // constness is cast away for the test and comes back with the const result. A miss falls
    // through to the next class.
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
        // Fills the image record only if the collector's options ask for images; otherwise it
        // stays as it was created.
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
    // A static gauge of some other class has no record type. No record has been allocated at this
    // point, so returning NULL leaves nothing behind.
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
    // This also stores the plain rectangle, so it has to run before the next line, which replaces
    // it with the placed one. In the other order a sub-gauge not yet placed would be stored at its
    // -1 position.
    CollectElementBase(pGauge, element);
    element.m_Rect = StoredRect(PlacedRect(pGauge));
    element.m_nFrameSize = pGauge->m_nFrameSize;
    element.m_nPos = pGauge->m_nSubGaugePos;
    element.m_ptOffset = CPoint((int)pGauge->m_ptSubGaugeOffset.x, (int)pGauge->m_ptSubGaugeOffset.y);
    element.m_bIsInteractive = pGauge->IsInteractiveMode();
    element.m_strToolTip = pGauge->GetToolTip();
    element.m_strDescription = pGauge->GetToolTipDescription();
}

// Gives the rectangle a gauge has or, for a sub-gauge not yet placed, the one its parent would
// give it. It relies on m_pSubGaugeParent and m_rectSubGaugeParent, which CollectDynamicGauge sets
// while it walks the sub-gauges.
CQVTPRect CQVTPVisualCollector::PlacedRect(const CQVTPGaugeImpl* pGauge) const
{
    const CQVTPRect rect = pGauge->GetRect();
    // A left and top of exactly -1 together mean "not placed yet", and that counts only below a
    // parent gauge. A sub-gauge at (-1, -1, 49, 29) passes its size of 50 by 30 on to the parent's
    // placement.
    if (m_pSubGaugeParent == NULL || rect.left != -1.0 || rect.top != -1.0)
        return rect;
    // Without a size the placement measures the sub-gauge on the screen; left as it is.
    const CQVTPSize size(rect.Width(), rect.Height());
    if (size.cx == 0.0 || size.cy == 0.0)
        return rect;
    return m_pSubGaugeParent->CalcSubGaugeRect(m_rectSubGaugeParent, pGauge, size);
}

// Stores the identity, flags and rectangle common to elements of any kind. Gauges replace the
// rectangle afterwards; diagram items keep this one.
void CQVTPVisualCollector::CollectElementBase(const CQVTPBaseVisualObject* pObject, CQVTPVisualInfo::XElement& element)
{
    if (pObject == NULL)
        return;
    element.m_ID.m_Name = pObject->GetName();
    element.m_ID.m_Value = (UINT)pObject->GetID();
    element.m_bIsVisible = pObject->IsVisible();
    element.m_bAutoDestroy = pObject->IsAutoDestroy();
    element.m_Rect = StoredRect(pObject->GetRect());
}

int CQVTPVisualCollector::CollectContainer(const CQVTPVisualContainer* pContainer, CQVTPVisualInfo::XContainer& container)
{
    if (pContainer == NULL)
        return 0;
    container.m_bDrawDynamicObjectsOnTop = pContainer->IsDrawDynamicObjectsOnTop();
    container.m_Rect = StoredRect(pContainer->GetRect());
    container.m_brFill = pContainer->GetFillBrush();
    container.m_brOutline = pContainer->GetOutlineBrush();

    // Element rectangles are kept relative to the container.
    const CPoint ptOrigin = container.m_Rect.IsRectEmpty() ? CPoint(0, 0) : container.m_Rect.TopLeft();
    // Records are added in the order of the container's objects. Empty slots and objects without a
    // record type are skipped, so an index in m_arElements need not match the index in the
    // container.
    int i = 0;
    for (; i < pContainer->GetCount(); i++)
    {
        const CQVTPBaseVisualObject* pObject = pContainer->GetObject(i);
        if (pObject == NULL)
            continue;
        CQVTPVisualInfo::XElement* pElement = CollectElement(pObject);
        if (pElement == NULL)
            continue;
        // With the container at (10, 20), an element at (15, 30, 45, 50) is stored as (5, 10, 35,
        // 30). Both rectangles are already in whole units, so the shift does not round again. A
        // container with an empty rectangle has origin 0, and its elements keep their coordinates.
        pElement->m_Rect.OffsetRect(-ptOrigin.x, -ptOrigin.y);
        container.m_arElements.Add(pElement);
    }
    return pContainer->GetCount();
}

// Stores how the image is identified and shown: resource, path, sizes and colour settings. No
// pixels are copied.
void CQVTPVisualCollector::CollectImage(const CQVTPImage& image, CQVTPVisualInfo::XImage& record)
{
    // Without this option the record is left untouched, so an image element still exists but
    // describes no image.
    if ((m_nOptions & OPT_NODES_IMAGES) == 0)
        return;
    record.m_ID.m_Value = image.GetResourceID();
    LPCTSTR lpszType = image.GetResourceType();
    // A resource type may be a number packed into the pointer instead of the address of a text,
    // and IS_INTRESOURCE tells the two apart. A numeric type and a missing one are both stored as
    // an empty string.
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

namespace
{
typedef CQVTPVisualInfo VI;

// Copies what circular and linear scales have in common, for scale i of the gauge. In the tick
// mark getters FALSE asks for the minor marks and TRUE for the major ones. Angles and the other
// circular settings are added by the caller.
void CollectScale(const CQVTPGaugeImpl* pGauge, int i, VI::XGaugeScale& scale)
{
    scale.m_dblStart = pGauge->GetStart(i);
    scale.m_dblFinish = pGauge->GetFinish(i);
    scale.m_dblStep = pGauge->GetStep(i);
    scale.m_strLabelFormat = pGauge->GetTextLabelFormat(i);
    scale.m_dblMinorTickMarkSize = pGauge->GetTickMarkSize(FALSE, i);
    scale.m_dblMajorTickMarkSize = pGauge->GetTickMarkSize(TRUE, i);
    scale.m_dblMajorTickMarkStep = pGauge->GetMajorTickMarkStep(i);
    scale.m_brFill = pGauge->GetScaleFillBrush(i);
    scale.m_brOutline = pGauge->GetScaleOutlineBrush(i);
    scale.m_brText = pGauge->GetScaleTextBrush(i);
    scale.m_brTickMarkMinor = pGauge->GetScaleTickMarkBrush(FALSE, i);
    scale.m_brTickMarkMajor = pGauge->GetScaleTickMarkBrush(TRUE, i);
    scale.m_brTickMarkMinorOutline = pGauge->GetScaleTickMarkOutlineBrush(FALSE, i);
    scale.m_brTickMarkMajorOutline = pGauge->GetScaleTickMarkOutlineBrush(TRUE, i);
    scale.m_dblOffsetFromFrame = pGauge->GetScaleOffset(i);
    scale.m_nMinorTickMarkStyle = pGauge->GetTickMarkStyle(FALSE, i);
    scale.m_nMajorTickMarkStyle = pGauge->GetTickMarkStyle(TRUE, i);
    scale.m_nMinorTickMarkPosition = pGauge->GetMinorTickMarkPosition(i);
}

// Both kinds of range share the fields filled here, and bCircular only decides which record class
// is created. The cast gives the two arms of the conditional a common type. Empty slots are
// skipped, so the stored list may be shorter than the gauge's.
void CollectRanges(const CQVTPGaugeImpl* pGauge, BOOL bCircular, VI::XScaledGaugeElement& element)
{
    for (int i = 0; i < pGauge->GetColoredRangesCount(); i++)
    {
        const CQVTPGaugeColoredRangeObject* pRange = pGauge->GetColoredRange(i);
        if (pRange == NULL)
            continue;
        VI::XGaugeColoredRange* p =
            bCircular ? static_cast<VI::XGaugeColoredRange*>(new VI::XCircularColoredRange) : new VI::XLinearColoredRange;
        p->m_nScale = pRange->m_nScale;
        p->m_dblStartValue = pRange->m_dblStartValue;
        p->m_dblFinishValue = pRange->m_dblFinishValue;
        p->m_dblStartWidth = pRange->m_dblStartWidth;
        p->m_dblFinishWidth = pRange->m_dblFinishWidth;
        p->m_dblOffsetFromFrame = pRange->m_dblOffsetFromFrame;
        p->m_brFill = pRange->m_brFill;
        p->m_brOutline = pRange->m_brOutline;
        p->m_brTickMarkFill = pRange->m_brTickMarkFill;
        p->m_brTickMarkOutline = pRange->m_brTickMarkOutline;
        p->m_brTextLabel = pRange->m_brTextLabel;
        element.m_arRanges.Add(p);
    }
}

// With bValue FALSE the record keeps the value it was created with. That is used for the pointers
// of an analog clock; other pointers store their current value.
void CollectPointerBase(const CQVTPGaugeDataObject& pointer, BOOL bValue, VI::XGaugeData& record)
{
    record.m_nScale = pointer.GetScale();
    if (bValue)
        record.m_dblValue = pointer.GetValue();
    record.m_brFill = pointer.m_brFill;
    record.m_brOutline = pointer.m_brOutline;
}
} // namespace

// Handles the circular family, linear gauges and numeric indicators, and returns NULL for other
// classes. Circular gauges may hold further gauges, which are collected by calling back into
// CollectGauge, so records nest as deep as the gauges do.
CQVTPVisualInfo::XGaugeElement* CQVTPVisualCollector::CollectDynamicGauge(const CQVTPGaugeImpl* pGauge)
{
    CQVTPGaugeImpl* pLive = const_cast<CQVTPGaugeImpl*>(pGauge);
    if (CQVTPCircularGaugeImpl* pCircular = DYNAMIC_DOWNCAST(CQVTPCircularGaugeImpl, pLive))
    {
        // The knob and clock tests are made once and steer the rest of the branch: the record
        // class, which pointers are accepted and whether their values are stored.
        const BOOL bKnob = pCircular->IsKindOf(RUNTIME_CLASS(CQVTPKnob));
        CQVTPAnalogClock* pClock = DYNAMIC_DOWNCAST(CQVTPAnalogClock, pLive);
        VI::XElementCircular* p = bKnob ? new VI::XElementKnob
                                        : pClock != NULL ? static_cast<VI::XElementCircular*>(new VI::XElementAnalogClock)
                                                         : new VI::XElementCircular;
        CollectGaugeBase(pGauge, *p);
        p->m_Colors = pCircular->GetColors();
        p->m_fmtText = pCircular->GetTextFormat();
        p->m_dblCapSize = pCircular->GetCapSize();
        // For a knob this setting is not read, and its record keeps the initial value.
        if (!bKnob)
            p->m_bShapeByTicksArea = pCircular->m_bShapeByTicksArea;
        for (int i = 0; i < pCircular->GetScalesCount(); i++)
        {
            auto* pScale = new VI::XCircularScale;
            CollectScale(pCircular, i, *pScale);
            pScale->m_dblStartAngle = pCircular->GetTicksAreaStartAngle(i);
            pScale->m_dblFinishAngle = pCircular->GetTicksAreaFinishAngle(i);
            pScale->m_bRotateLabels = pCircular->IsLabelsRotation(i);
            pScale->m_bIsClosed = pCircular->IsClosedRange(i);
            pScale->m_bDrawLastTickMark = pCircular->IsDrawLastTickMark(i);
            pScale->m_bAnimationThroughStart = pCircular->IsAnimationThroughStart(i);
            p->m_arScales.Add(pScale);
        }
        // A knob record takes knob pointers only, and the other circular records take plain
        // circular pointers only. A pointer of the wrong kind for its gauge is passed over, as is
        // data that is neither.
        for (int i = 0; i < pCircular->GetDataCount(); i++)
        {
            CQVTPVisualDataObject* pData = pCircular->GetData(i);
            if (const CQVTPKnobPointer* pKnobPointer = DYNAMIC_DOWNCAST(CQVTPKnobPointer, pData))
            {
                if (!bKnob)
                    continue;
                auto* pRecord = new VI::XKnobPointer;
                CollectPointerBase(*pKnobPointer, TRUE, *pRecord);
                pRecord->m_dblOffsetFromCenter = pKnobPointer->m_dblOffsetFromCenter;
                pRecord->m_dblWidth = pKnobPointer->m_dblWidth;
                pRecord->m_nStyle = pKnobPointer->m_nStyle;
                p->m_arPointers.Add(pRecord);
            }
            else if (const CQVTPCircularGaugePointer* pPointer = DYNAMIC_DOWNCAST(CQVTPCircularGaugePointer, pData))
            {
                if (bKnob)
                    continue;
                auto* pRecord = new VI::XCircularPointer;
                // The pointers of a clock are stored without their value, so the record holds
                // their look but no reading.
                CollectPointerBase(*pPointer, pClock == NULL, *pRecord);
                pRecord->m_dblSize = pPointer->m_dblSize;
                pRecord->m_dblWidth = pPointer->m_dblWidth;
                pRecord->m_bExtraLen = pPointer->m_bExtraLen;
                pRecord->m_nStyle = pPointer->m_nStyle;
                p->m_arPointers.Add(pRecord);
            }
        }
        CollectRanges(pCircular, TRUE, *p);
        // Gives NULL for a knob or a plain circular gauge, which switches off the date test in the
        // loop below. Where it is not NULL, pClock is set as well, since that record class is
        // created only for a clock.
        auto* pClockRecord = dynamic_cast<VI::XElementAnalogClock*>(p);
        // This must be taken before the members below change, because PlacedRect places this gauge
        // inside its own parent. Afterwards it would try to place the gauge inside itself.
        const CQVTPRect rectHere = PlacedRect(pCircular);
        // The outer parent is kept in locals because the calls nest. If gauge A holds B and B
        // holds C, the members name A while B is measured and B while C is.
        const CQVTPCircularGaugeImpl* pOuterParent = m_pSubGaugeParent;
        const CQVTPRect rectOuterParent = m_rectSubGaugeParent;
        m_pSubGaugeParent = pCircular;
        m_rectSubGaugeParent = rectHere;
        for (int i = 0; i < pCircular->GetSubGaugesCount(); i++)
        {
            CQVTPGaugeImpl* pSub = pCircular->GetSubGauge(i);
            // The date indicator is recognised by comparing pointers, and its position among the
            // clock's sub-gauges is noted. A negative index means "not found yet", so the first
            // match is kept.
            if (pClockRecord != NULL && pClockRecord->m_nDateIndex < 0 && pSub != NULL &&
                pSub == static_cast<CQVTPGaugeImpl*>(pClock->GetDateIndicator()))
                pClockRecord->m_nDateIndex = i;
            VI::XGaugeElement* pSubRecord = CollectGauge(pSub);
            if (pSubRecord != NULL)
                p->m_arSubElements.Add(pSubRecord);
        }
        // Puts the outer parent back, so that the next sibling of this gauge is placed in the
        // right one. A return added inside the loop would have to do the same.
        m_pSubGaugeParent = pOuterParent;
        m_rectSubGaugeParent = rectOuterParent;
        return p;
    }
    // Linear gauges follow the same path as circular ones, from base fields to scales, pointers
    // and ranges, but no sub-gauges are collected for them.
    if (CQVTPLinearGaugeImpl* pLinear = DYNAMIC_DOWNCAST(CQVTPLinearGaugeImpl, pLive))
    {
        auto* p = new VI::XElementLinear;
        CollectGaugeBase(pGauge, *p);
        p->m_Colors = pLinear->GetColors();
        p->m_fmtText = pLinear->GetTextFormat();
        p->m_bIsVertical = pLinear->IsVerticalOrientation();
        for (int i = 0; i < pLinear->GetScalesCount(); i++)
        {
            auto* pScale = new VI::XLinearScale;
            CollectScale(pLinear, i, *pScale);
            p->m_arScales.Add(pScale);
        }
        for (int i = 0; i < pLinear->GetDataCount(); i++)
        {
            // The macro gives NULL for data of another class and for an empty slot alike, so one
            // test covers both.
            const CQVTPLinearGaugePointer* pPointer = DYNAMIC_DOWNCAST(CQVTPLinearGaugePointer, pLinear->GetData(i));
            if (pPointer == NULL)
                continue;
            auto* pRecord = new VI::XLinearPointer;
            CollectPointerBase(*pPointer, TRUE, *pRecord);
            pRecord->m_dblSize = pPointer->m_dblSize;
            pRecord->m_dblWidth = pPointer->m_dblWidth;
            pRecord->m_nStyle = pPointer->m_nStyle;
            pRecord->m_nPosition = pPointer->m_nPosition;
            p->m_arPointers.Add(pRecord);
        }
        CollectRanges(pLinear, FALSE, *p);
        return p;
    }
    // A numeric indicator has no scale, pointer or range records. Its single reading, value 0,
    // goes straight into the element.
    if (CQVTPNumericIndicatorImpl* pNumeric = DYNAMIC_DOWNCAST(CQVTPNumericIndicatorImpl, pLive))
    {
        auto* p = new VI::XElementNumeric;
        CollectGaugeBase(pGauge, *p);
        p->m_Colors = pNumeric->GetColors();
        p->m_fmtText = pNumeric->GetTextFormat();
        p->m_nStyle = pNumeric->GetStyle();
        p->m_nCells = pNumeric->GetCells();
        p->m_nDecimals = pNumeric->GetDecimals();
        p->m_nSeparatorWidth = pNumeric->GetSeparatorWidth();
        p->m_bDrawSign = pNumeric->IsDrawSign();
        p->m_bDrawDecimalPoint = pNumeric->IsDrawDecimalPoint();
        p->m_bDrawLeadingZeros = pNumeric->IsDrawLeadingZeros();
        p->m_dblValue = pNumeric->GetValue(0);
        return p;
    }
    return NULL;
}

// ---- diagram items ----------------------------------------------------------------------------

namespace
{
void CollectArrow(const CQVTPDiagramArrow& arrow, VI::XDiagramArrow& record)
{
    record.m_nArrowType = arrow.m_nType;
    record.m_dLength = arrow.m_dblLength;
    record.m_dWidth = arrow.m_dblWidth;
    record.m_brFill = arrow.m_brFill;
    record.m_brOutline = arrow.m_brOutline;
}

// Used for the text objects of an item and for a table's caption, so both are stored in the same
// form.
void CollectTextData(const CQVTPDiagramTextDataObject& data, VI::XDiagramTextData& record)
{
    record.m_strText = data.GetText();
    record.m_brText = data.GetTextBrush();
    record.m_TextFormat = data.GetTextFormat();
}
} // namespace

// Picks the record by class, lets CollectDiagramBase fill the shared part and then adds the
// special fields. An item that is not NULL always gets a record, because unknown classes end in
// the custom branch.
CQVTPVisualInfo::XDiagramElement* CQVTPVisualCollector::CollectDiagramItem(const CQVTPDiagramVisualObject* pItem)
{
    if (pItem == NULL)
        return NULL;
    CQVTPDiagramVisualObject* pLive = const_cast<CQVTPDiagramVisualObject*>(pItem);
    VI::XDiagramElement* pRecord = NULL;
    if (CQVTPDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, pLive))
    {
        VI::XDiagramElementConnector* p = NULL;
        // The special connectors are tried before the plain one. Each sets only its own extra
        // fields here, and curve, arrows and anchors are then filled through the common pointer
        // for all three.
        if (CQVTPDiagramShelfConnector* pShelf = DYNAMIC_DOWNCAST(CQVTPDiagramShelfConnector, pLive))
        {
            auto* pShelfRecord = new VI::XElementDiagramConnectorShelf;
            pShelfRecord->m_dShelfOffset = pShelf->GetOffset();
            p = pShelfRecord;
        }
        else if (CQVTPDiagramElbowConnector* pElbow = DYNAMIC_DOWNCAST(CQVTPDiagramElbowConnector, pLive))
        {
            auto* pElbowRecord = new VI::XElementDiagramConnectorElbow;
            pElbowRecord->m_nOrientation = pElbow->GetOrientation();
            pElbowRecord->m_ptResizeHandle = pElbow->GetMiddlePoint();
            p = pElbowRecord;
        }
        else
            p = new VI::XElementDiagramConnector;
        CollectDiagramBase(pItem, *p);
        p->m_curveType = pConnector->GetCurveType();
        CollectArrow(pConnector->GetBeginArrowInfo(), p->m_beginArrow);
        CollectArrow(pConnector->GetEndArrowInfo(), p->m_endArrow);
        for (int i = 0; i < pConnector->GetAnchorCount(); i++)
        {
            const CQVTPDiagramAnchorPoint& anchor = pConnector->GetAnchorPoint(i);
            auto* pAnchor = new VI::XDiagramAnchorPoint;
            // An item is identified by a number together with the connector flag, so both are
            // copied. CollectDiagramBase stores the same pair in m_idItem, which lets an anchor be
            // matched with the record of the item it is tied to.
            pAnchor->m_idObject.m_nValue = anchor.m_idObject.m_nID;
            pAnchor->m_idObject.m_bConnector = anchor.m_idObject.m_bConnector;
            pAnchor->m_nConnectionID = anchor.m_nConnectionPort;
            pAnchor->m_Point = CPoint((int)anchor.m_ptNullAnchor.x, (int)anchor.m_ptNullAnchor.y);
            p->m_arPoints.Add(pAnchor);
        }
        pRecord = p;
    }
    else if (CQVTPDiagramTableShape* pTable = DYNAMIC_DOWNCAST(CQVTPDiagramTableShape, pLive))
    {
        // The table test stands before the shape test: a table that also passes as a shape would
        // otherwise be stored without its caption fields.
        auto* p = new VI::XElementDiagramTable;
        CollectDiagramBase(pItem, *p);
        p->m_shapeType = pTable->m_nShapeType;
        p->m_bCaption = pTable->m_bShowCaption;
        p->m_brCaptionFill = pTable->m_brCaption;
        // The caption is a member of the table, so it is read directly and not through the item's
        // data list.
        CollectTextData(pTable->m_Caption, p->m_captionData);
        pRecord = p;
    }
    else if (CQVTPDiagramShape* pShape = DYNAMIC_DOWNCAST(CQVTPDiagramShape, pLive))
    {
        auto* p = new VI::XElementDiagramShape;
        CollectDiagramBase(pItem, *p);
        p->m_shapeType = pShape->m_nShapeType;
        pRecord = p;
    }
    else if (CQVTPDiagramImageObject* pImage = DYNAMIC_DOWNCAST(CQVTPDiagramImageObject, pLive))
    {
        auto* p = new VI::XElementDiagramImage;
        CollectDiagramBase(pItem, *p);
        p->m_nAlignHorz = pImage->GetHorzAlign();
        p->m_nAlignVert = pImage->GetVertAlign();
        p->m_bLockAspectRatio = pImage->IsLockAspectRatio();
        CollectImage(pImage->GetImage(), p->m_Image);
        pRecord = p;
    }
    else
    {
        // An item of any other class keeps its base fields, and what tells it apart must come from
        // the name and properties read below.
        pRecord = new VI::XElementDiagramCustom;
        CollectDiagramBase(pItem, *pRecord);
    }
    // This runs for every kind of item, not just custom ones, so a class derived from a shape or
    // connector can add properties of its own to the ordinary record.
    pLive->GetCustomProperties(pRecord->m_strCustomName, pRecord->m_strCustomProps);
    return pRecord;
}

void CQVTPVisualCollector::CollectDiagramBase(const CQVTPDiagramVisualObject* pItem, CQVTPVisualInfo::XDiagramElement& element)
{
    if (pItem == NULL)
        return;
    CollectElementBase(pItem, element);
    // Only text objects are stored. Other data and empty slots give NULL in the downcast and are
    // skipped, so positions in m_arDataObjects may differ from those in the item.
    for (int i = 0; i < pItem->GetDataCount(); i++)
    {
        const CQVTPDiagramTextDataObject* pText = DYNAMIC_DOWNCAST(CQVTPDiagramTextDataObject, pItem->GetData(i));
        if (pText == NULL)
            continue;
        auto* pRecord = new VI::XDiagramTextData;
        CollectTextData(*pText, *pRecord);
        element.m_arDataObjects.Add(pRecord);
    }
    element.m_idItem.m_nValue = pItem->GetItemID().m_nID;
    element.m_idItem.m_bConnector = pItem->GetItemID().m_bConnector;
    element.m_brFill = pItem->GetFillBrush();
    element.m_brOutline = pItem->GetOutlineBrush();
    element.m_brShadow = pItem->m_brShadow;
    element.m_dThickness = pItem->m_dblThickness;
    element.m_StrokeStyle = pItem->m_strokeStyle;
}
