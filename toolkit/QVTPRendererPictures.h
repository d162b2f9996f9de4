// The finished pictures of opaque drawings: the control renderers' nine-grid drawings and
// the looks' composed items (one per owner, size and variant), so that an item painted again
// at the same size costs one AlphaBlend instead of the pieces it is made of. A renderer
// forgets its own pictures when its images or parameters change, a bitmap cache when it is
// cleared; a theme that changes a renderer's images in place (a reload, a retint) forgets
// them all.
#ifndef VORNA_TOOLKIT_QVTPRENDERERPICTURES_H
#define VORNA_TOOLKIT_QVTPRENDERERPICTURES_H

#include <afxwin.h>

#include <functional>

void QVTPForgetRendererPictures();

// Draws the owner's finished picture of the rectangle's size and variant at the rectangle,
// made by render (which paints the item at a rectangle of that size) when there is none yet.
// hbmSource is the picture the item is drawn from: another one makes another picture. FALSE
// when the target cannot take a kept picture (printing, glass, a mirrored layout, another
// kind of surface, too large); the caller then paints the item itself.
BOOL QVTPDrawFinishedPicture(const void* pOwner, DWORD_PTR nVariant, HBITMAP hbmSource, CDC* pDC,
                             const CRect& rect, const std::function<void(CDC*, const CRect&)>& render);

// The owner's pictures are of no use any more (it goes, or what it draws from changed).
void QVTPForgetFinishedPictures(const void* pOwner);

#endif  // VORNA_TOOLKIT_QVTPRENDERERPICTURES_H
