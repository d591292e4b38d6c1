#include "ParaNodeNumberText.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace
{
// The "C" locale, made once and kept for the life of the process.
locale_t CLocale()
{
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Switches the calling thread (only it) to the "C" locale for a scope.
class ScopedCLocale
{
public:
    ScopedCLocale() : m_Old(::uselocale(CLocale())) {}
    ~ScopedCLocale() { ::uselocale(m_Old); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_Old;
};
} // namespace

namespace para_number
{
std::string FixedText(double value)
{
    ScopedCLocale c;
    const int n = std::snprintf(nullptr, 0, "%f", value);
    if (n <= 0)
        return std::string();
    std::vector<char> text(static_cast<size_t>(n) + 1);
    std::snprintf(text.data(), text.size(), "%f", value);
    return std::string(text.data(), static_cast<size_t>(n));
}

double LeadingDouble(const std::string& text)
{
    return ::strtod_l(text.c_str(), nullptr, CLocale());
}

int32_t LeadingInt(const std::string& text)
{
    return static_cast<int32_t>(::strtoll_l(text.c_str(), nullptr, 10, CLocale()));
}
} // namespace para_number
