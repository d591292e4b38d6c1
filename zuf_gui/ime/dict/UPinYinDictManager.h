#pragma once

#include "UStandardDictManager.h"

// The indexed image of pinyin lines: a line key is cut into syllables (at
// its apostrophes, then by the syllable table) and compared with the typed
// syllables; an initial stands for every syllable it begins.
class ZUF_GUI_EXPORT UPinYinDictManager : public UStandardDictManager
{
public:
    UPinYinDictManager() = default;
    ~UPinYinDictManager() override;

    int CompareLine(const std::vector<std::string>& vec_keys, const char* sz_line_key) override;
};
