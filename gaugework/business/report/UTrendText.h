#pragma once

#include "GaugeworkExport.h"

#include <string>
#include <vector>

// The text rules that the trend and growth curves share: translated
// captions, and point and label lists written as entries each followed by
// one blank, the last blank removed.
class GAUGEWORK_EXPORT UTrendText
{
public:
    // The translation of the key (the key itself without one).
    static std::string Translate(const char* sz_key);
    // The entries, one blank after each, the last blank removed.
    static std::string JoinEntries(const std::vector<std::string>& vec_entries);
    // "x,y" of a pixel point.
    static std::string PointEntry(int x, int y);
};
