#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

class UCharsetCodec;

// Filling a DB_CHAR_ARRAY member from a text read from the database. The
// member is a fixed array inside a caller's record, while the stored text
// may be of any length (a damaged or hand-edited file): the text is cut to
// the member, never copied past it.

// The number of leading bytes of `sz_text` (`n_text_len` bytes long) that
// fit in `n_room` bytes without splitting a character of the codec's
// encoding.
ZUF_BASE_EXPORT std::size_t CharArrayFitLength(const char* sz_text, std::size_t n_text_len, std::size_t n_room,
                                               const UCharsetCodec& codec);

// Stores `sz_text` (UTF-8 as SQLite gives it; converted to the process code
// page first when `b_convert` is set) into the member of `n_capacity` bytes,
// always zero-terminated. A text that does not fit is reported and cut at
// the last whole character that fits; a capacity below 1 is reported and
// the member left unchanged. True when the whole text was stored.
ZUF_BASE_EXPORT bool StoreCharArray(void* p_member, std::int32_t n_capacity, const char* sz_text, bool b_convert);
