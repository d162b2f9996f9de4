// Run-time classes of the typed collections, the element forms of strings and
// objects, and the node pool behind lists and maps.
#include "afxcoll.h"

#include <cstddef>

// Registers the collection classes with the run-time class system, archives their string and
// object elements one at a time, and supplies the pool that hands out fixed-size nodes. Classes
// declared with IMPLEMENT_SERIAL can be recreated from an archive, while those with
// IMPLEMENT_DYNAMIC carry type information alone. The pool carves nodes out of larger blocks:
// Alloc pops a node from a free list and adds a block when the list is empty, Free pushes the node
// back, and FreeAll returns the blocks to the heap.
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

// ---- Element forms ---------------------------------------------------------------------

template <> void AFXAPI SerializeElements<CStringW>(CArchive& ar, CStringW* pElements, INT_PTR nCount)
{
    // The archive's operators carry the characters. Copying the element's bytes would store a
    // pointer that means nothing when loaded. A count of zero leaves the archive untouched.
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}

template <> void AFXAPI SerializeElements<CStringA>(CArchive& ar, CStringA* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}

template <> void AFXAPI SerializeElements<CObject*>(CArchive& ar, CObject** pElements, INT_PTR nCount)
{
    // Loading overwrites the pointer held in a slot without deleting the object it referred to.
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}

// ---- Node pool ---------------------------------------------------------------------------

namespace afx_detail
{
CNodePool::CNodePool(size_t nNodeSize, INT_PTR nBlockSize)
    : m_nNodeSize(0), m_nBlockSize(nBlockSize > 0 ? static_cast<size_t>(nBlockSize) : 1),
      m_pFreeList(nullptr)
{
    const size_t nAlign = alignof(std::max_align_t);
    // A free node stores its list link in its own memory, so it must be at least as large as that
    // link.
    if (nNodeSize < sizeof(FreeNode))
        nNodeSize = sizeof(FreeNode);
    // Rounds up so that consecutive nodes in a block stay aligned. With an alignment of 8, a
    // 20-byte node takes (20 + 7) / 8 * 8 = 24 bytes.
    m_nNodeSize = (nNodeSize + nAlign - 1) / nAlign * nAlign;
}

// Returns raw memory: no constructor runs, and the first bytes may still hold an old list link.
void* CNodePool::Alloc()
{
    if (m_pFreeList == nullptr)
    {
        // Dividing first shows whether the product below would wrap and yield a block that is too
        // small.
        if (m_nBlockSize > static_cast<size_t>(-1) / m_nNodeSize)
            AfxThrowMemoryException();
        BYTE* pBlock = static_cast<BYTE*>(::operator new(m_nNodeSize * m_nBlockSize, std::nothrow));
        if (pBlock == nullptr)
            AfxThrowMemoryException();
        try
        {
            m_blocks.push_back(pBlock);
        }
        catch (...)
        {
            ::operator delete(pBlock);
            // The block is not yet recorded in m_blocks, so it is released before the failure is
            // passed on as the library's own exception.
            AfxThrowMemoryException();
        }
        // Chain the new nodes so that they are handed out in address order.
        for (size_t i = m_nBlockSize; i-- > 0;)
        {
            FreeNode* pNode = reinterpret_cast<FreeNode*>(pBlock + i * m_nNodeSize);
            // Pushing runs from the last node down. With three nodes of 24 bytes, offsets 48, 24
            // and 0 are pushed, so Alloc pops 0 first.
            pNode->pNext = m_pFreeList;
            m_pFreeList = pNode;
        }
    }
    FreeNode* pNode = m_pFreeList;
    m_pFreeList = pNode->pNext;
    return pNode;
}

// The node goes to the head of the list and is the next one handed out. The caller must have
// destroyed its contents, as the link overwrites them.
void CNodePool::Free(void* pNode)
{
    FreeNode* pFree = static_cast<FreeNode*>(pNode);
    pFree->pNext = m_pFreeList;
    m_pFreeList = pFree;
}

// Invalidates the nodes still in use as well, without running destructors. The list must be
// cleared along with the blocks, since its links point into them; the next Alloc then starts a new
// block.
void CNodePool::FreeAll()
{
    for (void* pBlock : m_blocks)
        ::operator delete(pBlock);
    m_blocks.clear();
    m_pFreeList = nullptr;
}
}  // namespace afx_detail
