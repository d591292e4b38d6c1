#include "DBDataType.h"

#include <cstring>

namespace
{
constexpr const char* kJournalNames[] = {"delete", "truncate", "persist", "memory", "off"};
constexpr int kJournalNameCount = static_cast<int>(sizeof(kJournalNames) / sizeof(kJournalNames[0]));
static_assert(kJournalNameCount == DB_JOURNAL_UNKNOWN);
} // namespace

DB_JOURNAL_TYPE DBJournalTypeFromName(const char* name)
{
    if (name == nullptr)
        return DB_JOURNAL_UNKNOWN;
    for (int i = 0; i < kJournalNameCount; ++i)
        if (std::strcmp(name, kJournalNames[i]) == 0)
            return static_cast<DB_JOURNAL_TYPE>(i);
    return DB_JOURNAL_UNKNOWN;
}

const char* DBJournalTypeName(DB_JOURNAL_TYPE type)
{
    if (type < 0 || type >= kJournalNameCount)
        return nullptr;
    return kJournalNames[type];
}
