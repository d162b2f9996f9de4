// What the readers and writers of visual container descriptions share: the tag names by
// index, the reading of a clamped enumerated integer and of a bounded text, and the mark of
// a description that could not be read whole.
#ifndef VORNA_TOOLKIT_VISUALS_QVTPVISUALINFOSUPPORT_H
#define VORNA_TOOLKIT_VISUALS_QVTPVISUALINFOSUPPORT_H

#include "QVTPTagManager.h"
#include "QVTPVisualInfo.h"

#include <algorithm>

// Marks the description being read on this thread as damaged: a part of it could not be
// taken whole (nested deeper than the readers go, or a block without its end). The
// container record then refuses the whole description.
void MarkDescriptionDamaged();

// The most items one list inside an element holds (a gauge's sub-gauges, scales and
// pointers, a connector's anchor points, tags, nodes, caption buttons): a window shows no
// more apart, and outside input may repeat an item without end. A list past it marks the
// description damaged.
enum { MaxListItems = 1024 };

// The most elements a container's list holds: a plant dashboard shows a lamp for each of
// a hundred thousand signals. A longer list marks the description damaged.
enum { MaxContainerElements = 131072 };

// The most pictures among them: each holds a bitmap of its own once painted (a plant
// photograph is megabytes), and no window shows more than a few hundred apart. More
// mark the description damaged.
enum { MaxContainerImages = 1024 };

// The longest text a description holds (a label, a tooltip, a caption, a path): no window
// shows more, and a label of a megabyte once cost seconds to lay out on every paint. A
// longer text marks the description damaged.
enum { MaxTextLength = 4096 };

// The widest band a gauge draws, in unscaled units: its frame, a numeric indicator's
// separator between cells. A gauge face is 150 units across, so a wider band covers any face
// whole; outside input past it (a frame of -2147483648 once flattened an arc millions of
// pixels around into a 100 MB point list) is taken within 0..MaxBandWidth.
enum { MaxBandWidth = 1000 };

namespace
{
inline LPCTSTR T(CQVTPVisualInfo::TagIndex nTag) { return CQVTPVisualInfo::s_Tags[nTag]; }

// An enumerated integer: its default when absent, else clamped to the range.
inline int ClampedInt(CQVTPTagManager& tm, LPCTSTR lpszTag, int nDefault, int nMin, int nMax)
{
    int n = nDefault;
    tm.GetIntElement(lpszTag, n);
    return std::min(std::max(n, nMin), nMax);
}

// A band width when present, taken within 0..MaxBandWidth; as it was when absent.
inline void GetBandWidth(CQVTPTagManager& tm, LPCTSTR lpszTag, int& nWidth)
{
    if (tm.GetIntElement(lpszTag, nWidth))
        nWidth = std::min(std::max(nWidth, 0), (int)MaxBandWidth);
}

// Takes a block as the tag manager does; a block that is there but cannot be taken (its
// start or its end lost) marks the description damaged, so that its absence is not read as
// "nothing described".
inline BOOL TakeWholeElement(CQVTPTagManager& tm, LPCTSTR lpszTag, CString& strValue)
{
    if (tm.TakeElement(lpszTag, strValue))
        return TRUE;
    const CString& strBuffer = tm.GetBuffer();
    if (strBuffer.Find(CString(_T("<")) + lpszTag + _T(">")) >= 0 ||
        strBuffer.Find(CString(_T("</")) + lpszTag + _T(">")) >= 0)
        MarkDescriptionDamaged();
    return FALSE;
}

// A text element as the tag manager reads it, kept only within MaxTextLength; a longer one
// marks the description damaged and leaves the value as it was.
inline BOOL GetBoundedText(CQVTPTagManager& tm, LPCTSTR lpszTag, CString& strValue)
{
    CString strText;
    if (!tm.GetTextElement(lpszTag, strText))
        return FALSE;
    if (strText.GetLength() > MaxTextLength)
    {
        MarkDescriptionDamaged();
        return FALSE;
    }
    strValue = strText;
    return TRUE;
}
} // namespace

#endif  // VORNA_TOOLKIT_VISUALS_QVTPVISUALINFOSUPPORT_H
