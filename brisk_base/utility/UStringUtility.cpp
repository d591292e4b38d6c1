/*
 * Cuts text into parts at separator characters or line breaks and appends them to the caller's
 * vector, which is not cleared first.
 */
#include "UStringUtility.h"

namespace
{
constexpr const char* kWhiteSpace = " \t\n\v\f\r";
}

void UStringUtility::SplitString(const std::string& text, const std::string& separators, std::vector<std::string>& out)
{
    std::string::size_type start = 0;
    while (start < text.size())
    {
        std::string::size_type end = text.find_first_of(separators, start);
        if (end == std::string::npos)
            end = text.size();
        // Neighbouring separators give end == start: "a,,b" cut at "," appends "a" and "b".
        if (end > start)
            out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void UStringUtility::SplitValueString(const std::string& text, std::vector<std::string>& out)
{
    std::string::size_type start = 0;
    while (start <= text.size())
    {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string::size_type first = text.find_first_not_of(kWhiteSpace, start);
        // The search for first does not stop at the line end, so on a blank line it can land in a
        // later line; that text waits for its own turn.
        if (first != std::string::npos && first < end)
        {
            const std::string::size_type last = text.find_last_not_of(kWhiteSpace, end - 1);
            out.push_back(text.substr(first, last - first + 1));
        }
        start = end + 1;
    }
}
