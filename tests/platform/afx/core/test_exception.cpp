// The exception classes: thrown as pointers, caught as CException*, disposed with Delete().
#include "afx_test_print.h"

#include <gtest/gtest.h>
#include <functional>

namespace
{
struct ThrowCase
{
    const char* name;
    std::function<void()> raise;
    // The exact class expected, not merely a base of it.
    CRuntimeClass* expected;
};

// Runs raise() and returns what the catch-all of the class library's style received.
CException* Catch(const std::function<void()>& raise)
{
    try
    {
        raise();
    }
    catch (CException* e)
    {
        // The thrown value is a pointer, so the object outlives this handler. The caller has to
        // dispose of it with Delete().
        return e;
    }
    // NULL means that nothing was thrown. An exception of another type is not caught here and
    // passes on.
    return NULL;
}

CString MessageOf(const CException* e)
{
    // Filled in advance so that a call that writes nothing cannot look like a message containing
    // the expected file name.
    wchar_t text[256] = L"untouched";
    EXPECT_TRUE(e->GetErrorMessage(text, _countof(text)));
    return text;
}
}

TEST(Exceptions, EveryThrowHelperRaisesItsClass)
{
    // The last row raises from inside a string method: an empty string has no character 0.
    const ThrowCase cases[] = {
        {"memory", [] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {"not supported", [] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {"invalid arg", [] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {"resource", [] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {"user", [] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {"archive", [] { AfxThrowArchiveException(CArchiveException::badClass); }, RUNTIME_CLASS(CArchiveException)},
        {"file", [] { AfxThrowFileException(CFileException::diskFull); }, RUNTIME_CLASS(CFileException)},
        {"ole", [] { AfxThrowOleException(E_NOINTERFACE); }, RUNTIME_CLASS(COleException)},
        {"string index", [] { CString().GetAt(0); }, RUNTIME_CLASS(CInvalidArgException)},
    };
    for (const ThrowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CException* e = Catch(c.raise);
        // Leaves the test at once on NULL, before the calls below use the pointer.
        ASSERT_NE(nullptr, e);
        // Class records are compared by address, which demands the exact class; IsKindOf then
        // confirms the base that handlers catch.
        EXPECT_EQ(c.expected, e->GetRuntimeClass());
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        e->Delete();
    }
}

TEST(Exceptions, CarryCauseErrorAndFileName)
{
    CException* e = Catch([] { AfxThrowArchiveException(CArchiveException::endOfFile, L"setup.dat"); });
    // Gives NULL for an object of another class, so the check below also verifies the type.
    auto* pArchive = DYNAMIC_DOWNCAST(CArchiveException, e);
    ASSERT_NE(nullptr, pArchive);
    EXPECT_EQ(CArchiveException::endOfFile, pArchive->m_cause);
    EXPECT_EQ(CString(L"setup.dat"), pArchive->m_strFileName);
    // Find returns -1 for no match, so the message has to name the file.
    EXPECT_NE(-1, MessageOf(e).Find(L"setup.dat"));
    e->Delete();

    // Starts from a system error code. The exception keeps that code in m_lOsError beside the
    // cause derived from it.
    e = Catch([] { CFileException::ThrowOsError(ERROR_FILE_NOT_FOUND, L"d:\\data\\gauge.log"); });
    auto* pFile = DYNAMIC_DOWNCAST(CFileException, e);
    ASSERT_NE(nullptr, pFile);
    EXPECT_EQ(CFileException::fileNotFound, pFile->m_cause);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, pFile->m_lOsError);
    EXPECT_NE(-1, MessageOf(e).Find(L"gauge.log"));
    e->Delete();

    e = Catch([] { AfxThrowOleException(E_OUTOFMEMORY); });
    // The OLE exception keeps the code it was thrown with, unchanged.
    EXPECT_EQ(E_OUTOFMEMORY, static_cast<COleException*>(e)->m_sc);
    EXPECT_FALSE(MessageOf(e).IsEmpty());
    e->Delete();
}

TEST(Exceptions, OsErrorsAndErrnoMapToCauses)
{
    // The last row shows the fallback: a code without a cause of its own becomes genericException.
    const struct { LONG os; int cause; } osCases[] = {
        {NO_ERROR, CFileException::none},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_INVALID_FUNCTION, CFileException::genericException},
    };
    for (const auto& c : osCases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.os)) << c.os;
    EXPECT_EQ(CFileException::fileNotFound, CFileException::ErrnoToException(ENOENT));
    EXPECT_EQ(CFileException::diskFull, CFileException::ErrnoToException(ENOSPC));
}

TEST(Exceptions, DeleteLeavesNonAutoDeleteExceptionsAlone)
{
    // A stack exception (bAutoDelete FALSE) survives Delete().
    CFileException onStack(CFileException::badSeek);
    // Must be cleared before Delete(), which would otherwise try to free an object on the stack.
    onStack.m_bAutoDelete = FALSE;
    onStack.Delete();
    // Reading the member afterwards shows that the object still holds its cause.
    EXPECT_EQ(CFileException::badSeek, onStack.m_cause);

    // The out-of-memory exception is a static one: deleting it twice is harmless.
    CException* first = Catch([] { AfxThrowMemoryException(); });
    CException* second = Catch([] { AfxThrowMemoryException(); });
    // Both throws deliver the same object, so raising it needs no fresh memory at a time when
    // there is none.
    EXPECT_EQ(first, second);
    first->Delete();
    second->Delete();
}

TEST(Exceptions, OleProcessTranslatesAnyException)
{
    // FALSE turns automatic deletion off, because these objects live on the stack.
    CMemoryException memory(FALSE);
    CNotSupportedException notSupported(FALSE);
    COleException ole(DISP_E_TYPEMISMATCH, FALSE);
    CUserException user(FALSE);
    EXPECT_EQ(E_OUTOFMEMORY, COleException::Process(&memory));
    EXPECT_EQ(E_NOTIMPL, COleException::Process(&notSupported));
    // An OLE exception passes its own code through, while the two above are translated by class.
    EXPECT_EQ(DISP_E_TYPEMISMATCH, COleException::Process(&ole));
    // A class without a matching code ends up as E_UNEXPECTED.
    EXPECT_EQ(E_UNEXPECTED, COleException::Process(&user));
}
