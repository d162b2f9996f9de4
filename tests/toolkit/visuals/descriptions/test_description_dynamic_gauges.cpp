// Circular, knob, clock, linear and numeric gauge records: written texts, clamps and
// defaults, the nesting bound of sub-gauges, and round trips through live gauges.
#include "QVTPAnalogClock.h"
#include "QVTPCircularGauge.h"
#include "QVTPGraphicsManagerGDI.h"
#include "QVTPKnob.h"
#include "QVTPLinearGauge.h"
#include "QVTPNumericIndicator.h"
#include "QVTPStaticGauge.h"
#include "QVTPVisualCollector.h"
#include "QVTPVisualConstructor.h"
#include "QVTPVisualContainer.h"
#include "description_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef CQVTPVisualInfo VI;

// What an unset brush looks like in a description: four zero components, while a colour that was
// set shows three, as in 0, 0, 255. Brushes are written even when unset, so the exact texts below
// are built from this.
const wchar_t kEmptyBrush[] = L"<COLOR>0, 0, 0, 0</COLOR>";

template <class TRecord> CString Written(TRecord& record)
{
    CString str;
    record.Write(str);
    return str;
}

// The pieces run in a fixed order: the collector is tied to info, Collect fills info from the
// container, and info writes the text. The round trip compares two such texts to cover fields it
// does not check singly.
CString Describe(const CQVTPVisualContainer& container)
{
    // Kept alive for the whole function so that it covers info.Write at the end.
    CFormatOutput format(FALSE);
    CQVTPVisualInfo info;
    CQVTPVisualCollector collector(info, CQVTPVisualCollector::OPT_ALL);
    collector.Collect(&container);
    CString str;
    info.Write(str);
    return str;
}

CString Brush(LPCWSTR lpszTag)
{
    // The first literal is wrapped in a CString because two plain wide-character pointers cannot
    // be added. Brush(L"FILL_BRUSH") gives <FILL_BRUSH><COLOR>0, 0, 0, 0</COLOR></FILL_BRUSH>.
    return CString(L"<") + lpszTag + L">" + kEmptyBrush + L"</" + lpszTag + L">";
}

// A circular gauge element holding the given pointer blocks.
CString WithPointers(LPCWSTR lpszName, LPCWSTR lpszPointers)
{
    return CString(L"<ELEMENT_NAME>") + lpszName + L"</ELEMENT_NAME><POINTERS>" + lpszPointers + L"</POINTERS>";
}

// The three pointer blocks carry different values, 7, 8 and 9, so a test can tell from the value
// alone which of them a gauge kept.
const wchar_t kCircularPointer[] = L"<POINTER><DATA_NAME>PointerCircular</DATA_NAME><DATA_VALUE>7</DATA_VALUE></POINTER>";
const wchar_t kKnobPointer[] = L"<POINTER><DATA_NAME>PointerKnob</DATA_NAME><DATA_VALUE>8</DATA_VALUE></POINTER>";
const wchar_t kLinearPointer[] = L"<POINTER><DATA_NAME>PointerLinear</DATA_NAME><DATA_VALUE>9</DATA_VALUE></POINTER>";

// Circular gauges nested n deep inside one another.
CString NestedCircular(int n)
{
    // The text holds n + 1 gauges: the outermost is the record being read and n lie inside it. For
    // n = 1 that is one gauge with a single ELEMENTS block around the innermost. The closing parts
    // are all alike, so appending them in order is enough.
    CString strOpen, strClose;
    for (int i = 0; i < n; i++)
    {
        strOpen += L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><ELEMENTS><ELEMENT>";
        strClose += L"</ELEMENT></ELEMENTS>";
    }
    return strOpen + L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME>" + strClose;
}

// Follows the first sub-gauge at each level and counts the steps. A record without sub-gauges
// gives 0, and a sub-gauge that is not circular ends the walk without being counted.
int SubGaugeDepth(const VI::XElementCircular& record)
{
    int n = 0;
    const VI::XElementCircular* p = &record;
    while (p->m_arSubElements.GetSize() > 0)
    {
        p = dynamic_cast<const VI::XElementCircular*>(p->m_arSubElements[0]);
        if (p == NULL)
            break;
        n++;
    }
    return n;
}

} // namespace

// Fields at their starting value are mostly left out of the text, so the tests look for missing
// tags as much as for present ones. The exceptions, such as brushes, scale indexes and the numeric
// value, are checked as written.
TEST(DynamicGaugeRecords, WrittenTexts)
{
    CFormatOutput format(FALSE);

    // Every field at its start: the element name and the thirteen colour brushes, nothing more.
    VI::XElementCircular circular;
    const CString strCircular = Written(circular);
    const CString strHead = L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><COLORS><POINTER_BRUSH>";
    EXPECT_EQ(strCircular.Left(strHead.GetLength()), strHead);
    // The 28 characters are exactly the length of the two closing tags, so nothing may follow the
    // COLORS block.
    EXPECT_EQ(strCircular.Right(28), L"</TICKMARK_OUTLINE></COLORS>");
    // The loop looks for eleven tags. POINTER_BRUSH is covered by the head compared above and
    // TICKMARK_OUTLINE by the tail, which makes the thirteen.
    for (LPCWSTR tag : {L"POINTER_OUTLINE", L"SCALE_BRUSH", L"SCALE_OUTLINE", L"TEXT_BRUSH", L"FRAME_BRUSH",
                        L"FRAME_BRUSH_INV", L"FRAME_OUTLINE", L"FILL_BRUSH", L"CAP_BRUSH", L"CAP_OUTLINE",
                        L"TICKMARK_BRUSH"})
        EXPECT_GE(strCircular.Find(CString(L"<") + tag + L">"), 0) << tag;

    // The cap size is left out at 15 and written otherwise.
    circular.m_dblCapSize = 20.0;
    const CString strCap = Written(circular);
    // Numbers are written with six decimals, so the expected text spells out all of them.
    EXPECT_GE(strCap.Find(L"<CAP_SIZE>20.000000</CAP_SIZE>"), 0);
    VI::XElementCircular capBack;
    capBack.Read(strCap);
    EXPECT_EQ(capBack.m_dblCapSize, 20.0);

    // A pointer writes its scale index 0 and both brushes.
    VI::XLinearPointer pointer;
    // Comparing the whole text also shows what is missing: style, size, position and value stand
    // at their starts and leave no tags.
    EXPECT_EQ(Written(pointer), L"<DATA_NAME>PointerLinear</DATA_NAME><SCALE_ID>0</SCALE_ID>" + Brush(L"FILL_BRUSH") +
                                    Brush(L"FILL_OUTLINE"));
    VI::XGaugeColoredRange range;
    EXPECT_EQ(Written(range), L"<SCALE_ID>0</SCALE_ID>" + Brush(L"FILL_BRUSH") + Brush(L"FILL_OUTLINE") +
                                  Brush(L"TICKMARK_BRUSH") + Brush(L"TICKMARK_OUTLINE") + Brush(L"TEXT_BRUSH"));

    // A closed scale from 90 degrees: CLOSED only, no angles; read back it ends at -270.
    VI::XCircularScale closed;
    closed.m_bIsClosed = TRUE;
    closed.m_dblStartAngle = 90.0;
    const CString strClosed = Written(closed);
    // The start angle was set to 90 above, yet neither angle appears in the text. The reader has
    // to supply both when it meets CLOSED.
    EXPECT_EQ(strClosed, Brush(L"FILL_BRUSH") + Brush(L"FILL_OUTLINE") + Brush(L"TEXT_BRUSH") +
                             Brush(L"TICKMARK_MINOR_BRUSH") + Brush(L"TICKMARK_MINOR_OUTLINE_BRUSH") +
                             Brush(L"TICKMARK_MAJOR_BRUSH") + Brush(L"TICKMARK_MAJOR_OUTLINE_BRUSH") +
                             L"<CLOSED>TRUE</CLOSED>");
    VI::XCircularScale closedBack;
    closedBack.Read(strClosed);
    EXPECT_TRUE(closedBack.m_bIsClosed);
    EXPECT_EQ(closedBack.m_dblStartAngle, 90.0);
    // One full turn on from the start: 90 - 360 = -270.
    EXPECT_EQ(closedBack.m_dblFinishAngle, -270.0);

    // A numeric indicator at its starts writes only the value, also when it is 0.
    VI::XElementNumeric numeric;
    const CString strNumeric = Written(numeric);
    for (LPCWSTR tag : {L"<STYLE>", L"<CELLS>", L"<DECIMALS>", L"<SEPARATOR_WIDTH>", L"<SIGN>", L"<DECIMAL_POINT>",
                        L"<LEADING_ZEROS>", L"<FRAME_SIZE>", L"<TEXTFORMAT>"})
        EXPECT_EQ(strNumeric.Find(tag), -1) << tag;
    // The 33 characters are the length of this one block, so the value is also the last thing
    // written. It is written even at 0, unlike the fields in the loop above.
    EXPECT_EQ(strNumeric.Right(33), L"<DATA_VALUE>0.000000</DATA_VALUE>");

    // A frame of 6 on a numeric indicator (which starts at 1) is written and comes back.
    numeric.m_nFrameSize = 6;
    VI::XElementNumeric frameBack;
    // The record must differ from the indicator's own start of 1, or nothing would be written and
    // the reading would go untested.
    frameBack.Read(Written(numeric));
    EXPECT_EQ(frameBack.m_nFrameSize, 6);

    // Style 1: no separator width, no text format, no separator brush; read back the
    // separator is 0 wide and painted like the digits.
    VI::XElementNumeric digital;
    digital.m_nStyle = 1;
    // Set so that the writer has a text format it could write. With style 1 it must leave it out
    // all the same.
    digital.m_fmtText = CQVTPTextFormat(_T("Arial"), 12.0f);
    digital.m_Colors.m_brDigit = CQVTPBrush(CQVTPColor(RGB(255, 0, 0)));
    const CString strDigital = Written(digital);
    EXPECT_GE(strDigital.Find(L"<STYLE>1</STYLE>"), 0);
    for (LPCWSTR tag : {L"<SEPARATOR_WIDTH>", L"<TEXTFORMAT>", L"<SEPARATOR_BRUSH>"})
        EXPECT_EQ(strDigital.Find(tag), -1) << tag;
    VI::XElementNumeric digitalBack;
    digitalBack.Read(strDigital);
    EXPECT_EQ(digitalBack.m_nSeparatorWidth, 0);
    // The separator brush is not in the text, so the reader copies the digit brush: red digits
    // give a red separator.
    EXPECT_EQ(digitalBack.m_Colors.m_brSeparator.GetColor(), CQVTPColor(RGB(255, 0, 0)));

    // Orientation: only a vertical gauge writes VERTICAL.
    VI::XElementLinear linear;
    EXPECT_EQ(Written(linear).Find(L"VERTICAL"), -1);
    linear.m_bIsVertical = TRUE;
    EXPECT_GE(Written(linear).Find(L"<VERTICAL>TRUE</VERTICAL>"), 0);
}

// Each case reads a short fragment into a fresh record and checks the field that results. Values
// outside a range move to the nearest bound, while entries of the wrong kind are dropped.
TEST(DynamicGaugeRecords, ClampsAndDefaults)
{
    struct Case
    {
        const wchar_t* name;
        std::function<void()> check;
    };
    const Case cases[] = {
        {L"open scale, start angle only",
         [] {
             VI::XCircularScale s;
             s.Read(L"<START_ANGLE>200</START_ANGLE>");
             EXPECT_EQ(s.m_dblStartAngle, 200.0);
             // With only a start given, the finish stays at the open scale's own default of -45
             // and does not move along with the 200.
             EXPECT_EQ(s.m_dblFinishAngle, -45.0);
         }},
        {L"closed scale from 0",
         [] {
             VI::XCircularScale s;
             // The start is taken from the text, but the finish stays at -270. It is the closed
             // scale's default and is not worked out from the start, which would give -360.
             s.Read(L"<CLOSED>TRUE</CLOSED><START_ANGLE>0</START_ANGLE>");
             EXPECT_EQ(s.m_dblStartAngle, 0.0);
             EXPECT_EQ(s.m_dblFinishAngle, -270.0);
         }},
        {L"tick-mark styles and position",
         [] {
             VI::XGaugeScale s;
             // Styles are held to 0 through 4 and the position goes up to 2: 9 becomes 4, -3
             // becomes 0 and 5 becomes 2.
             s.Read(L"<MINOR_TICKMARK_STYLE>9</MINOR_TICKMARK_STYLE><MAJOR_TICKMARK_STYLE>-3</MAJOR_TICKMARK_STYLE>"
                    L"<MINOR_TICKMARK_POSITION>5</MINOR_TICKMARK_POSITION>");
             EXPECT_EQ(s.m_nMinorTickMarkStyle, 4);
             EXPECT_EQ(s.m_nMajorTickMarkStyle, 0);
             EXPECT_EQ(s.m_nMinorTickMarkPosition, 2);
         }},
        {L"circular pointer",
         [] {
             VI::XCircularPointer p;
             // Style stops at 7 here, so 12 becomes 7. The size is a share that stops at 1, so 1.5
             // becomes 1.
             p.Read(L"<STYLE>12</STYLE><SIZE>1.5</SIZE>");
             EXPECT_EQ(p.m_nStyle, 7);
             EXPECT_EQ(p.m_dblSize, 1.0);
         }},
        {L"knob pointer",
         [] {
             VI::XKnobPointer p;
             // A knob pointer has fewer styles than a circular one: the bound is 2, so 3 is
             // already too high.
             p.Read(L"<STYLE>3</STYLE>");
             EXPECT_EQ(p.m_nStyle, 2);
         }},
        {L"linear pointer",
         [] {
             VI::XLinearPointer p;
             // The three fields have bounds of their own: style 7 becomes 4, position 3 becomes 2,
             // and a size below zero becomes 0.
             p.Read(L"<STYLE>7</STYLE><POSITION>3</POSITION><SIZE>-0.5</SIZE>");
             EXPECT_EQ(p.m_nStyle, 4);
             EXPECT_EQ(p.m_nPosition, 2);
             EXPECT_EQ(p.m_dblSize, 0.0);
         }},
        {L"numeric style above and below",
         [] {
             VI::XElementNumeric a, b;
             a.Read(L"<STYLE>5</STYLE>");
             b.Read(L"<STYLE>-1</STYLE>");
             EXPECT_EQ(a.m_nStyle, 1);
             EXPECT_EQ(b.m_nStyle, 0);
         }},
        {L"numeric cells and decimals as the live indicator keeps them",
         [] {
             // Cells are held to 1 through 64, and decimals to 0 through one less than the cells.
             // So 0 cells give 1 cell and no decimals, 100000 cells give 64, and 9 decimals in 7
             // cells give 6.
             VI::XElementNumeric none, many, wide, negative;
             none.Read(L"<CELLS>0</CELLS>");
             many.Read(L"<CELLS>100000</CELLS>");
             wide.Read(L"<CELLS>7</CELLS><DECIMALS>9</DECIMALS>");
             negative.Read(L"<DECIMALS>-2</DECIMALS>");
             EXPECT_EQ(none.m_nCells, 1);
             EXPECT_EQ(none.m_nDecimals, 0);
             EXPECT_EQ(many.m_nCells, 64);
             EXPECT_EQ(wide.m_nDecimals, 6);
             EXPECT_EQ(negative.m_nDecimals, 0);
         }},
        {L"a text format's STYLE is not the indicator's",
         [] {
             VI::XElementNumeric n;
             // STYLE here belongs to the nested TEXTFORMAT block. The indicator has to look for
             // its own tag at its own level, otherwise it would turn into style 1.
             n.Read(L"<TEXTFORMAT><FAMILY>Arial</FAMILY><SIZE>12</SIZE><STYLE>1</STYLE></TEXTFORMAT>");
             EXPECT_EQ(n.m_nStyle, 0);
         }},
        {L"sub-gauge position",
         [] {
             VI::XElementLinear l;
             l.Read(L"<POS>9</POS>");
             EXPECT_EQ(l.m_nPos, 4);
         }},
        {L"knob keeps the knob pointer",
         [] {
             VI::XElementKnob k;
             // The wrong kind comes first, so the test also shows that the reader goes on to the
             // knob pointer behind it. The value 8 confirms which block was kept.
             CString str = WithPointers(L"Knob", CString(kCircularPointer) + kKnobPointer);
             k.Read(str);
             ASSERT_EQ(k.m_arPointers.GetSize(), 1);
             EXPECT_EQ(k.m_arPointers[0]->GetName(), L"PointerKnob");
             EXPECT_EQ(k.m_arPointers[0]->m_dblValue, 8.0);
         }},
        {L"circular gauge keeps the circular pointer",
         [] {
             VI::XElementCircular c;
             c.Read(WithPointers(L"CircularGauge", CString(kCircularPointer) + kKnobPointer));
             ASSERT_EQ(c.m_arPointers.GetSize(), 1);
             EXPECT_EQ(c.m_arPointers[0]->GetName(), L"PointerCircular");
         }},
        {L"linear gauge keeps the linear pointer",
         [] {
             VI::XElementLinear l;
             // The circular pointer with value 7 is passed over, and the linear one with value 9
             // becomes the first entry.
             l.Read(WithPointers(L"LinearGauge", CString(kCircularPointer) + kLinearPointer));
             ASSERT_EQ(l.m_arPointers.GetSize(), 1);
             EXPECT_EQ(l.m_arPointers[0]->m_dblValue, 9.0);
         }},
        {L"a tag cloud is no sub-gauge",
         [] {
             VI::XElementCircular c;
             // A tag cloud is an element in its own right but not a gauge. Dropping it moves the
             // numeric indicator to index 0.
             c.Read(L"<ELEMENTS><ELEMENT><ELEMENT_NAME>TagCloud</ELEMENT_NAME></ELEMENT>"
                    L"<ELEMENT><ELEMENT_NAME>NumericIndicator</ELEMENT_NAME></ELEMENT></ELEMENTS>");
             ASSERT_EQ(c.m_arSubElements.GetSize(), 1);
             EXPECT_EQ(c.m_arSubElements[0]->GetElementName(), L"NumericIndicator");
         }},
        {L"date index past the sub-gauges",
         [] {
             // Two sub-gauges make 0 and 1 the valid indexes. The second is itself a clock with a
             // DATE_INDEX of 0 inside it, placed ahead of the outer one, so reading the nested tag
             // by mistake would give 0 in both checks.
             const CString strSubs = L"<ELEMENTS><ELEMENT><ELEMENT_NAME>NumericIndicator</ELEMENT_NAME></ELEMENT>"
                                     L"<ELEMENT><ELEMENT_NAME>AnalogClock</ELEMENT_NAME><DATE_INDEX>0</DATE_INDEX>"
                                     L"</ELEMENT></ELEMENTS>";
             VI::XElementAnalogClock past, kept;
             past.Read(strSubs + L"<DATE_INDEX>2</DATE_INDEX>");
             kept.Read(strSubs + L"<DATE_INDEX>1</DATE_INDEX>");
             // An index with no sub-gauge behind it becomes -1, meaning no date indicator, and is
             // not moved to the last valid index.
             EXPECT_EQ(past.m_nDateIndex, -1);
             EXPECT_EQ(kept.m_nDateIndex, 1);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CStringA(c.name).GetString());
        c.check();
    }
}

TEST(DynamicGaugeRecords, SubGaugesNestNoDeeperThan32)
{
    // Below the bound every level is kept; past it the deeper levels are dropped and the
    // reader says so, the levels above stay. Blocks nested deeper than the tag reader goes
    // (64) are not taken at all.
    const struct
    {
        int nNested;
        // What SubGaugeDepth must count after reading, so the outermost gauge is not included.
        int nKept;
        // The expected result of Read. It is FALSE when levels were dropped at the bound, but TRUE
        // for 100 levels, where no sub-gauge block is taken in the first place and so none is
        // dropped.
        BOOL bRead;
    } cases[] = {{10, 10, TRUE}, {32, 32, TRUE}, {33, 32, FALSE}, {40, 32, FALSE}, {100, 0, TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nNested);
        VI::XElementCircular record;
        EXPECT_EQ(record.Read(NestedCircular(c.nNested)), c.bRead);
        EXPECT_EQ(SubGaugeDepth(record), c.nKept);
    }
}

// Builds one gauge of each kind with settings away from their defaults, saves them, and loads them
// into a new container. The whole description is compared first, then the live objects are asked
// for the values one by one.
TEST(DynamicGaugeRecords, RoundTripThroughLiveGauges)
{
    CScratchFolder folder;
    const CString strFile = folder.File(_T("dynamic.xml"));
    CString strFirst;
    {
        CQVTPVisualContainer c;
        c.SetRect(CQVTPRect(0, 0, 600, 400), FALSE, FALSE);

        // The gauges are not added by hand: constructing them with the container puts them into
        // it. The order of construction is therefore the order in which GetObject(0) to
        // GetObject(4) find them after loading.
        CQVTPCircularGaugeImpl* pCircular = new CQVTPCircularGaugeImpl(&c);
        pCircular->SetRect(CQVTPRect(10, 10, 210, 210));
        pCircular->SetName(_T("Drehzahl"));
        pCircular->SetID(7);
        pCircular->SetRange(0.0, 200.0);
        pCircular->SetStep(10.0);
        pCircular->SetCapSize(20.0);
        const int nSecond = pCircular->AddScale();
        // A closed scale running from 0 to 12 and starting at 90 degrees, without its last tick
        // mark. It goes to the index AddScale returned, so the first scale keeps its open range of
        // 0 to 200.
        pCircular->SetClosedRange(0.0, 12.0, 90.0, FALSE, TRUE, nSecond);
        // A new circular gauge already has a pointer at index 0. The arrow therefore becomes index
        // 1 and the circle marker index 2, which is what the SetValue calls below rely on.
        pCircular->AddPointer(CQVTPCircularGaugePointer(CQVTPCircularGaugePointer::ARROW, 0.5, 4.0, TRUE), 0);
        pCircular->AddPointer(CQVTPCircularGaugePointer(CQVTPCircularGaugePointer::CIRCLE_MARKER, 0.2), nSecond);
        pCircular->SetValue(50.0, 0, 0);
        pCircular->SetValue(120.0, 1, 0);
        // Index 2 sits on the second scale, so the value has to fit 0 to 12, not 0 to 200.
        pCircular->SetValue(3.0, 2, 0);
        pCircular->AddColoredRange(150.0, 200.0, CQVTPBrush(CQVTPColor(RGB(255, 0, 0))), CQVTPBrush(), 0, 5.0, 10.0);
        // Made without a container, unlike the other gauges here, because it belongs to the
        // circular gauge through AddSubGauge. That is why the container holds five objects and not
        // six.
        CQVTPNumericIndicatorImpl* pSub = new CQVTPNumericIndicatorImpl(CQVTPNumericIndicatorImpl::STYLE_DIGITAL);
        pSub->SetRect(CQVTPRect(10, 10, 60, 40));
        pSub->SetCells(4);
        pSub->SetDecimals(0);
        pCircular->AddSubGauge(pSub, 2, CQVTPSize(50.0, 30.0), CQVTPPoint(5.0, -5.0));

        CQVTPKnob* pKnob = new CQVTPKnob(&c);
        pKnob->SetRect(CQVTPRect(220, 10, 260, 50));
        // Replaces the knob's pointer instead of adding another, so the value set next still goes
        // to index 0.
        pKnob->SetPointer(CQVTPKnobPointer(CQVTPKnobPointer::POINTED_BAR, 3.0, 2.0));
        pKnob->SetValue(40.0, 0, 0);

        CQVTPAnalogClock* pClock = new CQVTPAnalogClock(&c);
        pClock->SetRect(CQVTPRect(280, 10, 400, 130));
        pClock->EnableSecondHand(FALSE);
        // The indicator becomes a sub-gauge of the clock as well as its date indicator. The
        // description holds it once and refers to it by index.
        pClock->AttachDateIndicator(new CQVTPNumericIndicatorImpl, 4);

        CQVTPLinearGaugeImpl* pLinear = new CQVTPLinearGaugeImpl(&c);
        pLinear->SetRect(CQVTPRect(10, 250, 60, 390));
        pLinear->SetVerticalOrientation(TRUE);
        pLinear->SetRange(-20.0, 80.0);
        // Added to a gauge that has no pointer yet, so this one gets index 0.
        pLinear->AddPointer(CQVTPLinearGaugePointer(CQVTPLinearGaugePointer::DIAMOND, 0.3, 2.0, 2), 0);
        pLinear->SetValue(25.0, 0, 0);
        pLinear->SetValue(60.0, 1, 0);

        CQVTPNumericIndicatorImpl* pNumeric = new CQVTPNumericIndicatorImpl(CQVTPNumericIndicatorImpl::STYLE_TEXT, &c);
        pNumeric->SetRect(CQVTPRect(100, 250, 250, 290));
        pNumeric->SetCells(6);
        pNumeric->SetDecimals(2);
        pNumeric->SetDrawSign(TRUE);
        pNumeric->SetDrawLeadingZeros(FALSE);
        pNumeric->SetSeparatorWidth(2);
        // Away from the indicator's starting size of 1, so that the frame size is written at all.
        pNumeric->m_nFrameSize = 6;
        pNumeric->SetIndicatorValue(-12.5);

        // Has to be taken while the first container still exists; the block closes before the
        // loading starts.
        strFirst = Describe(c);
        ASSERT_TRUE(c.SaveToXML(strFile));
    }
    CQVTPVisualContainer back;
    ASSERT_TRUE(back.LoadFromFile(strFile));
    // The ASSERT guards the GetObject calls below, which use the indexes 0 to 4.
    ASSERT_EQ(back.GetCount(), 5);
    EXPECT_EQ(std::wstring(Describe(back).GetString()), std::wstring(strFirst.GetString()));

    // The live values are the ones set above.
    CQVTPCircularGaugeImpl* pCircular = DYNAMIC_DOWNCAST(CQVTPCircularGaugeImpl, back.GetObject(0));
    ASSERT_NE(pCircular, nullptr);
    EXPECT_EQ(pCircular->GetName(), _T("Drehzahl"));
    EXPECT_EQ(pCircular->GetFinish(0), 200.0);
    EXPECT_EQ(pCircular->GetStep(0), 10.0);
    EXPECT_EQ(pCircular->GetCapSize(), 20.0);
    // One scale from the start and one from AddScale. Loading must not add the described scales on
    // top of the one a new gauge brings along.
    ASSERT_EQ(pCircular->GetScalesCount(), 2);
    EXPECT_TRUE(pCircular->IsClosedRange(1));
    EXPECT_EQ(pCircular->GetTicksAreaStartAngle(1), 90.0);
    EXPECT_FALSE(pCircular->IsDrawLastTickMark(1));
    // The gauge's own pointer and the two added ones, in the order in which they were given their
    // values.
    ASSERT_EQ(pCircular->GetDataCount(), 3);
    EXPECT_EQ(pCircular->GetValue(0), 50.0);
    EXPECT_EQ(pCircular->GetValue(1), 120.0);
    EXPECT_EQ(pCircular->GetValue(2), 3.0);
    const CQVTPCircularGaugePointer* pArrow = DYNAMIC_DOWNCAST(CQVTPCircularGaugePointer, pCircular->GetData(1));
    ASSERT_NE(pArrow, nullptr);
    EXPECT_EQ(pArrow->m_nStyle, (int)CQVTPCircularGaugePointer::ARROW);
    // The size is read through the gauge's second data object, so a pointer restored in the wrong
    // order would fail here as well as on the style.
    EXPECT_EQ(pArrow->m_dblSize, 0.5);
    EXPECT_TRUE(pArrow->m_bExtraLen);
    ASSERT_EQ(pCircular->GetColoredRangesCount(), 1);
    EXPECT_EQ(pCircular->GetColoredRange(0)->m_dblFinishWidth, 10.0);
    ASSERT_EQ(pCircular->GetSubGaugesCount(), 1);
    CQVTPGaugeImpl* pSub = pCircular->GetSubGauge(0);
    EXPECT_EQ(pSub->m_nSubGaugePos, 2);
    EXPECT_EQ(pSub->m_ptSubGaugeOffset, CQVTPPoint(5.0, -5.0));
    // Checked with ASSERT because the two casts that follow are unchecked and hold only if the
    // sub-gauge really is a numeric indicator.
    ASSERT_TRUE(pSub->IsKindOf(RUNTIME_CLASS(CQVTPNumericIndicatorImpl)));
    EXPECT_EQ(static_cast<CQVTPNumericIndicatorImpl*>(pSub)->GetStyle(), 1);
    EXPECT_EQ(static_cast<CQVTPNumericIndicatorImpl*>(pSub)->GetCells(), 4);

    CQVTPKnob* pKnob = DYNAMIC_DOWNCAST(CQVTPKnob, back.GetObject(1));
    ASSERT_NE(pKnob, nullptr);
    const CQVTPKnobPointer* pKnobPointer = DYNAMIC_DOWNCAST(CQVTPKnobPointer, pKnob->GetData(0));
    ASSERT_NE(pKnobPointer, nullptr);
    EXPECT_EQ(pKnobPointer->m_nStyle, (int)CQVTPKnobPointer::POINTED_BAR);
    EXPECT_EQ(pKnobPointer->m_dblOffsetFromCenter, 3.0);
    EXPECT_EQ(pKnob->GetValue(0), 40.0);

    CQVTPAnalogClock* pClock = DYNAMIC_DOWNCAST(CQVTPAnalogClock, back.GetObject(2));
    ASSERT_NE(pClock, nullptr);
    EXPECT_FALSE(pClock->IsSecondHandEnabled());
    ASSERT_EQ(pClock->GetSubGaugesCount(), 1);
    // Compares pointers: the date indicator has to be the same object as the sub-gauge at index 0,
    // not a second indicator made from the same record.
    EXPECT_EQ(static_cast<CQVTPGaugeImpl*>(pClock->GetDateIndicator()), pClock->GetSubGauge(0));

    CQVTPLinearGaugeImpl* pLinear = DYNAMIC_DOWNCAST(CQVTPLinearGaugeImpl, back.GetObject(3));
    ASSERT_NE(pLinear, nullptr);
    EXPECT_TRUE(pLinear->IsVerticalOrientation());
    EXPECT_EQ(pLinear->GetStart(0), -20.0);
    // A new linear gauge has no pointer: the value for index 1 went nowhere.
    ASSERT_EQ(pLinear->GetDataCount(), 1);
    EXPECT_EQ(pLinear->GetValue(0), 25.0);
    const CQVTPLinearGaugePointer* pDiamond = DYNAMIC_DOWNCAST(CQVTPLinearGaugePointer, pLinear->GetData(0));
    ASSERT_NE(pDiamond, nullptr);
    EXPECT_EQ(pDiamond->m_nStyle, (int)CQVTPLinearGaugePointer::DIAMOND);
    EXPECT_EQ(pDiamond->m_nPosition, 2);

    CQVTPNumericIndicatorImpl* pNumeric = DYNAMIC_DOWNCAST(CQVTPNumericIndicatorImpl, back.GetObject(4));
    ASSERT_NE(pNumeric, nullptr);
    EXPECT_EQ(pNumeric->GetCells(), 6);
    EXPECT_EQ(pNumeric->GetDecimals(), 2);
    EXPECT_EQ(pNumeric->GetSeparatorWidth(), 2);
    EXPECT_TRUE(pNumeric->IsDrawSign());
    EXPECT_FALSE(pNumeric->IsDrawLeadingZeros());
    EXPECT_EQ(pNumeric->m_nFrameSize, 6);
    EXPECT_EQ(pNumeric->GetValue(0), -12.5);
}

namespace
{
// A static gauge of the application's own, none of the kinds a description holds.
class OwnStaticGauge : public CQVTPStaticGaugeImpl
{
public:
    // Hands back the size it was given and asks nothing of the other arguments. The class has no
    // runtime class entry of its own, so MFC reports that of its base.
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager*, CQVTPGaugeImpl*) override { return size; }
    void OnDraw(CQVTPGraphicsManager*, const CQVTPRect&, DWORD) override {}
};
} // namespace

// The collector writes a dial's shape-by-ticks flag but keeps a knob's record at the default
// (a knob has no shape of its own to describe), and leaves out a static gauge it has no
// record for.
TEST(VisualCollector, KnobsKeepTheDefaultShapeAndUnknownStaticGaugesAreLeftOut)
{
    // The same flag is set on a knob and on a dial, so the different records can only come from
    // how the collector treats the two kinds.
    CQVTPVisualInfo info;
    CQVTPVisualCollector collector(info, CQVTPVisualCollector::OPT_ALL);
    CQVTPKnob knob;
    knob.m_bShapeByTicksArea = TRUE;
    CQVTPCircularGaugeImpl dial;
    dial.m_bShapeByTicksArea = TRUE;
    // CollectElement makes a record for a single object without any container around it. The
    // caller owns the record, hence the unique_ptr.
    std::unique_ptr<VI::XElement> pKnob(collector.CollectElement(&knob));
    std::unique_ptr<VI::XElement> pDial(collector.CollectElement(&dial));
    auto* pKnobRecord = dynamic_cast<VI::XElementKnob*>(pKnob.get());
    auto* pDialRecord = dynamic_cast<VI::XElementCircular*>(pDial.get());
    ASSERT_NE(pKnobRecord, nullptr);
    ASSERT_NE(pDialRecord, nullptr);
    EXPECT_FALSE(pKnobRecord->m_bShapeByTicksArea);
    EXPECT_TRUE(pDialRecord->m_bShapeByTicksArea);
    // The record's FALSE is the default, so no tag is written. The search has no brackets, so
    // either end of the tag would be found.
    EXPECT_EQ(Written(*pKnobRecord).Find(L"SHAPE_AREA"), -1);
    EXPECT_NE(Written(*pDialRecord).Find(L"<SHAPE_AREA>TRUE</SHAPE_AREA>"), -1);

    OwnStaticGauge own;
    std::unique_ptr<VI::XElement> pOwn(collector.CollectElement(&own));
    // An object with no matching record gives an empty pointer, so callers have to test the result
    // before using it.
    EXPECT_EQ(pOwn, nullptr);
}

// A value that differs from its field's default by less than the six decimals a description
// keeps: read from a file, then saved, loaded and saved again. The first save already holds
// what the second holds (it wrote 1e-308 as "0.000000", which read back as the default the
// next save left out).
TEST(DynamicGaugeRecords, ValuesBelowTheWrittenDecimalsSurviveTwoSaves)
{
    struct Case
    {
        const wchar_t* what;
        const wchar_t* element;
        const wchar_t* tag; // what no save holds
    };
    const Case cases[] = {
        {L"circular pointer width 1e-308",
         L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><POINTERS><POINTER><DATA_NAME>PointerCircular</DATA_NAME>"
         L"<WIDTH>1e-308</WIDTH></POINTER></POINTERS>",
         L"<WIDTH>"},
        {L"knob pointer width -4e-7",
         L"<ELEMENT_NAME>Knob</ELEMENT_NAME><POINTERS><POINTER><DATA_NAME>PointerKnob</DATA_NAME>"
         L"<WIDTH>-4e-7</WIDTH></POINTER></POINTERS>",
         L"<WIDTH>"},
        {L"linear pointer width 1e-308",
         L"<ELEMENT_NAME>LinearGauge</ELEMENT_NAME><POINTERS><POINTER><DATA_NAME>PointerLinear</DATA_NAME>"
         L"<WIDTH>1e-308</WIDTH></POINTER></POINTERS>",
         L"<WIDTH>"},
        {L"scale step a ten-millionth above its default 5",
         L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><SCALES><SCALE><STEP>5.0000001</STEP></SCALE></SCALES>",
         L"<STEP>"},
    };
    CScratchFolder folder;
    const CString strIn = folder.File(_T("in.xml")), strFirst = folder.File(_T("first.xml")),
                  strSecond = folder.File(_T("second.xml"));
    // Three files take part: the input with the tiny difference, a first save, and a save of what
    // the first one gives back. The input is never compared, since it holds digits that a
    // description cannot keep.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CStringA(c.what).GetString());
        // The element under test is placed between fixed outer parts. Its RECT comes before its
        // ELEMENT_NAME here, so the name is found without being the first tag.
        const CString strText = CString(L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER>"
                                        L"<ELEMENT_NAME>Container</ELEMENT_NAME><RECT>0, 0, 300, 200</RECT>"
                                        L"<ELEMENTS><ELEMENT><RECT>10, 10, 150, 150</RECT>") +
                                c.element + L"</ELEMENT></ELEMENTS></CONTAINER></QVTP_CONTAINER>";
        // The input is written as raw UTF-8 bytes, so it reaches the loader just as it stands,
        // with numbers such as 1e-308 that the writer itself would not produce.
        WriteBytes(strIn, std::string(CW2A(strText, CP_UTF8)));
        CQVTPVisualContainer loaded;
        ASSERT_TRUE(loaded.LoadFromFile(strIn));
        ASSERT_EQ(loaded.GetCount(), 1);
        ASSERT_TRUE(loaded.SaveToXML(strFirst));
        CQVTPVisualContainer again;
        ASSERT_TRUE(again.LoadFromFile(strFirst));
        ASSERT_TRUE(again.SaveToXML(strSecond));
        const std::string first = ReadBytes(strFirst);
        // The difference must vanish in the first save already. For the step, 5.0000001 in six
        // decimals is 5.000000, the same as the default, so no tag may be written. The tag is
        // narrowed because the file was read as bytes.
        EXPECT_EQ(first.find(CW2A(c.tag)), std::string::npos) << first;
        EXPECT_EQ(first, ReadBytes(strSecond));
    }
}

// Covers how records are laid over a freshly made gauge that already has pointers, a palette or
// hands of its own.
TEST(VisualConstructor, GaugeSpecifics)
{
    CFormatOutput format(FALSE);
    // A clock with two pointer records changes hands 0 and 1 and shows no second hand, as
    // it was described.
    CQVTPVisualContainer c;
    ASSERT_TRUE(c.LoadFromBuffer(L"<QVTP_CONTAINER><HEADER></HEADER><CONTAINER><ELEMENTS><ELEMENT><ELEMENT_NAME>AnalogClock</ELEMENT_NAME><RECT>0, 0, 100, 100</RECT>"
              L"<POINTERS><POINTER><DATA_NAME>PointerCircular</DATA_NAME><STYLE>3</STYLE></POINTER>"
              L"<POINTER><DATA_NAME>PointerCircular</DATA_NAME><STYLE>5</STYLE></POINTER></POINTERS></ELEMENT>"
              L"<ELEMENT><ELEMENT_NAME>Knob</ELEMENT_NAME><RECT>0, 0, 30, 30</RECT><POINTERS>"
              L"<POINTER><DATA_NAME>PointerKnob</DATA_NAME><STYLE>1</STYLE><DATA_VALUE>30</DATA_VALUE></POINTER>"
              L"<POINTER><DATA_NAME>PointerKnob</DATA_NAME><STYLE>2</STYLE><DATA_VALUE>70</DATA_VALUE></POINTER>"
              L"</POINTERS></ELEMENT>"
              L"<ELEMENT><ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><STYLE>1</STYLE><COLORS><DIGIT_BRUSH>"
              L"<COLOR>0, 0, 255</COLOR></DIGIT_BRUSH></COLORS><DATA_VALUE>4.5</DATA_VALUE></ELEMENT>"
              L"</ELEMENTS></CONTAINER></QVTP_CONTAINER>"));
    ASSERT_EQ(c.GetCount(), 3);
    CQVTPAnalogClock* pClock = DYNAMIC_DOWNCAST(CQVTPAnalogClock, c.GetObject(0));
    ASSERT_NE(pClock, nullptr);
    EXPECT_FALSE(pClock->IsSecondHandEnabled());
    // Stops the test unless both hands exist, because the next two checks use the downcast result
    // without testing it for NULL.
    ASSERT_EQ(pClock->GetDataCount(), 2);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CQVTPCircularGaugePointer, pClock->GetData(0))->m_nStyle, 3);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CQVTPCircularGaugePointer, pClock->GetData(1))->m_nStyle, 5);

    // Only the knob's first pointer record is used.
    CQVTPKnob* pKnob = DYNAMIC_DOWNCAST(CQVTPKnob, c.GetObject(1));
    ASSERT_NE(pKnob, nullptr);
    // The second record, with style 2 and value 70, leaves no trace: the knob still has one
    // pointer, and it shows style 1 and value 30.
    ASSERT_EQ(pKnob->GetDataCount(), 1);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CQVTPKnobPointer, pKnob->GetData(0))->m_nStyle, 1);
    EXPECT_EQ(pKnob->GetValue(0), 30.0);

    // The style's palette comes first, the record's own colour wins.
    CQVTPNumericIndicatorImpl* pNumeric = DYNAMIC_DOWNCAST(CQVTPNumericIndicatorImpl, c.GetObject(2));
    ASSERT_NE(pNumeric, nullptr);
    EXPECT_EQ(pNumeric->GetStyle(), 1);
    // Blue comes from the record. If the palette of style 1 were applied after the record's
    // colours, it would overwrite this.
    EXPECT_EQ(pNumeric->GetColors().m_brDigit.GetColor(), CQVTPColor(RGB(0, 0, 255)));
    EXPECT_EQ(pNumeric->GetValue(0), 4.5);
}

// A scale's label format from a file is outside text handed to the formatter with one
// double: only formats that take that one number are read; a scale with any other is
// damaged and left out.
TEST(DynamicGaugeRecords, LabelFormatsFromAFile)
{
    // Accepted are texts with at most one floating-point conversion, with short width and
    // precision. "Walze" and the empty text have none, which is allowed because printf ignores
    // surplus arguments, and %% is a literal percent sign. Refused are other argument types, a
    // second conversion, a width taken from an argument by *, and a percent sign with nothing
    // after it.
    const struct
    {
        const wchar_t* format;
        bool taken;
    } cases[] = {
        {L"%.0f", true},
        {L"%5.2f mm", true},
        {L"100%% = %+.1e", true},
        {L"%-08.3G", true},
        {L"%lf", true},
        {L"Walze", true},
        {L"", true},
        {L"%n0f", false}, // a campaign's find: the tick's bits taken for a pointer and written to
        {L"%s", false},
        {L"%d", false},
        {L"%.1f / %.1f", false},
        {L"%*f", false},
        {L"%100f", false},
        {L"%.100f", false},
        {L"%I64f", false},
        {L"value %", false},
    };
    for (const auto& c : cases)
    {
        // A new scale for each format, so a refused one cannot leave anything behind for the next.
        VI::XCircularScale scale;
        const BOOL bTaken = scale.Read(CString(L"<LABEL_FORMAT>") + c.format + L"</LABEL_FORMAT>");
        EXPECT_EQ(bTaken != FALSE, c.taken) << c.format;
        // The stored text is compared only when the format was accepted; for a refused one nothing
        // is claimed about the field.
        if (bTaken)
        {
            EXPECT_EQ(scale.m_strLabelFormat, CString(c.format));
        }
    }

    // The campaign's input, cut down: the gauge is read without the damaged scale and the
    // container paints.
    CQVTPVisualContainer container;
    // The load as a whole still succeeds, although one scale inside it is damaged.
    ASSERT_TRUE(container.LoadFromBuffer(
        L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><ELEMENT_NAME>Container</ELEMENT_NAME>"
        L"<RECT>0, 0, 300, 200</RECT><ELEMENTS><ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME>"
        L"<RECT>10, 10, 150, 150</RECT><SCALES><SCALE><FINISH>100</FINISH><STEP>10</STEP>"
        L"<LABEL_FORMAT>%n0f</LABEL_FORMAT></SCALE></SCALES></ELEMENT></ELEMENTS></CONTAINER></QVTP_CONTAINER>"));
    CQVTPCircularGaugeImpl* pGauge = DYNAMIC_DOWNCAST(CQVTPCircularGaugeImpl, container.GetObject(0));
    ASSERT_NE(pGauge, (CQVTPCircularGaugeImpl*)NULL);
    // Holds however many scales are left: each one must carry the default format and none the text
    // from the file.
    for (int i = 0; i < pGauge->GetScalesCount(); i++)
        EXPECT_EQ(pGauge->GetTextLabelFormat(i), CString(L"%.0f")) << i; // a new scale's
    CQVTPGraphicsManagerGDI gdi;
    // Exporting makes the gauge draw itself without a window, so the labels are really formatted.
    // The bitmap belongs to the caller, who deletes it below.
    HBITMAP hbmp = container.ExportToBitmap(&gdi, FALSE);
    EXPECT_NE(hbmp, (HBITMAP)NULL);
    ::DeleteObject(hbmp);
}

// A description loaded and saved again without ever being shown (a converter, a hidden page
// saved at exit) writes every sub-gauge where the first paint puts it, not at the
// "not placed yet" mark the loader leaves it at. The places are worked out by hand: the
// gauge stands at 0, 0, 200, 200, so its centred square is the same; position 0 puts the
// sub-gauge's top-left corner on the square's, then the offset is added.
TEST(DynamicGaugeRecords, SubGaugePlacesSurviveASaveBeforeTheFirstPaint)
{
    struct Case
    {
        const char* name;
        CString strSubElements;
        // The RECT texts that must appear in the saved file, one for each sub-gauge, with the
        // nested one included.
        std::vector<std::string> placesExpected;
    } cases[] = {
        {"numeric indicator in the top-left corner with an offset",
         _T("<ELEMENT><ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><RECT>30, 103, 130, 129</RECT>")
         _T("<POS>0</POS><OFFSET>30, 103</OFFSET></ELEMENT>"),
         {"<RECT>30, 103, 130, 129</RECT>"}},
        {"linear gauge",
         _T("<ELEMENT><ELEMENT_NAME>LinearGauge</ELEMENT_NAME><RECT>50, 87, 150, 113</RECT><POS>0</POS><OFFSET>50, 87</OFFSET></ELEMENT>"),
         {"<RECT>50, 87, 150, 113</RECT>"}},
        {"text indicator, switch and colour indicator side by side",
         _T("<ELEMENT><ELEMENT_NAME>TextIndicator</ELEMENT_NAME><RECT>5, 6, 45, 26</RECT><POS>0</POS><OFFSET>5, 6</OFFSET></ELEMENT>")
         _T("<ELEMENT><ELEMENT_NAME>Switch</ELEMENT_NAME><RECT>80, 90, 120, 110</RECT><POS>0</POS><OFFSET>80, 90</OFFSET></ELEMENT>")
         _T("<ELEMENT><ELEMENT_NAME>ColorIndicator</ELEMENT_NAME><RECT>150, 160, 170, 180</RECT><POS>0</POS><OFFSET>150, 160</OFFSET></ELEMENT>"),
         {"<RECT>5, 6, 45, 26</RECT>", "<RECT>80, 90, 120, 110</RECT>", "<RECT>150, 160, 170, 180</RECT>"}},
        {"a circular sub-gauge holding its own numeric indicator",
         _T("<ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>10, 10, 90, 90</RECT><POS>0</POS><OFFSET>10, 10</OFFSET>")
         _T("<ELEMENTS><ELEMENT><ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><RECT>40, 45, 60, 55</RECT><POS>0</POS><OFFSET>30, 35</OFFSET></ELEMENT></ELEMENTS>")
         _T("</ELEMENT>"),
         {"<RECT>10, 10, 90, 90</RECT>", "<RECT>40, 45, 60, 55</RECT>"}},
    };
    // Each place is the parent's corner plus the offset, with the size kept. In the first case 0 +
    // 30 and 0 + 103 give the corner 30, 103, and a size of 100 by 26 ends at 130, 129. In the
    // nested case the parent stands at 10, 10, so the offset 30, 35 gives 40, 45, and 20 by 10
    // ends at 60, 55.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The outer gauge is square and starts at 0, 0, so places inside it equal the offsets and
        // can be checked by eye.
        const CString strDescription =
            _T("<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><ELEMENT_NAME>Container</ELEMENT_NAME>")
            _T("<ELEMENTS><ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>0, 0, 200, 200</RECT><ELEMENTS>") +
            c.strSubElements + _T("</ELEMENTS></ELEMENT></ELEMENTS></CONTAINER></QVTP_CONTAINER>");
        CScratchFolder folder;
        const CString strFile = folder.File(_T("unpainted.xml"));
        CQVTPVisualContainer container; // no window: never painted
        ASSERT_TRUE(container.LoadFromBuffer(strDescription));
        // Nothing is drawn between loading and saving, so the places have to be worked out on the
        // way to the file.
        ASSERT_TRUE(container.SaveToXML(strFile));
        const std::string saved = ReadBytes(strFile);
        // Looks for each place anywhere in the file, without regard to order. A failure prints the
        // whole file, which shows the place that was written instead.
        for (const std::string& place : c.placesExpected)
            EXPECT_NE(saved.find(place), std::string::npos) << place << " missing from\n" << saved;
    }
}
