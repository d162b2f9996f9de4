// Copies of small painted pictures (check boxes and the like) by size and what they show.
#ifndef VORNA_TOOLKIT_THEMES_QVTPPAINTEDCOPIES_H
#define VORNA_TOOLKIT_THEMES_QVTPPAINTEDCOPIES_H

#include <afxwin.h>

#include <array>
#include <functional>
#include <vector>

namespace QVTPPaint
{
// A picture that covers its rectangle whole is a dozen fill and blit calls to paint and one
// blit to copy, with the same pixels. Each painter keeps one of these: the key holds what
// the picture depends on besides its size (colours, states, the glyph strip's bitmap).
// Only 32-bit memory targets in text mapping take copies, where a copy and the painting
// agree bit for bit; elsewhere Draw answers FALSE and the painter paints in place.
class CPaintedCopies
{
public:
    typedef std::array<DWORD, 8> Key;
    typedef std::function<void(CDC* pDC, const CRect& rect)> Painter;

    ~CPaintedCopies();
    BOOL Draw(CDC* pDC, const CRect& rect, const Key& key, const Painter& paint);

private:
    struct Entry
    {
        CSize size;
        Key key;
        HDC hdc;
        HBITMAP hbm;
        HGDIOBJ hOld;
    };
    Entry* Make(const CSize& size, const Key& key, const Painter& paint);
    void Clear();

    std::vector<Entry> m_entries;
};
} // namespace QVTPPaint

#endif // VORNA_TOOLKIT_THEMES_QVTPPAINTEDCOPIES_H
