// The gauge base: scales, coloured ranges, pointers bound to scales, the value check in
// front of the animated value setting, and the tracking of pointer 0 by mouse and keys.
#include "QVTPGaugeImpl.h"
#include "QVTPAccessibility.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"

#include <algorithm>
#include <cmath>
#include <tchar.h>

// Holds a gauge's scales, coloured ranges and pointers, and lets mouse and keyboard move pointer
// 0. Pointers and ranges name their scale by its index in m_arScales, so copying has to keep that
// order and removing one scale has to renumber them. A new value runs from a hit test or a key
// through FireTrackEvent, where the receiving window may replace it, to SetValue, which refuses it
// unless it lies on the pointer's scale. Tick positions come from CalcTickValues, and their texts
// from GetTickMarkLabel, which filters the format through SafeLabelFormat. The gauge owns its
// scales and ranges and deletes them.
IMPLEMENT_DYNCREATE(CQVTPGaugeScaleObject, CObject)
IMPLEMENT_DYNCREATE(CQVTPGaugeColoredRangeObject, CObject)
IMPLEMENT_DYNCREATE(CQVTPGaugeDataObject, CQVTPVisualDataObject)
IMPLEMENT_DYNAMIC(CQVTPGaugeImpl, CQVTPBaseVisualObject)

// ---- scale, range and pointer records ---------------------------------------------------------

CQVTPGaugeScaleObject::CQVTPGaugeScaleObject()
    : m_dblStart(0.0), m_dblFinish(100.0), m_dblStep(5.0), m_dblOffsetFromFrame(5.0), m_strLabelFormat(L"%.0f"),
      m_dblMinorTickMarkSize(5.0), m_dblMajorTickMarkSize(10.0), m_dblMajorTickMarkStep(2.0),
      m_nMinorTickMarkStyle(0), m_nMajorTickMarkStyle(0), m_nMinorTickMarkPosition(0), m_pOwner(NULL)
{
}

// Returns a new scale that the caller owns until it hands it to AppendScale.
CQVTPGaugeScaleObject* CQVTPGaugeScaleObject::CreateCopy() const
{
    // GetRuntimeClass is virtual, so a scale of a derived class is created as that class and not
    // cut down to this one.
    CQVTPGaugeScaleObject* pCopy = DYNAMIC_DOWNCAST(CQVTPGaugeScaleObject, GetRuntimeClass()->CreateObject());
    if (pCopy != NULL)
        pCopy->CopyFrom(*this);
    return pCopy;
}

// Copies field by field, so a field added to the scale has to be added here too, or copied gauges
// would silently keep the constructor's default for it.
void CQVTPGaugeScaleObject::CopyFrom(const CQVTPGaugeScaleObject& src)
{
    m_dblStart = src.m_dblStart;
    m_dblFinish = src.m_dblFinish;
    m_dblStep = src.m_dblStep;
    m_dblOffsetFromFrame = src.m_dblOffsetFromFrame;
    m_strLabelFormat = src.m_strLabelFormat;
    m_dblMinorTickMarkSize = src.m_dblMinorTickMarkSize;
    m_dblMajorTickMarkSize = src.m_dblMajorTickMarkSize;
    m_dblMajorTickMarkStep = src.m_dblMajorTickMarkStep;
    m_brFill = src.m_brFill;
    m_brOutline = src.m_brOutline;
    m_brText = src.m_brText;
    m_brTickMarkMajor = src.m_brTickMarkMajor;
    m_brTickMarkMinor = src.m_brTickMarkMinor;
    m_brTickMarkMajorOutline = src.m_brTickMarkMajorOutline;
    m_brTickMarkMinorOutline = src.m_brTickMarkMinorOutline;
    m_nMinorTickMarkStyle = src.m_nMinorTickMarkStyle;
    m_nMajorTickMarkStyle = src.m_nMajorTickMarkStyle;
    m_nMinorTickMarkPosition = src.m_nMinorTickMarkPosition;
    // The copy still names the source's gauge as owner; AppendScale overwrites this when the copy
    // joins another gauge.
    m_pOwner = src.m_pOwner;
}

CQVTPGaugeColoredRangeObject::CQVTPGaugeColoredRangeObject()
    : m_nScale(0), m_dblStartValue(0.0), m_dblFinishValue(0.0), m_dblStartWidth(0.0), m_dblFinishWidth(0.0),
      m_dblOffsetFromFrame(0.0), m_pOwner(NULL)
{
}

// Returns a new range of the same runtime class, owned by the caller until AddColoredRange takes
// it over.
CQVTPGaugeColoredRangeObject* CQVTPGaugeColoredRangeObject::CreateCopy() const
{
    CQVTPGaugeColoredRangeObject* pCopy =
        DYNAMIC_DOWNCAST(CQVTPGaugeColoredRangeObject, GetRuntimeClass()->CreateObject());
    if (pCopy != NULL)
        pCopy->CopyFrom(*this);
    return pCopy;
}

void CQVTPGaugeColoredRangeObject::CopyFrom(const CQVTPGaugeColoredRangeObject& src)
{
    // The scale is copied as a bare index, so the copy means the same thing only in a gauge whose
    // scales stand in the same order.
    m_nScale = src.m_nScale;
    m_dblStartValue = src.m_dblStartValue;
    m_dblFinishValue = src.m_dblFinishValue;
    m_brFill = src.m_brFill;
    m_brOutline = src.m_brOutline;
    m_brTickMarkFill = src.m_brTickMarkFill;
    m_brTickMarkOutline = src.m_brTickMarkOutline;
    m_brTextLabel = src.m_brTextLabel;
    m_dblStartWidth = src.m_dblStartWidth;
    m_dblFinishWidth = src.m_dblFinishWidth;
    m_dblOffsetFromFrame = src.m_dblOffsetFromFrame;
    // AddColoredRange replaces this owner with the gauge that receives the copy.
    m_pOwner = src.m_pOwner;
}

CQVTPVisualDataObject* CQVTPGaugeDataObject::CreateCopy() const
{
    // The object is created from the runtime class, so a pointer derived from this class, such as
    // the knob's, comes back as its own type.
    CQVTPVisualDataObject* pCopy = DYNAMIC_DOWNCAST(CQVTPVisualDataObject, GetRuntimeClass()->CreateObject());
    if (pCopy != NULL)
        pCopy->CopyFrom(*this);
    return pCopy;
}

// Accepts a source of the base type as well: the base part is then copied, while the scale index
// and both brushes keep their present values.
void CQVTPGaugeDataObject::CopyFrom(const CQVTPVisualDataObject& src)
{
    CQVTPVisualDataObject::CopyFrom(src);
    const CQVTPGaugeDataObject* pSrc = DYNAMIC_DOWNCAST(CQVTPGaugeDataObject, const_cast<CQVTPVisualDataObject*>(&src));
    if (pSrc == NULL)
        return;
    m_nScale = pSrc->m_nScale;
    m_brFill = pSrc->m_brFill;
    m_brOutline = pSrc->m_brOutline;
}

// ---- construction ------------------------------------------------------------------------------

CQVTPGaugeImpl::CQVTPGaugeImpl(CQVTPVisualContainer* pContainer)
    : CQVTPBaseVisualObject(pContainer), m_nFrameSize(6), m_nSubGaugePos(0), m_bIsSubGauge(FALSE),
      m_nTrackingPointer(-1)
{
}

// Creates the shadow brush on first use, so a gauge that never asks for it carries none. The
// reference is good only until CopyFrom resets the pointer, so don't store it.
CQVTPBrush& CQVTPGaugeImpl::GetPointerShadowBrush()
{
    if (m_pPointerShadow == NULL)
        m_pPointerShadow.reset(new CQVTPBrush(CQVTPColor(0.1, 0.1, 0.1, 0.2), 1.0));
    return *m_pPointerShadow;
}

CQVTPGaugeImpl::~CQVTPGaugeImpl()
{
    // Both calls pass FALSE so that no redraw is asked for while the gauge is being torn down.
    RemoveAllColoredRanges(FALSE);
    RemoveAllScales(FALSE);
}

// Returns a complete copy that the caller owns, or NULL if the class can't be created at run time.
CQVTPBaseVisualObject* CQVTPGaugeImpl::CreateCopy() const
{
    // This class is registered with IMPLEMENT_DYNAMIC, which gives it no creation function, so
    // copying works only for derived classes that use IMPLEMENT_DYNCREATE.
    CObject* pObject = GetRuntimeClass()->CreateObject();
    CQVTPGaugeImpl* pCopy = DYNAMIC_DOWNCAST(CQVTPGaugeImpl, pObject);
    if (pCopy == NULL)
    {
        delete pObject;
        return NULL;
    }
    pCopy->CopyFrom(*this);
    return pCopy;
}

// Makes a deep copy: scales and ranges are cloned, so the two gauges share none and each can
// delete its own.
void CQVTPGaugeImpl::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPBaseVisualObject::CopyFrom(srcObj);
    const CQVTPGaugeImpl* pSrc = DYNAMIC_DOWNCAST(CQVTPGaugeImpl, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    // The test for self must come before the removals below, which would otherwise delete the very
    // scales and ranges about to be copied.
    if (pSrc == NULL || pSrc == this)
        return;
    RemoveAllColoredRanges(FALSE);
    RemoveAllScales(FALSE);
    m_nFrameSize = pSrc->m_nFrameSize;
    m_nSubGaugePos = pSrc->m_nSubGaugePos;
    m_ptSubGaugeOffset = pSrc->m_ptSubGaugeOffset;
    m_nTrackingPointer = pSrc->m_nTrackingPointer;
    // The member is tested directly because calling the getter on the source would create a brush
    // there just to copy it.
    if (pSrc->m_pPointerShadow != NULL)
        GetPointerShadowBrush() = *pSrc->m_pPointerShadow;
    else
        m_pPointerShadow.reset();
    if (pSrc->m_pToolTip != NULL)
        m_pToolTip = std::make_unique<CToolTipTexts>(*pSrc->m_pToolTip);
    else
        m_pToolTip.reset();
    // Scales are appended in the source's order, so the scale indices held by pointers and ranges
    // still point at the matching scale.
    for (INT_PTR i = 0; i < pSrc->m_arScales.GetSize(); i++)
    {
        CQVTPGaugeScaleObject* pScale = pSrc->m_arScales[i]->CreateCopy();
        if (pScale != NULL)
            AppendScale(pScale);
    }
    for (INT_PTR i = 0; i < pSrc->m_arRanges.GetSize(); i++)
    {
        CQVTPGaugeColoredRangeObject* pRange = pSrc->m_arRanges[i]->CreateCopy();
        if (pRange != NULL)
            AddColoredRange(pRange, FALSE);
    }
}

// ---- values ------------------------------------------------------------------------------------

int CQVTPGaugeImpl::GetPointerScale(int nPointer) const
{
    // A missing pointer and a data object of another type both give -1, which is no valid scale
    // index.
    const CQVTPGaugeDataObject* pData = DYNAMIC_DOWNCAST(CQVTPGaugeDataObject, GetData(nPointer));
    return pData != NULL ? pData->m_nScale : -1;
}

// Returns FALSE and leaves the pointer where it is when the pointer has no scale or the value is
// off it; values are refused, not clamped.
BOOL CQVTPGaugeImpl::SetValue(double dblVal, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    const CQVTPGaugeScaleObject* pScale = GetScale(GetPointerScale(nIndex));
    // Covers a bad pointer index too: GetPointerScale then gives -1, and the code relies on
    // GetScale answering that with NULL.
    if (pScale == NULL)
        return FALSE;
    // A NaN compares false both ways and would slip through the bounds: refuse it here.
    if (!std::isfinite(dblVal))
        return FALSE;
    // A scale may run downwards, hence min and max. With start 100 and finish 0, the value 30
    // passes and 101 is refused; both ends themselves are accepted.
    if (dblVal < std::min(pScale->m_dblStart, pScale->m_dblFinish) ||
        dblVal > std::max(pScale->m_dblStart, pScale->m_dblFinish))
        return FALSE;
    return CQVTPBaseVisualObject::SetValue(dblVal, nIndex, uiAnimationTime, bRedraw);
}

// The result is signed: a scale from 100 down to 0 gives -100. Zero stands for a missing scale as
// well as for one whose ends are equal.
double CQVTPGaugeImpl::GetValueRange(int nIndex)
{
    const CQVTPGaugeScaleObject* pScale = GetScale(GetPointerScale(nIndex));
    return pScale != NULL ? pScale->m_dblFinish - pScale->m_dblStart : 0.0;
}

// ---- scales and ranges -------------------------------------------------------------------------

int CQVTPGaugeImpl::AppendScale(CQVTPGaugeScaleObject* pScale)
{
    // The gauge takes ownership here and deletes the scale later. The pointer must not be NULL, as
    // it is used without a test.
    pScale->m_pOwner = this;
    return (int)m_arScales.Add(pScale);
}

// Moves the ends of a scale and pulls its pointers back inside, so the rule that SetValue enforces
// still holds afterwards. A pointer at 80 ends up at 50 when the range becomes 0 to 50.
void CQVTPGaugeImpl::SetRange(double dblStart, double dblFinish, int nScale)
{
    CQVTPGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return;
    pScale->m_dblStart = dblStart;
    pScale->m_dblFinish = dblFinish;
    const double lo = std::min(dblStart, dblFinish), hi = std::max(dblStart, dblFinish);
    for (int i = 0; i < GetDataCount(); i++)
    {
        // A pointer that passes this test has a real data object, since a missing one reports
        // scale -1; that is why pData below needs no NULL test.
        if (GetPointerScale(i) != nScale)
            continue;
        CQVTPVisualDataObject* pData = GetData(i);
        // The value is written directly, with no animation and no track event.
        if (pData->m_dblValue < lo)
            pData->m_dblValue = lo;
        else if (pData->m_dblValue > hi)
            pData->m_dblValue = hi;
    }
    // Done after the new ends are stored, so that nothing cached from the old range is used with
    // them.
    pScale->ResetCache();
    SetDirty(TRUE, FALSE);
}

// Removes one scale together with what is bound to it. In a gauge with three scales, removing
// scale 1 deletes its pointers and ranges, and those of scale 2 become bound to scale 1.
BOOL CQVTPGaugeImpl::RemoveScale(int nIndex, BOOL bRedraw)
{
    if (GetScale(nIndex) == NULL)
        return FALSE;
    // The array holds plain pointers, so RemoveAt alone would leak the scale.
    delete m_arScales[nIndex];
    m_arScales.RemoveAt(nIndex);

    // Pointers and ranges of the removed scale go with it, and those of later scales follow
    // their scale down one index: left alone they would show on the wrong scale.
    for (int i = GetDataCount() - 1; i >= 0; i--)
    {
        // The loop runs from the end because RemoveAt moves later elements down; going forwards,
        // it would skip the one after each removal.
        CQVTPGaugeDataObject* pData = DYNAMIC_DOWNCAST(CQVTPGaugeDataObject, GetData(i));
        if (pData == NULL)
            continue;
        if (pData->m_nScale == nIndex)
        {
            // The animation has to stop before the pointer is deleted, or its timer could still
            // reach freed memory.
            StopAnimation(pData->m_nAnimTimerID, FALSE);
            // Keeps a drag on the same pointer: while pointer 2 is tracked, removing pointer 0
            // turns the index into 1, and removing pointer 2 itself ends the tracking.
            if (m_nTrackingPointer == i)
                m_nTrackingPointer = -1;
            else if (m_nTrackingPointer > i)
                m_nTrackingPointer--;
            delete pData;
            m_arData.RemoveAt(i);
        }
        else if (pData->m_nScale > nIndex)
            pData->m_nScale--;
    }
    for (INT_PTR i = m_arRanges.GetSize() - 1; i >= 0; i--)
    {
        CQVTPGaugeColoredRangeObject* pRange = m_arRanges[i];
        if (pRange->m_nScale == nIndex)
        {
            delete pRange;
            m_arRanges.RemoveAt(i);
        }
        else if (pRange->m_nScale > nIndex)
            pRange->m_nScale--;
    }

    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
    return TRUE;
}

// Deletes the scales but, unlike RemoveScale, leaves pointers, ranges and their scale indices
// alone. CopyFrom counts on that, as it fills the array again straight afterwards.
void CQVTPGaugeImpl::RemoveAllScales(BOOL bRedraw)
{
    for (INT_PTR i = 0; i < m_arScales.GetSize(); i++)
        delete m_arScales[i];
    m_arScales.RemoveAll();
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

// Builds the range object from its parts and passes it to the overload below, which does the
// bookkeeping. The scale index is stored without checking that such a scale exists.
int CQVTPGaugeImpl::AddColoredRange(double dblStartValue, double dblFinishValue, const CQVTPBrush& brFill,
                                    const CQVTPBrush& brOutline, int nScale, double dblStartWidth,
                                    double dblFinishWidth, double dblOffsetFromFrame, const CQVTPBrush& brTextLabel,
                                    const CQVTPBrush& brTickMarkOutline, const CQVTPBrush& brTickMarkFill,
                                    BOOL bRedraw)
{
    CQVTPGaugeColoredRangeObject* pRange = new CQVTPGaugeColoredRangeObject;
    pRange->m_nScale = nScale;
    pRange->m_dblStartValue = dblStartValue;
    pRange->m_dblFinishValue = dblFinishValue;
    pRange->m_brFill = brFill;
    pRange->m_brOutline = brOutline;
    pRange->m_brTextLabel = brTextLabel;
    pRange->m_brTickMarkOutline = brTickMarkOutline;
    pRange->m_brTickMarkFill = brTickMarkFill;
    pRange->m_dblStartWidth = dblStartWidth;
    pRange->m_dblFinishWidth = dblFinishWidth;
    pRange->m_dblOffsetFromFrame = dblOffsetFromFrame;
    return AddColoredRange(pRange, bRedraw);
}

// Takes ownership of the range and returns its index, or -1 for NULL. Order matters:
// FindColoredRange prefers ranges that were added earlier.
int CQVTPGaugeImpl::AddColoredRange(CQVTPGaugeColoredRangeObject* pRange, BOOL bRedraw)
{
    if (pRange == NULL)
        return -1;
    pRange->m_pOwner = this;
    m_arRanges.Add(pRange);
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
    return (int)m_arRanges.GetSize() - 1;
}

void CQVTPGaugeImpl::RemoveAllColoredRanges(BOOL bRedraw)
{
    for (INT_PTR i = 0; i < m_arRanges.GetSize(); i++)
        delete m_arRanges[i];
    m_arRanges.RemoveAll();
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

// Returns the first range on this scale that holds the value and has the brushes asked for, or
// NULL. Where ranges overlap, the one added first wins, but one lacking a requested brush is
// passed over, so a later range can still supply it. The gauge keeps ownership.
CQVTPGaugeColoredRangeObject* CQVTPGaugeImpl::FindColoredRange(double dblVal, int nScale, DWORD dwFlags) const
{
    for (INT_PTR i = 0; i < m_arRanges.GetSize(); i++)
    {
        CQVTPGaugeColoredRangeObject* pRange = m_arRanges[i];
        if (pRange->m_nScale != nScale || !pRange->Contains(dblVal))
            continue;
        if ((dwFlags & RANGE_WITH_TEXT) != 0 && pRange->m_brTextLabel.IsEmpty())
            continue;
        // Either tick brush is enough; the range is skipped only if both fill and outline are
        // empty.
        if ((dwFlags & RANGE_WITH_TICKS) != 0 && pRange->m_brTickMarkFill.IsEmpty() &&
            pRange->m_brTickMarkOutline.IsEmpty())
            continue;
        return pRange;
    }
    return NULL;
}

// ---- scale setters and getters -----------------------------------------------------------------

void CQVTPGaugeImpl::SetStep(double dblStep, int nScale)
{
    // An unknown scale index makes the setter do nothing; the other setters in this group follow
    // the same pattern.
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        // The sign is dropped because direction comes from the order of start and finish.
        // OnKeyboardDown also needs a step that isn't negative, or the left key would raise the
        // value.
        p->m_dblStep = std::fabs(dblStep);
        p->ResetCache();
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetTextLabelFormat(const CString& strFormat, int nScale)
{
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        // The text is stored unchecked; GetTickMarkLabel filters it each time a label is made.
        p->m_strLabelFormat = strFormat;
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetTickMarkSize(double dblSize, BOOL bMajor, int nScale)
{
    // The conditional expression below is an lvalue, so the assignment goes straight to the field
    // that bMajor picks.
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        (bMajor ? p->m_dblMajorTickMarkSize : p->m_dblMinorTickMarkSize) = dblSize;
        p->ResetCache();
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetTickMarkStyle(int nStyle, BOOL bMajor, double dblSize, int nScale)
{
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        (bMajor ? p->m_nMajorTickMarkStyle : p->m_nMinorTickMarkStyle) = nStyle;
        // A negative size means that the style changes and the present size stays.
        if (dblSize >= 0.0)
            (bMajor ? p->m_dblMajorTickMarkSize : p->m_dblMinorTickMarkSize) = dblSize;
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetMajorTickMarkStep(double dblStep, int nScale)
{
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        // Kept as given; MajorTickEvery drops the sign and rounds when the step is used.
        p->m_dblMajorTickMarkStep = dblStep;
        p->ResetCache();
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetMinorTickMarkPosition(int nPosition, int nScale)
{
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        // An unchanged position returns early, so the gauge isn't marked dirty for nothing.
        if (p->m_nMinorTickMarkPosition == nPosition)
            return;
        p->m_nMinorTickMarkPosition = nPosition;
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetScaleOffset(double dblOffset, int nScale)
{
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        p->m_dblOffsetFromFrame = dblOffset;
        p->ResetCache();
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetScaleFillBrush(const CQVTPBrush& br, int nScale)
{
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        p->m_brFill = br;
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetScaleOutlineBrush(const CQVTPBrush& br, int nScale)
{
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        p->m_brOutline = br;
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetScaleTextBrush(const CQVTPBrush& br, int nScale)
{
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        p->m_brText = br;
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetScaleTickMarkBrush(const CQVTPBrush& br, BOOL bMajor, int nScale)
{
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        (bMajor ? p->m_brTickMarkMajor : p->m_brTickMarkMinor) = br;
        SetDirty(TRUE, FALSE);
    }
}

void CQVTPGaugeImpl::SetScaleTickMarkOutlineBrush(const CQVTPBrush& br, BOOL bMajor, int nScale)
{
    if (CQVTPGaugeScaleObject* p = GetScale(nScale))
    {
        (bMajor ? p->m_brTickMarkMajorOutline : p->m_brTickMarkMinorOutline) = br;
        SetDirty(TRUE, FALSE);
    }
}

// Gives 0.0 for an unknown scale, which can't be told from a scale that really starts at 0;
// callers that care must check the scale first.
double CQVTPGaugeImpl::GetStart(int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_dblStart : 0.0;
}

double CQVTPGaugeImpl::GetFinish(int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_dblFinish : 0.0;
}

double CQVTPGaugeImpl::GetStep(int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_dblStep : 0.0;
}

double CQVTPGaugeImpl::GetScaleOffset(int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_dblOffsetFromFrame : 0.0;
}

// Unlike the getters above, this one reports an unknown scale as -1.0.
double CQVTPGaugeImpl::GetMajorTickMarkStep(int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_dblMajorTickMarkStep : -1.0;
}

double CQVTPGaugeImpl::GetTickMarkSize(BOOL bMajor, int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return -1.0;
    return bMajor ? p->m_dblMajorTickMarkSize : p->m_dblMinorTickMarkSize;
}

int CQVTPGaugeImpl::GetTickMarkStyle(BOOL bMajor, int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return -1;
    return bMajor ? p->m_nMajorTickMarkStyle : p->m_nMinorTickMarkStyle;
}

int CQVTPGaugeImpl::GetMinorTickMarkPosition(int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_nMinorTickMarkPosition : -1;
}

// Returns the format as it was set, which may differ from the one GetTickMarkLabel finally uses.
CString CQVTPGaugeImpl::GetTextLabelFormat(int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_strLabelFormat : CString();
}

// Brushes are returned by value, so changing the result doesn't affect the scale; the setters have
// to be used for that. An unknown scale gives a default brush.
CQVTPBrush CQVTPGaugeImpl::GetScaleFillBrush(int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_brFill : CQVTPBrush();
}

CQVTPBrush CQVTPGaugeImpl::GetScaleOutlineBrush(int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_brOutline : CQVTPBrush();
}

CQVTPBrush CQVTPGaugeImpl::GetScaleTextBrush(int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_brText : CQVTPBrush();
}

CQVTPBrush CQVTPGaugeImpl::GetScaleTickMarkBrush(BOOL bMajor, int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return CQVTPBrush();
    return bMajor ? p->m_brTickMarkMajor : p->m_brTickMarkMinor;
}

CQVTPBrush CQVTPGaugeImpl::GetScaleTickMarkOutlineBrush(BOOL bMajor, int nScale) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return CQVTPBrush();
    return bMajor ? p->m_brTickMarkMajorOutline : p->m_brTickMarkMinorOutline;
}

// ---- ticks and labels --------------------------------------------------------------------------

int CQVTPGaugeImpl::MajorTickEvery(double dblMajorTickStep)
{
    // Rounds the magnitude to the nearest whole number: 2.4 gives 2, 2.5 gives 3 and -2 gives 2.
    const double n = std::floor(std::fabs(dblMajorTickStep) + 0.5);
    // Zero means no major ticks between the ends. It results from steps under 0.5 as well as from
    // NaN and infinity.
    if (!std::isfinite(n) || n < 1.0)
        return 0;
    // Converting a double beyond the int range is undefined, so the result is capped before the
    // cast.
    return n > (double)INT_MAX ? INT_MAX : (int)n;
}

BOOL CQVTPGaugeImpl::IsMajorTick(int nTick, BOOL bLast, double dblMajorTickStep)
{
    // Both ends are major whatever the step. With step 2 and ticks 0 to 5, the major ones are 0,
    // 2, 4 and the last, 5.
    if (nTick == 0 || bLast)
        return TRUE;
    const int every = MajorTickEvery(dblMajorTickStep);
    // The test for zero must come first, as it guards the modulo against division by zero.
    return every != 0 && nTick % every == 0;
}

// Tells how many ticks fit in a length with MIN_TICK_SPACING between neighbours; the added one
// counts the tick at the near end.
int CQVTPGaugeImpl::TickRoom(double dblLength)
{
    const double room = std::floor(dblLength / MIN_TICK_SPACING) + 1.0;
    // Written as a negated comparison so that NaN also lands here, along with negative and very
    // short lengths.
    if (!(room >= 2.0))
        return 2; // the ends
    return room >= (double)MAX_TICKS_PER_SCALE ? MAX_TICKS_PER_SCALE : (int)room;
}

// Fills the array with tick values from start towards finish. Start 0, finish 100 and step 5 give
// a count of 20 intervals and so 21 values. A positive nRoom limits how many values come out; zero
// or less leaves only the general maximum.
void CQVTPGaugeImpl::CalcTickValues(const CQVTPGaugeScaleObject& scale, CArray<double, double>& arValues, int nRoom)
{
    // Emptied before the checks, so a scale with equal ends, a zero step or a non-finite number
    // yields no ticks and no leftovers from an earlier call.
    arValues.RemoveAll();
    const double start = scale.m_dblStart, finish = scale.m_dblFinish;
    // The small tolerance used below matters for cases such as 0 to 0.3 by 0.1: the division gives
    // slightly less than 3, and a plain floor would lose the last tick.
    double step = std::fabs(scale.m_dblStep);
    if (!std::isfinite(start) || !std::isfinite(finish) || !std::isfinite(step) || step == 0.0 || start == finish)
        return;
    // Walked by index, not by adding the step: sums drift, and a step under the values'
    // precision would never arrive. The tolerance keeps a finish that the step meets.
    double count = std::floor(std::fabs(finish - start) / step + 1e-9);
    int nMax = MAX_TICKS_PER_SCALE;
    if (nRoom > 0)
    {
        // Two is the least, which also keeps the division by nRoom - 1 from dividing by zero.
        nRoom = std::max(nRoom, 2);
        nMax = std::min(nMax, nRoom);
        // More ticks than pixels to draw them: every k-th, still from start to finish.
        const double every = std::ceil(count / (nRoom - 1));
        // With 20 intervals and room for 6 ticks, every is 4, the step grows from 5 to 20 and the
        // count falls to 5, giving 0, 20, 40, 60, 80 and 100. If the wider step would not be
        // finite, the ticks aren't thinned and the cap below limits them.
        if (count >= (double)nRoom && std::isfinite(every) && std::isfinite(step * every))
        {
            step *= every;
            count = std::floor(count / every);
        }
    }
    // n is the last index, so n + 1 values are produced. The comparison comes before the cast
    // because the count can be infinite or too large for an int when the step is tiny.
    const int n = count >= (double)(nMax - 1) ? nMax - 1 : (int)count;
    // Steps carry no direction of their own: a scale from 100 to 0 with step 5 gives 100, 95, 90
    // and so on.
    const double signedStep = finish > start ? step : -step;
    // Size zero with a growth of n + 1 lets the first Add allocate room for the whole list.
    arValues.SetSize(0, n + 1);
    for (int i = 0; i <= n; i++)
        arValues.Add(start + signedStep * i);
}

namespace
{
// A label format as the run-time may be handed it: any text, "%%", and at most one
// conversion of a double ([flags][width][.precision][l] then f, e, E, g or G) whose width
// and precision are kept within bounds. FALSE for anything else ("%n", "%s", "*", two
// conversions...): such a format is never handed on.
BOOL SafeLabelFormat(const CString& strFormat, CString& strSafe, BOOL& bConversion)
{
    // The output is built up as the format is read, so after a FALSE return strSafe may hold a
    // partial text and must not be used.
    strSafe.Empty();
    bConversion = FALSE;
    const int n = strFormat.GetLength();
    for (int i = 0; i < n; i++)
    {
        const TCHAR ch = strFormat[i];
        if (ch != _T('%'))
        {
            strSafe += ch;
            continue;
        }
        // An escaped percent sign stays doubled, because the result goes through Format, which
        // turns it into a single one.
        if (i + 1 < n && strFormat[i + 1] == _T('%'))
        {
            strSafe += _T("%%");
            i++;
            continue;
        }
        // One double is passed to Format, so a second conversion would read an argument that isn't
        // there.
        if (bConversion)
            return FALSE;
        // The specification is rebuilt from recognised parts instead of being copied. For example,
        // "%05.1lf" becomes "%05.1f", provided the width and precision are within their bounds.
        CString strSpec = _T("%");
        int j = i + 1;
        // _tcschr also finds the terminating zero of its search text, so a null character inside
        // the format has to be ruled out separately.
        while (j < n && strFormat[j] != 0 && _tcschr(_T("-+ #0"), strFormat[j]) != NULL)
            strSpec += strFormat[j++];
        auto number = [&](int nBound) {
            int v = 0, digits = 0;
            // Nine digits at most fit an int without overflow. A tenth digit stays unread and then
            // fails the test for the conversion letter, so the whole format is refused.
            while (j < n && strFormat[j] >= _T('0') && strFormat[j] <= _T('9') && digits < 9)
            {
                v = v * 10 + (strFormat[j++] - _T('0'));
                digits++;
            }
            return std::min(v, nBound);
        };
        // Leading zeros were already taken as flags, so a width can only begin with 1 to 9 here.
        // The flag is needed because number returns 0 when there are no digits.
        const BOOL bWidth = j < n && strFormat[j] >= _T('1') && strFormat[j] <= _T('9');
        const int nWidth = number(CQVTPGaugeImpl::MAX_LABEL_WIDTH);
        if (bWidth)
            strSpec.AppendFormat(_T("%d"), nWidth);
        if (j < n && strFormat[j] == _T('.'))
        {
            // A dot without digits gives ".0", which is also what printf takes it to mean.
            j++;
            strSpec.AppendFormat(_T(".%d"), number(CQVTPGaugeImpl::MAX_LABEL_PRECISION));
        }
        // The l is skipped and not copied, as it changes nothing for a double.
        if (j < n && strFormat[j] == _T('l'))
            j++;
        // Also catches a format that ends in the middle of a specification, such as a lone percent
        // sign at the end.
        if (j >= n || strFormat[j] == 0 || _tcschr(_T("feEgG"), strFormat[j]) == NULL)
            return FALSE;
        strSpec += strFormat[j];
        strSafe += strSpec;
        bConversion = TRUE;
        // The loop's own i++ then moves on to the character after the conversion letter.
        i = j;
    }
    return TRUE;
}
} // namespace

// Turns a value into its label text. A format that SafeLabelFormat refuses is replaced, so a label
// is still produced.
void CQVTPGaugeImpl::GetTickMarkLabel(CString& strLabel, const CString& strFormat, double dblVal, int /*nScale*/)
{
    CString strSafe;
    BOOL bConversion = FALSE;
    if (!SafeLabelFormat(strFormat, strSafe, bConversion))
    {
        strSafe = L"%.0f"; // the scale's default
        bConversion = TRUE;
    }
    // A text without a conversion goes through Format too, so that "%%" comes out as one percent
    // sign.
    if (bConversion)
        strLabel.Format(strSafe, dblVal);
    else
        strLabel.Format(strSafe);
    // Length depends on the value as well as the format: 1e300 under "%.0f" prints 301 digits,
    // while "%g" writes 1e+300.
    if (strLabel.GetLength() > MAX_LABEL_LENGTH)
        strLabel.Format(L"%g", dblVal);
}

CQVTPSize CQVTPGaugeImpl::GetTickMarkTextLabelSize(CQVTPSize& size, CQVTPGraphicsManager* pGM,
                                                   const CString& strLabel, const CQVTPTextFormat& tf)
{
    // The size is both stored through the reference and returned; without a graphics manager it is
    // a default CQVTPSize.
    size = pGM != NULL ? pGM->GetTextSize(strLabel, tf) : CQVTPSize();
    return size;
}

void CQVTPGaugeImpl::OnDrawTickMarkTextLabel(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf,
                                             const CQVTPRect& rectText, const CString& strLabel, double dblVal,
                                             int nScale, const CQVTPBrush& br)
{
    if (pGM == NULL)
        return;
    // A coloured range with a text brush overrides the brush passed in for labels whose value lies
    // inside it.
    const CQVTPGaugeColoredRangeObject* pRange = FindColoredRange(dblVal, nScale, RANGE_WITH_TEXT);
    pGM->DrawText(strLabel, rectText, tf, pRange != NULL ? pRange->m_brTextLabel : br);
}

// ---- tracking ----------------------------------------------------------------------------------

BOOL CQVTPGaugeImpl::FireTrackEvent(UINT nMessage, double& dblValue, const CQVTPPoint& pt)
{
    // Without an owner window nobody can be asked, and FALSE lets the caller go on with its own
    // value.
    if (!HasOwnerWindow())
        return FALSE;
    HWND hOwner = m_pWndOwner->GetSafeHwnd();
    // The message goes to the window that owns the gauge's window, if there is one, and otherwise
    // to its parent.
    HWND hTarget = ::GetWindow(hOwner, GW_OWNER);
    if (hTarget == NULL)
        hTarget = ::GetParent(hOwner);
    if (hTarget == NULL || !::IsWindow(hTarget))
        return FALSE;

    // The record lives on the stack and SendMessage waits for the answer, so a receiver may use
    // the pointer only while it handles the message.
    CQVTPGaugeTrackData data;
    data.m_nMessage = nMessage;
    data.m_pt = pt;
    data.m_dblValue = dblValue;
    data.m_nPointer = m_nTrackingPointer;
    data.m_pGauge = this;
    const BOOL bCancel = nMessage == QVTM_ON_GAUGE_CANCEL_TRACK;
    const LRESULT res =
        ::SendMessage(hTarget, nMessage, (WPARAM)GetID(), bCancel ? (LPARAM)0 : (LPARAM)&data);
    // A zero answer means not handled: dblValue stays as it was even if the receiver wrote a value
    // into the record.
    if (res == 0)
        return FALSE;
    // A cancel message carries no record, so there is no value to take back.
    if (!bCancel)
        dblValue = data.m_dblValue;
    return TRUE;
}

void CQVTPGaugeImpl::NotifyValueChanged()
{
    // Screen readers are told only while accessibility is switched on.
    if (!qvtpGlobalData.IsAccessibilityOn)
        return;
    qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_pWndOwner != NULL ? m_pWndOwner->GetSafeHwnd() : NULL,
                                  OBJID_CLIENT, CHILDID_SELF);
}

// Starts a drag of pointer 0 and returns TRUE if the press was used. Button 0 on an interactive
// gauge is required, and the point must yield a value.
BOOL CQVTPGaugeImpl::OnMouseDown(int nButton, const CQVTPPoint& pt)
{
    m_nTrackingPointer = -1;
    if (!m_bIsInteractiveMode || nButton != 0 || GetDataCount() == 0)
        return FALSE;
    // Set before the event is fired, since FireTrackEvent reports this index as the tracked
    // pointer.
    m_nTrackingPointer = 0;
    double dblValue = 0.0;
    if (!GetValueFromPoint(pt, dblValue, 0, TRUE))
    {
        m_nTrackingPointer = -1;
        return FALSE;
    }
    // A handled start leaves the value alone, but tracking stays on, so the following moves still
    // drive the pointer.
    if (FireTrackEvent(QVTM_ON_GAUGE_START_TRACK, dblValue, pt))
        return TRUE;
    SetValue(dblValue, 0, 0, TRUE);
    NotifyValueChanged();
    return TRUE;
}

void CQVTPGaugeImpl::OnMouseMove(const CQVTPPoint& pt)
{
    if (!m_bIsInteractiveMode || m_nTrackingPointer < 0)
        return;
    double dblValue = 0.0;
    if (!GetValueFromPoint(pt, dblValue, m_nTrackingPointer, FALSE))
        return;
    // The answer is ignored here because the event works through dblValue: a receiver can replace
    // it, for instance to snap 47.3 to 45. SetValue then still refuses a result outside the scale.
    FireTrackEvent(QVTM_ON_GAUGE_TRACK, dblValue, pt);
    SetValue(dblValue, 0, 0, TRUE);
    NotifyValueChanged();
}

void CQVTPGaugeImpl::OnMouseUp(int /*nButton*/, const CQVTPPoint& pt)
{
    if (!m_bIsInteractiveMode || m_nTrackingPointer < 0)
        return;
    double dblValue = 0.0;
    if (!GetValueFromPoint(pt, dblValue, m_nTrackingPointer, FALSE))
    {
        // When the release point yields no value, the drag ends without a finish event and the
        // last value stays.
        m_nTrackingPointer = -1;
        return;
    }
    FireTrackEvent(QVTM_ON_GAUGE_FINISH_TRACK, dblValue, pt);
    SetValue(dblValue, 0, 0, TRUE);
    // Cleared after the event, which still has to name the tracked pointer.
    m_nTrackingPointer = -1;
    NotifyValueChanged();
}

void CQVTPGaugeImpl::OnCancelMode()
{
    double dblValue = 0.0;
    // The value and point are placeholders: the cancel message is sent without a record. Nothing
    // here puts back the value from before the drag.
    FireTrackEvent(QVTM_ON_GAUGE_CANCEL_TRACK, dblValue, CQVTPPoint(-1.0, -1.0, 0.0));
    m_nTrackingPointer = -1;
}

// Moves pointer 0 by the step of scale 0 and returns TRUE only if the value changes, so a key
// pressed at the end of the scale is left to the caller.
BOOL CQVTPGaugeImpl::OnKeyboardDown(UINT nChar, BOOL /*bShift*/, BOOL /*bCtrl*/)
{
    const CQVTPGaugeScaleObject* pScale = GetScale(0);
    if (!m_bIsInteractiveMode || pScale == NULL || GetDataCount() == 0)
        return FALSE;
    const double v = GetValue(0);
    const double lo = std::min(pScale->m_dblStart, pScale->m_dblFinish);
    const double hi = std::max(pScale->m_dblStart, pScale->m_dblFinish);
    double dblValue = v;
    switch (nChar)
    {
    // Home and End follow the scale's direction, while the arrows follow the numbers: on a scale
    // from 100 to 0, Home goes to 100 and the left key still lowers the value.
    case VK_HOME: dblValue = pScale->m_dblStart; break;
    case VK_END: dblValue = pScale->m_dblFinish; break;
    case VK_LEFT:
    case VK_SUBTRACT: dblValue = std::max(v - pScale->m_dblStep, lo); break;
    case VK_RIGHT:
    // Clamped so that the last step reaches the end: with step 5 and maximum 100, 98 goes to 100,
    // whereas SetValue would refuse 103.
    case VK_ADD: dblValue = std::min(v + pScale->m_dblStep, hi); break;
    default: return FALSE;
    }
    if (dblValue == v)
        return FALSE;
    // A key press has no drag, so it reports a finish event alone, with (-1, -1) as its point; the
    // receiver can still replace the value.
    FireTrackEvent(QVTM_ON_GAUGE_FINISH_TRACK, dblValue, CQVTPPoint(-1.0, -1.0, 0.0));
    SetValue(dblValue, 0, 0, TRUE);
    NotifyValueChanged();
    return TRUE;
}

// ---- tooltip and screen readers ----------------------------------------------------------------

void CQVTPGaugeImpl::SetToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescr)
{
    // NULL and empty texts count the same. With both missing the record is dropped, so a NULL
    // m_pToolTip means that there is no tooltip.
    const BOOL bNone = (lpszToolTip == NULL || *lpszToolTip == 0) && (lpszDescr == NULL || *lpszDescr == 0);
    if (bNone)
    {
        m_pToolTip.reset();
        return;
    }
    if (m_pToolTip == NULL)
        m_pToolTip = std::make_unique<CToolTipTexts>();
    m_pToolTip->m_strToolTip = lpszToolTip != NULL ? lpszToolTip : L"";
    m_pToolTip->m_strDescription = lpszDescr != NULL ? lpszDescr : L"";
}

CString CQVTPGaugeImpl::GetToolTip() const { return m_pToolTip != NULL ? m_pToolTip->m_strToolTip : CString(); }

CString CQVTPGaugeImpl::GetToolTipDescription() const
{
    return m_pToolTip != NULL ? m_pToolTip->m_strDescription : CString();
}

BOOL CQVTPGaugeImpl::OnGetToolTip(const CQVTPPoint& /*pt*/, CString& strToolTip, CString& strDescr)
{
    // A description alone doesn't bring up a tooltip, although GetToolTipDescription still returns
    // it.
    if (m_pToolTip == NULL || m_pToolTip->m_strToolTip.IsEmpty())
        return FALSE;
    strToolTip = m_pToolTip->m_strToolTip;
    strDescr = m_pToolTip->m_strDescription;
    return TRUE;
}

// Answers for the gauge itself and gives S_FALSE for child elements. On S_OK the caller owns the
// returned string, as is usual for a BSTR output.
HRESULT CQVTPGaugeImpl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    // The tooltip text stands in for a gauge that was given no name.
    const CString strName = !m_strName.IsEmpty() ? m_strName : GetToolTip();
    if (strName.IsEmpty())
        return S_FALSE;
    *pszName = QVTPAcc::AllocText(strName);
    return *pszName != NULL ? S_OK : E_OUTOFMEMORY;
}
