// Tagged text: grammar, scalar values, entities, lists, writers and UTF-8.
#include <gtest/gtest.h>

#include "QVTPTagManager.h"
#include "QVTPGraphicsTypes.h"

#include <climits>
#include <limits>

#include <vector>

namespace {

// Writers put CR LF between elements unless formatting is switched off.
struct FormatSwitch
{
    explicit FormatSwitch(BOOL on) : saved(CQVTPTagManager::s_bFormatOutput) { CQVTPTagManager::s_bFormatOutput = on; }
    ~FormatSwitch() { CQVTPTagManager::s_bFormatOutput = saved; }
    BOOL saved;
};

} // namespace

TEST(TaggedText, TakeElementMatchesNestedTagsAndCutsThemOut)
{
    CQVTPTagManager tm(_T("x <A> 1 <A>2</A> </A> y"));
    CString v;
    ASSERT_TRUE(tm.TakeElement(_T("A"), v));
    EXPECT_STREQ(v, _T("1 <A>2</A>"));
    EXPECT_STREQ(tm.GetBuffer(), _T("x  y"));

    CQVTPTagManager siblings(_T("<A>1</A><A>2</A>"));
    int n = 0;
    ASSERT_TRUE(siblings.GetIntElement(_T("A"), n));
    EXPECT_EQ(n, 1);
    ASSERT_TRUE(siblings.GetIntElement(_T("A"), n));
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(siblings.GetIntElement(_T("A"), n));

    CQVTPTagManager inner(_T("<P><C>5</C><D>6</D></P>"));
    ASSERT_TRUE(inner.TakeElement(_T("C"), v));
    ASSERT_TRUE(inner.TakeElement(_T("P"), v));
    EXPECT_STREQ(v, _T("<D>6</D>"));
}

TEST(TaggedText, ReadsAfterCutsSeeTheJoinedText)
{
    // "<A>" appears only once B is cut out: a miss of A before the cut must not hide it.
    CQVTPTagManager joined(_T("<<B>x</B>A>1</A>"));
    CString v;
    EXPECT_FALSE(joined.TakeElement(_T("A"), v));
    ASSERT_TRUE(joined.TakeElement(_T("B"), v));
    EXPECT_STREQ(joined.GetBuffer(), _T("<A>1</A>"));
    ASSERT_TRUE(joined.TakeElement(_T("A"), v));
    EXPECT_STREQ(v, _T("1"));
    EXPECT_STREQ(joined.GetBuffer(), _T(""));

    // Ten tags read in turns, more than are remembered at once: each take still yields
    // the first remaining element of its tag, and the rest of the text stays in order.
    CString text;
    for (int round = 0; round < 3; round++)
        for (int t = 0; t < 10; t++)
        {
            CString e;
            e.Format(_T(" <T%d>%d</T%d>"), t, round * 10 + t, t);
            text += e;
        }
    CQVTPTagManager turns(text);
    for (int t = 9; t >= 0; t -= 2) // odd tags first, one element each
    {
        CString tag;
        tag.Format(_T("T%d"), t);
        int n = -1;
        ASSERT_TRUE(turns.GetIntElement(tag, n));
        EXPECT_EQ(n, t) << t;
    }
    for (int round = 0; round < 3; round++)
        for (int t = 0; t < 10; t += 2)
        {
            CString tag;
            tag.Format(_T("T%d"), t);
            int n = -1;
            ASSERT_TRUE(turns.GetIntElement(tag, n));
            EXPECT_EQ(n, round * 10 + t) << tag;
        }
    // Each cut element leaves the blank before it.
    EXPECT_STREQ(turns.GetBuffer(), _T("            <T1>11</T1>  <T3>13</T3>  <T5>15</T5>  <T7>17</T7>  <T9>19</T9>")
                                    _T("  <T1>21</T1>  <T3>23</T3>  <T5>25</T5>  <T7>27</T7>  <T9>29</T9>"));
    // SetText starts over on the new text.
    turns.SetText(_T("<T1>7</T1>"));
    int n = 0;
    ASSERT_TRUE(turns.GetIntElement(_T("T1"), n));
    EXPECT_EQ(n, 7);
}

// Two lists one after the other, read alternately, and a tag name of 40 characters whose
// marker appears only when an element in front of its ">" is cut out: every read yields the
// first remaining element of its tag.
TEST(TaggedText, AlternateListsAndLongNamesAcrossCuts)
{
    CString text;
    for (int i = 0; i < 5; i++)
    {
        CString e;
        e.Format(_T("<A>%d</A>"), i);
        text += e;
    }
    for (int i = 0; i < 5; i++)
    {
        CString e;
        e.Format(_T("<B>%d</B>"), 10 + i);
        text += e;
    }
    CQVTPTagManager lists(text);
    for (int i = 0; i < 5; i++)
    {
        int a = -1, b = -1;
        ASSERT_TRUE(lists.GetIntElement(_T("A"), a));
        ASSERT_TRUE(lists.GetIntElement(_T("B"), b));
        EXPECT_EQ(a, i);
        EXPECT_EQ(b, 10 + i);
    }
    EXPECT_STREQ(lists.GetBuffer(), _T(""));

    const LPCTSTR kLong = _T("MEASURING_STATION_GAUGE_CALIBRATION_A01");
    CQVTPTagManager joined(_T("<MEASURING_STATION_GAUGE<X>x</X>_CALIBRATION_A01>7</MEASURING_STATION_GAUGE_CALIBRATION_A01>"));
    CString v;
    EXPECT_FALSE(joined.TakeElement(kLong, v));
    ASSERT_TRUE(joined.TakeElement(_T("X"), v));
    int n = 0;
    ASSERT_TRUE(joined.GetIntElement(kLong, n));
    EXPECT_EQ(n, 7);
    EXPECT_STREQ(joined.GetBuffer(), _T(""));
}

// Reads in a given order, each against the hand-worked text that remains: markers that a cut
// makes (open or close, before or after what was read already, across one or two cuts, with
// names holding "<" or ">"), same-name elements inside a cut, and content and entities that
// a cut split.
TEST(TaggedText, ReadsAroundCutsInAnyOrder)
{
    struct Step
    {
        LPCTSTR tag;
        BOOL found;
        LPCTSTR value;
        bool text; // read as entity-coded text
    };
    struct Case
    {
        LPCTSTR text;
        Step steps[5];
        LPCTSTR rest;
    } cases[] = {
        // A close marker made by a cut.
        {_T("<A>1</<B>x</B>A>"), {{_T("A"), FALSE}, {_T("B"), TRUE, _T("x")}, {_T("A"), TRUE, _T("1")}}, _T("")},
        // An open marker made in front of the element read already.
        {_T("<<B>x</B>A>1</A><A>2</A>"),
         {{_T("A"), TRUE, _T("2")}, {_T("B"), TRUE, _T("x")}, {_T("A"), TRUE, _T("1")}, {_T("A"), FALSE}},
         _T("")},
        // The tag is first read after the cut that made its marker.
        {_T("<<B>x</B>A>1</A>"), {{_T("B"), TRUE, _T("x")}, {_T("A"), TRUE, _T("1")}}, _T("")},
        {_T("<ME<X>x</X>AS>5</MEAS> "), {{_T("X"), TRUE, _T("x")}, {_T("MEAS"), TRUE, _T("5")}}, _T(" ")},
        // A name across two cuts.
        {_T("<LO<X>1</X>N<Y>2</Y>G>3</LONG>"),
         {{_T("LONG"), FALSE}, {_T("X"), TRUE, _T("1")}, {_T("LONG"), FALSE}, {_T("Y"), TRUE, _T("2")},
          {_T("LONG"), TRUE, _T("3")}},
         _T("")},
        // Same-name elements inside a cut no longer nest (the tag was read before the cut).
        {_T("<A>0</A><A> <B><A>1</A></B> </A><A>2</A>"),
         {{_T("A"), TRUE, _T("0")}, {_T("B"), TRUE, _T("<A>1</A>")}, {_T("A"), TRUE, _T("")}, {_T("A"), TRUE, _T("2")},
          {_T("A"), FALSE}},
         _T("")},
        // Names holding ">" or "<".
        {_T("<a><C>c</C>b>1</a>b>"), {{_T("a>b"), FALSE}, {_T("C"), TRUE, _T("c")}, {_T("a>b"), TRUE, _T("1")}}, _T("")},
        {_T("<<C>c</C><x>1</<x>"), {{_T("<x"), FALSE}, {_T("C"), TRUE, _T("c")}, {_T("<x"), TRUE, _T("1")}}, _T("")},
        // Content joined from several pieces, trimmed at its joined ends, entities decoded
        // after the join.
        {_T("<T> <X>x</X> v <Y>y</Y> </T>"),
         {{_T("X"), TRUE, _T("x")}, {_T("Y"), TRUE, _T("y")}, {_T("T"), TRUE, _T("v")}},
         _T("")},
        {_T("<T>&a<X>x</X>mp;&lt<Y>y</Y>;</T>!"),
         {{_T("X"), TRUE, _T("x")}, {_T("Y"), TRUE, _T("y")}, {_T("T"), TRUE, _T("&<"), true}},
         _T("!")},
    };
    for (const Case& c : cases)
    {
        CQVTPTagManager tm(c.text);
        for (const Step& step : c.steps)
        {
            if (step.tag == NULL)
                break;
            CString v = _T("unchanged");
            const BOOL found = step.text ? tm.GetTextElement(step.tag, v) : tm.TakeElement(step.tag, v);
            EXPECT_EQ(found, step.found) << c.text << " / " << CStringA(step.tag).GetString();
            EXPECT_STREQ(v, step.found ? step.value : _T("unchanged")) << c.text;
        }
        EXPECT_STREQ(tm.GetBuffer(), c.rest) << c.text;
    }
}

// One tag nested in itself: 64 levels are read, one more is taken as malformed and left.
TEST(TaggedText, NestingOfOneTagIsBounded)
{
    for (int levels : {64, 65})
    {
        CString text, inner = _T("7");
        for (int i = 0; i < levels; i++)
            text += _T("<N>");
        text += _T("7");
        for (int i = 0; i < levels; i++)
            text += _T("</N>");
        for (int i = 1; i < levels; i++)
            inner = _T("<N>") + inner + _T("</N>");
        CQVTPTagManager tm(text);
        CString v;
        EXPECT_EQ(tm.TakeElement(_T("N"), v), levels == 64) << levels;
        EXPECT_STREQ(v, levels == 64 ? inner : CString()) << levels;
        EXPECT_STREQ(tm.GetBuffer(), levels == 64 ? CString() : text) << levels;
    }
}

TEST(TaggedText, MalformedInputIsNotFound)
{
    struct Case { LPCTSTR text; LPCTSTR tag; } cases[] = {
        {_T("<a>1</a>"), _T("A")},          // case matters
        {_T("<A>1"), _T("A")},              // close marker missing
        {_T("<A>1<A>2</A>"), _T("A")},      // inner close only balances the inner open
        {_T("</A>1<A>"), _T("A")},
        {_T(""), _T("A")},
        {_T("<A>1</A>"), _T("")},
    };
    for (const Case& c : cases)
    {
        CQVTPTagManager tm(c.text);
        CString v = _T("unchanged");
        EXPECT_FALSE(tm.TakeElement(c.tag, v)) << c.text;
        EXPECT_STREQ(v, _T("unchanged"));
        EXPECT_STREQ(tm.GetBuffer(), c.text);
    }
    CQVTPTagManager tm(_T("<A>1</A>"));
    CString v;
    EXPECT_FALSE(tm.TakeElement(NULL, v));
}

TEST(TaggedText, ScalarValues)
{
    CQVTPTagManager tm(_T("<I> 12 </I><L>abc</L><E></E><U>-1</U><B>true</B><B2>yes</B2><D> 2.5 </D><S> a b </S>"));
    int n = 7;
    EXPECT_TRUE(tm.GetIntElement(_T("I"), n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(tm.GetIntElement(_T("L"), n));
    EXPECT_EQ(n, 0);
    n = 7;
    EXPECT_FALSE(tm.GetIntElement(_T("E"), n)); // empty content counts as absent
    EXPECT_EQ(n, 7);
    UINT u = 0;
    EXPECT_TRUE(tm.GetUIntElement(_T("U"), u));
    EXPECT_EQ(u, 4294967295u);
    BOOL b = FALSE;
    EXPECT_TRUE(tm.GetBoolElement(_T("B"), b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(tm.GetBoolElement(_T("B2"), b));
    EXPECT_FALSE(b);
    double d = 0.0;
    EXPECT_TRUE(tm.GetDoubleElement(_T("D"), d));
    EXPECT_DOUBLE_EQ(d, 2.5);
    CString s;
    EXPECT_TRUE(tm.GetStringElement(_T("S"), s));
    EXPECT_STREQ(s, _T("a b"));

    UINT big = 0;
    EXPECT_TRUE(CQVTPTagManager::UIntFromText(_T("4278190080"), big));
    EXPECT_EQ(big, 4278190080u);
}

TEST(TaggedText, EntityTableAndSwappedLineBreaks)
{
    struct Case { LPCTSTR plain; LPCTSTR encoded; } cases[] = {
        {_T("a&b"), _T("a&amp;b")},
        {_T("<>\"'^~"), _T("&lt;&gt;&quot;&apos;&circ;&tilde;")},
        {_T("\t"), _T("&#09;")},
        {_T("\r\n"), _T("&#0A;&#0D;")}, // CR is written &#0A;, LF &#0D;
        {_T("&lt;"), _T("&amp;lt;")},
        {_T("plain"), _T("plain")},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(CQVTPTagManager::EncodeEntities(c.plain), c.encoded);
        CString s = c.encoded;
        CQVTPTagManager::DecodeEntities(s);
        EXPECT_STREQ(s, c.plain) << c.encoded;
    }
    CString unknown = _T("&unknown; & &amp");
    CQVTPTagManager::DecodeEntities(unknown);
    EXPECT_STREQ(unknown, _T("&unknown; & &amp"));
}

// Line breaks and other characters as numeric references, as other writers code them; a
// reference that is not one stays as it stands.
TEST(TaggedText, NumericCharacterReferences)
{
    const struct
    {
        LPCTSTR coded, plain;
    } cases[] = {
        {_T("a&#13;&#10;b"), _T("a\r\nb")},
        {_T("&#x0D;&#x0a;"), _T("\r\n")},
        {_T("&#60;T&#X3E;"), _T("<T>")},
        {_T("&#38;amp;"), _T("&amp;")},
        {_T("&#9;&#09;"), _T("\t\t")},
        {_T("&#0A;&#0D;"), _T("\r\n")}, // the stored pairing stays as it was
        {_T("&#;&#x;&#0;&#65&#70000;&#6a;"), _T("&#;&#x;&#0;&#65&#70000;&#6a;")},
        {_T("&#"), _T("&#")},
    };
    for (const auto& c : cases)
    {
        CString s = c.coded;
        CQVTPTagManager::DecodeEntities(s);
        EXPECT_STREQ(s, c.plain) << c.coded;
    }
}

TEST(TaggedText, TextElementsRoundTrip)
{
    const CString text = _T("line 1\r\nA&B <tag> \"q\"");
    CString doc;
    CQVTPTagManager::AppendElement(doc, CQVTPTagManager::PutTextElement(_T("T"), text, CString()));
    EXPECT_STREQ(doc, _T("<T>line 1&#0A;&#0D;A&amp;B &lt;tag&gt; &quot;q&quot;</T>"));
    CQVTPTagManager tm(doc);
    CString back;
    ASSERT_TRUE(tm.GetTextElement(_T("T"), back));
    EXPECT_STREQ(back, text);
}

TEST(TaggedText, SplitList)
{
    CStringArray items;
    EXPECT_FALSE(CQVTPTagManager::SplitList(_T("12"), _T(","), items));
    EXPECT_EQ(items.GetSize(), 0);
    EXPECT_TRUE(CQVTPTagManager::SplitList(_T("1, 2,"), _T(","), items));
    ASSERT_EQ(items.GetSize(), 2);
    EXPECT_STREQ(items[0], _T("1"));
    EXPECT_STREQ(items[1], _T("2"));
    EXPECT_FALSE(CQVTPTagManager::SplitList(_T(" , "), _T(","), items));
    EXPECT_TRUE(CQVTPTagManager::SplitList(_T("1, ,3"), _T(","), items));
    EXPECT_EQ(items.GetSize(), 2);
    EXPECT_TRUE(CQVTPTagManager::SplitList(_T("1,,3"), _T(","), items, TRUE, TRUE));
    EXPECT_EQ(items.GetSize(), 3);
}

TEST(TaggedText, WritersLeaveDefaultsOut)
{
    EXPECT_STREQ(CQVTPTagManager::PutIntElement(_T("N"), 5, 5), _T(""));
    EXPECT_STREQ(CQVTPTagManager::PutIntElement(_T("N"), -5, 5), _T("<N>-5</N>"));
    EXPECT_STREQ(CQVTPTagManager::PutUIntElement(_T("N"), 4000000000u, 0), _T("<N>4000000000</N>"));
    EXPECT_STREQ(CQVTPTagManager::PutBoolElement(_T("F"), TRUE, FALSE), _T("<F>TRUE</F>"));
    EXPECT_STREQ(CQVTPTagManager::PutBoolElement(_T("F"), FALSE, FALSE), _T(""));
    EXPECT_STREQ(CQVTPTagManager::PutDoubleElement(_T("D"), 1.5, 0.0), _T("<D>1.500000</D>"));
    // Written with six decimals, these would read back as the default.
    EXPECT_STREQ(CQVTPTagManager::PutDoubleElement(_T("D"), 1e-308, 0.0), _T(""));
    EXPECT_STREQ(CQVTPTagManager::PutDoubleElement(_T("D"), 5.0000001, 5.0), _T(""));
    EXPECT_STREQ(CQVTPTagManager::PutDoubleElement(_T("D"), 4e-7, 5.0), _T("<D>0.000000</D>"));
    EXPECT_STREQ(CQVTPTagManager::PutElement(_T("E"), _T(""), _T("x")), _T(""));
    EXPECT_STREQ(CQVTPTagManager::PutElement(_T("E"), _T(""), _T("x"), TRUE), _T("<E></E>"));
    EXPECT_STREQ(CQVTPTagManager::PutElement(_T("E"), _T("x"), _T("x"), TRUE), _T(""));
}

TEST(TaggedText, BlocksAndFormatting)
{
    {
        FormatSwitch on(TRUE);
        CString block;
        CQVTPTagManager::AppendElement(block, _T("<A>1</A>"));
        CQVTPTagManager::AppendElement(block, _T(""));
        CQVTPTagManager::AppendElement(block, _T("<B>2</B>"));
        EXPECT_STREQ(block, _T("<A>1</A>\r\n<B>2</B>"));
        CString inner;
        CQVTPTagManager::PutBlockElement(inner, _T("I"), block);
        CString doc = _T("<X>0</X>");
        CQVTPTagManager::PutBlockElement(doc, _T("T"), inner);
        EXPECT_STREQ(doc, _T("<X>0</X>\r\n<T>\r\n\t<I>\r\n\t\t<A>1</A>\r\n\t\t<B>2</B>\r\n\t</I>\r\n</T>"));
        CQVTPTagManager tm(doc);
        CString t, i;
        int a = 0, b = 0;
        ASSERT_TRUE(tm.TakeElement(_T("T"), t));
        CQVTPTagManager tt(t);
        ASSERT_TRUE(tt.TakeElement(_T("I"), i));
        CQVTPTagManager ti(i);
        EXPECT_TRUE(ti.GetIntElement(_T("A"), a));
        EXPECT_TRUE(ti.GetIntElement(_T("B"), b));
        EXPECT_EQ(a * 10 + b, 12);
    }
    {
        FormatSwitch off(FALSE);
        CString doc;
        CQVTPTagManager::AppendElement(doc, _T("<A>1</A>"));
        CQVTPTagManager::AppendElement(doc, _T("<B>2</B>"));
        CString outer;
        CQVTPTagManager::PutBlockElement(outer, _T("T"), doc);
        EXPECT_STREQ(outer, _T("<T><A>1</A><B>2</B></T>"));
        CString empty;
        CQVTPTagManager::PutBlockElement(empty, _T("T"), _T(""));
        EXPECT_STREQ(empty, _T(""));
        CQVTPTagManager::PutBlockElement(empty, _T("T"), _T(""), TRUE);
        EXPECT_STREQ(empty, _T("<T></T>"));
    }
}

// Numbers are written as "%d", "%u" and "%f" print them: whole numbers to their extremes, six
// rounded decimals, a minus zero where a small negative value rounds to nothing, values past
// 2^30, and a double left out where its six decimals read back as the default.
TEST(TaggedText, NumbersWrittenAsPrintfWritesThem)
{
    typedef CQVTPTagManager TM;
    FormatSwitch format(FALSE);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct DoubleCase
    {
        double value, dflt;
        LPCTSTR expected;
    } doubles[] = {
        {0.1, nan, _T("<D>0.100000</D>")},
        {1.0 / 3.0, nan, _T("<D>0.333333</D>")},
        {2.0 / 3.0, nan, _T("<D>0.666667</D>")},
        {-2.5, nan, _T("<D>-2.500000</D>")},
        {-1234.5678, nan, _T("<D>-1234.567800</D>")},
        {1e-308, nan, _T("<D>0.000000</D>")},
        {-1e-9, nan, _T("<D>-0.000000</D>")},
        {-0.0, nan, _T("<D>-0.000000</D>")},
        {999999.9999996, nan, _T("<D>1000000.000000</D>")},
        {1073741823.999999, nan, _T("<D>1073741823.999999</D>")},
        {1073741824.0, nan, _T("<D>1073741824.000000</D>")},
        {-3e9, nan, _T("<D>-3000000000.000000</D>")},
        {1e20, nan, _T("<D>100000000000000000000.000000</D>")},
        {7.0, 7.0, _T("")},
        {1e-7, 0.0, _T("")},
        {5.0000001, 5.0, _T("")},
        {5.000001, 5.0, _T("<D>5.000001</D>")},
        {0.0, 1.0, _T("<D>0.000000</D>")},
    };
    for (const DoubleCase& c : doubles)
    {
        CString str;
        TM::AppendDoubleElement(str, _T("D"), c.value, c.dflt);
        EXPECT_STREQ(str, c.expected) << c.value;
    }

    struct IntCase
    {
        int value, dflt;
        LPCTSTR asInt, asUInt;
    } ints[] = {
        {0, 1, _T("<I>0</I>"), _T("<U>0</U>")},
        {-7, 0, _T("<I>-7</I>"), _T("<U>4294967289</U>")},
        {INT_MIN, 0, _T("<I>-2147483648</I>"), _T("<U>2147483648</U>")},
        {INT_MAX, 0, _T("<I>2147483647</I>"), _T("<U>2147483647</U>")},
        {-1, 0, _T("<I>-1</I>"), _T("<U>4294967295</U>")},
        {12, 12, _T(""), _T("")},
    };
    for (const IntCase& c : ints)
    {
        CString strInt, strUInt;
        TM::AppendIntElement(strInt, _T("I"), c.value, c.dflt);
        TM::AppendUIntElement(strUInt, _T("U"), (UINT)c.value, (UINT)c.dflt);
        EXPECT_STREQ(strInt, c.asInt) << c.value;
        EXPECT_STREQ(strUInt, c.asUInt) << c.value;
    }

    CString str;
    TM::AppendRectElement(str, _T("R"), CRect(-1, 2, -3, 40), CRect(0, 0, 0, 0));
    TM::AppendSizeElement(str, _T("S"), CSize(-100, 7), CSize(0, 0));
    TM::AppendSizeFElement(str, _T("F"), CQVTPSize(0.5, -0.25), CQVTPSize());
    TM::AppendColorElement(str, _T("C"), CQVTPColor(1.0, 0.0, 0.0, 1.0), CQVTPColor());
    TM::AppendColorElement(str, _T("A"), CQVTPColor(0.0, 0.0, 1.0, 0.0), CQVTPColor(1.0, 1.0, 1.0, 1.0));
    EXPECT_STREQ(str, _T("<R>-1, 2, -3, 40</R><S>-100, 7</S><F>0.500000, -0.250000</F><C>255, 0, 0</C>")
                      _T("<A>0, 0, 255, 0</A>"));
}

// Blocks and values written into the buffer itself give the text the string-per-level
// writers above give.
TEST(TaggedText, BlocksWrittenInPlace)
{
    typedef CQVTPTagManager TM;
    struct Case
    {
        const char* what;
        BOOL bFormat;
        void (*write)(CString& doc);
        LPCTSTR expected;
    } cases[] = {
        {"nested blocks after an element", TRUE,
         [](CString& doc) {
             TM::CBlock t(doc, _T("T"));
             TM::CBlock i(doc, _T("I"));
             TM::AppendIntElement(doc, _T("A"), 1, 0);
             TM::AppendIntElement(doc, _T("B"), 2, 0);
             i.Close();
             t.Close();
         },
         _T("<X>0</X>\r\n<T>\r\n\t<I>\r\n\t\t<A>1</A>\r\n\t\t<B>2</B>\r\n\t</I>\r\n</T>")},
        {"a line break inside a value is indented with its block", TRUE,
         [](CString& doc) {
             TM::CBlock t(doc, _T("T"));
             TM::AppendElement(doc, _T("V"), CString(_T("a\r\nb")), NULL);
             t.Close();
         },
         _T("<X>0</X>\r\n<T>\r\n\t<V>a\r\n\tb</V>\r\n</T>")},
        {"an empty block leaves nothing, its line break included", TRUE,
         [](CString& doc) {
             TM::CBlock t(doc, _T("T"));
             TM::AppendIntElement(doc, _T("A"), 7, 7);
             TM::AppendDoubleElement(doc, _T("D"), 1e-308, 0.0);
             t.Close();
         },
         _T("<X>0</X>")},
        {"a forced empty block", TRUE,
         [](CString& doc) {
             TM::CBlock t(doc, _T("T"), TRUE);
             t.Close();
         },
         _T("<X>0</X>\r\n<T></T>")},
        {"content appended without a line break of its own", TRUE,
         [](CString& doc) {
             TM::CBlock t(doc, _T("T"));
             doc += _T("<A>1</A>");
             TM::AppendTextElement(doc, _T("L"), _T("a<b"), CString());
             t.Close();
         },
         _T("<X>0</X>\r\n<T>\r\n\t<A>1</A>\r\n\t<L>a&lt;b</L>\r\n</T>")},
        {"three levels, each break one tab deeper per level around it", TRUE,
         [](CString& doc) {
             TM::CBlock a(doc, _T("A"));
             TM::CBlock b(doc, _T("B"));
             TM::AppendIntElement(doc, _T("N"), 1, 0);
             TM::CBlock c(doc, _T("C"));
             TM::AppendElement(doc, _T("V"), CString(_T("x\r\ny")), NULL);
             c.Close();
             b.Close();
             TM::AppendIntElement(doc, _T("M"), 2, 0);
             a.Close();
         },
         _T("<X>0</X>\r\n<A>\r\n\t<B>\r\n\t\t<N>1</N>\r\n\t\t<C>\r\n\t\t\t<V>x\r\n\t\t\ty</V>\r\n\t\t</C>")
         _T("\r\n\t</B>\r\n\t<M>2</M>\r\n</A>")},
        {"a lone CR or LF is no line break; CR CR LF breaks once", TRUE,
         [](CString& doc) {
             TM::CBlock t(doc, _T("T"));
             TM::AppendElement(doc, _T("V"), CString(_T("a\nb\rc\r\r\nd\n\re")), NULL);
             TM::CBlock e(doc, _T("E"), TRUE);
             e.Close();
             t.Close();
         },
         _T("<X>0</X>\r\n<T>\r\n\t<V>a\nb\rc\r\r\n\td\n\re</V>\r\n\t<E></E>\r\n</T>")},
        {"content without a leading break that holds breaks and ends in CR", TRUE,
         [](CString& doc) {
             TM::CBlock t(doc, _T("T"));
             doc += _T("\n<A>1</A>\r\n<B>2</B>\r\n\r\n<C>3</C>\r");
             t.Close();
         },
         _T("<X>0</X>\r\n<T>\r\n\t\n<A>1</A>\r\n\t<B>2</B>\r\n\t\r\n\t<C>3</C>\r\r\n</T>")},
        {"formatting off", FALSE,
         [](CString& doc) {
             TM::CBlock t(doc, _T("T"));
             TM::CBlock i(doc, _T("I"));
             TM::AppendBoolElement(doc, _T("F"), TRUE, FALSE);
             i.Close();
             TM::CBlock e(doc, _T("E"));
             e.Close();
             t.Close();
         },
         _T("<X>0</X><T><I><F>TRUE</F></I></T>")},
    };
    for (const Case& c : cases)
    {
        FormatSwitch format(c.bFormat);
        CString doc = _T("<X>0</X>");
        c.write(doc);
        EXPECT_STREQ(doc, c.expected) << c.what;
    }
}

// A list long enough that its reader lets the read part of its text go while it reads:
// every element still comes in order, a tag first read late finds its elements, and the rest
// of the text is what was never read.
TEST(TaggedText, LongListsReadInOrderAcrossCompaction)
{
    CString text = _T("<HEAD>h</HEAD>\r\n");
    for (int i = 0; i < 1500; i++)
    {
        CString e;
        e.Format(_T("<E>%d</E>\r\n"), i);
        text += e;
        if (i % 100 == 99)
        {
            e.Format(_T("<F>%d</F>\r\n"), i / 100);
            text += e;
        }
    }
    text += _T("<TAIL>t</TAIL>");
    ASSERT_GT(text.GetLength(), 4 * 4096);

    for (bool bTakeRest : {false, true})
    {
        CQVTPTagManager tm(text);
        for (int i = 0; i < 1500; i++)
        {
            int n = -1;
            ASSERT_TRUE(tm.GetIntElement(_T("E"), n)) << i;
            ASSERT_EQ(n, i);
            if (i == 700)
            {
                // Read half way, after the text was let go at least once.
                CString v;
                ASSERT_TRUE(tm.TakeElement(_T("TAIL"), v));
                EXPECT_STREQ(v, _T("t"));
            }
        }
        int n = -1;
        EXPECT_FALSE(tm.GetIntElement(_T("E"), n));
        for (int f = 0; f < 15; f++)
        {
            ASSERT_TRUE(tm.GetIntElement(_T("F"), n)) << f;
            EXPECT_EQ(n, f);
        }
        // The head's line break and the one each element read leaves behind.
        CString expected = _T("<HEAD>h</HEAD>");
        for (int i = 0; i < 1 + 1500 + 15; i++)
            expected += _T("\r\n");
        const CString rest = bTakeRest ? tm.TakeRest() : tm.GetBuffer();
        EXPECT_TRUE(rest == expected) << "rest of " << rest.GetLength() << " characters";
    }
}

// Readers made one after another on a thread, and one inside another, each read their own
// text alone: nothing a reader before them found is taken for theirs.
TEST(TaggedText, ReadersOneAfterAnotherReadTheirOwnText)
{
    struct Read
    {
        LPCTSTR tag;
        LPCTSTR expected; // NULL: not found
    };
    struct Reader
    {
        LPCTSTR text;
        std::vector<Read> reads;
    };
    const Reader readers[] = {
        {_T("<B>0</B><A>1</A><C>x</C><D>y</D><E>z</E><F>f</F><G>g</G><H>h</H>"),
         {{_T("A"), _T("1")}, {_T("B"), _T("0")}, {_T("C"), _T("x")}, {_T("D"), _T("y")}, {_T("E"), _T("z")},
          {_T("F"), _T("f")}, {_T("G"), _T("g")}, {_T("H"), _T("h")}, {_T("A"), NULL}}},
        // "A" now opens where "B" opened before, and again where "A" did.
        {_T("<A>2</A><A>3</A>"), {{_T("A"), _T("2")}, {_T("A"), _T("3")}, {_T("A"), NULL}, {_T("H"), NULL}}},
        {_T("<H>last</H>"), {{_T("G"), NULL}, {_T("H"), _T("last")}, {_T("A"), NULL}}},
        {_T("<N>12345</N><N></N>"), {{_T("N"), _T("12345")}, {_T("N"), _T("")}, {_T("N"), NULL}}},
        {_T(""), {{_T("A"), NULL}, {_T("N"), NULL}}},
        {_T("<a<b>1</a<b><A>4</A>"), {{_T("a<b"), _T("1")}, {_T("A"), _T("4")}}},
        {_T("<A>5</A>"), {{_T("a<b"), NULL}, {_T("A"), _T("5")}}},
    };
    for (const Reader& reader : readers)
    {
        CQVTPTagManager tm(reader.text);
        for (const Read& read : reader.reads)
        {
            CString v = _T("?");
            const BOOL bFound = tm.TakeElement(read.tag, v);
            EXPECT_EQ(bFound, read.expected != NULL) << reader.text << " " << read.tag;
            if (read.expected != NULL)
                EXPECT_STREQ(v, read.expected) << reader.text << " " << read.tag;
        }
    }

    // A value read as a number by one reader is not the next reader's.
    {
        CQVTPTagManager tm(_T("<N>12345</N>"));
        int n = 0;
        EXPECT_TRUE(tm.GetIntElement(_T("N"), n));
        EXPECT_EQ(n, 12345);
    }
    {
        CQVTPTagManager tm(_T("<N></N><M> </M>"));
        int n = -7;
        EXPECT_FALSE(tm.GetIntElement(_T("N"), n));
        EXPECT_FALSE(tm.GetIntElement(_T("M"), n));
        EXPECT_EQ(n, -7);
    }

    // Levels: a reader of each block taken, made while the outer reader still reads.
    CQVTPTagManager outer(_T("<E><A>1</A></E><A>2</A><E><A>3</A><E><A>4</A></E></E><A>5</A>"));
    CString strBlock, v;
    ASSERT_TRUE(outer.TakeElement(_T("E"), strBlock));
    {
        CQVTPTagManager inner(std::move(strBlock));
        ASSERT_TRUE(inner.TakeElement(_T("A"), v));
        EXPECT_STREQ(v, _T("1"));
        EXPECT_FALSE(inner.TakeElement(_T("A"), v));
    }
    ASSERT_TRUE(outer.TakeElement(_T("A"), v));
    EXPECT_STREQ(v, _T("2"));
    ASSERT_TRUE(outer.TakeElement(_T("E"), strBlock));
    {
        CQVTPTagManager inner(std::move(strBlock));
        CString strInner;
        ASSERT_TRUE(inner.TakeElement(_T("E"), strInner));
        {
            CQVTPTagManager innermost(std::move(strInner));
            ASSERT_TRUE(innermost.TakeElement(_T("A"), v));
            EXPECT_STREQ(v, _T("4"));
        }
        ASSERT_TRUE(inner.TakeElement(_T("A"), v));
        EXPECT_STREQ(v, _T("3"));
        EXPECT_FALSE(inner.TakeElement(_T("E"), v));
    }
    ASSERT_TRUE(outer.TakeElement(_T("A"), v));
    EXPECT_STREQ(v, _T("5"));
    EXPECT_FALSE(outer.TakeElement(_T("A"), v));
    EXPECT_FALSE(outer.TakeElement(_T("E"), v));
}

TEST(TaggedText, Utf8ConversionsKeepOneCharacterTexts)
{
    LPSTR pUtf8 = NULL;
    EXPECT_EQ(QVTPWideToUTF8(L"\x00E4", pUtf8, 1), 2);
    ASSERT_NE(pUtf8, nullptr);
    EXPECT_STREQ(pUtf8, "\xC3\xA4");
    delete[] pUtf8;
    pUtf8 = NULL;
    EXPECT_EQ(QVTPWideToUTF8(L"x", pUtf8, -1), 1);
    ASSERT_NE(pUtf8, nullptr);
    EXPECT_STREQ(pUtf8, "x");
    delete[] pUtf8;
    pUtf8 = NULL;
    EXPECT_EQ(QVTPWideToUTF8(L"", pUtf8, -1), 0);
    EXPECT_EQ(pUtf8, nullptr);

    LPWSTR pWide = NULL;
    EXPECT_EQ(QVTPUTF8ToWide("\xE6\xB5\x8B", pWide, 3), 1);
    ASSERT_NE(pWide, nullptr);
    EXPECT_STREQ(pWide, L"\x6D4B");
    delete[] pWide;
    pWide = NULL;
    EXPECT_EQ(QVTPUTF8ToWide("abc", pWide, -1), 3);
    EXPECT_STREQ(pWide, L"abc");
    delete[] pWide;
}

TEST(TaggedText, LoadFromResourceIsBoundedByTheResource)
{
    CQVTPTagManager tm;
    EXPECT_FALSE(tm.LoadFromResource(_T("NO_SUCH_STYLE"), _T("STYLE_XML")));
    EXPECT_FALSE(tm.LoadFromResource(NULL, _T("STYLE_XML")));
    ASSERT_TRUE(tm.LoadFromResource(_T("TEST_STYLE"), _T("STYLE_XML")));
    EXPECT_STREQ(tm.GetBuffer(), _T("<A>12</A><B>x</B>"));
    ASSERT_TRUE(tm.LoadFromResource(_T("TEST_STYLE_CUT"), _T("STYLE_XML")));
    EXPECT_STREQ(tm.GetBuffer(), _T("<A>1</A>"));
}
