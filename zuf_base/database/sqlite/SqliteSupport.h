#pragma once

// Small helpers shared by the SQLite classes; not part of the library's
// interface.

#include "USqliteCodec.h"

#include <sqlite3.h>

#include <string>

namespace SqliteSupport
{
// The errno of the call of the system behind the connection's last error:
// SQLite's own where it keeps one, else that of the last call through the
// cipher's files on this thread (its writes and syncs); 0 for neither.
inline int SystemErrnoOf(sqlite3* db)
{
    const int io = USqliteCodec::TakeLastIoErrno();
    const int kept = db != nullptr ? sqlite3_system_errno(db) : 0;
    return kept != 0 ? kept : io;
}

// Resets a statement. The engine's reset answers the error of the statement's
// last step, which was reported when it happened: a second reset tells that
// echo (now answered with success) from a failure of the reset itself.
inline int ResetStatement(sqlite3_stmt* vm)
{
    int rc = sqlite3_reset(vm);
    if (rc != SQLITE_OK)
        rc = sqlite3_reset(vm);
    return rc;
}

// A name that may stand in SQL text as an identifier: an ASCII letter or
// underscore followed by letters, digits or underscores.
inline bool IsPlainIdentifier(const char* name)
{
    if (name == nullptr || *name == '\0')
        return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(*name))
        return false;
    for (const char* p = name + 1; *p; ++p)
        if (!alpha(*p) && !(*p >= '0' && *p <= '9'))
            return false;
    return true;
}

// The text as an SQL string literal, every single quote doubled.
inline std::string QuoteLiteral(const char* text)
{
    std::string out("'");
    for (const char* p = text ? text : ""; *p; ++p)
    {
        out += *p;
        if (*p == '\'')
            out += '\'';
    }
    out += '\'';
    return out;
}
} // namespace SqliteSupport
