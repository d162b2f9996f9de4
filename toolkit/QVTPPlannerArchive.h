// Reading planner objects that the reader will own. Archives reach the planner from other
// processes (clipboard, drag and drop), and an archive may refer back to an object it carried
// before: an owner that took such a reference would share the object with its first owner.
// Every planner class that is read from archives carries a creation stamp, so a reader can tell
// an object made by this read from one made earlier.
#ifndef VORNA_TOOLKIT_QVTPPLANNERARCHIVE_H
#define VORNA_TOOLKIT_QVTPPLANNERARCHIVE_H

#include <afx.h>

class CQVTPArchiveStamp
{
public:
    CQVTPArchiveStamp() : m_nStamp(Next()) {}
    CQVTPArchiveStamp(const CQVTPArchiveStamp&) : m_nStamp(Next()) {}
    CQVTPArchiveStamp& operator=(const CQVTPArchiveStamp&) { return *this; }

    ULONGLONG GetArchiveStamp() const { return m_nStamp; }
    // The stamp the next object of this thread will get.
    static ULONGLONG Next();
    static ULONGLONG Current();

private:
    ULONGLONG m_nStamp;
};

// ReadObject for an object the caller takes over: NULL for the null tag; a reference to an
// object read before raises the archive's badIndex exception.
CObject* QVTPReadOwnedObject(CArchive& ar, const CRuntimeClass* pClassRefRequested);

#endif  // VORNA_TOOLKIT_QVTPPLANNERARCHIVE_H
