#include "UDBEventNotify.h"

#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"

#include <cstdio>
#include <cstring>
#include <string>

UDBEventNotify::UDBEventNotify() : m_nErrorCode(0), m_szErrorMsg{} {}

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

void UDBEventNotify::ThrowException(int32_t code, const UString& message, const UString& sql)
{
    ThrowException(code, message.CStr(), sql.CStr());
}

void UDBEventNotify::ThrowException(int32_t code, const char* message, const char* sql)
{
    m_nErrorCode = code;
    if (message == nullptr)
        message = "";
    if (sql != nullptr)
    {
        // Attach statements carry a pass phrase after "KEY ": it must never
        // reach the message or the log.
        std::string masked(sql);
        if (masked.size() > 3)
        {
            const size_t at = masked.find("KEY ");
            if (at != std::string::npos)
                masked.replace(at, std::string::npos, "******");
        }
        std::snprintf(m_szErrorMsg, sizeof(m_szErrorMsg), "%s[%d]: %s, Sql:%s", ErrorCodeAsString(code), code, message,
                      masked.c_str());
    }
    else
    {
        std::snprintf(m_szErrorMsg, sizeof(m_szErrorMsg), "%s[%d]: %s", ErrorCodeAsString(code), code, message);
    }
    USysLog::Instance()->Error("zuvavir.database",
                               UStrLogItem("UDBEventNotify::ThrowException, DB Exception: %s", m_szErrorMsg));
}

void UDBEventNotify::NotifyCommitTransaction() {}

int32_t UDBEventNotify::ErrorCode()
{
    const int32_t code = m_nErrorCode;
    m_nErrorCode = 0;
    return code;
}

const char* UDBEventNotify::ErrorMessage()
{
    // One text per thread: sessions on different threads read their own
    // messages without overwriting each other's.
    thread_local char s_szMessage[256];
    std::memcpy(s_szMessage, m_szErrorMsg, sizeof(s_szMessage));
    m_szErrorMsg[0] = '\0';
    return s_szMessage;
}

const char* UDBEventNotify::ErrorCodeAsString(int32_t code)
{
    static const char* const kNames[] = {
        "DB_OK",       "DB_ERROR",    "DB_INTERNAL", "DB_PERM",     "DB_ABORT",    "DB_BUSY",   "DB_LOCKED",
        "DB_NOMEM",    "DB_READONLY", "DB_INTERRUPT", "DB_IOERR",   "DB_CORRUPT",  "DB_NOTFOUND", "DB_FULL",
        "DB_CANTOPEN", "DB_PROTOCOL", "DB_EMPTY",    "DB_SCHEMA",   "DB_TOOBIG",   "DB_CONSTRAINT", "DB_MISMATCH",
        "DB_MISUSE",   "DB_NOLFS",    "DB_AUTH",     "DB_FORMAT",   "DB_RANGE",    "DB_NOTADB"};
    if (code >= 0 && code <= 26)
        return kNames[code];
    switch (code)
    {
    case 100: return "DB_ROW";
    case 101: return "DB_DONE";
    case 1024: return "DB_ERROR";
    default: return "UNKNOWN_ERROR";
    }
}
