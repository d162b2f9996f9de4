// Description records of gauges: the shared gauge fields with the COLORS block, and the
// static gauges (colour indicator, text indicator, switch, image, frame).
#include "QVTPTagManager.h"
#include "QVTPVisualInfo.h"
#include "QVTPVisualInfoSupport.h"

#include <algorithm>

namespace
{
typedef CQVTPTagManager TM;
typedef CQVTPVisualInfo VI;

// Reads an integer that starts at 0 when absent, clamped to the range.
int ClampedInt(TM& tm, LPCTSTR lpszTag, int nMin, int nMax)
{
    // Unlike a direct GetIntElement on a member, this replaces the old value even when the element
    // is missing. The ranges used here all start at 0, so a missing element gives 0; with a range
    // of 0 to 4, a stored 9 gives 4 and -3 gives 0.
    int n = 0;
    tm.GetIntElement(lpszTag, n);
    return std::min(std::max(n, nMin), nMax);
}

// A scale's label format is handed to the formatter with the tick's value, one double.
// Read from a file it is outside text, so it is taken only as literal text, "%%" and at
// most one conversion of that double: flags, a width and a precision of up to two digits
// each, an optional l, then f, e, E, g or G. Anything else ("%n", "%s", "*", a second conversion) would
// read or write through the value's bits.
bool IsOneNumberLabelFormat(const CString& strFormat)
{
    const int n = strFormat.GetLength();
    // Moves i past a run of digits and returns how many there were; 0 is a valid answer, since
    // both width and precision may be missing.
    auto digits = [&](int& i) {
        const int from = i;
        while (i < n && strFormat[i] >= L'0' && strFormat[i] <= L'9')
            i++;
        return i - from;
    };
    int conversions = 0;
    // At the end of a pass i stands on the last character of the conversion, and the loop's own
    // i++ steps past it. "%5.1f%%" passes: width 5, precision 1, letter f, then a literal percent
    // sign.
    for (int i = 0; i < n; i++)
    {
        if (strFormat[i] != L'%')
            continue;
        // The increment happens whether or not the test succeeds, so below this line i is on the
        // character after the percent sign. For a lone "%" at the end i equals n, and the last
        // check of the loop rejects it.
        if (++i < n && strFormat[i] == L'%')
            continue;
        // Flags may repeat and come in any order. Zero counts as a flag, so leading zeros are used
        // up here and not counted as width digits: "%005.1f" has a width of one digit.
        while (i < n && (strFormat[i] == L'-' || strFormat[i] == L'+' || strFormat[i] == L' ' ||
                         strFormat[i] == L'#' || strFormat[i] == L'0'))
            i++;
        // Two digits limit the width to 99, so "%100f" is rejected. The precision below has the
        // same limit, which bounds the length of a formatted label.
        if (digits(i) > 2)
            return false;
        if (i < n && strFormat[i] == L'.')
        {
            i++;
            if (digits(i) > 2)
                return false;
        }
        // One l is accepted. In "%llf" the second l is then tested as the conversion letter and
        // fails.
        if (i < n && strFormat[i] == L'l')
            i++;
        // wcschr also finds the terminating zero of its search string, so a zero character inside
        // the format needs its own test. The counter is raised last, only for a valid letter: "%f
        // %f" reaches 2 and fails, while "%d" fails on the letter because the argument is a
        // double.
        if (i >= n || wcschr(L"feEgG", strFormat[i]) == NULL || strFormat[i] == 0 || ++conversions > 1)
            return false;
    }
    // Text without any conversion, including an empty format, is accepted, so a scale that stores
    // no label format passes.
    return true;
}

// An integer element written whatever its value.
CString AlwaysInt(LPCTSTR lpszTag, int n)
{
    CString str;
    str.Format(_T("%d"), n);
    return TM::PutElement(lpszTag, str, NULL);
}

// Gives the "x, y" form that GetPointElement reads back for the gauge offset: (3, -7) becomes "3,
// -7".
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

// Last gauge-level step of the Read chain: derived gauges take their own elements first and pass
// the rest here. ReadColors is supplied by the concrete gauge, so a field it depends on must
// already be set when this method is called; the numeric indicator needs its style.
BOOL CQVTPVisualInfo::XGaugeElement::Read(CString strText)
{
    TM tm(std::move(strText));
    CString strColors;
    // Static gauges have already taken their COLORS block when they call this method, so this
    // branch serves the circular, linear and numeric gauges.
    if (tm.TakeElement(T(T_COLORS), strColors))
        ReadColors(strColors);
    GetBandWidth(tm, T(T_FRAME_SIZE), m_nFrameSize);
    // Clamped only when an element was read: a stored 9 becomes 4, and a missing one keeps the
    // current position.
    if (tm.GetIntElement(T(T_POS), m_nPos))
        m_nPos = std::min(std::max(m_nPos, 0), 4);
    tm.GetPointElement(T(T_OFFSET), m_ptOffset);
    tm.GetBoolElement(T(T_INTERACTIVE), m_bIsInteractive);
    GetBoundedText(tm, T(T_TOOLTIP), m_strToolTip);
    GetBoundedText(tm, T(T_DESCRIPTION), m_strDescription);
    return XElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XGaugeElement::Write(CString& strText)
{
    XElement::Write(strText);
    // Compared with the size given to the constructor rather than a fixed number, because gauge
    // kinds start with different frame sizes. A new record of the same kind starts with that size
    // again, so it can be left out.
    TM::AppendIntElement(strText, T(T_FRAME_SIZE), m_nFrameSize, m_nFrameSizeStart);
    TM::AppendIntElement(strText, T(T_POS), m_nPos, 0);
    if (m_ptOffset != CPoint(0, 0))
        TM::AppendElement(strText, T(T_OFFSET), PointToText(m_ptOffset), NULL);
    TM::AppendBoolElement(strText, T(T_INTERACTIVE), m_bIsInteractive, FALSE);
    TM::AppendTextElement(strText, T(T_TOOLTIP), m_strToolTip, CString());
    TM::AppendTextElement(strText, T(T_DESCRIPTION), m_strDescription, CString());
    // The colours get a block of their own because they share tag names with other parts of a
    // gauge, such as FILL_BRUSH in scales and pointers. WriteColors of the concrete gauge fills
    // it.
    TM::CBlock colors(strText, T(T_COLORS));
    WriteColors(strText);
    colors.Close();
}

// ---- static gauge ---------------------------------------------------------------------------

CQVTPVisualInfo::XStaticGaugeElement::XStaticGaugeElement(const CString& strElementName, DWORD dwDrawFlagsDefault)
    : XGaugeElement(strElementName), m_dblOpacity(1.0), m_dwDefaultDrawFlags(dwDrawFlagsDefault),
      m_dwDrawFlagsDefault(dwDrawFlagsDefault)
{
}

BOOL CQVTPVisualInfo::XStaticGaugeElement::Read(CString strText)
{
    TM tm(std::move(strText));
    // The colour block goes first: an OPACITY inside one of its brushes is not the gauge's.
    CString strColors;
    if (tm.TakeElement(T(T_COLORS), strColors))
        ReadColors(strColors);
    tm.GetBrushElement(T(T_BACK_BRUSH), m_brFill);
    tm.GetBrushElement(T(T_BACK_OUTLINE), m_brOutline);
    // Opacity is kept between 0 and 1: 1.7 becomes 1, and -0.2 becomes 0.
    if (tm.GetDoubleElement(T(T_OPACITY), m_dblOpacity))
        m_dblOpacity = std::min(std::max(m_dblOpacity, 0.0), 1.0);
    // The member is a DWORD, a different type from UINT, so the value passes through a local. It
    // starts with the current flags, and the member changes only when the element was read.
    UINT nFlags = m_dwDefaultDrawFlags;
    if (tm.GetUIntElement(T(T_DRAW_FLAGS), nFlags))
        m_dwDefaultDrawFlags = nFlags;
    // The COLORS block has been removed by now, so the base reader does not apply the same colours
    // a second time.
    return XGaugeElement::Read(tm.TakeRest());
}

// XGaugeElement::Write puts the COLORS block into the text before the fields below, so the reader
// must take that block out before it looks for OPACITY.
void CQVTPVisualInfo::XStaticGaugeElement::Write(CString& strText)
{
    XGaugeElement::Write(strText);
    TM::PutBrushElement(strText, T(T_BACK_BRUSH), m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_BACK_OUTLINE), m_brOutline, TRUE);
    TM::AppendDoubleElement(strText, T(T_OPACITY), m_dblOpacity, 1.0);
    // The flags are compared with the constructor argument of the concrete gauge, 1 for the colour
    // indicator and 2 for the text indicator. Changing that argument changes what an omitted
    // element means in stored descriptions.
    TM::AppendUIntElement(strText, T(T_DRAW_FLAGS), m_dwDefaultDrawFlags, m_dwDrawFlagsDefault);
}

// ---- colour indicator -----------------------------------------------------------------------

CQVTPVisualInfo::XElementColor::XElementColor()
    : XStaticGaugeElement(s_Tags[T_ColorIndicator], 1), m_nStyle(0), m_bStretched(FALSE)
{
}

// Takes the indicator's own two fields and leaves the rest to the static gauge reader, which calls
// back into ReadColors below.
BOOL CQVTPVisualInfo::XElementColor::Read(CString strText)
{
    TM tm(std::move(strText));
    m_nStyle = ClampedInt(tm, T(T_STYLE), 0, 1);
    tm.GetBoolElement(T(T_STRETCHED), m_bStretched);
    return XStaticGaugeElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementColor::Write(CString& strText)
{
    XStaticGaugeElement::Write(strText);
    TM::AppendIntElement(strText, T(T_STYLE), m_nStyle, 0);
    TM::AppendBoolElement(strText, T(T_STRETCHED), m_bStretched, FALSE);
}

// Receives only the inner text of the COLORS block, so FILL_BRUSH here cannot be confused with the
// same tag elsewhere in the gauge. The text is a const reference, so the tag manager works on a
// copy.
BOOL CQVTPVisualInfo::XElementColor::ReadColors(const CString& strText)
{
    TM tm(strText);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_Colors.m_brFill);
    tm.GetBrushElement(T(T_FILL_OUTLINE), m_Colors.m_brOutline);
    return TRUE;
}

// Must use the same tags as ReadColors; the enclosing COLORS element is opened and closed by
// XGaugeElement::Write.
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

BOOL CQVTPVisualInfo::XElementText::Read(CString strText)
{
    TM tm(std::move(strText));
    // DATA_VALUE holds text in this gauge, while the switch stores a boolean and the numeric
    // indicator a number under the same tag. The gauge kind has to be known before the element can
    // be understood.
    GetBoundedText(tm, T(T_DATA_VALUE), m_strText);
    tm.GetTextFormatElement(T(T_TEXTFORMAT), m_fmtText);
    return XStaticGaugeElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementText::Write(CString& strText)
{
    XStaticGaugeElement::Write(strText);
    // Empty text is left out, since it is also the default passed here.
    TM::AppendTextElement(strText, T(T_DATA_VALUE), m_strText, CString());
    TM::PutTextFormatElement(strText, T(T_TEXTFORMAT), m_fmtText);
}

// The text brush is this gauge's only colour. It starts as opaque black in the constructor and is
// replaced when the block holds a TEXT_BRUSH.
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

BOOL CQVTPVisualInfo::XElementSwitch::Read(CString strText)
{
    TM tm(std::move(strText));
    // The text format first: its own STYLE is not the switch's.
    tm.GetTextFormatElement(T(T_TEXTFORMAT), m_fmtLabel);
    m_nStyle = ClampedInt(tm, T(T_STYLE), 0, 5);
    // The labels start as "Off" and "On" in the constructor, so a description without these
    // elements shows those words, while an empty element gives an empty label.
    GetBoundedText(tm, T(T_LABEL_OFF), m_strLabelOff);
    GetBoundedText(tm, T(T_LABEL_ON), m_strLabelOn);
    tm.GetBoolElement(T(T_DRAW_LABEL), m_bDrawLabel);
    tm.GetBoolElement(T(T_DATA_VALUE), m_bValue);
    return XStaticGaugeElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementSwitch::Write(CString& strText)
{
    XStaticGaugeElement::Write(strText);
    TM::AppendIntElement(strText, T(T_STYLE), m_nStyle, 0);
    TM::PutTextFormatElement(strText, T(T_TEXTFORMAT), m_fmtLabel);
    // An empty label is written as an empty element, so it reads back empty.
    TM::AppendTextElement(strText, T(T_LABEL_OFF), m_strLabelOff, _T("Off"), TRUE);
    // The default text must match the constructor, because a label equal to it is not written.
    TM::AppendTextElement(strText, T(T_LABEL_ON), m_strLabelOn, _T("On"), TRUE);
    TM::AppendBoolElement(strText, T(T_DRAW_LABEL), m_bDrawLabel, FALSE);
    TM::AppendBoolElement(strText, T(T_DATA_VALUE), m_bValue, FALSE);
}

// The nine brushes have tags of their own, so their order does not matter here. Any brush added
// must also be added to WriteColors, or it would be lost when the description is saved.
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

// Same layout as the diagram image: the picture block is cut out first and parsed by the image
// record, then the alignment and aspect ratio are read from what is left.
BOOL CQVTPVisualInfo::XElementImage::Read(CString strText)
{
    TM tm(std::move(strText));
    CString strImage;
    if (tm.TakeElement(T(T_IMAGE), strImage))
        m_Image.Read(std::move(strImage));
    // Both alignments accept 0 to 3, and a missing or negative one becomes 0. The writer leaves
    // out 0, so the two agree.
    m_nAlignHorz = ClampedInt(tm, T(T_ALIGN_HORZ), 0, 3);
    m_nAlignVert = ClampedInt(tm, T(T_ALIGN_VERT), 0, 3);
    tm.GetBoolElement(T(T_ASPECT_RATIO), m_bLockAspectRatio);
    return XStaticGaugeElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementImage::Write(CString& strText)
{
    XStaticGaugeElement::Write(strText);
    CString strImage;
    m_Image.Write(strImage);
    TM::PutBlockElement(strText, T(T_IMAGE), strImage);
    TM::AppendIntElement(strText, T(T_ALIGN_HORZ), m_nAlignHorz, 0);
    TM::AppendIntElement(strText, T(T_ALIGN_VERT), m_nAlignVert, 0);
    TM::AppendBoolElement(strText, T(T_ASPECT_RATIO), m_bLockAspectRatio, TRUE);
}

// ---- frame ----------------------------------------------------------------------------------

CQVTPVisualInfo::XElementFrame::XElementFrame()
    : XStaticGaugeElement(s_Tags[T_Frame], 1), m_dblFrameWidth(1.0), m_dblCornerRadius(0.0)
{
}

// Handles a tag that has two meanings. FRAME_SIZE can hold the integer band size of the gauge base
// or the floating width of the frame, and both may be present.
BOOL CQVTPVisualInfo::XElementFrame::Read(CString strText)
{
    TM tm(std::move(strText));
    tm.GetStrokeStyleElement(T(T_STROKESTYLE), m_StrokeStyle);
    // The gauge writes its integer frame size before the frame writes its width ("%f", or
    // "inf" or "nan").
    CString strSize;
    // Both elements are removed here, before the base reader runs; otherwise its own FRAME_SIZE
    // lookup could pick up the floating width. Either may be missing, because each is left out at
    // its default value.
    for (int i = 0; i < 2 && tm.TakeElement(T(T_FRAME_SIZE), strSize); i++)
    {
        // The form of the text tells the two apart: "3" has none of these characters and is the
        // integer size, "2.500000" has a point and is the width. This works in either order.
        if (strSize.FindOneOf(_T(".iInN")) >= 0)
            TM::DoubleFromText(strSize, m_dblFrameWidth);
        else if (TM::IntFromText(strSize, m_nFrameSize))
            m_nFrameSize = std::min(std::max(m_nFrameSize, 0), (int)MaxBandWidth);
    }
    tm.GetDoubleElement(T(T_RADIUS), m_dblCornerRadius);
    return XStaticGaugeElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementFrame::Write(CString& strText)
{
    XStaticGaugeElement::Write(strText);
    TM::PutStrokeStyleElement(strText, T(T_STROKESTYLE), m_StrokeStyle);
    // Appends the second FRAME_SIZE after the integer one from the base. It has to keep its
    // decimal point, because Read recognises the width by it.
    TM::AppendDoubleElement(strText, T(T_FRAME_SIZE), m_dblFrameWidth, 1.0);
    TM::AppendDoubleElement(strText, T(T_RADIUS), m_dblCornerRadius, 0.0);
}

// ---- scales -----------------------------------------------------------------------------------

CQVTPVisualInfo::XGaugeScale::XGaugeScale()
    : m_dblStart(0.0), m_dblFinish(100.0), m_dblStep(5.0), m_dblOffsetFromFrame(5.0), m_dblMajorTickMarkStep(2.0),
      m_dblMinorTickMarkSize(5.0), m_dblMajorTickMarkSize(10.0), m_nMinorTickMarkStyle(0), m_nMajorTickMarkStyle(0),
      m_nMinorTickMarkPosition(0)
{
}

// Ends the Read chain of a scale: there is no base record below it. FALSE tells ReadLists to
// delete the scale and go on with the next one.
BOOL CQVTPVisualInfo::XGaugeScale::Read(CString strText)
{
    TM tm(std::move(strText));
    tm.GetDoubleElement(T(T_START), m_dblStart);
    tm.GetDoubleElement(T(T_FINISH), m_dblFinish);
    tm.GetDoubleElement(T(T_STEP), m_dblStep);
    tm.GetDoubleElement(T(T_OFFSET_FRAME), m_dblOffsetFromFrame);
    GetBoundedText(tm, T(T_LABEL_FORMAT), m_strLabelFormat);
    // Checked before the remaining fields are read. On failure the start, finish, step and offset
    // may already be set, so the object must not be used.
    if (!IsOneNumberLabelFormat(m_strLabelFormat))
        return FALSE; // a damaged scale: the gauge is read without it
    tm.GetDoubleElement(T(T_MAJOR_TICKMARK_STEP), m_dblMajorTickMarkStep);
    tm.GetDoubleElement(T(T_MINOR_TICKMARK_SIZE), m_dblMinorTickMarkSize);
    tm.GetDoubleElement(T(T_MAJOR_TICKMARK_SIZE), m_dblMajorTickMarkSize);
    // Tick mark styles accept 0 to 4 and the position 0 to 2. Missing elements give 0, the value
    // the constructor sets and Write leaves out.
    m_nMinorTickMarkStyle = ClampedInt(tm, T(T_MINOR_TICKMARK_STYLE), 0, 4);
    m_nMajorTickMarkStyle = ClampedInt(tm, T(T_MAJOR_TICKMARK_STYLE), 0, 4);
    m_nMinorTickMarkPosition = ClampedInt(tm, T(T_MINOR_TICKMARK_POSITION), 0, 2);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
    tm.GetBrushElement(T(T_FILL_OUTLINE), m_brOutline);
    tm.GetBrushElement(T(T_TEXT_BRUSH), m_brText);
    tm.GetBrushElement(T(T_TICKMARK_MINOR_BRUSH), m_brTickMarkMinor);
    tm.GetBrushElement(T(T_TICKMARK_MINOR_OUTLINE_BRUSH), m_brTickMarkMinorOutline);
    tm.GetBrushElement(T(T_TICKMARK_MAJOR_BRUSH), m_brTickMarkMajor);
    tm.GetBrushElement(T(T_TICKMARK_MAJOR_OUTLINE_BRUSH), m_brTickMarkMajorOutline);
    return TRUE;
}

void CQVTPVisualInfo::XGaugeScale::Write(CString& strText)
{
    // The last arguments repeat the constructor's values: a scale from 0 to 100 with step 5 writes
    // no START, FINISH or STEP. If a default changes in one place only, stored scales without the
    // element change their meaning.
    TM::AppendDoubleElement(strText, T(T_START), m_dblStart, 0.0);
    TM::AppendDoubleElement(strText, T(T_FINISH), m_dblFinish, 100.0);
    TM::AppendDoubleElement(strText, T(T_STEP), m_dblStep, 5.0);
    TM::AppendDoubleElement(strText, T(T_OFFSET_FRAME), m_dblOffsetFromFrame, 5.0);
    TM::AppendTextElement(strText, T(T_LABEL_FORMAT), m_strLabelFormat, CString());
    TM::AppendDoubleElement(strText, T(T_MAJOR_TICKMARK_STEP), m_dblMajorTickMarkStep, 2.0);
    TM::AppendDoubleElement(strText, T(T_MINOR_TICKMARK_SIZE), m_dblMinorTickMarkSize, 5.0);
    TM::AppendDoubleElement(strText, T(T_MAJOR_TICKMARK_SIZE), m_dblMajorTickMarkSize, 10.0);
    TM::AppendIntElement(strText, T(T_MINOR_TICKMARK_STYLE), m_nMinorTickMarkStyle, 0);
    TM::AppendIntElement(strText, T(T_MAJOR_TICKMARK_STYLE), m_nMajorTickMarkStyle, 0);
    TM::AppendIntElement(strText, T(T_MINOR_TICKMARK_POSITION), m_nMinorTickMarkPosition, 0);
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_OUTLINE), m_brOutline, TRUE);
    TM::PutBrushElement(strText, T(T_TEXT_BRUSH), m_brText, TRUE);
    TM::PutBrushElement(strText, T(T_TICKMARK_MINOR_BRUSH), m_brTickMarkMinor, TRUE);
    TM::PutBrushElement(strText, T(T_TICKMARK_MINOR_OUTLINE_BRUSH), m_brTickMarkMinorOutline, TRUE);
    TM::PutBrushElement(strText, T(T_TICKMARK_MAJOR_BRUSH), m_brTickMarkMajor, TRUE);
    TM::PutBrushElement(strText, T(T_TICKMARK_MAJOR_OUTLINE_BRUSH), m_brTickMarkMajorOutline, TRUE);
}

CQVTPVisualInfo::XCircularScale::XCircularScale()
    : m_dblStartAngle(225.0), m_dblFinishAngle(-45.0), m_bRotateLabels(FALSE), m_bIsClosed(FALSE),
      m_bDrawLastTickMark(TRUE), m_bAnimationThroughStart(TRUE)
{
}

BOOL CQVTPVisualInfo::XCircularScale::Read(CString strText)
{
    TM tm(std::move(strText));
    // Has to be read first, because it selects the default angles and decides whether the two
    // flags in the block below are read.
    tm.GetBoolElement(T(T_CLOSED), m_bIsClosed);
    if (m_bIsClosed)
    {
        // A closed scale covers the full circle, from 90 down to -270, which is 360 degrees. An
        // open one keeps the constructor's 225 to -45, a sweep of 270 degrees.
        m_dblStartAngle = 90.0;
        m_dblFinishAngle = -270.0;
        tm.GetBoolElement(T(T_DRAW_LAST_TICKMARK), m_bDrawLastTickMark);
        tm.GetBoolElement(T(T_ANIMATION_THROUGH_START), m_bAnimationThroughStart);
    }
    // Explicit angles come after the defaults so that they override them; the reverse order would
    // lose a stored angle of a closed scale.
    tm.GetDoubleElement(T(T_START_ANGLE), m_dblStartAngle);
    tm.GetDoubleElement(T(T_FINISH_ANGLE), m_dblFinishAngle);
    tm.GetBoolElement(T(T_ROTATE_LABELS), m_bRotateLabels);
    return XGaugeScale::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XCircularScale::Write(CString& strText)
{
    XGaugeScale::Write(strText);
    TM::AppendBoolElement(strText, T(T_CLOSED), m_bIsClosed, FALSE);
    if (m_bIsClosed)
    {
        // Compared with 90, the start Read assumes once it has seen CLOSED. A closed scale that
        // starts at 225 must therefore be written, although the same angle is omitted for an open
        // scale.
        TM::AppendDoubleElement(strText, T(T_START_ANGLE), m_dblStartAngle, 90.0);
        TM::AppendBoolElement(strText, T(T_DRAW_LAST_TICKMARK), m_bDrawLastTickMark, TRUE);
        TM::AppendBoolElement(strText, T(T_ANIMATION_THROUGH_START), m_bAnimationThroughStart, TRUE);
    }
    else
    {
        TM::AppendDoubleElement(strText, T(T_START_ANGLE), m_dblStartAngle, 225.0);
        TM::AppendDoubleElement(strText, T(T_FINISH_ANGLE), m_dblFinishAngle, -45.0);
    }
    TM::AppendBoolElement(strText, T(T_ROTATE_LABELS), m_bRotateLabels, FALSE);
}

// ---- pointers ---------------------------------------------------------------------------------

namespace
{
// Limits a pointer size to the range 0 to 1: 1.4 gives 1, -0.3 gives 0 and 0.75 stays as it is.
double UnitFraction(double dbl)
{
    return std::min(std::max(dbl, 0.0), 1.0);
}
} // namespace

// Reads what the pointer kinds share: the number of the scale they belong to and their two
// brushes. The rest goes on to XData.
BOOL CQVTPVisualInfo::XGaugeData::Read(CString strText)
{
    TM tm(std::move(strText));
    tm.GetIntElement(T(T_SCALE_ID), m_nScale);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
    tm.GetBrushElement(T(T_FILL_OUTLINE), m_brOutline);
    return XData::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XGaugeData::Write(CString& strText)
{
    XData::Write(strText);
    // The scale number is written even when it is 0, so a pointer's link to its scale is explicit
    // in the text and does not depend on a default.
    TM::AppendElement(strText, AlwaysInt(T(T_SCALE_ID), m_nScale));
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_OUTLINE), m_brOutline, TRUE);
}

CQVTPVisualInfo::XCircularPointer::XCircularPointer()
    : XGaugeData(s_Tags[T_PointerCircular]), m_dblSize(0.0), m_dblWidth(0.0), m_bExtraLen(FALSE), m_nStyle(0)
{
}

BOOL CQVTPVisualInfo::XCircularPointer::Read(CString strText)
{
    TM tm(std::move(strText));
    // The clamp runs only after a successful read; a missing SIZE keeps the 0 from the
    // constructor.
    if (tm.GetDoubleElement(T(T_SIZE), m_dblSize))
        m_dblSize = UnitFraction(m_dblSize);
    tm.GetDoubleElement(T(T_WIDTH), m_dblWidth);
    tm.GetBoolElement(T(T_EXTRALEN), m_bExtraLen);
    // This pointer has styles 0 to 7; the knob and linear pointers use the same STYLE tag with
    // smaller ranges.
    m_nStyle = ClampedInt(tm, T(T_STYLE), 0, 7);
    return XGaugeData::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XCircularPointer::Write(CString& strText)
{
    XGaugeData::Write(strText);
    // Limited again on output, because code may have set the member without going through Read. A
    // size of 1.4 is written as 1, and -0.2 becomes 0 and is left out.
    TM::AppendDoubleElement(strText, T(T_SIZE), UnitFraction(m_dblSize), 0.0);
    TM::AppendDoubleElement(strText, T(T_WIDTH), m_dblWidth, 0.0);
    TM::AppendBoolElement(strText, T(T_EXTRALEN), m_bExtraLen, FALSE);
    TM::AppendIntElement(strText, T(T_STYLE), m_nStyle, 0);
}

CQVTPVisualInfo::XKnobPointer::XKnobPointer()
    : XGaugeData(s_Tags[T_PointerKnob]), m_dblOffsetFromCenter(0.0), m_dblWidth(0.0), m_nStyle(0)
{
}

// The offset and the width are taken as stored; of the knob pointer's own fields only the style is
// limited, to 0 to 2.
BOOL CQVTPVisualInfo::XKnobPointer::Read(CString strText)
{
    TM tm(std::move(strText));
    tm.GetDoubleElement(T(T_OFFSET_CENTER), m_dblOffsetFromCenter);
    tm.GetDoubleElement(T(T_WIDTH), m_dblWidth);
    m_nStyle = ClampedInt(tm, T(T_STYLE), 0, 2);
    return XGaugeData::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XKnobPointer::Write(CString& strText)
{
    XGaugeData::Write(strText);
    TM::AppendDoubleElement(strText, T(T_OFFSET_CENTER), m_dblOffsetFromCenter, 0.0);
    TM::AppendDoubleElement(strText, T(T_WIDTH), m_dblWidth, 0.0);
    TM::AppendIntElement(strText, T(T_STYLE), m_nStyle, 0);
}

CQVTPVisualInfo::XLinearPointer::XLinearPointer()
    : XGaugeData(s_Tags[T_PointerLinear]), m_dblSize(0.0), m_dblWidth(0.0), m_nStyle(0), m_nPosition(0)
{
}

// Like the circular pointer, the size is a fraction from 0 to 1. The linear pointer adds a
// position with three values, 0 to 2, and has no EXTRALEN flag.
BOOL CQVTPVisualInfo::XLinearPointer::Read(CString strText)
{
    TM tm(std::move(strText));
    if (tm.GetDoubleElement(T(T_SIZE), m_dblSize))
        m_dblSize = UnitFraction(m_dblSize);
    tm.GetDoubleElement(T(T_WIDTH), m_dblWidth);
    m_nStyle = ClampedInt(tm, T(T_STYLE), 0, 4);
    m_nPosition = ClampedInt(tm, T(T_POSITION), 0, 2);
    return XGaugeData::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XLinearPointer::Write(CString& strText)
{
    XGaugeData::Write(strText);
    // The clamp comes before the comparison with the default, so a negative size counts as 0 and
    // is not written.
    TM::AppendDoubleElement(strText, T(T_SIZE), UnitFraction(m_dblSize), 0.0);
    TM::AppendDoubleElement(strText, T(T_WIDTH), m_dblWidth, 0.0);
    TM::AppendIntElement(strText, T(T_STYLE), m_nStyle, 0);
    TM::AppendIntElement(strText, T(T_POSITION), m_nPosition, 0);
}

// ---- coloured ranges --------------------------------------------------------------------------

CQVTPVisualInfo::XGaugeColoredRange::XGaugeColoredRange()
    : m_nScale(0), m_dblStartValue(0.0), m_dblFinishValue(0.0), m_dblStartWidth(0.0), m_dblFinishWidth(0.0),
      m_dblOffsetFromFrame(0.0)
{
}

// A range has no base record to pass text to and has no failing case: missing elements keep their
// starting values and the answer is TRUE.
BOOL CQVTPVisualInfo::XGaugeColoredRange::Read(CString strText)
{
    TM tm(std::move(strText));
    tm.GetIntElement(T(T_SCALE_ID), m_nScale);
    tm.GetDoubleElement(T(T_START_VALUE), m_dblStartValue);
    tm.GetDoubleElement(T(T_FINISH_VALUE), m_dblFinishValue);
    tm.GetDoubleElement(T(T_START_WIDTH), m_dblStartWidth);
    tm.GetDoubleElement(T(T_FINISH_WIDTH), m_dblFinishWidth);
    tm.GetDoubleElement(T(T_OFFSET_FRAME), m_dblOffsetFromFrame);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
    tm.GetBrushElement(T(T_FILL_OUTLINE), m_brOutline);
    tm.GetBrushElement(T(T_TICKMARK_BRUSH), m_brTickMarkFill);
    tm.GetBrushElement(T(T_TICKMARK_OUTLINE), m_brTickMarkOutline);
    tm.GetBrushElement(T(T_TEXT_BRUSH), m_brTextLabel);
    return TRUE;
}

void CQVTPVisualInfo::XGaugeColoredRange::Write(CString& strText)
{
    // Written even for scale 0, as with the pointers, although 0 is also the starting value.
    TM::AppendElement(strText, AlwaysInt(T(T_SCALE_ID), m_nScale));
    TM::AppendDoubleElement(strText, T(T_START_VALUE), m_dblStartValue, 0.0);
    TM::AppendDoubleElement(strText, T(T_FINISH_VALUE), m_dblFinishValue, 0.0);
    TM::AppendDoubleElement(strText, T(T_START_WIDTH), m_dblStartWidth, 0.0);
    TM::AppendDoubleElement(strText, T(T_FINISH_WIDTH), m_dblFinishWidth, 0.0);
    TM::AppendDoubleElement(strText, T(T_OFFSET_FRAME), m_dblOffsetFromFrame, 0.0);
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_OUTLINE), m_brOutline, TRUE);
    TM::PutBrushElement(strText, T(T_TICKMARK_BRUSH), m_brTickMarkFill, TRUE);
    TM::PutBrushElement(strText, T(T_TICKMARK_OUTLINE), m_brTickMarkOutline, TRUE);
    TM::PutBrushElement(strText, T(T_TEXT_BRUSH), m_brTextLabel, TRUE);
}

// ---- circular and linear gauges ---------------------------------------------------------------

CQVTPVisualInfo::XScaledGaugeElement::~XScaledGaugeElement()
{
    // The three lists own their entries. ReadLists stores heap objects in them, and an object it
    // rejects is deleted there and never enters a list.
    for (INT_PTR i = 0; i < m_arScales.GetSize(); i++)
        delete m_arScales[i];
    for (INT_PTR i = 0; i < m_arPointers.GetSize(); i++)
        delete m_arPointers[i];
    for (INT_PTR i = 0; i < m_arRanges.GetSize(); i++)
        delete m_arRanges[i];
}

// Takes the scales, pointers and ranges out of the caller's tag manager. The manager is passed by
// reference so that these blocks are gone when the caller looks up its own fields; otherwise a tag
// inside a scale could be found as the gauge's. bCircular selects the scale and range classes,
// lpszPointerName the one pointer kind that is accepted.
void CQVTPVisualInfo::XScaledGaugeElement::ReadLists(CQVTPTagManager& tm, BOOL bCircular, LPCTSTR lpszPointerName)
{
    CString strList, strItem;
    if (tm.TakeElement(T(T_SCALES), strList))
    {
        TM tmList(std::move(strList));
        while (tmList.TakeElement(T(T_SCALE), strItem))
        {
            // Counts stored scales only, so rejected ones do not use up the limit. When it is
            // reached the rest of this list is ignored, but pointers and ranges are still read.
            if (m_arScales.GetSize() >= MaxListItems)
            {
                MarkDescriptionDamaged();
                break;
            }
            // The cast gives the conditional operator a common type, since the two classes are
            // siblings. The object is used through the base pointer from here on.
            XGaugeScale* pScale = bCircular ? static_cast<XGaugeScale*>(new XCircularScale) : new XLinearScale;
            // strItem is moved from here, and the next TakeElement gives it new contents before it
            // is used again. A scale with an unacceptable label format ends in the delete branch.
            if (pScale->Read(std::move(strItem)))
                m_arScales.Add(pScale);
            else
                delete pScale;
        }
    }
    if (tm.TakeElement(T(T_POINTERS), strList))
    {
        TM tmList(std::move(strList));
        while (tmList.TakeElement(T(T_POINTER), strItem))
        {
            if (m_arPointers.GetSize() >= MaxListItems)
            {
                MarkDescriptionDamaged();
                break;
            }
            // Unlike scales and ranges, a pointer is created from its stored text, so the kind of
            // record is known only afterwards.
            XData* pData = CreateDataFromBuffer(std::move(strItem));
            if (pData == NULL)
                continue;
            // The name check is what makes the static_cast below valid: the function can also
            // return records that are not gauge data, such as diagram text. A linear pointer
            // inside a circular gauge is deleted here.
            if (pData->GetName() == lpszPointerName)
                m_arPointers.Add(static_cast<XGaugeData*>(pData));
            else
                delete pData;
        }
    }
    if (tm.TakeElement(T(T_RANGES), strList))
    {
        TM tmList(std::move(strList));
        while (tmList.TakeElement(T(T_RANGE), strItem))
        {
            if (m_arRanges.GetSize() >= MaxListItems)
            {
                MarkDescriptionDamaged();
                break;
            }
            // Chosen by gauge kind like the scales, with the same need for a cast.
            XGaugeColoredRange* pRange =
                bCircular ? static_cast<XGaugeColoredRange*>(new XCircularColoredRange) : new XLinearColoredRange;
            if (pRange->Read(std::move(strItem)))
                m_arRanges.Add(pRange);
            else
                delete pRange;
        }
    }
}

// Writes the three blocks that ReadLists takes apart. Each has its own scope, so one block object
// is finished before the next list begins.
void CQVTPVisualInfo::XScaledGaugeElement::WriteLists(CString& strText)
{
    {
        TM::CBlock list(strText, T(T_SCALES));
        for (INT_PTR i = 0; i < m_arScales.GetSize(); i++)
        {
            TM::CBlock item(strText, T(T_SCALE));
            // Called through the base pointer, so a circular scale adds its angles after the
            // common scale fields.
            m_arScales[i]->Write(strText);
            item.Close();
        }
        list.Close();
    }
    {
        TM::CBlock list(strText, T(T_POINTERS));
        for (INT_PTR i = 0; i < m_arPointers.GetSize(); i++)
        {
            TM::CBlock item(strText, T(T_POINTER));
            m_arPointers[i]->Write(strText);
            item.Close();
        }
        list.Close();
    }
    {
        TM::CBlock list(strText, T(T_RANGES));
        for (INT_PTR i = 0; i < m_arRanges.GetSize(); i++)
        {
            TM::CBlock item(strText, T(T_RANGE));
            m_arRanges[i]->Write(strText);
            item.Close();
        }
        list.Close();
    }
}

namespace
{
// How deep sub-gauges are being read on this thread: outside input may nest them without end.
thread_local int t_nSubGaugeDepth = 0;
// Set when a read on this thread dropped sub-gauges nested too deep; every gauge above answers
// FALSE.
thread_local bool t_bSubGaugesDropped = false;

// Counts one level of sub-gauges for as long as the object lives. The destructor lowers the
// counter on every way out, including an exception; a copy would lower it twice, so copying is
// disabled.
struct SubGaugeLevel
{
    SubGaugeLevel() { ++t_nSubGaugeDepth; }
    ~SubGaugeLevel() { --t_nSubGaugeDepth; }
    SubGaugeLevel(const SubGaugeLevel&) = delete;
    SubGaugeLevel& operator=(const SubGaugeLevel&) = delete;
};
} // namespace

CQVTPVisualInfo::XElementCircular::XElementCircular(const CString& strElementName)
    : XScaledGaugeElement(strElementName), m_Colors(0), m_dblCapSize(15.0), m_bShapeByTicksArea(FALSE)
{
}

CQVTPVisualInfo::XElementCircular::~XElementCircular()
{
    // Sub-gauges are owned, and deleting one that is itself circular releases its own sub-gauges
    // in turn. The base destructor then frees the scales, pointers and ranges.
    for (INT_PTR i = 0; i < m_arSubElements.GetSize(); i++)
        delete m_arSubElements[i];
}

// Reads a circular gauge or a knob, recursively when its sub-gauges are circular themselves.
// Sub-gauges come first, then the lists, the own fields and the base. FALSE can mean that the base
// failed or that sub-gauges were dropped; in the second case the gauge is still filled.
BOOL CQVTPVisualInfo::XElementCircular::Read(CString strText)
{
    const BOOL bKnob = GetElementName() == s_Tags[T_Knob];
    // Only the outermost gauge clears the flag. If a nested read cleared it, a drop found earlier
    // in the same description would be forgotten.
    if (t_nSubGaugeDepth == 0)
        t_bSubGaugesDropped = false;
    TM tm(std::move(strText));
    CString strElements;
    // The block may contain sub-gauges with ELEMENTS blocks of their own, so the tag can occur
    // inside itself; the lists, which do not nest this way, use plain TakeElement.
    if (TakeWholeElement(tm, T(T_ELEMENTS), strElements))
    {
        SubGaugeLevel level;
        // The direct sub-gauges of the outermost gauge are level 1 and theirs are level 2. Levels
        // up to MaxNesting are read, and the block at MaxNesting + 1 is dropped without being
        // parsed.
        if (t_nSubGaugeDepth > MaxNesting)
        {
            t_bSubGaugesDropped = true;  // deeper sub-gauges are dropped, the gauge itself is kept
            MarkDescriptionDamaged();
        }
        else
        {
            TM tmElements(std::move(strElements));
            CString strElement;
            while (TakeWholeElement(tmElements, T(T_ELEMENT), strElement))
            {
                if (m_arSubElements.GetSize() >= MaxListItems)
                {
                    MarkDescriptionDamaged();
                    break;
                }
                CString strName;
                // The name is only looked at, not removed, because the whole element text is
                // passed to the new sub-gauge below.
                TM::PeekElement(strElement, CQVTPBaseInfo::s_szTag_ElementName, strName);
                // Without a name there is no way to choose a class, so the entry is skipped, as is
                // one whose name the factory does not know.
                if (strName.IsEmpty())
                    continue;
                XElement* pSub = CreateGaugeElementFromName(strName);
                if (pSub == NULL)
                    continue;
                // The answer is ignored on purpose of the flow: a sub-gauge that was read only in
                // part is kept, and a drop further down reaches the outer gauges through
                // t_bSubGaugesDropped.
                pSub->Read(std::move(strElement));
                // The cast relies on the factory creating nothing but gauge elements; there is no
                // check at this point.
                m_arSubElements.Add(static_cast<XGaugeElement*>(pSub));
            }
        }
    }
    // Must follow the removal of ELEMENTS, or the SCALES, POINTERS or RANGES of a sub-gauge could
    // be taken for this gauge's. A knob accepts only knob pointers, any other circular gauge only
    // circular ones.
    ReadLists(tm, TRUE, bKnob ? s_Tags[T_PointerKnob] : s_Tags[T_PointerCircular]);
    tm.GetDoubleElement(T(T_CAP_SIZE), m_dblCapSize);
    tm.GetBoolElement(T(T_SHAPE_AREA), m_bShapeByTicksArea);
    tm.GetTextFormatElement(T(T_TEXTFORMAT), m_fmtText);
    // The base is read before the flag is tested, so the gauge gets its frame, texts and colours
    // even when the answer is FALSE.
    const BOOL bRead = XGaugeElement::Read(tm.TakeRest());
    return bRead && !t_bSubGaugesDropped;
}

void CQVTPVisualInfo::XElementCircular::Write(CString& strText)
{
    XGaugeElement::Write(strText);
    WriteLists(strText);
    TM::AppendDoubleElement(strText, T(T_CAP_SIZE), m_dblCapSize, 15.0);
    TM::AppendBoolElement(strText, T(T_SHAPE_AREA), m_bShapeByTicksArea, FALSE);
    TM::PutTextFormatElement(strText, T(T_TEXTFORMAT), m_fmtText);
    // Sub-gauges come last and write into the same text; a circular one repeats this method inside
    // its ELEMENT block.
    TM::CBlock list(strText, T(T_ELEMENTS));
    for (INT_PTR i = 0; i < m_arSubElements.GetSize(); i++)
    {
        TM::CBlock item(strText, T(T_ELEMENT));
        m_arSubElements[i]->Write(strText);
        item.Close();
    }
    list.Close();
}

// Called from XGaugeElement::Read with the inner text of COLORS, after the sub-gauges and lists
// have been taken out. A missing brush keeps the colour it had.
BOOL CQVTPVisualInfo::XElementCircular::ReadColors(const CString& strText)
{
    TM tm(strText);
    tm.GetBrushElement(T(T_POINTER_BRUSH), m_Colors.m_brPointerFill);
    tm.GetBrushElement(T(T_POINTER_OUTLINE), m_Colors.m_brPointerOutline);
    tm.GetBrushElement(T(T_SCALE_BRUSH), m_Colors.m_brScaleFill);
    tm.GetBrushElement(T(T_SCALE_OUTLINE), m_Colors.m_brScaleOutline);
    tm.GetBrushElement(T(T_TEXT_BRUSH), m_Colors.m_brText);
    tm.GetBrushElement(T(T_FRAME_BRUSH), m_Colors.m_brFrameFill);
    tm.GetBrushElement(T(T_FRAME_BRUSH_INV), m_Colors.m_brFrameFillInv);
    tm.GetBrushElement(T(T_FRAME_OUTLINE), m_Colors.m_brFrameOutline);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_Colors.m_brFill);
    tm.GetBrushElement(T(T_CAP_BRUSH), m_Colors.m_brCapFill);
    tm.GetBrushElement(T(T_CAP_OUTLINE), m_Colors.m_brCapOutline);
    tm.GetBrushElement(T(T_TICKMARK_BRUSH), m_Colors.m_brTickMarkFill);
    tm.GetBrushElement(T(T_TICKMARK_OUTLINE), m_Colors.m_brTickMarkOutline);
    return TRUE;
}

// Counterpart of ReadColors with the same thirteen tags; a tag changed on one side only would no
// longer be found on loading.
void CQVTPVisualInfo::XElementCircular::WriteColors(CString& strText)
{
    TM::PutBrushElement(strText, T(T_POINTER_BRUSH), m_Colors.m_brPointerFill, TRUE);
    TM::PutBrushElement(strText, T(T_POINTER_OUTLINE), m_Colors.m_brPointerOutline, TRUE);
    TM::PutBrushElement(strText, T(T_SCALE_BRUSH), m_Colors.m_brScaleFill, TRUE);
    TM::PutBrushElement(strText, T(T_SCALE_OUTLINE), m_Colors.m_brScaleOutline, TRUE);
    TM::PutBrushElement(strText, T(T_TEXT_BRUSH), m_Colors.m_brText, TRUE);
    TM::PutBrushElement(strText, T(T_FRAME_BRUSH), m_Colors.m_brFrameFill, TRUE);
    TM::PutBrushElement(strText, T(T_FRAME_BRUSH_INV), m_Colors.m_brFrameFillInv, TRUE);
    TM::PutBrushElement(strText, T(T_FRAME_OUTLINE), m_Colors.m_brFrameOutline, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_Colors.m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_CAP_BRUSH), m_Colors.m_brCapFill, TRUE);
    TM::PutBrushElement(strText, T(T_CAP_OUTLINE), m_Colors.m_brCapOutline, TRUE);
    TM::PutBrushElement(strText, T(T_TICKMARK_BRUSH), m_Colors.m_brTickMarkFill, TRUE);
    TM::PutBrushElement(strText, T(T_TICKMARK_OUTLINE), m_Colors.m_brTickMarkOutline, TRUE);
}

BOOL CQVTPVisualInfo::XElementAnalogClock::Read(CString strText)
{
    // strText is passed as a copy because it is searched again below for the clock's own field.
    // When the base answers FALSE the index is not read and keeps its value.
    if (!XElementCircular::Read(strText))
        return FALSE;
    TM tm(std::move(strText));
    // A clock among the sub-gauges has a DATE_INDEX of its own.
    CString strElements;
    tm.TakeElement(T(T_ELEMENTS), strElements);
    tm.GetIntElement(T(T_DATE_INDEX), m_nDateIndex);
    // The index must point into the sub-gauges that were actually stored, so it can be checked
    // only after the base has read them. With two sub-gauges 0 and 1 are valid; 2 or -5 becomes
    // -1, which is also the value Write leaves out.
    if (m_nDateIndex >= m_arSubElements.GetSize() || m_nDateIndex < -1)
        m_nDateIndex = -1;
    return TRUE;
}

void CQVTPVisualInfo::XElementAnalogClock::Write(CString& strText)
{
    XElementCircular::Write(strText);
    TM::AppendIntElement(strText, T(T_DATE_INDEX), m_nDateIndex, -1);
}

CQVTPVisualInfo::XElementLinear::XElementLinear()
    : XScaledGaugeElement(s_Tags[T_LinearGauge]), m_Colors(0), m_bIsVertical(FALSE)
{
}

BOOL CQVTPVisualInfo::XElementLinear::Read(CString strText)
{
    TM tm(std::move(strText));
    // FALSE selects linear scales and ranges, and only linear pointers are kept. The lists are
    // removed before the direction, text format and base fields are read.
    ReadLists(tm, FALSE, s_Tags[T_PointerLinear]);
    tm.GetBoolElement(T(T_VERTICAL), m_bIsVertical);
    tm.GetTextFormatElement(T(T_TEXTFORMAT), m_fmtText);
    return XGaugeElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementLinear::Write(CString& strText)
{
    // The base writes its fields and the COLORS block first, then the lists and the linear gauge's
    // own fields follow.
    XGaugeElement::Write(strText);
    WriteLists(strText);
    TM::AppendBoolElement(strText, T(T_VERTICAL), m_bIsVertical, FALSE);
    TM::PutTextFormatElement(strText, T(T_TEXTFORMAT), m_fmtText);
}

// Works as in the circular gauge but with ten brushes: there is no cap and no inverse frame brush.
BOOL CQVTPVisualInfo::XElementLinear::ReadColors(const CString& strText)
{
    TM tm(strText);
    tm.GetBrushElement(T(T_POINTER_BRUSH), m_Colors.m_brPointerFill);
    tm.GetBrushElement(T(T_POINTER_OUTLINE), m_Colors.m_brPointerOutline);
    tm.GetBrushElement(T(T_SCALE_BRUSH), m_Colors.m_brScaleFill);
    tm.GetBrushElement(T(T_SCALE_OUTLINE), m_Colors.m_brScaleOutline);
    tm.GetBrushElement(T(T_TEXT_BRUSH), m_Colors.m_brText);
    tm.GetBrushElement(T(T_FRAME_BRUSH), m_Colors.m_brFrame);
    tm.GetBrushElement(T(T_FRAME_OUTLINE), m_Colors.m_brFrameOutline);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_Colors.m_brFill);
    tm.GetBrushElement(T(T_TICKMARK_BRUSH), m_Colors.m_brTickMarkFill);
    tm.GetBrushElement(T(T_TICKMARK_OUTLINE), m_Colors.m_brTickMarkOutline);
    return TRUE;
}

// Writes the same ten tags that ReadColors looks up, inside the block opened by the base.
void CQVTPVisualInfo::XElementLinear::WriteColors(CString& strText)
{
    TM::PutBrushElement(strText, T(T_POINTER_BRUSH), m_Colors.m_brPointerFill, TRUE);
    TM::PutBrushElement(strText, T(T_POINTER_OUTLINE), m_Colors.m_brPointerOutline, TRUE);
    TM::PutBrushElement(strText, T(T_SCALE_BRUSH), m_Colors.m_brScaleFill, TRUE);
    TM::PutBrushElement(strText, T(T_SCALE_OUTLINE), m_Colors.m_brScaleOutline, TRUE);
    TM::PutBrushElement(strText, T(T_TEXT_BRUSH), m_Colors.m_brText, TRUE);
    TM::PutBrushElement(strText, T(T_FRAME_BRUSH), m_Colors.m_brFrame, TRUE);
    TM::PutBrushElement(strText, T(T_FRAME_OUTLINE), m_Colors.m_brFrameOutline, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_Colors.m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_TICKMARK_BRUSH), m_Colors.m_brTickMarkFill, TRUE);
    TM::PutBrushElement(strText, T(T_TICKMARK_OUTLINE), m_Colors.m_brTickMarkOutline, TRUE);
}

// ---- numeric indicator ------------------------------------------------------------------------

CQVTPVisualInfo::XElementNumeric::XElementNumeric()
    : XGaugeElement(s_Tags[T_NumericIndicator], 1), m_Colors(0), m_nStyle(0), m_nCells(7), m_nDecimals(1),
      m_nSeparatorWidth(1), m_bDrawSign(FALSE), m_bDrawDecimalPoint(FALSE), m_bDrawLeadingZeros(TRUE), m_dblValue(0.0)
{
}

BOOL CQVTPVisualInfo::XElementNumeric::Read(CString strText)
{
    TM tm(std::move(strText));
    // The text format's own STYLE is not the indicator's.
    CString strFormat;
    // The format is taken out now and applied only at the end, because whether it is used depends
    // on the style read next.
    const BOOL bFormat = tm.TakeElement(T(T_TEXTFORMAT), strFormat);
    m_nStyle = ClampedInt(tm, T(T_STYLE), 0, 1);
    // Cells and decimals as the live indicator keeps them: 1..64 cells, 0..cells-1 decimals.
    if (tm.GetIntElement(T(T_CELLS), m_nCells))
        m_nCells = std::min(std::max(m_nCells, 1), (int)CQVTPNumericIndicatorImpl::MAX_CELLS);
    tm.GetIntElement(T(T_DECIMALS), m_nDecimals);
    // Runs even when DECIMALS is missing, since the cell count may have shrunk below the current
    // decimals. With 4 cells a stored 9 becomes 3; with 1 cell the starting value 1 becomes 0. The
    // cells must be limited first.
    m_nDecimals = std::min(std::max(m_nDecimals, 0), m_nCells - 1);
    // Only style 0 has a separator width of its own; for style 1 it is forced to 0, whatever the
    // text holds.
    if (m_nStyle == 0)
        GetBandWidth(tm, T(T_SEPARATOR_WIDTH), m_nSeparatorWidth);
    else
        m_nSeparatorWidth = 0;
    tm.GetBoolElement(T(T_SIGN), m_bDrawSign);
    tm.GetBoolElement(T(T_DECIMAL_POINT), m_bDrawDecimalPoint);
    tm.GetBoolElement(T(T_LEADING_ZEROS), m_bDrawLeadingZeros);
    tm.GetDoubleElement(T(T_DATA_VALUE), m_dblValue);
    if (m_nStyle == 0 && bFormat)
        TM::TextFormatFromText(strFormat, m_fmtText);
    // The base calls ReadColors, which tests m_nStyle, so this call has to stay after the style
    // has been read.
    return XGaugeElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementNumeric::Write(CString& strText)
{
    XGaugeElement::Write(strText);
    TM::AppendIntElement(strText, T(T_STYLE), m_nStyle, 0);
    TM::AppendIntElement(strText, T(T_CELLS), m_nCells, 7);
    TM::AppendIntElement(strText, T(T_DECIMALS), m_nDecimals, 1);
    // Style 1 gets its width of 0 from Read, so nothing is stored for it.
    if (m_nStyle == 0)
        TM::AppendIntElement(strText, T(T_SEPARATOR_WIDTH), m_nSeparatorWidth, 1);
    TM::AppendBoolElement(strText, T(T_SIGN), m_bDrawSign, FALSE);
    TM::AppendBoolElement(strText, T(T_DECIMAL_POINT), m_bDrawDecimalPoint, FALSE);
    TM::AppendBoolElement(strText, T(T_LEADING_ZEROS), m_bDrawLeadingZeros, TRUE);
    // The value is written whatever it is.
    CString strValue;
    // "%f" gives six decimals: 12.5 is written as "12.500000", and digits beyond the sixth decimal
    // are lost in the stored text.
    strValue.Format(_T("%f"), m_dblValue);
    TM::AppendElement(strText, T(T_DATA_VALUE), strValue, NULL);
    if (m_nStyle == 0)
        TM::PutTextFormatElement(strText, T(T_TEXTFORMAT), m_fmtText);
}

// Depends on the style, which XElementNumeric::Read sets before the base calls this method.
BOOL CQVTPVisualInfo::XElementNumeric::ReadColors(const CString& strText)
{
    TM tm(strText);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_Colors.m_brFill);
    tm.GetBrushElement(T(T_FILL_OUTLINE), m_Colors.m_brOutline);
    tm.GetBrushElement(T(T_DIGIT_BRUSH), m_Colors.m_brDigit);
    tm.GetBrushElement(T(T_DECIMAL_BRUSH), m_Colors.m_brDecimal);
    tm.GetBrushElement(T(T_SIGN_BRUSH), m_Colors.m_brSign);
    tm.GetBrushElement(T(T_DOT_BRUSH), m_Colors.m_brDot);
    // For style 1 the separator takes the digit brush, so the digit brush has to be read before
    // this point. A stored separator brush is ignored in that case.
    if (m_nStyle == 0)
        tm.GetBrushElement(T(T_SEPARATOR_BRUSH), m_Colors.m_brSeparator);
    else
        m_Colors.m_brSeparator = m_Colors.m_brDigit;
    return TRUE;
}

void CQVTPVisualInfo::XElementNumeric::WriteColors(CString& strText)
{
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_Colors.m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_OUTLINE), m_Colors.m_brOutline, TRUE);
    TM::PutBrushElement(strText, T(T_DIGIT_BRUSH), m_Colors.m_brDigit, TRUE);
    TM::PutBrushElement(strText, T(T_DECIMAL_BRUSH), m_Colors.m_brDecimal, TRUE);
    TM::PutBrushElement(strText, T(T_SIGN_BRUSH), m_Colors.m_brSign, TRUE);
    TM::PutBrushElement(strText, T(T_DOT_BRUSH), m_Colors.m_brDot, TRUE);
    // Left out for style 1, where ReadColors derives the brush from the digits.
    if (m_nStyle == 0)
        TM::PutBrushElement(strText, T(T_SEPARATOR_BRUSH), m_Colors.m_brSeparator, TRUE);
}
