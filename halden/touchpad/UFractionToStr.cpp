#include "UFractionToStr.h"

#include "UException.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Callers copy the text into fixed fields of this size.
constexpr size_t kMinFractionBytes = 15;
} // namespace

UFractionToStr::UFractionToStr(int maxValue) : m_nMaxValue(maxValue) {}
UFractionToStr::UFractionToStr(const UFractionToStr& other) = default;
UFractionToStr& UFractionToStr::operator=(const UFractionToStr& other) = default;
UFractionToStr::~UFractionToStr() = default;

char* UFractionToStr::Execute(long long value) const
{
    char str[32] = {};
    if (value >= 0 && value <= m_nMaxValue)
        snprintf(str, sizeof(str), "%lld / %d", value, m_nMaxValue);
    ZUF_ASSERT(strlen(str) <= 14);
    const size_t size = std::max(kMinFractionBytes, strlen(str) + 1);
    char* out = new char[size]();
    memcpy(out, str, strlen(str));
    return out;
}
