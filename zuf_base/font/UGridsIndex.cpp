#include "UGridsIndex.h"

namespace
{
constexpr uint32_t kFirstByte = 0xA1;
constexpr uint32_t kCellsPerRow = 94;
} // namespace

uint32_t ASCIIGridsIndex(uint32_t code)
{
    return code == 0 ? 0 : code - 1;
}

uint32_t GB2312GridsIndex(uint32_t code)
{
    const uint32_t hi = code >> 8;
    const uint32_t lo = code & 0xFF;
    if (hi < kFirstByte || lo < kFirstByte)
        return 0;
    return (hi - kFirstByte) * kCellsPerRow + (lo - kFirstByte);
}

uint32_t JISx0208GridsIndex(uint32_t code)
{
    // JIS X 0208 in its EUC form has the layout of GB 2312.
    return GB2312GridsIndex(code);
}
