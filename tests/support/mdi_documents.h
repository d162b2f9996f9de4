// The documents behind MDI children in the tests of the MDI client area's saved arrangement:
// a child standing for a named document, and the object such a document hands out with its
// name.
#ifndef VORNA_TESTS_SUPPORT_MDI_DOCUMENTS_H
#define VORNA_TESTS_SUPPORT_MDI_DOCUMENTS_H

#include <afxwin.h>

#include <set>

#include "QVTPFrameWnd.h"

namespace qvtp_test
{
// The object a document hands out with its name.
class DocObject : public CObject
{
    DECLARE_SERIAL(DocObject)
public:
    DocObject() { Live().insert(this); }
    ~DocObject() override { Live().erase(this); }
    // The objects not yet deleted: an object handed on after its deletion is told apart.
    static std::set<const CObject*>& Live();
    // Whether the object is a DocObject not yet deleted.
    static bool IsLive(const CObject* pObj) { return Live().count(pObj) != 0; }
    // The value of a live DocObject, 0 for none.
    static int ValueOf(CObject* pObj);
    void Serialize(CArchive& ar) override;

    int m_nValue = 0;
};

// A child standing for a document of the given name (none: no document).
class DocChild : public CQVTPMDIChildWnd
{
public:
    LPCTSTR GetDocumentName(CObject** ppObj) override;

    CString m_strDoc;
    int m_nObject = 0; // hands out a DocObject with this value when not 0
};
} // namespace qvtp_test

#endif  // VORNA_TESTS_SUPPORT_MDI_DOCUMENTS_H
