#pragma once

// One fuzz input for the list sort order: the first byte splits the rest
// into two byte texts, which are compared in the GBK and in the UTF-8 code
// page. Whatever the bytes, nothing reads past a text, each text equals
// itself and the sign flips when the texts swap.
// Shared by the fuzz program and the test that replays its inputs.

#include "GuiFuzzInput.h"
#include "StringCompare.h"
#include "UGlobalCharsetCodec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stringcompare_fuzz
{
inline int Sign(int v)
{
    return (v > 0) - (v < 0);
}

// The texts as exactly sized heap blocks, so that a read past the
// terminator leaves them.
inline void CheckTexts(const std::vector<char>& a, const std::vector<char>& b)
{
    const int ab = Sign(StringCompare(a.data(), b.data(), nullptr));
    const int ba = Sign(StringCompare(b.data(), a.data(), nullptr));
    gui_fuzz::Require(ab == -ba, "StringCompare", "swapping the texts flips the sign");
    gui_fuzz::Require(StringCompare(a.data(), a.data(), nullptr) == 0, "StringCompare", "a text equals itself");
    const std::vector<char> copy(a);
    gui_fuzz::Require(StringCompare(a.data(), copy.data(), nullptr) == 0, "StringCompare",
                      "a text equals its copy");
}

// Leaves the process code page as GBK.
inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const std::size_t rest = size - 1;
    const std::size_t split = rest == 0 ? 0 : data[0] % (rest + 1);
    std::vector<char> a(data + 1, data + 1 + split);
    std::vector<char> b(data + 1 + split, data + size);
    // Texts end at their first zero byte.
    a.push_back('\0');
    b.push_back('\0');
    UGlobalCharsetCodec::Instance()->ResetForTesting();
    CheckTexts(a, b);
    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    CheckTexts(a, b);
    UGlobalCharsetCodec::Instance()->ResetForTesting();
}
} // namespace stringcompare_fuzz
