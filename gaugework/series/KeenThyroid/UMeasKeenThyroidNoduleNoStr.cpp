/*
 * Turns a number into a nodule caption in a new buffer that passes to the caller.
 */
#include "UMeasKeenThyroidNoduleNoStr.h"

#include "NLSTranslate.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr size_t kTextBytes = 64;
} // namespace

UMeasKeenThyroidNoduleNoStr* UMeasKeenThyroidNoduleNoStr::Instance()
{
    static UMeasKeenThyroidNoduleNoStr s_instance;
    return &s_instance;
}

char* UMeasKeenThyroidNoduleNoStr::Execute(long long value) const
{
    // Clamped while still a long long, so the cast to int cannot wrap: 0 gives 1 and 25 gives 10.
    const auto n_nodule = static_cast<int>(std::clamp<long long>(value, 1, 10));
    const char* sz_nodule = NLSTranslate(const_cast<char*>("Nodule"));
    char* p_text = new char[kTextBytes];
    std::snprintf(p_text, kTextBytes, "%s %d", sz_nodule != nullptr ? sz_nodule : "", n_nodule);
    return p_text;
}
