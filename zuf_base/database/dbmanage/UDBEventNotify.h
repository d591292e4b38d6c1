#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UString;

// Receives the SQLite errors of a database manager, its record sets and its
// statements. It keeps the last error code and message for one reader (each
// is cleared when read) and writes every error to the log under
// "zuvavir.database". A pass phrase in the SQL text (after "KEY ") never
// reaches the message or the log. The service library derives its own
// notifier from this class.
class ZUF_BASE_EXPORT UDBEventNotify
{
public:
    static constexpr int sERRORMSGLEN = 256;

    UDBEventNotify();
    UDBEventNotify(const UDBEventNotify& other);
    UDBEventNotify& operator=(const UDBEventNotify& other);
    virtual ~UDBEventNotify();

    // Forwards to the text form.
    virtual void ThrowException(std::int32_t n_error_code, const UString& str_message, const UString& str_sql);
    // Records and logs the error; throws nothing. sz_sql may be null.
    virtual void ThrowException(std::int32_t n_error_code, const char* sz_message, const char* sz_sql);
    // Called by the manager after each successful commit; nothing here.
    virtual void NotifyCommitTransaction();

    // The recorded code, which the read clears.
    std::int32_t ErrorCode();
    // The recorded message, which the read clears. The text is valid until
    // the next ErrorMessage call on this thread.
    const char* ErrorMessage();

protected:
    // The name of an SQLite result code ("DB_CONSTRAINT" ...), or
    // "UNKNOWN_ERROR".
    static const char* ErrorCodeAsString(std::int32_t n_error_code);

private:
    std::int32_t m_nErrorCode;
    char m_szErrorMsg[sERRORMSGLEN];
};
