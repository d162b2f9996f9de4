// Resampling kernels, the DIB row walker, colour tables and whole-bitmap effects.
#ifndef VORNA_TOOLKIT_QVTPIMAGEEFFECTS_H
#define VORNA_TOOLKIT_QVTPIMAGEEFFECTS_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>

#include <vector>

// One contribution of a source pixel to a destination pixel.
struct QVTPZoomEntry
{
    int nIndex;
    double dWeight;
};

struct QVTPZoomContribution
{
    int nCount;
    QVTPZoomEntry* pEntries;
};

// Filter weights of one axis: for each destination pixel, the source pixels it
// takes and their normalised weights.
class CQVTPZoomKernel
{
public:
    enum Filter { Box, Triangle, Hermite, Bell, BSpline, Lanczos3, Mitchell, FilterCount };

    CQVTPZoomKernel() : m_nCount(0), m_pContributions(NULL) {}
    virtual ~CQVTPZoomKernel() { Clear(); }

    void Build(int nSrcSize, int nDstSize, int nSrcOffset, int nSrcLength, int nFilter);
    void Clear();

    UINT GetCount() const { return m_nCount; }
    const QVTPZoomContribution& operator[](UINT i) const { return m_pContributions[i]; }

    static double FilterSupport(int nFilter);
    static double FilterValue(int nFilter, double x);

private:
    CQVTPZoomKernel(const CQVTPZoomKernel&) = delete;
    CQVTPZoomKernel& operator=(const CQVTPZoomKernel&) = delete;

    UINT m_nCount;
    QVTPZoomContribution* m_pContributions;
};

// Walks the rows of a rectangle in a DIB's bits from the top row down, whatever
// the storage order.
struct CQVTPRowWalker
{
    LPBYTE pCurrent;
    LPBYTE pFirst;
    LPBYTE pLast;
    int nPitch;
    int nTop;
    int nLeft;
    int nRows;
    int nRowBytes;
    int nStep;
    int nBytesPerPixel;
    int nTotalRows;

    CQVTPRowWalker() { Reset(); }
    void Reset();
    BOOL InitFromBits(LPBYTE pBits, const CRect& rect, int nTotalRows, int nPitch,
                      int nBytesPerPixel, BOOL bBottomUp);
    BOOL InitFromBitmap(HBITMAP hbm, const CRect& rect);

    // Row i (0 = top) of the walked rectangle.
    LPBYTE Row(int i) const { return pFirst + (ptrdiff_t)i * nStep; }
};

// Piecewise linear transfer curve that builds one channel of a colour table.
class CQVTPTransferFunction
{
public:
    struct XPoint
    {
        double x;
        double y;
    };

    CQVTPTransferFunction();
    void Init(double dInputMin, double dInputMax, double dInputStep);
    void AddPoint(double x, double y);
    void Calculate(std::vector<double>& output) const;

    double m_dInputMin;
    double m_dInputMax;
    double m_dInputStep;
    double m_dOutputMin;
    double m_dOutputMax;
    std::vector<XPoint> m_points;
};

// Three transfer functions (red, green, blue) and the table built from them.
struct CQVTPTransferFunctionSet
{
    explicit CQVTPTransferFunctionSet(int nLevels = 256);
    ~CQVTPTransferFunctionSet();

    int m_nLevels;
    CQVTPTransferFunction m_func[3];
    DWORD* m_pTable; // levels entries {blue, green, red, 0}

private:
    CQVTPTransferFunctionSet(const CQVTPTransferFunctionSet&) = delete;
    CQVTPTransferFunctionSet& operator=(const CQVTPTransferFunctionSet&) = delete;
};

// Off-screen 32-bit DIB selected into its own memory DC.
class CMemoryDC
{
public:
    CMemoryDC();
    virtual ~CMemoryDC();
    virtual void SetSize(const CSize& size);

    CDC& GetDC() { return m_dc; }
    HDC GetSafeHdc() const { return m_dc.GetSafeHdc(); }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }

protected:
    virtual void OnBitmapCreated() {}

    CDC m_dc;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOldBitmap;
    int m_nWidth;
    int m_nHeight;

private:
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;
};

// A colour table: 768 bytes, blue then green then red thirds.
struct QVTPColorTable
{
    BYTE entries[768];
};

void QVTPInitColorTable(QVTPColorTable& table);
BOOL QVTPApplyColorTable(HBITMAP hbm, COLORREF clrTransparent, BOOL bIgnoreAlpha,
                         const QVTPColorTable& table, BOOL bGray);
BOOL QVTPShadeBitmap(HBITMAP hbm, COLORREF clrTransparent, BOOL bIgnoreAlpha, double factor);
BOOL QVTPGrayscaleBitmap(HBITMAP hbm, COLORREF clrTransparent, BOOL bIgnoreAlpha, double factor);
void QVTPClampToAlpha(LPBYTE pPixel, BYTE alpha);
void QVTPColorizeTable(QVTPColorTable& table, COLORREF clr, int percent);
HBITMAP QVTPIconToDib32(HICON hIcon);
HBITMAP QVTPRotateBitmap90(HBITMAP hbm, BOOL bCounterClockwise);
void QVTPBuildTransferTable(CQVTPTransferFunctionSet& set);

#endif  // VORNA_TOOLKIT_QVTPIMAGEEFFECTS_H
