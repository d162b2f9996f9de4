// CString / CStringA: formatting with the platform's printf, clamping, searching,
// editing, buffers, resources and code page conversions.
#include "afx_test_print.h"

#include <gtest/gtest.h>

namespace
{
// Resource ids of test_afx_core.rc.
const UINT IDS_HELLO = 101;
const UINT IDS_VALUE = 102;
const UINT IDS_PAIR = 103;
const UINT IDS_CHINESE = 104;
// String tables are stored in blocks of 16 ids. 101/16 is 6 and 117/16 is 7, so this id is found
// only if the block is worked out from the id.
const UINT IDS_NEXT_BLOCK = 117;
// Has no entry in the table; loading it must fail.
const UINT IDS_MISSING = 999;

const wchar_t kChineseWide[] = L"\u6D4B\u91CF";                         // 测量
// The same two characters take three bytes each in UTF-8 and, below, two bytes each in code page
// 936. Writing the bytes as escapes keeps them independent of the encoding of this source file.
const char kChineseUtf8[] = "\xE6\xB5\x8B\xE9\x87\x8F";
const char kChineseGbk[] = "\xB2\xE2\xC1\xBF";
}

TEST(CStringFormat, FollowsThePlatformPrintf)
{
    // In a wide format %s and %ls take wide text and %S takes narrow text. The rows that pass s to
    // its own Format or AppendFormat need the new text to be built before the old one is replaced:
    // "self" has to survive long enough to become "[self]". The IDS_VALUE row takes its pattern
    // from the string table.
    const struct { CString actual; const wchar_t* expected; } cases[] = {
        {[] { CString s; s.Format(L"<%s>", L"wide"); return s; }(), L"<wide>"},
        {[] { CString s; s.Format(L"<%ls>", L"wide"); return s; }(), L"<wide>"},
        {[] { CString s; s.Format(L"<%S>", "narrow"); return s; }(), L"<narrow>"},
        {[] { CString s; s.Format(L"%d|%5d|%-4d|", -42, 7, 3); return s; }(), L"-42|    7|3   |"},
        {[] { CString s; s.Format(L"%.3f", 3.14159); return s; }(), L"3.142"},
        {[] { CString s; s.Format(L"%lf", 2.5); return s; }(), L"2.500000"},
        {[] { CString s; s.Format(L"%x %X %08x", 255, 0xABCu, 0x1234); return s; }(), L"ff ABC 00001234"},
        {[] { CString s; s.Format(L"%c%c", L'O', L'K'); return s; }(), L"OK"},
        {[] { CString s; s.Format(L"%I64d", -1234567890123LL); return s; }(), L"-1234567890123"},
        {[] { CString s; s.Format(L"%.1f%%", 99.96f); return s; }(), L"100.0%"},
        // A CString argument stands for its text.
        {[] { CString s, name(L"KD2041"); s.Format(L"card %s", name); return s; }(), L"card KD2041"},
        {[] { CString s; s.Format(L"%s", kChineseWide); return s; }(), kChineseWide},
        {[] { CString s(L"a"); s.AppendFormat(L"-%d", 1); s.AppendFormat(L"-%s", L"b"); return s; }(), L"a-1-b"},
        {[] { CString s(L"self"); s.Format(L"[%s]", s); return s; }(), L"[self]"},
        {[] { CString s(L"x"); s.AppendFormat(L"%s", s); return s; }(), L"xx"},
        {[] { CString s; s.Format(IDS_VALUE, 5, L"ten"); return s; }(), L"value 5 of ten"},
    };
    // Both sides are CString so that the text is compared; two wchar_t pointers would be compared
    // by address.
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.expected), c.actual);
}

// The formats the station and the toolkit pass, with the platform printf's results.
TEST(CStringFormat, FormatsTheSystemUses)
{
    // Makes Format usable as an expression with a fresh string for each call. A result can then
    // serve as the pattern of an outer call, as the last three rows do.
    const auto format = [](auto&&... args) {
        CString s;
        s.Format(args...);
        return s;
    };
    // Some rows look odd but follow from the arguments: "%d%x" with 5 and 26 gives "5" and "1a",
    // hence "51a", and %c with 1 writes the control character itself. The expected text for that
    // row is split after \x01 because a hex escape takes in all hex digits that follow, and would
    // swallow the 42. In the last rows "%%" leaves one percent sign, so the inner call builds
    // "%07d" and the outer one formats -42 to seven places, sign included.
    const struct { CString actual; const wchar_t* expected; } cases[] = {
        {format(L"%04d-%02d-%02d %02d:%02d:%02d.%03d\r\n%s\r\n", 2026, 12, 1, 9, 5, 7, 42, L"started"),
         L"2026-12-01 09:05:07.042\r\nstarted\r\n"},
        {format(L"%s%04d-%02d-%02d-%s", L"d:\\", 2026, 12, 10, L"VORNA_LOG.txt"),
         L"d:\\2026-12-10-VORNA_LOG.txt"},
        {format(L"d:\\VORNA_DATA\\XRAY_CHANNEL_%d_%s.txt", 2, L"20261210"),
         L"d:\\VORNA_DATA\\XRAY_CHANNEL_2_20261210.txt"},
        {format(L"%lf\r\n", 1.25), L"1.250000\r\n"},
        {format(L"%.4f ", -0.00005), L"-0.0001 "},
        {format(L"%.03f|%.03fV|%.04fV", 2.0, 1.23456, 0.5), L"2.000|1.235V|0.5000V"},
        {format(L"%.2f|%.2lf|%.1f|%.0f", 1.5f, 2.345678, 99.94, 2.6), L"1.50|2.35|99.9|3"},
        {format(L"%.16lf", 0.1), L"0.1000000000000000"},
        {format(L"%le", 1e23), L"1.000000e+023"},  // three exponent digits, as the platform prints
        {format(L"%d|%u|%ld", -7, 4294967295u, -5L), L"-7|4294967295|-5"},
        {format(L"%d%%|%d\u2103|%duA|%dkV", 50, 25, 120, 60), L"50%|25\u2103|120uA|60kV"},
        {format(L"%02x%02x%02x|Hex={%02X,%02X,%02X}", 10, 11, 255, 10, 11, 255), L"0a0bff|Hex={0A,0B,FF}"},
        {format(L"%s:%x:%x:%x:%x", L"bar", 1, 0xab, 0, 0xffff), L"bar:1:ab:0:ffff"},
        {format(L"QVTToolbarButton%lx", 0x400000UL), L"QVTToolbarButton400000"},
        {format(L"Code = %08lx", static_cast<unsigned long>(0x80004005UL)), L"Code = 80004005"},
        {format(L"%c%d%c%s", 1, 42, 1, L"Open"), L"\x01" L"42\x01Open"},
        {format(L"%c.%c%c%c", '3', '1', '4', '1'), L"3.141"},
        {format(L"0%c", L'a'), L"0a"},
        {format(L"%2d%s00|12 %s", 7, L":", L"pm"), L" 7:00|12 pm"},
        {format(L"%sQVTPDockManager-%d", L"Workspace\\", 3), L"Workspace\\QVTPDockManager-3"},
        {format(L"%ssQVTPOutlookBar-%d%x", L"P\\", 5, 26), L"P\\sQVTPOutlookBar-51a"},
        {format(L"<%s>%s</%s>", L"NAME", L"v", L"NAME"), L"<NAME>v</NAME>"},
        {format(L"RGB (%d, %d, %d)|%f, %f", 1, 2, 3, 0.5, -1.0), L"RGB (1, 2, 3)|0.500000, -1.000000"},
        {format(L"Channel[%d] Open \u4F3D\u9A6C\u5C04\u7EBF Probe %s failed, error code:%d.", 1, L"P1", -3),
         L"Channel[1] Open \u4F3D\u9A6C\u5C04\u7EBF Probe P1 failed, error code:-3."},
        {format(L"select * from vrx_material where cm_name='%s' or cm_code='%s'", L"\u94DD", L"AL"),
         L"select * from vrx_material where cm_name='\u94DD' or cm_code='AL'"},
        // Patterns built at run time: "%%%s%dd" and "%%%s%d.%df" give "%07d" and "%07.1f".
        {format(format(L"%%%s%dd", L"0", 7).GetString(), -42), L"-000042"},
        {format(format(L"%%%s%d.%df", L"0", 7, 1).GetString(), 3.14159), L"00003.1"},
        {format(format(L"%%%s%dd", L"", 4).GetString(), 12), L"  12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.expected), c.actual);
}

TEST(CStringFormat, NarrowFormatsAndLongResults)
{
    CStringA a;
    // 0.125 is exact in binary, so two decimals is a true tie. The expected result rounds it away
    // from zero to 0.13; rounding to even would give 0.12.
    a.Format("%s|%S|%d|%.2f", "narrow", L"wide", 12, 0.125);
    EXPECT_STREQ("narrow|wide|12|0.13", a);

    // Past the short-record buffer.
    CString longText(L'x', 1000), s;
    s.Format(L"<%s>%d", longText, 5);
    // 1000 letters, two brackets and one digit. The append below adds another 1000 to reach 2003.
    EXPECT_EQ(1003, s.GetLength());
    EXPECT_EQ(CString(L"5"), s.Right(1));
    s.AppendFormat(L"%s", longText);
    EXPECT_EQ(2003, s.GetLength());
}

TEST(CStringFormat, FormatMessageInserts)
{
    CString s;
    // Inserts are numbered, not taken in order of appearance. A bare %1 is a string, and a printf
    // type stands between exclamation marks, as in %2!d!.
    s.FormatMessage(L"%1 at %2!d! mm", L"gauge", 12);
    EXPECT_EQ(CString(L"gauge at 12 mm"), s);
    s.FormatMessage(IDS_PAIR, L"A", L"B");
    EXPECT_EQ(CString(L"A and B"), s);
}

TEST(CStringExtract, MidLeftRightClampBadCounts)
{
    const CString s(L"abcdef");
    // Bad counts and positions are clamped, never an error. Mid(-3, 2) moves the start to 0 and
    // keeps the count of 2, so it gives "ab"; Mid(4, 100) stops at the end of the text and gives
    // "ef"; a negative count gives nothing. For the Span functions the order of the characters in
    // the set does not matter.
    const struct { CString actual; const wchar_t* expected; } cases[] = {
        {s.Mid(2), L"cdef"},      {s.Mid(2, 3), L"cde"},   {s.Mid(4, 100), L"ef"},
        {s.Mid(-3, 2), L"ab"},    {s.Mid(6), L""},         {s.Mid(10, 2), L""},
        {s.Mid(1, -1), L""},      {s.Mid(0, INT_MAX), L"abcdef"},
        {s.Left(2), L"ab"},       {s.Left(0), L""},        {s.Left(-5), L""},
        {s.Left(99), L"abcdef"},  {s.Right(2), L"ef"},     {s.Right(-1), L""},
        {s.Right(99), L"abcdef"},
        {s.SpanIncluding(L"cba"), L"abc"}, {s.SpanExcluding(L"dx"), L"abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.expected), c.actual);
}

TEST(CStringExtract, TokenizeSkipsDelimitersAndEnds)
{
    const CString s(L";;alpha; beta;;gamma;");
    CString tokens;
    int pos = 0;
    // The end is reported by the call after the last token, so testing pos before using t loses
    // nothing. Runs of delimiters give no empty tokens, and the space in the set strips the one
    // before "beta".
    for (CString t = s.Tokenize(L"; ", pos); pos != -1; t = s.Tokenize(L"; ", pos))
        tokens += t + L"|";
    EXPECT_EQ(CString(L"alpha|beta|gamma|"), tokens);

    int start = 0;
    // The position lives in the caller's variable, not in the string, so the second call can go on
    // from a different object holding the same text.
    EXPECT_EQ(CString(L"one"), CString(L"one").Tokenize(L",", start));
    EXPECT_EQ(CString(), CString(L"one").Tokenize(L",", start));
    EXPECT_EQ(-1, start);

    start = 0;
    // With nothing but delimiters the first call already reports the end.
    EXPECT_EQ(CString(), CString(L",,,").Tokenize(L",", start));
    EXPECT_EQ(-1, start);

    // No delimiters: the rest is one token and the loop still ends.
    start = 1;
    EXPECT_EQ(CString(L"bc"), CString(L"abc").Tokenize(L"", start));
    EXPECT_EQ(CString(), CString(L"abc").Tokenize(L"", start));
    EXPECT_EQ(-1, start);
}

TEST(CStringSearch, FindReverseFindFindOneOf)
{
    const CString s(L"thickness.dat.bak");
    EXPECT_EQ(9, s.Find(L'.'));
    // Starting at 10 skips the dot at 9 and finds the one after "dat".
    EXPECT_EQ(13, s.Find(L'.', 10));
    EXPECT_EQ(-1, s.Find(L'.', 100));
    // A start outside the text finds nothing; it is not clamped to 0 as Mid does.
    EXPECT_EQ(-1, s.Find(L'.', -1));
    EXPECT_EQ(10, s.Find(L"dat"));
    EXPECT_EQ(-1, s.Find(L"dat", 11));
    // A null pattern counts as not found and is not dereferenced.
    EXPECT_EQ(-1, s.Find(static_cast<LPCTSTR>(NULL)));
    EXPECT_EQ(13, s.ReverseFind(L'.'));
    EXPECT_EQ(-1, s.ReverseFind(L'/'));
    // The result is the earliest place in the text where any of the characters occurs: c at 3
    // comes before k at 4, although k is listed first.
    EXPECT_EQ(3, s.FindOneOf(L"kc"));
    EXPECT_EQ(-1, s.FindOneOf(L"XYZ"));
}

TEST(CStringEdit, ReplaceRemoveInsertDelete)
{
    CString s(L"a-b-c");
    // The return value is the number of replacements. The search goes on after the inserted text,
    // or the new dashes would match again and the call would not end.
    EXPECT_EQ(2, s.Replace(L"-", L"--"));
    EXPECT_EQ(CString(L"a--b--c"), s);
    EXPECT_EQ(2, s.Replace(L"--", L""));
    EXPECT_EQ(CString(L"abc"), s);
    // An empty pattern matches nowhere, so the text stays "abc".
    EXPECT_EQ(0, s.Replace(L"", L"x"));
    EXPECT_EQ(1, s.Replace(L'b', L'B'));
    EXPECT_EQ(1, s.Remove(L'a'));
    EXPECT_EQ(CString(L"Bc"), s);
    // Insert returns the new length. The index 99 on the next line is past the end and is clamped,
    // so that text is appended.
    EXPECT_EQ(3, s.Insert(0, L'<'));
    EXPECT_EQ(5, s.Insert(99, L">>"));
    EXPECT_EQ(CString(L"<Bc>>"), s);
    // Delete also returns the new length. Without a count it removes one character, giving "<Bc>";
    // a start of -2 is taken as 0 and removes "<B"; a start past the end changes nothing.
    EXPECT_EQ(4, s.Delete(3));
    EXPECT_EQ(2, s.Delete(-2, 2));
    EXPECT_EQ(2, s.Delete(10, 2));
    EXPECT_EQ(CString(L"c>"), s);
    // The argument points into the very buffer that is being shifted, so its text must be
    // preserved before the tail moves. "c>" placed after the first character gives "cc>>".
    s.Insert(1, s);  // inserting itself
    EXPECT_EQ(CString(L"cc>>"), s);
}

TEST(CStringEdit, TrimCaseAndReverse)
{
    // Without an argument Trim removes white space, tabs and line ends included, from both ends
    // and leaves the inner space alone.
    EXPECT_EQ(CString(L"x y"), CString(L" \t x y\r\n").Trim());
    EXPECT_EQ(CString(L"x  "), CString(L"  x  ").TrimLeft());
    EXPECT_EQ(CString(L"--x"), CString(L"--x--").TrimRight(L'-'));
    // Each trim returns the string itself, so calls can be chained: "0012.5000" becomes "12.5000"
    // and then "12.5". The zeros go only from the end that was asked for.
    EXPECT_EQ(CString(L"12.5"), CString(L"0012.5000").TrimLeft(L'0').TrimRight(L"0"));
    EXPECT_EQ(CString(L"mid"), CString(L"*#mid#*").Trim(L"#*"));
    // The umlaut checks that case mapping reaches beyond ASCII.
    EXPECT_EQ(CString(L"ABC\u00C4"), CString(L"abC\u00E4").MakeUpper());
    EXPECT_EQ(CString(L"abc\u00E4"), CString(L"ABc\u00C4").MakeLower());
    EXPECT_EQ(CString(L"cba"), CString(L"abc").MakeReverse());
}

TEST(CStringCompare, OrdinalNoCaseAndOperators)
{
    const CString s(L"Gauge");
    EXPECT_EQ(0, s.Compare(L"Gauge"));
    EXPECT_LT(s.Compare(L"gauge"), 0);  // ordinal: upper case first
    EXPECT_EQ(0, s.CompareNoCase(L"GAUGE"));
    // When one text is the start of the other, the longer one is greater.
    EXPECT_GT(s.CompareNoCase(L"gaug"), 0);
    EXPECT_TRUE(s == L"Gauge");
    EXPECT_TRUE(L"Gauge" == s);
    EXPECT_TRUE(s != CString(L"Gauges"));
    EXPECT_TRUE(s < CString(L"Gauges"));
    EXPECT_TRUE(CString(L"B") > L"A");
    EXPECT_TRUE(CString(L"x") == L'x');
    EXPECT_EQ(CString(L"ab12"), CString(L"a") + L"b" + CString(L"1") + L'2');
    // With the literal on the left the operator cannot be a member of CString, so this checks the
    // free-standing one.
    EXPECT_EQ(CString(L"pre-x"), L"pre-" + CString(L"x"));
}

TEST(CStringElements, AtSetAtAndBadIndexes)
{
    CString s(L"abc");
    EXPECT_EQ(L'b', s.GetAt(1));
    EXPECT_EQ(L'c', s[2]);
    EXPECT_EQ(L'\0', s[3u]);  // the terminator may be read
    s.SetAt(0, L'X');
    EXPECT_STREQ(L"Xbc", s);
    // Index 3 is the terminator: reading it is allowed above, but writing it would leave the
    // string without an end, so it is refused like -1.
    for (int bad : {-1, 3})
    {
        bool thrown = false;
        try
        {
            s.SetAt(bad, L'!');
        }
        catch (CException* e)
        {
            // The exception is thrown by pointer, so its class is checked first and Delete
            // releases it afterwards; e must not be used after that.
            thrown = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
            e->Delete();
        }
        EXPECT_TRUE(thrown) << bad;
    }
}

TEST(CStringBuffer, GetBufferReleaseBuffer)
{
    CString s(L"ab");
    // GetBuffer makes room for at least 10 characters and keeps the present text, so p[0] is still
    // 'a'. ReleaseBuffer without a count finds the new length from the terminator, so the writer
    // has to leave one.
    LPTSTR p = s.GetBuffer(10);
    EXPECT_EQ(L'a', p[0]);
    wcscpy(p, L"written");
    s.ReleaseBuffer();
    EXPECT_EQ(CString(L"written"), s);

    // Asking for fewer characters than the string holds does not cut it. The X lands on the third
    // letter of "written", and ReleaseBuffer(3) then sets the length, giving "wrX".
    p = s.GetBuffer(3);
    p[2] = L'X';
    s.ReleaseBuffer(3);
    EXPECT_EQ(CString(L"wrX"), s);

    // The API returns the number of characters without the terminator, which has to match the
    // length that ReleaseBuffer counts.
    DWORD n = ::GetModuleFileNameW(NULL, s.GetBuffer(MAX_PATH), MAX_PATH);
    s.ReleaseBuffer();
    EXPECT_EQ(static_cast<int>(n), s.GetLength());

    // The length is already 2 here, so both characters have to be filled in before the text is
    // used.
    p = s.GetBufferSetLength(2);
    p[0] = L'o';
    p[1] = L'k';
    s.ReleaseBuffer(5);  // longer than the buffer: clamped
    EXPECT_EQ(CString(L"ok"), s);
}

// Emptying a string lets go of its memory, as a reader that drops a long text expects;
// truncating to nothing keeps the buffer for the next write.
TEST(CStringBuffer, EmptyFreesTheBuffer)
{
    CString s(L'x', 1000000);
    // ASSERT, because the check after Empty means nothing unless the large buffer was really
    // there.
    ASSERT_GE(s.GetAllocLength(), 1000000);
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    // The bound leaves room for a small buffer that the string may keep; what matters is that the
    // million characters are gone.
    EXPECT_LT(s.GetAllocLength(), 64);
    s = L"again";
    EXPECT_EQ(CString(L"again"), s);

    CString t(L'y', 1000000);
    t.Truncate(0);
    EXPECT_TRUE(t.IsEmpty());
    // The length is 0 but the capacity stays, so the next long write need not allocate again.
    EXPECT_GE(t.GetAllocLength(), 1000000);
}

TEST(CStringBuffer, FailedAllocationRaisesMemoryException)
{
    bool thrown = false;
    try
    {
        // Half of the size_t range, counted in two-byte characters, is about the whole address
        // space, so the request cannot succeed. Calling the allocator directly checks that its
        // failure arrives as a CMemoryException, which code catching CException* can handle.
        afx_detail::CStringAllocator<wchar_t>().allocate(static_cast<size_t>(-1) / 2);
    }
    catch (CException* e)
    {
        thrown = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(CStringResource, LoadsFromTheCurrentResourceModule)
{
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_HELLO));
    EXPECT_EQ(CString(L"Hello resource"), s);
    EXPECT_TRUE(s.LoadString(IDS_NEXT_BLOCK));
    EXPECT_EQ(CString(L"next block"), s);
    EXPECT_TRUE(s.LoadString(IDS_CHINESE));
    EXPECT_EQ(CString(kChineseWide), s);
    // A failed load also clears the string: it held the Chinese text until now and must not keep
    // it.
    EXPECT_FALSE(s.LoadString(IDS_MISSING));
    EXPECT_TRUE(s.IsEmpty());
    // MAKEINTRESOURCE puts the id into a pointer value. The constructor has to recognise that and
    // load the string, not read from the address.
    EXPECT_EQ(CString(L"Hello resource"), CString(MAKEINTRESOURCE(IDS_HELLO)));

    // Switched to a module without these strings, then back.
    HINSTANCE previous = AfxGetResourceHandle();
    // The resource handle outlasts this test, so it must be put back or later loads would look in
    // kernel32. The check in between is an EXPECT, which lets the test go on to the restoring
    // call.
    AfxSetResourceHandle(::GetModuleHandleW(L"kernel32.dll"));
    EXPECT_FALSE(s.LoadString(IDS_HELLO));
    AfxSetResourceHandle(previous);
    EXPECT_TRUE(s.LoadString(IDS_HELLO));
}

TEST(CStringConvert, NarrowAndWideInCodePages)
{
    // Constructors use the ANSI code page, like the platform's.
    CString fromNarrow("plain text");
    EXPECT_EQ(CString(L"plain text"), fromNarrow);
    CStringA toNarrow(CString(L"back"));
    EXPECT_STREQ("back", toNarrow);

    // The converter is a temporary that owns its buffer, and its pointer is valid only until the
    // end of the full expression. Using it directly as an argument is fine; keeping the pointer
    // for later is not.
    EXPECT_STREQ(kChineseWide, CA2W(kChineseUtf8, CP_UTF8));
    EXPECT_STREQ(kChineseUtf8, CW2A(kChineseWide, CP_UTF8));
    EXPECT_STREQ(kChineseWide, CA2W(kChineseGbk, 936));
    EXPECT_STREQ(kChineseGbk, CW2A(kChineseWide, 936));
    // A length of -1 means zero-terminated input. The next line passes 2, counted in wide
    // characters, and gets six UTF-8 bytes.
    EXPECT_EQ(CString(kChineseWide), AfxNarrowToWide(kChineseUtf8, -1, CP_UTF8));
    EXPECT_EQ(CStringA(kChineseUtf8), AfxWideToNarrow(kChineseWide, 2, CP_UTF8));
    // A null input stays null and does not turn into an empty string.
    EXPECT_EQ(nullptr, static_cast<LPSTR>(CW2A(NULL)));

    // A narrow string with an explicit length may hold zeros.
    EXPECT_EQ(3, CString("a\0b", 3).GetLength());
}

TEST(CStringConvert, AllocSysString)
{
    // The caller owns the returned BSTR and has to free it with SysFreeString.
    BSTR bstr = CString(kChineseWide).AllocSysString();
    EXPECT_EQ(2u, ::SysStringLen(bstr));
    EXPECT_STREQ(kChineseWide, bstr);
    // SetSysString puts a new text in place of the old BSTR, which is why it takes the address of
    // the pointer. Copies of the old pointer are invalid afterwards, and only the new one is
    // freed.
    CString(L"longer text").SetSysString(&bstr);
    EXPECT_STREQ(L"longer text", bstr);
    ::SysFreeString(bstr);

    // A BSTR holds wide characters, so the narrow text is converted on the way.
    bstr = CStringA("narrow").AllocSysString();
    EXPECT_STREQ(L"narrow", bstr);
    ::SysFreeString(bstr);
}
