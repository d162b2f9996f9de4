// Description records of gauges: the shared gauge fields with the COLORS block, and the
// static gauges (colour indicator, text indicator, switch, image, frame).
#include "QVTPTagManager.h"
#include "QVTPVisualInfo.h"

#include <algorithm>

namespace
{
typedef CQVTPTagManager TM;
typedef CQVTPVisualInfo VI;

LPCTSTR T(VI::TagIndex nTag) { return VI::s_Tags[nTag]; }

// Reads an integer that starts at 0 when absent, clamped to the range.
int ClampedInt(TM& tm, LPCTSTR lpszTag, int nMin, int nMax)
{
    int n = 0;
    tm.GetIntElement(lpszTag, n);
    return std::min(std::max(n, nMin), nMax);
}

CString PointToText(const CPoint& pt)
{
    CString str;
    str.Format(_T("%d, %d"), pt.x, pt.y);
    return str;
}
} // namespace

// ---- gauge ----------------------------------------------------------------------------------

CQVTPVisualInfo::XGaugeElement::XGaugeElement(const CString& strElementName, int nFrameSizeStart)
    : XElement(strElementName), m_nFrameSize(nFrameSizeStart), m_nPos(0), m_ptOffset(0, 0), m_bIsInteractive(FALSE),
      m_nFrameSizeStart(nFrameSizeStart)
{
}

BOOL CQVTPVisualInfo::XGaugeElement::Read(const CString& strText)
{
    TM tm(strText);
    CString strColors;
    if (tm.TakeElement(T(T_COLORS), strColors))
        ReadColors(strColors);
    tm.GetIntElement(T(T_FRAME_SIZE), m_nFrameSize);
    if (tm.GetIntElement(T(T_POS), m_nPos))
        m_nPos = std::min(std::max(m_nPos, 0), 4);
    tm.GetPointElement(T(T_OFFSET), m_ptOffset);
    tm.GetBoolElement(T(T_INTERACTIVE), m_bIsInteractive);
    tm.GetTextElement(T(T_TOOLTIP), m_strToolTip);
    tm.GetTextElement(T(T_DESCRIPTION), m_strDescription);
    return XElement::Read(tm.GetBuffer());
}

void CQVTPVisualInfo::XGaugeElement::Write(CString& strText)
{
    XElement::Write(strText);
    TM::AppendElement(strText, TM::PutIntElement(T(T_FRAME_SIZE), m_nFrameSize, m_nFrameSizeStart));
    TM::AppendElement(strText, TM::PutIntElement(T(T_POS), m_nPos, 0));
    if (m_ptOffset != CPoint(0, 0))
        TM::AppendElement(strText, TM::PutElement(T(T_OFFSET), PointToText(m_ptOffset), NULL));
    TM::AppendElement(strText, TM::PutBoolElement(T(T_INTERACTIVE), m_bIsInteractive, FALSE));
    TM::AppendElement(strText, TM::PutTextElement(T(T_TOOLTIP), m_strToolTip, CString()));
    TM::AppendElement(strText, TM::PutTextElement(T(T_DESCRIPTION), m_strDescription, CString()));
    CString strColors;
    WriteColors(strColors);
    TM::PutBlockElement(strText, T(T_COLORS), strColors);
}

// ---- static gauge ---------------------------------------------------------------------------

CQVTPVisualInfo::XStaticGaugeElement::XStaticGaugeElement(const CString& strElementName, DWORD dwDrawFlagsDefault)
    : XGaugeElement(strElementName), m_dblOpacity(1.0), m_dwDefaultDrawFlags(dwDrawFlagsDefault),
      m_dwDrawFlagsDefault(dwDrawFlagsDefault)
{
}

BOOL CQVTPVisualInfo::XStaticGaugeElement::Read(const CString& strText)
{
    TM tm(strText);
    // The colour block goes first: an OPACITY inside one of its brushes is not the gauge's.
    CString strColors;
    if (tm.TakeElement(T(T_COLORS), strColors))
        ReadColors(strColors);
    tm.GetBrushElement(T(T_BACK_BRUSH), m_brFill);
    tm.GetBrushElement(T(T_BACK_OUTLINE), m_brOutline);
    if (tm.GetDoubleElement(T(T_OPACITY), m_dblOpacity))
        m_dblOpacity = std::min(std::max(m_dblOpacity, 0.0), 1.0);
    UINT nFlags = m_dwDefaultDrawFlags;
    if (tm.GetUIntElement(T(T_DRAW_FLAGS), nFlags))
        m_dwDefaultDrawFlags = nFlags;
    return XGaugeElement::Read(tm.GetBuffer());
}

void CQVTPVisualInfo::XStaticGaugeElement::Write(CString& strText)
{
    XGaugeElement::Write(strText);
    TM::PutBrushElement(strText, T(T_BACK_BRUSH), m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_BACK_OUTLINE), m_brOutline, TRUE);
    TM::AppendElement(strText, TM::PutDoubleElement(T(T_OPACITY), m_dblOpacity, 1.0));
    TM::AppendElement(strText, TM::PutUIntElement(T(T_DRAW_FLAGS), m_dwDefaultDrawFlags, m_dwDrawFlagsDefault));
}

// ---- colour indicator -----------------------------------------------------------------------

CQVTPVisualInfo::XElementColor::XElementColor()
    : XStaticGaugeElement(s_Tags[T_ColorIndicator], 1), m_nStyle(0), m_bStretched(FALSE)
{
}

BOOL CQVTPVisualInfo::XElementColor::Read(const CString& strText)
{
    TM tm(strText);
    m_nStyle = ClampedInt(tm, T(T_STYLE), 0, 1);
    tm.GetBoolElement(T(T_STRETCHED), m_bStretched);
    return XStaticGaugeElement::Read(tm.GetBuffer());
}

void CQVTPVisualInfo::XElementColor::Write(CString& strText)
{
    XStaticGaugeElement::Write(strText);
    TM::AppendElement(strText, TM::PutIntElement(T(T_STYLE), m_nStyle, 0));
    TM::AppendElement(strText, TM::PutBoolElement(T(T_STRETCHED), m_bStretched, FALSE));
}

BOOL CQVTPVisualInfo::XElementColor::ReadColors(const CString& strText)
{
    TM tm(strText);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_Colors.m_brFill);
    tm.GetBrushElement(T(T_FILL_OUTLINE), m_Colors.m_brOutline);
    return TRUE;
}

void CQVTPVisualInfo::XElementColor::WriteColors(CString& strText)
{
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_Colors.m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_OUTLINE), m_Colors.m_brOutline, TRUE);
}

// ---- text indicator -------------------------------------------------------------------------

CQVTPVisualInfo::XElementText::XElementText()
    : XStaticGaugeElement(s_Tags[T_TextIndicator], 2), m_brText(CQVTPColor(0.0, 0.0, 0.0, 1.0))
{
}

BOOL CQVTPVisualInfo::XElementText::Read(const CString& strText)
{
    TM tm(strText);
    tm.GetTextElement(T(T_DATA_VALUE), m_strText);
    tm.GetTextFormatElement(T(T_TEXTFORMAT), m_fmtText);
    return XStaticGaugeElement::Read(tm.GetBuffer());
}

void CQVTPVisualInfo::XElementText::Write(CString& strText)
{
    XStaticGaugeElement::Write(strText);
    TM::AppendElement(strText, TM::PutTextElement(T(T_DATA_VALUE), m_strText, CString()));
    TM::PutTextFormatElement(strText, T(T_TEXTFORMAT), m_fmtText);
}

BOOL CQVTPVisualInfo::XElementText::ReadColors(const CString& strText)
{
    TM tm(strText);
    tm.GetBrushElement(T(T_TEXT_BRUSH), m_brText);
    return TRUE;
}

void CQVTPVisualInfo::XElementText::WriteColors(CString& strText)
{
    TM::PutBrushElement(strText, T(T_TEXT_BRUSH), m_brText, TRUE);
}

// ---- switch ---------------------------------------------------------------------------------

CQVTPVisualInfo::XElementSwitch::XElementSwitch()
    : XStaticGaugeElement(s_Tags[T_Switch], 1), m_nStyle(0), m_strLabelOff(_T("Off")), m_strLabelOn(_T("On")),
      m_bDrawLabel(FALSE), m_bValue(FALSE)
{
}

BOOL CQVTPVisualInfo::XElementSwitch::Read(const CString& strText)
{
    TM tm(strText);
    // The text format first: its own STYLE is not the switch's.
    tm.GetTextFormatElement(T(T_TEXTFORMAT), m_fmtLabel);
    m_nStyle = ClampedInt(tm, T(T_STYLE), 0, 5);
    tm.GetTextElement(T(T_LABEL_OFF), m_strLabelOff);
    tm.GetTextElement(T(T_LABEL_ON), m_strLabelOn);
    tm.GetBoolElement(T(T_DRAW_LABEL), m_bDrawLabel);
    tm.GetBoolElement(T(T_DATA_VALUE), m_bValue);
    return XStaticGaugeElement::Read(tm.GetBuffer());
}

void CQVTPVisualInfo::XElementSwitch::Write(CString& strText)
{
    XStaticGaugeElement::Write(strText);
    TM::AppendElement(strText, TM::PutIntElement(T(T_STYLE), m_nStyle, 0));
    TM::PutTextFormatElement(strText, T(T_TEXTFORMAT), m_fmtLabel);
    // An empty label is written as an empty element, so it reads back empty.
    TM::AppendElement(strText, TM::PutTextElement(T(T_LABEL_OFF), m_strLabelOff, _T("Off"), TRUE));
    TM::AppendElement(strText, TM::PutTextElement(T(T_LABEL_ON), m_strLabelOn, _T("On"), TRUE));
    TM::AppendElement(strText, TM::PutBoolElement(T(T_DRAW_LABEL), m_bDrawLabel, FALSE));
    TM::AppendElement(strText, TM::PutBoolElement(T(T_DATA_VALUE), m_bValue, FALSE));
}

BOOL CQVTPVisualInfo::XElementSwitch::ReadColors(const CString& strText)
{
    TM tm(strText);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_Colors.m_brFill);
    tm.GetBrushElement(T(T_FILL_OUTLINE), m_Colors.m_brFillOutline);
    tm.GetBrushElement(T(T_THUMB_BRUSH), m_Colors.m_brThumb);
    tm.GetBrushElement(T(T_THUMB_OUTLINE), m_Colors.m_brThumbOutline);
    tm.GetBrushElement(T(T_FILL_OFF_BRUSH), m_Colors.m_brFillOff);
    tm.GetBrushElement(T(T_FILL_ON_BRUSH), m_Colors.m_brFillOn);
    tm.GetBrushElement(T(T_LABEL_OFF_BRUSH), m_Colors.m_brLabelOff);
    tm.GetBrushElement(T(T_LABEL_ON_BRUSH), m_Colors.m_brLabelOn);
    tm.GetBrushElement(T(T_FOCUS_BRUSH), m_Colors.m_brFocus);
    return TRUE;
}

void CQVTPVisualInfo::XElementSwitch::WriteColors(CString& strText)
{
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_Colors.m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_OUTLINE), m_Colors.m_brFillOutline, TRUE);
    TM::PutBrushElement(strText, T(T_THUMB_BRUSH), m_Colors.m_brThumb, TRUE);
    TM::PutBrushElement(strText, T(T_THUMB_OUTLINE), m_Colors.m_brThumbOutline, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_OFF_BRUSH), m_Colors.m_brFillOff, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_ON_BRUSH), m_Colors.m_brFillOn, TRUE);
    TM::PutBrushElement(strText, T(T_LABEL_OFF_BRUSH), m_Colors.m_brLabelOff, TRUE);
    TM::PutBrushElement(strText, T(T_LABEL_ON_BRUSH), m_Colors.m_brLabelOn, TRUE);
    TM::PutBrushElement(strText, T(T_FOCUS_BRUSH), m_Colors.m_brFocus, TRUE);
}

// ---- image ----------------------------------------------------------------------------------

CQVTPVisualInfo::XElementImage::XElementImage()
    : XStaticGaugeElement(s_Tags[T_Image], 2), m_nAlignHorz(0), m_nAlignVert(0), m_bLockAspectRatio(TRUE)
{
}

BOOL CQVTPVisualInfo::XElementImage::Read(const CString& strText)
{
    TM tm(strText);
    CString strImage;
    if (tm.TakeElement(T(T_IMAGE), strImage))
        m_Image.Read(strImage);
    m_nAlignHorz = ClampedInt(tm, T(T_ALIGN_HORZ), 0, 3);
    m_nAlignVert = ClampedInt(tm, T(T_ALIGN_VERT), 0, 3);
    tm.GetBoolElement(T(T_ASPECT_RATIO), m_bLockAspectRatio);
    return XStaticGaugeElement::Read(tm.GetBuffer());
}

void CQVTPVisualInfo::XElementImage::Write(CString& strText)
{
    XStaticGaugeElement::Write(strText);
    CString strImage;
    m_Image.Write(strImage);
    TM::PutBlockElement(strText, T(T_IMAGE), strImage);
    TM::AppendElement(strText, TM::PutIntElement(T(T_ALIGN_HORZ), m_nAlignHorz, 0));
    TM::AppendElement(strText, TM::PutIntElement(T(T_ALIGN_VERT), m_nAlignVert, 0));
    TM::AppendElement(strText, TM::PutBoolElement(T(T_ASPECT_RATIO), m_bLockAspectRatio, TRUE));
}

// ---- frame ----------------------------------------------------------------------------------

CQVTPVisualInfo::XElementFrame::XElementFrame()
    : XStaticGaugeElement(s_Tags[T_Frame], 1), m_dblFrameWidth(1.0), m_dblCornerRadius(0.0)
{
}

BOOL CQVTPVisualInfo::XElementFrame::Read(const CString& strText)
{
    TM tm(strText);
    tm.GetStrokeStyleElement(T(T_STROKESTYLE), m_StrokeStyle);
    // The gauge writes its integer frame size before the frame writes its width ("%f").
    CString strSize;
    for (int i = 0; i < 2 && tm.TakeElement(T(T_FRAME_SIZE), strSize); i++)
    {
        if (strSize.Find(_T('.')) >= 0)
            TM::DoubleFromText(strSize, m_dblFrameWidth);
        else
            TM::IntFromText(strSize, m_nFrameSize);
    }
    tm.GetDoubleElement(T(T_RADIUS), m_dblCornerRadius);
    return XStaticGaugeElement::Read(tm.GetBuffer());
}

void CQVTPVisualInfo::XElementFrame::Write(CString& strText)
{
    XStaticGaugeElement::Write(strText);
    TM::PutStrokeStyleElement(strText, T(T_STROKESTYLE), m_StrokeStyle);
    TM::AppendElement(strText, TM::PutDoubleElement(T(T_FRAME_SIZE), m_dblFrameWidth, 1.0));
    TM::AppendElement(strText, TM::PutDoubleElement(T(T_RADIUS), m_dblCornerRadius, 0.0));
}
