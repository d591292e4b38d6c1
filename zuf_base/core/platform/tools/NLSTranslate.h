#pragma once

// The national-language translation of user-visible texts. The English
// source text is the key; NLSSetup installs a table from an NLS block (pairs
// of zero-terminated texts: source, translation) that its owner keeps alive
// until the next NLSSetup. Until the first one every text translates to
// itself.
//
// Beside it, a small table from string addresses to values, restricted to
// addresses inside the main executable's code (.text) and constant data
// (.rodata).

#include "ZufBaseExport.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Installs a new table from size bytes of block; the previous table goes.
ZUF_BASE_EXPORT void NLSSetup(const char* block, unsigned size);
// For test programs, which run many cases in one process: drops the table
// (and the string address table, as NLSSetup does), so that every text
// translates to itself again as before the first NLSSetup.
ZUF_BASE_EXPORT void NLSResetForTesting(void);
// The translation of text, or text itself (also for a null or empty text).
// The result is not the caller's to free.
ZUF_BASE_EXPORT char* NLSTranslate(char* text);
ZUF_BASE_EXPORT char* NLSTranslate2(char* text);

// Clears the string address table; the first call also learns the address
// ranges of the main executable's code and constant data.
ZUF_BASE_EXPORT void InitializeStringAddrHashTable(void);
// Ignored for addresses outside those ranges and when the table is full.
ZUF_BASE_EXPORT void InsertEntryIntoStringAddrHashTable(const void* address, void* value);
// Null for an address outside the ranges or not in the table.
ZUF_BASE_EXPORT void* FindEntryFromStringAddrHashTable(const void* address);

#ifdef __cplusplus
}
#endif
