// DIB sections given back by the image strips, kept for the next strip of the same size. A new
// DIB section maps fresh memory that faults in page by page when its pixels are written, and
// deleting it unmaps that memory again: a look's reload frees and makes its whole set of
// pictures, at the same sizes, and under Wine these mappings cost most of the reload.
#ifndef VORNA_TOOLKIT_FOUNDATION_QVTPDIBPOOL_H
#define VORNA_TOOLKIT_FOUNDATION_QVTPDIBPOOL_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>

class CQVTPDibPool
{
public:
    // A DIB section of the header's size and depth (no colour table), a kept one when one
    // fits; its pixels are what they were: the caller writes them all. NULL when none can be
    // made.
    static HBITMAP Take(const BITMAPINFOHEADER& header, void** ppBits);
    // The owner is done with the bitmap: it is kept for reuse when it is a DIB section the
    // pool can hand out again and there is room, else deleted.
    static void Give(HBITMAP hbm);
};

#endif  // VORNA_TOOLKIT_FOUNDATION_QVTPDIBPOOL_H
