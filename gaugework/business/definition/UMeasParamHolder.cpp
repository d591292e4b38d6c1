/*
 * Writes numbered parameters as text such as 1=18;3=0 and reads them back, replacing the held ones
 * and skipping terms that do not parse.
 */
#include "UMeasParamHolder.h"

#include <cerrno>
#include <cstdlib>

std::string UMeasParamHolder::ToText() const
{
    std::string str_text;
    for (const auto& [key, value] : m_mapParams)
    {
        if (!str_text.empty())
            str_text += ';';
        str_text += std::to_string(key) + '=' + std::to_string(value);
    }
    return str_text;
}

namespace
{
bool ReadInt(const std::string& str_text, int32_t& n_value)
{
    // For an empty text strtol would answer 0 and the end check would pass.
    if (str_text.empty())
        return false;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    char* p_end = nullptr;
    const long n = std::strtol(str_text.c_str(), &p_end, 10);
    if (errno != 0 || *p_end != '\0' || n < INT32_MIN || n > INT32_MAX)
        return false;
    n_value = static_cast<int32_t>(n);
    return true;
}
} // namespace

void UMeasParamHolder::FromText(const std::string& str_text)
{
    clear();
    size_t n_pos = 0;
    // Text without a semicolon is one term; the position then passes the size and ends the loop.
    while (n_pos <= str_text.size())
    {
        size_t n_end = str_text.find(';', n_pos);
        if (n_end == std::string::npos)
            n_end = str_text.size();
        const std::string term = str_text.substr(n_pos, n_end - n_pos);
        const size_t n_eq = term.find('=');
        int32_t n_key = 0;
        int32_t n_value = 0;
        if (n_eq != std::string::npos && ReadInt(term.substr(0, n_eq), n_key) &&
            ReadInt(term.substr(n_eq + 1), n_value) && IsNumbered(n_key))
            set(n_key, n_value);
        n_pos = n_end + 1;
    }
}
