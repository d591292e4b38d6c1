#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

// The integer lists of the touch-panel controls: those written in widget
// descriptions and those the owner of a parameter answers.
namespace haldenlist
{
// Appends each whitespace-separated decimal 32-bit integer of the text;
// reading stops at the first word that is no such integer.
inline void AppendInts(const char* text, std::vector<int64_t>& out)
{
    if (text == nullptr)
        return;
    const char* p = text;
    for (;;)
    {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        if (*p == '\0')
            return;
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(p, &end, 10);
        if (end == p || errno != 0 || value < INT32_MIN || value > INT32_MAX ||
            (*end != '\0' && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n'))
            return;
        out.push_back(value);
        p = end;
    }
}

// An owner's list answer: the address of a 32-bit count followed by that
// many 32-bit values. False for no answer (a negative count is none).
inline bool ReadAnswerList(long long answer, std::vector<int64_t>& out)
{
    const auto* list = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(answer));
    if (list == nullptr || list[0] < 0)
        return false;
    out.clear();
    for (int32_t i = 0; i < list[0]; ++i)
        out.push_back(list[1 + i]);
    return true;
}
} // namespace haldenlist
