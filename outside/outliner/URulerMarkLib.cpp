/*
 * Expands small bitmaps into mark records, flat arrays of shorts with an eight-value header
 * followed by x, y pairs. The records are built together on the first valid GetRulerMark call and
 * kept for later ones. Width and Height read the header back through the bare pointer, so its
 * layout must match what BuildMark writes.
 */
#include "URulerMarkLib.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr int kSide = 9;

// Each shape as nine rows; bit 8 is the leftmost column.
using Rows = std::array<uint16_t, kSide>;
constexpr std::array<Rows, URulerMarkLib::s_nShapeCount> kShapes = {{
    // 0: plus
    {0x010, 0x010, 0x010, 0x010, 0x1FF, 0x010, 0x010, 0x010, 0x010},
    // 1: diagonal cross
    {0x101, 0x082, 0x044, 0x028, 0x010, 0x028, 0x044, 0x082, 0x101},
    // 2: square outline
    {0x1FF, 0x101, 0x101, 0x101, 0x101, 0x101, 0x101, 0x101, 0x1FF},
    // 3: circle
    {0x038, 0x0C6, 0x082, 0x101, 0x101, 0x101, 0x082, 0x0C6, 0x038},
    // 4: triangle
    {0x010, 0x010, 0x028, 0x028, 0x044, 0x044, 0x082, 0x082, 0x1FF},
    // 5: diamond
    {0x010, 0x028, 0x044, 0x082, 0x101, 0x082, 0x044, 0x028, 0x010},
    // 6: filled square
    {0x000, 0x0FE, 0x0FE, 0x0FE, 0x0FE, 0x0FE, 0x0FE, 0x0FE, 0x000},
    // 7: star (plus over cross)
    {0x111, 0x092, 0x054, 0x038, 0x1FF, 0x038, 0x054, 0x092, 0x111},
}};

std::vector<short> BuildMark(const Rows& rows)
{
    std::vector<short> dots;
    // Row by row from the top; 0x010 has only bit 4 set, so it gives x = 8 - 4 = 4, the middle
    // column.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if ((rows[static_cast<size_t>(y)] >> (kSide - 1 - x)) & 1U)
            {
                dots.push_back(static_cast<short>(x));
                dots.push_back(static_cast<short>(y));
            }
    // Value 0 is the number of dots, not of shorts: the plus has 17 dots, so its record holds 8 +
    // 34 = 42 values.
    std::vector<short> mark = {static_cast<short>(dots.size() / 2), 1, 0x00FF, -1, 0, 0, kSide, kSide};
    mark.insert(mark.end(), dots.begin(), dots.end());
    return mark;
}

const std::array<std::vector<short>, URulerMarkLib::s_nShapeCount>& Marks()
{
    static const std::array<std::vector<short>, URulerMarkLib::s_nShapeCount> marks = [] {
        std::array<std::vector<short>, URulerMarkLib::s_nShapeCount> built;
        for (size_t i = 0; i < built.size(); ++i)
            built[i] = BuildMark(kShapes[i]);
        return built;
    }();
    return marks;
}
} // namespace

// The pointer stays valid until the static table is destroyed at exit; callers must not free it.
const short* URulerMarkLib::GetRulerMark(int n_shape, int n_size)
{
    if (n_size != 3 || n_shape < 0 || n_shape >= s_nShapeCount)
        return nullptr;
    return Marks()[static_cast<size_t>(n_shape)].data();
}

int URulerMarkLib::Width(const short* p_mark)
{
    return p_mark != nullptr ? p_mark[6] : 0;
}

int URulerMarkLib::Height(const short* p_mark)
{
    return p_mark != nullptr ? p_mark[7] : 0;
}
