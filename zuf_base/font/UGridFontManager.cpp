/*
 * Makes grid font drivers from a table of glyph data indexed by font and size. The table starts
 * with three faces built at compile time, and ReplaceBuiltInFontLib can point its cells at other
 * data. A font request maps its name to a row, takes the glyph data from the table and the index
 * function, glyph count and cell size from constant arrays, and returns a new driver, or null when
 * the cell has no data. The table is one shared static, used without a lock.
 */
#include "UGridFontManager.h"

#include "UException.h"
#include "UGridFontDriver.h"
#include "UGridsIndex.h"

#include <array>

namespace
{
constexpr int kGlyphRows = 14;
constexpr int kSingleByteGlyphs = 255;
constexpr int kDoubleByteGlyphs = 65535;
// The size arrays are indexed by SIZE_ID and read together: SIZE_1 is 7 x 14 for the single-byte
// fonts and 14 x 14 for the double-byte ones.
constexpr int kWidths[UGridFontManager::NUM_OF_SIZES] = {6, 7, 8, 16};
constexpr int kWideWidths[UGridFontManager::NUM_OF_SIZES] = {12, 14, 16, 32};
constexpr int kHeights[UGridFontManager::NUM_OF_SIZES] = {12, 14, 16, 32};

using GlyphSet = std::array<uint8_t, kSingleByteGlyphs * kGlyphRows>;

// The compiled-in 7 x 14 glyphs of codes 1 to 255 (glyph code - 1): a
// plain one-bit face that shows each code's bits as a column of dots in a
// frame, so that every code has a glyph of its own. The Russian and Polish
// sets carry a mark of their own on the top or bottom row.
constexpr GlyphSet MakeGlyphs(uint8_t markTop, uint8_t markBottom)
{
    GlyphSet glyphs{};
    for (int glyph = 0; glyph < kSingleByteGlyphs; ++glyph)
    {
        const int code = glyph + 1;
        uint8_t* cell = glyphs.data() + glyph * kGlyphRows;
        // The space stays blank and gets no mark either.
        if (code == ' ')
            continue;
        cell[0] = markTop;
        cell[2] = 0xFC;
        // Bit 0 is the topmost dot. Code 65 (0x41) has bits 0 and 6 set, so rows 3 and 9 are 0xB4
        // and the other six are 0x84, the bare frame.
        for (int bit = 0; bit < 8; ++bit)
            cell[3 + bit] = static_cast<uint8_t>(0x84 | (((code >> bit) & 1) != 0 ? 0x30 : 0));
        cell[11] = 0xFC;
        cell[13] = markBottom;
    }
    return glyphs;
}

constexpr GlyphSet kEnglish = MakeGlyphs(0, 0);
constexpr GlyphSet kRussian = MakeGlyphs(0x10, 0);
constexpr GlyphSet kPolish = MakeGlyphs(0, 0x10);

struct FontRow
{
    UGridFontDriver::IndexFunction index;
    int count;
    const int* widths;
};

// The rows must stay in the order of FONT_ID, which indexes them directly.
constexpr FontRow kFonts[UGridFontManager::NUM_OF_FONTS] = {
    {ASCIIGridsIndex, kSingleByteGlyphs, kWidths},    {ASCIIGridsIndex, kSingleByteGlyphs, kWidths},
    {GB2312GridsIndex, kDoubleByteGlyphs, kWideWidths}, {JISx0208GridsIndex, kDoubleByteGlyphs, kWideWidths},
    {ASCIIGridsIndex, kSingleByteGlyphs, kWidths},
};

using DataTable = std::array<std::array<const uint8_t*, UGridFontManager::NUM_OF_SIZES>, UGridFontManager::NUM_OF_FONTS>;

DataTable BuiltInData()
{
    DataTable table{};
    table[UGridFontManager::GRID_ENGLISH][UGridFontManager::SIZE_1] = kEnglish.data();
    table[UGridFontManager::GRID_RUSSIAN][UGridFontManager::SIZE_1] = kRussian.data();
    table[UGridFontManager::GRID_POLAND][UGridFontManager::SIZE_1] = kPolish.data();
    return table;
}

DataTable& Data()
{
    static DataTable table = BuiltInData();
    return table;
}

UGridFontManager::FONT_ID FontOfName(const std::string& name)
{
    if (name == "GRID_RUSSIAN")
        return UGridFontManager::GRID_RUSSIAN;
    if (name == "GRID_SIM_CHINESE")
        return UGridFontManager::GRID_SIM_CHINESE;
    if (name == "GRID_JAPANESE")
        return UGridFontManager::GRID_JAPANESE;
    if (name == "GRID_POLAND")
        return UGridFontManager::GRID_POLAND;
    // Any other name, an empty one included, gives the English font.
    return UGridFontManager::GRID_ENGLISH;
}
} // namespace

UGridFontManager& UGridFontManager::Instance()
{
    static UGridFontManager* manager = new UGridFontManager;
    return *manager;
}

UFontDriver* UGridFontManager::ConstructFont(UFontAttribute attribute, FontLibParam)
{
    // The Chinese and Japanese cells start without data, so this returns null for them until
    // ReplaceBuiltInFontLib has supplied some.
    return CreateBuiltInFont(FontOfName(attribute.fontname), SIZE_1);
}

UFontDriver* UGridFontManager::CreateBuiltInFont(FONT_ID font, SIZE_ID size)
{
    const FontRow& row = kFonts[font];
    const uint8_t* data = Data()[font][size];
    if (row.index == nullptr || data == nullptr)
        return nullptr;
    return new UGridFontDriver(row.index, data, row.count, row.widths[size], kHeights[size]);
}

void UGridFontManager::ReplaceBuiltInFontLib(FONT_ID font_type, SIZE_ID font_size, const uint8_t* data)
{
    ZUF_ASSERT(font_type >= 0 && font_type < NUM_OF_FONTS && font_size >= 0 && font_size < NUM_OF_SIZES);
    // Null data is accepted and makes later CreateBuiltInFont calls for this cell return null.
    if (font_type >= 0 && font_type < NUM_OF_FONTS && font_size >= 0 && font_size < NUM_OF_SIZES)
        Data()[font_type][font_size] = data;
}

void UGridFontManager::RestoreBuiltInFontLibForTesting()
{
    Data() = BuiltInData();
}
