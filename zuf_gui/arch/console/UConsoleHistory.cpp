/*
 * Stores lines in a fixed array whose start and end indexes wrap around, so adding never moves
 * older entries.
 */
#include "UConsoleHistory.h"

#include "UException.h"

void UConsoleHistory::Add(const char* line)
{
    if (mSize < kCapacity)
    {
        // The first line goes into slot 0, where the index already stands, so it advances only
        // from the second line on.
        if (mSize > 0)
            mNewest = (mNewest + 1) % kCapacity;
        ++mSize;
    }
    else
    {
        // Both ends move together. After 20 lines they stand at 0 and 19; the 21st makes them 1
        // and 0 and overwrites slot 0, which held the oldest line.
        mOldest = (mOldest + 1) % kCapacity;
        mNewest = (mNewest + 1) % kCapacity;
    }
    mLines[static_cast<size_t>(mNewest)] = line != nullptr ? line : "";
}

const char* UConsoleHistory::At(int pos) const
{
    if (!(pos >= 0 && pos < mSize))
    {
        UException::Assert("pos >= 0 && pos < mSize", "", __FILE__, __LINE__);
        return "";
    }
    // With the oldest line in slot 1, position 19 is (1 + 19) % 20 = slot 0, the newest line.
    return mLines[static_cast<size_t>((mOldest + pos) % kCapacity)].c_str();
}
