// The finished pictures the control renderers keep of their nine-grid drawings (one per size
// and state), so that an item painted again at the same size costs one AlphaBlend instead of
// nine stretches. A renderer forgets its own pictures when its images or parameters change;
// a theme that changes a renderer's images in place (a reload, a retint) forgets them all.
#ifndef VORNA_TOOLKIT_QVTPRENDERERPICTURES_H
#define VORNA_TOOLKIT_QVTPRENDERERPICTURES_H

void QVTPForgetRendererPictures();

#endif  // VORNA_TOOLKIT_QVTPRENDERERPICTURES_H
