#pragma once

#include "UApplicationDictBehavior.h"

// The keys written together occur somewhere in the word, case respected.
class ZUF_GUI_EXPORT UApplicationDictBehaviorContain : public UApplicationDictBehavior
{
public:
    UApplicationDictBehavior* Clone() const override;
    bool IsValidWord(const std::string& str_word, const std::vector<std::string>& vec_keys) override;
};
