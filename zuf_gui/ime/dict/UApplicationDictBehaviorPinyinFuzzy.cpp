/*
 * Compares the keys as one blank-joined string with the front of the trimmed word, so the word may
 * have more syllables than there are keys.
 */
#include "UApplicationDictBehaviorPinyinFuzzy.h"

UApplicationDictBehavior* UApplicationDictBehaviorPinyinFuzzy::Clone() const
{
    return new UApplicationDictBehaviorPinyinFuzzy(*this);
}

bool UApplicationDictBehaviorPinyinFuzzy::IsValidWord(const std::string& str_word,
                                                      const std::vector<std::string>& vec_keys)
{
    std::string str_prefix;
    for (const std::string& str_key : vec_keys)
        str_prefix += str_key + " ";
    // Dropping the final blank lets the last key be unfinished: "ni" and "h" give "ni h", which
    // begins "ni hao".
    str_prefix = TrimBlanks(str_prefix);
    const std::string str_trimmed = TrimBlanks(str_word);
    return str_trimmed.compare(0, str_prefix.size(), str_prefix) == 0;
}
