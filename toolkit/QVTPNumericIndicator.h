// The numeric indicator: one number in a row of fixed cells, drawn as text or as
// seven-segment digits, with sign, decimal point and leading zeros; a number too wide for
// the cells shows "Error" or dashes.
#ifndef VORNA_TOOLKIT_QVTPNUMERICINDICATOR_H
#define VORNA_TOOLKIT_QVTPNUMERICINDICATOR_H

#include "QVTPGaugeImpl.h"

#include <vector>

// Seven-segment digit outlines at several sizes, one set per back end.
class CQVTPDigit
{
public:
    struct XSegment
    {
        std::vector<CQVTPPoint> points;
        CQVTPRect bounds;
        std::vector<CQVTPPoint> scaled;
        CQVTPRect scaledBounds;
    };
    struct XDigit
    {
        XDigit() : pointLeft(0.0), pointRight(0.0), scale(0.0) {}
        XSegment segments[7]; // f, a, b, c, d, e, g
        double pointLeft;
        double pointRight;
        CQVTPRect bounds;
        double scale;
    };
    enum { MODEL_COUNT = 5 };

    CQVTPDigit() : m_nModel(0) {}
    virtual ~CQVTPDigit() {}
    virtual void CreateModels(double dblSlant) = 0;

    // Picks the largest model that fits and scales it; the digit's rectangle centred in rect.
    CQVTPRect PrepareLayout(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, BOOL bWithPoint);
    void DrawChar(CQVTPGraphicsManager* pGM, const CQVTPBrush& br, const CQVTPRect& rect, TCHAR ch);
    void DrawDot(CQVTPGraphicsManager* pGM, const CQVTPBrush& br, const CQVTPRect& rect);
    CQVTPSize GetDigitSize(CQVTPGraphicsManager* pGM, BOOL bWithPoint) const;
    int GetModel() const { return m_nModel; }
    const XDigit* GetModelInUse(CQVTPGraphicsManager* pGM) const;
    // The lit segments of a character, "fabcdeg"; null for a character without a pattern.
    static LPCSTR GetPattern(TCHAR ch);

protected:
    std::vector<XDigit>& ModelsFor(CQVTPGraphicsManager* pGM);
    static void FinishModel(XDigit& digit);

    std::vector<XDigit> m_arModelsD2D;
    std::vector<XDigit> m_arModelsGDI;
    int m_nModel;
};

class CQVTPDigit8 : public CQVTPDigit
{
public:
    void CreateModels(double dblSlant) override;
};

class CQVTPNumericIndicatorColors
{
public:
    explicit CQVTPNumericIndicatorColors(int nTheme = 0);
    CQVTPNumericIndicatorColors(const CQVTPNumericIndicatorColors& src) { CopyFrom(src); }
    CQVTPNumericIndicatorColors& operator=(const CQVTPNumericIndicatorColors& src)
    {
        CopyFrom(src);
        return *this;
    }
    void CopyFrom(const CQVTPNumericIndicatorColors& src);

    CQVTPBrush m_brFill;
    CQVTPBrush m_brOutline;
    CQVTPBrush m_brSeparator;
    CQVTPBrush m_brDigit;
    CQVTPBrush m_brDecimal;
    CQVTPBrush m_brSign;
    CQVTPBrush m_brDot;
};

class CQVTPNumericIndicatorImpl : public CQVTPGaugeImpl
{
    DECLARE_DYNCREATE(CQVTPNumericIndicatorImpl)
public:
    enum { STYLE_TEXT = 0, STYLE_DIGITAL = 1 };
    // What a cell shows.
    enum { KIND_DIGIT = 0, KIND_DECIMAL = 1, KIND_POINT = 2, KIND_SIGN = 3, KIND_OVERFLOW = 4 };
    enum { MAX_CELLS = 64 };

    explicit CQVTPNumericIndicatorImpl(int nStyle = STYLE_TEXT, CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPNumericIndicatorImpl() override;

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld) override;
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM,
                                     CQVTPGaugeImpl* pParentGauge) override;

    virtual void OnDrawFrame(CQVTPGraphicsManager* pGM, const CQVTPRect& rect);
    virtual void OnDrawSeparator(CQVTPGraphicsManager* pGM, const CQVTPRect& rect);
    virtual void OnDrawChar(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, const CQVTPRect& rect, TCHAR ch,
                            int nIndex, int nKind);

    // Cells are kept within 1..MAX_CELLS and decimals within 0..cells - 1.
    void SetCells(int nCells);
    void SetDecimals(int nDecimals);
    void SetSeparatorWidth(int nWidth);
    void SetDrawSign(BOOL bSet);
    void SetDrawDecimalPoint(BOOL bSet);
    void SetDrawLeadingZeros(BOOL bSet);
    void SetColors(const CQVTPNumericIndicatorColors& colors);
    void SetStyle(int nStyle);
    void SetTextFormat(const CQVTPTextFormat& tf);
    BOOL SetIndicatorValue(double dblValue, BOOL bRedraw = FALSE);
    void InitDigits();

    int GetCells() const { return m_nCells; }
    int GetDecimals() const { return m_nDecimals; }
    int GetStyle() const { return m_nStyle; }
    int GetSeparatorWidth() const { return m_nSeparatorWidth; }
    BOOL IsDrawSign() const { return m_bDrawSign; }
    BOOL IsDrawDecimalPoint() const { return m_bDrawDecimalPoint; }
    BOOL IsDrawLeadingZeros() const { return m_bDrawLeadingZeros; }
    const CQVTPTextFormat& GetTextFormat() const { return m_textFormat; }
    // Every style but text draws digits.
    BOOL IsDigital() const { return m_nStyle != STYLE_TEXT; }
    double GetHorzMargin() const { return m_dblHorzMargin; }
    double GetVertMargin() const { return m_dblVertMargin; }
    const CQVTPNumericIndicatorColors& GetColors() const { return m_Colors; }
    CQVTPDigit* GetDigit() const { return m_pDigit; }
    // The text the cells show; bOverflow tells that it is "Error" or dashes.
    CString FormatValue(BOOL& bOverflow) const;

protected:
    int m_nCells;
    int m_nDecimals;
    int m_nSeparatorWidth;
    BOOL m_bDrawSign;
    BOOL m_bDrawDecimalPoint;
    BOOL m_bDrawLeadingZeros;
    CQVTPNumericIndicatorColors m_Colors;
    int m_nStyle;
    CQVTPTextFormat m_textFormat;
    CQVTPDigit* m_pDigit;
    double m_dblHorzMargin;
    double m_dblVertMargin;
};

#endif  // VORNA_TOOLKIT_QVTPNUMERICINDICATOR_H
