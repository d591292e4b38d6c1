#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The first picture of a GIF file as colour indices on its logical screen,
// with its colour table and transparent index, and the same picture written
// back as a GIF file.
class UGifImage
{
public:
    // Pictures whose index buffer would exceed this are refused.
    static constexpr int64_t kMaxPixels = int64_t(1) << 28;
    // The most pixels one byte of LZW data can give (4096 per 12-bit code):
    // a screen or image larger than the bytes after its header can give is
    // refused.
    static constexpr int64_t kMaxPixelsPerByte = (4096 * 8 + 11) / 12;

    // False when the file cannot be opened or read, is no GIF, holds no
    // picture, has no colour table, is too large, or declares a screen or
    // image larger than the rest of the file can code (logged).
    bool Load(const char* path);
    // Writes the loaded picture to `path` (created anew) and closes it.
    // False when nothing was loaded or a step failed.
    bool Save(const char* path) const;

    bool Loaded() const { return m_nWidth > 0; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // Rows top to bottom, one index per pixel.
    uint8_t Index(int x, int y) const { return m_Indices[size_t(y) * size_t(m_nWidth) + size_t(x)]; }
    // -1 when the picture has no transparent colour.
    int TransparentIndex() const { return m_nTransparent; }
    // The colour of an index as blue, green, red; false for an index past
    // the table (such pixels stay black).
    bool Colour(uint8_t index, uint8_t& blue, uint8_t& green, uint8_t& red) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nTransparent = -1;
    std::vector<uint8_t> m_Indices;
    std::vector<uint8_t> m_Palette; // R, G, B per entry
};
