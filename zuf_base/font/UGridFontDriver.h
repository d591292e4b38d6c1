#pragma once

#include "UFontDriver.h"
#include "ZufBaseExport.h"

#include <cstdint>

// A 1-bit font held in memory: `count` glyphs of `height` rows of
// ceil(width / 8) bytes each, most significant bit first, 1 = ink. The data
// belongs to the caller. Uses no lock.
class ZUF_BASE_EXPORT UGridFontDriver : public UFontDriver
{
public:
    using IndexFunction = uint32_t (*)(uint32_t);

    UGridFontDriver(IndexFunction index, const uint8_t* data, int count, int width, int height);

    unsigned IndexOf(char16_t code) override;
    UFontGlyphGrids GenerateGrids(unsigned glyph) override;
    void RenderGrids(UPointExport* receiver, int x, int y, UFontGlyphGrids& grids, int underlinePosition,
                     int underlineThickness, int strikeoutPosition, int strikeoutThickness) const override;
    void SetCharSize(int, int) override {}
    int LineHeight() const override { return m_Height + 2; }
    int Ascent() const override { return m_Height; }
    int Descent() const override { return 0; }
    int UnderlinePosition() const override { return m_Height + 2; }
    int UnderlineThickness() const override { return 1; }
    int StrikeoutPosition() const override { return static_cast<int>(m_Height * 0.5); }
    int StrikeoutThickness() const override { return 1; }
    bool IsUseUnicode() const override { return false; }

private:
    IndexFunction m_Index;
    const uint8_t* m_Data;
    int32_t m_Count;
    int32_t m_Width;
    int32_t m_Height;
};
