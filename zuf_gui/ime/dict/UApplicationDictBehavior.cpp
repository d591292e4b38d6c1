/*
 * Gives the concrete behaviours their shared string helpers, which return new strings and count
 * only the space character as a blank.
 */
#include "UApplicationDictBehavior.h"

UApplicationDictBehavior::~UApplicationDictBehavior() = default;

std::string UApplicationDictBehavior::JoinKeys(const std::vector<std::string>& vec_keys)
{
    std::string str_joined;
    for (const std::string& str_key : vec_keys)
        str_joined += str_key;
    return str_joined;
}

std::string UApplicationDictBehavior::TrimBlanks(const std::string& str_text)
{
    const std::string::size_type n_first = str_text.find_first_not_of(' ');
    // Without this return, an all-blank text would pass npos to substr as its start, which throws.
    if (n_first == std::string::npos)
        return std::string();
    const std::string::size_type n_last = str_text.find_last_not_of(' ');
    return str_text.substr(n_first, n_last - n_first + 1);
}
