/*
 * Hands the base class's MatchKeys a gap ending in ".*?", so characters outside the bracketed set,
 * such as a hyphen, may also follow a key.
 */
#include "UApplicationDictBahaviorRegexMeas.h"

UApplicationDictBehavior* UApplicationDictBahaviorRegexMeas::Clone() const
{
    return new UApplicationDictBahaviorRegexMeas(*this);
}

bool UApplicationDictBahaviorRegexMeas::IsValidWord(const std::string& str_word,
                                                    const std::vector<std::string>& vec_keys)
{
    return MatchKeys(str_word, vec_keys, "[a-zA-Z0-9':.\\s%]*.*?", std::regex::ECMAScript | std::regex::icase);
}
