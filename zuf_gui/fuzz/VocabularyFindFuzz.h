#pragma once

// One fuzz input for the double-click word finder: the first two bytes
// pick the index (little-endian, any value), the rest is the text. Whatever
// they hold, nothing faults and the word found lies inside the text and
// holds the index (or is empty).
// Shared by the fuzz program and the test that replays its inputs.

#include "UVocabularyFindStrategy.h"
#include "UVocabularyFindTool.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vocabularyfind_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "word finder property broken: %s\n", what);
    std::abort();
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    const int index = static_cast<int16_t>(data[0] | data[1] << 8);
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    int begin = -1;
    int end = -1;
    UVocabularyFindTool::Instance()->FindVocabularyTool(text.c_str(), index, nullptr, begin, end);
    const int count = UVocabularyFindStrategy::CharCount(nullptr, text.c_str());
    Require(0 <= begin && begin <= end && end <= count, "the word lies outside the text");
    const int at = index == count ? count - 1 : index;
    if (begin < end)
        Require(begin <= at && at < end, "the word does not hold the index");
}
} // namespace vocabularyfind_fuzz
