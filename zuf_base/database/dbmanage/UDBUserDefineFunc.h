#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// Helpers for the bodies of SQL functions that SQLite calls back (functions
// registered through UDBSession::AddFunction). The callbacks get SQLite's
// function context and argument values; these helpers take them as untyped
// pointers, so a caller reads arguments and sets results without including
// SQLite's interface.
//
// The class also carries the LIKE matcher of the database layer, which walks
// two-byte GBK characters as single characters.
class ZUF_BASE_EXPORT UDBUserDefineFunc
{
public:
    UDBUserDefineFunc() = delete;

    // The argument by SQLite's conversion to a 64-bit integer, cut to its low
    // 32 bits.
    static std::int32_t GetDBIntValue(void* value);
    static std::int64_t GetDBInt64Value(void* value);
    // The argument's text; empty when SQLite gives none (SQL NULL). Converted
    // from UTF-8 to the process code page when sessions store UTF-8
    // (UDBSession::m_bToUTF8).
    static std::string GetDBTextValue(void* value);
    // SQLite's bytes of the argument, valid until the callback returns.
    static const void* GetDBBlobValue(void* value);

    static void ReturnDBIntValue(void* context, std::int32_t value);
    static void ReturnDBInt64Value(void* context, std::int64_t value);

    // True when `text` matches `pattern`: '%' matches any run of characters,
    // '_' exactly one, and '!' makes the next pattern character literal. A
    // byte above 0x80 starts a two-byte character (GBK), which compares
    // exactly; ASCII letters compare without regard to case. A null pattern
    // or text counts as empty. `b_case_folded` false passes every byte below
    // 0x80 through DBUpperToLower before it is compared; as characters are
    // folded when read, both settings give the same answer.
    static bool DBIsLike(const unsigned char* pattern, const unsigned char* text, bool b_case_folded);

    // Every byte maps to itself, except 'A' to 'Z', which map to 'a' to 'z'.
    static const unsigned char DBUpperToLower[256];

private:
    // Reads the character at `p` and returns its code: 0 at the end of the
    // text (a null pointer, a zero byte or `stop`) without moving; a lead
    // byte above 0x80 with a byte after it gives lead * 256 + trail and moves
    // by two; any other byte (a lead byte right before the end included)
    // gives the byte, with 'A' to 'Z' folded to lower case, and moves by one.
    static std::uint32_t DBGbkRead(const unsigned char* p, unsigned char stop, const unsigned char*& next);
};
