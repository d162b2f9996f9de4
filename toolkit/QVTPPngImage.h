// PNG images through the platform's image codecs: decoding into a GDI bitmap with
// alpha, encoding a bitmap back to PNG.
#ifndef VORNA_TOOLKIT_QVTPPNGIMAGE_H
#define VORNA_TOOLKIT_QVTPPNGIMAGE_H

#include <afx.h>
#include <commctrl.h> // afxgdi.h uses LPCOLORMAP
#include <afxgdi.h>

class CQVTPPngImage : public CBitmap
{
    DECLARE_DYNAMIC(CQVTPPngImage)

public:
    CQVTPPngImage() {}
    virtual ~CQVTPPngImage();

    BOOL Load(UINT uiResID, HINSTANCE hinstRes = NULL);
    BOOL Load(LPCTSTR lpszResourceName, HINSTANCE hinstRes = NULL);
    BOOL LoadFromBuffer(LPCVOID pData, UINT nSize);
    BOOL LoadFromFile(LPCTSTR lpszPath);

    // The caller owns *ppBuffer (delete[]); 0 and NULL on failure.
    UINT SaveToBuffer(LPBYTE* ppBuffer);
    BOOL SaveToFile(CFile& file);
    BOOL SaveToFile(LPCTSTR lpszPath);

    static BOOL IsCodecAvailable();

protected:
    static BOOL s_bCodecsAvailable;
};

#endif  // VORNA_TOOLKIT_QVTPPNGIMAGE_H
