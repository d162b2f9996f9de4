// CArray, CList, CMap and the typed collections.
#include "coll_test_util.h"

#include <gtest/gtest.h>

namespace
{
template <class TYPE, class ARG_TYPE> std::vector<TYPE> Elements(const CArray<TYPE, ARG_TYPE>& array)
{
    // An empty array has no buffer, so both pointers are null and the vector comes out empty.
    return std::vector<TYPE>(array.GetData(), array.GetData() + array.GetSize());
}

template <class TYPE, class ARG_TYPE> std::vector<TYPE> Elements(const CList<TYPE, ARG_TYPE>& list)
{
    std::vector<TYPE> result;
    // The loop header has no step because GetNext returns the element at pos and moves pos on,
    // leaving NULL after the last one.
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        result.push_back(list.GetNext(pos));
    return result;
}

// Follows the links from tail to head. Compared with Elements, it shows whether an insertion
// joined a node in both directions.
template <class TYPE, class ARG_TYPE> std::vector<TYPE> ElementsBackward(const CList<TYPE, ARG_TYPE>& list)
{
    std::vector<TYPE> result;
    for (POSITION pos = list.GetTailPosition(); pos != NULL;)
        result.push_back(list.GetPrev(pos));
    return result;
}

typedef CMap<UINT, UINT, int, int> CUIntToIntMap;

std::vector<std::pair<UINT, int>> Entries(const CUIntToIntMap& map)
{
    // A vector rather than a sorted container, because the tests also check the order in which the
    // map walks its buckets.
    std::vector<std::pair<UINT, int>> result;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;)
    {
        UINT key;
        int value;
        // Fills key and value and advances pos, which becomes NULL after the last entry and ends
        // the loop.
        map.GetNextAssoc(pos, key, value);
        result.emplace_back(key, value);
    }
    return result;
}
}  // namespace

// ---- CArray -----------------------------------------------------------------------------

TEST(CArray, EditsKeepOrderAndBounds)
{
    CArray<int> array;
    EXPECT_TRUE(array.IsEmpty());
    // The upper bound is the size minus one, hence -1 for an empty array.
    EXPECT_EQ(-1, array.GetUpperBound());
    // Add returns the index of the new element, so the first call gives 0.
    EXPECT_EQ(0, array.Add(10));
    EXPECT_EQ(1, array.Add(30));
    array.InsertAt(1, 20);
    // Index 0, value 5, count 2: the three elements 10, 20, 30 move up by two places.
    array.InsertAt(0, 5, 2);
    EXPECT_EQ((std::vector<int>{5, 5, 10, 20, 30}), Elements(array));
    // Removes two elements from index 1 on, here the second 5 and the 10.
    array.RemoveAt(1, 2);
    EXPECT_EQ((std::vector<int>{5, 20, 30}), Elements(array));
    // The size goes from 3 to 6; indexes 3 and 4 are the gap.
    array.SetAtGrow(5, 60);  // fills the gap with zeros
    EXPECT_EQ((std::vector<int>{5, 20, 30, 0, 0, 60}), Elements(array));
    // The size is 6, so indexes 6 and 7 are filled with zeros and the new size is 9.
    array.InsertAt(8, 80);  // past the end grows too
    EXPECT_EQ((std::vector<int>{5, 20, 30, 0, 0, 60, 0, 0, 80}), Elements(array));
    EXPECT_EQ(8, array.GetUpperBound());
    // Writes through the two reference-returning accessors and SetAt, then reads each value back
    // by a different route.
    array[0] = 1;
    array.ElementAt(1) = 2;
    array.SetAt(2, 3);
    EXPECT_EQ(1, array.GetAt(0));
    EXPECT_EQ(2, array[1]);
    EXPECT_EQ(3, array.GetData()[2]);
    array.SetSize(2);
    EXPECT_EQ((std::vector<int>{1, 2}), Elements(array));
    array.RemoveAll();
    EXPECT_EQ(0, array.GetCount());
    // RemoveAll gives up the buffer as well as the elements.
    EXPECT_EQ(nullptr, array.GetData());
}

TEST(CArray, SetSizeGrowsWithZerosAndGrowStep)
{
    CArray<DWORD, DWORD> array;
    // The second argument is the grow step, the spare room added when the buffer is full. It does
    // not count towards the size, which is 3 here.
    array.SetSize(3, 100);
    EXPECT_EQ((std::vector<DWORD>{0, 0, 0}), Elements(array));
    for (DWORD i = 0; i < 1000; ++i)
        array.Add(i);
    EXPECT_EQ(1003, array.GetSize());
    // The three zeros come first, so the value 999 lands at index 3 + 999 = 1002.
    EXPECT_EQ(999u, array[1002]);
    // Cuts the buffer down to the used size; the elements must survive the move.
    array.FreeExtra();
    EXPECT_EQ(999u, array[1002]);
}

TEST(CArray, AppendCopyAndInsertArray)
{
    CArray<CString, const CString&> a, b;
    a.Add(L"a");
    a.Add(L"b");
    b.Add(L"x");
    // Append returns the index of the first element it added, which is the old size of b.
    EXPECT_EQ(1, b.Append(a));
    EXPECT_EQ((std::vector<CString>{L"x", L"a", L"b"}), Elements(b));
    // This overload takes a pointer to an array and inserts all its elements, so x, a, b go
    // between a and b.
    a.InsertAt(1, &b);
    EXPECT_EQ((std::vector<CString>{L"a", L"x", L"a", L"b", L"b"}), Elements(a));
    a.InsertAt(0, &a);  // itself: copied first
    EXPECT_EQ(10, a.GetSize());
    // Copy replaces the three elements b had instead of adding to them.
    b.Copy(a);
    EXPECT_EQ(Elements(a), Elements(b));
    // Unlike InsertAt, Append refuses the array itself as its source.
    EXPECT_TRUE(Raises([&] { a.Append(a); }, RUNTIME_CLASS(CInvalidArgException)));
}

TEST(CArray, AddingItsOwnElementWhileGrowing)
{
    CArray<CString, const CString&> array;
    array.Add(L"first");
    for (int i = 0; i < 100; ++i)
        array.Add(array[0]);
    // Index 100 is the last of 101 elements. Inserting at 0 shifts the very element the reference
    // names, so the value has to be secured before the shift.
    array.InsertAt(0, array[100]);
    EXPECT_EQ(102, array.GetSize());
    for (int i = 0; i < array.GetSize(); ++i)
        EXPECT_EQ(CString(L"first"), array[i]);
}

TEST(CArray, BadIndexRaisesInvalidArgument)
{
    CArray<int> array;
    array.Add(1);
    array.Add(2);
    // Selects the const overloads of GetAt and operator[], which check the index separately.
    const CArray<int>& constArray = array;
    // The lambdas share one array of size 2, so indexes 0 and 1 are valid and 2 is the first bad
    // one. The name in each pair identifies the case in a failure message.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"GetAt(-1)", [&] { array.GetAt(-1); }},
        {"GetAt(size)", [&] { array.GetAt(2); }},
        {"const GetAt(size)", [&] { constArray.GetAt(2); }},
        {"operator[](size)", [&] { array[2]; }},
        {"const operator[](-1)", [&] { constArray[-1]; }},
        {"ElementAt(size)", [&] { array.ElementAt(2); }},
        {"SetAt(size)", [&] { array.SetAt(2, 0); }},
        {"SetAtGrow(-1)", [&] { array.SetAtGrow(-1, 0); }},
        {"RemoveAt(size)", [&] { array.RemoveAt(2); }},
        {"RemoveAt(1, 2)", [&] { array.RemoveAt(1, 2); }},
        {"RemoveAt(0, -1)", [&] { array.RemoveAt(0, -1); }},
        {"InsertAt(-1)", [&] { array.InsertAt(-1, 0); }},
        {"InsertAt(count 0)", [&] { array.InsertAt(0, 0, 0); }},
        {"SetSize(-1)", [&] { array.SetSize(-1); }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Raises(c.second, RUNTIME_CLASS(CInvalidArgException))) << c.first;
    // A refused call must leave the array as it was. RemoveAt(1, 2), for instance, may not remove
    // the one element that does exist.
    EXPECT_EQ((std::vector<int>{1, 2}), Elements(array));
}

// ---- CList ------------------------------------------------------------------------------

TEST(CList, InsertsIteratesAndRemoves)
{
    CList<int> list(2);  // small blocks: several of them in use
    list.AddTail(2);
    list.AddTail(4);
    list.AddHead(1);
    // A position names a node, not an index, so pos4 still refers to the 4 after the insertions
    // around it and is used for RemoveAt further down.
    POSITION pos4 = list.Find(4);
    list.InsertBefore(pos4, 3);
    list.InsertAfter(pos4, 5);
    list.InsertBefore(NULL, 0);  // NULL: head
    list.InsertAfter(NULL, 6);   // NULL: tail
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), Elements(list));
    EXPECT_EQ((std::vector<int>{6, 5, 4, 3, 2, 1, 0}), ElementsBackward(list));
    EXPECT_EQ(7, list.GetCount());
    EXPECT_EQ(0, list.GetHead());
    EXPECT_EQ(6, list.GetTail());
    EXPECT_EQ(3, list.GetAt(list.FindIndex(3)));
    // A search by index reports a miss with NULL instead of raising; valid indexes here are 0 to
    // 6.
    EXPECT_EQ(nullptr, list.FindIndex(7));
    EXPECT_EQ(nullptr, list.FindIndex(-1));

    list.RemoveAt(pos4);
    EXPECT_EQ(0, list.RemoveHead());
    EXPECT_EQ(6, list.RemoveTail());
    list.SetAt(list.GetHeadPosition(), 10);
    // Without 4, 0 and 6 the list is 1, 2, 3, 5, and SetAt then turned the head into 10.
    EXPECT_EQ((std::vector<int>{10, 2, 3, 5}), Elements(list));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail(7);  // usable again after the blocks were given back
    EXPECT_EQ((std::vector<int>{7}), Elements(list));
}

TEST(CList, FindStartsAfterTheGivenPosition)
{
    CStringList list;
    for (LPCTSTR text : {L"a", L"b", L"a", L"c"})
        list.AddTail(text);
    POSITION first = list.Find(L"a");
    // The search begins behind the given node. Passing the last hit back in therefore steps
    // through all matches, here indexes 0 and 2.
    POSITION second = list.Find(L"a", first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(list.FindIndex(2), second);
    EXPECT_EQ(nullptr, list.Find(L"a", second));
    EXPECT_EQ(nullptr, list.Find(L"z"));
}

TEST(CList, AddsOtherListsAndItself)
{
    CList<int> a, b;
    a.AddTail(1);
    a.AddTail(2);
    b.AddTail(9);
    // The other list goes in front as a whole and keeps its order. Adding its elements to the head
    // one by one from the front would give 2, 1, 9.
    b.AddHead(&a);
    EXPECT_EQ((std::vector<int>{1, 2, 9}), Elements(b));
    // The source grows during the call, so the copying has to stop at the original tail: three
    // elements become six.
    b.AddTail(&b);
    EXPECT_EQ((std::vector<int>{1, 2, 9, 1, 2, 9}), Elements(b));

    // A list pointer passed to an object list adds the list's elements.
    CObList obs;
    CObList other;
    // CObList is itself a CObject, so without the cast the overload that takes a list would be
    // chosen and the empty list would add nothing.
    obs.AddTail(static_cast<CObject*>(&other));
    // No cast here, so the elements of obs are added. Its one element is &other, which is why
    // other ends up holding itself and not &obs.
    other.AddTail(&obs);
    EXPECT_EQ(1, other.GetCount());
    EXPECT_EQ(&other, other.GetHead());
}

TEST(CList, EmptyListAndNullPositionRaiseInvalidArgument)
{
    CList<int> list;
    // GetNext and GetPrev take the position by reference, so they need a variable and not a
    // literal NULL.
    POSITION none = NULL;
    // The first four cases fail because the list is empty, the others because the position is
    // NULL.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"GetHead", [&] { list.GetHead(); }},
        {"GetTail", [&] { list.GetTail(); }},
        {"RemoveHead", [&] { list.RemoveHead(); }},
        {"RemoveTail", [&] { list.RemoveTail(); }},
        {"GetNext(NULL)", [&] { list.GetNext(none); }},
        {"GetPrev(NULL)", [&] { list.GetPrev(none); }},
        {"GetAt(NULL)", [&] { list.GetAt(NULL); }},
        {"RemoveAt(NULL)", [&] { list.RemoveAt(NULL); }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Raises(c.second, RUNTIME_CLASS(CInvalidArgException))) << c.first;
}

TEST(CList, ManyNodesAcrossBlocks)
{
    // A block holds 10 nodes, so 1000 strings spread over 100 blocks. Removing the first 500 must
    // leave the links to the rest intact.
    CList<CString, const CString&> list(10);
    for (int i = 0; i < 1000; ++i)
    {
        CString text;
        text.Format(L"%d", i);
        list.AddTail(text);
    }
    for (int i = 0; i < 500; ++i)
        list.RemoveHead();
    EXPECT_EQ(500, list.GetCount());
    EXPECT_EQ(CString(L"500"), list.GetHead());
    EXPECT_EQ(CString(L"999"), list.GetTail());
}

// ---- CMap -------------------------------------------------------------------------------

TEST(CMap, IteratesBucketByBucketNewestFirst)
{
    // The default hash is the key shifted right by 4: keys 0..15 share bucket 0.
    CUIntToIntMap map;
    EXPECT_EQ(17u, map.GetHashTableSize());
    map[1] = 10;
    map[16] = 160;  // bucket 1
    map[2] = 20;    // bucket 0, in front of 1
    map[17 * 16] = 2720;  // hash 17: bucket 0 as well
    map.SetAt(1, 11);     // existing key: value replaced, place kept
    // Bucket 0 comes first and yields 272, 2, 1, the reverse of their insertion. Key 16 was added
    // second but comes last because it is in bucket 1.
    EXPECT_EQ((std::vector<std::pair<UINT, int>>{{272, 2720}, {2, 20}, {1, 11}, {16, 160}}), Entries(map));
}

TEST(CMap, HashTableSizeAsGiven)
{
    CUIntToIntMap map;
    map.InitHashTable(3);
    EXPECT_EQ(3u, map.GetHashTableSize());
    for (UINT key : {0x10u, 0x20u, 0x30u})  // hashes 1, 2, 3 -> buckets 1, 2, 0
        map[key] = static_cast<int>(key);
    EXPECT_EQ((std::vector<std::pair<UINT, int>>{{0x30, 0x30}, {0x10, 0x10}, {0x20, 0x20}}), Entries(map));
    map.InitHashTable(2);  // with entries: rehashed, nothing lost
    // With two buckets the hashes 1, 2, 3 go to buckets 1, 0, 1. Entries move in the old walk
    // order, each to the front of its bucket: 0x30 goes in before 0x10 and so ends up behind it.
    EXPECT_EQ((std::vector<std::pair<UINT, int>>{{0x20, 0x20}, {0x10, 0x10}, {0x30, 0x30}}), Entries(map));
    // The bucket is the hash modulo the table size, so a size of zero cannot work.
    EXPECT_TRUE(Raises([&] { map.InitHashTable(0); }, RUNTIME_CLASS(CInvalidArgException)));
}

TEST(CMap, LookupRemoveAndReuse)
{
    // The argument is the block size, so each entry gets a block of its own. Keys are passed as
    // LPCTSTR but stored as CString, so the map keeps its own copy of the text.
    CMap<CString, LPCTSTR, int, int> map(1);
    map[L"one"] = 1;
    map.SetAt(L"two", 2);
    int value = 0;
    EXPECT_TRUE(map.Lookup(L"one", value));
    EXPECT_EQ(1, value);
    EXPECT_FALSE(map.Lookup(L"three", value));
    ASSERT_NE(nullptr, map.PLookup(L"two"));
    EXPECT_EQ(CString(L"two"), map.PLookup(L"two")->key);
    // PLookup points at the stored pair, so this changes the map itself. For a missing key it
    // returns NULL and, unlike operator[], adds no entry.
    map.PLookup(L"two")->value = 22;
    EXPECT_EQ(22, map[L"two"]);
    EXPECT_EQ(nullptr, map.PLookup(L"none"));
    EXPECT_TRUE(map.RemoveKey(L"one"));
    // The result tells whether the key was there, so a second removal gives FALSE.
    EXPECT_FALSE(map.RemoveKey(L"one"));
    EXPECT_EQ(1, map.GetCount());
    EXPECT_TRUE(map.RemoveKey(L"two"));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetStartPosition());
    EXPECT_EQ(0, map[L"new"]);  // operator[] adds a default value
    EXPECT_EQ(1, map.GetCount());
}

// Pins the hash values themselves, because the order of a walk through the map follows from them.
TEST(CMap, StringKeysHashAsTheClassLibraryDoes)
{
    // hash = hash * 33 + character
    EXPECT_EQ(static_cast<UINT>(('a' * 33) + 'b'), HashKey<LPCTSTR>(L"ab"));
    EXPECT_EQ(HashKey<LPCTSTR>(L"ab"), HashKey<LPCSTR>("ab"));
    EXPECT_EQ(HashKey<LPCTSTR>(L"ab"), HashKey<const CString&>(CString(L"ab")));
    // Integer keys lose their low four bits: 0x123 becomes 0x12.
    EXPECT_EQ(0x12u, HashKey<UINT>(0x123));

    // The keys are added as b, then a, so meeting a first shows that the walk follows buckets and
    // not insertion order.
    CMapStringToString map;
    map.SetAt(L"b", L"2");  // hash 98: bucket 13
    map.SetAt(L"a", L"1");  // hash 97: bucket 12
    POSITION pos = map.GetStartPosition();
    CString key, value;
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(CString(L"a"), key);
    EXPECT_EQ(CString(L"1"), value);
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(CString(L"b"), key);
    EXPECT_EQ(nullptr, pos);
}

TEST(CMap, TypedMapsAndNullPosition)
{
    int a = 0, b = 0;
    CMapPtrToPtr ptrs;
    ptrs[&a] = &b;
    void* found = NULL;
    EXPECT_TRUE(ptrs.Lookup(&a, found));
    EXPECT_EQ(&b, found);

    CMapWordToPtr words;
    words.SetAt(7, &a);
    EXPECT_TRUE(words.Lookup(7, found));
    EXPECT_EQ(&a, found);

    CMapStringToPtr names;
    names[L"x"] = &b;
    EXPECT_TRUE(names.Lookup(L"x", found));

    // NULL is also what a finished walk leaves behind, so one call too many raises instead of
    // reading past the last entry.
    POSITION none = NULL;
    CString key;
    void* value;
    EXPECT_TRUE(Raises([&] { names.GetNextAssoc(none, key, value); }, RUNTIME_CLASS(CInvalidArgException)));
}

// ---- Typed collections ------------------------------------------------------------------

TEST(TypedCollections, RunTimeClasses)
{
    // The objects are held through their common base, so the class can only come from the virtual
    // GetRuntimeClass. The loop below deletes each one after its checks.
    const std::vector<std::pair<const CObject*, LPCSTR>> cases = {
        {new CObList, "CObList"},           {new CPtrList, "CPtrList"},
        {new CStringList, "CStringList"},   {new CObArray, "CObArray"},
        {new CPtrArray, "CPtrArray"},       {new CByteArray, "CByteArray"},
        {new CWordArray, "CWordArray"},     {new CDWordArray, "CDWordArray"},
        {new CUIntArray, "CUIntArray"},     {new CStringArray, "CStringArray"},
        {new CMapPtrToPtr, "CMapPtrToPtr"}, {new CMapPtrToWord, "CMapPtrToWord"},
        {new CMapWordToPtr, "CMapWordToPtr"}, {new CMapWordToOb, "CMapWordToOb"},
        {new CMapStringToPtr, "CMapStringToPtr"}, {new CMapStringToOb, "CMapStringToOb"},
        {new CMapStringToString, "CMapStringToString"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.second, c.first->GetRuntimeClass()->m_lpszClassName);
        // Compares addresses: looking the name up must find the same class record that the object
        // reports.
        EXPECT_EQ(c.first->GetRuntimeClass(), CRuntimeClass::FromName(c.second)) << c.second;
        delete c.first;
    }
    EXPECT_TRUE(CStringArray().IsSerializable());
    // Raw pointers mean nothing once stored, so the pointer array does not claim to be
    // serializable.
    EXPECT_FALSE(CPtrArray().IsSerializable());
}

TEST(TypedCollections, PointerCollectionsRefuseToSerialize)
{
    CPtrArray array;
    // Any pointer would do as an element; the array's own address is simply at hand.
    array.Add(&array);
    // The exception has to pass out through Store to reach Raises.
    EXPECT_TRUE(Raises([&] { Store([&](CArchive& ar) { array.Serialize(ar); }); },
                       RUNTIME_CLASS(CNotSupportedException)));
}
