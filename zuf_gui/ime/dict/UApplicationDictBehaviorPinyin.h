#pragma once

#include "UApplicationDictBehavior.h"

// The word's blank-separated syllables against the typed keys, one by one:
// as many syllables as keys, each equal to its key, or (split set) each
// beginning with its key.
class ZUF_GUI_EXPORT UApplicationDictBehaviorPinyin : public UApplicationDictBehavior
{
public:
    UApplicationDictBehavior* Clone() const override;
    bool IsValidWord(const std::string& str_word, const std::vector<std::string>& vec_keys) override;
};
