// The numeric indicator: formatting into cells, the cell layout drawn right to left, text
// characters, and the seven-segment digit drawer with its models per back end.
#include "QVTPNumericIndicator.h"
#include "QVTPGlobalData.h"

#include <cmath>

// Shows one number in a row of equal cells, either as text characters or as seven-segment digits.
// OnDraw asks FormatValue for a string that fits the cell count, then walks it from the last
// character to the first while stepping the cell rectangle leftwards, and hands each character to
// OnDrawChar. For segments, PrepareLayout first picks an outline model and scale for the cell;
// DrawChar and DrawDot reuse that choice, so it has to run before them. Setters such as SetCells
// store a value and mark the indicator dirty, while SetIndicatorValue can also redraw.
IMPLEMENT_DYNCREATE(CQVTPNumericIndicatorImpl, CQVTPGaugeImpl)

// ---- digit models ------------------------------------------------------------------------------

namespace
{
typedef std::vector<CQVTPPoint> Pts;

// Two points mark a segment as a stroke: DrawChar draws it as a line, CreateModels leaves it out
// of the slant, and FinishModel gives its bounds a thickness.
Pts Line(double x1, double y1, double x2, double y2) { return Pts{CQVTPPoint(x1, y1), CQVTPPoint(x2, y2)}; }

// A six-point segment with pointed ends, lying along x (horizontal) or y (vertical) from
// p1 to p2 at the cross position q, t thick.
Pts Pointed(BOOL bHorizontal, double p1, double p2, double q, double t)
{
    // Half the thickness is both the reach to either side of q and the length of each tip. With p1
    // = 0.75, p2 = 14.25, q = 1.5 and t = 3 the horizontal outline spans x 0.75 to 14.25 and y 0
    // to 3.
    const double h = t / 2.0;
    if (bHorizontal)
        return Pts{CQVTPPoint(p1, q), CQVTPPoint(p1 + h, q - h), CQVTPPoint(p2 - h, q - h),
                   CQVTPPoint(p2, q), CQVTPPoint(p2 - h, q + h), CQVTPPoint(p1 + h, q + h)};
    return Pts{CQVTPPoint(q, p1), CQVTPPoint(q + h, p1 + h), CQVTPPoint(q + h, p2 - h),
               CQVTPPoint(q, p2), CQVTPPoint(q - h, p2 - h), CQVTPPoint(q - h, p1 + h)};
}

// A model of pointed segments filling w x h, segments t thick.
CQVTPDigit::XDigit PointedModel(double w, double h, double t, double pointLeft, double pointRight)
{
    CQVTPDigit::XDigit d;
    // The gap g keeps the tips of neighbouring segments apart. For 15 x 27 with t = 3, g is 0.75
    // and m is 13.5, so the upper verticals run from 0.75 to 12.75 and the lower ones from 14.25
    // to 26.25.
    const double g = t / 4.0, m = h / 2.0;
    // This index order is also the order of the characters in GetPattern's strings and of the
    // outline tables in CreateModels; all three have to change together.
    d.segments[0].points = Pointed(FALSE, g, m - g, t / 2.0, t);          // f
    d.segments[1].points = Pointed(TRUE, g, w - g, t / 2.0, t);           // a
    d.segments[2].points = Pointed(FALSE, g, m - g, w - t / 2.0, t);      // b
    d.segments[3].points = Pointed(FALSE, m + g, h - g, w - t / 2.0, t);  // c
    d.segments[4].points = Pointed(TRUE, g, w - g, h - t / 2.0, t);       // d
    d.segments[5].points = Pointed(FALSE, m + g, h - g, t / 2.0, t);      // e
    d.segments[6].points = Pointed(TRUE, g, w - g, m, t);                 // g
    // These give the dot's horizontal extent in model units. pointRight is also the full width of
    // a digit with its point in PrepareLayout and GetDigitSize.
    d.pointLeft = pointLeft;
    d.pointRight = pointRight;
    return d;
}

CQVTPDigit::XDigit FromOutlines(const Pts (&segs)[7], double pointLeft, double pointRight)
{
    CQVTPDigit::XDigit d;
    for (int i = 0; i < 7; i++)
        d.segments[i].points = segs[i];
    d.pointLeft = pointLeft;
    d.pointRight = pointRight;
    return d;
}

CQVTPRect BoundsOf(const Pts& pts)
{
    if (pts.empty())
        return CQVTPRect();
    CQVTPRect r(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    for (const CQVTPPoint& p : pts)
    {
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.top = std::min(r.top, p.y);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}
} // namespace

// Completes a model once its points are final: computes the bounds, moves the leftmost edge to x =
// 0 and resets the cached scale. It has to follow the slant, which changes the horizontal extent.
void CQVTPDigit::FinishModel(XDigit& d)
{
    CQVTPRect all;
    for (int i = 0; i < 7; i++)
    {
        CQVTPRect b = BoundsOf(d.segments[i].points);
        // A stroke has no thickness of its own, so each side is at least 1. The GDI stroke model
        // has points from 0 to 5 across and 0 to 10 down, which gives bounds of 6 x 11 and no zero
        // divisor in PrepareLayout.
        b.right = std::max(b.right, b.left + 1.0);
        b.bottom = std::max(b.bottom, b.top + 1.0);
        d.segments[i].bounds = b;
        if (i == 0)
            all = b;
        else
        {
            all.left = std::min(all.left, b.left);
            all.right = std::max(all.right, b.right);
            all.top = std::min(all.top, b.top);
            all.bottom = std::max(all.bottom, b.bottom);
        }
    }
    // Negative when a slant has pushed points left of zero; subtracting it brings them back.
    const double dx = all.left;
    for (XSegment& s : d.segments)
    {
        for (CQVTPPoint& p : s.points)
            p.x -= dx;
        s.bounds.OffsetRect(-dx, 0.0);
    }
    all.OffsetRect(-dx, 0.0);
    d.bounds = all;
    // A cell with an area never gives a scale of zero, so the next PrepareLayout is forced to fill
    // the scaled points.
    d.scale = 0.0;
}

// Builds five models per back end at matching indices, because the single m_nModel is used with
// either list. Calling it again clears the lists, so a pointer from GetModelInUse must not be kept
// across it.
void CQVTPDigit8::CreateModels(double dblSlant)
{
    m_arModelsGDI.clear();
    m_arModelsD2D.clear();
    m_arModelsGDI.reserve(MODEL_COUNT);
    m_arModelsD2D.reserve(MODEL_COUNT);

    const Pts gdi0[7] = {Line(0, 4, 0, 0), Line(1, 0, 5, 0), Line(5, 1, 5, 5), Line(5, 6, 5, 10),
                         Line(4, 10, 0, 10), Line(0, 9, 0, 5), Line(1, 5, 5, 5)};
    const Pts d2d0[7] = {Line(0, 4, 0, 1), Line(1, 0, 4, 0), Line(5, 1, 5, 4), Line(5, 6, 5, 9),
                         Line(4, 10, 1, 10), Line(0, 9, 0, 6), Line(1, 5, 4, 5)};
    const Pts gdi1[7] = {
        Pts{{0, 0}, {2, 2}, {2, 6}, {0, 8}},     Pts{{1, 0}, {9, 0}, {7, 2}, {3, 2}},
        Pts{{8, 2}, {10, 0}, {10, 8}, {8, 6}},   Pts{{8, 11}, {10, 9}, {10, 17}, {8, 15}},
        Pts{{0, 18}, {2, 16}, {8, 16}, {10, 18}}, Pts{{0, 9}, {2, 11}, {2, 15}, {0, 17}},
        Pts{{2, 8}, {8, 8}, {8, 10}, {2, 10}}};
    const Pts d2d1[7] = {
        Pts{{0, 2.5}, {1, 1.5}, {2, 2.5}, {2, 7.5}, {1, 8.5}, {0, 7.5}},
        Pts{{1.5, 1}, {2.5, 0}, {7.5, 0}, {8.5, 1}, {7.5, 2}, {2.5, 2}},
        Pts{{8.5, 2.5}, {9, 1.5}, {10, 2.5}, {10, 7.5}, {9, 8.5}, {8, 7.5}},
        Pts{{8, 10.5}, {9, 9.5}, {10, 10.5}, {10, 15.5}, {9, 16.5}, {8, 15.5}},
        Pts{{1.5, 17}, {2.5, 16}, {7.5, 16}, {8.5, 17}, {7.5, 18}, {2.5, 18}},
        Pts{{0, 10.5}, {1, 9.5}, {2, 10.5}, {2, 15.5}, {1, 16.5}, {0, 15.5}},
        Pts{{1.5, 9}, {2.5, 8}, {7.5, 8}, {8.5, 9}, {7.5, 10}, {2.5, 10}}};

    // Both lists go from small to large, which PrepareLayout relies on when it searches from the
    // end. The finished GDI heights are 11, 18, 27, 45 and 63.
    m_arModelsGDI.push_back(FromOutlines(gdi0, 7, 8));
    m_arModelsGDI.push_back(FromOutlines(gdi1, 11, 13));
    m_arModelsGDI.push_back(PointedModel(15, 27, 3, 17, 20));
    m_arModelsGDI.push_back(PointedModel(25, 45, 5, 28, 33));
    m_arModelsGDI.push_back(PointedModel(35, 63, 7, 39, 46));
    m_arModelsD2D.push_back(FromOutlines(d2d0, 8, 9));
    m_arModelsD2D.push_back(FromOutlines(d2d1, 11, 13));
    m_arModelsD2D.push_back(PointedModel(15, 27, 3, 17, 20));
    m_arModelsD2D.push_back(PointedModel(25, 45, 5, 28, 32));
    m_arModelsD2D.push_back(PointedModel(35, 63, 7, 43, 49));

    // A slant shears the Direct2D outlines (lines stay upright).
    const double slant = std::max(-75.0, std::min(75.0, dblSlant));
    if (slant != 0.0)
    {
        // Clamping the angle keeps the tangent moderate: at 75 degrees k is about 3.73, so a point
        // at y = 27 moves by about 101, while points at y = 0 stay put.
        const double k = std::tan(slant * 3.14159265358979323846 / 180.0);
        for (XDigit& d : m_arModelsD2D)
            for (XSegment& s : d.segments)
                if (s.points.size() > 2)
                    for (CQVTPPoint& p : s.points)
                        p.x += p.y * k;
    }
    // Selects the largest model until PrepareLayout makes its choice.
    m_nModel = 4;
    for (XDigit& d : m_arModelsGDI)
        FinishModel(d);
    for (XDigit& d : m_arModelsD2D)
        FinishModel(d);
}

std::vector<CQVTPDigit::XDigit>& CQVTPDigit::ModelsFor(CQVTPGraphicsManager* pGM)
{
    // A NULL manager counts as not GDI and gets the Direct2D models.
    return pGM != NULL && pGM->GetType() == CQVTPGraphicsManager::KIND_GDI ? m_arModelsGDI : m_arModelsD2D;
}

const CQVTPDigit::XDigit* CQVTPDigit::GetModelInUse(CQVTPGraphicsManager* pGM) const
{
    const std::vector<XDigit>& models =
        pGM != NULL && pGM->GetType() == CQVTPGraphicsManager::KIND_GDI ? m_arModelsGDI : m_arModelsD2D;
    // The range check gives NULL while the lists are still empty.
    return m_nModel >= 0 && m_nModel < (int)models.size() ? &models[m_nModel] : NULL;
}

// Chooses the model and scale for one cell and returns the area the digit takes, centred in rect.
// The choice stays in m_nModel and the scaled points, so the caller can draw further cells of the
// same size with shifted copies of the returned rectangle.
CQVTPRect CQVTPDigit::PrepareLayout(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, BOOL bWithPoint)
{
    std::vector<XDigit>& models = ModelsFor(pGM);
    if (models.empty())
        return CQVTPRect();
    const BOOL bGDI = pGM != NULL && pGM->GetType() == CQVTPGraphicsManager::KIND_GDI;
    // GDI needs a model that fits unshrunk; Direct2D may shrink one to three quarters. In a 20 x
    // 35 cell without a point, model 3 (25 x 45) fits by 0.78, so Direct2D takes it, while GDI
    // goes on to model 2 (15 x 27), which fits by 1.30.
    const double minFit = bGDI ? 1.0 : 0.75;
    auto width = [&](const XDigit& d) { return bWithPoint ? d.pointRight : d.bounds.Width(); };
    // Stands when no model passes the test, so a very small cell still gets the smallest one,
    // scaled down.
    m_nModel = 0;
    for (int i = (int)models.size() - 1; i >= 0; i--)
    {
        const double fit = std::min(rect.Height() / models[i].bounds.Height(), rect.Width() / width(models[i]));
        if (fit >= minFit)
        {
            m_nModel = i;
            break;
        }
    }
    XDigit& d = models[m_nModel];
    // GDI keeps models 1 to 3 at their natural size and leaves the spare room empty. Its first and
    // last models and all Direct2D models are scaled to the cell.
    const double scale = bGDI && m_nModel >= 1 && m_nModel <= 3
                             ? 1.0
                             : std::min(rect.Width() / width(d), rect.Height() / d.bounds.Height());
    // The scale is cached per model, so redrawing at an unchanged size skips the recalculation.
    if (scale != d.scale)
    {
        d.scale = scale;
        for (XSegment& s : d.segments)
        {
            s.scaled.clear();
            for (const CQVTPPoint& p : s.points)
                s.scaled.push_back(CQVTPPoint(p.x * scale, p.y * scale));
            s.scaledBounds = BoundsOf(s.scaled);
        }
    }
    // With a point the width reaches to pointRight, so the digit sits at the left of the result
    // and the dot has room at its right.
    const double w = width(d) * scale, h = d.bounds.Height() * scale;
    const CQVTPPoint c = rect.CenterPoint();
    return CQVTPRect(c.x - w / 2.0, c.y - h / 2.0, c.x + w / 2.0, c.y + h / 2.0);
}

// Each string holds one character per segment in the order f, a, b, c, d, e, g, with '1' for lit:
// the digit 1 is "0011000", which lights b and c. The letters include those of FormatValue's
// "Error". NULL makes DrawChar draw nothing.
LPCSTR CQVTPDigit::GetPattern(TCHAR ch)
{
    switch (ch)
    {
    case L'0': return "1111110";
    case L'1': return "0011000";
    case L'2': return "0110111";
    case L'3': return "0111101";
    case L'4': return "1011001";
    case L'5': return "1101101";
    case L'6': return "1101111";
    case L'7': return "0111000";
    case L'8': return "1111111";
    case L'9': return "1111101";
    case L'A': case L'a': return "1111011";
    case L'B': case L'b': return "1001111";
    case L'C': case L'c': return "1100110";
    case L'D': case L'd': return "0011111";
    case L'E': case L'e': return "1100111";
    case L'F': case L'f': return "1100011";
    case L'O': case L'o': return "0001111";
    case L'R': case L'r': return "0000011";
    case L'-': return "0000001";
    default: return NULL;
    }
}

// Expects the rectangle from PrepareLayout or a shifted copy: points are placed from its top left
// corner and not fitted to it again.
void CQVTPDigit::DrawChar(CQVTPGraphicsManager* pGM, const CQVTPBrush& br, const CQVTPRect& rect, TCHAR ch)
{
    LPCSTR pattern = GetPattern(ch);
    const XDigit* d = GetModelInUse(pGM);
    if (pGM == NULL || pattern == NULL || d == NULL)
        return;
    for (int i = 0; i < 7; i++)
    {
        if (pattern[i] != '1')
            continue;
        // Before the first layout only the points in model units exist, and they are drawn
        // unscaled.
        const std::vector<CQVTPPoint>& src = d->segments[i].scaled.empty() ? d->segments[i].points : d->segments[i].scaled;
        CQVTPPointsArray pts;
        for (const CQVTPPoint& p : src)
            pts.Add(CQVTPPoint(p.x + rect.left, p.y + rect.top));
        if (pts.GetSize() == 2)
            pGM->DrawLine(pts[0], pts[1], br, 1.0);
        else if (pts.GetSize() > 2)
            pGM->FillGeometry(CQVTPPolygonGeometry(pts, TRUE), br);
    }
}

void CQVTPDigit::DrawDot(CQVTPGraphicsManager* pGM, const CQVTPBrush& br, const CQVTPRect& rect)
{
    const XDigit* d = GetModelInUse(pGM);
    if (pGM == NULL || d == NULL || d->pointRight <= 0.0)
        return;
    // Turns the dot's model width into drawing units, as rect is pointRight units wide. Model 2
    // has 17 and 20, so a rectangle 20 wide gives a side of 3. The floor of 1 keeps a shrunken dot
    // from vanishing.
    const double side = std::max(1.0, (d->pointRight - d->pointLeft) * rect.Width() / d->pointRight);
    pGM->FillRectangle(CQVTPRect(rect.right - side, rect.bottom - side, rect.right, rect.bottom), br);
}

CQVTPSize CQVTPDigit::GetDigitSize(CQVTPGraphicsManager* pGM, BOOL bWithPoint) const
{
    if (m_arModelsD2D.empty())
        return CQVTPSize();
    // Both back ends measure by the Direct2D stroke model, 6 x 11, or 9 wide with the point. GDI
    // doubles it to 12 x 22; otherwise it becomes 10.5 x 19.25.
    const XDigit& d = m_arModelsD2D[0];
    const double k = pGM != NULL && pGM->GetType() == CQVTPGraphicsManager::KIND_GDI ? 2.0 : 1.75;
    return CQVTPSize((bWithPoint ? d.pointRight : d.bounds.Width()) * k, d.bounds.Height() * k);
}

// ---- colours -----------------------------------------------------------------------------------

CQVTPNumericIndicatorColors::CQVTPNumericIndicatorColors(int nTheme)
{
    auto rgb = [](int r, int g, int b) { return CQVTPBrush(CQVTPColor(RGB(r, g, b))); };
    m_brOutline = rgb(169, 169, 169);
    // Theme 1 belongs to the segment style; SetStyle asks for 0 for the text style.
    if (nTheme == 1)
    {
        m_brFill = CQVTPBrush(CQVTPColor(RGB(189, 183, 107), 0.8), CQVTPColor(RGB(238, 232, 170)), 3);
        m_brSeparator = m_brDigit = m_brDecimal = m_brSign = m_brDot = rgb(47, 79, 79);
    }
    else
    {
        m_brFill = CQVTPBrush(CQVTPColor(RGB(255, 255, 255)), CQVTPColor(RGB(211, 211, 211)), 5);
        m_brSeparator = rgb(192, 192, 192);
        m_brDigit = rgb(70, 130, 180);
        m_brDecimal = rgb(139, 0, 0);
        m_brSign = rgb(70, 130, 180);
        m_brDot = rgb(70, 130, 180);
    }
}

void CQVTPNumericIndicatorColors::CopyFrom(const CQVTPNumericIndicatorColors& src)
{
    m_brFill = src.m_brFill;
    m_brOutline = src.m_brOutline;
    m_brSeparator = src.m_brSeparator;
    m_brDigit = src.m_brDigit;
    m_brDecimal = src.m_brDecimal;
    m_brSign = src.m_brSign;
    m_brDot = src.m_brDot;
}

// ---- the indicator -----------------------------------------------------------------------------

CQVTPNumericIndicatorImpl::CQVTPNumericIndicatorImpl(int nStyle, CQVTPVisualContainer* pContainer)
    : CQVTPGaugeImpl(pContainer), m_nCells(7), m_nDecimals(1), m_nSeparatorWidth(1), m_bDrawSign(FALSE),
      m_bDrawDecimalPoint(FALSE), m_bDrawLeadingZeros(TRUE), m_Colors(0), m_nStyle(STYLE_TEXT), m_pDigit(NULL),
      m_dblHorzMargin(0.0), m_dblVertMargin(0.0)
{
    m_nFrameSize = 1;
    // Slot 0 holds the shown value: SetIndicatorValue writes it and FormatValue reads it.
    AddData(new CQVTPGaugeDataObject);
    SetStyle(nStyle);
    InitDigits();
}

// The digit object belongs to this indicator alone. CopyFrom leaves the pointer out, as sharing it
// would delete the object twice.
CQVTPNumericIndicatorImpl::~CQVTPNumericIndicatorImpl() { delete m_pDigit; }

HRESULT CQVTPNumericIndicatorImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CQVTPGaugeImpl::get_accRole(varChild, pvarRole);
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_STATICTEXT;
    return hr;
}

void CQVTPNumericIndicatorImpl::InitDigits()
{
    LOGFONT lf;
    ::ZeroMemory(&lf, sizeof(lf));
    // Without a usable shared bold font the text format keeps its font and only gets the alignment
    // below.
    if (qvtpGlobalData.FontBold.GetSafeHandle() != NULL && qvtpGlobalData.FontBold.GetLogFont(&lf) != 0)
        m_textFormat.CreateFromLogFont(lf);
    m_textFormat.m_nTextAlignment = 2;
    m_textFormat.m_nTextVertAlignment = 2;
    delete m_pDigit;
    m_pDigit = new CQVTPDigit8;
    m_pDigit->CreateModels(0.0);
}

void CQVTPNumericIndicatorImpl::SetCells(int nCells)
{
    // No cells divide the layout by zero and give negative printf widths; huge counts build
    // huge texts.
    m_nCells = std::max(1, std::min((int)MAX_CELLS, nCells));
    // Leaves at least one cell for the whole part. Going from 7 cells with 4 decimals to 3 cells
    // leaves 2 decimals, and widening again does not restore the others.
    m_nDecimals = std::min(m_nDecimals, m_nCells - 1);
    SetDirty(TRUE, FALSE);
}

void CQVTPNumericIndicatorImpl::SetDecimals(int nDecimals)
{
    // Depends on the current cell count, so set the cells first: with 5 cells, a request for 6
    // decimals gives 4.
    m_nDecimals = std::max(0, std::min(m_nCells - 1, nDecimals));
    SetDirty(TRUE, FALSE);
}

void CQVTPNumericIndicatorImpl::SetSeparatorWidth(int nWidth)
{
    m_nSeparatorWidth = nWidth;
    SetDirty(TRUE, FALSE);
}

void CQVTPNumericIndicatorImpl::SetDrawSign(BOOL bSet)
{
    m_bDrawSign = bSet;
    SetDirty(TRUE, FALSE);
}

void CQVTPNumericIndicatorImpl::SetDrawDecimalPoint(BOOL bSet)
{
    m_bDrawDecimalPoint = bSet;
    SetDirty(TRUE, FALSE);
}

void CQVTPNumericIndicatorImpl::SetDrawLeadingZeros(BOOL bSet)
{
    m_bDrawLeadingZeros = bSet;
    SetDirty(TRUE, FALSE);
}

void CQVTPNumericIndicatorImpl::SetColors(const CQVTPNumericIndicatorColors& colors)
{
    m_Colors = colors;
    SetDirty(TRUE, FALSE);
}

// Loads the colours and margins of the new style over those set before, so choose the style before
// calling SetColors. Asking for the current style changes nothing.
void CQVTPNumericIndicatorImpl::SetStyle(int nStyle)
{
    if (nStyle == m_nStyle)
        return;
    m_nStyle = nStyle;
    m_Colors = CQVTPNumericIndicatorColors(nStyle != STYLE_TEXT ? 1 : 0);
    m_dblHorzMargin = nStyle != STYLE_TEXT ? 1.0 : 2.0; // other styles act as the digital one
    m_dblVertMargin = 2.0;
    SetDirty(TRUE, FALSE);
}

void CQVTPNumericIndicatorImpl::SetTextFormat(const CQVTPTextFormat& tf)
{
    m_textFormat.Destroy();
    m_textFormat.CopyFrom(tf);
    SetDirty(TRUE, FALSE);
}

BOOL CQVTPNumericIndicatorImpl::SetIndicatorValue(double dblValue, BOOL bRedraw)
{
    CQVTPVisualDataObject* pData = GetData(0);
    if (pData == NULL)
        return TRUE;
    // NaN differs from itself, so setting it again counts as a change each time.
    const BOOL bChanged = pData->m_dblValue != dblValue;
    pData->m_dblValue = dblValue;
    if (bChanged && bRedraw)
        Redraw();
    return TRUE;
}

void CQVTPNumericIndicatorImpl::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPGaugeImpl::CopyFrom(srcObj);
    // A source of another class gives NULL, and then only the base part is copied. The cast is
    // there because DYNAMIC_DOWNCAST takes a non-const pointer; the source is only read.
    const CQVTPNumericIndicatorImpl* p =
        DYNAMIC_DOWNCAST(CQVTPNumericIndicatorImpl, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    if (p == NULL || p == this)
        return;
    m_nCells = p->m_nCells;
    m_nDecimals = p->m_nDecimals;
    m_nSeparatorWidth = p->m_nSeparatorWidth;
    m_bDrawSign = p->m_bDrawSign;
    m_bDrawDecimalPoint = p->m_bDrawDecimalPoint;
    m_bDrawLeadingZeros = p->m_bDrawLeadingZeros;
    m_Colors = p->m_Colors;
    m_nStyle = p->m_nStyle;
    m_textFormat = p->m_textFormat;
    m_dblHorzMargin = p->m_dblHorzMargin;
    m_dblVertMargin = p->m_dblVertMargin;
}

void CQVTPNumericIndicatorImpl::OnScaleRatioChanged(const CQVTPSize&)
{
    // Only the font is rescaled here; margins and separators are multiplied by the ratio whenever
    // they are used.
    m_textFormat.Scale(GetScaleRatioMid());
    SetDirty(TRUE, FALSE);
}

// Builds a printf pattern from the settings, prints the value, then removes the point or allows
// for it and checks the length. The result never needs more cells than there are; bOverflow tells
// that it stands in for a value that cannot be shown.
CString CQVTPNumericIndicatorImpl::FormatValue(BOOL& bOverflow) const
{
    bOverflow = FALSE;
    const int cells = std::max(1, std::min((int)MAX_CELLS, m_nCells));
    const int decimals = std::max(0, std::min(cells - 1, m_nDecimals));
    double v = GetValue(0);
    // Without the sign option the magnitude is shown: -3.5 prints as 3.5.
    if (!m_bDrawSign)
        v = std::fabs(v);
    const LPCTSTR z = m_bDrawLeadingZeros ? L"0" : L"";
    // Holds one position back for a sign. With 7 cells and no decimals the width is 6, so 12
    // prints as 000012 and -12 as -00012; the width is a minimum, so -123456 still fills all 7.
    const int s = m_bDrawSign ? 1 : 0;
    CString strPattern, str;
    if (!std::isfinite(v))
        bOverflow = TRUE;
    else if (decimals == 0)
    {
        // Truncated toward zero; printed as a double so that no integer conversion overflows.
        double t = std::trunc(v);
        if (t == 0.0)
            t = 0.0; // no "-0"
        strPattern.Format(L"%%%s%d.0f", z, std::max(0, cells - s));
        str.Format(strPattern, t);
    }
    else
    {
        const int p = !IsDigital() && m_bDrawDecimalPoint ? 1 : 0;
        // The + 1 is for the point character, and p takes it back when the point fills a cell of
        // its own. With 7 cells, 1 decimal and no sign, 12.3 prints as 000012.3 if the point is
        // removed or shares a cell, and as 00012.3 if it does not.
        strPattern.Format(L"%%%s%d.%df", z, std::max(0, cells - s - p + 1), decimals);
        // Here printf rounds, while the branch above truncates: 1.96 gives 2.0 with one decimal
        // but 1 with none.
        str.Format(strPattern, v);
        // A negative value that rounds to zero at these decimals is zero: no "-0.00".
        if (v < 0.0 && str.FindOneOf(L"123456789") < 0)
            str.Format(strPattern, 0.0);
    }
    if (!bOverflow)
    {
        // The C locale decides whether printf writes a point or a comma, so both are handled
        // throughout.
        if (decimals < 1 || !m_bDrawDecimalPoint)
        {
            str.Remove(L'.');
            str.Remove(L',');
        }
        // Drops the padding spaces printed when leading zeros are off; OnDraw then leaves the
        // cells on the left blank.
        str.Trim();
        int len = str.GetLength();
        // A segment point shares a digit's cell and takes none itself.
        if (IsDigital() && (str.Find(L'.') >= 0 || str.Find(L',') >= 0))
            len--;
        bOverflow = len > cells;
    }
    // "Error" needs five cells; with fewer, each cell gets a dash, so three cells show "---".
    if (bOverflow)
        str = cells >= 5 ? CString(L"Error") : CString(L'-', cells);
    return str;
}

void CQVTPNumericIndicatorImpl::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags)
{
    if (pGM == NULL || (dwFlags & DRAW_DYNAMIC) == 0 || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 ||
        !m_bIsVisible)
        return;
    CQVTPRect rect = m_rect;
    if (m_bIsSubGauge)
        rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    pGM->FillRectangle(rect, m_Colors.m_brFill);

    BOOL bOverflow = FALSE;
    const CString str = FormatValue(bOverflow);
    const int cells = std::max(1, std::min((int)MAX_CELLS, m_nCells));
    const int decimals = std::max(0, std::min(cells - 1, m_nDecimals));
    const BOOL bHasPoint = str.Find(L'.') >= 0 || str.Find(L',') >= 0;

    const double hM = m_dblHorzMargin * m_sizeScaleRatio.cx, vM = m_dblVertMargin * m_sizeScaleRatio.cy;
    const double w = m_nSeparatorWidth * m_sizeScaleRatio.cx;
    // R is the inner right edge and c the width of one cell: a rectangle 144 wide with a margin of
    // 2 and 7 cells gives c = 20.
    const double R = rect.right - hM;
    const double c = (rect.right - rect.left - 2.0 * hM) / cells;
    CQVTPRect rectCell(R - c + w, rect.top, R, rect.bottom);
    CQVTPRect rectSep(R - c - w / 2.0, rect.top + vM, R - c + w / 2.0, rect.bottom - vM);
    const BOOL bDigital = IsDigital() && m_pDigit != NULL;
    // One layout serves all cells. A point anywhere in the text reserves room for it in each of
    // them, so all digits share one size and the rectangle only has to move by c.
    if (bDigital)
        rectCell = m_pDigit->PrepareLayout(pGM, CQVTPRect(R - c + w + hM, rect.top + vM, R - hM, rect.bottom - vM),
                                           bHasPoint);

    // Rectangles that merely touch the clip do not count. Cells that are skipped still advance the
    // string and the rectangles.
    auto overlaps = [&](const CQVTPRect& r) {
        return std::min(r.right, rectClip.right) > std::max(r.left, rectClip.left) &&
               std::min(r.bottom, rectClip.bottom) > std::max(r.top, rectClip.top);
    };
    // Starting from the end puts the last character in the rightmost cell, whatever the length.
    int nChar = str.GetLength() - 1;
    for (int i = 0; i < cells; i++)
    {
        int kind = i < decimals ? KIND_DECIMAL : KIND_DIGIT;
        const BOOL bSeparator = m_nSeparatorWidth > 0 && i < cells - 1;
        if (nChar >= 0)
        {
            const TCHAR ch = str[nChar--];
            // Tested first, so that the dashes of the overflow text are not taken for minus signs.
            if (bOverflow)
                kind = KIND_OVERFLOW;
            else if (ch == L'+' || ch == L'-')
                kind = KIND_SIGN;
            else if (ch == L'.' || ch == L',')
                kind = KIND_POINT;
            if (overlaps(rectCell))
                OnDrawChar(pGM, m_textFormat, rectCell, ch, i, kind);
            // The shift and i-- cancel the step at the end of the loop. For 12.3 with one decimal,
            // 3 takes cell 0, the point is drawn in cell 1, and 2 then goes into cell 1 as well.
            if (bDigital && kind == KIND_POINT)
            {
                // The point shares the cell of the digit before it.
                rectCell.OffsetRect(c, 0.0);
                rectSep.OffsetRect(c, 0.0);
                i--;
            }
        }
        // Cells without a character still get their separator; the leftmost cell has none on its
        // left.
        if (bSeparator && overlaps(rectSep))
            OnDrawSeparator(pGM, rectSep);
        if (bSeparator)
            rectSep.OffsetRect(-c, 0.0);
        rectCell.OffsetRect(-c, 0.0);
    }
    OnDrawFrame(pGM, rect);
    SetDirty(FALSE, FALSE);
}

void CQVTPNumericIndicatorImpl::OnDrawFrame(CQVTPGraphicsManager* pGM, const CQVTPRect& rect)
{
    pGM->DrawRectangle(rect, m_Colors.m_brOutline, GetScaleRatioMid());
}

void CQVTPNumericIndicatorImpl::OnDrawSeparator(CQVTPGraphicsManager* pGM, const CQVTPRect& rect)
{
    pGM->FillRectangle(rect, m_Colors.m_brSeparator);
}

void CQVTPNumericIndicatorImpl::OnDrawChar(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf,
                                           const CQVTPRect& rect, TCHAR ch, int /*nIndex*/, int nKind)
{
    // KIND_OVERFLOW has no brush of its own and falls through to the digit brush.
    const CQVTPBrush& br = nKind == KIND_DECIMAL ? m_Colors.m_brDecimal
                           : nKind == KIND_SIGN  ? m_Colors.m_brSign
                           : nKind == KIND_POINT ? m_Colors.m_brDot
                                                 : m_Colors.m_brDigit;
    if (!IsDigital())
    {
        pGM->DrawText(CString(ch), rect, tf, br);
        return;
    }
    if (m_pDigit == NULL)
        return;
    if (nKind == KIND_POINT)
        m_pDigit->DrawDot(pGM, br, rect);
    else
        m_pDigit->DrawChar(pGM, br, rect, ch);
}

CQVTPSize CQVTPNumericIndicatorImpl::GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM,
                                                            CQVTPGaugeImpl*)
{
    const double hM = m_dblHorzMargin * m_sizeScaleRatio.cx, vM = m_dblVertMargin * m_sizeScaleRatio.cy;
    const double w = m_nSeparatorWidth * m_sizeScaleRatio.cx;
    const int cells = std::max(1, std::min((int)MAX_CELLS, m_nCells));
    if (!IsDigital())
        size = pGM != NULL ? pGM->GetTextSize(L"W", m_textFormat) : CQVTPSize();
    else if (m_pDigit == NULL)
        size = CQVTPSize();
    else
    {
        size = m_pDigit->GetDigitSize(pGM, m_nDecimals > 0 && m_bDrawDecimalPoint);
        // OnDraw insets each segment cell by this margin on both sides, so it is added per cell
        // here and once more around the whole row below.
        size.cx += 2.0 * hM;
    }
    // Separators stand only between cells, hence the one taken off. With GDI segments, no point, 7
    // cells, margin 1 and separator 1 at scale 1, a cell is 14 wide and the row (14 + 1) * 7 - 1 =
    // 104, or 106 with the outer margins.
    if (size.cx > 0.0)
        size.cx = (size.cx + w) * cells - w;
    size.cx += 2.0 * hM;
    size.cy += 2.0 * vM;
    return size;
}
