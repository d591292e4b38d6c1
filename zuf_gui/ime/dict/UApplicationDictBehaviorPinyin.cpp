/*
 * Splits the word at blanks and checks its parts against the keys by position, with the split flag
 * choosing between whole and leading match.
 */
#include "UApplicationDictBehaviorPinyin.h"

#include <algorithm>

namespace
{
std::vector<std::string> SplitAtBlanks(const std::string& str_text)
{
    std::vector<std::string> vec_parts;
    std::string::size_type n_pos = 0;
    while (n_pos < str_text.size())
    {
        // The min turns npos into the text's size, so the last part ends there and the loop stops.
        // In "ni  hao" the second blank gives an empty part, which is skipped.
        const std::string::size_type n_blank = std::min(str_text.find(' ', n_pos), str_text.size());
        if (n_blank > n_pos)
            vec_parts.push_back(str_text.substr(n_pos, n_blank - n_pos));
        n_pos = n_blank + 1;
    }
    return vec_parts;
}

std::string WithoutBlanks(std::string str_text)
{
    str_text.erase(std::remove(str_text.begin(), str_text.end(), ' '), str_text.end());
    return str_text;
}
} // namespace

UApplicationDictBehavior* UApplicationDictBehaviorPinyin::Clone() const
{
    return new UApplicationDictBehaviorPinyin(*this);
}

bool UApplicationDictBehaviorPinyin::IsValidWord(const std::string& str_word,
                                                 const std::vector<std::string>& vec_keys)
{
    const std::vector<std::string> vec_parts = SplitAtBlanks(str_word);
    // Equal counts also keep vec_keys[n] in range below.
    if (vec_parts.size() != vec_keys.size())
        return false;
    for (std::vector<std::string>::size_type n = 0; n < vec_parts.size(); ++n)
    {
        const std::string str_part = TrimBlanks(vec_parts[n]);
        if (!m_bSplite)
        {
            if (str_part != WithoutBlanks(vec_keys[n]))
                return false;
            continue;
        }
        const std::string str_key = TrimBlanks(vec_keys[n]);
        // compare cuts its range at the part's end, so key "n" accepts "ni" while key "ni" refuses
        // "n".
        if (str_part.compare(0, str_key.size(), str_key) != 0)
            return false;
    }
    return true;
}
