#pragma once

#include <cstdint>

// How the tables of a multi-table SELECT are joined. Readers store the kind in
// their objects and callers pass it across libraries, so the numbers never
// change. Any value above DB_JOIN_CROSS is written as an inner join.
enum DB_JOIN_TYPE : std::int32_t
{
    DB_JOIN_NONE = 0,    // no join word: the tables follow each other
    DB_JOIN_PLAIN = 1,   // " JOIN "
    DB_JOIN_NATURAL = 2, // " NATURAL JOIN " (no USING part)
    DB_JOIN_LEFT = 3,    // " LEFT JOIN "
    DB_JOIN_RIGHT = 4,   // " RIGHT JOIN "
    DB_JOIN_FULL = 5,    // " FULL JOIN "
    DB_JOIN_OUTER = 6,   // " OUTER JOIN "
    DB_JOIN_INNER = 7,   // " INNER JOIN "
    DB_JOIN_CROSS = 8,   // " CROSS JOIN "
};

static_assert(sizeof(DB_JOIN_TYPE) == 4, "DB_JOIN_TYPE is a 32-bit value");
