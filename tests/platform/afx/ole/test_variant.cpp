// COleVariant over the platform's variant functions, and the archive forms of
// variants, dates and spans.
#include <afx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Checks how COleVariant picks, keeps, compares and converts its type, then pins down the bytes
// that variants, dates and spans take in a CArchive. The archive tests run a callback against an
// archive over a CMemFile: one helper returns the bytes written, another feeds bytes to a loading
// archive. Where a failure is expected, a further helper catches the exception, deletes it and
// returns its code for comparison. Expected bytes are spelled out in the tables, so a change of
// the stored format shows up even when storing and loading still agree with each other.
typedef std::vector<BYTE> Bytes;

Bytes Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        // The archive buffers its output. Closing it within this scope puts the bytes into the
        // file before the length is taken below.
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    // Storing left the file position at the end, so reading from there would give nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The bytes come by value because CMemFile attaches to a writable buffer and doesn't copy it. The
// parameter outlives both the file and the archive, and an exception from the callback passes on
// to the caller.
void Loaded(Bytes bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The cause of the archive exception the call raises, -1 when it raises none.
int ArchiveCause(const std::function<void()>& call)
{
    // An exception of another class isn't caught here and reaches the test framework, which
    // reports the test as failed.
    try
    {
        call();
    }
    catch (CArchiveException* e)
    {
        // The cause has to be copied out first, since Delete may free the exception.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// The HRESULT of the OLE exception the call raises, S_OK when it raises none.
SCODE OleError(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (COleException* e)
    {
        const SCODE sc = e->m_sc;
        e->Delete();
        return sc;
    }
    return S_OK;
}

// Joins a hand-written header to the bytes of a double: {0x05, 0x00} and DoubleBytes(1.25) give 2
// + 8 = 10 bytes.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Copies the double's memory as it stands, in the machine's byte order, so a NAN passes through
// like other values.
Bytes DoubleBytes(double value)
{
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}
} // namespace

// ---- Construction and assignment -------------------------------------------------------

TEST(OleVariant, ConstructorsPickTheVariantType)
{
    const CString text(L"text");
    // Rows whose bits are 0 because the type is a float, date or text aren't checked by the
    // switch. Some of them are checked by index after the loop.
    const struct
    {
        COleVariant value;
        VARTYPE vt;
        LONGLONG bits; // the value read through the type's own member
    } cases[] = {
        {COleVariant(static_cast<BYTE>(200)), VT_UI1, 200},
        {COleVariant(static_cast<short>(-7)), VT_I2, -7},
        {COleVariant(static_cast<short>(3), VT_BOOL), VT_BOOL, VARIANT_TRUE},
        {COleVariant(-70000L), VT_I4, -70000},
        {COleVariant(5L, VT_BOOL), VT_BOOL, VARIANT_TRUE},
        {COleVariant(0L, VT_BOOL), VT_BOOL, VARIANT_FALSE},
        {COleVariant(static_cast<long>(E_FAIL), VT_ERROR), VT_ERROR, E_FAIL},
        {COleVariant(42), VT_I4, 42},
        {COleVariant(42, VT_INT), VT_INT, 42},
        {COleVariant(true), VT_BOOL, VARIANT_TRUE},
        {COleVariant(false), VT_BOOL, VARIANT_FALSE},
        {COleVariant(1.5f), VT_R4, 0},
        {COleVariant(2.5), VT_R8, 0},
        {COleVariant(2.5, VT_DATE), VT_DATE, 0},
        {COleVariant(COleDateTime(-1.25)), VT_DATE, 0},
        {COleVariant(L"text"), VT_BSTR, 0},
        {COleVariant(text), VT_BSTR, 0},
        {COleVariant(), VT_EMPTY, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "vt " << c.vt << " value " << c.bits);
        // The members of a VARIANT share storage, so a wrong type must end the test before a
        // member is read.
        ASSERT_EQ(c.vt, c.value.vt);
        switch (c.vt)
        {
        case VT_UI1: EXPECT_EQ(c.bits, c.value.bVal); break;
        case VT_I2: EXPECT_EQ(c.bits, c.value.iVal); break;
        // VARIANT_TRUE is -1, so 3 and 5 given with VT_BOOL must be stored as -1 and not as
        // themselves.
        case VT_BOOL: EXPECT_EQ(c.bits, c.value.boolVal); break;
        // These three types hold four bytes in the same place, so lVal reads them all.
        case VT_I4: case VT_INT: case VT_ERROR: EXPECT_EQ(c.bits, c.value.lVal); break;
        default: break;
        }
    }
    // The indexes follow the order of the rows: 11 is 1.5f, 13 and 14 the dates, 15 and 16 the
    // texts. A row inserted above them shifts these numbers.
    EXPECT_EQ(1.5f, cases[11].value.fltVal);
    EXPECT_EQ(2.5, cases[13].value.date);
    EXPECT_EQ(-1.25, cases[14].value.date);
    EXPECT_STREQ(L"text", cases[15].value.bstrVal);
    EXPECT_EQ(4u, SysStringLen(cases[16].value.bstrVal));

    // A null text is the null BSTR, which the platform reads as the empty text.
    COleVariant nullText(static_cast<LPCTSTR>(NULL));
    EXPECT_EQ(VT_BSTR, nullText.vt);
    EXPECT_TRUE(nullText.bstrVal == NULL);
}

TEST(OleVariant, CopiesAreDeep)
{
    COleVariant original(L"shared?");
    COleVariant copy(original);
    // Each variant frees its own BSTR, so two variants with the same pointer would free it twice.
    EXPECT_NE(original.bstrVal, copy.bstrVal);
    EXPECT_TRUE(copy == original);

    COleVariant assigned;
    assigned = original;
    EXPECT_NE(original.bstrVal, assigned.bstrVal);
    // Changing the source after both copies shows that neither depends on the source's string.
    original = L"changed";
    EXPECT_STREQ(L"shared?", copy.bstrVal);
    EXPECT_STREQ(L"shared?", assigned.bstrVal);

    // Clearing the target before copying would destroy the source here, as they are one object.
    assigned = assigned; // self-assignment keeps the value
    EXPECT_STREQ(L"shared?", assigned.bstrVal);
}

TEST(OleVariant, NumericAssignmentKeepsBoolErrorAndDate)
{
    // The type already held decides what a number becomes. A bool stays a bool, so 0 gives
    // VARIANT_FALSE and 9 gives -1 rather than 9.
    COleVariant flag(true);
    flag = 0L;
    EXPECT_EQ(VT_BOOL, flag.vt);
    EXPECT_EQ(VARIANT_FALSE, flag.boolVal);
    flag = static_cast<short>(9);
    EXPECT_EQ(VARIANT_TRUE, flag.boolVal);

    COleVariant date(COleDateTime(1.0));
    // The double is taken as the date's day count; the type doesn't turn into VT_R8.
    date = 2.5;
    EXPECT_EQ(VT_DATE, date.vt);
    EXPECT_EQ(2.5, date.date);

    // A text has no such claim on its type: each assignment replaces type and value together, and
    // the old string goes with them.
    COleVariant text(L"x");
    text = 7L;
    EXPECT_EQ(VT_I4, text.vt);
    text = 1.5f;
    EXPECT_EQ(VT_R4, text.vt);
    text = COleDateTime(3.0);
    EXPECT_EQ(VT_DATE, text.vt);
    text = CString(L"back");
    EXPECT_EQ(VT_BSTR, text.vt);
    EXPECT_STREQ(L"back", text.bstrVal);
}

// ---- Comparison ---------------------------------------------------------------------------

TEST(OleVariant, EqualityIsExactByType)
{
    // Nothing is converted before comparing: 5 as VT_I2 differs from 5 as VT_I4. One millisecond
    // is about 1.2e-8 of a day, while doubles near 45000 lie about 7e-12 apart, so the two dates
    // really are different numbers.
    const struct
    {
        COleVariant a, b;
        bool equal;
    } cases[] = {
        {COleVariant(L"abc"), COleVariant(CString(L"abc")), true},
        {COleVariant(L"abc"), COleVariant(L"abcd"), false},
        {COleVariant(L"abc"), COleVariant(L"abd"), false},
        {COleVariant(L""), COleVariant(static_cast<LPCTSTR>(NULL)), true},
        {COleVariant(static_cast<short>(5)), COleVariant(5L), false}, // VT_I2 vs VT_I4
        {COleVariant(5L), COleVariant(5), true},
        {COleVariant(1.0), COleVariant(1.0 + 1e-12), false},
        // Dates one millisecond apart differ here: no half-second tolerance.
        {COleVariant(COleDateTime(45000.0)), COleVariant(45000.0 + 0.001 / 86400, VT_DATE), false},
        {COleVariant(COleDateTime(45000.0)), COleVariant(45000.0, VT_DATE), true},
        {COleVariant(5L, VT_BOOL), COleVariant(true), true},
        {COleVariant(), COleVariant(), true},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].equal, cases[i].a == cases[i].b);
        // The operands are swapped and one is passed as a plain VARIANT pointer, so the result
        // must not depend on the side or on that form.
        EXPECT_EQ(cases[i].equal, cases[i].b == static_cast<LPCVARIANT>(cases[i].a));
        EXPECT_EQ(!cases[i].equal, cases[i].a != cases[i].b);
    }
}

// ---- Platform functions ---------------------------------------------------------------------

TEST(OleVariant, ChangeTypeConvertsOrRaises)
{
    COleVariant value(L"42");
    value.ChangeType(VT_I4);
    EXPECT_EQ(VT_I4, value.vt);
    EXPECT_EQ(42, value.lVal);

    COleVariant text;
    // Unlike the call above, which converts in place, this form only reads its source, and the
    // source keeps its VT_I4.
    text.ChangeType(VT_BSTR, value); // from another variant into this one
    EXPECT_EQ(VT_BSTR, text.vt);
    EXPECT_STREQ(L"42", text.bstrVal);
    EXPECT_EQ(VT_I4, value.vt);

    COleVariant bad(L"forty-two");
    EXPECT_EQ(DISP_E_TYPEMISMATCH, OleError([&] { bad.ChangeType(VT_I4); }));
    EXPECT_EQ(VT_BSTR, bad.vt); // unchanged after the failure
    EXPECT_STREQ(L"forty-two", bad.bstrVal);
    // A number that doesn't fit, here 1e20 against a largest short of 32767, has its own error,
    // apart from text that isn't a number.
    COleVariant big(1e20);
    EXPECT_EQ(DISP_E_OVERFLOW, OleError([&] { big.ChangeType(VT_I2); }));
}

TEST(OleVariant, AttachDetachAndClear)
{
    VARIANT raw;
    VariantInit(&raw);
    raw.vt = VT_BSTR;
    raw.bstrVal = SysAllocString(L"owned");
    // The address is kept so that the string can be followed through Attach and Detach; equal text
    // alone wouldn't rule out a copy.
    const BSTR pointer = raw.bstrVal;

    COleVariant holder(7L);
    holder.Attach(raw);
    // The source must come out empty, or both variants would own the one string.
    EXPECT_EQ(VT_EMPTY, raw.vt);
    EXPECT_EQ(pointer, holder.bstrVal); // taken over, not copied

    VARIANT out = holder.Detach();
    EXPECT_EQ(VT_EMPTY, holder.vt);
    EXPECT_EQ(pointer, out.bstrVal);
    // After Detach the caller owns the string, so it has to be cleared here.
    EXPECT_EQ(S_OK, VariantClear(&out));

    holder = L"again";
    holder.Clear();
    EXPECT_EQ(VT_EMPTY, holder.vt);

    // The object passes as a VARIANT pointer to the platform's functions.
    COleVariant number(12L);
    COleVariant converted;
    EXPECT_EQ(S_OK, VariantChangeType(converted, number, 0, VT_R8));
    EXPECT_EQ(12.0, converted.dblVal);
}

// ---- Archive forms ---------------------------------------------------------------------------

TEST(OleArchive, VariantBytes)
{
    // The type comes first in two bytes, low byte first, then the value in its own size. A text
    // stores its length in bytes, not characters, and no terminator: "ab" has the length 4, then
    // 61 00 62 00. An empty variant is its type alone.
    const struct
    {
        COleVariant value;
        Bytes bytes;
    } cases[] = {
        {COleVariant(), {0x00, 0x00}},
        {COleVariant(5L), {0x03, 0x00, 0x05, 0x00, 0x00, 0x00}},
        {COleVariant(true), {0x0B, 0x00, 0xFF, 0xFF}},
        {COleVariant(static_cast<short>(-2)), {0x02, 0x00, 0xFE, 0xFF}},
        {COleVariant(static_cast<BYTE>(9)), {0x11, 0x00, 0x09}},
        {COleVariant(L"ab"), {0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00}},
        {COleVariant(L""), {0x08, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {COleVariant(1.25), Concat({{0x05, 0x00}, DoubleBytes(1.25)})},
        {COleVariant(-1.25, VT_DATE), Concat({{0x07, 0x00}, DoubleBytes(-1.25)})},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].bytes, Stored([&](CArchive& ar) { ar << cases[i].value; }));
        // Starting from a text shows that loading replaces both type and value, even when the
        // stored variant is empty.
        COleVariant loaded(L"previous");
        Loaded(cases[i].bytes, [&](CArchive& ar) { ar >> loaded; });
        EXPECT_TRUE(loaded == cases[i].value);
    }
}

TEST(OleArchive, DateAndSpanBytes)
{
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // A four-byte status comes before the eight-byte day count. A null date still stores its
    // number, 0.0.
    const struct
    {
        COleDateTime date;
        Bytes bytes;
    } cases[] = {
        {COleDateTime(-1.25), Concat({{0, 0, 0, 0}, DoubleBytes(-1.25)})},
        {null, Concat({{2, 0, 0, 0}, DoubleBytes(0.0)})},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.bytes, Stored([&](CArchive& ar) { ar << c.date; }));
        // The starting value matches neither row, so a load that left the number alone would fail.
        COleDateTime loaded(5.0);
        Loaded(c.bytes, [&](CArchive& ar) { ar >> loaded; });
        EXPECT_EQ(c.date.m_status, loaded.m_status);
        EXPECT_EQ(c.date.m_dt, loaded.m_dt);
    }

    // One day and twelve hours are 1 + 12/24 = 1.5 days, the number stored after the status.
    const COleDateTimeSpan span(1, 12, 0, 0);
    const Bytes spanBytes = Concat({{0, 0, 0, 0}, DoubleBytes(1.5)});
    EXPECT_EQ(spanBytes, Stored([&](CArchive& ar) { ar << span; }));
    COleDateTimeSpan loadedSpan;
    Loaded(spanBytes, [&](CArchive& ar) { ar >> loadedSpan; });
    EXPECT_EQ(1.5, loadedSpan.m_span);
    EXPECT_EQ(COleDateTimeSpan::valid, loadedSpan.m_status);
}

TEST(OleArchive, MalformedInputIsRefused)
{
    // Status values the type does not know and values outside the range load invalid.
    const Bytes badDates[] = {
        Concat({{7, 0, 0, 0}, DoubleBytes(1.0)}),
        Concat({{0, 0, 0, 0}, DoubleBytes(NAN)}),
        Concat({{0, 0, 0, 0}, DoubleBytes(1e9)}),
    };
    for (const Bytes& bytes : badDates)
    {
        COleDateTime loaded;
        // A bad date doesn't raise: the load finishes and the status tells the caller.
        Loaded(bytes, [&](CArchive& ar) { ar >> loaded; });
        EXPECT_EQ(COleDateTime::invalid, loaded.GetStatus());
    }
    COleDateTimeSpan span;
    // 4e6 days are nearly 11,000 years, more than a span accepts.
    Loaded(Concat({{0, 0, 0, 0}, DoubleBytes(4e6)}), [&](CArchive& ar) { ar >> span; });
    EXPECT_EQ(COleDateTimeSpan::invalid, span.GetStatus());

    // The first length reads as 0x7FFFFFFE, and the load must report the end of the file, not a
    // failed allocation. The others stop within a text, a double and the type itself. In the last
    // two, 0x2003 is an array of VT_I4 and 0x0009 is VT_DISPATCH; they are refused for their type.
    const struct
    {
        Bytes bytes;
        int cause;
    } badVariants[] = {
        // A text claiming 2 GB with four bytes behind it.
        {{0x08, 0x00, 0xFE, 0xFF, 0xFF, 0x7F, 0x61, 0x00, 0x62, 0x00}, CArchiveException::endOfFile},
        {{0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0x61, 0x00}, CArchiveException::endOfFile},
        {{0x05, 0x00, 0x00, 0x00}, CArchiveException::endOfFile},
        {{0x03}, CArchiveException::endOfFile},
        // Arrays, references and interfaces have no archive form here.
        {{0x03, 0x20, 0x00, 0x00, 0x00, 0x00}, CArchiveException::genericException},
        {{0x09, 0x00, 0x00, 0x00, 0x00, 0x00}, CArchiveException::genericException},
    };
    for (size_t i = 0; i < sizeof badVariants / sizeof badVariants[0]; ++i)
    {
        SCOPED_TRACE(i);
        // A known value beforehand shows whether a failed load has already changed its target.
        COleVariant loaded(7L);
        EXPECT_EQ(badVariants[i].cause, ArchiveCause([&] {
                      Loaded(badVariants[i].bytes, [&](CArchive& ar) { ar >> loaded; });
                  }));
        EXPECT_TRUE(loaded == COleVariant(7L)); // left as it was
    }
}

TEST(OleArchive, ReferencesStoreTheirTargetAndOtherTypesRaise)
{
    long number = 99;
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_I4 | VT_BYREF;
    // Only the address is stored, so number must outlive the variants that refer to it.
    byRef.plVal = &number;
    const COleVariant reference(byRef);
    // Both must give 03 00 63 00 00 00: the VT_BYREF flag isn't stored, and the value is read
    // through the pointer.
    EXPECT_EQ(Stored([](CArchive& ar) { ar << COleVariant(99L); }),
              Stored([&](CArchive& ar) { ar << reference; }));

    VARIANT object;
    VariantInit(&object);
    object.vt = VT_UNKNOWN;
    object.punkVal = NULL;
    const COleVariant unknown(object);
    // Storing an unsupported type raises an OLE exception, while loading one raises an archive
    // exception.
    EXPECT_EQ(DISP_E_BADVARTYPE, OleError([&] { Stored([&](CArchive& ar) { ar << unknown; }); }));
}
