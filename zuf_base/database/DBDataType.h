#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// Value type codes shared by field definitions, value pairs, query conditions
// and tree values. The numbers are stored in callers' static field tables and
// exchanged between libraries, so they never change.
enum DB_DATA_TYPE : std::int32_t
{
    DB_NULL = 0,        // no declared column type; default NULL
    DB_SQL_TEXT = 1,    // raw SQL written into the statement, never bound
    DB_BOOL = 2,        // one byte, 0 or 1
    DB_SHORT = 4,       // 16-bit signed integer
    DB_INT = 6,         // 32-bit signed integer
    DB_INT64 = 8,       // 64-bit signed integer
    DB_FLOAT = 16,      // 32-bit float
    DB_DOUBLE = 18,     // 64-bit double
    DB_STRING = 32,     // std::string
    DB_CHAR_ARRAY = 34, // fixed character array holding a C string
    DB_BLOB = 36,       // pointer to bytes plus a separate 32-bit length
    DB_GUID = 38,       // UGUID, stored as its text form
    DB_NODE = 64,       // nested multi-row persist object
    DB_ARRAY = 66,      // array of node elements, one row each
    DB_FILE_PATH = 68,  // std::string naming a file that belongs to the row
    DB_NO_VALUE = 128,  // nothing; bound as integer 0
};

// Journal modes of a database file, in the order of SQLite's own names.
enum DB_JOURNAL_TYPE : std::int32_t
{
    DB_JOURNAL_DELETE = 0,
    DB_JOURNAL_TRUNCATE = 1,
    DB_JOURNAL_PERSIST = 2,
    DB_JOURNAL_MEMORY = 3,
    DB_JOURNAL_OFF = 4,
    DB_JOURNAL_UNKNOWN = 5, // no manager, no answer, or a name not listed above
};

static_assert(sizeof(DB_DATA_TYPE) == 4, "DB_DATA_TYPE is stored in 32-bit fields");
static_assert(sizeof(DB_JOURNAL_TYPE) == 4, "DB_JOURNAL_TYPE is a 32-bit value");

// The journal mode that SQLite names `name` ("delete", "truncate", "persist",
// "memory", "off", exactly as "PRAGMA journal_mode" answers); any other text,
// or null, gives DB_JOURNAL_UNKNOWN.
ZUF_BASE_EXPORT DB_JOURNAL_TYPE DBJournalTypeFromName(const char* name);

// SQLite's name of a journal mode; null for DB_JOURNAL_UNKNOWN and for values
// outside the list.
ZUF_BASE_EXPORT const char* DBJournalTypeName(DB_JOURNAL_TYPE type);
