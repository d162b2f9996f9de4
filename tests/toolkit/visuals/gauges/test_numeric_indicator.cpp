// The numeric indicator: the formatting table, cell clamping, the cells a character lands
// in with its kind, styles and margins, and the digit drawer's model choice per back end.
#include "../../graphics/recording_manager.h"
#include "QVTPNumericIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CharCall
{
    TCHAR ch;
    int index;
    int kind;
    CQVTPRect rect;
};

// Records the characters instead of drawing them.
class CRecordingIndicator : public CQVTPNumericIndicatorImpl
{
public:
    explicit CRecordingIndicator(int nStyle = STYLE_TEXT) : CQVTPNumericIndicatorImpl(nStyle) {}
    void OnDrawChar(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, const CQVTPRect& rect, TCHAR ch, int nIndex,
                    int nKind) override
    {
        calls.push_back(CharCall{ch, nIndex, nKind, rect});
        CQVTPNumericIndicatorImpl::OnDrawChar(pGM, tf, rect, ch, nIndex, nKind);
    }
    std::vector<CharCall> calls;
};

// A recorder that reads as GDI (type 1) or as Direct2D.
class TypedRecorder : public RecordingManager
{
public:
    explicit TypedRecorder(int nType) { m_nType = nType; }
};

} // namespace

TEST(NumericIndicator, Formatting)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        int style, cells, decimals;
        BOOL sign, point, zeros;
        double value;
        const wchar_t* text;
        BOOL overflow;
    } cases[] = {
        {0, 7, 1, FALSE, FALSE, TRUE, 12.5, L"0000125", FALSE},
        {0, 7, 1, FALSE, TRUE, TRUE, 12.5, L"00012.5", FALSE},   // the point takes a cell
        {1, 7, 1, FALSE, TRUE, TRUE, 12.5, L"000012.5", FALSE},  // digital: it does not
        {2, 7, 1, FALSE, TRUE, TRUE, 12.5, L"000012.5", FALSE},  // other styles act as digital
        {0, 7, 0, TRUE, FALSE, TRUE, -5, L"-00005", FALSE},
        {0, 7, 0, TRUE, FALSE, TRUE, 5, L"000005", FALSE},
        {0, 7, 0, FALSE, FALSE, TRUE, -5, L"0000005", FALSE},
        {0, 7, 0, TRUE, FALSE, TRUE, -0.3, L"000000", FALSE},    // truncated to 0, not "-0"
        // Rounded to zero at the decimals shown: no sign either ("%06.2f", "%07.2f", "%6.2f").
        {0, 7, 2, TRUE, TRUE, TRUE, -0.004, L"000.00", FALSE},
        {1, 7, 2, TRUE, TRUE, TRUE, -0.004, L"0000.00", FALSE},
        {0, 7, 2, TRUE, TRUE, FALSE, -0.004, L"0.00", FALSE},
        {0, 7, 2, TRUE, TRUE, TRUE, -0.006, L"-00.01", FALSE},
        {0, 7, 1, FALSE, FALSE, FALSE, 12.5, L"125", FALSE},
        {0, 7, 1, FALSE, FALSE, TRUE, 12345678, L"Error", TRUE},
        {0, 4, 1, FALSE, FALSE, TRUE, 12345678, L"----", TRUE},
        {0, 7, 0, FALSE, FALSE, TRUE, 1e300, L"Error", TRUE},
        {0, 7, 1, FALSE, FALSE, TRUE, nan, L"Error", TRUE},
        // Cells are clamped to 1..64: -1 gives one cell (and no decimals), 1000 gives 64.
        {0, -1, 1, FALSE, FALSE, TRUE, 5, L"5", FALSE},
        {0, -1, 1, FALSE, FALSE, TRUE, 12, L"-", TRUE},
    };
    for (const Case& c : cases)
    {
        CQVTPNumericIndicatorImpl ind(c.style);
        ind.SetCells(c.cells);
        ind.SetDecimals(c.decimals);
        ind.SetDrawSign(c.sign);
        ind.SetDrawDecimalPoint(c.point);
        ind.SetDrawLeadingZeros(c.zeros);
        ind.SetIndicatorValue(c.value);
        BOOL bOverflow = FALSE;
        const CString str = ind.FormatValue(bOverflow);
        EXPECT_EQ(str, CString(c.text)) << c.value << " cells " << c.cells;
        EXPECT_EQ(bOverflow, c.overflow) << c.value;
    }

    CQVTPNumericIndicatorImpl wide;
    wide.SetCells(1000);
    EXPECT_EQ(wide.GetCells(), 64);
    wide.SetIndicatorValue(12.5);
    BOOL bOverflow = TRUE;
    const CString str = wide.FormatValue(bOverflow);
    EXPECT_FALSE(bOverflow);
    EXPECT_EQ(str.GetLength(), 64);
    EXPECT_EQ(str.Right(4), CString(L"0125"));
    wide.SetDecimals(100);
    EXPECT_EQ(wide.GetDecimals(), 63);
    wide.SetCells(-1);
    EXPECT_EQ(wide.GetCells(), 1);
    EXPECT_EQ(wide.GetDecimals(), 0);
}

TEST(NumericIndicator, CellsAndKinds)
{
    // Text style, 70 wide, 7 cells of 10, separators 1 wide: the rightmost cell is 61..70.
    CRecordingIndicator ind;
    ind.SetRect(CQVTPRect(0, 0, 70, 20));
    ind.SetIndicatorValue(12.5);
    TypedRecorder rm(1);
    ind.OnDraw(&rm, ind.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_TRUE(ind.calls.empty()); // all of it is drawn in the dynamic pass
    ind.OnDraw(&rm, ind.GetRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC);
    ASSERT_EQ(ind.calls.size(), 7u);
    EXPECT_EQ(ind.calls[0].ch, L'5');
    EXPECT_EQ(ind.calls[0].kind, (int)CQVTPNumericIndicatorImpl::KIND_DECIMAL);
    EXPECT_EQ(ind.calls[0].rect, CQVTPRect(61, 0, 70, 20));
    EXPECT_EQ(ind.calls[1].ch, L'2');
    EXPECT_EQ(ind.calls[1].kind, (int)CQVTPNumericIndicatorImpl::KIND_DIGIT);
    EXPECT_EQ(ind.calls[6].rect, CQVTPRect(1, 0, 10, 20));
    EXPECT_EQ(rm.Calls("FillRectangle").size(), 1u + 6u); // background and six separators
    EXPECT_EQ(rm.Calls("DrawText").size(), 7u);

    // Sign: the minus in the sign cell.
    CRecordingIndicator signed_;
    signed_.SetRect(CQVTPRect(0, 0, 70, 20));
    signed_.SetDecimals(0);
    signed_.SetDrawSign(TRUE);
    signed_.SetIndicatorValue(-5);
    signed_.OnDraw(&rm, signed_.GetRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC);
    ASSERT_EQ(signed_.calls.size(), 6u);
    EXPECT_EQ(signed_.calls[5].ch, L'-');
    EXPECT_EQ(signed_.calls[5].kind, (int)CQVTPNumericIndicatorImpl::KIND_SIGN);

    // Overflow: every character of "Error" in the overflow kind.
    CRecordingIndicator over;
    over.SetRect(CQVTPRect(0, 0, 70, 20));
    over.SetIndicatorValue(12345678);
    over.OnDraw(&rm, over.GetRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC);
    ASSERT_EQ(over.calls.size(), 5u);
    for (const CharCall& c : over.calls)
        EXPECT_EQ(c.kind, (int)CQVTPNumericIndicatorImpl::KIND_OVERFLOW);
    EXPECT_EQ(over.calls[4].ch, L'E');

    // Digital with a point: the point shares the cell of the 2.
    CRecordingIndicator dig(CQVTPNumericIndicatorImpl::STYLE_DIGITAL);
    dig.SetRect(CQVTPRect(0, 0, 112, 24));
    dig.SetDrawDecimalPoint(TRUE);
    dig.SetIndicatorValue(12.5);
    dig.OnDraw(&rm, dig.GetRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC);
    ASSERT_EQ(dig.calls.size(), 8u);
    EXPECT_EQ(dig.calls[1].ch, L'.');
    EXPECT_EQ(dig.calls[1].kind, (int)CQVTPNumericIndicatorImpl::KIND_POINT);
    EXPECT_EQ(dig.calls[2].ch, L'2');
    EXPECT_EQ(dig.calls[1].rect, dig.calls[2].rect);
    EXPECT_EQ(dig.calls[1].index, 1);
    EXPECT_EQ(dig.calls[2].index, 1);
}

TEST(NumericIndicator, StylesAndMargins)
{
    CQVTPNumericIndicatorImpl text;
    EXPECT_EQ(text.GetHorzMargin(), 0.0);
    EXPECT_EQ(text.GetVertMargin(), 0.0);
    text.SetStyle(1);
    EXPECT_EQ(text.GetHorzMargin(), 1.0);
    EXPECT_TRUE(text.GetColors().m_brDigit.GetColor() == CQVTPColor(RGB(47, 79, 79)));
    text.SetStyle(0);
    EXPECT_EQ(text.GetHorzMargin(), 2.0);
    EXPECT_EQ(text.GetVertMargin(), 2.0);
    EXPECT_TRUE(text.GetColors().m_brDigit.GetColor() == CQVTPColor(RGB(70, 130, 180)));
    text.SetStyle(7); // acts as digital
    EXPECT_TRUE(text.IsDigital());
    EXPECT_EQ(text.GetHorzMargin(), 1.0);

    CQVTPNumericIndicatorImpl dig(1);
    EXPECT_EQ(dig.GetHorzMargin(), 1.0);
    EXPECT_EQ(dig.GetVertMargin(), 2.0);
    EXPECT_EQ(dig.m_nFrameSize, 1);
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    VARIANT role;
    ASSERT_EQ(dig.get_accRole(v, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_STATICTEXT);
}

TEST(NumericIndicator, DigitModels)
{
    CQVTPDigit8 digit;
    digit.CreateModels(0);
    EXPECT_EQ(digit.GetModel(), 4);
    const CQVTPRect rect(0, 0, 12, 20);

    TypedRecorder gdi(CQVTPGraphicsManager::KIND_GDI);
    const CQVTPRect rg = digit.PrepareLayout(&gdi, rect, FALSE);
    EXPECT_EQ(digit.GetModel(), 1);
    EXPECT_EQ(rg, CQVTPRect(1, 1, 11, 19)); // 10 x 18 at scale 1, centred

    TypedRecorder d2d(CQVTPGraphicsManager::KIND_D2D);
    const CQVTPRect rd = digit.PrepareLayout(&d2d, rect, FALSE);
    EXPECT_EQ(digit.GetModel(), 1); // model 2's fit 20 / 27 is under 0.75
    const double s = std::min(12.0 / 10, 20.0 / 18);
    EXPECT_NEAR(rd.Width(), 10 * s, 1e-9);
    EXPECT_NEAR(rd.Height(), 18 * s, 1e-9);

    // Each model lies within its size; the large ones are chosen for large rectangles.
    const double sizes[5][2] = {{5, 10}, {10, 18}, {15, 27}, {25, 45}, {35, 63}};
    for (int m = 4; m >= 1; m--)
    {
        digit.PrepareLayout(&gdi, CQVTPRect(0, 0, sizes[m][0], sizes[m][1]), FALSE);
        EXPECT_EQ(digit.GetModel(), m);
        const CQVTPDigit::XDigit* pModel = digit.GetModelInUse(&gdi);
        ASSERT_NE(pModel, (const CQVTPDigit::XDigit*)NULL);
        EXPECT_EQ(pModel->bounds, CQVTPRect(0, 0, sizes[m][0], sizes[m][1])) << m;
    }

    // "8" lights all seven segments; "+" none; the GDI model 0 draws lines.
    digit.PrepareLayout(&gdi, CQVTPRect(0, 0, 5, 10), FALSE);
    EXPECT_EQ(digit.GetModel(), 0);
    TypedRecorder lines(CQVTPGraphicsManager::KIND_GDI);
    digit.DrawChar(&lines, CQVTPBrush(CQVTPColor(0, 0, 0, 1)), CQVTPRect(0, 0, 5, 10), L'8');
    EXPECT_EQ(lines.Calls("DrawLine").size(), 7u);
    digit.DrawChar(&lines, CQVTPBrush(CQVTPColor(0, 0, 0, 1)), CQVTPRect(0, 0, 5, 10), L'+');
    EXPECT_EQ(lines.Calls("DrawLine").size(), 7u);
    EXPECT_STREQ(CQVTPDigit::GetPattern(L'4'), "1011001");
}
