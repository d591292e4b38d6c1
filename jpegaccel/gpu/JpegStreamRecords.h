#pragma once

// Marker-segment records shared by the GPU encoder and decoder, and the
// geometry of the planes and coefficient buffers NPP works on.

#include <cstddef>
#include <cstdint>

namespace jpegaccel
{
struct SofComponent
{
    uint8_t id;
    uint8_t sampling; // horizontal factor in the high four bits
    uint8_t quantSelector;
};

struct SofRecord
{
    uint8_t precision;
    uint16_t height;
    uint16_t width;
    uint8_t components;
    SofComponent component[3];
};

struct SosRecord
{
    uint8_t components;
    uint8_t selector[3];
    uint8_t tablePair[3]; // DC table in the high four bits
    uint8_t spectralStart;
    uint8_t spectralEnd;
    uint8_t approximation;
};

// The byte layouts below are those of the DQT and DHT segment bodies.
struct QuantTableRecord
{
    uint8_t precisionAndId;
    uint8_t entries[64];
};
static_assert(sizeof(QuantTableRecord) == 65);

struct HuffTableRecord
{
    uint8_t classAndId; // class in the high four bits: 0 DC, 1 AC
    uint8_t counts[16];
    uint8_t values[256];
};
static_assert(sizeof(HuffTableRecord) == 273);
static_assert(offsetof(HuffTableRecord, counts) == 1);
static_assert(offsetof(HuffTableRecord, values) == 17);

inline int HuffValueCount(const HuffTableRecord& table)
{
    int sum = 0;
    for (uint8_t count : table.counts)
        sum += count;
    return sum;
}

struct PlaneGeometry
{
    int blockColumns;
    int blockRows;
    int SampleWidth() const { return 8 * blockColumns; }
    int SampleHeight() const { return 8 * blockRows; }
    // One row of blocks, 64 signed 16-bit coefficients each.
    size_t CoefficientRowBytes() const { return static_cast<size_t>(blockColumns) * 64 * sizeof(int16_t); }
};

// Block columns = ceil(((width + 7) / 8) * h / hMax) in single precision,
// raised to a multiple of h; rows likewise.
PlaneGeometry ComputePlaneGeometry(int width, int height, int h, int v, int hMax, int vMax);
} // namespace jpegaccel
