#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UString;

// Receives the errors of a database manager, its record sets and its
// statements: keeps the last code and message, writes each error to the log
// with any pass phrase of the SQL hidden, and offers a hook after commits.
class ZUF_BASE_EXPORT UDBEventNotify
{
public:
    UDBEventNotify();
    UDBEventNotify(const UDBEventNotify& other);
    UDBEventNotify& operator=(const UDBEventNotify& other);
    virtual ~UDBEventNotify();

    virtual void ThrowException(int32_t code, const UString& message, const UString& sql);
    // Records and logs the error; `sql` may be null. Throws nothing.
    virtual void ThrowException(int32_t code, const char* message, const char* sql);
    // Called by the manager after each successful commit.
    virtual void NotifyCommitTransaction();

    // The recorded code, cleared by the read.
    int32_t ErrorCode();
    // The recorded message, cleared by the read. The returned text belongs to
    // the calling thread and stays valid until its next ErrorMessage call.
    const char* ErrorMessage();
    // The engine's own words (its message, any pass phrase hidden, without
    // the code or the statement) of the first error recorded since the last
    // ForgetFirstError, empty when none came. Reading the message does not
    // clear them: a caller says why a series of calls failed after the
    // session read, logged and rolled back for itself.
    const char* FirstErrorWords() const { return m_szFirstWords; }
    // The engine's code of that first error (SQLite's extended result
    // code), and the errno its connection's failing call of the system met
    // (its open, read, write or sync; 0 when none did); 0 when none came.
    int32_t FirstErrorCode() const { return m_nFirstCode; }
    int FirstSystemErrno() const { return m_nFirstErrno; }
    void ForgetFirstError()
    {
        m_szFirstWords[0] = '\0';
        m_nFirstCode = 0;
        m_nFirstErrno = 0;
    }
    // The errno that goes with the next error recorded: a manager tells it
    // just before it records one (ThrowException).
    void NoteSystemErrno(int error) { m_nPendingErrno = error; }

protected:
    static const char* ErrorCodeAsString(int32_t code);

private:
    int32_t m_nErrorCode;
    char m_szErrorMsg[256];
    char m_szFirstWords[256];
    int32_t m_nFirstCode = 0;
    int m_nFirstErrno = 0;
    int m_nPendingErrno = 0;
};
