/*
 * Searches the word for the joined keys as one string, so "b" and "c" fit "abcd"; without keys
 * every word fits.
 */
#include "UApplicationDictBehaviorContain.h"

UApplicationDictBehavior* UApplicationDictBehaviorContain::Clone() const
{
    return new UApplicationDictBehaviorContain(*this);
}

bool UApplicationDictBehaviorContain::IsValidWord(const std::string& str_word,
                                                  const std::vector<std::string>& vec_keys)
{
    return str_word.find(JoinKeys(vec_keys)) != std::string::npos;
}
