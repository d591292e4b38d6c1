#include "UDBEventNotify.h"

#include "UStdStrLogItem.h"
#include "UString.h"
#include "USysLog.h"

#include <cstdio>
#include <cstring>
#include <string>

UDBEventNotify::UDBEventNotify() : m_nErrorCode(0), m_szErrorMsg{}
{
}

UDBEventNotify::UDBEventNotify(const UDBEventNotify& other) : m_nErrorCode(other.m_nErrorCode)
{
    std::memcpy(m_szErrorMsg, other.m_szErrorMsg, sizeof(m_szErrorMsg));
}

UDBEventNotify& UDBEventNotify::operator=(const UDBEventNotify& other)
{
    if (this != &other)
    {
        m_nErrorCode = other.m_nErrorCode;
        std::memcpy(m_szErrorMsg, other.m_szErrorMsg, sizeof(m_szErrorMsg));
    }
    return *this;
}

UDBEventNotify::~UDBEventNotify() = default;

void UDBEventNotify::ThrowException(std::int32_t n_error_code, const UString& str_message, const UString& str_sql)
{
    ThrowException(n_error_code, str_message.CStr(), str_sql.CStr());
}

void UDBEventNotify::ThrowException(std::int32_t n_error_code, const char* sz_message, const char* sz_sql)
{
    m_nErrorCode = n_error_code;
    const char* message = sz_message != nullptr ? sz_message : "";
    if (sz_sql != nullptr)
    {
        // The attach and rekey statements carry the pass phrase after "KEY ".
        std::string str_sql = sz_sql;
        if (str_sql.size() > 3)
        {
            const std::size_t pos = str_sql.find("KEY ");
            if (pos != std::string::npos)
                str_sql.replace(pos, std::string::npos, "******");
        }
        std::snprintf(m_szErrorMsg, sizeof(m_szErrorMsg), "%s[%d]: %s, Sql:%s", ErrorCodeAsString(n_error_code),
                      n_error_code, message, str_sql.c_str());
    }
    else
    {
        std::snprintf(m_szErrorMsg, sizeof(m_szErrorMsg), "%s[%d]: %s", ErrorCodeAsString(n_error_code),
                      n_error_code, message);
    }
    USysLog::Instance()->Error(
        "zuvavir.database",
        UStdStrLogItem(std::string("UDBEventNotify::ThrowException, DB Exception: ") + m_szErrorMsg));
}

void UDBEventNotify::NotifyCommitTransaction()
{
}

std::int32_t UDBEventNotify::ErrorCode()
{
    const std::int32_t n_code = m_nErrorCode;
    m_nErrorCode = 0;
    return n_code;
}

const char* UDBEventNotify::ErrorMessage()
{
    // One text per thread: readers on two threads cannot tear each other's
    // message apart.
    thread_local char s_szMessage[sERRORMSGLEN];
    std::memcpy(s_szMessage, m_szErrorMsg, sizeof(s_szMessage));
    m_szErrorMsg[0] = '\0';
    return s_szMessage;
}

const char* UDBEventNotify::ErrorCodeAsString(std::int32_t n_error_code)
{
    static const char* const kNames[] = {
        "DB_OK",       "DB_ERROR",    "DB_INTERNAL", "DB_PERM",     "DB_ABORT",    "DB_BUSY",
        "DB_LOCKED",   "DB_NOMEM",    "DB_READONLY", "DB_INTERRUPT", "DB_IOERR",   "DB_CORRUPT",
        "DB_NOTFOUND", "DB_FULL",     "DB_CANTOPEN", "DB_PROTOCOL", "DB_EMPTY",    "DB_SCHEMA",
        "DB_TOOBIG",   "DB_CONSTRAINT", "DB_MISMATCH", "DB_MISUSE", "DB_NOLFS",    "DB_AUTH",
        "DB_FORMAT",   "DB_RANGE",    "DB_NOTADB",
    };
    if (n_error_code >= 0 && n_error_code < static_cast<std::int32_t>(sizeof(kNames) / sizeof(kNames[0])))
        return kNames[n_error_code];
    switch (n_error_code)
    {
    case 100:
        return "DB_ROW";
    case 101:
        return "DB_DONE";
    case 1024:
        return "DB_ERROR";
    default:
        return "UNKNOWN_ERROR";
    }
}
