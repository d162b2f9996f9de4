// The registry of ids for menus that tear off into toolbars. A torn-off sub-menu needs a
// bar id of its own that survives the trip through an HMENU, where only the item text can
// carry it: the id is written into the text between two U+0001 marks.
#ifndef VORNA_TOOLKIT_QVTPTEAROFFREGISTRY_H
#define VORNA_TOOLKIT_QVTPTEAROFFREGISTRY_H

#include <afx.h>
#include <afxwin.h>
#include <afxcoll.h>

class CQVTPTearOffRegistry : public CObject
{
public:
    // The constructor registers the registry process-wide, the destructor clears that.
    // The ids from uiFirstId to uiLastId (inclusive) are handed out; none when empty.
    CQVTPTearOffRegistry(UINT uiFirstId = 0, UINT uiLastId = 0);
    ~CQVTPTearOffRegistry() override;

    // The text becomes U+0001, the id in decimal, U+0001, the text.
    static void BuildMarkedText(UINT uiId, CString& strText);
    // The id of a marked text (0 when unmarked or when the closing mark is missing); a
    // marked text loses everything up to its last mark.
    static UINT ParseMarkedText(CString& strText);

    // The first free id of the range, now in use; 0 when all are taken.
    UINT GetFreeId();
    // Counts an id of the range in (bUsed) or out (never below 0); others are ignored.
    void SetUsed(UINT uiId, BOOL bUsed);
    // Marks the text of every unmarked tear-off sub-menu (MF_MENUBARBREAK) with a free id,
    // down through the sub-menus; stops when the ids run out.
    void PrepareMenu(HMENU hMenu);
    // Frees the ids that the menu's texts carry (all ids without a menu).
    void ReleaseMenu(HMENU hMenu);

    UINT GetFirstId() const { return m_uiFirstId; }
    UINT GetLastId() const { return m_uiLastId; }
    // The use counter of an id of the range, -1 for others.
    int GetUseCount(UINT uiId) const;

protected:
    BOOL InRange(UINT uiId) const { return m_uiFirstId != 0 && uiId >= m_uiFirstId && uiId <= m_uiLastId; }
    // Answers FALSE when the ids ran out.
    BOOL PrepareMenuItems(HMENU hMenu);

    UINT m_uiFirstId;
    UINT m_uiLastId;
    CArray<int, int> m_UseCount; // one per id of the range; 0 = free
};

// The tear-off registry, or null: nothing in the system creates one.
extern CQVTPTearOffRegistry* g_pQVTPTearOffRegistry;

#endif  // VORNA_TOOLKIT_QVTPTEAROFFREGISTRY_H
