// The class library's exceptions. They are thrown as heap pointers and the catcher
// disposes of them:
//     try { ... } catch (CException* e) { e->Delete(); }
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXEXCEPT_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXEXCEPT_H

#include "afxobj.h"
#include "afxstr.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    // bAutoDelete FALSE for exceptions that live on the stack or in static storage:
    // Delete() then leaves them alone.
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    ~CException() override = default;

    // Frees a heap-allocated exception after it was caught; safe on any exception.
    void Delete();

    // Describes the error; FALSE when there is no text for it.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 PUINT pnHelpContext = NULL) const;
    // Shows the description in a message box; nMessageID's string when there is none.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

class CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)
public:
    explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                         PUINT pnHelpContext = NULL) const override;

protected:
    virtual LPCTSTR DefaultMessage() const = 0;
};

class CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR DefaultMessage() const override;
};

class CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR DefaultMessage() const override;
};

class CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    explicit CInvalidArgException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR DefaultMessage() const override;
};

class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    explicit CResourceException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR DefaultMessage() const override;
};

// Thrown to abandon an operation after the user has been told (nothing more to say).
class CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)
public:
    explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR DefaultMessage() const override;
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum
    {
        none,
        genericException,
        readOnly,   // storing into an archive that loads
        endOfFile,  // reading past the end
        writeOnly,  // loading from an archive that stores
        badIndex,   // bad class or object reference
        badClass,   // unknown class or not of the expected class
        badSchema,  // stored schema differs and the class is not versionable
        bufferFull,
        generic = genericException
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = NULL)
        : m_cause(cause), m_strFileName(lpszArchiveName) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                         PUINT pnHelpContext = NULL) const override;

    int m_cause;
    CString m_strFileName;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
        generic = genericException
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

    // Fills this exception for another cause; used to reuse one passed by the caller.
    void Init(int cause, LONG lOsError, LPCTSTR lpszFileName)
    {
        m_cause = cause;
        m_lOsError = lOsError;
        m_strFileName = lpszFileName;
    }
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                         PUINT pnHelpContext = NULL) const override;

    // Maps a Win32 error code (GetLastError) or a CRT errno to a cause.
    static int PASCAL OsErrorToException(LONG lOsError);
    static int PASCAL ErrnoToException(int nErrno);
    [[noreturn]] static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);
    [[noreturn]] static void PASCAL ThrowErrno(int nErrno, LPCTSTR lpszFileName = NULL);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

// A COM / OLE failure: m_sc is the HRESULT.
class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = S_OK, BOOL bAutoDelete = TRUE)
        : CException(bAutoDelete), m_sc(sc) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                         PUINT pnHelpContext = NULL) const override;
    // The HRESULT a caught exception stands for (E_OUTOFMEMORY, E_UNEXPECTED...).
    static SCODE PASCAL Process(const CException* pAnyException);

    SCODE m_sc;
};

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXEXCEPT_H
