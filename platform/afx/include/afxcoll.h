// Collections of the class library: the templates CArray, CList and CMap, and the
// typed classes built on them (CObList, CStringArray, CMapStringToPtr...).
//
// Bad indexes and positions raise CInvalidArgException. Lists and maps take their
// nodes from blocks of nBlockSize nodes; map iteration runs bucket by bucket (hash
// table size as given, 17 by default), newest entry first within a bucket.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXCOLL_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXCOLL_H

#include "afxarch.h"

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// An iteration position in a list or map; NULL ends the iteration.
struct AFX_POSITION_TAG {};
typedef AFX_POSITION_TAG* POSITION;
// An all-ones address that no node has. It marks a map iteration that has not yet fetched its
// first entry; GetNextAssoc turns it into a real entry, while the lists refuse it in FromPosition.
#define BEFORE_START_POSITION ((POSITION)-1L)

// ---- Element helpers (specialise them for your own element types) -----------------

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Default key hash: the value shifted right by 4 (pointers and small integers).
template <class ARG_KEY> inline UINT AFXAPI HashKey(ARG_KEY key)
{
    // The low four bits are dropped, so the keys 0x100 to 0x10F all hash to 0x10 and share a
    // bucket. A key type that does not convert to DWORD_PTR needs its own specialisation.
    return static_cast<UINT>(((DWORD_PTR)key) >> 4);
}

namespace afx_detail
{
// Multiplies by 33 (shift by 5 plus itself) and adds the next character, wrapping on overflow:
// "ab" gives 97 * 33 + 98 = 3299. Characters go through their unsigned type, so one above 0x7F is
// not sign-extended. NULL hashes to 0, as an empty string does.
template <typename XCHAR> inline UINT HashString(const XCHAR* key)
{
    UINT nHash = 0;
    if (key != NULL)
        while (*key)
            nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<std::make_unsigned_t<XCHAR>>(*key++));
    return nHash;
}
}  // namespace afx_detail

// CMap calls HashKey with its ARG_KEY spelled out, so each way of passing a string key needs its
// own specialisation. Without this one the general template would hash the address of the text,
// and equal strings in different buffers would not find each other.
template <> inline UINT AFXAPI HashKey<LPCWSTR>(LPCWSTR key) { return afx_detail::HashString(key); }
template <> inline UINT AFXAPI HashKey<LPCSTR>(LPCSTR key) { return afx_detail::HashString(key); }
template <> inline UINT AFXAPI HashKey<const CStringW&>(const CStringW& key)
{
    // Hashing stops at the first zero character. Strings that differ only after an embedded zero
    // get the same hash, and CompareElements has to tell them apart.
    return afx_detail::HashString(key.GetString());
}
template <> inline UINT AFXAPI HashKey<const CStringA&>(const CStringA& key)
{
    return afx_detail::HashString(key.GetString());
}
template <> inline UINT AFXAPI HashKey<CStringW>(CStringW key) { return afx_detail::HashString(key.GetString()); }
template <> inline UINT AFXAPI HashKey<CStringA>(CStringA key) { return afx_detail::HashString(key.GetString()); }

// Stores or loads nCount elements. The default copies the bytes of plain types and
// refuses other types (pointers included) with CNotSupportedException; strings and
// CObject pointers have their own forms below.
template <class TYPE> void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    // Decided at compile time, so a collection of any element type still compiles with its virtual
    // Serialize. Plain values go out as they lie in memory, so the reader needs the same element
    // size and layout.
    if constexpr (std::is_trivially_copyable<TYPE>::value && !std::is_pointer<TYPE>::value)
    {
        if (nCount <= 0)
            return;
        BYTE* pBytes = reinterpret_cast<BYTE*>(pElements);
        ULONGLONG nBytes = static_cast<ULONGLONG>(nCount) * sizeof(TYPE);
        // Made once for the whole count, before the first chunk is read into the elements.
        if (ar.IsLoading())
            ar.CheckAvailable(static_cast<ULONGLONG>(nCount), sizeof(TYPE));
        while (nBytes != 0)
        {
            // The total is kept in 64 bits but each call gets a UINT, so the data goes in pieces
            // of at most 0x40000000 bytes. A total of 0x90000000 bytes makes two full pieces and
            // one of 0x10000000.
            UINT nChunk = nBytes > 0x40000000u ? 0x40000000u : static_cast<UINT>(nBytes);
            if (ar.IsStoring())
                ar.Write(pBytes, nChunk);
            else
                ar.EnsureRead(pBytes, nChunk);
            pBytes += nChunk;
            nBytes -= nChunk;
        }
    }
    else
    {
        (void)ar;
        (void)pElements;
        (void)nCount;
        // nCount is not looked at here, so even an empty CPtrArray throws when it is serialized.
        AfxThrowNotSupportedException();
    }
}
// These three must be declared before anything instantiates SerializeElements for their types.
// Otherwise the general template would be chosen, and CObject* would end in its throwing branch.
template <> void AFXAPI SerializeElements<CStringW>(CArchive& ar, CStringW* pElements, INT_PTR nCount);
template <> void AFXAPI SerializeElements<CStringA>(CArchive& ar, CStringA* pElements, INT_PTR nCount);
template <> void AFXAPI SerializeElements<CObject*>(CArchive& ar, CObject** pElements, INT_PTR nCount);

namespace afx_detail
{
// Fixed-size nodes carved from blocks of nBlockSize nodes; freed blocks are kept
// until FreeAll.
class CNodePool
{
public:
    CNodePool(size_t nNodeSize, INT_PTR nBlockSize);
    ~CNodePool() { FreeAll(); }
    // Not copyable, since two pools would both give back the same blocks. This also keeps CList
    // and CMap, which hold a pool by value, from being copied.
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;

    // Hands out raw memory for one node. The caller constructs the object in it with placement
    // new, and runs the destructor itself before calling Free.
    void* Alloc();
    void Free(void* pNode);
    // Knows nothing of the objects inside the nodes and runs no destructors. The owner must
    // destroy what still lives there first, as the RemoveAll methods of CList and CMap do.
    void FreeAll();

private:
    struct FreeNode { FreeNode* pNext; };
    size_t m_nNodeSize;
    size_t m_nBlockSize;
    std::vector<void*> m_blocks;
    FreeNode* m_pFreeList;
};
}  // namespace afx_detail

// ---- CArray ---------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    ~CArray() override { Release(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    // -1 for an empty array, so a loop up to and including this bound does not run.
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    // nGrowBy >= 0 sets the least number of elements added when the array grows.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra();
    // Gives the memory back too, because SetSize(0) releases it. The -1 leaves the growth step as
    // it was set.
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    // The reference lasts until the array next reallocates: growing and FreeExtra may both move
    // the elements to new memory.
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& operator[](INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    // Null while the array has no storage, as after construction or RemoveAll. The pointer goes
    // stale when the array reallocates.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement)
    {
        INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    // Appends a copy of src (not this array itself); answers the index of its first element.
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);
    // Inserting past the end grows the array (default elements in between).
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    void Serialize(CArchive& ar) override;

private:
    // Returns the index it was given, so that the accessors can check and subscript in one
    // expression.
    INT_PTR CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
        return nIndex;
    }
    void Reallocate(INT_PTR nNewMax);
    void Release();

    // Elements 0 to m_nSize - 1 are constructed; the slots from there to m_nMaxSize are raw
    // memory. Code that changes m_nSize has to construct or destroy the elements in between.
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    // Must be exactly the count that was allocated, because Release passes it to deallocate.
    INT_PTR m_nMaxSize = 0;
    // Zero or less means that SetSize works out the growth step itself.
    INT_PTR m_nGrowBy = -1;
};

// Destroys the elements and frees the memory, leaving an empty array that can be used again.
// m_nGrowBy is kept.
template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Release()
{
    if (m_pData != nullptr)
    {
        std::destroy(m_pData, m_pData + m_nSize);
        std::allocator<TYPE>().deallocate(m_pData, static_cast<size_t>(m_nMaxSize));
    }
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax)
{
    // The first test also catches a negative nNewMax, as m_nSize is never below zero. The second
    // keeps nNewMax * sizeof(TYPE) from overflowing.
    if (nNewMax < m_nSize || static_cast<size_t>(nNewMax) > static_cast<size_t>(-1) / sizeof(TYPE))
        AfxThrowMemoryException();
    TYPE* pNewData = nullptr;
    if (nNewMax > 0)
    {
        try
        {
            pNewData = std::allocator<TYPE>().allocate(static_cast<size_t>(nNewMax));
        }
        catch (const std::bad_alloc&)
        {
            AfxThrowMemoryException();
        }
        // The new slots are raw memory, so elements are move-constructed there rather than
        // assigned. The moved-from originals still need destroying, which Release does below.
        std::uninitialized_move(m_pData, m_pData + m_nSize, pNewData);
    }
    // Release sets m_nSize to 0, so the size is saved first and put back afterwards.
    INT_PTR nSize = m_nSize;
    Release();
    m_pData = pNewData;
    m_nSize = nSize;
    m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    // Size 0 frees the storage, whereas shrinking to any other size keeps the capacity.
    if (nNewSize == 0)
    {
        Release();
        return;
    }
    if (nNewSize > m_nMaxSize)
    {
        // Without a step set by the caller, an eighth of the size is used, held between 4 and
        // 1024.
        INT_PTR nGrow = m_nGrowBy;
        if (nGrow <= 0)
            nGrow = m_nSize / 8 < 4 ? 4 : (m_nSize / 8 > 1024 ? 1024 : m_nSize / 8);
        // At least half as large again, so that adding one by one stays linear.
        INT_PTR nNewMax = m_nMaxSize + (nGrow > m_nMaxSize / 2 ? nGrow : m_nMaxSize / 2);
        // The first allocation is exact unless a growth step was set. Adding one by one with the
        // default step gives capacities 1, 5, 9, 13, 19, 28: from 13 on, half the capacity (6,
        // then 9) outweighs the minimum of 4.
        if (m_pData == nullptr)
            nNewMax = m_nGrowBy > 0 ? m_nGrowBy : 0;
        if (nNewMax < nNewSize)
            nNewMax = nNewSize;
        Reallocate(nNewMax);
    }
    // New elements are value-initialised, so numbers become 0 and pointers null. When the size is
    // unchanged, the destroy range in the other branch is empty.
    if (nNewSize > m_nSize)
        std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nNewSize);
    else
        std::destroy(m_pData + nNewSize, m_pData + m_nSize);
    m_nSize = nNewSize;
}

// Moves the elements into a block of exactly their number. With no elements left, the storage is
// freed altogether.
template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize != m_nMaxSize)
        Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (nIndex < m_nSize)
    {
        m_pData[nIndex] = newElement;
        return;
    }
    TYPE value(newElement);  // newElement may live in this array
    // Any gap is filled with default elements: with 3 elements, setting index 5 gives size 6, and
    // elements 3 and 4 are defaults. The copy above is needed because this call may free the
    // memory newElement refers to.
    SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(value);
}

template <class TYPE, class ARG_TYPE> INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    // With src being this array, SetSize would already have changed src.m_nSize when the copy
    // below reads it, and the copy would run past the end.
    if (&src == this)
        AfxThrowInvalidArgException();
    INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + src.m_nSize);
    std::copy(src.m_pData, src.m_pData + src.m_nSize, m_pData + nOldSize);
    return nOldSize;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (&src == this)
        return;
    // Existing elements are assigned over, not rebuilt. An empty src releases this array's
    // storage, and the growth step of src is not taken over.
    SetSize(src.m_nSize);
    std::copy(src.m_pData, src.m_pData + src.m_nSize, m_pData);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    TYPE value(newElement);  // newElement may live in this array
    INT_PTR nOldSize = m_nSize;
    // Past the end, the gap is filled with defaults: with 3 elements, inserting 2 at index 5 gives
    // size 7, elements 3 and 4 being defaults and 5 and 6 the new value.
    if (nIndex >= nOldSize)
        SetSize(nIndex + nCount, -1);
    else
    {
        SetSize(nOldSize + nCount, -1);
        // Works from the back because the ranges can overlap. With 5 elements, inserting 2 at
        // index 1 moves elements 1 to 4 up to 3 to 6; a forward move would overwrite elements
        // before they were moved.
        std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
    }
    std::fill(m_pData + nIndex, m_pData + nIndex + nCount, value);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    if (pNewArray == nullptr || nStartIndex < 0)
        AfxThrowInvalidArgException();
    // An empty source changes nothing, even when nStartIndex lies past the end; no gap is made
    // then.
    if (pNewArray->m_nSize == 0)
        return;
    // The source is copied first since it may be this very array, whose elements move during the
    // insertion.
    std::vector<TYPE> elements(pNewArray->m_pData, pNewArray->m_pData + pNewArray->m_nSize);
    // Only opens the room: elements[0] fills all the new slots, and the copy below puts the proper
    // values over it.
    InsertAt(nStartIndex, elements[0], static_cast<INT_PTR>(elements.size()));
    std::copy(elements.begin(), elements.end(), m_pData + nStartIndex);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    // Comparing nCount with m_nSize - nIndex avoids the overflow that nIndex + nCount could have.
    // An index equal to the size is accepted only with a count of 0.
    if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex)
        AfxThrowInvalidArgException();
    // With 6 elements, removing 2 at index 1 moves elements 3 to 5 down to 1 to 3, then destroys
    // the last two slots. The capacity stays, even when no element is left.
    std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
    std::destroy(m_pData + m_nSize - nCount, m_pData + m_nSize);
    m_nSize -= nCount;
}

// Count (compact form), then the elements.
template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    // Loading sets the size first, so that SerializeElements can fill constructed elements in one
    // call. The former contents are replaced, not added to.
    if (ar.IsStoring())
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
    else
        SetSize(static_cast<INT_PTR>(ar.ReadCount()), -1);
    SerializeElements<TYPE>(ar, m_pData, m_nSize);
}

// ---- CList ----------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
protected:
    // The order of the fields matters: NewNode fills them by position, next before previous.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) : m_pool(sizeof(CNode), nBlockSize) {}
    // Elements must be destroyed here, before the pool member goes, because the pool frees only
    // memory.
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Head and tail of an empty list raise CInvalidArgException.
    TYPE& GetHead() { return Existing(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Existing(m_pNodeHead)->data; }
    TYPE& GetTail() { return Existing(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Existing(m_pNodeTail)->data; }
    TYPE RemoveHead();
    TYPE RemoveTail();

    // On an empty list the head is null, which becomes a NULL position, and InsertBefore takes
    // that as "insert at the head".
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(ToPosition(m_pNodeHead), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(ToPosition(m_pNodeTail), newElement); }
    void AddHead(const CList* pNewList);
    void AddTail(const CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    // Answers the element at rPosition and moves rPosition on (NULL after the last).
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = FromPosition(rPosition);
        // The position moves on before the element is returned, so a caller who kept the old
        // position may remove that node and carry on iterating.
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    // Mirrors GetNext: rPosition becomes NULL once the first element has been returned.
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }
    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { FromPosition(position)->data = newElement; }
    void RemoveAt(POSITION position);

    // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // NULL when not found; startAfter NULL searches from the head.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const;
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

private:
    // A position is simply the node's address. It stays valid while other nodes come and go, and
    // ends when its own node is removed.
    static POSITION ToPosition(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    // Catches only NULL and the map start marker. The caller must see to it that any other
    // position belongs to a node still in this list.
    static CNode* FromPosition(POSITION position)
    {
        if (position == NULL || position == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(position);
    }
    static CNode* Existing(CNode* pNode)
    {
        if (pNode == nullptr)
            AfxThrowInvalidArgException();
        return pNode;
    }
    // Sets the links of the new node only; the caller must then make the neighbours, or head and
    // tail, point to it.
    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value);
    void FreeNode(CNode* pNode);

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    afx_detail::CNodePool m_pool;
};

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value)
{
    void* pMemory = m_pool.Alloc();
    CNode* pNode;
    try
    {
        // Copying the value may throw. The node memory then returns to the pool, and neither the
        // count nor the links have changed.
        pNode = ::new (pMemory) CNode{pNext, pPrev, TYPE(value)};
    }
    catch (...)
    {
        m_pool.Free(pMemory);
        throw;
    }
    ++m_nCount;
    return pNode;
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::FreeNode(CNode* pNode)
{
    pNode->~CNode();
    m_pool.Free(pNode);
    // The node must already be unlinked when FreeNode is called. For the last one, head is then
    // null, so RemoveAll destroys nothing twice and just frees the blocks.
    if (--m_nCount == 0)
        RemoveAll();  // gives the blocks back
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    for (CNode* pNode = m_pNodeHead; pNode != nullptr;)
    {
        // Read before the destructor runs, since the node's fields are gone afterwards.
        CNode* pNext = pNode->pNext;
        pNode->~CNode();
        pNode = pNext;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
    m_pool.FreeAll();
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    if (position == NULL)
    {
        // The node is built before any link changes, so a failure here leaves the list as it was.
        // An empty list gets the new node as both head and tail.
        CNode* pNode = NewNode(nullptr, m_pNodeHead, newElement);
        if (m_pNodeHead != nullptr)
            m_pNodeHead->pPrev = pNode;
        else
            m_pNodeTail = pNode;
        m_pNodeHead = pNode;
        return ToPosition(pNode);
    }
    CNode* pOld = FromPosition(position);
    // The new node goes between pOld->pPrev and pOld. pOld->pPrev is overwritten last, because the
    // lines between still need the old neighbour.
    CNode* pNode = NewNode(pOld->pPrev, pOld, newElement);
    if (pOld->pPrev != nullptr)
        pOld->pPrev->pNext = pNode;
    else
        m_pNodeHead = pNode;
    pOld->pPrev = pNode;
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    // The mirror image of InsertBefore: a NULL position appends after the tail, which is how
    // AddTail works on an empty list too.
    if (position == NULL)
    {
        CNode* pNode = NewNode(m_pNodeTail, nullptr, newElement);
        if (m_pNodeTail != nullptr)
            m_pNodeTail->pNext = pNode;
        else
            m_pNodeHead = pNode;
        m_pNodeTail = pNode;
        return ToPosition(pNode);
    }
    CNode* pOld = FromPosition(position);
    CNode* pNode = NewNode(pOld, pOld->pNext, newElement);
    if (pOld->pNext != nullptr)
        pOld->pNext->pPrev = pNode;
    else
        m_pNodeTail = pNode;
    pOld->pNext = pNode;
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* pNode = FromPosition(position);
    // Each side is closed separately, with head or tail taking the place of a missing neighbour.
    // Removing the only node therefore sets both to null before FreeNode runs.
    if (pNode->pPrev != nullptr)
        pNode->pPrev->pNext = pNode->pNext;
    else
        m_pNodeHead = pNode->pNext;
    if (pNode->pNext != nullptr)
        pNode->pNext->pPrev = pNode->pPrev;
    else
        m_pNodeTail = pNode->pPrev;
    FreeNode(pNode);
}

template <class TYPE, class ARG_TYPE> TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pNode = Existing(m_pNodeHead);
    // The value is moved out first, because RemoveAt destroys the node and may free its block.
    TYPE value(std::move(pNode->data));
    RemoveAt(ToPosition(pNode));
    return value;
}

template <class TYPE, class ARG_TYPE> TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pNode = Existing(m_pNodeTail);
    TYPE value(std::move(pNode->data));
    RemoveAt(ToPosition(pNode));
    return value;
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::AddHead(const CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    // A copy of the elements is taken first, so that the list may be added to itself.
    std::vector<TYPE> elements;
    for (CNode* pNode = pNewList->m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
        elements.push_back(pNode->data);
    // Goes backwards because each AddHead lands in front of the one before: adding [1, 2] to [3,
    // 4] inserts 2, then 1, and gives [1, 2, 3, 4].
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        AddHead(*it);
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::AddTail(const CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    // Without this copy, adding a list to itself would never end, as the walk would keep reaching
    // the nodes just appended.
    std::vector<TYPE> elements;
    for (CNode* pNode = pNewList->m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
        elements.push_back(pNode->data);
    for (const TYPE& element : elements)
        AddTail(element);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // The search starts behind startAfter, so passing the last hit finds the next match. A hit on
    // the tail leaves nothing to search and gives NULL.
    CNode* pNode = startAfter == NULL ? m_pNodeHead : FromPosition(startAfter)->pNext;
    for (; pNode != nullptr; pNode = pNode->pNext)
        if (CompareElements(&pNode->data, &searchValue))
            return ToPosition(pNode);
    return NULL;
}

template <class TYPE, class ARG_TYPE> POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    // An index out of range gives NULL here instead of an exception. A valid one is reached by
    // stepping from the head, so the cost grows with the index.
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    CNode* pNode = m_pNodeHead;
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return ToPosition(pNode);
}

// Count (compact form), then the elements from head to tail.
template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        // Nodes are not adjacent in memory, so elements are stored one at a time.
        for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
            SerializeElements<TYPE>(ar, &pNode->data, 1);
        return;
    }
    // Loaded elements are appended to what the list already holds; call RemoveAll first to replace
    // it.
    for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; --nCount)
    {
        TYPE newData[1] = {};
        SerializeElements<TYPE>(ar, newData, 1);
        AddTail(newData[0]);
    }
}

// ---- CMap -----------------------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    class CPair
    {
    public:
        // Constant because the entry sits in the bucket chosen by its key's hash; a changed key
        // could no longer be found there.
        const KEY key;
        VALUE value;

    protected:
        // value() value-initialises, so a fresh entry holds 0, null or an empty object until it is
        // assigned.
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    class CAssoc : public CPair
    {
    public:
        CAssoc(ARG_KEY keyval, UINT nHash) : CPair(keyval), pNext(nullptr), nHashValue(nHash) {}
        CAssoc* pNext;
        UINT nHashValue;  // full hash; the bucket is nHashValue % table size
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) : m_pool(sizeof(CAssoc), nBlockSize) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // rValue is left untouched when the key is missing, so check the result before using it.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nBucket, nHash;
        CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const
    {
        UINT nBucket, nHash;
        return GetAssocAt(key, nBucket, nHash);
    }
    // Gives the entry itself, whose value may be changed in place. The pointer lasts until the
    // entry is removed; InitHashTable only relinks entries and does not move them.
    CPair* PLookup(ARG_KEY key)
    {
        UINT nBucket, nHash;
        return GetAssocAt(key, nBucket, nHash);
    }
    // Adds the key (with a default value) when it is missing.
    VALUE& operator[](ARG_KEY key);
    // Goes through operator[], so an existing key keeps its entry and only the value is replaced.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Gives the marker rather than the first entry; GetNextAssoc does the search for it.
    POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets (best a prime a little above the expected count);
    // entries already in the map are rehashed.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

    void Serialize(CArchive& ar) override;

private:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nBucket, UINT& nHash) const;
    void FreeAssoc(CAssoc* pAssoc);
    void AllocTable(UINT nHashSize);

    // Null until the first insertion or InitHashTable, and again once the map is emptied.
    // m_nHashTableSize holds the size to use even while there is no table.
    std::unique_ptr<CAssoc*[]> m_pHashTable;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    afx_detail::CNodePool m_pool;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(ARG_KEY key, UINT& nBucket, UINT& nHash) const
{
    // Hash and bucket are set before the table is checked, since operator[] uses them for its
    // insertion even when nothing was found.
    nHash = HashKey<ARG_KEY>(key);
    nBucket = nHash % m_nHashTableSize;
    if (!m_pHashTable)
        return nullptr;
    for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
        if (pAssoc->nHashValue == nHash && CompareElements(&pAssoc->key, &key))
            return pAssoc;
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::AllocTable(UINT nHashSize)
{
    // The trailing () sets each bucket to null, which the chain walks rely on as their end mark.
    CAssoc** pTable = new (std::nothrow) CAssoc*[nHashSize]();
    if (pTable == nullptr)
        AfxThrowMemoryException();
    m_pHashTable.reset(pTable);
    m_nHashTableSize = nHashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nBucket, nHash;
    CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
    if (pAssoc != nullptr)
        return pAssoc->value;
    // The table gets the recorded size, so the bucket that GetAssocAt worked out above still
    // holds.
    if (!m_pHashTable)
        AllocTable(m_nHashTableSize);
    void* pMemory = m_pool.Alloc();
    try
    {
        pAssoc = ::new (pMemory) CAssoc(key, nHash);
    }
    catch (...)
    {
        m_pool.Free(pMemory);
        throw;
    }
    ++m_nCount;
    // Linked in only after construction succeeded, at the front of its chain.
    pAssoc->pNext = m_pHashTable[nBucket];
    m_pHashTable[nBucket] = pAssoc;
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FreeAssoc(CAssoc* pAssoc)
{
    pAssoc->~CAssoc();
    m_pool.Free(pAssoc);
    // The entry must be out of its chain by now, otherwise RemoveAll would destroy it a second
    // time. The table is gone after this, so callers must not touch it.
    if (--m_nCount == 0)
        RemoveAll();  // gives the blocks and the table back
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (!m_pHashTable)
        return FALSE;
    UINT nHash = HashKey<ARG_KEY>(key);
    // Points at the link that leads to the current entry, first the bucket head and then the pNext
    // of the entry before. Unlinking is thus one assignment, wherever the entry stands in the
    // chain.
    CAssoc** ppPrev = &m_pHashTable[nHash % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext)
    {
        if (pAssoc->nHashValue == nHash && CompareElements(&pAssoc->key, &key))
        {
            *ppPrev = pAssoc->pNext;
            // May free the whole table, and with it the place ppPrev points to, so the method
            // returns at once.
            FreeAssoc(pAssoc);
            return TRUE;
        }
        ppPrev = &pAssoc->pNext;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable)
    {
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket)
            for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr;)
            {
                CAssoc* pNext = pAssoc->pNext;
                pAssoc->~CAssoc();
                pAssoc = pNext;
            }
    }
    // The entries above are destroyed first, as neither the table nor the pool would do it.
    // m_nHashTableSize stays, so the next insertion makes a table of the same size.
    m_pHashTable.reset();
    m_nCount = 0;
    m_pool.FreeAll();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    if (nHashSize == 0)
        AfxThrowInvalidArgException();
    // For an empty map, bAllocNow FALSE just records the size and leaves the table to the first
    // insertion. With entries present the flag has no effect, as a table is needed at once.
    if (m_nCount == 0)
    {
        m_pHashTable.reset();
        m_nHashTableSize = nHashSize;
        if (bAllocNow)
            AllocTable(nHashSize);
        return;
    }
    std::unique_ptr<CAssoc*[]> pOld = std::move(m_pHashTable);
    UINT nOldSize = m_nHashTableSize;
    AllocTable(nHashSize);
    for (UINT nBucket = 0; nBucket < nOldSize; ++nBucket)
        for (CAssoc* pAssoc = pOld[nBucket]; pAssoc != nullptr;)
        {
            CAssoc* pNext = pAssoc->pNext;
            // Uses the stored hash, so no key is hashed again: hash 20 moves from bucket 3 of 17
            // to bucket 20 of 31. Putting each entry in front reverses those of one old chain that
            // land together again, so do not resize during an iteration.
            CAssoc*& rHead = m_pHashTable[pAssoc->nHashValue % nHashSize];
            pAssoc->pNext = rHead;
            rHead = pAssoc;
            pAssoc = pNext;
        }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey,
                                                        VALUE& rValue) const
{
    // The end position NULL is refused, so loops must test the position before each call.
    if (rNextPosition == NULL || !m_pHashTable)
        AfxThrowInvalidArgException();
    CAssoc* pAssocRet = reinterpret_cast<CAssoc*>(rNextPosition);
    if (rNextPosition == BEFORE_START_POSITION)
    {
        pAssocRet = nullptr;
        // Finds the first bucket in use, whose head is the first entry.
        for (UINT nBucket = 0; nBucket < m_nHashTableSize && pAssocRet == nullptr; ++nBucket)
            pAssocRet = m_pHashTable[nBucket];
        if (pAssocRet == nullptr)
            AfxThrowInvalidArgException();
    }
    // The following entry is the next in the chain, or else the head of the next bucket in use.
    // After the last entry of bucket 3 of 17, buckets 4 to 16 are searched; if all are empty, the
    // position becomes NULL.
    CAssoc* pAssocNext = pAssocRet->pNext;
    for (UINT nBucket = pAssocRet->nHashValue % m_nHashTableSize + 1;
         pAssocNext == nullptr && nBucket < m_nHashTableSize; ++nBucket)
        pAssocNext = m_pHashTable[nBucket];
    // The position already names the following entry, so the entry just returned may be removed
    // during the loop, but the following one may not.
    rNextPosition = reinterpret_cast<POSITION>(pAssocNext);
    rKey = pAssocRet->key;
    rValue = pAssocRet->value;
}

// Count (compact form), then key and value of each entry in iteration order.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        // An empty map may have no table at all, so the loop below must not be reached.
        if (m_nCount == 0)
            return;
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket)
            for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
            {
                // SerializeElements takes a non-const pointer because it serves loading as well;
                // the cast is used only while storing.
                SerializeElements<KEY>(ar, const_cast<KEY*>(&pAssoc->key), 1);
                SerializeElements<VALUE>(ar, &pAssoc->value, 1);
            }
        return;
    }
    for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; --nCount)
    {
        KEY newKey[1] = {};
        VALUE newValue[1] = {};
        SerializeElements<KEY>(ar, newKey, 1);
        SerializeElements<VALUE>(ar, newValue, 1);
        // Entries are added to those already there, and a key already present gets the loaded
        // value. As each new entry goes to the front, entries sharing a bucket end up in the
        // reverse of their stored order when both tables have the same size.
        SetAt(newKey[0], newValue[0]);
    }
}

// ---- Typed collections -------------------------------------------------------------------
// Serializable ones store the count, then their elements (objects through WriteObject,
// strings in the archive string form, numbers as their bytes).

class CObArray : public CArray<CObject*, CObject*>
{
    // Holds bare pointers: removing an element or destroying the array does not delete the object.
    // The same holds for the other CObject* collections below.
    DECLARE_SERIAL(CObArray)
};

class CPtrArray : public CArray<void*, void*>
{
    // Only run-time type information, no creation from an archive: SerializeElements refuses void*
    // elements. The other void* collections below are declared the same way.
    DECLARE_DYNAMIC(CPtrArray)
};

class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)
};

class CWordArray : public CArray<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)
};

class CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
};

class CUIntArray : public CArray<UINT, UINT>
{
    DECLARE_DYNAMIC(CUIntArray)
};

class CStringArray : public CArray<CString, const CString&>
{
    DECLARE_SERIAL(CStringArray)
};

class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CStringList : public CList<CString, const CString&>
{
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD>
{
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    // Keys hash by value shifted right by 4, so up to 16 consecutive numbers share a chain; a
    // larger table does not separate them.
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// Keys are stored as CString copies but passed as LPCTSTR, so a lookup hashes the caller's text
// directly, and the caller's buffer need not outlive the call.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// Values are passed as LPCTSTR as well and kept as CString copies, so the map owns both texts.
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXCOLL_H
