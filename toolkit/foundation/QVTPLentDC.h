// A device context of our own (a memory DC, a shared glyph DC) lent for the span of
// a call to code that takes the class library's DC object. Never deletes the DC.
#ifndef VORNA_TOOLKIT_FOUNDATION_QVTPLENTDC_H
#define VORNA_TOOLKIT_FOUNDATION_QVTPLENTDC_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>

class CQVTPLentDC : public CDC
{
public:
    explicit CQVTPLentDC(HDC hdc) { Attach(hdc); }
    ~CQVTPLentDC() { Detach(); }

private:
    CQVTPLentDC(const CQVTPLentDC&) = delete;
    CQVTPLentDC& operator=(const CQVTPLentDC&) = delete;
};

#endif  // VORNA_TOOLKIT_FOUNDATION_QVTPLENTDC_H
