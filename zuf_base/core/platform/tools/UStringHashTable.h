#pragma once

#include "UBufferHandler.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The translation table: an open-addressing hash table keyed by three 32-bit
// hashes of a text (the text itself is not kept; two keys are the same when
// all three hashes match). Values are pointers to texts the caller keeps
// alive. The entry array comes from the large buffer pools and stays pinned.
class ZUF_BASE_EXPORT UStringHashTable
{
public:
    struct Entry
    {
        uint32_t SlotHash; // hash A modulo the table size
        uint32_t HashB;
        uint32_t HashC;
        uint32_t Padding;
        const char* Value; // null for a free entry
    };

    UStringHashTable();
    ~UStringHashTable();

    UStringHashTable(const UStringHashTable&) = delete;
    UStringHashTable& operator=(const UStringHashTable&) = delete;

    // Makes room for pairs keys (the table is kept below two-thirds full)
    // and clears every entry.
    void Reserve(unsigned pairs);
    // The first value of a key stays; a second insertion of the same key and
    // a full table report "false".
    void Insert(const char* key, const char* value);
    const char* Find(const char* key) const;

    uint32_t TableSize() const { return mTableSize; }

    // Hash kind 0 (A), 1 (B) or 2 (C) of a text.
    static uint32_t Hash(const char* key, unsigned kind);
    // The table size Reserve chooses for a number of pairs.
    static uint32_t SizeFor(unsigned pairs);

private:
    UBufferHandler mHandler;
    Entry* mEntries;
    uint32_t mTableSize;
};
static_assert(sizeof(UStringHashTable::Entry) == 24, "entries are 24 bytes");
