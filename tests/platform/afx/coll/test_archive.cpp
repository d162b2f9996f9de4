// CArchive: the byte formats (golden bytes), object graphs and malformed input.
#include "archive_test_classes.h"
#include "coll_test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace
{
// The separating space goes before every byte but the first, so {0x0A, 0x00} gives "0A 00" and no
// bytes give an empty text. Results are compared as text with the expected hex, which therefore
// needs upper case and single spaces.
std::string ToHex(const Bytes& bytes)
{
    std::string text;
    // Room for the longest piece: a space, two digits and the terminator.
    char part[4];
    for (BYTE b : bytes)
    {
        snprintf(part, sizeof(part), text.empty() ? "%02X" : " %02X", b);
        text += part;
    }
    return text;
}

Bytes Head(const Bytes& bytes, size_t n)
{
    // Clamping n to the size keeps the end iterator valid when the bytes are shorter than the head
    // asked for; the comparison then fails on the text.
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(n, bytes.size())));
}

// Deletes the objects of an object list when it goes away.
struct COwningObList : CObList
{
    // An object is deleted at its last occurrence only. With {a, NULL, a} the first a is still
    // found further on and is kept, the NULL is deleted without effect, and the second a is freed
    // once.
    ~COwningObList() override
    {
        while (!IsEmpty())
        {
            CObject* pObject = RemoveHead();
            if (Find(pObject) == NULL)  // the same object may be listed twice
                delete pObject;
        }
    }
};
}  // namespace

// ---- Values --------------------------------------------------------------------------

struct ValueCase
{
    const char* name;
    // Expected bytes in exactly the form ToHex answers, since the two are compared as strings.
    const char* hex;
    std::function<void(CArchive&)> write;
    std::function<bool(CArchive&)> readBack;
};

// The casts make the value pick the archive operator of T and make the read-back comparison happen
// in T as well. Both lambdas capture nothing, so v has to be a constant, not a local variable. The
// type's own spelling becomes the case name shown on failure.
#define VALUE_CASE(T, v, hex)                                     \
    ValueCase                                                     \
    {                                                             \
        #T, hex, [](CArchive& ar) { ar << static_cast<T>(v); },   \
            [](CArchive& ar) {                                    \
                T x{};                                            \
                ar >> x;                                          \
                return x == static_cast<T>(v);                    \
            }                                                     \
    }

TEST(ArchiveFormat, ValuesAreLittleEndian)
{
    // Each case is checked in both directions: the stored bytes against the literal, then those
    // same bytes loaded back. DWORD 0x12345678 must give 78 56 34 12, low byte first, and wchar_t
    // takes two bytes. Structures are written field by field in declaration order, so POINT{1, -1}
    // is two four-byte integers.
    const std::vector<ValueCase> cases = {
        VALUE_CASE(BYTE, 0x12, "12"),
        VALUE_CASE(WORD, 0x1234, "34 12"),
        VALUE_CASE(LONG, -2, "FE FF FF FF"),
        VALUE_CASE(DWORD, 0x12345678, "78 56 34 12"),
        VALUE_CASE(LONGLONG, -2, "FE FF FF FF FF FF FF FF"),
        VALUE_CASE(ULONGLONG, 0x0102030405060708ull, "08 07 06 05 04 03 02 01"),
        VALUE_CASE(int, -1, "FF FF FF FF"),
        VALUE_CASE(unsigned, 1, "01 00 00 00"),
        VALUE_CASE(short, -2, "FE FF"),
        VALUE_CASE(char, 'A', "41"),
        VALUE_CASE(wchar_t, 0x4E2D, "2D 4E"),
        VALUE_CASE(float, 1.0f, "00 00 80 3F"),
        VALUE_CASE(double, -2.0, "00 00 00 00 00 00 00 C0"),
        VALUE_CASE(bool, true, "01"),
        {"POINT", "01 00 00 00 FF FF FF FF", [](CArchive& ar) { ar << POINT{1, -1}; },
         [](CArchive& ar) {
             POINT pt;
             ar >> pt;
             return pt.x == 1 && pt.y == -1;
         }},
        {"RECT", "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00", [](CArchive& ar) { ar << RECT{1, 2, 3, 4}; },
         [](CArchive& ar) {
             RECT rc;
             ar >> rc;
             return rc.left == 1 && rc.top == 2 && rc.right == 3 && rc.bottom == 4;
         }},
    };
    for (const ValueCase& c : cases)
    {
        Bytes bytes = Store(c.write);
        EXPECT_EQ(c.hex, ToHex(bytes)) << c.name;
        // Load answers nothing, so the reader passes its verdict out through this variable;
        // starting at false, it makes a reader that never ran count as a failure.
        bool bSame = false;
        Load(bytes, [&](CArchive& ar) { bSame = c.readBack(ar); });
        EXPECT_TRUE(bSame) << c.name;
    }
}

// ---- Strings -------------------------------------------------------------------------

TEST(ArchiveFormat, StringLengthPrefixes)
{
    struct Case
    {
        int nLength;
        const char* wideHead;    // CString: Unicode marker, then the length
        const char* narrowHead;  // CStringA: the length alone
    };
    // The lengths sit on both sides of each change of prefix. Up to 254 one byte is enough; up to
    // 0xFFFD it is FF and a WORD; beyond that FF, FF FF and a DWORD. 0xFFFE already needs the
    // DWORD, because FF followed by the WORD FE FF would read as the Unicode marker. 70000 is
    // 0x11170, hence 70 11 01 00.
    const Case cases[] = {
        {0, "FF FE FF 00", "00"},
        {1, "FF FE FF 01", "01"},
        {254, "FF FE FF FE", "FE"},
        {255, "FF FE FF FF FF 00", "FF FF 00"},
        {0xFFFD, "FF FE FF FF FD FF", "FF FD FF"},
        {0xFFFE, "FF FE FF FF FF FF FE FF 00 00", "FF FF FF FE FF 00 00"},
        {0xFFFF, "FF FE FF FF FF FF FF FF 00 00", "FF FF FF FF FF 00 00"},
        {70000, "FF FE FF FF FF FF 70 11 01 00", "FF FF FF 70 11 01 00"},
    };
    for (const Case& c : cases)
    {
        CStringA narrow;
        // Only ASCII letters are used, so the conversion to the wide string keeps the character
        // count and both forms share nLength.
        for (int i = 0; i < c.nLength; ++i)
            narrow.AppendChar(static_cast<char>('a' + i % 26));
        CString wide(narrow);
        // With 128 bytes the strings from 254 characters up no longer fit in the buffer, and the
        // longest exceed 4096 too, so prefixes and text must come out the same whether or not the
        // buffer has to be emptied or refilled midway.
        for (int nBufSize : {128, 4096})
        {
            Bytes wideBytes = Store([&](CArchive& ar) { ar << wide; }, nBufSize);
            Bytes wideHead = Hex(c.wideHead);
            // Checks that two bytes per character follow the prefix and no terminator does: 254
            // characters give 4 + 508 = 512 bytes. A wrong size ends the test here, before the
            // heads and the loads are compared.
            ASSERT_EQ(wideHead.size() + 2 * c.nLength, wideBytes.size()) << c.nLength;
            EXPECT_EQ(c.wideHead, ToHex(Head(wideBytes, wideHead.size()))) << c.nLength;

            Bytes narrowBytes = Store([&](CArchive& ar) { ar << narrow; }, nBufSize);
            Bytes narrowHead = Hex(c.narrowHead);
            ASSERT_EQ(narrowHead.size() + c.nLength, narrowBytes.size()) << c.nLength;
            EXPECT_EQ(c.narrowHead, ToHex(Head(narrowBytes, narrowHead.size()))) << c.nLength;

            // Either form loads into either string type.
            for (const Bytes* pBytes : {&wideBytes, &narrowBytes})
            {
                CString readWide;
                CStringA readNarrow;
                Load(*pBytes, [&](CArchive& ar) { ar >> readWide; }, nBufSize);
                Load(*pBytes, [&](CArchive& ar) { ar >> readNarrow; }, nBufSize);
                EXPECT_TRUE(readWide == wide) << c.nLength;
                EXPECT_TRUE(readNarrow == narrow) << c.nLength;
            }
        }
    }
}

TEST(ArchiveFormat, TextLiteralsAreStrings)
{
    // A character pointer converts to bool more readily than to a string class, so these bytes
    // prove that text was written and not a one-byte flag. The wide literal carries the Unicode
    // marker, the narrow one just its length.
    EXPECT_EQ("FF FE FF 02 61 00 62 00", ToHex(Store([](CArchive& ar) { ar << L"ab"; })));
    EXPECT_EQ("02 61 62", ToHex(Store([](CArchive& ar) { ar << "ab"; })));
}

TEST(ArchiveFormat, TextLines)
{
    // WriteString puts out bare characters without a length prefix, so the line ends are the sole
    // separators. The three texts have 5, 4 and 5 characters, which makes the 14 two-byte units
    // checked below.
    Bytes bytes = Store([](CArchive& ar) {
        ar.WriteString(L"one\r\n");
        ar.WriteString(L"two\n");
        ar.WriteString(L"three");
    });
    EXPECT_EQ(2u * 14, bytes.size());  // characters only, no terminators
    std::vector<CString> lines;
    Load(bytes, [&](CArchive& ar) {
        CString line;
        // ReadString strips the line end, whether "\r\n" or "\n", and still answers TRUE for
        // "three", which has none. It answers FALSE only once nothing is left, which ends the
        // loop.
        while (ar.ReadString(line))
            lines.push_back(line);
    });
    EXPECT_EQ((std::vector<CString>{L"one", L"two", L"three"}), lines);
}

// ---- Counts --------------------------------------------------------------------------

TEST(ArchiveFormat, CompactCounts)
{
    // A count below 0xFFFF is a plain WORD. 0xFFFF is the escape announcing a DWORD, so the count
    // 0xFFFF itself has to be written in the long form, as FF FF and then FF FF 00 00.
    const std::vector<std::pair<DWORD_PTR, const char*>> cases = {
        {0, "00 00"},
        {1, "01 00"},
        {0xFFFE, "FE FF"},
        {0xFFFF, "FF FF FF FF 00 00"},
        {0x10000, "FF FF 00 00 01 00"},
    };
    for (const auto& c : cases)
    {
        Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(c.first); });
        EXPECT_EQ(c.second, ToHex(bytes)) << c.first;
        // ReadCount refuses a count larger than the rest of the input, as the "huge count" case
        // below shows. One filler byte per element satisfies it: for 0x10000 the six count bytes
        // are followed by 65536 zeros.
        bytes.resize(bytes.size() + c.first);  // the elements a count announces
        DWORD_PTR nRead = 0;
        Load(bytes, [&](CArchive& ar) { nRead = ar.ReadCount(); });
        EXPECT_EQ(c.first, nRead);
    }
}

// ---- Objects -------------------------------------------------------------------------

TEST(ArchiveFormat, ClassRecordsAndReferences)
{
    CArcShape a(5), b(6);
    CArcCircle c(7);
    // Classes and objects draw their numbers from one sequence starting at 1, and 0 stands for
    // NULL. A tag of FF FF starts a new class: schema, name length, name. A tag with the high bit
    // set (01 80) means a new object of known class #1; a plain number refers back to an object
    // already stored, with no data after it.
    const Bytes expected = Hex(
        "FF FF 01 00 09 00 'CArcShape' 05 00 00 00"  // new class #1, object #2
        " 02 00"                                      // a again
        " 01 80 06 00 00 00"                          // class #1 again, object #3
        " 00 00"                                      // NULL
        " FF FF 01 00 0A 00 'CArcCircle' 07 00 00 00" // new class #4, object #5
        " 05 00 03 00");                              // c, b again
    Bytes bytes = Store([&](CArchive& ar) {
        ar << &a << &a << &b << static_cast<CObject*>(nullptr) << &c;
        // WriteObject shares the numbering with the operator, so c and b come out as the bare
        // references 05 00 and 03 00.
        ar.WriteObject(&c);
        ar.WriteObject(&b);
    });
    EXPECT_EQ(ToHex(expected), ToHex(bytes));

    std::vector<CObject*> read;
    Load(bytes, [&](CArchive& ar) {
        // Seven reads match the seven writes. CArcShape is a sufficient expected class for the
        // circle too, since a derived class is accepted.
        for (int i = 0; i < 7; ++i)
            read.push_back(ar.ReadObject(RUNTIME_CLASS(CArcShape)));
    });
    ASSERT_EQ(7u, read.size());
    EXPECT_EQ(read[0], read[1]);
    EXPECT_EQ(read[2], read[6]);
    EXPECT_EQ(nullptr, read[3]);
    EXPECT_EQ(read[4], read[5]);
    ASSERT_TRUE(read[4]->IsKindOf(RUNTIME_CLASS(CArcCircle)));
    EXPECT_EQ(5, static_cast<CArcShape*>(read[0])->m_n);
    EXPECT_EQ(6, static_cast<CArcShape*>(read[2])->m_n);
    EXPECT_EQ(7, static_cast<CArcShape*>(read[4])->m_n);
    // Three distinct objects came back: entries 1, 5 and 6 are repeats and entry 3 is NULL, so
    // deleting any other entry would free an object twice.
    delete read[0];
    delete read[2];
    delete read[4];
}

TEST(ArchiveFormat, TypedExtractionAndSelfReference)
{
    CArcNode node;
    // The node gets its number before its Serialize runs, so the pointer to itself is written as
    // the reference 02 00 instead of recursing without end. Loading depends on the same order: the
    // new node must be registered before its own reference is read.
    node.m_pOther = &node;
    Bytes bytes = Store([&](CArchive& ar) { ar << &node; });
    EXPECT_EQ(ToHex(Hex("FF FF 01 00 08 00 'CArcNode' 02 00")), ToHex(bytes));
    CArcNode* pRead = nullptr;
    Load(bytes, [&](CArchive& ar) { ar >> pRead; });
    ASSERT_NE(nullptr, pRead);
    EXPECT_EQ(pRead, pRead->m_pOther);
    delete pRead;
}

TEST(ArchiveFormat, VersionableSchema)
{
    CArcVersioned stored;
    // CArcVersioned writes nothing when storing, so its record ends with the class name and no
    // object data follows.
    Bytes bytes = Store([&](CArchive& ar) { ar << &stored; });
    // The schema WORD leaves the versionable flag out.
    EXPECT_EQ(ToHex(Hex("FF FF 02 00 0D 00 'CArcVersioned'")), ToHex(bytes));

    // An older schema loads; Serialize sees it once.
    CArcVersioned* pRead = nullptr;
    // The record says schema 1 while the class is at 2. The versionable flag makes this
    // acceptable; for CArcShape, which lacks it, the "schema mismatch" case below expects
    // badSchema.
    Load(Hex("FF FF 01 00 0D 00 'CArcVersioned'"), [&](CArchive& ar) { ar >> pRead; });
    ASSERT_NE(nullptr, pRead);
    EXPECT_EQ(1u, pRead->m_nSchemaSeen);
    EXPECT_EQ(static_cast<UINT>(-1), pRead->m_nSchemaSeenAgain);
    delete pRead;
}

TEST(ArchiveFormat, ReadAndWriteClass)
{
    Bytes bytes = Store([](CArchive& ar) {
        // The first call writes the full class record; SerializeClass then finds the class already
        // numbered and writes just its index with the class bit, 01 80.
        ar.WriteClass(RUNTIME_CLASS(CArcCircle));
        ar.SerializeClass(RUNTIME_CLASS(CArcCircle));
    });
    EXPECT_EQ(ToHex(Hex("FF FF 01 00 0A 00 'CArcCircle' 01 80")), ToHex(bytes));
    Load(bytes, [](CArchive& ar) {
        UINT nSchema = 0;
        // The expected class may be a base: asking for CArcShape accepts the record and answers
        // the class actually stored, along with its schema.
        EXPECT_EQ(RUNTIME_CLASS(CArcCircle), ar.ReadClass(RUNTIME_CLASS(CArcShape), &nSchema));
        EXPECT_EQ(1u, nSchema);
        ar.SerializeClass(RUNTIME_CLASS(CArcCircle));
    });
    // CArcDynamic can be created by name but has no schema, so writing its class is refused. The
    // exception is not an archive exception and has no archive cause, which is why its run-time
    // class is tested instead.
    EXPECT_TRUE(Raises([] { Store([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(CArcDynamic)); }); },
                       RUNTIME_CLASS(CNotSupportedException)));

    // A class record read on its own, then an object of it created and loaded (as
    // clipboard data is): its Serialize sees the stored schema.
    Load(Hex("FF FF 01 00 0D 00 'CArcVersioned'"), [](CArchive& ar) {
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CObject));
        ASSERT_EQ(RUNTIME_CLASS(CArcVersioned), pClass);
        // The object is created by hand and not by ReadObject, so the schema left by ReadClass has
        // to reach Serialize through the archive. As with ReadObject, it is handed out once.
        std::unique_ptr<CArcVersioned> pRead(static_cast<CArcVersioned*>(pClass->CreateObject()));
        pRead->Serialize(ar);
        EXPECT_EQ(1u, pRead->m_nSchemaSeen);
        EXPECT_EQ(static_cast<UINT>(-1), pRead->m_nSchemaSeenAgain);
    });
}

TEST(ArchiveFormat, BigIndexEscape)
{
    // Class #1, then objects #2.. #0x7FFF: the last one needs the escape.
    const int nObjects = 0x7FFE;
    std::vector<std::unique_ptr<CArcShape>> shapes;
    for (int i = 0; i < nObjects; ++i)
        shapes.emplace_back(new CArcShape(i));
    CArcCircle c1(1), c2(2);
    Bytes bytes = Store([&](CArchive& ar) {
        for (const auto& shape : shapes)
            ar << shape.get();
        ar << shapes.back().get();  // object #0x7FFF
        ar << shapes[1].get();      // object #3
        ar << &c1;                  // class #0x8000, object #0x8001
        ar << &c2;                  // class #0x8000 again
    });
    // 0x7FFF itself serves as the escape word, so from that number on a tag is FF 7F and a DWORD,
    // whose top bit marks a class. Object #0x7FFF gives FF 7F 00 00, and class #0x8000 gives 00 80
    // 00 80. Object #3 still fits the short form, and a new class still starts with FF FF.
    const Bytes tail = Hex("FF 7F FF 7F 00 00"
                           " 03 00"
                           " FF FF 01 00 0A 00 'CArcCircle' 01 00 00 00"
                           " FF 7F 00 80 00 80 02 00 00 00");
    // The tail is cut off backwards from the end, so the output has to be longer than the tail for
    // the iterator to stay inside it.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(ToHex(tail), ToHex(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end())));

    std::vector<std::unique_ptr<CObject>> owned;
    Load(bytes, [&](CArchive& ar) {
        for (int i = 0; i < nObjects; ++i)
            owned.emplace_back(ar.ReadObject(NULL));
        // The two references are compared but not put in owned, which would delete their objects
        // twice. This has to come before the circles are added, while back() is still the last
        // shape.
        EXPECT_EQ(owned.back().get(), ar.ReadObject(NULL));
        EXPECT_EQ(owned[1].get(), ar.ReadObject(NULL));
        owned.emplace_back(ar.ReadObject(RUNTIME_CLASS(CArcCircle)));
        owned.emplace_back(ar.ReadObject(RUNTIME_CLASS(CArcCircle)));
    });
    // The second circle was reached through the escaped class index; its value shows that reading
    // went on at the right byte after the DWORD.
    EXPECT_EQ(2, static_cast<CArcCircle*>(owned.back().get())->m_n);
}

// ---- Collections ---------------------------------------------------------------------

TEST(ArchiveFormat, CollectionsStoreCountThenElements)
{
    struct Case
    {
        const char* name;
        // Called twice per case, for the collection to store and for the one to load into, so it
        // must answer a new object each time; the caller owns it.
        std::function<CObject*()> make;  // an empty collection
        std::function<void(CObject*)> fill;
        const char* hex;
    };
    // The expected bytes list key 1 before key 16 although 16 is set first: a map stores its pairs
    // in the order of its own table, not of insertion.
    typedef CMap<UINT, UINT, UINT, UINT> CCountMap;
    const std::vector<Case> cases = {
        {"CDWordArray", [] { return new CDWordArray; },
         [](CObject* p) {
             static_cast<CDWordArray*>(p)->Add(3);
             static_cast<CDWordArray*>(p)->Add(0xFFFFFFFF);
         },
         "02 00 03 00 00 00 FF FF FF FF"},
        {"CByteArray", [] { return new CByteArray; },
         [](CObject* p) {
             static_cast<CByteArray*>(p)->Add(1);
             static_cast<CByteArray*>(p)->Add(2);
         },
         "02 00 01 02"},
        {"CWordArray", [] { return new CWordArray; }, [](CObject* p) { static_cast<CWordArray*>(p)->Add(0x1234); },
         "01 00 34 12"},
        {"CStringArray", [] { return new CStringArray; },
         [](CObject* p) {
             static_cast<CStringArray*>(p)->Add(L"a");
             static_cast<CStringArray*>(p)->Add(L"");
         },
         "02 00 FF FE FF 01 61 00 FF FE FF 00"},
        {"CStringList", [] { return new CStringList; }, [](CObject* p) { static_cast<CStringList*>(p)->AddTail(L"bc"); },
         "01 00 FF FE FF 02 62 00 63 00"},
        {"CObList", [] { return new COwningObList; },
         [](CObject* p) {
             // The same shape goes in twice with a NULL between, so the list's bytes hold one full
             // record, 00 00 and the reference 02 00. COwningObList frees the shape once.
             CObject* pShape = new CArcShape(5);
             static_cast<CObList*>(p)->AddTail(pShape);
             static_cast<CObList*>(p)->AddTail(static_cast<CObject*>(nullptr));
             static_cast<CObList*>(p)->AddTail(pShape);
         },
         "03 00 FF FF 01 00 09 00 43 41 72 63 53 68 61 70 65 05 00 00 00 00 00 02 00"},
        {"CMap<UINT,UINT,UINT,UINT>", [] { return new CCountMap; },
         [](CObject* p) {
             (*static_cast<CCountMap*>(p))[16] = 20;
             (*static_cast<CCountMap*>(p))[1] = 10;
         },
         "02 00 01 00 00 00 0A 00 00 00 10 00 00 00 14 00 00 00"},
        {"CMapStringToString", [] { return new CMapStringToString; },
         [](CObject* p) { static_cast<CMapStringToString*>(p)->SetAt(L"k", L"v"); },
         "01 00 FF FE FF 01 6B 00 FF FE FF 01 76 00"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CObject> stored(c.make());
        c.fill(stored.get());
        // Serialize is called directly, so no class record precedes the count and the numbering of
        // the elements starts at 1.
        Bytes bytes = Store([&](CArchive& ar) { stored->Serialize(ar); });
        EXPECT_EQ(c.hex, ToHex(bytes)) << c.name;

        std::unique_ptr<CObject> loaded(c.make());
        Load(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
        // Storing the loaded collection again compares contents without knowing the element type,
        // so a single check serves arrays, lists and maps alike.
        EXPECT_EQ(c.hex, ToHex(Store([&](CArchive& ar) { loaded->Serialize(ar); }))) << c.name;
    }
}

// ---- Archive mechanics ---------------------------------------------------------------

TEST(ArchiveMechanics, WrongDirectionRaisesModeErrors)
{
    // The cause names what the archive is, not what was tried: reading from a storing archive
    // raises writeOnly, and writing to a loading one raises readOnly.
    EXPECT_EQ(CArchiveException::writeOnly, ArchiveCause([] {
                  Store([](CArchive& ar) {
                      BYTE b;
                      ar >> b;
                  });
              }));
    EXPECT_EQ(CArchiveException::writeOnly, ArchiveCause([] {
                  Store([](CArchive& ar) { ar.ReadObject(NULL); });
              }));
    const Bytes bytes = Hex("01 02 03 04");
    EXPECT_EQ(CArchiveException::readOnly,
              ArchiveCause([&] { Load(bytes, [](CArchive& ar) { ar << static_cast<BYTE>(1); }); }));
    EXPECT_EQ(CArchiveException::readOnly, ArchiveCause([&] { Load(bytes, [](CArchive& ar) { ar << CString(L"x"); }); }));
    EXPECT_EQ(CArchiveException::readOnly, ArchiveCause([&] { Load(bytes, [](CArchive& ar) { ar.WriteCount(1); }); }));
}

TEST(ArchiveMechanics, ClosingALoadingArchiveHandsBackUnreadBytes)
{
    BYTE data[] = {1, 2, 3, 4, 5};
    CMemFile file(data, sizeof(data));
    {
        CArchive ar(&file, CArchive::load);
        WORD w;
        ar >> w;
        EXPECT_EQ(0x0201, w);
        EXPECT_EQ(&file, ar.GetFile());
        // Two of the five bytes were consumed. Close leaves the file right behind them, even if
        // the archive had taken more into its buffer, so another reader can go on at position 2.
        // It also detaches the archive from the file.
        ar.Close();
        EXPECT_EQ(nullptr, ar.GetFile());
    }
    EXPECT_EQ(2u, file.GetPosition());
}

TEST(ArchiveMechanics, DestructorFlushesAbortDoesNot)
{
    // Both files outlive their archives, because the lengths mean something only after the
    // destructors have run. The int is still buffered at that point: the destructor writes its 4
    // bytes, while Abort drops them and leaves the destructor nothing to write.
    CMemFile flushed, aborted;
    {
        CArchive ar(&flushed, CArchive::store);
        ar << 1;
    }
    {
        CArchive ar(&aborted, CArchive::store);
        ar << 1;
        ar.Abort();
    }
    EXPECT_EQ(4u, flushed.GetLength());
    EXPECT_EQ(0u, aborted.GetLength());
}

TEST(ArchiveMechanics, RawReadStopsAtTheEndEnsureReadRaises)
{
    Load(Hex("01 02 03"), [](CArchive& ar) {
        BYTE buffer[8] = {};
        // Read answers how many bytes it got, 3 of 8 and then 0, and leaves a short read to the
        // caller. EnsureRead below treats the same shortage as endOfFile.
        EXPECT_EQ(3u, ar.Read(buffer, sizeof(buffer)));
        EXPECT_EQ(0u, ar.Read(buffer, sizeof(buffer)));
    });
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([] {
                  Load(Hex("01 02 03"), [](CArchive& ar) {
                      BYTE buffer[4];
                      ar.EnsureRead(buffer, sizeof(buffer));
                  });
              }));
}

// ---- Malformed input -----------------------------------------------------------------

TEST(ArchiveMalformed, RefusedWithTheRightCause)
{
    typedef std::function<void(CArchive&)> Reader;
    const Reader readByte = [](CArchive& ar) {
        BYTE b;
        ar >> b;
    };
    const Reader readDword = [](CArchive& ar) {
        DWORD dw;
        ar >> dw;
    };
    const Reader readString = [](CArchive& ar) {
        CString s;
        ar >> s;
    };
    const Reader readCount = [](CArchive& ar) { ar.ReadCount(); };
    const Reader readDWordArray = [](CArchive& ar) { CDWordArray().Serialize(ar); };
    const Reader readStringArray = [](CArchive& ar) { CStringArray().Serialize(ar); };
    // The owning list matters when loading stops midway: in "object list cut" the first shape is
    // already in the list and is freed as the exception unwinds.
    const Reader readObList = [](CArchive& ar) { COwningObList().Serialize(ar); };
    const Reader readClass = [](CArchive& ar) { ar.ReadClass(); };
    const Reader readObjects = [](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> owned;
        // Left only by an exception, so every input given to this reader must end in one; plain
        // exhaustion raises endOfFile. An object met again by reference is already owned, and
        // adding it twice would delete it twice.
        for (;;)
        {
            CObject* pObject = ar.ReadObject(NULL);
            bool bKnown = false;
            for (const auto& p : owned)
                bKnown = bKnown || p.get() == pObject;
            if (!bKnown)
                owned.emplace_back(pObject);
        }
    };
    const Reader readShape = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArcShape)); };
    const Reader readAnyThenShape = [](CArchive& ar) {
        // Keeps the label alive during the second read, so the reference 02 00 finds a valid
        // object and fails solely because a label is not a shape. The pointer frees it on the way
        // out.
        std::unique_ptr<CObject> first(ar.ReadObject(NULL));
        delete ar.ReadObject(RUNTIME_CLASS(CArcShape));
    };
    // The first failure is swallowed, so the cause reported comes from the second read. The label
    // was object #2 and is gone; were its number still bound, the delete would hit freed memory.
    const Reader readAfterFailedObject = [](CArchive& ar) {
        try
        {
            ar.ReadObject(NULL);
        }
        catch (CException* e)
        {
            e->Delete();
        }
        delete ar.ReadObject(RUNTIME_CLASS(CArcLabel));
    };
    // The numbers run: class CArcPair 1, the pair 2, class CArcShape 3, the shape 4. The label
    // inside fails, the pair's destructor deletes the shape, and the reference 04 00 then names an
    // object that no longer exists.
    const Reader readAfterFailedPair = [](CArchive& ar) {
        try
        {
            ar.ReadObject(NULL);
        }
        catch (CException* e)
        {
            e->Delete();
        }
        delete ar.ReadObject(RUNTIME_CLASS(CArcShape));
    };
    // Gives class #1 and object #2 when it comes first, which the index cases rely on: 02 80 asks
    // for a class where an object stands, and 01 00 the reverse. The trailing space lets more hex
    // be appended.
    const std::string shapeRecord = "FF FF 01 00 09 00 'CArcShape' 05 00 00 00 ";

    struct Case
    {
        const char* name;
        std::string hex;
        Reader reader;
        int nCause;
    };
    // Huge lengths and counts must fail as endOfFile by comparison with what is left: "huge count"
    // announces 0x7FFFFFFF elements with two bytes remaining. In "class name with a zero" the
    // length is 10 and the first nine characters spell a registered class, so a comparison
    // stopping at the zero would wrongly match.
    const std::vector<Case> cases = {
        {"empty", "", readByte, CArchiveException::endOfFile},
        {"short value", "01 02 03", readDword, CArchiveException::endOfFile},
        {"narrow string cut", "05 'ab'", readString, CArchiveException::endOfFile},
        {"wide string cut", "FF FE FF 03 41 00", readString, CArchiveException::endOfFile},
        {"string prefix cut", "FF FE", readString, CArchiveException::endOfFile},
        {"huge string length", "FF FF FF FE FF FF 7F 'abc'", readString, CArchiveException::endOfFile},
        {"huge 64-bit length", "FF FF FF FF FF FF FF FF FF FF FF FF FF FF 7F", readString,
         CArchiveException::endOfFile},
        {"huge count", "FF FF FF FF FF 7F 00 00", readCount, CArchiveException::endOfFile},
        {"count beyond the elements", "03 00 01 00 00 00 02 00 00 00", readDWordArray, CArchiveException::endOfFile},
        {"string array count too big", "FF FF 00 00 01 00 00", readStringArray, CArchiveException::endOfFile},
        {"object list cut", "02 00 " + shapeRecord, readObList, CArchiveException::endOfFile},
        {"unknown class index", "05 80", readObjects, CArchiveException::badIndex},
        {"class index 0", "00 80", readObjects, CArchiveException::badIndex},
        {"unknown object index", "07 00", readObjects, CArchiveException::badIndex},
        {"escaped class index", "FF 7F FF FF FF FF", readObjects, CArchiveException::badIndex},
        {"class tag naming an object", shapeRecord + "02 80", readObjects, CArchiveException::badIndex},
        {"object tag naming a class", shapeRecord + "01 00", readObjects, CArchiveException::badIndex},
        {"object tag where a class is read", "02 00", readClass, CArchiveException::badIndex},
        {"unknown class", "FF FF 01 00 05 00 'CNone'", readObjects, CArchiveException::badClass},
        {"class name too long", "FF FF 01 00 40 00 '" + std::string(64, 'A') + "'", readObjects,
         CArchiveException::badClass},
        {"class name with a zero", "FF FF 01 00 0A 00 'CArcShape' 00", readObjects, CArchiveException::badClass},
        {"class not serializable", "FF FF FF FF 0B 00 'CArcDynamic'", readObjects, CArchiveException::badClass},
        {"class name cut", "FF FF 01 00 09 00 'CArc'", readObjects, CArchiveException::endOfFile},
        {"schema mismatch", "FF FF 02 00 09 00 'CArcShape' 05 00 00 00", readObjects, CArchiveException::badSchema},
        {"wrong class", "FF FF 01 00 09 00 'CArcLabel' FF FE FF 00", readShape, CArchiveException::badClass},
        {"wrong class by reference", "FF FF 01 00 09 00 'CArcLabel' FF FE FF 00 02 00", readAnyThenShape,
         CArchiveException::badClass},
        {"object data cut", "FF FF 01 00 09 00 'CArcShape' 05 00", readObjects, CArchiveException::endOfFile},
        // The label's text length is refused, the caller goes on: the reference to the
        // deleted label is refused too.
        {"reference to a failed object", "FF FF 01 00 09 00 'CArcLabel' FF FF FF FE FF FF 7F 02 00",
         readAfterFailedObject, CArchiveException::badIndex},
        // The pair's first object loads, its second fails: the pair goes and takes the
        // first with it, so the reference to the first is refused as well.
        {"reference to an object inside a failed one",
         "FF FF 01 00 08 00 'CArcPair' " + shapeRecord + "FF FF 01 00 09 00 'CArcLabel' FF FF FF FE FF FF 7F 04 00",
         readAfterFailedPair, CArchiveException::badIndex},
    };
    for (const Case& c : cases)
    {
        // Taken anew for each case. Constructors count up and destructors down, so a higher value
        // afterwards means a leaked shape and a lower one a shape deleted twice.
        const int nLiving = CArcShape::s_nLiving;
        EXPECT_EQ(c.nCause, ArchiveCause([&] { Load(Hex(c.hex), c.reader); })) << c.name;
        EXPECT_EQ(nLiving, CArcShape::s_nLiving) << c.name << ": objects leaked or freed";
    }
}

TEST(ArchiveMalformed, ExpectedClassIsCheckedBeforeCreating)
{
    const int nLiving = CArcShape::s_nLiving;
    int nCreatedDuringLoad = 0;
    EXPECT_EQ(CArchiveException::badClass, ArchiveCause([&] {
                  // The record is complete and valid for CArcShape, so the class asked for is the
                  // only ground for refusal.
                  Load(Hex("FF FF 01 00 09 00 'CArcShape' 05 00 00 00"), [&](CArchive& ar) {
                      try
                      {
                          ar.ReadObject(RUNTIME_CLASS(CArcLabel));
                      }
                      catch (...)
                      {
                          // Counted as the exception leaves ReadObject, before the archive is
                          // destroyed, so a shape left alive at that moment would show.
                          nCreatedDuringLoad = CArcShape::s_nLiving - nLiving;
                          // Without passing it on, ArchiveCause would see no exception and answer
                          // kNoException instead of badClass.
                          throw;
                      }
                  });
              }));
    EXPECT_EQ(0, nCreatedDuringLoad);
}
