#pragma once

// Matching a disc's file identifiers against names and listing patterns.
// The identifier comes from a directory record read off the disc, so it is
// read only within the length its record gives; the version part after ';'
// never takes part in a comparison.

#include "ZufBaseExport.h"

#include <cstdint>

// identifier points at a record's identifier length byte (the identifier
// follows it); pattern holds patternLength bytes. With a Joliet escape byte
// (40h, 43h or 45h) both are 16-bit big-endian units, else single bytes.
// '*' stands for the characters up to the next '.', '?' for one character,
// '\' ends the pattern with a match; "*.*" matches every identifier.
ZUF_BASE_EXPORT bool MatchFileIdentifier(const uint8_t* identifier, const void* pattern, int patternLength,
                                      uint8_t escapeByte, bool caseSensitive);

// Whether an escape byte names one of the three Joliet escape sequences.
ZUF_BASE_EXPORT bool IsJolietEscape(uint8_t escapeByte);
