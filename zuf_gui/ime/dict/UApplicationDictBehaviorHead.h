#pragma once

#include "UApplicationDictBehavior.h"

// The word begins with the keys written together, letters compared without
// case.
class ZUF_GUI_EXPORT UApplicationDictBehaviorHead : public UApplicationDictBehavior
{
public:
    UApplicationDictBehavior* Clone() const override;
    bool IsValidWord(const std::string& str_word, const std::vector<std::string>& vec_keys) override;
};
