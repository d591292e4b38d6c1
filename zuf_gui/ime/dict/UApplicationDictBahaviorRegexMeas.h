#pragma once

#include "UApplicationDictBehaviorRegex.h"

// Measurement names: the word begins with the first key and the other keys
// follow in order, anything standing between them and after the last;
// letters compared without case.
class ZUF_GUI_EXPORT UApplicationDictBahaviorRegexMeas : public UApplicationDictBehaviorRegex
{
public:
    UApplicationDictBehavior* Clone() const override;
    bool IsValidWord(const std::string& str_word, const std::vector<std::string>& vec_keys) override;
};
