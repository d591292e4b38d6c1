#pragma once

#include "UApplicationDictBehavior.h"

// The typed keys, each followed by a blank, begin the word: the looser
// pinyin rule of prefix searches.
class ZUF_GUI_EXPORT UApplicationDictBehaviorPinyinFuzzy : public UApplicationDictBehavior
{
public:
    UApplicationDictBehavior* Clone() const override;
    bool IsValidWord(const std::string& str_word, const std::vector<std::string>& vec_keys) override;
};
