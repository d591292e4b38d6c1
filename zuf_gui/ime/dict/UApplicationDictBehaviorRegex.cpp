#include "UApplicationDictBehaviorRegex.h"

UApplicationDictBehavior* UApplicationDictBehaviorRegex::Clone() const
{
    return new UApplicationDictBehaviorRegex(*this);
}

bool UApplicationDictBehaviorRegex::IsValidWord(const std::string& str_word,
                                                const std::vector<std::string>& vec_keys)
{
    return MatchKeys(str_word, vec_keys, "[a-zA-Z'\\s]*", std::regex::ECMAScript);
}

bool UApplicationDictBehaviorRegex::MatchKeys(const std::string& str_word, const std::vector<std::string>& vec_keys,
                                              const char* sz_gap, std::regex::flag_type t_flags)
{
    std::string str_pattern = "^";
    for (const std::string& str_key : vec_keys)
        str_pattern += str_key + sz_gap;
    str_pattern += "$";
    try
    {
        const std::regex pattern(str_pattern, t_flags);
        return std::regex_match(str_word, pattern);
    }
    catch (const std::regex_error&)
    {
        // A typed key that breaks the pattern (an open bracket, a lone
        // quantifier) answers no match instead of ending the search.
        return false;
    }
}
