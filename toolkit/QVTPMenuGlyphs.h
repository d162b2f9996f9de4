// The menu glyphs: 38 small monochrome symbols of 9 x 9 pixels (arrows, check mark,
// close, pin...) kept in six colours.
#ifndef VORNA_TOOLKIT_QVTPMENUGLYPHS_H
#define VORNA_TOOLKIT_QVTPMENUGLYPHS_H

#include "QVTPDrawManager.h"
#include "QVTPToolBarImages.h"

class CQVTPMenuGlyphs
{
public:
    enum IMAGES_IDS
    {
        IdArrowDown, IdArrowRight, IdCheck, IdMinimize, IdRestore, IdClose, IdMaximize, IdArrowUp,
        IdArrowShowAll, IdArrowLeft, IdCloseSmall, IdMoreButtons, IdRadio, IdArrowDownLarge,
        IdArrowRightLarge, IdPinHorz, IdPinVert, IdArrowLeftLarge, IdArrowFirst, IdArrowLast,
        IdArrowRightTab3d, IdArrowLeftTab3d, IdArrowRightDsbldTab3d, IdArrowLeftDsbldTab3d,
        IdArrowUpLarge, IdArrowPageLeft, IdArrowPageRight, IdArrowBack, IdArrowForward,
        IdCustomizeArrowDown, IdCustomizeArrowLeft, IdCustomizeMoreButtonsHorz,
        IdCustomizeMoreButtonsVert, IdArrowDownBold, IdCloseBold, IdLaunchArrow,
        IdRibbonCollapse, // shown while the ribbon is expanded
        IdRibbonExpand,   // shown while the ribbon is minimized
        IdCount
    };

    enum IMAGE_STATE { ImageBlack = 0, ImageGray = 1, ImageLtGray = 2, ImageWhite = 3, ImageDkGray = 4, ImageBlack2 = 5 };

    static BOOL Initialize();
    static BOOL Draw(CDC* pDC, int id, CPoint ptImage, int state = ImageBlack, CSize sizeImage = CSize(0, 0));
    static BOOL DrawCentered(CDC* pDC, int id, const CRect& rectImage, int state = ImageBlack,
                             CSize sizeImage = CSize(0, 0));
    static CSize Size();
    static int GetStateForBackground(COLORREF clrBack, BOOL bDark = FALSE);
    static void SetColor(int state, COLORREF clr);
    static void CleanUp();

    static CQVTPToolBarImages& Strip(int state);

    // The resource ids of the glyph bitmaps.
    enum { IDB_GLYPHS_HIGH_COLOR = 17080, IDB_GLYPHS_16_COLORS = 16129 };

private:
    static BOOL s_bInitializing;
};

#endif  // VORNA_TOOLKIT_QVTPMENUGLYPHS_H
