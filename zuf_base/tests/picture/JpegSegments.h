#pragma once

// Finding marker segments in JPEG streams made by the tests' encoders, to
// change one value in them.

#include <cstddef>
#include <cstdint>
#include <vector>

// Offset of the first segment with marker `m` among the segments before the
// first scan, or of the first scan itself (m = 0xDA); 0 when there is none.
inline size_t FindSegment(const std::vector<uint8_t>& s, uint8_t m)
{
    size_t at = 2;
    while (at + 4 <= s.size() && s[at] == 0xFF) {
        if (s[at + 1] == m)
            return at;
        if (s[at + 1] == 0xDA)
            break;
        at += 2 + ((size_t(s[at + 2]) << 8) | s[at + 3]);
    }
    return 0;
}
