/*
 * Compares the joined keys with the front of the word byte by byte, folding only a to z; empty
 * keys fit every word.
 */
#include "UApplicationDictBehaviorHead.h"

namespace
{
char UpperByte(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

UApplicationDictBehavior* UApplicationDictBehaviorHead::Clone() const
{
    return new UApplicationDictBehaviorHead(*this);
}

bool UApplicationDictBehaviorHead::IsValidWord(const std::string& str_word, const std::vector<std::string>& vec_keys)
{
    const std::string str_keys = JoinKeys(vec_keys);
    // The loop indexes the word up to the keys' length, so longer keys must be refused first.
    if (str_keys.size() > str_word.size())
        return false;
    for (std::string::size_type n = 0; n < str_keys.size(); ++n)
    {
        if (UpperByte(str_keys[n]) != UpperByte(str_word[n]))
            return false;
    }
    return true;
}
