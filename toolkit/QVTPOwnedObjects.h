// Reading stored lists of owned objects. The archive hands back the object it already made
// when a stream refers to it again (that is how shared objects are stored), so a damaged or
// forged list could give one object two owners, or make an object one of its own items.
// A list read through here takes each object once.
#ifndef VORNA_TOOLKIT_QVTPOWNEDOBJECTS_H
#define VORNA_TOOLKIT_QVTPOWNEDOBJECTS_H

#include <afx.h>

class CQVTPOwnedObjectReader
{
public:
    // pOwner is the object whose list is read (NULL for a free-standing list): a reference
    // to it, or to any owner still being read in the same archive, is refused.
    explicit CQVTPOwnedObjectReader(CArchive& ar, const CObject* pOwner = NULL);
    ~CQVTPOwnedObjectReader();

    // Reads one object (NULL stays NULL). An object taken before in the same load, or an
    // owner still being read, throws CArchiveException::badIndex: the whole stored value
    // is then as damaged as one with an unknown index.
    CObject* Read(const CRuntimeClass* pClassRequested);

    struct Scope; // the objects taken in one archive's load

private:
    void PopScope();
    CQVTPOwnedObjectReader(const CQVTPOwnedObjectReader&) = delete;
    CQVTPOwnedObjectReader& operator=(const CQVTPOwnedObjectReader&) = delete;

    CArchive& m_ar;
    Scope* m_pScope;
    BOOL m_bOwnsScope;
    const CObject* m_pOwner; // registered as being read by this reader
};

#endif  // VORNA_TOOLKIT_QVTPOWNEDOBJECTS_H
