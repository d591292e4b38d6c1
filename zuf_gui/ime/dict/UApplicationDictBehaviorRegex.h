#pragma once

#include "UApplicationDictBehavior.h"

#include <regex>

// The word begins with the first key and between and after the keys stand
// only letters, apostrophes and white space; case-sensitive. The keys go
// into the pattern as typed, so a key that makes the pattern invalid
// matches nothing.
class ZUF_GUI_EXPORT UApplicationDictBehaviorRegex : public UApplicationDictBehavior
{
public:
    UApplicationDictBehavior* Clone() const override;
    bool IsValidWord(const std::string& str_word, const std::vector<std::string>& vec_keys) override;

protected:
    // "^", every key followed by `sz_gap`, "$", compiled with the ECMAScript
    // grammar and the flags, matched against the whole word.
    static bool MatchKeys(const std::string& str_word, const std::vector<std::string>& vec_keys, const char* sz_gap,
                          std::regex::flag_type t_flags);
};
