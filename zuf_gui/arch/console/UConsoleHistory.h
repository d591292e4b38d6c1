#pragma once

#include "ZufGuiExport.h"

#include <array>
#include <cstdint>
#include <string>

// The lines a console was given, the newest 20 of them, in a ring: entry 0
// is the oldest kept line.
class ZUF_GUI_EXPORT UConsoleHistory
{
public:
    static constexpr int kCapacity = 20;

    // A full history drops its oldest line.
    void Add(const char* line);
    // Entry pos (0 the oldest); outside 0 to Size() - 1 it is reported and
    // answered with an empty text.
    const char* At(int pos) const;
    int Size() const { return mSize; }

private:
    std::array<std::string, kCapacity> mLines;
    int32_t mOldest = 0;
    int32_t mNewest = 0;
    int32_t mSize = 0;
};
